/*
 * Edits a program's languages and their translation tables in a modal dialog that works on its own
 * copies. OpenLanguagesDialog fills the LanguagesDialog and stores it in the form's Tag, where the
 * handlers find it. The languages, the catalogs and openingCodes run in parallel by index, so
 * adding or removing touches all three. A change is written to the data first, then
 * FillLanguageList rebuilds the list, and ShowLanguage follows where the fields have to change;
 * the refreshing flag keeps their own updates from coming back as user input. After the run, the
 * caller goes by the accepted flag, LanguagesChanged, RecodedLanguages and CodesToDelete.
 */
#include "dialogs/languages_dialog.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "dialogs/dialog_pages.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

using vx::Translate;

// Layout lengths in design units.
constexpr int32_t kM = 8, kH = 28, kL = 260, kB = 110, kG = 40, kC = 50, kT = 90;
constexpr char16_t kAddGlyph[] = u"\uF109";
constexpr char16_t kRemoveGlyph[] = u"\uF34C";
// The item data of the base row: -1 as the list's unsigned data.
constexpr uint64_t kBaseRow = ~uint64_t{0};

// Null when the widget has no form or the form's Tag is not set, which the handlers check before
// they act.
LanguagesDialog* DialogOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<LanguagesDialog*>(form->Tag) : nullptr;
}

int32_t S(const LanguagesDialog& d, int32_t units) { return vxForm_Scale(d.form, units); }

std::u16string Num(size_t n) { return vx::U16(std::to_string(n)); }

void SetMessage(LanguagesDialog& d, const std::u16string& text) { vxLabel_SetText(d.messageLabel, text); }

// Writes the whole editable state as one string, so that two states can be compared. Opening codes
// and removed codes are part of it: removing "fr" and adding an equal "fr" again still counts as a
// change. The control characters mark where one part ends and the next begins.
std::u16string LanguagesSnapshot(const LanguagesDialog& d) {
  std::u16string s = vx::WriteLangToml(d.langs);
  for (size_t i = 0; i < d.catalogs.size(); ++i) {
    s += u'\x01';
    // An added language has an empty opening code, which sets it apart from one that was there at
    // the start.
    if (i < d.openingCodes.size()) s += d.openingCodes[i];
    s += u'\x01';
    s += vx::WriteLangCatalog(d.catalogs[i]);
  }
  for (const std::u16string& code : d.removedCodes) {
    s += u'\x02';
    s += code;
  }
  return s;
}

// FillLanguageList also moves the selection, with refreshing set; its callers call ShowLanguage
// themselves when it is needed.
void OnLanguageSelect(VX_WIDGET* list, int64_t) {
  LanguagesDialog* d = DialogOf(list);
  if (d && !d->refreshing) ShowLanguage(*d);
}

void OnRowSelect(VX_WIDGET* list, int64_t) {
  LanguagesDialog* d = DialogOf(list);
  if (d && !d->refreshing) ShowRowTranslation(*d);
}

void OnCodeOrNameEnter(VX_WIDGET* box) {
  if (LanguagesDialog* d = DialogOf(box)) {
    // An empty string means success, and showing it clears an earlier problem from the message
    // line.
    const std::u16string problem = ApplyCodeAndName(*d);
    SetMessage(*d, problem);
  }
}

void OnTranslationEnter(VX_WIDGET* box) {
  if (LanguagesDialog* d = DialogOf(box)) CommitTranslation(*d, true);
}

// ShowLanguage ticks this box to match the selected language; the guard keeps that from being
// stored as the user's change.
void OnBuiltInChanged(VX_WIDGET* box, bool checked) {
  LanguagesDialog* d = DialogOf(box);
  if (d && !d->refreshing) SetBuiltIn(*d, checked);
}

void OnFilterChanged(VX_WIDGET* box, bool) {
  LanguagesDialog* d = DialogOf(box);
  if (!d || d->refreshing) return;
  // CommitTranslation comes before FillRows, so that a translation still in the box is dealt with
  // while its row is listed.
  CommitTranslation(*d, false);
  FillRows(*d, 0);
  ShowRowTranslation(*d);
}

