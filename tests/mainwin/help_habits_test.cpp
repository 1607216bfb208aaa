// Keyword help and the About box used as people use them: the caret put on
// a word with the arrow keys (keywords in capitals, the middle of a word,
// the second word of a two-word keyword, a comment, a string, the end of a
// line), words selected with Shift, F1 and the Help menu by mouse and by
// keyboard, and the About box opened from its menu row and closed with
// Enter, Escape, its button and the window's close button, with nothing
// reaching the code behind it, in English, German and Chinese.
#include "mw_fixture.h"

#include "core/commands/commands.h"
#include "dialogs/about_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/help.h"
#include "mainwin/layout.h"
#include "mainwin/settings_apply.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace help_habits_test {

using vx::U16;
using vx::U8;

const std::string kWiki = "https://vexa-lang.org/wiki";

std::vector<std::string> g_opened;

bool RecordOpen(const char* url) {
  g_opened.push_back(url);
  return true;
}

VX_HOST* AboutHost(vx::MainWindow& w) { return w.AboutBox && w.AboutBox->Form ? w.AboutBox->Form->Host : nullptr; }

// What a user does to the About box once it is up, and what it showed.
enum class CloseBy { Enter, Escape, OkButton, CloseButton };
struct AboutVisit {
  vx::MainWindow* window = nullptr;
  CloseBy by = CloseBy::Enter;
  int tries = 0;
  bool seen = false;
  size_t openedByF1 = 0;  // addresses opened by F1 pressed in the box
  std::u16string title, name, version, tagline, website, source, ok;
};

// Posted before the About row is chosen; runs inside the box's modal loop.
// Reads the box, presses F1 and types a letter in it (both must stay in the
// box), then closes it the chosen way.
void VisitWhenUp(void* data) {
  auto* v = static_cast<AboutVisit*>(data);
  VX_HOST* h = AboutHost(*v->window);
  if (!h || !h->window) {
    if (++v->tries < 5000) vxApp_Post(VisitWhenUp, v);  // not up yet: a later turn
    return;
  }
  v->seen = true;
  AboutDialog* d = v->window->AboutBox;
  v->title = U16(SDL_GetWindowTitle(h->window));
  v->name = vxLabel_GetText(d->NameLabel);
  v->version = vxLabel_GetText(d->VersionLabel);
  v->tagline = vxLabel_GetText(d->TaglineLabel);
  v->website = vxLabel_GetText(d->WebsiteLabel);
  v->source = vxLabel_GetText(d->SourceLabel);
  v->ok = vxButton_GetText(d->OkButton);
  const size_t before = g_opened.size();
  for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(h->windowId, down, SDLK_F1, SDL_KMOD_NONE));
  sdltest::Push(sdltest::TextEvent(h->windowId, SDL_strdup("q")));
  for (int i = 0; i < 3; ++i) vxApp_DoEvents();
  v->openedByF1 = g_opened.size() - before;
  switch (v->by) {
    case CloseBy::Enter:
    case CloseBy::Escape: {
      const SDL_Keycode key = v->by == CloseBy::Enter ? SDLK_RETURN : SDLK_ESCAPE;
      for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(h->windowId, down, key, SDL_KMOD_NONE));
      break;
    }
    case CloseBy::OkButton: {
      VXRECT r{};
      vxWidget_WindowRect(d->OkButton, &r);
      const float x = (r.left + r.right) / 2.0f, y = (r.top + r.bottom) / 2.0f;
      sdltest::Push(sdltest::MotionEvent(h->windowId, x, y));
      for (bool down : {true, false}) sdltest::Push(sdltest::ButtonEvent(h->windowId, down, SDL_BUTTON_LEFT, x, y));
      break;
    }
    case CloseBy::CloseButton: {
      SDL_Event e{};
      e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
      e.window.windowID = h->windowId;
      sdltest::Push(e);
      break;
    }
  }
}

