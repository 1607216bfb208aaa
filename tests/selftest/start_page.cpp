// The start page self-test: what a fresh window shows in place of the
// editor (its place, what it hides, the commands that stay live or greyed,
// the status cells and the title), its five rows with their key caps and
// icons, their layout and paint; then the page under the keyboard, giving
// way to a buffer and coming back, and its key caps following
// keybindings.toml.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/construct.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "mainwin/settings_apply.h"
#include "mainwin/startpage.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/picker_popup.h"
#include "panels/start_page.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "platform/version.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "dialogs/settings_dialog.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx::selftest {
namespace {

// SDL's left and right Ctrl bits together, 0x40 and 0x80.
constexpr uint16_t kCtrl = 0x00C0;

// The id is what gets tested; the name appears only in the failure message.
struct NamedCommand {
  int32_t id;
  const char* name;
};
// Commands that need no open document, so they must stay enabled while the start page shows.
constexpr NamedCommand kLive[] = {
    {1, "FileNew"},         {2, "FileOpen"},      {11, "Settings"},   {13, "KeyboardShortcuts"},
    {14, "ThemeFile"},      {15, "AppExit"},      {54, "ShowMenu"},   {55, "ShowExplorer"},
    {60, "OutputPane"},     {61, "OutputFloat"},  {87, "FormNewForm"}, {112, "BuildConfig"},
};
// Commands with nothing to act on in a fresh window. CycleFocus belongs here only while the output
// pane is hidden; the test shows the pane and expects it enabled.
constexpr NamedCommand kGreyed[] = {
    {5, "FileCloseAll"},       {8, "FileSaveAll"},       {3, "FileRecent"},      {105, "ProjectSaveAs"},
    {36, "SearchSymbol"},      {42, "FindInProject"},    {45, "GoBack"},         {46, "GoForward"},
    {64, "CycleFocus"},        {108, "Compile"},         {107, "BuildExecute"},  {109, "RebuildAll"},
    {110, "RunExe"},           {111, "RunArguments"},    {113, "NextDiagnostic"}, {114, "PrevDiagnostic"},
    {115, "StartDebugging"},   {123, "DeleteAllBreakpoints"},
};
struct ExpectedRow {
  int32_t command;
  const char16_t* label;
};
// The order counts: row i of the page is compared with entry i. The keyboard steps rely on it too,
// with Show Settings as row 4 and New File as row 0.
constexpr ExpectedRow kRows[] = {
    {1, u"New File"}, {13, u"Keyboard Shortcuts"}, {3, u"Open Recent"}, {2, u"Open File"}, {11, u"Show Settings"},
};

// A failed lookup gives an empty rectangle at 0,0. That can't pass the layout checks, which want
// the first row at least one pixel in from the page's edges.
VXRECT RowRect(StartPage* page, int32_t row) {
  Result<VXRECT> r = StartPageRowRect(page, row);
  return r.Ok() ? r.Value() : VXRECT{0, 0, 0, 0};
}
// Falls back to an empty rectangle like RowRect.
VXRECT KeycapsRect(StartPage* page, int32_t row) {
  Result<VXRECT> r = StartPageShortcutRect(page, row);
  return r.Ok() ? r.Value() : VXRECT{0, 0, 0, 0};
}

// Joins the caps the way a shortcut is written: Ctrl and N become Ctrl+N. An empty list gives an
// empty string, which the row check rejects.
std::u16string JoinKeys(const std::vector<std::u16string>& keys) {
  std::u16string out;
  for (size_t i = 0; i < keys.size(); ++i) out += (i ? u"+" : u"") + keys[i];
  return out;
}

bool SettingsDialogShown(MainWindow& w) { return w.SettingsDialog && w.SettingsDialog->form; }
// Runs inside the Settings dialog's modal loop and ends it, so that the key press which opened the
// dialog can return.
void CancelSettingsDialog(MainWindow& w) {
  if (w.SettingsDialog) CloseSettingsDialog(*w.SettingsDialog, kSettingsCancel);
}

}  // namespace

