// Shared by the DataGrid test files.
#pragma once

#include <SDL3/SDL.h>

#include "vxControls/vxDataGrid/vxDataGridInternal.h"

namespace ctltest {

// Hands a key straight to the grid's body and says whether it took it.
inline bool BodyKeyHandled(DataGridState* s, SDL_Keycode key) {
  VX_EVENT e{};
  e.kind = VX_EV_KEYDOWN;
  e.key = int32_t(key);
  return vxWidget_Send(s->nodes.bodyNode, &e);
}

}  // namespace ctltest
