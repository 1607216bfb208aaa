// A method a unit declares and uses but never writes is named at its
// declaration when the program compiles, not left to the linker; a program
// whose units share a TYPE through a header keeps its bodies in any unit
// and links.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace method_bodies_test
