/*
 * Runs the barcode control: it keeps one heap-allocated state per widget, turns setter calls into
 * either a new encoding or a plain repaint, and answers the widget's events. Setters that shape
 * the symbol only raise a flag; painting, the tooltip and the symbol getter then encode on demand
 * and share the cached result. Setters that affect just the look leave that cache alone. Creation
 * hands the state to the widget, and the destroy event frees it. Paint and message callbacks get
 * their turn before the default behaviour and can replace it.
 */
#include "vxControls/vxBarcode/vxBarcode.h"

#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

// The handler's address goes into the lookup along with the node. The result can be null, so the
// code here tests it before use or passes it on to a vxBasics function.
BarcodeState* State(VX_WIDGET* node) { return vxWidget_StateOf<BarcodeState>(node, vxBarcode_Handler); }

// Views the colour struct as an array of 32-bit slots for the style code. The field order of
// VXBARCODE_COLORS is therefore the slot order, and kBarcodeColorSlots has to grow with the
// struct.
uint32_t* Slots(BarcodeState* s) { return reinterpret_cast<uint32_t*>(&s->Colors); }

// Does no encoding itself, so ten setters in a row cost one encoding at the next paint.
void MarkEncode(BarcodeState* s) {
  s->NeedsEncode = 1;
  vxWidget_Invalidate(s->Widget);
}

// The flag drops whatever the outcome, so a failed encoding is kept with its status and not
// retried until a setter marks it again. A new control starts with the flag at 0 and its symbol at
// the "no data" status, so it has nothing to encode yet.
void EncodeIfNeeded(BarcodeState* s) {
  if (!s->NeedsEncode) return;
  s->NeedsEncode = 0;
  s->Symbol = vxBarcode_Encode(s->Options, s->Data);
}

std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t) { return vxBarcode_TooltipTextOf(owner); }

// Rebuilds the whole colour set from the theme first and lays the "Barcode" styles over it; the
// other order would wipe the styles out.
void ApplyColors(BarcodeState* s, const VXTHEME_COLORS* theme, bool recipe) {
  const VXTHEME_COLORS t = recipe ? vxWidget_RecipeTheme(s->Widget, theme) : *theme;
  s->Colors = vxBarcode_ThemeColors(&t);
  vxTheme_ApplyStyles(s->Widget, &t, Slots(s), kBarcodeColorSlots, "Barcode");
}

// True means the program's callback consumed the event, and the handler then skips its own
// processing.
bool Message(BarcodeState* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXBARCODE_MESSAGEINFO m{s->Widget, e->kind, e->x, e->y, 0};
  return s->basics.onMessage(&m);
}

void Paint(BarcodeState* s, VX_PAINT* p) {
  // Must come before info is filled, or the callback would see the status of the previous symbol.
  EncodeIfNeeded(s);
  VX_WIDGET* node = s->Widget;
  VXBARCODE_PAINTINFO info{node, p, {0, 0, node->width, node->height}, s->Symbol.Status,
                           uint8_t(vxWidget_IsEnabled(node) ? 1 : 0)};
  // A paint callback replaces the default drawing entirely. info lives on this stack frame, so the
  // pointer is good only during the call.
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  const BarcodeStyle style = vxBarcode_StyleOf(node);
  vxBarcode_Paint(p, info.Bounds, s->Symbol, s->Options, style);
}

// T is deduced from both the member pointer and the value, so the two types must match exactly.
// There is no comparison with the old value: setting the same one again still encodes again.
template <class T>
void SetEncoded(VX_WIDGET* node, T BarcodeOptions::*field, T value) {
  if (BarcodeState* s = State(node)) {
    s->Options.*field = value;
    MarkEncode(s);
  }
}

template <class T>
T GetOption(VX_WIDGET* node, T BarcodeOptions::*field, T fallback) {
  BarcodeState* s = State(node);
  return s ? s->Options.*field : fallback;
}

// For fields that only layout and drawing read: repaints from the cached symbol without encoding.
template <class T>
void SetShown(VX_WIDGET* node, T BarcodeState::*field, T value) {
  if (BarcodeState* s = State(node)) {
    s->*field = value;
    vxWidget_Invalidate(node);
  }
}

