// The gallery of the Theme page: the shipped themes and the library folder's
// files, loading one into the document, Clone, Delete and Save to Library,
// and the naming rules of library files.
#include <string>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "dialogs/dialog_pages.h"
#include "dialogs/theme_center.h"
#include "dialogs/theme_center_parts.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

using vx::Translate;

namespace {

using namespace tc;

constexpr char16_t kCloneGlyph[] = u"\uF32B";
constexpr char16_t kDeleteGlyph[] = u"\uF34C";
// Marks a shipped theme's path in `entryPaths`; ReadEntry passes it on to ReadAllText unchanged.
constexpr std::u16string_view kBundled = u"bundled:";

// The length is tested first, because size() - 8 would wrap around for a shorter name. Letter case
// does not count, so "Ocean.VXTHEME" passes.
bool EndsWithThemeExtension(std::u16string_view name) {
  return name.size() >= 8 && vx::LowerAscii(name.substr(name.size() - 8)) == u".vxtheme";
}

// The form in which theme names are compared: " Ocean " and "ocean" are the same name.
std::u16string Key(std::u16string_view name) { return vx::LowerText(vx::TrimSpaces(name)); }

// Two paths name one file when the file system says so: a "bundled:" entry
// only equals itself; disk paths compare normalised, letter case counting
// as it does on this system.
bool SameFile(const std::u16string& a, const std::u16string& b) {
  // An empty path equals nothing, not even another empty one, so a document without a library
  // entry does not match by accident.
  if (a.empty() || b.empty()) return false;
  return vx::SamePath(vx::U8(a), vx::U8(b));
}

// False when the file cannot be read, is empty or is refused by the reader. The reason is dropped,
// so callers can only skip the entry or treat it as not a theme.
bool ReadEntry(const std::u16string& path, vx::ThemeDoc& doc) {
  auto text = vx::ReadAllText(vx::U8(path));
  if (!text || text.Value().empty()) return false;
  std::u16string failure;
  return vx::ReadThemeToml(text.Value(), doc, failure);
}

// Goes through the row's item data, which ListLibraryThemes sets to the index in `entryPaths`. The
// result is -1 for no row or an index out of range, so any other result may index `entryPaths` and
// `shippedFlags`.
int32_t EntryOfRow(const ThemeCenter& r, int64_t row) {
  if (row < 0 || row >= vxListTree_GetCount(r.gallery)) return -1;
  const uint64_t data = vxListTree_GetItemData(r.gallery, row);
  return data < r.entryPaths.size() ? static_cast<int32_t>(data) : -1;
}

// Loading replaces the edited document, so a selection made by the dialog itself must happen under
// Updating or the user's edits would be lost.
void OnGallerySelChange(VX_WIDGET* list, int64_t row) {
  ThemeCenter* r = CenterOf(list);
  if (r && !r->updating) LoadLibraryTheme(*r, EntryOfRow(*r, row));
}

// The way to relist while a theme is being edited: the guard keeps the selection made at the end
// of the listing from loading that entry over the document.
void RefillGallery(ThemeCenter& r) {
  Updating guard(r);
  ListLibraryThemes(r);
}

}  // namespace

namespace tc {

void BuildThemePage(ThemeCenter& r, VX_WIDGET* page) {
  r.gallery = vxListTree_Create(page, 1);
  vxListTree_SetPaintCallback(r.gallery, vxListTree_PaintRowDefault);
  vxListTree_SetTooltipCallback(r.gallery, NoListTooltip);
  vxListTree_SetSelChangeCallback(r.gallery, OnGallerySelChange);
  r.cloneButton = CreateDialogGlyphButton(page, r.form, kCloneGlyph, u"designer.theme_clone", u"Clone", OnClick);
  r.deleteButton = CreateDialogGlyphButton(page, r.form, kDeleteGlyph, u"designer.theme_delete", u"Delete", OnClick);
  vxButton_SetText(r.cloneButton, u"");
  vxButton_SetText(r.deleteButton, u"");
  r.accentLabel = MakeLabel(page, Translate(u"designer.theme_accent", u"Accent"));
  r.accentBox = MakeTextBox(page);
  r.accentSwatch = MakeSwatch(page);
  r.accentPick = MakeButton(page, 1, u"designer.theme_pick", u"Pick...");
}

// The accent controls run from the left edge, Delete and Clone from the right. With a width of 500
// and a margin of 8 at scale 1, Clone spans 404 to 444 and Delete 452 to 492.
void LayoutThemePage(ThemeCenter& r, int32_t width, int32_t height) {
  const int32_t m = S(r, kM), h = S(r, kH);
  const int32_t y = LayoutListAndRow(r, r.gallery, width, height);
  vxWidget_SetBounds(r.accentLabel, m, y, S(r, 100), h);
  vxWidget_SetBounds(r.accentBox, m + S(r, 100), y, S(r, 120), h);
  vxWidget_SetBounds(r.accentSwatch, 2 * m + S(r, 220), y + S(r, 2), h, h - S(r, 4));
  vxWidget_SetBounds(r.accentPick, 3 * m + h + S(r, 220), y, FitButton(r.accentPick, S(r, 100)), h);
  vxWidget_SetBounds(r.deleteButton, width - m - S(r, 40), y, S(r, 40), h);
  vxWidget_SetBounds(r.cloneButton, width - 2 * m - S(r, 80), y, S(r, 40), h);
}

}  // namespace tc

