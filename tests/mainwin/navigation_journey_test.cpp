// Finding one's way by keys in a project of three modules (shapes: types
// with methods; calc: overloads and a namespace; the main program): the
// symbol and function pickers opened by their shortcuts and from the menu,
// typed into and walked with the arrows and Page Down, F12 across the
// modules and Alt+Left back, after lines are added above a target (saved
// or not), after a rename, in a file that does not parse and in one whose
// procedures were just typed. Everything goes through real SDL events; the
// popups live inside the main window, so every case needs a process of its
// own (as ctest runs them).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/parserbridge/parser_bridge.h"
#include "core/symboldb/symboldb.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/intel_window.h"
#include "mainwin/picker.h"
#include "mainwin/projects.h"
#include "panels/picker_popup.h"
#include "tests/mainwin/popup_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace navigation_journey_test {

using namespace vx;

constexpr const char* kProject = "[package]\nname = \"atlas\"\n\n[target.app]\nsources = [\"main.vexa\"]\n";

// Lines (1-based) named by the cases below: Colour 3, Circle 8, Square 14,
// Circle.Area 19, Circle.Grow 23, Square.Area 27.
constexpr const char* kShapes =
    "#module \"shapes\"\n"
    "\n"
    "Public Enum Colour\n"
    "  Red\n"
    "  Green\n"
    "End Enum\n"
    "\n"
    "Public Type Circle\n"
    "  Radius As Integer\n"
    "  Declare Function Area() As Integer\n"
    "  Declare Sub Grow(ByVal by As Integer)\n"
    "End Type\n"
    "\n"
    "Public Type Square\n"
    "  Side As Integer\n"
    "  Declare Function Area() As Integer\n"
    "End Type\n"
    "\n"
    "Function Circle.Area() As Integer\n"
    "  Return 3 * this.Radius * this.Radius\n"
    "End Function\n"
    "\n"
    "Sub Circle.Grow(ByVal by As Integer)\n"
    "  this.Radius += by\n"
    "End Sub\n"
    "\n"
    "Function Square.Area() As Integer\n"
    "  Return this.Side * this.Side\n"
    "End Function\n";

// Combine 3 and 7, Clamp 11, Half 15, Units.Metres 20, Units.Inches 24.
constexpr const char* kCalc =
    "#module \"calc\"\n"
    "\n"
    "Public Function Combine Overload (ByVal a As Integer, ByVal b As Integer) As Integer\n"
    "  Return a + b\n"
    "End Function\n"
    "\n"
    "Public Function Combine Overload (ByVal a As String, ByVal b As String) As String\n"
    "  Return a & \"-\" & b\n"
    "End Function\n"
    "\n"
    "Public Function Clamp(ByVal v As Integer) As Integer\n"
    "  Return IIf(v > 9, 9, v)\n"
    "End Function\n"
    "\n"
    "Public Function Half(ByVal v As Integer) As Integer\n"
    "  Return v \\ 2\n"
    "End Function\n"
    "\n"
    "Public Namespace Units\n"
    "  Public Function Metres(ByVal cm As Integer) As Integer\n"
    "    Return cm \\ 100\n"
    "  End Function\n"
    "\n"
    "  Public Function Inches(ByVal cm As Integer) As Integer\n"
    "    Return cm * 10 \\ 254\n"
    "  End Function\n"
    "End Namespace\n";

// Lines (0-based) where the cases put the caret: 7 the local total, 10 the
// Circle of the Dim, 12 c.Grow, 13 c.Area, 14 and 15 the two Combine calls,
// 16 Units.Metres, 18 the global total, 22 sq.Area.
constexpr const char* kMain =
    "#import \"./shapes\"\n"
    "#import \"./calc\"\n"
    "\n"
    "Dim Shared total As Integer = 5\n"
    "\n"
    "Sub Report()\n"
    "  Dim total As Integer = 1\n"
    "  Print total\n"
    "End Sub\n"
    "\n"
    "Dim c As shapes.Circle\n"
    "c.Radius = 2\n"
    "c.Grow(1)\n"
    "Print c.Area()\n"
    "Print calc.Combine(2, 3)\n"
    "Print calc.Combine(\"a\", \"b\")\n"
    "Print calc.Units.Metres(250)\n"
    "Report()\n"
    "Print total\n"
    "\n"
    "Sub Measure()\n"
    "  Dim sq As shapes.Square\n"
    "  Print sq.Area()\n"
    "End Sub\n"
    "Measure()\n"
    "\n"
    "Sub Banner()\n"
    "  Print \"atlas\"\n"
    "End Sub\n"
    "\n"
    "Sub Footer()\n"
    "  Print \"end\"\n"
    "End Sub\n";

