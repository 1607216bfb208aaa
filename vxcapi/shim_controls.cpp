// Label and Button.
#include <cstring>

#include "vxControls/vxAvatarGroup/vxAvatarGroup.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTheme/vxTheme.h"
#include "vxcapi/shim.h"
#include "vxcapi/shim_events.h"
#include "vxcapi/shim_generated.h"

// Colour records are copied whole: the C record and the toolkit's must agree.
static_assert(sizeof(capi::VXLABEL_COLORS) == sizeof(::VXLABEL_COLORS) && sizeof(capi::VXLABEL_COLORS) == 20 &&
              offsetof(capi::VXLABEL_COLORS, LinkColorHot) == offsetof(::VXLABEL_COLORS, LinkColorHot));
// The checks cover the size and one offset only, so a field that is added, moved or swapped has to
// change in both records at the same place.
static_assert(sizeof(capi::VXBUTTON_COLORS) == sizeof(::VXBUTTON_COLORS) && sizeof(capi::VXBUTTON_COLORS) == 72 &&
              offsetof(capi::VXBUTTON_COLORS, DefaultBorderColor) == offsetof(::VXBUTTON_COLORS, DefaultBorderColor));

using namespace vxcapi;

namespace vxcapi {
::VXTHEME_COLORS ThemeColorsIn(const capi::VXTHEME_COLORS* theme);

// The button's paint record holds text, so it is copied field by field.
template <>
struct RecordCopy<::VXBUTTON_PAINTINFO> {
  // C and T rebuild a rectangle edge by edge, C for the program's record and T for the toolkit's,
  // so neither direction depends on the two types having the same layout.
  static capi::VXRECT C(const ::VXRECT& r) { return capi::VXRECT{r.left, r.top, r.right, r.bottom}; }
  static ::VXRECT T(const capi::VXRECT& r) { return ::VXRECT{r.left, r.top, r.right, r.bottom}; }
  // Fills the program's record from the toolkit's. A field added to the paint record needs a line
  // here, and one in Out if the program may change it; the check at the end of the file compares
  // only the callback's type and would not notice.
  static void In(const ::VXBUTTON_PAINTINFO& t, capi::VXBUTTON_PAINTINFO& c) {
    // H enters the button in the live table if it is not there yet, so that W accepts this handle
    // in the program's own calls.
    c.hButton = H(t.hButton);
    // The cast registers nothing: Painter() in shim_core.cpp accepts the handle only while a
    // LentPainter holds a count for it, and gives null after that.
    c.Painter = reinterpret_cast<capi::VX_PAINT*>(t.Painter);
    c.Bounds = C(t.Bounds);
    c.ContentRect = C(t.ContentRect);
    c.LeftIconRect = C(t.LeftIconRect);
    c.TextRect = C(t.TextRect);
    c.RightIconRect = C(t.RightIconRect);
    c.FocusRect = C(t.FocusRect);
    c.IsHot = t.IsHot;
    c.IsPressed = t.IsPressed;
    c.IsEnabled = t.IsEnabled;
    c.IsFocused = t.IsFocused;
    c.IsDefault = t.IsDefault;
    // The three texts are lent, and Out passes each of them to TakeBackText; a text added here
    // needs its partner there.
    c.Text = LendText(t.Text);
    c.GlyphLeft = LendText(t.GlyphLeft);
    c.GlyphRight = LendText(t.GlyphRight);
    c.ImageLeft = t.ImageLeft;
    c.ImageRight = t.ImageRight;
    c.TextAlign = t.TextAlign;
  }
  // Writes the program's changes back. If the program moves TextRect.left from 8 to 20, the
  // toolkit's record holds 20 afterwards. The button, the painter and the two images are not
  // copied back, so whatever the program puts there is dropped.
  static void Out(capi::VXBUTTON_PAINTINFO& c, ::VXBUTTON_PAINTINFO& t) {
    t.Bounds = T(c.Bounds);
    t.ContentRect = T(c.ContentRect);
    t.LeftIconRect = T(c.LeftIconRect);
    t.TextRect = T(c.TextRect);
    t.RightIconRect = T(c.RightIconRect);
    t.FocusRect = T(c.FocusRect);
    t.IsHot = c.IsHot;
    t.IsPressed = c.IsPressed;
    t.IsEnabled = c.IsEnabled;
    t.IsFocused = c.IsFocused;
    t.IsDefault = c.IsDefault;
    TakeBackText(c.Text, t.Text);
    TakeBackText(c.GlyphLeft, t.GlyphLeft);
    TakeBackText(c.GlyphRight, t.GlyphRight);
    t.TextAlign = c.TextAlign;
  }
};
}  // namespace vxcapi

