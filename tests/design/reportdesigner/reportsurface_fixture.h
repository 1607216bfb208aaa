// Shared set-up of the report design surface tests: the control tests'
// window in the offscreen driver with one surface filling it, a recorder of
// the surface's callbacks, helpers that feed real SDL events through the
// queue, and a small grouped report.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/reportdesigner/reportsurface.h"
#include "tests/support/sdl_events.h"
#include "tests/vxControls/vxControl/control_fixture.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include <memory>

namespace rdtest {

// Orders grouped by customer: a title, column headings, a group header and
// footer around the detail rows, and a report footer with the count.
inline constexpr char16_t kGroupedReport[] =
    u"format = 1\n"
    u"[report]\ntitle = \"Sales\"\n"
    u"[[source]]\nname = \"Orders\"\n"
    u"[[source.field]]\nname = \"Customer\"\n"
    u"[[source.field]]\nname = \"Total\"\nkind = \"float\"\n"
    u"[[band]]\nid = \"reportHeader\"\nkind = \"report_header\"\nheight = 30\n"
    u"[[band]]\nid = \"pageHeader\"\nkind = \"page_header\"\n"
    u"[[band]]\nid = \"groupHeader1\"\nkind = \"group_header\"\nsource = \"Orders\"\ngroup = \"[Customer]\"\n"
    u"[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Orders\"\nheight = 16\n"
    u"[[band]]\nid = \"groupFooter1\"\nkind = \"group_footer\"\nheight = 18\n"
    u"[[band]]\nid = \"reportFooter\"\nkind = \"report_footer\"\n"
    u"[[item]]\nid = \"title\"\nband = \"reportHeader\"\nkind = \"text\"\ntext = \"Sales by customer\"\n"
    u"rect = [0, 4, 300, 20]\nfont = { bold = true, size = 10 }\n"
    u"[[item]]\nid = \"hCustomer\"\nband = \"pageHeader\"\nkind = \"text\"\ntext = \"Customer\"\n"
    u"rect = [0, 3, 160, 14]\nfont = { bold = true, size = 10 }\n"
    u"[[item]]\nid = \"hTotal\"\nband = \"pageHeader\"\nkind = \"text\"\ntext = \"Total\"\n"
    u"rect = [160, 3, 160, 14]\nfont = { bold = true, size = 10 }\n"
    u"[[item]]\nid = \"gCustomer\"\nband = \"groupHeader1\"\nkind = \"field\"\nexpr = \"[Customer]\"\n"
    u"rect = [0, 3, 200, 14]\nfont = { bold = true, size = 10 }\n"
    u"[[item]]\nid = \"fCustomer\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Customer]\"\n"
    u"rect = [10, 1, 150, 14]\n"
    u"[[item]]\nid = \"fTotal\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Total]\"\n"
    u"rect = [160, 1, 100, 14]\n"
    u"[[item]]\nid = \"line1\"\nband = \"groupFooter1\"\nkind = \"line\"\nrect = [160, 2, 100, 0]\n"
    u"[[item]]\nid = \"count\"\nband = \"reportFooter\"\nkind = \"field\"\nexpr = \"Count()\"\n"
    u"rect = [0, 3, 160, 14]\n";

// One recorder serves all three callbacks. Each text is a whole report, so texts.size() counts the
// changes reported and texts.back() is the newest state.
struct Recorder {
  std::vector<std::u16string> texts;  // every on_changed
  int32_t selections = 0;
  int32_t menus = 0;
};

inline void OnChanged(void* data, std::u16string_view text) { static_cast<Recorder*>(data)->texts.emplace_back(text); }
inline void OnSelection(void* data) { ++static_cast<Recorder*>(data)->selections; }
inline void OnMenu(void* data, ReportSurface*, int32_t, int32_t) { ++static_cast<Recorder*>(data)->menus; }

class ReportSurfaceTest : public ctltest::ControlTest {
 protected:
  // SDL keeps the modifier state for the whole process, so a Shift or Alt left by another test
  // would change what a click does.
  void SetUp() override {
    ControlTest::SetUp();
    SDL_SetModState(SDL_KMOD_NONE);
  }
  // The surface goes before the base class takes down what it set up. A test may already have
  // destroyed the surface itself, so this call must accept that.
  void TearDown() override {
    SDL_SetModState(SDL_KMOD_NONE);
    ReportSurface_Destroy(&surface);
    ControlTest::TearDown();
  }

