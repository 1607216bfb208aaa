// Match statements and expressions: each rewrite is compared with the tree
// of the ordinary statements it stands for, and the error cases with their
// messages and the descriptors that the later match checks read.
#include <gtest/gtest.h>

#include <regex>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace match_test {

// The dump without source places and the module's statement count, so a
// rewrite can be compared with the same statements written by hand.
std::string Shape(const std::string& source) {
  ParseRun run;
  std::string dump = run.Dump(source);
  dump = std::regex_replace(dump, std::regex(" <[0-9]+:[0-9]+>"), "");
  dump = std::regex_replace(dump, std::regex("N_MODULE \\([0-9]+\\)"), "N_MODULE");
  return dump;
}

struct RewriteCase {
  const char* source;
  const char* written;
};

const RewriteCase kRewriteCases[] = {
    // Expression form: a VAR line before the statement, nested IIFs in place.
    {"x = match k\n 1 => 10\n else => 20\nend match\n",
     "var __vxa_m0 = k\nx = iif((((__vxa_m0) = (1))), (10), (20))\n"},
    {"x = match k\n 1 to 9 => 1\n is > 20 => 2\n any => 3\nend match\n",
     "var __vxa_m0 = k\n"
     "x = iif((((__vxa_m0) >= (1) andalso (__vxa_m0) <= (9))), (1), iif((((__vxa_m0) > (20))), (2), (3)))\n"},
    // One arm: just its value; its pattern is not tested.
    {"x = match k\n 1 => 10\nend match\n", "var __vxa_m0 = k\nx = (10)\n"},
    // A guard joins the condition; tuple bindings are substituted.
    {"x = match t\n (0, y) if y > 1 => y\n else => 0\nend match\n",
     "var __vxa_m0 = t\n"
     "x = iif(((((__vxa_m0._1) = (0)))) andalso ((__vxa_m0._2) > 1), ((__vxa_m0._2)), (0))\n"},
    // Two matches of one statement, in source order.
    {"x = match a\n 1 => 2\n else => 3\nend match + match b\n 4 => 5\n else => 6\nend match\n",
     "var __vxa_m0 = a\nvar __vxa_m1 = b\n"
     "x = iif((((__vxa_m0) = (1))), (2), (3)) + iif((((__vxa_m1) = (4))), (5), (6))\n"},
    // Statement form: a chain of IFs in a SCOPE.
    {"match k\n case 1, 2\n  a = 1\n case else\n  a = 2\nend match\n",
     "scope\nvar __vxa_m0 = k\nif ((__vxa_m0) = (1)) orelse ((__vxa_m0) = (2)) then\na = 1\n\nelse\na = 2\n\nend if\nend scope\n"},
    // A type pattern binds a cast of the subject.
    {"match s\n case c as circle\n  f c\nend match\n",
     "scope\nvar __vxa_m0 = s\n"
     "if ((__vxa_m0) <> 0 andalso (*(__vxa_m0) is circle)) then\nvar c = cast(circle ptr, __vxa_m0)\nf c\n\n"
     "end if\nend scope\n"},
    // A guard puts every arm under the done switch.
    {"match k\n case 1 if ok\n  a = 1\n case any\n  a = 2\nend match\n",
     "scope\nvar __vxa_m0 = k\ndim as long __vxa_md0\n"
     "if __vxa_md0 = 0 andalso (((__vxa_m0) = (1))) then\nif (ok) then\n__vxa_md0 = 1\na = 1\n\nend if\nend if\n"
     "if __vxa_md0 = 0 then\n__vxa_md0 = 1\na = 2\n\nend if\nend scope\n"},
    // A case line may carry its body after a separator.
    {"match k\n case 1 : a = 2\nend match\n", "scope\nvar __vxa_m0 = k\nif ((__vxa_m0) = (1)) then\na = 2\n\nend if\nend scope\n"},
    // A nested select keeps its own case lines.
    {"match k\n case 1\n  select case q\n  case 2\n  end select\nend match\n",
     "scope\nvar __vxa_m0 = k\nif ((__vxa_m0) = (1)) then\nselect case q\ncase 2\nend select\n\nend if\nend scope\n"},
};

TEST(ParseMatch, RewritesParseLikeTheStatementsTheyStandFor) {
  for (const RewriteCase& c : kRewriteCases) {
    EXPECT_EQ(Shape(c.source), Shape(c.written)) << c.source;
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), "") << c.source;
  }
}

TEST(ParseMatch, WordsThatAreNoMatch) {
  const char* sources[] = {
      "x = match.count\n", "match = 3\n", "a.match k\n", "x = match\n",
      // The next line is neither a case, an arm nor end match.
      "x = match k\ny = 2\n",
  };
  for (const char* source : sources) {
    ParseRun run;
    run.Parse(source);
    EXPECT_TRUE(run.tree.texts.empty()) << source;
    for (const Diagnostic& d : run.diags.pending) EXPECT_STRNE(kDiagnosticRows[d.row].id, "VXA1241") << source;
  }
}

