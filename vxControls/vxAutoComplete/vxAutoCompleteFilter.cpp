// From a keystroke to the suggestions: the reaction to a text change, the
// two timers, filtering and ranking of the items with reuse of the previous
// matches, results the program supplies, the status row, inline completion
// and the Search event.
#include <algorithm>
#include <span>

#include "vxControls/vxAutoComplete/vxAutoCompleteInternal.h"

namespace vxac {

namespace {

// Result getters hand this out by reference for a row out of range, so it must outlive every call.
const std::u16string kNone;

// Zero or a negative maxResults gives 0, which Filter and vxAutoComplete_EndResults take as no
// limit.
int32_t Cap(const VXAUTOCOMPLETE_STATE* s) { return s->maxResults > 0 ? s->maxResults : 0; }

// Appends the rest of the first enabled item that starts with the typed text and selects that
// tail, so further typing replaces it. Items are tried in index order, not by rank.
void InlineCompletion(VXAUTOCOMPLETE_STATE* s) {
  s->appendItem = -1;
  if (s->mode != VXAC_MODE_APPEND && s->mode != VXAC_MODE_SUGGESTAPPEND) return;
  // Completing after a deletion would put back what the user just removed, and an insertion would
  // disturb an unfinished input method composition.
  if (s->deleting || !vxTextBox_GetCompositionText(s->edit).empty()) return;
  const int32_t caret = vxTextBox_GetCaretPos(s->edit);
  if (s->query.empty() || caret != vxTextBox_GetTextLength(s->edit)) return;
  const std::u16string typed = s->caseSensitive ? s->query : vxFilter_Fold(s->query);
  for (size_t i = 0; i < s->text.size(); ++i) {
    // An item no longer than the query has nothing to append.
    if (!s->enabled[i] || s->text[i].size() <= s->query.size()) continue;
    const std::u16string& k = s->caseSensitive ? s->text[i] : s->key[i];
    if (k.compare(0, typed.size(), typed) != 0) continue;
    // Only the tail is inserted, so the user's own casing stays: "ap" against "Apple" adds "ple"
    // and gives "apple", with the selection starting at 2.
    vxTextBox_ReplaceSel(s->edit, std::u16string_view(s->text[i]).substr(s->query.size()));
    vxTextBox_SetSel(s->edit, caret, -1);
    s->appendItem = static_cast<int32_t>(i);
    return;
  }
}

void ScheduleSearch(VXAUTOCOMPLETE_STATE* s) {
  if (!s->onSearch) return;
  if (s->searchDelay > 0) {
    vxWidget_SetTimer(s->widget, kAutoCompleteSearchTimerId, s->searchDelay);
  } else {
    // A timer started under an earlier positive delay may still be pending and would report a
    // second time.
    vxWidget_KillTimer(s->widget, kAutoCompleteSearchTimerId);
    ++s->searchSerial;
    s->onSearch(s->widget, FieldText(s));
  }
}

void FilterStatic(VXAUTOCOMPLETE_STATE* s) {
  VXFILTER q;
  vxFilter_Init(&q, s->filterMode, s->query, s->caseSensitive);
  // The previous matches are item indexes, so they can serve as candidates only while the item
  // revision is unchanged and the new query narrows the old one.
  const bool reuse = s->cacheValid && s->cacheRevision == s->revision && vxFilter_Refines(q, s->cached);
  // The candidates are the previous matches: a copy, since the run refills them.
  std::vector<int32_t> candidates;
  if (reuse) candidates = s->matches;
  const std::span<const std::u16string> keys = s->caseSensitive ? s->text : s->key;
  const bool rank = s->rankPrefixFirst || s->filterMode == VXFILTER_FUZZY;
  // A null pointer with count -1 means no candidate list, which differs from an empty list of
  // count 0.
  s->total = vxFilter_Run(q, s->text, keys, reuse ? candidates.data() : nullptr,
                          reuse ? static_cast<int32_t>(candidates.size()) : -1, s->matches, s->results, Cap(s),
                          rank, &s->work);
  s->kept = static_cast<int32_t>(s->results.size());
  s->cached = q;
  s->shown = q;
  s->cacheValid = true;
  s->cacheRevision = s->revision;
}

}  // namespace

bool HasSource(const VXAUTOCOMPLETE_STATE* s) { return s->onItemsNeeded || s->onPopulate; }

// Static items are filtered at once. With a source, onPopulate takes precedence over
// onItemsNeeded, and its rows change only when vxAutoComplete_EndResults arrives.
void Filter(VXAUTOCOMPLETE_STATE* s) {
  if (!HasSource(s)) {
    FilterStatic(s);
    return;
  }
  s->filtering = true;
  vxFilter_Init(&s->shown, s->filterMode, s->query, s->caseSensitive);
  s->cacheValid = false;
  if (s->onPopulate) {
    s->incoming = VXAC_RESULTS{};
    // The id is stored before the callback, so the program may answer from inside it. A newer id
    // also makes late answers to older requests be ignored.
    s->pendingRequest = ++s->requestCounter;
    s->onPopulate(s->widget, s->query, s->pendingRequest);
    s->filtering = false;
    return;
  }
  s->supplied = VXAC_RESULTS{};
  s->onItemsNeeded(s->widget, s->query);
  s->total = static_cast<int32_t>(s->supplied.text.size());
  s->kept = Cap(s) > 0 ? std::min(s->total, Cap(s)) : s->total;
  s->results.clear();
  // Index now points into the supplied arrays, and the program's order is kept. With 50 supplied
  // and a cap of 20, kept is 20 and total 50.
  for (int32_t i = 0; i < s->kept; ++i) s->results.push_back(VXFILTER_HIT{i, 0.0});
  s->filtering = false;
}

std::u16string StatusText(const VXAUTOCOMPLETE_STATE* s) {
  // This comes first because kept still counts the old rows while a request is pending.
  if (s->pendingRequest != 0) return s->searchingText;
  if (s->kept == 0) return s->emptyText;
  if (s->kept < s->total) {
    std::u16string t = s->moreText;
    const size_t at = t.find(u"{0}");
    if (at != std::u16string::npos) {
      std::u16string n;
      for (char c : std::to_string(s->kept)) n += static_cast<char16_t>(c);
      // Replaces the three characters of "{0}": 20 kept of 57 turns "{0}+ matches" into "20+
      // matches".
      t.replace(at, 3, n);
    }
    return t;
  }
  return std::u16string();
}

int32_t RowCount(const VXAUTOCOMPLETE_STATE* s) { return s->kept + (StatusText(s).empty() ? 0 : 1); }

void CallSearch(VXAUTOCOMPLETE_STATE* s) {
  vxWidget_KillTimer(s->widget, kAutoCompleteSearchTimerId);
  if (!s->onSearch) return;
  ++s->searchSerial;
  s->onSearch(s->widget, FieldText(s));
}

void SuggestTick(VXAUTOCOMPLETE_STATE* s) {
  // Stopping the timer here makes it fire once per pause in typing.
  vxWidget_KillTimer(s->widget, kAutoCompleteSuggestTimerId);
  if (static_cast<int32_t>(s->query.size()) >= s->minChars) {
    Filter(s);
    Show(s);
  } else {
    // Forgetting the request keeps a late answer from reopening the list for a query that is now
    // too short.
    s->pendingRequest = 0;
    ClosePopup(s);
  }
}

void SearchTick(VXAUTOCOMPLETE_STATE* s) { CallSearch(s); }

// Runs on each text change of the inner field, whose parent is the auto-complete. The query is
// read before InlineCompletion adds its tail.
void TextChanged(VX_WIDGET* edit) {
  VXAUTOCOMPLETE_STATE* s = State(vxWidget_Parent(edit));
  if (!s) return;
  s->query = FieldText(s);
  if (s->valuePolicy == VXAC_VALUE_FREETEXT) {
    s->selected = -1;
    s->freeTextFromSource = false;
  }
  s->previewActive = false;
  if (s->error) {
    s->error = false;
    ColorEdit(s);
  }
  InlineCompletion(s);
  if (s->onTextChanged) s->onTextChanged(s->widget, false);
  UpdateClearButton(s);
  ScheduleSearch(s);
  // Append mode completes in the field only and shows no suggestions while typing.
  if (s->mode == VXAC_MODE_APPEND) return;
  if (HasSource(s)) {
    // A source may be costly to ask, so it waits for the timer, while static items are filtered
    // right away.
    vxWidget_SetTimer(s->widget, kAutoCompleteSuggestTimerId, 200);
    return;
  }
  vxWidget_KillTimer(s->widget, kAutoCompleteSuggestTimerId);
  if (static_cast<int32_t>(s->query.size()) < s->minChars) {
    s->pendingRequest = 0;
    ClosePopup(s);
    return;
  }
  Filter(s);
  Show(s);
}

// Supplied results have no item behind them, hence -1 even for a valid row.
int32_t ResultItem(const VXAUTOCOMPLETE_STATE* s, int32_t r) {
  if (r < 0 || r >= s->kept) return -1;
  return HasSource(s) ? -1 : s->results[static_cast<size_t>(r)].Index;
}

const std::u16string& ResultText(const VXAUTOCOMPLETE_STATE* s, int32_t r) {
  if (r < 0 || r >= s->kept) return kNone;
  const size_t i = static_cast<size_t>(s->results[static_cast<size_t>(r)].Index);
  return HasSource(s) ? s->supplied.text[i] : s->text[i];
}

// Gives the form the query is matched in: the text itself when case matters, otherwise the folded
// key.
const std::u16string& ResultKey(const VXAUTOCOMPLETE_STATE* s, int32_t r) {
  if (r < 0 || r >= s->kept) return kNone;
  const size_t i = static_cast<size_t>(s->results[static_cast<size_t>(r)].Index);
  if (HasSource(s)) return s->caseSensitive ? s->supplied.text[i] : s->supplied.key[i];
  return s->caseSensitive ? s->text[i] : s->key[i];
}

const std::u16string& ResultDetail(const VXAUTOCOMPLETE_STATE* s, int32_t r) {
  if (r < 0 || r >= s->kept) return kNone;
  const size_t i = static_cast<size_t>(s->results[static_cast<size_t>(r)].Index);
  return HasSource(s) ? s->supplied.detail[i] : s->detail[i];
}

int64_t ResultId(const VXAUTOCOMPLETE_STATE* s, int32_t r) {
  if (r < 0 || r >= s->kept) return 0;
  const size_t i = static_cast<size_t>(s->results[static_cast<size_t>(r)].Index);
  return HasSource(s) ? s->supplied.id[i] : s->itemId[i];
}

bool ResultEnabled(const VXAUTOCOMPLETE_STATE* s, int32_t r) {
  if (r < 0 || r >= s->kept) return false;
  // Supplied results carry no enabled flag and always count as enabled.
  return HasSource(s) || s->enabled[static_cast<size_t>(s->results[static_cast<size_t>(r)].Index)];
}

}  // namespace vxac

