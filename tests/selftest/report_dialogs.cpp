// The report dialogs self-test: a report of a small project opened on the
// canvas, seven report dialogs opened the way a user does (toolbox rows and
// the "..." buttons of inspector rows) and answered from a callback posted
// into their modal loops, each change checked as one undo step; then the
// report is saved with its generated module, the project built with the
// vexa compiler and the program run. Every wait is bounded: a dialog that
// never opens, a build or a program that never ends is a failed check.
#include <SDL3/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/reportdesigner/reportdialogs.h"
#include "design/reportdesigner/reportpalettes.h"
#include "design/reportdesigner/reportsurface.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/report_common.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"
#include "vxControls/vxPrintDialog/vxPrintDialog.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// The output name must agree with the path TestReportDialogs joins after the build: the program is
// run only when a file of that name lies in the project folder.
constexpr const char* kProject = "[package]\nname = \"rptdlg\"\n\n[target.main]\nmain = \"main.vexa\"\noutput = \"rptmain.exe\"\n";
// The import resolves to the folder rptD that the test creates for the report and its generated
// module. MinAmt is not in the fixture: step 2 adds it as a parameter, so this program compiles
// only after that step has been saved.
constexpr const char* kMain =
    "#import \"./rptD\"\ndim as rptD.Report r\nprint \"MinAmt=\" & r.MinAmt & \" groups ok\"\n";
// The starting state the later checks count from: two fields, one detail band, one item, and no
// parameter, rule, group band or calculated field. Step 1 must therefore end with three fields,
// and steps 2, 4 and 7 with one entry each.
constexpr const char* kFixture =
    "format = 1\n\n[report]\ntitle = \"D\"\n\n[[source]]\nname = \"Orders\"\n\n"
    "  [[source.field]]\n  name = \"Customer\"\n\n  [[source.field]]\n  name = \"Amount\"\n  kind = \"int\"\n\n"
    "[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"Orders\"\nheight = 16\n\n"
    "[[item]]\nid = \"amt\"\nband = \"d\"\nkind = \"field\"\nrect = [10, 0, 60, 14]\nexpr = \"[Amount]\"\n";

// In seconds, compared with Now(); the two limits below are in milliseconds, as WaitChildFor takes
// them.
constexpr double kDialogWaitSeconds = 30.0;
constexpr int64_t kBuildLimitMs = kBuildWaitMs;
constexpr int64_t kRunLimitMs = 30000;

// The answering state; the window is null outside a step, so a callback
// still queued then does nothing.
MainWindow* DialogWindow = nullptr;
// The step number picks both the kind of dialog and the answer: 5 is the expression editor, 6 the
// page setup, the others go to AnswerTable.
int32_t DialogStep = 0;
// Message texts of dialogs that did not accept OK, gathered while the modal loop runs and printed
// by RunReportDialogStep once it is over.
std::string DialogRefusal;
// What the expression editor showed, as "message|accepted|text|message": the first pair comes from
// a wrong expression, the second from the corrected one before its OK.
std::string ExprEditorLog;
double DialogStartTime = 0;

double Now() { return static_cast<double>(SDL_GetTicks()) / 1000.0; }
std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }

// Gives -1 for an unknown key and also for an entry that has no editor. The setters below then do
// nothing, and the missing change shows up in the check of that step.
int32_t FieldIndex(ReportTableDialog* d, std::u16string_view name) {
  for (size_t i = 0; i < d->editors.size(); ++i)
    if (d->editors[i].key == name && d->editors[i].editor) return static_cast<int32_t>(i);
  return -1;
}

// Setting the text changes the editor alone; CommitTableEditor is what hands the value of that
// column to the dialog, so it has to follow each change made from code.
void SetReportDialogField(ReportTableDialog* d, std::u16string_view name, std::u16string_view value) {
  const int32_t i = FieldIndex(d, name);
  if (i < 0) return;
  vxTextBox_SetText(d->editors[static_cast<size_t>(i)].editor, value);
  CommitTableEditor(d, i);
}

