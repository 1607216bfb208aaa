/*
 * Works out from a form and a selection which rows the inspector has and what text each shows,
 * without keeping any state between calls. InspectorRowsFor plans either the form's rows or those
 * of the selected controls, and InspectorValueOf finds the value for a row's key, going through
 * ControlKeyValue for each selected control. The key text is what links a planned row, its value
 * and its edit in PrepareInspectorEdit, so it must be spelled alike in all three. Defaults stored
 * as empty text get a readable name here, and the edit side turns that name back into empty text.
 */
#include "design/formdesigner/properties_model.h"

#include <algorithm>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {

namespace {

std::u16string Decimal(int64_t v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// The edit side compares with the exact word "true", so these texts must not be translated.
std::u16string TrueFalse(bool v) { return v ? u"true" : u"false"; }

// Fills what every row needs; picker, cue banner and check title keep their defaults for the
// caller to set. `choices` is a comma-separated list for combo rows.
InspectorRowPlan Row(std::u16string_view key, std::u16string caption, int32_t kind,
                     std::u16string_view choices = {}) {
  InspectorRowPlan r;
  r.Key = std::u16string(key);
  r.Caption = std::move(caption);
  r.Kind = kind;
  r.Choices = std::u16string(choices);
  return r;
}

InspectorRowPlan WithPicker(InspectorRowPlan r, RowPicker picker, std::u16string tooltip = {}) {
  r.Picker = picker;
  r.PickerTooltip = std::move(tooltip);
  return r;
}

// A fixed key added here also needs a branch in FormKeyValue and in EditFormKey. Without the first
// its row shows an empty text, and without the second its edit is taken for a control property.
void AddFormRows(const FormDoc& form, std::vector<InspectorRowPlan>& rows) {
  rows.push_back(Row(u"@Caption", Translate(u"designer.caption", u"Caption"), kRowText));
  rows.push_back(Row(u"@FormW", Translate(u"designer.width", u"Width"), kRowText));
  rows.push_back(Row(u"@FormH", Translate(u"designer.height", u"Height"), kRowText));
  rows.push_back(WithPicker(Row(u"@Translate", Translate(u"designer.translate", u"Translatable"), kRowCheck),
                            RowPicker::Languages));
  rows.push_back(Row(u"@StartPosition", u"StartPosition", kRowCombo, u"Default,CenterScreen,CenterOwner"));
  rows.push_back(Row(u"@WindowState", u"WindowState", kRowCombo, u"Normal,Maximized,Minimized"));
  // The list opens with a comma, so its first choice is empty: the setting can be left unset as
  // well as true or false.
  rows.push_back(Row(u"@Resizable", u"Resizable", kRowCombo, u",true,false"));
  rows.push_back(Row(u"@MinWidth", u"MinWidth", kRowText));
  rows.push_back(Row(u"@MinHeight", u"MinHeight", kRowText));
  rows.push_back(Row(u"@MaxWidth", u"MaxWidth", kRowText));
  rows.push_back(Row(u"@MaxHeight", u"MaxHeight", kRowText));
  rows.push_back(Row(u"@AlwaysOnTop", u"AlwaysOnTop", kRowCheck));
  rows.push_back(WithPicker(Row(u"@Icon", u"Icon", kRowText), RowPicker::Resource));
  rows.push_back(Row(u"@FormCtx", u"ContextMenu", kRowCombo, ListPopupMenus(form)));
  rows.push_back(Row(u"@DataType", u"DataType", kRowText));
  rows.push_back(Row(u"@DataModule", u"DataModule", kRowText));
  for (int32_t i = 0; i < FormEventCount(); ++i) {
    const std::u16string name = FormEventName(i);
    // The prefix keeps an event's key apart from a property of the same name and tells the edit
    // side to treat the value as a handler name.
    InspectorRowPlan r = Row(u"E:" + name, name, kRowText);
    r.Picker = RowPicker::OpenCode;
    rows.push_back(std::move(r));
  }
}

// Null when the name is not in the form, which happens when a selected control is gone. The
// pointer leads into form.controls and holds only while that list is unchanged.
const FormControl* ControlNamed(const FormDoc& form, std::u16string_view name) {
  const int32_t i = NamedList_IndexOf(form, name);
  return i < 0 ? nullptr : &form.controls[static_cast<size_t>(i)];
}

// The catalogue properties in the order the inspector lists them: GlyphFont
// right after the last glyph property, IconSize right after the last file
// property, which puts each size beside what it sizes.
std::vector<int32_t> PropertyRowOrder(const ControlDef& def) {
  // Each index starts at -1 for "not found". The glyph and file indexes are overwritten on every
  // match, so they end at the last such property.
  int32_t g = -1, f = -1, s = -1, file = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(def.Properties.size()); ++i) {
    const PropertyDef& p = def.Properties[static_cast<size_t>(i)];
    if (p.Name == u"GlyphFont") g = i;
    if (p.Type == PROP_GLYPH) f = i;
    if (p.Name == u"IconSize") s = i;
    if (p.Type == PROP_FILE) file = i;
  }
  // A size row moves only when both it and its partner exist; otherwise it keeps its catalogue
  // place, so no row is lost.
  const bool moveG = f >= 0 && g >= 0, moveS = file >= 0 && s >= 0;
  std::vector<int32_t> order;
  for (int32_t i = 0; i < static_cast<int32_t>(def.Properties.size()); ++i) {
    // The size is skipped at its own place and added right after its partner. With a glyph at 0, a
    // text at 1 and GlyphFont at 2 the order becomes 0, 2, 1.
    if ((moveG && i == g) || (moveS && i == s)) continue;
    order.push_back(i);
    if (moveG && i == f) order.push_back(g);
    if (moveS && i == file) order.push_back(s);
  }
  return order;
}

// Changes only the label. The row's key stays the catalogue name, so a row labelled "GlyphSize"
// still reads and writes GlyphFont.
std::u16string PropertyCaption(const PropertyDef& p, bool hasFile) {
  if (p.Name == u"GlyphFont") return u"GlyphSize";
  if (p.Name == u"IconSize") return hasFile ? u"ImageSize" : u"IconSize";
  if (p.Name == u"IconGap") return u"TextGap";
  return p.Name;
}

InspectorRowPlan PropertyRow(const PropertyDef& p, bool hasFile) {
  // This caption reaches only the text row at the end of the function; the file, glyph, bool, enum
  // and font rows above it set their own.
  const std::u16string caption = PropertyCaption(p, hasFile);
  if (p.Type == PROP_FILE) return WithPicker(Row(p.Name, p.Name, kRowText), RowPicker::Resource);
  if (p.Type == PROP_GLYPH) return WithPicker(Row(p.Name, p.Name, kRowText), RowPicker::Glyph);
  if (p.Type == PROP_BOOL) return Row(p.Name, p.Name, kRowCheck);
  if (p.Type == PROP_ENUM) return Row(p.Name, p.Name, kRowCombo, EnumChoiceNames(p.EnumMap));
  if (p.Type == PROP_FONT) {
    if (p.Name == u"GlyphFont") {
      InspectorRowPlan r = Row(p.Name, u"GlyphSize", kRowCombo, GlyphSizeChoices());
      // Marks the row because its choices are display words, not stored values: GlyphSizeShown and
      // GlyphSizeStored translate between the two.
      r.GlyphSizeChoice = 1;
      return r;
    }
    // The empty first choice lets the font be unset again.
    return Row(p.Name, p.Name, kRowCombo, u",UI,UI_SMALL,UI_BOLD,UI_LARGE,MONO");
  }
  InspectorRowPlan r = Row(p.Name, caption, kRowText);
  if (p.Type == PROP_LIST) {
    // For a list property EnumMap holds the names of the list's fields, not choices, so they serve
    // as a hint in the empty box and not as a combo.
    r.CueBanner = ListSchemaNames(p.EnumMap);
  } else if (p.Name == u"Links") {
    r.Picker = RowPicker::Links;
    r.CueBanner = u"words=url;words=url";
  }
  return r;
}

// Every other existing selected control's type has a property of that name and type.
bool SharedBySelection(const FormDoc& form, const std::vector<std::u16string>& selection, const PropertyDef& p) {
  // Starts at 1 because `p` comes from the first selected control's type. The types must match as
  // well as the names, since one row can offer only one kind of editor for all of them.
  for (size_t i = 1; i < selection.size(); ++i) {
    const FormControl* c = ControlNamed(form, selection[i]);
    if (!c) continue;
    const PropertyDef* other = FindPropertyDef(LookupControlType(c->type), p.Name);
    if (!other || other->Type != p.Type) return false;
  }
  return true;
}

// Builds the rows in blocks: identity and place, anchors and dock, common switches, rows
// particular to the type, then catalogue properties and events. With several controls selected,
// the blocks that make sense for one control alone are left out.
void AddControlRows(const FormDoc& form, const std::vector<std::u16string>& selection, const FormControl& c,
                    const InspectorOffers& offers, InspectorRowSet& set) {
  std::vector<InspectorRowPlan>& rows = set.Rows;
  const ControlDef* def = LookupControlType(c.type);
  const bool single = selection.size() == 1;
  // Gathered over the whole selection, because one component or one Custom control is enough to
  // withhold a row from all: a button selected together with a component gets no anchor, dock or
  // Visible rows.
  bool hasComponent = false, hasCustom = false;
  for (const auto& name : selection) {
    const FormControl* s = ControlNamed(form, name);
    if (!s) continue;
    hasComponent = hasComponent || IsComponentType(s->type);
    hasCustom = hasCustom || s->type == u"Custom";
  }
  if (single) rows.push_back(Row(u"@Name", Translate(u"designer.name", u"Name"), kRowText));
  if (single && ItemsKindOf(c.type) != 0)
    rows.push_back(Row(u"@Items", Translate(u"designer.edit_items", u"Edit items"), kRowButton));
  if (single && def && !def->ColorSlots.empty())
    rows.push_back(Row(u"@Colors", Translate(u"designer.colors", u"Colors"), kRowButton));
  if (single) {
    rows.push_back(Row(u"@X", u"X", kRowText));
    rows.push_back(Row(u"@Y", u"Y", kRowText));
  }
  // A component keeps its X and Y rows but gets none for a size.
  if (single && !hasComponent) {
    rows.push_back(Row(u"@W", Translate(u"designer.width", u"Width"), kRowText));
    rows.push_back(Row(u"@H", Translate(u"designer.height", u"Height"), kRowText));
  }
  if (!hasComponent) {
    // The two arrays run in parallel, key beside title. Only the first box carries the caption;
    // the other three have an empty one and are marked as joined.
    static constexpr std::u16string_view kAnchorKeys[] = {u"@AL", u"@AT", u"@AR", u"@AB"};
    static constexpr std::u16string_view kAnchorTitles[] = {u"L", u"T", u"R", u"B"};
    for (int i = 0; i < 4; ++i) {
      InspectorRowPlan r =
          Row(kAnchorKeys[i], i == 0 ? Translate(u"designer.anchors", u"Anchors (L,T,R,B)") : u"", kRowCheck);
      r.CheckTitle = std::u16string(kAnchorTitles[i]);
      r.Joined = i > 0;
      rows.push_back(std::move(r));
    }
    rows.push_back(
        Row(u"@Dock", Translate(u"designer.dock_mode", u"Dock"), kRowCombo, u"none,top,bottom,left,right,fill"));
  }
  // Enabled and Visible are offered without asking the catalogue; ControlKeyValue supplies "true"
  // while they are not stored.
  if (!hasCustom) rows.push_back(Row(u"Enabled", u"Enabled", kRowCheck));
  if (!hasCustom && !hasComponent) rows.push_back(Row(u"Visible", u"Visible", kRowCheck));
  if (!hasComponent) rows.push_back(Row(u"@Ctx", u"ContextMenu", kRowCombo, ListPopupMenus(form)));
  if (!single) {
    // Several controls: only the catalogue properties they share.
  } else {
    // The targets leave out badges and components. Every name is added with a comma in front, so
    // controls Ok, Badge1 and Save, with only Badge1 a badge, give ",Ok,Save", whose empty first
    // choice attaches the badge to nothing.
    if (c.type == u"Badge") {
      std::u16string targets;
      for (const auto& t : form.controls)
        if (t.type != u"Badge" && !IsComponentType(t.type) && !FormUtil_EqualNoCase(t.name, c.name))
          targets += u"," + t.name;
      rows.push_back(Row(u"@AttachTo", u"AttachTo", kRowCombo, targets));
      rows.push_back(Row(u"@AttachCorner", u"AttachCorner", kRowCombo, u"TopRight,TopLeft,BottomRight,BottomLeft"));
      rows.push_back(Row(u"@AttachOffset", u"AttachOffset", kRowText));
      rows.push_back(Row(u"@AttachOverlap", u"AttachOverlap", kRowCombo, u"Rect,Circle"));
    }
    if (c.type == u"ReportViewer") {
      InspectorRowPlan r = Row(u"@Report", u"Report", kRowText);
      // The pick button appears only when reports can be listed; the text box works without it.
      if (offers.ListReports) r = WithPicker(r, RowPicker::Field, Translate(u"designer.report_pick", u"Pick a report"));
      rows.push_back(std::move(r));
    }
    // Makes a text row for a field name and gives it the pick button only when fields can be
    // listed.
    auto fieldRow = [&](std::u16string_view key, std::u16string caption) {
      InspectorRowPlan r = Row(key, std::move(caption), kRowText);
      if (offers.ListFields) r.Picker = RowPicker::Field;
      return r;
    };
    // The data source kind decides the item rows. A "records" control gets a source and a control
    // to follow; any other kind gets field, source and type, to which "items" adds display and
    // value, "rows" a check field and "grid" the live switch. So "items" has five rows in all.
    const std::u16string kind = def ? def->DataSourceKind : u"";
    if (kind == u"records") {
      rows.push_back(Row(u"@ItemsSource", u"ItemsSource", kRowText));
      rows.push_back(Row(u"@Follows", u"Follows", kRowCombo, ListSourceControls(form)));
    } else if (!kind.empty()) {
      rows.push_back(fieldRow(u"@ItemsField", u"ItemsField"));
      rows.push_back(Row(u"@ItemsSource", u"ItemsSource", kRowText));
      rows.push_back(Row(u"@ItemType", u"ItemType", kRowText));
    }
    if (kind == u"items") {
      rows.push_back(fieldRow(u"@Display", u"DisplayField"));
      rows.push_back(fieldRow(u"@Value", u"ValueField"));
    }
    if (kind == u"rows") rows.push_back(fieldRow(u"@Check", u"CheckField"));
    if (kind == u"grid") rows.push_back(Row(u"@Live", u"ItemsLive", kRowCheck));
    if (def && def->BindType != BIND_NONE) {
      rows.push_back(fieldRow(u"@Bind", u"Bind"));
      // The row stays while a second binding is stored even if it no longer applies, so that the
      // text can still be seen and cleared.
      if (SecondBindingApplies(c) || !c.bind2.empty()) rows.push_back(fieldRow(u"@Bind2", def->Bind2Label));
      // Rules are offered only for a bound control. InspectorKeyOf puts the same condition into
      // its key, so filling or clearing Bind changes that key.
      if (!c.bind.empty()) {
        // Each entry holds the row's key, the rule's name, which is also its caption, and "c" for
        // a check box or "t" for a text box.
        static constexpr std::u16string_view kRules[][3] = {{u"@Req", u"Required", u"c"},
                                                            {u"@Min", u"Minimum", u"t"},
                                                            {u"@Max", u"Maximum", u"t"},
                                                            {u"@MaxLen", u"MaxLength", u"t"},
                                                            {u"@Fmt", u"Format", u"t"}};
        for (const auto& rule : kRules)
          if (BindRuleApplies(def, rule[1]))
            rows.push_back(Row(rule[0], std::u16string(rule[1]), rule[2] == u"c" ? kRowCheck : kRowText));
      }
    }
    if (c.type == u"Custom") {
      rows.push_back(Row(u"@CType", Translate(u"designer.custom_type", u"Type"), kRowText));
      rows.push_back(Row(u"@CModule", Translate(u"designer.custom_module", u"Module"), kRowText));
    }
    // Only true/false and enum types get a row for the fixed property; another type adds none.
    if (def && !def->FixedProperty.empty()) {
      if (def->FixedPropertyType == PROP_BOOL)
        rows.push_back(Row(def->FixedProperty, def->FixedProperty, kRowCheck));
      else if (def->FixedPropertyType == PROP_ENUM)
        rows.push_back(
            Row(def->FixedProperty, def->FixedProperty, kRowCombo, EnumChoiceNames(def->FixedPropertyValues)));
    }
  }
  if (def) {
    // Settled before any property row is made, because the caption of IconSize depends on it. It
    // counts file properties even when the inspector does not list them.
    for (const PropertyDef& p : def->Properties) set.HasFileProperty = set.HasFileProperty || p.Type == PROP_FILE;
    for (int32_t i : PropertyRowOrder(*def)) {
      const PropertyDef& p = def->Properties[static_cast<size_t>(i)];
      if (!single && !SharedBySelection(form, selection, p)) continue;
      if (!p.InInspector) continue;
      rows.push_back(PropertyRow(p, set.HasFileProperty));
    }
    // Events are wired for one control at a time, so a multiple selection has no event rows.
    if (single) {
      for (const EventDef& e : def->Events) {
        InspectorRowPlan r = Row(u"E:" + e.Name, e.Name, kRowText);
        r.Picker = RowPicker::OpenCode;
        rows.push_back(std::move(r));
      }
    }
  }
}

bool StartsWithEvent(std::u16string_view key) { return key.size() >= 2 && key.substr(0, 2) == u"E:"; }

// The value of a form key; false when the key is none.
bool FormKeyValue(const FormDoc& f, std::u16string_view key, std::u16string* out) {
  // StartPosition and WindowState are stored empty for their default and get its name here, the
  // reverse of EditFormKey. Resizable is passed on as it is, since empty is one of its own
  // choices.
  if (key == u"@Caption") *out = f.caption;
  else if (key == u"@FormW") *out = Decimal(f.width);
  else if (key == u"@FormH") *out = Decimal(f.height);
  else if (key == u"@Translate") *out = TrueFalse(f.translate);
  else if (key == u"@AlwaysOnTop") *out = TrueFalse(f.always_on_top);
  else if (key == u"@StartPosition") *out = f.start_position.empty() ? u"Default" : f.start_position;
  else if (key == u"@WindowState") *out = f.window_state.empty() ? u"Normal" : f.window_state;
  else if (key == u"@Resizable") *out = f.resizable;
  else if (key == u"@MinWidth") *out = OptionalIntText(f.min_width);
  else if (key == u"@MinHeight") *out = OptionalIntText(f.min_height);
  else if (key == u"@MaxWidth") *out = OptionalIntText(f.max_width);
  else if (key == u"@MaxHeight") *out = OptionalIntText(f.max_height);
  else if (key == u"@Icon") *out = f.icon;
  else if (key == u"@FormCtx") *out = f.context_menu;
  else if (key == u"@DataType") *out = f.data_type;
  else if (key == u"@DataModule") *out = f.data_module;
  else return false;
  return true;
}

}  // namespace

