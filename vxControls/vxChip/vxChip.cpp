/*
 * Lays out, draws and runs a chip: a small rounded label with an optional leading picture or check
 * mark, count badge and remove cross. The item functions work on a plain VXCHIP_ITEM, so a chip
 * can also be painted without a widget. The widget keeps such an item in its state, and for each
 * paint, hit test or tooltip it takes a fresh copy with ItemNow, adding scale, font, colours and
 * mouse state, and lays that out with LayoutNow. Nothing of the layout is cached, so setters only
 * change the item and invalidate. The handler tracks hotPart and pressedPart, where 0 is nothing,
 * 1 the body and 2 the remove cross, and turns a completed press into Activate or a remove
 * request.
 */
#include "vxControls/vxChip/vxChip.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxAvatar/vxAvatar.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

// Turns design units into pixels at the item's scale. Halves go to the even number in the default
// rounding mode: at scale 1.25, 12 gives 15, and 2 gives 2.5 and so 2.
int32_t R(const VXCHIP_ITEM* it, double v) { return static_cast<int32_t>(std::nearbyint(v * it->Scale)); }

// For values that are pixels already, so the scale must not be applied again.
int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

VXCHIP_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXCHIP_STATE>(node, vxChip_Handler); }

// Shared by layout and drawing, so the badge is painted with the same count, font and scale it was
// measured with. The status colour is left out because it does not matter until DrawItem sets it.
VXBADGE_SPEC CountSpec(const VXCHIP_ITEM* it) {
  VXBADGE_SPEC b{};
  b.Kind = VXBADGE_KIND_COUNT;
  b.Count = it->Count;
  b.Size = VXBADGE_SMALL;
  b.MaxCount = 99;
  b.TextFont = it->Font;
  b.Scale = it->Scale;
  b.Enabled = it->IsEnabled;
  return b;
}

// Tells whether the leading square takes up room. A glyph without a font or an image that is not
// loaded counts as no leading part, and the label then moves left instead of standing beside a
// gap. An avatar always counts, even with no picture.
bool HasLeading(const VXCHIP_ITEM* it) {
  switch (it->LeadingKind) {
    case VXCHIP_LEAD_AVATAR:
      return true;
    case VXCHIP_LEAD_GLYPH:
      return !it->LeadingGlyph.empty() && it->GlyphFont;
    case VXCHIP_LEAD_IMAGE:
      return it->LeadingImage && vxImage_IsLoaded(it->LeadingImage);
    default:
      return false;
  }
}

// Builds the item as it stands at this moment. The copy points at the state's colours, fonts and
// image, so use it at once and do not keep it beyond the state.
VXCHIP_ITEM ItemNow(VXCHIP_STATE* s) {
  VXCHIP_ITEM it;
  vxChip_CopyItem(&it, &s->item);
  VX_WIDGET* w = s->widget;
  it.Scale = w->host ? w->host->scale : 1.0f;
  it.Font = vxControl_Font(w, s->item.Font);
  it.AvatarFont = s->avatarFont;
  it.IsEnabled = vxWidget_IsEnabled(w);
  // The cross lies on the body, so hovering it lights the whole chip as well.
  it.IsHot = s->hotPart == 1 || s->hotPart == 2;
  // A held press shows only while the pointer is on the body. Dragging off lifts the look, and
  // dragging back restores it.
  it.IsPressed = s->pressedPart == 1 && s->hotPart == 1;
  it.IsRemoveHot = s->hotPart == 2;
  it.Colors = &s->colors;
  return it;
}

VXCHIP_LAYOUT LayoutNow(VXCHIP_STATE* s, const VXCHIP_ITEM& it) {
  VXCHIP_LAYOUT l{};
  const int32_t h = R(&it, it.Size == VXCHIP_SMALL ? 24 : 32);
  // The left inset is the same amount by which Paint inflates the focus ring, which keeps the ring
  // inside the widget. Change both together. Vertically the chip is centred: a 32 pixel chip in a
  // widget 40 high starts at 4.
  vxChip_LayoutItem(&it, vxControl_Scale(s->widget, 2) + 1, (s->widget->height - h) / 2, &l);
  return l;
}

int32_t HitTest(VXCHIP_STATE* s, float x, float y) {
  const VXCHIP_ITEM it = ItemNow(s);
  const VXCHIP_LAYOUT l = LayoutNow(s, it);
  // The remove area lies within the chip rectangle, so it must be tested first or part 2 could
  // never be returned.
  if (it.Removable && vxRect_ContainsPoint(&l.RemoveHitRect, x, y)) return 2;
  return vxRect_ContainsPoint(&l.ChipRect, x, y) ? 1 : 0;
}

