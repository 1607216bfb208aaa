// The combo box's drop-down list: a popup host whose one widget paints the
// rows and takes the keys while it is open. The popup's close callback is the
// one place that tears the list state down, whatever closed the popup.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxComboBox/vxComboBoxInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace vxcombo {

namespace {

// The one combo box whose list is open, program-wide.
VXCOMBOBOX_STATE* g_open = nullptr;

// Declared ahead of its body because ListState compares a node's handler with this address to
// recognise the list widget.
bool ListHandler(VX_WIDGET* node, VX_EVENT* event);

VXCOMBOBOX_STATE* ListState(VX_WIDGET* list) { return vxWidget_StateOf<VXCOMBOBOX_STATE>(list, ListHandler); }

int32_t Count(const VXCOMBOBOX_STATE* s) { return static_cast<int32_t>(s->items.size()); }

// At least 1 even for an empty list, so the divisions and page steps built on it stay sane: 5
// items with listMaxRows 8 give 5, 30 items give 8.
int32_t VisibleRows(const VXCOMBOBOX_STATE* s) { return std::max(1, std::min(Count(s), s->listMaxRows)); }

// Tests the same condition under which OpenList creates the scroll bar; the two must agree, or
// rows would run under the bar or leave a blank strip.
int32_t ScrollWidth(const VXCOMBOBOX_STATE* s) {
  return Count(s) > s->listMaxRows ? vxControl_Scale(s->widget, 12) : 0;
}

int32_t MaxTop(const VXCOMBOBOX_STATE* s) { return std::max(0, Count(s) - VisibleRows(s)); }

// Rows start one pixel in, inside the border. With listItemHeight 20 and topRow 3, index 5 is the
// third visible row and spans y 41 to 61. False means the item is scrolled out of view or no list
// exists.
bool RowRect(const VXCOMBOBOX_STATE* s, int32_t index, VXRECT* out) {
  const int32_t r = index - s->topRow;
  if (r < 0 || r >= VisibleRows(s) || !s->list) return false;
  const int32_t h = s->listItemHeight;
  vxRect_Set(out, 1, 1 + r * h, s->list->width - 1 - ScrollWidth(s), 1 + (r + 1) * h);
  return true;
}

int32_t HitTest(const VXCOMBOBOX_STATE* s, float x, float y) {
  if (!s->list || x < 1 || y < 1 || x >= static_cast<float>(s->list->width - 1 - ScrollWidth(s))) return -1;
  // The bottom border falls out through the row check: with 8 rows of 20 pixels, y 161 gives (161
  // - 1) / 20 = 8, which is no visible row.
  const int32_t r = (static_cast<int32_t>(std::lround(y)) - 1) / std::max(1, s->listItemHeight);
  if (r < 0 || r >= VisibleRows(s)) return -1;
  const int32_t i = s->topRow + r;
  return i < Count(s) ? i : -1;
}

// Does not clamp, so callers pass a value within 0 and MaxTop. topRow is stored before the bar is
// told, so a ScrollMoved call in answer would find the same position.
void SetTop(VXCOMBOBOX_STATE* s, int32_t top) {
  if (top == s->topRow) return;
  s->topRow = top;
  if (s->listScroll) vxVScrollBar_SetPos(s->listScroll, top);
  vxWidget_Invalidate(s->list);
}

void ScrollIntoView(VXCOMBOBOX_STATE* s, int32_t i) {
  if (i < 0) return;
  const int32_t rows = VisibleRows(s);
  const int32_t maxTop = MaxTop(s);
  // Scrolls by the least amount that shows the item. With 30 items, 8 rows and topRow 0, item 10
  // gives 10 - 8 + 1 = 3, which puts it on the last row.
  if (i < s->topRow) SetTop(s, std::min(i, maxTop));
  else if (i >= s->topRow + rows) SetTop(s, std::max(0, std::min(i - rows + 1, maxTop)));
}

// A negative index leaves the highlight alone, so a search that found no enabled item changes
// nothing. Scrolling runs even for an unchanged index, because the wheel may have moved the
// highlighted row out of view.
void Highlight(VXCOMBOBOX_STATE* s, int32_t i) {
  if (i < 0) return;
  if (i != s->highlighted) {
    s->highlighted = i;
    vxWidget_Invalidate(s->list);
  }
  ScrollIntoView(s, i);
}

int32_t FirstEnabled(const VXCOMBOBOX_STATE* s) {
  for (int32_t i = 0; i < Count(s); ++i)
    if (ItemEnabled(s, i)) return i;
  return -1;
}

int32_t LastEnabled(const VXCOMBOBOX_STATE* s) {
  for (int32_t i = Count(s) - 1; i >= 0; --i)
    if (ItemEnabled(s, i)) return i;
  return -1;
}

// The next enabled item in a direction, wrapping around the ends.
int32_t Wrapped(const VXCOMBOBOX_STATE* s, int32_t from, int32_t dir) {
  const int32_t n = Count(s);
  if (n == 0) return -1;
  int32_t i = from;
  // Without a starting item the walk begins just outside the list, so the first step lands on item
  // 0 going down or on the last item going up.
  if (i < 0) i = dir > 0 ? -1 : n;
  for (int32_t k = 0; k < n; ++k) {
    // The second modulo repairs the negative remainder of C++: from 0 upwards with n = 5, -1 % 5
    // is -1, plus 5 is 4. After n steps the walk is back at its start, so a lone enabled item
    // finds itself.
    i = ((i + dir) % n + n) % n;
    if (ItemEnabled(s, i)) return i;
  }
  return -1;
}

// Moves by one row less than a page, counting enabled items only and stopping at the ends instead
// of wrapping. With 8 visible rows, all enabled, highlight 3 goes to 10; with no highlight, paging
// down reaches 6. If the end comes first, the last enabled item passed is the answer.
int32_t Paged(const VXCOMBOBOX_STATE* s, int32_t dir) {
  const int32_t steps = VisibleRows(s) - 1;
  if (steps < 1) return s->highlighted;
  if (s->highlighted < 0 && dir < 0) return -1;
  int32_t at = s->highlighted < 0 ? -1 : s->highlighted;
  int32_t reached = s->highlighted;
  for (int32_t moved = 0; moved < steps;) {
    at += dir;
    if (at < 0 || at >= Count(s)) break;
    if (ItemEnabled(s, at)) {
      reached = at;
      ++moved;
    }
  }
  return reached;
}

// The close is requested before SelectNotify runs the program's selection callback. The index must
// already have passed ItemEnabled.
void Choose(VXCOMBOBOX_STATE* s, int32_t index) {
  CloseList(s);
  SelectNotify(s, index);
}

void ScrollMoved(VX_WIDGET* bar, int64_t pos) {
  VXCOMBOBOX_STATE* s = ListState(vxWidget_Parent(bar));
  if (!s) return;
  // Writes topRow directly, since SetTop would send the position back to the bar that reported it.
  // The clamp comes before the narrowing from 64 bits.
  s->topRow = static_cast<int32_t>(std::clamp<int64_t>(pos, 0, MaxTop(s)));
  vxWidget_Invalidate(s->list);
}

int32_t PopupClosed(VX_HOST* popup) {
  auto* s = static_cast<VXCOMBOBOX_STATE*>(popup->userData);
  // Turns away a popup the record doesn't hold: one already torn down, or one OpenList closes
  // because its list widget could not be created. In that last case OpenList reports the closing
  // itself.
  if (!s || s->popup != popup) return 0;
  popup->userData = nullptr;
  const bool wasOpen = s->open;
  // Events that still reach the list widget now find no record and ListHandler ignores them.
  if (s->list) s->list->state = nullptr;
  s->popup = nullptr;
  s->list = nullptr;
  s->listScroll = nullptr;
  s->open = false;
  s->closedAtPress = vxHost_PressSerial();
  if (g_open == s) g_open = nullptr;
  vxWidget_Invalidate(s->widget);
  // Comes last, when all fields already say closed, so the program's callback can't see a
  // half-closed list.
  if (wasOpen && s->onDropDown) s->onDropDown(s->widget, false);
  return 0;
}

void PaintList(VXCOMBOBOX_STATE* s, VX_PAINT* p) {
  VX_WIDGET* list = s->list;
  const VXRECT all{0, 0, list->width, list->height};
  vxPaint_SetFillColor(p, s->listBack);
  vxPaint_FillRect(p, &all);
  const float scale = list->host ? list->host->scale : 1.0f;
  // The check mark's unit, 3 pixels at scale 1 and never under 2. With d = 3 the stroke runs from
  // (cx - 6, cy) through (cx - 1, cy + 4) to (cx + 6, cy - 4).
  const int32_t d = std::max(2, static_cast<int32_t>(std::lround(3.0f * scale)));
  if (TTF_Font* font = Font(s)) vxPaint_SetFont(p, font);
  const int32_t last = std::min(Count(s), s->topRow + VisibleRows(s));
  for (int32_t i = s->topRow; i < last; ++i) {
    VXRECT row;
    if (!RowRect(s, i, &row)) continue;
    const VXCOMBOBOX_ITEM& item = s->items[static_cast<size_t>(i)];
    uint32_t text = s->listText;
    if (!item.enabled) {
      text = s->listDisabledText;
    } else if (i == s->highlighted) {
      vxPaint_SetFillColor(p, s->listHotBack);
      vxPaint_FillRect(p, &row);
      text = s->listHotText;
    }
    if (i == s->selected) {
      const int32_t cx = row.left + s->checkWidth / 2;
      const int32_t cy = (row.top + row.bottom) / 2;
      const VXPOINT mark[3] = {{cx - 2 * d, cy}, {cx - d / 2, cy + 3 * d / 2}, {cx + 2 * d, cy - 3 * d / 2}};
      vxPaint_SetLineColor(p, text);
      vxPaint_Polyline(p, mark, 3, 2);
    }
    VXRECT tr = row;
    tr.left += s->checkWidth;
    tr.right -= s->listTextPadRight;
    if (!vxRect_IsEmpty(&tr)) {
      vxPaint_SetTextColor(p, text);
      vxPaint_DrawText(p, item.text, &tr, VX_TEXT_ELLIPSIS);
    }
  }
  // The border is drawn after the rows so that nothing painted for them covers it.
  vxPaint_SetLineColor(p, s->listBorder);
  vxPaint_FrameRoundRect(p, &all, 0, 1);
}

bool ListKeys(VXCOMBOBOX_STATE* s, const VX_EVENT* e) {
  const bool alt = (e->modifiers & SDL_KMOD_ALT) != 0;
  switch (e->key) {
    case SDLK_UP:
    case SDLK_DOWN:
      if (alt) {
        CloseList(s);
        return true;
      }
      Highlight(s, Wrapped(s, s->highlighted, e->key == SDLK_UP ? -1 : 1));
      return true;
    case SDLK_HOME:
      Highlight(s, FirstEnabled(s));
      return true;
    case SDLK_END:
      Highlight(s, LastEnabled(s));
      return true;
    case SDLK_PAGEUP:
      Highlight(s, Paged(s, -1));
      return true;
    case SDLK_PAGEDOWN:
      Highlight(s, Paged(s, 1));
      return true;
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
      if (ItemEnabled(s, s->highlighted)) Choose(s, s->highlighted);
      else CloseList(s);
      return true;
    case SDLK_TAB:
    case SDLK_F4:
      CloseList(s);
      return true;
    default:
      return false;
  }
}

bool ListHandler(VX_WIDGET* node, VX_EVENT* e) {
  // The drop-down list's node is of its own kind and carries the combo's record.
  VXCOMBOBOX_STATE* s = static_cast<VXCOMBOBOX_STATE*>(node ? node->state : nullptr);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintList(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      // Leaving the rows or crossing a disabled one keeps the last highlight, so the keys continue
      // from there.
      const int32_t i = HitTest(s, e->x, e->y);
      if (ItemEnabled(s, i) && i != s->highlighted) {
        s->highlighted = i;
        vxWidget_Invalidate(node);
      }
      return true;
    }
    // The press is only consumed; the choice falls on release, so the user can still drag to
    // another row.
    case VX_EV_LBUTTONDOWN:
      return true;
    case VX_EV_LBUTTONUP: {
      const int32_t i = HitTest(s, e->x, e->y);
      if (ItemEnabled(s, i)) Choose(s, i);
      return true;
    }
    case VX_EV_WHEEL: {
      // Fractions from fine-grained wheels add up until they make a whole step: three events of
      // 0.4 reach 1.2, scroll three rows towards the top and leave 0.2.
      s->listWheel += e->wheelY;
      const int32_t steps = static_cast<int32_t>(std::trunc(s->listWheel));
      if (steps == 0) return true;
      s->listWheel -= static_cast<float>(steps);
      SetTop(s, std::clamp(s->topRow - 3 * steps, 0, MaxTop(s)));
      return true;
    }
    case VX_EV_KEYDOWN:
      return ListKeys(s, e);
    case VX_EV_DESTROY:
      // The record belongs to the combo box, so the list only lets go of it and must not delete
      // it.
      node->state = nullptr;
      return true;
    default:
      return false;
  }
}

}  // namespace

