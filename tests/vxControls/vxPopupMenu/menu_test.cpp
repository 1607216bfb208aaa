// Popup menus, the ContextMenu component and the MenuBar driven by real SDL
// events: layout sizes, keyboard navigation through submenus, Escape,
// choices reported through the root, clicks outside, hover opening,
// context-menu requests and the bar's menu and keyboard modes.
#include <SDL3_ttf/SDL_ttf.h>

#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxContextMenu/vxContextMenu.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace ctltest {
namespace menu_test {

struct Reports {
  std::vector<std::pair<VX_MENU*, int32_t>> commands;
  std::vector<std::pair<VX_MENU*, int32_t>> dismissals;
} g_rep;
void OnCommand(VX_MENU* m, int32_t id) { g_rep.commands.emplace_back(m, id); }
void OnDismiss(VX_MENU* m, int32_t reason) { g_rep.dismissals.emplace_back(m, reason); }

class Menu : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_rep = {};
    if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  }
  // File-like menu: Open, separator, Disabled (with a submenu), More > (A, B), Quit.
  VX_MENU* MakeMenu(VX_HOST* h) {
    VX_MENU* m = vxPopupMenu_Create(h, 0);
    vxPopupMenu_AddItem(m, 1, u"Open", u"Ctrl+O", false, false);
    vxPopupMenu_AddSeparator(m);
    vxPopupMenu_AddItem(m, 2, u"Disabled", u"", true, false);
    VX_MENU* locked = vxPopupMenu_Create(h, 0);
    vxPopupMenu_AddItem(locked, 20, u"Never", u"", false, false);
    vxPopupMenu_SetItemSubMenu(m, 2, locked);
    vxPopupMenu_AddItem(m, 5, u"More", u"", false, false);
    VX_MENU* sub = vxPopupMenu_Create(h, 0);
    vxPopupMenu_AddItem(sub, 10, u"Alpha", u"", false, true);
    vxPopupMenu_AddItem(sub, 11, u"Beta", u"", false, false);
    vxPopupMenu_SetItemSubMenu(m, 5, sub);
    vxPopupMenu_AddItem(m, 3, u"Quit", u"", false, false);
    vxPopupMenu_SetCommandCallback(m, OnCommand);
    vxPopupMenu_SetDismissCallback(m, OnDismiss);
    return m;
  }
  // Keys go to the deepest open menu's window, which holds the keyboard focus.
  static void KeyTo(VX_MENU* m, SDL_Keycode key) {
    VX_MENU* d = m;
    while (d->openChild) d = d->openChild;
    Press(d->popup, key);
  }
};

TEST_F(Menu, LayoutSizes) {
  VX_HOST* h = MakeHost();
  VX_MENU* empty = vxPopupMenu_Create(h, 0);
  int32_t w = 0, ht = 0;
  ASSERT_TRUE(vxPopupMenu_GetSize(empty, &w, &ht));
  EXPECT_EQ(w, 56);
  EXPECT_EQ(ht, 18);
  // A shortcut label adds the widest label plus 24 px.
  vxPopupMenu_AddItem(empty, 1, u"Open", u"", false, false);
  vxPopupMenu_GetSize(empty, &w, &ht);
  const int32_t plain = w;
  vxPopupMenu_SetItemText(empty, 1, u"Open", u"Ctrl+Shift+O");
  vxPopupMenu_GetSize(empty, &w, &ht);
  EXPECT_EQ(w, plain + vxFont_UTextWidth(h->defaultFont, u"Ctrl+Shift+O") + 24);
  EXPECT_EQ(ht, 18 + 24);
  // By-id operations look into submenus; id 0 is never found.
  VX_MENU* m = MakeMenu(h);
  VX_MENU* owner = nullptr;
  EXPECT_EQ(vxPopupMenu_FindItem(m, 11, &owner), 1);
  EXPECT_EQ(owner, vxPopupMenu_GetItemSubMenu(m, 5));
  EXPECT_EQ(vxPopupMenu_FindItem(m, 0, &owner), -1);
  EXPECT_EQ(vxPopupMenu_IndexOf(m, 0), -1);
  EXPECT_TRUE(vxPopupMenu_EnableItem(m, 11, false));
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(m, 11));
  EXPECT_FALSE(vxPopupMenu_CheckItem(m, 99, true));
  vxPopupMenu_Destroy(m);
  vxPopupMenu_Destroy(empty);
}

