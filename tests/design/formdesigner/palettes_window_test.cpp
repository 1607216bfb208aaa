// The designer palettes in a real window, driven by SDL events: docking at
// the sides of the editor area, floating and docking again (also by closing
// the floating window), the toolbox, the object tree, and the inspector's
// rows and editors. The surface here is a bare record (form, selection and
// hooks), which is all the palettes read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/formdesigner/properties.h"
#include "design/formdesigner/properties_rows.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/toolbox.h"
#include "design/formfile/formtoml.h"
#include "design/surface/surface.h"
#include "tests/design/formgen/form_fixtures.h"
#include "tests/dialogs/dialog_fixture.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx {
namespace palettes_window_test {

struct Recorder {
  std::vector<std::u16string> messages;
  int32_t layouts = 0;
};

class PalettesWindow : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    InitDesignSurface(surface);
    surface.Form.controls.push_back(Control(u"Panel1", u"Panel", 8, 8, 200, 120));
    surface.Form.controls.push_back(Control(u"Label1", u"Label", 220, 8, 80, 20));
    surface.Form.controls.push_back(Control(u"Button1", u"Button", 10, 20, 80, 30));
    surface.Form.controls[2].parent = u"Panel1";
    InitFormPalettes(palettes, owner, &recorder);
    palettes.OnMessage = [](void* data, std::u16string_view text) {
      static_cast<Recorder*>(data)->messages.emplace_back(text);
    };
    palettes.OnLayoutChanged = [](void* data) { ++static_cast<Recorder*>(data)->layouts; };
    palettes.OnPaletteFormCreated = [](void*, VX_FORM* form) {
      form->Tag = g_palettes;
      vxForm_OnClose(form, [](VX_FORM* f) { return OnPaletteFormClose(*g_palettes, f); });
      vxForm_OnResize(form, [](VX_FORM* f, int32_t, int32_t) { OnPaletteFormResize(*g_palettes, f); });
      vxForm_OnDestroy(form, [](VX_FORM* f) { OnPaletteFormDestroyed(*g_palettes, f); });
    };
    g_palettes = &palettes;
    AttachSurface(palettes, &surface);
    ShowPalettes(palettes, true);
    Place();
    Settle();
  }
  void TearDown() override {
    ReleaseFormPalettes(palettes);
    g_palettes = nullptr;
    DialogTest::TearDown();
  }

  // The editor area is the whole client; what is left for the surface.
  void Place() {
    VX_WIDGET* client = vxForm_Widget(owner);
    areaX = 0;
    areaW = client->width;
    PlacePalettes(palettes, &areaX, 0, &areaW, client->height);
  }

  void Select(std::vector<std::u16string> names) {
    surface.Selection = std::move(names);
    SurfaceChangeCallback(surface.ChangeData);
    Settle();
  }
  // Pumps until the palettes' deferred refresh has run: its timer ticks
  // after 1 ms, which a loaded machine can delay well past a few pumps.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      SDL_Delay(3);
      Pump();
    }
    for (int i = 0; i < 400 && palettes.TimerWidget &&
                    (vxWidget_HasTimer(palettes.TimerWidget, 1) || vxWidget_HasTimer(palettes.TimerWidget, 2));
         ++i) {
      SDL_Delay(5);
      Pump();
    }
  }

  const InspectorRow* Row(std::u16string_view key) {
    const int32_t i = RowOfKey(palettes, key);
    return i < 0 ? nullptr : &palettes.Rows[static_cast<size_t>(i)];
  }

  std::vector<std::u16string> RowKeys() {
    std::vector<std::u16string> keys;
    for (const auto& r : palettes.Rows) keys.push_back(r.Key);
    return keys;
  }

  // A click on a list's row (rows from the top, nothing scrolled).
  void ClickRow(VX_WIDGET* list, int64_t row, int clicks = 1) {
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    const int64_t h = vxListTree_GetRowHeightPx(list);
    const float x = r.left + 30.0f, y = static_cast<float>(r.top + row * h + h / 2);
    uint32_t win = 0;
    float wx = 0, wy = 0;
    vxHost_ToWindowPoint(list->host, x, y, &win, &wx, &wy);
    Push(sdltest::MotionEvent(win, wx, wy));
    for (int c = 1; c <= clicks; ++c)
      for (bool down : {true, false})
        Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, wx, wy, static_cast<uint8_t>(c)));
    Pump();
  }

  // Replaces a text row's text by typing, then presses Enter.
  void TypeInto(VX_WIDGET* box, const char* text) {
    Focus(box);
    Key(box->host, SDLK_A, SDL_KMOD_LCTRL);
    Type(box->host, text);
    Key(box->host, SDLK_RETURN);
  }

  static FormPalettes* g_palettes;
  DesignSurface surface;
  FormPalettes palettes;
  Recorder recorder;
  int32_t areaX = 0, areaW = 0;
};

