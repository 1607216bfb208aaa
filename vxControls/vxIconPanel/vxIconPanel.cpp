/*
 * Implements a row or column of icon items that act as buttons, toggles or separators, each drawn
 * from an image or a glyph. Setters either mark the layout stale and repaint or, when no geometry
 * changes, just repaint. The layout is worked out again when painting, hit testing or a rectangle
 * query next needs it. The handler turns pointer positions into item indexes, tracks the hot and
 * pressed item, and reports a click or toggle on release over the pressed item. The state is
 * allocated on creation, hangs on the node, and is freed when the node is destroyed.
 */
#include "vxControls/vxIconPanel/vxIconPanel.h"

#include <algorithm>

#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

// The order must match the fields of VXICONPANEL_COLORS, because that struct is filled as a plain
// array of kIconPanelColorSlots values. A new color needs a role here at the same position.
constexpr uint8_t kRoles[kIconPanelColorSlots] = {
    VXROLE_Window,       VXROLE_Text,    VXROLE_SurfaceHot, VXROLE_TextHot, VXROLE_Selected, VXROLE_SelectedText,
    VXROLE_TextDisabled, VXROLE_Divider, VXROLE_Accent,
};

VXICONPANEL_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXICONPANEL_STATE>(node, vxIconPanel_Handler); }

// Views the color struct as an array, so it may hold nothing but 32-bit colors without gaps.
uint32_t* Slots(VXICONPANEL_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

int32_t Count(const VXICONPANEL_STATE* s) { return static_cast<int32_t>(s->items.size()); }

bool Valid(const VXICONPANEL_STATE* s, int32_t i) { return i >= 0 && i < Count(s); }

// For changes that can move or resize items. Changes of look alone call vxWidget_Invalidate and
// keep the layout.
void Refresh(VXICONPANEL_STATE* s) {
  s->layoutDirty = true;
  vxWidget_Invalidate(s->widget);
}

// Works in two passes, since justification needs the total extent before the first item can be
// placed. The first pass also fills totalExtent and largestAcross, even when the panel has no size
// yet.
void Layout(VXICONPANEL_STATE* s) {
  s->layoutDirty = false;
  s->totalExtent = 0;
  s->largestAcross = 0;
  if (s->items.empty()) return;
  VX_WIDGET* w = s->widget;
  const int32_t nodeAcross = s->vertical ? w->width : w->height;
  const int32_t nodeAlong = s->vertical ? w->height : w->width;
  struct Size {
    int32_t before, after, width, height;
  };
  std::vector<Size> sizes;
  sizes.reserve(s->items.size());
  for (VXICONPANEL_ITEM& it : s->items) {
    // A negative item padding and an icon size of 0 mean the panel's value. A padding of 0 is a
    // real value and is kept.
    Size z{it.padBefore >= 0 ? it.padBefore : s->padBefore, it.padAfter >= 0 ? it.padAfter : s->padAfter,
           it.iconWidth != 0 ? it.iconWidth : s->iconWidth, it.iconHeight != 0 ? it.iconHeight : s->iconHeight};
    // A separator has its thickness along the panel and keeps the icon size across it.
    if (it.kind == IP_ITEM_SEPARATOR) (s->vertical ? z.height : z.width) = s->separatorWidth;
    int32_t& across = s->vertical ? z.width : z.height;
    // Taken before the clamp below, so it tells what the items would like to have, not what the
    // panel allows.
    s->largestAcross = std::max(s->largestAcross, across);
    if (nodeAcross > 0) across = std::min(across, nodeAcross);
    // A 20 pixel icon with paddings of 4 and 4 takes 28, and a separator of width 1 takes 9.
    it.extent = z.before + (s->vertical ? z.height : z.width) + z.after;
    s->totalExtent += it.extent;
    sizes.push_back(z);
  }
  if (w->width <= 0 || w->height <= 0) {
    // Nothing can be placed without a size. The layout stays stale, so the next use tries again,
    // and the item rectangles keep their earlier values.
    s->layoutDirty = true;
    return;
  }
  int32_t d = 0;
  // Three items of 28 in a panel of 200 leave 116 over: right starts at 116, center at 58. If the
  // items do not fit, they start at 0 and run over the far end.
  if (s->totalExtent < nodeAlong) {
    if (s->justify == IP_JUSTIFY_RIGHT) d = nodeAlong - s->totalExtent;
    else if (s->justify == IP_JUSTIFY_CENTER) d = (nodeAlong - s->totalExtent) / 2;
  }
  for (size_t i = 0; i < s->items.size(); ++i) {
    VXICONPANEL_ITEM& it = s->items[i];
    const Size& z = sizes[i];
    if (s->vertical) {
      it.itemRect = VXRECT{0, d, w->width, d + it.extent};
      // Item rectangles span the full width and touch each other, while the icon is centered: 20
      // in a width of 32 starts at 6.
      const int32_t left = (w->width - z.width) / 2, top = d + z.before;
      it.iconRect = VXRECT{left, top, left + z.width, top + z.height};
    } else {
      it.itemRect = VXRECT{d, 0, d + it.extent, w->height};
      const int32_t left = d + z.before, top = (w->height - z.height) / 2;
      it.iconRect = VXRECT{left, top, left + z.width, top + z.height};
    }
    d += it.extent;
  }
}

// Gives the index of an enabled item, or -1 for everything else: outside, empty space, separators
// and disabled items.
int32_t HitTest(VXICONPANEL_STATE* s, float x, float y) {
  VX_WIDGET* w = s->widget;
  if (x < 0 || y < 0 || x >= w->width || y >= w->height) return -1;
  if (s->layoutDirty) Layout(s);
  // Cuts the position to whole pixels, to match the integer rectangles: 27.9 becomes 27. The check
  // above has ruled out negative values, so the cut always goes downward.
  const float fx = static_cast<float>(static_cast<int32_t>(x)), fy = static_cast<float>(static_cast<int32_t>(y));
  for (int32_t i = 0; i < Count(s); ++i) {
    const VXICONPANEL_ITEM& it = s->items[static_cast<size_t>(i)];
    if (it.kind == IP_ITEM_SEPARATOR || !vxRect_ContainsPoint(&it.itemRect, fx, fy)) continue;
    return it.enabled ? i : -1;
  }
  return -1;
}

// Moves within one item stop at the first test, so they cause neither a repaint nor a tooltip
// change.
void SetHot(VXICONPANEL_STATE* s, int32_t i) {
  if (i == s->hot) return;
  s->hot = i;
  vxWidget_Invalidate(s->widget);
  vxTooltip_SetHotItem(&s->basics.tooltip, i);
}

// Shows the event to the program's callback along with the item index, which is -1 when no usable
// item is hit. The result matters only for the left button press, where true cancels the panel's
// own reaction.
bool Message(VXICONPANEL_STATE* s, const VX_EVENT* e, int32_t index) {
  if (!s->basics.onMessage) return false;
  VXICONPANEL_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, index};
  return s->basics.onMessage(&m);
}

