// The Settings dialog self-test: its seven pages, its size, the page list
// drawn, each page alone with its rows inside it and its settings.toml note,
// a click and typing, an edit on every page, a duplicate build name refused,
// the Build form (Modify, a taken name, Paths and Defines, Add), Remove with
// its question, OK writing exactly what the dialog held and applying it at
// once, Edit as Text, and Cancel leaving the file alone.
//
// The Settings dialog is shown without its modal loop and driven directly.
// The Build form and the Paths and Defines dialog run modally: bounded waits
// act inside their loops, and a form that never opens or never closes is a
// failed check naming it, not a hung run.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "core/settings/settings.h"
#include "dialogs/build_dialog.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "dialogs/dialog_pages.h"
#include "dialogs/list_editor.h"
#include "dialogs/paths_dialog.h"
#include "dialogs/settings_dialog.h"
#include "documents/documents.h"
#include "mainwin/layout.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// What the waits' actions need inside the modal loops: they get only the window.
struct SettingsTestState {
  // Null outside a run of TestSettings. Check dereferences it, so the waits' actions may run only
  // between the assignment near the start of the test and the reset at its end.
  SelfTestCounters* counters = nullptr;
  float scale = 1.0f;
  int32_t step = 0;  // 1 Modify on Fast, 2 Add Small
};
SettingsTestState gSettings;

// Does the work of TestSettings' local check for the functions that run as wait actions and can't
// reach its parameters.
bool Check(bool ok, std::string_view text) { return SelfTestCheck(*gSettings.counters, gSettings.scale, ok, text); }

// The newest open dialog above the Settings dialog: the Build form while one runs.
BuildDialog* OpenBuildForm(MainWindow& w) {
  VX_FORM* settings = w.SettingsDialog ? w.SettingsDialog->form : nullptr;
  // Walks from the newest host down, and the first open dialog decides. If that is the Settings
  // dialog itself, nothing lies above it and the answer is null.
  for (int32_t i = vxHost_Count() - 1; i >= 0; --i) {
    VX_HOST* h = vxHost_At(i);
    if (!h || h->kind != VX_HOST_DIALOG || !vxHost_IsOpen(h)) continue;
    VX_FORM* form = vxForm_FromHost(h);
    if (!form || form == settings) return nullptr;
    auto* build = static_cast<BuildDialog*>(form->Tag);
    return build && build->form == form ? build : nullptr;
  }
  return nullptr;
}
// DriveBuildForm sets it and TestSettings clears it around each run, so null after a run means the
// form was never driven. PathsDialogShown and AcceptPaths depend on it as well.
BuildDialog* gBuild = nullptr;  // the Build form the current wait acts on

bool BuildFormShown(MainWindow& w) { return OpenBuildForm(w) != nullptr; }
bool PathsDialogShown(MainWindow&) { return gBuild && gBuild->pathsDialog && gBuild->pathsDialog->form; }

void AcceptPaths(MainWindow&) {
  // No null checks are needed here: PathsDialogShown has to hold before this action runs, and it
  // tests both pointers.
  PathsDialog& p = *gBuild->pathsDialog;
  // The space in the folder name matters: it makes the stored switches need quotes, which the test
  // later expects as -i "inc dir".
  if (p.includes >= 0) SetListItems(p.pages.listEditors[p.includes], {u"inc dir"});
  ClosePathsDialog(p, true);
}

