// Copies, default constructions and whole-record reads that code reaches
// only through special members or fields its place may not reach: RETURN by
// value, BYVAL arguments, 'new', destructuring assignments and value lists
// that would fill a TYPE field by field. Each case lists the diagnostics of
// the ids it is about, as "line:ID message", in order.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/symbols/check_cases.h"

namespace vexa::testing {
namespace check_copy_reach_test {

// A TYPE whose copy constructor is private; lines 1 to 13, with a shared
// object g of it on line 13.
const std::string kClosedCopy =
    "type T\n  declare constructor()\n  private:\n  declare constructor(byref o as T)\n  public:\n"
    "  x as integer\n  declare function dup() as T\n  declare sub m()\nend type\n"
    "function make() as T\n  return T()\nend function\n"
    "dim shared g as T\n";

// Ends in a newline, as each expected diagnostic does, so the expectations of several lines can
// simply be joined.
const char* const kCopyMessage = "VXA0633 'T' needs a constructor or destructor that is not accessible here\n";

// Puts the line in front of the shared message: At(15) is "15:VXA0633 'T' needs ..." with its
// newline.
std::string At(int line) { return std::to_string(line) + ":" + kCopyMessage; }

// Cases whose sources are put together from the shared TYPEs above, so
// they own their texts.
struct OwnedCase {
  // An empty expected text means that none of the ids asked for may appear; it says nothing about
  // other diagnostics.
  std::string name, source, expected;
};

// N is deduced from the array, so a table needs no count. One id list serves the whole table, and
// a mismatch prints the source with the unit's messages, where diagnostics of other ids can be
// seen.
template <size_t N>
void RunOwned(const std::vector<std::string>& ids, const OwnedCase (&cases)[N]) {
  for (const OwnedCase& c : cases) {
    FrontUnit f(c.source);
    // Typing has to run before CheckedDiags, which is given the typed unit.
    f.Type();
    EXPECT_EQ(CheckedDiags(f, ids), c.expected) << c.name << "\n" << c.source << f.Messages();
  }
}

// The rows divide returned values into those handed over and those copied. A local, a move and a
// temporary need no copy constructor, with or without parentheses. A shared or static object, a
// byref parameter and a field of another object outlive the call, so returning them copies.
TEST(CheckCopyReach, ReturnByValue) {
  const std::vector<std::string> ids{"VXA0633"};
  // The shared TYPE takes 13 lines, so a function added after it starts on 14 and its RETURN is on
  // 15. A declaration before the RETURN moves it to 16, and the three lines of TYPE H move it to
  // 18.
  const std::string l15 = At(15), l16 = At(16), l18 = At(18);
  const std::string box =
      "type Box(of T)\n  v as T\n  declare constructor()\n  private:\n  declare constructor(byref o as Box(of T))\n"
      "end type\nconstructor Box(of T)()\nend constructor\nconstructor Box(of T)(byref o as Box(of T))\n"
      "end constructor\ndim shared b as Box(of integer)\n"
      "function f() as Box(of integer)\n  return b\nend function\n";
  // Returns a plain local, which is handed over for an ordinary TYPE. With nomove it counts as a
  // copy and so needs the private constructor.
  const std::string pinned =
      "type Pinned nomove\n  a as long\n  declare constructor()\n  private:\n"
      "  declare constructor(byref o as Pinned)\nend type\n"
      "function f() as Pinned\n  dim p as Pinned\n  return p\nend function\n";
  const OwnedCase cases[] = {
      {"a local object is handed over",
       (kClosedCopy + "function f() as T\n  dim a as T\n  return a\nend function\n"), ""},
      {"a local object in parentheses is handed over",
       kClosedCopy + "function f() as T\n  dim a as T\n  return ((a))\nend function\n", ""},
      {"a moved object is handed over", kClosedCopy + "function f() as T\n  return move(g)\nend function\n", ""},
      {"a shared object in parentheses is copied", kClosedCopy + "function f() as T\n  return (g)\nend function\n",
       l15},
      {"a shared object is copied", (kClosedCopy + "function f() as T\n  return g\nend function\n"), l15},
      {"a byref parameter is copied",
       (kClosedCopy + "function f(byref p as T) as T\n  return p\nend function\n"), l15},
      {"a static local is copied",
       (kClosedCopy + "function f() as T\n  static s as T\n  return s\nend function\n"), l16},
      {"a field of another object is copied",
       (kClosedCopy + "type H\n  t as T\nend type\nfunction f(byref h as H) as T\n  return h.t\nend function\n")
           , l18},
      {"a function result and a constructor call are temporaries",
       (kClosedCopy + "function f() as T\n  return make()\nend function\nfunction h() as T\n  return T()\nend function\n")
           , ""},
      {"a byref result copies nothing",
       (kClosedCopy + "function f() byref as T\n  return g\nend function\n"), ""},
      {"a member of the TYPE reaches its private copy constructor",
       (kClosedCopy + "function T.dup() as T\n  return g\nend function\n"), ""},
      {"a generic instance answers from its template", box, "13:VXA0633 'Box( of integer )' needs a constructor or destructor that is not accessible here\n"},
      {"returning a nomove object always copies", pinned, "9:VXA0633 'Pinned' needs a constructor or destructor that is not accessible here\n"},
  };
  RunOwned(ids, cases);
}

TEST(CheckCopyReach, ByvalArguments) {
  const std::vector<std::string> ids{"VXA0633"};
  // Ends with T.m, which passes g byval from inside the TYPE. This text therefore serves as a case
  // by itself, expecting nothing, and as the prefix of the others.
  const std::string calls = kClosedCopy +
                            "sub take(byval v as T)\nend sub\nsub look(byref v as T)\nend sub\n"
                            "sub T.m()\n  take(g)\nend sub\n";
  const std::string l21 = At(21);
  const OwnedCase cases[] = {
      {"an object passed byval is copied", (calls + "take(g)\n"), l21},
      {"a temporary passed byval is handed over", (calls + "take(make())\n"), ""},
      {"a byref parameter copies nothing", (calls + "look(g)\n"), ""},
      {"a member of the TYPE may copy", calls, ""},
  };
  RunOwned(ids, cases);
}

// NEW needs the constructor its arguments choose: none given needs the default one, an object of
// the TYPE the copy constructor. A private default constructor is therefore no obstacle to new
// U(3), and inside a member both forms pass.
TEST(CheckCopyReach, NewObjects) {
  const std::vector<std::string> ids{"VXA0633"};
  const std::string closedDefault =
      "type U\n  private:\n  declare constructor()\n  public:\n  declare constructor(byval n as integer)\n"
      "  declare sub m()\nend type\n";
  const std::string l14 = At(14);
  const OwnedCase cases[] = {
      {"new copying an object", (kClosedCopy + "dim p as T ptr = new T(g)\n"), l14},
      {"new with no argument", (closedDefault + "dim p as U ptr = new U\n"), "8:VXA0633 'U' needs a constructor or destructor that is not accessible here\n"},
      {"new with another constructor's argument", (closedDefault + "dim p as U ptr = new U(3)\n"), ""},
      {"new inside a member of the TYPE",
       (closedDefault + "sub U.m()\n  dim p as U ptr = new U\nend sub\n"), ""},
      {"new copying with the copy constructor in reach", (kClosedCopy + "sub T.m()\n  dim p as T ptr = new T(g)\nend sub\n"), ""},
  };
  RunOwned(ids, cases);
}

// Destructuring reads the fields one by one, so each field read must be within reach, while w = v
// copies the record whole and passes. A member of a derived TYPE reaches the protected field; the
// same statement at top level does not.
TEST(CheckCopyReach, DestructuringReadsEveryField) {
  const std::vector<std::string> ids{"VXA0746"};
  const std::string pair =
      "type P\n  a as integer\n  private:\n  b as integer\n  c as integer\n  public:\n  declare sub m()\nend type\n"
      "dim shared v as P\ndim shared x as integer, y as integer\n";
  const OwnedCase cases[] = {
      {"outside the TYPE", (pair + "(x, y) = v\n"), "11:VXA0746 the field b of 'P' is private or protected and cannot be reached from here\n"},
      {"inside a member of the TYPE", (pair + "sub P.m()\n  (x, y) = v\nend sub\n"), ""},
      {"a protected field, from a member of a derived TYPE and from outside",
       "type B\n  public:\n  a as integer\n  protected:\n  b as integer\nend type\n"
       "type D extends B\n  declare sub m()\nend type\ndim shared v as B\ndim shared x as integer, y as integer\n"
       "sub D.m()\n  (x, y) = v\nend sub\n(x, y) = v\n",
       "15:VXA0746 the field b of 'B' is private or protected and cannot be reached from here\n"},
      {"a plain assignment reads no field one by one", (pair + "dim w as P\nw = v\n"), ""},
      {"every field public",
       "type Q\n  a as integer\n  b as integer\nend type\ndim v as Q\ndim x as integer, y as integer\n(x, y) = v\n", ""},
  };
  RunOwned(ids, cases);
}

// A value list in parentheses fills a TYPE field by field, which a field with a constructor or a
// default value rules out, even one level down. A constructor taking the values is called instead,
// and a brace list draws neither report.
TEST(CheckCopyReach, ValueListsThatCannotFillAType) {
  const std::vector<std::string> ids{"VXA0965", "VXA0985"};
  const std::string built = "type C\n  v as integer\n  declare constructor()\nend type\nconstructor C()\nend constructor\n";
  // The default on b is what makes the list (1, 2) fail. Even (q), a value of the same TYPE in
  // parentheses, is taken as a list of one and refused.
  const std::string defaulted = "type Q\n  a as integer\n  b as integer = 2\nend type\n";
  const OwnedCase cases[] = {
      {"a field whose TYPE has a constructor",
       (built + "type P\n  a as integer\n  c as C\nend type\ndim p as P = (1, 2)\n"), "11:VXA0965 'p' has a field with a constructor, which an initializer list cannot fill\n"},
      {"a field with a default value", (defaulted + "dim q as Q = (1, 2)\n"), "5:VXA0985 'q' has a field with a default value, which an initializer list cannot fill\n"},
      {"a nested field with a default value",
       (defaulted + "type W\n  q as Q\n  n as integer\nend type\ndim w as W = ((1, 2), 3)\n"), "9:VXA0985 'w' has a field with a default value, which an initializer list cannot fill\n"},
      {"a constructor builds the value instead",
       "type R\n  a as integer = 1\n  b as integer\n  declare constructor(byval x as integer, byval y as integer)\n"
       "end type\ndim r as R = (1, 2)\n", ""},
      {"a parenthesised value of the variable's own TYPE is a list of one",
       (defaulted + "dim q as Q\ndim z as Q = (q)\n"),
       "6:VXA0985 'z' has a field with a default value, which an initializer list cannot fill\n"},
      {"a brace list", (defaulted + "dim q as Q = {1, 2}\n"), ""},
      {"string fields are filled by a value list",
       "type S\n  name as string\n  n as integer\nend type\ndim s as S = (\"a\", 1)\n", ""},
  };
  RunOwned(ids, cases);
}

}  // namespace check_copy_reach_test
}  // namespace vexa::testing
