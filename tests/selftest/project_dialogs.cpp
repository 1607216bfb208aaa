// The project dialogs self-test: a hand-written project.toml (comments, two
// targets, a profile, a dependency, a [run] table) opened as the project;
// Project Options on the first target's values, inside its window, writing
// nothing for an unchanged OK and, with every field changed, each value in
// place with the comments and other tables kept, the resource file and
// manifest made and the project read again; the compiler accepting the
// file; New Project making a GUI project the compiler accepts, and opening
// the project a chosen folder already has.
#include <cmath>

#include "base/text.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxToggle/vxToggle.h"
#include "dialogs/list_editor.h"
#include "dialogs/new_project_dialog.h"
#include "dialogs/project_options_dialog.h"
#include "mainwin/project_dialogs.h"
#include "mainwin/projects.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/process.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

constexpr char kFixture[] =
    "# my project -- hand written\n"
    "[package]\n"
    "name = 'app'   # the package\n"
    "version = '1.0'\n"
    "\n"
    "[dependencies]\n"
    "ui = { path = '../ui' }\n"
    "\n"
    "# the program\n"
    "[target.app]\n"
    "main = 'main.vexa'\n"
    "options = ['-w', 'all']   # warnings\n"
    "\n"
    "[target.tool]\n"
    "main = 'tool.vexa'\n"
    "\n"
    "[profile.fast]\n"
    "inherits = 'release'\n"
    "\n"
    "[run]\n"
    "command_line = '-x'\n"
    "working_dir = 'out'\n";

void WriteFixtureText(const std::string& path, std::string_view text) {
  (void)CreateDirAll(ParentDir(path));
  WriteTestFile(path, text);
}

// Whether the test's compiler accepts the project in `folder`. Its output is
// not kept (the process services here only inherit or discard it), so the
// message names the exit status.
bool RunCompilerMetadata(const std::string& folder, std::string& message) {
  const std::string vexa = FindTestCompiler();
  if (vexa.empty()) {
    message = "no vexa";
    return false;
  }
  std::string failure;
  ChildProcess child;
  // The folder goes as an absolute argument: the child needs no working folder of its own.
  const bool started = StartChild({vexa, "metadata", "--manifest", folder}, ChildOutput::Discard, child, &failure);
  if (!started) {
    message = "could not run " + vexa;
    return false;
  }
  bool timedOut = false;
  const int32_t status = WaitChildFor(child, 60000, timedOut);
  message = timedOut ? "no answer within 60 s" : "exit status " + N(status);
  return !timedOut && status == 0;
}

}  // namespace

