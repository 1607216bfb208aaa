/*
 * Shows a row of avatars, overlapping or spaced apart, and folds those beyond a limit into a "+N"
 * bubble at the end. The split between shown and hidden is worked out afresh from the items, the
 * limit and the total whenever it is needed, so painting, hit testing, keys and tooltips agree
 * after a change. Positions run from 0 at the left, and the bubble takes the one right after the
 * last shown avatar. Mouse and key events enter through the handler, may go to the message
 * callback, and end in a click callback. The state belongs to the widget from creation until its
 * destroy event, and the avatars themselves are drawn by the Avatar renderer.
 */
#include "vxControls/vxAvatarGroup/vxAvatarGroup.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
// The bubble's item number in tooltip calls. Mouse moves report other negative hits as -1, so the
// bubble needs a number of its own that is not negative and lies far above ordinary item indices.
constexpr int32_t kBubbleTipItem = 1000000;

VXAVGROUP_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXAVGROUP_STATE>(node, vxAvatarGroup_Handler); }

int32_t Count(const VXAVGROUP_STATE* s) { return static_cast<int32_t>(s->items.size()); }

// Splits the people into avatars and a hidden count, keeping the positions used, bubble included,
// within maxVisible. Past the limit the bubble takes one position: 8 items with maxVisible 5 give
// 4 shown and 4 hidden. A total above the item count stands for people without an item: 3 items,
// total 20 and maxVisible 5 give 3 shown and 17 hidden. A total below the item count, such as the
// initial -1, has no effect.
void Visible(const VXAVGROUP_STATE* s, int32_t* shown, int32_t* hidden) {
  const int32_t n = Count(s), all = std::max(n, s->total);
  if (s->maxVisible < all) {
    *shown = std::min(s->maxVisible == 1 ? 0 : s->maxVisible - 1, n);
    *hidden = all - *shown;
  } else if (n < s->total) {
    *shown = n;
    *hidden = s->total - n;
  } else {
    *shown = n;
    *hidden = 0;
  }
}

int32_t Positions(const VXAVGROUP_STATE* s) {
  int32_t shown = 0, hidden = 0;
  Visible(s, &shown, &hidden);
  return shown + (hidden > 0 ? 1 : 0);
}

int32_t Px(VXAVGROUP_STATE* s, int32_t dp) { return vxControl_Scale(s->widget, dp); }

// Distance in pixels between the left edges of neighbours. At scale 1 with size 32, an overlap of
// 20 percent gives 32 - 6 = 26, while spreading with spacing 4 gives 32 + 4 + 4 = 40. The extra 4
// makes room for the 2-pixel border that Paint puts around both neighbours.
int32_t StepOf(VXAVGROUP_STATE* s) {
  const int32_t size = Px(s, s->size);
  if (s->layout == VXAVGROUP_SPREAD) return size + Px(s, s->spacing) + 4;
  return size - static_cast<int32_t>(std::lround(s->overlap * size / 100.0));
}

// Rectangle of a position, without a range check. The margin of Px(2) + 3 exceeds the focus ring's
// growth of Px(2) + 1, so the ring of the first avatar stays 2 pixels inside the widget. The row
// is centred vertically, but in a low widget it keeps the top margin and runs over the bottom
// instead.
VXRECT Square(VXAVGROUP_STATE* s, int32_t i) {
  const int32_t size = Px(s, s->size);
  const int32_t left = Px(s, 2) + i * StepOf(s) + 3;
  const int32_t top = std::max(Px(s, 2) + 3, (s->widget->height - size) / 2);
  return VXRECT{left, top, left + size, top + size};
}

// Corner size for the round-rect calls: the full width turns a square into a circle, and 0 leaves
// the corners sharp.
int32_t Curve(int32_t shape, int32_t w) { return shape == VXAVATAR_CIRCLE ? w : shape == VXAVATAR_ROUNDED ? w / 2 : 0; }