class NavigationJourney : public mwtest::InWindowPopupsTest {
 protected:
  // The project written and opened in a window with code intelligence,
  // main.vexa shown with its scan in; null when any of that failed.
  EditBuffer* OpenAtlas() {
    WriteFile("atlas/project.toml", kProject);
    shapes_ = WriteFile("atlas/shapes/shapes.vexa", kShapes);
    calc_ = WriteFile("atlas/calc/calc.vexa", kCalc);
    main_ = WriteFile("atlas/main.vexa", kMain);
    Create();
    if (!StartCodeIntelligence(window) || !OpenProject(window, Root() + "/atlas/project.toml") ||
        !OpenFile(window, U16(main_))) {
      ADD_FAILURE() << "the project did not open";
      return nullptr;
    }
    EditBuffer* b = GetActiveBuffer(window);
    Settle();
    return b;
  }
  // Until no scan is in flight and none is due.
  void Settle() {
    EXPECT_TRUE(PumpUntil(
        [&] {
          return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0 && window.Intel.RescanPending.empty() &&
                 window.Intel.ScansAfterFirstFrame.empty();
        },
        20000))
        << U8(window.Intel.LastScanError);
  }
  // The scan that the edit pause brings, and every other one due.
  void WaitForRescan(int32_t scansBefore) {
    EXPECT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scansBefore; }, 20000));
    Settle();
  }
  EditBuffer* Open(const std::string& path) {
    EXPECT_TRUE(OpenFile(window, U16(path)));
    Settle();
    return GetActiveBuffer(window);
  }
  PickerPopup& P() { return WindowPicker(window); }
  bool PickerOpen() { return IsPickerOpen(&P()); }
  // The name cell of each shown row: the second of the symbol picker's
  // three, the first of the function picker's.
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (int32_t item : P().Display) {
      const std::vector<std::u16string>& cells = P().Items[static_cast<size_t>(item)].Cells;
      names.push_back(window.OpenPickerKind == kPickerSymbols ? cells[1] : cells[0]);
    }
    return names;
  }
  // The detail cell of the shown row whose name is NAME ("" when none).
  std::u16string DetailOf(const std::u16string& name) {
    for (int32_t item : P().Display) {
      const std::vector<std::u16string>& cells = P().Items[static_cast<size_t>(item)].Cells;
      if (cells[window.OpenPickerKind == kPickerSymbols ? 1 : 0] == name) return cells[2];
    }
    return u"";
  }
  int64_t SelectedRow() { return P().List ? vxListTree_GetCurSel(P().List) : -1; }
  int32_t PopupHeight() {
    int32_t w = 0, h = 0;
    if (P().Popup) vxHost_ClientSize(P().Popup, &w, &h);
    return w > 0 ? h : 0;
  }
  void SymbolPicker() {
    Ctrl(SDLK_P);
    ASSERT_TRUE(PickerOpen());
    ASSERT_EQ(window.OpenPickerKind, kPickerSymbols);
  }
  void FunctionPicker() {
    Press(SDLK_P, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
    ASSERT_TRUE(PickerOpen());
    ASSERT_EQ(window.OpenPickerKind, kPickerFunctions);
  }
  // The active buffer is PATH with the caret on LINE (1-based), column 1,
  // and nothing was said.
  void ExpectLandedAt(const std::string& path, int32_t line, int32_t column = 1) {
    EditBuffer* b = GetActiveBuffer(window);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(U8(b->Path), path);
    EXPECT_EQ(CodeView_GetCaretLine(&b->View), line);
    EXPECT_EQ(CodeView_GetCaretColumn(&b->View), column);
    EXPECT_EQ(U8(window.StatusMessage), "");
  }
  void PutCaret(EditBuffer* b, int32_t line, int32_t column) {
    ShowBuffer(window, b);
    CodeView_GotoLine(&b->View, line, column, 0);
    window.StatusMessage.clear();
  }
  void TypeChars(const std::string& text) {
    for (char c : text) Type(std::string(1, c));
  }
  // Ctrl+P and TYPED show the one row NAME, of PATH's LINE (1-based);
  // Enter goes there.
  void SearchSymbolAndGo(const std::string& typed, const std::u16string& name, const std::string& path, int32_t line) {
    SymbolPicker();
    TypeChars(typed);
    EXPECT_EQ(Names(), std::vector<std::u16string>{name});
    EXPECT_EQ(U8(DetailOf(name)), path.substr(path.rfind('/') + 1) + ":" + std::to_string(line));
    Press(SDLK_RETURN);
    ExpectLandedAt(path, line);
  }
  std::string shapes_, calc_, main_;
};