using namespace vxac;

void vxAutoComplete_AddResult(VX_WIDGET* ac, int32_t requestId, std::u16string_view text,
                              std::u16string_view detail, int64_t id) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s) return;
  // During ItemsNeeded the results go straight in; for a Populate request
  // they wait in their own arrays, since the list still shows the old ones.
  VXAC_RESULTS* into = nullptr;
  // With onPopulate set, even a call made during filtering must carry the pending id. Id 0 is
  // refused there because a pendingRequest of 0 means none.
  if (s->filtering && s->onItemsNeeded && !s->onPopulate) into = &s->supplied;
  else if (requestId != 0 && requestId == s->pendingRequest) into = &s->incoming;
  if (!into) return;
  into->text.emplace_back(text);
  // All four arrays grow together, since a row reads them by the same index.
  into->key.push_back(vxFilter_Fold(text));
  into->detail.emplace_back(detail);
  into->id.push_back(id);
}

void vxAutoComplete_EndResults(VX_WIDGET* ac, int32_t requestId) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s || requestId == 0 || requestId != s->pendingRequest) return;
  // Cleared before Show, or StatusText would still return the searching text.
  s->pendingRequest = 0;
  s->supplied = std::move(s->incoming);
  s->incoming = VXAC_RESULTS{};
  s->total = static_cast<int32_t>(s->supplied.text.size());
  s->kept = Cap(s) > 0 ? std::min(s->total, Cap(s)) : s->total;
  s->results.clear();
  for (int32_t i = 0; i < s->kept; ++i) s->results.push_back(VXFILTER_HIT{i, 0.0});
  Show(s);
}
