// The Keyboard Shortcuts dialog and the Assign Shortcut dialog: the list of
// every command, the filter typed into its box, conflicts found and painted,
// switched-off defaults, Reset, OK and Cancel, and chords captured from real
// key presses, the modifier switches and the key list.
#include "keysdlg/keys_dialog.h"

#include <vector>

#include "../dialogs/dialog_fixture.h"
#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxToggle/vxToggle.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace dlgtest {
namespace keys_dialog_test {

constexpr int64_t kFileNew = 1, kFileOpen = 2, kFileRename = 9, kShowMenu = 54;

class KeysDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    vx::InitKeyBindings(live);
  }
  void TearDown() override {
    Close();
    DialogTest::TearDown();
  }
  // Destroys the Keys dialog, and the Assign dialog it holds.
  virtual void Close() {
    if (!dialog) return;
    DestroyKeysDialog(*dialog);
    delete dialog;
    dialog = nullptr;
  }
  KeysDialog& Open() {
    dialog = new KeysDialog{};
    vx::InitKeyBindings(dialog->Bindings);
    ShowKeysDialog(*dialog, owner, live);
    EXPECT_NE(dialog->Form, nullptr);
    Pump();
    return *dialog;
  }
  int32_t IndexOf(int64_t commandId) { return static_cast<int32_t>(dialog->Bindings.byId.at(commandId)); }
  const vx::KeyBinding& Binding(int64_t commandId) { return dialog->Bindings.bindings[IndexOf(commandId)]; }
  // The binding indexes of the rows shown, in order.
  std::vector<int32_t> Shown() {
    std::vector<int32_t> out;
    for (int64_t r = 0; r < vxListTree_GetCount(dialog->List); ++r)
      out.push_back(static_cast<int32_t>(vxListTree_GetItemData(dialog->List, r)));
    return out;
  }
  int64_t RowOf(int64_t commandId) {
    const std::vector<int32_t> rows = Shown();
    for (size_t r = 0; r < rows.size(); ++r)
      if (rows[r] == IndexOf(commandId)) return static_cast<int64_t>(r);
    return -1;
  }

  vx::KeyBindings live;
  KeysDialog* dialog = nullptr;
};

TEST_F(KeysDialogTest, ListsEveryCommandWithItsFourTexts) {
  (void)vx::SetUserShortcut(live, kFileRename, u"Primary+Alt+R");
  vx::SetRemoved(live, kShowMenu, true);
  KeysDialog& d = Open();
  ASSERT_EQ(vxListTree_GetCount(d.List), static_cast<int64_t>(vx::BindingCount(d.Bindings)));
  EXPECT_EQ(vxListTree_GetCount(d.List), 128);
  EXPECT_EQ(vxHost_Focus(d.Form->Host), d.FilterBox);
  struct Case {
    int64_t id;
    std::u16string category, description, defaultKeys, userKeys;
  } cases[] = {
      // Shown as the menus show them: Ctrl for the stored Primary.
      {kFileNew, u"File", u"New...", u"Ctrl+N", u"(none)"},
      {kFileRename, u"File", u"Rename...", u"(none)", u"Ctrl+Alt+R"},  // copied from the live bindings
      {kShowMenu, u"View", u"Menu Bar", u"Ctrl+Shift+M (disabled)", u"(none)"},
  };
  for (const Case& c : cases) {
    const size_t n = static_cast<size_t>(IndexOf(c.id));
    EXPECT_EQ(CategoryText(d, n), c.category);
    EXPECT_EQ(DescriptionText(d, n), c.description);
    EXPECT_EQ(DefaultKeysText(d, n), c.defaultKeys);
    EXPECT_EQ(UserKeysText(d, n), c.userKeys);
    const int64_t row = RowOf(c.id);
    EXPECT_EQ(vxListTree_GetItemText(d.List, row), c.category);
    EXPECT_EQ(vxListTree_GetCellText(d.List, row, 1), c.description);
    EXPECT_EQ(vxListTree_GetCellText(d.List, row, 2), d.Bindings.bindings[n].defaultShortcut);  // the raw text
    EXPECT_EQ(vxListTree_GetCellText(d.List, row, 3), c.userKeys);
  }
  EXPECT_EQ(DefaultKeysText(d, 999), u"");
  EXPECT_EQ(UserKeysText(d, 999), u"");
  EXPECT_EQ(vxListTree_GetCurSel(d.List), 0);
  Shot(d.Form->Host, "keys_dialog");
}

