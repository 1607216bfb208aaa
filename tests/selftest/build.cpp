// The build self-test: a one-line program built by the real compiler in
// several ways. A build with settings.toml in front, a project made of the
// source and its [run] table, a successful build and its summary, the run
// arguments and the terminal launch, and a failing build with its
// diagnostics, navigation and the output pane.
#include <SDL3/SDL.h>

#include "base/text.h"
#include <SDL3_ttf/SDL_ttf.h>

#include "dialogs/project_options_dialog.h"
#include "dialogs/settings_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/projects.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/picker_popup.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// Command numbers for RunCommand: in the checks below, 12 brings settings.toml to the front and
// 106 the open project's project.toml.
constexpr int32_t kCmdSettingsFile = 12, kCmdOpenProjectFile = 106;
constexpr uint16_t kCtrl = SDL_KMOD_CTRL, kShift = SDL_KMOD_SHIFT, kAlt = SDL_KMOD_ALT;
// Written to main.vexa at the start and put back after the failing build. The file is also
// compared with it to prove that a build saved the buffer, so the failing text has to differ from
// it.
constexpr std::string_view kFixture = "print \"hello from vxEdit\"\n";

// A file that can't be read gives an empty string, so a check that looks for text in it fails
// instead of stopping the test.
std::string ReadText(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes.Ok() ? bytes.Value() : std::string();
}

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Whether the widget with the keyboard focus lies inside the output pane.
bool OutputPaneHasFocus(MainWindow& w) {
  VX_HOST* host = w.MainForm ? vxForm_Host(w.MainForm) : nullptr;
  // Walks from the focused widget up through its parents, so focus on a list or text box inside
  // the pane counts too. With no form, no host or no focus the loop is not entered and the answer
  // is false.
  for (VX_WIDGET* n = host ? vxHost_Focus(host) : nullptr; n; n = n->parent)
    if (n == w.OutputPaneWidget) return true;
  return false;
}

// Counts the runs of the callback below and is its stop switch as well: at least 1 proves that it
// ran, and a value of 99999 or more keeps it from posting itself again.
int32_t gCancelRuns = 0;
// Cancels the project dialog from the event queue, posting itself again until the dialog and its
// form exist. The test posts it before the click that opens the dialog, since a modal dialog holds
// up the code that opened it. The data is the MainWindow, which must outlive any queued run.
void CancelProjectDialogLater(void* data) {
  auto* w = static_cast<MainWindow*>(data);
  // Takes the count as it was before this run. Once the test has set it to 100000, before is
  // 100000, the comparison with 99999 fails and the chain of posts ends.
  const int32_t before = gCancelRuns++;
  if (w->ProjectOptionsDialog && w->ProjectOptionsDialog->form) {
    if (VX_HOST* h = vxForm_Host(w->ProjectOptionsDialog->form)) {
      vxHost_EndModal(h, 0);
      return;
    }
  }
  if (before < 99999) vxApp_Post(CancelProjectDialogLater, data);
}

}  // namespace

