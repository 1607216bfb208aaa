// The wiring self-test: form events wired to code, end to end. A small GUI
// program of its own (a main module, the form frmMain, a module gauges) is
// written, the form opened on the design surface, and handlers made,
// renamed, shared, cleared and deleted through double clicks, Shift+F7 and
// the inspector's Events rows; after each step the code file's bodies, the
// form's bindings and its orphans are read back. A Custom control is
// promoted to a type of another module, the generated half is read, and
// the program is built with the IDE's own build command and run: it must
// print what the handler typed into the editor prints.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/text.h"
#include "core/parserbridge/parser_bridge.h"
#include "core/symboldb/symboldb.h"
#include "design/codebehind/codebehind.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/designer_code.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/process_posix.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// The size matters to the clicks below: the farthest, at 280, 200, must still land on the form
// itself.
constexpr const char* kForm = "format = 1\n\n[form]\ncaption = \"W\"\nwidth = 320\nheight = 240\n";
// The program calls btnGo_Click itself, so the handler runs without a mouse. That ties it to the
// names the stages leave behind: Button1 must have become btnGo, and its handler must be called
// btnGo_Click again by the time of the build.
constexpr const char* kMain =
    "#import \"vendor/vxControls/vxApp\"\n"
    "#import \"./frmMain\"\n"
    "using vxApp\n"
    "dim as VXAPP_OPTIONS o\n"
    "if vxApp_Init( o ) = false then end 98\n"
    "dim as frmMain.Form f\n"
    "f.Build( )\n"
    "f.btnGo_Click( )\n"
    "sleep 500\n"
    "end 0\n";
// The module and type that CustomControl later enters in the inspector as ../gauges and Gauge. The
// folder, the module name and the type name have to stay in step with those rows.
constexpr const char* kGauges =
    "#module \"gauges\"\n"
    "#import \"vendor/vxControls/vxHost\"\n"
    "#import \"vendor/vxControls/vxLabel\"\n"
    "using vxHost\n"
    "using vxLabel\n"
    "public type Gauge\n"
    "    Handle as VX_WIDGET ptr\n"
    "    declare sub Create( byval hParent as VX_WIDGET ptr, byval id as long )\n"
    "end type\n"
    "sub Gauge.Create( byval hParent as VX_WIDGET ptr, byval id as long )\n"
    "    Handle = vxLabel_Create( hParent, id )\n"
    "end sub\n";
// Each line is one case for the control rename: a comment, a string, a bare use and a use through
// this, then a field of another object. Only the two uses of the form's own control may change.
// Nothing declares other, so that line is taken out again before the build.
constexpr const char16_t* kExtra =
    u"' Button1 stays in a comment\n"
    u"partial type Form\n"
    u"    declare sub Extra( )\n"
    u"end type\n"
    u"sub Form.Extra( )\n"
    u"    Button1.Text = \"Button1\"\n"
    u"    this.Button1.Enabled = true\n"
    u"    other.Button1 = 1\n"
    u"end sub\n";

constexpr int32_t kScanWaitMs = 60000;
constexpr int32_t kProgramWaitMs = 60000;

std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }

// Moves on one character after each hit, so overlapping hits count too: aa in aaa gives 2.
int32_t Count(std::u16string_view text, std::u16string_view words) {
  int32_t n = 0;
  for (size_t at = text.find(words); at != std::u16string_view::npos; at = text.find(words, at + 1)) ++n;
  return n;
}
bool Has(std::u16string_view text, std::u16string_view words) { return text.find(words) != std::u16string_view::npos; }

// The search resumes behind the inserted text, so a replacement may contain what it replaces, as
// when a line is replaced by itself plus a new one. The text looked for must not be empty: it
// would be found again at each position and the loop wouldn't end. With no hit the text comes back
// unchanged.
std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The state the stages hand on to each other. TestWiring fills the window, host and paths;
// OpenFixtures sets form and s; FirstHandler sets code and the canvas origin. A stage can only run
// after the ones that set what it uses. The pointers are borrowed from the window, which
// CloseDesignerTest takes down.
struct Wiring {
  DesignerTest t;
  MainWindow* w = nullptr;
  VX_HOST* host = nullptr;
  std::string folder, mainPath, formPath, codePath, designPath, gaugesPath;
  EditBuffer* form = nullptr;
  DesignSurface* s = nullptr;
  EditBuffer* code = nullptr;
  int32_t x0 = 0, y0 = 0;  // the canvas origin in window pixels