TEST_F(KeysDialogTest, FilterTypedIntoItsBoxMatchesAnyShownText) {
  vx::SetRemoved(live, kFileOpen, true);
  KeysDialog& d = Open();
  struct Case {
    const char* typed;
    std::vector<int64_t> mustShow;
    std::vector<int64_t> mustHide;
  } cases[] = {
      {"menu bar", {kShowMenu}, {kFileNew}},
      {"none", {kFileRename, kFileNew}, {}},  // "(none)" under User Keys
      {"disabled", {kFileOpen}, {kFileNew}},
      {"CTRL+N", {kFileNew}, {kFileOpen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    vxTextBox_SetText(d.FilterBox, u"");
    Focus(d.FilterBox);
    Type(d.Form->Host, c.typed);
    EXPECT_EQ(d.FilterText, vx::U16(c.typed));
    for (int64_t id : c.mustShow) EXPECT_GE(RowOf(id), 0) << id;
    for (int64_t id : c.mustHide) EXPECT_EQ(RowOf(id), -1) << id;
    for (int32_t n : Shown()) EXPECT_TRUE(MatchesFilter(d, static_cast<size_t>(n)));
  }
}

TEST_F(KeysDialogTest, SelectionSurvivesAFilterThatStillMatches) {
  KeysDialog& d = Open();
  vxListTree_SetCurSel(d.List, RowOf(kShowMenu));
  Focus(d.FilterBox);
  Type(d.Form->Host, "menu");
  EXPECT_EQ(SelectedBinding(d), IndexOf(kShowMenu));
  Type(d.Form->Host, "zzz-nothing");
  EXPECT_EQ(vxListTree_GetCount(d.List), 0);
  EXPECT_EQ(SelectedBinding(d), -1);
  vxTextBox_SetText(d.FilterBox, u"");
  Focus(d.FilterBox);
  Type(d.Form->Host, "file");
  EXPECT_EQ(vxListTree_GetCurSel(d.List), 0);  // nothing remembered: the first row
}

TEST_F(KeysDialogTest, ConflictsAreFoundAndClearedWhenTheOtherDefaultIsOff) {
  (void)vx::SetUserShortcut(live, kFileNew, u"Primary+O");  // FileOpen's default
  KeysDialog& d = Open();
  const size_t news = static_cast<size_t>(IndexOf(kFileNew)), opens = static_cast<size_t>(IndexOf(kFileOpen));
  EXPECT_EQ(d.Conflicts[news], 1);
  EXPECT_EQ(d.Conflicts[opens], 1);
  EXPECT_EQ(d.Conflicts[static_cast<size_t>(IndexOf(kShowMenu))], 0);
  EXPECT_EQ(ConflictMessage(d, u"Primary+O", IndexOf(kFileNew)), u"Conflict: Open... (Ctrl+O)");
  EXPECT_EQ(ConflictMessage(d, u"Primary+O", IndexOf(kFileOpen)), u"Conflict: New... (Ctrl+O)");
  EXPECT_EQ(ConflictMessage(d, u"", -1), u"");
  // The red cells: FileNew's User Keys and FileOpen's Default Keys.
  vxHost_Render(d.Form->Host, false);
  const uint32_t error = vxWidget_ControlTheme(d.List).Error;
  auto redIn = [&](int64_t row) {
    VXRECT r{};
    vxWidget_WindowRect(d.List, &r);
    const int32_t rowH = static_cast<int32_t>(vxListTree_GetRowHeightPx(d.List));
    const int32_t top = r.top + static_cast<int32_t>(vxListTree_GetHeaderHeight(d.List)) + 1 + rowH * static_cast<int32_t>(row);
    SDL_Surface* s = vxScreenshot_Capture(d.Form->Host);
    int n = 0;
    for (int32_t y = top; y < top + rowH; ++y)
      for (int32_t x = r.left + (r.right - r.left) / 2; x < r.right; ++x)
        if ((vxScreenshot_Pixel(s, x, y) & 0xFFFFFF) == (error & 0xFFFFFF)) ++n;
    SDL_DestroySurface(s);
    return n;
  };
  EXPECT_GT(redIn(RowOf(kFileNew)), 0);
  EXPECT_GT(redIn(RowOf(kFileOpen)), 0);
  EXPECT_EQ(redIn(RowOf(kFileRename)), 0);
  Shot(d.Form->Host, "keys_conflict");
  vx::SetRemoved(d.Bindings, kFileOpen, true);
  RefreshKeyCells(d);
  EXPECT_EQ(d.Conflicts[news], 0);
  EXPECT_EQ(d.Conflicts[opens], 0);
  vxHost_Render(d.Form->Host, false);
  EXPECT_EQ(redIn(RowOf(kFileNew)), 0);
}

TEST_F(KeysDialogTest, ResetRestoresTheDefaultAndTheRowStays) {
  (void)vx::SetUserShortcut(live, kShowMenu, u"F9");
  vx::SetRemoved(live, kShowMenu, true);
  KeysDialog& d = Open();
  Focus(d.FilterBox);
  Type(d.Form->Host, "F9");
  ASSERT_EQ(RowOf(kShowMenu), 0);
  vxListTree_SetCurSel(d.List, 0);
  Click(d.ResetButton);
  EXPECT_EQ(Binding(kShowMenu).userShortcut, u"");
  EXPECT_FALSE(Binding(kShowMenu).removed);
  EXPECT_EQ(RowOf(kShowMenu), 0);  // no longer matches "F9", still listed
  EXPECT_EQ(vxListTree_GetCellText(d.List, 0, 3), u"(none)");
  EXPECT_TRUE(vxWidget_Contains(d.List, vxHost_Focus(d.Form->Host)));
}

TEST_F(KeysDialogTest, OkHandsTheCopyBackAndCancelOrCloseDiscardIt) {
  for (int way : {0, 1, 2}) {
    SCOPED_TRACE(way);
    KeysDialog& d = Open();
    if (way == 0) QueueClick(d.OkButton);
    else if (way == 1) QueueClick(d.CancelButton);
    else QueueClose(d.Form->Host);
    EXPECT_EQ(RunKeysDialog(d), way == 0);
    EXPECT_FALSE(d.Running);
    DestroyKeysDialog(d);
    delete dialog;
    dialog = nullptr;
  }
}

// Enter typed in the filter box answers OK, as in any dialog with an OK
// button; Escape there cancels.
TEST_F(KeysDialogTest, EnterInTheFilterAnswersOkAndEscapeCancels) {
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE}) {
    SCOPED_TRACE(key);
    KeysDialog& d = Open();
    VX_HOST* h = d.Form->Host;
    EXPECT_EQ(vxHost_Focus(h), d.FilterBox);
    Type(h, "find");
    EXPECT_EQ(d.FilterText, u"find");
    QueueKey(h, key);
    QueueKey(h, SDLK_ESCAPE);  // ends the loop should Enter be ignored
    EXPECT_EQ(RunKeysDialog(d), key != SDLK_ESCAPE);
    EXPECT_FALSE(d.Running);
    DestroyKeysDialog(d);
    delete dialog;
    dialog = nullptr;
  }
}

