/*
 * Runs each tooltip as a small state machine driven by timer ticks on a watcher widget. The host's
 * hover hook wakes an idle tooltip, Poll then decides on each tick whether to fade, hide, wait or
 * show, and UpdatePoll picks the timer period that the new state needs. Showing goes through
 * vxTooltip_ShowAtRect, which fetches the text, measures it, places it and opens a popup host that
 * calls back into PaintPopup. Hiding goes through vxTooltip_HideNow, which either starts a fade
 * that Poll finishes or closes the popup at once. The file-level lists and g_current are shared by
 * all tooltips, so vxTooltip_Free must take a record out of them before deleting it.
 */
#include "vxControls/vxTooltip/vxTooltip.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/text.h"
#include "vxControls/vxHost/vxCovered.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
bool g_hookInstalled = false;
// The tooltips both host hooks walk. The pointers are not owning, and vxTooltip_Free removes its
// entry before the delete.
std::vector<VX_TOOLTIP*> g_registered;
// Stays set during a fade-out, because only MarkHidden or vxTooltip_Free clears it. The next
// tooltip to show can therefore cut that fade short.
VX_TOOLTIP* g_current = nullptr;

// The tooltips of a window that lost the focus or got covered, with where
// the pointer was then (window pixels). They stay hidden until the pointer
// moves on from there: a window manager that grabs the pointer while it
// maps or focuses another window makes the pointer leave and re-enter at
// the same spot, which reports the item under it afresh.
struct CoveredAt {
  VX_TOOLTIP* tooltip;
  int32_t x, y;
};
std::vector<CoveredAt> g_covered;

void ForgetCovered(VX_TOOLTIP* t) {
  g_covered.erase(std::remove_if(g_covered.begin(), g_covered.end(), [t](const CoveredAt& c) { return c.tooltip == t; }),
                  g_covered.end());
}

// Whether the tooltip is held back by its window's cover; the hold ends
// once the pointer is further from where it was than the tolerance.
bool StillCovered(VX_TOOLTIP* t, int32_t x, int32_t y) {
  // The tolerance applies to each axis by itself. With a hold at (100, 50) and a tolerance of 3,
  // (103, 47) still holds, while (104, 50) drops the entry, and coming back to (100, 50) does not
  // bring it back.
  for (const CoveredAt& c : g_covered) {
    if (c.tooltip != t) continue;
    if (std::abs(x - c.x) <= t->tolerance && std::abs(y - c.y) <= t->tolerance) return true;
    // The erase invalidates the iterators of this loop, so the return has to follow directly.
    ForgetCovered(t);
    return false;
  }
  return false;
}

uint64_t Now() { return vxHost_Ticks(); }

// Derives the timer period from the state: 15 ms while fading, 100 ms while shown or with the
// pointer in the owner, otherwise no timer. Call it after any change to fadeDir, shown or watcher,
// or the tooltip keeps ticking at the old rate or not at all.
void UpdatePoll(VX_TOOLTIP* t) {
  if (!t) return;
  int32_t want = 0;
  if (t->fadeDir != 0) want = 15;
  else if (t->shown || vxTooltip_PointerInOwner(t)) want = 100;
  if (!t->watcher) want = 0;
  // Poll is followed by this call on every tick, so an unchanged period must not arm the timer
  // again.
  if (want == t->pollInterval) return;
  t->pollInterval = want;
  if (want > 0) vxWidget_SetTimer(t->watcher, kTooltipTimerId, want);
  else if (t->watcher) vxWidget_KillTimer(t->watcher, kTooltipTimerId);
}

// An idle tooltip has no timer and would not notice the pointer arriving, so this hook starts the
// polling of those whose owner contains the hovered node.
void HoverHook(VX_HOST* host, VX_WIDGET* node) {
  // A pointer that went elsewhere ends the hold of a covered tooltip even
  // when it comes back to the same spot later.
  for (size_t i = g_covered.size(); i-- > 0;) {
    // StillCovered may erase entry i. Counting down keeps the remaining indices valid, since the
    // entries that shift have been visited already.
    VX_TOOLTIP* t = g_covered[i].tooltip;
    // Recorded positions are in window pixels, so they can be compared only with the pointer of
    // the same host.
    if (host && t->owner && t->owner->host == host)
      (void)StillCovered(t, static_cast<int32_t>(std::lround(host->pointerX)),
                         static_cast<int32_t>(std::lround(host->pointerY)));
  }
  if (!node) return;
  for (VX_TOOLTIP* t : g_registered)
    if (t->pollInterval == 0 && t->owner && vxWidget_Contains(t->owner, node)) UpdatePoll(t);
}