// The item's own text wins, and the callback is asked only when that text is empty. The index is
// checked because the tooltip is also given -1 for no item.
std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXICONPANEL_STATE* s = State(owner);
  if (!s || !Valid(s, item)) return std::u16string();
  const std::u16string& own = s->items[static_cast<size_t>(item)].tooltipText;
  if (!own.empty()) return own;
  return s->basics.onTooltip ? s->basics.onTooltip(owner, item) : std::u16string();
}

void DefaultPaint(VXICONPANEL_STATE* s, VXICONPANEL_PAINTINFO* info) {
  VX_PAINT* p = info->Painter;
  const VXICONPANEL_COLORS& c = s->colors;
  const VXICONPANEL_ITEM& it = s->items[static_cast<size_t>(info->Index)];
  if (info->Kind == IP_ITEM_SEPARATOR) {
    vxPaint_SetFillColor(p, c.BackColor);
    vxPaint_FillRect(p, &info->ItemRect);
    vxPaint_SetFillColor(p, c.SeparatorColor);
    vxPaint_FillRect(p, &info->IconRect);
    return;
  }
  // The item's own color shows only in the plain state. Each case below replaces it, with disabled
  // before pressed, pressed before hot, and hot before selected.
  uint32_t fore = it.hasOwnColor ? it.ownColor : c.ForeColor, back = c.BackColor;
  if (!info->Enabled) fore = c.ForeColorDisabled, back = c.BackColor;
  else if (info->Pressed) fore = c.ForeColorSelect, back = c.BackColorSelect;
  else if (info->Hot) fore = c.ForeColorHot, back = c.BackColorHot;
  else if (info->Selected) fore = c.ForeColorSelect, back = s->fillSelected ? c.BackColorSelect : c.BackColor;
  vxPaint_SetFillColor(p, back);
  vxPaint_FillRect(p, &info->ItemRect);
  // Tests Selected alone, so the marker stays visible while the item is hot or pressed. In a
  // horizontal panel a marker of 3 on the item 0, 0, 28, 32 fills 0, 29, 28, 32; in a vertical one
  // it runs along the left edge.
  if (info->Selected && s->markerSize > 0 && !vxRect_IsEmpty(&info->ItemRect)) {
    const VXRECT& r = info->ItemRect;
    const VXRECT bar = info->Vertical ? VXRECT{r.left, r.top, r.left + s->markerSize, r.bottom}
                                      : VXRECT{r.left, r.bottom - s->markerSize, r.right, r.bottom};
    vxPaint_SetFillColor(p, c.MarkerColor);
    vxPaint_FillRect(p, &bar);
  }
  // An image takes the place of the glyph, which is drawn only when there is no loaded image.
  if (info->Image) {
    vxPaint_DrawImage(p, info->Image, &info->IconRect, VX_FIT_ASPECT);
  } else if (!info->Glyph.empty()) {
    if (TTF_Font* font = vxControl_Font(s->widget, s->font)) vxPaint_SetFont(p, font);
    vxPaint_SetColors(p, fore, back);
    vxPaint_DrawText(p, info->Glyph, &info->IconRect, VX_TEXT_CENTER);
  }
}