TEST_F(Menu, KeysWalkTheChainAndChooseThroughTheRoot) {
  VX_HOST* h = MakeHost(600, 400);
  VX_MENU* m = MakeMenu(h);
  VX_MENU* sub = vxPopupMenu_GetItemSubMenu(m, 5);
  ASSERT_TRUE(vxPopupMenu_ShowAt(m, 40, 40));
  vxHost_PumpEvents(h);
  EXPECT_EQ(vxPopupMenu_OpenRoot(), m);
  EXPECT_EQ(vxPopupMenu_GetHotItem(m), -1);
  KeyTo(m, SDLK_DOWN);
  EXPECT_EQ(vxPopupMenu_GetHotItem(m), 0);
  KeyTo(m, SDLK_DOWN);  // over the separator and the disabled item
  EXPECT_EQ(vxPopupMenu_GetHotItem(m), 3);
  KeyTo(m, SDLK_A);  // letters are consumed and do nothing
  EXPECT_TRUE(vxPopupMenu_IsOpen(m));
  KeyTo(m, SDLK_RIGHT);
  ASSERT_TRUE(vxPopupMenu_IsOpen(sub));
  EXPECT_EQ(m->openChild, sub);
  EXPECT_EQ(vxPopupMenu_GetHotItem(sub), 0);
  Shot(h, "menu_dark");
  KeyTo(m, SDLK_DOWN);
  EXPECT_EQ(vxPopupMenu_GetHotItem(sub), 1);
  KeyTo(m, SDLK_RETURN);
  ASSERT_EQ(g_rep.commands.size(), 1u);
  EXPECT_EQ(g_rep.commands[0].first, m);  // the root, also for a submenu's item
  EXPECT_EQ(g_rep.commands[0].second, 11);
  EXPECT_FALSE(vxPopupMenu_IsOpen(m));
  EXPECT_FALSE(vxPopupMenu_IsOpen(sub));
  EXPECT_EQ(vxPopupMenu_OpenRoot(), nullptr);

  // Escape in a submenu closes only it; in the root it dismisses with reason 1.
  ASSERT_TRUE(vxPopupMenu_ShowAt(m, 40, 40));
  KeyTo(m, SDLK_UP);  // from no highlight: the last item
  EXPECT_EQ(vxPopupMenu_GetHotItem(m), 4);
  KeyTo(m, SDLK_UP);
  KeyTo(m, SDLK_RETURN);  // Enter on an item with a submenu opens it
  ASSERT_TRUE(vxPopupMenu_IsOpen(sub));
  KeyTo(m, SDLK_ESCAPE);
  EXPECT_FALSE(vxPopupMenu_IsOpen(sub));
  EXPECT_TRUE(vxPopupMenu_IsOpen(m));
  EXPECT_TRUE(g_rep.dismissals.empty());
  // The disabled item's submenu never opens.
  KeyTo(m, SDLK_HOME);
  EXPECT_EQ(vxPopupMenu_OpenSubMenu(m, 2, true), false);
  KeyTo(m, SDLK_ESCAPE);
  EXPECT_FALSE(vxPopupMenu_IsOpen(m));
  ASSERT_EQ(g_rep.dismissals.size(), 1u);
  EXPECT_EQ(g_rep.dismissals[0].second, VX_MENU_DISMISS_ESCAPE);
  vxPopupMenu_Destroy(m);
}