template <class T>
T GetField(VX_WIDGET* node, T BarcodeState::*field, T fallback) {
  BarcodeState* s = State(node);
  return s ? s->*field : fallback;
}

}  // namespace

// The first three colours stay white, black and black under any theme. With a null theme the
// border and error colours remain 0, which is fully transparent in ARGB.
VXBARCODE_COLORS vxBarcode_ThemeColors(const VXTHEME_COLORS* theme) {
  VXBARCODE_COLORS c{0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0, 0, 0};
  if (theme) {
    c.BorderColor = theme->Border;
    c.ErrorColor = theme->Error;
    c.ErrorBackColor = theme->Window;
  }
  return c;
}

VX_WIDGET* vxBarcode_Create(VX_WIDGET* parent, int32_t id, int32_t symbology) {
  if (!parent) return nullptr;
  vxBarcode_InitModule();
  // Value-initialised, so fields not set below start at zero or at their own defaults. The state
  // belongs to this function until the widget exists; from then on VX_EV_DESTROY deletes it.
  auto* s = new BarcodeState{};
  s->Id = id;
  s->Options.Symbology = symbology;
  // The getters for module width and error display return these same values, 2 and 1, when there
  // is no control; change them together.
  s->ModuleWidth = 2;
  s->ShowErrors = 1;
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxBarcode_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  // ApplyColors reaches the widget through the state, so this has to be set before it runs.
  s->Widget = node;
  const VXTHEME_COLORS theme = vxWidget_Theme(node);
  ApplyColors(s, &theme, false);
  vxTooltip_Attach(&s->basics.tooltip, node, TooltipText);
  return node;
}

int32_t vxBarcode_GetSymbology(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::Symbology, 0); }

void vxBarcode_SetData(VX_WIDGET* node, std::u16string_view data) {
  BarcodeState* s = State(node);
  // Unchanged text returns early and keeps the cached symbol, so a program may set the same data
  // repeatedly without a repaint.
  if (!s || s->Data == data) return;
  s->Data = data;
  MarkEncode(s);
}
std::u16string vxBarcode_GetData(VX_WIDGET* node) { return GetField(node, &BarcodeState::Data, std::u16string()); }

void vxBarcode_SetCaption(VX_WIDGET* node, std::u16string_view caption) {
  SetEncoded(node, &BarcodeOptions::Caption, std::u16string(caption));
}
std::u16string vxBarcode_GetCaption(VX_WIDGET* node) {
  return GetOption(node, &BarcodeOptions::Caption, std::u16string());
}

void vxBarcode_SetTextMode(VX_WIDGET* node, int32_t mode) {
  // A mode out of range is ignored and the old one stays.
  if (mode >= VXBC_TEXT_NONE && mode <= VXBC_TEXT_ABOVE) SetEncoded(node, &BarcodeOptions::TextMode, mode);
}
int32_t vxBarcode_GetTextMode(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::TextMode, int32_t(VXBC_TEXT_BELOW)); }

void vxBarcode_SetQuietZone(VX_WIDGET* node, bool on) { SetEncoded(node, &BarcodeOptions::QuietZone, on); }
bool vxBarcode_GetQuietZone(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::QuietZone, true); }
// Stored unchecked; encoding skips values of 0 or less. For PDF417 it passes one less, so 3 here
// becomes zint's level 2.
void vxBarcode_SetEccLevel(VX_WIDGET* node, int32_t v) { SetEncoded(node, &BarcodeOptions::EccLevel, v); }
int32_t vxBarcode_GetEccLevel(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::EccLevel, 0); }
void vxBarcode_SetSymbolSize(VX_WIDGET* node, int32_t v) { SetEncoded(node, &BarcodeOptions::SymbolSize, v); }
int32_t vxBarcode_GetSymbolSize(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::SymbolSize, 0); }
// Only the QR kinds use it, multiplied by 256: mask 2 reaches zint as 512.
void vxBarcode_SetMask(VX_WIDGET* node, int32_t v) { SetEncoded(node, &BarcodeOptions::Mask, v); }
int32_t vxBarcode_GetMask(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::Mask, 0); }
void vxBarcode_SetEci(VX_WIDGET* node, int32_t v) { SetEncoded(node, &BarcodeOptions::Eci, v); }
int32_t vxBarcode_GetEci(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::Eci, 0); }
// Has an effect only for ITF and ITF-14.
void vxBarcode_SetBearer(VX_WIDGET* node, int32_t v) { SetEncoded(node, &BarcodeOptions::Bearer, v); }
int32_t vxBarcode_GetBearer(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::Bearer, 0); }
void vxBarcode_SetSquareOnly(VX_WIDGET* node, bool on) { SetEncoded(node, &BarcodeOptions::SquareOnly, on); }
bool vxBarcode_GetSquareOnly(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::SquareOnly, false); }
void vxBarcode_SetCheckDigit(VX_WIDGET* node, bool on) { SetEncoded(node, &BarcodeOptions::CheckDigit, on); }
bool vxBarcode_GetCheckDigit(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::CheckDigit, false); }
void vxBarcode_SetGs1(VX_WIDGET* node, bool on) { SetEncoded(node, &BarcodeOptions::Gs1, on); }
bool vxBarcode_GetGs1(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::Gs1, false); }
void vxBarcode_SetEscapes(VX_WIDGET* node, bool on) { SetEncoded(node, &BarcodeOptions::Escapes, on); }
bool vxBarcode_GetEscapes(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::Escapes, false); }

