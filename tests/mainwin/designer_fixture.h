// The form designer's tests: a main window whose active tab shows a form on
// its design surface, and the steps a user takes there through real SDL
// events (the toolbox's rows, clicks on the canvas and its controls, values
// typed into the inspector's rows).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "mw_fixture.h"

#include "base/text.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties_model.h"
#include "design/formdesigner/properties_rows.h"
#include "design/surface/surface.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_files.h"
#include "mainwin/menus.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace mwtest {

class DesignerTest : public MainWindowTest {
 protected:
  // The toolbox's row of the type TEXT, -1 when it has none.
  int64_t ToolboxRow(std::u16string_view text) {
    VX_WIDGET* toolbox = window.FormPalettes.ToolboxList;
    for (int64_t r = 0; toolbox && r < vxListTree_GetCount(toolbox); ++r)
      if (vxListTree_GetItemText(toolbox, r) == text) return r;
    return -1;
  }
  // The toolbox's row of TYPE clicked, then the form clicked at (X, Y)
  // design units from its corner: one control of that type placed there
  // (snapped to the grid) and selected alone.
  void PlaceAt(DesignSurface* s, std::u16string_view type, int32_t x, int32_t y) {
    const int64_t row = ToolboxRow(type);
    ASSERT_GE(row, 0) << vx::U8(std::u16string(type));
    ClickRow(window.FormPalettes.ToolboxList, row);
    ASSERT_EQ(s->PlaceType, type);
    const size_t before = s->Form.controls.size();
    const VXRECT f = FormRectInCanvas(s);
    CanvasClick(s, f.left + x, f.top + y);
    ASSERT_EQ(s->Form.controls.size(), before + 1) << vx::U8(std::u16string(type));
    ASSERT_EQ(s->Selection, std::vector<std::u16string>{s->Form.controls.back().name});
  }
  // A new form P/frmMain with Button1 placed at (16, 16) and Button2 at
  // (16, 80), Button2 selected; the form's buffer, null on a failure.
  vx::EditBuffer* NewFormWithTwoButtons() {
    Create();
    EXPECT_TRUE(vx::NewForm(window, vx::U16(Root() + "/P/frmMain.vxform")));
    Pump();
    vx::EditBuffer* form = vx::GetActiveBuffer(window);
    EXPECT_TRUE(form && form->FormDesigner);
    if (!form || !form->FormDesigner) return nullptr;
    PlaceAt(form->FormDesigner, u"Button", 16, 16);
    PlaceAt(form->FormDesigner, u"Button", 16, 80);
    return HasFatalFailure() ? nullptr : form;
  }
  // A new GUI project made in FOLDER (the folder the dialog answers) with
  // this build's compiler set; the buffer then active, which shows its form
  // (a failure when it does not).
  vx::EditBuffer* NewGuiProjectIn(const std::string& folder) {
    Create();
    window.Config.Settings.vexa = vx::U16(VEXA_EXE);
    fileAnswers.push_back(vx::U16(folder));
    EXPECT_TRUE(vx::NewGuiProject(window, u""));
    Pump();
    vx::EditBuffer* form = vx::GetActiveBuffer(window);
    EXPECT_TRUE(form && form->FormDesigner) << vx::U8(window.StatusMessage);
    return form && form->FormDesigner ? form : nullptr;
  }
  // Enter pressed in the selected control's empty row of EVENT in the
  // inspector: the handler made and its sub shown in the code half; the
  // buffer then active (a failure when it is still FORM).
  vx::EditBuffer* HandlerFromEventRow(std::u16string_view event, vx::EditBuffer* form) {
    VX_WIDGET* row = RowEditor(u"E:" + std::u16string(event));
    EXPECT_NE(row, nullptr) << vx::U8(std::u16string(event));
    if (!row) return nullptr;
    ClickWidget(row);
    Press(SDLK_RETURN);
    vx::EditBuffer* code = vx::GetActiveBuffer(window);
    EXPECT_TRUE(code && code != form);
    return code != form ? code : nullptr;
  }
  // LINES typed into the code editor, each but the last ended with Enter
  // (the editor keeps the indentation).
  void TypeLines(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      Type(lines[i]);
      if (i + 1 < lines.size()) Press(SDLK_RETURN);
    }
  }
  // A command run in FOLDER, its output and errors going to files under the
  // test's root; the exit code (-1 when it did not end by itself).
  int Run(const std::string& folder, const std::string& command, std::string& out, std::string& err) {
    using vexatest::Quote;
    const std::string o = Root() + "/run.out", e = Root() + "/run.err";
    const int status = std::system(("cd " + Quote(folder) + " && env -u LD_LIBRARY_PATH " + command + " </dev/null >" +
                                    Quote(o) + " 2>" + Quote(e))
                                       .c_str());
    out = ReadFile(o);
    err = ReadFile(e);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A click at a point of the design canvas (canvas pixels).
  void CanvasClick(DesignSurface* s, int32_t x, int32_t y, int clicks = 1) {
    VXRECT r{};
    vxWidget_WindowRect(s->CanvasWidget, &r);
    Click(static_cast<float>(r.left + x), static_cast<float>(r.top + y), SDL_BUTTON_LEFT, clicks);
  }
  // Clicks the tab of PAGE on the tab control NAME, as a user changes pages.
  void ClickTab(DesignSurface* s, std::u16string_view name, int32_t page) {
    VX_WIDGET* tabs = ControlWidget(s, name);
    VX_WIDGET* strip = tabs ? vxTabControl_GetTabBar(tabs) : nullptr;
    ASSERT_NE(strip, nullptr) << vx::U8(std::u16string(name));
    VXRECT tab{};
    ASSERT_TRUE(vxTabBar_GetTabRect(strip, page, &tab));
    const VXRECT r = WidgetRectInCanvas(s, strip);
    CanvasClick(s, r.left + (tab.left + tab.right) / 2, r.top + (tab.top + tab.bottom) / 2);
  }
  // Clicks the middle of the control on the canvas (CLICKS 2: the second
  // click of a double click).
  void ClickControl(DesignSurface* s, std::u16string_view name, int clicks = 1) {
    const VXRECT b = WidgetRectInCanvas(s, ControlWidget(s, name));
    CanvasClick(s, (b.left + b.right) / 2, (b.top + b.bottom) / 2, clicks);
  }
  // The editor of the inspector's row KEY once the deferred refresh has
  // built it, scrolled into view as a user scrolls to it; null when none.
  VX_WIDGET* RowEditor(std::u16string_view key) {
    // The panel's own checks run in this time; on a slow machine the rows
    // are then waited for until they show the selection.
    PumpFor(100);
    EXPECT_TRUE(PumpUntil([&] { return PalettesShowTheForm(); }));
    const int32_t row = vx::RowOfKey(window.FormPalettes, key);
    VX_WIDGET* e = row < 0 ? nullptr : window.FormPalettes.Rows[static_cast<size_t>(row)].Editor;
    if (e) {
      for (VX_WIDGET* panel : {window.FormPalettes.PropertiesPanel, window.FormPalettes.EventsPanel})
        if (panel) vxScrollPanel_ScrollIntoView(panel, e, 0);
      Pump();
    }
    return e;
  }
  // Clicks into that row, types TEXT over what it shows and presses END.
  void TypeIntoRow(std::u16string_view key, const std::string& text, SDL_Keycode end = SDLK_RETURN) {
    VX_WIDGET* box = RowEditor(key);
    ASSERT_NE(box, nullptr) << vx::U8(std::u16string(key));
    ClickWidget(box);
    Ctrl(SDLK_A);
    Type(text);
    Press(end);
    PumpFor(100);
    EXPECT_TRUE(PumpUntil([&] { return PalettesShowTheForm(); }));
  }
  // The Design menu opened with a click on its title, then the row of
  // command ID clicked, in its submenu when it has one (opened by a click on
  // the submenu's row). False when a row is not there.
  bool RunFromMenu(int32_t id) {
    VX_MENU* menu = OpenMenuWithTheMouse(u"Design");
    if (!menu) return false;
    VX_MENU* target = menu;
    if (const int32_t group = vx::CommandSubmenu(id); group != 0) {
      if (!QueueMenuRowClick(menu, vx::kSubmenuIdBase + group)) return false;
      target = vxPopupMenu_GetItemSubMenu(menu, vx::kSubmenuIdBase + group);
      if (!target || !PumpUntil([&] { return vxPopupMenu_IsOpen(target); }, 2000)) return false;
    }
    if (!QueueMenuRowClick(target, id)) return false;
    Pump();
    return PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }, 2000);
  }
  // Whether the inspector and the object tree show the form and selection
  // as they stand (their refresh is deferred).
  bool PalettesShowTheForm() {
    const vx::FormPalettes& p = window.FormPalettes;
    if (!p.Surface) return true;
    const bool inspector =
        !p.PropertiesPanel || vx::InspectorKeyOf(p.Surface->Form, p.Surface->Selection) == p.InspectorKey;
    return inspector && (!p.ObjectTree || vx::TreeKeyOf(p.Surface->Form) == p.TreeKey);
  }
};

}  // namespace mwtest