// Toggle chips, and input chips made selectable, flip and report only the selection; the click
// callback is not called for them. Other chips just click. The state is changed before the
// callback runs, so a handler that reads the chip sees the new value.
void Activate(VXCHIP_STATE* s) {
  if (s->kind == VXCHIP_TOGGLE || (s->kind == VXCHIP_INPUT && s->selectable)) {
    s->item.Selected = !s->item.Selected;
    vxWidget_Invalidate(s->widget);
    if (s->onSelectedChanged) s->onSelectedChanged(s->widget, s->item.Selected);
  } else if (s->onClick) {
    s->onClick(s->widget);
  }
}

// Offers the event to the application. True means it was handled, and the button and key cases
// then skip their own action. Key is 0 for anything but a key press.
bool Message(VXCHIP_STATE* s, const VX_EVENT* e, int32_t part) {
  if (!s->basics.onMessage) return false;
  VXCHIP_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->kind == VX_EV_KEYDOWN ? e->key : 0, part};
  return s->basics.onMessage(&m);
}

// A text set by the application wins. Otherwise the full label is shown, but only while the layout
// has to cut it.
std::u16string TooltipNow(VXCHIP_STATE* s) {
  if (!s->basics.tooltipText.empty()) return s->basics.tooltipText;
  const VXCHIP_ITEM it = ItemNow(s);
  return LayoutNow(s, it).LabelTruncated ? it.Text : std::u16string();
}

std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t) {
  VXCHIP_STATE* s = State(owner);
  return s ? TooltipNow(s) : std::u16string();
}

void Paint(VXCHIP_STATE* s, VX_PAINT* p) {
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  // The whole widget is filled first, since the chip is rounded and may be smaller than the
  // widget. This also happens before a paint callback, which replaces everything after it, focus
  // ring included.
  vxPaint_FillRect(p, &all);
  const VXCHIP_ITEM it = ItemNow(s);
  const VXCHIP_LAYOUT l = LayoutNow(s, it);
  if (s->basics.onPaint) {
    VXCHIP_PAINTINFO info{w, p, all, l, s->focused};
    s->basics.onPaint(&info);
    return;
  }
  vxChip_DrawItem(p, &l, &it);
  if (s->focused) {
    const int32_t v = vxControl_Scale(w, 2) + 1;
    VXRECT ring = l.ChipRect;
    vxRect_Inflate(&ring, v, v);
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    // The curve grows by v on both sides so that the ring runs parallel to the chip. At scale 1, v
    // is 3: a rounded chip's 12 becomes 18, and a pill 32 high gets a ring 38 high with a curve of
    // 38.
    vxPaint_FrameRoundRect(p, &ring, it.Shape == VXCHIP_ROUNDED ? R(&it, 12) + 2 * v : vxRect_Height(&ring), 1);
  }
}

void ThemeInto(VXCHIP_STATE* s) {
  const VXTHEME_COLORS base = vxWidget_Theme(s->widget);
  const VXTHEME_COLORS t = vxWidget_RecipeTheme(s->widget, &base);
  s->colors = vxChip_ThemeColors(&t);
  // Styles are written over the theme colours by slot number, through a cast to a plain array.
  // VXCHIP_COLORS must therefore hold nothing but uint32_t colours, kChipColorSlots of them, in
  // the order the style slots expect.
  vxTheme_ApplyStyles(s->widget, &t, reinterpret_cast<uint32_t*>(&s->colors), kChipColorSlots, "Chip");
}

}  // namespace

// A null theme gives all colours as 0. The widget's own styles are not applied here; ThemeInto
// adds them.
VXCHIP_COLORS vxChip_ThemeColors(const VXTHEME_COLORS* t) {
  VXCHIP_COLORS c{};
  if (!t) return c;
  c.BackColor = t->Window;
  c.FocusRingColor = t->FocusRing;
  c.FillColor = t->Surface;
  c.FillColorHot = t->SurfaceHot;
  c.FillColorPressed = t->Selected;
  c.FillColorSelected = t->Selected;
  c.FillColorSelectedHot = vxColor_Blend(t->Selected, t->Accent, 0.25f);
  c.FillColorDisabled = t->SurfaceDisabled;
  c.BorderColor = t->Border;
  c.BorderColorHot = t->TextDim;
  c.BorderColorSelected = t->Accent;
  c.BorderColorDisabled = t->BorderDisabled;
  c.TextColor = t->Text;
  c.TextColorSelected = t->SelectedText;
  c.TextColorDisabled = t->TextDisabled;
  c.CheckColor = t->SelectedText;
  c.RemoveColor = t->TextDim;
  c.RemoveColorHot = t->TextStrong;
  c.RemoveBackHot = vxColor_Blend(t->SurfaceHot, t->TextDim, 0.3f);
  return c;
}

