#include "vxControls/vxButton/vxButton.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>

#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxInput/vxInputPress.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

constexpr uint8_t kRoles[kButtonColorSlots] = {
    VXROLE_Surface,         VXROLE_Text,         VXROLE_Surface,         VXROLE_Text,
    VXROLE_SurfaceHot,      VXROLE_TextHot,      VXROLE_SurfaceHot,      VXROLE_TextHot,
    VXROLE_Selected,        VXROLE_SelectedText, VXROLE_Selected,        VXROLE_SelectedText,
    VXROLE_SurfaceDisabled, VXROLE_TextDisabled, VXROLE_SurfaceDisabled, VXROLE_TextDisabled,
    VXROLE_FocusRing,       VXROLE_FocusRing,
};
constexpr int32_t kDefaultCurvatureDp = 12;

VXBUTTON_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXBUTTON_STATE>(node, vxButton_Handler); }

uint32_t* Slots(VXBUTTON_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// The four colours of a state block: back, fore, border, icon.
const uint32_t* Block(VXBUTTON_STATE* s, int32_t state) { return Slots(s) + 4 * state; }

void Layout(VXBUTTON_STATE* s) {
  s->layoutDirty = 0;
  VX_WIDGET* node = s->node;
  TTF_Font* font = vxControl_Font(node, s->font);
  s->fontHeight = vxFont_Height(font);
  const bool left = !s->glyphLeft.empty() || s->imageLeft;
  const bool right = !s->glyphRight.empty() || s->imageRight;
  const bool text = !s->text.empty();
  s->textWidth = text ? vxFont_UTextWidth(font, s->text) : 0;
  const int32_t ring = s->focusGap + s->focusThickness;
  const int32_t leftPart = left ? s->iconWidth + (text ? s->iconGap : 0) : 0;
  const int32_t rightPart = right ? s->iconWidth + (text ? s->iconGap : 0) : 0;
  int32_t contentH = text ? s->fontHeight : 0;
  if (left || right) contentH = std::max(contentH, s->iconHeight);
  s->idealWidth = s->textWidth + leftPart + rightPart + 2 * ring + s->padLeft + s->padRight;
  s->idealHeight = contentH + 2 * ring + s->padTop + s->padBottom;
  if (node->width <= 0 || node->height <= 0) {
    s->layoutDirty = 1;
    return;
  }
  vxRect_Set(&s->content, ring, ring, node->width - ring, node->height - ring);
  const int32_t avail = s->content.bottom - s->content.top;
  auto centre = [&](VXRECT* r, int32_t l, int32_t rr, int32_t h) {
    const int32_t top = s->content.top + (avail - h) / 2;
    vxRect_Set(r, l, top, rr, top + h);
  };
  vxRect_Clear(&s->leftIcon);
  vxRect_Clear(&s->rightIcon);
  vxRect_Clear(&s->textRect);
  if (left) {
    const int32_t l = s->content.left + s->padLeft;
    centre(&s->leftIcon, l, l + s->iconWidth, s->iconHeight);
  }
  if (right) {
    const int32_t r = s->content.right - s->padRight;
    centre(&s->rightIcon, r - s->iconWidth, r, s->iconHeight);
  }
  if (text) {
    const int32_t l = s->content.left + s->padLeft + leftPart;
    centre(&s->textRect, l, std::max(l, s->content.right - s->padRight - rightPart), s->fontHeight);
  }
  s->focusRect = s->content;
  vxRect_Inflate(&s->focusRect, ring, ring);
}

// Layout-affecting change: dirty, repaint, AutoSize.
void Relayout(VXBUTTON_STATE* s) {
  s->layoutDirty = 1;
  vxWidget_Invalidate(s->node);
  if (s->autoSize) {
    Layout(s);
    vxInput_ApplyAutoSize(s->node, true, s->idealWidth, s->idealHeight);
  }
}

bool Message(VXBUTTON_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXBUTTON_MESSAGEINFO m{s->node, e->kind, e->x, e->y, e->kind == VX_EV_KEYDOWN ? e->key : 0};
  return s->basics.onMessage(&m);
}

void SyncShape(VXBUTTON_STATE* s) {
  if (s->shapeFixed) return;
  if (vxInput_SyncShape(s->node, kDefaultCurvatureDp, 1, &s->curvature, &s->borderWidth))
    vxWidget_Invalidate(s->node);
}

bool SetImage(VXBUTTON_STATE* s, SDL_Texture** side, std::u16string* glyph, std::u16string_view name) {
  if (*side) {
    SDL_DestroyTexture(*side);
    *side = nullptr;
  }
  if (!name.empty() && s->node->host && s->node->host->renderer) {
    if (SDL_Surface* px = vxHost_LoadImage(name)) {
      *side = SDL_CreateTextureFromSurface(s->node->host->renderer, px);
      SDL_DestroySurface(px);
      if (*side) {
        SDL_SetTextureScaleMode(*side, SDL_SCALEMODE_LINEAR);
        glyph->clear();
      }
    }
  }
  Relayout(s);
  return *side != nullptr;
}

// A caption of one glyph is centred by its ink, not by its advance: an icon
// font's glyph often sits to one side of its advance box (the "..." glyph
// of the icon font by 3 px of 16), which centring the box shows as an icon
// off the button's middle. The rectangle to draw the glyph into.
VXRECT InkCentred(TTF_Font* font, std::u16string_view text, const VXRECT& r) {
  if (!font || text.empty() || text.size() > 2) return r;
  uint32_t cp = text[0];
  if (text.size() == 2) {
    if (cp < 0xD800 || cp > 0xDBFF || text[1] < 0xDC00 || text[1] > 0xDFFF) return r;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (text[1] - 0xDC00);
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!TTF_GetGlyphMetrics(font, cp, &minx, &maxx, &miny, &maxy, &advance) || maxx <= minx) return r;
  // Halves round toward the left, as the box's own centring does.
  const int32_t twice = advance - minx - maxx;
  const int32_t shift = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
  return VXRECT{r.left + shift, r.top, r.right + shift, r.bottom};
}

void Paint(VXBUTTON_STATE* s, VX_PAINT* p) {
  if (s->layoutDirty) Layout(s);
  VX_WIDGET* node = s->node;
  const int32_t state = vxInput_VisualState(s->enabled, s->pressed, s->hover);
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, Block(s, state)[0]);
  vxPaint_FillRect(p, &all);
  VXBUTTON_PAINTINFO info{node,        p,           all,         s->content,  s->leftIcon,
                          s->textRect, s->rightIcon, s->focusRect, s->hover,   s->pressed,
                          s->enabled,  s->focused,  s->isDefault, s->text,     s->glyphLeft,
                          s->glyphRight, s->imageLeft, s->imageRight, s->textAlign};
  if (s->layoutDirty) vxRect_Clear(&info.ContentRect);
  if (s->basics.onPaint) s->basics.onPaint(&info);
  else vxButton_DefaultPaint(p, &info);
}

