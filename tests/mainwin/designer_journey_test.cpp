// The form designer used the way its users go through it: a new form from
// the Design menu, controls placed from the toolbox, several selected with
// Shift and Ctrl clicks and arranged from the menu's submenus, copies pasted
// twice, long chains of undo and redo; tab control pages made in the items
// dialog, controls moved between pages, the tab order set in Tab Order mode,
// and the program built from the saved form run to show what was designed.
#include "designer_fixture.h"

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
  // A key pressed in the dialog, where the focus is.
  static bool Key(vx::ItemsEditor& e, SDL_Keycode key) {
    dlgtest::DialogTest::QueueKey(e.dialog->Host, key);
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
  // The control pressed near its top-left corner and dragged with the
  // mouse in a few steps until that corner is at (X, Y) on the canvas.
  void DragTo(DesignSurface* s, std::u16string_view name, int32_t x, int32_t y) {
    const VXRECT b = WidgetRectInCanvas(s, ControlWidget(s, name));
    VXRECT r{};
    vxWidget_WindowRect(s->CanvasWidget, &r);
    const float x0 = r.left + b.left + 5.0f, y0 = r.top + b.top + 5.0f;
    const float x1 = r.left + x + 5.0f, y1 = r.top + y + 5.0f;
    MouseMove(x0, y0);
    Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x0, y0, 1));
    Pump();
    for (int k = 1; k <= 4; ++k) MouseMove(x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4);
    Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, x1, y1, 1));
    Pump();
  }
  // The control clicked and cut with Ctrl+X, the tab of PAGE clicked (when
  // PAGE is not -1) and the copy pasted with Ctrl+V with the pointer at
  // (X, Y) from the tab control's corner; the control of that name after.
  const vx::FormControl* CutAndPasteOnto(DesignSurface* s, std::u16string_view name, std::u16string_view tabs,
                                         int32_t page, int32_t x, int32_t y) {
    ClickControl(s, name);
    EXPECT_EQ(s->Selection, std::vector<std::u16string>{std::u16string(name)});
    Ctrl(SDLK_X);
    if (page >= 0) {
      ClickTab(s, tabs, page);
      EXPECT_EQ(ShownPage(s, tabs), page);
    }
    PointInto(s, tabs, x, y);
    Ctrl(SDLK_V);
    return Find(s, name);
  }
  int32_t ShownPage(DesignSurface* s, std::u16string_view name) {
    VX_WIDGET* tabs = ControlWidget(s, name);
    return tabs ? vxTabControl_GetCurSel(tabs) : -2;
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
  static std::vector<std::string> ItemTexts(const vx::FormControl* c) {
    std::vector<std::string> texts;
    if (c)
      for (const vx::FormItem& item : c->items) texts.push_back(vx::U8(item.text));
    return texts;
  }
  // TEXT written as frmPages and opened in the designer; its surface.
  DesignSurface* OpenPagesForm(const std::string& text) {
    const std::string path = WriteFile("F/frmPages/frmPages.vxform", text);
    Create();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(path)));
    Pump();
    DesignSurface* s = ActiveSurface();
    EXPECT_NE(s, nullptr) << vx::U8(window.StatusMessage);
    return s;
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