  bool Check(bool ok, std::string_view words) { return t.Check(ok, words); }
  int32_t S(int32_t units) const { return t.S(units); }

  void Pump(int32_t ms) { PumpEventsFor(host, ms); }
  void Press(uint32_t key, uint16_t mod, uint32_t scancode) { PressKey(host, key, mod, scancode); }
  void ShiftF7() {
    Press(SDLK_F7, SDL_KMOD_SHIFT, SDL_SCANCODE_F7);
    Pump(60);
  }
  void CtrlS() { Press(SDLK_S, SDL_KMOD_CTRL, SDL_SCANCODE_S); }

  FormControl* Control(std::u16string_view name) { return SurfaceControl(s, name); }
  // An unknown control and an unbound event both give an empty string. Where an event must be
  // truly gone from the list, the checks use ValueList_IndexOf instead.
  std::u16string Bound(std::u16string_view control, std::u16string_view event) {
    FormControl* c = Control(control);
    return c ? ValueList_Get(c->events, event, u"") : u"";
  }
  // Reads s without a test for null, so it may be called only once OpenFixtures has returned true.
  size_t Orphans() const { return s->Form.orphans.size(); }
  std::u16string FirstOrphan() const { return s->Form.orphans.empty() ? u"" : s->Form.orphans[0].handler; }
  std::u16string Code() { return code ? GetBufferText(*code) : u""; }
  void SetCode(std::u16string_view text) {
    if (code) CodeView_ReplaceAllText(&code->View, text);
  }
  bool ActiveIs(EditBuffer* b) const { return b && GetActiveBuffer(*w) == b; }

  // The row of a name: the last one that has it.
  const InspectorRow* Row(std::u16string_view name) const {
    const InspectorRow* found = nullptr;
    for (const InspectorRow& row : w->FormPalettes.Rows)
      if (row.Key == name) found = &row;
    return found;
  }
  // The inspector shows the rows of what is selected on the form, so the control meant must be
  // clicked or just placed before this is called.
  void SetRow(std::u16string_view name, std::u16string_view text) {
    TypeInInspectorRow(host, w->FormPalettes, name, text);
  }
  // Does nothing if the row is absent or has no button; the check after the call then fails.
  void ClickRowButton(std::u16string_view name) {
    const InspectorRow* row = Row(name);
    if (row && row->Tool) SimClick(host, WidgetCenterX(row->Tool), WidgetCenterY(row->Tool), SDL_BUTTON_LEFT, 1);
  }

  // The move is pumped by itself first, so the window has dealt with the pointer's arrival before
  // the button goes down.
  void MoveAndClick(float x, float y, uint8_t clicks) {
    SimMouseMove(host, x, y);
    Pump(15);
    SimClick(host, x, y, SDL_BUTTON_LEFT, clicks);
  }
  void ClickControl(std::u16string_view name, int32_t lastPump = 60) {
    ClickCentre(host, ControlWidget(s, name), {30, lastPump});
  }
  // A double click arrives as two clicks, the first with a count of 1 and the second with a count
  // of 2. Both are sent, because code that acts on the first, such as selecting a control, must
  // run here as well.
  void DoubleClickAt(float x, float y) {
    SimMouseMove(host, x, y);
    Pump(15);
    SimClick(host, x, y, SDL_BUTTON_LEFT, 1);
    Pump(15);
    SimClick(host, x, y, SDL_BUTTON_LEFT, 2);
    Pump(50);
  }
  // The centre is rounded to whole pixels. If the control has no live widget nothing is clicked,
  // and the check that follows reports it.
  void DoubleClickControl(std::u16string_view name) {
    if (VX_WIDGET* live = ControlWidget(s, name))
      DoubleClickAt(std::round(WidgetCenterX(live)), std::round(WidgetCenterY(live)));
  }
  // Takes form units from the form's corner and scales them to pixels. It relies on x0 and y0,
  // which are zero until FirstHandler has measured them. With PlaceType set the click places a
  // control, and the new control is then the selected one.
  void ClickCanvas(int32_t dx, int32_t dy) {
    MoveAndClick(float(x0 + S(dx)), float(y0 + S(dy)), 1);
    Pump(30);
    Pump(60);
  }
};

