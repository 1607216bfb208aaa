// Code intelligence in the real main window: a document is scanned by the
// embedded compiler on the worker, and typing in the editor (real SDL text
// and key events) brings up completion lists and call tips; F12 goes to a
// definition in another file and back; the pickers list procedures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "base/text.h"
#include "core/parserbridge/parser_bridge.h"
#include "core/symboldb/symboldb.h"
#include "core/textcase/textcase.h"
#include "design/codebehind/codebehind.h"
#include "design/formfile/formdoc.h"
#include "design/surface/surface.h"
#include "core/commands/commands.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_code.h"
#include "mainwin/designer_files.h"
#include "mainwin/buffer_save.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/projects.h"
#include "core/project/project.h"
#include "panels/output_pane.h"
#include "panels/picker_popup.h"
#include "tests/mainwin/popup_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxScreenshot.h"

namespace intel_window_test {

using namespace vx;

#define ASSERT_TRUE_OR_NULL(x) \
  if (!(x)) {                  \
    ADD_FAILURE() << #x;       \
    return nullptr;            \
  }

// A point type with a method and a shape holding one, lines 1 to 9 of the
// With tests' files.
constexpr const char* kSpotAndShape =
    "Type Spot\n  X As Integer\n  Y As Integer\n"
    "  Declare Sub Move(ByVal dx As Integer)\nEnd Type\n"
    "Type Shape\n  Origin As Spot\n  X As Integer\nEnd Type\n";

// The project of the import tests: main.vexa imports a module in store/.
constexpr const char* kInventoryProject = "[package]\nname = \"inventory\"\n\n[target.app]\nsources = [\"main.vexa\"]\n";

// The completion popup is a window of its own.
class IntelWindow : public mwtest::InWindowPopupsTest {
 protected:
  void SetUpFiles() {
    lib_ = WriteFile("lib.vh",
                     "type Point\n"
                     "  x as integer\n"
                     "  y as integer\n"
                     "end type\n"
                     "sub Draw(byref p as Point, label as string = \"\")\n"
                     "  print p.x\n"
                     "end sub\n");
    main_ = WriteFile("main.vexa",
                      "#include \"" + lib_ +
                          "\"\n"
                          "dim shared origin as Point\n"
                          "sub Main()\n"
                          "  dim here as Point\n"
                          "  Draw(here)\n"
                          "end sub\n"
                          "function Twice(v as integer) as integer\n"
                          "  return v * 2\n"
                          "end function\n");
  }
  // F12 at the caret lands in `path` on `line` (1-based), with nothing said.
  void ExpectF12Reaches(const std::string& path, int64_t line) {
    Press(SDLK_F12);
    EditBuffer* now = GetActiveBuffer(window);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Path, U16(path));
    EXPECT_EQ(CodeView_GetCaretLine(&now->View), line);
    EXPECT_EQ(window.StatusMessage, u"");
  }
  // F12 at (line, column) of the one open tab b (0-based) leaves the caret
  // there and says that nothing defines `name`.
  void ExpectF12FindsNothing(EditBuffer* b, int64_t line, int32_t column, const std::string& name) {
    CodeView_GotoLine(&b->View, line, column, 0);
    window.StatusMessage.clear();
    Press(SDLK_F12);
    EXPECT_EQ(GetActiveBuffer(window), b);
    EXPECT_EQ(window.Docs.Buffers.size(), 1u);
    EXPECT_EQ(CodeView_GetCaretLine(&b->View), line + 1);
    EXPECT_EQ(U8(window.StatusMessage), "no definition found for " + name);
  }
  struct F12Case {
    int64_t line;      // 0-based
    int32_t column;    // inside the name
    int32_t expected;  // 1-based line of the declaration in the file
  };
  // F12 at each case's place in b lands on its declaration in path.
  void ExpectF12Cases(EditBuffer* b, const std::string& path, std::initializer_list<F12Case> cases) {
    for (const F12Case& c : cases) {
      SCOPED_TRACE("line " + std::to_string(c.line + 1) + " column " + std::to_string(c.column));
      ShowBuffer(window, b);
      CodeView_GotoLine(&b->View, c.line, c.column, 0);
      window.StatusMessage.clear();
      ExpectF12Reaches(path, c.expected);
    }
  }
  // The width of the call tip b shows, 0 when it shows none.
  int32_t CallTipWidth(EditBuffer* b) {
    int32_t w = 0, h = 0;
    if (VX_HOST* tip = vxCodeEdit_GetCallTipWindow(); tip && CodeView_IsCallTipActive(&b->View))
      vxHost_ClientSize(tip, &w, &h);
    return w;
  }
  // The width of the call tip that typing `typed` after the blanks of
  // line `line` shows; the line holds the blanks again after.
  int32_t CallTipWidthAfter(EditBuffer* b, int64_t line, const std::u16string& blanks, const std::string& typed) {
    CodeView* v = &b->View;
    CodeView_ReplaceRange(v, CodeView_GetLineStartPosition(v, line), CodeView_GetLineEndPosition(v, line), blanks);
    EndOfLine(b, line);
    TypeChars(typed);
    const int32_t w = CallTipWidth(b);
    Press(SDLK_ESCAPE);
    CodeView_ReplaceRange(v, CodeView_GetLineStartPosition(v, line), CodeView_GetLineEndPosition(v, line), blanks);
    return w;
  }
  // The call tip typed as `member` (".Move(", a member's of one parameter)
  // is clearly narrower than the one typed as `global` (a global sub's of
  // the same name with two).
  void ExpectMembersTipNarrower(EditBuffer* b, int64_t line, const std::u16string& blanks, const std::string& global,
                                const std::string& member) {
    const int32_t globalWidth = CallTipWidthAfter(b, line, blanks, global);
    ASSERT_GT(globalWidth, 0);
    const int32_t memberWidth = CallTipWidthAfter(b, line, blanks, member);
    EXPECT_GT(memberWidth, 0);
    EXPECT_LT(memberWidth, globalWidth - 50);
  }
  // The window with code intelligence, `path` open in it and scanned once;
  // null when any of that failed.
  EditBuffer* OpenScannedFile(const std::string& path) {
    Create();
    ASSERT_TRUE_OR_NULL(StartCodeIntelligence(window));
    ASSERT_TRUE_OR_NULL(OpenFile(window, U16(path)));
    EditBuffer* b = GetActiveBuffer(window);
    if (!PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) {
      ADD_FAILURE() << "no scan came: " << U8(window.Intel.LastScanError);
      return nullptr;
    }
    return b;
  }
  EditBuffer* OpenScanned() {
    SetUpFiles();
    return OpenScannedFile(main_);
  }
  // Types one character at a time, as a user does, so every trigger runs.
  void TypeChars(const std::string& text) {
    for (char c : text) Type(std::string(1, c));
  }
  void EndOfLine(EditBuffer* b, int64_t line) {
    CodeView_GotoLine(&b->View, line, static_cast<int32_t>(CodeView_GetLineText(&b->View, line).size()), 0);
  }
  // Takes back the line a case typed after the fixture's line 4, which
  // holds "  Draw(here)" again.
  void RemoveTypedLine(CodeView* v, const std::string& typed) {
    CodeView_ReplaceRange(v, CodeView_GetLineEndPosition(v, 3), CodeView_GetLineEndPosition(v, 4), u"");
    ASSERT_EQ(U8(CodeView_GetLineText(v, 4)), "  Draw(here)") << typed;
  }
  // Places a button on the form open in the designer, as the designer
  // does, with a Click handler when one is named; the form is not saved.
  void PlaceButton(EditBuffer* form, const std::u16string& name, const std::u16string& clickHandler = u"") {
    FormDoc changed;
    InitFormDoc(changed);
    CopyFormDoc(changed, form->FormDesigner->Form);
    FormControl button;
    button.name = name;
    button.type = u"Button";
    button.w = 80;
    button.h = 24;
    if (!clickHandler.empty()) button.events.push_back({u"Click", clickHandler, 0});
    changed.controls.push_back(button);
    ASSERT_EQ(ApplyFormDoc(form->FormDesigner, changed, true, u""), u"");
  }
  std::vector<std::u16string> PopupTexts() {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < CompletionPopup_GetCount(&window.Completion); ++i)
      out.push_back(CompletionPopup_GetRow(&window.Completion, i).Text);
    return out;
  }
  // Typed at the caret after a rename of the sub Frob to Twid: the old
  // name is offered no more, the new one is.
  void ExpectTwidOfferedAndNotFrob() {
    TypeChars("Fro");
    EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion)) << U8(PopupTexts().empty() ? u"" : PopupTexts()[0]);
    Press(SDLK_ESCAPE);
    for (int i = 0; i < 3; ++i) Press(SDLK_BACKSPACE);
    TypeChars("Twi");
    ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
    EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Twid"}));
  }
  // `other` and then `renamed` opened and scanned, then the sub Frob on
  // line 3 of `renamed` renamed Twid in its tab (not saved; the line then
  // reads "Public Sub Twid" and `rest`) and the rescan after the pause
  // waited for; the two tabs, left null when a step failed.
  void OpenBothAndRenameFrob(const std::string& other, const std::string& renamed, const std::string& rest,
                             EditBuffer*& otherTab, EditBuffer*& renamedTab) {
    otherTab = renamedTab = nullptr;
    ASSERT_TRUE(OpenFile(window, U16(other)));
    EditBuffer* o = GetActiveBuffer(window);
    ASSERT_TRUE(OpenFile(window, U16(renamed)));
    EditBuffer* r = GetActiveBuffer(window);
    ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
    CodeView_GotoLine(&r->View, 2, 15, 0);  // after "Frob"
    for (int i = 0; i < 4; ++i) Press(SDLK_BACKSPACE);
    TypeChars("Twid");
    ASSERT_EQ(U8(CodeView_GetLineText(&r->View, 2)), "Public Sub Twid" + rest);
    ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 3; }, 20000)) << "the pause's rescan";
    otherTab = o;
    renamedTab = r;
  }
  // A window with code intelligence, `includer` and then the file it
  // includes open, both scanned; the two tabs, left null when a step failed.
  void OpenIncluderThenIncluded(const std::string& includer, const std::string& included, EditBuffer*& includerTab,
                                EditBuffer*& includedTab) {
    includerTab = includedTab = nullptr;
    Create();
    ASSERT_TRUE(StartCodeIntelligence(window));
    ASSERT_TRUE(OpenFile(window, U16(includer)));
    EditBuffer* first = GetActiveBuffer(window);
    ASSERT_TRUE(OpenFile(window, U16(included)));
    EditBuffer* second = GetActiveBuffer(window);
    ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
    includerTab = first;
    includedTab = second;
  }
  std::string lib_, main_;
};

TEST_F(IntelWindow, ScansFillTheDatabaseAndCompletionFollowsTyping) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeIntelState& intel = WindowCodeIntel(window);
  EXPECT_TRUE(SymbolDb_KnowsFile(intel.db, U16(lib_)));

  // Member completion after "." on a record value.
  EndOfLine(b, 3);
  Press(SDLK_RETURN);
  TypeChars("here.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"x", u"y"}));
  Shot("intel_member_completion");
  Press(SDLK_ESCAPE);

  // A call tip after "(" over a procedure the scan knows.
  Press(SDLK_RETURN);
  TypeChars("Draw(");
  EXPECT_TRUE(CodeView_IsCallTipActive(&b->View));
  Shot("intel_call_tip");
  TypeChars(")");
  EXPECT_FALSE(CodeView_IsCallTipActive(&b->View));

  // A built-in word's tip comes from the bundled tips.
  Press(SDLK_RETURN);
  TypeChars("x = InStr(");
  EXPECT_TRUE(CodeView_IsCallTipActive(&b->View));
  TypeChars(")");

  // Type completion after "as " offers the project's types and the built-ins.
  Press(SDLK_RETURN);
  TypeChars("dim q as ");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  const auto types = PopupTexts();
  EXPECT_NE(std::find(types.begin(), types.end(), u"Point"), types.end());
  EXPECT_NE(std::find(types.begin(), types.end(), u"integer"), types.end());
  Shot("intel_type_completion");
  Press(SDLK_ESCAPE);

  // Word completion from the third character.
  Press(SDLK_RETURN);
  TypeChars("Tw");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  TypeChars("i");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Twice"}));
  Press(SDLK_ESCAPE);

  // The language's keywords join the scanned names in order, one row per
  // name whatever its case: the scanned type stays, the keyword "point" goes.
  Press(SDLK_RETURN);
  TypeChars("Poi");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Point", u"pointer"}));
  EXPECT_EQ(CompletionPopup_GetRow(&window.Completion, 0).Kind, 4);
  EXPECT_EQ(CompletionPopup_GetRow(&window.Completion, 1).Kind, -1);
  Press(SDLK_ESCAPE);
}

// Lines typed into a procedure, before the scan that follows the pause:
// the procedure's locals are offered on them, past the line where its body
// ended at the last scan, and F12 on a procedure below lands where its
// header has gone; once the lines are taken away again it lands where it
// was.
TEST_F(IntelWindow, LinesTypedBeforeTheNextScanMoveWhatTheScanFound) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  const int64_t scans = window.Intel.ScansCompleted;
  EndOfLine(b, 4);  // "  Draw(here)" in Main
  for (const char* typed : {"Print 1", "Print 2", "Print Twice(3)"}) {
    Press(SDLK_RETURN);
    TypeChars(typed);
    Press(SDLK_ESCAPE);
  }
  Press(SDLK_RETURN);
  TypeChars("HER");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"here"}));
  Press(SDLK_ESCAPE);
  while (CodeView_GetCaretLine(&b->View) > 8) Press(SDLK_BACKSPACE);  // "HER" and its line
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 7)), "  Print Twice(3)");
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 9)), "function Twice(v as integer) as integer");
  CodeView_GotoLine(&b->View, 7, 9, 0);  // in "Twice"
  ExpectF12Reaches(main_, 10);
  ShowBuffer(window, b);
  CodeView_GotoLine(&b->View, 7, static_cast<int32_t>(CodeView_GetLineText(&b->View, 7).size()), 0);
  while (CodeView_GetCaretLine(&b->View) > 5) Press(SDLK_BACKSPACE);
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 4)), "  Draw(here)");
  ASSERT_EQ(window.Intel.ScansCompleted, scans) << "a scan came before the checks";
  TypeChars(" : Twice(1)");
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 4)), "  Draw(here) : Twice(1)");
  CodeView_GotoLine(&b->View, 4, 17, 0);  // in "Twice"
  ExpectF12Reaches(main_, 7);
  EXPECT_EQ(window.Intel.ScansCompleted, scans) << "a scan came before the checks";
}

