// Debugger panel: toolbar labels and enabling, the divider, the watch and
// breakpoint commands, the call stack, and the variable lists (array paging,
// capped member lists, sorting, kept expansions and changed values) over a
// stopped session whose tables the test fills in place of the adapter.
#include "panels/debug_panel.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "debugger/session.h"
#include "panel_fixture.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace paneltest {
namespace debug_panel_test {

using vx::DebugPanel;
using vx::TheDebugSession;

struct Calls {
  std::vector<int32_t> commands;
  std::vector<std::pair<std::u16string, int32_t>> goTo;
  std::vector<int32_t> removed;
  int asked = 0;
  bool enabled = false;
} g;

vx::MainWindow* FakeOwner() {
  static int tag;
  return reinterpret_cast<vx::MainWindow*>(&tag);
}

// The session as a stop leaves it: frames, and variable rows already read.
class FakeStop {
 public:
  FakeStop() { Reset(); }
  ~FakeStop() { Reset(); }
  static void Reset() {
    vx::DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    s.Active = false;
    s.Running = false;
    s.Frames.clear();
    s.Rows.clear();
    s.ChildList.clear();
    for (int k = 0; k < vx::kMaxFrameCaches; ++k) s.LocalsRead[k] = false, s.LocalsCount[k] = 0;
    s.GlobalsRead = false;
    s.GlobalsCount = s.ExtraGlobalsCount = 0;
  }
  // A stop with frame 0 in main.vexa and frame 1 without source.
  void Begin() {
    vx::DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    Reset();
    s.Frames = {{1, "main", "/src/prog/main.vexa", 7, 0x1000, "prog"}, {2, "helper", "", 0, 0xBEEF, ""}};
    s.GlobalsRead = true;
    s.Active = true;
    ++s.StopGeneration;
  }
  static int32_t Plain(const std::string& name, const std::string& value, const std::string& type = "long") {
    return vx::MakeVariableRow(name, value, type, name, 0, 1);
  }
  // A fixed-size array of n elements (0 to n - 1), or of the bounds given
  // as the language writes them ("1 to 250, 0 to 1").
  static int32_t Array(const std::string& name, int64_t n) { return Array(name, "0 to " + std::to_string(n - 1)); }
  static int32_t Array(const std::string& name, const std::string& bounds) {
    return vx::MakeVariableRow(name, "", "long (" + bounds + ")", name, 0, 1);
  }
  // A structure whose n members are already read.
  static int32_t Record(const std::string& name, int32_t n) {
    const int32_t r = vx::MakeVariableRow(name, "", "PAIR", name, 7, 1);
    std::vector<int32_t> members;
    for (int32_t i = 0; i < n; ++i) members.push_back(Plain("m" + std::to_string(i), std::to_string(i)));
    vx::DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    s.Rows[static_cast<size_t>(r)].ChildrenRead = true;
    s.Rows[static_cast<size_t>(r)].ChildRunStart = static_cast<int32_t>(s.ChildList.size());
    s.Rows[static_cast<size_t>(r)].ChildRunCount = n;
    s.ChildList.insert(s.ChildList.end(), members.begin(), members.end());
    return r;
  }
  static void Locals(int frame, const std::vector<int32_t>& ids) {
    vx::DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    s.LocalsRead[frame] = true;
    s.LocalsStart[frame] = static_cast<int32_t>(s.ChildList.size());
    s.LocalsCount[frame] = static_cast<int32_t>(ids.size());
    s.ChildList.insert(s.ChildList.end(), ids.begin(), ids.end());
  }
  static void Globals(const std::vector<int32_t>& ids) {
    vx::DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    s.GlobalsStart = static_cast<int32_t>(s.ChildList.size());
    s.GlobalsCount = static_cast<int32_t>(ids.size());
    s.ChildList.insert(s.ChildList.end(), ids.begin(), ids.end());
  }
};

class DebugPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    g = {};
    vx::CreateDebugPanel(&panel_, Client(), 13, FakeOwner());
    ASSERT_NE(panel_.Node, nullptr);
    panel_.OnCommand = [](vx::MainWindow*, int32_t id) { g.commands.push_back(id); };
    panel_.AskCommandEnabled = [](vx::MainWindow*, int32_t) {
      ++g.asked;
      return g.enabled;
    };
    panel_.AskShortcutText = [](vx::MainWindow*, int32_t id) { return u"key " + vx::U16(std::to_string(id)); };
    panel_.OnGoToLine = [](vx::MainWindow*, const std::u16string& path, int32_t line) { g.goTo.emplace_back(path, line); };
    panel_.OnRemoveBreakpoint = [](vx::MainWindow*, int32_t index) { g.removed.push_back(index); };
    vxWidget_SetBounds(panel_.Node, 0, 0, 640, 400);
    vx::SetDebugPanelTexts(&panel_);
    vx::RefreshDebugToolbar(&panel_);
    Pump();
  }
  void TearDown() override {
    vxWidget_Destroy(panel_.Node);
    PanelTest::TearDown();
  }
  VX_WIDGET* List(int i) const { return panel_.Lists[i]; }
  std::u16string Text(int list, int64_t row, int col = 0) const {
    return col == 0 ? vxListTree_GetItemText(List(list), row) : vxListTree_GetCellText(List(list), row, col);
  }
  int64_t Find(int list, const std::u16string& text) const {
    for (int64_t r = 0; r < vxListTree_GetCount(List(list)); ++r)
      if (Text(list, r) == text) return r;
    return -1;
  }
  // Expands a row as the user does: the Right key on the current row.
  void Expand(int list, int64_t row) {
    vxListTree_SetCurSel(List(list), row);
    vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(List(list)));
    Press(Host(), SDLK_RIGHT);
  }
  void ClickButton(VX_WIDGET* toolbar, int32_t index) {
    VXRECT r{};
    ASSERT_TRUE(vxToolbar_GetButtonRect(toolbar, index, &r));
    const VXPOINT o = Origin(toolbar);
    Click(Host(), static_cast<float>(o.x + (r.left + r.right) / 2), static_cast<float>(o.y + (r.top + r.bottom) / 2));
  }
  void ClickHeader(int list, int column) {
    static const int left[] = {0, 180, 400};
    const VXPOINT o = Origin(vxListTree_GetHeader(List(list)));
    Click(Host(), static_cast<float>(o.x + left[column] + 40), static_cast<float>(o.y + 8));
  }
  DebugPanel panel_;
  FakeStop stop_;
};