// The tooltips of a window that lost the focus or got covered go at once
// (also one still waiting to show) and stay away until the pointer leaves
// their item.
void CoveredHook(VX_HOST* host) {
  for (VX_TOOLTIP* t : g_registered) {
    if (!t->owner || t->owner->host != host) continue;
    if (t->shown) vxTooltip_HideNow(t, false);
    // Two holds work together: Poll lifts this one as soon as it finds the pointer outside the
    // owner, while the g_covered entry survives a leave and re-entry at the same spot.
    t->suppressed = 1;
    t->hoverStart = 0;
    // StillCovered stops at the first match, so an older position has to go before the new one is
    // added.
    ForgetCovered(t);
    g_covered.push_back({t, static_cast<int32_t>(std::lround(host->pointerX)),
                         static_cast<int32_t>(std::lround(host->pointerY))});
  }
}

void ClosePopup(VX_TOOLTIP* t) {
  VX_HOST* p = t->popup;
  if (!p) return;
  // The links are cut in both directions before the close, so neither PopupClosed nor a late paint
  // reaches the tooltip through this host.
  t->popup = nullptr;
  p->userData = nullptr;
  p->onClose = nullptr;
  p->onPaint = nullptr;
  vxHost_Close(p);
}

void InvalidatePopup(VX_TOOLTIP* t) {
  if (t && t->popup) vxHost_Invalidate(t->popup);
}

void MarkHidden(VX_TOOLTIP* t) {
  ClosePopup(t);
  t->shown = 0;
  t->fadeDir = 0;
  // Starts the period in which Poll uses the shorter reshow delay.
  t->lastHide = Now();
  if (g_current == t) g_current = nullptr;
}

void SetOpacity(VX_TOOLTIP* t) {
  // Opacity is set on an SDL window, so a popup drawn inside another window, or one without a
  // window, is left alone. An alpha of 51 becomes 0.2.
  if (!t->popup || t->popup->inWindow || !t->popup->window) return;
  SDL_SetWindowOpacity(t->popup->window, static_cast<float>(t->alpha) / 255.0f);
}

void PaintPopup(VX_HOST* host, VX_PAINT* p) {
  VX_TOOLTIP* t = static_cast<VX_TOOLTIP*>(host->userData);
  if (!t) return;
  // A change of text or scale only marks the layout dirty; the sizes used below are brought up to
  // date here.
  if (t->layoutDirty && !vxTooltip_Layout(t)) return;
  const VXRECT all{0, 0, t->popupWidth, t->popupHeight};
  vxPaint_SetFillColor(p, t->backColor);
  vxPaint_FillRoundRect(p, &all, 2 * t->radius);
  if (t->borderWidth > 0) {
    // Keeps the border visible where scaling would round it down to 0.
    const int32_t bw = std::max(1, vxHost_Scale(host, t->borderWidth));
    vxPaint_SetLineColor(p, t->borderColor);
    vxPaint_FrameRoundRect(p, &all, 2 * t->radius, bw);
  }
  vxPaint_SetFont(p, host->defaultFont);
  vxPaint_SetTextColor(p, t->textColor);
  vxPaint_DrawTextWrapped(p, t->body, &t->bodyRect, VX_TEXT_TOP);
}

// Reached when the popup host closes by a way other than ClosePopup, which takes this callback off
// first. The tooltip must then let go of the host pointer.
int32_t PopupClosed(VX_HOST* host) {
  if (VX_TOOLTIP* t = static_cast<VX_TOOLTIP*>(host->userData)) {
    if (t->popup == host) t->popup = nullptr;
  }
  host->userData = nullptr;
  return 0;
}

