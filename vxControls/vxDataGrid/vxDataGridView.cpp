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

DataGridState* g_chooserGrid = nullptr;

// One sort value per kept row and key.
struct KeyColumn {
  int32_t type;  // 1 text, else numeric in `num` or whole in `whole`
  bool descending;
  std::vector<uint8_t> present;
  std::vector<std::u16string> text;
  std::vector<int64_t> whole;
  std::vector<double> num;
};

int CompareKey(const KeyColumn& k, size_t a, size_t b) {
  const bool pa = k.present[a], pb = k.present[b];
  if (!pa || !pb) return pa == pb ? 0 : (pa ? 1 : -1);
  if (k.type == kKindText) return k.text[a] < k.text[b] ? -1 : (k.text[b] < k.text[a] ? 1 : 0);
  if (k.type == kKindWhole || k.type == kKindBool || k.type == kKindDate)
    return k.whole[a] < k.whole[b] ? -1 : (k.whole[b] < k.whole[a] ? 1 : 0);
  return k.num[a] < k.num[b] ? -1 : (k.num[b] < k.num[a] ? 1 : 0);
}

void SortRows(DataGridState* s, std::vector<int64_t>& rows) {
  std::vector<KeyColumn> keys;
  for (const DataGridSortKey& sk : s->sortKeys) {
    if (!ValidColumn(s, sk.column)) continue;
    const DataGridColumn& c = s->columns[size_t(sk.column)];
    KeyColumn k;
    const bool spark = c.kind == VXDG_COL_SPARKLINE;
    k.type = spark ? kKindNumber : c.valueType;
    k.descending = sk.descending;
    const size_t n = rows.size();
    k.present.assign(n, 0);
    if (k.type == kKindText) k.text.resize(n);
    else if (k.type == kKindNumber) k.num.assign(n, 0);
    else k.whole.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      VXDG_VALUE v = GetCellValue(s, rows[i], sk.column);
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
      if (!ConvertValue(v, k.type) || v.kind == kKindEmpty) continue;
      k.present[i] = 1;
      switch (k.type) {
        case kKindText: k.text[i] = LowerText(v.s); break;
        case kKindWhole: k.whole[i] = v.i; break;
        case kKindNumber: k.num[i] = v.f; break;
        case kKindBool: k.whole[i] = v.b ? 1 : 0; break;
        case kKindDate: k.whole[i] = int64_t(v.d.Year) * 10000 + v.d.Month * 100 + v.d.Day; break;
        default: break;
      }
    }
    keys.push_back(std::move(k));
  }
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
  auto less = [&](size_t a, size_t b) {
    for (const KeyColumn& k : keys) {
      int c = CompareKey(k, a, b);
      if (c != 0) return k.descending ? c > 0 : c < 0;
    }
    return false;
  };
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, o = lo;
      while (i < mid && j < hi) tmp[o++] = less(idx[j], idx[i]) ? idx[j++] : idx[i++];
      while (i < mid) tmp[o++] = idx[i++];
      while (j < hi) tmp[o++] = idx[j++];
    }
    idx.swap(tmp);
  }
  std::vector<int64_t> sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = rows[idx[i]];
  rows.swap(sorted);
}

bool AnyFilter(const DataGridState* s) {
  for (const ColumnFilter& f : s->filters)
    if (f.op != 0) return true;
  return false;
}

// Offers the filters to a bound source. When the source takes them, the grid
// shows what the source returns; when it refuses a new set while an earlier
// one is in force, the source is told to drop the earlier one so that its
// rows come back and the grid filters the full set itself.
void OfferFilters(DataGridState* s) {
  if (s->dataMode != 2 || !s->source.Filter) return;
  if (int64_t(s->filterGeneration) == s->appliedFilterGeneration) return;
  s->appliedFilterGeneration = int64_t(s->filterGeneration);
  const bool was = s->hostFilterActive;
  if (AnyFilter(s)) {
    s->hostFilterActive = s->source.Filter(s->source.pCtx, s->filters.data(), int64_t(s->filters.size()));
    if (!s->hostFilterActive && was) s->source.Filter(s->source.pCtx, nullptr, 0);
  } else if (was) {
    s->source.Filter(s->source.pCtx, nullptr, 0);
    s->hostFilterActive = 0;
  }
  if (!s->hostFilterActive && !was) return;
  s->selection.Clear();
  s->baseSelection.Clear();
  s->anchorRow = s->anchorColumn = -1;
  s->anchorRows = 0;
  s->pendingRow = -1;
  s->pendingRowIsNew = 0;
  s->pendingRowValues.clear();
  if (s->source.RowCount) s->rowCount = std::max<int64_t>(0, s->source.RowCount(s->source.pCtx));
  if (s->currentRow >= s->rowCount) s->currentRow = s->rowCount > 0 ? 0 : -1;
  if (s->hotRow >= s->rowCount) s->hotRow = -1;
}


}  // namespace

