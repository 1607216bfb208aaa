// The report wizard self-test: New Report with no report open, the wizard
// answered from a posted callback, the report it makes put on the canvas;
// the Preview over design rows with a typed parameter and a PDF export, the
// report test window with the menus' report wording, and a second report
// over a SQLite source whose Preview reads its design database live.
#include <SDL3/SDL.h>
#include <sqlite3.h>

#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/reportdesigner/newreportwizard.h"
#include "design/reportdesigner/reportsurface.h"
#include "documents/documents.h"
#include "mainwin/commands.h"
#include "mainwin/designer_reports.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/report_common.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// Runs the report designer end to end in a live window and counts a check after each step.
// NewReport blocks in the wizard's modal loop, so RunReportWizard first sets the shared Wizard
// variables and posts AnswerReportWizard, which fills in the form from inside that loop. The
// stages of TestReportWizard depend on each other: the Preview, the export and the test window all
// use the rptSales surface made first. rptLive then becomes the active buffer and is checked
// through its own surface. WizardWindow is cleared before the designer window is closed.
constexpr double kWizardWaitSeconds = 30.0;

// The answering state: the window whose wizard is awaited (null once the
// test is over, so a callback still queued then does nothing).
MainWindow* WizardWindow = nullptr;
// Picks the set of answers, since the callback gets no argument: 1 fills in the grouped Orders
// report, any other value the SQLite report over items.db.
int32_t WizardMode = 1;
// The wizard's own message when it did not accept the answers. RunReportWizard clears it first, so
// text found after a run belongs to that run.
std::string WizardRefusal;
double WizardStartTime = 0;

// SDL_GetTicks counts milliseconds, so 1500 ticks give 1.5 seconds.
double Now() { return static_cast<double>(SDL_GetTicks()) / 1000.0; }

// The three names listed are combo boxes and need the index of a matching item; the rest are text
// boxes and take the value as it is. A name without a control is skipped, which leaves the
// wizard's own default there.
void SetWizardAnswer(NewReportWizard* wizard, std::u16string_view name, std::u16string_view value) {
  VX_WIDGET* control = WizardControl(wizard, name);
  if (!control) return;
  if (name == u"kind" || name == u"layout" || name == u"paper")
    vxComboBox_SetCurSel(control, vxComboBox_FindItem(control, value));
  else
    vxTextBox_SetText(control, value);
}

// Runs once per post and re-posts itself until the wizard is in its modal loop, because answers
// given earlier would have no controls to go to. Once it has answered, it does not post again.
void AnswerReportWizard(void*) {
  MainWindow* w = WizardWindow;
  if (!w) return;
  NewReportWizard* wizard = w->ReportWizardState;
  if (wizard && wizard->in_modal_loop) {
    if (WizardMode == 1) {
      SetWizardAnswer(wizard, u"title", u"Sales");
      SetWizardAnswer(wizard, u"source", u"Orders");
      SetWizardAnswer(wizard, u"fields", u"Customer, Amount:int");
      SetWizardAnswer(wizard, u"parameters", u"MinAmount:int");
      SetWizardAnswer(wizard, u"group_by", u"Customer");
      SetWizardAnswer(wizard, u"layout", u"tabular");
    } else {
      SetWizardAnswer(wizard, u"title", u"Live");
      SetWizardAnswer(wizard, u"source", u"Items");
      SetWizardAnswer(wizard, u"kind", u"sqlite");
      SetWizardAnswer(wizard, u"sql", u"select name, qty from items order by qty");
      SetWizardAnswer(wizard, u"design_db", u"items.db");
      SetWizardAnswer(wizard, u"fields", u"name, qty:int");
    }
    // Ending with true can be refused, and accepted then stays false. The message is read before
    // the second call, which ends the wizard with false so that NewReport can return and the test
    // goes on to report the failure.
    EndNewReportWizard(wizard, true);
    if (!wizard->accepted) {
      WizardRefusal = Utf8FromUtf16(vxLabel_GetText(wizard->message_label));
      EndNewReportWizard(wizard, false);
    }
    return;
  }
  // The time limit stops the chain of posts when no wizard appears, for instance because NewReport
  // failed before opening one.
  if (Now() - WizardStartTime < kWizardWaitSeconds) vxApp_Post(AnswerReportWizard, nullptr);
}

bool RunReportWizard(MainWindow& w, VX_HOST* host, int32_t mode, const std::string& path) {
  WizardWindow = &w;
  WizardMode = mode;
  WizardRefusal.clear();
  WizardStartTime = Now();
  // Must come before NewReport, which does not return until the wizard is over; a post after it
  // would come too late to answer anything.
  vxApp_Post(AnswerReportWizard, nullptr);
  const bool made = NewReport(w, Utf16FromUtf8(path));
  PumpEventsFor(host, 80);
  if (!WizardRefusal.empty()) SelfTestOutput() << "  (wizard refused: " << WizardRefusal << ")\n";
  return made;
}