// Stage 2: the fixtures and the form.
bool OpenFixtures(Wiring& W) {
  (void)RemoveTree(W.folder);
  (void)CreateDirAll(JoinPath(W.folder, "frmMain"));
  (void)CreateDirAll(JoinPath(W.folder, "gauges"));
  // The folder was removed and made afresh above: a frmMain.vexa left by an earlier run would make
  // the check for no code file yet fail.
  WriteTestFile(W.formPath, kForm);
  WriteTestFile(W.mainPath, kMain);
  WriteTestFile(W.gaugesPath, kGauges);
  OpenFile(*W.w, Utf16FromUtf8(W.mainPath));
  W.Check(OpenFile(*W.w, Utf16FromUtf8(W.formPath)), "the form opens");
  W.Pump(100);
  W.form = FindOpenBuffer(*W.w, Utf16FromUtf8(W.formPath));
  W.s = W.form ? W.form->FormDesigner : nullptr;
  // The later stages use s without testing it, so the test can't go on without a surface.
  if (W.s) return true;
  W.Check(false, "wiring: a design surface");
  return false;
}

// Stages 3 to 6: a button, its first handler, Shift+F7, Form_Load.
bool FirstHandler(Wiring& W) {
  // Sets the type that the next click on the canvas places, which saves a trip through the
  // toolbox.
  W.s->PlaceType = u"Button";
  VXRECT view{0, 0, 0, 0};
  vxWidget_WindowRect(W.s->CanvasWidget, &view);
  const VXRECT canvas = FormRectInCanvas(W.s);
  // The canvas is measured in the window and the form in the canvas, so the sum is the form's
  // corner in the window. With the canvas at 200 and the form 16 inside it, x0 is 216.
  W.x0 = view.left + canvas.left;
  W.y0 = view.top + canvas.top;
  W.MoveAndClick(float(W.x0 + W.S(40)), float(W.y0 + W.S(40)), 1);
  W.Pump(50);
  W.Check(W.Control(u"Button1") != nullptr, "a button drawn");
  // Placing a control must not write code by itself; the double click below is what creates the
  // file.
  W.Check(!IsRegularFile(W.codePath), "no code file yet");

  W.DoubleClickControl(u"Button1");
  W.Check(IsRegularFile(W.codePath), "the code file is created");
  W.Check(IsRegularFile(W.designPath), "and the generated half with it, so the module is whole");
  W.code = FindOpenBuffer(*W.w, Utf16FromUtf8(W.codePath));
  // Only a missing code buffer ends the stages. If the buffer exists but isn't in front, that
  // counts as a failure and the test carries on.
  if (!W.Check(W.code && W.ActiveIs(W.code), "and comes to the front") && !W.code) return false;
  W.Check(Has(W.Code(), u"sub Form.Button1_Click( )"), "with the handler");
  W.Check(W.Bound(u"Button1", u"Click") == u"Button1_Click", "bound in the form");
  CodeView* active = GetActiveEditor(*W.w);
  const int64_t caret = active ? CodeView_GetCaretLine(active) : -1;
  const int64_t lines = CodeView_GetDisplayLineCount(&W.code->View);
  W.Check(active && lines == caret + 2, "the caret is in the body: line " + N(caret) + " of " + N(lines));
  // The text typed next is sent to the window and not to a named widget, so the focus decides
  // where it lands.
  W.Check(vxHost_Focus(W.host) == CodeView_GetEditor(&W.code->View), "and the keyboard is there");
  // A sum rather than a ready number: the program must print 42, which stands nowhere in the
  // source, so finding it in the output shows that the statement ran.
  SimTextInput(W.host, u"print 7 + 35");
  W.Pump(60);
  W.Check(Has(W.Code(), u"    print 7 + 35"), "the handler is typed in");

  // Stage 5.
  W.ShiftF7();
  W.Check(W.ActiveIs(W.form), "Shift+F7 from the code goes to the form");
  W.DoubleClickControl(u"Button1");
  W.Check(Count(W.Code(), u"sub Form.Button1_Click") == 1, "a second double click makes no second handler");
  W.Check(W.ActiveIs(W.code), "and goes to the one there is");
  // The code is in front, so the first press goes to the form and the second comes back to the
  // code, which is the direction checked. The third press, after the check, returns to the form
  // for Stage 6.
  W.ShiftF7();
  W.ShiftF7();
  W.Check(W.ActiveIs(W.code), "Shift+F7 from the form goes to the code");
  W.ShiftF7();

  // Stage 6.
  W.DoubleClickAt(float(W.x0 + W.S(280)), float(W.y0 + W.S(200)));
  W.Check(Has(W.Code(), u"sub Form.Form_Load( )"), "a double click on the form writes Form_Load");
  return true;
}

