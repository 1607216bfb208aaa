// The dialog page kit: settings-style dialogs are built as rows (a caption
// and an editor) on one or more page panels, and the kit lays the current
// page out on every resize. It also offers what those dialogs share: the
// dialog window cut to the display, a plain label, a one-column list, choice
// texts split at "|", combo-box look-ups, and the frame layout of pages,
// message line, OK and Cancel. The kit knows nothing of values: the owning
// dialog keeps the controls the add operations return and reads them itself.
//
// Every length is in design units, turned into pixels with the dialog form's
// scale when it is used; a record without a form is never laid out.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialogs/list_editor.h"
#include "vxControls/vxButton/vxButton.h"

struct VX_WIDGET;
struct VX_EVENT;
struct VX_FORM;

inline constexpr int32_t kMaxDialogPages = 12;
inline constexpr int32_t kMaxPathFields = 8;
inline constexpr int32_t kMaxListEditors = 14;

struct DialogRow {
  int32_t page = 0;
  VX_WIDGET* label = nullptr;
  VX_WIDGET* editor = nullptr;  // at the right, or across the row without a label
  int32_t pathFieldIndex = -1;
  int32_t listEditorIndex = -1;
  int32_t height = 0;          // design units
  bool half = false;           // two half rows share a line, left then right
  bool naturalWidth = false;   // the editor keeps its own width (buttons)
  // The editor's text must show whole (1 a combo box's items, 2 a check
  // box's caption): a half row too narrow for it takes the whole line.
  uint8_t fit = 0;
  bool isBreak = false;        // closes a pending half line, holds nothing
};

// One per dialog, held by value in the dialog's record; its path fields and
// list editors live inline, so their addresses stay put for the callbacks.
struct DialogPages {
  VX_FORM* form = nullptr;
  DialogBrowseCallback browse = nullptr;  // given to every path field
  BTN_ClickCallbackSub click = nullptr;   // given to every button row
  int32_t pageCount = 0;
  VX_WIDGET* pages[kMaxDialogPages] = {};
  std::vector<DialogRow> rows;  // in the order added, all pages mixed
  PathField pathFields[kMaxPathFields];
  ListEditor listEditors[kMaxListEditors];
  int32_t pathFieldCount = 0;
  int32_t listEditorCount = 0;
  int32_t currentPage = 0;  // rows are added to it; it is the page shown
};

// A handler that handles no event (page panels and composite containers).
bool IgnoreEvent(VX_WIDGET* node, VX_EVENT* event);

// ---- Set-up and layout -------------------------------------------------------------
void InitDialogPagesRecord(DialogPages& pages);
void FreeDialogPagesRecord(DialogPages& pages);
// Page panels with ids 10, 11, ... under the parent; the count is cut to 12.
void InitDialogPages(DialogPages& pages, VX_WIDGET* parent, VX_FORM* form, int32_t pageCount,
                     DialogBrowseCallback browse, BTN_ClickCallbackSub click);
// Shows that page alone and makes it current; an index out of range is ignored.
void ShowDialogPage(DialogPages& pages, int32_t index);
// Lays out the current page's rows inside the rectangle (pixels).
void LayoutDialogPages(DialogPages& pages, int32_t x, int32_t y, int32_t width, int32_t height);

// ---- Rows (added to the current page) -------------------------------------------------
VX_WIDGET* AddCheckRow(DialogPages& pages, const std::u16string& caption, bool half);
VX_WIDGET* AddNumberRow(DialogPages& pages, const std::u16string& label, int32_t minimum, int32_t maximum);
VX_WIDGET* AddChoiceRow(DialogPages& pages, const std::u16string& label, const std::vector<std::u16string>& items,
                        bool half);
VX_WIDGET* AddTextRow(DialogPages& pages, const std::u16string& label, bool half);
VX_WIDGET* AddInfoRow(DialogPages& pages, const std::u16string& label);
int32_t AddPathRow(DialogPages& pages, const std::u16string& label, int32_t kind, const std::u16string& cue);
int32_t AddListRow(DialogPages& pages, const std::u16string& label, bool twoColumns, int32_t height, bool half,
                   const std::u16string& nameHeader, const std::u16string& valueHeader, bool externalEdit);