// 0 means "not set" and is shown as an empty box, while 640 gives "640". ParseOptionalNumber is
// the way back.
std::u16string OptionalIntText(int32_t value) { return value == 0 ? std::u16string() : Decimal(value); }

InspectorRowSet InspectorRowsFor(const FormDoc& form, const std::vector<std::u16string>& selection,
                                 const InspectorOffers& offers) {
  InspectorRowSet set;
  if (selection.empty()) {
    AddFormRows(form, set.Rows);
    return set;
  }
  const FormControl* primary = ControlNamed(form, selection.front());
  // The first selected control is gone, so the set stays empty; the form's rows are meant for an
  // empty selection only.
  if (!primary) return set;
  AddControlRows(form, selection, *primary, offers, set);
  return set;
}

// Looks in order at the fixed "@" keys, the common switches, events, the type's fixed property and
// at last the catalogue properties. An index out of range or an unknown key gives an empty text.
std::u16string ControlKeyValue(const FormDoc& form, int32_t index, std::u16string_view key,
                               const ControlWidgetLookup& widgetOf) {
  if (index < 0 || index >= static_cast<int32_t>(form.controls.size())) return {};
  const FormControl& c = form.controls[static_cast<size_t>(index)];
  // The position in this array is the dock number stored in the control, so the order must not
  // change.
  static constexpr std::u16string_view kDocks[] = {u"none", u"top", u"bottom", u"left", u"right", u"fill"};
  if (key == u"@Name") return c.name;
  if (key == u"@X") return Decimal(c.x);
  if (key == u"@Y") return Decimal(c.y);
  if (key == u"@W") return Decimal(c.w);
  if (key == u"@H") return Decimal(c.h);
  // The range test keeps a number outside 0 to 5 from reading past the array; such a value shows
  // as "none".
  if (key == u"@Dock") return c.dock >= 0 && c.dock <= 5 ? std::u16string(kDocks[c.dock]) : u"none";
  // Each box tests one bit of the anchor: a value of 5 is 1 + 4, which ticks L and R.
  if (key == u"@AL") return TrueFalse(c.anchor & 1);
  if (key == u"@AT") return TrueFalse(c.anchor & 2);
  if (key == u"@AR") return TrueFalse(c.anchor & 4);
  if (key == u"@AB") return TrueFalse(c.anchor & 8);
  if (key == u"@CType") return c.custom_type;
  if (key == u"@CModule") return c.custom_module;
  if (key == u"@Ctx") return c.context_menu;
  if (key == u"@Report") return c.report;
  if (key == u"@Bind") return c.bind;
  if (key == u"@Bind2") return c.bind2;
  if (key == u"@Req") return TrueFalse(c.required);
  if (key == u"@Live") return TrueFalse(c.items_live);
  if (key == u"@Min") return c.minimum;
  if (key == u"@Max") return c.maximum;
  if (key == u"@Fmt") return c.format;
  if (key == u"@MaxLen") return OptionalIntText(c.max_length);
  if (key == u"@ItemsField") return c.items_field;
  if (key == u"@ItemsSource") return c.items_source;
  if (key == u"@ItemType") return c.item_type;
  if (key == u"@Display") return c.display_field;
  if (key == u"@Value") return c.value_field;
  if (key == u"@Check") return c.check_field;
  if (key == u"@Follows") return c.follows;
  if (key == u"@AttachTo") return c.attach_to;
  if (key == u"@AttachOffset") return c.attach_offset;
  // Empty is the stored form of the default corner, as EditControlKey writes it; the overlap on
  // the next line works alike.
  if (key == u"@AttachCorner") return c.attach_corner.empty() ? u"TopRight" : c.attach_corner;
  if (key == u"@AttachOverlap") return c.attach_overlap.empty() ? u"Rect" : c.attach_overlap;
  if (key == u"Enabled" || key == u"Visible") return ValueList_Get(c.props, key, u"true");
  if (StartsWithEvent(key)) return ValueList_Get(c.events, key.substr(2), u"");
  const ControlDef* def = LookupControlType(c.type);
  // The fixed property has a default of its own, so it is answered before the general property
  // lookup.
  if (def && !def->FixedProperty.empty() && key == def->FixedProperty)
    return ValueList_Get(c.props, key, def->FixedPropertyDefault);
  const PropertyDef* p = FindPropertyDef(def, key);
  if (!p) return {};
  // Asks whether the key is present, not whether its text is empty, so a value deliberately stored
  // as empty wins over the default.
  if (ValueList_IndexOf(c.props, key) >= 0) return ValueList_Get(c.props, key, u"");
  // A true/false or enum property without a catalogue default has no text to show, so the widget
  // on the surface is asked for its present state. With no lookup or no widget the empty default
  // is returned.
  if (p->Default.empty() && (p->Type == PROP_BOOL || p->Type == PROP_ENUM) && p->GetAdapter && widgetOf) {
    if (VX_WIDGET* w = widgetOf(index)) return p->GetAdapter(w);
  }
  return p->Default;
}