FormPalettes* PalettesWindow::g_palettes = nullptr;

TEST_F(PalettesWindow, DockedAtTheSidesWithTheirDefaultWidths) {
  VX_WIDGET* client = vxForm_Widget(owner);
  VX_WIDGET* left = palettes.Palettes[0].Panel;
  VX_WIDGET* right = palettes.Palettes[1].Panel;
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->parent, client);
  EXPECT_EQ(left->x, 0);
  EXPECT_EQ(left->width, 170);
  EXPECT_EQ(palettes.LeftSplitter->x, 170);
  EXPECT_TRUE(palettes.LeftSplitter->visible);
  EXPECT_EQ(right->x + right->width, client->width);
  EXPECT_EQ(right->width, 290);
  EXPECT_EQ(areaX, 175);
  EXPECT_EQ(areaW, client->width - 175 - 295);
  EXPECT_EQ(vxLabel_GetText(palettes.Palettes[0].Title), u"Toolbox");
  EXPECT_EQ(vxLabel_GetText(palettes.Palettes[1].Title), u"Properties");
  // Hidden for another document, panels kept.
  ShowPalettes(palettes, false);
  EXPECT_FALSE(left->visible);
  EXPECT_FALSE(palettes.RightSplitter->visible);
  ShowPalettes(palettes, true);
  EXPECT_TRUE(left->visible);
  EXPECT_EQ(palettes.Palettes[0].Panel, left);
}

TEST_F(PalettesWindow, ANarrowAreaShrinksThePropertiesFirst) {
  struct Case {
    int32_t width, left, right, rest;
  };
  // Properties 290 down to 100, then Toolbox 170 down to 100; the editor
  // keeps 200 while it can and never goes negative.
  const Case cases[] = {{1000, 170, 290, 530}, {600, 170, 220, 200}, {400, 100, 100, 190}, {150, 100, 100, 0}};
  for (const Case& c : cases) {
    int32_t x = 20, w = c.width;
    PlacePalettes(palettes, &x, 0, &w, 500);
    EXPECT_EQ(palettes.Palettes[0].Panel->width, c.left) << c.width;
    EXPECT_EQ(palettes.Palettes[1].Panel->width, c.right) << c.width;
    EXPECT_EQ(w, c.rest) << c.width;
    EXPECT_EQ(x, 20 + c.left + 5) << c.width;
  }
}

