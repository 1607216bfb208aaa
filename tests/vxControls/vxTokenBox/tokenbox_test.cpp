// TokenBox through real SDL events: typing with separators (also at full
// speed), Enter, pasting in
// items mode, the refusals (duplicates, the token limit, a callback), the
// chip keyboard, the close button, a disabled box, growing with AutoHeight,
// the suggestion popup, committing on blur, and screenshots in both themes.
#include <functional>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTokenBox/vxTokenBox.h"

namespace ctltest {
namespace tokenbox_test {

int g_changed = 0;
void OnChanged(VX_WIDGET*) { ++g_changed; }
bool EmptyText(VX_WIDGET*, std::u16string& text, std::u16string&) {
  if (text == u"drop") text.clear();
  return true;
}

class TokenBoxes : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_changed = 0;
    popups = UseInWindowPopups();
    vxVirtual_InitModule();
    h = MakeHost(400, 300);
    tb = vxTokenBox_Create(vxHost_Root(h), 5);
    vxWidget_SetBounds(tb, 20, 20, 240, 32);
    other = vxTextBox_Create(vxHost_Root(h), 6, false);
    vxWidget_SetBounds(other, 20, 200, 200, 28);
    vxTokenBox_SetTokensChangedCallback(tb, OnChanged);
    vxHost_SetFocus(h, tb);
  }
  TokenBoxState* St() { return static_cast<TokenBoxState*>(tb->state); }
  // One text event per character, as typing sends them.
  void TypeKeys(const std::string& keys) {
    for (char c : keys) Paste(std::string(1, c));
  }
  // The whole text in one edit.
  void Paste(const std::string& text) {
    keep = text;
    Send(h, sdltest::TextEvent(h->windowId, keep.c_str()));
  }
  std::u16string Input() { return vxTextBox_GetText(vxTokenBox_GetInput(tb)); }
  std::vector<std::u16string> Texts() {
    std::vector<std::u16string> out;
    for (const TokenBoxToken& t : St()->Tokens) out.push_back(t.Text);
    return out;
  }
  // The centre of chip i's close button, window coordinates.
  VXPOINT CloseCentre(int32_t i) {
    vxHost_Render(h, false);
    const VXRECT r = St()->ChipRects[size_t(i)];
    const int32_t mid = r.top - St()->ScrollY + (r.bottom - r.top) / 2;
    return {tb->x + r.right - 4 - 8, tb->y + mid};
  }
  bool popups = false;
  std::string keep;
  VX_HOST* h = nullptr;
  VX_WIDGET* tb = nullptr;
  VX_WIDGET* other = nullptr;
};

using V = std::vector<std::u16string>;

TEST_F(TokenBoxes, SeparatorsAndEnterMakeTokens) {
  TypeKeys("red, green;blue");
  EXPECT_EQ(Texts(), (V{u"red", u"green"}));
  EXPECT_EQ(Input(), u"blue");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(Texts(), (V{u"red", u"green", u"blue"}));
  EXPECT_EQ(Input(), u"");
  EXPECT_EQ(g_changed, 3);
  EXPECT_EQ(vxTokenBox_GetTokensText(tb), u"red;green;blue");
  EXPECT_TRUE(St()->Tokens[0].IsFree);
}

TEST_F(TokenBoxes, ItemsModeTakesTheItemsSpellingAndKeepsRefusedText) {
  vxTokenBox_SetEntryMode(tb, VXTB_ENTRY_ITEMS);
  vxTokenBox_AddItem(tb, u"Red", u"r", 7, 70);
  vxTokenBox_AddItem(tb, u"Green", u"", 8, 80);
  TypeKeys("red,");
  ASSERT_EQ(Texts(), (V{u"Red"}));
  EXPECT_EQ(St()->Tokens[0].Key, u"r");
  EXPECT_EQ(St()->Tokens[0].ItemTag, 7);
  EXPECT_EQ(St()->Tokens[0].ItemData, 70u);
  EXPECT_FALSE(St()->Tokens[0].IsFree);
  TypeKeys("pink,");
  EXPECT_EQ(Texts(), (V{u"Red"}));
  EXPECT_EQ(Input(), u"pink");
  vxTextBox_SetText(vxTokenBox_GetInput(tb), u"");
  Paste("pink,green,");
  EXPECT_EQ(Texts(), (V{u"Red"}));
  EXPECT_EQ(Input(), u"pink,green");
  EXPECT_EQ(g_changed, 1);
  EXPECT_EQ(vxTokenBox_GetTokensText(tb), u"r");
  // The text value: by key, else by text in any case; unknown and repeated
  // entries are dropped in items mode.
  vxTokenBox_SetTokensText(tb, u" green ; pink;r;Green");
  EXPECT_EQ(Texts(), (V{u"Green", u"Red"}));
  EXPECT_EQ(vxTokenBox_GetTokensText(tb), u"Green;r");
  EXPECT_EQ(g_changed, 1);
}

