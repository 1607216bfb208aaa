// The code-editing control and the code view in a real window of the
// offscreen driver, fed through SDL's event queue.

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <functional>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "Scintilla.h"
#include "base/text.h"
#include "tests/vxControls/vxControl/control_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "tests/support/tools.h"

namespace CodeEditTest {

constexpr const char16_t* kMono = u"/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf";

class CodeEditWindow : public ctltest::ControlTest {
 protected:
  VX_HOST* host = nullptr;
  CodeView view;

  void SetUp() override {
    ControlTest::SetUp();
    if (!SDL_GetPathInfo("/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf", nullptr))
      VX_SKIP_FOR_TOOL("no JetBrains Mono");
    host = MakeHost(400, 240);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(CodeView_Create(&view, vxHost_Root(host), 7));
    vxWidget_SetBounds(view.Editor, 0, 0, 400, 240);
    vxCodeEdit_SetFont(view.Editor, kMono, 12);
    CodeView_Focus(&view);
    vxHost_PumpEvents(host);
  }
  void TearDown() override {
    CodeView_Destroy(&view);
    ControlTest::TearDown();
  }
  int64_t Sci(uint32_t m, uint64_t w = 0, int64_t l = 0) { return vxCodeEdit_Send(view.Editor, m, w, l); }
  void Type(const char* text) {
    SDL_Event e{};
    e.type = SDL_EVENT_TEXT_INPUT;
    e.text.windowID = host->windowId;
    e.text.text = text;
    Send(host, e);
  }
  std::string Text() {
    std::u16string t = CodeView_GetText(&view);
    return std::string(t.begin(), t.end());
  }
  // Screen point of a document position (the editor sits at the window's origin).
  float X(int64_t pos) { return static_cast<float>(Sci(SCI_POINTXFROMPOSITION, 0, pos)); }
  float Y(int64_t pos) { return static_cast<float>(Sci(SCI_POINTYFROMPOSITION, 0, pos)); }
  void Render() {
    vxHost_Render(host, false);
  }
};

TEST_F(CodeEditWindow, TypesAProcedureAndUndoesIt) {
  Type("sub Main()");
  Press(host, SDLK_RETURN);
  Type("\tprint 1");  // the tab is a control character and inserts nothing
  Press(host, SDLK_RETURN);
  Type("end sub");
  EXPECT_EQ(Text(), "sub Main()\nprint 1\nend sub");
  EXPECT_EQ(CodeView_GetCaretLine(&view), 3);
  EXPECT_EQ(CodeView_GetCaretColumn(&view), 8);
  Press(host, SDLK_Z, SDL_KMOD_CTRL);  // cleared from the editor: the IDE binds it
  EXPECT_EQ(Text(), "sub Main()\nprint 1\nend sub");
  while (CodeView_CanUndo(&view)) CodeView_Undo(&view);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(CodeView_GetCaretPos(&view), 0);
  Type("a\x7f" "b");
  EXPECT_EQ(Text(), "ab");
}

TEST_F(CodeEditWindow, KeysMoveTheCaretAndPlainLettersComeAsText) {
  Type("one two");
  Press(host, SDLK_HOME);
  EXPECT_EQ(CodeView_GetCaretPos(&view), 0);
  Press(host, SDLK_END, SDL_KMOD_SHIFT);
  EXPECT_EQ(CodeView_GetSelectionLength(&view), 7);
  Press(host, SDLK_DELETE);
  EXPECT_EQ(Text(), "");
}

// Edits repaint only the editor's changed rows; what the window then shows
// must be what a whole frame paints, rows the editor restyled beyond the
// edit included.
TEST_F(CodeEditWindow, EditsShowWhatAWholeFrameWouldPaint) {
  std::u16string text;
  for (int i = 0; i < 14; ++i) text += u"sub s" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"() ' note\n";
  CodeView_LoadText(&view, text);
  Sci(SCI_SETCARETLINEVISIBLE, 1);
  Sci(SCI_SETCARETLINEBACK, 0xE0E0E0);
  vxHost_Invalidate(host);
  vxHost_PumpEvents(host);
  const VXRECT all{0, 0, 400, 240};
  struct Step {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"letters typed", [&] { Type("x"); Type("y"); }},
      {"line broken", [&] { Press(host, SDLK_RETURN); }},
      {"caret down two rows", [&] { Press(host, SDLK_DOWN); Press(host, SDLK_DOWN); }},
      {"a string opened", [&] { Type("\""); }},
      {"a comment opened at the top", [&] { Press(host, SDLK_HOME, SDL_KMOD_CTRL); Type("' "); }},
      {"lines joined", [&] { Press(host, SDLK_DOWN); Press(host, SDLK_HOME); Press(host, SDLK_BACKSPACE); }},
      {"scrolled", [&] { Sci(SCI_LINESCROLL, 0, 3); vxHost_PumpEvents(host); }},
  };
  for (const Step& step : steps) {
    const int before = host->framesPresented;
    step.run();
    ASSERT_GT(host->framesPresented, before) << step.what;
    ASSERT_FALSE(host->dirty) << step.what;
    SDL_Surface* shown = vxHost_ReadPixels(host, &all);
    SDL_Surface* whole = vxScreenshot_Capture(host);
    int differ = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 400; ++x) differ += vxScreenshot_Pixel(shown, x, y) != vxScreenshot_Pixel(whole, x, y);
    EXPECT_EQ(differ, 0) << step.what;
    SDL_DestroySurface(shown);
    SDL_DestroySurface(whole);
    // The capture painted without presenting; a presented whole frame lets
    // the next step's frame be partial again.
    vxHost_Invalidate(host);
    vxHost_PumpEvents(host);
  }
}

TEST_F(CodeEditWindow, DoubleClickSelectsAWord) {
  CodeView_LoadText(&view, u"dim counter_1 as long");
  Render();
  const float x = X(6), y = Y(6) + 4;
  SDL_Event down = Button(host, true, SDL_BUTTON_LEFT, x, y), up = Button(host, false, SDL_BUTTON_LEFT, x, y);
  Send(host, Motion(host, x, y));
  Push(down);
  Push(up);
  down.button.clicks = 2;
  up.button.clicks = 2;
  Push(down);
  Push(up);
  vxHost_PumpEvents(host);
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 4);
  EXPECT_EQ(CodeView_GetSelectionEnd(&view), 13);
}

TEST_F(CodeEditWindow, ImeCompositionThenCommit) {
  Type("x = ");
  SDL_Event c{};
  c.type = SDL_EVENT_TEXT_EDITING;
  c.edit.windowID = host->windowId;
  c.edit.text = "にほ";
  c.edit.start = 2;
  Send(host, c);
  EXPECT_EQ(CodeView_GetLength(&view), 4 + 6);  // the composition shows in the text
  c.edit.text = "";
  Send(host, c);
  Type("日本");
  EXPECT_EQ(CodeView_GetText(&view), u"x = 日本");
  EXPECT_EQ(CodeView_GetCaretPos(&view), 10);
}

TEST_F(CodeEditWindow, WheelAccumulatesFractions) {
  std::u16string many;
  for (int i = 0; i < 200; ++i) many += u"line\n";
  CodeView_LoadText(&view, many);
  CodeView_SetFirstVisibleLine(&view, 50);
  SDL_Event w{};
  w.type = SDL_EVENT_MOUSE_WHEEL;
  w.wheel.windowID = host->windowId;
  w.wheel.mouse_x = 100;
  w.wheel.mouse_y = 100;
  w.wheel.y = 0.4f;
  Send(host, Motion(host, 100, 100));
  Send(host, w);
  EXPECT_EQ(CodeView_GetFirstVisibleLine(&view), 50);
  w.wheel.y = 0.7f;
  Send(host, w);
  EXPECT_EQ(CodeView_GetFirstVisibleLine(&view), 47);
}

