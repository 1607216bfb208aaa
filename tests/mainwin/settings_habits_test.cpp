// A user setting vxEdit up to their taste, through the real window: the
// Settings dialog walked with Tab and typed into, Enter and Escape; the
// Keyboard Shortcuts dialog with a pressed chord, a clash, a cleared key and
// Reset, then the new keys pressed in the editor; every shortcut the menus
// show pressed as a key; and settings.toml and keybindings.toml written by
// hand with the slips people make.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Scintilla.h"
#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/instance/instance.h"
#include "dialogs/dialog_pages.h"
#include "dialogs/project_options_dialog.h"
#include "dialogs/settings_dialog.h"
#include "documents/documents.h"
#include "keysdlg/keys_dialog.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/instance.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "mainwin/menus.h"
#include "mainwin/output_window.h"
#include "mainwin/breakpoints.h"
#include "mainwin/picker.h"
#include "mainwin/projects.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "mainwin/window_state.h"
#include "mw_fixture.h"
#include "panels/explorer.h"
#include "panels/find_bar.h"
#include "panels/picker_popup.h"
#include "panels/output_pane.h"
#include "panels/start_page.h"
#include "platform/fs.h"
#include "tests/support/as_user.h"
#include "tests/support/test_mount.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace settings_habits_test {

using vx::U16;
using vx::U8;

// Steps run from inside the dialogs' modal loops. Each step is posted
// behind the events the step before it pushed, so it sees their effect; a
// step that answers false (its dialog is not open yet, the focus has not
// arrived) is tried again behind what it pushed.
struct Script {
  std::vector<std::function<bool()>> steps;
  size_t next = 0;
  int tries = 0;
  bool stuck = false;
  std::function<void()> onStuck;
  static void Run(void* data) {
    auto* s = static_cast<Script*>(data);
    if (s->next >= s->steps.size() || s->stuck) return;
    if (s->steps[s->next]()) {
      ++s->next;
      s->tries = 0;
    } else if (++s->tries > 500) {
      s->stuck = true;
      if (s->onStuck) s->onStuck();
      return;
    } else {
      SDL_Delay(1);
    }
    vxApp_Post(Run, s);
  }
  void Start() { ASSERT_TRUE(vxApp_Post(Run, this)); }
  bool Done() const { return next >= steps.size(); }
};

void KeyTo(VX_FORM* form, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
  for (bool down : {true, false}) {
    SDL_Event e = sdltest::KeyEvent(form->Host->windowId, down, key, mod);
    e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
    sdltest::Push(e);
  }
}
// Typed text, one text event per character as a keyboard sends it (ASCII).
void TypeTo(VX_FORM* form, const char* text) {
  for (const char* c = text; *c; ++c) {
    const char one[2] = {*c, 0};
    sdltest::Push(sdltest::TextEvent(form->Host->windowId, SDL_strdup(one)));
  }
}
void ClickIn(VX_FORM* form, VX_WIDGET* w) {
  VXRECT r{};
  vxWidget_WindowRect(w, &r);
  const float x = (r.left + r.right) / 2.0f, y = (r.top + r.bottom) / 2.0f;
  sdltest::Push(sdltest::MotionEvent(form->Host->windowId, x, y));
  for (bool down : {true, false})
    sdltest::Push(sdltest::ButtonEvent(form->Host->windowId, down, SDL_BUTTON_LEFT, x, y));
}

// The SDL key a keyboard gives for a key name of a shown shortcut: the
// punctuation names stand for the key that carries the sign, unshifted.
SDL_Keycode KeyOfName(const std::u16string& name) {
  if (name.size() == 1 && name[0] >= u'A' && name[0] <= u'Z') return SDLK_A + (name[0] - u'A');
  if (name.size() == 1 && name[0] >= u'0' && name[0] <= u'9') return SDLK_0 + (name[0] - u'0');
  if (name.size() >= 2 && name[0] == u'F' && name[1] >= u'1' && name[1] <= u'9') {
    const int n = std::stoi(U8(name.substr(1)));
    return n <= 12 ? SDLK_F1 + (n - 1) : SDLK_UNKNOWN;
  }
  struct Named {
    const char16_t* name;
    SDL_Keycode key;
  };
  static const Named named[] = {
      {u"Tab", SDLK_TAB},       {u"Enter", SDLK_RETURN},     {u"Spacebar", SDLK_SPACE}, {u"PgUp", SDLK_PAGEUP},
      {u"PgDn", SDLK_PAGEDOWN}, {u"Left", SDLK_LEFT},        {u"Right", SDLK_RIGHT},    {u"Up", SDLK_UP},
      {u"Down", SDLK_DOWN},     {u"Tilde", SDLK_GRAVE},      {u"Plus", SDLK_EQUALS},    {u"Minus", SDLK_MINUS},
      {u"Comma", SDLK_COMMA},   {u"/", SDLK_SLASH},          {u"\\", SDLK_BACKSLASH},   {u"DEL", SDLK_DELETE},
      {u"Escape", SDLK_ESCAPE}, {u"Backspace", SDLK_BACKSPACE}, {u"INS", SDLK_INSERT},
      {u"Home", SDLK_HOME},     {u"End", SDLK_END},          {u"Period", SDLK_PERIOD},  {u"SemiColon", SDLK_SEMICOLON},
      {u"SingleQuote", SDLK_APOSTROPHE}, {u"[", SDLK_LEFTBRACKET}, {u"]", SDLK_RIGHTBRACKET},
      {u"Numpad*", SDLK_KP_MULTIPLY}, {u"Numpad+", SDLK_KP_PLUS}, {u"Numpad-", SDLK_KP_MINUS},
      {u"Numpad.", SDLK_KP_PERIOD}, {u"Numpad/", SDLK_KP_DIVIDE},
  };
  if (name.size() == 7 && name.substr(0, 6) == u"Numpad" && name[6] >= u'0' && name[6] <= u'9')
    return name[6] == u'0' ? SDLK_KP_0 : SDLK_KP_1 + (name[6] - u'1');
  for (const Named& n : named)
    if (name == n.name) return n.key;
  return SDLK_UNKNOWN;
}

// A shortcut as the menus show it ("Ctrl+Shift+O") as the key press that gives it.
struct ShownPress {
  SDL_Keycode key = SDLK_UNKNOWN;
  SDL_Keymod mod = SDL_KMOD_NONE;
};
ShownPress PressOfShown(const std::u16string& shown) {
  ShownPress p;
  std::u16string rest = shown;
  for (;;) {
    const size_t plus = rest.find(u'+');
    if (plus == std::u16string::npos || plus + 1 == rest.size()) break;
    const std::u16string part = rest.substr(0, plus);
    if (part == u"Ctrl") p.mod = static_cast<SDL_Keymod>(p.mod | SDL_KMOD_LCTRL);
    else if (part == u"Alt") p.mod = static_cast<SDL_Keymod>(p.mod | SDL_KMOD_LALT);
    else if (part == u"Shift") p.mod = static_cast<SDL_Keymod>(p.mod | SDL_KMOD_LSHIFT);
    else return {};
    rest = rest.substr(plus + 1);
  }
  p.key = KeyOfName(rest);
  return p;
}

class SettingsHabits : public mwtest::MainWindowTest {
 protected:
  std::string ConfigFile(const char* name) { return ConfigDir() + "/" + name; }
  void WriteConfig(const char* name, const std::string& text) {
    ASSERT_TRUE(vx::WriteAtomic(ConfigFile(name), text).Ok());
  }
  CodeView* Document(const std::u16string& text) {
    vx::NewFile(window);
    CodeView* view = vx::GetActiveEditor(window);
    CodeView_LoadText(view, text);
    CodeView_GotoPos(view, 0);
    CodeView_Focus(view);
    Pump();
    return view;
  }
  static int64_t Sci(CodeView* v, uint32_t m, uint64_t w = 0, int64_t l = 0) {
    return vxCodeEdit_Send(v->Editor, m, w, l);
  }
  // Ctrl with KEY pressed in the main window, the script started behind it,
  // and everything pumped until the script is through.
  void CtrlKeyWithScript(SDL_Keycode key, Script& script) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(WindowId(), down, key, SDL_KMOD_LCTRL);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      Push(e);
    }
    RunScriptBehindQueued(script);
  }
  // The events already queued (what opens a dialog) dispatched with the
  // script started behind them, until the script is through.
  void RunScriptBehindQueued(Script& script) {
    // Last, a dialog still open after the script is a failure, and is
    // closed so that the test goes on.
    auto waits = std::make_shared<int>(0);
    script.steps.push_back([this, waits] {
      if (!window.SettingsDialog && !window.KeysDialog) return true;
      if (++*waits < 300) return false;
      ADD_FAILURE() << "a dialog stayed open";
      CloseOpenDialogs();
      return true;
    });
    script.onStuck = [this] { CloseOpenDialogs(); };
    script.Start();
    Pump();
    ASSERT_TRUE(PumpUntil([&] { return script.Done() || script.stuck; }, 8000));
    EXPECT_FALSE(script.stuck) << "step " << script.next << " never came true";
    Pump();
  }
  void CloseOpenDialogs() {
    if (window.KeysDialog && window.KeysDialog->Assign && window.KeysDialog->Assign->Running)
      vxForm_EndModal(window.KeysDialog->Assign->Form, 0);
    else if (window.KeysDialog) EndKeysDialog(*window.KeysDialog, false);
    if (window.SettingsDialog) CloseSettingsDialog(*window.SettingsDialog, kSettingsCancel);
  }
  // A step that types DIGITS over the text of the control with the focus in
  // the Settings dialog (Ctrl+A first), then presses Enter.
  std::function<bool()> TypeOverTheFocusAndEnter(const char* digits) {
    return [this, digits] {
      KeyTo(PrefsForm(), SDLK_A, SDL_KMOD_LCTRL);
      TypeTo(PrefsForm(), digits);
      KeyTo(PrefsForm(), SDLK_RETURN);
      return true;
    };
  }
  SettingsDialog* Prefs() { return window.SettingsDialog; }
  VX_FORM* PrefsForm() { return window.SettingsDialog ? window.SettingsDialog->form : nullptr; }
  VX_WIDGET* PrefsFocus() { return PrefsForm() ? vxHost_Focus(PrefsForm()->Host) : nullptr; }
  // A step that presses Tab in the Settings dialog until TARGET has the focus.
  std::function<bool()> TabTo(std::function<VX_WIDGET*()> target, SDL_Keymod mod = SDL_KMOD_NONE) {
    auto count = std::make_shared<int>(0);
    return [this, target, count, mod] {
      if (!PrefsForm()) return false;
      if (PrefsFocus() == target()) return true;
      if (++*count > 80) {
        ADD_FAILURE() << "Tab never reached the control";
        return true;
      }
      KeyTo(PrefsForm(), SDLK_TAB, mod);
      return false;
    };
  }
  // The shortcut shown beside command ID anywhere in the menu bar; "" when
  // it has none, "?" when no row has that id.
  std::u16string MenuShortcut(int32_t id) {
    VX_WIDGET* bar = window.Menus.MenuBar;
    for (int32_t i = 0; bar && i < vxMenuBar_GetCount(bar); ++i) {
      VX_MENU* owner = nullptr;
      VX_MENU* menu = vxMenuBar_GetItemMenu(bar, i);
      const int32_t at = vxPopupMenu_FindItem(menu, id, &owner);
      if (at >= 0 && owner) return owner->items[static_cast<size_t>(at)].shortcut;
    }
    return u"?";
  }
};

// ---- Settings ---------------------------------------------------------------

