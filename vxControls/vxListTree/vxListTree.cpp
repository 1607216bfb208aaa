/*
 * Runs a scrolling list whose tree is a flat vector of rows, each with a level; a row's children
 * are the deeper rows right after it. The vector visible holds, in rising order, the indexes of
 * the rows not hidden under a collapsed one, and scrolling, hit tests and painting count in
 * positions of that vector, while selection, checks and editing count in row indexes. Changes to
 * the rows pass through Structure, Appended or LastRemoved, which bring visible up to date and end
 * in Reposition, or are held back while an update is open. The outer node owns the state; its rows
 * area takes mouse and keyboard input and finds the state through its parent. Program callbacks
 * may add or remove rows, so indexes held across them live in fields that HeldRows lists.
 */
#include "vxControls/vxListTree/vxListTree.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

bool g_init = false;

VXLISTTREE_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXLISTTREE_STATE>(node, vxListTree_Handler); }
// The rows area has no state of its own; its parent is the outer node.
VXLISTTREE_STATE* RowsState(VX_WIDGET* rows) {
  // A widget counts as a rows area only if the state of its parent names it as such, so another
  // child of the list, such as the header, yields null.
  VXLISTTREE_STATE* s = rows ? State(rows->parent) : nullptr;
  return (s && s->rowsArea == rows) ? s : nullptr;
}

int64_t Count(const VXLISTTREE_STATE* s) { return static_cast<int64_t>(s->rows.size()); }
int64_t VisCount(const VXLISTTREE_STATE* s) { return static_cast<int64_t>(s->visible.size()); }
bool Valid(const VXLISTTREE_STATE* s, int64_t r) { return s && r >= 0 && r < Count(s); }
VXLISTTREE_ROW& Row(VXLISTTREE_STATE* s, int64_t r) { return s->rows[static_cast<size_t>(r)]; }

int64_t RowPx(VXLISTTREE_STATE* s) {
  // Zero marks the cached pixel height as stale; setting the row height and a change of scale put
  // it back to zero. The result is at least 1, so the divisions by it below cannot fail.
  if (s->rowHeightPx == 0) s->rowHeightPx = std::max<int64_t>(1, vxControl_Scale(s->node, static_cast<int32_t>(s->rowHeight)));
  return s->rowHeightPx;
}
// Whole rows that fit. It is 0 when the area is lower than one row, and callers that need at least
// one row raise it to 1 themselves.
int64_t Page(VXLISTTREE_STATE* s) { return s->rowsArea->height / RowPx(s); }
// The last scroll position that still fills the page: 30 visible rows with a page of 8 give 22. A
// list that fits gives 0.
int64_t MaxTop(VXLISTTREE_STATE* s) { return std::max<int64_t>(0, VisCount(s) - Page(s)); }

// One look at the next row is enough, because children follow their parent directly.
bool HasChildren(VXLISTTREE_STATE* s, int64_t r) { return r + 1 < Count(s) && Row(s, r + 1).Level > Row(s, r).Level; }
bool Expandable(VXLISTTREE_STATE* s, int64_t r) { return Row(s, r).IsGroup || HasChildren(s, r); }

// Position of a row among the visible rows, or -1.
int64_t VisPos(VXLISTTREE_STATE* s, int64_t r) {
  // A binary search, which works because visible is kept in rising order. A row hidden under a
  // collapsed one, and an index of -1, give -1.
  auto it = std::lower_bound(s->visible.begin(), s->visible.end(), r);
  return (it != s->visible.end() && *it == r) ? it - s->visible.begin() : -1;
}

void Repaint(VXLISTTREE_STATE* s) { vxWidget_Invalidate(s->rowsArea); }

bool EndEdit(VXLISTTREE_STATE* s, bool commit);
void CommitEdit(VXLISTTREE_STATE* s) { EndEdit(s, true); }

void Layout(VXLISTTREE_STATE* s);

void UpdateScrollBar(VXLISTTREE_STATE* s) {
  // Whether the bar is needed is asked after it has the new range. The answer is stored before
  // Layout runs, since Layout reads scrollBarNeeded to decide how much width the rows lose to the
  // bar.
  vxVScrollBar_SetRange(s->scrollBar, VisCount(s), std::max<int64_t>(1, Page(s)), s->topPos);
  const bool needed = vxVScrollBar_IsScrollable(s->scrollBar);
  if (needed != s->scrollBarNeeded) {
    s->scrollBarNeeded = needed;
    Layout(s);
  }
}

// Notes which row stands at the top, so that Reposition can find that row's place once the visible
// rows have changed around it.
void TopFollows(VXLISTTREE_STATE* s) {
  if (s->topPos >= 0 && s->topPos < VisCount(s)) s->topRow = s->visible[static_cast<size_t>(s->topPos)];
}

void SetTopPos(VXLISTTREE_STATE* s, int64_t t) {
  t = std::clamp<int64_t>(t, 0, MaxTop(s));
  if (t != s->topPos) {
    // The edit box was placed for the old scroll position and does not move with the rows, so an
    // open edit is stored before the rows move.
    CommitEdit(s);
    s->topPos = t;
    Repaint(s);
  }
  // Done even when the position stays, so that topRow names the row at topPos in the present
  // visible rows.
  TopFollows(s);
}

void Reposition(VXLISTTREE_STATE* s) {
  if (s->visible.empty()) {
    s->topRow = 0;
    s->topPos = 0;
  } else {
    const int64_t r = std::clamp<int64_t>(s->topRow, 0, Count(s) - 1);
    // Finds the last visible row at or before topRow, so a top row that has just been hidden gives
    // way to a visible row above it. With visible rows 0, 1, 5 and topRow 3, upper_bound stops at
    // 5 and the position becomes 1, which is row 1.
    auto it = std::upper_bound(s->visible.begin(), s->visible.end(), r);
    const int64_t p = std::max<int64_t>(0, (it - s->visible.begin()) - 1);
    // Keeps the last page full: after rows are lost the position moves back so far that no empty
    // space opens below the last row, unless the whole list fits.
    const int64_t np = std::max<int64_t>(0, std::min(p, VisCount(s) - Page(s)));
    if (np != s->topPos) {
      CommitEdit(s);
      s->topPos = np;
    }
    TopFollows(s);
  }
  Repaint(s);
  UpdateScrollBar(s);
}

void Rebuild(VXLISTTREE_STATE* s) {
  s->pending = 0;
  s->pendingFirst = s->pendingLast = -1;
  // Comes before the clear because it reads the row at topPos out of the old visible rows.
  TopFollows(s);
  s->visible.clear();
  int64_t threshold = 0x7FFFFFFF;
  for (int64_t i = 0; i < Count(s); ++i) {
    const VXLISTTREE_ROW& r = Row(s, i);
    // After a collapsed row the threshold is its level, which hides deeper rows until one of that
    // level or higher up the tree comes. With levels 0, 1, 2, 1, 0 and row 1 collapsed, row 2 is
    // skipped and the visible rows are 0, 1, 3, 4.
    if (threshold >= r.Level) {
      s->visible.push_back(i);
      threshold = r.Collapsed ? r.Level : 0x7FFFFFFF;
    }
  }
  Reposition(s);
}

void Structure(VXLISTTREE_STATE* s) {
  // Inside an update the rebuild is put off: pending 2 stands for a change of structure and
  // outranks 1, which stands for changed rows only. Until vxListTree_EndUpdate, visible still
  // describes the rows as they were.
  if (s->updateNesting > 0)
    s->pending = 2;
  else
    Rebuild(s);
}

// A structure change that only appended the last row: the rows before it
// keep their places, so the rebuild's walk has only the new row to look
// at. A list filled row by row in a loop then costs each row the same,
// however long the list already is.
void Appended(VXLISTTREE_STATE* s) {
  // The short way needs visible to match the rows before the new one. That does not hold while a
  // change is pending, so the full route is taken then.
  if (s->updateNesting > 0 || s->pending != 0) {
    Structure(s);
    return;
  }
  TopFollows(s);
  // The walk's threshold after the rows before: only the last visible row
  // sets it.
  int64_t threshold = 0x7FFFFFFF;
  if (!s->visible.empty()) {
    const VXLISTTREE_ROW& last = Row(s, s->visible.back());
    if (last.Collapsed) threshold = last.Level;
  }
  // A collapsed last visible row of level 1 lets a new row of level 1 or 0 through and hides one
  // of level 2.
  if (threshold >= Row(s, Count(s) - 1).Level) s->visible.push_back(Count(s) - 1);
  Reposition(s);
}

// A structure change that only took away the last row, `removed`: the rows
// before it keep their places, as above, and it leaves the visible rows if
// it was one of them. Emptying a list from its end costs each row the same.
void LastRemoved(VXLISTTREE_STATE* s, int64_t removed) {
  if (s->updateNesting > 0 || s->pending != 0) {
    Structure(s);
    return;
  }
  TopFollows(s);
  // A last row that was hidden is not in visible, so there is nothing to take out of it.
  if (!s->visible.empty() && s->visible.back() == removed) s->visible.pop_back();
  Reposition(s);
}

bool Shown(VXLISTTREE_STATE* s, int64_t r) {
  const int64_t p = VisPos(s, r);
  // One row more than the page counts, for the row cut off at the lower edge. A hidden row has
  // position -1 and fails the first test, since topPos is not negative.
  return p >= s->topPos && p < s->topPos + Page(s) + 1;
}

void RowChanged(VXLISTTREE_STATE* s, int64_t r) {
  if (s->updateNesting > 0) {
    // Changed rows are gathered into one span, which vxListTree_EndUpdate tests for rows in view.
    // A pending rebuild repaints anyway, so the span is then left alone.
    if (s->pending < 2) {
      s->pending = 1;
      s->pendingFirst = s->pendingFirst < 0 ? r : std::min(s->pendingFirst, r);
      s->pendingLast = std::max(s->pendingLast, r);
    }
  } else if (Shown(s, r)) {
    Repaint(s);
  }
}

void Layout(VXLISTTREE_STATE* s) {
  const int32_t W = s->node->width, H = s->node->height, b = static_cast<int32_t>(s->BorderWidth);
  // The right and lower edges are held at or beyond the border, so a list smaller than its two
  // borders gives sizes of zero and not negative ones.
  const int32_t right = std::max(W - b, b), bottom = std::max(H - b, b);
  const int32_t sw = s->scrollBarNeeded ? vxControl_Scale(s->node, static_cast<int32_t>(s->scrollBarWidth)) : 0;
  const int32_t hh = std::max(1, vxControl_Scale(s->node, static_cast<int32_t>(s->headerHeight)));
  vxWidget_SetBounds(s->header, b, b, right - b, hh);
  vxWidget_SetVisible(s->header, s->showHeader);
  // A hidden header keeps its bounds but takes no room: the rows then start directly under the
  // border.
  const int32_t top = s->showHeader ? b + hh : b;
  vxWidget_SetBounds(s->rowsArea, b, top, std::max(0, right - sw - b), std::max(0, bottom - top));
  vxWidget_SetVisible(s->scrollBar, s->scrollBarNeeded);
  // The bar takes its height from the rows area, whose bounds must therefore be set first.
  if (sw > 0) vxWidget_SetBounds(s->scrollBar, right - sw, top, sw, s->rowsArea->height);
}

// The row indexes the state holds, which follow insertions and deletions.
std::array<int64_t*, 8> HeldRows(VXLISTTREE_STATE* s) {
  // InsertRow and vxListTree_DeleteItem walk this list. A new field that keeps a row index while
  // callbacks run belongs here, with the array size raised to match, or it will name the wrong row
  // after an insertion. The value -1 means no row and is left alone by both walks.
  return {&s->current,   &s->anchor,      &s->reported,   &s->editingRow,
          &s->endingRow, &s->checkingRow, &s->dragSource, &s->deferredSel};
}

// Inserts a row and moves every held index at or after it one place on.
int64_t InsertRow(VXLISTTREE_STATE* s, int64_t at, VXLISTTREE_ROW row) {
  s->rows.insert(s->rows.begin() + at, std::move(row));
  for (int64_t* idx : HeldRows(s))
    if (*idx >= at) ++*idx;
  if (s->topRow >= at && Count(s) > 1) ++s->topRow;
  // The hot and pressed check boxes are forgotten rather than moved: another row may now lie under
  // the pointer, and the next mouse move finds the hot one again.
  s->hotCheck = s->pressedCheck = -1;
  // The row is already in, so Count(s) - 1 is the last index and equality means that it was
  // appended.
  if (at == Count(s) - 1)
    Appended(s);
  else
    Structure(s);
  return at;
}

VXLISTTREE_ROW NewRow(std::u16string_view text, uint64_t d, uint64_t d2, int64_t level, bool group) {
  VXLISTTREE_ROW r{};
  // The other fields stay zero from the value initialisation: not selected, not collapsed,
  // unchecked and without cells.
  r.IsGroup = group;
  r.Enabled = 1;
  r.Level = level;
  r.Text = text;
  r.Data = d;
  r.Data2 = d2;
  return r;
}