TEST(CodeEditKeys, MapsToolkitKeysToEditorKeys) {
  const struct { int32_t key; int32_t expected; } cases[] = {
      {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9}, {SDLK_RETURN, SCK_RETURN}, {SDLK_KP_ENTER, SCK_RETURN},
      {SDLK_ESCAPE, SCK_ESCAPE}, {SDLK_A, 'A'}, {SDLK_Z, 'Z'}, {SDLK_DELETE, SCK_DELETE},
      {SDLK_INSERT, SCK_INSERT}, {SDLK_HOME, SCK_HOME}, {SDLK_PAGEUP, SCK_PRIOR}, {SDLK_END, SCK_END},
      {SDLK_PAGEDOWN, SCK_NEXT}, {SDLK_RIGHT, SCK_RIGHT}, {SDLK_LEFT, SCK_LEFT}, {SDLK_DOWN, SCK_DOWN},
      {SDLK_UP, SCK_UP}, {SDLK_KP_DIVIDE, SCK_DIVIDE}, {SDLK_KP_MINUS, SCK_SUBTRACT}, {SDLK_KP_PLUS, SCK_ADD},
      {'1', '1'}, {'[', '['}, {SDLK_F1, 0}, {SDLK_F12, 0}, {SDLK_KP_1, 0}, {SDLK_KP_MULTIPLY, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vxCodeEdit_MapKey(c.key), c.expected) << c.key;
  EXPECT_EQ(vxCodeEdit_MapModifiers(SDL_KMOD_RSHIFT | SDL_KMOD_LCTRL | SDL_KMOD_RALT | SDL_KMOD_LGUI), 15);
}

TEST_F(CodeEditWindow, PropertiesClampAndNullNodesAreHarmless) {
  VX_WIDGET* ed = view.Editor;
  vxCodeEdit_SetTabWidth(ed, 0);
  EXPECT_EQ(vxCodeEdit_GetTabWidth(ed), 1);
  vxCodeEdit_SetIndentWidth(ed, -4);
  EXPECT_EQ(vxCodeEdit_GetIndentWidth(ed), 0);
  vxCodeEdit_SetEOLMode(ed, VXCE_EOL_LF);
  vxCodeEdit_SetEOLMode(ed, 3);
  EXPECT_EQ(vxCodeEdit_GetEOLMode(ed), VXCE_EOL_LF);
  vxCodeEdit_SetWrapMode(ed, VXCE_WRAP_WORD);
  vxCodeEdit_SetWrapMode(ed, 4);
  EXPECT_EQ(vxCodeEdit_GetWrapMode(ed), VXCE_WRAP_WORD);
  vxCodeEdit_SetLineNumbers(ed, true);
  EXPECT_GT(CodeView_GetMarginWidth(&view, 0), 0);
  vxCodeEdit_SetLineNumbers(ed, false);
  EXPECT_EQ(CodeView_GetMarginWidth(&view, 0), 0);
  EXPECT_EQ(vxCodeEdit_Send(nullptr, SCI_GETLENGTH), 0);
  EXPECT_EQ(vxCodeEdit_GetText(vxHost_Root(host)), u"");
  CodeView none;
  EXPECT_EQ(CodeView_GetCaretLine(&none), 1);
  EXPECT_EQ(CodeView_GetDebugLine(&none), -1);
  EXPECT_EQ(CodeView_GetEOLText(&none), u"\r\n");
  // The font file a control was given is what later controls start with.
  CodeView second;
  ASSERT_TRUE(CodeView_Create(&second, vxHost_Root(host), 8));
  EXPECT_EQ(vxCodeEdit_GetFontFile(second.Editor), kMono);
  CodeView_Destroy(&second);
}

// The line-number margin fits the document's highest line number: six
// digits in the usual width, seven once a million lines are reached, and
// back again when they are gone.
TEST_F(CodeEditWindow, TheLineNumberMarginWidensForMillionsOfLines) {
  VX_WIDGET* ed = view.Editor;
  vxCodeEdit_SetLineNumbers(ed, true);
  auto textWidth = [&](const char* sample) {
    return static_cast<int32_t>(vxCodeEdit_Send(ed, SCI_TEXTWIDTH, STYLE_LINENUMBER, reinterpret_cast<intptr_t>(sample)));
  };
  const int32_t usual = CodeView_GetMarginWidth(&view, 0);
  EXPECT_EQ(usual, textWidth("_99999"));
  const std::string lines(1200000, '\n');
  vxCodeEdit_Send(ed, SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(lines.c_str()));
  EXPECT_EQ(CodeView_GetMarginWidth(&view, 0), textWidth("_9999999"));
  vxCodeEdit_Send(ed, SCI_SETTEXT, 0, reinterpret_cast<intptr_t>("one\ntwo"));
  EXPECT_EQ(CodeView_GetMarginWidth(&view, 0), usual);
}

TEST_F(CodeEditWindow, EditorTimersRunAsWidgetTimers) {
  SDL_Event e{};
  VX_EVENT timer{};
  timer.kind = VX_EV_TIMER;
  timer.timerId = 1005;
  EXPECT_FALSE(vxCodeEdit_HandleEvent(view.Editor, &timer));
  timer.timerId = 1003;
  EXPECT_TRUE(vxCodeEdit_HandleEvent(view.Editor, &timer));
  (void)e;
  // The caret blinks while the editor has the focus.
  EXPECT_TRUE(vxWidget_HasTimer(view.Editor, 1000));
}

EditorConfig TestConfig() {
  EditorConfig c;
  c.FontName = kMono;
  c.FontSize = 12;
  c.TabSize = 4;
  c.LineNumbers = true;
  c.Folding = true;
  c.Keywords = u"sub end dim as print if then";
  c.DefaultStyle = {0x000000, 0xFFFFFF, false, false};
  c.CommentStyle = {0x008000, -1, false, true};
  c.KeywordStyle = {0x0000FF, -1, true, false};
  c.StringStyle = {0xA31515, -1, false, false};
  c.NumberStyle = {0x098658, -1, false, false};
  c.LineNumberStyle = {0x808080, 0xEEEEEE, false, false};
  c.CaretColor = 0x000000;
  c.CaretLineColor = 0x202020;
  c.SelectionColor = 0x3399FF;
  c.FoldColor = 0xDDDDDD;
  c.BookmarkColor = 0x00A0FF;
  c.BreakpointColor = 0xE51400;
  c.ExecLineColor = 0xFFCC00;
  c.ExecLineBackColor = 0xFFF3B0;
  c.ErrorColor = 0xFF0000;
  c.WarningColor = 0xFFA500;
  c.FindMatchColor = 0xFFFF00;
  return c;
}

TEST_F(CodeEditWindow, FoldsABlockAndHidesItsBody) {
  const EditorConfig config = TestConfig();
  CodeView_Configure(&view, &config);
  CodeView_LoadText(&view, u"sub Main()\n  print 1\n  print 2\nend sub\nprint 3\n");
  CodeView_FoldAll(&view, true);
  EXPECT_TRUE(Sci(SCI_GETLINEVISIBLE, 0));
  EXPECT_FALSE(Sci(SCI_GETLINEVISIBLE, 1));
  EXPECT_FALSE(Sci(SCI_GETLINEVISIBLE, 2));
  EXPECT_TRUE(Sci(SCI_GETLINEVISIBLE, 4));
  CodeView_GotoPos(&view, 2);
  CodeView_ToggleFoldAtCaret(&view, false);
  EXPECT_TRUE(Sci(SCI_GETLINEVISIBLE, 1));
  // With folding off there are no headers to fold.
  EditorConfig flat = config;
  flat.Folding = false;
  CodeView_Configure(&view, &flat);
  CodeView_LoadText(&view, u"sub Main()\n  print 1\nend sub\n");
  Sci(SCI_COLOURISE, 0, -1);
  EXPECT_EQ(CodeView_GetMarginWidth(&view, 2), 0);
  EXPECT_FALSE(Sci(SCI_GETFOLDLEVEL, 0) & SC_FOLDLEVELHEADERFLAG);
}

// A document filled on another thread and put in place of the view's own
// edits as a loaded text does: the settings made on the view before (the
// configuration's and a later tab change) hold for it, its lexer colours
// and folds it, the margin fits its line count, and its history starts
// empty with the first edit one undo step.
TEST_F(CodeEditWindow, APreparedDocumentEditsAsALoadedText) {
  const EditorConfig config = TestConfig();
  CodeView_Configure(&view, &config);
  Sci(SCI_SETTABWIDTH, 3);
  Sci(SCI_SETUSETABS, 1);
  const int32_t shortMargin = CodeView_GetMarginWidth(&view, 0);
  std::string text = "sub Main()\n  print a~b_c\\d\nend sub\n";
  for (int i = 0; i < 100000; ++i) text += "x\n";
  const std::string expected = text;
  SciVxLoader loader = nullptr;
  std::thread([&] { loader = CodeView_PrepareDocument(std::move(text)); }).join();
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(text.empty()) << "the document holds the text, the string is given up";
  ASSERT_TRUE(CodeView_AttachDocument(&view, loader));

  EXPECT_EQ(CodeView_GetText(&view), vx::Utf16FromUtf8(expected));
  EXPECT_EQ(CodeView_GetLineCount(&view), 100004);
  EXPECT_EQ(Sci(SCI_GETCODEPAGE), SC_CP_UTF8);
  EXPECT_EQ(Sci(SCI_GETTABWIDTH), 3);
  EXPECT_EQ(Sci(SCI_GETUSETABS), 1);
  EXPECT_GT(CodeView_GetMarginWidth(&view, 0), shortMargin) << "six digits of line numbers";
  EXPECT_EQ(Sci(SCI_GETCURRENTPOS), 0);
  EXPECT_FALSE(CodeView_IsModified(&view));
  EXPECT_FALSE(CodeView_CanUndo(&view));

  Sci(SCI_COLOURISE, 0, 40);
  EXPECT_EQ(Sci(SCI_GETSTYLEAT, 0), 3) << "sub is a keyword of the configuration";
  EXPECT_TRUE(Sci(SCI_GETFOLDLEVEL, 0) & SC_FOLDLEVELHEADERFLAG);
  CodeView_GotoPos(&view, 21);
  EXPECT_EQ(CodeView_GetWordAtCaret(&view), u"a~b_c\\d") << "the configured word characters";

  CodeView_Focus(&view);
  CodeView_GotoPos(&view, 0);
  Type("'");
  EXPECT_TRUE(CodeView_IsModified(&view));
  ASSERT_TRUE(CodeView_CanUndo(&view));
  CodeView_Undo(&view);
  EXPECT_EQ(CodeView_GetText(&view), vx::Utf16FromUtf8(expected));
  EXPECT_FALSE(CodeView_CanUndo(&view));
  EXPECT_FALSE(CodeView_IsModified(&view));
}

// A prepared document holds what the view's own held, whatever set it: two
// views set up alike, one loading the text and the other taking it
// prepared, answer every question of the document alike and colour and fold
// it alike, configured or not, coloured or plain.
TEST_F(CodeEditWindow, APreparedDocumentHoldsWhatALoadedTextHolds) {
  const std::string text = "sub Main()\r\n\tprint \"a\" ' note\r\n  dim x as integer\r\nend sub\r\n";
  struct Setup {
    const char* name;
    bool configure;
    bool highlighting;
  } setups[] = {{"configured and coloured", true, true},
                {"configured, plain text", true, false},
                {"not configured", false, true}};
  // Each a document-held setting away from its default, set on both views.
  const std::pair<uint32_t, int64_t> settings[] = {
      {SCI_SETTABWIDTH, 3},      {SCI_SETINDENT, 5},  {SCI_SETUSETABS, 0}, {SCI_SETTABINDENTS, 0},
      {SCI_SETBACKSPACEUNINDENTS, 1}, {SCI_SETEOLMODE, SC_EOL_CRLF},
  };
  const uint32_t questions[] = {SCI_GETCODEPAGE,      SCI_GETTABWIDTH,   SCI_GETINDENT,       SCI_GETUSETABS,
                                SCI_GETTABINDENTS,    SCI_GETBACKSPACEUNINDENTS, SCI_GETUNDOCOLLECTION,
                                SCI_GETEOLMODE,       SCI_GETREADONLY,   SCI_GETLENGTH,       SCI_GETLINECOUNT,
                                SCI_GETMODIFY,        SCI_CANUNDO,       SCI_GETCURRENTPOS,   SCI_GETANCHOR};
  const uint32_t classes[] = {SCI_GETWORDCHARS, SCI_GETWHITESPACECHARS, SCI_GETPUNCTUATIONCHARS};
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.name);
    CodeView loaded, attached;
    ASSERT_TRUE(CodeView_Create(&loaded, vxHost_Root(host), 8));
    ASSERT_TRUE(CodeView_Create(&attached, vxHost_Root(host), 9));
    const EditorConfig config = TestConfig();
    for (CodeView* v : {&loaded, &attached}) {
      if (!setup.highlighting) CodeView_SetHighlighting(v, false);
      if (setup.configure) CodeView_Configure(v, &config);
      for (const auto& [message, value] : settings) vxCodeEdit_Send(v->Editor, message, static_cast<uint64_t>(value));
      vxCodeEdit_Send(v->Editor, SCI_SETWHITESPACECHARS, 0, reinterpret_cast<int64_t>(" \t\x01"));
      vxCodeEdit_Send(v->Editor, SCI_SETPUNCTUATIONCHARS, 0, reinterpret_cast<int64_t>(".,"));
    }
    CodeView_LoadTextUtf8(&loaded, text);
    ASSERT_TRUE(CodeView_AttachDocument(&attached, CodeView_PrepareDocument(std::string(text))));
    auto ask = [](CodeView& v, uint32_t m, uint64_t w = 0, int64_t l = 0) { return vxCodeEdit_Send(v.Editor, m, w, l); };
    auto chars = [&](CodeView& v, uint32_t m) {
      std::string out(static_cast<size_t>(ask(v, m)), '\0');
      ask(v, m, 0, reinterpret_cast<int64_t>(out.data()));
      return out;
    };
    auto property = [&](CodeView& v, const char* key) {
      std::string out(static_cast<size_t>(ask(v, SCI_GETPROPERTY, reinterpret_cast<uint64_t>(key))), '\0');
      ask(v, SCI_GETPROPERTY, reinterpret_cast<uint64_t>(key), reinterpret_cast<int64_t>(out.data()));
      return out;
    };
    EXPECT_EQ(ask(attached, SCI_GETTABWIDTH), 3) << "a setting made after the configuration";
    EXPECT_EQ(ask(attached, SCI_GETEOLMODE), SC_EOL_CRLF);
    for (uint32_t q : questions) EXPECT_EQ(ask(attached, q), ask(loaded, q)) << "message " << q;
    for (uint32_t q : classes) EXPECT_EQ(chars(attached, q), chars(loaded, q)) << "message " << q;
    EXPECT_EQ(CodeView_HasLexer(&attached), CodeView_HasLexer(&loaded));
    EXPECT_EQ(CodeView_HasLexer(&attached), setup.highlighting);
    EXPECT_EQ(property(attached, "fold"), property(loaded, "fold"));
    EXPECT_EQ(CodeView_GetMarginWidth(&attached, 0), CodeView_GetMarginWidth(&loaded, 0));
    const int64_t length = ask(loaded, SCI_GETLENGTH);
    ask(loaded, SCI_COLOURISE, 0, -1);
    ask(attached, SCI_COLOURISE, 0, -1);
    for (int64_t pos = 0; pos < length; ++pos)
      EXPECT_EQ(ask(attached, SCI_GETSTYLEAT, static_cast<uint64_t>(pos)), ask(loaded, SCI_GETSTYLEAT, static_cast<uint64_t>(pos))) << "at " << pos;
    for (int64_t line = 0; line < ask(loaded, SCI_GETLINECOUNT); ++line)
      EXPECT_EQ(ask(attached, SCI_GETFOLDLEVEL, static_cast<uint64_t>(line)), ask(loaded, SCI_GETFOLDLEVEL, static_cast<uint64_t>(line))) << "line " << line;
    if (setup.configure && setup.highlighting) {
      EXPECT_EQ(ask(attached, SCI_GETSTYLEAT, 0), 3) << "sub is a keyword of the configuration";
      EXPECT_TRUE(ask(attached, SCI_GETFOLDLEVEL, 0) & SC_FOLDLEVELHEADERFLAG);
    }
    CodeView_Destroy(&loaded);
    CodeView_Destroy(&attached);
  }
}

