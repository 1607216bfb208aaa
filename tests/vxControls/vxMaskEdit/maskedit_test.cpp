// MaskEdit through real SDL events: the template on focus and the cue
// without it, refused and partly taken input with its Rejected reports,
// copy formats, the numeric commit (clamp, zero when empty), date spinning,
// the validator's messages, regex masks on PCRE2, a phone number typed at
// full speed and pasted, and a screenshot per theme.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/values/values.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxMaskEdit/vxMaskEdit.h"

namespace ctltest {
namespace maskedit_test {

namespace vm = vxMask;

// Drives one mask edit on a test host with simulated key, text, mouse and clipboard input, then
// compares the displayed text, the caret and the callbacks that ran. The three callbacks append to
// one shared log, so their relative order can be checked as well as their number. A test sets its
// mask first, moves focus to the field and sends input; moving focus to a second text box is what
// triggers the commit. Limits and raw text are written straight into the widget's state where a
// test needs a value that typing would not give.
std::vector<std::string> g_log;
void OnChange(VX_WIDGET*) { g_log.push_back("change"); }
void OnCommit(VX_WIDGET*) { g_log.push_back("commit"); }
// An entry holds the position, the reason and the text of the whole input, not just the part that
// was refused: pasting "555.123.4567" over the phone mask logs "rejected 6 1 555.123.4567".
void OnRejected(VX_WIDGET*, int32_t pos, int32_t reason, const std::u16string& text) {
  g_log.push_back("rejected " + std::to_string(pos) + " " + std::to_string(reason) + " " + vx::U8(text));
}

// `me` is the field under test, `box` the text box inside it, and `other` a plain text box that
// exists to take the focus away.
class MaskEdits : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The log is a global and would otherwise carry entries over from the test that ran before.
    g_log.clear();
    h = MakeHost(320, 160);
    other = vxTextBox_Create(vxHost_Root(h), 2, false);
    vxWidget_SetBounds(other, 10, 100, 200, 28);
    me = vxMaskEdit_Create(vxHost_Root(h), 1);
    vxWidget_SetBounds(me, 10, 10, 200, 28);
    vxMaskEdit_SetChangeCallback(me, OnChange);
    vxMaskEdit_SetCommitCallback(me, OnCommit);
    vxMaskEdit_SetRejectedCallback(me, OnRejected);
    box = vxMaskEdit_GetTextBox(me);
  }
  // Gives direct access to the compiled mask and the raw text. The tests write limits after
  // vxMaskEdit_SetMask, so that they land in the mask that is then in use.
  MaskEditState* St() { return static_cast<MaskEditState*>(me->state); }
  void Focus() { vxHost_SetFocus(h, me); }
  void Leave() { vxHost_SetFocus(h, other); }
  // Sends the whole string as a single text event, so "hello" is one edit and logs one change.
  // TypeFast goes key by key and logs a change for each digit.
  void Type(const char* text) { Send(h, sdltest::TextEvent(h->windowId, text)); }
  std::string Shown() { return vx::U8(vxTextBox_GetText(box)); }
  int32_t Caret() {
    int32_t a = 0, b = 0;
    vxTextBox_GetSel(box, &a, &b);
    return b;
  }
  VX_HOST* h = nullptr;
  VX_WIDGET* me = nullptr;
  VX_WIDGET* box = nullptr;
  VX_WIDGET* other = nullptr;
};

TEST_F(MaskEdits, FixedMaskShowsTheTemplateOnlyWhileFocused) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_FIXED, u"(000) 000-0000"));
  vxMaskEdit_SetCueBannerText(me, u"Phone");
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(vxTextBox_IsCueBannerShown(box));
  Focus();
  EXPECT_EQ(Shown(), "(___) ___-____");
  // Position 0 is the literal parenthesis, so the caret starts at the first place to fill.
  EXPECT_EQ(Caret(), 1);
  Type("55");
  EXPECT_EQ(Shown(), "(55_) ___-____");
  // A click past the first empty place puts the caret back there.
  Click(h, 200, 24);
  // The two digits took places 1 and 2, which leaves 3 as the first empty one.
  EXPECT_EQ(Caret(), 3);
  Leave();
  EXPECT_EQ(Shown(), "(55_) ___-____");
  // Takes effect at once, without another focus change. Each prompt turns into one space, so the
  // text keeps its length and the literals their positions.
  vxMaskEdit_SetHidePromptOnLeave(me, true);
  EXPECT_EQ(Shown(), "(55 )    -    ");
  Focus();
  EXPECT_EQ(Shown(), "(55_) ___-____");
  EXPECT_EQ(vx::U8(vxMaskEdit_GetText(me)), "(55_) ___-____");
}

