// MaskEdit filled in at full speed, as a user types a phone number: every
// key's down, text and up events queued before one dispatch; literals typed
// or skipped, Backspace across a literal, the caret after a retyped prefix,
// and pastes that fit and that stop part way.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxMaskEdit/vxMaskEdit.h"

namespace ctltest {
namespace maskedit_journey_test {

namespace vm = vxMask;

std::vector<std::string> g_log;
void OnChange(VX_WIDGET*) { g_log.push_back("change"); }
void OnRejected(VX_WIDGET*, int32_t pos, int32_t reason, const std::u16string& text) {
  g_log.push_back("rejected " + std::to_string(pos) + " " + std::to_string(reason) + " " + vx::U8(text));
}

class MaskEditJourney : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    h = MakeHost(320, 160);
    me = vxMaskEdit_Create(vxHost_Root(h), 1);
    vxWidget_SetBounds(me, 10, 10, 200, 28);
    other = vxTextBox_Create(vxHost_Root(h), 2, false);
    vxWidget_SetBounds(other, 10, 100, 200, 28);
    vxMaskEdit_SetChangeCallback(me, OnChange);
    vxMaskEdit_SetRejectedCallback(me, OnRejected);
    box = vxMaskEdit_GetTextBox(me);
    ASSERT_TRUE(vxMaskEdit_SetMask(me, vm::VXMASK_FIXED, u"(000) 000-0000"));
    vxHost_SetFocus(h, me);
  }
  std::string Shown() { return vx::U8(vxTextBox_GetText(box)); }
  int32_t Caret() {
    int32_t a = 0, b = 0;
    vxTextBox_GetSel(box, &a, &b);
    return b;
  }
  void Paste(const std::u16string& text) {
    vxClipboard_SetText(text);
    SDL_SetModState(SDL_KMOD_LCTRL);
    Press(h, SDLK_V, SDL_KMOD_LCTRL);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  VX_HOST* h = nullptr;
  VX_WIDGET* me = nullptr;
  VX_WIDGET* box = nullptr;
  VX_WIDGET* other = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(MaskEditJourney, PhoneNumberTypedAtFullSpeed) {
  ASSERT_EQ(Shown(), "(___) ___-____");
  TypeFast(h, "5551234567");
  EXPECT_EQ(Shown(), "(555) 123-4567");
  EXPECT_EQ(Caret(), 14);
  EXPECT_EQ(g_log, Log(10, "change"));
  // An eleventh digit has no room.
  g_log.clear();
  TypeFast(h, "8");
  EXPECT_EQ(Shown(), "(555) 123-4567");
  EXPECT_EQ(g_log, (Log{"rejected 14 2 8"}));
  // Five Backspaces: four digits, then over the literal to the 3.
  TypeFast(h, "\b\b\b\b\b");
  EXPECT_EQ(Shown(), "(555) 12_-____");
  EXPECT_EQ(Caret(), 8);
  // Typed on from there, the literal is stepped over.
  TypeFast(h, "98");
  EXPECT_EQ(Shown(), "(555) 129-8___");
  EXPECT_EQ(Caret(), 11);
  // The area code retyped with its own parentheses and space.
  Press(h, SDLK_HOME);
  TypeFast(h, "(444) 3");
  EXPECT_EQ(Shown(), "(444) 329-8___");
  EXPECT_EQ(Caret(), 7);
  // Leaving keeps the half-filled text; coming back shows it again.
  vxHost_SetFocus(h, other);
  EXPECT_EQ(vx::U8(vxMaskEdit_GetText(me)), "(444) 329-8___");
  vxHost_SetFocus(h, me);
  EXPECT_EQ(Shown(), "(444) 329-8___");
}

TEST_F(MaskEditJourney, PastesFillOrStopAtTheFirstMisfit) {
  // A whole number with its literals replaces a selected field.
  TypeFast(h, "123");
  vxTextBox_SelectAll(box);
  g_log.clear();
  Paste(u"(212) 555-0199");
  EXPECT_EQ(Shown(), "(212) 555-0199");
  EXPECT_EQ(g_log, (Log{"change"}));
  // Dots are no literal of this mask: the digits before the first one go in,
  // and the rest is reported as refused.
  vxTextBox_SelectAll(box);
  g_log.clear();
  Paste(u"555.123.4567");
  EXPECT_EQ(Shown(), "(555) ___-____");
  ASSERT_EQ(g_log.size(), 2u);
  EXPECT_EQ(g_log[0], "change");
  EXPECT_EQ(g_log[1], "rejected 6 1 555.123.4567");
  // Pasted into the middle, digits fill the empty places from the caret.
  vxTextBox_SetSel(box, 6, 6);
  Paste(u"8675309");
  EXPECT_EQ(Shown(), "(555) 867-5309");
}

}  // namespace maskedit_journey_test
}  // namespace ctltest