// Walks from the left because Paint puts lower positions on top, so the first match is the one
// visible under the pointer. The reach is 2 pixels beyond the avatar, the same as the painted
// border. At scale 1 with the default stack, avatar 0 is centred at x 21 and reaches to 39, so x
// 35 on the centre line hits it although avatar 1 starts at 31.
int32_t HitTest(VXAVGROUP_STATE* s, float x, float y) {
  int32_t shown = 0, hidden = 0;
  Visible(s, &shown, &hidden);
  const int32_t n = shown + (hidden > 0 ? 1 : 0);
  for (int32_t i = 0; i < n; ++i) {
    VXRECT r = Square(s, i);
    bool hit = false;
    if (s->shape == VXAVATAR_CIRCLE) {
      const float cx = (r.left + r.right) / 2.0f, cy = (r.top + r.bottom) / 2.0f;
      hit = std::hypot(x - cx, y - cy) <= vxRect_Width(&r) / 2.0f + 2;
    } else {
      vxRect_Inflate(&r, 2, 2);
      hit = vxRect_ContainsPoint(&r, x, y);
    }
    if (hit) return i < shown ? i : kAvatarGroupBubble;
  }
  return kAvatarGroupNothing;
}

// Widening char by char is enough here, since std::to_string yields plain ASCII digits and a minus
// sign.
std::u16string Decimal(int64_t v) {
  std::u16string out;
  for (char c : std::to_string(v)) out += static_cast<char16_t>(c);
  return out;
}

// Gives a single name for an item, an empty string for an unknown index, and for the bubble the
// names of the items that are not shown. That list stops after ten names with "...". When there is
// no name to list, as with 3 items and a total of 20, the text is the count, "17 more".
std::u16string TipFor(VXAVGROUP_STATE* s, int32_t item) {
  if (item >= 0 && item < Count(s) && item != kBubbleTipItem) return s->items[static_cast<size_t>(item)].Name;
  if (item != kBubbleTipItem) return std::u16string();
  int32_t shown = 0, hidden = 0;
  Visible(s, &shown, &hidden);
  std::u16string text;
  int32_t listed = 0;
  for (int32_t i = shown; i < Count(s); ++i) {
    if (listed == 10) {
      text += u"\n...";
      break;
    }
    if (!text.empty()) text += u'\n';
    text += s->items[static_cast<size_t>(i)].Name;
    ++listed;
  }
  return text.empty() ? Decimal(hidden) + u" more" : text;
}

// Called back by the tooltip with the item number set on mouse move; the text is built at that
// moment, so it reflects the current items.
std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXAVGROUP_STATE* s = State(owner);
  return s ? TipFor(s, item) : std::u16string();
}

