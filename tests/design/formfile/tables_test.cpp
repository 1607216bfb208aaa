// The generator tables: control-type lookup with the shared Custom entry,
// items kinds, form events, parameter-type modules, list routines, DataGrid,
// mask and badge constants, integer pairs and the data-binding tests.
#include <gtest/gtest.h>

#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"

namespace vx {
namespace formfile_tables_test {

// Both lookups of Custom have to return one pointer, so the entry is a single shared object and
// not one built per call. Its empty lists and BIND_NONE mean it brings no properties, events,
// colors or binding of its own, yet it still has a Create function and a default size of 120 by
// 60.
TEST(GeneratorTables, ControlTypesAndTheCustomEntry) {
  const ControlDef* a = LookupControlType(u"Custom");
  const ControlDef* b = LookupControlType(u"Custom");
  // An assertion and not an expectation, because the lines below dereference the pointer and a
  // null would crash the whole run.
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->DisplayName, u"Custom");
  EXPECT_EQ(a->Category, u"Custom");
  EXPECT_EQ(a->DefaultWidth, 120);
  EXPECT_EQ(a->DefaultHeight, 60);
  EXPECT_TRUE(a->ToolkitType.empty());
  EXPECT_TRUE(a->Properties.empty() && a->Events.empty() && a->ColorSlots.empty());
  EXPECT_EQ(a->BindType, BIND_NONE);
  EXPECT_TRUE(static_cast<bool>(a->Create));
  EXPECT_EQ(a->ShownOnForm, 1);
  // Type names match by exact case, and a miss returns null, so callers have to check the result
  // before using it.
  EXPECT_EQ(LookupControlType(u"custom"), nullptr);
  // For an ordinary type the lookup hands back the very entry FindControlDef returns, so pointers
  // from either function can be compared.
  EXPECT_EQ(LookupControlType(u"Label"), FindControlDef(u"Label"));

