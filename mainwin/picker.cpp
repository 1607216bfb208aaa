/*
 * Fills one shared popup list for a picker kind, places it and carries out the row chosen in it.
 * ShowPicker resets the popup, has a Fill function build the rows and records the kind in
 * window.OpenPickerKind. A row carries only an integer tag; on commit OnPickerChosen hands it to
 * RunPickerChoice, which reads it according to that recorded kind. A tag is an index into a list,
 * a code or a row number, so each Fill function and its case in RunPickerChoice must agree on its
 * meaning. Bookmarks, symbols and functions keep their places in window lists that are rebuilt on
 * each fill.
 */
#include "mainwin/picker.h"

#include <algorithm>
#include <unordered_set>

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/i18n/i18n.h"
#include "core/keybind/keybind.h"
#include "core/project/project.h"
#include "core/recent/recent.h"
#include "core/symboldb/symboldb.h"
#include "core/textcase/textcase.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_files.h"
#include "mainwin/hooks.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace vx {
namespace {

// First-cell texts: the mark goes on the value in force, a plain space on the other rows.
const std::u16string kMark = u"\u2713";
const std::u16string kPlain = u" ";

// Holds translation keys with their fallback texts rather than finished strings, so FillNewItems
// translates them each time the picker opens.
struct NewItemRow {
  const char16_t* labelKey;
  const char16_t* label;
  const char16_t* detailKey;
  const char16_t* detail;
};
// Tags 0..6, in this order.
enum : int32_t { kNewItemForm = 4, kNewItemGuiApplication = 5, kNewItemConsoleProject = 6 };
// The position in this table is the row's tag. Reordering it means changing the enum above and the
// tag tests in RunPickerChoice, where tags 1 to 3 also go straight to NewFileTemplate;
// FillNewItems counts the seven rows itself.
constexpr NewItemRow kNewItems[] = {
    {u"new_item.blank", u"Blank File", u"new_item.blank_detail", u"an empty untitled buffer"},
    {u"new_item.console", u"Console Program", u"new_item.console_detail", u"a main with Hello, in an untitled buffer"},
    {u"new_item.module", u"Module", u"new_item.module_detail", u"#module and a public sub, in an untitled buffer"},
    {u"new_item.header", u"Header (.ve)", u"new_item.header_detail", u"#pragma once and a declare, in an untitled buffer"},
    {u"new_item.form", u"Form...", u"new_item.form_detail", u"a form in a folder of its own"},
    {u"new_item.gui", u"GUI Application...", u"new_item.gui_detail",
     u"a new folder: project.toml, main.vexa and a form, opened as a project"},
    {u"new_item.console_project", u"Console Project...", u"new_item.console_project_detail",
     u"a new folder: project.toml and main.vexa, opened as a project"},
};

// What ShowPicker sets before it fills the rows of a kind.
struct PickerFill {
  std::vector<PickerItem> rows;
  std::vector<int32_t> columns{18, 220, 200};
  // In unscaled units; ShowPicker scales it for the form and then limits it to the client width.
  int32_t width = 460;
  // A row position, not a tag: the two differ for line endings and build configurations.
  int32_t initial = 0;
  int32_t visibleRows = 12;
  bool filter = true;
  // The rows are the IDE's own texts: the popup grows to show them whole.
  bool fit = false;
  std::u16string cue;
};

void UseNarrowPickerColumns(PickerFill& fill) {
  fill.columns = {18, 130, 120};
  fill.width = 280;
}

std::u16string FolderOf(const std::u16string& path) {
  return path.empty() ? std::u16string() : U16(ParentDir(U8(path)));
}

// Strips only the space character, so a tab at either end stays. For "  x = 1 " the first kept
// index is 2 and the last is 6, which gives the 5 characters "x = 1"; text of spaces alone gives
// an empty string.
std::u16string TrimSpaces(const std::u16string& text) {
  const size_t a = text.find_first_not_of(u' ');
  if (a == std::u16string::npos) return u"";
  const size_t b = text.find_last_not_of(u' ');
  return text.substr(a, b - a + 1);
}

// Compares addresses and never reads through the pointer, so it can be asked about a remembered
// buffer that may have been closed.
bool IsOpenBuffer(const MainWindow& window, const EditBuffer* buffer) {
  return buffer && std::find(window.Docs.Buffers.begin(), window.Docs.Buffers.end(), buffer) != window.Docs.Buffers.end();
}

// The buffers the picker offers: those shown so far, used last first, then
// those opened behind the scenes (a form's code half that the designer
// wrote into): every buffer the name cell counts.
std::vector<EditBuffer*> PickableBuffers(const MainWindow& window) {
  // Starts from a copy of the recent order, null entries included, because positions in this list
  // serve as tags. FillBuffers and RunPickerChoice each build the list anew and rely on getting
  // the same order.
  std::vector<EditBuffer*> list = window.Docs.RecentOrder;
  for (EditBuffer* b : window.Docs.Buffers)
    if (b && b != window.Docs.BlankStartBuffer && std::find(list.begin(), list.end(), b) == list.end())
      list.push_back(b);
  return list;
}

void FillBuffers(MainWindow& window, PickerFill& fill) {
  fill.cue = Translate(u"cue.buffer", u"Select edit buffer");
  const std::vector<EditBuffer*> list = PickableBuffers(window);
  for (size_t i = 0; i < list.size(); ++i) {
    EditBuffer* b = list[i];
    // A skipped entry still uses up its index, so the rows after it keep tags that match
    // PickableBuffers.
    if (!b) continue;
    fill.rows.push_back(MakePickerRow(IsBufferModified(*b) ? u"*" : kPlain, GetBufferName(*b), FolderOf(b->Path),
                                      static_cast<int32_t>(i)));
  }
}

void FillRecentFiles(MainWindow& window, PickerFill& fill) {
  fill.cue = Translate(u"cue.recent", u"Open recent file");
  const std::u16string project = u"  [" + Translate(u"picker.project", u"project") + u"]";
  for (int32_t i = 0; i < RecentCount(window.Docs.RecentFiles); ++i) {
    const std::u16string path = RecentItem(window.Docs.RecentFiles, i);
    if (!IsRegularFile(U8(path))) continue;  // gone from disk: left out, the others keep their index
    std::u16string name = U16(LastName(U8(path)));
    // The suffix becomes part of the second cell, which is also the search text, so typing it in
    // the filter finds the project files.
    if (IsProjectFileName(U8(path))) name += project;
    fill.rows.push_back(MakePickerRow(kPlain, name, FolderOf(path), i));
  }
}

void FillEncodings(MainWindow& window, PickerFill& fill) {
  fill.cue = Translate(u"cue.encoding", u"Select file encoding");
  UseNarrowPickerColumns(fill);
  EditBuffer* active = GetActiveBuffer(window);
  // Row position and encoding code are the same number here, which is why the code can serve as
  // the initial row. RunPickerChoice accepts the same range, 0 to 3.
  for (int32_t code = 0; code <= 3; ++code) {
    const bool current = active && active->Encoding == code;
    if (current) fill.initial = code;
    fill.rows.push_back(MakePickerRow(current ? kMark : kPlain, EncodingName(code), u"", code));
  }
}

void FillLineEndings(MainWindow& window, PickerFill& fill) {
  fill.cue = Translate(u"cue.line_ending", u"Select line ending");
  UseNarrowPickerColumns(fill);
  fill.fit = true;
  CodeView* editor = GetActiveEditor(window);
  // With no editor the mode is -1, which matches no row: nothing is marked and the selection stays
  // on the first row.
  const int32_t mode = editor ? CodeView_GetEOLMode(editor) : -1;
  struct Row {
    const char16_t* name;
    std::u16string detail;
    // The tag handed to SetBufferLineEnding. The rows are not in mode order: for LF the mode is 2
    // but the row is 1, so the initial row is taken from the number of rows added so far.
    int32_t mode;
  } rows[] = {{u"CRLF", u"Windows", 0},
              {u"LF", u"Linux, macOS", 2},
              {u"CR", Translate(u"picker.classic_mac", u"classic Mac"), 1}};
  for (const Row& r : rows) {
    if (r.mode == mode) fill.initial = static_cast<int32_t>(fill.rows.size());
    fill.rows.push_back(MakePickerRow(r.mode == mode ? kMark : kPlain, r.name, r.detail, r.mode));
  }
}

void FillBuildConfigs(MainWindow& window, PickerFill& fill) {
  fill.cue = Translate(u"cue.build", u"Select build configuration");
  UseNarrowPickerColumns(fill);
  // This row opens the settings dialog instead of choosing a build. Its tag is a large constant
  // that stays apart from the build indexes used by the rows below it.
  PickerItem first =
      MakePickerRow(kPlain, Translate(u"picker.build_configs", u"Build Configurations..."), u"", kPickerBuildConfigsRowTag);
  first.Separator = true;
  fill.rows.push_back(first);
  // An open project has its own build choice; without one the window's current build counts.
  // RunPickerChoice makes the same distinction when it stores the choice.
  const std::u16string inForce = window.ProjectOpen ? ProjectBuildName(window) : window.CurrentBuild;
  // Row 0 is the dialog row, so when no profile matches the build in force the selection starts on
  // the first profile.
  fill.initial = 1;
  bool found = false;
  for (size_t i = 0; i < window.Config.Settings.builds.size(); ++i) {
    const BuildProfile& p = window.Config.Settings.builds[i];
    // Profiles are matched by name, and only the first match is marked, so two profiles of one
    // name never show two marks.
    const bool current = !found && p.name == inForce;
    if (current) {
      found = true;
      fill.initial = static_cast<int32_t>(fill.rows.size());
    }
    fill.rows.push_back(MakePickerRow(current ? kMark : kPlain, p.name, p.options, static_cast<int32_t>(i)));
  }
}

void FillBookmarks(MainWindow& window, PickerFill& fill) {
  fill.cue = Translate(u"cue.bookmark", u"Go to bookmark");
  // The tags index this list, so it is emptied together with the rows and refilled in step with
  // them.
  window.Find.BookmarkTargets.clear();
  for (EditBuffer* b : window.Docs.RecentOrder) {
    if (!b) continue;
    std::vector<int32_t> lines = CodeView_GetBookmarkLines(&b->View);
    // Sorted so that each buffer's bookmarks appear from top to bottom, whatever order the view
    // returns them in.
    std::sort(lines.begin(), lines.end());
    for (int32_t line : lines) {
      // Taken before the push, so it is the index the new target is about to get: with 3 targets
      // stored, the next tag is 3.
      const int32_t tag = static_cast<int32_t>(window.Find.BookmarkTargets.size());
      window.Find.BookmarkTargets.push_back(BookmarkTarget{b, line});
      fill.rows.push_back(MakePickerRow(kPlain, GetBufferName(*b) + u":" + U16(std::to_string(line + 1)),
                                        TrimSpaces(CodeView_GetLineText(&b->View, line)), tag));
    }
  }
}

void FillNewItems(PickerFill& fill) {
  fill.filter = false;
  fill.fit = true;
  fill.columns = {18, 220, 400};
  fill.width = 640;
  for (int32_t tag = 0; tag < 7; ++tag) {
    const NewItemRow& r = kNewItems[tag];
    fill.rows.push_back(MakePickerRow(kPlain, Translate(r.labelKey, r.label), Translate(r.detailKey, r.detail), tag));
  }
}

// The status bar of the focused pane.
VX_WIDGET* ActiveStatusBar(const MainWindow& window) {
  // The second bar is used only when it exists, the active buffer is the one in pane 2 and that
  // pane has the focus. A buffer shown in both panes therefore still resolves to the pane being
  // used.
  EditBuffer* active = GetActiveBuffer(window);
  if (window.StatusBar2 && active && active == window.Docs.Pane2Buffer && window.Docs.SecondPaneFocused) return window.StatusBar2;
  return window.StatusBar1;
}

// Kinds without a cell of their own, such as buffers, recent files and bookmarks, open above the
// name cell.
int32_t StatusCellOf(int64_t kind) {
  switch (kind) {
    case kPickerEncodings: return kCellEncoding;
    case kPickerLineEndings: return kCellLineEnds;
    case kPickerBuildConfigs: return kCellBuild;
    default: return kCellName;
  }
}

}  // namespace

