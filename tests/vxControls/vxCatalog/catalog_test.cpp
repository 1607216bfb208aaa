// The catalogue's records: its counts, order and lookups, the invariants
// its readers rely on, and the rules by which readers use the records.
#include "vxControls/vxCatalog/vxCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "vxControls/vxCatalog/vxCatalogData.h"

namespace catalog_test {

// Checks the control catalogue against fixed counts, names and words, so a changed row shows up
// here as a failed number or lookup. Controls are reached by index or by display name, and their
// properties, events and colour slots by further lookups on the record that comes back. Some tests
// walk the whole catalogue to prove rules that hold for each record, while others pin single
// records or run the helpers that order properties, move colours and decide on a second binding.
// The word and bind-type tables are read directly and compared with what the controls declare. The
// tests share nothing but the catalogue itself, which they don't change.
TEST(Catalog, FirstCountBuildsItAndLaterLookupsReturnTheSameRecords) {
  // Runs first in its process under ctest, so this is the very first call.
  EXPECT_EQ(ControlDefCount(), 57);
  // The pointer is kept to compare addresses later: the lookup by name and a repeated lookup by
  // index must both give this same record, not an equal copy.
  const ControlDef* label = ControlDefAt(0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->DisplayName, u"Label");
  EXPECT_EQ(FindControlDef(u"Label"), label);
  EXPECT_EQ(ControlDefCount(), 57);
  EXPECT_EQ(ControlDefAt(0), label);
}

TEST(Catalog, CountsOfTheTables) {
  int32_t props = 0, events = 0, slots = 0, withColors = 0, bound = 0;
  int32_t creates = 0, getColors = 0, themeColors = 0, sets = 0, gets = 0, fonts = 0;
  std::map<std::u16string, int32_t> types;
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* c = ControlDefAt(i);
    props += static_cast<int32_t>(c->Properties.size());
    events += static_cast<int32_t>(c->Events.size());
    slots += static_cast<int32_t>(c->ColorSlots.size());
    ++creates;
    // A control with a colour record counts once for each of three tallies, because it brings a
    // get-colours and a theme-colours function along with the record.
    if (!c->ColorRecordType.empty()) ++withColors, ++getColors, ++themeColors;
    if (c->BindType != BIND_NONE) ++bound;
    for (const PropertyDef& p : c->Properties) {
      ++types[std::u16string(PropTypeName(p.Type))];
      // Fonts are tallied apart from the other setters, so the two add up to the properties: 714 +
      // 62 = 776.
      if (p.Type == PROP_FONT) ++fonts;
      else ++sets;
      // Lists and fonts are left out even when they name a getter, and so is a property whose
      // GetApi is empty. That is why gets (615) is lower than sets (714).
      if (p.Type != PROP_FONT && p.Type != PROP_LIST && !p.GetApi.empty()) ++gets;
    }
  }
  EXPECT_EQ(props, 776);
  EXPECT_EQ(events, 327);
  EXPECT_EQ(slots, 638);
  EXPECT_EQ(withColors, 45);
  EXPECT_EQ(bound, 27);
  EXPECT_EQ(creates, 57);
  EXPECT_EQ(sets, 714);
  EXPECT_EQ(gets, 615);
  EXPECT_EQ(fonts, 62);
  // The sum is 57 + 45 + 45 + 714 + 615 + 62 = 1538. A control added to the catalogue changes
  // several of these numbers at once.
  EXPECT_EQ(creates + getColors + themeColors + sets + gets + fonts, 1538);
  const std::map<std::u16string, int32_t> want = {
      {u"int", 219}, {u"bool", 152}, {u"enum", 100}, {u"text", 89}, {u"list", 88},
      {u"font", 62}, {u"float", 26}, {u"color", 24}, {u"glyph", 11}, {u"file", 5}};
  // The per-type counts add up to the same 776 properties, so a property that changes type fails
  // here even though the total stays the same.
  EXPECT_EQ(types, want);
}

