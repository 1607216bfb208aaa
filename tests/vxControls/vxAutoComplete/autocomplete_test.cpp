// AutoComplete through real SDL events: filtering and ranking as the user
// types, the status row, inline completion, the two timers, supplied
// results, keys of the closed field and of the open list with preview,
// commit by key and mouse, LimitToList resolution, the Search style's
// children, and screenshots of the open list in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxAutoComplete/vxAutoComplete.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace autocomplete_test {

std::vector<std::string> g_log;
int32_t g_notInListAnswer = 0;
void OnSelected(VX_WIDGET*, int32_t index, int64_t id) {
  g_log.push_back("selected " + std::to_string(index) + " " + std::to_string(id));
}
void OnSubmit(VX_WIDGET*, const std::u16string& text, int32_t index) {
  g_log.push_back("submit " + vx::Utf8FromUtf16(text) + " " + std::to_string(index));
}
void OnSearch(VX_WIDGET*, const std::u16string& text) { g_log.push_back("search " + vx::Utf8FromUtf16(text)); }
void OnNeeded(VX_WIDGET* ac, const std::u16string& query) {
  g_log.push_back("needed " + vx::Utf8FromUtf16(query));
  vxAutoComplete_AddResult(ac, 0, query + u" one", u"", 11);
  vxAutoComplete_AddResult(ac, 0, query + u" two", u"", 12);
}
int32_t g_request = 0;
void OnPopulate(VX_WIDGET*, const std::u16string&, int32_t id) { g_request = id; }
void OnNotInList(VX_WIDGET*, const std::u16string& text, int32_t* action) {
  g_log.push_back("notinlist " + vx::Utf8FromUtf16(text));
  *action = g_notInListAnswer;
}

class AutoCompletes : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    g_notInListAnswer = 0;
    if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
    vxVirtual_InitModule();
  }
  VX_WIDGET* Make(VX_HOST* h, std::initializer_list<const char16_t*> items) {
    VX_WIDGET* ac = vxAutoComplete_Create(vxHost_Root(h), 9);
    vxWidget_SetBounds(ac, 20, 20, 220, 30);
    int64_t id = 100;
    for (const char16_t* t : items) vxAutoComplete_AddItem(ac, t, id++, nullptr);
    vxAutoComplete_SetItemSelectedCallback(ac, OnSelected);
    vxHost_SetFocus(h, ac);
    return ac;
  }
  static void Type(VX_HOST* h, const char* text) {
    // One text event per character, as a keyboard sends them.
    for (const char* c = text; *c; ++c) {
      const char one[2] = {*c, 0};
      Send(h, sdltest::TextEvent(h->windowId, one));
    }
  }
  static std::vector<std::u16string> Results(VX_WIDGET* ac) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < vxAutoComplete_GetResultCount(ac); ++i) out.push_back(vxAutoComplete_GetResultText(ac, i));
    return out;
  }
  static VXAUTOCOMPLETE_STATE* S(VX_WIDGET* ac) { return static_cast<VXAUTOCOMPLETE_STATE*>(ac->state); }
};

TEST_F(AutoCompletes, FilterModesAndRanking) {
  VX_HOST* h = MakeHost();
  struct Case {
    int32_t mode;
    bool rank;
    std::vector<std::u16string> want;
  } cases[] = {
      {VXAC_FILTER_PREFIX, false, {u"Apple"}},
      {VXAC_FILTER_CONTAINS, false, {u"Pineapple", u"Apple"}},
      {VXAC_FILTER_CONTAINS, true, {u"Apple", u"Pineapple"}},
  };
  for (const Case& c : cases) {
    VX_WIDGET* ac = Make(h, {u"Pineapple", u"Apple", u"Banana"});
    vxAutoComplete_SetFilterMode(ac, c.mode);
    vxAutoComplete_SetRankPrefixFirst(ac, c.rank);
    Type(h, "app");
    EXPECT_EQ(Results(ac), c.want) << c.mode << " " << c.rank;
    EXPECT_TRUE(vxAutoComplete_IsOpen(ac));
    vxWidget_Destroy(ac);
    vxHost_PumpEvents(h);
  }
  // Word starts after a blank and at a camel-case hump, not inside a word.
  VX_WIDGET* ac = Make(h, {u"Main Window", u"mainWindow", u"Darwin"});
  vxAutoComplete_SetFilterMode(ac, VXAC_FILTER_WORDPREFIX);
  Type(h, "win");
  EXPECT_EQ(Results(ac), (std::vector<std::u16string>{u"Main Window", u"mainWindow"}));
  // Narrowing reuses the previous matches; an item added meanwhile is seen.
  vxAutoComplete_SetFilterMode(ac, VXAC_FILTER_CONTAINS);
  vxAutoComplete_SetText(ac, u"");
  Type(h, "w");
  EXPECT_EQ(S(ac)->total, 3);
  vxAutoComplete_AddItem(ac, u"Windows", 7, nullptr);
  EXPECT_FALSE(vxAutoComplete_IsOpen(ac));  // adding closes the list
  Type(h, "i");
  EXPECT_EQ(Results(ac), (std::vector<std::u16string>{u"Main Window", u"mainWindow", u"Darwin", u"Windows"}));
}

