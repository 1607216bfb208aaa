// The right half of the Languages dialog: the translation rows of the
// selected language with their filters, typing a translation, keeping one
// for a changed form text and deleting the ones no form uses any more.
// Everything works on the dialog's copies; nothing is written here.
#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "dialogs/languages_dialog.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

using vx::Translate;

const vx::CatalogEntry* EntryOf(const vx::LangCatalog& table, std::u16string_view key) {
  const int32_t at = vx::FindCatalogEntry(table, key);
  return at < 0 ? nullptr : &table.entries[static_cast<size_t>(at)];
}

std::u16string TranslationOf(const vx::LangCatalog& table, std::u16string_view key) {
  const vx::CatalogEntry* e = EntryOf(table, key);
  return e ? e->text : std::u16string();
}

// Whether an entry is in use: a form has its key, or its form is one whose
// texts could not be had (a form file that stopped reading for a while
// would otherwise offer every translation of it to Delete unused).
bool IsFormTextKey(const LanguagesDialog& d, std::u16string_view key) {
  for (const vx::FormText& t : d.formTexts)
    if (t.key == key) return true;
  const std::u16string form = vx::FormOfKey(key);
  return std::find(d.unreadForms.begin(), d.unreadForms.end(), form) != d.unreadForms.end();
}

// Makes the row at that position current, clamped to the rows there are.
void MakeRowCurrent(LanguagesDialog& d, int64_t row) {
  const int64_t count = vxListTree_GetCount(d.rowList);
  if (count <= 0) return;
  const bool was = d.refreshing;
  d.refreshing = true;
  vxListTree_SetCurSel(d.rowList, std::max<int64_t>(0, std::min<int64_t>(row, count - 1)));
  d.refreshing = was;
}

}  // namespace

std::u16string KeyStateText(int32_t state) {
  switch (state) {
    case vx::KEY_MISSING: return Translate(u"designer.lang_state_missing", u"Missing");
    case vx::KEY_CHANGED: return Translate(u"designer.lang_state_stale", u"Changed");
    case vx::KEY_UNUSED: return Translate(u"designer.lang_state_unused", u"Unused");
    default: return u"";
  }
}

std::u16string RowCellTooltip(VX_WIDGET* list, int64_t row, int64_t column) {
  if (row < 0 || column < 0) return u"";
  return vxListTree_GetCellText(list, row, column);
}

int32_t CurrentRow(const LanguagesDialog& d) {
  if (!d.rowList) return -1;
  const int64_t row = vxListTree_GetCurSel(d.rowList);
  if (row < 0 || row >= vxListTree_GetCount(d.rowList)) return -1;
  const uint64_t data = vxListTree_GetItemData(d.rowList, row);
  return data < d.rowKeys.size() ? static_cast<int32_t>(data) : -1;
}

void FillRows(LanguagesDialog& d, int32_t row) {
  if (!d.rowList) return;
  const int32_t s = SelectedLanguage(d);
  const bool allForms = d.currentForm.empty() || !vxCheckBox_GetChecked(d.thisFormCheck);
  const bool allStates = s < 0 || !vxCheckBox_GetChecked(d.openOnlyCheck);
  d.refreshing = true;
  d.rowKeys.clear();
  d.rowTexts.clear();
  vxListTree_BeginUpdate(d.rowList);
  vxListTree_Clear(d.rowList);
  auto add = [&](const std::u16string& key, const std::u16string& text, const std::u16string& translation,
                 int32_t state) {
    const int64_t r = vxListTree_AddString(d.rowList, key, d.rowKeys.size(), 0);
    vxListTree_SetCellText(d.rowList, r, 1, text);
    vxListTree_SetCellText(d.rowList, r, 2, translation);
    if (s >= 0) vxListTree_SetCellText(d.rowList, r, 3, KeyStateText(state));
    d.rowKeys.push_back(key);
    d.rowTexts.push_back(text);
  };
  for (const vx::FormText& t : d.formTexts) {
    if (!allForms && vx::FormOfKey(t.key) != d.currentForm) continue;
    int32_t state = vx::KEY_CURRENT;
    std::u16string translation;
    if (s >= 0) {
      const vx::LangCatalog& table = d.catalogs[static_cast<size_t>(s)];
      state = vx::KeyStateOf(table, t.key, t.text);
      translation = TranslationOf(table, t.key);
    }
    if (state == vx::KEY_CURRENT && !allStates) continue;
    add(t.key, t.text, translation, state);
  }
  if (s >= 0) {
    for (const vx::CatalogEntry& e : d.catalogs[static_cast<size_t>(s)].entries) {
      if (!allForms && vx::FormOfKey(e.key) != d.currentForm) continue;
      if (IsFormTextKey(d, e.key)) continue;
      add(e.key, u"", e.text, vx::KEY_UNUSED);
    }
  }
  vxListTree_EndUpdate(d.rowList);
  MakeRowCurrent(d, row);
  vxWidget_SetVisible(d.deleteUnusedButton, s >= 0);
  d.refreshing = false;
}

