// The main-window record's defaults and the window's first construction.
#include "mw_fixture.h"

#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace mwtest {
namespace core_record_test {

TEST(MainWindowRecord, FreshRecordHoldsTheDocumentedDefaults) {
  vx::MainWindow w;
  vx::InitMainWindowRecord(w);
  EXPECT_TRUE(w.Docs.Buffers.empty());
  EXPECT_EQ(w.Docs.Pane1Buffer, nullptr);
  EXPECT_DOUBLE_EQ(w.Docs.SplitRatio, 0.5);
  EXPECT_EQ(w.Panes.OutputPaneHeight, 170);
  EXPECT_EQ(w.Panes.ExplorerWidth, 220);
  EXPECT_EQ(w.Build.CurrentDiagnostic, -1);
  EXPECT_EQ(w.Menus.DesignMenuMode, -1);
  EXPECT_EQ(w.Docs.RecentFiles.maximum, 10);
  EXPECT_TRUE(w.Config.EditorTheme.IsDark);
  EXPECT_FALSE(w.Config.KeyBindings.bindings.empty());
  EXPECT_EQ(w.Config.Settings, vx::DefaultSettings());
  // Freeing a record whose window was never made releases only what Init made.
  vx::FreeMainWindowRecord(w);
  EXPECT_EQ(w.KeyMap, nullptr);
}

class MainWindowCreate : public MainWindowTest {};

TEST_F(MainWindowCreate, WindowExistsWiredAndFindsItsRecordThroughTheForm) {
  Create();
  ASSERT_NE(window.MainForm, nullptr);
  EXPECT_EQ(vx::WindowOfForm(window.MainForm), &window);
  EXPECT_EQ(vx::WindowOfHost(Host()), &window);
  EXPECT_NE(window.StatusBar1, nullptr);
  EXPECT_NE(window.KeyMap, nullptr);
  EXPECT_NE(window.SecondTimer, 0);
  EXPECT_EQ(window.ConfigDir, ConfigDir());  // a preset folder is kept
}

// A dialog keeps its own record in its form's Tag; the window's pointer
// watch sees that dialog's events too and must not take it for a window.
TEST_F(MainWindowCreate, AnotherFormWithATagIsNoWindow) {
  Create();
  struct NotAWindow {
    char bytes[64] = {};
  } record;
  VX_FORM* dialog = vxForm_Create(u"dialog", 200, 120, window.MainForm, 1.0f);
  ASSERT_NE(dialog, nullptr);
  dialog->Tag = &record;
  vxForm_Show(dialog);
  Pump();
  EXPECT_EQ(vx::WindowOfForm(dialog), nullptr);
  EXPECT_EQ(vx::WindowOfHost(vxForm_Host(dialog)), nullptr);
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_MOTION;
  e.motion.windowID = vxForm_Host(dialog)->windowId;
  e.motion.x = 50;
  e.motion.y = 50;
  Push(e);
  Pump();
  for (char c : record.bytes) EXPECT_EQ(c, 0);
  vxForm_Destroy(dialog);
  vxHost_DestroyClosed();
  EXPECT_EQ(vx::WindowOfForm(window.MainForm), &window);
}

}  // namespace core_record_test
}  // namespace mwtest

namespace mwtest {
namespace core_record_test {

class FirstStart : public MainWindowTest {};

TEST_F(FirstStart, WritesBothConfigurationFilesOnceAndLeavesThemAlone) {
  Create();
  const std::string settings = ConfigDir() + "/settings.toml";
  const std::string keys = ConfigDir() + "/keybindings.toml";
  const std::string settingsText = ReadFile(settings);
  const std::string keysText = ReadFile(keys);
  EXPECT_NE(settingsText.find("[editor]"), std::string::npos);
  EXPECT_NE(keysText.find("FileNew"), std::string::npos);
  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  EXPECT_EQ(ReadFile(settings), settingsText);
  EXPECT_EQ(ReadFile(keys), keysText);
}

}  // namespace core_record_test
}  // namespace mwtest