// A null on either side leaves the target as it was. Texts are copied, but fonts, image and
// colours stay shared with the source.
void vxChip_CopyItem(VXCHIP_ITEM* out, const VXCHIP_ITEM* item) {
  if (out && item) *out = *item;
}

// Moves x from left to right over the parts and records a rectangle for each; parts that are
// absent stay empty, which DrawItem uses as its test. At scale 1, a normal chip at 0 with a 50
// pixel label and a cross has the label at 12 to 62, the cross at 66 to 84 and its right edge at
// 88. Without the cross the edge is 62 + 12 = 74.
void vxChip_LayoutItem(const VXCHIP_ITEM* it, int32_t x, int32_t y, VXCHIP_LAYOUT* out) {
  if (!out) return;
  *out = VXCHIP_LAYOUT{};
  if (!it) return;
  const int32_t start = x;
  const int32_t h = R(it, it->Size == VXCHIP_SMALL ? 24 : 32), g = R(it, 4);
  const bool leading = HasLeading(it);
  // A check gets room of its own only when there is no leading part. ReserveCheck keeps that room
  // while unselected, so the chip does not change width when it is toggled.
  const bool checkSlot = !leading && it->ShowCheck && (it->Selected || it->ReserveCheck);
  x += leading || checkSlot ? R(it, 4) : R(it, 12);
  // The square leaves 4 units above and below: 24 in a chip of 32, 16 in one of 24.
  const int32_t side = h - 2 * R(it, 4);
  if (leading || checkSlot) {
    const VXRECT sq{x, y + (h - side) / 2, x + side, y + (h - side) / 2 + side};
    if (leading) {
      out->LeadingRect = sq;
      // With a leading part the check takes over the same square, so selecting such a chip does
      // not widen it.
      if (it->ShowCheck && it->Selected) out->CheckRect = sq;
    } else if (it->Selected) {
      out->CheckRect = sq;
    }
    x += side + g;
  }
  int32_t w = it->Font ? vxFont_UTextWidth(it->Font, it->Text) : 0;
  // Negative means the default width, which still has to be scaled. 0 means no limit. A positive
  // value is in pixels already.
  const int32_t m = it->MaxLabelWidth < 0 ? R(it, kChipMaxLabelWidth) : it->MaxLabelWidth;
  if (m > 0 && w > m) {
    w = m;
    out->LabelTruncated = true;
  }
  out->LabelRect = VXRECT{x, y, x + w, y + h};
  x += w;
  if (it->Count > 0) {
    const VXBADGE_SPEC b = CountSpec(it);
    // The badge is measured with its ring, so CountRect has room for both and the following parts
    // start after the ring.
    int32_t bw = 0, bh = 0;
    vxBadgeSpec_MeasureWithRing(&b, &bw, &bh);
    x += g;
    out->CountRect = VXRECT{x, y + (h - bh) / 2, x + bw, y + (h - bh) / 2 + bh};
    x += bw;
  }
  int32_t right = x + R(it, 12);
  if (it->Removable) {
    // The cross is a little over half the chip's height: 16 + 2 = 18 for a normal chip at scale 1,
    // 12 + 2 = 14 for a small one.
    const int32_t d = h / 2 + R(it, 2);
    x += g;
    out->RemoveRect = VXRECT{x, y + (h - d) / 2, x + d, y + (h - d) / 2 + d};
    // The cross needs less space on its right than a label, so this replaces the 12 unit edge set
    // above.
    right = x + d + R(it, 4);
  }
  out->ChipRect = VXRECT{start, y, right, y + h};
  if (it->Removable) {
    VXRECT hit = out->RemoveRect;
    // Widens the target to at least 24 units, rounding the margin up. At scale 1 a cross of 18
    // gets (24 - 18 + 1) / 2 = 3 on each side. Cutting the result to the chip keeps clicks outside
    // the chip from removing it.
    const int32_t e = (R(it, 24) - vxRect_Width(&hit) + 1) / 2;
    if (e > 0) vxRect_Inflate(&hit, e, e);
    vxRect_Intersect(&out->RemoveHitRect, &hit, &out->ChipRect);
  }
}

// Laid out at 0,0, so the right and bottom edges are the width and height. A null item gives 0 by
// 0.
void vxChip_ItemSize(const VXCHIP_ITEM* it, int32_t* width, int32_t* height) {
  VXCHIP_LAYOUT l{};
  vxChip_LayoutItem(it, 0, 0, &l);
  if (width) *width = l.ChipRect.right;
  if (height) *height = l.ChipRect.bottom;
}