void Paint(VXICONPANEL_STATE* s, VX_PAINT* p) {
  if (s->layoutDirty) Layout(s);
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  // Fills the whole panel first, because the items need not cover it.
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  for (int32_t i = 0; i < Count(s); ++i) {
    VXICONPANEL_ITEM& it = s->items[static_cast<size_t>(i)];
    // An image object can exist without a loaded picture, and passing null then lets the glyph
    // show instead.
    VX_IMAGE* image = it.image && vxImage_IsLoaded(it.image) ? it.image : nullptr;
    // Pressed needs the pointer to be still over the item, so dragging off it shows the item
    // released and dragging back shows it pressed again.
    VXICONPANEL_PAINTINFO info{w,           i,          p,           it.kind,    it.itemRect,
                               it.iconRect, i == s->hot, it.selected, i == s->pressed && i == s->hot,
                               it.enabled,  it.glyph,   image,       s->vertical};
    if (s->onPaintItem) s->onPaintItem(&info);
    else DefaultPaint(s, &info);
  }
}

// Items own their image through a raw pointer, so this has to run before the state is deleted.
void FreeImages(VXICONPANEL_STATE* s) {
  for (VXICONPANEL_ITEM& it : s->items)
    if (it.image) {
      vxImage_Free(it.image);
      delete it.image;
      it.image = nullptr;
    }
}

}  // namespace