void OnLanguagesClick(VX_WIDGET* button, int32_t) {
  LanguagesDialog* d = DialogOf(button);
  if (!d) return;
  if (button == d->okButton) CloseLanguagesDialog(*d, true);
  else if (button == d->cancelButton) CloseLanguagesDialog(*d, false);
  else if (button == d->addButton) AddLanguage(*d);
  else if (button == d->removeButton) RemoveLanguage(*d);
  else if (button == d->keepButton) KeepTranslation(*d);
  else if (button == d->deleteUnusedButton) DeleteUnused(*d);
}

// The close box: the dialog ends as Cancel, nothing committed.
bool OnLanguagesWindowClose(VX_FORM* form) {
  // Set here because the close box does not go through CloseLanguagesDialog, and
  // RunLanguagesDialog returns this flag.
  if (auto* d = static_cast<LanguagesDialog*>(form->Tag)) d->accepted = false;
  return AllowDialogClose(form);
}

void OnLanguagesWindowResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<LanguagesDialog*>(form->Tag)) LayoutLanguagesDialog(*d);
}

std::u16string NoHeaderTooltip(VX_WIDGET*, int64_t) { return {}; }

// The form must exist already, since the column widths are fitted for it.
VX_WIDGET* MakeList(LanguagesDialog& d, VX_WIDGET* parent,
                    std::initializer_list<std::pair<std::u16string, int32_t>> columns) {
  VX_WIDGET* list = vxListTree_Create(parent, 1);
  AddFittedColumns(list, d.form, columns);
  vxListTree_ShowHeader(list, true);
  vxListTree_SetPaintCallback(list, vxListTree_PaintRowDefault);
  vxListTree_SetHeaderTooltipCallback(list, NoHeaderTooltip);
  return list;
}

VX_WIDGET* MakeCheck(VX_WIDGET* parent, const std::u16string& text, CHK_CheckChangedCallbackSub cb) {
  VX_WIDGET* c = vxCheckBox_Create(parent, 1);
  vxCheckBox_SetText(c, text);
  vxCheckBox_SetCheckChangedCallback(c, cb);
  return c;
}

// Enter in a box is the box's own (apply the code, store the translation):
// it does not go on to OK. Tab into a box selects its text: the code, the
// name and a translation are typed over whole, the made-up ones of an added
// language first of all.
VX_WIDGET* MakeBox(VX_WIDGET* parent, TXT_EnterPressedCallbackSub enter) {
  VX_WIDGET* box = CreateDialogTextBox(parent, 1);
  vxTextBox_SetEnterPressedCallback(box, enter);
  vxTextBox_SetKeepsEnter(box, true);
  return box;
}

// A button's width: its ideal width with a margin either side, at least B.
int32_t ButtonWidth(const LanguagesDialog& d, VX_WIDGET* button) {
  int32_t w = 0, h = 0;
  vxButton_GetIdealSize(button, &w, &h);
  return std::max(w + 2 * S(d, kM), S(d, kB));
}

// Ignores case, so "pt_br" and "pt_BR" are the same code when one is compared with the base
// language's.
bool SameCode(std::u16string_view a, std::u16string_view b) { return vx::LowerText(a) == vx::LowerText(b); }

}  // namespace