TEST_F(Menu, PointerHoverOpensSubmenuAndClickChooses) {
  VX_HOST* h = MakeHost(600, 400);
  VX_MENU* m = MakeMenu(h);
  VX_MENU* sub = vxPopupMenu_GetItemSubMenu(m, 5);
  ASSERT_TRUE(vxPopupMenu_ShowAt(m, 40, 40));
  VXRECT more, locked;
  vxPopupMenu_GetItemRect(m, 3, &more);
  vxPopupMenu_GetItemRect(m, 2, &locked);
  VX_HOST* p = vxPopupMenu_GetWindow(m);
  Send(p, Motion(p, locked.left + 40.0f, locked.top + 5.0f));
  PumpFor(h, 400);
  EXPECT_EQ(m->openChild, nullptr);  // disabled: never by the timer
  Send(p, Motion(p, more.left + 40.0f, more.top + 5.0f));
  EXPECT_EQ(vxPopupMenu_GetHotItem(m), 3);
  EXPECT_TRUE(PumpUntil(h, [&] { return vxPopupMenu_IsOpen(sub); }, 1500));
  VXRECT beta;
  vxPopupMenu_GetItemRect(sub, 1, &beta);
  VX_HOST* sp = vxPopupMenu_GetWindow(sub);
  Send(sp, Motion(sp, beta.left + 10.0f, beta.top + 5.0f));
  Send(sp, Button(sp, true, SDL_BUTTON_LEFT, beta.left + 10.0f, beta.top + 5.0f));
  Send(sp, Button(sp, false, SDL_BUTTON_LEFT, beta.left + 10.0f, beta.top + 5.0f));
  ASSERT_EQ(g_rep.commands.size(), 1u);
  EXPECT_EQ(g_rep.commands[0].second, 11);
  vxPopupMenu_Destroy(m);
}

// An icon font without the check mark and the arrow (as the IDE's is) must
// not leave them blank: they are drawn with the text font instead.
TEST_F(Menu, TheCheckAndSubmenuArrowShowWithAnIconFontThatLacksThem) {
  VX_HOST* h = MakeHost(600, 400);
  VX_MENU* m = MakeMenu(h);
  vxPopupMenu_CheckItem(m, 1, true);
  TTF_Font* icons = vxHost_OpenFont(h, u"mem:QmIcons.ttf", 10.0f);
  ASSERT_NE(icons, nullptr);
  ASSERT_FALSE(TTF_FontHasGlyph(icons, 0x203A));
  vxPopupMenu_SetFonts(m, h->defaultFont, icons);
  ASSERT_TRUE(vxPopupMenu_ShowAt(m, 40, 40));
  PumpFor(h, 100);
  VX_HOST* p = vxPopupMenu_GetWindow(m);
  VXRECT more, open;
  vxPopupMenu_GetItemRect(m, 3, &more);
  vxPopupMenu_GetItemRect(m, 0, &open);
  const auto inked = [&](const VXRECT& r) {
    const VXRECT at{p->x + r.left, p->y + r.top, p->x + r.right, p->y + r.bottom};
    return (at.right - at.left) * (at.bottom - at.top) - CountColor(h, at, m->colors.Back);
  };
  EXPECT_GT(inked(VXRECT{more.right - m->arrowColumn, more.top, more.right, more.bottom}), 0) << "the arrow";
  EXPECT_GT(inked(VXRECT{open.left, open.top, open.left + m->checkColumn, open.bottom}), 0) << "the check mark";
  sdltest::SaveShot(h, "menu_glyph_fallback");
  vxPopupMenu_Destroy(m);
}

