// The view over the model rows (sorting and the column filters), the filter
// row and its editor, the footer's summaries and the column-chooser menu.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vxdg {

namespace {

// The menu callback hands over only a command id, so the grid whose chooser is open is remembered
// here. It is set just before the menu is shown and cleared when showing fails, when a command
// arrives and when the grid forgets its chooser.
DataGridState* g_chooserGrid = nullptr;

// One sort value per kept row and key.
struct KeyColumn {
  int32_t type;  // 1 text, else numeric in `num` or whole in `whole`
  bool descending;
  // Zero marks a cell that is empty or could not be converted. CompareKey looks here first, since
  // the value slot then holds only its default.
  std::vector<uint8_t> present;
  std::vector<std::u16string> text;
  std::vector<int64_t> whole;
  std::vector<double> num;
};

// A missing value ranks below every present one and two missing values are equal. The result is
// always in ascending sense; callers turn it round for descending keys, so empty cells come first
// ascending and last descending.
int CompareKey(const KeyColumn& k, size_t a, size_t b) {
  const bool pa = k.present[a], pb = k.present[b];
  if (!pa || !pb) return pa == pb ? 0 : (pa ? 1 : -1);
  if (k.type == kKindText) return k.text[a] < k.text[b] ? -1 : (k.text[b] < k.text[a] ? 1 : 0);
  if (k.type == kKindWhole || k.type == kKindBool || k.type == kKindDate)
    return k.whole[a] < k.whole[b] ? -1 : (k.whole[b] < k.whole[a] ? 1 : 0);
  return k.num[a] < k.num[b] ? -1 : (k.num[b] < k.num[a] ? 1 : 0);
}

// Reads each cell once per key into plain arrays, then sorts on those, because fetching and
// converting values inside the comparison would repeat that work many times. Both sort paths are
// stable, so rows with equal keys keep the order they had in `rows`.
void SortRows(DataGridState* s, std::vector<int64_t>& rows) {
  std::vector<KeyColumn> keys;
  for (const DataGridSortKey& sk : s->view.sortKeys) {
    if (!ValidColumn(s, sk.column)) continue;
    const DataGridColumn& c = s->data.columns[size_t(sk.column)];
    KeyColumn k;
    const bool spark = c.kind == VXDG_COL_SPARKLINE;
    k.type = spark ? kKindNumber : c.valueType;
    k.descending = sk.descending;
    const size_t n = rows.size();
    k.present.assign(n, 0);
    // Only the array that matches the key type is sized. The comparison must choose by the same
    // type, or it would index an empty vector.
    if (k.type == kKindText) k.text.resize(n);
    else if (k.type == kKindNumber) k.num.assign(n, 0);
    else k.whole.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      VXDG_VALUE v = GetCellValue(s, rows[i], sk.column);
      // A sparkline column sorts by its last point that has a value: the points 3, 7, missing give
      // 7. With no present point at all the row counts as empty.
      if (spark) {
        std::vector<double> values;
        std::vector<uint8_t> present;
        vxSparkline_ParseData(ValueText(v), &values, &present);
        for (size_t j = values.size(); j-- > 0;)
          if (present[j]) {
            k.present[i] = 1;
            k.num[i] = values[j];
            break;
          }
        continue;
      }
      // A value that does not convert to the column's type is treated like an empty cell, so it
      // groups with the empties instead of stopping the sort.
      if (!ConvertValue(v, k.type) || v.kind == kKindEmpty) continue;
      k.present[i] = 1;
      switch (k.type) {
        // Text is lowered once here, which makes the order ignore case without any conversion
        // during comparisons.
        case kKindText: k.text[i] = LowerText(v.s); break;
        case kKindWhole: k.whole[i] = v.i; break;
        case kKindNumber: k.num[i] = v.f; break;
        case kKindBool: k.whole[i] = v.b ? 1 : 0; break;
        // Packs the date into one number whose order is the calendar order: 9 March 2024 becomes
        // 20240000 + 300 + 9 = 20240309.
        case kKindDate: k.whole[i] = int64_t(v.d.Year) * 10000 + v.d.Month * 100 + v.d.Day; break;
        default: break;
      }
    }
    keys.push_back(std::move(k));
  }
  // Reached when no sort key names a valid column; the rows then keep the order they came in.
  if (keys.empty()) return;
  const size_t n = rows.size();
  if (keys.size() == 1 && keys[0].type != kKindText) {
    // One numeric key: the values travel with the rows, so the merge reads
    // memory in order instead of jumping through an index per comparison.
    const KeyColumn& k = keys[0];
    struct Item {
      uint8_t present;
      double num;
      int64_t whole;
      int64_t row;
    };
    std::vector<Item> items(n);
    const bool isNum = k.type == kKindNumber;
    for (size_t i = 0; i < n; ++i) items[i] = {k.present[i], isNum ? k.num[i] : 0.0, isNum ? 0 : k.whole[i], rows[i]};
    auto cmp = [&](const Item& a, const Item& b) {
      if (!a.present || !b.present) return a.present == b.present ? 0 : (a.present ? 1 : -1);
      if (isNum) return a.num < b.num ? -1 : (b.num < a.num ? 1 : 0);
      return a.whole < b.whole ? -1 : (b.whole < a.whole ? 1 : 0);
    };
    const bool desc = k.descending;
    // Descending flips the test and does not reverse the result, so equal rows stay in their
    // earlier order in both directions.
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
      const int c = cmp(a, b);
      return desc ? c > 0 : c < 0;
    });
    for (size_t i = 0; i < n; ++i) rows[i] = items[i].row;
    return;
  }
  // Bottom-up merge sort of positions into the kept rows: stable, and every
  // comparison reads the extracted keys only.
  std::vector<size_t> idx(n), tmp(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  // Later keys are consulted only while all earlier ones tie. A full tie gives false both ways,
  // which the merge below relies on for stability.
  auto less = [&](size_t a, size_t b) {
    for (const KeyColumn& k : keys) {
      int c = CompareKey(k, a, b);
      if (c != 0) return k.descending ? c > 0 : c < 0;
    }
    return false;
  };
  // Runs of 1, 2, 4 and so on are merged in pairs. With five rows and width 2, the pass merges
  // positions 0-1 with 2-3, then finds mid and hi both clamped to 5 and copies position 4 as it
  // is.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      // The right run gives up an element only when it is strictly less than the left one; on a
      // tie the left goes first, and that keeps the sort stable.
      size_t i = lo, j = mid, o = lo;
      while (i < mid && j < hi) tmp[o++] = less(idx[j], idx[i]) ? idx[j++] : idx[i++];
      while (i < mid) tmp[o++] = idx[i++];
      while (j < hi) tmp[o++] = idx[j++];
    }
    // After each pass the merged order is back in idx, so the code after the loop reads idx
    // whatever the number of passes.
    idx.swap(tmp);
  }
  std::vector<int64_t> sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = rows[idx[i]];
  rows.swap(sorted);
}

