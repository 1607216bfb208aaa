// The panels self-test: the form designer's palettes around the design
// surface. A small form of its own is opened in a fresh main window; the
// toolbox, the object tree and the property inspector are driven with
// synthetic input, and every edit is read back from the form document, the
// live preview and the buffer's text. Then the palettes float, dock, follow
// the theme, hide behind a text buffer and are kept in the session.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/session/session.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties.h"
#include "design/formfile/tables.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "platform/path.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx::selftest {
namespace {

// Plays one long scenario on a single form, each stage starting from the form, selection and
// layout that the stage before left behind. Input goes in through the window's host or a float's,
// and the outcome is read from the form's controls, the live widgets, the inspector's rows or the
// buffer's text. The shared record holds the window, palettes, surface and buffer for all stages,
// while controls and rows are looked up by name when needed. A failed check doesn't stop the run,
// so a late failure can stem from an earlier stage.
constexpr const char* kFixture =
    "format = 1\n\n[form]\ncaption = \"T\"\nwidth = 400\nheight = 320\n\n"
    "[[control]]\nname = \"btnA\"\ntype = \"Button\"\nparent = \"\"\nx = 16\ny = 16\nw = 80\nh = 24\n\n"
    "[control.props]\nText = \"A\"\n\n"
    "[[control]]\nname = \"pnl\"\ntype = \"Panel\"\nparent = \"\"\nx = 16\ny = 56\nw = 200\nh = 104\n\n"
    "[[control]]\nname = \"btnIn\"\ntype = \"Button\"\nparent = \"pnl\"\nx = 8\ny = 8\nw = 80\nh = 24\n\n"
    "[[control]]\nname = \"lblB\"\ntype = \"Label\"\nparent = \"\"\nx = 240\ny = 16\nw = 100\nh = 24\n"
    "anchor = \"top right\"\n\n"
    "[[control]]\nname = \"tabs\"\ntype = \"TabControl\"\nparent = \"\"\nx = 16\ny = 176\nw = 240\nh = 120\n"
    "pages = [\"One\", \"Two\"]\n";

// The header button's icon in its two states: the first while the palette is docked, the second
// while it floats. IconBars asks the glyph font for the same two code points.
constexpr char16_t kFloatGlyph[] = u"\uF582";
constexpr char16_t kDockGlyph[] = u"\uF373";

// The raw pointers are borrowed: TestPanels sets them after the window and the form are open, and
// nothing here frees them. The stages use the window, palettes, host, buffer and surface without a
// null test, so all of them must be set before the first stage runs.
struct Panels {
  DesignerTest t;
  MainWindow* w = nullptr;
  FormPalettes* p = nullptr;
  VX_HOST* host = nullptr;
  EditBuffer* buffer = nullptr;
  DesignSurface* s = nullptr;
  std::u16string snapshot;  // the buffer's text once the placed button is undone

  bool Check(bool ok, std::string_view words) { return t.Check(ok, words); }
  int32_t S(int32_t units) const { return t.S(units); }

  // The stages call this again after an edit instead of keeping the pointer, so that they read the
  // control as the form then holds it.
  FormControl* Control(std::u16string_view name) { return SurfaceControl(s, name); }
  // The pointer reaches into the palettes' list of rows and is good only until those rows are
  // built again, for instance when the selection changes. Null means that the row isn't shown,
  // which several checks rely on.
  const InspectorRow* Row(std::u16string_view name) const {
    for (const InspectorRow& row : p->Rows)
      if (row.Key == name) return &row;
    return nullptr;
  }
  VX_WIDGET* Editor(std::u16string_view name) const { return FindInspectorEditor(*p, name); }
  // The row's editor text; "" when the row is not shown.
  std::u16string RowText(std::u16string_view name) const {
    const InspectorRow* row = Row(name);
    if (!row || !row->Editor) return u"";
    // Kind 1 is read as a combo box and any other kind as a text box. Rows made of check boxes,
    // such as the anchors and Enabled, don't fit either, so the stages read those through Editor.
    return row->Kind == 1 ? vxComboBox_GetText(row->Editor) : vxTextBox_GetText(row->Editor);
  }
  std::string RowText8(std::u16string_view name) const { return Utf8FromUtf16(RowText(name)); }
  // CommitRow takes a row by its index, not its key. The result is -1 when the row isn't shown.
  int32_t RowIndex(std::u16string_view name) const {
    for (size_t i = 0; i < p->Rows.size(); ++i)
      if (p->Rows[i].Key == name) return static_cast<int32_t>(i);
    return -1;
  }

