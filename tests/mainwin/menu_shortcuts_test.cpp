// The shortcuts the menus show, pressed as a user reads them off a row: with
// the keys in the code, in the Explorer, in the Output pane and in the find
// bar's field, each chord must do what a click on its row does, once; the
// Edit menu's chords stay with a field that is not the code. The row's text
// follows a binding changed in keybindings.toml, also after a restart. The
// menus have no access keys; a chord pressed while a menu or a modal dialog
// is open runs nothing behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/layout.h"
#include "mainwin/menus.h"
#include "mainwin/output_window.h"
#include "mainwin/settings_apply.h"
#include "mainwin/window_state.h"
#include "panels/explorer.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "panels/picker_popup.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace menu_shortcuts_test {

using vx::U16;
using vx::U8;

// A chord as the keyboard sends it: the key SDL reports (the shifted one
// while Shift is held), the key's position and the modifiers.
struct Chord {
  SDL_Keycode key = 0;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keymod mod = SDL_KMOD_NONE;
};

// The key a user presses for the shortcut text shown on a row, written from
// the key names a menu shows ("Ctrl+Shift+F", "Shift+F3", "Ctrl+Plus"), not
// from the key module; false for a text no key matches.
bool ChordOfText(const std::u16string& shown, Chord& out) {
  std::string text = U8(shown);
  out = {};
  SDL_Keymod mod = SDL_KMOD_NONE;
  for (;;) {
    const size_t plus = text.find('+');
    if (plus == std::string::npos || plus + 1 == text.size()) break;
    const std::string part = text.substr(0, plus);
    if (part == "Ctrl") mod = static_cast<SDL_Keymod>(mod | SDL_KMOD_LCTRL);
    else if (part == "Alt") mod = static_cast<SDL_Keymod>(mod | SDL_KMOD_LALT);
    else if (part == "Shift") mod = static_cast<SDL_Keymod>(mod | SDL_KMOD_LSHIFT);
    else return false;
    text = text.substr(plus + 1);
  }
  SDL_Keycode base = 0;
  static const struct {
    const char* name;
    SDL_Keycode key;
  } names[] = {{"PgUp", SDLK_PAGEUP},  {"PgDn", SDLK_PAGEDOWN}, {"Up", SDLK_UP},       {"Down", SDLK_DOWN},
               {"Left", SDLK_LEFT},    {"Right", SDLK_RIGHT},   {"Enter", SDLK_RETURN}, {"Tab", SDLK_TAB},
               {"Spacebar", SDLK_SPACE}, {"Comma", SDLK_COMMA}, {"Plus", SDLK_EQUALS}, {"Minus", SDLK_MINUS},
               {"Tilde", SDLK_GRAVE},  {"/", SDLK_SLASH},       {"\\", SDLK_BACKSLASH}};
  if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) {
    base = static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(text[0])));
  } else if (text.size() >= 2 && text[0] == 'F' && std::all_of(text.begin() + 1, text.end(), ::isdigit)) {
    const int n = std::stoi(text.substr(1));
    if (n < 1 || n > 12) return false;
    base = SDLK_F1 + static_cast<SDL_Keycode>(n - 1);
  } else {
    for (const auto& n : names)
      if (text == n.name) base = n.key;
  }
  if (base == 0) return false;
  out.scancode = SDL_GetScancodeFromKey(base, nullptr);
  // SDL reports the shifted key while Shift is held: Ctrl+Shift+/ comes as
  // '?', Ctrl+Shift+F as 'F'.
  out.key = (mod & SDL_KMOD_SHIFT) ? SDL_GetKeyFromScancode(out.scancode, SDL_KMOD_SHIFT, true) : base;
  if (out.key == 0) out.key = base;
  out.mod = mod;
  return true;
}

// A row of the menu bar that shows a shortcut.
struct Row {
  int32_t menu = 0;  // 0 File .. 7 Help
  int32_t id = 0;
  std::u16string text;
  std::u16string shortcut;
};