TEST_F(DebugPanelTest, ToolbarLabelsTooltipsCaptionsAndEnabling) {
  EXPECT_EQ(panel_.Node->id, -13);
  EXPECT_EQ(panel_.Splitter->id, 2);
  ASSERT_EQ(vxToolbar_GetCount(panel_.Toolbar), 9);
  const char16_t* labels[] = {u"Continue", u"Break", u"Stop Debugging", u"", u"Step", u"Step Over", u"Step Out", u"",
                              u"Run to Cursor"};
  const int32_t ids[] = {115, 116, 117, 0, 118, 119, 120, 0, 121};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(vxToolbar_GetButtonId(panel_.Toolbar, i), ids[i]);
    if (ids[i] == 0) continue;
    EXPECT_EQ(vxToolbar_GetButtonText(panel_.Toolbar, i), labels[i]);
    EXPECT_EQ(vxToolbar_GetButtonTooltip(panel_.Toolbar, i), u"key " + vx::U16(std::to_string(ids[i])));
    EXPECT_FALSE(vxToolbar_IsButtonEnabled(panel_.Toolbar, i));
  }
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListLocals), 1), u"Value");
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListStack), 0), u"Function");
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListBreakpoints), 2), u"Text");
  EXPECT_EQ(vxTabBar_GetTabText(panel_.RightTabs, 1), u"Breakpoints");
  EXPECT_EQ(vxToolbar_GetButtonTooltip(panel_.BreakpointToolbar, 1), u"Delete All Breakpoints");
  // Add Watch always; Delete Watch, Remove Breakpoint and Delete All need something to act on.
  EXPECT_TRUE(vxToolbar_IsButtonEnabled(panel_.WatchToolbar, 0));
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(panel_.WatchToolbar, 1));
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(panel_.BreakpointToolbar, 0));
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(panel_.BreakpointToolbar, 1));
  g.enabled = true;
  vx::RefreshDebugToolbar(&panel_);
  EXPECT_TRUE(vxToolbar_IsButtonEnabled(panel_.Toolbar, 4));
  // A click hands the command to the owner.
  ClickButton(panel_.Toolbar, 5);
  EXPECT_EQ(g.commands, std::vector<int32_t>{vx::kCmdStepOver});
  // The small toolbars show with their tab only.
  EXPECT_FALSE(panel_.WatchToolbar->visible);
  vx::SelectDebugLeftTab(&panel_, 2);
  EXPECT_TRUE(panel_.WatchToolbar->visible);
  EXPECT_TRUE(List(vx::kDebugListWatch)->visible);
  EXPECT_FALSE(List(vx::kDebugListLocals)->visible);
  vx::SelectDebugLeftTab(&panel_, 3);  // ignored
  EXPECT_EQ(panel_.LeftTab, 2);
  vx::SelectDebugRightTab(&panel_, 4);
  EXPECT_TRUE(panel_.BreakpointToolbar->visible);
  Shot(Host(), "debug_panel_idle");
}

TEST_F(DebugPanelTest, TheDividerStopsShortOfEitherEdgeAndKeepsItsShare) {
  const int32_t W = 640, D = 5, M = 120;
  EXPECT_EQ(panel_.Splitter->x, static_cast<int32_t>(std::lround((W - D) * 0.6)));
  const VXPOINT o = Origin(panel_.Splitter);
  const float y = static_cast<float>(o.y + 40);
  for (const auto& [to, expected] : std::vector<std::pair<float, int32_t>>{{5.0f, M}, {635.0f, W - D - M}}) {
    Down(Host(), static_cast<float>(Origin(panel_.Splitter).x + 2), y);
    MoveTo(Host(), (to + Origin(panel_.Splitter).x) / 2, y);
    MoveTo(Host(), to, y);
    Up(Host(), to, y);
    EXPECT_EQ(panel_.Splitter->x, expected);
    EXPECT_EQ(List(vx::kDebugListLocals)->width, expected);
    EXPECT_EQ(List(vx::kDebugListStack)->x, expected + D);
  }
  // Resizing keeps the left side's share.
  Down(Host(), static_cast<float>(Origin(panel_.Splitter).x + 2), y);
  MoveTo(Host(), 300, y);
  Up(Host(), 300, y);
  const float share = panel_.SplitRatio;
  vxWidget_SetBounds(panel_.Node, 0, 0, 900, 400);
  EXPECT_FLOAT_EQ(panel_.SplitRatio, share);
  EXPECT_EQ(panel_.Splitter->x, static_cast<int32_t>(std::lround((900 - D) * share)));
}

