// Build messages followed as users follow them: this build's compiler
// fails or warns, and the rows of Results, Enter and a double click on
// them, and Alt+PgDn/Alt+PgUp take the caret to the character each
// message names, in whatever file it is in and however that file is
// written.
#include "mw_fixture.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/projects.h"
#include "mainwin/themes.h"
#include "panels/output_pane.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace mwtest {
namespace mainwin_diagnostic_walk_test {

class DiagnosticWalk : public MainWindowTest {
 protected:
  void SetUp() override {
    if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
    MainWindowTest::SetUp();
    setenv("XDG_CACHE_HOME", (Root() + "/cache").c_str(), 1);
  }
  void UseRealCompiler() { window.Config.Settings.vexa = vx::U16(VEXA_EXE); }
  // Compile (Ctrl+F5) to the build's end; its success.
  bool CompileAndWait() {
    Ctrl(SDLK_F5);
    EXPECT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
    return window.Build.LastBuildOK;
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    VX_WIDGET* list = window.OutputPane->ResultsList;
    for (int64_t i = 0; i < vxListTree_GetCount(list); ++i) rows.push_back(vx::U8(vxListTree_GetItemText(list, i)));
    return rows;
  }
  // Enter on row `row` of Results, reached with a click.
  void EnterOnRow(int64_t row) {
    VX_WIDGET* list = window.OutputPane->ResultsList;
    ClickRow(list, row);
    vxListTree_SetCurSel(list, row);
    Press(SDLK_RETURN);
  }
  // The output pane, which a build that succeeds leaves as it was, shown
  // with Ctrl+F9, and a click on its Results tab.
  void ClickResultsTab() {
    if (!window.Panes.OutputShown) Ctrl(SDLK_F9);
    ASSERT_TRUE(window.Panes.OutputShown);
    VX_WIDGET* tabs = window.OutputPane->Tabs;
    VXRECT tab{}, bar{};
    ASSERT_TRUE(vxTabBar_GetTabRect(tabs, vx::kOutputTabResults, &tab));
    vxWidget_WindowRect(tabs, &bar);
    Click(static_cast<float>(bar.left) + (tab.left + tab.right) * 0.5f,
          static_cast<float>(bar.top) + (tab.top + tab.bottom) * 0.5f);
    ASSERT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabResults);
  }
  // DIR/main.vexa imports DIR/util/util.vexa, whose line 4 names an
  // undeclared `nosuchm`; the module's path.
  std::string WriteModuleWithAnError(const std::string& dir) {
    WriteFile(dir + "/main.vexa", "#import \"./util\"\nPrint util.Twice(2)\n");
    return WriteFile(dir + "/util/util.vexa",
                     "#module \"util\"\n\npublic function Twice(byval n as integer) as integer\n"
                     "\treturn n * nosuchm\nend function\n");
  }
  std::string ActiveName() {
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    return b ? vx::U8(vx::FileNameOf(b->Path)) : "";
  }
  CodeView* ActiveView() {
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    return b ? &b->View : nullptr;
  }
  // The caret of the active editor on 1-based `line`, `selected` selected
  // and marked in the given style (1 error, 2 warning).
  void ExpectAt(const std::string& file, int64_t line, const std::string& selected, int32_t style) {
    EXPECT_EQ(ActiveName(), file);
    CodeView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CodeView_GetCaretLine(view), line);
    EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)), selected);
    const int64_t start = CodeView_GetSelectionStart(view);
    EXPECT_EQ(CodeView_DiagnosticAt(view, start), style) << "marked on the name";
    if (start > CodeView_GetLineStartPosition(view, line - 1)) {
      EXPECT_EQ(CodeView_DiagnosticAt(view, start - 1), 0) << "what comes before it is not marked";
    }
  }
};

