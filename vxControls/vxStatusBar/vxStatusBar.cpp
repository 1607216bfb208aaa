/*
 * Lays out, paints and runs a one-row bar of text panels. Public functions take a node and reach
 * its VXSTATUSBAR_STATE through State. Changes that affect widths go through Dirty, which only
 * marks the layout stale; Layout recomputes the rectangles on the next paint, hit test or
 * rectangle query. Events enter through vxStatusBar_Handler, which tracks the hot panel, times the
 * hover message and offers a click to the message callback before the click callback. The state is
 * allocated in vxStatusBar_Create and deleted on VX_EV_DESTROY, so a pointer to it must not
 * outlive that event.
 */
#include "vxControls/vxStatusBar/vxStatusBar.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

// One theme role per colour, in the field order of VXSTATUSBAR_COLORS. Slots views that struct as
// a plain uint32_t array, so a colour added or moved there must be added or moved here, and
// kStatusBarColorSlots must match.
constexpr uint8_t kRoles[kStatusBarColorSlots] = {VXROLE_Window, VXROLE_SurfaceHot, VXROLE_TextDim,
                                                   VXROLE_TextHot, VXROLE_Divider};
bool g_init = false;

VXSTATUSBAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXSTATUSBAR_STATE>(node, vxStatusBar_Handler); }
uint32_t* Slots(VXSTATUSBAR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }
// Guards each index that comes from a caller. It also covers a null state, so callers pass the
// result of State straight in.
bool Valid(VXSTATUSBAR_STATE* s, int32_t i) { return s && i >= 0 && static_cast<size_t>(i) < s->panels.size(); }

// Defers the work: several changes in a row cost one Layout, run when a rectangle is next needed.
void Dirty(VXSTATUSBAR_STATE* s) {
  s->layoutDirty = true;
  vxWidget_Invalidate(s->node);
}

// Gives each panel its natural width, shares what is left among the expanding panels, then places
// them from x = 0. Hidden panels keep width 0 and so get an empty rectangle, which painting and
// hit testing skip. The height is the full node height.
void Layout(VXSTATUSBAR_STATE* s) {
  if (!s->layoutDirty) return;
  s->layoutDirty = false;
  if (s->panels.empty()) return;
  if (s->node->width < 1 || s->node->height < 1) {
    // Without a size there is nothing to divide, so the mark goes back on and the next call tries
    // again.
    s->layoutDirty = true;
    return;
  }
  TTF_Font* font = vxControl_Font(s->node, s->font);
  std::vector<int32_t> w(s->panels.size(), 0);
  int32_t sum = 0, expanders = 0;
  for (size_t i = 0; i < s->panels.size(); ++i) {
    const VXSTATUSBAR_PANEL& p = s->panels[i];
    if (p.hidden) continue;
    // Through the widths painting keeps: one cell's text changes on a key
    // (the caret's place) and the others, measured before, are not shaped
    // again.
    const int32_t tw = p.text.empty() ? 0 : vxTextWidths_Get(vxTextWidths_Shared(), font, vx::Utf8FromUtf16(p.text));
    // fixedWidth acts as a lower bound, not an exact width. With padding 8, a text of 80 and a
    // fixedWidth of 50, the panel is 96 wide; a fixedWidth of 120 makes it 120.
    w[i] = std::max(p.fixedWidth, tw + 2 * s->padding);
    sum += w[i];
    if (p.expand) ++expanders;
  }
  const int32_t spare = s->node->width - sum;
  // When the panels are wider than the bar, nothing shrinks; they run past the right edge and
  // Paint stops there.
  if (spare > 0 && expanders > 0) {
    // The remainder goes out one pixel at a time from the left, so the row ends exactly at the
    // bar's edge. A spare of 100 over three expanders gives 34, 33 and 33.
    int32_t extra = spare % expanders;
    for (size_t i = 0; i < s->panels.size(); ++i) {
      if (s->panels[i].hidden || !s->panels[i].expand) continue;
      w[i] += spare / expanders + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
    }
  }
  int32_t x = 0;
  for (size_t i = 0; i < s->panels.size(); ++i) {
    s->panels[i].rect = {x, 0, x + w[i], s->node->height};
    x += w[i];
  }
}