  // Must run before the helpers that use host or surface. A failed ASSERT ends this method alone;
  // the calling test goes on. An empty text leaves the surface without a definition.
  void MakeSurface(int32_t w = 900, int32_t h = 600, std::u16string_view text = kGroupedReport) {
    host = MakeHost(w, h);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(ReportSurface_Create(&surface, vxHost_Root(host), 77));
    vxWidget_SetBounds(surface.outer, 0, 0, w, h);
    // The callbacks are set before the load, so a load that reported itself as a change would show
    // in rec.texts, which tests expect to start empty.
    surface.changed_data = surface.selection_data = surface.context_data = &rec;
    surface.on_changed = OnChanged;
    surface.on_selection = OnSelection;
    surface.on_context_menu = OnMenu;
    if (!text.empty()) {
      std::u16string errors;
      // ReportSurface_LoadText answers just yes or no, so the text is first parsed on its own to
      // have messages for a failure.
      vxReportDef_Destroy(vxReportDef_LoadText(text, &errors));
      ASSERT_TRUE(ReportSurface_LoadText(&surface, text)) << std::string(errors.begin(), errors.end());
    }
    Pump();
  }

  VX_REPORTDEF* Def() { return surface.def; }
  // An unknown id gives a blank item instead of an index out of range, so a comparison with an
  // empty value does not prove that the item exists.
  const VXREPORTDEF_ITEM& Item(std::u16string_view id) {
    static VXREPORTDEF_ITEM none;
    const int32_t i = vxReportDef_FindItem(surface.def, id);
    return i >= 0 ? surface.def->items[size_t(i)] : none;
  }
  // In window pixels, while Item(id).rect is in points: a width of 300 points shows as 400 pixels.
  // The result is a copy, so take it again after a change.
  VXRECT ItemRect(std::u16string_view id) {
    return ReportSurface_ItemRect(&surface, vxReportDef_FindItem(surface.def, id));
  }
  VXRECT BandRect(std::u16string_view id) {
    return ReportSurface_BandRect(&surface, vxReportDef_FindBand(surface.def, id));
  }
  // The definition as the last text handed to the host says it.
  VX_REPORTDEF* LastText() {
    // Null until a change has been reported. A further call frees the definition the one before
    // returned.
    if (rec.texts.empty()) return nullptr;
    std::u16string errors;
    last.reset(vxReportDef_LoadText(rec.texts.back(), &errors));
    return last.get();
  }

  void Pump() { vxHost_PumpEvents(host); }
  void MoveTo(float x, float y) {
    Push(sdltest::MotionEvent(host->windowId, x, y));
    Pump();
  }
  void Down(float x, float y, uint8_t button = SDL_BUTTON_LEFT) {
    Push(sdltest::ButtonEvent(host->windowId, true, button, x, y));
    Pump();
  }
  void Up(float x, float y, uint8_t button = SDL_BUTTON_LEFT) {
    Push(sdltest::ButtonEvent(host->windowId, false, button, x, y));
    Pump();
  }
  // SDL's mouse events carry no modifiers, so they are set globally and must hold until the
  // release is handled.
  void Click(float x, float y, SDL_Keymod mod = SDL_KMOD_NONE) {
    SDL_SetModState(mod);
    MoveTo(x, y);
    Down(x, y);
    Up(x, y);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  // The stop half way gives two motions under one press. The result must come from the whole
  // distance: 40 pixels move an item 30 points before snapping, although 20 pixels came first.
  void Drag(float x0, float y0, float x1, float y1, SDL_Keymod mod = SDL_KMOD_NONE) {
    SDL_SetModState(mod);
    MoveTo(x0, y0);
    Down(x0, y0);
    MoveTo((x0 + x1) / 2, (y0 + y1) / 2);
    MoveTo(x1, y1);
    Up(x1, y1);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  // Key events carry their own modifiers, unlike mouse events, so the global state is left alone.
  // The canvas is given the focus first so that the keys go to it.
  void Key(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    vxHost_SetFocus(host, surface.canvas);
    Push(sdltest::KeyEvent(host->windowId, true, key, mod));
    Push(sdltest::KeyEvent(host->windowId, false, key, mod));
    Pump();
  }
  void Shot(const std::string& name) {
    vxHost_Render(host, false);
    SDL_CreateDirectory("/tmp/reportdes");
    vxScreenshot_SaveHost(host, "/tmp/reportdes/" + name + ".png");
  }

  struct DefDeleter {
    void operator()(VX_REPORTDEF* d) const { vxReportDef_Destroy(d); }
  };
  // Null until MakeSurface has run, which lets a test that loops build the surface once.
  VX_HOST* host = nullptr;
  ReportSurface surface;
  // The surface holds a pointer to this, so it must outlast the surface, which TearDown destroys.
  Recorder rec;
  std::unique_ptr<VX_REPORTDEF, DefDeleter> last;
};

}  // namespace rdtest