TEST(Catalog, OrderAndExactLookups) {
  // The position in this array is the control's index, so inserting a control in the middle shifts
  // each later index.
  const char16_t* order[] = {
      u"Label", u"Button", u"CheckBox", u"OptionButton", u"Toggle", u"TextBox", u"NumericUpDown",
      u"Slider", u"ComboBox", u"DatePicker", u"Calendar", u"TimePicker", u"DateTimePicker",
      u"TimePanel", u"ProgressBar", u"Spinner", u"ColorPicker", u"Picture", u"Panel", u"GroupBox",
      u"TabControl", u"ScrollPanel", u"Splitter", u"ListTree", u"DataGrid", u"SelectBar",
      u"Navigator", u"TabBar", u"ColumnHeader", u"MenuBar", u"Toolbar", u"IconPanel",
      u"StatusBar", u"VScrollBar", u"HScrollBar", u"Chart", u"CodeEdit", u"Timer", u"PopupMenu",
      u"InfoBar", u"Toaster", u"CheckedList", u"CheckedComboBox", u"TokenBox", u"AutoComplete",
      u"PrintPreview", u"ReportViewer", u"Rating", u"Badge", u"Avatar", u"AvatarGroup", u"Chip",
      u"ChipGroup", u"Barcode", u"MaskEdit", u"Gauge", u"Sparkline"};
  // The array takes its size from its initialiser while the loop below runs to a literal 57.
  // Stopping here on a mismatch keeps the loop from reading past the end.
  ASSERT_EQ(std::size(order), 57u);
  for (int32_t i = 0; i < 57; ++i) {
    ASSERT_NE(ControlDefAt(i), nullptr);
    EXPECT_EQ(ControlDefAt(i)->DisplayName, order[i]) << i;
    EXPECT_EQ(FindControlDef(order[i]), ControlDefAt(i));
  }
  EXPECT_EQ(ControlDefAt(56)->DisplayName, u"Sparkline");
  // The last valid index is 56. One past it and a negative index both give null, so a caller can
  // probe an index without checking the range first.
  EXPECT_EQ(ControlDefAt(57), nullptr);
  EXPECT_EQ(ControlDefAt(-1), nullptr);
  // Names match by exact case, and an unknown or empty name gives null rather than some default
  // control.
  EXPECT_EQ(FindControlDef(u"label"), nullptr);
  EXPECT_EQ(FindControlDef(u"Custom"), nullptr);
  EXPECT_EQ(FindControlDef(u""), nullptr);
  // The toolkit type can't be built by putting "vx" before the display name: PopupMenu is
  // vxContextMenu. Code that needs the type must read it from the record.
  EXPECT_EQ(FindControlDef(u"PopupMenu")->ToolkitType, u"vxContextMenu");
  EXPECT_EQ(FindControlDef(u"Toaster")->ToolkitType, u"vxToast");
  EXPECT_EQ(FindControlDef(u"CheckedComboBox")->ToolkitType, u"vxCheckedCombo");

  // The lookups accept a null control, so the result of a failed FindControlDef can be passed
  // straight on. Record lookups then give null and slot lookups give -1.
  EXPECT_EQ(FindPropertyDef(nullptr, u"Text"), nullptr);
  EXPECT_EQ(FindEventDef(nullptr, u"Click"), nullptr);
  EXPECT_EQ(FindColorSlot(nullptr, u"TextColor"), -1);
  EXPECT_EQ(FindColorSlotByRole(nullptr, u"", u"Text", u"Normal"), -1);
  const ControlDef* label = FindControlDef(u"Label");
  EXPECT_EQ(FindPropertyDef(label, u"text"), nullptr);
  // A label starts without text, and a left-out Text keeps it so.
  EXPECT_EQ(FindPropertyDef(label, u"Text")->Default, u"");
  const PropertyDef* align = FindPropertyDef(label, u"Align");
  ASSERT_NE(align, nullptr);
  EXPECT_EQ(align->EnumMap, u"Left=LBL_ALIGN_LEFT,Center=LBL_ALIGN_CENTER,Right=LBL_ALIGN_RIGHT");
  EXPECT_EQ(align->Default, u"Left");
  // Slot 0 is a real slot, so a caller must test for -1 or below zero, not for zero.
  EXPECT_EQ(FindColorSlotByRole(label, u"", u"Text", u"Normal"), 0);
  // Empty texts are compared like any others and don't act as wildcards; otherwise this would find
  // the first slot.
  EXPECT_EQ(FindColorSlotByRole(label, u"", u"", u""), -1);
  const ControlDef* check = FindControlDef(u"CheckBox");
  // The state, part and condition lead to the same slot as the property name does. The check after
  // this one rules out that both lookups failed and merely agree on -1.
  EXPECT_EQ(FindColorSlotByRole(check, u"Checked", u"Box", u"Hot"),
            FindColorSlot(check, u"BoxColorCheckedHot"));
  EXPECT_GE(FindColorSlot(check, u"BoxColorCheckedHot"), 0);
}

