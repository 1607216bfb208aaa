// Tab container: the first page shown without a callback, page indexes kept
// through insertion and tab reordering, geometry and refused selections; the
// page keys (Ctrl+Tab, Ctrl+PgDn and their reverses) from inside it.
#include "vxControls/vxTabContainer/vxTabContainer.h"

#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace tabcontainer_test {

using TabContainer = ControlTest;

std::vector<std::pair<int32_t, int32_t>> g_sel;
void OnSel(VX_WIDGET*, int32_t a, int32_t b) { g_sel.push_back({a, b}); }
std::vector<int32_t> g_close;
void OnClose(VX_WIDGET*, int32_t p) { g_close.push_back(p); }

TEST_F(TabContainer, PagesFollowTheirTabs) {
  VX_HOST* h = MakeHost(400, 300);
  VX_WIDGET* c = vxTabControl_Create(vxHost_Root(h), 20);
  vxWidget_SetBounds(c, 0, 0, 400, 300);
  vxTabControl_SetSelChangeCallback(c, OnSel);
  vxTabControl_SetCloseCallback(c, OnClose);
  g_sel.clear();
  g_close.clear();
  EXPECT_EQ(vxTabControl_AddPage(c, u"One"), 0);
  EXPECT_EQ(vxTabControl_AddPage(c, u"Two"), 1);
  EXPECT_EQ(vxTabControl_AddPage(c, u"Three"), 2);
  EXPECT_TRUE(g_sel.empty());
  EXPECT_EQ(vxTabControl_GetCurSel(c), 0);
  EXPECT_TRUE(vxTabControl_GetPage(c, 0)->visible);
  EXPECT_FALSE(vxTabControl_GetPage(c, 1)->visible);
  EXPECT_EQ(vxTabControl_GetPage(c, 1)->y, 30);
  EXPECT_EQ(vxTabControl_GetPage(c, 1)->height, 270);
  VX_WIDGET* oldZero = vxTabControl_GetPage(c, 0);
  EXPECT_EQ(vxTabControl_InsertPage(c, 0, u"Zero"), 0);
  EXPECT_EQ(vxTabControl_GetPage(c, 1), oldZero);
  EXPECT_EQ(vxTabControl_GetCurSel(c), 1);  // still the page "One"
  VX_WIDGET* bar = vxTabControl_GetTabBar(c);
  EXPECT_EQ(vxTabBar_GetTabText(bar, 0), u"Zero");
  EXPECT_EQ(vxTabBar_GetTabData(bar, 3), 3u);
  // The user drags the third tab to the front, then clicks it.
  for (int i = 0; i < 4; ++i) vxTabBar_SetTabMinWidth(bar, i, 80);
  MoveTo(h, 200, 15);
  Down(h, 200, 15);
  MoveTo(h, 150, 15);
  MoveTo(h, 70, 15);
  MoveTo(h, 10, 15);
  Up(h, 10, 15);
  EXPECT_EQ(vxTabBar_GetTabText(bar, 0), u"Two");
  EXPECT_EQ(vxTabControl_GetCurSel(c), 2);
  EXPECT_TRUE(vxTabControl_GetPage(c, 2)->visible);
  EXPECT_FALSE(vxTabControl_GetPage(c, 1)->visible);
  ASSERT_FALSE(g_sel.empty());
  EXPECT_EQ(g_sel[0], std::make_pair(1, 2));
  EXPECT_FALSE(vxTabControl_SetCurSel(c, -1));
  EXPECT_FALSE(vxTabControl_SetCurSel(c, 4));
  EXPECT_TRUE(vxTabControl_SetCurSel(c, 0));
  EXPECT_EQ(vxTabBar_GetCurSel(bar), 1);
  EXPECT_EQ(g_sel.size(), 1u);
  vxTabControl_SetClosable(c, true);
  Down(h, 10, 15, SDL_BUTTON_MIDDLE);
  Up(h, 10, 15, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(g_close, (std::vector<int32_t>{2}));
  vxTabControl_SetTabHeight(c, 500);
  EXPECT_EQ(bar->height, 300);
  EXPECT_EQ(vxTabControl_GetPage(c, 0)->height, 0);
}

using Sel = std::pair<int32_t, int32_t>;

// Three pages: a text box and a button on the first, a multi-line text box
// on the second, only a label on the third; a text box outside.
struct PagesForm {
  VX_WIDGET* tabs;
  VX_WIDGET* name;
  VX_WIDGET* ok;
  VX_WIDGET* notes;
  VX_WIDGET* outside;
};

PagesForm MakePages(VX_HOST* h) {
  PagesForm f{};
  f.tabs = vxTabControl_Create(vxHost_Root(h), 20);
  vxWidget_SetBounds(f.tabs, 0, 0, 400, 240);
  for (const char16_t* title : {u"General", u"Notes", u"About"}) vxTabControl_AddPage(f.tabs, title);
  f.name = vxTextBox_Create(vxTabControl_GetPage(f.tabs, 0), 30, false);
  vxWidget_SetBounds(f.name, 10, 10, 200, 28);
  f.ok = vxButton_Create(vxTabControl_GetPage(f.tabs, 0), 31);
  vxWidget_SetBounds(f.ok, 10, 50, 80, 28);
  f.notes = vxTextBox_Create(vxTabControl_GetPage(f.tabs, 1), 32, true);
  vxWidget_SetBounds(f.notes, 10, 10, 300, 120);
  VX_WIDGET* about = vxLabel_Create(vxTabControl_GetPage(f.tabs, 2), 33);
  vxWidget_SetBounds(about, 10, 10, 200, 24);
  f.outside = vxTextBox_Create(vxHost_Root(h), 40, false);
  vxWidget_SetBounds(f.outside, 10, 250, 200, 28);
  vxTabControl_SetSelChangeCallback(f.tabs, OnSel);
  return f;
}

// A step a user takes: a key with its modifiers, or a click on a control.
struct Act {
  SDL_Keycode key;
  SDL_Keymod mod;
  VX_WIDGET* click;
};

// Ctrl+Tab and Ctrl+PgDn choose the next page, Ctrl+Shift+Tab and
// Ctrl+PgUp the previous, round at both ends, with the callback a click
// gives; the keyboard goes to the new page's first control, to the bar on
// a page without one, and stays on the bar when the bar has it. Tab alone
// stays the multi-line box's; the keys do nothing from outside the
// container, nor with another modifier.
TEST_F(TabContainer, PageKeysChooseTheNextPageAndFocusIt) {
  VX_HOST* h = MakeHost(400, 300);
  const PagesForm f = MakePages(h);
  VX_WIDGET* bar = vxTabControl_GetTabBar(f.tabs);
  const SDL_Keymod ctrl = SDL_KMOD_LCTRL, ctrlShift = static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT);
  struct Step {
    const char* what;
    Act act;
    int32_t page;
    VX_WIDGET* focus;
    std::vector<Sel> sels;
  } steps[] = {
      {"a click in the name box", {0, SDL_KMOD_NONE, f.name}, 0, f.name, {}},
      {"Ctrl+PgDn", {SDLK_PAGEDOWN, ctrl, nullptr}, 1, f.notes, {{0, 1}}},
      {"Tab in the notes is a tab character", {SDLK_TAB, SDL_KMOD_NONE, nullptr}, 1, f.notes, {}},
      {"Ctrl+Shift+Tab", {SDLK_TAB, ctrlShift, nullptr}, 0, f.name, {{1, 0}}},
      {"Ctrl+PgUp on the first page wraps", {SDLK_PAGEUP, ctrl, nullptr}, 2, bar, {{0, 2}}},
      {"Ctrl+Tab on the last page wraps, the bar keeps the focus", {SDLK_TAB, ctrl, nullptr}, 0, bar, {{2, 0}}},
      {"Ctrl+Tab from the bar", {SDLK_TAB, ctrl, nullptr}, 1, bar, {{0, 1}}},
      {"Ctrl+Tab", {SDLK_TAB, ctrl, nullptr}, 2, bar, {{1, 2}}},
      {"Ctrl+PgDn", {SDLK_PAGEDOWN, ctrl, nullptr}, 0, bar, {{2, 0}}},
      {"a click in the name box again", {0, SDL_KMOD_NONE, f.name}, 0, f.name, {}},
      {"Ctrl+Shift+PgDn is not a page key", {SDLK_PAGEDOWN, ctrlShift, nullptr}, 0, f.name, {}},
      {"Ctrl+Alt+Tab is not a page key",
       {SDLK_TAB, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LALT), nullptr}, 0, f.ok, {}},
      {"a click outside", {0, SDL_KMOD_NONE, f.outside}, 0, f.outside, {}},
      {"Ctrl+PgDn outside", {SDLK_PAGEDOWN, ctrl, nullptr}, 0, f.outside, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    g_sel.clear();
    if (s.act.click) {
      VXRECT r;
      vxWidget_WindowRect(s.act.click, &r);
      Click(h, static_cast<float>(r.left + 5), static_cast<float>((r.top + r.bottom) / 2));
    } else {
      Press(h, s.act.key, s.act.mod);
    }
    EXPECT_EQ(vxTabControl_GetCurSel(f.tabs), s.page);
    for (int32_t p = 0; p < 3; ++p) EXPECT_EQ(vxTabControl_GetPage(f.tabs, p)->visible != 0, p == s.page) << p;
    EXPECT_EQ(vxHost_Focus(h), s.focus);
    EXPECT_EQ(g_sel, s.sels);
  }
  EXPECT_EQ(vxTextBox_GetText(f.notes), u"\t");
  vxHost_Render(h, true);
  Shot(h, "tabcontrol_keys");
}