TEST_F(PalettesWindow, TheToolboxArmsTheChosenType) {
  VX_WIDGET* list = palettes.ToolboxList;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(vxListTree_GetItemText(list, 0), u"Pointer");
  EXPECT_EQ(vxListTree_GetItemText(list, 1), u"Custom");
  EXPECT_EQ(vxListTree_GetCurSel(list), 0);
  int64_t button = -1;
  for (int64_t r = 2; r < vxListTree_GetCount(list); ++r) {
    if (r > 2) {
      EXPECT_LE(LowerText(vxListTree_GetItemText(list, r - 1)), LowerText(vxListTree_GetItemText(list, r)));
    }
    if (vxListTree_GetItemText(list, r) == u"Button") button = r;
  }
  ASSERT_GT(button, 1);
  EXPECT_EQ(surface.PlaceType, u"");  // filling armed nothing
  ClickRow(list, 1);
  EXPECT_EQ(surface.PlaceType, u"Custom");
  ClickRow(list, 0);
  EXPECT_EQ(surface.PlaceType, u"");
  EXPECT_EQ(ToolboxRowType(list, button), u"Button");
}

TEST_F(PalettesWindow, TheObjectTreeNestsByParent) {
  // Document order Panel1, Label1, Button1 (in Panel1): Button1's row comes
  // under Panel1, before Label1's.
  VX_WIDGET* tree = palettes.ObjectTree;
  ASSERT_EQ(vxListTree_GetCount(tree), 4);
  const char16_t* texts[] = {u"Form", u"Panel1", u"Button1", u"Label1"};
  const int64_t levels[] = {0, 1, 2, 1};
  const uint64_t data[] = {0, 1, 3, 2};
  for (int64_t r = 0; r < 4; ++r) {
    EXPECT_EQ(vxListTree_GetItemText(tree, r), texts[r]) << r;
    EXPECT_EQ(vxListTree_GetItemLevel(tree, r), levels[r]) << r;
    EXPECT_EQ(vxListTree_GetItemData(tree, r), data[r]) << r;
  }
  // The primary selected control's row is current; the Form row without one.
  Select({u"Label1"});
  EXPECT_EQ(vxListTree_GetCurSel(tree), 3);
  Select({});
  EXPECT_EQ(vxListTree_GetCurSel(tree), 0);
  // A control added or moved changes the tree's signature.
  surface.Form.controls[1].parent = u"Panel1";
  Select({});
  EXPECT_EQ(vxListTree_GetItemLevel(tree, 3), 2);
}

TEST_F(PalettesWindow, TheInspectorShowsTheFormOrTheSelection) {
  ASSERT_EQ(palettes.Rows.size(), 25u);
  EXPECT_EQ(palettes.Rows[0].Key, u"@Caption");
  EXPECT_EQ(palettes.Rows[24].Key, u"E:ValidationError");
  EXPECT_EQ(vxTextBox_GetText(Row(u"@FormW")->Editor), u"400");
  EXPECT_EQ(vxComboBox_GetText(Row(u"@StartPosition")->Editor), u"Default");
  // Event rows sit in the Events panel with an Open code button.
  EXPECT_TRUE(vxWidget_Contains(palettes.EventsPanel, Row(u"E:Load")->Editor));
  const InspectorRow* load = Row(u"E:Load");
  ASSERT_NE(load->Tool, nullptr);
  // The editor reaches the tool, which keeps the margin to the right edge
  // and is centred in the row's inner height.
  EXPECT_EQ(load->Editor->x + load->Editor->width, load->Tool->x);
  EXPECT_EQ(load->Tool->x + load->Tool->width + 4, vxScrollPanel_GetContentWidth(palettes.EventsPanel));
  EXPECT_EQ(load->Tool->y, load->Editor->y + (24 - load->Tool->height) / 2);
  EXPECT_EQ(load->Editor->x, 140);
  // 16 property rows and 9 event rows of 28, with 4 above and below.
  EXPECT_EQ(vxScrollPanel_GetContentHeight(palettes.PropertiesPanel), 16 * 28 + 8);
  EXPECT_EQ(vxScrollPanel_GetContentHeight(palettes.EventsPanel), 9 * 28 + 8);

  Select({u"Button1"});
  ASSERT_NE(Row(u"@Name"), nullptr);
  EXPECT_EQ(vxTextBox_GetText(Row(u"@Name")->Editor), u"Button1");
  EXPECT_EQ(vxTextBox_GetText(Row(u"@X")->Editor), u"10");
  EXPECT_EQ(vxComboBox_GetText(Row(u"GlyphFont")->Editor), u"Normal");
  EXPECT_EQ(vxLabel_GetText(Row(u"GlyphFont")->Label), u"GlyphSize");
  // The anchors share one line in four equal parts, their labels hidden.
  const InspectorRow* al = Row(u"@AL");
  const InspectorRow* ab = Row(u"@AB");
  EXPECT_EQ(al->Editor->y, ab->Editor->y);
  EXPECT_EQ(al->Editor->width, ab->Editor->width);
  EXPECT_EQ(ab->Editor->x - al->Editor->x, 3 * al->Editor->width);
  EXPECT_FALSE(ab->Label->visible);
  EXPECT_TRUE(vxCheckBox_GetChecked(al->Editor));   // anchor 3: left and top
  EXPECT_FALSE(vxCheckBox_GetChecked(ab->Editor));

  // Two controls: the rows they share, no name and no events.
  Select({u"Button1", u"Label1"});
  EXPECT_EQ(Row(u"@Name"), nullptr);
  EXPECT_EQ(Row(u"E:Click"), nullptr);
  EXPECT_NE(Row(u"Enabled"), nullptr);
  EXPECT_NE(Row(u"Text"), nullptr);
  // A value change refreshes without new widgets.
  VX_WIDGET* enabled = Row(u"Enabled")->Editor;
  ValueList_Set(surface.Form.controls[1].props, u"Enabled", u"false", 1);
  ValueList_Set(surface.Form.controls[2].props, u"Enabled", u"false", 1);
  Select({u"Button1", u"Label1"});
  EXPECT_EQ(Row(u"Enabled")->Editor, enabled);
  EXPECT_FALSE(vxCheckBox_GetChecked(enabled));
}