// The number of times WHAT stands in TEXT.
size_t CountOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Two buttons given their Click handlers with double clicks, the first
// sub given a line of code, the second left empty; both selected (Shift)
// and deleted with Delete, then the delete undone and redone three times
// over. Each delete keeps the sub with code as an orphan and takes the
// empty one away; each undo brings the buttons back bound to both subs,
// which stand in the code half once each, never twice.
TEST_F(DesignerJourney, DeletedHandlersComeAndGoThroughUndoAndRedoOnce) {
  vx::EditBuffer* form = NewFormWithTwoButtons();
  ASSERT_NE(form, nullptr);
  DesignSurface* s = form->FormDesigner;
  ClickControl(s, u"Button1");
  ClickControl(s, u"Button1", 2);
  vx::EditBuffer* code = vx::GetActiveBuffer(window);
  ASSERT_TRUE(code && code != form);
  Type("print 1");
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ClickControl(s, u"Button2");
  ClickControl(s, u"Button2", 2);
  ASSERT_EQ(vx::GetActiveBuffer(window), code);
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_EQ(vx::GetActiveBuffer(window), form);
  // controls, orphans, subs of Button1_Click, subs of Button2_Click
  auto state = [&] {
    const std::string c = vx::U8(vx::GetBufferText(*code));
    return std::vector<size_t>{s->Form.controls.size(), s->Form.orphans.size(),
                               CountOf(c, "sub Form.Button1_Click( )"), CountOf(c, "sub Form.Button2_Click( )")};
  };
  const std::vector<size_t> bound{2, 0, 1, 1}, deleted{0, 1, 1, 0};
  EXPECT_EQ(state(), bound);
  ClickControl(s, u"Button1");
  ClickHolding(s, u"Button2", SDL_KMOD_LSHIFT);
  Press(SDLK_DELETE);
  EXPECT_EQ(state(), deleted);
  for (int round = 0; round < 3; ++round) {
    Ctrl(SDLK_Z);
    EXPECT_EQ(state(), bound) << "undo " << round;
    Redo();
    EXPECT_EQ(state(), deleted) << "redo " << round;
  }
  Ctrl(SDLK_Z);
  EXPECT_EQ(state(), bound);
  EXPECT_EQ(ValueList_Get(s->Form.controls[1].events, u"Click", u""), u"Button2_Click");
  EXPECT_NE(vx::U8(vx::GetBufferText(*code)).find("sub Form.Button1_Click( )\n    print 1\nend sub\n"),
            std::string::npos);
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
// pages, and the page shown before is shown still. Then a button cut from page A and pasted onto page C under the
// pointer keeps its name but not its old tab number, which C's second
// button holds: it comes after C's buttons in their tab order. Cut and
// pasted again on the page it was cut from, it takes its number back.
TEST_F(DesignerJourney, AButtonMovedToAnotherPageComesLastInThatPagesTabOrder) {
  DesignSurface* s = OpenPagesForm(kThreePages);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(ShownPage(s, u"tabMain"), 0);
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
  // Page A, shown before, is still the one shown.
  EXPECT_EQ(ShownPage(s, u"tabMain"), 1);

  ClickTab(s, u"tabMain", 1);
  ASSERT_EQ(ShownPage(s, u"tabMain"), 1);
  const vx::FormControl* moved = CutAndPasteOnto(s, u"btnA2", u"tabMain", 0, 100, 140);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->parent, u"tabMain");
  EXPECT_EQ(moved->page, 0);
  EXPECT_EQ(moved->tabindex, 3);
  EXPECT_EQ(Find(s, u"btnC2")->tabindex, 2);

  // Cut and pasted again on the same page: the cut left its number free
  // there, and it takes it back.
  moved = CutAndPasteOnto(s, u"btnA2", u"tabMain", -1, 120, 100);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->page, 0);
  EXPECT_EQ(moved->tabindex, 3);
  // Moved back onto page A: after btnA there.
  moved = CutAndPasteOnto(s, u"btnA2", u"tabMain", 1, 100, 140);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->page, 1);
  EXPECT_EQ(moved->tabindex, 2);
  EXPECT_EQ(Find(s, u"btnA")->tabindex, 1);
}

