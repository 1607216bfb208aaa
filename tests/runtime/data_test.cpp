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

}  // namespace data_test
