/*
 * Keeps a list of keyed chips in wrapping rows, or in one row that ends in a "+n" chip for those
 * that don't fit, with selection, removal, reordering, focus and tooltips. The chips aren't
 * widgets: Describe builds a chip description from the group's state whenever one is measured,
 * hit-tested or drawn, and the chip drawing kit does the rest. Edits to items or layout settings
 * go through Refresh, which marks the layout stale, and Ensure runs Layout the next time geometry
 * is needed. The handler turns mouse and key events into Activate, Remove and Move, which report a
 * change after the state is updated. Selection is held as keys, not indexes, so inserts, removals
 * and moves don't disturb it.
 */
#include "vxControls/vxChipGroup/vxChipGroup.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
// The tooltip's item number for the overflow chip. The handler passes -1 for "no chip", so the
// overflow chip needs a number of its own, far above real item indexes.
constexpr int32_t kOverflowTipItem = 1000000;

// Callers test the result for null, so a call on a widget that yields no state does nothing or
// returns a default.
VXCHIPGRP_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXCHIPGRP_STATE>(node, vxChipGroup_Handler); }

int32_t Count(const VXCHIPGRP_STATE* s) { return static_cast<int32_t>(s->items.size()); }
int32_t Px(VXCHIPGRP_STATE* s, int32_t dp) { return vxControl_Scale(s->widget, dp); }
// Space kept free around the chips for the focus ring. Paint grows the ring by this same amount,
// so the ring of a chip at the left or top edge starts at 0 and isn't clipped.
int32_t Margin(VXCHIPGRP_STATE* s) { return Px(s, 2) + 1; }

// Only marks the layout as stale. Several edits in a row therefore cost one Layout, run by the
// next Ensure.
void Refresh(VXCHIPGRP_STATE* s) {
  s->layoutStale = true;
  vxWidget_Invalidate(s->widget);
}

// Empty pieces are dropped: with ";" the text "a;;b;" gives "a" and "b". An empty separator gives
// the whole text as one piece.
std::vector<std::u16string> Split(std::u16string_view text, std::u16string_view sep) {
  std::vector<std::u16string> out;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t next = sep.empty() ? std::u16string_view::npos : text.find(sep, at);
    const size_t end = next == std::u16string_view::npos ? text.size() : next;
    if (end > at) out.emplace_back(text.substr(at, end - at));
    if (next == std::u16string_view::npos) break;
    at = next + sep.size();
  }
  return out;
}

// selectedKeys may also hold keys that no item has, so a match here doesn't prove that the item
// exists.
bool IsSelected(const VXCHIPGRP_STATE* s, const std::u16string& key) {
  return std::find(s->selectedKeys.begin(), s->selectedKeys.end(), key) != s->selectedKeys.end();
}

// There is at most one match, because AddItem refuses a key that is already in the list.
int32_t FindKey(const VXCHIPGRP_STATE* s, const std::u16string& key) {
  for (int32_t i = 0; i < Count(s); ++i)
    if (s->items[static_cast<size_t>(i)].Key == key) return i;
  return -1;
}

// An item's -1 means "as the group says"; other values override the group.
bool Removable(const VXCHIPGRP_STATE* s, const VXCHIPGRP_ITEM& it) {
  return it.Removable == -1 ? s->removable : it.Removable != 0;
}

// Cuts the selection to one key in the two single modes. The first selected item in list order
// wins, not the first key named: with items a, b, c and the keys "c;b", b stays selected.
void Normalise(VXCHIPGRP_STATE* s) {
  if ((s->selectionMode != VXCHIPGRP_SINGLE && s->selectionMode != VXCHIPGRP_SINGLE_OR_NONE) ||
      s->selectedKeys.size() < 2)
    return;
  for (const VXCHIPGRP_ITEM& it : s->items)
    if (IsSelected(s, it.Key)) {
      s->selectedKeys = {it.Key};
      return;
    }
  // None of the keys belongs to an item yet, so the first one given is kept for an item that may
  // be added later.
  s->selectedKeys.resize(1);
}

// Builds the description of item i, or the base of the overflow chip when i is negative. The
// template supplies size, shape and appearance; the item's own values and the group's pointer
// state are laid over it.
VXCHIP_ITEM Describe(VXCHIPGRP_STATE* s, int32_t i) {
  VXCHIP_ITEM c;
  vxChip_CopyItem(&c, &s->chipTemplate);
  VX_WIDGET* w = s->widget;
  c.Scale = w->host ? w->host->scale : 1.0f;
  c.Font = vxControl_Font(w, c.Font);
  c.Colors = &s->colors;
  // While the group's width is still -1 the template's own limit stands. A set width is in design
  // units and has to be scaled to pixels here.
  if (s->maxLabelWidthDesign > 0) c.MaxLabelWidth = Px(s, s->maxLabelWidthDesign);
  else if (s->maxLabelWidthDesign == 0) c.MaxLabelWidth = 0;
  const bool enabled = vxWidget_IsEnabled(w);
  if (i < 0) {
    c.IsEnabled = enabled;
    c.IsHot = s->hotIndex == kChipGroupOverflow;
    return c;
  }
  const VXCHIPGRP_ITEM& it = s->items[static_cast<size_t>(i)];
  c.Text = it.Text;
  c.LeadingKind = it.LeadingKind;
  c.AvatarName = it.AvatarName;
  c.LeadingGlyph = it.LeadingGlyph;
  c.LeadingImage = it.LeadingImage;
  c.Count = it.Count;
  c.Status = it.Status;
  c.IsEnabled = it.IsEnabled && enabled;
  c.Selected = IsSelected(s, it.Key);
  // Check marks belong to multiple selection; in the other modes only the chip's selected state
  // shows.
  c.ShowCheck = s->selectionMode == VXCHIPGRP_MULTI;
  c.Removable = Removable(s, it);
  c.IsHot = s->hotIndex == i;
  c.IsRemoveHot = c.IsHot && s->hotPart == 2;
  // The pressed look needs the pointer to be on the body of the chip that was pressed, so it goes
  // away when the pointer slides off, just as a release there does nothing.
  c.IsPressed = s->pressedIndex == i && s->hotIndex == i && s->pressedPart == 1 && s->hotPart == 1;
  return c;
}