TEST_F(Menu, AClickOutsideClosesTheChainAndStillReachesTheWindow) {
  VX_HOST* h = MakeHost(600, 400);
  int presses = 0;
  VX_WIDGET* under = vxWidget_Create(vxHost_Root(h), 1,
                                     [](VX_WIDGET* n, VX_EVENT* e) {
                                       if (e->kind == VX_EV_LBUTTONDOWN && n->state) ++*static_cast<int*>(n->state);
                                       return true;
                                     },
                                     &presses);
  vxWidget_SetBounds(under, 0, 0, 600, 400);
  VX_MENU* m = MakeMenu(h);
  ASSERT_TRUE(vxPopupMenu_ShowAt(m, 40, 40));
  KeyTo(m, SDLK_END);
  KeyTo(m, SDLK_UP);
  KeyTo(m, SDLK_RIGHT);
  ASSERT_NE(m->openChild, nullptr);
  Click(h, 550, 350);
  vxHost_PumpEvents(h);
  EXPECT_FALSE(vxPopupMenu_IsOpen(m));
  EXPECT_EQ(m->openChild, nullptr);
  ASSERT_EQ(g_rep.dismissals.size(), 1u);
  EXPECT_EQ(g_rep.dismissals[0].second, VX_MENU_DISMISS_CLOSED);
  EXPECT_EQ(presses, 1);
  under->state = nullptr;

  // Opening a root while another is open closes it without a report.
  VX_MENU* other = vxPopupMenu_Create(h, 0);
  vxPopupMenu_AddItem(other, 1, u"x", u"", false, false);
  ASSERT_TRUE(vxPopupMenu_ShowAt(m, 40, 40));
  ASSERT_TRUE(vxPopupMenu_ShowAt(other, 100, 100));
  EXPECT_FALSE(vxPopupMenu_IsOpen(m));
  EXPECT_EQ(g_rep.dismissals.size(), 1u);
  // A drop-down that does not fit below its anchor opens above it.
  const VXRECT anchor{100, 380, 160, 396};
  ASSERT_TRUE(vxPopupMenu_ShowAtRect(m, &anchor, VX_MENU_BELOW));
  VX_HOST* p = vxPopupMenu_GetWindow(m);
  EXPECT_EQ(p->y + p->height, anchor.top);
  vxPopupMenu_Destroy(other);
  vxPopupMenu_Destroy(m);
}

std::vector<VX_WIDGET*> g_sources;
std::vector<int32_t> g_ctxCommands;
bool g_addItems = false;
void CtxPopup(VX_WIDGET* c, VX_WIDGET* source) {
  g_sources.push_back(source);
  if (g_addItems && vxPopupMenu_GetCount(vxContextMenu_GetMenu(c)) == 0)
    vxPopupMenu_AddItem(vxContextMenu_GetMenu(c), 42, u"Properties", u"", false, false);
}
void CtxCommand(VX_WIDGET*, int32_t id) { g_ctxCommands.push_back(id); }

TEST_F(Menu, ContextMenuOpensForTheNearestAttachedAncestor) {
  VX_HOST* h = MakeHost(600, 400);
  g_sources.clear();
  g_ctxCommands.clear();
  g_addItems = false;
  VX_WIDGET* form = vxWidget_Create(vxHost_Root(h), 1, nullptr, nullptr);
  vxWidget_SetBounds(form, 0, 0, 600, 400);
  VX_WIDGET* child = vxWidget_Create(form, 2, [](VX_WIDGET*, VX_EVENT*) { return false; }, nullptr);
  vxWidget_SetBounds(child, 50, 50, 100, 40);
  child->tabStop = 1;
  VX_WIDGET* ctx = vxContextMenu_Create(form, 9);
  vxContextMenu_Attach(ctx, form);
  vxContextMenu_SetPopupCallback(ctx, CtxPopup);
  vxContextMenu_SetCommandCallback(ctx, CtxCommand);
  vxWidget_SetVisible(ctx, true);
  EXPECT_FALSE(ctx->visible);  // never shown on the form
  // An empty menu does not open, but the callback runs.
  Click(h, 60, 60, SDL_BUTTON_RIGHT);
  ASSERT_EQ(g_sources.size(), 1u);
  EXPECT_EQ(g_sources[0], form);
  EXPECT_FALSE(vxPopupMenu_IsOpen(vxContextMenu_GetMenu(ctx)));
  g_addItems = true;
  Click(h, 60, 60, SDL_BUTTON_RIGHT);
  VX_MENU* menu = vxContextMenu_GetMenu(ctx);
  ASSERT_TRUE(vxPopupMenu_IsOpen(menu));
  EXPECT_EQ(vxPopupMenu_GetWindow(menu)->x, 60);
  KeyTo(menu, SDLK_DOWN);
  KeyTo(menu, SDLK_RETURN);
  EXPECT_EQ(g_ctxCommands, (std::vector<int32_t>{42}));
  // Shift+F10 opens it at the bottom-left corner of the focused widget (the
  // host places it at the attached widget's corner, so attach it there).
  vxContextMenu_Attach(ctx, child);
  vxHost_SetFocus(h, child);
  ASSERT_EQ(vxHost_Focus(h), child);
  Press(h, SDLK_F10, SDL_KMOD_LSHIFT);
  ASSERT_TRUE(vxPopupMenu_IsOpen(menu));
  EXPECT_EQ(vxPopupMenu_GetWindow(menu)->x, 50);
  EXPECT_EQ(vxPopupMenu_GetWindow(menu)->y, 90);
  vxPopupMenu_CloseAll(menu);
  // A disabled component shows nothing; a destroyed one is detached.
  vxWidget_SetEnabled(ctx, false);
  const size_t before = g_sources.size();
  Click(h, 60, 60, SDL_BUTTON_RIGHT);
  EXPECT_EQ(g_sources.size(), before);
  vxWidget_Destroy(ctx);
  EXPECT_EQ(form->contextMenu, nullptr);
}