// Lines typed while a scan is on its way (one queued as a save queues it)
// move what that scan found when it comes, as they move the names of an
// earlier one: F12 lands on the header's new line, before the next scan.
TEST_F(IntelWindow, LinesTypedWhileAScanRunsMoveWhatThatScanFound) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  const int64_t scans = window.Intel.ScansCompleted;
  EndOfLine(b, 4);  // "  Draw(here)" in Main
  RequestScan(window, b);
  Press(SDLK_RETURN);
  Press(SDLK_RETURN);
  TypeChars("Print Twice(3)");
  Press(SDLK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans; }, 20000));
  ASSERT_EQ(window.Intel.ScansCompleted, scans + 1) << "the pause's rescan came before the checks";
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 8)), "function Twice(v as integer) as integer");
  CodeView_GotoLine(&b->View, 6, 9, 0);  // in "Twice"
  ExpectF12Reaches(main_, 9);
  ShowBuffer(window, b);
  EndOfLine(b, 6);
  Press(SDLK_RETURN);
  TypeChars("her");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion)) << "Main's local, on a line below its old end";
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"here"}));
  Press(SDLK_ESCAPE);
  EXPECT_EQ(window.Intel.ScansCompleted, scans + 1) << "the pause's rescan came before the checks";
}

// Words typed in a comment or a quoted text are prose: no list and no call
// tip comes up there, on a line of its own or below an unclosed block
// comment or text; the same words after a closed text still bring them.
TEST_F(IntelWindow, TypingInACommentOrAQuotedTextOffersNothing) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  struct Case {
    std::vector<std::string> lines;  // typed with Return between them
    bool list, tip;
  };
  const Case cases[] = {
      {{"' keep the Ori"}, false, false},
      {{"x = 1 ' Ori"}, false, false},
      {{"REM see here."}, false, false},
      {{"print \"Ori"}, false, false},
      {{"print \"here.x"}, false, false},
      {{"print \"call Draw("}, false, false},
      {{"dim t as string = \"as "}, false, false},
      {{"/' a note on Ori"}, false, false},
      {{"/' a note", "on here."}, false, false},
      {{"s = \"\"\"", "Ori"}, false, false},
      {{"print \"a\"; Ori"}, true, false},
      {{"print \"a\" + here."}, true, false},
      {{"/' note '/ Ori"}, true, false},
      {{"print \"a\", Draw("}, false, true},
  };
  for (const Case& c : cases) {
    const std::string label = c.lines.front() + (c.lines.size() > 1 ? " / " + c.lines.back() : "");
    EndOfLine(b, 3);
    for (const std::string& line : c.lines) {
      Press(SDLK_RETURN);
      TypeChars(line);
    }
    const int64_t last = 3 + static_cast<int64_t>(c.lines.size());
    EXPECT_EQ(U8(CodeView_GetLineText(v, last)), "  " + c.lines.back()) << label;
    EXPECT_EQ(CompletionPopup_IsVisible(&window.Completion), c.list) << label;
    EXPECT_EQ(CodeView_IsCallTipActive(v), c.tip) << label;
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion)) << label;
    EXPECT_FALSE(CodeView_IsCallTipActive(v)) << label;
    CodeView_ReplaceRange(v, CodeView_GetLineEndPosition(v, 3), CodeView_GetLineEndPosition(v, last), u"");
    ASSERT_EQ(U8(CodeView_GetLineText(v, 4)), "  Draw(here)") << label;
  }
  // Asked for, the list comes in a comment too.
  EndOfLine(b, 3);
  Press(SDLK_RETURN);
  TypeChars("' Ori");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Press(SDLK_SPACE, SDL_KMOD_LCTRL);
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"origin"}));
  Press(SDLK_RETURN);
  EXPECT_EQ(U8(CodeView_GetLineText(v, 4)), "  ' origin");
}

// An apostrophe inside a quoted text starts no comment: after "As" later
// on such a line the types are offered as on any other line, and typed
// letters narrow them to the matching type.
TEST_F(IntelWindow, AnApostropheInAQuotedTextLeavesTypesOfferedAfterAs) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  struct Case {
    std::string typed;
    std::u16string offered;  // a row the list must hold
  };
  const Case cases[] = {
      {"Dim s As String = \"it's\": Dim v As ", u"Integer"},  // in the case the keywords are written in
      {"Print \"'\": Dim w As Poi", u"Point"},
      {"Dim t As String = \"a \"\"b\"\" c's\": Dim u As ", u"Point"},
  };
  for (const Case& c : cases) {
    EndOfLine(b, 3);
    Press(SDLK_RETURN);
    TypeChars(c.typed);
    EXPECT_EQ(U8(CodeView_GetLineText(v, 4)), "  " + c.typed) << c.typed;
    ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion)) << c.typed;
    const auto types = PopupTexts();
    EXPECT_NE(std::find(types.begin(), types.end(), c.offered), types.end()) << c.typed << " / " << U8(c.offered);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion)) << c.typed;
    RemoveTypedLine(v, c.typed);
    if (HasFatalFailure()) return;
  }
  // After an apostrophe outside quotes the rest is a comment: asked for
  // there, the list holds names, not the types.
  EndOfLine(b, 3);
  Press(SDLK_RETURN);
  TypeChars("x = \"a\" ' dim q as Ori");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Press(SDLK_SPACE, SDL_KMOD_LCTRL);
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"origin"}));
  Press(SDLK_ESCAPE);
}

// A name being declared is new: typed at full speed up to its "(", it
// stays as typed, while a known name typed in a statement is still
// offered and taken by "(".
TEST_F(IntelWindow, ANameBeingDeclaredIsNotReplacedByAKnownOne) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  struct Case {
    std::string typed, line;
    bool list;  // the list is open when the last character is typed
  } cases[] = {
      {"Dim Size(", "Dim Size(", false},
      {"Function Size(", "Function Size(", false},
      {"Public Sub Origi(", "Public Sub Origi(", false},
      {"DIM SHARED Twic(", "DIM SHARED Twic(", false},
      {"Const Siz", "Const Siz", false},
      {"print Siz", "print Siz", true},
      {"x = Twic(", "x = Twice(", false},
  };
  for (const Case& c : cases) {
    EndOfLine(b, 3);
    Press(SDLK_RETURN);
    TypeChars(c.typed);
    EXPECT_EQ(U8(CodeView_GetLineText(v, 4)), "  " + c.line) << c.typed;
    EXPECT_EQ(CompletionPopup_IsVisible(&window.Completion), c.list) << c.typed;
    Press(SDLK_ESCAPE);
    Press(SDLK_ESCAPE);
    RemoveTypedLine(v, c.typed);
    if (HasFatalFailure()) return;
  }
  // Asked for, the list comes there too.
  EndOfLine(b, 3);
  Press(SDLK_RETURN);
  TypeChars("Dim Ori");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Press(SDLK_SPACE, SDL_KMOD_LCTRL);
  EXPECT_TRUE(CompletionPopup_IsVisible(&window.Completion));
}

// The members of an enum are names being declared, one a line: Enter after
// each breaks the line and keeps the name as typed ("Red" is no "ReDim"),
// while a statement below the enum still gets the list.
TEST_F(IntelWindow, EnterAfterAnEnumMemberKeepsTheName) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  EndOfLine(b, 5);
  Press(SDLK_RETURN);
  for (const char* line : {"Enum Color", "Red", "Gree", "End Enum"}) {
    TypeChars(line);
    Press(SDLK_RETURN);
  }
  EXPECT_EQ(U8(CodeView_GetLineText(v, 6)), "Enum Color");
  EXPECT_EQ(U8(CodeView_GetLineText(v, 7)), "    Red");
  EXPECT_EQ(U8(CodeView_GetLineText(v, 8)), "    Gree");
  EXPECT_EQ(U8(CodeView_GetLineText(v, 9)), "End Enum");
  EXPECT_EQ(CodeView_GetCaretLine(v), 11);
  TypeChars("Red");
  EXPECT_TRUE(CompletionPopup_IsVisible(&window.Completion)) << "outside the enum the list comes";
}

// A keyword goes in as the user writes keywords: what was typed of it stays
// and the rest follows it; with nothing typed yet, the keyword nearest
// before the caret gives the case. Names the program declares keep theirs.
TEST_F(IntelWindow, CompletedKeywordsTakeTheCaseTheUserWritesThemIn) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  struct Case {
    std::string typed, line;
  } cases[] = {
      {"Dim y As ", "Dim y As Any"},  // nothing typed: the case of "As"
      {"Dim y As Integ", "Dim y As Integer"},
      {"DIM y AS INTEG", "DIM y AS INTEGER"},
      {"dim y as integ", "dim y as integer"},
      {"If y The", "If y Then"},
      {"DECL", "DECLARE"},
      {"Decl", "Declare"},
      {"y = Twi", "y = Twice"},  // a declared name as declared
      {"y = TWI", "y = Twice"},
  };
  for (const Case& c : cases) {
    EndOfLine(b, 3);
    Press(SDLK_RETURN);
    TypeChars(c.typed);
    ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion)) << c.typed;
    Press(SDLK_TAB);
    EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion)) << c.typed;
    EXPECT_EQ(U8(CodeView_GetLineText(v, 4)), "  " + c.line) << c.typed;
    RemoveTypedLine(v, c.typed);
    if (HasFatalFailure()) return;
  }
  // The rows follow how most keywords above are written: the names Point
  // and Draw, words of the keyword list too, do not make a file of small
  // letters a capitalised one (nor take "Sh" from a sub Show elsewhere).
  EndOfLine(b, 4);
  Press(SDLK_RETURN);
  TypeChars("dec");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(CompletionPopup_GetSelectedText(&window.Completion), u"declare");
}

// The list that the space after "as" opens offers rows nobody chose yet:
// Enter with nothing typed breaks the line and inserts no type; a row moved
// to, or a word begun, is committed by Enter as before.
TEST_F(IntelWindow, EnterOnTheListASpaceOpenedBreaksTheLineUntilARowIsChosen) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  EndOfLine(b, 3);
  Press(SDLK_RETURN);
  TypeChars("dim x as ");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  const int64_t lines = CodeView_GetLineCount(v);
  Press(SDLK_RETURN);
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(U8(CodeView_GetLineText(v, 4)), "  dim x as ");
  EXPECT_EQ(CodeView_GetLineCount(v), lines + 1);
  EXPECT_EQ(CodeView_GetCaretLine(v), 6);  // on the new line
  // Down chooses the second row: Enter commits it, and no line break.
  while (CodeView_GetCaretLine(v) > 5) Press(SDLK_BACKSPACE);  // back over the break
  Press(SDLK_BACKSPACE);
  TypeChars(" ");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  const std::u16string second = CompletionPopup_GetRow(&window.Completion, 1).Text;
  Press(SDLK_DOWN);
  Press(SDLK_RETURN);
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(CodeView_GetLineText(v, 4), u"  dim x as " + second);
  EXPECT_EQ(CodeView_GetLineCount(v), lines);
  // A word begun: Enter commits the row it selects.
  Press(SDLK_RETURN);
  TypeChars("dim w as lon");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  Press(SDLK_RETURN);
  EXPECT_EQ(U8(CodeView_GetLineText(v, 5)), "  dim w as long");
}

// A file that includes another holds the included declarations in its own
// symbols: saving the included file after renaming a field and a sub
// leaves no old name in the including file's lists.
TEST_F(IntelWindow, SavingAnIncludedFileRenewsTheNamesOfTheFileIncludingIt) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string lib = WriteFile("shapes.vh",
                                    "type Box\n"
                                    "  w as integer\n"
                                    "end type\n"
                                    "sub Frob()\n"
                                    "end sub\n");
  const std::string main = WriteFile("main.vexa",
                                     "#include \"shapes.vh\"\n"
                                     "sub Main()\n"
                                     "  dim b as Box\n"
                                     "end sub\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << U8(window.Intel.LastScanError);
  ASSERT_TRUE(OpenFile(window, U16(lib)));
  EditBuffer* l = GetActiveBuffer(window);
  ASSERT_NE(l, m);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);

  // The field w becomes depth, the sub Frob becomes Twid, then Ctrl+S.
  CodeView_GotoLine(&l->View, 1, 3, 0);
  Press(SDLK_BACKSPACE);
  TypeChars("depth");
  ASSERT_EQ(U8(CodeView_GetLineText(&l->View, 1)), "  depth as integer");
  Press(SDLK_ESCAPE);
  CodeView_GotoLine(&l->View, 3, 8, 0);
  for (int i = 0; i < 4; ++i) Press(SDLK_BACKSPACE);
  TypeChars("Twid");
  ASSERT_EQ(U8(CodeView_GetLineText(&l->View, 3)), "sub Twid()");
  Press(SDLK_ESCAPE);
  const int32_t before = window.Intel.ScansCompleted;
  Press(SDLK_S, SDL_KMOD_LCTRL);
  ASSERT_FALSE(IsBufferModified(*l));
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > before; }, 20000));
  PumpUntil([&] { return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0; }, 20000);
  PumpFor(200);

  // Back in main.vexa, typed at once after the switch.
  ShowBuffer(window, m);
  EndOfLine(m, 2);
  Press(SDLK_RETURN);
  TypeChars("b.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"depth"}));
  Press(SDLK_ESCAPE);
  Press(SDLK_BACKSPACE);
  Press(SDLK_BACKSPACE);
  ExpectTwidOfferedAndNotFrob();
}

// The file that includes another was closed after its scan: saving the
// included file with a sub renamed leaves the old name offered nowhere,
// though no open tab includes the file any more.
TEST_F(IntelWindow, SavingAnIncludedFileRenewsTheNamesOfAClosedFileIncludingIt) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string lib = WriteFile("shapes.vh", "sub Frob()\nend sub\n\n");
  const std::string main = WriteFile("main.vexa", "#include \"shapes.vh\"\nsub Main()\nend sub\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(OpenFile(window, U16(lib)));
  EditBuffer* l = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  ASSERT_TRUE(CloseBuffer(window, m));
  ASSERT_EQ(GetActiveBuffer(window), l);
  CodeView_GotoLine(&l->View, 0, 8, 0);
  for (int i = 0; i < 4; ++i) Press(SDLK_BACKSPACE);
  TypeChars("Twid");
  Press(SDLK_ESCAPE);
  ASSERT_EQ(U8(CodeView_GetLineText(&l->View, 0)), "sub Twid()");
  const int32_t before = window.Intel.ScansCompleted;
  Press(SDLK_S, SDL_KMOD_LCTRL);
  ASSERT_FALSE(IsBufferModified(*l));
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > before; }, 20000));
  ASSERT_TRUE(PumpUntil([&] { return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0; }, 20000));
  PumpFor(200);
  CodeView_GotoLine(&l->View, 2, 0, 0);
  ExpectTwidOfferedAndNotFrob();
}