void Paint(VXAVGROUP_STATE* s, VX_PAINT* p) {
  VX_WIDGET* node = s->widget;
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  int32_t shown = 0, hidden = 0;
  Visible(s, &shown, &hidden);
  const bool enabled = vxWidget_IsEnabled(node);
  const float scale = node->host ? node->host->scale : 1.0f;
  // Runs from right to left, so that each avatar covers the edge of its right neighbour. HitTest
  // relies on this stacking order.
  for (int32_t i = shown + (hidden > 0 ? 1 : 0) - 1; i >= 0; --i) {
    const VXRECT sq = Square(s, i);
    const int32_t size = vxRect_Width(&sq);
    // A shape in the background colour, 2 pixels larger all round, cuts a gap into the neighbour
    // already painted underneath.
    VXRECT sep = sq;
    vxRect_Inflate(&sep, 2, 2);
    vxPaint_SetFillColor(p, s->colors.BackColor);
    vxPaint_FillRoundRect(p, &sep, Curve(s->shape, vxRect_Width(&sep)));
    if (i >= shown) {
      vxPaint_SetFillColor(p, enabled ? s->colors.OverflowBack : vxColor_WithAlpha(s->colors.OverflowBack, 128));
      vxPaint_FillRoundRect(p, &sq, Curve(s->shape, size));
      const std::u16string text = u"+" + Decimal(hidden);
      VXRECT tr = sq;
      // In a stack the left neighbour hides size - step pixels of the bubble, so the text moves
      // right by half of that to sit centred in the visible part: (32 - 26) / 2 = 3 pixels.
      if (s->layout == VXAVGROUP_STACK && shown > 0) vxRect_Offset(&tr, (size - StepOf(s)) / 2, 0);
      if (s->font) {
        vxAvatar_FitFont(s->font, size, text);
        vxPaint_SetFont(p, s->font);
      }
      vxPaint_SetTextColor(p, s->colors.OverflowInk);
      vxPaint_DrawText(p, text, &tr, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
      continue;
    }
    const VXAVGROUP_ITEM& it = s->items[static_cast<size_t>(i)];
    VXAVATAR_SPEC spec{};
    spec.DisplayName = it.Name;
    spec.ColorKey = it.ColorKey;
    // An image supplied by the caller wins over one the group owns; with neither, the pointer is
    // null and the avatar is drawn without a picture.
    spec.Image = it.Image ? it.Image : it.OwnImage;
    spec.Presence = it.Presence;
    spec.Shape = s->shape;
    spec.ColorMode = s->colorMode;
    spec.TextFont = s->font;
    spec.Scale = scale;
    spec.Dark = s->dark;
    spec.Colors = &s->avatarColors;
    spec.Active = enabled ? VXAVATAR_ACTIVE_UNSET : VXAVATAR_ACTIVE_INACTIVE;
    vxAvatar_PaintSpec(p, &sq, &spec);
  }
  const int32_t positions = shown + (hidden > 0 ? 1 : 0);
  // The ring comes last so that no neighbour paints over it. The range check is needed because the
  // setters can reduce the number of positions without touching focusIndex.
  if (s->focused && s->interactive && s->focusIndex >= 0 && s->focusIndex < positions) {
    VXRECT r = Square(s, s->focusIndex);
    vxRect_Inflate(&r, Px(s, 2) + 1, Px(s, 2) + 1);
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    vxPaint_FrameRoundRect(p, &r, Curve(s->shape, vxRect_Width(&r)), 1);
  }
}

// Offers an event to the user's callback and returns its answer. True stops further handling for a
// left button press and a key press; the handler ignores the answer for the other events.
bool Message(VXAVGROUP_STATE* s, const VX_EVENT* e, int32_t item) {
  if (!s->basics.onMessage) return false;
  VXAVGROUP_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->kind == VX_EV_KEYDOWN ? e->key : 0, item};
  return s->basics.onMessage(&m);
}

// Both callers make this their last step and do not read the state after it, which is worth
// keeping since a click callback runs arbitrary user code.
void Activate(VXAVGROUP_STATE* s, int32_t item) {
  if (item == kAvatarGroupBubble) {
    if (s->onOverflowClick) s->onOverflowClick(s->widget);
  } else if (item >= 0 && s->onItemClick) {
    s->onItemClick(s->widget, item);
  }
}

// Maps a keyboard position to an item index. Each position from shown upwards counts as the
// bubble, so Keys clamps the index before it activates anything.
int32_t ItemAtPosition(VXAVGROUP_STATE* s, int32_t pos) {
  int32_t shown = 0, hidden = 0;
  Visible(s, &shown, &hidden);
  return pos < shown ? pos : kAvatarGroupBubble;
}

bool Keys(VXAVGROUP_STATE* s, const VX_EVENT* e) {
  if (!s->interactive || !vxWidget_IsEnabled(s->widget)) return false;
  if (Message(s, e, ItemAtPosition(s, s->focusIndex))) return true;
  // A key with a modifier from this mask is left unhandled, though the callback has already seen
  // it.
  if (e->modifiers & 0x0FC0) return false;
  const int32_t n = Positions(s);
  if (n == 0) return false;
  // The number of positions may have dropped since the last key press, so the index is brought
  // back into range before use.
  s->focusIndex = std::clamp(s->focusIndex, 0, n - 1);
  const int32_t old = s->focusIndex;
  switch (e->key) {
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
      // With e->flag set the key is still consumed but activates nothing.
      if (!e->flag) Activate(s, ItemAtPosition(s, s->focusIndex));
      return true;
    case SDLK_HOME:
      s->focusIndex = 0;
      break;
    case SDLK_END:
      s->focusIndex = n - 1;
      break;
    case SDLK_RIGHT:
      s->focusIndex = std::min(s->focusIndex + 1, n - 1);
      break;
    case SDLK_LEFT:
      s->focusIndex = std::max(s->focusIndex - 1, 0);
      break;
    default:
      return false;
  }
  if (old != s->focusIndex) vxWidget_Invalidate(s->widget);
  return true;
}