// Takes copies of the caller's tables, so edits stay in the dialog until the caller reads them
// back. When the form cannot be made, d.form is null and RunLanguagesDialog returns false.
void OpenLanguagesDialog(LanguagesDialog& d, VX_FORM* owner, const vx::LangTable& langs,
                         const std::vector<vx::LangCatalog>& catalogs, const std::vector<vx::FormText>& formTexts,
                         const std::u16string& currentForm) {
  d.langs = langs;
  d.catalogs = catalogs;
  // The invariant holds even when the caller gave fewer tables than languages.
  d.catalogs.resize(d.langs.languages.size());
  d.formTexts = formTexts;
  d.currentForm = currentForm;
  // Remembers the code of each language at opening. Later edits leave these entries as they are,
  // and comparing the two shows which languages got a new code.
  d.openingCodes.clear();
  for (const vx::LangEntry& e : d.langs.languages) d.openingCodes.push_back(e.code);
  d.removedCodes.clear();
  // Taken after openingCodes and removedCodes are set, because the snapshot contains both. Taken
  // earlier, it would differ at once and LanguagesChanged would report a change nobody made.
  d.snapshot = LanguagesSnapshot(d);
  d.form = CreateDialogWindow(Translate(u"designer.lang_title", u"Languages"), owner, 900, 560);
  if (!d.form) return;
  // The form keeps a plain pointer, so d must not move while the form exists.
  d.form->Tag = &d;
  vxForm_OnClose(d.form, OnLanguagesWindowClose);
  vxForm_OnResize(d.form, OnLanguagesWindowResize);
  // Stays set while the controls are made and filled, so that setting a check box below does not
  // start a refill of rows.
  d.refreshing = true;
  VX_WIDGET* c = vxForm_Widget(d.form);
  d.languageList = MakeList(d, c,
                            {{Translate(u"designer.lang_col_language", u"Language"), 150},
                             {Translate(u"designer.lang_col_code", u"Code"), 50},
                             {Translate(u"designer.res_col_embed", u"Built in"), 60}});
  vxListTree_SetSelChangeCallback(d.languageList, OnLanguageSelect);
  d.addButton = CreateDialogGlyphButton(c, d.form, kAddGlyph, u"designer.lang_add", u"Add a language",
                                        OnLanguagesClick);
  d.removeButton = CreateDialogGlyphButton(c, d.form, kRemoveGlyph, u"designer.lang_remove", u"Remove the language",
                                           OnLanguagesClick);
  d.codeLabel = CreateDialogLabel(c, Translate(u"designer.lang_code", u"Code"));
  d.codeBox = MakeBox(c, OnCodeOrNameEnter);
  d.nameLabel = CreateDialogLabel(c, Translate(u"designer.res_name", u"Name"));
  d.nameBox = MakeBox(c, OnCodeOrNameEnter);
  d.builtInCheck = MakeCheck(c, Translate(u"designer.res_embed", u"Build into the program"), OnBuiltInChanged);
  d.messageLabel = CreateDialogLabel(c, u"");
  vxLabel_SetWordWrap(d.messageLabel, true);
  // Only forms whose Translatable box is ticked give texts: without one the
  // rows would stay empty with no word why.
  d.noTextsLabel = CreateDialogLabel(
      c, vx::FormatText(Translate(u"designer.lang_no_texts",
                                  u"No form is translatable yet: tick {} in a form's properties, and its texts "
                                  u"are listed here to translate."),
                        {Translate(u"designer.translate", u"Translatable")}));
  vxLabel_SetWordWrap(d.noTextsLabel, true);
  vxWidget_SetVisible(d.noTextsLabel, d.formTexts.empty());
  d.rowList = MakeList(d, c,
                       {{Translate(u"designer.lang_col_key", u"Key"), 170},
                        {Translate(u"designer.lang_col_text", u"Form text"), 150},
                        {Translate(u"designer.lang_col_translation", u"Translation"), 150},
                        {Translate(u"designer.lang_col_state", u"State"), 70}});
  vxListTree_SetTooltipCallback(d.rowList, RowCellTooltip);
  vxListTree_SetSelChangeCallback(d.rowList, OnRowSelect);
  d.thisFormCheck = MakeCheck(c, vx::FormatText(Translate(u"designer.lang_this_form", u"Only {}"), {d.currentForm}),
                              OnFilterChanged);
  // The list starts out narrowed to the current form. Without one the box is unticked and, further
  // down, disabled.
  vxCheckBox_SetChecked(d.thisFormCheck, !d.currentForm.empty());
  d.openOnlyCheck =
      MakeCheck(c, Translate(u"designer.lang_open_only", u"Only missing or changed"), OnFilterChanged);
  d.translationLabel = CreateDialogLabel(c, Translate(u"designer.lang_col_translation", u"Translation"));
  d.translationBox = MakeBox(c, OnTranslationEnter);
  d.keepButton = CreateDialogButton(c, 1, u"designer.lang_reviewed", u"Keep translation", OnLanguagesClick);
  vxButton_SetTooltipText(d.keepButton,
                          Translate(u"designer.lang_reviewed_tip", u"The translation fits the form's new text"));
  d.deleteUnusedButton =
      CreateDialogButton(c, 1, u"designer.lang_delete_unused", u"Delete unused", OnLanguagesClick);
  d.okButton = CreateDialogButton(c, 1, u"designer.ok", u"OK", OnLanguagesClick);
  d.cancelButton = CreateDialogButton(c, 1, u"designer.cancel", u"Cancel", OnLanguagesClick);
  // Enter that no control takes (in the lists) is OK; a check box takes
  // it as Space.
  vxButton_SetDefault(d.okButton, true);
  d.refreshing = false;
  vxWidget_SetEnabled(d.thisFormCheck, !d.currentForm.empty());
  // Selects the first language, or the base row for -1. The list is filled with refreshing set, so
  // ShowLanguage below has to fill the fields itself.
  FillLanguageList(d, d.langs.languages.empty() ? -1 : 0);
  vxForm_Show(d.form);
  LayoutLanguagesDialog(d);
  ShowLanguage(d);
}

