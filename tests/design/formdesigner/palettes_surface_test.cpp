// The palettes beside a live design surface, through real SDL events: the
// toolbox places and inserts controls, the object tree selects them, and
// inspector edits change the form through ApplyFormDoc (a rename taking its
// handlers along, a name clash refused with the checker's text).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/formcheck/formcheck.h"
#include "design/formdesigner/properties_rows.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/toolbox.h"
#include "design/formfile/formtoml.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "tests/design/formgen/form_fixtures.h"
#include "tests/dialogs/dialog_fixture.h"
#include "design/formdesigner/pickers.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxToolbar/vxToolbar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx {
namespace palettes_surface_test {

struct Log {
  std::vector<std::u16string> messages;
  std::vector<std::u16string> hooks;
  int32_t texts = 0;
};

// Pumps until the palettes' deferred refresh has run: its timer ticks after
// 1 ms, which a loaded machine can delay well past a few pumps.
void SettlePalettes(FormPalettes& palettes) {
  for (int i = 0; i < 5; ++i) {
    SDL_Delay(3);
    dlgtest::DialogTest::Pump();
  }
  for (int i = 0; i < 400 && palettes.TimerWidget &&
                  (vxWidget_HasTimer(palettes.TimerWidget, 1) || vxWidget_HasTimer(palettes.TimerWidget, 2));
       ++i) {
    SDL_Delay(5);
    dlgtest::DialogTest::Pump();
  }
}

class PalettesSurface : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    FormDoc doc;
    InitFormDoc(doc);
    doc.controls.push_back(Control(u"Panel1", u"Panel", 8, 8, 200, 120));
    doc.controls.push_back(Control(u"Label1", u"Label", 240, 16, 80, 20));
    doc.controls.push_back(Control(u"Button1", u"Button", 16, 24, 80, 30));
    doc.controls[2].parent = u"Panel1";
    ValueList_Set(doc.controls[2].events, u"Click", u"Button1_Click", 0);
    InitDesignSurface(surface);
    ASSERT_TRUE(CreateSurfaceWidgets(&surface, vxForm_Widget(owner), 500));
    ASSERT_TRUE(LoadFormText(&surface, WriteFormToml(doc)));
    surface.FormTextData = &log;
    surface.FormTextCallback = [](void* data, std::u16string_view) { ++static_cast<Log*>(data)->texts; };
    surface.HookData = &log;
    surface.ControlRenamedHook = [](void* data, DesignSurface*, std::u16string_view o, std::u16string_view n) {
      static_cast<Log*>(data)->hooks.push_back(u"renamed " + std::u16string(o) + u" " + std::u16string(n));
    };
    surface.OpenHandlerHook = [](void* data, DesignSurface*, std::u16string_view c, std::u16string_view e, bool show) {
      static_cast<Log*>(data)->hooks.push_back(u"open " + std::u16string(c) + u" " + std::u16string(e) +
                                              (show ? u" show" : u""));
    };
    InitFormPalettes(palettes, owner, &log);
    palettes.OnMessage = [](void* data, std::u16string_view text) {
      static_cast<Log*>(data)->messages.emplace_back(text);
    };
    AttachSurface(palettes, &surface);
    ShowPalettes(palettes, true);
    VX_WIDGET* client = vxForm_Widget(owner);
    int32_t x = 0, w = client->width;
    PlacePalettes(palettes, &x, 0, &w, client->height);
    vxWidget_SetBounds(surface.SurfaceWidget, x, 0, w, client->height);
    Settle();
  }
  void TearDown() override {
    ReleaseFormPalettes(palettes);
    DestroySurfaceWidgets(&surface);
    DialogTest::TearDown();
  }

  void Settle() { SettlePalettes(palettes); }

  const FormControl* Named(std::u16string_view name) {
    const int32_t i = NamedList_IndexOf(surface.Form, name);
    return i < 0 ? nullptr : &surface.Form.controls[static_cast<size_t>(i)];
  }
  VX_WIDGET* Editor(std::u16string_view key) {
    const int32_t i = RowOfKey(palettes, key);
    return i < 0 ? nullptr : palettes.Rows[static_cast<size_t>(i)].Editor;
  }
  int64_t RowOfText(VX_WIDGET* list, std::u16string_view text) {
    for (int64_t r = 0; r < vxListTree_GetCount(list); ++r)
      if (vxListTree_GetItemText(list, r) == text) return r;
    return -1;
  }

  void PushAt(VX_WIDGET* w, float x, float y, int clicks) {
    VXRECT r{};
    vxWidget_WindowRect(w, &r);
    uint32_t win = 0;
    float wx = 0, wy = 0;
    vxHost_ToWindowPoint(w->host, r.left + x, r.top + y, &win, &wx, &wy);
    Push(sdltest::MotionEvent(win, wx, wy));
    for (int c = 1; c <= clicks; ++c)
      for (bool down : {true, false})
        Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, wx, wy, static_cast<uint8_t>(c)));
    Settle();
  }
  // A click on a list's row (nothing scrolled; the rows are short enough).
  void ClickRow(VX_WIDGET* list, int64_t row, int clicks = 1) {
    ASSERT_GE(row, 0);
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    const int64_t h = vxListTree_GetRowHeightPx(list);
    // The list keeps where it was scrolled: a row out of view is scrolled to
    // the top of it first.
    int64_t top = std::max<int64_t>(vxListTree_GetTopItem(list), 0);
    if (row < top || (row - top + 1) * h > rows->height) {
      vxListTree_SetTopIndex(list, row);
      Pump();
      top = row;
    }
    PushAt(rows, 30.0f, static_cast<float>((row - top) * h + h / 2), clicks);
  }
  void TypeInto(VX_WIDGET* box, const char* text) {
    ASSERT_NE(box, nullptr);
    Focus(box);
    Key(box->host, SDLK_A, SDL_KMOD_LCTRL);
    Type(box->host, text);
    Key(box->host, SDLK_RETURN);
    Settle();
  }

  DesignSurface surface;
  FormPalettes palettes;
  Log log;
};

