// The form designer walked with the mouse as its users do: a rubber band
// over a form with nested containers, Ctrl and Shift clicks, controls
// dragged into a group box and out of a tab page, a control sized from each
// of its handles past its opposite edge, snapping turned off from the menu,
// commands on a selection of mixed controls, every step undone and redone
// one by one, the form saved and opened again; then the keys after a mouse
// step, tab order mode, and controls copied from one open form to another.
#include "designer_fixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/formfile/formtoml.h"
#include "design/formtree/formtree.h"
#include "design/surface/arrange.h"
#include "design/surface/surface.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace designer_mouse_test {

// At scale 1, in a window wide enough to show the whole form.
constexpr const char* kNested =
    "format = 1\n\n[form]\ncaption = \"Nested\"\nwidth = 480\nheight = 400\n\n"
    "[[control]]\nname = \"grpBox\"\ntype = \"GroupBox\"\nx = 8\ny = 8\nw = 200\nh = 140\n\n"
    "[[control]]\nname = \"btnIn\"\ntype = \"Button\"\nparent = \"grpBox\"\nx = 16\ny = 24\nw = 80\nh = 24\n\n"
    "[[control]]\nname = \"tabMain\"\ntype = \"TabControl\"\nx = 232\ny = 8\nw = 220\nh = 200\n"
    "pages = [\"A\", \"B\"]\n\n"
    "[[control]]\nname = \"btnA\"\ntype = \"Button\"\nparent = \"tabMain\"\npage = 0\n"
    "x = 8\ny = 8\nw = 80\nh = 24\n\n"
    "[[control]]\nname = \"btnFree\"\ntype = \"Button\"\nx = 8\ny = 240\nw = 80\nh = 24\n\n"
    "[[control]]\nname = \"txtName\"\ntype = \"TextBox\"\nx = 120\ny = 240\nw = 100\nh = 24\n\n"
    "[[control]]\nname = \"btnLock\"\ntype = \"Button\"\nx = 300\ny = 300\nw = 80\nh = 24\nlocked = true\n\n"
    "[[control]]\nname = \"lblDock\"\ntype = \"Label\"\nx = 0\ny = 0\nw = 480\nh = 20\ndock = \"bottom\"\n\n"
    "[[control]]\nname = \"tmrTick\"\ntype = \"Timer\"\nx = 0\ny = 0\nw = 72\nh = 24\n";

struct Rect {
  int32_t x, y, w, h;
  bool operator==(const Rect&) const = default;
};