// A document nobody attaches is dropped; one offered to no editor is
// consumed all the same.
TEST_F(CodeEditWindow, APreparedDocumentIsConsumedOnce) {
  CodeView_DropDocument(CodeView_PrepareDocument(std::string("dropped\n")));
  CodeView none;
  EXPECT_FALSE(CodeView_AttachDocument(&none, CodeView_PrepareDocument(std::string("lost\n"))));
  CodeView_LoadText(&view, u"mine\n");
  EXPECT_EQ(CodeView_GetText(&view), u"mine\n");
}

TEST_F(CodeEditWindow, ConfigurationAppliesMarginsStylesAndPlainText) {
  const EditorConfig config = TestConfig();
  CodeView_Configure(&view, &config);
  EXPECT_EQ(CodeView_GetMarginWidth(&view, 1), 12);
  EXPECT_EQ(CodeView_GetMarginWidth(&view, 2), 14);
  EXPECT_EQ(CodeView_GetMarginWidth(&view, 3), 4);
  EXPECT_EQ(Sci(SCI_STYLEGETFORE, 3), 0xFF0000);     // keyword blue in 0xBBGGRR
  EXPECT_EQ(Sci(SCI_STYLEGETBACK, 3), 0xFFFFFF);     // unset background: the default's
  EXPECT_EQ(Sci(SCI_STYLEGETFORE, 7), 0x000000);     // identifier without colours
  EXPECT_TRUE(Sci(SCI_STYLEGETBOLD, 3));
  CodeView_LoadText(&view, u"sub x ' note");
  Sci(SCI_COLOURISE, 0, -1);
  EXPECT_EQ(Sci(SCI_GETSTYLEAT, 0), 3);
  EXPECT_TRUE(CodeView_HasLexer(&view));
  CodeView_SetHighlighting(&view, false);
  EXPECT_FALSE(CodeView_HasLexer(&view));
  EXPECT_EQ(Sci(SCI_GETSTYLEAT, 0), 0);
  CodeView_SetHighlighting(&view, true);
  EXPECT_EQ(Sci(SCI_GETSTYLEAT, 0), 3);
  CodeView_LoadText(&view, u"a~b_c\\d e");
  CodeView_GotoPos(&view, 2);
  EXPECT_EQ(CodeView_GetWordAtCaret(&view), u"a~b_c\\d");
}

// The horizontal range is what the lines measure as drawn: a text loaded
// and not yet painted is measured in its lexer's styles, not in the plain
// style it has before the lexer has run over it.
TEST_F(CodeEditWindow, TheViewportOfUnpaintedTextIsMeasuredInItsStyles) {
  const EditorConfig config = TestConfig();
  CodeView_Configure(&view, &config);
  Sci(SCI_STYLESETSIZE, 3, 30);  // keywords far wider than the rest
  // Narrower than the view in the plain style, wider in the keywords'.
  const char* line = "If Then Else End If";
  CodeView_LoadText(&view, vx::Utf16FromUtf8(line));
  ASSERT_EQ(Sci(SCI_GETENDSTYLED), 0);
  int32_t before = 0, text = 0;
  CodeView_GetViewport(&view, &before, &text);
  Sci(SCI_COLOURISE, 0, -1);
  ASSERT_EQ(Sci(SCI_GETSTYLEAT, 0), 3);
  int32_t styled = 0;
  CodeView_GetViewport(&view, &styled, &text);
  ASSERT_LT(Sci(SCI_TEXTWIDTH, 0, reinterpret_cast<int64_t>(line)), text);
  EXPECT_GT(styled, text);
  EXPECT_EQ(before, styled);
}

TEST_F(CodeEditWindow, CommentsUncommentsAndDuplicatesTheTouchedLines) {
  CodeView_LoadText(&view, u"a\nb\n  c\nd\n");
  CodeView_SetSelection(&view, 2, 7);  // line 1 start to line 3 start
  CodeView_CommentLines(&view, true, false);
  EXPECT_EQ(CodeView_GetText(&view), u"a\n' b\n  ' c\nd\n");
  // The selection still covers the two lines, marks included, so
  // Uncomment right after takes them back.
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 2);
  EXPECT_EQ(CodeView_GetSelectionEnd(&view), 11);
  CodeView_CommentLines(&view, false, false);
  EXPECT_EQ(CodeView_GetText(&view), u"a\nb\n  c\nd\n");
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 2);
  EXPECT_EQ(CodeView_GetSelectionEnd(&view), 7);
  // Ends inside the text move with it; one inside the removed marks goes
  // to the indentation.
  CodeView_SetSelection(&view, 6, 8);  // "  c": before and after the c
  CodeView_CommentLines(&view, true, true);
  EXPECT_EQ(CodeView_GetText(&view), u"a\nb\n  '' c\nd\n");
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 6);
  EXPECT_EQ(CodeView_GetSelectionEnd(&view), 11);
  CodeView_SetSelection(&view, 7, 11);  // from inside the marks
  CodeView_CommentLines(&view, false, false);
  EXPECT_EQ(CodeView_GetText(&view), u"a\nb\n  c\nd\n");
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 6);
  EXPECT_EQ(CodeView_GetSelectionEnd(&view), 8);
  CodeView_CommentLines(&view, true, false);
  CodeView_Undo(&view);
  EXPECT_EQ(CodeView_GetText(&view), u"a\nb\n  c\nd\n") << "one undo";
  CodeView_SetSelection(&view, 2, 7);
  CodeView_CommentLines(&view, true, false);
  CodeView_SetSelection(&view, 0, 0);
  CodeView_CommentLines(&view, true, true);
  EXPECT_EQ(CodeView_GetText(&view), u"'' a\n' b\n  ' c\nd\n");
  CodeView_SelectAll(&view);
  CodeView_CommentLines(&view, false, false);
  EXPECT_EQ(CodeView_GetText(&view), u"a\nb\n  c\nd\n");
  CodeView_LoadText(&view, u"x\n'y\n");
  CodeView_SetSelection(&view, 2, 2);
  CodeView_CommentLines(&view, false, false);
  EXPECT_EQ(CodeView_GetText(&view), u"x\ny\n");
  CodeView_SetEOLMode(&view, VXCE_EOL_LF, false);
  CodeView_SetSelection(&view, 0, 1);
  CodeView_DuplicateLines(&view);
  EXPECT_EQ(CodeView_GetText(&view), u"x\nx\ny\n");
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 0);
  EXPECT_EQ(CodeView_GetSelectionEnd(&view), 1);
}