bool PressMessage(void* state, const VX_EVENT* e) { return Message(static_cast<VXBUTTON_STATE*>(state), e); }

void Click(VXBUTTON_STATE* s) {
  if (s->onClick) s->onClick(s->node, s->id);
}

}  // namespace

VXBUTTON_COLORS vxButton_ThemeColors(const VXTHEME_COLORS* theme) {
  VXBUTTON_COLORS c{};
  vxControl_FillColors(theme, kRoles, kButtonColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxButton_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxButton_InitModule();
  auto* s = new VXBUTTON_STATE{};
  vxBasics_Init(s);
  s->enabled = 1;
  s->textAlign = BTN_ALIGN_CENTER;
  s->layoutDirty = 1;
  s->id = id;
  VX_HOST* host = parent->host;
  auto px = [&](int32_t dp) { return host ? vxHost_Scale(host, dp) : dp; };
  s->padLeft = s->padRight = px(12);
  s->padTop = s->padBottom = px(6);
  s->iconGap = px(8);
  s->iconWidth = s->iconHeight = px(16);
  s->curvature = px(kDefaultCurvatureDp);
  s->borderWidth = 1;
  s->focusGap = px(2);
  s->focusThickness = 1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxButton_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  node->tabStop = 1;
  vxControl_CreateColors(node, kRoles, kButtonColorSlots, Slots(s), "Button");
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXBUTTON_STATE, State>);
  SyncShape(s);
  return node;
}

std::u16string vxButton_GetText(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->text : std::u16string();
}

void vxButton_SetText(VX_WIDGET* b, std::u16string_view text) {
  if (VXBUTTON_STATE* s = State(b)) {
    s->text = text;
    Relayout(s);
  }
}

