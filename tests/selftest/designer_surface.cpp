// The designer self-test: a small form opened on a design surface and driven
// with the mouse and the keyboard only: selecting, dragging with snapping,
// Undo and Redo of the form's text byte for byte, dropping into a panel and
// a tab page and back out, the corner grip, a band, drawing and placing with
// a tool, tab pages, Toolbox double clicks, the form's own corner grip with
// anchors, arrow-key edits, Tab and Delete; then the controls clipboard, the
// right-click menu, scrolling, alignment and z-order, twelve undos and
// redos, the Edit commands a surface turns off, a component in the tray, an
// attached badge, saving, another buffer, and files changed on disk.
#include <SDL3/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "platform/path.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "panels/find_bar.h"
#include "vxControls/vxAvatarGroup/vxAvatarGroup.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace vx::selftest {
namespace {

// Later checks are worked out from these numbers: btnA covers x 16 to 96 and y 16 to 40, pnl x 16
// to 216 and y 56 to 160, tabs x 16 to 256 and y 176 to 296. Moving a control here means working
// out the drags, clicks and expected values again.
constexpr char kForm[] =
    "format = 1\n\n[form]\ncaption = \"T\"\nwidth = 400\nheight = 320\n\n"
    "[[control]]\nname = \"btnA\"\ntype = \"Button\"\nparent = \"\"\nx = 16\ny = 16\nw = 80\nh = 24\n\n"
    "[control.props]\nText = \"A\"\n\n"
    "[[control]]\nname = \"pnl\"\ntype = \"Panel\"\nparent = \"\"\nx = 16\ny = 56\nw = 200\nh = 104\n\n"
    "[[control]]\nname = \"btnIn\"\ntype = \"Button\"\nparent = \"pnl\"\nx = 8\ny = 8\nw = 80\nh = 24\n\n"
    "[[control]]\nname = \"lblB\"\ntype = \"Label\"\nparent = \"\"\nx = 240\ny = 16\nw = 100\nh = 24\n"
    "anchor = \"top right\"\n\n"
    "[[control]]\nname = \"tabs\"\ntype = \"TabControl\"\nparent = \"\"\nx = 16\ny = 176\nw = 240\nh = 120\n"
    "pages = [\"One\", \"Two\"]\n";
// sizeof counts the closing null, hence the minus one. A change to the text stops the build until
// this count is brought up to date.
static_assert(sizeof(kForm) - 1 == 555);

// Widget centres are floats while the mouse helpers take whole pixels. Under the default rounding
// mode a half goes to the even neighbour, so 56.5 gives 56.
int32_t Round(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Bundles what each step needs and owns none of it. Undo rebuilds the controls' widgets, so steps
// look them up again by name and don't keep a pointer across an edit that rebuilds.
struct Designer {
  DesignerTest& t;
  MainWindow& w;
  VX_HOST* host;
  EditBuffer* b;
  DesignSurface* s;
  // The buffer's text as loaded, filled in just before the first edit. Until then it is empty and
  // Undone means nothing.
  std::u16string T0;

  int32_t S(int32_t v) const { return t.S(v); }
  std::u16string Text() const { return GetBufferText(*b); }
  // The result is null for a name the surface doesn't have, which is how the checks see that a
  // control was deleted or undone. Fetch it again after an edit, as the steps below do.
  const FormControl* C(std::u16string_view name) const { return SurfaceControl(s, name); }
  VX_WIDGET* W(std::u16string_view name) const { return ControlWidget(s, name); }
  // Joins the names in selection order, and that order matters: the active control comes first, so
  // "btnA btnIn" and "btnIn btnA" are different results.
  std::string Sel() const {
    std::string text;
    for (const std::u16string& name : s->Selection) text += (text.empty() ? "" : " ") + U8(name);
    return text;
  }
  // The pointer travels to the spot and events are pumped before the press, so hover handling has
  // run by then. The second pump lets the click's effects finish before the caller checks them.
  void ClickAt(int32_t x, int32_t y) {
    SimMouseMove(host, static_cast<float>(x), static_cast<float>(y));
    PumpEventsFor(host, 15);
    SimClick(host, static_cast<float>(x), static_cast<float>(y), 1, 1);
    PumpEventsFor(host, 30);
  }
  // A null widget makes this do nothing, so a missing control shows up as a failed check
  // afterwards and not as a crash.
  void ClickOn(VX_WIDGET* widget) {
    if (widget) ClickAt(Round(WidgetCenterX(widget)), Round(WidgetCenterY(widget)));
  }
  void Drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { SimDrag(host, x1, y1, x2, y2); }
  // dx and dy are window pixels, not design units, so callers scale them first.
  void DragCentre(VX_WIDGET* widget, int32_t dx, int32_t dy) {
    if (!widget) return;
    const int32_t x = Round(WidgetCenterX(widget)), y = Round(WidgetCenterY(widget));
    Drag(x, y, x + dx, y + dy);
  }
  void Undo() {
    PressKey(host, 122, kPrimary, 29);
    PumpEventsFor(host, 30);
  }
  void Redo() {
    PressKey(host, 122, kPrimary | kShift, 29);
    PumpEventsFor(host, 30);
  }
  // Compares the whole text, not the control values, so a lost blank line or a reordered key also
  // counts as not undone.
  bool Undone() const { return Text() == T0; }
  // The tab's rectangle is relative to the bar, so the bar's own window position is added to its
  // centre. With no bar or no such index nothing is clicked, and the caller's next check fails.
  void ClickTab(int32_t index) {
    VX_WIDGET* bar = vxTabControl_GetTabBar(W(u"tabs"));
    VXRECT k{0, 0, 0, 0}, r{0, 0, 0, 0};
    if (!bar || !vxTabBar_GetTabRect(bar, index, &k)) return;
    vxWidget_WindowRect(bar, &r);
    ClickAt((k.left + k.right) / 2 + r.left, (k.top + k.bottom) / 2 + r.top);
  }
  // Gives an all-zero rectangle for a null widget, so callers can do arithmetic on the result
  // without testing it.
  VXRECT Rect(VX_WIDGET* widget) const {
    VXRECT r{0, 0, 0, 0};
    if (widget) vxWidget_WindowRect(widget, &r);
    return r;
  }
};

// The test is one chain: TestDesigner calls Edits, which ends by calling ClipboardMenusAndFiles.
// Each expects to be handed a form whose text equals T0.
void Edits(Designer& d);
void ClipboardMenusAndFiles(Designer& d, int32_t ox, int32_t oy);

// Has no form header because it is appended to the text of a form already open. The badge is
// listed before the button it attaches to, so the load must cope with a target that comes later in
// the file.
constexpr char kBadgeForm[] =
    "[[control]]\nname = \"bdgOn\"\ntype = \"Badge\"\nattach_to = \"btnBadge\"\nx = 0\ny = 0\nw = 20\nh = 20\n\n"
    "[[control]]\nname = \"btnBadge\"\ntype = \"Button\"\nx = 300\ny = 20\nw = 100\nh = 30\n\n"
    "[[control]]\nname = \"avgOn\"\ntype = \"AvatarGroup\"\nx = 300\ny = 80\nw = 120\nh = 40\n\n"
    "[[control.items]]\ntext = \"Ada Lovelace\"\n\n"
    "[[control.items]]\ntext = \"Alan Turing\"\n";

// Whether the widget's top-left corner lies within one grid step of the point.
bool Near(const Designer& d, VX_WIDGET* widget, int32_t x, int32_t y) {
  // A pasted control snaps to the grid and so may land a little off the mouse. With a grid of 8 at
  // scale 1, a difference of exactly 8 pixels still passes on either axis.
  if (!widget) return false;
  const VXRECT r = d.Rect(widget);
  const int32_t tolerance = d.S(d.s->GridSize);
  return std::abs(r.left - x) <= tolerance && std::abs(r.top - y) <= tolerance;
}

}  // namespace

void TestDesigner(SelfTestCounters& c, float scale) {
  DesignerTest t;
  if (!OpenDesignerTest(t, c, scale, "designer", {})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  // Drops any answers still queued, so the ones queued below go to the questions this test
  // provokes.
  AskQueue = {};
  const std::string path = JoinPath(w.ConfigDir, "frmT.vxform");
  WriteTestFile(path, kForm);
  t.Check(OpenFile(w, U16(path)), "designer: the form opens");
  PumpEventsFor(host, 80);
  EditBuffer* b = nullptr;
  DesignSurface* s = ActiveSurface(w, &b);
  // Everything after this dereferences the surface, so without one the test closes down here.
  if (!t.Check(s != nullptr, "designer: on a design surface")) {
    CloseDesignerTest(t, false);
    return;
  }
  Designer d{t, w, host, b, s, u""};
  t.Check(vxWidget_IsVisible(s->SurfaceWidget), "the surface shows");
  t.Check(!vxWidget_IsVisible(CodeView_GetEditor(&b->View)), "the text doesn't");
  t.Check(!vxWidget_IsVisible(w.PaneVScroll[0]), "the text's scroll bar is hidden");
  t.Check(vxHost_Focus(host) == s->CanvasWidget, "the keyboard is on the surface");
  t.Check(s->Form.controls.size() == 5, "every control read");
  VX_WIDGET* wA = d.W(u"btnA");
  VX_WIDGET* wIn = d.W(u"btnIn");
  VX_WIDGET* wPnl = d.W(u"pnl");
  t.Check(wA && wA->x == d.S(16) && wA->width == d.S(80),
          "a control at its design rectangle: " + N(wA ? wA->x : -1) + " " + N(wA ? wA->width : -1));
  t.Check(wIn && wPnl && wIn->parent == wPnl, "a child on its parent");
  t.Check(s->FormWidget && s->FormWidget->width == d.S(400), "the surface is the form's width");
  // The canvas lies over the controls and must win the hit test, or a click would press the button
  // instead of selecting it.
  t.Check(wA && vxHost_HitTest(host, WidgetCenterX(wA), WidgetCenterY(wA)) == s->CanvasWidget,
          "the glass, not the control, takes the mouse");
  t.Check(wA && !wA->tabStop, "a control on the surface can't take the keyboard");
  // Taken after loading and before any edit; every later Undone check compares against it.
  d.T0 = d.Text();

  d.ClickOn(wA);
  t.Check(d.Sel() == "btnA", "a click selects: " + d.Sel());
  t.Check(!IsBufferModified(*b), "selecting changes nothing");
  d.ClickOn(wIn);
  t.Check(d.Sel() == "btnIn", "a click inside a panel takes the child: " + d.Sel());
  // The click helper takes no modifiers, so the keyboard state is set around the click. It must be
  // cleared again, or the plain clicks that follow would add to the selection too.
  SDL_SetModState(static_cast<SDL_Keymod>(0x00C0));
  d.ClickOn(wA);
  SDL_SetModState(SDL_KMOD_NONE);
  t.Check(d.Sel() == "btnIn btnA", "Ctrl adds to the selection: " + d.Sel());
  // Both controls are already selected, so this click only reorders them: btnA moves to the front
  // and btnIn stays.
  d.ClickOn(wA);
  t.Check(d.Sel() == "btnA btnIn", "a plain click on one of several makes it the active one, the others kept: " + d.Sel());
  d.ClickOn(wIn);
  t.Check(d.Sel() == "btnIn btnA", "and another click moves the active one: " + d.Sel());
  PressKey(host, 27, 0, 41);
  t.Check(s->Selection.empty(), "Esc selects nothing");

  // One grid step in window pixels.
  const int32_t g = d.S(8);
  // Deliberately off the grid in both directions. At scale 1 this is 26 across and 7 down: 16 + 26
  // = 42 snaps back to 40, and 16 + 7 = 23 snaps on to 24.
  d.DragCentre(wA, 3 * g + 2, g - 1);
  {
    const FormControl* a = d.C(u"btnA");
    t.Check(a && a->x == 40 && a->y == 24, "a drag moves and snaps: " + N(a ? a->x : -1) + "," + N(a ? a->y : -1));
  }
  // wA still serves here because the drag moves the existing widget; after the Undo below it has
  // to be looked up again.
  t.Check(wA->x == d.S(40), "the real control went there");
  t.Check(IsBufferModified(*b), "the buffer is modified");
  t.Check(d.Text() != d.T0, "the buffer changed");
  t.Check(HasText(U8(d.Text()), "x = 40\ny = 24"), "with the new position");
  // Kept so that Redo can be held to the exact text, not just to the position.
  const std::u16string T1 = d.Text();
  d.Undo();
  t.Check(d.Undone(), "one Undo takes it back, byte for byte");
  t.Check(!IsBufferModified(*b), "and the buffer's clean again");
  t.Check(d.W(u"btnA") && d.W(u"btnA")->x == d.S(16), "the control went back too");
  t.Check(d.Sel() == "btnA", "the selection survives the rebuild");
  d.Redo();
  t.Check(d.Text() == T1, "Redo puts it back");
  // Leaves the form at T0 again, which the next drag's numbers depend on.
  d.Undo();

  // The drop asks a question, so its answer has to be queued before the drag starts.
  QueueAskAnswer(6);
  // 64 design units down takes btnA from y 16 to 80. Against the panel's corner at 16, 56 that is
  // 0, 24, the position checked below.
  d.DragCentre(d.W(u"btnA"), 0, 8 * g);
  {
    const FormControl* a = d.C(u"btnA");
    VX_WIDGET* live = d.W(u"btnA");
    t.Check(a && a->parent == u"pnl" && a->x == 0 && a->y == 24 && live && live->parent == d.W(u"pnl"),
            "dropped on a panel, Yes: its child at " + N(a ? a->x : -1) + "," + N(a ? a->y : -1) + " in it");
  }
  d.Undo();
  t.Check(d.Undone(), "and one Undo takes it back out");
  // First puts btnA on the tab page: 192 units down brings its centre to y 220, inside tabs. This
  // drop asks as well and uses up the queued answer.
  QueueAskAnswer(6);
  d.DragCentre(d.W(u"btnA"), 0, 24 * g);
  // Reset after the drag in, so the count covers only the drag back out, which must not ask.
  AskCallCount = 0;
  d.DragCentre(d.W(u"btnA"), 0, -24 * g);
  {
    const FormControl* a = d.C(u"btnA");
    VX_WIDGET* live = d.W(u"btnA");
    // A page of -1 means the control is on no page. The widget's parent is checked as well as the
    // record, since the two could disagree.
    t.Check(AskCallCount == 0 && a && a->parent.empty() && a->page == -1 && live && live->parent == s->FormWidget,
            "dragged off a tab page: the form's child, unasked (" + N(AskCallCount) + " asks, parent '" +
                U8(a ? a->parent : u"?") + "')");
  }
  d.Undo();
  d.Undo();
  t.Check(d.Undone(), "two Undos take both moves back");

  // Fetched afresh because the undos above rebuilt the controls.
  VX_WIDGET* wB = d.W(u"btnA");
  d.ClickOn(wB);
  {
    const VXRECT r = d.Rect(wB);
    // The grip sits on the bottom-right corner of the selected control, hence the click first. Two
    // steps across and one down turn 80x24 into 96x32.
    d.Drag(r.right, r.bottom, r.right + 2 * g, r.bottom + g);
    const FormControl* a = d.C(u"btnA");
    t.Check(a && a->w == 96 && a->h == 32, "the corner grip resizes: " + N(a ? a->w : -1) + "x" + N(a ? a->h : -1));
    t.Check(wB && wB->width == d.S(96), "the real control's width");
  }
  d.Undo();
  t.Check(d.Undone(), "undone");

  Edits(d);
  CloseDesignerTest(t);
}

namespace {

void Edits(Designer& d) {
  DesignerTest& t = d.t;
  DesignSurface* s = d.s;
  VX_HOST* host = d.host;
  // The form's top-left corner in the window. Positions below are this origin plus scaled design
  // units, which holds only while the canvas isn't scrolled.
  const VXRECT canvas = d.Rect(s->FormWidget);
  const int32_t ox = canvas.left, oy = canvas.top;
  // Starts on bare form, so it draws a band and doesn't move a control. The band spans x 230 to
  // 380 and y 4 to 50: btnA ends at x 96 and pnl starts at y 56, which leaves only lblB.
  d.Drag(ox + d.S(230), oy + d.S(4), ox + d.S(380), oy + d.S(50));
  t.Check(d.Sel() == "lblB", "a band selects what it touches: " + d.Sel());

  // Stands in for picking the tool in the Toolbox. Placing one control clears it again, so it has
  // to be set before each placement.
  s->PlaceType = u"Label";
  {
    const VXRECT p = d.Rect(d.W(u"pnl"));
    // Starts at 104, 40 in the panel, clear of btnIn, which ends at 88, 32. The corners are on the
    // grid, so the result is exactly 80 by 24.
    d.Drag(p.left + d.S(104), p.top + d.S(40), p.left + d.S(184), p.top + d.S(64));
  }
  if (const FormControl* l = d.C(u"Label1"); t.Check(l != nullptr, "drawing adds a control")) {
    t.Check(l->parent == u"pnl", "inside the container it was drawn on");
    t.Check(l->x == 104 && l->y == 40 && l->w == 80 && l->h == 24,
            "at the drawn rectangle, snapped: " + N(l->x) + "," + N(l->y) + " " + N(l->w) + "x" + N(l->h));
    t.Check(d.Sel() == "Label1", "and selected");
    t.Check(s->PlaceType.empty(), "the tool goes back to the pointer");
    t.Check(d.W(u"Label1") && !d.W(u"Label1")->tabStop, "and it's inert");
  }
  d.Undo();
  t.Check(d.Undone(), "undoing the draw");
  t.Check(!d.C(u"Label1"), "it's gone");
  s->PlaceType = u"CheckBox";
  // A bare spot between the controls. 300 is 37.5 grid steps, and the half goes up to 38, so the
  // box lands at x 304.
  d.ClickAt(ox + d.S(300), oy + d.S(100));
  if (const FormControl* k = d.C(u"CheckBox1"); t.Check(k != nullptr, "a plain click places one too")) {
    t.Check(k->w == 120 && k->h == 24, "at its type's own size");
    t.Check(k->x == 304, "on the grid: " + N(k->x));
    t.Check(ValueList_Get(k->props, u"Text", u"") == u"CheckBox1", "its text is its name");
  }
  d.Undo();

  // Tab indexes start at zero, so this is the page "Two". Showing a page is not an edit and adds
  // no undo step.
  d.ClickTab(1);
  t.Check(vxTabControl_GetCurSel(d.W(u"tabs")) == 1, "a click on a tab shows that page");
  t.Check(d.Sel() == "tabs", "and selects the tab control");
  s->PlaceType = u"Button";
  {
    // Measured from the page itself, as its origin lies inside the tab control and not at the
    // control's corner.
    const VXRECT q = d.Rect(vxTabControl_GetPage(d.W(u"tabs"), 1));
    d.ClickAt(q.left + d.S(16), q.top + d.S(16));
  }
  if (const FormControl* b1 = d.C(u"Button1"); t.Check(b1 != nullptr, "placed on a page")) {
    t.Check(b1->parent == u"tabs" && b1->page == 1, "on the page showing: " + N(b1->page));
    t.Check(vxTabControl_GetCurSel(d.W(u"tabs")) == 1, "and the page stays up through the rebuild");
  }
  // Placing Button1 took the selection, so the tab control is selected again; the insert picks its
  // container from the selection.
  d.ClickTab(1);
  t.Check(d.Sel() == "tabs" && InsertControl(s, u"Button"), "a Toolbox double click with the tab control selected");
  PumpEventsFor(host, 30);
  {
    const FormControl* b2 = d.C(u"Button2");
    t.Check(b2 && b2->parent == u"tabs" && b2->page == 1, "goes on the page showing");
  }
  SelectOnly(s, u"pnl");
  t.Check(InsertControl(s, u"Button"), "a Toolbox double click with a panel selected");
  PumpEventsFor(host, 30);
  {
    const FormControl* b3 = d.C(u"Button3");
    t.Check(b3 && b3->parent == u"pnl" && b3->page == -1, "goes in the panel");
  }
  // One undo for each of the three buttons. The tab clicks and the selection changes in between
  // don't count.
  for (int i = 0; i < 3; ++i) PressKey(host, 122, kPrimary, 29);
  PumpEventsFor(host, 30);
  t.Check(d.Undone(), "undone: ");

  {
    const VXRECT c = d.Rect(s->FormWidget);
    const int32_t g = d.S(8);
    // Five steps across and two down add 40 and 16, giving 440 by 336. lblB keeps its distance
    // from the right edge, so its x goes from 240 to 280, while btnA stays at 16.
    d.Drag(c.right, c.bottom, c.right + 5 * g, c.bottom + 2 * g);
    t.Check(s->Form.width == 440 && s->Form.height == 336,
            "the form's corner grip: " + N(s->Form.width) + "x" + N(s->Form.height));
    const FormControl* l = d.C(u"lblB");
    t.Check(l && l->x == 280, "a right-anchored control follows: " + N(l ? l->x : -1));
    const FormControl* a = d.C(u"btnA");
    t.Check(a && a->x == 16, "a left-anchored one stays");
    t.Check(s->FormWidget && s->FormWidget->width == d.S(440), "the surface grew");
  }
  d.Undo();
  t.Check(d.Undone(), "undone");

  d.ClickOn(d.W(u"btnA"));
  // The three key edits build on each other: x goes from 16 to 24, then the width from 80 to 88,
  // then x from 24 to 25, off the grid. Checking out of order would give other values.
  PressKey(host, 0x4000004Fu, 0, 79);
  t.Check(d.C(u"btnA") && d.C(u"btnA")->x == 24, "an arrow moves a grid step: " + N(d.C(u"btnA") ? d.C(u"btnA")->x : -1));
  PressKey(host, 0x4000004Fu, kShift, 79);
  t.Check(d.C(u"btnA") && d.C(u"btnA")->w == 88, "Shift+arrow resizes: " + N(d.C(u"btnA") ? d.C(u"btnA")->w : -1));
  PressKey(host, 0x4000004Fu, kPrimary, 79);
  t.Check(d.C(u"btnA") && d.C(u"btnA")->x == 25, "Primary+arrow moves one unit: " + N(d.C(u"btnA") ? d.C(u"btnA")->x : -1));
  // Moves only the selection, so it needs no undo of its own in the loop below.
  PressKey(host, 9, 0, 43);
  t.Check(d.Sel() == "pnl", "Tab goes to the next in tab order: " + d.Sel());
  t.Check(vxHost_Focus(host) == s->CanvasWidget, "and the keyboard stays on the surface");
  for (int i = 0; i < 3; ++i) {
    PressKey(host, 122, kPrimary, 29);
    PumpEventsFor(host, 20);
  }
  t.Check(d.Undone(), "three key edits, three undos");

  // The panel's centre is at 116, 108 and btnIn ends at 104, 88, so the click reaches the panel
  // and not its child.
  d.ClickOn(d.W(u"pnl"));
  t.Check(d.Sel() == "pnl", "the panel selected");
  PressKey(host, 127, 0, 76);
  t.Check(!d.C(u"pnl") && !d.C(u"btnIn"), "Delete takes the panel and its child");
  t.Check(s->Selection.empty(), "nothing selected after");
  // A single Undo must bring back both controls, since the delete was one edit.
  d.Undo();
  t.Check(d.Undone(), "undone");
  ClipboardMenusAndFiles(d, ox, oy);
}

}  // namespace
}  // namespace vx::selftest

namespace vx::selftest {
namespace {

// The longer pump gives the menu time to open before a caller looks at it.
void RightClick(Designer& d, float x, float y) {
  SimClick(d.host, x, y, 3, 1);
  PumpEventsFor(d.host, 60);
}

void RightClickWidget(Designer& d, VX_WIDGET* widget) {
  if (widget) RightClick(d, WidgetCenterX(widget), WidgetCenterY(widget));
}

// Rows count from zero and include separators. The menu has a window of its own, so the click goes
// to that host in its coordinates, while the main host is pumped to carry out the command.
void PickMenuRow(Designer& d, int32_t row) {
  VX_MENU* menu = d.w.Menus.FormDesignerMenu;
  VX_HOST* popup = menu ? vxPopupMenu_GetWindow(menu) : nullptr;
  VXRECT r{0, 0, 0, 0};
  if (!popup || !vxPopupMenu_GetItemRect(menu, row, &r)) return;
  SimClick(popup, static_cast<float>((r.left + r.right) / 2), static_cast<float>((r.top + r.bottom) / 2), 1, 1);
  PumpEventsFor(d.host, 60);
}

std::string Clipboard() { return U8(vxClipboard_GetText()); }

void ClipboardMenusAndFiles(Designer& d, int32_t ox, int32_t oy) {
  DesignerTest& t = d.t;
  MainWindow& w = d.w;
  DesignSurface* s = d.s;
  VX_HOST* host = d.host;
  // Bare form to the right of tabs, which ends at x 256, and below lblB. It serves both to clear
  // the selection and as a paste target.
  const int32_t bareX = ox + d.S(300), bareY = oy + d.S(200);

  d.ClickOn(d.W(u"pnl"));
  PressKey(host, 99, kPrimary, 6);
  t.Check(HasText(Clipboard(), "btnIn"), "Copy puts the controls on the clipboard");
  // Clears the selection and also leaves the pointer here, which is where the keyboard Paste puts
  // the copy.
  d.ClickAt(bareX, bareY);
  t.Check(s->Selection.empty(), "nothing selected");
  PressKey(host, 118, kPrimary, 25);
  PumpEventsFor(host, 30);
  t.Check(d.Sel() == "Panel1", "Paste selects the copy under a new name: " + d.Sel());
  t.Check(Near(d, d.W(u"Panel1"), bareX, bareY), "Ctrl+V puts its top-left corner at the mouse");
  t.Check(d.C(u"Button1") != nullptr, "its child came");
  t.Check(d.W(u"Button1") && d.W(u"Panel1") && d.W(u"Button1")->parent == d.W(u"Panel1"), "on the copy");
  d.Undo();
  t.Check(d.Undone(), "undone");
  PressKey(host, 97, kPrimary, 4);
  // btnIn is left out because its parent is pnl. The names come in the order of the form's list.
  t.Check(d.Sel() == "btnA pnl lblB tabs", "Select All takes the top level: " + d.Sel());

  // The selection has to be emptied first: a right click on a control that is already selected
  // keeps the selection, so the check would prove nothing.
  d.ClickAt(bareX, bareY);
  // Replaces the copied controls with plain text so that Paste has nothing it can use.
  vxClipboard_SetText(u"not controls");
  RightClickWidget(d, d.W(u"btnA"));
  VX_MENU* menu = w.Menus.FormDesignerMenu;
  t.Check(menu && vxPopupMenu_IsOpen(menu), "a right click on a control opened the designer menu");
  t.Check(d.Sel() == "btnA", "and selected the control: " + d.Sel());
  t.Check(vxPopupMenu_GetCount(menu) == 9, "seven rows, two separators (" + N(vxPopupMenu_GetCount(menu)) + ")");
  t.Check(vxPopupMenu_IsItemEnabled(menu, 18) && vxPopupMenu_IsItemEnabled(menu, 19) &&
              !vxPopupMenu_IsItemEnabled(menu, 20),
          "Cut, Copy on; Paste greyed without copied controls");
  // This Copy also fills the clipboard with btnA, which the pastes below rely on.
  PickMenuRow(d, 1);
  t.Check(!vxPopupMenu_IsOpen(menu), "a pick closed it");
  t.Check(HasText(Clipboard(), "btnA"), "Copy from the menu");
  PressKey(host, 97, kPrimary, 4);
  RightClickWidget(d, d.W(u"lblB"));
  t.Check(d.Sel() == "btnA pnl lblB tabs", "right click on a selected control keeps the selection: " + d.Sel());
  // The menu is closed by hand because no row is picked, and the next right click has to open it
  // anew.
  vxPopupMenu_CloseAll(menu);
  PumpEventsFor(host, 30);
  RightClick(d, static_cast<float>(bareX), static_cast<float>(bareY));
  t.Check(s->Selection.empty(), "right click on the bare form selects nothing");
  t.Check(!vxPopupMenu_IsItemEnabled(menu, 18) && vxPopupMenu_IsItemEnabled(menu, 20), "Cut greyed, Paste on");
  PickMenuRow(d, 2);
  {
    // The copy's new name isn't fixed here, so it is found as the only selected control.
    VX_WIDGET* pasted = s->Selection.size() == 1 ? d.W(s->Selection.front()) : nullptr;
    t.Check(Near(d, pasted, bareX, bareY), "the menu's Paste puts it where the right click was");
    t.Check(s->Selection.size() == 1 && Lower(s->Selection.front()) != u"btna" && d.C(s->Selection.front()),
            "Paste from the menu selects the copy: " + d.Sel());
  }
  d.Undo();
  t.Check(d.Undone(), "undone");
  RightClickWidget(d, d.W(u"btnA"));
  PickMenuRow(d, 3);
  t.Check(!d.C(u"btnA"), "Delete from the menu");
  d.Undo();
  t.Check(d.Undone(), "undone");

  // Only moves the pointer, without a click. The point is inside the panel but right of btnIn, at
  // 120, 72 in the panel's own units, so the parent is decided by the mouse and not by the
  // selection.
  SimMouseMove(host, static_cast<float>(ox + d.S(136)), static_cast<float>(oy + d.S(128)));
  PumpEventsFor(host, 30);
  PressKey(host, 118, kPrimary, 25);
  PumpEventsFor(host, 30);
  {
    const FormControl* pasted = s->Selection.size() == 1 ? d.C(s->Selection.front()) : nullptr;
    t.Check(pasted && Lower(pasted->parent) == u"pnl", "Ctrl+V over the panel pastes into it");
    t.Check(pasted && Near(d, d.W(pasted->name), ox + d.S(136), oy + d.S(128)), "at the mouse");
  }
  d.Undo();
  t.Check(d.Undone(), "undone");

  // Scrolling the canvas.
  {
    const VXRECT c0 = d.Rect(s->FormWidget);
    vxScrollBar_SetPos(s->HScrollBar, 40);
    vxScrollBar_SetPos(s->VScrollBar, 40);
    // Setting a bar's position doesn't by itself place the form here; this layout pass applies
    // both before the new position is read.
    LayoutViewport(s);
    const VXRECT c1 = d.Rect(s->FormWidget);
    t.Check(s->HScrollBar && s->VScrollBar && s->HScrollBar->visible && s->VScrollBar->visible &&
                c1.left == c0.left - 40 && c1.top == c0.top - 40,
            "the canvas scrolls across and down (form at " + N(c1.left) + "," + N(c1.top) + ", was " + N(c0.left) +
                "," + N(c0.top) + ")");
    // Back to the start, so the steps after this work on an unscrolled form.
    vxScrollBar_SetPos(s->HScrollBar, 0);
    vxScrollBar_SetPos(s->VScrollBar, 0);
    LayoutViewport(s);
  }

  // Aligning and the z-order.
  d.ClickOn(d.W(u"btnA"));
  SDL_SetModState(static_cast<SDL_Keymod>(0x00C0));
  d.ClickOn(d.W(u"lblB"));
  SDL_SetModState(SDL_KMOD_NONE);
  // btnA and lblB are both at y 16 and 24 high, so this alignment has nothing to move and must
  // leave the buffer unmodified.
  AlignSelection(s, 3);
  t.Check(!IsBufferModified(*d.b), "aligning what's already aligned changes nothing");
  // btnA was selected first and is the reference: lblB goes from 100 wide to 80.
  AlignSelection(s, 6);
  t.Check(d.W(u"lblB") && d.W(u"lblB")->width == d.S(80), "Same Width, against the first selected");
  d.Undo();
  // Without this, the click on btnA would keep lblB selected too, and both would be brought to the
  // front.
  PressKey(host, 27, 0, 41);
  d.ClickOn(d.W(u"btnA"));
  BringSelectionToFront(s);
  // The two orders run opposite ways: the front control is last in the form's list but first among
  // its parent's child widgets.
  t.Check(!s->Form.controls.empty() && s->Form.controls.back().name == u"btnA", "to the front is the end of the list");
  {
    VX_WIDGET* a = d.W(u"btnA");
    VX_WIDGET* parent = a ? vxWidget_Parent(a) : nullptr;
    t.Check(parent && parent->firstChild == a, "and the top of the real z-order");
  }
  d.Undo();
  t.Check(d.Undone(), "undone");

  // Twelve undos and redos.
  d.ClickOn(d.W(u"btnA"));
  // states[0] is the text before any key and states[i] the text after the i-th, so twelve edits
  // need thirteen entries.
  std::u16string states[13];
  states[0] = d.Text();
  // Two arrow keys take turns. The loops below need every press to be an undo step of its own, so
  // presses merged into one step would fail them.
  for (int i = 1; i <= 12; ++i) {
    if (i % 2) PressKey(host, 0x40000051u, 0, 81);
    else PressKey(host, 0x4000004Fu, 0, 79);
    states[i] = d.Text();
  }
  bool same = true;
  // The first Undo must give states[11] and the last states[0]. One mismatch leaves same false for
  // good, so a single check covers the run.
  for (int k = 11; k >= 0; --k) {
    PressKey(host, 122, kPrimary, 29);
    same = same && d.Text() == states[k];
  }
  t.Check(same, "12 undos, each state byte for byte");
  t.Check(!IsBufferModified(*d.b), "clean at the save point");
  same = true;
  // Ends on states[12], so from here on the form is no longer at T0 and the buffer is modified.
  for (int k = 1; k <= 12; ++k) {
    PressKey(host, 122, kPrimary | kShift, 29);
    same = same && d.Text() == states[k];
  }
  t.Check(same, "12 redos, likewise");
  PumpEventsFor(host, 30);

  // Edit commands on a design surface.
  t.Check(!IsCommandEnabled(w, 37), "Find is off");
  t.Check(!IsCommandEnabled(w, 43), "Go to Line is off");
  t.Check(!IsCommandEnabled(w, 23), "Delete Line is off");
  t.Check(IsCommandEnabled(w, 16), "Undo stays on");
  t.Check(IsCommandEnabled(w, 6), "Save stays on");
  // T0 no longer matches after the redos, so this section and the next two each take their own
  // text to compare with.
  const std::u16string tf = d.Text();
  PressKey(host, 102, kPrimary, 9);
  t.Check(!(w.FindBar && w.FindBar->Visible), "Primary+F doesn't open the find strip");
  PressKey(host, 121, kPrimary, 28);
  t.Check(d.Text() == tf, "Primary+Y doesn't delete a hidden line");

  // A component in the tray.
  const std::u16string tc = d.Text();
  t.Check(InsertControl(s, u"Timer"), "a Timer is placed");
  PumpEventsFor(host, 30);
  // Negative when there is no such control, in which case the checks on the box are skipped.
  const int32_t iTimer = ControlIndex(s, u"Timer1");
  if (t.Check(iTimer >= 0, "named Timer1")) {
    VX_WIDGET* box = d.W(u"Timer1");
    TTF_Font* font = host ? host->defaultFont : nullptr;
    // Measured with the host's font, so the box must be wider than the name as it is really drawn.
    t.Check(box && vxWidget_IsVisible(box) && box->parent == s->TrayWidget &&
                box->width > vxFont_UTextWidth(font, u"Timer1"),
            "drawn as a box in the tray, wide enough for its name");
    const VXRECT r = box ? WidgetRectInCanvas(s, box) : VXRECT{0, 0, 0, 0};
    // The tray's bottom edge must meet the surface's. The hit is tried two pixels inside the box's
    // corner to stay off its edge.
    t.Check(vxWidget_IsVisible(s->TrayWidget) && s->SurfaceWidget &&
                s->TrayWidget->y + s->TrayWidget->height == s->SurfaceWidget->height &&
                HitTestControl(s, r.left + 2, r.top + 2) == iTimer,
            "the tray shows along the foot, and its box is hit as a control");
    t.Check(ResizableEdges(s, iTimer) == 0, "a component's box has no grips");
    const FormControl* tm = d.C(u"Timer1");
    t.Check(tm && tm->w == 72 && tm->h == 24 && tm->parent.empty(), "at its own size, on the form");
    t.Check(HasText(U8(d.Text()), "type = \"Timer\""), "and in the file");
  }
  d.Undo();
  t.Check(d.Text() == tc, "placing a Timer is one undoable step");

  // An attached Badge and an AvatarGroup.
  const std::u16string tb = d.Text();
  // Given to the surface directly instead of through an edit, and replaced by the plain text again
  // once the checks are done.
  t.Check(LoadFormText(s, tb + u"\n" + U16(kBadgeForm)), "a form with an attached Badge loads");
  PumpEventsFor(host, 30);
  {
    VX_WIDGET* bw = d.W(u"bdgOn");
    VX_WIDGET* tw = d.W(u"btnBadge");
    VX_WIDGET* aw = d.W(u"avgOn");
    int32_t cx = 0, cy = 0;
    VXRECT rt{0, 0, 0, 0};
    if (bw && tw) {
      const VXRECT rb = WidgetRectInCanvas(s, bw);
      rt = WidgetRectInCanvas(s, tw);
      // The badge's centre is compared with the target's right and top edges, allowing two pixels
      // for rounding. That point lies over the target as well, so the hit test below shows which
      // of the two wins.
      cx = (rb.left + rb.right) / 2;
      cy = (rb.top + rb.bottom) / 2;
    }
    t.Check(bw && vxBadge_AttachedTo(bw) == tw && vxWidget_IsOverlay(bw) && std::abs(cx - rt.right) <= 2 &&
                std::abs(cy - rt.top) <= 2,
            "the canvas hangs the badge on its target's top-right corner");
    t.Check(bw && HitTestControl(s, cx, cy) == ControlIndex(s, u"bdgOn"), "a click on it is the badge's, not the target's");
    t.Check(aw && vxAvatarGroup_ItemCount(aw) == 2, "an AvatarGroup shows its designed items");
  }
  (void)LoadFormText(s, tb);
  PumpEventsFor(host, 30);

  // Save.
  const std::string path = JoinPath(w.ConfigDir, "frmT.vxform");
  PressKey(host, 115, kPrimary, 22);
  PumpEventsFor(host, 30);
  t.Check(!IsBufferModified(*d.b), "Save clears the modified state");
  // Compared as UTF-8 with the buffer, so the file must hold exactly the text on the surface.
  t.Check(IsFormFile(U16(path)) && ReadTestFile(path) == U8(d.Text()), "and the file is the text");

  // Another buffer.
  NewFile(w);
  PumpEventsFor(host, 50);
  // The surface still belongs to the form's buffer and is only hidden, so it can be used again
  // once that buffer is shown.
  t.Check(!vxWidget_IsVisible(s->SurfaceWidget), "another buffer hides the surface");
  t.Check(GetActiveBuffer(w) && !GetActiveBuffer(w)->FormDesigner, "a text buffer has none");
  t.Check(IsCommandEnabled(w, 37), "Find is back for text");
  ShowBuffer(w, d.b);
  PumpEventsFor(host, 50);
  t.Check(vxWidget_IsVisible(s->SurfaceWidget), "back to the form");
  t.Check(vxHost_Focus(host) == s->CanvasWidget, "with the keyboard");

  // Changes on disk.
  {
    std::string text = U8(d.Text());
    // The pattern is 13 characters long, which is the length replaced. The new name doesn't
    // contain the pattern, so searching on from the same place comes to an end.
    for (size_t at = text.find("name = \"lblB\""); at != std::string::npos; at = text.find("name = \"lblB\"", at))
      text.replace(at, 13, "name = \"lblZZ\"");
    WriteTestFile(path, text);
  }
  // Both remembered times are zeroed so that the file counts as changed even if this write gets
  // the same time stamp as the save just before it.
  d.b->DiskLoaded.ModifiedTime = d.b->DiskSeen.ModifiedTime = 0;
  CheckFilesOnDisk(w);
  PumpEventsFor(host, 30);
  // The surface object must be the same one, only filled anew, since d and s still point to it.
  t.Check(d.b->FormDesigner == s && ControlIndex(s, u"lblZZ") >= 0, "a file changed on disk rebuilds the surface");
  // Not readable as a form, so the buffer gives up its surface. Nothing after this may go through
  // s.
  WriteTestFile(path, "not a form [");
  d.b->DiskLoaded.ModifiedTime = d.b->DiskSeen.ModifiedTime = 0;
  CheckFilesOnDisk(w);
  PumpEventsFor(host, 30);
  t.Check(!d.b->FormDesigner, "a file that no longer reads falls back to text");
  t.Check(vxWidget_IsVisible(CodeView_GetEditor(&d.b->View)), "and the text shows");

  const std::string bad = JoinPath(w.ConfigDir, "frmBad.vxform");
  WriteTestFile(bad, "format = 1\n[[control]]\nname = \"x\"\ntype = \"Sprocket\"\n");
  t.Check(OpenFile(w, U16(bad)), "an unreadable form still opens");
  PumpEventsFor(host, 40);
  // The old buffer has no surface by now either, so the test that this is a different buffer is
  // what shows the new file became the active one.
  t.Check(GetActiveBuffer(w) && GetActiveBuffer(w) != d.b && !GetActiveBuffer(w)->FormDesigner, "as text");
  t.Check(HasText(U8(w.StatusMessage), "opened as text"), "and says so: " + U8(w.StatusMessage));
}

}  // namespace
}  // namespace vx::selftest