bool AnyFilter(const DataGridState* s) {
  for (const ColumnFilter& f : s->view.filters)
    if (f.op != 0) return true;
  return false;
}

// Offers the filters to a bound source. When the source takes them, the grid
// shows what the source returns; when it refuses a new set while an earlier
// one is in force, the source is told to drop the earlier one so that its
// rows come back and the grid filters the full set itself.
void OfferFilters(DataGridState* s) {
  // Only a source in data mode 2 that supplies a Filter callback is asked; in the other cases
  // hostFilterActive stays as it is.
  if (s->data.dataMode != 2 || !s->data.source.Filter) return;
  // Each change of the filters raises filterGeneration, so one set is offered to the source once,
  // however often the view is rebuilt for other reasons such as sorting.
  if (int64_t(s->view.filterGeneration) == s->view.appliedFilterGeneration) return;
  s->view.appliedFilterGeneration = int64_t(s->view.filterGeneration);
  const bool was = s->view.hostFilterActive;
  if (AnyFilter(s)) {
    s->view.hostFilterActive =
        s->data.source.Filter(s->data.source.pCtx, s->view.filters.data(), int64_t(s->view.filters.size()));
    if (!s->view.hostFilterActive && was) s->data.source.Filter(s->data.source.pCtx, nullptr, 0);
  } else if (was) {
    s->data.source.Filter(s->data.source.pCtx, nullptr, 0);
    s->view.hostFilterActive = 0;
  }
  // If the source filtered neither before nor now, its rows have not changed and the selection may
  // stay. In the other cases a row number may now mean another record, so everything that holds
  // row numbers is reset below.
  if (!s->view.hostFilterActive && !was) return;
  s->sel.selection.Clear();
  s->sel.baseSelection.Clear();
  s->sel.anchorRow = s->sel.anchorColumn = -1;
  s->sel.anchorRows = 0;
  s->edit.pendingRow = -1;
  s->edit.pendingRowIsNew = 0;
  s->edit.pendingRowValues.clear();
  // The count has to be read again because the source now shows more or fewer rows. A negative
  // answer is taken as zero.
  if (s->data.source.RowCount) s->data.rowCount = std::max<int64_t>(0, s->data.source.RowCount(s->data.source.pCtx));
  if (s->sel.currentRow >= s->data.rowCount) s->sel.currentRow = s->data.rowCount > 0 ? 0 : -1;
  if (s->pointer.hotRow >= s->data.rowCount) s->pointer.hotRow = -1;
}


}  // namespace

// Automatic mode leaves the order to the host in data mode 1 and has the grid sort in the others.
// An explicit mode is returned unchanged.
int32_t EffectiveSortMode(const DataGridState* s) {
  if (s->view.sortMode == VXDG_SORT_AUTO) return s->data.dataMode == 1 ? VXDG_SORT_HOST : VXDG_SORT_INTERNAL;
  return s->view.sortMode;
}

// A plain toggle on the only sorted column steps through ascending, descending and unsorted; on
// another column, or with several keys, it starts afresh with that column ascending. An additive
// toggle runs the same cycle for its own key and leaves the other keys and their priority alone.
void ToggleSort(DataGridState* s, int64_t col, bool additive) {
  if (s->view.sortMode == VXDG_SORT_NONE || !ValidColumn(s, col) || !s->data.columns[size_t(col)].sortable) return;
  // An edit that refuses to be committed blocks the sort, so the keys are not touched before this
  // point.
  if (s->edit.editing && !DataGrid_EndEdit(s, true)) return;
  auto it = std::find_if(s->view.sortKeys.begin(), s->view.sortKeys.end(),
                         [&](const DataGridSortKey& k) { return k.column == col; });
  if (it != s->view.sortKeys.end()) {
    if (additive) {
      if (it->descending) s->view.sortKeys.erase(it);
      else it->descending = 1;
    } else if (s->view.sortKeys.size() == 1) {
      if (it->descending) s->view.sortKeys.clear();
      else it->descending = 1;
    } else {
      s->view.sortKeys = {{col, 0}};
    }
  } else if (additive) {
    s->view.sortKeys.push_back({col, 0});
  } else {
    s->view.sortKeys = {{col, 0}};
  }
  // A rebuilt view can drop the selected cells and move the current row
  // off a row it no longer shows; a handler following the current record
  // has to hear of both.
  const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
  const GridSelection oldSel = s->sel.selection;
  // Under host sorting the grid does not reorder anything itself; it repaints and reports the new
  // keys through onSortChanged.
  if (EffectiveSortMode(s) == VXDG_SORT_HOST) RepaintBody(s);
  else RebuildView(s);
  if (s->events.onSortChanged) s->events.onSortChanged(s->nodes.gridNode);
  FireChanges(s, oldRow, oldCol, oldSel);
}