namespace {

// Hands a toolkit record to the program as raw bytes. Both types are deduced from the arguments,
// so it fits the label's and the button's colours alike, but only because the checks at the top
// hold their layouts equal.
template <class To, class From>
void CopyRecord(To* out, const From& from) {
  // The memcpy counts by To: a larger To would read past the end of from, a smaller one would cut
  // the record short.
  static_assert(sizeof(To) == sizeof(From));
  // A null out is allowed and copies nothing.
  if (out) std::memcpy(out, &from, sizeof(To));
}

// One function serves all labels, because the program's procedure is kept by widget and slot. The
// type named here must be the one vxLabel_SetClickCallback takes, since the table holds a bare
// void pointer and cannot check it.
void LabelClickTrampoline(::VX_WIDGET* node, int32_t id) { Forward<capi::LBL_ClickCallbackSub>(node, kSlotLabelClick, id); }
// The slot has to be the one vxButton_SetClickCallback stores under, or a click finds no
// procedure.
void ButtonClickTrampoline(::VX_WIDGET* node, int32_t id) {
  Forward<capi::BTN_ClickCallbackSub>(node, kSlotButtonClick, id);
}

}  // namespace

namespace capi {

// ---- Label ----
VX_WIDGET* vxLabel_Create(VX_WIDGET* parent, int32_t id) {
  ::VX_WIDGET* p = W(parent);
  // A parent handle that is null, destroyed or abandoned creates nothing. H puts the new label in
  // the live table, which later calls depend on, since W accepts only live widgets.
  return p ? H(::vxLabel_Create(p, id)) : nullptr;
}
// Text is UTF-8 for the program and UTF-16 in the toolkit. Out converts and returns a string from
// vx_StrAllocTempResult; In converts the other way and takes a null text as empty.
VXSTRING* vxLabel_GetText(VX_WIDGET* label) { return Out(::vxLabel_GetText(W(label))); }
void vxLabel_SetText(VX_WIDGET* label, const VXSTRING* text) { ::vxLabel_SetText(W(label), In(text)); }
// The plain getters and setters do not test the handle: W turns a dead one into null and the call
// still goes out, so what happens then is up to the toolkit's routine.
int32_t vxLabel_GetAlign(VX_WIDGET* label) { return ::vxLabel_GetAlign(W(label)); }
void vxLabel_SetAlign(VX_WIDGET* label, int32_t align) { ::vxLabel_SetAlign(W(label), align); }
int32_t vxLabel_GetVAlign(VX_WIDGET* label) { return ::vxLabel_GetVAlign(W(label)); }
void vxLabel_SetVAlign(VX_WIDGET* label, int32_t align) { ::vxLabel_SetVAlign(W(label), align); }
// Truth values go through R on the way out and B on the way in, as VXBOOL is the C side's own
// one-byte type.
VXBOOL vxLabel_GetWordWrap(VX_WIDGET* label) { return R(::vxLabel_GetWordWrap(W(label))); }
void vxLabel_SetWordWrap(VX_WIDGET* label, VXBOOL on) { ::vxLabel_SetWordWrap(W(label), B(on)); }
VXBOOL vxLabel_GetEllipsis(VX_WIDGET* label) { return R(::vxLabel_GetEllipsis(W(label))); }
void vxLabel_SetEllipsis(VX_WIDGET* label, VXBOOL on) { ::vxLabel_SetEllipsis(W(label), B(on)); }
VXBOOL vxLabel_GetAutoSize(VX_WIDGET* label) { return R(::vxLabel_GetAutoSize(W(label))); }
void vxLabel_SetAutoSize(VX_WIDGET* label, VXBOOL on) { ::vxLabel_SetAutoSize(W(label), B(on)); }
uint32_t vxLabel_GetTextColor(VX_WIDGET* label) { return ::vxLabel_GetTextColor(W(label)); }
void vxLabel_SetTextColor(VX_WIDGET* label, uint32_t color) { ::vxLabel_SetTextColor(W(label), color); }
uint32_t vxLabel_GetBackColor(VX_WIDGET* label) { return ::vxLabel_GetBackColor(W(label)); }
void vxLabel_SetBackColor(VX_WIDGET* label, uint32_t color) { ::vxLabel_SetBackColor(W(label), color); }
VXBOOL vxLabel_GetTransparent(VX_WIDGET* label) { return R(::vxLabel_GetTransparent(W(label))); }
void vxLabel_SetTransparent(VX_WIDGET* label, VXBOOL on) { ::vxLabel_SetTransparent(W(label), B(on)); }
TTF_Font* vxLabel_GetFont(VX_WIDGET* label) { return H(::vxLabel_GetFont(W(label))); }
void vxLabel_SetFont(VX_WIDGET* label, TTF_Font* font) { ::vxLabel_SetFont(W(label), Font(font)); }
VXSTRING* vxLabel_GetLinksText(VX_WIDGET* label) { return Out(::vxLabel_GetLinksText(W(label))); }
void vxLabel_SetLinksText(VX_WIDGET* label, const VXSTRING* links) { ::vxLabel_SetLinksText(W(label), In(links)); }
uint32_t vxLabel_GetLinkColor(VX_WIDGET* label) { return ::vxLabel_GetLinkColor(W(label)); }
// Sets both link colours at once; vxLabel_SetLinkColorHot takes the hot one alone.
void vxLabel_SetLinkColor(VX_WIDGET* label, uint32_t color, uint32_t hotColor) {
  ::vxLabel_SetLinkColor(W(label), color, hotColor);
}
uint32_t vxLabel_GetLinkColorHot(VX_WIDGET* label) { return ::vxLabel_GetLinkColorHot(W(label)); }
void vxLabel_SetLinkColorHot(VX_WIDGET* label, uint32_t color) { ::vxLabel_SetLinkColorHot(W(label), color); }
// c starts zeroed, so if the toolkit fills nothing in, the program gets zeros rather than leftover
// stack bytes.
void vxLabel_GetColors(VX_WIDGET* label, VXLABEL_COLORS* out) {
  ::VXLABEL_COLORS c{};
  ::vxLabel_GetColors(W(label), &c);
  CopyRecord(out, c);
}
// Needs no label: the colours come from the theme alone, so a program can ask for them before it
// creates one.
void vxLabel_ThemeColors(const VXTHEME_COLORS* theme, VXLABEL_COLORS* out) {
  const ::VXTHEME_COLORS t = ThemeColorsIn(theme);
  // A record returned by value lives until the end of this statement, so the reference CopyRecord
  // holds stays valid for the copy.
  CopyRecord(out, ::vxLabel_ThemeColors(&t));
}
// A click callback has two halves: the program's procedure in the callback table and the
// trampoline in the toolkit. Setting another procedure replaces the stored one, null clears both
// halves, and Forget drops the table entry when the widget is destroyed.
void vxLabel_SetClickCallback(VX_WIDGET* label, LBL_ClickCallbackSub callback) {
  ::VX_WIDGET* w = W(label);
  // Keeps a null widget from the toolkit's setter; SetCallback would ignore it by itself.
  if (!w) return;
  // The procedure is stored before the trampoline is hooked in, so a first click cannot arrive
  // while the slot is still empty.
  SetCallback(w, kSlotLabelClick, reinterpret_cast<void*>(callback));
  ::vxLabel_SetClickCallback(w, callback ? LabelClickTrampoline : nullptr);
}

// ---- Button ----
VX_WIDGET* vxButton_Create(VX_WIDGET* parent, int32_t id) {
  ::VX_WIDGET* p = W(parent);
  return p ? H(::vxButton_Create(p, id)) : nullptr;
}
VXSTRING* vxButton_GetText(VX_WIDGET* button) { return Out(::vxButton_GetText(W(button))); }
void vxButton_SetText(VX_WIDGET* button, const VXSTRING* text) { ::vxButton_SetText(W(button), In(text)); }
int32_t vxButton_GetTextAlign(VX_WIDGET* button) { return ::vxButton_GetTextAlign(W(button)); }
void vxButton_SetTextAlign(VX_WIDGET* button, int32_t align) { ::vxButton_SetTextAlign(W(button), align); }
VXBOOL vxButton_GetAutoSize(VX_WIDGET* button) { return R(::vxButton_GetAutoSize(W(button))); }
void vxButton_SetAutoSize(VX_WIDGET* button, VXBOOL on) { ::vxButton_SetAutoSize(W(button), B(on)); }
VXBOOL vxButton_GetDefault(VX_WIDGET* button) { return R(::vxButton_GetDefault(W(button))); }
void vxButton_SetDefault(VX_WIDGET* button, VXBOOL isDefault) { ::vxButton_SetDefault(W(button), B(isDefault)); }
VXBOOL vxButton_GetCancel(VX_WIDGET* button) { return R(::vxButton_GetCancel(W(button))); }
void vxButton_SetCancel(VX_WIDGET* button, VXBOOL isCancel) { ::vxButton_SetCancel(W(button), B(isCancel)); }
int32_t vxButton_GetCornerCurvature(VX_WIDGET* button) { return ::vxButton_GetCornerCurvature(W(button)); }
void vxButton_SetCornerCurvature(VX_WIDGET* button, int32_t pixels) { ::vxButton_SetCornerCurvature(W(button), pixels); }
VXSTRING* vxButton_GetTooltipText(VX_WIDGET* button) { return Out(::vxButton_GetTooltipText(W(button))); }
void vxButton_SetTooltipText(VX_WIDGET* button, const VXSTRING* text) { ::vxButton_SetTooltipText(W(button), In(text)); }
VXSTRING* vxButton_GetGlyphLeft(VX_WIDGET* button) { return Out(::vxButton_GetGlyphLeft(W(button))); }
void vxButton_SetGlyphLeft(VX_WIDGET* button, const VXSTRING* glyph) { ::vxButton_SetGlyphLeft(W(button), In(glyph)); }
VXSTRING* vxButton_GetGlyphRight(VX_WIDGET* button) { return Out(::vxButton_GetGlyphRight(W(button))); }
void vxButton_SetGlyphRight(VX_WIDGET* button, const VXSTRING* glyph) { ::vxButton_SetGlyphRight(W(button), In(glyph)); }
TTF_Font* vxButton_GetFont(VX_WIDGET* button) { return H(::vxButton_GetFont(W(button))); }
void vxButton_SetFont(VX_WIDGET* button, TTF_Font* font) { ::vxButton_SetFont(W(button), Font(font)); }
VXBOOL vxButton_SetImageLeft(VX_WIDGET* button, const VXSTRING* name) {
  ::VX_WIDGET* w = W(button);
  // The handle is tested first, so a dead button gives false without a call to the toolkit. False
  // can therefore mean a dead handle as well as a refusal by the toolkit.
  return R(w && ::vxButton_SetImageLeft(w, In(name)));
}
VXBOOL vxButton_SetImageRight(VX_WIDGET* button, const VXSTRING* name) {
  ::VX_WIDGET* w = W(button);
  return R(w && ::vxButton_SetImageRight(w, In(name)));
}
void vxButton_SetGlyphFont(VX_WIDGET* button, TTF_Font* font) { ::vxButton_SetGlyphFont(W(button), Font(font)); }
int32_t vxButton_GetHoverTime(VX_WIDGET* button) { return ::vxButton_GetHoverTime(W(button)); }
void vxButton_SetHoverTime(VX_WIDGET* button, int32_t ms) { ::vxButton_SetHoverTime(W(button), ms); }
int32_t vxButton_GetAutoPopTime(VX_WIDGET* button) { return ::vxButton_GetAutoPopTime(W(button)); }
void vxButton_SetAutoPopTime(VX_WIDGET* button, int32_t ms) { ::vxButton_SetAutoPopTime(W(button), ms); }
int32_t vxButton_GetReshowTime(VX_WIDGET* button) { return ::vxButton_GetReshowTime(W(button)); }
void vxButton_SetReshowTime(VX_WIDGET* button, int32_t ms) { ::vxButton_SetReshowTime(W(button), ms); }
void vxButton_SetPadding(VX_WIDGET* button, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  ::vxButton_SetPadding(W(button), left, top, right, bottom);
}
int32_t vxButton_GetIconGap(VX_WIDGET* button) { return ::vxButton_GetIconGap(W(button)); }
void vxButton_SetIconGap(VX_WIDGET* button, int32_t pixels) { ::vxButton_SetIconGap(W(button), pixels); }
void vxButton_SetIconSize(VX_WIDGET* button, int32_t width, int32_t height) {
  ::vxButton_SetIconSize(W(button), width, height);
}
void vxButton_SetFocusRing(VX_WIDGET* button, int32_t gap, int32_t thickness) {
  ::vxButton_SetFocusRing(W(button), gap, thickness);
}
int32_t vxButton_GetBorderWidth(VX_WIDGET* button) { return ::vxButton_GetBorderWidth(W(button)); }
void vxButton_SetBorderWidth(VX_WIDGET* button, int32_t pixels) { ::vxButton_SetBorderWidth(W(button), pixels); }
void vxButton_GetColors(VX_WIDGET* button, VXBUTTON_COLORS* out) {
  ::VXBUTTON_COLORS c{};
  ::vxButton_GetColors(W(button), &c);
  CopyRecord(out, c);
}
// Takes the whole set. To change one colour, a program reads the set with vxButton_GetColors,
// changes that field and passes it back; a null pointer leaves the button as it is.
void vxButton_SetColors(VX_WIDGET* button, const VXBUTTON_COLORS* colors) {
  if (!colors) return;
  ::VXBUTTON_COLORS c;
  // c needs no initial value: the copy covers all of its 72 bytes, and the size check at the top
  // keeps it from reading past colors.
  std::memcpy(&c, colors, sizeof(c));
  ::vxButton_SetColors(W(button), &c);
}
void vxButton_ThemeColors(const VXTHEME_COLORS* theme, VXBUTTON_COLORS* out) {
  const ::VXTHEME_COLORS t = ThemeColorsIn(theme);
  CopyRecord(out, ::vxButton_ThemeColors(&t));
}
void vxButton_SetClickCallback(VX_WIDGET* button, BTN_ClickCallbackSub callback) {
  ::VX_WIDGET* w = W(button);
  if (!w) return;
  // With a null callback this erases the entry, so no old procedure stays behind for the
  // trampoline to find.
  SetCallback(w, kSlotButtonClick, reinterpret_cast<void*>(callback));
  ::vxButton_SetClickCallback(w, callback ? ButtonClickTrampoline : nullptr);
}

void vxButton_SetMessageCallback(VX_WIDGET* button, BTN_MessageCallbackFunc callback) {
  // The message record has the same layout on both sides, which the checks at the end of the file
  // enforce, so this is not the bridge for records with text. The toolkit's setter is a template
  // argument, which gives each setter a bridge type of its own.
  InfoBridge<&::vxButton_SetMessageCallback, VXBUTTON_MESSAGEINFO>::Set(W(button), callback);
}
void vxButton_SetTooltipCallback(VX_WIDGET* button, BTN_TooltipCallbackFunc callback) {
  // No C record is named here: the bridge derives the program's callback type from the toolkit's
  // setter alone.
  EventBridge<&::vxButton_SetTooltipCallback>::Set(W(button), callback);
}
void vxButton_SetPaintCallback(VX_WIDGET* button, BTN_PaintCallbackSub callback) {
  // The paint record holds text and cannot be matched by layout, so it goes through the text
  // bridge, with RecordCopy above for its fields.
  TextInfoBridge<&::vxButton_SetPaintCallback, VXBUTTON_PAINTINFO>::Set(W(button), callback);
}
void vxLabel_SetLinkClickCallback(VX_WIDGET* label, LBL_LinkClickFunc callback) {
  EventBridge<&::vxLabel_SetLinkClickCallback>::Set(W(label), callback);
}

// ---- Avatar group ----
// Generated item code adds avatars by name: no image, and the colour key
// left empty, so the toolkit colours each from its name.
int32_t vxAvatarGroup_AddItem(VX_WIDGET* widget, const VXSTRING* name) {
  ::VX_WIDGET* g = W(widget);
  // A group handle that is not live gives -1 without a call to the toolkit.
  return g ? ::vxAvatarGroup_AddItem(g, In(name), u"", nullptr) : -1;
}

}  // namespace capi