TEST_F(PalettesSurface, AToolboxTypeIsPlacedByAClickOnTheForm) {
  const int64_t button = RowOfText(palettes.ToolboxList, u"Button");
  ClickRow(palettes.ToolboxList, button);
  EXPECT_EQ(surface.PlaceType, u"Button");
  EXPECT_EQ(vxHost_Focus(surface.CanvasWidget->host), surface.CanvasWidget);
  const VXRECT form = FormRectInCanvas(&surface);
  PushAt(surface.CanvasWidget, static_cast<float>(form.left + 120), static_cast<float>(form.top + 200), 1);
  ASSERT_EQ(surface.Form.controls.size(), 4u);
  EXPECT_EQ(surface.Form.controls[3].type, u"Button");
  EXPECT_EQ(surface.PlaceType, u"");
  // The toolbox is back on the pointer, the tree has the new control.
  EXPECT_EQ(vxListTree_GetCurSel(palettes.ToolboxList), 0);
  EXPECT_GE(RowOfText(palettes.ObjectTree, surface.Form.controls[3].name), 0);
}

TEST_F(PalettesSurface, ADoubleClickInTheToolboxInsertsAtOnce) {
  ClickRow(palettes.ToolboxList, RowOfText(palettes.ToolboxList, u"Label"), 2);
  ASSERT_EQ(surface.Form.controls.size(), 4u);
  EXPECT_EQ(surface.Form.controls[3].type, u"Label");
  EXPECT_EQ(vxHost_Focus(surface.CanvasWidget->host), surface.CanvasWidget);
  // The pointer inserts nothing.
  ClickRow(palettes.ToolboxList, 0, 2);
  EXPECT_EQ(surface.Form.controls.size(), 4u);
}