int32_t EffectiveSortMode(const DataGridState* s) {
  if (s->sortMode == VXDG_SORT_AUTO) return s->dataMode == 1 ? VXDG_SORT_HOST : VXDG_SORT_INTERNAL;
  return s->sortMode;
}

void ToggleSort(DataGridState* s, int64_t col, bool additive) {
  if (s->sortMode == VXDG_SORT_NONE || !ValidColumn(s, col) || !s->columns[size_t(col)].sortable) return;
  if (s->editing && !DataGrid_EndEdit(s, true)) return;
  auto it = std::find_if(s->sortKeys.begin(), s->sortKeys.end(), [&](const DataGridSortKey& k) { return k.column == col; });
  if (it != s->sortKeys.end()) {
    if (additive) {
      if (it->descending) s->sortKeys.erase(it);
      else it->descending = 1;
    } else if (s->sortKeys.size() == 1) {
      if (it->descending) s->sortKeys.clear();
      else it->descending = 1;
    } else {
      s->sortKeys = {{col, 0}};
    }
  } else if (additive) {
    s->sortKeys.push_back({col, 0});
  } else {
    s->sortKeys = {{col, 0}};
  }
  if (EffectiveSortMode(s) == VXDG_SORT_HOST) RepaintBody(s);
  else RebuildView(s);
  if (s->onSortChanged) s->onSortChanged(s->gridNode);
}

void RebuildView(DataGridState* s) {
  if (s->editing && !DataGrid_EndEdit(s, true)) DataGrid_EndEdit(s, false);
  SizeFilters(s);
  OfferFilters(s);
  const int32_t mode = EffectiveSortMode(s);
  const bool filtersApply = !s->hostFilterActive && AnyFilter(s) && mode != VXDG_SORT_HOST;
  bool sorts = !s->sortKeys.empty() && mode == VXDG_SORT_INTERNAL;
  if (sorts && s->dataMode == 2 && s->source.Sort &&
      s->source.Sort(s->source.pCtx, s->sortKeys.data(), int64_t(s->sortKeys.size()))) {
    s->hostSortApplied = 1;
    sorts = false;
  } else if (!sorts && s->hostSortApplied) {
    if (s->source.Sort) s->source.Sort(s->source.pCtx, nullptr, 0);
    s->hostSortApplied = 0;
  }
  s->selection.rects.clear();
  s->baseSelection.rects.clear();
  if (!s->anchorRows) s->anchorRow = s->anchorColumn = -1;
  if (filtersApply || sorts) {
    std::vector<int64_t> rows;
    rows.reserve(size_t(s->rowCount));
    for (int64_t r = 0; r < s->rowCount; ++r)
      if (!filtersApply || RowPassesFilters(s, r)) rows.push_back(r);
    if (sorts) SortRows(s, rows);
    s->viewToRow = std::move(rows);
    s->viewRowCount = int64_t(s->viewToRow.size());
    s->rowToView.assign(size_t(s->rowCount), -1);
    for (size_t v = 0; v < s->viewToRow.size(); ++v) s->rowToView[size_t(s->viewToRow[v])] = int64_t(v);
    s->viewActive = 1;
  } else {
    s->viewActive = 0;
    s->viewToRow.clear();
    s->rowToView.clear();
    s->viewRowCount = 0;
  }
  const bool keep = (IsDataRow(s, s->currentRow) && (!s->viewActive || s->rowToView[size_t(s->currentRow)] >= 0)) ||
                    (s->currentRow == s->rowCount && NewRowAvailable(s));
  if (!keep && s->currentRow >= 0) {
    if (ViewCount(s) > 0) s->currentRow = ViewToModel(s, 0);
    else s->currentRow = NewRowAvailable(s) ? s->rowCount : -1;
  }
  s->hotRow = -1;
  Relayout(s);
}

