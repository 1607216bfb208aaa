// The form designer used the way its users go through it: a new form from
// the Design menu, controls placed from the toolbox, several selected with
// Shift and Ctrl clicks and arranged from the menu's submenus, copies pasted
// twice, long chains of undo and redo; tab control pages made in the items
// dialog, controls moved between pages, the tab order set in Tab Order mode,
// and the program built from the saved form run to show what was designed.
#include "designer_fixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/formdesigner/itemseditor.h"
#include "design/surface/surface.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_items.h"
#include "mainwin/menus.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace mwtest {
namespace designer_journey_test {

using vexatest::Quote;

// Steps played in the items dialog while it runs modally, one a tick of a
// timer: each gives true when it is done and the next may follow.
class DialogScript {
 public:
  using Step = std::function<bool(vx::ItemsEditor&)>;
  DialogScript(vx::MainWindow& w, std::vector<Step> s) : window_(w), steps_(std::move(s)) {
    timer_ = vxApp_SetTimer(40, OnTick, this);
  }
  ~DialogScript() { vxApp_KillTimer(timer_); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
  bool Done() const { return next_ == steps_.size(); }

  static VX_WIDGET* Field(vx::ItemsEditor& e, const char16_t* key) {
    for (const vx::ItemFieldRow& row : e.rows)
      if (row.key == key) return row.editor;
    return nullptr;
  }
  // A field's text replaced as a person does it: a click into it, Ctrl+A
  // and the new text typed.
  static bool Retype(vx::ItemsEditor& e, const char16_t* key, const char* text) {
    VX_WIDGET* box = Field(e, key);
    if (!box) return false;
    dlgtest::DialogTest::QueueClick(box);
    dlgtest::DialogTest::QueueKey(box->host, SDLK_A, SDL_KMOD_LCTRL);
    sdltest::Push(sdltest::TextEvent(box->host->windowId, SDL_strdup(text)));
    return true;
  }
  static bool Press(VX_WIDGET* button) {
    dlgtest::DialogTest::QueueClick(button);
    return true;
  }

 private:
  static void OnTick(int32_t, void* data) { static_cast<DialogScript*>(data)->Tick(); }
  void Tick() {
    vx::ItemsEditor* e = window_.ItemsEditor.Record;
    if (!e || !e->dialog || !e->modalRunning) return;
    // A step that never comes true ends the dialog rather than the test run.
    if (++ticks_ > 250) {
      vx::EndItemsEditor(*e, false);
      return;
    }
    if (next_ < steps_.size() && steps_[next_](*e)) ++next_;
  }
  vx::MainWindow& window_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int32_t timer_ = 0, ticks_ = 0;
};

class DesignerJourney : public DesignerTest {
 protected:
  // The toolbox's row of TYPE clicked, then the form clicked at (X, Y)
  // design units from its corner: one control more on the form.
  void PlaceAt(DesignSurface* s, std::u16string_view type, int32_t x, int32_t y) {
    const int64_t row = ToolboxRow(type);
    ASSERT_GE(row, 0) << vx::U8(std::u16string(type));
    ClickRow(window.FormPalettes.ToolboxList, row);
    ASSERT_EQ(s->PlaceType, type);
    const size_t before = s->Form.controls.size();
    const VXRECT f = FormRectInCanvas(s);
    CanvasClick(s, f.left + x, f.top + y);
    ASSERT_EQ(s->Form.controls.size(), before + 1) << vx::U8(std::u16string(type));
  }
  // A click on the control with the modifier keys MOD held.
  void ClickHolding(DesignSurface* s, std::u16string_view name, SDL_Keymod mod) {
    SDL_SetModState(mod);
    ClickControl(s, name);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  // The pointer moved over the canvas at (X, Y) from the top-left corner of
  // the control's widget, where a paste with Ctrl+V lands.
  void PointInto(DesignSurface* s, std::u16string_view name, int32_t x, int32_t y) {
    const VXRECT b = WidgetRectInCanvas(s, ControlWidget(s, name));
    VXRECT r{};
    vxWidget_WindowRect(s->CanvasWidget, &r);
    MouseMove(static_cast<float>(r.left + b.left + x), static_cast<float>(r.top + b.top + y));
  }
  // Clicks the tab of PAGE on the tab control NAME, as a user changes pages.
  void ClickTab(DesignSurface* s, std::u16string_view name, int32_t page) {
    VX_WIDGET* tabs = ControlWidget(s, name);
    VX_WIDGET* strip = tabs ? vxTabControl_GetTabBar(tabs) : nullptr;
    ASSERT_NE(strip, nullptr) << vx::U8(std::u16string(name));
    VXRECT tab{};
    ASSERT_TRUE(vxTabBar_GetTabRect(strip, page, &tab));
    const VXRECT r = WidgetRectInCanvas(s, strip);
    CanvasClick(s, r.left + (tab.left + tab.right) / 2, r.top + (tab.top + tab.bottom) / 2);
  }
  int32_t ShownPage(DesignSurface* s, std::u16string_view name) {
    VX_WIDGET* tabs = ControlWidget(s, name);
    return tabs ? vxTabControl_GetCurSel(tabs) : -2;
  }
  // The Design menu opened with a click on its title, then the row of
  // command ID clicked, in its submenu when it has one (opened by a click on
  // the submenu's row). False when a row is not there.
  bool RunFromMenu(int32_t id) {
    VX_MENU* menu = OpenMenuWithTheMouse(u"Design");
    if (!menu) return false;
    VX_MENU* target = menu;
    if (const int32_t group = vx::CommandSubmenu(id); group != 0) {
      if (!QueueMenuRowClick(menu, vx::kSubmenuIdBase + group)) return false;
      target = vxPopupMenu_GetItemSubMenu(menu, vx::kSubmenuIdBase + group);
      if (!target || !PumpUntil([&] { return vxPopupMenu_IsOpen(target); }, 2000)) return false;
    }
    if (!QueueMenuRowClick(target, id)) return false;
    Pump();
    return PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }, 2000);
  }
  void Redo() { Press(SDLK_Z, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT)); }
  static const vx::FormControl* Find(DesignSurface* s, std::u16string_view name) {
    for (const vx::FormControl& c : s->Form.controls)
      if (c.name == name) return &c;
    return nullptr;
  }
  // Each control as "name parent:page x,y #tabindex", in form order.
  static std::vector<std::string> Places(DesignSurface* s) {
    std::vector<std::string> out;
    for (const vx::FormControl& c : s->Form.controls)
      out.push_back(vx::U8(c.name) + " " + vx::U8(c.parent) + ":" + std::to_string(c.page) + " " +
                    std::to_string(c.x) + "," + std::to_string(c.y) + " #" + std::to_string(c.tabindex));
    return out;
  }
  DesignSurface* ActiveSurface() {
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    return b ? b->FormDesigner : nullptr;
  }
};