// The symbol picker shows fourteen rows at once and Page Down and Page Up
// step by fourteen; the function picker, of this file or of every open
// file, shows twelve, as the other pickers do.
TEST_F(NavigationJourney, TheSymbolPickerShowsFourteenRowsAndPagesByThem) {
  EditBuffer* m = OpenAtlas();
  ASSERT_NE(m, nullptr);
  Open(shapes_);
  EditBuffer* c = Open(calc_);
  ASSERT_NE(c, nullptr);
  const int32_t rowHeight = vxHost_Scale(Host(), 22), frame = vxHost_Scale(Host(), 4) + vxHost_Scale(Host(), 26);

  SymbolPicker();
  // Three files and every declaration of the three modules.
  ASSERT_EQ(P().Display.size(), 19u);
  EXPECT_EQ(PopupHeight(), 14 * rowHeight + frame);
  EXPECT_EQ(SelectedRow(), 0);
  const struct {
    SDL_Keycode key;
    int64_t row;
  } steps[] = {{SDLK_PAGEDOWN, 14}, {SDLK_PAGEDOWN, 18}, {SDLK_PAGEUP, 4}, {SDLK_PAGEUP, 0}, {SDLK_DOWN, 1}};
  for (const auto& s : steps) {
    Press(s.key);
    EXPECT_EQ(SelectedRow(), s.row) << SDL_GetKeyName(s.key);
    // Scrolled into view.
    const int64_t top = vxListTree_GetTopItem(P().List);
    EXPECT_LE(top, s.row);
    EXPECT_LT(s.row, top + 14);
  }
  Shot("navigation_symbol_picker_fourteen_rows");
  Press(SDLK_ESCAPE);
  ASSERT_FALSE(PickerOpen());

  FunctionPicker();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Combine", u"Combine", u"Clamp", u"Half", u"Units.Metres",
                                                  u"Units.Inches"}));
  EXPECT_EQ(PopupHeight(), 6 * rowHeight + frame);
  Press(SDLK_TAB);
  ASSERT_TRUE(PickerOpen());
  ASSERT_EQ(P().Display.size(), 13u) << "calc's six, shapes' three and main's four";
  EXPECT_EQ(PopupHeight(), 12 * rowHeight + frame);
  Press(SDLK_PAGEDOWN);
  EXPECT_EQ(SelectedRow(), 12);
  Press(SDLK_PAGEUP);
  EXPECT_EQ(SelectedRow(), 0);
  Press(SDLK_ESCAPE);
}