// A file given a new name is gone under its old one: a sub renamed in it
// afterwards is offered by its new name only.
TEST_F(IntelWindow, AFileGivenANewNameOffersNoNameOfItsOldOne) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string old = WriteFile("draft.vexa", "sub Frob()\nend sub\n");
  ASSERT_TRUE(OpenFile(window, U16(old)));
  EditBuffer* b = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << U8(window.Intel.LastScanError);
  const std::u16string renamed = U16(Root() + "/final.vexa");
  fileAnswers.push_back(renamed);
  RunCommand(window, kCmdFileRename);
  ASSERT_EQ(b->Path, renamed);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000));

  // Frob becomes Twid, saved.
  CodeView_GotoLine(&b->View, 0, 8, 0);
  for (int i = 0; i < 4; ++i) Press(SDLK_BACKSPACE);
  TypeChars("Twid");
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 0)), "sub Twid()");
  Press(SDLK_ESCAPE);
  Press(SDLK_S, SDL_KMOD_LCTRL);
  ASSERT_FALSE(IsBufferModified(*b));
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 3; }, 20000));

  EndOfLine(b, 1);
  Press(SDLK_RETURN);
  ExpectTwidOfferedAndNotFrob();
}

// A sub typed in a second tab and scanned, then the tab closed with "Don't
// Save": the sub is gone with the changes, so the first tab no longer
// offers it, and F12 on its name finds nothing instead of opening the
// file at a line that never held it.
TEST_F(IntelWindow, ASubThrownAwayWithItsTabIsOfferedNoMore) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string main = WriteFile("main.vexa", "Sub Main()\n  \nEnd Sub\n");
  const std::string other = WriteFile("other.vexa", "Sub Keep()\nEnd Sub\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(OpenFile(window, U16(other)));
  EditBuffer* o = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  CodeView_GotoPos(&o->View, CodeView_GetLength(&o->View));
  TypeChars("Sub Temporary()");
  Press(SDLK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 3; }, 20000)) << "the pause's rescan";
  askAnswers.push_back(kIdDontSave);
  Press(SDLK_W, SDL_KMOD_LCTRL);
  ASSERT_EQ(asks.size(), 1u);
  ASSERT_EQ(GetActiveBuffer(window), m);
  ASSERT_EQ(ReadFile(other), "Sub Keep()\nEnd Sub\n");
  ASSERT_TRUE(PumpUntil([&] { return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0; }, 20000));
  PumpFor(200);
  CodeView_GotoLine(&m->View, 1, 2, 0);
  TypeChars("Tem");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion)) << U8(PopupTexts().empty() ? u"" : PopupTexts()[0]);
  Press(SDLK_ESCAPE);
  TypeChars("porary");
  Press(SDLK_ESCAPE);
  Press(SDLK_F12);
  EXPECT_EQ(GetActiveBuffer(window), m);
  EXPECT_EQ(window.StatusMessage, u"no definition found for Temporary");
  // What the file still declares is offered as before.
  CodeView_GotoLine(&m->View, 1, 0, 0);
  CodeView_ReplaceRange(&m->View, CodeView_GetLineStartPosition(&m->View, 1), CodeView_GetLineEndPosition(&m->View, 1), u"  ");
  TypeChars("Kee");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Keep"}));
}

// An included file open in a tab behind the active one is rewritten by
// another program (a checkout renames its sub and adds lines above it):
// once the tab has taken the new text, neither file offers the old name,
// and F12 from the including file lands on the renamed sub.
TEST_F(IntelWindow, AnIncludedFileChangedByAnotherProgramOffersItsNewNames) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string lib = WriteFile("lib.vh", "Sub Frob(n As Integer)\nEnd Sub\nSub Keep()\nEnd Sub\n");
  const std::string main = WriteFile("main.vexa", "#Include \"lib.vh\"\nSub Main()\n  \nEnd Sub\n");
  ASSERT_TRUE(OpenFile(window, U16(lib)));
  EditBuffer* l = GetActiveBuffer(window);
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  SDL_Delay(1100);  // a stamp of another second
  WriteFile("lib.vh", "' one\n' two\n' three\nSub Twid(n As Integer)\nEnd Sub\nSub Keep()\nEnd Sub\n");
  ASSERT_TRUE(PumpUntil([&] { return U8(CodeView_GetLineText(&l->View, 3)) == "Sub Twid(n As Integer)"; }, 5000));
  ASSERT_TRUE(PumpUntil([&] { return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0; }, 20000));
  PumpFor(1000);  // past the pause after the new text
  ASSERT_EQ(GetActiveBuffer(window), m);
  EndOfLine(m, 2);
  ExpectTwidOfferedAndNotFrob();
  Press(SDLK_ESCAPE);
  for (int i = 0; i < 3; ++i) Press(SDLK_BACKSPACE);
  TypeChars("Kee");
  Press(SDLK_TAB);
  ASSERT_EQ(U8(CodeView_GetLineText(&m->View, 2)), "  Keep");
  Press(SDLK_F12);
  ASSERT_EQ(GetActiveBuffer(window), l);
  EXPECT_EQ(CodeView_GetCaretLine(&l->View), 6);
}

// An enum's values after its name and a ".": the list offers them, and
// F12 on the value of Colors.Red goes to its line in the enum.
TEST_F(IntelWindow, AnEnumsValuesFollowItsNameAndADot) {
  const std::string main = WriteFile("main.vexa",
                                     "Enum Colors\n  Red\n  Green\nEnd Enum\n"
                                     "Sub Main()\n  Dim c As Colors = Colors.Red\n  \nEnd Sub\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  EndOfLine(b, 6);
  TypeChars("c = COLORS.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Green", u"Red"}));
  TypeChars("g");
  Press(SDLK_TAB);
  EXPECT_EQ(U8(CodeView_GetLineText(&b->View, 6)), "  c = COLORS.Green");
  CodeView_GotoLine(&b->View, 5, 28, 0);  // in "Red" of "Colors.Red"
  Press(SDLK_F12);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 2);
  EXPECT_EQ(window.StatusMessage, u"");
}

// A TYPE's Private members are reached only from its own methods: the list
// after the dot leaves them out elsewhere, where the compiler would refuse
// them, and offers them inside a method of the type.
TEST_F(IntelWindow, APrivateMemberIsOfferedOnlyInsideItsTypesMethods) {
  const std::string main = WriteFile("main.vexa",
                                     "Type Account\n  Private:\n    secret As Integer\n  Public:\n"
                                     "    shown As Integer\n    Declare Sub Report( )\nEnd Type\n"
                                     "Sub Account.Report( )\n  Dim other As Account\n  \nEnd Sub\n"
                                     "Sub Main( )\n  Dim acct As Account\n  \nEnd Sub\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  auto offered = [&](const std::u16string& name) {
    const std::vector<std::u16string> texts = PopupTexts();
    return std::find(texts.begin(), texts.end(), name) != texts.end();
  };
  EndOfLine(b, 13);
  TypeChars("Print ACCT.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_TRUE(offered(u"shown"));
  EXPECT_TRUE(offered(u"Report"));
  EXPECT_FALSE(offered(u"secret"));
  Press(SDLK_ESCAPE);
  EndOfLine(b, 9);
  TypeChars("Print other.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_TRUE(offered(u"secret"));
  EXPECT_TRUE(offered(u"shown"));
  TypeChars("se");
  Press(SDLK_TAB);
  EXPECT_EQ(U8(CodeView_GetLineText(&b->View, 9)), "  Print other.secret");
}

// The files of one module share their declarations as the compiler reads
// them: with only second.vexa open, a variable of a type declared in
// first.vexa offers its fields after a dot, and F12 on the type's name
// opens first.vexa at the type.
TEST_F(IntelWindow, AModulesFilesSeeEachOthersDeclarations) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string first = WriteFile("depot/first.vexa",
                                      "#module \"depot\"\n\n"
                                      "Public Type Holder\n  Near As Integer\n  Far As Integer\nEnd Type\n");
  const std::string second = WriteFile("depot/second.vexa",
                                       "#module \"depot\"\n\n"
                                       "Public Function Both(ByRef h As Holder) As Integer\n"
                                       "  Dim n As Integer\n  \n  Return n\nEnd Function\n");
  ASSERT_TRUE(OpenFile(window, U16(second)));
  EditBuffer* b = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << U8(window.Intel.LastScanError);
  EndOfLine(b, 4);
  TypeChars("n = H.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Far", u"Near"}));
  Press(SDLK_ESCAPE);
  CodeView_GotoLine(&b->View, 2, 35, 0);  // in "Holder" of "ByRef h As Holder"
  ExpectF12Reaches(first, 3);
}

// Both files of a module open, a sub renamed in one of them and not saved:
// the other file offers the new name only, though its own scan read the
// renamed file from the disk.
TEST_F(IntelWindow, ASubRenamedInAnotherFileOfTheModuleIsOfferedByItsNewName) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string first = WriteFile("depot/first.vexa", "#module \"depot\"\n\nPublic Sub Frob()\nEnd Sub\n");
  const std::string second = WriteFile("depot/second.vexa", "#module \"depot\"\n\nPublic Sub Main()\n  \nEnd Sub\n");
  EditBuffer *other = nullptr, *renamed = nullptr;
  OpenBothAndRenameFrob(second, first, "()", other, renamed);
  ASSERT_NE(renamed, nullptr);
  ShowBuffer(window, other);
  EndOfLine(other, 3);
  ExpectTwidOfferedAndNotFrob();
}

// A sub renamed in one open file of a module and not saved: in the other
// file, F12 on a call by the old name finds no definition (the line it
// had now declares another name), and "(" after it shows no call tip;
// the new name goes to the renamed sub.
TEST_F(IntelWindow, F12OnTheOldNameOfASubRenamedInAnotherFileFindsNothing) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string first =
      WriteFile("depot/first.vexa", "#module \"depot\"\n\nPublic Sub Frob(ByVal n As Integer)\nEnd Sub\n");
  const std::string second =
      WriteFile("depot/second.vexa", "#module \"depot\"\n\nPublic Sub Main()\n  Frob 1\n  \nEnd Sub\n");
  EditBuffer *other = nullptr, *renamed = nullptr;
  OpenBothAndRenameFrob(second, first, "(ByVal n As Integer)", other, renamed);
  ASSERT_NE(renamed, nullptr);
  ShowBuffer(window, other);
  CodeView_GotoLine(&other->View, 3, 4, 0);  // in "Frob" of "Frob 1"
  window.StatusMessage.clear();
  Press(SDLK_F12);
  EXPECT_EQ(GetActiveBuffer(window), other);
  EXPECT_EQ(CodeView_GetCaretLine(&other->View), 4);
  EXPECT_EQ(U8(window.StatusMessage), "no definition found for Frob");
  EndOfLine(other, 4);
  TypeChars("Frob(");
  EXPECT_FALSE(CodeView_IsCallTipActive(&other->View));
  Press(SDLK_ESCAPE);
  TypeChars("1)");
  Press(SDLK_RETURN);
  TypeChars("Twid(");
  EXPECT_TRUE(CodeView_IsCallTipActive(&other->View));
  Press(SDLK_ESCAPE);
  CodeView_GotoLine(&other->View, 5, 4, 0);  // in "Twid"
  window.StatusMessage.clear();
  Press(SDLK_F12);
  EXPECT_EQ(GetActiveBuffer(window), renamed);
  EXPECT_EQ(CodeView_GetCaretLine(&renamed->View), 3);
  EXPECT_EQ(window.StatusMessage, u"");
}

// A function of an included file whose return type the includer declares
// is a sub to the included file's own scan, which cannot see that type:
// F12 on it from the includer still goes to it, with the included file's
// tab open or closed again.
TEST_F(IntelWindow, F12GoesToAnIncludedFunctionItsOwnFileReadsAsASub) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string lib = WriteFile("lib.vh", "Function Helper() As Widget\nEnd Function\n");
  const std::string main = WriteFile("main.vexa",
                                     "Type Widget\n  n As Integer\nEnd Type\n"
                                     "#include \"lib.vh\"\n"
                                     "Dim w As Widget = Helper()\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* b = GetActiveBuffer(window);
  ASSERT_TRUE(OpenFile(window, U16(lib)));
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "lib.vh closed" : "lib.vh open");
    if (closed) {
      ASSERT_TRUE(CloseBuffer(window, FindOpenBuffer(window, U16(lib))));
      Pump();
    }
    ShowBuffer(window, b);
    CodeView_GotoLine(&b->View, 4, 20, 0);  // in "Helper"
    window.StatusMessage.clear();
    ExpectF12Reaches(lib, 1);
  }
}

