// The Locals, Globals and Watch lists of the debugger panel: trees of
// variables whose children are read from the session only when a row is
// expanded. Large arrays are paged into ranges, long member lists capped,
// values that changed since the previous stop marked, and expansions kept
// across stops by a textual key per row.
#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "debugger/session.h"
#include "panels/composite.h"
#include "panels/debug_panel.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace vx {
namespace {

// Returns the index that the caller stores as the new list row's item data. Records are therefore
// appended and not removed one by one: the indices held by the other lists must stay valid while
// one list is refilled. Appending may move the whole vector, so a pointer or reference to an
// earlier record does not survive this call.
int32_t AppendDebugViewRow(DebugPanel* p, int32_t kind) {
  p->ViewRows.push_back(DebugViewRow{});
  p->ViewRows.back().RowKind = kind;
  return static_cast<int32_t>(p->ViewRows.size()) - 1;
}

// Gives null for row -1, a row past the end, or item data with no record behind it, so callers can
// pass a current selection unchecked. The pointer holds until the next record is appended.
DebugViewRow* RecordOf(DebugPanel* p, VX_WIDGET* list, int64_t row) {
  if (row < 0 || row >= vxListTree_GetCount(list)) return nullptr;
  const uint64_t data = vxListTree_GetItemData(list, row);
  return data < p->ViewRows.size() ? &p->ViewRows[static_cast<size_t>(data)] : nullptr;
}

// The result matches the kDebugList values 0 to 2; -1 for another widget is turned away by
// ExpandVariableRow.
int32_t ListIndexOf(DebugPanel* p, VX_WIDGET* list) {
  for (int32_t i = 0; i < 3; ++i)
    if (p->Lists[i] == list) return i;
  return -1;
}

// A child row with empty text, disabled, so that the parent shows a twisty.
void AddPlaceholderRow(DebugPanel* p, VX_WIDGET* list, int64_t row) {
  // The row gets a record of its own so that ExpandVariableRow can recognise it by kind and delete
  // it before the real children go in.
  const int32_t record = AppendDebugViewRow(p, kViewRowPlaceholder);
  const int64_t child = vxListTree_InsertChild(list, row, u"", static_cast<uint64_t>(record), 0);
  if (child >= 0) vxListTree_EnableItem(list, child, false);
}

// Adds one variable under `parent`, where -1 makes a top-level row, and returns its row, or -1
// when the session has no such id or the list refuses the row. The callers' loops stop at -1.
int64_t InsertVariableRow(DebugPanel* p, VX_WIDGET* list, int64_t parent, int32_t id, const std::u16string& key) {
  bool found = false;
  const VariableRow v = RowAt(id, &found);
  if (!found) return -1;
  const std::u16string value = U16(v.Value);
  const int32_t record = AppendDebugViewRow(p, kViewRowVariable);
  p->ViewRows[static_cast<size_t>(record)].SessionRow = id;
  p->ViewRows[static_cast<size_t>(record)].Key = key;
  // Session ids hold for one stop, so the earlier value is looked up by the textual key. A key
  // built differently for the same variable would lose the change mark as well as the expansion.
  p->ViewRows[static_cast<size_t>(record)].Changed = TrackValueChange(p->ValueMemory, key, value);
  const int64_t row = vxListTree_InsertChild(list, parent, U16(v.Name), static_cast<uint64_t>(record), 0);
  if (row < 0) return -1;
  vxListTree_SetCellText(list, row, 1, value);
  vxListTree_SetCellText(list, row, 2, U16(v.DisplayType));
  // The children are not read here. The placeholder gives the row something to expand, and the
  // real reading waits for ExpandVariableRow.
  if (RowHasChildren(id)) {
    AddPlaceholderRow(p, list, row);
    vxListTree_SetCollapsed(list, row, true);
  }
  return row;
}

// `first` and `last` are inclusive positions counted from 0, not the indices shown to the user.
// The key is built from the positions: the second hundred of L0:a becomes L0:a#100-199.
int64_t InsertRangeRow(DebugPanel* p, VX_WIDGET* list, int64_t parent, int32_t id, const std::u16string& parentKey,
                       int64_t first, int64_t last) {
  const std::u16string span = U16(std::to_string(first)) + u"-" + U16(std::to_string(last));
  const int32_t record = AppendDebugViewRow(p, kViewRowRange);
  // This reference is usable up to AddPlaceholderRow below, which appends another record.
  DebugViewRow& r = p->ViewRows[static_cast<size_t>(record)];
  r.SessionRow = id;
  r.First = first;
  r.Last = last;
  r.Key = parentKey + u"#" + span;
  // The page is named by its first and last elements' indices, as the
  // rows inside it are: an array of 1 to 250 pages as [1 .. 100], and
  // one of two dimensions as [(1, 1) .. (34, 1)].
  const VariableRow array = RowAt(id);
  auto indices = [&](int64_t position) {
    const std::u16string text = U16(ElementIndexText(array, position));
    return array.Dimensions > 1 ? u"(" + text + u")" : text;
  };
  const std::u16string text = u"[" + indices(first) + u" .. " + indices(last) + u"]";
  const int64_t row = vxListTree_InsertChild(list, parent, text, static_cast<uint64_t>(record), 0);
  if (row < 0) return -1;
  // Both ends count, so 100 to 199 gives 199 - 100 + 1 = 100 elements.
  vxListTree_SetCellText(list, row, 1,
                         FormatText(Translate(u"debug.elements", u"{} elements"), {U16(std::to_string(last - first + 1))}));
  AddPlaceholderRow(p, list, row);
  vxListTree_SetCollapsed(list, row, true);
  return row;
}

// The pages of first .. first + n - 1 as range rows under `row`.
void InsertPages(DebugPanel* p, VX_WIDGET* list, int64_t row, int32_t id, const std::u16string& key, int64_t first,
                 int64_t n) {
  // The page size is worked out from the number of elements in this span, not in the whole array,
  // so a page that is still large can be split again by the same call. The loop ends when
  // ElementGroupRange has no further page.
  const int64_t size = ElementGroupSize(n);
  int64_t lo = 0, hi = -1;
  for (int64_t page = 0; ElementGroupRange(first, n, size, page, lo, hi); ++page)
    if (InsertRangeRow(p, list, row, id, key, lo, hi) < 0) break;
}

// Inserts the children at positions first to last, both included; a last of -1 inserts nothing.
// `key` must not refer to a string inside ViewRows, since each inserted row appends records there.
void InsertChildren(DebugPanel* p, VX_WIDGET* list, int64_t row, int32_t id, const std::u16string& key, int64_t first,
                    int64_t last) {
  for (int64_t i = first; i <= last; ++i) {
    // ChildRow takes a 32-bit position, so the 64-bit counter is clamped before the cast.
    const int32_t child = ChildRow(id, static_cast<int32_t>(std::min<int64_t>(i, INT32_MAX)));
    // A position without a session row is passed over, while a row the list refuses ends the loop.
    if (child < 0) continue;
    // Child keys extend the parent's: member x of local p in frame 0 is L0:p.x. Inside a page the
    // page's span is part of the key too, as in L0:a#100-199.
    if (InsertVariableRow(p, list, row, child, key + u"." + U16(RowAt(child).Name)) < 0) break;
  }
}

// Values may be read while the session is active, the program is halted and the rows belong to the
// latest stop. Otherwise the watches are listed without values.
bool ValuesShown(const DebugPanel* p) {
  const DebugSession& s = TheDebugSession();
  return s.Active && !s.Running && p->ShownStop == s.StopGeneration;
}

}  // namespace