// A keyboard user walks the toolbox with the arrows: every row walked to
// arms its type while the focus stays in the list (the selected control
// does not move), and Enter inserts the type at once.
TEST_F(PalettesSurface, ArrowsWalkTheToolboxAndEnterInsertsTheType) {
  SelectOnly(&surface, u"Label1");
  Settle();
  VX_WIDGET* list = palettes.ToolboxList;
  VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
  const int64_t button = RowOfText(list, u"Button");
  ASSERT_GT(button, 1);
  Focus(rows);
  for (int64_t r = 1; r <= button; ++r) {
    Key(list->host, SDLK_DOWN);
    Settle();
    ASSERT_EQ(vxListTree_GetCurSel(list), r);
    EXPECT_EQ(surface.PlaceType, ToolboxRowType(list, r));
    ASSERT_EQ(vxHost_Focus(list->host), rows) << r;
  }
  EXPECT_EQ(Named(u"Label1")->y, 16);
  EXPECT_EQ(surface.Form.controls.size(), 3u);
  Key(list->host, SDLK_RETURN);
  Settle();
  ASSERT_EQ(surface.Form.controls.size(), 4u);
  EXPECT_EQ(surface.Form.controls[3].type, u"Button");
  EXPECT_EQ(vxHost_Focus(list->host), surface.CanvasWidget);
  // Up to the pointer disarms, and the focus still stays for the next key.
  Focus(rows);
  Key(list->host, SDLK_HOME);
  Settle();
  EXPECT_EQ(surface.PlaceType, u"");
  EXPECT_EQ(vxHost_Focus(list->host), rows);
  // So does Escape after a walk, as on the surface: the list goes back to
  // the pointer and keeps the keys; the selection stays.
  Key(list->host, SDLK_DOWN);
  Settle();
  ASSERT_EQ(surface.PlaceType, u"Custom");
  const std::vector<std::u16string> selected = surface.Selection;
  Key(list->host, SDLK_ESCAPE);
  Settle();
  EXPECT_EQ(surface.PlaceType, u"");
  EXPECT_EQ(vxListTree_GetCurSel(list), 0);
  EXPECT_EQ(vxHost_Focus(list->host), rows);
  EXPECT_EQ(surface.Selection, selected);
}

TEST_F(PalettesSurface, TheObjectTreeSelectsOnTheSurface) {
  ClickRow(palettes.ObjectTree, RowOfText(palettes.ObjectTree, u"Label1"));
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"Label1"}));
  ASSERT_NE(Editor(u"@Name"), nullptr);
  EXPECT_EQ(vxTextBox_GetText(Editor(u"@Name")), u"Label1");
  ClickRow(palettes.ObjectTree, 0);
  EXPECT_TRUE(surface.Selection.empty());
  EXPECT_NE(Editor(u"@Caption"), nullptr);
  EXPECT_EQ(Editor(u"@Name"), nullptr);
}

TEST_F(PalettesSurface, AnEditInATextRowChangesTheForm) {
  SelectOnly(&surface, u"Button1");
  Settle();
  const int32_t texts = log.texts;
  TypeInto(Editor(u"@X"), "12 ");
  EXPECT_EQ(Named(u"Button1")->x, 12);
  EXPECT_GT(log.texts, texts);
  EXPECT_TRUE(log.messages.empty());
  // A number property of the catalogue takes a number typed with blanks
  // around it as that number.
  TypeInto(Editor(u"BorderWidth"), " 3 ");
  EXPECT_TRUE(log.messages.empty());
  EXPECT_EQ(ValueList_Get(Named(u"Button1")->props, u"BorderWidth", u""), u"3");
}

TEST_F(PalettesSurface, ARenameTakesTheHandlersAlongAndAClashIsRefused) {
  SelectOnly(&surface, u"Button1");
  Settle();
  // The name of another control: the checker's text, and the old name again.
  FormDoc clash;
  InitFormDoc(clash);
  CopyFormDoc(clash, surface.Form);
  RenameControl(clash, u"Button1", u"Label1");
  const std::u16string expected = FirstNewFormProblem(surface.Form, clash);
  ASSERT_NE(expected, u"");
  TypeInto(Editor(u"@Name"), "Label1");
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], expected);
  EXPECT_EQ(vxTextBox_GetText(Editor(u"@Name")), u"Button1");
  EXPECT_NE(Named(u"Button1"), nullptr);
  EXPECT_TRUE(log.hooks.empty());

  TypeInto(Editor(u"@Name"), "btnOk");
  ASSERT_NE(Named(u"btnOk"), nullptr);
  EXPECT_EQ(ValueList_Get(Named(u"btnOk")->events, u"Click", u""), u"btnOk_Click");
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"btnOk"}));
  ASSERT_EQ(log.hooks.size(), 1u);
  EXPECT_EQ(log.hooks[0], u"renamed Button1 btnOk");
  EXPECT_EQ(vxTextBox_GetText(Editor(u"@Name")), u"btnOk");
  EXPECT_GE(RowOfText(palettes.ObjectTree, u"btnOk"), 0);
  EXPECT_EQ(vxTextBox_GetText(Editor(u"E:Click")), u"btnOk_Click");
}