TEST_F(CodeEditWindow, SearchReplaceAndHighlight) {
  CodeView_LoadText(&view, u"aaa");
  SearchOptions o;
  EXPECT_EQ(CodeView_ReplaceAll(&view, u"a", u"aa", o), 3);
  EXPECT_EQ(CodeView_GetText(&view), u"aaaaaa");
  CodeView_Undo(&view);
  EXPECT_EQ(CodeView_GetText(&view), u"aaa");
  CodeView_LoadText(&view, u"one two one\nthree one");
  EXPECT_EQ(CodeView_CountMatches(&view, u"one", o), 3);
  CodeView_GotoPos(&view, CodeView_GetLength(&view));
  EXPECT_TRUE(CodeView_FindNext(&view, u"one", o, true));  // wraps to the first
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 0);
  EXPECT_EQ(CodeView_MatchOrdinal(&view, u"one", o), 1);
  EXPECT_TRUE(CodeView_FindNext(&view, u"one", o, false));  // wraps to the last
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 18);
  EXPECT_EQ(CodeView_MatchOrdinal(&view, u"one", o), 3);
  CodeView_SetSelection(&view, 4, 7);  // "two", not a match: only moves on
  EXPECT_TRUE(CodeView_ReplaceSelection(&view, u"one", u"1", o));
  EXPECT_EQ(CodeView_GetText(&view), u"one two one\nthree one");
  EXPECT_TRUE(CodeView_ReplaceSelection(&view, u"one", u"1", o));
  EXPECT_EQ(CodeView_GetText(&view), u"one two 1\nthree one");
  CodeView_HighlightAll(&view, u"one", o);
  EXPECT_TRUE(Sci(SCI_INDICATORVALUEAT, kIndicatorFind, 1));
  CodeView_HighlightAll(&view, u"", o);
  EXPECT_FALSE(Sci(SCI_INDICATORVALUEAT, kIndicatorFind, 1));
  o.InSelection = 1;
  o.RangeStart = 4;
  o.RangeEnd = 10;
  EXPECT_EQ(CodeView_CountMatches(&view, u"one", o), 0);
}

// Replace all as a user runs it: groups in the replacement, the switches,
// and expressions that can match nothing, each taken back by one undo.
TEST_F(CodeEditWindow, ReplaceAllHandlesGroupsSwitchesAndEmptyMatches) {
  struct Case {
    const char* name;
    std::u16string text, find, replacement;
    bool matchCase, wholeWord, regex;
    int32_t count;
    std::u16string after;
  } cases[] = {
      {"groups swap", u"Dim a As Integer\nDim b As Long\n", u"Dim (\\w+) As (\\w+)", u"Dim \\1 = New \\2", false, false,
       true, 2, u"Dim a = New Integer\nDim b = New Long\n"},
      {"any case", u"Sub sub SUB", u"sub", u"Function", false, false, false, 3, u"Function Function Function"},
      {"match case", u"Sub sub SUB", u"sub", u"Function", true, false, false, 1, u"Sub Function SUB"},
      {"whole word", u"If Iff if", u"if", u"When", false, true, false, 2, u"When Iff When"},
      {"a star before letters", u"ab", u"x*", u"-", false, false, true, 3, u"-a-b-"},
      {"line starts", u"a\nb", u"^", u"' ", false, false, true, 2, u"' a\n' b"},
      {"line ends", u"a\nb", u"$", u";", false, false, true, 2, u"a;\nb;"},
      {"empty matches removed", u"ab", u"x*", u"", false, false, true, 3, u"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView_LoadText(&view, c.text);
    SearchOptions o;
    o.MatchCase = c.matchCase;
    o.WholeWord = c.wholeWord;
    o.Regex = c.regex;
    EXPECT_EQ(CodeView_ReplaceAll(&view, c.find, c.replacement, o), c.count);
    EXPECT_EQ(CodeView_GetText(&view), c.after);
    CodeView_Undo(&view);
    EXPECT_EQ(CodeView_GetText(&view), c.text) << "one undo";
  }
}

// Enter after Enter walks through the blank lines an expression finds,
// each an empty match, and around the end; Shift+Enter does the same
// backwards.
TEST_F(CodeEditWindow, FindNextMovesOnFromAnEmptyMatch) {
  // Lines start at 0, 2, 3, 5 and 6; the blank ones at 2 and 5.
  const std::u16string text = u"a\n\nb\n\nc";
  struct Case {
    const char* name;
    const char16_t* find;
    bool forward;
    int64_t from;
    std::vector<int64_t> stops;
  } cases[] = {
      {"blank lines forward", u"^$", true, 0, {2, 5, 2}},
      {"blank lines backward", u"^$", false, 7, {5, 2, 5}},
      {"line starts forward", u"^", true, 0, {2, 3, 5, 6, 0}},
      {"line starts backward", u"^", false, 7, {6, 5, 3, 2, 0, 6}},
  };
  SearchOptions o;
  o.Regex = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView_LoadText(&view, text);
    CodeView_GotoPos(&view, c.from);
    for (int64_t at : c.stops) {
      EXPECT_TRUE(CodeView_FindNext(&view, c.find, o, c.forward));
      EXPECT_EQ(CodeView_GetSelectionStart(&view), at);
      EXPECT_EQ(CodeView_GetSelectionEnd(&view), at);
    }
  }
  // One blank line only: found again, nothing else to move to.
  CodeView_LoadText(&view, u"a\n\nb");
  CodeView_GotoPos(&view, 2);
  for (bool forward : {true, false}) {
    EXPECT_TRUE(CodeView_FindNext(&view, u"^$", o, forward));
    EXPECT_EQ(CodeView_GetSelectionStart(&view), 2);
  }
}

TEST_F(CodeEditWindow, FindAllCountsCharactersAndReportsBadExpressions) {
  CodeView_LoadText(&view, u"é x\nü x x");
  SearchOptions o;
  bool failed = true;
  std::vector<SearchMatch> m = CodeView_FindAll(&view, u"x", o, 10, &failed);
  EXPECT_FALSE(failed);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].Position, 2);
  EXPECT_EQ(m[1].Position, 6);
  EXPECT_EQ(m[1].Line, 1);
  EXPECT_EQ(m[1].Column, 2);
  EXPECT_EQ(CodeView_FindAll(&view, u"x", o, 1, &failed).size(), 1u);
  o.Regex = 1;
  EXPECT_TRUE(CodeView_FindAll(&view, u"(x", o, 10, &failed).empty());
  EXPECT_TRUE(failed);
}

// A view whose widget is not (or no longer) a code editor answers every
// request with 0; listing its markers must still end, and find none.
TEST_F(CodeEditWindow, MarkerListsOfAViewWithoutItsEditorAreEmpty) {
  CodeView stray;
  stray.Editor = vxHost_Root(host);
  EXPECT_TRUE(CodeView_GetBookmarkLines(&stray).empty());
  EXPECT_TRUE(CodeView_GetBreakpointLines(&stray).empty());
}

TEST_F(CodeEditWindow, MixedCaseMarkersAndDiagnostics) {
  CodeView_LoadText(&view, u"hello world my_var2x x.y");
  CodeView_SelectAll(&view);
  CodeView_MixedCase(&view);
  EXPECT_EQ(CodeView_GetText(&view), u"Hello World My_var2x X.Y");
  CodeView_LoadText(&view, u"a\nb\nc\nd\n");
  EXPECT_FALSE(CodeView_GotoNextBookmark(&view, true));
  CodeView_ToggleBookmark(&view, 2);
  CodeView_ToggleBookmark(&view, 0);
  EXPECT_EQ(CodeView_GetBookmarkLines(&view), (std::vector<int32_t>{0, 2}));
  CodeView_GotoPos(&view, 4);  // line 2
  EXPECT_TRUE(CodeView_GotoNextBookmark(&view, true));
  EXPECT_EQ(CodeView_GetCaretLine(&view), 1);  // wrapped to line 0
  EXPECT_TRUE(CodeView_GotoNextBookmark(&view, false));
  EXPECT_EQ(CodeView_GetCaretLine(&view), 3);
  CodeView_SetBreakpointLines(&view, {1, 3});
  EXPECT_EQ(CodeView_GetBreakpointLines(&view), (std::vector<int32_t>{1, 3}));
  CodeView_SetDebugLine(&view, 1);
  EXPECT_EQ(CodeView_GetDebugLine(&view), 1);
  CodeView_SetDebugLine(&view, -1);
  EXPECT_EQ(CodeView_GetDebugLine(&view), -1);
  CodeView_MarkDiagnostic(&view, 2, 1, 2, 1, true);  // equal ends: one byte
  EXPECT_EQ(CodeView_DiagnosticAt(&view, 2), 1);
  EXPECT_EQ(CodeView_DiagnosticAt(&view, 3), 0);
  CodeView_MarkDiagnostic(&view, 3, 1, 0, 0, false);
  EXPECT_EQ(CodeView_DiagnosticAt(&view, 4), 2);
  CodeView_MarkDiagnostic(&view, 99, 1, 0, 0, false);  // no such line
  CodeView_ClearDiagnostics(&view);
  EXPECT_EQ(CodeView_DiagnosticAt(&view, 2), 0);
}