  void ClickAt(VX_WIDGET* widget, std::initializer_list<int32_t> pumps) { ClickCentre(host, widget, pumps); }
  void ClickControl(std::u16string_view name, std::initializer_list<int32_t> pumps) {
    ClickAt(ControlWidget(s, name), pumps);
  }
  // Types through the main window's host, so it suits the inspector only while it is docked.
  // FloatInspector calls the helper itself with the float's host.
  void SetRow(std::u16string_view row, std::u16string_view text) { TypeInInspectorRow(host, *p, row, text); }
  void Press(VX_HOST* on, uint32_t key, uint16_t mod, uint32_t scancode) { PressKey(on, key, mod, scancode); }
  void CtrlZ() {
    Press(host, SDLK_Z, SDL_KMOD_CTRL, SDL_SCANCODE_Z);
    PumpEventsFor(host, 50);
  }
  // The canvas origin (the form's top-left corner) in window pixels.
  void CanvasOrigin(int32_t& x, int32_t& y) const {
    VXRECT view{0, 0, 0, 0};
    vxWidget_WindowRect(s->CanvasWidget, &view);
    // The form's rectangle is relative to the canvas while mouse input is relative to the window,
    // hence the sum of the two corners.
    const VXRECT form = FormRectInCanvas(s);
    x = view.left + form.left;
    y = view.top + form.top;
  }
  // Presses at the first point and moves to the second, but leaves the button down so that the
  // caller can read the rows in the middle of the drag. The second pair is an end point in window
  // pixels, not a distance. Each use has to be ended by giving up the capture and sending the
  // button up, or the next stage begins with a drag still going.
  void DragBy(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    SimMouseMove(host, float(x0), float(y0));
    PumpEventsFor(host, 15);
    SimMouseButton(host, true, float(x0), float(y0), SDL_BUTTON_LEFT, 1);
    PumpEventsFor(host, 15);
    SimMouseMove(host, float(x1), float(y1));
    PumpEventsFor(host, 15);
  }
  // Ends a drag without dropping it. The capture goes first, which makes the surface put the old
  // geometry back; the button up that follows finds no drag to commit. In the other order the move
  // or resize would be kept and the later stages would start from a changed form.
  void TakeDragAway(int32_t x1, int32_t y1) {
    vxHost_ReleaseCapture(host);
    PumpEventsFor(host, 15);
    SimMouseButton(host, false, float(x1), float(y1), SDL_BUTTON_LEFT, 1);
    PumpEventsFor(host, 30);
  }
};

std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }

// Finds the first row whose text matches exactly. A null list counts as empty and gives -1, so
// callers can pass a list that may be missing.
int64_t FindRow(VX_WIDGET* list, std::u16string_view text) {
  const int64_t n = list ? vxListTree_GetCount(list) : 0;
  for (int64_t i = 0; i < n; ++i)
    if (vxListTree_GetItemText(list, i) == text) return i;
  return -1;
}

// Stage 3: the surface between the two palettes, a bar on each side.
void PaletteLayout(Panels& P) {
  // Index 0 is the toolbox and index 1 the inspector, here and in the later stages.
  VX_WIDGET* toolbox = P.p->Palettes[0].Panel;
  VX_WIDGET* inspector = P.p->Palettes[1].Panel;
  VX_WIDGET* frame = P.s->SurfaceWidget;
  VX_WIDGET* client = vxForm_Widget(P.w->MainForm);
  P.Check(toolbox && inspector, "both palettes exist");
  P.Check(vxWidget_IsVisible(toolbox) && vxWidget_IsVisible(inspector), "and show");
  // The checks below read the widths of all four widgets, so a missing one is reported and the
  // stage ends.
  if (!toolbox || !inspector || !frame || !client) {
    P.Check(false, "the palette layout: a palette or the surface is missing");
    return;
  }
  P.Check(toolbox->width == P.S(170), "the toolbox's width");
  P.Check(inspector->width == P.S(290), "the inspector's width");
  // From left to right come the toolbox, a 5-unit bar, the surface, another 5-unit bar and the
  // inspector, with no gap or overlap. With the toolbox starting at 0 and 170 units wide, the
  // surface starts at 175.
  P.Check(frame->x == toolbox->x + toolbox->width + P.S(5), "the surface starts after the toolbox and its bar");
  P.Check(frame->x + frame->width + P.S(5) == inspector->x,
          "and ends at the inspector's bar: " + N(frame->x + frame->width) + " " + N(inspector->x));
  P.Check(inspector->x + inspector->width == client->width, "the inspector reaches the window's edge");
}

// Stage 4: picking a tool, placing a control, undoing it.
void Toolbox(Panels& P) {
  VX_WIDGET* list = P.p->ToolboxList;
  const int64_t button = FindRow(list, u"Button");
  // Row 0 is the pointer, so a tool has to be found above it; the strict test refuses -1 as well.
  P.Check(button > 0, "the toolbox lists Button");
  P.Check(list && vxListTree_GetCurSel(list) == 0, "the pointer is the tool to begin with");
  if (button > 0) ClickListRow(P.host, list, button, 1);
  P.Check(P.s->PlaceType == u"Button", "a click picks the tool: " + U8(P.s->PlaceType));
  P.Check(vxHost_Focus(P.host) == P.s->CanvasWidget, "and the keyboard goes back to the surface");
  int32_t ox = 0, oy = 0;
  P.CanvasOrigin(ox, oy);
  // The point is free form surface: at height 120 the panel ends at x 216, while lblB lies higher
  // up and the tabs start at 176. A click on a control there could give the new button another
  // parent. The move goes first so that the surface has seen the pointer before the press.
  SimMouseMove(P.host, float(ox + P.S(300)), float(oy + P.S(120)));
  PumpEventsFor(P.host, 15);
  SimClick(P.host, float(ox + P.S(304)), float(oy + P.S(120)), SDL_BUTTON_LEFT, 1);
  PumpEventsFor(P.host, 50);
  P.Check(NamedList_IndexOf(P.s->Form, u"Button1") >= 0, "picking and clicking places one");
  P.Check(P.s->PlaceType.empty(), "the tool is back to the pointer");
  P.Check(list && vxListTree_GetCurSel(list) == 0, "and the toolbox shows that");
  P.CtrlZ();
  P.Check(NamedList_IndexOf(P.s->Form, u"Button1") < 0, "undone");
  // InspectorEdits undoes its caption edit and compares the buffer with this text, so nothing in
  // between may change the form. ObjectTree, which runs between them, only selects.
  P.snapshot = GetBufferText(*P.buffer);
}