// The digits are ASCII, so each can be widened to char16_t by itself. Three hidden chips give
// "+3".
VXCHIP_ITEM Overflow(VXCHIPGRP_STATE* s, int32_t hidden) {
  VXCHIP_ITEM c = Describe(s, -1);
  c.Text = u"+";
  for (char ch : std::to_string(hidden)) c.Text += static_cast<char16_t>(ch);
  return c;
}

// Places the chips from left to right in pixels and sets visibleCount. The visible chips are
// always the items from 0 to visibleCount - 1, which the other methods rely on when they loop.
void Layout(VXCHIPGRP_STATE* s) {
  s->layoutStale = false;
  const int32_t g = Px(s, s->itemGap), r = Px(s, s->rowGap), P = Margin(s);
  vxRect_Clear(&s->overflowRect);
  s->visibleCount = Count(s);
  const int32_t limit = s->widget->width - P;
  int32_t x = P, y = P, row = 0, ow = 0, oh = 0;
  if (!s->wrap) {
    // Measured with the full item count, which has at least as many digits as any count of hidden
    // chips, so the room reserved before that count is known has enough digits.
    const VXCHIP_ITEM over = Overflow(s, Count(s));
    vxChip_ItemSize(&over, &ow, &oh);
  }
  int32_t i = 0;
  for (; i < Count(s); ++i) {
    VXCHIPGRP_ITEM& it = s->items[static_cast<size_t>(i)];
    const VXCHIP_ITEM c = Describe(s, i);
    int32_t w = 0, h = 0;
    vxChip_ItemSize(&c, &w, &h);
    if (s->wrap) {
      // The test x > P puts the first chip of a row down even when it is wider than the group;
      // without it a wide chip would leave an empty row behind.
      if (x > P && x + w > limit) {
        y += r + h;
        ++row;
        x = P;
      }
    } else {
      // Every chip but the last must leave room for a gap and the overflow chip. With a margin of
      // 3, a gap of 8, three chips 60 wide and an overflow chip 30 wide, the needs are 101, 169
      // and 199: all fit a limit of 200, while at 190 the third is hidden and "+1" goes at x =
      // 139.
      const int32_t need = x + w + (i == Count(s) - 1 ? 0 : ow + g);
      // The first chip stays visible however narrow the group is.
      if (x > P && need > limit) break;
    }
    it.Visible = true;
    it.Rect = VXRECT{x, y, x + w, y + h};
    it.Row = row;
    x += w + g;
  }
  // Reached with i below the count only when the single row ran out of room. The rectangles of the
  // hidden chips are emptied so that no old position is left in them.
  if (i < Count(s)) {
    s->visibleCount = i;
    for (int32_t k = i; k < Count(s); ++k) {
      s->items[static_cast<size_t>(k)].Visible = false;
      vxRect_Clear(&s->items[static_cast<size_t>(k)].Rect);
    }
    const VXCHIP_ITEM over = Overflow(s, Count(s) - i);
    int32_t w2 = 0, h2 = 0;
    vxChip_ItemSize(&over, &w2, &h2);
    s->overflowRect = VXRECT{x, y, x + w2, y + h2};
  }
  // Brings focus back to something that can be seen. A focus of -1 stands for the overflow chip:
  // it takes over when the focused chip is hidden, and once all chips fit again the last chip gets
  // the focus.
  if (Count(s) == 0) s->focusIndex = 0;
  else if (s->visibleCount < Count(s) && s->focusIndex >= s->visibleCount) s->focusIndex = -1;
  else if (s->visibleCount == Count(s) && (s->focusIndex < 0 || s->focusIndex >= Count(s))) s->focusIndex = Count(s) - 1;
}

void Ensure(VXCHIPGRP_STATE* s) {
  if (s->layoutStale) Layout(s);
}

// Part is 0 for nothing, 1 for the body and 2 for the remove button, and index is a chip,
// kChipGroupOverflow or kChipGroupNothing.
void HitTest(VXCHIPGRP_STATE* s, float x, float y, int32_t* index, int32_t* part) {
  Ensure(s);
  for (int32_t i = 0; i < s->visibleCount; ++i) {
    const VXCHIPGRP_ITEM& it = s->items[static_cast<size_t>(i)];
    if (!vxRect_ContainsPoint(&it.Rect, x, y)) continue;
    const VXCHIP_ITEM c = Describe(s, i);
    VXCHIP_LAYOUT l{};
    // The place of the remove button isn't stored, so the chip is laid out again at its own corner
    // to find it.
    vxChip_LayoutItem(&c, it.Rect.left, it.Rect.top, &l);
    *index = i;
    *part = c.Removable && vxRect_ContainsPoint(&l.RemoveHitRect, x, y) ? 2 : 1;
    return;
  }
  if (vxRect_ContainsPoint(&s->overflowRect, x, y)) {
    *index = kChipGroupOverflow;
    *part = 1;
    return;
  }
  *index = kChipGroupNothing;
  *part = 0;
}