TEST(Catalog, RecordsOfOneEntry) {
  const ControlDef* label = FindControlDef(u"Label");
  EXPECT_EQ(label->ToolkitType, u"vxLabel");
  EXPECT_EQ(label->Category, u"Common");
  EXPECT_EQ(label->DefaultWidth, 100);
  EXPECT_EQ(label->DefaultHeight, 24);
  EXPECT_EQ(label->DefaultEvent, u"Click");
  EXPECT_EQ(label->ColorRecordType, u"VXLABEL_COLORS");
  EXPECT_EQ(label->GetColorsApi, u"vxLabel_GetColors");
  EXPECT_EQ(label->ThemeColorsApi, u"vxLabel_ThemeColors");
  EXPECT_EQ(label->BindType, BIND_TEXT);
  // A label has a bind setter but no getter, so data flows into it and can't be read back.
  // BindOneWay must then be 1, a rule checked for all controls in InvariantsOfTheData.
  EXPECT_EQ(label->BindGetter, u"");
  EXPECT_EQ(label->BindSetter, u"vxLabel_SetText");
  EXPECT_EQ(label->BindOneWay, 1);
  const EventDef* link = FindEventDef(label, u"LinkClick");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->SetterApi, u"vxLabel_SetLinkClickCallback");
  EXPECT_EQ(link->CallbackType, u"LBL_LinkClickFunc");
  // The three texts have to agree. The handler's parameters are the signature without the widget
  // and id, plus the result variable Handled, and CallArgs lists those same names in the same
  // order.
  EXPECT_EQ(link->Signature,
            u"byval hLabel as VX_WIDGET ptr, byval id as int32, byval nLink as int32, byref url as ustring");
  EXPECT_EQ(link->HandlerParams, u"byval nLink as int32, byref url as ustring, byref Handled as boolean");
  EXPECT_EQ(link->CallArgs, u"nLink, url, Handled");
  EXPECT_EQ(link->ResultType, u"boolean");
  EXPECT_EQ(link->ResultVar, u"Handled");

  const EventDef* paint = FindEventDef(FindControlDef(u"ListTree"), u"Paint");
  EXPECT_EQ(paint->DefaultCall, u"vxListTree_PaintRowDefault");
  const EventDef* closing = FindEventDef(FindControlDef(u"InfoBar"), u"Closing");
  // An event with a result can state the value that result starts from; here it is the text
  // "true", not a boolean.
  EXPECT_EQ(closing->ResultDefault, u"true");
  EXPECT_EQ(FindEventDef(FindControlDef(u"Navigator"), u"Navigate")->CallArgs, u"action, target, Allow");
  // An event that hands nothing to its handler has empty call arguments.
  EXPECT_EQ(FindEventDef(label, u"Click")->CallArgs, u"");
  EXPECT_EQ(FindEventDef(label, u"MouseMove")->CallArgs, u"x, y, buttons, mods");
  const EventDef* cpPaint = FindEventDef(FindControlDef(u"ColorPicker"), u"Paint");
  // An argument may be a whole expression, here a pointer cast, so CallArgs can't be treated as a
  // plain list of names or split into identifiers.
  EXPECT_EQ(cpPaint->CallArgs, u"cast( VXCOLORPICKER_PAINTINFO ptr, p )");

  const ControlDef* combo = FindControlDef(u"ComboBox");
  // The text for "no value" equals the default of SelectedIndex below, so an empty binding and an
  // untouched combo box mean the same state.
  EXPECT_EQ(combo->NoValueText, u"-1");
  EXPECT_EQ(combo->DataSourceKind, u"items");
  EXPECT_EQ(FindPropertyDef(combo, u"SelectedIndex")->Default, u"-1");
  const ControlDef* slider = FindControlDef(u"Slider");
  EXPECT_EQ(slider->Bind2Getter, u"vxSlider_GetUpperValue");
  EXPECT_EQ(slider->Bind2Label, u"BindUpper");
  // The form is Property=Value. SecondBindingOffered reads it, and a slider offers its upper value
  // for binding when Mode is Range.
  EXPECT_EQ(slider->Bind2Condition, u"Mode=Range");
  EXPECT_EQ(FindControlDef(u"InfoBar")->AttachLayoutApi, u"vxInfoBar_AttachLayout");
  EXPECT_EQ(FindControlDef(u"DataGrid")->DataSourceKind, u"grid");
  EXPECT_EQ(FindControlDef(u"Navigator")->DataSourceKind, u"records");
  EXPECT_EQ(FindControlDef(u"ReportViewer")->DataSourceKind, u"report");
  // These two properties are the ones counted as not live in InvariantsOfTheData, and
  // PropertyApplyOrder leaves such a property out.
  EXPECT_EQ(FindPropertyDef(FindControlDef(u"ProgressBar"), u"Mode")->ApplyOnSurface, 0);
  EXPECT_EQ(FindPropertyDef(FindControlDef(u"Spinner"), u"Running")->ApplyOnSurface, 0);
  const PropertyDef* curv = FindPropertyDef(FindControlDef(u"Button"), u"CornerCurvature");
  // ShapeKey names another property, so the curvature is tied to CornerRadius instead of standing
  // alone.
  EXPECT_EQ(curv->ShapeKey, u"CornerRadius");
  EXPECT_EQ(curv->ShapeKind, 2);
}

