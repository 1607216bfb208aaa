// Reads of optional and result values that no check covers, over small
// sources taken through the front and typing. Each source follows a small
// stand-in for the standard outcome module; lines are counted from the
// first line after it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace check_outcome_test {

// Pins, line by line, where the VXA1150 diagnostic appears for small programs. Each test hands a
// table of cases to a runner, which puts the module text below in front of the case body, types
// the unit and compares the reported lines with the expected text. The module shifts every
// reported line, so the shift is taken off again before comparing, and expected numbers can be
// read straight from the body. Expected text is built with the same helper throughout, so wording
// and layout are matched exactly.
const char* const kOutcomeModule =
    "namespace __vxa_mod_std_outcome\n"
    "  type optional(of T)\n    held as boolean\n    declare function HasValue() as boolean\n"
    "    declare function Value() as T\n    declare sub Clear()\n    declare sub Assign(byval x as T)\n"
    "  end type\n"
    "  type result(of T)\n    good as boolean\n    declare function IsOk() as boolean\n"
    "    declare function Value() as T\n    declare function Failure() as integer\n"
    "    declare sub AssignOk(byval x as T)\n    declare sub AssignFail(byval code as integer)\n"
    "  end type\n"
    "  declare function some(byval x as integer) as optional(of integer)\n"
    "  declare function ok(byval x as integer) as result(of integer)\n"
    "  declare function fail(byval code as integer) as result(of integer)\n"
    "end namespace\n"
    "using __vxa_mod_std_outcome\n";

// Counts newlines in the joined literal, 21 as it stands, so lines can be added to the module
// without renumbering any case. This holds because the module text ends in a newline, which makes
// the body start on a line of its own.
int ModuleLines() {
  int n = 0;
  for (const char* p = kOutcomeModule; *p; ++p) n += *p == '\n';
  return n;
}

// The fields are borrowed pointers, so whatever string backs an expected text has to outlive the
// call that runs the cases.
struct OutcomeCase {
  const char* name;
  const char* body;
  // Compared as one whole string: the order of reports, repeats on the same line and the newline
  // after each one all count.
  const char* expected;  // "line:VXA1150 message" lines, counted in the body
};

// The VXA1150 lines of a unit, their line numbers counted from the body.
std::string BodyDiags(FrontUnit& f) {
  // Each line must have the form "number:rest"; std::stoi or substr throws on a line with no
  // leading number or no colon.
  std::istringstream in(CheckedDiags(f, {"VXA1150"}));
  std::string line, out;
  while (std::getline(in, line)) {
    // The first colon is the one that ends the line number. The message has another of its own,
    // after "runtime error 1", so searching from the end would cut in the wrong place.
    const size_t colon = line.find(':');
    out += std::to_string(std::stoi(line.substr(0, colon)) - ModuleLines()) + line.substr(colon) + "\n";
  }
  return out;
}

// Every case gets a fresh unit, so nothing declared or reported in one reaches the next. Typing
// runs before the diagnostics are collected. EXPECT_EQ does not stop the loop, so one run shows
// all failing cases, each with its name and the unit's messages.
void RunOutcomeCases(const std::vector<OutcomeCase>& cases) {
  for (const OutcomeCase& c : cases) {
    FrontUnit f(std::string(kOutcomeModule) + c.body);
    f.Type();
    EXPECT_EQ(BodyDiags(f), c.expected) << c.name << "\n" << f.Messages();
  }
}

// Default message for At, fitting only reads of a variable spelled o; reads of r, b or p, and of
// Failure, pass their own text.
constexpr const char* kValue = "VXA1150 'o.Value( )' may raise runtime error 1: no HasValue( ) check covers every path to it";

// Builds one expected line in the form BodyDiags produces, trailing newline included, so several
// results can be joined with +.
std::string At(int line, const char* message = kValue) { return std::to_string(line) + ":" + message + "\n"; }