TEST_F(MaskEdits, RefusedAndPartlyTakenInputIsReported) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_FIXED, u"(000) 000-0000"));
  Focus();
  Type("a");
  EXPECT_EQ(g_log, (std::vector<std::string>{"rejected 1 1 a"}));
  EXPECT_EQ(Shown(), "(___) ___-____");
  g_log.clear();
  // Fifteen digits for ten places: the first ten go in as one change, then a single report follows
  // with reason 2, no room left.
  vxClipboard_SetText(u"123456789012345");
  Press(h, SDLK_V, SDL_KMOD_CTRL);
  EXPECT_EQ(Shown(), "(123) 456-7890");
  ASSERT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_log[0], "change");
  // Only the start and the end of the entry are compared; the position between them is left open.
  EXPECT_EQ(g_log[1].rfind("rejected ", 0), 0u);
  EXPECT_NE(g_log[1].find(" 2 123456789012345"), std::string::npos) << g_log[1];
}

TEST_F(MaskEdits, CopyFormats) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_FIXED, u"(000) 000-0000"));
  Focus();
  Type("12345");
  const struct {
    uint32_t format;
    const char* copied;
  } cases[] = {
      {vm::VXMASK_FMT_RAW, "12345"},
      {vm::VXMASK_FMT_LITERALS, "(123) 45 -    "},
      {vm::VXMASK_FMT_PROMPTS, "12345_____"},
      {vm::VXMASK_FMT_BOTH, "(123) 45_-____"},
  };
  // The same five digits are copied in each format. Without prompts the empty places become spaces
  // if literals are kept and vanish if not; with prompts but no literals, ten characters remain,
  // one per place.
  for (const auto& c : cases) {
    vxMaskEdit_SetCopyFormat(me, c.format);
    vxTextBox_SelectAll(box);
    Press(h, SDLK_C, SDL_KMOD_CTRL);
    EXPECT_EQ(vx::U8(vxClipboard_GetText()), c.copied) << c.format;
  }
  // 4 is not taken over as a format: the copy format reads VXMASK_FMT_BOTH, as the last pass of
  // the loop set it, and the value format reads 0.
  vxMaskEdit_SetCopyFormat(me, 4);
  EXPECT_EQ(vxMaskEdit_GetCopyFormat(me), uint32_t(vm::VXMASK_FMT_BOTH));
  vxMaskEdit_SetValueFormat(me, 4);
  EXPECT_EQ(vxMaskEdit_GetValueFormat(me), 0u);
}

TEST_F(MaskEdits, WithoutAMaskItIsAPlainTextBox) {
  Focus();
  Type("hello");
  EXPECT_EQ(Shown(), "hello");
  // The end of the selection is exclusive: 1 to 4 covers "ell".
  vxTextBox_SetSel(box, 1, 4);
  Press(h, SDLK_C, SDL_KMOD_CTRL);
  EXPECT_EQ(vxClipboard_GetText(), u"ell");
  EXPECT_EQ(g_log, (std::vector<std::string>{"change"}));
}

TEST_F(MaskEdits, NumericCommitClampsAndFillsZero) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_NUMERIC, u"0"));
  EXPECT_EQ(vxMaskEdit_GetTextAlign(me), TXT_ALIGN_RIGHT);
  St()->Mask.HasMaxValue = true;
  St()->Mask.MaxValue = 100;
  Focus();
  // The limit does not stop typing, since a number may pass through values outside its range on
  // the way. 150 stands until the field is left, and is then clamped to 100.
  Type("150");
  g_log.clear();
  Leave();
  EXPECT_EQ(Shown(), "100");
  // Clamping alters the text, so the change is reported ahead of the commit.
  EXPECT_EQ(g_log, (std::vector<std::string>{"change", "commit"}));
  // Empty stays empty (and valid) unless zero is asked for, which is clamped too.
  vxMaskEdit_SetText(me, u"");
  Focus();
  Leave();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(vxMaskEdit_Validate(me, nullptr), 0);
  // With a minimum of 5, the zero filled in for an empty field ends up as 5.
  St()->Mask.HasMinValue = true;
  St()->Mask.MinValue = 5;
  vxMaskEdit_SetZeroWhenEmpty(me, true);
  Focus();
  Leave();
  EXPECT_EQ(Shown(), "5");
  // The alignment follows the mask kind: leaving the numeric kind brings back left alignment.
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_FIXED, u"000"));
  EXPECT_EQ(vxMaskEdit_GetTextAlign(me), TXT_ALIGN_LEFT);
}