// A button cut off the form and pasted back onto it, at the pointer and
// (the pointer off the canvas, nothing selected) one grid step on: it keeps
// its place between the other two in the tab order each time.
TEST_F(DesignerJourney, AButtonCutAndPastedBackOnItsFormKeepsItsTabNumber) {
  DesignSurface* s = OpenPagesForm(
      "format = 1\n\n[form]\ncaption = \"F\"\nwidth = 240\nheight = 300\n\n"
      "[[control]]\nname = \"btnA\"\ntype = \"Button\"\nx = 8\ny = 8\nw = 80\nh = 24\ntabindex = 1\n\n"
      "[[control]]\nname = \"btnB\"\ntype = \"Button\"\nx = 8\ny = 48\nw = 80\nh = 24\ntabindex = 2\n\n"
      "[[control]]\nname = \"btnC\"\ntype = \"Button\"\nx = 8\ny = 88\nw = 80\nh = 24\ntabindex = 3\n");
  ASSERT_NE(s, nullptr);
  const VXRECT f = FormRectInCanvas(s);
  for (const bool atPointer : {true, false}) {
    SCOPED_TRACE(atPointer ? "at the pointer" : "into the selection");
    ClickControl(s, u"btnB");
    Ctrl(SDLK_X);
    ASSERT_EQ(Find(s, u"btnB"), nullptr);
    if (atPointer) {
      VXRECT r{};
      vxWidget_WindowRect(s->CanvasWidget, &r);
      MouseMove(static_cast<float>(r.left + f.left + 120), static_cast<float>(r.top + f.top + 120));
    } else {
      MouseMove(2, 2);
    }
    Ctrl(SDLK_V);
    EXPECT_EQ(Places(s), (Lines{"btnA :-1 8,8 #1", "btnC :-1 8,88 #3",
                                atPointer ? "btnB :-1 120,120 #2" : "btnB :-1 128,128 #2"}));
  }
}

// A button dragged with the mouse out of page A onto the form, then onto
// page C (the move into the page confirmed with Yes): each time it comes
// after the controls already there in their tab order, instead of keeping
// a number that one of them has. Two undos put it back on page A with its
// own number.
TEST_F(DesignerJourney, AButtonDraggedOntoAnotherPageComesLastInItsTabOrder) {
  DesignSurface* s = OpenPagesForm(Replaced(kThreePages, "h = 200\npages", "h = 200\ntabindex = 1\npages"));
  ASSERT_NE(s, nullptr);
  const VXRECT f = FormRectInCanvas(s);
  DragTo(s, u"btnA2", f.left + 16, f.top + 240);
  EXPECT_TRUE(asks.empty());
  const vx::FormControl* moved = Find(s, u"btnA2");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->parent, u"");
  EXPECT_EQ(moved->tabindex, 2);

  ClickTab(s, u"tabMain", 2);
  askAnswers.push_back(vx::kIdYes);
  const VXRECT t = WidgetRectInCanvas(s, ControlWidget(s, u"tabMain"));
  DragTo(s, u"btnA2", t.left + 120, t.top + 120);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"Make btnA2 a child of tabMain, page 'C'?");
  moved = Find(s, u"btnA2");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->parent, u"tabMain");
  EXPECT_EQ(moved->page, 2);
  EXPECT_EQ(moved->tabindex, 3);
  EXPECT_EQ(Find(s, u"btnC")->tabindex, 1);
  EXPECT_EQ(Find(s, u"btnC2")->tabindex, 2);

  Ctrl(SDLK_Z);
  Ctrl(SDLK_Z);
  moved = Find(s, u"btnA2");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->page, 0);
  EXPECT_EQ(moved->tabindex, 2);
}

// A tab control renamed in the inspector while its third page is shown
// goes on showing that page, so a copy pasted into it lands on the page
// the user looks at. Undoing the rename keeps the page too.
TEST_F(DesignerJourney, ARenamedTabControlGoesOnShowingItsPage) {
  DesignSurface* s = OpenPagesForm(kThreePages);
  ASSERT_NE(s, nullptr);
  ClickTab(s, u"tabMain", 2);
  ASSERT_EQ(ShownPage(s, u"tabMain"), 2);
  ClickControl(s, u"btnC");
  Ctrl(SDLK_C);
  ClickTab(s, u"tabMain", 2);
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"tabMain"});
  TypeIntoRow(u"@Name", "tabs");
  ASSERT_NE(Find(s, u"tabs"), nullptr) << vx::U8(window.StatusMessage);
  EXPECT_EQ(ShownPage(s, u"tabs"), 2);
  // Back on the canvas with a click on an empty spot of the page, the
  // pointer then off the canvas: the paste goes into the selected tab
  // control, on the page it shows.
  {
    const VXRECT b = WidgetRectInCanvas(s, ControlWidget(s, u"tabs"));
    CanvasClick(s, b.right - 20, b.bottom - 20);
  }
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"tabs"});
  MouseMove(2, 2);
  Ctrl(SDLK_V);
  const vx::FormControl* pasted = Find(s, u"Button1");
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->parent, u"tabs");
  EXPECT_EQ(pasted->page, 2);
  EXPECT_EQ(ShownPage(s, u"tabs"), 2);
  Ctrl(SDLK_Z);
  Ctrl(SDLK_Z);
  ASSERT_NE(Find(s, u"tabMain"), nullptr);
  EXPECT_EQ(Find(s, u"Button1"), nullptr);
  EXPECT_EQ(ShownPage(s, u"tabMain"), 2);
}

}  // namespace designer_journey_test
}  // namespace mwtest

