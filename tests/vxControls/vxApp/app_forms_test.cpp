#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxColorPicker/vxColorPicker.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace app_forms_test {

VXAPP_OPTIONS EmbeddedOptions(int32_t mode = VXAPP_THEME_OWN) {
  VXAPP_OPTIONS o;
  o.FontDir = u"mem:";
  o.FontMonoFile = u"JetBrainsMono-Regular.ttf";
  o.GlyphFontFile = u"QmIcons.ttf";
  o.ThemeMode = mode;
  return o;
}

void PushKey(VX_HOST* h, SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_EVENT_KEY_DOWN;
  e.key.windowID = vxHost_WindowId(h);
  e.key.key = key;
  e.key.down = true;
  SDL_PushEvent(&e);
}

void PushClose(VX_HOST* h) {
  SDL_Event e{};
  e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
  e.window.windowID = vxHost_WindowId(h);
  SDL_PushEvent(&e);
}


class App : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAssets();
    ASSERT_TRUE(vxApp_Init(EmbeddedOptions()));
  }
  void TearDown() override { vxApp_Quit(); }
};

TEST_F(App, InitOnceAndEmbeddedFontsResolve) {
  VXAPP_OPTIONS other;
  other.FontUISize = 20;
  EXPECT_FALSE(vxApp_Init(other));
  EXPECT_EQ(vxApp_GetOptions().FontUISize, 10.0f);  // the first configuration stays
  EXPECT_EQ(vxApp_ResolveFontFile(u"Inter-Regular.ttf"), u"mem:Inter-Regular.ttf");
  EXPECT_EQ(vxApp_GetOptions().FontUIFile, u"Inter-Regular.ttf");  // usable: left unresolved
  EXPECT_EQ(vxApp_GlyphFace(), u"mem:QmIcons.ttf");
  EXPECT_EQ(vxApp_MonoFace(), u"mem:JetBrainsMono-Regular.ttf");
  EXPECT_EQ(vxApp_ResolveFontFile(u"/abs/x.ttf"), u"/abs/x.ttf");
  EXPECT_EQ(vxApp_ResolveFontFile(u""), u"");
  EXPECT_EQ(vxApp_SystemFontSize(), 9.0f);
}

TEST(AppFonts, MissingFontsFallBackToSystemFamilies) {
  VXAPP_OPTIONS o;
  o.FontDir = u"/nonexistent/";
  o.ThemeMode = VXAPP_THEME_OWN;
  ASSERT_TRUE(vxApp_Init(o));
  VXAPP_OPTIONS in = vxApp_GetOptions();
  // Inter is installed only as OpenType here, so the interface list finds it or DejaVu Sans.
  EXPECT_TRUE(in.FontUIFile.starts_with(u"/usr/share/fonts/")) << vx::U8(in.FontUIFile);
  EXPECT_TRUE(in.FontUIBoldFile.starts_with(u"/usr/share/fonts/")) << vx::U8(in.FontUIBoldFile);
  EXPECT_NE(in.FontUIBoldFile, in.FontUIFile);
  EXPECT_TRUE(vxApp_MonoFace().ends_with(u"DejaVuSansMono.ttf")) << vx::U8(vxApp_MonoFace());
  EXPECT_EQ(vxApp_GlyphFace(), u"");
  VX_FORM* f = vxForm_Create(u"fallback", 100, 100, nullptr, 1.0f);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(vxForm_FontFile(f, VXFONT_GLYPH), vxApp_ResolveFontFile(in.FontUIFile));  // no glyph font: interface
  vxApp_Quit();
}

TEST_F(App, ThemeModesAndPairs) {
  VXTHEME_COLORS dark = vxTheme_Dark(), light = vxTheme_Light();
  dark.Accent = 0xFF112233;
  light.Accent = 0xFF445566;
  VX_FORM* f = vxForm_Create(u"themes", 100, 100, nullptr, 1.0f);
  ASSERT_NE(f, nullptr);
  static int calls;
  calls = 0;
  vxForm_OnThemeChanged(f, [](VX_FORM*) { ++calls; });
  const uint32_t before = vxTheme_Current().Accent;
  vxApp_SetThemePair(dark, light);  // mode 3: nothing applied
  EXPECT_EQ(vxTheme_Current().Accent, before);
  vxApp_SetThemeMode(VXAPP_THEME_DARK);
  EXPECT_EQ(vxTheme_Current().Accent, 0xFF112233u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f->Host->background, dark.Window);
  // A system theme switch applies only in mode 0.
  SDL_Event e{};
  e.type = SDL_EVENT_SYSTEM_THEME_CHANGED;
  SDL_PushEvent(&e);
  vxApp_DoEvents();
  EXPECT_EQ(vxTheme_Current().Accent, 0xFF112233u);
  vxApp_SetThemeMode(VXAPP_THEME_SYSTEM);
  const uint32_t system = vxApp_ThemeForMode(VXAPP_THEME_SYSTEM).Accent;
  EXPECT_EQ(vxTheme_Current().Accent, system);
  vxApp_SetThemeMode(VXAPP_THEME_LIGHT);
  vxApp_SetThemeMode(VXAPP_THEME_SYSTEM);
  SDL_PushEvent(&e);
  vxApp_DoEvents();
  EXPECT_EQ(vxTheme_Current().Accent, system);
  vxApp_SetThemeMode(VXAPP_THEME_OWN);
  EXPECT_EQ(vxTheme_Current().Accent, system);
  EXPECT_EQ(vxApp_ThemeForMode(9).Accent, vxTheme_Current().Accent);
}