// The compiler gives most diagnostics at one point, written as a range of
// one character; the squiggle covers the token there, and ranges longer than
// that stay as given.
TEST_F(CodeEditWindow, APointDiagnosticMarksTheTokenAtThatPoint) {
  struct Case {
    const char* why;
    std::u16string text;
    int32_t column, endLine, endColumn;  // on line 1
    int64_t from, to;                    // the marked positions, [from, to)
  } cases[] = {
      {"a name, pointed at its first letter", u"Print Totl + 1", 7, 1, 8, 6, 10},
      {"a name, pointed inside it", u"Print Totl + 1", 9, 1, 10, 6, 10},
      {"a point at the start and the end equal", u"x = Totl", 5, 1, 5, 4, 8},
      {"a number", u"x = 12345 y", 6, 1, 7, 4, 9},
      {"a number with a fraction and an exponent", u"x = 3.25e-2 + y", 5, 1, 6, 4, 11},
      {"a hexadecimal number with its suffix", u"x = &HFF& + 1", 5, 1, 6, 4, 9},
      {"a digit inside a name: the name", u"Print Item2", 11, 1, 12, 6, 11},
      {"a string literal, pointed at its opening quote", u"Twice(\"oops\")", 7, 1, 8, 6, 12},
      {"a string literal, pointed at its closing quote", u"Twice(\"oops\")", 12, 1, 13, 6, 12},
      {"doubled quotes stay inside the string", u"x = \"say \"\"hi\"\" now\" + y", 5, 1, 6, 4, 20},
      {"an apostrophe inside a string is no comment", u"Print \"it's\" ' note", 7, 1, 8, 6, 12},
      {"an escaped string with its prefix", u"s = !\"a\\\"b\" & t", 5, 1, 6, 4, 11},
      {"an unterminated string runs to the line end", u"Print \"abc", 7, 1, 8, 6, 10},
      {"an operator: itself alone", u"x = a <> b", 7, 1, 8, 6, 7},
      {"the end of the line: its last visible character", u"Print(", 7, 1, 8, 5, 6},
      {"past trailing blanks: the last visible token", u"Dim x As   ", 12, 1, 13, 6, 8},
      {"a true range of two names stays", u"Print Totl + Sum", 7, 1, 17, 6, 16},
      {"a range to the line end stays", u"Print Totl + 1", 7, 0, 0, 6, 14},
  };
  for (const Case& c : cases) {
    CodeView_LoadText(&view, c.text + u"\nnext line\n");
    CodeView_MarkDiagnostic(&view, 1, c.column, c.endLine, c.endColumn, true);
    int64_t from = -1, to = -1;
    for (int64_t p = 0; p <= static_cast<int64_t>(c.text.size()) + 1; ++p)
      if (CodeView_DiagnosticAt(&view, p) == 1) {
        if (from < 0) from = p;
        to = p + 1;
      }
    EXPECT_EQ(from, c.from) << c.why;
    EXPECT_EQ(to, c.to) << c.why;
    CodeView_ClearDiagnostics(&view);
  }
  // Going to the diagnostic selects what the squiggle covers.
  CodeView_LoadText(&view, u"x = 1\nTwice(\"oops\")\n");
  CodeView_GotoDiagnostic(&view, 2, 7, 2, 8);
  EXPECT_EQ(CodeView_GetSelectionStart(&view), 12);
  EXPECT_EQ(CodeView_GetSelectionEnd(&view), 18);
}

// Colour of the majority of a rectangle's pixels that are not `except`.
uint32_t Dominant(SDL_Surface* s, int l, int t, int r, int b, uint32_t except) {
  std::map<uint32_t, int> n;
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) {
      const uint32_t p = vxScreenshot_Pixel(s, x, y) & 0xFFFFFF;
      if (p != (except & 0xFFFFFF)) ++n[p];
    }
  uint32_t best = 0;
  int most = -1;
  for (auto& [c, k] : n)
    if (k > most) best = c, most = k;
  return best;
}

TEST_F(CodeEditWindow, ColoursCaretSelectionAndMarkersLandWhereTheEditorSays) {
  EditorConfig config = TestConfig();
  config.DefaultStyle.Fore = 0x000000;
  config.KeywordStyle = {0x0000FF, -1, false, false};
  CodeView_Configure(&view, &config);
  Sci(SCI_SETSELALPHA, SC_ALPHA_NOALPHA);
  CodeView_LoadText(&view, u"sub Main()\nprint 12\nend sub\n");
  CodeView_ToggleBreakpoint(&view, 1);
  CodeView_SetSelection(&view, 11, 16);  // "print"
  Render();
  SDL_Surface* s = Capture(host);
  ASSERT_NE(s, nullptr);
  vxScreenshot_SavePng(s, "/tmp/codeedit_window.png");
  const int lh = static_cast<int>(Sci(SCI_TEXTHEIGHT, 0));
  // Keyword glyphs in blue inside "sub".
  EXPECT_EQ(Dominant(s, X(0), Y(0), X(3), Y(0) + lh, 0xFFFFFF), 0x0000FFu);
  // The selection background behind "print".
  EXPECT_EQ(vxScreenshot_Pixel(s, X(11) + 1, Y(11) + 1) & 0xFFFFFF, 0x3399FFu);
  // Current-line highlighting is off: the rest of the caret line keeps the default background.
  EXPECT_EQ(vxScreenshot_Pixel(s, 380, Y(11) + 1) & 0xFFFFFF, 0xFFFFFFu);
  // The breakpoint circle in the marker margin of line 1.
  const int m0 = CodeView_GetMarginWidth(&view, 0), m1 = CodeView_GetMarginWidth(&view, 1);
  EXPECT_EQ(vxScreenshot_Pixel(s, m0 + m1 / 2, Y(11) + lh / 2) & 0xFFFFFF, 0xE51400u);
  SDL_DestroySurface(s);
  // The caret: a 2-pixel bar in the caret colour at the caret position.
  CodeView_GotoPos(&view, 4);
  Render();
  s = Capture(host);
  const int cx = static_cast<int>(X(4));
  const uint32_t left = vxScreenshot_Pixel(s, cx - 1, Y(4) + lh / 2) & 0xFFFFFF;
  const uint32_t right = vxScreenshot_Pixel(s, cx, Y(4) + lh / 2) & 0xFFFFFF;
  EXPECT_TRUE(left == 0 || right == 0) << std::hex << left << " " << right;
  SDL_DestroySurface(s);
}

TEST_F(CodeEditWindow, ComponentCompletionListAcceptsWithReturn) {
  CodeView_LoadText(&view, u"pr");
  CodeView_GotoPos(&view, 2);
  Sci(SCI_AUTOCSHOW, 2, reinterpret_cast<int64_t>("print private proc"));
  EXPECT_TRUE(CodeView_IsAutoCompleteActive(&view));
  Press(host, SDLK_DOWN);
  Press(host, SDLK_RETURN);
  EXPECT_FALSE(CodeView_IsAutoCompleteActive(&view));
  EXPECT_EQ(CodeView_GetText(&view), u"private");
}

}  // namespace CodeEditTest

namespace CodeEditTest {

class CompletionWindow : public CodeEditWindow {
 protected:
  CompletionPopup popup;
  void SetUp() override {
    if (!UseInWindowPopups()) GTEST_SKIP() << "popups need the in-window mode, read once per process";
    CodeEditWindow::SetUp();
    if (IsSkipped()) return;
    popup.Config = TestConfig();
    popup.Config.CallTipBack = 0xF0F0F0;
    popup.Config.CallTipFore = 0x202020;
    popup.TextFont = host->defaultFont;
  }
  void TearDown() override {
    CompletionPopup_Destroy(&popup);
    CodeEditWindow::TearDown();
  }
  // Types at the popup (keys and text go to the top popup) and lets the popup follow.
  void TypeAndFollow(const char* text) {
    Type(text);
    CompletionPopup_Update(&popup);
  }
  std::vector<CompletionItem> Items() {
    return {{u"print", -1, u"", false}, {u"Private", 2, u"function", true}, {u"proc", 1, u"", true},
            {u"Point", 4, u"type", false}};
  }
  bool OpenAfter(const char16_t* text) {
    CodeView_LoadText(&view, text);
    CodeView_GotoPos(&view, CodeView_GetLength(&view));
    Render();
    return CompletionPopup_Open(&popup, &view, Items(), 0);
  }
};

// A list opened again on the same word selects the previous list's first
// row where the new list has it, wherever it stands there.
TEST_F(CompletionWindow, OpenedAgainTheListSelectsThePreviousFirstRow) {
  ASSERT_TRUE(OpenAfter(u"p"));
  EXPECT_EQ(CompletionPopup_GetSelectedText(&popup), u"print");
  const std::vector<CompletionItem> again{
      {u"Point", 4, u"type", false}, {u"proc", 1, u"", true}, {u"PRINT", -1, u"", false}};
  ASSERT_TRUE(CompletionPopup_Open(&popup, &view, again, 0));
  EXPECT_EQ(CompletionPopup_GetCount(&popup), 3);
  EXPECT_EQ(CompletionPopup_GetSelectedText(&popup), u"PRINT");
  const std::vector<CompletionItem> without{{u"Point", 4, u"type", false}, {u"proc", 1, u"", true}};
  ASSERT_TRUE(CompletionPopup_Open(&popup, &view, without, 0));
  EXPECT_EQ(CompletionPopup_GetSelectedText(&popup), u"Point");
}

TEST_F(CompletionWindow, FiltersAsTheWordGrowsAndCommitsWithReturn) {
  ASSERT_TRUE(OpenAfter(u"pr"));
  ASSERT_TRUE(CompletionPopup_IsVisible(&popup));
  EXPECT_EQ(CompletionPopup_GetCount(&popup), 3);  // print, Private, proc
  EXPECT_EQ(CompletionPopup_GetSelectedText(&popup), u"print");
  vxHost_Render(popup.PopupHost, false);
  vxScreenshot_SaveHost(popup.PopupHost, "/tmp/completion_popup.png");
  CompletionPopup_Select(&popup, 1);
  TypeAndFollow("i");
  EXPECT_EQ(CodeView_GetText(&view), u"pri");
  EXPECT_EQ(CompletionPopup_GetCount(&popup), 2);
  EXPECT_EQ(CompletionPopup_GetSelectedText(&popup), u"Private");  // the selection stays on its candidate
  Press(host, SDLK_UP);
  EXPECT_EQ(CompletionPopup_GetSelectedText(&popup), u"print");
  Press(host, SDLK_UP);  // clamped at the first row
  EXPECT_EQ(CompletionPopup_GetSelectedText(&popup), u"print");
  Press(host, SDLK_DOWN);
  Press(host, SDLK_RETURN);
  EXPECT_FALSE(CompletionPopup_IsVisible(&popup));
  EXPECT_EQ(CodeView_GetText(&view), u"Private");
  EXPECT_EQ(CodeView_GetCaretPos(&view), 7);
}

// A row that is the typed word in another letter case adds nothing: Enter
// closes the list and breaks the line, and the word keeps the case it was
// typed in.
TEST_F(CompletionWindow, EnterAfterTheWordARowRepeatsInAnotherCaseBreaksTheLine) {
  for (const char16_t* typed : {u"Print", u"PRINT", u"print"}) {
    const std::u16string word = typed;
    ASSERT_TRUE(OpenAfter(typed));
    ASSERT_EQ(CompletionPopup_GetSelectedText(&popup), u"print");
    Press(host, SDLK_RETURN);
    EXPECT_FALSE(CompletionPopup_IsVisible(&popup));
    EXPECT_EQ(CodeView_GetText(&view), word + u"\n");
    EXPECT_EQ(CodeView_GetCaretPos(&view), static_cast<int64_t>(word.size()) + 1);
  }
  // A row that would change more than the case is still what Enter takes.
  ASSERT_TRUE(OpenAfter(u"pri"));
  ASSERT_EQ(CompletionPopup_GetSelectedText(&popup), u"print");
  Press(host, SDLK_RETURN);
  EXPECT_EQ(CodeView_GetText(&view), u"print");
}

TEST_F(CompletionWindow, PunctuationClosesOrCommitsCallables) {
  const struct { const char* typed; int32_t select; const char16_t* expected; } cases[] = {
      {".", 0, u"pr."},           // closes, the dot follows the word
      {"(", 1, u"Private("},      // a callable row commits, then "(" is typed
      {"(", 0, u"pr("},           // not callable: closes, "(" after the word
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenAfter(u"pr"));
    CompletionPopup_Select(&popup, c.select);
    Type(c.typed);
    EXPECT_FALSE(CompletionPopup_IsVisible(&popup)) << c.typed;
    EXPECT_EQ(CodeView_GetText(&view), c.expected) << c.typed;
  }
  ASSERT_TRUE(OpenAfter(u"pr"));
  Press(host, SDLK_ESCAPE);
  EXPECT_FALSE(CompletionPopup_IsVisible(&popup));
  EXPECT_EQ(CodeView_GetText(&view), u"pr");
  EXPECT_FALSE(OpenAfter(u"zz"));  // nothing matches
}