bool g_hostTakesCtrlTab = false;
bool HostKey(VX_HOST*, VX_EVENT* e) {
  return g_hostTakesCtrlTab && e->key == static_cast<int32_t>(SDLK_TAB) && (e->modifiers & SDL_KMOD_CTRL);
}

// The keys follow the tabs as the bar shows them, also after the user
// dragged one, and report pages; a window's own key binding for Ctrl+Tab
// (the IDE's next buffer) comes first, and a lone page or a disabled bar
// leaves the key to the window.
TEST_F(TabContainer, PageKeysFollowTheBarAndYieldToTheWindow) {
  VX_HOST* h = MakeHost(400, 300);
  const PagesForm f = MakePages(h);
  VX_WIDGET* bar = vxTabControl_GetTabBar(f.tabs);
  ASSERT_TRUE(vxTabBar_MoveTab(bar, 2, 0));  // About, General, Notes
  vxHost_SetFocus(h, f.name);
  g_sel.clear();
  Press(h, SDLK_TAB, SDL_KMOD_LCTRL);
  Press(h, SDLK_TAB, SDL_KMOD_LCTRL);
  Press(h, SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_EQ(g_sel, (std::vector<Sel>{{0, 1}, {1, 2}, {2, 0}}));
  EXPECT_EQ(vxHost_Focus(h), bar) << "the label's page gave it to the bar, which kept it";

  h->onKey = HostKey;
  g_hostTakesCtrlTab = true;
  g_sel.clear();
  Press(h, SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_TRUE(g_sel.empty()) << "the window's binding took it";
  EXPECT_EQ(vxTabControl_GetCurSel(f.tabs), 0);
  Press(h, SDLK_PAGEDOWN, SDL_KMOD_LCTRL);
  EXPECT_EQ(g_sel, (std::vector<Sel>{{0, 1}})) << "a key the window leaves";
  g_hostTakesCtrlTab = false;
  h->onKey = nullptr;

  vxWidget_SetEnabled(bar, false);
  g_sel.clear();
  Press(h, SDLK_PAGEDOWN, SDL_KMOD_LCTRL);
  EXPECT_TRUE(g_sel.empty()) << "a disabled bar takes no click, nor a key";
  vxWidget_SetEnabled(bar, true);

  VX_WIDGET* lone = vxTabControl_Create(vxHost_Root(h), 21);
  vxWidget_SetBounds(lone, 0, 250, 400, 50);
  vxTabControl_AddPage(lone, u"Only");
  VX_WIDGET* box = vxTextBox_Create(vxTabControl_GetPage(lone, 0), 50, true);
  vxWidget_SetBounds(box, 0, 0, 200, 18);
  vxHost_SetFocus(h, box);
  Press(h, SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_NE(vxHost_Focus(h), box) << "Ctrl+Tab leaves a multi-line box on a lone page, as Tab leaves others";
  EXPECT_EQ(vxTabControl_GetCurSel(lone), 0);
}

}  // namespace tabcontainer_test
}  // namespace ctltest