int64_t LevelAfter(VXLISTTREE_STATE* s, int64_t before) {
  // The level a row gets when the program names no parent: 1 after a group or after a row of level
  // 1, else 0. So rows added after a group gather under it, while a row added after one of level 2
  // starts at level 0 again.
  if (before < 0) return 0;
  const VXLISTTREE_ROW& r = Row(s, before);
  return (r.IsGroup || r.Level == 1) ? 1 : 0;
}

void ClearSelection(VXLISTTREE_STATE* s) {
  for (auto& r : s->rows) r.Selected = 0;
}

int64_t SelectedCount(VXLISTTREE_STATE* s) {
  int64_t n = 0;
  for (auto& r : s->rows) n += r.Selected ? 1 : 0;
  return n;
}

void Announce(VXLISTTREE_STATE* s) {
  // The callback fires when the current row differs from the last one reported. Code that moves
  // the current row for the program sets reported along with it, which is how such changes stay
  // silent. The field is stored before the call, so a nested selection change does not report the
  // same row twice.
  if (s->current == s->reported) return;
  s->reported = s->current;
  if (s->onSelChange) s->onSelChange(s->node, s->current);
}

void SelectRange(VXLISTTREE_STATE* s, int64_t r, bool keep) {
  if (!keep) ClearSelection(s);
  // The anchor itself stays where it is, so repeated range selections turn around the same row:
  // with the anchor at 5, choosing row 2 selects 2 to 5 and then choosing 7 selects 5 to 7.
  const int64_t a = s->anchor < 0 ? r : s->anchor;
  const int64_t lo = std::min(a, r), hi = std::min(std::max(a, r), Count(s) - 1);
  // The walk goes over row indexes, so rows hidden under a collapsed row inside the range are
  // selected too. Disabled rows are left out.
  for (int64_t i = std::max<int64_t>(lo, 0); i <= hi; ++i)
    if (Row(s, i).Enabled) Row(s, i).Selected = 1;
}

void ClickSelect(VXLISTTREE_STATE* s, int64_t r, bool ctrl, bool shift) {
  if (!Valid(s, r) || !Row(s, r).Enabled) return;
  // With multiSelect each click flips its row, whatever keys are held. With extendedSelect, Shift
  // takes the range from the anchor, Ctrl flips one row, and both together add the range to the
  // selection. Without either mode, or without keys, the clicked row becomes the whole selection.
  if (s->multiSelect) {
    Row(s, r).Selected = !Row(s, r).Selected;
    s->anchor = r;
  } else if (s->extendedSelect && shift) {
    SelectRange(s, r, ctrl);
  } else if (s->extendedSelect && ctrl) {
    Row(s, r).Selected = !Row(s, r).Selected;
    s->anchor = r;
  } else {
    ClearSelection(s);
    Row(s, r).Selected = 1;
    s->anchor = r;
  }
  s->current = r;
  Repaint(s);
  Announce(s);
}

void ScrollIntoView(VXLISTTREE_STATE* s, int64_t r) {
  const int64_t p = VisPos(s, r), page = Page(s);
  // A hidden row, or an area too low for one whole row, leaves the scroll position alone.
  if (p < 0 || page <= 0) return;
  int64_t t = s->topPos;
  // Scrolls by the least that shows the row: upwards it becomes the first row, downwards the last.
  // With topPos 10 and a page of 5, position 17 gives 13, so that 13 to 17 are in view.
  if (p < s->topPos) t = std::min(p, MaxTop(s));
  else if (p >= s->topPos + page) t = std::max<int64_t>(0, std::min(p - page + 1, MaxTop(s)));
  SetTopPos(s, t);
  // SetTopPos does not tell the scroll bar, so callers that are not the bar itself do it
  // afterwards.
  UpdateScrollBar(s);
}

void KeyMove(VXLISTTREE_STATE* s, int64_t t, bool shift, bool ctrl, int64_t step, bool searchBack) {
  const int64_t n = VisCount(s);
  if (n == 0) return;
  // t is a position among the visible rows and may lie outside them, as after Page Up near the
  // start; it is brought to the nearest end.
  t = std::clamp<int64_t>(t, 0, n - 1);
  int64_t found = -1;
  // Disabled rows are stepped over in the direction of step. With searchBack the search turns
  // round at t when it finds nothing that way; without it the key does nothing, so Up below a run
  // of disabled top rows stays where it is.
  for (int64_t i = t; i >= 0 && i < n; i += step)
    if (Row(s, s->visible[static_cast<size_t>(i)]).Enabled) {
      found = i;
      break;
    }
  if (found < 0 && searchBack)
    for (int64_t i = t; i >= 0 && i < n; i -= step)
      if (Row(s, s->visible[static_cast<size_t>(i)]).Enabled) {
        found = i;
        break;
      }
  if (found < 0) return;
  const int64_t r = s->visible[static_cast<size_t>(found)];
  s->current = r;
  // With multiSelect the keys move the current row and leave the selection to Space. With
  // extendedSelect, Ctrl does the same and Shift selects from the anchor.
  if (!s->multiSelect) {
    if (s->extendedSelect && shift) {
      SelectRange(s, r, false);
    } else if (!(s->extendedSelect && ctrl)) {
      ClearSelection(s);
      Row(s, r).Selected = 1;
      s->anchor = r;
    }
  }
  ScrollIntoView(s, r);
  Repaint(s);
  Announce(s);
}

void ToggleCurrentSelection(VXLISTTREE_STATE* s) {
  if (!Valid(s, s->current)) return;
  VXLISTTREE_ROW& r = Row(s, s->current);
  if (s->multiSelect || s->extendedSelect) {
    // A disabled row can lose its selection here but cannot gain one.
    if (r.Selected || r.Enabled) r.Selected = !r.Selected;
  } else {
    ClearSelection(s);
    if (r.Enabled) r.Selected = 1;
  }
  s->anchor = s->current;
  Repaint(s);
  Announce(s);
}

void StoreCheck(VXLISTTREE_STATE* s, int64_t r, int32_t st, bool cascade) {
  // Groups carry no check state, and storing the state a row already has is not counted.
  // checkChanges therefore tells a caller whether anything really changed.
  auto store = [&](int64_t i, int32_t v) {
    VXLISTTREE_ROW& row = Row(s, i);
    if (row.IsGroup || row.CheckState == v) return;
    row.CheckState = static_cast<uint8_t>(v);
    ++s->checkChanges;
  };
  store(r, st);
  if (!cascade) return;
  const int64_t level = Row(s, r).Level;
  // The state is handed down to all deeper rows below r. The mixed state 2 is not handed down,
  // because it describes a row whose children differ.
  if (st != 2)
    for (int64_t i = r + 1; i < Count(s) && Row(s, i).Level > level; ++i) store(i, st);
  int64_t cur = r;
  while (cur > 0 && Row(s, cur).Level > 0) {
    // The parent is the nearest row above with a smaller level. The walk upwards ends at a row
    // without a parent or below a group.
    int64_t parent = cur - 1;
    while (parent >= 0 && Row(s, parent).Level >= Row(s, cur).Level) --parent;
    if (parent < 0 || Row(s, parent).IsGroup) break;
    int64_t k = 0, m = 0, u = 0;
    const int64_t pl = Row(s, parent).Level;
    for (int64_t i = parent + 1; i < Count(s) && Row(s, i).Level > pl; ++i) {
      // Only direct children that are not groups count; deeper rows are already summed up in their
      // own parents' states.
      if (Row(s, i).Level != pl + 1 || Row(s, i).IsGroup) continue;
      ++k;
      if (Row(s, i).CheckState == 1) ++m;
      if (Row(s, i).CheckState == 0) ++u;
    }
    if (k == 0) break;
    // All children checked give 1, none of them checked or mixed gives 0, anything else gives 2.
    // Children with states 1, 1, 0 make k = 3, m = 2, u = 1, so the parent becomes 2.
    const int32_t ns = m == k ? 1 : (u == k ? 0 : 2);
    // A parent whose state stays the same changes nothing for the rows above it, so the climb ends
    // here.
    if (ns == Row(s, parent).CheckState) break;
    Row(s, parent).CheckState = static_cast<uint8_t>(ns);
    ++s->checkChanges;
    cur = parent;
  }
}

void UserCheck(VXLISTTREE_STATE* s, int64_t r, bool applyToSelection, int32_t requested) {
  if (!s->checkBoxes || !Valid(s, r) || Row(s, r).IsGroup || !Row(s, r).Enabled || !vxWidget_IsEnabled(s->node)) return;
  const int32_t old = Row(s, r).CheckState;
  int32_t ns = requested;
  // A negative request asks for the next state: 0, 1, 2 and round again in three-state mode
  // without cascade. Otherwise 1 goes to 0 and both 0 and 2 go to 1, since with cascade the mixed
  // state comes from the children.
  if (ns < 0) {
    if (s->checkMode == LT_CHECKMODE_THREESTATE && !s->checkCascade)
      ns = (old + 1) % 3;
    else
      ns = old != 1 ? 1 : 0;
  }
  const bool toSel = applyToSelection && Row(s, r).Selected && SelectedCount(s) >= 2;
  // A row that already has the state can still be the source for the other selected rows, so this
  // ends the call only when there are none to set.
  if (ns == old && !toSel) return;
  if (s->onItemCheck) {
    // The callback may add or remove rows (a task checked off is removed):
    // the state goes to the row asked about wherever it is now, and to no
    // row once it is gone.
    s->checkingRow = r;
    const bool allowed = s->onItemCheck(s->node, r, old, ns);
    r = s->checkingRow;
    s->checkingRow = -1;
    if (!allowed || !Valid(s, r)) return;
  }
  if (ns > 2 || ns < 0) return;
  // The counter is compared at the end, so onItemChecked comes once for the whole action, and not
  // at all when no row changed.
  const int64_t before = s->checkChanges;
  StoreCheck(s, r, ns, s->checkCascade);
  // The other selected rows follow without a question of their own; onItemCheck was asked for row
  // r alone.
  if (toSel)
    for (int64_t i = 0; i < Count(s) && vxWidget_IsEnabled(s->node); ++i)
      if (i != r && Row(s, i).Selected && !Row(s, i).IsGroup && Row(s, i).Enabled) StoreCheck(s, i, ns, s->checkCascade);
  if (s->checkChanges != before) {
    Repaint(s);
    if (s->onItemChecked) s->onItemChecked(s->node, r, Row(s, r).CheckState);
  }
}

// ---- Geometry of one row -----------------------------------------------------

// The room the default painter leaves before and after a row's text.
constexpr int32_t kRowTextPadDp = 6;

// Pixel widths of the three strips before a row's content, from left to right; their sum is where
// the content starts. Painting, hit tests, the tooltip and the edit box all take them from
// Geometry, so that they agree.
struct RowGeom {
  int32_t indent, expand, check;
};
RowGeom Geometry(VXLISTTREE_STATE* s, int64_t r) {
  RowGeom g{};
  // A strip that is switched off has width 0. At scale 1 a row of level 2 with an indent of 16
  // starts 32 pixels in.
  g.indent = s->treeIndent ? static_cast<int32_t>(Row(s, r).Level) * std::max(1, vxControl_Scale(s->node, static_cast<int32_t>(s->indentWidth))) : 0;
  g.expand = s->showTwisty ? std::max(1, vxControl_Scale(s->node, static_cast<int32_t>(s->twistyWidth))) : 0;
  g.check = (s->checkBoxes && !Row(s, r).IsGroup) ? std::max(1, vxControl_Scale(s->node, 20)) : 0;
  return g;
}

bool InCheckColumn(VXLISTTREE_STATE* s, int64_t r, int32_t x) {
  if (!Valid(s, r) || !s->checkBoxes || Row(s, r).IsGroup) return false;
  const RowGeom g = Geometry(s, r);
  // The whole height and width of the strip takes the click, not just the drawn box. The right
  // edge already belongs to the content.
  return x >= g.indent + g.expand && x < g.indent + g.expand + g.check;
}

int64_t PosAt(VXLISTTREE_STATE* s, float x, float y) {
  // Outside the area there is no row. The test also keeps the conversion below to values that are
  // not negative.
  if (x < 0 || y < 0 || x >= static_cast<float>(s->rowsArea->width) || y >= static_cast<float>(s->rowsArea->height)) return -1;
  // The row cut off at the lower edge counts as well. With rows of 22 pixels and topPos 10, y = 50
  // gives 10 + 2 = 12.
  const int64_t p = s->topPos + static_cast<int64_t>(y) / RowPx(s);
  return p < VisCount(s) ? p : -1;
}

// The header column whose span holds x, or -1; header and rows area share x.
int64_t ColumnAt(VXLISTTREE_STATE* s, int32_t x) {
  const int64_t n = vxColumnHeader_GetColumnCount(s->header);
  for (int64_t c = 0; c < n; ++c) {
    VXRECT r{};
    if (vxColumnHeader_GetColumnRect(s->header, c, &r) && x >= r.left && x < r.right) return c;
  }
  return -1;
}