// Stages 7 to 13: Events rows, renames, orphans, deletions.
void EventsRows(Wiring& W) {
  // Writing Form_Load left the code in front, and the inspector's rows are needed next.
  W.ShiftF7();
  W.ClickControl(u"Button1");
  // Keys starting with E: are event rows; those starting with @, such as @Name, are properties.
  const InspectorRow* click = W.Row(u"E:Click");
  W.Check(click != nullptr, "an event row");
  if (click) W.Check(click->Editor && vxTextBox_GetText(click->Editor) == u"Button1_Click", "showing the handler");

  // Stage 8.
  W.s->PlaceType = u"Label";
  W.ClickCanvas(160, 40);
  // The label just placed is selected, so this row is the label's and not the button's.
  W.SetRow(u"E:Click", u"Clicked_Label");
  W.Check(Has(W.Code(), u"sub Form.Clicked_Label( )"), "a typed handler name gets a body");
  // Unlike a double click, naming a handler in its row writes the body without leaving the form.
  W.Check(W.ActiveIs(W.form), "and the form stays in front");
  W.ClickRowButton(u"E:Click");
  W.Pump(60);
  W.Check(W.ActiveIs(W.code), "the row's button goes to the code");
  W.ShiftF7();

  // Stage 9: a control renamed.
  W.SetCode(W.Code() + kExtra);
  W.ClickControl(u"Button1");
  // Taken after the extra lines went in and before the rename, so that one undo has to give back
  // exactly this text.
  const std::u16string A = W.Code();
  W.SetRow(u"@Name", u"btnGo");
  const std::u16string B = W.Code();
  W.Check(W.Bound(u"btnGo", u"Click") == u"btnGo_Click", "the handler's name follows in the form");
  W.Check(Has(B, u"sub Form.btnGo_Click( )"), "and in the code");
  // One line holds both cases: the name in front of the dot changes and the same word inside the
  // quotes doesn't.
  W.Check(Has(B, u"    btnGo.Text = \"Button1\""), "a use is renamed, its string isn't");
  W.Check(Has(B, u"this.btnGo.Enabled"), "this.name too");
  W.Check(Has(B, u"other.Button1"), "another object's field isn't");
  W.Check(Has(B, u"' Button1 stays in a comment"), "nor a comment");
  // The undo is made in the code's view only, while the form still says btnGo. The redo below is
  // therefore more than a check: it brings code and form back into agreement for the later stages.
  if (W.code) CodeView_Undo(&W.code->View);
  W.Check(W.Code() == A, "the rename is one undo in the code");
  if (W.code) CodeView_Redo(&W.code->View);
  W.Check(W.Code() == B, "and one redo");

  // Stage 10.
  W.SetCode(ReplaceAll(B, u"    other.Button1 = 1\n", u""));
  // The baseline the later steps return to: the rename done, the handler with its print line, the
  // line with other removed and no call to the handler yet.
  const std::u16string D = W.Code();
  // Gives the handler a use in the code besides its own body, so the renames below have something
  // to follow.
  W.SetCode(ReplaceAll(D, u"    this.btnGo.Enabled = true\n", u"    this.btnGo.Enabled = true\n    this.btnGo_Click( )\n"));
  // The checks on OnGo and OnGo2 match this exact header and line, so a change in the layout shows
  // up here first.
  W.Check(Has(W.Code(), u"sub Form.btnGo_Click( )\n    print 7 + 35"), "(the handler has code in it)");

  // Stage 11: a handler renamed through its row.
  W.ClickControl(u"btnGo");
  W.SetRow(u"E:Click", u"OnGo");
  std::u16string T = W.Code();
  W.Check(W.Bound(u"btnGo", u"Click") == u"OnGo", "Events row renamed: the form calls OnGo");
  // Counting the new header together with the old print line shows that the body moved over. The
  // absence of the old name covers both the header and the call in Form.Extra.
  W.Check(Count(T, u"sub Form.OnGo( )\n    print 7 + 35") == 1 && !Has(T, u"btnGo_Click"),
          "the body takes the new name, code and all, no second body");
  W.Check(Has(T, u"this.OnGo( )"), "and its uses follow");
  W.Check(W.Orphans() == 0, "nothing kept");
  // The name is typed into the editor and the row's button clicked straight after, so it is the
  // button that has to take up the pending text before it goes to the code.
  if (const InspectorRow* row = W.Row(u"E:Click"); row && row->Editor) {
    SimReplaceText(W.host, row->Editor, u"OnGo2");
    W.ClickRowButton(u"E:Click");
    W.Pump(60);
  }
  T = W.Code();
  W.Check(W.Bound(u"btnGo", u"Click") == u"OnGo2", "the button takes the typed name");
  W.Check(Count(T, u"sub Form.OnGo2( )\n    print 7 + 35") == 1 && !Has(T, u"sub Form.OnGo( )"),
          "renamed in the code, not a new body");
  W.Check(W.ActiveIs(W.code), "and goes to it");
  // The button left the code in front; the next row edit needs the form again.
  W.ShiftF7();
  W.SetRow(u"E:Click", u"OnGo");
  W.Check(Has(W.Code(), u"sub Form.OnGo( )"), "(renamed back to OnGo)");

  // Stage 12: a shared handler, orphans, clearing.
  W.SetRow(u"E:Click", u"Form_Load");
  // Form_Load already has a body and belongs to the form's Load event. Renaming OnGo to it would
  // give two subs of one name, so the event is only pointed at it.
  T = W.Code();
  W.Check(Count(T, u"sub Form.Form_Load(") == 1 && Has(T, u"sub Form.OnGo( )"),
          "pointed at Form_Load: neither body renamed or added");
  // OnGo now has code but no event that calls it. It is remembered as an orphan rather than
  // deleted.
  W.Check(W.Orphans() == 1 && W.FirstOrphan() == u"OnGo", "OnGo, with code, is kept as an orphan");
  W.SetRow(u"E:Click", u"OnGo");
  T = W.Code();
  // Leaving Form_Load is not a rename, since the form's Load event still calls it.
  W.Check(ValueList_Get(W.s->Form.events, u"Load", u"") == u"Form_Load" && Count(T, u"sub Form.Form_Load(") == 1,
          "a handler still in use elsewhere is left alone");
  W.Check(W.Orphans() == 0 && Count(T, u"sub Form.OnGo( )") == 1,
          "OnGo named again: no longer an orphan, no second body");
  W.SetRow(u"E:Click", u"");
  {
    FormControl* go = W.Control(u"btnGo");
    // Asks for the entry itself to be gone, which an empty value read through Bound wouldn't show.
    W.Check(go && ValueList_IndexOf(go->events, u"Click") < 0 && Has(W.Code(), u"sub Form.OnGo( )") &&
                W.Orphans() == 1,
            "cleared: the event unbound, its body with code kept as an orphan");
  }
  // Two steps on purpose. Naming OnGo takes the orphan back, and the next edit is then a rename
  // that carries its code along. From an empty row, btnGo_Click would be a new name and get a
  // fresh body, with OnGo still kept beside it.
  W.SetRow(u"E:Click", u"OnGo");
  W.SetRow(u"E:Click", u"btnGo_Click");
  W.Check(Has(W.Code(), u"this.btnGo_Click( )") && W.Orphans() == 0, "and renamed back");
  // Starts from the baseline, which has no call to the handler, so the name can vanish from the
  // code altogether. The body must be emptied before the row is cleared, because that decides
  // between deleting it and keeping it as an orphan.
  W.SetCode(ReplaceAll(D, u"sub Form.btnGo_Click( )\n    print 7 + 35\n", u"sub Form.btnGo_Click( )\n    \n"));
  W.SetRow(u"E:Click", u"");
  W.Check(!Has(W.Code(), u"btnGo_Click") && W.Orphans() == 0, "an empty body cleared goes, nothing kept");
  W.SetRow(u"E:Click", u"btnGo_Click");
  W.Check(Count(W.Code(), u"sub Form.btnGo_Click( )") == 1, "named again: a fresh body");
  // Puts the print line back into the handler. The row names btnGo_Click again, so form and code
  // agree, and the program built later has its 42 to print.
  W.SetCode(D);
  W.Pump(30);

  // Stage 13: controls deleted.
  W.ClickControl(u"Label1", 40);
  W.Press(SDLK_DELETE, 0, SDL_SCANCODE_DELETE);
  // Clicked_Label was written by Stage 8 and never filled in, so it goes the way of the empty body
  // above.
  W.Check(!Has(W.Code(), u"Clicked_Label"), "an empty handler goes with its control");
  W.Check(W.Orphans() == 0, "with nothing kept");
  W.s->PlaceType = u"CheckBox";
  W.ClickCanvas(160, 80);
  W.DoubleClickControl(u"CheckBox1");
  const std::u16string head = u"sub Form.CheckBox1_CheckChanged( byval isChecked as boolean )";
  W.Check(Has(W.Code(), head), "the default event, with its parameters");
  // Puts a statement where the empty body's indent was, so that deleting the check box meets a
  // handler with code in it.
  W.SetCode(ReplaceAll(W.Code(), head + u"\n    ", head + u"\n    print isChecked"));
  W.ShiftF7();
  W.ClickControl(u"CheckBox1", 40);
  W.Press(SDLK_DELETE, 0, SDL_SCANCODE_DELETE);
  W.Check(Has(W.Code(), u"print isChecked"), "a handler with code stays");
  // This orphan stays to the end: GeneratedHalf looks for its declaration.
  W.Check(W.Orphans() == 1 && W.FirstOrphan() == u"CheckBox1_CheckChanged", "and is kept as an orphan");
}

