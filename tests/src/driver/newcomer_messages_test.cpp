// The first mistakes of someone new to vexa, as `vexa --check` reports
// them: each message names the words as they were written, stands where the
// mistake is, and its note says what to write instead.
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace newcomer_messages_test {

using vexatest::Outcome;

class NewcomerMessages : public vexatest::VexaFolderTest {
 protected:
  // `source` is refused by a check and by a build alike: each reports the
  // line "main.vexa" + `want` and no internal compiler error.
  void ExpectRefusedByCheckAndBuild(const std::string& source, const std::string& want) {
    Write("main.vexa", source);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--check", "main.vexa"}, {"--emit-ir", "main.vexa", "-o", "main.ll"}}) {
      const Outcome r = Vexa(args);
      EXPECT_EQ(r.code, 1) << args[0] << "\n" << r.err;
      EXPECT_NE(r.err.find("main.vexa" + want + "\n"), std::string::npos) << want << "\n" << r.err;
      EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << r.err;
    }
  }

  // One statement after the same declarations, and the report it gets.
  struct LineCase {
    std::string line;  // the statement, on the line after the declarations
    std::string at;    // the report's place and text
  };
  // The correct form of a case: it builds and its program prints `want`.
  void ExpectBuildsAndPrints(const std::string& source, const std::string& want) {
    Write("main.vexa", source);
    const Outcome built = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
    ASSERT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(RunMain(dir_, "").out, want);
  }

  void ExpectEachLineRefused(const std::string& decls, const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
      SCOPED_TRACE(c.line);
      ExpectRefusedByCheckAndBuild(decls + c.line + "\n", c.at);
    }
  }

  // A module Geo with one public function, Area, in its folder.
  void WriteGeo() {
    ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Geo")).c_str()), 0);
    Write("Geo/Geo.vexa",
          "#module \"Geo\"\nPublic Function Area( ByVal w As Integer, ByVal h As Integer ) As Integer\n"
          "  Return w * h\nEnd Function\n");
  }
};

TEST_F(NewcomerMessages, EachMistakeGetsAMessageToActOn) {
  struct Case {
    const char* what;
    std::string source;          // main.vexa
    std::vector<std::string> want;  // lines the report holds, each whole
    std::string absent;          // a text the report must not hold ("" for none)
  } cases[] = {
      {"a name as written, not lower-cased", "Dim Total As Integer\nPrint TotalCount\n",
       {"main.vexa(2,7): error VXA0743: 'TotalCount' is not declared"}, ""},
      {"text and a number joined with '+'", "Dim age As Integer = 3\nPrint \"Age: \" + age\n",
       {"main.vexa(2,15): error VXA0820: no operator '+' takes these operand types",
        "  note: the left operand is 'string', the right 'integer'; to join text and a number, write '&' in place "
        "of '+'"}, ""},
      {"a misspelt WHILE is reported where it is", "Dim x As Integer = 0\nWhlie x < 3\n  x = x + 1\nWend\n",
       {"main.vexa(2,1): error VXA0408: expected a statement",
        "  note: 'Whlie' is not a keyword; 'while' is, and the 'wend' on line 4 closes it"},
       "main.vexa(4,"},
      {"a NEXT with no FOR open, inside a procedure that is closed after it",
       "Sub Tally( )\n  Dim i As Integer\n  Print i\n  Next i\nEnd Sub\nTally\n",
       {"main.vexa(4,3): error VXA0408: expected a statement",
        "  note: 'next' closes a 'for' loop, and no 'for' is open here"},
       "unclosed"},
      {"a WEND and a LOOP with no loop open, in a FUNCTION and at the top",
       "Function Half( ByVal n As Integer ) As Integer\n  If n > 0 Then\n    n = n \\ 2\n  End If\n  Wend\n"
       "  Return n\nEnd Function\nPrint Half( 4 )\nLoop Until Half( 2 ) = 1\n",
       {"main.vexa(5,3): error VXA0408: expected a statement",
        "  note: 'wend' closes a 'while' loop, and no 'while' is open here",
        "main.vexa(9,1): error VXA0408: expected a statement",
        "  note: 'loop' closes a 'do' loop, and no 'do' is open here"},
       "unclosed"},
      {"an ELSE and an ELSEIF with no IF open, inside procedures closed after them",
       "Sub Greet( ByVal n As Integer )\n  Print \"hello\"\n  Else\n  Print \"bye\"\nEnd Sub\n"
       "Function Sign( ByVal n As Integer ) As Integer\n  Dim s As Integer = 1\n  ElseIf n < 0 Then\n    s = -1\n"
       "  Return s\nEnd Function\nGreet 1\nPrint Sign( 2 )\n",
       {"main.vexa(3,3): error VXA0408: expected a statement",
        "  note: 'else' is part of an 'if' block, and no 'if' is open here",
        "main.vexa(8,3): error VXA0408: expected a statement",
        "  note: 'elseif' is part of an 'if' block, and no 'if' is open here"},
       "unclosed"},
      {"a CASE with no SELECT open, and an ELSE written for CASE ELSE in a SELECT",
       "Sub Pick( ByVal n As Integer )\n  Print n\n  Case 2\n    Print \"two\"\nEnd Sub\n"
       "Sub Name( ByVal n As Integer )\n  Select Case n\n    Case 1\n      Print \"one\"\n    Else\n"
       "      Print \"many\"\n  End Select\nEnd Sub\nPick 2\nName 3\n",
       {"main.vexa(3,3): error VXA0408: expected a statement",
        "  note: 'case' is part of a 'select' block, and no 'select' is open here",
        "main.vexa(10,5): error VXA0408: expected a statement",
        "  note: 'else' is part of an 'if' block, and no 'if' is open here; in a 'select', write 'case else'"},
       "unclosed"},
      {"an END IF with no IF open, inside a FUNCTION closed after it",
       "Function Twice( ByVal n As Integer ) As Integer\n  n = n * 2\n  End If\n  Return n\nEnd Function\n"
       "Print Twice( 4 )\n",
       {"main.vexa(3,7): error VXA0955: 'end if' closes no 'if' block"}, "unclosed"},
      {"an ELSE inside a FOR inside an IF still names the FOR left open",
       "Dim x As Integer = 2\nIf x = 1 Then\n  For i As Integer = 1 To 2\n  Else\n    Print 2\nEnd If\n",
       {"main.vexa(4,3): error VXA0401: expected 'next'", "main.vexa(3,3): note: unclosed 'for' opened here"},
       "no 'if' is open"},
      {"'!=' and '==' written for '<>' and '='",
       "Dim x As Integer = 3\nIf x != 5 Then\n  Print x\nEnd If\nWhile x != 5\n  x += 1\nWend\n"
       "If x == 5 Then Print \"five\"\n",
       {"main.vexa(2,6): error VXA0408: expected a statement",
        "  note: '!=' is no operator; 'not equal' is written '<>'",
        "main.vexa(5,9): error VXA0408: expected a statement",
        "main.vexa(8,7): error VXA0400: expected an expression",
        "  note: '==' is no operator; 'equal' is written '='"},
       ""},
      {"ELSE IF written as two words, taking the END IF of the IF around it",
       "Sub Grade( ByVal n As Integer )\n  If n > 90 Then\n    Print \"A\"\n  Else If n > 80 Then\n    Print \"B\"\n"
       "  Else\n    Print \"C\"\n  End If\nEnd Sub\nGrade 85\n",
       {"main.vexa(9,1): error VXA0405: expected 'end IF'", "main.vexa(2,3): note: unclosed 'IF' opened here",
        "  note: 'else if' on line 4 opens an 'if' block of its own inside the 'else'; to go on with this 'if', "
        "write 'elseif'"},
       "unclosed 'SUB'"},
      {"a FOR counting over a string, as over letters",
       "For Letter As String = \"a\" To \"e\"\n  Print Letter\nNext\n",
       {"main.vexa(1,5): error VXA0953: a FOR counter must be a scalar variable, not a field, element, dereference "
        "or byref parameter",
        "  note: a 'string' counts nothing: a FOR counter is a number, an enumeration, a pointer, or a type with "
        "operators for, step and next"},
       ""},
      {"a FUNCTION written without its result type, called, and one only declared",
       "Function Answer( )\n  Return 42\nEnd Function\nDeclare Function Later( ByVal n As Integer )\n"
       "Print Answer( )\n",
       {"main.vexa(1,1): error VXA0320: 'Answer' has no type; vexa-lang implements #lang \"vexa\" only, where "
        "default types and suffixes are not valid",
        "main.vexa(4,9): error VXA0320: 'Later' has no type; vexa-lang implements #lang \"vexa\" only, where "
        "default types and suffixes are not valid"},
       "internal compiler error"},
      {"a variable and parameters written without a type, as a DEFINT default would have typed them",
       "Dim Total\nSub Tally( Count, ByVal Qty )\nEnd Sub\n",
       {"main.vexa(1,5): error VXA0320: 'Total' has no type; vexa-lang implements #lang \"vexa\" only, where "
        "default types and suffixes are not valid",
        "main.vexa(2,12): error VXA0320: 'Count' has no type; vexa-lang implements #lang \"vexa\" only, where "
        "default types and suffixes are not valid",
        "main.vexa(2,19): error VXA0320: 'Qty' has no type; vexa-lang implements #lang \"vexa\" only, where "
        "default types and suffixes are not valid"},
       "internal compiler error"},
      {"a procedure called above its definition, and a variable used above its DIM",
       "Greet \"Ann\"\nPrint Total\nDim Total As Integer = 3\nSub Greet( ByVal who As String )\n"
       "  Print \"Hi \"; who\nEnd Sub\n",
       {"main.vexa(1,1): error VXA0743: 'Greet' is not declared",
        "  note: 'Greet' is declared below this use, on line 4, and is known only from there on: move the "
        "procedure up, or declare it above with 'Declare'",
        "main.vexa(2,7): error VXA0743: 'Total' is not declared",
        "  note: 'Total' is declared below this use, on line 3, and is known only from there on"},
       ""},
      {"a NEXT closing a WHILE still names the loop left open", "Dim i As Integer\nWhile i < 3\n  i += 1\nNext\n",
       {"main.vexa(4,1): error VXA0405: expected 'end WHILE'", "main.vexa(2,1): note: unclosed 'WHILE' opened here"},
       "no 'for' is open"},
      {"OPTIONAL written before parameters with defaults, as other BASICs mark them",
       "Function Greet( ByVal who As String, Optional ByVal greeting As String = \"Hello\" ) As String\n"
       "  Return greeting & \", \" & who\nEnd Function\nSub Beep( Optional times As Integer = 1 )\nEnd Sub\n"
       "Print Greet( \"Ann\" )\nBeep\n",
       {"main.vexa(1,38): error VXA0409: 'OPTIONAL' is not available in the vexa dialect",
        "  note: a parameter given a default value ('= value' after its type) may be left out of a call",
        "main.vexa(4,11): error VXA0409: 'OPTIONAL' is not available in the vexa dialect"},
       "has no type"},
      {"a missing END TYPE, the code after the type taken for its members",
       "Type Pet\n  Age As Integer\n  Legs As Integer\n\nrex.Age = 3\nPrint rex.Age\n",
       {"main.vexa(5,1): error VXA0405: expected 'end TYPE'", "main.vexa(1,1): note: unclosed 'TYPE' opened here"},
       "VXA0420"},
      {"a missing END TYPE before a PRINT, and fields named by statement words kept",
       "Type Job\n  Print As Integer\n  Input( 1 To 2 ) As String\n  Exit As Long\n  Return( 2 ) As Byte\n\nPrint \"jobs\"\n",
       {"main.vexa(7,1): error VXA0405: expected 'end TYPE'", "main.vexa(1,1): note: unclosed 'TYPE' opened here"},
       "VXA0420"},
      {"a variable of the main program used in a procedure, declared without SHARED",
       "Dim Total As Integer\nSub AddUp( ByVal n As Integer )\n  Total += n\nEnd Sub\nAddUp 2\nPrint Total\n",
       {"main.vexa(3,3): error VXA0743: 'Total' is not declared",
        "  note: 'Total' is declared outside procedures without 'Shared', so procedures do not see it: declare it "
        "with 'Dim Shared' to use it in them, or pass it as an argument"},
       "main.vexa(6,"},
      {"a misspelt SHARED variable in a procedure, and a local of another procedure",
       "Dim Shared Count As Integer\nSub Tick( )\n  Dim steps As Integer\n  Cont += 1\nEnd Sub\n"
       "Sub Tock( )\n  steps = 2\nEnd Sub\n",
       {"main.vexa(4,3): error VXA0743: 'Cont' is not declared", "main.vexa(7,3): error VXA0743: 'steps' is not declared"},
       "without 'Shared'"},
      {"a misspelt FOR", "Dim i As Integer\nFro i = 1 To 3\n  Print i\nNext\n",
       {"  note: 'Fro' is not a keyword; 'for' is, and the 'next' on line 4 closes it"}, ""},
      {"a missing END IF", "Dim x As Integer = 1\nIf x = 1 Then\n  Print 1\n",
       {"main.vexa(4,1): error VXA0405: expected 'end IF'", "main.vexa(2,1): note: unclosed 'IF' opened here"}, ""},
      {"a procedure's argument count names it as written",
       "Sub ShowTotal( n As Integer )\nEnd Sub\nFunction Sq( n As Integer ) As Integer\n  Return n * n\n"
       "End Function\nShowTotal 1, 2\nPrint Sq\nPrint Sq( )\n",
       {"main.vexa(6,1): error VXA0775: this call passes 2 argument(s), but 'ShowTotal' takes 1",
        "main.vexa(7,7): error VXA0776: argument 1 of 'Sq' is left out, and it has no default",
        "main.vexa(8,9): error VXA0776: argument 1 of 'Sq' is left out, and it has no default"},
       "'sq'"},
      {"a DO without its LOOP, closed the way an IF is", "Dim i As Integer\nDo\n  i += 1\nEnd Loop\n",
       {"main.vexa(4,1): error VXA0401: expected 'loop'", "main.vexa(2,1): note: unclosed 'do' opened here"},
       "not declared"},
      {"an OPEN without its file number, as a statement and as a function",
       "Open \"data.txt\" For Input\nDim r As Long = Open( \"data.txt\" For Input )\n",
       {"main.vexa(1,1): error VXA0401: expected 'as'", "main.vexa(2,17): error VXA0401: expected 'as'"},
       "VXA0994"},
      {"EXPLICIT written before an enum's name", "Enum Explicit Color\n  Red\n  Green\nEnd Enum\nPrint Color.Green\n",
       {"main.vexa(1,6): error VXA0988: 'enum explicit color' is written 'enum color explicit'"}, "VXA0994"},
      {"a member asked of an enum's constant", "Enum Color\n  Red\n  Green\nEnd Enum\nPrint Red.Green\n",
       {"main.vexa(5,7): error VXA0835: 'Red' is a value of an enum type, not the enum, so it has no members"},
       "VXA0994"},
      {"a member asked of a named constant", "Const Limit = 3\nDim n As Integer = Limit.Max\n",
       {"main.vexa(2,26): error VXA0972: 'Limit' has no member named 'Max': a 'integer' has no members"},
       "VXA0994"},
      {"a named constant assigned, and taken as a local's name",
       "Const Limit = 3\nLimit = 4\nSub Tidy( )\n  Dim LIMIT As Integer\nEnd Sub\n",
       {"main.vexa(2,1): error VXA0617: cannot modify 'Limit': it is a constant",
        "main.vexa(4,7): error VXA0945: 'LIMIT' is already a constant or procedure of the enclosing scope, which no "
        "local may share"}, "'limit'"},
      {"a name declared twice", "Dim Total As Integer\nDim Total As String\n",
       {"main.vexa(2,5): error VXA0600: 'Total' is already declared in this scope"}, "'total'"},
      {"a new name added to a type from outside it",
       "Type Form\n  Caption As String\nEnd Type\nSub Form.Update( )\nEnd Sub\n",
       {"main.vexa(4,1): error VXA0669: 'Form.Update' adds a new name to a namespace from outside it",
        "  note: declare 'Update' inside the type first: in 'type Form', or in a part of its own, 'partial type "
        "Form' ... 'end type'"}, ""},
      {"a procedure pointer of another signature",
       "Sub Show( ByRef n As Integer )\nEnd Sub\nSub Quiet( )\nEnd Sub\nType Handler As Sub( ByVal n As Integer )\n"
       "Dim h As Handler = ProcPtr( Show )\nDim q As Handler = ProcPtr( Quiet )\n",
       {"main.vexa(6,5): error VXA1310: procedure pointer types differ: a 'sub( byref as integer ) ptr' cannot be "
        "used as a 'sub( as integer ) ptr'; their parameters, passing modes, results and calling conventions must "
        "match",
        "main.vexa(7,5): error VXA1310: procedure pointer types differ: a 'sub( ) ptr' cannot be used as a 'sub( "
        "as integer ) ptr'; their parameters, passing modes, results and calling conventions must match"}, ""},
      {"a text compared with a number", "Dim s As String = \"1\"\nIf s = 1 Then Print \"one\"\n",
       {"main.vexa(2,6): error VXA0820: no operator '=' takes these operand types",
        "  note: the left operand is 'string', the right 'integer'"}, ""},
      {"a number compared with a text, in a loop and an expression",
       "Dim n As Integer = 5\nDo While n <> \"5\"\nLoop\nPrint n < \"9\"\n",
       {"main.vexa(2,12): error VXA0820: no operator '<>' takes these operand types",
        "main.vexa(4,9): error VXA0820: no operator '<' takes these operand types",
        "  note: the left operand is 'integer', the right 'string'"}, ""},
      {"a string stored into a number, the caret under the value", "Dim n As Integer\nn = \"hello\"\n",
       {"main.vexa(2,5): error VXA0702: a string and a number do not convert into each other"}, ""},
      {"a text sent to a channel of numbers by a select, as by Send",
       "#import \"std/tasks\"\nUsing tasks\nDim ch As Channel(Of Integer) = Channel(Of Integer)(1)\n"
       "ch.Send(\"five\")\nSelect Channel\n  Case Send \"six\" To ch\n    Print \"sent\"\nEnd Select\n",
       {"main.vexa(4,9): error VXA0698: this argument does not convert to the parameter's type",
        "main.vexa(6,13): error VXA0698: this argument does not convert to the parameter's type"},
       "__vxa"},
      {"a channel's number received into a text by a select, as by Receive",
       "#import \"std/tasks\"\nUsing tasks\nDim ch As Channel(Of Integer) = Channel(Of Integer)(1)\n"
       "Dim s As String\nch.Receive(s)\nSelect Channel\n  Case Receive s From ch\n    Print s\nEnd Select\n",
       {"main.vexa(5,12): error VXA0698: this argument does not convert to the parameter's type",
        "main.vexa(7,16): error VXA0698: this argument does not convert to the parameter's type"},
       "selectaddrecv"},
      {"a second body of a method stands at its SUB line, not inside it",
       "Type Shape\n  w As Integer\n  Declare Sub Draw( )\nEnd Type\nSub Shape.Draw( )\nEnd Sub\n\n"
       "Sub Shape.Draw( )\n  Print w\nEnd Sub\nConstructor Shape( )\nEnd Constructor\nConstructor Shape( )\n"
       "  w = 1\nEnd Constructor\n",
       {"main.vexa(8,1): error VXA0600: 'draw' is already declared in this scope",
        "main.vexa(13,1): error VXA0600: 'constructor' is already declared in this scope"},
       "main.vexa(9,"},
      {"a toolkit procedure without its #import", "vxTextBox_SetError(0, \"x\")\n",
       {"main.vexa(1,1): error VXA0743: 'vxTextBox_SetError' is not declared",
        "  note: 'vxTextBox_SetError' is a public name of the toolchain's module \"vendor/vxControls/vxTextBox\": "
        "add '#import \"vendor/vxControls/vxTextBox\"' and 'using vxTextBox', or write "
        "'vxTextBox.vxTextBox_SetError' after the import"}, ""},
      {"a toolkit type without its #import, said as for a procedure", "Dim r As VXRECT\n",
       {"main.vexa(1,10): error VXA0808: the type 'VXRECT' is not declared",
        "  note: 'VXRECT' is a public name of the toolchain's module \"vendor/vxControls/vxHost\": "
        "add '#import \"vendor/vxControls/vxHost\"' and 'using vxHost', or write 'vxHost.VXRECT' after the import"},
       ""},
      {"a toolkit type that comes in through another module, without its USING",
       "#import \"vendor/vxControls/vxApp\"\nusing vxApp\nDim r As VXRECT\n",
       {"main.vexa(3,10): error VXA0808: the type 'VXRECT' is not declared",
        "  note: 'VXRECT' is a public name of the module 'vxHost', which 'vxApp' imports publicly: add "
        "'using vxHost' after 'using vxApp', or write 'vxApp.vxHost.VXRECT'"},
       "__vxa_mod"},
      {"a handler or a procedure defined unlike its declaration is named as written",
       "Type Form\n  x As Integer\n  Declare Sub btnOk_Click( ByVal n As Integer )\nEnd Type\n"
       "Sub Form.btnOk_Click( ByVal s As String )\nEnd Sub\n"
       "Declare Sub ShowTotal( ByVal n As Integer, ByVal m As Integer )\n"
       "Sub ShowTotal( ByVal n As Integer, ByVal m As String )\nEnd Sub\n",
       {"main.vexa(5,1): error VXA0796: no declaration of 'btnOk_Click' matches this definition",
        "main.vexa(8,1): error VXA0795: parameter 2 of 'ShowTotal' does not match its declaration"},
       "'btnok_click'"},
      {"a GOTO to a line number, as another dialect's program writes it",
       "Dim n As Integer\nIf n = 0 Then GoTo 100\nPrint n\n",
       {"main.vexa(2,20): error VXA0944: a line number is not available in the vexa dialect; name the line with a "
        "label"},
       "no label"},
      {"ON ... GOTO with line numbers", "Dim k As Integer = 1\nOn k GoTo 10, 20\n",
       {"main.vexa(2,11): error VXA0944: a line number is not available in the vexa dialect; name the line with a "
        "label"},
       "VXA0994"},
      {"a toolkit name that comes in through another module, without its USING",
       "#import \"vendor/vxControls/vxApp\"\nusing vxApp\nvxWidget_SetBounds( 0, 0, 0, 10, 10 )\n",
       {"main.vexa(3,1): error VXA0743: 'vxWidget_SetBounds' is not declared",
        "  note: 'vxWidget_SetBounds' is a public name of the module 'vxHost', which 'vxApp' imports publicly: add "
        "'using vxHost' after 'using vxApp', or write 'vxApp.vxHost.vxWidget_SetBounds'"},
       "__vxa_mod"},
      {"a GOTO that names no label", "Dim n As Integer\nGoTo\nPrint n\n",
       {"main.vexa(2,5): error VXA0406: expected an identifier"}, "internal compiler error"},
      {"a misspelt label is named as written", "GoTo Finsh\nPrint 1\nFinish:\nPrint 2\n",
       {"main.vexa(1,1): error VXA0949: there is no label 'Finsh' in this procedure"}, "'finsh'"},
      {"a type's name used as a value is named as written", "Dim n As Integer = Integer\nPrint Double\n",
       {"main.vexa(1,20): error VXA0971: 'Integer' is a type, not a value",
        "main.vexa(2,7): error VXA0971: 'Double' is a type, not a value"}, "'integer'"},
      {"a variable's own name as its type", "Dim Count As Count\nCount = 1\n",
       {"main.vexa(1,14): error VXA0808: the type 'Count' is not declared"}, "internal compiler error"},
      {"INPUT and READ into a record, a whole array and a pointer",
       "Type Pt\n  X As Integer\n  Y As Integer\nEnd Type\nDim p As Pt\nDim Scores(1 To 3) As Integer\n"
       "Dim q As Integer Ptr\nInput \"Point\"; p\nRead Scores()\nInput q\nData 1\n",
       {"main.vexa(8,16): error VXA0801: 'input' does not take these arguments",
        "  note: 'input' reads a number or a text into each variable, and this is a 'Pt': name its fields one by one",
        "main.vexa(9,6): error VXA0801: 'read' does not take these arguments",
        "  note: 'read' reads a number or a text into each variable, and this is a whole array: name its elements one "
        "by one",
        "main.vexa(10,7): error VXA0801: 'input' does not take these arguments",
        "  note: 'input' reads a number or a text into each variable, and this is a 'integer ptr'"},
       "internal compiler error"},
      {"GET # into a record that holds a string",
       "Type Person\n  Age As Integer\n  Name As String\nEnd Type\nDim who As Person\n"
       "Open \"people.bin\" For Binary As #1\nGet #1, , who\nClose #1\n",
       {"main.vexa(7,11): error VXA0992: not implemented in this build: file 'get' into a 'Person', which holds "
        "strings, dynamic arrays or a destructor (get its fields one by one)"},
       "internal compiler error"},
      {"a value left out of a gathered tail, the call in parentheses",
       "Sub restp(ByVal n As Integer, a() As Integer ...)\n  Print n; UBound(a)\nEnd Sub\n"
       "restp(3, , 4)\nRestp(5, 6, , 7)\n",
       {"main.vexa(4,6): error VXA0776: argument 2 of 'restp' is left out, and it has no default",
        "main.vexa(5,6): error VXA0776: argument 3 of 'Restp' is left out, and it has no default"},
       "VXA0698"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("main.vexa", c.source);
    const Outcome r = Vexa({"--check", "main.vexa"});
    EXPECT_NE(r.code, 0);
    for (const std::string& line : c.want) EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << line << "\n" << r.err;
    if (!c.absent.empty()) {
      EXPECT_EQ(r.err.find(c.absent), std::string::npos) << r.err;
    }
  }
}

// A private procedure of an imported module, called through the USING
// that makes the module's public names plain, is refused as private, as
// it is when written with the module's name; it used to read as a name
// nobody declares. Without the USING it is not declared here at all.
TEST_F(NewcomerMessages, APrivateNameReachedThroughUsingIsSaidToBePrivate) {
  WriteGeo();
  Write("Geo/Geo.vexa",
        "#module \"Geo\"\nPublic Function Area( ByVal w As Integer, ByVal h As Integer ) As Integer\n"
        "  Return Helper( w ) * h\nEnd Function\nPrivate Function Helper( ByVal n As Integer ) As Integer\n"
        "  Return n\nEnd Function\n");
  struct Case {
    const char* what;
    std::string source;
    std::string want;  // "" when it compiles
  } cases[] = {
      {"through USING", "#import \"./Geo\"\nUsing Geo\nPrint Area( 2, 3 )\nPrint Helper( 2 )\n",
       "main.vexa(4,7): error VXA0860: 'Helper' is not public in module 'main.geo'\n"},
      {"with the module's name", "#import \"./Geo\"\nPrint Geo.Area( 2, 3 ) + Geo.Helper( 2 )\n",
       "main.vexa(2,30): error VXA0860: 'Helper' is not public in module 'main.geo'\n"},
      {"without USING", "#import \"./Geo\"\nPrint Helper( 2 )\n",
       "main.vexa(2,7): error VXA0743: 'Helper' is not declared\n"},
      {"the public one through USING", "#import \"./Geo\"\nUsing Geo\nPrint Area( 2, 3 )\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("main.vexa", c.source);
    const Outcome r = Vexa({"--check", "main.vexa"});
    if (c.want.empty()) {
      EXPECT_EQ(r.code, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.want), std::string::npos) << r.err;
  }
}

// A name two modules brought in by USING both declare is ambiguous, and the
// message spells it as the line writes it.
TEST_F(NewcomerMessages, ANameTwoUsingsDeclareIsNamedAsWritten) {
  WriteGeo();
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Plan")).c_str()), 0);
  Write("Plan/Plan.vexa",
        "#module \"Plan\"\nPublic Function Area( ByVal w As Integer, ByVal h As Integer ) As Integer\n"
        "  Return w + h\nEnd Function\n");
  Write("main.vexa", "#import \"./Geo\"\n#import \"./Plan\"\nUsing Geo\nUsing Plan\nPrint AREA( 2, 3 )\n");
  const Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("main.vexa(5,7): error VXA0919: 'AREA' is ambiguous: more than one USING in effect declares "
                       "it; qualify it\n"),
            std::string::npos)
      << r.err;
  Write("main.vexa", "#import \"./Geo\"\n#import \"./Plan\"\nUsing Geo\nUsing Plan\nPrint Plan.Area( 2, 3 )\n");
  EXPECT_EQ(Vexa({"--check", "main.vexa"}).code, 0);
}

// A public name of a module the program imports, used without the module's
// name: the note gives the qualified form and the USING that makes it plain.
TEST_F(NewcomerMessages, AnImportedNameUsedWithoutItsModuleSaysHow) {
  WriteGeo();
  Write("main.vexa", "#import \"./Geo\"\nPrint Area( 6, 7 )\n");
  const Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("main.vexa(2,7): error VXA0743: 'Area' is not declared\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("  note: 'Area' is a public name of the imported module 'Geo': write 'Geo.Area', or add "
                       "'using Geo'\n"),
            std::string::npos)
      << r.err;
}

