// wstring and ustring procedures: conversions between the three kinds,
// functions with out-of-range arguments, buffers, and the quoting of text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rt_test_util.h"

using vxrt_test::Lit;
using vxrt_test::Take;
using vxrt_test::Text;

namespace wide_test {

// Checks the runtime's wide (wchar_t) and UTF-16 string calls against exact results, then its hash
// functions. Arguments are built from UTF-8 literals by U, which yields UTF-16 descriptors.
// Results come back through TakeW, which copies the text before vx_WstrDelete frees it, or through
// TakeU, which converts to UTF-8 so that the bytes can be compared. A length of -1 goes with a
// descriptor, while a raw narrow buffer is passed with a size that counts its terminator.
std::wstring TakeW(wchar_t* w) {
  std::wstring s = w ? w : L"";
  vx_WstrDelete(w);
  return s;
}

// A ustring result as UTF-8, released.
std::string TakeU(VxStr* u) { return Take(vx_UStrToStr(u, -1)); }

VxStr* U(const char* utf8) { return vx_StrToUStr(Lit(utf8), -1); }


TEST(Wide, ConversionsBetweenTheKinds) {
  EXPECT_EQ(TakeW(vx_StrToWstr(Lit("a\xC3\xA9\xF0\x9F\x98\x80"))), L"a\u00e9\U0001F600");
  EXPECT_EQ(Take(vx_WstrToStr(L"a\u00e9\U0001F600")), "a\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(vx_UStrLen(U("\xF0\x9F\x98\x80"), -1), 2);  // a surrogate pair
  EXPECT_EQ(TakeU(vx_WstrToUStr(L"x\U0001F600")), "x\xF0\x9F\x98\x80");
  // Bad UTF-8 becomes U+FFFD rather than being read past its end.
  EXPECT_EQ(TakeU(vx_StrToUStr("\xC3", 2)), "\xEF\xBF\xBD");
  // The 3 counts the terminator, so two bytes of a four-byte sequence remain. The broken piece
  // gives two U+FFFD, not one for the whole fragment.
  EXPECT_EQ(TakeU(vx_StrToUStr("\xF0\x9F", 3)), "\xEF\xBF\xBD\xEF\xBF\xBD");
  VxStr narrow{nullptr, 0, 0};
  vx_UStrAssignToA(&narrow, -1, U("\xC3\xBC"), -1, 0, 0);
  EXPECT_EQ(Text(&narrow), "\xC3\xBC");
  vx_StrDelete(&narrow);
  wchar_t buf[4];
  // The capacity of 4 includes the terminator: abcdef is cut to abc.
  vx_UStrAssignToW(buf, 4, U("abcdef"), -1);
  EXPECT_EQ(std::wstring(buf), L"abc");
  vx_WstrAssignToA(&narrow, -1, L"w", 0);
  EXPECT_EQ(Text(&narrow), "w");
  vx_StrDelete(&narrow);
  EXPECT_EQ(TakeW(vx_IntToWstr(-12)), L"-12");
  EXPECT_EQ(TakeW(vx_DoubleToWstr(0.5)), L"0.5");
  EXPECT_EQ(TakeW(vx_WstrHex_i(255)), L"FF");
  EXPECT_EQ(TakeW(vx_WstrBinEx_b(1, 4)), L"0001");
  EXPECT_DOUBLE_EQ(vx_WstrVal(L"&H10"), 16.0);
  EXPECT_EQ(vx_WstrValBool(L"true"), -1);
}

TEST(Wide, WideFunctionsAndBuffers) {
  EXPECT_EQ(TakeW(vx_WstrMid(L"abcdef", 2, 3)), L"bcd");
  // Positions start at 1. A start of 0 yields an empty text; it is not moved up to 1.
  EXPECT_EQ(TakeW(vx_WstrMid(L"abcdef", 0, 3)), L"");
  EXPECT_EQ(TakeW(vx_WstrMid(nullptr, 1, 3)), L"");
  EXPECT_EQ(TakeW(vx_WstrLeft(L"abc", 99)), L"abc");
  EXPECT_EQ(TakeW(vx_WstrRight(L"abc", -1)), L"");
  EXPECT_EQ(TakeW(vx_WstrTrim(L"  x  ")), L"x");
  EXPECT_EQ(TakeW(vx_WstrTrimAny(L"xyzx", L"x")), L"yz");
  // The Ex form takes off the whole pattern as often as it still ends the text: abab, ab, empty.
  EXPECT_EQ(TakeW(vx_WstrRTrimEx(L"abab", L"ab")), L"");
  EXPECT_EQ(TakeW(vx_WstrUcase2(L"\u00e9a", 0)), L"\u00c9A");
  // With 1 as the second argument just the ASCII letters change, so the accented letter stays a
  // capital; with 0 it is mapped too.
  EXPECT_EQ(TakeW(vx_WstrLcase2(L"\u00c9A", 1)), L"\u00c9a");
  EXPECT_EQ(TakeW(vx_WstrChr(2, 0x263A, 65)), L"\u263aA");
  EXPECT_EQ(TakeW(vx_WstrSpace(2)), L"  ");
  EXPECT_EQ(TakeW(vx_WstrFill2(3, L"z")), L"zzz");
  EXPECT_EQ(vx_WstrAsc(L"AB", 2), 66);
  EXPECT_EQ(vx_WstrAsc(L"AB", 5), 0);
  EXPECT_EQ(vx_WstrInstr(1, L"hello", L"l"), 3);
  EXPECT_EQ(vx_WstrInstrRev(L"hello", L"l", -1), 4);
  // The search begins at position 2, past the h, so the first hit from the set is the o at 5.
  EXPECT_EQ(vx_WstrInstrAny(2, L"hello", L"ho"), 5);
  EXPECT_EQ(vx_WstrInstrRevAny(L"hello", L"h", 3), 1);
  EXPECT_EQ(vx_WstrCompare(L"a", L"b"), -1);
  EXPECT_EQ(vx_WstrCompare(nullptr, L""), 0);
  wchar_t buf[6];
  vx_WstrAssign(buf, 6, L"too long text");
  EXPECT_EQ(std::wstring(buf), L"too l");
  vx_WstrAssignFromA(buf, 6, "ab", 3);
  vx_WstrConcatAssign(buf, 6, L"cdefgh");
  EXPECT_EQ(std::wstring(buf), L"abcde");
  // Two units are overwritten from position 2 and the length stays: abcde becomes aXYde.
  vx_WstrAssignMid(buf, 6, 2, 2, L"XYZ");
  EXPECT_EQ(std::wstring(buf), L"aXYde");
  // No size is passed, so the field is as wide as the text already in the buffer: five units, four
  // of them blanks.
  vx_WstrRset(buf, L"q");
  EXPECT_EQ(std::wstring(buf), L"    q");
  EXPECT_EQ(TakeW(vx_WstrConcatWA(L"w", "a", 2)), L"wa");
  EXPECT_EQ(TakeW(vx_WstrConcatAW("a", 2, L"w")), L"aw");
  EXPECT_EQ(vx_WstrLen(nullptr), 0);
}

// A pair of surrogates changes case as the one letter it stands for; a
// surrogate without its partner is left alone and does not swallow the
// unit after it.
TEST(UStrings, CaseMapsASurrogatePairAsOneLetter) {
  // The first two units form U+10428 and become U+10400; the later D801 and DC28 stand alone and
  // show up as U+FFFD in UTF-8. The expected literal is split because A, B and C are hex digits
  // and would be read into the escape before them.
  const uint16_t deseret[] = {0xD801, 0xDC28, 'a', 0xD801, 'b', 0xDC28, 'c', 0};
  EXPECT_EQ(TakeU(vx_UStrUcase(deseret, 0)), "\xF0\x90\x90\x80" "A\xEF\xBF\xBD" "B\xEF\xBF\xBD" "C");
  const uint16_t capitals[] = {0xD801, 0xDC00, 0xD801, 0};
  EXPECT_EQ(TakeU(vx_UStrLcase(capitals, 0)), "\xF0\x90\x90\xA8\xEF\xBF\xBD");
  EXPECT_EQ(TakeW(vx_WstrUcase2(L"\u017c\U00010428", 0)), L"\u017b\U00010400");
  EXPECT_EQ(TakeW(vx_WstrUcase2(L"\u017cz", 1)), L"\u017cZ");
}

TEST(UStrings, FunctionsWorkInUtf16Units) {
  // The third unit is the whole letter. Counted in UTF-8 bytes, position 3 would be half of it.
  EXPECT_EQ(TakeU(vx_UStrMid(U("gr\xC3\xBC\xC3\x9F"), -1, 3, 1)), "\xC3\xBC");
  EXPECT_EQ(TakeU(vx_UStrMid(U("abc"), -1, 9, 1)), "");
  EXPECT_EQ(TakeU(vx_UStrLeftD(U("abc"), 2)), "ab");
  EXPECT_EQ(TakeU(vx_UStrRightD(U("abc"), 5)), "abc");
  EXPECT_EQ(TakeU(vx_UStrUcase(U("a\xC3\xA9"), -1)), "A\xC3\x89");
  EXPECT_EQ(TakeU(vx_UStrLcase(U("ABC"), -1)), "abc");
  EXPECT_EQ(TakeU(vx_UStrTrim(U("  a  "), -1)), "a");
  EXPECT_EQ(TakeU(vx_UStrTrimAny(U("xax"), -1, U("x"), -1)), "a");
  EXPECT_EQ(TakeU(vx_UStrLTrimEx(U("ababc"), -1, U("ab"), -1)), "c");
  EXPECT_EQ(vx_UStrInstr(1, U("hello"), -1, U("lo"), -1), 4);
  EXPECT_EQ(vx_UStrInstr(0, U("hello"), -1, U("lo"), -1), 0);
  EXPECT_EQ(vx_UStrInstrRev(U("hello"), -1, U("l"), -1, -1), 4);
  EXPECT_EQ(vx_UStrInstrAny(1, U("hello"), -1, U("ol"), -1), 3);
  EXPECT_EQ(vx_UStrInstrRevAny(U("hello"), -1, U("h"), -1, -1), 1);
  EXPECT_EQ(vx_UStrAsc(U("\xC3\xA9"), -1, 1), 0xE9);
  EXPECT_EQ(vx_UStrAsc(U("a"), -1, 2), 0);
  EXPECT_EQ(vx_UStrCompare(U("a"), -1, U("ab"), -1), -1);
  VxStr s{nullptr, 0, 0};
  vx_UStrAssign(&s, -1, U("abcd"), -1, 0);
  // The count of 9 is more than the two units on offer, so two are replaced: abcd becomes aXYd.
  vx_UStrAssignMid(&s, -1, 2, 9, U("XY"), -1);
  VxStr joined{nullptr, 0, 0};
  EXPECT_EQ(TakeU(vx_UStrConcat(&joined, &s, -1, U(""), -1)), "aXYd");
  vx_UStrRset(&s, -1, U("z"), -1);
  vx_UStrConcatAssign(&s, -1, U("!"), -1, 0);
  EXPECT_EQ(TakeU(vx_UStrAllocTempResult(&s)), "   z!");
  uint16_t fixed[6];
  // The top bit goes with a fixed length of 5: ab is padded with three blanks up to index 4, and
  // the terminator follows at index 5.
  vx_UStrAssign(fixed, static_cast<intptr_t>(uint64_t{1} << 63 | 5), U("ab"), -1, -1);
  EXPECT_EQ(fixed[4], ' ');
  EXPECT_EQ(fixed[5], 0);
}

TEST(UStrings, QuoteEscapesWhatAReaderCannotSee) {
  EXPECT_EQ(TakeU(vxa_UStrQuote(U("a\"b\\c\nd\te\x01"), -1)), "\"a\\\"b\\\\c\\nd\\te\\u{1}\"");
  EXPECT_EQ(TakeU(vxa_UStrQuote(U(""), -1)), "\"\"");
}

TEST(Hashing, EqualValuesHashEqually) {
  EXPECT_EQ(vxa_HashStr(Lit("abc"), -1), vxa_HashZ("abc"));
  EXPECT_EQ(vxa_HashStr("abc", 4), vxa_HashBytes("abc", 3));
  EXPECT_NE(vxa_HashZ("abc"), vxa_HashZ("abd"));
  // A zero byte has to count as data, or these two inputs would hash alike.
  EXPECT_NE(vxa_HashBytes("", 0), vxa_HashBytes("\0", 1));
  // Zero and minus zero compare equal although their bits differ, so hashing the raw bits would
  // break the rule; the sign of a NaN must not matter either.
  EXPECT_EQ(vxa_HashF64(0.0), vxa_HashF64(-0.0));
  EXPECT_EQ(vxa_HashF64(NAN), vxa_HashF64(-NAN));
  EXPECT_EQ(vxa_HashF32(1.5f), vxa_HashF64(1.5));
  EXPECT_NE(vxa_HashInt(1), vxa_HashInt(2));
  EXPECT_EQ(vxa_HashUStr(U("x"), -1), vxa_HashUStr(U("x"), -1));
  EXPECT_EQ(vxa_HashW(L"x"), vxa_HashW(L"x"));
  EXPECT_EQ(vxa_HashZ(nullptr), vxa_HashBytes(nullptr, 0));
}

}  // namespace wide_test
