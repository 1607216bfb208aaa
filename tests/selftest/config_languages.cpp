// Phases 10 to 15 of the configuration self-test: a German catalog in the
// configuration folder, the shipped French catalog with the find strip, a
// French message box, the shipped Chinese catalog against the shipped
// Chinese font, a code without a catalog and the return to English, and the
// dialogs behind the Settings and Keys cells of the status bar.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "dialogs/settings_dialog.h"
#include "keysdlg/keys_dialog.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/findbar.h"
#include "mainwin/hooks.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "panels/picker_popup.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/config_run.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxMessageBox/vxMessageBox.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx::selftest {

namespace {

// Drives the running editor through language changes by rewriting its configuration files in the
// editor itself, saving them with simulated keys, and reading back what the window then shows. The
// ConfigRun helpers supply those steps, and the phase functions chain them against one shared
// window. Order matters: the French that LanguagePhases leaves in force is what MessageBoxPhase
// reads from its buttons, and LoadAndSave writes to whichever buffer is active, so a phase that
// opens another file has to bring settings.toml back before settings are saved again.
// StatusDialogPhase last opens the two modal dialogs and cancels them from inside their own loops.
constexpr int32_t kCmdFileClose = 4, kCmdSettingsFile = 12, kCmdFind = 37;

// The record alone is not enough: the form must exist too before the dialog counts as open. This
// is the condition half of a pair handed to PostWhenOpen, with CancelSettingsDialog as the action
// half.
bool SettingsDialogOpen(MainWindow& w) { return w.SettingsDialog && w.SettingsDialog->form; }
void CancelSettingsDialog(MainWindow& w) {
  if (w.SettingsDialog) CloseSettingsDialog(*w.SettingsDialog, kSettingsCancel);
}
// Stricter than the Settings test: Running must be set as well, so the cancel is not sent to a
// form that has been built but is not yet in its loop.
bool KeysDialogOpen(MainWindow& w) { return w.KeysDialog && w.KeysDialog->Form && w.KeysDialog->Running; }
void CancelKeysDialog(MainWindow& w) {
  if (w.KeysDialog) EndKeysDialog(*w.KeysDialog, false);
}

// A left click at the centre of a cell of the first status line, the halves
// rounded toward zero; then 60 ms of pumping.
void ClickStatusCell(ConfigRun& r, int32_t cell) {
  // The panel rectangle is relative to the bar, so the bar's own position is added to reach window
  // coordinates. With the bar at x = 0 and a cell from 100 to 161, the click lands at 261 / 2 =
  // 130. Without a bar or a rectangle nothing is clicked, but events are still pumped, and the
  // caller's check then reports the failure.
  VX_WIDGET* bar = r.w.StatusBar1;
  VXRECT rect{0, 0, 0, 0};
  if (bar && vxStatusBar_GetPanelRect(bar, cell, &rect))
    SimClick(r.host, float(bar->x + (rect.left + rect.right) / 2), float(bar->y + (rect.top + rect.bottom) / 2),
             SDL_BUTTON_LEFT, 1);
  PumpEventsFor(r.host, 60);
}

}  // namespace

// ---- The steps the phases share ---------------------------------------------

bool ConfigRun::Check(bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); }

// Gets its effect from the ordinary save command, so the editor's own reaction to a saved
// configuration file is what is tested. The target is the active buffer: the same call changes
// settings, a catalog or key bindings depending on which file is in front. The pumping afterwards
// lets the reload finish before a caller reads any text.
void ConfigRun::LoadAndSave(std::u16string_view text) {
  if (CodeView* v = GetActiveEditor(w)) CodeView_LoadText(v, text);
  PressKey(host, 115, 0x00C0, 22);  // Ctrl+S
  PumpEventsFor(host, 60);
}

void ConfigRun::Run(int32_t command) {
  RunCommand(w, command);
  PumpEventsFor(host, 30);
}

void ConfigRun::Open(const std::string& path) {
  OpenFile(w, Utf16FromUtf8(path));
  PumpEventsFor(host, 30);
}

bool ConfigRun::OnPath(const std::string& path) const { return SamePath(GetActivePath(w), path); }
std::string ConfigRun::Path() const { return Utf8FromUtf16(GetActivePath(w)); }
std::string ConfigRun::Cell(int32_t cell) const { return Utf8FromUtf16(GetStatusText(w, cell)); }
std::string ConfigRun::Message() const { return Utf8FromUtf16(w.StatusMessage); }