// The bar height shapes only the layout, not the encoding.
void vxBarcode_SetBarHeight(VX_WIDGET* node, float modules) {
  BarcodeState* s = State(node);
  // Written as a negated comparison so that NaN is turned away too; modules < 0 would let it
  // through.
  if (!s || !(modules >= 0)) return;
  s->Options.BarHeight = modules;
  vxWidget_Invalidate(node);
}
float vxBarcode_GetBarHeight(VX_WIDGET* node) { return GetOption(node, &BarcodeOptions::BarHeight, 0.0f); }

void vxBarcode_SetFitMode(VX_WIDGET* node, int32_t mode) {
  if (mode >= VXBC_FIT_NORMAL && mode <= VXBC_FIT_STRETCH) SetShown(node, &BarcodeState::FitMode, mode);
}
int32_t vxBarcode_GetFitMode(VX_WIDGET* node) { return GetField(node, &BarcodeState::FitMode, 0); }
void vxBarcode_SetRotation(VX_WIDGET* node, int32_t rotation) {
  if (rotation >= VXBC_ROT_0 && rotation <= VXBC_ROT_270) SetShown(node, &BarcodeState::Rotation, rotation);
}
int32_t vxBarcode_GetRotation(VX_WIDGET* node) { return GetField(node, &BarcodeState::Rotation, 0); }
void vxBarcode_SetModuleWidth(VX_WIDGET* node, int32_t units) {
  if (units >= 1) SetShown(node, &BarcodeState::ModuleWidth, units);
}
int32_t vxBarcode_GetModuleWidth(VX_WIDGET* node) { return GetField(node, &BarcodeState::ModuleWidth, 2); }
// The cast makes the value match the uint8_t field, as the template needs one type for both.
void vxBarcode_SetShowErrors(VX_WIDGET* node, bool on) { SetShown(node, &BarcodeState::ShowErrors, uint8_t(on)); }
bool vxBarcode_GetShowErrors(VX_WIDGET* node) { return GetField(node, &BarcodeState::ShowErrors, uint8_t(1)) != 0; }
void vxBarcode_SetBorder(VX_WIDGET* node, bool on) { SetShown(node, &BarcodeState::Border, uint8_t(on)); }
bool vxBarcode_GetBorder(VX_WIDGET* node) { return GetField(node, &BarcodeState::Border, uint8_t(0)) != 0; }
void vxBarcode_SetFont(VX_WIDGET* node, TTF_Font* font) { SetShown(node, &BarcodeState::Font, font); }
TTF_Font* vxBarcode_GetFont(VX_WIDGET* node) { return GetField(node, &BarcodeState::Font, static_cast<TTF_Font*>(nullptr)); }

void vxBarcode_SetXDimension(VX_WIDGET* node, float mm) {
  if (BarcodeState* s = State(node); s && mm >= 0) s->XDimension = mm;
}
float vxBarcode_GetXDimension(VX_WIDGET* node) { return GetField(node, &BarcodeState::XDimension, 0.0f); }
void vxBarcode_SetBarHeightMm(VX_WIDGET* node, float mm) {
  if (BarcodeState* s = State(node); s && mm >= 0) s->BarHeightMm = mm;
}
float vxBarcode_GetBarHeightMm(VX_WIDGET* node) { return GetField(node, &BarcodeState::BarHeightMm, 0.0f); }