std::u16string vxButton_GetGlyphLeft(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->glyphLeft : std::u16string();
}

std::u16string vxButton_GetGlyphRight(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->glyphRight : std::u16string();
}

void vxButton_SetGlyphLeft(VX_WIDGET* b, std::u16string_view glyph) {
  VXBUTTON_STATE* s = State(b);
  if (!s) return;
  s->glyphLeft = glyph;
  if (!glyph.empty() && s->imageLeft) {
    SDL_DestroyTexture(s->imageLeft);
    s->imageLeft = nullptr;
  }
  Relayout(s);
}

void vxButton_SetGlyphRight(VX_WIDGET* b, std::u16string_view glyph) {
  VXBUTTON_STATE* s = State(b);
  if (!s) return;
  s->glyphRight = glyph;
  if (!glyph.empty() && s->imageRight) {
    SDL_DestroyTexture(s->imageRight);
    s->imageRight = nullptr;
  }
  Relayout(s);
}

bool vxButton_SetImageLeft(VX_WIDGET* b, std::u16string_view name) {
  VXBUTTON_STATE* s = State(b);
  return s && SetImage(s, &s->imageLeft, &s->glyphLeft, name);
}

bool vxButton_SetImageRight(VX_WIDGET* b, std::u16string_view name) {
  VXBUTTON_STATE* s = State(b);
  return s && SetImage(s, &s->imageRight, &s->glyphRight, name);
}

void vxButton_SetId(VX_WIDGET* b, int32_t id) {
  if (VXBUTTON_STATE* s = State(b)) s->id = id;
}

int32_t vxButton_GetId(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->id : 0;
}

bool vxButton_GetDefault(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s && s->isDefault;
}

namespace {

// The window remembers the button its form presses: the one marked last.
// A window has one of each, so the button marked before loses its mark:
// left on, it would still read and paint as the default while Enter
// pressed the other, and marking it again would change nothing, leaving
// the key with no button once the other's mark was taken away.
void Mark(VX_WIDGET* b, VX_WIDGET* VX_HOST::*slot, uint8_t VXBUTTON_STATE::*flag, bool on) {
  if (!b->host) return;
  VX_WIDGET*& marked = b->host->*slot;
  if (!on) {
    if (marked == b) marked = nullptr;
    return;
  }
  if (VXBUTTON_STATE* before = marked != b ? State(marked) : nullptr) {
    before->*flag = 0;
    vxWidget_Invalidate(marked);
  }
  marked = b;
}

}  // namespace

void vxButton_SetDefault(VX_WIDGET* b, bool isDefault) {
  VXBUTTON_STATE* s = State(b);
  if (!s || (s->isDefault != 0) == isDefault) return;
  s->isDefault = isDefault;
  Mark(b, &VX_HOST::defaultButton, &VXBUTTON_STATE::isDefault, isDefault);
  vxWidget_Invalidate(b);
}

bool vxButton_GetCancel(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s && s->isCancel;
}

void vxButton_SetCancel(VX_WIDGET* b, bool isCancel) {
  VXBUTTON_STATE* s = State(b);
  if (!s || (s->isCancel != 0) == isCancel) return;
  s->isCancel = isCancel;
  Mark(b, &VX_HOST::cancelButton, &VXBUTTON_STATE::isCancel, isCancel);
}

int32_t vxButton_GetTextAlign(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->textAlign : BTN_ALIGN_CENTER;
}

void vxButton_SetTextAlign(VX_WIDGET* b, int32_t align) {
  VXBUTTON_STATE* s = State(b);
  if (!s || align < 0 || align > 2) return;
  s->textAlign = align;
  vxWidget_Invalidate(b);
}

void vxButton_SetPadding(VX_WIDGET* b, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  VXBUTTON_STATE* s = State(b);
  if (vxBasics_StorePadding(s, left, top, right, bottom)) Relayout(s);
}

int32_t vxButton_GetIconGap(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->iconGap : 0;
}

void vxButton_SetIconGap(VX_WIDGET* b, int32_t pixels) {
  if (VXBUTTON_STATE* s = State(b)) {
    s->iconGap = std::max(0, pixels);
    Relayout(s);
  }
}

void vxButton_SetIconSize(VX_WIDGET* b, int32_t width, int32_t height) {
  if (VXBUTTON_STATE* s = State(b)) {
    s->iconWidth = std::max(0, width);
    s->iconHeight = std::max(0, height);
    Relayout(s);
  }
}