// Finds the panel by x alone once the point is known to be inside the node. The right edge is
// exclusive, so a point on the border of two panels belongs to the right one. The space after the
// last panel gives -1.
int32_t HitTest(VXSTATUSBAR_STATE* s, float x, float y) {
  if (!vxControl_Inside(s->node, x, y)) return -1;
  Layout(s);
  for (size_t i = 0; i < s->panels.size(); ++i) {
    const VXRECT& r = s->panels[i].rect;
    if (r.right > r.left && x >= static_cast<float>(r.left) && x < static_cast<float>(r.right))
      return static_cast<int32_t>(i);
  }
  return -1;
}

// Returns the callback's answer, or false without a callback. Of the events here, only the left
// button release acts on the answer; the others send the message for information.
bool Message(VXSTATUSBAR_STATE* s, int32_t kind, float x, float y, int32_t clicks, int32_t index) {
  if (!s->basics.onMessage) return false;
  VXSTATUSBAR_MESSAGEINFO info{s->node, kind, x, y, clicks, index};
  return s->basics.onMessage(&info);
}

// Keeps the highlight and the tooltip's item in step; -1 means no panel. An unchanged panel
// returns early, so pointer moves within one panel cause no repaint.
void SetHot(VXSTATUSBAR_STATE* s, int32_t hot) {
  if (hot == s->hot) return;
  s->hot = hot;
  vxWidget_Invalidate(s->node);
  vxTooltip_SetHotItem(&s->basics.tooltip, hot);
}

// The index is checked again because the panel the tooltip asks about is looked up at the time of
// the call. An empty result stands for no text.
std::u16string TipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXSTATUSBAR_STATE* s = State(owner);
  if (!Valid(s, item)) return {};
  if (s->basics.onTooltip) return s->basics.onTooltip(owner, item);
  return s->panels[static_cast<size_t>(item)].text;
}

void PaintPanel(VXSTATUSBAR_STATE* s, VX_PAINT* p, size_t i) {
  const VXSTATUSBAR_PANEL& panel = s->panels[i];
  // Panels light up only while they can be clicked: without a click callback, or on a disabled
  // bar, the hot panel is drawn like the rest.
  const bool lit = static_cast<int32_t>(i) == s->hot && s->enabled && s->onClick;
  uint32_t fore = s->colors.ForeColor;
  if (lit) {
    fore = s->colors.ForeColorHot;
    vxPaint_SetFillColor(p, s->colors.BackColorHot);
    vxPaint_FillRect(p, &panel.rect);
  }
  const VXRECT tr{panel.rect.left + s->padding, panel.rect.top, panel.rect.right - s->padding, panel.rect.bottom};
  if (tr.right > tr.left && !panel.text.empty()) {
    vxPaint_SetFont(p, vxControl_Font(s->node, s->font));
    vxPaint_SetTextColor(p, fore);
    vxPaint_DrawText(p, panel.text, &tr, VX_TEXT_LEFT | VX_TEXT_VCENTER);
  }
  // The divider takes the last pixel column inside the panel, so it adds nothing to the layout.
  // The panel with the highest index has none.
  if (i + 1 < s->panels.size()) {
    const VXRECT d{panel.rect.right - 1, panel.rect.top + s->dividerMargin, panel.rect.right,
                   panel.rect.bottom - s->dividerMargin};
    if (d.right > d.left && d.bottom > d.top) {
      vxPaint_SetFillColor(p, s->colors.DividerColor);
      vxPaint_FillRect(p, &d);
    }
  }
}

// The background is filled even when a paint callback is set; the callback replaces the drawing of
// each visible panel, its divider included.
void Paint(VXSTATUSBAR_STATE* s, VX_PAINT* p) {
  Layout(s);
  VXRECT all{0, 0, s->node->width, s->node->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  for (size_t i = 0; i < s->panels.size(); ++i) {
    const VXRECT& r = s->panels[i].rect;
    // Rectangles run left to right, so the first one starting past the edge ends the loop.
    if (r.left >= s->node->width) break;
    if (r.right <= r.left || r.bottom <= r.top) continue;
    if (s->basics.onPaint) {
      VXSTATUSBAR_PAINTINFO info{s->node, static_cast<int32_t>(i), p, r, static_cast<int32_t>(i) == s->hot,
                                 s->panels[i].text};
      s->basics.onPaint(&info);
    } else {
      PaintPanel(s, p, i);
    }
  }
}

}  // namespace