// Finds where a dragged chip would be inserted and the line that shows it. The slot runs from 0 to
// visibleCount and counts the dragged chip as still in the list.
void DropSlot(VXCHIPGRP_STATE* s, float x, float y, int32_t* slot, VXRECT* marker) {
  Ensure(s);
  vxRect_Clear(marker);
  *slot = 0;
  if (s->visibleCount == 0) return;
  int32_t bestRow = 0;
  float best = 1e30f;
  for (int32_t i = 0; i < s->visibleCount; ++i) {
    const VXRECT& r = s->items[static_cast<size_t>(i)].Rect;
    // The vertical distance to the row, 0 inside it. The bottom edge is exclusive, hence the + 1.
    // With rows at 3 to 35 and 43 to 75, y = 38 is 4 from the first and 5 from the second, so the
    // first is chosen. On a tie the upper row stays.
    const float d = y < r.top ? r.top - y : y >= r.bottom ? y - r.bottom + 1 : 0;
    if (d < best) best = d, bestRow = s->items[static_cast<size_t>(i)].Row;
  }
  const int32_t g = Px(s, s->itemGap), m = Px(s, 2);
  int32_t last = -1;
  for (int32_t i = 0; i < s->visibleCount; ++i) {
    const VXCHIPGRP_ITEM& it = s->items[static_cast<size_t>(i)];
    if (it.Row != bestRow) continue;
    last = i;
    // The slot lies before the first chip in the row whose centre is to the right of the pointer.
    if ((it.Rect.left + it.Rect.right) / 2.0f > x) {
      *slot = i;
      // Centres the marker in the gap: for a left edge of 71, a gap of 8 and a marker 2 wide it
      // covers 66 to 68, in the middle of the gap from 63 to 71.
      const int32_t mx = it.Rect.left - g / 2 - m / 2;
      *marker = VXRECT{mx, it.Rect.top, mx + m, it.Rect.bottom};
      return;
    }
  }
  // The pointer is past all centres, so the slot is after the row's last chip. last can't be -1,
  // since bestRow came from a visible chip.
  const VXRECT& r = s->items[static_cast<size_t>(last)].Rect;
  *slot = last + 1;
  const int32_t mx = r.right + g / 2 - m / 2;
  *marker = VXRECT{mx, r.top, mx + m, r.bottom};
}

// May be called at any time; without a drag it returns early and causes no repaint.
void EndDrag(VXCHIPGRP_STATE* s) {
  if (!s->dragging && s->dropIndex < 0) return;
  s->dragging = false;
  s->dropIndex = -1;
  vxRect_Clear(&s->dropRect);
  vxWidget_Invalidate(s->widget);
}

// Offers an event to the message callback. True means that the callback has dealt with it; the
// handler acts on that for the left button and the keys and ignores it for the rest.
bool Message(VXCHIPGRP_STATE* s, const VX_EVENT* e, int32_t index, int32_t part) {
  if (!s->basics.onMessage) return false;
  VXCHIPGRP_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->kind == VX_EV_KEYDOWN ? e->key : 0, index, part};
  return s->basics.onMessage(&m);
}

// Does what a click, Enter or Space does on a chip. The overflow chip is handled first because its
// index is negative and would fail the range test.
void Activate(VXCHIPGRP_STATE* s, int32_t i) {
  if (i == kChipGroupOverflow) {
    if (s->onOverflowClick) s->onOverflowClick(s->widget);
    return;
  }
  if (i < 0 || i >= Count(s) || !s->items[static_cast<size_t>(i)].IsEnabled) return;
  const std::u16string key = s->items[static_cast<size_t>(i)].Key;
  switch (s->selectionMode) {
    case VXCHIPGRP_NONE:
      if (s->onItemClick) s->onItemClick(s->widget, i);
      return;
    case VXCHIPGRP_MULTI: {
      const bool on = !IsSelected(s, key);
      if (on) s->selectedKeys.push_back(key);
      else s->selectedKeys.erase(std::find(s->selectedKeys.begin(), s->selectedKeys.end(), key));
      Refresh(s);
      if (s->onSelChange) s->onSelChange(s->widget, i, on);
      return;
    }
    default:
      break;
  }
  if (IsSelected(s, key)) {
    // In this mode a click can't leave the group without a selection; only the single-or-none mode
    // goes on to deselect.
    if (s->selectionMode == VXCHIPGRP_SINGLE) return;
    s->selectedKeys.erase(std::find(s->selectedKeys.begin(), s->selectedKeys.end(), key));
    Refresh(s);
    if (s->onSelChange) s->onSelChange(s->widget, i, false);
    return;
  }
  // The chip that loses the selection must be looked up before the keys are replaced. Its loss is
  // reported before the gain of the new chip, and by then the new selection is already in place.
  int32_t j = -1;
  for (int32_t k = 0; k < Count(s) && j < 0; ++k)
    if (IsSelected(s, s->items[static_cast<size_t>(k)].Key)) j = k;
  s->selectedKeys = {key};
  Refresh(s);
  if (s->onSelChange) {
    if (j >= 0) s->onSelChange(s->widget, j, false);
    s->onSelChange(s->widget, i, true);
  }
}