TEST_F(App, PostFromAnotherThreadAndTimers) {
  VX_FORM* f = vxForm_Create(u"timers", 100, 100, nullptr, 1.0f);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(vxApp_Post(nullptr, nullptr));
  static std::atomic<int> posted;
  posted = 0;
  static int values[5] = {1, 2, 3, 4, 5};
  std::thread t([] {
    for (int& v : values) vxApp_Post([](void* d) { posted += *static_cast<int*>(d); }, &v);
  });
  t.join();
  for (int i = 0; i < 20 && posted < 15; ++i) {
    vxApp_DoEvents();
    SDL_Delay(5);
  }
  EXPECT_EQ(posted.load(), 15);

  EXPECT_EQ(vxApp_SetTimer(0, [](int32_t, void*) {}, nullptr), 0);
  static int ticks;
  ticks = 0;
  int32_t id = vxApp_SetTimer(5, [](int32_t, void*) { ++ticks; }, nullptr);
  ASSERT_GT(id, 0);
  for (int i = 0; i < 2000 && ticks < 3; ++i) {
    SDL_Delay(5);
    vxApp_DoEvents();
  }
  EXPECT_GE(ticks, 3);
  // A tick of the timer waits in the queue, not yet handled: an event of
  // ours that carries the timer's id, in its code and in its key's low half.
  const auto tickQueued = [id] {
    SDL_Event queued[64];
    const int n = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_EVENT_USER, SDL_EVENT_LAST);
    for (int k = 0; k < n; ++k)
      if (queued[k].user.code == id &&
          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(queued[k].user.data1)) == static_cast<uint32_t>(id))
        return true;
    return false;
  };
  for (int i = 0; i < 2000 && !tickQueued(); ++i) SDL_Delay(1);
  ASSERT_TRUE(tickQueued());
  vxApp_KillTimer(id);
  int at = ticks;
  vxApp_DoEvents();  // queued ticks of the stopped timer are dropped
  EXPECT_EQ(ticks, at);
  std::vector<int32_t> ids;
  for (int i = 0; i < 64; ++i) ids.push_back(vxApp_SetTimer(100000, [](int32_t, void*) {}, nullptr));
  EXPECT_EQ(vxApp_SetTimer(100000, [](int32_t, void*) {}, nullptr), 0);  // all slots busy
  vxApp_KillTimer(ids[3]);
  int32_t next = vxApp_SetTimer(100000, [](int32_t, void*) {}, nullptr);
  EXPECT_EQ(next, ids.back() + 2);  // the refused attempt still used an id
}

// A timer whose procedure takes longer than its interval (a poll of much
// output on a busy machine) has one tick queued at a time: a pump of the
// queue ends after it instead of running it again and again while more
// ticks fall due, and an event queued meanwhile is handled in that pump.
TEST_F(App, ASlowTimerDoesNotFillTheQueue) {
  VX_FORM* f = vxForm_Create(u"slow timer", 100, 100, nullptr, 1.0f);
  ASSERT_NE(f, nullptr);
  static int calls, posted;
  calls = posted = 0;
  const int32_t id = vxApp_SetTimer(5, [](int32_t timer, void*) {
    SDL_Delay(20);
    if (++calls >= 100) vxApp_KillTimer(timer);  // so that a pump that never ends still ends
  }, nullptr);
  ASSERT_GT(id, 0);
  for (int round = 0; round < 5; ++round) {
    const int before = calls;
    for (int i = 0; i < 2000 && calls == before; ++i) {
      SDL_Delay(1);
      vxApp_DoEvents();
    }
    EXPECT_GT(calls, before);
    EXPECT_LE(calls - before, 3) << "in one pump";
  }
  ASSERT_TRUE(vxApp_Post([](void*) { ++posted; }, nullptr));
  vxApp_DoEvents();
  EXPECT_EQ(posted, 1);
  EXPECT_LT(calls, 100);
  vxApp_KillTimer(id);
}

