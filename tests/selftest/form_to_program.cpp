// The finish self-test: a form from New Form to a built program. New Form's
// folders and refused names; two controls placed and saved; the Test Form
// window as a working program window (colours, caption, size, live controls,
// anchoring) that leaves the form alone; the Translatable row; a form never
// built on its own; Save As Project on a form and on an open project; the New
// picker's seven rows and templates; a form, a console project and a GUI
// application made with New; three builds with the real compiler; and the
// commands the start panel keeps enabled.
#include <SDL3/SDL.h>

#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/project/project.h"
#include "dialogs/new_project_dialog.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/projects.h"
#include "mainwin/startpage.h"
#include "panels/picker_popup.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// The message in WaitBuild says 240 s in words, so the two have to be changed together.
constexpr int32_t kBuildLimitMs = 240000;

// What TestFinish passes on to Projects. It holds references, so the designer test and its window
// must outlive it, and F is the folder that At resolves names against.
struct Finish {
  DesignerTest& t;
  MainWindow& w;
  VX_HOST* host;
  std::string F;

  std::string At(std::string_view relative) const { return JoinPath(F, std::string(relative)); }
  void Key(VX_HOST* h, uint32_t key, uint16_t mod, uint32_t scancode) { PressKey(h, key, mod, scancode); }
  // The build just started, waited for; the check passes when it ended well.
  void WaitBuild(std::string label) {
    const std::string out = U8(w.Build.BuildLog);
    label += out.size() > 500 ? out.substr(out.size() - 500) : out;
    const uint64_t start = SDL_GetTicks();
    bool timedOut = false;
    // The window's events are handled while waiting, so the build can be seen to end; a plain
    // sleep would hold them up until the limit.
    while (IsBuildRunning(w)) {
      vxApp_DoEvents();
      SDL_Delay(20);
      if (SDL_GetTicks() - start > kBuildLimitMs) {
        timedOut = true;
        break;
      }
    }
    if (timedOut) label += ": timed out after 240 s";
    if (!t.Check(!timedOut && w.Build.LastBuildOK, label)) {
      // Read again because the first copy was taken before the wait and lacks what the build has
      // written since. Only the last 1500 characters are noted.
      const std::string log = U8(w.Build.BuildLog);
      SelfTestNote("  build output: " + (log.size() > 1500 ? log.substr(log.size() - 1500) : log));
    }
  }
  // Acts on a row of the New picker without showing the picker. The kind has to be set first,
  // because RunPickerChoice is given only a row number.
  void ChooseNew(int32_t row, int32_t ms) {
    w.OpenPickerKind = kPickerNewItems;
    RunPickerChoice(w, row);
    PumpEventsFor(host, ms);
  }
};

bool NewProjectDialogOpen(MainWindow& w) { return w.NewProjectDialog != nullptr; }
// The pointer is tested again here because the dialog may have closed by itself in the meantime.
void CancelNewProjectDialog(MainWindow& w) {
  if (w.NewProjectDialog) CloseNewProject(*w.NewProjectDialog, false);
}

// Declared ahead for TestFinish and defined below it. Both unnamed namespace blocks are the same
// namespace within one source file, so the two match.
void Projects(Finish& x, EditBuffer* form);

}  // namespace