TEST_F(DebugPanelTest, WatchesWithoutASession) {
  vx::AddWatch(&panel_, u"count");
  vx::AddWatch(&panel_, u"total");
  VX_WIDGET* watch = List(vx::kDebugListWatch);
  ASSERT_EQ(vxListTree_GetCount(watch), 2);
  EXPECT_EQ(Text(vx::kDebugListWatch, 1), u"total");
  EXPECT_EQ(Text(vx::kDebugListWatch, 1, 1), u"");  // no values without a session
  // Add Watch opens an empty row for typing.
  ClickButton(panel_.WatchToolbar, 0);
  ASSERT_EQ(panel_.Watches.size(), 3u);
  EXPECT_TRUE(vxListTree_IsEditing(watch));
  EXPECT_EQ(vxListTree_GetEditingRow(watch), 2);
  Type(Host(), "sum");
  Press(Host(), SDLK_RETURN);
  Pump();
  EXPECT_EQ(panel_.Watches[2], u"sum");
  EXPECT_EQ(Text(vx::kDebugListWatch, 2), u"sum");
  // Only blanks remove the watch.
  vxListTree_EditLabel(watch, 0, 0);
  vxListTree_SetEditColumn(watch, 0);
  ASSERT_TRUE(vxListTree_IsEditing(watch));
  Press(Host(), SDLK_A, SDL_KMOD_LCTRL);
  Type(Host(), "   ");
  Press(Host(), SDLK_RETURN);
  Pump();
  EXPECT_EQ(panel_.Watches, (std::vector<std::u16string>{u"total", u"sum"}));
  // Delete Watch removes the current row's watch.
  vxListTree_SetCurSel(watch, 1);
  vx::RefreshDebugToolbar(&panel_);
  EXPECT_TRUE(vxToolbar_IsButtonEnabled(panel_.WatchToolbar, 1));
  ClickButton(panel_.WatchToolbar, 1);
  EXPECT_EQ(panel_.Watches, std::vector<std::u16string>{u"total"});
  vx::DeleteWatch(&panel_, 5);  // out of range: nothing
  EXPECT_EQ(panel_.Watches.size(), 1u);
  // Del on a watch row deletes it too; while a watch is typed, Del edits the text.
  vx::AddWatch(&panel_, u"sum");
  vxListTree_EditLabel(watch, 1, 0);
  ASSERT_TRUE(vxListTree_IsEditing(watch));
  Press(Host(), SDLK_HOME);
  Press(Host(), SDLK_DELETE);
  Press(Host(), SDLK_RETURN);
  Pump();
  EXPECT_EQ(panel_.Watches, (std::vector<std::u16string>{u"total", u"um"}));
  vxListTree_SetCurSel(watch, 0);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(watch));
  Press(Host(), SDLK_DELETE);
  EXPECT_EQ(panel_.Watches, std::vector<std::u16string>{u"um"});
  EXPECT_EQ(Text(vx::kDebugListWatch, 0), u"um");
}

// Del in the Watch list leaves the watch that took the deleted one's place
// current (the one before, for the last), so Del goes on deleting; it once
// left no row current and the next Del did nothing.
TEST_F(DebugPanelTest, DelGoesOnDeletingWatchesFromTheCurrentOne) {
  for (const char16_t* e : {u"alpha", u"beta", u"gamma", u"delta"}) vx::AddWatch(&panel_, e);
  VX_WIDGET* watch = List(vx::kDebugListWatch);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(watch));
  Press(Host(), SDLK_HOME);
  Press(Host(), SDLK_DOWN);
  ASSERT_EQ(vxListTree_GetCurSel(watch), 1);
  const struct {
    std::vector<std::u16string> left;
    const char16_t* current;
  } steps[] = {
      {{u"alpha", u"gamma", u"delta"}, u"gamma"},
      {{u"alpha", u"delta"}, u"delta"},
      {{u"alpha"}, u"alpha"},
      {{}, nullptr},
  };
  for (const auto& step : steps) {
    Press(Host(), SDLK_DELETE);
    ASSERT_EQ(panel_.Watches, step.left);
    const int64_t row = vxListTree_GetCurSel(watch);
    if (!step.current) {
      EXPECT_EQ(row, -1);
      continue;
    }
    EXPECT_EQ(Text(vx::kDebugListWatch, row), step.current);
    EXPECT_TRUE(vxToolbar_IsButtonEnabled(panel_.WatchToolbar, 1)) << "Delete Watch stays enabled";
  }
}

// Escape abandons a watch that Add Watch opened, typed into or not; on an
// existing watch it keeps the expression as it was.
TEST_F(DebugPanelTest, EscapeLeavesNoNewWatchRow) {
  vx::AddWatch(&panel_, u"count");
  VX_WIDGET* watch = List(vx::kDebugListWatch);
  for (const char* typed : {"", "sum"}) {
    SCOPED_TRACE(typed);
    ClickButton(panel_.WatchToolbar, 0);
    ASSERT_TRUE(vxListTree_IsEditing(watch));
    ASSERT_EQ(vxListTree_GetCount(watch), 2);
    Type(Host(), typed);
    Press(Host(), SDLK_ESCAPE);
    Pump();
    EXPECT_FALSE(vxListTree_IsEditing(watch));
    EXPECT_EQ(panel_.Watches, std::vector<std::u16string>{u"count"});
    ASSERT_EQ(vxListTree_GetCount(watch), 1);
    EXPECT_EQ(Text(vx::kDebugListWatch, 0), u"count");
  }
  // A second Add Watch after that still opens its row, and Enter keeps it.
  ClickButton(panel_.WatchToolbar, 0);
  Type(Host(), "total");
  Press(Host(), SDLK_RETURN);
  Pump();
  EXPECT_EQ(panel_.Watches, (std::vector<std::u16string>{u"count", u"total"}));
  vxListTree_SetCurSel(watch, 0);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(watch));
  Press(Host(), SDLK_RETURN);  // opens the edit of the row
  ASSERT_TRUE(vxListTree_IsEditing(watch));
  Type(Host(), "x");
  Press(Host(), SDLK_ESCAPE);
  Pump();
  EXPECT_EQ(panel_.Watches, (std::vector<std::u16string>{u"count", u"total"}));
  EXPECT_EQ(vxListTree_GetCount(watch), 2);
}