// A picker opened by its shortcut or from its menu (mouse, then keys), a
// name typed at full speed in capitals the code does not use, a typo or
// nothing that matches, the arrows, then Enter or Escape: Enter lands on
// the first column of the row's line; Escape, or Enter with no row, leaves
// the caret where it was, and the next key goes into the code there.
TEST_F(NavigationJourney, PickersGoWhereTheChosenRowSaysAndNowhereElse) {
  EditBuffer* m = OpenAtlas();
  ASSERT_NE(m, nullptr);
  // The modules' files are open, and scanned, before the first picker: a
  // file with a scan of its own is listed from it, by the names its own
  // text gives ("Circle", not main's "shapes.Circle"), and the rows must
  // not change with the moment a row's Enter opens the file.
  const int32_t scans = window.Intel.ScansCompleted;
  Open(shapes_);
  Open(calc_);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= scans + 2; }, 20000));
  ShowBuffer(window, m);
  const struct Case {
    const char* what;
    const char16_t* menu;  // opened from this menu, else by the shortcut
    int32_t command;
    const char* typed;
    std::vector<std::u16string> shown;
    int32_t downs;
    SDL_Keycode last;
    const std::string* path;  // null: the caret stays
    int32_t line;
  } cases[] = {
      {"a type in capitals", nullptr, kCmdSearchSymbol, "CIRCLE", {u"Circle", u"Circle.Area", u"Circle.Grow"}, 0,
       SDLK_RETURN, &shapes_, 8},
      {"the second of two methods", nullptr, kCmdSearchSymbol, "AREA", {u"Circle.Area", u"Square.Area"}, 1,
       SDLK_RETURN, &shapes_, 27},
      {"a namespace's function, from the menu", u"Search", kCmdSearchSymbol, "Metres", {u"Units.Metres"}, 0,
       SDLK_RETURN, &calc_, 20},
      {"a file", nullptr, kCmdSearchSymbol, "calc.v", {u"calc.vexa"}, 0, SDLK_RETURN, &calc_, 1},
      {"a typo", nullptr, kCmdSearchSymbol, "cirlce", {}, 0, SDLK_RETURN, nullptr, 0},
      {"nothing that matches", u"Search", kCmdSearchSymbol, "zzz", {}, 0, SDLK_RETURN, nullptr, 0},
      {"Escape", nullptr, kCmdSearchSymbol, "circle", {u"Circle", u"Circle.Area", u"Circle.Grow"}, 1, SDLK_ESCAPE,
       nullptr, 0},
      {"a sub of this file", nullptr, kCmdFunctionList, "BANNER", {u"Banner"}, 0, SDLK_RETURN, &main_, 27},
      {"a sub of this file, from the menu", u"View", kCmdFunctionList, "foot", {u"Footer"}, 0, SDLK_RETURN, &main_,
       31},
      {"Escape in the functions", u"View", kCmdFunctionList, "re", {u"Report", u"Measure"}, 1, SDLK_ESCAPE, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutCaret(m, 3, 2);  // in "Dim" of line 4
    if (c.menu) {
      VX_MENU* menu = OpenMenuWithTheMouse(c.menu);
      ASSERT_NE(menu, nullptr);
      const int32_t at = vxPopupMenu_IndexOf(menu, c.command);
      ASSERT_GE(at, 0);
      VX_HOST* popup = vxPopupMenu_GetWindow(menu);
      for (int i = 0; i < 60 && vxPopupMenu_GetHotItem(menu) != at; ++i) {
        for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_DOWN, SDL_KMOD_NONE));
        Pump();
      }
      ASSERT_EQ(vxPopupMenu_GetHotItem(menu), at);
      for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_RETURN, SDL_KMOD_NONE));
      Pump();
      ASSERT_TRUE(PickerOpen());
    } else if (c.command == kCmdSearchSymbol) {
      SymbolPicker();
    } else {
      FunctionPicker();
    }
    // Every letter queued before the window handles any of them.
    for (char ch : std::string(c.typed)) Push(sdltest::TextEvent(WindowId(), SDL_strdup(std::string(1, ch).c_str())));
    Pump();
    EXPECT_EQ(Names(), c.shown);
    for (int i = 0; i < c.downs; ++i) Press(SDLK_DOWN);
    Press(c.last);
    EXPECT_FALSE(PickerOpen());
    if (c.path) {
      ExpectLandedAt(*c.path, c.line);
    } else {
      ExpectLandedAt(main_, 4, 3);
      Type("Z");
      EXPECT_EQ(U8(CodeView_GetLineText(&m->View, 3)), "DiZm Shared total As Integer = 5");
      Press(SDLK_BACKSPACE);
    }
  }
}

