// The languages self-test: a GUI project's translation workflow. The form's
// Translatable row opens the Languages dialog for the form; French is added
// and a Button's text translated; OK writes the language list, the catalog
// with the translation and its source, the generated module and main.vexa's
// registration. A rename carries the translation along; French taken out of
// the program is loaded from a file; a changed form text shows "Changed";
// the row buttons fit; Remove asks (No keeps, Yes removes); Cancel writes
// nothing.
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/formdesigner/palettes.h"
#include "design/formfile/formdoc.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "dialogs/languages_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// What the visits found while the dialog was up. They run from a posted wait, inside the dialog's
// modal run, so they can't return anything; the test reads these after the dialog has closed,
// before the next visit overwrites them.
std::string gNote, gSizes, gRemoveLog;
int32_t gTones = 0;
bool gFits = false;

// The condition the visits wait for. It also makes their first line valid: each dereferences
// w.LanguagesDialog without a test of its own.
bool DialogRuns(MainWindow& w) { return w.LanguagesDialog && w.LanguagesDialog->modalRunning; }

// Compares the item text, which is the row's key; the cells numbered 2 and 3 hold the translation
// and its state.
int64_t RowOfKey(LanguagesDialog& d, std::u16string_view key) {
  for (int64_t i = 0; i < vxListTree_GetCount(d.rowList); ++i)
    if (vxListTree_GetItemText(d.rowList, i) == key) return i;
  return -1;
}

// All zeros for a missing widget, so sizes worked out from it are 0.
VXRECT RectOf(VX_WIDGET* widget) {
  VXRECT r{0, 0, 0, 0};
  if (widget) vxWidget_WindowRect(widget, &r);
  return r;
}

// Adds French and translates the button, then closes with OK. The note is "message|form|this form
// only|row": with an empty message and the key in row 3 it reads "|frmMain|true|3". Each visit
// must close the dialog itself, or the modal run that the test started would not end.
void Visit1(MainWindow& w) {
  LanguagesDialog& d = *w.LanguagesDialog;
  AddLanguage(d);
  vxTextBox_SetText(d.codeBox, u"fr");
  vxTextBox_SetText(d.nameBox, u"Fran\u00E7ais");
  const std::u16string message = ApplyCodeAndName(d);
  const int64_t row = RowOfKey(d, u"frmMain.Button1.Text");
  gNote = U8(message) + "|" + U8(d.currentForm) + "|" + (vxCheckBox_GetChecked(d.thisFormCheck) ? "true" : "false") +
          "|" + N(row);
  // The row has to be selected and shown before the box is filled, because CommitTranslation
  // stores the text for the row being shown.
  if (row >= 0) {
    vxListTree_SetCurSel(d.rowList, row);
    ShowRowTranslation(d);
    vxTextBox_SetText(d.translationBox, u"Bonjour");
    CommitTranslation(d, true);
  }
  VX_HOST* h = FormHost(d.form);
  // Drawn now so that the pixels counted below include the new translation.
  vxHost_Render(h, false);
  const VXRECT r = RectOf(d.rowList);
  // The header is left out of the rectangle, so its colours can't stand in for rows that were not
  // drawn.
  const int32_t header = static_cast<int32_t>(vxListTree_GetHeaderHeight(d.rowList));
  gTones = CountColorsInRect(h, r.left, r.top + header, r.right - r.left, r.bottom - (r.top + header), nullptr);
  CloseLanguagesDialog(d, true);
}

// Reads the row under the control's new name, then takes French out of the program and closes with
// OK. A translated row with nothing to do gives a note such as "0|Bonjour|", ending in the bar
// because the state cell is empty.
void Visit2(MainWindow& w) {
  LanguagesDialog& d = *w.LanguagesDialog;
  // Index 1 is French in this list. The test calls ShowLanguage itself after the selection, to
  // fill the grid for that language.
  vxListTree_SetCurSel(d.languageList, 1);
  ShowLanguage(d);
  const int64_t row = RowOfKey(d, u"frmMain.btnHello.Text");
  gNote = N(row);
  if (row >= 0)
    gNote += "|" + U8(vxListTree_GetCellText(d.rowList, row, 2)) + "|" + U8(vxListTree_GetCellText(d.rowList, row, 3));
  SetBuiltIn(d, false);
  CloseLanguagesDialog(d, true);
}