TEST_F(TokenBoxes, RefusedTokens) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* typed;
    V tokens;
    std::u16string input;
  };
  const Case cases[] = {
      {"duplicate", [] {}, "a,b,a,", {u"a", u"b"}, u"a"},
      {"duplicates allowed", [&] { vxTokenBox_SetAllowDuplicates(tb, true); }, "a,a,", {u"a", u"a"}, u""},
      {"limit", [&] { vxTokenBox_SetMaxTokens(tb, 2); }, "a,b,c,", {u"a", u"b"}, u"c"},
      {"callback empties", [&] { vxTokenBox_SetTokenAddingCallback(tb, EmptyText); }, "x,drop,", {u"x"}, u"drop"},
      {"no separators", [&] { vxTokenBox_SetTokenSeparators(tb, u""); }, "a,b", {}, u"a,b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vxTokenBox_SetTokensText(tb, u"");
    vxTextBox_SetText(vxTokenBox_GetInput(tb), u"");
    vxTokenBox_SetAllowDuplicates(tb, false);
    vxTokenBox_SetMaxTokens(tb, 0);
    vxTokenBox_SetTokenAddingCallback(tb, nullptr);
    vxTokenBox_SetTokenSeparators(tb, u",;");
    c.setup();
    TypeKeys(c.typed);
    EXPECT_EQ(Texts(), c.tokens);
    EXPECT_EQ(Input(), c.input);
  }
}

TEST_F(TokenBoxes, ChipKeyboard) {
  vxTokenBox_SetTokensText(tb, u"a;b;c;d");
  EXPECT_EQ(g_changed, 0);
  Press(h, SDLK_BACKSPACE, SDL_KMOD_SHIFT);
  EXPECT_EQ(St()->TokenCount, 4);
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(Texts(), (V{u"a", u"b", u"c"}));
  EXPECT_EQ(g_changed, 1);
  const struct {
    SDL_Keycode key;
    int32_t selected;
  } steps[] = {{SDLK_LEFT, 2},  {SDLK_LEFT, 1},  {SDLK_LEFT, 0},  {SDLK_LEFT, 0}, {SDLK_RIGHT, 1},
               {SDLK_RIGHT, 2}, {SDLK_RIGHT, -1}, {SDLK_LEFT, 2}, {SDLK_HOME, 0}, {SDLK_END, -1},
               {SDLK_LEFT, 2},  {SDLK_ESCAPE, -1}};
  for (const auto& st : steps) {
    Press(h, st.key);
    EXPECT_EQ(St()->SelectedChip, st.selected) << SDL_GetKeyName(st.key);
  }
  Press(h, SDLK_LEFT);
  Press(h, SDLK_LEFT);  // b
  Press(h, SDLK_DELETE);
  EXPECT_EQ(Texts(), (V{u"a", u"c"}));
  EXPECT_EQ(St()->SelectedChip, 1);
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(Texts(), (V{u"a"}));
  EXPECT_EQ(St()->SelectedChip, 0);
  Press(h, SDLK_BACKSPACE);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(St()->SelectedChip, -1);
  EXPECT_EQ(g_changed, 4);
  // Typing while a chip is selected goes back to the input.
  vxTokenBox_SetTokensText(tb, u"a");
  Press(h, SDLK_LEFT);
  ASSERT_EQ(St()->SelectedChip, 0);
  TypeKeys("z");
  EXPECT_EQ(St()->SelectedChip, -1);
  EXPECT_EQ(Input(), u"z");
  // Left and Backspace with text before the caret edit the input.
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(Input(), u"");
  EXPECT_EQ(St()->TokenCount, 1);
}