void TestFinish(SelfTestCounters& c, float scale) {
  const std::string compiler = FindTestCompiler();
  if (!SelfTestCheck(c, scale, !compiler.empty(), "finish: a vexa compiler ($VXEDIT_VEXA)")) return;
  DesignerTest t;
  if (!OpenDesignerTest(t, c, scale, "finish", {.recordSpawns = true})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  w.Config.Settings.vexa = U16(compiler);
  std::string libraries = GetEnvVar("LD_LIBRARY_PATH");
  if (libraries.empty()) libraries = ApplyTestLibraryPath();
  if (IsPosixPlatform() && !libraries.empty())
    for (BuildProfile& b : w.Config.Settings.builds) b.options += u" -p " + U16(libraries);
  Finish x{t, w, host, JoinPath(MakeTestFilesDir(), TestFolderName("finish", scale))};
  (void)RemoveTree(x.F);
  (void)CreateDirAll(x.F);

  // Must run before the first form is made, while there is nothing for the command to act on.
  t.Check(!IsCommandEnabled(w, kCmdFormTest), "Test Form needs a form");
  t.Check(IsCommandEnabled(w, kCmdFormNewForm), "New Form doesn't");
  // The path names no folder for the form, so one called frmOne is made and the file goes to
  // frmOne/frmOne.vxform.
  t.Check(NewForm(w, U16(x.At("frmOne.vxform"))), "New Form");
  PumpEventsFor(host, 80);
  t.Check(IsRegularFile(x.At("frmOne/frmOne.vxform")), "in a folder of its own");
  t.Check(IsRegularFile(x.At("frmOne/frmOne.vexa")), "with its code");
  t.Check(IsRegularFile(x.At("frmOne/frmOne.design.vexa")), "and its generated half");
  EditBuffer* form = FindOpenBuffer(w, U16(x.At("frmOne/frmOne.vxform")));
  DesignSurface* s = form ? form->FormDesigner : nullptr;
  t.Check(s && GetActiveBuffer(w) == form, "open on a surface");
  // Everything after this works on the surface. The test window is already open, so it has to be
  // closed on this way out too.
  if (!s) {
    CloseDesignerTest(t, false);
    return;
  }
  // The same path as before, though no file lies there: the refusal has to look where the form
  // really went, inside frmOne.
  t.Check(!NewForm(w, U16(x.At("frmOne.vxform"))), "not twice");
  t.Check(HasText(U8(w.StatusMessage), "already exists"), "it says so: " + U8(w.StatusMessage));
  t.Check(!NewForm(w, U16(x.At("print.vxform"))), "a reserved word is no form name");
  t.Check(!NewForm(w, U16(x.At("form.vxform"))), "nor Form");
  (void)CreateDirAll(x.At("frmTwo"));
  // The folder already bears the form's name, so the file goes straight into it and not into
  // frmTwo/frmTwo.
  t.Check(NewForm(w, U16(x.At("frmTwo/frmTwo.vxform"))), "a form into its own folder");
  t.Check(IsRegularFile(x.At("frmTwo/frmTwo.vxform")), "doesn't nest");

  // The form made last is frmTwo, and the clicks below are aimed at the surface of frmOne.
  ShowBuffer(w, form);
  PumpEventsFor(host, 60);
  VXRECT o{0, 0, 0, 0};
  if (s->FormWidget) vxWidget_WindowRect(s->FormWidget, &o);
  // Places one control by mouse, at a and b form units from the form's corner. The corner was
  // measured once, so the form must not move between the calls.
  auto place = [&](std::u16string_view type, int32_t a, int32_t b) {
    s->PlaceType = std::u16string(type);
    const float px = static_cast<float>(o.left + t.S(a)), py = static_cast<float>(o.top + t.S(b));
    SimMouseMove(host, px, py);
    PumpEventsFor(host, 15);
    SimClick(host, px, py, 1, 1);
    PumpEventsFor(host, 30);
    PumpEventsFor(host, 60);
  };
  place(u"TextBox", 16, 16);
  place(u"Button", 360, 16);
  // The second control is Button1: its anchor becomes top and right.
  const bool two = s->Form.controls.size() >= 2;
  t.Check(two, "two controls placed on the form: " + N(static_cast<int64_t>(s->Form.controls.size())));
  if (two) {
    // Written straight into the form's data, so the surface has to be told by the call below
    // before the change counts.
    s->Form.controls[1].anchor = 6;
    NotifyFormChanged(s);
  }
  x.Key(host, 115, kPrimary, 22);
  PumpEventsFor(host, 40);
  // Taken after saving and compared again once Test Form has been typed in and resized, to show
  // that nothing flowed back into the form.
  const std::u16string saved = GetBufferText(*form);

  x.Key(host, 0x4000003Eu, 0x0300, 62);
  PumpEventsFor(host, 120);
  if (t.Check(w.TestFormWindow != nullptr, "Alt+F5 opens Test Form")) {
    VX_HOST* ph = FormHost(w.TestFormWindow);
    DesignSurface* ps = w.TestFormSurface;
    // Both windows are pumped and then drawn, so the pixels read below belong to their current
    // state.
    PumpEventsFor(host, 30);
    PumpEventsFor(ph, 30);
    vxHost_Render(host, false);
    vxHost_Render(ph, false);
    VXRECT cr{0, 0, 0, 0}, pr{0, 0, 0, 0}, sr{0, 0, 0, 0};
    if (s->FormWidget) vxWidget_WindowRect(s->FormWidget, &cr);
    if (ps && ps->FormWidget) vxWidget_WindowRect(ps->FormWidget, &pr);
    if (s->SurfaceWidget) vxWidget_WindowRect(s->SurfaceWidget, &sr);
    // Two pixels inside the corner is clear of the edge and well away from the first control,
    // which starts 16 units in.
    const uint32_t d = ReadPixelAt(host, cr.left + 2, cr.top + 2);
    const uint32_t p = ReadPixelAt(ph, pr.left + 2, pr.top + 2);
    t.Check(d == vxApp_ThemeColors().Window, "the designer's form is the theme's window colour: " + Hex(d));
    t.Check(p == d, "and Test Form's: " + Hex(d) + " " + Hex(p));
    // The surface's own corner lies outside the form, so it must show the other colour.
    t.Check(ReadPixelAt(host, sr.left + 2, sr.top + 2) == SurfaceBackColor(), "the canvas around it is the backdrop");
    PumpEventsFor(ph, 80);
    const char* title = ph && ph->window ? SDL_GetWindowTitle(ph->window) : nullptr;
    t.Check(title && std::string(title) == "frmOne", "with the form's caption");
    VX_WIDGET* root = ph ? ph->root : nullptr;
    // A new form is 480 units wide; the expected width uses the scale of Test Form's own host, not
    // the main window's.
    t.Check(root && root->width == vxHost_Scale(ph, 480), "at the form's size");
    VX_WIDGET* tb = ps ? ControlWidget(ps, u"TextBox1") : nullptr;
    VX_WIDGET* bt = ps ? ControlWidget(ps, u"Button1") : nullptr;
    t.Check(tb && tb->tabStop, "its controls take the keyboard");
    // The hit test must return the button itself, so a cover laid over it, or a button that
    // ignores the mouse, would fail here.
    t.Check(bt && vxHost_HitTest(ph, WidgetCenterX(bt), WidgetCenterY(bt)) == bt, "and the mouse");
    if (tb) {
      SimClick(ph, WidgetCenterX(tb), WidgetCenterY(tb), 1, 1);
      PumpEventsFor(ph, 40);
      SimTextInput(ph, u"live");
      PumpEventsFor(ph, 40);
    }
    t.Check(tb && HasText(U8(vxTextBox_GetText(tb)), "live"), "typing works: " + U8(tb ? vxTextBox_GetText(tb) : u""));
    if (root && bt && ph->window) {
      // The distance from the button to the right edge, taken before the resize. With a root 480
      // wide and the button ending at 450 the gap is 30, and after growing by 80 the button must
      // end at 530.
      const int32_t gap = root->width - (bt->x + bt->width);
      SDL_SetWindowSize(ph->window, root->width + vxForm_Scale(w.TestFormWindow, 80), root->height);
      // SDL may apply a new window size later, so this waits for it before the layout is given
      // time to follow.
      SDL_SyncWindow(ph->window);
      PumpEventsFor(ph, 200);
      t.Check(root->width - (bt->x + bt->width) == gap, "a right-anchored control follows the window");
    } else {
      // With no window or button to measure, the check is still counted, as a failure, and not
      // passed over.
      t.Check(false, "a right-anchored control follows the window");
    }
    t.Check(GetBufferText(*form) == saved, "the form itself isn't touched");
    t.Check(!IsBufferModified(*form), "nor modified");
    if (ph) SimKey(ph, 27, 0, true, 41);
    // From here on only the main window is pumped: ph belongs to the window that Esc is closing
    // and must not be used again.
    PumpEventsFor(host, 100);
    vxApp_DoEvents();
    PumpEventsFor(host, 60);
    t.Check(w.TestFormWindow == nullptr, "Esc closes it");
    t.Check(w.TestFormSurface == nullptr, "and it's cleaned up");
    t.Check(vxHost_IsOpen(host), "the main window is fine");
  }
  // Run twice with no closing in between, so the second has to deal with a window that is still
  // open.
  RunCommand(w, kCmdFormTest);
  PumpEventsFor(host, 80);
  RunCommand(w, kCmdFormTest);
  PumpEventsFor(host, 80);
  if (t.Check(w.TestFormWindow != nullptr, "a second Test Form replaces the first")) {
    // The window's own close request is a different way out from Esc, so it is tried as well.
    SimWindowEvent(FormHost(w.TestFormWindow), SDL_EVENT_WINDOW_CLOSE_REQUESTED);
    PumpEventsFor(host, 100);
    vxApp_DoEvents();
    PumpEventsFor(host, 60);
    t.Check(w.TestFormWindow == nullptr, "its close button closes it");
  }

  // With nothing selected the inspector shows the form's own rows, and Translatable is one of
  // them.
  ClearSelection(s);
  PumpEventsFor(host, 60);
  if (InspectorRow* row = InspectorRowByKey(w, u"@Translate"); t.Check(row != nullptr, "a Translatable row")) {
    Click(host, row->Editor);
    t.Check(s->Form.translate, "it sets the form's flag");
    t.Check(HasText(U8(GetBufferText(*form)), "translate = true"), "in the file");
    x.Key(host, 122, kPrimary, 29);
    if (s->CanvasWidget) vxHost_SetFocus(host, s->CanvasWidget);
    x.Key(host, 122, kPrimary, 29);
    PumpEventsFor(host, 40);
  }
  Projects(x, form);
  CloseDesignerTest(t, false);
}

namespace {

void Projects(Finish& x, EditBuffer*) {
  DesignerTest& t = x.t;
  MainWindow& w = x.w;
  VX_HOST* host = x.host;
  // A form's file is in front, and there is no project that could name something else to build.
  t.Check(!StartBuild(w, 0, false), "a form alone isn't built");
  t.Check(!IsBuildRunning(w), "and nothing started");
  // This project names the form's own code file as its main, so opening it works but there is
  // still no program to build.
  WriteTestFile(x.At("frmTwo/vexa.toml"), U8(NewProjectToml(u"frmTwo", u"frmTwo", u"frmTwo.vexa")));
  t.Check(OpenProject(w, x.At("frmTwo/vexa.toml")), "a project whose main is a form opens");
  t.Check(!StartBuild(w, 0, false), "but isn't built");

  // With a project open, SaveProject would save that one; it has to be closed for a new one to be
  // made from the form.
  CloseProject(w);
  (void)OpenFile(w, U16(x.At("frmOne/frmOne.vxform")));
  PumpEventsFor(host, 40);
  t.Check(SaveProject(w), "Save As Project on a form");
  PumpEventsFor(host, 150);
  // The form sits in frmOne, so the project goes one level up, where its main module can reach the
  // form's folder.
  t.Check(IsRegularFile(x.At("project.toml")) && IsRegularFile(x.At("main.vexa")),
          "its files are beside the form's folder");
  t.Check(!PathExists(x.At("frmOne/project.toml")), "not inside it");
  {
    EditBuffer* b = GetActiveBuffer(w);
    t.Check(w.ProjectOpen && b && b->FormDesigner, "the project is open, the form in front");
  }
  StartBuild(w, 0, false);
  x.WaitBuild("and it builds: ");

  const std::string P = w.CurrentProject.path;
  // The session file is deleted before the command, so finding it afterwards shows that the
  // command wrote it.
  const std::string session = ProjectSessionPath(w.ConfigDir, P);
  (void)RemoveFile(session);
  RunCommand(w, kCmdProjectSaveAs);
  PumpEventsFor(host, 40);
  t.Check(IsRegularFile(session) && w.ProjectOpen && w.CurrentProject.path == P && !IsPickerOpen(w.Picker.get()),
          "Save As Project saves the open project, no list");
  t.Check(HasText(U8(w.StatusMessage), "saved"), "and says so: " + U8(w.StatusMessage));

  RunCommand(w, kCmdFileNew);
  PumpEventsFor(host, 40);
  {
    const int32_t rows = w.Picker ? GetPickerCount(w.Picker.get()) : 0;
    t.Check(IsPickerOpen(w.Picker.get()) && w.OpenPickerKind == kPickerNewItems && rows == 7,
            "New: a picker of seven (" + N(rows) + ")");
    // The picker was opened only to be counted; ChooseNew works without it.
    if (w.Picker) ClosePicker(w.Picker.get());
  }
  // Each picker row with a piece of the text its template must contain. Rows 4, 5 and 6 are the
  // form, the GUI application and the console project, tried below.
  const std::pair<int32_t, const char*> templates[] = {{1, "print "}, {2, "#module "}, {3, "#pragma once"}};
  for (const auto& [row, text] : templates) {
    x.ChooseNew(row, 30);
    EditBuffer* b = GetActiveBuffer(w);
    CodeView* view = GetActiveEditor(w);
    t.Check(b && IsUntitled(*b) && IsBufferModified(*b) && view && HasText(U8(CodeView_GetText(view)), text),
            std::string("New: a modified untitled buffer with ") + text);
    if (b) {
      // A template's buffer starts out modified, so it is marked saved before it is closed.
      CodeView_SetSavePoint(&b->View);
      CloseBuffer(w, b);
    }
  }

  // The answer to the path the command would ask for; it has to be in place before the row is
  // chosen.
  QueuedPath = U16(x.At("frmThree.vxform"));
  x.ChooseNew(4, 60);
  t.Check(IsRegularFile(x.At("frmThree/frmThree.vxform")), "New > Form: in a folder of its own");

  // A New Project dialog in place of the folder question is ended at once:
  // the checks below then fail instead of the run waiting on it.
  const uint64_t guard = PostWhenOpen(w, "New > Console Project", NewProjectDialogOpen, CancelNewProjectDialog, 3000);
  QueuedPath = U16(x.At("myconsole"));
  x.ChooseNew(6, 150);
  (void)guard;
  t.Check(w.ProjectOpen && IsRegularFile(x.At("myconsole/project.toml")) &&
              SamePath(GetActivePath(w), x.At("myconsole/main.vexa")),
          "New > Console Project: open, its main in front");
  StartBuild(w, 0, false);
  x.WaitBuild("and it builds: ");

  QueuedPath = U16(x.At("myapp"));
  x.ChooseNew(5, 150);
  t.Check(IsRegularFile(x.At("myapp/project.toml")) && IsRegularFile(x.At("myapp/main.vexa")) &&
              IsRegularFile(x.At("myapp/frmMain/frmMain.vxform")) && !PathExists(x.At("myapp/shared")),
          "New > GUI Application: project.toml, main.vexa, frmMain/, no shared/");
  t.Check(IsRegularFile(x.At("myapp/appTheme/appTheme.vxtheme")) &&
              IsRegularFile(x.At("myapp/appTheme/appTheme.design.vexa")) &&
              HasText(ReadTestFile(x.At("myapp/main.vexa")), "appTheme.Install( )"),
          "and its theme: appTheme/, installed by main");
  {
    EditBuffer* b = GetActiveBuffer(w);
    t.Check(w.ProjectOpen && b && b->FormDesigner, "the project open, its form in front");
  }
  // The folder already holds the project made above, which must not be written over.
  t.Check(!NewGuiProject(w, U16(x.At("myapp"))), "not over an existing project");
  StartBuild(w, 0, false);
  x.WaitBuild("the new project builds: ");

  // Leaves a project open with no file, which is the state the next checks are about.
  MarkAllSaved(w);
  CloseAllBuffers(w);
  PumpEventsFor(host, 40);
  {
    bool enabled = IsStartPageShown(w) && w.ProjectOpen;
    // The results are joined into one check, so a single greyed command fails it.
    for (int32_t id : {kCmdProjectSaveAs, kCmdFileCloseAll, kCmdCompile, kCmdBuildExecute, kCmdFindInProject,
                       kCmdSearchSymbol, kCmdRunArguments, kCmdStartDebugging})
      enabled = enabled && IsCommandEnabled(w, id);
    t.Check(enabled, "no file open, a project open: its rows stay enabled");
  }
  t.Check(!IsCommandEnabled(w, kCmdFileSaveAll), "and Save All is grey");
  // No file is open any more, so what is left for Close All to close is the project.
  RunCommand(w, kCmdFileCloseAll);
  PumpEventsFor(host, 40);
  t.Check(!w.ProjectOpen && !IsCommandEnabled(w, kCmdFileCloseAll), "Close All closed the project, and is grey now");
  // Evaluated from left to right: SaveProject is tried only with the start panel up, and
  // ProjectOpen is read after it, so a project made by mistake would show.
  t.Check(IsStartPageShown(w) && !SaveProject(w) && !w.ProjectOpen, "Save As Project on the start panel makes nothing");
  t.Check(HasText(U8(w.StatusMessage), "no source file"), "and says why: " + U8(w.StatusMessage));
  // An untitled file is enough to enable the command; neither a project nor a saved path is
  // needed.
  NewFile(w);
  PumpEventsFor(host, 40);
  t.Check(IsCommandEnabled(w, kCmdProjectSaveAs), "a file open, no project: Save As Project live");
}

}  // namespace
}  // namespace vx::selftest