PickerItem MakePickerRow(const std::u16string& c0, const std::u16string& c1, const std::u16string& c2, int32_t tag) {
  PickerItem item;
  item.Cells = {c0, c1, c2};
  item.SearchText = c1;
  item.Value = tag;
  return item;
}

PickerPopup& WindowPicker(MainWindow& window) {
  // The window owns one popup record and reuses it for every kind, which is why ShowPicker has to
  // clear what the previous kind left in it.
  if (!window.Picker) window.Picker = MakeOwned(new PickerPopup());
  return *window.Picker;
}

void SetPickerCloseKey(MainWindow& window, int32_t commandId) {
  // A command without a shortcut, or one whose text does not parse, leaves the close key as it
  // was; ShowPicker has cleared it by the time a fill calls this.
  const std::u16string text = ShortcutOf(window.Config.KeyBindings, commandId);
  VX_CHORD chord{0, 0};
  if (!text.empty() && vxKeys_Parse(text, &chord)) WindowPicker(window).CloseChord = chord;
}

void ShowPicker(MainWindow& window, int64_t kind, bool centred) {
  PickerPopup& picker = WindowPicker(window);
  // The typed filter is carried across the functions picker's scope switch.
  const std::u16string carried =
      kind == kPickerFunctions && window.OpenPickerKind == kPickerFunctions ? GetPickerFilterText(&picker) : u"";
  // The popup is closed only after the typed filter has been read from it above.
  ClosePicker(&picker);
  picker.ShowFilter = true;
  picker.InitialFilter = carried;
  picker.Placeholder.clear();
  // These resets must come before the fill: FillIntelPicker writes the switch key, its callback
  // and the close key straight into the popup, and clearing them later would disable Tab and the
  // closing shortcut.
  picker.SwitchChord = VX_CHORD{0, 0};
  picker.CloseChord = VX_CHORD{0, 0};
  picker.OnSwitch = nullptr;
  picker.CommitOnModifierRelease = false;
  picker.OnSelChange = nullptr;
  picker.OnDismiss = nullptr;
  picker.GlyphFont = vxForm_Font(window.MainForm, VXFONT_GLYPH);

  PickerFill fill;
  switch (kind) {
    case kPickerBuffers: FillBuffers(window, fill); break;
    case kPickerRecentFiles: FillRecentFiles(window, fill); break;
    case kPickerEncodings: FillEncodings(window, fill); break;
    case kPickerLineEndings: FillLineEndings(window, fill); break;
    case kPickerBuildConfigs: FillBuildConfigs(window, fill); break;
    case kPickerBookmarks: FillBookmarks(window, fill); break;
    case kPickerNewItems: FillNewItems(fill); break;
    case kPickerSymbols:
    case kPickerFunctions: {
      // This record has no filter, fit or initial field, so the defaults of PickerFill hold:
      // filter shown, width not fitted, first row selected.
      IntelPickerFill intel;
      FillIntelPicker(window, kind, intel);
      fill.rows = std::move(intel.rows);
      fill.columns = std::move(intel.columns);
      fill.width = intel.width;
      fill.visibleRows = intel.visibleRows;
      fill.cue = std::move(intel.cue);
      break;
    }
    default: break;
  }
  // The functions picker opens even when empty, so that Tab can still switch from a file without
  // functions to all open files.
  if (fill.rows.empty() && kind != kPickerFunctions) {
    SetStatusMessage(window, Translate(u"message.nothing_to_choose", u"nothing to choose from"));
    UpdateMainWindow(window);
    return;
  }
  picker.ShowFilter = fill.filter;
  picker.Placeholder = fill.cue;
  picker.Columns = fill.columns;
  picker.MaxRows = fill.visibleRows;
  window.OpenPickerKind = kind;
  picker.OnCommit = OnPickerChosen;
  picker.UserData = &window;

  VX_FORM* form = window.MainForm;
  VX_WIDGET* client = vxForm_Widget(form);
  const int32_t clientWidth = client ? client->width : 0;
  const auto s = [form](int32_t units) { return vxForm_Scale(form, units); };
  const int32_t rows = std::min(static_cast<int32_t>(fill.rows.size()), picker.MaxRows);
  // Room for at least one row, even with none to show. In unscaled units the 4 encodings with a
  // filter take 4 * 22 + 4 + 26 = 118; the 7 new items without one take 158.
  const int32_t height = std::max(rows, 1) * s(22) + s(4) + (picker.ShowFilter ? s(26) : 0);
  int32_t width = s(fill.width);
  if (fill.fit) width = FitPickerColumns(&picker, vxForm_Host(form), fill.rows, width);
  // Limited after fitting, because fitted columns may ask for more than the window has. It also
  // means the shift to the left below cannot push the popup past the left edge.
  width = std::min(width, clientWidth);
  int32_t x = 0, y = 0;
  // Symbols and functions are centred whatever the caller passes, so the false given by
  // OnPickerTab does not move the popup.
  if (centred || kind == kPickerSymbols || kind == kPickerFunctions) {
    x = (clientWidth - width) / 2;
    y = s(32) + (window.Menus.MenuBar && window.Config.Settings.show_menu ? s(26) : 0);
  } else {
    VX_WIDGET* bar = ActiveStatusBar(window);
    VXRECT barRect{0, 0, 0, 0}, cell{0, 0, 0, 0};
    vxWidget_WindowRect(bar, &barRect);
    vxStatusBar_GetPanelRect(bar, StatusCellOf(kind), &cell);
    x = barRect.left + cell.left;
    // Keeps the right edge inside the window: with a client width of 800, a popup 280 wide over a
    // cell at 700 would end at 980, so it starts at 520 instead.
    if (x + width > clientWidth) x = clientWidth - width;
    x = std::max(x, 0);
    // The popup's bottom edge rests on the top of the status bar.
    y = barRect.top - height;
  }
  ShowPickerPopup(&picker, vxForm_Host(form), fill.rows, x, y, width, fill.initial);
}