class HelpHabits : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    g_opened.clear();
    vx::SetUrlOpener(RecordOpen);
  }
  void TearDown() override {
    vx::SetUrlOpener(nullptr);
    MainWindowTest::TearDown();
  }
  // The caret at LINE and COLUMN (both from 0) by keys: Ctrl+Home, Down,
  // Right; COLUMN -1: End. Then SELECT characters taken with Shift+Right.
  void CaretTo(int line, int column, int select = 0) {
    Ctrl(SDLK_HOME);
    for (int i = 0; i < line; ++i) Press(SDLK_DOWN);
    if (column < 0) Press(SDLK_END);
    for (int i = 0; i < column; ++i) Press(SDLK_RIGHT);
    for (int i = 0; i < select; ++i) Press(SDLK_RIGHT, SDL_KMOD_LSHIFT);
  }
  // F1 once: the address it opened ("" unless exactly one).
  std::string F1() {
    g_opened.clear();
    window.StatusMessage.clear();
    Press(SDLK_F1);
    EXPECT_EQ(g_opened.size(), 1u);
    return g_opened.size() == 1 ? g_opened[0] : std::string();
  }
  std::u16string Text() { return vx::GetBufferText(*vx::GetActiveBuffer(window)); }
  void UseLanguage(const std::string& code) {
    ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = '" + code + "'\n").Ok());
    vx::ReloadSettings(window);
    Pump();
  }
  // Queues the choice of command ID's row in the open MENU: a click on it,
  // or (BY_KEYS) Down until it is highlighted, then Enter.
  void ChooseRow(VX_MENU* menu, int32_t id, bool byKeys) {
    if (!byKeys) {
      ASSERT_TRUE(QueueMenuRowClick(menu, id));
      return;
    }
    VX_HOST* popup = vxPopupMenu_GetWindow(menu);
    ASSERT_NE(popup, nullptr);
    const int32_t row = vxPopupMenu_IndexOf(menu, id);
    for (int i = 0; i < 20 && vxPopupMenu_GetHotItem(menu) != row; ++i) {
      for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_DOWN, SDL_KMOD_NONE));
      Pump();
    }
    ASSERT_EQ(vxPopupMenu_GetHotItem(menu), row);
    for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_RETURN, SDL_KMOD_NONE));
  }
  // Opens the Help menu with a click on its title and chooses the About
  // row (ChooseRow); the box is then visited and closed as VISIT says.
  void AboutFromTheMenu(AboutVisit& visit, bool byKeys) {
    visit.window = &window;
    VX_MENU* menu = OpenMenuWithTheMouse(u"Help");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(vxApp_Post(VisitWhenUp, &visit));
    ChooseRow(menu, vx::kCmdHelpAbout, byKeys);
    // The row's command runs the box's own loop inside this pump.
    ASSERT_TRUE(PumpUntil([&] { return visit.seen && window.AboutBox == nullptr; }, 20000));
    Pump();
  }
};

