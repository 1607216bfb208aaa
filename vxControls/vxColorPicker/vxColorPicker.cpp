// The colour picker's settings, palettes, colour step and modal loop. Layout
// and painting are in vxColorPickerPaint.cpp, the surface's input in
// vxColorPickerInput.cpp.
#include "vxControls/vxColorPicker/vxColorPicker.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxColorPicker/vxColorPickerInternal.h"
#include "vxControls/vxHost/vxPopupArea.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace vxclr {

namespace {

bool g_init = false;

constexpr uint8_t kRoles[kColorPickerColorSlots] = {
    VXROLE_Popup,     VXROLE_Text,       VXROLE_Border,     VXROLE_Popup,     VXROLE_SurfaceHot,
    VXROLE_TextDim,   VXROLE_TextHot,    VXROLE_Window,     VXROLE_Text,      VXROLE_Border,
    VXROLE_FocusRing, VXROLE_TextStrong, VXROLE_FocusRing,  VXROLE_FocusRing, VXROLE_Surface,
    VXROLE_SurfaceHot, VXROLE_Selected,  VXROLE_Text,       VXROLE_Border,
};

uint32_t* Slots(VXCOLORPICKER_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

double HueToRgb(double m1, double m2, double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (h * 6 < 1) return m1 + (m2 - m1) * h * 6;
  if (h * 2 < 1) return m2;
  if (h * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
  return m1;
}

uint32_t Channel(double v) {
  const double c = std::floor(v * 255.0 + 0.5);
  return static_cast<uint32_t>(std::clamp(c, 0.0, 255.0));
}

uint32_t Hsl(double h, double sat, double l) {
  sat = std::clamp(sat, 0.0, 1.0);
  l = std::clamp(l, 0.0, 1.0);
  if (sat == 0) return vxColor_Rgb(Channel(l), Channel(l), Channel(l));
  const double m2 = l <= 0.5 ? l * (sat + 1) : l + sat - l * sat;
  const double m1 = l * 2 - m2;
  return vxColor_Rgb(Channel(HueToRgb(m1, m2, h + 1.0 / 3.0)), Channel(HueToRgb(m1, m2, h)),
                     Channel(HueToRgb(m1, m2, h - 1.0 / 3.0)));
}

void DetachPopup(VXCOLORPICKER_STATE* s) {
  if (s->surface) s->surface->state = nullptr;
  if (VX_HOST* popup = s->popup) {
    popup->userData = nullptr;
    popup->onClose = nullptr;
    s->popup = nullptr;
    vxHost_Close(popup);
  }
  s->surface = nullptr;
  s->scrollBar = nullptr;
}

int32_t PopupClosed(VX_HOST* popup) {
  auto* s = static_cast<VXCOLORPICKER_STATE*>(popup->userData);
  popup->userData = nullptr;
  if (!s || s->popup != popup) return 0;
  if (!s->done) {
    s->done = true;
    s->result = false;
  }
  if (s->surface) s->surface->state = nullptr;
  StopEditing(s);
  s->okPressed = s->focused = s->blinking = false;
  s->surface = nullptr;
  s->popup = nullptr;
  s->scrollBar = nullptr;
  s->relayout = true;
  return 0;
}

// Keeps a top-left inside the popup area, pulled back from the right and bottom first.
void ClampIntoArea(VXCOLORPICKER_STATE* s, int32_t* x, int32_t* y) {
  const VXRECT area = vxHost_PopupArea(s->widget->host);
  if (*x + s->prefWidth > area.right) *x = area.right - s->prefWidth;
  if (*y + s->prefHeight > area.bottom) *y = area.bottom - s->prefHeight;
  *x = std::max(*x, area.left);
  *y = std::max(*y, area.top);
}

}  // namespace

VXCOLORPICKER_STATE* State(VX_WIDGET* node) {
  return vxWidget_StateOf<VXCOLORPICKER_STATE>(node, vxColorPicker_Handler);
}

TTF_Font* Font(VXCOLORPICKER_STATE* s) {
  if (s->font) return s->font;
  if (s->popup && s->popup->defaultFont) return s->popup->defaultFont;
  return vxControl_Font(s->widget, nullptr);
}

int32_t Px(VXCOLORPICKER_STATE* s, int32_t designUnits) { return vxControl_Scale(s->widget, designUnits); }

int32_t CellCount(const VXCOLORPICKER_STATE* s) {
  if (s->activeTab == CLR_TAB_WEB) return kColorPickerWebCount;
  if (s->activeTab == CLR_TAB_SYSTEM) return kColorPickerSystemCount;
  return s->cols * s->rows;
}

bool CellColor(const VXCOLORPICKER_STATE* s, int32_t cell, uint32_t* color) {
  if (cell < 0 || cell >= CellCount(s)) return false;
  if (s->activeTab == CLR_TAB_WEB) *color = 0xFF000000u | vxColorPicker_WebColors()[cell].Rgb;
  else if (s->activeTab == CLR_TAB_SYSTEM) *color = 0xFF000000u | vxColorPicker_SystemColors()[cell].Rgb;
  else *color = vxColorPicker_CustomColor(cell, s->cols, s->rows);
  return true;
}

int32_t FindCell(const VXCOLORPICKER_STATE* s, uint32_t color) {
  const int32_t n = CellCount(s);
  uint32_t c = 0;
  for (int32_t i = 0; i < n; ++i)
    if (CellColor(s, i, &c) && c == color) return i;
  return -1;
}

void InvalidateSurface(VXCOLORPICKER_STATE* s) {
  if (s->surface) vxWidget_Invalidate(s->surface);
}

void SetColorStep(VXCOLORPICKER_STATE* s, uint32_t color, uint8_t alpha, bool notify, int32_t phase) {
  color |= 0xFF000000u;
  if (color == s->color && alpha == s->alpha && !notify) return;
  s->color = color;
  s->alpha = alpha;
  s->selected = FindCell(s, color);
  s->ensureVisible = true;
  if (s->editField >= 0) {
    const uint32_t v = s->editField == 3 ? alpha : (color >> (16 - 8 * s->editField)) & 0xFF;
    s->editText = std::to_string(v);
    s->caret = std::min(s->caret, static_cast<int32_t>(s->editText.size()));
    s->replaceOnType = true;
  }
  InvalidateSurface(s);
  if (notify && s->onColorChanged) s->onColorChanged(s->widget, s->color, s->alpha, phase);
}

void SwitchTab(VXCOLORPICKER_STATE* s, int32_t tab) {
  s->activeTab = tab;
  s->scrollTop = 0;
  s->ensureVisible = true;
  s->selected = FindCell(s, s->color);
  s->relayout = true;
  InvalidateSurface(s);
}

void Finish(VXCOLORPICKER_STATE* s, bool ok) {
  if (s->done) return;
  if (ok) CommitEdit(s);
  s->result = ok;
  s->done = true;
  if (s->popup) vxHost_Close(s->popup);
}

}  // namespace vxclr

using namespace vxclr;

uint32_t vxColorPicker_CustomColor(int32_t cell, int32_t cols, int32_t rows) {
  if (cols < 1 || rows < 1 || cell < 0) return 0xFF000000u;
  const int32_t c = cell % cols, r = cell / cols;
  const double l = 1.0 - (r + 0.5) / rows;
  if (c == cols - 1) return Hsl(0, 0, l);
  return Hsl(cols > 1 ? static_cast<double>(c) / (cols - 1) : 0.0, 1.0, l);
}

VXCOLORPICKER_COLORS vxColorPicker_ThemeColors(VXCOLORPICKER_COLORS* out, const VXTHEME_COLORS* theme) {
  VXCOLORPICKER_COLORS c{};
  vxControl_FillColors(theme, kRoles, kColorPickerColorSlots, reinterpret_cast<uint32_t*>(&c));
  if (out) *out = c;
  return c;
}

VX_WIDGET* vxColorPicker_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxColorPicker_InitModule();
  auto* s = new VXCOLORPICKER_STATE{};
  s->id = id;
  s->color = s->initialColor = 0xFF000000u;
  s->alpha = s->initialAlpha = 255;
  s->activeTab = CLR_TAB_CUSTOM;
  s->showAlpha = true;
  s->selected = -1;
  s->ensureVisible = true;
  s->hotTab = s->hotCell = s->hotField = -1;
  s->editField = -1;
  s->okText = u"OK";
  s->textInitial = u"Initial";
  s->textCurrent = u"Current";
  s->labels[0] = u"Red:";
  s->labels[1] = u"Green:";
  s->labels[2] = u"Blue:";
  s->labels[3] = u"Alpha:";
  s->relayout = true;
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->padding = px(8);
  s->gap = px(6);
  s->tabHeight = px(24);
  s->tabTextPad = px(14);
  s->cols = 16;
  s->rows = 14;
  s->cx = px(18);
  s->cy = px(22);
  s->swatchWidth = px(34);
  s->listRows = 14;
  s->scrollWidth = px(14);
  s->previewWidth = px(92);
  s->swatchHeight = px(46);
  s->fieldWidth = px(58);
  s->fieldHeight = px(24);
  s->okWidth = px(92);
  s->okHeight = px(30);
  s->labelWidth = px(52);
  s->rowHeight = px(22);
  s->cornerRadius = px(4);
  s->borderWidth = 1;
  s->focusWidth = 1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxColorPicker_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->visible = 0;
  vxControl_CreateColors(node, kRoles, kColorPickerColorSlots, Slots(s), "ColorPicker");
  s->selected = FindCell(s, s->color);
  return node;
}