// Answers the Assign Shortcut dialog from inside its modal loop:
// Ctrl+Shift+F12, then OK.
void AnswerAssign(void* data) {
  auto* d = static_cast<KeysDialog*>(data);
  if (!d->Assign || !d->Assign->Form) return;
  VX_HOST* h = d->Assign->Form->Host;
  DialogTest::QueueKey(h, SDLK_F12, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  DialogTest::QueueClick(d->Assign->OkButton);
}

// Ends a loop the answer did not end, so a fault fails the test instead of hanging it.
void GiveUp(int32_t, void* data) {
  auto* d = static_cast<KeysDialog*>(data);
  if (d->Assign && d->Assign->Form) vxForm_EndModal(d->Assign->Form, 0);
}

TEST_F(KeysDialogTest, ModifyRunsTheAssignDialogAndStoresItsChord) {
  KeysDialog& d = Open();
  vxListTree_SetCurSel(d.List, RowOf(kFileRename));
  QueueClick(d.ModifyButton);
  ASSERT_TRUE(vxApp_Post(AnswerAssign, &d));  // runs once the Assign dialog's loop runs
  const int32_t timer = vxApp_SetTimer(3000, GiveUp, &d);
  Pump();
  vxApp_KillTimer(timer);
  EXPECT_EQ(d.Assign, nullptr);
  EXPECT_EQ(Binding(kFileRename).userShortcut, u"Primary+Shift+F12");
  EXPECT_EQ(vxListTree_GetCellText(d.List, RowOf(kFileRename), 3), u"Ctrl+Shift+F12");
  EXPECT_TRUE(vxWidget_Contains(d.List, vxHost_Focus(d.Form->Host)));
}

// A chord pressed, then Enter as a user confirms it: Enter on its own
// answers OK with the chord just pressed; Enter held with a modifier is a
// chord of its own, and the dialog stays until OK is clicked.
struct EnterAnswer {
  KeysDialog* dialog = nullptr;
  SDL_Keycode enter = SDLK_RETURN;
  SDL_Keymod mod = SDL_KMOD_NONE;
  bool stayedOpen = false;
};

void ClickOkIfStillOpen(void* data) {
  auto* a = static_cast<EnterAnswer*>(data);
  AssignShortcut* r = a->dialog->Assign;
  if (!r || !r->Form || !r->Running) return;
  a->stayedOpen = true;
  DialogTest::QueueClick(r->OkButton);
}

void ChordThenEnter(void* data) {
  auto* a = static_cast<EnterAnswer*>(data);
  AssignShortcut* r = a->dialog->Assign;
  if (!r || !r->Form) return;
  VX_HOST* h = r->Form->Host;
  DialogTest::QueueKey(h, SDLK_F12, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  DialogTest::QueueKey(h, a->enter, a->mod);
  vxApp_Post(ClickOkIfStillOpen, a);
}

TEST_F(KeysDialogTest, EnterAloneAnswersAssignWithThePressedChord) {
  struct Case {
    SDL_Keycode enter;
    SDL_Keymod mod;
    const char16_t* stored;
    bool stays;
  } cases[] = {
      {SDLK_RETURN, SDL_KMOD_NONE, u"Primary+Shift+F12", false},
      {SDLK_KP_ENTER, SDL_KMOD_NONE, u"Primary+Shift+F12", false},
      {SDLK_RETURN, SDL_KMOD_LCTRL, u"Primary+Enter", true},
      {SDLK_RETURN, SDL_KMOD_LALT, u"Alt+Enter", true},
      {SDLK_RETURN, SDL_KMOD_LSHIFT, u"Shift+Enter", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::U8(c.stored) + (c.enter == SDLK_KP_ENTER ? " (keypad)" : ""));
    KeysDialog& d = Open();
    vxListTree_SetCurSel(d.List, RowOf(kFileRename));
    EnterAnswer answer{&d, c.enter, c.mod};
    QueueClick(d.ModifyButton);
    ASSERT_TRUE(vxApp_Post(ChordThenEnter, &answer));
    const int32_t timer = vxApp_SetTimer(3000, GiveUp, &d);
    Pump();
    vxApp_KillTimer(timer);
    EXPECT_EQ(d.Assign, nullptr);
    EXPECT_EQ(answer.stayedOpen, c.stays);
    EXPECT_EQ(Binding(kFileRename).userShortcut, c.stored);
    EXPECT_TRUE(vxWidget_Contains(d.List, vxHost_Focus(d.Form->Host)));
    Close();
  }
}

// ---- Assign Shortcut ----------------------------------------------------------------

class AssignTest : public KeysDialogTest {
 protected:
  AssignShortcut& OpenAssign(int64_t commandId) {
    Open();
    record = new AssignShortcut{};
    ShowAssignShortcutDialog(*record, *dialog, IndexOf(commandId));
    EXPECT_NE(record->Form, nullptr);
    dialog->Assign = record;  // as Modify does, so the Keys dialog owns it
    Pump();
    return *record;
  }
  std::u16string Status() { return vxLabel_GetText(record->StatusLabel); }
  void Close() override {
    record = nullptr;  // the Keys dialog frees it
    KeysDialogTest::Close();
  }
  AssignShortcut* record = nullptr;
};

TEST_F(AssignTest, PressedChordsBecomeCanonicalTextsOrAreRefused) {
  AssignShortcut& a = OpenAssign(kFileRename);
  ASSERT_EQ(vxHost_Focus(a.Form->Host), a.CaptureBox);
  EXPECT_TRUE(a.Focused);
  const std::u16string needsModifier = u"A letter or digit needs Primary, Alt or Shift.";
  const std::u16string notAKey = u"That key cannot be used as a shortcut.";
  const std::u16string taken = u"Conflict: Next Pane (Ctrl+Tilde)";
  struct Case {
    SDL_Keycode key;
    SDL_Keymod mod;
    std::u16string text;   // the shortcut afterwards
    std::u16string error;  // the refusal, "" when accepted
    const std::u16string* status = nullptr;  // the status line when it is not the refusal
  } cases[] = {
      {SDLK_F12, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT), u"Primary+Shift+F12", u""},
      {SDLK_A, SDL_KMOD_NONE, u"Primary+Shift+F12", needsModifier},
      {SDLK_7, SDL_KMOD_NONE, u"Primary+Shift+F12", needsModifier},
      {SDLK_LCTRL, SDL_KMOD_LCTRL, u"Primary+Shift+F12", needsModifier},  // a modifier alone changes nothing
      {SDLK_A, SDL_KMOD_LSHIFT, u"Shift+A", u""},
      {SDLK_F13, SDL_KMOD_NONE, u"Shift+A", notAKey},
      {SDLK_DELETE, SDL_KMOD_NONE, u"DEL", u""},
      {SDLK_GRAVE, SDL_KMOD_LCTRL, u"Primary+Tilde", u"", &taken},
      {SDLK_K, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT), u"Primary+Alt+K", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::U8(c.text));
    Key(a.Form->Host, c.key, c.mod);
    EXPECT_EQ(a.ShortcutText, c.text);
    EXPECT_EQ(a.ErrorText, c.error);
    EXPECT_EQ(Status(), c.status ? *c.status : c.error);
  }
  // The switches and the key list follow the last chord.
  EXPECT_TRUE(vxToggle_GetChecked(a.PrimaryToggle));
  EXPECT_TRUE(vxToggle_GetChecked(a.AltToggle));
  EXPECT_FALSE(vxToggle_GetChecked(a.ShiftToggle));
  EXPECT_EQ(vxListTree_GetItemText(a.KeyList, vxListTree_GetCurSel(a.KeyList)), u"K");
  VX_EVENT escape{};
  escape.kind = VX_EV_KEYDOWN;
  escape.key = SDLK_ESCAPE;
  EXPECT_FALSE(CheckShortcutKey(a, &escape));  // passes on to the dialog
}

