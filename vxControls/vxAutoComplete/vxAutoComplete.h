// AutoComplete: a text field with a filtered suggestion list. What the user
// types into the inner TextBox is matched against the items (prefix, word
// prefix, contains or fuzzy, optionally ranked) or handed to the program,
// which supplies the matches at once (ItemsNeeded) or later (Populate). The
// best matches show in a popup list under the field with the matched part
// highlighted and a status row ("Searching...", the empty text, "{0}+
// matches, keep typing"); the user picks one with the keys or the mouse, or
// keeps free text. Optional: a search glyph and a clear button (Style
// Search), a drop button listing every item, inline completion (Mode
// Append), and LimitToList, under which the final text must be an item.
// Timers: 1 deferred suggestions (200 ms), 2 the Search event (SearchDelay).
// Type name for styles: "AutoComplete".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxFilter/vxFilter.h"

struct VX_PAINT;

enum : int32_t { VXAC_STYLE_INPUT = 0, VXAC_STYLE_SEARCH = 1 };
enum : int32_t { VXAC_MODE_SUGGEST = 0, VXAC_MODE_APPEND = 1, VXAC_MODE_SUGGESTAPPEND = 2 };
enum : int32_t { VXAC_VALUE_FREETEXT = 0, VXAC_VALUE_LIMITTOLIST = 1 };
enum : int32_t {
  VXAC_FILTER_PREFIX = VXFILTER_PREFIX,
  VXAC_FILTER_WORDPREFIX = VXFILTER_WORD_PREFIX,
  VXAC_FILTER_CONTAINS = VXFILTER_CONTAINS,
  VXAC_FILTER_FUZZY = VXFILTER_FUZZY,
};
// NotInList answers.
enum : int32_t { VXAC_NOTINLIST_REJECT = 0, VXAC_NOTINLIST_ADDED = 1, VXAC_NOTINLIST_KEEP = 2 };
inline constexpr int32_t kAutoCompleteSuggestTimerId = 1;
inline constexpr int32_t kAutoCompleteSearchTimerId = 2;

struct VXAUTOCOMPLETE_COLORS {
  uint32_t ForeColor, BackColor, CueColor, BorderColor, FocusBorderColor, OuterBackColor, SelBackColor,
      SelForeColor, ForeColorDisabled;
  uint32_t ListBackColor, ListForeColor, ListBackColorHot, ListForeColorHot, ListForeColorDisabled,
      ListBorderColor;
  uint32_t MatchForeColor, DetailForeColor, GlyphColor, GlyphColorHot, ErrorColor;
};
inline constexpr int32_t kAutoCompleteColorSlots = 20;

using AC_ItemSelectedSub = void (*)(VX_WIDGET* hAC, int32_t index, int64_t id);
using AC_TextChangedSub = void (*)(VX_WIDGET* hAC, bool bFromList);
using AC_SubmitSub = void (*)(VX_WIDGET* hAC, const std::u16string& text, int32_t index);
using AC_SearchSub = void (*)(VX_WIDGET* hAC, const std::u16string& text);
using AC_HighlightSub = void (*)(VX_WIDGET* hAC, int32_t index);
using AC_DropDownSub = void (*)(VX_WIDGET* hAC, bool isOpen);
using AC_NotInListSub = void (*)(VX_WIDGET* hAC, const std::u16string& text, int32_t* action);
using AC_ItemsNeededSub = void (*)(VX_WIDGET* hAC, const std::u16string& query);
using AC_PopulateSub = void (*)(VX_WIDGET* hAC, const std::u16string& query, int32_t requestId);

// Results the program supplies: parallel arrays.
struct VXAC_RESULTS {
  std::vector<std::u16string> text, key, detail;
  std::vector<int64_t> id;
};