// A missing pane gives an empty string, which matches no expected label, so the check fails with a
// readable message instead of the test crashing. ReplaceTool treats a missing find strip the same
// way.
std::string ConfigRun::OutputTab(int32_t index) const {
  return w.OutputPane ? Utf8FromUtf16(vxTabBar_GetTabText(w.OutputPane->Tabs, index)) : std::string();
}

std::string ConfigRun::ReplaceTool() const {
  return w.FindBar ? Utf8FromUtf16(vxToolbar_GetButtonText(w.FindBar->ReplaceBar, 0)) : std::string();
}

// ---- Phases 10 and 11 ---------------------------------------------------------

void LanguagePhases(ConfigRun& r) {
  const std::string langDir = JoinPath(r.configDir, "lang");
  const std::string D = JoinPath(langDir, "de.toml");

  // Phase 10: a German catalog in the configuration folder.
  (void)CreateDirAll(langDir);
  // The catalog is partial on purpose: it has no text for the Keys cell or the Log tab, and the
  // checks below rely on those staying English. It must be on disk before the settings name 'de'.
  // The ä is spelled as its two UTF-8 bytes C3 A4; the escape ends there because the following h
  // is not a hex digit.
  WriteTestFile(D,
                "format = 1\nname = 'Deutsch'\n[status]\nproject = 'Projekt'\nposition = 'Z {0}, Sp {1}'\n[menu]\n"
                "Cut = 'Ausschneiden'\n[output]\ntab_results = 'Ergebnisse'\n[find]\ntool_replace = 'Ersetzen'\n"
                "[cue]\nbuffer = 'Puffer w\xC3\xA4hlen'\n");
  r.LoadAndSave(u"version = 1\n[ui]\ntheme = 'light'\nlanguage = 'de'\n");
  r.Check(SamePath(Utf16FromUtf8(r.w.Config.LangFile), D),
          "language = 'de' found the config folder's de.toml: " + r.w.Config.LangFile);
  r.Check(r.Cell(4) == "Projekt", "the Project panel in German: " + r.Cell(4));
  // Only the prefix is compared, so the check does not depend on where the caret stands: the
  // German pattern begins with "Z ", the English one with "Ln ".
  r.Check(r.Cell(2).starts_with("Z "), "the position in German: " + r.Cell(2));
  r.Check(r.Cell(6) == "Keys", "a text the catalog lacks is English");
  r.Check(Translate(u"menu.Cut", u"Cut") == u"Ausschneiden", "the right-click menu's catalog is German");
  r.Check(r.w.StatusMessage.empty(), "no message for a good catalog: " + r.Message());
  r.Check(r.OutputTab(0) == "Ergebnisse", "the output pane's tab relabelled: " + r.OutputTab(0));
  r.Check(r.OutputTab(1) == "Log", "a tab the catalog lacks is English");
  r.Check(r.ReplaceTool() == "Ersetzen", "the find strip's Replace relabelled: " + r.ReplaceTool());
  ShowPicker(r.w, kPickerBuffers, false);
  PumpEventsFor(r.host, 30);
  {
    PickerPopup* picker = r.w.Picker.get();
    const std::u16string cue =
        picker && picker->FilterBox ? vxTextBox_GetCueBannerText(picker->FilterBox) : std::u16string();
    r.Check(picker && IsPickerOpen(picker) && cue == u"Puffer w\u00E4hlen",
            "a picker's cue in German, read as UTF-8: " + Utf8FromUtf16(cue));
    if (picker) ClosePicker(picker);
    PumpEventsFor(r.host, 30);
  }
  // Opening de.toml makes it the active buffer, so the next LoadAndSave rewrites the catalog and
  // leaves settings.toml alone. The new text holds a single key, which shows that a reload
  // replaces the earlier catalog and does not merge with it: the position pattern is gone and
  // falls back to English.
  r.Check(OpenFile(r.w, Utf16FromUtf8(D)), "open de.toml");
  PumpEventsFor(r.host, 30);
  r.LoadAndSave(u"[status]\nproject = 'Vorhaben'\n");
  r.Check(r.Cell(4) == "Vorhaben", "saving the catalog applies it: " + r.Cell(4));
  r.Check(r.Cell(2).starts_with("Ln "), "a key taken out of it is English again");
  // Closing the catalog and reopening the settings file restores what the following LoadAndSave
  // needs. Without these two steps the French settings would be written into de.toml.
  r.Run(kCmdFileClose);
  r.Run(kCmdSettingsFile);
  r.Check(r.OnPath(r.S), "back on settings.toml");

  // Phase 11: the shipped French catalog and the find strip.
  r.LoadAndSave(u"version = 1\n[ui]\ntheme = 'light'\nlanguage = 'fr'\n");
  r.Check(r.w.Config.LangFile == "bundled:lang/fr.toml",
          "language = 'fr': the shipped catalog: " + r.w.Config.LangFile);
  r.Check(r.Cell(4) == "Projet" && r.OutputTab(0) == "R\xC3\xA9sultats",
          "in French: " + r.Cell(4) + ", " + r.OutputTab(0));
  r.Check(r.w.StatusMessage.empty(), "the shipped catalog loads without a warning: " + r.Message());
  r.Run(kCmdFind);
  {
    FindBar* bar = r.w.FindBar.get();
    TTF_Font* font = vxForm_Font(r.w.MainForm, VXFONT_UI);
    // The column has to hold the label of whichever mode is showing, so the maximum is taken over
    // all five labels measured here, in the same UI font the form uses.
    int32_t widest = vxFont_UTextWidth(font, FindModeLabel(kFindModeReplace, true));
    for (int64_t kind : {kFindModeFind, kFindModeGoToLine, kFindModeInFiles, kFindModeArguments})
      widest = std::max(widest, vxFont_UTextWidth(font, FindModeLabel(kind, false)));
    // This guards the next check. If every French label fitted the 84-unit column, a strip that
    // never resized its column would pass too. For example, 84 < 97 makes the test meaningful, and
    // a column of 100 with the box at 108 then satisfies 97 <= 100 < 108.
    const int32_t oldColumn = vxHost_Scale(r.host, 84);
    r.Check(bar && bar->Visible && oldColumn < widest,
            "a French label is wider than the old column (" + N(widest) + " > " + N(oldColumn) + ")");
    const int32_t column = bar ? bar->LabelWidth : -1;
    const int32_t boxX = bar && bar->FindBox ? bar->FindBox->x : -1;
    r.Check(bar && column >= widest && column < boxX,
            "the labels fit: widest " + N(widest) + " in a column of " + N(column) + ", the box at " + N(boxX));
    VX_WIDGET* options = bar ? bar->OptionsBar : nullptr;
    VX_WIDGET* actions = bar ? bar->ReplaceBar : nullptr;
    // A missing toolbar yields -1 for both its widths, and -1 >= -1 holds, so the check below must
    // also test the two pointers.
    const int32_t oi = options ? vxToolbar_GetIdealWidth(options) : -1, ow = options ? options->width : -1;
    const int32_t ai = actions ? vxToolbar_GetIdealWidth(actions) : -1, aw = actions ? actions->width : -1;
    r.Check(options && actions && ow >= oi && aw >= ai,
            "the tools hold their words: " + N(oi) + "/" + N(ow) + ", " + N(ai) + "/" + N(aw));
  }
  FindBarAction(r.w, kFindActionClose);
  PumpEventsFor(r.host, 30);
}