// Asks onItemRemoving first; false from it keeps the chip.
void Remove(VXCHIPGRP_STATE* s, int32_t i) {
  if (i < 0 || i >= Count(s)) return;
  const VXCHIPGRP_ITEM& it0 = s->items[static_cast<size_t>(i)];
  if (!Removable(s, it0) || !it0.IsEnabled) return;
  // The key is copied because onItemRemoving may change the list, after which it0 and i could no
  // longer be relied on. The item is then found again by key and its conditions are tested again.
  const std::u16string key = it0.Key;
  if (s->onItemRemoving && !s->onItemRemoving(s->widget, i)) return;
  i = FindKey(s, key);
  if (i < 0 || !Removable(s, s->items[static_cast<size_t>(i)]) || !s->items[static_cast<size_t>(i)].IsEnabled) return;
  s->items.erase(s->items.begin() + i);
  s->selectedKeys.erase(std::remove(s->selectedKeys.begin(), s->selectedKeys.end(), key), s->selectedKeys.end());
  // Keeps focus on the same chip: with focus on 3, removing 1 makes it 2. If the focused chip
  // itself goes, its successor takes its index, or the new last chip if there is none.
  if (s->focusIndex != -1 && i < s->focusIndex) --s->focusIndex;
  if (s->focusIndex >= Count(s) || Count(s) == 0) s->focusIndex = std::max(0, Count(s) - 1);
  // These indexes refer to the old order; the next mouse event finds the hot chip afresh.
  s->hotIndex = s->pressedIndex = kChipGroupNothing;
  Refresh(s);
  // The key is passed rather than an index, as the item is gone by now.
  if (s->onItemRemoved) s->onItemRemoved(s->widget, key);
}

// b is the index the chip has afterwards, not a slot between chips. Moving 1 to 3 in A B C D E
// gives A C D B E.
void Move(VXCHIPGRP_STATE* s, int32_t a, int32_t b) {
  if (a == b || a < 0 || a >= Count(s) || b < 0 || b >= Count(s)) return;
  VXCHIPGRP_ITEM it = std::move(s->items[static_cast<size_t>(a)]);
  s->items.erase(s->items.begin() + a);
  s->items.insert(s->items.begin() + b, std::move(it));
  // Focus follows its chip. In that example a focus on B goes from 1 to 3, and one on C goes from
  // 2 to 1; -1, the overflow chip, isn't shifted.
  int32_t& f = s->focusIndex;
  if (f == a) f = b;
  else if (f != -1 && a < f && f <= b) --f;
  else if (f != -1 && b <= f && f < a) ++f;
  s->hotIndex = kChipGroupNothing;
  Refresh(s);
  if (s->onItemMoved) s->onItemMoved(s->widget, a, b);
}

// For the overflow chip this lists the hidden labels, one to a line. After ten it ends with "...",
// so twelve hidden chips give ten labels and that line.
std::u16string TipFor(VXCHIPGRP_STATE* s, int32_t h) {
  Ensure(s);
  if (h == kOverflowTipItem) {
    std::u16string text;
    int32_t listed = 0;
    for (int32_t i = s->visibleCount; i < Count(s); ++i) {
      if (listed == 10) {
        text += u"\n...";
        break;
      }
      if (!text.empty()) text += u'\n';
      text += s->items[static_cast<size_t>(i)].Text;
      ++listed;
    }
    return text;
  }
  if (h < 0 || h >= Count(s)) return std::u16string();
  const VXCHIPGRP_ITEM& it = s->items[static_cast<size_t>(h)];
  // The item's own text wins. Without one a tooltip appears only when the label is cut, and then
  // it shows the full label.
  if (!it.TooltipText.empty()) return it.TooltipText;
  const VXCHIP_ITEM c = Describe(s, h);
  VXCHIP_LAYOUT l{};
  vxChip_LayoutItem(&c, it.Rect.left, it.Rect.top, &l);
  return l.LabelTruncated ? it.Text : std::u16string();
}

// Passed to vxTooltip_Attach; item is a number as given to vxTooltip_SetHotItem, which is why it
// may be kOverflowTipItem.
std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXCHIPGRP_STATE* s = State(owner);
  return s ? TipFor(s, item) : std::u16string();
}

// Draws from back to front: background, chips, overflow chip, drop marker, focus ring. The ring
// comes last so that no chip covers it.
void Paint(VXCHIPGRP_STATE* s, VX_PAINT* p) {
  Ensure(s);
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  for (int32_t i = 0; i < s->visibleCount; ++i) {
    const VXCHIP_ITEM c = Describe(s, i);
    vxChip_PaintItem(p, &s->items[static_cast<size_t>(i)].Rect, &c);
  }
  if (!vxRect_IsEmpty(&s->overflowRect)) {
    const VXCHIP_ITEM c = Overflow(s, Count(s) - s->visibleCount);
    vxChip_PaintItem(p, &s->overflowRect, &c);
  }
  if (s->dragging && !vxRect_IsEmpty(&s->dropRect)) {
    vxPaint_SetFillColor(p, s->colors.FocusRingColor);
    vxPaint_FillRect(p, &s->dropRect);
  }
  if (!s->focused) return;
  vxPaint_SetLineColor(p, s->colors.FocusRingColor);
  // An empty group has no chip to put a ring around, so the whole widget is framed to show the
  // focus.
  if (Count(s) == 0) {
    vxPaint_FrameRoundRect(p, &all, 0, 1);
    return;
  }
  VXRECT ring{};
  if (s->focusIndex >= 0 && s->focusIndex < s->visibleCount) ring = s->items[static_cast<size_t>(s->focusIndex)].Rect;
  else if (s->focusIndex == -1 && s->visibleCount < Count(s)) ring = s->overflowRect;
  if (vxRect_IsEmpty(&ring)) return;
  vxRect_Inflate(&ring, Margin(s), Margin(s));
  vxPaint_FrameRoundRect(p, &ring, vxRect_Height(&ring), 1);
}

// True for a chip that keyboard focus may move to: visible and enabled.
bool Usable(const VXCHIPGRP_STATE* s, int32_t i) {
  return i >= 0 && i < s->visibleCount && s->items[static_cast<size_t>(i)].IsEnabled;
}

