// A method a unit declares and uses but never writes is named at its
// declaration when the program compiles, not left to the linker; a program
// whose units share a TYPE through a header keeps its bodies in any unit
// and links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace method_bodies_test {

using namespace vexatest;

using MethodBodiesTest = VexaFolderTest;

TEST_F(MethodBodiesTest, AMissingBodyIsNamedBeforeTheLink) {
  Write("shapes.vexa",
        "Type Shape\n"
        "  w As Integer\n"
        "  Declare Constructor(ByVal k As Integer)\n"
        "  Declare Function Area() As Integer\n"
        "End Type\n"
        "Constructor Shape(ByVal k As Integer)\n"
        "  w = k\n"
        "End Constructor\n"
        "Dim s As Shape = Shape(3)\n"
        "Print s.Area()\n");
  const Outcome r = Vexa({"shapes.vexa", "-o", "shapes"}, "VEXA_CLANG=");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("shapes.vexa(4,11): error VXA1320: 'Shape.Area' is declared and used, but module 'shapes' has "
                       "no body for it: write 'Function Shape.Area() As Integer' in one of its files"),
            std::string::npos)
      << r.err;
  // Only the missing body is reported, and the link is never tried.
  EXPECT_EQ(r.err.find("Shape.constructor"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("undefined symbol"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("VXA0116"), std::string::npos) << r.err;
}

TEST_F(MethodBodiesTest, UnitsSharingAHeaderKeepTheBodiesInAnyOfThem) {
  Write("shape.vi",
        "Type Shape\n"
        "  w As Integer\n"
        "  Declare Constructor(ByVal k As Integer)\n"
        "  Declare Function Area() As Integer\n"
        "  Declare Operator += (ByVal k As Integer)\n"
        "End Type\n"
        "Declare Function Twice(ByVal k As Integer) As Integer\n");
  Write("main.vexa",
        "#include \"shape.vi\"\n"
        "Dim s As Shape = Shape(3)\n"
        "s += 4\n"
        "Print s.Area(); Twice(5)\n");
  Write("bodies.vexa",
        "#include \"shape.vi\"\n"
        "Constructor Shape(ByVal k As Integer)\n"
        "  w = k\n"
        "End Constructor\n"
        "Function Shape.Area() As Integer\n"
        "  Return w * w\n"
        "End Function\n"
        "Operator Shape.+= (ByVal k As Integer)\n"
        "  w += k\n"
        "End Operator\n"
        "Function Twice(ByVal k As Integer) As Integer\n"
        "  Return 2 * k\n"
        "End Function\n");
  const Outcome b = Vexa({"main.vexa", "bodies.vexa", "-o", "prog"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const Outcome r = Shell("./prog");
  EXPECT_EQ(r.out, " 49 10\n");
  EXPECT_EQ(r.code, 0);
}

// A TYPE may also be written out again in each unit's own file, with its
// bodies in one of them: a build of several units, or of one unit for a
// later link, leaves such a program to the linker as it always did.
TEST_F(MethodBodiesTest, UnitsThatEachWriteTheTypeKeepItsBodiesInOne) {
  const std::string type =
      "Type Shape\n"
      "  w As Integer\n"
      "  Declare Constructor(ByVal k As Integer)\n"
      "  Declare Function Area() As Integer\n"
      "End Type\n";
  Write("main.vexa", type + "Dim s As Shape = Shape(3)\nPrint s.Area()\n");
  Write("bodies.vexa", type +
                           "Constructor Shape(ByVal k As Integer)\n  w = k\nEnd Constructor\n"
                           "Function Shape.Area() As Integer\n  Return w * w\nEnd Function\n");
  const Outcome b = Vexa({"main.vexa", "bodies.vexa", "-o", "prog"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(Shell("./prog").out, " 9\n");
  // The unit alone, compiled for a later link, is not refused either.
  const Outcome c = Vexa({"-c", "main.vexa", "-o", "main.o"}, "VEXA_CLANG=");
  EXPECT_EQ(c.code, 0) << c.err;
  EXPECT_EQ(c.err.find("VXA1320"), std::string::npos) << c.err;
}

// A SUB or FUNCTION declared at the top and used with no body anywhere is
// named at its declaration, where the body's first line is to copy from.
TEST_F(MethodBodiesTest, AMissingProcedureBodyIsNamedBeforeTheLink) {
  struct Case {
    const char* source;
    const char* want;
  } cases[] = {
      {"Declare Sub Greet()\nGreet()\nPrint \"after\"\n",
       "prog.vexa(1,9): error VXA1320: 'Greet' is declared and used, but module 'prog' has no body for it: write "
       "'Sub Greet()' in one of its files"},
      {"Dim n As Integer\nDeclare Function Twice(ByVal k As Integer) As Integer\nn = Twice(4) + 1\nPrint n\n",
       "prog.vexa(2,9): error VXA1320: 'Twice' is declared and used, but module 'prog' has no body for it: write "
       "'Function Twice(ByVal k As Integer) As Integer' in one of its files"},
      {"  DECLARE SUB Tick\nTICK\n",
       "prog.vexa(1,11): error VXA1320: 'Tick' is declared and used, but module 'prog' has no body for it: write "
       "'SUB Tick' in one of its files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Write("prog.vexa", c.source);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--check", "prog.vexa"}, {"prog.vexa", "-o", "prog"}}) {
      const Outcome r = Vexa(args, "VEXA_CLANG=");
      EXPECT_EQ(r.code, 1) << args[0] << "\n" << r.err;
      EXPECT_NE(r.err.find(std::string(c.want) + "\n"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("undefined symbol"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("VXA0116"), std::string::npos) << r.err;
    }
  }
}

// A body the linker finds elsewhere is not asked for: another unit, C under
// an ALIAS or in an EXTERN block; nor is a declaration never used.
TEST_F(MethodBodiesTest, ProceduresWithBodiesElsewhereStillLink) {
  Write("main.vexa",
        "Declare Function CPuts Alias \"puts\" (ByVal s As ZString Ptr) As Long\n"
        "Extern \"C\"\n"
        "  Declare Function strlen(ByVal s As ZString Ptr) As UInteger\n"
        "End Extern\n"
        "Declare Sub Hello()\n"
        "Declare Sub Someday()\n"
        "CPuts(\"alias\")\n"
        "Print strlen(\"four\")\n"
        "Hello\n");
  Write("hello.vexa", "Sub Hello()\n  Print \"hello\"\nEnd Sub\n");
  const Outcome b = Vexa({"main.vexa", "hello.vexa", "-o", "prog"}, "VEXA_CLANG=");
  ASSERT_EQ(b.code, 0) << b.err;
  const Outcome r = Shell("./prog");
  EXPECT_EQ(r.out, "alias\n 4\nhello\n");
  EXPECT_EQ(r.code, 0);
  // Alone, compiled for a later link, the unit is not refused either.
  const Outcome c = Vexa({"-c", "main.vexa", "-o", "main.o"}, "VEXA_CLANG=");
  EXPECT_EQ(c.code, 0) << c.err;
  // A library the unit links may hold the body of a plain declaration.
  Write("lib.vexa", "#inclib \"m\"\nDeclare Function Cube(ByVal x As Double) As Double\nPrint Cube(2)\n");
  const Outcome l = Vexa({"--check", "lib.vexa"});
  EXPECT_EQ(l.err.find("VXA1320"), std::string::npos) << l.err;
}

}  // namespace method_bodies_test