void ChooseReportDialogItem(ReportTableDialog* d, std::u16string_view name, std::u16string_view item) {
  const int32_t i = FieldIndex(d, name);
  if (i < 0) return;
  VX_WIDGET* combo = d->editors[static_cast<size_t>(i)].editor;
  vxComboBox_SetCurSel(combo, vxComboBox_FindItem(combo, item));
  CommitTableEditor(d, i);
}

// Sets the box to checked instead of toggling it, so the result does not depend on its earlier
// state.
void CheckReportDialogBox(ReportTableDialog* d, std::u16string_view name) {
  const int32_t i = FieldIndex(d, name);
  if (i < 0) return;
  vxCheckBox_SetChecked(d->editors[static_cast<size_t>(i)].editor, true);
  CommitTableEditor(d, i);
}

// "Add": the dialog's own add button, clicked in its window.
void AddReportDialogEntry(ReportTableDialog* d) {
  VX_HOST* host = d->form ? vxForm_Host(d->form) : nullptr;
  if (!host || !d->add_button) return;
  ClickCentre(host, d->add_button, {30});
}

// A refused OK leaves `accepted` false. The reason is then kept for the log and the dialog is
// ended a second time as cancelled, so that a wrong answer fails its check and does not hold the
// modal loop.
void PressReportDialogOk(ReportTableDialog* d) {
  EndReportTableDialog(d, true);
  if (d->accepted) return;
  DialogRefusal += U8(vxLabel_GetText(d->message_label)) + " ";
  EndReportTableDialog(d, false);
}

// Answers in two rounds. An unknown field must first be refused, which the log records; then a
// correct expression is put together by inserting a name at the caret. That name is the parameter
// added in step 2, so the step cannot come before it.
void AnswerExpression(ExpressionDialog* e) {
  vxTextBox_SetText(e->text_box, u"[Nope] * 2");
  CheckExpressionText(e);
  EndExpressionDialog(e, true);
  ExprEditorLog = U8(vxLabel_GetText(e->message_label)) + "|" + (e->accepted ? "true" : "false");
  // If the wrong expression was accepted the dialog is already done. The log then ends in "|true",
  // which the check on it in TestReportDialogs turns into a failure.
  if (e->accepted) return;
  vxTextBox_SetText(e->text_box, u"[Amount] * ");
  // "[Amount] * " is 11 characters long, so the empty selection 11..11 is the caret at its end,
  // and inserting @MinAmt there gives "[Amount] * @MinAmt".
  vxTextBox_SetSel(e->text_box, 11, 11);
  for (size_t i = 0; i < e->names.size(); ++i)
    if (e->names[i] == u"@MinAmt") InsertExpressionName(e, static_cast<int32_t>(i));
  ExprEditorLog += "|" + U8(vxTextBox_GetText(e->text_box)) + "|" + U8(vxLabel_GetText(e->message_label));
  EndExpressionDialog(e, true);
  if (e->accepted) return;
  DialogRefusal += U8(vxLabel_GetText(e->message_label)) + " ";
  EndExpressionDialog(e, false);
}

// Fills in one table dialog and presses OK. Where a step adds an entry, the add comes first,
// because the editors set afterwards are meant to write into the new entry.
void AnswerTable(ReportTableDialog* d) {
  switch (DialogStep) {
    // No entry is added here: the source of the fixture is edited in place. The text replaces the
    // whole field list, so the two existing fields are repeated along with the new one.
    case 1: SetReportDialogField(d, u"fields", u"Customer, Amount:int, Paid:bool"); break;
    case 2:
      AddReportDialogEntry(d);
      SetReportDialogField(d, u"name", u"MinAmt");
      ChooseReportDialogItem(d, u"type", u"int");
      SetReportDialogField(d, u"default", u"5");
      break;
    // The group and its direction are given here, and the test expects three results from them:
    // the sort "[Customer] desc", the band groupHeader1 and the band groupFooter1.
    case 3:
      AddReportDialogEntry(d);
      SetReportDialogField(d, u"group", u"[Customer]");
      CheckReportDialogBox(d, u"descending");
      break;
    case 4:
      AddReportDialogEntry(d);
      SetReportDialogField(d, u"when", u"[Amount] > @MinAmt");
      ChooseReportDialogItem(d, u"bold", u"true");
      break;
    case 7:
      AddReportDialogEntry(d);
      SetReportDialogField(d, u"name", u"Twice");
      SetReportDialogField(d, u"expr", u"[Amount] * 2");
      break;
    default: break;
  }
  PressReportDialogOk(d);
}