// F12 from the main program on names of the other modules and of its own,
// each followed by Alt+Left, which comes back to the place F12 left.
TEST_F(NavigationJourney, F12GoesToTheDeclarationTheRulesChooseAndAltLeftComesBack) {
  EditBuffer* m = OpenAtlas();
  ASSERT_NE(m, nullptr);
  const struct {
    const char* what;
    int32_t line, column;  // 0-based, in main.vexa
    const std::string* path;
    int32_t reached;  // 1-based
  } cases[] = {
      {"a type of another module", 10, 18, &shapes_, 8},
      {"a method through an object", 12, 3, &shapes_, 23},
      {"a method named like another type's, through its object", 13, 9, &shapes_, 19},
      {"the other type's method, through its object", 22, 11, &shapes_, 27},
      {"a function of another module", 14, 12, &calc_, 3},
      // Both overloads have bodies in the same other file: the first wins.
      {"an overloaded name", 15, 12, &calc_, 3},
      {"a function in a namespace", 16, 19, &calc_, 20},
      {"a local shadowing a global", 7, 9, &main_, 7},
      {"the global outside every procedure", 18, 8, &main_, 4},
      {"a sub of this file", 17, 2, &main_, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutCaret(m, c.line, c.column);
    Press(SDLK_F12);
    ExpectLandedAt(*c.path, c.reached);
    Press(SDLK_LEFT, SDL_KMOD_LALT);
    ExpectLandedAt(main_, c.line + 1, c.column + 1);
  }
}

// Lines typed above the target, not saved: the pickers and F12 find the
// target where its tab now has it, right away, after the pause's rescan,
// and after the file is saved.
TEST_F(NavigationJourney, ListsAndF12FollowLinesAddedAboveTheTarget) {
  EditBuffer* m = OpenAtlas();
  ASSERT_NE(m, nullptr);
  EditBuffer* s = Open(shapes_);
  ASSERT_NE(s, nullptr);
  CodeView_GotoPos(&s->View, 0);
  for (int i = 0; i < 3; ++i) {
    TypeChars("' note");
    Press(SDLK_RETURN);
  }
  ASSERT_EQ(U8(CodeView_GetLineText(&s->View, 25)), "Sub Circle.Grow(ByVal by As Integer)");
  const int32_t scans = window.Intel.ScansCompleted;
  for (const char* phase : {"right away", "after the pause", "saved"}) {
    SCOPED_TRACE(phase);
    if (phase[0] == 'a') WaitForRescan(scans);
    if (phase[0] == 's') {
      ShowBuffer(window, s);
      Ctrl(SDLK_S);
      ASSERT_FALSE(IsBufferModified(*s));
      Settle();
    }
    ShowBuffer(window, s);
    FunctionPicker();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Circle.Area", u"Circle.Grow", u"Square.Area"}));
    EXPECT_EQ(DetailOf(u"Circle.Grow"), u"26");
    TypeChars("grow");
    Press(SDLK_RETURN);
    ExpectLandedAt(shapes_, 26);
    SymbolPicker();
    TypeChars("square");
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Square", u"Square.Area"}));
    EXPECT_EQ(DetailOf(u"Square"), u"shapes.vexa:17");
    EXPECT_EQ(DetailOf(u"Square.Area"), u"shapes.vexa:30");
    Press(SDLK_ESCAPE);
    for (const auto& [line, column, reached] : {std::tuple{12, 3, 26}, std::tuple{10, 18, 11}}) {
      PutCaret(m, line, column);
      Press(SDLK_F12);
      ExpectLandedAt(shapes_, reached);
    }
  }
}

// A procedure renamed in its module: once the rename is scanned (saved or
// not) the symbol picker lists it by its new name only and F12 on a call
// by the old name says that nothing declares it.
TEST_F(NavigationJourney, ARenamedProcedureIsFoundByItsNewNameOnly) {
  EditBuffer* m = OpenAtlas();
  ASSERT_NE(m, nullptr);
  EditBuffer* s = Open(shapes_);
  ASSERT_NE(s, nullptr);
  const int32_t scans = window.Intel.ScansCompleted;
  for (const auto& [line, end] : {std::pair{10, 18}, std::pair{22, 15}}) {  // after "Grow"
    CodeView_GotoLine(&s->View, line, end, 0);
    for (int i = 0; i < 4; ++i) Press(SDLK_BACKSPACE);
    TypeChars("Enlarge");
  }
  ASSERT_EQ(U8(CodeView_GetLineText(&s->View, 22)), "Sub Circle.Enlarge(ByVal by As Integer)");
  WaitForRescan(scans);
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved" : "not saved");
    if (saved) {
      ShowBuffer(window, s);
      Ctrl(SDLK_S);
      Settle();
    }
    ShowBuffer(window, m);
    SymbolPicker();
    TypeChars("grow");
    EXPECT_EQ(Names(), std::vector<std::u16string>{});
    Press(SDLK_ESCAPE);
    SearchSymbolAndGo("enlarge", u"Circle.Enlarge", shapes_, 23);
    PutCaret(m, 12, 3);  // in "Grow" of "c.Grow(1)"
    Press(SDLK_F12);
    EXPECT_EQ(GetActiveBuffer(window), m);
    EXPECT_EQ(CodeView_GetCaretLine(&m->View), 13);
    EXPECT_EQ(U8(window.StatusMessage), "no definition found for Grow");
  }
}