// Stage 5: the object tree and the surface select the same control.
void ObjectTree(Panels& P) {
  VX_WIDGET* tree = P.p->ObjectTree;
  const int64_t rows = tree ? vxListTree_GetCount(tree) : 0;
  // One row for the form plus btnA, pnl, btnIn, lblB and tabs. The two tab pages get no rows of
  // their own.
  P.Check(rows == 6, "the tree has the form and five controls: " + N(rows));
  P.ClickControl(u"lblB", {30, 30});
  P.Check(tree && vxListTree_GetItemText(tree, vxListTree_GetCurSel(tree)) == u"lblB",
          "a click on the surface selects in the tree");
  const int64_t inner = FindRow(tree, u"btnIn");
  if (inner >= 0) ClickListRow(P.host, tree, inner, 1);
  P.Check(P.s->Selection.size() == 1 && P.s->Selection[0] == u"btnIn", "a click in the tree selects on the surface");
  // Looked up again, as the click may have changed the rows. Level 2 follows from the form at 0
  // and pnl at 1.
  const int64_t again = FindRow(tree, u"btnIn");
  P.Check(again >= 0 && vxListTree_GetItemLevel(tree, again) == 2, "a child is nested under its parent");
  // Also prepares the next stage: InspectorEdits begins with nothing selected and expects the
  // form's own rows.
  if (tree) ClickListRow(P.host, tree, 0, 1);
  P.Check(P.s->Selection.empty(), "the tree's top row is the form");
  PumpEventsFor(P.host, 30);
}

// Stages 6 to 9: the inspector's rows, edits, a refusal, committing by clicking away.
void InspectorEdits(Panels& P) {
  // Keys with "@" stand for fields of the form or control itself, such as the caption or x. Keys
  // without it, such as Text, are entries in the control's property list.
  P.Check(P.Row(u"@Caption") != nullptr, "with nothing selected, the form's rows");
  P.Check(P.RowText(u"@Caption") == u"T", "the caption");
  P.SetRow(u"@Caption", u"Hello");
  P.Check(P.s->Form.caption == u"Hello", "typing and Enter sets the caption: " + U8(P.s->Form.caption));
  P.Check(IsBufferModified(*P.buffer), "the buffer is modified");
  // Puts the keyboard back on the surface, so that Ctrl+Z undoes the form's edit and isn't taken
  // by the text box that was typed in.
  vxHost_SetFocus(P.host, P.s->CanvasWidget);
  P.CtrlZ();
  P.Check(GetBufferText(*P.buffer) == P.snapshot, "one undo, byte for byte");
  P.Check(P.RowText(u"@Caption") == u"T", "and the inspector shows it");

  // Stage 7: a control's rows.
  P.ClickControl(u"btnA", {30, 50});
  P.Check(P.RowText(u"@Name") == u"btnA", "the name row");
  P.Check(P.RowText(u"@X") == u"16", "the X row");
  P.Check(P.RowText(u"Text") == u"A", "a property row");
  P.Check(P.Editor(u"TextAlign") != nullptr, "an enum row");
  P.Check(vxHost_Focus(P.host) == P.s->CanvasWidget, "selecting leaves the keyboard on the surface");

  // Stage 8: typed values and a refused one.
  P.SetRow(u"@X", u"48");
  FormControl* a = P.Control(u"btnA");
  P.Check(a && a->x == 48, "X moves it");
  VX_WIDGET* live = ControlWidget(P.s, u"btnA");
  P.Check(live && live->x == P.S(48), "the real control too");
  P.SetRow(u"Text", u"Press");
  a = P.Control(u"btnA");
  P.Check(a && ValueList_Get(a->props, u"Text", u"") == u"Press", "a property is set");
  // The value that must stand is the 48 set just above, not the fixture's 16. The refusal has to
  // show in three places: the control is unchanged, the row is put back and the status line
  // explains it.
  P.SetRow(u"@X", u"abc");
  a = P.Control(u"btnA");
  P.Check(a && a->x == 48, "a non-number is refused");
  P.Check(P.RowText(u"@X") == u"48", "and the row goes back");
  P.Check(HasText(U8(P.w->StatusMessage), "number"), "with a message: " + U8(P.w->StatusMessage));

  // Stage 9: clicking away commits what was typed.
  if (VX_WIDGET* width = P.Editor(u"@W")) {
    // Replaces the text without pressing Enter, so btnA is still 80 wide at this point. The click
    // on lblB then has to commit 120 to btnA before the selection moves on; in the wrong order the
    // width would go to lblB or be lost.
    SimReplaceText(P.host, width, u"120");
  }
  P.ClickControl(u"lblB", {30, 50});
  a = P.Control(u"btnA");
  P.Check(a && a->w == 120, "clicking away commits what was typed: " + (a ? N(a->w) : std::string("no btnA")));
  P.Check(P.RowText(u"@Name") == u"lblB", "and the inspector moved on");
}

