// The Help menu in the real main window: F1 on a word opens its wiki page
// (or the keyword index at the word's letter, saying so), the web site and
// wiki commands open their addresses, and an address the system refuses is
// reported on the status line.
#include "mw_fixture.h"

#include "core/commands/commands.h"
#include "dialogs/about_dialog.h"
#include "documents/documents.h"
#include "platform/fs.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/help.h"
#include "mainwin/layout.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace mwtest {
namespace help_test {

// Addresses handed to RecordOpen, in call order. RecordOpen is a free function with no context
// argument, so what it records and the answer it gives live at namespace level, and the fixture
// resets both before each test. A test runs a command or presses F1, then compares this list and
// the window's status message with what it expects.
std::vector<std::string> g_opened;
bool g_openSucceeds = true;

// Records the address before answering, so a refused open is still listed; the answer alone
// decides whether the caller sees a failure.
bool RecordOpen(const char* url) {
  g_opened.push_back(url);
  return g_openSucceeds;
}

class Help : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    g_opened.clear();
    g_openSucceeds = true;
    vx::SetUrlOpener(RecordOpen);
  }
  void TearDown() override {
    vx::SetUrlOpener(nullptr);
    MainWindowTest::TearDown();
  }
};

TEST_F(Help, F1OpensThePageOfTheWordAtTheCaret) {
  Create();
  vx::NewFile(window);
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  CodeView_LoadText(view, u"print x\nobj.Add 1\n#define A\nzorblat\n_x = 1\n");
  struct Case {
    // Lines and columns count from 0: {1, 5} is the first "d" of Add in "obj.Add 1", and {2, 0} is
    // the "#" itself, which still finds Define.
    int64_t line;
    int32_t column;
    const char* url;
    // True where a status message is expected. "zorblat" falls back to the index at #z; "_x" does
    // not begin with a letter, so its index address has no anchor.
    bool noPage;
  } cases[] = {
      {0, 2, "https://vexa-lang.org/wiki/Print", false},
      {1, 5, "https://vexa-lang.org/wiki/Modern-Map-Add", false},  // as a member
      {2, 0, "https://vexa-lang.org/wiki/Define", false},
      {3, 3, "https://vexa-lang.org/wiki/Keyword-Index#z", true},
      {4, 1, "https://vexa-lang.org/wiki/Keyword-Index", true},
  };
  for (const Case& c : cases) {
    CodeView_GotoLine(view, c.line, c.column, 0);
    // Both are emptied each round; otherwise a message from the case before would pass for this
    // one's, and the count below would grow past 1.
    window.StatusMessage.clear();
    g_opened.clear();
    Press(SDLK_F1);
    Pump();
    ASSERT_EQ(g_opened.size(), 1u) << c.url;
    EXPECT_EQ(g_opened[0], c.url);
    EXPECT_EQ(!window.StatusMessage.empty(), c.noPage) << c.url;
  }
  // The loop only checked whether a message appears; this checks its wording, with the whole word
  // in it though the caret is inside.
  CodeView_GotoLine(view, 3, 3, 0);
  Press(SDLK_F1);
  Pump();
  EXPECT_EQ(window.StatusMessage, u"No wiki page for zorblat: the Keyword Index instead");
}

TEST_F(Help, ASelectionIsLookedUpAsTyped) {
  Create();
  vx::NewFile(window);
  CodeView* view = vx::GetActiveEditor(window);
  CodeView_LoadText(view, u"#cinclude    tutorial\n");
  // 9 characters of "#cinclude", 4 spaces and 8 of "tutorial" make 21, so the selection stops
  // before the line break.
  CodeView_SetSelection(view, 0, 21);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdHelpKeyword));
  ASSERT_EQ(g_opened.size(), 1u);
  // KeywordHelpAddress writes the no-page message itself while working out the address, so the
  // status is emptied before the call.
  window.StatusMessage.clear();
  EXPECT_EQ(vx::KeywordHelpAddress(window), vx::Utf16FromUtf8(g_opened[0]));
  EXPECT_EQ(window.StatusMessage, u"") << "the selection has a page of its own";
  EXPECT_NE(g_opened[0].find("/wiki/"), std::string::npos);
  EXPECT_EQ(g_opened[0].find("Keyword-Index"), std::string::npos);
}