void PaintRows(VXLISTTREE_STATE* s, VX_PAINT* p) {
  VX_WIDGET* area = s->rowsArea;
  const VXRECT all{0, 0, area->width, area->height};
  vxPaint_SetFillColor(p, s->BackColor);
  vxPaint_FillRect(p, &all);
  const int64_t rh = RowPx(s);
  if (s->basics.onPaint) {
    TTF_Font* font = vxControl_Font(s->node, s->font);
    const bool focused = area->host && area->host->focus == area;
    for (int64_t i = s->topPos; i < VisCount(s); ++i) {
      const int32_t y = static_cast<int32_t>(rh * (i - s->topPos));
      // Ends after the row that crosses the lower edge, so a row that is partly in view is drawn
      // too.
      if (y >= area->height) break;
      const int64_t r = s->visible[static_cast<size_t>(i)];
      VXLISTTREE_ROW& row = Row(s, r);
      const RowGeom g = Geometry(s, r);
      VXLISTTREE_PAINTINFO info{};
      info.hList = s->node;
      info.Row = r;
      info.Painter = p;
      info.Rect = {0, y, area->width, y + static_cast<int32_t>(rh)};
      // hoverPos is a position among the visible rows, while current, hotCheck and pressedCheck
      // are row indexes; the comparisons here must keep to that.
      info.Hot = i == s->hoverPos;
      info.Selected = row.Selected;
      info.Current = r == s->current;
      info.Focused = focused;
      info.IsGroup = row.IsGroup;
      info.Collapsed = row.Collapsed;
      info.Enabled = row.Enabled;
      info.Text = row.Text;
      info.Level = row.Level;
      info.HasChildren = HasChildren(s, r);
      info.Expanded = !row.Collapsed;
      info.ContentLeft = g.indent + g.expand + g.check;
      if (g.check > 0) {
        // The box keeps a small gap in low rows: at scale 1 a row of 22 pixels gives min(16, 18) =
        // 16, one of 12 pixels gives 8. It is then centred in its strip of 20, so 16 leaves 2 on
        // either side.
        int32_t box = std::min(vxControl_Scale(s->node, 16), static_cast<int32_t>(rh) - 2 * vxControl_Scale(s->node, 2));
        if (box < 2) box = 1;
        const int32_t left = g.indent + g.expand + (g.check - box) / 2;
        const int32_t top = y + (static_cast<int32_t>(rh) - box) / 2;
        info.CheckRect = {left, top, left + box, top + box};
        info.HasCheckBox = 1;
        info.CheckState = row.CheckState;
        info.CheckHot = r == s->hotCheck;
        info.CheckPressed = r == s->pressedCheck && s->pressedCheckOver;
      }
      const int64_t columns = vxColumnHeader_GetColumnCount(s->header);
      if (columns > 0 && !row.IsGroup) {
        // One buffer serves all rows and is overwritten by the next one, so info.Cells holds good
        // only during the paint callback for this row.
        s->cellScratch.resize(static_cast<size_t>(columns));
        VXRECT c0{};
        vxColumnHeader_GetColumnRect(s->header, 0, &c0);
        for (int64_t c = 0; c < columns; ++c) {
          VXRECT cr{};
          vxColumnHeader_GetColumnRect(s->header, c, &cr);
          VXLISTTREE_CELL& cell = s->cellScratch[static_cast<size_t>(c)];
          cell.Column = c;
          // The first column starts after indent, twisty and check box; the others use their full
          // header span. Column c reads Cells[c - 1], and a row with too few cells shows empty
          // ones.
          cell.Rect = {c == 0 ? c0.left + static_cast<int32_t>(info.ContentLeft) : cr.left, y, cr.right, y + static_cast<int32_t>(rh)};
          cell.Text = c == 0 ? row.Text : (static_cast<size_t>(c - 1) < row.Cells.size() ? row.Cells[static_cast<size_t>(c - 1)] : std::u16string());
        }
        info.CellCount = columns;
        info.Cells = s->cellScratch.data();
      }
      // Without children the rectangle stays empty, and the width test after the callback then
      // draws no twisty.
      if (s->showTwisty && info.HasChildren) info.TwistyRect = {g.indent, y, g.indent + g.expand, y + static_cast<int32_t>(rh)};
      vxPaint_SetFont(p, font);
      s->basics.onPaint(&info);
      // Twisty and check box are drawn after the paint callback, because it fills the row's
      // background and would cover them.
      if (info.TwistyRect.right > info.TwistyRect.left && s->twistyFont) {
        vxPaint_SetFont(p, s->twistyFont);
        vxPaint_DrawTextColor(p, s->twistyGlyphs[row.Collapsed ? 1 : 0], &info.TwistyRect, s->TwistyColor);
      } else if (info.TwistyRect.right > info.TwistyRect.left) {
        const int32_t cx = (info.TwistyRect.left + info.TwistyRect.right) / 2, cy = (info.TwistyRect.top + info.TwistyRect.bottom) / 2;
        // The arrow's half length and half height come from the strip: 16 pixels give m = 3 and n
        // = 1. It points right for a collapsed row and down for an open one.
        const int32_t m = std::max(2, (info.TwistyRect.right - info.TwistyRect.left) / 5), n = m / 2;
        VXPOINT pts[3];
        if (row.Collapsed) {
          pts[0] = {cx - n, cy - m}, pts[1] = {cx + n, cy}, pts[2] = {cx - n, cy + m};
        } else {
          pts[0] = {cx - m, cy - n}, pts[1] = {cx, cy + n}, pts[2] = {cx + m, cy - n};
        }
        vxPaint_SetLineColor(p, s->TwistyColor);
        vxPaint_Polyline(p, pts, 3, 1);
      }
      if (info.HasCheckBox) {
        // The look of the box: 3 for a disabled row or list, then 2 for pressed, 1 for hot and 0
        // for neither. Disabled comes first, so a press cannot show on such a row.
        const int32_t vs = !(row.Enabled && vxWidget_IsEnabled(s->node)) ? 3 : info.CheckPressed ? 2 : info.CheckHot ? 1 : 0;
        vxCheckBox_DrawBox(p, &info.CheckRect, row.CheckState, &s->checkColors, vs, CHK_BOXSTYLE_VECTOR, nullptr, u"", u"");
      }
    }
  }
  // With no current row in view the rows carry no focus bar: the focused
  // list frames its rows instead, so that the focus is seen on an empty list.
  const bool focused = area->host && area->host->focus == area;
  const int64_t currentPos = s->current >= 0 ? VisPos(s, s->current) : -1;
  // A current row that is hidden or above the top has a position below topPos; one below the area
  // fails the height test.
  const bool currentShown = currentPos >= s->topPos && rh * (currentPos - s->topPos) < area->height;
  if (focused && !currentShown) {
    vxPaint_SetLineColor(p, vxWidget_ControlTheme(s->node).FocusRing);
    vxPaint_FrameRoundRect(p, &all, 0, vxControl_Scale(s->node, 2));
  }
  if (s->dragging) {
    const int32_t t = vxControl_Scale(s->node, 2);
    vxPaint_SetFillColor(p, s->DragIndicatorColor);
    // Dropping into a group frames the group's row; any other drop draws a line where the rows
    // will go in.
    if (s->dropIntoGroup) {
      const int64_t q = VisPos(s, s->dropTarget);
      if (q >= s->topPos) {
        const int32_t y = static_cast<int32_t>(rh * (q - s->topPos));
        const VXRECT r{0, y, area->width, y + static_cast<int32_t>(rh)};
        vxPaint_SetLineColor(p, s->DragIndicatorColor);
        vxPaint_FrameRoundRect(p, &r, 0, t);
      }
    } else {
      int64_t n = VisPos(s, s->dropIndex);
      // An insert index with no visible row, such as the one after the last row, puts the line
      // below the visible rows. The clamp then keeps its full thickness inside the area.
      if (n < 0) n = VisCount(s);
      const int32_t y = std::max(0, std::min(static_cast<int32_t>(rh * (n - s->topPos)), area->height - t));
      const VXRECT r{0, y, area->width, y + t};
      vxPaint_FillRect(p, &r);
    }
  }
}

bool Message(VXLISTTREE_STATE* s, int32_t msg, const VX_EVENT* e, int64_t row, bool onCheck) {
  if (!s->basics.onMessage) return false;
  // Ctrl and Shift are read from SDL as they are now, not from the event. The result matters for a
  // double click, which the callback can claim; the other callers ignore it.
  const SDL_Keymod mod = SDL_GetModState();
  VXLISTTREE_MESSAGEINFO m{s->node, msg, e ? e->x : 0, e ? e->y : 0, e ? e->clicks : 0, e ? e->wheelY : 0, row,
                           static_cast<uint8_t>((mod & SDL_KMOD_CTRL) != 0), static_cast<uint8_t>((mod & SDL_KMOD_SHIFT) != 0),
                           onCheck};
  return s->basics.onMessage(&m);
}

void EndDrag(VXLISTTREE_STATE* s) {
  // The fields are cleared before the capture is released, so that a VX_EV_CAPTURELOST arriving
  // through the release finds no drag left to end.
  const bool was = s->dragging;
  s->dragPending = s->dragging = false;
  s->dragSource = s->deferredSel = s->dropIndex = s->dropTarget = -1;
  s->dropIntoGroup = false;
  vxWidget_KillTimer(s->rowsArea, kListTreeDragTimerId);
  if (s->rowsArea->host && vxHost_Capture(s->rowsArea->host) == s->rowsArea) vxHost_ReleaseCapture(s->rowsArea->host);
  if (was) Repaint(s);
}

void UpdateDropTarget(VXLISTTREE_STATE* s, int32_t y) {
  // Below the last row, or in an empty list, the drop goes to the end and has no target row.
  int64_t idx = Count(s), target = -1;
  bool into = false;
  const int64_t rh = RowPx(s);
  if (!s->rows.empty()) {
    const int64_t q = s->topPos + std::max(y, 0) / rh;
    if (q < VisCount(s)) {
      const int64_t t = s->visible[static_cast<size_t>(q)];
      target = t;
      // A drop on any part of a group's row goes to the first place inside the group.
      if (Row(s, t).IsGroup) {
        idx = t + 1;
        // On other rows the half decides. With rows of 22 pixels and topPos 0, y = 35 lies 13
        // pixels into position 1, which is at least 11, so the drop goes after that row. The next
        // visible row is used for this, so rows hidden under a collapsed one are not split from
        // it.
        into = true;
      } else if (std::max(y, 0) - (q - s->topPos) * rh >= rh / 2) {
        idx = q + 1 < VisCount(s) ? s->visible[static_cast<size_t>(q + 1)] : Count(s);
      } else {
        idx = t;
      }
    }
  }
  if (idx != s->dropIndex || into != s->dropIntoGroup || target != s->dropTarget) {
    s->dropIndex = idx;
    s->dropIntoGroup = into;
    s->dropTarget = target;
    Repaint(s);
  }
}