TEST(CheckOutcome, ChecksAndBranches) {
  const std::string twoElse = At(2) + At(6);
  const std::string resultThen =
      At(4, "VXA1150 'r.Failure( )' may raise runtime error 1: no IsOk( ) check covers every path to it");
  const std::string notOne = At(10);
  const std::string assertWarn = At(7);
  RunOutcomeCases({
      {"an unchecked read, the THEN and the ELSE branch",
       "sub f(o as optional(of integer))\n  print o.Value()\n  if o.HasValue() then\n    print o.Value()\n  else\n"
       "    print o.Value()\n  end if\nend sub\n",
       twoElse.c_str()},
      {"a result's value and failure",
       "sub f(r as result(of integer))\n  if r.IsOk() then\n    print r.Value()\n    print r.Failure()\n  else\n"
       "    print r.Failure()\n  end if\nend sub\n",
       resultThen.c_str()},
      {"checks that end the path, and one that is not recognised",
       "sub f(o as optional(of integer))\n  if not o.HasValue() then return\n  print o.Value()\nend sub\n"
       "sub g(o as optional(of integer))\n  if o.HasValue() = 0 then exit sub\n  print o.Value()\nend sub\n"
       "sub h(o as optional(of integer))\n  if o.HasValue() = 1 then print o.Value()\nend sub\n",
       notOne.c_str()},
      {"comparisons with named constants",
       "const NONE = 0\nsub f(o as optional(of integer))\n  if o.HasValue() = true then print o.Value()\n"
       "  if o.HasValue() <> NONE then print o.Value()\n  if o.HasValue() = false then exit sub\n  print o.Value()\n"
       "end sub\n",
       ""},
      {"a failed assert ends the path; assertwarn does not",
       "sub f(o as optional(of integer))\n  if (o.HasValue()) = 0 then __vxa_assert(\"f\", 2, \"f\", \"o\")\n"
       "  print o.Value()\nend sub\nsub g(o as optional(of integer))\n"
       "  if (o.HasValue()) = 0 then __vxa_assertwarn(\"f\", 6, \"g\", \"o\")\n  print o.Value()\nend sub\n",
       assertWarn.c_str()},
      {"an ELSEIF sees the earlier conditions false",
       "sub f(o as optional(of integer), n as integer)\n  if not o.HasValue() then\n    print n\n"
       "  elseif n > 0 then\n    print o.Value()\n  end if\nend sub\n",
       ""},
      {"SELECT CASE keeps only what held before it and after every arm",
       "sub f(o as optional(of integer), n as integer)\n  select case n\n  case 1\n"
       "    if not o.HasValue() then exit sub\n  case else\n    if not o.HasValue() then exit sub\n  end select\n"
       "  print o.Value()\n  if not o.HasValue() then exit sub\n  select case n\n  case 1\n    print o.Value()\n"
       "  end select\n  print o.Value()\nend sub\n",
       At(8).c_str()},
      {"a label between the check and the read",
       "sub f(o as optional(of integer))\n  if not o.HasValue() then return\nagain:\n  print o.Value()\nend sub\n",
       At(4).c_str()},
  });
}

TEST(CheckOutcome, AndAlsoOrElseAndIif) {
  const std::string logical =
      At(3) + At(3, "VXA1150 'b.Value( )' may raise runtime error 1: no HasValue( ) check covers every path to it") +
      At(5);
  RunOutcomeCases({
      {"both sides of ANDALSO, neither of ORELSE, the right side under the left, the false side of ORELSE",
       "sub f(o as optional(of integer), b as optional(of integer))\n"
       "  if o.HasValue() andalso b.HasValue() then print o.Value() + b.Value()\n"
       "  if o.HasValue() orelse b.HasValue() then print o.Value() + b.Value()\n"
       "  print o.HasValue() andalso o.Value() > 0\n  print o.HasValue() orelse o.Value() > 0\n"
       "  if not o.HasValue() orelse b.HasValue() then exit sub\n  print o.Value()\nend sub\n",
       logical.c_str()},
      {"iif's arms",
       "sub f(o as optional(of integer))\n  print iif(o.HasValue(), o.Value(), 0)\n"
       "  print iif(o.HasValue(), 0, o.Value())\nend sub\n",
       At(3).c_str()},
  });
}