void TestStart(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "start: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  StartPage* page = w.StartPage.get();
  VX_WIDGET* P = page ? page->Node : nullptr;
  VX_WIDGET* root = host ? host->root : nullptr;
  const int64_t W = root ? root->width : 0, H = root ? root->height : 0;
  const int64_t statusH = StatusBarHeight(w), menuH = MenuBarHeight(w);
  // The page has to fill what the menu and status bars leave: a window 600 high with bars of 24
  // and 22 gives 554. The height is compared again after the find strip has closed.
  const int64_t expectedH = H - menuH - statusH;
  auto S = [&](int32_t n) { return vxForm_Scale(w.MainForm, n); };
  auto shown = [](VX_WIDGET* x) { return x && vxWidget_IsVisible(x); };
  auto buffers = [&] { return w.Docs.Buffers.size(); };

  // Phase 2: the start state.
  check(IsStartPageShown(w) && buffers() == 1 && TabStripHeight(w) == 0 && !shown(w.TabStrip),
        "start: shown at the start, one (blank) buffer, no tab strip");
  // The missing-page case prints -1 for each number, so the message can be built without touching
  // a null pointer.
  check(shown(P) && P->x == 0 && P->y == menuH && P->width == W && P->height == expectedH,
        "start: at " + N(P ? P->x : -1) + "," + N(P ? P->y : -1) + " " + N(P ? P->width : -1) + "x" +
            N(P ? P->height : -1) + ", want 0," + N(menuH) + " " + N(W) + "x" + N(expectedH));
  {
    EditBuffer* blank = w.Docs.Pane1Buffer;
    VX_WIDGET* editor = blank ? CodeView_GetEditor(&blank->View) : nullptr;
    // The blank buffer keeps its editor; only the view and its scroll bars are hidden.
    check(blank && editor && !shown(editor) && !shown(w.PaneVScroll[0]) && !shown(w.PaneHScroll[0]),
          "start: the blank buffer's view and its bars hidden");
  }
  {
    // The wrongly set commands are gathered by name, so two checks cover both tables and a failure
    // lists all the culprits.
    std::string notLive, live;
    for (const NamedCommand& cmd : kLive)
      if (!IsCommandEnabled(w, cmd.id)) notLive += std::string(cmd.name) + " ";
    for (const NamedCommand& cmd : kGreyed)
      if (IsCommandEnabled(w, cmd.id)) live += std::string(cmd.name) + " ";
    check(notLive.empty(), "start: what still acts is enabled; not: " + notLive);
    check(live.empty(), "start: what has nothing to act on is greyed; live: " + live);
  }
  {
    // What a build would take: an open buffer with a source file's name.
    bool source = false;
    // The blank start buffer is left out of the search and judged by the check below, which wants
    // it to exist and be untitled.
    for (EditBuffer* b : w.Docs.Buffers)
      if (b && b != w.Docs.BlankStartBuffer && !b->Path.empty() && IsSourceFileName(b->Path)) source = true;
    check(!source && w.Docs.BlankStartBuffer && IsUntitled(*w.Docs.BlankStartBuffer),
          "start: the hidden buffer is no source file");
  }
  // A second place for the keyboard is what makes Next Pane useful. The pane is hidden again at
  // once, because the focus and layout checks need the page as it was.
  ShowOutputPane(w, true);
  check(IsCommandEnabled(w, 64), "start: with the output pane up, Next Pane works");
  ShowOutputPane(w, false);
  PumpEventsFor(host, 30);
  check(P && vxHost_Focus(host) == P, "start: the panel has the focus");
  // Cells 0, 2, 7 and 8 describe a buffer and must be blank; cell 3 is the build configuration,
  // which holds without one.
  check(GetStatusText(w, 0).empty() && GetStatusText(w, 2).empty() && GetStatusText(w, 7).empty() &&
            GetStatusText(w, 8).empty() && GetStatusText(w, 3) == u"Debug",
        "start: the buffer's status panels empty, the build's not");
  {
    const char* t = host && host->window ? SDL_GetWindowTitle(host->window) : nullptr;
    const std::string title = t ? t : "";
    check(!title.empty() && title == Utf8FromUtf16(WindowTitle(u"")), "start: the title names no buffer: " + title);
  }

  // Phase 3: the rows.
  const int32_t n = page ? static_cast<int32_t>(page->Rows.size()) : 0;
  check(n == 5, "start: five rows (" + N(n) + ")");
  // The smaller of the two counts keeps the index inside both tables when the page has more or
  // fewer than five rows.
  for (int32_t i = 0; i < std::min(n, 5); ++i) {
    const StartPageRow row = page->Rows[static_cast<size_t>(i)];
    const std::u16string keys = JoinKeys(row.Keys);
    // The caps must match the shortcut text in force for the command, and having none at all is a
    // failure too.
    check(row.CommandId == kRows[i].command && row.Caption == kRows[i].label &&
              keys == GetShortcutText(w, row.CommandId) && !keys.empty(),
          "start: row " + N(i) + " '" + Utf8FromUtf16(row.Caption) + "' keys " + Utf8FromUtf16(keys));
    check(w.MessageIconFont && TTF_FontHasGlyph(w.MessageIconFont, static_cast<Uint32>(row.Glyph)),
          "start: QmIcons has row " + N(i) + "'s icon U+" + Hex(static_cast<uint32_t>(row.Glyph)));
  }
  // The first and last rows stand for the whole block in the centring and paint checks; the
  // stacking check covers those between.
  const VXRECT first = RowRect(page, 0), last = RowRect(page, n - 1);
  const int64_t u36 = S(36), u10 = S(10);
  const int64_t PW = P ? P->width : 0, PH = P ? P->height : 0;
  {
    // Left plus right minus the page's width is the left margin less the right one: a row from 251
    // to 550 in a page of 800 gives 1. One pixel either way is allowed, since an odd remainder
    // can't be halved.
    const int64_t dx = int64_t(first.left) + first.right - PW, dy = int64_t(first.top) + last.bottom - PH;
    check(first.left >= 1 && first.top >= 1 && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1,
          "start: centred: " + N(first.left) + " left " + N(PW - first.right) + " right, " + N(first.top) +
              " above " + N(PH - last.bottom) + " below");
  }
  {
    bool stacked = true, caps = true;
    for (int32_t j = 0; j < n; ++j) {
      const VXRECT r = RowRect(page, j), k = KeycapsRect(page, j);
      // Each top is worked out from the first row, not from the one before: at scale 1, row 2
      // starts 72 below row 0. Any gap or overlap therefore shows.
      stacked = stacked && r.top == first.top + j * u36 && r.bottom - r.top == u36 && r.left == first.left &&
                r.right == first.right;
      // The caps end exactly 10 scaled units from the row's right edge, and must start more than
      // that from its left.
      caps = caps && k.right == r.right - u10 && k.left > r.left + u10 && k.top >= r.top && k.bottom <= r.bottom;
    }
    check(stacked, "start: the rows stacked, one height, one width");
    check(caps, "start: each row's keycaps end at its right, inside it");
  }
  // The pixel checks below read the rendered frame, so it is drawn after the focus and pane
  // changes above.
  if (host) vxHost_Render(host, false);
  {
    const int32_t px0 = P ? P->x : 0, py0 = P ? P->y : 0;
    // The pixel lies just inside the page's corner. The top byte is masked off here and in the
    // theme's colour, so only red, green and blue are compared.
    const uint32_t px = ReadPixelAt(host, px0 + 2, py0 + 2) & 0xFFFFFF;
    const uint32_t bg = static_cast<uint32_t>(w.Config.EditorTheme.bg) & 0xFFFFFF;
    check(P && px == bg, "start: the editor's background (&h" + Hex(px) + ")");
    // Row rectangles are relative to the page, so its position is added to get window coordinates.
    const int32_t tones = CountColorsInRect(host, px0 + first.left, py0 + first.top, first.right - first.left,
                                            last.bottom - first.top, nullptr);
    check(tones >= 3, "start: the rows are drawn");
  }

  // Phase 4: keys on the panel.
  SimTextInput(host, u"x");
  PumpEventsFor(host, 30);
  PressKey(host, 92, kCtrl, 49);
  PressKey(host, 101, kCtrl, 8);
  PressKey(host, 119, kCtrl, 26);
  {
    EditBuffer* blank = w.Docs.Pane1Buffer;
    // Each key has its own sign of having acted: text in the blank buffer, a second pane, an open
    // picker, or a closed buffer.
    check(IsStartPageShown(w) && buffers() == 1 && blank && CodeView_GetLength(&blank->View) == 0 &&
              !w.Docs.Pane2Buffer && !(w.Picker && IsPickerOpen(w.Picker.get())),
          "start: typing, Ctrl+\\, Ctrl+E and Ctrl+W did nothing");
  }
  PressKey(host, SDLK_DOWN, 0, 81);
  PressKey(host, SDLK_DOWN, 0, 81);
  // The first Down selects row 0 and the second row 1, so no row was current before.
  check(page && page->CurrentRow == 1, "start: Down twice: row 1 (" + N(page ? page->CurrentRow : -1) + ")");
  // Three more presses go from row 1 to row 4, Show Settings, which Enter then opens.
  for (int i = 0; i < 3; ++i) PressKey(host, SDLK_DOWN, 0, 81);
  {
    // The dialog is modal: a bounded wait inside its loop ends it. The check
    // holds only when the dialog really opened and was ended.
    const std::string label = "start: Enter on Settings ran the Settings dialog";
    // Posted before Enter is pressed, because that press returns only when the dialog's modal loop
    // has ended.
    const uint64_t wait = PostWhenOpen(w, label, SettingsDialogShown, CancelSettingsDialog);
    PressKey(host, 13, 0, 40);
    // The wait is judged only if the dialog is gone and the page still shows; otherwise the state
    // itself is the failure.
    if (!w.SettingsDialog && IsStartPageShown(w)) {
      CheckWaitActed(c, scale, wait);
    } else {
      // Drops the pending wait so that it can't act on a dialog opened by a later step.
      CancelWaits(w);
      check(false, label + (w.SettingsDialog ? ": the dialog is still held" : ": the start page went"));
    }
  }

  // Phase 5: the blank buffer gives way and comes back.
  RunCommand(w, 12);
  // The count is still one: the opened file replaced the blank buffer, where a second buffer would
  // have made it two.
  check(!IsStartPageShown(w) && buffers() == 1 && SamePath(GetActivePath(w), SettingsFilePath(w)) && !shown(P) &&
            TabStripHeight(w) > 0,
        "start: Open settings.toml put it in the blank's place, tabs back");
  // The find strip is left open on purpose for the next step, where closing the last buffer has to
  // close the strip as well.
  PressKey(host, 102, kCtrl, 9);
  check(w.FindBar && w.FindBar->Visible, "start: Ctrl+F in settings.toml opened the find strip");
  PressKey(host, 119, kCtrl, 26);
  // The full height shows that neither the tab strip nor the find strip still takes room from the
  // page.
  check(IsStartPageShown(w) && buffers() == 1 && shown(P) && vxHost_Focus(host) == P &&
            !(w.FindBar && w.FindBar->Visible) && P->height == expectedH,
        "start: closing the last buffer brought it back, focused, the strip closed");
  PressKey(host, 110, kCtrl, 17);
  // The text read further down must be exactly y, so this Enter may not leave a line break in the
  // new buffer.
  PressKey(host, 13, 0, 40);
  {
    EditBuffer* active = GetActiveBuffer(w);
    CodeView* v = GetActiveEditor(w);
    check(!IsStartPageShown(w) && buffers() == 1 && active && IsUntitled(*active) && v &&
              vxHost_Focus(host) == CodeView_GetEditor(v),
          "start: Ctrl+N: one untitled buffer, focused");
  }
  SimTextInput(host, u"y");
  PumpEventsFor(host, 30);
  {
    CodeView* v = GetActiveEditor(w);
    const std::string text = v ? Utf8FromUtf16(CodeView_GetText(v)) : std::string();
    check(text == "y", "start: and typed into: '" + text + "'");
  }
  // The typed y makes the buffer unsaved, so Ctrl+W asks; the answer has to be waiting before the
  // key is pressed.
  QueueAskAnswer(kIdDontSave);
  PressKey(host, 119, kCtrl, 26);
  check(IsStartPageShown(w), "start: closed unsaved: the panel again");
  AskQueue = {};

  // Phase 6: the key caps follow keybindings.toml.
  const std::string K = KeyBindingsFilePath(w);
  std::string text = ReadTestFile(K);
  const std::string from = "FileNew = 'Primary+N'", to = "FileNew = 'Primary+Alt+J'";
  check(text.find(from) != std::string::npos, "start: keybindings.toml binds FileNew");
  // Replaces each occurrence and goes on searching after the new text, so the loop always moves
  // forward and ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  // Written before the reload, which takes the bindings from the file.
  WriteTestFile(K, text);
  ReloadKeyBindings(w);
  {
    std::string caps;
    if (page && !page->Rows.empty())
      for (const std::u16string& key : page->Rows[0].Keys) caps += "[" + Utf8FromUtf16(key) + "]";
    // The first cap's name depends on the platform, so it is asked for and not spelled out; where
    // it is Ctrl, the caps read [Ctrl][Alt][J].
    check(caps == "[" + Utf8FromUtf16(PrimaryModifierName()) + "][Alt][J]",
          "start: New File's keys follow the file: " + caps);
  }

  // Clears the unsaved state of whatever is still open, so that ending the window raises no
  // question.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