// The cast lets the const caller share RecordOf; the record is handed out as const again. The
// pointer should not be kept across a refill or an expansion.
const DebugViewRow* ViewRowOf(const DebugPanel* p, int32_t list, int64_t row) {
  if (!p || list < 0 || list >= 3) return nullptr;
  return RecordOf(const_cast<DebugPanel*>(p), p->Lists[list], row);
}

// Replaces a row's placeholder with its real children. It is reached both when a row is expanded
// in the list and from RestoreListViewState, which reopens rows after a refill.
void ExpandVariableRow(DebugPanel* p, int32_t listIndex, int64_t row) {
  if (!p || !p->Node || listIndex < 0 || listIndex >= 3) return;
  VX_WIDGET* list = p->Lists[listIndex];
  DebugViewRow* record = RecordOf(p, list, row);
  const DebugSession& s = TheDebugSession();
  // Rows of an earlier stop name rows the session no longer has.
  if (!record || record->Loaded || p->ShownStop != s.StopGeneration || s.Running) return;
  // Set before anything is inserted, so a second call for this row returns early. It also has to
  // precede the copy below, because `record` may dangle once records are appended.
  record->Loaded = true;
  const DebugViewRow r = *record;  // ViewRows grows below
  const int64_t first = row + 1;
  // A row's first child is the row right below it, one level deeper. If that is not a placeholder,
  // nothing is deleted.
  if (first < vxListTree_GetCount(list) && vxListTree_GetItemLevel(list, first) == vxListTree_GetItemLevel(list, row) + 1) {
    const DebugViewRow* child = RecordOf(p, list, first);
    if (child && child->RowKind == kViewRowPlaceholder) vxListTree_DeleteItem(list, first);
  }
  vxListTree_BeginUpdate(list);
  if (r.RowKind == kViewRowRange) {
    const int64_t n = r.Last - r.First + 1;
    // A page of up to 100 elements lists them directly; a larger one gets pages of its own. For
    // First 0 and Last 99, n is 100 and the elements appear.
    if (n > 100) InsertPages(p, list, row, r.SessionRow, r.Key, r.First, n);
    else InsertChildren(p, list, row, r.SessionRow, r.Key, r.First, r.Last);
  } else if (r.RowKind == kViewRowVariable) {
    const VariableRow v = RowAt(r.SessionRow);
    // Paging needs one of these kinds and a positive group size; everything else lists its
    // children directly, up to the cap.
    if ((v.Kind == 1 || v.Kind == 2) && ElementGroupSize(v.ElementCount) > 0) {
      InsertPages(p, list, row, r.SessionRow, r.Key, 0, v.ElementCount);
    } else {
      const int32_t c = ChildCount(r.SessionRow);
      // With 250 children this asks for positions 0 to 199, and the row added below reports 50
      // more. With none, the last position is -1 and nothing is inserted.
      InsertChildren(p, list, row, r.SessionRow, r.Key, 0, std::min(c, kDebugMaxChildRows) - 1);
      if (c > kDebugMaxChildRows) {
        // The placeholder kind keeps this closing row out of the restoring of expansions and of
        // the current row.
        const int32_t record2 = AppendDebugViewRow(p, kViewRowPlaceholder);
        const int64_t more = vxListTree_InsertChild(list, row, u"", static_cast<uint64_t>(record2), 0);
        if (more >= 0) {
          vxListTree_SetCellText(list, more, 1,
                                 FormatText(Translate(u"debug.more", u"{} more not shown"),
                                            {U16(std::to_string(c - kDebugMaxChildRows))}));
          vxListTree_EnableItem(list, more, false);
        }
      }
    }
  }
  vxListTree_EndUpdate(list);
  vxListTree_Refresh(list);
}