void ThemeInto(VXAVGROUP_STATE* s) {
  const VXTHEME_COLORS base = vxWidget_Theme(s->widget);
  const VXTHEME_COLORS t = vxWidget_RecipeTheme(s->widget, &base);
  // The avatars' colours are renewed before the ownColors test, so they follow the theme even when
  // the group keeps colours of its own.
  s->dark = t.IsDark;
  s->avatarColors = vxAvatar_ThemeColors(&t);
  if (s->ownColors) return;
  s->colors = vxAvatarGroup_ThemeColors(&t);
  // Styles go on after the theme colours so that they can override them. The cast treats the
  // struct as a plain array, so it has to consist of exactly kAvatarGroupColorSlots uint32_t
  // members.
  vxTheme_ApplyStyles(s->widget, &t, reinterpret_cast<uint32_t*>(&s->colors), kAvatarGroupColorSlots, "AvatarGroup");
}

}  // namespace

VXAVGROUP_COLORS vxAvatarGroup_ThemeColors(const VXTHEME_COLORS* t) {
  VXAVGROUP_COLORS c{};
  // Filled by position: window, focus ring, bubble background, bubble text. The order must match
  // the struct's declaration. Without a theme all colours stay 0.
  if (t) c = VXAVGROUP_COLORS{t->Window, t->FocusRing, t->Surface, t->Text};
  return c;
}

VX_WIDGET* vxAvatarGroup_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxAvatarGroup_InitModule();
  auto* s = new VXAVGROUP_STATE{};
  vxTooltip_InitSlot(&s->tooltip);
  s->id = id;
  s->total = -1;
  s->maxVisible = 5;
  s->overlap = 20;
  s->spacing = 4;
  s->size = 32;
  s->dark = true;
  s->pressedItem = kAvatarGroupNothing;
  // From here the widget carries the state, and the destroy event deletes it; only when creation
  // fails is it deleted here.
  VX_WIDGET* node = vxWidget_Create(parent, id, vxAvatarGroup_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  // Must be set before ThemeInto, which looks up the theme through s->widget.
  s->widget = node;
  node->tabStop = 0;
  s->font = vxHost_CreateFont(vx::Utf8FromUtf16(vxHost_FontDir()) + "Inter-Bold.ttf", 12.0f, 0);
  ThemeInto(s);
  vxTooltip_Attach(&s->tooltip, node, TooltipText);
  return node;
}

void vxAvatarGroup_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxAvatar_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Expects the widget parameter to be called g and declares s in the calling function. Void
// functions pass an empty argument, which leaves a bare return.
#define AVG_STATE_OR(value)      \
  VXAVGROUP_STATE* s = State(g); \
  if (!s) return value

// The two strings are copied, but the image is only borrowed: it is read at each paint and not
// freed with the group, so the caller must keep it alive. A negative or too large index appends,
// and the index actually used is returned: 7 in a group of 3 gives 3.
int32_t vxAvatarGroup_InsertItem(VX_WIDGET* g, int32_t index, std::u16string_view name,
                                 std::u16string_view colorKey, VX_IMAGE* image) {
  AVG_STATE_OR(-1);
  VXAVGROUP_ITEM it{std::u16string(name), std::u16string(colorKey), image, nullptr, -1, 0};
  if (index < 0 || index >= Count(s)) index = Count(s);
  s->items.insert(s->items.begin() + index, std::move(it));
  vxWidget_Invalidate(g);
  return index;
}

int32_t vxAvatarGroup_AddItem(VX_WIDGET* g, std::u16string_view name, std::u16string_view colorKey, VX_IMAGE* image) {
  return vxAvatarGroup_InsertItem(g, -1, name, colorKey, image);
}

int32_t vxAvatarGroup_ItemCount(VX_WIDGET* g) {
  AVG_STATE_OR(0);
  return Count(s);
}