TEST(Catalog, InvariantsOfTheData) {
  int32_t notLive = 0, notListed = 0, unlistedColors = 0;
  std::set<std::u16string> names;
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* c = ControlDefAt(i);
    // The checks in the loop don't name the control they look at; the trace adds its display name
    // to each failure.
    SCOPED_TRACE(std::string(c->DisplayName.begin(), c->DisplayName.end()));
    // insert reports false for a name already present. A duplicate would leave one of the two
    // controls out of reach by name.
    EXPECT_TRUE(names.insert(c->DisplayName).second);
    // The sets are made anew for each control and kept apart by kind, so names need to be unique
    // only within one control's properties, events or slots.
    std::set<std::u16string> props, events, slots;
    for (const PropertyDef& p : c->Properties) {
      EXPECT_TRUE(props.insert(p.Name).second);
      EXPECT_FALSE(p.SetApi.empty());
      // Enabled and Visible must not be catalogue properties. PropertyApplyOrder still accepts
      // both names and puts them first, as its own test shows.
      EXPECT_NE(p.Name, u"Enabled");
      EXPECT_NE(p.Name, u"Visible");
      if (!p.ApplyOnSurface) ++notLive;
      if (!p.InInspector) ++notListed;
      if (p.Type == PROP_COLOR && !p.InInspector) {
        ++unlistedColors;
        // Every such colour moves into a colour slot when a form is read.
        EXPECT_FALSE(MovedColorName(c, p.Name).empty()) << std::string(p.Name.begin(), p.Name.end());
      }
      if (p.Type == PROP_LIST) {
        // For a list, EnumMap holds a schema instead of enum words. "Width:int,Height:int" counts
        // as 2 items, both of type int; an empty schema would leave the list without fields.
        EXPECT_GT(CountListItems(p.EnumMap), 0);
        for (int32_t f = 0; f < CountListItems(p.EnumMap); ++f) {
          std::u16string t = ListSchemaType(p.EnumMap, f);
          EXPECT_TRUE(t == u"int" || t == u"float" || t == u"color" || t == u"bool" || t == u"text");
        }
      }
      if (p.Type == PROP_ENUM) {
        EXPECT_FALSE(p.EnumMap.empty());
      }
      // An enum may leave its default empty, but a default that is given must be one of the words
      // in its own EnumMap, or it could not be turned into a constant.
      if (!p.Default.empty() && p.Type == PROP_ENUM) {
        int32_t v = 0;
        EXPECT_TRUE(EnumConstantOf(p.EnumMap, p.Default, &v));
      }
    }
    for (const EventDef& e : c->Events) EXPECT_TRUE(events.insert(e.Name).second);
    for (const ColorSlotDef& s : c->ColorSlots) EXPECT_TRUE(slots.insert(s.Property).second);
    // back() on an empty vector is undefined behaviour, so the test has to stop here before the
    // lines below use it.
    ASSERT_FALSE(c->Events.empty());
    if (c->ShownOnForm) {
      // A control shown on a form ends its event list with MouseMove, so a new event belongs
      // before it, not at the end.
      EXPECT_EQ(c->Events.back().Name, u"MouseMove");
      EXPECT_EQ(c->Events.back().SetterApi, u"vxWidget_SetMouseMoveCallback");
      EXPECT_EQ(c->Events.back().CallbackType, u"VX_MouseMoveSub");
    } else {
      EXPECT_EQ(FindEventDef(c, u"MouseMove"), nullptr);
    }
    // The record type, the colour getter and the slots are present together or missing together; a
    // control with slots but no record type fails here.
    EXPECT_EQ(c->ColorRecordType.empty(), c->ColorSlots.empty());
    EXPECT_EQ(c->GetColorsApi.empty(), c->ColorSlots.empty());
    // One-way holds exactly when a control is bound and lacks a getter. A control without a
    // binding must have 0, even though its getter is empty too.
    EXPECT_EQ(c->BindOneWay != 0, c->BindType != BIND_NONE && c->BindGetter.empty());
    EXPECT_EQ(c->ToolkitType.substr(0, 2), u"vx");
  }
  EXPECT_EQ(notLive, 2);
  // Of these 20 properties, 17 are the colours counted on the next line, which leaves 3 of other
  // types.
  EXPECT_EQ(notListed, 20);
  EXPECT_EQ(unlistedColors, 17);
  EXPECT_EQ(FindControlDef(u"Timer")->Events.back().Name, u"Tick");
  const ControlDef* popup = FindControlDef(u"PopupMenu");
  // Stops before the indexing below could reach past the end of a shorter list.
  ASSERT_EQ(popup->Events.size(), 2u);
  EXPECT_EQ(popup->Events[0].Name, u"Command");
  EXPECT_EQ(popup->Events[1].Name, u"Popup");
  EXPECT_TRUE(popup->Properties.empty());
  EXPECT_EQ(FindControlDef(u"Toaster")->Events.back().Name, u"Click");
  // These controls are not shown on a form, so the rule about a closing MouseMove doesn't apply to
  // them, and each ends with an event of its own or, for Toaster, with Click.
  for (const char16_t* name : {u"Timer", u"PopupMenu", u"Toaster"})
    EXPECT_EQ(FindControlDef(name)->ShownOnForm, 0);
  for (const char16_t* name : {u"ProgressBar", u"Spinner", u"Panel", u"GroupBox", u"Chart"})
    EXPECT_EQ(FindControlDef(name)->DefaultEvent, u"");
}