struct BarReports {
  std::vector<int32_t> commands;
} g_bar;
void BarCommand(VX_WIDGET*, int32_t id) { g_bar.commands.push_back(id); }

class Bar : public Menu {
 protected:
  VX_WIDGET* MakeBar(VX_HOST* h) {
    g_bar = {};
    VX_WIDGET* bar = vxMenuBar_Create(vxHost_Root(h), 3);
    vxWidget_SetBounds(bar, 0, 0, 600, 24);
    const char16_t* names[] = {u"File", u"Edit", u"Help"};
    for (int i = 0; i < 3; ++i) vxMenuBar_AddItem(bar, names[i], i + 1);
    for (int i : {0, 2}) {
      VX_MENU* m = vxPopupMenu_Create(h, 0);
      vxPopupMenu_AddItem(m, 100 + i * 10, u"First", u"", false, false);
      vxPopupMenu_AddItem(m, 101 + i * 10, u"Second", u"", false, false);
      vxMenuBar_SetDropDown(bar, i, m);
    }
    vxMenuBar_SetCommandCallback(bar, BarCommand);
    return bar;
  }
  // A widget below the bar that has the keyboard, as an editor would.
  static VX_WIDGET* FocusedEditor(VX_HOST* h) {
    VX_WIDGET* editor = vxWidget_Create(vxHost_Root(h), 5, nullptr, nullptr);
    vxWidget_SetBounds(editor, 0, 30, 600, 300);
    editor->tabStop = 1;
    vxHost_SetFocus(h, editor);
    return editor;
  }
  static VXRECT Caption(VX_WIDGET* bar, int32_t i) {
    VXRECT r;
    vxMenuBar_GetItemRect(bar, i, &r);
    return r;
  }
};

