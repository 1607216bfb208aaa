// The form designer's Toolbox and status bar as the user meets them: the
// list keeps its scroll position when a placement sends it back to the
// Pointer, its rows show no tooltip that repeats them, and a form's tab has
// no caret position to show.
#include "tests/mainwin/popup_fixture.h"

#include <SDL3/SDL.h>

#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "mainwin/commands.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "core/i18n/i18n.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTooltip/vxTooltip.h"

namespace mwtest {
namespace designer_toolbox_test {

constexpr const char* kForm = "format = 1\n\n[form]\ncaption = \"Tried Out\"\nwidth = 300\nheight = 200\n";

// Tooltips are popups.
class DesignerToolbox : public InWindowPopupsTest {
 protected:
  DesignSurface* OpenForm() {
    const std::string path = WriteFile("F/frmA/frmA.vxform", kForm);
    Create();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(path)));
    Pump();
    vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(path));
    return form ? form->FormDesigner : nullptr;
  }
  // The middle of a row that is on screen, in window pixels.
  static void RowPoint(VX_WIDGET* list, int64_t row, float* x, float* y) {
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    const int64_t h = vxListTree_GetRowHeightPx(list);
    const int64_t top = vxListTree_GetTopItem(list);
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    *x = static_cast<float>(r.left + 30);
    *y = static_cast<float>(r.top + (row - top) * h + h / 2);
  }
  // Pumps until the palettes' deferred refresh (their timer 1) has run: it
  // rebuilds the inspector's rows after its 1 ms tick, which a loaded
  // machine can hold back well past a few pumps.
  bool PumpUntilPalettesRefreshed() {
    VX_WIDGET* timer = window.FormPalettes.TimerWidget;
    return PumpUntil([&] { return timer && !vxWidget_HasTimer(timer, 1); });
  }
  static int64_t RowOf(VX_WIDGET* list, std::u16string_view text) {
    for (int64_t r = 0; r < vxListTree_GetCount(list); ++r)
      if (vxListTree_GetItemText(list, r) == text) return r;
    return -1;
  }
};

TEST_F(DesignerToolbox, APlacementLeavesTheListWhereTheUserScrolledIt) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  VX_WIDGET* toolbox = window.FormPalettes.ToolboxList;
  ASSERT_NE(toolbox, nullptr);
  const int64_t row = RowOf(toolbox, u"TextBox");
  ASSERT_GT(row, 2);
  vxListTree_SetTopIndex(toolbox, row - 2);
  Pump();
  const int64_t top = vxListTree_GetTopItem(toolbox);
  ASSERT_GT(top, 0) << "the list is long enough to scroll";
  float x = 0, y = 0;
  RowPoint(toolbox, row, &x, &y);
  Click(x, y);
  ASSERT_EQ(s->PlaceType, u"TextBox");
  const VXRECT f = FormRectInCanvas(s);
  VXRECT canvas{};
  vxWidget_WindowRect(s->CanvasWidget, &canvas);
  Click(static_cast<float>(canvas.left + f.left + 40), static_cast<float>(canvas.top + f.top + 40));
  ASSERT_EQ(s->Form.controls.size(), 1u);
  EXPECT_EQ(s->PlaceType, u"");
  EXPECT_EQ(vxListTree_GetCurSel(toolbox), 0) << "back to the Pointer";
  EXPECT_EQ(vxListTree_GetTopItem(toolbox), top);
}

TEST_F(DesignerToolbox, RowsShowNoTooltipAndTheFormTabNoCaretPosition) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellPosition), u"");
  VX_WIDGET* toolbox = window.FormPalettes.ToolboxList;
  ASSERT_NE(toolbox, nullptr);
  float x = 0, y = 0;
  RowPoint(toolbox, RowOf(toolbox, u"Button"), &x, &y);
  MouseMove(x - 2, y);
  MouseMove(x, y);
  PumpFor(1000);
  EXPECT_EQ(vxTooltip_Current(), nullptr);
}

