// Shared set-up of the main-window tests: the toolkit started once per
// process in the offscreen driver, a real MainWindow per test with its own
// temporary configuration folder, hooks that record every question, file
// dialog and started process and answer from queues, and helpers that feed
// real SDL events (keys, text, mouse) and take screenshots.
//
// Use: `class MyTest : public mwtest::MainWindowTest {};` then in a test
// `Create();` (optionally after presetting `window` fields or writing files
// into `ConfigDir()`), drive it, and let TearDown destroy it.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sdl_events.h"
#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "mainwin/buffers.h"
#include "mainwin/construct.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "platform/fs.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {

// TEXT with its first FROM replaced by TO (a failure when it has none): an
// expected file made from another by the change an edit makes.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One question the window asked through its ask hook.
struct AskRecord {
  std::u16string text;
  int32_t buttons = 0;
};
struct FileDialogRecord {
  int32_t kind = 0;
  std::u16string initialPath;
};
struct SpawnRecord {
  std::vector<std::u16string> arguments;
  std::u16string workingDir;
  std::vector<std::u16string> environment;
};

// The shown dialog windows other than the main window MAIN.
inline std::vector<VX_HOST*> OpenDialogs(VX_HOST* main) {
  std::vector<VX_HOST*> out;
  for (int32_t i = 0; i < vxHost_Count(); ++i) {
    VX_HOST* h = vxHost_At(i);
    if (h != main && h->kind == VX_HOST_DIALOG && !h->closed && h->window &&
        !(SDL_GetWindowFlags(h->window) & SDL_WINDOW_HIDDEN))
      out.push_back(h);
  }
  return out;
}

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool registered = false;
    if (!registered) {
      RegisterAssets();
      vx::RegisterBuiltInDataFiles();
      registered = true;
    }
    if (!vxApp_IsStarted()) {
      VXAPP_OPTIONS options;
      options.FontDir = u"mem:";
      options.FontMonoFile = u"JetBrainsMono-Regular.ttf";
      options.GlyphFontFile = u"QmIcons.ttf";
      options.ThemeMode = VXAPP_THEME_DARK;
      ASSERT_TRUE(vxApp_Init(options)) << SDL_GetError();
    }
  }

  void SetUp() override {
    Drain();
    // Every process started from here on (a compiler, a terminal, the
    // debugger, a program) inherits the write end; the read end ends once
    // the last of them has gone.
    ASSERT_EQ(pipe2(childrenGone_, O_CLOEXEC), 0);
    ASSERT_EQ(fcntl(childrenGone_[1], F_SETFD, 0), 0);
    char pattern[] = "/tmp/vxedit-mwtest-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root_ = made;
    configDir_ = root_ + "/config";
    ASSERT_TRUE(vx::CreateDirAll(configDir_).Ok());
    vx::InitMainWindowRecord(window);
  }

  void TearDown() override {
    if (created_) Destroy();
    Drain();
    WaitForChildren();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Waits until every process the test started has ended: a terminal or
  // a program that outlives the window may still write into the test's
  // folder, which would then be left behind half removed.
  void WaitForChildren() {
    if (childrenGone_[0] < 0) return;
    close(childrenGone_[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      pollfd p{childrenGone_[0], POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        char byte;
        if (read(childrenGone_[0], &byte, 1) <= 0) break;  // the last one has gone
      }
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "a process the test started is still running";
        break;
      }
    }
    close(childrenGone_[0]);
    childrenGone_[0] = childrenGone_[1] = -1;
  }

  // The temporary folder of this test (for documents) and its configuration folder.
  const std::string& Root() const { return root_; }
  const std::string& ConfigDir() const { return configDir_; }
  // A file below Root() with these bytes; its path.
  std::string WriteFile(const std::string& name, std::string_view bytes) {
    const std::string path = root_ + "/" + name;
    const size_t slash = path.rfind('/');
    EXPECT_TRUE(vx::CreateDirAll(path.substr(0, slash)).Ok());
    EXPECT_TRUE(vx::WriteAtomic(path, bytes).Ok());
    return path;
  }
  static std::string ReadFile(const std::string& path) {
    auto bytes = vx::ReadFileBytes(path);
    return bytes.Ok() ? bytes.Value() : std::string();
  }
  // Runs the vexa program at PATH with this build's vexa in its
  // own folder, in SDL's offscreen driver: its exit code, and in `printed`
  // what it wrote to both streams.
  static int RunVexaProgram(const std::string& path, std::string& printed) {
    const size_t slash = path.rfind('/');
    const std::string out = path + ".out";
    const std::string cmd = "cd '" + path.substr(0, slash) + "' && SDL_VIDEO_DRIVER=offscreen '" +
                            std::string(VEXA_EXE) + "' run '" + path.substr(slash + 1) + "' >'" + out + "' 2>&1";
    const int status = std::system(cmd.c_str());
    printed = ReadFile(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Creates the window with the recording hooks (fields already preset in
  // `window` are kept) and shows it.
  void Create(float scale = 1.0f) {
    if (window.ConfigDir.empty()) window.ConfigDir = configDir_;
    window.Intel.CodeIntelOff = true;
    if (!window.AskHook)
      window.AskHook = [this](VX_FORM*, const std::u16string& text, int32_t buttons) {
        asks.push_back({text, buttons});
        if (askAnswers.empty()) return int32_t(buttons == vx::kAskOk ? vx::kIdOk : vx::kIdCancel);
        const int32_t answer = askAnswers.front();
        askAnswers.pop_front();
        return answer;
      };
    if (!window.FileDialogHook)
      window.FileDialogHook = [this](VX_FORM*, int32_t kind, const std::u16string& initial) {
        fileDialogs.push_back({kind, initial});
        if (fileAnswers.empty()) return std::u16string();
        std::u16string answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
      };
    if (!window.SpawnHook)
      window.SpawnHook = [this](const std::vector<std::u16string>& args, const std::u16string& dir,
                                const std::vector<std::u16string>& env) {
        spawns.push_back({args, dir, env});
        return spawnResult;
      };
    ASSERT_TRUE(vx::CreateMainWindow(window, scale)) << SDL_GetError();
    created_ = true;
    vx::ShowMainWindow(window);
    Pump();
  }
  void Destroy() {
    vx::DestroyMainWindow(window);
    created_ = false;
  }

  VX_HOST* Host() const { return window.MainForm ? vxForm_Host(window.MainForm) : nullptr; }
  VX_WIDGET* Client() const { return window.MainForm ? vxForm_Widget(window.MainForm) : nullptr; }

  // ---- Events ----
  static void Drain() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
  }
  // Dispatches what is queued and repaints (several rounds so posted work runs).
  void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) vxApp_DoEvents();
  }
  void PumpFor(int ms) {
    const Uint64 end = SDL_GetTicks() + static_cast<Uint64>(ms);
    while (SDL_GetTicks() < end) {
      vxApp_DoEvents();
      SDL_Delay(2);
    }
  }
  template <class F>
  bool PumpUntil(F done, int ms = 3000) {
    const Uint64 end = SDL_GetTicks() + static_cast<Uint64>(ms);
    while (!done()) {
      if (SDL_GetTicks() > end) return false;
      vxApp_DoEvents();
      SDL_Delay(2);
    }
    return true;
  }
  void Push(SDL_Event e) { sdltest::Push(e); }
  uint32_t WindowId() const { return Host() ? Host()->windowId : 0; }

  // A key press and release (SDL key code and modifiers).
  void Press(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(WindowId(), down, key, mod);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      Push(e);
    }
    Pump();
  }
  void Ctrl(SDL_Keycode key) { Press(key, SDL_KMOD_LCTRL); }
  // NAME written below Root() with TEXT and opened by Ctrl+O, the file
  // dialog answering with its path: its buffer (a failure when none).
  vx::EditBuffer* OpenWithCtrlO(const std::string& name, const std::string& text) {
    const std::string path = WriteFile(name, text);
    fileAnswers = {vx::U16(path)};
    Ctrl(SDLK_O);
    vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(path));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  // Typed text (UTF-8) as one text-input event.
  void Type(const std::string& utf8) {
    // SDL frees event memory itself only for its own events.
    Push(sdltest::TextEvent(WindowId(), SDL_strdup(utf8.c_str())));
    Pump();
  }
  void MouseMove(float x, float y) {
    Push(sdltest::MotionEvent(WindowId(), x, y));
    Pump(1);
  }
  void Click(float x, float y, uint8_t button = SDL_BUTTON_LEFT, int clicks = 1) {
    MouseMove(x, y);
    for (bool down : {true, false})
      Push(sdltest::ButtonEvent(WindowId(), down, button, x, y, static_cast<uint8_t>(clicks)));
    Pump();
  }
  // Clicks the middle of a widget.
  void ClickWidget(VX_WIDGET* w, uint8_t button = SDL_BUTTON_LEFT) {
    ASSERT_NE(w, nullptr);
    VXRECT r{};
    vxWidget_WindowRect(w, &r);
    Click((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, button);
  }
  // The window rectangle of a row of a list, scrolled into view first.
  VXRECT RowRect(VX_WIDGET* list, int64_t row) {
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    const int32_t h = static_cast<int32_t>(vxListTree_GetRowHeightPx(list));
    int64_t top = vxListTree_GetTopItem(list);
    if (row < top || (row - top + 1) * h > rows->height) {
      vxListTree_SetTopIndex(list, row);
      Pump();
      top = vxListTree_GetTopItem(list);
    }
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    const int32_t y = r.top + static_cast<int32_t>(row - top) * h;
    return VXRECT{r.left, y, r.right, y + h};
  }
  // A click on a row of a list (CLICKS 2: the second click of a double click).
  void ClickRow(VX_WIDGET* list, int64_t row, int clicks = 1) {
    const VXRECT r = RowRect(list, row);
    Click(static_cast<float>(r.left + 30), static_cast<float>((r.top + r.bottom) / 2), SDL_BUTTON_LEFT, clicks);
  }
  // Opens the menu bar's drop-down titled CAPTION with a click on its title
  // (the menu bar shown first); null when there is none or it did not open.
  VX_MENU* OpenMenuWithTheMouse(const std::u16string& caption) {
    window.Config.Settings.show_menu = true;
    vx::LayoutMainWindow(window);
    VX_WIDGET* bar = window.Menus.MenuBar;
    for (int32_t i = 0; bar && i < vxMenuBar_GetCount(bar); ++i) {
      if (vxMenuBar_GetItemText(bar, i) != caption) continue;
      VXRECT r{}, b{};
      if (!vxMenuBar_GetItemRect(bar, i, &r)) return nullptr;
      vxWidget_WindowRect(bar, &b);
      Click(b.left + (r.left + r.right) / 2.0f, b.top + (r.top + r.bottom) / 2.0f);
      VX_MENU* menu = vxMenuBar_GetItemMenu(bar, i);
      return PumpUntil([&] { return vxPopupMenu_IsOpen(menu); }, 2000) ? menu : nullptr;
    }
    return nullptr;
  }
  // Queues a click on the row of command ID in the open MENU (not yet
  // dispatched); false when the menu has no such row on the screen.
  static bool QueueMenuRowClick(VX_MENU* menu, int32_t id) {
    const int32_t row = vxPopupMenu_IndexOf(menu, id);
    VXRECT item{};
    VX_HOST* popup = vxPopupMenu_GetWindow(menu);
    if (row < 0 || !popup || !vxPopupMenu_GetItemRect(menu, row, &item)) return false;
    const float x = (item.left + item.right) / 2.0f, y = (item.top + item.bottom) / 2.0f;
    sdltest::Push(sdltest::MotionEvent(popup->windowId, x, y));
    for (bool down : {true, false}) sdltest::Push(sdltest::ButtonEvent(popup->windowId, down, SDL_BUTTON_LEFT, x, y));
    return true;
  }
  // The close button of the window (the close request goes through the form).
  void RequestClose() {
    SDL_Event e{};
    e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
    e.window.windowID = WindowId();
    Push(e);
    Pump();
  }

  // ---- Pixels ----
  uint32_t PixelAt(int32_t x, int32_t y) { return sdltest::PixelAt(Host(), x, y); }
  // Saves build-*/screenshots/<name>.png for a look by eye.
  void Shot(const std::string& name) { sdltest::SaveShot(Host(), name); }

  vx::MainWindow window;
  // What the hooks saw, and what they answer next (front first). An empty
  // answer queue gives Cancel (OK for set 0), an empty path and `spawnResult`.
  std::vector<AskRecord> asks;
  std::deque<int32_t> askAnswers;
  std::vector<FileDialogRecord> fileDialogs;
  std::deque<std::u16string> fileAnswers;
  std::vector<SpawnRecord> spawns;
  bool spawnResult = true;

 private:
  std::string root_;
  std::string configDir_;
  bool created_ = false;
  int childrenGone_[2] = {-1, -1};  // read and write end, -1 when closed
};

}  // namespace mwtest
