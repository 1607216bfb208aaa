/*
 * Checks the JSON helpers by parsing into a flat document whose nodes are named by index, 0 being
 * the root and -1 meaning not found, then checks quoting and rounding.
 */
#include "debugger/json.h"

#include <gtest/gtest.h>

namespace vx {
namespace json_test {

TEST(JsonDocument, HandlesLookupsAndTexts) {
  JsonDocument d;
  // Text after the root's closing brace does not fail the parse, and "Body" beside "body" shows
  // that names match by exact case.
  ASSERT_TRUE(ParseJsonDocument(d, R"({"Body":1,"body":{"a":[10,20,30],"s":"x","t":true,"f":false,"n":null,"h":2.5,"w":5.0}} trailing)"));
  EXPECT_EQ(JsonMember(d, -1, "body"), -1);
  const int32_t body = JsonMember(d, 0, "body");
  ASSERT_GE(body, 0);
  const int32_t a = JsonMember(d, body, "a");
  EXPECT_EQ(JsonCount(d, a), 3);
  EXPECT_EQ(JsonText(d, JsonItem(d, a, 2)), "30");
  EXPECT_EQ(JsonItem(d, a, 3), -1);
  EXPECT_EQ(JsonMember(d, a, "x"), -1);
  EXPECT_EQ(JsonMember(d, JsonMember(d, body, "s"), "x"), -1);
  // A missing member's -1 is accepted as the next parent, so lookups chain without a check at each
  // level.
  EXPECT_EQ(JsonMember(d, JsonMember(d, JsonMember(d, 0, "none"), "x"), "y"), -1);
  EXPECT_EQ(JsonMemberNumber(d, 0, "Body"), 1.0);
  EXPECT_EQ(JsonMemberText(d, body, "w"), "5");
  EXPECT_EQ(JsonMemberText(d, body, "h"), "2.5");
  EXPECT_EQ(JsonMemberText(d, body, "t"), "true");
  EXPECT_EQ(JsonMemberText(d, body, "f"), "false");
  EXPECT_EQ(JsonMemberText(d, body, "n"), "");
  EXPECT_EQ(JsonMemberNumber(d, body, "s"), 0.0);
  EXPECT_EQ(JsonMemberNumber(d, body, "t"), 1.0);
  EXPECT_TRUE(JsonIsTrue(d, JsonMember(d, body, "t")));
  EXPECT_EQ(JsonText(d, JsonItem(d, body, 1)), "x");  // members are reachable by position
  // A failed parse also drops the earlier document's nodes, so the lookups below find nothing.
  EXPECT_FALSE(ParseJsonDocument(d, "{"));
  EXPECT_EQ(JsonMember(d, 0, "body"), -1);
  EXPECT_EQ(JsonCount(d, 0), 0);
}

TEST(JsonQuote, EscapesOnlyWhatJsonNeeds) {
  EXPECT_EQ(JsonQuote("a\"b\\c\td\x1B\n\r\x7F\xC3\xA9"), "\"a\\\"b\\\\c\\td\\u001B\\n\\r\x7F\xC3\xA9\"");
  // A half rounds up to 3, not to the even 2; a value too large for the result gives 0.
  EXPECT_EQ(RoundJsonNumber(2.5), 3);
  EXPECT_EQ(RoundJsonNumber(1e300), 0);
}

}  // namespace json_test
}  // namespace vx
