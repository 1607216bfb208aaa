// INPUT and LINE INPUT on the console: the prompt, the question mark, items
// of one line, missing items, malformed numbers read as far as they go.
#include <cstdio>
#include <string>

#include "rt_test_util.h"

using vxrt_test::Lit;
using vxrt_test::Printed;
using vxrt_test::Text;

namespace console_input_test {

void FeedStdin(const std::string& text) {
  std::string path = ::testing::TempDir() + "vxrt_console_input.txt";
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
  ASSERT_NE(std::freopen(path.c_str(), "r", stdin), nullptr);
}


TEST(ConsoleInput, PromptAndItemsOfOneLine) {
  FeedStdin("12, 3.5x , \"a, b\"\nsecond line\n7\n");
  int32_t i = 0;
  double d = 0;
  VxStr s{nullptr, 0, 0}, missing{nullptr, 0, 0}, line{nullptr, 0, 0};
  EXPECT_EQ(Printed([] { vx_ConsoleInput(Lit("Values"), -1, -1); }), "Values? ");
  vx_InputInt(&i);
  vx_InputDouble(&d);  // "3.5x" reads as 3.5
  vx_InputString(&s, -1, 0);
  vx_InputString(&missing, -1, 0);  // the line has no more items
  EXPECT_EQ(i, 12);
  EXPECT_DOUBLE_EQ(d, 3.5);
  EXPECT_EQ(Text(&s), "a, b");
  EXPECT_EQ(Text(&missing), "");
  EXPECT_EQ(Printed([&] { vx_LineInput(Lit("> "), &line, -1, 0, 0, -1); }), "> ");
  EXPECT_EQ(Text(&line), "second line");
  EXPECT_EQ(Printed([] { vx_ConsoleInput(Lit(""), 0, -1); }), "");
  vx_InputInt(&i);
  EXPECT_EQ(i, 7);
  // At the end of the input: ERR is "end of file", the target empty.
  vx_ErrorSetNum(0);
  EXPECT_EQ(vx_LineInput(Lit(""), &line, -1, 0, 0, -1), VX_ERR_END_OF_FILE);
  EXPECT_EQ(Text(&line), "");
  vx_ErrorSetNum(0);
  vx_StrDelete(&s);
  vx_StrDelete(&missing);
  vx_StrDelete(&line);
}

}  // namespace console_input_test
