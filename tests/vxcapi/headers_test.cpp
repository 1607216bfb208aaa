// A C program may include any of the interface's headers together: each
// name is declared once across all of them, and the C ones are C.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/tools.h"

namespace headers_test {

TEST(CHeaders, EveryCHeaderCompilesTogetherInOneCFile) {
  if (std::system("command -v cc >/dev/null 2>&1") != 0) VX_SKIP_FOR_TOOL("no C compiler");
  namespace fs = std::filesystem;
  const fs::path src = VX_SOURCE_DIR;
  const fs::path dir = fs::path(VX_BINARY_DIR) / "test-tmp" / "c_headers";
  fs::create_directories(dir);
  std::ofstream c(dir / "all.c");
  int headers = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(src / "vxcapi")) {
    if (e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The shim's own headers are C++, for the library's side.
    if (text.find("\nnamespace ") != std::string::npos || text.find("#include <c") != std::string::npos) continue;
    c << "#include \"vxcapi/" << e.path().filename().string() << "\"\n";
    ++headers;
  }
  c << "int main(void) { return VXDG_COL_TEXT + VXDG_ALIGN_LEFT + VXDG_SUM_NONE; }\n";
  c.close();
  ASSERT_GT(headers, 50);
  const std::string cmd = "cc -std=c11 -Wall -Werror -fsyntax-only -I'" + src.string() + "' '" +
                          (dir / "all.c").string() + "' >'" + (dir / "cc.out").string() + "' 2>&1";
  std::ifstream out;
  const int rc = std::system(cmd.c_str());
  out.open(dir / "cc.out");
  const std::string said((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rc, 0) << said;
}

}  // namespace headers_test