// Draws from a finished layout and measures no widths itself, so the layout must come from the
// same item. Colours are chosen in order: disabled first, then neutral or status, and last the
// outlined style, which changes only the fill.
void vxChip_DrawItem(VX_PAINT* p, const VXCHIP_LAYOUT* l, const VXCHIP_ITEM* it) {
  if (!p || !l || !it || !it->Colors) return;
  const VXCHIP_COLORS& c = *it->Colors;
  // A status outside 0 to 5 is drawn as neutral, because an item passed in directly has not been
  // through the range check in vxChip_SetStatus.
  const bool neutral = it->Status == VXBADGE_NEUTRAL || it->Status < 0 || it->Status > 5;
  uint32_t fill, border, text, mark;
  if (!it->IsEnabled) {
    fill = c.FillColorDisabled, border = c.BorderColorDisabled, text = mark = c.TextColorDisabled;
  } else if (neutral) {
    // A pressed chip borrows the selected border and text even when it is not selected, so a press
    // looks the same on every kind of neutral chip.
    if (it->IsPressed || it->Selected) {
      fill = it->IsPressed ? c.FillColorPressed : it->IsHot ? c.FillColorSelectedHot : c.FillColorSelected;
      border = c.BorderColorSelected, text = c.TextColorSelected, mark = c.CheckColor;
    } else {
      fill = it->IsHot ? c.FillColorHot : c.FillColor;
      border = it->IsHot ? c.BorderColorHot : c.BorderColor;
      text = c.TextColor, mark = c.CheckColor;
    }
  } else {
    // Status colours come from the current theme through the badge code, so chip styles do not
    // reach them, apart from the BackColor they are blended with.
    const VXTHEME_COLORS theme = vxTheme_Current();
    const VXBADGE_COLORS bc = vxBadge_ThemeColors(&theme);
    const uint32_t sf = vxBadge_StatusFill(&bc, static_cast<uint32_t>(it->Status));
    const uint32_t si = vxBadge_StatusInk(&bc, static_cast<uint32_t>(it->Status));
    if (it->Selected) {
      // Selected status chips are filled with the full status colour and need its ink for the
      // text. Unselected ones have only a tint and use the status colour itself for border, text
      // and mark.
      fill = border = sf, text = mark = si;
    } else {
      fill = vxColor_Blend(c.BackColor, sf, it->IsHot || it->IsPressed ? 0.3f : 0.2f);
      border = text = mark = sf;
    }
  }
  // An outlined chip shows the background through its fill until it is hovered, selected or
  // pressed. Disabled chips keep the disabled fill.
  if (it->IsEnabled && it->Appearance == VXCHIP_OUTLINED && !it->Selected && !it->IsPressed)
    fill = it->IsHot ? vxColor_Blend(c.BackColor, fill, 0.5f) : c.BackColor;
  const VXRECT& chip = l->ChipRect;
  const int32_t curve = it->Shape == VXCHIP_ROUNDED ? R(it, 12) : vxRect_Height(&chip);
  vxPaint_SetFillColor(p, fill);
  // A filled neutral chip that is not selected has no border at all, so its border colour is never
  // seen.
  if (it->Appearance == VXCHIP_OUTLINED || it->Selected || !neutral) {
    vxPaint_SetLineColor(p, border);
    vxPaint_FillRoundRectFrame(p, &chip, curve, 1);
  } else {
    vxPaint_FillRoundRect(p, &chip, curve);
  }
  // The check is tested before the leading part because both may hold the same square, and a
  // selected chip shows the check in place of its picture.
  if (!vxRect_IsEmpty(&l->CheckRect)) {
    const VXRECT& r = l->CheckRect;
    const double w = vxRect_Width(&r);
    // The corners are fractions of the square's width. In a square of 24 they fall at 5,12, then
    // 10,17, then 20,7 from its top left.
    const VXPOINT pts[3] = {{r.left + Round(0.2 * w), r.top + Round(0.52 * w)},
                            {r.left + Round(0.42 * w), r.top + Round(0.72 * w)},
                            {r.left + Round(0.82 * w), r.top + Round(0.3 * w)}};
    vxPaint_SetLineColor(p, mark);
    vxPaint_Polyline(p, pts, 3, 2);
  } else if (!vxRect_IsEmpty(&l->LeadingRect)) {
    if (it->LeadingKind == VXCHIP_LEAD_AVATAR) {
      VXAVATAR_SPEC a{};
      // With no name given, the avatar uses the chip's label.
      a.DisplayName = it->AvatarName.empty() ? it->Text : it->AvatarName;
      a.Image = it->LeadingImage;
      a.TextFont = it->AvatarFont;
      a.Shape = VXAVATAR_CIRCLE;
      a.ColorMode = VXAVATAR_COLORFUL;
      a.Presence = VXAVATAR_PRESENCE_NONE;
      a.Active = it->IsEnabled ? VXAVATAR_ACTIVE_UNSET : VXAVATAR_ACTIVE_INACTIVE;
      a.Dark = vxTheme_Current().IsDark;
      a.Scale = it->Scale;
      vxAvatar_PaintSpec(p, &l->LeadingRect, &a);
    } else if (it->LeadingKind == VXCHIP_LEAD_GLYPH) {
      vxPaint_SetFont(p, it->GlyphFont);
      vxPaint_SetTextColor(p, text);
      vxPaint_DrawText(p, it->LeadingGlyph, &l->LeadingRect, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    } else if (it->LeadingKind == VXCHIP_LEAD_IMAGE && p->Renderer) {
      // The texture is fetched for the renderer in use. A corner curve as wide as the square makes
      // the picture a circle, and a disabled chip draws it at about half opacity.
      if (SDL_Texture* tex = vxImage_Texture(it->LeadingImage, p->Renderer))
        vxPaint_DrawTextureRounded(p, tex, &l->LeadingRect, vxRect_Width(&l->LeadingRect), VX_FIT_COVER,
                                   it->IsEnabled ? 255 : 128);
    }
  }
  if (it->Font && !vxRect_IsEmpty(&l->LabelRect)) {
    TTF_Font* old = p->Font;
    vxPaint_SetFont(p, it->Font);
    vxPaint_SetTextColor(p, text);
    vxPaint_DrawText(p, it->Text, &l->LabelRect, VX_TEXT_ELLIPSIS);
    vxPaint_SetFont(p, old);
  }
  if (it->Count > 0) {
    VXBADGE_SPEC b = CountSpec(it);
    b.Status = neutral ? VXBADGE_ACCENT : static_cast<uint32_t>(it->Status);
    vxBadge_PaintCentered(p, &l->CountRect, &b);
  }
  // A disabled chip hides its cross, but the layout keeps the room, so enabling or disabling does
  // not change its width.
  if (it->Removable && it->IsEnabled && !vxRect_IsEmpty(&l->RemoveRect)) {
    const VXRECT& r = l->RemoveRect;
    if (it->IsRemoveHot) {
      vxPaint_SetFillColor(p, c.RemoveBackHot);
      vxPaint_FillEllipse(p, &r, 0);
    }
    vxPaint_SetLineColor(p, it->IsRemoveHot ? c.RemoveColorHot : neutral ? c.RemoveColor : text);
    // The strokes stay a third away from each edge: in a cross area of 18 they run from 6 to 12.
    const int32_t in = vxRect_Width(&r) / 3;
    vxPaint_Line(p, 2, r.left + in, r.top + in, r.right - in, r.bottom - in);
    vxPaint_Line(p, 2, r.left + in, r.bottom - in, r.right - in, r.top + in);
  }
}

// Paints an item without a widget, at the left of the rectangle and centred vertically. Whatever
// does not fit is clipped.
void vxChip_PaintItem(VX_PAINT* p, const VXRECT* rect, const VXCHIP_ITEM* item) {
  if (!p || !rect || !item) return;
  VXCHIP_ITEM it;
  vxChip_CopyItem(&it, item);
  // Declared outside the if because the item keeps a pointer to it until the drawing is done.
  VXCHIP_COLORS colors{};
  if (!it.Colors) {
    const VXTHEME_COLORS theme = vxTheme_Current();
    colors = vxChip_ThemeColors(&theme);
    it.Colors = &colors;
  }
  int32_t w = 0, h = 0;
  vxChip_ItemSize(&it, &w, &h);
  VXCHIP_LAYOUT l{};
  vxChip_LayoutItem(&it, rect->left, rect->top + (vxRect_Height(rect) - h) / 2, &l);
  vxPaint_PushClip(p, rect);
  vxChip_DrawItem(p, &l, &it);
  vxPaint_PopClip(p);
}

VX_WIDGET* vxChip_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxChip_InitModule();
  auto* s = new VXCHIP_STATE{};
  vxBasics_Init(s);
  vxImage_Init(&s->ownImage);
  s->id = id;
  // -1 marks that no width was ever set, which differs from 0, meaning no limit.
  s->maxLabelWidthDesign = -1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxChip_Handler, s);
  if (!node) {
    // No node owns the state yet, so no destroy event will come and the image and state are freed
    // here.
    vxImage_Free(&s->ownImage);
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 1;
  // Must follow the widget assignment above, because the theme is looked up through s->widget.
  ThemeInto(s);
  vxTooltip_Attach(&s->basics.tooltip, node, TooltipText);
  return node;
}