TEST_F(Help, WebsiteAndWikiOpenFromTheStartPageAndFailuresAreReported) {
  Create();
  ASSERT_TRUE(vx::IsStartPageShowing(window));
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdHelpWebsite));
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdHelpWiki));
  // Without a document keyword help opens the wiki itself.
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdHelpKeyword));
  // Compares the whole list, so the order and the absence of any extra open are checked too.
  EXPECT_EQ(g_opened, (std::vector<std::string>{"https://vexa-lang.org", "https://vexa-lang.org/wiki",
                                                 "https://vexa-lang.org/wiki"}));
  g_openSucceeds = false;
  window.StatusMessage.clear();
  vx::RunCommand(window, vx::kCmdHelpWiki);
  EXPECT_EQ(window.StatusMessage, u"Could not open https://vexa-lang.org/wiki");
}

TEST_F(Help, ADesignerHasNoWordAndTheLastAddressIsRemembered) {
  // The caption is a word that has a wiki page, so looking up the form's text would give an
  // address ending in /Print instead of the plain wiki.
  WriteFile("F/frmA/frmA.vxform", "format = 1\n\n[form]\ncaption = \"print\"\nwidth = 200\nheight = 120\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::Utf16FromUtf8(Root() + "/F/frmA/frmA.vxform")));
  ASSERT_NE(vx::GetActiveBuffer(window)->FormDesigner, nullptr);
  window.StatusMessage.clear();
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdHelpKeyword));
  EXPECT_EQ(g_opened, (std::vector<std::string>{"https://vexa-lang.org/wiki"})) << "the wiki, without a message";
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(window.LastOpenedUrl, u"https://vexa-lang.org/wiki");
  // The self-test's switch: addresses are only recorded.
  window.RecordUrlsOnly = true;
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdHelpWebsite));
  // Still 1 from the keyword command: the opener was not called again, yet LastOpenedUrl below has
  // moved on.
  EXPECT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(window.LastOpenedUrl, u"https://vexa-lang.org");
}

TEST_F(Help, TheConfigurationFoldersKeywordTableReplacesTheBuiltInOneAndIsReadOnce) {
  ASSERT_TRUE(vx::CreateDirAll(ConfigDir() + "/keywords").Ok());
  // Each row is a word, a tab and a page. The first row ends in \r\n and the second in \n; the
  // address expected below carries no trace of the \r.
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/keywords/wikihelp.txt", "zorblat\tMy-Zorblat\r\nprint\t\n").Ok());
  Create();
  vx::NewFile(window);
  CodeView* view = vx::GetActiveEditor(window);
  CodeView_LoadText(view, u"zorblat print\n");
  // Column 2 lies in "zorblat" (0 to 6); column 10, used later, lies in "print" (8 to 12).
  CodeView_GotoLine(view, 0, 2, 0);
  EXPECT_EQ(vx::KeywordHelpAddress(window), u"https://vexa-lang.org/wiki/My-Zorblat");
  // Changed afterwards: the table read at the first use stays.
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/keywords/wikihelp.txt", "zorblat\tOther\n").Ok());
  EXPECT_EQ(vx::KeywordHelpAddress(window), u"https://vexa-lang.org/wiki/My-Zorblat");
  // A row without a page sets nothing: print has no entry in this table.
  CodeView_GotoLine(view, 0, 10, 0);
  window.StatusMessage.clear();
  // The built-in table does have a page for print, so landing on the index shows that it is not
  // consulted once the folder's table is in use.
  EXPECT_EQ(vx::KeywordHelpAddress(window), u"https://vexa-lang.org/wiki/Keyword-Index#p");
  EXPECT_EQ(window.StatusMessage, u"No wiki page for print: the Keyword Index instead");
}

TEST_F(Help, TheAboutDialogIsHeldByTheWindowAndOneAtATime) {
  Create();
  vx::CloseAboutDialog(window);  // none: nothing
  EXPECT_EQ(window.AboutBox, nullptr);
  vx::OpenAboutDialog(window);
  ASSERT_NE(window.AboutBox, nullptr);
  ASSERT_NE(window.AboutBox->Form, nullptr);
  // Opening again while a dialog is held must still leave one with a live form; whether it is the
  // same object is not checked. After the two opens, a single close empties AboutBox.
  vx::OpenAboutDialog(window);
  ASSERT_NE(window.AboutBox, nullptr);
  EXPECT_NE(window.AboutBox->Form, nullptr);
  vx::CloseAboutDialog(window);
  EXPECT_EQ(window.AboutBox, nullptr);
}

}  // namespace help_test
}  // namespace mwtest