// Where the keys are when the chord is pressed.
enum class Place { Code, Explorer, Output, OutputLog, FindField, ReplaceField, FormDesign };
constexpr Place kPlaces[] = {Place::Code,      Place::Explorer,  Place::Output,      Place::OutputLog,
                             Place::FindField, Place::ReplaceField, Place::FormDesign};

const char* PlaceName(Place p) {
  switch (p) {
    case Place::Code: return "code";
    case Place::Explorer: return "Explorer";
    case Place::Output: return "Output";
    case Place::OutputLog: return "Output's Log";
    case Place::FindField: return "find field";
    case Place::ReplaceField: return "replace field";
    case Place::FormDesign: return "form's design";
  }
  return "?";
}

// The editor's question whether a line is shown (not inside a fold).
constexpr uint32_t kLineVisible = 2228;

const std::string kCode =
    "Sub Main()\n"
    "    Print 1\n"
    "    Print 2\n"
    "End Sub\n"
    "\n"
    "Sub Other()\n"
    "    Print 3\n"
    "End Sub\n";

// A widget shown, with every widget it stands in.
bool ShownInWindow(VX_WIDGET* w) {
  for (; w; w = w->parent)
    if (!vxWidget_IsVisible(w)) return false;
  return true;
}

class MenuShortcuts : public MainWindowTest {
 protected:
  // Every row of the menu bar (submenus too) with a shortcut text.
  std::vector<Row> ShortcutRows() {
    std::vector<Row> rows;
    for (int32_t m = 0; m < 8; ++m) {
      std::vector<VX_MENU*> todo{vx::MenuBarMenu(window, m)};
      while (!todo.empty()) {
        VX_MENU* menu = todo.back();
        todo.pop_back();
        if (!menu) continue;
        for (const PopupMenuItem& item : menu->items) {
          if (item.submenu) todo.push_back(item.submenu);
          if (!item.separator && !item.submenu && !item.shortcut.empty())
            rows.push_back({m, item.id, item.text, item.shortcut});
        }
      }
    }
    return rows;
  }

