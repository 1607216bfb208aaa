/*
 * Checks how masks turn stored text into a display and back, and how they judge a display as
 * empty, complete or valid. Tables feed the larger tests: each row names a kind and a pattern, a
 * mask is compiled from them and the row's text goes through the functions under test. The
 * stored-text test also feeds the display it got back in, which shows what a save after a load
 * would write. Masks are local to each test, but the regex hooks are global pointers, so the test
 * that installs them has to clear them again.
 */
#include <gtest/gtest.h>

#include "mask_test_util.h"
#include "vxControls/vxMask/vxMask.h"

using namespace masktest;
namespace vm = vxMask;

namespace mask_check_test {

// Stored values: (pattern, stored text, display it reads back as, what that display stores again).
struct StoredCase {
  int32_t kind;
  const char16_t* pattern;
  const char* stored;
  const char* display;
  // Differs from stored where the display shows less: 09:30:15 under hh:nn shows 09:30 and is
  // stored again as 09:30:00.
  const char* restored;
};

const StoredCase kStoredCases[] = {
    {vm::VXMASK_DATE, u"dd.mm.yyyy", "2024-03-07", "07.03.2024", "2024-03-07"},
    {vm::VXMASK_DATE, u"dd.mm.yyyy", "2024-13-07", "__.__.____", ""},
    {vm::VXMASK_DATE, u"dd.mm.yyyy", "7.3.2024", "07.03.2024", "2024-03-07"},
    {vm::VXMASK_DATE, u"dd.mm.yyyy", "  2024-03-07  \0", "07.03.2024", "2024-03-07"},
    {vm::VXMASK_DATE, u"dd.mm.yyyy", "", "__.__.____", ""},
    {vm::VXMASK_DATE, u"dd.mm.yyyy", "garbage", "__.__.____", ""},
    {vm::VXMASK_DATETIME, u"dd.mm.yyyy hh:nn", "2024-03-07T09:30:15", "07.03.2024 09:30", "2024-03-07T09:30:00"},
    {vm::VXMASK_DATETIME, u"dd.mm.yyyy hh:nn", "2024-03-07", "07.03.2024 00:00", "2024-03-07T00:00:00"},
    {vm::VXMASK_DATETIME, u"dd.mm.yyyy hh:nn", "2024-03-07 18:05", "07.03.2024 18:05", "2024-03-07T18:05:00"},
    {vm::VXMASK_DATETIME, u"yyyy-mm-dd hh:nn:ss", "2024-03-07T09:30:15", "2024-03-07 09:30:15", "2024-03-07T09:30:15"},
    {vm::VXMASK_TIME, u"hh:nn", "09:30:15", "09:30", "09:30:00"},
    {vm::VXMASK_TIME, u"hh:nn", "25:00", "__:__", ""},
    {vm::VXMASK_NUMERIC, u"#,##0.00", "1234.5", "1,234.50", "1234.50"},
    {vm::VXMASK_NUMERIC, u"#,##0.00", "1.5e3", "1,500.00", "1500.00"},
    {vm::VXMASK_NUMERIC, u"#,##0.00", "-0.00", "-0.00", "-0.00"},
    {vm::VXMASK_NUMERIC, u"#,##0.00", "1e999", "", ""},
    {vm::VXMASK_NUMERIC, u"#,##0.00", "abc", "", ""},
    // Percent fields store what they show; the exponent form reads like the plain one.
    {vm::VXMASK_NUMERIC, u"0.0%", "12.5", "12.5%", "12.5"},
    {vm::VXMASK_NUMERIC, u"0.0%", "1.25e1", "12.5%", "12.5"},
    {vm::VXMASK_NUMERIC, u"0.0%", "1.25E+1", "12.5%", "12.5"},
    {vm::VXMASK_FIXED, u"(000) 000-0000", "1234567890", "(123) 456-7890", "1234567890"},
    {vm::VXMASK_FIXED, u"(000) 000-0000", "abc", "(___) ___-____", ""},
};

TEST(MaskStored, ReadBackAndStoreAgain) {
  for (const StoredCase& c : kStoredCases) {
    VXMASK m = Compiled(c.kind, c.pattern);
    std::string_view stored = c.stored;
    // A const char* ends at its first NUL, so the trailing NUL of that row is lost in c.stored.
    // The view is built again with an explicit length of 15 (2 blanks, 10 date characters, 2
    // blanks, 1 NUL) to test that the NUL is ignored as well.
    if (std::string_view(c.stored) == "  2024-03-07  ") stored = std::string_view("  2024-03-07  \0", 15);
    std::string display = vxMask_FromStoredText(m, stored);
    EXPECT_EQ(display, c.display) << "stored " << c.stored;
    EXPECT_EQ(vxMask_StoredText(m, display, vm::VXMASK_FMT_RAW), c.restored) << "display " << display;
  }
}

// A time without seconds gets :00. A partly filled date keeps its prompts when stored, unlike the
// wholly empty one in the table above, which stores as an empty string.
TEST(MaskStored, DisplaysStoreInIsoForm) {
  EXPECT_EQ(vxMask_StoredText(Compiled(vm::VXMASK_DATE, u"dd.mm.yyyy"), "07.03.2024", 0), "2024-03-07");
  EXPECT_EQ(vxMask_StoredText(Compiled(vm::VXMASK_TIME, u"hh:nn"), "09:30", 0), "09:30:00");
  // An unreadable date display is stored as it is.
  EXPECT_EQ(vxMask_StoredText(Compiled(vm::VXMASK_DATE, u"dd.mm.yyyy"), "__.03.2024", 0), "__.03.2024");
  EXPECT_EQ(vxMask_StoredText(Compiled(vm::VXMASK_FIXED, u"(000) 000-0000"), "(12_) ___-____", 3), "(12_) ___-____");
}

TEST(MaskStored, IsoParsers) {
  // No expected value is -1, so a parser that returns true without writing its outputs is caught.
  int32_t y = -1, m = -1, d = -1;
  EXPECT_TRUE(vxMask_ParseIsoDate("2024-03-07trailing", &y, &m, &d));
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 7);
  // The first ten characters must be strictly dddd-dd-dd, although text behind them is ignored.
  EXPECT_FALSE(vxMask_ParseIsoDate("2024-3-07", &y, &m, &d));
  EXPECT_FALSE(vxMask_ParseIsoDate("2024/03/07", &y, &m, &d));
  EXPECT_FALSE(vxMask_ParseIsoDate("20a4-03-07", &y, &m, &d));
  int32_t h = -1, n = -1, s = -1;
  // The second argument is the offset at which the time starts. Missing seconds read as 0, but
  // seconds that are begun must be two digits, so 09:30:1x fails as a whole. Offset 3 in 09:30
  // leaves just "30", which is no time.
  EXPECT_TRUE(vxMask_ParseIsoTime("09:30", 0, &h, &n, &s));
  EXPECT_EQ(s, 0);
  EXPECT_TRUE(vxMask_ParseIsoTime("xx09:30:15", 2, &h, &n, &s));
  EXPECT_EQ(h, 9);
  EXPECT_EQ(n, 30);
  EXPECT_EQ(s, 15);
  EXPECT_FALSE(vxMask_ParseIsoTime("09:30:1x", 0, &h, &n, &s));
  EXPECT_FALSE(vxMask_ParseIsoTime("0930", 0, &h, &n, &s));
  EXPECT_FALSE(vxMask_ParseIsoTime("09:30", 3, &h, &n, &s));
}

