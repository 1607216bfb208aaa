// Builtin calls, for-each loops, tuple destructuring and variables declared
// without a type, through the --check listing of the `vexa` command: each
// case prints expressions and compares their types, or looks for one
// diagnostic reported once.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "symbols/typing/builtin_typing.h"
#include "tests/src/vexa_run.h"

namespace vexa {
namespace builtin_typing_test {

using namespace vexatest;

class BuiltinTypingTest : public VexaFolderTest {
 protected:
  Outcome Check(const std::string& source) {
    Write("t.vx", source);
    return Vexa({"--check", "t.vx"});
  }
  // "line:ID" of each error of a run, blank-separated.
  static std::string ErrorLines(const std::string& err) {
    std::string out;
    const std::regex row(R"(t\.vx\((\d+),\d+\): error (VXA\d+))");
    for (auto it = std::sregex_iterator(err.begin(), err.end(), row); it != std::sregex_iterator(); ++it)
      out += (out.empty() ? "" : " ") + (*it)[1].str() + ":" + (*it)[2].str();
    return out;
  }
  // The listing's lines for one source line, without folded constants.
  static std::string TypesOn(const std::string& out, int line) {
    std::string found, prefix = std::to_string(line) + " ";
    size_t at = 0;
    while (at < out.size()) {
      size_t end = out.find('\n', at);
      if (end == std::string::npos) end = out.size();
      std::string l = out.substr(at, end - at);
      if (l.rfind(prefix, 0) == 0) found += l.substr(prefix.size());
      at = end + 1;
    }
    return found;
  }
};

// The declarations every case below may use, on lines 1 to 12.
const char* kPrelude =
    "dim s as string\n"
    "dim w as wstring * 10\n"
    "dim u as ustring\n"
    "dim p as integer ptr\n"
    "dim d as double\n"
    "dim f as single\n"
    "dim c as integer\n"
    "dim a(5) as integer\n"
    "dim z as zstring * 8\n"
    "dim fu as ustring * 8\n"
    "dim l as long\n"
    "enum Colour\n red\n green\nend enum\n"
    "dim col as Colour\n";
constexpr int kFirstCaseLine = 17;

TEST_F(BuiltinTypingTest, ResultTypesByNameAndArgument) {
  struct Case {
    const char* expr;
    const char* type;  // "?" when the call is left untyped
  } cases[] = {
      {"len(s)", "integer"},
      {".len(s)", "integer"},
      {"sizeof(d)", "integer"},
      {"lbound(a)", "integer"},
      {"ubound(p)", "?"},
      {"instr(s, \"a\")", "integer"},
      {"instr(1, s, \"a\")", "integer"},
      {"instr(1, 2, s)", "?"},
      {"asc(s)", "ulong"},
      {"asc(u)", "long"},
      {"val(s)", "double"},
      {"valint(s)", "long"},
      {"vallng(s)", "longint"},
      {"peek(p)", "ubyte"},
      {"sgn(d)", "double"},
      {"sgn(c)", "integer"},
      {"bit(c, 1)", "longint"},
      {"wchr(65)", "wstring * 1"},
      {"chr(c)", "string"},
      {"cvd(s)", "double"},
      {"cvshort(c)", "short"},
      {"strptr(s)", "zstring ptr"},
      {"strptr(u)", "ushort ptr"},
      {"strptr(w)", "wstring ptr"},
      {"varptr(d)", "double ptr"},
      {"sin(f)", "single"},
      {"atan2(d, d)", "double"},
      {"sqr(c)", "double"},
      {"abs(c)", "integer"},
      {"abs(col)", "integer"},
      {"frac(f)", "single"},
      {"str(c)", "string"},
      {"wstr(c)", "wstring * 1"},
      {"wstr(w)", "wstring * 10"},
      {"wstr(fu)", "?"},
      {"ucase(fu)", "ustring"},
      {"space(c)", "string"},
      {"wspace(c)", "wstring * 1"},
      {"hex(c)", "string"},
      {"woct(c)", "wstring * 1"},
      {"trim(w)", "wstring * 1"},
      {"mid(u, 1)", "ustring"},
      {"left(s, 2)", "string"},
      {"allocate(16)", "any ptr"},
      {"cint(p)", "integer"},
      {"clngint(p)", "longint"},
      {"clng(p)", "?"},
      {"cbool(c)", "boolean"},
      {"csng(c)", "single"},
      {"cunsg(l)", "ulong"},
      {"csign(z)", "byte"},
      {"iif(c, 1, 2.5)", "double"},
      {"iif(c, true, 1)", "integer"},
      {"iif(c, s, u)", "ustring"},
      {"cast(longint, p)", "longint"},
      {"cast(long, p)", "?"},
      {"cptr(byte ptr, p)", "byte ptr"},
      {"cptr(long, c)", "?"},
      {"cast(string, s)", "string"},
      {"cast(string, c)", "?"},
      {"new integer", "integer ptr"},
      {"*(new double)", "double"},
      {"__vx_argv__", "zstring ptr ptr"},
  };
  std::string source = kPrelude;
  for (const Case& c : cases) source += std::string("print ") + c.expr + "\n";
  Outcome r = Check(source);
  // The checking pass refuses five of the calls: ubound of a pointer and
  // clng of a pointer on a 64-bit target, which the listing leaves untyped,
  // iif choosing between a string and a ustring under a variable condition,
  // a pointer cast to a long, narrower than a pointer, and a number cast to
  // a var-len string.
  EXPECT_EQ(ErrorLines(r.err), "21:VXA1023 24:VXA0626 63:VXA0890 70:VXA0946 72:VXA0805 76:VXA0803") << r.err;
  int line = kFirstCaseLine;
  for (const Case& c : cases) EXPECT_EQ(TypesOn(r.out, line++), c.type) << c.expr;
}

TEST_F(BuiltinTypingTest, DeclaredProceduresAndBuiltinsOfOneName) {
  struct Case {
    const char* name;
    const char* source;
    int line;
    const char* type;
  } cases[] = {
      {"a user left taking the arguments' exact types is the user's",
       "function left(s as string, n as integer) as double\n return 0\nend function\n"
       "dim s as string\nprint left(s, 2)\n",
       5, "double"},
      {"a user left given a ustring yields to the builtin",
       "function left(s as string, n as integer) as double\n return 0\nend function\n"
       "dim u as ustring\nprint left(u, 2)\n",
       5, "ustring"},
      {"a namespace's left called from outside is the builtin",
       "namespace N\nfunction left(s as string, n as integer) as double\n return 0\nend function\nend namespace\n"
       "using N\ndim s as string\nprint left(s, 2)\n",
       8, "string"},
      {"a namespace's mid called inside it is the namespace's",
       "namespace M\nfunction mid(a as string, b as integer) as double\n return 0\nend function\n"
       "sub t(s as string)\n print mid(s, 1)\nend sub\nend namespace\n",
       6, "double"},
      // (A keyword names no procedure at module level, so the user's len
      // lives in a namespace.)
      {"a user len taking the user type wins",
       "namespace L\ntype T\n x as integer\nend type\nfunction len(v as T) as long\n return 1\nend function\n"
       "sub t(v as T)\n print len(v)\nend sub\nend namespace\n",
       9, "long"},
      {"a procedure pointer of a plain sub",
       "sub foo(a as integer)\nend sub\nprint procptr(foo)\n", 3, "sub( as integer ) ptr"},
      {"a closure value is called through its invoke member",
       "dim factor as integer = 2\nvar h = function [byval factor](n as integer) as double\n return n * factor\n"
       "end function\nprint h(3)\n",
       5, "double"},
      {"an IS test is a long",
       "type B extends object\n x as integer\nend type\ntype D extends B\n y as integer\nend type\n"
       "dim pb as B ptr = new D\nprint *pb is D\n",
       8, "long"},
      {"a type's derived totext yields ustring",
       "type T\n derive text\n x as integer\nend type\ndim v as T\nprint v.totext()\n", 6, "ustring"},
  };
  for (const Case& c : cases) {
    Outcome r = Check(c.source);
    EXPECT_EQ(r.code, 0) << c.name << "\n" << r.err;
    EXPECT_EQ(TypesOn(r.out, c.line), c.type) << c.name << "\n" << r.out;
  }
}

// The typing keeps by name as written whether a call head is a builtin's
// name: the answer taken at a name's first call must serve its later calls,
// bound to a symbol or not, and not those of another spelling or name.
TEST_F(BuiltinTypingTest, BuiltinNamesAnsweredOnceServeLaterCalls) {
  const char* prelude =
      "namespace N\nfunction left(s as string, n as integer) as double\n return 0\nend function\nend namespace\n"
      "function lenx(s as string) as long\n return 1\nend function\n"
      "dim s as string\n";  // lines 1-9
  struct Case {
    const char* expr;
    const char* type;
  } cases[] = {
      {"lenx(s)", "long"},       {"len(s)", "integer"},     {"lenx(s)", "long"},
      {"LEN(s)", "integer"},     {"len(s)", "integer"},     {"Lenx(s)", "long"},
      {"N.left(s, 1)", "double"}, {"left(s, 1)", "string"}, {"N.left(s, 1)", "double"},
      {"left(s, 1)", "string"},  {"Len(s)", "integer"},     {"lenx(s)", "long"},
  };
  std::string source = prelude;
  for (const Case& c : cases) source += std::string("print ") + c.expr + "\n";
  Outcome r = Check(source);
  EXPECT_EQ(r.code, 0) << r.err;
  int line = 10;
  for (const Case& c : cases) EXPECT_EQ(TypesOn(r.out, line++), c.type) << c.expr << " on line " << line - 1;
}

// Values of user types reach the builtins through their casts.
TEST_F(BuiltinTypingTest, UserTypesThroughTheirCasts) {
  const char* types =
      "type ND\n x as integer\n declare operator cast() as double\nend type\n"          // 1-4
      "type NI\n x as integer\n declare operator cast() as integer\nend type\n"         // 5-8
      "type ZR\n x as integer\n declare operator cast() byref as zstring\nend type\n"   // 9-12
      "type UC\n x as integer\n declare operator cast() as ustring\nend type\n"         // 13-16
      "type UZ\n x as integer\n declare operator cast() as ustring\n"                    // 17-19
      "  declare operator cast() as zstring ptr\nend type\n"                             // 20-21
      "type ZP\n x as integer\n declare operator cast() as zstring ptr\nend type\n"     // 22-25
      "type PC\n x as integer\n declare operator cast() as any ptr\nend type\n"         // 26-29
      "dim vnd as ND\ndim vni as NI\ndim vzr as ZR\ndim vuc as UC\n"                     // 30-33
      "dim vuz as UZ\ndim vzp as ZP\ndim vpc as PC\n";                                  // 34-36
  constexpr int kFirst = 37;
  struct Case {
    const char* expr;
    const char* type;
  } cases[] = {
      {"sin(vnd)", "double"},                 // the numeric cast sets the kind
      {"space(vni)", "string"},               // a numeric cast serves a numeric argument
      {"val(vzr)", "double"},                 // the text cast the text choice settles on
      {"left(vuc, 1)", "ustring"},            // the UTF-16 pass for left
      {"cast(ustring, vuz)", "ustring"},     // the UTF-16 cast fits UTF-16 text directly
      {"cast(wstring, vuz)", "wstring"},     // and is the best for wide text
      {"cast(string, vuz)", "?"},            // narrow text would take the plain pointer
      {"str(vzp)", "?"},                      // a plain character pointer is no text cast
      {"cptr(integer ptr, vpc)", "integer ptr"},
      {"cptr(integer ptr, vni)", "?"},        // no cast to a pointer
  };
  std::string source = types;
  for (const Case& c : cases) source += std::string("print ") + c.expr + "\n";
  Outcome r = Check(source);
  // The checking pass takes a string target of cast only through a cast
  // member whose result is exactly that string type.
  // An unsized wstring is no cast target, a type without a cast to a string
  // is no var-len string, a character pointer is no text form, and a cast to
  // a number gives no pointer.
  EXPECT_EQ(ErrorLines(r.err), "42:VXA0890 42:VXA0756 43:VXA0890 43:VXA0803 44:VXA0871 46:VXA0804") << r.err;
  int line = kFirst;
  for (const Case& c : cases) EXPECT_EQ(TypesOn(r.out, line++), c.type) << c.expr << "\n" << r.out;
}

TEST_F(BuiltinTypingTest, VariablesTakeTheirInitialisersType) {
  Outcome r = Check(
      "var x = \"abc\"\n"
      "dim s as string\n"
      "var y = len(s)\n"
      "var byref q = \"lit\"\n"
      "print x\nprint y\nprint q\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(TypesOn(r.out, 5), "string");
  EXPECT_EQ(TypesOn(r.out, 6), "integer");
  EXPECT_EQ(TypesOn(r.out, 7), "zstring");
}

TEST_F(BuiltinTypingTest, LoopsAndDestructuringDiagnostics) {
  const std::string pair = "type P2\n _1 as integer\n _2 as string\nend type\ndim pp as P2\n";
  const std::string iterator =
      "type It\n x as integer\n declare function isvalid() as boolean\n declare function value() as integer\n"
      " declare sub movenext()\nend type\n"
      "type Coll\n x as integer\n declare function getiterator() as It\nend type\ndim k as Coll\n";
  struct Case {
    const char* name;
    std::string source;
    const char* wanted;  // "" when nothing is reported
  } cases[] = {
      {"two dimensions have no order", "dim a(3, 4) as integer\nfor each x in a\nnext\n",
       "VXA0608: 'for each' over a multi-dimensional array has no defined order"},
      {"one dimension is fine", "dim a(3) as integer\nfor each x in a\nnext\n", ""},
      {"a string by value is fine", "dim s as string\nfor each ch in s\nnext\n", ""},
      {"a string by reference",
       "dim s as string\nfor each byref ch in s\nnext\n",
       "VXA0941: 'for each byref' cannot walk a string: a character has no stable address; walk it by value, or "
       "index it with 'for'"},
      {"a ustring", "dim u as ustring\nfor each ch in u\nnext\n",
       "VXA0688: 'for each' cannot walk a ustring; index it with 'for' and 'mid' instead"},
      {"a fixed-length string", "dim z as zstring * 8\nfor each ch in z\nnext\n",
       "VXA0609: 'for each' cannot walk a fixed-length string: it carries no length"},
      {"a type without an iterator", "type T\n x as integer\nend type\ndim v as T\nfor each e in v\nnext\n",
       "VXA0606: 'T' cannot be walked by 'for each': it has no GetIterator( )"},
      // A type is named as its declaration writes it, however a use spells it.
      {"a type declared in capitals, used in lower case",
       "Type MyPoint\n  X As Integer\nEnd Type\nDim P As mypoint\nFor Each E In P\nNext\n",
       "VXA0606: 'MyPoint' cannot be walked by 'for each': it has no GetIterator( )"},
      {"a number", "dim n as integer\nfor each e in n\nnext\n",
       "VXA0606: 'integer' cannot be walked by 'for each': it has no GetIterator( )"},
      {"an iterator missing MoveNext",
       "type It\n declare function isvalid() as boolean\n declare function value() as integer\n x as integer\n"
       "end type\ntype Coll\n x as integer\n declare function getiterator() as It\nend type\ndim k as Coll\n"
       "for each e in k\nnext\n",
       "VXA0607: 'It' is not an iterator: it has no 'MoveNext( )'"},
      {"a full iterator by value", iterator + "for each e in k\nnext\n", ""},
      {"an iterator declared in capitals, walked by reference",
       "Type RowIter\n  Declare Function IsValid() As Boolean\n  Declare Function Value() As Integer\n"
       "  Declare Sub MoveNext()\n  X As Integer\nEnd Type\nType Rows\n  X As Integer\n"
       "  Declare Function GetIterator() As rowiter\nEnd Type\nDim R As Rows\nFor Each ByRef E In R\nNext\n",
       "VXA0818: 'for each byref' needs a byref Value( ), and 'RowIter.Value( )' returns by value"},
      {"an iterator declared in capitals missing IsValid",
       "Type RowIter\n  X As Integer\nEnd Type\nType Rows\n  X As Integer\n"
       "  Declare Function GetIterator() As RowIter\nEnd Type\nDim R As Rows\nFor Each E In R\nNext\n",
       "VXA0607: 'RowIter' is not an iterator: it has no 'IsValid( )'"},
      {"a by-value Value( ) walked by reference", iterator + "for each byref e in k\nnext\n",
       "VXA0818: 'for each byref' needs a byref Value( ), and 'It.Value( )' returns by value"},
      {"a name list over numbers", "dim a(3) as integer\nfor each (i, j) in a\nnext\n",
       "VXA0610: 'for each' with a name list needs a tuple element; 'integer' is not one"},
      {"a name list longer than the tuple", pair + "dim a(3) as P2\nfor each (i, j, k) in a\nnext\n",
       "VXA0611: 'for each' binds 3 names but the element has 2"},
      {"a name list that fits", pair + "dim a(3) as P2\nfor each (i, j) in a\nnext\n", ""},
      {"destructuring into too many names", pair + "var (a, b, c) = pp\n",
       "VXA0825: the tuple has 2 elements, and 3 are written"},
      {"destructuring a number", "dim n as integer\nvar (a, b) = n\n",
       "VXA0826: a tuple is expected here, and 'integer' is not one"},
      {"assigning a tuple to too many targets",
       pair + "dim a1 as integer\ndim a2 as string\ndim a3 as integer\n(a1, a2, a3) = pp\n",
       "VXA0825: the tuple has 2 elements, and 3 are written"},
      {"destructuring that fits", pair + "var (a, b) = pp\n", ""},
      {"a pointer cast across derivation chains",
       "type A extends object\n x as integer\nend type\ntype B extends A\n y as integer\nend type\n"
       "type C extends object\n z as integer\nend type\ndim pb as B ptr\nprint cast(C ptr, pb)\n",
       "VXA0627: a pointer to a derived type casts only along its own chain"},
      {"a pointer cast up the chain",
       "type A extends object\n x as integer\nend type\ntype B extends A\n y as integer\nend type\n"
       "dim pb as B ptr\nprint cast(A ptr, pb)\nprint cptr(any ptr, pb)\n",
       ""},
      {"a string builtin given a number", "print asc(5)\n", "VXA0626: 'asc' takes a string"},
      {"trim given a number", "dim n as integer\nprint trim(n)\n", "VXA0626: 'trim' takes a string"},
  };
  for (const Case& c : cases) {
    Outcome r = Check(c.source);
    if (std::string(c.wanted).empty()) {
      EXPECT_EQ(r.code, 0) << c.name << "\n" << r.err;
      EXPECT_EQ(r.err.find("VXA"), std::string::npos) << c.name << "\n" << r.err;
      continue;
    }
    EXPECT_EQ(r.code, 1) << c.name;
    const size_t at = r.err.find(c.wanted);
    EXPECT_NE(at, std::string::npos) << c.name << "\n" << r.err;
    EXPECT_EQ(r.err.find(c.wanted, at + 1), std::string::npos) << c.name << ": reported twice\n" << r.err;
  }
}

// `a( )` reads as an element of the array, so FOR EACH over it is refused
// for the element's type; a note says that the whole array is walked by
// its name alone, naming the array as it is written.
TEST_F(BuiltinTypingTest, ForEachOverAnArrayWrittenWithEmptyParentheses) {
  struct Case {
    const char* name;
    const char* source;
    const char* error;
    const char* note;  // "" when there is none
  } cases[] = {
      {"numbers", "Dim Squares(1 To 3) As Integer\nFor Each N In Squares()\nNext\n",
       "error VXA0606: 'integer' cannot be walked by 'for each': it has no GetIterator( )",
       "t.vx(2,15): note: 'Squares( )' is an element of the array; walk the whole array by its name alone: "
       "'in Squares'"},
      {"records", "Type Sq\n  N As Integer\nEnd Type\nDim Arr(2) As Sq\nFor Each Q As Sq In Arr()\nNext\n",
       "error VXA0606: 'Sq' cannot be walked by 'for each': it has no GetIterator( )",
       "t.vx(5,21): note: 'Arr( )' is an element of the array; walk the whole array by its name alone: 'in Arr'"},
      {"a dynamic array", "Dim Vals() As Long\nReDim Vals(4)\nFor Each V In Vals()\nNext\n",
       "error VXA0606: 'long' cannot be walked by 'for each': it has no GetIterator( )",
       "t.vx(3,15): note: 'Vals( )' is an element of the array; walk the whole array by its name alone: 'in Vals'"},
      {"a function's number", "Function F() As Integer\n  Return 1\nEnd Function\nFor Each E In F()\nNext\n",
       "error VXA0606: 'integer' cannot be walked by 'for each': it has no GetIterator( )", ""},
  };
  for (const Case& c : cases) {
    Outcome r = Check(c.source);
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.name << "\n" << r.err;
    if (*c.note) {
      const size_t at = r.err.find(c.note);
      EXPECT_NE(at, std::string::npos) << c.name << "\n" << r.err;
      EXPECT_EQ(r.err.find("note:", at + std::strlen(c.note)), std::string::npos) << c.name << ": a second note\n" << r.err;
    } else {
      EXPECT_EQ(r.err.find("note:"), std::string::npos) << c.name << "\n" << r.err;
    }
  }
}

TEST(BuiltinCallNames, TheTypingPassKnowsItsBuiltins) {
  for (const char* name : {"len", "iif", "__vxa_slice", "cunsg", "mklongint", "__vx_query_symbol__"})
    EXPECT_TRUE(IsBuiltinCallName(name)) << name;
  for (const char* name : {"Len", "print", "format", "hashvalue", "enumname", ""})
    EXPECT_FALSE(IsBuiltinCallName(name)) << name;
}

}  // namespace builtin_typing_test
}  // namespace vexa