TEST_F(SettingsHabits, TheSettingsDialogByKeysTypedValuesAndSpaceThenEnter) {
  Create();
  CodeView* view = Document(u"\tindented line of text that is long enough to wrap when wrapping is on\n");
  const int32_t fontBefore = CodeView_GetFontSize(view);
  ASSERT_EQ(Sci(view, SCI_GETTABWIDTH), 4);
  ASSERT_EQ(Sci(view, SCI_GETWRAPMODE), SC_WRAP_NONE);

  std::u16string typedFontSize, typedSpacing, typedTab;
  bool wrapBefore = true, wrapAfter = false;
  Script s;
  auto valueBox = [this](VX_WIDGET* SettingsDialog::*field) {
    return [this, field] { return vxNumericUpDown_GetValueBox(window.SettingsDialog->*field); };
  };
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      [&] {
        EXPECT_EQ(Prefs()->currentPage, 0);
        return true;
      },
      TabTo(valueBox(&SettingsDialog::fontSize)),
      [&] {
        KeyTo(PrefsForm(), SDLK_A, SDL_KMOD_LCTRL);
        TypeTo(PrefsForm(), "100");
        return true;
      },
      [&] {
        typedFontSize = vxTextBox_GetText(vxNumericUpDown_GetValueBox(Prefs()->fontSize));
        return true;
      },
      TabTo(valueBox(&SettingsDialog::lineSpacing)),
      [&] {
        KeyTo(PrefsForm(), SDLK_A, SDL_KMOD_LCTRL);
        TypeTo(PrefsForm(), "-5");
        return true;
      },
      [&] {
        typedSpacing = vxTextBox_GetText(vxNumericUpDown_GetValueBox(Prefs()->lineSpacing));
        return true;
      },
      TabTo(valueBox(&SettingsDialog::tabSize)),
      [&] {
        KeyTo(PrefsForm(), SDLK_A, SDL_KMOD_LCTRL);
        TypeTo(PrefsForm(), "abc");
        return true;
      },
      [&] {
        typedTab = vxTextBox_GetText(vxNumericUpDown_GetValueBox(Prefs()->tabSize));
        KeyTo(PrefsForm(), SDLK_A, SDL_KMOD_LCTRL);
        TypeTo(PrefsForm(), "8");
        return true;
      },
      TabTo([this] { return window.SettingsDialog->wrap; }),
      [&] {
        wrapBefore = vxCheckBox_GetChecked(Prefs()->wrap);
        KeyTo(PrefsForm(), SDLK_SPACE);
        return true;
      },
      [&] {
        wrapAfter = vxCheckBox_GetChecked(Prefs()->wrap);
        return true;
      },
      // Enter on a check box flips it; the user goes back to a number field to answer.
      TabTo(valueBox(&SettingsDialog::tabSize), SDL_KMOD_LSHIFT),
      [&] {
        KeyTo(PrefsForm(), SDLK_RETURN);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_COMMA, s);
  EXPECT_EQ(window.SettingsDialog, nullptr) << "Enter answers the dialog";
  EXPECT_EQ(typedFontSize, u"100");
  EXPECT_FALSE(wrapBefore);
  EXPECT_TRUE(wrapAfter) << "Space toggles the focused check box";
  EXPECT_NE(typedTab, u"abc") << "a number field takes no letters";

  // What was typed out of range is brought into it; the file has it.
  const vx::Settings& in = window.Config.Settings;
  EXPECT_EQ(in.font_size, 72);
  EXPECT_EQ(in.extra_line_spacing, 0);
  EXPECT_EQ(in.tab_size, 8);
  EXPECT_TRUE(in.wrap);
  const vx::LoadedSettings file = vx::LoadSettings(ConfigFile("settings.toml"));
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(file.settings.font_size, 72);
  EXPECT_EQ(file.settings.extra_line_spacing, 0);
  EXPECT_EQ(file.settings.tab_size, 8);
  EXPECT_TRUE(file.settings.wrap);

  // The open editor follows at once.
  EXPECT_EQ(Sci(view, SCI_GETTABWIDTH), 8);
  EXPECT_NE(Sci(view, SCI_GETWRAPMODE), SC_WRAP_NONE);
  EXPECT_GT(CodeView_GetFontSize(view), fontBefore);
  EXPECT_EQ(vx::GetActiveEditor(window), view);
}

// A user answers the dialog with Enter and types on at once: the keys that
// were still queued for the dialog's window as it closed are typed into the
// editor, each once, the second Enter of a quick double press among them.
TEST_F(SettingsHabits, KeysTypedAsEnterAnswersTheDialogReachTheEditorOnce) {
  Create();
  CodeView* view = Document(u"line\n");
  Script s;
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      [&] {
        KeyTo(PrefsForm(), SDLK_RETURN);
        // As a keyboard sends them: the press, its character, the release.
        for (const char* typed : {"o", "k"}) {
          const SDL_Keycode key = typed[0] == 'o' ? SDLK_O : SDLK_K;
          sdltest::Push(sdltest::KeyEvent(PrefsForm()->Host->windowId, true, key));
          sdltest::Push(sdltest::TextEvent(PrefsForm()->Host->windowId, typed));
          sdltest::Push(sdltest::KeyEvent(PrefsForm()->Host->windowId, false, key));
        }
        KeyTo(PrefsForm(), SDLK_RETURN);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_COMMA, s);
  EXPECT_EQ(window.SettingsDialog, nullptr) << "Enter answers the dialog";
  EXPECT_EQ(vx::GetActiveEditor(window), view);
  EXPECT_EQ(U8(CodeView_GetText(view)), "ok\nline\n");
}

TEST_F(SettingsHabits, EscapeKeepsNothingAndReopeningShowsWhatOkKept) {
  WriteConfig("settings.toml", "[editor]\ntab_size = 6\n");
  Create();
  const std::string before = ReadFile(ConfigFile("settings.toml"));
  CodeView* view = Document(u"x\n");
  ASSERT_EQ(Sci(view, SCI_GETTABWIDTH), 6);

  double shownTab = 0;
  Script s;
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      TabTo([this] { return vxNumericUpDown_GetValueBox(window.SettingsDialog->tabSize); }),
      [&] {
        shownTab = vxNumericUpDown_GetValue(Prefs()->tabSize);
        KeyTo(PrefsForm(), SDLK_A, SDL_KMOD_LCTRL);
        TypeTo(PrefsForm(), "2");
        return true;
      },
      TabTo([this] { return window.SettingsDialog->lineNumbers; }),
      [&] {
        KeyTo(PrefsForm(), SDLK_SPACE);
        return true;
      },
      [&] {
        EXPECT_FALSE(vxCheckBox_GetChecked(Prefs()->lineNumbers));
        KeyTo(PrefsForm(), SDLK_ESCAPE);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_COMMA, s);
  EXPECT_EQ(shownTab, 6);
  EXPECT_EQ(window.SettingsDialog, nullptr) << "Escape closes the dialog";
  EXPECT_EQ(ReadFile(ConfigFile("settings.toml")), before);
  EXPECT_EQ(window.Config.Settings.tab_size, 6);
  EXPECT_TRUE(window.Config.Settings.line_numbers);
  EXPECT_EQ(Sci(view, SCI_GETTABWIDTH), 6);

  // A second run: reopened, it shows the file's values, not the ones typed before Escape.
  Script again;
  again.steps = {
      [&] { return PrefsForm() != nullptr; },
      [&] {
        shownTab = vxNumericUpDown_GetValue(Prefs()->tabSize);
        EXPECT_TRUE(vxCheckBox_GetChecked(Prefs()->lineNumbers));
        KeyTo(PrefsForm(), SDLK_ESCAPE);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_COMMA, again);
  EXPECT_EQ(shownTab, 6);
  EXPECT_EQ(ReadFile(ConfigFile("settings.toml")), before);
}

TEST_F(SettingsHabits, TheVariantChosenByKeysRecoloursTheEditorAtOnce) {
  WriteConfig("settings.toml", "[ui]\ntheme_mode = 'dark'\n");
  Create();
  CodeView* view = Document(u"x\n");
  const int64_t darkBack = Sci(view, SCI_STYLEGETBACK, STYLE_DEFAULT);
  Script s;
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      [&] {
        SelectSettingsPage(*Prefs(), 1);
        return true;
      },
      TabTo([this] { return window.SettingsDialog->themeMode; }),
      [&] {
        EXPECT_EQ(vxComboBox_GetCurSel(Prefs()->themeMode), 1);
        KeyTo(PrefsForm(), SDLK_DOWN);  // Light, the item after Dark
        return true;
      },
      [&] {
        EXPECT_EQ(vxComboBox_GetCurSel(Prefs()->themeMode), 2);
        EXPECT_FALSE(vxComboBox_IsOpen(Prefs()->themeMode));
        return true;
      },
      // Enter on a choice opens its list; the next field answers the dialog.
      TabTo([this] { return vxNumericUpDown_GetValueBox(window.SettingsDialog->uiFontSize); }),
      [&] {
        KeyTo(PrefsForm(), SDLK_RETURN);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_COMMA, s);
  if (window.SettingsDialog) {  // Enter opened the list instead: OK with the mouse
    ADD_FAILURE() << "Enter did not answer the dialog";
    vx::FinishSettingsDialog(window, kSettingsCancel);
  }
  EXPECT_EQ(window.Config.Settings.theme_mode, u"light");
  EXPECT_NE(Sci(view, SCI_STYLEGETBACK, STYLE_DEFAULT), darkBack);
}

// OK after one change in the dialog writes that change into the user's own
// file: the comments, unknown keys, CRLF and byte-order mark stay.
TEST_F(SettingsHabits, OkInTheDialogKeepsTheUsersCommentsUnknownKeysAndLineEnds) {
  const std::string mine =
      "\xEF\xBB\xBF# my settings, keep this\r\n"
      "[editor]\r\n"
      "tab_size = 3   # odd, I know\r\n"
      "my_own_key = 'mine'\r\n"
      "\r\n"
      "[ui]\r\n"
      "# the theme I use\r\n"
      "theme = 'Default'\r\n";
  WriteConfig("settings.toml", mine);
  Create();
  ASSERT_EQ(window.Config.Settings.tab_size, 3);
  Script s;
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      TabTo([this] { return vxNumericUpDown_GetValueBox(window.SettingsDialog->tabSize); }),
      TypeOverTheFocusAndEnter("5"),
  };
  CtrlKeyWithScript(SDLK_COMMA, s);
  EXPECT_EQ(window.SettingsDialog, nullptr);
  EXPECT_EQ(window.Config.Settings.tab_size, 5);
  const std::string got = ReadFile(ConfigFile("settings.toml"));
  EXPECT_EQ(got.substr(0, 3), "\xEF\xBB\xBF");
  for (const char* kept : {"# my settings, keep this\r\n", "tab_size = 5   # odd, I know\r\n", "my_own_key = 'mine'\r\n",
                           "# the theme I use\r\n"})
    EXPECT_NE(got.find(kept), std::string::npos) << kept << "\n" << got;
  EXPECT_EQ(got.find("tab_size = 3"), std::string::npos);
  EXPECT_EQ(got.find("\n"), got.find("\r\n") + 1) << "the file keeps CRLF";
}

// ---- Keyboard Shortcuts ----------------------------------------------------

class ShortcutHabits : public SettingsHabits {
 protected:
  KeysDialog* Keys() { return window.KeysDialog; }
  VX_FORM* KeysForm() { return Keys() ? Keys()->Form : nullptr; }
  AssignShortcut* Assign() { return Keys() ? Keys()->Assign : nullptr; }
  VX_FORM* AssignForm() { return Assign() ? Assign()->Form : nullptr; }
  // The steps that find COMMAND by typing FILTER into the filter box and
  // open Assign Shortcut on it with Enter.
  std::vector<std::function<bool()>> OpenAssignFor(const char* filter, const std::u16string& description) {
    return {
        [this] { return KeysForm() != nullptr; },
        [this, filter] {
          EXPECT_EQ(vxHost_Focus(KeysForm()->Host), Keys()->FilterBox) << "the filter box has the focus";
          TypeTo(KeysForm(), filter);
          return true;
        },
        [this, description] {
          const int32_t n = SelectedBinding(*Keys());
          EXPECT_GE(n, 0);
          if (n >= 0) {
            EXPECT_EQ(DescriptionText(*Keys(), static_cast<size_t>(n)), description);
          }
          vxHost_SetFocus(KeysForm()->Host, Keys()->List);
          KeyTo(KeysForm(), SDLK_RETURN);
          return true;
        },
        [this] { return AssignForm() != nullptr; },
    };
  }
  // The steps that answer OK in Assign Shortcut and then in Keyboard Shortcuts, with the mouse.
  std::vector<std::function<bool()>> OkBoth() {
    return {
        [this] {
          ClickIn(AssignForm(), Assign()->OkButton);
          return true;
        },
        [this] { return KeysForm() && !Assign(); },
        [this] {
          ClickIn(KeysForm(), Keys()->OkButton);
          return true;
        },
    };
  }
  void Append(Script& s, std::vector<std::function<bool()>> more) {
    for (auto& f : more) s.steps.push_back(std::move(f));
  }
};