TEST_F(MaskEdits, DatePartsSpinUnlessReadOnly) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_DATE, u"dd.mm.yyyy"));
  vxMaskEdit_SetText(me, u"15.03.2024");
  Focus();
  // The caret picks the part to spin: position 3 lies in the month, position 0 in the day.
  vxTextBox_SetSel(box, 3, 3);
  g_log.clear();
  Press(h, SDLK_UP);
  EXPECT_EQ(Shown(), "15.04.2024");
  EXPECT_EQ(g_log, (std::vector<std::string>{"change"}));
  vxTextBox_SetSel(box, 0, 0);
  // Page Up steps by ten, 15 to 25, where the arrow keys step by one.
  Press(h, SDLK_PAGEUP);
  EXPECT_EQ(Shown(), "25.04.2024");
  Press(h, SDLK_DOWN);
  EXPECT_EQ(Shown(), "24.04.2024");
  vxMaskEdit_SetReadOnly(me, true);
  Press(h, SDLK_UP);
  EXPECT_EQ(Shown(), "24.04.2024");
  // The bind text is year first, whatever order the pattern shows.
  EXPECT_EQ(vx::U8(vxMaskEdit_GetBindText(me)), "2024-04-24");
}

TEST_F(MaskEdits, EmptyPatternKeepsTheMaskAndInsertToggles) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_FIXED, u"000"));
  // An empty pattern is ignored instead of clearing the mask; a pattern that fails to compile, as
  // below, also leaves the old mask and kind in place.
  vxMaskEdit_SetMaskPattern(me, u"");
  EXPECT_EQ(vxMaskEdit_GetMask(me), u"000");
  EXPECT_FALSE(vxMaskEdit_SetMask(me, vm::VXMASK_NUMERIC, u"abc"));
  EXPECT_EQ(vxMaskEdit_GetMaskKind(me), uint32_t(vm::VXMASK_FIXED));
  Focus();
  EXPECT_FALSE(vxMaskEdit_GetInsertMode(me));
  Press(h, SDLK_INSERT);
  EXPECT_TRUE(vxMaskEdit_GetInsertMode(me));
}

TEST_F(MaskEdits, ValidatorMessages) {
  struct Case {
    int32_t kind;
    const char16_t* pattern;
    const char* raw;
    bool hasMin;
    double min;
    bool hasMax;
    double max;
    int32_t code;
    const char* message;
  };
  // The untouched template counts as empty and passes, while a partly filled one gives 12. A full
  // date must also exist: 31.02.2024 gives 4, but 29.02.2024 passes because 2024 is a leap year. A
  // limit counts only if its flag is set.
  const Case cases[] = {
      {vm::VXMASK_FIXED, u"(000) 000-0000", "(___) ___-____", false, 0, false, 0, 0, ""},
      {vm::VXMASK_FIXED, u"(000) 000-0000", "(123) 456-7890", false, 0, false, 0, 0, ""},
      {vm::VXMASK_FIXED, u"(000) 000-0000", "(12_) ___-____", false, 0, false, 0, 12, "is incomplete"},
      {vm::VXMASK_NUMERIC, u"0", "4", true, 5, true, 100, 8, "is below 5"},
      {vm::VXMASK_NUMERIC, u"0", "150", true, 5, true, 100, 9, "is above 100"},
      {vm::VXMASK_NUMERIC, u"0", "150", false, 0, true, 100, 9, "is above 100"},
      {vm::VXMASK_NUMERIC, u"0", "4", true, 5, false, 0, 8, "is below 5"},
      {vm::VXMASK_NUMERIC, u"0", "50", true, 5, true, 100, 0, ""},
      {vm::VXMASK_DATE, u"dd.mm.yyyy", "31.02.2024", false, 0, false, 0, 4,
       "is not a real date, or is outside its range"},
      {vm::VXMASK_DATE, u"dd.mm.yyyy", "29.02.2024", false, 0, false, 0, 0, ""},
      {vm::VXMASK_DATE, u"dd.mm.yyyy", "12.0_.____", false, 0, false, 0, 12, "is incomplete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    ASSERT_TRUE(vxMaskEdit_SetMask(me, uint32_t(c.kind), c.pattern));
    VXMASK& m = St()->Mask;
    m.HasMinValue = c.hasMin;
    m.MinValue = c.min;
    m.HasMaxValue = c.hasMax;
    m.MaxValue = c.max;
    // Written directly, so the validator sees exactly this text and no edit or commit can refuse
    // or clamp it first.
    St()->RawText = c.raw;
    std::u16string message;
    EXPECT_EQ(ValidatorOf(me)(me, &message), c.code);
    EXPECT_EQ(vx::U8(message), c.message);
  }
  // A time before the earliest one.
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_TIME, u"hh:nn"));
  St()->Mask.HasMinDate = true;
  // Just the hour is set, so the earliest time is 09:00 and 08:30 falls before it.
  St()->Mask.MinDate = VXMASK_DATETIME{0, 0, 0, 9, 0, 0};
  St()->RawText = "08:30";
  std::u16string message;
  EXPECT_EQ(vxMaskEdit_Validate(me, &message), 13);
  EXPECT_EQ(message, u"is outside its range");
}