class DesignerMouse : public DesignerTest {
 protected:
  // TEXT written as form NAME and opened in the designer (the window made
  // the first time, wide enough for the whole form); its surface.
  DesignSurface* OpenForm(const std::string& name, const std::string& text) {
    WriteFile("F/" + name + "/" + name + ".vxform", text);
    return Reopen(name);
  }
  // Form NAME as it is on disk opened in the designer; its surface.
  DesignSurface* Reopen(const std::string& name) {
    const std::string path = FormPath(name);
    if (!Host()) {
      Create();
      SDL_SetWindowSize(Host()->window, 1500, 900);
      PumpFor(100);
      vx::LayoutMainWindow(window);
      Pump();
    }
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(path)));
    Pump();
    vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(path));
    return b ? b->FormDesigner : nullptr;
  }
  std::string FormPath(const std::string& name) { return Root() + "/F/" + name + "/" + name + ".vxform"; }
  // The left button pressed at canvas point (X0, Y0), moved in four steps
  // to (X1, Y1) and let go there.
  void Drag(DesignSurface* s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    VXRECT c{};
    vxWidget_WindowRect(s->CanvasWidget, &c);
    const float ax = static_cast<float>(c.left + x0), ay = static_cast<float>(c.top + y0);
    MouseMove(ax, ay);
    Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, ax, ay, 1));
    Pump();
    for (int k = 1; k <= 4; ++k)
      MouseMove(static_cast<float>(c.left + x0 + (x1 - x0) * k / 4), static_cast<float>(c.top + y0 + (y1 - y0) * k / 4));
    Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, static_cast<float>(c.left + x1),
                              static_cast<float>(c.top + y1), 1));
    Pump();
  }
  // A click on the control with the modifier keys MOD held.
  void ClickHolding(DesignSurface* s, std::u16string_view name, SDL_Keymod mod) {
    SDL_SetModState(mod);
    ClickControl(s, name);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  VXRECT Box(DesignSurface* s, std::u16string_view name) { return WidgetRectInCanvas(s, ControlWidget(s, name)); }
  static const vx::FormControl* Find(DesignSurface* s, std::u16string_view name) {
    for (const vx::FormControl& c : s->Form.controls)
      if (c.name == name) return &c;
    return nullptr;
  }
  static Rect RectOf(DesignSurface* s, std::u16string_view name) {
    const vx::FormControl* c = Find(s, name);
    return c ? Rect{c->x, c->y, c->w, c->h} : Rect{-1, -1, -1, -1};
  }
  // Clicks the tab of BUFFER in the main window's tab strip.
  void ClickTabOf(vx::EditBuffer* buffer) {
    int32_t tab = -1;
    for (int32_t i = 0; i < vxTabBar_GetCount(window.TabStrip); ++i)
      if (reinterpret_cast<vx::EditBuffer*>(vxTabBar_GetTabData(window.TabStrip, i)) == buffer) tab = i;
    ASSERT_GE(tab, 0);
    VXRECT r{}, strip{};
    ASSERT_TRUE(vxTabBar_GetTabRect(window.TabStrip, tab, &r));
    vxWidget_WindowRect(window.TabStrip, &strip);
    Click(static_cast<float>(strip.left + (r.left + r.right) / 2), static_cast<float>(strip.top + (r.top + r.bottom) / 2));
    ASSERT_EQ(vx::GetActiveBuffer(window), buffer);
  }
  void Redo() { Press(SDLK_Z, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT)); }
  using Names = std::vector<std::u16string>;
};