// Rebuilds the rows together with `entryPaths` and `shippedFlags`, so entry indexes taken before
// the call are no longer valid. It selects a row but loads nothing, and sets no guard itself.
void ListLibraryThemes(ThemeCenter& r) {
  if (!r.gallery) return;
  vxListTree_Clear(r.gallery);
  r.entryPaths.clear();
  r.shippedFlags.clear();
  std::vector<std::u16string> candidates;
  for (const std::string& name : vx::ListDataFiles("themes"))
    if (EndsWithThemeExtension(vx::U16(name))) candidates.push_back(std::u16string(kBundled) + vx::U16(name));
  // Candidates below this index are shipped themes, those from it on are library files; the flag
  // stored with each entry is derived from it.
  const size_t shipped = candidates.size();
  const std::string folder = vx::U8(r.libraryFolder);
  if (!folder.empty() && vx::IsDirectory(folder)) {
    auto entries = vx::ListDirectory(folder);
    if (entries)
      for (const vx::DirEntry& e : entries.Value()) {
        const std::string path = vx::JoinPath(folder, e.name);
        // The file test leaves out a folder whose name happens to end in the extension.
        if (EndsWithThemeExtension(vx::U16(e.name)) && vx::IsRegularFile(path)) candidates.push_back(vx::U16(path));
      }
  }
  for (size_t i = 0; i < candidates.size(); ++i) {
    vx::ThemeDoc doc;
    // A candidate that does not read gets no row, so candidate numbers and entry numbers can drift
    // apart.
    if (!ReadEntry(candidates[i], doc)) continue;
    const std::u16string lower = vx::LowerText(doc.name);
    bool listed = false;
    // The first theme of a name wins, whatever the letter case. Shipped themes come first, so a
    // library file named "ocean" is not listed beside a shipped "Ocean".
    for (int64_t row = 0; row < vxListTree_GetCount(r.gallery) && !listed; ++row)
      listed = vx::LowerText(vxListTree_GetItemText(r.gallery, row)) == lower;
    if (listed) continue;
    // The item data is the index the entry is about to get, so this has to come before the
    // push_back.
    vxListTree_AddString(r.gallery, doc.name, r.entryPaths.size(), 0);
    r.entryPaths.push_back(candidates[i]);
    r.shippedFlags.push_back(i < shipped ? 1 : 0);
  }
  const int64_t count = vxListTree_GetCount(r.gallery);
  if (count == 0) return;
  // The first row stays selected when no row has exactly the document's name; here letter case
  // does count.
  int64_t select = 0;
  for (int64_t row = 0; row < count; ++row)
    if (vxListTree_GetItemText(r.gallery, row) == r.doc.name) {
      select = row;
      break;
    }
  vxListTree_SetCurSel(r.gallery, select);
}

void LoadLibraryTheme(ThemeCenter& r, int32_t entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= r.entryPaths.size()) return;
  // Read into a separate document, so a failed read leaves the edited one and its entry as they
  // were.
  vx::ThemeDoc parsed;
  if (!ReadEntry(r.entryPaths[static_cast<size_t>(entry)], parsed)) return;
  vx::CopyThemeDoc(r.doc, parsed);
  r.entryPath = r.entryPaths[static_cast<size_t>(entry)];
  r.entryName = parsed.name;
  ShowThemeFields(r);
  RefreshThemePreview(r);
  // Comes last because the preview refresh writes its contrast line into the status line and would
  // replace the first message shown here.
  TakeReaderMessages(r, r.entryPath);
}

