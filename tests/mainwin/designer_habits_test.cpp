// The form designer used the way people use it, through real SDL events:
// the toolbox double-clicked, the canvas dragged over, the object tree
// clicked, values typed into the inspector's rows with Enter.
#include "designer_fixture.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties_rows.h"
#include "design/formfile/formtoml.h"
#include "design/surface/surface.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_files.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace designer_habits_test {

class DesignerHabits : public DesignerTest {
 protected:
  // A new form, P/frmMain, shown on its design surface; the surface.
  DesignSurface* NewFormOnSurface() {
    Create();
    EXPECT_TRUE(vx::NewForm(window, vx::U16(Root() + "/P/frmMain.vxform")));
    Pump();
    form = vx::GetActiveBuffer(window);
    return form ? form->FormDesigner : nullptr;
  }
  // A double click on the toolbox's row of TYPE, which inserts one.
  void InsertFromToolbox(std::u16string_view type) {
    const int64_t row = ToolboxRow(type);
    ASSERT_GE(row, 0);
    ClickRow(window.FormPalettes.ToolboxList, row, 1);
    ClickRow(window.FormPalettes.ToolboxList, row, 2);
  }
  // A press at one canvas point, moves, and the release at another.
  void CanvasDrag(DesignSurface* s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    VXRECT r{};
    vxWidget_WindowRect(s->CanvasWidget, &r);
    const float ax = r.left + x0, ay = r.top + y0, bx = r.left + x1, by = r.top + y1;
    MouseMove(ax, ay);
    Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, ax, ay, 1));
    Pump();
    MouseMove((ax + bx) / 2, (ay + by) / 2);
    MouseMove(bx, by);
    Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, bx, by, 1));
    Pump();
  }
  vx::EditBuffer* form = nullptr;
};

// Numbers typed into the inspector's property rows the way people write
// them, each with Enter: a point with no digit before or after it and
// leading zeros are the number they say. The form takes each one, the row
// reports nothing, the saved file holds it as a number and the form reads
// back with it.
TEST_F(DesignerHabits, NumbersTypedWithoutALeadingDigitAreTakenAndSaved) {
  DesignSurface* s = NewFormOnSurface();
  ASSERT_NE(s, nullptr);
  InsertFromToolbox(u"NumericUpDown");
  ASSERT_EQ(s->Form.controls.size(), 1u);
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"NumericUpDown1"});
  const struct {
    const char16_t* key;
    const char* typed;
    const char16_t* stored;
    const char* line;  // of the saved file
  } cases[] = {
      {u"Value", ".5", u"0.5", "Value = 0.5"},
      {u"Value", "-.25", u"-0.25", "Value = -0.25"},
      {u"Value", " 3. ", u"3.0", "Value = 3.0"},
      {u"Increment", "0.5", u"0.5", "Increment = 0.5"},
      {u"LargeIncrement", "010", u"10", "LargeIncrement = 10.0"},
  };
  for (const auto& c : cases) {
    window.StatusMessage.clear();
    TypeIntoRow(c.key, c.typed);
    EXPECT_EQ(window.StatusMessage, u"") << c.typed;
    EXPECT_EQ(ValueList_Get(s->Form.controls[0].props, c.key, u"-"), c.stored) << c.typed;
    EXPECT_TRUE(vx::IsBufferModified(*form)) << c.typed;
    Ctrl(SDLK_S);
    EXPECT_FALSE(vx::IsBufferModified(*form)) << c.typed << " " << vx::U8(window.StatusMessage);
    const std::string saved = ReadFile(vx::U8(form->Path));
    EXPECT_NE(saved.find(std::string("\n") + c.line + "\n"), std::string::npos) << saved;
    vx::FormDoc reread;
    std::u16string error;
    EXPECT_TRUE(vx::ParseFormToml(vx::U16(saved), reread, error)) << vx::U8(error);
  }
  // A comma is no decimal point here: refused, and the row shows the value again.
  window.StatusMessage.clear();
  TypeIntoRow(u"Value", "1,5");
  EXPECT_EQ(window.StatusMessage, u"Value must be a number");
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].props, u"Value", u"-"), u"3.0");
  EXPECT_EQ(vxTextBox_GetText(RowEditor(u"Value")), u"3.0");
}