void RunPickerChoice(MainWindow& window, int32_t tag) {
  const int64_t kind = window.OpenPickerKind;
  // Cleared before the action runs, not after it, so that a picker opened by the action keeps the
  // kind it has just recorded.
  window.OpenPickerKind = 0;
  switch (kind) {
    case kPickerBuffers:
      if (const std::vector<EditBuffer*> list = PickableBuffers(window);
          tag >= 0 && tag < static_cast<int32_t>(list.size()))
        ShowBuffer(window, list[static_cast<size_t>(tag)]);
      break;
    case kPickerRecentFiles: {
      const std::u16string path = RecentItem(window.Docs.RecentFiles, tag);
      if (!path.empty()) OpenFile(window, path);
      break;
    }
    case kPickerEncodings:
      if (tag >= 0 && tag <= 3) SetBufferEncoding(window, tag);
      break;
    case kPickerLineEndings:
      // The tag is the line-ending mode itself (0 CRLF, 1 CR, 2 LF), not the row number.
      if (tag >= 0 && tag <= 2 && GetActiveBuffer(window)) SetBufferLineEnding(window, tag);
      break;
    case kPickerBuildConfigs:
      if (tag == kPickerBuildConfigsRowTag) {
        RunSettingsCommand(window, 3);  // the dialog on its Builds page
      } else if (tag >= 0 && tag < static_cast<int32_t>(window.Config.Settings.builds.size())) {
        // Copied out of the settings, so the name does not depend on the builds list staying
        // unchanged while the choice is saved.
        const std::u16string name = window.Config.Settings.builds[static_cast<size_t>(tag)].name;
        if (window.ProjectOpen) {
          window.ProjectBuild = name;
          SaveProjectSession(window);
        } else {
          SaveDefaultBuild(window, name);
        }
      }
      break;
    case kPickerBookmarks:
      if (tag >= 0 && tag < static_cast<int32_t>(window.Find.BookmarkTargets.size())) {
        const BookmarkTarget target = window.Find.BookmarkTargets[static_cast<size_t>(tag)];
        // The buffer may have been closed while the popup was open.
        if (IsOpenBuffer(window, target.Buffer)) {
          ShowBuffer(window, target.Buffer);
          // The editor is looked up after ShowBuffer, since the line number belongs to the buffer
          // just shown and not to the one active before.
          CodeView_GotoLine(GetActiveEditor(window), target.Line, 0, 0);
        }
      }
      break;
    case kPickerNewItems:
      if (tag == 0) {
        NewFile(window);
      } else if (tag >= 1 && tag <= 3) {
        NewBufferWithText(window, NewFileTemplate(tag));
      } else if (tag == kNewItemForm) {
        NewForm(window, u"");
      } else if (tag == kNewItemGuiApplication) {
        NewGuiProject(window, u"");
      } else if (tag == kNewItemConsoleProject) {
        NewConsoleProject(window, u"");
      }
      break;
    case kPickerSymbols:
    case kPickerFunctions: RunIntelPickerChoice(window, tag); break;
    default: break;
  }
  // Reached for every kind, also when the tag was out of range and nothing was done, so the
  // keyboard returns to the active view.
  FocusActiveView(window);
  UpdateMainWindow(window);
}

