// The form designer used from the keyboard: controls placed from the toolbox
// with the mouse, then moved and sized with the arrow keys and given their
// values in the inspector by typing, moving from row to row with Tab and
// Shift+Tab as people do in a property sheet; and the program built from
// the saved form by this build's compiler showing what was designed.
#include "designer_fixture.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "design/surface/surface.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_files.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace designer_keyboard_test {

using vexatest::Quote;

class DesignerKeyboard : public DesignerTest {
 protected:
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

// A form designed from the keyboard in a new project, saved, built with
// `vexa build` and run: the button moved with the arrow keys and sized with
// Shift+Right, its caption typed with capitals and an ampersand, the label's
// dock chosen in its drop-down with the keys, the check box checked in the
// inspector, a Timer's Tick handler added from its event row with Enter and
// the button's Click handler with a double click, each given code; then the
// button renamed (its handler and the code that names it follow), copied,
// pasted, the paste undone and redone. The program's timer prints what it
// finds and clicks the pasted copy (which has no handler) and then the
// button, whose handler runs.
TEST_F(DesignerKeyboard, AFormDesignedWithTheKeysBuildsAndRunsAsDesigned) {
  if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
  const std::string folder = Root() + "/road";
  vx::EditBuffer* form = NewGuiProjectIn(folder);
  ASSERT_NE(form, nullptr);
  DesignSurface* s = form->FormDesigner;
  ASSERT_EQ(s->GridSize, 8);

  // The button: placed, moved and sized with the keys on the canvas.
  PlaceAt(s, u"Button", 40, 40);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Control(s, 0).w, 88);
  ASSERT_EQ(Control(s, 0).h, 30);
  Press(SDLK_RIGHT);
  EXPECT_EQ(Control(s, 0).x, 48);
  Press(SDLK_RIGHT);
  EXPECT_EQ(Control(s, 0).x, 56);
  Press(SDLK_DOWN, SDL_KMOD_LCTRL);
  EXPECT_EQ(Control(s, 0).y, 41);
  Press(SDLK_RIGHT, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Control(s, 0).w, 96);
  EXPECT_EQ(vxTextBox_GetText(RowEditor(u"@X")), u"56");
  EXPECT_EQ(vxTextBox_GetText(RowEditor(u"@W")), u"96");
  TypeIntoRow(u"@Name", "btnGo");
  ASSERT_EQ(Control(s, 0).name, u"btnGo") << vx::U8(window.StatusMessage);
  TypeIntoRow(u"Text", "&Go Now", SDLK_TAB);
  EXPECT_EQ(ValueList_Get(Control(s, 0).props, u"Text", u""), u"&Go Now");