const struct MessageCase {
  const char* source;
  const char* messages;
} kMatchMessageCases[] = {
    {"match k\nend match\n", "VXA1240 'match' needs at least one arm"},
    // Left as written: its tokens then give the ordinary parse errors (a
    // CASE with no SELECT open is told where it stands).
    {"sub f()\n match k\n case 1\nend sub\n",
     "VXA1241 'match' is not closed: 'end match' expected\nVXA0408 expected a statement"},
    {"x = match k\n case 1\nend match\n",
     "VXA1242 a 'match' used as a value takes 'pattern => value' arms, not 'case'"},
    {"match k\n 1 => 2\n case 1\n  a = 1\nend match\n",
     "VXA1243 a 'match' statement takes 'case' arms; 'pattern => value' arms are for a 'match' used as a value"},
    {"match k\n case else\n  a = 1\n case 1\n  a = 2\nend match\n", "VXA1244 'else' must be the last arm of a 'match'"},
    {"const c = match k\n 1 => 2\n else => 3\nend match\n", "VXA1245 a 'match' expression cannot be used in a declaration"},
    {"do while match k\n 1 => 2\n else => 0\nend match\nloop\n",
     "VXA1245 a 'match' expression cannot be used in a loop condition: the subject would be evaluated once, before the loop"},
    // The arm is kept with its empty value, which the expression parser refuses.
    {"x = match k\n 1 =>\n else => 0\nend match\n",
     "VXA1246 malformed 'match' pattern: an arm needs a value after '=>'\nVXA0400 expected an expression"},
    {"match k\n 1 => 2\n a = 1\n case 1\nend match\n",
     "VXA1243 a 'match' statement takes 'case' arms; 'pattern => value' arms are for a 'match' used as a value\n"
     "VXA1246 malformed 'match' pattern: expected 'case'"},
    {"match k\n case else if ok\nend match\n", "VXA1249 an 'else' arm cannot have a guard"},
    {"match k\n case 1 to\nend match\n", "VXA1246 malformed 'match' pattern: 'to' needs a value on each side"},
    {"match k\n case to 5\nend match\n", "VXA1246 malformed 'match' pattern: 'to' needs a value on each side"},
    {"match k\n case is 5\nend match\n", "VXA1246 malformed 'match' pattern: 'is' needs a relational operator"},
    {"match k\n case is >=\nend match\n", "VXA1246 malformed 'match' pattern: 'is' needs a value"},
    {"match k\n case c as\nend match\n", "VXA1246 malformed 'match' pattern: a type pattern needs a class after 'as'"},
    {"match k\n case 1, x as t\nend match\n", "VXA1248 a pattern list ('a, b') cannot bind names"},
    {"match k\n case (a, a)\nend match\n", "VXA1247 'a' is bound twice in one pattern"},
    {"match k\n case (a, a, a)\nend match\n",
     "VXA1247 'a' is bound twice in one pattern\nVXA1247 'a' is bound twice in one pattern\n"
     "VXA1247 'a' is bound twice in one pattern"},
    {"match k\n case 1, else\nend match\n", "VXA1246 malformed 'match' pattern: 'else' cannot be one of several patterns"},
    {"match k\n case (1, else)\nend match\n", "VXA1246 malformed 'match' pattern: 'else' inside a pattern; write 'any'"},
    {"match k\n case 1,, 2\nend match\n", "VXA1246 malformed 'match' pattern: a pattern is missing"},
    // An anonymous procedure in an arm ends with its own END SUB or END
    // FUNCTION; the procedure around the match is still open.
    {"sub f()\n match k\n case 1\n  var g = sub [byref a]()\n   a = 1\n  end sub\n  g()\n"
     " case else\n  apply(function(byval n as long) as long\n   return n\n  end function)\n end match\nend sub\n",
     ""},
    {"sub f()\n match k\n case 1\n  var g = sub()\n  end sub\nend sub\n",
     "VXA1241 'match' is not closed: 'end match' expected\nVXA0408 expected a statement"},
    // A match in the body of a lambda handed to a procedure belongs to that
    // body, not to the call around it.
    {"apply(sub [byref t](byval v as long)\n  match v\n  case 1\n   t = 1\n  case else\n  end match\n end sub, 2)\n",
     ""},
    {"apply(function(byval v as long) as long\n  return match v\n   1 => 10\n   else => 20\n  end match\n"
     " end function, function(byval w as long) as long\n  if match w\n   0 => true\n   else => false\n"
     "  end match then return 1\n  return 0\n end function)\n",
     ""},
    // A procedure type, EXIT SUB and a cast to a procedure type open none.
    {"sub f()\n match k\n case 1\n  dim p as function(byval n as long) as long\n  exit sub\n"
     "  q = cast(sub(), 0)\nend sub\n",
     "VXA1241 'match' is not closed: 'end match' expected\nVXA0408 expected a statement"},
};