void OnPickerChosen(void* window, int32_t tag) {
  if (window) RunPickerChoice(*static_cast<MainWindow*>(window), tag);
}

// Other cells do nothing here, the name cell among them.
void ShowStatusCellPicker(MainWindow& window, int32_t cell) {
  switch (cell) {
    case kCellEncoding: ShowPicker(window, kPickerEncodings, false); break;
    case kCellLineEnds: ShowPicker(window, kPickerLineEndings, false); break;
    case kCellBuild: ShowPicker(window, kPickerBuildConfigs, false); break;
    default: break;
  }
}

void FillIntelPicker(MainWindow& window, int64_t kind, IntelPickerFill& fill) {
  std::vector<JumpTarget>& targets = window.Intel.JumpTargets;
  // Each row's value is an index into this list, so the old targets go before any new row is made.
  targets.clear();
  auto fileName = [](const std::u16string& p) { return U16(LastName(U8(p))); };
  if (kind == kPickerSymbols) {
    fill.cue = Translate(u"cue.symbol", u"Search for symbol or file");
    fill.columns = {64, 300, 240};
    fill.width = 620;
    fill.visibleRows = 14;
    SetPickerCloseKey(window, kCmdSearchSymbol);
    // Three sets of lower-cased paths: `seen` holds every candidate's path and decides which
    // definitions of the database count, `listed` holds canonical paths and keeps one row per
    // file, and `covered` holds the files the database gave at least one definition for.
    std::unordered_set<std::u16string> seen, covered, listed;
    std::vector<std::u16string> candidates = ProjectSourceFiles(window, true);
    // Open files outside the project get a file row too, and their definitions pass the `seen`
    // test. Untitled buffers have no path and add only procedures, further down.
    for (EditBuffer* b : window.Docs.Buffers)
      if (!b->Path.empty()) candidates.push_back(b->Path);
    for (const std::u16string& path : candidates) {
      // Declarations are taken under either path of a file; its row is
      // one, also when the project was opened through a link to its folder
      // and the file's tab by the folder's own path.
      seen.insert(LowerText(path));
      if (!listed.insert(LowerText(CanonicalPath(path))).second) continue;
      JumpTarget t;
      t.Text = fileName(path);
      // An internal value that is compared again when the rows are built; only the text shown
      // there is translated.
      t.Kind = u"file";
      t.Path = path;
      t.Line = -1;
      targets.push_back(std::move(t));
    }
    // The user's own declarations come first; those of the halves the IDE
    // generates (a form's event thunks, its Build) follow everything else.
    std::vector<JumpTarget> generated;
    CodeIntelState& intel = WindowCodeIntel(window);
    for (SymbolRef ref : SymbolDb_AllDefinitions(intel.db)) {
      const SymbolEntry* e = SymbolDb_GetEntry(intel.db, ref);
      const std::u16string_view file = SymbolDb_File(intel.db, ref);
      const std::u16string folded = LowerText(file);
      if (seen.empty() || !seen.count(folded)) continue;
      covered.insert(folded);
      JumpTarget t;
      t.Text = SymbolDb_QualifiedName(intel.db, ref);
      t.Kind = e->kind == kSymSub ? u"sub" : e->kind == kSymFunction ? u"function" : e->kind == kSymEnum ? u"enum" : u"type";
      t.Path = CanonicalPathCase(window, std::u16string(file));
      // Prefers the line where the body starts and falls back to the declaration's line, turning a
      // count from 1 into one from 0: bodyStart 12 gives 11, which the row shows as 12 again.
      t.Line = (e->bodyStart > 0 ? e->bodyStart : e->line) - 1;
      (IsGeneratedSourceFile(file) ? generated : targets).push_back(std::move(t));
    }
    // Text is scanned for open buffers only. For a file the database does not cover, all its
    // procedures come from the buffer, untitled buffers included.
    for (EditBuffer* b : window.Docs.Buffers) {
      // A covered file's declarations came above; what its scan left out
      // of its text comes from the text.
      const bool isCovered = !b->Path.empty() && covered.count(LowerText(b->Path));
      for (JumpTarget& t : isCovered ? ProceduresOnlyTheTextHas(window, b) : ListProcedures(window, b))
        targets.push_back(std::move(t));
    }
    for (JumpTarget& t : generated) targets.push_back(std::move(t));
    // Runs only after the generated declarations are appended, because the index given to each row
    // must be its final place in the list.
    for (size_t k = 0; k < targets.size(); ++k) {
      const JumpTarget& t = targets[k];
      const std::u16string kindText = t.Kind == u"file" ? Translate(u"picker.kind_file", u"file") : t.Kind;
      std::u16string detail;
      if (t.Kind == u"file") detail = U16(ParentDir(U8(t.Path)));
      else detail = fileName(t.Path) + u":" + U16(std::to_string(t.Line + 1));
      fill.rows.push_back(MakePickerRow(kindText, t.Text, detail, static_cast<int32_t>(k)));
    }
    return;
  }
  // The scope is kept in the window, so it survives the popup being filled again.
  const bool all = window.Intel.FunctionsAllFiles;
  fill.cue = all ? Translate(u"cue.function_all", u"Go to function in any open file (TAB active file)")
                 : Translate(u"cue.function", u"Go to function in this file (TAB all files)");
  // The number of columns has to match the cells built below, where the fourth cell, the buffer's
  // name, is added only for all files.
  fill.columns = all ? std::vector<int32_t>{260, 80, 60, 180} : std::vector<int32_t>{260, 80, 60};
  fill.width = all ? 600 : 420;
  if (all) {
    for (EditBuffer* b : window.Docs.RecentOrder)
      for (JumpTarget& t : ListProcedures(window, b)) targets.push_back(std::move(t));
  } else {
    targets = ListProcedures(window, GetActiveBuffer(window));
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    const JumpTarget& t = targets[i];
    // Built by hand because MakePickerRow makes exactly three cells and searches the second; here
    // the name to search stands in the first.
    PickerItem item;
    item.Cells = {t.Text, t.Kind, U16(std::to_string(t.Line + 1))};
    if (all) item.Cells.push_back(t.Buffer ? GetBufferName(*t.Buffer) : Translate(u"file.untitled", u"untitled"));
    item.SearchText = t.Text;
    item.Value = static_cast<int32_t>(i);
    fill.rows.push_back(std::move(item));
  }
  PickerPopup& picker = WindowPicker(window);
  VX_CHORD tab{0, 0};
  // If the key does not parse, the popup keeps the cleared switch key and callback, and the scope
  // cannot be switched from it.
  if (vxKeys_Parse(std::u16string_view(u"Tab"), &tab)) {
    picker.SwitchChord = tab;
    picker.OnSwitch = OnPickerTab;
  }
  SetPickerCloseKey(window, kCmdFunctionList);
}

void OnPickerTab(void* data, int32_t) {
  MainWindow& window = *static_cast<MainWindow*>(data);
  // Flips the scope and opens the picker again. OpenPickerKind still says functions at this point,
  // which is what lets ShowPicker carry the typed filter over.
  window.Intel.FunctionsAllFiles = !window.Intel.FunctionsAllFiles;
  ShowPicker(window, kPickerFunctions, false);
}

}  // namespace vx