// The end of a session refills the Watch list: a watch being typed stays
// open with its text and caret, and Enter or Escape then do what they did.
TEST_F(DebugPanelTest, AWatchBeingTypedOutlivesARefillOfTheList) {
  vx::AddWatch(&panel_, u"count");
  VX_WIDGET* watch = List(vx::kDebugListWatch);
  ClickButton(panel_.WatchToolbar, 0);
  Type(Host(), "tl");
  Press(Host(), SDLK_LEFT);
  vx::ClearDebugSession(&panel_);
  ASSERT_TRUE(vxListTree_IsEditing(watch));
  EXPECT_EQ(vxListTree_GetEditingRow(watch), 1);
  Type(Host(), "ota");  // at the caret, before the l
  Press(Host(), SDLK_RETURN);
  Pump();
  EXPECT_EQ(panel_.Watches, (std::vector<std::u16string>{u"count", u"total"}));

  vxListTree_SetCurSel(watch, 0);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(watch));
  Press(Host(), SDLK_RETURN);
  Press(Host(), SDLK_END);
  Type(Host(), "er");
  vx::RefreshWatchList(&panel_);
  ASSERT_TRUE(vxListTree_IsEditing(watch));
  EXPECT_EQ(vxTextBox_GetText(vxListTree_GetEditBox(watch)), u"counter");
  Press(Host(), SDLK_ESCAPE);
  Pump();
  EXPECT_FALSE(vxListTree_IsEditing(watch));
  EXPECT_EQ(panel_.Watches, (std::vector<std::u16string>{u"count", u"total"}));
}

TEST_F(DebugPanelTest, BreakpointListCommands) {
  vx::SelectDebugRightTab(&panel_, 4);
  VX_WIDGET* list = List(vx::kDebugListBreakpoints);
  vx::SetBreakpointList(&panel_, {{u"/p/a.vexa", 3, u"print a"}, {u"C:\\p\\b.vexa", 9, u"x = 1"}, {u"/p/c.vexa", 1, u"y"}});
  ASSERT_EQ(vxListTree_GetCount(list), 3);
  EXPECT_EQ(Text(vx::kDebugListBreakpoints, 1), u"b.vexa");
  EXPECT_EQ(Text(vx::kDebugListBreakpoints, 1, 1), u"9");
  EXPECT_EQ(Text(vx::kDebugListBreakpoints, 1, 2), u"x = 1");
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(panel_.BreakpointToolbar, 0));  // no current row
  EXPECT_TRUE(vxToolbar_IsButtonEnabled(panel_.BreakpointToolbar, 1));
  ClickButton(panel_.BreakpointToolbar, 0);
  EXPECT_TRUE(g.removed.empty());
  vxListTree_SetCurSel(list, 2);
  vx::RefreshDebugToolbar(&panel_);
  ClickButton(panel_.BreakpointToolbar, 0);
  ClickButton(panel_.BreakpointToolbar, 1);
  EXPECT_EQ(g.removed, (std::vector<int32_t>{2, -1}));
  // Enter on a row shows its place.
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(list));
  Press(Host(), SDLK_RETURN);
  ASSERT_EQ(g.goTo.size(), 1u);
  EXPECT_EQ(g.goTo[0], std::make_pair(std::u16string(u"/p/c.vexa"), 1));
  // Fewer rows: the last becomes current; none: no current row.
  vx::SetBreakpointList(&panel_, {{u"/p/a.vexa", 3, u"print a"}});
  EXPECT_EQ(vxListTree_GetCurSel(list), 0);
  vx::SetBreakpointList(&panel_, {});
  EXPECT_EQ(vxListTree_GetCurSel(list), -1);
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(panel_.BreakpointToolbar, 1));
}