// ---- Phase 12: a French message box, made and inspected, never run ----------

void MessageBoxPhase(ConfigRun& r) {
  VX_FORM* form = r.w.MainForm;
  // The box is created as a child of the main form and belongs to this function until
  // vxMessageBox_Destroy. Since no modal loop is entered, its parts can be read directly without a
  // posted wait.
  VX_WIDGET* box = CreateMessageBox(vxForm_Widget(form), u"x", kAskSaveDontSaveCancel, r.w.MessageIconFont);
  const int32_t count = box ? vxMessageBox_GetButtonCount(box) : 0;
  auto text = [&](int32_t i) { return box ? vxButton_GetText(vxMessageBox_GetButton(box, i)) : std::u16string(); };
  // The count is tested first, so the button texts are read only when indexes 0 to 2 exist.
  r.Check(count == 3 && text(0) == u"Enregistrer" && text(1) == u"Ne pas enregistrer" && text(2) == u"Annuler",
          "Save / Don't Save / Cancel in French");
  r.Check(box && vxMessageBox_GetDefaultButton(box) == 0 && vxMessageBox_GetCancelResult(box) == kIdCancel,
          "the preset's default and cancel kept");
  TTF_Font* icon = box ? vxMessageBox_GetGlyphFont(box) : nullptr;
  TTF_Font* close = box ? vxMessageBox_GetCloseFont(box) : nullptr;
  r.Check(icon && TTF_FontHasGlyph(icon, 0xF63D), "the question icon's font has its glyph");
  r.Check(close && TTF_FontHasGlyph(close, 0xF369), "the close X's font has its glyph");
  r.Check(box && vxMessageBox_GetTextFont(box) == vxForm_Font(form, VXFONT_UI), "the text in the form's UI font");
  // The window is fitted before any rectangle is read, because the icon cell and button checks
  // below compare positions in the final layout.
  if (box) vxMessageBox_FitWindow(box);
  {
    VXRECT cell{0, 0, 0, 0};
    if (box) vxMessageBox_GetPartRect(box, VX_MSGBOX_PART_ICON, &cell);
    const float points = icon ? TTF_GetFontSize(icon) : 0.0f;
    const int32_t iconHeight = icon ? TTF_GetFontHeight(icon) : 0;
    TTF_Font* large = vxForm_Font(form, VXFONT_GLYPH_LARGE);
    const int32_t largeHeight = large ? TTF_GetFontHeight(large) : 0;
    const int32_t cellHeight = cell.bottom - cell.top;
    // Three heights must be in order: large glyph < icon <= cell, for example 30 < 40 <= 44. The
    // font must also be the very object the window holds, not merely one of equal size. Comparing
    // the point size with == works because 32 is exact in a float.
    r.Check(icon && icon == r.w.MessageIconFont && points == 32.0f && large && largeHeight < iconHeight &&
                cellHeight >= iconHeight,
            "the icon at " + ScaleText(points) + " pt: " + N(iconHeight) + " px high against the large glyphs' " +
                N(largeHeight) + ", in a cell of " + N(cellHeight));
  }
  {
    const int32_t width = box ? box->width : 0;  // the client width once the window fits the box
    VXRECT b[3] = {};
    // Starting from the count keeps the loop from asking a null box for buttons. The loop stops at
    // the first button that fails, so later rectangles stay zero and print as 0-0 in the message.
    bool fit = count == 3;
    for (int32_t i = 0; i < 3 && fit; ++i) {
      int32_t ideal = 0, height = 0;
      vxButton_GetIdealSize(vxMessageBox_GetButton(box, i), &ideal, &height);
      fit = vxMessageBox_GetButtonRect(box, i, &b[i]) && b[i].left >= 0 && b[i].right <= width &&
            b[i].right - b[i].left >= ideal;
    }
    // Each pair is accepted in either left-to-right order, so the check does not fix how the
    // buttons are arranged. Touching edges pass: 10-90 beside 90-170 is fine, while 10-90 beside
    // 89-169 overlaps and fails.
    for (int32_t i = 0; i < 3 && fit; ++i)
      for (int32_t j = i + 1; j < 3 && fit; ++j) fit = b[i].right <= b[j].left || b[j].right <= b[i].left;
    r.Check(fit, "the buttons fit the box (" + N(width) + " wide): " + N(b[0].left) + "-" + N(b[0].right) + " " +
                     N(b[1].left) + "-" + N(b[1].right) + " " + N(b[2].left) + "-" + N(b[2].right));
  }
  if (box) vxMessageBox_Destroy(box);
  PumpEventsFor(r.host, 30);
}