void vxButton_SetFocusRing(VX_WIDGET* b, int32_t gap, int32_t thickness) {
  VXBUTTON_STATE* s = State(b);
  if (vxBasics_StoreFocusRing(s, gap, thickness)) Relayout(s);
}

int32_t vxButton_GetBorderWidth(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->borderWidth : 0;
}

void vxButton_SetBorderWidth(VX_WIDGET* b, int32_t pixels) {
  if (vxBasics_StoreShape(State(b), &VXBUTTON_STATE::borderWidth, pixels)) vxWidget_Invalidate(b);
}

int32_t vxButton_GetCornerCurvature(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->curvature : 0;
}

void vxButton_SetCornerCurvature(VX_WIDGET* b, int32_t pixels) {
  if (vxBasics_StoreShape(State(b), &VXBUTTON_STATE::curvature, pixels)) vxWidget_Invalidate(b);
}

bool vxButton_GetAutoSize(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s && s->autoSize;
}

void vxButton_SetAutoSize(VX_WIDGET* b, bool on) {
  VXBUTTON_STATE* s = State(b);
  if (vxBasics_StoreAutoSize(s, on)) Relayout(s);
}

void vxButton_GetIdealSize(VX_WIDGET* b, int32_t* width, int32_t* height) {
  VXBUTTON_STATE* s = State(b);
  if (s && s->layoutDirty) Layout(s);
  if (width) *width = s ? s->idealWidth : 0;
  if (height) *height = s ? s->idealHeight : 0;
}

void vxButton_GetColors(VX_WIDGET* b, VXBUTTON_COLORS* out) { vxBasics_GetColors(State(b), out); }

void vxButton_SetColors(VX_WIDGET* b, const VXBUTTON_COLORS* colors) { vxBasics_SetColors(b, State(b), colors); }

void vxButton_ApplyTheme(VX_WIDGET* b, const VXTHEME_COLORS* theme) {
  VXBUTTON_STATE* s = State(b);
  if (!s || !theme) return;
  SyncShape(s);
  if (s->ownColors) return;
  vxControl_ThemeColors(b, theme, kRoles, kButtonColorSlots, Slots(s), "Button");
  vxWidget_Invalidate(b);
}

TTF_Font* vxButton_GetFont(VX_WIDGET* b) {
  VXBUTTON_STATE* s = State(b);
  return s ? s->font : nullptr;
}

void vxButton_SetFont(VX_WIDGET* b, TTF_Font* font) {
  VXBUTTON_STATE* s = State(b);
  if (vxBasics_StoreFont(s, font)) Relayout(s);
}

void vxButton_SetGlyphFont(VX_WIDGET* b, TTF_Font* font) {
  if (VXBUTTON_STATE* s = State(b)) {
    s->glyphFont = font;
    vxWidget_Invalidate(b);
  }
}

std::u16string vxButton_GetTooltipText(VX_WIDGET* b) { return vxBasics_GetTooltipText(State(b)); }

void vxButton_SetTooltipText(VX_WIDGET* b, std::u16string_view text) { vxBasics_SetTooltipText(State(b), text); }

void vxButton_SetHoverTime(VX_WIDGET* b, int32_t ms) { vxBasics_SetTooltipTime(State(b), VX_TIPTIME_HOVER, ms); }
int32_t vxButton_GetHoverTime(VX_WIDGET* b) { return vxBasics_GetTooltipTime(State(b), VX_TIPTIME_HOVER); }
void vxButton_SetAutoPopTime(VX_WIDGET* b, int32_t ms) { vxBasics_SetTooltipTime(State(b), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxButton_GetAutoPopTime(VX_WIDGET* b) { return vxBasics_GetTooltipTime(State(b), VX_TIPTIME_AUTOPOP); }
void vxButton_SetReshowTime(VX_WIDGET* b, int32_t ms) { vxBasics_SetTooltipTime(State(b), VX_TIPTIME_RESHOW, ms); }
int32_t vxButton_GetReshowTime(VX_WIDGET* b) { return vxBasics_GetTooltipTime(State(b), VX_TIPTIME_RESHOW); }
void vxButton_SetClickCallback(VX_WIDGET* b, BTN_ClickCallbackSub cb) {
  if (VXBUTTON_STATE* s = State(b)) s->onClick = cb;
}
void vxButton_SetPaintCallback(VX_WIDGET* b, BTN_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(b), cb); }
void vxButton_SetMessageCallback(VX_WIDGET* b, BTN_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(b), cb); }
void vxButton_SetTooltipCallback(VX_WIDGET* b, BTN_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(b), cb); }