TEST_F(MaskEdits, RegexMasksMatchPartlyThroughPcre2) {
  // The regex hooks are global and may already be set; clearing them shows that a regex mask is
  // refused until vxMaskEditRegex_Enable has run.
  vxMask_RegexCompile = nullptr;
  vxMask_RegexMatch = nullptr;
  EXPECT_FALSE(vxMaskEdit_SetMask(me, vm::VXMASK_REGEX, u"[A-Z]{2}[0-9]{2}"));
  vxMaskEditRegex_Enable();
  EXPECT_FALSE(vxMaskEdit_SetMask(me, vm::VXMASK_REGEX, u"[A-Z"));
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_REGEX, u"[A-Z]{2}[0-9]{2}"));
  // 2 is a full match, 1 a text that could still grow into one, and 0 a text that no further
  // typing can complete.
  EXPECT_EQ(vxMask_RegexMatch(u"[A-Z]{2}[0-9]{2}", "AB12"), 2);
  EXPECT_EQ(vxMask_RegexMatch(u"[A-Z]{2}[0-9]{2}", "AB1"), 1);
  EXPECT_EQ(vxMask_RegexMatch(u"[A-Z]{2}[0-9]{2}", "AB123"), 0);
  EXPECT_EQ(vxMask_RegexMatch(u"[A-Z]{2}[0-9]{2}", "A1"), 0);
  // "ab" goes beyond the alternative "a" but is a beginning of "abc", so the result is partial,
  // not 0.
  EXPECT_EQ(vxMask_RegexMatch(u"a|abc", "ab"), 1);
  Focus();
  Type("A");
  Type("1");
  EXPECT_EQ(Shown(), "A");
  // "A1" can't begin a match, so the digit is refused at position 1 with reason 4.
  EXPECT_EQ(g_log.back(), "rejected 1 4 1");
  Type("B");
  Type("7");
  std::u16string message;
  // "AB7" is accepted while typing because it is a partial match, but it is one digit short and so
  // not valid yet.
  EXPECT_EQ(vxMaskEdit_Validate(me, &message), 12);
  EXPECT_EQ(message, u"does not match its pattern");
  Type("7");
  EXPECT_EQ(vxMaskEdit_Validate(me, &message), 0);
  // A commit of an invalid text turns the error look on.
  vxMaskEdit_SetText(me, u"AB");
  EXPECT_EQ(Shown(), "AB");
  Leave();
  EXPECT_TRUE(static_cast<VXTEXTBOX_STATE*>(box->state)->error);
}