// Stages 10 to 12: the rows follow a move, a resize and the form's size grip while they happen.
void Drags(Panels& P) {
  const int32_t d = P.S(40);
  FormControl* b = P.Control(u"lblB");
  VX_WIDGET* live = ControlWidget(P.s, u"lblB");
  if (b && live) {
    // Copied as a number because the drag changes the control itself; the check after the
    // cancelled move needs the old value.
    const int32_t x0 = b->x;
    const int32_t cx = static_cast<int32_t>(std::lround(WidgetCenterX(live)));
    const int32_t cy = static_cast<int32_t>(std::lround(WidgetCenterY(live)));
    // Moves left and down, so both rows have a new value to show. The check asks only that x
    // changed and that the rows agree with the control, not for an exact distance, since the
    // surface may snap the move to its grid.
    P.DragBy(cx, cy, cx - d, cy + d);
    b = P.Control(u"lblB");
    P.Check(b && b->x != x0 && P.RowText(u"@X") == Utf16FromUtf8(N(b->x)) && P.RowText(u"@Y") == Utf16FromUtf8(N(b->y)),
            "X and Y follow a move: " + P.RowText8(u"@X"));
    // Written out here instead of calling TakeDragAway, because the check belongs between the two
    // steps: losing the capture must restore x by itself, before the button comes up.
    vxHost_ReleaseCapture(P.host);
    PumpEventsFor(P.host, 15);
    b = P.Control(u"lblB");
    P.Check(b && b->x == x0 && P.RowText(u"@X") == Utf16FromUtf8(N(x0)), "a move taken away: the row goes back");
    SimMouseButton(P.host, false, float(cx - d), float(cy + d), SDL_BUTTON_LEFT, 1);
    PumpEventsFor(P.host, 30);
  } else {
    // Fails one check for each that was skipped, so that a missing control can't pass unnoticed.
    P.Check(false, "X and Y follow a move: no lblB");
    P.Check(false, "a move taken away: the row goes back: no lblB");
  }

  b = P.Control(u"lblB");
  // Fetched again, since the live widget may have been replaced during the move.
  live = ControlWidget(P.s, u"lblB");
  if (b && live) {
    const int32_t w0 = b->w;
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(live, &r);
    // Starts on the control's bottom right corner, where the drag sizes it instead of moving it.
    // lblB is still the selection from the move above, so its rows are the ones being read.
    P.DragBy(r.right, r.bottom, r.right + d, r.bottom + d);
    b = P.Control(u"lblB");
    P.Check(b && b->w != w0 && P.RowText(u"@W") == Utf16FromUtf8(N(b->w)) && P.RowText(u"@H") == Utf16FromUtf8(N(b->h)),
            "width and height follow a resize: " + P.RowText8(u"@W"));
    P.TakeDragAway(r.right + d, r.bottom + d);
  } else {
    P.Check(false, "width and height follow a resize: no lblB");
  }
  // The form's width and height rows show only while no control is selected.
  ClearSelection(P.s);
  PumpEventsFor(P.host, 50);

  const int32_t fw0 = P.s->Form.width;
  VXRECT view{0, 0, 0, 0};
  vxWidget_WindowRect(P.s->CanvasWidget, &view);
  const VXRECT form = FormRectInCanvas(P.s);
  const int32_t gx = view.left + form.right, gy = view.top + form.bottom;
  // Drags the form's own bottom right corner. As with the controls, the rows are read before the
  // button is released, and the drag is then taken away so that the form keeps its 400 by 320.
  P.DragBy(gx, gy, gx + d, gy + d);
  P.Check(P.s->Form.width != fw0 && P.RowText(u"@FormW") == Utf16FromUtf8(N(P.s->Form.width)) &&
              P.RowText(u"@FormH") == Utf16FromUtf8(N(P.s->Form.height)),
          "the form's size follows its grip: " + P.RowText8(u"@FormW"));
  P.TakeDragAway(gx + d, gy + d);
}

// Stage 13: renames, a reserved word, a duplicate, a parent's children.
void Renames(Panels& P) {
  P.ClickControl(u"btnA", {30, 50});
  P.SetRow(u"@Name", u"btnGo");
  P.Check(NamedList_IndexOf(P.s->Form, u"btnGo") >= 0, "a rename");
  // The selection holds names, not pointers, so a rename has to rewrite it too. Otherwise it would
  // go on naming a control that no longer exists.
  P.Check(!P.s->Selection.empty() && P.s->Selection[0] == u"btnGo", "keeps it selected");
  PumpEventsFor(P.host, 50);
  P.Check(FindRow(P.p->ObjectTree, u"btnGo") >= 0, "and the tree follows");
  // For both refusals the proof is that btnGo is still in the form. The second name, lblB, is
  // taken by another control of the fixture.
  P.SetRow(u"@Name", u"print");
  P.Check(NamedList_IndexOf(P.s->Form, u"btnGo") >= 0, "a reserved word is refused");
  P.Check(HasText(U8(P.w->StatusMessage), "reserved"), "and says so: " + U8(P.w->StatusMessage));
  P.Check(P.Editor(u"@Name") && vxTextBox_GetText(P.Editor(u"@Name")) == u"btnGo", "the row goes back");
  P.SetRow(u"@Name", u"lblB");
  P.Check(NamedList_IndexOf(P.s->Form, u"btnGo") >= 0, "a duplicate is refused");
  P.ClickControl(u"pnl", {30, 50});
  P.SetRow(u"@Name", u"pnlMain");
  // A child refers to its parent by name. Were btnIn left with "pnl" after the rename, its parent
  // would no longer be found.
  FormControl* inner = P.Control(u"btnIn");
  P.Check(inner && inner->parent == u"pnlMain", "renaming a parent carries its children");
}