// The three answers are separate: 31.04.2024 is complete but not valid, as April has 30 days, and
// an empty field is valid but not complete.
struct CheckCase {
  int32_t kind;
  const char16_t* pattern;
  const char* display;
  bool empty;
  bool complete;
  bool valid;
};

TEST(MaskChecks, EmptyCompleteValid) {
  // A numeric display without a readable number, such as a lone minus or 1x, counts as empty and
  // therefore passes Validate. -0.00 is a number and is not empty.
  const CheckCase cases[] = {
      {vm::VXMASK_DATE, u"dd.mm.yyyy", "__.__.____", true, false, true},
      {vm::VXMASK_DATE, u"dd.mm.yyyy", "__.03.2024", false, false, false},
      {vm::VXMASK_DATE, u"dd.mm.yyyy", "31.04.2024", false, true, false},
      {vm::VXMASK_DATE, u"dd.mm.yyyy", "30.04.2024", false, true, true},
      {vm::VXMASK_FIXED, u"(000) 000-0000", "(123) 456-7890", false, true, true},
      {vm::VXMASK_FIXED, u"(000) 000-0000", "(123) 456-789_", false, false, false},
      {vm::VXMASK_FIXED, u"000-999", "123-___", false, true, true},  // optional placeholders
      {vm::VXMASK_NUMERIC, u"#,##0.00", "", true, false, true},
      {vm::VXMASK_NUMERIC, u"#,##0.00", "-", true, false, true},
      {vm::VXMASK_NUMERIC, u"#,##0.00", "-0.00", false, true, true},
      {vm::VXMASK_NUMERIC, u"#,##0.00", "1x", true, false, true},
  };
  for (const CheckCase& c : cases) {
    VXMASK m = Compiled(c.kind, c.pattern);
    EXPECT_EQ(vxMask_IsEmpty(m, c.display), c.empty) << c.display;
    EXPECT_EQ(vxMask_IsComplete(m, c.display), c.complete) << c.display;
    EXPECT_EQ(vxMask_Validate(m, c.display), c.valid) << c.display;
  }
  // A mask that was never compiled restricts nothing; text makes it complete, an empty string does
  // not.
  VXMASK none;
  EXPECT_TRUE(vxMask_Validate(none, "anything"));
  EXPECT_TRUE(vxMask_IsComplete(none, "x"));
  EXPECT_FALSE(vxMask_IsComplete(none, ""));
}

