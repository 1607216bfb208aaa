// The Theme Center: the dialog in which the user edits one application theme
// (a .vxtheme document). It shows the theme library as a gallery, the accent
// and colour roles of the dark and light variants, fonts and shape, named
// styles, a preview painted with the document and a contrast status line.
//
// Ownership: the host (the main window's theme commands) allocates the
// record, sets the fields marked "host", calls OpenThemeCenter and frees the
// record in its OnClose. The dialog keeps the edited document in the record
// and never writes a theme file itself: saving, closing, picking a font file
// and asking yes/no questions go through the host's callbacks. The record is
// the form's Tag, so every callback finds it from its widget; every change
// callback does nothing while `updating` is set (the dialog writing into its
// own controls). UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design/theme/theme.h"
#include "design/theme/themegen.h"

struct VX_FORM;
struct VX_WIDGET;

inline constexpr int32_t kThemeStyleRows = 23;

struct ThemeCenter {
  VX_FORM* form = nullptr;
  std::u16string destPath;       // where Save writes; Clone and Save to Library swap it while they write
  // The destination when it held text that did not read as a theme: Save
  // asks before it replaces what the user may want to mend by hand.
  std::u16string unreadPath;
  std::u16string unreadWhy;  // the reader's failure for unreadPath
  // What the file the document came from held that the document left out
  // (a value that is not a colour, an unknown key), each as the file's
  // name, the line and the reader's message. They are shown, not kept in
  // the document, so that the theme can be mended and saved here; Save
  // asks before it writes the file without them.
  std::vector<std::u16string> leftOut;
  // host: the destination's text as its open editor tab holds it, with edits
  // not yet saved, read instead of the file (Save writes through that tab).
  std::optional<std::u16string> openText;
  std::u16string libraryFolder;  // the themes folder; empty disables Clone and Save to Library
  vx::ThemeDoc doc;              // the theme being edited
  vx::ThemeRecipes runtime;      // the document's styles for the preview
  bool dark = true;              // host: the variant edited
  bool updating = false;
  bool libraryWrite = false;     // only while OnSave runs for Clone or Save to Library
  void (*OnSave)(ThemeCenter* record) = nullptr;  // host
  bool saved = false;            // cleared before each OnSave; OnSave sets it when the file was written
  void* owner = nullptr;         // host: handed back to the host's callbacks
  bool editorMode = false;       // host: the IDE's own theme
  void (*OnClose)(ThemeCenter* record) = nullptr;  // host: closes the dialog and frees the record
  // Host, project mode only.
  bool (*OnPickFont)(ThemeCenter* record, const std::u16string& current, std::u16string& chosen) = nullptr;
  std::vector<std::u16string> entryPaths;  // per gallery row: "bundled:themes/..." or a file path
  std::vector<uint8_t> shippedFlags;       // parallel to entryPaths
  std::u16string entryPath;  // the library entry the document came from or was cloned to
  std::u16string entryName;  // the document's name then
  bool (*OnAsk)(ThemeCenter* record, const std::u16string& question) = nullptr;  // host: true on Yes
  // The colour dialog; null shows the toolkit's. Tests answer it themselves.
  bool (*PickColor)(ThemeCenter* record, uint32_t* color, uint8_t* alpha) = nullptr;
  // What the accent box and the role box showed when the dialog last filled
  // them, and the value the document held then (`had` false: none; the box
  // showed the preset's colour). A box undone back to that text puts that
  // value back, rather than storing the preset's colour as the theme's own.
  struct BoxOrigin {
    std::u16string shown;
    bool had = false;
    std::u16string value;
  };
  BoxOrigin accentOrigin, roleOrigin;

