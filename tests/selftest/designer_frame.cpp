/*
 * Opens and closes the main window for a designer test and gives the tests their shared ways of
 * working it: typing into an inspector row, clicking a list row or a widget, dragging, and finding
 * a control by name. A test calls OpenDesignerTest first and goes on only if it returns true;
 * CloseDesignerTest ends the window. The input helpers send simulated events to a host and pump it
 * between steps, so that each step is handled before the next.
 */
#include "tests/selftest/designer_frame.h"

#include <SDL3/SDL.h>

#include <cmath>

#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"

namespace vx::selftest {

// The scale becomes a whole percentage, so runs at different scales get different folders:
// "binding" at 1.25 gives "binding125". Rounding matters, as 1.15 held as a float is slightly too
// small and would be cut to 114.
std::string TestFolderName(std::string_view name, float scale) {
  return std::string(name) + std::to_string(static_cast<long>(std::lround(100.0 * static_cast<double>(scale))));
}

// Hands back the outcome even without counters, so callers can use it as a guard.
bool DesignerTest::Check(bool ok, std::string_view words) {
  if (!counters) return ok;
  return SelfTestCheck(*counters, scale, ok, words);
}

// Before there is a host the units come back unscaled.
int32_t DesignerTest::S(int32_t units) const { return tw.host ? vxHost_Scale(tw.host, units) : units; }

// Clears what an earlier use left in t before it creates the window. t.open is set only once the
// window exists, so closing after a failed open does nothing.
bool OpenDesignerTest(DesignerTest& t, SelfTestCounters& counters, float scale, std::string_view name,
                      const DesignerTestOptions& options) {
  t.counters = &counters;
  t.scale = scale;
  t.name = std::string(name);
  t.compiler = options.buildsPrograms ? FindTestCompiler() : std::string();
  t.folder.clear();
  t.open = false;
  const std::string configDir = MakeTestConfigDir(true);
  if (!OpenTestWindow(t.tw, counters, scale, t.name + ": main window created", configDir, true, 150)) return false;
  // Read at each start, so it may follow the creation.
  if (options.recordSpawns) t.tw.record.SpawnHook = RecordSpawn;
  t.open = true;
  if (options.ownFolder) {
    t.folder = JoinPath(MakeTestFilesDir(), TestFolderName(name, scale));
    (void)CreateDirAll(t.folder);
  }
  return true;
}

// A second call does nothing. The buffers have to be marked as saved before the window is ended.
void CloseDesignerTest(DesignerTest& t, bool savePoints) {
  if (!t.open) return;
  if (savePoints) MarkAllSaved(t.tw.record);
  EndTestWindow(t.tw);
  t.open = false;
}

// If the variable is unset or empty, the environment stays as it is and the result is empty.
// Otherwise the folder replaces the whole library path; it is not added to it.
std::string ApplyTestLibraryPath() {
  const std::string folder = GetEnvVar("VX_LINUX_LIB");
  if (folder.empty()) return "";
  SetEnv("LD_LIBRARY_PATH", folder);
  return folder;
}

VX_WIDGET* FindInspectorEditor(FormPalettes& palettes, std::u16string_view rowName) {
  for (InspectorRow& row : palettes.Rows)
    if (row.Key == rowName) return row.Editor;
  return nullptr;
}

namespace {

// The scroll panel (properties or events) whose content holds the editor.
VX_WIDGET* PanelOf(FormPalettes& palettes, VX_WIDGET* editor) {
  // Climbs from the editor through its parents until it meets a panel's content; null if neither
  // panel holds it.
  for (VX_WIDGET* panel : {palettes.PropertiesPanel, palettes.EventsPanel}) {
    if (!panel) continue;
    VX_WIDGET* content = vxScrollPanel_GetContent(panel);
    for (VX_WIDGET* w = editor; w; w = w->parent)
      if (w == content) return panel;
  }
  return nullptr;
}

}  // namespace

// If several rows share the key, the last one with an editor is used, whereas FindInspectorEditor
// takes the first match. Nothing is typed when there is none.
void TypeInInspectorRow(VX_HOST* host, FormPalettes& palettes, std::u16string_view rowName,
                        std::u16string_view value) {
  VX_WIDGET* editor = nullptr;
  for (InspectorRow& row : palettes.Rows)
    if (row.Key == rowName && row.Editor) editor = row.Editor;
  if (!editor) return;
  if (VX_WIDGET* panel = PanelOf(palettes, editor)) {
    // Leaves 8 scaled units above the row, and does so before typing, as the row may be scrolled
    // out of view.
    vxScrollPanel_ScrollTo(panel, editor->y - vxHost_Scale(host, 8));
    PumpEventsFor(host, 20);
  }
  SimReplaceText(host, editor, value);
  PressKey(host, SDLK_RETURN, 0, SDL_SCANCODE_RETURN);
  PumpEventsFor(host, 40);
}

double ClickListRow(VX_HOST* host, VX_WIDGET* list, int64_t row, int32_t clicks) {
  if (!list) return PumpEventsFor(host, 40);
  VXRECT r{0, 0, 0, 0};
  vxWidget_WindowRect(list, &r);
  VX_HOST* h = list->host ? list->host : host;
  const int64_t rowPx = vxHost_Scale(h, static_cast<int32_t>(vxListTree_GetRowHeight(list)));
  const int64_t top = vxListTree_GetTopItem(list);
  const float x = static_cast<float>(r.left + (r.right - r.left) / 2);
  // Aims at the middle of the row, counted from 0 and from the first one shown: with rows 20
  // pixels high and nothing scrolled, row 4 is hit 90 pixels down. The list is not scrolled, so
  // the row must already be visible.
  const float y = static_cast<float>(r.top + rowPx / 2 + rowPx * (row - (top < 0 ? 0 : top)));
  SimMouseMove(host, x, y);
  PumpEventsFor(host, 15);
  SimClick(host, x, y, SDL_BUTTON_LEFT, static_cast<uint8_t>(clicks));
  return PumpEventsFor(host, 40);
}

void SimDrag(VX_HOST* host, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  SimMouseMove(host, fx(x0), fx(y0));
  PumpEventsFor(host, 15);
  SimMouseButton(host, true, fx(x0), fx(y0), SDL_BUTTON_LEFT, 1);
  PumpEventsFor(host, 15);
  // A stop halfway gives the target a move with the button held before the pointer reaches the
  // end.
  SimMouseMove(host, fx((x0 + x1) / 2), fx((y0 + y1) / 2));
  PumpEventsFor(host, 15);
  SimMouseMove(host, fx(x1), fx(y1));
  PumpEventsFor(host, 15);
  SimMouseButton(host, false, fx(x1), fx(y1), SDL_BUTTON_LEFT, 1);
  PumpEventsFor(host, 30);
}

void ClickCentre(VX_HOST* host, VX_WIDGET* widget, std::initializer_list<int32_t> pumps) {
  if (!widget) return;
  const float x = std::round(WidgetCenterX(widget)), y = std::round(WidgetCenterY(widget));
  SimMouseMove(host, x, y);
  PumpEventsFor(host, 15);
  SimClick(host, x, y, SDL_BUTTON_LEFT, 1);
  for (int32_t ms : pumps) PumpEventsFor(host, ms);
}

// The pointer leads into the form's own list, so it holds only until the controls change. An
// unknown name or a null surface gives null.
FormControl* SurfaceControl(DesignSurface* surface, std::u16string_view name) {
  if (!surface) return nullptr;
  const int32_t i = NamedList_IndexOf(surface->Form, name);
  if (i < 0 || static_cast<size_t>(i) >= surface->Form.controls.size()) return nullptr;
  return &surface->Form.controls[static_cast<size_t>(i)];
}

}  // namespace vx::selftest