void AutoPopCheck(VX_TOOLTIP* t, uint64_t now) {
  // Shown at tick 1000 with a delay of 5000, the tooltip starts to go at tick 6000. A delay of 0
  // skips the check.
  if (t->autoPopDelay > 0 && now - t->showTime >= static_cast<uint64_t>(t->autoPopDelay)) {
    vxTooltip_HideNow(t, true);
    // Without this, the resting pointer would bring the tooltip straight back after the reshow
    // delay.
    t->suppressed = 1;
  }
}

// One timer tick. The fade is advanced before the owner is checked, and the returns between the
// later steps mean that a show is reached only with the pointer in the owner, no button held and
// the wait over.
void Poll(VX_TOOLTIP* t) {
  const uint64_t now = Now();
  // 1. Fade.
  if (t->fadeDir != 0) {
    const int64_t d = t->fadeDuration;
    const int64_t e = static_cast<int64_t>(now - t->fadeStart);
    if (d > 0) {
      // Elapsed time is clamped to 0..d. With d = 120 and 40 ms gone, a is 85, so the alpha is 85
      // fading in and 170 fading out.
      const int64_t a = std::min(std::max<int64_t>(e, 0), d) * 255 / d;
      const int32_t alpha = static_cast<int32_t>(t->fadeDir == 1 ? a : 255 - a);
      if (alpha != t->alpha) {
        t->alpha = alpha;
        SetOpacity(t);
      }
    }
    // A duration of 0 ends here on the first tick. The popup of a faded hide is closed at this
    // point and not earlier.
    if (e >= d) {
      const bool out = t->fadeDir == 2;
      t->fadeDir = 0;
      if (out) MarkHidden(t);
    }
  }
  // 2.
  if (!t->owner || !t->owner->host) return;
  VX_HOST* host = t->owner->host;
  const int32_t x = static_cast<int32_t>(std::lround(host->pointerX));
  const int32_t y = static_cast<int32_t>(std::lround(host->pointerY));
  const bool inOwner = vxTooltip_PointerInOwner(t);
  // 3.
  if (!inOwner || host->buttonsHeld != 0) {
    // Leaving the owner lifts the suppression, so the next visit may show again. A button held
    // inside sets it, so the tooltip stays away after the release until the pointer leaves or the
    // hot item changes.
    t->suppressed = inOwner ? 1 : 0;
    t->hoverStart = 0;
    vxTooltip_HideNow(t, true);
    return;
  }
  // 4.
  const bool moved = std::abs(x - t->lastX) > t->tolerance || std::abs(y - t->lastY) > t->tolerance;
  // The reference point moves only when the tolerance is exceeded, so jitter does not restart the
  // wait but a slow drift does in the end. With lastX at 100 and a tolerance of 3, 103 counts as
  // resting and 104 as a move.
  if (moved) {
    t->lastX = x;
    t->lastY = y;
    if (t->shown) {
      AutoPopCheck(t, now);
      return;
    }
    // The wait restarts from now, so the delay test below can pass on this tick only when the
    // delay is 0.
    t->hoverStart = now;
  } else if (t->shown) {
    AutoPopCheck(t, now);
    return;
  }
  // 5.
  if (t->hoverStart == 0) {
    // A hoverStart of 0 means that no wait is running; the first tick inside the owner starts one
    // and fixes the point that movement is measured from.
    t->hoverStart = now;
    t->lastX = x;
    t->lastY = y;
    return;
  }
  // 6.
  uint64_t delay = static_cast<uint64_t>(std::max(0, t->hoverDelay));
  // With delays of 500 and 100, a tooltip hidden at tick 10000 shows after 100 ms instead of 500
  // until tick 11000, which lets the pointer pass quickly from item to item.
  if (t->lastHide != 0 && now - t->lastHide < 2 * delay) delay = static_cast<uint64_t>(std::max(0, t->reshowDelay));
  // 7.
  if (now - t->hoverStart < delay || (t->staticText.empty() && !t->textProc) || t->suppressed) return;
  // Catches a pointer that left and re-entered at the same spot, which has already cleared the
  // suppression tested above.
  if (StillCovered(t, x, y)) return;
  // 8.
  const VXRECT at{x, y, x, y};
  // A failed show, for instance an empty text, is not tried again on each tick; the pointer has to
  // leave or the item has to change first.
  if (!vxTooltip_ShowAtRect(t, &at, VX_TIP_AT_POINTER)) t->suppressed = 1;
}

