// Which rows the inspector builds for a form or a selection, in which order,
// and the values it shows, worked out from the form document alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "design/formdesigner/properties_model.h"
#include "design/formfile/formdoc.h"
#include "tests/design/formgen/form_fixtures.h"

namespace vx {
namespace properties_model_test {

using Names = std::vector<std::u16string>;

// The keys keep the order of Rows, so a test that compares the joined keys checks the order of the
// rows as well as their presence.
std::vector<std::u16string> Keys(const InspectorRowSet& set) {
  std::vector<std::u16string> keys;
  for (const auto& r : set.Rows) keys.push_back(r.Key);
  return keys;
}

// A linear search that returns the first row with the key, or null when there is none. The result
// points into set.Rows, so the set must stay alive and unchanged while it is used: call this on a
// named set, not on a temporary that dies at the end of the statement.
const InspectorRowPlan* RowOf(const InspectorRowSet& set, std::u16string_view key) {
  for (const auto& r : set.Rows)
    if (r.Key == key) return &r;
  return nullptr;
}

// A temporary set is fine here, because the pointer is compared with null while the set still
// exists and is not handed on.
bool Has(const InspectorRowSet& set, std::u16string_view key) { return RowOf(set, key) != nullptr; }

// Puts one space between keys and none at either end: {"@X", "@Y"} gives "@X @Y", and an empty
// list gives an empty string. One string makes a wrong order easy to read in a failure message.
std::string Join(const std::vector<std::u16string>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "" : " ") + U8(k);
  return out;
}

// The tests below rely on this order as well as on the names: controls[0] is Button1 and
// controls[1] is Label1. Add new controls at the end, and expect the choice lists that name
// controls, such as those for @AttachTo, to change with them.
FormDoc SampleForm() {
  FormDoc f;
  InitFormDoc(f);
  f.controls.push_back(Control(u"Button1", u"Button"));
  f.controls.push_back(Control(u"Label1", u"Label"));
  f.controls.push_back(Control(u"Timer1", u"Timer"));
  f.controls.push_back(Control(u"mnuPop", u"PopupMenu"));
  f.controls.push_back(Control(u"Custom1", u"Custom"));
  f.controls.push_back(Control(u"Badge1", u"Badge"));
  f.controls.push_back(Control(u"List1", u"ListTree"));
  return f;
}

// An empty selection asks for the rows of the form itself: sixteen "@" rows, then the events,
// whose keys start with "E:". The whole string is compared, so a row that is added, dropped or
// moved fails the test.
TEST(InspectorRows, FormRowsThenTheNineFormEvents) {
  const FormDoc f = SampleForm();
  const InspectorRowSet set = InspectorRowsFor(f, {}, {});
  EXPECT_EQ(Join(Keys(set)),
            "@Caption @FormW @FormH @Translate @StartPosition @WindowState @Resizable @MinWidth @MinHeight "
            "@MaxWidth @MaxHeight @AlwaysOnTop @Icon @FormCtx @DataType @DataModule E:Load E:Close E:Resize "
            "E:KeyDown E:Paint E:Destroy E:ThemeChanged E:MouseMove E:ValidationError");
  EXPECT_EQ(RowOf(set, u"@Translate")->Picker, RowPicker::Languages);
  EXPECT_EQ(RowOf(set, u"@Icon")->Picker, RowPicker::Resource);
  // The leading comma makes the first choice an empty one, which stands for a form that does not
  // store the setting; it differs from a stored false.
  EXPECT_EQ(RowOf(set, u"@Resizable")->Choices, u",true,false");
  // Of the seven sample controls only the PopupMenu is offered, after an empty choice for no menu.
  EXPECT_EQ(RowOf(set, u"@FormCtx")->Choices, u",mnuPop");
  EXPECT_EQ(RowOf(set, u"E:Load")->Picker, RowPicker::OpenCode);
  // A form that stores neither shows the defaults; 0 shows as nothing.
  EXPECT_EQ(InspectorValueOf(f, {}, u"@StartPosition"), u"Default");
  EXPECT_EQ(InspectorValueOf(f, {}, u"@WindowState"), u"Normal");
  EXPECT_EQ(InspectorValueOf(f, {}, u"@MinWidth"), u"");
  // The sample form sets no size, so this is the width a fresh FormDoc starts with.
  EXPECT_EQ(InspectorValueOf(f, {}, u"@FormW"), u"400");
}

TEST(InspectorRows, OneButtonInTheCatalogueOrderWithTheSizesMoved) {
  const InspectorRowSet set = InspectorRowsFor(SampleForm(), {u"Button1"}, {});
  EXPECT_EQ(Join(Keys(set)),
            "@Name @Colors @X @Y @W @H @AL @AT @AR @AB @Dock Enabled Visible @Ctx "
            "Text TextAlign AutoSize Default Cancel CornerCurvature TooltipText GlyphLeft GlyphRight GlyphFont Font "
            "ImageLeft ImageRight IconSize HoverTime AutoPopTime ReshowTime Padding IconGap FocusRing BorderWidth "
            "E:Click E:Paint E:Tooltip E:Message E:MouseMove");  // the catalogue's Button events
  // A row is looked up by its key, the property name, while the inspector shows the caption. The
  // two differ here, as they do for IconSize and IconGap below, so code that finds rows must not
  // go by the caption.
  const InspectorRowPlan* glyphSize = RowOf(set, u"GlyphFont");
  EXPECT_EQ(glyphSize->Caption, u"GlyphSize");
  EXPECT_EQ(glyphSize->Kind, kRowCombo);
  EXPECT_TRUE(glyphSize->GlyphSizeChoice);
  // There is no empty choice in this list: an unset size appears as Normal, and GlyphSizeShown and
  // GlyphSizeStored translate between the stored and the shown text.
  EXPECT_EQ(glyphSize->Choices, u"Normal,Large,16,20,24,28,32,40,48,64");
  EXPECT_EQ(RowOf(set, u"IconSize")->Caption, u"ImageSize");
  EXPECT_EQ(RowOf(set, u"IconGap")->Caption, u"TextGap");
  EXPECT_EQ(RowOf(set, u"GlyphLeft")->Picker, RowPicker::Glyph);
  EXPECT_EQ(RowOf(set, u"ImageLeft")->Picker, RowPicker::Resource);
  EXPECT_EQ(RowOf(set, u"TextAlign")->Choices, u"Left,Center,Right");
  EXPECT_EQ(RowOf(set, u"Font")->Choices, u",UI,UI_SMALL,UI_BOLD,UI_LARGE,MONO");
  EXPECT_TRUE(set.HasFileProperty);
  // The anchors share one line, titled L, T, R, B.
  const char16_t* titles[] = {u"L", u"T", u"R", u"B"};
  const char16_t* keys[] = {u"@AL", u"@AT", u"@AR", u"@AB"};
  for (int i = 0; i < 4; ++i) {
    const InspectorRowPlan* r = RowOf(set, keys[i]);
    EXPECT_EQ(r->CheckTitle, titles[i]);
    // Joined is 0 for the row that begins the line and 1 for the three that continue it. The rows
    // must therefore stay next to each other and in this order.
    EXPECT_EQ(r->Joined, i > 0 ? 1 : 0);
  }
  EXPECT_EQ(RowOf(set, u"@AL")->Caption, u"Anchors (L,T,R,B)");
}

// A row survives a mixed selection when it makes sense for the whole of it, so these cases pair
// controls with different sets of rows and check what drops out.
TEST(InspectorRows, WhatTheSelectionLeavesOut) {
  const FormDoc f = SampleForm();
  // A component: position, Enabled, its property and event only.
  EXPECT_EQ(Join(Keys(InspectorRowsFor(f, {u"Timer1"}, {}))), "@Name @X @Y Enabled Interval E:Tick");
  // Two controls: no name, position, size or events; only shared properties.
  const InspectorRowSet two = InspectorRowsFor(f, {u"Button1", u"Label1"}, {});
  // The button has TextAlign when it is selected alone, but the pair loses it, while Text, listed
  // below, stays. The name, position, size, event and colour rows go whatever the two types have
  // in common.
  for (const char16_t* gone : {u"@Name", u"@X", u"@W", u"E:Click", u"@Colors", u"TextAlign"})
    EXPECT_FALSE(Has(two, gone)) << U8(gone);
  for (const char16_t* kept : {u"@AL", u"@Dock", u"Enabled", u"Visible", u"@Ctx", u"Text"})
    EXPECT_TRUE(Has(two, kept)) << U8(kept);
  // A button and a component: Enabled stays, the layout rows go.
  const InspectorRowSet withTimer = InspectorRowsFor(f, {u"Button1", u"Timer1"}, {});
  // Enabled is in the row list of the button and in that of the timer shown above; Visible and the
  // layout rows are missing from the timer's list, so the pair loses them.
  EXPECT_TRUE(Has(withTimer, u"Enabled"));
  for (const char16_t* gone : {u"@AL", u"@Dock", u"Visible", u"@Ctx"}) EXPECT_FALSE(Has(withTimer, gone)) << U8(gone);
  // A custom control: no Enabled or Visible, its type and module last.
  EXPECT_EQ(Join(Keys(InspectorRowsFor(f, {u"Custom1"}, {}))),
            "@Name @X @Y @W @H @AL @AT @AR @AB @Dock @Ctx @CType @CModule");
  // A primary name that names nothing: no rows at all.
  EXPECT_TRUE(InspectorRowsFor(f, {u"Nobody", u"Button1"}, {}).Rows.empty());
}

TEST(InspectorRows, BadgeTargetsAndListBindings) {
  // The second badge shows that badges are left out as targets in general, not just the selected
  // one.
  FormDoc f = SampleForm();
  f.controls.push_back(Control(u"Badge2", u"Badge"));
  const InspectorRowSet badge = InspectorRowsFor(f, {u"Badge1"}, {});
  // The timer, the popup menu and both badges are missing from the choices. The empty first choice
  // means no target.
  EXPECT_EQ(RowOf(badge, u"@AttachTo")->Choices, u",Button1,Label1,Custom1,List1");
  // The sample badge stores neither a corner nor an overlap, so these two values are the defaults
  // the inspector shows.
  EXPECT_EQ(InspectorValueOf(f, {u"Badge1"}, u"@AttachCorner"), u"TopRight");
  EXPECT_EQ(InspectorValueOf(f, {u"Badge1"}, u"@AttachOverlap"), u"Rect");

  // A list tree: its list fields, with the field picker only when fields can be listed.
  const InspectorRowSet plain = InspectorRowsFor(f, {u"List1"}, {});
  EXPECT_TRUE(Has(plain, u"@ItemsField"));
  EXPECT_TRUE(Has(plain, u"@Check"));
  EXPECT_FALSE(Has(plain, u"@Display"));
  EXPECT_EQ(RowOf(plain, u"@ItemsField")->Picker, RowPicker::None);
  // The first flag tells that fields can be listed. It changes the picker of the row, not whether
  // the row is there.
  const InspectorRowSet offered = InspectorRowsFor(f, {u"List1"}, {true, false});
  EXPECT_EQ(RowOf(offered, u"@ItemsField")->Picker, RowPicker::Field);
}

// The rows depend on the state of a control as well as on its type: a property value can add a
// row, and so can a binding.
TEST(InspectorRows, SecondBindingAndRulesFollowTheControl) {
  FormDoc f;
  InitFormDoc(f);
  f.controls.push_back(Control(u"Slider1", u"Slider"));
  EXPECT_TRUE(Has(InspectorRowsFor(f, {u"Slider1"}, {}), u"@Bind"));
  EXPECT_FALSE(Has(InspectorRowsFor(f, {u"Slider1"}, {}), u"@Bind2"));
  // The key is taken before the change so that it can be compared afterwards. It has to differ
  // whenever the rows do, or rows kept under the old key would be taken for current ones.
  const std::u16string before = InspectorKeyOf(f, {u"Slider1"});
  ValueList_Set(f.controls[0].props, u"Mode", u"Range", 0);
  const InspectorRowSet range = InspectorRowsFor(f, {u"Slider1"}, {});
  ASSERT_TRUE(Has(range, u"@Bind2"));
  EXPECT_EQ(RowOf(range, u"@Bind2")->Caption, u"BindUpper");
  EXPECT_NE(InspectorKeyOf(f, {u"Slider1"}), before);

  f.controls.push_back(Control(u"Text1", u"TextBox"));
  EXPECT_FALSE(Has(InspectorRowsFor(f, {u"Text1"}, {}), u"@Req"));
  // A binding that is not empty is what brings the rule rows; the same text box had no @Req row
  // one line earlier.
  f.controls[1].bind = u"Name";
  const InspectorRowSet bound = InspectorRowsFor(f, {u"Text1"}, {});
  for (const char16_t* rule : {u"@Req", u"@Min", u"@Max", u"@MaxLen", u"@Fmt"}) EXPECT_TRUE(Has(bound, rule)) << U8(rule);
  // The number counts the selected names, so Ghost is included although no control has that name.
  // The rest describes the primary control: its type, and "+b" because it is bound.
  EXPECT_EQ(InspectorKeyOf(f, {u"Text1", u"Ghost"}), u"n2|TextBox+b");
}

TEST(InspectorValues, ControlKeysAndCommonValues) {
  FormDoc f = SampleForm();
  f.controls[0].x = 12;
  // Anchors are bits: 1 left, 2 top, 4 right, 8 bottom. The value here is 9, so @AL and @AB read
  // true and @AT reads false.
  f.controls[0].anchor = 1 | 8;
  f.controls[0].dock = 5;
  ValueList_Set(f.controls[0].events, u"Click", u"Button1_Click", 0);
  ValueList_Set(f.events, u"Load", u"Form_Load", 0);
  // The selection says "button1" and the control is called Button1: control names are matched
  // without regard to case.
  EXPECT_EQ(InspectorValueOf(f, {u"button1"}, u"@X"), u"12");
  EXPECT_EQ(InspectorValueOf(f, {u"Button1"}, u"@AL"), u"true");
  EXPECT_EQ(InspectorValueOf(f, {u"Button1"}, u"@AT"), u"false");
  EXPECT_EQ(InspectorValueOf(f, {u"Button1"}, u"@AB"), u"true");
  EXPECT_EQ(InspectorValueOf(f, {u"Button1"}, u"@Dock"), u"fill");
  // Enabled is not stored for this button, so the value shown is its default.
  EXPECT_EQ(InspectorValueOf(f, {u"Button1"}, u"Enabled"), u"true");
  EXPECT_EQ(InspectorValueOf(f, {u"Button1"}, u"E:Click"), u"Button1_Click");
  EXPECT_EQ(InspectorValueOf(f, {}, u"E:Load"), u"Form_Load");
  EXPECT_EQ(InspectorValueOf(f, {u"Button1"}, u"TextAlign"), u"Center");  // the catalogue default
  // Form keys answer whatever is selected.
  EXPECT_EQ(InspectorValueOf(f, {u"Button1"}, u"@FormH"), u"300");
  // Several controls: a common value, else nothing.
  ValueList_Set(f.controls[1].props, u"Text", u"Hello", 0);
  ValueList_Set(f.controls[0].props, u"Text", u"Hello", 0);
  // Ghost names no control and is passed over; it does not spoil the value the two real controls
  // share.
  EXPECT_EQ(InspectorValueOf(f, {u"Button1", u"Ghost", u"Label1"}, u"Text"), u"Hello");
  ValueList_Set(f.controls[1].props, u"Text", u"Bye", 0);
  // Differing values show as an empty text, so this result alone does not tell a mixed selection
  // from an empty property.
  EXPECT_EQ(InspectorValueOf(f, {u"Button1", u"Label1"}, u"Text"), u"");
}

TEST(InspectorText, ChoiceListsSummariesAndGlyphSizes) {
  // Each entry is cut at its "=", and an entry without one is taken whole.
  EXPECT_EQ(EnumChoiceNames(u"A=X,B=Y"), u"A,B");
  EXPECT_EQ(EnumChoiceNames(u"A,B=Y"), u"A,B");
  // An empty entry at the start vanishes, but one between two names is kept, so the positions
  // after the first name still match the map.
  EXPECT_EQ(EnumChoiceNames(u",A=1,,B=2"), u"A,,B");
  FormControl c = Control(u"Label1", u"Label");
  EXPECT_EQ(ColorsSummaryText(c), u"Theme");
  c.style = u"Accent";
  EXPECT_EQ(ColorsSummaryText(c), u"Accent");
  ValueList_Set(c.colors, u"BackColor", u"#112233", 0);
  ValueList_Set(c.colors, u"TextColor", u"#445566", 0);
  // The number counts the colour entries alone; the style is named in front of it and not counted.
  EXPECT_EQ(ColorsSummaryText(c), u"Accent + 2 colors");
  c.style.clear();
  EXPECT_EQ(ColorsSummaryText(c), u"2 colors");
  // The two functions undo each other: an empty text is Normal, GLYPH_LARGE is Large, and a plain
  // number stays as it is in both directions.
  EXPECT_EQ(GlyphSizeShown(u""), u"Normal");
  EXPECT_EQ(GlyphSizeShown(u"GLYPH_LARGE"), u"Large");
  EXPECT_EQ(GlyphSizeShown(u"24"), u"24");
  EXPECT_EQ(GlyphSizeStored(u"Normal"), u"");
  EXPECT_EQ(GlyphSizeStored(u"Large"), u"GLYPH_LARGE");
  EXPECT_EQ(GlyphSizeStored(u"32"), u"32");
  FormDoc f = SampleForm();
  f.controls[0].parent = u"Panel9";
  // The key lists each control as name<parent>. The first entry has 15 characters and the second
  // 8, hence 23. Panel9 is not a control of this form, so the parent's name is used as stored,
  // without a lookup.
  EXPECT_EQ(TreeKeyOf(f).substr(0, 23), u"Button1<Panel9>Label1<>");
  // List1 is the one control of the sample that can act as a list source; the choice before it is
  // empty.
  EXPECT_EQ(ListSourceControls(f), u",List1");
}

}  // namespace properties_model_test
}  // namespace vx