// Finds the enabled chip in the row above (d = -1) or below (d = 1) whose centre is nearest to
// that of chip f; on a tie the left one wins. Without such a chip, or from the overflow chip,
// focus stays at f.
int32_t Vertical(VXCHIPGRP_STATE* s, int32_t f, int32_t d) {
  if (f < 0 || f >= s->visibleCount) return f;
  const VXCHIPGRP_ITEM& from = s->items[static_cast<size_t>(f)];
  const int32_t mid = (from.Rect.left + from.Rect.right) / 2;
  int32_t best = -1, dist = 0;
  for (int32_t i = 0; i < s->visibleCount; ++i) {
    const VXCHIPGRP_ITEM& it = s->items[static_cast<size_t>(i)];
    if (!it.IsEnabled || it.Row != from.Row + d) continue;
    const int32_t dd = std::abs((it.Rect.left + it.Rect.right) / 2 - mid);
    if (best < 0 || dd < dist) best = i, dist = dd;
  }
  return best < 0 ? f : best;
}

// The message callback sees each key first. True means that the key was used, even if nothing
// changed.
bool Keys(VXCHIPGRP_STATE* s, VX_WIDGET* node, const VX_EVENT* e) {
  if (!vxWidget_IsEnabled(node)) return false;
  Ensure(s);
  if (Message(s, e, s->focusIndex, 0)) return true;
  if (e->modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) return false;
  // While a chip is held down only Escape works. It clears the pressed chip, so the later button
  // release finds nothing to activate or drop.
  if (s->pressedIndex != kChipGroupNothing) {
    if (e->key != SDLK_ESCAPE) return false;
    s->pressedIndex = kChipGroupNothing;
    EndDrag(s);
    if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
    vxWidget_Invalidate(node);
    return true;
  }
  if (Count(s) == 0) return false;
  const bool hidden = s->visibleCount < Count(s);
  const int32_t f = s->focusIndex;
  int32_t g = f;
  const bool shift = (e->modifiers & SDL_KMOD_SHIFT) != 0;
  switch (e->key) {
    case SDLK_HOME: {
      int32_t first = -1;
      for (int32_t i = 0; i < s->visibleCount && first < 0; ++i)
        if (Usable(s, i)) first = i;
      // With no enabled chip in view, focus goes to the overflow chip if there is one, and
      // otherwise stays.
      g = first >= 0 ? first : hidden ? kChipGroupOverflow : f;
      break;
    }
    case SDLK_END: {
      if (hidden) {
        g = kChipGroupOverflow;
        break;
      }
      for (int32_t i = Count(s) - 1; i >= 0; --i)
        if (s->items[static_cast<size_t>(i)].IsEnabled) {
          g = i;
          break;
        }
      break;
    }
    case SDLK_RIGHT:
      // Shift with an arrow moves the chip itself, by one place and only among the visible chips.
      // The key counts as used even at the end of the row.
      if (shift && s->allowReorder) {
        if (Usable(s, f) && f + 1 < s->visibleCount) Move(s, f, f + 1);
        return true;
      }
      if (f == kChipGroupOverflow) break;
      // What applies if the loop finds no enabled chip to the right: the overflow chip, or no
      // move.
      g = hidden ? kChipGroupOverflow : f;
      for (int32_t i = f + 1; i < s->visibleCount; ++i)
        if (Usable(s, i)) {
          g = i;
          break;
        }
      break;
    case SDLK_LEFT:
      if (shift && s->allowReorder) {
        if (Usable(s, f) && f - 1 >= 0) Move(s, f, f - 1);
        return true;
      }
      // From the overflow chip the search starts at the last visible chip.
      for (int32_t i = (f == kChipGroupOverflow ? s->visibleCount : f) - 1; i >= 0; --i)
        if (Usable(s, i)) {
          g = i;
          break;
        }
      break;
    case SDLK_DOWN:
    case SDLK_UP:
      g = Vertical(s, f, e->key == SDLK_DOWN ? 1 : -1);
      break;
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
      // With flag set the key is still taken, but nothing is activated; the same holds for removal
      // below.
      if (!e->flag) Activate(s, f);
      return true;
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
      if (f < 0 || f >= Count(s) || !Removable(s, s->items[static_cast<size_t>(f)])) return false;
      if (!e->flag) Remove(s, f);
      return true;
    default:
      return false;
  }
  if (g != f) {
    s->focusIndex = g;
    vxWidget_Invalidate(node);
  }
  return true;
}

// The theme gives the base colours and the "ChipGroup" styles are applied on top. VXCHIP_COLORS is
// passed as a flat array of kChipColorSlots values, so the struct must hold nothing but uint32_t
// and the constant must match its number of fields.
void ThemeInto(VXCHIPGRP_STATE* s) {
  const VXTHEME_COLORS base = vxWidget_Theme(s->widget);
  const VXTHEME_COLORS t = vxWidget_RecipeTheme(s->widget, &base);
  s->colors = vxChip_ThemeColors(&t);
  vxTheme_ApplyStyles(s->widget, &t, reinterpret_cast<uint32_t*>(&s->colors), kChipColorSlots, "ChipGroup");
}

}  // namespace

VXCHIP_COLORS vxChipGroup_ThemeColors(const VXTHEME_COLORS* theme) { return vxChip_ThemeColors(theme); }

// The state belongs to the widget once that exists and is deleted on VX_EV_DESTROY; only a failed
// creation deletes it here. The theme and tooltip steps come last because they need the widget.
VX_WIDGET* vxChipGroup_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxChipGroup_InitModule();
  auto* s = new VXCHIPGRP_STATE{};
  vxTooltip_InitSlot(&s->tooltip);
  s->id = id;
  s->keySeparator = u";";
  s->wrap = true;
  s->itemGap = s->rowGap = 8;
  s->maxLabelWidthDesign = -1;
  s->layoutStale = true;
  s->hotIndex = s->pressedIndex = kChipGroupNothing;
  s->dropIndex = -1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxChipGroup_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 1;
  ThemeInto(s);
  vxTooltip_Attach(&s->tooltip, node, TooltipText);
  return node;
}