void TestProjectDialog(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  const std::string P = JoinPath(MakeTestFilesDir(), "projdlg" + N(std::lround(scale * 100)));
  const std::string A = JoinPath(P, "app"), F = JoinPath(A, "project.toml"), Nw = JoinPath(P, "fresh");
  WriteFixtureText(F, kFixture);
  WriteFixtureText(JoinPath(A, "main.vexa"), "print \"app\"\n");
  WriteFixtureText(JoinPath(A, "tool.vexa"), "print \"tool\"\n");
  WriteFixtureText(JoinPath(JoinPath(P, "ui"), "project.toml"), "[package]\nname = 'ui'\n");
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "project: main window created", MakeTestConfigDir(true), true, 100)) return;
  MainWindow& w = tw.record;

  check(OpenProject(w, F), "project: the hand-written project opened");
  {
    const std::u16string target = ProjectFirstTarget(w);
    check(target == u"app", "project: the program built is the first: " + Utf8FromUtf16(target));
  }

  OpenProjectOptions(w);
  ProjectOptionsDialog* d = w.ProjectOptionsDialog;
  check(d && d->form && d->read.name == u"app" && d->switchesBox && vxTextBox_GetText(d->switchesBox) == u"-w all" &&
            d->commandLineBox && vxTextBox_GetText(d->commandLineBox) == u"-x" && d->resourceToggle &&
            !vxToggle_GetChecked(d->resourceToggle),
        "project: Project Options on the first program's values");
  if (!d || !d->form) {
    EndTestWindow(tw);
    return;
  }
  PumpEventsFor(vxForm_Host(d->form), 60);
  {
    VX_WIDGET* client = vxForm_Widget(d->form);
    const int64_t W = client ? client->width : 0, H = client ? client->height : 0;
    std::string D;
    bool ok = client != nullptr;
    // The children in the order they were made: the child list holds the newest first.
    std::vector<VX_WIDGET*> children;
    for (VX_WIDGET* x = client ? client->firstChild : nullptr; x; x = x->next) children.insert(children.begin(), x);
    for (VX_WIDGET* x : children) {
      if (!x->enabled) continue;
      if (x->width <= 0 || x->height <= 0 || x->x < 0 || x->y < 0 || x->x + x->width > W || x->y + x->height > H) {
        D = "a control at " + N(x->x) + "," + N(x->y) + " " + N(x->width) + "x" + N(x->height) + " in " + N(W) + "x" +
            N(H);
        ok = false;
        break;
      }
    }
    if (ok && d->resourceToggle && d->okButton &&
        d->resourceToggle->y + d->resourceToggle->height > d->okButton->y) {
      D = "the manifest row runs into OK / Cancel";
      ok = false;
    }
    if (ok) ok = W <= vxForm_Scale(d->form, 860) && H <= vxForm_Scale(d->form, 480);
    check(ok, "project: every row inside the window, no bigger than the Theme dialog: " + D);
  }
  CloseProjectOptions(*d, true);
  FinishProjectOptions(w, d->result);
  check(!w.ProjectOptionsDialog && ReadTestFile(F) == kFixture, "project: OK with nothing changed wrote no byte");

  OpenProjectOptions(w);
  if (ProjectOptionsDialog* e = w.ProjectOptionsDialog) {
    SetPathFieldText(e->outputField, u"bin/app.exe");
    vxTextBox_SetText(e->commandLineBox, u"-v");
    vxTextBox_SetText(e->switchesBox, u"-mt");
    vxTextBox_SetText(e->copyBox, u"dist; .");
    vxToggle_SetChecked(e->resourceToggle, true);
    CloseProjectOptions(*e, true);
    FinishProjectOptions(w, e->result);
  }
  {
    const std::string T = ReadTestFile(F);
    check(T.starts_with("# my project -- hand written\n") && HasText(T, "name = 'app'   # the package") &&
              HasText(T, "options = ['-mt']   # warnings") && HasText(T, "output = 'bin/app.exe'") &&
              HasText(T, "copy_to = ['dist', '.']") && HasText(T, "command_line = '-v'") &&
              HasText(T, "working_dir = 'out'") && HasText(T, "[profile.fast]\ninherits = 'release'") &&
              HasText(T, "[target.tool]\nmain = 'tool.vexa'") && HasText(T, "ui = { path = '../ui' }") &&
              HasText(T, "[target.app.windows]\nresources = [\"resource.rc\"]"),
          "project: every field written, the comments and the other tables kept");
  }
  check(HasText(ReadTestFile(JoinPath(A, "resource.rc")), "1 24 \"manifest.xml\"") &&
            IsRegularFile(JoinPath(A, "manifest.xml")) && w.CurrentProject.command_line == u"-v",
        "project: resource.rc and manifest.xml written; the project read again at once");
  {
    std::string message;
    const bool ok = RunCompilerMetadata(A, message);
    check(ok, "project: vexa takes the file the dialog wrote: " + message);
  }

  // New Project makes a project.
  CloseProject(w);
  OpenNewProjectDialog(w);
  check(w.NewProjectDialog != nullptr, "project: New Project opened");
  {
    bool made = false;
    if (NewProjectDialog* n = w.NewProjectDialog) {
      SetPathFieldText(n->folderField, Utf16FromUtf8(Nw));
      vxTextBox_SetText(n->nameBox, u"fresh");
      vxTextBox_SetText(n->mainBox, u"main.vexa");
      vxComboBox_SetCurSel(n->kindChoice, kNewGuiProgram);
      CloseNewProject(*n, true);
      made = FinishNewProjectDialog(w, n->result);
    }
    check(made, "project: Create made the project and opened it");
  }
  {
    const std::string T2 = ReadTestFile(JoinPath(Nw, "project.toml"));
    check(w.ProjectOpen && SamePath(Utf16FromUtf8(w.CurrentProject.path), JoinPath(Nw, "project.toml")) &&
              IsRegularFile(JoinPath(Nw, "main.vexa")) &&
              HasText(T2, "[target.main]\nmain = 'main.vexa'\nsubsystem = 'gui'\n"),
          "project: project.toml (subsystem = 'gui') and main.vexa written");
  }
  {
    std::string message;
    const bool ok = RunCompilerMetadata(Nw, message);
    check(ok, "project: vexa takes the new project: " + message);
  }

  // New Project on a folder that has a project.
  CloseProject(w);
  OpenNewProjectDialog(w);
  if (NewProjectDialog* n = w.NewProjectDialog) {
    SetPathFieldText(n->folderField, Utf16FromUtf8(A));
    RefreshNewProject(*n);
    const std::string caption = n->createButton ? Utf8FromUtf16(vxButton_GetText(n->createButton)) : "";
    const bool found = !n->existingProject.empty();
    CloseNewProject(*n, true);
    const bool opened = FinishNewProjectDialog(w, n->result);
    check(found && opened && SamePath(Utf16FromUtf8(w.CurrentProject.path), F),
          "project: a folder with a project: " + caption + " opened it");
  }

  EndTestWindow(tw);
}

}  // namespace vx::selftest