void vxBarcode_SetTooltipText(VX_WIDGET* node, std::u16string_view text) { vxBasics_SetTooltipText(State(node), text); }
std::u16string vxBarcode_GetTooltipText(VX_WIDGET* node) { return vxBasics_GetTooltipText(State(node)); }

std::u16string vxBarcode_TooltipTextOf(VX_WIDGET* node) {
  BarcodeState* s = State(node);
  if (!s) return {};
  // The program's own text wins, and then no encoding is triggered.
  if (!s->basics.tooltipText.empty()) return s->basics.tooltipText;
  EncodeIfNeeded(s);
  // Success, missing data and warnings (0 to 4) show no tooltip. Status 17 gives "Invalid data",
  // followed by a colon and zint's text if there is one.
  if (s->Symbol.Status < 16) return {};
  std::u16string text(vxBarcode_StatusMessage(s->Symbol.Status));
  if (!s->Symbol.ErrorText.empty()) text += u": " + s->Symbol.ErrorText;
  return text;
}

const BarcodeSymbol* vxBarcode_GetSymbol(VX_WIDGET* node) {
  BarcodeState* s = State(node);
  if (!s) return nullptr;
  EncodeIfNeeded(s);
  // Points into the control's state: the next encoding overwrites the contents, and destroying the
  // control ends its life.
  return &s->Symbol;
}

BarcodeStyle vxBarcode_StyleOf(VX_WIDGET* node) {
  BarcodeStyle t;
  BarcodeState* s = State(node);
  if (!s) return t;
  // Without a host the scale is 1. Two design units at scale 1.25 make 2.5 and round to 2 pixels,
  // at 1.75 they make 3.5 and round to 4; the result never falls below 1.
  const float scale = node->host ? node->host->scale : 1.0f;
  // Halves go to the even neighbour, as the host scales design units.
  t.ModulePx = std::max(1, int32_t(std::nearbyint(scale * float(s->ModuleWidth))));
  t.FitMode = s->FitMode;
  t.Rotation = s->Rotation;
  t.ShowErrors = s->ShowErrors;
  t.Border = s->Border;
  // Borrowed from the state, so the style must not outlive the control.
  t.Colors = &s->Colors;
  t.Font = vxControl_Font(node, s->Font);
  return t;
}

void vxBarcode_GetColors(VX_WIDGET* node, VXBARCODE_COLORS* out) { vxBasics_GetColors(State(node), out); }

void vxBarcode_SetClickCallback(VX_WIDGET* node, BC_ClickCallbackSub cb) {
  if (BarcodeState* s = State(node)) s->ClickCallback = cb;
}
void vxBarcode_SetPaintCallback(VX_WIDGET* node, BC_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxBarcode_SetMessageCallback(VX_WIDGET* node, BC_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }

bool vxBarcode_Handler(VX_WIDGET* node, VX_EVENT* e) {
  BarcodeState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    // The symbol is held in modules, so a new size or scale needs only a repaint.
    case VX_EV_RESIZED:
    case VX_EV_ENABLED:
    case VX_EV_SCALE:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE:
    case VX_EV_LEAVE:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      return Message(s, e);
    case VX_EV_LBUTTONDOWN:
      if (Message(s, e)) return true;
      return vxControl_ClickDown(node, &s->Pressed, s->ClickCallback != nullptr);
    case VX_EV_LBUTTONUP: {
      if (Message(s, e)) return true;
      bool click = false;
      const bool handled = vxControl_ClickUp(node, &s->Pressed, e, &click);
      // The callback runs last: handled is already computed, and neither the state nor the node is
      // touched afterwards.
      if (click && s->ClickCallback) s->ClickCallback(node, s->Id);
      return handled;
    }
    case VX_EV_CAPTURELOST:
      s->Pressed = 0;
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      // Unlike at creation, the colours here come from the recipe theme of the widget.
      ApplyColors(s, &theme, true);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      vxTooltip_Detach(&s->basics.tooltip);
      // Cleared before the delete so the node never points at freed state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

// Called on each creation; g_init lets the rest run only when vxControl_BeginInit agrees.
void vxBarcode_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