void vxChipGroup_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  // The group draws with the chip kit, so that module is initialised along with this one.
  vxChip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Declares s and leaves the function when there is no state. It needs a parameter named g;
// functions that return nothing use it with empty brackets.
#define CHG_STATE_OR(value)      \
  VXCHIPGRP_STATE* s = State(g); \
  if (!s) return value

// Without a key the text serves as one. Returns the index the item got, or -1 if the key is empty,
// already in use or contains the separator, which would break the joined key lists. An index out
// of range appends.
int32_t vxChipGroup_AddItem(VX_WIDGET* g, int32_t index, std::u16string_view text, std::u16string_view key) {
  CHG_STATE_OR(-1);
  const std::u16string k(key.empty() ? text : key);
  if (k.empty() || k.find(s->keySeparator) != std::u16string::npos || FindKey(s, k) >= 0) return -1;
  VXCHIPGRP_ITEM it;
  it.Text = text;
  it.Key = k;
  const bool had = !s->items.empty();
  if (index < 0 || index >= Count(s)) index = Count(s);
  s->items.insert(s->items.begin() + index, std::move(it));
  // Keeps focus on the chip that had it. The first chip added must not push the index, as focus 0
  // is already meant for it.
  if (had && s->focusIndex >= index) ++s->focusIndex;
  Refresh(s);
  return index;
}

int32_t vxChipGroup_GetCount(VX_WIDGET* g) {
  CHG_STATE_OR(0);
  return Count(s);
}

bool vxChipGroup_SetItemEnabled(VX_WIDGET* g, int32_t index, bool enabled) {
  CHG_STATE_OR(false);
  if (index < 0 || index >= Count(s)) return false;
  s->items[static_cast<size_t>(index)].IsEnabled = enabled;
  Refresh(s);
  return true;
}

// Joins the keys, not the labels. Items read back through SetItemsText therefore get their key as
// their label.
std::u16string vxChipGroup_GetItemsText(VX_WIDGET* g) {
  CHG_STATE_OR(std::u16string());
  std::u16string out;
  for (size_t i = 0; i < s->items.size(); ++i) {
    if (i) out += s->keySeparator;
    out += s->items[i].Key;
  }
  return out;
}

// Each piece is both label and key. AddItem refuses repeats, so "red;;blue;red" gives two chips.
// The selected keys aren't cleared: a chip that comes back with the same key is selected again.
void vxChipGroup_SetItemsText(VX_WIDGET* g, std::u16string_view text) {
  CHG_STATE_OR();
  s->items.clear();
  s->focusIndex = 0;
  s->hotIndex = s->pressedIndex = kChipGroupNothing;
  for (const std::u16string& piece : Split(text, s->keySeparator)) vxChipGroup_AddItem(g, -1, piece, piece);
  // Needed for a text without pieces, where no AddItem call has refreshed the group.
  Refresh(s);
}

// Lists the keys in item order, whatever order they were selected in, and leaves out those without
// an item.
std::u16string vxChipGroup_GetSelectedKeys(VX_WIDGET* g) {
  CHG_STATE_OR(std::u16string());
  std::u16string out;
  for (const VXCHIPGRP_ITEM& it : s->items) {
    if (!IsSelected(s, it.Key)) continue;
    if (!out.empty()) out += s->keySeparator;
    out += it.Key;
  }
  return out;
}

// Keys may be set before their items are added; they take effect once the items exist. Repeats are
// dropped and onSelChange isn't called.
void vxChipGroup_SetSelectedKeys(VX_WIDGET* g, std::u16string_view text) {
  CHG_STATE_OR();
  s->selectedKeys.clear();
  for (const std::u16string& piece : Split(text, s->keySeparator))
    if (!IsSelected(s, piece)) s->selectedKeys.push_back(piece);
  Normalise(s);
  Refresh(s);
}

std::u16string vxChipGroup_GetKeySeparator(VX_WIDGET* g) {
  CHG_STATE_OR(u";");
  return s->keySeparator;
}

// A separator that occurs in a key is refused, because the joined list couldn't be split back into
// the same keys. An empty one couldn't split at all.
void vxChipGroup_SetKeySeparator(VX_WIDGET* g, std::u16string_view sep) {
  CHG_STATE_OR();
  if (sep.empty()) return;
  for (const VXCHIPGRP_ITEM& it : s->items)
    if (it.Key.find(sep) != std::u16string::npos) return;
  s->keySeparator = sep;
}

int32_t vxChipGroup_GetSelectionMode(VX_WIDGET* g) {
  CHG_STATE_OR(0);
  return s->selectionMode;
}

// A change to a single mode may drop selected keys without a callback. The other modes keep them
// all, including VXCHIPGRP_NONE.
void vxChipGroup_SetSelectionMode(VX_WIDGET* g, int32_t mode) {
  CHG_STATE_OR();
  if (mode < 0 || mode > 3) return;
  s->selectionMode = mode;
  Normalise(s);
  Refresh(s);
}

void vxChipGroup_SetRemovable(VX_WIDGET* g, bool on) {
  CHG_STATE_OR();
  s->removable = on;
  Refresh(s);
}
bool vxChipGroup_GetRemovable(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->removable;
  return false;
}

void vxChipGroup_SetWrap(VX_WIDGET* g, bool on) {
  CHG_STATE_OR();
  s->wrap = on;
  Refresh(s);
}
bool vxChipGroup_GetWrap(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->wrap;
  return false;
}