TEST(Catalog, PropertiesThatGeneratedCodeDependsOn) {
  // Collects the controls that have the property under that exact name and with that type. A
  // control whose property has the same name but another type is left out, so changing a type also
  // changes the set.
  auto controlsWith = [](const char16_t* name, const char16_t* type) {
    std::set<std::u16string> found;
    for (int32_t i = 0; i < kControlRowCount; ++i)
      if (const PropertyDef* p = FindPropertyDef(ControlDefAt(i), name); p && PropTypeName(p->Type) == type)
        found.insert(ControlDefAt(i)->DisplayName);
    return found;
  };
  EXPECT_EQ(controlsWith(u"GlyphFont", u"font"),
            (std::set<std::u16string>{u"Button", u"CheckBox", u"TabControl", u"TabBar", u"Toolbar",
                                      u"Rating", u"Badge", u"Avatar", u"Chip"}));
  EXPECT_EQ(controlsWith(u"IconSize", u"list"),
            (std::set<std::u16string>{u"Button", u"Toolbar", u"IconPanel"}));
  EXPECT_EQ(controlsWith(u"IconWidth", u"int"),
            (std::set<std::u16string>{u"DatePicker", u"TimePicker", u"DateTimePicker", u"TabBar"}));
  EXPECT_EQ(FindPropertyDef(FindControlDef(u"Button"), u"IconSize")->EnumMap, u"Width:int,Height:int");
  const ControlDef* code = FindControlDef(u"CodeEdit");
  EXPECT_EQ(FindPropertyDef(code, u"Lexer")->Type, PROP_TEXT);
  EXPECT_EQ(FindPropertyDef(code, u"Keywords")->Type, PROP_TEXT);
  int32_t defaultCalls = 0;
  // Each event with a default call adds 1. The single one expected is the Paint event of ListTree,
  // checked in RecordsOfOneEntry.
  for (int32_t i = 0; i < kControlRowCount; ++i)
    for (const EventDef& e : ControlDefAt(i)->Events) defaultCalls += !e.DefaultCall.empty();
  EXPECT_EQ(defaultCalls, 1);
}