std::string Utf16(const std::string& utf8, bool bigEndian) {
  const std::u16string text = u"\uFEFF" + vx::U16(utf8);
  std::string bytes;
  for (char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

// Whatever stands before the undeclared name on its line (tabs at any tab
// width, accented and wide letters, a combining mark, an emoji) and however
// the file is stored (CRLF or CR, UTF-16 either way round, a UTF-8 mark, bytes
// that are not UTF-8), the build's own jump, Enter on the row and Alt+PgDn
// all select the name itself.
TEST_F(DiagnosticWalk, TheCaretLandsOnTheNamedCharacterWhateverStandsBeforeIt) {
  const struct {
    const char* how;
    std::string bytes;
    int tabSize;
    int64_t line;
    int64_t row;  // the error's row in Results
  } cases[] = {
      {"a tab at tab width 4", "Dim a As Integer = 1\n\tPrint nosuch\n", 4, 2, 1},
      {"a tab at tab width 8", "Dim a As Integer = 1\n\tPrint nosuch\n", 8, 2, 1},
      {"tabs inside the line at width 4", "Dim a As Integer = 1\nIf a Then\tPrint a,\tnosuch\n", 4, 2, 1},
      {"Japanese before it", "Dim a As Integer = 1\nPrint \"\xE6\x97\xA5\xE6\x9C\xAC\": Print nosuch\n", 4, 2, 1},
      {"a combining accent before it", "Dim a As Integer = 1\nPrint \"e\xCC\x81t\xC3\xA9\": Print nosuch\n", 4, 2, 1},
      {"CRLF line ends and a tab", "Dim a As Integer = 1\r\n\r\n\tPrint \"\xC3\xA9\": Print nosuch\r\n", 8, 3, 1},
      {"CR line ends", "Dim a As Integer = 1\r\r\tPrint \"\xC3\xA9\": Print nosuch\r", 4, 3, 1},
      {"UTF-16 little-endian", Utf16("Dim a As Integer = 1\n\tPrint \"\xE6\x97\xA5\xF0\x9F\x98\x80\": Print nosuch\n", false),
       4, 2, 1},
      {"UTF-16 big-endian", Utf16("Dim a As Integer = 1\r\n\tPrint \"\xE6\x97\xA5\xF0\x9F\x98\x80\": Print nosuch\r\n", true),
       4, 2, 1},
      {"a UTF-8 mark, the error on the first line", "\xEF\xBB\xBFPrint \"\xC3\xA9\": Print nosuch\n", 4, 1, 1},
      // Not UTF-8: the compiler warns first, and counts the bytes.
      {"Latin-1 letters before it", "Dim a As Integer = 1\nPrint \"\xE9\xE9\": Print nosuch\n", 4, 2, 2},
  };
  Create();
  UseRealCompiler();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string name = "wide" + std::to_string(++n) + ".vexa";
    const std::string source = WriteFile(name, c.bytes);
    window.Config.Settings.tab_size = c.tabSize;
    vx::ApplyEditorStyle(window);
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    ASSERT_FALSE(CompileAndWait());
    const std::vector<std::string> rows = Rows();
    ASSERT_GT(rows.size(), static_cast<size_t>(c.row));
    EXPECT_NE(rows[c.row].find("error VXA0743: 'nosuch' is not declared"), std::string::npos) << rows[c.row];
    ExpectAt(name, c.line, "nosuch", 1);
    Ctrl(SDLK_HOME);
    EnterOnRow(c.row);
    ExpectAt(name, c.line, "nosuch", 1);
    Ctrl(SDLK_HOME);
    Press(SDLK_PAGEUP, SDL_KMOD_LALT);
    Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
    ExpectAt(name, c.line, "nosuch", 1);
  }
}

// A project build whose messages lie in files not open: the main file's
// doubled name with its note, an #include file's undeclared name and a
// warning back in the main file. The rows go by file; a row of a closed
// file opens it and selects what it names; the note's row goes to the
// first declaration, and the keys step over the note, round the list.
// Lines then typed above the error in the file just opened are followed.
TEST_F(DiagnosticWalk, MessagesInFilesNotOpenAreOpenedAndPlaced) {
  WriteFile("Demo/part.bi", "' a part\n\tPrint nosuchi\n");
  WriteFile("Demo/main.vexa",
            "#include \"part.bi\"\nDim x As Integer = 1\nDim x As Integer = 2\nDim c As Byte = 256\nPrint x + c\n");
  const std::string project = WriteFile("Demo/project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nkind = \"exe\"\n"
                                                             "sources = [\"main.vexa\"]\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenProject(window, project));
  Pump();
  while (vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(Root() + "/Demo/main.vexa"))) vx::CloseBuffer(window, b);
  Pump();
  ASSERT_FALSE(CompileAndWait());
  ExpectAt("main.vexa", 3, "x", 1);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "error VXA0600: 'x' is already declared in this scope");
  // Each message, its file, and where its row leads; the compiler decides
  // their order, each row stands under a group row naming its file.
  struct Place {
    std::string file;
    int64_t line;
    std::string selected;
    int32_t style;
  };
  const std::map<std::string, Place> messages = {
      {"(3,5)  error VXA0600: 'x' is already declared in this scope", {"main.vexa", 3, "x", 1}},
      {"(2,5)      note: declared here", {"main.vexa", 2, "x", 0}},
      {"(2,8)  error VXA0743: 'nosuchi' is not declared", {"part.bi", 2, "nosuchi", 1}},
      {"(4,17)  warning VXA0984: overflow in constant conversion: 256 does not fit in a 'byte'", {"main.vexa", 4, "256", 2}},
  };
  const std::vector<std::string> rows = Rows();
  std::map<std::string, int64_t> rowOf;
  std::string group;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto m = messages.find(rows[i]);
    if (m == messages.end()) {
      group = rows[i];
      continue;
    }
    EXPECT_EQ(group, m->second.file) << rows[i];
    rowOf[rows[i]] = static_cast<int64_t>(i);
  }
  ASSERT_EQ(rowOf.size(), messages.size()) << ::testing::PrintToString(rows);
  for (const auto& [text, place] : messages) {
    SCOPED_TRACE(text);
    Ctrl(SDLK_END);
    EnterOnRow(rowOf[text]);
    ExpectAt(place.file, place.line, place.selected, place.style);
  }
  EXPECT_EQ(vx::U8(window.StickyStatusMessage),
            "warning VXA0984: overflow in constant conversion: 256 does not fit in a 'byte'");
  // The keys go round the two errors and the warning, never to the note.
  EnterOnRow(rowOf["(3,5)  error VXA0600: 'x' is already declared in this scope"]);
  for (SDL_Keycode key : {SDLK_PAGEDOWN, SDLK_PAGEUP}) {
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
      Press(key, SDL_KMOD_LALT);
      seen.insert(ActiveName() + ":" + std::to_string(CodeView_GetCaretLine(ActiveView())) + ":" +
                  vx::U8(CodeView_GetSelectedText(ActiveView())));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"main.vexa:3:x", "main.vexa:4:256", "part.bi:2:nosuchi"}));
    ExpectAt("main.vexa", 3, "x", 1);
  }
  // A double click on the include file's group row: its first message.
  const int64_t partRow = rowOf["(2,8)  error VXA0743: 'nosuchi' is not declared"];
  ClickRow(window.OutputPane->ResultsList, partRow - 1, 1);
  ClickRow(window.OutputPane->ResultsList, partRow - 1, 2);
  ExpectAt("part.bi", 2, "nosuchi", 1);
  Shot("diagnostic_walk_include");

  Ctrl(SDLK_HOME);
  Type("' one");
  Press(SDLK_RETURN);
  Type("' two");
  Press(SDLK_RETURN);
  ExpectAt("part.bi", 3, "", 0);
  EnterOnRow(partRow);
  ExpectAt("part.bi", 4, "nosuchi", 1);
  Ctrl(SDLK_HOME);
  Press(SDLK_DOWN);
  Press(SDLK_DOWN);
  Press(SDLK_DOWN, SDL_KMOD_LSHIFT);
  Press(SDLK_DELETE);  // the first line of the part, now the third
  Ctrl(SDLK_HOME);
  EnterOnRow(partRow);
  ExpectAt("part.bi", 3, "nosuchi", 1);
}