// Stages 14 to 18: anchors, dock, a boolean property, colours, two controls.
void RowsShown(Panels& P) {
  P.ClickControl(u"btnIn", {30, 50});
  VX_WIDGET* al = P.Editor(u"@AL");
  VX_WIDGET* at = P.Editor(u"@AT");
  VX_WIDGET* ar = P.Editor(u"@AR");
  VX_WIDGET* ab = P.Editor(u"@AB");
  P.Check(ar && !vxCheckBox_GetChecked(ar), "right isn't anchored yet");
  P.ClickAt(ar, {30});
  FormControl* inner = P.Control(u"btnIn");
  // The anchor is a set of bits, 1 for left and 4 for right. btnIn starts out without 4, and after
  // the click both have to be on: a commit that stored only the clicked box would lose left.
  P.Check(inner && (inner->anchor & 4), "the Anchor right box sets it");
  P.Check(inner && (inner->anchor & 1), "and leaves left");
  // The boxes may have been made anew by the commit: look them up again.
  al = P.Editor(u"@AL"), at = P.Editor(u"@AT"), ar = P.Editor(u"@AR"), ab = P.Editor(u"@AB");
  const bool all = al && at && ar && ab;
  P.Check(all && al->y == at->y && at->y == ar->y && ar->y == ab->y && al->x < at->x && at->x < ar->x && ar->x < ab->x,
          "Anchors: L T R B on one line, in order");
  P.Check(all && vxCheckBox_GetText(al) == u"L" && vxCheckBox_GetText(ab) == u"B", "lettered L .. B");
  const InspectorRow* rowL = P.Row(u"@AL");
  const InspectorRow* rowT = P.Row(u"@AT");
  // The four anchor rows share one label, which belongs to the L row. The T row may have none, or
  // have one that is hidden.
  P.Check(rowL && rowL->Label && vxLabel_GetText(rowL->Label) == u"Anchors (L,T,R,B)" && rowT &&
              (!rowT->Label || !vxWidget_IsVisible(rowT->Label)),
          "one label, Anchors (L,T,R,B)");
  VX_WIDGET* content = P.p->PropertiesPanel ? vxScrollPanel_GetContent(P.p->PropertiesPanel) : nullptr;
  P.Check(ab && content && ab->x + ab->width <= content->width, "the last box inside the panel");
  int32_t natural = 0, naturalH = 0;
  // Measures the width the text needs, to be compared with the width the label was given. If the
  // label is missing the numbers stay 0, and the check fails on the missing label, not on the
  // sizes.
  if (rowL && rowL->Label) vxLabel_MeasureText(rowL->Label, &natural, &naturalH);
  const int32_t labelW = rowL && rowL->Label ? rowL->Label->width : 0;
  P.Check(rowL && rowL->Label && labelW >= natural, "the label's text fits: " + N(natural) + " in " + N(labelW));

  // Stage 15: dock.
  VX_WIDGET* dock = P.Editor(u"@Dock");
  P.Check(dock && vxComboBox_GetText(dock) == u"none",
          "the Dock row: " + (dock ? U8(vxComboBox_GetText(dock)) : std::string()));
  if (dock) {
    // Setting the choice from code isn't user input, so the row is committed by hand afterwards.
    vxComboBox_SetCurSel(dock, vxComboBox_FindItem(dock, u"left"));
    CommitRow(*P.p, P.RowIndex(u"@Dock"));
  }
  PumpEventsFor(P.host, 30);
  inner = P.Control(u"btnIn");
  // 3 is the stored form of "left". The fixture puts btnIn at x 8 in its panel, so a live x of 0
  // shows that the docking took hold and not just the field.
  P.Check(inner && inner->dock == 3, "the Dock row sets it");
  VX_WIDGET* innerLive = ControlWidget(P.s, u"btnIn");
  P.Check(innerLive && innerLive->x == 0, "and the real control docks");

  // Stage 16: a boolean property.
  P.ClickControl(u"lblB", {30, 50});
  VX_WIDGET* enabled = P.Editor(u"Enabled");
  if (enabled && P.p->PropertiesPanel) {
    // Brings the row into view with a little room above it, since the click below goes to the
    // place where the box is on screen.
    vxScrollPanel_ScrollTo(P.p->PropertiesPanel, enabled->y - P.S(8));
    PumpEventsFor(P.host, 20);
  }
  P.Check(enabled && vxCheckBox_GetChecked(enabled), "Enabled by default");
  P.ClickAt(enabled, {30});
  FormControl* b = P.Control(u"lblB");
  // Only a value that differs from the default is kept. Enabled is absent from the fixture and
  // shows as ticked; unticking stores "false", and ticking again removes the entry instead of
  // storing "true".
  P.Check(b && ValueList_Get(b->props, u"Enabled", u"") == u"false", "unticking stores it");
  // The editor is looked up afresh, as the commit may have replaced the box.
  P.ClickAt(P.Editor(u"Enabled"), {30});
  b = P.Control(u"lblB");
  P.Check(b && ValueList_IndexOf(b->props, u"Enabled") < 0, "ticking it back removes the line");

  // Stage 17.
  P.Check(!P.Row(u"TextColor") && P.Row(u"Text"),
          "a Label's colours stay out of the inspector (the Colors dialog has them)");

  // Stage 18: two controls.
  P.ClickControl(u"btnGo", {30});
  // The simulated click carries no modifiers of its own, so Ctrl is set in SDL's global state
  // around it. It has to be cleared again, or later clicks would add to the selection too.
  SDL_SetModState(SDL_KMOD_CTRL);
  P.ClickControl(u"lblB", {30});
  SDL_SetModState(SDL_KMOD_NONE);
  PumpEventsFor(P.host, 50);
  P.Check(!P.Row(u"@Name"), "no name row for two controls");
  P.Check(P.Row(u"@AL") != nullptr, "but their anchors");
  P.Check(!P.Row(u"TextAlign"), "and not what only one has");
}