  // A window as the user left it: two files open, the word "Print" of the
  // second's second line selected, Explorer and menu bar shown, and the
  // keys in PLACE.
  void Arrange(Place place) {
    if (window.MainForm) {
      Destroy();
      vx::InitMainWindowRecord(window);
      asks.clear();
      fileDialogs.clear();
      spawns.clear();
    }
    // What the last window saved (a menu bar hidden, a zoom) is not this one's.
    std::error_code ignored;
    std::filesystem::remove_all(ConfigDir(), ignored);
    std::filesystem::create_directories(ConfigDir(), ignored);
    path_ = WriteFile("main.vexa", kCode);
    window.RecordUrlsOnly = true;
    spawnResult = false;  // a build or a debug session ends at its start, as without a compiler
    const std::string other = WriteFile("other.vexa", "Print 9\n");
    Create();
    // A second file open before it, for the commands that move between buffers.
    ASSERT_TRUE(vx::OpenDocument(window, U16(other)));
    ASSERT_TRUE(vx::OpenDocument(window, U16(path_)));
    vx::SetShowMenu(window, true);
    vx::SetShowExplorer(window, true);
    vx::LayoutMainWindow(window);
    CodeView* view = vx::GetActiveEditor(window);
    ASSERT_NE(view, nullptr);
    CodeView_Focus(view);
    // An edit to take back and save, a bookmark and a breakpoint on the
    // second Sub, a folded first Sub, and a word on the clipboard.
    CodeView_GotoPos(view, static_cast<int64_t>(kCode.size()));
    Pump();
    Type("'");
    CodeView_GotoLine(view, 6, 0, 0);
    vx::RunCommand(window, vx::kCmdBookmarkToggle);
    vx::RunCommand(window, vx::kCmdToggleBreakpoint);
    ASSERT_TRUE(SDL_SetClipboardText("Dim"));
    CodeView_SetSelection(view, 15, 20);  // "Print" of line 2
    Pump();
    switch (place) {
      case Place::Code: break;
      case Place::FormDesign: {
        // A new form in front, its design surface with the keys.
        std::filesystem::remove_all(Root() + "/P", ignored);
        ASSERT_TRUE(vx::NewForm(window, U16(Root() + "/P/frmMain.vxform")));
        Pump();
        vx::EditBuffer* form = vx::GetActiveBuffer(window);
        ASSERT_TRUE(form && form->FormDesigner);
        vxHost_SetFocus(Host(), form->FormDesigner->CanvasWidget);
        ASSERT_TRUE(vxWidget_Contains(form->FormDesigner->CanvasWidget, vxHost_Focus(Host())));
        break;
      }
      case Place::Explorer:
        ASSERT_NE(window.ExplorerPanel, nullptr);
        vxHost_SetFocus(Host(), window.ExplorerPanel->Tree);
        break;
      case Place::Output:
      case Place::OutputLog: {
        vx::ShowOutputPane(window, true);
        const int32_t tab = place == Place::Output ? 0 : 1;
        vx::SelectOutputTab(window.OutputPane.get(), tab);
        vx::LayoutMainWindow(window);
        vx::OutputPane* pane = window.OutputPane.get();
        VX_WIDGET* target = place == Place::Output ? pane->ResultsList : pane->LogBox;
        Pump();
        vxHost_SetFocus(Host(), target);
        ASSERT_TRUE(vxWidget_Contains(target, vxHost_Focus(Host()))) << "the keys are not in the " << PlaceName(place);
        break;
      }
      case Place::FindField:
      case Place::ReplaceField:
        vx::OpenFindBar(window.FindBar.get(), place == Place::FindField ? vx::kFindModeFind : vx::kFindModeReplace,
                        u"Sub", false);
        vx::LayoutMainWindow(window);
        vxHost_SetFocus(Host(), place == Place::FindField ? window.FindBar->FindBox : window.FindBar->ReplaceBox);
        break;
    }
    Pump();
    focusAtStart_ = vxHost_Focus(Host());
  }

  // What a command may change that a user sees, in one text: the code's
  // part and the rest of the window's.
  std::string Snapshot() { return CodeState() + WindowState(); }
  std::string CodeState() { return CodeText() + CodePlace(); }
  // The code's text, on screen and on disk.
  std::string CodeText() {
    std::ostringstream s;
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    s << "buffers " << window.Docs.Buffers.size() << " active " << vx::BufferIndex(window, b) << "\n";
    if (b) {
      CodeView* v = &b->View;
      s << "text [" << U8(CodeView_GetText(v)) << "] modified " << vx::IsBufferModified(*b) << "\n";
    }
    s << "file [" << ReadFile(path_) << "]\n";
    return s.str();
  }
  // Where the caret is, and what the editor marks and shows.
  std::string CodePlace() {
    std::ostringstream s;
    if (vx::EditBuffer* b = vx::GetActiveBuffer(window)) {
      CodeView* v = &b->View;
      s << "selection " << CodeView_GetSelectionStart(v) << "-" << CodeView_GetSelectionEnd(v) << " caret "
        << CodeView_GetCaretPos(v) << "\n";
      s << "bookmarks " << CodeView_GetBookmarkLines(v).size() << " breakpoints "
        << CodeView_GetBreakpointLines(v).size() << " zoom " << CodeView_GetTextHeight(v) << " shown lines";
      for (int64_t line = 0; line < CodeView_GetLineCount(v); ++line)
        if (vxCodeEdit_Send(v->Editor, kLineVisible, static_cast<uint64_t>(line))) s << " " << line;
      s << "\n";
    }
    return s.str();
  }
  std::string WindowState() {
    std::ostringstream s;
    s << "split " << static_cast<int>(window.Docs.SplitMode) << " second " << window.Docs.SecondPaneFocused << "\n";
    s << "menu " << window.Config.Settings.show_menu << " explorer " << window.Config.Settings.explorer
      << " output " << window.Panes.OutputShown << " floating " << window.Panes.OutputFloating << "\n";
    s << "find " << window.FindBar->Visible << " mode " << window.FindBar->Mode << " ["
      << U8(vx::GetFindText(window.FindBar.get())) << "]\n";
    s << "picker " << vx::IsPickerOpen(window.Picker.get()) << " kind " << window.OpenPickerKind << "\n";
    s << "status [" << U8(window.StatusMessage) << "]\n";
    char* clip = SDL_GetClipboardText();
    s << "clipboard [" << (clip ? clip : "") << "]\n";
    SDL_free(clip);
    s << "theme center " << (window.ThemeEditor != nullptr) << "\n";
    s << "asks " << asks.size() << " dialogs " << fileDialogs.size() << " spawns " << spawns.size() << " url ["
      << U8(window.LastOpenedUrl) << "]\n";
    return s.str();
  }