void ShowRowTranslation(LanguagesDialog& d) {
  if (!d.translationBox) return;
  const int32_t s = SelectedLanguage(d), r = CurrentRow(d);
  d.refreshing = true;
  // The label names the box: it goes with it.
  vxWidget_SetVisible(d.translationLabel, s >= 0 && r >= 0);
  vxWidget_SetVisible(d.translationBox, s >= 0 && r >= 0);
  vxWidget_SetVisible(d.keepButton, s >= 0 && r >= 0);
  std::u16string text;
  if (s >= 0 && r >= 0) text = TranslationOf(d.catalogs[static_cast<size_t>(s)], d.rowKeys[static_cast<size_t>(r)]);
  vxTextBox_SetText(d.translationBox, text);
  d.shownTranslation = vxTextBox_GetText(d.translationBox);
  d.refreshing = false;
}

bool CommitTranslation(LanguagesDialog& d, bool advance) {
  const int32_t s = SelectedLanguage(d), r = CurrentRow(d);
  if (s < 0 || r < 0) return false;
  vx::LangCatalog& table = d.catalogs[static_cast<size_t>(s)];
  const std::u16string key = d.rowKeys[static_cast<size_t>(r)];
  const std::u16string formText = d.rowTexts[static_cast<size_t>(r)];
  const std::u16string typed = vxTextBox_GetText(d.translationBox);
  const vx::CatalogEntry* entry = EntryOf(table, key);
  const std::u16string old = entry ? entry->text : std::u16string();
  // The one-line box shows a translation with a line break (one a
  // translator wrote into the table) cut short: left as it showed it, the
  // translation stays as it is.
  const bool differs = typed != old && typed != d.shownTranslation;
  if (differs) {
    // A translation typed now is made for the form's current text; an unused
    // row has no form text and keeps the source its entry had.
    if (!formText.empty()) vx::SetTranslation(table, key, typed, formText);
    else if (entry) vx::SetTranslation(table, key, typed, std::u16string(entry->source));
  }
  if (!advance && !differs) return false;
  const int64_t position = vxListTree_GetCurSel(d.rowList);
  FillRows(d, static_cast<int32_t>(position));
  // The next row is the one after the stored row; when a filter dropped
  // the stored row, that one has taken its place.
  const bool stillShown = position >= 0 && static_cast<size_t>(position) < d.rowKeys.size() &&
                          d.rowKeys[static_cast<size_t>(position)] == key;
  if (advance && stillShown) MakeRowCurrent(d, position + 1);
  ShowRowTranslation(d);
  if (advance) {
    // The focus stays in the box, so it does not select on arrival: the
    // next row's translation is selected here, typed over as one reached
    // with Tab would be.
    vxHost_SetFocus(d.translationBox->host, d.translationBox);
    vxTextBox_SelectAll(d.translationBox);
  }
  return true;
}

void KeepTranslation(LanguagesDialog& d) {
  const int32_t s = SelectedLanguage(d), r = CurrentRow(d);
  if (s < 0 || r < 0) return;
  // Taken now: a commit may rebuild the rows and drop this one from a filter.
  const std::u16string key = d.rowKeys[static_cast<size_t>(r)];
  const std::u16string formText = d.rowTexts[static_cast<size_t>(r)];
  CommitTranslation(d, false);
  vx::LangCatalog& table = d.catalogs[static_cast<size_t>(s)];
  const int32_t at = vx::FindCatalogEntry(table, key);
  if (at < 0 || formText.empty()) return;
  table.entries[static_cast<size_t>(at)].source = formText;
  FillRows(d, static_cast<int32_t>(vxListTree_GetCurSel(d.rowList)));
  ShowRowTranslation(d);
}

void DeleteUnused(LanguagesDialog& d) {
  const int32_t s = SelectedLanguage(d);
  if (s < 0) return;
  CommitTranslation(d, false);
  std::vector<vx::CatalogEntry>& entries = d.catalogs[static_cast<size_t>(s)].entries;
  size_t removed = 0;
  for (size_t i = 0; i < entries.size();) {
    if (IsFormTextKey(d, entries[i].key)) {
      ++i;
    } else {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      ++removed;
    }
  }
  FillRows(d, 0);
  ShowRowTranslation(d);
  vxLabel_SetText(d.messageLabel, vx::FormatText(Translate(u"designer.lang_deleted_unused", u"{} unused deleted"),
                                                 {vx::Utf16FromUtf8(std::to_string(removed))}));
}