TEST_F(CompletionWindow, CaretLeavingTheWordClosesAndTheWheelStaysInRange) {
  std::vector<CompletionItem> many;
  for (int i = 0; i < 20; ++i) many.push_back({u"item" + std::u16string(1, static_cast<char16_t>(u'a' + i)), 9, u"", false});
  CodeView_LoadText(&view, u"it");
  CodeView_GotoPos(&view, 2);
  Render();
  ASSERT_TRUE(CompletionPopup_Open(&popup, &view, many, 0));
  EXPECT_EQ(popup.Height, 9 * CompletionPopup_RowHeight(&popup) + 2);
  VX_EVENT wheel{};
  wheel.kind = VX_EV_WHEEL;
  wheel.wheelY = -10;
  vxWidget_Send(popup.PopupNode, &wheel);
  EXPECT_EQ(popup.Top, 11);
  wheel.wheelY = 10;
  vxWidget_Send(popup.PopupNode, &wheel);
  EXPECT_EQ(popup.Top, 0);
  // A double click on a row commits it.
  int32_t x = 0, y = 0;
  CompletionPopup_RowPoint(&popup, 2, &x, &y);
  VX_EVENT click{};
  click.kind = VX_EV_LBUTTONDOWN;
  click.x = static_cast<float>(x);
  click.y = static_cast<float>(y);
  click.clicks = 1;
  vxWidget_Send(popup.PopupNode, &click);
  EXPECT_EQ(CompletionPopup_GetSelectedText(&popup), u"itemc");
  EXPECT_TRUE(CompletionPopup_IsVisible(&popup));
  click.clicks = 2;
  vxWidget_Send(popup.PopupNode, &click);
  EXPECT_EQ(CodeView_GetText(&view), u"itemc");
  ASSERT_TRUE(CompletionPopup_Open(&popup, &view, many, 0));
  CodeView_GotoPos(&view, 0);
  CodeView_ReplaceRange(&view, 0, 0, u"\n");
  CompletionPopup_Update(&popup);
  EXPECT_FALSE(CompletionPopup_IsVisible(&popup));
}

// The kind icons are drawn once and copied into the rows after: each copy
// sits on its own row's background as the selection and the hover move.
TEST_F(CompletionWindow, KindIconsSitOnTheirRowsBackgroundAsTheSelectionMoves) {
  popup.Config.Keyword3Style.Fore = 0x00A000;
  ASSERT_TRUE(OpenAfter(u"p"));  // print (keyword), Private, proc, Point (type)
  ASSERT_EQ(CompletionPopup_GetCount(&popup), 4);
  const int32_t rh = CompletionPopup_RowHeight(&popup);
  auto expectRows = [&](int32_t selected, int32_t hover) {
    SDL_Surface* s = Capture(popup.PopupHost);
    ASSERT_NE(s, nullptr);
    for (int32_t row = 0; row < 4; ++row) {
      int32_t x = 0, y = 0;
      CompletionPopup_RowPoint(&popup, row, &x, &y);
      const uint32_t back = row == selected ? 0x3399FFu : row == hover ? 0x202020u : 0xF0F0F0u;
      // The corner of the icon cell, outside every icon's shape.
      EXPECT_EQ(vxScreenshot_Pixel(s, 2, y - rh / 2 + 1) & 0xFFFFFF, back) << "row " << row;
    }
    int32_t x = 0, y = 0;
    CompletionPopup_RowPoint(&popup, 0, &x, &y);
    EXPECT_EQ(vxScreenshot_Pixel(s, x, y) & 0xFFFFFF, 0x0000FFu);  // the keyword's diamond
    CompletionPopup_RowPoint(&popup, 3, &x, &y);
    EXPECT_EQ(vxScreenshot_Pixel(s, x, y) & 0xFFFFFF, 0x00A000u);  // the type's square
    SDL_DestroySurface(s);
  };
  expectRows(0, -1);
  CompletionPopup_Select(&popup, 3);
  expectRows(3, -1);
  int32_t x = 0, y = 0;
  CompletionPopup_RowPoint(&popup, 0, &x, &y);
  VX_EVENT move{};
  move.kind = VX_EV_MOUSEMOVE;
  move.x = static_cast<float>(x);
  move.y = static_cast<float>(y);
  vxWidget_Send(popup.PopupNode, &move);
  expectRows(3, 0);
}

// Rows are copied from what was drawn of them while they show the same
// thing in the same colours: as the selection moves, each row shows its
// text and detail in the colours of its new state, and moved back the list
// shows the pixels it showed first.
TEST_F(CompletionWindow, RowsShowTheirColoursAsTheSelectionMovesAndComesBack) {
  ASSERT_TRUE(OpenAfter(u"p"));  // print (selected), Private (detail "function"), proc, Point
  const int32_t rh = CompletionPopup_RowHeight(&popup);
  // Pixels of one colour in a row, right of its icon.
  auto count = [&](SDL_Surface* s, int32_t row, uint32_t colour) {
    int32_t x = 0, y = 0;
    CompletionPopup_RowPoint(&popup, row, &x, &y);
    int n = 0;
    for (int32_t py = y - rh / 2; py < y - rh / 2 + rh; ++py)
      for (int32_t px = 2 * x; px < popup.Width - 2; ++px) n += (vxScreenshot_Pixel(s, px, py) & 0xFFFFFF) == colour;
    return n;
  };
  const uint32_t selectedBack = 0x3399FF, selectedText = 0x000000, text = 0x202020, detail = 0x008000;
  SDL_Surface* first = Capture(popup.PopupHost);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(count(first, 1, text), 0);
  EXPECT_GT(count(first, 1, detail), 0);

  Press(host, SDLK_DOWN);
  ASSERT_EQ(CompletionPopup_GetSelectedText(&popup), u"Private");
  SDL_Surface* moved = Capture(popup.PopupHost);
  ASSERT_NE(moved, nullptr);
  EXPECT_GT(count(moved, 1, selectedBack), 0);
  EXPECT_GT(count(moved, 1, selectedText), 0);
  EXPECT_EQ(count(moved, 1, text), 0);
  EXPECT_EQ(count(moved, 1, detail), 0);
  EXPECT_EQ(count(moved, 0, selectedBack), 0);
  EXPECT_EQ(count(moved, 0, selectedText), 0);
  EXPECT_GT(count(moved, 0, text), 0);

  Press(host, SDLK_UP);
  ASSERT_EQ(CompletionPopup_GetSelectedText(&popup), u"print");
  SDL_Surface* back = Capture(popup.PopupHost);
  ASSERT_NE(back, nullptr);
  int differ = 0;
  for (int32_t y = 0; y < popup.Height; ++y)
    for (int32_t x = 0; x < popup.Width; ++x) differ += vxScreenshot_Pixel(back, x, y) != vxScreenshot_Pixel(first, x, y);
  EXPECT_EQ(differ, 0);

  // Other colours on the next open: no row keeps the old ones.
  CompletionPopup_Close(&popup);
  popup.Config.CallTipFore = 0x800000;
  ASSERT_TRUE(OpenAfter(u"p"));
  SDL_Surface* recoloured = Capture(popup.PopupHost);
  ASSERT_NE(recoloured, nullptr);
  EXPECT_GT(count(recoloured, 1, 0x800000), 0);
  EXPECT_EQ(count(recoloured, 1, text), 0);
  for (SDL_Surface* s : {first, moved, back, recoloured}) SDL_DestroySurface(s);
}