TEST(CheckOutcome, AssignmentsAndChanges) {
  const std::string changes = At(9) + At(15) +
                              At(17, "VXA1150 'p.Value( )' may raise runtime error 1: no HasValue( ) check covers "
                                     "every path to it");
  const std::string results =
      At(3, "VXA1150 'r.Value( )' may raise runtime error 1: no IsOk( ) check covers every path to it") +
      At(7, "VXA1150 'r.Failure( )' may raise runtime error 1: no IsOk( ) check covers every path to it");
  const std::string bare = At(4) + At(8);
  RunOutcomeCases({
      {"what each statement makes known or drops",
       "sub touch(byref o as optional(of integer))\nend sub\nsub look(byref o as const optional(of integer))\nend sub\n"
       "sub f()\n  dim o as optional(of integer) = some(5)\n  print o.Value()\n  o.Clear()\n  print o.Value()\n"
       "  o.Assign(3)\n  print o.Value()\n  look(o)\n  print o.Value()\n  touch(o)\n  print o.Value()\n"
       "  dim p as optional(of integer) = o\n  print p.Value()\n  o = some(1)\n  p = o\n  print p.Value()\n"
       "end sub\n",
       changes.c_str()},
      {"results made failed or good",
       "sub f()\n  dim r as result(of integer) = fail(1)\n  print r.Value()\n  print r.Failure()\n  r.AssignOk(2)\n"
       "  print r.Value()\n  print r.Failure()\n  r = ok(3)\n  print r.Value()\nend sub\n",
       results.c_str()},
      {"methods called without parentheses, in a loop and out of one",
       "sub f(o as optional(of integer))\n  if not o.HasValue() then exit sub\n  o.Clear\n  print o.Value()\n"
       "  o.Assign 3\n  print o.Value\n  while 1\n    print o.Value()\n    o.Clear\n  wend\nend sub\n",
       bare.c_str()},
      {"the address of a variable drops what was known",
       "sub f(o as optional(of integer))\n  if not o.HasValue() then exit sub\n  dim p as any ptr = @o\n"
       "  print o.Value()\nend sub\n",
       At(4).c_str()},
  });
}

// Facts made before a loop survive it only when the loop cannot change the
// variable; a condition that ends a loop counts only without EXIT or GOTO.
TEST(CheckOutcome, Loops) {
  const std::string loops = At(8) + At(25);
  RunOutcomeCases({
      {"what a loop may change, and conditions that end a loop",
       "sub f(o as optional(of integer))\n  if not o.HasValue() then exit sub\n  for i as integer = 1 to 3\n"
       "    print i\n  next\n  print o.Value()\n  while 1\n    print o.Value()\n    o.Clear()\n  wend\nend sub\n"
       "sub g(o as optional(of integer))\n  while not o.HasValue()\n    o.Assign(1)\n  wend\n  print o.Value()\n"
       "  do\n    o.Assign(1)\n  loop until o.HasValue()\n  print o.Value()\n  while not o.HasValue()\n"
       "    o.Assign(1)\n    if 1 then exit while\n  wend\n  print o.Value()\nend sub\n",
       loops.c_str()},
  });
}

TEST(CheckOutcome, WhatIsNotAnalysed) {
  // The second unit also takes a p of the module's own optional type beside the like-named
  // other.optional, so both types meet in one unit. The third reads through a shared variable, a
  // member path and a lambda's parameter.
  RunOutcomeCases({
      {"a unit without optional or result variables",
       "type optional2\n  n as integer\nend type\nsub f()\n  dim n as integer = 1\nend sub\n", ""},
      {"a TYPE of the same name declared elsewhere",
       "namespace other\n  type optional(of T)\n    held as boolean\n    declare function Value() as T\n  end type\n"
       "end namespace\nsub f(o as other.optional(of integer), p as optional(of integer))\n  print o.Value()\nend sub\n",
       ""},
      {"shared variables, members and lambdas",
       "dim shared g as optional(of integer)\ntype Holder\n  o as optional(of integer)\nend type\n"
       "sub f(h as Holder)\n  print g.Value()\n  print h.o.Value()\n  dim k as sub(p as optional(of integer))\n"
       "  k = sub(p as optional(of integer))\n    print p.Value()\n  end sub\nend sub\n",
       ""},
  });
}

// Expressions and conditions of 100,000 terms are walked without
// exhausting the stack, inside and outside loops.
TEST(CheckOutcome, LongExpressions) {
  std::string body = "sub f(o as optional(of integer))\n  dim a as integer\n  a = o.Value()";
  for (int i = 0; i < 100000; ++i) body += " + a";
  body += "\n  if o.HasValue()";
  for (int i = 0; i < 100000; ++i) body += " andalso a";
  body += " then print o.Value()\n  while a";
  for (int i = 0; i < 100000; ++i) body += " orelse a";
  body += "\n    a = a";
  for (int i = 0; i < 100000; ++i) body += " - a";
  body += "\n  wend\nend sub\n";
  FrontUnit f(std::string(kOutcomeModule) + body);
  f.Type();
  EXPECT_EQ(BodyDiags(f), At(3));
}

}  // namespace check_outcome_test
}  // namespace vexa::testing