void PerformDrop(VXLISTTREE_STATE* s) {
  std::vector<int64_t> moved;
  // Dragging one row of a larger selection moves the whole selection, else the dragged row alone.
  // Groups stay where they are. The indexes come out in rising order, which the single walk below
  // relies on.
  if (Valid(s, s->dragSource) && Row(s, s->dragSource).Selected && SelectedCount(s) >= 2) {
    for (int64_t i = 0; i < Count(s); ++i)
      if (Row(s, i).Selected && !Row(s, i).IsGroup) moved.push_back(i);
  } else if (Valid(s, s->dragSource) && !Row(s, s->dragSource).IsGroup) {
    moved.push_back(s->dragSource);
  }
  if (moved.empty()) return;
  if (s->onCanDrop) {
    VXLISTTREE_DROPINFO d{s->node, moved.data(), static_cast<int64_t>(moved.size()), s->dropIndex, s->dropIntoGroup,
                          s->dropTarget, Valid(s, s->dropTarget) ? &Row(s, s->dropTarget) : nullptr};
    if (!s->onCanDrop(&d)) return;
  }
  // The target group is opened, so that the rows dropped into it can be seen.
  if (s->dropIntoGroup && Valid(s, s->dropTarget)) Row(s, s->dropTarget).Collapsed = 0;
  const int64_t drop = std::clamp<int64_t>(s->dropIndex, 0, Count(s));
  std::vector<VXLISTTREE_ROW> taken, rest;
  int64_t insertAt = 0;
  size_t k = 0;
  for (int64_t i = 0; i < Count(s); ++i) {
    // The insert index counts the old rows, so it is turned into a place among those that stay.
    // With A B C D E, B and D moved and drop = 4, rest holds A C when i reaches 4, so insertAt is
    // 2 and the result is A C B D E.
    if (i == drop) insertAt = static_cast<int64_t>(rest.size());
    if (k < moved.size() && moved[k] == i) {
      taken.push_back(std::move(Row(s, i)));
      ++k;
    } else {
      rest.push_back(std::move(Row(s, i)));
    }
  }
  // A drop at the end is not met inside the loop, whose last index is Count(s) - 1.
  if (drop >= Count(s)) insertAt = static_cast<int64_t>(rest.size());
  rest.insert(rest.begin() + insertAt, std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
  s->rows = std::move(rest);
  // The first moved row becomes current and anchor. Setting reported with them keeps onSelChange
  // silent, since onDragDrop tells the program about the move.
  s->current = s->reported = s->anchor = insertAt;
  s->hotCheck = s->pressedCheck = -1;
  Structure(s);
  if (s->onDragDrop) s->onDragDrop(s->node, insertAt, static_cast<int64_t>(moved.size()));
}

void ToggleRow(VXLISTTREE_STATE* s, int64_t r, bool notify) {
  // Collapsing changes which rows are visible but not their indexes, so r still names the row
  // after the structure call.
  Row(s, r).Collapsed = !Row(s, r).Collapsed;
  Structure(s);
  if (notify && s->onExpandCollapse) s->onExpandCollapse(s->node, r, !Row(s, r).Collapsed);
}

bool Press(VXLISTTREE_STATE* s, VX_EVENT* e) {
  s->doubleClickSwallowed = false;
  s->dragPending = false;
  s->deferredSel = -1;
  // The focus goes first: an open edit box stores its text when it loses the focus, and the
  // callbacks of that may change rows. The row under the pointer is looked up after it.
  if (s->rowsArea->host) vxHost_SetFocus(s->rowsArea->host, s->rowsArea);
  const int64_t p = PosAt(s, e->x, e->y);
  if (p < 0) return true;
  const int64_t r = s->visible[static_cast<size_t>(p)];
  const SDL_Keymod mod = SDL_GetModState();
  const bool ctrl = (mod & SDL_KMOD_CTRL) != 0, shift = (mod & SDL_KMOD_SHIFT) != 0;
  const int32_t x = static_cast<int32_t>(e->x);
  const bool onCheck = InCheckColumn(s, r, x);
  // A press in the check strip marks the box as pressed; the state changes on release, and only if
  // the pointer is still on the same box. The capture brings the release here even from outside
  // the area.
  if (onCheck) {
    CommitEdit(s);
    if (Row(s, r).Enabled) s->current = r;
    if (Row(s, r).Enabled && vxWidget_IsEnabled(s->node)) {
      s->pressedCheck = r;
      s->pressedCheckOver = true;
      vxWidget_SetCapture(s->rowsArea);
    }
    Repaint(s);
  } else if (e->clicks >= 2) {
    // With double clicks prevented, the second press acts as a plain click: a group flips, without
    // onExpandCollapse, and another row is selected. The mark makes the release that follows pass
    // without a message.
    if (s->preventDoubleClick) {
      s->doubleClickSwallowed = true;
      if (Row(s, r).IsGroup)
        ToggleRow(s, r, false);
      else
        ClickSelect(s, r, ctrl, shift);
      return true;
    }
    // The message callback sees a double click first and can keep onActivate from running by
    // returning true.
    if (Message(s, VX_EV_LBUTTONDOWN, e, r, false)) return true;
    if (Row(s, r).Enabled && s->onActivate) s->onActivate(s->node, r);
    return true;
  } else {
    const RowGeom g = Geometry(s, r);
    // A click on any part of a group's row flips it; other rows flip only within the twisty strip,
    // and only when they have children.
    if (Row(s, r).IsGroup) {
      ToggleRow(s, r, true);
    } else if (s->showTwisty && HasChildren(s, r) && x >= g.indent && x < g.indent + g.expand) {
      ToggleRow(s, r, true);
    } else {
      // The current row before this click. Click-to-edit compares with it below, so the first
      // click on a row selects it and a later one opens the edit.
      const int64_t c0 = s->current;
      if (s->dragReorder && Row(s, r).Enabled) {
        // Pressing on a row of a larger selection must not reduce that selection yet, or it could
        // not be dragged as a whole. Release makes up for the selection when no drag came of it.
        if (Row(s, r).Selected && SelectedCount(s) >= 2)
          s->deferredSel = r;
        else
          ClickSelect(s, r, ctrl, shift);
        // The press alone starts no drag; the mouse move handler compares with pressX and pressY
        // and begins one after enough movement.
        s->dragPending = true;
        s->dragSource = r;
        s->pressX = x;
        s->pressY = static_cast<int32_t>(e->y);
      } else {
        ClickSelect(s, r, ctrl, shift);
      }
      if (s->checkOnClick) UserCheck(s, r, false, -1);
      if (s->clickToEdit && s->labelEdit && s->deferredSel < 0 && r == c0) vxListTree_EditLabel(s->node, r, s->editColumn);
    }
  }
  Message(s, VX_EV_LBUTTONDOWN, e, r, onCheck);
  return true;
}

bool Release(VXLISTTREE_STATE* s, VX_EVENT* e) {
  const int64_t p = PosAt(s, e->x, e->y);
  const int64_t r = p >= 0 ? s->visible[static_cast<size_t>(p)] : -1;
  // A pressed check box takes the release before anything else. Its fields are cleared before
  // UserCheck runs, since the callbacks there may change rows or release events of their own.
  if (s->pressedCheck >= 0) {
    const int64_t pc = s->pressedCheck;
    const bool over = r == pc && InCheckColumn(s, r, static_cast<int32_t>(e->x));
    s->pressedCheck = -1;
    s->pressedCheckOver = false;
    if (s->rowsArea->host && vxHost_Capture(s->rowsArea->host) == s->rowsArea) vxHost_ReleaseCapture(s->rowsArea->host);
    Repaint(s);
    if (over) UserCheck(s, pc, false, -1);
    Message(s, VX_EV_LBUTTONUP, e, r, false);
    return true;
  }
  if (s->dragging) {
    // The target is worked out once more for the point of release, which may differ from that of
    // the last move.
    UpdateDropTarget(s, static_cast<int32_t>(e->y));
    PerformDrop(s);
    EndDrag(s);
    return true;
  }
  if (s->dragPending) {
    s->dragPending = false;
    // No drag followed the press, so the selection that was put off is made now, as a click
    // without Ctrl or Shift.
    if (Valid(s, s->deferredSel)) ClickSelect(s, s->deferredSel, false, false);
    s->deferredSel = -1;
    s->dragSource = -1;
    if (s->rowsArea->host && vxHost_Capture(s->rowsArea->host) == s->rowsArea) vxHost_ReleaseCapture(s->rowsArea->host);
  }
  if (s->doubleClickSwallowed) {
    s->doubleClickSwallowed = false;
    return true;
  }
  if (r >= 0) Message(s, VX_EV_LBUTTONUP, e, r, false);
  return true;
}

bool Key(VXLISTTREE_STATE* s, VX_EVENT* e) {
  const bool ctrl = (e->modifiers & SDL_KMOD_CTRL) != 0, shift = (e->modifiers & SDL_KMOD_SHIFT) != 0;
  // cp is -1 with no current row, or with one hidden under a collapsed row. The page keys and Up
  // then count from the first row.
  const int64_t cp = VisPos(s, s->current);
  const int64_t p = cp < 0 ? 0 : cp;
  const int64_t page = std::max<int64_t>(1, Page(s));
  switch (e->key) {
    case SDLK_ESCAPE:
      // Escape is used up only while a drag runs; otherwise false hands it back as unhandled.
      if (!s->dragging) return false;
      EndDrag(s);
      return true;
    case SDLK_F2:
      if (s->labelEdit) vxListTree_EditLabel(s->node, s->current, s->editColumn);
      return true;
    // Home, End and the page keys let KeyMove turn round, so they reach the nearest enabled row
    // even when the far end is disabled. Up and Down do not turn.
    case SDLK_HOME: KeyMove(s, 0, shift, ctrl, 1, true); return true;
    case SDLK_END: KeyMove(s, VisCount(s) - 1, shift, ctrl, -1, true); return true;
    case SDLK_PAGEUP: KeyMove(s, p - page, shift, ctrl, -1, true); return true;
    case SDLK_PAGEDOWN: KeyMove(s, p + page, shift, ctrl, 1, true); return true;
    case SDLK_UP: KeyMove(s, p - 1, shift, ctrl, -1, false); return true;
    // With no current row (a list just filled, or refilled after Clear),
    // Down starts at the first row rather than stepping over it.
    case SDLK_DOWN: KeyMove(s, cp < 0 ? 0 : p + 1, shift, ctrl, 1, false); return true;
    case SDLK_RIGHT: {
      const int64_t r = s->current;
      if (!Valid(s, r) || !Expandable(s, r)) return true;
      // On an open row Right steps to the next visible row, which is its first child if it has
      // one. On a collapsed row it opens it and stays.
      if (!Row(s, r).Collapsed) {
        KeyMove(s, p + 1, false, false, 1, false);
      } else {
        Row(s, r).Collapsed = 0;
        Structure(s);
        ScrollIntoView(s, r);
        if (s->onExpandCollapse) s->onExpandCollapse(s->node, r, true);
      }
      return true;
    }
    case SDLK_LEFT: {
      const int64_t r = s->current;
      if (!Valid(s, r)) return true;
      // Left first closes an open row; on a closed row, or one without children, it goes to the
      // parent.
      if (Expandable(s, r) && !Row(s, r).Collapsed) {
        Row(s, r).Collapsed = 1;
        Structure(s);
        ScrollIntoView(s, r);
        if (s->onExpandCollapse) s->onExpandCollapse(s->node, r, false);
        return true;
      }
      if (Row(s, r).Level < 1 || r == 0) return true;
      int64_t parent = r - 1;
      while (parent >= 0 && Row(s, parent).Level >= Row(s, r).Level) --parent;
      // A disabled parent is not skipped in favour of one further up: the key then does nothing.
      if (parent < 0 || !Row(s, parent).Enabled) return true;
      s->current = s->anchor = parent;
      ClearSelection(s);
      Row(s, parent).Selected = 1;
      ScrollIntoView(s, parent);
      Repaint(s);
      Announce(s);
      return true;
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (s->enterEdits && s->labelEdit) {
        vxListTree_EditLabel(s->node, s->current, s->editColumn);
        return true;
      }
      // Without an activate callback Enter is reported as unhandled, so it stays free for other
      // uses.
      if (!s->onActivate) return false;
      if (Valid(s, s->current) && Row(s, s->current).Enabled) s->onActivate(s->node, s->current);
      return true;
    case SDLK_SPACE:
      // With check boxes, Space checks and Ctrl+Space changes the selection. The true passed to
      // UserCheck extends the change to the other selected rows.
      if (s->checkBoxes && !ctrl)
        UserCheck(s, s->current, true, -1);
      else
        ToggleCurrentSelection(s);
      return true;
    // The equals key counts as plus, so that no Shift is needed on layouts where the two share a
    // key. These keys ask for state 1 and the minus keys for 0, whatever the row has now.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      if (!s->checkBoxes) return false;
      UserCheck(s, s->current, true, 1);
      return true;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      if (!s->checkBoxes) return false;
      UserCheck(s, s->current, true, 0);
      return true;
    default:
      return false;
  }
}

bool Wheel(VXLISTTREE_STATE* s, VX_EVENT* e) {
  // A wheel step moves three rows, or a page where fewer fit, so that no row is jumped over
  // unseen.
  const int64_t lines = std::min<int64_t>(3, std::max<int64_t>(1, Page(s)));
  // Fine wheels send parts of a step, which add up here: three events of 0.5 move one step at the
  // second and leave 0.5 after the third.
  s->wheelRemainder += e->wheelY;
  int64_t t = s->topPos;
  bool stepped = false;
  while (s->wheelRemainder >= 1.0f) s->wheelRemainder -= 1.0f, t -= lines, stepped = true;
  while (s->wheelRemainder <= -1.0f) s->wheelRemainder += 1.0f, t += lines, stepped = true;
  if (!stepped) return true;
  const int64_t before = s->topPos;
  SetTopPos(s, t);
  UpdateScrollBar(s);
  // At either end the list does not move and the event is returned as unhandled.
  if (s->topPos == before) return false;
  Message(s, VX_EV_WHEEL, e, -1, false);
  return true;
}

void OnScrollBar(VX_WIDGET* bar, int64_t pos) {
  VXLISTTREE_STATE* s = bar ? State(bar->parent) : nullptr;
  if (!s) return;
  SetTopPos(s, pos);
  // The bar is corrected when the list clamped the position it asked for.
  if (s->topPos != pos) vxVScrollBar_SetPos(bar, s->topPos);
}

void OnHeaderWidth(VX_WIDGET* header, int64_t idx, int64_t w, bool live) {
  VXLISTTREE_STATE* s = header ? State(header->parent) : nullptr;
  if (!s) return;
  // The columns of the rows are read from the header while painting, so a repaint is all that a
  // new width needs. The program's callback is handed the header widget, not the list.
  Repaint(s);
  if (s->onColumnResize) s->onColumnResize(header, idx, w, live);
}

// Whether the default painter cuts the text of row r in the hovered column:
// the text is wider than the room it is drawn in.
bool RowTextCut(VXLISTTREE_STATE* s, int64_t r) {
  TTF_Font* font = vxControl_Font(s->node, s->font);
  if (!font || !s->rowsArea) return false;
  const VXLISTTREE_ROW& row = Row(s, r);
  const RowGeom g = Geometry(s, r);
  // The same padding, content start and group prefix as in vxListTree_PaintRowDefault; a change to
  // that drawing has to be made here too, or tooltips appear for text that is shown whole.
  const int32_t pad = vxControl_Scale(s->node, kRowTextPadDp);
  const int32_t contentLeft = g.indent + g.expand + g.check;
  std::u16string text = row.Text;
  int32_t left = contentLeft + pad, right = s->rowsArea->width;
  const int64_t columns = vxColumnHeader_GetColumnCount(s->header);
  if (columns > 0 && !row.IsGroup) {
    // With the pointer past the last column or before the first, the nearest column in range is
    // measured, hoverColumn being -1 outside the columns. A later column 100 pixels wide leaves 88
    // for text with a padding of 6.
    const int64_t c = std::clamp<int64_t>(s->hoverColumn, 0, columns - 1);
    VXRECT cr{};
    vxColumnHeader_GetColumnRect(s->header, c, &cr);
    left = (c == 0 ? cr.left + contentLeft : cr.left) + pad;
    right = cr.right - pad;
    if (c > 0) text = static_cast<size_t>(c - 1) < row.Cells.size() ? row.Cells[static_cast<size_t>(c - 1)] : u"";
  } else if (row.IsGroup) {
    text = (row.Collapsed ? u"+ " : u"- ") + text;
  }
  return vxFont_UTextWidth(font, text) > right - left;
}

// A row's tooltip: the program's text, else the row's own text where the
// row cuts it (a text shown whole needs no tooltip).
std::u16string TipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXLISTTREE_STATE* s = RowsState(owner);
  // The tooltip's item is a position among the visible rows, as the mouse move handler sets it,
  // and the rows may have changed since; it is checked before it is used as an index.
  if (!s || item < 0 || item >= VisCount(s)) return {};
  const int64_t r = s->visible[static_cast<size_t>(item)];
  if (s->basics.onTooltip) return s->basics.onTooltip(s->node, r, s->hoverColumn);
  return RowTextCut(s, r) ? Row(s, r).Text : std::u16string();
}

}  // namespace