// A file of the project that does not parse lists the procedures the
// scanner still finds; in an untitled buffer and in a scanned file, the
// procedures just typed are listed where they stand, the untitled one's at
// once, the scanned file's once the pause's rescan is in.
TEST_F(NavigationJourney, ProceduresOfABrokenFileAndOfJustTypedOnesAreListed) {
  EditBuffer* m = OpenAtlas();
  ASSERT_NE(m, nullptr);
  const std::string broken = WriteFile("atlas/broken.vexa",
                                       "Sub Fine()\n  Print 1\nEnd Sub\n\n"
                                       "Sub Bad(\n  Print (\nEnd Sub\n\n"
                                       "Function After() As Integer\n  Return 1\nEnd Function\n");
  ASSERT_NE(Open(broken), nullptr);
  FunctionPicker();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Fine", u"Bad", u"After"}));
  TypeChars("aft");
  Press(SDLK_RETURN);
  ExpectLandedAt(broken, 9);
  SymbolPicker();
  TypeChars("fine");
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Fine"});
  EXPECT_EQ(DetailOf(u"Fine"), u"broken.vexa:1");
  Press(SDLK_ESCAPE);

  NewFile(window);
  Pump();
  EditBuffer* u = GetActiveBuffer(window);
  TypeChars("Sub Alpha()");
  Press(SDLK_RETURN);  // the block's end comes with the new line
  TypeChars("Print 1");
  Press(SDLK_DOWN);
  Press(SDLK_END);
  Press(SDLK_RETURN);
  Press(SDLK_RETURN);
  TypeChars("FUNCTION Beta(ByVal n As Integer) As Integer");
  Press(SDLK_RETURN);
  ASSERT_EQ(U8(CodeView_GetLineText(&u->View, 4)), "FUNCTION Beta(ByVal n As Integer) As Integer") << U8(GetBufferText(*u));
  FunctionPicker();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"Beta"}));
  Press(SDLK_DOWN);
  Press(SDLK_RETURN);
  EXPECT_EQ(GetActiveBuffer(window), u);
  EXPECT_EQ(CodeView_GetCaretLine(&u->View), 5);

  ShowBuffer(window, m);
  CodeView_GotoPos(&m->View, CodeView_GetLength(&m->View));
  const int32_t scans = window.Intel.ScansCompleted;
  Press(SDLK_RETURN);
  TypeChars("Sub Gamma()");
  Press(SDLK_RETURN);
  ASSERT_EQ(U8(CodeView_GetLineText(&m->View, 34)), "Sub Gamma()");
  WaitForRescan(scans);
  FunctionPicker();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Report", u"Measure", u"Banner", u"Footer", u"Gamma"}));
  EXPECT_EQ(DetailOf(u"Gamma"), u"35");
  Press(SDLK_ESCAPE);
}