TEST_F(Bar, KeyboardModeAfterEscapeAndNeighbourMenus) {
  VX_HOST* h = MakeHost(600, 400);
  VX_WIDGET* bar = MakeBar(h);
  VX_WIDGET* editor = FocusedEditor(h);
  // Opened from the keyboard, as a program's menu key does.
  ASSERT_TRUE(vxMenuBar_OpenDropDown(bar, 0, true));
  VX_MENU* fileMenu = vxMenuBar_GetItemMenu(bar, 0);
  VX_MENU* helpMenu = vxMenuBar_GetItemMenu(bar, 2);
  ASSERT_TRUE(vxMenuBar_IsMenuOpen(bar));
  EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), 0);
  Shot(h, "menubar_dark");
  // Right moves to the next caption that has a drop-down (Edit has none).
  KeyTo(fileMenu, SDLK_RIGHT);
  EXPECT_TRUE(vxPopupMenu_IsOpen(helpMenu));
  EXPECT_FALSE(vxPopupMenu_IsOpen(fileMenu));
  EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), 2);
  EXPECT_EQ(vxPopupMenu_GetHotItem(helpMenu), 0);
  KeyTo(helpMenu, SDLK_RIGHT);  // wraps to File
  EXPECT_TRUE(vxPopupMenu_IsOpen(fileMenu));
  // Escape: the menu closes, the caption stays lit, the bar holds the focus.
  KeyTo(fileMenu, SDLK_ESCAPE);
  EXPECT_FALSE(vxPopupMenu_IsOpen(fileMenu));
  EXPECT_TRUE(vxMenuBar_IsKeyboardMode(bar));
  EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), 0);
  EXPECT_EQ(vxHost_Focus(h), bar);
  EXPECT_EQ(vxHost_Capture(h), bar);
  Press(h, SDLK_RIGHT);  // over all captions, also those without a drop-down
  EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), 1);
  Press(h, SDLK_LEFT);
  Press(h, SDLK_LEFT);
  EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), 2);
  Press(h, SDLK_DOWN);
  EXPECT_TRUE(vxPopupMenu_IsOpen(helpMenu));
  EXPECT_EQ(vxPopupMenu_GetHotItem(helpMenu), 0);
  KeyTo(helpMenu, SDLK_DOWN);
  KeyTo(helpMenu, SDLK_RETURN);
  EXPECT_EQ(g_bar.commands, (std::vector<int32_t>{121}));
  EXPECT_FALSE(vxMenuBar_IsMenuOpen(bar));
  EXPECT_EQ(vxHost_Focus(h), editor);  // given back after the choice
  // Escape twice returns the focus to the widget that had it.
  ASSERT_TRUE(vxMenuBar_OpenDropDown(bar, 0, true));
  KeyTo(fileMenu, SDLK_ESCAPE);
  EXPECT_EQ(vxHost_Focus(h), bar);
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(vxMenuBar_IsKeyboardMode(bar));
  EXPECT_EQ(vxHost_Focus(h), editor);
  EXPECT_EQ(vxHost_Capture(h), nullptr);
}

// A menu opened with the pointer, even after walking to its neighbour with
// the arrow keys, closes at one Escape: the bar lets go at once and the
// next key reaches the widget that had the focus.
TEST_F(Bar, OneEscapeClosesAMenuThePointerOpened) {
  VX_HOST* h = MakeHost(600, 400);
  VX_WIDGET* bar = MakeBar(h);
  int keys = 0;
  VX_WIDGET* editor = vxWidget_Create(vxHost_Root(h), 5,
                                      [](VX_WIDGET* n, VX_EVENT* e) {
                                        if (e->kind == VX_EV_KEYDOWN && n->state) ++*static_cast<int*>(n->state);
                                        return true;
                                      },
                                      &keys);
  vxWidget_SetBounds(editor, 0, 30, 600, 300);
  editor->tabStop = 1;
  vxHost_SetFocus(h, editor);
  const VXRECT file = Caption(bar, 0);
  for (bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "after Right" : "straight");
    Click(h, file.left + 5.0f, 10);
    VX_MENU* menu = vxMenuBar_GetItemMenu(bar, 0);
    ASSERT_TRUE(vxPopupMenu_IsOpen(menu));
    if (walk) {
      KeyTo(menu, SDLK_RIGHT);
      menu = vxMenuBar_GetItemMenu(bar, 2);
      ASSERT_TRUE(vxPopupMenu_IsOpen(menu));
    }
    KeyTo(menu, SDLK_ESCAPE);
    EXPECT_FALSE(vxPopupMenu_IsOpen(menu));
    EXPECT_FALSE(vxMenuBar_IsMenuOpen(bar));
    EXPECT_FALSE(vxMenuBar_IsKeyboardMode(bar));
    EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), -1);
    EXPECT_EQ(vxHost_Focus(h), editor);
    EXPECT_EQ(vxHost_Capture(h), nullptr);
    const int before = keys;
    Press(h, SDLK_S, SDL_KMOD_LCTRL);
    EXPECT_EQ(keys, before + 1) << "the next shortcut reaches the focused widget";
  }
  editor->state = nullptr;
}