TEST_F(AssignTest, ARefusalFlashesTheFrameForAMoment) {
  AssignShortcut& a = OpenAssign(kFileRename);
  Key(a.Form->Host, SDLK_B);
  EXPECT_TRUE(a.ErrorFlash);
  vxHost_Render(a.Form->Host, false);
  Shot(a.Form->Host, "assign_refused");
  const Uint64 end = SDL_GetTicks() + 2000;
  while (a.ErrorFlash && SDL_GetTicks() < end) {
    Pump();
    SDL_Delay(5);
  }
  EXPECT_FALSE(a.ErrorFlash);
  EXPECT_EQ(a.ShortcutText, u"");
}

TEST_F(AssignTest, SwitchesAndTheKeyListBuildTheChord) {
  AssignShortcut& a = OpenAssign(kFileRename);
  EXPECT_EQ(vxLabel_GetText(a.DefaultLine), u"Default Keys: (no default)");
  EXPECT_TRUE(a.CaretOn);  // no shortcut yet: the prompt's caret blinks
  Click(a.PrimaryToggle);
  Click(a.AltToggle);
  Click(a.ShiftToggle);
  EXPECT_EQ(a.ShortcutText, u"");  // still "None" in the key list
  int64_t f12 = -1;
  for (int64_t r = 0; r < vxListTree_GetCount(a.KeyList); ++r)
    if (vxListTree_GetItemText(a.KeyList, r) == u"F12") f12 = r;
  ASSERT_GT(f12, 0);
  vxListTree_SetCurSel(a.KeyList, f12);
  ReadChordFromControls(a);  // what the list's selection callback does
  EXPECT_EQ(a.ShortcutText, u"Primary+Alt+Shift+F12");
  EXPECT_FALSE(a.CaretOn);
  Click(a.AltToggle);
  EXPECT_EQ(a.ShortcutText, u"Primary+Shift+F12");
  // "None" empties the shortcut whatever the switches say.
  Focus(a.KeyList);
  Key(a.Form->Host, SDLK_HOME);
  EXPECT_EQ(vxListTree_GetCurSel(a.KeyList), 0);
  EXPECT_EQ(a.ShortcutText, u"");
  Focus(a.CaptureBox);
  EXPECT_TRUE(a.CaretOn);
  Click(a.DisableToggle);
  EXPECT_TRUE(a.DisableDefault);
  Shot(a.Form->Host, "assign_shortcut");
}