namespace mwtest {
namespace designer_journey_test {

// A new GUI project's form designed with the mouse and the keys: a tab
// control whose second page is added in the items dialog as it opens (the
// caption typed, Enter), a text box, a check box, a button and a combo box
// placed on its first page, the combo's entries typed in the dialog (one
// left blank, one only spaces), a Close button on the form renamed in the
// inspector (Escape first leaves the name as it was, Enter takes it), the
// button cut and pasted onto the second page, and the tab order clicked in
// Tab Order mode. Saved, closed and opened again: all of it is still there.
// Built with `vexa build` and run, the window shows the entries, the places
// and the designed tab order on both pages.
TEST_F(DesignerJourney, ADesignedTabControlRunsWithItsPagesPlacesAndTabOrder) {
  if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
  const std::string folder = Root() + "/pages";
  vx::EditBuffer* form = NewGuiProjectIn(folder);
  ASSERT_NE(form, nullptr);
  const std::u16string formPath = form->Path;
  DesignSurface* s = form->FormDesigner;

  {
    DialogScript script(window, {
        [](vx::ItemsEditor& e) { return DialogScript::Press(e.addButton); },
        [](vx::ItemsEditor& e) {
          return e.items.size() == 2 && e.current == 1 && DialogScript::Retype(e, u"Text", "Details");
        },
        [](vx::ItemsEditor& e) { return DialogScript::Key(e, SDLK_RETURN); },
    });
    PlaceAt(s, u"TabControl", 8, 8);
    EXPECT_TRUE(script.Done());
  }
  if (HasFatalFailure()) return;
  ASSERT_NE(Find(s, u"TabControl1"), nullptr);
  EXPECT_EQ(Find(s, u"TabControl1")->pages, (std::vector<std::u16string>{u"Page1", u"Details"}));
  PlaceAt(s, u"TextBox", 24, 64);
  PlaceAt(s, u"CheckBox", 24, 112);
  PlaceAt(s, u"Button", 24, 160);
  if (HasFatalFailure()) return;
  {
    // Each entry added with Add; the second cleared, the third spaces only.
    auto clear = [](vx::ItemsEditor& e) {
      VX_WIDGET* box = DialogScript::Field(e, u"Text");
      if (!box) return false;
      dlgtest::DialogTest::QueueClick(box);
      dlgtest::DialogTest::QueueKey(box->host, SDLK_A, SDL_KMOD_LCTRL);
      dlgtest::DialogTest::QueueKey(box->host, SDLK_BACKSPACE);
      return true;
    };
    DialogScript script(window, {
        [](vx::ItemsEditor& e) { return e.items.empty() && DialogScript::Press(e.addButton); },
        [](vx::ItemsEditor& e) { return e.items.size() == 1 && DialogScript::Retype(e, u"Text", "Red"); },
        [](vx::ItemsEditor& e) { return DialogScript::Press(e.addButton); },
        [clear](vx::ItemsEditor& e) { return e.items.size() == 2 && clear(e); },
        [](vx::ItemsEditor& e) { return DialogScript::Press(e.addButton); },
        [](vx::ItemsEditor& e) { return e.items.size() == 3 && DialogScript::Retype(e, u"Text", "   "); },
        [](vx::ItemsEditor& e) { return DialogScript::Press(e.addButton); },
        [](vx::ItemsEditor& e) { return e.items.size() == 4 && DialogScript::Retype(e, u"Text", "Blue"); },
        [](vx::ItemsEditor& e) { return DialogScript::Key(e, SDLK_RETURN); },
    });
    PlaceAt(s, u"ComboBox", 120, 160);
    EXPECT_TRUE(script.Done());
  }
  if (HasFatalFailure()) return;
  const Lines entries{"Red", "", "   ", "Blue"};
  EXPECT_EQ(ItemTexts(Find(s, u"ComboBox1")), entries);
  // The same entries changed in the dialog and left with Escape: unchanged.
  {
    DialogScript script(window, {
        [](vx::ItemsEditor& e) { return DialogScript::Retype(e, u"Text", "Green"); },
        [](vx::ItemsEditor& e) { return DialogScript::Key(e, SDLK_ESCAPE); },
    });
    ClickWidget(RowEditor(u"@Items"));
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(ItemTexts(Find(s, u"ComboBox1")), entries);

  PlaceAt(s, u"Button", 24, 232);
  if (HasFatalFailure()) return;
  TypeIntoRow(u"@Name", "btnShut", SDLK_ESCAPE);
  EXPECT_EQ(s->Form.controls.back().name, u"Button2");
  TypeIntoRow(u"@Name", "btnClose");
  EXPECT_EQ(s->Form.controls.back().name, u"btnClose") << vx::U8(window.StatusMessage);
  EXPECT_EQ(Places(s), (Lines{"TabControl1 :-1 8,8 #0", "TextBox1 TabControl1:0 16,24 #0",
                              "CheckBox1 TabControl1:0 16,72 #0", "Button1 TabControl1:0 16,120 #0",
                              "ComboBox1 TabControl1:0 112,120 #0", "btnClose :-1 24,232 #0"}));

  // Button1 moved onto the Details page.
  const vx::FormControl* moved = CutAndPasteOnto(s, u"Button1", u"TabControl1", 1, 40, 80);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->page, 1);
  // Its corner where the pointer was, to the grid.
  {
    const VXRECT t = WidgetRectInCanvas(s, ControlWidget(s, u"TabControl1"));
    const VXRECT b = WidgetRectInCanvas(s, ControlWidget(s, u"Button1"));
    EXPECT_LE(std::abs(b.left - (t.left + 40)), 4);
    EXPECT_LE(std::abs(b.top - (t.top + 80)), 4);
    EXPECT_EQ(moved->x % 8, 0);
    EXPECT_EQ(moved->y % 8, 0);
  }
  const std::string buttonPlace =
      "Button1 TabControl1:1 " + std::to_string(moved->x) + "," + std::to_string(moved->y) + " #0";

  // The tab order: btnClose, then the tab control (its shown tab clicked);
  // its first page shown with a click on its tab, which numbers nothing,
  // and numbered there.
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormTabOrder));
  ASSERT_TRUE(s->TabOrderMode);
  ClickControl(s, u"btnClose");
  ClickTab(s, u"TabControl1", 1);
  ClickTab(s, u"TabControl1", 0);
  EXPECT_EQ(ShownPage(s, u"TabControl1"), 0);
  ClickControl(s, u"CheckBox1");
  ClickControl(s, u"ComboBox1");
  ClickControl(s, u"TextBox1");
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(s->TabOrderMode);
  const Lines designed{"TabControl1 :-1 8,8 #2",          "TextBox1 TabControl1:0 16,24 #3",
                       "CheckBox1 TabControl1:0 16,72 #1", "ComboBox1 TabControl1:0 112,120 #2",
                       "btnClose :-1 24,232 #1",          buttonPlace};
  EXPECT_EQ(Places(s), designed);

