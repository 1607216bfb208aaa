/*
 * Plays short editing sessions against numeric, fixed, date and regex masks and checks the
 * display, caret and reason after each step. RunScripts compiles a new mask for each script and
 * passes it with the start display to RunSteps. Steps build on one another, so the order within a
 * script matters, while scripts do not affect each other. Further tests call the number helpers
 * and the spin function directly. The regex test works through global hooks, which it sets before
 * use and clears afterwards.
 */
#include <gtest/gtest.h>

#include "mask_test_util.h"
#include "vxControls/vxMask/vxMask.h"

using namespace masktest;
namespace vm = vxMask;

namespace mask_edit_test {

constexpr int32_t T = VXMASK_EDIT_TYPE, BS = VXMASK_EDIT_BACKSPACE, DEL = VXMASK_EDIT_DELETE,
                  PASTE = VXMASK_EDIT_PASTE, CUT = VXMASK_EDIT_CUT;
// Takes the place of both selection offsets when a step goes on from where the previous one left
// the caret. A refused step does not move it: after 3 and a refused 2 in a day, typing 1 still
// gives 31.
constexpr int32_t C = kAtCaret;

// A step lists selection start and end, text, action, whether it is accepted, then the display,
// caret and reason expected. In the scripts below, reason 1 goes with a character that does not
// fit, 2 with a full field, 3 with a date or time out of range, 4 with the regex matcher, 5 with a
// forbidden minus and 6 with a paste that is no number.
struct Script {
  const char* what;
  int32_t kind;
  const char16_t* pattern;
  // False makes typing push the following characters along instead of replacing them.
  bool overwrite;
  bool allowNegative;
  const char* start;  // nullptr: the empty display
  // Where the first step starts if it uses C.
  int32_t caret;
  std::vector<Step> steps;
};

void RunScripts(const std::vector<Script>& scripts) {
  for (const Script& s : scripts) {
    VXMASK m = Compiled(s.kind, s.pattern);
    // Both settings are given by each script, so no script depends on the defaults of a new mask.
    m.Overwrite = s.overwrite;
    m.AllowNegative = s.allowNegative;
    RunSteps(m, s.start ? s.start : vxMask_EmptyText(m), s.caret, s.steps, s.what);
  }
}

// Numeric masks: (pattern, edits, display, caret, reason) in sequence.
TEST(MaskNumericEdit, Scripts) {
  // The number is formatted anew after each key, so the caret follows the digits and not the
  // offsets: the 4 behind 123.00 brings in a comma and the caret goes from 3 to 5. A typed point
  // only steps over the one already shown, and a decimal digit replaces a zero. Minus switches the
  // sign on and off, moving the caret by one; plus on a positive number changes nothing but is
  // accepted.
  const char16_t* money = u"#,##0.00";
  // Deleting a decimal leaves a 0 in its place, so 1,234.56 becomes 1,234.06, and deleting at the
  // point only moves past it. Thirteen integer digits fit: typing a fourteenth is refused with
  // reason 2, but a paste of seventeen is accepted, keeps the first thirteen and still reports 2.
  // An accepted edit can therefore carry a reason other than 0.
  RunScripts({
      {"type digits, point, minus", vm::VXMASK_NUMERIC, money, true, true, nullptr, 0,
       {{C, C, "1", T, true, "1.00", 1, 0},
        {C, C, "2", T, true, "12.00", 2, 0},
        {C, C, "3", T, true, "123.00", 3, 0},
        {C, C, "4", T, true, "1,234.00", 5, 0},
        {C, C, ".", T, true, "1,234.00", 6, 0},
        {C, C, "5", T, true, "1,234.50", 7, 0},
        {C, C, "-", T, true, "-1,234.50", 8, 0},
        {C, C, "-", T, true, "1,234.50", 7, 0},
        {C, C, "+", T, true, "1,234.50", 7, 0},
        {C, C, "x", T, false, "1,234.50", -1, 1}}},
      {"minus refused", vm::VXMASK_NUMERIC, money, true, false, "1,234.50", 8,
       {{C, C, "-", T, false, "1,234.50", -1, 5}}},
      {"backspace after the point and delete of a decimal", vm::VXMASK_NUMERIC, money, true, true, "1,234.56", 6,
       {{C, C, "", BS, true, "1,234.56", 5, 0},
        {6, 6, "", DEL, true, "1,234.06", 6, 0},
        {5, 5, "", DEL, true, "1,234.06", 6, 0},
        {8, 8, "", DEL, true, "1,234.06", 8, 0},
        {1, 1, "", BS, true, "234.06", 0, 0},
        {0, 6, "", CUT, true, "", 0, 0}}},  // only zero decimals are left: the field empties
      {"selection replaced", vm::VXMASK_NUMERIC, money, true, true, "1,234.00", 0,
       {{0, 8, "7", T, true, "7.00", 1, 0}}},
      {"selection keeps the rest", vm::VXMASK_NUMERIC, money, true, true, "1,234.00", 0,
       {{0, 3, "9", T, true, "934.00", 1, 0}}},
      {"point into the empty field", vm::VXMASK_NUMERIC, money, true, true, nullptr, 0,
       {{C, C, ".", T, true, "0.00", 2, 0}, {C, C, "5", T, true, "0.50", 3, 0}}},
      {"digit limit", vm::VXMASK_NUMERIC, money, true, true, nullptr, 0,
       {{C, C, "1234567890123", T, true, "1,234,567,890,123.00", 17, 0},
        {C, C, "4", T, false, "1,234,567,890,123.00", -1, 2}}},
      {"partial paste is accepted with its reason", vm::VXMASK_NUMERIC, money, true, true, nullptr, 0,
       {{0, 0, "12345678901234567", PASTE, true, "1,234,567,890,123.00", 17, 2}}},
      {"paste that is no number", vm::VXMASK_NUMERIC, money, true, true, "1.00", 0,
       {{0, 4, "abc", PASTE, false, "1.00", -1, 6}, {0, 4, "-5", PASTE, true, "-5.00", 2, 0}}},
      {"negative paste refused", vm::VXMASK_NUMERIC, money, true, false, "1.00", 0,
       {{0, 4, "-5", PASTE, false, "1.00", -1, 5}}},
      {"prefix skipped in paste", vm::VXMASK_NUMERIC, u"$ #,##0.00", true, true, nullptr, 0,
       {{0, 0, "$ 1,234.5", PASTE, true, "$ 1,234.50", 9, 0}}},
      {"bare minus and backspace", vm::VXMASK_NUMERIC, u"$ #,##0.00", true, true, nullptr, 0,
       {{C, C, "-", T, true, "$ -", 3, 0}, {C, C, "", BS, true, "", 0, 0}}},
      {"integer pattern", vm::VXMASK_NUMERIC, u"0", true, true, nullptr, 0,
       {{C, C, ".", T, false, "", -1, 1}, {C, C, "0", T, true, "0", 1, 0}, {C, C, "7", T, true, "7", 1, 0}}},
      {"unreadable display is an empty number", vm::VXMASK_NUMERIC, money, true, true, "x1", 1,
       {{C, C, "2", T, true, "2.00", 1, 0}}},
  });
}

TEST(MaskNumeric, RawNumberRoundTrip) {
  VXMASK m = Compiled(vm::VXMASK_NUMERIC, u"$ #,##0.00");
  std::string raw;
  int32_t a = -1, b = -1;
  // The display offsets are turned into offsets in the raw number. Offset 4 in "$ -1,234.5" lies
  // behind "-1" and becomes 2; 100 is cut to the raw length, 7.
  EXPECT_TRUE(vxMask_NumExtract(m, "$ -1,234.5", 4, 100, &raw, &a, &b));
  EXPECT_EQ(raw, "-1234.5");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 7);
  // A minus inside the number or a second point makes the display unreadable, which clears raw and
  // sets the offset to 0.
  EXPECT_FALSE(vxMask_NumExtract(m, "1-2", 1, 2, &raw, &a, &b));
  EXPECT_EQ(raw, "");
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(vxMask_NumExtract(m, "1.2.3", 0, 0, &raw, &a, &b));
  int32_t caret = -1;
  // Surplus decimals are cut off, not rounded: .6789 gives .67.
  EXPECT_EQ(vxMask_NumBuild(m, "0012345.6789", 3, &caret), "$ 12,345.67");
  EXPECT_EQ(caret, 3);  // behind "1": two zeros removed
  // Zero decimals with no integer digit in front count as no number, so the field empties. This is
  // how cutting all of 234.06 ends in an empty field.
  EXPECT_EQ(vxMask_NumBuild(m, ".000", 1, &caret), "");
  EXPECT_EQ(vxMask_NumBuild(m, "-.5", 1, &caret), "$ -0.50");
  // The point survives a deletion and deleted decimals turn into zeros. Offsets 1 to 4 of 12.34
  // cover "2", "." and "3", which leaves 1.04.
  EXPECT_EQ(vxMask_NumDelete("-12.34", 0, 6), ".00");
  EXPECT_EQ(vxMask_NumDelete("12.34", 1, 4), "1.04");
  EXPECT_EQ(vxMask_NumCanonical(m, "$ 001,234.5"), "1234.50");
  EXPECT_EQ(vxMask_NumCanonical(m, "$ "), "");
  double v = 0;
  EXPECT_TRUE(vxMask_GetNumber(m, "$ -1,234.50", &v));
  EXPECT_DOUBLE_EQ(v, -1234.5);
  // A lone minus is a legal state while typing but has no value.
  EXPECT_FALSE(vxMask_GetNumber(m, "$ -", &v));
}