// A button dragged out of its group box onto the form stays the group
// box's child, out of sight past the box's edge. A click on the form where
// it went then is a click on the form: it selects nothing, and a label
// placed there from the toolbox goes onto the form, where it shows. The
// button, still selected after the drop, is taken back inside its frame.
TEST_F(DesignerMouse, AControlPastItsContainersEdgeIsNotHitWhereItDoesNotShow) {
  DesignSurface* s = OpenForm("frmN", kNested);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  const VXRECT f = FormRectInCanvas(s);
  ClickControl(s, u"btnIn");
  ASSERT_EQ(s->Selection, Names{u"btnIn"});
  const VXRECT in = Box(s, u"btnIn");
  // Moved by (120, 264) to (16 + 120, 24 + 264) in the box, a free spot of
  // the form below it.
  Drag(s, in.left + 20, in.top + 12, in.left + 20 + 120, in.top + 12 + 264);
  EXPECT_TRUE(asks.empty());
  EXPECT_EQ(Find(s, u"btnIn")->parent, u"grpBox");
  EXPECT_EQ(RectOf(s, u"btnIn"), (Rect{136, 288, 80, 24}));
  Shot("designer_mouse_past_the_box");
  const VXRECT gone = Box(s, u"btnIn");
  const int32_t x = (gone.left + gone.right) / 2, y = (gone.top + gone.bottom) / 2;

  // Taken back by its frame while selected, and dropped there again.
  Drag(s, x, y, x + 8, y);
  EXPECT_EQ(RectOf(s, u"btnIn"), (Rect{144, 288, 80, 24}));
  EXPECT_EQ(s->Selection, Names{u"btnIn"});

  Press(SDLK_ESCAPE);
  ASSERT_TRUE(s->Selection.empty());
  const std::u16string before = vx::GetBufferText(*vx::GetActiveBuffer(window));
  CanvasClick(s, x + 8, y);
  EXPECT_TRUE(s->Selection.empty());
  EXPECT_EQ(vx::GetBufferText(*vx::GetActiveBuffer(window)), before);
  // A press there and a drag: a rubber band, not a move of the button.
  Drag(s, x + 8, y, x + 60, y + 40);
  EXPECT_EQ(RectOf(s, u"btnIn"), (Rect{144, 288, 80, 24}));
  EXPECT_TRUE(s->Selection.empty());

  PlaceAt(s, u"Label", x + 8 - f.left, y - f.top);
  if (HasFatalFailure()) return;
  const vx::FormControl* label = Find(s, u"Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->parent, u"");
  EXPECT_EQ(label->x, vx::RoundToGrid(x + 8 - f.left, 8));
  EXPECT_EQ(label->y, vx::RoundToGrid(y - f.top, 8));
  Shot("designer_mouse_label_on_the_form");
}

// The form walked with the mouse, step by step: a rubber band drawn up and
// to the left over a group box with a child, a tab control and loose
// controls; Ctrl and Shift clicks; a button dragged into the group box
// (confirmed) and one out of a tab page; a text box sized from each of its
// handles past its far edges; snapping turned off from the menu and the
// text box dragged by odd pixels, then its X typed into the inspector;
// Align Tops, Same Size and Align Lefts from the menu on a selection of
// the text box, a locked button, a timer in the tray and a docked label.
// Every step is then undone and redone one by one, the text coming back
// byte for byte; the form saved writes the generated half of that text,
// and opened again it reads as the designer wrote it.
TEST_F(DesignerMouse, AMouseWalkOverNestedControlsUndoesRedoesSavesAndReopens) {
  DesignSurface* s = OpenForm("frmN", kNested);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  vx::EditBuffer* form = vx::GetActiveBuffer(window);
  const VXRECT f = FormRectInCanvas(s);
  std::vector<std::u16string> texts{vx::GetBufferText(*form)};

  // The band overlaps the group box, btnFree and txtName; btnIn lies inside
  // the group box, the timer in the tray: neither is taken.
  Drag(s, f.left + 220, f.top + 300, f.left + 50, f.top + 100);
  EXPECT_EQ(s->Selection, (Names{u"grpBox", u"btnFree", u"txtName"}));
  ClickHolding(s, u"btnIn", SDL_KMOD_LCTRL);
  EXPECT_EQ(s->Selection, (Names{u"grpBox", u"btnFree", u"txtName", u"btnIn"}));
  {
    SDL_SetModState(SDL_KMOD_LSHIFT);
    const VXRECT g = Box(s, u"grpBox");
    CanvasClick(s, g.right - 10, g.bottom - 10);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  EXPECT_EQ(s->Selection, (Names{u"btnFree", u"txtName", u"btnIn"}));
  EXPECT_EQ(vx::GetBufferText(*form), texts[0]);
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(s->Selection.empty());

  // btnFree dragged by (80, -174) pixels: its corner snaps to (88, 64) on
  // the form, inside the group box, whose children count from its corner
  // at (8, 8).
  ClickControl(s, u"btnFree");
  askAnswers.push_back(vx::kIdYes);
  {
    const VXRECT b = Box(s, u"btnFree");
    Drag(s, b.left + 20, b.top + 12, b.left + 100, b.top + 12 - 174);
  }
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"Make btnFree a child of grpBox?");
  ASSERT_NE(Find(s, u"btnFree"), nullptr);
  EXPECT_EQ(Find(s, u"btnFree")->parent, u"grpBox");
  EXPECT_EQ(RectOf(s, u"btnFree"), (Rect{80, 56, 80, 24}));
  EXPECT_EQ(Box(s, u"btnFree").left, f.left + 88);
  EXPECT_EQ(Box(s, u"btnFree").top, f.top + 64);
  EXPECT_EQ(s->Form.controls.back().name, u"btnFree");
  texts.push_back(vx::GetBufferText(*form));

  // btnA dragged off its page onto the form: lifted without a question,
  // where it was let go.
  ClickControl(s, u"btnA");
  {
    const int32_t tabs = NamedList_IndexOf(s->Form, u"tabMain");
    const VXRECT page = WidgetRectInCanvas(s, ClientWidget(s, tabs, 0));
    const VXRECT a = Box(s, u"btnA");
    const int32_t dx = f.left + 24 - a.left, dy = f.top + 300 - a.top;
    Drag(s, a.left + 20, a.top + 12, a.left + 20 + dx, a.top + 12 + dy);
    ASSERT_NE(Find(s, u"btnA"), nullptr);
    EXPECT_EQ(Find(s, u"btnA")->parent, u"");
    EXPECT_EQ(Find(s, u"btnA")->page, -1);
    EXPECT_EQ(RectOf(s, u"btnA"), (Rect{page.left - f.left + vx::RoundToGrid(8 + dx, 8),
                                        page.top - f.top + vx::RoundToGrid(8 + dy, 8), 80, 24}));
  }
  EXPECT_EQ(asks.size(), 1u);
  texts.push_back(vx::GetBufferText(*form));
  Shot("designer_mouse_walk_moved");

  // txtName (120, 240, 100 x 24) sized from each handle 300 and 200
  // pixels past its far edges: the dragged edges give way at 4 units, the
  // others stay; each size undone and redone alone.
  ClickControl(s, u"txtName");
  struct Handle {
    const char* name;
    int hx, vy;  // 0 left or top, 1 middle, 2 right or bottom
    Rect sized;
  };
  const Handle handles[] = {
      {"top-left", 0, 0, {216, 260, 4, 4}},    {"top", 1, 0, {120, 260, 100, 4}},
      {"top-right", 2, 0, {120, 260, 4, 4}},   {"left", 0, 1, {216, 240, 4, 24}},
      {"right", 2, 1, {120, 240, 4, 24}},      {"bottom-left", 0, 2, {216, 240, 4, 4}},
      {"bottom", 1, 2, {120, 240, 100, 4}},    {"bottom-right", 2, 2, {120, 240, 4, 4}},
  };
  for (const Handle& h : handles) {
    SCOPED_TRACE(h.name);
    const VXRECT b = Box(s, u"txtName");
    const int32_t xs[] = {b.left, (b.left + b.right) / 2, b.right};
    const int32_t ys[] = {b.top, (b.top + b.bottom) / 2, b.bottom};
    const int32_t x = xs[h.hx], y = ys[h.vy];
    Drag(s, x, y, x + (h.hx == 0 ? 300 : h.hx == 2 ? -300 : 0), y + (h.vy == 0 ? 200 : h.vy == 2 ? -200 : 0));
    EXPECT_EQ(RectOf(s, u"txtName"), h.sized);
    const std::u16string sized = vx::GetBufferText(*form);
    Ctrl(SDLK_Z);
    EXPECT_EQ(vx::GetBufferText(*form), texts.back());
    Redo();
    EXPECT_EQ(vx::GetBufferText(*form), sized);
    Ctrl(SDLK_Z);
    EXPECT_EQ(RectOf(s, u"txtName"), (Rect{120, 240, 100, 24}));
    EXPECT_EQ(s->Selection, Names{u"txtName"});
  }

  // Snapping off from the menu: a drag moves by the pixels dragged.
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormSnapToGrid));
  ASSERT_FALSE(s->SnapToGrid);
  {
    const VXRECT b = Box(s, u"txtName");
    Drag(s, b.left + 20, b.top + 12, b.left + 33, b.top + 17);
  }
  EXPECT_EQ(RectOf(s, u"txtName"), (Rect{133, 245, 100, 24}));
  texts.push_back(vx::GetBufferText(*form));
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormSnapToGrid));
  ASSERT_TRUE(s->SnapToGrid);
  // The inspector shows where the drag left it, and takes a value typed.
  VX_WIDGET* xRow = RowEditor(u"@X");
  ASSERT_NE(xRow, nullptr);
  EXPECT_EQ(vxTextBox_GetText(xRow), u"133");
  TypeIntoRow(u"@X", "141");
  EXPECT_EQ(RectOf(s, u"txtName"), (Rect{141, 245, 100, 24}));
  texts.push_back(vx::GetBufferText(*form));
  ClickControl(s, u"txtName");

  // The mixed selection: the locked button and the docked label keep their
  // places and sizes; the timer in the tray keeps its size.
  ClickHolding(s, u"btnLock", SDL_KMOD_LCTRL);
  ClickHolding(s, u"tmrTick", SDL_KMOD_LCTRL);
  ClickHolding(s, u"lblDock", SDL_KMOD_LCTRL);
  ASSERT_EQ(s->Selection, (Names{u"txtName", u"btnLock", u"tmrTick", u"lblDock"}));
  const Rect dock = RectOf(s, u"lblDock");
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormAlignTops));
  EXPECT_EQ(RectOf(s, u"tmrTick"), (Rect{0, 245, 72, 24}));
  EXPECT_EQ(RectOf(s, u"btnLock"), (Rect{300, 300, 80, 24}));
  EXPECT_EQ(RectOf(s, u"lblDock"), dock);
  texts.push_back(vx::GetBufferText(*form));
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormSameSize));
  EXPECT_EQ(vx::GetBufferText(*form), texts.back());
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormAlignLefts));
  EXPECT_EQ(RectOf(s, u"tmrTick"), (Rect{141, 245, 72, 24}));
  EXPECT_EQ(RectOf(s, u"btnLock"), (Rect{300, 300, 80, 24}));
  EXPECT_EQ(RectOf(s, u"lblDock"), dock);
  texts.push_back(vx::GetBufferText(*form));
  EXPECT_EQ(s->Selection, (Names{u"txtName", u"btnLock", u"tmrTick", u"lblDock"}));

  for (size_t i = texts.size() - 1; i-- > 0;) {
    Ctrl(SDLK_Z);
    EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), vx::U8(texts[i])) << "undo back to step " << i;
  }
  {
    vx::FormDoc start;
    std::u16string error;
    ASSERT_TRUE(vx::ParseFormToml(texts[0], start, error)) << vx::U8(error);
    EXPECT_EQ(vx::U8(vx::WriteFormToml(s->Form)), vx::U8(vx::WriteFormToml(start)));
  }
  for (size_t i = 1; i < texts.size(); ++i) {
    Redo();
    EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), vx::U8(texts[i])) << "redo up to step " << i;
  }
  EXPECT_EQ(vx::U8(vx::WriteFormToml(s->Form)), vx::U8(texts.back()));

  // Saved: the file and its generated half; closed and opened again.
  Ctrl(SDLK_S);
  ASSERT_FALSE(vx::IsBufferModified(*form)) << vx::U8(window.StatusMessage);
  const std::string path = FormPath("frmN");
  EXPECT_EQ(ReadFile(path), vx::U8(texts.back()));
  const vx::DesignOutput generated = vx::GenerateFromDesignText(path, texts.back());
  ASSERT_TRUE(generated.ok);
  EXPECT_EQ(ReadFile(vx::GeneratedFilePath(path)), vx::U8(generated.text));
  ASSERT_TRUE(vx::CloseBuffer(window, form));
  Pump();
  DesignSurface* again = Reopen("frmN");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(vx::U8(vx::WriteFormToml(again->Form)), vx::U8(texts.back()));
}