TEST_F(MaskEdits, ScreenshotsInBothThemes) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_DATE, u"dd.mm.yyyy"));
  VX_WIDGET* phone = vxMaskEdit_Create(vxHost_Root(h), 3);
  vxWidget_SetBounds(phone, 10, 50, 200, 28);
  ASSERT_TRUE(vxMaskEdit_SetMask(phone, vm::VXMASK_FIXED, u"(000) 000-0000"));
  // The digits are given without literals; the mask puts them in their places.
  vxMaskEdit_SetText(phone, u"55512");
  Focus();
  Type("3");
  vxHost_Render(h, false);
  Shot(h, "maskedit_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  VXTEXTBOX_COLORS c{};
  vxMaskEdit_GetColors(me, &c);
  // No colours were set on the widget itself, so it must report those of the theme now current.
  EXPECT_EQ(c.BackColor, vxMaskEdit_ThemeColors(&light).BackColor);
  Shot(h, "maskedit_light");
}

// Typed at full speed (every key's down, text and up events queued before one
// dispatch): literals typed or skipped, Backspace across a literal, the caret
// after a retyped prefix.
TEST_F(MaskEdits, PhoneNumberTypedAtFullSpeed) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_FIXED, u"(000) 000-0000"));
  Focus();
  ASSERT_EQ(Shown(), "(___) ___-____");
  TypeFast(h, "5551234567");
  EXPECT_EQ(Shown(), "(555) 123-4567");
  EXPECT_EQ(Caret(), 14);
  // One change per digit; stepping over literals adds none.
  EXPECT_EQ(g_log, std::vector<std::string>(10, "change"));
  // An eleventh digit has no room.
  g_log.clear();
  TypeFast(h, "8");
  EXPECT_EQ(Shown(), "(555) 123-4567");
  EXPECT_EQ(g_log, (std::vector<std::string>{"rejected 14 2 8"}));
  // Five Backspaces: four digits, then over the literal to the 3.
  TypeFast(h, "\b\b\b\b\b");
  // From 14, four Backspaces empty places 13 to 10. The fifth passes the hyphen at 9 and empties
  // place 8, where the caret stays.
  EXPECT_EQ(Shown(), "(555) 12_-____");
  EXPECT_EQ(Caret(), 8);
  // Typed on from there, the literal is stepped over.
  TypeFast(h, "98");
  EXPECT_EQ(Shown(), "(555) 129-8___");
  EXPECT_EQ(Caret(), 11);
  // The area code retyped with its own parentheses and space.
  Press(h, SDLK_HOME);
  TypeFast(h, "(444) 3");
  // Typed literals only move the caret over their match. The digits overwrite, so 444 replaces 555
  // and the 3 replaces the 1 at position 6, leaving "29-8" as it was.
  EXPECT_EQ(Shown(), "(444) 329-8___");
  EXPECT_EQ(Caret(), 7);
  // Leaving keeps the half-filled text; coming back shows it again.
  Leave();
  EXPECT_EQ(vx::U8(vxMaskEdit_GetText(me)), "(444) 329-8___");
  Focus();
  EXPECT_EQ(Shown(), "(444) 329-8___");
}

// Pasted over the selected field: a number with its literals fills it; dots,
// no literal of this mask, stop the placing; pasted at the caret, digits fill
// the empty places from there.
TEST_F(MaskEdits, PastesFillOrStopAtTheFirstMisfit) {
  ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_FIXED, u"(000) 000-0000"));
  Focus();
  const auto paste = [&](const std::u16string& text) {
    vxClipboard_SetText(text);
    Press(h, SDLK_V, SDL_KMOD_CTRL);
  };
  TypeFast(h, "123");
  vxTextBox_SelectAll(box);
  g_log.clear();
  paste(u"(212) 555-0199");
  EXPECT_EQ(Shown(), "(212) 555-0199");
  EXPECT_EQ(g_log, (std::vector<std::string>{"change"}));
  vxTextBox_SelectAll(box);
  g_log.clear();
  paste(u"555.123.4567");
  EXPECT_EQ(Shown(), "(555) ___-____");
  // 555 fills places 1 to 3; the dot is then tried at 6, the next place after the literals, and
  // refused there.
  EXPECT_EQ(g_log, (std::vector<std::string>{"change", "rejected 6 1 555.123.4567"}));
  // Seven digits from 6 fill places 6 to 8 and 10 to 13 exactly, passing the hyphen at 9.
  vxTextBox_SetSel(box, 6, 6);
  paste(u"8675309");
  EXPECT_EQ(Shown(), "(555) 867-5309");
}

}  // namespace maskedit_test
}  // namespace ctltest