// Runs inside the form's modal loop and must end it with an accepted OK, or EditBuildRow doesn't
// return by this route. Step 2 fills in a new build and leaves; otherwise the form is taken
// through a refusal, the Paths and Defines dialog and a final OK.
void DriveBuildForm(MainWindow& w) {
  BuildDialog* b = OpenBuildForm(w);
  // Stored before the null test, so the caller can tell whether a form was found.
  gBuild = b;
  if (!b) return;
  if (gSettings.step == 2) {
    vxTextBox_SetText(b->nameBox, u"Small");
    // Entry 4 is stored as -Os, as the Add check expects; entry 3 is -O3, the one Fast opens with.
    vxComboBox_SetCurSel(b->optimisation, 4);
    AcceptBuildDialog(*b, true);
    return;
  }
  Check(vxTextBox_GetText(b->nameBox) == u"Fast" && vxComboBox_GetCurSel(b->optimisation) == 3,
        "settings: Modify opens the Build form on Fast, -O3 picked");
  PumpEventsFor(vxForm_Host(b->form), 30);
  // The list already holds Debug. The name differs only in case, so a refusal shows that the
  // comparison ignores case.
  vxTextBox_SetText(b->nameBox, u"debug");
  AcceptBuildDialog(*b, true);
  {
    const std::u16string message = b->message ? vxLabel_GetText(b->message) : u"";
    // A refused OK leaves result false and the form open, with the clashing name in its message;
    // the steps below go on using the same form.
    Check(!b->result && message.find(u"debug") != std::u16string::npos,
          "settings: the Build form refuses a name taken: " + Utf8FromUtf16(message));
  }
  // Fast is in the list too, but it is the build being edited, so its own name has to be accepted.
  vxTextBox_SetText(b->nameBox, u"Fast");
  vxComboBox_SetCurSel(b->subsystem, 1);
  // Posted before the dialog is opened, because OpenPathsDialog runs a modal loop and returns only
  // after that loop has ended.
  const uint64_t paths = PostWhenOpen(w, "settings: the Paths and Defines dialog", PathsDialogShown, AcceptPaths);
  OpenPathsDialog(*b);
  const bool pathsDone = CheckWaitActed(*gSettings.counters, gSettings.scale, paths);
  VX_HOST* host = vxForm_Host(b->form);
  // A null pathsDialog shows that the dialog was let go, and the single include that its OK was
  // copied into the form's switches.
  Check(pathsDone && !b->pathsDialog && b->switches.includePaths.size() == 1 && host &&
            vxHost_Focus(host) == b->pathsButton,
        "settings: Paths and Defines keeps its include, the keyboard back on the Build form");
  AcceptBuildDialog(*b, true);
}

// The pointer is moved and events are pumped before the click, so the widget has seen the mouse
// arrive. The widget must not be null; callers test it.
void ClickCentre(VX_HOST* host, VX_WIDGET* widget) {
  SimMouseMove(host, WidgetCenterX(widget), WidgetCenterY(widget));
  PumpEventsFor(host, 15);
  SimClick(host, WidgetCenterX(widget), WidgetCenterY(widget), 1, 1);
  PumpEventsFor(host, 30);
}

// Writes the message only when it returns false. A missing page counts as fitting, since the
// caller has already failed it in its one-page-visible test.
bool ControlsFitPage(SettingsDialog& d, int32_t page, std::string& message) {
  VX_WIDGET* panel = d.pages.pages[page];
  if (!panel) return true;
  for (VX_WIDGET* child = panel->firstChild; child; child = child->next) {
    if (!child->visible) continue;
    // The sums are made in 64 bits so that a large position plus size can't overflow. Touching the
    // edge is allowed: in a page 500 wide, a control at 300 may be 200 wide but not 201. An empty
    // control fails as well.
    if (child->width < 1 || child->height < 1 || child->x < 0 || child->y < 0 ||
        int64_t(child->x) + child->width > panel->width || int64_t(child->y) + child->height > panel->height) {
      message = "a control at " + N(child->x) + "," + N(child->y) + " " + N(child->width) + "x" + N(child->height) +
                " in a page of " + N(panel->width) + "x" + N(panel->height);
      return false;
    }
  }
  return true;
}

}  // namespace