// Two forms open: a group box with its button and a text box copied in
// one (the button bound to a handler), pasted in the other with the
// pointer over a panel, then again with the pointer off the canvas. Each
// control gets the first free name of its type there (a group box named
// grpbox does not keep GroupBox1 from being free), the copies carry no
// handler, and two undos give the second form back as it was, the first
// untouched.
TEST_F(DesignerMouse, ControlsCopiedToAnotherOpenFormTakeNamesFreeThere) {
  DesignSurface* a = OpenForm("frmA", Replaced(kNested, "w = 80\nh = 24\n\n[[control]]\nname = \"tabMain\"",
                                                "w = 80\nh = 24\n\n[control.events]\nClick = \"btnIn_Click\"\n\n"
                                                "[[control]]\nname = \"tabMain\""));
  ASSERT_NE(a, nullptr) << vx::U8(window.StatusMessage);
  ASSERT_EQ(ValueList_Get(Find(a, u"btnIn")->events, u"Click", u""), u"btnIn_Click");
  DesignSurface* b = OpenForm("frmB",
                              "format = 1\n\n[form]\ncaption = \"B\"\nwidth = 480\nheight = 400\n\n"
                              "[[control]]\nname = \"Button1\"\ntype = \"Button\"\nx = 8\ny = 8\nw = 80\nh = 24\n\n"
                              "[[control]]\nname = \"pnlB\"\ntype = \"Panel\"\nx = 120\ny = 8\nw = 240\nh = 200\n\n"
                              "[[control]]\nname = \"grpbox\"\ntype = \"GroupBox\"\nx = 8\ny = 240\nw = 200\nh = 100\n");
  ASSERT_NE(b, nullptr) << vx::U8(window.StatusMessage);
  vx::EditBuffer* formA = vx::FindOpenBuffer(window, vx::U16(FormPath("frmA")));
  vx::EditBuffer* formB = vx::FindOpenBuffer(window, vx::U16(FormPath("frmB")));
  const std::u16string textA = vx::GetBufferText(*formA), textB = vx::GetBufferText(*formB);

  ClickTabOf(formA);
  ClickControl(a, u"grpBox");
  ClickHolding(a, u"txtName", SDL_KMOD_LCTRL);
  ASSERT_EQ(a->Selection, (Names{u"grpBox", u"txtName"}));
  Ctrl(SDLK_C);
  ClickTabOf(formB);

  // The block's corner (8, 8) lands on the point (30, 40) in the panel,
  // snapped to (32, 40).
  const VXRECT p = Box(b, u"pnlB");
  VXRECT c{};
  vxWidget_WindowRect(b->CanvasWidget, &c);
  MouseMove(static_cast<float>(c.left + p.left + 30), static_cast<float>(c.top + p.top + 40));
  Ctrl(SDLK_V);
  EXPECT_EQ(b->Selection, (Names{u"GroupBox1", u"TextBox1"}));
  ASSERT_EQ(b->Form.controls.size(), 6u);
  EXPECT_EQ(RectOf(b, u"GroupBox1"), (Rect{32, 40, 200, 140}));
  EXPECT_EQ(Find(b, u"GroupBox1")->parent, u"pnlB");
  EXPECT_EQ(RectOf(b, u"Button2"), (Rect{16, 24, 80, 24}));
  EXPECT_EQ(Find(b, u"Button2")->parent, u"GroupBox1");
  EXPECT_TRUE(Find(b, u"Button2")->events.empty());
  EXPECT_EQ(RectOf(b, u"TextBox1"), (Rect{144, 272, 100, 24}));
  EXPECT_EQ(Find(b, u"TextBox1")->parent, u"pnlB");
  Shot("designer_mouse_pasted_into_panel");

  // With two controls selected and the pointer off the canvas: onto the
  // form, one grid step from where they were copied.
  MouseMove(2, 2);
  Ctrl(SDLK_V);
  EXPECT_EQ(b->Selection, (Names{u"GroupBox2", u"TextBox2"}));
  EXPECT_EQ(RectOf(b, u"GroupBox2"), (Rect{16, 16, 200, 140}));
  EXPECT_EQ(Find(b, u"GroupBox2")->parent, u"");
  EXPECT_EQ(Find(b, u"Button3")->parent, u"GroupBox2");
  EXPECT_EQ(RectOf(b, u"TextBox2"), (Rect{128, 248, 100, 24}));

  Ctrl(SDLK_Z);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*formB), textB);
  EXPECT_FALSE(vx::IsBufferModified(*formB));
  EXPECT_EQ(vx::GetBufferText(*formA), textA);
  EXPECT_FALSE(vx::IsBufferModified(*formA));
}