struct VXAUTOCOMPLETE_STATE {
  VX_WIDGET* widget;
  VX_WIDGET* edit;
  int32_t id;
  // Static items, parallel arrays by item index.
  std::vector<std::u16string> text, key, detail;
  std::vector<int64_t> itemId;
  std::vector<void*> data;
  std::vector<uint8_t> enabled;
  int32_t revision;
  int32_t filterMode;
  bool caseSensitive, rankPrefixFirst;
  int32_t minChars, maxResults;
  bool autoHighlight, previewOnNavigate;
  std::u16string emptyText, moreText;
  std::u16string query;
  int32_t selected;
  // Filter cache and results.
  VXFILTER cached;
  bool cacheValid;
  int32_t cacheRevision;
  std::vector<int32_t> matches;
  std::vector<VXFILTER_HIT> results;
  VXFUZZY_WORK work;
  int32_t kept, total;
  VXFILTER shown;  // the query the rows are highlighted for
  // Popup list.
  VX_HOST* popup;
  VX_WIDGET* list;
  VX_WIDGET* listScroll;
  int32_t popupCount;
  bool open;
  int32_t highlighted;
  bool previewActive;
  int32_t topRow;
  float listWheel;
  int32_t listItemHeight, listMaxRows, listWidth, listWidthLimit;  // design units but the row count
  VXAUTOCOMPLETE_COLORS colors;
  TTF_Font* font;
  int32_t style;
  bool wantClear, escapeClears, wantGlyph;
  int32_t searchDelay;
  VX_WIDGET* glyph;
  VX_WIDGET* clearButton;
  bool clearHot;
  VX_WIDGET* dropButton;
  bool dropHot;
  bool dropButtonOn;
  int32_t closedAtPress;
  int32_t searchSerial;
  int32_t mode, valuePolicy;
  bool showAllOnEmpty, deleting;
  int32_t appendItem;
  bool error;
  AC_NotInListSub onNotInList;
  // Results the program supplied, and those of a pending request.
  VXAC_RESULTS supplied, incoming;
  int32_t requestCounter, pendingRequest;
  bool filtering;
  std::u16string searchingText;
  bool freeTextFromSource;
  int64_t selectedId;
  std::u16string committedText;
  AC_ItemsNeededSub onItemsNeeded;
  AC_PopulateSub onPopulate;
  AC_SearchSub onSearch;
  AC_TextChangedSub onTextChanged;
  AC_SubmitSub onSubmit;
  AC_ItemSelectedSub onItemSelected;
  AC_HighlightSub onHighlight;
  AC_DropDownSub onDropDown;
};

VX_WIDGET* vxAutoComplete_Create(VX_WIDGET* parent, int32_t id);
void vxAutoComplete_InitModule();
bool vxAutoComplete_Handler(VX_WIDGET* node, VX_EVENT* event);

// Items.
int32_t vxAutoComplete_AddItem(VX_WIDGET* ac, std::u16string_view text, int64_t id, void* data);
// An item with a detail text shown right-aligned in its row.
int32_t vxAutoComplete_AddItemDetail(VX_WIDGET* ac, std::u16string_view text, std::u16string_view detail,
                                     int64_t id, void* data);
void vxAutoComplete_Clear(VX_WIDGET* ac);
int32_t vxAutoComplete_GetCount(VX_WIDGET* ac);
std::u16string vxAutoComplete_GetItemText(VX_WIDGET* ac, int32_t index);
void* vxAutoComplete_GetItemData(VX_WIDGET* ac, int32_t index);
bool vxAutoComplete_SetItemEnabled(VX_WIDGET* ac, int32_t index, bool enabled);

// Results the program supplies: during ItemsNeeded with request 0, later for
// the pending Populate request id (others are ignored) followed by
// vxAutoComplete_EndResults, which shows them.
void vxAutoComplete_AddResult(VX_WIDGET* ac, int32_t requestId, std::u16string_view text,
                              std::u16string_view detail, int64_t id);
void vxAutoComplete_EndResults(VX_WIDGET* ac, int32_t requestId);

// Text and value.
std::u16string vxAutoComplete_GetText(VX_WIDGET* ac);
void vxAutoComplete_SetText(VX_WIDGET* ac, std::u16string_view text);
int64_t vxAutoComplete_GetSelectedId(VX_WIDGET* ac);
void vxAutoComplete_SetSelectedId(VX_WIDGET* ac, int64_t id);
int32_t vxAutoComplete_GetSelectedIndex(VX_WIDGET* ac);
VX_WIDGET* vxAutoComplete_GetEditField(VX_WIDGET* ac);

// What the list shows: the kept results (item index, -1 for a supplied
// result), the total match count, the status row's text ("" for none), the
// highlighted result.
bool vxAutoComplete_IsOpen(VX_WIDGET* ac);
int32_t vxAutoComplete_GetResultCount(VX_WIDGET* ac);
int32_t vxAutoComplete_GetResultItem(VX_WIDGET* ac, int32_t result);
std::u16string vxAutoComplete_GetResultText(VX_WIDGET* ac, int32_t result);
int32_t vxAutoComplete_GetMatchCount(VX_WIDGET* ac);
std::u16string vxAutoComplete_GetStatusText(VX_WIDGET* ac);
int32_t vxAutoComplete_GetHighlighted(VX_WIDGET* ac);
VX_WIDGET* vxAutoComplete_GetListWidget(VX_WIDGET* ac);
void vxAutoComplete_CloseDropDown(VX_WIDGET* ac);
// Lists every item as the drop button does.
void vxAutoComplete_ShowAll(VX_WIDGET* ac);