TEST_F(DebugPanelTest, CallStackAndFrames) {
  stop_.Begin();
  FakeStop::Locals(0, {FakeStop::Plain("count", "21")});
  FakeStop::Locals(1, {FakeStop::Plain("inner", "5")});
  {
    // Code without a symbol in the toolkit: the session gives it no name.
    vx::DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    s.Frames.push_back({3, "", "", 0, 0x7FF00A0, "libvxcontrols.so.1"});
  }
  vx::ShowDebugStop(&panel_);
  VX_WIDGET* stack = List(vx::kDebugListStack);
  ASSERT_EQ(vxListTree_GetCount(stack), 3);
  EXPECT_EQ(Text(vx::kDebugListStack, 0, 1), u"7");
  EXPECT_EQ(Text(vx::kDebugListStack, 0, 2), u"main.vexa");
  EXPECT_EQ(Text(vx::kDebugListStack, 1), u"helper");
  EXPECT_EQ(Text(vx::kDebugListStack, 1, 2), u"");
  EXPECT_EQ(Text(vx::kDebugListStack, 2), u"1 frame in vxcontrols");  // told by its library
  EXPECT_EQ(vxListTree_GetCurSel(stack), 0);
  EXPECT_TRUE(g.goTo.empty());  // making row 0 current selects nothing
  EXPECT_EQ(Text(vx::kDebugListLocals, 0), u"count");
  // A frame without source: its locals, but no place to show.
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(stack));
  Press(Host(), SDLK_DOWN);
  EXPECT_EQ(panel_.CurrentFrame, 1);
  EXPECT_TRUE(g.goTo.empty());
  EXPECT_EQ(Text(vx::kDebugListLocals, 0), u"inner");
  EXPECT_EQ(vx::ViewRowOf(&panel_, vx::kDebugListLocals, 0)->Key, u"L1:inner");
  Press(Host(), SDLK_UP);
  ASSERT_EQ(g.goTo.size(), 1u);
  EXPECT_EQ(g.goTo[0], std::make_pair(std::u16string(u"/src/prog/main.vexa"), 7));
  // The session ends: the stack and variables go, the watches stay without values.
  vx::AddWatch(&panel_, u"count");
  EXPECT_EQ(Text(vx::kDebugListWatch, 0, 1), u"21");
  FakeStop::Reset();
  vx::ClearDebugSession(&panel_);
  EXPECT_EQ(vxListTree_GetCount(stack), 0);
  EXPECT_EQ(vxListTree_GetCount(List(vx::kDebugListLocals)), 0);
  EXPECT_EQ(Text(vx::kDebugListWatch, 0), u"count");
  EXPECT_EQ(Text(vx::kDebugListWatch, 0, 1), u"");
  EXPECT_EQ(panel_.ShownStop, -1);
}

// The owner's go-to puts the keys into its editor, as the main window does.
// The arrow keys still walk the stack (each frame's line shown, the keys
// kept by the list); Enter and a double click go to the frame and leave the
// keys with the editor, so the next key edits there, not before.
TEST_F(DebugPanelTest, TheArrowKeysWalkTheStackAndEnterGoesToTheFrame) {
  stop_.Begin();
  {
    vx::DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    s.Frames.insert(s.Frames.begin(), {9, "Twice", "/src/prog/util/util.vexa", 3, 0x2000, "prog"});
  }
  FakeStop::Locals(0, {FakeStop::Plain("r", "4")});
  FakeStop::Locals(1, {FakeStop::Plain("count", "21")});
  FakeStop::Locals(2, {FakeStop::Plain("inner", "5")});
  static VX_WIDGET* editor;
  editor = vxListTree_Create(Client(), 77);
  vxWidget_SetBounds(editor, 0, 420, 200, 60);
  panel_.OnGoToLine = [](vx::MainWindow*, const std::u16string& path, int32_t line) {
    g.goTo.emplace_back(path, line);
    vxHost_SetFocus(editor->host, vxListTree_GetRowsWidget(editor));
  };
  vx::ShowDebugStop(&panel_);
  VX_WIDGET* stack = List(vx::kDebugListStack);
  VX_WIDGET* rows = vxListTree_GetRowsWidget(stack);
  ASSERT_EQ(vxListTree_GetCount(stack), 3);
  vxHost_SetFocus(Host(), rows);
  const struct {
    SDL_Keycode key;
    int32_t frame;
    const char16_t* local;
    size_t goTo;  // go-tos so far
  } walk[] = {{SDLK_DOWN, 1, u"count", 1}, {SDLK_DOWN, 2, u"inner", 1}, {SDLK_UP, 1, u"count", 2}, {SDLK_UP, 0, u"r", 3}};
  for (const auto& step : walk) {
    SCOPED_TRACE(step.frame);
    Press(Host(), step.key);
    EXPECT_EQ(panel_.CurrentFrame, step.frame);
    EXPECT_EQ(Text(vx::kDebugListLocals, 0), step.local);
    EXPECT_EQ(g.goTo.size(), step.goTo);
    EXPECT_EQ(vxHost_Focus(Host()), rows) << "the keys stay with the stack";
  }
  EXPECT_EQ(g.goTo.back(), std::make_pair(std::u16string(u"/src/prog/util/util.vexa"), 3));
  Press(Host(), SDLK_DOWN);
  Press(Host(), SDLK_RETURN);
  ASSERT_EQ(g.goTo.size(), 5u);
  EXPECT_EQ(g.goTo.back(), std::make_pair(std::u16string(u"/src/prog/main.vexa"), 7));
  EXPECT_EQ(vxHost_Focus(Host()), vxListTree_GetRowsWidget(editor)) << "Enter hands the keys to the editor";
  // A double click on the first row: selected (its line shown), then gone to.
  const VXPOINT o = Origin(rows);
  const float y = static_cast<float>(o.y + vxListTree_GetRowHeightPx(stack) / 2);
  DoubleClick(Host(), static_cast<float>(o.x + 30), y);
  EXPECT_EQ(panel_.CurrentFrame, 0);
  ASSERT_EQ(g.goTo.size(), 7u);
  EXPECT_EQ(g.goTo.back(), std::make_pair(std::u16string(u"/src/prog/util/util.vexa"), 3));
  EXPECT_EQ(vxHost_Focus(Host()), vxListTree_GetRowsWidget(editor));
  vxWidget_Destroy(editor);
}

