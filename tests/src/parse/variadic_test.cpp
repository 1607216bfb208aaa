// The '...' parameter: never first (unless a THIS comes before it) and only
// in cdecl procedures, procedure types and lambdas.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace variadic_test {

constexpr const char* kFirst = "VXA0782 '...' cannot be the first parameter";
constexpr const char* kStdcall = "VXA0781 '...' needs a 'cdecl' procedure, and this one is 'stdcall'";
constexpr const char* kPascal = "VXA0781 '...' needs a 'cdecl' procedure, and this one is 'pascal'";

std::string LineColumn(ParseRun& run, const Diagnostic& d) {
  SourceLocation at = ResolveLocation(run.sources, d.range.start);
  return std::to_string(at.line) + ":" + std::to_string(at.column);
}

struct VariadicCase {
  uint8_t defaultConvention;  // 1 cdecl, 2 stdcall, 0 no check
  const char* source;
  const char* messages;
};

const VariadicCase kVariadicCases[] = {
    {1, "declare sub f(a as integer, ...)", ""},
    {1, "declare sub f(...)", kFirst},
    {2, "declare sub f(a as integer, ...)", kStdcall},
    {2, "declare sub f cdecl (a as integer, ...)", ""},
    {1, "declare sub f pascal (a as integer, ...)", kPascal},
    {2, "extern \"C\"\n declare sub f(a as integer, ...)\nend extern", ""},
    {1, "extern \"windows\"\n declare sub f(a as integer, ...)\nend extern", kStdcall},
    {2, "sub f(a as integer, ...)\nend sub", kStdcall},
    {0, "declare sub f(...)", ""},
    // A member's THIS comes first, unless the member is static.
    {1, "type t\n x as integer\n declare sub m(...)\nend type", ""},
    {2, "type t\n x as integer\n declare sub m(...)\nend type", kStdcall},
    {1, "type t\n x as integer\n declare static sub m(...)\nend type", kFirst},
    // Constructors and destructors are cdecl unless they say otherwise.
    {2, "type t\n x as integer\n declare constructor(...)\nend type", ""},
    // Procedure types.
    {1, "dim p as sub (...)", kFirst},
    {1, "dim p as function stdcall (a as integer, ...) as integer", kStdcall},
    {2, "dim p as sub cdecl (a as integer, ...)", ""},
    // Lambdas: the written convention counts, though the hoisted procedure
    // does not keep it.
    {1, "f = sub (...)\nend sub", kFirst},
    {1, "f = sub stdcall (a as integer, ...)\nend sub", kStdcall},
    {2, "f = sub (a as integer, ...)\nend sub", kStdcall},
    {2, "f = sub cdecl (a as integer, ...)\nend sub", ""},
    {2, "f = sub [byval n] (a as integer, ...)\nend sub", kStdcall},
    // Found while the lambda is only tried, reported once when it is parsed.
    {1, "f = sub (g as sub stdcall (a as integer, ...))\nend sub", kStdcall},
};

TEST(ParseVariadic, ConventionAndPositionChecks) {
  for (const VariadicCase& k : kVariadicCases) {
    ParseRun run;
    run.defaultConvention = k.defaultConvention;
    run.Parse(k.source);
    EXPECT_EQ(run.Messages(), k.messages) << k.source << " (default " << int(k.defaultConvention) << ")";
  }
}

TEST(ParseVariadic, RejectedParameterIsMarkedAndReportedAtItsPlace) {
  ParseRun run;
  run.defaultConvention = 2;
  run.Parse("declare sub f(a as integer, ... )\nf = sub (b as integer, ...)\nend sub");
  ASSERT_EQ(run.diags.pending.size(), 2u);
  auto s = run.Statements();
  DeclRecord proc = run.Decl(s[0]);
  ASSERT_EQ(proc.count, 2);
  int32_t dots = ItemAt(run.tree, proc.start + 1);
  EXPECT_EQ(run.Decl(dots).op, TK_ELLIPSIS);
  EXPECT_EQ(run.Decl(dots).declFlags, 1u);
  EXPECT_EQ(LineColumn(run, run.diags.pending[0]), "1:29");
  EXPECT_EQ(LineColumn(run, run.diags.pending[1]), "2:24");
}

}  // namespace variadic_test
}  // namespace vexa::testing