void vxColorPicker_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxVScrollBar_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

void vxColorPicker_SetColor(VX_WIDGET* cp, uint32_t color, uint8_t alpha, bool keepInitial) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s) return;
  if (!keepInitial) {
    s->initialColor = color | 0xFF000000u;
    s->initialAlpha = alpha;
  }
  SetColorStep(s, color, alpha, false, 2);
  InvalidateSurface(s);
}

uint32_t vxColorPicker_GetColor(VX_WIDGET* cp) {
  VXCOLORPICKER_STATE* s = State(cp);
  return s ? s->color : 0;
}

uint8_t vxColorPicker_GetAlpha(VX_WIDGET* cp) {
  VXCOLORPICKER_STATE* s = State(cp);
  return s ? s->alpha : 0;
}

void vxColorPicker_SetInitial(VX_WIDGET* cp, uint32_t color, uint8_t alpha) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s) return;
  s->initialColor = color | 0xFF000000u;
  s->initialAlpha = alpha;
  InvalidateSurface(s);
}

void vxColorPicker_GetInitial(VX_WIDGET* cp, uint32_t* color, uint8_t* alpha) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (color) *color = s ? s->initialColor : 0;
  if (alpha) *alpha = s ? s->initialAlpha : 0;
}

void vxColorPicker_ShowAlpha(VX_WIDGET* cp, bool on) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s || s->showAlpha == on) return;
  if (!on && s->editField == 3) CommitEdit(s);
  s->showAlpha = on;
  s->relayout = true;
  InvalidateSurface(s);
}