// A module the program does not import itself but an imported module's
// public declarations use is in the program under a generated name no one
// can write: the note names the module as the user imports it, never by
// that generated name, whether the user's own #import came too late (below
// a USING of it) or was never written.
TEST_F(NewcomerMessages, AModuleOnlyADependencyUsesIsNamedAsTheUserImportsIt) {
  WriteGeo();
  Write("Geo/Geo.vexa",
        "#module \"Geo\"\n#import \"vendor/vxControls/vxForms\"\n#import \"../Plan\"\n"
        "Public Function Fnt( ByVal f As vxForms.vxHost.VX_FORM ptr ) As Integer\n  Return 0\nEnd Function\n"
        "Public Function Rows( ByVal p As Plan.Sheet ) As Integer\n  Return p.n\nEnd Function\n");
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Plan")).c_str()), 0);
  Write("Plan/Plan.vexa",
        "#module \"Plan\"\nPublic Type Sheet\n  n As Integer\nEnd Type\n"
        "Public Function Cells( ) As Integer\n  Return 4\nEnd Function\n");
  const std::string toolkitNote =
      "  note: 'vxForm_Font' is a public name of the toolchain's module \"vendor/vxControls/vxForms\": add '#import "
      "\"vendor/vxControls/vxForms\"' and 'using vxForms', or write 'vxForms.vxForm_Font' after the import";
  struct Case {
    const char* what;
    std::string source;            // main.vexa
    std::vector<std::string> want;  // lines the report holds, each whole
  } cases[] = {
      {"a USING above the toolkit's #import",
       "#import \"./Geo\"\nusing vxForms\n#import \"vendor/vxControls/vxForms\"\nvxForm_Font( 0, 0 )\n",
       {"main.vexa(3,1): error VXA0362: '#import' must come before any code, in the compiled file",
        "main.vexa(4,1): error VXA0743: 'vxForm_Font' is not declared", toolkitNote}},
      {"no #import of the toolkit module", "#import \"./Geo\"\nvxForm_Font( 0, 0 )\n",
       {"main.vexa(2,1): error VXA0743: 'vxForm_Font' is not declared", toolkitNote}},
      {"a user's module only the imported one uses", "#import \"./Geo\"\nPrint Cells( )\n",
       {"main.vexa(2,7): error VXA0743: 'Cells' is not declared"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("main.vexa", c.source);
    const Outcome r = Vexa({"--check", "main.vexa"});
    EXPECT_EQ(r.code, 1) << r.err;
    for (const std::string& line : c.want) EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << line << "\n" << r.err;
    EXPECT_EQ(r.err.find("__vxa_mod"), std::string::npos) << r.err;
  }
}

// A public type of an imported module, written without the module's name,
// gets the note a procedure gets.
TEST_F(NewcomerMessages, AnImportedTypeUsedWithoutItsModuleSaysHow) {
  WriteGeo();
  Write("Geo/Geo.vexa", "#module \"Geo\"\nPublic Type Shape\n  w As Integer\nEnd Type\n");
  Write("main.vexa", "#import \"./Geo\"\nDim s As Shape\n");
  const Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("main.vexa(2,10): error VXA0808: the type 'Shape' is not declared\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("  note: 'Shape' is a public name of the imported module 'Geo': write 'Geo.Shape', or add "
                       "'using Geo'\n"),
            std::string::npos)
      << r.err;
}

// The same name in a file of a module whose other file imports the module
// (a form's user half beside its generated half): an import belongs to the
// file that writes it, so the note asks for the import in this file, not
// for a USING or a qualified name that would fail in turn.
TEST_F(NewcomerMessages, ANameAnotherFileOfTheModuleImportsAsksForTheImportHere) {
  WriteGeo();
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Shop")).c_str()), 0);
  Write("Shop/Shop.a.vexa", "#module \"Shop\"\n#import \"../Geo\"\nPublic Function Floor( ) As Integer\n"
                            "  Return Geo.Area( 2, 3 )\nEnd Function\n");
  Write("Shop/Shop.b.vexa", "#module \"Shop\"\nPublic Function Wall( ) As Integer\n  Return Area( 6, 7 )\n"
                            "End Function\n");
  Write("main.vexa", "#import \"./Shop\"\nPrint Shop.Wall( )\n");
  const Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("Shop.b.vexa(3,10): error VXA0743: 'Area' is not declared\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("  note: 'Area' is a public name of the module 'Geo', which another file of this module "
                       "imports: add '#import \"../Geo\"' and 'using Geo' to this file\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("or add 'using Geo'"), std::string::npos) << r.err;
}

// Types follow the rule procedures follow: an import, and a 'using' of an
// imported module, belong to the file that writes them, so a type that
// only another file of the module imports is not declared here, wherever
// the type is written; with the file's own import it compiles.
// The note that an import belongs to another file is said only where one
// does and the file of the use does not: a name the module lacks, written
// after the file's own import (or in a header that file includes, or in a
// program of one file), fails for that reason alone.
// Two files importing one module: each file's imports are its own. The
// file that imports Geo itself, beside a module the first file does not
// import, is told to write the name qualified or add 'using'; the file that
// imports nothing is told which import to add.
TEST_F(NewcomerMessages, EachFilesImportsAreItsOwnWhenTwoImportOneModule) {
  WriteGeo();
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Util")).c_str()), 0);
  Write("Util/Util.vexa", "#module \"Util\"\nPublic Function Twice( ByVal n As Integer ) As Integer\n"
                          "  Return n * 2\nEnd Function\n");
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Shop")).c_str()), 0);
  Write("Shop/Shop.a.vexa", "#module \"Shop\"\n#import \"../Geo\"\nPublic Sub Floor( )\nEnd Sub\n");
  Write("Shop/Shop.b.vexa", "#module \"Shop\"\n#import \"../Geo\"\n#import \"../Util\"\nPublic Sub Wall( )\n"
                            "  Print Area( 6, 7 )\nEnd Sub\n");
  Write("Shop/Shop.c.vexa", "#module \"Shop\"\nPublic Sub Door( )\n  Print Twice( 3 )\nEnd Sub\n");
  Write("main.vexa", "#import \"./Shop\"\nShop.Wall( )\n");
  const Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.code, 0);
  for (const char* line :
       {"Shop.b.vexa(5,9): error VXA0743: 'Area' is not declared\n",
        "  note: 'Area' is a public name of the imported module 'Geo': write 'Geo.Area', or add 'using Geo'\n",
        "Shop.c.vexa(3,9): error VXA0743: 'Twice' is not declared\n",
        "  note: 'Twice' is a public name of the module 'Util', which another file of this module imports: add "
        "'#import \"../Util\"' and 'using Util' to this file\n"})
    EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
  EXPECT_EQ(r.err.find("add '#import \"../Geo\"'"), std::string::npos) << r.err;
}

TEST_F(NewcomerMessages, AnImportOfTheUsesOwnFileIsNotSaidToBeAnothers) {
  WriteGeo();
  const std::string note = "is imported by another file of this module";
  Write("lone.vexa", "#import \"./Geo\"\nDim s As Geo.Nope\nPrint Geo.Nothing( )\n");
  const Outcome lone = Vexa({"--check", "lone.vexa"});
  EXPECT_NE(lone.code, 0);
  EXPECT_NE(lone.err.find("lone.vexa(2,10): error VXA0808: the type 'Geo.Nope' is not declared"), std::string::npos)
      << lone.err;
  EXPECT_EQ(lone.err.find(note), std::string::npos) << lone.err;
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Shop")).c_str()), 0);
  Write("Shop/Shop.a.vexa", "#module \"Shop\"\n#import \"../Geo\"\nPublic #include \"Shop.vh\"\n"
                            "Public Sub Floor( )\n  Dim s As Geo.Nope\nEnd Sub\n");
  Write("Shop/Shop.vh", "Type Tile\n  t As Geo.Tile\nEnd Type\n");
  Write("Shop/Shop.b.vexa", "#module \"Shop\"\nPublic Sub Wall( )\n  Dim s As Geo.Brick\nEnd Sub\n");
  Write("main.vexa", "#import \"./Shop\"\nShop.Wall( )\n");
  const Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.code, 0);
  for (const char* line : {"Shop.a.vexa(5,12): error VXA0808: the type 'Geo.Nope' is not declared\n",
                           "Shop.vh(2,8): error VXA0808: the type 'Geo.Tile' is not declared\n",
                           "Shop.b.vexa(3,12): error VXA0808: the type 'Geo.Brick' is not declared\n"})
    EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
  // Said once: for the file that does not write the import.
  const size_t said = r.err.find(note);
  EXPECT_NE(said, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(note, said + 1), std::string::npos) << r.err;
  EXPECT_LT(r.err.find("Shop.b.vexa(3,12)"), said) << r.err;
}