void UpdateGalleryButtons(ThemeCenter& r) {
  if (!r.gallery) return;
  const int64_t row = vxListTree_GetCurSel(r.gallery);
  const int32_t entry = EntryOfRow(r, row);
  // A missing entry counts as a user theme, which leaves the name box usable in editor mode when
  // nothing is selected. Delete asks for a selected row as well.
  const bool userTheme = !(entry >= 0 && r.shippedFlags[static_cast<size_t>(entry)]);
  vxWidget_SetEnabled(r.deleteButton, row >= 0 && userTheme);
  if (r.editorMode) vxWidget_SetEnabled(r.nameBox, userTheme);
}

std::u16string LibraryPathFor(const ThemeCenter& r) {
  std::u16string name;
  for (char16_t ch : r.doc.name)
    if (std::u16string_view(u"\\/:*?\"<>|").find(ch) == std::u16string_view::npos) name += ch;
  name = vx::TrimSpaces(name);
  if (name.empty()) name = u"Theme";
  return vx::U16(vx::JoinPath(vx::U8(r.libraryFolder), vx::U8(name + u".vxtheme")));
}

bool FindGalleryName(const ThemeCenter& r, const std::u16string& name) {
  const std::u16string key = Key(name);
  for (int64_t row = 0; row < vxListTree_GetCount(r.gallery); ++row)
    if (Key(vxListTree_GetItemText(r.gallery, row)) == key) return true;
  return false;
}

// A user theme of the same name at `path` itself is not a clash, since saving there only writes
// that theme again. A shipped theme of that name is always one, as is a user theme stored in
// another file.
bool IsNameTaken(const ThemeCenter& r, const std::u16string& name, const std::u16string& path) {
  const std::u16string key = Key(name);
  for (int64_t row = 0; row < vxListTree_GetCount(r.gallery); ++row) {
    if (Key(vxListTree_GetItemText(r.gallery, row)) != key) continue;
    const int32_t entry = EntryOfRow(r, row);
    // The entry is tested before it is used as an index; a matching row without a valid entry
    // counts as taken.
    if (entry < 0 || r.shippedFlags[static_cast<size_t>(entry)] ||
        !SameFile(r.entryPaths[static_cast<size_t>(entry)], path))
      return true;
  }
  return false;
}

bool LibraryFileTaken(const ThemeCenter& r, const std::u16string& path) {
  if (path.empty() || !vx::IsRegularFile(vx::U8(path))) return false;
  // The entry the document came from may be written again even after the theme was renamed.
  if (SameFile(path, r.entryPath)) return false;
  // A file that does not read as a theme is not written over either.
  vx::ThemeDoc held;
  if (!ReadEntry(path, held)) return true;
  return Key(held.name) != Key(r.doc.name);
}

// Saves the document under a new name through the host and goes on editing the clone, while the
// record's own destination stays as it was.
void CloneLibraryTheme(ThemeCenter& r) {
  if (!r.OnSave || r.libraryFolder.empty()) return;
  std::u16string base = vx::TrimSpaces(r.doc.name);
  if (base.empty()) base = u"Theme";
  const std::u16string word = Translate(u"designer.theme_copy", u"Copy");
  const std::u16string kept = r.doc.name;
  for (int32_t k = 1;; ++k) {
    // From "Ocean" this tries "Ocean Copy", then "Ocean Copy 2", "Ocean Copy 3" and so on. The
    // name goes into the document before the test because LibraryPathFor builds the path from
    // there.
    r.doc.name = base + u" " + word + (k == 1 ? std::u16string() : u" " + vx::U16(std::to_string(k)));
    // Both tests are needed: the folder can hold a file the gallery left out, because it does not
    // read or repeats a listed name.
    if (!FindGalleryName(r, r.doc.name) && !vx::IsRegularFile(vx::U8(LibraryPathFor(r)))) break;
  }
  const std::u16string destination = r.destPath;
  r.destPath = LibraryPathFor(r);
  r.libraryWrite = true;
  // Cleared so that a success left from an earlier save is not taken for this one.
  r.saved = false;
  r.OnSave(&r);
  r.libraryWrite = false;
  // Read before the destination is put back, since it becomes the entry path below.
  const std::u16string written = r.destPath;
  r.destPath = destination;
  if (!r.saved) {
    // A clone that was not written leaves the document under its former name and the gallery as it
    // was.
    r.doc.name = kept;
    return;
  }
  r.entryPath = written;
  r.entryName = r.doc.name;
  // The document already has the clone's name here, so the listing finds that row and selects it.
  RefillGallery(r);
  {
    Updating guard(r);
    vxTextBox_SetText(r.nameBox, r.doc.name);
  }
  UpdateGalleryButtons(r);
  SetThemeStatus(r, vx::FormatText(Translate(u"designer.theme_cloned", u"'{}' made: give it a name"), {r.doc.name}));
}

