/* Written by hand: the toolkit's shortcut keys (vxKeys) for vexa programs:
 * a chord read from and written as text ("Ctrl+O"), and a key map from
 * chords to command numbers attached to a window, which calls the program
 * with the command of a shortcut pressed there. */
#ifndef VXCAPI_VXKEYS_H
#define VXCAPI_VXKEYS_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

typedef struct VX_CHORD {
  int32_t key;
  int32_t mods;
} VX_CHORD;

typedef struct VX_KEYMAP VX_KEYMAP;

typedef void (*VXKEYS_COMMAND)(VX_HOST* host, int32_t commandId);

VXCAPI VXBOOL vxKeys_Parse(const VXSTRING* text, VX_CHORD* out);
VXCAPI VXSTRING* vxKeys_Format(const VX_CHORD* chord);
VXCAPI VX_KEYMAP* vxKeys_MapCreate(void);
VXCAPI VXBOOL vxKeys_BindText(VX_KEYMAP* map, const VXSTRING* text, int32_t command);
VXCAPI void vxKeys_Attach(VX_HOST* host, VX_KEYMAP* map, VXKEYS_COMMAND callback);
VXCAPI void vxKeys_MapFree(VX_KEYMAP* map);

VXCAPI_END

#endif