// The window is kept between opens: opened again for another word, it
// takes the new list's number of rows and the new word's place.
TEST_F(CompletionWindow, OpenedAgainTheListTakesItsNewSizeAndPlace) {
  std::vector<CompletionItem> five;
  for (int i = 0; i < 5; ++i) five.push_back({u"item" + std::u16string(1, static_cast<char16_t>(u'a' + i)), 9, u"", false});
  int hostX = 0, hostY = 0;
  SDL_GetWindowPosition(host->window, &hostX, &hostY);
  CodeView_LoadText(&view, u"pr\n\n\nit");
  CodeView_GotoPos(&view, 2);
  Render();
  const int32_t rh = CompletionPopup_RowHeight(&popup);
  ASSERT_TRUE(CompletionPopup_Open(&popup, &view, Items(), 0));  // print, Private, proc
  int32_t w = 0, h = 0;
  vxHost_ClientSize(popup.PopupHost, &w, &h);
  EXPECT_EQ(h, 3 * rh + 2);
  const int32_t firstY = popup.PopupHost->y;
  const VX_HOST* first = popup.PopupHost;
  CompletionPopup_Close(&popup);
  const int64_t end = CodeView_GetLength(&view);
  CodeView_GotoPos(&view, end);
  Render();
  ASSERT_TRUE(CompletionPopup_Open(&popup, &view, five, end - 2));
  EXPECT_EQ(popup.PopupHost, first);
  EXPECT_EQ(CompletionPopup_GetCount(&popup), 5);
  vxHost_ClientSize(popup.PopupHost, &w, &h);
  EXPECT_EQ(h, 5 * rh + 2);
  EXPECT_EQ(popup.PopupHost->x, popup.X);
  EXPECT_EQ(popup.PopupHost->y, popup.Y);
  EXPECT_EQ(popup.PopupHost->y - firstY, 3 * CodeView_GetTextHeight(&view));  // three lines lower
  // The window that carries the list stays where it was.
  int x = 0, y = 0;
  SDL_GetWindowPosition(host->window, &x, &y);
  EXPECT_EQ(x, hostX);
  EXPECT_EQ(y, hostY);
}

TEST(EditorColors, BlendRoundsToNearestEven) {
  EXPECT_EQ(EditorColors_Blend(0xFF000000u, 0xFFFFFFFFu, 0.2f), 0xFF333333u);
  EXPECT_EQ(EditorColors_Blend(0xFF000000u, 0xFFFFFFFFu, 0.25f), 0xFF404040u);
  EditorConfig k;
  k.CallTipFore = 0x101010;
  k.DefaultStyle.Fore = 0x202020;
  k.KeywordStyle.Fore = 0x0000FF;
  EXPECT_EQ(CompletionPopup_KindColor(-1, k), 0xFF0000FFu);
  EXPECT_EQ(CompletionPopup_KindColor(2, k), 0xFF202020u);  // unset style: the default's
  EXPECT_EQ(CompletionPopup_KindColor(9, k), 0xFF101010u);
}

}  // namespace CodeEditTest

namespace CodeEditTest {

struct Seen {
  int dwellStarts = 0, dwellEnds = 0;
  int changes = 0;
  int charsAdded = 0;
  int lastChar = 0;
  int dirty = -1;
  int menuX = -1, menuY = -1;
  float newScale = 0;
};
Seen& Events() {
  static Seen s;
  return s;
}

TEST_F(CodeEditWindow, NotificationsReachTheEventProcedures) {
  Events() = Seen();
  vxCodeEdit_SetChangeCallback(view.Editor, [](VX_WIDGET*) { ++Events().changes; });
  vxCodeEdit_SetCharAddedCallback(view.Editor, [](VX_WIDGET*, int32_t ch) {
    ++Events().charsAdded;
    Events().lastChar = ch;
  });
  vxCodeEdit_SetDirtyCallback(view.Editor, [](VX_WIDGET*, bool dirty) { Events().dirty = dirty ? 1 : 0; });
  Type("ab");
  EXPECT_EQ(Events().charsAdded, 2);
  EXPECT_EQ(Events().lastChar, 'b');
  EXPECT_EQ(Events().changes, 2);
  EXPECT_EQ(Events().dirty, 1);
  CodeView_SetSavePoint(&view);
  EXPECT_EQ(Events().dirty, 0);
}

// The pointer rests on the code (a tip may show for that place), then goes
// to another widget: the rest ends with its notification, so the tip goes.
TEST_F(CodeEditWindow, ThePointerLeavingEndsTheRestOnTheCode) {
  Events() = Seen();
  vxWidget_SetBounds(view.Editor, 0, 0, 200, 240);  // the rest of the window is its root
  vxCodeEdit_SetNotifyCallback(view.Editor, [](VX_WIDGET*, const VXCE_NOTIFICATION* n) {
    if (n->code == SCN_DWELLSTART) ++Events().dwellStarts;
    if (n->code == SCN_DWELLEND) ++Events().dwellEnds;
  });
  Sci(SCI_SETMOUSEDWELLTIME, 40);
  Type("Dim total As Integer");
  vxHost_PumpEvents(host);
  MoveTo(host, X(6), Y(6) + 4);
  ASSERT_TRUE(PumpUntil(host, [] { return Events().dwellStarts == 1; }, 2000)) << "no rest on the code";
  EXPECT_EQ(Events().dwellEnds, 0);
  MoveTo(host, 300, 120);
  PumpFor(host, 100);
  EXPECT_EQ(Events().dwellEnds, 1) << "the rest outlived the pointer";
}

TEST_F(CodeEditWindow, RightReleaseCallsTheContextMenuProcedureAndDisabledKeysPass) {
  Events() = Seen();
  vxCodeEdit_SetContextMenuCallback(view.Editor, [](VX_WIDGET*, int32_t x, int32_t y) {
    Events().menuX = x;
    Events().menuY = y;
  });
  Down(host, 120, 40, SDL_BUTTON_RIGHT);
  Up(host, 121, 41, SDL_BUTTON_RIGHT);
  EXPECT_EQ(Events().menuX, 121);
  EXPECT_EQ(Events().menuY, 41);
  VX_EVENT key{};
  key.kind = VX_EV_KEYDOWN;
  key.key = SDLK_LEFT;
  EXPECT_TRUE(vxCodeEdit_HandleEvent(view.Editor, &key));
  key.key = SDLK_A;  // a plain letter arrives as text instead
  EXPECT_FALSE(vxCodeEdit_HandleEvent(view.Editor, &key));
  key.key = SDLK_F5;
  EXPECT_FALSE(vxCodeEdit_HandleEvent(view.Editor, &key));
  vxWidget_SetEnabled(vxHost_Root(host), false);
  key.key = SDLK_LEFT;
  EXPECT_FALSE(vxCodeEdit_HandleEvent(view.Editor, &key));
  vxWidget_SetEnabled(vxHost_Root(host), true);
}

TEST_F(CodeEditWindow, ControlWheelZoomsOneStepAndScaleChangesReachTheEditor) {
  Events() = Seen();
  SDL_SetModState(SDL_KMOD_LCTRL);
  VX_EVENT wheel{};
  wheel.kind = VX_EV_WHEEL;
  wheel.wheelY = 3.0f;
  vxCodeEdit_HandleEvent(view.Editor, &wheel);
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_EQ(vxCodeEdit_GetZoom(view.Editor), 1);
  vxCodeEdit_SetScaleCallback(view.Editor, [](VX_WIDGET*, float, float now) { Events().newScale = now; });
  vxCodeEdit_SetLineNumbers(view.Editor, true);
  const int32_t before = CodeView_GetMarginWidth(&view, 0);
  VX_EVENT scale{};
  scale.kind = VX_EV_SCALE;
  scale.oldScale = 1.0f;
  scale.newScale = 2.0f;
  vxCodeEdit_HandleEvent(view.Editor, &scale);
  EXPECT_EQ(Events().newScale, 2.0f);
  EXPECT_GT(CodeView_GetMarginWidth(&view, 0), before);
}

TEST_F(CodeEditWindow, ClipboardRoundTripsThroughTheToolkit) {
  CodeView_LoadText(&view, u"copy me");
  CodeView_SetSelection(&view, 0, 4);
  CodeView_Copy(&view);
  EXPECT_EQ(vxClipboard_GetText(), u"copy");
  CodeView_GotoPos(&view, 7);
  CodeView_Paste(&view);
  EXPECT_EQ(CodeView_GetText(&view), u"copy mecopy");
}

// The component's own popups, as in-window hosts.
class EditorPopups : public CodeEditWindow {
 protected:
  void SetUp() override {
    if (!UseInWindowPopups()) GTEST_SKIP() << "popups need the in-window mode, read once per process";
    CodeEditWindow::SetUp();
  }
};

TEST_F(EditorPopups, ComponentListClosesWithoutCancellingWhenAccepted) {
  CodeView_LoadText(&view, u"pr");
  CodeView_GotoPos(&view, 2);
  Sci(SCI_AUTOCSHOW, 2, reinterpret_cast<int64_t>("print private proc"));
  VX_HOST* list = vxCodeEdit_GetListWindow();
  ASSERT_NE(list, nullptr);
  vxHost_Render(host, false);
  vxScreenshot_SaveHost(host, "/tmp/codeedit_list.png");
  // Focus moving to the popup leaves the editor focused.
  VX_EVENT out{};
  out.kind = VX_EV_FOCUSOUT;
  vxCodeEdit_HandleEvent(view.Editor, &out);
  EXPECT_TRUE(Sci(SCI_GETFOCUS));
  // A double click on the second row accepts it.
  VX_WIDGET* root = vxHost_Root(list)->firstChild;
  ASSERT_NE(root, nullptr);
  VX_EVENT click{};
  click.kind = VX_EV_LBUTTONDOWN;
  const int64_t rowHeight = root->height / 3 > 0 ? root->height / 3 : 1;
  click.y = static_cast<float>(rowHeight + rowHeight / 2);
  click.clicks = 2;
  vxWidget_Send(root, &click);
  EXPECT_FALSE(CodeView_IsAutoCompleteActive(&view));
  EXPECT_EQ(vxCodeEdit_GetListWindow(), nullptr);
  EXPECT_EQ(CodeView_GetText(&view), u"private");
}

TEST_F(EditorPopups, DestroyingTheControlClosesItsListFirst) {
  CodeView_LoadText(&view, u"pr");
  CodeView_GotoPos(&view, 2);
  Sci(SCI_AUTOCSHOW, 2, reinterpret_cast<int64_t>("print private proc"));
  ASSERT_NE(vxCodeEdit_GetListWindow(), nullptr);
  CodeView_Destroy(&view);
  EXPECT_EQ(vxCodeEdit_GetListWindow(), nullptr);
  EXPECT_FALSE(CodeView_IsValid(&view));
}

}  // namespace CodeEditTest