// ---- Phases 13 and 14 ---------------------------------------------------------

void ChinesePhases(ConfigRun& r) {
  // Phase 13: the shipped Chinese catalog and the CJK font.
  r.LoadAndSave(u"version = 1\n[ui]\ntheme = 'light'\nlanguage = 'zh'\n");
  r.Check(r.w.Config.LangFile == "bundled:lang/zh.toml" && r.w.StatusMessage.empty(),
          "language = 'zh': the shipped catalog, no warning: " + r.w.Config.LangFile + " " + r.Message());
  // The first three bytes, E9 A1 B9, decode to U+9879, the character the UI fonts are asked for
  // further down.
  r.Check(r.Cell(4) == "\xE9\xA1\xB9\xE7\x9B\xAE", "the Project panel in Chinese: " + r.Cell(4));
  {
    auto catalog = ReadAllText("bundled:lang/zh.toml");
    // A failed read leaves the text empty. Nothing would then be missing, so the lower bound on
    // the character count below is what turns an unreadable catalog into a failure.
    const std::u16string text = catalog.Ok() ? catalog.Value() : std::u16string();
    TTF_Font* cjk = r.w.CjkFallbackFont;
    int64_t wide = 0, missing = 0;
    std::string first;
    // Units up to 127 are skipped as ASCII; the rest are counted with repeats. Without a CJK font
    // every counted unit is missing. The first missing one is kept so that the message can name
    // it.
    for (char16_t unit : text) {
      if (unit <= 127) continue;
      ++wide;
      if (cjk && TTF_FontHasGlyph(cjk, unit)) continue;
      if (missing++ == 0) first = "U+" + Hex(unit);
    }
    r.Check(missing == 0 && wide >= 201 && cjk, "the bundled CJK font holds the catalog's " + N(wide) +
                                                   " characters (" + N(missing) + " missing, first " + first + ")");
    TTF_Font* ui = vxForm_Font(r.w.MainForm, VXFONT_UI);
    TTF_Font* bold = vxForm_Font(r.w.MainForm, VXFONT_UI_BOLD);
    r.Check(ui && bold && TTF_FontHasGlyph(ui, 0x9879) && TTF_FontHasGlyph(bold, 0x9879),
            "the UI fonts draw Chinese through their fallbacks");
  }

  // Phase 14: a code without a catalog, and back to English.
  r.LoadAndSave(u"version = 1\n[ui]\ntheme = 'light'\nlanguage = 'xx'\n");
  r.Check(r.Cell(4) == "Project", "a code with no catalog is English");
  r.Check(HasText(r.Message(), "no lang/xx.toml; English"), "and says so: " + r.Message());
  // Dropping the language key is a different case from naming an unknown code: English must come
  // back because nothing is selected, and labels already built, such as the tab and the tool, must
  // be rewritten.
  r.LoadAndSave(u"version = 1\n[ui]\ntheme = 'light'\n");
  VX_WIDGET* status = r.w.StatusBar1;
  r.Check(status && vxStatusBar_GetPanelVisible(status, 4) && vxStatusBar_GetPanelVisible(status, 6),
          "the keys gone: shown again");
  r.Check(r.Cell(4) == "Project" && CurrentLanguage() == u"en", "the language gone: English");
  r.Check(r.OutputTab(0) == "Results" && r.ReplaceTool() == "Replace", "and the tab and the tool back in English");
}