void OpenList(VXCOMBOBOX_STATE* s) {
  if (!s->enabled || s->open) return;
  vxTooltip_Hide(&s->basics.tooltip);
  VX_WIDGET* w = s->widget;
  VX_HOST* host = w->host;
  // The program is told before the items are checked, so it can fill the list in this callback.
  if (s->onDropDown) {
    s->onDropDown(w, true);
    // The callback may have destroyed the box (its state with it) or disabled it.
    if (!vxControl_InTree(host, w) || State(w) != s) return;
  }
  // Each opening already announced with true must be answered with false when no list appears.
  auto failed = [&] {
    if (s->onDropDown) s->onDropDown(w, false);
  };
  if (s->items.empty() || !s->enabled || !host) {
    failed();
    return;
  }
  if (g_open && g_open != s) CloseList(g_open);
  if (s->layoutStale) Layout(s);
  VXRECT anchor = s->content;
  if (vxRect_IsEmpty(&anchor)) vxRect_Set(&anchor, 0, 0, w->width, w->height);
  VXRECT win;
  vxWidget_WindowRect(w, &win);
  vxRect_Offset(&anchor, win.left, win.top);
  // A fresh layout that shows text has measured the items in the same font;
  // measuring 100,000 texts again would cost the opening a frame or more.
  int32_t widest = 0;
  if (!s->layoutStale && TextShown(s)) {
    widest = s->widest;
  } else {
    TTF_Font* font = Font(s);
    for (const VXCOMBOBOX_ITEM& item : s->items) widest = std::max(widest, vxFont_UTextWidth(font, item.text));
  }
  // These 2 pixels make up for the border columns RowRect leaves out. Check column 20, text 100,
  // right padding 8 and bar 12 give width 142; the row spans 1 to 129, and less 28 its text gets
  // exactly 100.
  widest += 2;
  const int32_t sb = ScrollWidth(s);
  const int32_t rows = VisibleRows(s);
  const int32_t width = std::max(s->checkWidth + widest + s->listTextPadRight + sb, vxRect_Width(&anchor));
  const int32_t height = rows * s->listItemHeight + 2;
  int32_t x = 0, y = 0;
  vxHost_PlacePopup(w->host, &anchor, width, height, false, &x, &y);
  VX_HOST* popup = vxHost_CreatePopup(w->host, x, y, width, height, VX_HOST_POPUP, 0);
  if (!popup) {
    failed();
    return;
  }
  popup->background = s->listBack;
  popup->userData = s;
  popup->onClose = PopupClosed;
  VX_WIDGET* list = vxHost_CreateWidget(popup, s->id, ListHandler, s);
  if (!list) {
    vxHost_Close(popup);
    failed();
    return;
  }
  // Recorded only once both popup and list exist; PopupClosed relies on this to ignore a failed
  // opening.
  s->popup = popup;
  s->list = list;
  list->tabStop = 1;
  vxWidget_SetBounds(list, 0, 0, width, height);
  s->topRow = 0;
  s->listWheel = 0;
  s->listScroll = nullptr;
  if (Count(s) > s->listMaxRows) {
    s->listScroll = vxVScrollBar_Create(list, s->id);
    vxWidget_SetBounds(s->listScroll, width - sb - 1, 1, sb, rows * s->listItemHeight);
    vxVScrollBar_SetRange(s->listScroll, Count(s), rows, 0);
    vxVScrollBar_SetScrollCallback(s->listScroll, ScrollMoved);
  }
  // Needs topRow reset and the scroll bar ready, because scrolling to the selection may set the
  // bar's position.
  s->highlighted = ItemEnabled(s, s->selected) ? s->selected : -1;
  ScrollIntoView(s, s->highlighted);
  s->open = true;
  g_open = s;
  vxHost_Show(popup);
  vxHost_SetFocus(popup, list);
  vxWidget_Invalidate(w);
}

// Clears no fields itself; that is left to PopupClosed. Without a popup it does nothing.
void CloseList(VXCOMBOBOX_STATE* s) {
  if (s->popup) vxHost_Close(s->popup);
}

void DetachList(VXCOMBOBOX_STATE* s) {
  VX_HOST* popup = s->popup;
  if (!popup) return;
  // Both links are cut before the close, so PopupClosed does not run on a record about to vanish
  // and onDropDown stays silent.
  popup->userData = nullptr;
  popup->onClose = nullptr;
  if (s->list) s->list->state = nullptr;
  s->popup = nullptr;
  s->list = nullptr;
  s->listScroll = nullptr;
  s->open = false;
  if (g_open == s) g_open = nullptr;
  vxHost_Close(popup);
}

void InvalidateList(VXCOMBOBOX_STATE* s) {
  if (s->list) vxWidget_Invalidate(s->list);
  // The popup holds its own copy of the colour, taken when the list opened.
  if (s->popup) s->popup->background = s->listBack;
}

}  // namespace vxcombo