// The display is in percent and the number is a fraction, so 12.5% reads as 0.125. The bounds are
// fractions as well: a maximum of 1 stands for 100%.
TEST(MaskNumeric, PercentReadsAndShowsInPercent) {
  VXMASK m = Compiled(vm::VXMASK_NUMERIC, u"0.0%");
  double v = 0;
  ASSERT_TRUE(vxMask_GetNumber(m, "12.5%", &v));
  EXPECT_DOUBLE_EQ(v, 0.125);
  EXPECT_EQ(vxMask_NumberText(m, 0.125), "12.5%");
  m.HasMinValue = m.HasMaxValue = true;
  m.MinValue = 0;
  m.MaxValue = 1;
  EXPECT_EQ(vxMask_ClampNumber(m, 1.5), 1);
  EXPECT_EQ(vxMask_ClampNumber(m, -1), 0);
  EXPECT_EQ(vxMask_ClampNumber(m, 0.5), 0.5);
  // The number functions answer a mask of another kind with an empty text or false.
  VXMASK fixed = Compiled(vm::VXMASK_FIXED, u"0");
  EXPECT_EQ(vxMask_NumberText(fixed, 1), "");
  EXPECT_FALSE(vxMask_GetNumber(fixed, "1", &v));
}

// Fixed masks.
TEST(MaskFixedEdit, Scripts) {
  // Literals take no input: digits jump over them, and a literal typed at its own place only moves
  // the caret. Typing stops at the first character that does not fit, so 12a3 puts in 12, leaves
  // out the 3 and is accepted with reason 1. Backspace at offset 5 passes the blank and the
  // bracket and empties slot 3.
  const char16_t* phone = u"(000) 000-0000";
  // With overwrite off, a digit is taken only if the last one does not fall out. The full number
  // refuses the 9; with its last slot open, all digits move one input slot on, across the
  // literals, to (912) 345-6789. Deleting in overwrite mode empties slots and moves nothing, and a
  // paste shorter than its selection leaves the rest of it open.
  RunScripts({
      {"ten digits skip the literals", vm::VXMASK_FIXED, phone, true, true, nullptr, 0,
       {{C, C, "1234567890", T, true, "(123) 456-7890", 14, 0}, {C, C, "1", T, false, "(123) 456-7890", -1, 2}}},
      {"typed literals are stepped over", vm::VXMASK_FIXED, phone, true, true, nullptr, 0,
       {{C, C, "(555) 123", T, true, "(555) 123-____", 10, 0}}},
      {"letters refused", vm::VXMASK_FIXED, phone, true, true, nullptr, 0, {{C, C, "a", T, false, "(___) ___-____", -1, 1}}},
      {"partial typing keeps what went in", vm::VXMASK_FIXED, phone, true, true, nullptr, 0,
       {{C, C, "12a3", T, true, "(12_) ___-____", 3, 1}}},
      {"backspace and delete around a literal", vm::VXMASK_FIXED, phone, true, true, "(123) 456-7890", 5,
       {{C, C, "", BS, true, "(12_) 456-7890", 3, 0}, {4, 4, "", DEL, true, "(12_) _56-7890", 4, 0},
        {1, 8, "", CUT, true, "(___) __6-7890", 1, 0}, {4, 6, "", CUT, true, "(___) __6-7890", 4, 0}}},
      {"prompt character empties and moves on", vm::VXMASK_FIXED, phone, true, true, "(123) 456-7890", 1,
       {{C, C, "_", T, true, "(_23) 456-7890", 2, 0}}},
      {"insert and shift on a full field", vm::VXMASK_FIXED, phone, false, true, "(123) 456-7890", 1,
       {{C, C, "9", T, false, "(123) 456-7890", -1, 2}}},
      {"insert and shift with room", vm::VXMASK_FIXED, phone, false, true, "(123) 456-789_", 1,
       {{C, C, "9", T, true, "(912) 345-6789", 2, 0}}},
      {"case conversion", vm::VXMASK_FIXED, u">L<????", true, true, nullptr, 0,
       {{C, C, "hELLO", T, true, "Hello", 5, 0}}},
      {"paste replaces the selection", vm::VXMASK_FIXED, phone, true, true, "(123) 456-7890", 0,
       {{6, 9, "99", PASTE, true, "(123) 99_-7890", 8, 0}}},
  });
}