// F12 on a name after a chain of members goes to that member of the type
// the chain reaches, as the list after the dot offers it; the call tip of
// a method after a chain shows.
TEST_F(IntelWindow, F12OnAMemberAfterAChainGoesToThatMember) {
  const std::string main = WriteFile("main.vexa",
                                     "Type Spot\n  X As Integer\n  Y As Integer\n"
                                     "  Declare Sub Move(ByVal dx As Integer)\nEnd Type\n"
                                     "Type Shape\n  Origin As Spot\n  Corners(3) As Spot\nEnd Type\n"
                                     "Dim X As Integer\n"
                                     "Sub Main()\n  Dim s As Shape\n  s.origin.X = 1\n  s.Corners(2).Y = 2\n  \nEnd Sub\n"
                                     "Sub Spot.Move(ByVal dx As Integer)\n  X = X + dx\nEnd Sub\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  ExpectF12Cases(b, main, {{12, 11, 2}, {13, 15, 3}});
  EndOfLine(b, 14);
  TypeChars("s.Origin.Move(");
  EXPECT_TRUE(CodeView_IsCallTipActive(&b->View));
}

// Inside With blocks a member written with a lone "." is the With's
// object's: F12 on it goes to the field of that object's type (an inner
// With's own ".Origin" taken from the block around it), not to a global
// of the same name, which a plain X still reaches; so does a call tip.
TEST_F(IntelWindow, F12OnAWithBlocksMemberGoesToThatObjectsField) {
  const std::string main = WriteFile("main.vexa",
                                     std::string(kSpotAndShape) +
                                     "Dim Shared X As Integer\n"
                                     "Sub Move(ByVal a As String, ByVal b As String)\nEnd Sub\n"
                                     "Sub Main()\n  Dim s As Shape\n  With s\n    .X = 1\n"
                                     "    WITH .Origin\n      .X = 2: Print .Y; X\n      \n    End With\n"
                                     "  End With\nEnd Sub\n"
                                     "Sub Spot.Move(ByVal dx As Integer)\nEnd Sub\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  ExpectF12Cases(b, main, {{15, 5, 8}, {16, 10, 7}, {17, 7, 2}, {17, 21, 3}, {17, 24, 10}});
  // The call tip of .Move( is Spot's one parameter, narrower than the
  // global Move's two.
  ExpectMembersTipNarrower(b, 18, u"      ", "Move(", ".Move(");
}

// A chain written after a With block's lone "." (".Origin.") starts at the
// block's object: the second dot lists the members of the chain's type,
// F12 on the name after it goes to that type's member, not to the object's
// own field of the same name, and the call tip is that member's, not a
// global sub's of the same name.
TEST_F(IntelWindow, AChainAfterAWithBlocksLoneDotStartsAtTheObject) {
  const std::string main = WriteFile("main.vexa",
                                     std::string(kSpotAndShape) +
                                     "Sub Move(ByVal a As String, ByVal b As String)\nEnd Sub\n"
                                     "Sub Main()\n  Dim s As Shape\n  With s\n    .Origin.X = 1\n"
                                     "    Print .X + .origin.Y\n    \n  End With\nEnd Sub\n"
                                     "Sub Spot.Move(ByVal dx As Integer)\nEnd Sub\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  ExpectF12Cases(b, main, {{14, 12, 2}, {15, 11, 8}, {15, 23, 3}});
  EndOfLine(b, 16);
  TypeChars(".ORIGIN.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Move", u"X", u"Y"}));
  Press(SDLK_ESCAPE);
  ExpectMembersTipNarrower(b, 16, u"    ", "Move(", ".Origin.Move(");
}

// A lone "." typed inside With blocks lists the members of the block's
// object (an inner With's ".Origin" taken from the block around it), as
// does Ctrl+Space after letters written after it; outside every With, and
// after a number, a "." offers nothing.
TEST_F(IntelWindow, ALoneDotInAWithBlockListsTheObjectsMembers) {
  const std::string main = WriteFile("main.vexa",
                                     std::string(kSpotAndShape) +
                                     "Sub Main()\n  Dim s As Shape\n  WITH S\n    \n    With .ORIGIN\n      \n"
                                     "    End With\n  End With\n  \nEnd Sub\n"
                                     "Sub Spot.Move(ByVal dx As Integer)\nEnd Sub\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  EndOfLine(b, 12);
  TypeChars(".");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Origin", u"X"}));
  TypeChars("or");
  Press(SDLK_TAB);
  EXPECT_EQ(U8(CodeView_GetLineText(&b->View, 12)), "    .Origin");
  EndOfLine(b, 14);
  TypeChars(".");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Move", u"X", u"Y"}));
  Press(SDLK_ESCAPE);
  TypeChars("Mo");
  ASSERT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Press(SDLK_SPACE, SDL_KMOD_LCTRL);
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Move"}));
  Press(SDLK_ESCAPE);
  for (const char* typed : {".", "Print 1."}) {
    SCOPED_TRACE(typed);
    EndOfLine(b, 17);
    TypeChars(typed);
    EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion)) << U8(PopupTexts().empty() ? u"" : PopupTexts()[0]);
    Press(SDLK_ESCAPE);
    CodeView_ReplaceRange(&b->View, CodeView_GetLineStartPosition(&b->View, 17),
                          CodeView_GetLineEndPosition(&b->View, 17), u"  ");
  }
}

// A sub typed in a.vexa and scanned, then the tab saved under another
// name with Save As: a.vexa on the disk never held the sub, so F12 on it
// from a third file goes to the new file, not to a line of a.vexa.
TEST_F(IntelWindow, SaveAsLeavesTheOldFileWithItsOwnNames) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string third = WriteFile("c.vexa", "Sub Main()\n  \nEnd Sub\n");
  const std::string first = WriteFile("a.vexa", "Sub Keep()\nEnd Sub\n");
  ASSERT_TRUE(OpenFile(window, U16(third)));
  EditBuffer* c = GetActiveBuffer(window);
  ASSERT_TRUE(OpenFile(window, U16(first)));
  EditBuffer* a = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  CodeView_GotoPos(&a->View, CodeView_GetLength(&a->View));
  TypeChars("Sub Temporary()");
  Press(SDLK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 3; }, 20000)) << "the pause's rescan";
  const std::u16string second = U16(Root() + "/b.vexa");
  fileAnswers.push_back(second);
  Press(SDLK_S, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
  ASSERT_EQ(a->Path, second);
  ASSERT_EQ(ReadFile(first), "Sub Keep()\nEnd Sub\n");
  ASSERT_TRUE(PumpUntil([&] { return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0; }, 20000));
  PumpFor(200);
  ShowBuffer(window, c);
  CodeView_GotoLine(&c->View, 1, 2, 0);
  TypeChars("Temporary");
  Press(SDLK_ESCAPE);
  Press(SDLK_F12);
  ASSERT_EQ(GetActiveBuffer(window), a);
  EXPECT_EQ(CodeView_GetCaretLine(&a->View), 3);
  EXPECT_EQ(window.Docs.Buffers.size(), 2u) << "a.vexa is not opened";
}

TEST_F(IntelWindow, F12GoesToTheDefinitionInAnotherFileAndBack) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView_GotoLine(&b->View, 4, 4, 0);  // inside "Draw" of "  Draw(here)"
  Press(SDLK_F12);
  EditBuffer* now = GetActiveBuffer(window);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->Path, U16(lib_));
  EXPECT_EQ(CodeView_GetCaretLine(&now->View), 5);
  Shot("intel_definition");
  Press(SDLK_LEFT, SDL_KMOD_LALT);
  EXPECT_EQ(GetActiveBuffer(window)->Path, U16(main_));
  EXPECT_EQ(CodeView_GetCaretLine(&GetActiveBuffer(window)->View), 5);

  // A word nothing declares leaves the caret and says so.
  CodeView_GotoLine(&b->View, 2, 1, 0);
  RunCommand(window, kCmdGoToDefinition);
  EXPECT_EQ(window.StatusMessage, u"no definition found for sub");
}

// The included file cut short by another program after the includer's
// scan: F12 on a call of its sub goes nowhere and says so, not to the last
// line of what is left, and the includer is scanned again, after which
// F12 finds the same.
TEST_F(IntelWindow, F12OnASubCutFromItsFileSinceTheScanFindsNothing) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string lib = WriteFile("lib.vh", "Type Point\n  x As Integer\nEnd Type\n\nSub Draw(ByRef p As Point)\nEnd Sub\n");
  const std::string main =
      WriteFile("main.vexa", "#Include \"lib.vh\"\nSub Main()\n  Dim here As Point\n  DRAW(here)\nEnd Sub\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << U8(window.Intel.LastScanError);
  WriteFile("lib.vh", "Type Point\n  x As Integer\nEnd Type\n");
  const int32_t scans = window.Intel.ScansCompleted;
  for (int tries = 0; tries < 2; ++tries) {
    SCOPED_TRACE(tries == 0 ? "before the rescan" : "after it");
    ExpectF12FindsNothing(m, 3, 4, "DRAW");  // in "DRAW" of "  DRAW(here)"
    if (tries == 0) {
      ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans; }, 20000)) << "the rescan";
    }
  }
}

// An included file open in a second tab with lines added above its sub,
// not saved: F12 on a call of the sub in the including file lands on the
// sub where the tab now shows it, not where the disk's copy has it, and the
// lists of procedures show it there alone.
TEST_F(IntelWindow, F12IntoAnIncludedFileWithUnsavedLinesLandsOnTheSub) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string lib = WriteFile("lib.vh", "Sub Draw(n As Integer)\n  Print n\nEnd Sub\n");
  const std::string main = WriteFile("main.vexa", "#Include \"lib.vh\"\nSub Main()\n  Draw(1)\nEnd Sub\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << U8(window.Intel.LastScanError);
  ASSERT_TRUE(OpenFile(window, U16(lib)));
  EditBuffer* l = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  CodeView_GotoPos(&l->View, 0);
  for (int i = 0; i < 5; ++i) {
    TypeChars("' note");
    Press(SDLK_RETURN);
  }
  ASSERT_EQ(U8(CodeView_GetLineText(&l->View, 5)), "Sub Draw(n As Integer)");
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 3; }, 20000)) << "the pause's rescan";
  ShowBuffer(window, m);
  CodeView_GotoLine(&m->View, 2, 4, 0);  // in "Draw" of "  Draw(1)"
  Press(SDLK_F12);
  ASSERT_EQ(GetActiveBuffer(window), l);
  EXPECT_EQ(CodeView_GetCaretLine(&l->View), 6);
  EXPECT_TRUE(IsBufferModified(*l));
  // The tab's own lists have the sub once, where the tab has it: the
  // function list, the next procedure from the top, and Search Symbol.
  RunCommand(window, kCmdFunctionList);
  Pump();
  ASSERT_EQ(window.Intel.JumpTargets.size(), 1u);
  EXPECT_EQ(window.Intel.JumpTargets[0].Line, 5);
  ClosePicker(&WindowPicker(window));
  CodeView_GotoLine(&l->View, 0, 0, 0);
  Press(SDLK_PAGEDOWN, SDL_KMOD_LCTRL);
  EXPECT_EQ(CodeView_GetCaretLine(&l->View), 6);
  RunCommand(window, kCmdSearchSymbol);
  Pump();
  std::vector<int32_t> drawLines;
  for (const JumpTarget& t : window.Intel.JumpTargets)
    if (t.Text == u"Draw") drawLines.push_back(t.Line);
  EXPECT_EQ(drawLines, (std::vector<int32_t>{5}));
  ClosePicker(&WindowPicker(window));
}

// A module open in a second tab with lines added at its top, not saved: F12
// in the importing file on the module's type, on a field of it and on its
// function lands where the tab now shows each, not where the disk's copy
// (which the importer's scan read the module's interface from) has it.
TEST_F(IntelWindow, F12IntoAnImportedModuleWithUnsavedLinesLandsWhereTheTabHasIt) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  WriteFile("inv/project.toml", kInventoryProject);
  const std::string store = WriteFile("inv/store/store.vexa",
                                      "#Module \"store\"\n\n"
                                      "Public Type Item\n  Label As String\n  Count As Integer\nEnd Type\n\n"
                                      "' One line about the item.\n"
                                      "Public Function Describe(ByRef it As Item) As String\n  Return it.Label\nEnd Function\n");
  const std::string main = WriteFile("inv/main.vexa",
                                     "#Import \"./store\"\n\nDim it As store.Item\nit.Count = 2\nPrint store.Describe(it)\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(OpenFile(window, U16(store)));
  EditBuffer* s = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  CodeView_GotoLine(&s->View, 1, 0, 0);
  for (int i = 0; i < 3; ++i) {
    TypeChars("' note");
    Press(SDLK_RETURN);
  }
  ASSERT_EQ(U8(CodeView_GetLineText(&s->View, 11)), "Public Function Describe(ByRef it As Item) As String");
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 3; }, 20000)) << "the pause's rescan";
  const struct {
    const char* what;
    int32_t line, column;  // in main.vexa, 0-based
    int64_t reached;       // in store.vexa's tab, 1-based
  } cases[] = {
      {"the type", 2, 17, 6},
      {"its field", 3, 4, 8},
      {"the function", 4, 14, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShowBuffer(window, m);
    CodeView_GotoLine(&m->View, c.line, c.column, 0);
    window.StatusMessage.clear();
    ExpectF12Reaches(store, c.reached);
    EXPECT_TRUE(IsBufferModified(*s));
  }
}

// An imported module open in a tab with a sub renamed and not saved: in
// the importing file, the module's name and a dot, in any case, offer the
// module's other names but not the old one, which F12 and the call tip no
// longer find either.
TEST_F(IntelWindow, AnImportedModulesNameRenamedInItsTabIsOfferedNoMore) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  WriteFile("inv/project.toml", kInventoryProject);
  const std::string store = WriteFile("inv/store/store.vexa",
                                      "#Module \"store\"\n\n"
                                      "Public Sub Frob(ByVal n As Integer)\nEnd Sub\n"
                                      "Public Sub Keep(ByVal n As Integer)\nEnd Sub\n");
  const std::string main = WriteFile("inv/main.vexa", "#Import \"./store\"\n\nstore.Keep(1)\n\n");
  EditBuffer *m = nullptr, *s = nullptr;
  OpenBothAndRenameFrob(main, store, "(ByVal n As Integer)", m, s);
  ASSERT_NE(s, nullptr);
  ShowBuffer(window, m);
  for (const char* typed : {"store.", "STORE."}) {
    SCOPED_TRACE(typed);
    EndOfLine(m, 3);
    TypeChars(typed);
    ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
    EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Keep"}));
    Press(SDLK_ESCAPE);
    TypeChars("Frob(");
    EXPECT_FALSE(CodeView_IsCallTipActive(&m->View));
    Press(SDLK_ESCAPE);
    CodeView_ReplaceRange(&m->View, CodeView_GetLineStartPosition(&m->View, 3), CodeView_GetLineEndPosition(&m->View, 3),
                          u"");
  }
}

// An imported module open in a tab with a field of its type renamed and
// not saved: in the importing file, a variable of that type and a dot
// offer the field by its new name, not the old one the disk still has.
TEST_F(IntelWindow, AFieldRenamedInAnImportedModulesTabIsOfferedByItsNewName) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  WriteFile("inv/project.toml", kInventoryProject);
  const std::string store = WriteFile("inv/store/store.vexa", "#Module \"store\"\n\n"
                                                              "Public Type Item\n  Label As String\n  Count As Integer\nEnd Type\n");
  const std::string main = WriteFile("inv/main.vexa", "#Import \"./store\"\n\nDim it As store.Item\n\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(OpenFile(window, U16(store)));
  EditBuffer* s = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  CodeView_GotoLine(&s->View, 3, 7, 0);  // after "Label"
  for (int i = 0; i < 5; ++i) Press(SDLK_BACKSPACE);
  TypeChars("Title");
  ASSERT_EQ(U8(CodeView_GetLineText(&s->View, 3)), "  Title As String");
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 3; }, 20000)) << "the pause's rescan";
  ShowBuffer(window, m);
  EndOfLine(m, 3);
  TypeChars("IT.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Count", u"Title"}));
  Press(SDLK_ESCAPE);
}

// A ")" that closes a call inside another, as in Draw(here, Twice(1), or
// on a line continued from the outer call's, leaves the caret in the outer
// call: its tip comes back. A ")" that closes the outermost call, a bracket
// that is no call, or a tip put away with Escape brings none.
TEST_F(IntelWindow, ClosingAnInnerCallShowsTheOuterCallsTipAgain) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  EndOfLine(b, 4);
  Press(SDLK_RETURN);
  TypeChars("Draw(");
  const int32_t drawTip = CallTipWidth(b);
  ASSERT_GT(drawTip, 0);
  Press(SDLK_ESCAPE);
  CodeView_ReplaceRange(v, CodeView_GetLineEndPosition(v, 4), CodeView_GetLineEndPosition(v, 5), u"");
  struct Case {
    std::vector<std::string> lines;  // typed with Return between them
    bool escape;                     // Escape before the last line's end
    std::string last;                // typed last, ending in ")"
    bool outerTip;
  };
  const Case cases[] = {
      {{"Draw(here, Twice("}, false, "1)", true},
      {{"DRAW(here, twice(Twice("}, false, "1))", true},
      {{"Draw(here, _", "  Twice("}, false, "2)", true},
      {{"Draw(here, \")\" + Twice("}, false, "3)", true},
      {{"x = (1 + Twice("}, false, "1)", false},
      {{"Draw(here"}, false, ")", false},
      {{"Draw(here, Twice("}, true, "1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back() + c.last);
    EndOfLine(b, 4);
    for (const std::string& line : c.lines) {
      Press(SDLK_RETURN);
      TypeChars(line);
    }
    if (c.escape) Press(SDLK_ESCAPE);
    TypeChars(c.last);
    if (c.outerTip) EXPECT_EQ(CallTipWidth(b), drawTip);
    else EXPECT_FALSE(CodeView_IsCallTipActive(v));
    Press(SDLK_ESCAPE);
    CodeView_ReplaceRange(v, CodeView_GetLineEndPosition(v, 4), CodeView_GetLineEndPosition(v, CodeView_GetCaretLine(v) - 1), u"");
    ASSERT_EQ(U8(CodeView_GetLineText(v, 5)), "end sub");
  }
}