void vxButton_DefaultPaint(VX_PAINT* p, VXBUTTON_PAINTINFO* info) {
  if (!p || !info || vxRect_IsEmpty(&info->ContentRect)) return;
  VXBUTTON_STATE* s = State(info->hButton);
  if (!s) return;
  const int32_t state = vxInput_VisualState(info->IsEnabled, info->IsPressed, info->IsHot);
  const uint32_t* c = Block(s, state);
  const uint32_t border = info->IsDefault ? s->colors.DefaultBorderColor : c[2];
  vxPaint_SetFillColor(p, c[0]);
  if (s->borderWidth > 0) {
    vxPaint_SetLineColor(p, border);
    vxPaint_FillRoundRectFrame(p, &info->ContentRect, s->curvature, s->borderWidth);
  } else {
    vxPaint_FillRoundRect(p, &info->ContentRect, s->curvature);
  }
  TTF_Font* font = vxControl_Font(info->hButton, s->font);
  TTF_Font* glyphFont = s->glyphFont ? s->glyphFont : font;
  struct Side {
    const VXRECT* rect;
    SDL_Texture* image;
    const std::u16string* glyph;
  } sides[2] = {{&info->LeftIconRect, info->ImageLeft, &info->GlyphLeft},
                {&info->RightIconRect, info->ImageRight, &info->GlyphRight}};
  for (const Side& side : sides) {
    if (vxRect_IsEmpty(side.rect)) continue;
    if (side.image) {
      vxPaint_DrawTexture(p, side.image, side.rect, VX_FIT_ASPECT);
    } else if (glyphFont) {
      vxPaint_SetFont(p, glyphFont);
      vxPaint_SetTextColor(p, c[3]);
      const VXRECT at = InkCentred(glyphFont, *side.glyph, *side.rect);
      vxPaint_DrawText(p, *side.glyph, &at, VX_TEXT_CENTER);
    }
  }
  if (!vxRect_IsEmpty(&info->TextRect) && font) {
    vxPaint_SetFont(p, font);
    vxPaint_SetTextColor(p, c[1]);
    const VXRECT at = info->TextAlign == BTN_ALIGN_CENTER ? InkCentred(font, info->Text, info->TextRect) : info->TextRect;
    vxPaint_DrawText(p, info->Text, &at, VX_TEXT_ELLIPSIS | info->TextAlign);
  }
  if (info->IsFocused && s->focusThickness > 0) {
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    vxPaint_FrameRoundRect(p, &info->FocusRect, 2 * (s->focusGap + s->focusThickness) + s->curvature,
                           s->focusThickness);
  }
}

bool vxButton_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXBUTTON_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_KEYDOWN:
      if (!s->enabled) return true;
      if (Message(s, e)) return true;
      if (e->key == SDLK_RETURN || e->key == SDLK_SPACE || e->key == SDLK_KP_ENTER) {
        // One press, one click: a held key's repeats would run a dialog's
        // action again and again.
        if (!e->flag) Click(s);
        return true;
      }
      return false;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        int32_t* metrics[] = {&s->padLeft,   &s->padRight,   &s->padTop,    &s->padBottom, &s->iconGap,
                              &s->iconWidth, &s->iconHeight, &s->curvature, &s->focusGap};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        Relayout(s);
      }
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxButton_ApplyTheme(node, &theme);
      return true;
    }
    case VX_EV_RESIZED:
      s->layoutDirty = 1;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      vxTooltip_Detach(&s->basics.tooltip);
      if (s->imageLeft) SDL_DestroyTexture(s->imageLeft);
      if (s->imageRight) SDL_DestroyTexture(s->imageRight);
      node->state = nullptr;
      delete s;
      return true;
    default: {
      const VX_PRESSFLAGS flags{&s->enabled, &s->hover, &s->pressed, &s->focused, &s->basics.tooltip};
      const int32_t r = vxInput_PressEvent(node, e, flags, PressMessage, s);
      if (r == VX_PRESS_ACTIVATE) Click(s);
      return r != VX_PRESS_NOT_MINE;
    }
  }
}

void vxButton_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