TEST(MaskFixedEdit, NoKindRefusesEverything) {
  VXMASK m;
  // The outputs hold recognisable values to show that a refusal writes the reason but neither the
  // text nor the caret.
  std::string out = "keep";
  int32_t caret = 5, reason = 0;
  EXPECT_FALSE(vxMask_Edit(m, "abc", 0, 0, "x", T, &out, &caret, &reason));
  EXPECT_EQ(reason, 1);
  EXPECT_EQ(out, "keep");
  EXPECT_EQ(caret, 5);
}

// Date and time masks.
TEST(MaskDateEdit, Scripts) {
  // A first digit that allows no second one is padded at once: no day starts with 7, so it becomes
  // 07 and the caret jumps to the month. 3 waits, because 30 and 31 are possible, until a
  // separator turns it into 03. A digit that would make 32, 00 or year 0000 is refused. Typing 1
  // over the 0 of month 09 would give 19, so the second digit is emptied instead.
  const char16_t* de = u"dd.mm.yyyy";
  // Pasted dates are read as a whole, either as bare digits or as groups that are padded, so
  // 7/3/2024 becomes 07.03.2024. Unlike typing, a paste out of range puts in nothing.
  RunScripts({
      {"separator completes the day, big digit pads the month", vm::VXMASK_DATE, de, true, true, nullptr, 0,
       {{C, C, "7", T, true, "07.__.____", 3, 0}, {C, C, ".", T, true, "07.__.____", 3, 0},
        {C, C, "5", T, true, "07.05.____", 6, 0}, {C, C, "2024", T, true, "07.05.2024", 10, 0}}},
      {"separator completes a part", vm::VXMASK_DATE, de, true, true, nullptr, 0,
       {{C, C, "3", T, true, "3_.__.____", 1, 0}, {C, C, ".", T, true, "03.__.____", 3, 0},
        {C, C, "1.", T, true, "03.01.____", 6, 0}, {C, C, "2.", T, true, "03.01.2___", 7, 1}}},  // no separator after the year
      {"day out of range", vm::VXMASK_DATE, de, true, true, nullptr, 0,
       {{C, C, "3", T, true, "3_.__.____", 1, 0}, {C, C, "2", T, false, "3_.__.____", -1, 3},
        {C, C, "1", T, true, "31.__.____", 3, 0}}},
      {"day 00", vm::VXMASK_DATE, de, true, true, nullptr, 0,
       {{C, C, "0", T, true, "0_.__.____", 1, 0}, {C, C, "0", T, false, "0_.__.____", -1, 3}}},
      {"year 0000", vm::VXMASK_DATE, de, true, true, "07.03.____", 6,
       {{C, C, "0", T, true, "07.03.0___", 7, 0}, {C, C, "0", T, true, "07.03.00__", 8, 0},
        {C, C, "0", T, true, "07.03.000_", 9, 0}, {C, C, "0", T, false, "07.03.000_", -1, 3}}},
      {"first month digit empties an impossible second", vm::VXMASK_DATE, de, true, true, "07.09.2024", 3,
       {{C, C, "1", T, true, "07.1_.2024", 4, 0}}},
      {"letters refused", vm::VXMASK_DATE, de, true, true, nullptr, 0, {{C, C, "x", T, false, "__.__.____", -1, 1}}},
      {"separator completion checks the range", vm::VXMASK_TIME, u"hh:nn", true, true, "2_:__", 1,
       {{C, C, ":", T, true, "02:__", 3, 0}}},
      {"paste digits only", vm::VXMASK_DATE, de, true, true, nullptr, 0,
       {{0, 10, "07032024", PASTE, true, "07.03.2024", 10, 0}}},
      {"paste groups", vm::VXMASK_DATE, de, true, true, nullptr, 0,
       {{0, 10, "7/3/2024", PASTE, true, "07.03.2024", 10, 0}}},
      {"paste ISO order refused", vm::VXMASK_DATE, de, true, true, nullptr, 0,
       {{0, 10, "2024-03-07", PASTE, false, "__.__.____", -1, 3}}},
      {"paste out of range refused", vm::VXMASK_DATE, de, true, true, nullptr, 0,
       {{0, 10, "32.01.2024", PASTE, false, "__.__.____", -1, 3}}},
      {"delete in a date", vm::VXMASK_DATE, de, true, true, "07.03.2024", 3,
       {{C, C, "", DEL, true, "07._3.2024", 3, 0}, {C, C, "", BS, true, "0_._3.2024", 1, 0}}},
  });
}