// The engine's delays of a tooltip no slot overrides, in ms.
constexpr int32_t kHoverDelay = 500, kAutoPopDelay = 5000, kReshowDelay = 100;

// Negative slot values leave the tooltip's own delay in place, while 0 is a real override.
void CopyOverrides(VX_TOOLTIPSLOT* slot) {
  VX_TOOLTIP* t = slot->tooltip;
  if (!t) return;
  if (slot->hoverDelay >= 0) t->hoverDelay = slot->hoverDelay;
  if (slot->autoPopDelay >= 0) t->autoPopDelay = slot->autoPopDelay;
  if (slot->reshowDelay >= 0) t->reshowDelay = slot->reshowDelay;
}

void TextChanged(VX_TOOLTIP* t) {
  // Drops the text fetched for the earlier item; vxTooltip_ShowAtRect fills the body again on the
  // next show.
  t->body.clear();
  t->layoutDirty = 1;
  InvalidatePopup(t);
}

}  // namespace

void vxTooltip_InitSlot(VX_TOOLTIPSLOT* slot) {
  if (!slot) return;
  // A merely zeroed slot would read as three overrides of 0 ms. The pointers are not touched, so
  // the slot has to be zeroed before this, as vxTooltip_Attach tests its tooltip for null.
  slot->hoverDelay = slot->autoPopDelay = slot->reshowDelay = -1;
}

VX_TOOLTIP* vxTooltip_Create(VX_WIDGET* owner) {
  if (!owner || !owner->host) return nullptr;
  vxTooltip_InitModule();
  if (!g_hookInstalled) {
    g_hookInstalled = true;
    vxHost_SetHoverHook(HoverHook);
    vxHost_AddCoveredHook(CoveredHook);
  }
  auto* t = new VX_TOOLTIP{};
  t->item = -1;
  t->backColor = 0xFF2D323A;
  t->borderColor = 0xFF4E545E;
  t->textColor = 0xFFD4D9E2;
  t->borderWidth = 1;
  // These lengths are stored already scaled, so VX_EV_SCALE has to convert them. The border width
  // stays unscaled because painting scales it.
  t->padX = vxHost_Scale(owner->host, 10);
  t->padY = vxHost_Scale(owner->host, 7);
  t->radius = vxHost_Scale(owner->host, 6);
  t->hoverDelay = kHoverDelay;
  t->autoPopDelay = kAutoPopDelay;
  t->reshowDelay = kReshowDelay;
  t->fadeDuration = 120;
  t->tolerance = vxHost_Scale(owner->host, 3);
  t->layoutDirty = 1;
  t->alpha = 255;
  if (static_cast<int32_t>(g_registered.size()) < kMaxTooltips) g_registered.push_back(t);
  // Bind to the owner.
  t->owner = owner;
  t->hoverStart = 0;
  t->suppressed = 0;
  // The watcher carries the tooltip as its state, which is how timer, scale, theme and destroy
  // events find their way back to the record.
  t->watcher = vxWidget_Create(owner, 0, vxTooltip_WatcherHandler, t);
  vxWidget_SetVisible(t->watcher, false);
  // Starts the timer at once when the pointer is already over the owner.
  UpdatePoll(t);
  return t;
}

void vxTooltip_Free(VX_TOOLTIP* t) {
  if (!t) return;
  // A fade would need further ticks of a record that is about to be deleted.
  if (t->shown) vxTooltip_HideNow(t, false);
  ClosePopup(t);
  if (VX_WIDGET* w = t->watcher) {
    // With both links cut, the destroy event finds a null state in vxTooltip_WatcherHandler and
    // leaves the record alone.
    t->watcher = nullptr;
    w->state = nullptr;
    vxWidget_Destroy(w);
  }
  g_registered.erase(std::remove(g_registered.begin(), g_registered.end(), t), g_registered.end());
  ForgetCovered(t);
  if (g_current == t) g_current = nullptr;
  delete t;
}

bool vxTooltip_Attach(VX_TOOLTIPSLOT* slot, VX_WIDGET* owner, VX_TOOLTIP_TEXTPROC textProc) {
  if (!slot || !owner) return false;
  slot->owner = owner;
  if (textProc) slot->textProc = textProc;
  if (!slot->tooltip) {
    slot->tooltip = vxTooltip_Create(owner);
    // Applies delays that were set on the slot before the tooltip existed.
    CopyOverrides(slot);
  }
  if (slot->textProc && slot->tooltip) {
    slot->tooltip->textProc = slot->textProc;
    TextChanged(slot->tooltip);
  }
  return true;
}

