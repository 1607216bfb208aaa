/*
 * Checks LowerText and UpperText against a table of written-out results, then against ICU itself
 * over the ASCII range. The table holds the mappings that change a text's length, such as sharp s
 * to SS, while IcuMapped supplies the expected side of the ASCII comparison.
 */
#include "core/textcase/textcase.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

namespace vx {
namespace textcase_test {

std::u16string IcuMapped(std::u16string_view text, bool upper) {
  // ICU is called once, with no earlier call to ask for the length, so the buffer must hold the
  // longest result. Full case mapping makes at most three UTF-16 units of one.
  std::u16string out(text.size() * 3 + 8, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  auto fn = upper ? u_strToUpper : u_strToLower;
  const int32_t n = fn(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                       reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), "", &status);
  EXPECT_FALSE(U_FAILURE(status));
  out.resize(static_cast<size_t>(n));
  return out;
}

TEST(TextCase, FullMappingsAndAsciiAgreeWithIcu) {
  struct Case {
    std::u16string text, lower, upper;
  } cases[] = {
      {u"", u"", u""},
      {u"OpenFile", u"openfile", u"OPENFILE"},
      {u"Ctrl+Shift+F5 [x]_@`{~}", u"ctrl+shift+f5 [x]_@`{~}", u"CTRL+SHIFT+F5 [X]_@`{~}"},
      {u"Stra\u00DFe", u"stra\u00DFe", u"STRASSE"},
      {u"\u0130stanbul", u"i\u0307stanbul", u"\u0130STANBUL"},
      {u"\u212A", u"k", u"\u212A"},
      {u"A\u00C9", u"a\u00E9", u"A\u00C9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LowerText(c.text), c.lower);
    EXPECT_EQ(UpperText(c.text), c.upper);
  }
  // Every ASCII character cases as ICU cases it.
  std::u16string ascii;
  for (char16_t ch = 1; ch < 0x80; ++ch) ascii += ch;
  EXPECT_EQ(LowerText(ascii), IcuMapped(ascii, false));
  EXPECT_EQ(UpperText(ascii), IcuMapped(ascii, true));
}

}  // namespace textcase_test
}  // namespace vx