// BASIC lets a blank stand between a procedure's name and its "(", and a
// long line may break before the "(" with " _": the tip is the name's all
// the same, as wide as the one typed without the blank.
TEST_F(IntelWindow, ACallTipShowsWithABlankOrALineBreakBeforeTheParenthesis) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  const int32_t twiceTip = CallTipWidthAfter(b, 4, u"  ", "x = Twice(");
  const int32_t drawTip = CallTipWidthAfter(b, 4, u"  ", "Draw(");
  ASSERT_GT(twiceTip, 0);
  ASSERT_GT(drawTip, 0);
  ASSERT_NE(twiceTip, drawTip);
  struct Case {
    std::vector<std::string> lines;  // typed with Return between them
    int32_t width;                   // of the tip shown after the last
  };
  const Case cases[] = {
      {{"x = Twice ("}, twiceTip},
      {{"x = TWICE  ("}, twiceTip},
      {{"Draw (here"}, drawTip},
      {{"x = Twice _", "  ("}, twiceTip},
      {{"Draw (here, Twice (1)"}, drawTip},
      {{"x = (1 + 2"}, 0},
      {{"x = Twice + ("}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    EndOfLine(b, 4);
    for (const std::string& line : c.lines) {
      Press(SDLK_RETURN);
      TypeChars(line);
    }
    EXPECT_EQ(CallTipWidth(b), c.width);
    Press(SDLK_ESCAPE);
    CodeView_ReplaceRange(v, CodeView_GetLineEndPosition(v, 4), CodeView_GetLineEndPosition(v, CodeView_GetCaretLine(v) - 1), u"");
    ASSERT_EQ(U8(CodeView_GetLineText(v, 5)), "end sub");
  }
}

// A type, an array or a parameter of the program named like a built-in
// procedure (Point, Rgb, Second, Hour) is never that procedure: it shows
// no built-in tip, with or without a constructor, in a namespace or not.
TEST_F(IntelWindow, AProgramsOwnTypeOrArrayNamedLikeABuiltInShowsNoBuiltInTip) {
  WriteFile("lib.vh",
            "Type Point\n  x As Integer\n  y As Integer\n"
            "  Declare Constructor(ByVal a As Integer, ByVal b As Integer)\nEnd Type\n"
            "Type Rgb\n  r As UByte\nEnd Type\n");
  const std::string main = WriteFile("main.vexa",
                                     "#Include \"lib.vh\"\n"
                                     "Constructor Point(ByVal a As Integer, ByVal b As Integer)\n  x = a\nEnd Constructor\n"
                                     "Namespace Geo\n  Type Spot\n    X As Integer\n"
                                     "    Declare Constructor(ByVal x As Integer)\n  End Type\n"
                                     "  Constructor Spot(ByVal x As Integer)\n    This.X = x\n  End Constructor\n"
                                     "End Namespace\n"
                                     "Sub Main(Hour() As Integer)\n  Dim Second(5) As Integer\n  \nEnd Sub\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  ASSERT_EQ(U8(CodeView_GetLineText(v, 15)), "  ");
  // The width of a tip that shows `text`.
  auto widthOf = [&](std::u16string_view text) {
    CodeView_ShowCallTip(v, text);
    const int32_t w = CallTipWidth(b);
    CodeView_CancelCallTip(v);
    return w;
  };
  const std::u16string builtIn = CodeTips_Get(WindowCodeIntel(window).tips, u"Point");
  ASSERT_FALSE(builtIn.empty());
  ASSERT_GT(widthOf(WrapSignature(builtIn)), 0);
  const struct {
    std::string typed;
    int32_t width;
  } cases[] = {
      {"Dim p As Point = Point(", 0},
      {"Dim q As Point = POINT (", 0},
      {"Dim s As Geo.Spot = Geo.Spot(", 0},
      {"Dim c As Rgb = Rgb(", 0},
      {"Second(", 0},
      {"x = Hour(", 0},
      {"Print Len(", widthOf(WrapSignature(CodeTips_Get(WindowCodeIntel(window).tips, u"Len")))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EndOfLine(b, 15);
    TypeChars(c.typed);
    EXPECT_EQ(CallTipWidth(b), c.width);
    Press(SDLK_ESCAPE);
    Press(SDLK_ESCAPE);
    CodeView_ReplaceRange(v, CodeView_GetLineStartPosition(v, 15), CodeView_GetLineEndPosition(v, 15), u"  ");
  }
}

// A call tip goes when the caret leaves the call: back over its "(" or on
// past its ")"; moving about between the parentheses keeps it.
TEST_F(IntelWindow, ACallTipGoesWhenTheCaretLeavesTheCall) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  const struct {
    std::u16string line;  // line 4 before
    int32_t column;       // where "Twice(" is typed
    std::vector<SDL_Keycode> keys;
    bool shown;
  } cases[] = {
      {u"  x = ", 6, {}, true},
      {u"  x = ", 6, {SDLK_LEFT}, false},
      {u"  x = ", 6, {SDLK_LEFT, SDLK_LEFT, SDLK_LEFT}, false},
      {u"  x = 1)", 6, {SDLK_RIGHT}, true},
      {u"  x = 1)", 6, {SDLK_RIGHT, SDLK_LEFT}, true},
      {u"  x = 1)", 6, {SDLK_RIGHT, SDLK_RIGHT}, false},
      {u"  x = 1) + 2", 6, {SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.line) + " after " + std::to_string(c.keys.size()) + " keys");
    CodeView_ReplaceRange(v, CodeView_GetLineStartPosition(v, 4), CodeView_GetLineEndPosition(v, 4), c.line);
    CodeView_GotoLine(v, 4, c.column, 0);
    TypeChars("Twice(");
    ASSERT_TRUE(CodeView_IsCallTipActive(v));
    for (SDL_Keycode k : c.keys) Press(k);
    EXPECT_EQ(CodeView_IsCallTipActive(v), c.shown);
    Press(SDLK_ESCAPE);
  }
}

// A sub whose End Sub is not written yet, as while it is typed, leaves the
// procedures after it where they are: at file level, offered by name from
// another procedure with their call tips, and listed on their own lines.
TEST_F(IntelWindow, ProceduresAfterASubWithoutItsEndStayAtFileLevel) {
  const std::string main = WriteFile("main.vexa",
                                     "Sub Main( )\n  \nEnd Sub\n"
                                     "Sub Broken( )\n  Print 1\n"
                                     "Sub Later(count As Integer)\n  Print count\nEnd Sub\n"
                                     "Function Lastly( ) As Integer\n  Return 1\nEnd Function\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  CodeView* v = &b->View;
  EndOfLine(b, 1);
  TypeChars("Lat");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Later"}));
  Press(SDLK_ESCAPE);
  TypeChars("er(");
  EXPECT_TRUE(CodeView_IsCallTipActive(v));
  Press(SDLK_ESCAPE);
  CodeView_ReplaceRange(v, CodeView_GetLineStartPosition(v, 1), CodeView_GetLineEndPosition(v, 1), u"  x = ");
  EndOfLine(b, 1);
  TypeChars("Las");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Lastly"}));
  Press(SDLK_ESCAPE);
  std::vector<std::pair<std::u16string, int32_t>> listed;
  for (const JumpTarget& t : ListProcedures(window, b)) listed.emplace_back(t.Text, t.Line);
  EXPECT_EQ(listed, (std::vector<std::pair<std::u16string, int32_t>>{
                        {u"Main", 0}, {u"Broken", 3}, {u"Later", 5}, {u"Lastly", 8}}));
}

// The call tip of a sub of an included file shows the parameters its tab
// has given it and not saved: the tip grows with them.
TEST_F(IntelWindow, ACallTipShowsTheParametersAnIncludedFilesTabGaveItsSub) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string lib = WriteFile("lib.vh", "Sub Draw()\nEnd Sub\n");
  const std::string main = WriteFile("main.vexa", "#Include \"lib.vh\"\nSub Main()\n  \nEnd Sub\n");
  ASSERT_TRUE(OpenFile(window, U16(main)));
  EditBuffer* m = GetActiveBuffer(window);
  ASSERT_TRUE(OpenFile(window, U16(lib)));
  EditBuffer* l = GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  auto tipWidth = [&] {
    ShowBuffer(window, m);
    EndOfLine(m, 2);
    TypeChars("Draw(");
    int32_t w = 0, h = 0;
    if (VX_HOST* tip = vxCodeEdit_GetCallTipWindow()) vxHost_ClientSize(tip, &w, &h);
    Press(SDLK_ESCAPE);
    CodeView_ReplaceRange(&m->View, CodeView_GetLineStartPosition(&m->View, 2), CodeView_GetLineEndPosition(&m->View, 2), u"  ");
    return w;
  };
  const int32_t bare = tipWidth();
  ASSERT_GT(bare, 0);
  ShowBuffer(window, l);
  CodeView_GotoLine(&l->View, 0, 9, 0);  // between the parentheses
  TypeChars("first As Integer, second As String");
  ASSERT_EQ(U8(CodeView_GetLineText(&l->View, 0)), "Sub Draw(first As Integer, second As String)");
  Press(SDLK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 3; }, 20000)) << "the pause's rescan";
  EXPECT_GT(tipWidth(), bare + 100);
}

// Two calls of the same method name on one line: F12 follows the one the
// caret is in, also on a line indented with a tab (which the editor's
// column counts as four) and after an emoji (two UTF-16 units, one column).
TEST_F(IntelWindow, F12OnOneOfTwoCallsOfANameGoesToThatOnesDefinition) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  const std::string shapes = WriteFile("shapes.vexa",
                                       "type Square\n"
                                       "  s as integer\n"
                                       "  declare function Area() as integer\n"
                                       "end type\n"
                                       "type Circle\n"
                                       "  r as integer\n"
                                       "  declare function Area() as integer\n"
                                       "end type\n"
                                       "function Square.Area() as integer\n"   // line 9
                                       "  return s * s\n"
                                       "end function\n"
                                       "function Circle.Area() as integer\n"   // line 12
                                       "  return 3 * r * r\n"
                                       "end function\n"
                                       "sub Show()\n"
                                       "  dim q as Square\n"
                                       "  dim c as Circle\n"
                                       "\tprint q.Area() + c.Area()\n"                     // line 18
                                       "  print \"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\": print q.Area() + c.Area()\n"  // line 19
                                       "end sub\n");
  ASSERT_TRUE(OpenFile(window, U16(shapes)));
  EditBuffer* b = GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << U8(window.Intel.LastScanError);
  struct Case {
    int64_t line;         // 0-based
    const char16_t* before;  // the call whose "Area" the caret goes into
    int32_t into;         // units into "Area"
    int32_t definition;   // 1-based line F12 reaches
  };
  const Case cases[] = {
      {17, u"q.", 2, 9}, {17, u"c.", 2, 12}, {17, u"q.", 0, 9}, {18, u"q.", 3, 9}, {18, u"c.", 1, 12},
  };
  for (const Case& c : cases) {
    const std::u16string text = CodeView_GetLineText(&b->View, c.line);
    const size_t call = text.find(std::u16string(c.before) + u"Area");
    ASSERT_NE(call, std::u16string::npos);
    SCOPED_TRACE(U8(text) + " / " + U8(c.before) + " +" + std::to_string(c.into));
    ShowBuffer(window, b);
    CodeView_GotoLine(&b->View, c.line, static_cast<int32_t>(call + 2) + c.into, 0);
    Press(SDLK_F12);
    EditBuffer* now = GetActiveBuffer(window);
    ASSERT_EQ(now, b);
    EXPECT_EQ(CodeView_GetCaretLine(&b->View), c.definition);
  }
}

// A file the scan does not know has its procedures read from the editor's
// text: Ctrl+PgDn and Ctrl+PgUp step through them with letters of two,
// three and four bytes, a block comment and a CRLF line end before them,
// and stay at the last and first.
TEST_F(IntelWindow, NextAndPreviousProcedureOfAnUnscannedFileBeyondAscii) {
  Create();
  const std::string path = WriteFile("grusse.vexa",
                                     "' Grüße ✓ 𝄞\r\n"
                                     "Sub Größe()\n"
                                     "  Print \"é\"\n"
                                     "End Sub\n"
                                     "/' Sub Hidden() ✓\n"
                                     "'/ Function Twice𝄞() As Integer\n"
                                     "  Return 2\n"
                                     "End Function\n"
                                     "Sub Last() ' ✓\n");
  ASSERT_TRUE(OpenFile(window, U16(path)));
  EditBuffer* b = GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  CodeView_GotoLine(&b->View, 0, 0, 0);
  const struct Step {
    SDL_Keycode key;
    int64_t line;  // 1-based, where the caret is after the key
  } steps[] = {{SDLK_PAGEDOWN, 2}, {SDLK_PAGEDOWN, 6}, {SDLK_PAGEDOWN, 9}, {SDLK_PAGEDOWN, 9},
               {SDLK_PAGEUP, 6},   {SDLK_PAGEUP, 2},   {SDLK_PAGEUP, 2}};
  for (const Step& s : steps) {
    Press(s.key, SDL_KMOD_LCTRL);
    EXPECT_EQ(CodeView_GetCaretLine(&b->View), s.line) << (s.key == SDLK_PAGEDOWN ? "PgDn" : "PgUp");
  }
}