int32_t vxAvatarGroup_GetLayout(VX_WIDGET* g) {
  AVG_STATE_OR(0);
  return s->layout;
}
void vxAvatarGroup_SetLayout(VX_WIDGET* g, int32_t layout) {
  AVG_STATE_OR();
  if (layout < 0 || layout > 1) return;
  s->layout = layout;
  vxWidget_Invalidate(g);
}
int32_t vxAvatarGroup_GetMaxVisible(VX_WIDGET* g) {
  AVG_STATE_OR(0);
  return s->maxVisible;
}
void vxAvatarGroup_SetMaxVisible(VX_WIDGET* g, int32_t count) {
  AVG_STATE_OR();
  // Keeps the limit at 1 or more, which Visible needs to have room for the bubble. At 1, a group
  // of several people shows the bubble alone.
  s->maxVisible = count < 2 ? 1 : count;
  vxWidget_Invalidate(g);
}
void vxAvatarGroup_SetTotal(VX_WIDGET* g, int32_t total) {
  AVG_STATE_OR();
  s->total = total;
  vxWidget_Invalidate(g);
}
int32_t vxAvatarGroup_GetTotal(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->total;
  return 0;
}
void vxAvatarGroup_SetOverlap(VX_WIDGET* g, int32_t percent) {
  AVG_STATE_OR();
  // The cap keeps the step positive: at 60 percent and 32 pixels, neighbours are still 32 - 19 =
  // 13 pixels apart.
  s->overlap = std::clamp(percent, 0, 60);
  vxWidget_Invalidate(g);
}
int32_t vxAvatarGroup_GetOverlap(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->overlap;
  return 0;
}
void vxAvatarGroup_SetSpacing(VX_WIDGET* g, int32_t dp) {
  AVG_STATE_OR();
  s->spacing = std::max(0, dp);
  vxWidget_Invalidate(g);
}
int32_t vxAvatarGroup_GetSpacing(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->spacing;
  return 0;
}
void vxAvatarGroup_SetSize(VX_WIDGET* g, int32_t dp) {
  AVG_STATE_OR();
  s->size = std::clamp(dp, 16, 128);
  vxWidget_Invalidate(g);
}
int32_t vxAvatarGroup_GetSize(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->size;
  return 0;
}
void vxAvatarGroup_SetShape(VX_WIDGET* g, int32_t shape) {
  AVG_STATE_OR();
  if (shape < 0 || shape > 2) return;
  s->shape = shape;
  vxWidget_Invalidate(g);
}
int32_t vxAvatarGroup_GetShape(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->shape;
  return 0;
}
void vxAvatarGroup_SetColorMode(VX_WIDGET* g, int32_t mode) {
  AVG_STATE_OR();
  if (mode < 0 || mode > 3) return;
  s->colorMode = mode;
  vxWidget_Invalidate(g);
}
int32_t vxAvatarGroup_GetColorMode(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->colorMode;
  return 0;
}
void vxAvatarGroup_SetInteractive(VX_WIDGET* g, bool on) {
  AVG_STATE_OR();
  s->interactive = on;
  g->tabStop = on;
  // Keys ignores input once the group is not interactive, so keyboard focus is given up rather
  // than left on it.
  if (!on && g->host && vxHost_Focus(g->host) == g) vxHost_SetFocus(g->host, nullptr);
  vxWidget_Invalidate(g);
}
bool vxAvatarGroup_GetInteractive(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->interactive;
  return false;
}
void vxAvatarGroup_GetColors(VX_WIDGET* g, VXAVGROUP_COLORS* out) { vxBasics_GetColors(State(g), out); }
void vxAvatarGroup_SetItemClickCallback(VX_WIDGET* g, AVG_ItemClickCallbackSub cb) {
  AVG_STATE_OR();
  s->onItemClick = cb;
}
void vxAvatarGroup_SetOverflowClickCallback(VX_WIDGET* g, AVG_OverflowClickCallbackSub cb) {
  AVG_STATE_OR();
  s->onOverflowClick = cb;
}
void vxAvatarGroup_SetMessageCallback(VX_WIDGET* g, AVG_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(g), cb); }
// Either pointer may be null, and a widget that is not a group yields 0 and 0.
void vxAvatarGroup_GetVisible(VX_WIDGET* g, int32_t* shown, int32_t* hidden) {
  int32_t a = 0, b = 0;
  if (VXAVGROUP_STATE* s = State(g)) Visible(s, &a, &b);
  if (shown) *shown = a;
  if (hidden) *hidden = b;
}
// Takes a position, not an item constant: the bubble's rectangle is found at the shown count from
// vxAvatarGroup_GetVisible.
VXRECT vxAvatarGroup_ItemRect(VX_WIDGET* g, int32_t position) {
  AVG_STATE_OR(VXRECT{});
  return Square(s, position);
}
int32_t vxAvatarGroup_HitTest(VX_WIDGET* g, float x, float y) {
  AVG_STATE_OR(kAvatarGroupNothing);
  return HitTest(s, x, y);
}
std::u16string vxAvatarGroup_TooltipFor(VX_WIDGET* g, int32_t item) {
  AVG_STATE_OR(std::u16string());
  // Callers use the public bubble constant, which is translated here just as the mouse move case
  // does.
  return TipFor(s, item == kAvatarGroupBubble ? kBubbleTipItem : item);
}
int32_t vxAvatarGroup_GetFocusIndex(VX_WIDGET* g) {
  AVG_STATE_OR(0);
  return s->focusIndex;
}