bool vxColorPicker_IsAlphaShown(VX_WIDGET* cp) {
  VXCOLORPICKER_STATE* s = State(cp);
  return s && s->showAlpha;
}

void vxColorPicker_SetTab(VX_WIDGET* cp, int32_t tab) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s || tab < 0 || tab > 2 || tab == s->activeTab) return;
  SwitchTab(s, tab);
}

int32_t vxColorPicker_GetTab(VX_WIDGET* cp) {
  VXCOLORPICKER_STATE* s = State(cp);
  return s ? s->activeTab : CLR_TAB_CUSTOM;
}

int32_t vxColorPicker_GetSelected(VX_WIDGET* cp) {
  VXCOLORPICKER_STATE* s = State(cp);
  return s ? s->selected : -1;
}

void vxColorPicker_SetMatrixSize(VX_WIDGET* cp, int32_t cols, int32_t rows) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s) return;
  s->cols = cols < 3 ? 2 : cols;
  s->rows = rows < 2 ? 1 : rows;
  s->selected = FindCell(s, s->color);
  s->relayout = true;
  InvalidateSurface(s);
}
void vxColorPicker_GetMatrixSize(VX_WIDGET* cp, int32_t* cols, int32_t* rows) {
  const auto* s = State(cp);
  if (cols) *cols = s ? s->cols : 0;
  if (rows) *rows = s ? s->rows : 0;
}

