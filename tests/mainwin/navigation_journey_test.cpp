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
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/parserbridge/parser_bridge.h"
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
  }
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

}  // namespace navigation_journey_test