VXSTATUSBAR_COLORS vxStatusBar_ThemeColors(const VXTHEME_COLORS* theme) {
  VXSTATUSBAR_COLORS c{};
  vxControl_FillColors(theme, kRoles, kStatusBarColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// Returns null when there is no parent or the node can't be made. The literal colours follow the
// field order of VXSTATUSBAR_COLORS.
VX_WIDGET* vxStatusBar_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxStatusBar_InitModule();
  auto* s = new VXSTATUSBAR_STATE{};
  s->id = id;
  s->hot = -1;
  s->hoverTime = 250;
  s->enabled = true;
  s->layoutDirty = true;
  s->colors = {0xFF21252B, 0xFF373D48, 0xFF969CA6, 0xFFE2E6EE, 0xFF373C45};
  s->panels.reserve(16);
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxStatusBar_Handler, s);
  // No node exists to receive VX_EV_DESTROY, so the state has to be freed here.
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  // Scaling needs the node, which is why these two are set after it is created.
  s->padding = vxControl_Scale(node, 8);
  s->dividerMargin = vxControl_Scale(node, 4);
  vxControl_CreateColors(node, kRoles, kStatusBarColorSlots, Slots(s), "StatusBar");
  vxTooltip_Attach(&s->basics.tooltip, node, TipText);
  return node;
}

// Appends, so the indexes already handed out stay right. Returns the new index, or -1 without a
// state. The highlight is dropped and comes back with the next pointer move.
int32_t vxStatusBar_AddPanel(VX_WIDGET* node, std::u16string_view text, uint64_t userData) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!s) return -1;
  s->panels.push_back({std::u16string(text), userData, 0, false, false, {0, 0, 0, 0}});
  s->hot = -1;
  Dirty(s);
  return static_cast<int32_t>(s->panels.size() - 1);
}

int32_t vxStatusBar_GetCount(VX_WIDGET* node) {
  VXSTATUSBAR_STATE* s = State(node);
  return s ? static_cast<int32_t>(s->panels.size()) : 0;
}

std::u16string vxStatusBar_GetPanelText(VX_WIDGET* node, int32_t i) {
  VXSTATUSBAR_STATE* s = State(node);
  return Valid(s, i) ? s->panels[static_cast<size_t>(i)].text : std::u16string();
}

bool vxStatusBar_SetPanelText(VX_WIDGET* node, int32_t i, std::u16string_view text) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  std::u16string& shown = s->panels[static_cast<size_t>(i)].text;
  if (shown == text) return true;  // owners refresh every panel on each edit
  shown = text;
  Dirty(s);
  return true;
}

bool vxStatusBar_GetPanelVisible(VX_WIDGET* node, int32_t i) {
  VXSTATUSBAR_STATE* s = State(node);
  return Valid(s, i) && !s->panels[static_cast<size_t>(i)].hidden;
}

bool vxStatusBar_SetPanelVisible(VX_WIDGET* node, int32_t i, bool visible) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  VXSTATUSBAR_PANEL& p = s->panels[static_cast<size_t>(i)];
  if (p.hidden == !visible) return true;
  p.hidden = !visible;
  Dirty(s);
  return true;
}

// Anything below 1 is stored as 0, which leaves the width to the text and padding.
bool vxStatusBar_SetPanelWidth(VX_WIDGET* node, int32_t i, int32_t pixels) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  s->panels[static_cast<size_t>(i)].fixedWidth = pixels < 1 ? 0 : pixels;
  Dirty(s);
  return true;
}

bool vxStatusBar_GetPanelExpand(VX_WIDGET* node, int32_t i) {
  VXSTATUSBAR_STATE* s = State(node);
  return Valid(s, i) && s->panels[static_cast<size_t>(i)].expand;
}