TEST_F(App, FormLimitMainFormAndFonts) {
  std::vector<VX_FORM*> forms;
  for (int i = 0; i < 64; ++i) {
    VX_FORM* f = vxForm_Create(u"f", 40, 30, nullptr, 1.0f);
    ASSERT_NE(f, nullptr) << i;
    forms.push_back(f);
  }
  EXPECT_EQ(vxForm_Create(u"f", 40, 30, nullptr, 1.0f), nullptr);
  EXPECT_EQ(vxForm_FromHost(forms[0]->Host), forms[0]);
  vxForm_Destroy(forms[10]);
  EXPECT_EQ(vxApp_FormCount(), 63);
  VX_FORM* again = vxForm_Create(u"f", 40, 30, nullptr, 1.0f);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(vxForm_Font(again, 7), nullptr);
  EXPECT_EQ(vxForm_FontSize(again, VXFONT_UI_SMALL), 9.0f);
  EXPECT_EQ(vxForm_FontFile(again, VXFONT_UI_BOLD), u"mem:Inter-Bold.ttf");
  EXPECT_NE(vxForm_Font(again, VXFONT_GLYPH_LARGE), nullptr);
  EXPECT_EQ(vxForm_FontSize(again, VXFONT_GLYPH_LARGE), 12.0f);
  EXPECT_TRUE(TTF_FontHasGlyph(vxForm_Font(again, VXFONT_GLYPH), 0xF67F));  // Save
  EXPECT_EQ(again->Host->defaultFont, vxForm_Font(again, VXFONT_UI));
  EXPECT_EQ(vxForm_Widget(again)->width, again->Host->root->width);
}

// A designed form sets its limits right after it is made, long before it
// shows or its scale changes: the window holds them from then on, so the
// window manager (and SDL's own size calls) keep the user within them.
TEST_F(App, SizeLimitsReachTheWindowWhenSet) {
  VX_FORM* f = vxForm_Create(u"limits", 400, 300, nullptr, 1.0f);
  ASSERT_NE(f, nullptr);
  SDL_SetWindowResizable(f->Host->window, true);
  vxForm_SetMinSize(f, 300, 200);
  vxForm_SetMaxSize(f, 800, 600);
  SDL_Window* w = f->Host->window;
  ASSERT_NE(w, nullptr);
  int minW = 0, minH = 0, maxW = 0, maxH = 0;
  SDL_GetWindowMinimumSize(w, &minW, &minH);
  SDL_GetWindowMaximumSize(w, &maxW, &maxH);
  EXPECT_EQ(minW, 300);
  EXPECT_EQ(minH, 200);
  EXPECT_EQ(maxW, 800);
  EXPECT_EQ(maxH, 600);
  vxForm_Show(f);
  SDL_SetWindowSize(w, 100, 100);
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w, &cw, &ch);
  EXPECT_EQ(cw, 300);
  EXPECT_EQ(ch, 200);
  SDL_SetWindowSize(w, 2000, 2000);
  SDL_GetWindowSize(w, &cw, &ch);
  EXPECT_EQ(cw, 800);
  EXPECT_EQ(ch, 600);
  // 0 lifts a limit again.
  vxForm_SetMinSize(f, 0, 0);
  SDL_GetWindowMinimumSize(w, &minW, &minH);
  EXPECT_EQ(minW, 0);
  EXPECT_EQ(minH, 0);
}