  EXPECT_TRUE(IsComponentType(u"Timer"));
  EXPECT_TRUE(IsComponentType(u"PopupMenu"));
  EXPECT_TRUE(IsComponentType(u"Toaster"));
  // False covers visible controls, the Custom entry and unknown names alike, so it is no proof
  // that the type exists.
  EXPECT_FALSE(IsComponentType(u"Button"));
  EXPECT_FALSE(IsComponentType(u"Custom"));
  EXPECT_FALSE(IsComponentType(u"NoSuchControl"));
}

TEST(GeneratorTables, ItemsKindsAndItemEvents) {
  // Several types share one kind: ListTree and ReportViewer are both 4, and ComboBox through
  // AvatarGroup are all 5. Zero means no items kind, and it is also the answer for an empty name
  // or one in the wrong case, such as "combobox".
  const std::pair<std::u16string_view, int32_t> kinds[] = {
      {u"MenuBar", 1},        {u"Toolbar", 2},     {u"StatusBar", 3},   {u"ListTree", 4},
      {u"ReportViewer", 4},   {u"ComboBox", 5},    {u"SelectBar", 5},   {u"CheckedList", 5},
      {u"CheckedComboBox", 5}, {u"TokenBox", 5},   {u"AutoComplete", 5}, {u"AvatarGroup", 5},
      {u"TabControl", 6},     {u"IconPanel", 7},   {u"PopupMenu", 8},   {u"TabBar", 9},
      {u"DataGrid", 10},      {u"combobox", 0},    {u"Label", 0},       {u"", 0},
  };
  for (const auto& [type, kind] : kinds) EXPECT_EQ(ItemsKindOf(type), kind) << std::string(type.begin(), type.end());
  // Walks each kind in the table above plus zero. Kinds 1 and 8 are the menu kinds and default to
  // Command; 2, 3 and 7 default to Click; the others have no default item event. Sharing Click
  // does not mean sharing a signature: only kind 3 passes a click count to its handler.
  for (int32_t k = 0; k <= 10; ++k) {
    EXPECT_EQ(IsMenuItemsKind(k), k == 1 || k == 8) << k;
    const std::u16string want = (k == 1 || k == 8) ? u"Command" : (k == 2 || k == 3 || k == 7) ? u"Click" : u"";
    EXPECT_EQ(DefaultItemEvent(k), want) << k;
    EXPECT_EQ(ItemHandlerParams(k), k == 3 ? u"byval clicks as int32" : u"") << k;
  }
}

TEST(GeneratorTables, ListRoutines) {
  // The select bar's segments are items: the toolkit has no AddPanel for it.
  const std::u16string_view add[][2] = {
      {u"SelectBar", u"vxSelectBar_AddItem"},       {u"CheckedList", u"vxCheckedList_AddItem"},
      {u"CheckedComboBox", u"vxCheckedCombo_AddItem"}, {u"TokenBox", u"vxTokenBox_AddItem"},
      {u"AutoComplete", u"vxAutoComplete_AddItem"}, {u"AvatarGroup", u"vxAvatarGroup_AddItem"},
      {u"ComboBox", u"vxComboBox_AddItem"},         {u"Label", u"vxComboBox_AddItem"},
  };
  // Routine names can't be built from the type name: CheckedComboBox maps to
  // vxCheckedCombo_AddItem. A type without a row of its own, such as Label, gets the combo box
  // routine and not an empty string.
  for (const auto& row : add) EXPECT_EQ(ListAddItemApi(row[0]), row[1]);
  // The clearing routines are looked up separately from the adding ones because their names are
  // irregular too: TokenBox ends in ClearItems where the others end in Clear.
  const std::u16string_view clear[][2] = {
      {u"CheckedList", u"vxCheckedList_Clear"}, {u"CheckedComboBox", u"vxCheckedCombo_Clear"},
      {u"TokenBox", u"vxTokenBox_ClearItems"},  {u"AutoComplete", u"vxAutoComplete_Clear"},
      {u"ComboBox", u"vxComboBox_Clear"},       {u"SelectBar", u"vxComboBox_Clear"},
  };
  for (const auto& row : clear) EXPECT_EQ(ListClearApi(row[0]), row[1]);
  EXPECT_TRUE(ItemsTakeTextValue(u"CheckedList"));
  EXPECT_TRUE(ItemsTakeTextValue(u"CheckedComboBox"));
  EXPECT_TRUE(ItemsTakeTextValue(u"TokenBox"));
  // AutoComplete is the exception among these lists: its items take an integer value, not a text
  // one.
  EXPECT_FALSE(ItemsTakeTextValue(u"AutoComplete"));
  EXPECT_TRUE(ItemsTakeIntValue(u"AutoComplete"));
  EXPECT_FALSE(ItemsTakeIntValue(u"ComboBox"));
}

TEST(GeneratorTables, FormEventsAndParameterTypes) {
  // The order here is the index order FormEventName must keep, so an event inserted in the middle
  // shifts the index of those after it.
  const std::u16string_view names[] = {u"Load",  u"Close",   u"Resize",       u"KeyDown",        u"Paint",
                                       u"Destroy", u"ThemeChanged", u"MouseMove", u"ValidationError"};
  ASSERT_EQ(FormEventCount(), 9);
  for (int32_t i = 0; i < 9; ++i) {
    EXPECT_EQ(FormEventName(i), names[i]);
    EXPECT_TRUE(IsFormEvent(names[i]));
  }
  // Indexes just past either end give an empty string instead of reading outside the table.
  EXPECT_EQ(FormEventName(9), u"");
  EXPECT_EQ(FormEventName(-1), u"");
  EXPECT_FALSE(IsFormEvent(u"load"));
  EXPECT_EQ(FormEventParams(u"Load"), u"");
  EXPECT_EQ(FormEventParams(u"Close"), u"byref Cancel as boolean");
  EXPECT_EQ(FormEventParams(u"KeyDown"), u"byval keyCode as int32, byval mods as int32, byref Handled as boolean");
  EXPECT_EQ(FormEventParams(u"Paint"), u"byval pPaint as VX_PAINT ptr");
  EXPECT_EQ(FormEventParams(u"ValidationError"),
            u"byref Errors as VXBIND_ERRORS, byval Loading as boolean, byref Handled as boolean");
  // Click is not a form event, yet it gets the same empty text as Load, which is one without
  // parameters. Only IsFormEvent tells the two apart.
  EXPECT_EQ(FormEventParams(u"Click"), u"");

  // The trailing space is part of a token: "VXDATE " does not occur inside "VXDATETIME ", so the
  // two rows stay distinct. Tokens ending in an underscore are prefixes for a family of types, as
  // "VXBIND_" is for the VXBIND_ERRORS parameter of ValidationError.
  const std::u16string_view rows[][2] = {
      {u"VXDATE ", u"vxHost"},  {u"VXCOLUMNHEADER_PAINTINFO ", u"vxListTree"}, {u"SCP_", u"vxScrollPanel"},
      {u"VXBIND_", u"vxBind"},  {u"VXTIME ", u"vxHost"},                        {u"VXDATETIME ", u"vxHost"},
      {u"VX_REPORT ", u"vxReport"}, {u"VXPRINTJOB ", u"vxPrinter"},
  };
  ASSERT_EQ(ParamTypeCount(), 8);
  for (int32_t r = 0; r < 8; ++r) {
    EXPECT_EQ(ParamTypeToken(r), rows[r][0]);
    EXPECT_EQ(ParamTypeModule(r), rows[r][1]);
  }
  EXPECT_EQ(ParamTypeToken(8), u"");
  EXPECT_EQ(ParamTypeModule(-1), u"");
}

TEST(GeneratorTables, GridMaskAndBadgeConstants) {
  // Each row holds a column kind, its grid constant and the value type of its cells. An empty kind
  // counts as valid and means text; number and progress both hold Float values.
  const std::u16string_view cols[][3] = {
      {u"", u"VXDG_COL_TEXT", u"Text"},           {u"text", u"VXDG_COL_TEXT", u"Text"},
      {u"number", u"VXDG_COL_NUMBER", u"Float"},  {u"check", u"VXDG_COL_CHECK", u"Bool"},
      {u"combo", u"VXDG_COL_COMBO", u"Text"},     {u"date", u"VXDG_COL_DATE", u"Date"},
      {u"button", u"VXDG_COL_BUTTON", u"Text"},   {u"link", u"VXDG_COL_LINK", u"Text"},
      {u"progress", u"VXDG_COL_PROGRESS", u"Float"},
  };
  for (const auto& row : cols) {
    EXPECT_TRUE(IsGridColumnKind(row[0]));
    EXPECT_EQ(GridColumnConstant(row[0]), row[1]);
    EXPECT_EQ(ColumnValueType(row[0]), row[2]);
  }
  EXPECT_FALSE(IsGridColumnKind(u"Number"));
  // Unknown kinds quietly become text columns, so a misspelled kind shows up only through
  // IsGridColumnKind.
  EXPECT_EQ(GridColumnConstant(u"Number"), u"VXDG_COL_TEXT");
  EXPECT_EQ(ColumnValueType(u"slider"), u"Text");

  // Alignment, summary and mask names follow another rule than column kinds: empty text picks the
  // default constant, while an unknown or wrongly cased name gives an empty string the caller can
  // detect.
  EXPECT_EQ(GridAlignConstant(u""), u"VXDG_ALIGN_AUTO");
  EXPECT_EQ(GridAlignConstant(u"center"), u"VXDG_ALIGN_CENTER");
  EXPECT_EQ(GridAlignConstant(u"Left"), u"");
  EXPECT_EQ(SummaryConstant(u""), u"VXDG_SUM_NONE");
  EXPECT_EQ(SummaryConstant(u"avg"), u"VXDG_SUM_AVG");
  EXPECT_EQ(SummaryConstant(u"total"), u"");
  EXPECT_EQ(MaskKindConstant(u""), u"vxMask.VXMASK_FIXED");
  EXPECT_EQ(MaskKindConstant(u"fixed"), u"vxMask.VXMASK_FIXED");
  EXPECT_EQ(MaskKindConstant(u"regex"), u"vxMask.VXMASK_REGEX");
  EXPECT_EQ(MaskKindConstant(u"Regex"), u"");

  // Corner names ignore case, unlike most names in these tables. A name that is not recognized,
  // here one with a space in it, gives 0.
  EXPECT_EQ(BadgeCornerOf(u"BottomLeft"), 3);
  EXPECT_EQ(BadgeCornerOf(u"TOPLEFT"), 1);
  EXPECT_EQ(BadgeCornerOf(u"bottomright"), 2);
  EXPECT_EQ(BadgeCornerOf(u"top right"), 0);
  EXPECT_EQ(BadgeCornerConstant(u""), u"VXBADGE_TOP_RIGHT");
  EXPECT_EQ(BadgeCornerConstant(u"topLeft"), u"VXBADGE_TOP_LEFT");
  EXPECT_EQ(BadgeCornerConstant(u"bottomleft"), u"VXBADGE_BOTTOM_LEFT");
  EXPECT_TRUE(IsCircleOverlap(u"Circle"));
  EXPECT_FALSE(IsCircleOverlap(u"rect"));
}

TEST(GeneratorTables, IntegerTextsAndPairs) {
  // One leading minus and leading zeros are accepted; a plus sign, surrounding spaces, a decimal
  // point or a lone minus are not.
  for (std::u16string_view t : {u"0", u"42", u"-7", u"007"}) EXPECT_TRUE(IsIntegerText(t));
  for (std::u16string_view t : {u"-", u"+5", u"5-", u" 5", u"", u"1.5"}) EXPECT_FALSE(IsIntegerText(t));
  struct Case {
    std::u16string_view text;
    bool ok;
    int32_t x, y;
  };
  // Blank text is a valid pair of zeros. Otherwise exactly one comma is needed, with spaces
  // allowed around each number: "  -3 , 4 " gives -3 and 4, while "3" and "1,2,3" fail.
  const Case cases[] = {
      {u"", true, 0, 0},      {u"   ", true, 0, 0}, {u"  -3 , 4 ", true, -3, 4}, {u"3", false, 0, 0},
      {u"1,2,3", false, 0, 0}, {u"-,4", false, 0, 0}, {u"a,b", false, 0, 0},    {u"10,-20", true, 10, -20},
  };
  for (const Case& c : cases) {
    // Starting at 99 proves that the outputs are written even when parsing fails: for "a,b" the
    // call returns false and both values must still become 0.
    int32_t x = 99, y = 99;
    EXPECT_EQ(ParseIntPair(c.text, &x, &y), c.ok) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

// Sets only name and type and leaves the other fields at their defaults, so a test assigns just
// the fields its rule depends on.
FormControl Control(std::u16string_view name, std::u16string_view type) {
  FormControl c;
  c.name = name;
  c.type = type;
  return c;
}

TEST(GeneratorTables, BindingRules) {
  // The rules each kind of binding admits, by a control of that kind: a
  // two-way text all five, a one-way text its Format, a date Required and
  // the range, a number the range (one-way or not), a choice by position
  // Required only where it has a "nothing chosen" value, the rest none.
  struct Case {
    const char16_t* control;
    const char* admitted;  // R M X L F: Required Minimum Maximum MaxLength Format
  };
  const Case cases[] = {
      {u"TextBox", "RMXLF"}, {u"Label", "F"},        {u"DatePicker", "RMX"},   {u"NumericUpDown", "MX"},
      {u"Gauge", "MX"},      {u"ComboBox", "R"},     {u"ColorPicker", ""},     {u"CheckBox", ""},
      {u"TimePicker", ""},   {u"DateTimePicker", ""}, {u"Button", ""},
  };
  const std::pair<char, std::u16string_view> rules[] = {
      {'R', u"Required"}, {'M', u"Minimum"}, {'X', u"Maximum"}, {'L', u"MaxLength"}, {'F', u"Format"}};
  for (const Case& c : cases) {
    const ControlDef* def = FindControlDef(c.control);
    ASSERT_NE(def, nullptr);
    std::string admitted;
    // Letters are appended in the order of the rules array, so the expected strings must keep the
    // order R M X L F. For DatePicker the first three rules apply and the last two don't, giving
    // "RMX".
    for (const auto& [letter, rule] : rules)
      if (BindRuleApplies(def, rule)) admitted += letter;
    const std::u16string_view name = c.control;
    EXPECT_EQ(admitted, c.admitted) << std::string(name.begin(), name.end());
  }
  // A null definition admits no rule, so the result of a failed lookup can be passed straight in.
  EXPECT_FALSE(BindRuleApplies(nullptr, u"Required"));

  FormControl c = Control(u"t", u"TextBox");
  EXPECT_EQ(BindRulesOf(c), u"");
  c.max_length = 40;
  EXPECT_EQ(BindRulesOf(c), u"MaxLength");
  c.required = 1;
  c.maximum = u"9";
  c.format = u"x";
  // The names come out in a fixed order, not the order of assignment: the length was set first but
  // is listed third. Minimum was never set and is left out.
  EXPECT_EQ(BindRulesOf(c), u"Required Maximum MaxLength Format");

  FormControl slider = Control(u"s", u"Slider");
  // A slider takes a second binding only once its Mode is range, so the answer depends on the
  // control's properties and not just its type. Avatar needs no such setting.
  EXPECT_FALSE(SecondBindingApplies(slider));
  ValueList_Set(slider.props, u"Mode", u"range", 0);
  EXPECT_TRUE(SecondBindingApplies(slider));
  EXPECT_TRUE(SecondBindingApplies(Control(u"a", u"Avatar")));
  EXPECT_FALSE(SecondBindingApplies(Control(u"b", u"Button")));
  EXPECT_FALSE(SecondBindingApplies(Control(u"c", u"Custom")));
}

TEST(GeneratorTables, ListBindingsAndRecordNavigation) {
  FormControl grid = Control(u"grd", u"DataGrid");
  grid.items_source = u"rows";
  // Problems are reported one at a time, the missing element type before the missing column, and
  // the list does not count as bound until none is left.
  EXPECT_EQ(ItemsBindingProblem(grid), u"its list needs an ItemType, the type of its elements");
  grid.item_type = u"Customer";
  EXPECT_EQ(ItemsBindingProblem(grid), u"its list needs a column with a Field, the element field it shows");
  EXPECT_FALSE(IsListBound(grid));
  FormItem col;
  col.field = u"Name";
  grid.items.push_back(col);
  EXPECT_EQ(ItemsBindingProblem(grid), u"");
  EXPECT_TRUE(IsListBound(grid));
  // No problem is not the same as bound: a list without a source has nothing to complain about,
  // but IsListBound is still false.
  EXPECT_EQ(ItemsBindingProblem(Control(u"t", u"ListTree")), u"");
  EXPECT_FALSE(IsListBound(Control(u"t", u"ListTree")));

  FormControl combo = Control(u"cbo", u"ComboBox");
  // The combo box gets its list through items_field where the grid used items_source, and it needs
  // a display field instead of a column.
  combo.items_field = u"Countries";
  combo.item_type = u"Country";
  EXPECT_EQ(ItemsBindingProblem(combo), u"its list needs a DisplayField, the text each item shows");
  combo.display_field = u"Name";
  EXPECT_TRUE(IsListBound(combo));
  // A bound list alone does not make a lookup; here the combo box becomes one after it gets a
  // value field and a binding of its own.
  EXPECT_FALSE(IsLookupCombo(combo));
  combo.value_field = u"Code";
  combo.bind = u"CountryCode";
  EXPECT_TRUE(IsLookupCombo(combo));
  EXPECT_EQ(DataSourceKindOf(combo), u"items");
  EXPECT_EQ(DataSourceKindOf(Control(u"x", u"NoSuch")), u"");

  FormDoc form;
  FormControl nav = Control(u"nav", u"Navigator");
  nav.items_source = u"Customers";
  // Written in capitals on purpose: the followed control is found by name without regard to case,
  // although event names must match exactly.
  nav.follows = u"LSTCUSTOMERS";
  FormControl list = Control(u"lstCustomers", u"ListTree");
  list.items_source = u"Customers";
  list.item_type = u"Customer";
  list.items.push_back(col);
  // The vector holds copies, so later changes have to go through form.controls. The order gives
  // the indexes expected below: button 0, navigator 1, list 2.
  form.controls = {Control(u"btn", u"Button"), nav, list};
  EXPECT_EQ(FindRecordNavigator(form), -1);  // no data type yet
  EXPECT_FALSE(IsNavigationEvent(form, form.controls[1], u"Navigate"));
  form.data_type = u"Customer";
  EXPECT_TRUE(IsRecordNavigator(form.controls[1]));
  EXPECT_EQ(FindRecordNavigator(form), 1);
  EXPECT_EQ(FindFollowedList(form), 2);
  EXPECT_TRUE(IsNavigationEvent(form, form.controls[1], u"Navigate"));
  EXPECT_FALSE(IsNavigationEvent(form, form.controls[1], u"navigate"));
  // The followed list's own selection event counts as navigation as well, since it also moves the
  // current record.
  EXPECT_TRUE(IsNavigationEvent(form, form.controls[2], u"SelChange"));
  EXPECT_FALSE(IsNavigationEvent(form, form.controls[2], u"CurrentCellChanged"));
  EXPECT_FALSE(IsNavigationEvent(form, form.controls[0], u"Click"));

  // A followed grid reports its current cell instead.
  form.controls[2] = grid;
  // The copied grid is still named "grd", so it has to take over the list's name or the navigator
  // would no longer find it.
  form.controls[2].name = u"lstCustomers";
  EXPECT_TRUE(IsNavigationEvent(form, form.controls[2], u"CurrentCellChanged"));
  EXPECT_FALSE(IsNavigationEvent(form, form.controls[2], u"SelChange"));
  // A followed list whose binding is incomplete is not followed.
  form.controls[2].items.clear();
  EXPECT_EQ(FindFollowedList(form), -1);
  form.controls[1].follows.clear();
  EXPECT_EQ(FindFollowedList(form), -1);
}

}  // namespace formfile_tables_test
}  // namespace vx