TEST(Catalog, CreationFixedPropertiesAndContainers) {
  struct Case {
    const char16_t* control;
    const char16_t* property;
    const char16_t* type;
    const char16_t* def;
  } cases[] = {
      {u"TextBox", u"Multiline", u"bool", u"false"},
      {u"ProgressBar", u"Orientation", u"enum", u"Horizontal"},
      {u"Spinner", u"Style", u"enum", u"Ring"},
      {u"Splitter", u"Orientation", u"enum", u"Vertical"},
      {u"Chart", u"ChartType", u"enum", u"Line"},
      {u"InfoBar", u"IsOpen", u"bool", u"true"},
      {u"Barcode", u"Symbology", u"enum", u"Code128"},
      {u"Gauge", u"Shape", u"enum", u"Radial"},
  };
  // The count goes over the whole catalogue and must equal the 8 cases above, so a control with a
  // fixed property that isn't listed there fails too.
  int32_t fixed = 0;
  for (int32_t i = 0; i < ControlDefCount(); ++i) fixed += !ControlDefAt(i)->FixedProperty.empty();
  EXPECT_EQ(fixed, 8);
  for (const Case& c : cases) {
    const ControlDef* def = FindControlDef(c.control);
    EXPECT_EQ(def->FixedProperty, c.property);
    EXPECT_EQ(PropTypeName(def->FixedPropertyType), c.type);
    EXPECT_EQ(def->FixedPropertyDefault, c.def);
    // A property fixed at creation must not also stand among the ordinary ones, where it would be
    // set again on a control that already exists.
    EXPECT_EQ(FindPropertyDef(def, c.property), nullptr);
  }
  // The values have the same Word=CONSTANT form as the EnumMap of an enum property.
  EXPECT_EQ(FindControlDef(u"ProgressBar")->FixedPropertyValues,
            u"Horizontal=PRG_HORIZONTAL,Vertical=PRG_VERTICAL");
  EXPECT_EQ(FindControlDef(u"Panel")->ContainerKind, CONTAINER_SELF);
  EXPECT_EQ(FindControlDef(u"GroupBox")->ContainerKind, CONTAINER_GROUPBOX);
  EXPECT_EQ(FindControlDef(u"TabControl")->ContainerKind, CONTAINER_PAGES);
  EXPECT_EQ(FindControlDef(u"ScrollPanel")->ContainerKind, CONTAINER_SCROLLPANEL);
  EXPECT_EQ(FindControlDef(u"Splitter")->ContainerKind, CONTAINER_NONE);
}

TEST(Catalog, ContainerKindTextIsExact) {
  // The kinds are written as plain numbers, so renumbering the constants fails here. Text that
  // differs in case or has a trailing space gives 0, the same as empty text.
  struct Case {
    const char16_t* text;
    int32_t kind;
  } cases[] = {{u"self", 1}, {u"groupbox", 2}, {u"pages", 3}, {u"scrollpanel", 4},
               {u"Pages", 0}, {u"", 0},      {u"pages ", 0}};
  for (const Case& c : cases) EXPECT_EQ(ContainerKindOf(c.text), c.kind);
}

TEST(Catalog, PropertyApplyOrder) {
  const ControlDef* button = FindControlDef(u"Button");
  // Stored order: an unknown name, GlyphFont, Text, Visible, a font, Enabled.
  std::vector<std::u16string> stored = {u"Bogus",   u"GlyphFont", u"Padding", u"Text",
                                        u"Visible", u"Font",      u"Enabled"};
  // The result holds positions in the stored list, not names. Enabled stands at 6 and Visible at
  // 4, so they come first; Bogus at 0 is unknown and dropped, which turns 7 names into 6
  // positions.
  std::vector<int32_t> order = PropertyApplyOrder(button, stored);
  // Enabled, Visible, then catalogue order (Text, Font, Padding), GlyphFont last.
  EXPECT_EQ(order, (std::vector<int32_t>{6, 4, 3, 5, 2, 1}));
  // ProgressBar's Mode is not live: it is not applied.
  const ControlDef* bar = FindControlDef(u"ProgressBar");
  // Mode at position 0 is skipped, yet Reverse keeps its position 1, because positions refer to
  // the list as it was passed in.
  EXPECT_EQ(PropertyApplyOrder(bar, {u"Mode", u"Reverse"}), (std::vector<int32_t>{1}));
  EXPECT_TRUE(PropertyApplyOrder(nullptr, {u"Text"}).empty());
}

TEST(Catalog, ColourPropertiesMoveIntoTheColourTable) {
  const ControlDef* textBox = FindControlDef(u"TextBox");
  // A colour can move to a slot with a different name, so the caller must store it under the
  // returned name, not the old one.
  EXPECT_EQ(MovedColorName(textBox, u"CueBannerColor"), u"CueColor");
  EXPECT_EQ(MovedColorName(textBox, u"BackColor"), u"BackColor");
  // Empty text means "does not move". It covers properties that aren't colours, a null control and
  // listed colours alike.
  EXPECT_EQ(MovedColorName(textBox, u"Text"), u"");
  EXPECT_EQ(MovedColorName(FindControlDef(u"Label"), u"LinkColorHot"), u"LinkColorHot");
  EXPECT_EQ(MovedColorName(nullptr, u"BackColor"), u"");
  // A listed colour property stays where it is.
  const ControlDef* picture = FindControlDef(u"Picture");
  EXPECT_EQ(FindPropertyDef(picture, u"BackColor")->InInspector, 1);
  EXPECT_EQ(MovedColorName(picture, u"BackColor"), u"");
}