TEST_F(HelpHabits, F1LooksUpTheWordTheKeysPutTheCaretOn) {
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile("main.vexa",
                                                     "PRINT Len(\"abc\")\n"
                                                     "If x Then\n"
                                                     "END IF\n"
                                                     "Select   Case n\n"
                                                     "Sub MySub()\n"
                                                     "x = a + b ' print it\n"
                                                     "s = \"print\" : u = UCase(s)\n"
                                                     "#If __VX_64BIT__\n"
                                                     "Operator # x\n"))));
  const std::u16string text = Text();
  struct Case {
    int line, column, select;
    std::string url;
    const char16_t* missing;  // the word the status line names, or none
  } cases[] = {
      {0, 0, 0, kWiki + "/Print", nullptr},   // before a keyword in capitals
      {0, 3, 0, kWiki + "/Print", nullptr},   // in its middle
      {0, 5, 0, kWiki + "/Print", nullptr},   // right after it
      {0, 8, 0, kWiki + "/Len", nullptr},     // a built-in function
      {1, 0, 0, kWiki + "/If", nullptr},      // If
      {1, -1, 0, kWiki + "/Then", nullptr},   // the end of the line, after Then
      {2, 5, 0, kWiki + "/If", nullptr},      // the second word of END IF
      {3, 11, 0, kWiki + "/Case", nullptr},   // the second word of Select Case
      {3, 0, 13, kWiki + "/procedures-Select-Case", nullptr},  // both selected
      {4, 6, 0, kWiki + "/Keyword-Index#m", u"MySub"},  // the user's own Sub
      {5, 6, 0, kWiki, nullptr},              // on the operator +: no word
      {5, 13, 0, kWiki + "/Print", nullptr},  // a word in a comment
      {6, 6, 0, kWiki + "/Print", nullptr},   // a word in a string
      {6, 19, 0, kWiki + "/Ucase", nullptr},  // UCase
      {6, -1, 0, kWiki, nullptr},             // the end of a line after ")"
      {7, 0, 0, kWiki + "/If", nullptr},      // before "#If"
      {7, 5, 0, kWiki + "/Vx-64bit", nullptr},  // a predefined macro
      {8, 0, 10, kWiki + "/Operator-Preprocessor-Stringize", nullptr},  // "Operator #" selected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " column " << c.column << " select " << c.select);
    CaretTo(c.line, c.column, c.select);
    EXPECT_EQ(F1(), c.url);
    EXPECT_EQ(window.StatusMessage,
              c.missing ? u"No wiki page for " + std::u16string(c.missing) + u": the Keyword Index instead" : u"");
  }
  EXPECT_EQ(Text(), text) << "F1 changes nothing in the code";
}

TEST_F(HelpHabits, F1InAnEmptyBufferATextFileAndAFormsTwoHalves) {
  WriteFile("F/frmA/frmA.vxform", "format = 1\n\n[form]\ncaption = \"print\"\nwidth = 200\nheight = 120\n");
  WriteFile("F/frmA/frmA.vexa", "Sub Form_Load()\n  MsgBox Len(\"x\")\nEnd Sub\n");
  Create();
  vx::NewFile(window);
  EXPECT_EQ(F1(), kWiki) << "nothing to look up: the wiki itself";
  EXPECT_EQ(window.StatusMessage, u"");
  // Typed at full speed, then F1 twice in a row: two look-ups, no text.
  Type("PRINT");
  g_opened.clear();
  for (int i = 0; i < 2; ++i)
    for (bool down : {true, false}) Push(sdltest::KeyEvent(WindowId(), down, SDLK_F1, SDL_KMOD_NONE));
  Pump();
  EXPECT_EQ(g_opened, (std::vector<std::string>{kWiki + "/Print", kWiki + "/Print"}));
  EXPECT_EQ(Text(), u"PRINT");

  ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile("notes.txt", "use print here\n"))));
  CaretTo(0, 6);
  EXPECT_EQ(F1(), kWiki + "/Print") << "a text file is looked up as well";

  ASSERT_TRUE(vx::OpenDocument(window, U16(Root() + "/F/frmA/frmA.vxform")));
  ASSERT_NE(vx::GetActiveBuffer(window)->FormDesigner, nullptr);
  EXPECT_EQ(F1(), kWiki) << "the designer has no word";
  EXPECT_EQ(window.StatusMessage, u"");
  Press(SDLK_F7, SDL_KMOD_LSHIFT);  // to the form's code
  ASSERT_EQ(vx::GetActiveBuffer(window), vx::FindOpenBuffer(window, U16(Root() + "/F/frmA/frmA.vexa")));
  CaretTo(1, 10);
  EXPECT_EQ(F1(), kWiki + "/Len");
  Press(SDLK_F7, SDL_KMOD_LSHIFT);  // back to the designer
  ASSERT_NE(vx::GetActiveBuffer(window)->FormDesigner, nullptr);
  EXPECT_EQ(F1(), kWiki);
}