// Runs from the application's queue while a dialog's modal loop is turning. If the dialog of the
// current step is not up yet it posts itself again, until 30 seconds after the step began; once it
// has answered it returns without posting, so a dialog is answered once.
void AnswerReportDialog(void*) {
  MainWindow* w = DialogWindow;
  if (!w) return;
  if (DialogStep == 5) {
    if (ExpressionDialog* e = w->ExpressionDialogState; e && e->in_modal_loop) return AnswerExpression(e);
  } else if (DialogStep == 6) {
    // There is no modal flag to test for this dialog; a host in PageSetupDialog is taken as the
    // sign that it is open.
    if (VX_HOST* page = w->PageSetupDialog) {
      if (VX_WIDGET* landscape = PrintDialogControl(page, PS_LANDSCAPE)) vxOptionButton_SetChecked(landscape, true);
      if (VX_WIDGET* ok = PrintDialogControl(page, PD_CONFIRM)) {
        const float x = std::round(WidgetCenterX(ok)), y = std::round(WidgetCenterY(ok));
        SimClick(page, x, y, SDL_BUTTON_LEFT, 1);
        // The click on the confirming button may already have closed the page, so its events are
        // pumped only while it is still open.
        if (vxHost_IsOpen(page)) PumpEventsFor(page, 40);
      }
      return;
    }
  } else if (ReportTableDialog* d = w->ReportDialogState; d && d->in_modal_loop) {
    return AnswerTable(d);
  }
  if (Now() - DialogStartTime < kDialogWaitSeconds) vxApp_Post(AnswerReportDialog, nullptr);
}

// Ctrl+Z is undo, and the same key with Shift added is redo; the caller picks by `mod`.
void PressUndoKey(VX_HOST* host, uint16_t mod) {
  PressKey(host, SDLK_Z, mod, SDL_SCANCODE_Z);
  PumpEventsFor(host, 30);
}