// Both bounds are inclusive: 10.00 passes a maximum of 10 and 10.01 fails.
TEST(MaskChecks, BoundsAreHonoured) {
  VXMASK n = Compiled(vm::VXMASK_NUMERIC, u"0.00");
  n.HasMinValue = n.HasMaxValue = true;
  n.MinValue = 1;
  n.MaxValue = 10;
  EXPECT_TRUE(vxMask_Validate(n, "10.00"));
  EXPECT_FALSE(vxMask_Validate(n, "10.01"));
  EXPECT_FALSE(vxMask_Validate(n, "0.99"));

  VXMASK d = Compiled(vm::VXMASK_DATE, u"dd.mm.yyyy");
  d.HasMinDate = d.HasMaxDate = true;
  d.MinDate = VXMASK_DATETIME{2024, 1, 1, 0, 0, 0};
  d.MaxDate = VXMASK_DATETIME{2024, 12, 31, 0, 0, 0};
  EXPECT_TRUE(vxMask_Validate(d, "01.01.2024"));
  EXPECT_TRUE(vxMask_Validate(d, "31.12.2024"));
  EXPECT_FALSE(vxMask_Validate(d, "31.12.2023"));
  EXPECT_FALSE(vxMask_Validate(d, "01.01.2025"));

  VXMASK t = Compiled(vm::VXMASK_TIME, u"hh:nn");
  t.HasMaxDate = true;
  // A time mask is compared by its time alone, so the date fields of the bound stay 0.
  t.MaxDate = VXMASK_DATETIME{0, 0, 0, 17, 0, 0};
  EXPECT_TRUE(vxMask_Validate(t, "17:00"));
  EXPECT_FALSE(vxMask_Validate(t, "17:01"));
}

// Match results as the mask reads them: 2 is a full match, 1 a text that can still become one, 0 a
// dead end. "ab" equals the first two characters of "abc" and gives 1; "abcd" gives 0 because
// substr stops at three characters.
int32_t FullOnlyAbc(std::u16string_view, std::string_view text) {
  return text == "abc" ? 2 : (std::string_view("abc").substr(0, text.size()) == text ? 1 : 0);
}
int32_t AcceptAll(std::u16string_view, std::u16string*) { return 1; }

TEST(MaskChecks, RegexCompletenessAsksTheProvider) {
  // Has to be set before Compiled, because a regex pattern does not compile without a provider.
  vxMask_RegexCompile = AcceptAll;
  VXMASK m = Compiled(vm::VXMASK_REGEX, u"abc");
  vxMask_RegexMatch = FullOnlyAbc;
  EXPECT_TRUE(vxMask_IsComplete(m, "abc"));
  EXPECT_FALSE(vxMask_IsComplete(m, "ab"));
  EXPECT_FALSE(vxMask_Validate(m, "ab"));
  // Empty text passes without a full match; the matcher would return only 1 for it.
  EXPECT_TRUE(vxMask_Validate(m, ""));
  EXPECT_EQ(vxMask_Normalize(m, "anything"), "anything");
  // Without a matcher nothing counts as complete, not even the text that matched before.
  vxMask_RegexMatch = nullptr;
  EXPECT_FALSE(vxMask_IsComplete(m, "abc"));
  vxMask_RegexCompile = nullptr;
}

