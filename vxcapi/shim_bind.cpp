// vxBind: the message box that shows a form's binding errors.
#include "vxControls/vxMessageBox/vxMessageBox.h"
#include "vxcapi/shim.h"

namespace capi {
#include "vxcapi/vxBind.h"
}  // namespace capi

using namespace vxcapi;

extern "C" {

VXCAPI capi::VXBOOL vxBind_ShowMessage(capi::VX_FORM* form, const capi::VXSTRING* title, const capi::VXSTRING* text) {
  ::VX_FORM* f = F(form);
  if (!f || !f->Widget) return R(false);
  ::VX_WIDGET* box = ::vxMessageBox_Create(f->Widget);
  if (!box) return R(false);
  ::vxMessageBox_SetFonts(box, ::vxForm_Font(f, VXFONT_UI), ::vxForm_Font(f, VXFONT_GLYPH_LARGE));
  ::vxMessageBox_SetCloseFont(box, ::vxForm_Font(f, VXFONT_GLYPH));
  ::vxMessageBox_SetTitle(box, In(title));
  ::vxMessageBox_SetText(box, In(text));
  ::vxMessageBox_SetKind(box, VX_MSGBOX_WARNING);
  ::vxMessageBox_AddButton(box, u"OK", 1);
  ::vxMessageBox_SetDefaultButton(box, 0);
  ::vxMessageBox_SetCancelResult(box, 1);
  ::vxMessageBox_ShowModal(box);
  ::vxMessageBox_Destroy(box);
  return R(true);
}

}  // extern "C"