std::u16string InspectorValueOf(const FormDoc& form, const std::vector<std::u16string>& selection,
                                std::u16string_view key, const ControlWidgetLookup& widgetOf) {
  std::u16string value;
  // Form keys are answered from the form whatever is selected, before any control is looked at.
  if (FormKeyValue(form, key, &value)) return value;
  if (selection.empty()) return StartsWithEvent(key) ? ValueList_Get(form.events, key.substr(2), u"") : u"";
  // A flag is needed because the first value may itself be empty. Testing `value` for emptiness
  // would let a first control with no text and a second with "12" show "12" for both.
  bool first = true;
  for (const auto& name : selection) {
    const int32_t i = NamedList_IndexOf(form, name);
    if (i < 0) continue;
    std::u16string v = ControlKeyValue(form, i, key, widgetOf);
    if (first) {
      value = std::move(v);
      first = false;
    } else if (v != value) {
      // Controls that disagree show an empty box: widths of 80 and 100 give nothing, two widths of
      // 80 give "80".
      return {};
    }
  }
  return value;
}

// Built from what decides the set of rows: how many controls are selected, their types and the
// state of their bindings. Names are left out, so two controls of the same type and binding state
// give the same key. A Label and a Badge to which no binding applies give "n2|Label|Badge".
std::u16string InspectorKeyOf(const FormDoc& form, const std::vector<std::u16string>& selection) {
  if (selection.empty()) return u"form";
  std::u16string key = u"n" + Decimal(static_cast<int64_t>(selection.size()));
  for (const auto& name : selection) {
    const FormControl* c = ControlNamed(form, name);
    if (!c) continue;
    key += u"|" + c->type;
    // These two tests must match the ones that add the second binding and rule rows in
    // AddControlRows, or the rows could change while the key stays the same.
    if (SecondBindingApplies(*c) || !c->bind2.empty()) key += u"+b2";
    if (!c->bind.empty()) key += u"+b";
  }
  return key;
}