// Tab order mode from the menu, controls clicked in an order of the
// user's own: each takes the next number of its group (btnIn its own group
// inside the box). Escape leaves the mode with nothing selected; then a
// click and the keys move and size the control clicked, and the undos take
// the key steps back one by one.
TEST_F(DesignerMouse, TabOrderClickedOutOfOrderThenEscapeThenTheKeys) {
  DesignSurface* s = OpenForm("frmN", kNested);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  vx::EditBuffer* form = vx::GetActiveBuffer(window);
  ClickControl(s, u"btnLock");
  ASSERT_TRUE(RunFromMenu(vx::kCmdFormTabOrder));
  ASSERT_TRUE(s->TabOrderMode);
  EXPECT_TRUE(s->Selection.empty());
  for (const char16_t* name : {u"txtName", u"btnFree", u"btnIn", u"grpBox"}) ClickControl(s, name);
  EXPECT_EQ(Find(s, u"txtName")->tabindex, 1);
  EXPECT_EQ(Find(s, u"btnFree")->tabindex, 2);
  EXPECT_EQ(Find(s, u"grpBox")->tabindex, 3);
  EXPECT_EQ(Find(s, u"btnIn")->tabindex, 1);
  EXPECT_TRUE(s->Selection.empty());
  Shot("designer_mouse_tab_order");
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(s->TabOrderMode);
  EXPECT_TRUE(s->Selection.empty());
  const std::u16string numbered = vx::GetBufferText(*form);

  ClickControl(s, u"btnFree");
  ASSERT_EQ(s->Selection, Names{u"btnFree"});
  Press(SDLK_RIGHT);
  EXPECT_EQ(RectOf(s, u"btnFree"), (Rect{16, 240, 80, 24}));
  Press(SDLK_DOWN, SDL_KMOD_LCTRL);
  EXPECT_EQ(RectOf(s, u"btnFree"), (Rect{16, 241, 80, 24}));
  Press(SDLK_RIGHT, SDL_KMOD_LSHIFT);
  EXPECT_EQ(RectOf(s, u"btnFree"), (Rect{16, 241, 88, 24}));
  // Tab goes on from btnFree to the next control of the form's list.
  Press(SDLK_TAB);
  EXPECT_EQ(s->Selection, Names{u"txtName"});
  Ctrl(SDLK_Z);
  EXPECT_EQ(RectOf(s, u"btnFree"), (Rect{16, 241, 80, 24}));
  Ctrl(SDLK_Z);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*form), numbered);
  EXPECT_EQ(Find(s, u"txtName")->tabindex, 1);
}