  // Above the pages and along the bottom.
  VX_WIDGET* nameLabel = nullptr;
  VX_WIDGET* nameBox = nullptr;
  VX_WIDGET* variantBar = nullptr;
  VX_WIDGET* tabs = nullptr;
  VX_WIDGET* statusLabel = nullptr;
  VX_WIDGET* saveLibraryButton = nullptr;
  VX_WIDGET* saveButton = nullptr;
  VX_WIDGET* cancelButton = nullptr;
  // Theme page.
  VX_WIDGET* gallery = nullptr;
  VX_WIDGET* cloneButton = nullptr;
  VX_WIDGET* deleteButton = nullptr;
  VX_WIDGET* accentLabel = nullptr;
  VX_WIDGET* accentBox = nullptr;
  VX_WIDGET* accentSwatch = nullptr;
  VX_WIDGET* accentPick = nullptr;
  // Colors page.
  VX_WIDGET* roleList = nullptr;
  VX_WIDGET* roleBox = nullptr;
  VX_WIDGET* roleSwatch = nullptr;
  VX_WIDGET* rolePick = nullptr;
  VX_WIDGET* roleReset = nullptr;
  // Fonts and Shape page: labels, boxes and browse buttons of the UI, bold
  // and mono fonts (0, 1, 2).
  VX_WIDGET* fontLabels[7] = {};
  VX_WIDGET* fontBoxes[3] = {};
  VX_WIDGET* fontBrowse[3] = {};
  VX_WIDGET* systemSizeCheck = nullptr;
  VX_WIDGET* sizeUpDown = nullptr;
  VX_WIDGET* embedCheck = nullptr;
  VX_WIDGET* cornerUpDown = nullptr;
  VX_WIDGET* borderUpDown = nullptr;
  // Styles page.
  VX_WIDGET* stylesList = nullptr;
  VX_WIDGET* styleAdd = nullptr;
  VX_WIDGET* styleRemove = nullptr;
  VX_WIDGET* styleNameLabel = nullptr;
  VX_WIDGET* styleNameBox = nullptr;
  VX_WIDGET* styleRowsPanel = nullptr;
  VX_WIDGET* styleScroll = nullptr;
  VX_WIDGET* allRolesCheck = nullptr;
  VX_WIDGET* styleRowLabels[kThemeStyleRows] = {};
  VX_WIDGET* styleRowCombos[kThemeStyleRows] = {};
  VX_WIDGET* styleRowSwatches[kThemeStyleRows] = {};
  VX_WIDGET* styleRowPicks[kThemeStyleRows] = {};
  VX_WIDGET* styleRowResets[kThemeStyleRows] = {};
  // Preview.
  VX_WIDGET* preview = nullptr;
  VX_WIDGET* previewLabel = nullptr;
  VX_WIDGET* previewButton = nullptr;
  VX_WIDGET* styleButton = nullptr;
  VX_WIDGET* styleCheck = nullptr;
  VX_WIDGET* styleToggle = nullptr;
  VX_WIDGET* previewGroup = nullptr;
  VX_WIDGET* groupCheck = nullptr;
  VX_WIDGET* groupOption = nullptr;
  VX_WIDGET* groupToggle = nullptr;
  VX_WIDGET* previewText = nullptr;
  VX_WIDGET* previewCombo = nullptr;
  VX_WIDGET* previewProgress = nullptr;

  // The roles of the style rows in display order.
  uint32_t styleRowOrder[kThemeStyleRows] = {};
};

// ---- The window --------------------------------------------------------------
// Reads the destination file (a missing, empty or unreadable file, or one the
// reader refuses, gives the new theme "Default"), builds the dialog over the
// owner (none: a top-level window) and shows it. The title "" means "Project
// Theme". When the toolkit cannot make the form, the record stays without one.
void OpenThemeCenter(ThemeCenter& record, VX_FORM* owner, const std::u16string& destinationPath,
                     const std::u16string& libraryFolder, const std::u16string& title);
// Destroys the form, if any; the record stays the host's.
void CloseThemeCenterForm(ThemeCenter& record);
// The document's problems (CheckTheme); empty when it may be saved.
std::vector<std::u16string> ThemeProblems(const ThemeCenter& record);
// Fills every control from the document.
void ShowThemeFields(ThemeCenter& record);
void LayoutThemeCenter(ThemeCenter& record);
// The buttons, by the clicked control (Save, Cancel, Pick..., ...).
void ThemeCenterClick(ThemeCenter& record, VX_WIDGET* control);
// A text box, up-down or the System check box changed (ignored while updating).
void ApplyFieldChange(ThemeCenter& record, VX_WIDGET* control);
// "Save": the name check, OnSave, and OnClose when the file was written.
void SaveThemeCenter(ThemeCenter& record);
// Shows a text in the status line below the pages.
void SetThemeStatus(ThemeCenter& record, const std::u16string& text);

