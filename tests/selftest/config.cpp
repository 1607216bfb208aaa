// The configuration self-test: the complete first-run settings and key
// binding files, Duplicate Line, Comment and Uncomment, settings.toml and
// keybindings.toml edited in the editor and applied at once (errors too)
// and hidden status-bar cells; then, on the same window, the interface
// languages, a French message box, the Chinese font, the dialogs behind two
// status-bar cells and the Theme Center (config_languages.cpp and
// config_themes.cpp). One window lives through every phase, each phase
// starting where the previous one left it.
#include <SDL3/SDL.h>

#include <cmath>
#include <string_view>

#include "base/text.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/config_run.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace vx::selftest {
namespace {

// SDL's modifier bits for both Ctrl keys, and for both Ctrl keys with both Shift keys.
constexpr uint16_t kCtrl = 0x00C0, kCtrlShift = 0x00C3;
// Command numbers, all within the 1 to 128 that phase 2 goes through. The first line holds the
// ones that are run, the second the ones whose shortcuts are looked up.
constexpr int32_t kCmdFileClose = 4, kCmdSettingsFile = 12, kCmdComment = 28, kCmdUncomment = 29;
constexpr int64_t kCmdFileSave = 6, kCmdDuplicateLine = 24, kCmdSplitLeftRight = 62;

// A file that can't be read gives an empty text. The checks below pair each "must not contain"
// with a "must contain", so an unreadable file can't pass.
std::string ReadText(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes.Ok() ? bytes.Value() : std::string();
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Goes from the command number to an index and from there to the binding. An unknown number or an
// index past the end gives an empty text. The result is in the file's own form, such as
// "Primary+D", while GetShortcutText gives the form shown to the user, "Ctrl+D".
std::u16string BindingShortcut(const KeyBindings& bindings, int64_t id) {
  const auto at = bindings.byId.find(id);
  if (at == bindings.byId.end() || at->second >= bindings.bindings.size()) return u"";
  return EffectiveShortcut(bindings.bindings[at->second]);
}

}  // namespace

// Phases 1 to 9 are written out here and the rest are called at the end. The settings, the theme
// and the active buffer carry over from one phase to the next, so a phase can't be moved or
// skipped without checking what the later ones expect.
void TestConfig(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  const std::string configDir = MakeTestConfigDir(true);
  const std::string S = JoinPath(configDir, "settings.toml");
  const std::string K = JoinPath(configDir, "keybindings.toml");

  // Phase 1: the window.
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "config: main window created", configDir, false, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  // Gives the editing phases an untitled buffer to work in, apart from the configuration files
  // opened later.
  NewFile(w);
  PumpEventsFor(host, 30);
  // Looked up on each use, because the active view changes when settings.toml and keybindings.toml
  // are opened and closed.
  auto editor = [&] { return GetActiveEditor(w); };
  auto text = [&] {
    CodeView* v = editor();
    return v ? Utf8FromUtf16(CodeView_GetText(v)) : std::string();
  };
  auto lines = [&] {
    CodeView* v = editor();
    return v ? CodeView_GetLineCount(v) : int64_t(-1);
  };
  auto load = [&](std::u16string_view t) {
    if (CodeView* v = editor()) CodeView_LoadText(v, t);
  };
  auto select = [&](int64_t anchor, int64_t caret) {
    if (CodeView* v = editor()) CodeView_SetSelection(v, anchor, caret);
  };
  auto selectAll = [&] {
    if (CodeView* v = editor()) CodeView_SelectAll(v);
  };
  auto ctrlD = [&] { PressKey(host, 100, kCtrl, 7); };
  // Pumps events after the key so that the file is written and its settings applied before the
  // next check reads them.
  auto ctrlS = [&] {
    PressKey(host, 115, kCtrl, 22);
    PumpEventsFor(host, 60);
  };
  auto path = [&] { return Utf8FromUtf16(GetActivePath(w)); };
  const std::u16string primary = u"Ctrl";

  // Phase 2: the files of the first run.
  {
    const std::string s = ReadText(S), k = ReadText(K);
    // The line break in front of the key makes this match a line that begins with it. A key that
    // was only listed as a comment would show up as "# tab_size".
    check(Contains(s, "\ntab_size = 4\n") && !Contains(s, "# tab_size"), "first run wrote settings.toml, every key set");
    check(Contains(k, "\nFileSave = 'Primary+S'\n") && !Contains(k, "# FileSave"),
          "first run wrote keybindings.toml, every command at its chord");
    int32_t missing = 0;
    // Counts all the gaps instead of stopping at the first, so the message tells how many commands
    // are missing.
    for (int32_t id = 1; id <= 128; ++id)
      if (!IsCommandImplemented(w, id)) ++missing;
    check(missing == 0, "every command is implemented (" + std::to_string(missing) + " not)");
    const std::u16string save = GetShortcutText(w, kCmdFileSave);
    check(save == primary + u"+S", "Save shows " + Utf8FromUtf16(save));
    const std::u16string split = GetShortcutText(w, kCmdSplitLeftRight);
    check(split == primary + u"+\\", "Split shows " + Utf8FromUtf16(split));
  }

  // Phase 3: Duplicate Line.
  SimTextInput(host, u"abc");
  PumpEventsFor(host, 30);
  ctrlD();
  check(lines() == 2, "Ctrl+D duplicated the line (" + std::to_string(lines()) + " lines)");
  // The last line has no line end, so duplicating it makes the editor add one. The mode is set so
  // that it is the "\n" the expected texts use.
  if (CodeView* v = editor()) CodeView_SetEOLMode(v, 2, false);
  load(u"one\ntwo\nthree\nfour");
  // Position 1 is inside "one" and 5 inside "two", so a partial selection still counts as two
  // whole lines. The copy is expected to leave the selection at 1 to 5.
  select(1, 5);
  ctrlD();
  check(text() == "one\ntwo\none\ntwo\nthree\nfour", "Ctrl+D duplicated both selected lines: " + text());
  {
    CodeView* v = editor();
    const int64_t a = v ? CodeView_GetSelectionStart(v) : -1, b = v ? CodeView_GetSelectionEnd(v) : -1;
    check(a == 1 && b == 5, "the selection stayed put (" + std::to_string(a) + "-" + std::to_string(b) + ")");
    // A single Undo has to remove both copied lines, so the command must be one undo step.
    if (v) CodeView_Undo(v);
  }
  check(text() == "one\ntwo\nthree\nfour", "one Undo took it back");
  // From the start of "three" at 8 to the end of the text at 18, where no line end follows "four".
  select(8, 18);
  ctrlD();
  check(text() == "one\ntwo\nthree\nfour\nthree\nfour", "Ctrl+D duplicated the last lines: " + text());
  load(u"one\ntwo\nthree\nfour");
  // Position 4 is the start of "two" with none of it selected, so only "one" is copied. The first
  // 12 characters are enough to show that.
  select(0, 4);
  ctrlD();
  check(text().substr(0, 12) == "one\none\ntwo\n", "a selection ending at a line start left that line out");

  // Phase 4: Comment and Uncomment.
  const std::u16string G = u"a\n    b\nc";
  check(w.Config.Settings.double_comment, "double_comment is on by default");
  load(G);
  selectAll();
  RunCommand(w, kCmdComment);
  check(text() == "'' a\n    '' b\n'' c", "Comment inserted '' on each line: " + text());
  selectAll();
  RunCommand(w, kCmdUncomment);
  check(text() == Utf8FromUtf16(G), "Uncomment took the '' away: " + text());
  // Changed directly in memory, so no file is saved in this phase. It is set back below because
  // the later phases start from the default.
  w.Config.Settings.double_comment = false;
  selectAll();
  RunCommand(w, kCmdComment);
  check(text() == "' a\n    ' b\n' c", "double_comment off: Comment inserted ': " + text());
  // Two marks and one, with and without a space after them, and a line with none. The setting is
  // still off here, so the lines with two marks show that Uncomment doesn't depend on it.
  load(u"'' a\n' b\n'c\n''d\ne");
  selectAll();
  RunCommand(w, kCmdUncomment);
  check(text() == "a\nb\nc\nd\ne", "Uncomment took one or two marks away, either setting: " + text());
  w.Config.Settings.double_comment = true;

  // Phase 5: settings.toml in the editor.
  load(u"");
  RunCommand(w, kCmdSettingsFile);
  PumpEventsFor(host, 30);
  check(SamePath(GetActivePath(w), S), "Open settings.toml opened it: " + path());
  check(editor() && editor()->HighlightingOff && !CodeView_HasLexer(editor()), "not coloured: not a source file");
  check(text().substr(0, 17) == "# vxEdit settings", "its text is in the view");
  check(GetStatusText(w, 0) == u"settings.toml", "the buffer panel names it");
  // Font size and line height before the save, to compare with the new ones. The height shows that
  // the view really draws larger and doesn't just report a new size.
  const int32_t f0 = editor() ? CodeView_GetFontSize(editor()) : -1;
  const int32_t h0 = editor() ? CodeView_GetTextHeight(editor()) : -1;
  // The text only replaces the buffer; nothing changes until Ctrl+S writes it and the settings are
  // read again.
  load(u"version = 1\n[editor]\ntab_size = 2\nline_numbers = false\nfont_size = 20\n[ui]\ntheme = 'light'\n");
  ctrlS();
  {
    CodeView* v = editor();
    const int32_t f = v ? CodeView_GetFontSize(v) : -1, h = v ? CodeView_GetTextHeight(v) : -1;
    check(f == 20, "font_size applied to the view: " + std::to_string(f) + " pt (was " + std::to_string(f0) + ")");
    check(h > h0, "and drawn bigger: lines " + std::to_string(h) + " px (were " + std::to_string(h0) + ")");
    check(Contains(ReadText(S), "tab_size = 2"), "Ctrl+S wrote settings.toml");
    check(w.Config.Settings.tab_size == 2, "tab_size applied (" + std::to_string(w.Config.Settings.tab_size) + ")");
    check(!w.Config.EditorStyle.LineNumbers && v && CodeView_GetMarginWidth(v, 0) == 0, "line numbers off in the view");
    check(w.Config.EditorTheme.Name == u"Default" && !w.Config.EditorTheme.IsDark && !vxApp_ThemeColors().IsDark,
          "theme 'light' (Default's light) applied to the controls");
    check(FindStripMatchesTheme(w), "and the find strip's buttons follow its new back colour");
    check((w.Config.EditorTheme.bg & 0xFFFFFF) == 0xFFFFFF, "and to the view's background");
    check(w.StatusMessage.empty(), "no message: " + Utf8FromUtf16(w.StatusMessage));
  }
  // The next text differs from the one before only in extra_line_spacing, so any change in line
  // height comes from that key.
  const int32_t h1 = editor() ? CodeView_GetTextHeight(editor()) : -1;
  load(u"version = 1\n[editor]\ntab_size = 2\nline_numbers = false\nfont_size = 20\nextra_line_spacing = 0\n"
       u"[ui]\ntheme = 'light'\n");
  ctrlS();
  {
    // The default spacing of 2 in real pixels. Scaling 1000 first keeps the fraction of the
    // display scale: at 1.5 it gives 1500 * 2 / 1000 = 3. The space is counted twice per line, so
    // the lines must be 6 pixels lower.
    const int32_t e = static_cast<int32_t>(std::nearbyint(vxHost_Scale(host, 1000) * 2 / 1000.0));
    const int32_t h = editor() ? CodeView_GetTextHeight(editor()) : -1;
    check(w.Config.EditorStyle.ExtraLineSpacing == 0 && h1 - h == 2 * e,
          "extra_line_spacing 0: lines " + std::to_string(h) + " px, were " + std::to_string(h1) +
              " at the default 2 (2 x " + std::to_string(e) + " px less)");
  }

  // Phase 6: a settings file with an error.
  load(u"[editor\ntab_size = 8\n");
  ctrlS();
  {
    const std::string message = Utf8FromUtf16(w.StatusMessage);
    check(message.starts_with("settings.toml:1:"), "a parse error names file and line: " + message);
    check(GetStatusText(w, 1) == w.StatusMessage, "in the message panel");
    check(w.Config.Settings.tab_size == 2 && w.Config.Settings.theme == u"light" && !w.Config.EditorTheme.IsDark,
          "and the previous settings stay");
  }

  // Phase 7: the rewritten settings file.
  load(u"version = 1\n[ui]\ntheme = 'light'\n");
  ctrlS();
  // Closed and opened again so that the text checked comes from the completed file and not from
  // the three lines just loaded.
  RunCommand(w, kCmdFileClose);
  PumpEventsFor(host, 30);
  RunCommand(w, kCmdSettingsFile);
  PumpEventsFor(host, 30);
  {
    const std::string t = text();
    check(SamePath(GetActivePath(w), S) && Contains(t, "theme = 'light'") && Contains(t, "\ntab_size = 4\n") &&
              Contains(t, "\n[[builds]]\n") && !Contains(t, "# tab_size"),
          "reopened, settings.toml sets every key at its value");
    check(editor() && !CodeView_IsModified(editor()), "and is unmodified");
  }

  // Phase 8: keybindings.toml in the editor.
  CompleteKeyBindingsFile(configDir);
  OpenFile(w, Utf16FromUtf8(K));
  PumpEventsFor(host, 30);
  check(SamePath(GetActivePath(w), K), "keybindings.toml opened as text");
  // DuplicateLine moves to a free chord, while DeleteLine takes the one FileSave has by default.
  // The clash has to be reported, and the other rebinding must apply all the same.
  load(u"format = 1\n[bindings]\nDuplicateLine = 'Primary+Shift+D'\nDeleteLine = 'Primary+S'\n");
  ctrlS();
  {
    check(BindingShortcut(w.Config.KeyBindings, kCmdDuplicateLine) == u"Primary+Shift+D", "the rebinding applied");
    const std::string message = Utf8FromUtf16(w.StatusMessage);
    check(Contains(message, "FileSave and DeleteLine share Primary+S"), "a shared chord is reported: " + message);
    check(GetShortcutText(w, kCmdDuplicateLine) == primary + u"+Shift+D", "the shortcut text shows the new chord");
  }
  // Compared with the count just before the key, so the number of lines in the file doesn't
  // matter. The second check uses the same base: the old chord must add nothing.
  const int64_t l = lines();
  PressKey(host, 100, kCtrlShift, 7);
  check(lines() == l + 1, "Ctrl+Shift+D duplicates now (" + std::to_string(l) + " -> " + std::to_string(lines()) + ")");
  ctrlD();
  check(lines() == l + 1, "and Ctrl+D does not");
  load(u"format = 1\n[bindings]\n");
  // Ctrl+S is still shared with DeleteLine at this moment, so the check below passes only if the
  // key goes on saving.
  ctrlS();
  check(BindingShortcut(w.Config.KeyBindings, kCmdDuplicateLine) == u"Primary+D", "an emptied file restores the defaults");
  RunCommand(w, kCmdFileClose);
  PumpEventsFor(host, 30);
  // The file saved above has no bindings in it, so it is filled in again before it is opened and
  // checked.
  CompleteKeyBindingsFile(configDir);
  OpenFile(w, Utf16FromUtf8(K));
  PumpEventsFor(host, 30);
  {
    const std::string t = text();
    check(SamePath(GetActivePath(w), K) && Contains(t, "\nDuplicateLine = 'Primary+D'\n") &&
              Contains(t, "\nFileSave = 'Primary+S'\n") && !Contains(t, "# FileSave"),
          "reopened, keybindings.toml lists every command at its chord");
  }

  // Phase 9: hidden status-bar cells.
  RunCommand(w, kCmdSettingsFile);
  PumpEventsFor(host, 30);
  load(u"version = 1\n[ui]\ntheme = 'light'\n[statusbar]\nshow_project = false\nshow_keys = false\n");
  ctrlS();
  {
    // Cells 4, 5 and 6 are Project, Settings and Keys. A hidden cell has width 0, and the one
    // between them must keep its width. The loop stops at the first rectangle it can't get, and
    // the check then fails.
    VXRECT r[3] = {};
    bool have = w.StatusBar1 != nullptr;
    for (int32_t i = 0; i < 3 && have; ++i) have = vxStatusBar_GetPanelRect(w.StatusBar1, 4 + i, &r[i]);
    const int32_t w4 = r[0].right - r[0].left, w5 = r[1].right - r[1].left, w6 = r[2].right - r[2].left;
    check(have && w4 == 0 && w6 == 0 && w5 > 0, "Project and Keys hidden, Settings shown: " + std::to_string(w4) +
                                                   " " + std::to_string(w5) + " " + std::to_string(w6));
  }

  // Phases 10 to 17.
  ConfigRun run{c, scale, w, host, configDir, S, K};
  LanguagePhases(run);
  MessageBoxPhase(run);
  ChinesePhases(run);
  StatusDialogPhase(run);
  ThemePhases(run);

  EndTestWindow(tw);
}

}  // namespace vx::selftest