// A key pressed while btnFree is being dragged, the mouse button held:
// the drag is given up (btnFree goes back to its place) and the key then
// acts on the form as it was; moving the mouse on and letting go changes
// nothing more. The controls after btnFree in the form's list are not
// moved or sized by what the drag noted of the controls that stood there.
TEST_F(DesignerMouse, AKeyPressedDuringADragGivesTheDragUpFirst) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    SDL_Keymod mod;
    bool deletes;           // btnFree is gone after it
    const char16_t* selected;  // the one control selected after it; "" for all of the form's own
  };
  const Case cases[] = {
      {"Delete", SDLK_DELETE, SDL_KMOD_NONE, true, nullptr},
      {"Backspace", SDLK_BACKSPACE, SDL_KMOD_NONE, true, nullptr},
      {"Ctrl+X", SDLK_X, SDL_KMOD_LCTRL, true, nullptr},
      {"Tab", SDLK_TAB, SDL_KMOD_NONE, false, u"txtName"},
      {"Ctrl+A", SDLK_A, SDL_KMOD_LCTRL, false, u""},
  };
  DesignSurface* s = OpenForm("frmN", kNested);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  vx::EditBuffer* form = vx::GetActiveBuffer(window);
  const std::u16string start = vx::GetBufferText(*form);
  std::vector<std::pair<std::u16string, Rect>> others;
  for (const vx::FormControl& c : s->Form.controls)
    if (c.name != u"btnFree") others.emplace_back(c.name, Rect{c.x, c.y, c.w, c.h});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickControl(s, u"btnFree");
    const VXRECT b = Box(s, u"btnFree");
    VXRECT canvas{};
    vxWidget_WindowRect(s->CanvasWidget, &canvas);
    const float x0 = static_cast<float>(canvas.left + b.left + 20), y0 = static_cast<float>(canvas.top + b.top + 12);
    MouseMove(x0, y0);
    Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x0, y0, 1));
    Pump();
    MouseMove(x0 + 24, y0 + 16);
    ASSERT_EQ(s->Gesture, 2);
    Press(c.key, c.mod);
    EXPECT_EQ(s->Gesture, 0);
    MouseMove(x0 + 64, y0 + 32);
    Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, x0 + 64, y0 + 32, 1));
    Pump();
    for (const auto& [name, rect] : others) EXPECT_EQ(RectOf(s, name), rect) << vx::U8(name);
    if (c.deletes) {
      EXPECT_EQ(Find(s, u"btnFree"), nullptr);
      EXPECT_TRUE(s->Selection.empty());
      Ctrl(SDLK_Z);
    } else if (*c.selected) {
      EXPECT_EQ(s->Selection, Names{c.selected});
    } else {
      EXPECT_EQ(s->Selection.size(), 7u);  // every control but btnIn and btnA
    }
    EXPECT_EQ(RectOf(s, u"btnFree"), (Rect{8, 240, 80, 24}));
    EXPECT_EQ(vx::GetBufferText(*form), start);
  }
}

