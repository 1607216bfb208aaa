// The user half of a form kept in step with the design: opening it, the
// handler subs the event command writes, subs removed and renamed after the
// designer's edits, and Toggle Form / Code.
#include "mw_fixture.h"

#include <string>

#include "base/text.h"
#include "design/formfile/formdoc.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/designer_files.h"
#include "mainwin/layout.h"
#include "platform/fs.h"

namespace mwtest {
namespace designer_codehalf_test {

constexpr const char* kHead =
    "' The half of the form you write. The rest is frmA.design.vexa, generated from\n"
    "' frmA.vxform: don't edit that one.\n"
    "#module \"frmA\"\n";

constexpr const char* kForm =
    "format = 1\n\n[form]\ncaption = \"A\"\nwidth = 300\nheight = 200\n\n"
    "[[control]]\nname = \"btnOK\"\ntype = \"Button\"\nx = 10\ny = 10\nw = 80\nh = 24\n\n"
    "[[control]]\nname = \"btnTwo\"\ntype = \"Button\"\nx = 10\ny = 40\nw = 80\nh = 24\n"
    "[control.events]\nClick = \"Shared_Click\"\n\n"
    "[[control]]\nname = \"pnlA\"\ntype = \"Panel\"\nx = 10\ny = 80\nw = 80\nh = 80\n";

class CodeHalf : public MainWindowTest {
 protected:
  // frmA open (as the designer or as text), with `code` as its user half on
  // disk unless it is null.
  vx::EditBuffer* OpenForm(const char* code) {
    formPath = WriteFile("F/frmA/frmA.vxform", kForm);
    if (code) WriteFile("F/frmA/frmA.vexa", code);
    Create();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(formPath)));
    Pump();
    return vx::FindOpenBuffer(window, vx::U16(formPath));
  }
  std::u16string CodePath() const { return vx::U16(Root() + "/F/frmA/frmA.vexa"); }
  vx::EditBuffer* Code() { return vx::FindOpenBuffer(window, CodePath()); }
  std::string CodeText() { return Code() ? vx::U8(vx::GetBufferText(*Code())) : std::string(); }
  std::u16string Bound(vx::EditBuffer* form, const std::u16string& control, const std::u16string& event) {
    vx::FormDoc doc;
    EXPECT_TRUE(vx::ReadBufferForm(*form, doc));
    if (control.empty()) return ValueList_Get(doc.events, event, u"");
    for (const vx::FormControl& c : doc.controls)
      if (c.name == control) return ValueList_Get(c.events, event, u"");
    return u"<no control>";
  }
  std::string formPath;
};

TEST_F(CodeHalf, AMissingCodeHalfIsWrittenFromTheTemplateAndOpenedBehindTheForm) {
  vx::EditBuffer* form = OpenForm(nullptr);
  ASSERT_NE(form, nullptr);
  vx::EditBuffer* code = vx::OpenCodeHalf(window, *form);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(ReadFile(vx::U8(CodePath())), kHead);
  EXPECT_TRUE(vx::IsRegularFile(Root() + "/F/frmA/frmA.design.vexa"));
  EXPECT_EQ(vx::GetActiveBuffer(window), form);  // opened in the background
  // The second time the open tab is given and nothing is written.
  vx::ReplaceBufferText(*code, u"changed\n");
  EXPECT_EQ(vx::OpenCodeHalf(window, *form), code);
  EXPECT_EQ(ReadFile(vx::U8(CodePath())), kHead);
}

TEST_F(CodeHalf, DoubleClickingAButtonBindsItsDefaultEventAndShowsANewSub) {
  vx::EditBuffer* form = OpenForm(kHead);
  vx::EditEventHandler(window, *form, u"btnOK", u"", true);
  EXPECT_EQ(Bound(form, u"btnOK", u"Click"), u"btnOK_Click");
  EXPECT_EQ(CodeText(), std::string(kHead) + "\nsub Form.btnOK_Click( )\n    \nend sub\n");
  ASSERT_EQ(vx::GetActiveBuffer(window), Code());
  EXPECT_EQ(CodeView_GetCaretLine(&Code()->View), 6);  // 1-based: the body line
  EXPECT_EQ(CodeView_GetCaretColumn(&Code()->View), 5);  // 1-based: after the indentation
  // Again: nothing new is bound or written; the sub is shown.
  vx::ShowBuffer(window, form);
  vx::EditEventHandler(window, *form, u"BTNOK", u"", true);
  EXPECT_EQ(CodeText(), std::string(kHead) + "\nsub Form.btnOK_Click( )\n    \nend sub\n");
  EXPECT_EQ(vx::GetActiveBuffer(window), Code());
}

