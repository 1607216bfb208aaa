/*
 * Pins down the helpers behind the debugger's views: cutting long arrays into groups, sorting
 * rows, noticing changed values, remembering expanded rows, finding the expression at the caret
 * and recognising permission errors. The sort, change and expansion checks each carry one state
 * object through a series of calls, so their order matters. The caret checks run from tables;
 * those that need the lines above hand the helper a callback that fetches a line by its zero-based
 * number.
 */
#include "debugger/view_helpers.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace vx {
namespace view_helpers_test {

// The group size is the smallest power of 100 that leaves at most 100 groups, and 0 means no
// grouping. 10000 elements make 100 groups of 100; one more element moves the size up to 10000,
// which leaves 2 groups. For INT64_MAX a size of 10^16 would still leave 922 groups, so it becomes
// 10^18.
TEST(ViewHelpers, ElementGroups) {
  EXPECT_EQ(ElementGroupSize(100), 0);
  EXPECT_EQ(ElementGroupSize(101), 100);
  EXPECT_EQ(ElementGroupSize(10000), 100);
  EXPECT_EQ(ElementGroupSize(10001), 10000);
  EXPECT_EQ(ElementGroupSize(1000000), 10000);
  EXPECT_EQ(ElementGroupSize(INT64_MAX), 1000000000000000000LL);
  int64_t first, last;
  // Group 2 starts at 1 + 2 * 100 = 201 and is cut off at 250 instead of running to 300. Group 3
  // would start at 301, past the end, so it is refused and `last` is set to -1.
  ASSERT_TRUE(ElementGroupRange(1, 250, 100, 2, first, last));
  EXPECT_EQ(first, 201);
  EXPECT_EQ(last, 250);
  ASSERT_TRUE(ElementGroupRange(1, 250, 100, 0, first, last));
  EXPECT_EQ(last, 100);
  EXPECT_FALSE(ElementGroupRange(1, 250, 100, 3, first, last));
  EXPECT_EQ(last, -1);
  // Multiplying this group index by 100 would not fit in 64 bits, so the range check has to come
  // before the multiplication.
  EXPECT_FALSE(ElementGroupRange(0, INT64_MAX, 100, INT64_MAX, first, last));  // no overflow
}

TEST(ViewHelpers, SortingTrackingExpanding) {
  EXPECT_TRUE(TextComesBefore(u"abc", u"ABD", false));
  // Texts equal but for letter case come before each other in neither direction. Sorting needs
  // that strict order, with the last argument set as well.
  EXPECT_FALSE(TextComesBefore(u"abc", u"ABC", false));
  EXPECT_FALSE(TextComesBefore(u"abc", u"ABC", true));
  EXPECT_TRUE(TextComesBefore(u"ab", u"ABC", false));
  SortState s;
  // Toggling the column already sorted by flips its direction; choosing another column starts it
  // ascending again.
  ToggleSortColumn(s, 0);
  EXPECT_TRUE(s.Descending);
  ToggleSortColumn(s, 2);
  EXPECT_EQ(s.Column, 2);
  EXPECT_FALSE(s.Descending);

  ValueChangeTracker t;
  // A name seen for the first time is no change, and an empty name is not tracked. Values are
  // compared with those of the last commit, and names by exact case: "X" is new here although "x"
  // has a committed value.
  EXPECT_FALSE(TrackValueChange(t, u"x", u"1"));
  EXPECT_FALSE(TrackValueChange(t, u"", u"1"));
  CommitValueChanges(t);
  EXPECT_TRUE(TrackValueChange(t, u"x", u"2"));
  EXPECT_FALSE(TrackValueChange(t, u"X", u"2"));

  ExpandedState e;
  AddExpandedKey(e, u"a");
  // Neither the repeated key nor the empty one is stored, hence the size of 1.
  AddExpandedKey(e, u"a");
  AddExpandedKey(e, u"");
  EXPECT_EQ(e.Keys.size(), 1u);
  EXPECT_TRUE(IsExpandedKey(e, u"a"));
  EXPECT_FALSE(IsExpandedKey(e, u"A"));
  e.TopRow = 4;
  ClearExpandedState(e);
  EXPECT_TRUE(e.Keys.empty());
  EXPECT_EQ(e.TopRow, 0);
}

TEST(ViewHelpers, ExpressionAtCaretAndPermission) {
  // The result runs from the start of the member chain to the end of the word the caret is in:
  // column 9 falls in "item" and gives rec.item, without the count after it.
  const std::u16string line = u"x = rec.item.count + 1";
  struct Case {
    std::u16string line;
    int32_t column;
    std::u16string expr;
  } cases[] = {
      {line, 9, u"rec.item"}, {line, 15, u"rec.item.count"}, {line, 2, u""}, {line, 20, u""},
      {line, 99, u""},        {u"x2", 2, u"x2"},             {u"3.5", 1, u""}, {u"3.5", 3, u""},
      {u".a", 2, u"a"},
      // A member after an element or through a pointer is that member,
      // never a variable that happens to share its name.
      {u"Print s.Corners(2).Y", 20, u"s.Corners(2).Y"},
      {u"Print s.Corners(2).Y", 10, u"s.Corners"},
      {u"m(i, j(1)).x = 0", 12, u"m(i, j(1)).x"},
      {u"q = a(\")\").b", 12, u"a(\")\").b"},
      {u"p->next->val", 12, u"p->next->val"},
      {u"v = g[1].w", 10, u"g[1].w"},
      {u"(a).b", 5, u""},
      {u"x = (1).b", 9, u""},
      {u"x = a).b", 8, u""},
  };
  // Going back over brackets must pair them and skip quoted text: in a(")").b the quoted bracket
  // closes nothing. A chain that starts with a bracketed value, or has an unpaired bracket, gives
  // an empty expression.
  for (const auto& c : cases) EXPECT_EQ(ExpressionAtCaret(c.line, c.column), c.expr) << c.column;
  // A member written with a lone "." is the With block's object's.
  const std::vector<std::u16string> text = {
      u"Sub Main()",                 // 0
      u"  With pts(2)   ' the second",  // 1
      u"    Print .Y; Y",            // 2
      u"    WITH .Inner",            // 3
      u"      .Z = 1",               // 4
      u"    End With",               // 5
      u"    .X = 2: Print .X",       // 6
      u"  End With",                 // 7
      u"  .W = 3",                   // 8
      u"End Sub",                    // 9
      u"Sub Other()",                // 10
      u"  .V = 4",                   // 11
      u"End Sub",                    // 12
      u"Sub Third()",                // 13
      u"  With a",                   // 14
      u"    With b: .X = 1: End With",  // 15
      u"    .Y = 2",                 // 16
      u"    .Z = 3: End With",       // 17
      u"  .W = 4",                   // 18
      u"End Sub",                    // 19
      u"With s: .Q = 1",             // 20
  };
  // The index is not checked, so the search may only ask for lines that exist; it has to stop at
  // the start of the procedure or of the text.
  auto lineAt = [&](int64_t l) { return text[static_cast<size_t>(l)]; };
  struct InText {
    int64_t line;
    int32_t column;
    std::u16string expr;
  } inText[] = {
      {2, 12, u"pts(2).Y"},      {2, 15, u"Y"},         {4, 8, u"pts(2).Inner.Z"}, {6, 6, u"pts(2).X"},
      {6, 20, u"pts(2).X"},      {8, 4, u""},           {11, 4, u""},              {20, 10, u"s.Q"},
      {3, 12, u"pts(2).Inner"},
      // A With block opened and closed on one line, and one closed after
      // another statement, hold no line below them.
      {15, 14, u"b.X"},          {16, 6, u"a.Y"},       {17, 6, u"a.Z"},           {18, 4, u""},
  };
  for (const auto& c : inText)
    EXPECT_EQ(ExpressionAtCaretInText(text[static_cast<size_t>(c.line)], c.column, lineAt, c.line), c.expr)
        << c.line << ":" << c.column;
  EXPECT_TRUE(IsDebugPermissionError("Operation NOT Allowed To Attach"));
  EXPECT_TRUE(IsDebugPermissionError("no permission to debug it"));
  EXPECT_FALSE(IsDebugPermissionError("no such file"));
}


// "End With" and "End Sub" written with a run of blanks or a tab between
// their words end their blocks as well: the lines below them are in no
// With block, or in the one around.
TEST(ViewHelpers, BlockEndsWrittenWithOddBlanks) {
  const std::vector<std::u16string> text = {
      u"Sub Main()",          // 0
      u"  With s",            // 1
      u"    With .Origin",    // 2
      u"      .Y = 1",        // 3
      u"    End\tWith",       // 4
      u"    .X = 2",          // 5
      u"    WITH t",          // 6
      u"    END   WITH",      // 7
      u"    .Z = 3",          // 8
      u"  End  With",         // 9
      u"  .W = 4",            // 10
      u"End Sub",             // 11
      u"Sub Other()",         // 12
      u"  With u",            // 13
      u"End \t Sub",          // 14
      u"Sub Third()",         // 15
      u"  .V = 5",            // 16
      u"End Sub",             // 17
  };
  auto lineAt = [&](int64_t l) { return text[static_cast<size_t>(l)]; };
  const struct {
    int64_t line;
    int32_t column;
    std::u16string expr;
  } cases[] = {
      {3, 8, u"s.Origin.Y"}, {5, 6, u"s.X"}, {8, 6, u"s.Z"}, {10, 4, u""}, {16, 4, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpressionAtCaretInText(text[static_cast<size_t>(c.line)], c.column, lineAt, c.line), c.expr)
        << U8(text[static_cast<size_t>(c.line)]);
}

}  // namespace view_helpers_test
}  // namespace vx