// Remembers the current row, the expanded rows and the scroll position by key, because row numbers
// and records change with a refill. It must run before the list or ViewRows is cleared.
void SaveListViewState(DebugPanel* p, int32_t listIndex) {
  if (!p || !p->Node || listIndex < 0 || listIndex >= 3) return;
  VX_WIDGET* list = p->Lists[listIndex];
  const int64_t n = vxListTree_GetCount(list);
  // An empty list keeps the state saved earlier. RefreshVariables saves and clears all lists, then
  // the fill functions save again; without this return the second save would wipe the first. It
  // also carries the Globals state over stops at which that list was not filled.
  if (n == 0 || p->ViewRows.empty()) return;
  const int64_t current = vxListTree_GetCurSel(list);
  const DebugViewRow* c = RecordOf(p, list, current);
  p->CurrentKey[listIndex] = c ? c->Key : u"";
  // The index is kept for a top-level watch row; a row inside a watch is found again by key alone.
  if (listIndex == kDebugListWatch)
    p->CurrentWatch = c && vxListTree_GetItemLevel(list, current) == 0 ? c->WatchIndex : -1;
  ExpandedState& state = p->ViewState[listIndex];
  ClearExpandedState(state);
  state.TopRow = static_cast<int32_t>(std::max<int64_t>(0, vxListTree_GetTopItem(list)));
  for (int64_t row = 0; row < n; ++row)
    if (vxListTree_HasChildren(list, row) && !vxListTree_IsCollapsed(list, row))
      if (const DebugViewRow* r = RecordOf(p, list, row)) AddExpandedKey(state, r->Key);
}