// Stages 19 to 22: form commands, Tab Order, the toolbox and its splitter, a double click.
void FormCommands(Panels& P) {
  MainWindow& w = *P.w;
  P.Check(IsCommandEnabled(w, kCmdFormAlignTops), "the Form menu acts on a form");
  // Acts on btnGo and lblB, which RowsShown left selected.
  RunCommand(w, kCmdFormAlignTops);
  FormControl* b = P.Control(u"lblB");
  FormControl* go = P.Control(u"btnGo");
  P.Check(b && go && b->y == go->y, "Align Tops");
  ClearSelection(P.s);
  P.ClickControl(u"btnGo", {30, 30});
  RunCommand(w, kCmdFormBringToFront);
  // The order of the list is the stacking order, with the front control last.
  P.Check(!P.s->Form.controls.empty() && P.s->Form.controls.back().name == u"btnGo", "Bring to Front");
  RunCommand(w, kCmdFormSnapToGrid);
  P.Check(!P.s->SnapToGrid, "Snap to Grid toggles");
  // Toggled a second time so that the later stages run with the snap setting they started with.
  RunCommand(w, kCmdFormSnapToGrid);

  // Stage 20: Tab Order.
  RunCommand(w, kCmdFormTabOrder);
  // In this mode the first click gives the control number 1 and must not select it. btnGo was
  // selected just before, so the empty selection also shows that the mode let go of it.
  P.ClickControl(u"lblB", {30, 30});
  b = P.Control(u"lblB");
  P.Check(P.s->TabOrderMode && b && b->tabindex == 1 && P.s->Selection.empty(), "Tab Order: a click numbers, not selects");
  SurfaceKeyDown(P.s, 27, 0);
  P.Check(!P.s->TabOrderMode, "Esc leaves Tab Order");

  // Stage 21: rows drawn, the header, the splitter.
  PumpEventsFor(P.host, 30);
  // The pixels are counted below, so the window is drawn first with the current rows.
  vxHost_Render(P.host, false);
  VX_WIDGET* list = P.p->ToolboxList;
  if (list) {
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(list, &r);
    const int32_t rowPx = vxHost_Scale(P.host, static_cast<int32_t>(vxListTree_GetRowHeight(list)));
    uint32_t first = 0;
    // Samples a strip one row high, starting at the second row and so past the pointer entry. A
    // strip holding only its background would have a single colour; text or an icon adds more,
    // hence at least 3.
    const int32_t tones = CountColorsInRect(P.host, r.left, r.top + rowPx, P.S(120), rowPx, &first);
    P.Check(tones >= 3, "the toolbox draws its rows");
  } else {
    P.Check(false, "the toolbox draws its rows: no toolbox list");
  }
  P.Check(P.p->PropertiesPanel && P.p->PropertiesPanel->y == P.S(28), "the properties start right under the header");
  VX_WIDGET* toolbox = P.p->Palettes[0].Panel;
  VX_WIDGET* frame = P.s->SurfaceWidget;
  VX_WIDGET* splitter = P.p->LeftSplitter;
  const int32_t d = P.S(40);
  if (toolbox && frame && splitter) {
    const int32_t toolboxW = toolbox->width, frameW = frame->width;
    const float x = WidgetCenterX(splitter), y = WidgetCenterY(splitter);
    SimMouseMove(P.host, x, y);
    PumpEventsFor(P.host, 15);
    SimMouseButton(P.host, true, x, y, SDL_BUTTON_LEFT, 1);
    PumpEventsFor(P.host, 15);
    SimMouseMove(P.host, x + float(d), y);
    PumpEventsFor(P.host, 15);
    SimMouseButton(P.host, false, x + float(d), y, SDL_BUTTON_LEFT, 1);
    PumpEventsFor(P.host, 30);
    // The bar is dragged by 40 units: the toolbox gains them and the surface loses the same
    // amount. One pixel is allowed either way for rounding.
    P.Check(std::abs(toolbox->width - (toolboxW + d)) <= 1, "the bar widens the toolbox");
    P.Check(std::abs(frame->width - (frameW - d)) <= 1, "and the surface gives way");
  } else {
    P.Check(false, "the bar widens the toolbox: no toolbox, surface or splitter");
    P.Check(false, "and the surface gives way: no toolbox, surface or splitter");
  }
  // Drops the width that the drag left and has the window lay itself out again. FloatToolbox
  // counts on this: it expects the surface to gain exactly 170 units plus the 5 of the bar.
  P.p->ToolboxWidth = 0;
  if (P.p->OnLayoutChanged) P.p->OnLayoutChanged(P.p->HostData);
  PumpEventsFor(P.host, 30);
  P.Check(P.p->ObjectTree && P.p->ObjectTreeLabel && P.p->ObjectTree->y >= P.p->ObjectTreeLabel->y + P.S(28),
          "the object tree sits under its header");

  // Stage 22: a double click on a toolbox row.
  const size_t before = P.s->Form.controls.size();
  // The row's text is copied before the clicks, so that the new control's type can be compared
  // with it afterwards.
  const std::u16string type = list && vxListTree_GetCount(list) > 3 ? vxListTree_GetItemText(list, 3) : u"";
  if (list && vxListTree_GetCount(list) > 3) {
    // A double click is sent as two clicks, the first with count 1 and the second with count 2.
    // The first already picks the tool, so the second has to place just one control and go back to
    // the pointer.
    ClickListRow(P.host, list, 3, 1);
    ClickListRow(P.host, list, 3, 2);
  }
  // Check hands back its condition, so the last control is looked at only when one was really
  // added.
  if (P.Check(P.s->Form.controls.size() == before + 1, "a double click places one " + U8(type))) {
    const FormControl& placed = P.s->Form.controls.back();
    const ControlDef* def = LookupControlType(type);
    P.Check(def && placed.type == type && placed.w == def->DefaultWidth && placed.h == def->DefaultHeight,
            "of its default size");
    P.Check(P.s->PlaceType.empty(), "and the pointer is back");
    // The new control is the selection, so this removes it and leaves the fixture's controls for
    // the later stages. The reference taken above must not be used after this call.
    DeleteSelection(P.s);
    PumpEventsFor(P.host, 40);
  }
}

// Gives false for a null host or one without a window as well as for a shown one. A check that a
// float is visible therefore has to test the host itself too.
bool HostHidden(VX_HOST* h) { return h && h->window && (SDL_GetWindowFlags(h->window) & SDL_WINDOW_HIDDEN); }