// An error inside an imported module, whose file is not open: the row
// opens the module's file on the name. A module file renamed away since
// the build is not opened in its place, and nothing breaks: the message
// says why, and the keys still reach the error once the file is back.
TEST_F(DiagnosticWalk, AnErrorInAClosedModuleIsOpenedAndAFileGoneSinceTheBuildIsTold) {
  const std::string module = WriteModuleWithAnError("Mods");
  const std::string main = Root() + "/Mods/main.vexa";
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(main)));
  Pump();
  ASSERT_FALSE(CompileAndWait());
  ASSERT_EQ(Rows(), (std::vector<std::string>{"util.vexa", "(4,13)  error VXA0743: 'nosuchm' is not declared"}));
  ExpectAt("util.vexa", 4, "nosuchm", 1);
  vx::CloseBuffer(window, vx::FindOpenBuffer(window, vx::U16(module)));
  Pump();
  ASSERT_EQ(ActiveName(), "main.vexa");
  ASSERT_EQ(std::rename(module.c_str(), (module + ".old").c_str()), 0);
  EnterOnRow(1);
  EXPECT_EQ(ActiveName(), "main.vexa") << "nothing stands in for the file";
  EXPECT_NE(vx::U8(window.StatusMessage + window.StickyStatusMessage).find("util.vexa"), std::string::npos)
      << vx::U8(window.StatusMessage) << " / " << vx::U8(window.StickyStatusMessage);
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  EXPECT_EQ(ActiveName(), "main.vexa");
  ASSERT_EQ(std::rename((module + ".old").c_str(), module.c_str()), 0);
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  ExpectAt("util.vexa", 4, "nosuchm", 1);
}

