// DATA tables: READ in order across linked tables, conversions, and reading
// past the last item.
#include <cstdint>

#include "rt_test_util.h"

namespace data_test {

struct Entry {
  uint16_t code;
  const void* ref;
};

const uint16_t kWide[] = {'w', 0xE9, 0};
Entry second[] = {{2, "-7"}, {uint16_t(0x8000 | 2), kWide}, {0xFFFF, nullptr}};
Entry first[] = {{2, "42"}, {4, "-2.5"}, {5, "hello"}, {4, "&HFF"}, {4, "true"}, {0xFFFF, second}};


TEST(Data, ReadWalksTheTablesInOrder) {
  vx_DataRestore(first);
  int64_t i = 0;
  double d = 0;
  VxStr s{nullptr, 0, 0};
  int32_t hex = 0;
  int8_t b = 0;
  vx_DataReadLongint(&i);
  vx_DataReadDouble(&d);
  vx_DataReadStr(&s, -1, 0);
  vx_DataReadInt(&hex);
  vx_DataReadBool(&b);
  EXPECT_EQ(i, 42);
  EXPECT_DOUBLE_EQ(d, -2.5);
  EXPECT_EQ(vxrt_test::Text(&s), "hello");
  EXPECT_EQ(hex, 255);
  EXPECT_EQ(b, -1);
  int16_t sh = 0;
  vx_DataReadShort(&sh);
  EXPECT_EQ(sh, -7);
  vx_DataReadStr(&s, -1, 0);  // a wide item reads as UTF-8
  EXPECT_EQ(vxrt_test::Text(&s), "w\xC3\xA9");
  // Past the last item: ERR is "out of data" and the target is zero.
  vx_ErrorSetNum(0);
  int32_t v = 5;
  vx_DataReadInt(&v);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(vx_ErrorGetNum(), VX_ERR_OUT_OF_DATA);
  vx_ErrorSetNum(0);
  // RESTORE to a later table.
  vx_DataRestore(second);
  vx_DataReadInt(&v);
  EXPECT_EQ(v, -7);
  char fixed[4];
  vx_DataRestore(first + 2);
  vx_DataReadStr(fixed, static_cast<intptr_t>(uint64_t{1} << 63 | 4), -1);
  EXPECT_EQ(std::string(fixed, 4), "hell");
  vx_StrDelete(&s);
  vx_DataRestore(nullptr);
}

// An item of a source read as bytes ("Caf\xE9" in Latin-1) led by its
// characters: each kind of target takes the form it should, and the leading
// entry is never an item of its own.
Entry bytesItems[] = {{0x7FFF, "Caf\xC3\xA9"}, {4, "Caf\xE9"}, {2, "17"}, {0x7FFF, "\xC3\xBC"}, {1, "\xFC"},
                      {0xFFFF, nullptr}};

TEST(Data, ItemOfASourceReadAsBytesGivesLettersToWideTargets) {
  VxStr s{nullptr, 0, 0};
  vx_DataRestore(bytesItems);
  vx_DataReadStr(&s, -1, 0);
  EXPECT_EQ(vxrt_test::Text(&s), "Caf\xE9");  // a String keeps the bytes
  vx_DataRestore(bytesItems);
  vx_DataReadStr(&s, -1, 1);
  EXPECT_EQ(vxrt_test::Text(&s), "Caf\xC3\xA9");  // on its way to a UString
  vx_DataRestore(bytesItems);
  wchar_t w[8] = {};
  vx_DataReadWstr(w, 8);
  EXPECT_EQ(w[3], static_cast<wchar_t>(0xE9));
  EXPECT_EQ(w[4], 0);
  int32_t n = 0;
  vx_DataReadInt(&n);
  EXPECT_EQ(n, 17);
  // A number takes the bytes (no number here); then nothing is left.
  vx_ErrorSetNum(0);
  vx_DataReadInt(&n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(vx_ErrorGetNum(), 0);
  vx_DataReadInt(&n);
  EXPECT_EQ(vx_ErrorGetNum(), VX_ERR_OUT_OF_DATA);
  vx_ErrorSetNum(0);
  // A fixed-length String is filled from the bytes.
  char fixed[3];
  vx_DataRestore(bytesItems + 3);
  vx_DataReadStr(fixed, static_cast<intptr_t>(uint64_t{1} << 63 | 3), -1);
  EXPECT_EQ(std::string(fixed, 3), "\xFC  ");
  vx_StrDelete(&s);
  vx_DataRestore(nullptr);
}

}  // namespace data_test
