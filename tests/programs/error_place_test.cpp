// The procedure and module a runtime error report names: the runtime ends an
// unhandled error with `FILE:LINE: runtime error N (TEXT) in PROC of MODULE`,
// where PROC and MODULE are recorded only with -exx (or -elocation), the
// line of a fault caught as a signal with -ex, and -e gives the error alone.
// The program is built in its own folder with relative names, as a user
// builds it, so the file names in the report are the ones typed.
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace error_place_test {

using namespace vexatest;

// A module with a function that returns and a procedure that faults.
const char* const kPlaceModule =
    "#module \"place\"\n"
    "public function Five() as integer\n"
    "  return 5\n"
    "end function\n"
    "public sub Boom()\n"
    "  dim p as integer ptr = 0\n"
    "  *p = 1\n"
    "end sub\n";

// Error 5 in a callee goes to the caller's handler, which then stores
// through a null pointer with no handler left.
const char* const kAfterHandled =
    "Sub Deep()\n"
    "  Error 5\n"
    "End Sub\n"
    "Sub Outer()\n"
    "  Dim q As Integer Ptr\n"
    "  On Error Goto Caught\n"
    "  Deep()\n"
    "  Exit Sub\n"
    "Caught:\n"
    "  Print Err\n"
    "  On Error Goto 0\n"
    "  *q = 2\n"
    "End Sub\n"
    "Outer()\n";

// Procedures of types, namespaces and a generic instance; WHICH (1 unless
// a case defines it on a line before, which moves every line down by one)
// picks the one that stores through a null pointer.
const char* const kShapes =
    "#Ifndef WHICH\n"
    "#Define WHICH 1\n"
    "#Endif\n"
    "Dim Shared nul As Integer Ptr\n"
    "Type Shape\n"
    "  w As Integer\n"
    "  Declare Function Area() As Integer\n"
    "  Declare Property Width() As Integer\n"
    "End Type\n"
    "Function Shape.Area() As Integer\n"
    "  If WHICH = 1 Then *nul = 1\n"
    "  Return w * w\n"
    "End Function\n"
    "Property Shape.Width() As Integer\n"
    "  If WHICH = 2 Then *nul = 2\n"
    "  Return w\n"
    "End Property\n"
    "Namespace Geo\n"
    "  Function Distance(ByVal a As Integer) As Integer\n"
    "    If WHICH = 3 Then *nul = 3\n"
    "    Return a\n"
    "  End Function\n"
    "  Namespace Inner\n"
    "    Sub Deep()\n"
    "      If WHICH = 4 Then *nul = 4\n"
    "    End Sub\n"
    "  End Namespace\n"
    "  Type Ring\n"
    "    r As Integer\n"
    "    Declare Constructor()\n"
    "    Declare Function Span() As Integer\n"
    "  End Type\n"
    "  Constructor Ring()\n"
    "    If WHICH = 6 Then *nul = 6\n"
    "  End Constructor\n"
    "  Function Ring.Span() As Integer\n"
    "    If WHICH = 5 Then *nul = 5\n"
    "    Return r\n"
    "  End Function\n"
    "End Namespace\n"
    "Type Box(Of T)\n"
    "  v As T\n"
    "  Declare Function Get() As T\n"
    "End Type\n"
    "Function Box(Of T).Get() As T\n"
    "  If WHICH = 7 Then *nul = 7\n"
    "  Return v\n"
    "End Function\n"
    "Dim s As Shape\n"
    "Print s.Area()\n"
    "Print s.Width\n"
    "Print Geo.Distance(2)\n"
    "Geo.Inner.Deep()\n"
    "Dim g As Geo.Ring\n"
    "Print g.Span()\n"
    "Dim b As Box(Of Integer)\n"
    "Print b.Get()\n"
    "Operator + (ByRef a As Shape, ByRef b As Shape) As Integer\n"
    "  If WHICH = 8 Then *nul = 8\n"
    "  Return a.w + b.w\n"
    "End Operator\n"
    "Print s + s\n"
    "Type Tally\n"
    "  n As Integer\n"
    "  Declare Operator += (ByVal k As Integer)\n"
    "End Type\n"
    "Operator Tally.+= (ByVal k As Integer)\n"
    "  If WHICH = 9 Then *nul = 9\n"
    "  n += k\n"
    "End Operator\n"
    "Dim t As Tally\n"
    "t += 1\n";

// Anonymous procedures in a procedure, a method, a lambda and the main
// code; WHICH picks the one that faults, as in kShapes.
const char* const kLambdas =
    "#Ifndef WHICH\n"
    "#Define WHICH 1\n"
    "#Endif\n"
    "Sub Outer()\n"
    "  Dim f As Sub(ByVal q As Integer Ptr) = Sub(ByVal q As Integer Ptr)\n"
    "    If WHICH = 1 Then *q = 1\n"
    "    Dim g As Sub(ByVal r As Integer Ptr) = Sub(ByVal r As Integer Ptr)\n"
    "      If WHICH = 3 Then *r = 3\n"
    "    End Sub\n"
    "    g(q)\n"
    "  End Sub\n"
    "  f(0)\n"
    "End Sub\n"
    "Type Counter\n"
    "  total As Integer\n"
    "  Declare Sub Add(ByVal n As Integer)\n"
    "End Type\n"
    "Sub Counter.Add(ByVal n As Integer)\n"
    "  Dim p As Integer Ptr = 0\n"
    "  Dim f = Sub [ByRef p](ByVal k As Integer)\n"
    "    If WHICH = 2 Then *p = k\n"
    "  End Sub\n"
    "  f(n)\n"
    "End Sub\n"
    "Dim h As Sub(ByVal q As Integer Ptr) = Sub(ByVal q As Integer Ptr)\n"
    "  If WHICH = 4 Then *q = 4\n"
    "End Sub\n"
    "Outer()\n"
    "Dim c As Counter\n"
    "c.Add(2)\n"
    "h(0)\n";

// A loop whose body clears the pointer its test reads: `head` opens the
// loop on line 3, `tail` closes it on line 6.
std::string LoopFault(const char* head, const char* tail) {
  return std::string("Dim n As Integer = 3\n"
                     "Dim p As Integer Ptr = @n\n") +
         head +
         "\n"
         "  *p = *p - 1\n"
         "  If *p = 1 Then p = 0\n" +
         tail + "\nPrint \"after\"\n";
}

// Failed ASSERTs in a constructor, a namespace's procedure, a lambda of
// the main code and the main code itself; WHICH as in kShapes.
const char* const kAsserts =
    "#Ifndef WHICH\n"
    "#Define WHICH 1\n"
    "#Endif\n"
    "Dim Shared pick As Integer = WHICH\n"
    "Type Box\n"
    "  w As Integer\n"
    "  Declare Constructor()\n"
    "End Type\n"
    "Constructor Box()\n"
    "  w = pick\n"
    "  Assert(w <> 2)\n"
    "End Constructor\n"
    "Namespace Geo\n"
    "  Sub Far()\n"
    "    Assert(pick <> 3)\n"
    "  End Sub\n"
    "End Namespace\n"
    "Dim h As Sub() = Sub()\n"
    "  ASSERT(pick <> 4)\n"
    "End Sub\n"
    "Dim b As Box\n"
    "Geo.Far()\n"
    "h()\n"
    "Assert(pick <> 1)\n";

struct PlaceCase {
  const char* what;
  std::string source;   // main.vexa, which may import ./place
  const char* options;  // build options, space-separated
  const char* report;   // the report's line on standard error
  int code;             // the exit code: the error's number
};

const PlaceCase kCases[] = {
    // The main unit's own code after a call into the module: the unit's
    // name, not the module's interface the unit's text starts with.
    {"main code after a module call, -exx",
     "#import \"./place\"\ndim p as integer ptr = 0\nprint place.Five()\n*p = 3\n", "-exx",
     "main.vexa:4: runtime error 7 (null pointer access) in main.vexa", 7},
    {"main code after a module call, -exx -O2",
     "#import \"./place\"\ndim p as integer ptr = 0\nprint place.Five()\n*p = 3\n", "-exx -O2",
     "main.vexa:4: runtime error 7 (null pointer access) in main.vexa", 7},
    {"main code after a module call, -elocation -e",
     "#import \"./place\"\ndim p as integer ptr = 0\nprint place.Five()\n*p = 3\n", "-e -elocation",
     "runtime error 12 (segmentation violation signal) in main.vexa", 12},
    {"main code after a module call, -ex",
     "#import \"./place\"\ndim p as integer ptr = 0\nprint place.Five()\n*p = 3\n", "-ex",
     "main.vexa:4: runtime error 12 (segmentation violation signal)", 12},
    {"main code after a module call, -e",
     "#import \"./place\"\ndim p as integer ptr = 0\nprint place.Five()\n*p = 3\n", "-e",
     "runtime error 12 (segmentation violation signal)", 12},
    // A procedure of the main unit, called after the module's function
    // returned.
    {"a procedure of main, -exx",
     "#import \"./place\"\nSub Store(ByVal q As Integer Ptr)\n  *q = 4\nEnd Sub\nPrint place.Five()\nStore(0)\n",
     "-exx", "main.vexa:3: runtime error 7 (null pointer access) in STORE of main.vexa", 7},
    {"a procedure of main, -exx -O2",
     "#import \"./place\"\nSub Store(ByVal q As Integer Ptr)\n  *q = 4\nEnd Sub\nPrint place.Five()\nStore(0)\n",
     "-exx -O2", "main.vexa:3: runtime error 7 (null pointer access) in STORE of main.vexa", 7},
    // The module's own procedure.
    {"a procedure of the module, -exx", "#import \"./place\"\nprint place.Five()\nplace.Boom()\n", "-exx",
     "place/place.vexa:7: runtime error 7 (null pointer access) in BOOM of place/place.vexa", 7},
    {"a procedure of the module, -exx -O2", "#import \"./place\"\nprint place.Five()\nplace.Boom()\n", "-exx -O2",
     "place/place.vexa:7: runtime error 7 (null pointer access) in BOOM of place/place.vexa", 7},
    {"a procedure of the module, -ex", "#import \"./place\"\nprint place.Five()\nplace.Boom()\n", "-ex",
     "place/place.vexa:7: runtime error 12 (segmentation violation signal)", 12},
    // Back in main's procedure after the module's function returned there.
    {"main's procedure after a module call in it, -exx",
     "#import \"./place\"\nsub Mine()\n  dim q as integer ptr\n  print place.Five()\n  *q = 2\nend sub\nMine()\n",
     "-exx", "main.vexa:5: runtime error 7 (null pointer access) in MINE of main.vexa", 7},
    // A program that imports nothing names itself as before.
    {"a program without modules, -exx", "dim p as integer ptr = 0\n*p = 3\n", "-exx",
     "main.vexa:2: runtime error 7 (null pointer access) in main.vexa", 7},
    // An error that jumped out of a callee into the caller's handler leaves
    // the callee behind: a later error in the caller is the caller's.
    {"an error after one handled from a callee, -exx", kAfterHandled, "-exx",
     "main.vexa:12: runtime error 7 (null pointer access) in OUTER of main.vexa", 7},
    {"an error after one handled from a callee, -exx -O2", kAfterHandled, "-exx -O2",
     "main.vexa:12: runtime error 7 (null pointer access) in OUTER of main.vexa", 7},
    {"an error after one handled from the module, -exx",
     "#Import \"./place\"\nSub Outer()\n  Dim q As Integer Ptr\n  On Error Goto Caught\n  place.Boom()\n"
     "  Exit Sub\nCaught:\n  On Error Goto 0\n  *q = 2\nEnd Sub\nOuter()\n",
     "-exx", "main.vexa:9: runtime error 7 (null pointer access) in OUTER of main.vexa", 7},
    {"an error in the main code after one handled from a callee, -exx",
     "Sub Deep()\n  Error 5\nEnd Sub\nOn Error Goto Caught\nDeep()\nEnd\nCaught:\nOn Error Goto 0\n"
     "Dim p As Integer Ptr = 0\n*p = 1\n",
     "-exx", "main.vexa:10: runtime error 7 (null pointer access) in main.vexa", 7},
    // A fault caught as a signal jumps to the handler the same way.
    {"an error after a fault handled from a callee, -ex -elocation",
     "Sub Crash()\n  Dim q As Integer Ptr\n  *q = 1\nEnd Sub\nSub Outer()\n  Dim q As Integer Ptr\n"
     "  On Error Goto Caught\n  Crash()\n  Exit Sub\nCaught:\n  On Error Goto 0\n  *q = 2\nEnd Sub\nOuter()\n",
     "-ex -elocation", "main.vexa:12: runtime error 12 (segmentation violation signal) in OUTER of main.vexa", 12},
    // A loop's test runs again after each pass, after the body's last
    // statement: a fault in it names the test's own line (the WHILE or DO
    // line, or LOOP for a test written there). The third pass reads
    // through the pointer the body cleared.
    {"a fault in a WHILE test after a pass, -ex", LoopFault("While *p > 0", "Wend"), "-ex",
     "main.vexa:3: runtime error 12 (segmentation violation signal)", 12},
    {"a fault in a DO WHILE test after a pass, -ex", LoopFault("Do While *p > 0", "Loop"), "-ex",
     "main.vexa:3: runtime error 12 (segmentation violation signal)", 12},
    {"a fault in a DO UNTIL test after a pass, -ex -O2", LoopFault("Do Until *p = 0", "Loop"), "-ex -O2",
     "main.vexa:3: runtime error 12 (segmentation violation signal)", 12},
    {"a fault in a LOOP WHILE test, -ex", LoopFault("Do", "Loop While *p > 0"), "-ex",
     "main.vexa:6: runtime error 12 (segmentation violation signal)", 12},
    {"a fault in a LOOP UNTIL test after a DO WHILE, -ex -elocation",
     LoopFault("Do While n < 10", "Loop Until *p = 0"), "-ex -elocation",
     "main.vexa:6: runtime error 12 (segmentation violation signal) in main.vexa", 12},
    // An ELSEIF's condition and a CASE's values are tested without a
    // statement of their own: a fault in one names its line.
    {"a fault in an ELSEIF condition, -ex",
     "Dim n As Integer = 3\nDim p As Integer Ptr = 0\nIf n = 1 Then\n  Print \"one\"\nElseIf n = 2 Then\n"
     "  Print \"two\"\nElseIf *p = 3 Then\n  Print \"three\"\nEnd If\n",
     "-ex", "main.vexa:7: runtime error 12 (segmentation violation signal)", 12},
    {"a fault in a CASE value, -ex -O2",
     "Dim s As String = \"b\"\nDim p As Integer Ptr = 0\nSelect Case s\nCase \"a\"\n  Print \"a\"\n"
     "Case \"c\", Str(*p)\n  Print \"c\"\nCase Else\n  Print \"else\"\nEnd Select\n",
     "-ex -O2", "main.vexa:6: runtime error 12 (segmentation violation signal)", 12},
    {"a fault in a CASE value of a number, -ex",
     "Dim n As Integer = 3\nDim p As Integer Ptr = 0\nSelect Case n\nCase 1\n  Print \"one\"\n"
     "Case *p\n  Print \"p\"\nEnd Select\n",
     "-ex", "main.vexa:6: runtime error 12 (segmentation violation signal)", 12},
    // A procedure is named as __FUNCTION__ spells it: behind the namespaces
    // and the type it belongs to.
    {"a method of a type", kShapes, "-exx",
     "main.vexa:11: runtime error 7 (null pointer access) in SHAPE.AREA of main.vexa", 7},
    {"a property of a type", "#Define WHICH 2\n" + std::string(kShapes), "-exx",
     "main.vexa:16: runtime error 7 (null pointer access) in SHAPE.WIDTH of main.vexa", 7},
    {"a procedure of a namespace", "#Define WHICH 3\n" + std::string(kShapes), "-exx",
     "main.vexa:21: runtime error 7 (null pointer access) in GEO.DISTANCE of main.vexa", 7},
    {"a procedure of a nested namespace", "#Define WHICH 4\n" + std::string(kShapes), "-exx",
     "main.vexa:26: runtime error 7 (null pointer access) in GEO.INNER.DEEP of main.vexa", 7},
    {"a method of a type in a namespace", "#Define WHICH 5\n" + std::string(kShapes), "-exx",
     "main.vexa:38: runtime error 7 (null pointer access) in GEO.RING.SPAN of main.vexa", 7},
    // A constructor's own name is the compiler's: it goes by its type.
    {"a constructor of a type in a namespace", "#Define WHICH 6\n" + std::string(kShapes), "-exx",
     "main.vexa:35: runtime error 7 (null pointer access) in GEO.RING of main.vexa", 7},
    {"a method of a generic instance", "#Define WHICH 7\n" + std::string(kShapes), "-exx",
     "main.vexa:47: runtime error 7 (null pointer access) in BOX(OF INTEGER).GET of main.vexa", 7},
    // An operator by its keyword and symbol, as it is declared.
    {"an operator of the module", "#Define WHICH 8\n" + std::string(kShapes), "-exx",
     "main.vexa:60: runtime error 7 (null pointer access) in OPERATOR + of main.vexa", 7},
    {"an operator of a type", "#Define WHICH 9\n" + std::string(kShapes), "-exx",
     "main.vexa:69: runtime error 7 (null pointer access) in TALLY.OPERATOR += of main.vexa", 7},
    // An anonymous procedure's name is nowhere in the source: it goes by
    // the procedure it is written in.
    {"a lambda in a procedure", kLambdas, "-exx",
     "main.vexa:6: runtime error 7 (null pointer access) in OUTER of main.vexa", 7},
    {"a closure in a method", "#Define WHICH 2\n" + std::string(kLambdas), "-exx",
     "main.vexa:22: runtime error 7 (null pointer access) in COUNTER.ADD of main.vexa", 7},
    {"a lambda in a lambda", "#Define WHICH 3\n" + std::string(kLambdas), "-exx",
     "main.vexa:9: runtime error 7 (null pointer access) in OUTER of main.vexa", 7},
    {"a lambda in the main code", "#Define WHICH 4\n" + std::string(kLambdas), "-exx -O2",
     "main.vexa:27: runtime error 7 (null pointer access) in main.vexa", 7},
    // A failed ASSERT names its procedure as these reports do, and none in
    // the main code, whose report has no module to name.
    {"an assert in the main code", kAsserts, "-eassert", "main.vexa:24: assertion failed: pick <> 1", 22},
    {"an assert in a constructor", "#Define WHICH 2\n" + std::string(kAsserts), "-eassert",
     "main.vexa:12: BOX: assertion failed: w <> 2", 22},
    {"an assert in a procedure of a namespace", "#Define WHICH 3\n" + std::string(kAsserts), "-eassert",
     "main.vexa:16: GEO.FAR: assertion failed: pick <> 3", 22},
    {"an assert in a lambda of the main code, -g", "#Define WHICH 4\n" + std::string(kAsserts), "-g",
     "main.vexa:20: assertion failed: pick <> 4", 22},
};

class ErrorPlaceTest : public VexaFolderTest, public ::testing::WithParamInterface<PlaceCase> {};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

TEST_P(ErrorPlaceTest, TheReportNamesWhereTheErrorHappened) {
  const PlaceCase& c = GetParam();
  ASSERT_EQ(std::system(("mkdir -p " + Quote(dir_ + "/place")).c_str()), 0);
  Write("place/place.vexa", kPlaceModule);
  Write("main.vexa", c.source);
  std::vector<std::string> args = {"main.vexa", "-o", "main"};
  std::istringstream words(c.options);
  for (std::string w; words >> w;) args.push_back(w);
  const Outcome b = Vexa(args, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const Outcome r = RunMain(dir_, "");
  EXPECT_EQ(r.code, c.code) << r.err;
  // The program's lines all ended: the report is one line, with no blank
  // one before it.
  EXPECT_EQ(r.err, std::string(c.report) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Places, ErrorPlaceTest, ::testing::ValuesIn(kCases));

// A console line the program left unfinished is ended first, so that in a
// terminal the report does not run on from the program's text; a report
// after whole lines starts at once, the same whether the error is raised
// by a check or comes as a signal.
TEST_F(ErrorPlaceTest, TheReportStartsALineOfItsOwn) {
  struct Case {
    const char* what;
    const char* source;
    const char* options;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {"after a whole line, checked", "Dim p As Integer Ptr = 0\nPrint \"whole\"\n*p = 3\n", "-exx", "whole\n",
       "main.vexa:3: runtime error 7 (null pointer access) in main.vexa\n"},
      {"after half a line, checked", "Dim p As Integer Ptr = 0\nPrint \"half\";\n*p = 3\n", "-exx", "half",
       "\nmain.vexa:3: runtime error 7 (null pointer access) in main.vexa\n"},
      {"after half a line, a signal", "Dim p As Integer Ptr = 0\nPrint \"half\";\n*p = 3\n", "-e", "half",
       "\nruntime error 12 (segmentation violation signal)\n"},
      {"nothing printed, a signal", "Dim p As Integer Ptr = 0\n*p = 3\n", "-e", "",
       "runtime error 12 (segmentation violation signal)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("main.vexa", c.source);
    const Outcome b = Vexa({"main.vexa", "-o", "main", c.options}, "VEXA_CLANG=");
    ASSERT_EQ(b.code, 0) << b.err;
    const Outcome r = RunMain(dir_, "");
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// ERMN and ERFN in a handler read the names the report would give.
TEST_F(ErrorPlaceTest, AHandlerReadsTheUnitsNamesAfterAModuleCall) {
  ASSERT_EQ(std::system(("mkdir -p " + Quote(dir_ + "/place")).c_str()), 0);
  Write("place/place.vexa", kPlaceModule);
  Write("main.vexa",
        "#import \"./place\"\n"
        "Sub Risky()\n"
        "  On Error Goto Caught\n"
        "  Print place.Five()\n"
        "  Error 5\n"
        "  Exit Sub\n"
        "Caught:\n"
        "  Print Err; \" \"; *Erfn; \" \"; *Ermn\n"
        "End Sub\n"
        "On Error Goto Top\n"
        "Risky()\n"
        "Print place.Five()\n"
        "Error 6\n"
        "End\n"
        "Top:\n"
        "Print Err; \" [\"; *Erfn; \"] \"; *Ermn\n");
  const Outcome b = Vexa({"main.vexa", "-o", "main", "-exx"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const Outcome r = RunMain(dir_, "");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, " 5\n 5 RISKY main.vexa\n 5\n 6 [] main.vexa\n");
}

// ERFN and ERMN read where the error was raised, as ERL reads its line,
// also in a handler the error jumped back to from a module's procedure;
// the later report still names the handler's procedure.
TEST_F(ErrorPlaceTest, AHandlerReadsWhereAnErrorFromACalleeWasRaised) {
  ASSERT_EQ(std::system(("mkdir -p " + Quote(dir_ + "/place")).c_str()), 0);
  Write("place/place.vexa", kPlaceModule);
  Write("main.vexa",
        "#Import \"./place\"\n"
        "Sub Outer()\n"
        "  Dim q As Integer Ptr\n"
        "  On Error Goto Caught\n"
        "  place.Boom()\n"
        "  Exit Sub\n"
        "Caught:\n"
        "  Print Err; Erl; \" \"; *Erfn; \" \"; *Ermn\n"
        "  On Error Goto 0\n"
        "  *q = 2\n"
        "End Sub\n"
        "Outer()\n");
  for (const char* level : {"", "-O2"}) {
    SCOPED_TRACE(level);
    std::vector<std::string> args = {"main.vexa", "-o", "main", "-exx"};
    if (*level) args.push_back(level);
    const Outcome b = Vexa(args, "VEXA_CLANG=");
    ASSERT_EQ(b.code, 0) << b.err;
    const Outcome r = RunMain(dir_, "");
    EXPECT_EQ(r.code, 7) << r.err;
    EXPECT_EQ(r.out, " 7 7 BOOM place/place.vexa\n");
    EXPECT_EQ(r.err, "main.vexa:10: runtime error 7 (null pointer access) in OUTER of main.vexa\n");
  }
}

// A test block's procedure is the compiler's own: the error's place names
// the test by its title (the runner says it, as the error fails the test).
TEST_F(ErrorPlaceTest, AnErrorInATestNamesTheTest) {
  Write("t.vexa",
        "#import \"std/testing\"\n"
        "Test \"adds up\"\n"
        "  testing.Check(1 + 1 = 2, \"1 + 1\")\n"
        "End Test\n"
        "Test \"null store\"\n"
        "  Dim p As Integer Ptr = 0\n"
        "  *p = 1\n"
        "End Test\n");
  for (const char* level : {"-exx", "-O2"}) {
    SCOPED_TRACE(level);
    std::vector<std::string> args = {"test", "t.vexa", "-exx"};
    if (std::string(level) == "-O2") args.push_back("-O2");
    const Outcome r = Vexa(args, "VEXA_CLANG=");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("  runtime error 7 (null pointer access) at line 7 in test \"null store\" of t.vexa\n"
                         "FAIL null store"),
              std::string::npos)
        << r.out << r.err;
    EXPECT_EQ(r.out.find("__VXA_TEST"), std::string::npos) << r.out;
  }
}

// An anonymous procedure written in a test block goes by the test too.
TEST_F(ErrorPlaceTest, AnErrorInALambdaOfATestNamesTheTest) {
  Write("t.vexa",
        "#Import \"std/testing\"\n"
        "Test \"adds up\"\n"
        "  testing.Check(1 + 1 = 2, \"1 + 1\")\n"
        "End Test\n"
        "Test \"lambda store\"\n"
        "  Dim f As Sub(ByVal q As Integer Ptr) = Sub(ByVal q As Integer Ptr)\n"
        "    *q = 1\n"
        "  End Sub\n"
        "  f(0)\n"
        "End Test\n");
  const Outcome r = Vexa({"test", "t.vexa", "-exx"}, "VEXA_CLANG=");
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("  runtime error 7 (null pointer access) at line 7 in test \"lambda store\" of t.vexa\n"),
            std::string::npos)
      << r.out << r.err;
}

}  // namespace error_place_test
