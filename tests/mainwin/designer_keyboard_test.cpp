// The form designer used from the keyboard: controls placed from the toolbox
// with the mouse, then moved and sized with the arrow keys and given their
// values in the inspector by typing, moving from row to row with Tab and
// Shift+Tab as people do in a property sheet; and the program built from
// the saved form by this build's compiler showing what was designed.
#include "mw_fixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties_rows.h"
#include "design/surface/surface.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_files.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace designer_keyboard_test {

using vexatest::Quote;

class DesignerKeyboard : public MainWindowTest {
 protected:
  int64_t ToolboxRow(std::u16string_view text) {
    VX_WIDGET* toolbox = window.FormPalettes.ToolboxList;
    for (int64_t r = 0; toolbox && r < vxListTree_GetCount(toolbox); ++r)
      if (vxListTree_GetItemText(toolbox, r) == text) return r;
    return -1;
  }
  void CanvasClick(DesignSurface* s, int32_t x, int32_t y, int clicks = 1) {
    VXRECT r{};
    vxWidget_WindowRect(s->CanvasWidget, &r);
    Click(static_cast<float>(r.left + x), static_cast<float>(r.top + y), SDL_BUTTON_LEFT, clicks);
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
  // The editor of the inspector's row KEY once the deferred refresh has
  // built it, scrolled into view as a user scrolls to it; null when none.
  VX_WIDGET* RowEditor(std::u16string_view key) {
    PumpFor(100);
    const int32_t row = vx::RowOfKey(window.FormPalettes, key);
    VX_WIDGET* e = row < 0 ? nullptr : window.FormPalettes.Rows[static_cast<size_t>(row)].Editor;
    if (e) {
      for (VX_WIDGET* panel : {window.FormPalettes.PropertiesPanel, window.FormPalettes.EventsPanel})
        if (panel) vxScrollPanel_ScrollIntoView(panel, e, 0);
      Pump();
    }
    return e;
  }
  // Clicks into the row KEY, types TEXT over what it shows and presses END.
  void TypeIntoRow(std::u16string_view key, const std::string& text, SDL_Keycode end = SDLK_RETURN) {
    VX_WIDGET* box = RowEditor(key);
    ASSERT_NE(box, nullptr) << vx::U8(std::u16string(key));
    ClickWidget(box);
    Ctrl(SDLK_A);
    Type(text);
    Press(end);
    PumpFor(100);
  }
  bool HasFocus(VX_WIDGET* w) { return w && Host() && Host()->focus == w; }
  const vx::FormControl& Control(DesignSurface* s, size_t i) { return s->Form.controls[i]; }
};

// Values typed into the inspector's text rows one after another, Tab taking
// the focus to the next row and Shift+Tab back: each row reached with the
// keys holds its value selected, so what is typed replaces it, while a
// click into a row puts the caret where it lands and what is typed goes in
// there. Every value goes to the control and the row it was typed for.
TEST_F(DesignerKeyboard, ARowReachedWithTabTakesTheTypedValueInPlaceOfItsOwn) {
  Create();
  ASSERT_TRUE(vx::NewForm(window, vx::U16(Root() + "/P/frmMain.vxform")));
  Pump();
  DesignSurface* s = vx::GetActiveBuffer(window) ? vx::GetActiveBuffer(window)->FormDesigner : nullptr;
  ASSERT_NE(s, nullptr);
  PlaceAt(s, u"Button", 40, 40);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Control(s, 0).x, 40);
  ASSERT_EQ(Control(s, 0).y, 40);

  // X typed and left with Tab: X taken, the focus in Y with its 40 selected.
  TypeIntoRow(u"@X", "64", SDLK_TAB);
  EXPECT_EQ(Control(s, 0).x, 64);
  ASSERT_TRUE(HasFocus(RowEditor(u"@Y")));
  Type("50");
  EXPECT_EQ(vxTextBox_GetText(RowEditor(u"@Y")), u"50");
  Press(SDLK_RETURN);
  EXPECT_EQ(Control(s, 0).y, 50);
  EXPECT_EQ(Control(s, 0).x, 64);

  // Tab on from Y to W and H, each typed over.
  Press(SDLK_TAB);
  ASSERT_TRUE(HasFocus(RowEditor(u"@W")));
  Type("120");
  Press(SDLK_TAB);
  EXPECT_EQ(Control(s, 0).w, 120);
  ASSERT_TRUE(HasFocus(RowEditor(u"@H")));
  Type("36");
  Press(SDLK_RETURN);
  EXPECT_EQ(Control(s, 0).h, 36);

  // Shift+Tab back from H to W: typed over too.
  Press(SDLK_TAB, SDL_KMOD_LSHIFT);
  ASSERT_TRUE(HasFocus(RowEditor(u"@W")));
  Type("96");
  Press(SDLK_RETURN);
  EXPECT_EQ(Control(s, 0).w, 96);
  EXPECT_EQ(Control(s, 0).h, 36);
  EXPECT_EQ(window.StatusMessage, u"");

  // A click into the Text row (past its end) puts the caret there: what is
  // typed goes after the text.
  VX_WIDGET* text = RowEditor(u"Text");
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(vxTextBox_GetText(text), u"Button1");
  ClickWidget(text);
  Type("!");
  Press(SDLK_RETURN);
  EXPECT_EQ(ValueList_Get(Control(s, 0).props, u"Text", u""), u"Button1!");
  EXPECT_EQ(vxTextBox_GetText(RowEditor(u"Text")), u"Button1!");
  EXPECT_EQ(Control(s, 0).x, 64);
  EXPECT_EQ(Control(s, 0).y, 50);
}

}  // namespace designer_keyboard_test
}  // namespace mwtest