TEST(ParseMatch, Messages) {
  for (const MessageCase& c : kMatchMessageCases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
}

TEST(ParseMatch, DescriptorsForTheLaterChecks) {
  struct Case {
    const char* source;
    const char* descriptor;  // offsets count from 1 at the unit's first byte
  } cases[] = {
      {"match k\n case (0, y)\n case 1 to 9\n case -1\n case x + 1\n case else\nend match\n",
       "__vxa_m0|S|1|u10:T(V0~,By~);u23:R1~9~;u36:V-1~;u45:V?~;u57:W"},
      {"x = match k\n shape.circle(r) if r > 0 => 1\n starts \"ab\" rest => 2\n c as t => 3\nend match\n",
       "__vxa_m0|E|5|g14:Ushape.circle~14~(Br~);u45:S" "rest~;u68:Ct~c~"},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    ASSERT_EQ(run.tree.texts.size(), 1u) << c.source;
    EXPECT_EQ(run.tree.texts[0], c.descriptor) << c.source;
  }
  // A match with an error leaves no descriptor but still parses.
  ParseRun bad;
  bad.Parse("match k\n case is 5\n  a = 1\nend match\nb = 2\n");
  EXPECT_TRUE(bad.tree.texts.empty());
  EXPECT_EQ(bad.Kind(bad.Statements().at(1)), N_AMBIGUOUS);
}

TEST(ParseMatch, StatementsAfterAMatchKeepTheirPlaces) {
  // The splice shifts later token marks: a private-pragma region after a
  // match still starts at its own statement.
  ParseRun run;
  run.Parse("x = match k\n 1 => 2\n else => 3\nend match\n#pragma private\nsub f()\nend sub\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  ASSERT_EQ(run.Kind(s[2]), N_PROC);
  EXPECT_EQ(run.Decl(s[2]).declFlags & 0x00200000u, 0x00200000u);
  // Without the shift the pragma's mark would fall before the match's
  // generated VAR line and make the statement in between private too.
  ParseRun before;
  before.Parse("sub g()\nend sub\nx = match k\n 1 => 2\n else => 3\nend match\n#pragma private\nsub f()\nend sub\n");
  auto b = before.Statements();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(before.Decl(b[0]).declFlags & 0x00200000u, 0u);
  EXPECT_EQ(before.Decl(b[3]).declFlags & 0x00200000u, 0x00200000u);
}

TEST(ParseMatch, FoundWhereverTheTokensReadAheadEnd) {
  // The search reads the tokens the preprocessor has read ahead in place and
  // takes them up to the one that decides; a match is found, and a statement
  // without one ends, wherever that falls in the window.
  struct Case {
    int linesBefore;
    int terms;
    bool open;  // the terms stand in brackets across a line end
  };
  const Case cases[] = {
      {0, 0, false},  {0, 1, false},  {0, 29, false}, {0, 30, false},  {0, 31, false}, {0, 32, false},
      {1, 29, false}, {3, 40, false}, {7, 63, false}, {0, 100, false}, {2, 10, true},  {5, 31, true},
  };
  for (const Case& c : cases) {
    std::string before, terms;
    for (int i = 0; i < c.linesBefore; ++i) before += "y = " + std::to_string(i) + "\n";
    for (int i = 0; i < c.terms; ++i) terms += "0 + ";
    if (c.open) terms = "(" + terms + "\n 0) + ";
    const std::string arms = "\n 1 => 10\n else => 20\nend match\n";
    const std::string source = before + "x = " + terms + "match k" + arms + "z = " + terms + "1\n";
    const std::string written = before + "var __vxa_m0 = k\nx = " + terms + "iif((((__vxa_m0) = (1))), (10), (20))\n" +
                                "z = " + terms + "1\n";
    EXPECT_EQ(Shape(source), Shape(written)) << source;
  }
}

TEST(ParseMatch, DeeplyNestedPatternsStopAtTheLimit) {
  std::string pattern = "1";
  for (int i = 0; i < 2000; ++i) pattern = "(" + pattern + ", 0)";
  ParseRun run;
  run.Parse("match k\n case " + pattern + "\nend match\n");
  EXPECT_EQ(run.Messages(), "VXA0991 input exceeds a compiler limit: patterns nested more than 64 deep");
}

}  // namespace match_test
}  // namespace vexa::testing