// Builds the two row maps again from the filters and sort keys. The order matters: the source is
// offered the filters first, since that can change rowCount, then the sort, and only what the
// source did not take is done here.
void RebuildView(DataGridState* s) {
  // Row positions are about to move, so no edit may stay open: it is committed, or dropped when
  // the commit is refused.
  if (s->edit.editing && !DataGrid_EndEdit(s, true)) DataGrid_EndEdit(s, false);
  SizeFilters(s);
  OfferFilters(s);
  const int32_t mode = EffectiveSortMode(s);
  // Under host sorting the grid applies no filters of its own either, so its rows stay exactly as
  // supplied.
  const bool filtersApply = !s->view.hostFilterActive && AnyFilter(s) && mode != VXDG_SORT_HOST;
  bool sorts = !s->view.sortKeys.empty() && mode == VXDG_SORT_INTERNAL;
  // When the source accepts the keys its rows already arrive in order, and the grid skips its own
  // sort. hostSortApplied remembers this, so that the source can later be told, with a null key
  // list, to drop the order.
  if (sorts && s->data.dataMode == 2 && s->data.source.Sort &&
      s->data.source.Sort(s->data.source.pCtx, s->view.sortKeys.data(), int64_t(s->view.sortKeys.size()))) {
    s->view.hostSortApplied = 1;
    sorts = false;
  } else if (!sorts && s->view.hostSortApplied) {
    if (s->data.source.Sort) s->data.source.Sort(s->data.source.pCtx, nullptr, 0);
    s->view.hostSortApplied = 0;
  }
  // Selected rectangles hold view positions, which mean other rows after a rebuild. Whole-row
  // ranges hold model rows and are therefore kept.
  s->sel.selection.rects.clear();
  s->sel.baseSelection.rects.clear();
  if (!s->sel.anchorRows) s->sel.anchorRow = s->sel.anchorColumn = -1;
  if (filtersApply || sorts) {
    std::vector<int64_t> rows;
    rows.reserve(size_t(s->data.rowCount));
    for (int64_t r = 0; r < s->data.rowCount; ++r)
      if (!filtersApply || RowPassesFilters(s, r)) rows.push_back(r);
    if (sorts) SortRows(s, rows);
    s->view.viewToRow = std::move(rows);
    s->view.viewRowCount = int64_t(s->view.viewToRow.size());
    // The reverse map has an entry for each model row, with -1 for a row that is filtered out.
    // With four rows and viewToRow {2, 0} it becomes {1, -1, 0, -1}.
    s->view.rowToView.assign(size_t(s->data.rowCount), -1);
    for (size_t v = 0; v < s->view.viewToRow.size(); ++v) s->view.rowToView[size_t(s->view.viewToRow[v])] = int64_t(v);
    s->view.viewActive = 1;
  } else {
    // With no filter or sort left to the grid, view and model positions are the same, so the maps
    // are emptied and not filled with an identity order.
    s->view.viewActive = 0;
    s->view.viewToRow.clear();
    s->view.rowToView.clear();
    s->view.viewRowCount = 0;
  }
  // The current row stays if it is still shown, or if it is the new-entry row, whose index equals
  // rowCount and which the maps do not cover.
  const bool keep =
      (IsDataRow(s, s->sel.currentRow) && (!s->view.viewActive || s->view.rowToView[size_t(s->sel.currentRow)] >= 0)) ||
      (s->sel.currentRow == s->data.rowCount && NewRowAvailable(s));
  if (!keep && s->sel.currentRow >= 0) {
    // A current row that has vanished moves to the first shown row, or to the new-entry row if
    // nothing is shown, or to -1 if there is neither.
    if (ViewCount(s) > 0) s->sel.currentRow = ViewToModel(s, 0);
    else s->sel.currentRow = NewRowAvailable(s) ? s->data.rowCount : -1;
  }
  s->pointer.hotRow = -1;
  Relayout(s);
}

// Runs the rebuild postponed while rows were refilled. The flag is cleared first, so the work
// happens once, and only an internal sort needs it here.
void SettleRefill(DataGridState* s) {
  if (!s->view.refillPending) return;
  s->view.refillPending = 0;
  if (!s->view.sortKeys.empty() && EffectiveSortMode(s) == VXDG_SORT_INTERNAL) RebuildView(s);
}

// Patches the maps without filtering or sorting again. A negative count means removal. rowCount
// must already hold the new total, because the reverse map is sized from it.
void RowsInsertedOrRemoved(DataGridState* s, int64_t first, int64_t count) {
  s->view.summariesValid = 0;
  ++s->data.changeCount;
  if (count == 0 || !s->view.viewActive) return;
  std::vector<int64_t>& v = s->view.viewToRow;
  // Removed rows drop out and higher ones move down: taking out two rows from row 2 turns {5, 2,
  // 0, 3} into {3, 0}.
  if (count < 0) {
    const int64_t n = -count;
    std::vector<int64_t> out;
    out.reserve(v.size());
    for (int64_t r : v) {
      if (r >= first && r < first + n) continue;
      out.push_back(r >= first + n ? r - n : r);
    }
    v.swap(out);
  } else {
    // Existing entries at or above the insertion point move up, then the new rows go to the end of
    // the view, whatever the filters or sort say. Inserting two rows at 1 turns {2, 0} into {4, 0,
    // 1, 2}.
    for (int64_t& r : v)
      if (r >= first) r += count;
    for (int64_t r = first; r < first + count; ++r) v.push_back(r);
  }
  s->view.viewRowCount = int64_t(v.size());
  s->view.rowToView.assign(size_t(s->data.rowCount), -1);
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] >= 0 && v[i] < s->data.rowCount) s->view.rowToView[size_t(v[i])] = int64_t(i);
}

// Keeps the three filter arrays as long as the column list, so they can be indexed by column. New
// columns start with no filter, and filters already set are kept.
void SizeFilters(DataGridState* s) {
  const size_t n = size_t(Count(s));
  s->view.filters.resize(n);
  s->view.filterTexts.resize(n);
  s->view.filterInvalid.resize(n, 0);
}