VX_WIDGET* AddButtonRow(DialogPages& pages, const std::u16string& caption);
void AddGapRow(DialogPages& pages, int32_t height);
void AddRowBreak(DialogPages& pages);

// ---- Shared operations ------------------------------------------------------------------
// A dialog form over the owner, cut to the owner display's usable area, its
// fonts given their CJK fallbacks; none when the toolkit cannot make another form.
VX_FORM* CreateDialogWindow(const std::u16string& title, VX_FORM* owner, int32_t width, int32_t height);
// The cut: width to usable width - 16, height to usable height - 48 (design
// units); a limit of 0 or below is not applied.
void CutDialogSize(int32_t* width, int32_t* height, int32_t usableWidth, int32_t usableHeight);
VX_WIDGET* CreateDialogLabel(VX_WIDGET* parent, const std::u16string& text);
// A single-line box for a value the user replaces: reached with Tab it holds
// its text selected, so what is typed takes the place of what was shown (a
// click still places the caret).
VX_WIDGET* CreateDialogTextBox(VX_WIDGET* parent, int32_t id);
// Adds the list's columns (design units) so every heading reads whole in
// any language: a later column narrower than its heading takes the room
// from the first, whose free text may end in "..." anyway, so the columns
// keep their total.
void AddFittedColumns(VX_WIDGET* list, VX_FORM* form,
                      std::initializer_list<std::pair<std::u16string, int32_t>> columns);
VX_WIDGET* CreateListView(VX_WIDGET* parent, VX_FORM* form, int32_t columnWidth,
                          const std::vector<std::u16string>& items);
// Cut at every "|"; n separators give n + 1 items, empty ones kept.
std::vector<std::u16string> SplitChoices(const std::u16string& text);
// The items of a translated choice text, one for each English item: the
// dialogs map an item's place to a value, so a hand-made translation with
// an item too few or too many must not shift or drop the values. A missing
// or empty item shows its English text; items beyond the English are cut.
std::vector<std::u16string> TranslatedChoices(const std::u16string& translated, const std::u16string& english);
// The first item equal to the text ignoring letter case; -1 when none.
int32_t FindComboItem(VX_WIDGET* combo, const std::u16string& text);
// The chosen item's text; "" when nothing is chosen.
std::u16string ComboText(VX_WIDGET* combo);
// The up-down's value rounded to the nearest integer.
int32_t NumberValue(VX_WIDGET* number);
// Items trimmed of spaces, the empty ones dropped.
std::vector<std::u16string> NonEmptyItems(const std::vector<std::u16string>& items);
// Pages, message line (may be null), OK and Cancel in the form's client area.
void LayoutDialogFrame(VX_FORM* form, DialogPages& pages, VX_WIDGET* message, VX_WIDGET* ok, VX_WIDGET* cancel);
// Raises the owner's window of a dialog form (what closing and ending a dialog do).
void RaiseOwnerWindow(VX_FORM* form);
// How a modal dialog ends: while its loop runs, the owner's window is raised
// and the loop ends with 1 for OK, 0 otherwise; nothing when it does not run.
void EndDialogLoop(VX_FORM* form, bool running, bool ok);
// The close callback of the modal dialogs: raises the owner's window and lets
// the form close, which leaves the dialog's result at Cancel.
bool AllowDialogClose(VX_FORM* form);
// A push button with the translated caption and the click callback.
VX_WIDGET* CreateDialogButton(VX_WIDGET* parent, int32_t id, const char16_t* key, const char16_t* english,
                              BTN_ClickCallbackSub click);
// The width of a row of dialog buttons that share one size: `width` (in
// pixels), or the widest caption's ideal width where a translation needs
// more, so that no shipped language cuts a caption.
int32_t DialogButtonWidth(int32_t width, std::initializer_list<VX_WIDGET*> buttons);
// A button showing a glyph of the form's large glyph font, with the
// translated tooltip and the click callback.
VX_WIDGET* CreateDialogGlyphButton(VX_WIDGET* parent, VX_FORM* form, const char16_t* glyph, const char16_t* key,
                                   const char16_t* english, BTN_ClickCallbackSub click);