// A toolbox type armed and the press landing on a tab control's row of
// tabs rather than on its page: over the tab of a page that is not the one
// shown, and on the free end of the row. The control goes onto the page
// shown, at the top of the page, where it can be seen, and the tab pressed
// does not change the page.
TEST_F(DesignerMouse, AControlPlacedOnATabControlsRowOfTabsLandsOnThePageShown) {
  DesignSurface* s = OpenForm("frmN", kNested);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  ClickTab(s, u"tabMain", 1);
  if (HasFatalFailure()) return;
  const int32_t tabs = NamedList_IndexOf(s->Form, u"tabMain");
  VX_WIDGET* strip = vxTabControl_GetTabBar(ControlWidget(s, u"tabMain"));
  ASSERT_NE(strip, nullptr);
  VXRECT tabA{};
  ASSERT_TRUE(vxTabBar_GetTabRect(strip, 0, &tabA));
  const VXRECT row = WidgetRectInCanvas(s, strip);
  const VXRECT client = WidgetRectInCanvas(s, ClientWidget(s, tabs, 1));
  struct Case {
    const char* what;
    std::u16string type, name;
    int32_t x, y;  // the press, canvas pixels
  };
  const Case cases[] = {
      {"the tab of page A", u"Button", u"Button1", row.left + (tabA.left + tabA.right) / 2,
       row.top + (tabA.top + tabA.bottom) / 2},
      {"the free end of the row", u"Label", u"Label1", row.right - 40, row.top + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LT(c.y, client.top);
    const int64_t toolboxRow = ToolboxRow(c.type);
    ASSERT_GE(toolboxRow, 0);
    ClickRow(window.FormPalettes.ToolboxList, toolboxRow);
    ASSERT_EQ(s->PlaceType, c.type);
    CanvasClick(s, c.x, c.y);
    const vx::FormControl* placed = Find(s, c.name);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent, u"tabMain");
    EXPECT_EQ(placed->page, 1);
    EXPECT_EQ(placed->x, vx::RoundToGrid(c.x - client.left, 8));
    EXPECT_EQ(placed->y, 0);
    EXPECT_EQ(s->Selection, Names{c.name});
    EXPECT_EQ(Box(s, c.name).top, client.top);
  }
  // Page B still shows: the button placed on it is there to be clicked.
  Press(SDLK_ESCAPE);
  ClickControl(s, u"Button1");
  EXPECT_EQ(s->Selection, Names{u"Button1"});
  Shot("designer_mouse_placed_on_frames");
}