TEST_F(App, ModalEscapeCloseRulesAndDestroyOrder) {
  VX_FORM* main = vxForm_Create(u"main", 200, 150, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  VX_FORM* dlg = vxForm_Create(u"dialog", 100, 80, main, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->Host->kind, VX_HOST_DIALOG);
  static int resizes;
  resizes = 0;
  vxForm_OnResize(dlg, [](VX_FORM*, int32_t, int32_t) { ++resizes; });
  vxForm_OnKeyDown(dlg, [](VX_FORM*, int32_t, int32_t) { return false; });
  // Keys travel the focus chain: a focusable child passes Escape up to the client widget.
  VX_WIDGET* field = vxWidget_Create(vxForm_Widget(dlg), 1, [](VX_WIDGET*, VX_EVENT*) { return false; }, nullptr);
  field->tabStop = 1;
  vxWidget_SetBounds(field, 0, 0, 20, 10);
  VX_WIDGET* mainField = vxWidget_Create(vxForm_Widget(main), 1, [](VX_WIDGET*, VX_EVENT*) { return false; }, nullptr);
  mainField->tabStop = 1;
  vxWidget_SetBounds(mainField, 0, 0, 20, 10);
  PushKey(dlg->Host, SDLK_ESCAPE);
  EXPECT_EQ(vxForm_ShowModal(dlg), 2);
  EXPECT_FALSE(dlg->Modal);
  EXPECT_EQ(resizes, 1);
  // Escape in a modeless form is not handled and does not close it.
  vxForm_Show(main);
  PushKey(main->Host, SDLK_ESCAPE);
  vxApp_DoEvents();
  EXPECT_FALSE(main->Host->closeRequested);
  // A refusing close callback keeps the form for both ways of closing.
  vxForm_OnClose(dlg, [](VX_FORM*) { return false; });
  vxForm_Show(dlg);
  vxForm_Show(dlg);
  EXPECT_EQ(resizes, 1);  // first-show steps ran once
  vxForm_Close(dlg);
  PushClose(dlg->Host);
  vxApp_DoEvents();
  EXPECT_EQ(vxApp_FormCount(), 2);
  vxForm_OnClose(dlg, nullptr);
  PushClose(dlg->Host);
  vxApp_DoEvents();  // owned forms are destroyed here
  EXPECT_EQ(vxApp_FormCount(), 1);

  VX_FORM* a = vxForm_Create(u"a", 50, 50, main, 0);
  VX_FORM* b = vxForm_Create(u"b", 50, 50, main, 0);
  VX_FORM* c = vxForm_Create(u"c", 50, 50, a, 0);
  static std::vector<std::string>* order;
  std::vector<std::string> seen;
  order = &seen;
  vxForm_OnDestroy(main, [](VX_FORM*) { order->push_back("main"); });
  vxForm_OnDestroy(a, [](VX_FORM*) { order->push_back("a"); });
  vxForm_OnDestroy(b, [](VX_FORM*) { order->push_back("b"); });
  vxForm_OnDestroy(c, [](VX_FORM*) { order->push_back("c"); });
  VX_WIDGET* inDialog = vxWidget_Create(vxForm_Widget(c), 5, nullptr, nullptr);
  EXPECT_EQ(vxForm_FromWidget(inDialog), c);
  vxForm_Destroy(main);
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "a", "main"}));
  EXPECT_EQ(vxApp_FormCount(), 0);
}

// A dialog's Remove button that disables itself as it removes the last row
// leaves the window with nothing focused: its keys still reach the form, so
// Enter and Escape answer, and the form's KeyDown sees them.
TEST_F(App, KeysReachTheFormWhenItsFocusedWidgetGoesAway) {
  struct Case {
    const char* what;
    void (*drop)(VX_WIDGET*);
  };
  const Case cases[] = {{"disabled", [](VX_WIDGET* w) { vxWidget_SetEnabled(w, false); }},
                        {"hidden", [](VX_WIDGET* w) { vxWidget_SetVisible(w, false); }},
                        {"destroyed", [](VX_WIDGET* w) { vxWidget_Destroy(w); }}};
  VX_FORM* main = vxForm_Create(u"main", 200, 150, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  static std::vector<int32_t> keys;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys.clear();
    VX_FORM* dlg = vxForm_Create(u"dialog", 100, 80, main, 0);
    ASSERT_NE(dlg, nullptr);
    vxForm_OnKeyDown(dlg, [](VX_FORM*, int32_t key, int32_t) {
      keys.push_back(key);
      return key != SDLK_ESCAPE;  // Escape goes on to end the modal run
    });
    VX_WIDGET* button = vxWidget_Create(vxForm_Widget(dlg), 1, [](VX_WIDGET*, VX_EVENT*) { return false; }, nullptr);
    button->tabStop = 1;
    vxWidget_SetBounds(button, 0, 0, 20, 10);
    vxForm_Show(dlg);
    vxHost_SetFocus(dlg->Host, button);
    ASSERT_EQ(vxHost_Focus(dlg->Host), button);
    c.drop(button);
    PushKey(dlg->Host, SDLK_RETURN);
    vxApp_DoEvents();
    EXPECT_EQ(keys, std::vector<int32_t>{SDLK_RETURN});
    // Modal from here on: Escape ends the run as cancelled. Should the key
    // be lost, the close request behind it ends the run, and the form has
    // seen no Escape.
    PushKey(dlg->Host, SDLK_ESCAPE);
    PushClose(dlg->Host);
    EXPECT_EQ(vxForm_ShowModal(dlg), VXFORM_RESULT_CANCEL);
    EXPECT_EQ(keys, (std::vector<int32_t>{SDLK_RETURN, SDLK_ESCAPE}));
    vxForm_Destroy(dlg);
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
  }
  vxForm_Destroy(main);
}