// Holds each control's name and parent in document order, so adding, removing, renaming,
// reordering or moving one to another parent alters the text. A panel P at the top with a child B
// gives "P<>B<P>".
std::u16string TreeKeyOf(const FormDoc& form) {
  std::u16string key;
  for (const auto& c : form.controls) key += c.name + u"<" + c.parent + u">";
  return key;
}

// The choices for the Follows row. The "records" kind is left out, since those are the controls
// that do the following. The comma before each name makes the first choice empty, for following
// nothing.
std::u16string ListSourceControls(const FormDoc& form) {
  std::u16string out;
  for (const auto& c : form.controls) {
    const std::u16string kind = DataSourceKindOf(c);
    if (kind == u"rows" || kind == u"items" || kind == u"grid") out += u"," + c.name;
  }
  return out;
}

// Each name has a comma in front, which gives the empty first choice for no menu; a form without
// popup menus gives an empty list.
std::u16string ListPopupMenus(const FormDoc& form) {
  std::u16string out;
  for (const auto& c : form.controls)
    if (c.type == u"PopupMenu") out += u"," + c.name;
  return out;
}

std::u16string EnumChoiceNames(std::u16string_view map) {
  std::u16string out;
  size_t start = 0;
  // The `<=` lets the loop take the last entry, after which `start` stands one past the size and
  // ends it.
  while (start <= map.size()) {
    size_t end = map.find(u',', start);
    if (end == std::u16string_view::npos) end = map.size();
    std::u16string_view entry = map.substr(start, end - start);
    const size_t eq = entry.find(u'=');
    // Only the part before the "=" is a choice; an entry without one is kept whole.
    // "Left=0,Right=1" gives "Left,Right".
    if (eq != std::u16string_view::npos) entry = entry.substr(0, eq);
    if (!out.empty()) out += u',';
    out += entry;
    start = end + 1;
  }
  return out;
}