TEST_F(NewcomerMessages, ATypeAnotherFileOfTheModuleImportsIsNotDeclaredHere) {
  WriteGeo();
  Write("Geo/Geo.vexa", "#module \"Geo\"\nPublic Type Shape\n  w As Integer\nEnd Type\n");
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Shop")).c_str()), 0);
  Write("Shop/Shop.a.vexa", "#module \"Shop\"\n#import \"../Geo\"\nUsing Geo\nPublic Sub Floor( )\n"
                            "  Dim s As Shape\nEnd Sub\n");
  Write("main.vexa", "#import \"./Shop\"\nShop.Wall( )\n");
  const std::string importHere =
      "  note: 'Shape' is a public name of the module 'Geo', which another file of this module imports: add "
      "'#import \"../Geo\"' and 'using Geo' to this file\n";
  struct Case {
    const char* what;
    std::string source;  // Shop.b.vexa
    std::vector<std::string> want;
  } cases[] = {
      {"a local variable", "#module \"Shop\"\nPublic Sub Wall( )\n  Dim s As Shape\nEnd Sub\n",
       {"Shop.b.vexa(3,12): error VXA0808: the type 'Shape' is not declared\n", importHere}},
      {"a parameter", "#module \"Shop\"\nSub Fill( ByVal p As Shape Ptr )\nEnd Sub\nPublic Sub Wall( )\nEnd Sub\n",
       {"Shop.b.vexa(2,22): error VXA0808: the type 'Shape' is not declared\n", importHere}},
      {"the module's name before it", "#module \"Shop\"\nPublic Sub Wall( )\n  Dim s As Geo.Shape\nEnd Sub\n",
       {"Shop.b.vexa(3,12): error VXA0808: the type 'Geo.Shape' is not declared\n",
        "Shop.a.vexa(2,1): note: 'Geo' is imported by another file of this module; an import belongs to the file "
        "that writes it\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("Shop/Shop.b.vexa", c.source);
    const Outcome r = Vexa({"--check", "main.vexa"});
    EXPECT_NE(r.code, 0);
    for (const std::string& line : c.want) EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
  }
  Write("Shop/Shop.b.vexa", "#module \"Shop\"\n#import \"../Geo\"\nUsing Geo\nPublic Sub Wall( )\n"
                            "  Dim s As Shape\n  Dim t As Geo.Shape\nEnd Sub\n");
  const Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A module that comes in only through another module's public import has
// no name of its own in the program, so the note names the way through the
// module that passes it on; each way it offers then compiles, in the
// program and in a file of a module whose other file holds the import.
TEST_F(NewcomerMessages, ANameOfAModulePassedOnNamesTheWayThroughIt) {
  WriteGeo();
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Shapes")).c_str()), 0);
  Write("Shapes/Shapes.vexa", "#module \"Shapes\"\n#import \"../Geo\" Public\nPublic Const SIDES = 4\n");
  Write("main.vexa", "#import \"./Shapes\"\nUsing Shapes\nPrint Area( 6, 7 )\n");
  Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("  note: 'Area' is a public name of the module 'geo', which 'Shapes' imports publicly: add "
                       "'using geo' after 'using Shapes', or write 'Shapes.geo.Area'\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("__vxa_mod"), std::string::npos) << r.err;
  Write("main.vexa", "#import \"./Shapes\"\nUsing Shapes\nUsing geo\nPrint Area( 6, 7 ); Shapes.geo.Area( 1, 2 )\n");
  r = Vexa({"--check", "main.vexa"});
  EXPECT_EQ(r.code, 0) << r.err;

  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Shop")).c_str()), 0);
  Write("Shop/Shop.a.vexa", "#module \"Shop\"\n#import \"../Shapes\"\nPublic Function Corners( ) As Integer\n"
                            "  Return Shapes.SIDES\nEnd Function\n");
  Write("Shop/Shop.b.vexa", "#module \"Shop\"\nPublic Function Wall( ) As Integer\n  Return Area( 6, 7 )\n"
                            "End Function\n");
  Write("main.vexa", "#import \"./Shop\"\nPrint Shop.Wall( )\n");
  r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("  note: 'Area' is a public name of the module 'geo', which 'Shapes' imports publicly and "
                       "another file of this module imports: add '#import \"../Shapes\"', 'using Shapes' and "
                       "'using geo' to this file\n"),
            std::string::npos)
      << r.err;
  Write("Shop/Shop.b.vexa", "#module \"Shop\"\n#import \"../Shapes\"\nUsing Shapes\nUsing geo\n"
                            "Public Function Wall( ) As Integer\n  Return Area( 6, 7 )\nEnd Function\n");
  r = Vexa({"--check", "main.vexa"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A file that imports a module passing the name on is shown the way through
// its own import, not an import of another file of its module: a form's
// user half that imports a control's module and names VX_WIDGET is told to
// add 'using vxHost', not to import vxForms as the generated half does.
TEST_F(NewcomerMessages, APassedOnNameIsShownThroughThisFilesOwnImport) {
  WriteGeo();
  for (const char* m : {"Shapes", "Tiles"}) {
    ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/" + m)).c_str()), 0);
    Write(std::string(m) + "/" + m + ".vexa",
          std::string("#module \"") + m + "\"\n#import \"../Geo\" Public\nPublic Const SIDES = 4\n");
  }
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Shop")).c_str()), 0);
  Write("Shop/Shop.a.vexa", "#module \"Shop\"\n#import \"../Shapes\"\nPublic Function Corners( ) As Integer\n"
                            "  Return Shapes.SIDES\nEnd Function\n");
  Write("Shop/Shop.b.vexa", "#module \"Shop\"\n#import \"../Tiles\"\nUsing Tiles\n"
                            "Public Function Wall( ) As Integer\n  Return Area( 6, 7 )\nEnd Function\n");
  Write("main.vexa", "#import \"./Shop\"\nPrint Shop.Wall( )\n");
  Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("  note: 'Area' is a public name of the module 'geo', which 'Tiles' imports publicly: add "
                       "'using geo' after 'using Tiles', or write 'Tiles.geo.Area'\n"),
            std::string::npos)
      << r.err;
  Write("Shop/Shop.b.vexa", "#module \"Shop\"\n#import \"../Tiles\"\nUsing Tiles\nUsing geo\n"
                            "Public Function Wall( ) As Integer\n  Return Area( 6, 7 )\nEnd Function\n");
  r = Vexa({"--check", "main.vexa"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A procedure called as a statement, without parentheses, takes its
// arguments by the rules the parenthesised call does: a text for a number
// and a variable of another width for a ByRef number are refused at the
// argument either way it is written, where the statement form used to pass
// the text's address as the number, the Short as storage for a Long and a
// number as the digits of a text taken by reference. What converts, or is
// the same storage, builds either way.
TEST_F(NewcomerMessages, ACallStatementConvertsItsArgumentsAsACallDoes) {
  const std::string procs =
      "Sub Count( n As Integer )\n  Print n\nEnd Sub\nSub Say( s As String )\n  Print s\nEnd Sub\n"
      "Sub Bump( ByRef n As Long )\n  n += 1\nEnd Sub\n"
      "Dim sh As Short = 5\nDim d As Double = 1.5\nDim lg As Long = 1\n";
  struct Case {
    const char* what;
    std::string bare, parenthesised;  // line 13, each written both ways
    int bareColumn, parenColumn;      // of the refused argument; 0 when the line builds
  } cases[] = {
      {"a text for a number", "Count \"x\"", "Count( \"x\" )", 7, 8},
      {"a Short variable for a ByRef Long", "Bump sh", "Bump( sh )", 6, 7},
      {"a Double variable for a ByRef Long", "Bump d", "Bump( d )", 6, 7},
      {"a Double for a number by value", "Count d", "Count( d )", 0, 0},
      {"a Long variable for a ByRef Long", "Bump lg", "Bump( lg )", 0, 0},
      {"an expression for a ByRef Long", "Bump sh + 1", "Bump( sh + 1 )", 0, 0},
      {"a number for a text", "Say 5", "Say( 5 )", 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int form = 0; form < 2; ++form) {
      const std::string& line = form == 0 ? c.bare : c.parenthesised;
      const int column = form == 0 ? c.bareColumn : c.parenColumn;
      SCOPED_TRACE(line);
      Write("main.vexa", procs + line + "\n");
      const Outcome r = Vexa({"--check", "main.vexa"});
      if (column == 0) {
        EXPECT_EQ(r.code, 0) << r.err;
        continue;
      }
      EXPECT_NE(r.code, 0);
      EXPECT_NE(r.err.find("main.vexa(13," + std::to_string(column) +
                           "): error VXA0698: this argument does not convert to the parameter's type\n"),
                std::string::npos)
          << r.err;
    }
  }
}

// A constant subscript outside a fixed array's bounds is a mistake the
// compiler can see; asked for bounds checks, it says so at the build rather
// than leaving it to a run that may never reach the line. Without the checks
// the build goes on as before.
TEST_F(NewcomerMessages, AConstantSubscriptOutsideTheBoundsIsReportedUnderBoundsChecks) {
  const std::string source =
      "Dim a(1 To 3) As Integer\nDim m(0 To 1, 5 To 6) As Integer\nDim i As Integer = 9\n"
      "a(5) = 1\nPrint a(0)\nPrint a(3); a(i); m(1, 5)\nm(1, 7) = 2\n";
  const std::vector<std::string> errors = {
      "main.vexa(4,2): error VXA0960: the subscript 5 is outside the array's bounds, 1 to 3",
      "main.vexa(5,8): error VXA0960: the subscript 0 is outside the array's bounds, 1 to 3",
      "main.vexa(7,2): error VXA0960: the subscript 7 is outside the array's bounds, 5 to 6"};
  struct Case {
    std::vector<std::string> options;
    bool reported;
  } cases[] = {{{"-exx"}, true}, {{"-earray"}, true}, {{"-e"}, false}, {{}, false}};
  Write("main.vexa", source);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "no options" : c.options[0]);
    std::vector<std::string> args = {"--check"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("main.vexa");
    const Outcome r = Vexa(args);
    if (c.reported) {
      EXPECT_NE(r.code, 0);
      for (const std::string& line : errors) EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << line << "\n" << r.err;
      EXPECT_EQ(r.err.find("main.vexa(6,"), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.err.find("VXA0960"), std::string::npos) << r.err;
    }
  }
}

// A built-in function called with one argument too few or too many, or
// named without its argument list, is the user's mistake: the build says so
// at the call, where it used to pass the checks and stop in code generation
// at an internal compiler error. Each call with its right count builds.
TEST_F(NewcomerMessages, ABuiltInWithTheWrongArgumentCountIsTheUsersError) {
  const std::string decls = "Dim a(1 To 3) As Integer\nDim n As Integer = 4\nDim s As String = \"abc\"\n";
  struct Case {
    std::string fits;               // line 4 as it builds
    std::vector<std::string> wrong;  // line 4 with a wrong count, each refused at its call's '('
  } cases[] = {
      {"Print UBound( a ); LBound( a, 1 )", {"Print UBound( )", "Print UBound( a, 1, 2 )", "Print LBound( )"}},
      {"Print Val( s ) + ValInt( s )", {"Print Val( )", "Print Val( s, 2 )", "Print ValLng( )"}},
      {"Print Hex( n ); Hex( n, 4 ); Oct( n ); Bin( n, 8 )", {"Print Hex( )", "Print Hex( n, 4, 1 )", "Print Bin( )"}},
      {"Print Space( 3 ); Acos( 0.5 ); Atan2( 1.0, 2.0 )", {"Print Space( )", "Print Acos( 1, 2 )", "Print Atan2( 1 )"}},
      {"Print InStrRev( s, \"b\" ); InStrRev( s, \"b\", 2 )", {"Print InStrRev( s )"}},
      {"Print IIf( n > 1, 1, 2 )", {"Print IIf( n > 1, 1 )"}},
      {"Print CInt( 1.5 ); CDbl( n ); CLng( n )", {"Print CInt( )", "Print CDbl( 1, 2 )"}},
      {"Print RGB( 1, 2, 3 ); RGBA( 1, 2, 3, 4 ); Bit( n, 2 )", {"Print RGB( 1, 2 )", "Print Bit( n )"}},
      {"Print CVD( MKD( 1.5 ) ); WStr( n )", {"Print MKD( )", "Print WStr( )"}},
      {"Print String( 3, \"*\" ); Len( WString( 2, 65 ) )", {"Print WString( 5 )", "Print String( 3 )"}},
      {"Print HashValue( n ); HashValue( s )",
       {"Print HashValue( )", "Print HashValue( n, s )", "Print EnumName( )", "Print EnumValue( n )",
        "Print EnumCount( n, 1 )"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fits);
    Write("main.vexa", decls + c.fits + "\n");
    Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
    EXPECT_EQ(r.code, 0) << r.err;
    for (const std::string& line : c.wrong) {
      SCOPED_TRACE(line);
      Write("main.vexa", decls + line + "\n");
      r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
      EXPECT_EQ(r.code, 1) << r.err;
      const std::string at = "main.vexa(4," + std::to_string(line.find('(') + 1) + "): error VXA0801: '";
      EXPECT_NE(r.err.find(at), std::string::npos) << at << "\n" << r.err;
      EXPECT_NE(r.err.find("' does not take these arguments\n"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << r.err;
    }
  }
  Write("main.vexa", decls + "Print UBound\nn = Val\nPrint HASHVALUE\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("main.vexa(4,7): error VXA0872: 'ubound' needs an argument list\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("main.vexa(5,5): error VXA0872: 'val' needs an argument list\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("main.vexa(6,7): error VXA0872: 'hashvalue' needs an argument list\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << r.err;
}

// A built-in given arguments none of its forms takes (none at all, named
// alone), or a statement's keyword called like a function, is the user's
// mistake wherever the call stands (a PRINT item, an initialiser, inside
// another call, a condition): the build says so at the call, where it used
// to stop in code generation at an internal compiler error for the whole
// statement.
TEST_F(NewcomerMessages, ABuiltInOrAStatementWordCalledWronglyIsTheUsersError) {
  const std::string decls = "Dim n As Integer = 4\nDim s As String = \"abc\"\n";
  struct Case {
    std::string line;  // line 3
    std::string at;    // the report's place and text
  } cases[] = {
      {"Print Varptr( 5 )", "(3,13): error VXA0801: 'varptr' does not take these arguments"},
      {"Dim p As Integer = Peek( )", "(3,24): error VXA0801: 'peek' does not take these arguments"},
      {"Print Len( Strptr( 5 ) )", "(3,18): error VXA0801: 'strptr' does not take these arguments"},
      {"If Screen( \"x\" ) = 0 Then Print n", "(3,10): error VXA0801: 'screen' does not take these arguments"},
      {"Dim t As String = Str( Cast( ) )", "(3,24): error VXA0801: 'cast' does not take these arguments"},
      {"Print Error( 5 )", "(3,7): error VXA0743: 'Error' is not declared"},
      {"n = ERASE( n ) + 1", "(3,5): error VXA0743: 'ERASE' is not declared"},
      {"Print s; Field( 2 )", "(3,10): error VXA0743: 'Field' is not declared"},
      // A built-in that takes arguments named alone, with none.
      {"n = Seek", "(3,5): error VXA0801: 'seek' does not take these arguments"},
      {"Print s; Seek", "(3,10): error VXA0801: 'seek' does not take these arguments"},
      {"If Seek > 1 Then Print n", "(3,4): error VXA0801: 'seek' does not take these arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Write("main.vexa", decls + c.line + "\n");
    const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("main.vexa" + c.at + "\n"), std::string::npos) << c.at << "\n" << r.err;
    EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << r.err;
  }
  // Their right forms build, the statements too.
  Write("main.vexa", decls + "Print Len( s ); Peek( Varptr( n ) ) + 0; Screen( 1, 1 ) >= 0; Seek( 1 ) + n\n"
                     "Dim a(1 To 2) As Integer\nErase a\nOn Error Goto h\nError 5\nEnd\nh:\nPrint Err\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// __FUNCTION_NQ__ names the procedure it is written in; at the top of a
// file, or of a namespace, it names none, and the build says so where it
// stands, where it used to stop in code generation at an internal compiler
// error. Inside a procedure it calls that procedure.
TEST_F(NewcomerMessages, TheProcedureNameOutsideEveryProcedureIsNotDeclared) {
  struct Case {
    const char* source;
    const char* at;
  } cases[] = {
      {"Print __FUNCTION_NQ__\n", "(1,7)"},
      {"Dim x As Integer = __FUNCTION_NQ__\nPrint x\n", "(1,20)"},
      {"Namespace Geo\n  Dim y As Integer = __function_nq__\nEnd Namespace\n", "(2,22)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string written = std::string(c.source).find("__function_nq__") != std::string::npos
                                    ? "__function_nq__"
                                    : "__FUNCTION_NQ__";
    ExpectRefusedByCheckAndBuild(c.source, std::string(c.at) + ": error VXA0743: '" + written + "' is not declared");
  }
  Write("main.vexa",
        "Function Fact(ByVal n As Integer) As Integer\n  If n <= 1 Then Return 1\n"
        "  Return n * __FUNCTION_NQ__(n - 1)\nEnd Function\nPrint Fact(5)\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A word that opens a block written where a value is wanted names no value
// and nothing declares it: the build says so at the word, as written, where
// it used to stop in code generation at an internal compiler error. FUNCTION
// on the left of '=' inside a function still sets its result.
TEST_F(NewcomerMessages, ABlockKeywordWhereAValueIsWantedIsNotDeclared) {
  ExpectEachLineRefused("Dim x As Integer\n", {
      {"x = Sub", "(2,5): error VXA0743: 'Sub' is not declared"},
      {"x = Function", "(2,5): error VXA0743: 'Function' is not declared"},
      {"Print Sub", "(2,7): error VXA0743: 'Sub' is not declared"},
      {"Dim y As Integer = SUB", "(2,20): error VXA0743: 'SUB' is not declared"},
      {"x = 1 + namespace", "(2,9): error VXA0743: 'namespace' is not declared"},
      {"Print x; Enum", "(2,10): error VXA0743: 'Enum' is not declared"},
      {"Sub S( )\n  Dim z As Integer = Function\nEnd Sub", "(3,22): error VXA0743: 'Function' is not declared"},
      {"x = Property", "(2,5): error VXA0743: 'Property' is not declared"},
  });
  Write("main.vexa", "Function Two( ) As Integer\n  Function = 2\nEnd Function\nPrint Two( )\n");
  const Outcome r = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Shell("./main").out, " 2\n");
}

// CONTINUE names a loop to go on with; a SELECT, a procedure or a SCOPE has
// no next turn, and ANY names no block for EXIT or CONTINUE. Each is told at
// its statement, as written in capitals for the dialect message, where the
// checks let them by and the build stopped at an internal compiler error.
TEST_F(NewcomerMessages, ContinueOfABlockThatDoesNotLoopIsTheUsersError) {
  ExpectEachLineRefused("Dim x As Integer\n", {
      {"Do\n  Select Case x\n    Case 0\n      Continue Select\n  End Select\nLoop",
       "(5,7): error VXA0409: 'CONTINUE SELECT' is not available in the vexa dialect"},
      {"Sub S( )\n  If x = 0 Then Continue Sub\nEnd Sub",
       "(3,17): error VXA0409: 'CONTINUE SUB' is not available in the vexa dialect"},
      {"Function F( ) As Integer\n  continue function\nEnd Function",
       "(3,3): error VXA0409: 'CONTINUE FUNCTION' is not available in the vexa dialect"},
      {"Scope\n  Continue Scope\nEnd Scope",
       "(3,3): error VXA0409: 'CONTINUE SCOPE' is not available in the vexa dialect"},
      {"For i As Integer = 1 To 2\n  Continue For, Select\nNext",
       "(3,3): error VXA0409: 'CONTINUE SELECT' is not available in the vexa dialect"},
      {"For i As Integer = 1 To 2\n  Exit Any\nNext",
       "(3,3): error VXA0409: 'EXIT ANY' is not available in the vexa dialect"},
      {"While x < 2\n  Continue Any\nWend",
       "(3,3): error VXA0409: 'CONTINUE ANY' is not available in the vexa dialect"},
  });
  Write("main.vexa",
        "For i As Integer = 1 To 2\n  Select Case i\n    Case 1\n      CONTINUE SELECT\n  End Select\nNext\n");
  const Outcome r = Vexa({"--check", "main.vexa"});
  EXPECT_NE(r.err.find("  note: CONTINUE names the loop it goes on with (CONTINUE FOR, CONTINUE DO or CONTINUE WHILE); "
                       "EXIT SELECT leaves the SELECT\n"),
            std::string::npos)
      << r.err;
  // The loop around the SELECT is still the one CONTINUE goes on with.
  Write("main.vexa",
        "For i As Integer = 1 To 3\n  Select Case i\n    Case 2\n      Continue For\n  End Select\n  Print i;\nNext\n"
        "Print\n");
  const Outcome built = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(Shell("./main").out, " 1 3\n");
}

// A truth value is no text: passed for a text parameter it is refused as a
// number is, where a function called with it stopped the build at an
// internal compiler error (a call statement, as for a number, still passes
// a by-value text its word).
TEST_F(NewcomerMessages, ATruthValueForATextParameterIsRefusedAsANumberIs) {
  // Lines 1 to 8.
  const std::string decls =
      "Function Shout( ByVal s As String ) As String\n  Return UCase( s )\nEnd Function\n"
      "Sub Show( ByRef s As Const String )\n  Print s\nEnd Sub\nDim done As Boolean = True\n"
      "Dim n As Integer\n";
  ExpectEachLineRefused(decls, {
      {"Print Shout( done )", "(9,14): error VXA0698: this argument does not convert to the parameter's type"},
      {"Dim t As String = Shout( True )",
       "(9,26): error VXA0698: this argument does not convert to the parameter's type"},
      {"Print Environ( done )", "(9,16): error VXA0698: this argument does not convert to the parameter's type"},
      {"n = Kill( done )", "(9,11): error VXA0698: this argument does not convert to the parameter's type"},
      {"Show done", "(9,6): error VXA0698: this argument does not convert to the parameter's type"},
      {"Show( Not done )", "(9,7): error VXA0698: this argument does not convert to the parameter's type"},
  });
  Write("main.vexa", "Sub Say( ByVal s As String )\n  Print \"[\"; s; \"]\"\nEnd Sub\nDim done As Boolean = True\n"
                     "Say done\nSay False\n");
  const Outcome built = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(Shell("./main").out, "[true]\n[false]\n");
}

// The wide forms of Hex, Oct and Bin given a text for their digit count, and
// CSign or CUnsg given a record, are refused at the call as Hex and CInt
// refuse them, where the build stopped at an internal compiler error; WStr
// of a ustring widens its text as WStr of a string does.
TEST_F(NewcomerMessages, WideRadixAndSignBuiltinsRefuseWhatTheyCannotTake) {
  // Lines 1 to 6.
  const std::string decls =
      "Type Rec\n  x As Integer\nEnd Type\nDim n As Integer = 2\nDim s As String = \"2\"\nDim rec As Rec\n";
  // The digit counts are judged where the call is built, as for Hex.
  struct Case {
    const char* line;  // line 7
    const char* want;
  } buildCases[] = {
      {"Print Hex(n, s)", "(7,10): error VXA0801: 'hex' does not take these arguments"},
      {"Print WHex(n, s)", "(7,11): error VXA0801: 'whex' does not take these arguments"},
      {"Print WOct(n, s)", "(7,11): error VXA0801: 'woct' does not take these arguments"},
      {"Dim w As WString * 9 = WBin(n, s)", "(7,28): error VXA0801: 'wbin' does not take these arguments"},
  };
  for (const Case& c : buildCases) {
    SCOPED_TRACE(c.line);
    Write("main.vexa", decls + c.line + "\n");
    const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(std::string("main.vexa") + c.want + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << r.err;
  }
  ExpectEachLineRefused(decls, {
      {"Print CSign(rec)", "(7,12): error VXA0890: 'csign' cannot convert a 'Rec'"},
      {"n = CUnsg(rec)", "(7,10): error VXA0890: 'cunsg' cannot convert a 'Rec'"},
  });
  Write("main.vexa", "Dim u As UString = \"Grüße\"\nDim w As WString * 9 = WStr(u)\nPrint WStr(u); \"|\"; w; Len(WStr(u))\n");
  const Outcome built = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(Shell("./main").out, "Grüße|Grüße 5\n");
}

// A truth value has no order and is no text: '<' and its kin with one are
// refused as '+' with one is, and a SELECT on a truth value (Select Case
// True, cases of conditions) refuses a text case as a SELECT on a number
// does. Both passed the checks; the first built as an ordering of -1 and 0
// in a condition and stopped a PRINT at an internal compiler error, the
// second stopped the build in code generation.
TEST_F(NewcomerMessages, ATruthValueIsNeitherOrderedNorSelectedByText) {
  // Lines 1 to 3.
  const std::string decls = "Dim done As Boolean = True\nDim n As Integer = 1\nDim s As String = \"x\"\n";
  ExpectEachLineRefused(decls, {
      {"If done < n Then Print n", "(4,9): error VXA0820: no operator '<' takes these operand types"},
      {"Print done >= False", "(4,12): error VXA0820: no operator '>=' takes these operand types"},
      {"n = n > done", "(4,7): error VXA0820: no operator '>' takes these operand types"},
      {"Select Case True\n  Case s\n    Print 1\nEnd Select",
       "(5,8): error VXA0714: this case value is not the kind the select subject is"},
      {"Select Case done\n  Case 0\n  Case \"yes\"\nEnd Select",
       "(6,8): error VXA0714: this case value is not the kind the select subject is"},
  });
  // Equality and SELECT CASE TRUE over conditions are the truth value's own.
  Write("main.vexa", decls +
                         "Print done = True; done <> (n = 1)\nSelect Case True\n  Case n > 5\n    Print \"big\"\n"
                         "  Case n = 1 AndAlso s = \"x\"\n    Print \"one x\"\nEnd Select\nSelect Case done\n"
                         "  Case 0\n    Print \"no\"\n  Case Else\n    Print \"yes\"\nEnd Select\n");
  const Outcome built = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(Shell("./main").out, "true 0\none x\nyes\n");
}

// A single value passed to a procedure's whole-array parameter, in a call
// statement written without parentheses as in one with them: the build says
// so at the argument, where the statement form passed the checks and
// stopped in code generation at an internal compiler error.
TEST_F(NewcomerMessages, AValueForAnArrayParameterIsTheUsersError) {
  // Lines 1 to 11.
  const std::string decls =
      "Type Pet\n  Age As Integer\nEnd Type\nSub Tally( Items() As Pet )\nEnd Sub\n"
      "Sub Sum( a() As Integer, ByVal n As Integer = 0 )\nEnd Sub\nDim rex As Pet\nDim pets(1 To 2) As Pet\n"
      "Dim n As Integer\nDim q(2) As Integer\n";
  struct Case {
    const char* line;  // line 12
    const char* at;
  } cases[] = {
      {"Tally rex", "(12,7)"},    {"Tally( rex )", "(12,8)"}, {"Tally pets(1)", "(12,11)"},
      {"Sum n", "(12,5)"},        {"Sum 5, 1", "(12,5)"},     {"Sum q(1)", "(12,6)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectRefusedByCheckAndBuild(decls + c.line + "\n", std::string(c.at) +
                                 ": error VXA0641: this parameter takes a whole array, not an element");
  }
  // Whole arrays, named with and without their parentheses, build.
  Write("main.vexa", decls + "Tally pets()\nTally pets\nSum q(), 1\nSum q\nTally( pets )\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A built-in statement written in haste (a part left out, a text where a
// number goes, a literal where a variable goes) is the user's mistake: the
// build says so where the mistake stands, where it used to pass the checks
// and stop in code generation at an internal compiler error.
TEST_F(NewcomerMessages, AStatementWrittenWronglyIsTheUsersError) {
  const std::string decls = "Dim n As Integer\nDim s As String\nDim t As String\n";
  // Lines 4 to 14: a TYPE with a sub and a function method, and b of it.
  const std::string box =
      "Type Box\n  v As Integer\n  Declare Sub Run( )\n  Declare Function Twice( ) As Integer\nEnd Type\n"
      "Sub Box.Run( )\nEnd Sub\nFunction Box.Twice( ) As Integer\n  Return 1\nEnd Function\nDim b As Box\n";
  struct Case {
    std::string line;  // line 4
    std::string at;    // the report's place and text
  } cases[] = {
      {"Line Input \"Name? \"", "(4,20): error VXA0401: expected ';'"},
      {"Input \"Age? \"", "(4,14): error VXA0401: expected ';'"},
      {"If n = 0 Then Input \"Age? \" Else Print n", "(4,29): error VXA0401: expected ';'"},
      {"Line Input \"Name? \";", "(4,21): error VXA0400: expected an expression"},
      {"Input \"Age? \",", "(4,15): error VXA0400: expected an expression"},
      {"Input", "(4,6): error VXA0400: expected an expression"},
      {"Input ;", "(4,8): error VXA0400: expected an expression"},
      {"Line Input #1", "(4,14): error VXA0400: expected an expression"},
      {"Input #1,", "(4,10): error VXA0400: expected an expression"},
      {"Input n,, s", "(4,9): error VXA0400: expected an expression"},
      {"Input 1, n", "(4,7): error VXA0652: a literal cannot be assigned to"},
      {"Input \"Age? \"; 3", "(4,16): error VXA0652: a literal cannot be assigned to"},
      {"Line Input \"Name? \"; \"s\"", "(4,22): error VXA0652: a literal cannot be assigned to"},
      {"Input \"x\"; n + 1",
       "(4,14): error VXA1282: input( ) needs a variable, a field, an element or a dereference here, not an expression"},
      {"Read n + 1",
       "(4,8): error VXA1282: read( ) needs a variable, a field, an element or a dereference here, not an expression"},
      {"Line Input s & t", "(4,14): error VXA1282: line input( ) needs a variable, a field, an element or a dereference "
                           "here, not an expression"},
      {"Input( 1 )", "(4,6): error VXA0652: a literal cannot be assigned to"},
      {"Function f( ) As Integer\n  Return 1\nEnd Function\nf( ) = 3",
       "(7,2): error VXA0932: 'f' returns its result by value, so a call to it cannot be assigned to"},
      {"Function f( ) As Integer\n  Return 1\nEnd Function\nInput f( )",
       "(7,7): error VXA0932: 'f' returns its result by value, so a call to it cannot be assigned to"},
      {"Swap n + 1, n",
       "(4,8): error VXA1282: swap( ) needs a variable, a field, an element or a dereference here, not an expression"},
      {"(n + 1) = 3",
       "(4,1): error VXA1282: let( ) needs a variable, a field, an element or a dereference here, not an expression"},
      {"( s & t ) = \"b\"",
       "(4,1): error VXA1282: let( ) needs a variable, a field, an element or a dereference here, not an expression"},
      {"Input \"x\"; Len(s)",
       "(4,12): error VXA0932: 'Len' returns its result by value, so a call to it cannot be assigned to"},
      {"Len( s ) = 3", "(4,1): error VXA0932: 'Len' returns its result by value, so a call to it cannot be assigned to"},
      {"Swap UCase( s ), t",
       "(4,6): error VXA0932: 'UCase' returns its result by value, so a call to it cannot be assigned to"},
      {"LSet Left( s, 1 ), t",
       "(4,6): error VXA0932: 'Left' returns its result by value, so a call to it cannot be assigned to"},
      {"Function f( ) As Integer\n  Return 1\nEnd Function\nRead f",
       "(7,6): error VXA0939: 'f' is a function: its result can be assigned only inside it"},
      {"Timer = 1", "(4,1): error VXA0939: 'Timer' is a function: its result can be assigned only inside it"},
      {"Input Timer", "(4,7): error VXA0939: 'Timer' is a function: its result can be assigned only inside it"},
      {box + "Read b.Twice",
       "(15,8): error VXA0601: 'Twice' is a function, not a property: call it as 'Twice( ... )' instead of assigning to it"},
      {box + "Swap n, b.Run",
       "(15,11): error VXA0601: 'Run' is a sub, not a property: call it as 'Run( ... )' instead of assigning to it"},
      {"Type Animal\n  Name As String\n  Declare Constructor( )\nEnd Type\nConstructor Animal( )\nEnd Constructor\n"
       "Type Dog Extends Animal\n  Declare Constructor( ByRef o As Const Dog )\nEnd Type\n"
       "Constructor Dog( ByRef o As Const Dog )\n  Base( n )\nEnd Constructor",
       "(14,7): error VXA0891: no constructor of the base takes 1 argument(s)"},
      {"Const Limit = 3\nInput Limit", "(5,7): error VXA0617: cannot modify 'Limit': it is a constant"},
      {"Enum Color\n  Red\nEnd Enum\nRead Color.Red", "(7,11): error VXA0617: cannot modify 'Red': it is a constant"},
      {"Sub Bump( ByRef v As Integer )\nEnd Sub\nConst Size = 2\nBump Size",
       "(7,6): error VXA0699: a const value cannot be passed to a non-const byref parameter"},
      {"Dim a(2) As Integer\nIf a Then Print n", "(5,4): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As Integer\nWhile Not a\nWend",
       "(5,11): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As Integer\nSelect Case a\nCase 1\nEnd Select",
       "(5,13): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As Integer\nFor n = 1 To a\nNext",
       "(5,14): error VXA0649: an array name without a subscript is not a value"},
      {"Function Total( ) As Integer\n  Dim a(2) As Integer\n  Total = a\nEnd Function",
       "(6,11): error VXA0649: an array name without a subscript is not a value"},
      {"Function Total( ) As Integer\n  Dim a(2) As Integer\n  Return a\nEnd Function",
       "(6,10): error VXA0649: an array name without a subscript is not a value"},
      {"Sub Show( ByVal v As Integer )\nEnd Sub\nDim a(2) As Integer\nShow a",
       "(7,6): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As Integer\nPrint Str( a )", "(5,12): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As Integer\nPrint Atan2( 1, a() )",
       "(5,18): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As Integer\nPrint WSpace( a() )",
       "(5,16): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As String\nn = InStrRev( a(), s )",
       "(5,16): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As Integer\nOn a Goto Done\nDone:",
       "(5,4): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As Integer\nPrint a( s )", "(5,10): error VXA0702: a string and a number do not convert into each other"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nDim a(2) As Integer\nPrint a( p )",
       "(9,10): error VXA0738: no conversion between these two types"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nFor n = 1 To p\nNext",
       "(8,14): error VXA0738: no conversion between these two types"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nEnd p", "(8,5): error VXA0738: no conversion between these two types"},
      {"Dim a(2) As String\nt = a(0) & a", "(5,12): error VXA0649: an array name without a subscript is not a value"},
      {"Dim a(2) As String\nIf a = t Then Print n",
       "(5,4): error VXA0649: an array name without a subscript is not a value"},
      {"Sub Tidy( )\nEnd Sub\nInput Tidy",
       "(6,7): error VXA1282: input( ) needs a variable, a field, an element or a dereference here, not an expression"},
      {"Get #1, , n + 1",
       "(4,13): error VXA1282: get( ) needs a variable, a field, an element or a dereference here, not an expression"},
      {"Line Input 1, s", "(4,12): error VXA0702: a string and a number do not convert into each other"},
      {"Line Input \"Name? \"; s, t", "(4,25): error VXA0702: a string and a number do not convert into each other"},
      {"Input #\"1\", n", "(4,8): error VXA0702: a string and a number do not convert into each other"},
      {"Print #\"1\", n", "(4,8): error VXA0702: a string and a number do not convert into each other"},
      {"Write #s, n", "(4,8): error VXA0702: a string and a number do not convert into each other"},
      {"Open \"f.txt\" For Input As #\"1\"",
       "(4,28): error VXA0702: a string and a number do not convert into each other"},
      {"Close #\"1\"", "(4,8): error VXA0702: a string and a number do not convert into each other"},
      {"Seek #1, \"2\"", "(4,10): error VXA0702: a string and a number do not convert into each other"},
      {"Open \"f.txt\" For Reading As #1",
       "(4,18): error VXA0401: expected 'input', 'output', 'append', 'binary' or 'random'"},
      {"Get #1", "(4,7): error VXA0401: expected ','"},
      {"Put #1, 1", "(4,10): error VXA0401: expected ','"},
      {"Get #1,", "(4,8): error VXA0400: expected an expression"},
      {"Seek #1", "(4,8): error VXA0401: expected ','"},
      {"Seek", "(4,5): error VXA0400: expected an expression"},
      {"Seek #1, 2, 3", "(4,11): error VXA0420: expected the end of the statement"},
      {"LSet s", "(4,7): error VXA0401: expected ','"},
      {"On n Goto", "(4,10): error VXA0406: expected an identifier"},
      {"On n Goto First, Second\nFirst:", "(4,18): error VXA0949: there is no label 'Second' in this procedure"},
      {"Restore 10",
       "(4,9): error VXA0944: a line number is not available in the vexa dialect; name the line with a label"},
      {"Const Limit As Integer", "(4,23): error VXA0401: expected '='"},
      {"Const First = 1, Second", "(4,24): error VXA0401: expected '='"},
      {"Data 1, n", "(4,9): error VXA0605: expected a constant expression"},
      {"Data \"a\", s & \"b\"", "(4,11): error VXA0605: expected a constant expression"},
      {"Erase n", "(4,7): error VXA0801: 'erase' does not take these arguments"},
      {"Dim a(1 To 3) As Integer\nErase a(1)", "(5,8): error VXA0801: 'erase' does not take these arguments"},
      {"Error", "(4,6): error VXA0400: expected an expression"},
      {"Error 1, 2", "(4,8): error VXA0420: expected the end of the statement"},
      {"Error \"5\"", "(4,7): error VXA0702: a string and a number do not convert into each other"},
      {"Open 3 For Input As #1", "(4,6): error VXA0702: a string and a number do not convert into each other"},
      {"Name 1 As \"b.txt\"", "(4,6): error VXA0702: a string and a number do not convert into each other"},
      {"Color 1, 2, 3", "(4,11): error VXA0420: expected the end of the statement"},
      {"Color \"red\"", "(4,7): error VXA0702: a string and a number do not convert into each other"},
      {"Width 80, \"25\"", "(4,11): error VXA0702: a string and a number do not convert into each other"},
      {"Screen \"x\"", "(4,8): error VXA0702: a string and a number do not convert into each other"},
      {"Screen 12, \"x\"", "(4,12): error VXA0702: a string and a number do not convert into each other"},
      {"Width( 80, 25 )", "(4,6): error VXA0801: 'width' does not take these arguments"},
      {"Print Chr( \"A\" )", "(4,12): error VXA0928: 'chr' takes a number, not a 'string'"},
      {"t = Space( s )", "(4,12): error VXA0928: 'space' takes a number, not a 'string'"},
      {"t = Mid( s, \"2\" )", "(4,13): error VXA0928: 'mid' takes a number, not a 'string'"},
      {"t = String( \"3\", \"*\" )", "(4,13): error VXA0928: 'string' takes a number, not a 'string'"},
      {"n = InStr( s, 1 )", "(4,15): error VXA0626: 'instr' takes a string"},
      {"Poke( 0, 0 )", "(4,5): error VXA0801: 'poke' does not take these arguments"},
      {"Poke( 0 )", "(4,5): error VXA0801: 'poke' does not take these arguments"},
      {"End \"x\"", "(4,5): error VXA0702: a string and a number do not convert into each other"},
      {"Dim q(\"x\") As Integer", "(4,7): error VXA0702: a string and a number do not convert into each other"},
      {"Dim q(1 To s) As Integer", "(4,12): error VXA0702: a string and a number do not convert into each other"},
      {"Dim q() As Integer\nReDim q(\"x\")",
       "(5,9): error VXA0702: a string and a number do not convert into each other"},
      {"Dim img As Any Ptr\nPut img", "(5,5): error VXA0401: expected '('"},
      {"Get (0, 0)-(10, 10)", "(4,20): error VXA0401: expected ','"},
      {"Put (0, 0),", "(4,12): error VXA0400: expected an expression"},
      {"Mid( \"abc\", 1 ) = s", "(4,6): error VXA0652: a literal cannot be assigned to"},
      {"Mid( s, 1, 1 )", "(4,1): error VXA0874: a value alone is not a statement; expected '='"},
      {"Left( s, 1 )", "(4,1): error VXA0874: a value alone is not a statement; expected '='"},
      {"UCase s", "(4,1): error VXA0874: a value alone is not a statement; expected '='"},
      {"For n = \"1\" To 3\nNext", "(4,9): error VXA0702: a string and a number do not convert into each other"},
      {"For n = 1 To 3 Step \"1\"\nNext",
       "(4,21): error VXA0702: a string and a number do not convert into each other"},
      {"For n = 1 To 3\nNext s", "(5,6): error VXA0421: 'next' without a 'for': no loop is open for 's'"},
      {"For n = 1 To 3\nFor k As Integer = 1 To 2\nNext k, T",
       "(6,9): error VXA0421: 'next' without a 'for': no loop is open for 'T'"},
      {"For n = 1 To 3\nNext 3", "(5,6): error VXA0406: expected an identifier"},
      {"For n = 1 To 3\nFor k As Integer = 1 To 2\nNext k, 3", "(6,9): error VXA0406: expected an identifier"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nInput #1, p",
       "(8,11): error VXA0801: 'input' does not take these arguments"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nRead p\nData 1",
       "(8,6): error VXA0801: 'read' does not take these arguments"},
      {"Dim a(2) As Integer\nInput a()", "(5,7): error VXA0801: 'input' does not take these arguments"},
      {"Dim a(2) As Integer\nRead a\nData 1", "(5,6): error VXA0801: 'read' does not take these arguments"},
      {"Dim pp As Integer Ptr\nInput pp", "(5,7): error VXA0801: 'input' does not take these arguments"},
      {"Dim w As WString * 4\nSwap w, s", "(5,1): error VXA0759: 'swap' needs two operands of the same kind"},
      {"Lock #1", "(4,1): error VXA0801: 'lock' does not take these arguments"},
      {"Dim names(3) As String\nPrint names", "(5,7): error VXA0649: an array name without a subscript is not a value"},
      {"Dim names() As UString\nWrite #1, n, names",
       "(5,14): error VXA0649: an array name without a subscript is not a value"},
      {"Dim lines(3) As String\nLine Input #1, lines",
       "(5,16): error VXA0967: 'line input' reads into a string, and this is a 'string()'"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nOpen p For Input As #1",
       "(8,6): error VXA0738: no conversion between these two types"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nName p As s",
       "(8,6): error VXA0738: no conversion between these two types"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nPrint Using \"###\"; p",
       "(8,20): error VXA0871: a 'Pt' has no printable form; 'print using' cannot take it"},
      {"Dim names(2) As UString\nReDim Preserve names(4)",
       "(5,16): error VXA0723: only a var-len array can be redimensioned"},
      {"Dim code As String * 4\nReDim code(8)", "(5,7): error VXA0695: 'code' is not an array and cannot be redimensioned"},
      {"Unlock #1", "(4,1): error VXA0801: 'unlock' does not take these arguments"},
      {"LSet n = s", "(4,6): error VXA0626: 'lset' takes a string"},
      {"Dim p As Integer Ptr\nRSet p = s", "(5,6): error VXA0626: 'rset' takes a string"},
      {"Dim a(2) As String\nPut #1, , a()",
       "(5,11): error VXA0992: not implemented in this build: file 'put' of a whole array of strings (put its "
       "elements one by one)"},
      {"Dim a() As String\nGet #1, , a()",
       "(5,11): error VXA0992: not implemented in this build: file 'get' of a whole array of strings (get its "
       "elements one by one)"},
      {"Type Rec\n  Nm As String\nEnd Type\nDim r As Rec\nGet #1, , r",
       "(8,11): error VXA0992: not implemented in this build: file 'get' into a 'Rec', which holds strings, dynamic "
       "arrays or a destructor (get its fields one by one)"},
      {"Type Rec\n  Nm As String\nEnd Type\nDim r As Rec\nPut #1, 1, r",
       "(8,12): error VXA0992: not implemented in this build: file 'put' of a 'Rec', which holds strings or dynamic "
       "arrays (put its fields one by one)"},
      {"Type Rec\n  Nm As String\nEnd Type\nType Club\n  Head As Rec\nEnd Type\nDim c(2) As Club\nPut #1, , c()",
       "(11,11): error VXA0992: not implemented in this build: file 'put' of a 'Club', which holds strings or dynamic "
       "arrays (put its fields one by one)"},
      {"Dim p As (Integer, String)\nPut #1, , p",
       "(5,11): error VXA0992: not implemented in this build: file 'put' of a '(integer, string)', which holds strings "
       "or dynamic arrays (put its fields one by one)"},
      {"Dim p As (Integer, Integer)\nPrint Not p", "(5,7): error VXA0820: no operator 'not' takes these operand types"},
      {"Dim p As (Integer, Integer)\nn = -p", "(5,5): error VXA0820: no operator '-' takes these operand types"},
      {"Dim p As (Integer, String)\nPrint p + 1", "(5,9): error VXA0820: no operator '+' takes these operand types"},
      {"Dim p As (Integer, Integer)\nn = 2 * p", "(5,7): error VXA0820: no operator '*' takes these operand types"},
      {"Dim p As (Integer, Integer)\nn = p Mod 2", "(5,7): error VXA0820: no operator 'mod' takes these operand types"},
      {"Dim p As (Integer, Integer)\nn = p \\ 2", "(5,7): error VXA0820: no operator '\\' takes these operand types"},
      {"Dim p As (Integer, String)\nt = p & s", "(5,7): error VXA0820: no operator '&' takes these operand types"},
      {"Dim p As (Integer, Integer)\nSleep p", "(5,1): error VXA0632: no overload of 'sleep' matches these arguments"},
      {"Dim p As (Integer, Integer)\nSleep 1, p",
       "(5,1): error VXA0632: no overload of 'sleep' matches these arguments"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nt = Space( p )",
       "(8,12): error VXA0928: 'space' takes a number, not a 'Pt'"},
      {"Dim p As (Integer, Integer)\nt = Space( p )",
       "(5,12): error VXA0928: 'space' takes a number, not a '(integer, integer)'"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nt = Left( s, p )",
       "(8,14): error VXA0928: 'left' takes a number, not a 'Pt'"},
      {"Dim p As (Integer, Integer)\nt = Mid( s, 1, p )",
       "(5,16): error VXA0928: 'mid' takes a number, not a '(integer, integer)'"},
      {"Dim p As (Integer, Integer)\nt = String( p, \"*\" )",
       "(5,13): error VXA0928: 'string' takes a number, not a '(integer, integer)'"},
      {"Dim p As (Integer, Integer)\nt = Chr( p )",
       "(5,10): error VXA0928: 'chr' takes a number, not a '(integer, integer)'"},
      {"Dim p As (Integer, Integer)\nPrint Abs( p )",
       "(5,10): error VXA0928: 'abs' takes a number, not a '(integer, integer)'"},
      {"Dim p As (Integer, Integer)\nPrint Atan2( 1, p )",
       "(5,12): error VXA0928: 'atan2' takes a number, not a '(integer, integer)'"},
      {"Dim p As (Integer, Integer)\nt = Hex( p )",
       "(5,8): error VXA0928: 'hex' takes a number, not a '(integer, integer)'"},
      {"Dim p As (Integer, Integer)\nn = CInt( p )",
       "(5,9): error VXA0890: 'cint' cannot convert a '(integer, integer)'"},
      {"Dim p As (Integer, Integer)\nn = Cast( Integer, p )",
       "(5,5): error VXA0890: 'cast' cannot convert a '(integer, integer)'"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nn = InStr( s, p )",
       "(8,15): error VXA0626: 'instr' takes a string"},
      {"Dim p As Integer Ptr\nn = InStr( p, s )", "(5,12): error VXA0626: 'instr' takes a string"},
      {"Dim p As (Integer, Integer)\nn = InStr( 1, s, p )", "(5,18): error VXA0626: 'instr' takes a string"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nn = InStr( p, s, t )",
       "(8,12): error VXA0928: 'instr' takes a number, not a 'Pt'"},
      {"n = InStrRev( s, 1 )", "(4,18): error VXA0626: 'instrrev' takes a string"},
      {"Dim p As (Integer, Integer)\nn = p", "(5,1): error VXA0738: no conversion between these two types"},
      {"Dim p As (Integer, Integer)\nDim b As Boolean = p",
       "(5,5): error VXA0738: no conversion between these two types"},
      {"Dim p As (Integer, Integer)\nn += p", "(5,1): error VXA0820: no operator '+=' takes these operand types"},
      {"Dim p As (Integer, String)\ns &= p", "(5,1): error VXA0820: no operator '&=' takes these operand types"},
      {"Dim p As (Integer, Integer)\nSelect Case n\nCase 1 To p\nEnd Select",
       "(6,11): error VXA0714: this case value is not the kind the select subject is"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nSelect Case s\nCase p\nEnd Select",
       "(9,6): error VXA0714: this case value is not the kind the select subject is"},
      {"Dim p As (Integer, Integer)\nPoke p, 1", "(5,6): error VXA0738: no conversion between these two types"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nPoke Integer, @n, p",
       "(8,19): error VXA0738: no conversion between these two types"},
      {"Poke \"a\", 1", "(4,6): error VXA0702: a string and a number do not convert into each other"},
      {"Dim p As (Integer, Integer)\nLock #1, 1 To p", "(5,15): error VXA0738: no conversion between these two types"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nUnlock #1, p",
       "(8,12): error VXA0738: no conversion between these two types"},
      {"Dim p As (Integer, Integer)\nView Print 1 To p",
       "(5,17): error VXA0738: no conversion between these two types"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nPut #1, p, n",
       "(8,9): error VXA0738: no conversion between these two types"},
      {"Get #1, \"2\", n", "(4,9): error VXA0702: a string and a number do not convert into each other"},
      {"t = Chr( 65, \"B\" )", "(4,14): error VXA0928: 'chr' takes a number, not a 'string'"},
      {"Dim p As (Integer, Integer)\nt = Chr( 65, p, 66 )",
       "(5,14): error VXA0928: 'chr' takes a number, not a '(integer, integer)'"},
      {"Dim a(2) As Integer\nn = UBound( a, \"1\" )", "(5,16): error VXA0928: 'ubound' takes a number, not a 'string'"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nDim q As Any Ptr = Allocate( p )",
       "(8,30): error VXA0928: 'allocate' takes a number, not a 'Pt'"},
      {"Dim p As (Integer, Integer)\nn = Peek( Integer, p )",
       "(5,20): error VXA0928: 'peek' takes a number, not a '(integer, integer)'"},
      {"Print 5 \\ 0.4", "(4,9): error VXA0671: division by a constant zero"},
      {"n = n Mod -0.5", "(4,7): error VXA0671: division by a constant zero"},
      {"Const Tenth = 0.1\nn \\= Tenth", "(5,1): error VXA0671: division by a constant zero"},
      {"Dim p As (Integer, String)\nIf p Then Print n",
       "(5,4): error VXA0966: a condition needs a number or a pointer, and this is a '(integer, string)'"},
      {"Dim p As (Integer, Integer)\nWhile p\nWend",
       "(5,7): error VXA0966: a condition needs a number or a pointer, and this is a '(integer, integer)'"},
      {"Dim p As (Integer, Integer)\nSelect Case p\nCase 1\n  Print n\nEnd Select",
       "(5,13): error VXA0964: 'select case' cannot take a '(integer, integer)'; select on a field or a conversion "
       "of it"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nPrint Tab(p); n",
       "(8,11): error VXA0928: 'tab' takes a number, not a 'Pt'"},
      {"Print s; TAB( s ); n", "(4,15): error VXA0928: 'tab' takes a number, not a 'string'"},
      {"Dim a(2) As Integer\nPrint Spc(a); n", "(5,11): error VXA0649: an array name without a subscript is not a value"},
      {"Dim names(2) As String\nOpen names For Input As #1",
       "(5,6): error VXA0649: an array name without a subscript is not a value"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nKill p",
       "(8,6): error VXA0698: this argument does not convert to the parameter's type"},
      {"Type Pt\n  x As Integer\nEnd Type\nDim p As Pt\nSub Show( ByVal v As String )\nEnd Sub\nShow p",
       "(10,6): error VXA0698: this argument does not convert to the parameter's type"},
      {"Kill 5", "(4,6): error VXA0698: this argument does not convert to the parameter's type"},
      {"Declare Function printf CDecl ( ByVal fmt As ZString Ptr, ... ) As Long\nDim a(2) As Integer\n"
       "printf( \"%p\", a() )",
       "(6,16): error VXA0649: an array name without a subscript is not a value"},
      {"Declare Function printf CDecl ( ByVal fmt As ZString Ptr, ... ) As Long\nDim a(2) As Integer\n"
       "printf \"%d %d\", n, a",
       "(6,20): error VXA0649: an array name without a subscript is not a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectRefusedByCheckAndBuild(decls + c.line + "\n", c.at);
  }
  // The forms written rightly build.
  Write("main.vexa", decls + "Const Limit As Integer = 3\nData 1, \"a\", -2.5, Limit * 2\n"
                     "If n = 1 Then\n  Line Input \"Name? \"; s\n  Line Input \"Name? \", s\n  Line Input s\n"
                     "  Input \"Age? \"; n\n  Input n, s\n  Input ; n\n"
                     "  Open \"f.txt\" For Binary Access Read As #1\n  Close\n"
                     "  Open \"f.txt\" For Input As #1\n  Line Input #1, s\n  Line Input #1, s, 10\n  Input #1, n, s\n"
                     "  Seek #1, 1\n  Lock #1, 2\n  Unlock #1, 2 To 7\n  Print #1, n\n  Write #1, n\n  Close #1\n"
                     "  For n = 1 To 3\n    For k As Integer = 1 To 2\n    Next k, N\n"
                     "  For n = 1 To 3 Step 1\n  Next n\n"
                     "  Get #1, , n\n  Put #1, 1, n\n  LSet s, t\n  RSet s = t\n  On n Goto Done\n  Restore\n"
                     "  Dim a(1 To 3) As Integer\n  Erase a\n  Mid( s, 1, 1 ) = t\n  Color 1, 2\n  Width 80, 25\n"
                     "  Open Err For Output As #2\n  Dim img As Any Ptr\n  Get (0, 0)-(10, 10), img\n"
                     "  Put (0, 0), img, PSet\n  Name s As t\n  Print Left( s, 1 ); UCase( s )\n  Sleep 1\n  Error 5\n"
                     "  Input ( n )\n  Read ( n )\n  Width( 80 )\n  Screen 12, 8\n  Dim q(1 To n, 2) As Integer\n"
                     "  t = Mid( s, 2, 1 ) & String( 2, \"*\" ) & Space( n ) & Chr( 65 )\n  n = InStr( s, t )\n"
                     "  ( n ) = 3\n  Dim pn As Integer Ptr = @n\n  Peek( Integer, pn ) = 4\n  Input Peek( Integer, pn )\n"
                     "  Poke Integer, img, n\n  Poke img, 1\n  View Print 1 To 20\n  Get #1, 1, n, 1\n"
                     "  For n = 1 To 2 : Next : Print n\n  End 3\n"
                     "  Print Tab( n ); Spc( n + 1 ); s\n  Kill s\n  Kill \"old\" & s\n"
                     "End If\nData 1\nDone:\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// LSET and RSET written with '=' place text; they compare nothing. A record
// or a number on either side is refused as what it is, not as a comparison
// the user never wrote, which is how `LSET rec2 = rec1`, a habit of older
// dialects, used to be answered.
TEST_F(NewcomerMessages, LsetOfARecordOrANumberIsNoComparison) {
  const std::string decls =
      "Type Rec\n  a As String * 4\nEnd Type\nDim x As Rec, y As Rec\nDim n As Integer\nDim s As String\n";
  const LineCase cases[] = {
      {"LSet y = x", "(7,6): error VXA0626: 'lset' takes a string"},
      {"RSet y, x", "(7,6): error VXA0626: 'rset' takes a string"},
      {"LSet n = \"ab\"", "(7,6): error VXA0626: 'lset' takes a string"},
      {"LSet s = x", "(7,10): error VXA0626: 'lset' takes a string"},
      {"RSet s = 5", "(7,10): error VXA0626: 'rset' takes a string"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectRefusedByCheckAndBuild(decls + c.line + "\n", c.at);
    const Outcome r = Vexa({"--check", "main.vexa"});
    EXPECT_EQ(r.err.find("compares"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no operator"), std::string::npos) << r.err;
  }
  // A comparison of two records is still one.
  ExpectRefusedByCheckAndBuild(decls + "Print x = y\n", "(7,9): error VXA0720: no operator = compares this type");
}

// The points, sizes, colours and styles of the graphics statements are
// numbers, and DRAW's commands and DRAW STRING's text are text: a record, a
// tuple or a whole array there is refused where it stands, as it is for
// the other statements' numbers, not at an internal compiler error.
TEST_F(NewcomerMessages, AGraphicsStatementsNumberGivenARecordIsTheUsersError) {
  // Lines 1 to 9; the statement is line 10.
  const std::string decls =
      "Type Pt\n  x As Integer\n  y As Integer\nEnd Type\nDim p As Pt\nDim t As (Integer, Integer)\n"
      "Dim a(3) As Integer\nDim img As Any Ptr\nDim n As Integer\n";
  const std::string record = ": error VXA0738: no conversion between these two types";
  const std::string array = ": error VXA0649: an array name without a subscript is not a value";
  ExpectEachLineRefused(decls, {
      {"PSet (t, 3), 4", "(10,7)" + record},
      {"PSet (3, 3), p", "(10,14)" + record},
      {"PReset Step (p, 3)", "(10,14)" + record},
      {"PSet img, (a, 1)", "(10,12)" + array},
      {"Line (0, 0)-(1, p), 2, B", "(10,17)" + record},
      {"Line -(2, 2), 1, , t", "(10,20)" + record},
      {"Circle (1, 1), p", "(10,16)" + record},
      {"Circle (1, 1), 2, 3, , , t", "(10,26)" + record},
      {"Paint (1, 1), t", "(10,15)" + record},
      {"Paint (1, 1), \"ab\", p", "(10,21)" + record},
      {"Window Screen (0, 0)-(p, 1)", "(10,23)" + record},
      {"View (0, 0)-(1, 1), p", "(10,21)" + record},
      {"Draw p", "(10,6)" + record},
      {"Draw 5", "(10,6): error VXA0702: a string and a number do not convert into each other"},
      {"Draw String (p, 1), \"x\"", "(10,14)" + record},
      {"Draw String (1, 1), t", "(10,21)" + record},
      {"Draw String (1, 1), \"x\", p", "(10,26)" + record},
      {"Get (0, 0)-(t, 1), img", "(10,13)" + record},
      {"Put (p, 0), img, PSet", "(10,6)" + record},
      {"Put (0, 0), img, Alpha, t", "(10,25)" + record},
      // A custom blend's procedure given as a number, a text or a record.
      {"Put (0, 0), img, Custom, 5", "(10,26)" + record},
      {"Put (0, 0), img, Custom, \"Mix\"", "(10,26)" + record},
      {"Draw String (1, 1), \"x\", , , Custom, p", "(10,38)" + record},
      {"Draw String (1, 1), \"x\", , , Custom, a", "(10,38)" + array},
      {"Palette 1, p", "(10,12)" + record},
      {"Palette Get t, n", "(10,13)" + record},
  });
  // The forms written rightly build: numbers, a pattern's text, and a
  // record that converts to a number.
  Write("main.vexa",
        decls +
            "Type Level\n  n As Integer\n  Declare Operator Cast( ) As Integer\nEnd Type\n"
            "Operator Level.Cast( ) As Integer\n  Return n\nEnd Operator\nDim lv As Level\n"
            "ScreenRes 64, 64\nPSet (1, 2), 3\nPReset Step (1, 1)\nPSet (lv, lv), lv\nLine (0, 0)-(5, 5), 2, BF\n"
            "Line -(9, 9), 1, , &HFF00\nCircle (5, 5), 3, 2, 0, 3.14, 0.5, F\nPaint (1, 1), \"ab\", 2\n"
            "Paint (1, 1), 3, 2\nWindow (0, 0)-(1, 1)\nView (0, 0)-(9, 9), 1, 2\nDraw \"u2 r2\"\n"
            "Draw String (1, 1), \"x\", 2\nimg = ImageCreate( 4, 4 )\nGet (0, 0)-(3, 3), img\n"
            "Put (0, 0), img, Alpha, 128\nPalette 1, 2\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// What DRAW STRING takes after its blend mode depends on the mode: ALPHA
// and ADD one alpha value, CUSTOM a blender and its parameter, the others
// nothing. A value the mode does not use, and a DRAW or DRAW STRING with
// nothing to draw, are refused where they are written, never left to stop
// the build inside the compiler.
TEST_F(NewcomerMessages, DrawStringValuesItsModeDoesNotTakeAreTheUsersError) {
  // Lines 1 to 5; the statement is line 6.
  const std::string decls =
      "Function Mix Cdecl( ByVal s As ULong, ByVal d As ULong, ByVal p As Any Ptr ) As ULong\n  Return s\n"
      "End Function\nDim fnt As Any Ptr\nDim n As Integer = 90\n";
  const std::string noValue = ": error VXA1323: DRAW STRING takes a value after its blend mode only with ALPHA or ADD "
                              "(an alpha value) or CUSTOM (a blender procedure)";
  const std::string noSecond = ": error VXA1324: DRAW STRING takes a second value after its blend mode only with "
                               "CUSTOM (the parameter its blender is given)";
  ExpectEachLineRefused(decls, {
      {"Draw String (1, 1), \"x\", , fnt, PSet, 5", "(6,39)" + noValue},
      {"Draw String (1, 1), \"x\", , fnt, Xor, n + 1", "(6,38)" + noValue},
      {"Draw String (1, 1), \"x\", , fnt, Trans, n", "(6,40)" + noValue},
      {"Draw String (1, 1), \"x\", , , PReset, 5", "(6,38)" + noValue},
      {"Draw String (1, 1), \"x\", , fnt, , n", "(6,35)" + noValue},
      {"Draw String (1, 1), \"x\", , fnt, Alpha, 90, fnt", "(6,44)" + noSecond},
      {"Draw String (1, 1), \"x\", , fnt, Add, , (n)", "(6,40)" + noSecond},
      {"Draw String (1, 1)", "(6,19): error VXA0401: expected ','"},
      {"Draw String fnt, Step(1, 1)", "(6,28): error VXA0401: expected ','"},
      {"Draw", "(6,5): error VXA0400: expected an expression"},
  });
  // Each mode with what it takes, a literal or a variable, builds.
  Write("main.vexa",
        decls +
            "ScreenRes 64, 64, 32\nfnt = ImageCreate( 8, 8 )\nDraw String (1, 1), \"x\", , fnt, PSet\n"
            "Draw String (1, 1), \"x\", , fnt, Alpha\nDraw String (1, 1), \"x\", , fnt, Alpha, 90\n"
            "Draw String (1, 1), \"x\", , fnt, Alpha, n\nDraw String (1, 1), \"x\", 3, fnt, Add, n\n"
            "Draw String (1, 1), \"x\", , fnt, Custom, @Mix\nDraw String (1, 1), \"x\", , fnt, Custom, @Mix, @n\n"
            "Put (0, 0), fnt, PSet, n\nPut (0, 0), fnt, Add, 128\nPut (0, 0), fnt, Custom, @Mix, @n\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A default is read again where an importer's call stands, from the
// module's interface, which carries none of the module's private names; a
// module whose exported procedure has a default naming one is refused at
// that name, rather than its importers at a line of the interface.
TEST_F(NewcomerMessages, AnExportedDefaultNamingAPrivateNameIsRefusedInTheModule) {
  ASSERT_EQ(std::system(("mkdir -p " + vexatest::Quote(dir_ + "/Clock")).c_str()), 0);
  const std::string head =
      "#module \"Clock\"\nDim Shared counter As Integer = 100\nPrivate Const Start = 7\n"
      "Private Function NextStamp( ) As Integer\n  counter += 1\n  Return counter\nEnd Function\n";
  struct Case {
    const char* what;
    std::string rest;  // the module's lines after `head`, from line 8
    std::string want;  // "" when the module and its importer build
    std::string use = "Print 1\n";  // the importer's lines after its #import
  } cases[] = {
      {"a private function called by a public one's default",
       "Public Function Stamp( ByVal s As Integer = NextStamp( ) ) As Integer\n  Return s\nEnd Function\n",
       "Clock/Clock.vexa(8,45): error VXA0868: 'NextStamp' is module-private but appears in the public declaration "
       "of 'Stamp'\n"},
      {"a private constant inside a sum, in a procedure written without PUBLIC",
       "Sub Wind( ByVal n As Integer = Start * 2 + 1 )\n  Print n\nEnd Sub\n",
       "Clock/Clock.vexa(8,32): error VXA0868: 'Start' is module-private but appears in the public declaration "
       "of 'Wind'\n"},
      {"a method of a public type",
       "Public Type Dial\n  v As Integer\n  Declare Sub Turn( ByVal by As Integer = Start )\nEnd Type\n"
       "Sub Dial.Turn( ByVal by As Integer = Start )\n  v += by\nEnd Sub\n",
       "Clock/Clock.vexa(10,43): error VXA0868: 'Start' is module-private but appears in the public declaration "
       "of 'Dial.Turn'\n"},
      {"a public function declared apart from its body",
       "Public Declare Function Wound( ByVal n As Integer = Start ) As Integer\n"
       "Public Function Wound( ByVal n As Integer = Start ) As Integer\n  Return n\nEnd Function\n",
       "Clock/Clock.vexa(8,53): error VXA0868: 'Start' is module-private but appears in the public declaration "
       "of 'Wound'\n"},
      {"a private procedure's own default", "Private Function Tick( ByVal s As Integer = NextStamp( ) ) As Integer\n"
       "  Return s\nEnd Function\nPublic Function Now( ) As Integer\n  Return Tick( )\nEnd Function\n", "",
       "Print Clock.Now( )\n"},
      // The type is copied whole into the interface, its private part too.
      {"a type's private constant in its own method's default",
       "Public Type Dial\n Private:\n  Const Notch = 5\n Public:\n  v As Integer\n"
       "  Declare Sub Turn( ByVal by As Integer = Notch )\nEnd Type\nSub Dial.Turn( ByVal by As Integer = Notch )\n"
       "  v += by\nEnd Sub\n", "", "Dim d As Clock.Dial\nd.Turn( )\nPrint d.v\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("Clock/Clock.vexa", head + c.rest);
    Write("main.vexa", "#import \"./Clock\"\n" + c.use);
    const Outcome r = Vexa({"--check", "main.vexa"});
    if (c.want.empty()) {
      EXPECT_EQ(r.code, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.want), std::string::npos) << r.err;
    // Once, at the declaration the interface carries, not again at a body.
    size_t reports = 0;
    for (size_t at = r.err.find("VXA0868"); at != std::string::npos; at = r.err.find("VXA0868", at + 1)) ++reports;
    EXPECT_EQ(reports, 1u) << r.err;
    EXPECT_EQ(r.err.find(".vxi"), std::string::npos) << r.err;
  }
}

// A result assigned where the code gives none: a SUB assigning its own
// name as a FUNCTION gives its result, FUNCTION = in a SUB or outside every
// procedure, a property setter or an operator without a result type. Each
// is the program's error at the name assigned, where it used to pass the
// checks and stop the build at an internal compiler error.
TEST_F(NewcomerMessages, AResultSetWhereThereIsNoneIsTheUsersError) {
  const std::string why = " has no result, so '%' cannot be assigned to; only a function, or a property or operator "
                          "with a result type, returns a value";
  auto Said = [&](const std::string& at, const std::string& code, const std::string& written) {
    std::string text = why;
    text.replace(text.find('%'), 1, written);
    return at + ": error VXA1325: " + code + text;
  };
  const std::string box = "Type Box\n  v As Integer\n  Declare Sub Run( )\n"
                          "  Declare Property Size( ByVal x As Integer )\n  Declare Operator Let( ByVal n As Integer )\n"
                          "End Type\n";  // lines 1 to 6
  struct Case {
    std::string source;
    std::string want;
  } cases[] = {
      {"Sub Tally( )\n  Tally = 3\nEnd Sub\nTally\n", Said("(2,3)", "the sub 'Tally'", "Tally")},
      {"SUB TALLY( BYVAL N AS INTEGER )\n  IF N > 0 THEN TALLY += N\nEND SUB\nTALLY 2\n",
       Said("(2,17)", "the sub 'TALLY'", "TALLY")},
      {"Declare Sub Tally( )\nTally( )\nSub Tally( )\n  Function = 3\nEnd Sub\n",
       Said("(4,3)", "the sub 'Tally'", "Function")},
      {"Dim n As Integer = 2\nFUNCTION = n\n", Said("(2,1)", "code outside every procedure", "FUNCTION")},
      {"Namespace Geo\n  Sub Tally( )\n    Tally = 1\n  End Sub\nEnd Namespace\nGeo.Tally\n",
       Said("(3,5)", "the sub 'Tally'", "Tally")},
      {box + "Sub Box.Run( )\n  Run = v\nEnd Sub\n", Said("(8,3)", "the sub 'Run'", "Run")},
      {box + "Property Box.Size( ByVal x As Integer )\n  Size = x\nEnd Property\n",
       Said("(8,3)", "the property setter 'Size'", "Size")},
      {box + "Operator Box.Let( ByVal n As Integer )\n  Operator = n\nEnd Operator\n",
       Said("(8,3)", "the operator 'Let'", "Operator")},
      {"Sub Show(Of T)( ByVal v As T )\n  Show = v\nEnd Sub\nShow( 1 )\n", Said("(2,3)", "the sub 'Show'", "Show")},
      {"Dim f As Sub( ) = Sub( )\n  Function = 1\nEnd Sub\nf( )\n", Said("(2,3)", "the 'sub( ... )'", "Function")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ExpectRefusedByCheckAndBuild(c.source, c.want);
  }
  // A SUB assigned as a value from outside it is told to be called.
  ExpectRefusedByCheckAndBuild("Sub Tally( )\nEnd Sub\nTally = 3\n",
                               "(3,1): error VXA0601: 'Tally' is a sub, not a property: call it as 'Tally( ... )' "
                               "instead of assigning to it");
  // Where there is a result, each way of setting it builds.
  Write("main.vexa",
        "Function Twice( ByVal n As Integer ) As Integer\n  Twice = n\n  Twice += n\nEnd Function\n"
        "Function Pick(Of T)( ByVal a As T ) As T\n  Pick = a\nEnd Function\n"
        "Type Cell\n  v As Integer\n  Declare Property Size( ) As Integer\nEnd Type\n"
        "Property Cell.Size( ) As Integer\n  Size = v\nEnd Property\n"
        "Operator + ( ByRef a As Cell, ByRef b As Cell ) As Integer\n  Operator = a.v + b.v\nEnd Operator\n"
        "Print Twice( 2 ); Pick( 3 ); Pick( \"x\" )\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A procedure defined inside another, as other languages nest them, is
// refused where it is defined, where it used to pass the checks and fail
// the build at the link ("undefined symbol"). Anonymous procedures inside a
// procedure build.
TEST_F(NewcomerMessages, AProcedureInsideAProcedureIsRefusedWhereItIsDefined) {
  const std::string why = ", and a procedure cannot be: define it outside every procedure, at module level, in a "
                          "namespace or as a method of a type";
  struct Case {
    std::string source;
    std::string want;
  } cases[] = {
      {"Sub Outer( )\n  Sub Inner( )\n    Print 1\n  End Sub\n  Inner\nEnd Sub\nOuter\n",
       "(2,3): error VXA1326: 'Inner' is defined inside 'Outer'" + why},
      {"FUNCTION TOTAL( ) AS INTEGER\n  FUNCTION PART( ) AS INTEGER\n    RETURN 1\n  END FUNCTION\n"
       "  RETURN PART( ) + 1\nEND FUNCTION\nPRINT TOTAL( )\n",
       "(2,3): error VXA1326: 'PART' is defined inside 'TOTAL'" + why},
      {"Type Box\n  v As Integer\n  Declare Sub Run( )\nEnd Type\nSub Box.Run( )\n  Function Twice( ) As Integer\n"
       "    Return 2 * v\n  End Function\nEnd Sub\n",
       "(6,3): error VXA1326: 'Twice' is defined inside 'Run'" + why},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ExpectRefusedByCheckAndBuild(c.source, c.want);
  }
  // A method in the body of a type declared in a procedure: the type is
  // told it cannot have methods, and the method is not told to be one.
  Write("local.vexa", "Sub Outer( )\n  Type Counter\n    N As Integer\n    Sub Bump( )\n      N += 1\n    End Sub\n"
                      "  End Type\n  Dim c As Counter\n  c.Bump( )\nEnd Sub\nOuter\n");
  const Outcome local = Vexa({"--check", "local.vexa"});
  EXPECT_NE(local.err.find("local.vexa(2,3): error VXA0619: 'counter' is declared inside a procedure and cannot have "
                           "methods"),
            std::string::npos)
      << local.err;
  EXPECT_EQ(local.err.find("VXA1326"), std::string::npos) << local.err;
  Write("main.vexa",
        "Sub Outer( )\n  Dim f As Function( ByVal n As Integer ) As Integer = Function( ByVal n As Integer ) As Integer\n"
        "    Return n * 2\n  End Function\n  Dim g As Sub( ) = Sub( )\n    Print \"g\"\n  End Sub\n  g( )\n"
        "  Print f( 3 )\nEnd Sub\nOuter\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A number given as a record result, by the function's own name as by
// FUNCTION = and RETURN, does not convert: the build says so at the
// statement, where the name's form passed the checks and stopped at an
// internal compiler error.
TEST_F(NewcomerMessages, ANumberForARecordResultDoesNotConvert) {
  // Lines 1 to 3; the function is lines 4 to 6.
  const std::string decls = "Type Pt\n  x As Integer\nEnd Type\n";
  const std::string noConversion = ": error VXA0738: no conversion between these two types";
  for (const char* body : {"  Origin = 3\n", "  Function = 3\n", "  ORIGIN = 3\n", "  Return 3\n"}) {
    SCOPED_TRACE(body);
    const std::string at = std::string(body).find("Return") != std::string::npos ? "(5,10)" : "(5,3)";
    ExpectRefusedByCheckAndBuild(decls + "Function Origin( ) As Pt\n" + body + "End Function\nPrint Origin( ).x\n",
                                 at + noConversion);
  }
  // A record, and a number into the record's field, build.
  Write("main.vexa", decls + "Function Origin( ) As Pt\n  Dim p As Pt\n  Origin = p\n  Origin.x = 3\n"
                             "End Function\nPrint Origin( ).x\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// Mistakes made in a program of types and classes, as someone used to an
// object language writes it: each is reported at its line by the checks and
// by a build through code generation alike, where some used to pass the
// checks in silence and stop the build at an internal compiler error.
// A generic instance is named in a message as the generic's declaration
// writes it, with its type arguments: never by the compiler's own name for
// it (stack<8>), nor lower-cased.
TEST_F(NewcomerMessages, AGenericInstanceIsNamedAsTheGenericIsWritten) {
  ExpectEachLineRefused(
      "Type Point\n  x As Integer\nEnd Type\nType Stack(Of T)\n  count As Integer\n"
      "  Declare Constructor(ByVal p As ZString Ptr)\nEnd Type\nConstructor Stack(Of T)(ByVal p As ZString Ptr)\n"
      "End Constructor\nDim u As UString = \"x\"\n",
      {
          {"Dim s As Stack(Of Integer) = u",
           "(11,30): error VXA0806: 's' cannot be initialized from a ustring: no constructor of 'Stack( of integer )' "
           "takes one, and a ustring does not convert to 'zstring ptr' here"},
          {"Dim t As (Stack(Of Point), Integer) = (5, 6)",
           "(11,40): error VXA0831: a 'integer' does not convert to the tuple element 'Stack( of Point )'"},
      });
}

TEST_F(NewcomerMessages, AMistakeInAnObjectProgramIsReportedWhereItStands) {
  struct Case {
    const char* what;
    std::string source;          // main.vexa
    std::vector<std::string> want;  // lines the report holds, each whole
  } cases[] = {
      {"a misspelt field type in a generic type, used with two arguments",
       "Type Stack(Of T)\n  items(Any) As T\n  Count As Integr\nEnd Type\nDim a As Stack(Of Integer)\n"
       "Dim b As Stack(Of String)\na.Count = 1\nPrint a.Count\n",
       {"main.vexa(3,12): error VXA0808: the type 'Integr' is not declared"}},
      {"a misspelt type of a static member of a generic type",
       "Type Cell\n  n As Integer\nEnd Type\nType Box(Of T)\n  v As T\n  Static first As Cel\nEnd Type\n"
       "Box(Of Integer).first.n = 1\nPrint Box(Of Integer).first.n\n",
       {"main.vexa(6,19): error VXA0808: the type 'Cel' is not declared"}},
      {"a generic function called without its argument, with and without its type argument",
       "Function Largest(Of T)(ByVal a As T, ByVal b As T) As T\n  If a > b Then Return a\n  Return b\n"
       "End Function\nPrint Largest()\nDim n As Integer = Largest(Of Integer)(4)\n",
       {"main.vexa(5,14): error VXA0809: cannot infer the type arguments of 'Largest'; write them, as 'Largest( of "
        "... )( ... )'",
        "main.vexa(6,39): error VXA0776: argument 2 of 'Largest' is left out, and it has no default"}},
      {"a misspelt constraint of a generic type and of a generic function, each used",
       "Interface IShow\n  Declare Function Show() As String\nEnd Interface\nType Box(Of T As IShw)\n  v As T\n"
       "End Type\nDim b As Box(Of Integer)\nFunction Pick(Of T As IShwo)(ByVal a As T) As T\n  Return a\n"
       "End Function\nPrint Pick(5)\n",
       {"main.vexa(4,18): error VXA0808: the type 'IShw' is not declared",
        "main.vexa(8,23): error VXA0808: the type 'IShwo' is not declared"}},
      {"a method defined with a parameter its declaration lacks, before the right body",
       "Type Shape\n  w As Double\n  Declare Sub Resize(ByVal k As Double)\nEnd Type\n"
       "Sub Shape.Resize(ByVal k As Double, ByVal keep As Boolean)\n  w *= k\nEnd Sub\n"
       "Sub Shape.Resize(ByVal k As Double)\n  w *= k\nEnd Sub\nDim s As Shape\ns.Resize(2)\n",
       {"main.vexa(5,1): error VXA0796: no declaration of 'Resize' matches this definition",
        "main.vexa(3,11): note: declared here"}},
      {"a property's getter defined, only its setter declared",
       "Type Grid\n  cell As Double\n  Declare Property Item(ByVal i As Integer, ByVal v As Double)\nEnd Type\n"
       "Property Grid.Item(ByVal i As Integer) As Double\n  Return cell\nEnd Property\n"
       "Property Grid.Item(ByVal i As Integer, ByVal v As Double)\n  cell = v\nEnd Property\n"
       "Dim g As Grid\ng.Item(1) = 2.5\nPrint g.Item(1)\n",
       {"main.vexa(5,1): error VXA0796: no declaration of 'Item' matches this definition"}},
      {"an interface without its END INTERFACE, a class implementing it after",
       "Interface IShape\n  Declare Function Area() As Double\n\nClass Square\n  Implements IShape\n  Side As Double\n"
       "  Declare Function Area() As Double Implements IShape.Area\nEnd Class\n"
       "Function Square.Area() As Double\n  Return Side * Side\nEnd Function\n",
       {"main.vexa(4,1): error VXA0405: expected 'end INTERFACE'", "main.vexa(1,1): note: unclosed 'INTERFACE' opened here"}},
      {"a NEW stored in a value, and a number, of a type whose base alone has constructors",
       "Type Animal Extends Object\n  Name As String\n  Declare Constructor()\nEnd Type\nConstructor Animal()\n"
       "End Constructor\nType Dog Extends Animal\nEnd Type\nDim rex As Dog = New Dog()\nDim fido As Dog = 3\n"
       "Dim ok As Dog Ptr = New Dog\n",
       {"main.vexa(9,5): error VXA0738: no conversion between these two types",
        "main.vexa(10,5): error VXA0738: no conversion between these two types"}},
      {"a constructor that calls this( ... ), and a method that calls base( ... ), as in other languages",
       "Type Account Extends Object\n  Balance As Double\n  Declare Constructor(ByVal start As Double = 0)\nEnd Type\n"
       "Constructor Account(ByVal start As Double = 0)\n  Balance = start\nEnd Constructor\n"
       "Type Savings Extends Account\n  Declare Constructor()\n  Declare Sub Reset()\nEnd Type\n"
       "Constructor Savings()\n  This(10)\nEnd Constructor\nSub Savings.Reset()\n  Base(0)\nEnd Sub\n"
       "Dim s As Savings\ns.Reset()\n",
       {"main.vexa(13,7): error VXA0772: this expression is not a procedure pointer and cannot be called",
        "main.vexa(16,3): error VXA0982: 'base( )' must be the first statement of the constructor"}},
      {"operators of values declared without their result type, then used",
       "Type Money\n  Cents As LongInt\nEnd Type\nOperator + (ByRef a As Money, ByRef b As Money)\n"
       "End Operator\nOperator = (ByRef a As Money, ByRef b As Money)\nEnd Operator\nDim p As Money\n"
       "Dim q As Money = p + p\nIf p = q Then Print \"same\"\n",
       {"main.vexa(4,1): error VXA0401: expected 'as'",
        "  note: operator '+' gives a value: write its type after the parameters, 'as' and the type",
        "main.vexa(6,1): error VXA0401: expected 'as'"}},
      {"a field reached through its type's name, outside and inside a method; sizeof may ask it",
       "Type Pt\n  X As Integer\n  Declare Sub Show()\nEnd Type\nSub Pt.Show()\n  Print Pt.X\nEnd Sub\n"
       "Pt.X = 3\nPrint Pt.X; SizeOf(Pt.X); Len(Pt.X)\nDim y As TypeOf(Pt.X)\n",
       {"main.vexa(6,11): error VXA0999: 'X' is not a static member; call it through an object of its type",
        "main.vexa(8,3): error VXA0999: 'X' is not a static member; call it through an object of its type",
        "main.vexa(9,9): error VXA0999: 'X' is not a static member; call it through an object of its type"}},
      {"an enum given a type on its header, its constants on the lines after",
       "Enum Level As Byte\n  Low\n  High\nEnd Enum\nPrint Level.Low; Level.High\n",
       {"main.vexa(1,12): error VXA0420: expected the end of the statement",
        "  note: an enum's constants are integers of the enum's own type; its header takes no 'as' type"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("main.vexa", c.source);
    for (const char* mode : {"--check", "--frontend-only"}) {
      SCOPED_TRACE(mode);
      const Outcome r = Vexa({mode, "main.vexa"});
      EXPECT_EQ(r.code, 1) << r.err;
      for (const std::string& line : c.want)
        EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << line << "\n" << r.err;
      EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << r.err;
    }
  }
}

// The declarations the tables below write their statements after: lines 1
// to 23, each statement on line 24.
const char* const kOddKindDecls =
    "Type Rec\n  x As Integer\nEnd Type\n"
    "Type Counter\n  n As Integer\n  Declare Constructor()\nEnd Type\nConstructor Counter()\nEnd Constructor\n"
    "Enum Colr\n  Red\n  Green\nEnd Enum\n"
    "Dim i As Integer\nDim s As String = \"abc\"\nDim z As ZString * 8 = \"abc\"\nDim w As WString * 8 = \"abc\"\n"
    "Dim p As Integer Ptr\nDim e As Colr\nDim r As Rec\nDim c As Counter\nDim names(2) As String\n"
    "Dim done As Boolean\n";

// A statement that takes a text (PRINT USING's format, NAME's and OPEN's
// file names, a prompt, the text MID( ) = writes, what '&=' joins to) given
// a number, a truth value, an enum's member, an address or a whole array,
// and a text stored into an enum: each is told at the value, where the
// build stopped at an internal compiler error or, for the enum, kept the
// text's address as its value.
TEST_F(NewcomerMessages, AStatementTakingATextRefusesWhatIsNone) {
  const std::string mismatch = "error VXA0702: a string and a number do not convert into each other";
  const std::string none = "error VXA0738: no conversion between these two types";
  const std::string joins = "error VXA0635: '&=' concatenates, so its target must be a string";
  ExpectEachLineRefused(kOddKindDecls, {
      {"Print Using 5; 3", "(24,13): " + mismatch},
      {"Print Using p; 3", "(24,13): " + none},
      {"Print \"total\"; Using e; 3", "(24,22): " + mismatch},
      {"Print Using \"##\"; p", "(24,19): error VXA0871: a 'integer ptr' has no printable form; 'print using' cannot take it"},
      {"Print Using \"##\"; names()", "(24,24): error VXA0649: an array name without a subscript is not a value"},
      {"Mid(s, 2) = done", "(24,13): " + mismatch},
      {"Mid(s, 2) = e", "(24,13): " + mismatch},
      {"Mid(s, 2) = p", "(24,13): " + none},
      {"Name p As \"x\"", "(24,6): " + none},
      {"Name \"old\" As e", "(24,15): " + mismatch},
      {"Open p For Input As #1", "(24,6): " + none},
      {"Line Input e, s", "(24,12): " + mismatch},
      {"e = s", "(24,5): " + mismatch},
      {"e = \"Red\"", "(24,5): " + mismatch},
      {"p &= 1", "(24,1): " + joins},
      {"e &= \"x\"", "(24,1): " + joins},
  });
}

// Built-in statements, casts and operators given an operand of a kind they
// have no form for: a fixed-length text to SLEEP, a text to RESET, a literal
// to GET # or LSET, a variable to RESTORE, a constant or a whole array to
// '@' and '*', an enum beside a pointer or another kind, a record made from
// what it has no conversion from, texts as a graphics statement's numbers
// and a record as its image. Each stopped the build at an internal compiler
// error; each is now told where it stands.
TEST_F(NewcomerMessages, AnOperandOfAKindTheStatementHasNoFormForIsTold) {
  const std::string mismatch = "error VXA0702: a string and a number do not convert into each other";
  const std::string none = "error VXA0738: no conversion between these two types";
  const std::string literal = "error VXA0652: a literal cannot be assigned to";
  const std::string noAddress = "error VXA0951: '@' takes the address of a variable, and a literal is not one";
  const std::string wholeArray = "error VXA0649: an array name without a subscript is not a value";
  const std::string noPointer = "error VXA0950: '*' dereferences a pointer, and this is not one";
  ExpectEachLineRefused(kOddKindDecls, {
      {"Sleep z", "(24,1): error VXA0632: no overload of 'sleep' matches these arguments"},
      {"Sleep 10, w", "(24,1): error VXA0632: no overload of 'sleep' matches these arguments"},
      {"Reset s", "(24,7): " + mismatch},
      {"Reset(r)", "(24,7): " + none},
      {"Get #1, , 3", "(24,11): " + literal},
      {"LSet \"x\" = s", "(24,6): " + literal},
      {"Restore i", "(24,9): error VXA0949: there is no label 'i' in this procedure"},
      {"Dim q As Any Ptr = @True", "(24,20): " + noAddress},
      {"Dim q As Any Ptr = @Colr.Red", "(24,20): " + noAddress},
      {"Dim q As Any Ptr = @names()", "(24,26): " + wholeArray},
      {"i = *Colr.Red", "(24,5): " + noPointer},
      {"i = *names()", "(24,5): " + noPointer},
      {"p *= e", "(24,1): error VXA0820: no operator '*' takes these operand types"},
      {"Swap e, i", "(24,1): error VXA0759: 'swap' needs two operands of the same kind"},
      {"Swap Colr.Red, e", "(24,10): error VXA0642: 'swap' needs two variables, not a literal or a constant"},
      {"r = e", "(24,1): " + none},
      {"e = r", "(24,1): " + none},
      {"r = z", "(24,1): " + none},
      {"Dim q As Rec = Cast(Rec, i)", "(24,16): " + none},
      {"Dim q As String = Cast(String, names())", "(24,37): " + wholeArray},
      {"Print Cast(Rec, r)", "(24,7): error VXA0871: a 'Rec' has no printable form; 'print' cannot take it"},
      {"If c Then Print 1", "(24,4): error VXA0966: a condition needs a number or a pointer, and this is a 'Counter'"},
      {"With e\nEnd With", "(24,6): error VXA0715: 'with' takes a UDT value, not a number or a pointer"},
      {"Select Case i\n  Case names()\nEnd Select", "(25,13): " + wholeArray},
      {"PSet (s, 1)", "(24,7): " + mismatch},
      {"Circle (1, 1), 5, z", "(24,19): " + mismatch},
      {"Paint (1, 1), z", "(24,15): " + mismatch},
      {"Put (1, 1), r", "(24,13): " + none},
      {"LSet e = s", "(24,6): error VXA0626: 'lset' takes a string"},
  });
  // The values of an array's initialiser and of NEW are judged as a
  // variable's: a text for a number kept the text's address in the array,
  // the others stopped the build.
  ExpectEachLineRefused(kOddKindDecls, {
      {"Dim q(1) As Integer = {1, \"x\"}", "(24,27): error VXA0653: 'q' and its initializer disagree about being a string"},
      {"Dim q(1) As Colr = {Colr.Red, s}", "(24,31): error VXA0653: 'q' and its initializer disagree about being a string"},
      {"Dim q(1) As Integer = {1, r}", "(24,27): " + none},
      {"Dim q(1) As Integer = {1, names()}", "(24,32): " + wholeArray},
      {"Dim q(1) As Integer = {1, (2, 3)}", "(24,27): error VXA0618: too many expressions in the initializer for 'q'"},
      {"Dim q As Integer Ptr = New Integer(s)", "(24,36): error VXA0702: a string and a number do not convert into each other"},
      {"Dim q As Integer Ptr = New Integer(r)", "(24,36): " + none},
  });
  // An argument is judged by its parameter as a stored value is: a record
  // is made only by a constructor that takes the value, an enum's value
  // comes from a record only through a cast, and a tuple is no text.
  const std::string noArgument = "error VXA0698: this argument does not convert to the parameter's type";
  ExpectEachLineRefused(kOddKindDecls, {
      {"Sub Take(ByVal v As Rec)\nEnd Sub\nTake(done)", "(26,6): " + noArgument},
      {"Sub Take(ByRef v As Counter)\nEnd Sub\nTake(Colr.Red)", "(26,10): " + noArgument},
      {"Sub Take(ByVal v As Counter)\nEnd Sub\nTake(p)", "(26,6): " + noArgument},
      {"Sub Take(ByVal v As Colr)\nEnd Sub\nTake(r)", "(26,6): " + noArgument},
      {"Sub Take(ByVal v As String)\nEnd Sub\nTake((1, 2))", "(26,6): " + noArgument},
      {"Sub Take(ByVal v As Any Ptr)\nEnd Sub\nTake(r)", "(26,6): " + noArgument},
      {"ThreadWait r", "(24,12): " + noArgument},
      {"Print Input(3, #s)", "(24,17): error VXA0702: a string and a number do not convert into each other"},
  });
  // A runtime statement given what none of its forms takes is judged where
  // the call is built, as a built-in function's call is.
  Write("main.vexa", std::string(kOddKindDecls) + "Run (1, 2)\n");
  const Outcome r = Vexa({"--emit-ir", "main.vexa", "-o", "main.ll"});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("main.vexa(24,5): error VXA0801: 'run' does not take these arguments\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << r.err;
}

// A loop over an array written with empty parentheses, an enum's value
// indexed or asked for a member, a constant called, a tuple among DATA's
// items or before a statement's other arguments, a function called through
// a pointer and assigned to, a list of values a string or a record cannot
// take: each stopped the build at an internal compiler error; each is now
// told where it stands.
TEST_F(NewcomerMessages, ValuesOfTheWrongShapeAreToldWhereTheyStand) {
  const std::string mismatch = "error VXA0702: a string and a number do not convert into each other";
  const std::string wholeArray = "error VXA0649: an array name without a subscript is not a value";
  const std::string noArgument = "error VXA0698: this argument does not convert to the parameter's type";
  const std::string notCallable = "error VXA0772: this expression is not a procedure pointer and cannot be called";
  const std::string notPointer = "error VXA0700: '[ ]' indexes a pointer, and this is not one";
  const std::string tooManyForRec = "error VXA0618: too many expressions in the initializer for 'Rec'";
  const std::string constant = "error VXA0605: expected a constant expression";
  ExpectEachLineRefused(kOddKindDecls, {
      {"For Each i In i\nNext", "(24,1): error VXA0606: 'integer' cannot be walked by 'for each': it has no GetIterator( )"},
      {"For Each s In names()\nNext", "(24,20): " + wholeArray},
      {"For Each x In names()\nNext", "(24,20): " + wholeArray},
      {"Print Environ(e)", "(24,15): " + noArgument},
      {"Print Environ(Colr.Red)", "(24,19): " + noArgument},
      {"Print Colr.Red.x", "(24,12): error VXA0835: 'Red' is a value of an enum type, not the enum, so it has no members"},
      {"Print e[0]", "(24,8): " + notPointer},
      {"Print True(1)", "(24,11): " + notCallable},
      {"Print Colr.Red(1)", "(24,15): " + notCallable},
      {"i = False()", "(24,10): " + notCallable},
      {"Data (1, 2)", "(24,6): " + constant},
      {"Data r", "(24,6): " + constant},
      {"ScreenRes (1, 2), 1", "(24,11): " + noArgument},
      {"Sleep (1, 2), 1", "(24,7): " + noArgument},
      {"Dim fq As Function(ByVal v As Integer) As Integer\nfq(1) = 1",
       "(25,1): error VXA0932: 'fq' returns its result by value, so a call to it cannot be assigned to"},
      {"Dim q As String = (1, 2)", "(24,19): error VXA0618: too many expressions in the initializer for 'q'"},
      {"r = (1, 2, 3)", "(24,5): " + tooManyForRec},
      {"Function Give() As Rec\n  Return (1, 2)\nEnd Function", "(25,10): " + tooManyForRec},
      {"Sub Take(ByVal v As Rec)\nEnd Sub\nTake((1, 2, 3))", "(26,6): " + tooManyForRec},
      {"Dim q As Rec Ptr = New Rec(1, 2)", "(24,20): " + tooManyForRec},
      {"Dim q As Rec Ptr = New Rec(s)", "(24,28): " + mismatch},
      {"Dim q As Rec Ptr = New Rec((1, 2))", "(24,28): " + tooManyForRec},
      {"Dim q As Rec Ptr = New Rec(Type(s))", "(24,33): " + mismatch},
      {"Dim q As Rec = (s)", "(24,17): " + mismatch},
      {"Dim q As Rec = Type(s)", "(24,21): " + mismatch},
      {"r = (\"x\", 1)", "(24,5): " + tooManyForRec},
  });
}

// A record, two arrays and a fixed-length text's array; the line under
// test is line 8.
const char* const kShapeDecls =
    "Type Rec\n  a As Integer\n  b As Integer\nEnd Type\n"
    "Dim nums(3) As Integer, names(3) As String, i As Integer\n"
    "Dim d() As Integer\n"
    "Dim zs(2) As ZString * 8\n";

// An array indexed with '[ ]' or asked for a member, a list of values
// asked for a member it lacks or called, an address of an address or of a
// sum: each stopped the build at an internal compiler error; each is now
// told where it stands.
TEST_F(NewcomerMessages, ArraysListsAndAddressesOfOddShapesAreTold) {
  const std::string notPointer = "error VXA0700: '[ ]' indexes a pointer, and this is not one";
  const std::string wholeArray = "error VXA0649: an array name without a subscript is not a value";
  const std::string notCallable = "error VXA0772: this expression is not a procedure pointer and cannot be called";
  const std::string noPlace =
      "error VXA1282: @( ) needs a variable, a field, an element or a dereference here, not an expression";
  ExpectEachLineRefused(kShapeDecls, {
      {"Print nums[0]", "(8,11): " + notPointer},
      {"Print names[0]", "(8,12): " + notPointer},
      {"Print names()[0]", "(8,14): " + notPointer},
      {"Print d[0]", "(8,8): " + notPointer},
      {"Print zs[1]", "(8,9): " + notPointer},
      {"Print nums.x", "(8,7): " + wholeArray},
      {"Print (nums)", "(8,7): " + wholeArray},
      {"i = (NUMS()) + 1", "(8,5): " + wholeArray},
      {"Print -(d)", "(8,8): " + wholeArray},
      {"Print NUMS->x", "(8,7): " + wholeArray},
      {"Print names().x", "(8,12): " + wholeArray},
      {"Print (1, 2).x", "(8,14): error VXA0739: '(integer, integer)' has no member named 'x'"},
      {"Print (1, 2)._0", "(8,14): error VXA0739: '(integer, integer)' has no member named '_0'"},
      {"Print Type<Rec>(1, 2).x", "(8,23): error VXA0739: 'rec' has no member named 'x'"},
      {"Print (1, 2)(1)", "(8,13): " + notCallable},
      {"Print @@i", "(8,8): " + noPlace},
      {"Print @(@i)", "(8,8): " + noPlace},
      {"Print @(i + 1)", "(8,8): " + noPlace},
  });
}

namespace {

// A function of a number, one of a text, a pointer to the first and the
// variables the lines use; the line under test is line 13.
const char* const kCallResultDecls =
    "Function Twice(ByVal x As Integer) As Integer\n  Return x * 2\nEnd Function\n"
    "Function Named(ByVal x As Integer) As String\n  Return \"n\"\nEnd Function\n"
    "Dim fp As Function(ByVal x As Integer) As Integer = @Twice\n"
    "Dim i As Integer = 5, s As String = \"abc\", d As Double\n"
    "Dim z As ZString * 8 = \"hello\", zp As ZString Ptr = @z\n"
    "Dim w As WString * 8 = \"wide\", wp As WString Ptr = @w\n"
    "Dim ip As Integer Ptr, u As UString, f As String * 8\n"
    "Dim p As Any Ptr\n";

}  // namespace

// The value a function or a built-in hands back is held nowhere, so '@'
// finds no address to give: each stopped the build at an internal compiler
// error, and each is now told at the call.
TEST_F(NewcomerMessages, TheAddressOfACallsValueIsTold) {
  const std::string noPlace =
      "error VXA1282: @( ) needs a variable, a field, an element or a dereference here, not an expression";
  ExpectEachLineRefused(kCallResultDecls, {
      {"p = @Len(i)", "(13,6): " + noPlace},
      {"p = @LEN(s)", "(13,6): " + noPlace},
      {"p = @Abs(i)", "(13,6): " + noPlace},
      {"p = @Twice(i)", "(13,6): " + noPlace},
      {"p = @(Twice(3))", "(13,6): " + noPlace},
      {"p = @fp(1)", "(13,6): " + noPlace},
      {"p = @CInt(d)", "(13,6): " + noPlace},
      {"p = @Cast(Integer, d)", "(13,6): " + noPlace},
      {"p = @Str(i)", "(13,6): " + noPlace},
      {"p = @Named(1)", "(13,6): " + noPlace},
      {"p = @Left(s, 1)", "(13,6): " + noPlace},
      {"p = @(s & s)", "(13,6): " + noPlace},
      {"Print *Cast(Integer Ptr, @Val(s))", "(13,27): " + noPlace},
  });
}

// A pointer is no text: it initialises no string and is passed as none, and
// stored into one it became the text of its number. Each store is refused,
// and for a text pointer the note says how its text is reached.
TEST_F(NewcomerMessages, APointerStoredIntoATextIsRefused) {
  const std::string none = "error VXA0738: no conversion between these two types";
  const std::string note = "note: the text a zstring or wstring pointer points to is written with '*' before it";
  ExpectEachLineRefused(kCallResultDecls, {
      {"s = zp", "(13,5): " + none + "\n     |\n  13 | s = zp\n     |     ^\n  " + note},
      {"S = WP", "(13,5): " + none + "\n     |\n  13 | S = WP\n     |     ^\n  " + note},
      {"u = zp", "(13,5): " + none},
      {"f = zp", "(13,5): " + none},
      {"z = zp", "(13,5): " + none},
      {"s = ip", "(13,5): " + none},
      {"s = @i", "(13,5): " + none},
  });
  Write("main.vexa", std::string(kCallResultDecls) + "s = ip\n");
  EXPECT_EQ(Vexa({"--check", "main.vexa"}).err.find("note:"), std::string::npos);
}

// -g makes assert a macro, so a procedure of that name is no longer the
// user's: the words the parser meets are the macro's, and the report at the
// name says so. Without -g the same program builds and runs.
TEST_F(NewcomerMessages, AProcedureNamedAsADebugMacroIsToldItIsTheMacro) {
  Write("main.vexa",
        "Sub Assert(ByVal x As Integer)\n  Print \"mine\"; x\nEnd Sub\nAssert(1)\n");
  const Outcome g = Vexa({"--check", "-g", "main.vexa"});
  EXPECT_EQ(g.code, 1) << g.err;
  EXPECT_NE(g.err.find("main.vexa(1,5): error VXA0420: expected the end of the statement\n"), std::string::npos)
      << g.err;
  EXPECT_NE(g.err.find("main.vexa(1,5): note: in expansion of 'assert' here\n"), std::string::npos) << g.err;
  // The 'if' the macro put where the name stood is no name the user wrote.
  EXPECT_EQ(g.err.find("is a keyword"), std::string::npos) << g.err;
  EXPECT_EQ(g.err.find("internal compiler error"), std::string::npos) << g.err;
  const Outcome plain = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(RunMain(dir_, "").out, "mine 1\n");
}

// What a slip of the keyboard leaves: a declaration's word where a value
// goes, a member asked of a number, an '=' left out after a character or a
// pointee, a subscript left out. Each passed the checks and stopped the build at an internal
// compiler error; each is now told where it stands. The line under test is
// line 3.
TEST_F(NewcomerMessages, WordsAndSubscriptsASlipLeavesAreTold) {
  const std::string decls =
      "Dim a As Integer, s As String = \"abc\", p As Integer Ptr = @a\n"
      "Dim grid(2, 2) As Integer\n";
  const std::string alone = "error VXA0874: a value alone is not a statement; expected '='";
  const std::string empty = "error VXA0876: this subscript cannot be empty";
  ExpectEachLineRefused(decls, {
      {"Print Static", "(3,7): error VXA0743: 'Static' is not declared"},
      {"Print a \\ SHARED", "(3,11): error VXA0743: 'SHARED' is not declared"},
      {"Dim r As Long = Operator(1)", "(3,17): error VXA0743: 'Operator' is not declared"},
      {"Print Delete", "(3,7): error VXA0743: 'Delete' is not declared"},
      {"Print Len(s) + Ptr", "(3,16): error VXA0743: 'Ptr' is not declared"},
      {"a = Preserve", "(3,5): error VXA0743: 'Preserve' is not declared"},
      {"include \"other.vh\"", "(3,1): error VXA0743: 'include' is not declared"},
      {"Print Error", "(3,7): error VXA0743: 'Error' is not declared"},
      {"LSet = \"x\"", "(3,1): error VXA0743: 'LSet' is not declared"},
      {"RSET = s", "(3,1): error VXA0743: 'RSET' is not declared"},
      {"Print Swap", "(3,7): error VXA0743: 'Swap' is not declared"},
      {"a = Data", "(3,5): error VXA0743: 'Data' is not declared"},
      {"Print Circle", "(3,7): error VXA0743: 'Circle' is not declared"},
      {"a = Close", "(3,5): error VXA0743: 'Close' is not declared"},
      {"Print PSet", "(3,7): error VXA0743: 'PSet' is not declared"},
      {"Print Access", "(3,7): error VXA0743: 'Access' is not declared"},
      {"a = Get", "(3,5): error VXA0743: 'Get' is not declared"},
      {"Print Put", "(3,7): error VXA0743: 'Put' is not declared"},
      {"Print a; Line", "(3,10): error VXA0743: 'Line' is not declared"},
      {"Print View", "(3,7): error VXA0743: 'View' is not declared"},
      {"a = DefInt", "(3,5): error VXA0743: 'DefInt' is not declared"},
      {"Print DEFSTR", "(3,7): error VXA0743: 'DEFSTR' is not declared"},
      {"Print Output", "(3,7): error VXA0743: 'Output' is not declared"},
      {"a = Append + 1", "(3,5): error VXA0743: 'Append' is not declared"},
      {"Print Binary", "(3,7): error VXA0743: 'Binary' is not declared"},
      {"Print Random", "(3,7): error VXA0743: 'Random' is not declared"},
      {"Print (0).x", "(3,11): error VXA0739: 'integer' has no member named 'x'"},
      {"Print (a + 1).Size", "(3,15): error VXA0739: 'integer' has no member named 'Size'"},
      {"Print Len(s).x", "(3,14): error VXA0739: 'integer' has no member named 'x'"},
      {"Print (0).Hits(0)", "(3,11): error VXA0739: 'integer' has no member named 'Hits'"},
      {"(a).Size = 2", "(3,5): error VXA0739: 'integer' has no member named 'Size'"},
      {"(a, \"x\")", "(3,1): " + alone},
      {"grid(1 To 2)", "(3,1): " + alone},
      {"s[0] 65", "(3,1): " + alone},
      {"*p 5", "(3,1): " + alone},
      {"(a) 5", "(3,1): " + alone},
      {"grid(1, 1) 5", "(3,1): " + alone},
      {"(a, 2) 5", "(3,1): " + alone},
      {"(a, 2), 5", "(3,1): " + alone},
      {"grid(, 1) = 2", "(3,6): " + empty},
      {"Print grid(1, )", "(3,15): " + empty},
  });
}

// More of what a slip leaves, in calls: an index left empty, a SUB's call
// followed by more (its (1) was dropped and the SUB called with the rest),
// an argument left out of a closure's call or a wide text's built-in.
// Each stopped the build at an internal compiler error or built the wrong
// call; the line under test is line 8.
TEST_F(NewcomerMessages, CallsAndIndexesLeftHalfWrittenAreTold) {
  const std::string decls =
      "Sub Show(ByVal i As Long)\n  Print i\nEnd Sub\n"
      "Dim s As String = \"ab\", p As Integer Ptr, u As UString = \"abc\", tag As String = \"t\"\n"
      "Var greet = Function [ByVal tag](ByVal who As String, ByVal n As Integer = 1) As String\n"
      "  Return tag & who\nEnd Function\n";
  const std::string empty = "error VXA0876: this index cannot be empty";
  ExpectEachLineRefused(decls, {
      {"Print s[]", "(8,8): " + empty},
      {"Print p[]", "(8,8): " + empty},
      {"s[] = 65", "(8,2): " + empty},
      {"Show(1) 5", "(8,5): error VXA0772: this expression is not a procedure pointer and cannot be called"},
      {"Print greet()", "(8,12): error VXA0776: argument 1 of 'greet' is left out, and it has no default"},
      {"Print greet(, 2)", "(8,12): error VXA0776: argument 1 of 'greet' is left out, and it has no default"},
      {"Print greet(\"a\", 2, 3)", "(8,12): error VXA0775: this call passes 3 argument(s), but 'greet' takes 2"},
      {"Print Left(u, )", "(8,11): error VXA0801: 'left' does not take these arguments"},
      {"Print Mid(u, 2, )", "(8,10): error VXA0801: 'mid' does not take these arguments"},
  });
  // Written whole, the same calls build and run.
  Write("main.vexa", decls + "Show(1) : Show 5\nPrint greet(\"a\"); greet(\"b\", 2); Left(u, 2); Mid(u, 2, 1)\n");
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, " 1\n 5\ntatbabb\n");
}

// A value left out among those a C procedure takes through '...' has no
// default to stand in for it; it passed the checks and stopped the build at
// an internal compiler error. The line under test is line 3.
TEST_F(NewcomerMessages, AValueLeftOutOfAVariadicCallIsTold) {
  const std::string decls =
      "Declare Function cprintf Cdecl Alias \"printf\" (ByVal fmt As ZString Ptr, ...) As Long\n"
      "Dim n As Integer = 3\n";
  const std::string out = "error VXA0776: argument ";
  ExpectEachLineRefused(decls, {
      {"cprintf !\"%d %d\\n\", n, , n", "(3,1): " + out + "3 of 'cprintf' is left out, and it has no default"},
      {"cprintf(!\"%d\\n\", )", "(3,8): " + out + "2 of 'cprintf' is left out, and it has no default"},
      {"Dim r As Long = CPrintf(\"%d\", n, , )",
       "(3,24): " + out + "3 of 'CPrintf' is left out, and it has no default"},
  });
  Write("main.vexa", decls + "cprintf !\"%d %d\\n\", n, 4\n");
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, "3 4\n");
}

// A member of a TYPE written without 'Declare' is a field of that name,
// with no type; every copy of the TYPE then stopped the build at an
// internal compiler error. The field is told, and for a destructor or a
// constructor so is the word that declares it.
TEST_F(NewcomerMessages, AMemberWrittenWithoutDeclareIsAFieldWithNoType) {
  const std::string noType =
      "has no type; vexa-lang implements #lang \"vexa\" only, where default types and suffixes are not valid";
  ExpectRefusedByCheckAndBuild(
      "Type Slot\n  n As Integer\n  Destructor()\nEnd Type\nDestructor Slot()\n  Print \"gone\"\nEnd Destructor\n"
      "Dim a As Slot, b As Slot\na = b\n",
      "(3,3): error VXA0320: 'Destructor' " + noType + "\n     |\n   3 |   Destructor()\n     |   ^\n"
      "  note: without 'Declare' before it this line is a field named 'destructor'; 'Declare Destructor( )' "
      "declares the type's destructor");
  ExpectRefusedByCheckAndBuild("Type Slot\n  n As Integer\n  spare\nEnd Type\nDim a As Slot, b As Slot\na = b\n",
                               "(3,3): error VXA0320: 'spare' " + noType);
  // With 'Declare', or with a type, the same lines build and run.
  Write("main.vexa",
        "Type Slot\n  n As Integer\n  spare As Integer\n  Declare Destructor()\nEnd Type\nDestructor Slot()\n"
        "  Print \"gone\"; n\nEnd Destructor\nSub Copy()\n  Dim a As Slot, b As Slot\n  b.n = 4\n  a = b\nEnd Sub\n"
        "Copy\n");
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, "gone 4\ngone 4\n");
}

// What a slip leaves in a statement: a '.' before a built-in's name with
// no WITH block open, OPEN's mode without its FOR, a type for PRINT
// USING's format, 'base' with no base to name, a list of values with one
// left out, more values for a procedure's address than it takes, '@' of a
// wide text a built-in gives, a SUB method read as a value. Each stopped
// the build at an internal compiler error; the line under test is line 15.
TEST_F(NewcomerMessages, SlipsInStatementsAreToldWhereTheyStand) {
  const std::string decls =
      "Type Rec\n  a As Integer\n  b As Integer\n  Declare Sub Show()\nEnd Type\n"
      "Sub Rec.Show()\n  Print a\nEnd Sub\n"
      "Sub Hello()\nEnd Sub\nFunction MakeHello() As Sub()\n  Return @Hello\nEnd Function\n"
      "Dim n As Integer = 7, p As Any Ptr, r As Rec\n";
  const std::string noFor = "error VXA0401: expected 'for'";
  const std::string empty = "error VXA0876: this element cannot be empty";
  const std::string noPlace =
      "error VXA1282: @( ) needs a variable, a field, an element or a dereference here, not an expression";
  ExpectEachLineRefused(decls, {
      {"Print .Name", "(15,8): error VXA0743: 'Name' is not declared"},
      {"Print .LEN", "(15,8): error VXA0743: 'LEN' is not declared"},
      {"n = .Color", "(15,6): error VXA0743: 'Color' is not declared"},
      {"Print .Cls", "(15,8): error VXA0873: 'cls' is a sub and has no value"},
      {"Print r.Show", "(15,9): error VXA0873: 'Show' is a sub and has no value"},
      {"Open \"f\" Binary As #1", "(15,10): " + noFor},
      {"Open \"f\" OUTPUT As #1", "(15,10): " + noFor},
      {"n = Open(\"f\" Append As #1)", "(15,14): " + noFor},
      {"Open \"f\" For Input As #1 n", "(15,26): error VXA0420: expected the end of the statement"},
      {"Print Using Integer; 7", "(15,13): error VXA0971: 'Integer' is a type, not a value"},
      {"Print base.a", "(15,7): error VXA0743: 'base' is not declared"},
      {"Base.a = 1", "(15,1): error VXA0743: 'Base' is not declared"},
      {"Dim q As Rec = (1, )", "(15,20): " + empty},
      {"r = (, 2)", "(15,6): " + empty},
      {"Print (n, )", "(15,11): " + empty},
      {"MakeHello() 5", "(15,1): error VXA0773: this call passes 1 argument(s), but the procedure pointer takes 0"},
      {"MakeHello() , 5", "(15,1): error VXA0775: this call passes 2 argument(s), but 'MakeHello' takes 0"},
      {"p = @WStr(n)", "(15,6): " + noPlace},
      {"p = @WChr(65)", "(15,6): " + noPlace},
      {"p = @WString(2, 65)", "(15,6): " + noPlace},
  });
  // What a function returning an array gives is a whole array too, which
  // PRINT and the operators take no more than an array's name.
  const std::string wholeArray = "error VXA0649: an array name without a subscript is not a value";
  ExpectEachLineRefused("Function Numbers() As Long()\n  Dim r() As Long\n  ReDim r(2)\n  Return r\nEnd Function\n"
                        "Dim n As Integer\n", {
      {"Print Numbers()", "(7,14): " + wholeArray},
      {"Print (NUMBERS())", "(7,7): " + wholeArray},
      {"n = Numbers() + 1", "(7,12): " + wholeArray},
  });
  // Written whole, the same statements build and run.
  Write("main.vexa", decls +
                         "Open \"out.txt\" For Output As #1\nPrint #1, \"x\"\nClose #1\nPrint Using \"##\"; n\n"
                         "r = (3, 4)\nr.Show\nMakeHello()()\nPrint .Len(\"ab\")\n");
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, " 7\n 3\n 2\n");
}

// What mistyped programs left: an argument left out of a call of an
// overloaded procedure or of a constructor, a mode without its FOR, a
// misspelt member of an element, a '..' name of no global, a type where a
// file statement wants a value. Each stopped the build at an internal
// compiler error or was told twice; each is now told once, where it
// stands. The line under test is line 32.
TEST_F(NewcomerMessages, WhatAMistypedLineLeavesIsToldOnce) {
  const std::string decls =
      "Type Pt\n  x As Integer\n  y As Integer\n  Declare Constructor(ByVal a As Integer, ByVal b As Integer)\n"
      "  Declare Constructor(ByVal a As Integer)\nEnd Type\n"
      "Constructor Pt(ByVal a As Integer, ByVal b As Integer)\n  x = a : y = b\nEnd Constructor\n"
      "Constructor Pt(ByVal a As Integer)\n  Constructor(a, 2)\nEnd Constructor\n"
      "Sub Show Overload (ByVal a As Integer, ByVal b As Integer)\n  Print a; b\nEnd Sub\n"
      "Sub Show Overload (ByVal t As String)\n  Print t\nEnd Sub\n"
      "Enum Colr\n  Red\n  Blue\nEnd Enum\nType Bag\n  Label As String\nEnd Type\n"
      "Type Shelf\n  Bags(1 To 2) As Bag\nEnd Type\nDim Shared Total As Integer\n"
      "Dim s As Shelf, bp As Bag Ptr = @s.Bags(1), n As Integer = 3\n"
      "Dim z As ZString * 8 = \"abc\", zp As ZString Ptr = @z\n";
  const std::string out = "error VXA0776: argument ";
  const std::string noFor = "error VXA0401: expected 'for'";
  const std::string noMember = "error VXA0739: 'bag' has no member named ";
  const std::string aType = "error VXA0971: 'Colr' is a type, not a value";
  const LineCase cases[] = {
      {"Show(1, )", "(32,5): " + out + "2 of 'Show' is left out, and it has no default"},
      {"SHOW , 2", "(32,1): " + out + "1 of 'SHOW' is left out, and it has no default"},
      {"Sleep() , 2", "(32,1): " + out + "1 of 'Sleep' is left out, and it has no default"},
      {"Sleep , 2", "(32,1): " + out + "1 of 'Sleep' is left out, and it has no default"},
      {"Dim q As Pt = Pt(1, )", "(32,17): " + out + "2 of 'Pt.constructor' is left out, and it has no default"},
      {"Dim q As Pt = PT(, 2)", "(32,17): " + out + "1 of 'Pt.constructor' is left out, and it has no default"},
      {"Open \"f\" Binary As #1", "(32,10): " + noFor},
      {"Open \"f\" Input As #1", "(32,10): " + noFor},
      {"Dim r As Long = Open(\"f\" INPUT As #1)", "(32,26): " + noFor},
      {"s.Bags(1).Laebl = \"x\"", "(32,11): " + noMember + "'laebl'"},
      {"Print s.Bags(2).Labl", "(32,17): " + noMember + "'labl'"},
      {"bp[0].Lable = \"x\"", "(32,7): " + noMember + "'lable'"},
      {"..Totl = 1", "(32,3): error VXA0743: 'Totl' is not declared"},
      {"Print ..Totall", "(32,9): error VXA0743: 'Totall' is not declared"},
      {"Put #1, Colr, 1", "(32,9): " + aType},
      {"Get #1, , Colr", "(32,11): " + aType},
      {"Seek #1, Colr", "(32,10): " + aType},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectRefusedByCheckAndBuild(decls + c.line + "\n", c.at);
    // Told once: a second report of the line only repeats the first.
    const Outcome r = Vexa({"--check", "main.vexa"});
    size_t reports = 0;
    for (size_t at = r.err.find(": error "); at != std::string::npos; at = r.err.find(": error ", at + 1)) ++reports;
    EXPECT_EQ(reports, 1u) << r.err;
  }
  // Written whole, the same lines build and run; a character read through
  // a text pointer is a code Chr takes.
  ExpectBuildsAndPrints(decls +
                         "Show(1, 2) : Show 3, 4\nSleep 1, 0\nDim q As Pt = Pt(5, 2), w As Pt = PT(6)\n"
                         "Dim v As Pt = (n - 1)\nPrint q.x; q.y; w.x; w.y; v.x; v.y\n"
                         "s.Bags(1).Label = \"one\" : bp[0].Label &= \"!\"\nPrint s.Bags(1).Label\n"
                         "..Total = 7 : Print ..Total\n"
                         "Open \"f.bin\" For Binary As #1\nPut #1, 1, Colr.Blue\nDim c As Colr\nGet #1, 1, c\n"
                         "Seek #1, 1\nClose #1\nPrint c\n"
                         "Print Chr(zp[1]); Chr(*zp); Chr(zp[0], zp[2]); Chr(z[2])\n", " 1 2\n 3 4\n 5 2 6 2 2 2\none!\n 7\n 1\nbaacc\n");
}

// A constructor calling another of its TYPE's with an argument left out,
// or with more than any takes, passed the checks and stopped the build.
TEST_F(NewcomerMessages, AConstructorCallingAnotherIsHeldToItsParameters) {
  const std::string type =
      "Type Pt\n  x As Integer\n  y As Integer\n  Declare Constructor(ByVal a As Integer, ByVal b As Integer)\n"
      "  Declare Constructor(ByVal a As Integer)\nEnd Type\n"
      "Constructor Pt(ByVal a As Integer, ByVal b As Integer)\n  x = a : y = b\nEnd Constructor\n"
      "Constructor Pt(ByVal a As Integer)\n";
  const std::string rest = "End Constructor\nDim p As Pt = Pt(3)\nPrint p.x; p.y\n";
  ExpectRefusedByCheckAndBuild(type + "  Constructor(a, )\n" + rest,
                               "(11,14): error VXA0776: argument 2 of 'Pt.constructor' is left out, and it has no "
                               "default");
  ExpectRefusedByCheckAndBuild(type + "  constructor(a, 2, 3)\n" + rest,
                               "(11,14): error VXA0632: no overload of 'Pt.constructor' matches these arguments");
  Write("main.vexa", type + "  Constructor(a, a + 1)\n" + rest);
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, " 3 4\n");
}

// A subscript left out of an element of an array parameter, whose
// dimensions are known only when it runs, and a name a TYPE nested in a
// generic one does not declare: both reached the build untold.
TEST_F(NewcomerMessages, SlipsInArrayParametersAndNestedGenericTypesAreTold) {
  ExpectRefusedByCheckAndBuild(
      "Function Corner(m() As Double) As Double\n  Return m(1, )\nEnd Function\nDim g(2, 2) As Double\n"
      "Print Corner(g())\n",
      "(2,15): error VXA0876: this subscript cannot be empty");
  const std::string table =
      "Type Table(Of K, V)\n  Type Entry\n    key As K\n    value As V\n    Function Show() As String\n"
      "      Return key & \"=\" & %\n    End Function\n  End Type\n  e As Entry\nEnd Type\n"
      "Dim t As Table(Of String, String), u As Table(Of String, Double)\nt.e.key = \"a\" : t.e.value = \"b\"\n"
      "Print t.e.Show()\n";
  const auto with = [&](const std::string& name) {
    std::string text = table;
    return text.replace(text.find('%'), 1, name);
  };
  ExpectRefusedByCheckAndBuild(with("valeu"), "(6,26): error VXA0743: 'valeu' is not declared");
  Write("main.vexa", with("value"));
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, "a=b\n");
}

// An unclosed method of a generic TYPE is told once, where the file ends:
// the copy each instance makes of it told it again at no line.
TEST_F(NewcomerMessages, AnUnclosedGenericMethodIsToldOnce) {
  Write("main.vexa",
        "Type Box(Of T)\n  v As T\n  Declare Function Doubled() As T\nEnd Type\n"
        "Function Box(Of T).Doubled() As T\n  Return v + v\n\nDim b As Box(Of Double)\nPrint b.Doubled()\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check", "main.vexa"}, {"--emit-ir", "main.vexa", "-o", "main.ll"}}) {
    const Outcome r = Vexa(args);
    EXPECT_EQ(r.code, 1) << r.err;
    const std::string want = "error VXA0405: expected 'end FUNCTION'";
    const size_t first = r.err.find("main.vexa(10,1): " + want);
    ASSERT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(want, first + want.size()), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << r.err;
  }
}

// More of what a token dropped, doubled or swapped leaves: a built-in's
// value assigned to, a whole array's member, a file statement with its
// variable left out, a type among values, '@' of a literal in
// parentheses, a label standing for its GOTO, an ALIAS's text out of its
// place, a slice of a text alone, Peek's address left out, a SUB
// returned without its '@', a misspelt member of a call's record. Each
// passed the checks and stopped the build at an internal compiler error,
// or linked a procedure under a name never meant. The line under test is
// line 10.
TEST_F(NewcomerMessages, WhatADroppedOrSwappedTokenLeavesIsTold) {
  const std::string decls =
      "Type Rec\n  name As String\nEnd Type\nEnum Colr\n  Red\nEnd Enum\n"
      "Dim a As Integer, r(3) As Rec, p As Integer Ptr\nOpen \"f.bin\" For Binary As #1\ndone:\n";
  const std::string whole = "error VXA0649: an array name without a subscript is not a value";
  const std::string none = "error VXA0400: expected an expression";
  const std::string stray = "error VXA0420: expected the end of the statement";
  ExpectEachLineRefused(decls, {
      {"HashValue(a) = 1",
       "(10,1): error VXA0932: 'HashValue' returns its result by value, so a call to it cannot be assigned to"},
      {"r().name = \"x\"", "(10,2): " + whole},
      {"Print r().name", "(10,8): " + whole},
      {"Get #1, , , a", "(10,11): " + none},
      {"Put #1, 1, , 2", "(10,12): " + none},
      {"Print (Integer, 7)", "(10,8): error VXA0971: 'Integer' is a type, not a value"},
      {"Print (Integer)", "(10,8): error VXA0971: 'Integer' is a type, not a value"},
      {"Print Len(a); (Double)", "(10,16): error VXA0971: 'Double' is a type, not a value"},
      {"r(1).name[0 To 1]", "(10,1): error VXA0874: a value alone is not a statement; expected '='"},
      {"Peek(Short, ) = -1", "(10,5): error VXA0801: 'peek' does not take these arguments"},
      {"p = @(2)", "(10,5): error VXA0951: '@' takes the address of a variable, and a literal is not one"},
      {"done", "(10,1): error VXA0602: 'done' is a label, not a procedure"},
      {".. = 7", "(10,4): error VXA0402: expected a member name after '.' or '->'"},
      {"Declare Sub tz CDecl \"tzset\" Alias ()", "(10,22): " + stray},
      {"Declare Sub tz CDecl Alias ()", "(10,22): " + stray},
      {"Declare Sub Take(ByVal q As Any) Ptr", "(10,34): " + stray},
  });
  // A number in parentheses for a TYPE with constructors is a value one of
  // them must take, as the number without them is.
  const std::string counter =
      "Type Counter\n  v As Long\n  Declare Constructor()\n  Declare Constructor(ByRef other As Counter)\n"
      "End Type\nConstructor Counter()\nEnd Constructor\nConstructor Counter(ByRef other As Counter)\n"
      "  v = other.v\nEnd Constructor\nDim n As Long = 3\n";
  ExpectEachLineRefused(counter, {
      {"Dim c As Counter = (n - 1)", "(12,5): error VXA0738: no conversion between these two types"},
      {"Dim c As Counter = (5)", "(12,5): error VXA0738: no conversion between these two types"},
  });
  // A SUB returned with its '@' left out is no value, as it is none
  // stored; a misspelt member of a record a call gives is no member.
  const std::string maker =
      "Type Rec\n  tag As String\nEnd Type\nFunction mk(ByVal n As Integer) As Rec\n  Dim r As Rec\n"
      "  r.tag = \"v\" & n\n  Return r\nEnd Function\nSub Pair(ByVal a As Integer = 1)\n  Print a\nEnd Sub\n"
      "Function PairMaker() As Sub(ByVal a As Integer = 1)\n  Return %\nEnd Function\n";
  const auto returning = [&](const std::string& what, const std::string& then) {
    std::string text = maker;
    return text.replace(text.find('%'), 1, what) + then;
  };
  ExpectRefusedByCheckAndBuild(returning("Pair", "PairMaker()(5)\n"),
                               "(13,10): error VXA0873: 'Pair' is a sub and has no value");
  ExpectRefusedByCheckAndBuild(returning("@Pair", "Print mk(2).Tga\n"),
                               "(15,13): error VXA0739: 'rec' has no member named 'tga'");
  Write("main.vexa", returning("@Pair", "PairMaker()(5)\nPrint mk(2).tag\n"));
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, " 5\nv2\n");
  // Written whole, the same lines build and run.
  ExpectBuildsAndPrints(decls +
                         "a = 5 : Put #1, 1, a : a = 0 : Get #1, 1, a : Print a\n"
                         "r(1).name = \"xy\" : Print r(1).name[0 To 0]\nPrint Cast(Integer, 7)\n"
                         "p = @a : Peek(Integer, p) = 9 : Print *p\n"
                         "Declare Function cabs CDecl Alias \"abs\" (ByVal n As Long) As Long\nPrint cabs(-3)\n", " 5\nx\n 7\n 9\n 3\n");
}


// What the third sweep of mistyped programs left: an argument left out of
// a call TYPEOF asks about, or its ')' (the lines after were taken for the
// operand until one had a ')'), a field's REDIM without bounds, a type
// name ending in a '.', THREADCALL after the SUB it should start or given
// a value for a ByRef UString, a span's element or two texts a lost quote
// joins on a line of their own, a property given values as a SUB is, CALL
// among PRINT's values, a field named as its undeclared type, the result
// of an aliased procedure type that nothing declares, texts joined for a
// ByRef ZString Ptr parameter. Each stopped the build at an internal
// compiler error, or built what was never meant. The line under test is
// line 29.
TEST_F(NewcomerMessages, WhatTheThirdSweepLeftIsTold) {
  const std::string decls =
      "Namespace Bus\n  Type Seat\n    n As Integer\n  End Type\nEnd Namespace\n"
      "Type Bag\n  Words(Any) As String\n  tag As String\n  Declare Property Label() As String\n"
      "  Declare Property Label(ByRef s As Const String)\nEnd Type\n"
      "Property Bag.Label() As String\n  Return tag\nEnd Property\n"
      "Property Bag.Label(ByRef s As Const String)\n  tag = s\nEnd Property\n"
      "Function Twice(ByVal a As Integer) As Integer\n  Return a * 2\nEnd Function\n"
      "Sub Wide(ByRef u As UString)\n  Print u\nEnd Sub\nSub Flag(ByVal b As Boolean)\n  Print b\nEnd Sub\n"
      "Dim x As Bag, w As UString = \"w\", names(1 To 3) As String = {\"a\", \"b\", \"c\"}\n"
      "Dim sp As Span(Of String) = names(1 To 3)\n";
  const std::string bounds = "error VXA0752: REDIM needs the array's bounds: 'Words( ... )'";
  const std::string noMember = "error VXA0402: expected a member name after '.' or '->'";
  const std::string byrefText =
      "(29,35): error VXA0750: 'threadcall' cannot run 'Wide': a byref ustring parameter needs a variable, not a "
      "value";
  const std::string alone = "(29,1): error VXA0874: a value alone is not a statement; expected '='";
  const std::string noOverload = "(29,2): error VXA0632: no overload of 'Label' matches these arguments";
  ExpectEachLineRefused(decls, {
      {"Dim h As Function(ByVal n As Integer) As TypeOf(Twice())",
       "(29,54): error VXA0776: argument 1 of 'Twice' is left out, and it has no default"},
      {"Dim h As Function(ByVal n As Integer) As TypeOf(Twice(1)", "(29,57): error VXA0401: expected ')'"},
      {"ReDim x.Words()", "(29,7): " + bounds},
      {"ReDim Preserve x.Words()", "(29,16): " + bounds},
      {"Dim s As Bus.", "(29,14): " + noMember},
      {"Dim s As Bus.Seat.", "(29,19): " + noMember},
      {"Flag ThreadCall(False)", "(29,16): error VXA0749: 'threadcall' runs a SUB; 'this value' is not one"},
      {"Dim t As Any Ptr = ThreadCall Wide(\"x\")", byrefText},
      {"Dim t As Any Ptr = THREADCALL Wide(w & \"!\")", byrefText},
      {"sp(2)", alone},
      {"\"; names(2); \" \"; names(3)", alone},
      {"x.Label, x.Label", noOverload},
      {"x.Label, \"L\"", noOverload},
      {"Print names(1); call", "(29,17): error VXA0743: 'call' is not declared"},
  });
  // The field's name is the type's: it names no type while it is declared.
  const std::string named = "Type Named\n  part As Part\nEnd Type\nDim n As Named\nn.part.text = \"x\"\n";
  ExpectRefusedByCheckAndBuild(named, "(2,11): error VXA0808: the type 'Part' is not declared");
  Write("main.vexa", "Type Part\n  text As String\nEnd Type\n" + named + "Print n.part.text\n");
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, "x\n");
  // An alias of a procedure type may name a record declared after it, but
  // not one that nothing declares: the result is given by value.
  const std::string op = "Type Op As Function(ByVal a As Integer) As Vec\n";
  const std::string made =
      "Function Mk(ByVal a As Integer) As Vec\n  Dim v As Vec\n  v.n = a\n  Return v\nEnd Function\n"
      "Dim o As Op = @Mk\nPrint o(3).n\n";
  ExpectRefusedByCheckAndBuild("Type Op As Function(ByVal a As Integer) As Ve\nType Vec\n  n As Integer\nEnd Type\n" +
                                   made,
                               "(1,44): error VXA0808: the type 'Ve' is not declared");
  Write("main.vexa", op + "Type Vec\n  n As Integer\nEnd Type\n" + made);
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, " 3\n");
  // Texts joined for a ByRef ZString Ptr parameter, or a function's text,
  // are no text it can be given the address of (Trim's was read as other
  // characters); a variable holding them is.
  const std::string size = "Function Size(ByRef p As ZString Ptr) As Integer\n  Return Len(*p)\nEnd Function\n"
                           "Dim s As String = \"ab\"\n";
  const std::string noConversion = "error VXA0698: this argument does not convert to the parameter's type";
  ExpectRefusedByCheckAndBuild(size + "Print Size(s & \"!\")\n", "(5,14): " + noConversion);
  ExpectRefusedByCheckAndBuild(size + "Print Size(s + s)\n", "(5,14): " + noConversion);
  ExpectRefusedByCheckAndBuild(size + "Print Size(Trim(s))\n", "(5,16): " + noConversion);
  Write("main.vexa", size + "Dim t As String = s & \"!\", u As String = Trim(s)\n"
                            "Print Size(t); Size(\"four\"); Size(u)\n");
  ASSERT_EQ(Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=").code, 0);
  EXPECT_EQ(RunMain(dir_, "").out, " 3 4 2\n");
  // Written whole, the same lines build and run.
  ExpectBuildsAndPrints(decls +
                         "Dim h As Function(ByVal n As Integer) As TypeOf(Twice(1)) = @Twice\n"
                         "ReDim x.Words(1)\nx.Words(1) = \"v\"\nDim s As Bus.Seat\ns.n = 4\n"
                         "Dim t As Any Ptr = ThreadCall Wide(w)\nThreadWait t\n"
                         "Print sp(2)\nPrint names(1); \" \"; names(3)\nx.Label = \"L\" : Print x.Label\n"
                         "Print h(3); x.Words(1); s.n\n", "w\nc\na c\nL\n 6v 4\n");
}

// One slip, one message: what the parser made of the rest of the line (a
// body statement from a FOR head's leftovers, a '= 5' the ':' of ':='
// split off, the undeclared names and untyped items of a line it refused,
// a misspelt FOR's stray TO) is no second error for the user to wade
// through. GET and PUT written as functions without the record position
// stopped the build at an internal compiler error.
TEST_F(NewcomerMessages, OneSlipGetsOneMessage) {
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::string> want;  // the one error, and its notes
  } cases[] = {
      {"FOR's AS left out", "For i Integer = 1 To 3\n  Print i\nNext\n",
       {"main.vexa(1,7): error VXA0401: expected 'as'"}},
      {"FOR's AS left out, a STEP after", "For n Long = 1 To 9 Step 4\n  Print n\nNext n\n",
       {"main.vexa(1,7): error VXA0401: expected 'as'"}},
      {"FOR's TO left out", "For i As Integer = 1 3\n  Print i\nNext\nPrint 2\n",
       {"main.vexa(1,22): error VXA0401: expected 'to'"}},
      {"a misspelt FOR with its NEXT", "Dim i As Integer\nFro i = 1 To 3\n  Print i\nNext\n",
       {"main.vexa(2,1): error VXA0408: expected a statement",
        "  note: 'Fro' is not a keyword; 'for' is, and the 'next' on line 4 closes it"}},
      {"a misspelt FOR, its NEXT left out too", "Dim i As Integer\nFro i = 1 To 3\n  Print i\n",
       {"main.vexa(2,1): error VXA0408: expected a statement", "  note: 'Fro' is not a keyword; 'for' is"}},
      {"a misspelt FOR that names a SUB of the program",
       "Sub Fro(ByVal b As Boolean)\nEnd Sub\nDim i As Integer\nFro i = 1 To 3\nPrint i\n",
       {"main.vexa(4,1): error VXA0408: expected a statement", "  note: 'Fro' is not a keyword; 'for' is"}},
      {"a misspelt WHILE", "Dim x As Integer\nWhlie x < 3\n  x += 1\nWend\n",
       {"main.vexa(2,1): error VXA0408: expected a statement",
        "  note: 'Whlie' is not a keyword; 'while' is, and the 'wend' on line 4 closes it"}},
      {"':=' for a first value", "Dim x := 5\nPrint x\n",
       {"main.vexa(1,7): error VXA0401: expected '='", "  note: ':=' is no operator; a first value is given with '='"}},
      {"':=' after a type, in a list", "Dim x As Integer := 5, y As Integer := 6\nPrint x; y\n",
       {"main.vexa(1,18): error VXA0401: expected '='",
        "  note: ':=' is no operator; a first value is given with '='"}},
      {"':=' in a FOR head", "For i As Integer := 1 To 3\n  Print i\nNext\n",
       {"main.vexa(1,18): error VXA0401: expected '='",
        "  note: ':=' is no operator; a first value is given with '='"}},
      {"an index's ')' left out", "Dim a(3) As Integer\na(1 = 2\n", {"main.vexa(2,8): error VXA0401: expected ')'"}},
      {"a call's ')' left out, its result given to a name not declared",
       "Function Twice(ByVal n As Integer) As Integer\n  Return n * 2\nEnd Function\ny = Twice(Twice(3)\n",
       {"main.vexa(4,19): error VXA0401: expected ')'"}},
      {"a SUB's ')' left out", "Sub Show(ByVal a As Integer, ByVal b As Integer)\nEnd Sub\nShow(1, 2\nPrint 3\n",
       {"main.vexa(3,10): error VXA0401: expected ')'"}},
      {"a built-in's ')' left out", "Dim s As String = \"abc\"\nPrint Right(s, 2\n",
       {"main.vexa(2,17): error VXA0401: expected ')'"}},
      {"a DIM's AS left out before a record type", "Type P\n  x As Integer\nEnd Type\nDim g P\nPrint g.x\n",
       {"main.vexa(4,7): error VXA0420: expected the end of the statement"}},
      {"a PUT's record position left out in its function form",
       "Open \"f.bin\" For Binary As #1\nDim n As Integer, r As Long\nr = Put(#1, n)\n",
       {"main.vexa(3,14): error VXA0401: expected ','"}},
      {"a GET's record position left out in its function form",
       "Open \"f.bin\" For Binary As #1\nDim n As Integer\nPrint Get(#1, n)\n",
       {"main.vexa(3,16): error VXA0401: expected ','"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("main.vexa", c.source);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--check", "main.vexa"}, {"--emit-ir", "main.vexa", "-o", "main.ll"}}) {
      const Outcome r = Vexa(args);
      EXPECT_EQ(r.code, 1) << args[0] << "\n" << r.err;
      for (const std::string& line : c.want)
        EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << args[0] << ": " << line << "\n" << r.err;
      size_t errors = 0;
      for (size_t at = r.err.find("): error "); at != std::string::npos; at = r.err.find("): error ", at + 1)) ++errors;
      EXPECT_EQ(errors, 1u) << args[0] << "\n" << r.err;
    }
  }
  // Written as the language has them, the same lines build and run.
  ExpectBuildsAndPrints("Dim x = 5\nFor i As Integer = 1 To 2\n  Print i + x\nNext\nDim y As Integer = 6\nPrint y\n", " 6\n 7\n 6\n");
}

// What a sweep of mistyped programs left: a type indexed as a value (the
// NEW before 'Integer[2]' left out), a member declared to give a text
// without its length but defined with one, and a call through a function
// pointer given more values after it. Each passed the checks and stopped
// the build at an internal compiler error.
TEST_F(NewcomerMessages, WhatTheFourthSweepLeftIsTold) {
  const std::string decls = "Type P\n  x As Integer\nEnd Type\n";
  const std::string typeValue = "error VXA0971: ";
  ExpectEachLineRefused(decls, {
      {"Dim u As Integer Ptr = Integer[2]", "(4,24): " + typeValue + "'Integer' is a type, not a value"},
      {"Print UString[2]", "(4,7): " + typeValue + "'UString' is a type, not a value"},
      {"Dim q As P Ptr = P[2]", "(4,18): " + typeValue + "'P' is a type, not a value"},
  });
  const std::string holder = "Type Holder\n  w As WString * 8\n  Declare Function Get() As WString%\nEnd Type\n"
                             "Function Holder.Get() As WString * 8\n  Return w & \"!\"\nEnd Function\n"
                             "Dim h As Holder\nh.w = \"hold\"\nPrint h.Get()\n";
  const auto declared = [&](const std::string& length) {
    std::string text = holder;
    return text.replace(text.find('%'), 1, length);
  };
  ExpectRefusedByCheckAndBuild(declared(""), "(5,1): error VXA0793: the result of 'Get' does not match its declaration");
  ExpectRefusedByCheckAndBuild(declared(" * 9"),
                               "(5,1): error VXA0793: the result of 'Get' does not match its declaration");
  // A call through a pointer to a function giving a number, its '+=' left
  // out, has nothing to call with the rest.
  const std::string cell = "Function Cell(ByVal i As Long) ByRef As Long\n  Static c As Long\n  Return c\nEnd Function\n"
                           "Dim fc As Function(ByVal i As Long) ByRef As Long = @Cell\n";
  ExpectRefusedByCheckAndBuild(cell + "fc(1) 10\n",
                               "(6,3): error VXA0772: this expression is not a procedure pointer and cannot be called");
  // Written whole, the same lines build and run.
  Write("main.vexa", cell + "fc(1) += 10\nPrint fc(2)\n");
  const Outcome cells = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  ASSERT_EQ(cells.code, 0) << cells.err;
  EXPECT_EQ(RunMain(dir_, "").out, " 10\n");
  ExpectBuildsAndPrints(declared(" * 8") + "Dim u As Integer Ptr = New Integer[2]\nu[1] = 7\nPrint u[1]\nDelete[] u\n", "hold!\n 7\n");
}

// An array handed in as a parameter, or held in a field, named whole where
// a value, a subscript or a pointer belongs. Only arrays declared by DIM were looked
// at: these stopped the build at an internal compiler error, and a text as
// the subscript of a parameter built a program that crashed.
TEST_F(NewcomerMessages, AWholeArrayParameterOrFieldIsNoValue) {
  const std::string head = "Type Holder\n  Items(Any) As Integer\nEnd Type\n"
                           "Sub Grow(A() As Integer, B() As Integer, h As Holder)\n  ";
  const std::string whole = "error VXA0649: an array name without a subscript is not a value";
  const std::string index = "error VXA0637: an array is not a subscript";
  struct Case {
    std::string line;  // the one statement inside Grow, on line 5
    std::string at;
  } cases[] = {
      {"Print A", "(5,9): " + whole},
      {"Print a + 1", "(5,9): " + whole},
      {"Print -B", "(5,10): " + whole},
      {"Print h.Items", "(5,9): " + whole},
      {"Print 2 * h.items", "(5,13): " + whole},
      {"A(B) = 1", "(5,5): " + index},
      {"a((A)) = 99", "(5,5): " + index},
      {"Print A(h.Items)", "(5,11): " + index},
      {"h.Items(a) = 3", "(5,11): " + index},
      {"A(\"x\") = 1", "(5,5): error VXA0702: a string and a number do not convert into each other"},
      {"Print h.Items(\"x\")", "(5,17): error VXA0702: a string and a number do not convert into each other"},
      {"Print B(h)", "(5,11): error VXA0738: no conversion between these two types"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectRefusedByCheckAndBuild(head + c.line + "\nEnd Sub\n", c.at);
  }
  // DELETE of a whole array of pointers, its parentheses written, had no
  // type to judge and reached the lowering.
  const std::string takesPointer = "error VXA0629: 'delete' takes a pointer";
  ExpectRefusedByCheckAndBuild("Dim Ps(2) As Integer Ptr\nDelete Ps()\n", "(2,8): " + takesPointer);
  ExpectRefusedByCheckAndBuild("Sub Wipe(ps() As Integer Ptr)\n  Delete[] PS()\nEnd Sub\n", "(2,12): " + takesPointer);
  // Written with their subscripts, the same names build and run.
  ExpectBuildsAndPrints(head + "A(1) = B(0) + h.Items(1)\n  Print A(1); UBound(h.Items)\nEnd Sub\n"
                            "Dim x(2) As Integer, y(1) As Integer, g As Holder\ny(0) = 4\nReDim g.Items(1)\n"
                            "g.Items(1) = 5\nGrow x(), y(), g\n", " 9 1\n");
}

// A namespace, a module or a constant written where a type belongs. Each
// used to leave the variable, parameter or field without a type and stop
// the build at an internal compiler error.
TEST_F(NewcomerMessages, ANamespaceOrConstantForATypeIsNoType) {
  const std::string decls = "Namespace Shapes\n  Type Square\n    side As Integer\n  End Type\n"
                            "  Namespace Inner\n  End Namespace\nEnd Namespace\nConst Limit = 3\n";
  const std::string notType = "error VXA0808: the type ";
  ExpectEachLineRefused(decls, {
      {"Dim s As Shapes", "(9,10): " + notType + "'Shapes' is not declared"},
      {"Dim s As SHAPES Ptr", "(9,10): " + notType + "'SHAPES' is not declared"},
      {"Dim s As Shapes.Inner", "(9,10): " + notType + "'Shapes.Inner' is not declared"},
      {"Dim n As Limit = 2", "(9,10): " + notType + "'Limit' is not declared"},
      {"Sub Draw(ByVal s As Shapes)\nEnd Sub", "(9,21): " + notType + "'Shapes' is not declared"},
      {"Type Board\n  cell As Shapes\nEnd Type\nDim b As Board", "(10,11): " + notType + "'Shapes' is not declared"},
  });
  // A module's name stands for no type either.
  WriteGeo();
  Write("main.vexa", "#import \"./Geo\"\nDim g As Geo\nPrint Geo.Area(2, 3)\n");
  const Outcome module = Vexa({"--check", "main.vexa"});
  EXPECT_EQ(module.code, 1) << module.err;
  EXPECT_NE(module.err.find("main.vexa(2,10): " + notType + "'Geo' is not declared\n"), std::string::npos) << module.err;
  EXPECT_EQ(module.err.find("internal compiler error"), std::string::npos) << module.err;
  // The type inside the namespace is what it names.
  ExpectBuildsAndPrints(decls + "Dim s As Shapes.Square\ns.side = Limit\nPrint s.side\n", " 3\n");
}

// A function that gives an array, printed or reckoned with whole: a unit
// with no array variable of its own let it through to an internal
// compiler error.
TEST_F(NewcomerMessages, AWholeArrayAFunctionGivesIsNoValue) {
  const std::string decls = "Function Squares() As Integer()\n  Return {1, 4}\nEnd Function\n"
                            "Function Names() As String()\n  Return {\"ann\"}\nEnd Function\n";
  const std::string whole = "error VXA0649: an array name without a subscript is not a value";
  ExpectEachLineRefused(decls, {
      {"Print Squares()", "(7,14): " + whole},
      {"Print (Squares())", "(7,7): " + whole},
      {"Print 1 + SQUARES()", "(7,18): " + whole},
      {"Print Names()", "(7,12): " + whole},
      {"Print \"x\" & names()", "(7,18): " + whole},
  });
  ExpectBuildsAndPrints(decls + "Dim q() As Integer\nq = Squares()\nPrint q(1); UBound(Squares())\n", " 4 1\n");
}

// POKE with its address or value left out, and OPEN of a device with a
// number after its file number: each passed the checks and stopped the
// build at an internal compiler error.
TEST_F(NewcomerMessages, APokeOrDeviceOpenWrittenShortOrLongIsTold) {
  const std::string decls = "Dim v As Integer\n";
  ExpectEachLineRefused(decls, {
      {"Poke , 1", "(2,6): error VXA0400: expected an expression"},
      {"POKE Integer, , 1", "(2,15): error VXA0400: expected an expression"},
      {"Poke @v, , 1", "(2,10): error VXA0400: expected an expression"},
      {"Open Err For Output As #2 2", "(2,27): error VXA0420: expected the end of the statement"},
      {"OPEN CONS FOR OUTPUT AS #1, 5", "(2,29): error VXA0420: expected the end of the statement"},
  });
  ExpectBuildsAndPrints(decls + "Poke Integer, @v, 7\nOpen Cons For Output As #1\nPrint #1, v\nClose #1\n", " 7\n");
}

// A generic function named alone where its value is wanted: with no
// arguments there is nothing to infer its types from, as with empty
// parentheses, where it used to reach the lowering with no instance.
TEST_F(NewcomerMessages, AGenericFunctionNamedAloneAsAValueIsTold) {
  const std::string decls = "Namespace Pick\n  Function Larger(Of T)(ByVal a As T, ByVal b As T) As T\n"
                            "    Larger = b\n    If a > b Then Larger = a\n  End Function\nEnd Namespace\n"
                            "Using Pick\n";
  const auto uninferred = [](const std::string& at, const std::string& name) {
    return at + ": error VXA0809: cannot infer the type arguments of '" + name + "'; write them, as '" + name +
           "( of ... )( ... )'";
  };
  ExpectEachLineRefused(decls, {
      {"Print Larger", uninferred("(8,7)", "Larger")},
      {"Dim x As Integer = LARGER", uninferred("(8,20)", "LARGER")},
      {"Print 1 + Pick.larger", uninferred("(8,11)", "larger")},
      {"Larger", uninferred("(8,1)", "Larger")},
  });
  ExpectBuildsAndPrints(decls + "Print Larger(3, 4); Pick.Larger(Of String)(\"a\", \"b\")\n", " 4b\n");
}

// A record whose casts all give text, used where a number is wanted: a
// text is no number, and each of these reached the lowering with no cast
// to call and stopped the build at an internal compiler error.
TEST_F(NewcomerMessages, ARecordThatOnlyGivesTextIsNoNumber) {
  const std::string decls = "Type Label\n  n As Integer\n  Declare Operator Cast() As String\nEnd Type\n"
                            "Operator Label.Cast() As String\n  Return \"L\" & n\nEnd Operator\n"
                            "Dim tag As Label, i As Long, q(3) As Integer\n";
  const std::string none = "error VXA0738: no conversion between these two types";
  ExpectEachLineRefused(decls, {
      {"Dim k As Long = tag", "(9,5): " + none},
      {"i = TAG", "(9,1): " + none},
      {"Dim d As Double = tag", "(9,5): " + none},
      {"Print q(Tag)", "(9,9): " + none},
      {"For j As Long = 1 To tag\nNext", "(9,22): " + none},
      {"If tag Then Print 1", "(9,4): error VXA0966: a condition needs a number or a pointer, and this is a 'Label'"},
      {"While TAG\nWend", "(9,7): error VXA0966: a condition needs a number or a pointer, and this is a 'Label'"},
  });
  // As text it serves.
  ExpectBuildsAndPrints(decls + "tag.n = 4\nDim s As String = tag\nPrint s; \" \"; tag\n", "L4 L4\n");
}

// A TYPEOF whose operand is neither a type nor a whole expression: it
// names no type, and the variable declared with it reached the lowering
// untyped, where the build stopped at an internal compiler error.
TEST_F(NewcomerMessages, ATypeofOfNoOperandIsTold) {
  const std::string decls = "Function Half(ByVal n As Integer) As Integer\n  Return n \\ 2\nEnd Function\n"
                            "Dim y As Integer = 6\n";
  const std::string noOperand = "error VXA0400: expected an expression";
  ExpectEachLineRefused(decls, {
      {"Dim h As TypeOf(Half(0 0))", "(5,10): " + noOperand},
      {"Dim h As TYPEOF(y +)", "(5,10): " + noOperand},
      {"Dim h As typeof()", "(5,10): " + noOperand},
      {"Dim h As TypeOf", "(5,10): " + noOperand},
      {"Sub Apply(ByVal k As Function(ByVal n As Integer) As TypeOf(Half()0))\nEnd Sub", "(5,54): " + noOperand},
  });
  ExpectBuildsAndPrints(decls + "Dim h As TypeOf(Half(1)), g As TypeOf(y + 1)\nh = Half(y) : g = h * 2\nPrint h; g\n", " 3 6\n");
}

// Calls short of their arguments or given too many, where the name was
// passed over: a method that shares a built-in's name (Move, Len), and
// an overloaded procedure called with empty parentheses. Each stopped the
// build at an internal compiler error.
TEST_F(NewcomerMessages, AMethodNamedLikeABuiltinOrAnOverloadCalledShortIsTold) {
  const std::string decls =
      "Type Pt\n  x As Integer\n  Declare Sub Move(ByVal dx As Integer)\n  Declare Function Len() As Integer\n"
      "End Type\nSub Pt.Move(ByVal dx As Integer)\n  x += dx\nEnd Sub\n"
      "Function Pt.Len() As Integer\n  Return x\nEnd Function\n"
      "Function Twice Overload (ByVal n As Integer) As Integer\n  Return n * 2\nEnd Function\n"
      "Function Twice Overload (ByVal s As String) As String\n  Return s & s\nEnd Function\nDim p As Pt\n";
  const std::string leftOut = "error VXA0776: argument 1 of ";
  ExpectEachLineRefused(decls, {
      {"p.Move()", "(19,7): " + leftOut + "'Move' is left out, and it has no default"},
      {"p.MOVE(1, 2)", "(19,7): error VXA0775: this call passes 2 argument(s), but 'MOVE' takes 1"},
      {"Print p.Len(3)", "(19,12): error VXA0775: this call passes 1 argument(s), but 'Len' takes 0"},
      {"Print Twice()", "(19,12): " + leftOut + "'Twice' is left out, and it has no default"},
      {"Dim n As Integer = twice()", "(19,25): " + leftOut + "'twice' is left out, and it has no default"},
      {"Twice()", "(19,6): " + leftOut + "'Twice' is left out, and it has no default"},
  });
  ExpectBuildsAndPrints(decls + "p.Move(2)\nPrint p.Len(); Twice(4); Twice(\"ab\")\n", " 2 8abab\n");
}

// A namespace or a sub as the value a SELECT compares, or as one of its
// CASE values: no value at all, where the SELECT reached the lowering and
// stopped the build at an internal compiler error.
TEST_F(NewcomerMessages, ANamespaceOrSubInASelectIsNoValue) {
  const std::string decls = "Namespace App\n  Const Title = \"x\"\nEnd Namespace\nSub Hello()\nEnd Sub\n";
  const std::string notValue = "error VXA0602: 'app' is a namespace, not a procedure";
  const std::string subValue = "error VXA0873: 'Hello' is a sub and has no value";
  ExpectEachLineRefused(decls, {
      {"Select Case App\nCase 1\nEnd Select", "(6,13): " + notValue},
      {"SELECT CASE Hello\nCASE 1\nEND SELECT", "(6,13): " + subValue},
      {"Select Case \"x\"\nCase App\nEnd Select", "(7,6): " + notValue},
      {"Select Case \"x\"\nCase \"a\" To App\nEnd Select", "(7,13): " + notValue},
      {"Select Case 1\nCase 2, Hello\nEnd Select", "(7,9): " + subValue},
  });
  ExpectBuildsAndPrints(decls + "Select Case App.Title\nCase \"x\"\n  Print \"title\"\nEnd Select\n", "title\n");
}

// A program that declares an OPERATOR named like a built-in (Sgn, Int)
// and then writes the built-in without its one argument: the name had the
// operator's symbol, so the built-in's own rules passed it over and the
// build stopped at an internal compiler error.
TEST_F(NewcomerMessages, ABuiltinShadowedByAnOperatorWrittenShortIsTold) {
  const std::string decls = "Type Money\n  c As Integer\nEnd Type\n"
                            "Operator Sgn(ByRef m As Money) As Integer\n  Return Sgn(m.c)\nEnd Operator\n"
                            "Operator Int(ByRef m As Money) As Integer\n  Return m.c \\ 100\nEnd Operator\n"
                            "Dim m As Money\n";
  ExpectEachLineRefused(decls, {
      {"Print Sgn", "(11,7): error VXA0872: 'sgn' needs an argument list"},
      {"Print INT()", "(11,10): error VXA0801: 'int' does not take these arguments"},
      {"Dim n As Integer = Int(, )", "(11,23): error VXA0801: 'int' does not take these arguments"},
      {"Print Sgn(m, 2)", "(11,10): error VXA0801: 'sgn' does not take these arguments"},
  });
  ExpectBuildsAndPrints(decls + "m.c = -250\nPrint Sgn(m); Int(m); Sgn(4); Int(2.5)\n", "-1-2 1 2\n");
}

// GET of a file with a comma too many after what it reads: the value
// after it went to nothing, and the build stopped at an internal error.
TEST_F(NewcomerMessages, AFileGetWithAValueTooManyIsTold) {
  const std::string decls = "Type Rec\n  a As Integer\nEnd Type\nDim r As Rec, got As Integer\n";
  const std::string tooMany = "error VXA0420: expected the end of the statement";
  ExpectEachLineRefused(decls, {
      {"Get #1, 1000, r, , , got", "(5,22): " + tooMany},
      {"GET #1, , r, 1, got, got", "(5,22): " + tooMany},
  });
  ExpectBuildsAndPrints(decls + "r.a = 5\nOpen \"rec.bin\" For Binary As #1\nPut #1, 1, r\nr.a = 0\n"
                             "Get #1, 1, r, , got\nClose #1\nPrint r.a; got - Len(r)\n", " 5 0\n");
}

// An array a closure captured is held by reference, which the rules for
// whole arrays and for records that do not print took for no array: each
// of these stopped the build at an internal compiler error. Its rank is
// the one the REDIM before the closure gave it: a wrong count of
// subscripts built and read element 0.
TEST_F(NewcomerMessages, AnArrayAClosureCapturedIsJudgedAsAnyArray) {
  const auto inClosure = [](const std::string& line) {
    return "Type Tag\n  label As String\nEnd Type\nSub Go()\n  Dim nums() As Integer, tags() As Tag\n"
           "  ReDim nums(1) : ReDim tags(1)\n  Var show = Sub [ByVal nums, ByRef tags]()\n    " + line +
           "\n  End Sub\n  show()\nEnd Sub\nGo\n";
  };
  const std::string whole = "error VXA0649: an array name without a subscript is not a value";
  const auto wrongCount = [](const std::string& name) {
    return "error VXA0658: '" + name + "' is indexed with the wrong number of subscripts";
  };
  struct Case {
    std::string line;
    std::string at;
  } cases[] = {
      {"Print nums", "(8,11): " + whole},
      {"Print NUMS + 1", "(8,11): " + whole},
      {"Print nums(nums)", "(8,16): error VXA0637: an array is not a subscript"},
      {"Print nums(\"x\")", "(8,16): error VXA0702: a string and a number do not convert into each other"},
      {"Print tags(0)", "(8,15): error VXA0871: a 'Tag' has no printable form; 'print' cannot take it"},
      {"Print nums(1, 2)", "(8,15): " + wrongCount("nums")},
      {"tags(0, 1).label = \"x\"", "(8,9): " + wrongCount("tags")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectRefusedByCheckAndBuild(inClosure(c.line), c.at);
  }
  // A closure inside a closure, at the top of the program, sees the same rank.
  ExpectRefusedByCheckAndBuild("Dim nums() As Integer\nReDim nums(3)\nVar outer = Sub [ByRef nums]()\n"
                               "  Var inner = Sub [ByVal nums]()\n    Print nums(1, 2)\n  End Sub\n  inner()\n"
                               "End Sub\nouter()\n",
                               "(5,15): " + wrongCount("nums"));
  ExpectBuildsAndPrints(inClosure("nums(1) = 3 : tags(1).label = \"t\" : Print nums(1); UBound(nums); tags(1).label"), " 3 1t\n");
}

// A SUB handed to a procedure as an argument, its '@' left out, has no
// value to pass; and a record in parentheses initialising a number
// converts no more than the record alone. Both stopped the build at an
// internal compiler error.
TEST_F(NewcomerMessages, ASubAsAnArgumentOrARecordInParenthesesIsTold) {
  const std::string decls = "Type Mx\n  a As Double\nEnd Type\nSub Greet()\n  Print \"hi\"\nEnd Sub\n"
                            "Sub RunIt(ByVal f As Sub())\n  f()\nEnd Sub\n"
                            "Function Twice(ByVal n As Integer) As Integer\n  Return n * 2\nEnd Function\n"
                            "Dim m As Mx\n";
  const std::string noValue = "error VXA0873: 'Greet' is a sub and has no value";
  ExpectEachLineRefused(decls, {
      {"RunIt(Greet)", "(14,7): " + noValue},
      {"RunIt Greet", "(14,7): " + noValue},
      {"Print Twice(Greet)", "(14,13): " + noValue},
      {"Cls Greet", "(14,5): " + noValue},
      {"Dim d As Double = (m)", "(14,5): error VXA0738: no conversion between these two types"},
      {"Dim s As String = (M)", "(14,5): error VXA0738: no conversion between these two types"},
  });
  ExpectBuildsAndPrints(decls + "RunIt(@Greet)\nDim d As Double = (Twice(2))\nPrint d\n", "hi\n 4\n");
}

// A field written 'As Any', its 'Ptr' left out: a variable so declared is
// refused, a field passed and its reads stopped the build at an internal
// compiler error.
TEST_F(NewcomerMessages, AFieldOfTypeAnyIsRefusedAsAVariableIs) {
  const std::string anyType = "' cannot be of type ANY: only a pointer to it can";
  ExpectRefusedByCheckAndBuild("Type Holder\n  p As Any\nEnd Type\nDim h As Holder\nPrint h.p\n",
                               "(2,3): error VXA0898: 'p" + anyType);
  ExpectRefusedByCheckAndBuild("Type Holder\n  As Integer n\n  AS ANY Slot\nEnd Type\n",
                               "(3,10): error VXA0898: 'Slot" + anyType);
  ExpectBuildsAndPrints("Type Holder\n  p As Any Ptr\nEnd Type\nDim h As Holder\nPrint h.p = 0\n", "-1\n");
}

// A record whose casts give only an address or only text has no number to
// give: stored into a number, or passed to one by a call statement written
// without parentheses, each stopped the build at an internal compiler error.
TEST_F(NewcomerMessages, ARecordWithNoCastToANumberGivesNone) {
  const std::string decls = "Type Pt\n  n As Integer\n  Declare Operator Cast() As Integer Ptr\nEnd Type\n"
                            "Operator Pt.Cast() As Integer Ptr\n  Return @n\nEnd Operator\n"
                            "Type Label\n  n As Integer\n  Declare Operator Cast() As String\nEnd Type\n"
                            "Operator Label.Cast() As String\n  Return \"L\" & n\nEnd Operator\n"
                            "Sub F(ByVal k As Integer)\n  Print k\nEnd Sub\n"
                            "Sub Say(ByVal s As String)\n  Print s\nEnd Sub\n"
                            "Dim p As Pt, a As Label, i As Integer\n";
  const std::string none = "error VXA0738: no conversion between these two types";
  const std::string arg = "error VXA0698: this argument does not convert to the parameter's type";
  ExpectEachLineRefused(decls, {
      {"Dim j As Integer = p", "(22,5): " + none},
      {"i = P", "(22,1): " + none},
      {"Dim d As Double = p", "(22,5): " + none},
      {"F a", "(22,3): " + arg},
      {"f p", "(22,3): " + arg},
      {"F(a)", "(22,3): " + arg},
  });
  ExpectBuildsAndPrints(decls + "p.n = 7\nDim q As Integer Ptr = p\nF *q\na.n = 2\nSay a\n", " 7\nL2\n");
}

// An array in parentheses passed to an array parameter is the array the
// name gives, as it is to a SUB called as a statement; in a function's
// call it was left untyped and stopped the build at an internal compiler
// error. Its elements are held to the parameter's as the bare name's are.
TEST_F(NewcomerMessages, AnArrayInParenthesesIsPassedAsTheArray) {
  const std::string decls = "Function Det(a() As Integer) As Integer\n  Return UBound(a) + a(1)\nEnd Function\n"
                            "Sub Fill(b() As Integer)\n  b(1) = 5\nEnd Sub\n"
                            "Dim a(3) As Integer, s(2) As String, n As Integer\n";
  ExpectEachLineRefused(decls, {
      {"Print Det((s))", "(8,11): error VXA0687: a bydesc parameter takes an array of exactly its element type"},
      {"Print DET(((S)))", "(8,11): error VXA0687: a bydesc parameter takes an array of exactly its element type"},
      {"Print Det((n))", "(8,11): error VXA0641: this parameter takes a whole array, not an element"},
  });
  ExpectBuildsAndPrints(decls + "Fill((a))\nPrint Det((a)); DET(((A))); Det(a)\n"
                             "Dim d() As Integer\nReDim d(1)\nFill (d)\nPrint Det((d))\n", " 8 8 8\n 6\n");
}

// A procedure whose only parameter gathers the values written after it,
// named alone, is called with none: its array is empty. A function so
// named as a value stopped the build at an internal compiler error.
TEST_F(NewcomerMessages, AGatheringProcedureNamedAloneIsCalledWithNone) {
  const std::string decls = "Function Total(nums() As Integer ...) As Integer\n  Dim s As Integer\n"
                            "  For i As Integer = 0 To UBound(nums)\n    s += nums(i)\n  Next\n  Return s + 10\n"
                            "End Function\nSub Show(v() As Integer ...)\n  Print UBound(v)\nEnd Sub\n"
                            "Function Two(ByVal n As Integer, v() As Integer ...) As Integer\n  Return n\nEnd Function\n";
  ExpectEachLineRefused(decls, {
      {"Print Two", "(14,7): error VXA0776: argument 1 of 'Two' is left out, and it has no default"},
  });
  ExpectBuildsAndPrints(decls + "Print Total; TOTAL(); Total(1, 2)\nDim x As Integer = total + 1\nPrint x\nShow\nTotal\n", " 10 10 13\n 11\n-1\n");
}

// A value left out among those the last "() ..." gathers has no default to
// stand in for it; where it was the first of them, the call reached the
// lowering unresolved and stopped the build at an internal compiler error.
TEST_F(NewcomerMessages, AValueLeftOutOfAGatheredTailIsTold) {
  const std::string decls = "Sub restp(ByVal n As Integer, a() As Integer ...)\n  Print n; UBound(a)\nEnd Sub\n"
                            "Dim Arr(2) As Integer\n";
  const std::string out = "error VXA0776: argument ";
  ExpectEachLineRefused(decls, {
      {"restp 3, , Arr()", "(5,1): " + out + "2 of 'restp' is left out, and it has no default"},
      {"RESTP 3, , 4", "(5,1): " + out + "2 of 'RESTP' is left out, and it has no default"},
      {"restp 3, 4, , 5", "(5,1): " + out + "3 of 'restp' is left out, and it has no default"},
  });
  ExpectBuildsAndPrints(decls + "restp 3, Arr()\nrestp 4, 7, 8\nrestp 5\n", " 3 2\n 4 1\n 5-1\n");
}

// The address of a generic function written without its type arguments:
// there is no instance whose address it could be. It reached the lowering
// with none and stopped the build at an internal compiler error.
TEST_F(NewcomerMessages, TheAddressOfAGenericWithoutItsTypesIsTold) {
  const std::string decls = "Namespace Pick\n  Function Larger(Of T)(ByVal a As T, ByVal b As T) As T\n"
                            "    Larger = b\n    If a > b Then Larger = a\n  End Function\nEnd Namespace\n"
                            "Using Pick\n";
  const auto uninferred = [](const std::string& at, const std::string& name) {
    return at + ": error VXA0809: cannot infer the type arguments of '" + name + "'; write them, as '" + name +
           "( of ... )( ... )'";
  };
  ExpectEachLineRefused(decls, {
      {"Print @Larger", uninferred("(8,8)", "Larger")},
      {"Dim p As Any Ptr = @LARGER", uninferred("(8,21)", "LARGER")},
      {"Dim f As Function(ByVal a As Long, ByVal b As Long) As Long = @Pick.Larger",
       uninferred("(8,64)", "Larger")},
  });
  ExpectBuildsAndPrints(decls + "Print Larger(Of Long)(2, 5)\n", " 5\n");
}

// A TYPE named as a value, alone or in parentheses, is its default value,
// as 'Cfg()' is. For a TYPE built by code (a constructor, a text field)
// 'Dim e As Cfg = (Cfg)', 'q = P' and 'This = (P)' stopped the build at
// an internal compiler error.
TEST_F(NewcomerMessages, ATypeNamedAsAValueIsItsDefault) {
  Write("main.vexa",
        "Type Cfg\n  x As Integer\n  Declare Constructor()\nEnd Type\nConstructor Cfg()\n  x = 2\nEnd Constructor\n"
        "Type P\n  x As Integer\n  s As String\n  Declare Sub Reset()\nEnd Type\n"
        "Sub P.Reset()\n  This = (P)\nEnd Sub\n"
        "Dim e As Cfg = (Cfg)\nDim f As Cfg = CFG\nPrint e.x; f.x\n"
        "Dim q As P\nq.x = 3 : q.s = \"a\"\nq = P\nPrint q.x; \"[\" & q.s & \"]\"\n"
        "q.x = 4 : q.s = \"b\"\nq.Reset\nPrint q.x; \"[\" & q.s & \"]\"\n"
        "q.x = 5\nq = (p)\nPrint q.x\n");
  const Outcome built = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(RunMain(dir_, "").out, " 2 2\n 0[]\n 0[]\n 0\n");
}

// A container's '[]' written with no index has none to pass, as a text's
// has no character to give, and one written with more indices than its one
// has nowhere to pass them; each stopped the build at an internal compiler
// error.
TEST_F(NewcomerMessages, AContainersEmptyIndexIsTold) {
  const std::string decls = "Type Bag\n  c(0 To 3) As Integer\n  Declare Operator [](ByVal i As Integer) ByRef As Integer\n"
                            "End Type\nOperator Bag.[](ByVal i As Integer) ByRef As Integer\n  Return c(i)\nEnd Operator\n"
                            "Dim a As Bag\n";
  const std::string empty = "error VXA0876: this index cannot be empty";
  const auto passes = [](const std::string& count) {
    return "error VXA0775: this call passes " + count + " argument(s), but 'operator []' takes 1";
  };
  ExpectEachLineRefused(decls, {
      {"Print a[]", "(9,8): " + empty},
      {"A[] = 3", "(9,2): " + empty},
      {"Print 1 + a[ ]", "(9,12): " + empty},
      {"Print a[1, 2]", "(9,8): " + passes("2")},
      {"A[0, 1] = 3", "(9,2): " + passes("2")},
      {"Print a[1, 2, 3] + 1", "(9,8): " + passes("3")},
      {"Print a[a[1, 2]]", "(9,10): " + passes("2")},
  });
  ExpectBuildsAndPrints(decls + "a[2] = 3\nPrint a[2]; A[1]\n", " 3 0\n");
}

// A generic's instance built field by field with a value left out has
// nothing to fill that field from, as a tuple's element left out has not;
// it stopped the build at an internal compiler error.
TEST_F(NewcomerMessages, AFieldValueLeftOutOfAGenericsBuildIsTold) {
  const std::string decls = "Type Vec(Of T)\n  x As T\n  y As T\nEnd Type\n";
  const std::string empty = "error VXA0876: this element cannot be empty";
  ExpectEachLineRefused(decls, {
      {"Dim v As Vec(Of Long) = Vec(Of Long)(2,)", "(5,40): " + empty},
      {"Print VEC(Of Long)(2, ).x", "(5,23): " + empty},
      {"Dim w As Vec(Of Long) = Vec(Of Long)(, 3)", "(5,38): " + empty},
  });
  ExpectBuildsAndPrints(decls + "Dim v As Vec(Of Long) = Vec(Of Long)(2, 3)\nPrint v.x; v.y\n", " 2 3\n");
}

}  // namespace newcomer_messages_test