// A handler that ends its own form (a dialog that, asked to close or given
// Enter, destroys itself and shows a farewell in its place): the form's own
// rules must not go on with the form that is gone, nor with the new one
// that may now stand at its address. The farewell stays open, and the key
// meant for the dialog does not press the farewell's default button.
TEST_F(App, AHandlerThatEndsItsFormLeavesTheFormMadeInItsPlace) {
  static VX_FORM* owner;
  static VX_FORM* farewell;
  static int farewellPresses;
  // Destroys the dialog and opens the farewell, whose default button counts Enter.
  static void (*const replace)(VX_FORM*) = [](VX_FORM* self) {
    vxForm_Destroy(self);
    farewell = vxForm_Create(u"farewell", 100, 80, owner, 0);
    if (!farewell) return;
    VX_WIDGET* ok = vxWidget_Create(vxForm_Widget(farewell), 1, [](VX_WIDGET*, VX_EVENT* e) {
      if (e->kind != VX_EV_KEYDOWN) return false;
      ++farewellPresses;
      return true;
    }, nullptr);
    farewell->Host->defaultButton = ok;
  };
  struct Case {
    const char* how;
    void (*arm)(VX_FORM*);
    void (*act)(VX_FORM*);
  };
  const Case cases[] = {
      {"Close handler, vxForm_Close",
       [](VX_FORM* d) { vxForm_OnClose(d, [](VX_FORM* self) { replace(self); return true; }); },
       [](VX_FORM* d) { vxForm_Close(d); }},
      {"Close handler, close button",
       [](VX_FORM* d) { vxForm_OnClose(d, [](VX_FORM* self) { replace(self); return true; }); },
       [](VX_FORM* d) {
         PushClose(d->Host);
         vxApp_DoEvents();
       }},
      {"KeyDown handler, Enter",
       [](VX_FORM* d) {
         vxForm_OnKeyDown(d, [](VX_FORM* self, int32_t, int32_t) {
           replace(self);
           return false;
         });
       },
       [](VX_FORM* d) {
         PushKey(d->Host, SDLK_RETURN);
         vxApp_DoEvents();
       }},
  };
  VX_FORM* main = vxForm_Create(u"main", 200, 150, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  vxForm_Show(main);
  owner = main;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    farewell = nullptr;
    farewellPresses = 0;
    VX_FORM* dlg = vxForm_Create(u"dialog", 100, 80, main, 0);
    ASSERT_NE(dlg, nullptr);
    vxForm_Show(dlg);
    c.arm(dlg);
    c.act(dlg);
    ASSERT_NE(farewell, nullptr);
    vxApp_DoEvents();
    ASSERT_EQ(vxApp_FormCount(), 2);
    EXPECT_FALSE(farewell->Host->closeRequested);
    EXPECT_EQ(farewellPresses, 0);
    vxForm_Destroy(farewell);
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
  }
  vxForm_Destroy(main);
}

// Keys typed right behind the key that ends a dialog (Enter, Space on its
// OK button, the close box) are still queued, stamped with the dialog's
// window, when its run returns. They go, once, to the window that has the
// keyboard after it (its owner here), whether the dialog is kept hidden or
// freed at once; the character of the Space that pressed OK is not typed
// into the owner as well, and the hidden dialog's box keeps its text.
TEST_F(App, KeysTypedAsADialogEndsGoOnceToTheWindowAfterIt) {
  struct Case {
    const char* how;
    SDL_Keycode endKey;  // 0: the close box
    bool onOk;           // the OK button has the focus, else the dialog's box
    bool freed;          // the dialog is freed as its run returns, else kept
    int32_t result;
  };
  const Case cases[] = {
      {"Enter in a box, dialog kept", SDLK_RETURN, false, false, VXFORM_RESULT_OK},
      {"Enter in a box, dialog freed", SDLK_RETURN, false, true, VXFORM_RESULT_OK},
      {"Space on OK, dialog kept", SDLK_SPACE, true, false, VXFORM_RESULT_OK},
      {"Space on OK, dialog freed", SDLK_SPACE, true, true, VXFORM_RESULT_OK},
      {"close box, dialog freed", 0, false, true, VXFORM_RESULT_CANCEL},
  };
  VX_FORM* main = vxForm_Create(u"main", 300, 200, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  VX_WIDGET* mainBox = vxTextBox_Create(vxForm_Widget(main), 1, false);
  vxWidget_SetBounds(mainBox, 10, 10, 200, 30);
  vxForm_Show(main);
  static VX_FORM* dialog;
  const auto pushKey = [](VX_HOST* h, SDL_Keycode key, const char* text) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
      e.key.windowID = vxHost_WindowId(h);
      e.key.key = key;
      e.key.down = down;
      SDL_PushEvent(&e);
      if (down && text) {
        // SDL sends the character between the press and the release.
        SDL_Event t{};
        t.type = SDL_EVENT_TEXT_INPUT;
        t.text.windowID = vxHost_WindowId(h);
        t.text.text = text;
        SDL_PushEvent(&t);
      }
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    vxTextBox_SetText(mainBox, u"");
    vxHost_SetFocus(main->Host, mainBox);
    dialog = vxForm_Create(u"dialog", 200, 120, main, 0);
    ASSERT_NE(dialog, nullptr);
    VX_WIDGET* box = vxTextBox_Create(vxForm_Widget(dialog), 1, false);
    vxWidget_SetBounds(box, 10, 10, 120, 30);
    vxTextBox_SetText(box, u"keep");
    VX_WIDGET* ok = vxButton_Create(vxForm_Widget(dialog), 2);
    vxWidget_SetBounds(ok, 10, 60, 80, 30);
    vxButton_SetText(ok, u"OK");
    vxButton_SetDefault(ok, true);
    vxButton_SetClickCallback(ok, [](VX_WIDGET*, int32_t) { vxForm_EndModal(dialog, VXFORM_RESULT_OK); });
    vxForm_Show(dialog);
    vxHost_SetFocus(dialog->Host, c.onOk ? ok : box);
    if (c.endKey) {
      pushKey(dialog->Host, c.endKey, c.endKey == SDLK_SPACE ? " " : nullptr);
    } else {
      PushClose(dialog->Host);
    }
    pushKey(dialog->Host, SDLK_A, "a");
    pushKey(dialog->Host, SDLK_B, "b");
    EXPECT_EQ(vxForm_ShowModal(dialog), c.result);
    if (c.freed) {
      vxForm_Destroy(dialog);
      dialog = nullptr;
    }
    vxApp_DoEvents();
    EXPECT_EQ(vx::U8(vxTextBox_GetText(mainBox)), "ab");
    if (dialog) {
      EXPECT_EQ(vx::U8(vxTextBox_GetText(box)), "keep");
      vxForm_Destroy(dialog);
    }
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
  }
  vxForm_Destroy(main);
}

