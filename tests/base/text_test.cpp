#include <gtest/gtest.h>

#include "base/result.h"
#include "base/text.h"

namespace vx {
namespace base_text_test {

TEST(Utf, RoundTripsEveryPlane) {
  const std::u16string text = u"a\u00e9\u4e2d\U0001F600z";
  EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(text)), text);
  EXPECT_EQ(Utf8FromUtf16(text), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z");
  // Runs of ASCII are converted a block at a time: a character of every
  // length at every place around a block's end converts the same.
  for (const std::string& ch : {std::string("\xC3\xA9"), std::string("\xE4\xB8\xAD"),
                                std::string("\xF0\x9F\x98\x80"), std::string("\xFF")}) {
    for (size_t at = 0; at < 20; ++at) {
      const std::string bytes = std::string(at, 'x') + ch + std::string(19 - at, 'y');
      const std::u16string one = ch == "\xFF" ? u"\uFFFD" : Utf16FromUtf8(ch);
      EXPECT_EQ(Utf16FromUtf8(bytes), std::u16string(at, u'x') + one + std::u16string(19 - at, u'y')) << at;
      EXPECT_EQ(IsValidUtf8(bytes), ch != "\xFF") << at;
    }
  }
}

TEST(Utf, InvalidInputBecomesReplacementCharacters) {
  struct Case { std::string in; std::u16string out; } cases[] = {
      {"\xFF", u"\uFFFD"},                 // never valid
      {"\xC0\xAF", u"\uFFFD\uFFFD"},       // overlong slash
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xE4\xB8", u"\uFFFD\uFFFD"},       // truncated at the end
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16FromUtf8(c.in), c.out) << c.in;
    EXPECT_FALSE(IsValidUtf8(c.in));
  }
  EXPECT_TRUE(IsValidUtf8("plain \xEF\xBF\xBD"));
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// UTF-16 to UTF-8 sizes its buffer for the worst case and cuts it: every
// length of letter, lone and paired surrogates among runs of ASCII.
TEST(Utf, Utf16ToUtf8AroundRunsOfAscii) {
  struct Case {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"", ""},
      {u"plain", "plain"},
      {u"ab\u00e9cd", "ab\xC3\xA9" "cd"},
      {u"\u4e2d\u4e2d", "\xE4\xB8\xAD\xE4\xB8\xAD"},
      {u"x\U0001F600y\U0001F600", "x\xF0\x9F\x98\x80y\xF0\x9F\x98\x80"},
      {std::u16string(u"a") + char16_t(0xDC00) + u"b", "a\xEF\xBF\xBD" "b"},        // a low surrogate alone
      {std::u16string(u"a") + char16_t(0xD83D) + u"b", "a\xEF\xBF\xBD" "b"},        // a high one not followed by a low
      {std::u16string(u"ab") + char16_t(0xD83D), "ab\xEF\xBF\xBD"},                  // a high one at the end
      {std::u16string(1000, u'x') + u"\u00e9", std::string(1000, 'x') + "\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8FromUtf16(c.in), c.out) << Utf8FromUtf16(c.in);
}

// A file name is bytes: one that is not UTF-8 comes back from the IDE's
// text as the same bytes, and one that is UTF-8 reads as its letters.
TEST(Utf, FileNamesThatAreNotUtf8KeepTheirBytes) {
  const std::string cases[] = {
      "/home/u/caf\xE9.vexa",              // Latin-1
      "/tmp/\xC3\xA9t\xE9/\xFF\x80.bas",  // UTF-8 and Latin-1 in one path
      "a\xED\xB2\x80" "b",                // the UTF-8 form of a surrogate, which is not UTF-8
      "x\xE2\x82",                        // a letter cut off at the end
      "\xF0\x9F\x98\x80\xE9",             // a letter of another plane, then a stray byte
  };
  for (const std::string& bytes : cases) {
    const std::u16string name = PathFromNative(bytes);
    EXPECT_EQ(Utf8FromUtf16(name), bytes);
    EXPECT_EQ(name.find(u'\uFFFD'), std::u16string::npos) << "no byte is lost to U+FFFD";
  }
  EXPECT_EQ(PathFromNative("/home/u/caf\xC3\xA9.vexa"), u"/home/u/caf\u00e9.vexa");
  EXPECT_EQ(PathFromNative("caf\xE9"), std::u16string(u"caf") + char16_t(0xDCE9));
}

TEST(Fnv, KnownValues) {
  EXPECT_EQ(Fnv1a32(""), 2166136261u);
  EXPECT_EQ(Fnv1a32("a"), 0xE40C292Cu);
  EXPECT_EQ(Fnv1a64("a"), 0xAF63DC4C8601EC8Cull);
}

TEST(Result, HoldsValueOrFailure) {
  Result<int> ok = 5;
  Result<int> bad = Failed{std::u16string(u"nope")};
  EXPECT_TRUE(ok.Ok());
  EXPECT_EQ(ok.Value(), 5);
  EXPECT_TRUE(bad.IsFailed());
  EXPECT_EQ(bad.Failure(), u"nope");
  EXPECT_EQ(bad.ValueOr(7), 7);
  Optional<int> none;
  EXPECT_FALSE(none.HasValue());
  EXPECT_EQ(none.ValueOr(3), 3);
}

TEST(ResultDeathTest, MisuseNamesTheCallerAndTheRule) {
  Result<int> bad = Failed{std::u16string(u"x")};
  EXPECT_DEATH((void)bad.Value(), "text_test.cpp:[0-9]+: panic: Value\\( \\) of a failed Result");
  Result<int> ok = 1;
  EXPECT_DEATH((void)ok.Failure(), "panic: Failure\\( \\) of a Result that did not fail");
  Optional<int> none;
  EXPECT_DEATH((void)none.Value(), "panic: Value\\( \\) of an empty Optional");
}

}  // namespace base_text_test
}  // namespace vx