TEST_F(AutoCompletes, StatusRowAndMinChars) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* ac = Make(h, {});
  for (int32_t i = 0; i < 250; ++i) vxAutoComplete_AddItem(ac, u"item " + vx::Utf16FromUtf8(std::to_string(i)), i, nullptr);
  Type(h, "i");
  EXPECT_EQ(vxAutoComplete_GetResultCount(ac), 100);
  EXPECT_EQ(vxAutoComplete_GetMatchCount(ac), 250);
  EXPECT_EQ(vxAutoComplete_GetStatusText(ac), u"100+ matches, keep typing");
  vxAutoComplete_SetMaxResults(ac, 0);
  Type(h, "t");
  EXPECT_EQ(vxAutoComplete_GetResultCount(ac), 250);
  EXPECT_EQ(vxAutoComplete_GetStatusText(ac), u"");
  // No match: the empty text as the only row, or no list at all.
  Type(h, "x");
  EXPECT_FALSE(vxAutoComplete_IsOpen(ac));
  vxAutoComplete_SetEmptyText(ac, u"Nothing found");
  Type(h, "x");
  EXPECT_TRUE(vxAutoComplete_IsOpen(ac));
  EXPECT_EQ(vxAutoComplete_GetStatusText(ac), u"Nothing found");
  vxAutoComplete_SetText(ac, u"");
  vxAutoComplete_SetMinChars(ac, 3);
  Type(h, "it");
  EXPECT_FALSE(vxAutoComplete_IsOpen(ac));
  Type(h, "e");
  EXPECT_TRUE(vxAutoComplete_IsOpen(ac));
}

TEST_F(AutoCompletes, InlineCompletionAndBackspace) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* ac = Make(h, {u"Berlin", u"Bern"});
  vxAutoComplete_SetMode(ac, VXAC_MODE_APPEND);
  Type(h, "Ber");
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Berlin");
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(vxAutoComplete_GetEditField(ac), &a, &b);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);
  EXPECT_FALSE(vxAutoComplete_IsOpen(ac));  // Append alone shows no list
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Ber");
  // Escape removes a still-selected completion.
  Type(h, "l");
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Berlin");
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Berl");
}

TEST_F(AutoCompletes, TimersOfSuppliedResultsAndSearch) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* ac = Make(h, {});
  vxAutoComplete_SetItemsNeededCallback(ac, OnNeeded);
  vxAutoComplete_SetSearchCallback(ac, OnSearch);
  vxAutoComplete_SetSearchDelay(ac, 0);
  Type(h, "ab");
  EXPECT_EQ(g_log, (std::vector<std::string>{"search a", "search ab"}));
  EXPECT_TRUE(PumpUntil(h, [&] { return vxAutoComplete_IsOpen(ac); }));
  EXPECT_EQ(g_log.back(), "needed ab");  // once, after the typing stopped
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "needed a"), 0);
  EXPECT_EQ(Results(ac), (std::vector<std::u16string>{u"ab one", u"ab two"}));
  // Enter on a supplied result commits it with its id.
  g_log.clear();
  Press(h, SDLK_DOWN);
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"ab one");
  EXPECT_EQ(vxAutoComplete_GetSelectedId(ac), 11);
  EXPECT_EQ(g_log, (std::vector<std::string>{"selected -1 11", "search ab one"}));
  // A delayed Search runs once after typing stops.
  vxAutoComplete_SetItemsNeededCallback(ac, nullptr);
  vxAutoComplete_SetSearchDelay(ac, 150);
  g_log.clear();
  Type(h, "xy");
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(PumpUntil(h, [&] { return !g_log.empty(); }));
  EXPECT_EQ(g_log, (std::vector<std::string>{"search ab onexy"}));
  // Populate: the searching row until the pending request is answered; others are ignored.
  vxAutoComplete_SetPopulateCallback(ac, OnPopulate);
  vxAutoComplete_SetSearchCallback(ac, nullptr);
  Type(h, "z");
  EXPECT_TRUE(PumpUntil(h, [&] { return g_request != 0; }));
  EXPECT_EQ(vxAutoComplete_GetStatusText(ac), u"Searching...");
  vxAutoComplete_AddResult(ac, g_request + 5, u"stale", u"", 1);
  vxAutoComplete_EndResults(ac, g_request + 5);
  vxAutoComplete_AddResult(ac, g_request, u"late", u"", 2);
  vxAutoComplete_EndResults(ac, g_request);
  EXPECT_EQ(Results(ac), (std::vector<std::u16string>{u"late"}));
  EXPECT_EQ(vxAutoComplete_GetStatusText(ac), u"");
}

