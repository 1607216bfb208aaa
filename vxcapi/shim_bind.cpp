// Message boxes for programs (vxMessageBox.h) and the one that shows a
// form's binding errors (vxBind.h).
#include "vxControls/vxMessageBox/vxMessageBox.h"
#include "vxcapi/shim.h"

namespace capi {
#include "vxcapi/vxBind.h"
#include "vxcapi/vxMessageBox.h"
}  // namespace capi

// vxMessageBox_SetKind passes the program's number straight on, so both enums must agree value for
// value; renumbering only one of them stops the build here.
static_assert(int{capi::VX_MSGBOX_NONE} == int{::VX_MSGBOX_NONE} && int{capi::VX_MSGBOX_INFO} == int{::VX_MSGBOX_INFO} &&
              int{capi::VX_MSGBOX_WARNING} == int{::VX_MSGBOX_WARNING} &&
              int{capi::VX_MSGBOX_ERROR} == int{::VX_MSGBOX_ERROR} &&
              int{capi::VX_MSGBOX_QUESTION} == int{::VX_MSGBOX_QUESTION});

using namespace vxcapi;

namespace {

// A hidden message box over the form in the form's fonts; null when the
// form is not open.
::VX_WIDGET* BoxOver(capi::VX_FORM* form) {
  ::VX_FORM* f = F(form);
  if (!f || !f->Widget) return nullptr;
  ::VX_WIDGET* box = ::vxMessageBox_Create(f->Widget);
  if (!box) return nullptr;
  ::vxMessageBox_SetFonts(box, ::vxForm_Font(f, VXFONT_UI), ::vxForm_Font(f, VXFONT_GLYPH_LARGE));
  ::vxMessageBox_SetCloseFont(box, ::vxForm_Font(f, VXFONT_GLYPH));
  return box;
}

}  // namespace

extern "C" {

// The box has one button, at index 0, with result 1. The cancel result is 1 as well, so cancelling
// gives the same number as OK and there is no answer to pass on.
VXCAPI capi::VXBOOL vxBind_ShowMessage(capi::VX_FORM* form, const capi::VXSTRING* title, const capi::VXSTRING* text) {
  ::VX_WIDGET* box = BoxOver(form);
  if (!box) return R(false);
  ::vxMessageBox_SetTitle(box, In(title));
  ::vxMessageBox_SetText(box, In(text));
  ::vxMessageBox_SetKind(box, VX_MSGBOX_WARNING);
  ::vxMessageBox_AddButton(box, u"OK", 1);
  ::vxMessageBox_SetDefaultButton(box, 0);
  ::vxMessageBox_SetCancelResult(box, 1);
  ::vxMessageBox_ShowModal(box);  // frees the box once it is ended
  // box is gone by now and must not be used. True says that the message was shown, not how it was
  // ended.
  return R(true);
}

}  // extern "C"

namespace capi {

// H enters the box in the live table; without that, W would turn the handle into null in the calls
// below. When the form is not open, the null passes through H unchanged.
VX_WIDGET* vxMessageBox_Create(VX_FORM* form) { return H(BoxOver(form)); }
void vxMessageBox_SetTitle(VX_WIDGET* box, const VXSTRING* title) {
  ::vxMessageBox_SetTitle(W(box), In(title));
}
void vxMessageBox_SetText(VX_WIDGET* box, const VXSTRING* text) {
  ::vxMessageBox_SetText(W(box), In(text));
}
void vxMessageBox_SetKind(VX_WIDGET* box, int32_t kind) { ::vxMessageBox_SetKind(W(box), kind); }
VXBOOL vxMessageBox_AddButton(VX_WIDGET* box, const VXSTRING* text, int32_t result) {
  // The toolkit's button pointer stays here; the program learns only whether there is one.
  return R(::vxMessageBox_AddButton(W(box), In(text), result) != nullptr);
}
void vxMessageBox_SetDefaultButton(VX_WIDGET* box, int32_t index) {
  ::vxMessageBox_SetDefaultButton(W(box), index);
}
void vxMessageBox_SetCancelResult(VX_WIDGET* box, int32_t result) {
  ::vxMessageBox_SetCancelResult(W(box), result);
}
// Ending the box frees it, so the program must not use the handle after this call.
int32_t vxMessageBox_ShowModal(VX_WIDGET* box) { return ::vxMessageBox_ShowModal(W(box)); }
void vxMessageBox_Destroy(VX_WIDGET* box) { ::vxMessageBox_Destroy(W(box)); }

}  // namespace capi