bool vxAvatarGroup_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXAVGROUP_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      const int32_t hit = HitTest(s, e->x, e->y);
      vxTooltip_SetHotItem(&s->tooltip, hit == kAvatarGroupBubble ? kBubbleTipItem : hit < 0 ? -1 : hit);
      Message(s, e, hit);
      return true;
    }
    case VX_EV_LEAVE:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e, kAvatarGroupNothing);
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int32_t hit = HitTest(s, e->x, e->y);
      if (Message(s, e, hit)) return true;
      if (!vxWidget_IsEnabled(node)) return true;
      // Focus depends on interactive, but the press below does not, so mouse clicks reach the
      // callbacks in a non-interactive group too.
      if (s->interactive) vxHost_SetFocus(node->host, node);
      if (hit != kAvatarGroupNothing) {
        vxTooltip_Hide(&s->tooltip);
        s->pressed = true;
        s->pressedItem = hit;
        // Capture brings the button release here even when the pointer has left the widget, so the
        // press is always resolved.
        vxWidget_SetCapture(node);
      }
      return true;
    }
    case VX_EV_LBUTTONUP: {
      // The press is copied and cleared before capture is released, because a capture-lost event
      // clears s->pressed and the click test below still needs the old value.
      const bool was = s->pressed;
      const int32_t item = s->pressedItem;
      s->pressed = false;
      s->pressedItem = kAvatarGroupNothing;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const int32_t hit = HitTest(s, e->x, e->y);
      Message(s, e, hit);
      // A click counts only when the button goes up over the same avatar or bubble it went down
      // on; dragging elsewhere cancels it.
      if (was && hit == item && hit != kAvatarGroupNothing) {
        if (s->interactive) {
          int32_t shown = 0, hidden = 0;
          Visible(s, &shown, &hidden);
          // The bubble's focus position is the shown count, so the arrow keys continue from what
          // was clicked.
          s->focusIndex = hit == kAvatarGroupBubble ? shown : hit;
          vxWidget_Invalidate(node);
        }
        Activate(s, hit);
      }
      return true;
    }
    case VX_EV_CAPTURELOST:
      // Dropping the press means a later button release does not count as a click.
      s->pressed = false;
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      s->focused = e->kind == VX_EV_FOCUSIN;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN:
      return Keys(s, e);
    case VX_EV_RESIZED:
    case VX_EV_ENABLED:
    case VX_EV_SCALE:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME:
      ThemeInto(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      // Only images the group owns are released: first their contents, then the struct that holds
      // them. Borrowed ones stay with the caller.
      for (VXAVGROUP_ITEM& it : s->items)
        if (it.OwnImage) {
          vxImage_Free(it.OwnImage);
          delete it.OwnImage;
        }
      if (s->font) vxHost_CloseFont(s->font);
      // The tooltip slot lives inside the state, so it has to be detached before the delete.
      // Clearing node->state keeps the node from pointing at freed memory.
      vxTooltip_Detach(&s->tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