TEST_F(CodeHalf, TheHandlerFollowsTheTarget) {
  struct Case {
    const char* control;
    const char* event;
    bool show;
    const char* added;  // what the user half gains
    const char* status;
  } cases[] = {
      {"", "", true, "\nsub Form.Form_Load( )\n    \nend sub\n", ""},
      // Already bound to a shared handler: that one is written, once.
      {"btnTwo", "", true, "\nsub Form.Shared_Click( )\n    \nend sub\n", ""},
      // A paint event needs the painter's module (vxHost) and the paint
      // module imported before its sub.
      {"", "Paint", false, "\nsub Form.Form_Paint( byval pPaint as VX_PAINT ptr )\n    \nend sub\n", ""},
      {"pnlA", "", true, "", "Panel has no default event"},
      {"nothere", "", true, "", ""},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    vx::EditBuffer* form = OpenForm(kHead);
    window.StatusMessage.clear();
    vx::EditEventHandler(window, *form, vx::U16(c.control), vx::U16(c.event), c.show);
    std::string text = CodeText();
    if (text.empty()) text = kHead;
    const std::string paintImports = "#import \"vendor/vxControls/vxHost\"\n#import \"vendor/vxControls/vxPaint\"\n";
    std::string expected = kHead;
    if (std::string(c.event) == "Paint") expected += paintImports;
    if (std::string(c.event) == "Paint") expected += "using vxHost\nusing vxPaint\n";
    expected += c.added;
    EXPECT_EQ(text, expected) << c.control << "/" << c.event;
    EXPECT_EQ(vx::U8(window.StatusMessage), c.status) << c.control;
    if (*c.added) {
      EXPECT_EQ(vx::GetActiveBuffer(window) == Code(), c.show) << c.control << "/" << c.event;
    }
  }
}

TEST_F(CodeHalf, ASubUnderTheHandlersNameInAnotherCaseIsNotWrittenTwice) {
  const std::string code = std::string(kHead) + "\nsub Form.BTNOK_CLICK( )\n    print 1\nend sub\n";
  vx::EditBuffer* form = OpenForm(code.c_str());
  vx::EditEventHandler(window, *form, u"btnOK", u"Click", false);
  EXPECT_EQ(CodeText(), code);
  EXPECT_EQ(vx::GetActiveBuffer(window), form);
}

TEST_F(CodeHalf, RemovedHandlersLoseOnlyEmptySubs) {
  const std::string code = std::string(kHead) +
                           "\nsub Form.Empty_Click( )\n    ' nothing yet\n\nend sub\n"
                           "\nsub Form.Full_Click( )\n    print \"kept\"\nend sub\n";
  vx::EditBuffer* form = OpenForm(code.c_str());
  EXPECT_FALSE(vx::RemoveEmptyHandlerSub(window, *form, u"empty_click"));
  EXPECT_EQ(CodeText(), std::string(kHead) + "\nsub Form.Full_Click( )\n    print \"kept\"\nend sub\n");
  EXPECT_TRUE(vx::RemoveEmptyHandlerSub(window, *form, u"Full_Click"));
  EXPECT_FALSE(vx::RemoveEmptyHandlerSub(window, *form, u"Missing_Click"));
  EXPECT_EQ(CodeText(), std::string(kHead) + "\nsub Form.Full_Click( )\n    print \"kept\"\nend sub\n");
}

TEST_F(CodeHalf, RenamesNeverMergeSubs) {
  const std::string code = std::string(kHead) +
                           "\nsub Form.btnok_click( )\n    btnok_click( )\nend sub\n"
                           "\nsub Form.Other( )\nend sub\n";
  vx::EditBuffer* form = OpenForm(code.c_str());
  EXPECT_FALSE(vx::RenameHandlerSub(window, *form, u"btnok_click", u"Other"));
  EXPECT_EQ(CodeText(), code);
  EXPECT_FALSE(vx::RenameHandlerSub(window, *form, u"Nothing", u"Else"));
  EXPECT_TRUE(vx::RenameHandlerSub(window, *form, u"btnok_click", u"btnOK_Click"));
  EXPECT_EQ(CodeText(), std::string(kHead) +
                            "\nsub Form.btnOK_Click( )\n    btnOK_Click( )\nend sub\n"
                            "\nsub Form.Other( )\nend sub\n");
}