// Back and Forward after a message whose file was renamed away since the
// build: the jump that did not happen is not one to undo, so it neither
// takes a Back press nor drops the place Forward goes to.
TEST_F(DiagnosticWalk, AMessageWhoseFileIsGoneLeavesBackAndForwardAsTheyWere) {
  const std::string module = WriteModuleWithAnError("Nav");
  const std::string main = Root() + "/Nav/main.vexa";
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(main)));
  Press(SDLK_DOWN);
  Press(SDLK_END);
  Pump();
  ASSERT_FALSE(CompileAndWait());
  ExpectAt("util.vexa", 4, "nosuchm", 1);  // the build's own jump: Back goes to main.vexa
  Press(SDLK_LEFT, SDL_KMOD_LALT);
  ASSERT_EQ(ActiveName(), "main.vexa");
  ASSERT_EQ(CodeView_GetCaretLine(ActiveView()), 2);
  vx::CloseBuffer(window, vx::FindOpenBuffer(window, vx::U16(module)));
  Pump();
  ASSERT_EQ(ActiveName(), "main.vexa");
  ASSERT_EQ(std::rename(module.c_str(), (module + ".old").c_str()), 0);
  EnterOnRow(1);
  ASSERT_EQ(ActiveName(), "main.vexa") << "the file is not there to go to";
  ASSERT_EQ(std::rename((module + ".old").c_str(), module.c_str()), 0);
  // Forward still goes to the error, and Back from there to main.vexa's line 2.
  Press(SDLK_RIGHT, SDL_KMOD_LALT);
  EXPECT_EQ(ActiveName(), "util.vexa");
  EXPECT_EQ(CodeView_GetCaretLine(ActiveView()), 4);
  Press(SDLK_LEFT, SDL_KMOD_LALT);
  EXPECT_EQ(ActiveName(), "main.vexa");
  EXPECT_EQ(CodeView_GetCaretLine(ActiveView()), 2);
}