// Turns typed text into an operator and its operands. Blank text succeeds with op 0, meaning no
// filter; text that cannot be read returns false, also with op 0, so a bad entry hides no rows.
bool ParseFilter(DataGridState* s, int64_t col, std::u16string_view raw, ColumnFilter* out) {
  *out = ColumnFilter{};
  const DataGridColumn& c = s->data.columns[size_t(col)];
  const std::u16string_view t = TrimSpaces(raw);
  if (t.empty()) return true;
  // A pair of quotes asks for empty cells, and the same with a leading exclamation mark for cells
  // that are not empty.
  if (t == u"\"\"") return out->op = 10, true;
  if (t == u"!\"\"") return out->op = 11, true;
  // A combo column is filtered by the text it displays and not by its stored value, so its
  // operands are text whatever valueType says.
  const bool textual = c.kind == VXDG_COL_COMBO || c.valueType == kKindText;
  const int32_t type = c.kind == VXDG_COL_COMBO ? kKindText : c.valueType;
  // An operand has to be non-blank and convert to the filter type, so letters typed after ">" in a
  // numeric column make the whole filter invalid.
  auto operand = [&](std::u16string_view text, VXDG_VALUE* v) {
    const std::u16string_view o = TrimSpaces(text);
    if (o.empty()) return false;
    v->Clear();
    v->SetText(o);
    return ConvertValue(*v, type) && v->kind != kKindEmpty;
  };
  struct Prefix {
    std::u16string_view text;
    int32_t op;
  };
  // Two-character operators are tried first; otherwise ">=5" would be read as ">" with the operand
  // "=5".
  static constexpr Prefix kTwo[] = {{u">=", 8}, {u"<=", 6}, {u"<>", 4}, {u"!=", 4}};
  static constexpr Prefix kOne[] = {{u">", 7}, {u"<", 5}, {u"=", 3}, {u"^", 2}};
  int32_t op = 0;
  std::u16string_view rest;
  for (const Prefix& p : kTwo)
    if (t.substr(0, 2) == p.text) op = p.op, rest = t.substr(2);
  if (!op)
    for (const Prefix& p : kOne)
      if (t.substr(0, 1) == p.text) op = p.op, rest = t.substr(1);
  if (!op) {
    // The search starts at the second character, so the range needs something in front of the
    // dots. "10..20" finds them at index 2 and yields the operands 10 and 20, both included in the
    // range.
    const size_t dots = t.find(u"..", 1);
    if (dots != std::u16string_view::npos) {
      out->op = 9;
      if (!operand(t.substr(0, dots), &out->first) || !operand(t.substr(dots + 2), &out->second)) {
        *out = ColumnFilter{};
        return false;
      }
      return true;
    }
    // Without an operator, text columns look for the words anywhere in the cell and other columns
    // test for equality.
    op = textual ? 1 : 3;
    rest = t;
  }
  rest = TrimSpaces(rest);
  if (rest.empty()) return false;
  out->op = op;
  // Contains and starts-with keep their operand as text even in a numeric column, because they are
  // matched against the displayed text: "^12" accepts a cell shown as 125.
  if (op == 1 || op == 2) {
    out->first.SetText(rest);
    return true;
  }
  if (!operand(rest, &out->first)) {
    *out = ColumnFilter{};
    return false;
  }
  return true;
}

// A row must satisfy the filter of every column that has one; the first failure ends the test.
bool RowPassesFilters(DataGridState* s, int64_t row) {
  for (size_t col = 0; col < s->view.filters.size(); ++col) {
    const ColumnFilter& f = s->view.filters[col];
    if (f.op == 0) continue;
    const DataGridColumn& c = s->data.columns[col];
    // These two operators compare lowered display text, so case is ignored and the user matches
    // what the cell shows, formatting included.
    if (f.op == 1 || f.op == 2) {
      const std::u16string text = LowerText(DataGrid_DisplayText(s, row, int64_t(col)));
      const std::u16string needle = LowerText(f.first.s);
      if (f.op == 1 ? text.find(needle) == std::u16string::npos : text.compare(0, needle.size(), needle) != 0)
        return false;
      continue;
    }
    VXDG_VALUE v;
    if (c.kind == VXDG_COL_COMBO || c.valueType == kKindText) {
      v.SetText(DataGrid_DisplayText(s, row, int64_t(col)));
    } else {
      v = GetCellValue(s, row, int64_t(col));
      // A value that does not fit the column's type counts as empty, in line with how sorting
      // treats it.
      if (!ConvertValue(v, c.valueType)) v.Clear();
    }
    const bool empty = v.kind == kKindEmpty || (v.kind == kKindText && v.s.empty());
    if (f.op == 10) {
      if (!empty) return false;
      continue;
    }
    if (f.op == 11) {
      if (empty) return false;
      continue;
    }
    // Empty cells fail all remaining operators, even "not equal": "<>5" does not list blanks.
    if (empty) return false;
    const int32_t cmp = CompareValue(v, f.first);
    bool pass = false;
    switch (f.op) {
      case 3: pass = cmp == 0; break;
      case 4: pass = cmp != 0; break;
      case 5: pass = cmp < 0; break;
      case 6: pass = cmp <= 0; break;
      case 7: pass = cmp > 0; break;
      case 8: pass = cmp >= 0; break;
      case 9: pass = cmp >= 0 && CompareValue(v, f.second) <= 0; break;
      default: break;
    }
    if (!pass) return false;
  }
  return true;
}

// Stores the text for a column and rebuilds the view only when its meaning changed. The raw text
// is kept even if invalid, with a flag beside it, so the user's entry is not lost.
void ApplyFilterText(DataGridState* s, int64_t col, std::u16string_view text, bool notify) {
  if (!ValidColumn(s, col)) return;
  SizeFilters(s);
  ColumnFilter f;
  const bool ok = ParseFilter(s, col, text, &f);
  // This refers to the stored filter itself, so the comparison has to be finished before the slot
  // is overwritten below.
  const ColumnFilter& old = s->view.filters[size_t(col)];
  const bool same = old.op == f.op && old.first.kind == f.first.kind && ValuesEqual(old.first, f.first) &&
                    old.second.kind == f.second.kind && ValuesEqual(old.second, f.second);
  s->view.filterTexts[size_t(col)] = text;
  s->view.filterInvalid[size_t(col)] = ok ? 0 : 1;
  // Different text can mean the same filter: in a numeric column "5" and "=5" both give op 3 with
  // the value 5. Then a repaint is enough, and no event is raised.
  if (same) {
    RepaintBody(s);
    return;
  }
  s->view.filters[size_t(col)] = f;
  // Without this step OfferFilters would take the new set for one the source has already seen.
  ++s->view.filterGeneration;
  const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
  const GridSelection oldSel = s->sel.selection;
  RebuildView(s);
  if (notify && s->events.onFilterChanged) s->events.onFilterChanged(s->nodes.gridNode);
  FireChanges(s, oldRow, oldCol, oldSel);
}