// A control may not be named like its own form, whatever the form's file
// is called; a name like any other form's is a name like any other.
TEST_F(PalettesSurface, ARenameIsCheckedAgainstTheFormsOwnName) {
  SetSurfaceModuleName(&surface, u"frmOrders");
  SelectOnly(&surface, u"Button1");
  Settle();
  TypeInto(Editor(u"@Name"), "FRMORDERS");
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], u"control 'FRMORDERS' has the same name as its form");
  EXPECT_EQ(vxTextBox_GetText(Editor(u"@Name")), u"Button1");
  TypeInto(Editor(u"@Name"), "frmForm");
  EXPECT_EQ(log.messages.size(), 1u);
  EXPECT_NE(Named(u"frmForm"), nullptr);
}

// A Navigator follows its list by the list's name: renaming the list in the
// inspector takes the Navigator along (it was refused as a Navigator
// following a list not on the form), and deleting the list leaves the
// Navigator moving on its own rather than a form that no longer builds.
TEST_F(PalettesSurface, ANavigatorFollowsItsListThroughARenameAndADelete) {
  ASSERT_TRUE(LoadFormText(
      &surface,
      u"format = 1\n\n[form]\ncaption = \"P\"\nwidth = 400\nheight = 300\ndata_type = \"Person\"\n\n"
      u"[[control]]\nname = \"lstPeople\"\ntype = \"ListTree\"\nx = 10\ny = 10\nw = 200\nh = 100\n"
      u"items_source = \"People\"\nitem_type = \"Person\"\n\n"
      u"[[control]]\nname = \"nav\"\ntype = \"Navigator\"\nx = 10\ny = 120\nw = 200\nh = 30\n"
      u"items_source = \"People\"\nfollows = \"lstPeople\"\n"));
  SelectOnly(&surface, u"lstPeople");
  Settle();
  TypeInto(Editor(u"@Name"), "lstStaff");
  EXPECT_TRUE(log.messages.empty()) << U8(log.messages.empty() ? u"" : log.messages[0]);
  ASSERT_NE(Named(u"lstStaff"), nullptr);
  EXPECT_EQ(Named(u"nav")->follows, u"lstStaff");
  DeleteSelection(&surface);
  Settle();
  EXPECT_EQ(Named(u"lstStaff"), nullptr);
  ASSERT_NE(Named(u"nav"), nullptr);
  EXPECT_EQ(Named(u"nav")->follows, u"");
  std::vector<std::u16string> problems;
  ValidateForm(surface.Form, u"frmPeople", problems);
  EXPECT_TRUE(problems.empty()) << U8(problems.empty() ? u"" : problems[0]);
}