// The row of a refilled list that stands where the current row stood: the
// watch of the same index (or the last one, after the last was deleted),
// else the row of the same key, when it is not inside a collapsed row; -1.
int64_t KeptCurrentRow(DebugPanel* p, int32_t listIndex) {
  VX_WIDGET* list = p->Lists[listIndex];
  const int64_t n = vxListTree_GetCount(list);
  if (listIndex == kDebugListWatch && p->CurrentWatch >= 0 && !p->Watches.empty()) {
    // If watch 2 of 0 to 2 was current and got deleted, two watches remain and min(2, 1) picks
    // watch 1.
    const int32_t wanted = std::min(p->CurrentWatch, static_cast<int32_t>(p->Watches.size()) - 1);
    for (int64_t row = 0; row < n; ++row) {
      const DebugViewRow* r = RecordOf(p, list, row);
      if (r && vxListTree_GetItemLevel(list, row) == 0 && r->WatchIndex == wanted) return row;
    }
    return -1;
  }
  const std::u16string& key = p->CurrentKey[listIndex];
  if (key.empty()) return -1;
  for (int64_t row = 0; row < n; ++row) {
    const DebugViewRow* r = RecordOf(p, list, row);
    if (!r || r->RowKind == kViewRowPlaceholder || r->Key != key) continue;
    // Hidden below a collapsed row, it would take the keys out of sight.
    for (int64_t up = row, level = vxListTree_GetItemLevel(list, row); up > 0 && level > 0;)
      if (vxListTree_GetItemLevel(list, --up) < level) {
        // The nearest row above with a smaller level is the parent. The walk repeats from there
        // until level 0, so a collapsed row at any depth above is noticed.
        if (vxListTree_IsCollapsed(list, up)) return -1;
        level = vxListTree_GetItemLevel(list, up);
      }
    return row;
  }
  return -1;
}

void RestoreListViewState(DebugPanel* p, int32_t listIndex) {
  if (!p || !p->Node || listIndex < 0 || listIndex >= 3) return;
  VX_WIDGET* list = p->Lists[listIndex];
  const ExpandedState& state = p->ViewState[listIndex];
  if (!state.Keys.empty()) {
    // Rows inserted by an expansion are visited too, so nested expansions come back level by level.
    for (int64_t row = 0; row < vxListTree_GetCount(list); ++row) {
      const DebugViewRow* r = RecordOf(p, list, row);
      // Loaded rows are skipped, so a row is fetched once even though the count grows during the
      // loop.
      if (!r || r->Loaded || r->RowKind == kViewRowPlaceholder || !IsExpandedKey(state, r->Key)) continue;
      ExpandVariableRow(p, listIndex, row);
      vxListTree_SetCollapsed(list, row, false);
    }
  }
  // Before the top row, which the current row's scrolling into view must not move.
  if (const int64_t current = KeptCurrentRow(p, listIndex); current >= 0) vxListTree_SetCurSel(list, current);
  // The old top row is a plain row number, so it is applied only when expansions were saved and
  // the list is long enough to contain it.
  if (!state.Keys.empty() && state.TopRow > 0 && state.TopRow < vxListTree_GetCount(list))
    vxListTree_SetTopIndex(list, state.TopRow);
  vxListTree_Refresh(list);
}

// Rebuilds all three lists for the session's current stop. The view states are saved while the
// records still exist, then the rows go, then the records they index.
void RefreshVariables(DebugPanel* p) {
  if (!p || !p->Node) return;
  const WatchTyping typing = TakeWatchTyping(p);  // before its row's record goes
  for (int i = 0; i < 3; ++i) SaveListViewState(p, i);
  for (int i = 0; i < 3; ++i) vxListTree_Clear(p->Lists[i]);
  p->ViewRows.clear();
  // Set before the fills, because ValuesShown and ExpandVariableRow compare it with the session's
  // stop; with the old number no value or expansion would come back.
  p->ShownStop = TheDebugSession().StopGeneration;
  p->GlobalsShownStop = -1;
  // With another left tab open the Globals list stays empty until FillGlobalsOnce is called again.
  if (p->LeftTab == kDebugListGlobals) FillGlobalsOnce(p);
  FillScopeList(p, kDebugListLocals);
  RefreshWatchList(p);
  ResumeWatchTyping(p, typing);
}