bool vxChipGroup_GetAllowReorder(VX_WIDGET* g) {
  CHG_STATE_OR(false);
  return s->allowReorder;
}

void vxChipGroup_SetAllowReorder(VX_WIDGET* g, bool on) {
  CHG_STATE_OR();
  s->allowReorder = on;
  // A drag in progress must end here, or its drop marker would stay on screen.
  if (!on) EndDrag(s);
}

void vxChipGroup_SetGaps(VX_WIDGET* g, int32_t itemGap, int32_t rowGap) {
  CHG_STATE_OR();
  s->itemGap = std::max(0, itemGap);
  s->rowGap = std::max(0, rowGap);
  Refresh(s);
}
// Either pointer may be null if that gap isn't wanted.
void vxChipGroup_GetGaps(VX_WIDGET* g, int32_t* itemGap, int32_t* rowGap) {
  const auto* s = State(g);
  if (itemGap) *itemGap = s ? s->itemGap : 0;
  if (rowGap) *rowGap = s ? s->rowGap : 0;
}

void vxChipGroup_SetSize(VX_WIDGET* g, int32_t size) {
  CHG_STATE_OR();
  if (size < 0 || size > 1) return;
  s->chipTemplate.Size = size;
  Refresh(s);
}
int32_t vxChipGroup_GetSize(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->chipTemplate.Size;
  return 0;
}

void vxChipGroup_SetShape(VX_WIDGET* g, int32_t shape) {
  CHG_STATE_OR();
  if (shape < 0 || shape > 1) return;
  s->chipTemplate.Shape = shape;
  Refresh(s);
}
int32_t vxChipGroup_GetShape(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->chipTemplate.Shape;
  return 0;
}

void vxChipGroup_SetAppearance(VX_WIDGET* g, int32_t appearance) {
  CHG_STATE_OR();
  if (appearance < 0 || appearance > 1) return;
  s->chipTemplate.Appearance = appearance;
  Refresh(s);
}
int32_t vxChipGroup_GetAppearance(VX_WIDGET* g) {
  if (const auto* s = State(g)) return s->chipTemplate.Appearance;
  return 0;
}

// Negative widths become 0, so the initial -1, which stands for the default width, can't be set
// again here.
void vxChipGroup_SetMaxLabelWidth(VX_WIDGET* g, int32_t dp) {
  CHG_STATE_OR();
  s->maxLabelWidthDesign = std::max(0, dp);
  Refresh(s);
}
int32_t vxChipGroup_GetMaxLabelWidth(VX_WIDGET* g) {
  // Its chips cut at the default width until one is set.
  if (const auto* s = State(g)) return s->maxLabelWidthDesign < 0 ? kChipMaxLabelWidth : s->maxLabelWidthDesign;
  return 0;
}

void vxChipGroup_GetColors(VX_WIDGET* g, VXCHIP_COLORS* out) { vxBasics_GetColors(State(g), out); }

// Null switches a callback off, here and in the setters below, since each call is preceded by a
// test.
void vxChipGroup_SetItemClickCallback(VX_WIDGET* g, CHG_ItemClickCallbackSub cb) {
  CHG_STATE_OR();
  s->onItemClick = cb;
}
void vxChipGroup_SetSelChangeCallback(VX_WIDGET* g, CHG_SelChangeCallbackSub cb) {
  CHG_STATE_OR();
  s->onSelChange = cb;
}
void vxChipGroup_SetItemRemovingCallback(VX_WIDGET* g, CHG_ItemRemovingCallbackFunc cb) {
  CHG_STATE_OR();
  s->onItemRemoving = cb;
}
void vxChipGroup_SetItemRemovedCallback(VX_WIDGET* g, CHG_ItemRemovedCallbackSub cb) {
  CHG_STATE_OR();
  s->onItemRemoved = cb;
}
void vxChipGroup_SetOverflowClickCallback(VX_WIDGET* g, CHG_OverflowClickCallbackSub cb) {
  CHG_STATE_OR();
  s->onOverflowClick = cb;
}
void vxChipGroup_SetItemMovedCallback(VX_WIDGET* g, CHG_ItemMovedCallbackSub cb) {
  CHG_STATE_OR();
  s->onItemMoved = cb;
}
void vxChipGroup_SetMessageCallback(VX_WIDGET* g, CHG_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(g), cb); }

// Runs a pending layout first. A hidden chip or an index out of range gives an empty rectangle.
VXRECT vxChipGroup_GetItemRect(VX_WIDGET* g, int32_t index) {
  CHG_STATE_OR(VXRECT{});
  Ensure(s);
  return index >= 0 && index < Count(s) ? s->items[static_cast<size_t>(index)].Rect : VXRECT{};
}

VXRECT vxChipGroup_GetOverflowRect(VX_WIDGET* g) {
  CHG_STATE_OR(VXRECT{});
  Ensure(s);
  return s->overflowRect;
}

int32_t vxChipGroup_GetVisibleCount(VX_WIDGET* g) {
  CHG_STATE_OR(0);
  Ensure(s);
  return s->visibleCount;
}

// -1 means the overflow chip. No layout is run, so an index that Layout would correct is returned
// as it stands.
int32_t vxChipGroup_GetFocusIndex(VX_WIDGET* g) {
  CHG_STATE_OR(0);
  return s->focusIndex;
}

// Translates the public overflow index into the number TipFor expects.
std::u16string vxChipGroup_TooltipFor(VX_WIDGET* g, int32_t item) {
  CHG_STATE_OR(std::u16string());
  return TipFor(s, item == kChipGroupOverflow ? kOverflowTipItem : item);
}