// Ctrl or Shift clicks on one control in quick succession add it to the
// selection and take it off again; they open no handler. A plain double
// click then does.
TEST_F(DesignerMouse, QuickCtrlOrShiftClicksToggleTheSelectionAPlainDoubleClickOpensCode) {
  vx::EditBuffer* form = NewFormWithTwoButtons();
  ASSERT_NE(form, nullptr);
  DesignSurface* s = form->FormDesigner;
  const std::u16string text = vx::GetBufferText(*form);
  for (SDL_Keymod mod : {SDL_KMOD_LCTRL, SDL_KMOD_LSHIFT, SDL_KMOD_RCTRL}) {
    SCOPED_TRACE(static_cast<int>(mod));
    ASSERT_EQ(s->Selection, Names{u"Button2"});
    SDL_SetModState(mod);
    ClickControl(s, u"Button1");
    EXPECT_EQ(s->Selection, (Names{u"Button2", u"Button1"}));
    ClickControl(s, u"Button1", 2);
    SDL_SetModState(SDL_KMOD_NONE);
    EXPECT_EQ(s->Selection, Names{u"Button2"});
    EXPECT_EQ(vx::GetActiveBuffer(window), form);
    EXPECT_EQ(vx::GetBufferText(*form), text);
  }
  ClickControl(s, u"Button1");
  ClickControl(s, u"Button1", 2);
  vx::EditBuffer* code = vx::GetActiveBuffer(window);
  ASSERT_TRUE(code && code != form);
  EXPECT_NE(vx::GetBufferText(*code).find(u"Button1_Click"), std::u16string::npos);
}

}  // namespace designer_mouse_test
}  // namespace mwtest