// Stages 14 and 15: a Custom control promoted to a type; the scan sees it unsaved.
void CustomControl(Wiring& W) {
  VX_WIDGET* list = W.w->FormPalettes.ToolboxList;
  int64_t custom = -1;
  // The list is only asked whether it offers Custom; the control itself is placed through
  // PlaceType.
  for (int64_t i = 0, n = list ? vxListTree_GetCount(list) : 0; i < n; ++i)
    if (vxListTree_GetItemText(list, i) == u"Custom") custom = i;
  W.Check(custom >= 0, "the toolbox has Custom");
  W.s->PlaceType = u"Custom";
  W.ClickCanvas(160, 120);
  W.Check(W.Control(u"Custom1") != nullptr, "a stand-in is placed");
  // Has to come before the type is entered: a custom control without one must make the generator
  // refuse and not write a member with no type.
  W.Check(!WriteDesignHalf(*W.w, *W.form), "with no type it can't be generated");
  W.Check(HasText(U8(W.w->StatusMessage), "needs the name"), "and says so: " + U8(W.w->StatusMessage));
  W.SetRow(u"@CType", u"Gauge");
  // Relative to the form's own folder, frmMain, beside which the gauges folder lies.
  W.SetRow(u"@CModule", u"../gauges");
  FormControl* c = W.Control(u"Custom1");
  W.Check(c && c->custom_type == u"Gauge", "promoted to a type");

  // Stage 15.
  ShowBuffer(*W.w, W.code);
  W.Pump(40);
  CodeIntelState& intel = WindowCodeIntel(*W.w);
  // The scanner is optional. Without it the rest of this stage is noted as not checked, which
  // isn't a failure, and the later stages still run.
  if (!intel.bridge.loaded) {
    SelfTestNote("wiring: no in-process scanner: the scan of the unsaved control is not checked");
    return;
  }
  // Read before the request, so a scan that had already finished can't be taken for this one. The
  // wait below also wants nothing pending, since the first scan to finish may be one asked for
  // earlier.
  const int32_t before = W.w->Intel.ScansCompleted;
  RequestScan(*W.w, W.code);
  const bool inTime = PollUntil(
      [&] { return W.w->Intel.ScansCompleted >= before + 1 && ParserBridge_PendingCount(intel.bridge) <= 0; },
      kScanWaitMs);
  bool seen = false;
  // Looks for a type called form with a member called custom1, comparing in lower case. The form
  // isn't saved until GeneratedHalf, so the member has to come from the open designer.
  for (const SymbolRef& ref : SymbolDb_AllDefinitions(intel.db)) {
    const SymbolEntry* e = SymbolDb_GetEntry(intel.db, ref);
    if (!e || Lower(std::u16string(SymbolDb_Name(intel.db, ref))) != u"form") continue;
    for (const SymbolRef& m : SymbolDb_MembersOf(intel.db, ref)) {
      if (Lower(std::u16string(SymbolDb_Name(intel.db, m))) == u"custom1") seen = true;
    }
  }
  W.Check(inTime && seen, Waited("the code's scan sees a control that isn't saved yet", inTime, "the scan", kScanWaitMs));
}