// A Label's text of several lines (written so in the form file) shows in
// its one-line row up to the first line break. Passing through the row with
// Tab, or pressing Escape in it, changes nothing; what is typed over it is
// taken as typed.
TEST_F(PalettesSurface, ATextOfSeveralLinesOutlivesAVisitOfItsRow) {
  ASSERT_TRUE(LoadFormText(
      &surface, u"format = 1\n\n[form]\ncaption = \"F\"\nwidth = 400\nheight = 300\n\n"
                u"[[control]]\nname = \"lbl\"\ntype = \"Label\"\nx = 10\ny = 10\nw = 200\nh = 100\n"
                u"[control.props]\nText = \"Line1\\nLine2\\r\\nLine3\"\n"));
  const std::u16string lines = u"Line1\nLine2\r\nLine3";
  ASSERT_EQ(ValueList_Get(Named(u"lbl")->props, u"Text", u""), lines);
  SelectOnly(&surface, u"lbl");
  Settle();
  VX_WIDGET* text = Editor(u"Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(vxTextBox_GetText(text), u"Line1");
  const int32_t texts = log.texts;
  Focus(text);
  Key(text->host, SDLK_ESCAPE);
  Key(text->host, SDLK_TAB);
  Settle();
  EXPECT_NE(vxHost_Focus(text->host), text);
  EXPECT_EQ(ValueList_Get(Named(u"lbl")->props, u"Text", u""), lines);
  EXPECT_EQ(log.texts, texts);
  EXPECT_TRUE(log.messages.empty());
  TypeInto(Editor(u"Text"), "One line");
  EXPECT_EQ(ValueList_Get(Named(u"lbl")->props, u"Text", u""), u"One line");
}

TEST_F(PalettesSurface, AnEventRowAssignsAHandlerAndAsksForItsSub) {
  SelectOnly(&surface, u"Label1");
  Settle();
  TypeInto(Editor(u"E:Click"), "Label1_Click");
  EXPECT_EQ(ValueList_Get(Named(u"Label1")->events, u"Click", u""), u"Label1_Click");
  ASSERT_EQ(log.hooks.size(), 1u);
  EXPECT_EQ(log.hooks[0], u"open Label1 Click");
}

// A keyboard user reaches an event's handler from its row: Enter, or a
// double click, in a row that binds nothing asks for the handler as the
// row's Open code button does; in a bound row Enter keeps its meaning (an
// emptied row unbinds, a typed name binds without showing the code).
TEST_F(PalettesSurface, EnterOrADoubleClickInAnEmptyEventRowAsksForItsHandler) {
  SelectOnly(&surface, u"Label1");
  Settle();
  VX_WIDGET* click = Editor(u"E:Click");
  ASSERT_NE(click, nullptr);
  Focus(click);
  Key(click->host, SDLK_RETURN);
  Settle();
  EXPECT_EQ(log.hooks, std::vector<std::u16string>{u"open Label1 Click show"});
  log.hooks.clear();
  PushAt(Editor(u"E:Click"), 10, 6, 2);
  EXPECT_EQ(log.hooks, std::vector<std::u16string>{u"open Label1 Click show"});
  EXPECT_TRUE(log.messages.empty());

  log.hooks.clear();
  SelectOnly(&surface, u"Button1");
  Settle();
  VX_WIDGET* bound = Editor(u"E:Click");
  ASSERT_NE(bound, nullptr);
  ASSERT_EQ(vxTextBox_GetText(bound), u"Button1_Click");
  Focus(bound);
  Key(bound->host, SDLK_RETURN);
  PushAt(bound, 10, 6, 2);
  EXPECT_TRUE(log.hooks.empty());
  Focus(bound);
  Key(bound->host, SDLK_A, SDL_KMOD_LCTRL);
  Key(bound->host, SDLK_DELETE);
  Key(bound->host, SDLK_RETURN);
  Settle();
  EXPECT_EQ(ValueList_IndexOf(Named(u"Button1")->events, u"Click"), -1);
  EXPECT_TRUE(log.hooks.empty());
}

// A click on a row's tool (or button editor), scrolled into view. The
// properties panel follows the focus on a 100 ms poll: a focus change it has
// not seen yet (an editor typed into just before) would scroll that editor
// back into view between this scroll and the click, which then misses. So
// the poll sees the focus first.
void ClickTool(FormPalettes& palettes, VX_WIDGET* tool) {
  ASSERT_NE(tool, nullptr);
  VX_WIDGET* panel = palettes.PropertiesPanel;
  auto* scroll = static_cast<VXSCROLLPANEL_STATE*>(panel->state);
  for (int i = 0; i < 400 && scroll->timerRunning && scroll->lastFocus != panel->host->focus; ++i) {
    SDL_Delay(5);
    dlgtest::DialogTest::Pump();
  }
  vxScrollPanel_ScrollIntoView(panel, tool, 0);
  SettlePalettes(palettes);
  dlgtest::DialogTest::Click(tool);
}

TEST_F(PalettesSurface, TheFieldPickerOffersTheRecordsFields) {
  surface.ListFieldsHook = [](void*, DesignSurface*, std::u16string_view type) {
    return type == u"Person" ? std::u16string(u"Name,Age,Home,Home.City") : std::u16string();
  };
  SelectOnly(&surface, u"Label1");
  Settle();
  // The rows were built without the hook: the next rebuild offers the picker.
  FormDoc typed;
  InitFormDoc(typed);
  CopyFormDoc(typed, surface.Form);
  typed.controls.push_back(Control(u"Text1", u"TextBox", 240, 60, 100, 24));
  ASSERT_EQ(ApplyFormDoc(&surface, typed, true, u""), u"");
  SelectOnly(&surface, u"Text1");
  Settle();
  const int32_t bind = RowOfKey(palettes, u"@Bind");
  ASSERT_GE(bind, 0);
  VX_WIDGET* tool = palettes.Rows[static_cast<size_t>(bind)].Tool;
  ClickTool(palettes, tool);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], u"Give the form a DataType first: the record type its controls bind to.");
  ClearSelection(&surface);
  Settle();
  TypeInto(Editor(u"@DataType"), "Person");
  EXPECT_EQ(surface.Form.data_type, u"Person");
  SelectOnly(&surface, u"Text1");
  Settle();
  tool = palettes.Rows[static_cast<size_t>(RowOfKey(palettes, u"@Bind"))].Tool;
  ClickTool(palettes, tool);
  ASSERT_NE(palettes.FieldMenu, nullptr);
  ASSERT_EQ(palettes.FieldMenu->items.size(), 4u);
  EXPECT_EQ(palettes.FieldMenu->items[3].text, u"Home.City");
  OnFieldMenuCommand(palettes.FieldMenu, 4);
  Settle();
  EXPECT_EQ(Named(u"Text1")->bind, u"Home.City");
  // Opened again, the current value is checked.
  ClickTool(palettes, palettes.Rows[static_cast<size_t>(RowOfKey(palettes, u"@Bind"))].Tool);
  ASSERT_NE(palettes.FieldMenu, nullptr);
  EXPECT_TRUE(palettes.FieldMenu->items[3].checked);
  EXPECT_FALSE(palettes.FieldMenu->items[0].checked);
  vxPopupMenu_Close(palettes.FieldMenu);
}