using Lines = std::vector<std::string>;

// A new form from the Design menu; three buttons placed, the first clicked,
// the others added with Shift and Ctrl; Align Tops and the horizontal
// spacing commands from their submenus; the three copied and pasted twice
// (every name unique, each paste one grid step on), cut and pasted again.
// Then every step is undone with Ctrl+Z down to the start and redone with
// Ctrl+Shift+Z up to the end, each giving back the form text it had.
TEST_F(DesignerJourney, ArrangedAndPastedControlsWalkBackAndForthThroughUndo) {
  Create();
  fileAnswers.push_back(vx::U16(Root() + "/P/frmMain.vxform"));
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormNewForm));
  Pump();
  vx::EditBuffer* form = vx::GetActiveBuffer(window);
  ASSERT_TRUE(form && form->FormDesigner) << vx::U8(window.StatusMessage);
  DesignSurface* s = form->FormDesigner;
  ASSERT_EQ(s->GridSize, 8);
  std::vector<std::u16string> texts{vx::GetBufferText(*form)};
  for (const auto& [x, y] : {std::pair{16, 16}, std::pair{120, 72}, std::pair{16, 120}}) {
    PlaceAt(s, u"Button", x, y);
    if (HasFatalFailure()) return;
    texts.push_back(vx::GetBufferText(*form));
  }

  ClickControl(s, u"Button1");
  ClickHolding(s, u"Button2", SDL_KMOD_LSHIFT);
  ClickHolding(s, u"Button3", SDL_KMOD_LCTRL);
  ASSERT_EQ(s->Selection, (std::vector<std::u16string>{u"Button1", u"Button2", u"Button3"}));
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormAlignTops));
  EXPECT_EQ(Places(s), (Lines{"Button1 :-1 16,16 #0", "Button2 :-1 120,16 #0", "Button3 :-1 16,16 #0"}));
  texts.push_back(vx::GetBufferText(*form));
  // Equal spacing: from 16 to Button2's far edge 208 the three widths of 88
  // leave -72, two gaps of -36; Button3 (level with Button1, after it in the
  // selection) comes second.
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormHSpaceEqual));
  EXPECT_EQ(Places(s), (Lines{"Button1 :-1 16,16 #0", "Button2 :-1 120,16 #0", "Button3 :-1 68,16 #0"}));
  texts.push_back(vx::GetBufferText(*form));
  // Increase: each gap grows by the grid step, Button1 staying.
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormHSpaceIncrease));
  EXPECT_EQ(Places(s), (Lines{"Button1 :-1 16,16 #0", "Button2 :-1 136,16 #0", "Button3 :-1 76,16 #0"}));
  texts.push_back(vx::GetBufferText(*form));
  EXPECT_EQ(s->Selection, (std::vector<std::u16string>{u"Button1", u"Button2", u"Button3"}));

  // Copied, the pointer off the canvas: pasted into the selection's
  // container one grid step on, and again one step further.
  Ctrl(SDLK_C);
  MouseMove(2, 2);
  Ctrl(SDLK_V);
  EXPECT_EQ(s->Selection, (std::vector<std::u16string>{u"Button4", u"Button5", u"Button6"}));
  texts.push_back(vx::GetBufferText(*form));
  Ctrl(SDLK_V);
  EXPECT_EQ(s->Selection, (std::vector<std::u16string>{u"Button7", u"Button8", u"Button9"}));
  texts.push_back(vx::GetBufferText(*form));
  const Lines pastedTwice{"Button1 :-1 16,16 #0", "Button2 :-1 136,16 #0", "Button3 :-1 76,16 #0",
                          "Button4 :-1 24,24 #0", "Button5 :-1 144,24 #0", "Button6 :-1 84,24 #0",
                          "Button7 :-1 32,32 #0", "Button8 :-1 152,32 #0", "Button9 :-1 92,32 #0"};
  EXPECT_EQ(Places(s), pastedTwice);
  // The second copies cut and pasted back: they come back as themselves.
  Ctrl(SDLK_X);
  EXPECT_EQ(s->Form.controls.size(), 6u);
  EXPECT_TRUE(s->Selection.empty());
  texts.push_back(vx::GetBufferText(*form));
  Ctrl(SDLK_V);
  EXPECT_EQ(s->Selection, (std::vector<std::u16string>{u"Button7", u"Button8", u"Button9"}));
  EXPECT_EQ(s->Form.controls.size(), 9u);
  texts.push_back(vx::GetBufferText(*form));

  for (size_t i = texts.size() - 1; i-- > 0;) {
    Ctrl(SDLK_Z);
    EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), vx::U8(texts[i])) << "undo back to step " << i;
  }
  EXPECT_TRUE(s->Form.controls.empty());
  for (size_t i = 1; i < texts.size(); ++i) {
    Redo();
    EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), vx::U8(texts[i])) << "redo up to step " << i;
  }
  EXPECT_EQ(s->Form.controls.size(), 9u);
}