TEST_F(IntelWindow, PickersListProceduresAndJump) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  const std::vector<JumpTarget> procs = ListProcedures(window, b);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs[0].Text, u"Main");
  EXPECT_EQ(procs[0].Line, 2);
  EXPECT_EQ(procs[1].Kind, u"function");

  RunCommand(window, kCmdFunctionList);
  Pump();
  EXPECT_EQ(window.OpenPickerKind, kPickerFunctions);
  EXPECT_EQ(window.Intel.JumpTargets.size(), 2u);
  Shot("intel_function_picker");
  // Tab lists every open buffer's procedures, with the buffer's name.
  OnPickerTab(&window, 0);
  Pump();
  EXPECT_TRUE(window.Intel.FunctionsAllFiles);
  EXPECT_EQ(window.OpenPickerKind, kPickerFunctions);
  EXPECT_EQ(WindowPicker(window).Columns.size(), 4u);
  EXPECT_EQ(WindowPicker(window).Placeholder, u"Go to function in any open file (TAB active file)");
  RunPickerChoice(window, 1);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 7);
  RunCommand(window, kCmdFunctionList);
  EXPECT_FALSE(window.Intel.FunctionsAllFiles) << "the command starts from the active buffer again";
  ClosePicker(&WindowPicker(window));

  RunCommand(window, kCmdSearchSymbol);
  Pump();
  EXPECT_EQ(window.OpenPickerKind, kPickerSymbols);
  bool file = false, point = false;
  for (const JumpTarget& t : window.Intel.JumpTargets) {
    file |= t.Kind == u"file" && t.Path == U16(main_);
    point |= t.Kind == u"type" && t.Text == u"Point";
  }
  EXPECT_TRUE(file);
  EXPECT_FALSE(point) << "the header is neither a project file nor open";
  Shot("intel_symbol_picker");
  ClosePicker(&WindowPicker(window));

  // Next and previous procedure.
  CodeView_GotoLine(&b->View, 0, 0, 0);
  RunCommand(window, kCmdGoToNextFunction);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 3);
  RunCommand(window, kCmdGoToNextFunction);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 7);
  RunCommand(window, kCmdGoToNextFunction);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 7);
  RunCommand(window, kCmdGoToPrevFunction);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 3);
}

// A file opened before the window's first frame (the file named on the
// command line) is scanned once the window is on the screen, not during
// the start.
TEST_F(IntelWindow, AFileOpenedBeforeTheFirstFrameIsScannedAfterIt) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  SetUpFiles();
  Host()->framesPresented = 0;  // as before the first frame
  ASSERT_TRUE(OpenFile(window, U16(main_)));
  EXPECT_EQ(window.Intel.ScanRequestCount, 0);
  CollectScanResults(window);
  EXPECT_EQ(window.Intel.ScanRequestCount, 0) << "no frame yet";
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << U8(window.Intel.LastScanError);
  EXPECT_EQ(window.Intel.ScanRequestCount, 1);
  EXPECT_TRUE(window.Intel.ScansAfterFirstFrame.empty());
  // Loading its text before the frame was no edit: no second scan follows
  // the edit pause.
  const uint64_t pauseOver = SDL_GetTicks() + 1500;
  PumpUntil([&] { return SDL_GetTicks() > pauseOver; }, 3000);
  EXPECT_EQ(window.Intel.ScanRequestCount, 1);
  EXPECT_TRUE(window.Intel.RescanPending.empty());
}

// Loading the file's text into the editor is not an edit: the scan the
// opening asked for is the only one, not followed by a rescan of the same
// text after the edit pause.
TEST_F(IntelWindow, OpeningAFileScansItOnce) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  SetUpFiles();
  ASSERT_TRUE(OpenFile(window, U16(main_)));
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << U8(window.Intel.LastScanError);
  const uint64_t pauseOver = SDL_GetTicks() + 1500;  // well past the edit pause
  PumpUntil([&] { return SDL_GetTicks() > pauseOver; }, 3000);
  EXPECT_EQ(window.Intel.ScanRequestCount, 1);
  EXPECT_TRUE(window.Intel.RescanPending.empty());
}

// A sub typed into the included file's tab and the tab left at once with
// Ctrl+Tab, before the typing pauses: the pause still rescans the edited
// tab, not only the one active then, so the includer is offered the new
// sub and the included file's function list holds it.
TEST_F(IntelWindow, ATabLeftRightAfterAnEditIsRescannedAfterThePause) {
  SetUpFiles();
  EditBuffer* m = OpenScannedFile(main_);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(OpenFile(window, U16(lib_)));
  EditBuffer* lib = GetActiveBuffer(window);
  ASSERT_NE(lib, m);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000)) << U8(window.Intel.LastScanError);
  const int32_t scans = window.Intel.ScansCompleted;
  EndOfLine(lib, 6);
  Press(SDLK_RETURN);
  TypeChars("Sub Fresh(n As Integer)");
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActiveBuffer(window), m);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans && window.Intel.RescanPending.empty(); },
                        20000));
  ASSERT_TRUE(PumpUntil([&] { return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0; }, 20000));
  Pump();
  std::vector<std::u16string> procedures;
  for (const JumpTarget& t : ListProcedures(window, lib)) procedures.push_back(t.Text);
  EXPECT_EQ(procedures, (std::vector<std::u16string>{u"Draw", u"Fresh"}));
  EndOfLine(m, 4);
  Press(SDLK_RETURN);
  TypeChars("FRE");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Fresh"}));
}

TEST_F(IntelWindow, AnUntitledBufferIsNeverScannedAndEditsRescanAfterAPause) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  NewFile(window);
  RequestScan(window, GetActiveBuffer(window));
  EXPECT_EQ(window.Intel.ScanRequestCount, 0);
  SetUpFiles();
  ASSERT_TRUE(OpenFile(window, U16(main_)));
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000));
  EditBuffer* b = GetActiveBuffer(window);
  EndOfLine(b, 8);
  Press(SDLK_RETURN);
  TypeChars("sub Fresh()");
  const int32_t before = window.Intel.ScanRequestCount;
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 2; }, 20000));
  EXPECT_EQ(window.Intel.ScanRequestCount, before + 1) << "one rescan after the pause";
  EXPECT_TRUE(SymbolRef_IsValid(SymbolDb_Resolve(WindowCodeIntel(window).db, u"fresh", b->Path, 1, u"")));
}

// The rescan after an edit reads the unsaved text as the editor holds it:
// letters of two, three and four bytes above the new declarations, and the
// last one ending the text, keep every declaration on its line.
TEST_F(IntelWindow, AnEditsRescanReadsTextBeyondAsciiToItsEnd) {
  EditBuffer* b = OpenScanned();
  ASSERT_NE(b, nullptr);
  CodeView_GotoPos(&b->View, CodeView_GetLength(&b->View));
  ASSERT_EQ(CodeView_GetCaretLine(&b->View), 10);
  Type("' Grüße ✓ 𝄞");
  Press(SDLK_RETURN);
  Type("dim shared Note as string = \"Grüße 𝄞\" : dim shared Later as integer");
  Press(SDLK_RETURN);
  TypeChars("sub Fresh()");
  const int32_t scans = window.Intel.ScansCompleted;
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans && window.Intel.RescanPending.empty(); },
                        20000));
  ASSERT_TRUE(PumpUntil([&] { return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0; }, 20000));
  Pump();
  const SymbolDb& db = WindowCodeIntel(window).db;
  for (const auto& [name, line] : {std::pair{u"note", 11}, {u"later", 11}, {u"fresh", 12}}) {
    SCOPED_TRACE(U8(name));
    const SymbolEntry* e = SymbolDb_GetEntry(db, SymbolDb_Resolve(db, name, b->Path, 12, u""));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->line, line);
  }
}

// A control placed on a form and not yet saved is a member of the form's
// type for the code half's completion: the scan reads the generated half
// the designer would write, not the one on disk.
TEST_F(IntelWindow, TheCodeHalfsScanSeesAControlThatIsNotSavedYet) {
  const std::string form = WriteFile("frmW/frmW.vxform", "format = 1\n\n[form]\ncaption = \"W\"\n");
  const std::string code = WriteFile("frmW/frmW.vexa", U8(UserHalfTemplate(u"frmW")));
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  ASSERT_TRUE(OpenDocument(window, U16(form)));
  EditBuffer* f = FindOpenBuffer(window, U16(form));
  ASSERT_NE(f->FormDesigner, nullptr);
  ASSERT_TRUE(WriteDesignHalf(window, *f));  // the saved form's half, without the button
  PlaceButton(f, u"Button7");
  ASSERT_TRUE(OpenFile(window, U16(code)));
  EditBuffer* c = FindOpenBuffer(window, U16(code));
  RequestScan(window, c);
  auto formMembers = [&] {
    const SymbolDb& db = WindowCodeIntel(window).db;
    std::vector<std::u16string> members;
    for (const SymbolRef& ref : SymbolDb_AllDefinitions(db)) {
      const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
      if (!e || LowerText(SymbolDb_Name(db, ref)) != u"form") continue;
      for (const SymbolRef& m : SymbolDb_MembersOf(db, ref))
        if (SymbolDb_GetEntry(db, m)) members.push_back(LowerText(SymbolDb_Name(db, m)));
    }
    return members;
  };
  auto seen = [&] {
    const std::vector<std::u16string> members = formMembers();
    return std::find(members.begin(), members.end(), u"button7") != members.end();
  };
  // Scans of the code half run as it opens and as asked; the answer is
  // there once they are done, whichever finished first.
  EXPECT_TRUE(PumpUntil(seen, 20000)) << U8(window.Intel.LastScanError) << " scans " << window.Intel.ScansCompleted
                                      << ", members " << formMembers().size();
}

// Search Symbol, opened with its key in a form's code, lists the user's own
// declarations first: the handler the user wrote comes before the event
// thunk generated to call it, and every declaration of the generated half
// after those of the files the user writes.
TEST_F(IntelWindow, SearchSymbolListsTheUsersHandlersBeforeTheGeneratedOnes) {
  const std::string form = WriteFile("app/frmW/frmW.vxform",
                                     "format = 1\n\n[form]\ncaption = \"W\"\nwidth = 300\nheight = 200\n\n"
                                     "[[control]]\nname = \"Go\"\ntype = \"Button\"\nparent = \"\"\n"
                                     "x = 8\ny = 8\nw = 80\nh = 24\n\n[control.events]\nClick = \"Go_Click\"\n");
  const std::string code =
      WriteFile("app/frmW/frmW.vexa", U8(UserHalfTemplate(u"frmW")) + "\nsub Form.Go_Click( )\n    print 1\nend sub\n");
  WriteFile("app/main.vexa", "#import \"./frmW\"\ndim as frmW.Form mainForm\nmainForm.Build( )\n");
  const std::string project = WriteFile("app/project.toml", U8(NewProjectToml(u"app", u"app", u"main.vexa")));
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  ASSERT_TRUE(OpenProject(window, project));
  ASSERT_TRUE(OpenDocument(window, U16(form)));
  EditBuffer* f = FindOpenBuffer(window, U16(form));
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(WriteDesignHalf(window, *f));
  ASSERT_TRUE(OpenFile(window, U16(code)));
  const std::u16string design = U16(Root() + "/app/frmW/frmW.design.vexa");
  const SymbolDb& db = WindowCodeIntel(window).db;
  auto knows = [&](std::u16string_view name) {
    for (const SymbolRef& ref : SymbolDb_AllDefinitions(db))
      if (SymbolDb_Name(db, ref) == name) return true;
    return false;
  };
  ASSERT_TRUE(PumpUntil([&] { return knows(u"Thunk_Go_Click") && knows(u"Go_Click"); }, 20000))
      << U8(window.Intel.LastScanError);
  Ctrl(SDLK_P);
  ASSERT_EQ(window.OpenPickerKind, kPickerSymbols);
  const std::vector<JumpTarget>& targets = window.Intel.JumpTargets;
  int64_t handler = -1, thunk = -1, lastOwn = -1, firstGenerated = -1;
  for (size_t k = 0; k < targets.size(); ++k) {
    const JumpTarget& t = targets[k];
    if (t.Text == u"Form.Go_Click") handler = static_cast<int64_t>(k);
    if (t.Text == u"Thunk_Go_Click") thunk = static_cast<int64_t>(k);
    if (t.Kind == u"file") continue;
    if (LowerText(t.Path) == LowerText(design)) {
      if (firstGenerated < 0) firstGenerated = static_cast<int64_t>(k);
    } else {
      lastOwn = static_cast<int64_t>(k);
    }
  }
  ASSERT_GE(handler, 0);
  ASSERT_GE(thunk, 0);
  EXPECT_LT(handler, thunk);
  EXPECT_LT(lastOwn, firstGenerated);
  Shot("intel_symbol_picker_form");
  Ctrl(SDLK_P);
  EXPECT_FALSE(IsPickerOpen(&WindowPicker(window)));
}

// Save All after a control and its handler were added writes the form's
// generated half anew; the scan of the program's main file, which imports
// the form, read the old half and kept its declarations at lines the half
// no longer has, and Search Symbol offered them beside the new ones. The
// files that read the half are scanned again: the database has each of its
// declarations only where the half now has it.
TEST_F(IntelWindow, SavingAFormRenewsTheGeneratedDeclarationsOfTheFilesReadingIt) {
  Create();
  ASSERT_TRUE(StartCodeIntelligence(window));
  ASSERT_TRUE(NewGuiProject(window, U16(Root() + "/app")));
  ASSERT_TRUE(OpenFile(window, U16(Root() + "/app/main.vexa")));
  EditBuffer* f = FindOpenBuffer(window, U16(Root() + "/app/frmMain/frmMain.vxform"));
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->FormDesigner, nullptr);
  const std::string design = Root() + "/app/frmMain/frmMain.design.vexa";
  const SymbolDb& db = WindowCodeIntel(window).db;
  auto buildLines = [&] {
    std::vector<int32_t> lines;
    for (const SymbolRef& ref : SymbolDb_AllDefinitions(db))
      if (SymbolDb_Name(db, ref) == u"Build") lines.push_back(SymbolDb_GetEntry(db, ref)->bodyStart - 1);
    return lines;
  };
  ASSERT_TRUE(PumpUntil([&] { return !buildLines().empty(); }, 20000)) << U8(window.Intel.LastScanError);
  PumpFor(1500);  // every scan the opening asked for is in
  // A button with a handler moves Build further down the half.
  PlaceButton(f, u"Go", u"Go_Click");
  ASSERT_TRUE(OpenFile(window, U16(Root() + "/app/frmMain/frmMain.vexa")));
  EditBuffer* code = GetActiveBuffer(window);
  CodeView_ReplaceAllText(&code->View, CodeView_GetText(&code->View) + u"\nsub Form.Go_Click( )\nend sub\n");
  SaveAllBuffers(window);
  const std::string text = ReadFile(design);
  const size_t at = text.find("sub Form.Build(");
  ASSERT_NE(at, std::string::npos);
  const int32_t now = static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  EXPECT_TRUE(PumpUntil([&] {
    const std::vector<int32_t> lines = buildLines();
    return !lines.empty() && std::all_of(lines.begin(), lines.end(), [&](int32_t l) { return l == now; });
  }, 20000)) << "Build is on line " << now << "; the database has it on " << ::testing::PrintToString(buildLines());
}