TEST_F(TokenBoxes, CloseButtonRemovesOnReleaseOverIt) {
  vxTokenBox_SetTokensText(tb, u"alpha;beta");
  VXPOINT c = CloseCentre(0);
  Down(h, float(c.x), float(c.y));
  EXPECT_EQ(St()->PressedChip, 0);
  MoveTo(h, float(c.x), float(c.y + 100));
  EXPECT_FALSE(St()->PressedClose);
  Up(h, float(c.x), float(c.y + 100));
  EXPECT_EQ(St()->TokenCount, 2);
  EXPECT_EQ(g_changed, 0);
  c = CloseCentre(1);
  Click(h, float(c.x), float(c.y));
  EXPECT_EQ(Texts(), (V{u"alpha"}));
  EXPECT_EQ(g_changed, 1);
  // A press on a chip's body selects it.
  vxHost_Render(h, false);
  const VXRECT r = St()->ChipRects[0];
  Click(h, float(tb->x + r.left + 6), float(tb->y + (r.top + r.bottom) / 2));
  EXPECT_EQ(St()->SelectedChip, 0);
  EXPECT_EQ(vxHost_Focus(h), vxTokenBox_GetInput(tb));
}

TEST_F(TokenBoxes, DisabledBoxKeepsItsTokens) {
  vxTokenBox_SetTokensText(tb, u"alpha;beta");
  const VXPOINT c = CloseCentre(1);
  vxWidget_SetEnabled(tb, false);
  Click(h, float(c.x), float(c.y));
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(St()->TokenCount, 2);
  EXPECT_EQ(g_changed, 0);
  vxHost_Render(h, false);
  const VXRECT r = St()->ChipRects[0];
  EXPECT_GT(CountColor(h, VXRECT{tb->x + r.left, tb->y + r.top, tb->x + r.right, tb->y + r.bottom},
                       St()->Colors.ForeColorDisabled),
            0);
  EXPECT_EQ(CountColor(h, VXRECT{tb->x + r.left, tb->y + r.top, tb->x + r.right, tb->y + r.bottom},
                       St()->Colors.ChipText),
            0);
  Shot(h, "tokenbox_disabled");
}

TEST_F(TokenBoxes, AutoHeightGrowsToItsLimitThenScrolls) {
  vxTokenBox_SetAutoHeight(tb, true, 2);
  const int32_t lineH = St()->InputRect.bottom - St()->InputRect.top;
  EXPECT_EQ(tb->height, 8 + lineH);
  TypeKeys("alphabet,");
  EXPECT_EQ(tb->height, 8 + lineH);
  TypeKeys("betamax,gammaray,");
  EXPECT_EQ(tb->height, 8 + 2 * lineH + 4);
  TypeKeys("deltawing,epsilon,zetazeta,etaeta,");
  EXPECT_EQ(tb->height, 8 + 2 * lineH + 4);
  EXPECT_GT(St()->ScrollY, 0);
  VX_WIDGET* input = vxTokenBox_GetInput(tb);
  EXPECT_GE(input->y, 0);
  EXPECT_LE(input->y + input->height, tb->height);
  VX_EVENT wheel{};
  wheel.kind = VX_EV_WHEEL;
  EXPECT_TRUE(vxWidget_Send(tb, &wheel));  // taken, though nothing scrolls
  Shot(h, "tokenbox_autoheight");
}

TEST_F(TokenBoxes, SuggestionsOfferItemsNotYetTokens) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  for (const char16_t* t : {u"Apple", u"Banana", u"Cherry", u"Ant", u"Mango", u"Plan", u"Grape", u"Lemon", u"Orange",
                            u"Peach"})
    vxTokenBox_AddItem(tb, t, u"", 0, 0);
  vxTokenBox_SetSuggestCallback(tb, [](VX_WIDGET* box, const std::u16string&) {
    static_cast<TokenBoxState*>(box->state)->PlaceholderText = u"asked";
  });
  Press(h, SDLK_DOWN);
  ASSERT_TRUE(CheckListPopup_IsOpen(&St()->Popup));
  EXPECT_EQ(St()->MatchCount, 8);
  EXPECT_EQ(St()->Popup.Items[7].Text, u"Lemon");
  EXPECT_EQ(St()->PlaceholderText, u"asked");
  TypeKeys("an");
  EXPECT_EQ(Input(), u"an");
  std::vector<std::u16string> offered;
  for (const CheckListPopupItem& it : St()->Popup.Items) offered.push_back(it.Text);
  EXPECT_EQ(offered, (V{u"Banana", u"Ant", u"Mango", u"Plan", u"Orange"}));
  Shot(h, "tokenbox_suggestions");
  Press(h, SDLK_RETURN);  // picks the current row
  EXPECT_EQ(Texts(), (V{u"Banana"}));
  EXPECT_EQ(Input(), u"");
  EXPECT_FALSE(CheckListPopup_IsOpen(&St()->Popup));
  EXPECT_EQ(g_changed, 1);
  TypeKeys("an");
  offered.clear();
  for (const CheckListPopupItem& it : St()->Popup.Items) offered.push_back(it.Text);
  EXPECT_EQ(offered, (V{u"Ant", u"Mango", u"Plan", u"Orange"}));
  TypeKeys("zz");
  EXPECT_FALSE(CheckListPopup_IsOpen(&St()->Popup));
}

