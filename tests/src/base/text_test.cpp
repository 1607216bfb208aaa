/*
 * Checks the text helpers byte by byte, mostly as tables of input and expected result. Source
 * bytes are first classified, then decoded with the encoding found; the UTF-8, column and escape
 * tests call their functions directly. The decoder and the escape parser move a position passed by
 * reference, so the tables pin where it ends as well as the value.
 */
#include "src/base/text.h"

#include <gtest/gtest.h>

namespace vexa {
namespace base_text_test {

// Takes ints so that zeros and bytes from 0x80 up can be listed; a string built from a plain
// literal would end at its first zero.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

struct EncodingCase {
  std::string bytes;
  SourceEncoding encoding;
  std::string utf8;
};

TEST(SourceEncodingTest, DetectsMarksAndDecodesToUtf8) {
  // The four-byte mark FF FE 00 00 begins with the two-byte mark FF FE, so the longer one has to
  // win. Unmarked input that is not valid UTF-8 is kept unchanged as kEncBytes. Literals are split
  // before an A because the hex escape would take it as another digit.
  const EncodingCase cases[] = {
      {"", kEncUtf8, ""},
      {"A", kEncUtf8, "A"},
      {B({0xEF, 0xBB, 0xBF, 'h', 'i'}), kEncUtf8Bom, "hi"},
      {B({0xFF, 0xFE}), kEncUtf16Le, ""},
      {B({0xFE, 0xFF}), kEncUtf16Be, ""},
      {B({0xFF, 0xFE, 0x41, 0x00}), kEncUtf16Le, "A"},
      {B({0xFE, 0xFF, 0x00, 0x41}), kEncUtf16Be, "A"},
      {B({0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00}), kEncUtf32Le, "A"},
      {B({0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41}), kEncUtf32Be, "A"},
      // An unpaired high surrogate keeps its place as U+FFFD.
      {B({0xFF, 0xFE, 0x00, 0xD8, 0x41, 0x00}), kEncUtf16Le, "\xEF\xBF\xBD" "A"},
      // A surrogate pair becomes one four-byte character.
      {B({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), kEncUtf16Le, "\xF0\x9F\x98\x80"},
      // UTF-32 units outside Unicode become U+FFFD; a cut-off unit is dropped.
      {B({0xFF, 0xFE, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00, 0x41}), kEncUtf32Le, "\xEF\xBF\xBD"},
      {B({'a', 0xFF, 'b'}), kEncBytes, B({'a', 0xFF, 'b'})},
      {"caf\xC3\xA9", kEncUtf8, "caf\xC3\xA9"},
  };
  for (const EncodingCase& c : cases) {
    const auto* b = reinterpret_cast<const uint8_t*>(c.bytes.data());
    SourceEncoding e = DetectEncoding(b, static_cast<int64_t>(c.bytes.size()));
    EXPECT_EQ(e, c.encoding) << ::testing::PrintToString(c.bytes);
    // The old contents show that decoding replaces the output and does not append to it.
    std::string out = "junk";
    DecodeToUtf8(c.bytes, out, e);
    EXPECT_EQ(out, c.utf8) << ::testing::PrintToString(c.bytes);
  }
  EXPECT_EQ(EncodingName(1), "utf-8 (bom)");
  EXPECT_EQ(EncodingName(6), "bytes");
  EXPECT_EQ(EncodingName(99), "bytes");
}

TEST(Utf8Test, StrictValidationAndLenientDecoding) {
  struct Case {
    std::string bytes;
    int32_t invalidAt;
    uint32_t firstCp;
    int64_t firstLen;
  };
  // invalidAt is where the bad sequence starts, not where it breaks off: the cut-off E2 82 after
  // ab gives 2.
  const Case cases[] = {
      {"plain ascii text that is long", -1, 'p', 1},
      {B({0xC0, 0x80}), 0, 0x0000, 2},         // overlong: invalid, but decodable
      {B({0xED, 0xA0, 0x80}), 0, 0xFFFD, 3},   // encoded surrogate
      {B({0xF4, 0x90, 0x80, 0x80}), 0, 0xFFFD, 4},  // above U+10FFFF
      {B({'a', 'b', 0xE2, 0x82}), 2, 'a', 1},  // cut off by the end
      {B({0x80}), 0, 0xFFFD, 1},
      {B({0xE2, 0x82, 0xAC}), -1, 0x20AC, 3},
      {std::string("12345678") + B({0xFF}), 8, '1', 1},  // after an 8-byte ASCII run
  };
  for (const Case& c : cases) {
    const auto* b = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(ValidateUtf8(b, static_cast<int64_t>(c.bytes.size())), c.invalidAt) << ::testing::PrintToString(c.bytes);
    int64_t pos = 0;
    EXPECT_EQ(DecodeUtf8At(c.bytes, pos), c.firstCp);
    EXPECT_EQ(pos, c.firstLen);
  }
  // At the end the result is 0 and the position stays; the overlong C0 80 also yields 0 but moves
  // by 2, so the position tells them apart.
  int64_t end = 3;
  EXPECT_EQ(DecodeUtf8At("abc", end), 0u);
  EXPECT_EQ(end, 3);
}

TEST(DisplayColumnTest, TabsWideAndCombiningCharacters) {
  struct Case {
    std::string line;
    int64_t offset;
    int32_t column;
  };
  // Columns start at 1 and tabs stop at multiples of 8: ab fills 2 columns, the tab runs to 8, and
  // x lands in column 9.
  const Case cases[] = {
      {"abc", 0, 1},
      {"abc", 2, 3},
      {"\tx", 1, 9},
      {"ab\tx", 3, 9},
      {"abcdefgh\tx", 9, 17},
      {"\xE4\xB8\xAD" "x", 3, 3},        // CJK ideograph counts 2
      {"e\xCC\x81" "x", 3, 2},            // combining acute accent counts 0
      {"\xE2\x80\x8B" "x", 3, 1},        // zero-width space
      {"\xF0\x9F\x98\x80" "x", 4, 3},    // emoji counts 2
      {"\xE4\xB8\xAD", 2, 3},            // a sequence reaching the offset counts bytewise
      {std::string("a\0b", 3), 3, 3},    // NUL counts 0
      {"\xFF" "x", 1, 2},                 // a bad byte counts as one replacement
  };
  for (const Case& c : cases)
    EXPECT_EQ(DisplayColumn(c.line, 0, c.offset, 8), c.column) << ::testing::PrintToString(c.line) << " @" << c.offset;
  EXPECT_EQ(DisplayColumn("xx\tab", 2, 3, 8), 9);  // counts from the line start
}

TEST(DisplayWidthTest, Ranges) {
  EXPECT_EQ(CharDisplayWidth(0), 0);
  // U+036F is the last combining mark of its block, so the width changes from 0 to 1 right after
  // it.
  EXPECT_EQ(CharDisplayWidth(0x36F), 0);
  EXPECT_EQ(CharDisplayWidth(0x370), 1);
  EXPECT_EQ(CharDisplayWidth(0x1100), 2);
  EXPECT_EQ(CharDisplayWidth(0xAC00), 2);
  EXPECT_EQ(CharDisplayWidth(0xFF01), 2);
  EXPECT_EQ(CharDisplayWidth(0x20000), 2);
  EXPECT_EQ(CharDisplayWidth(0x7), 1);
}

TEST(EscapeTest, ParseEscapeTable) {
  struct Case {
    std::string text;
    int32_t value;
    int64_t endPos;
  };
  // Positions count from 1, so pos 1 is the backslash and a four-character escape ends at 5. Bare
  // digits are decimal, not octal: \065 is 65, and 999 is capped at 255. A refused \& gives -1
  // with the position past those two characters.
  const Case cases[] = {
      {"\\101", 101, 5}, {"\\065", 65, 5},  {"\\999", 255, 5}, {"\\x4", 4, 4},   {"\\&B101", 5, 7}, {"\\q", 113, 3},
      {"\\&Q", -1, 3},   {"\\&", -1, 3},    {"\\", 92, 2},    {"\\n", 10, 3},    {"\\&hFF", 255, 6},
      {"\\&o17", 15, 6}, {"\\xZ", 0, 3},    {"\\\"", 34, 3},
  };
  for (const Case& c : cases) {
    int64_t pos = 1;
    EXPECT_EQ(ParseEscape(c.text, pos), c.value) << c.text;
    EXPECT_EQ(pos, c.endPos) << c.text;
  }
}

TEST(EscapeTest, UnescapeString) {
  bool uni = true;
  EXPECT_EQ(UnescapeString("a\\tb\\65", uni), "a\tbA");
  EXPECT_FALSE(uni);
  EXPECT_EQ(UnescapeString("x\\u0041", uni), "");
  EXPECT_TRUE(uni);
  EXPECT_EQ(UnescapeString("x\\\\u", uni), "x\\u");
  EXPECT_FALSE(uni);
  EXPECT_EQ(UnescapeString("\\&Qz", uni), "Qz");  // a bad escape drops only the backslash and ampersand
}

TEST(CaseTest, AsciiOnly) {
  EXPECT_EQ(AsciiLower("AbC_\xC3\x89Z"), "abc_\xC3\x89z");
  EXPECT_EQ(AsciiUpper("abc\xC3\xA9"), "ABC\xC3\xA9");
}

}  // namespace base_text_test
}  // namespace vexa