// One dialog step: opens the dialog with a click on `target` (on its row
// `row` when it is a list), lets the posted callback answer it, and tells
// whether it changed the report as one undo step.
bool RunReportDialogStep(MainWindow& w, VX_HOST* host, int32_t step, ReportSurface* s, VX_WIDGET* target,
                         int64_t row) {
  EditBuffer* b = GetActiveBuffer(w);
  // A null target is how a missing inspector button or toolbox arrives here, and it counts as a
  // failed step.
  if (!b || !target) return false;
  const std::u16string before = GetBufferText(*b);
  DialogRefusal.clear();
  DialogStep = step;
  float x = std::round(WidgetCenterX(target)), y = std::round(WidgetCenterY(target));
  if (row >= 0) {
    // Scrolls the list so that the row above the wanted one is on top, which keeps the wanted row
    // in view. The list may settle on another top row, so the position is read back below instead
    // of assumed.
    vxListTree_SetTopIndex(target, row > 0 ? row - 1 : 0);
    PumpEventsFor(host, 20);
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(target, &r);
    const int64_t h = vxHost_Scale(host, static_cast<int32_t>(vxListTree_GetRowHeight(target)));
    const int64_t top = vxListTree_GetTopItem(target);
    x = static_cast<float>(r.left + (r.right - r.left) / 2);
    // The middle of the row, counted from the top row in view. With r.top 100, rows 20 high, row 5
    // and top row 4 this gives 100 + 10 + 1 * 20 = 130. A negative top row counts as 0.
    y = static_cast<float>(r.top + h / 2 + (row - (top < 0 ? 0 : top)) * h);
  }
  SimMouseMove(host, x, y);
  PumpEventsFor(host, 15);
  DialogWindow = &w;
  DialogStartTime = Now();
  // Posted before the click because the click can open a modal loop that does not return until the
  // dialog ends; a callback posted after it would come too late to answer.
  vxApp_Post(AnswerReportDialog, nullptr);
  SimClick(host, x, y, SDL_BUTTON_LEFT, 1);
  PumpEventsFor(host, 80);
  DialogWindow = nullptr;
  const std::u16string after = GetBufferText(*b);
  if (!DialogRefusal.empty()) SelfTestOutput() << "  (step " << step << " refused: " << DialogRefusal << ")\n";
  // An unchanged text means that the dialog was refused, cancelled or not opened, and there is
  // nothing to undo.
  if (after == before) return false;
  // The keyboard goes to the canvas so that the undo keys act on the report and not on a text box
  // or list that has the focus.
  vxHost_SetFocus(host, s->canvas);
  PressUndoKey(host, SDL_KMOD_CTRL);
  const std::u16string undone = GetBufferText(*b);
  PressUndoKey(host, SDL_KMOD_CTRL | SDL_KMOD_SHIFT);
  const std::u16string redone = GetBufferText(*b);
  // One undo must restore the exact earlier text; a change recorded as two steps would stop
  // halfway. The redo is more than a check: it puts the change back, and later steps build on it.
  return undone == before && redone == after;
}

int64_t ToolboxRow(ReportPalettes* p, std::u16string_view text) {
  VX_WIDGET* list = p ? p->toolbox_list : nullptr;
  const int64_t n = list ? vxListTree_GetCount(list) : 0;
  for (int64_t i = 0; i < n; ++i)
    if (vxListTree_GetItemText(list, i) == text) return i;
  return -1;
}

// Scrolls the inspector so that the button lies a little below the panel's top, then lets the
// events of the button's own host run, since a floating palette has a host other than the main
// window's. Null when no row of that name has a button.
VX_WIDGET* FindReportRowButton(VX_HOST* host, ReportPalettes* p, std::u16string_view name) {
  if (!p) return nullptr;
  for (SheetRow& row : p->sheet.rows) {
    if (row.name != name || !row.dots) continue;
    if (p->sheet.panel) vxScrollPanel_ScrollTo(p->sheet.panel, row.dots->y - vxHost_Scale(host, 8));
    PumpEventsFor(row.dots->host ? row.dots->host : host, 30);
    return row.dots;
  }
  return nullptr;
}

// Runs the program with its output in `outFile`, in `dir`, for at most
// `limitMs`: the exit code, -1 when it did not start, and whether it ran out of time.
int32_t RunBounded(std::vector<std::string> arguments, const std::string& dir, const std::string& outFile,
                   bool joinErrors, int64_t limitMs, bool& timedOut, std::string& output) {
  // After the script, sh takes outFile as $0, dir as $1 and "--" as $2. "shift 2" drops the last
  // two and leaves the command in "$@", while $0 is not shifted. Paths travel as arguments, so
  // blanks in them need no quoting. With exec the program replaces the shell, so the wait and the
  // exit code concern the program itself.
  std::vector<std::string> command = {"/bin/sh", "-c",
                                      joinErrors ? "cd \"$1\" && shift 2 && exec \"$@\" > \"$0\" 2>&1"
                                                 : "cd \"$1\" && shift 2 && exec \"$@\" > \"$0\"",
                                      outFile, dir, "--"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  timedOut = false;
  ChildProcess child;
  if (!StartChild(command, ChildOutput::Discard, child)) return -1;
  const int32_t code = WaitChildFor(child, limitMs, timedOut);
  // Read after a timeout too, so the label can show what was written up to then; an unreadable
  // file gives "".
  auto bytes = ReadFileBytes(outFile);
  output = bytes.Ok() ? bytes.Value() : std::string();
  return code;
}

}  // namespace