  // Clicks the row of command ID in menu MENU, as a user does: the menu's
  // title, then (over a submenu's row first) the row.
  void ClickRow(int32_t menuNumber, int32_t id) {
    VX_MENU* menu = OpenMenuWithTheMouse(vxMenuBar_GetItemText(window.Menus.MenuBar, menuNumber));
    ASSERT_NE(menu, nullptr);
    VX_MENU* owner = nullptr;
    ASSERT_GE(vxPopupMenu_FindItem(menu, id, &owner), 0);
    if (owner != menu) {
      int32_t row = -1;
      for (int32_t i = 0; i < menu->count; ++i)
        if (menu->items[static_cast<size_t>(i)].submenu == owner) row = i;
      ASSERT_GE(row, 0);
      if (menu->items[static_cast<size_t>(row)].disabled) {
        vxPopupMenu_CloseAll(menu);  // a grey submenu opens to nothing to choose
        Pump();
        return;
      }
      VXRECT r{};
      ASSERT_TRUE(vxPopupMenu_GetItemRect(menu, row, &r));
      VX_HOST* popup = vxPopupMenu_GetWindow(menu);
      const float x = (r.left + r.right) / 2.0f, y = (r.top + r.bottom) / 2.0f;
      for (bool down : {true, false}) Push(sdltest::ButtonEvent(popup->windowId, down, SDL_BUTTON_LEFT, x, y));
      ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(owner); }, 2000)) << "the submenu did not open";
    }
    if (vxPopupMenu_IsItemEnabled(owner, id)) {
      ASSERT_TRUE(QueueMenuRowClick(owner, id));
      Pump();
    } else {
      vxPopupMenu_CloseAll(menu);  // a grey row takes no click: the menu is closed as it stands
      Pump();
    }
    ASSERT_FALSE(vxPopupMenu_IsOpen(menu));
    Pump();
  }

  // Queues CHORD's press and release for the window WINDOWID.
  static void PushChord(uint32_t windowId, const Chord& c) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(windowId, down, c.key, c.mod);
      e.key.scancode = c.scancode;
      sdltest::Push(e);
    }
  }
  void PressChord(const Chord& c) {
    PushChord(WindowId(), c);
    Pump();
  }
  // CHORD pressed while POPUP is up: once to the popup, which has the
  // keyboard, once to the main window behind it.
  void PressWhilePopupIsUp(VX_HOST* popup, const Chord& c) {
    for (uint32_t id : {popup->windowId, WindowId()}) {
      PushChord(id, c);
      Pump();
    }
  }

  std::string path_;
  VX_WIDGET* focusAtStart_ = nullptr;
};

// Commands left out of the sweep: the tests below press their chords.
bool LeftOutOfTheSweep(int32_t id) {
  return id == vx::kCmdSettings || id == vx::kCmdKeyboardShortcuts  // modal dialogs
         || id == vx::kCmdAppExit;                                     // ends the window
}