TEST_F(AutoCompletes, ListKeysPreviewAndSubmit) {
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* ac = Make(h, {u"Alpha", u"Alps", u"Alto"});
  vxAutoComplete_SetSubmitCallback(ac, OnSubmit);
  Type(h, "al");
  ASSERT_TRUE(vxAutoComplete_IsOpen(ac));
  std::vector<std::u16string> seen;
  for (SDL_Keycode k : {SDLK_DOWN, SDLK_DOWN, SDLK_UP, SDLK_UP}) {
    Press(h, k);
    seen.push_back(vxAutoComplete_GetText(ac));
  }
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"Alpha", u"Alps", u"Alpha", u"al"}));
  // Typing while open goes into the field and filters again.
  Type(h, "t");
  EXPECT_EQ(Results(ac), (std::vector<std::u16string>{u"Alto"}));
  // Enter with nothing highlighted submits the typed text.
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(vxAutoComplete_IsOpen(ac));
  EXPECT_EQ(g_log, (std::vector<std::string>{"submit alt -1"}));
  // Escape after a preview puts the typed text back.
  Press(h, SDLK_UP);  // opens from the bottom with the last result highlighted
  ASSERT_TRUE(vxAutoComplete_IsOpen(ac));
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Alto");
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"alt");
  EXPECT_FALSE(vxAutoComplete_IsOpen(ac));
}

TEST_F(AutoCompletes, MouseCommitAndDropButton) {
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* ac = Make(h, {u"Red", u"Green", u"Blue"});
  vxAutoComplete_SetDropButton(ac, true);
  vxAutoComplete_SetDropButton(ac, false);
  vxAutoComplete_SetDropButton(ac, true);
  int32_t buttons = 0;
  for (VX_WIDGET* c = ac->firstChild; c; c = c->next) buttons += c != vxAutoComplete_GetEditField(ac);
  EXPECT_EQ(buttons, 1);
  const float bx = 20 + 220 - 14, by = 35;
  Click(h, bx, by);
  ASSERT_TRUE(vxAutoComplete_IsOpen(ac));
  EXPECT_EQ(vxAutoComplete_GetResultCount(ac), 3);
  vxHost_Render(h, false);
  Shot(h, "autocomplete_all_dark");
  // The same button closes it and that press does not reopen it.
  Click(h, bx, by);
  EXPECT_FALSE(vxAutoComplete_IsOpen(ac));
  Click(h, bx, by);
  ASSERT_TRUE(vxAutoComplete_IsOpen(ac));
  VXAUTOCOMPLETE_STATE* s = S(ac);
  const float rx = static_cast<float>(s->popup->x + 30);
  const float ry = static_cast<float>(s->popup->y + 1 + s->listItemHeight + s->listItemHeight / 2);
  MoveTo(h, rx, ry);
  EXPECT_EQ(vxAutoComplete_GetHighlighted(ac), 1);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"");  // the mouse does not preview
  Click(h, rx, ry);
  EXPECT_FALSE(vxAutoComplete_IsOpen(ac));
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Green");
  EXPECT_EQ(vxAutoComplete_GetSelectedIndex(ac), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"selected 1 101"}));
}

TEST_F(AutoCompletes, OneListOpenProgramWide) {
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* a = Make(h, {u"One", u"Two"});
  VX_WIDGET* b = Make(h, {u"Three", u"Four"});
  vxWidget_SetBounds(b, 20, 200, 220, 30);
  vxAutoComplete_ShowAll(a);
  ASSERT_TRUE(vxAutoComplete_IsOpen(a));
  vxAutoComplete_ShowAll(b);
  EXPECT_TRUE(vxAutoComplete_IsOpen(b));
  EXPECT_FALSE(vxAutoComplete_IsOpen(a));
}