bool RunLanguagesDialog(LanguagesDialog& d) {
  if (!d.form) return false;
  // CloseLanguagesDialog hands this flag to EndDialogLoop, so it must be set for as long as the
  // modal loop runs.
  d.modalRunning = true;
  vxForm_ShowModal(d.form);
  d.modalRunning = false;
  return d.accepted;
}

// Compares contents, not actions: a name changed and then changed back leaves the strings equal
// and gives false.
bool LanguagesChanged(const LanguagesDialog& d) { return LanguagesSnapshot(d) != d.snapshot; }

// Pairs of opening code and present code, for languages whose code was edited. Index i means the
// same language in both vectors, as RemoveLanguage erases from both. Opened as "fr" and now
// "fr_CA" gives {fr, fr_CA}; added languages have no opening code and are skipped. The comparison
// is exact, so a change of case counts.
std::vector<std::pair<std::u16string, std::u16string>> RecodedLanguages(const LanguagesDialog& d) {
  std::vector<std::pair<std::u16string, std::u16string>> recoded;
  for (size_t i = 0; i < d.langs.languages.size() && i < d.openingCodes.size(); ++i)
    if (!d.openingCodes[i].empty() && d.openingCodes[i] != d.langs.languages[i].code)
      recoded.emplace_back(d.openingCodes[i], d.langs.languages[i].code);
  return recoded;
}

// The codes from the opening that are no longer in use under that language: with "de" removed and
// "pt" changed to "pt_BR", the result is de, pt. Removed ones come first.
std::vector<std::u16string> CodesToDelete(const LanguagesDialog& d) {
  std::vector<std::u16string> codes = d.removedCodes;
  for (const auto& [from, to] : RecodedLanguages(d)) codes.push_back(from);
  return codes;
}

// Form is set to null, so a second call does nothing. The edited tables stay in d and can still be
// read.
void DestroyLanguagesDialog(LanguagesDialog& d) {
  if (d.form) vxForm_Destroy(d.form);
  d.form = nullptr;
}

// Index of the selected language, or -1 for the base row, no selection or no list. Callers use -1
// to mean the base language, which has no entry in languages or catalogs.
int32_t SelectedLanguage(const LanguagesDialog& d) {
  if (!d.languageList) return -1;
  const int64_t row = vxListTree_GetCurSel(d.languageList);
  if (row < 0 || row >= vxListTree_GetCount(d.languageList)) return -1;
  // The item data holds the language's index, so the answer does not depend on where the row
  // stands in the list.
  const uint64_t data = vxListTree_GetItemData(d.languageList, row);
  if (data == kBaseRow || data >= d.langs.languages.size()) return -1;
  return static_cast<int32_t>(data);
}