// ---- Theme library and gallery ---------------------------------------------------
void ListLibraryThemes(ThemeCenter& record);
void LoadLibraryTheme(ThemeCenter& record, int32_t entry);
// Moves the reader's messages out of the record's document into `leftOut`,
// naming the file they came from, and shows the first in the status line.
void TakeReaderMessages(ThemeCenter& record, const std::u16string& path);
// The status line says what opening met in the destination: that it does
// not read, or the first thing it held that was left out. Opening ends with
// it; a host that sets the variant after opening calls it again, since the
// contrast line of that refresh takes the status line.
void ShowOpeningNotes(ThemeCenter& record);
void UpdateGalleryButtons(ThemeCenter& record);
void CloneLibraryTheme(ThemeCenter& record);
void DeleteLibraryTheme(ThemeCenter& record);
void SaveThemeToLibrary(ThemeCenter& record);
// True when Save must be refused (editor mode: the new name is another theme's).
bool CheckNameOnSave(ThemeCenter& record);
// The library file for the document's name: the characters a file name cannot
// hold dropped, blanks trimmed, "Theme" when nothing is left, ".vxtheme" added.
std::u16string LibraryPathFor(const ThemeCenter& record);
bool IsNameTaken(const ThemeCenter& record, const std::u16string& name, const std::u16string& path);
bool FindGalleryName(const ThemeCenter& record, const std::u16string& name);
// Whether writing the document to `path` would replace another theme: a file
// is there, it is not the entry the document came from, and it holds a theme
// of another name (or none that reads). Paths compare as the file system
// does (letter case counts on Linux).
bool LibraryFileTaken(const ThemeCenter& record, const std::u16string& path);

// ---- Variants, accent and colour roles -------------------------------------------------
VXTHEME_COLORS VariantColors(const ThemeCenter& record);
void SetThemeVariant(ThemeCenter& record, bool dark);
void ShowAccent(ThemeCenter& record);
void ShowRoleValue(ThemeCenter& record);
void ShowRoleSwatch(ThemeCenter& record);
// Stores the selected role's colour in the variant edited; "" removes it.
void SetRoleColor(ThemeCenter& record, const std::u16string& text);
// The colour dialog for the accent box or the role box.
void PickBoxColor(ThemeCenter& record, VX_WIDGET* box);

// ---- Fonts and shape ----------------------------------------------------------------
// 0, 1, 2: the UI, bold and mono font box.
void PickFontFile(ThemeCenter& record, int32_t which);
// Resources renamed (old name, new name) while the dialog is open: each font
// box that names one by its reference ("res:" + old name, any letter case)
// takes the new name, the first pair naming it winning, so that a later Save
// does not write the old name back. The number of boxes changed.
int32_t RenameThemeFontRefs(ThemeCenter& record,
                            const std::vector<std::pair<std::u16string, std::u16string>>& renames);

// ---- Preview -----------------------------------------------------------------------
void RefreshThemePreview(ThemeCenter& record);

// ---- Styles --------------------------------------------------------------------
void ShowStyleName(ThemeCenter& record);
std::u16string StyleSource(const ThemeCenter& record, int32_t row);
void SetStyleSource(ThemeCenter& record, int32_t row, const std::u16string& text);
uint32_t StyleRowColor(const ThemeCenter& record, int32_t row);
void ShowStyleRows(ThemeCenter& record);
void ChooseStyleSource(ThemeCenter& record, int32_t row);
void PickStyleColor(ThemeCenter& record, int32_t row);
void AddStyle(ThemeCenter& record);
void RemoveStyle(ThemeCenter& record);
void LayoutStyleRows(ThemeCenter& record);
void RemoveStyleAt(std::vector<vx::ThemeStyle>& styles, int32_t index);