TEST_F(Bar, AClickElsewhereInKeyboardModeReachesTheWidget) {
  VX_HOST* h = MakeHost(600, 400);
  VX_WIDGET* bar = MakeBar(h);
  int presses = 0;
  VX_WIDGET* area = vxWidget_Create(vxHost_Root(h), 6,
                                    [](VX_WIDGET* n, VX_EVENT* e) {
                                      if (e->kind == VX_EV_LBUTTONDOWN && n->state) {
                                        ++*static_cast<int*>(n->state);
                                        EXPECT_FLOAT_EQ(e->x, 40.0f);  // in its own coordinates
                                      }
                                      return true;
                                    },
                                    &presses);
  vxWidget_SetBounds(area, 0, 100, 600, 300);
  ASSERT_TRUE(vxMenuBar_OpenDropDown(bar, 0, true));
  KeyTo(vxMenuBar_GetItemMenu(bar, 0), SDLK_ESCAPE);
  ASSERT_TRUE(vxMenuBar_IsKeyboardMode(bar));
  Click(h, 40, 150);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(vxMenuBar_IsKeyboardMode(bar));
  EXPECT_EQ(vxHost_Capture(h), nullptr);
  EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), -1);
  area->state = nullptr;
}

// Edit, a caption without a drop-down, is a command: a click reports its id
// once, also from keyboard mode, which it ends, giving the focus back.
TEST_F(Bar, ACaptionWithoutADropDownIsACommand) {
  VX_HOST* h = MakeHost(600, 400);
  VX_WIDGET* bar = MakeBar(h);
  VX_WIDGET* editor = FocusedEditor(h);
  const VXRECT edit = Caption(bar, 1);
  Click(h, edit.left + 5.0f, 10);
  EXPECT_EQ(g_bar.commands, (std::vector<int32_t>{2}));
  EXPECT_FALSE(vxMenuBar_IsMenuOpen(bar));
  EXPECT_EQ(vxHost_Focus(h), editor);
  ASSERT_TRUE(vxMenuBar_OpenDropDown(bar, 0, true));
  KeyTo(vxMenuBar_GetItemMenu(bar, 0), SDLK_ESCAPE);
  ASSERT_TRUE(vxMenuBar_IsKeyboardMode(bar));
  MoveTo(h, edit.left + 6.0f, 11);
  Click(h, edit.left + 6.0f, 11);
  EXPECT_EQ(g_bar.commands, (std::vector<int32_t>{2, 2}));
  EXPECT_FALSE(vxMenuBar_IsKeyboardMode(bar));
  EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), -1);
  EXPECT_EQ(vxHost_Focus(h), editor);
  EXPECT_EQ(vxHost_Capture(h), nullptr);
}

TEST_F(Menu, RescalingMultipliesTheMetrics) {
  VX_HOST* h = MakeHost();
  VX_MENU* m = vxPopupMenu_Create(h, 0);
  vxPopupMenu_SetScale(m, 1.0f, 0.0f);
  EXPECT_EQ(m->itemHeight, 24);
  vxPopupMenu_SetScale(m, 1.0f, 1.5f);
  EXPECT_EQ(m->itemHeight, 36);
  EXPECT_EQ(m->separatorHeight, 14);  // 13.5 to nearest
  EXPECT_EQ(m->lineThickness, 1);
  vxPopupMenu_SetScale(m, 1.5f, 0.25f);
  EXPECT_EQ(m->border, 1);  // never below 1
  vxPopupMenu_Destroy(m);
}