// The key of a shortcut the binding has already sits far down the key
// list; it must be in sight when the dialog opens, not only once it changes.
TEST_F(AssignTest, TheKeyOfTheShortcutInForceIsInSightWhenTheDialogOpens) {
  ASSERT_TRUE(vx::SetUserShortcut(live, kFileRename, u"Primary+Alt+S"));
  AssignShortcut& a = OpenAssign(kFileRename);
  const int64_t row = vxListTree_GetCurSel(a.KeyList);
  ASSERT_EQ(vxListTree_GetItemText(a.KeyList, row), u"S");
  const int64_t top = vxListTree_GetTopItem(a.KeyList);
  const int64_t page = a.KeyList->height / vxListTree_GetRowHeightPx(a.KeyList);
  EXPECT_LE(top, row);
  EXPECT_LT(row, top + page) << "top row " << top << ", " << page << " rows in sight";
}

TEST_F(AssignTest, TheConflictLineNamesAnotherCommandButNeverItself) {
  AssignShortcut& a = OpenAssign(kFileNew);
  EXPECT_EQ(vxLabel_GetText(a.DefaultLine), u"Default Keys: Ctrl+N");
  Key(a.Form->Host, SDLK_O, SDL_KMOD_LCTRL);
  EXPECT_EQ(Status(), u"Conflict: Open... (Ctrl+O)");
  Key(a.Form->Host, SDLK_N, SDL_KMOD_LCTRL);
  EXPECT_EQ(a.ShortcutText, u"Primary+N");
  EXPECT_EQ(Status(), u"");
}