void vxTooltip_Detach(VX_TOOLTIPSLOT* slot) {
  if (!slot) return;
  vxTooltip_Free(slot->tooltip);
  // The slot keeps its owner, procedure and delays, so a later vxTooltip_Attach can build an equal
  // tooltip from them.
  slot->tooltip = nullptr;
}

VX_TOOLTIP* vxTooltip_GetPopup(VX_TOOLTIPSLOT* slot) { return slot ? slot->tooltip : nullptr; }

void vxTooltip_SetHotItem(VX_TOOLTIPSLOT* slot, int32_t item) {
  VX_TOOLTIP* t = slot ? slot->tooltip : nullptr;
  // Controls may report the same item over and over; returning here keeps those reports from
  // restarting the wait.
  if (!t || t->item == item) return;
  t->item = item;
  TextChanged(t);
  if (t->shown) vxTooltip_HideNow(t, false);
  t->hoverStart = 0;
  // A new item may show even if the last one timed out. When the last was still shown, its hide
  // has just stamped lastHide, so the new one waits only for the reshow delay.
  t->suppressed = 0;
}

void vxTooltip_Hide(VX_TOOLTIPSLOT* slot) {
  // Sets no suppression, so a pointer resting on the owner can bring the tooltip back through
  // Poll.
  if (slot && slot->tooltip) vxTooltip_HideNow(slot->tooltip, false);
}

void vxTooltip_ShowText(VX_TOOLTIPSLOT* slot, const VXRECT* rect, std::u16string_view text,
                        int32_t placement) {
  VX_TOOLTIP* t = slot ? slot->tooltip : nullptr;
  if (!t) return;
  if (text.empty()) {
    // Returns before staticText is touched, so an earlier static text stays in force for later
    // hovers.
    vxTooltip_HideNow(t, false);
    return;
  }
  t->staticText = text;
  TextChanged(t);
  VXRECT anchor{0, 0, 0, 0};
  if (rect && t->owner) {
    VXRECT w;
    vxWidget_WindowRect(t->owner, &w);
    anchor = *rect;
    // Turns node pixels into window pixels: a left of 10 in an owner at 200 becomes 210. Without a
    // rectangle the anchor stays at the window's origin.
    vxRect_Offset(&anchor, w.left, w.top);
  }
  vxTooltip_ShowAtRect(t, &anchor, placement);
}

void vxTooltip_SetDelay(VX_TOOLTIPSLOT* slot, int32_t which, int32_t ms) {
  if (!slot || which < 0 || which > 2) return;
  // A negative value stored in the slot would mean no override, so it is raised to 0 first.
  const int32_t v = std::max(ms, 0);
  if (which == 0) slot->hoverDelay = v;
  else if (which == 1) slot->autoPopDelay = v;
  else slot->reshowDelay = v;
  CopyOverrides(slot);
}

int32_t vxTooltip_GetDelay(const VX_TOOLTIPSLOT* slot, int32_t which) {
  if (!slot || which < 0 || which > 2) return 0;
  const int32_t own = which == 0 ? slot->hoverDelay : which == 1 ? slot->autoPopDelay : slot->reshowDelay;
  // Reads the slot and not the tooltip, so the answer is the same before the first attach.
  if (own >= 0) return own;
  return which == 0 ? kHoverDelay : which == 1 ? kAutoPopDelay : kReshowDelay;
}

void vxTooltip_SetText(VX_TOOLTIP* t, std::u16string_view text) {
  if (!t) return;
  t->staticText = text;
  TextChanged(t);
}

int32_t vxTooltip_GetItem(VX_TOOLTIP* t) { return t ? t->item : -1; }

bool vxTooltip_IsShown(VX_TOOLTIP* t) { return t && t->shown; }

VX_TOOLTIP* vxTooltip_Current() { return g_current; }