// Several controls selected on the canvas, then a click in the object tree
// on the row of the first of them, the row the tree shows as current: only
// that control stays selected, as a click on any other row keeps only its
// control, and the inspector shows that control's own rows. A click below the
// last row changes nothing.
TEST_F(DesignerHabits, AClickOnTheTreesCurrentRowKeepsOnlyItsControl) {
  DesignSurface* s = NewFormOnSurface();
  ASSERT_NE(s, nullptr);
  for (const char16_t* type : {u"Button", u"Label", u"TextBox"}) InsertFromToolbox(type);
  ASSERT_EQ(s->Form.controls.size(), 3u);
  const VXRECT f = FormRectInCanvas(s);
  CanvasDrag(s, f.left + 2, f.top + 2, f.right - 2, f.bottom - 2);
  ASSERT_EQ(s->Selection, (std::vector<std::u16string>{u"Button1", u"Label1", u"TextBox1"}));
  VX_WIDGET* tree = window.FormPalettes.ObjectTree;
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    return vxListTree_GetCount(tree) == 4 && vxListTree_GetCurSel(tree) == 1 && PalettesShowTheForm();
  }));
  EXPECT_LT(vx::RowOfKey(window.FormPalettes, u"@Name"), 0);

  // Below the last row: nothing chosen, nothing changed.
  const VXRECT last = RowRect(tree, 3);
  VXRECT rows{};
  vxWidget_WindowRect(vxListTree_GetRowsWidget(tree), &rows);
  ASSERT_LT(last.bottom + 10, rows.bottom);
  Click(static_cast<float>(last.left + 30), static_cast<float>(last.bottom + 8));
  EXPECT_EQ(s->Selection, (std::vector<std::u16string>{u"Button1", u"Label1", u"TextBox1"}));
  EXPECT_EQ(vxListTree_GetCurSel(tree), 1);

  ClickRow(tree, 1);
  EXPECT_EQ(s->Selection, std::vector<std::u16string>{u"Button1"});
  EXPECT_NE(RowEditor(u"@Name"), nullptr);
  EXPECT_EQ(vxTextBox_GetText(RowEditor(u"@Name")), u"Button1");

  // Another row keeps only its control, as before.
  ClickRow(tree, 3);
  EXPECT_EQ(s->Selection, std::vector<std::u16string>{u"TextBox1"});
}

// Two buttons share one handler: the first one's, made with a double click
// and given a line of code, typed into the second one's Click row in other
// letter case. Renaming the first button in the inspector keeps both bound
// to that sub, which keeps its name and code, and the saved form's
// generated half wires both buttons to it.
TEST_F(DesignerHabits, RenamingAButtonKeepsTheHandlerItSharesWithAnother) {
  DesignSurface* s = NewFormOnSurface();
  ASSERT_NE(s, nullptr);
  InsertFromToolbox(u"Button");
  InsertFromToolbox(u"Button");
  ASSERT_EQ(s->Form.controls.size(), 2u);
  ClickControl(s, u"Button1");
  ClickControl(s, u"Button1", 2);
  vx::EditBuffer* code = vx::GetActiveBuffer(window);
  ASSERT_TRUE(code && code != form);
  Type("print \"clicked\"");
  const std::u16string sub = u"sub Form.Button1_Click( )\n    print \"clicked\"\nend sub\n";
  ASSERT_NE(vx::GetBufferText(*code).find(sub), std::u16string::npos) << vx::U8(vx::GetBufferText(*code));
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_EQ(vx::GetActiveBuffer(window), form);

  ClickControl(s, u"Button2");
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"Button2"});
  window.StatusMessage.clear();
  TypeIntoRow(u"E:Click", "BUTTON1_CLICK");
  EXPECT_EQ(window.StatusMessage, u"");
  ASSERT_EQ(ValueList_Get(s->Form.controls[1].events, u"Click", u""), u"BUTTON1_CLICK");
  if (vx::GetActiveBuffer(window) != form) Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_EQ(vx::GetActiveBuffer(window), form);

  ClickControl(s, u"Button1");
  TypeIntoRow(u"@Name", "btnGo");
  ASSERT_EQ(s->Form.controls[0].name, u"btnGo") << vx::U8(window.StatusMessage);
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"Button1_Click");
  EXPECT_EQ(ValueList_Get(s->Form.controls[1].events, u"Click", u""), u"BUTTON1_CLICK");
  EXPECT_NE(vx::GetBufferText(*code).find(sub), std::u16string::npos) << vx::U8(vx::GetBufferText(*code));

  Ctrl(SDLK_S);
  EXPECT_FALSE(vx::IsBufferModified(*form)) << vx::U8(window.StatusMessage);
  const std::string design = ReadFile(Root() + "/P/frmMain/frmMain.design.vexa");
  EXPECT_NE(design.find("vxButton_SetClickCallback( btnGo.Handle, @Thunk_btnGo_Click )"), std::string::npos) << design;
  EXPECT_NE(design.find("vxButton_SetClickCallback( Button2.Handle, @Thunk_Button2_Click )"), std::string::npos)
      << design;
}

}  // namespace designer_habits_test
}  // namespace mwtest