// A code half written with CRLF line ends keeps them through every rename:
// only the renamed lines change, and saving writes CRLF throughout.
TEST_F(CodeHalf, RenamesKeepTheCodeHalfsLineEnds) {
  const auto crlf = [](std::string text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const std::string code = std::string(kHead) +
                           "\nsub Form.btnOK_Click( )\n    btnOK.Text = \"OK\"\nend sub\n"
                           "\nsub Form.Other( )\n    print 1\nend sub\n";
  vx::EditBuffer* form = OpenForm(crlf(code).c_str());
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(vx::RenameHandlerSub(window, *form, u"btnOK_Click", u"btnOK_Press"));
  // The control takes its new name in the form first, as the inspector's
  // rename does, and the code follows.
  vx::FormDoc doc;
  ASSERT_TRUE(vx::ReadBufferForm(*form, doc));
  doc.controls[0].name = u"btnYes";
  ASSERT_EQ(vx::ApplyBufferForm(window, *form, doc, true), u"");
  vx::RenameControlInCode(window, *form, u"btnOK", u"btnYes");
  ASSERT_NE(Code(), nullptr);
  EXPECT_EQ(CodeView_GetEOLMode(&Code()->View), 0);
  ASSERT_TRUE(vx::SaveBuffer(window, Code(), false));
  EXPECT_EQ(ReadFile(vx::U8(CodePath())), crlf(std::string(kHead) +
                                                 "\nsub Form.btnOK_Press( )\n    btnYes.Text = \"OK\"\nend sub\n"
                                                 "\nsub Form.Other( )\n    print 1\nend sub\n"));
}

// A user half extended by hand (a part of its own and a handler the
// designer never wrote) goes through the designer binding a new event: the
// designer adds only the new sub, the user types its body at the caret it
// leaves, both tabs are saved with Ctrl+S, and the program built from what
// is on disk runs the typed line and the hand-written handler.
TEST_F(CodeHalf, AHandExtendedHalfKeepsItsCodeWhenTheDesignerAddsAHandler) {
  const std::string hand = std::string(kHead) +
                           "\nPublic Partial Type Form\n    greeting As String\nEnd Type\n"
                           "\nSub Form.Shared_Click( )\n    Print \"clicked: \"; greeting\nEnd Sub\n";
  vx::EditBuffer* form = OpenForm(hand.c_str());
  ASSERT_NE(form, nullptr);
  // The form's default event, Load.
  vx::EditEventHandler(window, *form, u"", u"", true);
  EXPECT_EQ(Bound(form, u"", u"Load"), u"Form_Load");
  ASSERT_NE(Code(), nullptr);
  ASSERT_EQ(vx::GetActiveBuffer(window), Code());
  Type("greeting = \"hello\"");
  Pump();
  const std::string extended = hand + "\nsub Form.Form_Load( )\n    greeting = \"hello\"\nend sub\n";
  EXPECT_EQ(CodeText(), extended);
  Ctrl(SDLK_S);
  Pump();
  EXPECT_EQ(ReadFile(vx::U8(CodePath())), extended);
  vx::ShowBuffer(window, form);
  Pump();
  ASSERT_TRUE(vx::IsBufferModified(*form));
  Ctrl(SDLK_S);
  Pump();
  EXPECT_FALSE(vx::IsBufferModified(*form));
  EXPECT_EQ(ReadFile(vx::U8(CodePath())), extended);
  const std::string program = WriteFile("F/main.vexa",
                                        "#import \"vendor/vxControls/vxApp\"\n"
                                        "#import \"vendor/vxControls/vxForms\"\n"
                                        "#import \"./frmA\"\n"
                                        "using vxApp\n"
                                        "using vxHost\n"
                                        "using vxForms\n"
                                        "dim as VXAPP_OPTIONS o\n"
                                        "if vxApp_Init( o ) = false then end 98\n"
                                        "dim as frmA.Form f\n"
                                        "f.Build( )\n"
                                        "vxForm_Show( f.Handle )\n"
                                        "vxApp_DoEvents( )\n"
                                        "dim as VXRECT r\n"
                                        "vxWidget_WindowRect( f.btnTwo.Handle, r )\n"
                                        "vxHost_SimClick( vxForm_Host( f.Handle ), ( r.left + r.right ) / 2, "
                                        "( r.top + r.bottom ) / 2, 1, 1 )\n"
                                        "vxApp_DoEvents( )\n"
                                        "vxForm_Destroy( f.Handle )\n"
                                        "vxApp_Quit( )\n");
  std::string printed;
  ASSERT_EQ(RunVexaProgram(program, printed), 0) << printed;
  EXPECT_EQ(printed, "clicked: hello\n");
}

TEST_F(CodeHalf, ToggleGoesBetweenAFormAndItsCode) {
  vx::EditBuffer* form = OpenForm(kHead);
  vx::ToggleFormCode(window);
  ASSERT_NE(Code(), nullptr);
  EXPECT_EQ(vx::GetActiveBuffer(window), Code());
  vx::ToggleFormCode(window);
  EXPECT_EQ(vx::GetActiveBuffer(window), form);
  // From the generated half to the form; a code file without one says so; other files do nothing.
  const std::string generated = Root() + "/F/frmA/frmA.design.vexa";
  WriteFile("F/frmA/frmA.design.vexa", "' generated\n");
  const std::string tools = WriteFile("F/tools.vexa", "print 1\n");
  const std::string notes = WriteFile("F/notes.txt", "notes\n");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(generated)));
  vx::ToggleFormCode(window);
  EXPECT_EQ(vx::GetActiveBuffer(window), form);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(tools)));
  vx::ToggleFormCode(window);
  EXPECT_EQ(window.StatusMessage, u"no form goes with this file");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(notes)));
  window.StatusMessage.clear();
  vx::ToggleFormCode(window);
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(vx::GetActiveBuffer(window)->Path, vx::CanonicalPath(vx::U16(notes)));
}

}  // namespace designer_codehalf_test
}  // namespace mwtest