void vxColorPicker_SetCellSize(VX_WIDGET* cp, int32_t cx, int32_t cy) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s) return;
  s->cx = cx < 2 ? 1 : cx;
  s->cy = cy < 2 ? 1 : cy;
  s->relayout = true;
  InvalidateSurface(s);
}
void vxColorPicker_GetCellSize(VX_WIDGET* cp, int32_t* cx, int32_t* cy) {
  const auto* s = State(cp);
  if (cx) *cx = s ? s->cx : 0;
  if (cy) *cy = s ? s->cy : 0;
}

void vxColorPicker_SetOKText(VX_WIDGET* cp, std::u16string_view text) {
  if (VXCOLORPICKER_STATE* s = State(cp)) {
    s->okText = text;
    InvalidateSurface(s);
  }
}
std::u16string vxColorPicker_GetOKText(VX_WIDGET* cp) {
  if (const auto* s = State(cp)) return s->okText;
  return std::u16string();
}

void vxColorPicker_SetPreviewText(VX_WIDGET* cp, std::u16string_view initial, std::u16string_view current) {
  if (VXCOLORPICKER_STATE* s = State(cp)) {
    s->textInitial = initial;
    s->textCurrent = current;
    InvalidateSurface(s);
  }
}

void vxColorPicker_SetFont(VX_WIDGET* cp, TTF_Font* font) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!vxBasics_StoreFont(s, font)) return;
  s->relayout = true;
  InvalidateSurface(s);
}

TTF_Font* vxColorPicker_GetFont(VX_WIDGET* cp) {
  VXCOLORPICKER_STATE* s = State(cp);
  return s ? s->font : nullptr;
}

void vxColorPicker_GetColors(VX_WIDGET* cp, VXCOLORPICKER_COLORS* out) { vxBasics_GetColors(State(cp), out); }

void vxColorPicker_SetColorChangedCallback(VX_WIDGET* cp, CLR_ColorChangedCallbackSub cb) {
  if (VXCOLORPICKER_STATE* s = State(cp)) s->onColorChanged = cb;
}
void vxColorPicker_SetTabChangedCallback(VX_WIDGET* cp, CLR_TabChangedCallbackSub cb) {
  if (VXCOLORPICKER_STATE* s = State(cp)) s->onTabChanged = cb;
}
void vxColorPicker_SetOpenCallback(VX_WIDGET* cp, CLR_OpenCallbackSub cb) {
  if (VXCOLORPICKER_STATE* s = State(cp)) s->onOpen = cb;
}
void vxColorPicker_SetPaintCallback(VX_WIDGET* cp, CLR_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(cp), cb); }
void vxColorPicker_SetMessageCallback(VX_WIDGET* cp, CLR_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(cp), cb); }

void vxColorPicker_GetPreferredSize(VX_WIDGET* cp, int32_t* width, int32_t* height) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (s) {
    s->relayout = true;
    Layout(s);
  }
  if (width) *width = s ? s->prefWidth : 0;
  if (height) *height = s ? s->prefHeight : 0;
}