  // The timer that checks the running window.
  PlaceAt(s, u"Timer", 200, 232);
  if (HasFatalFailure()) return;
  TypeIntoRow(u"@Name", "tmrCheck");
  TypeIntoRow(u"Interval", "40");
  vx::EditBuffer* code = HandlerFromEventRow(u"Tick", form);
  ASSERT_NE(code, nullptr);
  Lines lines{"tmrCheck.Enabled = false", "dim as VX_HOST ptr h = vxForm_Host( Handle )", "dim as VXRECT a, b",
              "vxWidget_WindowRect( TextBox1.Handle, a )", "vxWidget_WindowRect( CheckBox1.Handle, b )",
              "print \"page\"; vxTabControl_GetCurSel( TabControl1.Handle ); \" down\"; b.top - a.top; "
              "\" right\"; b.left - a.left",
              "print vxComboBox_GetCount( ComboBox1.Handle ); \" [\"; vxComboBox_GetItemText( ComboBox1.Handle, 0 ); "
              "\"][\"; vxComboBox_GetItemText( ComboBox1.Handle, 1 ); \"][\"; "
              "vxComboBox_GetItemText( ComboBox1.Handle, 2 ); \"][\"; vxComboBox_GetItemText( ComboBox1.Handle, 3 ); "
              "\"]\""};
  auto walk = [&](int tabs) {
    lines.push_back("vxHost_SetFocus( h, btnClose.Handle )");
    for (int i = 0; i < tabs; ++i) {
      lines.push_back("vxHost_SimKey( h, 9, 0, 43 )");
      lines.push_back("vxApp_DoEvents( )");
      for (const char* n : {"btnClose", "TextBox1", "CheckBox1", "ComboBox1", "TabControl1", "Button1"})
        lines.push_back(std::string("if vxHost_Focus( h ) = ") + n + ".Handle then print \"" + n + "\"");
    }
  };
  walk(4);
  lines.push_back("vxTabControl_SetCurSel( TabControl1.Handle, 1 )");
  lines.push_back("vxApp_DoEvents( )");
  lines.push_back("print \"page\"; vxTabControl_GetCurSel( TabControl1.Handle )");
  walk(2);
  lines.push_back("vxApp_Quit( )");
  TypeLines(lines);
  // The modules those lines use, typed under the starting text's #module line.
  Ctrl(SDLK_HOME);
  Press(SDLK_DOWN);
  Press(SDLK_DOWN);
  Press(SDLK_END);
  Press(SDLK_RETURN);
  TypeLines({"#import \"vendor/vxControls/vxApp\"", "#import \"vendor/vxControls/vxForms\"",
             "#import \"vendor/vxControls/vxTabControl\"", "#import \"vendor/vxControls/vxComboBox\"",
             "using vxApp", "using vxHost", "using vxForms", "using vxTabControl", "using vxComboBox"});