bool vxChipGroup_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCHIPGRP_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_SCALE:
      Refresh(s);
      return true;
    case VX_EV_MOUSEMOVE: {
      if (!vxWidget_IsEnabled(node)) return true;
      int32_t i = 0, part = 0;
      HitTest(s, e->x, e->y, &i, &part);
      // A disabled chip counts as nothing, so it gets neither a hot look nor a tooltip.
      if (i >= 0 && !s->items[static_cast<size_t>(i)].IsEnabled) i = kChipGroupNothing, part = 0;
      if (i != s->hotIndex || part != s->hotPart) {
        s->hotIndex = i;
        s->hotPart = part;
        vxWidget_Invalidate(node);
      }
      // Only the body of a real chip can be dragged. The pointer must first go more than 4 design
      // units from the press point, so a slightly shaky click stays a click.
      if (s->allowReorder && s->pressedIndex >= 0 && s->pressedPart == 1) {
        const float limit = static_cast<float>(Px(s, 4));
        if (!s->dragging && (std::fabs(e->x - s->pressX) > limit || std::fabs(e->y - s->pressY) > limit)) {
          s->dragging = true;
          vxTooltip_Hide(&s->tooltip);
        }
        if (s->dragging) {
          int32_t slot = 0;
          VXRECT marker{};
          DropSlot(s, e->x, e->y, &slot, &marker);
          // Most moves leave the marker where it is, and those need no repaint.
          if (slot != s->dropIndex || std::memcmp(&marker, &s->dropRect, sizeof marker) != 0) {
            s->dropIndex = slot;
            s->dropRect = marker;
            vxWidget_Invalidate(node);
          }
          Message(s, e, i, part);
          return true;
        }
      }
      vxTooltip_SetHotItem(&s->tooltip, i == kChipGroupOverflow ? kOverflowTipItem : i < 0 ? -1 : i);
      Message(s, e, i, part);
      return true;
    }
    case VX_EV_LEAVE:
      // While a button press is held the hot chip is kept; the release works it out again.
      if (s->pressedIndex == kChipGroupNothing && s->hotIndex != kChipGroupNothing) {
        s->hotIndex = kChipGroupNothing;
        s->hotPart = 0;
        vxWidget_Invalidate(node);
      }
      Message(s, e, kChipGroupNothing, 0);
      return true;
    case VX_EV_LBUTTONDOWN: {
      if (!vxWidget_IsEnabled(node)) return true;
      int32_t i = 0, part = 0;
      HitTest(s, e->x, e->y, &i, &part);
      vxTooltip_Hide(&s->tooltip);
      vxHost_SetFocus(node->host, node);
      // The group takes focus before the callback is asked, so a callback that returns true stops
      // the press but not the focus.
      if (Message(s, e, i, part) || i == kChipGroupNothing) return true;
      if (i >= 0 && !s->items[static_cast<size_t>(i)].IsEnabled) return true;
      s->pressedIndex = i;
      s->pressedPart = part;
      s->pressX = e->x;
      s->pressY = e->y;
      s->focusIndex = i;
      s->hotIndex = i;
      s->hotPart = part;
      // With the mouse captured, moves and the release still arrive when the pointer leaves the
      // group.
      vxWidget_SetCapture(node);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_LBUTTONUP: {
      // Read before anything else, because the next steps clear the press and the drag.
      const int32_t p = s->pressedIndex, pp = s->pressedPart;
      const bool dragged = s->dragging;
      if (dragged) EndDrag(s);
      s->pressedIndex = kChipGroupNothing;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      int32_t i = 0, part = 0;
      HitTest(s, e->x, e->y, &i, &part);
      // With the pointer released outside the group nothing may stay hot.
      const bool hovered = node->host && node->host->hover == node;
      s->hotIndex = hovered ? i : kChipGroupNothing;
      s->hotPart = part;
      vxWidget_Invalidate(node);
      if (Message(s, e, i, part)) return true;
      if (dragged) {
        if (vxControl_Inside(node, e->x, e->y) && p >= 0 && p < Count(s)) {
          int32_t slot = 0;
          VXRECT marker{};
          DropSlot(s, e->x, e->y, &slot, &marker);
          // The slot counts the dragged chip, while Move wants the index after it is taken out, so
          // a move to the right is one less: chip 1 dropped at slot 4 goes to 3. Slots 1 and 2
          // both come to 1, which Move ignores.
          Move(s, p, p < slot ? slot - 1 : slot);
        }
        return true;
      }
      // A click counts only if press and release hit the same part of the same chip.
      if (p != kChipGroupNothing && i == p && part == pp) {
        if (part == 2) Remove(s, p);
        else if (part == 1) Activate(s, p);
      }
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP: {
      int32_t i = 0, part = 0;
      HitTest(s, e->x, e->y, &i, &part);
      Message(s, e, i, part);
      return true;
    }
    // The press is dropped without any action, so a drag cut short leaves the order as it was.
    case VX_EV_CAPTURELOST:
      s->pressedIndex = kChipGroupNothing;
      EndDrag(s);
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      s->focused = e->kind == VX_EV_FOCUSIN;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN:
      return Keys(s, node, e);
    case VX_EV_ENABLED:
      // A group that is being disabled lets go of press, hover, drag and tooltip, since its mouse
      // moves no longer update them.
      if (!e->flag) {
        s->pressedIndex = s->hotIndex = kChipGroupNothing;
        EndDrag(s);
        vxTooltip_Hide(&s->tooltip);
      }
      Refresh(s);
      return true;
    // Only the colours are read again here, so a repaint is enough and the layout stays valid.
    case VX_EV_THEME:
      ThemeInto(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      // The tooltip slot lies inside the state, so it has to be detached before the state is
      // deleted.
      vxTooltip_Detach(&s->tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