TEST(Catalog, SecondBindingCondition) {
  using Props = std::vector<std::pair<std::u16string, std::u16string>>;
  const ControlDef* slider = FindControlDef(u"Slider");
  EXPECT_FALSE(SecondBindingOffered(slider, {}));  // Mode defaults to Single
  EXPECT_TRUE(SecondBindingOffered(slider, Props{{u"Mode", u"Range"}}));
  // The value is compared without regard to case, unlike the names in the lookups, but blanks are
  // not trimmed: "Range " below fails.
  EXPECT_TRUE(SecondBindingOffered(slider, Props{{u"Mode", u"rANGE"}}));
  EXPECT_FALSE(SecondBindingOffered(slider, Props{{u"Mode", u"Single"}}));
  EXPECT_FALSE(SecondBindingOffered(slider, Props{{u"Mode", u"Range "}}));
  const ControlDef* auto_ = FindControlDef(u"AutoComplete");
  EXPECT_TRUE(SecondBindingOffered(auto_, Props{{u"ValuePolicy", u"LimitToList"}}));
  EXPECT_FALSE(SecondBindingOffered(auto_, {}));
  // These offer their second binding with nothing stored, whereas Label below has none to offer.
  EXPECT_TRUE(SecondBindingOffered(FindControlDef(u"Avatar"), {}));
  EXPECT_TRUE(SecondBindingOffered(FindControlDef(u"ChipGroup"), {}));
  EXPECT_FALSE(SecondBindingOffered(FindControlDef(u"Label"), {}));
  EXPECT_FALSE(SecondBindingOffered(nullptr, {}));
  // A condition without "=" sets no condition; one on a property the type
  // lacks compares with the empty text.
  ControlDef made;
  // The record is built by hand and is not in the catalogue, so the function must work from the
  // record's own fields alone.
  made.Bind2Type = BIND_TEXT;
  made.Bind2Condition = u"Always";
  EXPECT_TRUE(SecondBindingOffered(&made, {}));
  // The property isn't stored and has no default, so its value is empty and equals the empty text
  // after "=".
  made.Bind2Condition = u"Missing=";
  EXPECT_TRUE(SecondBindingOffered(&made, {}));
  made.Bind2Condition = u"Missing=x";
  EXPECT_FALSE(SecondBindingOffered(&made, {}));
  // A stored value counts even though the control declares no such property, and "X" matches "x".
  EXPECT_TRUE(SecondBindingOffered(&made, Props{{u"Missing", u"X"}}));
}


TEST(Catalog, PropertyTypesReadTheirNamesExactly) {
  const std::u16string_view names[] = {u"int",  u"bool",  u"enum",  u"text",  u"list",
                                       u"font", u"float", u"color", u"glyph", u"file"};
  for (std::u16string_view name : names) {
    EXPECT_NE(PropTypeOf(name), PROP_NONE);
    // The name must survive the trip to a type and back, which also proves that no two of these
    // names share one type.
    EXPECT_EQ(PropTypeName(PropTypeOf(name)), name);
  }
  // Near misses in case, spelling or blanks become PROP_NONE rather than the closest type.
  for (std::u16string_view other : {u"", u"Int", u"date", u"int ", u"colour"}) EXPECT_EQ(PropTypeOf(other), PROP_NONE);
  EXPECT_EQ(PropTypeName(PROP_NONE), u"");
}

