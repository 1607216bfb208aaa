// Names as written beside their lower-cased ids, and the type arguments
// written before a generic call.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace declnames_test {

struct SpellingCase {
  const char* source;
  const char* written;  // the spelling recorded for the first declared item; "" for none
};

const SpellingCase kSpellingCases[] = {
    {"dim Count as integer", "Count"},
    {"dim count as integer", "count"},
    // A keyword used as a name has no spelling of its own.
    {"dim Color as integer", ""},
    // A macro's name token stands at its definition, where its text is.
    {"#define N Other\ndim N as integer", "Other"},
    // A name joined from a macro's end and the text after the call is
    // placed at the macro's text, which does not spell it.
    {"#define M() Foo\ndim M()Bar as integer", ""},
    {"#define MAKE(a) a\ndim MAKE(Total) as integer", "Total"},
};

TEST(ParseDeclNames, WrittenSpellingOnlyForIdentifiersThatSpellTheirName) {
  for (const SpellingCase& k : kSpellingCases) {
    ParseRun run;
    run.Parse(k.source);
    auto s = run.Statements();
    ASSERT_FALSE(s.empty()) << k.source;
    DeclRecord var = run.Decl(s.back());
    ASSERT_GE(var.count, 1) << k.source;
    DeclRecord item = run.Decl(ItemAt(run.tree, var.start));
    EXPECT_EQ(run.Name(static_cast<int32_t>(item.extra2)), k.written) << k.source;
  }
}

// An operator defined outside its type is named by the symbol after the
// dot; the names before it qualify it.
TEST(ParseDeclNames, OperatorsDefinedOutsideTheirType) {
  struct Case {
    const char* source;
    const char* name;
    const char* qualifier;
  } cases[] = {
      {"operator M.+= (byref r as M)\nend operator", "+=", "m"},
      {"operator M.-= (byref r as M)\nend operator", "-=", "m"},
      {"operator M.[] (i as integer) as integer\nend operator", "[]", "m"},
      {"operator M.@ () as integer ptr\nend operator", "@", "m"},
      {"operator ns.M.+= (byref r as M)\nend operator", "+=", "ns.m"},
      {"operator M.let (byref r as M)\nend operator", "let", "m"},
      {"operator M.mod= (byref r as M)\nend operator", "mod=", "m"},
      {"operator += (byref l as M, byref r as M)\nend operator", "+=", ""},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), "") << c.source;
    auto s = run.Statements();
    ASSERT_FALSE(s.empty()) << c.source;
    ASSERT_EQ(run.Kind(s.front()), N_PROC) << c.source;
    DeclRecord d = run.Decl(s.front());
    EXPECT_EQ(run.Name(static_cast<int32_t>(d.name)), c.name) << c.source;
    EXPECT_EQ(d.qualifier ? run.Name(static_cast<int32_t>(d.qualifier)) : std::string(), c.qualifier) << c.source;
  }
}

TEST(ParseDeclNames, TypeArgumentsAreRecordedOnTheCallTheyPrecede) {
  ParseRun run;
  run.Parse("x = f(of integer, string)(1)\ny = f(of integer)\nz = g(2)");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  int32_t call = run.Decl(s[0]).b;
  ASSERT_EQ(run.Kind(call), N_CALL);
  int32_t start = 0, count = 0;
  ASSERT_TRUE(LookupExprRun(run.tree, call, start, count));
  ASSERT_EQ(count, 2);
  for (int32_t i = 0; i < count; ++i) EXPECT_EQ(run.Kind(ItemAt(run.tree, start + i)), N_TYPEREF);
  EXPECT_EQ(run.Decl(ItemAt(run.tree, start)).op, KW_INTEGER);
  EXPECT_EQ(run.Decl(ItemAt(run.tree, start + 1)).op, KW_STRING);
  // Without a call the written arguments are dropped; a plain call has none.
  int32_t alone = run.Decl(s[1]).b;
  EXPECT_EQ(run.Kind(alone), N_IDENT);
  EXPECT_FALSE(LookupExprRun(run.tree, alone, start, count));
  EXPECT_FALSE(LookupExprRun(run.tree, run.Decl(s[2]).b, start, count));
  EXPECT_EQ(run.Messages(), "");
  int32_t first = 0, n = 0;
  ASSERT_TRUE(CallTypeArgs(run.tree, call, first, n));
  EXPECT_EQ(first, start);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(CallTypeArgs(run.tree, alone, first, n));
  EXPECT_FALSE(CallTypeArgs(run.tree, -1, first, n));
  EXPECT_FALSE(CallTypeArgs(run.tree, NodeCount(run.tree) + 5, first, n));
  // A run that points past the item list is no list at all.
  RecordExprRun(run.tree, call, static_cast<int32_t>(run.tree.items.size()) - 1, 4);
  EXPECT_FALSE(CallTypeArgs(run.tree, call, first, n));
  EXPECT_EQ(n, 0);
}

}  // namespace declnames_test
}  // namespace vexa::testing