void vxColorPicker_PlaceAt(VX_WIDGET* cp, const VXRECT* anchor) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s || !anchor) return;
  s->relayout = true;
  Layout(s);
  const VXRECT area = vxHost_PopupArea(cp->host);
  int32_t y = anchor->bottom;
  const int32_t below = area.bottom - anchor->bottom, above = anchor->top - area.top;
  if (s->prefHeight > below && above > below) y = anchor->top - s->prefHeight;
  int32_t x = anchor->left;
  ClampIntoArea(s, &x, &y);
  s->posX = x;
  s->posY = y;
  s->posSet = true;
}

void vxColorPicker_CenterOver(VX_WIDGET* cp, VX_WIDGET* other) {
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s) return;
  s->relayout = true;
  Layout(s);
  VXRECT ref{};
  if (other) {
    vxWidget_WindowRect(other, &ref);
  } else {
    int32_t w = 0, h = 0;
    vxHost_ClientSize(cp->host, &w, &h);
    ref = VXRECT{0, 0, w, h};
  }
  int32_t x = ref.left + (vxRect_Width(&ref) - s->prefWidth) / 2;
  int32_t y = ref.top + (vxRect_Height(&ref) - s->prefHeight) / 2;
  ClampIntoArea(s, &x, &y);
  s->posX = x;
  s->posY = y;
  s->posSet = true;
}

VX_HOST* vxColorPicker_GetPopup(VX_WIDGET* cp) {
  VXCOLORPICKER_STATE* s = State(cp);
  return s ? s->popup : nullptr;
}

VX_WIDGET* vxColorPicker_GetSurface(VX_WIDGET* cp) {
  VXCOLORPICKER_STATE* s = State(cp);
  return s ? s->surface : nullptr;
}

void vxColorPicker_Finish(VX_WIDGET* cp, bool ok) {
  if (VXCOLORPICKER_STATE* s = State(cp)) Finish(s, ok);
}

namespace {

// The modal loop; *destroyed tells whether the picker went away meanwhile.
bool RunModal(VX_WIDGET* cp, bool* destroyed) {
  *destroyed = false;
  VXCOLORPICKER_STATE* s = State(cp);
  if (!s || s->popup || s->alive) return false;
  VX_HOST* owner = cp->host;
  if (!owner) return false;
  if (!s->posSet) vxColorPicker_CenterOver(cp, nullptr);
  s->relayout = true;
  Layout(s);
  const int32_t w = std::max(1, s->prefWidth), h = std::max(1, s->prefHeight);
  VX_HOST* popup = vxHost_CreatePopup(owner, s->posX, s->posY, w, h, VX_HOST_POPUP, 0);
  if (!popup) return false;
  popup->background = s->colors.BackColor;
  // Left open when the host closes every popup (the program losing the
  // keyboard), so switching windows does not throw the choice away; a press
  // outside the popup still closes it, which cancels, and that press goes no
  // further.
  popup->staysOpen = 1;
  popup->clickPassesThrough = 0;
  popup->userData = s;
  popup->onClose = PopupClosed;
  s->popup = popup;
  s->surface = vxWidget_Create(vxHost_Root(popup), s->id, SurfaceHandler, s);
  s->surface->tabStop = 1;
  vxWidget_SetBounds(s->surface, 0, 0, w, h);
  s->scrollBar = vxVScrollBar_Create(s->surface, s->id + 1);
  vxVScrollBar_SetScrollCallback(s->scrollBar, ScrollMoved);
  vxWidget_SetVisible(s->scrollBar, false);
  s->done = false;
  s->result = false;
  s->ensureVisible = true;
  s->relayout = true;
  InvalidateSurface(s);
  vxHost_Show(popup);
  vxHost_SetFocus(popup, s->surface);
  // The loop below dispatches the events of every window a running modal
  // dialog does not block: a callback may destroy the picker (or its whole
  // window). The destroy handler clears this flag,
  // and from then on nothing of the freed state is touched.
  bool alive = true;
  s->alive = &alive;
  if (s->onOpen) s->onOpen(cp, popup);
  // A quit ends the choice as cancelled and is left for the loops around
  // (a dialog's, the program's) to end as it would without the picker:
  // dispatched here, it would ask every window to close with the picker
  // and its dialog still up.
  bool quit = alive && vxHost_PumpEventsUntilQuit(owner);
  while (alive && !s->done && !quit) {
    SDL_Event e;
    if (SDL_WaitEvent(&e)) {
      if (e.type == SDL_EVENT_QUIT) {
        SDL_PushEvent(&e);
        quit = true;
        break;
      }
      vxHost_DispatchUnblocked(owner, &e);
      if (!alive) break;
      vxHost_PurgeClosed();
    }
    quit = vxHost_PumpEventsUntilQuit(owner);
    if (!alive) break;
    if (owner->closeRequested && !s->done) {
      s->done = true;
      s->result = false;
      if (s->popup) vxHost_Close(s->popup);
    }
  }
  if (alive && quit && !s->done) {
    s->done = true;
    s->result = false;
  }
  if (!alive) {
    *destroyed = true;
    vxHost_PurgeClosed();
    return false;
  }
  s->alive = nullptr;
  if (s->popup) vxHost_Close(s->popup);
  vxHost_PurgeClosed();
  vxHost_Invalidate(owner);
  return s->result;
}

}  // namespace