// Stages 16 and 17: the generated half, saved, and read-only.
void GeneratedHalf(Wiring& W) {
  // The scan stage left the code in front, and Ctrl+S has to reach the form.
  W.ShiftF7();
  W.CtrlS();
  W.Pump(40);
  W.Check(IsRegularFile(W.designPath), "saving the form keeps the generated file");
  const std::string G = ReadTestFile(W.designPath);
  W.Check(HasText(G, "btnGo as Button"), "with the control");
  W.Check(HasText(G, "Custom1 as Gauge"), "the promoted type");
  W.Check(HasText(G, "#import \"../gauges\""), "and its module");
  // The orphan's body still stands in the code file as a sub of Form, so the type has to go on
  // declaring it although its control is gone.
  W.Check(HasText(G, "declare sub CheckBox1_CheckChanged( byval isChecked as boolean )"), "and the orphan's declaration");

  W.Check(OpenFile(*W.w, Utf16FromUtf8(W.designPath)), "the generated file opens");
  W.Pump(40);
  EditBuffer* generated = GetActiveBuffer(*W.w);
  const std::u16string before = generated ? GetBufferText(*generated) : u"";
  // A key press and typed text reach the editor as separate events, so both are tried against the
  // read-only buffer.
  W.Press(SDLK_X, 0, SDL_SCANCODE_X);
  SimTextInput(W.host, u"print 7 + 35");
  W.Pump(30);
  W.Check(generated && GetBufferText(*generated) == before, "and can't be typed in");
}