// Rebuilds the list from the data and selects the given language, or the base row when the index
// matches none. It clears refreshing at the end, so a caller that needs the flag beyond this call
// must set it again.
void FillLanguageList(LanguagesDialog& d, int32_t language) {
  if (!d.languageList) return;
  d.refreshing = true;
  vxListTree_BeginUpdate(d.languageList);
  vxListTree_Clear(d.languageList);
  const int64_t base = vxListTree_AddString(
      d.languageList, d.langs.base_name + u" " + Translate(u"designer.lang_forms_own", u"(the forms)"), kBaseRow, 0);
  // The third column stays empty for the base language, which has no embed flag.
  vxListTree_SetCellText(d.languageList, base, 1, d.langs.base);
  int64_t current = base;
  for (size_t i = 0; i < d.langs.languages.size(); ++i) {
    const vx::LangEntry& e = d.langs.languages[i];
    const int64_t row = vxListTree_AddString(d.languageList, e.name, i, 0);
    vxListTree_SetCellText(d.languageList, row, 1, e.code);
    vxListTree_SetCellText(d.languageList, row, 2,
                           e.embed ? Translate(u"designer.res_yes", u"Yes") : Translate(u"designer.res_no", u"No"));
    if (static_cast<int32_t>(i) == language) current = row;
  }
  vxListTree_EndUpdate(d.languageList);
  vxListTree_SetCurSel(d.languageList, current);
  d.refreshing = false;
}

// Brings the fields, the message and the translation rows in line with the selected language. Text
// typed in the code and name boxes but not applied is overwritten here.
void ShowLanguage(LanguagesDialog& d) {
  if (!d.form) return;
  const int32_t s = SelectedLanguage(d);
  d.refreshing = true;
  SetMessage(d, u"");
  // The base language can be neither removed nor left out of the program, so both controls are
  // hidden for it.
  vxWidget_SetVisible(d.removeButton, s >= 0);
  vxWidget_SetVisible(d.builtInCheck, s >= 0);
  if (s >= 0) {
    const vx::LangEntry& e = d.langs.languages[static_cast<size_t>(s)];
    vxTextBox_SetText(d.codeBox, e.code);
    vxTextBox_SetText(d.nameBox, e.name);
    vxCheckBox_SetChecked(d.builtInCheck, e.embed);
    SetMessage(d, u"appLanguages/" + vx::LangCatalogPath(e.code));
  } else {
    vxTextBox_SetText(d.codeBox, d.langs.base);
    vxTextBox_SetText(d.nameBox, d.langs.base_name);
    vxCheckBox_SetChecked(d.builtInCheck, false);
    SetMessage(d, Translate(u"designer.lang_forms_info",
                            u"The texts as the forms have them. Add a language to translate them."));
  }
  // Cleared before the rows are filled; from here on, row and filter events count as the user's
  // again.
  d.refreshing = false;
  FillRows(d, 0);
  ShowRowTranslation(d);
}

void AddLanguage(LanguagesDialog& d) {
  // Comes first, because the selection is about to move to the new language and the translation
  // box belongs to the present one.
  CommitTranslation(d, false);
  // Looks for a free placeholder code: "xx", then "xx2", "xx3" and so on. With xx and xx2 taken,
  // the loop stops at xx3. The base code is checked apart, as it is not in languages.
  std::u16string code = u"xx";
  for (int n = 2; vx::FindLanguage(d.langs, code) >= 0 || SameCode(code, d.langs.base); ++n)
    code = u"xx" + Num(static_cast<size_t>(n));
  const std::u16string name = Translate(u"designer.lang_new", u"New language");
  d.langs.languages.push_back(vx::LangEntry{code, name, true});
  vx::LangCatalog table;
  table.name = name;
  d.catalogs.push_back(std::move(table));
  // The empty opening code marks the language as new: RecodedLanguages skips it, and removing it
  // again leaves nothing in removedCodes.
  d.openingCodes.emplace_back();
  FillLanguageList(d, static_cast<int32_t>(d.langs.languages.size()) - 1);
  ShowLanguage(d);
  // Must follow ShowLanguage, which writes its own text to the message line.
  SetMessage(d, Translate(u"designer.lang_new_info",
                          u"Type its code (fr, pt_BR) and its name as it calls itself, then Enter."));
  if (!d.codeBox) return;
  // Selected, so the code typed next replaces the made-up one.
  vxTextBox_SelectAll(d.codeBox);
  vxHost_SetFocus(d.codeBox->host, d.codeBox);
}