bool vxColorPicker_ShowModal(VX_WIDGET* cp) {
  bool destroyed = false;
  return RunModal(cp, &destroyed);
}

bool vxColorPicker_PickColorAt(VX_WIDGET* owner, const VXRECT* anchor, uint32_t* color, uint8_t* alpha) {
  if (!owner) return false;
  VX_WIDGET* cp = vxColorPicker_Create(owner, 0);
  if (!cp) return false;
  vxColorPicker_SetColor(cp, color ? *color : 0xFF000000u, alpha ? *alpha : 255, false);
  if (anchor) vxColorPicker_PlaceAt(cp, anchor);
  else vxColorPicker_CenterOver(cp, owner);
  bool destroyed = false;
  const bool ok = RunModal(cp, &destroyed);
  // A picker destroyed during the loop (its window closed) is gone, and the
  // owner may be gone with it: nothing of either is touched then.
  if (destroyed) return false;
  if (ok) {
    if (color) *color = vxColorPicker_GetColor(cp);
    if (alpha) *alpha = vxColorPicker_GetAlpha(cp);
  }
  vxWidget_Destroy(cp);
  return ok;
}

bool vxColorPicker_PickColor(VX_WIDGET* owner, uint32_t* color, uint8_t* alpha) {
  return vxColorPicker_PickColorAt(owner, nullptr, color, alpha);
}

bool vxColorPicker_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCOLORPICKER_STATE* s = static_cast<VXCOLORPICKER_STATE*>(node ? node->state : nullptr);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kColorPickerColorSlots, Slots(s), "ColorPicker");
      if (s->popup) s->popup->background = s->colors.BackColor;
      InvalidateSurface(s);
      return true;
    }
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        int32_t* metrics[] = {&s->padding,      &s->gap,          &s->tabHeight,  &s->tabTextPad, &s->cx,
                              &s->cy,           &s->swatchWidth,  &s->scrollWidth, &s->previewWidth,
                              &s->swatchHeight, &s->fieldWidth,   &s->fieldHeight, &s->okWidth,    &s->okHeight,
                              &s->labelWidth,   &s->rowHeight,    &s->cornerRadius};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        s->cx = std::max(1, s->cx);
        s->cy = std::max(1, s->cy);
        s->relayout = true;
        InvalidateSurface(s);
      }
      return true;
    case VX_EV_DESTROY:
      if (s->alive) *s->alive = false;
      DetachPopup(s);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