// A compiler reached through a link has its packages beside its own file:
// the build folder's vexa links to toolchain/bin/vexa, whose pkg/ holds the
// toolkit's fonts; the folder above the link holds another pkg/.
TEST_F(IntelWindow, ThePackagesOfALinkedCompilerAreBesideItsOwnFile) {
  WriteFile("tc/bin/vexa", "");
  WriteFile("tc/pkg/std/README.md", "");
  WriteFile("pkg/std/README.md", "");
  WriteFile("b/.keep", "");
  ASSERT_EQ(symlink((Root() + "/tc/bin/vexa").c_str(), (Root() + "/b/vexa").c_str()), 0);
  Create();
  window.Config.Settings.vexa = U16(Root() + "/b/vexa");
  EXPECT_EQ(FindPackageFolder(window), U16(Root() + "/tc/pkg"));
}

TEST_F(IntelWindow, AScannerOfAnotherVersionIsReportedInTheLog) {
  Create();
  WindowCodeIntel(window).bridge.entry.version = [] { return int32_t{6}; };
  EXPECT_FALSE(StartCodeIntelligence(window));
  ASSERT_TRUE(window.OutputPane);
  EXPECT_NE(GetLogText(window.OutputPane.get())
                .find(u"code intelligence: the scanner linked in is version 6, this editor reads 5\n"),
            std::u16string::npos);
  EXPECT_EQ(window.Intel.CodeIntelTimer, 0);
  SetUpFiles();
  ASSERT_TRUE(OpenFile(window, U16(main_)));
  EXPECT_EQ(window.Intel.ScanRequestCount, 0) << "no scans without a scanner";
  // Go to definition still finds a procedure an open buffer declares.
  EditBuffer* b = GetActiveBuffer(window);
  CodeView_GotoLine(&b->View, 6, 12, 0);  // in "Twice" of its own declaration line
  RunCommand(window, kCmdGoToDefinition);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 7);
}

// The same window where frames are painted in parts: the list is drawn
// inside the main window, and closing it repaints only what it covered.
class IntelWindowInParts : public IntelWindow {
 protected:
  static void SetUpTestSuite() { MainWindowTest::SetUpTestSuite(); }
  void SetUp() override {
    if (vxHost_IsVirtual()) GTEST_SKIP() << "needs a process of its own (frames in parts)";
    MainWindowTest::SetUp();
  }

  // A file of twelve shared names (more than the list's nine rows, taller
  // than the lines an edit repaints), scanned, with the caret on a new line
  // inside Main and a whole frame kept for later frames to paint parts over.
  // Null when any of that failed.
  EditBuffer* OpenTwelveNames() {
    std::string text = "sub Main()\nend sub\n";
    for (int i = 0; i < 12; ++i) text += "dim shared value" + std::to_string(i) + " as integer ' note\n";
    Create();
    if (!StartCodeIntelligence(window) || !OpenFile(window, U16(WriteFile("main.vexa", text)))) return nullptr;
    EditBuffer* b = GetActiveBuffer(window);
    if (!b || !Host()) return nullptr;
    if (!PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) {
      ADD_FAILURE() << U8(window.Intel.LastScanError);
      return nullptr;
    }
    EndOfLine(b, 0);
    Press(SDLK_RETURN);
    vxHost_Invalidate(Host());
    Pump();
    if (Host()->keptWidth < 0) {
      ADD_FAILURE() << "no frame kept: not the software renderer";
      return nullptr;
    }
    return b;
  }

  // The window's pixels that differ from a whole frame (-1: unreadable);
  // a whole frame is kept again afterwards, for the next step to paint its
  // parts over.
  int DifferingFromWholeFrame() {
    VX_HOST* host = Host();
    EXPECT_FALSE(host->dirty);
    int32_t w = 0, h = 0;
    vxHost_ClientSize(host, &w, &h);
    const VXRECT all{0, 0, w, h};
    SDL_Surface* shown = vxHost_ReadPixels(host, &all);
    SDL_Surface* whole = vxScreenshot_Capture(host);
    int differ = shown && whole ? 0 : -1;
    for (int y = 0; differ >= 0 && y < h; ++y)
      for (int x = 0; x < w; ++x) differ += vxScreenshot_Pixel(shown, x, y) != vxScreenshot_Pixel(whole, x, y);
    SDL_DestroySurface(shown);
    SDL_DestroySurface(whole);
    vxHost_Invalidate(host);
    Pump();
    return differ;
  }
};

TEST_F(IntelWindowInParts, TheSpaceThatClosesTheListShowsWhatAWholeFrameWouldPaint) {
  EditBuffer* b = OpenTwelveNames();
  ASSERT_NE(b, nullptr);
  TypeChars("val");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  ASSERT_EQ(CompletionPopup_GetCount(&window.Completion), 12);
  const int before = Host()->framesPresented;
  Push(sdltest::KeyEvent(WindowId(), true, SDLK_SPACE));
  Push(sdltest::TextEvent(WindowId(), SDL_strdup(" ")));
  Push(sdltest::KeyEvent(WindowId(), false, SDLK_SPACE));
  Pump();
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(CodeView_GetLineText(&b->View, 1), u"    val ");  // one level in, the space after the word
  ASSERT_GT(Host()->framesPresented, before);
  EXPECT_EQ(DifferingFromWholeFrame(), 0);
}

// Each step the list takes, painted in parts over the kept frame: the
// window shows what a whole frame paints.
TEST_F(IntelWindowInParts, EveryStepOfTheListShowsWhatAWholeFrameWouldPaint) {
  EditBuffer* b = OpenTwelveNames();
  ASSERT_NE(b, nullptr);
  CompletionPopup& list = window.Completion;
  TypeChars("val");
  ASSERT_TRUE(CompletionPopup_IsVisible(&list));
  ASSERT_EQ(CompletionPopup_GetCount(&list), 12);
  EXPECT_EQ(DifferingFromWholeFrame(), 0) << "opened";
  Press(SDLK_DOWN);
  EXPECT_EQ(CompletionPopup_GetSelectedText(&list), u"value1");
  EXPECT_EQ(DifferingFromWholeFrame(), 0) << "a row down";
  TypeChars("ue1");
  ASSERT_EQ(CompletionPopup_GetCount(&list), 3);  // value1, value10, value11: a shorter list
  EXPECT_EQ(DifferingFromWholeFrame(), 0) << "narrowed";
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(CompletionPopup_IsVisible(&list));
  EXPECT_EQ(CodeView_GetLineText(&b->View, 1), u"    value1");
  EXPECT_EQ(DifferingFromWholeFrame(), 0) << "hidden";
}

TEST(IntelTextTest, TypePositionsAndMemberAccess) {
  struct Case {
    std::u16string text;
    bool type;
  } cases[] = {{u"Dim x As ", true},           {u"Dim x As", false},        {u"dim x as  ", true},
               {u"' dim x as ", false},         {u"Dim v As List(Of Integer, ", true}, {u"Foo(a, ", false},
               {u"Dim v As List(Of ", true},    {u"alias ", false},         {u"as ", true},
               {u"Dim s As String = \"it's\": Dim v As ", true}, {u"x = \"it\" ' Dim v As ", false},
               {u"Print \"a \"\"b's\"\"\": Dim v As ", true}};
  for (const Case& c : cases) EXPECT_EQ(IsTypePosition(c.text), c.type) << U8(c.text);
  std::u16string word, q;
  SplitMemberAccess(u"a.x", word, q);
  EXPECT_EQ(word, u"x");
  EXPECT_EQ(q, u"a");
  SplitMemberAccess(u"foo().x", word, q);
  EXPECT_EQ(q, u"");
  SplitMemberAccess(u"p->next", word, q);
  EXPECT_EQ(q, u"p");
  SplitMemberAccess(u"call(", word, q);
  EXPECT_EQ(word, u"");
}

// An included file open in a tab of its own, with four lines typed at its
// top: the scan of the file including it read it from the disk, so there
// its lines 5 to 8 are still Beta's. Inside Alpha, now on those lines, the
// list offers Alpha's local and not Beta's, before the pause's rescan and
// after it (the disk is unchanged), and F12 on Beta's local finds nothing.
TEST_F(IntelWindow, AnIncludedFilesTabOffersTheLocalsOfTheProcedureAtTheCaret) {
  const std::string lib = WriteFile("lib.vh",
                                    "Sub Alpha()\n  Dim alphaOnly As Integer\n  \nEnd Sub\n"
                                    "Sub Beta()\n  Dim betaOnly As Integer\n  \nEnd Sub\n");
  const std::string main = WriteFile("main.vexa", "#include \"lib.vh\"\nSub Main()\n  Alpha()\nEnd Sub\n");
  EditBuffer *m = nullptr, *b = nullptr;
  OpenIncluderThenIncluded(main, lib, m, b);
  ASSERT_NE(b, nullptr);
  CodeView_GotoLine(&b->View, 0, 0, 0);
  for (int i = 0; i < 4; ++i) Press(SDLK_RETURN);
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 4)), "Sub Alpha()");
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 8)), "Sub Beta()");
  auto contains = [](const std::vector<std::u16string>& rows, const char16_t* name) {
    return std::find(rows.begin(), rows.end(), name) != rows.end();
  };
  struct Case {
    int64_t line;  // 0-based, a blank line of a body
    const char* typed;
    const char16_t* offered;
    const char16_t* notOffered;  // null: nothing to rule out
  };
  const int64_t scans = window.Intel.ScansCompleted;
  for (const char* when : {"before the rescan", "after the rescan"}) {
    if (std::string(when) == "after the rescan") {
      ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans; }, 20000)) << "the pause's rescan";
    }
    for (const Case& c : {Case{6, "bet", u"Beta", u"betaOnly"}, Case{6, "alp", u"alphaOnly", nullptr},
                          Case{10, "bet", u"betaOnly", u"alphaOnly"}}) {
      SCOPED_TRACE(std::string(when) + ": " + c.typed + " on line " + std::to_string(c.line + 1));
      EndOfLine(b, c.line);
      TypeChars(c.typed);
      ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
      const std::vector<std::u16string> rows = PopupTexts();
      EXPECT_TRUE(contains(rows, c.offered));
      if (c.notOffered) {
        EXPECT_FALSE(contains(rows, c.notOffered));
      }
      Press(SDLK_ESCAPE);
      for (int i = 0; i < 3; ++i) Press(SDLK_BACKSPACE);
      ASSERT_EQ(U8(CodeView_GetLineText(&b->View, c.line)), "  ");
    }
  }
  EndOfLine(b, 6);
  TypeChars("betaOnly");
  Press(SDLK_ESCAPE);
  CodeView_GotoLine(&b->View, 6, 4, 0);
  window.StatusMessage.clear();
  Press(SDLK_F12);
  EXPECT_EQ(GetActiveBuffer(window), b);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 7);  // 1-based: where it was
  EXPECT_EQ(U8(window.StatusMessage), "no definition found for betaOnly");
}

// The type Point of the included lib.vh renamed Place in its tab, not
// saved: once the pause's rescan has come, main.vexa offers Place after
// "as" and no longer Point, which only the disk still holds.
TEST_F(IntelWindow, ATypeRenamedInAnIncludedFilesTabIsOfferedByItsNewName) {
  SetUpFiles();
  EditBuffer *m = nullptr, *lib = nullptr;
  OpenIncluderThenIncluded(main_, lib_, m, lib);
  ASSERT_NE(lib, nullptr);
  const int64_t scans = window.Intel.ScansCompleted;
  EndOfLine(lib, 0);  // "type Point"
  for (int i = 0; i < 5; ++i) Press(SDLK_BACKSPACE);
  TypeChars("Place");
  Press(SDLK_ESCAPE);
  ASSERT_EQ(U8(CodeView_GetLineText(&lib->View, 0)), "type Place");
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans; }, 20000)) << "the pause's rescan";
  ShowBuffer(window, m);
  EndOfLine(m, 3);  // "  dim here as Point" in Main
  Press(SDLK_RETURN);
  TypeChars("dim q as ");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  const std::vector<std::u16string> types = PopupTexts();
  EXPECT_NE(std::find(types.begin(), types.end(), u"Place"), types.end());
  EXPECT_EQ(std::find(types.begin(), types.end(), u"Point"), types.end());
  Press(SDLK_ESCAPE);
}

// A variable of the included lib.vh given another type in its tab, not
// saved: once the pause's rescan has come, "origin." in main.vexa lists
// the members of the new type, not those the disk's lib.vh gives it.
TEST_F(IntelWindow, AVariableRetypedInAnIncludedFilesTabOffersTheNewTypesMembers) {
  const std::string lib = WriteFile("lib.vh",
                                    "type Point\n  x as integer\n  y as integer\nend type\n"
                                    "type Size\n  w as integer\n  h as integer\nend type\n"
                                    "dim shared origin as Point\n");
  const std::string main = WriteFile("main.vexa", "#include \"lib.vh\"\nsub Main()\n  \nend sub\n");
  EditBuffer *m = nullptr, *l = nullptr;
  OpenIncluderThenIncluded(main, lib, m, l);
  ASSERT_NE(l, nullptr);
  const int64_t scans = window.Intel.ScansCompleted;
  EndOfLine(l, 8);
  for (int i = 0; i < 5; ++i) Press(SDLK_BACKSPACE);
  TypeChars("Size");
  Press(SDLK_ESCAPE);
  ASSERT_EQ(U8(CodeView_GetLineText(&l->View, 8)), "dim shared origin as Size");
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans; }, 20000)) << "the pause's rescan";
  ShowBuffer(window, m);
  EndOfLine(m, 2);
  TypeChars("Origin.");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"h", u"w"}));
  Press(SDLK_ESCAPE);
}

// The type Spot of the included lib.vh given a field Z in its tab, not
// saved; main.vexa holds a method of Spot. Once the pause's rescan has
// come, F12 on a bare Z in the method goes to the new field in lib.vh.
TEST_F(IntelWindow, F12InAMethodReachesAFieldItsTypesTabAdded) {
  const std::string lib = WriteFile("lib.vh", "type Spot\n  X as integer\n  declare sub Move()\nend type\n");
  const std::string main = WriteFile("main.vexa", "#include \"lib.vh\"\nsub Spot.Move()\n  \nend sub\n");
  EditBuffer *m = nullptr, *l = nullptr;
  OpenIncluderThenIncluded(main, lib, m, l);
  ASSERT_NE(l, nullptr);
  const int64_t scans = window.Intel.ScansCompleted;
  EndOfLine(l, 1);
  Press(SDLK_RETURN);
  TypeChars("Z as integer");
  Press(SDLK_ESCAPE);
  ASSERT_EQ(U8(CodeView_GetLineText(&l->View, 2)), "  Z as integer");
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans; }, 20000)) << "the pause's rescan";
  ShowBuffer(window, m);
  EndOfLine(m, 2);
  TypeChars("Z = 1");
  Press(SDLK_ESCAPE);
  ASSERT_EQ(U8(CodeView_GetLineText(&m->View, 2)), "  Z = 1");
  CodeView_GotoLine(&m->View, 2, 2, 0);  // on "Z"
  ExpectF12Reaches(lib, 3);
}