TEST_F(PalettesWindow, ARefusedEditShowsTheMessageAndTheOldValue) {
  Select({u"Button1"});
  VX_WIDGET* x = Row(u"@X")->Editor;
  TypeInto(x, "12px");
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0], u"a whole number, please");
  EXPECT_EQ(vxTextBox_GetText(x), u"10");
  EXPECT_EQ(surface.Form.controls[2].x, 10);
  // Gaining the focus applies nothing, leaving the box does.
  Focus(x);
  EXPECT_EQ(recorder.messages.size(), 1u);
  Type(x->host, "z");
  Focus(Row(u"@Y")->Editor);
  EXPECT_EQ(recorder.messages.size(), 2u);
  EXPECT_EQ(vxTextBox_GetText(x), u"10");
}

// Escape takes back what was typed into a text row: the box shows the value
// again, and leaving it afterwards changes nothing in the form.
TEST_F(PalettesWindow, EscapeInATextRowDropsWhatWasTyped) {
  struct Case {
    const char16_t* key;
    const char* typed;
  };
  const Case cases[] = {
      {u"@X", "300"},            // a place
      {u"@Name", "btnOops"},     // the name, which would rename
      {u"Text", "Cancel me"},    // a catalogue property
      {u"E:Click", "Oops_Click"} // an event's handler
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.key));
    Select({u"Button1"});
    ASSERT_NE(Row(c.key), nullptr);
    VX_WIDGET* box = Row(c.key)->Editor;
    const std::u16string shown = vxTextBox_GetText(box);
    const std::u16string form = WriteFormToml(surface.Form);
    Focus(box);
    Key(box->host, SDLK_A, SDL_KMOD_LCTRL);
    Type(box->host, c.typed);
    ASSERT_EQ(vxTextBox_GetText(box), U16(c.typed));
    Key(box->host, SDLK_ESCAPE);
    EXPECT_EQ(vxTextBox_GetText(box), shown);
    EXPECT_EQ(vxHost_Focus(box->host), box);
    Focus(Row(u"@Y")->Editor);
    EXPECT_EQ(WriteFormToml(surface.Form), form);
    EXPECT_TRUE(recorder.messages.empty());
  }
  // The box still takes a value typed after an Escape.
  VX_WIDGET* x = Row(u"@X")->Editor;
  Focus(x);
  Type(x->host, "9");
  Key(x->host, SDLK_ESCAPE);
  TypeInto(x, "24");
  EXPECT_EQ(surface.Form.controls[2].x, 24);
  EXPECT_EQ(vxTextBox_GetText(x), u"24");
}