// A GUI handler's stack: the program's own frames row by row, the runs of
// frames without vexa source (the toolkit's C++, the system's) one row per
// library, a lone named one by its name, a lone one without name or library
// by its address. A folded row stands for its first frame.
TEST_F(DebugPanelTest, FramesWithoutVexaSourceFoldIntoOneRowPerLibrary) {
  stop_.Begin();
  {
    vx::DebugSession& s = TheDebugSession();
    std::lock_guard lock(s.Tables);
    s.Frames = {{1, "Form.btnGo_Click", "/p/frmMain/frmMain.vexa", 12, 0x401000, "app"},
                {2, "vxcapi::Forward<void (*)(VX_WIDGET*)>", "", 0, 0x7F0000001000, "libvxcontrols.so.1"},
                {3, "vxButton_Click", "/src/vxButton.cpp", 88, 0x7F0000002000, "libvxcontrols.so.1"},
                {4, "", "", 0, 0x7F0000003000, "libvxcontrols.so.1"},
                {5, "SDL_PumpEvents", "", 0, 0x7F1000000000, "libSDL3.so.0"},
                {6, "main", "/p/main.vexa", 5, 0x401100, "app"},
                {7, "", "", 0, 0x7FFF00001000, ""},
                {8, "Form.Show", "/p/frmMain/frmMain.vexa", 3, 0x401200, "app"},
                {9, "__libc_start_call_main", "", 0, 0x7F2000001000, "libc.so.6"},
                {10, "__libc_start_main_impl", "", 0, 0x7F2000002000, "libc.so.6"}};
  }
  vx::ShowDebugStop(&panel_);
  VX_WIDGET* stack = List(vx::kDebugListStack);
  const struct {
    const char16_t* text;
    const char16_t* line;
    int64_t frame;
  } rows[] = {{u"Form.btnGo_Click", u"12", 0}, {u"3 frames in vxcontrols", u"", 1}, {u"SDL_PumpEvents", u"", 4},
              {u"main", u"5", 5},          {u"&h7FFF00001000", u"", 6},      {u"Form.Show", u"3", 7},
              {u"2 frames in libc", u"", 8}};
  ASSERT_EQ(vxListTree_GetCount(stack), static_cast<int64_t>(std::size(rows)));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(vx::kDebugListStack, static_cast<int64_t>(i)), rows[i].text);
    EXPECT_EQ(Text(vx::kDebugListStack, static_cast<int64_t>(i), 1), rows[i].line);
    EXPECT_EQ(static_cast<int64_t>(vxListTree_GetItemData(stack, static_cast<int64_t>(i))), rows[i].frame);
  }
  // Down from the handler reaches the toolkit's row: its first frame, no place to show.
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(stack));
  Press(Host(), SDLK_DOWN);
  EXPECT_EQ(panel_.CurrentFrame, 1);
  EXPECT_TRUE(g.goTo.empty());
  Press(Host(), SDLK_DOWN);
  Press(Host(), SDLK_DOWN);
  EXPECT_EQ(panel_.CurrentFrame, 5);
  ASSERT_EQ(g.goTo.size(), 1u);
  EXPECT_EQ(g.goTo[0], std::make_pair(std::u16string(u"/p/main.vexa"), 5));
}

TEST_F(DebugPanelTest, LargeArraysArePagedAndLongMemberListsCapped) {
  stop_.Begin();
  FakeStop::Locals(0, {FakeStop::Array("hundred", 100), FakeStop::Array("more", 101), FakeStop::Array("huge", 250000),
                       FakeStop::Record("wide", 250)});
  vx::ShowDebugStop(&panel_);
  VX_WIDGET* locals = List(vx::kDebugListLocals);
  ASSERT_EQ(vxListTree_GetCount(locals), 8);  // four rows, each with its placeholder

  Expand(vx::kDebugListLocals, Find(vx::kDebugListLocals, u"hundred"));
  EXPECT_EQ(vxListTree_GetChildCount(locals, Find(vx::kDebugListLocals, u"hundred")), 100);

  const int64_t more = Find(vx::kDebugListLocals, u"more");
  Expand(vx::kDebugListLocals, more);
  ASSERT_EQ(vxListTree_GetChildCount(locals, more), 2);
  EXPECT_EQ(Text(vx::kDebugListLocals, more + 1), u"[0 .. 99]");
  EXPECT_EQ(Text(vx::kDebugListLocals, more + 1, 1), u"100 elements");
  EXPECT_EQ(Text(vx::kDebugListLocals, more + 3), u"[100 .. 100]");
  EXPECT_EQ(Text(vx::kDebugListLocals, more + 3, 1), u"1 elements");
  EXPECT_EQ(vx::ViewRowOf(&panel_, vx::kDebugListLocals, more + 3)->Key, u"L0:more#100-100");

  const int64_t huge = Find(vx::kDebugListLocals, u"huge");
  Expand(vx::kDebugListLocals, huge);
  ASSERT_EQ(vxListTree_GetChildCount(locals, huge), 25);
  const int64_t last = Find(vx::kDebugListLocals, u"[240000 .. 249999]");
  ASSERT_GT(last, huge);
  EXPECT_EQ(Text(vx::kDebugListLocals, last, 1), u"10000 elements");
  Expand(vx::kDebugListLocals, huge + 1);  // [0 .. 9999]
  EXPECT_EQ(vxListTree_GetChildCount(locals, huge + 1), 100);
  EXPECT_EQ(Text(vx::kDebugListLocals, huge + 2), u"[0 .. 99]");

  // Pages are named by the indices of the elements in them, whatever the
  // lower bounds, one list of indices per element when there are more
  // dimensions, the last varying fastest.
  const struct {
    const char* name;
    const char* bounds;
    std::vector<std::u16string> pages;
    std::u16string firstOfLast;  // the first element of the last page
  } bounded[] = {
      {"fromOne", "1 to 250", {u"[1 .. 100]", u"[101 .. 200]", u"[201 .. 250]"}, u"fromOne(201)"},
      {"below", "-5 to 99", {u"[-5 .. 94]", u"[95 .. 99]"}, u"below(95)"},
      {"grid", "1 to 101, 0 to 1", {u"[(1, 0) .. (50, 1)]", u"[(51, 0) .. (100, 1)]", u"[(101, 0) .. (101, 1)]"},
       u"grid(101, 0)"},
  };
  for (const auto& b : bounded) {
    SCOPED_TRACE(b.name);
    stop_.Begin();
    FakeStop::Locals(0, {FakeStop::Array(b.name, b.bounds)});
    vx::ShowDebugStop(&panel_);
    Expand(vx::kDebugListLocals, 0);
    std::vector<std::u16string> pages;
    for (int64_t i = 1; i < vxListTree_GetCount(locals); ++i)
      if (vxListTree_GetItemLevel(locals, i) == 1) pages.push_back(Text(vx::kDebugListLocals, i));
    EXPECT_EQ(pages, b.pages);
    const int64_t last = Find(vx::kDebugListLocals, b.pages.back());
    Expand(vx::kDebugListLocals, last);
    EXPECT_EQ(Text(vx::kDebugListLocals, last + 1), b.firstOfLast);
  }
  stop_.Begin();
  FakeStop::Locals(0, {FakeStop::Record("wide", 250)});
  vx::ShowDebugStop(&panel_);

  const int64_t wide = Find(vx::kDebugListLocals, u"wide");
  Expand(vx::kDebugListLocals, wide);
  ASSERT_EQ(vxListTree_GetChildCount(locals, wide), 201);
  const int64_t dim = wide + 201;
  EXPECT_EQ(Text(vx::kDebugListLocals, dim), u"");
  EXPECT_EQ(Text(vx::kDebugListLocals, dim, 1), u"50 more not shown");
  EXPECT_EQ(vxListTree_SetCurSel(locals, dim), -1);  // cannot be selected
  EXPECT_EQ(vx::ViewRowOf(&panel_, vx::kDebugListLocals, wide + 1)->Key, u"L0:wide.m0");
  // Collapsing and expanding again fetches nothing and keeps the children.
  const size_t records = panel_.ViewRows.size();
  vxListTree_SetCurSel(locals, wide);
  Press(Host(), SDLK_LEFT);
  Press(Host(), SDLK_RIGHT);
  EXPECT_EQ(panel_.ViewRows.size(), records);
  EXPECT_EQ(vxListTree_GetChildCount(locals, wide), 201);
  Shot(Host(), "debug_panel_paging");
}

