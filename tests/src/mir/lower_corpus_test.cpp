// Every program of the front's fuzz corpus lowers without stopping the
// compiler, and every function lowering makes passes the verifier: what is
// not lowered is a skip site, never malformed MIR.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "src/base/fatal.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace {

TEST(LowerCorpus, EveryFrontCorpusProgramVerifies) {
  const std::filesystem::path dir = std::filesystem::path(VX_SOURCE_DIR) / "fuzz" / "corpus" / "front";
  ASSERT_TRUE(std::filesystem::is_directory(dir));
  int32_t programs = 0;
  SetFatalStopsUnwind(true);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    ++programs;
    try {
      testing::LoweredUnit u(text.str());
      EXPECT_EQ(u.Faults(), "");
    } catch (const CompilerStop& stop) {
      ADD_FAILURE() << "compiler stop: " << stop.message;
    }
  }
  SetFatalStopsUnwind(false);
  EXPECT_GT(programs, 0);
}

}  // namespace
}  // namespace vexa
