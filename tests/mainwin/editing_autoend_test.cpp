// Automatic indentation and block ends: what the finished line (and the
// lines around it) make of the new line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "mainwin/editing.h"

namespace editing_autoend_test {

using namespace vx;

// One row of the table: a document as it stands once Enter has split it, and what the analysis
// must answer for the new line. An empty blockEnd means that no closing line is wanted, either
// because the line opens no block or because its block is already closed.
struct Case {
  const char* name;
  // Lines come without their line ends. The new blank line normally follows the finished one, but
  // rows about continuation marks show that the finished line may also be the last.
  std::vector<std::u16string> lines;
  // Counted from 0. It may lie outside the lines: 3 with a single line must give two empty
  // answers.
  int32_t line;  // the line Enter finished
  // Both texts carry their full leading blanks, not just what is added. For "\t  sub f()" the
  // indent is the line's tab and two blanks plus four more, while the closer repeats the tab and
  // two blanks only.
  std::u16string indent, blockEnd;
};

// The expected indents hold for a unit of four blanks with both switches on, as the loop below
// passes them. Rows with lines further down test the search for an existing closer. Below "For i",
// the pair "For j" and "Next j" cancels out, so a "next" is still wanted, but "Next j, i" closes
// both loops and none is added. An "end sub" met while looking for "end if" shows that the if is
// still open.
const Case kCases[] = {
    {"sub on an empty document", {u"sub f()", u""}, 0, u"    ", u"end sub"},
    {"keeps the line's blanks", {u"\t  sub f()", u""}, 0, u"\t      ", u"\t  end sub"},
    {"single-line if", {u"If x Then y = 1", u""}, 0, u"", u""},
    {"if with a comment after then", {u"If x Then ' check", u""}, 0, u"    ", u"end if"},
    {"the inserted text is lower case", {u"WHILE running", u""}, 0, u"    ", u"wend"},
    {"for closed further down", {u"For i = 1 To 10", u"", u"Next"}, 0, u"    ", u""},
    {"for with only a nested pair below", {u"For i = 1 To 10", u"", u"  For j = 1 To 2", u"  Next j"}, 0, u"    ",
     u"next"},
    {"an enclosing closer of another block decides", {u"sub f()", u"  if a then", u"", u"end sub"}, 1, u"      ",
     u"  end if"},
    {"method declaration inside an interface", {u"Interface IShape", u"  Sub Area()", u"", u"End Interface"}, 1,
     u"  ", u""},
    {"declare sub", {u"Declare Sub f()", u""}, 0, u"", u""},
    {"exit sub", {u"  Exit Sub", u""}, 0, u"  ", u""},
    {"type alias", {u"Type Handle As Integer", u""}, 0, u"", u""},
    {"function result assignment", {u"Function = 5", u""}, 0, u"", u""},
    {"private type alias", {u"Private Type T As Long", u""}, 0, u"", u""},
    {"private sub opens", {u"Private Sub g()", u""}, 0, u"    ", u"end sub"},
    {"public something else", {u"Public x As Long", u""}, 0, u"", u""},
    {"else indents only", {u"Else", u""}, 0, u"    ", u""},
    {"elseif indents only", {u"ElseIf c Then", u""}, 0, u"    ", u""},
    {"case indents only", {u"  Case 1", u""}, 0, u"      ", u""},
    {"apostrophe inside a string", {u"If s = \"it's\" Then", u""}, 0, u"    ", u"end if"},
    {"rem line", {u"  REM sub f()", u""}, 0, u"  ", u""},
    {"preprocessor line", {u"#if x", u""}, 0, u"", u""},
    {"class needs its name", {u"Class Shape", u""}, 0, u"    ", u"end class"},
    {"class as a word", {u"Class As Long", u""}, 0, u"", u""},
    {"type with a bracket and few words", {u"Type <T>", u""}, 0, u"", u""},
    {"generic type with a name", {u"Type List<T>", u""}, 0, u"    ", u"end type"},
    {"closing line", {u"  End Sub", u""}, 0, u"  ", u""},
    {"index outside the lines", {u"sub f()"}, 3, u"", u""},
    {"then inside a string of a single-line if", {u"If x Then Print \"now then\"", u""}, 0, u"", u""},
    {"an opener inside a string", {u"Print \"sub f\"", u""}, 0, u"", u""},
    {"an if continued onto the next line", {u"  If a And _", u"  b Then", u""}, 1, u"      ", u"  end if"},
    {"an if continued over three lines", {u"If a _", u"And b _  ' why", u"Then", u""}, 2, u"    ", u"end if"},
    {"the closing line waits for the statement's end", {u"Sub f(a As Long, _", u""}, 0, u"    ", u""},
    {"a continued header closed below", {u"Sub f(a As Long, _", u"b As Long)", u"", u"end sub"}, 1, u"    ",
     u""},
    {"a name ending in an underscore continues nothing", {u"x = a_", u"If b Then"}, 1, u"    ", u"end if"},
    {"a for closed on its own line", {u"For i = 1 To 3 : Print i : Next", u""}, 0, u"", u""},
    {"a do closed on its own line", {u"  Do: x += 1: Loop Until x > 3", u""}, 0, u"  ", u""},
    {"a nested pair on the line leaves the block open", {u"For i = 1 To 3 : For j = 1 To 2 : Next", u""}, 0,
     u"    ", u"next"},
    {"a colon in a string", {u"While s <> \":Wend\"", u""}, 0, u"    ", u"wend"},
    {"a one-line block below leaves the closer below to the block",
     {u"For i = 1 To 3", u"", u"For j = 1 To 2 : Next", u"Next"}, 0, u"    ", u""},
    {"a next naming two counters closes the block too",
     {u"For i = 1 To 3", u"", u"  For j = 1 To 2", u"  Next j, i"}, 0, u"    ", u""},
    {"a next naming one counter closes the inner loop only",
     {u"For i = 1 To 3", u"", u"  For j = 1 To 2", u"  Next j ' i, j"}, 0, u"    ", u"next"},
    {"a mark ending a rem line continues nothing", {u"Rem see below _", u"If b Then"}, 1, u"    ", u"end if"},
    {"a mark inside a comment continues nothing", {u"If a Then ' _", u"b = 1", u""}, 1, u"", u""},
};

TEST(AutoEnd, IndentAndBlockEndFollowTheFinishedLine) {
  for (const Case& c : kCases) {
    // The checks in the loop do not stop it, so a failing row is reported by its name and the
    // later rows still run.
    SCOPED_TRACE(c.name);
    // The two flags are auto indent, then block ends; the switches test below tells them apart.
    const AutoEndResult r = AutoEnd_Analyze(c.lines, c.line, u"    ", true, true);
    EXPECT_EQ(U8(r.Indent), U8(c.indent));
    EXPECT_EQ(U8(r.BlockEnd), U8(c.blockEnd));
  }
}

TEST(AutoEnd, SwitchesAndTheIndentUnit) {
  // The two leading blanks let the checks tell copied indentation from the added unit.
  const std::vector<std::u16string> lines = {u"  sub f()", u""};
  AutoEndResult r = AutoEnd_Analyze(lines, 0, u"\t", true, false);
  // The line's own blanks are kept as they are and the tab is appended after them, with no
  // conversion between the two.
  EXPECT_EQ(r.Indent, u"  \t");
  EXPECT_EQ(r.BlockEnd, u"");
  r = AutoEnd_Analyze(lines, 0, u"\t", false, true);
  // Switching auto indent off drops the copied blanks too, not only the extra unit.
  EXPECT_EQ(r.Indent, u"");
  EXPECT_EQ(r.BlockEnd, u"end sub") << "without auto indent the closing line has no blanks";
  r = AutoEnd_Analyze(lines, 0, u"\t", false, false);
  EXPECT_EQ(r.Indent, u"");
  EXPECT_EQ(r.BlockEnd, u"");
}

// A closer has class 3, and its row tells which kind of block it closes. Spellings of one closer
// share a row, whatever their case: "End If" and "endif" are both 0, "wend" and "End While" both
// 3.
TEST(AutoEnd, ClassifiesClosersOfEveryForm) {
  struct Closer {
    std::u16string line;
    // Written as plain numbers, so renumbering the kinds of block means changing these too.
    int32_t row;
  } closers[] = {{u"End If", 0}, {u"endif", 0}, {u"Next i", 1}, {u"wend", 3}, {u"End While", 3}, {u"Loop Until x", 4},
                 {u"end function", 5}, {u"END SUB", 6}, {u"End Interface", 18}};
  for (const Closer& c : closers) {
    SCOPED_TRACE(U8(c.line));
    const BlockLine b = ClassifyBlockLine(c.line);
    EXPECT_EQ(b.Class, 3);
    EXPECT_EQ(b.Row, c.row);
  }
  // "End" by itself names no block, so it must not count as a closer; it still differs from a line
  // without code, which has class 0.
  EXPECT_EQ(ClassifyBlockLine(u"End").Class, 1);
  EXPECT_EQ(ClassifyBlockLine(u"   ").Class, 0);
  EXPECT_EQ(ClassifyBlockLine(u"' only a comment").Class, 0);
  // A row number beyond those listed above gives an empty text, which reads as no closer.
  EXPECT_EQ(BlockEndText(19), u"");
}

}  // namespace editing_autoend_test