  // Saved, closed and opened again.
  Press(SDLK_S, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_FALSE(vx::IsBufferModified(*form)) << vx::U8(window.StatusMessage);
  EXPECT_FALSE(vx::IsBufferModified(*code)) << vx::U8(window.StatusMessage);
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_EQ(vx::GetActiveBuffer(window), form);
  Ctrl(SDLK_W);
  ASSERT_EQ(vx::FindOpenBuffer(window, formPath), nullptr);
  ASSERT_TRUE(vx::OpenDocument(window, formPath));
  Pump();
  s = ActiveSurface();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  Lines reopened = designed;
  reopened.push_back("tmrCheck :-1 200,232 #0");
  EXPECT_EQ(Places(s), reopened);
  EXPECT_EQ(Find(s, u"TabControl1")->pages, (std::vector<std::u16string>{u"Page1", u"Details"}));
  EXPECT_EQ(ItemTexts(Find(s, u"ComboBox1")), entries);
  EXPECT_EQ(ValueList_Get(Find(s, u"tmrCheck")->events, u"Tick", u""), u"tmrCheck_Tick");

  std::string out, err;
  ASSERT_EQ(Run(folder, Quote(VEXA_EXE) + " build", out, err), 0) << out << err;
  const int exit = Run(folder, "SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy "
                               "timeout -s KILL 120 ./out/pages", out, err);
  EXPECT_EQ(out, "page 0 down 48 right 0\n"
                 " 4 [Red][][   ][Blue]\n"
                 "CheckBox1\nComboBox1\nTextBox1\nbtnClose\n"
                 "page 1\n"
                 "Button1\nbtnClose\n")
      << err;
  EXPECT_EQ(exit, 0) << err;
}

}  // namespace designer_journey_test
}  // namespace mwtest