TEST_F(AssignTest, FinishAssignAppliesOkAndIgnoresCancel) {
  (void)vx::SetUserShortcut(live, kFileNew, u"F7");
  vx::SetRemoved(live, kFileNew, true);
  struct Case {
    bool reset;
    bool ok;
    std::u16string user;
    bool removed;
  } cases[] = {
      {true, true, u"", false},     // Reset then OK: the default applies again
      {true, false, u"F7", true},   // Cancel leaves the binding alone
      {false, true, u"F8", true},   // a new chord with the default still off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::U8(c.user));
    AssignShortcut& a = OpenAssign(kFileNew);
    EXPECT_EQ(a.ShortcutText, u"F7");
    EXPECT_TRUE(a.DisableDefault);
    EXPECT_TRUE(vxToggle_GetChecked(a.DisableToggle));
    if (c.reset) {
      Click(a.ResetButton);
      EXPECT_EQ(vxHost_Focus(a.Form->Host), a.CaptureBox);
    } else {
      Key(a.Form->Host, SDLK_F8);
    }
    FinishAssign(*dialog, c.ok);
    EXPECT_EQ(dialog->Assign, nullptr);
    EXPECT_EQ(Binding(kFileNew).userShortcut, c.user);
    EXPECT_EQ(Binding(kFileNew).removed, c.removed);
    Close();
  }
}