// Builds after fixes: the row and the squiggle of a fixed error go, those
// of the error left stay; once only a warning is left the build is told a
// success, the warning stays listed and marked in its own style and the
// keys reach it.
TEST_F(DiagnosticWalk, ASecondBuildKeepsOnlyWhatIsStillWrong) {
  const std::string source =
      WriteFile("fix.vexa", "Dim a As Integer = 1\nPrint b\nDim c As Byte = 256\nPrint a + d + c\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  CodeView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  const auto markedAt = [&](int64_t line, int64_t column) {
    return CodeView_DiagnosticAt(view, CodeView_GetLineStartPosition(view, line - 1) + column - 1);
  };
  ASSERT_FALSE(CompileAndWait());
  ASSERT_EQ(Rows(), (std::vector<std::string>{
                        "fix.vexa",
                        "(2,7)  error VXA0743: 'b' is not declared",
                        "(3,17)  warning VXA0984: overflow in constant conversion: 256 does not fit in a 'byte'",
                        "(4,11)  error VXA0743: 'd' is not declared",
                    }));
  ExpectAt("fix.vexa", 2, "b", 1);
  Type("a");  // the first error fixed
  ASSERT_FALSE(CompileAndWait());
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "fix.vexa",
                        "(3,17)  warning VXA0984: overflow in constant conversion: 256 does not fit in a 'byte'",
                        "(4,11)  error VXA0743: 'd' is not declared",
                    }));
  EXPECT_EQ(markedAt(2, 7), 0) << "the fixed error's squiggle is gone";
  EXPECT_EQ(markedAt(3, 17), 2);
  ExpectAt("fix.vexa", 4, "d", 1);
  Type("a");
  EXPECT_TRUE(CompileAndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build OK  0 errors, 1 warnings", 0), 0u)
      << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(vx::U8(window.Build.BuildLog).rfind("Successful Compile (Errors 0 Warnings 1)\n", 0), 0u)
      << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "fix.vexa",
                        "(3,17)  warning VXA0984: overflow in constant conversion: 256 does not fit in a 'byte'",
                    }));
  EXPECT_EQ(markedAt(4, 11), 0);
  EXPECT_EQ(markedAt(3, 17), 2);
  Ctrl(SDLK_HOME);
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  ExpectAt("fix.vexa", 3, "256", 2);
}

// Lines typed above an error after the build, in a file then saved and
// closed (Ctrl+S, Ctrl+W) or in one edited unsaved while the build ran
// with save-before-build off: the jump and the squiggle go to the name
// where the text now has it, not to the build's old line number.
TEST_F(DiagnosticWalk, AnErrorInAFileEditedAwayFromTheBuildIsFoundWhereItStandsNow) {
  const struct {
    const char* how;
    bool saveBeforeBuild;
    bool editBeforeBuild;
    bool closeAndReopen;
  } cases[] = {
      {"edited, saved and closed, opened by its row", true, false, true},
      {"edited unsaved before a build that does not save", false, true, false},
      {"edited unsaved before a build that does not save, saved and closed", false, true, true},
  };
  Create();
  UseRealCompiler();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    window.Config.Settings.save_before_build = c.saveBeforeBuild;
    const std::string name = "moved" + std::to_string(++n) + ".vexa";
    const std::string other = WriteFile("other" + std::to_string(n) + ".vexa", "Print 1\n");
    const std::string source = WriteFile(name, "Dim total As Integer = 40\n\nPrint total + Totl\n");
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    const auto typeTwoLinesAtTheTop = [&] {
      Ctrl(SDLK_HOME);
      Type("' one");
      Press(SDLK_RETURN);
      Type("' two");
      Press(SDLK_RETURN);
    };
    if (c.editBeforeBuild) typeTwoLinesAtTheTop();
    ASSERT_FALSE(CompileAndWait());
    ASSERT_EQ(Rows(), (std::vector<std::string>{name, "(3,15)  error VXA0743: 'Totl' is not declared"}));
    if (c.editBeforeBuild)
      ExpectAt(name, 5, "Totl", 1);
    else
      typeTwoLinesAtTheTop();
    if (c.closeAndReopen) {
      Ctrl(SDLK_S);
      Ctrl(SDLK_W);
      Pump();
      ASSERT_EQ(vx::FindOpenBuffer(window, vx::U16(source)), nullptr);
      ASSERT_TRUE(vx::OpenDocument(window, vx::U16(other)));
      Pump();
    }
    Ctrl(SDLK_HOME);
    EnterOnRow(1);
    ExpectAt(name, 5, "Totl", 1);
    Ctrl(SDLK_HOME);
    Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
    ExpectAt(name, 5, "Totl", 1);
  }
}

