// Property GET/SET blocks rewritten into accessor procedures, and the
// token splice keeping later token indexes pointing at the same tokens.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace property_test {

const char* kBlock =
    "property p(i as integer) as integer\n"
    "  get\n"
    "    if i then exit property\n"
    "    value = i\n"
    "  end get\n"
    "  set\n"
    "    x = value\n"
    "  end set\n"
    "end property\n"
    "y = 1\n";

TEST(ParsePropertyBlocks, GetterAndSetterProcedures) {
  ParseRun run;
  run.Parse(kBlock);
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  DeclRecord get = run.Decl(s[0]);
  DeclRecord set = run.Decl(s[1]);
  EXPECT_EQ(run.Kind(s[0]), N_PROC);
  EXPECT_NE(get.a, 0);  // the getter keeps the result type
  EXPECT_EQ(get.count, 1);
  EXPECT_EQ(set.a, 0);
  ASSERT_EQ(set.count, 2);
  int32_t value = ItemAt(run.tree, set.start + 1);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(value).name)), "value");
  EXPECT_EQ(run.Flags(value) & NF_POST, NF_POST);
  // The getter declares value first and returns it last; EXIT PROPERTY
  // became a RETURN of value.
  ListHeader body = ListOfNode(run.tree, get.b);
  EXPECT_EQ(run.Kind(ItemAt(run.tree, body.start)), N_VAR);
  EXPECT_EQ(run.Kind(ItemAt(run.tree, body.start + body.count - 1)), N_RETURN);
  EXPECT_EQ(run.Kind(s[2]), N_AMBIGUOUS);
}

TEST(ParsePropertyBlocks, ShapesThatAreLeftAlone) {
  const char* sources[] = {
      "property p as integer\n  get\n  end set\nend property\n",
      "property p as integer\n  get\n  end get\n  get\n  end get\nend property\n",
      "property p as integer\n  get x\n  end get\nend property\n",
  };
  for (const char* source : sources) {
    ParseRun run;
    run.Parse(source);
    // Not rewritten: the procedure's body starts with the GET line itself,
    // not with the local value.
    ASSERT_EQ(run.Kind(run.First()), N_PROC) << source;
    ListHeader body = ListOfNode(run.tree, run.Decl(run.First()).b);
    ASSERT_GT(body.count, 0) << source;
    EXPECT_EQ(run.Kind(ItemAt(run.tree, body.start)), N_INTRINSIC) << source;
  }
  ParseRun setter;
  setter.Parse("property p as integer\n  set\n  end set\nend property\n");
  EXPECT_EQ(setter.Messages(), "");
  ASSERT_EQ(setter.Statements().size(), 1u);
  EXPECT_EQ(setter.Decl(setter.First()).count, 1);
}

TEST(ParsePropertyBlocks, ByrefGetterIsReported) {
  ParseRun run;
  run.Parse("property p byref as integer\n  get\n  end get\nend property\n");
  EXPECT_EQ(run.Messages(), "VXA0592 a property block's getter returns 'value', a local: it cannot return byref");
}

TEST(ParseTokenSplice, LaterIndexesMoveWithTheirTokens) {
  ParseRun run;
  run.Parse("a = 1\nb = 2\nc = 3\n");
  std::vector<Token>& tokens = *run.parser.tokens;
  const int32_t before = static_cast<int32_t>(tokens.size());
  const Token cToken = tokens[8];  // "c"
  run.feed.out->privateStates = {2, 1, 8, 0};
  run.tree.tokenSpans = {7, 8, 10};
  std::vector<Token> replacement(5, tokens[4]);
  SpliceTokensAt(run.parser, 4, 6, replacement);  // two tokens become five
  EXPECT_EQ(static_cast<int32_t>(tokens.size()), before + 3);
  EXPECT_EQ(run.feed.out->privateStates, (std::vector<int32_t>{2, 1, 11, 0}));
  EXPECT_EQ(run.tree.tokenSpans, (std::vector<int32_t>{7, 11, 13}));
  EXPECT_EQ(tokens[11].offset, cToken.offset);
}

}  // namespace property_test
}  // namespace vexa::testing