// The list's column headings read whole in every shipped language.
TEST_F(KeysDialogTest, TheColumnHeadingsReadWholeInEveryShippedLanguage) {
  vx::RegisterBuiltInDataFiles();
  for (const char16_t* code : {u"en", u"de", u"fr", u"es", u"zh"}) {
    SCOPED_TRACE(vx::U8(code));
    const vx::AppliedLanguage applied = vx::ApplyLanguage(code, "");
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
    KeysDialog& d = Open();
    VX_WIDGET* header = vxListTree_GetHeader(d.List);
    TTF_Font* font = vxListTree_GetHeaderFont(d.List);
    if (!font) font = vxForm_Font(d.Form, VXFONT_UI);
    const int64_t pad = vxColumnHeader_GetPadding(header);
    for (int64_t c = 0; c < vxListTree_GetColumnCount(d.List); ++c) {
      const std::u16string text = vxListTree_GetColumnText(d.List, c);
      EXPECT_LE(vxFont_UTextWidth(font, text) + 2 * pad, vxColumnHeader_GetColumnWidth(header, c)) << vx::U8(text);
    }
    Close();
  }
  vx::SetLanguage({});
}

// The default-keys row is read whole in every shipped language: German
// users saw "Standardtasten: (kein Stan..." beside "Standard deaktivieren".
// A row that does not fit widens the window.
TEST_F(AssignTest, TheDefaultKeysRowIsWholeInEveryShippedLanguage) {
  vx::RegisterBuiltInDataFiles();
  const struct {
    const char16_t* code;
    std::u16string noDefault, withDefault;  // Rename has none, Open has Ctrl+O
  } languages[] = {
      {u"en", u"Default Keys: (no default)", u"Default Keys: Ctrl+O"},
      {u"de", u"Standardtasten: (kein Standard)", u"Standardtasten: Ctrl+O"},
      {u"fr", u"Touches par d\u00E9faut : (pas de d\u00E9faut)", u"Touches par d\u00E9faut : Ctrl+O"},
      {u"es", u"Teclas predeterminadas: (sin predeterminado)", u"Teclas predeterminadas: Ctrl+O"},
      {u"zh", u"\u9ED8\u8BA4\u6309\u952E\uFF1A\uFF08\u65E0\u9ED8\u8BA4\u503C\uFF09",
       u"\u9ED8\u8BA4\u6309\u952E\uFF1ACtrl+O"},
  };
  for (const auto& language : languages) {
    const vx::AppliedLanguage applied = vx::ApplyLanguage(language.code, "");
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
    for (int64_t command : {kFileRename, kFileOpen}) {
      SCOPED_TRACE(vx::U8(language.code) + (command == kFileRename ? " Rename" : " Open"));
      AssignShortcut& a = OpenAssign(command);
      EXPECT_EQ(vxLabel_GetText(a.DefaultLine), command == kFileRename ? language.noDefault : language.withDefault);
      for (VX_WIDGET* label : {a.DefaultLine, a.DisableLabel}) {
        int32_t w = 0, h = 0;
        vxLabel_MeasureText(label, &w, &h);
        EXPECT_LE(w, label->width) << vx::U8(vxLabel_GetText(label));
      }
      EXPECT_LE(a.DefaultLine->x + a.DefaultLine->width, a.DisableLabel->x);
      EXPECT_LE(a.DisableLabel->x + a.DisableLabel->width, a.DisableToggle->x);
      EXPECT_LE(a.DisableToggle->x + a.DisableToggle->width, vxForm_Widget(a.Form)->width);
      if (vx::U8(language.code) == "es" && command == kFileRename) {
        vxHost_Render(a.Form->Host, false);
        Shot(a.Form->Host, "assign_shortcut_es");
      }
      Close();
    }
  }
  vx::SetLanguage({});
}


