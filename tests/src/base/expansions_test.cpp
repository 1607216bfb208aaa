#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"

namespace vexa {
namespace expansions_test {

constexpr size_t kChunk = kExpansionChunkRecords;

// Record k of a run made by Fill: its fields and its macro, one of a few
// names expanded over and over, each under its own key. Its body ends
// where the next one's starts.
uint32_t StartOf(size_t k) { return static_cast<uint32_t>(10 + 3 * k); }
uint32_t EndOf(size_t k) { return static_cast<uint32_t>(13 + 3 * k); }
int32_t SiteOf(size_t k) { return static_cast<int32_t>(7 + 5 * k); }
std::string NameOf(size_t k) { return "M" + std::to_string(k % 5); }

class ExpansionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDiagnosticSink(s_);
    s_.holdOutput = true;
  }
  void Fill(size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
      RecordExpansion(s_, StartOf(k), EndOf(k), SiteOf(k), NameOf(k), static_cast<int32_t>(100 + k % 5));
  }
  // What AddGeneratedNotes says of an error at `offset`: one name per note.
  std::string NotesAt(uint32_t offset) {
    ReportDiag(s_, kVXA0847, SpanAt(static_cast<int32_t>(offset)), "x");
    Diagnostic d = PopDiagnostic(s_);
    AddGeneratedNotes(s_, d);
    std::string names;
    for (const RelatedNote& n : d.notes) names += (names.empty() ? "" : " ") + n.message;
    return names;
  }
  std::string Check(size_t count) {
    if (ExpansionCount(s_) != count) return "count " + std::to_string(ExpansionCount(s_));
    for (size_t k = 0; k < count; ++k) {
      const ExpansionRecord& r = ExpansionAt(s_, k);
      if (r.start != StartOf(k) || r.end != EndOf(k) || r.site != SiteOf(k) || ExpansionName(s_, r) != NameOf(k))
        return "record " + std::to_string(k);
    }
    return "";
  }
  DiagnosticSink s_;
};

// Records read back in order across chunks, and an error inside bodies
// recorded on both sides of a chunk's end gets its notes in record order.
TEST_F(ExpansionsTest, RecordsAcrossChunks) {
  const size_t count = 3 * kChunk + 5;
  Fill(0, count);
  EXPECT_EQ(Check(count), "");
  EXPECT_EQ(s_.expansions.names.size(), 5u);  // each name held once
  // Only records kChunk - 1 and kChunk hold this offset.
  EXPECT_EQ(NotesAt(EndOf(kChunk - 1)),
            "in expansion of '" + NameOf(kChunk - 1) + "' here in expansion of '" + NameOf(kChunk) + "' here");
}

// Rolling back to a mark anywhere, a chunk's ends among them, leaves the
// records before it, and those recorded afterwards (and their notes) read
// as if the dropped ones had never been made.
TEST_F(ExpansionsTest, RollBackToAMarkAnywhere) {
  const struct {
    size_t marked, dropped;
  } cases[] = {
      {0, 1},      {0, kChunk + 1},      {1, 2},          {kChunk - 1, 1},          {kChunk - 1, 2},
      {kChunk, 1}, {kChunk, kChunk}, {kChunk + 1, 3}, {2 * kChunk, kChunk + 7},
  };
  for (const auto& c : cases) {
    InitDiagnosticSink(s_);
    s_.holdOutput = true;
    Fill(0, c.marked);
    const ExpansionMark mark = MarkExpansions(s_);
    // Dropped records cover every offset, under names of their own.
    for (size_t k = 0; k < c.dropped; ++k) RecordExpansion(s_, 1, 1u << 30, 3, "DROPPED", 7);
    RollBackExpansions(s_, mark);
    EXPECT_EQ(Check(c.marked), "") << c.marked << " + " << c.dropped;
    Fill(c.marked, c.marked + 2);
    EXPECT_EQ(Check(c.marked + 2), "") << c.marked << " + " << c.dropped;
    const size_t k = c.marked + 1;
    EXPECT_EQ(NotesAt(StartOf(k) + 1), "in expansion of '" + NameOf(k) + "' here") << c.marked << " + " << c.dropped;
  }
}

// A key names one macro while its id means that name: a key met again with
// another text (as another interner's id would be) records that text, and
// the records made before keep theirs.
TEST_F(ExpansionsTest, KeyMetWithAnotherName) {
  RecordExpansion(s_, 10, 20, 100, "ALPHA", 3);
  RecordExpansion(s_, 10, 20, 101, "BETA", 3);
  RecordExpansion(s_, 10, 20, 102, "ALPHA", 3);
  RecordExpansion(s_, 10, 20, 103, "GAMMA");  // no key: found by its text
  RecordExpansion(s_, 10, 20, 104, "GAMMA");
  EXPECT_EQ(NotesAt(15), "in expansion of 'ALPHA' here in expansion of 'BETA' here in expansion of 'ALPHA' here");
  std::string names;
  for (size_t k = 0; k < ExpansionCount(s_); ++k) names += std::string(ExpansionName(s_, ExpansionAt(s_, k))) + " ";
  EXPECT_EQ(names, "ALPHA BETA ALPHA GAMMA GAMMA ");
}

}  // namespace expansions_test
}  // namespace vexa
