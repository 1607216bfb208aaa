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
namespace lower_corpus_test {

// Runs `check` on the text of every program of the front's fuzz corpus, a
// compiler stop counting as a failure; the number of programs.
template <typename Check>
int32_t ForEachCorpusProgram(Check check) {
  const std::filesystem::path dir = std::filesystem::path(VX_SOURCE_DIR) / "fuzz" / "corpus" / "front";
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  int32_t programs = 0;
  SetFatalStopsUnwind(true);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    ++programs;
    try {
      check(text.str());
    } catch (const CompilerStop& stop) {
      ADD_FAILURE() << "compiler stop: " << stop.message;
    }
  }
  SetFatalStopsUnwind(false);
  return programs;
}

TEST(LowerCorpus, EveryFrontCorpusProgramVerifies) {
  EXPECT_GT(ForEachCorpusProgram([](const std::string& text) {
              testing::LoweredUnit u(text);
              EXPECT_EQ(u.Faults(), "");
            }),
            0);
}

// Lowering that keeps finished functions packed until the end makes the
// same module, once unpacked, as lowering that settles them at once.
TEST(LowerCorpus, PackedLoweringMakesTheSameModule) {
  EXPECT_GT(ForEachCorpusProgram([](const std::string& text) {
              testing::LoweredUnit plain(text, kLowerTrackErrorPlace);
              testing::LoweredUnit packed(text, kLowerTrackErrorPlace | kLowerPackFinished);
              EXPECT_TRUE(packed.module.packed.chunks.empty());
              if (plain.Text() != packed.Text()) ADD_FAILURE() << "the packed lowering differs";
            }),
            0);
}

}  // namespace lower_corpus_test
}  // namespace vexa