// ---- Creation and rows ---------------------------------------------------------

VX_WIDGET* vxListTree_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxListTree_InitModule();
  auto* s = new VXLISTTREE_STATE{};
  s->rows.reserve(16);
  // Zero is a valid row, so the index fields start at -1 for none. The colours set below hold
  // until the theme is applied at the end.
  s->pendingFirst = s->pendingLast = -1;
  s->rowHeight = 22;
  s->hoverPos = s->hoverColumn = -1;
  s->current = s->reported = s->anchor = -1;
  s->dragSource = s->deferredSel = s->dropIndex = s->dropTarget = -1;
  s->DragIndicatorColor = 0xFF0078D7;
  s->BackColor = 0xFF21252B;
  s->BorderColor = 0xFF7A7A7A;
  s->indentWidth = 16;
  s->twistyWidth = 16;
  s->TwistyColor = 0xFF808080;
  s->twistyGlyphs[0] = u"\uF2A3";
  s->twistyGlyphs[1] = u"\uF2B0";
  s->editTextInset = -1;
  s->editingRow = -1;
  s->endingRow = s->checkingRow = -1;
  s->editSelectAll = true;
  s->hotCheck = s->pressedCheck = -1;
  s->scrollBarWidth = 12;
  s->headerHeight = 24;
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxListTree_Handler, s);
  if (!node) {
    // Until the node exists the state belongs to this function; afterwards the VX_EV_DESTROY
    // branch of vxListTree_Handler deletes it.
    delete s;
    return nullptr;
  }
  s->node = node;
  // Created without a state of its own. It is the tab stop, and the outer node passes any focus it
  // gets on to it.
  s->rowsArea = vxWidget_Create(node, id, vxListTree_RowsHandler, nullptr);
  s->rowsArea->tabStop = 1;
  // The parts take ids counted from the list's own: the bar has id + 1, the header id + 2 and the
  // edit box, once it is created, id + 3.
  s->scrollBar = vxVScrollBar_Create(node, id + 1);
  vxVScrollBar_SetScrollCallback(s->scrollBar, OnScrollBar);
  vxWidget_SetVisible(s->scrollBar, false);
  s->header = vxColumnHeader_Create(node, id + 2);
  vxWidget_SetVisible(s->header, false);
  vxColumnHeader_SetWidthChangedCallback(s->header, OnHeaderWidth);
  vxTooltip_Attach(&s->basics.tooltip, s->rowsArea, TipText);
  vxTooltip_SetHotItem(&s->basics.tooltip, -1);
  vxTooltip_SetDelay(&s->basics.tooltip, 0, 250);
  // Applied last, since it sets the colours of the scroll bar and the header, which must exist by
  // then.
  const VXTHEME_COLORS t = vxWidget_Theme(node);
  vxListTree_ApplyTheme(node, &t);
  return node;
}

VX_WIDGET* vxListTree_GetRowsWidget(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  return s ? s->rowsArea : nullptr;
}
VX_WIDGET* vxListTree_GetScrollBar(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  return s ? s->scrollBar : nullptr;
}

int64_t vxListTree_AddString(VX_WIDGET* node, std::u16string_view text, uint64_t d, uint64_t d2) {
  VXLISTTREE_STATE* s = State(node);
  if (!s) return -1;
  return InsertRow(s, Count(s), NewRow(text, d, d2, LevelAfter(s, Count(s) - 1), false));
}

int64_t vxListTree_AddGroup(VX_WIDGET* node, std::u16string_view text, uint64_t d, uint64_t d2) {
  VXLISTTREE_STATE* s = State(node);
  if (!s) return -1;
  return InsertRow(s, Count(s), NewRow(text, d, d2, 0, true));
}

int64_t vxListTree_InsertString(VX_WIDGET* node, int64_t index, std::u16string_view text, uint64_t d, uint64_t d2) {
  VXLISTTREE_STATE* s = State(node);
  if (!s) return -1;
  // An index outside the list is brought to its nearest end: -3 inserts at the start, and one
  // beyond the count appends.
  const int64_t at = std::clamp<int64_t>(index, 0, Count(s));
  return InsertRow(s, at, NewRow(text, d, d2, LevelAfter(s, at - 1), false));
}

int64_t vxListTree_InsertChild(VX_WIDGET* node, int64_t parent, std::u16string_view text, uint64_t d, uint64_t d2) {
  VXLISTTREE_STATE* s = State(node);
  if (!s) return -1;
  // A negative parent appends a row of level 0, while a parent beyond the last row is refused with
  // -1.
  if (parent < 0) return InsertRow(s, Count(s), NewRow(text, d, d2, 0, false));
  if (parent >= Count(s)) return -1;
  const int64_t level = Row(s, parent).Level;
  int64_t at = parent + 1;
  while (at < Count(s) && Row(s, at).Level > level) ++at;
  return InsertRow(s, at, NewRow(text, d, d2, level + 1, false));
}

bool vxListTree_DeleteItem(VX_WIDGET* node, int64_t index) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, index)) return false;
  // The edit ends without storing while the row still exists, so the cancel callback gets an index
  // that is valid.
  if (s->editing && s->editingRow == index) EndEdit(s, false);  // its row is going
  s->rows.erase(s->rows.begin() + index);
  // Held indexes keep naming the same rows: those after the deleted row move
  // back one, the deleted row's own become -1.
  for (int64_t* idx : HeldRows(s)) {
    if (*idx == index) *idx = -1;
    else if (*idx > index) --*idx;
  }
  if (s->topRow > index) --s->topRow;
  s->hotCheck = s->pressedCheck = -1;
  // The row is already gone, so equality with the new count means that it was the last one.
  if (index == Count(s))
    LastRemoved(s, index);
  else
    Structure(s);
  return true;
}

void vxListTree_Clear(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  if (!s) return;
  // Comes before the rows are cleared, so that the cancel callback can still read the row being
  // edited.
  EndEdit(s, false);
  s->rows.clear();
  // No row is left to name. Setting reported too means that the program is not told of the lost
  // selection.
  s->current = s->reported = s->anchor = -1;
  s->hotCheck = s->pressedCheck = -1;
  s->dragSource = s->deferredSel = -1;
  s->endingRow = s->checkingRow = -1;
  Structure(s);
}

int64_t vxListTree_GetCount(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  return s ? Count(s) : 0;
}
int64_t vxListTree_GetVisibleCount(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  return s ? VisCount(s) : 0;
}
std::u16string vxListTree_GetItemText(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) ? Row(s, r).Text : std::u16string();
}
bool vxListTree_SetItemText(VX_WIDGET* node, int64_t r, std::u16string_view text) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r)) return false;
  Row(s, r).Text = text;
  RowChanged(s, r);
  return true;
}
std::u16string vxListTree_GetCellText(VX_WIDGET* node, int64_t r, int64_t c) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r) || c < 0) return {};
  // Column 0 is the row's own text; column c from 1 on lives in Cells[c - 1]. A cell that was not
  // set reads as empty text.
  if (c == 0) return Row(s, r).Text;
  const auto& cells = Row(s, r).Cells;
  return static_cast<size_t>(c - 1) < cells.size() ? cells[static_cast<size_t>(c - 1)] : std::u16string();
}
bool vxListTree_SetCellText(VX_WIDGET* node, int64_t r, int64_t c, std::u16string_view text) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r) || c < 0) return false;
  if (c == 0) {
    Row(s, r).Text = text;
  } else {
    auto& cells = Row(s, r).Cells;
    // The cells grow as needed: setting column 3 on a row without cells makes three, the first two
    // of them empty.
    if (cells.size() < static_cast<size_t>(c)) cells.resize(static_cast<size_t>(c));
    cells[static_cast<size_t>(c - 1)] = text;
  }
  RowChanged(s, r);
  return true;
}
uint64_t vxListTree_GetItemData(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) ? Row(s, r).Data : 0;
}
uint64_t vxListTree_GetItemData2(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) ? Row(s, r).Data2 : 0;
}
bool vxListTree_SetItemData(VX_WIDGET* node, int64_t r, uint64_t data) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r)) return false;
  Row(s, r).Data = data;
  return true;
}

void vxListTree_BeginUpdate(VX_WIDGET* node) {
  // Updates nest, and the work waits for the outermost end. Until then calls that use visible work
  // with the state from before the update.
  if (VXLISTTREE_STATE* s = State(node)) ++s->updateNesting;
}
void vxListTree_EndUpdate(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  if (!s) return;
  // An end without a begin does not take the count below zero; it goes on and rebuilds the list.
  s->updateNesting = std::max<int64_t>(0, s->updateNesting - 1);
  if (s->updateNesting > 0) return;
  if (s->pending == 1) {
    bool shown = false;
    // With changed rows only, a repaint is enough, and none is needed when no row of the span is
    // in view. In the other cases, including no recorded change at all, the list is rebuilt.
    for (int64_t r = s->pendingFirst; r <= s->pendingLast && !shown; ++r) shown = Shown(s, r);
    if (shown) Repaint(s);
    s->pending = 0;
    s->pendingFirst = s->pendingLast = -1;
  } else {
    Rebuild(s);
  }
}
void vxListTree_Refresh(VX_WIDGET* node) {
  if (VXLISTTREE_STATE* s = State(node)) Rebuild(s);
}

bool vxListTree_IsCollapsed(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) && Row(s, r).Collapsed;
}
bool vxListTree_SetCollapsed(VX_WIDGET* node, int64_t r, bool collapsed) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r) || !Expandable(s, r)) return false;
  // Asking for the state the row already has succeeds without any work. The program's own call
  // does not run onExpandCollapse.
  if (static_cast<bool>(Row(s, r).Collapsed) == collapsed) return true;
  // The edit box lies over a row that may move or vanish, so the edit is stored first.
  CommitEdit(s);
  Row(s, r).Collapsed = collapsed;
  Structure(s);
  return true;
}
bool vxListTree_ToggleCollapsed(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) && vxListTree_SetCollapsed(node, r, !Row(s, r).Collapsed);
}
void vxListTree_SetAllCollapsed(VX_WIDGET* node, bool collapsed) {
  VXLISTTREE_STATE* s = State(node);
  if (!s) return;
  CommitEdit(s);
  // Rows without children are left open, unless they are groups; otherwise a child added later
  // would be hidden from the start.
  for (int64_t r = 0; r < Count(s); ++r)
    if (Expandable(s, r)) Row(s, r).Collapsed = collapsed;
  Structure(s);
}
void vxListTree_ExpandAll(VX_WIDGET* node) { vxListTree_SetAllCollapsed(node, false); }
int64_t vxListTree_GetItemLevel(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) ? Row(s, r).Level : -1;
}
int64_t vxListTree_GetChildCount(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r)) return 0;
  int64_t n = 0;
  const int64_t level = Row(s, r).Level;
  // Deeper descendants are walked over but not counted: levels 0, 1, 2, 1 give row 0 two children.
  for (int64_t i = r + 1; i < Count(s) && Row(s, i).Level > level; ++i) n += Row(s, i).Level == level + 1;
  return n;
}
bool vxListTree_HasChildren(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) && HasChildren(s, r);
}
bool vxListTree_EnableItem(VX_WIDGET* node, int64_t r, bool enabled) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r)) return false;
  Row(s, r).Enabled = enabled;
  // A disabled row can be neither selected, current nor anchor. Clearing reported as well keeps
  // this silent, and lets the row be announced again once it is enabled and chosen.
  if (!enabled) {
    Row(s, r).Selected = 0;
    if (s->current == r) s->current = s->reported = -1;
    if (s->anchor == r) s->anchor = -1;
  }
  Repaint(s);
  return true;
}
bool vxListTree_IsItemSelected(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) && Row(s, r).Selected;
}