TEST(MaskTexts, ShownCopiedAndPromptTexts) {
  VXMASK m = Compiled(vm::VXMASK_FIXED, u"(000) 000-0000");
  // With true, an empty display is shown as nothing and open prompts turn into blanks; with false
  // the prompts stay.
  EXPECT_EQ(vxMask_DisplayText(m, "(___) ___-____", true), "");
  EXPECT_EQ(vxMask_DisplayText(m, "(12_) ___-____", true), "(12 )    -    ");
  EXPECT_EQ(vxMask_DisplayText(m, "(12_) ___-____", false), "(12_) ___-____");
  EXPECT_EQ(vxMask_ValueOf(m, "(12_) ___-____", vm::VXMASK_FMT_RAW), "12");
  EXPECT_EQ(vxMask_ValueOf(m, "(___) ___-____", vm::VXMASK_FMT_BOTH), "");
  EXPECT_EQ(vxMask_FirstEmpty(m, "(12_) ___-____"), 3);
  EXPECT_EQ(vxMask_FirstEmpty(Compiled(vm::VXMASK_NUMERIC, u"0"), "1"), -1);

  std::string shown = "(123) 456-7890";
  // The two offsets may come in either order and the end is exclusive; offsets outside the text,
  // such as -5 and 99, are cut to its ends.
  EXPECT_EQ(vxMask_CopyText(m, shown, 9, 1, vm::VXMASK_FMT_LITERALS), vxMask_CopyText(m, shown, 1, 9, 1));
  EXPECT_EQ(vxMask_CopyText(m, shown, 1, 9, vm::VXMASK_FMT_LITERALS), "123) 456");
  EXPECT_EQ(vxMask_CopyText(m, shown, -5, 99, vm::VXMASK_FMT_RAW), "1234567890");
  VXMASK num = Compiled(vm::VXMASK_NUMERIC, u"#,##0.00");
  EXPECT_EQ(vxMask_CopyText(num, "1,234.50", 7, 2, 0), "234.5");
  EXPECT_EQ(vxMask_ValueOf(num, "1,234.50", 0), "1234.50");

  std::string empty = vxMask_EmptyText(m);
  // Changing the prompt also rewrites the prompts already in the given text, while entered digits
  // and literals stay.
  vxMask_SetPrompt(&m, &empty, "*");
  EXPECT_EQ(empty, "(***) ***-****");
  std::string partly = "(12*) ***-****";
  // Only the first character counts, here a two-byte UTF-8 sequence; the x is dropped. An empty
  // prompt is ignored further down and leaves the old one in place.
  vxMask_SetPrompt(&m, &partly, "\xc2\xb7x");
  EXPECT_EQ(partly, "(12\xc2\xb7) \xc2\xb7\xc2\xb7\xc2\xb7-\xc2\xb7\xc2\xb7\xc2\xb7\xc2\xb7");
  EXPECT_EQ(m.PromptChar, "\xc2\xb7");
  vxMask_SetPrompt(&m, &partly, "");
  EXPECT_EQ(m.PromptChar, "\xc2\xb7");
}

// Text may come with or without the mask's literals, slots it does not reach stay open, and text
// with nothing usable gives the empty display.
TEST(MaskTexts, NormalizeFollowsPasteRules) {
  VXMASK m = Compiled(vm::VXMASK_FIXED, u"(000) 000-0000");
  EXPECT_EQ(vxMask_Normalize(m, "1234567890"), "(123) 456-7890");
  EXPECT_EQ(vxMask_Normalize(m, "(555) 12"), "(555) 12_-____");
  EXPECT_EQ(vxMask_Normalize(m, "abc"), "(___) ___-____");
  EXPECT_EQ(vxMask_Normalize(m, ""), "(___) ___-____");
  VXMASK none;
  EXPECT_EQ(vxMask_Normalize(none, "abc"), "");
}

}  // namespace mask_check_test