// Every row that shows a shortcut: the chord read off the row does what a
// click on the row does, from the same window, with the keys in each place
// a user leaves them; off the code, the Edit menu's chords stay with the
// field (the code is not touched).
TEST_F(MenuShortcuts, EveryShownShortcutDoesWhatItsRowDoes) {
  Arrange(Place::Code);
  const std::vector<Row> rows = ShortcutRows();
  ASSERT_GT(rows.size(), 40u);
  for (const Row& row : rows) {
    if (LeftOutOfTheSweep(row.id)) continue;
    Chord chord;
    ASSERT_TRUE(ChordOfText(row.shortcut, chord)) << U8(row.text) << " shows " << U8(row.shortcut);
    for (Place place : kPlaces) {
      SCOPED_TRACE(U8(row.text) + " (" + U8(row.shortcut) + ") in the " + PlaceName(place));
      Arrange(place);
      const std::string before = Snapshot(), codeBefore = CodeText();
      ClickRow(row.menu, row.id);
      const std::string clicked = Snapshot();
      Arrange(place);
      ASSERT_EQ(Snapshot(), before);
      PressChord(chord);
      const bool inAField = place != Place::Code && place != Place::FormDesign;
      if (inAField && vx::CommandMenu(window, row.id) == 1) {
        // The field keeps the key and does with it what it does (a search
        // as its text changes, Tab to the next field): the code is not edited.
        EXPECT_EQ(CodeText(), codeBefore) << "an Edit key left the field";
        const bool textField = place == Place::FindField || place == Place::ReplaceField || place == Place::OutputLog;
        if (textField && chord.key != SDLK_TAB) {
          EXPECT_EQ(vxHost_Focus(Host()), focusAtStart_);
        }
      } else {
        EXPECT_EQ(Snapshot(), clicked);
      }
      // The keys are somewhere a user sees, so the next key is not lost.
      VX_WIDGET* focus = vxHost_Focus(Host());
      EXPECT_TRUE(focus && ShownInWindow(focus)) << "the keys went to a hidden widget";
    }
  }
}

// The shortcut of the row of command ID in menu MENU ("" when it has none).
std::u16string RowShortcut(const vx::MainWindow& window, int32_t menu, int32_t id) {
  VX_MENU* owner = nullptr;
  const int32_t at = vxPopupMenu_FindItem(vx::MenuBarMenu(window, menu), id, &owner);
  EXPECT_GE(at, 0) << id;
  return at >= 0 ? owner->items[static_cast<size_t>(at)].shortcut : std::u16string();
}

// The user edits keybindings.toml in the IDE and saves it: Find moves to
// Ctrl+Alt+J and Zoom In loses its key. The rows show it at once, the keys
// do it, the old chords do nothing; after a restart the same holds.
TEST_F(MenuShortcuts, ARowShowsTheBindingInForceAfterTheKeyFileChanges) {
  Arrange(Place::Code);
  const std::string keys = ConfigDir() + "/keybindings.toml";
  const std::string written = ReadFile(keys);
  ASSERT_NE(written.find("Find = 'Primary+F'\n"), std::string::npos);
  ASSERT_NE(written.find("ZoomIn = 'Primary+Plus'\n"), std::string::npos);
  EXPECT_EQ(RowShortcut(window, 2, vx::kCmdFind), u"Ctrl+F");
  EXPECT_EQ(RowShortcut(window, 3, vx::kCmdZoomIn), u"Ctrl+Plus");
  ASSERT_TRUE(vx::OpenDocument(window, U16(keys)));
  CodeView* keyView = vx::GetActiveEditor(window);
  const std::string edited = Replaced(Replaced(written, "Find = 'Primary+F'", "Find = 'Primary+Alt+J'"),
                                      "ZoomIn = 'Primary+Plus'", "ZoomIn = ''");
  CodeView_ReplaceAllText(keyView, U16(edited));
  Ctrl(SDLK_S);
  ASSERT_EQ(ReadFile(keys), edited);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "after the save" : "after a restart");
    EXPECT_EQ(RowShortcut(window, 2, vx::kCmdFind), u"Ctrl+Alt+J");
    EXPECT_EQ(RowShortcut(window, 3, vx::kCmdZoomIn), u"");
    ASSERT_TRUE(vx::OpenDocument(window, U16(path_)));
    CodeView* view = vx::GetActiveEditor(window);
    CodeView_Focus(view);
    Pump();
    const std::u16string text = CodeView_GetText(view);
    const int32_t height = CodeView_GetTextHeight(view);
    Chord old;
    ASSERT_TRUE(ChordOfText(u"Ctrl+Plus", old));
    PressChord(old);
    EXPECT_EQ(CodeView_GetTextHeight(view), height) << "a key no longer bound zoomed";
    Ctrl(SDLK_F);
    EXPECT_FALSE(window.FindBar->Visible) << "Find's old key still opens the bar";
    Chord now;
    ASSERT_TRUE(ChordOfText(RowShortcut(window, 2, vx::kCmdFind), now));
    PressChord(now);
    EXPECT_TRUE(window.FindBar->Visible);
    EXPECT_EQ(window.FindBar->Mode, vx::kFindModeFind);
    EXPECT_EQ(CodeView_GetText(view), text);
    Press(SDLK_ESCAPE);
    Destroy();
    vx::InitMainWindowRecord(window);
    Create();
  }
}