// Notes the state of the changed row, measures the two row buttons, tries Remove with both
// answers, and closes with Cancel so that the files can be compared with their earlier contents.
void Visit3(MainWindow& w) {
  LanguagesDialog& d = *w.LanguagesDialog;
  vxListTree_SetCurSel(d.languageList, 1);
  ShowLanguage(d);
  const int64_t row = RowOfKey(d, u"frmMain.btnHello.Text");
  gNote = N(row);
  if (row >= 0) gNote += "|" + U8(vxListTree_GetCellText(d.rowList, row, 3));
  const VXRECT k = RectOf(d.keepButton), u = RectOf(d.deleteUnusedButton), g = RectOf(d.rowList);
  int32_t i1 = 0, i2 = 0, h = 0;
  vxButton_GetIdealSize(d.keepButton, &i1, &h);
  vxButton_GetIdealSize(d.deleteUnusedButton, &i2, &h);
  // Six numbers for the message: ideal and actual width of the first button, the same of the
  // second, the gap between them, and what is left to the grid's right edge. gFits tests the same
  // values.
  gSizes = N(i1) + " " + N(k.right - k.left) + " " + N(i2) + " " + N(u.right - u.left) + " " + N(u.left - k.right) +
           " " + N(g.right - u.right);
  gFits = d.keepButton && d.deleteUnusedButton && k.right - k.left > i1 && u.left > k.right && u.right - u.left > i2 &&
          u.right <= g.right;
  AskCallCount = 0;
  // 7 answers No and 6, further down, answers Yes. The log reads "1 false 1 2 true 1": one
  // question asked, French kept, one language; German is then added, making two, and the second
  // question removes it, leaving one.
  QueueAskAnswer(7);
  bool removed = RemoveLanguage(d);
  gRemoveLog = N(AskCallCount) + " " + (removed ? "true" : "false") + " " + N(static_cast<int64_t>(d.langs.languages.size()));
  AddLanguage(d);
  vxTextBox_SetText(d.codeBox, u"de");
  vxTextBox_SetText(d.nameBox, u"Deutsch");
  (void)ApplyCodeAndName(d);
  QueueAskAnswer(6);
  removed = RemoveLanguage(d);
  gRemoveLog += " " + N(AskCallCount) + " " + (removed ? "true" : "false") + " " +
                N(static_cast<int64_t>(d.langs.languages.size()));
  CloseLanguagesDialog(d, false);
}

// A text shorter than `n` comes back whole, where the subtraction would otherwise wrap around.
std::string Tail(const std::string& text, size_t n) { return text.size() >= n ? text.substr(text.size() - n) : text; }

}  // namespace

