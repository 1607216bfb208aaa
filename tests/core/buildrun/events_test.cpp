/*
 * Checks the texts a build exchanges with the IDE: JSON event lines, the tab-separated diagnostics
 * file, the build summary and the project's target settings. Progress tests feed event lines one
 * by one into a BuildProgress whose counters carry over between calls, while the output path and
 * kind are picked from a whole transcript. Diagnostics tests parse literal bytes, unwrap the
 * result and compare fields; the summary test fills the same structure by hand. Target tests parse
 * a project text once, then pass the parsed target as the baseline and an edited copy as the
 * wanted state.
 */
#include "core/buildrun/events.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "core/buildrun/summary.h"
#include "core/buildrun/target.h"

namespace vx {
namespace events_test {

// A wrong alternative is recorded as a non-fatal failure and yields an empty DiagnosticsFile, so
// the calling test goes on. Tests that index into the diagnostics therefore assert the size first.
DiagnosticsFile Read(const DiagnosticsRead& r) {
  EXPECT_TRUE(std::holds_alternative<DiagnosticsFile>(r));
  return std::holds_alternative<DiagnosticsFile>(r) ? std::get<DiagnosticsFile>(r) : DiagnosticsFile{};
}

TEST(BuildEvents, FieldsProgressAndOutputPath) {
  const std::u16string line = u"{\"event\":\"unit\",\"unit\":\"a\\\"b\\u00e9\",\"n\": -12x}";
  EXPECT_TRUE(IsBuildEvent(line));
  // One leading space disqualifies the line: an event has to begin in the first column, which is
  // what keeps a program's own output apart from events.
  EXPECT_FALSE(IsBuildEvent(u" {\"event\":\"unit\"}"));
  EXPECT_EQ(JsonStringField(line, u"unit"), u"a\"b\u00e9");
  EXPECT_EQ(JsonIntField(line, u"n"), -12);
  // A missing number reads as -1, so a caller cannot tell it from a field that really holds -1.
  EXPECT_EQ(JsonIntField(line, u"missing"), -1);
  // A string cut off before its closing quote gives what is there instead of failing.
  EXPECT_EQ(JsonStringField(u"{\"event\":\"x\",\"p\":\"open", u"p"), u"open");

  BuildProgress p;
  // The return value is true for the unit events and false for the plan events, although a plan
  // changes unitsTotal. A unit that arrives before the plan is accepted while the total is still
  // 0.
  EXPECT_TRUE(ReadBuildEvent(p, u"{\"event\":\"unit\",\"unit\":\"early\"}"));
  EXPECT_EQ(p.unitsTotal, 0);
  EXPECT_FALSE(ReadBuildEvent(p, u"{\"event\":\"plan\",\"units\":5}"));
  EXPECT_EQ(p.unitsTotal, 5);
  EXPECT_TRUE(ReadBuildEvent(p, u"{\"event\":\"unit\",\"unit\":\"m\"}"));
  EXPECT_TRUE(ReadBuildEvent(p, u"{\"event\":\"unit\",\"unit\":\"n\"}"));
  // Counts early, m and n: the plan in between sets the total to 5 but does not reset the units
  // already done.
  EXPECT_EQ(p.unitsDone, 3);
  EXPECT_EQ(p.unitName, u"n");
  // A plan without units overwrites the earlier 5 with the -1 of a missing field, so unitsTotal
  // can be negative.
  EXPECT_FALSE(ReadBuildEvent(p, u"{\"event\":\"plan\"}"));
  EXPECT_EQ(p.unitsTotal, -1);

  const std::u16string transcript =
      u"{\"event\":\"artifact\",\"path\":\"/a1\"}\n"
      u"{\"event\":\"copy\",\"path\":\"/c1\"}\n"
      u"{\"event\":\"artifact\",\"path\":\"/a2\"}\n"
      u"{\"event\":\"copy\",\"path\":\"/c2\"}\n";
  // Copy events outrank artifacts, and the first copy wins: /c1 is chosen although /a2 and /c2
  // come later.
  EXPECT_EQ(BuildOutputPath(transcript), u"/c1");
  // With no copy the rule turns round and the last artifact wins. The final line counts even
  // without a line feed at its end.
  EXPECT_EQ(BuildOutputPath(u"{\"event\":\"artifact\",\"path\":\"/a1\"}\n{\"event\":\"artifact\",\"path\":\"/a2\"}"),
            u"/a2");
  // A program's own output that merely contains an event never names the program.
  EXPECT_EQ(BuildOutputPath(u"note {\"event\":\"copy\",\"path\":\"/evil\"}\n{\"event\":\"artifact\",\"path\":\"/a\"}\n"),
            u"/a");
}

// The kind of what a build made is that of its last artifact; a line of the
// program's own that looks like one does not count.
TEST(BuildEvents, ArtifactKind) {
  EXPECT_EQ(BuildArtifactKind(u""), u"");
  EXPECT_EQ(BuildArtifactKind(u"{\"event\":\"artifact\",\"kind\":\"exe\",\"path\":\"/a\"}\n"
                              u"{\"event\":\"artifact\",\"kind\":\"dll\",\"path\":\"/libb.so\"}\n"),
            u"dll");
  EXPECT_EQ(BuildArtifactKind(u"{\"event\":\"artifact\",\"kind\":\"lib\",\"path\":\"/libc.a\"}\n"
                              u"says {\"event\":\"artifact\",\"kind\":\"exe\",\"path\":\"/x\"}\n"),
            u"lib");
}

TEST(DiagnosticsFile, HeaderVersionsAndTotals) {
  EXPECT_TRUE(std::holds_alternative<NotDiagnosticsFile>(ReadDiagnosticsFile("")));
  EXPECT_TRUE(std::holds_alternative<NotDiagnosticsFile>(ReadDiagnosticsFile("\n\n")));
  // A well-formed header with another number is a result of its own that carries the number, so it
  // can be reported differently from a file of some other kind.
  auto v2 = ReadDiagnosticsFile("vexa-diagnostics\t2\n");
  ASSERT_TRUE(std::holds_alternative<UnsupportedVersion>(v2));
  EXPECT_EQ(std::get<UnsupportedVersion>(v2).version, 2);
  // The version must be digits to the end of its field: 1a and an empty field make the whole text
  // no diagnostics file. A byte order mark in front of the header has the same effect.
  EXPECT_TRUE(std::holds_alternative<NotDiagnosticsFile>(ReadDiagnosticsFile("vexa-diagnostics\t1a\n")));
  EXPECT_TRUE(std::holds_alternative<NotDiagnosticsFile>(ReadDiagnosticsFile("vexa-diagnostics\t\n")));
  EXPECT_TRUE(std::holds_alternative<NotDiagnosticsFile>(ReadDiagnosticsFile("\xEF\xBB\xBFvexa-diagnostics\t1\n")));

  // Blank lines before the header, CRLF endings and an extra header field are all tolerated.
  // Totals of zero still set hasTotals, which is how they differ from an absent end record.
  const DiagnosticsFile f = Read(ReadDiagnosticsFile("\r\n\nvexa-diagnostics\t1\textra\r\nend\t0\t0\t0\n"));
  EXPECT_TRUE(f.hasTotals);
  EXPECT_EQ(f.version, 1);
  EXPECT_TRUE(f.diagnostics.empty());

  // One unreadable number voids the whole end record. It does not stop the reading, as the next
  // case shows: the later, complete end record supplies 2 errors, 3 warnings and exit status 4.
  const DiagnosticsFile g = Read(ReadDiagnosticsFile("vexa-diagnostics\t1\nend\t1\tx\t0\n"));
  EXPECT_FALSE(g.hasTotals);
  const DiagnosticsFile h = Read(ReadDiagnosticsFile("vexa-diagnostics\t1\nend\t1\tx\t0\nend\t2\t3\t4\n"));
  EXPECT_TRUE(h.hasTotals);
  EXPECT_EQ(h.totalErrors, 2);
  EXPECT_EQ(h.totalWarnings, 3);
  EXPECT_EQ(h.exitStatus, 4);
}

TEST(DiagnosticsFile, RecordsLocationsAndParents) {
  // A record has eight tab-separated fields: kind, code, path, line, column, end line, end column
  // and message. Of the eight records below, the short one and the unknown kind are dropped, so
  // six remain and indexes count only those.
  const DiagnosticsFile f = Read(ReadDiagnosticsFile(
      "vexa-diagnostics\t1\n"
      "related\tVXA0001\tsrc/a.vx\t1\t1\t1\t2\tlonely note\n"
      "error\tVXA0002\tsrc/a.vx\t3\t4\t3\t9\tbad thing\n"
      "error\tVXA0003\tsrc/a.vx\t3\t4\t3\n"  // 6 fields: skipped
      "warning\tVXA0004\tsrc/b.vx\t0\t4\t3\t9\tno line\tninth\n"
      "error\tVXA0005\tsrc/b.vx\t1234567890\t4\t3\t9\tten digits\n"
      "error\tVXA0006\t\t3\t4\t3\t9\tno path\n"
      "related\tVXA0007\tsrc/a.vx\t5\t1\t5\t\tsee here\n"
      "bogus\tline\n"));
  ASSERT_EQ(f.diagnostics.size(), 6u);
  // No error or warning precedes this note, so it has no parent.
  EXPECT_EQ(f.diagnostics[0].parent, -1);
  EXPECT_EQ(f.diagnostics[1].path, u"src/a.vx");
  EXPECT_EQ(f.diagnostics[1].endColumn, 9);
  // The ninth field is dropped, not joined to the message.
  EXPECT_EQ(f.diagnostics[2].message, u"no line");
  // A line of 0 clears the whole location: path and column are emptied too, although the record
  // gave src/b.vx and 4.
  EXPECT_EQ(f.diagnostics[2].path, u"");
  EXPECT_EQ(f.diagnostics[2].column, 0);
  // 1234567890 would fit a 32-bit int, yet it is refused and the location is cleared, while the
  // record itself is kept.
  EXPECT_EQ(f.diagnostics[3].line, 0);
  EXPECT_EQ(f.diagnostics[4].code, u"VXA0006");
  // The parent is an index into the kept diagnostics: 4 is VXA0006, the nearest error before the
  // note.
  EXPECT_EQ(f.diagnostics[5].parent, 4);
  EXPECT_EQ(f.diagnostics[5].line, 0);  // empty end column clears the location
  EXPECT_EQ(U8(DiagnosticText(f.diagnostics[1])), "error VXA0002: bad thing");
  EXPECT_EQ(U8(DiagnosticText(f.diagnostics[5])), "    note: see here");
  EXPECT_EQ(DiagnosticKindName(kDiagRemark), u"remark");
  EXPECT_EQ(DiagnosticKindName(kDiagRelated), u"note");
  // Bytes that are not valid UTF-8 are read as Latin-1, so E9 becomes é. A byte order mark inside
  // a field is kept as a character.
  EXPECT_EQ(DecodeFieldText("caf\xE9"), u"caf\u00e9");
  EXPECT_EQ(DecodeFieldText("\xEF\xBB\xBFx"), u"\uFEFFx");
}

// The compiler escapes the bytes of a path or message that would break a
// record (and the backslash itself): the reader gives them back, so a
// diagnostic in a file whose name holds a line feed still names that file.
TEST(DiagnosticsFile, EscapedPathsAndMessagesComeBackWhole) {
  const DiagnosticsFile f = Read(ReadDiagnosticsFile(
      "vexa-diagnostics\t1\n"
      "error\tVXA0001\twe\\nird\\tdir\\\\x\\r\\x01/p.vexa\t2\t1\t2\t3\tin \\\\x\\x1F\n"
      "warning\tVXA0002\tplain\\q\\x4\\xZZ\\\t1\t1\t1\t2\tend\\\n"
      "end\t1\t1\t1\n"));
  ASSERT_EQ(f.diagnostics.size(), 2u);
  EXPECT_EQ(U8(f.diagnostics[0].path), "we\nird\tdir\\x\r\x01/p.vexa");
  EXPECT_EQ(f.diagnostics[0].line, 2);
  // The escaped backslash is consumed as a pair, so the x after it stays a plain letter; only the
  // second backslash starts a hex escape.
  EXPECT_EQ(U8(f.diagnostics[0].message), "in \\x\x1f");
  // A backslash before anything else, or at the end, is kept as written.
  EXPECT_EQ(U8(f.diagnostics[1].path), "plain\\q\\x4\\xZZ\\");
  EXPECT_EQ(U8(f.diagnostics[1].message), "end\\");
  // Decoding is a single pass from left to right: the backslash produced by the first pair does
  // not join the n to make a line feed.
  EXPECT_EQ(UnescapeFieldBytes("a\\\\n"), "a\\n");
}

// A path that is not UTF-8 (a Latin-1 file name) names the file it is, as
// the open buffer of that file holds its path, so the marks and the
// Results row find it; the message keeps its own reading of such bytes.
TEST(DiagnosticsFile, APathThatIsNotUtf8NamesItsFile) {
  const DiagnosticsFile f = Read(ReadDiagnosticsFile(
      "vexa-diagnostics\t1\n"
      "error\tVXA0001\t/home/u/caf\xE9.vexa\t2\t1\t2\t3\tcaf\xE9\n"
      "end\t1\t0\t1\n"));
  ASSERT_EQ(f.diagnostics.size(), 1u);
  EXPECT_EQ(f.diagnostics[0].path, PathFromNative("/home/u/caf\xE9.vexa"));
  // The single byte E9 survives the round trip. The decoded é of the message would come out as two
  // UTF-8 bytes and name another file.
  EXPECT_EQ(U8(f.diagnostics[0].path), "/home/u/caf\xE9.vexa");
  EXPECT_EQ(f.diagnostics[0].message, u"caf\u00e9");
}

TEST(BuildSummary, CountsAndTexts) {
  // A failed build that left no diagnostics file must not show zero errors, so one is made up and
  // the Log is brought forward.
  DiagnosticCounts c = CountDiagnostics(nullptr, false, 3);
  EXPECT_EQ(c.errors, 1);
  EXPECT_TRUE(c.synthesized && c.showLog);

  DiagnosticsFile f;
  f.diagnostics.resize(2);
  f.diagnostics[0].kind = kDiagWarning;
  f.diagnostics[1].kind = kDiagError;
  f.diagnostics[1].line = 4;
  c = CountDiagnostics(&f, true, 0);
  EXPECT_EQ(c.errors, 1);
  EXPECT_EQ(c.warnings, 1);
  // firstError is an index, not a count: the warning sits at 0 and the error at 1.
  EXPECT_EQ(c.firstError, 1);
  EXPECT_FALSE(c.showLog);
  // Once totals are present they win over counting the list: 2 is reported although only one error
  // is in it.
  f.hasTotals = true;
  f.totalErrors = 2;
  EXPECT_EQ(CountDiagnostics(&f, true, 0).errors, 2);
  f.diagnostics[1].line = 0;
  EXPECT_TRUE(CountDiagnostics(&f, true, 0).showLog);

  EXPECT_EQ(SizeText(0), u"0 KB");
  EXPECT_EQ(SizeText(1), u"1 KB");
  // Sizes round up to whole KB, so one byte is 1 KB and only zero is 0 KB. 1234567 / 1024 is about
  // 1205.6, which gives 1,206.
  EXPECT_EQ(SizeText(1234567), u"1,206 KB");
  EXPECT_EQ(U8(BuildSummary(true, 0, 0, u"/s/a.vx", u"/s/a", 1536, 2345, u"2026-01-02 03:04:05")),
            "Successful Compile (Errors 0 Warnings 0)\n\nPrimary Source: /s/a.vx\n"
            "Target Compilation: /s/a (2 KB, 1536 bytes)\nCompile Time: 2.3 seconds (2026-01-02 03:04:05)\n");
  // Without a program the Target Compilation line is left out, and a negative duration is shown as
  // 0.0.
  EXPECT_EQ(U8(BuildSummary(false, 1, 0, u"/s/a.vx", u"", -1, -5, u"t")),
            "Failed Compile (Errors 1 Warnings 0)\n\nPrimary Source: /s/a.vx\nCompile Time: 0.0 seconds (t)\n");
  // 19 is the length of a text such as 2026-01-02 03:04:05.
  EXPECT_EQ(NowText().size(), 19u);
  // Each IDE process has its own diagnostics file.
  EXPECT_NE(DiagnosticsFilePath("/c").find(std::to_string(::getpid())), std::string::npos);
}

TEST(ProjectTargetFile, ReadsFirstTargetAndWritesOnlyChanges) {
  const std::u16string text =
      u"[package]\nname = 'p'\n\n# the program\n[target.app]\nmain = 'a.vx'\noutput = 'out'\n"
      u"options = ['-g', 'a b']\ncopy_to = ['x', 'y']\n[target.app.windows]\nresources = ['RESOURCE.RC']\n"
      u"[target.second]\nmain = 'b.vx'\n[run]\ncommand_line = '-v'\n";
  auto r = build::ReadProjectTarget(text);
  ASSERT_TRUE(r.Ok());
  // A reference into r, so r has to outlive t.
  const build::ProjectTarget& t = r.Value();
  EXPECT_EQ(t.name, u"app");
  EXPECT_EQ(t.output, u"out");
  // The option holding a space is quoted when the list is joined, since otherwise it would read as
  // two. The copy_to entries are joined with semicolons instead.
  EXPECT_EQ(U8(t.options), "-g \"a b\"");
  EXPECT_EQ(t.copyTo, u"x;y");
  EXPECT_EQ(t.commandLine, u"-v");
  EXPECT_TRUE(t.hasResourceFile);
  // With equal before and after values the text comes back byte for byte, comments and blank lines
  // included.
  EXPECT_EQ(build::ApplyTargetChanges(text, t, t), text);

  build::ProjectTarget e = t;
  // An empty value removes the key itself. Only the first target has an output key, so searching
  // the whole text for it is enough.
  e.output = u"";
  // Parts are trimmed and blank ones dropped, which leaves a and b.
  e.copyTo = u" a ; ;b ";
  // A TOML literal string cannot hold a single quote, so this value has to be written in double
  // quotes.
  e.commandLine = u"it's";
  const std::u16string changed = build::ApplyTargetChanges(text, t, e);
  EXPECT_EQ(changed.find(u"output ="), std::u16string::npos);
  EXPECT_NE(changed.find(u"copy_to = ['a', 'b']"), std::u16string::npos) << U8(changed);
  EXPECT_NE(changed.find(u"command_line = \"it's\""), std::u16string::npos) << U8(changed);
  EXPECT_NE(changed.find(u"# the program"), std::u16string::npos);

  // A valid file with no target is a failure with its own message, not an empty target.
  EXPECT_EQ(build::ReadProjectTarget(u"[package]\nname='x'\n").Failure(), u"no [target.<name>]: no program to build");
  EXPECT_FALSE(build::ReadProjectTarget(u"[[[").Ok());
}

TEST(ProjectTargetFile, ResourceAndManifestTexts) {
  EXPECT_EQ(U8(build::ResourceFileText()).substr(0, 30), "/* The project's resource file");
  // The name goes into both an XML attribute and an element, so its angle brackets and ampersand
  // must be escaped in each place.
  const std::u16string m = build::ManifestText(u"My <App> & Co");
  EXPECT_NE(m.find(u"name=\"My &lt;App&gt; &amp; Co\" type=\"win32\"/>\r\n"), std::u16string::npos);
  EXPECT_NE(m.find(u"   <description>My &lt;App&gt; &amp; Co</description>\r\n"), std::u16string::npos);
  size_t lines = 0;
  // Stepping by 2 moves past the pair just found. Only CRLF is counted, so a line ended by a bare
  // line feed would lower the total.
  for (size_t at = m.find(u"\r\n"); at != std::u16string::npos; at = m.find(u"\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 30u);
  EXPECT_NE(m.find(u"\r\n                           processorArchitecture=\"*\" publicKeyToken"), std::u16string::npos);
}

}  // namespace events_test
}  // namespace vx