bool RemoveLanguage(LanguagesDialog& d) {
  const int32_t s = SelectedLanguage(d);
  if (s < 0) return false;
  const size_t i = static_cast<size_t>(s);
  // Without a confirm callback the language is removed with no question. A refusal returns false
  // before anything has changed.
  if (d.confirm) {
    const size_t n = d.catalogs[i].entries.size();
    const std::u16string& name = d.langs.languages[i].name;
    const std::u16string question =
        n < 1 ? vx::FormatText(Translate(u"designer.lang_remove_ask_empty", u"Remove {0}?"), {name})
              : vx::FormatText(Translate(u"designer.lang_remove_ask", u"Remove {0} and its {1} translations?"),
                               {name, Num(n)});
    if (!d.confirm(d.confirmData, question)) return false;
  }
  // Records the code from the opening, not the present one: opened as "fr", changed to "fr_CA" and
  // then removed, it is listed as "fr". This has to happen before openingCodes is erased.
  if (!d.openingCodes[i].empty()) d.removedCodes.push_back(d.openingCodes[i]);
  d.langs.languages.erase(d.langs.languages.begin() + s);
  d.catalogs.erase(d.catalogs.begin() + s);
  d.openingCodes.erase(d.openingCodes.begin() + s);
  const int32_t count = static_cast<int32_t>(d.langs.languages.size());
  // The next language moves up into the same index and is selected. After the last of three is
  // removed, s is 2 and count 2, so index 1 is shown; with none left, -1 selects the base row.
  FillLanguageList(d, s < count ? s : count - 1);
  ShowLanguage(d);
  return true;
}

// Checks the code and name boxes and stores them for the selected language or the base. Returns an
// empty string on success or when nothing changed, otherwise the problem to show; the checks come
// before the first write, so a problem leaves the data as it was.
std::u16string ApplyCodeAndName(LanguagesDialog& d) {
  if (!d.form) return u"";
  const int32_t s = SelectedLanguage(d);
  const std::u16string code = vx::TrimSpaces(vxTextBox_GetText(d.codeBox));
  const std::u16string name = vx::TrimSpaces(vxTextBox_GetText(d.nameBox));
  if (!vx::IsLangCode(code))
    return Translate(u"designer.lang_bad_code", u"A code is a letter, then letters, digits, _ and -");
  if (name.empty()) return Translate(u"designer.lang_needs_name", u"A language needs a name");
  const int32_t f = vx::FindLanguage(d.langs, code);
  const std::u16string taken = vx::FormatText(Translate(u"designer.res_name_taken", u"{} is taken"), {code});
  if (s < 0) {
    // The base is not in languages, so a match of any index means that another language has the
    // code.
    if (f >= 0) return taken;
    if (code != d.langs.base || name != d.langs.base_name) {
      d.langs.base = code;
      d.langs.base_name = name;
      FillLanguageList(d, -1);
      ShowLanguage(d);
    }
    return u"";
  }
  // A match at s is the language's own code and is allowed, which lets the name be changed alone.
  if ((f >= 0 && f != s) || SameCode(code, d.langs.base)) return taken;
  vx::LangEntry& e = d.langs.languages[static_cast<size_t>(s)];
  // Stops here when nothing changed, because ShowLanguage would refill the rows and replace the
  // message for no reason.
  if (code == e.code && name == e.name) return u"";
  e.code = code;
  e.name = name;
  // The catalog carries the name as well, so both are changed together.
  d.catalogs[static_cast<size_t>(s)].name = name;
  FillLanguageList(d, s);
  ShowLanguage(d);
  return u"";
}