// A variable with members shows the mark that opens it, and a click on
// the mark opens it, in each of the three variable lists; a plain value
// shows none, and a click there only selects its row. The lists once
// showed no mark at all, and the mouse could not open a record.
TEST_F(DebugPanelTest, AClickOnARecordsMarkOpensItInEachVariableList) {
  stop_.Begin();
  FakeStop::Locals(0, {FakeStop::Plain("count", "1"), FakeStop::Record("pair", 2)});
  FakeStop::Globals({FakeStop::Plain("total", "5"), FakeStop::Record("pair", 2)});
  vx::AddWatch(&panel_, u"count");
  vx::AddWatch(&panel_, u"pair");
  vx::ShowDebugStop(&panel_);
  const VXTHEME_COLORS theme = vxWidget_ControlTheme(List(vx::kDebugListLocals));
  for (int32_t list : {vx::kDebugListLocals, vx::kDebugListGlobals, vx::kDebugListWatch}) {
    SCOPED_TRACE(list);
    vx::SelectDebugLeftTab(&panel_, list);
    Pump();
    VX_WIDGET* rows = List(list);
    ASSERT_EQ(vxListTree_GetCount(rows), 3);  // a plain value, a record and its placeholder
    const VXPOINT o = Origin(vxListTree_GetRowsWidget(rows));
    // The mark's cell: the first 16 units of a row.
    auto markPixels = [&](int64_t row) {
      const VXRECT cell{o.x, o.y + static_cast<int32_t>(row) * 22, o.x + 16, o.y + static_cast<int32_t>(row + 1) * 22};
      return (cell.right - cell.left) * (cell.bottom - cell.top) - CountColor(Host(), cell, theme.Window);
    };
    MoveTo(Host(), 600, 390);  // no row under the pointer
    EXPECT_EQ(markPixels(0), 0) << "a plain value shows no mark";
    EXPECT_GT(markPixels(1), 0) << "a record shows its mark";
    ASSERT_TRUE(vxListTree_IsCollapsed(rows, 1));
    Click(Host(), static_cast<float>(o.x + 8), static_cast<float>(o.y + 0 * 22 + 11));
    EXPECT_EQ(vxListTree_GetCount(rows), 3) << "a click beside a plain value opens nothing";
    Click(Host(), static_cast<float>(o.x + 8), static_cast<float>(o.y + 1 * 22 + 11));
    EXPECT_FALSE(vxListTree_IsCollapsed(rows, 1));
    ASSERT_EQ(vxListTree_GetCount(rows), 4);
    EXPECT_EQ(Text(list, 2), u"m0");
    EXPECT_EQ(Text(list, 3), u"m1");
  }
  Shot(Host(), "debug_panel_record_marks");
}