// A word's constant is one its control declares, with the toolkit's value,
// and the empty word is the default of its vocabulary.
TEST(Catalog, ItemWordsNameTheirControlsConstants) {
  // A span lets vocabularies of different lengths share one table without copying their rows.
  struct Case {
    const char16_t* control;
    std::span<const WordRow> rows;
  };
  const Case cases[] = {{u"DataGrid", kGridColumnKinds}, {u"DataGrid", kGridAligns},
                        {u"DataGrid", kGridSummaries},   {u"Toolbar", kToolbarItemKinds},
                        {u"IconPanel", kIconPanelItemKinds}, {u"Badge", kBadgeCorners}};
  for (const Case& c : cases) {
    const ControlDef* def = FindControlDef(c.control);
    ASSERT_NE(def, nullptr);
    ASSERT_FALSE(c.rows.empty());
    EXPECT_EQ(c.rows.front().word, u"");
    for (const WordRow& w : c.rows) {
      bool declared = false;
      // Name and value must match in the same constant; a right name with a wrong number doesn't
      // count.
      for (const ConstantRow& k : def->Constants) declared = declared || (k.name == w.constant && k.value == w.value);
      EXPECT_TRUE(declared);
      // The address is compared, so each word must occur once: with a duplicate, the lookup could
      // return just one of the two rows and the other would fail.
      EXPECT_EQ(FindWord(c.rows, w.word), &w);
    }
  }
  // The mask kinds are compared with the enum value rows, not with the constants of a control as
  // above.
  for (const WordRow& w : kMaskKinds) {
    bool listed = false;
    for (int32_t i = 0; i < kEnumValueRowCount; ++i)
      listed = listed || (kEnumValueRows[i].constant == w.constant && kEnumValueRows[i].value == w.value);
    EXPECT_TRUE(listed);
  }
  EXPECT_EQ(FindWord(kGridColumnKinds, u"Number"), nullptr);
  // Where FindWord gives null for a word it doesn't know, WordOrDefault gives the default row, so
  // its result can be used without a null check.
  EXPECT_EQ(WordOrDefault(kToolbarItemKinds, u"Toggle").constant, u"TBR_KIND_COMMAND");
  EXPECT_EQ(WordOrDefault(kIconPanelItemKinds, u"menu").constant, u"IP_KIND_TOGGLE");
  EXPECT_EQ(FindWord(kGridColumnKinds, u"progress")->valueType, u"Float");
}

TEST(Catalog, NaturalSizesAndDropDocksStandOnTheControlRows) {
  std::set<std::u16string> measured;
  std::map<std::u16string, int32_t> docked;
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* def = ControlDefAt(i);
    if (def->NaturalSize) measured.insert(def->DisplayName);
    if (def->DropDock != 0) docked[def->DisplayName] = def->DropDock;
  }
  // Comparing whole sets catches a control that gained the mark as well as one that lost it.
  EXPECT_EQ(measured, (std::set<std::u16string>{u"Button", u"CheckBox", u"ComboBox", u"Label", u"OptionButton"}));
  EXPECT_EQ(docked, (std::map<std::u16string, int32_t>{{u"MenuBar", 1}, {u"StatusBar", 2}, {u"Toolbar", 1}}));
}

TEST(Catalog, DropPropertiesAreCatalogueProperties) {
  int32_t withDrop = 0;
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* def = ControlDefAt(i);
    if (def->DropProperty.empty()) continue;
    ++withDrop;
    // The name goes through the exact, case-sensitive lookup, so a renamed property must be
    // renamed in DropProperty as well.
    EXPECT_NE(FindPropertyDef(def, def->DropProperty), nullptr);
  }
  EXPECT_EQ(withDrop, 3);
  EXPECT_EQ(FindControlDef(u"Gauge")->DropValue, u"60");
  EXPECT_EQ(FindControlDef(u"Barcode")->DropValue, u"");  // the control's name
}

// Each bind type has its own row with a name and a library word, and a
// date and a time pair only with each other.
TEST(Catalog, BindTypesAreRowsAndPairTheirPartners) {
  std::set<std::u16string_view> names;
  for (const BindTypeRow& row : kBindTypes) {
    // Comparing addresses shows that each type leads to its own row; two rows with the same type
    // could not both pass.
    EXPECT_EQ(&BindTypeRowOf(row.type), &row);
    EXPECT_EQ(row.name.empty(), row.type == BIND_NONE);
    EXPECT_EQ(row.word.empty(), row.type == BIND_NONE);
    EXPECT_TRUE(names.insert(row.name).second);
    if (row.partner != BIND_NONE) {
      // Pairing has to work both ways: date names time, so time must name date. BIND_DATETIME has
      // no partner.
      EXPECT_EQ(BindTypeRowOf(row.partner).partner, row.type);
    }
  }
  EXPECT_EQ(BindTypeRowOf(BIND_DATE).partner, BIND_TIME);
  EXPECT_EQ(BindTypeRowOf(BIND_DATETIME).partner, BIND_NONE);
  // A number outside the enum gives the BIND_NONE row. The function returns a reference, so it
  // needs a real row even for an unknown type.
  EXPECT_EQ(&BindTypeRowOf(static_cast<BindValueType>(200)), &BindTypeRowOf(BIND_NONE));
}

}  // namespace catalog_test