TEST_F(PalettesSurface, TheGlyphPickerStoresTheFullSpecAndShowsItsCode) {
  surface.PickGlyphHook = [](void*, DesignSurface*, std::u16string_view, std::u16string& out) {
    out = u"Fluent:E722";
    return true;
  };
  SelectOnly(&surface, u"Button1");
  Settle();
  const int32_t row = RowOfKey(palettes, u"GlyphLeft");
  ASSERT_GE(row, 0);
  ClickTool(palettes, palettes.Rows[static_cast<size_t>(row)].Tool);
  Settle();
  EXPECT_EQ(ValueList_Get(Named(u"Button1")->props, u"GlyphLeft", u""), u"Fluent:E722");
  EXPECT_EQ(vxTextBox_GetText(Editor(u"GlyphLeft")), u"E722");
  // Typed as a code, it keeps the font family.
  TypeInto(Editor(u"GlyphLeft"), "U+E723");
  EXPECT_EQ(ValueList_Get(Named(u"Button1")->props, u"GlyphLeft", u""), u"Fluent:E723");
}

TEST_F(PalettesSurface, RowButtonsReachTheirHooks) {
  surface.EditColorsHook = [](void* data, DesignSurface*, std::u16string_view c) {
    static_cast<Log*>(data)->hooks.push_back(u"colors " + std::u16string(c));
  };
  surface.EditItemsHook = [](void* data, DesignSurface*, std::u16string_view c, std::u16string_view, bool) {
    static_cast<Log*>(data)->hooks.push_back(u"items " + std::u16string(c));
  };
  surface.EditLinksHook = [](void* data, DesignSurface*, std::u16string_view c, std::u16string_view, bool) {
    static_cast<Log*>(data)->hooks.push_back(u"links " + std::u16string(c));
  };
  surface.EditLanguagesHook = [](void* data, DesignSurface*) { static_cast<Log*>(data)->hooks.push_back(u"languages"); };
  surface.PickResourceHook = [](void*, DesignSurface*, std::u16string_view kind, std::u16string_view,
                                std::u16string_view key, std::u16string& out) {
    out = std::u16string(kind) + u"s/" + std::u16string(key) + u".png";
    return true;
  };
  ClearSelection(&surface);
  Settle();
  ClickTool(palettes, palettes.Rows[static_cast<size_t>(RowOfKey(palettes, u"@Translate"))].Tool);
  ClickTool(palettes, palettes.Rows[static_cast<size_t>(RowOfKey(palettes, u"@Icon"))].Tool);
  Settle();
  EXPECT_EQ(surface.Form.icon, u"images/@Icon.png");

  SelectOnly(&surface, u"Label1");
  Settle();
  TypeInto(Editor(u"Links"), "docs=https://example.org");
  ClickTool(palettes, palettes.Rows[static_cast<size_t>(RowOfKey(palettes, u"Links"))].Tool);
  EXPECT_EQ(ValueList_Get(Named(u"Label1")->props, u"Links", u""), u"docs=https://example.org");
  ClickTool(palettes, Editor(u"@Colors"));
  SelectOnly(&surface, u"Button1");
  Settle();
  ClickTool(palettes, palettes.Rows[static_cast<size_t>(RowOfKey(palettes, u"ImageLeft"))].Tool);
  Settle();
  EXPECT_EQ(ValueList_Get(Named(u"Button1")->props, u"ImageLeft", u""), u"images/ImageLeft.png");
  // A handler typed into an event row is taken before its code is opened.
  const int32_t click = RowOfKey(palettes, u"E:Click");
  VX_WIDGET* box = palettes.Rows[static_cast<size_t>(click)].Editor;
  Focus(box);
  Key(box->host, SDLK_A, SDL_KMOD_LCTRL);
  Type(box->host, "OnOk");
  ClickTool(palettes, palettes.Rows[static_cast<size_t>(click)].Tool);
  Settle();
  EXPECT_EQ(ValueList_Get(Named(u"Button1")->events, u"Click", u""), u"OnOk");
  const std::vector<std::u16string> expected = {u"languages",        u"links Label1",        u"colors Label1",
                                                u"open Button1 Click", u"open Button1 Click show"};
  EXPECT_EQ(log.hooks, expected);
}