TEST_F(PalettesWindow, FloatingAndDockingAgain) {
  RequestPaletteToggle(palettes, 0);
  Settle();
  PaletteState& t = palettes.Palettes[0];
  ASSERT_NE(t.FloatForm, nullptr);
  EXPECT_TRUE(t.Floating);
  EXPECT_EQ(t.Panel->host, vxForm_Host(t.FloatForm));
  EXPECT_STREQ(SDL_GetWindowTitle(vxForm_Host(t.FloatForm)->window), "Toolbox");
  EXPECT_EQ(vxForm_Widget(t.FloatForm)->width, 170);
  EXPECT_EQ(vxForm_Widget(t.FloatForm)->height, 480);
  EXPECT_EQ(t.Panel->width, 170);
  EXPECT_NE(palettes.ToolboxList, nullptr);
  EXPECT_GT(recorder.layouts, 0);
  EXPECT_TRUE(IsPaletteFloating(palettes, 0));
  // The editor area now reaches the left edge.
  Place();
  EXPECT_EQ(areaX, 0);
  EXPECT_FALSE(palettes.LeftSplitter->visible);

  // The window's close box docks the palette; the window is refused its
  // close and goes with the dock, from the event loop.
  QueueClose(vxForm_Host(t.FloatForm));
  Settle();
  EXPECT_EQ(t.FloatForm, nullptr);
  EXPECT_FALSE(t.Floating);
  ASSERT_NE(t.Panel, nullptr);
  EXPECT_EQ(t.Panel->parent, vxForm_Widget(owner));
  EXPECT_NE(palettes.ToolboxList, nullptr);
  EXPECT_EQ(vxListTree_GetItemText(palettes.ToolboxList, 0), u"Pointer");
  // The next float comes back with the size it had.
  RequestPaletteToggle(palettes, 0);
  Settle();
  ASSERT_NE(t.FloatForm, nullptr);
  EXPECT_EQ(t.FloatW, 170);
  EXPECT_EQ(t.FloatH, 480);
  // The close is always refused; the dock follows.
  EXPECT_FALSE(OnPaletteFormClose(palettes, t.FloatForm));
  EXPECT_NE(t.FloatForm, nullptr);
  Settle();
  EXPECT_EQ(t.FloatForm, nullptr);
}

TEST_F(PalettesWindow, TextTypedIntoAPropertyRowIsTakenWhenThePaletteFloats) {
  Select({u"Button1"});
  VX_WIDGET* x = Row(u"@X")->Editor;
  Focus(x);
  Key(x->host, SDLK_A, SDL_KMOD_LCTRL);
  Type(x->host, "oops");
  RequestPaletteToggle(palettes, 1);
  Settle();
  // The commit before the rows went reported the refusal.
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0], u"a whole number, please");
  ASSERT_NE(palettes.Palettes[1].FloatForm, nullptr);
  ASSERT_NE(Row(u"@X"), nullptr);
  EXPECT_EQ(vxTextBox_GetText(Row(u"@X")->Editor), u"10");
}

