// The checking pass on declarations as wholes: constructors and destructors
// a declaration cannot reach, definitions under a dotted qualifier, and
// overloads no call could tell apart. Each case lists the diagnostics of
// the ids it is about, as "line:ID message", in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/symbols/check_cases.h"

namespace vexa::testing {
namespace check_definitions_test {

// A TYPE whose parameterless constructor, copy constructor and destructor
// take the access sections given; lines 1 to 13.
std::string Guarded(const char* ctor, const char* copy, const char* dtor) {
  return std::string("type T\n  public:\n  declare constructor(byval n as integer)\n  ") + ctor +
         ":\n  declare constructor()\n  " + copy + ":\n  declare constructor(byref other as T)\n  " + dtor +
         ":\n  declare destructor()\n  public:\n  x as integer\n  declare sub m()\nend type\n";
}

TEST(CheckDefinitions, ConstructorAndDestructorReach) {
  const std::vector<std::string> ids{"VXA0633"};
  const std::string closedCtor = Guarded("private", "public", "public");
  const std::string closedCopy = Guarded("public", "private", "public");
  const std::string closedDtor = Guarded("public", "public", "private");
  const std::string protectedCtor = Guarded("protected", "public", "public");
  const std::string maker = "function make() as T\n  return T(1)\nend function\n";
  const std::string cases[][2] = {
      {closedCtor + "dim a as T\n", "14:VXA0633 'a' needs a constructor or destructor that is not accessible here\n"},
      {closedCtor + "sub T.m()\n  dim a as T\nend sub\n", ""},
      {closedCtor + "dim a as T = T(1)\n", ""},
      {protectedCtor + "type U extends T\n  declare sub n()\nend type\nsub U.n()\n  dim a as T\nend sub\ndim b as T\n",
       "20:VXA0633 'b' needs a constructor or destructor that is not accessible here\n"},
      {closedCopy + "dim a as T\ndim b as T = a\n",
       "15:VXA0633 'b' needs a constructor or destructor that is not accessible here\n"},
      {closedCopy + maker + "dim b as T = make()\n", ""},
      {closedCopy + "dim a as T\ndim byref r as T = a\n", ""},
      {closedDtor + maker + "dim b as T = make()\n",
       "17:VXA0633 'b' needs a constructor or destructor that is not accessible here\n"},
      {closedDtor + "dim arr(3) as T\n",
       "14:VXA0633 'arr' needs a constructor or destructor that is not accessible here\n"},
      {closedDtor + "type Holder\n  t as T\nend type\n",
       "15:VXA0633 't' needs a constructor or destructor that is not accessible here\n"},
      {closedCtor + "type D extends T\n  y as integer\nend type\n", ""},
  };
  for (const auto& c : cases) {
    FrontUnit f(c[0]);
    f.Type();
    EXPECT_EQ(CheckedDiags(f, ids), c[1]) << c[0] << "\n" << f.Messages();
  }
}

TEST(CheckDefinitions, ChosenConstructorOverload) {
  const std::vector<std::string> ids{"VXA0633"};
  const CheckCase cases[] = {
      {"the private overload the argument selects",
       "type T\n  declare constructor()\n  private:\n  declare constructor(byval n as integer)\nend type\n"
       "dim a as T = T(1)\ndim b as T = T()\n",
       ids, "6:VXA0633 'a' needs a constructor or destructor that is not accessible here\n"},
      {"a generic type's private copy constructor",
       "type Box(of T)\n  v as T\n  declare constructor()\n  private:\n  declare constructor(byref o as Box(of T))\nend type\n"
       "constructor Box(of T)()\nend constructor\nconstructor Box(of T)(byref o as Box(of T))\nend constructor\n"
       "dim a as Box(of integer)\ndim b as Box(of integer) = a\n",
       ids, "12:VXA0633 'b' needs a constructor or destructor that is not accessible here\n"},
      {"no copy constructor declared at all",
       "type T\n  private:\n  declare constructor(byval n as integer)\n  public:\n  declare constructor()\nend type\n"
       "dim a as T\ndim b as T = a\n",
       ids, ""},
  };
  RunCases(cases);
}

TEST(CheckDefinitions, QualifiedDefinitions) {
  const std::vector<std::string> ids{"VXA0669", "VXA0694", "VXA0922", "VXA0864", "VXA0722"};
  const CheckCase cases[] = {
      {"a method its type never declared",
       "type T\n  x as integer\n  declare sub m()\nend type\nsub T.m()\nend sub\nsub T.other()\nend sub\n", ids,
       "7:VXA0669 'T.other' adds a new name to a namespace from outside it\n"},
      {"a second bodiless declaration under the type",
       "type T\n  x as integer\n  declare sub m()\nend type\ndeclare sub T.m()\nsub T.m()\nend sub\n", ids,
       "5:VXA0669 'T.m' adds a new name to a namespace from outside it\n"},
      {"a definition of a namespace's EXTERN variable",
       "namespace ns\n  extern v as integer\nend namespace\ndim ns.v as integer = 3\nprint ns.v\n", ids, ""},
      {"a namespace variable defined twice",
       "namespace ns\n  dim v as integer\nend namespace\ndim ns.v as integer\n", ids,
       "4:VXA0669 'ns.v' adds a new name to a namespace from outside it\n"},
      {"a namespace that has no such name",
       "namespace ns\n  dim v as integer\nend namespace\ndim ns.w as integer\n", ids,
       "4:VXA0669 'ns.w' adds a new name to a namespace from outside it\n"},
      {"a qualifier nothing bears", "dim nowhere.v as integer\n", ids,
       "1:VXA0694 'nowhere' names neither a namespace nor a type\n"},
      {"a procedure of a namespace declared there",
       "namespace ns\n  declare sub f()\nend namespace\nsub ns.f()\nend sub\n", ids, ""},
      {"a procedure under a nested namespace that is not visible",
       "namespace outer\n  namespace inner\n    declare sub f()\n  end namespace\nend namespace\nsub inner.f()\nend sub\n",
       ids, "6:VXA0922 'inner' is not visible here: it is declared inside a namespace; qualify it\n"},
      {"a constructor body its namespaced type never declared",
       "namespace ns\n  type T\n    x as integer\n  end type\nend namespace\nconstructor ns.T()\nend constructor\n", ids,
       "6:VXA0722 the type 'ns' never declared this constructor, destructor or property\n"},
      {"a property body its namespaced type declared",
       "namespace ns\n  type T\n    x as integer\n    declare property p() as integer\n  end type\nend namespace\n"
       "property ns.T.p() as integer\n  return 1\nend property\n",
       ids, ""},
  };
  RunCases(cases);
}

// A method of a module's own TYPE that the module uses but never writes
// cannot be written anywhere else, so the module is refused with the body
// to write, instead of leaving an unresolved symbol for the link.
TEST(CheckDefinitions, MethodsAModuleUsesButNeverWrites) {
  const std::vector<std::string> ids{"VXA1320"};
  const std::string shape =
      "#module \"shapes\"\npublic type Shape\n  w as integer\n  declare function Area( byval k as integer ) as integer\n"
      "  declare sub Show( )\nend type\n";
  const std::string areaBody = "function Shape.Area( byval k as integer ) as integer\n  return w * k\nend function\n";
  const std::string showBody = "sub Shape.Show( )\n  print Area( 2 )\nend sub\n";
  const std::string cases[][2] = {
      {shape + showBody,
       "4:VXA1320 'Shape.Area' is declared and used, but module 'shapes' has no body for it: "
       "write 'function Shape.Area( byval k as integer ) as integer' in one of its files\n"},
      {shape + areaBody + showBody, ""},
      // Names are compared without regard to case.
      {shape + "function shape.AREA( byval k as integer ) as integer\n  return 1\nend function\n" + showBody, ""},
      // Declared and never used: the linker asks for nothing.
      {shape + areaBody, ""},
      // A body whose parameters match no declaration has its own report.
      {shape + "function Shape.Area( byval k as string ) as integer\n  return 1\nend function\n" + showBody, ""},
      // A plain procedure of the method's name, the type's name left out of
      // its line, is no body for the method: the linker would find none.
      {shape + areaBody + "sub Show( )\n  print 1\nend sub\nsub Use( byref s as Shape )\n  s.Show( )\nend sub\n",
       "5:VXA1320 'Shape.Show' is declared and used, but module 'shapes' has no body for it: "
       "write 'sub Shape.Show( )' in one of its files\n"},
      // Used through a pointer to the object, from a plain procedure.
      {shape + areaBody + "sub Use( byval p as Shape ptr )\n  p->Show( )\nend sub\n",
       "5:VXA1320 'Shape.Show' is declared and used, but module 'shapes' has no body for it: "
       "write 'sub Shape.Show( )' in one of its files\n"},
      // A declaration the line does not hold alone gives the bare shape.
      {"#module \"shapes\"\ntype Shape\n  w as integer\n  declare sub Show( ) ' drawn later\nend type\n"
       "sub Use( byref s as Shape )\n  s.Show( )\nend sub\n",
       "4:VXA1320 'Shape.Show' is declared and used, but module 'shapes' has no body for it: "
       "write 'sub Shape.Show' in one of its files\n"},
      // An abstract method has no body by design.
      {"#module \"shapes\"\ntype Shape extends object\n  w as integer\n  declare abstract sub Show( )\nend type\n"
       "sub Use( byref s as Shape )\n  s.Show( )\nend sub\n",
       ""},
      // A program's own file is read by none of its other units, so a type
      // declared there has its bodies there too.
      {"type Shape\n  w as integer\n  declare sub Show( )\nend type\ndim s as Shape\ns.Show( )\n",
       "3:VXA1320 'Shape.Show' is declared and used, but module 'main' has no body for it: "
       "write 'sub Shape.Show( )' in one of its files\n"},
      // Constructors, destructors, operators and properties, whose bodies
      // are written after their keyword; a structor is used by any value.
      {"Type Shape\n  w As Integer\n  Declare Constructor(ByVal k As Integer)\n  Declare Destructor()\n"
       "  Declare Operator += (ByVal k As Integer)\n  Declare Property Size() As Integer\nEnd Type\n"
       "Dim s As Shape = Shape(3)\ns += 2\nPrint s.Size\n",
       "3:VXA1320 'Shape.constructor' is declared and used, but module 'main' has no body for it: "
       "write 'Constructor Shape(ByVal k As Integer)' in one of its files\n"
       "4:VXA1320 'Shape.destructor' is declared and used, but module 'main' has no body for it: "
       "write 'Destructor Shape()' in one of its files\n"
       "5:VXA1320 'Shape.+=' is declared and used, but module 'main' has no body for it: "
       "write 'Operator Shape.+= (ByVal k As Integer)' in one of its files\n"
       "6:VXA1320 'Shape.Size' is declared and used, but module 'main' has no body for it: "
       "write 'Property Shape.Size() As Integer' in one of its files\n"},
      // Declared and never used: neither a value of the type nor a store.
      {"Type Shape\n  w As Integer\n  Declare Constructor()\n  Declare Operator Let (ByVal k As Integer)\n"
       "End Type\nDim p As Shape Ptr\n",
       ""},
      // A store calls LET; a body written for a member leaves it alone.
      {"Type Shape\n  w As Integer\n  Declare Operator Let (ByVal k As Integer)\n  Declare Sub Show()\n"
       "End Type\nSub Shape.Show()\nEnd Sub\nDim s As Shape\ns = 4\ns.Show()\n",
       "3:VXA1320 'Shape.Let' is declared and used, but module 'main' has no body for it: "
       "write 'Operator Shape.Let (ByVal k As Integer)' in one of its files\n"},
      // A procedure of a C library keeps its body there.
      {"Type Shape\n  w As Integer\n  Declare Sub Show Alias \"shape_show\" ()\n"
       "  Declare Sub Hide Lib \"shapes\" ()\nEnd Type\nDim s As Shape\ns.Show()\ns.Hide()\n",
       ""},
      // So does a C++ library for the methods of a type of its EXTERN block.
      {"Extern \"C++\"\nType Widget\n  w As Integer\n  Declare Sub Paint()\nEnd Type\nEnd Extern\n"
       "Dim g As Widget\ng.Paint()\n",
       ""},
      // The line to write names the type as a definition outside its
      // namespace does, with a generic's parameters.
      {"Namespace Geo\n  Type Box(Of T)\n    v As T\n    Declare Function Area() As Integer\n  End Type\n"
       "End Namespace\nDim b As Geo.Box(Of Integer)\nPrint b.Area()\n",
       "4:VXA1320 'Box.Area' is declared and used, but module 'main' has no body for it: "
       "write 'Function Geo.Box(of T).Area() As Integer' in one of its files\n"},
      // NEW makes a value, which its constructor builds.
      {"Type Shape\n  w As Integer\n  Declare Constructor()\nEnd Type\nDim p As Shape Ptr = New Shape\n",
       "3:VXA1320 'Shape.constructor' is declared and used, but module 'main' has no body for it: "
       "write 'Constructor Shape()' in one of its files\n"},
      // DELETE ends the value behind a pointer the unit never made a value
      // for (a parameter here): it calls the destructor, not the
      // constructor, which stays unused.
      {"Type Shape\n  w As Integer\n  Declare Constructor()\n  Declare Destructor()\nEnd Type\n"
       "Sub Drop(ByVal p As Shape Ptr)\n  Delete p\nEnd Sub\nDrop(0)\n",
       "4:VXA1320 'Shape.destructor' is declared and used, but module 'main' has no body for it: "
       "write 'Destructor Shape()' in one of its files\n"},
      {"namespace Geo\n  type Box\n    w as integer\n    declare destructor()\n  end type\nend namespace\n"
       "sub Drop(byval p as Geo.Box ptr)\n  delete[] p\nend sub\n",
       "4:VXA1320 'Box.destructor' is declared and used, but module 'main' has no body for it: "
       "write 'destructor Geo.Box()' in one of its files\n"},
      {"#module \"shapes\"\npublic type Shape\n  w as integer\n  declare destructor()\nend type\n"
       "public sub Drop(byval p as Shape ptr)\n  delete p\nend sub\n",
       "4:VXA1320 'Shape.destructor' is declared and used, but module 'shapes' has no body for it: "
       "write 'destructor Shape()' in one of its files\n"},
      // Its body written, DELETE asks for nothing more.
      {"Type Shape\n  w As Integer\n  Declare Destructor()\nEnd Type\nDestructor Shape()\nEnd Destructor\n"
       "Sub Drop(ByVal p As Shape Ptr)\n  Delete p\nEnd Sub\n",
       ""},
      // The base's body of a name is no body of the derived type's method
      // of that name; the body to write leaves OVERRIDE to the declaration,
      // which alone may carry it.
      {"Type A Extends Object\n  Declare Virtual Sub F()\nEnd Type\nSub A.F()\nEnd Sub\n"
       "Type B Extends A\n  Declare Sub F() Override\nEnd Type\nDim b1 As B\nb1.F()\n",
       "7:VXA1320 'B.F' is declared and used, but module 'main' has no body for it: "
       "write 'Sub B.F()' in one of its files\n"},
      // An override is in its type's table, called or not.
      {"Type A Extends Object\n  Declare Virtual Function G() As Integer\nEnd Type\n"
       "Function A.G() As Integer\n  Return 1\nEnd Function\n"
       "Type B Extends A\n  Declare Function G() As Integer Override\nEnd Type\nDim b1 As B\n",
       "8:VXA1320 'B.G' is declared and used, but module 'main' has no body for it: "
       "write 'Function B.G() As Integer' in one of its files\n"},
      {"Type A Extends Object\n  Declare Virtual Sub F()\nEnd Type\nSub A.F()\nEnd Sub\n"
       "Type B Extends A\n  Declare Sub F() Override\nEnd Type\nSub B.F()\nEnd Sub\nDim b1 As B\nb1.F()\n",
       ""},
  };
  for (const auto& c : cases) {
    FrontUnit f(c[0]);
    f.Type();
    EXPECT_EQ(CheckedDiags(f, ids), c[1]) << c[0] << "\n" << f.Messages();
  }
}

TEST(CheckDefinitions, DuplicateOverloads) {
  const std::vector<std::string> ids{"VXA0677"};
  const CheckCase cases[] = {
      {"parameter names do not count",
       "sub f overload(byval a as integer)\nend sub\nsub f overload(byval b as integer)\nend sub\n", ids,
       "3:VXA0677 'f' is already declared with these parameter types\n"},
      {"a declaration and its definition",
       "declare sub f overload(byval a as integer)\ndeclare sub f overload(byval a as string)\n"
       "sub f(byval a as integer)\nend sub\nsub f(byval a as string)\nend sub\n",
       ids, ""},
      {"the passing mode does not count",
       "sub f overload(byval a as integer)\nend sub\nsub f overload(byref a as integer)\nend sub\n", ids,
       "3:VXA0677 'f' is already declared with these parameter types\n"},
      {"arrays of one rank and element type",
       "sub f overload(a() as integer)\nend sub\nsub f overload(b() as integer)\nend sub\n", ids,
       "3:VXA0677 'f' is already declared with these parameter types\n"},
      {"procedure pointers differing in const only",
       "sub f overload(byval p as sub(byval x as integer))\nend sub\n"
       "sub f overload(byval p as sub(byval x as const integer))\nend sub\n",
       ids, "3:VXA0677 'f' is already declared with these parameter types\n"},
      {"procedure pointers differing in the calling convention",
       "sub f overload(byval p as sub(byval x as integer))\nend sub\n"
       "sub f overload(byval p as sub pascal(byval x as const integer))\nend sub\n",
       ids, ""},
      {"parameterless functions of one result",
       "function g overload() as integer\n  return 1\nend function\nfunction g overload() as integer\n  return 2\nend function\n",
       ids, "4:VXA0677 'g' is already declared with these parameter types\n"},
      {"overloads of a namespace and the module",
       "namespace ns\n  sub f overload(byval a as integer)\n  end sub\nend namespace\nsub f overload(byval a as integer)\nend sub\n",
       ids, ""},
      {"eighteen parameters alike",
       "sub f overload("
       "byval a1 as integer, byval a2 as integer, byval a3 as integer, "
       "byval a4 as integer, byval a5 as integer, byval a6 as integer, "
       "byval a7 as integer, byval a8 as integer, byval a9 as integer, "
       "byval a10 as integer, byval a11 as integer, byval a12 as integer, "
       "byval a13 as integer, byval a14 as integer, byval a15 as integer, "
       "byval a16 as integer, byval a17 as integer, byval a18 as integer)"
       "\nend sub\nsub f overload("
       "byval a1 as integer, byval a2 as integer, byval a3 as integer, "
       "byval a4 as integer, byval a5 as integer, byval a6 as integer, "
       "byval a7 as integer, byval a8 as integer, byval a9 as integer, "
       "byval a10 as integer, byval a11 as integer, byval a12 as integer, "
       "byval a13 as integer, byval a14 as integer, byval a15 as integer, "
       "byval a16 as integer, byval a17 as integer, byval b18 as integer)"
       "\nend sub\n",
       ids, "3:VXA0677 'f' is already declared with these parameter types\n"},
      {"eighteen parameters differing in the last",
       "sub f overload("
       "byval a1 as integer, byval a2 as integer, byval a3 as integer, "
       "byval a4 as integer, byval a5 as integer, byval a6 as integer, "
       "byval a7 as integer, byval a8 as integer, byval a9 as integer, "
       "byval a10 as integer, byval a11 as integer, byval a12 as integer, "
       "byval a13 as integer, byval a14 as integer, byval a15 as integer, "
       "byval a16 as integer, byval a17 as integer, byval a18 as integer)"
       "\nend sub\nsub f overload("
       "byval a1 as integer, byval a2 as integer, byval a3 as integer, "
       "byval a4 as integer, byval a5 as integer, byval a6 as integer, "
       "byval a7 as integer, byval a8 as integer, byval a9 as integer, "
       "byval a10 as integer, byval a11 as integer, byval a12 as integer, "
       "byval a13 as integer, byval a14 as integer, byval a15 as integer, "
       "byval a16 as integer, byval a17 as integer, byval a18 as string)"
       "\nend sub\n",
       ids, ""},
  };
  RunCases(cases);
}

// The pairs along one name's overloads: every procedure against each of the
// next thousand overloads, the reports in the order of the earlier overload
// of each pair and then of the later one. Overloads written with a
// procedure-pointer parameter are set apart by this check only, so they show
// its own rulings.
TEST(CheckDefinitions, DuplicateOverloadsAlongALongChain) {
  const std::vector<std::string> ids{"VXA0677"};
  const std::string intSub = "sub f overload(byval p as sub(byval x as integer))\nend sub\n";
  const std::string constSub = "sub f overload(byval p as sub(byval x as const integer))\nend sub\n";
  struct Row {
    const char* name;
    int fillers;        // overloads on types of their own between the first and the tail
    std::string first;  // the first overload, two lines
    std::string tail;
    std::vector<int> lines;  // the reports, by their line in the tail
  };
  const Row rows[] = {
      {"a pair past other overloads", 40, intSub, constSub, {1}},
      {"the last overload the walk reaches", 999, intSub, constSub, {1}},
      {"one overload beyond it", 1000, intSub, constSub, {}},
      {"each earlier overload with each later one, in that order", 3, intSub,
       "sub f overload(byval p as sub(byval x as single))\nend sub\n" + constSub +
           "sub f overload(byval p as sub(byval x as const single))\nend sub\n" + constSub,
       {3, 7, 5}},
      // Arrays compare without their qualifiers, plain parameters with them.
      // The plain repeat of the first is the declaration pass's duplicate,
      // reported first and given no symbol of its own.
      {"arrays of a qualified element type", 5, "sub f overload(a() as integer)\nend sub\n",
       "sub f overload(a() as const integer)\nend sub\nsub f overload(b() as integer)\nend sub\n", {3, 1}},
      {"plain parameters of a qualified type", 5, "sub f overload(byref a as integer)\nend sub\n",
       "sub f overload(byref a as const integer)\nend sub\n", {}},
  };
  for (const Row& row : rows) {
    std::string types, declarations;
    for (int i = 0; i < row.fillers; ++i) {
      types += "type F" + std::to_string(i) + "\n  x as integer\nend type\n";
      declarations += "declare sub f overload(byref a as F" + std::to_string(i) + ")\n";
    }
    FrontUnit f(types + row.first + declarations + row.tail);
    f.Type();
    std::string expected;
    for (int line : row.lines)
      expected += std::to_string(4 * row.fillers + 2 + line) +
                  ":VXA0677 'f' is already declared with these parameter types\n";
    EXPECT_EQ(CheckedDiags(f, ids), expected) << row.name << "\n" << f.Messages();
  }
}


TEST(CheckDefinitions, DuplicateOverloadsAfterEarlierErrors) {
  // Plain signatures are not compared again once the unit has an error
  // (declaration already reports them); arrays and procedure pointers are.
  const std::vector<std::string> ids{"VXA0677"};
  const CheckCase cases[] = {
      {"plain parameters, reported once",
       "dim i as integer = \"x\"\nsub f overload(byval a as integer)\nend sub\nsub f overload(byval b as integer)\nend sub\n",
       ids, "4:VXA0677 'f' is already declared with these parameter types\n"},
      {"arrays of one rank",
       "dim i as integer = \"x\"\nsub f overload(a() as integer)\nend sub\nsub f overload(b() as integer)\nend sub\n", ids,
       "4:VXA0677 'f' is already declared with these parameter types\n"},
      // The declaration pass's own errors come after the overload comparison,
      // so they cannot hide a duplicate it finds.
      {"an error of a declaration check later in the unit",
       "type P\n  x as integer\nend type\ndim i as integer = type(1).x\n"
       "sub f overload(byval a as typeof(i))\nend sub\nsub f overload(byval b as integer)\nend sub\n",
       ids, "7:VXA0677 'f' is already declared with these parameter types\n"},
  };
  RunCases(cases);
}

TEST(CheckDefinitions, QualifiedDefinitionsInsideBodies) {
  const std::vector<std::string> ids{"VXA0886", "VXA0761", "VXA0762"};
  const CheckCase cases[] = {
      {"a namespace outside the one the definition stands in",
       "namespace B\n  extern x as integer\nend namespace\nnamespace A\n  dim B.x as integer\nend namespace\n", ids,
       "5:VXA0886 'b.x' cannot be declared here: only a namespace nested inside this one may be named\n"},
      {"a namespace nested in it",
       "namespace A\n  namespace B\n    extern x as integer\n  end namespace\n  dim B.x as integer\nend namespace\n", ids, ""},
      {"shared from outside the namespace",
       "namespace N\n  extern x as integer\nend namespace\ndim shared N.x as integer\n", ids,
       "4:VXA0761 'n.x' is declared SHARED from outside its namespace\n"},
      {"defined twice in one body",
       "namespace N\n  extern x as integer\nend namespace\ndim N.x as integer\ndim N.x as integer\n", ids,
       "5:VXA0762 'n.x' is already defined from outside\n"},
      {"defined twice in a procedure's body",
       "namespace N\n  extern x as integer\nend namespace\nsub f()\n  dim N.x as integer\n  dim N.x as integer\nend sub\n",
       ids, "6:VXA0762 'n.x' is already defined from outside\n"},
  };
  RunCases(cases);
}

// DIM ns.x defines what namespace ns declared EXTERN, initialiser and all;
// a type's member named the same way must still be a static one, and a
// name the namespace defines itself, or never declared, is still refused.
TEST(CheckDefinitions, DefinitionsOfNamespaceExternVariables) {
  const std::vector<std::string> ids{"VXA0661", "VXA0628", "VXA0669"};
  const CheckCase cases[] = {
      {"an integer with an initialiser, written in other letter cases",
       "Namespace Geo\n  Extern Count As Integer\nEnd Namespace\nDim GEO.count As Integer = 3\n", ids, ""},
      {"a string with an initialiser",
       "namespace geo\n  extern title as string\nend namespace\ndim geo.title as string = \"map\"\n", ids, ""},
      {"an array and a record",
       "type P\n  x as long\nend type\nnamespace geo\n  extern sizes(1 to 2) as long\n  extern at as P\nend namespace\n"
       "dim geo.sizes(1 to 2) as long = {1, 2}\ndim geo.at as P = (4)\n",
       ids, ""},
      {"a string of a nested namespace, from outside and from the outer namespace",
       "namespace a\n  namespace b\n    extern s as string\n    extern t as string\n  end namespace\n"
       "  dim b.t as string = \"in\"\nend namespace\ndim a.b.s as string = \"out\"\n",
       ids, ""},
      {"a string the namespace defines itself",
       "namespace geo\n  dim shared title as string\nend namespace\ndim geo.title as string = \"map\"\n", ids,
       "4:VXA0628 var-len string 'title' has static storage and cannot be initialized\n"
       "4:VXA0669 'geo.title' adds a new name to a namespace from outside it\n"},
      {"a string the namespace never declared",
       "namespace geo\n  extern title as string\nend namespace\ndim geo.name_ as string = \"map\"\n", ids,
       "4:VXA0628 var-len string 'name_' has static storage and cannot be initialized\n"
       "4:VXA0669 'geo.name_' adds a new name to a namespace from outside it\n"},
      {"a type's static member", "type T\n  n as integer\n  static s as integer\nend type\ndim T.s as integer = 2\n",
       ids, ""},
      {"a type's member that is not static", "type t\n  n as integer\nend type\ndim t.n as integer\n", ids,
       "4:VXA0661 't.n' was not declared as a static member variable\n"},
      {"a type's member it never declared", "type t\n  n as integer\nend type\ndim t.m as integer\n", ids,
       "4:VXA0661 't.m' was not declared as a static member variable\n"},
  };
  RunCases(cases);
}

TEST(CheckDefinitions, DeclarationSweeps) {
  const CheckCase cases[] = {
      {"a value list filling a private field from outside",
       "type T\n  a as integer\n  private:\n  b as integer\n  c as integer\nend type\ndim t as T = (1, 2, 3)\n",
       {"VXA0746"}, "7:VXA0746 the field b of 'T' is private or protected and cannot be reached from here\n"},
      {"a value list inside the type's own method",
       "type T\n  a as integer\n  private:\n  b as integer\n  public:\n  declare sub m()\nend type\n"
       "sub T.m()\n  dim t as T = (1, 2)\nend sub\n",
       {"VXA0746"}, ""},
      {"an array sized by its initialiser asking its own ubound",
       "dim a(0 to ...) as integer = {1, ubound(a)}\ndim b(0 to ...) as integer = {1, 2}\n", {"VXA0744"},
       "1:VXA0744 'a' cannot be sized by 'ubound' inside its own initializer\n"},
  };
  RunCases(cases);
}

TEST(CheckDefinitions, StatementForms) {
  const CheckCase cases[] = {
      {"an element of an array of constants",
       "dim a(1 to 3) as const integer = {1, 2, 3}\na(1) = 2\ndim b(1 to 3) as integer\nb(1) = 2\n", {"VXA0617"},
       "2:VXA0617 cannot modify 'a( ... )': it is a constant\n"},
      {"through a pointer to a constant",
       "dim x as integer\ndim p as const integer ptr = @x\n*p = 1\n", {"VXA0617"},
       "3:VXA0617 cannot modify '*p': it is a constant\n"},
      {"mid of a constant string",
       "dim s as const string = \"abc\"\nmid(s, 1, 1) = \"x\"\ndim t as string = \"abc\"\nmid(t, 1, 1) = \"x\"\n",
       {"VXA0617"},
       "2:VXA0617 cannot modify 's': it is a constant\n"},
      {"a built-in without parentheses and one argument too many", "dim p as any ptr\ndeallocate p, p\ndeallocate p\n",
       {"VXA0801"}, "2:VXA0801 'deallocate' does not take these arguments\n"},
      {"a built-in that needs arguments written without any", "space\n", {"VXA0801"},
       "1:VXA0801 'space' does not take these arguments\n"},
      {"a constant field through its object, next to names assigned",
       "type T\n  x as const integer\n  y as integer\nend type\ndim t as T\ndim n as integer\nn = 1\n"
       "t.y = 2\nt.x = 3\n",
       {"VXA0617", "VXA0971"}, "9:VXA0617 cannot modify 'x': it is a constant\n"},
      {"a type as an initialiser", "type myint as integer\ndim y as integer = myint\ndim z as integer = 1\n",
       {"VXA0617", "VXA0971"}, "2:VXA0971 'myint' is a type, not a value\n"},
      {"constructor and destructor called on a type without them, in any case, next to a field",
       "type T\n  x as integer\nend type\ndim t as T\nt.x = 1\nt.Constructor()\nt.DESTRUCTOR()\n", {"VXA0666"},
       "6:VXA0666 the type declares no 'constructor' to call\n7:VXA0666 the type declares no 'destructor' to call\n"},
      {"a whole array as a subscript, next to a number", "dim a(3) as integer\ndim b(3) as integer\ndim i as integer\n"
       "print a(i)\nprint a(b)\n", {"VXA0637"}, "5:VXA0637 an array is not a subscript\n"},
      {"an abstract method called through base",
       "type A extends object\n  declare abstract sub f()\nend type\ntype B extends A\n  declare sub f()\nend type\n"
       "sub B.f()\n  base.f()\nend sub\n", {"VXA0717"},
       "8:VXA0717 'base.f( )' calls an abstract method, which has no body\n"},
      {"a var-len array with an initialiser, next to plain items",
       "dim a as integer = 1\ndim v() as long = {1}\ndim b as integer = a\n", {"VXA0612"},
       "2:VXA0612 var-len array 'v' cannot be initialized\n"},
  };
  RunCases(cases);
}

}  // namespace check_definitions_test
}  // namespace vexa::testing