TEST_F(Bar, PointerSwitchesMenusAndTheClosingClickDoesNotReopen) {
  VX_HOST* h = MakeHost(600, 400);
  VX_WIDGET* bar = MakeBar(h);
  VX_MENU* fileMenu = vxMenuBar_GetItemMenu(bar, 0);
  VX_MENU* helpMenu = vxMenuBar_GetItemMenu(bar, 2);
  const VXRECT file = Caption(bar, 0), edit = Caption(bar, 1), help = Caption(bar, 2);
  Click(h, file.left + 5.0f, 10);
  ASSERT_TRUE(vxPopupMenu_IsOpen(fileMenu));
  MoveTo(h, edit.left + 5.0f, 10);  // no drop-down: File stays open
  EXPECT_TRUE(vxPopupMenu_IsOpen(fileMenu));
  MoveTo(h, help.left + 5.0f, 10);
  EXPECT_TRUE(vxPopupMenu_IsOpen(helpMenu));
  EXPECT_FALSE(vxPopupMenu_IsOpen(fileMenu));
  // Clicking the open caption closes its menu and does not reopen it.
  Down(h, help.left + 5.0f, 10);
  Up(h, help.left + 5.0f, 10);
  EXPECT_FALSE(vxPopupMenu_IsOpen(helpMenu));
  EXPECT_FALSE(vxMenuBar_IsMenuOpen(bar));
  // After a pointer motion the next click opens it again.
  MoveTo(h, help.left + 6.0f, 11);
  Click(h, help.left + 6.0f, 11);
  EXPECT_TRUE(vxPopupMenu_IsOpen(helpMenu));
  vxMenuBar_CloseMenu(bar);
  EXPECT_FALSE(vxPopupMenu_IsOpen(helpMenu));
  // Null detaches a drop-down without destroying it; a bar of height 0 opens nothing.
  EXPECT_TRUE(vxMenuBar_SetDropDown(bar, 0, nullptr));
  EXPECT_EQ(vxMenuBar_GetItemMenu(bar, 0), nullptr);
  EXPECT_EQ(vxPopupMenu_GetCount(fileMenu), 2);
  vxMenuBar_SetDropDown(bar, 1, fileMenu);
  vxWidget_SetBounds(bar, 0, 0, 600, 0);
  EXPECT_FALSE(vxMenuBar_OpenDropDown(bar, 1, false));
}

// A submenu the pointer opened shows with nothing highlighted; Right then
// goes into it, in a bar's drop-down and in a menu of its own, and only
// from one of its items does Right go on to the bar's next menu.
TEST_F(Bar, RightGoesIntoASubmenuThePointerOpened) {
  for (bool inBar : {true, false}) {
    SCOPED_TRACE(inBar ? "bar" : "context menu");
    VX_HOST* h = MakeHost(600, 400);
    VX_WIDGET* bar = MakeBar(h);
    VX_MENU* m = MakeMenu(h);
    VX_MENU* sub = vxPopupMenu_GetItemSubMenu(m, 5);
    if (inBar) {
      vxMenuBar_SetDropDown(bar, 0, m);
      const VXRECT file = Caption(bar, 0);
      Click(h, file.left + 5.0f, 10);
    } else {
      ASSERT_TRUE(vxPopupMenu_ShowAt(m, 40, 40));
    }
    ASSERT_TRUE(vxPopupMenu_IsOpen(m));
    VXRECT more;
    vxPopupMenu_GetItemRect(m, 3, &more);
    VX_HOST* p = vxPopupMenu_GetWindow(m);
    Send(p, Motion(p, more.left + 40.0f, more.top + 5.0f));
    Send(p, Button(p, true, SDL_BUTTON_LEFT, more.left + 40.0f, more.top + 5.0f));
    Send(p, Button(p, false, SDL_BUTTON_LEFT, more.left + 40.0f, more.top + 5.0f));
    ASSERT_TRUE(vxPopupMenu_IsOpen(sub));
    EXPECT_EQ(vxPopupMenu_GetHotItem(sub), -1);
    KeyTo(m, SDLK_RIGHT);
    EXPECT_TRUE(vxPopupMenu_IsOpen(sub));
    EXPECT_EQ(vxPopupMenu_GetHotItem(sub), 0);
    if (inBar) {
      EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), 0);
      KeyTo(m, SDLK_RIGHT);  // Alpha opens nothing: on to Help
      EXPECT_EQ(vxMenuBar_GetOpenIndex(bar), 2);
      EXPECT_FALSE(vxPopupMenu_IsOpen(m));
      vxMenuBar_CloseMenu(bar);
    } else {
      KeyTo(m, SDLK_DOWN);
      KeyTo(m, SDLK_RETURN);
      ASSERT_EQ(g_rep.commands.size(), 1u);
      EXPECT_EQ(g_rep.commands[0].second, 11);
      vxPopupMenu_Destroy(m);
    }
    g_rep = {};
  }
}

}  // namespace menu_test
}  // namespace ctltest