// Switching the interface language re-texts the palettes of an open form
// as it does the menus: a user who went from Chinese to Spanish still read
// "工具箱" over the Toolbox. The chosen tool and the selection stay.
TEST_F(DesignerToolbox, ALanguageSwitchRetextsThePalettesAndKeepsTheTool) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  vx::FormPalettes& p = window.FormPalettes;
  ASSERT_TRUE(p.ToolboxList && p.ObjectTree && p.Palettes[0].Title && p.Palettes[1].Title);
  ASSERT_FALSE(p.Rows.empty());
  EXPECT_EQ(vxLabel_GetText(p.Palettes[0].Title), u"Toolbox");
  EXPECT_EQ(vxLabel_GetText(p.Rows.front().Label), u"Caption");
  const int64_t tool = RowOf(p.ToolboxList, u"TextBox");
  ASSERT_GT(tool, 0);
  vxListTree_SetTopIndex(p.ToolboxList, tool - 2);
  Pump();
  float x = 0, y = 0;
  RowPoint(p.ToolboxList, tool, &x, &y);
  Click(x, y);
  ASSERT_EQ(s->PlaceType, u"TextBox");

  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'de'\n").Ok());
  vx::ReloadSettings(window);
  ASSERT_TRUE(PumpUntilPalettesRefreshed());
  EXPECT_EQ(vx::CurrentLanguage(), u"de");
  EXPECT_EQ(vxLabel_GetText(p.Palettes[0].Title), u"Werkzeugkasten");
  EXPECT_EQ(vxLabel_GetText(p.Palettes[1].Title), u"Eigenschaften");
  EXPECT_EQ(vxLabel_GetText(p.ObjectTreeLabel), u"Objektbaum");
  EXPECT_EQ(vxLabel_GetText(p.EventsLabel), u"Ereignisse");
  EXPECT_EQ(vxListTree_GetItemText(p.ToolboxList, 0), u"Zeiger");
  EXPECT_EQ(vxListTree_GetItemText(p.ObjectTree, 0), u"Formular");
  ASSERT_FALSE(p.Rows.empty());
  EXPECT_EQ(vxLabel_GetText(p.Rows.front().Label), u"Beschriftung");
  EXPECT_EQ(vxListTree_GetCurSel(p.ToolboxList), tool) << "the tool the user chose";
  EXPECT_EQ(s->PlaceType, u"TextBox");

  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'en'\n").Ok());
  vx::ReloadSettings(window);
  Pump();
  EXPECT_EQ(vxLabel_GetText(p.Palettes[0].Title), u"Toolbox");
  EXPECT_EQ(vxListTree_GetItemText(p.ObjectTree, 0), u"Form");
}

// A window's caption: the system draws it, or an in-window host keeps it.
std::u16string CaptionOf(VX_FORM* form) {
  VX_HOST* host = form ? vxForm_Host(form) : nullptr;
  if (!host) return u"";
  return host->inWindow || !host->window ? host->title : vx::U16(SDL_GetWindowTitle(host->window));
}

// A floating palette has its title in its own window's caption, and so has
// the floating Output pane: a language switch re-texts those too, not only
// the labels inside them.
TEST_F(DesignerToolbox, ALanguageSwitchRetextsTheFloatingWindowsCaptions) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  vx::FormPalettes& p = window.FormPalettes;
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatToolbox));
  ASSERT_TRUE(PumpUntil([&] { return p.Palettes[0].FloatForm && p.Palettes[0].Title; }));
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdOutputFloat));
  ASSERT_TRUE(PumpUntil([&] { return window.Panes.OutputFloatWindow != nullptr; }));
  EXPECT_EQ(CaptionOf(p.Palettes[0].FloatForm), u"Toolbox");
  EXPECT_EQ(CaptionOf(window.Panes.OutputFloatWindow), u"Output");

  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'de'\n").Ok());
  vx::ReloadSettings(window);
  Pump();
  ASSERT_EQ(vx::CurrentLanguage(), u"de");
  EXPECT_EQ(vxLabel_GetText(p.Palettes[0].Title), u"Werkzeugkasten");
  EXPECT_EQ(CaptionOf(p.Palettes[0].FloatForm), u"Werkzeugkasten");
  EXPECT_EQ(CaptionOf(window.Panes.OutputFloatWindow), u"Ausgabe");
  // Properties floated after the switch is titled in the new language from the start.
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatProperties));
  ASSERT_TRUE(PumpUntil([&] { return p.Palettes[1].FloatForm && p.Palettes[1].Title; }));
  EXPECT_EQ(CaptionOf(p.Palettes[1].FloatForm), u"Eigenschaften");

  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'en'\n").Ok());
  vx::ReloadSettings(window);
  Pump();
  EXPECT_EQ(CaptionOf(p.Palettes[0].FloatForm), u"Toolbox");
  EXPECT_EQ(CaptionOf(p.Palettes[1].FloatForm), u"Properties");
  EXPECT_EQ(CaptionOf(window.Panes.OutputFloatWindow), u"Output");
}

// At their first width the palettes' titles and captions read whole in
// every shipped language ("Cuadro de herramien..." was cut in Spanish).
TEST_F(DesignerToolbox, ThePaletteCaptionsReadWholeInEveryShippedLanguage) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  vx::FormPalettes& p = window.FormPalettes;
  for (const char* code : {"en", "de", "fr", "es", "zh"}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", std::string("[ui]\nlanguage = '") + code + "'\n").Ok());
    vx::ReloadSettings(window);
    Pump();
    ASSERT_EQ(vx::U8(vx::CurrentLanguage()), code);
    for (VX_WIDGET* label : {p.Palettes[0].Title, p.Palettes[1].Title, p.ObjectTreeLabel, p.EventsLabel}) {
      ASSERT_NE(label, nullptr);
      int32_t w = 0, h = 0;
      vxLabel_MeasureText(label, &w, &h);
      EXPECT_LE(w, label->width) << vx::U8(vxLabel_GetText(label));
    }
  }
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'en'\n").Ok());
  vx::ReloadSettings(window);
}

}  // namespace designer_toolbox_test
}  // namespace mwtest