bool vxTooltip_PointerInOwner(VX_TOOLTIP* t) {
  if (!t || !t->owner || !t->owner->host || !vxWidget_IsVisible(t->owner)) return false;
  VX_HOST* host = t->owner->host;
  if (host->hover && vxWidget_Contains(t->owner, host->hover)) return true;
  // A captured widget keeps the pointer even when it is dragged outside, so capture counts only
  // while the pointer is within the owner's rectangle.
  if (host->capture && vxWidget_Contains(t->owner, host->capture)) {
    VXRECT r;
    vxWidget_WindowRect(t->owner, &r);
    return vxRect_ContainsPoint(&r, host->pointerX, host->pointerY);
  }
  return false;
}

// Measures the body and sets the popup size and text rectangle. Without an owner, host or font it
// returns false and leaves the layout dirty, so a later call tries again.
bool vxTooltip_Layout(VX_TOOLTIP* t) {
  if (!t || !t->owner || !t->owner->host) return false;
  TTF_Font* font = t->owner->host->defaultFont;
  if (!font) return false;
  const std::string text = vx::U8(t->body);
  std::vector<int32_t> starts, ends;
  const int32_t lines = std::max(1, vxFont_WrapLines(font, text, 0x3FFFFFFF, starts, ends));
  int32_t bw = 0;
  for (size_t i = 0; i < starts.size(); ++i)
    bw = std::max(bw, vxFont_TextWidth(font, std::string_view(text).substr(starts[i], ends[i] - starts[i])));
  // The last line needs only its height, not a full line skip: three lines with a skip of 18 and a
  // height of 16 take 2 * 18 + 16 = 52.
  const int32_t bh = (lines - 1) * vxFont_LineSkip(font) + vxFont_Height(font);
  const int32_t b = t->borderWidth;
  t->popupWidth = bw + 2 * (b + t->padX);
  t->popupHeight = bh + 2 * (b + t->padY);
  // With a text width of 100, a border of 1 and padding of 10, the popup is 122 wide and the text
  // runs from 11 to 111.
  vxRect_Set(&t->bodyRect, b + t->padX, b + t->padY, t->popupWidth - b - t->padX, b + t->padY + bh);
  t->layoutDirty = 0;
  return true;
}

void vxTooltip_Place(VX_TOOLTIP* t, const VXRECT* anchor, int32_t placement, int32_t w, int32_t h,
                     int32_t* outX, int32_t* outY) {
  VX_HOST* host = t && t->owner ? t->owner->host : nullptr;
  VXRECT area;
  vxHost_PopupBounds(host, &area);
  const int32_t below = vxHost_Scale(host, 22);
  // The default position drops below the anchor's top by a scaled 22 pixels, so the popup does not
  // sit right at the pointer.
  int32_t x = anchor->left, y = anchor->top + below;
  if (placement == VX_TIP_BELOW) {
    y = anchor->bottom;
  } else if (placement == VX_TIP_ABOVE) {
    y = anchor->top - h;
    // Without room above, it flips below the anchor, and when that does not fit either it sticks
    // to the top of the area.
    if (y < area.top) y = anchor->bottom + h > area.bottom ? area.top : anchor->bottom;
  }
  if (placement != VX_TIP_ABOVE && y + h > area.bottom)
    y = anchor->top - h >= area.top ? anchor->top - h : area.bottom - h;
  // The lower bound is applied last, so a popup larger than the area keeps its left and top edges
  // visible. In an area of 0..600, a popup 40 high below an anchor of 560..580 would end at 620,
  // so it has already been moved up to 520.
  x = std::max(std::min(x, area.right - w), area.left);
  y = std::max(std::min(y, area.bottom - h), area.top);
  *outX = x;
  *outY = y;
}