// The menus have no access keys: Alt and the first letter of a menu's
// title opens no menu and types nothing into the code.
TEST_F(MenuShortcuts, AltAndAMenusLetterOpensNoMenuAndTypesNothing) {
  Arrange(Place::Code);
  CodeView* view = vx::GetActiveEditor(window);
  const std::u16string text = CodeView_GetText(view);
  for (int32_t m = 0; m < 8; ++m) {
    const std::u16string title = vxMenuBar_GetItemText(window.Menus.MenuBar, m);
    SCOPED_TRACE(U8(title));
    ASSERT_FALSE(title.empty());
    const SDL_Keycode letter = static_cast<SDL_Keycode>(std::tolower(static_cast<unsigned char>(title[0])));
    Press(letter, SDL_KMOD_LALT);
    PumpFor(30);
    for (int32_t i = 0; i < 8; ++i) EXPECT_FALSE(vxPopupMenu_IsOpen(vx::MenuBarMenu(window, i))) << i;
    EXPECT_EQ(CodeView_GetText(view), text);
    EXPECT_EQ(vxHost_Focus(Host()), view->Editor);
  }
}

// A chord pressed while a drop-down is open belongs to the menu: it runs
// nothing and types nothing; the menu stays until Escape, and then the
// keys are the code's again.
TEST_F(MenuShortcuts, AChordWhileAMenuIsOpenRunsNothing) {
  Arrange(Place::Code);
  CodeView* view = vx::GetActiveEditor(window);
  const std::string before = Snapshot();
  VX_MENU* file = OpenMenuWithTheMouse(u"File");
  ASSERT_NE(file, nullptr);
  VX_HOST* popup = vxPopupMenu_GetWindow(file);
  ASSERT_NE(popup, nullptr);
  for (const char16_t* text : {u"Ctrl+B", u"Ctrl+Shift+M", u"F9", u"Ctrl+W", u"Ctrl+Y", u"Ctrl+Shift+F"}) {
    SCOPED_TRACE(U8(text));
    Chord c;
    ASSERT_TRUE(ChordOfText(text, c));
    PressWhilePopupIsUp(popup, c);
    EXPECT_TRUE(vxPopupMenu_IsOpen(file));
    EXPECT_EQ(Snapshot(), before);
  }
  for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_ESCAPE, SDL_KMOD_NONE));
  Pump();
  EXPECT_FALSE(vxPopupMenu_IsOpen(file));
  Press(SDLK_ESCAPE);  // out of the menu bar's keyboard mode
  EXPECT_EQ(vxHost_Focus(Host()), view->Editor);
  Ctrl(SDLK_Y);
  // Delete Line takes one of the file's lines (and the empty one after the last line end stays).
  EXPECT_EQ(CodeView_GetLineCount(view), static_cast<int64_t>(std::count(kCode.begin(), kCode.end(), '\n')))
      << "the code's own chord after the menu";
}

