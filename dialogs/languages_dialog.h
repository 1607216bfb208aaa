// The Languages dialog: the modal window in which the user edits an
// application project's languages (the forms' own language and every further
// one, with its code, its name and whether its table is built into the
// program) and translates the project's form texts row by row.
//
// The dialog works on copies of the language list and the language tables
// and owns no files: it is given the form texts as (key, text) pairs and
// never touches the forms. OK hands the edited copies back through the
// record; the caller writes them. Cancel, or the close box, drops them.
//
// The caller allocates the record, sets `confirm` (and `confirmData`), calls
// OpenLanguagesDialog, RunLanguagesDialog, reads LanguagesChanged and
// CodesToDelete, then DestroyLanguagesDialog and frees the record. The
// operations below the first group are what the dialog's controls do; the
// self-tests call them directly while the dialog runs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "design/languages/languages.h"

struct VX_FORM;
struct VX_WIDGET;

struct LanguagesDialog {
  VX_FORM* form = nullptr;                      // null when the window could not be made
  vx::LangTable langs;                          // working copy of the list
  std::vector<vx::LangCatalog> catalogs;        // one per language of `langs`, aligned
  std::vector<std::u16string> openingCodes;     // each language's code at opening; "" for one added here
  std::vector<std::u16string> removedCodes;     // opening codes of the languages removed, in removal order
  std::u16string snapshot;                      // LanguagesSnapshot at opening
  std::vector<vx::FormText> formTexts;          // every translatable text of the project's forms
  std::u16string currentForm;                   // the form whose designer asked, or ""
  // Forms whose texts could not be had (the file does not read or the form
  // checks refuse it); the caller sets them before opening. Their entries
  // are not unused: they are neither listed as such nor deleted.
  std::vector<std::u16string> unreadForms;
  std::vector<std::u16string> rowKeys;          // key of each shown row
  std::vector<std::u16string> rowTexts;         // form text of each shown row; "" for an unused one
  std::u16string shownTranslation;              // the translation box's text as the row's translation put it there
  bool accepted = false;
  bool modalRunning = false;
  bool refreshing = false;  // the dialog sets its own controls: change handlers do nothing
  void* confirmData = nullptr;
  bool (*confirm)(void* confirmData, const std::u16string& question) = nullptr;  // may be absent
  // The controls.
  VX_WIDGET* languageList = nullptr;
  VX_WIDGET* addButton = nullptr;
  VX_WIDGET* removeButton = nullptr;
  VX_WIDGET* codeLabel = nullptr;
  VX_WIDGET* codeBox = nullptr;
  VX_WIDGET* nameLabel = nullptr;
  VX_WIDGET* nameBox = nullptr;
  VX_WIDGET* builtInCheck = nullptr;
  VX_WIDGET* messageLabel = nullptr;
  VX_WIDGET* noTextsLabel = nullptr;  // shown above the rows while no form gives a text to translate
  VX_WIDGET* rowList = nullptr;
  VX_WIDGET* thisFormCheck = nullptr;
  VX_WIDGET* openOnlyCheck = nullptr;
  VX_WIDGET* translationLabel = nullptr;
  VX_WIDGET* translationBox = nullptr;
  VX_WIDGET* keepButton = nullptr;
  VX_WIDGET* deleteUnusedButton = nullptr;
  VX_WIDGET* okButton = nullptr;
  VX_WIDGET* cancelButton = nullptr;
};

// Copies the inputs and builds and shows the window over the owner; `form`
// stays null (and no control is made) when the window cannot be made.
void OpenLanguagesDialog(LanguagesDialog& dialog, VX_FORM* owner, const vx::LangTable& langs,
                         const std::vector<vx::LangCatalog>& catalogs, const std::vector<vx::FormText>& formTexts,
                         const std::u16string& currentForm);
// Runs the dialog modally; true when OK closed it.
bool RunLanguagesDialog(LanguagesDialog& dialog);
// Whether the list, a table, a code or the removed languages differ from
// their state at opening (an edit undone by hand counts as no change).
bool LanguagesChanged(const LanguagesDialog& dialog);
// The codes whose table files the caller deletes after saving: the removed
// languages' codes, then the opening codes of languages whose code changed.
std::vector<std::u16string> CodesToDelete(const LanguagesDialog& dialog);
// The languages whose code changed: (opening code, code now), in list order.
std::vector<std::pair<std::u16string, std::u16string>> RecodedLanguages(const LanguagesDialog& dialog);
void DestroyLanguagesDialog(LanguagesDialog& dialog);

// ---- What the controls do --------------------------------------------------------

// Rebuilds the language list (the base row first) and makes the row of that
// language current; a negative or unknown index makes the base row current.
void FillLanguageList(LanguagesDialog& dialog, int32_t language);
// Shows the current language (or the base) in the boxes and rebuilds the rows.
void ShowLanguage(LanguagesDialog& dialog);
// Appends a language named "New language" with a free code (xx, xx2, ...)
// and selects it with the focus in the code box.
void AddLanguage(LanguagesDialog& dialog);
// Removes the selected language after asking; false when none is selected
// or the answer was No.
bool RemoveLanguage(LanguagesDialog& dialog);
// Applies the code and name boxes to the selected language (or the base);
// the refusal text, "" when applied or when there was nothing to do.
std::u16string ApplyCodeAndName(LanguagesDialog& dialog);
void SetBuiltIn(LanguagesDialog& dialog, bool builtIn);
// OK (after its checks; a refusal keeps the dialog open with the text shown)
// or Cancel.
void CloseLanguagesDialog(LanguagesDialog& dialog, bool accept);
void LayoutLanguagesDialog(LanguagesDialog& dialog);

// ---- The translation rows --------------------------------------------------------

// Rebuilds the rows for the selected language and the filters and makes the
// given row current (clamped).
void FillRows(LanguagesDialog& dialog, int32_t row);
// Shows the current row's stored translation in the translation box.
void ShowRowTranslation(LanguagesDialog& dialog);
// Stores the typed translation of the current row; true when the rows were
// rebuilt. With `advance` the next row becomes current.
bool CommitTranslation(LanguagesDialog& dialog, bool advance);
// The current row's translation fits the form's current text.
void KeepTranslation(LanguagesDialog& dialog);
// Deletes every entry of the selected language that no form text has.
void DeleteUnused(LanguagesDialog& dialog);
// "Missing", "Changed", "Unused", or "" for a current text (or any other value).
std::u16string KeyStateText(int32_t state);
std::u16string RowCellTooltip(VX_WIDGET* list, int64_t row, int64_t column);
// The language whose row is current (-1 for the base row or none), and the
// index in rowKeys of the current row (-1 when none).
int32_t SelectedLanguage(const LanguagesDialog& dialog);
int32_t CurrentRow(const LanguagesDialog& dialog);