namespace CodeEditTest {

TEST_F(EditorPopups, PressOutsideTheListClosesItAndCancels) {
  CodeView_LoadText(&view, u"pr\nline two");
  CodeView_GotoPos(&view, 2);
  Sci(SCI_AUTOCSHOW, 2, reinterpret_cast<int64_t>("print private proc"));
  ASSERT_NE(vxCodeEdit_GetListWindow(), nullptr);
  Click(host, 300, 200);
  EXPECT_EQ(vxCodeEdit_GetListWindow(), nullptr);
  EXPECT_FALSE(CodeView_IsAutoCompleteActive(&view));
  EXPECT_EQ(CodeView_GetText(&view), u"pr\nline two");
}

TEST_F(EditorPopups, CallTipShowsInAPopupAndHides) {
  CodeView_LoadText(&view, u"Compute(");
  CodeView_GotoPos(&view, 8);
  CodeView_ShowCallTip(&view, u"Compute(a As Integer) As Integer");
  EXPECT_TRUE(CodeView_IsCallTipActive(&view));
  VX_HOST* tip = vxCodeEdit_GetCallTipWindow();
  ASSERT_NE(tip, nullptr);
  vxHost_Render(host, false);
  CodeView_CancelCallTip(&view);
  EXPECT_EQ(vxCodeEdit_GetCallTipWindow(), nullptr);
}

// The keys the editor's window's key hook saw, and the one it takes.
std::vector<int32_t> g_hookedKeys;
bool TakeF10(VX_HOST*, VX_EVENT* e) {
  g_hookedKeys.push_back(e->key);
  return e->key == SDLK_F10;
}

// A tip's own window may have the keyboard (some window managers focus
// it): a key pressed there is the editor window's key first, so a command
// key (F10 steps in the debugger while a value tip shows) does its command,
// and only what the window leaves goes on to the editor.
TEST_F(EditorPopups, AKeyOnATipGoesThroughItsEditorWindowsKeyHook) {
  CodeView_LoadText(&view, u"abc");
  CodeView_GotoPos(&view, 2);
  CodeView_ShowCallTipAt(&view, 0, u"n = 1   (integer)");
  VX_HOST* tip = vxCodeEdit_GetCallTipWindow();
  ASSERT_NE(tip, nullptr);
  VX_WIDGET* root = vxHost_Root(tip)->firstChild;
  ASSERT_NE(root, nullptr);
  g_hookedKeys.clear();
  host->onKey = TakeF10;
  VX_EVENT key{};
  key.kind = VX_EV_KEYDOWN;
  key.key = SDLK_F10;
  vxWidget_Send(root, &key);
  EXPECT_EQ(g_hookedKeys, (std::vector<int32_t>{static_cast<int32_t>(SDLK_F10)}));
  EXPECT_EQ(CodeView_GetCaretPos(&view), 2);
  key.key = SDLK_LEFT;
  vxWidget_Send(root, &key);
  EXPECT_EQ(g_hookedKeys.size(), 2u);
  EXPECT_EQ(CodeView_GetCaretPos(&view), 1) << "a key the window leaves reaches the editor";
  host->onKey = nullptr;
  CodeView_CancelCallTip(&view);
}

// A tip shown for a position away from the caret (the debugger's value of
// the word under the pointer) sits under that position's line, not under
// the caret's; one at the caret still sits under the caret's line.
TEST_F(EditorPopups, ATipSitsUnderTheLineOfItsPosition) {
  CodeView_LoadText(&view, u"caret here\nline 1\nline 2\nline 3\ntotal = 4\nline 5\n");
  CodeView_GotoPos(&view, 0);
  const int64_t lineHeight = Sci(SCI_TEXTHEIGHT, 0);
  const int64_t total = Sci(SCI_POSITIONFROMLINE, 4) + 2;
  const struct {
    const char* what;
    int64_t position;
  } cases[] = {{"the caret", 0}, {"a word four lines down", total}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CodeView_ShowCallTipAt(&view, c.position, u"total = 4   (integer)");
    VX_HOST* tip = vxCodeEdit_GetCallTipWindow();
    ASSERT_NE(tip, nullptr);
    const float lineTop = Y(c.position);
    EXPECT_GE(tip->y, lineTop + lineHeight);
    EXPECT_LE(tip->y, lineTop + lineHeight + 2);
    EXPECT_NEAR(tip->x, X(c.position), 8);
    CodeView_CancelCallTip(&view);
  }
}

}  // namespace CodeEditTest

namespace CodeEditTest {

TEST_F(EditorPopups, ContextMenuSelectAllReachesTheRightClickedEditor) {
  VX_WIDGET* plain = vxCodeEdit_Create(vxHost_Root(host), 9);  // the component's own menu is on
  ASSERT_NE(plain, nullptr);
  vxWidget_SetBounds(plain, 0, 120, 400, 120);
  vxCodeEdit_SetFont(plain, kMono, 12);
  vxCodeEdit_SetText(plain, u"select me");
  CodeView_LoadText(&view, u"not me");
  vxHost_PumpEvents(host);
  Down(host, 100, 150, SDL_BUTTON_RIGHT);
  Up(host, 100, 150, SDL_BUTTON_RIGHT);
  CodeView_GotoPos(&view, 0);  // a message to the other editor in between
  Press(host, SDLK_UP);        // the last item: Select All
  Press(host, SDLK_RETURN);
  EXPECT_EQ(vxCodeEdit_Send(plain, SCI_GETSELECTIONEND) - vxCodeEdit_Send(plain, SCI_GETSELECTIONSTART), 9);
  EXPECT_EQ(CodeView_GetSelectionLength(&view), 0);
  vxWidget_Destroy(plain);
}

}  // namespace CodeEditTest

namespace CodeEditTest {

TEST_F(CodeEditWindow, SizesInDpFollowTheWindowScale) {
  VX_HOST* big = vxHost_Create(u"scaled", 300, 200, u"mem:Inter-Regular.ttf", 1.5f);
  ASSERT_NE(big, nullptr);
  if (big->scale != 1.5f) GTEST_SKIP() << "the window did not take the requested scale";
  CodeView scaled;
  ASSERT_TRUE(CodeView_Create(&scaled, vxHost_Root(big), 1));
  EditorConfig config = TestConfig();
  config.ExtraLineSpacing = 2;
  CodeView_Configure(&scaled, &config);
  EXPECT_EQ(CodeView_GetMarginWidth(&scaled, 1), 18);
  EXPECT_EQ(CodeView_GetMarginWidth(&scaled, 2), 21);
  EXPECT_EQ(CodeView_GetMarginWidth(&scaled, 3), 6);
  EXPECT_EQ(vxCodeEdit_Send(scaled.Editor, SCI_GETEXTRAASCENT), 3);
  EXPECT_EQ(vxCodeEdit_Send(scaled.Editor, SCI_GETEXTRADESCENT), 3);
  CodeView_Destroy(&scaled);
}

}  // namespace CodeEditTest

namespace CodeEditTest {

TEST_F(CodeEditWindow, TabKeyIndentsWithSpacesUnlessTabsAreOn) {
  EditorConfig config = TestConfig();
  CodeView_Configure(&view, &config);
  Press(host, SDLK_TAB);
  EXPECT_EQ(CodeView_GetText(&view), u"    ");
  EXPECT_EQ(vxCodeEdit_GetIndentWidth(view.Editor), 4);
  config.UseTabs = true;
  CodeView_Configure(&view, &config);
  CodeView_LoadText(&view, u"");
  Press(host, SDLK_TAB);
  EXPECT_EQ(CodeView_GetText(&view), u"\t");
}

}  // namespace CodeEditTest

namespace CodeEditTest {

CompletionPopup* g_reopenPopup = nullptr;
CodeView* g_reopenView = nullptr;

// The window's key bindings: Ctrl+Space completes the word again, Ctrl+S is another command.
bool WindowKeys(VX_HOST*, VX_EVENT* e) {
  if (e->key == SDLK_SPACE && (e->modifiers & SDL_KMOD_CTRL)) {
    CompletionPopup_Open(g_reopenPopup, g_reopenView, {{u"print", -1, u"", false}, {u"proc", 1, u"", true}}, 0);
    return true;
  }
  return e->key == SDLK_S && (e->modifiers & SDL_KMOD_CTRL);
}

TEST_F(CompletionWindow, KeyBindingsRunFirstAndWordCompletionReopens) {
  ASSERT_TRUE(OpenAfter(u"pr"));
  g_reopenPopup = &popup;
  g_reopenView = &view;
  host->onKey = &WindowKeys;
  Press(host, SDLK_SPACE, SDL_KMOD_LCTRL);
  EXPECT_TRUE(CompletionPopup_IsVisible(&popup));
  EXPECT_EQ(CompletionPopup_GetCount(&popup), 2);
  Press(host, SDLK_S, SDL_KMOD_LCTRL);
  EXPECT_FALSE(CompletionPopup_IsVisible(&popup));
  EXPECT_EQ(CodeView_GetText(&view), u"pr");
  host->onKey = nullptr;
}

}  // namespace CodeEditTest