void FillGlobalsOnce(DebugPanel* p) {
  if (!p || !p->Node || p->ShownStop < 0 || p->GlobalsShownStop == p->ShownStop) return;
  // Marked before filling, so another call for the same stop returns at once, even if the program
  // has no globals.
  p->GlobalsShownStop = p->ShownStop;
  FillScopeList(p, kDebugListGlobals);
}

// Refills one scope list in its sort order, keeping its view state. It works alone, after a click
// on a column, or as part of RefreshVariables.
void FillScopeList(DebugPanel* p, int32_t listIndex) {
  if (!p || !p->Node || (listIndex != kDebugListLocals && listIndex != kDebugListGlobals)) return;
  VX_WIDGET* list = p->Lists[listIndex];
  SaveListViewState(p, listIndex);
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  std::vector<int32_t> ids;
  const bool globals = listIndex == kDebugListGlobals;
  const int32_t count = globals ? GlobalCount() : LocalCount(p->CurrentFrame);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = globals ? GlobalRow(i) : LocalRow(p->CurrentFrame, i);
    if (id >= 0) ids.push_back(id);
  }
  const SortState& sort = p->Sort[listIndex];
  // Column -1 means unsorted: the session's order is kept.
  if (sort.Column >= 0 && sort.Column <= 2) {
    auto textOf = [&](int32_t id) {
      const VariableRow v = RowAt(id);
      return U16(sort.Column == 0 ? v.Name : sort.Column == 1 ? v.Value : v.DisplayType);
    };
    std::vector<std::u16string> texts;
    // Each text is fetched once up front instead of at every comparison; texts[i] belongs to
    // ids[i], so the two are swapped together below.
    for (int32_t id : ids) texts.push_back(textOf(id));
    // A stable insertion sort: equal texts keep the session's order.
    for (size_t i = 1; i < ids.size(); ++i)
      for (size_t j = i; j > 0 && TextComesBefore(texts[j], texts[j - 1], sort.Descending); --j) {
        std::swap(ids[j], ids[j - 1]);
        std::swap(texts[j], texts[j - 1]);
      }
  }
  // The frame number is part of a local's key: i is L0:i in frame 0 and L2:i in frame 2, so
  // variables of the same name in different frames do not share change marks or expansions.
  // Globals have one key for all frames.
  const std::u16string prefix = globals ? u"G:" : u"L" + U16(std::to_string(p->CurrentFrame)) + u":";
  for (int32_t id : ids)
    if (InsertVariableRow(p, list, -1, id, prefix + U16(RowAt(id).Name)) < 0) break;
  vxListTree_EndUpdate(list);
  vxListTree_Refresh(list);
  RestoreListViewState(p, listIndex);
}