constexpr const char* kThreePages =
    "format = 1\n\n[form]\ncaption = \"Pages\"\nwidth = 240\nheight = 300\n\n"
    "[[control]]\nname = \"tabMain\"\ntype = \"TabControl\"\nx = 8\ny = 8\nw = 220\nh = 200\n"
    "pages = [\"A\", \"B\", \"C\"]\n\n"
    "[[control]]\nname = \"btnA\"\ntype = \"Button\"\nparent = \"tabMain\"\npage = 0\n"
    "x = 8\ny = 8\nw = 80\nh = 24\ntabindex = 1\n\n"
    "[[control]]\nname = \"btnA2\"\ntype = \"Button\"\nparent = \"tabMain\"\npage = 0\n"
    "x = 8\ny = 48\nw = 80\nh = 24\ntabindex = 2\n\n"
    "[[control]]\nname = \"btnC\"\ntype = \"Button\"\nparent = \"tabMain\"\npage = 2\n"
    "x = 8\ny = 8\nw = 80\nh = 24\ntabindex = 1\n\n"
    "[[control]]\nname = \"btnC2\"\ntype = \"Button\"\nparent = \"tabMain\"\npage = 2\n"
    "x = 8\ny = 48\nw = 80\nh = 24\ntabindex = 2\n";