TEST_F(HelpHabits, TheKeywordHelpRowWorksWithTheMouseAndWithTheKeys) {
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile("main.vexa", "print 1\n"))));
  CaretTo(0, 2);
  for (bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "keys" : "mouse");
    VX_MENU* menu = OpenMenuWithTheMouse(u"Help");
    ASSERT_NE(menu, nullptr);
    const int32_t row = vxPopupMenu_IndexOf(menu, vx::kCmdHelpKeyword);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(menu->items[0].text, u"Keyword Help");
    EXPECT_EQ(menu->items[0].shortcut, u"F1");
    g_opened.clear();
    ChooseRow(menu, vx::kCmdHelpKeyword, byKeys);
    Pump();
    EXPECT_FALSE(vxPopupMenu_IsOpen(menu));
    EXPECT_EQ(g_opened, (std::vector<std::string>{kWiki + "/Print"}));
    EXPECT_EQ(Text(), u"print 1\n") << "the Enter that chose the row stays in the menu";
  }
  Type("z");
  EXPECT_EQ(Text(), u"przint 1\n") << "the keys are back in the code, at the caret";
}

TEST_F(HelpHabits, TheAboutBoxFromItsMenuRowClosesEveryWayAndKeepsItsKeys) {
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile("main.vexa", "print 1\n"))));
  struct Case {
    CloseBy by;
    bool byKeys;
  } cases[] = {
      {CloseBy::Enter, false}, {CloseBy::Escape, true}, {CloseBy::OkButton, false}, {CloseBy::CloseButton, true},
      {CloseBy::Enter, true},  // opened again after every way of closing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "close " << static_cast<int>(c.by) << (c.byKeys ? " keys" : " mouse"));
    AboutVisit visit;
    visit.by = c.by;
    AboutFromTheMenu(visit, c.byKeys);
    EXPECT_TRUE(visit.seen);
    EXPECT_EQ(visit.title, u"About vxEdit");
    EXPECT_EQ(visit.name, u"vxEdit");
    EXPECT_EQ(visit.version, u"Version 0.2.0");
    EXPECT_EQ(visit.tagline, u"A keyboard-driven editor for the vexa programming language.");
    EXPECT_EQ(visit.website.substr(0, 9), u"Website: ");
    EXPECT_EQ(visit.source.substr(0, 13), u"Source code: ");
    EXPECT_EQ(visit.ok, u"OK");
    EXPECT_EQ(visit.openedByF1, 0u) << "F1 in the box looks nothing up behind it";
    EXPECT_EQ(window.AboutBox, nullptr);
    EXPECT_EQ(window.ModalDepth, 0);
    EXPECT_EQ(Text(), u"print 1\n") << "no key of the box reached the code";
  }
  Type("y");
  EXPECT_EQ(Text(), u"yprint 1\n");
}

TEST_F(HelpHabits, TheAboutBoxAndTheMissingPageNoteSpeakTheChosenLanguage) {
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile("main.vexa", "zorblat\n"))));
  struct Case {
    std::string code;
    std::u16string title, version, ok, noPage;
  } cases[] = {
      {"de", u"Über vxEdit", u"Version 0.2.0", u"OK", u"Keine Wiki-Seite für zorblat: stattdessen der Stichwortindex"},
      {"zh", u"关于 vxEdit", u"版本 0.2.0", u"确定", u"zorblat 没有维基页面：改为打开关键字索引"},
      {"en", u"About vxEdit", u"Version 0.2.0", u"OK", u"No wiki page for zorblat: the Keyword Index instead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    UseLanguage(c.code);
    CaretTo(0, 3);
    EXPECT_EQ(F1(), kWiki + "/Keyword-Index#z");
    EXPECT_EQ(window.StatusMessage, c.noPage);
    AboutVisit visit;
    visit.window = &window;
    visit.by = CloseBy::Escape;
    ASSERT_TRUE(vxApp_Post(VisitWhenUp, &visit));
    ASSERT_TRUE(vx::RunCommand(window, vx::kCmdHelpAbout));
    EXPECT_TRUE(visit.seen);
    EXPECT_EQ(visit.title, c.title);
    EXPECT_EQ(visit.version, c.version);
    EXPECT_EQ(visit.ok, c.ok);
    EXPECT_EQ(visit.name, u"vxEdit");
    EXPECT_EQ(window.AboutBox, nullptr);
  }
}

}  // namespace help_habits_test
}  // namespace mwtest