TEST_F(DebugPanelTest, AStepKeepsExpansionsAndMarksChangedValues) {
  stop_.Begin();
  FakeStop::Locals(0, {FakeStop::Plain("count", "1"), FakeStop::Record("pair", 2)});
  vx::ShowDebugStop(&panel_);
  Expand(vx::kDebugListLocals, Find(vx::kDebugListLocals, u"pair"));
  ASSERT_EQ(Find(vx::kDebugListLocals, u"m1"), 3);
  vxListTree_SetCurSel(List(vx::kDebugListLocals), -1);

  // The next stop: count changed, a new variable appeared.
  stop_.Begin();
  FakeStop::Locals(0, {FakeStop::Plain("count", "2"), FakeStop::Record("pair", 2), FakeStop::Plain("fresh", "9")});
  vx::ShowDebugStop(&panel_);
  const int64_t pair = Find(vx::kDebugListLocals, u"pair");
  EXPECT_FALSE(vxListTree_IsCollapsed(List(vx::kDebugListLocals), pair));
  EXPECT_EQ(vxListTree_GetChildCount(List(vx::kDebugListLocals), pair), 2);
  EXPECT_TRUE(vx::ViewRowOf(&panel_, vx::kDebugListLocals, Find(vx::kDebugListLocals, u"count"))->Changed);
  EXPECT_FALSE(vx::ViewRowOf(&panel_, vx::kDebugListLocals, pair)->Changed);
  EXPECT_FALSE(vx::ViewRowOf(&panel_, vx::kDebugListLocals, Find(vx::kDebugListLocals, u"fresh"))->Changed);
  // The changed value paints in the theme's Error colour (a red here), the rest does not.
  const VXPOINT o = Origin(vxListTree_GetRowsWidget(List(vx::kDebugListLocals)));
  vxHost_Render(Host(), false);
  SDL_Surface* shot = vxScreenshot_Capture(Host());
  auto reddish = [&](int64_t row, int32_t left, int32_t right) {
    int32_t n = 0;
    for (int32_t y = o.y + static_cast<int32_t>(row) * 22; y < o.y + static_cast<int32_t>(row + 1) * 22; ++y)
      for (int32_t x = o.x + left; x < o.x + right; ++x) {
        const uint32_t c = vxScreenshot_Pixel(shot, x, y);
        const int r = (c >> 16) & 0xFF, gr = (c >> 8) & 0xFF, b = c & 0xFF;
        n += r > gr + 60 && r > b + 60;
      }
    return n;
  };
  const int64_t countRow = Find(vx::kDebugListLocals, u"count");
  EXPECT_GT(reddish(countRow, 180, 240), 0);
  EXPECT_EQ(reddish(countRow, 0, 180), 0);
  EXPECT_EQ(reddish(Find(vx::kDebugListLocals, u"fresh"), 180, 240), 0);
  SDL_DestroySurface(shot);
  Shot(Host(), "debug_panel_changed");

  // While the program runs nothing is expanded and watches show no values.
  vx::AddWatch(&panel_, u"count");
  vx::AddWatch(&panel_, u"nosuch");
  vx::AddWatch(&panel_, u"");
  EXPECT_EQ(Text(vx::kDebugListWatch, 0, 1), u"2");
  EXPECT_EQ(Text(vx::kDebugListWatch, 1, 1), u"<not in scope>");
  EXPECT_EQ(Text(vx::kDebugListWatch, 2, 1), u"");
  TheDebugSession().Running = true;
  vx::RefreshWatchList(&panel_);
  EXPECT_EQ(Text(vx::kDebugListWatch, 0, 1), u"");
  EXPECT_EQ(Text(vx::kDebugListWatch, 1, 1), u"");
  const size_t records = panel_.ViewRows.size();
  vx::ExpandVariableRow(&panel_, vx::kDebugListLocals, pair);
  EXPECT_EQ(panel_.ViewRows.size(), records);
}

TEST_F(DebugPanelTest, SortingByAColumnTitle) {
  stop_.Begin();
  FakeStop::Locals(0, {FakeStop::Plain("beta", "3"), FakeStop::Plain("Alpha", "7"), FakeStop::Plain("gamma", "1")});
  FakeStop::Globals({FakeStop::Plain("zed", "0")});
  vx::ShowDebugStop(&panel_);
  auto names = [&] {
    std::vector<std::u16string> r;
    for (int64_t i = 0; i < vxListTree_GetCount(List(vx::kDebugListLocals)); ++i) r.push_back(Text(vx::kDebugListLocals, i));
    return r;
  };
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"beta", u"Alpha", u"gamma"}));
  ClickHeader(vx::kDebugListLocals, 0);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListLocals), 0), u"Name \u2191");
  ClickHeader(vx::kDebugListLocals, 0);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"gamma", u"beta", u"Alpha"}));
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListLocals), 0), u"Name \u2193");
  ClickHeader(vx::kDebugListLocals, 1);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"gamma", u"beta", u"Alpha"}));  // values 1, 3, 7
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListLocals), 0), u"Name");
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListLocals), 1), u"Value \u2191");
  // Only Locals and Globals sort.
  vx::SelectDebugLeftTab(&panel_, 2);
  ClickHeader(vx::kDebugListWatch, 0);
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListWatch), 0), u"Name");
  EXPECT_EQ(vxListTree_GetColumnText(List(vx::kDebugListGlobals), 0), u"Name");
  // The globals are read only once their list shows: listing them is slow.
  EXPECT_EQ(vxListTree_GetCount(List(vx::kDebugListGlobals)), 0);
  vx::SelectDebugLeftTab(&panel_, vx::kDebugListGlobals);
  ASSERT_EQ(vxListTree_GetCount(List(vx::kDebugListGlobals)), 1);
  EXPECT_EQ(Text(vx::kDebugListGlobals, 0), u"zed");
}

}  // namespace debug_panel_test
}  // namespace paneltest