// Enter presses one button of a form and Escape one: a second button given
// Default (or Cancel) in the inspector takes it from the first, on the
// surface too, and unticking it leaves the form without one.
TEST_F(PalettesSurface, TickingDefaultOrCancelTakesItFromTheOtherButton) {
  FormDoc two;
  InitFormDoc(two);
  CopyFormDoc(two, surface.Form);
  ValueList_Set(two.controls[2].props, u"Default", u"true", 1);
  ValueList_Set(two.controls[2].props, u"Cancel", u"true", 1);
  two.controls.push_back(Control(u"Button2", u"Button", 240, 60, 80, 30));
  ASSERT_EQ(ApplyFormDoc(&surface, two, true, u""), u"");
  const auto flagged = [&](std::u16string_view name, std::u16string_view flag) {
    return ValueList_Get(Named(name)->props, flag, u"") == u"true";
  };
  const auto live = [&](std::u16string_view name, std::u16string_view flag) {
    VX_WIDGET* w = LiveWidgetSlot(surface.LiveWidgets, NamedList_IndexOf(surface.Form, name));
    return w && (flag == u"Cancel" ? vxButton_GetCancel(w) : vxButton_GetDefault(w));
  };
  const auto tick = [&](std::u16string_view flag) {
    VX_WIDGET* box = Editor(flag);
    ASSERT_NE(box, nullptr);
    Focus(box);
    Key(box->host, SDLK_SPACE);
    Settle();
  };
  SelectOnly(&surface, u"Button2");
  Settle();
  for (const char16_t* flag : {u"Default", u"Cancel"}) {
    const std::string what = U8(flag);
    ASSERT_NE(Editor(flag), nullptr) << what;
    EXPECT_FALSE(vxCheckBox_GetChecked(Editor(flag))) << what;
    tick(flag);
    EXPECT_TRUE(vxCheckBox_GetChecked(Editor(flag))) << what;
    EXPECT_TRUE(flagged(u"Button2", flag)) << what;
    EXPECT_FALSE(flagged(u"Button1", flag)) << what;
    EXPECT_TRUE(live(u"Button2", flag)) << what;
    EXPECT_FALSE(live(u"Button1", flag)) << what;
  }
  EXPECT_TRUE(log.messages.empty());
  const std::u16string saved = WriteFormToml(surface.Form);
  EXPECT_EQ(saved.find(u"Default = true"), saved.rfind(u"Default = true")) << U8(saved);
  EXPECT_EQ(saved.find(u"Cancel = true"), saved.rfind(u"Cancel = true")) << U8(saved);
  // The first button's boxes show that it lost both.
  SelectOnly(&surface, u"Button1");
  Settle();
  EXPECT_FALSE(vxCheckBox_GetChecked(Editor(u"Default")));
  EXPECT_FALSE(vxCheckBox_GetChecked(Editor(u"Cancel")));
  // Unticked, no button holds it.
  SelectOnly(&surface, u"Button2");
  Settle();
  tick(u"Default");
  EXPECT_FALSE(flagged(u"Button1", u"Default"));
  EXPECT_FALSE(flagged(u"Button2", u"Default"));
  EXPECT_TRUE(flagged(u"Button2", u"Cancel"));
}