// A With block closed with "End<tab>With" or "END  WITH" ends there: the
// lines after an inner block closed so are the outer block's (F12 on .X
// goes to Shape's X, not Spot's, and "." lists Shape's members), and after
// the outer block a lone "." offers nothing.
TEST_F(IntelWindow, AWithBlockClosedWithOddBlanksEndsThere) {
  const std::string main = WriteFile("main.vexa", std::string(kSpotAndShape) +
                                                      "Sub Main()\n  Dim s As Shape\n  With s\n    With .Origin\n"
                                                      "      .Y = 2\n    End\tWith\n    .X = 1\n    \n"
                                                      "  END  WITH\n  \nEnd Sub\n");
  EditBuffer* b = OpenScannedFile(main);
  ASSERT_NE(b, nullptr);
  ExpectF12Cases(b, main, {{13, 7, 3}, {15, 5, 8}});
  EndOfLine(b, 16);
  TypeChars(".");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(PopupTexts(), (std::vector<std::u16string>{u"Origin", u"X"}));
  Press(SDLK_ESCAPE);
  EndOfLine(b, 18);
  TypeChars(".");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion)) << U8(PopupTexts().empty() ? u"" : PopupTexts()[0]);
}

// A project of three modules: main.vexa imports store and ledger, ledger
// imports store, and both use the standard package's list type. The
// window runs this build's compiler, so the package is the one beside it.
class IntelProject : public IntelWindow {
 protected:
  void SetUpProject() {
    WriteFile("inv/project.toml", kInventoryProject);
    store_ = WriteFile("inv/store/store.vexa",
                       "#Module \"store\"\n\n"                                                    // 1-2
                       "Public Type Place\n  Aisle As Integer\n  Shelf As Integer\nEnd Type\n\n"  // 3-7
                       "Public Type Item\n  Label As String\n  Spot As Place\nEnd Type\n\n"       // 8-12
                       "Public Sub Put Overload (ByRef it As Item, ByVal n As Integer)\nEnd Sub\n"
                       "Public Sub Put Overload (ByRef it As Item, ByVal label As String, ByVal n As Integer)\n"
                       "End Sub\n");
    ledger_ = WriteFile("inv/ledger/ledger.vexa",
                        "#Module \"ledger\"\n#Import \"std/containers\"\n#Import \"../store\"\n\n"  // 1-4
                        "Public Function Total(ByRef list As containers.Array(of store.Item), ByVal rate As Double) "
                        "As Double\n  Return list.Count() * rate\nEnd Function\n");  // 5-7
    main_ = WriteFile("inv/main.vexa",
                      "#Import \"std/containers\"\n#Import \"./store\"\n#Import \"./ledger\"\n"  // 1-3
                      "Using containers\n\n"                                                    // 4-5
                      "Dim it As store.Item\n"                                                  // 6
                      "Dim items As Array(of store.Item)\n"                                     // 7
                      "it.Spot.Aisle = 2\n"                                                     // 8
                      "items.Push(it)\n"                                                        // 9
                      "Print ledger.Total(items, 1.5)\n"                                        // 10
                      "With it\n  \n  With .Spot\n    \n  End With\nEnd With\n"                 // 11-16
                      "\n");                                                                    // 17-18
  }
  // The window with code intelligence and main.vexa open and scanned;
  // null when a step failed.
  EditBuffer* OpenProject() {
    SetUpProject();
    Create();
    window.Config.Settings.vexa = U16(VEXA_EXE);
    if (!StartCodeIntelligence(window) || !OpenFile(window, U16(main_))) {
      ADD_FAILURE() << "no code intelligence or no main.vexa";
      return nullptr;
    }
    EditBuffer* b = GetActiveBuffer(window);
    if (!PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) {
      ADD_FAILURE() << "no scan came: " << U8(window.Intel.LastScanError);
      return nullptr;
    }
    return b;
  }
  // The list that typing `typed` at the end of line `line` (0-based)
  // brings up, empty for none; the line is empty again after.
  std::vector<std::u16string> ListAfter(EditBuffer* b, int64_t line, const std::string& typed) {
    EndOfLine(b, line);
    TypeChars(typed);
    std::vector<std::u16string> out;
    if (CompletionPopup_IsVisible(&window.Completion)) out = PopupTexts();
    Press(SDLK_ESCAPE);
    ClearLine(b, line);
    return out;
  }
  void ClearLine(EditBuffer* b, int64_t line) {
    CodeView_ReplaceRange(&b->View, CodeView_GetLineStartPosition(&b->View, line),
                          CodeView_GetLineEndPosition(&b->View, line), u"");
  }
  struct ListCase {
    int64_t line;  // 0-based
    const char* typed;
    std::vector<std::u16string> expected;
  };
  void ExpectLists(EditBuffer* b, std::initializer_list<ListCase> cases) {
    for (const ListCase& c : cases) {
      SCOPED_TRACE(c.typed);
      EXPECT_EQ(ListAfter(b, c.line, c.typed), c.expected);
    }
  }
  // The standard package's containers.vexa beside the compiler, and the
  // 1-based line of it that starts with `text`.
  std::string Containers() { return U8(FindPackageFolder(window)) + "/std/containers/containers.vexa"; }
  int64_t LineOf(const std::string& path, const std::string& text) {
    const std::string all = ReadFile(path);
    const size_t at = all.find("\n" + text);
    EXPECT_NE(at, std::string::npos) << text;
    if (at == std::string::npos) return 0;
    return std::count(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\n') + 1;
  }
  // A pause's rescan of main.vexa after an edit, or a save's.
  void WaitForTheRescan(int32_t scansBefore) {
    ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scansBefore; }, 20000)) << "the rescan";
    ASSERT_TRUE(PumpUntil([&] { return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0; }, 20000));
    PumpFor(100);
  }
  std::string store_, ledger_;
};

// After a dot: the fields of a record variable of another module's type
// and of a field that is itself a record, an imported module's public
// names, a standard list's methods and fields (not its index operator,
// which no dot can be followed by), an element of that list, and inside
// With blocks the block's object; capitals or small letters alike.
TEST_F(IntelProject, ADotListsTheMembersOfRecordsModulesAndListsInAnyCase) {
  EditBuffer* b = OpenProject();
  ASSERT_NE(b, nullptr);
  const std::vector<std::u16string> itemFields{u"Label", u"Spot"}, placeFields{u"Aisle", u"Shelf"};
  const std::vector<std::u16string> storeNames{u"Item", u"Place", u"Put"};
  const std::vector<std::u16string> listMembers{u"Clear",  u"Count",  u"GetIterator", u"Insert",  u"items",
                                                u"n",      u"Push",   u"Remove",      u"Reserve", u"SetCount"};
  ExpectLists(b, {
                     {16, "it.", itemFields},
                     {16, "IT.SPOT.", placeFields},
                     {16, "x = it.spot.", placeFields},
                     {16, "store.", storeNames},
                     {16, "STORE.", storeNames},
                     {16, "Print ledger.", {u"Total"}},
                     {16, "Containers.", {u"Array", u"ArrayIterator"}},
                     {16, "items.", listMembers},
                     {16, "ITEMS.", listMembers},
                     {16, "items[0].", itemFields},
                     {16, "items[it.Spot.Aisle].SPOT.", placeFields},
                     {11, ".", itemFields},
                     {11, ".spot.", placeFields},
                     {13, ".", placeFields},
                 });
  EndOfLine(b, 16);
  TypeChars("items.");
  Shot("intel_project_list_members");
  TypeChars("pu");
  Press(SDLK_TAB);
  EXPECT_EQ(U8(CodeView_GetLineText(&b->View, 16)), "items.Push");
}

// The call tip of another module's function, written in any case, stays
// while its arguments are typed, a comma inside a quoted text and a
// bracket there included; a call inside it shows its own tip, and the ")"
// that closes that call brings the outer one back.
TEST_F(IntelProject, AnotherModulesCallTipStaysAsItsArgumentsAreTyped) {
  EditBuffer* b = OpenProject();
  ASSERT_NE(b, nullptr);
  EndOfLine(b, 16);
  TypeChars("Print LEDGER.total(");
  const int32_t total = CallTipWidth(b);
  ASSERT_GT(total, 0);
  if (VX_HOST* tip = vxCodeEdit_GetCallTipWindow()) sdltest::SaveShot(tip, "intel_project_call_tip");
  TypeChars("items, ");
  EXPECT_EQ(CallTipWidth(b), total);
  TypeChars("Len(\"a, (b\"");
  const int32_t len = CallTipWidth(b);
  EXPECT_GT(len, 0);
  EXPECT_LT(len, total - 50);
  TypeChars(")");
  EXPECT_EQ(CallTipWidth(b), total);
  Press(SDLK_ESCAPE);
  ClearLine(b, 16);
  // An overloaded sub of the module and a standard list's method.
  for (const char* typed : {"store.Put(", "STORE.PUT(it, \"x, y\", ", "items.push("}) {
    SCOPED_TRACE(typed);
    EndOfLine(b, 16);
    TypeChars(typed);
    EXPECT_GT(CallTipWidth(b), 0);
    Press(SDLK_ESCAPE);
    ClearLine(b, 16);
  }
}

// F12 on a name another module declares (a type, the fields of a chain,
// a function) goes to it in that module's file, and on the standard
// list type and its method into the package beside the compiler.
TEST_F(IntelProject, F12ReachesOtherModulesAndTheStandardPackage) {
  EditBuffer* b = OpenProject();
  ASSERT_NE(b, nullptr);
  const std::string containers = Containers();
  const struct {
    int64_t line;    // 0-based, in main.vexa
    int32_t column;  // inside the name
    std::string path;
    int64_t reached;  // 1-based
  } cases[] = {
      {5, 17, store_, 8},                                                      // store.Item
      {6, 15, containers, LineOf(containers, "public type Array(of T)")},      // Array(of
      {6, 29, store_, 8},                                                      // of store.Item
      {7, 4, store_, 10},                                                      // it.Spot
      {7, 10, store_, 4},                                                      // .Aisle
      {8, 8, containers, LineOf(containers, "sub Array(of T).Push(")},         // items.Push
      {9, 15, ledger_, 5},                                                     // ledger.Total
      {12, 10, store_, 10},                                                    // With .Spot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line + 1) + " column " + std::to_string(c.column));
    ShowBuffer(window, b);
    CodeView_GotoLine(&b->View, c.line, c.column, 0);
    window.StatusMessage.clear();
    ExpectF12Reaches(c.path, c.reached);
  }
}

// F12 on a call of a sub typed into main.vexa goes to it at once, before
// the pause's scan has read it; once that scan has, it is offered and its
// call tip shows too, and so after a save.
TEST_F(IntelProject, ANewSubIsReachedAtOnceAndOfferedAfterThePauseAndASave) {
  EditBuffer* b = OpenProject();
  ASSERT_NE(b, nullptr);
  const int32_t scans = window.Intel.ScansCompleted;
  CodeView_GotoPos(&b->View, CodeView_GetLength(&b->View));
  TypeChars("Sub Fresh(ByVal k As Integer)");
  Press(SDLK_RETURN);
  ASSERT_EQ(U8(CodeView_GetLineText(&b->View, 17)), "Sub Fresh(ByVal k As Integer)");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round == 0 ? "at once" : round == 1 ? "after the pause" : "after a save");
    if (round == 1) WaitForTheRescan(scans);
    if (round == 2) {
      const int32_t before = window.Intel.ScansCompleted;
      Ctrl(SDLK_S);
      ASSERT_FALSE(IsBufferModified(*b));
      WaitForTheRescan(before);
    }
    // Offered once the rescan has read it; F12 reaches it by the text at once.
    if (round > 0) {
      EXPECT_EQ(ListAfter(b, 16, "fre"), (std::vector<std::u16string>{u"Fresh"}));
      EndOfLine(b, 16);
      TypeChars("FRESH(");
      EXPECT_TRUE(CodeView_IsCallTipActive(&b->View));
      Press(SDLK_ESCAPE);
      ClearLine(b, 16);
    }
    EndOfLine(b, 16);
    TypeChars("Fresh");
    Press(SDLK_ESCAPE);
    CodeView_GotoLine(&b->View, 16, 2, 0);
    ExpectF12Reaches(main_, 18);
    ClearLine(b, 16);
  }
}

// The store module renamed depot by another program, folder and #Module
// line, and main.vexa's import and variable changed to match: depot's
// names are offered and reached, store's no more, and the modules whose
// imports still name store (ledger) or never did (the standard list)
// still offer theirs.
TEST_F(IntelProject, AModuleRenamedOutsideTheIdeIsOfferedByItsNewName) {
  EditBuffer* b = OpenProject();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(std::rename((Root() + "/inv/store").c_str(), (Root() + "/inv/depot").c_str()), 0);
  std::string text = ReadFile(Root() + "/inv/depot/store.vexa");
  text.replace(text.find("store"), 5, "depot");
  const std::string depot = WriteFile("inv/depot/depot.vexa", text);
  ASSERT_EQ(std::remove((Root() + "/inv/depot/store.vexa").c_str()), 0);
  const int32_t scans = window.Intel.ScansCompleted;
  CodeView_ReplaceRange(&b->View, CodeView_GetLineStartPosition(&b->View, 1), CodeView_GetLineEndPosition(&b->View, 1),
                        u"#Import \"./depot\"");
  CodeView_ReplaceRange(&b->View, CodeView_GetLineStartPosition(&b->View, 5), CodeView_GetLineEndPosition(&b->View, 5),
                        u"Dim it As depot.Item");
  WaitForTheRescan(scans);
  ExpectLists(b, {
                     {16, "depot.", {u"Item", u"Place", u"Put"}},
                     {16, "store.", {}},
                     {16, "it.spot.", {u"Aisle", u"Shelf"}},
                     {16, "ledger.", {u"Total"}},
                     {16, "containers.", {u"Array", u"ArrayIterator"}},
                 });
  CodeView_GotoLine(&b->View, 5, 17, 0);  // in "Item" of "depot.Item"
  ExpectF12Reaches(depot, 8);
}

// The store module's file deleted by another program: F12 on one of its
// names, which the last scan still placed there, finds nothing and says
// so, and the scan that brings is renewed; after it store's names are
// gone, and the other modules' names stay.
TEST_F(IntelProject, AModuleDeletedOutsideTheIdeGoesFromItsImporters) {
  EditBuffer* b = OpenProject();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(std::remove(store_.c_str()), 0);
  const int32_t scans = window.Intel.ScansCompleted;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "before the rescan" : "after it");
    ExpectF12FindsNothing(b, 5, 17, "Item");  // in "Item" of "store.Item"
    if (round == 0) WaitForTheRescan(scans);
  }
  ExpectLists(b, {
                     {16, "store.", {}},
                     {16, "it.", {}},
                     {16, "ledger.", {u"Total"}},
                     {16, "containers.", {u"Array", u"ArrayIterator"}},
                 });
}

}  // namespace intel_window_test
