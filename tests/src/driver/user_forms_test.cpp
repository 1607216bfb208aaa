// Forms a user writes that the compiler once took wrongly: each is reported
// by the checker at the user's own line, with the diagnostic of its rule,
// and never reaches an internal-error id (VXA099x) or a silent build.
#include <gtest/gtest.h>

#include <string>

#include "tests/src/vexa_run.h"

namespace user_forms_test {

using namespace vexatest;

using UserFormsTest = VexaFolderTest;

TEST_F(UserFormsTest, EachFormGetsTheDiagnosticOfItsRule) {
  struct Case {
    const char* what;
    const char* source;
    const char* report;  // the first error, exactly
  } cases[] = {
      {"a '.' name outside WITH that names nothing", "print .nosuch\n",
       "a.vexa(1,8): error VXA0743: 'nosuch' is not declared"},
      {"an enum constant named like a statement is assigned",
       "enum Color\n  Red\n  Green\nend enum\nColor.Red = 1\n",
       "a.vexa(5,6): error VXA0617: cannot modify 'Red': it is a constant"},
      {"a builtin type assigned as a value", "dim x as integer\nx = integer\n",
       "a.vexa(2,5): error VXA0971: 'integer' is a type, not a value"},
      {"a builtin type printed", "print string\n", "a.vexa(1,7): error VXA0971: 'string' is a type, not a value"},
      {"a builtin type as an initialiser", "dim d as double = double\n",
       "a.vexa(1,19): error VXA0971: 'double' is a type, not a value"},
      {"DIM SHARED inside a SUB", "sub f()\n  dim shared q as integer\nend sub\n",
       "a.vexa(2,14): error VXA0726: 'q' is shared, which belongs at module level, not inside a block or procedure"},
      {"DIM SHARED inside an IF block", "if 1 then\n  dim shared r as integer\nend if\n",
       "a.vexa(2,14): error VXA0726: 'r' is shared, which belongs at module level, not inside a block or procedure"},
      {"LEFT with one argument", "dim s as string = \"hello\"\nprint left(s)\n",
       "a.vexa(2,11): error VXA0801: 'left' does not take these arguments"},
      {"RIGHT with three arguments", "dim s as string = \"hello\"\nprint right(s, 1, 2)\n",
       "a.vexa(2,12): error VXA0801: 'right' does not take these arguments"},
      {"a variable of a compiler-reserved type name that names nothing", "dim a as __vxa_nothing\n",
       "a.vexa(1,10): error VXA0808: the type '__vxa_nothing' is not declared"},
      {"a namespace assigned to a fixed-length string",
       "dim fs as string * 8\nnamespace nm\n  dim x as integer\nend namespace\nfs = nm\n",
       "a.vexa(5,6): error VXA0602: 'nm' is a namespace, not a procedure"},
      {"a nested namespace assigned", "dim n as integer\nnamespace a\nnamespace b\ndim x as integer\nend namespace\nend namespace\nn = a.b\n",
       "a.vexa(7,6): error VXA0602: 'b' is a namespace, not a procedure"},
      {"a namespace printed", "namespace nm\n  dim x as integer\nend namespace\nprint nm\n",
       "a.vexa(4,7): error VXA0602: 'nm' is a namespace, not a procedure"},
      {"a namespace as an initialiser", "namespace nm\n  dim x as integer\nend namespace\ndim y as integer = nm\n",
       "a.vexa(4,20): error VXA0602: 'nm' is a namespace, not a procedure"},
      {"a namespace assigned to", "namespace nm\n  dim x as integer\nend namespace\nnm = 1\n",
       "a.vexa(4,1): error VXA0602: 'nm' is a namespace, not a procedure"},
      {"a namespace as a condition", "namespace nm\n  dim x as integer\nend namespace\nif nm then print 1\n",
       "a.vexa(4,4): error VXA0602: 'nm' is a namespace, not a procedure"},
      {"a label assigned to a fixed-length string", "dim fs as string * 8\nnm:\nfs = nm\n",
       "a.vexa(3,6): error VXA0602: 'nm' is a label, not a procedure"},
      {"a label in an expression", "nm:\nprint 1 + nm\n", "a.vexa(2,11): error VXA0602: 'nm' is a label, not a procedure"},
      {"a whole array of strings assigned to a fixed-length string", "dim fs as string * 8\ndim nm(3) as string\nfs = nm\n",
       "a.vexa(3,6): error VXA0649: an array name without a subscript is not a value"},
      {"a whole array written with empty parentheses", "dim n as integer\ndim nm(3) as integer\nn = nm()\n",
       "a.vexa(3,7): error VXA0649: an array name without a subscript is not a value"},
      {"an array field assigned to a string",
       "type T\n  dim nm(2) as string\nend type\ndim t as T\ndim s as string\ns = t.nm\n",
       "a.vexa(6,6): error VXA0649: an array name without a subscript is not a value"},
      {"a whole array as an initialiser", "dim a(1 to 3) as long = {1, 2, 3}\ndim x as long = a\n",
       "a.vexa(2,17): error VXA0649: an array name without a subscript is not a value"},
      {"a variable named by the keyword LOCK", "dim lock as integer\n",
       "a.vexa(1,5): error VXA0807: 'lock' is a keyword and cannot name a variable"},
      {"a local named by the keyword LOCK", "sub f()\n  dim lock as integer = 2\nend sub\n",
       "a.vexa(2,7): error VXA0807: 'lock' is a keyword and cannot name a variable"},
      {"a parameter named by the keyword LOCK", "sub f(byval lock as integer)\nend sub\n",
       "a.vexa(1,7): error VXA0807: 'lock' is a keyword and cannot name a parameter"},
      {"a whole array given to VAR", "dim a(1 to 3) as long = {1, 2, 3}\nvar b = a\n",
       "a.vexa(2,9): error VXA0649: an array name without a subscript is not a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("a.vexa", c.source);
    Outcome r = Vexa({"--frontend-only", "a.vexa"}, "VEXA_CLANG=");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.report) << r.err;
    EXPECT_EQ(r.err.find("VXA099"), std::string::npos) << r.err;
  }
}

// A module name is one keyword-free segment, so a folder lib/ holding
// '#module "lib"' cannot be imported: the import says why, at its own line,
// in whatever letter case the path spells the keyword, and nothing follows.
TEST_F(UserFormsTest, AnImportOfAKeywordNamedModuleSaysWhy) {
  Write("lib/lib.vexa", "#module \"lib\"\npublic function Twice(byval x as integer) as integer\n  return x * 2\nend function\n");
  struct Case {
    const char* source;
    const char* report;  // the whole of standard error's first line
  } cases[] = {
      {"#import \"./lib\"\nprint lib.Twice(4)\n", "a.vexa(1,1): error VXA0364: malformed '#import': 'lib' is a keyword"},
      {"' shapes\n#import \"./Lib\" as helpers\n", "a.vexa(2,1): error VXA0364: malformed '#import': 'Lib' is a keyword"},
      {"#import \"mypkg/LIB/util\"\n", "a.vexa(1,1): error VXA0364: malformed '#import': 'LIB' is a keyword"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Write("a.vexa", c.source);
    Outcome r = Vexa({"--frontend-only", "a.vexa"}, "VEXA_CLANG=");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.report) << r.err;
    EXPECT_EQ(r.err.find("error", r.err.find('\n')), std::string::npos) << r.err;
  }
}

// A procedure named like one of the runtime library's is reported once, as
// a clash with the runtime; the runtime's own declaration is no declaration
// of the user's to be matched or duplicated.
TEST_F(UserFormsTest, AProcedureNamedLikeTheRuntimesIsOneClash) {
  struct Case {
    const char* what;
    const char* source;
    int clashes;
  } cases[] = {
      {"another result", "function timer() as integer\n  return 1\nend function\n", 1},
      {"declared and defined with the runtime's parameters",
       "declare function shell(byval s as string) as long\nfunction shell(byval s as string) as long\n  return 1\nend function\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("a.vexa", c.source);
    Outcome r = Vexa({"--frontend-only", "a.vexa", "--diagnostics-file", "d.tsv"}, "VEXA_CLANG=");
    EXPECT_EQ(r.code, 1) << r.err;
    const std::string records = ReadAll(dir_ + "/d.tsv");
    int clashes = 0;
    for (size_t at = records.find("\nerror\tVXA0813\t"); at != std::string::npos;
         at = records.find("\nerror\tVXA0813\t", at + 1))
      ++clashes;
    EXPECT_EQ(clashes, c.clashes) << records;
    // ... and nothing else: the error count is the clashes'.
    EXPECT_NE(records.find("\nend\t" + std::to_string(c.clashes) + "\t0\t1"), std::string::npos) << records;
  }
}

// What stays as it was next to those forms: a statement keyword followed by
// a '.' member of a WITH object is the statement, types stay types where a
// type is wanted, and DIM SHARED at module level is fine.
TEST_F(UserFormsTest, TheNeighbouringFormsStillBuild) {
  Write("a.vexa",
        "type Pen\n  fg as integer\n  bg as integer\nend type\n"
        "dim shared p as Pen\n"
        "with p\n  .fg = 7\n  color .fg, .bg\nend with\n"
        "print sizeof(integer); len(string(3, \"a\"))\n"
        "enum Color\n  Red = 4\nend enum\n"
        "dim c as Color = Color.Red\nprint c\n"
        "dim s as string = \"hello\"\nprint left(s, 2); right(s, 3)\n"
        "dim big as __vxa_int128 = 5\nprint big\n");
  Outcome r = Vexa({"--frontend-only", "a.vexa"}, "VEXA_CLANG=");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

}  // namespace user_forms_test