TEST_F(ShortcutHabits, AChordWithAltAndShiftPressedInAssignRunsFromTheEditorAndShowsInTheMenu) {
  Create();
  CodeView* view = Document(u"one\ntwo\n");
  std::u16string captured;
  Script s;
  Append(s, OpenAssignFor("duplicate line", u"Duplicate Line"));
  Append(s, {
                [&] {
                  KeyTo(AssignForm(), SDLK_D, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
                  return true;
                },
                [&] {
                  captured = Assign()->ShortcutText;
                  return true;
                },
            });
  Append(s, OkBoth());
  CtrlKeyWithScript(SDLK_K, s);
  EXPECT_EQ(captured, u"Alt+Shift+D");
  EXPECT_EQ(window.KeysDialog, nullptr);
  EXPECT_NE(ReadFile(ConfigFile("keybindings.toml")).find("DuplicateLine = 'Alt+Shift+D'"), std::string::npos);
  EXPECT_EQ(MenuShortcut(vx::kCmdDuplicateLine), u"Alt+Shift+D");

  // Back in the editor: the new chord duplicates, the old one no longer does.
  ASSERT_EQ(vx::GetActiveEditor(window), view);
  CodeView_GotoPos(view, 0);
  Press(SDLK_D, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
  EXPECT_EQ(CodeView_GetText(view), u"one\none\ntwo\n");
  Ctrl(SDLK_D);
  EXPECT_EQ(CodeView_GetText(view), u"one\none\ntwo\n");
}

// Without the mouse at all: the chord pressed and Enter answer Assign
// Shortcut, Shift+Tab back to the filter box and Enter answer the Keyboard
// Shortcuts dialog, and the editor has the keys at once.
TEST_F(ShortcutHabits, AChordAssignedByKeysAloneIsAnsweredWithEnter) {
  Create();
  CodeView* view = Document(u"one\ntwo\n");
  std::u16string captured;
  bool listHasTheFocus = false, filterHasTheFocus = false;
  Script s;
  Append(s, OpenAssignFor("duplicate line", u"Duplicate Line"));
  Append(s, {
                [&] {
                  KeyTo(AssignForm(), SDLK_F12, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
                  return true;
                },
                [&] {
                  captured = Assign()->ShortcutText;
                  KeyTo(AssignForm(), SDLK_RETURN);
                  return true;
                },
                [&] { return KeysForm() && !Assign(); },
                [&] {
                  listHasTheFocus = vxWidget_Contains(Keys()->List, vxHost_Focus(KeysForm()->Host));
                  KeyTo(KeysForm(), SDLK_TAB, SDL_KMOD_LSHIFT);
                  return true;
                },
                [&] {
                  filterHasTheFocus = vxHost_Focus(KeysForm()->Host) == Keys()->FilterBox;
                  KeyTo(KeysForm(), SDLK_RETURN);
                  return true;
                },
            });
  CtrlKeyWithScript(SDLK_K, s);
  EXPECT_EQ(captured, u"Alt+Shift+F12");
  EXPECT_TRUE(listHasTheFocus) << "back from Assign Shortcut in the list";
  EXPECT_TRUE(filterHasTheFocus) << "Shift+Tab from the list reaches the filter box";
  EXPECT_EQ(window.KeysDialog, nullptr) << "Enter in the filter box answers OK";
  EXPECT_NE(ReadFile(ConfigFile("keybindings.toml")).find("DuplicateLine = 'Alt+Shift+F12'"), std::string::npos);
  EXPECT_EQ(MenuShortcut(vx::kCmdDuplicateLine), u"Alt+Shift+F12");
  ASSERT_EQ(vx::GetActiveEditor(window), view);
  EXPECT_EQ(vxHost_Focus(Host()), view->Editor);
  CodeView_GotoPos(view, 0);
  Press(SDLK_F12, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
  EXPECT_EQ(CodeView_GetText(view), u"one\none\ntwo\n");
}

TEST_F(ShortcutHabits, AShortcutAnotherCommandHasIsNamedAndTheFirstCommandKeepsTheKey) {
  Create();
  Document(u"x\n");
  std::u16string conflict;
  Script s;
  Append(s, OpenAssignFor("open...", u"Open..."));
  // FileOpen's row found; give FileNew's own key to it instead: Primary+N.
  Append(s, {
                [&] {
                  KeyTo(AssignForm(), SDLK_N, SDL_KMOD_LCTRL);
                  return true;
                },
                [&] {
                  EXPECT_EQ(Assign()->ShortcutText, u"Primary+N");
                  conflict = vxLabel_GetText(Assign()->StatusLabel);
                  return true;
                },
            });
  Append(s, OkBoth());
  CtrlKeyWithScript(SDLK_K, s);
  EXPECT_NE(conflict.find(u"New..."), std::u16string::npos) << U8(conflict);
  EXPECT_EQ(window.StatusMessage, u"keybindings.toml: FileNew and FileOpen share Primary+N");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellMessage), window.StatusMessage);
  // Both rows show the chord; pressed, it runs the command first in the catalogue.
  EXPECT_EQ(MenuShortcut(vx::kCmdFileNew), u"Ctrl+N");
  EXPECT_EQ(MenuShortcut(vx::kCmdFileOpen), u"Ctrl+N");
  fileDialogs.clear();
  Ctrl(SDLK_N);
  EXPECT_EQ(window.OpenPickerKind, vx::kPickerNewItems) << "New... lists what can be made";
  EXPECT_TRUE(fileDialogs.empty()) << "Open... asks for a file";
}

TEST_F(ShortcutHabits, AClearedShortcutDoesNothingAndResetBringsTheDefaultBack) {
  Create();
  CodeView* view = Document(u"one\n");
  Script s;
  Append(s, OpenAssignFor("duplicate line", u"Duplicate Line"));
  Append(s, {
                [&] {
                  ClickIn(AssignForm(), Assign()->DisableToggle);
                  return true;
                },
                [&] {
                  EXPECT_TRUE(Assign()->DisableDefault);
                  EXPECT_EQ(Assign()->ShortcutText, u"");
                  return true;
                },
            });
  Append(s, OkBoth());
  CtrlKeyWithScript(SDLK_K, s);
  EXPECT_EQ(MenuShortcut(vx::kCmdDuplicateLine), u"");
  EXPECT_NE(ReadFile(ConfigFile("keybindings.toml")).find("DuplicateLine = ''"), std::string::npos);
  CodeView_GotoPos(view, 0);
  Ctrl(SDLK_D);
  EXPECT_EQ(CodeView_GetText(view), u"one\n");

  // Reset in the list puts the default back.
  Script reset;
  reset.steps = {
      [&] { return KeysForm() != nullptr; },
      [&] {
        TypeTo(KeysForm(), "duplicate line");
        return true;
      },
      [&] {
        ClickIn(KeysForm(), Keys()->ResetButton);
        return true;
      },
      [&] {
        const int32_t n = SelectedBinding(*Keys());
        EXPECT_GE(n, 0);
        if (n >= 0) {
          EXPECT_EQ(DefaultKeysText(*Keys(), static_cast<size_t>(n)).find(u"(disabled)"), std::u16string::npos);
        }
        ClickIn(KeysForm(), Keys()->OkButton);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_K, reset);
  EXPECT_EQ(MenuShortcut(vx::kCmdDuplicateLine), u"Ctrl+D");
  CodeView_GotoPos(view, 0);
  Ctrl(SDLK_D);
  EXPECT_EQ(CodeView_GetText(view), u"one\none\n");
}

// A shortcut of Shift and a key that types (Shift+Space, Shift with the plus
// key) runs its command, and the character the keyboard sends behind the
// press is typed nowhere: not into the code, not into the find box the
// command opened. A chord the find box keeps (an Edit command) still types.
TEST_F(ShortcutHabits, AShiftChordOfATypingKeyRunsItsCommandAndTypesNothing) {
  WriteConfig("keybindings.toml", "format = 1\n[bindings]\nDuplicateLine = 'Shift+Spacebar'\nFind = 'Shift+Plus'\n");
  Create();
  ASSERT_EQ(window.StatusMessage, u"");
  CodeView* view = Document(u"one\n");
  // A press as a keyboard sends it: the key, the character it types, the release.
  auto typeChord = [&](SDL_Keycode key, SDL_Keymod mod, const char* character) {
    SDL_Event down = sdltest::KeyEvent(WindowId(), true, key, mod);
    down.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
    SDL_Event up = down;
    up.type = SDL_EVENT_KEY_UP;
    up.key.down = false;
    Push(down);
    Push(sdltest::TextEvent(WindowId(), SDL_strdup(character)));
    Push(up);
    Pump();
  };
  struct Case {
    const char* what;
    SDL_Keycode key;
    SDL_Keymod mod;
    const char* character;
    std::u16string code;      // the document afterwards
    bool findBarShown;
    std::u16string findText;  // the find box afterwards
  } cases[] = {
      {"Shift+Space duplicates the line", SDLK_SPACE, SDL_KMOD_LSHIFT, " ", u"one\none\n", false, u""},
      {"a space without Shift is typed", SDLK_SPACE, SDL_KMOD_NONE, " ", u" one\none\n", false, u""},
      {"Shift and the plus key open Find", SDLK_EQUALS, SDL_KMOD_LSHIFT, "+", u" one\none\n", true, u""},
      {"in the find box Shift+Space stays the box's", SDLK_SPACE, SDL_KMOD_LSHIFT, " ", u" one\none\n", true, u" "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    typeChord(c.key, c.mod, c.character);
    EXPECT_EQ(CodeView_GetText(view), c.code);
    EXPECT_EQ(window.FindBar->Visible, c.findBarShown);
    EXPECT_EQ(vx::GetFindText(window.FindBar.get()), c.findText);
  }
}

// The whole round by the keyboard, as a user does it: File > Options >
// Keyboard Shortcuts opened with the mouse and walked with the arrows, a
// filter typed in capitals, the row reached with Tab and the arrows, Enter
// for Assign Shortcut. There a chord another command has names it; Enter,
// the capture box's like any key but Escape, becomes the shortcut instead;
// Escape leaves the binding as it was, and Escape in the list leaves the
// file and the keys as they were. Done again with OK, the new chord works
// at once, shows in the menu, and does so after the IDE starts again.
TEST_F(ShortcutHabits, TheKeyboardRoundFromTheMenuHoldsAfterARestart) {
  Create();
  CodeView* view = Document(u"one\n");
  const std::string fileBefore = ReadFile(ConfigFile("keybindings.toml"));
  auto chooseKeyboardShortcutsFromTheMenu = [&] {
    VX_MENU* file = OpenMenuWithTheMouse(u"File");
    ASSERT_NE(file, nullptr);
    VX_MENU* options = nullptr;
    const int32_t row = vxPopupMenu_FindItem(file, vx::kCmdKeyboardShortcuts, &options);
    ASSERT_GE(row, 0);
    int32_t optionsRow = -1;
    for (int32_t i = 0; i < file->count; ++i)
      if (file->items[static_cast<size_t>(i)].submenu == options) optionsRow = i;
    ASSERT_GE(optionsRow, 0);
    auto key = [&](SDL_Keycode k) {
      for (bool down : {true, false}) Push(sdltest::KeyEvent(vxPopupMenu_GetWindow(file)->windowId, down, k));
    };
    for (int i = 0; i < 40 && vxPopupMenu_GetHotItem(file) != optionsRow; ++i) {
      key(SDLK_DOWN);
      Pump();
    }
    key(SDLK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(options); }));
    for (int i = 0; i < 40 && vxPopupMenu_GetHotItem(options) != row; ++i) {
      key(SDLK_DOWN);
      Pump();
    }
    ASSERT_EQ(vxPopupMenu_GetHotItem(options), row);
    key(SDLK_RETURN);  // dispatched with the script behind it
  };
  std::u16string userKeys;  // what the Duplicate Line row shows under User Keys when reached
  auto duplicateLineRow = [&]() -> std::vector<std::function<bool()>> {
    return {
        [this] { return KeysForm() != nullptr; },
        [this] {
          EXPECT_EQ(vxHost_Focus(KeysForm()->Host), Keys()->FilterBox);
          TypeTo(KeysForm(), "LINE");
          return true;
        },
        [this] {
          // Select Line, Delete Line, Duplicate Line, ... in menu order; the first is selected.
          EXPECT_EQ(DescriptionText(*Keys(), static_cast<size_t>(SelectedBinding(*Keys()))), u"Select Line");
          KeyTo(KeysForm(), SDLK_TAB);
          KeyTo(KeysForm(), SDLK_DOWN);
          KeyTo(KeysForm(), SDLK_DOWN);
          KeyTo(KeysForm(), SDLK_UP);
          KeyTo(KeysForm(), SDLK_DOWN);
          return true;
        },
        [this, &userKeys] {
          EXPECT_TRUE(vxWidget_Contains(Keys()->List, vxHost_Focus(KeysForm()->Host)));
          const size_t n = static_cast<size_t>(SelectedBinding(*Keys()));
          EXPECT_EQ(DescriptionText(*Keys(), n), u"Duplicate Line");
          userKeys = UserKeysText(*Keys(), n);
          KeyTo(KeysForm(), SDLK_RETURN);
          return true;
        },
        [this] { return AssignForm() != nullptr; },
    };
  };
  // Escape twice: nothing changes.
  Script looking;
  Append(looking, duplicateLineRow());
  Append(looking, {
                      [this] {
                        KeyTo(AssignForm(), SDLK_O, SDL_KMOD_LCTRL);
                        return true;
                      },
                      [this] {
                        EXPECT_EQ(Assign()->ShortcutText, u"Primary+O");
                        EXPECT_EQ(vxLabel_GetText(Assign()->StatusLabel), u"Conflict: Open... (Ctrl+O)");
                        KeyTo(AssignForm(), SDLK_RETURN, SDL_KMOD_LCTRL);
                        return true;
                      },
                      [this] {
                        EXPECT_NE(AssignForm(), nullptr) << "Enter with a modifier in the capture box is a chord";
                        if (!Assign()) return true;
                        EXPECT_EQ(Assign()->ShortcutText, u"Primary+Enter");
                        EXPECT_EQ(vxLabel_GetText(Assign()->StatusLabel), u"Conflict: New Line Below (Ctrl+Enter)");
                        KeyTo(AssignForm(), SDLK_ESCAPE);
                        return true;
                      },
                      [this] { return KeysForm() && !Assign(); },
                      [this, &userKeys] {
                        const int32_t n = SelectedBinding(*Keys());
                        EXPECT_EQ(DescriptionText(*Keys(), static_cast<size_t>(n)), u"Duplicate Line");
                        EXPECT_EQ(UserKeysText(*Keys(), static_cast<size_t>(n)), userKeys);
                        EXPECT_TRUE(vxWidget_Contains(Keys()->List, vxHost_Focus(KeysForm()->Host)));
                        KeyTo(KeysForm(), SDLK_ESCAPE);
                        return true;
                      },
                  });
  chooseKeyboardShortcutsFromTheMenu();
  RunScriptBehindQueued(looking);
  EXPECT_EQ(window.KeysDialog, nullptr);
  EXPECT_EQ(ReadFile(ConfigFile("keybindings.toml")), fileBefore);
  EXPECT_EQ(MenuShortcut(vx::kCmdDuplicateLine), u"Ctrl+D");
  EXPECT_EQ(vxHost_Focus(Host()), view->Editor);
  Ctrl(SDLK_D);
  EXPECT_EQ(CodeView_GetText(view), u"one\none\n");

  // Again, with a free chord and OK clicked.
  Script assigning;
  Append(assigning, duplicateLineRow());
  Append(assigning, {[this] {
                      KeyTo(AssignForm(), SDLK_F12, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
                      return true;
                    },
                    [this] {
                      EXPECT_EQ(Assign()->ShortcutText, u"Alt+Shift+F12");
                      EXPECT_EQ(vxLabel_GetText(Assign()->StatusLabel), u"");
                      return true;
                    }});
  Append(assigning, OkBoth());
  chooseKeyboardShortcutsFromTheMenu();
  RunScriptBehindQueued(assigning);
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(MenuShortcut(vx::kCmdDuplicateLine), u"Alt+Shift+F12");
  CodeView_GotoPos(view, 0);
  Press(SDLK_F12, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
  EXPECT_EQ(CodeView_GetText(view), u"one\none\none\n");

  // The next start has it from keybindings.toml.
  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(MenuShortcut(vx::kCmdDuplicateLine), u"Alt+Shift+F12");
  view = Document(u"two\n");
  Press(SDLK_F12, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
  EXPECT_EQ(CodeView_GetText(view), u"two\ntwo\n");
  Ctrl(SDLK_D);
  EXPECT_EQ(CodeView_GetText(view), u"two\ntwo\n");
}

// ---- The menus' shortcuts ----------------------------------------------------

// Every row of the menu bar that shows a shortcut: the key a user presses
// for what the row shows reaches the window's key hook as that row's command.
TEST_F(SettingsHabits, EveryShortcutAMenuShowsIsTheKeyOfItsRow) {
  Create();
  Document(u"x\n");

  int rows = 0;
  std::function<void(VX_MENU*)> walk = [&](VX_MENU* menu) {
    for (const PopupMenuItem& item : menu->items) {
      if (item.submenu) walk(item.submenu);
      if (item.shortcut.empty() || item.id <= 0) continue;
      ++rows;
      SCOPED_TRACE(U8(item.text) + " " + U8(item.shortcut));
      const ShownPress p = PressOfShown(item.shortcut);
      ASSERT_NE(p.key, SDLK_UNKNOWN) << "a shortcut no key gives";
      const VX_KEYPRESS press{static_cast<int32_t>(p.key), static_cast<int32_t>(p.mod),
                              static_cast<int32_t>(SDL_GetScancodeFromKey(p.key, nullptr))};
      EXPECT_EQ(vxKeys_MapLookupEvent(window.KeyMap, &press), item.id);
    }
  };
  VX_WIDGET* bar = window.Menus.MenuBar;
  ASSERT_NE(bar, nullptr);
  for (int32_t i = 0; i < vxMenuBar_GetCount(bar); ++i) walk(vxMenuBar_GetItemMenu(bar, i));
  EXPECT_GT(rows, 60);
}


// Commands of every menu pressed by their chords where a user presses them:
// in the code, in the output pane's Log and in the Explorer. Commands
// outside the Edit menu run from all three; the Edit menu's are the code's
// (the Log and the Explorer keep those keys). Then every one of them
// rebound in keybindings.toml: the menu shows the new chord, the new chord
// runs the command from the same places, and the old one no longer does.
TEST_F(ShortcutHabits, MenuChordsRunTheirCommandsFromTheCodeTheOutputAndTheExplorerAlsoRebound) {
  enum Place { kInCode, kInOutput, kInExplorer };
  const char* const placeNames[] = {"in the code", "in the output", "in the Explorer"};
  const std::string path = WriteFile("main.vexa", "Sub Main()\n  Print 1\nEnd Sub\n");
  CodeView* view = nullptr;
  auto open = [&] {
    ASSERT_TRUE(vx::OpenDocument(window, U16(path)));
    view = vx::GetActiveEditor(window);
    ASSERT_NE(view, nullptr);
    CodeView_GotoLine(view, 1, 0, 0);
    window.Config.Settings.explorer = true;
    vx::ShowOutputPane(window, true);
    vx::SelectOutputTab(window.OutputPane.get(), 1);  // the Log
    vx::LayoutMainWindow(window);
    Pump();
  };
  auto focusOn = [&](Place place) {
    CodeView_GotoLine(view, 1, 0, 0);  // on "Print 1"
    if (place == kInCode) CodeView_Focus(view);
    if (place == kInOutput) vx::FocusOutputTab(window.OutputPane.get());
    if (place == kInExplorer) vxHost_SetFocus(Host(), window.ExplorerPanel->Tree);
    Pump();
    VX_WIDGET* focus = vxHost_Focus(Host());
    const bool there = place == kInCode     ? focus == view->Editor
                       : place == kInOutput ? vx::IsOutputPaneFocused(window)
                                            : vxWidget_Contains(window.ExplorerPanel->Tree, focus);
    EXPECT_TRUE(there) << "the keys are not where the user put them";
  };
  auto zoom = [&] { return Sci(view, SCI_GETZOOM); };
  auto pickerShows = [&](int64_t kind) {
    return vx::IsPickerOpen(&vx::WindowPicker(window)) && window.OpenPickerKind == kind;
  };
  struct Case {
    int32_t command;
    const char* rebound;  // the chord keybindings.toml gives it
    bool codeOnly;        // an Edit command: the Log and the Explorer keep its keys
    std::function<bool(Place)> ran;
    std::function<void()> undo;
  };
  const std::string text = ReadFile(path);
  const Case cases[] = {
      {vx::kCmdFileNew, "Primary+Alt+J", false, [&](Place) { return pickerShows(vx::kPickerNewItems); },
       [&] { vx::ClosePicker(&vx::WindowPicker(window)); }},
      {vx::kCmdFunctionList, "Alt+Shift+P", false,
       [&](Place) { return pickerShows(vx::kPickerFunctions); },
       [&] { vx::ClosePicker(&vx::WindowPicker(window)); }},
      {vx::kCmdFind, "F4", false,
       [&](Place) { return window.FindBar->Visible && window.FindBar->Mode == vx::kFindModeFind; },
       [&] { vx::RunFindBarClose(window); }},
      {vx::kCmdGoToLine, "Primary+Alt+G", false,
       [&](Place) { return window.FindBar->Visible && window.FindBar->Mode == vx::kFindModeGoToLine; },
       [&] { vx::RunFindBarClose(window); }},
      {vx::kCmdShowMenu, "Primary+Alt+M", false, [&](Place) { return !window.Config.Settings.show_menu; },
       [&] { vx::RunCommand(window, vx::kCmdShowMenu); }},
      {vx::kCmdToggleBreakpoint, "Shift+F12", false, [&](Place) { return vx::BreakpointCount(window) == 1; },
       [&] { vx::RunCommand(window, vx::kCmdToggleBreakpoint); }},
      {vx::kCmdBookmarkToggle, "Primary+Alt+B", false, [&](Place) { return CodeView_HasBookmark(view, 1); },
       [&] { vx::RunCommand(window, vx::kCmdBookmarkToggle); }},
      {vx::kCmdZoomIn, "Primary+Numpad+", false, [&](Place) { return zoom() == 1; },
       [&] { vx::RunCommand(window, vx::kCmdZoomReset); }},
      {vx::kCmdCycleFocus, "Primary+SemiColon", false,
       [&](Place from) {
         // From the output pane to the code; from anywhere else to the output pane.
         return from == kInOutput ? vxHost_Focus(Host()) == view->Editor : vx::IsOutputPaneFocused(window);
       },
       [&] {}},
      {vx::kCmdFileSave, "Primary+Alt+Y", false, [&](Place) { return ReadFile(path) != text; },
       [&] { ASSERT_TRUE(vx::WriteAtomic(path, text).Ok()); }},
      {vx::kCmdDuplicateLine, "Primary+Alt+D", true,
       [&](Place) { return CodeView_GetText(view) == u"Sub Main()\n  Print 1\n  Print 1\nEnd Sub\n"; },
       [&] { CodeView_Undo(view); }},
  };
  auto pressAll = [&](bool rebound) {
    for (const Case& c : cases) {
      const std::u16string shown = MenuShortcut(c.command);
      SCOPED_TRACE(U8(shown));
      if (rebound) {
        const vx::Shortcut want = vx::ParseShortcut(vx::KeyNamesOf(window.Config.KeyBindings), U16(c.rebound)).Value();
        EXPECT_EQ(shown, vx::DisplayShortcut(want)) << "the menu shows the new chord";
      }
      const ShownPress press = PressOfShown(shown);
      ASSERT_NE(press.key, SDLK_UNKNOWN);
      for (Place place : {kInCode, kInOutput, kInExplorer}) {
        SCOPED_TRACE(placeNames[place]);
        if (c.command == vx::kCmdFileSave) {
          CodeView_InsertLineAfter(view, 0, u"' saved");
        }
        focusOn(place);
        Press(press.key, press.mod);
        const bool runs = !c.codeOnly || place == kInCode;
        EXPECT_EQ(c.ran(place), runs);
        if (c.ran(place)) c.undo();
        if (c.command == vx::kCmdFileSave) {
          CodeView_Undo(view);
          (void)vx::SaveBuffer(window, vx::GetActiveBuffer(window), false);
          ASSERT_TRUE(vx::WriteAtomic(path, text).Ok());
        }
        Pump();
      }
    }
  };
  Create();
  open();
  const std::vector<std::u16string> defaults = [&] {
    std::vector<std::u16string> shown;
    for (const Case& c : cases) shown.push_back(MenuShortcut(c.command));
    return shown;
  }();
  pressAll(false);

  std::string keys = "format = 1\n[bindings]\n";
  for (const Case& c : cases)
    keys += U8(vx::CommandById(window.Config.KeyBindings.catalogue, c.command).name) + " = '" + c.rebound + "'\n";
  WriteConfig("keybindings.toml", keys);
  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  open();
  EXPECT_EQ(window.StatusMessage, u"");
  pressAll(true);
  // The chords they had before run none of them now.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(U8(defaults[i]));
    const ShownPress press = PressOfShown(defaults[i]);
    if (c.command == vx::kCmdFileSave) {
      CodeView_InsertLineAfter(view, 0, u"' saved");
    }
    focusOn(kInCode);
    Press(press.key, press.mod);
    EXPECT_FALSE(c.ran(kInCode));
    if (c.ran(kInCode)) c.undo();
    if (c.command == vx::kCmdFileSave) CodeView_Undo(view);
  }
}
}  // namespace settings_habits_test

namespace settings_habits_test {

// ---- Files written by hand ---------------------------------------------------

// settings.toml as users write it. A file that is not TOML stops nothing and
// is never replaced; what reads is used, and the user's lines stay.
TEST_F(SettingsHabits, HandWrittenSettingsFilesAtStart) {
  struct Case {
    const char* what;
    std::string file;
    const char16_t* status;  // the start of the status line; "" for none
    bool untouched;          // the file stays byte for byte
    std::function<void(const vx::Settings&)> check;
    const char* kept;  // a line of the user's that stays, or null
  };
  const Case cases[] = {
      {"True is not TOML", "[editor]\nwrap = True\ntab_size = 2\n", u"settings.toml:2:", true,
       [](const vx::Settings& s) {
         EXPECT_FALSE(s.wrap);
         EXPECT_EQ(s.tab_size, 4);
       },
       nullptr},
      {"a key given twice", "[editor]\ntab_size = 2\ntab_size = 3\n", u"settings.toml:3:", true,
       [](const vx::Settings& s) { EXPECT_EQ(s.tab_size, 4); }, nullptr},
      {"a key in capitals", "[editor]\nWrap = true\n", u"settings.toml:2:", false,
       [](const vx::Settings& s) { EXPECT_FALSE(s.wrap); }, "Wrap = true\n"},
      {"a number in quotes", "[editor]\ntab_size = '8'\nwrap = true\n", u"settings.toml:2:", false,
       [](const vx::Settings& s) {
         EXPECT_EQ(s.tab_size, 4);
         EXPECT_TRUE(s.wrap);
       },
       nullptr},
      {"a word in other letters", "[ui]\ntheme_mode = ' Dark '\n", u"", false,
       [](const vx::Settings& s) { EXPECT_EQ(s.theme_mode, u"dark"); }, nullptr},
      {"byte-order mark, CRLF and a comment", "\xEF\xBB\xBF# mine\r\n[editor]\r\ntab_size = 2 # two\r\n", u"",
       false, [](const vx::Settings& s) { EXPECT_EQ(s.tab_size, 2); }, "tab_size = 2 # two\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteConfig("settings.toml", c.file);
    if (window.MainForm) {
      Destroy();
      vx::InitMainWindowRecord(window);
    }
    Create();
    ASSERT_NE(window.MainForm, nullptr);
    const std::u16string status = window.StatusMessage;
    if (*c.status) {
      EXPECT_EQ(status.substr(0, std::u16string(c.status).size()), c.status) << U8(status);
    } else {
      EXPECT_EQ(status, u"");
    }
    c.check(window.Config.Settings);
    const std::string after = ReadFile(ConfigFile("settings.toml"));
    if (c.untouched) {
      EXPECT_EQ(after, c.file);
    }
    if (c.kept) {
      EXPECT_NE(after.find(c.kept), std::string::npos) << after;
    }
    if (c.file.substr(0, 3) == "\xEF\xBB\xBF") {
      EXPECT_EQ(after.substr(0, 3), "\xEF\xBB\xBF");
    }
  }
}

// A bad settings.toml mended in the editor and saved takes effect at once.
TEST_F(SettingsHabits, ABadSettingsFileMendedInTheEditorAppliesOnSave) {
  WriteConfig("settings.toml", "[editor]\ntab_size = 6\nwrap = True\n");
  Create();
  EXPECT_EQ(window.StatusMessage.substr(0, 16), u"settings.toml:3:");
  ASSERT_TRUE(vx::OpenFile(window, U16(ConfigFile("settings.toml"))));
  Pump();
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  CodeView_ReplaceAllText(view, u"[editor]\ntab_size = 6\nwrap = true\n");
  Ctrl(SDLK_S);
  EXPECT_EQ(window.Config.Settings.tab_size, 6);
  EXPECT_TRUE(window.Config.Settings.wrap);
  EXPECT_EQ(Sci(view, SCI_GETTABWIDTH), 6);
  EXPECT_NE(Sci(view, SCI_GETWRAPMODE), SC_WRAP_NONE);
}

// settings.toml kept by a dotfiles manager as a link into a store mounted
// read-only. The one-key toggles change the window for this run, and the
// status line says the file could not be written, instead of nothing until
// the next start brings the old value back. The store is a small memory file
// system, which only a user allowed to mount one can make.
TEST_F(SettingsHabits, AToggleThatCannotBeWrittenIntoSettingsSaysSo) {
  const std::string store = Root() + "/store";
  ASSERT_TRUE(vx::CreateDirAll(store).Ok());
  testsupport::TestMount disk;
  VX_MOUNT_OR_SKIP(disk.Memory(store));
  const std::string text = "# mine\n[ui]\nexplorer = true\nshow_menu = true\n";
  ASSERT_TRUE(vx::WriteAtomic(store + "/settings.toml", text).Ok());
  ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
  ASSERT_EQ(symlink((store + "/settings.toml").c_str(), ConfigFile("settings.toml").c_str()), 0);
  Create();
  struct Case {
    const char* what;
    SDL_Keycode key;
    SDL_Keymod mod;
    bool vx::Settings::*value;
  } cases[] = {
      {"Ctrl+B, the explorer", SDLK_B, SDL_KMOD_LCTRL, &vx::Settings::explorer},
      {"Ctrl+Shift+M, the menu bar", SDLK_M, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT), &vx::Settings::show_menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.StatusMessage.clear();
    const bool before = window.Config.Settings.*c.value;
    Press(c.key, c.mod);
    EXPECT_NE(window.Config.Settings.*c.value, before);
    EXPECT_EQ(window.StatusMessage, u"settings.toml: read-only");
    EXPECT_EQ(ReadFile(store + "/settings.toml"), text);
  }
}

// A configuration folder that cannot be written (a home on a medium made
// read-only) and holds no settings.toml yet. A tab size chosen in Settings
// by keys holds for the run and the status line says the file was not
// kept; File > Preferences > Open settings.toml then says the same, where
// it said "no such file or directory", as if the file had never been asked
// for, and opens no tab. The folder is a small memory file system, which
// only a user allowed to mount one can make.
TEST_F(SettingsHabits, AReadOnlyConfigurationFolderSaysWhyNothingIsKept) {
  testsupport::TestMount disk;
  VX_MOUNT_OR_SKIP(disk.Memory(ConfigDir()));
  ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
  Create();
  ASSERT_EQ(window.Config.Settings.tab_size, 4);
  Script s;
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      TabTo([this] { return vxNumericUpDown_GetValueBox(window.SettingsDialog->tabSize); }),
      TypeOverTheFocusAndEnter("6"),
  };
  CtrlKeyWithScript(SDLK_COMMA, s);
  EXPECT_EQ(window.Config.Settings.tab_size, 6);
  EXPECT_EQ(window.StatusMessage, u"settings.toml: read-only");

  window.StatusMessage.clear();
  const size_t tabs = window.Docs.Buffers.size();
  VX_MENU* file = OpenMenuWithTheMouse(u"File");
  ASSERT_NE(file, nullptr);
  VX_MENU* preferences = vxPopupMenu_GetItemSubMenu(file, vx::kSubmenuIdBase + 8);
  ASSERT_TRUE(QueueMenuRowClick(file, vx::kSubmenuIdBase + 8));
  ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(preferences); }, 2000));
  ASSERT_TRUE(QueueMenuRowClick(preferences, vx::kCmdSettingsFile));
  ASSERT_TRUE(PumpUntil([&] { return !window.StatusMessage.empty(); }, 4000));
  EXPECT_EQ(window.StatusMessage, u"settings.toml: read-only");
  EXPECT_EQ(window.Docs.Buffers.size(), tabs);
  EXPECT_EQ(vx::FindOpenBuffer(window, U16(ConfigFile("settings.toml"))), nullptr);
  EXPECT_EQ(window.Config.Settings.tab_size, 6);
  Destroy();
  disk.Unmount();
}

// A file handed over by a later launch while the Settings, the Keyboard
// Shortcuts or the Project Options dialog runs waits for the dialog, as it
// waits for a message box: opened behind it, it brought the main window up
// over the dialog, which still held the keyboard and the mouse. Escape
// closes the dialog, and the next tick of the inbox opens the file.
TEST_F(SettingsHabits, FilesHandedOverWaitForTheConfigurationDialogs) {
  WriteFile("p/main.vexa", "print 1\n");
  const std::string project = WriteFile("p/project.toml", "[package]\nname = 'p'\n\n[target.app]\nmain = 'main.vexa'\n");
  struct Case {
    const char* what;
    std::function<void(Script&)> run;
    std::function<VX_FORM*()> form;
  } cases[] = {
      {"Ctrl+Comma, Settings", [this](Script& s) { CtrlKeyWithScript(SDLK_COMMA, s); }, [this] { return PrefsForm(); }},
      {"Ctrl+K, Keyboard Shortcuts", [this](Script& s) { CtrlKeyWithScript(SDLK_K, s); },
       [this] { return window.KeysDialog ? window.KeysDialog->Form : nullptr; }},
      {"Project Options",
       [this](Script& s) {
         s.Start();
         vx::RunProjectOptionsCommand(window);
         Pump();
         EXPECT_TRUE(s.Done());
       },
       [this] { return window.ProjectOptionsDialog ? window.ProjectOptionsDialog->form : nullptr; }},
  };
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::u16string file = U16(WriteFile(std::string("handed-") + char('a' + (&c - cases)) + ".vexa", "print 1\n"));
    int32_t drainedInside = -1;
    Script s;
    s.steps = {
        [&] { return c.form() != nullptr; },
        [&] {
          EXPECT_FALSE(vx::WriteInboxMessage(window.ConfigDir, {file}).empty());
          drainedInside = vx::DrainInboxIntoWindow(window, 0);  // what the inbox timer does
          KeyTo(c.form(), SDLK_ESCAPE);
          return true;
        },
    };
    c.run(s);
    EXPECT_EQ(drainedInside, 0);
    EXPECT_EQ(c.form(), nullptr) << "Escape closes the dialog";
    EXPECT_EQ(vx::DrainInboxIntoWindow(window, 0), 1);
    EXPECT_NE(vx::FindOpenBuffer(window, file), nullptr);
  }
}