bool vxTooltip_ShowAtRect(VX_TOOLTIP* t, const VXRECT* anchor, int32_t placement) {
  if (!t || !anchor || !t->owner || !t->owner->host) return false;
  VX_HOST* host = t->owner->host;
  t->body = !t->staticText.empty() ? t->staticText
            : t->textProc          ? t->textProc(t, t->owner, t->item)
                                   : std::u16string();
  if (t->body.empty()) {
    if (t->shown) vxTooltip_HideNow(t, false);
    return false;
  }
  t->layoutDirty = 1;
  if (!vxTooltip_Layout(t)) return false;
  const int32_t w = t->popupWidth, h = t->popupHeight;
  int32_t x = 0, y = 0;
  vxTooltip_Place(t, anchor, placement, w, h, &x, &y);
  // Done after the text and layout have succeeded, so a tooltip with nothing to say does not
  // dismiss the one on screen.
  if (g_current && g_current != t) vxTooltip_HideNow(g_current, false);
  const uint64_t now = Now();
  const int32_t d = t->fadeDuration;
  if (t->shown && t->popup) {
    InvalidatePopup(t);
    if (d < 1) {
      t->alpha = 255;
      t->fadeDir = 0;
    } else {
      t->fadeDir = 1;
      // Dates the start back so that the fade goes on from the present alpha: 85 with d = 120
      // gives a start 40 ms ago, from which Poll computes 85 again.
      t->fadeStart = now - static_cast<uint64_t>(d) * t->alpha / 255;
    }
    SetOpacity(t);
  } else {
    ClosePopup(t);
    VX_HOST* popup = vxHost_CreatePopup(host, x, y, w, h, VX_HOST_TOOLTIP, SDL_WINDOW_TRANSPARENT);
    if (!popup) return false;
    popup->background = 0;
    popup->userData = t;
    popup->onPaint = PaintPopup;
    popup->onClose = PopupClosed;
    t->popup = popup;
    if (d < 1) {
      t->alpha = 255;
      t->fadeDir = 0;
    } else {
      t->alpha = 0;
      t->fadeStart = now;
      t->fadeDir = 1;
    }
    // The opacity is set before the window appears, so a fading popup does not flash at full
    // strength.
    SetOpacity(t);
    vxHost_Show(popup);
  }
  t->shown = 1;
  t->showTime = now;
  g_current = t;
  UpdatePoll(t);
  return true;
}

void vxTooltip_HideNow(VX_TOOLTIP* t, bool fade) {
  if (!t) return;
  if (!t->shown) {
    t->fadeDir = 0;
    UpdatePoll(t);
    return;
  }
  const int32_t d = t->fadeDuration;
  if (fade && d > 0) {
    // Poll asks again on each tick while the pointer is away, so a fade-out under way keeps its
    // start time.
    if (t->fadeDir != 2) {
      t->fadeDir = 2;
      // The mirror of the fade-in: at alpha 170 with d = 120 the start lies 40 ms back, so the
      // fade goes on from 170 without a jump.
      t->fadeStart = Now() - static_cast<uint64_t>(d) * (255 - t->alpha) / 255;
    }
  } else {
    MarkHidden(t);
  }
  UpdatePoll(t);
}

bool vxTooltip_WatcherHandler(VX_WIDGET* node, VX_EVENT* e) {
  VX_TOOLTIP* t = node ? static_cast<VX_TOOLTIP*>(node->state) : nullptr;
  if (!t || !e) return false;
  switch (e->kind) {
    case VX_EV_TIMER:
      if (e->timerId != kTooltipTimerId) return false;
      Poll(t);
      // The tick may have started or ended a fade or hidden the tooltip, each of which can call
      // for another period.
      UpdatePoll(t);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e) && e->oldScale != e->newScale) {
        t->padX = vxControl_Rescale(t->padX, e->oldScale, e->newScale);
        t->padY = vxControl_Rescale(t->padY, e->oldScale, e->newScale);
        t->radius = vxControl_Rescale(t->radius, e->oldScale, e->newScale);
        t->tolerance = vxControl_Rescale(t->tolerance, e->oldScale, e->newScale);
        t->layoutDirty = 1;
        InvalidatePopup(t);
      }
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS th = vxWidget_Theme(node);
      t->backColor = th.Popup;
      t->borderColor = th.Border;
      t->textColor = th.PopupText;
      InvalidatePopup(t);
      return true;
    }
    case VX_EV_DESTROY:
      // Cleared before the hide, so the UpdatePoll inside it finds no watcher and sets no timer on
      // a node that is going away.
      t->watcher = nullptr;
      t->pollInterval = 0;
      if (t->shown) vxTooltip_HideNow(t, false);
      // The record outlives its widgets and waits for vxTooltip_Free. With a null owner it no
      // longer shows or polls.
      t->owner = nullptr;
      node->state = nullptr;
      return true;
    default:
      return false;
  }
}

void vxTooltip_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