// Stages 23 and 24: the toolbox floats, works there, and docks by its close button.
void FloatToolbox(Panels& P) {
  MainWindow& w = *P.w;
  VX_WIDGET* frame = P.s->SurfaceWidget;
  // Measured while the toolbox is still docked. Both the floating check and the one after docking
  // again compare with this width.
  const int32_t frameW = frame ? frame->width : 0;
  RunCommand(w, kCmdFormFloatToolbox);
  PumpEventsFor(P.host, 120);
  P.Check(IsPaletteFloating(*P.p, 0), "the toolbox floats");
  P.Check(frame && frame->width == frameW + P.S(170) + P.S(5), "the surface takes its place");
  VX_HOST* floatHost = P.p->Palettes[0].FloatForm ? vxForm_Host(P.p->Palettes[0].FloatForm) : nullptr;
  VX_WIDGET* toolbox = P.p->Palettes[0].Panel;
  VX_WIDGET* floatClient = P.p->Palettes[0].FloatForm ? vxForm_Widget(P.p->Palettes[0].FloatForm) : nullptr;
  P.Check(floatHost && !vxHost_Capture(floatHost), "no stray capture on the float");
  P.Check(floatHost && toolbox && toolbox->host == floatHost, "its widgets live on the float");
  P.Check(toolbox && floatClient && toolbox->width == floatClient->width, "and fill it");
  VX_WIDGET* list = P.p->ToolboxList;
  const std::u16string row2 = list && vxListTree_GetCount(list) > 2 ? vxListTree_GetItemText(list, 2) : u"";
  // The click goes to the float's host, because the list now lives in that window.
  if (floatHost && !row2.empty()) ClickListRow(floatHost, list, 2, 1);
  P.Check(!row2.empty() && P.s->PlaceType == row2, "a click in the float picks the tool: " + U8(P.s->PlaceType));
  // Puts the tool back by hand. With a type still picked, the click on lblB below would place a
  // control instead of selecting it.
  P.s->PlaceType.clear();
  if (list) vxListTree_SetCurSel(list, 0);

  // Stage 24.
  CodeView_SetSavePoint(&P.buffer->View);
  P.Check(!IsBufferModified(*P.buffer), "clean before the float's Ctrl+S");
  P.ClickControl(u"lblB", {30});
  // One arrow key nudges the selected label, just enough to make the buffer modified for the save
  // that follows.
  P.Press(P.host, SDLK_RIGHT, 0, SDL_SCANCODE_RIGHT);
  P.Check(IsBufferModified(*P.buffer), "an edit");
  // Sent to the float and not the main window, since the point is that a shortcut pressed there
  // reaches the form's buffer.
  if (floatHost) P.Press(floatHost, SDLK_S, SDL_KMOD_CTRL, SDL_SCANCODE_S);
  PumpEventsFor(P.host, 30);
  P.Check(!IsBufferModified(*P.buffer), "Ctrl+S from the float saves");
  // Counted before the close request. Exactly one form fewer afterwards means that the float was
  // destroyed, not merely hidden, and that no other window went with it.
  const int32_t forms = vxApp_FormCount();
  if (floatHost) SimWindowEvent(floatHost, SDL_EVENT_WINDOW_CLOSE_REQUESTED);
  PumpEventsFor(P.host, 120);
  // Lets the application handle the pending close before the state is read; the pumping around it
  // serves the main window.
  vxApp_DoEvents();
  PumpEventsFor(P.host, 60);
  P.Check(!IsPaletteFloating(*P.p, 0), "the float's close button docks it");
  P.Check(forms == vxApp_FormCount() + 1, "its window is gone");
  P.Check(vxHost_IsOpen(P.host), "the main window isn't");
  P.Check(frame && frame->width == frameW, "the surface gives way again");
  // The panel is read again from the palette, and has to belong to the main window's host once
  // more.
  toolbox = P.p->Palettes[0].Panel;
  P.Check(toolbox && toolbox->host == P.host, "the toolbox is on the main window");
  // Docking may build the list anew: read it again.
  list = P.p->ToolboxList;
  // An intact list is part of docking: an empty one would leave the palette in place but with no
  // tools to pick.
  P.Check(list && vxListTree_GetCount(list) >= 21, "with its rows: " + N(list ? vxListTree_GetCount(list) : 0));
}

// Stages 25 and 26: the icon bars in the headers, and their colour.
void IconBars(Panels& P) {
  for (int32_t i = 0; i < 2; ++i) {
    VX_WIDGET* panel = P.p->Palettes[i].Panel;
    VX_WIDGET* bar = P.p->Palettes[i].Toolbar;
    P.Check(bar && vxToolbar_GetButtonGlyph(bar, 0) == kFloatGlyph, "the float icon");
    TTF_Font* font = bar ? vxToolbar_GetGlyphFont(bar) : nullptr;
    // Both code points are asked for while the palettes are docked, because the button swaps one
    // for the other when its palette floats.
    P.Check(font && TTF_FontHasGlyph(font, 0xF582) && TTF_FontHasGlyph(font, 0xF373), "in the glyph font");
    P.Check(bar && !vxToolbar_GetButtonTooltip(bar, 0).empty(), "with a tooltip");
    const int32_t x = bar ? bar->x : 0, y = bar ? bar->y : 0, bw = bar ? bar->width : 0, bh = bar ? bar->height : 0;
    // The bar has to stay inside the 28-unit header and end short of the panel's right edge. A bar
    // that is missing gives zeros, which fail on the width.
    P.Check(bar && panel && bw >= 1 && bw <= P.S(40) && x + bw < panel->width && y >= 0 && y + bh <= P.S(28),
            "icon-sized, in the header: x=" + N(x) + " y=" + N(y) + " w=" + N(bw) + " h=" + N(bh));
  }
  // A copy of the colours in use, needed to put the theme back at the end.
  const VXTHEME_COLORS kept = vxTheme_Current();
  VX_WIDGET* bar = P.p->Palettes[1].Toolbar;
  VXTOOLBAR_COLORS colours{};
  colours.BackColor = 0xFF21252Bu;
  vxToolbar_GetColors(bar, &colours);
  P.Check(bar && colours.BackColor == kept.Surface, "the float icon's bar is the header's colour");
  const VXTHEME_COLORS light = vxTheme_Light();
  // The theme belongs to the whole application, so it reaches the bar without the bar being named.
  // The second read of the colours has to give the light theme's surface colour.
  vxApp_SetTheme(light);
  vxToolbar_GetColors(bar, &colours);
  P.Check(bar && colours.BackColor == light.Surface, "and follows a theme change");
  // Put back so that the following stages don't run in the light theme.
  vxApp_SetTheme(kept);
}

