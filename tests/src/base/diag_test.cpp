/*
 * Drives the diagnostics code from report to output: reports go into a DiagnosticSink, texts come
 * from the catalogue's rows and templates, and the results are printed as messages with a caret or
 * written as tab-separated records. The sink tests read the pending list directly or take one
 * diagnostic off it and add the generated notes. The render tests build a Diagnostic by hand over
 * text put into the source table, so they depend on exact byte offsets. Both fixtures share one
 * setup, in which the source table points at the interner and the sink at the table. Many expected
 * values are catalogue row numbers and counts, so a change to the catalogue has to be matched
 * here.
 */
#include <gtest/gtest.h>

#include "src/base/diag_catalogue.h"
#include "src/base/diag_file.h"
#include "src/base/diag_render.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"

namespace vexa {
namespace diag_test {

// kVXA0847 "format string: %0" is an error, kVXA0003 a warning.

class SinkTest : public ::testing::Test {
 protected:
  // Runs before each test, so none sees another's reports. Each object is initialised before a
  // pointer to it is handed on: the interner to the table, then the table to the sink.
  void SetUp() override {
    InitStringInterner(in_);
    InitSourceTable(t_);
    SetSourceTableInterner(t_, &in_);
    InitDiagnosticSink(s_);
    SetDiagSourceTable(s_, &t_);
    s_.holdOutput = true;  // keep the pending list for the test to read
  }
  // The table goes first because it still holds a pointer to the interner.
  void TearDown() override {
    FreeSourceTable(t_);
    FreeStringInterner(in_);
  }
  StringInterner in_;
  SourceTable t_;
  DiagnosticSink s_;
};

// With the limit left as initialised, 20 errors are kept (e0 to e19, indexes 0 to 19) and the stop
// message takes index 20, hence 21 entries. The errors after that are dropped from the list but
// still counted, so ErrorCount gives 25. The stop message itself is not in that count.
TEST_F(SinkTest, ErrorLimitAddsOneStopDiagnostic) {
  for (int i = 0; i < 25; ++i) ReportDiagNoRange(s_, kVXA0847, "e" + std::to_string(i));
  ASSERT_EQ(s_.pending.size(), 21u);
  EXPECT_EQ(s_.pending[19].message, "format string: e19");
  EXPECT_EQ(s_.pending[20].row, kVXA0990);
  EXPECT_EQ(s_.pending[20].message, "too many errors; stopping");
  EXPECT_EQ(ErrorCount(s_), 25);
  EXPECT_TRUE(DiagLimitReached(s_));
  // The answer depends on this flag as well as on the count: clearing it reopens the sink without
  // changing any count.
  s_.stopAtLimit = false;
  EXPECT_FALSE(DiagLimitReached(s_));
}

TEST_F(SinkTest, LimitBelowTwoIsOne) {
  for (int n : {1, 0, -5}) {
    // Starts each round with an empty list; otherwise the second round would find the entries of
    // the first and the size would not be 2.
    InitDiagnosticSink(s_);
    SetErrorLimit(s_, n);
    ReportDiagNoRange(s_, kVXA0847, "a");
    ReportDiagNoRange(s_, kVXA0847, "b");
    ASSERT_EQ(s_.pending.size(), 2u);
    EXPECT_EQ(s_.pending[1].row, kVXA0990);
  }
}

// The severity is raised when the report is stored, so the pending entry and the counters agree:
// one error and no warning, though the row's own severity is warning.
TEST_F(SinkTest, WarningsAsErrorsCountAsErrors) {
  SetWarningsAsErrors(s_, true);
  ReportDiagNoRange(s_, kVXA0003, "f");
  EXPECT_EQ(s_.pending[0].severity, kSevError);
  EXPECT_EQ(ErrorCount(s_), 1);
  EXPECT_EQ(WarningCount(s_), 0);
}

// A note belongs to the report made just before it. When that report is suppressed the note goes
// too, instead of landing on an older entry.
TEST_F(SinkTest, NotesFollowOnlyKeptReports) {
  SuppressDiag(s_, kVXA0003);
  ReportDiagNoRange(s_, kVXA0003, "x");
  AddRelatedNote(s_, 549, SourceRange{}, "ignored");
  EXPECT_TRUE(s_.pending.empty());
  EXPECT_EQ(s_.suppressedCount, 1);
  ReportDiagNoRange(s_, kVXA0847, "kept");
  AddRelatedNote(s_, 549, SourceRange{}, "T");
  ASSERT_EQ(s_.pending.back().notes.size(), 1u);
  EXPECT_EQ(s_.pending.back().notes[0].message, "in instantiation of 'T'");
  // A row outside the catalogue still adds a note, with an empty message, so notes[1] exists.
  AddRelatedNote(s_, 9999, SourceRange{}, "x");
  EXPECT_EQ(s_.pending.back().notes[1].message, "");
  // Suppressing this row has no effect: the report after it is still stored, as the second entry.
  SuppressDiag(s_, kVXA0995);
  ReportDiagNoRange(s_, kVXA0995, "a", "b");
  EXPECT_EQ(s_.pending.back().row, kVXA0995);
  // Row 0 and the first row past the end are not reportable. Both calls leave the list at the two
  // entries it had.
  ReportDiagNoRange(s_, 0);
  ReportDiagNoRange(s_, kDiagRowCount);
  EXPECT_EQ(s_.pending.size(), 2u);
}

// Silencing "list" reaches the scope opened as "List(of Integer)", so case and the part from the
// parenthesis on do not matter. The report is made in "Node", which is only a child of that scope,
// and is hidden and left uncounted all the same.
TEST_F(SinkTest, SilencedScopesHideReports) {
  int32_t outer = OpenDiagScope(s_, "List(of Integer)", SpanAt(5), 0);
  int32_t inner = OpenDiagScope(s_, "Node", SpanAt(9), outer);
  DiagPushScope(s_, inner);
  SilenceDiagScopes(s_, "list", 5);
  ReportDiagNoRange(s_, kVXA0847, "x");
  EXPECT_TRUE(s_.pending.empty());
  EXPECT_EQ(ErrorCount(s_), 0);
  DiagPopScope(s_, outer);  // not innermost: nothing happens
  EXPECT_EQ(CurrentDiagScope(s_), inner);
  DiagPopScope(s_, inner);
  // Popping goes back to what was current before the push, here 0, and not to the parent: outer
  // was opened but not pushed.
  EXPECT_EQ(CurrentDiagScope(s_), 0);
}

// Checks both caps on notes. The error at base + 10 lies in the body from base + 1 to base + 50,
// which is recorded for four different sites, yet only A, B and C get a note. Of 20 nested scopes
// the innermost 16 are named, S19 down to S4, which makes 19 notes in all.
TEST_F(SinkTest, GeneratedNotes) {
  int32_t f = AddSourceText(t_, "<t>", std::string(100, 'x'));
  int32_t base = SourceFileAt(t_, f)->base;
  RecordExpansion(s_, base + 1, base + 50, base + 60, "A");
  RecordExpansion(s_, base + 1, base + 50, base + 60, "A2");  // same site: one note
  RecordExpansion(s_, base + 1, base + 50, base + 61, "B");
  RecordExpansion(s_, base + 1, base + 50, base + 62, "C");
  RecordExpansion(s_, base + 1, base + 50, base + 63, "D");
  // This body covers 0 to 5 and so does not hold the error's offset.
  RecordExpansion(s_, 0, 5, 5, "ignored");
  int32_t parent = 0;
  for (int i = 0; i < 20; ++i) parent = OpenDiagScope(s_, "S" + std::to_string(i), SpanAt(base), parent);
  DiagPushScope(s_, parent);
  ReportDiag(s_, kVXA0847, SpanAt(base + 10), "x");
  Diagnostic d = PopDiagnostic(s_);
  AddGeneratedNotes(s_, d);
  ASSERT_EQ(d.notes.size(), 3u + 16u);
  EXPECT_EQ(d.notes[0].message, "in expansion of 'A' here");
  EXPECT_EQ(d.notes[1].message, "in expansion of 'B' here");
  EXPECT_EQ(d.notes[2].message, "in expansion of 'C' here");
  EXPECT_EQ(d.notes[3].message, "in instantiation of 'S19'");
  EXPECT_EQ(d.notes[18].message, "in instantiation of 'S4'");
}

// Records made after a mark are gone after rolling back to it, names too:
// a later record reads its own name, not a dropped one's.
TEST_F(SinkTest, ExpansionsRollBackToAMark) {
  // The three records share one body but have different sites, so a missing note can't be put down
  // to the rule of one note per site.
  int32_t f = AddSourceText(t_, "<t>", std::string(100, 'x'));
  int32_t base = SourceFileAt(t_, f)->base;
  RecordExpansion(s_, base + 1, base + 50, base + 60, "KEPT");
  const ExpansionMark mark = MarkExpansions(s_);
  RecordExpansion(s_, base + 1, base + 50, base + 61, "DROPPED");
  RollBackExpansions(s_, mark);
  RecordExpansion(s_, base + 1, base + 50, base + 62, "LATER");
  ReportDiag(s_, kVXA0847, SpanAt(base + 10), "x");
  Diagnostic d = PopDiagnostic(s_);
  AddGeneratedNotes(s_, d);
  ASSERT_EQ(d.notes.size(), 2u);
  EXPECT_EQ(d.notes[0].message, "in expansion of 'KEPT' here");
  EXPECT_EQ(d.notes[1].message, "in expansion of 'LATER' here");
}

// The mark is taken on an empty sink and 22 errors then pass the limit of 20. Rolling back has to
// undo the stop as well as the list, or the next report would be swallowed.
TEST_F(SinkTest, RollbackReopensReporting) {
  DiagMarkState mark = DiagMark(s_);
  for (int i = 0; i < 22; ++i) ReportDiagNoRange(s_, kVXA0847, "x");
  EXPECT_TRUE(DiagLimitReached(s_));
  DiagRollback(s_, mark);
  EXPECT_FALSE(DiagLimitReached(s_));
  EXPECT_TRUE(s_.pending.empty());
  ReportDiagNoRange(s_, kVXA0847, "again");
  EXPECT_EQ(s_.pending.size(), 1u);
}

// After a syntax error on a line, later errors there are counted but not
// shown; warnings and other lines are not touched, and a rollback past the
// refusal (a trial parse taken back) shows that line's errors again.
TEST_F(SinkTest, ARefusedLineShowsItsFirstErrorOnly) {
  // Offsets 0 to 9 are the first line, 10 is its line break and the second line starts at 11. So
  // base + 2, 5 and 8 share a line, while base + 12 and 14 are on the next.
  const int32_t f = AddSourceText(t_, "<t>", "first line\nsecond line\n");
  const int32_t base = SourceFileAt(t_, f)->base;
  ReportDiag(s_, kVXA0847, SpanAt(base + 2), "syntax");
  RefuseLine(s_, base + 2);
  ReportDiag(s_, kVXA0847, SpanAt(base + 8), "same line");
  ReportDiag(s_, kVXA0003, SpanAt(base + 5), "warning");
  ReportDiag(s_, kVXA0847, SpanAt(base + 12), "next line");
  // The three entries are the syntax error, the warning and the next line's error. The error count
  // is also 3, but made up differently: it includes the hidden "same line" and leaves out the
  // warning.
  ASSERT_EQ(s_.pending.size(), 3u);
  EXPECT_EQ(s_.pending[0].message, "format string: syntax");
  EXPECT_EQ(s_.pending[2].message, "format string: next line");
  EXPECT_EQ(ErrorCount(s_), 3);

  const DiagMarkState mark = DiagMark(s_);
  RefuseLine(s_, base + 12);
  DiagRollback(s_, mark);
  ReportDiag(s_, kVXA0847, SpanAt(base + 14), "shown");
  EXPECT_EQ(s_.pending.back().message, "format string: shown");
}

TEST_F(SinkTest, FlushWithHoldOutputKeepsThePendingList) {
  ReportDiagNoRange(s_, kVXA0847, "x");
  FlushDiagnostics(s_);
  EXPECT_EQ(s_.pending.size(), 1u);
}

// Looking up an id ignores case, surrounding blanks and a trailing NUL, but needs all four digits;
// an unknown id gives row 0. Rows don't follow the order of the ids: VXA0181 is row 696, after
// VXA1320 at 695.
TEST(CatalogueTest, LookupsAndTemplates) {
  EXPECT_EQ(FindDiagById("vxa0105"), 9);
  EXPECT_EQ(FindDiagById(" VXA0105"), 9);
  EXPECT_EQ(FindDiagById(std::string("VXA0105 \0", 9)), 9);
  EXPECT_EQ(FindDiagById("VXA105"), 0);
  EXPECT_EQ(FindDiagById("VXA0107"), 0);
  EXPECT_EQ(FindDiagById("VXA0000"), 0);
  EXPECT_EQ(FindDiagById("VXA1309"), 693);
  EXPECT_EQ(FindDiagById("VXA1310"), 694);
  EXPECT_EQ(FindDiagById("VXA1320"), 695);
  EXPECT_EQ(FindDiagById("VXA0181"), 696);
  EXPECT_EQ(FindDiagById("VXA1212"), 698);
  EXPECT_EQ(FindDiagById("VXA1321"), 699);
  EXPECT_EQ(FindDiagById("VXA1322"), 700);
  EXPECT_EQ(FindDiagById("VXA1323"), 701);
  EXPECT_EQ(FindDiagById("VXA1324"), 702);
  EXPECT_EQ(FindDiagById("VXA1325"), 703);
  EXPECT_EQ(FindDiagById("VXA1326"), 704);
  EXPECT_EQ(std::string(DiagInfo(17).id), "VXA0962");
  // Row 704 is the last one found above, so 705 is the first past the end. Rows out of range read
  // as the entry of row 0 and not as memory beyond the table.
  for (int64_t row : {705, -1, 0}) EXPECT_EQ(std::string(DiagInfo(row).id), "VXA0000");
  EXPECT_EQ(std::string(DiagSeverityName(0)), "remark");
  EXPECT_EQ(FormatDiagTemplate(DiagInfo(184).templ, "f", "variable", ""), "'f' is a variable, not a procedure");
  // A percent sign without a known argument number after it is kept as it stands.
  EXPECT_EQ(FormatDiagTemplate("a% b%3 c%", "X", "Y", "Z"), "a% b%3 c%");
  // Arguments are put in by a single pass: the "%1" that came in through %0 is not replaced again.
  EXPECT_EQ(FormatDiagTemplate("%0%1", "%1", "y", ""), "%1y");
  int counts[4] = {};
  // Adding a row or changing a default severity alters these totals, which sum to 705. The
  // severity is used as an index, so it has to lie between 0 and 3.
  for (int r = 0; r < kDiagRowCount; ++r) ++counts[DiagInfo(r).defaultSeverity];
  EXPECT_EQ(counts[3], 661);
  EXPECT_EQ(counts[2], 28);
  EXPECT_EQ(counts[1], 16);
}

// An argument that carries a control character (a string literal's line
// break, a tab, an escape byte, a C1 control) is written as an escape, so a
// message stays one line and never drives the terminal; other bytes,
// UTF-8 included, pass unchanged, and the template's own text is kept.
TEST(CatalogueTest, ArgumentsShowControlCharactersAsEscapes) {
  const struct {
    std::string argument;
    std::string shown;
  } cases[] = {
      {"a\nb", "a\\nb"},
      {"x\r\n\ty", "x\\r\\n\\ty"},
      {std::string("\x1b[31m\x7f\x00z", 8), "\\x1B[31m\\x7F\\x00z"},
      {"\xC2\x85 \xC2\xA0 \xE4\xB8\xAD", "\\u0085 \xC2\xA0 \xE4\xB8\xAD"},
      {"\xC2", "\xC2"},
      {"back\\slash", "back\\slash"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatDiagTemplate("'%0' %1", c.argument, "ok", ""), "'" + c.shown + "' ok") << c.shown;
  EXPECT_EQ(FormatDiagTemplate("a\tb %0", "", "", ""), "a\tb ");
}

// The escaping is already done in the stored message and note, so rendering prints them as they
// are. Without a range the line starts with the program's name and has no source excerpt.
TEST_F(SinkTest, ReportedMessagesAndNotesKeepToOneLine) {
  ReportDiagNoRange(s_, kVXA0847, "first\nsecond");
  AddRelatedNote(s_, 549, SourceRange{}, "T\n");
  ASSERT_EQ(s_.pending.size(), 1u);
  EXPECT_EQ(s_.pending[0].message, "format string: first\\nsecond");
  ASSERT_EQ(s_.pending[0].notes.size(), 1u);
  EXPECT_EQ(s_.pending[0].notes[0].message, "in instantiation of 'T\\n'");
  EXPECT_EQ(RenderDiagnostic(s_.pending[0], &t_, 0, false),
            "vexa-lang: error VXA0847: format string: first\\nsecond\n  note: in instantiation of 'T\\n'\n");
}

class RenderTest : public SinkTest {
 protected:
  // Takes offsets local to the file and turns them into global ones. The end is the start of the
  // last character covered, not one past it, so equal offsets mark one character. The message is
  // used as given, without template or escaping.
  Diagnostic At(int32_t file, int32_t local, int32_t endLocal, const char* msg) {
    Diagnostic d;
    d.row = kVXA0847;
    d.severity = kSevError;
    d.range = SourceRange{GlobalOffset(t_, file, local), GlobalOffset(t_, file, endLocal)};
    d.hasRange = true;
    d.message = msg;
    return d;
  }
};

TEST_F(RenderTest, ClassicAndGnuStyles) {
  // The second line starts at offset 6 with a tab, and "foo" is at 12 to 14. The tab moves to
  // column 9, so "foo" is reported at column 14. The caret line repeats the tab itself, which
  // keeps the caret under the "f" whatever the terminal's tab width.
  int32_t f = AddSourceText(t_, "app.vexa", "dim x\n\tcall foo(1)\n");
  Diagnostic d = At(f, 12, 14, "format string: bad");
  EXPECT_EQ(RenderDiagnostic(d, &t_, 0, false),
            "app.vexa(2,14): error VXA0847: format string: bad\n"
            "     |\n"
            "   2 | \tcall foo(1)\n"
            "     | \t     ^~~\n");
  std::string gnu = RenderDiagnostic(d, &t_, 1, false);
  EXPECT_EQ(gnu.substr(0, gnu.find('\n')), "app.vexa:2:14: error: format string: bad [VXA0847]");
  Diagnostic n;
  n.row = kVXA0847;
  n.severity = kSevError;
  n.message = "no place";
  n.notes.push_back(RelatedNote{549, SourceRange{}, "in instantiation of 'T'"});
  EXPECT_EQ(RenderDiagnostic(n, &t_, 0, false),
            "vexa-lang: error VXA0847: no place\n  note: in instantiation of 'T'\n");
  EXPECT_EQ(RenderDiagnostic(n, &t_, 1, false),
            "vexa-lang: error: no place [VXA0847]\n  note: in instantiation of 'T'\n");
}

TEST_F(RenderTest, CaretLines) {
  std::string text;
  // 123455 line breaks make the next line number 123456, whose six digits widen the margin beyond
  // its usual four.
  for (int i = 1; i < 123456; ++i) text += "\n";
  const char line[] = "\x01\x7F\xC2\x85\x00\xE4\xB8\xADx";
  text.append(line, sizeof line);  // with the final NUL
  int32_t f = AddSourceText(t_, "big", std::string(text.data(), text.size()));
  int32_t lineStart = LineStartOffset(t_, f, 123456);
  // The x is the ninth byte. Before it, 01, 7F and the pair C2 85 each show as one question mark,
  // the NUL is left out, and the three-byte character takes two columns, so the caret stands five
  // columns in.
  int32_t xAt = lineStart + 8;
  std::string caret = RenderCaretLine(&t_, SourceRange{GlobalOffset(t_, f, xAt), GlobalOffset(t_, f, xAt)}, false, "");
  EXPECT_EQ(caret,
            "       |\n"
            "123456 | ???\xE4\xB8\xADx\n"
            "       |      ^");
  int32_t g = AddSourceText(t_, "two", "ab\ncd");
  // The range starts on the first line and ends on the second; such a range gets a caret without
  // an underline.
  std::string multi = RenderCaretLine(&t_, SourceRange{GlobalOffset(t_, g, 0), GlobalOffset(t_, g, 4)}, false, "");
  EXPECT_EQ(multi.substr(multi.rfind('|')), "| ^");
  EXPECT_EQ(RenderCaretLine(&t_, SourceRange{0, 0}, false, ""), "");
}

// A line of megabytes is shown as a window of 240 bytes around the caret,
// 96 of them before it, with "..." where the line goes on; the caret and
// its underline stand where they would under the whole line.
TEST_F(RenderTest, ALongLineIsCutAroundTheCaret) {
  std::string line;
  for (int i = 0; i < 1000000; ++i) line += "abcdefghij";
  const int32_t f = AddSourceText(t_, "long", "Dim x\n" + line + "\n");
  const int32_t start = LineStartOffset(t_, f, 2);
  const size_t size = line.size();
  // For offset 5000000 the window starts 96 bytes earlier, at 4999904, and the three dots push the
  // caret to column 99, counted from 0. At offset 50 there is nothing to cut in front. Two bytes
  // from the end, only 98 bytes are left from the window's start, so no dots follow. For the long
  // range 143 bytes remain after the caret and the underline goes one column further, under the
  // first dot.
  struct Case {
    const char* what;
    size_t at, length;  // the range in the line
    std::string shown, caret;
  } cases[] = {
      {"middle", 5000000, 3, "..." + line.substr(4999904, 240) + "...", std::string(99, ' ') + "^~~~"},
      {"near the start", 50, 0, line.substr(0, 240) + "...", std::string(50, ' ') + "^"},
      {"near the end", size - 2, 0, "..." + line.substr(size - 98), std::string(99, ' ') + "^"},
      {"underline cut at the window's end", 5000000, 500, "..." + line.substr(4999904, 240) + "...",
       std::string(99, ' ') + "^" + std::string(144, '~')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t from = start + static_cast<int32_t>(c.at);
    const std::string out =
        RenderCaretLine(&t_, SourceRange{GlobalOffset(t_, f, from), GlobalOffset(t_, f, from + static_cast<int32_t>(c.length))}, false, "");
    EXPECT_EQ(out, "     |\n   2 | " + c.shown + "\n     | " + c.caret);
  }
}

// The margin, the severity, the message and the caret are each reset right after their own piece,
// so the source text "xy" is printed in the terminal's own colours.
TEST_F(RenderTest, ColourWrapsEachPieceAndNotTheSource) {
  int32_t f = AddSourceText(t_, "a", "xy");
  Diagnostic d = At(f, 0, 0, "m");
  std::string out = RenderDiagnostic(d, &t_, 0, true);
  EXPECT_NE(out.find("\x1b[1;31merror\x1b[0m"), std::string::npos);
  EXPECT_NE(out.find("\x1b[1mm\x1b[0m"), std::string::npos);
  EXPECT_NE(out.find("\x1b[0;90m   1 | \x1b[0mxy\n"), std::string::npos);
  EXPECT_NE(out.find("\x1b[1;31m^\x1b[0m"), std::string::npos);
  EXPECT_EQ(RenderDiagnostic(d, &t_, 0, false).find('\x1b'), std::string::npos);
}

TEST_F(RenderTest, DiagnosticsFileFields) {
  // The first character takes two bytes, so x is at offset 2 but in column 2, and z at offset 8 is
  // in column 8. The tab counts as one column here, unlike in the rendered message.
  int32_t f = AddSourceText(t_, "u.vexa", "\xC3\xA9x = 1\tz\n");
  int32_t g = AddSourceText(t_, "other", "q");
  struct Case {
    SourceRange range;
    bool located;
    std::string fields;
  };
  // The end column is one past the last character: offsets 2 to 6 give columns 2 to 7. An end that
  // lies before the start, in another file or at 0 is replaced by one character from the start. A
  // report without a place keeps all its fields, with an empty path and zeros.
  const Case cases[] = {
      {{GlobalOffset(t_, f, 2), GlobalOffset(t_, f, 2)}, true, "VXA0847\tu.vexa\t1\t2\t1\t3\tm"},
      {{GlobalOffset(t_, f, 2), GlobalOffset(t_, f, 6)}, true, "VXA0847\tu.vexa\t1\t2\t1\t7\tm"},
      {{GlobalOffset(t_, f, 6), GlobalOffset(t_, f, 2)}, true, "VXA0847\tu.vexa\t1\t6\t1\t7\tm"},
      {{GlobalOffset(t_, f, 2), GlobalOffset(t_, g, 0)}, true, "VXA0847\tu.vexa\t1\t2\t1\t3\tm"},
      {{GlobalOffset(t_, f, 8), 0}, true, "VXA0847\tu.vexa\t1\t8\t1\t9\tm"},
      {{GlobalOffset(t_, f, 2), 0}, false, "VXA0847\t\t0\t0\t0\t0\tm"},
  };
  for (const Case& c : cases) EXPECT_EQ(DiagFileFields(kVXA0847, c.range, c.located, "m", &t_), c.fields);
  // The FF byte makes this text invalid UTF-8, and columns are then counted in bytes: the same x
  // is now in column 3.
  int32_t bytes = AddSourceText(t_, "b.vexa", "\xC3\xA9x\xFF");
  EXPECT_EQ(DiagFileFields(kVXA0847, SpanAt(GlobalOffset(t_, bytes, 2)), true, "a\tb\nc", &t_),
            "VXA0847\tb.vexa\t1\t3\t1\t4\ta\\tb\\nc");
  // A path may hold any byte but NUL: the ones that would break a record,
  // and the backslash that starts an escape, are written escaped, so the
  // reader gets the path back as it was.
  int32_t odd = AddSourceText(t_, "we\nird\tdir\\x\r\x01/p.vexa", "q");
  EXPECT_EQ(DiagFileFields(kVXA0847, SpanAt(GlobalOffset(t_, odd, 0)), true, "in \\x\x1f", &t_),
            "VXA0847\twe\\nird\\tdir\\\\x\\r\\x01/p.vexa\t1\t1\t1\t2\tin \\\\x\\x1F");
  Diagnostic d = At(f, 0, 0, "m");
  // The note gets a record of its own after the main one, with its own place and the id of row
  // 549.
  d.notes.push_back(RelatedNote{549, SpanAt(GlobalOffset(t_, g, 0)), "n"});
  EXPECT_EQ(DiagFileRecord(d, &t_), "error\tVXA0847\tu.vexa\t1\t1\t1\t2\tm\nrelated\tVXA0903\tother\t1\t1\t1\t2\tn\n");
  EXPECT_EQ(DiagFileHeader() + DiagFileEnd(0, 0, 2), "vexa-diagnostics\t1\nend\t0\t0\t2\n");
}

}  // namespace diag_test
}  // namespace vexa