// keybindings.toml as users write it.
TEST_F(SettingsHabits, HandWrittenKeyFilesAtStart) {
  struct Case {
    const char* what;
    std::string file;
    const char16_t* status;  // the status line exactly, or its start when it ends in '*'
    bool untouched;
    const char16_t* fileSave;  // the shortcut the menu shows for Save
  };
  const std::string head = "format = 1\n[bindings]\n";
  const Case cases[] = {
      {"Ctrl written for Primary", head + "FileSave = 'Ctrl+S'\n",
       u"keybindings.toml:3: FileSave: unknown modifier \"Ctrl\" in \"Ctrl+S\"; ignored", false, u"Ctrl+S"},
      {"lower-case name and chord", head + "filesave = 'primary+shift+f12'\n", u"", false, u"Ctrl+Shift+F12"},
      {"a number for a chord", head + "FileSave = 5\n", u"keybindings.toml:3: FileSave: the value is not a string; ignored",
       false, u"Ctrl+S"},
      {"another format", "format = 2\n[bindings]\nFileSave = 'F4'\n", u"keybindings.toml: format is not 1", true,
       u"Ctrl+S"},
      {"a command given twice", head + "FileSave = 'F4'\nFileSave = 'F6'\n", u"keybindings.toml: *", true, u"Ctrl+S"},
      {"byte-order mark and CRLF", "\xEF\xBB\xBF" "format = 1\r\n[bindings]\r\nFileSave = 'Primary+Shift+F12' # mine\r\n",
       u"", false, u"Ctrl+Shift+F12"},
      {"an unknown top key", "theme = 'dark'\n" + head, u"keybindings.toml:1: unknown key \"theme\" ignored", false,
       u"Ctrl+S"},
      {"an unknown command beside a good line", head + "FileSaveNow = 'F4'\nFileSave = 'Shift+F12'\n",
       u"keybindings.toml:3: FileSaveNow: no such command; ignored", false, u"Shift+F12"},
      {"a bad chord beside a good line, CRLF",
       "format = 1\r\n[bindings]\r\nFileOpen = 'Primary+Q+'\r\nFileSave = 'Shift+F12'\r\n",
       u"keybindings.toml:3: FileOpen: unknown key \"Q+\" in \"Primary+Q+\"; ignored", false, u"Shift+F12"},
      {"three slips and a good line",
       head + "FileSaveNow = 'F4'\nFileOpen = 'Primary+Q+'\nFileNew = 7\nFileSave = 'Shift+F12'\n",
       u"keybindings.toml:3: FileSaveNow: no such command; ignored (+2 more)", false, u"Shift+F12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteConfig("keybindings.toml", c.file);
    if (window.MainForm) {
      Destroy();
      vx::InitMainWindowRecord(window);
    }
    Create();
    ASSERT_NE(window.MainForm, nullptr);
    const std::u16string want = c.status;
    if (!want.empty() && want.back() == u'*')
      EXPECT_EQ(window.StatusMessage.substr(0, want.size() - 1), want.substr(0, want.size() - 1))
          << U8(window.StatusMessage);
    else
      EXPECT_EQ(window.StatusMessage, want);
    EXPECT_EQ(MenuShortcut(vx::kCmdFileSave), c.fileSave);
    const std::string after = ReadFile(ConfigFile("keybindings.toml"));
    if (c.untouched) {
      EXPECT_EQ(after, c.file);
    }
    if (c.file.find("# mine") != std::string::npos) {
      EXPECT_NE(after.find("# mine"), std::string::npos) << after;
    }
  }
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// Each setting the dialog changes is in force once OK is pressed, in every
// open document (also the ones in tabs not shown) and in the window.
TEST_F(SettingsHabits, EverySettingTakesEffectAtOnceInEveryOpenDocument) {
  struct Case {
    const char* what;
    std::function<void(SettingsDialog&)> change;
    std::function<void(CodeView*)> check;
  };
  auto sci = [](CodeView* v, uint32_t m, uint64_t w = 0) { return vxCodeEdit_Send(v->Editor, m, w, 0); };
  const Case cases[] = {
      {"tab size",
       [](SettingsDialog& d) { vxNumericUpDown_SetValue(d.tabSize, 7); },
       [&](CodeView* v) { EXPECT_EQ(sci(v, SCI_GETTABWIDTH), 7); }},
      {"use tabs", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.useTabs, true); },
       [&](CodeView* v) { EXPECT_TRUE(sci(v, SCI_GETUSETABS)); }},
      {"wrap", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.wrap, true); },
       [&](CodeView* v) { EXPECT_NE(sci(v, SCI_GETWRAPMODE), SC_WRAP_NONE); }},
      {"whitespace", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.whitespace, true); },
       [&](CodeView* v) { EXPECT_NE(sci(v, SCI_GETVIEWWS), SCWS_INVISIBLE); }},
      {"indent guides off", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.indentGuides, false); },
       [&](CodeView* v) { EXPECT_EQ(sci(v, SCI_GETINDENTATIONGUIDES), SC_IV_NONE); }},
      {"line numbers off", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.lineNumbers, false); },
       [&](CodeView* v) { EXPECT_EQ(sci(v, SCI_GETMARGINWIDTHN, 0), 0); }},
      {"font size", [](SettingsDialog& d) { vxNumericUpDown_SetValue(d.fontSize, 20); },
       [&](CodeView* v) { EXPECT_EQ(sci(v, SCI_STYLEGETSIZE, STYLE_DEFAULT), 20); }},
      {"line spacing", [](SettingsDialog& d) { vxNumericUpDown_SetValue(d.lineSpacing, 9); },
       [&](CodeView* v) { EXPECT_EQ(sci(v, SCI_GETEXTRAASCENT), 9); }},
  };
  Create();
  const std::string a = WriteFile("a.vexa", "sub main()\n\tprint 1\nend sub\n");
  const std::string b = WriteFile("b.vexa", "sub other()\nend sub\n");
  ASSERT_TRUE(vx::OpenDocument(window, U16(a)));
  ASSERT_TRUE(vx::OpenDocument(window, U16(b)));
  Pump();
  vx::EditBuffer* first = vx::FindOpenBuffer(window, U16(a));
  vx::EditBuffer* second = vx::FindOpenBuffer(window, U16(b));
  ASSERT_TRUE(first && second);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vx::OpenSettingsDialog(window, 0);
    ASSERT_NE(window.SettingsDialog, nullptr);
    c.change(*window.SettingsDialog);
    ClickIn(window.SettingsDialog->form, window.SettingsDialog->okButton);
    Pump();
    ASSERT_EQ(window.SettingsDialog->result, kSettingsOk);
    vx::FinishSettingsDialog(window, window.SettingsDialog->result);
    Pump();
    c.check(&first->View);
    c.check(&second->View);
    // And in a document opened afterwards.
    const std::string later = WriteFile(std::string("later_") + std::to_string(&c - cases) + ".vexa", "x\n");
    ASSERT_TRUE(vx::OpenDocument(window, U16(later)));
    Pump();
    c.check(vx::GetActiveEditor(window));
    // Back to the defaults for the next case.
    ASSERT_TRUE(vx::WriteAtomic(ConfigFile("settings.toml"), U8(vx::SettingsToText(vx::DefaultSettings()))).Ok());
    vx::ReloadSettings(window);
    Pump();
  }
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// What a user types into the font size, then Enter: the value kept.
// An editor font the settings name that is not there, or is no font (a
// path from another machine naming some other file here, a copy cut
// short), leaves the bundled font in the editor, whose letters still take
// room as they are typed.
TEST_F(SettingsHabits, AnEditorFontThatDoesNotOpenLeavesTheBundledOne) {
  const struct {
    const char* what;
    const char* file;   // written below the root, or null for none
    const char* bytes;  // its bytes
  } cases[] = {
      {"missing", nullptr, ""},
      {"a text file", "fonts/notes.ttf", "not a font at all\n"},
      {"empty", "fonts/empty.ttf", ""},
      {"cut short", "fonts/short.ttf", "\x00\x01\x00\x00\x00\x10\x01\x00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string font = c.file ? WriteFile(c.file, c.bytes) : Root() + "/fonts/gone.ttf";
    WriteConfig("settings.toml", "[editor]\nfont = '" + font + "'\n");
    if (window.MainForm) {
      Destroy();
      vx::InitMainWindowRecord(window);
    }
    Create();
    EXPECT_EQ(window.Config.EditorStyle.FontName, u"mem:JetBrainsMono-Regular.ttf");
    CodeView* view = Document(u"");
    Type("Print 1");
    EXPECT_EQ(CodeView_GetText(view), u"Print 1");
    EXPECT_GT(Sci(view, SCI_POINTXFROMPOSITION, 0, 5) - Sci(view, SCI_POINTXFROMPOSITION, 0, 0), 0);
  }
}

TEST_F(SettingsHabits, TypedFontSizesAreKeptInRange) {
  struct Case {
    const char* typed;
    int32_t kept;
  };
  // Letters, blanks and signs other than a leading minus are refused as
  // typed; what the field holds is brought into the range, an empty field
  // counting as 0.
  const Case cases[] = {{"14", 14},  {"100", 72},         {"0", 6},       {"-5", 6},   {"", 6},
                        {"abc", 6}, {"5000000000", 72}, {"12abc", 12}, {" 13", 13}, {"+15", 15}};
  Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    WriteConfig("settings.toml", U8(vx::SettingsToText(vx::DefaultSettings())));
    vx::ReloadSettings(window);
    Script s;
    s.steps = {
        [&] { return PrefsForm() != nullptr; },
        TabTo([this] { return vxNumericUpDown_GetValueBox(window.SettingsDialog->fontSize); }),
        [&] {
          KeyTo(PrefsForm(), SDLK_A, SDL_KMOD_LCTRL);
          KeyTo(PrefsForm(), SDLK_DELETE);
          if (*c.typed) TypeTo(PrefsForm(), c.typed);
          return true;
        },
        [&] {
          KeyTo(PrefsForm(), SDLK_RETURN);
          return true;
        },
    };
    CtrlKeyWithScript(SDLK_COMMA, s);
    EXPECT_EQ(window.SettingsDialog, nullptr);
    EXPECT_EQ(window.Config.Settings.font_size, c.kept);
    EXPECT_EQ(vx::LoadSettings(ConfigFile("settings.toml")).settings.font_size, c.kept);
  }
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// Every key name a shortcut may use, bound in keybindings.toml: the menu
// shows it and the key that carries it runs the command.
TEST_F(SettingsHabits, EveryKeyNameBindsTheKeyThatCarriesIt) {
  vx::KeyBindings names;
  vx::InitKeyBindings(names);
  const std::vector<std::u16string> keys = vx::KeyNameList(vx::KeyNamesOf(names));
  ASSERT_EQ(keys.size(), 89u);
  Create();
  for (const std::u16string& key : keys) {
    SCOPED_TRACE(U8(key));
    WriteConfig("keybindings.toml", "format = 1\n[bindings]\nFileRename = 'Primary+Alt+Shift+" + U8(key) + "'\n");
    vx::ReloadKeyBindings(window);
    EXPECT_EQ(window.StatusMessage, u"");
    EXPECT_EQ(MenuShortcut(vx::kCmdFileRename), u"Ctrl+Alt+Shift+" + key);
    const ShownPress p = PressOfShown(MenuShortcut(vx::kCmdFileRename));
    ASSERT_NE(p.key, SDLK_UNKNOWN);
    const VX_KEYPRESS press{static_cast<int32_t>(p.key), static_cast<int32_t>(p.mod),
                            static_cast<int32_t>(SDL_GetScancodeFromKey(p.key, nullptr))};
    EXPECT_EQ(vxKeys_MapLookupEvent(window.KeyMap, &press), vx::kCmdFileRename);
  }
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// A binding the user wrote by hand in lower case, reset in the dialog: the
// default is in force after OK, in the menu, the key map and the file.
TEST_F(ShortcutHabits, AHandWrittenLowerCaseBindingResetInTheDialog) {
  WriteConfig("keybindings.toml", "format = 1\n[bindings]\nfilesave = 'primary+shift+f12'  # my save key\n");
  Create();
  ASSERT_EQ(MenuShortcut(vx::kCmdFileSave), u"Ctrl+Shift+F12");
  Script s;
  s.steps = {
      [&] { return KeysForm() != nullptr; },
      [&] {
        TypeTo(KeysForm(), "save");
        return true;
      },
      [&] {
        const int32_t n = SelectedBinding(*Keys());
        EXPECT_GE(n, 0);
        if (n >= 0) {
          EXPECT_EQ(DescriptionText(*Keys(), static_cast<size_t>(n)), u"Save");
        }
        ClickIn(KeysForm(), Keys()->ResetButton);
        return true;
      },
      [&] {
        ClickIn(KeysForm(), Keys()->OkButton);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_K, s);
  EXPECT_EQ(MenuShortcut(vx::kCmdFileSave), u"Ctrl+S");
  EXPECT_EQ(window.StatusMessage, u"");
  vx::KeyBindings back;
  vx::InitKeyBindings(back);
  ASSERT_TRUE(vx::LoadKeyBindings(back, ConfigFile("keybindings.toml")).Ok());
  EXPECT_EQ(vx::ShortcutOf(back, vx::kCmdFileSave), u"Primary+S");
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// The window's own settings, changed in the dialog, show at once.
TEST_F(SettingsHabits, WindowSettingsShowAtOnce) {
  struct Case {
    const char* what;
    std::function<void(SettingsDialog&)> change;
    std::function<void()> check;
  };
  auto shown = [](VX_WIDGET* w) { return w && vxWidget_IsVisible(w); };
  const Case cases[] = {
      {"menu bar off", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.showMenu, false); },
       [&] { EXPECT_FALSE(shown(window.Menus.MenuBar)); }},
      {"tab strip off", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.tabStrip, false); },
       [&] { EXPECT_FALSE(shown(window.TabStrip)); }},
      {"explorer off", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.explorer, false); },
       [&] { EXPECT_FALSE(shown(window.ExplorerPanel->Panel)); }},
      {"explorer on the right", [](SettingsDialog& d) { vxComboBox_SetCurSel(d.explorerSide, 1); },
       [&] {
         ASSERT_TRUE(shown(window.ExplorerPanel->Panel));
         VXRECT panel{}, editor{};
         vxWidget_WindowRect(window.ExplorerPanel->Panel, &panel);
         vxWidget_WindowRect(vx::GetActiveEditor(window)->Editor, &editor);
         EXPECT_GE(panel.left, editor.right);
       }},
      {"keys panel off", [](SettingsDialog& d) { vxCheckBox_SetChecked(d.showKeys, false); },
       [&] { EXPECT_FALSE(vxStatusBar_GetPanelVisible(window.StatusBar1, 6)); }},
      {"German", [](SettingsDialog& d) {
         for (size_t i = 0; i < d.languageCodes.size(); ++i)
           if (d.languageCodes[i] == u"de") vxComboBox_SetCurSel(d.language, static_cast<int32_t>(i));
       },
       [&] {
         EXPECT_EQ(vxMenuBar_GetItemText(window.Menus.MenuBar, 0), u"Datei");
         EXPECT_EQ(MenuShortcut(vx::kCmdFileSave), u"Ctrl+S");  // the modifier keeps its key's name
       }},
  };
  Create();
  Document(u"x\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vx::OpenSettingsDialog(window, 1);
    ASSERT_NE(window.SettingsDialog, nullptr);
    c.change(*window.SettingsDialog);
    ClickIn(window.SettingsDialog->form, window.SettingsDialog->okButton);
    Pump();
    ASSERT_EQ(window.SettingsDialog->result, kSettingsOk);
    vx::FinishSettingsDialog(window, window.SettingsDialog->result);
    Pump();
    c.check();
    ASSERT_TRUE(vx::WriteAtomic(ConfigFile("settings.toml"), U8(vx::SettingsToText(vx::DefaultSettings()))).Ok());
    vx::ReloadSettings(window);
    Pump();
  }
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// A second vxEdit (or an editor outside) rebinds Save in keybindings.toml
// while this window runs; here the user rebinds Duplicate Line in the
// dialog. OK changes only that one line: the other writer's key stays, in
// the file and, once reloaded, in force.
TEST_F(ShortcutHabits, OkKeepsAShortcutAnotherInstanceSavedMeanwhile) {
  Create();
  CodeView* view = Document(u"one\n");
  ASSERT_EQ(MenuShortcut(vx::kCmdFileSave), u"Ctrl+S");
  std::string other = ReadFile(ConfigFile("keybindings.toml"));
  const size_t at = other.find("FileSave = 'Primary+S'");
  ASSERT_NE(at, std::string::npos) << other;
  other.replace(at, 22, "FileSave = 'Primary+Shift+F12'");
  WriteConfig("keybindings.toml", other);

  Script s;
  Append(s, OpenAssignFor("duplicate line", u"Duplicate Line"));
  Append(s, {[&] {
    KeyTo(AssignForm(), SDLK_D, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
    return true;
  }});
  Append(s, OkBoth());
  CtrlKeyWithScript(SDLK_K, s);
  const std::string got = ReadFile(ConfigFile("keybindings.toml"));
  EXPECT_NE(got.find("DuplicateLine = 'Alt+Shift+D'"), std::string::npos) << got;
  EXPECT_NE(got.find("FileSave = 'Primary+Shift+F12'"), std::string::npos) << got;
  EXPECT_EQ(MenuShortcut(vx::kCmdDuplicateLine), u"Alt+Shift+D");
  EXPECT_EQ(MenuShortcut(vx::kCmdFileSave), u"Ctrl+Shift+F12");
  CodeView_GotoPos(view, 0);
  Press(SDLK_D, static_cast<SDL_Keymod>(SDL_KMOD_LALT | SDL_KMOD_LSHIFT));
  EXPECT_EQ(CodeView_GetText(view), u"one\none\n");
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// While the Settings dialog is open, a second vxEdit saves a setting of its
// own (wrap) into settings.toml; here the user changes the tab size and
// presses Enter. The file gets the tab size and keeps the other's wrap.
TEST_F(SettingsHabits, OkKeepsASettingAnotherInstanceSavedWhileTheDialogWasOpen) {
  Create();
  CodeView* view = Document(u"x\n");
  ASSERT_FALSE(window.Config.Settings.wrap);
  Script s;
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      [&] {
        const vx::ConfigFileEdit other =
            vx::EditSettingsFile(ConfigFile("settings.toml"), [](vx::Settings& in) { in.wrap = true; });
        EXPECT_TRUE(other.WasWritten());
        return true;
      },
      TabTo([this] { return vxNumericUpDown_GetValueBox(window.SettingsDialog->tabSize); }),
      [&] {
        KeyTo(PrefsForm(), SDLK_A, SDL_KMOD_LCTRL);
        TypeTo(PrefsForm(), "5");
        KeyTo(PrefsForm(), SDLK_RETURN);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_COMMA, s);
  EXPECT_EQ(window.SettingsDialog, nullptr);
  const vx::LoadedSettings file = vx::LoadSettings(ConfigFile("settings.toml"));
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(file.settings.tab_size, 5);
  EXPECT_TRUE(file.settings.wrap) << ReadFile(ConfigFile("settings.toml"));
  EXPECT_EQ(window.Config.Settings.tab_size, 5);
  EXPECT_TRUE(window.Config.Settings.wrap);
  EXPECT_EQ(Sci(view, SCI_GETTABWIDTH), 5);
  EXPECT_NE(Sci(view, SCI_GETWRAPMODE), SC_WRAP_NONE);
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// Indent and Unindent given chords of their own: the menu shows them and
// pressing them in the editor indents and unindents the line; Tab and
// Shift+Tab stay the editor's, whatever they are bound to.
TEST_F(ShortcutHabits, IndentReboundToAChordIndentsFromTheEditor) {
  Create();
  CodeView* view = Document(u"line\n");
  Script s;
  Append(s, OpenAssignFor("indent", u"Indent"));
  Append(s, {[&] {
    KeyTo(AssignForm(), SDLK_I, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
    return true;
  }});
  Append(s, OkBoth());
  CtrlKeyWithScript(SDLK_K, s);
  ASSERT_EQ(MenuShortcut(vx::kCmdIndentBlock), u"Ctrl+Alt+I");
  CodeView_GotoPos(view, 0);
  Press(SDLK_I, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
  const std::u16string indented = CodeView_GetText(view);
  EXPECT_NE(indented.find_first_not_of(u" \t"), 0u) << "the line moved right";
  EXPECT_EQ(indented.substr(indented.find_first_not_of(u" \t")), u"line\n") << "and nothing was typed";
  Press(SDLK_TAB, SDL_KMOD_LSHIFT);  // still the editor's unindent
  EXPECT_EQ(CodeView_GetText(view), u"line\n");
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// On the Run page the user adds MODE twice to the environment, the second
// time to change its value. OK leaves a settings.toml that reads (the
// later MODE is the one a run sets), and the next start finds it so.
TEST_F(SettingsHabits, AVariableAddedTwiceLeavesASettingsFileThatReads) {
  Create();
  Document(u"x\n");
  auto env = [this]() -> ListEditor& { return Prefs()->pages.listEditors[Prefs()->env]; };
  auto entry = [&](const char* name, const char* value) -> std::vector<std::function<bool()>> {
    return {
        [&] {
          ClickIn(PrefsForm(), env().addButton);
          return true;
        },
        [&] {
          ClickIn(PrefsForm(), env().nameBox);
          return true;
        },
        [&, name] {
          TypeTo(PrefsForm(), name);
          ClickIn(PrefsForm(), env().valueBox);
          return true;
        },
        [&, value] {
          TypeTo(PrefsForm(), value);
          return true;
        },
    };
  };
  Script s;
  s.steps = {[&] { return PrefsForm() != nullptr; },
             [&] {
               SelectSettingsPage(*Prefs(), 4);
               return true;
             }};
  for (auto& step : entry("MODE", "test")) s.steps.push_back(step);
  for (auto& step : entry("MODE", "live")) s.steps.push_back(step);
  s.steps.push_back([&] {
    EXPECT_EQ(env().names, (std::vector<std::u16string>{u"MODE", u"MODE"}));
    ClickIn(PrefsForm(), Prefs()->okButton);
    return true;
  });
  CtrlKeyWithScript(SDLK_COMMA, s);
  EXPECT_EQ(window.SettingsDialog, nullptr);
  EXPECT_EQ(window.StatusMessage, u"");
  const vx::LoadedSettings file = vx::LoadSettings(ConfigFile("settings.toml"));
  ASSERT_TRUE(file.ok) << file.line << ": " << U8(file.message) << "\n" << ReadFile(ConfigFile("settings.toml"));
  ASSERT_EQ(file.settings.env.size(), 1u);
  EXPECT_EQ(file.settings.env[0].key, u"MODE");
  EXPECT_EQ(file.settings.env[0].text, u"live");

  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  EXPECT_EQ(window.StatusMessage, u"");
  ASSERT_EQ(window.Config.Settings.env.size(), 1u);
  EXPECT_EQ(window.Config.Settings.env[0].text, u"live");
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// "Trim trailing blanks" ticked on the Files page with Space and answered
// with Enter: the next Ctrl+S writes the lines without the blanks at their
// ends, and the editor shows what was written. Before it, blanks stay.
TEST_F(SettingsHabits, TrimTrailingBlanksTakesEffectOnTheNextSave) {
  Create();
  const std::string path = WriteFile("notes.vexa", "x\n");
  ASSERT_TRUE(vx::OpenDocument(window, U16(path)));
  Pump();
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  const std::u16string typed = u"sub main()   \n\tprint 1\t \nend sub \n  \n";
  CodeView_ReplaceAllText(view, typed);
  Ctrl(SDLK_S);
  ASSERT_EQ(ReadFile(path), U8(typed)) << "off, the blanks are the user's";

  Script s;
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      [&] {
        SelectSettingsPage(*Prefs(), 2);
        return true;
      },
      TabTo([this] { return window.SettingsDialog->trimTrailing; }),
      [&] {
        KeyTo(PrefsForm(), SDLK_SPACE);
        return true;
      },
      TabTo([this] { return window.SettingsDialog->okButton; }),
      [&] {
        KeyTo(PrefsForm(), SDLK_RETURN);
        return true;
      },
  };
  CtrlKeyWithScript(SDLK_COMMA, s);
  ASSERT_EQ(window.SettingsDialog, nullptr);
  ASSERT_TRUE(window.Config.Settings.trim_trailing);
  ASSERT_EQ(vx::GetActiveEditor(window), view);
  CodeView_GotoPos(view, 0);
  Type("'");
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(path), "'sub main()\n\tprint 1\nend sub\n\n");
  EXPECT_EQ(CodeView_GetText(view), u"'sub main()\n\tprint 1\nend sub\n\n");
  EXPECT_FALSE(vx::IsBufferModified(*vx::FindOpenBuffer(window, U16(path))));
}

// The configuration folder the user may not write (made read-only, or a
// disk that refuses): a switch chosen in the View menu is in force for this
// run, and the status line says the file could not be written and why,
// instead of letting the user believe it is kept for next time. Root may
// write anything, so the click runs with the file system seeing another
// user.
TEST_F(SettingsHabits, AViewSwitchTheSettingsFileCannotKeepSaysSo) {
  struct Case {
    const char* what;
    int32_t command;
    std::function<bool()> inForce;
  };
  const Case cases[] = {
      {"explorer", vx::kCmdShowExplorer, [&] { return window.Config.Settings.explorer; }},
      {"menu bar", vx::kCmdShowMenu, [&] { return window.Config.Settings.show_menu; }},
  };
  Create();
  const std::string path = ConfigFile("settings.toml");
  const std::string before = ReadFile(path);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(chmod(Root().c_str(), 0755), 0);
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(chmod(ConfigDir().c_str(), 0500), 0);
  testsupport::FilesAsOtherUser asOther;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool was = c.inForce();
    window.StatusMessage.clear();
    VX_MENU* menu = OpenMenuWithTheMouse(u"View");
    ASSERT_NE(menu, nullptr);
    asOther.Begin();
    ASSERT_TRUE(QueueMenuRowClick(menu, c.command));
    PumpFor(100);
    asOther.End();
    ASSERT_TRUE(asOther.active());
    EXPECT_EQ(c.inForce(), !was);
    EXPECT_EQ(window.StatusMessage, u"settings.toml: access denied");
    EXPECT_EQ(ReadFile(path), before);
  }
  ASSERT_EQ(chmod(ConfigDir().c_str(), 0700), 0);
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// Settings chosen from File > Preferences with the mouse, then worked by
// keys alone: on the Run page two variables typed, the second moved above
// the first with Space on Up. Up greys out at the top; the keys stay in the
// list, whose arrows still move the selection, and Enter answers. The
// order typed is the file's, at once and after a restart.
TEST_F(SettingsHabits, VariablesOrderedByKeysFromTheMenuKeepTheirOrder) {
  Create();
  Document(u"x\n");
  auto env = [this]() -> ListEditor& { return Prefs()->pages.listEditors[Prefs()->env]; };
  const std::vector<std::u16string> wanted{u"MODE", u"LEVEL"};
  std::vector<std::u16string> moved;
  bool keysInList = false;
  int64_t arrowed = -1;
  // A variable's name, Tab, its value: one step of the script.
  auto typeVariable = [this](const char* name, const char* value) {
    return [this, name, value] {
      TypeTo(PrefsForm(), name);
      KeyTo(PrefsForm(), SDLK_TAB);
      TypeTo(PrefsForm(), value);
      return true;
    };
  };
  Script s;
  s.steps = {
      [&] { return PrefsForm() != nullptr; },
      [&] {
        for (int i = 0; i < 4; ++i) KeyTo(PrefsForm(), SDLK_DOWN);  // the page list has the keys: Run
        return true;
      },
      [&] { return Prefs()->currentPage == 4; },
      TabTo([&] { return env().nameBox; }),
      typeVariable("LEVEL", "2"),
      TabTo([&] { return env().addButton; }),
      [&] {
        KeyTo(PrefsForm(), SDLK_SPACE);  // a new entry below, the caret in its name
        return true;
      },
      [&] { return PrefsFocus() == env().nameBox; },
      typeVariable("MODE", "fast"),
      TabTo([&] { return env().upButton; }),
      [&] {
        KeyTo(PrefsForm(), SDLK_SPACE);
        return true;
      },
      [&] {
        moved = env().names;
        keysInList = vxWidget_Contains(env().list, PrefsFocus());
        KeyTo(PrefsForm(), SDLK_DOWN);
        return true;
      },
      [&] {
        arrowed = env().selected;
        KeyTo(PrefsForm(), SDLK_RETURN);
        return true;
      },
  };
  VX_MENU* file = OpenMenuWithTheMouse(u"File");
  ASSERT_NE(file, nullptr);
  VX_MENU* preferences = vxPopupMenu_GetItemSubMenu(file, vx::kSubmenuIdBase + 8);
  ASSERT_TRUE(QueueMenuRowClick(file, vx::kSubmenuIdBase + 8));
  ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(preferences); }, 2000));
  ASSERT_TRUE(QueueMenuRowClick(preferences, vx::kCmdSettings));
  s.onStuck = [this] { CloseOpenDialogs(); };
  s.Start();
  ASSERT_TRUE(PumpUntil([&] { return (s.Done() && !window.SettingsDialog) || s.stuck; }, 8000));
  ASSERT_FALSE(s.stuck) << "step " << s.next << " never came true";
  EXPECT_EQ(moved, wanted);
  EXPECT_TRUE(keysInList) << "Up greyed out under the keys, which went nowhere";
  EXPECT_EQ(arrowed, 1) << "Down in the list selects the next variable";
  EXPECT_EQ(window.SettingsDialog, nullptr) << "Enter answers the dialog";
  auto keys = [](const std::vector<vx::StringPair>& pairs) {
    std::vector<std::u16string> out;
    for (const vx::StringPair& p : pairs) out.push_back(p.key);
    return out;
  };
  EXPECT_EQ(keys(window.Config.Settings.env), wanted);
  const vx::LoadedSettings read = vx::LoadSettings(ConfigFile("settings.toml"));
  ASSERT_TRUE(read.ok) << U8(read.message);
  EXPECT_EQ(keys(read.settings.env), wanted);

  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  EXPECT_EQ(keys(window.Config.Settings.env), wanted);
  ASSERT_EQ(window.Config.Settings.env.size(), 2u);
  EXPECT_EQ(window.Config.Settings.env[0].text, u"fast");
  EXPECT_EQ(window.Config.Settings.env[1].text, u"2");
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// ---- Look and interface language ---------------------------------------------

// The user changes how the IDE looks and speaks in the Settings dialog; the
// language in force is put back after each test.
class LookHabits : public SettingsHabits {
 protected:
  void TearDown() override {
    SettingsHabits::TearDown();
    vx::SetLanguage(vx::LanguageTable{});
  }
  // Steps that move the focused choice with KEY (Down or Up) until it shows TEXT.
  std::function<bool()> ArrowTo(VX_WIDGET* SettingsDialog::*field, const std::u16string& text, SDL_Keycode key) {
    auto count = std::make_shared<int>(0);
    return [this, field, text, key, count] {
      if (ComboText(Prefs()->*field) == text) return true;
      if (++*count > 20) {
        ADD_FAILURE() << "the arrow key never reached " << U8(text);
        return true;
      }
      KeyTo(PrefsForm(), key);
      return false;
    };
  }
  // The Settings dialog by Ctrl+Comma: the Appearance page, the choice
  // FIELD moved to TEXT by KEY, then Enter from the number field below it.
  void ChooseOnAppearance(VX_WIDGET* SettingsDialog::*field, const std::u16string& text, SDL_Keycode key = SDLK_DOWN) {
    Script s;
    s.steps = {
        [&] { return PrefsForm() != nullptr; },
        [&] {
          SelectSettingsPage(*Prefs(), 1);
          return true;
        },
        TabTo([this, field] { return window.SettingsDialog->*field; }),
        ArrowTo(field, text, key),
        TabTo([this] { return vxNumericUpDown_GetValueBox(window.SettingsDialog->uiFontSize); }),
        [&] {
          KeyTo(PrefsForm(), SDLK_RETURN);
          return true;
        },
    };
    CtrlKeyWithScript(SDLK_COMMA, s);
    EXPECT_EQ(window.SettingsDialog, nullptr) << "Enter answers the dialog";
  }
  std::u16string MenuTitle(int32_t i) { return vxMenuBar_GetItemText(window.Menus.MenuBar, i); }
  std::u16string Cell(int32_t cell) { return vxStatusBar_GetPanelText(window.StatusBar1, cell); }
  std::u16string StartRow(size_t i) {
    return i < window.StartPage->Rows.size() ? window.StartPage->Rows[i].Caption : u"?";
  }
  // The title of the Settings dialog as it opens, then Escape.
  std::string SettingsTitle() {
    std::string title;
    Script s;
    s.steps = {
        [&] { return PrefsForm() != nullptr; },
        [&] {
          title = SDL_GetWindowTitle(PrefsForm()->Host->window);
          KeyTo(PrefsForm(), SDLK_ESCAPE);
          return true;
        },
    };
    CtrlKeyWithScript(SDLK_COMMA, s);
    return title;
  }
};

// German chosen from the list and English again: menus, status bar, the
// output pane's tabs, the start page and a dialog opened afterwards follow
// each time, and every shortcut stays where it was.
TEST_F(LookHabits, TheLanguageChosenByKeysReTextsTheWindowAndBack) {
  Create();
  ASSERT_NE(window.Menus.MenuBar, nullptr);
  const std::u16string saveKeys = MenuShortcut(vx::kCmdFileSave);
  ASSERT_FALSE(saveKeys.empty());
  const std::u16string settingsKeys = Cell(vx::kCellKeys);

  ChooseOnAppearance(&SettingsDialog::language, u"Deutsch");
  EXPECT_EQ(window.Config.Settings.language, u"de");
  EXPECT_EQ(vx::CurrentLanguage(), u"de");
  EXPECT_EQ(MenuTitle(0), u"Datei");
  EXPECT_EQ(MenuTitle(1), u"Bearbeiten");
  EXPECT_EQ(Cell(vx::kCellSettings), u"Einstellungen");
  EXPECT_EQ(vxTabBar_GetTabText(window.OutputPane->Tabs, 1), u"Protokoll");
  EXPECT_EQ(StartRow(0), u"Neue Datei");
  EXPECT_EQ(MenuShortcut(vx::kCmdFileSave), saveKeys) << "the shortcut is kept";
  EXPECT_EQ(SettingsTitle(), "Einstellungen");
  EXPECT_EQ(window.StatusMessage, u"");
  Shot("look_language_german");

  ChooseOnAppearance(&SettingsDialog::language, u"English", SDLK_UP);
  EXPECT_EQ(window.Config.Settings.language, u"en");
  EXPECT_EQ(vx::CurrentLanguage(), u"en");
  EXPECT_EQ(MenuTitle(0), u"File");
  EXPECT_EQ(Cell(vx::kCellSettings), u"Settings");
  EXPECT_EQ(vxTabBar_GetTabText(window.OutputPane->Tabs, 1), u"Log");
  EXPECT_EQ(StartRow(0), u"New File");
  EXPECT_EQ(MenuShortcut(vx::kCmdFileSave), saveKeys);
  EXPECT_EQ(Cell(vx::kCellKeys), settingsKeys);
  EXPECT_EQ(SettingsTitle(), "Settings");
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// The theme picked from the list by keys: both open documents, the status
// bar, the output pane, the find bar's toolbars and the start page take its
// colours at once, and a restart wears it again.
TEST_F(LookHabits, TheThemeChosenByKeysRecoloursEveryEditorAndPanel) {
  WriteConfig("settings.toml", "[ui]\ntheme_mode = 'dark'\n");
  Create();
  CodeView* first = Document(u"Dim a As Integer\n");
  CodeView* second = Document(u"Print \"two\"\n");
  vx::RunCommand(window, vx::kCmdOutputPane);
  Pump();
  ASSERT_TRUE(vxWidget_IsVisible(window.OutputPane->Node));
  Ctrl(SDLK_F);
  ASSERT_TRUE(vxWidget_IsVisible(window.FindBar->Node));
  const int64_t darkBack = Sci(second, SCI_STYLEGETBACK, STYLE_DEFAULT);
  ASSERT_NE(darkBack, 0x000000);

  ChooseOnAppearance(&SettingsDialog::theme, u"HighContrast");
  EXPECT_EQ(window.Config.Settings.theme, u"HighContrast");
  EXPECT_EQ(window.StatusMessage, u"");
  Pump();
  // The file's dark editor and syntax tables, in both documents.
  for (CodeView* view : {first, second}) {
    EXPECT_EQ(Sci(view, SCI_STYLEGETBACK, STYLE_DEFAULT), 0x000000);
    EXPECT_EQ(Sci(view, SCI_STYLEGETFORE, STYLE_DEFAULT), 0xFFFFFF);
    EXPECT_EQ(Sci(view, SCI_STYLEGETBACK, STYLE_LINENUMBER), 0x000000);
  }
  // Its Window, Popup and Text roles in the chrome.
  VXSTATUSBAR_COLORS bar{};
  vxStatusBar_GetColors(window.StatusBar1, &bar);
  EXPECT_EQ(bar.BackColor & 0xFFFFFFu, 0x000000u);
  VXTEXTBOX_COLORS log{};
  vxTextBox_GetColors(window.OutputPane->LogBox, &log);
  EXPECT_EQ(log.BackColor & 0xFFFFFFu, 0x000000u);
  EXPECT_EQ(vxApp_ThemeColors().Accent & 0xFFFFFFu, 0xFFD400u);
  EXPECT_EQ(window.StartPage->BackColor & 0xFFFFFFu, 0x000000u);
  VXRECT r{};
  vxWidget_WindowRect(window.StatusBar1, &r);
  EXPECT_EQ(PixelAt(r.right - 3, (r.top + r.bottom) / 2) & 0xFFFFFFu, 0x000000u);
  vxWidget_WindowRect(second->Editor, &r);
  EXPECT_EQ(PixelAt(r.right - 40, r.bottom - 10) & 0xFFFFFFu, 0x000000u) << "the editor's painted background";
  vxWidget_WindowRect(window.FindBar->Node, &r);
  EXPECT_EQ(PixelAt(r.left + 2, (r.top + r.bottom) / 2) & 0xFFFFFFu, 0x000000u) << "the find bar's Surface";
  Shot("look_theme_high_contrast");

  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  EXPECT_EQ(window.Config.EditorTheme.Name, u"HighContrast");
  EXPECT_EQ(vxApp_ThemeColors().Accent & 0xFFFFFFu, 0xFFD400u);
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// What the settings reader says about a slip in settings.toml is said in
// the language that same file chooses, at the start and when the user
// switches the language in the file and saves it.
TEST_F(LookHabits, ASettingsSlipIsToldInTheLanguageTheFileChooses) {
  WriteConfig("settings.toml", "[ui]\nlanguage = 'de'\n\n[editor]\ntab_size = 'vier'\n");
  Create();
  ASSERT_EQ(vx::CurrentLanguage(), u"de");
  EXPECT_EQ(window.StatusMessage, u"settings.toml:5: tab_size: erwartet eine ganze Zahl von 1 bis 16");

  ASSERT_TRUE(vx::OpenFile(window, U16(ConfigFile("settings.toml"))));
  Pump();
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  CodeView_ReplaceAllText(view, u"[ui]\nlanguage = 'en'\n\n[editor]\ntab_size = 'vier'\n");
  Ctrl(SDLK_S);
  ASSERT_EQ(vx::CurrentLanguage(), u"en");
  EXPECT_EQ(window.StatusMessage, u"settings.toml:5: tab_size: expected a whole number from 1 to 16");

  CodeView_ReplaceAllText(view, u"[ui]\nlanguage = 'de'\n\n[editor]\ntab_size = 'vier'\n");
  Ctrl(SDLK_S);
  ASSERT_EQ(vx::CurrentLanguage(), u"de");
  EXPECT_EQ(window.StatusMessage, u"settings.toml:5: tab_size: erwartet eine ganze Zahl von 1 bis 16");
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// A theme of the user's own, its file named in other letter case, edited as
// text in the IDE: each save shows at once in every editor, a colour written
// wrongly is named with its style, a file that no longer reads
// gives Default with a word, and the mended file is worn again without that
// word left standing.
TEST_F(LookHabits, AThemeFileEditedAsTextIsWornAtEachSave) {
  const std::string sea = ConfigDir() + "/themes/sea.vxtheme";
  auto seaText = [](const char* editorBack, const char* comment, bool versioned) {
    return std::string(versioned ? "format = 1\n" : "") + "name = \"Sea\"\n\n[dark]\nWindow = \"#101810\"\n\n" +
           "[dark.editor]\nbg = \"" + editorBack + "\"\n\n[dark.syntax]\ncomment = \"" + comment + "\"\n";
  };
  ASSERT_TRUE(vx::CreateDirAll(ConfigDir() + "/themes").Ok());
  WriteConfig("themes/sea.vxtheme", seaText("#305030", "#80c080", true));
  WriteConfig("settings.toml", "[ui]\ntheme = 'Sea'\ntheme_mode = 'dark'\n");
  Create();
  CodeView* code = Document(u"' a comment\nPrint 1\n");
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(Sci(code, SCI_STYLEGETBACK, STYLE_DEFAULT), 0x305030);

  ASSERT_TRUE(vx::OpenFile(window, U16(sea)));
  Pump();
  CodeView* file = vx::GetActiveEditor(window);
  ASSERT_TRUE(file && file != code);
  struct Step {
    const char* what;
    std::string text;
    int64_t back;             // the editors' background after the save
    std::u16string message;   // the status line after the save
  };
  const Step steps[] = {
      {"a new background", seaText("#604060", "#80c080", true), 0x604060, u""},
      {"a colour written wrongly", seaText("#604060", "#80c0", true), 0x604060,
       u"sea.vxtheme: syntax.comment: not a \"#rrggbb\" colour; ignored"},
      {"the format line gone", seaText("#604060", "#80c080", false), 0x1e1e1e,
       u"sea.vxtheme: not a .vxtheme theme; using Default"},
      {"mended", seaText("#405040", "#80c080", true), 0x405040, u""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    CodeView_ReplaceAllText(file, U16(step.text));
    Ctrl(SDLK_S);
    Pump();
    EXPECT_EQ(ReadFile(sea), step.text);
    for (CodeView* view : {code, file}) EXPECT_EQ(Sci(view, SCI_STYLEGETBACK, STYLE_DEFAULT), step.back);
    if (step.message.empty())
      EXPECT_EQ(window.StatusMessage.find(u"vxtheme"), std::u16string::npos) << U8(window.StatusMessage);
    else
      EXPECT_EQ(window.StatusMessage, step.message);
  }
}

}  // namespace settings_habits_test

namespace settings_habits_test {

// settings.toml open in a tab while the user picks a theme in the Settings
// dialog: the tab shows what OK wrote; once the user has typed in the tab,
// the dialog waits for that typing to be saved, and nothing of it is lost.
TEST_F(LookHabits, AnOpenSettingsTabFollowsTheDialogAndKeepsTyping) {
  WriteConfig("settings.toml", "[ui]\ntheme_mode = 'dark'\n");
  Create();
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdSettingsFile));
  Pump();
  CodeView* tab = vx::GetActiveEditor(window);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(CodeView_GetText(tab).find(u"HighContrast"), std::u16string::npos);

  ChooseOnAppearance(&SettingsDialog::theme, u"HighContrast");
  EXPECT_EQ(window.Config.EditorTheme.Name, u"HighContrast");
  EXPECT_EQ(U8(CodeView_GetText(tab)), ReadFile(ConfigFile("settings.toml")));
  EXPECT_NE(CodeView_GetText(tab).find(u"'HighContrast'"), std::u16string::npos);

  CodeView_Focus(tab);
  CodeView_GotoPos(tab, 0);
  Type("# mine");
  Press(SDLK_RETURN);
  Pump();
  const std::u16string typed = CodeView_GetText(tab);
  ASSERT_EQ(typed.rfind(u"# mine\n", 0), 0u) << U8(typed.substr(0, 40));
  // Ctrl+Comma now opens no dialog that would write under the typing.
  Ctrl(SDLK_COMMA);
  EXPECT_EQ(window.SettingsDialog, nullptr);
  EXPECT_EQ(window.StatusMessage, u"settings.toml has unsaved changes: save it first");
  EXPECT_EQ(CodeView_GetText(tab), typed) << "the user's typing stays in the tab";
  Ctrl(SDLK_S);
  EXPECT_EQ(U8(typed), ReadFile(ConfigFile("settings.toml")));
  EXPECT_EQ(window.Config.EditorTheme.Name, u"HighContrast") << "the saved file is applied";
}

}  // namespace settings_habits_test