void vxChip_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxAvatar_InitModule();
  vxBadge_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Declares s in the calling function and leaves with the given value if the node has no chip
// state. It expects the node parameter to be called c. An empty argument makes a plain return for
// void functions.
#define CHP_STATE_OR(value)   \
  VXCHIP_STATE* s = State(c); \
  if (!s) return value

std::u16string vxChip_GetText(VX_WIDGET* c) {
  CHP_STATE_OR(std::u16string());
  return s->item.Text;
}
void vxChip_SetText(VX_WIDGET* c, std::u16string_view text) {
  CHP_STATE_OR();
  s->item.Text = text;
  vxWidget_Invalidate(c);
}
int32_t vxChip_GetKind(VX_WIDGET* c) {
  CHP_STATE_OR(0);
  return s->kind;
}
void vxChip_SetKind(VX_WIDGET* c, int32_t kind) {
  CHP_STATE_OR();
  if (kind < 0 || kind > 2) return;
  s->kind = kind;
  // Becoming an input chip turns the cross on, but changing to another kind later does not turn it
  // off. To have an input chip without a cross, call SetRemovable after this.
  if (kind == VXCHIP_INPUT) s->item.Removable = true;
  vxWidget_Invalidate(c);
}
bool vxChip_GetSelected(VX_WIDGET* c) {
  CHP_STATE_OR(false);
  return s->item.Selected;
}
// Does not call the selection callback; only a click or key press does, through Activate. A
// handler can therefore set the selection without being called again.
void vxChip_SetSelected(VX_WIDGET* c, bool on) {
  CHP_STATE_OR();
  s->item.Selected = on;
  vxWidget_Invalidate(c);
}
// Matters only to input chips: toggle chips always flip and the remaining kind never does. Nothing
// drawn depends on it, so there is no repaint.
void vxChip_SetSelectable(VX_WIDGET* c, bool on) {
  CHP_STATE_OR();
  s->selectable = on;
}
bool vxChip_GetSelectable(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->selectable;
  return false;
}
bool vxChip_GetRemovable(VX_WIDGET* c) {
  CHP_STATE_OR(false);
  return s->item.Removable;
}
void vxChip_SetRemovable(VX_WIDGET* c, bool on) {
  CHP_STATE_OR();
  s->item.Removable = on;
  vxWidget_Invalidate(c);
}
// Only the pointer to the picture is kept. The caller still owns it and must keep it alive while
// the chip uses it. The small bold font for the initials is created on first use and closed with
// the chip.
void vxChip_SetLeadingAvatar(VX_WIDGET* c, std::u16string_view name, VX_IMAGE* picture) {
  CHP_STATE_OR();
  s->item.LeadingKind = VXCHIP_LEAD_AVATAR;
  s->item.AvatarName = name;
  s->item.LeadingImage = picture;
  if (!s->avatarFont) s->avatarFont = vxHost_CreateFont(vx::Utf8FromUtf16(vxHost_FontDir()) + "Inter-Bold.ttf", 10.0f, 0);
  vxWidget_Invalidate(c);
}
// The glyph takes up room and is drawn only once a glyph font has been set as well.
void vxChip_SetLeadingGlyph(VX_WIDGET* c, std::u16string_view glyph) {
  CHP_STATE_OR();
  s->item.LeadingKind = VXCHIP_LEAD_GLYPH;
  s->item.LeadingGlyph = glyph;
  vxWidget_Invalidate(c);
}
std::u16string vxChip_GetLeadingGlyph(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.LeadingGlyph;
  return std::u16string();
}
bool vxChip_SetLeadingImageFile(VX_WIDGET* c, std::u16string_view file) {
  CHP_STATE_OR(false);
  // The old picture is dropped before loading, so an empty name or a failed load does not leave it
  // showing. The kind is switched in either case, and HasLeading then decides by whether the image
  // is loaded.
  vxImage_Clear(&s->ownImage);
  const bool loaded = !file.empty() && vxImage_Load(&s->ownImage, file);
  s->item.LeadingKind = VXCHIP_LEAD_IMAGE;
  s->item.LeadingImage = &s->ownImage;
  vxWidget_Invalidate(c);
  return loaded;
}
void vxChip_SetShowCheck(VX_WIDGET* c, bool on) {
  CHP_STATE_OR();
  s->item.ShowCheck = on;
  vxWidget_Invalidate(c);
}
bool vxChip_GetShowCheck(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.ShowCheck;
  return false;
}
void vxChip_SetReserveCheck(VX_WIDGET* c, bool on) {
  CHP_STATE_OR();
  s->item.ReserveCheck = on;
  vxWidget_Invalidate(c);
}
bool vxChip_GetReserveCheck(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.ReserveCheck;
  return false;
}
void vxChip_SetCount(VX_WIDGET* c, int32_t count) {
  CHP_STATE_OR();
  // Negative counts become 0, which hides the badge and gives up its room.
  s->item.Count = std::max(0, count);
  vxWidget_Invalidate(c);
}
int32_t vxChip_GetCount(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.Count;
  return 0;
}
void vxChip_SetStatus(VX_WIDGET* c, int32_t status) {
  CHP_STATE_OR();
  if (status < 0 || status > 5) return;
  s->item.Status = status;
  vxWidget_Invalidate(c);
}
int32_t vxChip_GetStatus(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.Status;
  return 0;
}
void vxChip_SetAppearance(VX_WIDGET* c, int32_t v) {
  CHP_STATE_OR();
  if (v < 0 || v > 1) return;
  s->item.Appearance = v;
  vxWidget_Invalidate(c);
}
int32_t vxChip_GetAppearance(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.Appearance;
  return 0;
}
void vxChip_SetShape(VX_WIDGET* c, int32_t v) {
  CHP_STATE_OR();
  if (v < 0 || v > 1) return;
  s->item.Shape = v;
  vxWidget_Invalidate(c);
}
int32_t vxChip_GetShape(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.Shape;
  return 0;
}
void vxChip_SetSize(VX_WIDGET* c, int32_t v) {
  CHP_STATE_OR();
  if (v < 0 || v > 1) return;
  s->item.Size = v;
  vxWidget_Invalidate(c);
}
int32_t vxChip_GetSize(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.Size;
  return 0;
}
void vxChip_SetMaxLabelWidth(VX_WIDGET* c, int32_t dp) {
  CHP_STATE_OR();
  // The design value is kept beside the pixel value so that a change of scale can work the pixels
  // out afresh. Zero and negative widths both mean no limit, so the -1 for "not set" cannot come
  // back through here.
  s->maxLabelWidthDesign = std::max(dp, 0);
  s->item.MaxLabelWidth = dp > 0 ? vxControl_Scale(c, dp) : 0;
  vxWidget_Invalidate(c);
}
int32_t vxChip_GetMaxLabelWidth(VX_WIDGET* c) {
  // A chip given no width cuts its label at the default one, so that is
  // what it reads (a designer default of 200 then matches a new chip).
  if (const auto* s = State(c)) return s->maxLabelWidthDesign < 0 ? kChipMaxLabelWidth : s->maxLabelWidthDesign;
  return 0;
}
void vxChip_SetFont(VX_WIDGET* c, TTF_Font* font) {
  VXCHIP_STATE* s = State(c);
  // A chip lays out and draws from its item record, the font with the rest.
  if (vxBasics_StoreFont(s ? &s->item : nullptr, font)) vxWidget_Invalidate(c);
}
TTF_Font* vxChip_GetFont(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.Font;
  return nullptr;
}
// The font is borrowed: the chip does not close it when destroyed, so it must outlive its use
// here.
void vxChip_SetGlyphFont(VX_WIDGET* c, TTF_Font* font) {
  CHP_STATE_OR();
  s->item.GlyphFont = font;
  vxWidget_Invalidate(c);
}
TTF_Font* vxChip_GetGlyphFont(VX_WIDGET* c) {
  if (const auto* s = State(c)) return s->item.GlyphFont;
  return nullptr;
}
void vxChip_SetTooltipText(VX_WIDGET* c, std::u16string_view text) { vxBasics_SetTooltipText(State(c), text); }
std::u16string vxChip_GetTooltipText(VX_WIDGET* c) {
  if (const auto* s = State(c)) return vxBasics_GetTooltipText(s);
  return std::u16string();
}
void vxChip_GetColors(VX_WIDGET* c, VXCHIP_COLORS* out) { vxBasics_GetColors(State(c), out); }
void vxChip_SetClickCallback(VX_WIDGET* c, CHP_ClickCallbackSub cb) {
  CHP_STATE_OR();
  s->onClick = cb;
}
void vxChip_SetSelectedChangedCallback(VX_WIDGET* c, CHP_SelectedChangedCallbackSub cb) {
  CHP_STATE_OR();
  s->onSelectedChanged = cb;
}
void vxChip_SetRemoveRequestedCallback(VX_WIDGET* c, CHP_RemoveRequestedCallbackSub cb) {
  CHP_STATE_OR();
  s->onRemoveRequested = cb;
}
void vxChip_SetPaintCallback(VX_WIDGET* c, CHP_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(c), cb); }
void vxChip_SetMessageCallback(VX_WIDGET* c, CHP_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(c), cb); }
void vxChip_GetLayout(VX_WIDGET* c, VXCHIP_LAYOUT* out) {
  CHP_STATE_OR();
  if (!out) return;
  const VXCHIP_ITEM it = ItemNow(s);
  *out = LayoutNow(s, it);
}
std::u16string vxChip_GetTooltipShown(VX_WIDGET* c) {
  CHP_STATE_OR(std::u16string());
  return TooltipNow(s);
}