VXICONPANEL_COLORS vxIconPanel_ThemeColors(const VXTHEME_COLORS* theme) {
  VXICONPANEL_COLORS c{};
  vxControl_FillColors(theme, kRoles, kIconPanelColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxIconPanel_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxIconPanel_InitModule();
  auto* s = new VXICONPANEL_STATE{};
  vxBasics_Init(s);
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  // No item is marked by -1, as 0 would be the first one.
  s->hot = s->pressed = -1;
  s->fillSelected = true;
  // The defaults are scaled from the parent, since the node does not exist yet. VX_EV_SCALE
  // adjusts them later.
  s->iconWidth = s->iconHeight = px(20);
  s->padBefore = s->padAfter = px(4);
  s->separatorWidth = px(1);
  s->layoutDirty = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxIconPanel_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  // vxWidget_Create sends no event, so the handler cannot run before this pointer is set, and
  // Layout and Refresh rely on it.
  s->widget = node;
  vxControl_CreateColors(node, kRoles, kIconPanelColorSlots, Slots(s), "IconPanel");
  vxTooltip_Attach(&s->basics.tooltip, node, TooltipText);
  return node;
}

void vxIconPanel_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Appends at the end, so existing indexes stay valid. Returns the new index, or -1 when the node
// has no icon panel state.
int32_t vxIconPanel_AddItem(VX_WIDGET* ip, int32_t kind, std::u16string_view glyph, int32_t id, uint64_t userData) {
  VXICONPANEL_STATE* s = State(ip);
  if (!s) return -1;
  VXICONPANEL_ITEM it{};
  it.kind = kind;
  it.glyph = glyph;
  it.id = id;
  it.userData = userData;
  it.enabled = true;
  // Marks both paddings as inherited. The icon size is inherited as well, through the zeros of the
  // empty item.
  it.padBefore = it.padAfter = -1;
  s->items.push_back(std::move(it));
  Refresh(s);
  return Count(s) - 1;
}

int32_t vxIconPanel_GetCount(VX_WIDGET* ip) {
  VXICONPANEL_STATE* s = State(ip);
  return s ? Count(s) : 0;
}

bool vxIconPanel_GetItemSelected(VX_WIDGET* ip, int32_t index) {
  VXICONPANEL_STATE* s = State(ip);
  return s && Valid(s, index) && s->items[static_cast<size_t>(index)].selected;
}

// A disabled item keeps its place, so there is no new layout, but HitTest gives -1 over it and it
// can no longer be pressed.
bool vxIconPanel_SetItemEnabled(VX_WIDGET* ip, int32_t index, bool enabled) {
  VXICONPANEL_STATE* s = State(ip);
  if (!s || !Valid(s, index)) return false;
  s->items[static_cast<size_t>(index)].enabled = enabled;
  vxWidget_Invalidate(ip);
  return true;
}

void vxIconPanel_SetItemTooltipText(VX_WIDGET* ip, int32_t index, std::u16string_view text) {
  VXICONPANEL_STATE* s = State(ip);
  if (s && Valid(s, index)) s->items[static_cast<size_t>(index)].tooltipText = text;
}

// The image object is made on first use and reused for later names. An empty name or a failed load
// clears it and returns false, so the item can go back to its glyph.
bool vxIconPanel_SetItemImage(VX_WIDGET* ip, int32_t index, std::u16string_view name) {
  VXICONPANEL_STATE* s = State(ip);
  if (!s || !Valid(s, index)) return false;
  VXICONPANEL_ITEM& it = s->items[static_cast<size_t>(index)];
  if (!it.image) {
    it.image = new VX_IMAGE{};
    vxImage_Init(it.image);
  }
  const bool loaded = !name.empty() && vxImage_Load(it.image, name);
  if (!loaded) vxImage_Clear(it.image);
  vxWidget_Invalidate(ip);
  return loaded;
}

// Brings a stale layout up to date first, so the result fits the latest settings. Either output
// may be null.
bool vxIconPanel_GetItemRect(VX_WIDGET* ip, int32_t index, VXRECT* item, VXRECT* icon) {
  VXICONPANEL_STATE* s = State(ip);
  if (!s || !Valid(s, index)) return false;
  if (s->layoutDirty) Layout(s);
  if (item) *item = s->items[static_cast<size_t>(index)].itemRect;
  if (icon) *icon = s->items[static_cast<size_t>(index)].iconRect;
  return true;
}

int32_t vxIconPanel_GetJustify(VX_WIDGET* ip) {
  VXICONPANEL_STATE* s = State(ip);
  return s ? s->justify : 0;
}

void vxIconPanel_SetJustify(VX_WIDGET* ip, int32_t justify) {
  VXICONPANEL_STATE* s = State(ip);
  // Values outside 0 to 2 are ignored and leave the current setting in place.
  if (!s || justify < 0 || justify >= 3) return;
  s->justify = justify;
  Refresh(s);
}

bool vxIconPanel_GetVertical(VX_WIDGET* ip) {
  VXICONPANEL_STATE* s = State(ip);
  return s && s->vertical;
}

void vxIconPanel_SetVertical(VX_WIDGET* ip, bool on) {
  VXICONPANEL_STATE* s = State(ip);
  if (!s || s->vertical == on) return;
  s->vertical = on;
  Refresh(s);
}

// A size of 0 or less turns the marker off. With fillSelected false a selected item keeps the
// normal background, though its text still takes the selected color. Neither setting affects the
// layout.
void vxIconPanel_SetMarker(VX_WIDGET* ip, int32_t size, bool fillSelected) {
  if (VXICONPANEL_STATE* s = State(ip)) {
    s->markerSize = std::max(0, size);
    s->fillSelected = fillSelected;
    vxWidget_Invalidate(ip);
  }
}

// Sets the size for items without one of their own. Negative values become 0.
void vxIconPanel_SetIconSize(VX_WIDGET* ip, int32_t width, int32_t height) {
  if (VXICONPANEL_STATE* s = State(ip)) {
    s->iconWidth = std::max(0, width);
    s->iconHeight = std::max(0, height);
    Refresh(s);
  }
}
void vxIconPanel_GetIconSize(VX_WIDGET* ip, int32_t* width, int32_t* height) {
  const auto* s = State(ip);
  if (width) *width = s ? s->iconWidth : 0;
  if (height) *height = s ? s->iconHeight : 0;
}

// Applies to items whose own padding is negative. The panel's value must not be negative itself,
// as nothing stands behind it to inherit from.
void vxIconPanel_SetPadding(VX_WIDGET* ip, int32_t padBefore, int32_t padAfter) {
  if (VXICONPANEL_STATE* s = State(ip)) {
    s->padBefore = std::max(0, padBefore);
    s->padAfter = std::max(0, padAfter);
    Refresh(s);
  }
}
void vxIconPanel_GetPadding(VX_WIDGET* ip, int32_t* padBefore, int32_t* padAfter) {
  const auto* s = State(ip);
  if (padBefore) *padBefore = s ? s->padBefore : 0;
  if (padAfter) *padAfter = s ? s->padAfter : 0;
}

int32_t vxIconPanel_GetSeparatorWidth(VX_WIDGET* ip) {
  VXICONPANEL_STATE* s = State(ip);
  return s ? s->separatorWidth : 0;
}

void vxIconPanel_SetSeparatorWidth(VX_WIDGET* ip, int32_t px) {
  if (VXICONPANEL_STATE* s = State(ip)) {
    s->separatorWidth = std::max(0, px);
    Refresh(s);
  }
}

TTF_Font* vxIconPanel_GetFont(VX_WIDGET* ip) {
  VXICONPANEL_STATE* s = State(ip);
  return s ? s->font : nullptr;
}

bool vxIconPanel_SetFont(VX_WIDGET* ip, TTF_Font* font) {
  if (!vxBasics_StoreFont(State(ip), font)) return false;
  vxWidget_Invalidate(ip);
  return true;
}

void vxIconPanel_SetHoverTime(VX_WIDGET* ip, int32_t ms) { vxBasics_SetTooltipTime(State(ip), VX_TIPTIME_HOVER, ms); }
int32_t vxIconPanel_GetHoverTime(VX_WIDGET* ip) { return vxBasics_GetTooltipTime(State(ip), VX_TIPTIME_HOVER); }
void vxIconPanel_SetAutoPopTime(VX_WIDGET* ip, int32_t ms) { vxBasics_SetTooltipTime(State(ip), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxIconPanel_GetAutoPopTime(VX_WIDGET* ip) { return vxBasics_GetTooltipTime(State(ip), VX_TIPTIME_AUTOPOP); }
void vxIconPanel_SetReshowTime(VX_WIDGET* ip, int32_t ms) { vxBasics_SetTooltipTime(State(ip), VX_TIPTIME_RESHOW, ms); }
int32_t vxIconPanel_GetReshowTime(VX_WIDGET* ip) { return vxBasics_GetTooltipTime(State(ip), VX_TIPTIME_RESHOW); }

void vxIconPanel_GetColors(VX_WIDGET* ip, VXICONPANEL_COLORS* out) { vxBasics_GetColors(State(ip), out); }

void vxIconPanel_SetClickCallback(VX_WIDGET* ip, IP_ClickCallbackSub cb) {
  if (VXICONPANEL_STATE* s = State(ip)) s->onClick = cb;
}
void vxIconPanel_SetSelChangeCallback(VX_WIDGET* ip, IP_SelChangeCallbackSub cb) {
  if (VXICONPANEL_STATE* s = State(ip)) s->onSelChange = cb;
}
// The callback replaces the built-in drawing of every item, separators included. The panel
// background is already filled when it runs.
void vxIconPanel_SetPaintItemCallback(VX_WIDGET* ip, IP_PaintItemCallbackSub cb) {
  if (VXICONPANEL_STATE* s = State(ip)) s->onPaintItem = cb;
}
void vxIconPanel_SetMessageCallback(VX_WIDGET* ip, IP_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(ip), cb); }
void vxIconPanel_SetTooltipCallback(VX_WIDGET* ip, IP_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(ip), cb); }

bool vxIconPanel_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXICONPANEL_STATE* s = State(node);
  // A node whose state was cleared on destroy reports its events as not handled.
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Refresh(s);
      return true;
    case VX_EV_MOUSEMOVE: {
      const int32_t i = HitTest(s, e->x, e->y);
      SetHot(s, i);
      Message(s, e, i);
      return true;
    }
    case VX_EV_LEAVE:
      SetHot(s, -1);
      // Needed besides SetHot, which returns early when hot is already -1. The button cases set
      // hot directly without telling the tooltip, so the tooltip may still hold an item.
      vxTooltip_SetHotItem(&s->basics.tooltip, -1);
      Message(s, e, -1);
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int32_t i = HitTest(s, e->x, e->y);
      // The callback hears of the press even outside any item and can cancel it. A cancelled press
      // leaves `pressed` unset, so the release causes no click.
      if (Message(s, e, i) || i < 0) return true;
      vxTooltip_Hide(&s->basics.tooltip);
      // With the capture, the release reaches this node even if the pointer has left the panel by
      // then.
      vxWidget_SetCapture(node);
      s->pressed = i;
      s->hot = i;
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_LBUTTONUP: {
      // Kept before the capture is released, because VX_EV_CAPTURELOST resets `pressed` and the
      // click would be lost.
      const int32_t p = s->pressed;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const int32_t i = HitTest(s, e->x, e->y);
      s->pressed = -1;
      s->hot = i;
      vxWidget_Invalidate(node);
      Message(s, e, i);
      // Pressing item 2 and releasing over item 3 does nothing. The enabled flag is read again
      // because the message callback just above may have changed it.
      if (p >= 0 && p == i && s->items[static_cast<size_t>(p)].enabled) {
        VXICONPANEL_ITEM& it = s->items[static_cast<size_t>(p)];
        if (it.kind == IP_ITEM_TOGGLE) {
          // Flipped before the callback, which therefore gets and can query the new value.
          it.selected = !it.selected;
          if (s->onSelChange) s->onSelChange(node, p, it.selected);
        } else if (it.kind == IP_ITEM_COMMAND) {
          if (s->onClick) s->onClick(node, p, it.id);
        }
      }
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e, HitTest(s, e->x, e->y));
      return true;
    // The press is given up without a click, for example when the panel is hidden while the button
    // is down.
    case VX_EV_CAPTURELOST:
      s->pressed = -1;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_ENABLED:
      // A disabled panel keeps no hot or pressed look and shows no tooltip. Enabling it needs just
      // the repaint.
      if (!e->flag) {
        s->pressed = -1;
        SetHot(s, -1);
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        int32_t* metrics[] = {&s->iconWidth, &s->iconHeight, &s->padBefore, &s->padAfter, &s->separatorWidth,
                              &s->markerSize};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        for (VXICONPANEL_ITEM& it : s->items)
          for (int32_t* v : {&it.padBefore, &it.padAfter, &it.iconWidth, &it.iconHeight})
            if (*v > 0) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
      }
      Refresh(s);
      return true;
    case VX_EV_THEME: {
      // A panel with its own colors ignores theme changes.
      if (s->ownColors) return true;
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kIconPanelColorSlots, Slots(s), "IconPanel");
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      // The tooltip is part of the state, so it has to be detached before the state goes. Clearing
      // node->state makes later lookups on the node find nothing instead of freed memory.
      vxTooltip_Detach(&s->basics.tooltip);
      FreeImages(s);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