// A message over a stretch of a line, not a point: the string left open
// after two emoji. The jump selects the whole stretch, from the quote to
// the line's end, as its squiggle covers it, also after text was typed
// before it on its line.
TEST_F(DiagnosticWalk, AStretchWithEmojiInItIsSelectedWhole) {
  const std::string source = WriteFile("open.vexa", "Dim a As Integer = 1\nPrint \"\xF0\x9F\x98\x80\xF0\x9F\x8E\x89" "abc\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  EXPECT_TRUE(CompileAndWait()) << "a warning alone";
  ASSERT_EQ(Rows(), (std::vector<std::string>{"open.vexa", "(2,7)  warning VXA0201: missing closing quote in string literal"}));
  const std::string stretch = "\"\xF0\x9F\x98\x80\xF0\x9F\x8E\x89" "abc";
  Ctrl(SDLK_HOME);
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  ExpectAt("open.vexa", 2, stretch, 2);
  CodeView* view = ActiveView();
  const int64_t end = CodeView_GetLineEndPosition(view, 1);
  EXPECT_EQ(CodeView_DiagnosticAt(view, end - 1), 2) << "the squiggle reaches the line's end";
  Press(SDLK_HOME);
  Type("Print 1: ");
  Ctrl(SDLK_HOME);
  ClickResultsTab();
  EnterOnRow(1);
  ExpectAt("open.vexa", 2, stretch, 2);
}

// A block left open is reported at the text's very end, where no character
// carries a mark; its note, at the block's head. Lines typed above both
// after the build: the error's jump goes to the end of the text as it is
// now and selects nothing, the note's to the head where it moved. End If
// typed there, the next build succeeds.
TEST_F(DiagnosticWalk, AnErrorAtTheTextsEndIsFoundThereAfterLinesAreAdded) {
  const std::string source = WriteFile("open_if.vexa", "Dim a As Integer = 1\nIf a Then\nPrint 2\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  ASSERT_FALSE(CompileAndWait());
  ASSERT_EQ(Rows(), (std::vector<std::string>{"open_if.vexa", "(4,1)  error VXA0405: expected 'end IF'",
                                              "(2,1)      note: unclosed 'IF' opened here"}));
  CodeView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(CodeView_GetCaretPos(view), CodeView_GetLength(view)) << "at the text's end";
  Ctrl(SDLK_HOME);
  Type("' one");
  Press(SDLK_RETURN);
  Type("' two");
  Press(SDLK_RETURN);
  const auto expectAtTheEnd = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(CodeView_GetCaretLine(view), 6);
    EXPECT_EQ(CodeView_GetCaretPos(view), CodeView_GetLength(view));
    EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)), "");
  };
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  expectAtTheEnd("Alt+PgDn");
  Ctrl(SDLK_HOME);
  EnterOnRow(1);
  expectAtTheEnd("Enter on its row");
  EnterOnRow(2);
  ExpectAt("open_if.vexa", 4, "If", 0);
  EnterOnRow(1);
  Type("End If\n");
  EXPECT_TRUE(CompileAndWait()) << vx::U8(window.Build.BuildLog);
}

}  // namespace mainwin_diagnostic_walk_test
}  // namespace mwtest
