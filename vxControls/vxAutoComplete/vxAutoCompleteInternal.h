// What the parts of the auto-complete module share: the field and its
// children, the filtering, and the popup list with the commit rules.
#pragma once

#include "vxControls/vxAutoComplete/vxAutoComplete.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vxac {

VXAUTOCOMPLETE_STATE* State(VX_WIDGET* node);
TTF_Font* Font(VXAUTOCOMPLETE_STATE* s);
int32_t Px(VXAUTOCOMPLETE_STATE* s, int32_t designUnits);
std::u16string FieldText(VXAUTOCOMPLETE_STATE* s);
void SetFieldText(VXAUTOCOMPLETE_STATE* s, std::u16string_view text);
void ColorEdit(VXAUTOCOMPLETE_STATE* s);
void LayoutChildren(VXAUTOCOMPLETE_STATE* s);
void UpdateClearButton(VXAUTOCOMPLETE_STATE* s);

// Filtering (vxAutoCompleteFilter.cpp).
void TextChanged(VX_WIDGET* edit);
bool HasSource(const VXAUTOCOMPLETE_STATE* s);
// Computes the results for the query. A Populate request leaves the previous
// rows, which then show with the searching row.
void Filter(VXAUTOCOMPLETE_STATE* s);
std::u16string StatusText(const VXAUTOCOMPLETE_STATE* s);
int32_t RowCount(const VXAUTOCOMPLETE_STATE* s);
void CallSearch(VXAUTOCOMPLETE_STATE* s);
void SuggestTick(VXAUTOCOMPLETE_STATE* s);
void SearchTick(VXAUTOCOMPLETE_STATE* s);

// A result's item index (-1 for a supplied result), text, key, detail and id.
int32_t ResultItem(const VXAUTOCOMPLETE_STATE* s, int32_t r);
const std::u16string& ResultText(const VXAUTOCOMPLETE_STATE* s, int32_t r);
const std::u16string& ResultKey(const VXAUTOCOMPLETE_STATE* s, int32_t r);
const std::u16string& ResultDetail(const VXAUTOCOMPLETE_STATE* s, int32_t r);
int64_t ResultId(const VXAUTOCOMPLETE_STATE* s, int32_t r);
bool ResultEnabled(const VXAUTOCOMPLETE_STATE* s, int32_t r);

// The popup list and the commit rules (vxAutoCompleteList.cpp).
void Show(VXAUTOCOMPLETE_STATE* s);
void ClosePopup(VXAUTOCOMPLETE_STATE* s);
void DetachPopup(VXAUTOCOMPLETE_STATE* s);
void InvalidateList(VXAUTOCOMPLETE_STATE* s);
void ShowAll(VXAUTOCOMPLETE_STATE* s);
void ClearText(VXAUTOCOMPLETE_STATE* s);
bool EditMessage(VXTEXTBOX_MESSAGEINFO* m);
void EditFocus(VX_WIDGET* edit, bool got);

}  // namespace vxac