bool vxStatusBar_SetPanelExpand(VX_WIDGET* node, int32_t i, bool expand) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  s->panels[static_cast<size_t>(i)].expand = expand;
  Dirty(s);
  return true;
}

int32_t vxStatusBar_GetExpandPanel(VX_WIDGET* node) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!s) return -1;
  for (size_t i = 0; i < s->panels.size(); ++i)
    if (s->panels[i].expand) return static_cast<int32_t>(i);
  return -1;
}

// Makes one panel the sole expander, clearing the flag on all others; -1 matches no index and so
// clears every flag. Use vxStatusBar_SetPanelExpand to have several share the spare width.
bool vxStatusBar_SetExpandPanel(VX_WIDGET* node, int32_t index) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!s || (index != -1 && !Valid(s, index))) return false;
  for (size_t i = 0; i < s->panels.size(); ++i) s->panels[i].expand = static_cast<int32_t>(i) == index;
  Dirty(s);
  return true;
}

bool vxStatusBar_GetPanelRect(VX_WIDGET* node, int32_t i, VXRECT* out) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!Valid(s, i) || !out) return false;
  // Pending changes are applied first, so the rectangle reflects them before any repaint. A hidden
  // panel reports zero width.
  Layout(s);
  *out = s->panels[static_cast<size_t>(i)].rect;
  return true;
}

int32_t vxStatusBar_GetPadding(VX_WIDGET* node) {
  VXSTATUSBAR_STATE* s = State(node);
  return s ? s->padding : 0;
}

void vxStatusBar_SetPadding(VX_WIDGET* node, int32_t pixels) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!s) return;
  s->padding = std::max(pixels, 0);
  Dirty(s);
}

uint32_t vxStatusBar_GetBackColor(VX_WIDGET* node) {
  VXSTATUSBAR_STATE* s = State(node);
  return s ? s->colors.BackColor : 0;
}

uint32_t vxStatusBar_SetBackColor(VX_WIDGET* node, uint32_t color) { return vxBasics_SetBackColor(node, State(node), color); }

void vxStatusBar_GetColors(VX_WIDGET* node, VXSTATUSBAR_COLORS* out) { vxBasics_GetColors(State(node), out); }

void vxStatusBar_SetColors(VX_WIDGET* node, const VXSTATUSBAR_COLORS* colors) { vxBasics_SetColors(node, State(node), colors); }

void vxStatusBar_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  VXSTATUSBAR_STATE* s = State(node);
  // Once ownColors is set, the bar keeps its colours through theme changes.
  if (!s || !theme || s->ownColors) return;
  vxControl_ThemeColors(node, theme, kRoles, kStatusBarColorSlots, Slots(s), "StatusBar");
  vxWidget_Invalidate(node);
}

bool vxStatusBar_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!vxBasics_StoreFont(s, font)) return false;
  Dirty(s);
  return true;
}

TTF_Font* vxStatusBar_GetFont(VX_WIDGET* node) {
  VXSTATUSBAR_STATE* s = State(node);
  return s ? s->font : nullptr;
}

// Sets two delays: the bar's own hover message, used from the next pointer move on, and the
// tooltip's. vxStatusBar_GetHoverTime reads back the tooltip's.
void vxStatusBar_SetHoverTime(VX_WIDGET* node, int32_t ms) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!s) return;
  s->hoverTime = std::max(ms, 1);
  vxBasics_SetTooltipTime(s, VX_TIPTIME_HOVER, ms);
}
int32_t vxStatusBar_GetHoverTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_HOVER); }
void vxStatusBar_SetAutoPopTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxStatusBar_GetAutoPopTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_AUTOPOP); }
void vxStatusBar_SetReshowTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_RESHOW, ms); }
int32_t vxStatusBar_GetReshowTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_RESHOW); }

int32_t vxStatusBar_GetHotPanel(VX_WIDGET* node) {
  VXSTATUSBAR_STATE* s = State(node);
  return s ? s->hot : -1;
}

int32_t vxStatusBar_HitTest(VX_WIDGET* node, float x, float y) {
  VXSTATUSBAR_STATE* s = State(node);
  return s ? HitTest(s, x, y) : -1;
}