// The records and callbacks programs are compiled against.
static_assert(sizeof(capi::VXBUTTON_MESSAGEINFO) == sizeof(::VXBUTTON_MESSAGEINFO) &&
              offsetof(::VXBUTTON_MESSAGEINFO, hButton) == 0 &&
              offsetof(capi::VXBUTTON_MESSAGEINFO, Kind) == offsetof(::VXBUTTON_MESSAGEINFO, Kind) &&
              offsetof(capi::VXBUTTON_MESSAGEINFO, X) == offsetof(::VXBUTTON_MESSAGEINFO, X) &&
              offsetof(capi::VXBUTTON_MESSAGEINFO, Y) == offsetof(::VXBUTTON_MESSAGEINFO, Y) &&
              offsetof(capi::VXBUTTON_MESSAGEINFO, Code) == offsetof(::VXBUTTON_MESSAGEINFO, Code));
// The bridge derives its callback type, while the program's header spells it out. If a parameter
// changes on one side only, the build stops here; otherwise the program's procedure could be
// called with arguments it was not compiled for.
static_assert(std::is_same_v<capi::BTN_MessageCallbackFunc,
                             InfoBridge<&::vxButton_SetMessageCallback, capi::VXBUTTON_MESSAGEINFO>::CProc>);
static_assert(std::is_same_v<capi::BTN_TooltipCallbackFunc, EventBridge<&::vxButton_SetTooltipCallback>::CProc>);
// Compares the callback's signature only; the fields of the paint record depend on the assignments
// in RecordCopy.
static_assert(std::is_same_v<capi::BTN_PaintCallbackSub,
                             TextInfoBridge<&::vxButton_SetPaintCallback, capi::VXBUTTON_PAINTINFO>::CProc>);
static_assert(std::is_same_v<capi::LBL_LinkClickFunc, EventBridge<&::vxLabel_SetLinkClickCallback>::CProc>);