TEST_F(App, RunEndsWhenTheMainFormCloses) {
  VX_FORM* main = vxForm_Create(u"run", 120, 90, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  static int refusals;
  refusals = 0;
  vxForm_OnClose(main, [](VX_FORM*) { return ++refusals > 1; });  // refuses once
  vxApp_Post([](void* h) { PushClose(static_cast<VX_HOST*>(h)); }, main->Host);
  vxApp_SetTimer(30, [](int32_t, void* h) { PushClose(static_cast<VX_HOST*>(h)); }, main->Host);
  EXPECT_EQ(vxApp_Run(main), 0);
  EXPECT_EQ(refusals, 2);
  EXPECT_FALSE(vxApp_IsStarted());
  EXPECT_EQ(vxApp_Run(main), -1);
  ASSERT_TRUE(vxApp_Init(EmbeddedOptions()));  // for TearDown
}

TEST_F(App, FormPaintsWithThemeColoursAndEmbeddedFonts) {
  vxApp_SetThemeMode(VXAPP_THEME_DARK);
  VX_FORM* f = vxForm_Create(u"paint", 160, 60, nullptr, 1.0f);
  ASSERT_NE(f, nullptr);
  vxForm_OnPaint(f, [](VX_FORM* form, VX_PAINT* p) {
    const VXTHEME_COLORS t = vxWidget_Theme(vxForm_Widget(form));
    vxPaint_SetFillColor(p, t.Accent);
    VXRECT r{10, 10, 150, 50};
    vxPaint_FillRoundRect(p, &r, 12);
    vxPaint_SetFont(p, vxForm_Font(form, VXFONT_UI_BOLD));
    vxPaint_SetTextColor(p, t.SelectedText);
    vxPaint_DrawText(p, u"Save \u2026", &r, VX_TEXT_CENTER);
    vxPaint_SetFont(p, vxForm_Font(form, VXFONT_GLYPH));
    VXRECT icon{12, 10, 40, 50};
    vxPaint_DrawText(p, u"\uF67F", &icon, VX_TEXT_CENTER);
  });
  vxForm_Show(f);
  vxHost_Render(f->Host, false);
  VXRECT all{0, 0, 160, 60};
  SDL_Surface* shot = vxHost_ReadPixels(f->Host, &all);
  ASSERT_NE(shot, nullptr);
  SDL_Surface* argb = SDL_ConvertSurface(shot, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(shot);
  std::string dir = std::string(VX_BINARY_DIR) + "/screenshots";
  SDL_CreateDirectory(dir.c_str());
  IMG_SavePNG(argb, (dir + "/form_paint.png").c_str());
  auto px = [&](int x, int y) { return static_cast<uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] | 0xFF000000u; };
  const VXTHEME_COLORS t = vxTheme_Current();
  EXPECT_EQ(px(2, 2), t.Window);       // the background follows the theme
  EXPECT_EQ(px(148, 30), t.Accent);    // inside the rounded rectangle, right of the text
  int light = 0;
  for (int x = 40; x < 150; ++x)
    for (int y = 20; y < 40; ++y) light += (px(x, y) & 0xFF) > 0xE0 && ((px(x, y) >> 16) & 0xFF) > 0xE0;
  EXPECT_GT(light, 20);  // white text was drawn
  SDL_DestroySurface(argb);
}

// A dialog's handler that lets the pending events through (vxApp_DoEvents,
// in a loop that waits for something) must not hand its owner the input
// the dialog blocks: the user's keys, clicks and close button on the owner
// are dropped there as the dialog's own loop drops them, while the
// dialog's own keys still reach it.
TEST_F(App, EventsLetThroughInsideADialogSkipTheWindowsItBlocks) {
  VX_FORM* main = vxForm_Create(u"main", 200, 150, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  VX_FORM* dlg = vxForm_Create(u"dialog", 100, 80, main, 0);
  ASSERT_NE(dlg, nullptr);
  vxForm_Show(main);
  vxApp_DoEvents();
  static VX_FORM* owner;
  static VX_FORM* dialog;
  static int ownerKeys, ownerCloses, dialogKeys;
  owner = main;
  dialog = dlg;
  ownerKeys = ownerCloses = dialogKeys = 0;
  vxForm_OnKeyDown(main, [](VX_FORM*, int32_t, int32_t) {
    ++ownerKeys;
    return true;
  });
  vxForm_OnClose(main, [](VX_FORM*) {
    ++ownerCloses;
    return false;
  });
  vxForm_OnKeyDown(dlg, [](VX_FORM*, int32_t key, int32_t) {
    ++dialogKeys;
    if (key != SDLK_A) return false;
    PushKey(owner->Host, SDLK_B);
    PushClose(owner->Host);
    PushKey(dialog->Host, SDLK_C);
    vxApp_DoEvents();
    vxForm_EndModal(dialog, 5);
    return true;
  });
  PushKey(dlg->Host, SDLK_A);
  EXPECT_EQ(vxForm_ShowModal(dlg), 5);
  EXPECT_EQ(ownerKeys, 0);
  EXPECT_EQ(ownerCloses, 0);
  EXPECT_EQ(dialogKeys, 2);  // its own 'a' and the 'c' let through
  // Once the dialog has ended the owner takes its input again.
  PushKey(main->Host, SDLK_B);
  vxApp_DoEvents();
  EXPECT_EQ(ownerKeys, 1);
}

// A dialog's handler that asks for the dialog again while it runs (a
// second ShowModal of the same form) is refused at once with
// VXFORM_RESULT_NONE: the dialog stays up, and the run in progress ends
// with its own answer, not with one a nested run took over.
TEST_F(App, ASecondShowModalOfARunningDialogIsRefused) {
  VX_FORM* main = vxForm_Create(u"main", 200, 150, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  VX_FORM* dlg = vxForm_Create(u"dialog", 100, 80, main, 0);
  ASSERT_NE(dlg, nullptr);
  vxForm_Show(main);
  vxApp_DoEvents();
  static VX_FORM* dialog;
  static int32_t nested;
  static bool stillModal;
  dialog = dlg;
  nested = -1;
  stillModal = false;
  vxForm_OnKeyDown(dlg, [](VX_FORM*, int32_t key, int32_t) {
    if (key == SDLK_B) {
      vxForm_EndModal(dialog, 9);  // would end a nested run
      return true;
    }
    if (key != SDLK_A) return false;
    PushKey(dialog->Host, SDLK_B);
    nested = vxForm_ShowModal(dialog);
    stillModal = dialog->Modal && !(SDL_GetWindowFlags(dialog->Host->window) & SDL_WINDOW_HIDDEN);
    vxForm_EndModal(dialog, 7);
    return true;
  });
  PushKey(dlg->Host, SDLK_A);
  EXPECT_EQ(vxForm_ShowModal(dlg), 7);
  EXPECT_EQ(nested, VXFORM_RESULT_NONE);
  EXPECT_TRUE(stillModal);
  EXPECT_FALSE(dlg->Modal);
  vxApp_DoEvents();
}

// A form that goes away from inside a handler of its own window (the
// handler destroys it, or lets its close through with vxApp_DoEvents) keeps
// its window until that handler has returned through it, and no longer: the
// dispatch that called the handler still reads the window afterwards.
TEST_F(App, AFormGoneInItsOwnHandlerKeepsItsWindowUntilTheHandlerReturns) {
  struct Case {
    const char* what;
    bool modal;
    bool closeThroughEvents;
  };
  const Case cases[] = {{"destroyed by its handler", false, false},
                        {"closed while its handler lets events through", false, true},
                        {"destroyed by its handler while it runs modally", true, false}};
  VX_FORM* main = vxForm_Create(u"main", 200, 150, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  vxForm_Show(main);
  vxApp_DoEvents();
  static const Case* now;
  static VX_FORM* gone;
  static VX_HOST* window;
  static bool keptDuringHandler;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now = &c;
    gone = vxForm_Create(u"dialog", 100, 80, main, 0);
    ASSERT_NE(gone, nullptr);
    window = gone->Host;
    keptDuringHandler = false;
    vxForm_OnKeyDown(gone, [](VX_FORM*, int32_t, int32_t) {
      if (now->closeThroughEvents) {
        PushClose(window);
        vxApp_DoEvents();
      } else {
        vxForm_Destroy(gone);
      }
      keptDuringHandler = vxHost_IsListed(window);
      return true;
    });
    PushKey(window, SDLK_A);
    if (c.modal) {
      EXPECT_EQ(vxForm_ShowModal(gone), VXFORM_RESULT_NONE);
    } else {
      vxForm_Show(gone);
      vxApp_DoEvents();
    }
    EXPECT_TRUE(keptDuringHandler);
    vxApp_DoEvents();  // no handler runs now: the window is freed
    EXPECT_FALSE(vxHost_IsListed(window));
    EXPECT_EQ(vxApp_FormCount(), 1);
  }
  vxForm_Destroy(main);
}

// Popups are drawn in their owner's window here (the offscreen driver makes
// no popup windows); the mode is read once per process, and ctest runs
// every case in a process of its own.
class AppInWindowPopups : public App {
 protected:
  void SetUp() override {
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_VIRTUAL", "1", true);
    App::SetUp();
    if (!vxHost_IsVirtual()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  }
};

// A quit (the main window's close button, Ctrl+C) while a colour picker is
// open from a modal dialog ends the picker as cancelled, then the dialog
// with no result, and only then asks the main window to close, as the same
// quit would without the picker: the program ends on that one quit.
TEST_F(AppInWindowPopups, AQuitWhileADialogsColourPickerIsOpenEndsTheProgram) {
  static VX_FORM* dialog;
  static VX_WIDGET* picker;
  static bool pickerEnded, pickerChose, rescued, dialogEnded, dialogUpWhenMainAsked;
  static int32_t dialogResult, mainAsked;
  pickerEnded = pickerChose = rescued = dialogEnded = dialogUpWhenMainAsked = false;
  dialogResult = -1;
  mainAsked = 0;
  VX_FORM* main = vxForm_Create(u"main", 400, 300, nullptr, 1.0f);
  ASSERT_NE(main, nullptr);
  dialog = vxForm_Create(u"dialog", 360, 560, main, 0);
  ASSERT_NE(dialog, nullptr);
  picker = vxColorPicker_Create(vxForm_Widget(dialog), 40);
  ASSERT_NE(picker, nullptr);
  // The quit comes once the picker is up, as a person's would.
  vxColorPicker_SetOpenCallback(picker, [](VX_WIDGET*, VX_HOST*) {
    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;
    SDL_PushEvent(&quit);
  });
  vxForm_OnKeyDown(main, [](VX_FORM*, int32_t, int32_t) {
    PushKey(dialog->Host, SDLK_C);
    dialogResult = vxForm_ShowModal(dialog);
    dialogEnded = true;
    return true;
  });
  vxForm_OnKeyDown(dialog, [](VX_FORM*, int32_t, int32_t) {
    pickerChose = vxColorPicker_ShowModal(picker);
    pickerEnded = !rescued;
    return true;
  });
  vxForm_OnClose(main, [](VX_FORM*) {
    ++mainAsked;
    dialogUpWhenMainAsked = !dialogEnded;
    return true;
  });
  // Should the quit be lost, the picker is ended and a second quit sent
  // after a while, so that the case fails instead of hanging.
  const SDL_TimerID rescue = SDL_AddTimer(
      4000,
      [](void*, SDL_TimerID, Uint32) -> Uint32 {
        vxApp_Post(
            [](void*) {
              rescued = true;
              vxColorPicker_Finish(picker, false);
            },
            nullptr);
        SDL_Event quit{};
        quit.type = SDL_EVENT_QUIT;
        SDL_PushEvent(&quit);
        return 0;
      },
      nullptr);
  PushKey(main->Host, SDLK_D);
  EXPECT_EQ(vxApp_Run(main), 0);
  SDL_RemoveTimer(rescue);
  EXPECT_FALSE(rescued);
  EXPECT_TRUE(pickerEnded);
  EXPECT_FALSE(pickerChose);
  EXPECT_TRUE(dialogEnded);
  EXPECT_EQ(dialogResult, VXFORM_RESULT_NONE);
  EXPECT_EQ(mainAsked, 1);
  EXPECT_FALSE(dialogUpWhenMainAsked);
  EXPECT_EQ(vxApp_FormCount(), 0);
}

}  // namespace app_forms_test
