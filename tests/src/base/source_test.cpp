#include "src/base/source.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "platform/fs.h"
#include "src/base/interner.h"
#include "src/base/paths.h"
#include "src/base/text.h"

namespace vexa {
namespace source_test {

class SourceTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitStringInterner(in_);
    InitSourceTable(t_);
    SetSourceTableInterner(t_, &in_);
    char tmpl[] = "/tmp/vexa-source-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    FreeSourceTable(t_);
    FreeStringInterner(in_);
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string p = dir_ + "/" + name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  StringInterner in_;
  SourceTable t_;
  std::string dir_;
};

TEST_F(SourceTableTest, GlobalOffsetsResolveToFilesAndLines) {
  int32_t a = AddSourceText(t_, "<a>", "0123456789");
  int32_t b = AddSourceText(t_, "<b>", "x\ny");
  EXPECT_EQ(SourceFileAt(t_, a)->base, 1);
  EXPECT_EQ(SourceFileAt(t_, b)->base, 12);
  int32_t file = -1;
  EXPECT_EQ(LocalOffset(t_, 11, file), 10);  // the first file's end-of-text position
  EXPECT_EQ(file, a);
  SourceLocation loc = ResolveLocation(t_, 14);
  EXPECT_EQ(loc.file, b);
  EXPECT_EQ(loc.line, 2);
  EXPECT_EQ(loc.column, 1);
  SourceLocation none = ResolveLocation(t_, 0);
  EXPECT_EQ(none.file, 0);
  EXPECT_EQ(none.line, 0);
  EXPECT_EQ(ResolveLocation(t_, 9999).file, 0);
  EXPECT_EQ(SourceFileName(t_, 0), "<none>");
  EXPECT_EQ(SourceFilePath(t_, 7), "");
  EXPECT_EQ(GlobalOffset(t_, b, 99), 12 + 3);
  EXPECT_EQ(SourceBytesTotal(t_), 13);
}

TEST_F(SourceTableTest, LineBreaksAndCounts) {
  struct Case {
    std::string text;
    std::string stored;
    std::vector<int32_t> starts;
    int32_t lines;
  };
  const Case cases[] = {
      {"", "", {0}, 1},
      {"a\n", "a\n", {0, 2}, 1},
      {"a\nb", "a\nb", {0, 2}, 2},
      {"a\rb", "a\nb", {0, 2}, 2},
      {"a\r\nb", "a\r\nb", {0, 3}, 2},
      {"\r\r\n\r", "\n\r\n\n", {0, 1, 3, 4}, 3},
  };
  for (const Case& c : cases) {
    int32_t id = AddSourceText(t_, "<t>", c.text);
    const SourceFile* f = SourceFileAt(t_, id);
    EXPECT_EQ(f->text, c.stored) << ::testing::PrintToString(c.text);
    EXPECT_EQ(f->lineStarts, c.starts) << ::testing::PrintToString(c.text);
    EXPECT_EQ(SourceLineCount(t_, id), c.lines) << ::testing::PrintToString(c.text);
  }
  int32_t id = AddSourceText(t_, "<t>", "one\r\ntwo\n");
  EXPECT_EQ(SourceLineText(t_, id, 1), "one");
  EXPECT_EQ(SourceLineLength(t_, id, 2), 3);
  EXPECT_EQ(SourceLineText(t_, id, 9), "");
}

TEST_F(SourceTableTest, HashIsOfTheTextBeforeCarriageReturnsAreRewritten) {
  int32_t id = AddSourceText(t_, "<t>", "a\rb");
  EXPECT_EQ(SourceFileHash(*SourceFileAt(t_, id)), Fnv1a32("a\rb", 3));
  EXPECT_EQ(SourceFileHash(*SourceFileAt(t_, AddSourceText(t_, "<e>", ""))), 0u);
  // A text without lone CRs is hashed on the first request.
  EXPECT_EQ(SourceFileHash(*SourceFileAt(t_, AddSourceText(t_, "<n>", "a\r\nb\n"))), Fnv1a32("a\r\nb\n", 5));
}

TEST_F(SourceTableTest, ColumnsCountTabsAndWideCharacters) {
  int32_t id = AddSourceText(t_, "<t>", "\tx\n\xE4\xB8\xAD" "y");
  const SourceFile* f = SourceFileAt(t_, id);
  EXPECT_EQ(ResolveLocation(t_, f->base + 1).column, 9);
  EXPECT_EQ(ResolveLocation(t_, f->base + 6).column, 3);
}

// Lines are scanned for tabs, NULs and wide characters eight bytes at a
// time: one at any position, within a word or across its end, still counts.
TEST_F(SourceTableTest, ColumnsSeeATabNulOrWideCharacterAtAnyPosition) {
  const std::string marks[] = {"\t", std::string(1, '\0'), "\xC3\xA9"};
  for (const std::string& mark : marks) {
    for (size_t at = 0; at < 20; ++at) {
      const std::string line = std::string(at, 'a') + mark + std::string(24, 'b');
      const int32_t id = AddSourceText(t_, "<t>", "x\n" + line + "\n");
      const SourceFile* f = SourceFileAt(t_, id);
      for (int32_t local = 2; local <= static_cast<int32_t>(2 + line.size()); ++local)
        EXPECT_EQ(ResolveLocation(t_, f->base + local).column, DisplayColumn(f->text, 2, local, 8))
            << "mark " << static_cast<int>(static_cast<unsigned char>(mark[0])) << " at " << at << ", offset " << local;
    }
  }
}

// A text with no tab, NUL or non-ASCII byte anywhere keeps no table per line:
// each offset's column, up to and past a line's end, must still be the count
// from the line's start, and one such byte anywhere, even the last, makes the
// text count as not plain.
TEST_F(SourceTableTest, ColumnsOfPlainTextsMatchACountFromTheLineStart) {
  struct Case {
    std::string text;
    bool plain;
  };
  const Case cases[] = {
      {"", true},
      {"x", true},
      {"ab\n\ncd\r\nef\rgh", true},
      {"x = 1\n" + std::string(700, 'y') + "\nend", true},
      {std::string(31, 'a') + "\t", false},
      {std::string(17, 'a') + "\xC3\xA9", false},
      {std::string(40, 'a') + "\n" + std::string(1, '\0'), false},
  };
  for (const Case& c : cases) {
    const int32_t id = AddSourceText(t_, "<plain>", c.text);
    const SourceFile* f = SourceFileAt(t_, id);
    EXPECT_EQ(f->plainText, c.plain) << c.text.size() << " bytes";
    for (int32_t local = 0; local <= static_cast<int32_t>(f->text.size()); ++local) {
      const SourceLocation loc = ResolveLocation(t_, f->base + local);
      const int32_t lineStart = f->lineStarts[static_cast<size_t>(loc.physicalLine - 1)];
      ASSERT_EQ(loc.column, DisplayColumn(f->text, lineStart, local, 8)) << c.text.size() << " bytes, offset " << local;
    }
  }
}

// Long lines past their first tab or non-ASCII byte count a column from the
// nearest mark before it; every offset must still get the column a count
// from the line's start gives, whatever the marks fall between.
TEST_F(SourceTableTest, ColumnsOfLongWideLinesMatchACountFromTheLineStart) {
  std::string text = "short\n";
  const std::string pieces[] = {"ab", "\t", "\xE4\xB8\xAD", "\xFF", "\xE4\xB8", "c\xCC\x81", "\xF0\x9F\x98\x80", std::string(1, '\0')};
  for (int line = 0; line < 3; ++line) {
    text += "x = 1 ";
    for (int i = 0; i < 700; ++i) text += pieces[(i * 7 + line) % 8];
    text += "\n";
  }
  text += "\xE4\xB8\xAD" + std::string(600, 'z');
  const int32_t id = AddSourceText(t_, "<long>", text);
  const SourceFile* f = SourceFileAt(t_, id);
  ASSERT_FALSE(f->columnMarks.empty());
  for (int32_t local = 0; local <= static_cast<int32_t>(f->text.size()); ++local) {
    const SourceLocation loc = ResolveLocation(t_, f->base + local);
    const int32_t lineStart = f->lineStarts[static_cast<size_t>(loc.physicalLine - 1)];
    ASSERT_EQ(loc.column, DisplayColumn(f->text, lineStart, local, 8)) << "offset " << local;
  }
}

TEST_F(SourceTableTest, LoadsEachPathOnceAndKeepsInvalidBytes) {
  std::string p = Write("a.vexa", "print 1\n\xFF\n");
  std::string failure;
  int32_t id = LoadSourceFile(t_, p, failure);
  ASSERT_GT(id, 0);
  EXPECT_EQ(LoadSourceFile(t_, dir_ + "/./sub/../a.vexa", failure), id);
  EXPECT_EQ(SourceFileCount(t_), 1);
  const SourceFile* f = SourceFileAt(t_, id);
  EXPECT_EQ(f->encoding, 6);
  EXPECT_EQ(f->invalidUtf8At, 8);
  EXPECT_EQ(f->text, "print 1\n\xFF\n");
  EXPECT_EQ(SourceFileName(t_, id), p);
  EXPECT_EQ(SourceFilePath(t_, id), NormalizePath(p));
}

TEST_F(SourceTableTest, PathsDifferingInCaseAreDifferentFiles) {
  std::string lower = Write("m.vexa", "lower");
  std::string upper = Write("M.vexa", "upper");
  std::string failure;
  int32_t a = LoadSourceFile(t_, lower, failure);
  int32_t b = LoadSourceFile(t_, upper, failure);
  EXPECT_NE(a, b);
  EXPECT_EQ(SourceFileAt(t_, b)->text, "upper");
}

TEST_F(SourceTableTest, MissingFileGivesTheSystemReason) {
  std::string failure;
  EXPECT_EQ(LoadSourceFile(t_, dir_ + "/nope.vexa", failure), 0);
  EXPECT_EQ(failure, "no such file or directory");
  EXPECT_EQ(SourceFileCount(t_), 0);
}

TEST_F(SourceTableTest, AFileThatWouldOverflowTheOffsetSpaceIsRefused) {
  std::string p = Write("big.vexa", "0123456789");
  t_.nextBase = INT32_MAX - 5;
  std::string failure;
  EXPECT_EQ(LoadSourceFile(t_, p, failure), 0);
  EXPECT_EQ(failure, "too large");
  EXPECT_EQ(SourceFileCount(t_), 0);
}

// A large file mapped rather than read loads as the same text, lone CRs
// rewritten in the run's view only; the file itself is never changed.
TEST_F(SourceTableTest, AMappedLargeFileLoadsAsTheSameText) {
  std::string body;
  for (int i = 0; body.size() < (size_t{1} << 20) + 7; ++i) body += "dim v" + std::to_string(i) + " as integer\n";
  std::string utf16 = "\xFF\xFE";
  for (const char c : body.substr(0, 600000)) utf16 += std::string{c, '\0'};
  const std::string texts[] = {body + "a\rb\r\n", "\t" + body + "\xE4\xB8\xAD\n", utf16};
  for (const std::string& bytes : texts) {
    const std::string p = Write("big.vexa", bytes);
    SourceTable mapped;
    InitSourceTable(mapped);
    SetSourceTableInterner(mapped, &in_);
    mapped.mapsLargeFiles = true;
    std::string failure;
    const int32_t a = LoadSourceFile(mapped, p, failure), b = LoadSourceFile(t_, p, failure);
    ASSERT_GT(a, 0) << failure;
    ASSERT_GT(b, 0) << failure;
    const SourceFile &fa = *SourceFileAt(mapped, a), &fb = *SourceFileAt(t_, b);
    EXPECT_TRUE(fa.text == fb.text.view());
    EXPECT_EQ(fa.text.data()[fa.text.size()], '\0');
    EXPECT_EQ(fa.lineStarts, fb.lineStarts);
    EXPECT_EQ(fa.lineWideFrom, fb.lineWideFrom);
    EXPECT_EQ(fa.plainText, fb.plainText);
    EXPECT_EQ(SourceFileHash(fa), SourceFileHash(fb));
    EXPECT_EQ(SourceLoadedStamp(fa), ContentStamp(bytes));
    EXPECT_EQ(SourceLoadedStamp(fb), ContentStamp(bytes));
    EXPECT_EQ(vx::ReadFileBytes(p).Value(), bytes);
    FreeSourceTable(mapped);
    FreeSourceTable(t_);
    InitSourceTable(t_);
    SetSourceTableInterner(t_, &in_);
  }
  // The offset space is guarded as for a file that is read.
  const std::string p = Write("big.vexa", body);
  t_.mapsLargeFiles = true;
  t_.nextBase = INT32_MAX - 1000;
  std::string failure;
  EXPECT_EQ(LoadSourceFile(t_, p, failure), 0);
  EXPECT_EQ(failure, "too large");
}

// A cache entry records the stamp of the bytes that were compiled: those
// read from disk before any decoding or CR rewriting, whenever the stamp is
// asked for. Texts that were not read from disk have none.
TEST_F(SourceTableTest, LoadedStampIsOfTheBytesAsRead) {
  const std::string texts[] = {
      "print 1\n",
      "a\rb\rc\n",                         // lone CRs, rewritten in the text
      "a\r\nb\r\n",                       // CRLF, kept
      "\xEF\xBB\xBFprint 2\n",              // UTF-8 with a mark, decoded
      std::string("\xFF\xFEp\0r\0\r\0", 8),  // UTF-16, decoded, with a lone CR
      "print 1\n\xFF\n",                    // kept as bytes
      "",
  };
  int n = 0;
  for (const std::string& bytes : texts) {
    const std::string p = Write("s" + std::to_string(n++) + ".vexa", bytes);
    std::string failure;
    const int32_t id = LoadSourceFile(t_, p, failure);
    ASSERT_GT(id, 0) << failure;
    Write("s" + std::to_string(n - 1) + ".vexa", "saved again meanwhile\n");
    EXPECT_EQ(SourceLoadedStamp(*SourceFileAt(t_, id)), ContentStamp(bytes)) << n;
    EXPECT_EQ(SourceLoadedStamp(*SourceFileAt(t_, id)), ContentStamp(bytes)) << n;  // asked again
  }
  EXPECT_EQ(SourceLoadedStamp(*SourceFileAt(t_, AddSourceText(t_, "<made>", "print 3\n"))), "");
  const std::string p = Write("o.vexa", "on disk");
  AddSourceOverlay(t_, p, "in the editor");
  std::string failure;
  EXPECT_EQ(SourceLoadedStamp(*SourceFileAt(t_, LoadSourceFile(t_, p, failure))), "");
}

// A text read in place loads as the same file a copied one does, and the
// caller's bytes stay as they were given: a lone CR is rewritten in a copy.
TEST_F(SourceTableTest, ATextReadInPlaceLoadsAsACopiedOneAndIsNeverWritten) {
  struct Case {
    std::string text;
    bool readInPlace;  // no byte to rewrite or decode
  };
  const Case cases[] = {
      {"dim a as integer\nprint a\n", true},
      {"a\r\nb\r\n", true},
      {"\tx\n\xE4\xB8\xAD" "y\n", true},
      {"a\rb\rc", false},
      {"\xEF\xBB\xBFprint 2\r", false},
      {std::string("\xFF\xFEp\0\r\0", 6), false},
      {"", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string given = c.text;
    const std::string path = dir_ + "/in" + std::to_string(n++) + ".vexa";
    const int32_t id = LoadSourceInPlace(t_, path, given);
    SourceTable copied;
    InitSourceTable(copied);
    SetSourceTableInterner(copied, &in_);
    const int32_t other = LoadSourceOverlay(copied, path, given);
    ASSERT_GT(id, 0);
    ASSERT_GT(other, 0);
    const SourceFile &f = *SourceFileAt(t_, id), &g = *SourceFileAt(copied, other);
    EXPECT_TRUE(f.text == g.text.view()) << n;
    EXPECT_EQ(f.text.data()[f.text.size()], '\0') << n;
    EXPECT_EQ(f.lineStarts, g.lineStarts) << n;
    EXPECT_EQ(f.lineWideFrom, g.lineWideFrom) << n;
    EXPECT_EQ(f.plainText, g.plainText) << n;
    EXPECT_EQ(SourceFileHash(f), SourceFileHash(g)) << n;
    EXPECT_EQ(given, c.text) << n;
    if (!given.empty()) {
      EXPECT_EQ(f.text.data() == given.data(), c.readInPlace) << n;
    }
    // Loading the path again finds the file, as for a copied text.
    EXPECT_EQ(LoadSourceInPlace(t_, path, "other"), id);
    FreeSourceTable(copied);
  }
}

TEST_F(SourceTableTest, OverlayStandsForTheFile) {
  std::string p = Write("o.vexa", "on disk");
  AddSourceOverlay(t_, p, "in the editor");
  AddSourceOverlay(t_, dir_ + "/ghost.vexa", "never saved");
  std::string failure;
  EXPECT_EQ(SourceFileAt(t_, LoadSourceFile(t_, p, failure))->text, "in the editor");
  int32_t ghost = LoadSourceFile(t_, dir_ + "/ghost.vexa", failure);
  ASSERT_GT(ghost, 0);
  EXPECT_EQ(SourceFileAt(t_, ghost)->text, "never saved");
}

TEST_F(SourceTableTest, LineMappings) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line\n";
  int32_t id = AddSourceText(t_, "<t>", text);
  int32_t name = InternName(in_, "gen.vexa");
  AddLineMapping(t_, id, 10, 100, name, true);
  const SourceFile* f = SourceFileAt(t_, id);
  SourceLocation loc = ResolveLocation(t_, f->base + f->lineStarts[11]);
  EXPECT_EQ(loc.physicalLine, 12);
  EXPECT_EQ(loc.line, 102);
  EXPECT_EQ(LocationFileName(t_, loc), "gen.vexa");
  AddLineMapping(t_, id, 20, 5, 0, false);
  EXPECT_EQ(f->lineMappings.back().fileNameId, name);
  AddLineMapping(t_, id, 10, 50, name, true);
  EXPECT_EQ(f->lineMappings.size(), 2u);
  EXPECT_EQ(ResolveLocation(t_, f->base + f->lineStarts[11]).line, 52);
  EXPECT_EQ(ResolveLocation(t_, f->base + f->lineStarts[20]).line, 6);
}

TEST_F(SourceTableTest, OriginMapLeadsBackToTheEnclosingFile) {
  int32_t outer = AddSourceText(t_, "<outer>", "x = $\"a{b}\"");
  int32_t inner = AddSourceText(t_, "<interpolated string>", "b");
  SetOriginMap(t_, inner, outer, {8});
  EXPECT_EQ(OriginGlobalOffset(t_, inner, 0), SourceFileAt(t_, outer)->base + 8);
  EXPECT_EQ(OriginGlobalOffset(t_, inner, 5), SourceFileAt(t_, inner)->base + 1);
  EXPECT_EQ(OriginGlobalOffset(t_, 0, 0), 0);
}

TEST_F(SourceTableTest, BuiltinOffsets) {
  int32_t b = AddSourceText(t_, "<builtin>", "sub x");
  int32_t u = AddSourceText(t_, "<user>", "y");
  EXPECT_TRUE(IsBuiltinOffset(t_, SourceFileAt(t_, b)->base + 2));
  EXPECT_FALSE(IsBuiltinOffset(t_, SourceFileAt(t_, u)->base));
}

// Builtin files met first, last, in a row, empty and between others (as
// each unit of a project adds its own prelude): every offset, on the
// boundaries too, answers as the file holding it is named.
TEST_F(SourceTableTest, BuiltinOffsetsOfManyFilesFollowTheFileNames) {
  struct Added {
    const char* name;
    const char* text;
  };
  const Added added[] = {
      {"<builtin>", "sub x"}, {"<user>", "y"},       {"<builtin>", ""},     {"<builtin>", "ab"},
      {"<other>", ""},        {"<Builtin>", "cd"},   {"<builtin>", "e\nf"}, {"<user>", "gh"},
  };
  EXPECT_FALSE(IsBuiltinOffset(t_, 1));
  for (const Added& a : added) AddSourceText(t_, a.name, a.text);
  const int32_t last = SourceFileAt(t_, SourceFileCount(t_))->base + SourceFileAt(t_, SourceFileCount(t_))->length();
  for (int32_t global = -1; global <= last + 2; ++global) {
    int32_t file = 0;
    LocalOffset(t_, global, file);
    const bool expected = file != 0 && SourceFileName(t_, file) == "<builtin>";
    EXPECT_EQ(IsBuiltinOffset(t_, global), expected) << "offset " << global;
  }
}

}  // namespace source_test
}  // namespace vexa