  // The label, docked to the bottom through its drop-down: Down twice from
  // "none", Enter.
  PlaceAt(s, u"Label", 40, 120);
  if (HasFatalFailure()) return;
  TypeIntoRow(u"@Name", "lblMsg");
  TypeIntoRow(u"Text", "Ready");
  ASSERT_EQ(Control(s, 1).name, u"lblMsg");
  EXPECT_EQ(ValueList_Get(Control(s, 1).props, u"Text", u""), u"Ready");
  VX_WIDGET* dock = RowEditor(u"@Dock");
  ASSERT_NE(dock, nullptr);
  ClickWidget(dock);
  Press(SDLK_DOWN);
  Press(SDLK_DOWN);
  Press(SDLK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return Control(s, 1).dock == 2; }));
  EXPECT_EQ(vxComboBox_GetText(RowEditor(u"@Dock")), u"bottom");

  // The check box, checked in the inspector.
  PlaceAt(s, u"CheckBox", 200, 40);
  if (HasFatalFailure()) return;
  ClickWidget(RowEditor(u"Checked"));
  EXPECT_TRUE(PumpUntil([&] { return ValueList_Get(Control(s, 2).props, u"Checked", u"") == u"true"; }));

  // The timer, and its Tick handler asked for with Enter in its empty
  // event row: the code half shows it, the caret in its body.
  PlaceAt(s, u"Timer", 200, 120);
  if (HasFatalFailure()) return;
  TypeIntoRow(u"@Name", "tmrStart");
  TypeIntoRow(u"Interval", "40");
  ASSERT_EQ(Control(s, 3).name, u"tmrStart");
  EXPECT_EQ(ValueList_Get(Control(s, 3).props, u"Interval", u""), u"40");
  vx::EditBuffer* code = HandlerFromEventRow(u"Tick", form);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(ValueList_Get(Control(s, 3).events, u"Tick", u""), u"tmrStart_Tick");
  TypeLines({"tmrStart.Enabled = false", "dim as VXRECT r, c", "vxWidget_WindowRect( btnGo.Handle, r )",
             "vxWidget_WindowRect( Button1.Handle, c )",
             "print btnGo.Text; r.left; r.top; r.right - r.left; r.bottom - r.top",
             "print lblMsg.Text; \" \"; CheckBox1.Checked",
             "vxHost_SimClick( vxForm_Host( Handle ), ( c.left + c.right ) / 2, ( c.top + c.bottom ) / 2, 1, 1 )",
             "vxApp_DoEvents( )", "print lblMsg.Text",
             "vxHost_SimClick( vxForm_Host( Handle ), ( r.left + r.right ) / 2, ( r.top + r.bottom ) / 2, 1, 1 )",
             "vxApp_DoEvents( )", "print lblMsg.Text", "vxApp_Quit( )"});
  // The modules those lines use, typed under the starting text's #module line.
  Ctrl(SDLK_HOME);
  Press(SDLK_DOWN);
  Press(SDLK_DOWN);
  Press(SDLK_END);
  Press(SDLK_RETURN);
  TypeLines({"#import \"vendor/vxControls/vxApp\"", "#import \"vendor/vxControls/vxForms\"", "using vxApp",
             "using vxHost", "using vxForms"});

  // Back to the form; a double click on the button writes its handler.
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_EQ(vx::GetActiveBuffer(window), form);
  ClickControl(s, u"btnGo");
  ClickControl(s, u"btnGo", 2);
  ASSERT_EQ(vx::GetActiveBuffer(window), code);
  EXPECT_EQ(ValueList_Get(Control(s, 0).events, u"Click", u""), u"btnGo_Click");
  TypeLines({"lblMsg.Text = \"Clicked\""});
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_EQ(vx::GetActiveBuffer(window), form);

  // The rename: the handler and every use of the name in the code follow.
  ClickControl(s, u"btnGo");
  TypeIntoRow(u"@Name", "btnStart");
  ASSERT_EQ(Control(s, 0).name, u"btnStart") << vx::U8(window.StatusMessage);
  EXPECT_EQ(ValueList_Get(Control(s, 0).events, u"Click", u""), u"btnStart_Click");
  std::u16string text = vx::GetBufferText(*code);
  EXPECT_NE(text.find(u"sub Form.btnStart_Click( )\n    lblMsg.Text = \"Clicked\"\nend sub\n"), std::u16string::npos)
      << vx::U8(text);
  EXPECT_NE(text.find(u"vxWidget_WindowRect( btnStart.Handle, r )"), std::u16string::npos) << vx::U8(text);
  EXPECT_EQ(text.find(u"btnGo"), std::u16string::npos) << vx::U8(text);

  // Copied, and pasted where the pointer rests on the form: a copy without
  // the handler, which Ctrl+Z takes away and Ctrl+Shift+Z brings back.
  ClickControl(s, u"btnStart");
  Ctrl(SDLK_C);
  {
    const VXRECT f = FormRectInCanvas(s);
    VXRECT r{};
    vxWidget_WindowRect(s->CanvasWidget, &r);
    MouseMove(static_cast<float>(r.left + f.left + 40), static_cast<float>(r.top + f.top + 200));
  }
  Ctrl(SDLK_V);
  ASSERT_EQ(s->Form.controls.size(), 5u);
  EXPECT_EQ(Control(s, 4).name, u"Button1");
  EXPECT_EQ(ValueList_Get(Control(s, 4).props, u"Text", u""), u"&Go Now");
  EXPECT_TRUE(Control(s, 4).events.empty());
  EXPECT_EQ(s->Selection, std::vector<std::u16string>{u"Button1"});
  Ctrl(SDLK_Z);
  EXPECT_EQ(s->Form.controls.size(), 4u);
  Press(SDLK_Z, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  ASSERT_EQ(s->Form.controls.size(), 5u);
  EXPECT_EQ(Control(s, 4).name, u"Button1");
  EXPECT_EQ(Control(s, 4).x, 40);
  EXPECT_EQ(Control(s, 4).y, 200);

  // Saved (both halves) and built outside the IDE, then run.
  Press(SDLK_S, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_FALSE(vx::IsBufferModified(*form)) << vx::U8(window.StatusMessage);
  EXPECT_FALSE(vx::IsBufferModified(*code)) << vx::U8(window.StatusMessage);
  std::string out, err;
  ASSERT_EQ(Run(folder, Quote(VEXA_EXE) + " build", out, err), 0) << out << err;
  ASSERT_TRUE(vx::IsRegularFile(folder + "/out/road")) << out << err;
  const int exit = Run(folder, "SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy "
                               "timeout -s KILL 120 ./out/road", out, err);
  EXPECT_EQ(out, "&Go Now 56 41 96 30\nReady true\nReady\nClicked\n") << err;
  EXPECT_EQ(exit, 0) << err;
}

}  // namespace designer_keyboard_test
}  // namespace mwtest