void vxStatusBar_SetClickCallback(VX_WIDGET* node, SB_ClickCallbackSub cb) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!s) return;
  s->onClick = cb;
  // Having a click callback or not changes how the hot panel is drawn, hence the repaint.
  vxWidget_Invalidate(node);
}
void vxStatusBar_SetTooltipCallback(VX_WIDGET* node, SB_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(node), cb); }
void vxStatusBar_SetPaintCallback(VX_WIDGET* node, SB_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxStatusBar_SetMessageCallback(VX_WIDGET* node, SB_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }

bool vxStatusBar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXSTATUSBAR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Dirty(s);
      return true;
    case VX_EV_MOUSEMOVE: {
      s->lastX = e->x;
      s->lastY = e->y;
      // Set again on each move, so the hover message waits until the pointer has rested for
      // hoverTime. The position is stored above for use when the timer fires.
      vxWidget_SetTimer(node, kStatusBarHoverTimerId, s->hoverTime);
      const int32_t hit = HitTest(s, e->x, e->y);
      SetHot(s, hit);
      Message(s, VX_EV_MOUSEMOVE, e->x, e->y, 0, hit);
      return true;
    }
    case VX_EV_LEAVE:
      vxWidget_KillTimer(node, kStatusBarHoverTimerId);
      SetHot(s, -1);
      Message(s, VX_EV_LEAVE, e->x, e->y, 0, -1);
      return true;
    case VX_EV_LBUTTONDOWN:
    case VX_EV_RBUTTONDOWN:
      Message(s, e->kind, e->x, e->y, e->clicks, HitTest(s, e->x, e->y));
      return true;
    case VX_EV_LBUTTONUP: {
      const int32_t hit = HitTest(s, e->x, e->y);
      // A message callback that returns true consumes the release and no click is reported.
      // Otherwise the click count is at least 1, even if the event carries 0.
      if (!Message(s, e->kind, e->x, e->y, e->clicks, hit) && hit >= 0 && s->onClick)
        s->onClick(node, hit, std::max(e->clicks, 1));
      return true;
    }
    case VX_EV_RBUTTONUP:
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kStatusBarHoverTimerId) return false;
      // Killed at once so that one rest gives one hover message; the next move starts the timer
      // again.
      vxWidget_KillTimer(node, kStatusBarHoverTimerId);
      // The pointer may have gone to another node in the meantime. The panel is looked up anew
      // because texts or widths may have changed since the last move.
      if (node->host && node->host->hover == node)
        Message(s, kStatusBarHoverMessage, s->lastX, s->lastY, 0, HitTest(s, s->lastX, s->lastY));
      return true;
    case VX_EV_ENABLED:
      s->enabled = e->flag != 0;
      // A disabled bar drops everything tied to the pointer: the pending hover message, the
      // highlight and an open tooltip.
      if (!s->enabled) {
        vxWidget_KillTimer(node, kStatusBarHoverTimerId);
        s->hot = -1;
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE: {
      // An event with unusable scales is taken as handled and leaves the sizes alone.
      if (!vxControl_ScaleUsable(e)) return true;
      s->padding = vxControl_Rescale(s->padding, e->oldScale, e->newScale);
      s->dividerMargin = vxControl_Rescale(s->dividerMargin, e->oldScale, e->newScale);
      // Fixed widths are held in device pixels, as padding and margin are, so they must follow the
      // scale too.
      for (auto& p : s->panels) p.fixedWidth = vxControl_Rescale(p.fixedWidth, e->oldScale, e->newScale);
      Dirty(s);
      return true;
    }
    case VX_EV_THEME: {
      const VXTHEME_COLORS t = vxWidget_Theme(node);
      vxStatusBar_ApplyTheme(node, &t);
      return true;
    }
    case VX_EV_DESTROY:
      // The timer and the tooltip go first, while the state that holds the tooltip still exists.
      // The node's pointer is cleared before the delete so that it never refers to freed memory.
      vxWidget_KillTimer(node, kStatusBarHoverTimerId);
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

// Called by each vxStatusBar_Create; g_init is the flag by which vxControl_BeginInit decides
// whether the set-up still has to run.
void vxStatusBar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