int64_t vxListTree_GetCurSel(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  return s ? s->current : -1;
}
int64_t vxListTree_GetAnchor(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  return s ? s->anchor : -1;
}
int64_t vxListTree_SetCurSel(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  if (!s) return -1;
  // A disabled row is refused with everything left as it was, while an index outside the list
  // clears the selection; both return -1.
  if (Valid(s, r) && !Row(s, r).Enabled) return -1;
  ClearSelection(s);
  if (!Valid(s, r)) {
    s->current = s->reported = s->anchor = -1;
    Repaint(s);
    return -1;
  }
  Row(s, r).Selected = 1;
  // Setting reported along with current is what keeps the selection callback from running for the
  // program's own call.
  s->current = s->reported = s->anchor = r;
  const int64_t page = Page(s), p = VisPos(s, r);
  if (page > 0 && p >= 0) {
    // The scroll goes through topRow, which Reposition turns into a position. With topPos 0 and a
    // page of 5, a row at position 7 puts the row at position 3 on top, so that it becomes the
    // last whole row in view.
    if (p < s->topPos) s->topRow = r;
    else if (p >= s->topPos + page) s->topRow = s->visible[static_cast<size_t>(p - page + 1)];
  }
  Reposition(s);
  return r;
}
int64_t vxListTree_GetTopItem(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  if (!s || s->topPos >= VisCount(s)) return -1;
  return s->visible[static_cast<size_t>(s->topPos)];
}
int64_t vxListTree_SetTopIndex(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r)) return -1;
  s->topRow = r;
  Reposition(s);
  // May differ from the row asked for: near the end the page is kept full, and for a hidden row a
  // visible one above it is taken.
  return s->topRow;
}
int64_t vxListTree_GetRowHeightPx(VX_WIDGET* node) {
  VXLISTTREE_STATE* s = State(node);
  return s ? RowPx(s) : 0;
}

bool vxListTree_SetItemCheckState(VX_WIDGET* node, int64_t r, int32_t state, bool cascade) {
  VXLISTTREE_STATE* s = State(node);
  if (!Valid(s, r) || Row(s, r).IsGroup || state < 0 || state >= 3) return false;
  // The program's own change runs no check callbacks and works on disabled rows too, unlike
  // UserCheck.
  StoreCheck(s, r, state, cascade);
  Repaint(s);
  return true;
}
int32_t vxListTree_GetItemCheckState(VX_WIDGET* node, int64_t r) {
  VXLISTTREE_STATE* s = State(node);
  return Valid(s, r) ? Row(s, r).CheckState : 0;
}

// ---- Properties ------------------------------------------------------------------

#define LT_STATE_OR(value) \
  VXLISTTREE_STATE* s = State(node); \
  if (!s) return value

// The macro declares s and returns the given value for a widget without list state, so what
// follows it can use s directly.
bool vxListTree_GetMultiSelect(VX_WIDGET* node) { LT_STATE_OR(false); return s->multiSelect; }
void vxListTree_SetMultiSelect(VX_WIDGET* node, bool on) {
  LT_STATE_OR();
  s->multiSelect = on;
  // The two selection modes exclude each other: turning one on turns the other off, and turning
  // one off leaves the other as it is.
  if (on) s->extendedSelect = false;
}
bool vxListTree_GetExtendedSelect(VX_WIDGET* node) { LT_STATE_OR(false); return s->extendedSelect; }
void vxListTree_SetExtendedSelect(VX_WIDGET* node, bool on) {
  LT_STATE_OR();
  s->extendedSelect = on;
  if (on) s->multiSelect = false;
}
void vxListTree_PreventDoubleClick(VX_WIDGET* node, bool on) { LT_STATE_OR(); s->preventDoubleClick = on; }
bool vxListTree_GetDragReorder(VX_WIDGET* node) { LT_STATE_OR(false); return s->dragReorder; }
void vxListTree_SetDragReorder(VX_WIDGET* node, bool on) {
  LT_STATE_OR();
  s->dragReorder = on;
  // A drag under way is given up without a drop.
  if (!on) EndDrag(s);
}
uint32_t vxListTree_GetBackColor(VX_WIDGET* node) { LT_STATE_OR(0); return s->BackColor; }
uint32_t vxListTree_SetBackColor(VX_WIDGET* node, uint32_t c) {
  LT_STATE_OR(0);
  const uint32_t old = s->BackColor;
  s->BackColor = c;
  // Setting one colour marks the colours as the program's own, and vxListTree_ApplyTheme then
  // leaves the whole set alone, not just this one.
  s->ownColors = true;
  return old;
}
uint32_t vxListTree_GetBorderColor(VX_WIDGET* node) { LT_STATE_OR(0); return s->BorderColor; }
void vxListTree_SetBorderColor(VX_WIDGET* node, uint32_t c) {
  LT_STATE_OR();
  s->BorderColor = c;
  s->ownColors = true;
  vxWidget_Invalidate(node);
}
uint32_t vxListTree_GetDragIndicatorColor(VX_WIDGET* node) { LT_STATE_OR(0); return s->DragIndicatorColor; }
uint32_t vxListTree_SetDragIndicatorColor(VX_WIDGET* node, uint32_t c) {
  LT_STATE_OR(0);
  const uint32_t old = s->DragIndicatorColor;
  s->DragIndicatorColor = c;
  s->ownColors = true;
  return old;
}
int64_t vxListTree_GetBorderWidth(VX_WIDGET* node) { LT_STATE_OR(0); return s->BorderWidth; }
void vxListTree_SetBorderWidth(VX_WIDGET* node, int64_t px) {
  LT_STATE_OR();
  s->BorderWidth = std::max<int64_t>(px, 0);
  // The border has a mark of its own, so a program can fix its width and still follow the theme's
  // colours.
  s->ownBorder = true;
  Layout(s);
  // Another inner height changes how many rows fit, so scroll position and bar are worked out
  // again after the layout.
  Reposition(s);
  vxWidget_Invalidate(node);
}
int64_t vxListTree_GetRowHeight(VX_WIDGET* node) { LT_STATE_OR(0); return s->rowHeight; }
void vxListTree_SetRowHeight(VX_WIDGET* node, int64_t du) {
  LT_STATE_OR();
  s->rowHeight = std::max<int64_t>(du, 1);
  // Drops the cached pixel height, which RowPx works out again during the rebuild.
  s->rowHeightPx = 0;
  Rebuild(s);
}
void vxListTree_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXLISTTREE_STATE* s = State(node);
  if (vxBasics_StoreFont(s, font)) Repaint(s);
}
TTF_Font* vxListTree_GetFont(VX_WIDGET* node) { LT_STATE_OR(nullptr); return s->font; }
bool vxListTree_GetTreeIndent(VX_WIDGET* node) { LT_STATE_OR(false); return s->treeIndent; }
void vxListTree_SetTreeIndent(VX_WIDGET* node, bool on) { LT_STATE_OR(); s->treeIndent = on; Repaint(s); }
void vxListTree_SetIndentWidth(VX_WIDGET* node, int64_t du) { LT_STATE_OR(); s->indentWidth = std::max<int64_t>(du, 1); Repaint(s); }
int64_t vxListTree_GetIndentWidth(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->indentWidth;
  return 0;
}
bool vxListTree_IsTwistyShown(VX_WIDGET* node) { LT_STATE_OR(false); return s->showTwisty; }
void vxListTree_ShowTwisty(VX_WIDGET* node, bool on) { LT_STATE_OR(); s->showTwisty = on; Repaint(s); }
void vxListTree_SetTwistyWidth(VX_WIDGET* node, int64_t du) { LT_STATE_OR(); s->twistyWidth = std::max<int64_t>(du, 1); Repaint(s); }
int64_t vxListTree_GetTwistyWidth(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->twistyWidth;
  return 0;
}
void vxListTree_SetTwistyFont(VX_WIDGET* node, TTF_Font* font) { LT_STATE_OR(); s->twistyFont = font; Repaint(s); }
TTF_Font* vxListTree_GetTwistyFont(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->twistyFont;
  return nullptr;
}
void vxListTree_SetTwistyGlyphs(VX_WIDGET* node, std::u16string_view expanded, std::u16string_view collapsed) {
  LT_STATE_OR();
  s->twistyGlyphs[0] = expanded;
  s->twistyGlyphs[1] = collapsed;
  Repaint(s);
}
void vxListTree_SetTwistyColor(VX_WIDGET* node, uint32_t c) {
  LT_STATE_OR();
  s->TwistyColor = c;
  s->ownColors = true;
  Repaint(s);
}
uint32_t vxListTree_GetTwistyColor(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->TwistyColor;
  return 0;
}
void vxListTree_SetHoverTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_HOVER, ms); }
int32_t vxListTree_GetHoverTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_HOVER); }
void vxListTree_SetAutoPopTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxListTree_GetAutoPopTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_AUTOPOP); }
void vxListTree_SetReshowTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_RESHOW, ms); }
int32_t vxListTree_GetReshowTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_RESHOW); }
void vxListTree_SetScrollBarWidth(VX_WIDGET* node, int64_t du) {
  LT_STATE_OR();
  s->scrollBarWidth = std::max<int64_t>(du, 1);
  Layout(s);
  // Layout alone does not refresh the bar's range.
  UpdateScrollBar(s);
}
int64_t vxListTree_GetScrollBarWidth(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->scrollBarWidth;
  return 0;
}
void vxListTree_SetScrollBarColors(VX_WIDGET* node, uint32_t b, uint32_t f, uint32_t h) {
  LT_STATE_OR();
  vxVScrollBar_SetColors(s->scrollBar, b, f, h);
  s->ownColors = true;
}
void vxListTree_SetScrollBarDividerColor(VX_WIDGET* node, uint32_t c, bool show) {
  LT_STATE_OR();
  vxVScrollBar_SetDividerColor(s->scrollBar, c, show);
}
bool vxListTree_GetCheckBoxes(VX_WIDGET* node) { LT_STATE_OR(false); return s->checkBoxes; }
void vxListTree_SetCheckBoxes(VX_WIDGET* node, bool on) {
  LT_STATE_OR();
  // The edit box was placed after the check strip, which is about to appear or vanish.
  CommitEdit(s);
  s->checkBoxes = on;
  s->hotCheck = s->pressedCheck = -1;
  Repaint(s);
}
int32_t vxListTree_GetCheckMode(VX_WIDGET* node) { LT_STATE_OR(0); return s->checkMode; }
bool vxListTree_SetCheckMode(VX_WIDGET* node, int32_t mode) {
  LT_STATE_OR(false);
  if (mode < 0 || mode >= 2) return false;
  s->checkMode = mode;
  return true;
}
bool vxListTree_GetCheckCascade(VX_WIDGET* node) { LT_STATE_OR(false); return s->checkCascade; }
void vxListTree_SetCheckCascade(VX_WIDGET* node, bool on) { LT_STATE_OR(); s->checkCascade = on; }
bool vxListTree_GetCheckOnClick(VX_WIDGET* node) { LT_STATE_OR(false); return s->checkOnClick; }
void vxListTree_SetCheckOnClick(VX_WIDGET* node, bool on) { LT_STATE_OR(); s->checkOnClick = on; }
bool vxListTree_IsDragging(VX_WIDGET* node) { LT_STATE_OR(false); return s->dragging; }