namespace {

void OnFilterEnter(VX_WIDGET* box) {
  if (DataGridState* s = StateFromInner(box))
    if (s->view.filterColumn >= 0) ApplyFilterText(s, s->view.filterColumn, vxTextBox_GetText(box), true);
}
void OnFilterChange(VX_WIDGET* box) {
  DataGridState* s = StateFromInner(box);
  // Text put into the box by the grid itself must not start the timer; settingFilterText marks
  // those moments.
  if (!s || s->view.settingFilterText || s->view.filterColumn < 0) return;
  vxWidget_SetTimer(s->nodes.bodyNode, kDataGridFilterTimerId, 300);
}
void OnFilterFocus(VX_WIDGET* box, bool got) {
  DataGridState* s = StateFromInner(box);
  // Losing the focus commits the text. CloseFilterEditor clears filterColumn before it moves the
  // focus, so the focus change it causes stops at this test.
  if (s && !got && s->view.filterColumn >= 0) CloseFilterEditor(s, true, false);
}

// The filter cell's rectangle; false when it is not visible.
bool FilterCellRect(DataGridState* s, int64_t col, VXRECT* out) {
  const Metrics m = GetMetrics(s);
  if (!ValidColumn(s, col) || !s->layout.showFilterRow) return false;
  const DataGridColumn& c = s->data.columns[size_t(col)];
  if (!c.visible || c.pixelWidth <= 0) return false;
  const int64_t left = ColumnLeft(s, m, col);
  // The left limit for a scrolling column lies past the frozen columns, so one that has slid
  // wholly beneath them counts as not visible. A partly covered column still gets its full
  // rectangle.
  const int64_t areaLeft = c.displayIndex < s->layout.frozenColumns ? m.RW : m.RW + s->layout.frozenWidth;
  if (left + c.pixelWidth <= areaLeft || left >= m.W) return false;
  *out = {int32_t(left), int32_t(m.HH), int32_t(left + c.pixelWidth), int32_t(m.HH + m.FH)};
  return true;
}

}  // namespace

// Moves the one shared filter box to a column. Any open cell edit must be committed first, and
// text being edited for another filter column is applied before the box is reused.
void OpenFilterEditor(DataGridState* s, int64_t col) {
  if (!s->layout.showFilterRow || DisplayPosOf(s, col) < 0) return;
  if (s->edit.editing && !DataGrid_EndEdit(s, true)) return;
  if (s->view.filterColumn >= 0 && s->view.filterColumn != col) CloseFilterEditor(s, true, false);
  // Scrolls the column into view before the rectangle is asked for, since FilterCellRect fails for
  // a column outside the visible area.
  EnsureVisible(s, -1, col);
  SizeFilters(s);
  // The box is created on first use and then kept hidden between uses, so its callbacks are
  // connected once.
  if (!s->view.filterEditor) {
    // Its own id: the masked cell editor has grid id + 13.
    s->view.filterEditor = vxTextBox_Create(s->nodes.bodyNode, s->nodes.gridNode->id + 14, false);
    vxTextBox_SetEnterPressedCallback(s->view.filterEditor, OnFilterEnter);
    vxTextBox_SetKeepsEnter(s->view.filterEditor, true);
    vxTextBox_SetChangeCallback(s->view.filterEditor, OnFilterChange);
    vxTextBox_SetFocusCallback(s->view.filterEditor, OnFilterFocus);
    vxTextBox_SetSelectOnFocus(s->view.filterEditor, false);
    vxTextBox_SetBorderWidth(s->view.filterEditor, 1);
    vxWidget_SetVisible(s->view.filterEditor, false);
  }
  vxTextBox_SetFont(s->view.filterEditor, GridFont(s));
  const int32_t margin = std::max(0, Scale(s, 6) - 1);
  vxTextBox_SetMargins(s->view.filterEditor, margin, margin);
  s->view.filterColumn = col;
  // Kept so that Escape can return to the text as it was when the editor opened.
  s->view.filterOriginalText = s->view.filterTexts[size_t(col)];
  s->view.settingFilterText = 1;
  vxTextBox_SetText(s->view.filterEditor, s->view.filterOriginalText);
  s->view.settingFilterText = 0;
  VXRECT r{};
  if (!FilterCellRect(s, col, &r)) {
    CloseFilterEditor(s, true, false);
    return;
  }
  vxWidget_SetBounds(s->view.filterEditor, r.left, r.top, r.right - r.left, r.bottom - r.top);
  vxWidget_BringToFront(s->view.filterEditor);
  vxWidget_SetVisible(s->view.filterEditor, true);
  if (s->nodes.bodyNode->host) vxHost_SetFocus(s->nodes.bodyNode->host, s->view.filterEditor);
  CaretToEnd(s->view.filterEditor);
  RepaintBody(s);
}

void CloseFilterEditor(DataGridState* s, bool commit, bool refocus) {
  if (s->view.filterColumn < 0) return;
  vxWidget_KillTimer(s->nodes.bodyNode, kDataGridFilterTimerId);
  const int64_t col = s->view.filterColumn;
  // Cleared before anything else runs, because applying the text and moving the focus can call
  // back into the handlers above. They see no active column and do nothing, so the text is
  // committed once.
  s->view.filterColumn = -1;
  if (commit) ApplyFilterText(s, col, vxTextBox_GetText(s->view.filterEditor), true);
  // The focus goes to the body while the box is still visible; hiding comes after.
  if (refocus && s->nodes.bodyNode->host) vxHost_SetFocus(s->nodes.bodyNode->host, s->nodes.bodyNode);
  vxWidget_SetVisible(s->view.filterEditor, false);
  RepaintBody(s);
}

