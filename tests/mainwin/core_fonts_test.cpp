// The interface fonts' Chinese fallbacks: the embedded subset is there from
// the start; the large system font is opened only when a text needs it.
#include "mw_fixture.h"

#include <SDL3_ttf/SDL_ttf.h>

#include "dialogs/dialog_pages.h"
#include "mainwin/status.h"
#include "platform/platform.h"
#include "vxControls/vxHost/vxResource.h"
#include "tests/support/tools.h"

namespace mwtest {
namespace core_fonts_test {

class InterfaceFonts : public MainWindowTest {};

// Fonts of the window's host opened from the file.
int OpenedFrom(VX_HOST* host, const std::string& file) {
  int n = 0;
  for (const VX_HOSTFONT& f : host->fonts) {
    std::string name;
    int32_t face = 0;
    if (vxHost_FontSource(f.font, &name, &face) && name == file) ++n;
  }
  return n;
}

TEST_F(InterfaceFonts, SystemCjkFontOpensWhenATextFirstNeedsIt) {
  const std::string systemFont = vx::CjkFallbackFont();
  if (systemFont.empty()) VX_SKIP_FOR_TOOL("no system CJK font");
  Create();
  Pump();
  VX_HOST* host = vxForm_Host(window.MainForm);
  TTF_Font* ui = vxForm_Font(window.MainForm, VXFONT_UI);
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(window.CjkFallbackFont, nullptr);
  // The first frame in English needs neither Chinese font's glyphs; only the
  // subset is open.
  EXPECT_EQ(OpenedFrom(host, systemFont), 0);
  EXPECT_TRUE(TTF_FontHasGlyph(ui, 0x4E2D));  // in the subset
  // U+9F98 is in the system font only.
  if (TTF_FontHasGlyph(window.CjkFallbackFont, 0x9F98)) GTEST_SKIP() << "the subset has the test character";
  EXPECT_FALSE(TTF_FontHasGlyph(ui, 0x9F98));
  window.StatusMessage = u"\u9F98";
  vx::UpdateMainWindow(window);
  Pump();
  EXPECT_EQ(OpenedFrom(host, systemFont), 1);  // for the role the status bar uses
  EXPECT_TRUE(TTF_FontHasGlyph(ui, 0x9F98));
  Shot("mainwin_cjk_status");
}

// Dialogs are windows of their own with fonts of their own: they get the
// same fallbacks, so Chinese OK and Cancel buttons draw their characters.
TEST_F(InterfaceFonts, DialogWindowsDrawChineseToo) {
  Create();
  if (!vxHost_HasResource("mem:NotoSansSC-vxEdit.otf")) GTEST_SKIP() << "no built-in CJK subset";
  VX_FORM* dialog = CreateDialogWindow(u"dialog", window.MainForm, 300, 200);
  ASSERT_NE(dialog, nullptr);
  for (int32_t role = VXFONT_UI; role <= VXFONT_UI_LARGE; ++role) {
    TTF_Font* font = vxForm_Font(dialog, role);
    if (!font) continue;
    EXPECT_TRUE(TTF_FontHasGlyph(font, 0x786E)) << "role " << role;  // the first character of "OK" in Chinese
  }
  vxForm_Destroy(dialog);
}

}  // namespace core_fonts_test
}  // namespace mwtest