TEST_F(TokenBoxes, LeavingCommitsOnlyWithCommitOnBlur) {
  TypeKeys("draft");
  vxHost_SetFocus(h, other);
  EXPECT_EQ(Texts(), (V{u"draft"}));
  EXPECT_EQ(g_changed, 1);
  vxTokenBox_SetCommitOnBlur(tb, false);
  vxHost_SetFocus(h, tb);
  EXPECT_EQ(vxHost_Focus(h), vxTokenBox_GetInput(tb));
  TypeKeys("kept");
  vxHost_SetFocus(h, other);
  EXPECT_EQ(Texts(), (V{u"draft"}));
  EXPECT_EQ(Input(), u"kept");
}

TEST_F(TokenBoxes, Screenshots) {
  vxTokenBox_SetPlaceholderText(tb, u"Add tags");
  VX_WIDGET* empty = vxTokenBox_Create(vxHost_Root(h), 7);
  vxWidget_SetBounds(empty, 20, 120, 240, 32);
  vxTokenBox_SetPlaceholderText(empty, u"Add tags");
  EXPECT_EQ(vxTextBox_GetCueBannerText(vxTokenBox_GetInput(empty)), u"Add tags");
  vxTokenBox_SetAutoHeight(tb, true, 3);
  vxTokenBox_SetTokensText(tb, u"design;a rather long tag that is cut;review;ok");
  EXPECT_EQ(vxTextBox_GetCueBannerText(vxTokenBox_GetInput(tb)), u"");  // the cue only while there are no tokens
  St()->Tokens[2].Invalid = 1;
  Press(h, SDLK_LEFT);  // selects the last chip
  const VXPOINT c = CloseCentre(0);
  MoveTo(h, float(c.x), float(c.y));
  EXPECT_TRUE(St()->HotClose);
  vxHost_Render(h, false);
  EXPECT_LE(St()->ChipRects[1].right - St()->ChipRects[1].left, 200);
  Shot(h, "tokenbox_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  VXTOKENBOX_COLORS col{};
  vxTokenBox_GetColors(tb, &col);
  EXPECT_EQ(col.ChipBack, vxTokenBox_ThemeColors(&light).ChipBack);
  vxHost_Render(h, false);
  Shot(h, "tokenbox_light");
}

// Tags typed at full speed (every key's down, text and up events queued
// before one dispatch): separators and Enter, a typo taken back with
// Backspace and one Backspace more on the empty input.
TEST_F(TokenBoxes, TagsTypedAtFullSpeed) {
  TypeFast(h, "red, green;blue\n");
  EXPECT_EQ(Texts(), (V{u"red", u"green", u"blue"}));
  EXPECT_EQ(Input(), u"");
  EXPECT_EQ(g_changed, 3);
  TypeFast(h, "pink,whte\b\b\b\b\b");
  EXPECT_EQ(Texts(), (V{u"red", u"green", u"blue"}));
  EXPECT_EQ(Input(), u"");
  EXPECT_EQ(g_changed, 5);
  // Enter on an empty input adds nothing; a repeated tag stays in the input.
  TypeFast(h, "\nred,");
  EXPECT_EQ(Texts(), (V{u"red", u"green", u"blue"}));
  EXPECT_EQ(Input(), u"red");
  EXPECT_EQ(g_changed, 5);
}

TEST_F(TokenBoxes, SuggestionPickedWithTheArrows) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  for (const char16_t* t : {u"Apple", u"Banana", u"Grape", u"Orange"}) vxTokenBox_AddItem(tb, t, u"", 0, 0);
  TypeFast(h, "an");
  ASSERT_TRUE(CheckListPopup_IsOpen(&St()->Popup));
  ASSERT_EQ(St()->MatchCount, 2);  // Banana, Orange
  TypeFast(h, "\n");
  EXPECT_EQ(Texts(), (V{u"Banana"}));
  EXPECT_EQ(Input(), u"");
  EXPECT_FALSE(CheckListPopup_IsOpen(&St()->Popup));
  // Banana is a tag now: only Orange is offered, Down stays on it.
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

}  // namespace tokenbox_test
}  // namespace ctltest
