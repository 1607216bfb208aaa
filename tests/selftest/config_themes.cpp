// Phases 16 and 17 of the configuration self-test: Ctrl+Shift+T opens the
// Theme Center on the user's copy of the Default theme, where a Light
// Surface colour is saved and applied at once; then that theme file is
// saved from the editor, once in the .vxtheme layout and once in an old one.
#include <SDL3/SDL.h>

#include <string>

#include "base/text.h"
#include "dialogs/theme_center.h"
#include "platform/path.h"
#include "tests/selftest/config_run.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace vx::selftest {

namespace {

// Points at (x, y), then clicks there (left, once) and pumps.
void MoveAndClick(VX_HOST* host, float x, float y, int32_t afterMs) {
  SimMouseMove(host, x, y);
  PumpEventsFor(host, 15);
  SimClick(host, x, y, SDL_BUTTON_LEFT, 1);
  PumpEventsFor(host, afterMs);
}

// Light, the Colors page, the Surface role set to #123456, Save.
void SaveLightSurface(ConfigRun& r, ThemeCenter& t) {
  VX_HOST* dialog = vxForm_Host(t.form);
  PumpEventsFor(dialog, 60);
  VXRECT item{0, 0, 0, 0}, bar{0, 0, 0, 0};
  if (t.variantBar && vxSelectBar_GetItemRect(t.variantBar, 1, &item)) {
    vxWidget_WindowRect(t.variantBar, &bar);
    MoveAndClick(dialog, float((item.left + item.right) / 2 + bar.left), float((item.top + item.bottom) / 2 + bar.top),
                 40);
  }
  if (t.tabs) vxTabControl_SetCurSel(t.tabs, 1);
  PumpEventsFor(dialog, 40);
  ClickListRow(dialog, t.roleList, 1, 1);
  SimReplaceText(dialog, t.roleBox, u"#123456");
  // Save closes the dialog and frees the record: nothing of it is read after.
  MoveAndClick(dialog, WidgetCenterX(t.saveButton), WidgetCenterY(t.saveButton), 30);
  PumpEventsFor(r.host, 40);
}

}  // namespace

void ThemePhases(ConfigRun& r) {
  const std::string V = JoinPath(JoinPath(r.configDir, "themes"), "Default.vxtheme");

  // Phase 16: the Theme Center.
  PressKey(r.host, 116, 0x00C3, 23);  // Ctrl+Shift+T
  ThemeCenter* t = r.w.ThemeEditor;
  r.Check(t && t->editorMode && SamePath(t->destPath, V),
          "Ctrl+Shift+T opened the Theme Center on the user's Default.vxtheme");
  r.Check(HasText(ReadTestFile(V), "[light.editor]"), "a copy of the shipped theme");
  if (t && t->form) {
    SaveLightSurface(r, *t);
    const uint32_t surface = vxApp_ThemeColors().Surface;
    r.Check(surface == 0xFF123456u, "Save applied it to vxEdit at once: &h" + Hex(surface));
    r.Check(SamePath(Utf16FromUtf8(r.w.Config.EditorTheme.Path), V), "the user's copy wins");
    const std::string s = ReadTestFile(r.S);
    r.Check(HasText(s, "theme = 'Default'") && HasText(s, "theme_mode = 'light'"),
            "and settings.toml keeps it: Default, light");
  }
  r.Check(!r.w.ThemeEditor, "the Theme Center closed");

  // Phase 17: a theme file in the editor.
  auto background = [&] { return uint32_t(r.w.Config.EditorTheme.bg) & 0xFFFFFFu; };
  r.Open(V);
  r.LoadAndSave(u"format = 1\nname = 'Default'\n[light.editor]\nbg = '#fafafa'\n");
  r.Check(background() == 0xFAFAFA, "the saved theme's editor applied (&h" + Hex(background()) + ")");
  r.LoadAndSave(u"[editor]\nbg = '#fafafa'\n[ui]\nbg = '#fdfdfd'\n");
  r.Check(HasText(r.Message(), "not a .vxtheme theme; using Default"), "an old-format theme says so: " + r.Message());
  r.Check(background() == 0xFFFFFF, "and Default's light is used (&h" + Hex(background()) + ")");
}

}  // namespace vx::selftest