std::string Head(const std::string& text, size_t n) { return text.substr(0, n); }

// Reads the widget's own flag, not its parents'. Null counts as not visible, so a negated call
// also holds for a missing widget.
bool OwnVisible(VX_WIDGET* widget) { return widget && widget->visible; }

// Shown or hidden: a window without report palettes fails either way.
bool PalettesShown(MainWindow& w) {
  ReportPalettes* p = PalettesOf(w);
  return p && p->visible;
}
bool PalettesHidden(MainWindow& w) {
  ReportPalettes* p = PalettesOf(w);
  return p && !p->visible;
}

}  // namespace

void TestReportWizard(SelfTestCounters& counters, float scale) {
  DesignerTest t;
  if (!OpenDesignerTest(t, counters, scale, "rwizard", {.ownFolder = true})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  const std::string& folder = t.folder;

  t.Check(IsCommandEnabled(w, kCmdFormNewReport), "rwizard: New Report runs with no report open");
  t.Check(RunReportWizard(w, host, 1, JoinPath(folder, "rptSales.vxreport")), "rwizard: the wizard made rptSales");

  EditBuffer* b = GetActiveBuffer(w);
  ReportSurface* s = b ? b->ReportDesigner : nullptr;
  // The wizard was given rptSales.vxreport directly in the test folder; the report is expected one
  // level down, in a folder of its own name.
  const std::string file = JoinPath(JoinPath(folder, "rptSales"), "rptSales.vxreport");
  // The answers leave traces in the definition: grouping by Customer gives the band groupHeader1
  // and the sort [Customer], and MinAmount, the only parameter, has index 0. A band only needs an
  // index of 0 or more.
  const bool made = s && s->def && IsRegularFile(file) && vxReportDef_FindBand(s->def, u"groupHeader1") >= 0 &&
                    !s->def->sources.empty() && s->def->sources[0].sort == u"[Customer]" &&
                    vxReportDef_FindParam(s->def, u"MinAmount") == 0;
  // Not only on the canvas: the file written holds that report too.
  std::u16string errors;
  VX_REPORTDEF* onDisk = vxReportDef_LoadText(Utf16FromUtf8(ReadTestFile(file)), &errors);
  const bool written = onDisk && vxReportDef_FindBand(onDisk, u"groupHeader1") >= 0 && !onDisk->sources.empty() &&
                       onDisk->sources[0].sort == u"[Customer]" && vxReportDef_FindParam(onDisk, u"MinAmount") == 0;
  // The parsed copy belongs to this test and is separate from the surface's def, so it is
  // destroyed here.
  if (onDisk) vxReportDef_Destroy(onDisk);
  t.Check(made && written, "rwizard: rptSales/rptSales.vxreport on its canvas: a group, its sort, the parameter");
  // Everything below dereferences s, so the test ends here without a surface. Clearing
  // WizardWindow first turns a callback still in the queue into a no-op.
  if (!s || !s->def) {
    WizardWindow = nullptr;
    CloseDesignerTest(t, false);
    return;
  }

  PressKey(host, SDLK_F7, SDL_KMOD_SHIFT, SDL_SCANCODE_F7);
  PumpEventsFor(host, 120);
  VX_WIDGET* v = s->viewer;
  const std::string texts = v ? PrintDocTexts(vxReportViewer_GetDoc(v)) : std::string();
  t.Check(s->preview && OwnVisible(v) && PalettesHidden(w) && !OwnVisible(s->canvas),
          "rwizard: Shift+F7 shows the Preview in the bands' place, the palettes hidden");
  bool all = true;
  // The bars on both sides make each piece match a whole printed text: |2 rows| is not found in a
  // text reading 12 rows. MinAmount shows 0 because nothing has been typed yet.
  for (const char* piece : {"|Sales  MinAmount: 0|", "|Customer 1|", "|Customer 3|", "|2 rows|", "|5 rows in all|",
                            "|Page 1 of 1|"})
    all = all && HasText(texts, piece);
  t.Check(all, "rwizard: the report over sample rows, grouped, counted, paged: " + Head(texts, 200) + " " +
                   Utf8FromUtf16(w.StatusMessage));

  // Editor 0 belongs to MinAmount. If the editor or the button is missing, nothing is run and the
  // heading keeps its 0, so the check for 15 below fails.
  VX_WIDGET* e = v ? vxReportViewer_GetParamEditor(v, 0) : nullptr;
  VX_WIDGET* run = v ? vxReportViewer_GetRunButton(v) : nullptr;
  if (e && run) {
    vxTextBox_SetText(e, u"15");
    ClickCentre(host, run, {80});
  }
  const std::string texts2 = v ? PrintDocTexts(vxReportViewer_GetDoc(v)) : std::string();
  t.Check(HasText(texts2, "|Sales  MinAmount: 15|"),
          "rwizard: Run makes it again with the value typed: " + Head(texts2, 60));

  // The export must be a PDF file, not merely a file of that name.
  const std::string pdf = JoinPath(folder, "sales.pdf");
  const bool exported = v && vxReportViewer_ExportPdf(v, Utf16FromUtf8(pdf)) && IsRegularFile(pdf);
  // With position 0, rfind can match only at the very start, which makes this a test for the PDF
  // signature as a prefix.
  t.Check(exported && ReadTestFile(pdf).rfind("%PDF-", 0) == 0, "rwizard: the Preview exports the PDF");

  PressKey(host, SDLK_F7, SDL_KMOD_SHIFT, SDL_SCANCODE_F7);
  PumpEventsFor(host, 80);
  t.Check(!s->preview && OwnVisible(s->canvas) && !OwnVisible(v) && PalettesShown(w),
          "rwizard: Shift+F7 again: the bands and the palettes");

  PressKey(host, SDLK_F5, SDL_KMOD_ALT, SDL_SCANCODE_F5);
  PumpEventsFor(host, 120);
  // The test window has a surface of its own. The checks on s below show that the designer's
  // surface did not switch to its Preview as well.
  ReportSurface* ts = w.ReportTestViewer;
  const std::string tt = ts && ts->viewer ? PrintDocTexts(vxReportViewer_GetDoc(ts->viewer)) : std::string();
  t.Check(w.ReportTestWindow && HasText(tt, "|Customer 1|") && !s->preview && OwnVisible(s->canvas) &&
              w.Menus.DesignMenuMode == 1,
          "rwizard: Alt+F5 tests the report in a window of its own, the bands stay, the menu says Test Report: " +
              Head(tt, 60));

  VX_MENU* m = w.Menus.MenuBar ? vxMenuBar_GetItemMenu(w.Menus.MenuBar, 6) : nullptr;
  // A placeholder that differs from the real shortcut, so a missing menu or Test Report row fails
  // the check. The test for empty is needed too, because two empty texts would compare equal.
  std::u16string shortcut = u"?";
  if (m)
    for (const PopupMenuItem& item : m->items)
      if (item.id == kCmdFormTest) shortcut = item.shortcut;
  t.Check(!shortcut.empty() && shortcut == GetShortcutText(w, kCmdFormTest),
          "rwizard: the Test Report row still shows its shortcut: " + Utf8FromUtf16(shortcut));

  // ts belongs to the window closed here and must not be used after this line.
  CloseReportTestWindow(w);
  PumpEventsFor(host, 30);
  t.Check(!w.ReportTestViewer && !w.ReportTestWindow, "rwizard: and the test window closes");

  const std::string live = JoinPath(folder, "rptLive");
  (void)CreateDirAll(live);
  // A database left by an earlier run is removed first. With the table already there, create table
  // would fail and sqlite3_exec would stop before the insert.
  const std::string db = JoinPath(live, "items.db");
  (void)RemoveFile(db);
  sqlite3* handle = nullptr;
  if (sqlite3_open(db.c_str(), &handle) == SQLITE_OK)
    sqlite3_exec(handle,
                 "create table items( name text, qty integer ); insert into items values( 'bolt', 3 ), ( 'nut', 9 );",
                 nullptr, nullptr, nullptr);
  // sqlite3_open can hand back a handle even when it fails, so closing depends on the handle and
  // not on the result. The connection is closed before the wizard and the Preview read the file.
  if (handle) sqlite3_close(handle);
  t.Check(RunReportWizard(w, host, 2, JoinPath(live, "rptLive.vxreport")), "rwizard: the wizard made rptLive");

  EditBuffer* b2 = GetActiveBuffer(w);
  ReportSurface* s2 = b2 ? b2->ReportDesigner : nullptr;
  if (s2) {
    PressKey(host, SDLK_F7, SDL_KMOD_SHIFT, SDL_SCANCODE_F7);
    PumpEventsFor(host, 120);
    const std::string rows = s2->viewer ? PrintDocTexts(vxReportViewer_GetDoc(s2->viewer)) : std::string();
    // The rows must follow each other in the order of the query, by qty: bolt with 3, then nut
    // with 9. These values exist only in items.db, so sample rows could not produce them.
    t.Check(HasText(rows, "|bolt|3|nut|9|") && s2->sample_state.designSources.size() == 1,
            "rwizard: a SQLite source's Preview reads its design database live: " + Head(rows, 120));
    PressKey(host, SDLK_F7, SDL_KMOD_SHIFT, SDL_SCANCODE_F7);
    PumpEventsFor(host, 40);
  }
  WizardWindow = nullptr;
  CloseDesignerTest(t);
}

}  // namespace vx::selftest