// A drag of the left mouse button from one window point to another.
void DragIn(VX_WIDGET* any, float x0, float y0, float x1, float y1) {
  uint32_t win = 0;
  float ax = 0, ay = 0, bx = 0, by = 0;
  vxHost_ToWindowPoint(any->host, x0, y0, &win, &ax, &ay);
  vxHost_ToWindowPoint(any->host, x1, y1, &win, &bx, &by);
  sdltest::Push(sdltest::MotionEvent(win, ax, ay));
  sdltest::Push(sdltest::ButtonEvent(win, true, SDL_BUTTON_LEFT, ax, ay));
  sdltest::Push(sdltest::MotionEvent(win, (ax + bx) / 2, (ay + by) / 2));
  sdltest::Push(sdltest::MotionEvent(win, bx, by));
  sdltest::Push(sdltest::ButtonEvent(win, false, SDL_BUTTON_LEFT, bx, by));
  dlgtest::DialogTest::Pump();
}

TEST_F(PalettesWindow, SplittersKeepTheirPlaceInDesignUnits) {
  const int32_t layouts = recorder.layouts;
  DragIn(palettes.LeftSplitter, 172, 300, 222, 300);
  EXPECT_EQ(palettes.ToolboxWidth, 220);
  EXPECT_GT(recorder.layouts, layouts);
  Place();
  EXPECT_EQ(palettes.Palettes[0].Panel->width, 220);
  VX_WIDGET* right = palettes.RightSplitter;
  DragIn(right, right->x + 2.0f, 300, right->x - 18.0f, 300);
  EXPECT_EQ(palettes.PropertiesWidth, 310);
  // The toolbox's inner splitter dragged to the very top stops where the
  // list keeps its smallest height (60 below the 28 of the caption); the
  // ratio is that share of the 700 - (5 + 28) the two parts divide.
  VX_WIDGET* inner = palettes.Palettes[0].Splitter;
  VXRECT r{};
  vxWidget_WindowRect(inner, &r);
  DragIn(inner, 50, r.top + 2.0f, 50, 0);
  EXPECT_EQ(palettes.Palettes[0].SplitRatio, 60 * 1000 / (700 - 33));
  EXPECT_EQ(palettes.ToolboxList->height, 60);
}

TEST_F(PalettesWindow, AttachingTheSameSurfaceRebuildsNothing) {
  Select({u"Button1"});
  VX_WIDGET* name = Row(u"@Name")->Editor;
  AttachSurface(palettes, &surface);
  Settle();
  EXPECT_EQ(Row(u"@Name")->Editor, name);
  DesignSurface other;
  InitDesignSurface(other);
  other.Form.controls.push_back(Control(u"Other1", u"Label"));
  AttachSurface(palettes, &other);
  Settle();
  EXPECT_EQ(Row(u"@Name"), nullptr);
  EXPECT_NE(Row(u"@Caption"), nullptr);
  EXPECT_EQ(vxListTree_GetItemText(palettes.ObjectTree, 1), u"Other1");
  AttachSurface(palettes, &surface);
}

TEST_F(PalettesWindow, AThemeChangeRepaintsAndRebuildsTheRows) {
  // The rebuilt row's editor is made anew; it may come to lie where the
  // old one did, so the old one is marked rather than its address kept.
  constexpr int32_t kOldEditor = -424242;
  Row(u"@Caption")->Editor->id = kOldEditor;
  const VXTHEME_COLORS light = vxTheme_Light();
  vxApp_SetTheme(light);
  Settle();
  EXPECT_NE(Row(u"@Caption")->Editor->id, kOldEditor);
  vxHost_Render(vxForm_Host(owner), false);
  // The Toolbox caption row, right of its title, shows the theme's Surface colour.
  EXPECT_EQ(sdltest::PixelAt(vxForm_Host(owner), 120, 4), light.Surface | 0xFF000000u);
}

TEST_F(PalettesWindow, Screenshots) {
  Select({u"Button1"});
  vxHost_Render(vxForm_Host(owner), false);
  sdltest::SaveShot(vxForm_Host(owner), "palettes_docked_button");
  vxScreenshot_SaveHost(vxForm_Host(owner), "/tmp/palettes/palettes_docked_button.png");
}

}  // namespace palettes_window_test
}  // namespace vx