TEST_F(AutoCompletes, LimitToListResolvesOnFocusLoss) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* ac = Make(h, {u"Oslo", u"Rome"});
  VX_WIDGET* other = vxAutoComplete_Create(vxHost_Root(h), 10);
  vxWidget_SetBounds(other, 20, 100, 100, 30);
  vxAutoComplete_SetValuePolicy(ac, VXAC_VALUE_LIMITTOLIST);
  vxAutoComplete_SetNotInListCallback(ac, OnNotInList);
  Type(h, "ROME");
  Press(h, SDLK_ESCAPE);
  vxHost_SetFocus(h, other);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Rome");
  EXPECT_EQ(g_log, (std::vector<std::string>{"selected 1 101"}));
  // Not an item and rejected: back to the last chosen item.
  vxHost_SetFocus(h, ac);
  g_log.clear();
  vxAutoComplete_SetText(ac, u"Paris");
  vxHost_SetFocus(h, other);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Rome");
  // Kept with the error border; the next keystroke clears it.
  vxHost_SetFocus(h, ac);
  g_notInListAnswer = VXAC_NOTINLIST_KEEP;
  vxAutoComplete_SetText(ac, u"Paris");
  vxHost_SetFocus(h, other);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"Paris");
  VXTEXTBOX_COLORS c{};
  vxTextBox_GetColors(vxAutoComplete_GetEditField(ac), &c);
  VXAUTOCOMPLETE_COLORS own{};
  vxAutoComplete_GetColors(ac, &own);
  EXPECT_EQ(c.BorderColor, own.ErrorColor);
  vxHost_SetFocus(h, ac);
  Type(h, "x");
  vxTextBox_GetColors(vxAutoComplete_GetEditField(ac), &c);
  EXPECT_EQ(c.BorderColor, own.BorderColor);
  // The kept text dropped the selection: rejected now, the field empties.
  g_notInListAnswer = VXAC_NOTINLIST_REJECT;
  vxHost_SetFocus(h, other);
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"");
  EXPECT_EQ(g_log, (std::vector<std::string>{"notinlist Paris", "notinlist Paris", "notinlist Parisx"}));
  // Down on an empty field lists everything under LimitToList.
  vxHost_SetFocus(h, ac);
  vxAutoComplete_SetText(ac, u"");
  Press(h, SDLK_DOWN);
  EXPECT_TRUE(vxAutoComplete_IsOpen(ac));
}

TEST_F(AutoCompletes, SearchStyleChildrenAndThemes) {
  VX_HOST* h = MakeHost(300, 260);
  VX_WIDGET* ac = Make(h, {u"Pineapple", u"Apple", u"Banana"});
  vxAutoComplete_SetStyle(ac, VXAC_STYLE_SEARCH);
  vxAutoComplete_SetFilterMode(ac, VXAC_FILTER_CONTAINS);
  VXAUTOCOMPLETE_STATE* s = S(ac);
  ASSERT_NE(s->glyph, nullptr);
  ASSERT_NE(s->clearButton, nullptr);
  EXPECT_FALSE(s->clearButton->visible);
  Type(h, "app");
  EXPECT_TRUE(s->clearButton->visible);
  vxHost_Render(h, false);
  Shot(h, "autocomplete_search_dark");
  VXAUTOCOMPLETE_COLORS c{};
  vxAutoComplete_GetColors(ac, &c);
  EXPECT_EQ(PixelAt(h, s->popup->x + 3, s->popup->y + 3) & 0xFFFFFF, c.ListBackColor & 0xFFFFFF);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  vxAutoComplete_GetColors(ac, &c);
  EXPECT_EQ(c.ListBackColor, light.Popup);
  EXPECT_EQ(PixelAt(h, s->popup->x + 3, s->popup->y + 3) & 0xFFFFFF, light.Popup & 0xFFFFFF);
  Shot(h, "autocomplete_search_light");
  // Escape in the closed Search field clears it.
  Press(h, SDLK_ESCAPE);  // closes the list
  Press(h, SDLK_ESCAPE);  // clears
  EXPECT_EQ(vxAutoComplete_GetText(ac), u"");
  EXPECT_FALSE(s->clearButton->visible);
}

}  // namespace autocomplete_test
}  // namespace ctltest