void RowsInsertedOrRemoved(DataGridState* s, int64_t first, int64_t count) {
  s->summariesValid = 0;
  ++s->changeCount;
  if (count == 0 || !s->viewActive) return;
  std::vector<int64_t>& v = s->viewToRow;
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
    for (int64_t& r : v)
      if (r >= first) r += count;
    for (int64_t r = first; r < first + count; ++r) v.push_back(r);
  }
  s->viewRowCount = int64_t(v.size());
  s->rowToView.assign(size_t(s->rowCount), -1);
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] >= 0 && v[i] < s->rowCount) s->rowToView[size_t(v[i])] = int64_t(i);
}

void SizeFilters(DataGridState* s) {
  const size_t n = size_t(Count(s));
  s->filters.resize(n);
  s->filterTexts.resize(n);
  s->filterInvalid.resize(n, 0);
}

bool ParseFilter(DataGridState* s, int64_t col, std::u16string_view raw, ColumnFilter* out) {
  *out = ColumnFilter{};
  const DataGridColumn& c = s->columns[size_t(col)];
  const std::u16string_view t = TrimSpaces(raw);
  if (t.empty()) return true;
  if (t == u"\"\"") return out->op = 10, true;
  if (t == u"!\"\"") return out->op = 11, true;
  const bool textual = c.kind == VXDG_COL_COMBO || c.valueType == kKindText;
  const int32_t type = c.kind == VXDG_COL_COMBO ? kKindText : c.valueType;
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
    const size_t dots = t.find(u"..", 1);
    if (dots != std::u16string_view::npos) {
      out->op = 9;
      if (!operand(t.substr(0, dots), &out->first) || !operand(t.substr(dots + 2), &out->second)) {
        *out = ColumnFilter{};
        return false;
      }
      return true;
    }
    op = textual ? 1 : 3;
    rest = t;
  }
  rest = TrimSpaces(rest);
  if (rest.empty()) return false;
  out->op = op;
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