// Runs the sections in a fixed order, each starting from the state the one before left: the open
// buffers, the project, its session on disk and the spawn log. Moving or dropping a step changes
// what later checks see. Most failures are counted and the test goes on; it returns early with no
// compiler or no window.
void TestBuild(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  const std::string C = FindTestCompiler();
  // The very first check carries no scale: it tells whether the test ran at all.
  ++(C.empty() ? c.failed : c.passed);
  if (C.empty()) {
    SelfTestOutput() << "FAIL build: a vexa compiler to build with ($VXEDIT_VEXA)\n";
    return;
  }
  // Both windows use this one folder, so the session saved in the first is still there when the
  // second one starts.
  const std::string configDir = MakeTestConfigDir(true);
  const std::string H = JoinPath(MakeTestFilesDir(), "hello");
  (void)CreateDirAll(H);
  const std::string M = JoinPath(H, "main.vexa");
  const std::string J = JoinPath(H, "project.toml");
  WriteTestFile(M, kFixture);

  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "build: main window created", configDir, true, 100)) return;
  MainWindow& w = tw.record;
  // Launches go to this hook, and the checks then read SpawnLog, SpawnDir and SpawnEnv. It has to
  // be in place before the first Run command.
  w.SpawnHook = RecordSpawn;
  SpawnLog.clear();
  VX_HOST* host = tw.host;
  w.Config.Settings.vexa = Utf16FromUtf8(C);
  // Gives the run command a known terminal, so that the launch further down can be compared with
  // text starting with /bin/true.
  SetEnv("TERMINAL", "/bin/true");
  check(CompilerPath(w) == C, "the compiler: " + CompilerPath(w));

  auto press = [&](uint32_t key, uint16_t mod, uint32_t scancode) { PressDebugKey(host, key, mod, scancode); };
  // Waits until no build is running and then evaluates ok, so the condition sees the finished
  // result. A timeout is one failed check and the test carries on. The label is put together by
  // the caller before the wait, so a status text in it dates from that moment.
  auto waitForBuild = [&](const std::string& label, const std::function<bool()>& ok) {
    if (PollUntil([&] { return !IsBuildRunning(w); }, kBuildWaitMs)) return check(ok(), label);
    return check(false, label + ": timed out after " + N(kBuildWaitMs) + " ms waiting for the build to end");
  };
  auto status = [&] { return Utf8FromUtf16(w.StatusMessage); };
  auto logText = [&] { return w.OutputPane ? Utf8FromUtf16(GetLogText(w.OutputPane.get())) : std::string(); };
  auto activePath = [&] { return Utf8FromUtf16(GetActivePath(w)); };
  auto showM = [&] {
    if (EditBuffer* b = FindOpenBuffer(w, Utf16FromUtf8(M))) ShowBuffer(w, b);
  };
  auto editorText = [&] {
    CodeView* v = GetActiveEditor(w);
    return v ? Utf8FromUtf16(CodeView_GetText(v)) : std::string();
  };
  // Gives -1 without an editor, which matches no expected line. The line numbers count from 1
  // here: the second line of the text is 2.
  auto caretLine = [&] {
    CodeView* v = GetActiveEditor(w);
    return v ? CodeView_GetCaretLine(v) : -1;
  };

  // ---- A project made from the source ----
  OpenFile(w, Utf16FromUtf8(M));
  RunCommand(w, kCmdSettingsFile);
  EditBuffer* B = GetActiveBuffer(w);
  // The settings buffer must really be the one in front; a build from main.vexa
  // alone would otherwise pass the checks below without testing anything.
  const bool settingsInFront = B && SamePath(B->Path, SettingsFilePath(w));
  const std::u16string O = B ? CodeView_GetText(&B->View) : u"";
  // The two added line ends make the buffer differ from its file. If the build saved it, they
  // would turn up on disk, which the check after the build looks for.
  if (settingsInFront) CodeView_ReplaceAllText(&B->View, O + u"\n\n");
  press(SDLK_F5, kCtrl, SDL_SCANCODE_F5);
  const std::string primary = Utf8FromUtf16(w.Build.BuildMainSource);
  waitForBuild("settings.toml in front: Ctrl+F5 built main.vexa: " + primary,
               [&] { return settingsInFront && w.Build.LastBuildOK && SamePath(w.Build.BuildMainSource, M); });
  // Testing settingsInFront first also guards the dereference of B, which may be null when it is
  // false.
  check(settingsInFront && IsBufferModified(*B) && !Has(ReadText(SettingsFilePath(w)), Utf8FromUtf16(O) + "\n\n"),
        "and did not save settings.toml");
  if (settingsInFront) {
    // Marks the edit as saved without writing it, so the buffer counts as unmodified when it is
    // closed. B must not be used after CloseBuffer.
    CodeView_SetSavePoint(&B->View);
    CloseBuffer(w, B);
  }
  showM();
  check(GetStatusText(w, 4) == u"Project", "a Project panel");
  // Needs main.vexa in front, which showM has just seen to, because the new project gets the
  // active source as the main file of its target.
  MakeProject(w);
  RunCommand(w, kCmdOpenProjectFile);
  check(w.ProjectOpen && IsRegularFile(J) && w.CurrentProject.targets.size() == 1 &&
            SamePath(Utf16FromUtf8(TargetMainFile(w.CurrentProject, u"main")), M),
        "project.toml written: target main, main.vexa its main");
  check(SamePath(GetActivePath(w), J) && Has(editorText(), "[target.main]"),
        "and the project's project.toml in front: " + activePath());
  {
    const std::u16string tip = GetStatusTooltip(w, 4, false);
    check(w.ProjectOpen && tip.starts_with(Utf16FromUtf8(w.CurrentProject.path) + u": "),
          "the panel's tooltip starts with the project.toml: " + Utf8FromUtf16(tip));
  }
  // The count with main.vexa and project.toml both open. It is compared twice, here and after the
  // dialog, to show that the command reuses the open buffer instead of adding one.
  const size_t n = w.Docs.Buffers.size();
  RunCommand(w, kCmdOpenProjectFile);
  check(SamePath(GetActivePath(w), J) && w.Docs.Buffers.size() == n,
        "Open Project File again: it stays, no other file opens: " + activePath());
  check(SamePath(GetActivePath(w), J) && Has(editorText(), "\n[run]\n"), "a new project file has a [run] table to fill in");
  if (CodeView* v = GetActiveEditor(w); v && SamePath(GetActivePath(w), J)) {
    std::string t = editorText();
    const size_t at = t.find("\n[run]\n");
    // The 7 is the length of the text searched for: a line end, the five characters of [run] and
    // another line end. The leading line end makes the match start at the beginning of a line, and
    // the replacement repeats the header before adding the key.
    if (at != std::string::npos) t.replace(at, 7, "\n[run]\ncommand_line = 'x y'\n");
    CodeView_ReplaceAllText(v, Utf16FromUtf8(t));
    press(SDLK_S, kCtrl, SDL_SCANCODE_S);
  }
  check(w.ProjectOpen && w.CurrentProject.command_line == u"x y",
        "saving project.toml applied its [run]: command line '" + Utf8FromUtf16(w.CurrentProject.command_line) + "'");
  showM();
  // Reset before posting, so that the later test for at least 1 counts this dialog's runs alone.
  gCancelRuns = 0;
  vxApp_Post(CancelProjectDialogLater, &w);
  {
    VXRECT r{0, 0, 0, 0};
    VXRECT bar{0, 0, 0, 0};
    if (w.StatusBar1 && vxStatusBar_GetPanelRect(w.StatusBar1, 4, &r)) {
      vxWidget_WindowRect(w.StatusBar1, &bar);
      // The panel's rectangle is relative to the status bar, so the bar's own place in the window
      // is added to the panel's middle. A panel from 100 to 160 in a bar that starts at 0 is
      // clicked at x = 130.
      SimClick(host, static_cast<float>(bar.left + (r.left + r.right) / 2),
               static_cast<float>(bar.top + (r.top + r.bottom) / 2), 1, 1);
    }
  }
  PumpEventsFor(host, 60);
  check(gCancelRuns >= 1 && !w.ProjectOptionsDialog && SamePath(GetActivePath(w), M),
        "the Project panel's dialog came and went (Cancel), main.vexa still in front");
  gCancelRuns = 100000;  // a callback still queued stops at its next run
  RunCommand(w, kCmdOpenProjectFile);
  check(SamePath(GetActivePath(w), J) && w.ProjectOpen && w.Docs.Buffers.size() == n,
        "with a source in front Open Project File shows project.toml, no new buffer (" + N(int64_t(w.Docs.Buffers.size())) +
            " buffers)");
  // Closing the project file's buffer leaves the project open, which the window title checked next
  // has to show.
  if (EditBuffer* jb = FindOpenBuffer(w, Utf16FromUtf8(J))) CloseBuffer(w, jb);
  showM();
  {
    const char* t = SDL_GetWindowTitle(SDL_GetWindowFromID(vxHost_WindowId(host)));
    const std::string title = t ? t : "";
    check(Has(title, "[" + JoinPath("hello", "project.toml") + "]"), "the title names the project: " + title);
  }

  // ---- Build configurations ----
  check(GetStatusText(w, 3) == u"Debug", "a project starts on settings.toml's default: " + Utf8FromUtf16(GetStatusText(w, 3)));
  ShowPicker(w, 5, false);
  {
    PickerPopup& picker = WindowPicker(w);
    const int64_t rows = GetPickerCount(&picker);
    // Checks the row and the column against the list's counts before reading, so a picker that is
    // too short gives failed comparisons and not a read past its end.
    auto cell = [&](int64_t row, int64_t column) -> std::u16string {
      if (!picker.List || row >= vxListTree_GetCount(picker.List) || column >= vxListTree_GetColumnCount(picker.List))
        return u"\x01";  // no such cell: matches nothing
      return vxListTree_GetCellText(picker.List, row, column);
    };
    // Display holds indexes into Items, so its first entry is tested for being in range before it
    // is used. The separator flag sits on the first row's item, which is the command above the
    // builds.
    const bool separator = !picker.Items.empty() && !picker.Display.empty() && picker.Display[0] >= 0 &&
                           static_cast<size_t>(picker.Display[0]) < picker.Items.size() &&
                           picker.Items[static_cast<size_t>(picker.Display[0])].Separator;
    // One row more than there are builds, for the command at the top: two builds make three rows.
    // Column 0 holds the check mark and column 1 the text, so Debug is row 1 and Release row 2.
    check(IsPickerOpen(&picker) && rows == static_cast<int64_t>(w.Config.Settings.builds.size()) + 1 &&
              cell(0, 1) == u"Build Configurations..." && separator && cell(1, 0) == u"\u2713" && cell(2, 0) == u" ",
          "the picker: Build Configurations..., a line, the builds, Debug checked (" + N(rows) + ")");
    TTF_Font* icons = vxForm_Font(w.MainForm, VXFONT_GLYPH);
    check(icons && TTF_FontHasGlyph(icons, 0xF294), "the icon font has the check mark");
    if (IsPickerOpen(&picker) && picker.Popup && picker.List) {
      VX_HOST* ph = picker.Popup;
      PumpEventsFor(ph, 30);
      // The popup has to be drawn before its pixels are read.
      vxHost_Render(ph, false);
      VXRECT r{0, 0, 0, 0};
      vxWidget_WindowRect(picker.List, &r);
      // Sizes for finding the second row's text. With R at 22 and K at 18, the area starts 22
      // pixels right of the list's edge and 24 below its top, and is 80 wide and 18 high. An empty
      // row would give a single colour, while drawn text with smoothed edges gives three or more.
      const int32_t R = vxHost_Scale(ph, 22), K = vxHost_Scale(ph, 18), W = vxHost_Scale(ph, 80);
      uint32_t first = 0;
      check(CountColorsInRect(ph, r.left + K + 4, r.top + R + 2, W, R - 4, &first) >= 3,
            "the checked row's name is drawn");
    }
  }
  // The picker opens on the current build, Debug, so one step down reaches Release. The Up further
  // below makes the same step back.
  PressPickerKey(w, SDLK_DOWN, SDL_SCANCODE_DOWN, 0);
  PressPickerKey(w, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
  check(GetStatusText(w, 3) == u"Release" && ProjectBuildName(w) == u"Release" &&
            ActiveBuildName(w.Config.Settings) != u"Release",
        "Release picked: the project's, settings.toml's default untouched");
  ShowPicker(w, 5, false);
  PressPickerKey(w, SDLK_UP, SDL_SCANCODE_UP, 0);
  PressPickerKey(w, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
  check(ProjectBuildName(w) == u"Debug", "and Debug again");
  OpenSettingsDialog(w, 3);
  check(w.SettingsDialog && w.SettingsDialog->currentPage == 3, "Build Configurations... opens Settings on Builds");
  // The dialog has to be gone before the next keys are pressed, and Cancel leaves the settings as
  // they are.
  if (w.SettingsDialog) FinishSettingsDialog(w, kSettingsCancel);

  // ---- A successful build and its summary ----
  press(SDLK_F5, kCtrl, SDL_SCANCODE_F5);
  check(IsBuildRunning(w), "Ctrl+F5 started a build");
  waitForBuild("the build ended", [] { return true; });
  // The status, the log and the program's path are copied now, because later builds replace them.
  // P is used again for the run checks.
  const std::string S = status();
  const std::string L = logText();
  const std::string P = Utf8FromUtf16(w.Build.LastProgram);
  check(w.Build.LastBuildOK, "built: " + S);
  check(S.starts_with("Build OK"), "the message says so");
  check(!w.Panes.OutputShown, "the output pane stays hidden");
  {
    const std::string mainFile = TargetMainFile(w.CurrentProject, ProjectFirstTarget(w));
    check(L.starts_with("Successful Compile (Errors 0 Warnings 0)\n\n") && Has(L, "\nPrimary Source: " + mainFile + "\n") &&
              !P.empty() && Has(L, "\nTarget Compilation: " + P + " (") && Has(L, "\nCompile Time: "),
          "the log starts with the summary: " + L.substr(0, 120));
  }
  check(!P.empty() && Has(S, " [" + LastName(P) + " (") && S.ends_with(" bytes)]"),
        "the message ends with the program's size: " + S);
  check(IsRegularFile(P), "the program: " + P);
  check(Has(L, "--profile none") && Has(L, "-g -exx"),
        "built under vexa's flag-free profile with the Debug configuration's options (--profile none, -g -exx)");
  check(Has(L, "build") && !Has(L, "{\"event\""), "the log: the command line, no JSON events");
  if (IsRegularFile(P)) {
    std::string out;
    // Really runs the built program and reads back what it printed, so a file that exists but
    // doesn't work fails here.
    const bool ran = RunAndCapture(P, JoinPath(configDir, "program-output.txt"), out);
    check(ran && Has(out, "hello from vxEdit"), "the program runs");
  }

  // ---- Program arguments and running ----
  press(SDLK_F5, kCtrl | kShift, SDL_SCANCODE_F5);
  // Taken once and used for every later visit to the Arguments row, even after the project is
  // closed, so it must stay the window's find bar until the first window ends.
  FindBar* fb = w.FindBar.get();
  check(fb && fb->Visible && fb->Mode == 4 && GetFindText(fb) == u"x y",
        "Ctrl+Shift+F5: the Arguments row, the command line in it: " + (fb ? Utf8FromUtf16(GetFindText(fb)) : ""));
  // Double quotes inside the value test how it is written: project.toml keeps it between single
  // quotes, where TOML takes double quotes as they are.
  if (fb) SetFindText(fb, u"one \"two words\"");
  press(SDLK_RETURN, 0, SDL_SCANCODE_RETURN);
  {
    const std::string j = ReadText(J);
    check(fb && !fb->Visible && w.CurrentProject.command_line == u"one \"two words\"" &&
              Has(j, "[run]\ncommand_line = 'one \"two words\"'") && Has(j, "[target.main]"),
          "Enter set it, in project.toml's [run], the rest of the file kept");
  }
  // Emptied before each launch that is counted, so that a size of 1 means this key press and
  // nothing earlier.
  SpawnLog.clear();
  press(SDLK_F5, kShift, SDL_SCANCODE_F5);
  check(SpawnLog.size() == 1, "Run launched once (" + N(int64_t(SpawnLog.size())) + ")");
  if (!SpawnLog.empty()) {
    // An entry joins the program and its arguments with a bar, so this one begins with the
    // terminal from TERMINAL, then -e, then the script to run.
    const std::string l0 = Utf8FromUtf16(SpawnLog[0]);
    check(l0.starts_with("/bin/true|-e|") && l0.ends_with("vxEdit-run.sh"), "in the terminal: " + l0);
  }
  RunProgram(w, Utf16FromUtf8(P));
  {
    const std::string folder = Utf8FromUtf16(SpawnDir);
    // Both folders are normalised, since the same folder may be spelled in two ways. An empty
    // SpawnEnv means that no variables were added.
    check(!P.empty() && NormalisePath(folder) == NormalisePath(ParentDir(P)) && SpawnEnv.empty(),
          "Run: the project's program in its own folder, its environment as vxEdit's: " + folder);
  }

  // ---- A failing build, diagnostics and the output pane ----
  CodeView* editor = GetActiveEditor(w);
  if (editor) CodeView_ReplaceAllText(editor, u"print \"a\"\nNoSuchThing( 1 )\nprint undefinedvariable\n");
  press(SDLK_F5, kCtrl, SDL_SCANCODE_F5);
  // The condition is always true, because this check is about the build ending. That it failed is
  // tested on its own below.
  waitForBuild("the failing build ended", [] { return true; });
  {
    const std::string s = status(), l = logText();
    check(!w.Build.LastBuildOK, "it failed: " + s);
    check(s.starts_with("Build failed") || s.starts_with("error "), "the message says so: " + s);
    check(l.starts_with("Failed Compile ") && !Has(l, "Target Compilation:") && !Has(s, " bytes)]"),
          "a failed build: the summary says so, no program size anywhere");
    check(ReadText(M) != kFixture, "the buffer was saved before the build");
    check(w.Panes.OutputShown && w.OutputPane && w.OutputPane->CurrentTab == 0, "the output pane opened on Results");
  }
  OutputPane* pane = w.OutputPane.get();
  if (pane && pane->LogBox && pane->ResultsList) {
    // The Log tab has to be selected and drawn before its pixels are read.
    SelectOutputTab(pane, 1);
    vxHost_Render(host, false);
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(pane->LogBox, &r);
    // The mask drops the top byte and keeps the three colour bytes. The point lies 6 pixels in
    // from the bottom right corner, away from the log's text at the top.
    const uint32_t p1 = ReadPixelAt(host, r.right - 6, r.bottom - 6) & 0xFFFFFF;
    const uint32_t k = vxListTree_GetBackColor(pane->ResultsList) & 0xFFFFFF;
    check(p1 == k, "the Log's background is Results' (&h" + Hex(p1) + " vs &h" + Hex(k) + ")");
    // A border or a line under the tab would show in the box's topmost row of pixels, so its
    // middle is read there.
    const uint32_t p2 = ReadPixelAt(host, (r.left + r.right) / 2, r.top) & 0xFFFFFF;
    check(vxTextBox_GetBorderWidth(pane->LogBox) == 0 && p2 == k, "no line under the Log tab (&h" + Hex(p2) + ")");
    // Back to Results, so that its list is the one showing when the check below looks for drawn
    // rows.
    SelectOutputTab(pane, 0);
  } else {
    check(false, "the output pane has its Log and Results tabs");
  }
  check(w.Build.Diagnostics.size() >= 2, "the diagnostics (" + N(int64_t(w.Build.Diagnostics.size())) + ")");
  {
    const int64_t rows = pane && pane->ResultsList ? vxListTree_GetCount(pane->ResultsList) : 0;
    check(rows >= 2, "Results rows (" + N(rows) + ")");
    check(pane && ListShowsContent(host, pane->ResultsList), "and drawn");
  }
  editor = GetActiveEditor(w);
  check(caretLine() == 2, "the caret went to the first error, line " + N(caretLine()));
  {
    // The squiggle is looked for where the caret stands on the error line;
    // a caret left at the text's start would not be on it.
    const int64_t at = editor ? CodeView_GetSelectionStart(editor) : 0;
    check(editor && at > 0 && CodeView_LineFromPosition(editor, at) == 1 && CodeView_DiagnosticAt(editor, at) != 0,
          "a squiggle under it");
  }
  {
    VX_WIDGET* root = vxHost_Root(host);
    const int32_t rootH = root ? root->height : 0;
    const int32_t A = vxForm_Scale(w.MainForm, 170), G = vxForm_Scale(w.MainForm, 12);
    const int32_t statusH = StatusBarHeight(w), menuH = MenuBarHeight(w), tabH = TabStripHeight(w);
    VX_WIDGET* pn = w.OutputPaneWidget;
    const int32_t py = pn ? pn->y : -1, ph = pn ? pn->height : -1;
    // The pane's top, its height and the status line must add up to the whole window. With a
    // height of 800, a status line of 24 and A at 170, the pane starts at 606: 606 + 24 + 170 =
    // 800.
    check(pn && rootH == py + statusH + A && ph == A, "the pane above the status line: " + N(py) + " " + N(ph));
    VX_WIDGET* ew = editor ? CodeView_GetEditor(editor) : nullptr;
    // What is left above the pane, less the menu and the tabs, is the editor's height plus a gap
    // G. In the same example, with 60 for menu and tabs and G at 12: 800 - 24 - 170 - 60 = 546, so
    // the editor is 534 high.
    check(ew && (rootH - statusH - A) - (menuH + tabH) == ew->height + G, "the view ends above the pane");
  }
  press(SDLK_PAGEDOWN, kAlt, SDL_SCANCODE_PAGEDOWN);
  check(caretLine() == 3, "Alt+PgDn: the next diagnostic, line " + N(caretLine()));
  press(SDLK_PAGEDOWN, kAlt, SDL_SCANCODE_PAGEDOWN);
  check(caretLine() == 2, "and it wraps");
  press(SDLK_PAGEUP, kAlt, SDL_SCANCODE_PAGEUP);
  check(caretLine() == 3, "Alt+PgUp: the previous");
  press(SDLK_GRAVE, kCtrl, SDL_SCANCODE_GRAVE);
  check(OutputPaneHasFocus(w), "Ctrl+Tilde reaches the output pane");
  press(SDLK_GRAVE, kCtrl, SDL_SCANCODE_GRAVE);
  check(editor && vxHost_Focus(host) == CodeView_GetEditor(editor), "and back to the editor");
  press(SDLK_F9, kCtrl, SDL_SCANCODE_F9);
  {
    VX_WIDGET* root = vxHost_Root(host);
    const int32_t rootH = root ? root->height : 0;
    const int32_t G = vxForm_Scale(w.MainForm, 12);
    VX_WIDGET* ew = editor ? CodeView_GetEditor(editor) : nullptr;
    // The same sum as with the pane open but without its height, so the editor must have taken
    // over all the room the pane had.
    check(!w.Panes.OutputShown && ew && rootH - StatusBarHeight(w) == MenuBarHeight(w) + TabStripHeight(w) + ew->height + G,
          "Ctrl+F9 hides the pane");
  }
  if (editor) CodeView_ReplaceAllText(editor, Utf16FromUtf8(std::string(kFixture)));
  SpawnLog.clear();
  press(SDLK_F5, 0, SDL_SCANCODE_F5);
  waitForBuild("F5 built the fixed program: " + status(), [&] { return w.Build.LastBuildOK; });
  // The program is launched once the build has ended, so the event loop gets a little more time
  // before the launches are counted.
  PumpEventsFor(host, 60);
  check(SpawnLog.size() == 1, "and ran it");
  check(status().starts_with("Build OK"), "the status line keeps the build's result, not 'running': " + status());
  {
    // Gone everywhere: the whole text is looked at, not one position.
    bool squiggle = false;
    const int64_t length = editor ? CodeView_GetLength(editor) : 0;
    // The end position, equal to the length, is included, and the loop stops at the first mark it
    // finds.
    for (int64_t p = 0; editor && p <= length && !squiggle; ++p) squiggle = CodeView_DiagnosticAt(editor, p) != 0;
    check(editor && w.Build.Diagnostics.empty() && !squiggle, "the squiggles and rows are gone");
  }
  press(SDLK_F5, kCtrl | kAlt, SDL_SCANCODE_F5);
  waitForBuild("Ctrl+Alt+F5 rebuilt: " + status(), [&] { return w.Build.LastBuildOK; });
  {
    const std::string l = logText();
    check(Has(l, " clean ") && Has(l, " build "), "clean, then build, in the log");
  }

  // ---- The project's session, reopening and the run settings ----
  editor = GetActiveEditor(w);
  if (editor) CodeView_GotoLine(editor, 0, 0, 0);
  // Has to come before CloseProject: reopening the project further down brings main.vexa back from
  // this saved session.
  check(SaveProjectSession(w), "Save Project");
  check(IsRegularFile(ProjectSessionPath(configDir, J)), "its session is in the config folder");
  check(CloseProject(w) && !w.ProjectOpen, "Close Project");
  // Closing the last buffers leaves one untitled buffer, so the list is not empty.
  check(w.Docs.Buffers.size() == 1 && w.Docs.Buffers[0] && IsUntitled(*w.Docs.Buffers[0]), "its buffers closed");
  check(OpenFile(w, Utf16FromUtf8(J)), "opening project.toml opens the project");
  check(RecentCount(w.Docs.RecentFiles) >= 1 && SamePath(RecentItem(w.Docs.RecentFiles, 0), J),
        "the project is the most recent file");
  ShowPicker(w, 2, false);
  {
    PickerPopup& picker = WindowPicker(w);
    const bool rows = IsPickerOpen(&picker) && GetPickerCount(&picker) >= 1 && picker.List &&
                      vxListTree_GetColumnCount(picker.List) >= 2;
    check(rows && vxListTree_GetCellText(picker.List, 0, 1) == u"project.toml  [project]",
          "the recent list marks it a project");
    // Closed before the test goes on, so that later keys reach the main window.
    ClosePicker(&picker);
  }
  check(w.ProjectOpen && FindOpenBuffer(w, Utf16FromUtf8(M)) && SamePath(GetActivePath(w), J),
        "main.vexa is back, and project.toml shown to edit: " + activePath());
  check(w.CurrentProject.command_line == u"one \"two words\"",
        "the command line kept: " + Utf8FromUtf16(w.CurrentProject.command_line));
  const std::string U = JoinPath(H, "util.vexa");
  // Written to disk without being opened, so it can't be listed on the strength of an open buffer.
  WriteTestFile(U, "' util\n");
  {
    bool listed = false;
    for (const std::u16string& f : ProjectSourceFiles(w, true)) listed = listed || SamePath(f, U);
    check(listed, "util.vexa, never opened, is one of the project's files");
  }
  check(CloseProject(w), "closed again");
  OpenFile(w, Utf16FromUtf8(M));
  press(SDLK_F5, kCtrl | kShift, SDL_SCANCODE_F5);
  check(fb && fb->Visible && GetFindText(fb).empty(), "no project: the row is empty");
  if (fb) SetFindText(fb, u"-v 3");
  press(SDLK_RETURN, 0, SDL_SCANCODE_RETURN);
  // Reads the file again instead of the settings in memory, so the checks prove that the value was
  // written.
  auto readSettings = [&] {
    LoadedSettings loaded = LoadSettings(SettingsFilePath(w));
    return loaded.settings;
  };
  const Settings X = readSettings();
  check(ProgramArguments(w) == u"-v 3" && X.command_line == u"-v 3",
        "set, and kept as settings.toml's [build] command_line");
  SpawnLog.clear();
  w.Config.Settings.working_dir = u"rundir";
  w.Config.Settings.env.clear();
  w.Config.Settings.env.push_back({u"APP_MODE", u"a & b"});
  // A relative working_dir is taken from this source's folder, which gives hello/rundir here.
  w.Build.BuildMainSource = Utf16FromUtf8(M);
  {
    const std::u16string options = w.Build.BuildOptions;
    const bool inTerminal = w.Config.Settings.run_in_terminal;
    // The options and the terminal setting are changed for this one launch, so that the program is
    // started directly, and are put back right after. The launch goes to the spawn hook, so the
    // source's path can stand in for a program.
    w.Build.BuildOptions = u" -s gui ";
    w.Config.Settings.run_in_terminal = false;
    RunProgram(w, Utf16FromUtf8(M));
    w.Build.BuildOptions = options;
    w.Config.Settings.run_in_terminal = inTerminal;
  }
  {
    const std::string folder = Utf8FromUtf16(SpawnDir);
    // The variable arrives as name=value in one piece, with the spaces and the & unchanged and no
    // quotes added.
    check(NormalisePath(folder) == NormalisePath(JoinPath(H, "rundir")) && SpawnEnv.size() == 1 &&
              SpawnEnv[0] == u"APP_MODE=a & b",
          "Run starts it in [build] working_dir, from the source's folder, with [build] env: " + folder);
  }
  // These two were set in memory for the launch above. They are emptied before the Enter below
  // writes the settings again.
  w.Config.Settings.working_dir.clear();
  w.Config.Settings.env.clear();
  press(SDLK_F5, kCtrl | kShift, SDL_SCANCODE_F5);
  if (fb) SetFindText(fb, u"");
  press(SDLK_RETURN, 0, SDL_SCANCODE_RETURN);
  {
    LoadedSettings loaded = LoadSettings(SettingsFilePath(w));
    // If the file can't be loaded, the earlier settings are used. Their command line is still -v
    // 3, so the check fails instead of passing on an empty default.
    const Settings Y = loaded.ok ? loaded.settings : X;
    check(Y.command_line.empty(), "empty cleared it");
  }
  // Leaves no buffer modified when the window is closed.
  MarkAllSaved(w);
  EndTestWindow(tw);

  // ---- Session pruning and compiler discovery, in a second window ----
  const std::string gone = JoinPath(JoinPath(H, "gone"), "project.toml");
  // A session for a project whose folder was never made. It has to be on disk before the second
  // window opens, because pruning happens as a window starts.
  const std::string S1 = ProjectSessionPath(configDir, gone);
  (void)CreateDirAll(ParentDir(S1));
  WriteTestFile(S1, "[session]\nproject = '" + gone + "'\n");
  TestWindow tw2;
  // Pruning is checked even when the window could not be opened, and the compiler checks, which
  // need it, are then left out.
  if (!OpenTestWindow(tw2, c, scale, "prune: a window", configDir, true, 0)) {
    check(!IsRegularFile(S1), "the gone project's session was pruned");
    check(IsRegularFile(ProjectSessionPath(configDir, J)), "the live project's stayed");
    return;
  }
  MainWindow& w2 = tw2.record;
  check(!IsRegularFile(S1), "the gone project's session was pruned");
  check(IsRegularFile(ProjectSessionPath(configDir, J)), "the live project's stayed");
  const std::string files = MakeTestFilesDir();
  const std::string pkg = JoinPath(files, "pkg");
  const std::string ide = JoinPath(pkg, "vxedit");
  (void)CreateDirAll(JoinPath(ide, "fonts"));
  // An installed toolchain beside the IDE's folder.
  const std::string toolchain = JoinPath(pkg, "vexa-host");
  const std::string hostBin = JoinPath(toolchain, "bin");
  (void)CreateDirAll(hostBin);
  const std::string hostCompiler = JoinPath(hostBin, "vexa");
  // An empty file is enough, since these checks look for the compiler's path and don't run it.
  WriteTestFile(hostCompiler, "");
  // The program folder and the PATH are changed for the search checks and put back at the end.
  // pathSet tells an unset PATH from an empty one, so that it can be restored as it was.
  const std::string programFolder = w2.ProgramFolder;
  w2.ProgramFolder = ide;
  w2.Config.Settings.vexa.clear();
  bool pathSet = false;
  const std::string path = GetEnvVar("PATH", &pathSet);
  SetEnv("PATH", "");
  check(CompilerPath(w2) == hostCompiler,
        "no setting, nothing on the PATH: the toolchain beside vxEdit: " + CompilerPath(w2));
  // The counter runs on through the whole test, so calls are measured as a difference. In the
  // checks that follow EnsureCompiler stands left of the &&, so the count is read after it has
  // run.
  const int32_t asked = AskCallCount;
  check(EnsureCompiler(w2) && AskCallCount == asked, "and nothing is asked");
  (void)RemoveTree(toolchain);
  // An empty queued path makes the file question end as cancelled, while the path queued further
  // down is the answer to the next one.
  QueuedPath.clear();
  check(!EnsureCompiler(w2) && AskCallCount == asked + 1, "none anywhere: the person is told, then asked; cancelled");
  {
    LoadedSettings loaded = LoadSettings(SettingsFilePath(w2));
    check(loaded.ok && loaded.settings.vexa.empty(), "a cancel writes nothing");
  }
  const std::string chosen = JoinPath(MakeTestFilesDir(), "chosen-vexa");
  WriteTestFile(chosen, "");
  QueuedPath = Utf16FromUtf8(chosen);
  {
    // Called before check and not inside it, because the order in which arguments are evaluated is
    // not fixed and the label reads CompilerPath, which this call changes.
    const bool ok = EnsureCompiler(w2);
    check(ok && w2.Config.Settings.vexa == Utf16FromUtf8(chosen) && CompilerPath(w2) == chosen,
          "the file chosen is the compiler: " + CompilerPath(w2));
  }
  {
    LoadedSettings loaded = LoadSettings(SettingsFilePath(w2));
    check(loaded.ok && loaded.settings.vexa == Utf16FromUtf8(chosen), "and settings.toml keeps it as [compiler] vexa");
  }
  // The last argument is true when PATH was not set at the start, so that it is then removed and
  // not left empty.
  SetEnv("PATH", path, !pathSet);
  w2.ProgramFolder = programFolder;
  EndTestWindow(tw2);
}

}  // namespace vx::selftest