void DeleteLibraryTheme(ThemeCenter& r) {
  const int64_t row = vxListTree_GetCurSel(r.gallery);
  const int32_t entry = EntryOfRow(r, row);
  if (row < 0 || entry < 0 || r.shippedFlags[static_cast<size_t>(entry)]) return;
  // Name and path are copied now, because the refill below clears the list and `entryPaths` while
  // both are still needed.
  const std::u16string name = vxListTree_GetItemText(r.gallery, row);
  const std::u16string path = r.entryPaths[static_cast<size_t>(entry)];
  if (r.OnAsk &&
      !r.OnAsk(&r, vx::FormatText(Translate(u"designer.theme_delete_ask",
                                            u"Delete the theme '{}'? This cannot be undone."),
                                  {name})))
    return;
  if (!vx::RemoveFile(vx::U8(path))) {
    SetThemeStatus(r, vx::FormatText(Translate(u"designer.theme_cannot_delete", u"{} can't be deleted"),
                                     {vx::U16(vx::LastName(vx::U8(path)))}));
    return;
  }
  // Whether the deleted file was the one being edited, either as the library entry or as the
  // destination.
  const bool edited = SameFile(path, r.entryPath) || SameFile(path, r.destPath);
  RefillGallery(r);
  // In editor mode the dialog moves on to another theme when the edited one is gone; otherwise the
  // document stays open unchanged.
  if (r.editorMode && edited) {
    const int64_t count = vxListTree_GetCount(r.gallery);
    if (count > 0) {
      // The row that moved up into the gap is taken, or the last one. Deleting row 2 of 5 selects
      // row 2 again; deleting row 4 selects row 3.
      const int64_t at = row < count ? row : count - 1;
      {
        Updating guard(r);
        // Selected under the guard and loaded by the call below, so the theme is loaded once.
        vxListTree_SetCurSel(r.gallery, at);
      }
      LoadLibraryTheme(r, EntryOfRow(r, at));
    }
  }
  UpdateGalleryButtons(r);
  SetThemeStatus(r, vx::FormatText(Translate(u"designer.theme_deleted", u"'{}' deleted"), {name}));
}

// Unlike Clone, this keeps the document's name and refuses when another theme has it, before
// anything is written.
void SaveThemeToLibrary(ThemeCenter& r) {
  if (!r.OnSave || r.libraryFolder.empty()) return;
  const std::u16string path = LibraryPathFor(r);
  if (IsNameTaken(r, r.doc.name, path)) {
    SetThemeStatus(r, vx::FormatText(Translate(u"designer.theme_name_taken",
                                               u"There is already a theme named '{}': give this one another name"),
                                     {vx::TrimSpaces(r.doc.name)}));
    return;
  }
  const std::u16string destination = r.destPath;
  r.destPath = path;
  r.libraryWrite = true;
  r.saved = false;
  r.OnSave(&r);
  r.libraryWrite = false;
  // The destination is swapped only for the length of OnSave, so a later Save goes to the theme's
  // own file again.
  r.destPath = destination;
  // Remembered because the refill chooses a row by the document's name, which would move the
  // user's selection.
  const int64_t row = vxListTree_GetCurSel(r.gallery);
  RefillGallery(r);
  if (row >= 0) {
    Updating guard(r);
    vxListTree_SetCurSel(r.gallery, row);
  }
}

bool CheckNameOnSave(ThemeCenter& r) {
  if (!r.editorMode) return false;
  // A name that differs from the loaded one only in letter case or outer blanks counts as
  // unchanged and passes without a search.
  if (Key(r.doc.name) == Key(r.entryName)) return false;
  // A new name is refused when a shipped theme or another file's theme has it; the status line
  // then tells the user why nothing was saved.
  if (!IsNameTaken(r, r.doc.name, LibraryPathFor(r))) return false;
  SetThemeStatus(r, vx::FormatText(Translate(u"designer.theme_name_taken",
                                             u"There is already a theme named '{}': give this one another name"),
                                   {vx::TrimSpaces(r.doc.name)}));
  return true;
}