// Follows the column after the layout moves, leaving text and focus alone. If the cell is no
// longer visible, the text is committed and the editor closes.
void PlaceFilterEditor(DataGridState* s) {
  if (s->view.filterColumn < 0 || !s->view.filterEditor) return;
  VXRECT r{};
  if (!FilterCellRect(s, s->view.filterColumn, &r)) {
    CloseFilterEditor(s, true, false);
    return;
  }
  vxWidget_SetBounds(s->view.filterEditor, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Handles the keys that leave or move the filter editor. True means the key is used up; false
// leaves it to the caller.
bool FilterEditorKey(DataGridState* s, int32_t key, bool shift) {
  const int64_t col = s->view.filterColumn;
  switch (key) {
    case SDLK_TAB: {
      const int64_t pos = DisplayPosOf(s, col);
      const int64_t n = int64_t(s->data.displayOrder.size());
      int64_t p = pos;
      for (int64_t i = 0; i < n; ++i) {
        // Adding n - 1 steps back by one without going negative: with five columns, Shift+Tab from
        // position 0 gives (0 + 4) % 5 = 4. Hidden columns are passed over, and a lone visible
        // column leads back to itself.
        p = (p + (shift ? n - 1 : 1)) % n;
        if (s->data.columns[size_t(s->data.displayOrder[size_t(p)])].visible) break;
      }
      CloseFilterEditor(s, true, false);
      OpenFilterEditor(s, ColumnAtPos(s, p));
      return true;
    }
    // The old text is committed and not merely discarded, because the typing timer or Enter may
    // already have applied what was typed.
    case SDLK_ESCAPE:
      s->view.settingFilterText = 1;
      vxTextBox_SetText(s->view.filterEditor, s->view.filterOriginalText);
      s->view.settingFilterText = 0;
      CloseFilterEditor(s, true, true);
      return true;
    // Commits first, then moves to the first shown row in the same column. The row is looked up
    // after closing, since the new filter may have changed which row comes first. col was saved
    // above because closing resets filterColumn.
    case SDLK_DOWN: {
      CloseFilterEditor(s, true, true);
      if (ShownRowCount(s) > 0 && DisplayPosOf(s, col) >= 0) {
        const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
        const GridSelection oldSel = s->sel.selection;
        const int64_t row = ViewToModel(s, 0);
        SelectCell(s, row, DisplayPosOf(s, col));
        s->sel.currentRow = row;
        s->sel.currentColumn = col;
        EnsureVisible(s, row, col);
        FireChanges(s, oldRow, oldCol, oldSel);
      }
      return true;
    }
    case SDLK_UP:
      return true;
    default:
      return false;
  }
}

// ---- Summaries ----

void ComputeSummaries(DataGridState* s) {
  // Cached results are reused until something clears summariesValid. In selection scope they also
  // depend on which cells are selected, so the selection they were computed for is compared as
  // well.
  if (s->view.summariesValid &&
      (s->view.summaryScope == VXDG_SUMSCOPE_VIEW || s->sel.selection == s->view.summarySelection))
    return;
  s->view.summariesValid = 1;
  s->view.summarySelection = s->sel.selection;
  const size_t n = size_t(Count(s));
  s->view.summaryValues.assign(n, VXDG_VALUE{});
  s->view.summaryTexts.assign(n, std::u16string());
  if (n == 0) return;
  bool any = false;
  for (const auto& c : s->data.columns)
    if (c.summary >= VXDG_SUM_SUM && c.summary <= VXDG_SUM_MAX) any = true;
  if (!any) return;
  std::vector<uint8_t> done(n, 0);
  // The source's totals cover all its rows, so they are usable only while the grid hides none of
  // them itself. A mere reordering does not matter.
  const bool wholeView = !s->view.viewActive || s->view.viewRowCount == s->data.rowCount;
  if (s->data.dataMode == 2 && s->data.source.Summary && s->view.summaryScope == VXDG_SUMSCOPE_VIEW && wholeView)
    for (size_t col = 0; col < n; ++col) {
      const int32_t kind = s->data.columns[col].summary;
      if (kind < VXDG_SUM_SUM || kind > VXDG_SUM_MAX) continue;
      VXDG_VALUE v;
      // Where the source declines, done stays 0 and the column is added up by the grid below.
      if (s->data.source.Summary(s->data.source.pCtx, int64_t(col), kind, &v))
        s->view.summaryValues[col] = v, done[col] = 1;
    }
  // Where the host is in charge of the rows, the grid does not add them up, and a value not given
  // by the source stays empty.
  const bool gridComputes = !((s->data.dataMode == 1 && s->view.sortMode != VXDG_SORT_INTERNAL) ||
                              (s->data.dataMode == 2 && s->view.sortMode == VXDG_SORT_HOST));
  if (gridComputes) {
    struct Acc {
      int64_t count = 0, whole = 0;
      double number = 0;
      bool numberAdded = false, held = false, overflow = false;
      VXDG_VALUE value;
    };
    std::vector<Acc> acc(n);
    // A select-all selection is handled like view scope, which saves the test for each cell.
    const bool selScope = s->view.summaryScope == VXDG_SUMSCOPE_SELECTION && !s->sel.selection.all;
    const int64_t rows = ViewCount(s);
    for (int64_t d = 0; d < rows; ++d) {
      const int64_t row = ViewToModel(s, d);
      // Rejects rows the selection does not touch before looking at columns. Row ranges are
      // compared with the model row, rectangles with the view position d.
      if (selScope) {
        bool inSel = false;
        for (const RowRange& r : s->sel.selection.rowRanges)
          if (row >= r.first && row <= r.last) inSel = true;
        for (const CellRect& r : s->sel.selection.rects)
          if (d >= r.row0 && d <= r.row1) inSel = true;
        if (!inSel) continue;
      }
      for (size_t col = 0; col < n; ++col) {
        const DataGridColumn& c = s->data.columns[col];
        if (done[col] || c.summary < VXDG_SUM_SUM || c.summary > VXDG_SUM_MAX) continue;
        if (selScope && !IsCellSelected(s, row, int64_t(col))) continue;
        VXDG_VALUE v = GetCellValue(s, row, int64_t(col));
        if (v.kind == kKindEmpty) continue;
        Acc& a = acc[col];
        switch (c.summary) {
          case VXDG_SUM_COUNT:
            // Counting accepts any value that is not empty, with no conversion, so text cells
            // count too.
            ++a.count;
            break;
          case VXDG_SUM_MIN:
          case VXDG_SUM_MAX: {
            if (!ConvertValue(v, c.valueType) || v.kind == kKindEmpty) break;
            const int32_t cmp = a.held ? CompareValue(v, a.value) : 0;
            // A tie does not replace the held value, so the first one met is the one displayed.
            if (!a.held || (c.summary == VXDG_SUM_MIN ? cmp < 0 : cmp > 0)) a.value = v, a.held = true;
            break;
          }
          default: {
            // Text that reads as a number is included in sums and averages. A value that does not
            // convert is skipped before the count, so it does not pull the average down.
            if (v.kind != kKindWhole && v.kind != kKindNumber)
              if (!ConvertValue(v, kKindNumber) || v.kind == kKindEmpty) break;
            ++a.count;
            if (v.kind == kKindWhole) {
              // A whole sum past 64 bits is carried on as a number.
              if (__builtin_add_overflow(a.whole, v.i, &a.whole)) a.overflow = true;
              // The floating total also takes the whole values, so it is complete if a fraction
              // turns up: 2 and 0.5 leave whole at 2 but number at 2.5, and the latter is used.
              a.number += double(v.i);
            } else {
              a.number += v.f;
              a.numberAdded = true;
            }
            break;
          }
        }
      }
    }
    for (size_t col = 0; col < n; ++col) {
      const DataGridColumn& c = s->data.columns[col];
      if (done[col] || c.summary < VXDG_SUM_SUM || c.summary > VXDG_SUM_MAX) continue;
      Acc& a = acc[col];
      VXDG_VALUE& out = s->view.summaryValues[col];
      switch (c.summary) {
        case VXDG_SUM_SUM:
          // The exact whole total is used only if all added values were whole and it did not
          // overflow. A column with nothing to add therefore gives 0, while a total that is not
          // finite leaves the cell empty.
          if (a.numberAdded || a.overflow) {
            if (std::isfinite(a.number)) out.SetFloat(a.number);
          } else {
            out.SetInt(a.whole);
          }
          break;
        case VXDG_SUM_COUNT:
          out.SetInt(a.count);
          break;
        case VXDG_SUM_AVG:
          // With no numeric values there is no average, and the cell stays empty instead of
          // showing 0.
          if (a.count > 0 && std::isfinite(a.number / double(a.count))) out.SetFloat(a.number / double(a.count));
          break;
        default:
          if (a.held) out = a.value;
          break;
      }
    }
  }
  for (size_t col = 0; col < n; ++col) {
    const DataGridColumn& c = s->data.columns[col];
    if (c.summary < VXDG_SUM_SUM || c.summary > VXDG_SUM_MAX) continue;
    VXDG_VALUE& v = s->view.summaryValues[col];
    // Formats results from the source and from the grid alike; row -1 says the value belongs to no
    // data row. The callback runs last and can replace the text, but changing the value there does
    // not format it again.
    s->view.summaryTexts[col] = DisplayTextOfValue(s, -1, int64_t(col), v, false);
    if (s->events.onSummaryFormatting)
      s->events.onSummaryFormatting(s->nodes.gridNode, int64_t(col), c.summary, &v, &s->view.summaryTexts[col]);
  }
}

// ---- Column chooser and best fit ----

namespace {

// Falls back from header to name to a number counted from one, so the first column without either
// is "Column 1".
std::u16string Caption(const DataGridState* s, int64_t col) {
  const DataGridColumn& c = s->data.columns[size_t(col)];
  if (!c.header.empty()) return c.header;
  if (!c.name.empty()) return c.name;
  return u"Column " + vx::U16(std::to_string(col + 1));
}

int64_t VisibleCount(const DataGridState* s) {
  int64_t n = 0;
  for (const auto& c : s->data.columns) n += c.visible ? 1 : 0;
  return n;
}

void OnChooserCommand(VX_MENU*, int32_t id) { ChooserCommand(id); }

}  // namespace

// Fills the menu anew at each opening, so captions, check marks and disabled items match the
// current columns. False means that no menu came up.
bool OpenColumnChooser(DataGridState* s, int64_t col, int64_t x, int64_t y) {
  if (Count(s) == 0) return false;
  if (s->edit.editing && !DataGrid_EndEdit(s, true)) return false;
  if (!s->view.chooserMenu) s->view.chooserMenu = vxPopupMenu_Create(s->nodes.gridNode->host, s->nodes.gridNode->id);
  if (!s->view.chooserMenu) return false;
  vxPopupMenu_Clear(s->view.chooserMenu);
  s->view.chooserColumn = ValidColumn(s, col) ? col : -1;
  const int64_t visible = VisibleCount(s);
  for (int64_t c : s->data.displayOrder) {
    const bool on = s->data.columns[size_t(c)].visible;
    // Column items use 1000 plus the column index, clear of the fixed commands 1 to 3: column 2
    // has the id 1002. The last visible column is disabled so that it cannot be hidden.
    vxPopupMenu_AddItem(s->view.chooserMenu, int32_t(1000 + c), Caption(s, c), u"", on && visible == 1, on);
  }
  vxPopupMenu_AddSeparator(s->view.chooserMenu);
  // Fitting a single column needs the one the menu was opened on, so it is disabled when there is
  // none or it is hidden.
  const bool fitOff = s->view.chooserColumn < 0 || !s->data.columns[size_t(s->view.chooserColumn)].visible;
  vxPopupMenu_AddItem(s->view.chooserMenu, 1, s->view.chooserTexts[0], u"", fitOff, false);
  vxPopupMenu_AddItem(s->view.chooserMenu, 2, s->view.chooserTexts[1], u"", false, false);
  vxPopupMenu_AddItem(s->view.chooserMenu, 3, s->view.chooserTexts[2], u"", visible == Count(s), false);
  g_chooserGrid = s;
  vxPopupMenu_SetCommandCallback(s->view.chooserMenu, OnChooserCommand);
  // x and y are relative to the body, and the menu wants window coordinates, so the body's origin
  // is added.
  VXRECT wr{};
  vxWidget_WindowRect(s->nodes.bodyNode, &wr);
  if (!vxPopupMenu_ShowAt(s->view.chooserMenu, int32_t(wr.left + x), int32_t(wr.top + y))) {
    g_chooserGrid = nullptr;
    return false;
  }
  return true;
}

void ChooserCommand(int32_t id) {
  DataGridState* s = g_chooserGrid;
  // Taken and cleared at once, so one opening of the menu carries out at most one command.
  g_chooserGrid = nullptr;
  if (!s) return;
  // A copy, because the calls below raise events, and a handler that reorders columns would
  // otherwise disturb the loops.
  const std::vector<int64_t> order = s->data.displayOrder;
  if (id == 3) {
    for (int64_t c : order) SetColumnVisible(s, c, true);
  } else if (id == 2) {
    for (int64_t c : order)
      if (s->data.columns[size_t(c)].visible) AutoFitColumn(s, c);
  } else if (id == 1) {
    AutoFitColumn(s, s->view.chooserColumn);
  } else if (id >= 1000 && id - 1000 < Count(s)) {
    const int64_t c = id - 1000;
    SetColumnVisible(s, c, !s->data.columns[size_t(c)].visible);
  }
}

// Has to run before the grid's state goes away; otherwise a late menu command would reach it
// through the remembered pointer.
void ForgetChooser(DataGridState* s) {
  if (g_chooserGrid == s) g_chooserGrid = nullptr;
  if (s->view.chooserMenu) vxPopupMenu_Destroy(s->view.chooserMenu), s->view.chooserMenu = nullptr;
}

// Sets the column to its best width and clears its fill weight, so the fitted width stands on its
// own when the layout runs. Hidden columns are left alone.
void AutoFitColumn(DataGridState* s, int64_t col) {
  if (!ValidColumn(s, col) || !s->data.columns[size_t(col)].visible) return;
  const int64_t w = BestFitWidth(s, col, 200);
  DataGridColumn& c = s->data.columns[size_t(col)];
  c.width = w;
  c.fillWeight = 0;
  Relayout(s);
  if (s->events.onColumnResize) s->events.onColumnResize(s->nodes.gridNode, col, w, false);
}

// Returns true only if the visibility really changed. Hiding the last visible column is refused,
// so the grid keeps at least one.
bool SetColumnVisible(DataGridState* s, int64_t col, bool visible) {
  if (!ValidColumn(s, col) || bool(s->data.columns[size_t(col)].visible) == visible) return false;
  if (!visible && VisibleCount(s) == 1) return false;
  // An edit in this very column cannot go on, so it is committed, or dropped if the commit fails;
  // edits in other columns continue.
  if (s->edit.editing && s->edit.editColumn == col && !DataGrid_EndEdit(s, true)) DataGrid_EndEdit(s, false);
  const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
  const GridSelection oldSel = s->sel.selection;
  s->data.columns[size_t(col)].visible = visible;
  if (!visible) {
    if (s->pointer.hotHeaderColumn == col) s->pointer.hotHeaderColumn = -1;
    if (s->sel.currentColumn == col) {
      // The current cell moves to the nearest visible column on the right, and only if there is
      // none to the nearest on the left. If columns 1 and 4 are visible around hidden position 2,
      // it goes to 4.
      const int64_t pos = s->data.columns[size_t(col)].displayIndex;
      int64_t next = -1;
      for (int64_t p = pos + 1; p < int64_t(s->data.displayOrder.size()) && next < 0; ++p)
        if (s->data.columns[size_t(s->data.displayOrder[size_t(p)])].visible) next = s->data.displayOrder[size_t(p)];
      for (int64_t p = pos - 1; p >= 0 && next < 0; --p)
        if (s->data.columns[size_t(s->data.displayOrder[size_t(p)])].visible) next = s->data.displayOrder[size_t(p)];
      s->sel.currentColumn = next;
      if (ValidEditRow(s, s->sel.currentRow) && next >= 0) SelectCell(s, s->sel.currentRow, DisplayPosOf(s, next));
    }
  }
  s->pointer.hotGripColumn = -1;
  Relayout(s);
  // Raised after the layout is up to date, so a handler reads the new state; the changes of
  // current cell and selection are reported after it.
  if (s->events.onColumnVisibilityChanged) s->events.onColumnVisibilityChanged(s->nodes.gridNode, col, visible);
  FireChanges(s, oldRow, oldCol, oldSel);
  return true;
}

}  // namespace vxdg

using namespace vxdg;

void vxDataGrid_SetSortMode(VX_WIDGET* grid, int32_t mode) {
  DataGridState* s = State(grid);
  // Values outside -1 to 2 are ignored, and the mode in force stays.
  if (!s || mode < -1 || mode > 2) return;
  s->view.sortMode = mode;
  // The rebuild also settles matters with a bound source: it offers the sort keys in internal mode
  // and withdraws an order the source applied earlier once the grid no longer asks for it.
  RebuildView(s);
}
int32_t vxDataGrid_GetSortMode(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->view.sortMode : VXDG_SORT_AUTO;
}
void vxDataGrid_ShowFilterRow(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  // The editor is closed while the row still exists, which applies its text. Hiding the row does
  // not clear the filters; they continue to limit the rows.
  if (!on && s->view.filterColumn >= 0) CloseFilterEditor(s, true, true);
  s->layout.showFilterRow = on;
  Relayout(s);
}
bool vxDataGrid_IsFilterRowVisible(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->layout.showFilterRow;
}
void vxDataGrid_ShowFooter(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->layout.showFooter = on, Relayout(s);
}
bool vxDataGrid_IsFooterVisible(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->layout.showFooter;
}
void vxDataGrid_SetSummaryScope(VX_WIDGET* grid, int32_t scope) {
  // Any value other than the selection scope is taken as view scope.
  if (DataGridState* s = State(grid))
    s->view.summaryScope = scope == VXDG_SUMSCOPE_SELECTION ? VXDG_SUMSCOPE_SELECTION : VXDG_SUMSCOPE_VIEW, Relayout(s);
}
int32_t vxDataGrid_GetSummaryScope(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? int32_t(s->view.summaryScope) : 0;
}
