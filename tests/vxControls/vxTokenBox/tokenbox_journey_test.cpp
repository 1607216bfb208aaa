// TokenBox filled in at full speed, as a user types tags: every key's down,
// text and up events queued before one dispatch, with separators, Enter,
// Backspace in the text and then on an empty input, and a suggestion picked
// with the arrows and Enter.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTokenBox/vxTokenBox.h"

namespace ctltest {
namespace tokenbox_journey_test {

int g_changed = 0;
void OnChanged(VX_WIDGET*) { ++g_changed; }

class TokenBoxJourney : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_changed = 0;
    popups = UseInWindowPopups();
    vxVirtual_InitModule();
    h = MakeHost(400, 300);
    tb = vxTokenBox_Create(vxHost_Root(h), 5);
    vxWidget_SetBounds(tb, 20, 20, 300, 32);
    vxTokenBox_SetTokensChangedCallback(tb, OnChanged);
    vxHost_SetFocus(h, tb);
  }
  TokenBoxState* St() { return static_cast<TokenBoxState*>(tb->state); }
  std::u16string Input() { return vxTextBox_GetText(vxTokenBox_GetInput(tb)); }
  std::vector<std::u16string> Texts() {
    std::vector<std::u16string> out;
    for (const TokenBoxToken& t : St()->Tokens) out.push_back(t.Text);
    return out;
  }
  bool popups = false;
  VX_HOST* h = nullptr;
  VX_WIDGET* tb = nullptr;
};

using V = std::vector<std::u16string>;

TEST_F(TokenBoxJourney, TagsTypedAtFullSpeed) {
  TypeFast(h, "red, green;blue\n");
  EXPECT_EQ(Texts(), (V{u"red", u"green", u"blue"}));
  EXPECT_EQ(Input(), u"");
  EXPECT_EQ(g_changed, 3);
  // A typo taken back with Backspace, then one Backspace more on the empty
  // input takes the last tag; Shift+Backspace there takes none.
  TypeFast(h, "pink,whte\b\b\b\b\b");
  EXPECT_EQ(Texts(), (V{u"red", u"green", u"blue"}));
  EXPECT_EQ(Input(), u"");
  EXPECT_EQ(g_changed, 5);
  SDL_SetModState(SDL_KMOD_LSHIFT);
  Press(h, SDLK_BACKSPACE, SDL_KMOD_LSHIFT);
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_EQ(St()->TokenCount, 3);
  // Enter on an empty input adds nothing; a repeated tag is refused and
  // stays in the input.
  TypeFast(h, "\nred,");
  EXPECT_EQ(Texts(), (V{u"red", u"green", u"blue"}));
  EXPECT_EQ(Input(), u"red");
  EXPECT_EQ(g_changed, 5);
}

TEST_F(TokenBoxJourney, SuggestionPickedWithTheArrows) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  for (const char16_t* t : {u"Apple", u"Banana", u"Grape", u"Orange"}) vxTokenBox_AddItem(tb, t, u"", 0, 0);
  TypeFast(h, "an");
  ASSERT_TRUE(CheckListPopup_IsOpen(&St()->Popup));
  ASSERT_EQ(St()->MatchCount, 2);  // Banana, Orange
  TypeFast(h, "\n");
  EXPECT_EQ(Texts(), (V{u"Banana"}));
  EXPECT_EQ(Input(), u"");
  EXPECT_FALSE(CheckListPopup_IsOpen(&St()->Popup));
  // Banana is a tag now: only Orange is offered, Down goes nowhere, Enter
  // takes it.
  TypeFast(h, "an");
  ASSERT_EQ(St()->MatchCount, 1);
  Press(h, SDLK_DOWN);
  TypeFast(h, "\n");
  EXPECT_EQ(Texts(), (V{u"Banana", u"Orange"}));
  // Down on the empty input offers the rest; the second row is picked.
  Press(h, SDLK_DOWN);
  ASSERT_TRUE(CheckListPopup_IsOpen(&St()->Popup));
  ASSERT_EQ(St()->MatchCount, 2);  // Apple, Grape
  Press(h, SDLK_DOWN);
  TypeFast(h, "\n");
  EXPECT_EQ(Texts(), (V{u"Banana", u"Orange", u"Grape"}));
  EXPECT_EQ(g_changed, 3);
}

}  // namespace tokenbox_journey_test
}  // namespace ctltest
