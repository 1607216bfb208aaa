// Applying an inspector edit to a copy of the surface's form: what each key
// changes, which texts it refuses, and how the orphaned handlers follow the
// event rows. No widgets: the surface record alone carries the form, the
// selection and the hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "design/formdesigner/properties_apply.h"
#include "design/formfile/formdoc.h"
#include "design/surface/surface.h"
#include "tests/design/formgen/form_fixtures.h"

namespace vx {
namespace properties_apply_test {

struct HookLog {
  bool renameAnswer = false;
  bool existsAnswer = false;
  std::vector<std::u16string> calls;
};

class InspectorApply : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDesignSurface(surface);
    surface.Form.controls.push_back(Control(u"Button1", u"Button", 10, 20, 80, 30));
    surface.Form.controls.push_back(Control(u"Label1", u"Label", 10, 60, 80, 20));
    surface.Form.controls.push_back(Control(u"Badge1", u"Badge", 0, 0, 20, 20));
    surface.Form.controls.push_back(Control(u"Text1", u"TextBox", 10, 90, 100, 24));
    surface.HookData = &log;
    surface.RenameHandlerHook = [](void* data, DesignSurface*, std::u16string_view o, std::u16string_view n) {
      auto* l = static_cast<HookLog*>(data);
      l->calls.push_back(u"rename " + std::u16string(o) + u" " + std::u16string(n));
      return l->renameAnswer;
    };
    surface.HandlerExistsHook = [](void* data, DesignSurface*, std::u16string_view h) {
      auto* l = static_cast<HookLog*>(data);
      l->calls.push_back(u"exists " + std::u16string(h));
      return l->existsAnswer;
    };
  }

  // The edit as ApplyFormDoc would get it; the surface's own form stays.
  std::u16string Edit(std::u16string_view key, std::u16string_view value, std::vector<std::u16string> selection = {}) {
    surface.Selection = std::move(selection);
    FreeFormDoc(result);
    InitFormDoc(result);
    const FormDoc before = surface.Form;
    std::u16string error = PrepareInspectorEdit(&surface, key, value, result, &rebuild);
    EXPECT_EQ(surface.Form, before);
    return error;
  }

  const FormControl& C(int32_t i) const { return result.controls[static_cast<size_t>(i)]; }

  DesignSurface surface;
  HookLog log;
  FormDoc result;
  bool rebuild = false;
};