// The steps lean on each other and must keep their order: the parameter of step 2 is used by the
// rule of step 4, the expression of step 5 and the program, and the build needs the saved report
// with its module.
void TestReportDialogs(SelfTestCounters& counters, float scale) {
  DesignerTest t;
  if (!OpenDesignerTest(t, counters, scale, "rdialogs", {.buildsPrograms = true, .ownFolder = true})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  const std::string project = t.folder;
  const std::string reportDir = JoinPath(project, "rptD");
  (void)CreateDirAll(reportDir);
  WriteTestFile(JoinPath(project, "vexa.toml"), kProject);
  WriteTestFile(JoinPath(project, "main.vexa"), kMain);
  const std::string reportPath = JoinPath(reportDir, "rptD.vxreport");
  WriteReportFixture(reportPath, kFixture);
  OpenFile(w, Utf16FromUtf8(reportPath));
  PumpEventsFor(host, 80);
  EditBuffer* b = GetActiveBuffer(w);
  ReportSurface* s = b ? b->ReportDesigner : nullptr;
  if (!s || !s->def) {
    t.Check(false, "rdialogs: the report on its canvas");
    CloseDesignerTest(t, false);
    return;
  }
  ReportPalettes* p = PalettesOf(w);
  VX_WIDGET* toolbox = p ? p->toolbox_list : nullptr;
  // Looked up on each call, as the edits, undo and redo of a step may replace the sources and
  // leave an older pointer dangling.
  auto firstSource = [&]() -> const VXREPORTDEF_SOURCE* { return s->def->sources.empty() ? nullptr : &s->def->sources[0]; };

  bool ok = RunReportDialogStep(w, host, 1, s, toolbox, ToolboxRow(p, u"Data sources..."));
  t.Check(ok && firstSource() && firstSource()->fields.size() == 3, "rdialogs: Data sources: a field added, one undo step");

  ok = RunReportDialogStep(w, host, 2, s, toolbox, ToolboxRow(p, u"Parameters..."));
  const int32_t param = vxReportDef_FindParam(s->def, u"MinAmt");
  t.Check(ok && param == 0 && s->def->params[0].defaultText == u"5",
          "rdialogs: Parameters: one added, typed, a default; one undo step");

  const std::string sortBefore = firstSource() ? U8(firstSource()->sort) : std::string();
  const std::string groupWords = "rdialogs: Group and sort: a level, its footer, the sort; one undo step: " + sortBefore;
  ok = RunReportDialogStep(w, host, 3, s, toolbox, ToolboxRow(p, u"Group and sort..."));
  t.Check(ok && firstSource() && firstSource()->sort == u"[Customer] desc" &&
              vxReportDef_FindBand(s->def, u"groupHeader1") >= 0 && vxReportDef_FindBand(s->def, u"groupFooter1") >= 0,
          groupWords);

  // The inspector shows the rows of what is selected, so the item has to be picked before its
  // "rules" and "expr" buttons can be found.
  ReportSurface_SelectItem(s, u"amt");
  PumpEventsFor(host, 60);
  VX_WIDGET* rules = FindReportRowButton(host, p, u"rules");
  ok = rules && RunReportDialogStep(w, host, 4, s, rules, -1);
  const VXREPORTDEF_ITEM* amt = FindReportItem(s->def, u"amt");
  t.Check(ok && amt && amt->rules.size() == 1, "rdialogs: the rules row's ... : a conditional style, one undo step");

  VX_WIDGET* expr = FindReportRowButton(host, p, u"expr");
  ExprEditorLog.clear();
  ok = false;
  if (expr) {
    vxHost_Render(host, 0);
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(expr, &r);
    uint32_t first = 0;
    // Samples the middle half of the button, away from its border: a button 40 wide at x 100 is
    // read from 110 for 20 pixels. A blank face would not give more than two tones.
    const int32_t tones = CountColorsInRect(host, r.left + (r.right - r.left) / 4, r.top + (r.bottom - r.top) / 4,
                                            (r.right - r.left) / 2, (r.bottom - r.top) / 2, &first);
    t.Check(tones > 2, "rdialogs: the ... button shows its dots (" + N(tones) + " tones)");
    ok = RunReportDialogStep(w, host, 5, s, expr, -1);
  }
  // Looked up again, because step 5 has edited, undone and redone the report since the last
  // lookup.
  amt = FindReportItem(s->def, u"amt");
  t.Check(ok && amt && amt->expr == u"[Amount] * @MinAmt",
          "rdialogs: the expression row's ... : an expression, one undo step");
  // "[Nope]" starts the wrong expression, hence column 1 in the message. The rest of the log must
  // be a refused OK, the text after the insert and a message that starts with "= ".
  t.Check(ExprEditorLog.rfind("1: ", 0) == 0 && HasText(ExprEditorLog, "|false|[Amount] * @MinAmt|= "),
          "rdialogs: the editor shows an error at its column and keeps OK back; an insert; the type: " + ExprEditorLog);

  ok = RunReportDialogStep(w, host, 6, s, toolbox, ToolboxRow(p, u"Page setup..."));
  t.Check(ok && s->def->landscape, "rdialogs: Page setup: landscape, one undo step");

  ok = RunReportDialogStep(w, host, 7, s, toolbox, ToolboxRow(p, u"Calculated fields..."));
  // The test gives just a name and an expression; the source "Orders" has to come from the dialog
  // itself.
  const bool calc = s->def->calcs.size() == 1 && s->def->calcs[0].source == u"Orders" &&
                    s->def->calcs[0].name == u"Twice" && s->def->calcs[0].expr == u"[Amount] * 2";
  t.Check(ok && calc, "rdialogs: Calculated fields: one added on the detail's source, one undo step");

  const bool saved = SaveBuffer(w, GetActiveBuffer(w), false);
  t.Check(saved && IsRegularFile(JoinPath(reportDir, "rptD.design.vexa")), "rdialogs: saved, its module generated");

  // A missing compiler is a failed check, not a skipped one.
  if (t.compiler.empty()) {
    t.Check(false, "rdialogs: a vexa compiler ($VXEDIT_VEXA)");
  } else {
    std::string libs = GetEnvVar("LD_LIBRARY_PATH");
    if (libs.empty()) libs = ApplyTestLibraryPath();
    std::vector<std::string> build = {t.compiler, "build"};
    if (IsPosixPlatform() && !libs.empty()) {
      build.push_back("--options");
      build.push_back("-p " + libs);
    }
    bool late = false;
    std::string output;
    // Errors are joined to the output so that the compiler's messages reach the label, cut to 300
    // characters.
    const int32_t code = RunBounded(build, project, JoinPath(project, "build.out"), true, kBuildLimitMs, late, output);
    std::string label = "rdialogs: the generated module compiles: " + output.substr(0, 300);
    if (late) label = Waited(label, false, "the build", static_cast<int32_t>(kBuildLimitMs));
    const bool built = code == 0 && !late;
    t.Check(built, label);
    const std::string program = JoinPath(project, "rptmain.exe");
    if (built && IsRegularFile(program)) {
      std::string printed;
      // The exit code is not looked at; the printed text and the time limit decide. `late` can be
      // reused because RunBounded clears it first.
      RunBounded({program}, project, JoinPath(project, "run.out"), false, kRunLimitMs, late, printed);
      std::string words = "rdialogs: and runs, the parameter's default in its field: " + printed;
      if (late) words = Waited(words, false, "the program", static_cast<int32_t>(kRunLimitMs));
      t.Check(!late && HasText(printed, "MinAmt=5 groups ok"), words);
    }
  }
  CloseDesignerTest(t);
}

}  // namespace vx::selftest