struct SpinCase {
  int32_t kind;
  const char16_t* pattern;
  const char* display;
  // Picks the part to spin; on a literal or at the end of the text it is the part before.
  int32_t caret;
  int32_t delta;
  bool changed;
  const char* result;
};

TEST(MaskSpin, PartsMoveAndWrap) {
  const char16_t* de = u"dd.mm.yyyy";
  // A part wraps within its own range and never carries into its neighbour: 10:59 goes to 10:00.
  // For days the range is the length of the month, so 25 plus 10 in January gives (24 + 10) mod 31
  // + 1 = 4, and 31 plus 1 in a February of 28 days gives (30 + 1) mod 28 + 1 = 4. An empty day
  // starts at 01 and an empty year at 2000. Years do not wrap but stop at 0001 and 9999.
  const SpinCase cases[] = {
      {vm::VXMASK_DATE, de, "__.__.____", 6, 1, true, "__.__.2000"},
      {vm::VXMASK_DATE, de, "__.__.____", 0, -1, true, "01.__.____"},
      {vm::VXMASK_DATE, de, "28.02.2023", 0, 1, true, "01.02.2023"},
      {vm::VXMASK_DATE, de, "31.02.2023", 1, 1, true, "04.02.2023"},
      {vm::VXMASK_DATE, de, "28.02.2024", 2, 1, true, "29.02.2024"},  // caret on the literal: the part before
      {vm::VXMASK_DATE, de, "28.02.____", 0, 1, true, "29.02.____"},  // no year counts as 2000
      {vm::VXMASK_DATE, de, "25.01.2024", 0, 10, true, "04.01.2024"},
      {vm::VXMASK_DATE, de, "01.12.2024", 3, 1, true, "01.01.2024"},
      {vm::VXMASK_DATE, de, "01.01.2024", 4, -1, true, "01.12.2024"},
      {vm::VXMASK_DATE, de, "01.01.9999", 6, 1, false, "01.01.9999"},
      {vm::VXMASK_DATE, de, "01.01.0001", 10, -10, false, "01.01.0001"},  // caret at the end: the last part
      {vm::VXMASK_TIME, u"hh:nn", "10:59", 3, 1, true, "10:00"},
      {vm::VXMASK_TIME, u"hh:nn", "00:30", 0, -1, true, "23:30"},
  };
  for (const SpinCase& c : cases) {
    VXMASK m = Compiled(c.kind, c.pattern);
    std::string out;
    int32_t caret = -1;
    EXPECT_EQ(vxMask_Spin(m, c.display, c.caret, c.delta, &out, &caret), c.changed) << c.display;
    EXPECT_EQ(out, c.result) << c.display << " at " << c.caret;
    // The template argument is needed as the size is cast to a signed type here; the limit itself
    // keeps the expected caret inside the result.
    EXPECT_EQ(caret, std::min<int32_t>(c.caret, int32_t(out.size()))) << "the caret stays on its slot";
  }
  VXMASK fixed = Compiled(vm::VXMASK_FIXED, u"00");
  // A mask without parts leaves the output alone, whereas a year stuck at its limit returns false
  // too but still writes the display.
  std::string out = "same";
  int32_t caret = 0;
  EXPECT_FALSE(vxMask_Spin(fixed, "12", 0, 1, &out, &caret));
  EXPECT_EQ(out, "same");
}