// A caption cut short is what a user of a longer language than English sees
// first ("Zurücks...", "Abbrec..." in German): every button of both dialogs
// is as wide as its caption needs, in every shipped language.
TEST_F(AssignTest, ButtonsFitTheirCaptionsInEveryShippedLanguage) {
  vx::RegisterBuiltInDataFiles();
  for (const char16_t* code : {u"en", u"de", u"fr", u"es", u"zh"}) {
    SCOPED_TRACE(vx::U8(code));
    const vx::AppliedLanguage applied = vx::ApplyLanguage(code, "");
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
    AssignShortcut& a = OpenAssign(kFileRename);
    struct Named {
      const char* name;
      VX_WIDGET* button;
    } buttons[] = {{"Modify", dialog->ModifyButton}, {"Reset", dialog->ResetButton},
                   {"OK", dialog->OkButton},         {"Cancel", dialog->CancelButton},
                   {"Assign: Reset", a.ResetButton}, {"Assign: OK", a.OkButton},
                   {"Assign: Cancel", a.CancelButton}};
    for (const Named& n : buttons) {
      int32_t ideal = 0;
      vxButton_GetIdealSize(n.button, &ideal, nullptr);
      EXPECT_GE(n.button->width, ideal) << n.name << ": " << vx::U8(vxButton_GetText(n.button));
    }
    // The rows still read left to right without overlapping.
    EXPECT_LE(dialog->ModifyButton->x + dialog->ModifyButton->width, dialog->ResetButton->x);
    EXPECT_LE(dialog->ResetButton->x + dialog->ResetButton->width, dialog->OkButton->x);
    EXPECT_LE(dialog->OkButton->x + dialog->OkButton->width, dialog->CancelButton->x);
    EXPECT_LE(a.ResetButton->x + a.ResetButton->width, a.OkButton->x);
    EXPECT_LE(a.OkButton->x + a.OkButton->width, a.CancelButton->x);
    if (vx::U8(code) == "de") {
      vxHost_Render(dialog->Form->Host, false);
      Shot(dialog->Form->Host, "keys_dialog_de");
      vxHost_Render(a.Form->Host, false);
      Shot(a.Form->Host, "assign_shortcut_de");
    }
    Close();
  }
  vx::SetLanguage({});
}

}  // namespace keys_dialog_test
}  // namespace dlgtest