void SetBuiltIn(LanguagesDialog& d, bool builtIn) {
  const int32_t s = SelectedLanguage(d);
  if (s < 0) return;
  d.langs.languages[static_cast<size_t>(s)].embed = builtIn;
  // The list is refilled for its "Built in" column. ShowLanguage is not needed, as the check box
  // already shows the new value.
  FillLanguageList(d, s);
}

// OK first takes in what is still in the boxes without Enter, then checks the whole table. A
// problem is shown and the dialog stays open. Cancel skips these steps but does not undo earlier
// edits in d, so the caller must look at accepted before using the tables.
void CloseLanguagesDialog(LanguagesDialog& d, bool accept) {
  if (accept) {
    CommitTranslation(d, false);
    const std::u16string problem = ApplyCodeAndName(d);
    if (!problem.empty()) {
      SetMessage(d, problem);
      return;
    }
    std::vector<std::u16string> problems;
    vx::CheckLangTable(d.langs, "", problems);
    if (!problems.empty()) {
      // Shows the first problem; the next one appears on a further try, once this one is solved.
      SetMessage(d, problems.front());
      return;
    }
  }
  d.accepted = accept;
  EndDialogLoop(d.form, d.modalRunning, accept);
}

void LayoutLanguagesDialog(LanguagesDialog& d) {
  VX_WIDGET* client = d.form ? vxForm_Widget(d.form) : nullptr;
  if (!client) return;
  const int32_t m = S(d, kM), h = S(d, kH), u = m + h, L = S(d, kL), B = S(d, kB), G = S(d, kG), C = S(d, kC),
                T = S(d, kT);
  const int32_t W = client->width, H = client->height;
  // The left column's fields hang from v, six rows above the bottom, and the language list takes
  // the height over them. At scale 1 with a client height of 560, u is 36 and v is 560 - 216 =
  // 344.
  const int32_t v = H - 6 * u, X = L + 2 * m, R = W - L - 3 * m, half = R / 2;
  const int32_t K = ButtonWidth(d, d.keepButton), D = ButtonWidth(d, d.deleteUnusedButton);
  // Cuts negative sizes to 0, as a small window makes some of the differences below negative.
  auto place = [](VX_WIDGET* w, int32_t x, int32_t y, int32_t width, int32_t height) {
    vxWidget_SetBounds(w, x, y, std::max(0, width), std::max(0, height));
  };
  place(d.languageList, m, m, L, v - h - 2 * m);
  place(d.addButton, m, v - u, G, h);
  place(d.removeButton, G + 2 * m, v - u, G, h);
  place(d.codeLabel, m, v, C, h);
  place(d.codeBox, C + 2 * m, v, L - m - C, h);
  place(d.nameLabel, m, v + u, C, h);
  place(d.nameBox, C + 2 * m, v + u, L - m - C, h);
  place(d.builtInCheck, m, v + 2 * u, L, h);
  place(d.messageLabel, m, v + 3 * u, L, m + 2 * h);
  place(d.thisFormCheck, X, m, half, h);
  place(d.openOnlyCheck, X + half, m, R - half, h);
  // The note, while it shows, takes two lines off the top of the rows.
  const int32_t note = d.formTexts.empty() ? 2 * h + m : 0;
  // Without the note the height is 0 - m, which place turns into 0.
  place(d.noTextsLabel, X, h + 2 * m, R, note - m);
  // The note moves the top down and shortens the height by the same amount, so the bottom stays
  // put. At height 560 the rows run from 44 to 444 without it and from 108 to 444 with it, 8 above
  // the translation box at 452.
  place(d.rowList, X, h + 2 * m + note, R, H - 6 * m - 4 * h - note);
  place(d.translationLabel, X, H - 3 * u, T, h);
  place(d.translationBox, X + m + T, H - 3 * u, R - m - T, h);
  place(d.keepButton, X, H - 2 * u, K, h);
  // Placed by the measured width K of the button before it, so a longer translated caption there
  // pushes this one to the right.
  place(d.deleteUnusedButton, X + K + m, H - 2 * u, D, h);
  place(d.okButton, W - 2 * (m + B), H - u, B, h);
  place(d.cancelButton, W - m - B, H - u, B, h);
}