// ---- Phase 15: the Settings and Keys cells -----------------------------------
// Each dialog is modal: a wait posted before the click ends it from inside
// its own loop.

void StatusDialogPhase(ConfigRun& r) {
  // With keybindings.toml in front, a dialog that opened or switched to another file would show up
  // as a changed active path. The second half repeats this with settings.toml in front, so each
  // cell is tested against a file other than its own.
  r.Open(r.K);
  r.LoadAndSave(u"format = 1\n[bindings]\n");
  uint64_t wait = PostWhenOpen(r.w, "the Settings dialog", SettingsDialogOpen, CancelSettingsDialog);
  ClickStatusCell(r, 5);
  // All three parts are needed: the wait really cancelled the dialog, its record has been
  // released, and the active buffer is unchanged. Without the first, a click that opened nothing
  // would pass.
  r.Check(WaitActed(wait) && !r.w.SettingsDialog && r.OnPath(r.K),
          "the Settings panel's dialog left the buffers alone: " + r.Path());
  r.Run(kCmdSettingsFile);
  r.Check(r.OnPath(r.S), "Open settings.toml opened it: " + r.Path());
  wait = PostWhenOpen(r.w, "the Keyboard Shortcuts dialog", KeysDialogOpen, CancelKeysDialog);
  ClickStatusCell(r, 6);
  r.Check(WaitActed(wait) && !r.w.KeysDialog && r.OnPath(r.S),
          "the Keys panel's dialog left the buffers alone: " + r.Path());
}

}  // namespace vx::selftest