void vxListTree_SetSelChangeCallback(VX_WIDGET* node, LT_SelChangeCallbackSub cb) { LT_STATE_OR(); s->onSelChange = cb; }
void vxListTree_SetActivateCallback(VX_WIDGET* node, LT_ActivateCallbackSub cb) { LT_STATE_OR(); s->onActivate = cb; }
void vxListTree_SetExpandCollapseCallback(VX_WIDGET* node, LT_ExpandCollapseCallbackSub cb) { LT_STATE_OR(); s->onExpandCollapse = cb; }
void vxListTree_SetItemCheckCallback(VX_WIDGET* node, LT_ItemCheckCallbackFunc cb) { LT_STATE_OR(); s->onItemCheck = cb; }
void vxListTree_SetItemCheckedCallback(VX_WIDGET* node, LT_ItemCheckedCallbackSub cb) { LT_STATE_OR(); s->onItemChecked = cb; }
void vxListTree_SetPaintCallback(VX_WIDGET* node, LT_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxListTree_SetMessageCallback(VX_WIDGET* node, LT_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxListTree_SetTooltipCallback(VX_WIDGET* node, LT_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(node), cb); }
void vxListTree_SetCanDropCallback(VX_WIDGET* node, LT_CanDropCallbackFunc cb) { LT_STATE_OR(); s->onCanDrop = cb; }
void vxListTree_SetDragDropCallback(VX_WIDGET* node, LT_DragDropCallbackSub cb) { LT_STATE_OR(); s->onDragDrop = cb; }

// ---- Columns ------------------------------------------------------------------------

int64_t vxListTree_AddColumn(VX_WIDGET* node, std::u16string_view text, int64_t width, int64_t minWidth, uint64_t data) {
  LT_STATE_OR(-1);
  const int64_t i = vxColumnHeader_AddColumn(s->header, text, width, minWidth, data);
  Repaint(s);
  return i;
}
int64_t vxListTree_GetColumnCount(VX_WIDGET* node) { LT_STATE_OR(0); return vxColumnHeader_GetColumnCount(s->header); }
std::u16string vxListTree_GetColumnText(VX_WIDGET* node, int64_t i) { LT_STATE_OR(std::u16string()); return vxColumnHeader_GetColumnText(s->header, i); }
bool vxListTree_SetColumnText(VX_WIDGET* node, int64_t i, std::u16string_view t) { LT_STATE_OR(false); return vxColumnHeader_SetColumnText(s->header, i, t); }
bool vxListTree_SetColumnWidth(VX_WIDGET* node, int64_t i, int64_t w) {
  LT_STATE_OR(false);
  const bool ok = vxColumnHeader_SetColumnWidth(s->header, i, w);
  Repaint(s);
  return ok;
}
int64_t vxListTree_GetFillColumn(VX_WIDGET* node) { LT_STATE_OR(-1); return vxColumnHeader_GetFillColumn(s->header); }
bool vxListTree_SetFillColumn(VX_WIDGET* node, int64_t v) {
  LT_STATE_OR(false);
  const bool ok = vxColumnHeader_SetFillColumn(s->header, v);
  Repaint(s);
  return ok;
}
VX_WIDGET* vxListTree_GetHeader(VX_WIDGET* node) { LT_STATE_OR(nullptr); return s->header; }
void vxListTree_ShowHeader(VX_WIDGET* node, bool show) {
  LT_STATE_OR();
  s->showHeader = show;
  Layout(s);
  Reposition(s);
}
bool vxListTree_IsHeaderVisible(VX_WIDGET* node) { LT_STATE_OR(false); return s->showHeader; }
void vxListTree_SetHeaderHeight(VX_WIDGET* node, int64_t du) {
  LT_STATE_OR();
  s->headerHeight = std::max<int64_t>(du, 1);
  Layout(s);
  Reposition(s);
}
int64_t vxListTree_GetHeaderHeight(VX_WIDGET* node) { LT_STATE_OR(0); return s->headerHeight; }
// Goes straight to the header, so the callback receives what the header passes. The resize
// callback below is kept in the list instead, because OnHeaderWidth has to repaint the rows first.
void vxListTree_SetColumnClickCallback(VX_WIDGET* node, HDR_ClickCallbackSub cb) { LT_STATE_OR(); vxColumnHeader_SetClickCallback(s->header, cb); }
void vxListTree_SetColumnResizeCallback(VX_WIDGET* node, HDR_WidthChangedCallbackSub cb) { LT_STATE_OR(); s->onColumnResize = cb; }
uint32_t vxListTree_SetHeaderBackColor(VX_WIDGET* node, uint32_t c) { LT_STATE_OR(0); return vxColumnHeader_SetBackColor(s->header, c); }
void vxListTree_SetHeaderFont(VX_WIDGET* node, TTF_Font* font) { LT_STATE_OR(); vxColumnHeader_SetFont(s->header, font); }
TTF_Font* vxListTree_GetHeaderFont(VX_WIDGET* node) {
  if (const auto* s = State(node)) return vxColumnHeader_GetFont(s->header);
  return nullptr;
}
void vxListTree_SetHeaderTooltipCallback(VX_WIDGET* node, HDR_TooltipCallbackFunc cb) { LT_STATE_OR(); vxColumnHeader_SetTooltipCallback(s->header, cb); }
void vxListTree_SetHeaderPaintCallback(VX_WIDGET* node, HDR_PaintCallbackSub cb) { LT_STATE_OR(); vxColumnHeader_SetPaintCallback(s->header, cb); }
void vxListTree_SetColumnAutoSizeCallback(VX_WIDGET* node, HDR_AutoSizeCallbackFunc cb) { LT_STATE_OR(); vxColumnHeader_SetAutoSizeCallback(s->header, cb); }

// ---- Label editing ----------------------------------------------------------------

namespace {

VXLISTTREE_STATE* FromEditBox(VX_WIDGET* box) {
  // The box is a child of the rows area, so the list is two parents up. Comparing with editBox
  // rules out any other widget placed there.
  VXLISTTREE_STATE* s = box ? RowsState(box->parent) : nullptr;
  return (s && s->editBox == box) ? s : nullptr;
}
void OnEditEnter(VX_WIDGET* box) {
  if (VXLISTTREE_STATE* s = FromEditBox(box)) EndEdit(s, true);
}
void OnEditFocus(VX_WIDGET* box, bool got) {
  // Leaving the box by a click elsewhere stores the text, as Enter does. When EndEdit itself moves
  // the focus, its guard turns this call away.
  if (VXLISTTREE_STATE* s = FromEditBox(box); s && !got) EndEdit(s, true);
}
bool OnEditMessage(VXTEXTBOX_MESSAGEINFO* m) {
  VXLISTTREE_STATE* s = FromEditBox(m->hTextBox);
  // Escape gives up the edit; other keys go back to the text box unhandled.
  if (!s || m->Kind != VX_EV_KEYDOWN || m->Key != SDLK_ESCAPE) return false;
  EndEdit(s, false);
  return true;
}

// The edit box in the tree's edit colours (the theme's, or the program's).
void ApplyEditColors(VXLISTTREE_STATE* s) {
  // Before the first edit there is no box, and the colours just wait in the state;
  // vxListTree_EditLabel calls this again once it has made one.
  if (!s->editBox || !s->editColorsSet) return;
  VXTEXTBOX_COLORS c{};
  vxTextBox_GetColors(s->editBox, &c);
  c.ForeColor = s->editFore;
  c.BackColor = s->editBack;
  c.BorderColor = s->editBorder;
  c.FocusBorderColor = s->editFocusBorder;
  c.OuterBackColor = s->editBack;
  vxTextBox_SetColors(s->editBox, &c);
}

bool EndEdit(VXLISTTREE_STATE* s, bool commit) {
  // Moving the focus and running the callbacks below can both lead back here; the guard lets the
  // first call finish alone.
  if (!s->editing || s->endEditGuard) return false;
  s->endEditGuard = true;
  // The row index has followed every insertion and deletion since the edit
  // opened, so the text goes back into the row it was taken from.
  const int64_t r = s->editingRow, c = s->editingColumn;
  // The text is read while the box still holds it, since the callbacks may open or change things.
  const std::u16string text = vxTextBox_GetText(s->editBox);
  s->editing = false;
  s->editingRow = -1;
  VX_HOST* h = s->rowsArea->host;
  // The focus returns to the rows only if the edit box has it. When the user has already gone to
  // another control, it stays there.
  if (h && vxWidget_Contains(s->editBox, h->focus)) vxHost_SetFocus(h, s->rowsArea);
  vxWidget_SetVisible(s->editBox, false);
  bool stored = false;
  // The callback may add or remove rows (an emptied name removes its row):
  // the text goes to the row it was taken from wherever that row is now,
  // and nowhere when it is gone.
  s->endingRow = r;
  // Without a callback the text is accepted. A callback that refuses leaves the old text, but the
  // edit is closed all the same.
  const bool accepted = commit && Valid(s, r) && (!s->onEndLabelEdit || s->onEndLabelEdit(s->node, r, text));
  const int64_t at = s->endingRow;
  s->endingRow = -1;
  // Stored through the public setter, which adds missing cells and asks for the repaint. The
  // result tells whether text was stored, so a cancelled edit returns false.
  if (accepted && Valid(s, at)) stored = vxListTree_SetCellText(s->node, at, c, text);
  if (!commit && Valid(s, r) && s->onCancelLabelEdit) s->onCancelLabelEdit(s->node, r);
  s->endEditGuard = false;
  Repaint(s);
  return stored;
}

}  // namespace

bool vxListTree_IsLabelEditEnabled(VX_WIDGET* node) { LT_STATE_OR(false); return s->labelEdit; }
void vxListTree_EnableLabelEdit(VX_WIDGET* node, bool on) {
  LT_STATE_OR();
  s->labelEdit = on;
  // Turning editing off gives up an open edit without storing it.
  if (!on) EndEdit(s, false);
}
void vxListTree_SetClickToEdit(VX_WIDGET* node, bool on) { LT_STATE_OR(); s->clickToEdit = on; }
bool vxListTree_GetClickToEdit(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->clickToEdit;
  return false;
}
void vxListTree_SetEnterEdits(VX_WIDGET* node, bool on) { LT_STATE_OR(); s->enterEdits = on; }
bool vxListTree_GetEnterEdits(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->enterEdits;
  return false;
}
void vxListTree_SetEditColumn(VX_WIDGET* node, int64_t c) { LT_STATE_OR(); s->editColumn = std::max<int64_t>(c, 0); }
int64_t vxListTree_GetEditColumn(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->editColumn;
  return 0;
}
void vxListTree_SetEditSelectAll(VX_WIDGET* node, bool on) { LT_STATE_OR(); s->editSelectAll = on; }
bool vxListTree_GetEditSelectAll(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->editSelectAll;
  return false;
}
void vxListTree_SetEditColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t border, uint32_t focusBorder) {
  LT_STATE_OR();
  s->editBack = back;
  s->editFore = fore;
  s->editBorder = border;
  s->editFocusBorder = focusBorder;
  s->editColorsSet = true;
  // An edit box that exists already is recoloured at once.
  ApplyEditColors(s);
}
void vxListTree_SetEditTextInset(VX_WIDGET* node, int64_t px) { LT_STATE_OR(); s->editTextInset = px; }
int64_t vxListTree_GetEditTextInset(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->editTextInset;
  return 0;
}
bool vxListTree_IsEditing(VX_WIDGET* node) { LT_STATE_OR(false); return s->editing; }
int64_t vxListTree_GetEditingRow(VX_WIDGET* node) { LT_STATE_OR(-1); return s->editingRow; }
VX_WIDGET* vxListTree_GetEditBox(VX_WIDGET* node) { LT_STATE_OR(nullptr); return s->editBox; }
void vxListTree_SetBeginLabelEditCallback(VX_WIDGET* node, LT_BeginLabelEditCallbackFunc cb) { LT_STATE_OR(); s->onBeginLabelEdit = cb; }
void vxListTree_SetEndLabelEditCallback(VX_WIDGET* node, LT_EndLabelEditCallbackFunc cb) { LT_STATE_OR(); s->onEndLabelEdit = cb; }
void vxListTree_SetCancelLabelEditCallback(VX_WIDGET* node, LT_CancelLabelEditCallbackSub cb) { LT_STATE_OR(); s->onCancelLabelEdit = cb; }

bool vxListTree_EndLabelEdit(VX_WIDGET* node, bool commit) {
  LT_STATE_OR(false);
  return EndEdit(s, commit);
}

bool vxListTree_EditLabel(VX_WIDGET* node, int64_t r, int64_t c) {
  LT_STATE_OR(false);
  if (!s->labelEdit || !Valid(s, r) || !Row(s, r).Enabled) return false;
  // An edit still open on another row is stored first. Its callbacks may change rows, so the
  // position is looked up after it.
  CommitEdit(s);
  const int64_t p = VisPos(s, r);
  if (p < 0) return false;
  // Set before the begin callback so that the index follows rows the callback adds or removes. The
  // editing flag is still off, so a way out must put it back to -1, which abandon does.
  s->editingRow = r;
  s->editingColumn = std::max<int64_t>(c, 0);
  auto abandon = [&] {
    s->editingRow = -1;
    return false;
  };
  if (s->onBeginLabelEdit && !s->onBeginLabelEdit(s->node, r)) return abandon();
  const int64_t rh = RowPx(s);
  const int32_t y = static_cast<int32_t>(rh * (p - s->topPos));
  // A row out of view is not scrolled to; the edit is refused instead.
  if (y >= s->rowsArea->height || y + rh <= 0) return abandon();
  // The box is made at the first edit, then hidden and used again.
  if (!s->editBox) {
    s->editBox = vxTextBox_Create(s->rowsArea, s->node->id + 3, false);
    if (!s->editBox) return abandon();
    vxTextBox_SetEnterPressedCallback(s->editBox, OnEditEnter);
    vxTextBox_SetKeepsEnter(s->editBox, true);
    vxTextBox_SetFocusCallback(s->editBox, OnEditFocus);
    vxTextBox_SetMessageCallback(s->editBox, OnEditMessage);
    vxTextBox_SetBorderWidth(s->editBox, 1);
    ApplyEditColors(s);
  }
  if (s->font) vxTextBox_SetFont(s->editBox, s->font);
  // Over the cell of an existing column c >= 1, else over the row text from
  // where the row's content starts to the end of column 0.
  const int64_t columns = vxColumnHeader_GetColumnCount(s->header);
  const RowGeom g = Geometry(s, r);
  int32_t left = g.indent + g.expand + g.check, right = s->rowsArea->width;
  VXRECT col{};
  // A column that the header does not have falls back to the place of column 0, or to the whole
  // row width without columns.
  if (columns > 0 && s->editingColumn > 0 && s->editingColumn < columns) {
    vxColumnHeader_GetColumnRect(s->header, s->editingColumn, &col);
    left = col.left;
    right = col.right;
  } else if (columns > 0) {
    vxColumnHeader_GetColumnRect(s->header, 0, &col);
    right = col.right;
  }
  // The inset counts from the outer edge of the box, so its border is taken off: an inset of 6
  // with a border of 1 gives a margin of 5. A negative inset leaves the margins of the text box
  // alone.
  if (s->editTextInset >= 0)
    vxTextBox_SetMargins(s->editBox, static_cast<int32_t>(std::max<int64_t>(0, s->editTextInset - vxTextBox_GetBorderWidth(s->editBox))), 0);
  // The box keeps a small least width, so it can be seen even where the content starts beyond the
  // column's right edge.
  vxWidget_SetBounds(s->editBox, left, y, std::max(right, left + vxControl_Scale(s->node, 8)) - left, static_cast<int32_t>(rh));
  vxWidget_BringToFront(s->editBox);
  vxWidget_SetVisible(s->editBox, true);
  vxTextBox_SetText(s->editBox, vxListTree_GetCellText(node, r, s->editingColumn));
  // Set before the box gets the focus, so that an edit ended from a focus callback is recognised
  // as open. Selecting on focus is switched off because the lines below decide what is selected.
  s->editing = true;
  vxTextBox_SetSelectOnFocus(s->editBox, false);
  if (s->rowsArea->host) vxHost_SetFocus(s->rowsArea->host, s->editBox);
  // Either the whole text is selected, so that typing replaces it, or the caret goes to the end.
  if (s->editSelectAll)
    vxTextBox_SelectAll(s->editBox);
  else
    vxTextBox_SetSel(s->editBox, vxTextBox_GetTextLength(s->editBox), vxTextBox_GetTextLength(s->editBox));
  return true;
}