TEST_F(PalettesSurface, TheGlyphSizeComboStoresLargeAndNormal) {
  SelectOnly(&surface, u"Button1");
  Settle();
  VX_WIDGET* combo = Editor(u"GlyphFont");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(vxComboBox_GetText(combo), u"Normal");
  Focus(combo);
  Key(combo->host, SDLK_DOWN);
  Settle();
  EXPECT_EQ(ValueList_Get(Named(u"Button1")->props, u"GlyphFont", u""), u"GLYPH_LARGE");
  EXPECT_EQ(vxComboBox_GetText(Editor(u"GlyphFont")), u"Large");
  Key(combo->host, SDLK_DOWN);
  Settle();
  EXPECT_EQ(ValueList_Get(Named(u"Button1")->props, u"GlyphFont", u""), u"16");
  Key(combo->host, SDLK_UP);
  Key(combo->host, SDLK_UP);
  Settle();
  EXPECT_EQ(ValueList_IndexOf(Named(u"Button1")->props, u"GlyphFont"), -1);
}

TEST_F(PalettesSurface, ARefreshNeverOverwritesTyping) {
  SelectOnly(&surface, u"Button1");
  Settle();
  VX_WIDGET* y = Editor(u"@Y");
  Focus(y);
  Key(y->host, SDLK_END);
  Type(y->host, "9");
  // The form changes under the box (another control moves).
  FormDoc moved;
  InitFormDoc(moved);
  CopyFormDoc(moved, surface.Form);
  moved.controls[1].x += 8;
  ASSERT_EQ(ApplyFormDoc(&surface, moved, false, u""), u"");
  Settle();
  EXPECT_EQ(vxTextBox_GetText(y), u"249");
  // Leaving the box commits it.
  Focus(Editor(u"@X"));
  Settle();
  EXPECT_EQ(Named(u"Button1")->y, 249);
}

TEST_F(PalettesSurface, Screenshot) {
  SelectOnly(&surface, u"Button1");
  Settle();
  vxHost_Render(vxForm_Host(owner), false);
  vxScreenshot_SaveHost(vxForm_Host(owner), "/tmp/palettes/palettes_with_surface.png");
}

}  // namespace palettes_surface_test
}  // namespace vx