// Returns a full match for text without an x and 0 for the rest, so one typed x is enough to be
// refused.
int32_t NoX(std::u16string_view, std::string_view text) {
  return text.find('x') == std::string_view::npos ? 2 : 0;
}
int32_t AcceptAll(std::u16string_view, std::u16string*) { return 1; }

// Only text that is put in goes to the matcher; deletions pass even when no matcher is set, so a
// user can always clear the field. Offsets count bytes: in "a\xc3\xa4b" caret 3 lies behind the
// two-byte character, and one backspace removes both bytes and ends at 1. Deletes with nothing to
// remove are accepted and change nothing.
TEST(MaskRegexEdit, ProviderDecidesInsertionsOnly) {
  vxMask_RegexCompile = AcceptAll;
  VXMASK m = Compiled(vm::VXMASK_REGEX, u"[^x]*");
  vxMask_RegexMatch = NoX;
  RunSteps(m, "abc", 3,
           {{C, C, "d", T, true, "abcd", 4, 0},
            {C, C, "x", T, false, "abcd", -1, 4},
            {1, 3, "", DEL, true, "ad", 1, 0},
            {0, 2, "", CUT, true, "", 0, 0}},
           "regex");
  vxMask_RegexMatch = nullptr;
  RunSteps(m, "ab", 2, {{C, C, "c", T, false, "ab", -1, 4}, {C, C, "", BS, true, "a", 1, 0}}, "no provider");
  // A collapsed caret deletes one character, a whole UTF-8 sequence.
  RunSteps(m, "a\xc3\xa4" "b", 3,
           {{C, C, "", BS, true, "ab", 1, 0}, {C, C, "", DEL, true, "a", 1, 0}, {C, C, "", DEL, true, "a", 1, 0},
            {C, C, "", CUT, true, "a", 1, 0}, {0, 0, "", BS, true, "a", 0, 0}},
           "collapsed deletes");
  // The hook is global and would otherwise still accept patterns in tests that expect no provider.
  vxMask_RegexCompile = nullptr;
}

}  // namespace mask_edit_test
