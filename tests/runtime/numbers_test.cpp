// Numbers as text and back: STR, VAL in the language's literal forms, the
// radix texts, CVx/MKx.
#include <cmath>
#include <cstdint>
#include <limits>

#include "rt_test_util.h"

using vxrt_test::Lit;
using vxrt_test::Take;

TEST(NumberText, StrHasNoLeadingBlank) {
  EXPECT_EQ(Take(vx_IntToStr(5)), "5");
  EXPECT_EQ(Take(vx_IntToStr(-5)), "-5");
  EXPECT_EQ(Take(vx_UIntToStr(4294967295u)), "4294967295");
  EXPECT_EQ(Take(vx_LongintToStr(INT64_MIN)), "-9223372036854775808");
  EXPECT_EQ(Take(vx_ULongintToStr(UINT64_MAX)), "18446744073709551615");
  EXPECT_EQ(Take(vxa_Int128ToStr(0, uint64_t{1} << 63)), "-170141183460469231731687303715884105728");
  EXPECT_EQ(Take(vxa_UInt128ToStr(~uint64_t{0}, ~uint64_t{0})), "340282366920938463463374607431768211455");
  EXPECT_EQ(Take(vx_DoubleToStr(0.1 + 0.2)), "0.3");
  EXPECT_EQ(Take(vx_DoubleToStr(1e15)), "1000000000000000");
  EXPECT_EQ(Take(vx_DoubleToStr(0.00001)), "1e-05");
  EXPECT_EQ(Take(vx_DoubleToStr(-0.0)), "-0");
  EXPECT_EQ(Take(vx_DoubleToStr(INFINITY)), "inf");
  EXPECT_EQ(Take(vx_DoubleToStr(-INFINITY)), "-inf");
  EXPECT_EQ(Take(vx_DoubleToStr(NAN)), "nan");
  EXPECT_EQ(Take(vx_FloatToStr(0.1f)), "0.1");
  EXPECT_EQ(Take(vx_BoolToStr(-1)), "true");
  EXPECT_EQ(Take(vx_BoolToStr(0)), "false");
}