void RefreshWatchList(DebugPanel* p) {
  if (!p || !p->Node) return;
  VX_WIDGET* list = p->Lists[kDebugListWatch];
  // A watch being typed stays open with what is typed: a stop or the end of
  // the session that refills the list is no reason to lose it.
  const WatchTyping typing = TakeWatchTyping(p);
  SaveListViewState(p, kDebugListWatch);
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  const bool shown = ValuesShown(p);
  for (size_t i = 0; i < p->Watches.size(); ++i) {
    const std::u16string& expression = p->Watches[i];
    // Unlike a local's key, this holds no frame number, so an expanded watch stays expanded when
    // another frame is selected. Equal expressions share a key, and WatchIndex tells their rows
    // apart.
    const std::u16string key = u"W:" + expression;
    // An empty expression or a moment without values gives -1, which leads to the plain row below.
    const int32_t id = !shown || expression.empty() ? -1
                       : p->ResolveExpression ? p->ResolveExpression(p->Owner, U8(expression), p->CurrentFrame)
                                              : ResolveWatch(U8(expression), p->CurrentFrame);
    int64_t row = id >= 0 ? InsertVariableRow(p, list, -1, id, key) : -1;
    if (row >= 0) {
      // The row shows the watch as it was entered rather than the name the session has for the
      // variable.
      vxListTree_SetItemText(list, row, expression);
    } else {
      // A watch without a value still needs a record, to carry the key and index that keep it
      // current across refills. Its SessionRow stays -1.
      const int32_t record = AppendDebugViewRow(p, kViewRowVariable);
      p->ViewRows[static_cast<size_t>(record)].Key = key;
      row = vxListTree_InsertChild(list, -1, expression, static_cast<uint64_t>(record), 0);
      if (row < 0) break;
      // The text appears only if the lookup was tried and failed; while the program runs the value
      // cell stays blank.
      if (shown && !expression.empty())
        vxListTree_SetCellText(list, row, 1, Translate(u"debug.not_in_scope", u"<not in scope>"));
    }
    // The record is looked up through the row because a watch with children has appended a
    // placeholder record after its own.
    if (DebugViewRow* r = RecordOf(p, list, row)) r->WatchIndex = static_cast<int32_t>(i);
  }
  vxListTree_EndUpdate(list);
  vxListTree_Refresh(list);
  RestoreListViewState(p, kDebugListWatch);
  ResumeWatchTyping(p, typing);
  RefreshDebugToolbar(p);
}

void PaintVariableRow(VXLISTTREE_PAINTINFO* info) {
  if (!info || !info->Painter) return;
  DebugPanel* p = FindCompositePanel<DebugPanel>(info->hList);
  const VXTHEME_COLORS t = vxWidget_ControlTheme(info->hList);
  uint32_t back = t.Window, fore = t.Text;
  // Selection wins over hovering, and the dim text of a disabled row, set next, wins over both.
  if (info->Selected) back = t.Selected, fore = t.SelectedText;
  else if (info->Hot) back = t.SurfaceHot, fore = t.TextHot;
  if (!info->Enabled) fore = t.TextDim;
  vxPaint_SetFillColor(info->Painter, back);
  vxPaint_FillRect(info->Painter, &info->Rect);
  const DebugViewRow* record = p ? RecordOf(p, info->hList, info->Row) : nullptr;
  // A selected row keeps the selection's text colour, so its change mark is not drawn.
  const bool changed = record && record->Changed && !info->Selected;
  const int32_t pad = vxForm_Scale(vxForm_FromWidget(info->hList), 6);
  for (int64_t c = 0; c < info->CellCount && info->Cells; ++c) {
    VXRECT r = info->Cells[c].Rect;
    r.left += pad;
    r.right -= pad;
    // Padding can use up a narrow cell: 10 wide with a padding of 6 gives left 6 and right 4, and
    // nothing is drawn.
    if (r.right <= r.left) continue;
    // The value column is recognised by the cell's Column, not by its place among the painted
    // cells.
    vxPaint_SetTextColor(info->Painter, changed && info->Cells[c].Column == 1 ? t.Error : fore);
    vxPaint_DrawText(info->Painter, info->Cells[c].Text, &r, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
  }
}

// Collapsing needs no work: the children stay in the list, and opening the row again does not read
// them anew.
void OnVariableRowExpanded(VX_WIDGET* list, int64_t row, bool expanded) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(list);
  if (expanded && p) ExpandVariableRow(p, ListIndexOf(p, list), row);
}

void OnVariableColumnClick(VX_WIDGET* header, int64_t column) {
  DebugPanel* p = FindCompositePanel<DebugPanel>(header);
  if (!p || column < 0 || column > 2) return;
  // Watch has no sort state and keeps the order of its expressions, so a click on another list's
  // header falls through without effect.
  for (int32_t i : {kDebugListLocals, kDebugListGlobals}) {
    if (vxListTree_GetHeader(p->Lists[i]) != header) continue;
    ToggleSortColumn(p->Sort[i], static_cast<int32_t>(column));
    SetDebugPanelTexts(p);
    // The list is filled again instead of being rearranged, so the new order applies to top-level
    // rows; members and pages keep their own order.
    FillScopeList(p, i);
    return;
  }
}

}  // namespace vx