// The pages of a tab control edited in the items dialog with its buttons
// (the empty page B removed, C moved up, OK): the buttons follow their
// pages. Then a button cut from page A and pasted onto page C under the
// pointer keeps its name but not its old tab number, which C's second
// button holds: it comes after C's buttons in their tab order. Cut and
// pasted again on the page it was cut from, it takes its number back.
TEST_F(DesignerJourney, AButtonMovedToAnotherPageComesLastInThatPagesTabOrder) {
  const std::string path = WriteFile("F/frmPages/frmPages.vxform", kThreePages);
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path)));
  Pump();
  DesignSurface* s = ActiveSurface();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  {
    DialogScript script(window, {
        [](vx::ItemsEditor& e) {
          dlgtest::DialogTest::Focus(e.list);
          dlgtest::DialogTest::QueueKey(e.dialog->Host, SDLK_DOWN);
          return true;
        },
        [](vx::ItemsEditor& e) { return e.current == 1 && DialogScript::Press(e.removeButton); },
        [](vx::ItemsEditor& e) {
          return e.items.size() == 2 && e.current == 1 && e.items[1].text == u"C" && DialogScript::Press(e.upButton);
        },
        [](vx::ItemsEditor& e) { return e.items[0].text == u"C" && DialogScript::Press(e.okButton); },
    });
    vx::EditControlItems(window, s, u"tabMain", u"");
    ASSERT_TRUE(script.Done());
  }
  EXPECT_EQ(Find(s, u"tabMain")->pages, (std::vector<std::u16string>{u"C", u"A"}));
  EXPECT_EQ(Places(s), (Lines{"tabMain :-1 8,8 #0", "btnA tabMain:1 8,8 #1", "btnA2 tabMain:1 8,48 #2",
                              "btnC tabMain:0 8,8 #1", "btnC2 tabMain:0 8,48 #2"}));

  ClickTab(s, u"tabMain", 1);
  ASSERT_EQ(ShownPage(s, u"tabMain"), 1);
  ClickControl(s, u"btnA2");
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"btnA2"});
  Ctrl(SDLK_X);
  ClickTab(s, u"tabMain", 0);
  ASSERT_EQ(ShownPage(s, u"tabMain"), 0);
  PointInto(s, u"tabMain", 100, 140);
  Ctrl(SDLK_V);
  const vx::FormControl* moved = Find(s, u"btnA2");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->parent, u"tabMain");
  EXPECT_EQ(moved->page, 0);
  EXPECT_EQ(moved->tabindex, 3);
  EXPECT_EQ(Find(s, u"btnC2")->tabindex, 2);

  // Cut and pasted again on the same page: the cut left its number free
  // there, and it takes it back.
  ClickControl(s, u"btnA2");
  Ctrl(SDLK_X);
  PointInto(s, u"tabMain", 120, 100);
  Ctrl(SDLK_V);
  moved = Find(s, u"btnA2");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->page, 0);
  EXPECT_EQ(moved->tabindex, 3);
  // Moved back onto page A: after btnA there.
  ClickControl(s, u"btnA2");
  Ctrl(SDLK_X);
  ClickTab(s, u"tabMain", 1);
  PointInto(s, u"tabMain", 100, 140);
  Ctrl(SDLK_V);
  moved = Find(s, u"btnA2");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->page, 1);
  EXPECT_EQ(moved->tabindex, 2);
  EXPECT_EQ(Find(s, u"btnA")->tabindex, 1);
}

}  // namespace designer_journey_test
}  // namespace mwtest