// The open popup window (a menu, a picker), or null.
VX_HOST* OpenPopup() {
  for (int32_t i = vxHost_Count(); i-- > 0;) {
    VX_HOST* h = vxHost_At(i);
    if (h->kind == VX_HOST_POPUP && !h->closed && h->window && !(SDL_GetWindowFlags(h->window) & SDL_WINDOW_HIDDEN))
      return h;
  }
  return nullptr;
}

// The other popups the keys open: the code's menu (Shift+F10) and the
// pickers of Buffers and Functions. A chord of another row pressed while
// one is up runs nothing behind it; the chord that opened the Functions
// picker closes it again, as SDL sends it with Shift; Escape closes each.
TEST_F(MenuShortcuts, AChordWhileAPopupIsOpenRunsNothingBehindIt) {
  struct Case {
    const char* name;
    const char16_t* opener;
    bool closesItself;  // the opener's chord pressed again closes the popup
  } cases[] = {{"the code's menu", u"Shift+F10", false},
               {"Buffers", u"Ctrl+E", false},
               {"Functions", u"Ctrl+Shift+P", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(Place::Code);
    Chord open;
    ASSERT_TRUE(ChordOfText(c.opener, open));
    PressChord(open);
    VX_HOST* popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popup = OpenPopup()) != nullptr; }, 2000)) << "nothing opened";
    const std::string opened = Snapshot();
    for (const char16_t* text : {u"Ctrl+B", u"Ctrl+Shift+M", u"F9", u"Ctrl+W", u"Ctrl+Y", u"Ctrl+Shift+F"}) {
      SCOPED_TRACE(U8(text));
      Chord chord;
      ASSERT_TRUE(ChordOfText(text, chord));
      PressWhilePopupIsUp(popup, chord);
      EXPECT_EQ(OpenPopup(), popup);
      EXPECT_EQ(Snapshot(), opened);
    }
    if (c.closesItself) {
      PushChord(popup->windowId, open);
      Pump();
      EXPECT_EQ(OpenPopup(), nullptr) << "its own chord left it open";
    }
    if (OpenPopup()) {
      for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_ESCAPE, SDL_KMOD_NONE));
      Pump();
    }
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_TRUE(vxWidget_Contains(vx::GetActiveEditor(window)->Editor, vxHost_Focus(Host())));
  }
}

// Exit's chord, in each place, asks once about the unsaved file, as its row
// does; Cancel keeps the window and the file; with nothing unsaved the
// window goes.
TEST_F(MenuShortcuts, ExitsChordAsksOnceAsItsRowDoes) {
  for (Place place : kPlaces) {
    for (bool byKey : {false, true}) {
      SCOPED_TRACE(std::string(byKey ? "chord" : "row") + " in the " + PlaceName(place));
      Arrange(place);
      const size_t files = window.Docs.Buffers.size();
      askAnswers = {vx::kIdCancel};
      if (byKey) {
        Chord chord;
        ASSERT_TRUE(ChordOfText(RowShortcut(window, 0, vx::kCmdAppExit), chord));
        PressChord(chord);
      } else {
        ClickRow(0, vx::kCmdAppExit);
      }
      PumpFor(30);
      ASSERT_EQ(asks.size(), 1u);
      EXPECT_EQ(asks[0].buttons, vx::kAskSaveDontSaveCancel);
      EXPECT_FALSE(Host()->closeRequested);
      EXPECT_EQ(window.Docs.Buffers.size(), files) << "Cancel keeps every file open";
      EXPECT_NE(U8(asks[0].text).find("main.vexa"), std::string::npos) << U8(asks[0].text);
    }
  }
  for (vx::EditBuffer* b : window.Docs.Buffers) CodeView_SetSavePoint(&b->View);
  Chord chord;
  ASSERT_TRUE(ChordOfText(u"Alt+F4", chord));
  PressChord(chord);
  EXPECT_TRUE(Host()->closeRequested);
  EXPECT_EQ(asks.size(), 1u);
}