// Properties.
int32_t vxAutoComplete_GetStyle(VX_WIDGET* ac);
void vxAutoComplete_SetStyle(VX_WIDGET* ac, int32_t style);
int32_t vxAutoComplete_GetMode(VX_WIDGET* ac);
void vxAutoComplete_SetMode(VX_WIDGET* ac, int32_t mode);
int32_t vxAutoComplete_GetValuePolicy(VX_WIDGET* ac);
void vxAutoComplete_SetValuePolicy(VX_WIDGET* ac, int32_t policy);
int32_t vxAutoComplete_GetFilterMode(VX_WIDGET* ac);
void vxAutoComplete_SetFilterMode(VX_WIDGET* ac, int32_t mode);
bool vxAutoComplete_GetDropButton(VX_WIDGET* ac);
void vxAutoComplete_SetDropButton(VX_WIDGET* ac, bool on);
bool vxAutoComplete_GetCaseSensitive(VX_WIDGET* ac);
void vxAutoComplete_SetCaseSensitive(VX_WIDGET* ac, bool on);
bool vxAutoComplete_GetRankPrefixFirst(VX_WIDGET* ac);
void vxAutoComplete_SetRankPrefixFirst(VX_WIDGET* ac, bool on);
int32_t vxAutoComplete_GetMinChars(VX_WIDGET* ac);
void vxAutoComplete_SetMinChars(VX_WIDGET* ac, int32_t chars);
int32_t vxAutoComplete_GetMaxResults(VX_WIDGET* ac);
void vxAutoComplete_SetMaxResults(VX_WIDGET* ac, int32_t count);
int32_t vxAutoComplete_GetSearchDelay(VX_WIDGET* ac);
void vxAutoComplete_SetSearchDelay(VX_WIDGET* ac, int32_t ms);
bool vxAutoComplete_GetPreviewOnNavigate(VX_WIDGET* ac);
void vxAutoComplete_SetPreviewOnNavigate(VX_WIDGET* ac, bool on);
std::u16string vxAutoComplete_GetPlaceholderText(VX_WIDGET* ac);
void vxAutoComplete_SetPlaceholderText(VX_WIDGET* ac, std::u16string_view text);
std::u16string vxAutoComplete_GetEmptyText(VX_WIDGET* ac);
void vxAutoComplete_SetEmptyText(VX_WIDGET* ac, std::u16string_view text);
int32_t vxAutoComplete_GetListMaxRows(VX_WIDGET* ac);
void vxAutoComplete_SetListMaxRows(VX_WIDGET* ac, int32_t rows);
int32_t vxAutoComplete_GetListItemHeight(VX_WIDGET* ac);
void vxAutoComplete_SetListItemHeight(VX_WIDGET* ac, int32_t designUnits);
int32_t vxAutoComplete_GetListWidth(VX_WIDGET* ac);
void vxAutoComplete_SetListWidth(VX_WIDGET* ac, int32_t designUnits);
TTF_Font* vxAutoComplete_GetFont(VX_WIDGET* ac);
void vxAutoComplete_SetFont(VX_WIDGET* ac, TTF_Font* font);

VXAUTOCOMPLETE_COLORS vxAutoComplete_ThemeColors(const VXTHEME_COLORS* theme);
void vxAutoComplete_GetColors(VX_WIDGET* ac, VXAUTOCOMPLETE_COLORS* out);

void vxAutoComplete_SetItemSelectedCallback(VX_WIDGET* ac, AC_ItemSelectedSub callback);
void vxAutoComplete_SetTextChangedCallback(VX_WIDGET* ac, AC_TextChangedSub callback);
void vxAutoComplete_SetSubmitCallback(VX_WIDGET* ac, AC_SubmitSub callback);
void vxAutoComplete_SetSearchCallback(VX_WIDGET* ac, AC_SearchSub callback);
void vxAutoComplete_SetHighlightCallback(VX_WIDGET* ac, AC_HighlightSub callback);
void vxAutoComplete_SetDropDownCallback(VX_WIDGET* ac, AC_DropDownSub callback);
void vxAutoComplete_SetNotInListCallback(VX_WIDGET* ac, AC_NotInListSub callback);
void vxAutoComplete_SetItemsNeededCallback(VX_WIDGET* ac, AC_ItemsNeededSub callback);
void vxAutoComplete_SetPopulateCallback(VX_WIDGET* ac, AC_PopulateSub callback);