// Runs the built program in the test's folder; what it printed, within the time limit.
bool RunProgram(Wiring& W, const std::string& program, std::string& output, bool& timedOut) {
  output.clear();
  timedOut = false;
  ChildOptions options;
  options.program = program;
  options.workingDir = W.folder;
  // Error output is read together with normal output, so what a failing program says appears in
  // the check's text.
  options.joinStderr = true;
  auto started = StartChild(options);
  if (!W.Check(started.Ok(), "and runs")) return false;
  ChildProcess child = started.Value();
  ChildExit exit;
  const int64_t start = MonotonicMs();
  bool ended = false;
  // WaitChild with a wait of 0 only asks whether the child has ended, so the loop keeps the IDE's
  // own events running in between. The child is asked before the clock is read, so one that ends
  // right at the limit still counts as ended.
  while (!(ended = WaitChild(child, 0, exit)) && MonotonicMs() - start <= kProgramWaitMs) {
    vxApp_DoEvents();
    SDL_Delay(10);
  }
  timedOut = !ended;
  char buffer[4096];
  // A program still running is read for what it wrote by then, without waiting for more.
  const long got = ReadWithTimeout(child.outputFd, buffer, sizeof buffer, ended ? 1000 : 0);
  if (got > 0) output.assign(buffer, static_cast<size_t>(got));
  if (!ended) {
    // A program past its time is killed and then waited for, so it is gone before its descriptors
    // are closed and the child is released.
    KillChild(child, true);
    (void)WaitChild(child, 1000, exit);
  }
  CloseDescriptor(child.outputFd);
  CloseDescriptor(child.inputFd);
  ReleaseChild(child);
  return true;
}