bool vxChip_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCHIP_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_SCALE:
      // Worked out from the design width each time, not from the last pixel value, so rounding
      // does not add up over several scale changes. Unset and unlimited widths need no update.
      if (s->maxLabelWidthDesign > 0) s->item.MaxLabelWidth = vxControl_Scale(node, s->maxLabelWidthDesign);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE: {
      if (!vxWidget_IsEnabled(node)) return true;
      const int32_t part = HitTest(s, e->x, e->y);
      if (part != s->hotPart) {
        s->hotPart = part;
        vxWidget_Invalidate(node);
      }
      // The answer is ignored here: the application can watch moves but cannot stop the hover
      // effect.
      Message(s, e, part);
      return true;
    }
    case VX_EV_LEAVE:
      // During a press the hot part is left to the move events, which the capture keeps sending.
      if (s->pressedPart == 0 && s->hotPart != 0) {
        s->hotPart = 0;
        vxWidget_Invalidate(node);
      }
      Message(s, e, 0);
      return true;
    case VX_EV_LBUTTONDOWN: {
      if (!vxWidget_IsEnabled(node)) return true;
      const int32_t part = HitTest(s, e->x, e->y);
      vxTooltip_Hide(&s->basics.tooltip);
      vxHost_SetFocus(node->host, node);
      // Focus has moved and the tooltip is gone before the application is asked, so handling the
      // message stops only the press. A click beside the chip gives it focus and nothing more.
      if (Message(s, e, part) || part == 0) return true;
      s->pressedPart = s->hotPart = part;
      vxWidget_SetCapture(node);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_LBUTTONUP: {
      // Taken and cleared before the capture is released, because the CAPTURELOST case clears
      // pressedPart too and the checks below need the old value.
      const int32_t p = s->pressedPart;
      s->pressedPart = 0;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const int32_t m = HitTest(s, e->x, e->y);
      // With capture the release can happen outside the widget, so the part is hot only if the
      // host says the pointer is over this node.
      s->hotPart = node->host && node->host->hover == node ? m : 0;
      vxWidget_Invalidate(node);
      if (Message(s, e, m)) return true;
      // The press and the release must be on the same part. Pressing the cross and letting go on
      // the body does nothing, which lets the user back out.
      if (p == 2 && m == 2) {
        if (s->onRemoveRequested) s->onRemoveRequested(node);
      } else if (p == 1 && m == 1) {
        Activate(s);
      }
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e, HitTest(s, e->x, e->y));
      return true;
    case VX_EV_CAPTURELOST:
      // The press is dropped without any action, since no matching button release can be relied on
      // after this.
      s->pressedPart = 0;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      s->focused = e->kind == VX_EV_FOCUSIN;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN:
      if (!vxWidget_IsEnabled(node)) return false;
      if (Message(s, e, 0)) return true;
      // Key combinations with these modifiers are left unhandled. Shift is not among them, so
      // Shift+Enter still activates.
      if (e->modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) return false;
      if (e->key == SDLK_BACKSPACE || e->key == SDLK_DELETE) {
        if (!s->item.Removable) return false;
        // A removable chip takes the key even when the event's flag is set, but asks for removal
        // only when it is not. The chip does not remove itself; that is up to the callback.
        if (!e->flag && s->onRemoveRequested) s->onRemoveRequested(node);
        return true;
      }
      if (e->key == SDLK_RETURN || e->key == SDLK_SPACE || e->key == SDLK_KP_ENTER) {
        if (!e->flag) Activate(s);
        return true;
      }
      return false;
    case VX_EV_ENABLED:
      if (!e->flag) {
        // A chip disabled in mid-press must not act on the later release, so both parts are
        // forgotten.
        s->pressedPart = s->hotPart = 0;
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME:
      ThemeInto(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      vxTooltip_Detach(&s->basics.tooltip);
      // Only what the chip made is released: the avatar font and its own image. Label font, glyph
      // font and a picture from SetLeadingAvatar belong to the caller.
      if (s->avatarFont) vxHost_CloseFont(s->avatarFont);
      vxImage_Free(&s->ownImage);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