void TestSettings(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  // Answers left over from an earlier test would otherwise be given to this one's questions.
  AskQueue = {};
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "settings: main window created", MakeTestConfigDir(true), true, 100)) return;
  MainWindow& w = tw.record;
  gSettings = {&c, scale, 0};
  const std::string path = SettingsFilePath(w);
  OpenSettingsDialog(w, 0);
  SettingsDialog* d = w.SettingsDialog;
  const bool opened = d && d->form && d->pageList && vxListTree_GetCount(d->pageList) == 7;
  check(opened, "settings: the dialog, a page list of seven");
  // Everything below reads the dialog through d, so without a form the test closes its window and
  // stops.
  if (!d || !d->form) {
    EndTestWindow(tw);
    return;
  }
  VX_HOST* dh = vxForm_Host(d->form);
  PumpEventsFor(dh, 60);
  {
    VX_WIDGET* client = vxForm_Widget(d->form);
    const int32_t cw = client ? client->width : 0, ch = client ? client->height : 0;
    // The limits are in unscaled units and go through the form's scale, so the same check holds at
    // each display scale.
    check(client && cw <= vxForm_Scale(d->form, 860) && ch <= vxForm_Scale(d->form, 480),
          "settings: no bigger than the Theme dialog (" + N(cw) + "x" + N(ch) + ")");
  }
  // The colours counted below are read from the rendered picture, so a frame has to be drawn
  // first.
  vxHost_Render(dh, false);
  {
    VXRECT r{0, 0, 0, 0};
    if (d->pageList) vxWidget_WindowRect(d->pageList, &r);
    const int32_t rh = d->pageList ? vxHost_Scale(dh, static_cast<int32_t>(vxListTree_GetRowHeight(d->pageList))) : 0;
    // Samples one row's height starting one row below the top, which is the second row. A blank
    // strip has a single colour; text on a background gives several, so three is enough to show
    // drawing.
    const int32_t tones = CountColorsInRect(dh, r.left, r.top + rh, vxHost_Scale(dh, 120), rh, nullptr);
    check(tones >= 3, "settings: the page list draws its rows");
  }
  {
    std::string failures;
    for (int32_t i = 0; i < 7; ++i) {
      if (d->pageList) vxListTree_SetCurSel(d->pageList, i);
      SelectSettingsPage(*d, i);
      PumpEventsFor(dh, 15);
      std::string reason;
      bool alone = true;
      for (int32_t j = 0; j < 7; ++j) {
        VX_WIDGET* p = d->pages.pages[j];
        // Stays true only if page i is visible and the other six are hidden; a missing page fails
        // it too.
        alone = alone && p && (p->visible != 0) == (j == i);
      }
      bool wrong = false;
      if (!alone) {
        reason = "another page shows too";
        wrong = true;
      } else if (!ControlsFitPage(*d, i, reason)) {
        wrong = true;
      } else if (!d->hintLabel || vxLabel_GetText(d->hintLabel) != SettingsPageHint(i)) {
        // A wrong note has no measurements to report, so the failure gives only the page's name.
        reason.clear();
        wrong = true;
      }
      if (wrong) failures += Utf8FromUtf16(SettingsPageName(i)) + ": " + reason + "; ";
    }
    check(failures.empty(), "settings: each page alone, its rows inside it, its table under it: " + failures);
  }
  SelectSettingsPage(*d, 0);
  PumpEventsFor(dh, 15);
  // Kept past the click: the settings file is later checked to hold the opposite value.
  const bool wrapBefore = d->wrap && vxCheckBox_GetChecked(d->wrap);
  if (d->wrap) ClickCentre(dh, d->wrap);
  check(d->wrap && vxCheckBox_GetChecked(d->wrap) != wrapBefore, "settings: a click toggles Wrap long lines");
  vxNumericUpDown_SetValue(d->fontSize, 14);
  vxComboBox_SetCurSel(d->themeMode, 2);
  vxCheckBox_SetChecked(d->showKeys, false);
  vxComboBox_SetCurSel(d->newEol, 2);
  SelectSettingsPage(*d, 4);
  PumpEventsFor(dh, 15);
  // The click gives the box the keyboard; SimTextInput names only the host, so the text goes
  // wherever the focus is.
  if (d->commandLine) ClickCentre(dh, d->commandLine);
  SimTextInput(dh, u"-v 3");
  PumpEventsFor(dh, 30);
  {
    const std::string typed = d->commandLine ? Utf8FromUtf16(vxTextBox_GetText(d->commandLine)) : "";
    check(typed == "-v 3", "settings: the command line typed: " + typed);
  }

  // The Run, Compiler and Debugger pages; the Builds page.
  ListEditor* builds = d->builds >= 0 ? &d->pages.listEditors[d->builds] : nullptr;
  // These fields are indexes into the pages' lists, negative when the control was not made, so
  // each is tested before use.
  if (d->workingDir >= 0) SetPathFieldText(d->pages.pathFields[d->workingDir], u"out");
  if (d->env >= 0) SetListPairs(d->pages.listEditors[d->env], {{u"APP_MODE", u"test"}});
  vxCheckBox_SetChecked(d->runInTerminal, false);
  if (d->adapter >= 0) SetPathFieldText(d->pages.pathFields[d->adapter], u"C:\\llvm\\lldb-dap.exe");
  // Fast and fast differ only in case and have to count as the same name, so this list must be
  // refused.
  if (builds) SetListPairs(*builds, {{u"Debug", u"-g -exx"}, {u"Fast", u"-O3"}, {u"fast", u"-O2"}});
  // Moves off the Builds page first, so that finding page 3 current after OK proves the refusal
  // switched to it.
  SelectSettingsPage(*d, 0);
  CloseSettingsDialog(*d, kSettingsOk);
  {
    const std::u16string note = d->hintLabel ? vxLabel_GetText(d->hintLabel) : u"";
    // A refusal keeps the same dialog record, leaves result at 0 and names the duplicate in the
    // note.
    check(w.SettingsDialog == d && d->result == 0 && d->currentPage == 3 && note.find(u"fast") != std::u16string::npos,
          "settings: two builds named Fast refused, on the Builds page: " + Utf8FromUtf16(note));
  }
  if (builds) SetListPairs(*builds, {{u"Debug", u"-g -exx"}, {u"Fast", u"-O3"}});
  SelectSettingsPage(*d, 3);
  if (builds) SelectListRow(*builds, 1);
  {
    // The step and the cleared gBuild must be in place before EditBuildRow, which runs the form's
    // modal loop, and with it DriveBuildForm, before it returns.
    gSettings.step = 1;
    gBuild = nullptr;
    const uint64_t wait = PostWhenOpen(w, "settings: the Build form of Modify", BuildFormShown, DriveBuildForm);
    EditBuildRow(*d, 1);
    // DriveBuildForm makes this check itself, but only if it found the form; recording the failure
    // here keeps the check from silently dropping out.
    if (!gBuild) check(false, "settings: Modify opens the Build form on Fast, -O3 picked");
    CheckWaitActed(c, scale, wait);
    gBuild = nullptr;
  }
  PumpEventsFor(dh, 30);
  {
    VX_WIDGET* focus = vxHost_Focus(dh);
    bool onList = false;
    // The focus may sit on the list or on something inside it, so the walk goes up through the
    // parents. Without a build list the loop doesn't run and the check fails.
    for (VX_WIDGET* x = focus; x && builds; x = x->parent) onList = onList || x == builds->list;
    const std::u16string second = builds && builds->values.size() > 1 ? builds->values[1] : u"";
    // Each part comes from one step: -O3 was there already, -s gui is subsystem entry 1, and the
    // quoted include comes from AcceptPaths.
    check(!OpenBuildForm(w) && second == u"-O3 -s gui -i \"inc dir\"" && onList,
          "settings: the Build form's OK puts Fast back, the keyboard on the list: " + Utf8FromUtf16(second));
  }
  {
    gSettings.step = 2;
    const uint64_t wait = PostWhenOpen(w, "settings: the Build form of Add", BuildFormShown, DriveBuildForm);
    // Row -1 asks for a new build, where 1 above edited the second one.
    EditBuildRow(*d, -1);
    CheckWaitActed(c, scale, wait);
    gBuild = nullptr;
    const bool three = builds && builds->names.size() == 3 && builds->values.size() == 3;
    check(three && builds->names[2] == u"Small" && builds->values[2] == u"-Os" && vxComboBox_GetCount(d->defaultBuild) == 3,
          "settings: Add makes Small (-Os), the default's list follows");
  }
  {
    AskCallCount = 0;
    AskQueue = {};
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is handled.
    QueueAskAnswer(kIdNo);
    if (builds && builds->removeButton) ClickCentre(dh, builds->removeButton);
    const size_t afterFirst = builds ? builds->names.size() : 0;
    QueueAskAnswer(kIdYes);
    if (builds && builds->removeButton) ClickCentre(dh, builds->removeButton);
    const size_t now = builds ? builds->names.size() : 0;
    // The counts go from 3 to 3 to 2. Small is the one removed, which leaves Fast at index 1 for
    // the default picked below.
    check(AskCallCount == 2 && afterFirst == 3 && now == 2,
          "settings: Remove asks; No keeps the build, Yes removes it (" + N(AskCallCount) + " asked, " +
              N(static_cast<int64_t>(afterFirst)) + " then " + N(static_cast<int64_t>(now)) + ")");
    AskQueue = {};
  }
  vxComboBox_SetCurSel(d->defaultBuild, 1);
  CloseSettingsDialog(*d, kSettingsOk);
  check(d->result == 1, "settings: OK accepted");
  // Copied while the dialog record is still in use; FinishSettingsDialog comes next, and d is
  // cleared after it so that nothing reads the record again.
  const Settings held = d->settings;
  FinishSettingsDialog(w, d->result);
  d = nullptr;
  const LoadedSettings loaded = LoadSettings(path);
  // Comparing the two as text covers each setting that SettingsToText writes, not just those
  // changed here.
  check(loaded.ok && SettingsToText(loaded.settings) == SettingsToText(held),
        "settings: settings.toml reads back to exactly what the dialog held");
  if (loaded.ok) {
    const Settings& s = loaded.settings;
    // Combo box entry 2 of the theme mode is stored as the word light, while the line ending keeps
    // its number. The active build is Fast, from default entry 1.
    check(s.font_size == 14 && s.wrap != wrapBefore && s.theme_mode == u"light" && !s.show_keys && s.new_eol == 2 &&
              s.command_line == u"-v 3" && s.working_dir == u"out" && s.env.size() == 1 && !s.run_in_terminal &&
              s.adapter == u"C:\\llvm\\lldb-dap.exe" && s.builds.size() == 2 && ActiveBuildName(s) == u"Fast",
          "settings: every page's change is in the file");
  }
  check(!w.SettingsDialog && w.Config.Settings.font_size == 14 && w.CurrentBuild == u"Fast" &&
            GetStatusText(w, 3) == u"Fast",
        "settings: applied at once, Fast the build in force");

  // Edit as Text, then Cancel.
  OpenSettingsDialog(w, 0);
  if (SettingsDialog* e = w.SettingsDialog) {
    vxNumericUpDown_SetValue(e->tabSize, 8);
    CloseSettingsDialog(*e, kSettingsEditText);
    FinishSettingsDialog(w, e->result);
  }
  {
    CodeView* v = GetActiveEditor(w);
    const std::string text = v ? Utf8FromUtf16(CodeView_GetText(v)) : "";
    // The line breaks on both sides make the match a whole line, so a value such as 80 would not
    // pass.
    check(SamePath(GetActivePath(w), path) && text.find("\ntab_size = 8\n") != std::string::npos,
          "settings: Edit as Text kept the change and opened settings.toml");
  }
  const std::string before = ReadTestFile(path);
  OpenSettingsDialog(w, 0);
  if (SettingsDialog* e = w.SettingsDialog) {
    vxNumericUpDown_SetValue(e->tabSize, 2);
    // The edit to 2 is dropped: the file's bytes stay the same, and the setting in force is still
    // the 8 kept by Edit as Text.
    FinishSettingsDialog(w, kSettingsCancel);
  }
  check(!w.SettingsDialog && ReadTestFile(path) == before && w.Config.Settings.tab_size == 8,
        "settings: Cancel changed nothing");

  // Drops the pointer to the caller's counters; Check must not be called after this.
  gSettings = {};
  // Marks each buffer as saved, so that closing the window finds no unsaved changes to ask about.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