std::u16string ColorsSummaryText(const FormControl& control) {
  const std::u16string count = Decimal(static_cast<int64_t>(control.colors.size()));
  // Neither a style nor a colour of its own means the control follows the theme. The order of
  // tests leaves both being set for the last line, where style Dark and three colours give "Dark +
  // 3 colors".
  if (control.style.empty() && control.colors.empty()) return Translate(u"designer.colors_theme", u"Theme");
  if (control.colors.empty()) return control.style;
  if (control.style.empty()) return FormatText(Translate(u"designer.colors_count", u"{} colors"), {count});
  return FormatText(Translate(u"designer.colors_summary", u"{} + {} colors"), {control.style, count});
}

// The two words must come from the same translation keys as in GlyphSizeShown and GlyphSizeStored,
// which recognise or produce them by their translated text.
std::u16string GlyphSizeChoices() {
  return Translate(u"designer.glyph_size_normal", u"Normal") + u"," +
         Translate(u"designer.glyph_size_large", u"Large") + u",16,20,24,28,32,40,48,64";
}

namespace {
// The whole number at the start of a text; 0 when it starts with none.
int64_t LeadingNumber(std::u16string_view text) {
  int64_t v = 0;
  for (char16_t ch : text) {
    if (ch < u'0' || ch > u'9') break;
    v = v * 10 + (ch - u'0');
    // Stops a long run of digits before it can overflow. The result is then merely some number
    // above the limit, not the one written.
    if (v > 1000000000) break;
  }
  return v;
}
}  // namespace

// Any stored text without a positive number at its start shows as "Normal", including an empty
// one. Otherwise the text is shown unchanged.
std::u16string GlyphSizeShown(std::u16string_view stored) {
  if (stored == u"GLYPH_LARGE") return Translate(u"designer.glyph_size_large", u"Large");
  if (LeadingNumber(stored) <= 0) return Translate(u"designer.glyph_size_normal", u"Normal");
  return std::u16string(stored);
}

// "Normal" needs no test of its own: it starts with no digit, so it gives an empty text, which
// GlyphSizeShown turns back into that word. Typed text is reduced to its number, so "24 px" is
// stored as "24" and "0" as empty.
std::u16string GlyphSizeStored(std::u16string_view shown) {
  if (shown == Translate(u"designer.glyph_size_large", u"Large")) return u"GLYPH_LARGE";
  const int64_t n = LeadingNumber(shown);
  return n >= 1 ? Decimal(n) : std::u16string();
}

}  // namespace vx