// Stages 27 to 29: the inspector floats, edits from it, a text buffer hides it, the session keeps it.
void FloatInspector(Panels& P) {
  MainWindow& w = *P.w;
  PumpEventsFor(P.host, 20);
  if (VX_WIDGET* bar = P.p->Palettes[1].Toolbar)
    SimClick(P.host, WidgetCenterX(bar), WidgetCenterY(bar), SDL_BUTTON_LEFT, 1);
  PumpEventsFor(P.host, 150);
  P.Check(IsPaletteFloating(*P.p, 1), "the inspector's Float button floats it");
  // Read again after floating, since the palette may have a new bar by then.
  VX_WIDGET* bar = P.p->Palettes[1].Toolbar;
  P.Check(bar && vxToolbar_GetButtonGlyph(bar, 0) == kDockGlyph, "and it turns into the dock icon");
  // Null if the palette didn't float. Typing is then skipped, and the checks below fail on the
  // missing host.
  VX_HOST* floatHost = P.p->Palettes[1].FloatForm ? vxForm_Host(P.p->Palettes[1].FloatForm) : nullptr;
  // lblB is still selected from the toolbox stage, so floating the inspector must not lose the
  // selection or its rows.
  P.Check(P.RowText(u"@Name") == u"lblB", "with the selection's rows");
  if (floatHost) TypeInInspectorRow(floatHost, *P.p, u"Text", u"Floated");
  PumpEventsFor(P.host, 40);
  FormControl* b = P.Control(u"lblB");
  P.Check(floatHost && b && ValueList_Get(b->props, u"Text", u"") == u"Floated", "an edit in the float reaches the form");

  // Stage 28.
  NewFile(w);
  PumpEventsFor(P.host, 60);
  // The checks cover both ways of hiding: the docked toolbox as a widget, the floating inspector
  // as a whole window.
  P.Check(!P.p->Shown, "a text buffer hides the palettes");
  P.Check(!vxWidget_IsVisible(P.p->Palettes[0].Panel), "the docked one");
  P.Check(HostHidden(floatHost), "and the float");
  P.Check(!IsCommandEnabled(w, kCmdFormAlignTops), "and the Form menu is off");
  // Returning to the form's buffer has to undo both, and the inspector must come back as a float
  // instead of docking.
  ShowBuffer(w, P.buffer);
  PumpEventsFor(P.host, 80);
  P.Check(P.p->Shown && vxWidget_IsVisible(P.p->Palettes[0].Panel), "back on the form");
  P.Check(floatHost && !HostHidden(floatHost), "the float too");

  // Stage 29.
  SaveWindowSession(w);
  // Reads the file back instead of looking at the window's state, so both writing and parsing are
  // covered. At this point the inspector floats and the toolbox is docked, which gives the two
  // flags opposite values.
  const Result<Session> session = LoadSession(SessionFilePath(w));
  const bool read = session.Ok();
  // The value may be read only when loading succeeded, so each check tests that first and fails
  // otherwise.
  P.Check(read && session.Value().designer.properties_float, "session.toml keeps the float");
  P.Check(read && !session.Value().designer.toolbox_float, "and what's docked");
  P.Check(read && session.Value().designer.properties_w >= 1, "and its size");
}

}  // namespace

void TestPanels(SelfTestCounters& counters, float scale) {
  Panels P;
  if (!OpenDesignerTest(P.t, counters, scale, "panels", {})) return;
  P.w = &P.t.W();
  P.p = &P.w->FormPalettes;
  P.host = P.t.Host();
  const std::string path = JoinPath(P.w->ConfigDir, "frmP.vxform");
  WriteTestFile(path, kFixture);
  OpenFile(*P.w, Utf16FromUtf8(path));
  PumpEventsFor(P.host, 100);
  P.buffer = GetActiveBuffer(*P.w);
  P.s = P.buffer ? P.buffer->FormDesigner : nullptr;
  // The stages use the surface without testing it, so without one the window is closed and none of
  // them runs.
  if (!P.s) {
    P.Check(false, "panels: the form opened on a surface");
    CloseDesignerTest(P.t);
    return;
  }
  // The order is fixed. Toolbox takes the text that InspectorEdits compares with, Renames makes
  // btnA the btnGo that later stages ask for, RowsShown leaves the two controls that FormCommands
  // aligns, and FormCommands resets the width that FloatToolbox measures. FloatInspector comes
  // last and leaves its palette floating.
  PaletteLayout(P);
  Toolbox(P);
  ObjectTree(P);
  InspectorEdits(P);
  Drags(P);
  Renames(P);
  RowsShown(P);
  FormCommands(P);
  FloatToolbox(P);
  IconBars(P);
  FloatInspector(P);
  CloseDesignerTest(P.t);
}

}  // namespace vx::selftest