// Stages 18 and 19: build, run, and a deleted body unbinding its event.
void BuildAndRun(Wiring& W) {
  ShowBuffer(*W.w, W.form);
  W.Pump(40);
  // The main module has to be in front: StartBuild turns down a form on its own, as TestFinish
  // checks.
  ShowBuffer(*W.w, FindOpenBuffer(*W.w, Utf16FromUtf8(W.mainPath)));
  W.Pump(40);
  StartBuild(*W.w, 0, false);
  const std::u16string& log = W.w->Build.BuildLog;
  const std::string label =
      "the program builds: " + U8(log.size() > 600 ? std::u16string_view(log).substr(log.size() - 600) : log);
  const bool ended = PollUntil([&] { return !IsBuildRunning(*W.w); }, kBuildWaitMs);
  const bool built = ended && W.w->Build.LastBuildOK;
  W.Check(built, Waited(label, ended, "the build to end", kBuildWaitMs));
  // The stages changed the code without saving it, so an unmodified buffer shows that the build
  // wrote it out first.
  W.Check(W.code && !IsBufferModified(*W.code), "the build saved the code");
  std::string program = JoinPath(W.folder, IsPosixPlatform() ? "main" : "main.exe");
  // On a POSIX system the program may still be called main.exe, so that name is tried when main
  // isn't there.
  if (!IsRegularFile(program)) program = JoinPath(W.folder, "main.exe");
  W.Check(IsRegularFile(program), "and exists: " + program);
  // After a failed build there is nothing worth running, and the failure has been counted already.
  if (built) {
    std::string output;
    bool timedOut = false;
    if (RunProgram(W, program, output, timedOut))
      W.Check(!timedOut && HasText(output, "42"),
              Waited("the handler typed in the editor ran: " + output, !timedOut, "the program to end", kProgramWaitMs));
  }

  // Stage 19.
  const std::u16string text = W.Code();
  const HandlerSubLines sub = FindHandlerSub(text, u"btnGo_Click");
  // The sub is cut from the text directly and not through the inspector, so the form still names a
  // handler that no longer exists. Showing and saving the form has to notice this and drop the
  // event.
  if (sub.found) W.SetCode(RemoveHandlerSub(text, sub.first, sub.last));
  ShowBuffer(*W.w, W.form);
  W.Pump(40);
  W.CtrlS();
  W.Pump(40);
  FormControl* go = W.Control(u"btnGo");
  W.Check(go && ValueList_IndexOf(go->events, u"Click") < 0, "a deleted body unbinds its event");
  W.Check(HasText(U8(W.w->StatusMessage), "btnGo_Click"), "and says so: " + U8(W.w->StatusMessage));
}

}  // namespace

void TestWiring(SelfTestCounters& counters, float scale) {
  const std::string compiler = FindTestCompiler();
  // Asked first, because the last stages can't run without a compiler and there is no point in
  // opening a window.
  if (!SelfTestCheck(counters, scale, !compiler.empty(), "wiring: a vexa compiler to build with ($VXEDIT_VEXA)")) return;
  Wiring W;
  if (!OpenDesignerTest(W.t, counters, scale, "wiring", {.buildsPrograms = true, .recordSpawns = true})) return;
  W.w = &W.t.W();
  W.host = W.t.Host();
  W.w->Config.Settings.vexa = Utf16FromUtf8(compiler);
  std::string libraries = GetEnvVar("LD_LIBRARY_PATH");
  if (libraries.empty()) libraries = ApplyTestLibraryPath();
  // Added to each build profile, so it doesn't matter which one StartBuild uses. An
  // LD_LIBRARY_PATH already set wins over the tests' own path.
  if (IsPosixPlatform() && !libraries.empty())
    for (BuildProfile& profile : W.w->Config.Settings.builds) profile.options += u" -p " + Utf16FromUtf8(libraries);

  W.folder = JoinPath(MakeTestFilesDir(), TestFolderName("wired", scale));
  W.mainPath = JoinPath(W.folder, "main.vexa");
  W.formPath = JoinPath(JoinPath(W.folder, "frmMain"), "frmMain.vxform");
  // The code file and the generated half are created by the IDE and not by the fixtures, so these
  // names must match those it derives from the form's name.
  W.codePath = JoinPath(JoinPath(W.folder, "frmMain"), "frmMain.vexa");
  W.designPath = JoinPath(JoinPath(W.folder, "frmMain"), "frmMain.design.vexa");
  W.gaugesPath = JoinPath(JoinPath(W.folder, "gauges"), "gauges.vexa");
  // The first two stages must succeed, since they set the pointers the others use. The later ones
  // run in this order whatever their checks say, and the test is closed in either case.
  if (OpenFixtures(W) && FirstHandler(W)) {
    EventsRows(W);
    CustomControl(W);
    GeneratedHalf(W);
    BuildAndRun(W);
  }
  CloseDesignerTest(W.t);
}

}  // namespace vx::selftest