// A method typed before its type declares it, which the scan leaves out
// until then, is listed where the text has it by the function picker, the
// next-function key and the symbol picker; once declared it is listed
// once. So are the handlers of a form's code half before its generated
// half exists.
TEST_F(NavigationJourney, AProcedureTheScanLeavesOutIsListedWhereTheTextHasIt) {
  EditBuffer* m = OpenAtlas();
  ASSERT_NE(m, nullptr);
  EditBuffer* s = Open(shapes_);
  ASSERT_NE(s, nullptr);
  CodeView_GotoPos(&s->View, CodeView_GetLength(&s->View));
  int32_t scans = window.Intel.ScansCompleted;
  Press(SDLK_RETURN);
  TypeChars("Sub Circle.Shrink(ByVal by As Integer)");
  Press(SDLK_RETURN);
  TypeChars("this.Radius -= by");
  ASSERT_EQ(U8(CodeView_GetLineText(&s->View, 30)), "Sub Circle.Shrink(ByVal by As Integer)");
  WaitForRescan(scans);
  const std::vector<std::u16string> methods{u"Circle.Area", u"Circle.Grow", u"Square.Area", u"Circle.Shrink"};
  FunctionPicker();
  EXPECT_EQ(Names(), methods);
  EXPECT_EQ(DetailOf(u"Circle.Shrink"), u"31");
  Press(SDLK_ESCAPE);
  CodeView_GotoLine(&s->View, 27, 0, 0);
  Press(SDLK_PAGEDOWN, SDL_KMOD_LCTRL);
  EXPECT_EQ(CodeView_GetCaretLine(&s->View), 31);
  ShowBuffer(window, m);
  SearchSymbolAndGo("shrink", u"Circle.Shrink", shapes_, 31);

  // Declared in its type: the scan's own entry, one line further down.
  CodeView_GotoLine(&s->View, 10, 40, 0);  // the end of "  Declare Sub Grow(ByVal by As Integer)"
  scans = window.Intel.ScansCompleted;
  Press(SDLK_RETURN);
  TypeChars("Declare Sub Shrink(ByVal by As Integer)");
  ASSERT_EQ(U8(CodeView_GetLineText(&s->View, 11)), "  Declare Sub Shrink(ByVal by As Integer)");
  WaitForRescan(scans);
  FunctionPicker();
  EXPECT_EQ(Names(), methods);
  EXPECT_EQ(DetailOf(u"Circle.Shrink"), u"32");
  Press(SDLK_ESCAPE);
  SearchSymbolAndGo("shrink", u"Circle.Shrink", shapes_, 32);

  const std::string code = WriteFile("atlas/frmHello/frmHello.vexa",
                                     "#module \"frmHello\"\n\n"
                                     "Sub Form.Form_Load()\nEnd Sub\n\n"
                                     "Sub Form.btnHello_Click()\nEnd Sub\n");
  WriteFile("atlas/frmHello/frmHello.vxform", "format = 1\n\n[form]\ncaption = \"Hello\"\n");
  ASSERT_NE(Open(code), nullptr);
  FunctionPicker();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Form.Form_Load", u"Form.btnHello_Click"}));
  TypeChars("hello");
  Press(SDLK_RETURN);
  ExpectLandedAt(code, 6);
}

// An edit the scan has not seen yet shows each procedure once in the
// function picker, whether the scan and the text then disagree on its line
// or on its name; the rescan brings the text's line and name.
TEST_F(NavigationJourney, EachProcedureIsListedOnceWhileAnEditAwaitsItsRescan) {
  ASSERT_NE(OpenAtlas(), nullptr);
  const struct {
    const char* what;
    int32_t line, column;  // 0-based, where the edit starts
    int32_t backspaces;
    const char* typed;  // null: the line is moved down with Ctrl+Shift+Down
    std::vector<std::u16string> rescanned;
    const char16_t* moved;  // its line after the rescan
    const char16_t* line1;
  } cases[] = {
      {"a method's first line moved down", 18, 0, 0, nullptr,
       {u"Circle.Area", u"Circle.Grow", u"Square.Area"}, u"Circle.Area", u"20"},
      {"a method renamed where its body starts", 22, 15, 4, "Enlarge", {u"Circle.Area", u"Circle.Enlarge", u"Square.Area"}, u"Circle.Enlarge", u"23"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditBuffer* s = Open(WriteFile("case" + std::to_string(n++) + "/shapes/shapes.vexa", kShapes));
    ASSERT_NE(s, nullptr);
    const int32_t scans = window.Intel.ScansCompleted;
    CodeView_GotoLine(&s->View, c.line, c.column, 0);
    if (c.typed) {
      for (int i = 0; i < c.backspaces; ++i) Press(SDLK_BACKSPACE);
      TypeChars(c.typed);
    } else {
      Press(SDLK_DOWN, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
      ASSERT_EQ(U8(CodeView_GetLineText(&s->View, 19)), "Function Circle.Area() As Integer");
    }
    FunctionPicker();
    EXPECT_EQ(Names().size(), 3u);
    Press(SDLK_ESCAPE);
    WaitForRescan(scans);
    FunctionPicker();
    EXPECT_EQ(Names(), c.rescanned);
    EXPECT_EQ(DetailOf(c.moved), c.line1);
    Press(SDLK_ESCAPE);
  }
}

}  // namespace navigation_journey_test