TEST(NumberText, ValReadsLiteralFormsAsFarAsTheyGo) {
  struct Case {
    const char* text;
    double val;
    int64_t lng;
  } cases[] = {
      {"42", 42, 42},          {"  -7", -7, -7},      {"+3", 3, 3},          {"1.5e3", 1500, 1500},
      {"2.5D2", 250, 250},     {"12abc", 12, 12},     {"abc", 0, 0},         {"", 0, 0},
      {"&HFF", 255, 255},      {"&hff", 255, 255},    {"&O17", 15, 15},      {"&17", 15, 15},
      {"&B101", 5, 5},         {"-&H10", -16, -16},   {".5", 0.5, 0},        {"1e", 1, 1},
      {"3.", 3, 3},            {"\t8", 8, 8},         {"&H", 0, 0},          {"1,000", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(vx_VAL(Lit(c.text)), c.val) << c.text;
    EXPECT_EQ(vx_VALLNG(Lit(c.text)), c.lng) << c.text;
  }
  EXPECT_EQ(vx_VALINT(Lit("-12")), -12);
  EXPECT_EQ(vx_VALUINT(Lit("4294967295")), 4294967295u);
  EXPECT_EQ(vx_VALULNG(Lit("18446744073709551615")), UINT64_MAX);
  EXPECT_EQ(vx_VALULNG(Lit("&HFFFFFFFFFFFFFFFF")), UINT64_MAX);
  EXPECT_EQ(vx_VALBOOL(Lit(" TRUE ")), -1);
  EXPECT_EQ(vx_VALBOOL(Lit("false")), 0);
  EXPECT_EQ(vx_VALBOOL(Lit("2")), -1);
  EXPECT_EQ(vx_VALBOOL(Lit("0")), 0);
  // A very long digit string neither overruns nor hangs.
  std::string big(5000, '9');
  EXPECT_GT(vx_VAL(Lit(big.c_str())), 1e300);
}

// A text whose value lies outside the 64-bit range reads as a compiled
// CLNGINT or CULNGINT of that double gives it: the lowest value for the
// signed reading; 0 at or above 2^64 for the unsigned one, where a negative
// value wraps. INPUT # and READ take numbers the same way.
TEST(NumberText, ValOfAnOutOfRangeValueIsPinnedLikeTheCompiledConversion) {
  const struct {
    const char* text;
    int64_t lng;
    uint64_t ulng;
  } cases[] = {
      {"1e30", INT64_MIN, 0},
      {"-1e30", INT64_MIN, uint64_t{1} << 63},
      {"1e19", INT64_MIN, 10000000000000000000u},
      {"1e999", INT64_MIN, 0},
      {"-1D999", INT64_MIN, uint64_t{1} << 63},
      {"9.3e18", INT64_MIN, 9300000000000000000u},
      {"-9.2e18", -9200000000000000000, static_cast<uint64_t>(-9200000000000000000)},
      {"1.8e19", INT64_MIN, 18000000000000000000u},
      {"-2.5", -2, UINT64_MAX - 1},
      {"2.5e1", 25, 25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx_VALLNG(Lit(c.text)), c.lng) << c.text;
    EXPECT_EQ(vx_VALULNG(Lit(c.text)), c.ulng) << c.text;
  }
}

// VALINT pins a value a long cannot hold as a compiled CLNG pins the double:
// to the lowest long, not to the low bits of the longint reading. VALUINT
// keeps the low 32 bits of the ulongint reading, as CULNG does. Integer
// texts within 64 bits still keep their low bits.
TEST(NumberText, ValIntOfAnOutOfRangeValueIsPinnedLikeClng) {
  const struct {
    const char* text;
    int32_t valInt;
    uint32_t valUInt;
  } cases[] = {
      {"1e30", INT32_MIN, 0},
      {"-1e30", INT32_MIN, 0},
      {"3e9", INT32_MIN, 3000000000u},
      {"5e9", INT32_MIN, 705032704u},
      {"1e10", INT32_MIN, 1410065408u},
      {"2147483647.9", INT32_MAX, 2147483647u},
      {"-2147483648.5", INT32_MIN, 2147483648u},
      {"-2.5", -2, 4294967294u},
      {"3000000000", -1294967296, 3000000000u},
      {"&HFFFFFFFF", -1, 4294967295u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx_VALINT(Lit(c.text)), c.valInt) << c.text;
    EXPECT_EQ(vx_VALUINT(Lit(c.text)), c.valUInt) << c.text;
  }
}

// A decimal text past 64 bits reads as the double it spells, pinned like
// one, instead of keeping the low 64 bits of its digits; radix texts are
// bit patterns and keep theirs.
TEST(NumberText, ValOfADecimalPast64BitsReadsAsItsDouble) {
  const struct {
    const char* text;
    int64_t lng;
    uint64_t ulng;
    int32_t valInt;
  } cases[] = {
      {"99999999999999999999", INT64_MIN, 0, INT32_MIN},
      {"-99999999999999999999", INT64_MIN, uint64_t{1} << 63, INT32_MIN},
      {"18446744073709551616", INT64_MIN, 0, INT32_MIN},
      {"18446744073709551615", -1, UINT64_MAX, -1},
      {"  +99999999999999999999xyz", INT64_MIN, 0, INT32_MIN},
      {"&H10000000000000001", 1, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx_VALLNG(Lit(c.text)), c.lng) << c.text;
    EXPECT_EQ(vx_VALULNG(Lit(c.text)), c.ulng) << c.text;
    EXPECT_EQ(vx_VALINT(Lit(c.text)), c.valInt) << c.text;
  }
  EXPECT_EQ(vx_VAL(Lit("99999999999999999999")), 1e20);
}

// Too large a text reads as infinity, but the largest double as PRINT
// writes it (16 digits, above the double itself) reads back as that double.
// A text with more digits than are kept keeps its magnitude and its
// exponent: leading zeros are not digits, whole digits past the kept ones
// are powers of ten, and an exponent after any number of digits counts.
TEST(NumberText, ALongDigitTextKeepsItsMagnitudeAndExponent) {
  const std::string zeros(400, '0');
  struct Case {
    std::string text;
    double val;
  } cases[] = {
      {zeros + "1.5", 1.5},
      {"-" + zeros + "42", -42},
      {"1" + zeros + "e-391", 1e9},
      {"1." + zeros + "e5", 1e5},
      {"0." + zeros + "1e405", 1e4},
      {"." + zeros + "25e402", 25},
      {"3" + zeros + "D-398", 300},
      {zeros, 0},
      {"0." + zeros, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(vx_VAL(Lit(c.text.c_str())), c.val) << c.text.substr(0, 8) << "... (" << c.text.size() << ")";
    EXPECT_EQ(vx_VALLNG(Lit(c.text.c_str())), static_cast<int64_t>(c.val)) << c.text.substr(0, 8);
  }
}

TEST(NumberText, ValReadsThePrintedLargestDoubleBack) {
  const double inf = std::numeric_limits<double>::infinity(), top = std::numeric_limits<double>::max();
  const struct {
    const char* text;
    double val;
  } cases[] = {
      {"1.797693134862316e+308", top},  {"-1.797693134862316e308", -top}, {"17976931348623159e292", top},
      {"1.7976931348623161e308", inf}, {"1e309", inf},                    {"-1D999", -inf},
      {"1.7976931348623157e308", top}, {"1e-400", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vx_VAL(Lit(c.text)), c.val) << c.text;
}

TEST(NumberText, RadixTexts) {
  EXPECT_EQ(Take(vx_HEX_i(255)), "FF");
  EXPECT_EQ(Take(vx_HEX_i(0)), "0");
  EXPECT_EQ(Take(vx_HEX_b(0xAB)), "AB");
  EXPECT_EQ(Take(vx_HEX_l(UINT64_MAX)), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Take(vx_HEXEx_i(255, 4)), "00FF");
  EXPECT_EQ(Take(vx_HEXEx_i(0x12345, 2)), "45");
  EXPECT_EQ(Take(vx_HEXEx_i(1, 1000)).size(), 128u);
  EXPECT_EQ(Take(vx_OCT_i(8)), "10");
  EXPECT_EQ(Take(vx_OCT_s(0xFFFF)), "177777");
  EXPECT_EQ(Take(vx_BIN_b(5)), "101");
  EXPECT_EQ(Take(vx_BINEx_b(5, 8)), "00000101");
  EXPECT_EQ(Take(vxa_HEX128(0, 1, 0)), "10000000000000000");
  EXPECT_EQ(Take(vxa_BIN128(~uint64_t{0}, ~uint64_t{0}, 0)), std::string(128, '1'));
  EXPECT_EQ(Take(vxa_OCT128(~uint64_t{0}, ~uint64_t{0}, 0)), "3" + std::string(42, '7'));
}

TEST(NumberText, BinaryConversionsRoundTrip) {
  EXPECT_EQ(vx_CVL(vx_MKL(-123456)), -123456);
  EXPECT_EQ(vx_CVSHORT(vx_MKSHORT(-2)), -2);
  EXPECT_EQ(vx_CVLONGINT(vx_MKLONGINT(INT64_MIN)), INT64_MIN);
  EXPECT_DOUBLE_EQ(vx_CVD(vx_MKD(2.75)), 2.75);
  EXPECT_FLOAT_EQ(vx_CVS(vx_MKS(-1.5f)), -1.5f);
  EXPECT_EQ(vx_CVL(Lit("A")), 65);  // a short string reads as zero-padded
  EXPECT_EQ(vx_CVLFROMS(1.0f), 0x3F800000);
  EXPECT_FLOAT_EQ(vx_CVSFROML(0x3F800000), 1.0f);
  EXPECT_EQ(vx_CVLONGINTFROMD(1.0), 0x3FF0000000000000);
  EXPECT_DOUBLE_EQ(vx_CVDFROMLONGINT(0x3FF0000000000000), 1.0);
}

TEST(NumberText, FixFracSgn) {
  EXPECT_DOUBLE_EQ(vx_FIXDouble(-2.7), -2.0);
  EXPECT_DOUBLE_EQ(vx_FRACd(-2.5), -0.5);
  EXPECT_FLOAT_EQ(vx_FIXSingle(2.7f), 2.0f);
  EXPECT_FLOAT_EQ(vx_FRACf(2.25f), 0.25f);
  EXPECT_EQ(vx_SGNl(-9), -1);
  EXPECT_EQ(vx_SGNl(0), 0);
  EXPECT_EQ(vx_SGNDouble(3.0), 1);
  EXPECT_EQ(vx_SGNSingle(-0.0f), 0);
}
