/*
 * Checks the step from a pattern to a compiled mask and the functions that work on the result slot
 * by slot. Compiling yields one slot for each display character, literals included, and for dates
 * and times also parts that group the slots of a year, a month and so on; a numeric mask has
 * neither. The later tests split displays into slot values, join them again, filter single
 * characters and convert dates. The regex hooks and the last error text are global, so the
 * provider test checks them in a fixed order and clears the compile hook at the end.
 */
#include <gtest/gtest.h>

#include "mask_test_util.h"
#include "vxControls/vxMask/vxMask.h"

using namespace masktest;
namespace vm = vxMask;

namespace mask_compile_test {

struct CompileCase {
  int32_t kind;
  const char16_t* pattern;
  bool ok;
  size_t slots;
  size_t parts;
  const char* empty;  // the empty display when ok
};

// The backslash makes the next character a literal, so \00 shows as "0_", and a backslash at the
// very end is refused. Date patterns must fit their kind: a date takes no time parts, a date with
// time needs both halves, the year needs four letters, no part may come twice and the letters are
// lower case. Kinds 0 and 7 are refused whatever the pattern.
const CompileCase kCompileCases[] = {
    {vm::VXMASK_FIXED, u"(000) 000-0000", true, 14, 0, "(___) ___-____"},
    {vm::VXMASK_FIXED, u">L<??????", true, 7, 0, "_______"},
    {vm::VXMASK_FIXED, u"\\00", true, 2, 0, "0_"},
    {vm::VXMASK_FIXED, u"00\\", false, 0, 0, ""},
    {vm::VXMASK_FIXED, u"cl-./: ", false, 0, 0, ""},
    {vm::VXMASK_FIXED, u"", false, 0, 0, ""},
    {vm::VXMASK_FIXED, u"\u00e4C", true, 2, 0, "\xc3\xa4_"},
    {vm::VXMASK_NUMERIC, u"#,##0.00", true, 0, 0, ""},
    {vm::VXMASK_NUMERIC, u"abc", false, 0, 0, ""},
    {vm::VXMASK_DATE, u"yyyy-mm-dd", true, 10, 3, "____-__-__"},
    {vm::VXMASK_TIME, u"yyyy-mm-dd", false, 0, 0, ""},
    {vm::VXMASK_DATETIME, u"yyyy-mm-dd", false, 0, 0, ""},
    {vm::VXMASK_DATE, u"yy-mm-dd", false, 0, 0, ""},
    {vm::VXMASK_DATETIME, u"dd.mm.yyyy hh:nn", true, 16, 5, "__.__.____ __:__"},
    {vm::VXMASK_TIME, u"hh:nn:ss", true, 8, 3, "__:__:__"},
    {vm::VXMASK_TIME, u"hh", false, 0, 0, ""},
    {vm::VXMASK_DATE, u"yyyy-mm-dd yyyy", false, 0, 0, ""},
    {vm::VXMASK_DATE, u"YYYY-MM-DD", false, 0, 0, ""},
    {vm::VXMASK_DATE, u"", false, 0, 0, ""},
    {vm::VXMASK_DATE, u"mm/dd/yyyy hh:nn", false, 0, 0, ""},
    {vm::VXMASK_REGEX, u"[a-z]+", false, 0, 0, ""},  // no provider
    {7, u"000", false, 0, 0, ""},
    {0, u"000", false, 0, 0, ""},
};

TEST(MaskCompile, KindsAndPatterns) {
  for (const CompileCase& c : kCompileCases) {
    VXMASK m;
    // The row number comes from the address of c, so the loop variable has to remain a reference;
    // with a copy the subtraction would have no meaning.
    SCOPED_TRACE(::testing::Message() << "case #" << (&c - kCompileCases));
    EXPECT_EQ(vxMask_Compile(&m, c.kind, c.pattern), c.ok);
    EXPECT_EQ(m.Slots.size(), c.slots);
    EXPECT_EQ(m.Parts.size(), c.parts);
    EXPECT_EQ(vxMask_EmptyText(m), c.empty);
    // The mask was new, so a refused pattern leaves it without a kind.
    if (!c.ok) {
      EXPECT_EQ(m.Kind, 0);
    }
  }
}

TEST(MaskCompile, SlotDetails) {
  VXMASK m = Compiled(vm::VXMASK_FIXED, u">L<??????");
  EXPECT_EQ(m.Slots[0].Kind, 4);
  EXPECT_TRUE(m.Slots[0].Required);
  // The marks act on the slots behind them: > gives L mode 2 (upper case), < gives the rest mode 1
  // (lower case).
  EXPECT_EQ(m.Slots[0].CaseMode, 2);
  EXPECT_EQ(m.Slots[1].CaseMode, 1);
  EXPECT_FALSE(m.Slots[1].Required);

  VXMASK d = Compiled(vm::VXMASK_DATE, u"yyyy-mm-dd");
  EXPECT_EQ(d.Parts[0].Code, 1);
  EXPECT_EQ(d.Parts[0].Length, 4);
  // "yyyy-" fills slots 0 to 4, so the month starts at slot 5. Slot 4 is the literal, with kind 0
  // and its own text.
  EXPECT_EQ(d.Parts[1].FirstSlot, 5);
  EXPECT_EQ(d.Parts[2].Code, 3);
  EXPECT_EQ(d.Slots[4].Kind, 0);
  EXPECT_EQ(d.Slots[4].Text, "-");
  // Part is an index into Parts and counts from 0, while the codes checked above start at 1.
  EXPECT_EQ(d.Slots[9].Part, 2);
}

TEST(MaskCompile, FailureKeepsThePreviousMask) {
  VXMASK m = Compiled(vm::VXMASK_FIXED, u"(000) 000-0000");
  m.PromptChar = "*";
  // A refused pattern must leave kind, pattern, slots and prompt as they were, so a caller can go
  // on using the old mask.
  EXPECT_FALSE(vxMask_Compile(&m, vm::VXMASK_DATE, u"yy"));
  EXPECT_EQ(m.Kind, vm::VXMASK_FIXED);
  EXPECT_EQ(m.Pattern, u"(000) 000-0000");
  EXPECT_EQ(vxMask_EmptyText(m), "(***) ***-****");
  // Settings carry over a successful compile.
  ASSERT_TRUE(vxMask_Compile(&m, vm::VXMASK_DATE, u"dd.mm.yyyy"));
  EXPECT_EQ(vxMask_EmptyText(m), "**.**.****");
  EXPECT_FALSE(m.Number.HasDigits);
}

int32_t AcceptAll(std::u16string_view, std::u16string*) { return 1; }
// The text written here has to turn up in vxMask_LastError; the return value 0 is what refuses the
// pattern.
int32_t RefusePattern(std::u16string_view, std::u16string* error) {
  *error = u"bad pattern";
  return 0;
}

TEST(MaskCompile, RegexNeedsAProvider) {
  VXMASK m;
  EXPECT_FALSE(vxMask_Compile(&m, vm::VXMASK_REGEX, u"x+"));
  EXPECT_EQ(vxMask_LastError, u"no regex provider (vxMaskEditRegex_Enable)");
  vxMask_RegexCompile = RefusePattern;
  EXPECT_FALSE(vxMask_Compile(&m, vm::VXMASK_REGEX, u"x+"));
  EXPECT_EQ(vxMask_LastError, u"bad pattern");
  vxMask_RegexCompile = AcceptAll;
  EXPECT_TRUE(vxMask_Compile(&m, vm::VXMASK_REGEX, u"x+"));
  // A successful compile clears the error of the one before.
  EXPECT_TRUE(vxMask_LastError.empty());
  vxMask_RegexCompile = nullptr;
}

TEST(MaskSlots, SplitJoinAndValueFormats) {
  VXMASK m = Compiled(vm::VXMASK_FIXED, u"(000) 000-0000");
  std::vector<std::string> values;
  std::string shown = "(12_) 3__-____";
  // True means that the text lines up with the slots one to one. The values hold no prompts, which
  // is why JoinValues can fill the gaps with another character.
  EXPECT_TRUE(vxMask_SplitValues(m, shown, &values));
  // RAW closes the gaps, so 12_ and 3__ become 123 and the positions are lost; PROMPTS keeps all
  // ten input slots and so keeps them.
  EXPECT_EQ(vxMask_ValueText(m, shown, vm::VXMASK_FMT_RAW), "123");
  EXPECT_EQ(vxMask_ValueText(m, shown, vm::VXMASK_FMT_PROMPTS), "12_3______");
  EXPECT_EQ(vxMask_ValueText(m, shown, vm::VXMASK_FMT_LITERALS), "(12 ) 3  -    ");
  EXPECT_EQ(vxMask_ValueText(m, shown, vm::VXMASK_FMT_BOTH), shown);
  EXPECT_EQ(vxMask_JoinValues(m, values, "#"), "(12#) 3##-####");
  EXPECT_EQ(vxMask_FirstEmptyOffset(m, shown), 3);
  // With no gap left the result is the length of the display, 14.
  EXPECT_EQ(vxMask_FirstEmptyOffset(m, "(123) 456-7890"), 14);

  // One character too many does not fit: the characters are placed as if typed.
  EXPECT_FALSE(vxMask_SplitValues(m, "(123) 456-78901", &values));
  EXPECT_EQ(vxMask_JoinValues(m, values, "_"), "(123) 456-7890");
  // False does not mean that the values are unusable: they hold what could be placed.
  EXPECT_FALSE(vxMask_SplitValues(m, "12", &values));
  EXPECT_EQ(vxMask_JoinValues(m, values, "_"), "(12_) ___-____");
}

TEST(MaskSlots, SelectionTextFollowsSlots) {
  VXMASK m = Compiled(vm::VXMASK_FIXED, u"(000) 000-0000");
  std::string shown = "(123) 456-7890";
  EXPECT_EQ(vxMask_SelectionText(m, shown, 1, 4, vm::VXMASK_FMT_RAW), "123");
  EXPECT_EQ(vxMask_SelectionText(m, shown, 0, 14, vm::VXMASK_FMT_RAW), "1234567890");
  // Offsets 3 up to but not including 7 cover "3", ")", the blank and "4". A start at the end of
  // the text gives an empty string.
  EXPECT_EQ(vxMask_SelectionText(m, shown, 3, 7, vm::VXMASK_FMT_LITERALS), "3) 4");
  EXPECT_EQ(vxMask_SelectionText(m, shown, 5, 5, vm::VXMASK_FMT_BOTH), "");
  EXPECT_EQ(vxMask_SelectionText(m, shown, 14, 20, vm::VXMASK_FMT_BOTH), "");
}

TEST(MaskSlots, AcceptCharBySlotKind) {
  // Seven slots, 0 to 6: the > takes none, so the final a is slot 6 and turns b into B. Slot 9
  // does not exist and refuses the character.
  VXMASK m = Compiled(vm::VXMASK_FIXED, u"09#L&A>a");
  struct {
    int32_t slot;
    const char* ch;
    bool ok;
    const char* out;
  } cases[] = {
      {0, "5", true, "5"},  {0, " ", false, ""},  {1, " ", true, " "},  {2, "+", true, "+"},
      {2, "-", true, "-"},  {2, "x", false, ""},  {3, "q", true, "q"},  {3, "1", false, ""},
      {4, "\xc3\xa4", true, "\xc3\xa4"}, {4, "\x7f", false, ""}, {4, "\t", false, ""},
      {5, "z", true, "z"},  {5, "9", true, "9"}, {5, "-", false, ""}, {6, "b", true, "B"},
      {0, "", false, ""},   {9, "1", false, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(vxMask_AcceptChar(m, c.slot, c.ch, &out), c.ok) << c.slot << " '" << c.ch << "'";
    // The output is compared only on acceptance; what a refusal leaves in it is not fixed here.
    if (c.ok) {
      EXPECT_EQ(out, c.out);
    }
  }
  // Counts as a letter only if it is a single ASCII one, although the & slot accepts \xc3\xa4.
  EXPECT_TRUE(vxMask_IsLetter("a"));
  EXPECT_FALSE(vxMask_IsLetter("ab"));
  EXPECT_FALSE(vxMask_IsLetter("\xc3\xa4"));
}

TEST(MaskSlots, SplitCharsKeepsCutSequences) {
  // Sequences of one, two, three and four bytes, then one that lacks its last byte. The cut one
  // stays together as a fifth item, so no bytes are lost.
  std::vector<std::string> chars = vxMask_SplitChars("a\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80\xe2\x82");
  ASSERT_EQ(chars.size(), 5u);
  EXPECT_EQ(chars[1], "\xc3\xa4");
  EXPECT_EQ(chars[3], "\xf0\x9f\x98\x80");
  EXPECT_EQ(chars[4], "\xe2\x82");
}

struct DateReadCase {
  int32_t kind;
  const char16_t* pattern;
  const char* display;
  bool ok;
};

// 2000 is a leap year because it divides by 400, 1900 is not. An open slot makes the whole date
// unreadable.
TEST(MaskDates, ReadingChecksRangesAndMonthLengths) {
  const DateReadCase cases[] = {
      {vm::VXMASK_DATE, u"yyyy-mm-dd", "2024-02-29", true},
      {vm::VXMASK_DATE, u"yyyy-mm-dd", "2023-02-29", false},
      {vm::VXMASK_DATE, u"yyyy-mm-dd", "2024-04-31", false},
      {vm::VXMASK_DATE, u"yyyy-mm-dd", "2000-02-29", true},
      {vm::VXMASK_DATE, u"yyyy-mm-dd", "1900-02-29", false},
      {vm::VXMASK_DATE, u"yyyy-mm-dd", "2024-13-01", false},
      {vm::VXMASK_DATE, u"yyyy-mm-dd", "2024-01-__", false},
      {vm::VXMASK_DATE, u"yyyy-mm-dd", "2024-ab-01", false},
      {vm::VXMASK_TIME, u"hh:nn", "24:00", false},
      {vm::VXMASK_TIME, u"hh:nn", "23:59", true},
  };
  for (const DateReadCase& c : cases) {
    VXMASK m = Compiled(c.kind, c.pattern);
    VXMASK_DATETIME v;
    EXPECT_EQ(vxMask_GetDateTime(m, c.display, &v), c.ok) << c.display;
  }
  VXMASK m = Compiled(vm::VXMASK_DATETIME, u"dd.mm.yyyy hh:nn");
  VXMASK_DATETIME v;
  ASSERT_TRUE(vxMask_GetDateTime(m, "07.03.2024 09:30", &v));
  EXPECT_EQ(v.Year, 2024);
  EXPECT_EQ(v.Month, 3);
  EXPECT_EQ(v.Day, 7);
  EXPECT_EQ(v.Hour, 9);
  EXPECT_EQ(v.Minute, 30);
  EXPECT_EQ(v.Second, 0);
}

// Writing looks at each field alone, so month 13 gives the empty display but 31 April is written,
// and reading then refuses it.
TEST(MaskDates, WritingChecksRangesOnly) {
  VXMASK m = Compiled(vm::VXMASK_DATE, u"yyyy-mm-dd");
  VXMASK_DATETIME v;
  v.Year = 2024;
  v.Month = 13;
  v.Day = 1;
  EXPECT_EQ(vxMask_DateTimeText(m, v), "____-__-__");
  v.Month = 4;
  v.Day = 31;
  EXPECT_EQ(vxMask_DateTimeText(m, v), "2024-04-31");
  EXPECT_FALSE(vxMask_GetDateTime(m, "2024-04-31", &v));
  // The month is not set again: the expected 04 relies on the refused read leaving 4 in v.
  v.Year = 33;
  v.Day = 5;
  EXPECT_EQ(vxMask_DateTimeText(m, v), "0033-04-05");
  VXMASK fixed = Compiled(vm::VXMASK_FIXED, u"000");
  EXPECT_EQ(vxMask_DateTimeText(fixed, v), "");
}

}  // namespace mask_compile_test
