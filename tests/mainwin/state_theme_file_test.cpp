// The interface part of a theme file recolours and reshapes the window's
// chrome; a theme file that does not read gives way to Default and the
// toolkit's presets with a message.
#include <string>

#include "mainwin/settings_apply.h"
#include "mainwin/themes.h"
#include "mw_fixture.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace state_theme_file_test {

using mwtest::MainWindowTest;

// Runs the real window on theme and settings files written to its configuration folder. Files
// written before Create() are there for the first load; later changes need ReloadSettings or
// ApplyTheme to take effect.
class ThemeFile : public MainWindowTest {
 protected:
  // The name is relative to the configuration folder. The themes folder is made on each call, so a
  // theme file can be the first thing a test writes.
  void WriteConfig(const std::string& name, const std::string& text) {
    ASSERT_TRUE(vx::CreateDirAll(ConfigDir() + "/themes").Ok());
    ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/" + name, text).Ok());
  }
  // Samples three pixels in from the right edge at mid height: a bar from y 580 to 600 is read at
  // y 590.
  uint32_t StatusBarPixel() {
    VXRECT r{};
    vxWidget_WindowRect(window.StatusBar1, &r);
    return PixelAt(r.right - 3, (r.top + r.bottom) / 2);
  }
};

// The accent and the shape stand outside [dark] and [light], so both variants share them, while
// Popup differs between the two.
constexpr char kSea[] =
    "format = 1\nname = \"Sea\"\naccent = \"#C2185B\"\n"
    "[dark]\nPopup = \"#203040\"\nTextDim = \"#A0B0C0\"\n"
    "[light]\nPopup = \"#E0F0FF\"\n"
    "[shape]\nCornerRadius = 7\nBorderWidth = 2\n";

TEST_F(ThemeFile, AccentRolesAndShapeOfTheFileReachTheChrome) {
  WriteConfig("themes/Sea.vxtheme", kSea);
  WriteConfig("settings.toml", "[ui]\ntheme = 'Sea'\ntheme_mode = 'dark'\n");
  Create();
  ASSERT_EQ(window.Config.EditorTheme.Name, u"Sea");
  EXPECT_EQ(window.StatusMessage, u"");

  // The expected accent goes through vxTheme_Derive with the preset of the same variant, so the
  // test does not assume that the file's colour is used unaltered.
  const VXTHEME_COLORS preset = vxTheme_Dark();
  const VXTHEME_COLORS derived = vxTheme_Derive(&preset, 0xFFC2185Bu);
  const VXTHEME_COLORS now = vxApp_ThemeColors();
  EXPECT_TRUE(now.IsDark);
  EXPECT_EQ(now.Accent, derived.Accent);
  EXPECT_NE(now.Accent, preset.Accent);
  // The file's six digits gain an opaque alpha byte: #203040 becomes 0xFF203040.
  EXPECT_EQ(now.Popup, 0xFF203040u);
  EXPECT_EQ(now.TextDim, 0xFFA0B0C0u);
  EXPECT_EQ(vxTheme_Shape().CornerRadius, 7);
  EXPECT_EQ(vxTheme_Shape().BorderWidth, 2);

  // The status bars sit on Popup; the tab strip's accent line is hidden in its background.
  VXSTATUSBAR_COLORS bar{};
  vxStatusBar_GetColors(window.StatusBar1, &bar);
  EXPECT_EQ(bar.BackColor, 0xFF203040u);
  Pump();
  // The mask drops the alpha byte, so only the painted red, green and blue are compared.
  EXPECT_EQ(StatusBarPixel() & 0xFFFFFFu, 0x203040u);
  Shot("theme_file_sea_dark");

  // The same file's light variant.
  WriteConfig("settings.toml", "[ui]\ntheme = 'Sea'\ntheme_mode = 'light'\n");
  vx::ReloadSettings(window);
  Pump();
  EXPECT_FALSE(vxApp_ThemeColors().IsDark);
  EXPECT_EQ(vxApp_ThemeColors().Popup, 0xFFE0F0FFu);
  const VXTHEME_COLORS light = vxTheme_Light();
  EXPECT_EQ(vxApp_ThemeColors().Accent, vxTheme_Derive(&light, 0xFFC2185Bu).Accent);
  Shot("theme_file_sea_light");
}

TEST_F(ThemeFile, AFileThatDoesNotReadGivesDefaultAndThePresets) {
  WriteConfig("themes/Sea.vxtheme", kSea);
  WriteConfig("settings.toml", "[ui]\ntheme = 'Sea'\ntheme_mode = 'dark'\n");
  Create();
  // Sea has to be in force first, or finding Default below would prove nothing.
  ASSERT_EQ(vxApp_ThemeColors().Popup, 0xFF203040u);

  // The first text is well formed but has a format number other than 1; the second has an unclosed
  // table header. Both must end in the same message.
  for (const char* broken : {"format = 2\nname = \"Sea\"\n", "format = 1\n[dark\n"}) {
    SCOPED_TRACE(broken);
    WriteConfig("themes/Sea.vxtheme", broken);
    // Cleared in each round, so the second cannot pass on the message left by the first.
    window.StatusMessage.clear();
    vx::ApplyTheme(window, false);
    Pump();
    EXPECT_EQ(window.StatusMessage, u"Sea.vxtheme: not a .vxtheme theme; using Default");
    EXPECT_EQ(window.Config.EditorTheme.Name, u"Default");
    const VXTHEME_COLORS preset = vxTheme_Dark(), now = vxApp_ThemeColors();
    EXPECT_TRUE(vxTheme_Equal(&now, &preset));
    // The shape is reset along with the colours: -1 replaces the 7 and 2 that Sea had set.
    EXPECT_EQ(vxTheme_Shape().CornerRadius, -1);
    EXPECT_EQ(vxTheme_Shape().BorderWidth, -1);
    VXSTATUSBAR_COLORS bar{};
    vxStatusBar_GetColors(window.StatusBar1, &bar);
    EXPECT_EQ(bar.BackColor, preset.Popup);
  }
}

}  // namespace state_theme_file_test