// Follows one translation through its life: made for Button1, carried to btnHello, moved out of
// the program, and marked when the form's text changes. Each stage reads the files the stage
// before has written, so the order can't be changed.
void TestLanguages(SelfTestCounters& c, float scale) {
  DesignerTest t;
  if (!OpenDesignerTest(t, c, scale, "languages", {})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  // Answers left in the queue by an earlier test would be given before the ones queued here.
  AskQueue = {};
  const std::string folder = NewGuiProjectForTest(t, "langproj", "languages: a new GUI project");
  t.Check(IsCommandEnabled(w, kCmdFormLanguages), "Form > Languages... with a project open");
  DesignSurface* s = ActiveSurface(w, nullptr);
  if (!t.Check(s != nullptr, "languages: the form on its surface")) {
    CloseDesignerTest(t, false);
    return;
  }
  const std::string list = JoinPath(folder, "appLanguages/appLanguages.vxlang");
  const std::string catalog = JoinPath(folder, "appLanguages/lang/fr.toml");
  const std::string module = JoinPath(folder, "appLanguages/appLanguages.design.vexa");
  {
    // The form is edited in a copy that ApplyFormDoc then takes over as a whole; its empty answer
    // means that it was accepted.
    FormDoc copy;
    InitFormDoc(copy);
    CopyFormDoc(copy, s->Form);
    AddControl(copy, u"Button", u"", -1, 20, 20, 120, 32);
    (void)SetControlProperty(copy, {u"Button1"}, u"Text", u"Hello");
    t.Check(ApplyFormDoc(s, copy, true, u"").empty(), "a Button that says Hello");
  }
  t.Check(!s->Form.translate, "the form starts not translatable");

  // With no control selected the inspector shows the form's own rows, among them @Translate.
  ClearSelection(s);
  PumpEventsFor(host, 60);
  InspectorRow* row = InspectorRowByKey(w, u"@Translate");
  if (t.Check(row && row->Tool, "the Translatable row has a \"...\" button")) {
    // The row can sit in either panel, so the second is tried when the first can't scroll to it.
    // The click below needs the button in view.
    if (!vxScrollPanel_ScrollIntoView(w.FormPalettes.PropertiesPanel, row->Tool, 0))
      vxScrollPanel_ScrollIntoView(w.FormPalettes.EventsPanel, row->Tool, 0);
    PumpEventsFor(host, 30);
    // Posted before the click: the click opens a modal dialog and does not come back until Visit1
    // has closed it. CheckWaitActed then counts whether the visit really ran.
    const uint64_t wait = PostWhenOpen(w, "the Languages dialog for the form ran", DialogRuns, Visit1);
    SimClick(host, WidgetCenterX(row->Tool), WidgetCenterY(row->Tool), 1, 1);
    PumpEventsFor(host, 100);
    CheckWaitActed(c, scale, wait);
  }
  t.Check(s->Form.translate, "its \"...\" made the form translatable");
  // "|frmMain|true|" is 14 characters long, and its leading bar means that the message was empty.
  // An ending of -1 would mean that the Button's key was not in the grid.
  t.Check(gNote.substr(0, 14) == "|frmMain|true|" && Tail(gNote, 2) != "-1",
          "French taken, the form's own keys shown, the Button's among them: " + gNote);
  t.Check(gTones > 2, "the grid draws its rows: " + N(gTones) + " tones");
  {
    const std::string text = ReadTestFile(list);
    // Built in is the default and is not written; "embed" appears in the list once it is turned
    // off, as the second visit does.
    t.Check(HasText(text, "code = \"fr\"") && !HasText(text, "embed"), "the .vxlang has French, built in: " + text);
  }
  {
    const std::string text = ReadTestFile(catalog);
    t.Check(HasText(text, "[frmMain]\n\"Button1.Text\" = \"Bonjour\""), "lang/fr.toml has the translation: " + text);
    // The source text is kept beside the translation. It is what lets the dialog find out later
    // that the form's text has changed.
    t.Check(HasText(text, "[_source.frmMain]\n\"Button1.Text\" = \"Hello\""), "and what it was translated from");
  }
  t.Check(HasText(ReadTestFile(module), "#embed gLang0_ \"lang/fr.toml\""), "the module builds it in");
  {
    const std::string mainPath = JoinPath(folder, "main.vexa");
    // An open main.vexa may have text that is not on disk yet, so the buffer is asked first and
    // the file read when there is none.
    EditBuffer* b = FindOpenBuffer(w, U16(mainPath));
    const std::string text = b ? U8(GetBufferText(*b)) : ReadTestFile(mainPath);
    t.Check(HasText(text, "#import \"./appLanguages\"") && HasText(text, "appLanguages.Register( )") &&
                HasText(text, "appLanguages.UseSystem( )"),
            "main uses the languages: " + text);
  }

  SelectOnly(s, u"Button1");
  {
    FormDoc copy;
    InitFormDoc(copy);
    CopyFormDoc(copy, s->Form);
    RenameControl(copy, u"Button1", u"btnHello");
    t.Check(ApplyFormDoc(s, copy, true, u"btnHello").empty(), "Button1 renamed btnHello");
  }
  // Changing the document tells nobody about the name, so the test calls the hook itself; it is
  // what renames the keys in the catalog on disk.
  if (s->ControlRenamedHook) s->ControlRenamedHook(s->HookData, s, u"Button1", u"btnHello");
  {
    const std::string text = ReadTestFile(catalog);
    t.Check(HasText(text, "\"btnHello.Text\" = \"Bonjour\"") && !HasText(text, "Button1"),
            "its translation follows: " + text);
  }

  {
    const uint64_t wait = PostWhenOpen(w, "the Languages dialog of the Form menu ran", DialogRuns, Visit2);
    t.Check(RunCommand(w, kCmdFormLanguages), "Form > Languages... opened, OK");
    CheckWaitActed(c, scale, wait);
  }
  t.Check(gNote.substr(0, 2) != "-1" && HasText(gNote, "|Bonjour|") && Tail(gNote, 1) == "|",
          "the renamed key, translated, nothing to do: " + gNote);
  {
    const std::string text = ReadTestFile(module);
    t.Check(HasText(ReadTestFile(list), "embed = false") && !HasText(text, "#embed") &&
                HasText(text, "\"appLanguages/lang/fr.toml\""),
            "a file beside the program, the project's copy else: " + text);
  }

  {
    // The button's text goes from Hello to Hi while the catalog still has Hello as the source of
    // Bonjour. That difference is what Visit3 must find as "Changed".
    FormDoc copy;
    InitFormDoc(copy);
    CopyFormDoc(copy, s->Form);
    (void)SetControlProperty(copy, {u"btnHello"}, u"Text", u"Hi");
    (void)ApplyFormDoc(s, copy, true, u"");
  }
  // Read before the dialog opens, to be compared byte for byte after Cancel.
  const std::string listBefore = ReadTestFile(list), catalogBefore = ReadTestFile(catalog);
  {
    const uint64_t wait = PostWhenOpen(w, "the Languages dialog ran again", DialogRuns, Visit3);
    t.Check(RunCommand(w, kCmdFormLanguages), "Languages again, Cancel");
    CheckWaitActed(c, scale, wait);
  }
  t.Check(gNote != "-1" && Tail(gNote, 7) == "Changed", "the translation shows as changed: " + gNote);
  t.Check(gFits, "Keep translation / Delete unused wider than their text, inside the grid: " + gSizes);
  t.Check(gRemoveLog == "1 false 1 2 true 1",
          "Remove asks, with or without translations; No keeps, Yes removes: " + gRemoveLog);
  // Cancel writes nothing: the catalog and the list as they were, no table for the language removed.
  t.Check(!catalogBefore.empty() && ReadTestFile(catalog) == catalogBefore && ReadTestFile(list) == listBefore &&
              !PathExists(JoinPath(folder, "appLanguages/lang/de.toml")),
          "Cancel after Remove keeps fr.toml");
  CloseDesignerTest(t, false);
}

}  // namespace vx::selftest