TEST(ParseWholeNumber, TakesTrimmedDecimalsOnly) {
  struct Case {
    const char16_t* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {{u"12", true, 12},   {u"-3", true, -3},  {u"007", true, 7},      {u" 12 ", true, 12},
                        {u"", false, 0},     {u"-", false, 0},   {u"1.5", false, 0},     {u"+4", false, 0},
                        {u"1 2", false, 0},  {u"12px", false, 0}, {u"99999999999", false, 0}};
  for (const Case& c : cases) {
    int32_t v = -99;
    EXPECT_EQ(ParseWholeNumber(c.text, &v), c.ok) << U8(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << U8(c.text);
    }
  }
}

TEST_F(InspectorApply, FormKeysWithTheirDefaultsAndNumbers) {
  EXPECT_EQ(Edit(u"@StartPosition", u"Default"), u"");
  EXPECT_EQ(result.start_position, u"");
  EXPECT_EQ(Edit(u"@StartPosition", u"CenterScreen"), u"");
  EXPECT_EQ(result.start_position, u"CenterScreen");
  EXPECT_EQ(Edit(u"@WindowState", u"Normal"), u"");
  EXPECT_EQ(result.window_state, u"");
  surface.Form.min_width = 50;
  EXPECT_EQ(Edit(u"@MinWidth", u""), u"");
  EXPECT_EQ(result.min_width, 0);
  EXPECT_EQ(Edit(u"@MinHeight", u" 40 "), u"");
  EXPECT_EQ(result.min_height, 40);
  EXPECT_EQ(Edit(u"@MaxWidth", u"wide"), u"a whole number, please");
  EXPECT_EQ(Edit(u"@Caption", u"  Hello "), u"");
  EXPECT_EQ(result.caption, u"  Hello ");
  EXPECT_TRUE(rebuild);
  EXPECT_EQ(Edit(u"@DataType", u" Person "), u"");
  EXPECT_EQ(result.data_type, u"Person");
  EXPECT_FALSE(rebuild);
  EXPECT_EQ(Edit(u"@Translate", u"true"), u"");
  EXPECT_EQ(result.translate, 1);
  EXPECT_EQ(Edit(u"@FormW", u"abc"), u"a whole number, please");
}

// A value the form refuses is refused with the values it takes, and the
// surface's form stays as it was.
TEST_F(InspectorApply, ARefusedValueNamesTheValidOnes) {
  const FormDoc before = surface.Form;
  EXPECT_EQ(ApplyInspectorEditTo(&surface, u"@StartPosition", u"center_screen"),
            u"form: no start position 'center_screen' (CenterScreen CenterOwner, or none for the window's own place)");
  EXPECT_EQ(ApplyInspectorEditTo(&surface, u"@WindowState", u"Full"),
            u"form: no window state 'Full' (Maximized Minimized, or none for normal)");
  EXPECT_EQ(surface.Form, before);
}

// A translated form keeps its menu entries' ids, which key their texts; an
// entry added in the middle takes a new id, so the ids no longer follow the
// places. Turning translation off must still be taken: outside a translated
// form an entry's command id is its place, and the ids give way to it.
TEST_F(InspectorApply, TurningTranslationOffRenumbersMenuEntriesByPlace) {
  surface.Form.translate = 1;
  FormControl bar = Control(u"mnuMain", u"MenuBar", 0, 0, 400, 28);
  bar.items = {Item(u"File"), Item(u"Open", 1), Item(u"Quit", 1), Item(u"Edit"), Item(u"Undo", 1)};
  const int32_t ids[] = {0, 1, 5, 2, 3};
  for (size_t i = 0; i < bar.items.size(); ++i) bar.items[i].id = ids[i];
  surface.Form.controls.push_back(bar);
  EXPECT_EQ(ApplyInspectorEditTo(&surface, u"@Translate", u"false"), u"");
  EXPECT_EQ(surface.Form.translate, 0);
  std::u16string placed;
  for (const FormItem& item : surface.Form.controls.back().items) placed += U16(std::to_string(item.id)) + u" ";
  EXPECT_EQ(placed, u"0 1 2 3 4 ");
}

TEST_F(InspectorApply, ControlKeysOfThePrimaryControl) {
  EXPECT_EQ(Edit(u"@X", u"12px", {u"Button1"}), u"a whole number, please");
  surface.Form.controls[3].bind = u"Name";
  surface.Form.controls[3].required = 1;
  surface.Form.controls[3].minimum = u"1";
  surface.Form.controls[3].max_length = 20;
  surface.Form.controls[3].format = u"x";
  surface.Form.controls[3].bind2 = u"Other";
  EXPECT_EQ(Edit(u"@Bind", u"  ", {u"Text1"}), u"");
  EXPECT_EQ(C(3).bind, u"");
  EXPECT_EQ(C(3).bind2, u"");
  EXPECT_EQ(C(3).required, 0);
  EXPECT_EQ(C(3).minimum, u"");
  EXPECT_EQ(C(3).max_length, 0);
  EXPECT_EQ(C(3).format, u"");
  EXPECT_EQ(Edit(u"@MaxLen", u"x", {u"Text1"}), u"a whole number, please");
  EXPECT_EQ(Edit(u"@MaxLen", u" 8", {u"text1"}), u"");
  EXPECT_EQ(C(3).max_length, 8);

  struct Case {
    const char16_t* key;
    const char16_t* value;
    const char16_t* error;
    std::u16string FormControl::*field;
    const char16_t* stored;
  };
  const Case cases[] = {
      {u"@AttachOffset", u"3 , -2", u"", &FormControl::attach_offset, u"3,-2"},
      {u"@AttachOffset", u"0,0", u"", &FormControl::attach_offset, u""},
      {u"@AttachOffset", u"", u"", &FormControl::attach_offset, u""},
      {u"@AttachOffset", u"5", u"two whole numbers: dx,dy", nullptr, u""},
      {u"@AttachCorner", u"TopRight", u"", &FormControl::attach_corner, u""},
      {u"@AttachCorner", u"BottomLeft", u"", &FormControl::attach_corner, u"BottomLeft"},
      {u"@AttachOverlap", u"Rect", u"", &FormControl::attach_overlap, u""},
      {u"@AttachTo", u" Button1 ", u"", &FormControl::attach_to, u"Button1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Edit(c.key, c.value, {u"Badge1"}), c.error) << U8(c.key) << " " << U8(c.value);
    if (c.field) {
      EXPECT_EQ(C(2).*c.field, c.stored) << U8(c.key) << " " << U8(c.value);
    }
  }
  // Without a selected control the control keys change nothing.
  EXPECT_EQ(Edit(u"@Bind", u"Name", {u"Ghost"}), u"");
  EXPECT_EQ(result, surface.Form);
}

TEST_F(InspectorApply, SelectionKeysActOnEverySelectedControl) {
  EXPECT_EQ(Edit(u"@Ctx", u"mnu", {u"Button1", u"Ghost", u"Label1"}), u"");
  EXPECT_EQ(C(0).context_menu, u"mnu");
  EXPECT_EQ(C(1).context_menu, u"mnu");
  EXPECT_EQ(C(2).context_menu, u"");
  EXPECT_EQ(Edit(u"@Dock", u"fill", {u"Button1", u"Label1"}), u"");
  EXPECT_EQ(C(0).dock, 5);
  EXPECT_EQ(C(1).dock, 5);
  EXPECT_EQ(Edit(u"@Dock", u"sideways", {u"Button1"}), u"");
  EXPECT_EQ(C(0).dock, 0);
  EXPECT_EQ(Edit(u"@AR", u"true", {u"Button1", u"Label1"}), u"");
  EXPECT_EQ(C(0).anchor, 3 | 4);
  EXPECT_EQ(C(1).anchor, 3 | 4);
  EXPECT_EQ(Edit(u"@AL", u"false", {u"Button1"}), u"");
  EXPECT_EQ(C(0).anchor, 2);
  // Catalogue properties go through the property setter for every selected control.
  EXPECT_EQ(Edit(u"Enabled", u"false", {u"Button1", u"Label1"}), u"");
  EXPECT_EQ(ValueList_Get(C(0).props, u"Enabled", u""), u"false");
  EXPECT_EQ(ValueList_Get(C(1).props, u"Enabled", u""), u"false");
  EXPECT_TRUE(rebuild);
  EXPECT_NE(Edit(u"CornerCurvature", u"round", {u"Button1"}), u"");
  EXPECT_NE(Edit(u"NoSuchProperty", u"1", {u"Button1"}), u"");
}

TEST_F(InspectorApply, EventRowsKeepTheOrphansInStep) {
  FormControl& b = surface.Form.controls[0];
  ValueList_Set(b.events, u"Click", u"Button1_Click", 0);

  // The code half renames the sub: no orphan.
  log.renameAnswer = true;
  EXPECT_EQ(Edit(u"E:Click", u"OnOk", {u"Button1"}), u"");
  EXPECT_EQ(ValueList_Get(C(0).events, u"Click", u""), u"OnOk");
  EXPECT_TRUE(result.orphans.empty());
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.calls[0], u"rename Button1_Click OnOk");

  // It cannot, but the sub holds code: kept as an orphan with the event's parameters.
  log = {};
  log.existsAnswer = true;
  EXPECT_EQ(Edit(u"E:Click", u"OnOk", {u"Button1"}), u"");
  ASSERT_EQ(result.orphans.size(), 1u);
  EXPECT_EQ(result.orphans[0].handler, u"Button1_Click");

  // Cleared: the entry goes; the sub becomes an orphan only when it holds code.
  log = {};
  EXPECT_EQ(Edit(u"E:Click", u"", {u"Button1"}), u"");
  EXPECT_EQ(ValueList_IndexOf(C(0).events, u"Click"), -1);
  EXPECT_TRUE(result.orphans.empty());
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(log.calls[0], u"exists Button1_Click");

  // Two events sharing one handler: clearing one keeps it wired, asks nothing.
  log = {};
  ValueList_Set(b.events, u"MouseMove", u"Button1_Click", 0);
  EXPECT_EQ(Edit(u"E:Click", u"", {u"Button1"}), u"");
  EXPECT_TRUE(log.calls.empty());
  EXPECT_TRUE(result.orphans.empty());

  // Typing an orphan's name wires it again.
  surface.Form.orphans.push_back({u"Old_Handler", u""});
  EXPECT_EQ(Edit(u"E:Click", u"old_handler", {u"Button1"}), u"");
  EXPECT_TRUE(result.orphans.empty());

  // Nothing selected: the form's own events.
  EXPECT_EQ(Edit(u"E:Load", u"Form_Load"), u"");
  EXPECT_EQ(ValueList_Get(result.events, u"Load", u""), u"Form_Load");
}

TEST_F(InspectorApply, AnOrphanThatAddsAProblemRefusesTheEdit) {
  ValueList_Set(surface.Form.controls[0].events, u"Click", u"Button1_Click", 0);
  log.existsAnswer = true;
  // A handler name that is no identifier is the checker's to refuse, and
  // the code half is not asked about the old handler.
  const std::u16string error = Edit(u"E:Click", u"1 bad", {u"Button1"});
  EXPECT_NE(error, u"");
  EXPECT_TRUE(log.calls.empty());
}

}  // namespace properties_apply_test
}  // namespace vx
