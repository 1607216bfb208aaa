// A module written as partitions whose texts are handed over in pieces as
// they are written: each partition's pieces, put together, are the text it
// has when held whole, every piece before the last is at least the piece
// size, and the last comes once, after all the others.
#include <map>
#include <mutex>

#include "tests/src/backend/backend_fixture.h"

namespace backendtest {
namespace partition_text_test {

// Enough functions that a partition's text passes the piece size a few
// times over.
constexpr int kFunctions = 4000;
constexpr int kPartitions = 3;

class PartitionPiecesTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    for (int i = 0; i < kFunctions; ++i) {
      FnBuilder f = Define("piece_fn" + std::to_string(i), kMirI64, {kMirI64});
      MirValue v = MirParamValue(0, kMirI64);
      for (int k = 0; k < 60; ++k) v = f.Inst(kMirOpAdd, kMirI64, v, f.Const(kMirI64, i + k));
      f.Ret(v);
    }
    TargetInfo info = TargetFor(kTargetLinuxX64);
    AbiScratch scratch;
    LowerModule(m_, ctx_, info, scratch);
  }

  void Emit(LlvmEmitResult& r, const EmitterConfig& config) {
    EmitLlvmModule(r, m_, ctx_, TargetFor(kTargetLinuxX64), ctx_.sources, false, "unit.vx", config, false, false,
                   false);
  }
};

TEST_F(PartitionPiecesTest, PiecesMakeUpEachPartitionsText) {
  EmitterConfig held;
  held.partitions = kPartitions;
  LlvmEmitResult whole;
  Emit(whole, held);
  ASSERT_TRUE(whole.success) << whole.failureText;
  ASSERT_EQ(whole.partitions.size(), static_cast<size_t>(kPartitions - 1));

  struct Received {
    std::string text;
    std::vector<size_t> sizes;
    int lasts = 0;
    bool afterLast = false;
  };
  std::map<int32_t, Received> got;
  std::mutex lock;
  EmitterConfig streamed;
  streamed.partitions = kPartitions;
  streamed.partitionText = [&](int32_t k, std::string& text, bool last) {
    std::lock_guard<std::mutex> hold(lock);
    Received& p = got[k];
    if (p.lasts > 0) p.afterLast = true;
    p.text += text;
    p.sizes.push_back(text.size());
    if (last) ++p.lasts;
    text.clear();
  };
  LlvmEmitResult pieces;
  Emit(pieces, streamed);
  ASSERT_TRUE(pieces.success) << pieces.failureText;
  EXPECT_TRUE(pieces.partitions.empty());
  // The first partition is the result's own, written the same either way.
  EXPECT_EQ(pieces.ir.text, whole.ir.text);
  EXPECT_EQ(pieces.localNames, whole.localNames);

  ASSERT_EQ(got.size(), static_cast<size_t>(kPartitions - 1));
  size_t split = 0;
  for (int32_t k = 1; k < kPartitions; ++k) {
    const Received& p = got[k];
    SCOPED_TRACE("partition " + std::to_string(k));
    EXPECT_EQ(p.text, whole.partitions[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(p.lasts, 1);
    EXPECT_FALSE(p.afterLast);
    for (size_t i = 0; i + 1 < p.sizes.size(); ++i) EXPECT_GE(p.sizes[i], kIrPieceBytes);
    if (p.sizes.size() > 1) ++split;
  }
  // Otherwise the test would not see a partition handed over in parts.
  EXPECT_GT(split, 0u);
  FreeLlvmEmitResult(whole);
  FreeLlvmEmitResult(pieces);
}

}  // namespace partition_text_test
}  // namespace backendtest