// The rows whose command runs a modal dialog: their chord, pressed in each
// place, opens the dialog once; chords pressed while it is up, on it or on
// the main window behind it, run nothing there; its Escape ends it and the
// keys work again.
class ShortcutsBehindADialog : public MenuShortcuts {
 protected:
  // Runs on turns of the dialogs' loops: the chords once a dialog is up,
  // Escape to it a while later; every dialog that comes up is counted.
  static void Step(void* data) {
    auto* t = static_cast<ShortcutsBehindADialog*>(data);
    const std::vector<VX_HOST*> dialogs = OpenDialogs(t->Host());
    const Uint64 now = SDL_GetTicks();
    if (!dialogs.empty()) {
      VX_HOST* top = dialogs.back();
      if (top != t->current) {
        t->current = top;
        ++t->opened;
        t->since = now;
        for (const char16_t* text : {u"Ctrl+B", u"Ctrl+Shift+M", u"F9", u"Ctrl+W", u"Ctrl+Y", u"Ctrl+Comma", u"Ctrl+K"}) {
          Chord c;
          EXPECT_TRUE(ChordOfText(text, c));
          PushChord(top->windowId, c);
          PushChord(t->WindowId(), c);
        }
      } else if (now - t->since > 300 && now - t->escaped > 300) {
        if (t->opened == 1) t->during = t->Snapshot();
        Chord escape{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, SDL_KMOD_NONE};
        PushChord(top->windowId, escape);
        t->escaped = now;
      }
      t->quiet = now;
    }
    if (now - t->quiet < 400) vxApp_Post(Step, t);
  }
  // Presses CHORD (a row's) in the window as arranged; back once every
  // dialog it brought up has ended.
  void PressForADialog(const Chord& chord) {
    opened = 0;
    current = nullptr;
    during.clear();
    quiet = SDL_GetTicks();
    escaped = 0;
    ASSERT_TRUE(vxApp_Post(Step, this));
    PressChord(chord);
    ASSERT_TRUE(PumpUntil([&] { return SDL_GetTicks() - quiet > 450 && OpenDialogs(Host()).empty(); }, 5000));
  }
  int opened = 0;
  VX_HOST* current = nullptr;  // compared only
  Uint64 since = 0, escaped = 0, quiet = 0;
  std::string during;
};

TEST_F(ShortcutsBehindADialog, AChordOpensItsDialogOnceAndNothingRunsBehindIt) {
  for (int32_t id : {vx::kCmdSettings, vx::kCmdKeyboardShortcuts}) {
    for (Place place : kPlaces) {
      Arrange(place);
      const std::u16string shown = RowShortcut(window, 0, id);
      SCOPED_TRACE(U8(shown) + " in the " + PlaceName(place));
      Chord chord;
      ASSERT_TRUE(ChordOfText(shown, chord));
      const std::string before = Snapshot();
      PressForADialog(chord);
      EXPECT_EQ(opened, 1) << "the dialog came up " << opened << " times";
      EXPECT_EQ(during, before) << "a chord ran behind the dialog";
      EXPECT_EQ(Snapshot(), before);
    }
  }
  // The keys are the code's again after the dialog.
  ASSERT_TRUE(vx::OpenDocument(window, U16(path_)));
  CodeView* view = vx::GetActiveEditor(window);
  CodeView_Focus(view);
  const size_t breakpoints = CodeView_GetBreakpointLines(view).size();
  Press(SDLK_F9);
  EXPECT_EQ(CodeView_GetBreakpointLines(view).size(), breakpoints + 1) << "the keys did not come back";
}

}  // namespace menu_shortcuts_test
}  // namespace mwtest