// ---- Painting, theme and handlers -------------------------------------------------

void vxListTree_PaintFocusBar(VXLISTTREE_PAINTINFO* p, uint32_t rowFill, uint32_t rowText) {
  // Draws nothing unless the row is current and the list has the focus, so a program's own painter
  // can call it for every row.
  if (!p || !p->Painter || !p->Current || !p->Focused) return;
  const VXTHEME_COLORS t = vxWidget_ControlTheme(p->hList);
  // 3:1 is what a focus mark needs against what it sits on.
  const uint32_t color = vxTheme_Contrast(t.FocusRing, rowFill) >= 3.0 ? t.FocusRing : rowText;
  const VXRECT bar{p->Rect.left, p->Rect.top, p->Rect.left + vxControl_Scale(p->hList, 2), p->Rect.bottom};
  vxPaint_SetFillColor(p->Painter, color);
  vxPaint_FillRect(p->Painter, &bar);
}

void vxListTree_PaintRowDefault(VXLISTTREE_PAINTINFO* p) {
  if (!p || !p->Painter) return;
  const VXTHEME_COLORS t = vxWidget_ControlTheme(p->hList);
  uint32_t back = t.Window, fore = t.Text;
  // Selection wins over hover. A disabled row keeps the background chosen here and changes only
  // its text colour.
  if (p->Selected) back = t.Selected, fore = t.SelectedText;
  else if (p->Hot) back = t.SurfaceHot, fore = t.TextHot;
  if (!p->Enabled) fore = t.TextDisabled;
  vxPaint_SetFillColor(p->Painter, back);
  vxPaint_FillRect(p->Painter, &p->Rect);
  // Drawn after the background, which would cover it, and before the text.
  vxListTree_PaintFocusBar(p, back, fore);
  const int32_t pad = vxControl_Scale(p->hList, kRowTextPadDp);
  vxPaint_SetTextColor(p->Painter, fore);
  if (p->CellCount > 0 && p->Cells) {
    // Cells are present for rows with columns; groups and lists without columns take the way
    // below. The rectangle of the first cell already starts after the check strip, so ContentLeft
    // is not added again.
    for (int64_t c = 0; c < p->CellCount; ++c) {
      VXRECT cr = p->Cells[c].Rect;
      cr.left += pad;
      cr.right -= pad;
      // A column with no room between the two paddings shows no text.
      if (cr.right > cr.left) vxPaint_DrawText(p->Painter, p->Cells[c].Text, &cr, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
    }
    return;
  }
  VXRECT r = p->Rect;
  r.left += pad + static_cast<int32_t>(p->ContentLeft);
  std::u16string text = p->Text;
  // The prefix is measured in RowTextCut as well; the two must stay the same.
  if (p->IsGroup) text = (p->Collapsed ? u"+ " : u"- ") + text;
  vxPaint_DrawText(p->Painter, text, &r, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
}

void vxListTree_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  VXLISTTREE_STATE* s = State(node);
  if (!s || !theme) return;
  // The border comes first and goes by its own mark, so it still follows the theme when the
  // program has set colours. The layout is redone only if the width really changed.
  if (!s->ownBorder) {
    const VXTHEME_SHAPE shape = vxWidget_Shape(node);
    const int64_t b = shape.BorderWidth > 0 ? shape.BorderWidth : 0;
    if (b != s->BorderWidth) {
      s->BorderWidth = b;
      Layout(s);
      Reposition(s);
      vxWidget_Invalidate(node);
    }
  }
  const VXTHEME_COLORS t = vxWidget_RecipeTheme(node, theme);
  // The check box colours follow the theme even when the program has set its own list colours.
  s->checkColors = vxCheckBox_ThemeColors(&t);
  if (s->ownColors) return;
  s->BackColor = t.Window;
  s->BorderColor = t.Border;
  s->TwistyColor = t.TextDim;
  s->DragIndicatorColor = t.Accent;
  vxVScrollBar_SetColors(s->scrollBar, t.Window, t.Border, t.TextDisabled);
  // The bar's colours came from the theme just now, so they are not to count as set by the
  // program.
  if (VXSCROLLBAR_STATE* b = vxScrollBar_State(s->scrollBar)) b->ownColors = false;
  vxColumnHeader_ApplyTheme(s->header, &t);
  s->editBack = t.Surface;
  s->editFore = t.Text;
  s->editBorder = t.Border;
  s->editFocusBorder = t.FocusRing;
  s->editColorsSet = true;
  // The edit colours are stored first, because an edit box may not exist yet.
  ApplyEditColors(s);
  vxWidget_Invalidate(node);
}

bool vxListTree_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXLISTTREE_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      // The outer node paints just the border; the area inside belongs to its child widgets.
      if (e->painter && s->BorderWidth >= 1) {
        const VXRECT r{0, 0, node->width, node->height};
        vxPaint_SetFillColor(e->painter, s->BorderColor);
        vxPaint_FillRectFrame(e->painter, &r, static_cast<int32_t>(s->BorderWidth));
      }
      return true;
    case VX_EV_RESIZED:
      Layout(s);
      Reposition(s);
      return true;
    case VX_EV_FOCUSIN:
      // The keys are handled by the rows area, so the focus is passed on to it.
      if (node->host) vxHost_SetFocus(node->host, s->rowsArea);
      return true;
    case VX_EV_SCALE:
      // Must come first: the layout, the page and the scroll range after it are all worked out
      // from the new row height. Setting the top position to itself clamps it to the new page.
      s->rowHeightPx = 0;
      CommitEdit(s);
      Layout(s);
      SetTopPos(s, s->topPos);
      UpdateScrollBar(s);
      Repaint(s);
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS t = vxWidget_Theme(node);
      vxListTree_ApplyTheme(node, &t);
      return true;
    }
    case VX_EV_DESTROY:
      // The tooltip is part of the state and has to be detached before the state is deleted.
      // Clearing the node's pointer keeps later look-ups from reaching freed memory.
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

bool vxListTree_RowsHandler(VX_WIDGET* node, VX_EVENT* e) {
  VXLISTTREE_STATE* s = RowsState(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintRows(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      // The edit box still has the place and width of the old area, so the edit is stored before
      // the scroll position is fitted to the new one.
      CommitEdit(s);
      SetTopPos(s, s->topPos);
      UpdateScrollBar(s);
      return true;
    case VX_EV_WHEEL:
      return Wheel(s, e);
    case VX_EV_MOUSEMOVE: {
      // The last pointer place is kept because the drag timer needs it while the mouse stands
      // still.
      s->lastX = static_cast<int32_t>(std::lround(e->x));
      s->lastY = static_cast<int32_t>(std::lround(e->y));
      if (s->dragReorder) {
        if (s->dragging) {
          UpdateDropTarget(s, s->lastY);
          return true;
        }
        // A drag begins after 4 scaled pixels along either axis, so a slightly shaky click still
        // counts as a click.
        const int32_t th = vxControl_Scale(s->node, 4);
        if (s->dragPending && (std::abs(s->lastX - s->pressX) >= th || std::abs(s->lastY - s->pressY) >= th)) {
          s->dragging = true;
          vxWidget_SetCapture(node);
          // During a drag no row is hot and no tooltip shows; the drop mark takes over.
          s->hoverPos = -1;
          vxTooltip_SetHotItem(&s->basics.tooltip, -1);
          Repaint(s);
          vxWidget_SetTimer(node, kListTreeDragTimerId, 60);
          UpdateDropTarget(s, s->lastY);
          return true;
        }
      }
      const int64_t p = PosAt(s, e->x, e->y);
      const int64_t r = p >= 0 ? s->visible[static_cast<size_t>(p)] : -1;
      const bool inCheck = InCheckColumn(s, r, s->lastX);
      if (s->pressedCheck >= 0) {
        // Sliding off a pressed box shows it released, and sliding back shows it pressed again;
        // the press itself is kept until the button goes up.
        const bool over = r == s->pressedCheck && inCheck;
        if (over != s->pressedCheckOver) s->pressedCheckOver = over, Repaint(s);
      }
      const int64_t hc = inCheck ? r : -1;
      if (hc != s->hotCheck) s->hotCheck = hc, Repaint(s);
      // Kept up to date within a row too, since the tooltip goes by the column under the pointer.
      s->hoverColumn = ColumnAt(s, s->lastX);
      if (p >= 0 && p != s->hoverPos) {
        s->hoverPos = p;
        vxTooltip_SetHotItem(&s->basics.tooltip, static_cast<int32_t>(p));
        Repaint(s);
      }
      Message(s, VX_EV_MOUSEMOVE, e, r, inCheck);
      return true;
    }
    case VX_EV_LEAVE:
      s->hoverColumn = -1;
      if (s->hoverPos != -1) {
        s->hoverPos = -1;
        vxTooltip_SetHotItem(&s->basics.tooltip, -1);
        Repaint(s);
      }
      if (s->hotCheck != -1) s->hotCheck = -1, Repaint(s);
      Message(s, VX_EV_LEAVE, e, -1, false);
      return true;
    case VX_EV_LBUTTONDOWN:
      return Press(s, e);
    case VX_EV_LBUTTONUP:
      return Release(s, e);
    case VX_EV_RBUTTONDOWN: {
      const int64_t p = PosAt(s, e->x, e->y);
      // A right click is reported with its row but changes neither selection nor current row; on
      // empty space nothing is reported.
      if (p >= 0) Message(s, VX_EV_RBUTTONDOWN, e, s->visible[static_cast<size_t>(p)], InCheckColumn(s, s->visible[static_cast<size_t>(p)], static_cast<int32_t>(e->x)));
      return true;
    }
    case VX_EV_CAPTURELOST:
      // Losing the capture gives the drag up without a drop. It clears the same fields as EndDrag
      // but does not release the capture, which is already gone.
      if (s->dragging || s->dragPending) {
        s->dragPending = false;
        const bool was = s->dragging;
        s->dragging = false;
        s->dragSource = s->deferredSel = s->dropIndex = s->dropTarget = -1;
        s->dropIntoGroup = false;
        vxWidget_KillTimer(node, kListTreeDragTimerId);
        if (was) Repaint(s);
      }
      if (s->pressedCheck >= 0) s->pressedCheck = -1, s->pressedCheckOver = false, Repaint(s);
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      // The focus bar and the frame of a list without a current row in view depend on the focus.
      Repaint(s);
      return true;
    case VX_EV_KEYDOWN:
      return Key(s, e);
    case VX_EV_TIMER: {
      // A tick that comes after the drag has ended is left unhandled.
      if (e->timerId != kListTreeDragTimerId || !s->dragging) return false;
      const int32_t edge = vxControl_Scale(s->node, 16);
      // Near or beyond the upper or lower edge the list moves one row a tick. The drop target is
      // then worked out again, because other rows have come under a pointer that did not move.
      if (s->lastY < edge) SetTopPos(s, s->topPos - 1);
      else if (s->lastY > node->height - edge) SetTopPos(s, s->topPos + 1);
      UpdateScrollBar(s);
      UpdateDropTarget(s, s->lastY);
      return true;
    }
    default:
      return false;
  }
}

void vxListTree_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  // The modules of the controls that the list creates or draws with are set up along with its own,
  // so a program need not do it before the first list.
  vxScrollBar_InitModule();
  vxVScrollBar_InitModule();
  vxTooltip_InitModule();
  vxCheckBox_InitModule();
  vxTextBox_InitModule();
  vxColumnHeader_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