bool RowPassesFilters(DataGridState* s, int64_t row) {
  for (size_t col = 0; col < s->filters.size(); ++col) {
    const ColumnFilter& f = s->filters[col];
    if (f.op == 0) continue;
    const DataGridColumn& c = s->columns[col];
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

void ApplyFilterText(DataGridState* s, int64_t col, std::u16string_view text, bool notify) {
  if (!ValidColumn(s, col)) return;
  SizeFilters(s);
  ColumnFilter f;
  const bool ok = ParseFilter(s, col, text, &f);
  const ColumnFilter& old = s->filters[size_t(col)];
  const bool same = old.op == f.op && old.first.kind == f.first.kind && ValuesEqual(old.first, f.first) &&
                    old.second.kind == f.second.kind && ValuesEqual(old.second, f.second);
  s->filterTexts[size_t(col)] = text;
  s->filterInvalid[size_t(col)] = ok ? 0 : 1;
  if (same) {
    RepaintBody(s);
    return;
  }
  s->filters[size_t(col)] = f;
  ++s->filterGeneration;
  RebuildView(s);
  if (notify && s->onFilterChanged) s->onFilterChanged(s->gridNode);
}

namespace {

void OnFilterEnter(VX_WIDGET* box) {
  if (DataGridState* s = StateFromInner(box))
    if (s->filterColumn >= 0) ApplyFilterText(s, s->filterColumn, vxTextBox_GetText(box), true);
}
void OnFilterChange(VX_WIDGET* box) {
  DataGridState* s = StateFromInner(box);
  if (!s || s->settingFilterText || s->filterColumn < 0) return;
  vxWidget_SetTimer(s->bodyNode, kDataGridFilterTimerId, 300);
}
void OnFilterFocus(VX_WIDGET* box, bool got) {
  DataGridState* s = StateFromInner(box);
  if (s && !got && s->filterColumn >= 0) CloseFilterEditor(s, true, false);
}

// The filter cell's rectangle; false when it is not visible.
bool FilterCellRect(DataGridState* s, int64_t col, VXRECT* out) {
  const Metrics m = GetMetrics(s);
  if (!ValidColumn(s, col) || !s->showFilterRow) return false;
  const DataGridColumn& c = s->columns[size_t(col)];
  if (!c.visible || c.pixelWidth <= 0) return false;
  const int64_t left = ColumnLeft(s, m, col);
  const int64_t areaLeft = c.displayIndex < s->frozenColumns ? m.RW : m.RW + s->frozenWidth;
  if (left + c.pixelWidth <= areaLeft || left >= m.W) return false;
  *out = {int32_t(left), int32_t(m.HH), int32_t(left + c.pixelWidth), int32_t(m.HH + m.FH)};
  return true;
}

}  // namespace

void OpenFilterEditor(DataGridState* s, int64_t col) {
  if (!s->showFilterRow || DisplayPosOf(s, col) < 0) return;
  if (s->editing && !DataGrid_EndEdit(s, true)) return;
  if (s->filterColumn >= 0 && s->filterColumn != col) CloseFilterEditor(s, true, false);
  EnsureVisible(s, -1, col);
  SizeFilters(s);
  if (!s->filterEditor) {
    // Its own id: the masked cell editor has grid id + 13.
    s->filterEditor = vxTextBox_Create(s->bodyNode, s->gridNode->id + 14, false);
    vxTextBox_SetEnterPressedCallback(s->filterEditor, OnFilterEnter);
    vxTextBox_SetChangeCallback(s->filterEditor, OnFilterChange);
    vxTextBox_SetFocusCallback(s->filterEditor, OnFilterFocus);
    vxTextBox_SetSelectOnFocus(s->filterEditor, false);
    vxTextBox_SetBorderWidth(s->filterEditor, 1);
    vxWidget_SetVisible(s->filterEditor, false);
  }
  vxTextBox_SetFont(s->filterEditor, GridFont(s));
  const int32_t margin = std::max(0, Scale(s, 6) - 1);
  vxTextBox_SetMargins(s->filterEditor, margin, margin);
  s->filterColumn = col;
  s->filterOriginalText = s->filterTexts[size_t(col)];
  s->settingFilterText = 1;
  vxTextBox_SetText(s->filterEditor, s->filterOriginalText);
  s->settingFilterText = 0;
  VXRECT r{};
  if (!FilterCellRect(s, col, &r)) {
    CloseFilterEditor(s, true, false);
    return;
  }
  vxWidget_SetBounds(s->filterEditor, r.left, r.top, r.right - r.left, r.bottom - r.top);
  vxWidget_BringToFront(s->filterEditor);
  vxWidget_SetVisible(s->filterEditor, true);
  if (s->bodyNode->host) vxHost_SetFocus(s->bodyNode->host, s->filterEditor);
  vxTextBox_SetSel(s->filterEditor, -1, -1);
  RepaintBody(s);
}

void CloseFilterEditor(DataGridState* s, bool commit, bool refocus) {
  if (s->filterColumn < 0) return;
  vxWidget_KillTimer(s->bodyNode, kDataGridFilterTimerId);
  const int64_t col = s->filterColumn;
  s->filterColumn = -1;
  if (commit) ApplyFilterText(s, col, vxTextBox_GetText(s->filterEditor), true);
  if (refocus && s->bodyNode->host) vxHost_SetFocus(s->bodyNode->host, s->bodyNode);
  vxWidget_SetVisible(s->filterEditor, false);
  RepaintBody(s);
}

void PlaceFilterEditor(DataGridState* s) {
  if (s->filterColumn < 0 || !s->filterEditor) return;
  VXRECT r{};
  if (!FilterCellRect(s, s->filterColumn, &r)) {
    CloseFilterEditor(s, true, false);
    return;
  }
  vxWidget_SetBounds(s->filterEditor, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool FilterEditorKey(DataGridState* s, int32_t key, bool shift) {
  const int64_t col = s->filterColumn;
  switch (key) {
    case SDLK_TAB: {
      const int64_t pos = DisplayPosOf(s, col);
      const int64_t n = int64_t(s->displayOrder.size());
      int64_t p = pos;
      for (int64_t i = 0; i < n; ++i) {
        p = (p + (shift ? n - 1 : 1)) % n;
        if (s->columns[size_t(s->displayOrder[size_t(p)])].visible) break;
      }
      CloseFilterEditor(s, true, false);
      OpenFilterEditor(s, ColumnAtPos(s, p));
      return true;
    }
    case SDLK_ESCAPE:
      s->settingFilterText = 1;
      vxTextBox_SetText(s->filterEditor, s->filterOriginalText);
      s->settingFilterText = 0;
      CloseFilterEditor(s, true, true);
      return true;
    case SDLK_DOWN: {
      CloseFilterEditor(s, true, true);
      if (ShownRowCount(s) > 0 && DisplayPosOf(s, col) >= 0) {
        const int64_t oldRow = s->currentRow, oldCol = s->currentColumn;
        const GridSelection oldSel = s->selection;
        const int64_t row = ViewToModel(s, 0);
        SelectCell(s, row, DisplayPosOf(s, col));
        s->currentRow = row;
        s->currentColumn = col;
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
  if (s->summariesValid && (s->summaryScope == VXDG_SUMSCOPE_VIEW || s->selection == s->summarySelection)) return;
  s->summariesValid = 1;
  s->summarySelection = s->selection;
  const size_t n = size_t(Count(s));
  s->summaryValues.assign(n, VXDG_VALUE{});
  s->summaryTexts.assign(n, std::u16string());
  if (n == 0) return;
  bool any = false;
  for (const auto& c : s->columns)
    if (c.summary >= VXDG_SUM_SUM && c.summary <= VXDG_SUM_MAX) any = true;
  if (!any) return;
  std::vector<uint8_t> done(n, 0);
  const bool wholeView = !s->viewActive || s->viewRowCount == s->rowCount;
  if (s->dataMode == 2 && s->source.Summary && s->summaryScope == VXDG_SUMSCOPE_VIEW && wholeView)
    for (size_t col = 0; col < n; ++col) {
      const int32_t kind = s->columns[col].summary;
      if (kind < VXDG_SUM_SUM || kind > VXDG_SUM_MAX) continue;
      VXDG_VALUE v;
      if (s->source.Summary(s->source.pCtx, int64_t(col), kind, &v)) s->summaryValues[col] = v, done[col] = 1;
    }
  const bool gridComputes = !((s->dataMode == 1 && s->sortMode != VXDG_SORT_INTERNAL) ||
                              (s->dataMode == 2 && s->sortMode == VXDG_SORT_HOST));
  if (gridComputes) {
    struct Acc {
      int64_t count = 0, whole = 0;
      double number = 0;
      bool numberAdded = false, held = false, overflow = false;
      VXDG_VALUE value;
    };
    std::vector<Acc> acc(n);
    const bool selScope = s->summaryScope == VXDG_SUMSCOPE_SELECTION && !s->selection.all;
    const int64_t rows = ViewCount(s);
    for (int64_t d = 0; d < rows; ++d) {
      const int64_t row = ViewToModel(s, d);
      if (selScope) {
        bool inSel = false;
        for (const RowRange& r : s->selection.rowRanges)
          if (row >= r.first && row <= r.last) inSel = true;
        for (const CellRect& r : s->selection.rects)
          if (d >= r.row0 && d <= r.row1) inSel = true;
        if (!inSel) continue;
      }
      for (size_t col = 0; col < n; ++col) {
        const DataGridColumn& c = s->columns[col];
        if (done[col] || c.summary < VXDG_SUM_SUM || c.summary > VXDG_SUM_MAX) continue;
        if (selScope && !IsCellSelected(s, row, int64_t(col))) continue;
        VXDG_VALUE v = GetCellValue(s, row, int64_t(col));
        if (v.kind == kKindEmpty) continue;
        Acc& a = acc[col];
        switch (c.summary) {
          case VXDG_SUM_COUNT:
            ++a.count;
            break;
          case VXDG_SUM_MIN:
          case VXDG_SUM_MAX: {
            if (!ConvertValue(v, c.valueType) || v.kind == kKindEmpty) break;
            const int32_t cmp = a.held ? CompareValue(v, a.value) : 0;
            if (!a.held || (c.summary == VXDG_SUM_MIN ? cmp < 0 : cmp > 0)) a.value = v, a.held = true;
            break;
          }
          default: {
            if (v.kind != kKindWhole && v.kind != kKindNumber)
              if (!ConvertValue(v, kKindNumber) || v.kind == kKindEmpty) break;
            ++a.count;
            if (v.kind == kKindWhole) {
              // A whole sum past 64 bits is carried on as a number.
              if (__builtin_add_overflow(a.whole, v.i, &a.whole)) a.overflow = true;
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
      const DataGridColumn& c = s->columns[col];
      if (done[col] || c.summary < VXDG_SUM_SUM || c.summary > VXDG_SUM_MAX) continue;
      Acc& a = acc[col];
      VXDG_VALUE& out = s->summaryValues[col];
      switch (c.summary) {
        case VXDG_SUM_SUM:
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
          if (a.count > 0 && std::isfinite(a.number / double(a.count))) out.SetFloat(a.number / double(a.count));
          break;
        default:
          if (a.held) out = a.value;
          break;
      }
    }
  }
  for (size_t col = 0; col < n; ++col) {
    const DataGridColumn& c = s->columns[col];
    if (c.summary < VXDG_SUM_SUM || c.summary > VXDG_SUM_MAX) continue;
    VXDG_VALUE& v = s->summaryValues[col];
    s->summaryTexts[col] = DisplayTextOfValue(s, -1, int64_t(col), v, false);
    if (s->onSummaryFormatting) s->onSummaryFormatting(s->gridNode, int64_t(col), c.summary, &v, &s->summaryTexts[col]);
  }
}

// ---- Column chooser and best fit ----

namespace {

std::u16string Caption(const DataGridState* s, int64_t col) {
  const DataGridColumn& c = s->columns[size_t(col)];
  if (!c.header.empty()) return c.header;
  if (!c.name.empty()) return c.name;
  return u"Column " + vx::U16(std::to_string(col + 1));
}

int64_t VisibleCount(const DataGridState* s) {
  int64_t n = 0;
  for (const auto& c : s->columns) n += c.visible ? 1 : 0;
  return n;
}

void OnChooserCommand(VX_MENU*, int32_t id) { ChooserCommand(id); }

}  // namespace

bool OpenColumnChooser(DataGridState* s, int64_t col, int64_t x, int64_t y) {
  if (Count(s) == 0) return false;
  if (s->editing && !DataGrid_EndEdit(s, true)) return false;
  if (!s->chooserMenu) s->chooserMenu = vxPopupMenu_Create(s->gridNode->host, s->gridNode->id);
  if (!s->chooserMenu) return false;
  vxPopupMenu_Clear(s->chooserMenu);
  s->chooserColumn = ValidColumn(s, col) ? col : -1;
  const int64_t visible = VisibleCount(s);
  for (int64_t c : s->displayOrder) {
    const bool on = s->columns[size_t(c)].visible;
    vxPopupMenu_AddItem(s->chooserMenu, int32_t(1000 + c), Caption(s, c), u"", on && visible == 1, on);
  }
  vxPopupMenu_AddSeparator(s->chooserMenu);
  const bool fitOff = s->chooserColumn < 0 || !s->columns[size_t(s->chooserColumn)].visible;
  vxPopupMenu_AddItem(s->chooserMenu, 1, s->chooserTexts[0], u"", fitOff, false);
  vxPopupMenu_AddItem(s->chooserMenu, 2, s->chooserTexts[1], u"", false, false);
  vxPopupMenu_AddItem(s->chooserMenu, 3, s->chooserTexts[2], u"", visible == Count(s), false);
  g_chooserGrid = s;
  vxPopupMenu_SetCommandCallback(s->chooserMenu, OnChooserCommand);
  VXRECT wr{};
  vxWidget_WindowRect(s->bodyNode, &wr);
  if (!vxPopupMenu_ShowAt(s->chooserMenu, int32_t(wr.left + x), int32_t(wr.top + y))) {
    g_chooserGrid = nullptr;
    return false;
  }
  return true;
}

void ChooserCommand(int32_t id) {
  DataGridState* s = g_chooserGrid;
  g_chooserGrid = nullptr;
  if (!s) return;
  const std::vector<int64_t> order = s->displayOrder;
  if (id == 3) {
    for (int64_t c : order) SetColumnVisible(s, c, true);
  } else if (id == 2) {
    for (int64_t c : order)
      if (s->columns[size_t(c)].visible) AutoFitColumn(s, c);
  } else if (id == 1) {
    AutoFitColumn(s, s->chooserColumn);
  } else if (id >= 1000 && id - 1000 < Count(s)) {
    const int64_t c = id - 1000;
    SetColumnVisible(s, c, !s->columns[size_t(c)].visible);
  }
}

void ForgetChooser(DataGridState* s) {
  if (g_chooserGrid == s) g_chooserGrid = nullptr;
  if (s->chooserMenu) vxPopupMenu_Destroy(s->chooserMenu), s->chooserMenu = nullptr;
}

void AutoFitColumn(DataGridState* s, int64_t col) {
  if (!ValidColumn(s, col) || !s->columns[size_t(col)].visible) return;
  const int64_t w = BestFitWidth(s, col, 200);
  DataGridColumn& c = s->columns[size_t(col)];
  c.width = w;
  c.fillWeight = 0;
  Relayout(s);
  if (s->onColumnResize) s->onColumnResize(s->gridNode, col, w, false);
}

bool SetColumnVisible(DataGridState* s, int64_t col, bool visible) {
  if (!ValidColumn(s, col) || bool(s->columns[size_t(col)].visible) == visible) return false;
  if (!visible && VisibleCount(s) == 1) return false;
  if (s->editing && s->editColumn == col && !DataGrid_EndEdit(s, true)) DataGrid_EndEdit(s, false);
  const int64_t oldRow = s->currentRow, oldCol = s->currentColumn;
  const GridSelection oldSel = s->selection;
  s->columns[size_t(col)].visible = visible;
  if (!visible) {
    if (s->hotHeaderColumn == col) s->hotHeaderColumn = -1;
    if (s->currentColumn == col) {
      const int64_t pos = s->columns[size_t(col)].displayIndex;
      int64_t next = -1;
      for (int64_t p = pos + 1; p < int64_t(s->displayOrder.size()) && next < 0; ++p)
        if (s->columns[size_t(s->displayOrder[size_t(p)])].visible) next = s->displayOrder[size_t(p)];
      for (int64_t p = pos - 1; p >= 0 && next < 0; --p)
        if (s->columns[size_t(s->displayOrder[size_t(p)])].visible) next = s->displayOrder[size_t(p)];
      s->currentColumn = next;
      if (ValidEditRow(s, s->currentRow) && next >= 0) SelectCell(s, s->currentRow, DisplayPosOf(s, next));
    }
  }
  s->hotGripColumn = -1;
  Relayout(s);
  if (s->onColumnVisibilityChanged) s->onColumnVisibilityChanged(s->gridNode, col, visible);
  FireChanges(s, oldRow, oldCol, oldSel);
  return true;
}

}  // namespace vxdg

using namespace vxdg;

void vxDataGrid_SetSortMode(VX_WIDGET* grid, int32_t mode) {
  DataGridState* s = State(grid);
  if (!s || mode < -1 || mode > 2) return;
  s->sortMode = mode;
  RebuildView(s);
}
int32_t vxDataGrid_GetSortMode(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->sortMode : VXDG_SORT_AUTO;
}
void vxDataGrid_ShowFilterRow(VX_WIDGET* grid, bool on) {
  DataGridState* s = State(grid);
  if (!s) return;
  if (!on && s->filterColumn >= 0) CloseFilterEditor(s, true, true);
  s->showFilterRow = on;
  Relayout(s);
}
bool vxDataGrid_IsFilterRowVisible(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->showFilterRow;
}
void vxDataGrid_ShowFooter(VX_WIDGET* grid, bool on) {
  if (DataGridState* s = State(grid)) s->showFooter = on, Relayout(s);
}
bool vxDataGrid_IsFooterVisible(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->showFooter;
}
void vxDataGrid_SetSummaryScope(VX_WIDGET* grid, int32_t scope) {
  if (DataGridState* s = State(grid))
    s->summaryScope = scope == VXDG_SUMSCOPE_SELECTION ? VXDG_SUMSCOPE_SELECTION : VXDG_SUMSCOPE_VIEW, Relayout(s);
}
int32_t vxDataGrid_GetSummaryScope(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? int32_t(s->summaryScope) : 0;
}
