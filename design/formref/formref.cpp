#include "design/formref/formref.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/text.h"
#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogDescriptions.h"
#include "vxControls/vxKeys/vxKeys.h"

namespace vx {

namespace {

using Lines = std::vector<std::string>;

std::string Described(const std::string& key) { return std::string(DescriptionOf(key)); }

// The text of the first key the column describes; "" when it describes none.
std::string FirstDescribed(std::initializer_list<std::string> keys) {
  for (const std::string& key : keys)
    if (const std::string_view text = DescriptionOf(key); !text.empty()) return std::string(text);
  return {};
}

// A table cell: a "|" would end it.
std::string Cell(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string Code(std::u16string_view text) { return "`" + U8(text) + "`"; }

// A handler's parameter list as the generated half declares it.
std::string Params(std::u16string_view params) {
  return params.empty() ? "`( )`" : Code(u"( " + std::u16string(params) + u" )");
}

// "`a`, `b`, `c`".
std::string CodeList(const std::vector<std::u16string>& names) {
  std::string out;
  for (size_t k = 0; k < names.size(); ++k) out += (k ? ", " : "") + Code(names[k]);
  return out;
}

std::vector<std::u16string> Words(std::u16string_view text, char16_t sep) {
  std::vector<std::u16string> out;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find(sep, at), text.size());
    if (end > at) out.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The names of an enum map ("Left=VX_...,Center=VX_..." gives Left, Center).
std::vector<std::u16string> EnumNames(std::u16string_view map) {
  std::vector<std::u16string> out;
  for (const std::u16string& item : Words(map, u',')) out.push_back(item.substr(0, item.find(u'=')));
  return out;
}

// The values a property takes, by its designer type.
std::string ValuesOf(PropType type, std::u16string_view values) {
  switch (type) {
    case PROP_BOOL: return "`true`, `false`";
    case PROP_ENUM: return CodeList(EnumNames(values));
    case PROP_LIST: return "a text of values separated by commas: " + Code(values);
    case PROP_COLOR: return "`&hAARRGGBB`";
    case PROP_FONT: return "a font role: `UI`, `UI_SMALL`, `UI_BOLD`, `UI_LARGE`, `GLYPH`, `GLYPH_LARGE`, `MONO`";
    case PROP_INT: return "a whole number";
    case PROP_FLOAT: return "a number";
    case PROP_GLYPH: return "a glyph `font:code`, the code in hexadecimal";
    case PROP_FILE: return "an image file or a registered resource";
    default: return "a text";
  }
}

// The section of a table's keys: one row per key, the key's text from the
// column ("form:<table>.<key>").
void KeyTable(Lines& out, FormFileTable table, const std::string& column) {
  out.push_back("| key | what |");
  out.push_back("|---|---|");
  for (const std::u16string& key : Words(FormFileTableKeys(table), u' '))
    out.push_back("| " + Code(key) + " | " + Cell(Described("form:" + column + "." + U8(key))) + " |");
  out.push_back("");
}

// A heading and, when the column has one, the paragraph of `intro` below it.
void Heading(Lines& out, const std::string& heading, const std::string& intro = {}) {
  out.push_back(heading);
  out.push_back("");
  if (intro.empty()) return;
  out.push_back(Described(intro));
  out.push_back("");
}

void FileSections(Lines& out) {
  Heading(out, "## The file", "form:syntax.file");
  KeyTable(out, TABLE_FILE, "file");

  Heading(out, "## The form: `[form]`");
  KeyTable(out, TABLE_FORM, "form");
  out.push_back("`start_position`: " + CodeList(StartPositionNames()) + ", or none: the window keeps its place.");
  out.push_back("`window_state`: " + CodeList(WindowStateNames()) + ", or none: a normal window.");
  out.push_back("");
  Heading(out, "### The form's events: `[form.events]`");
  out.push_back("Each key is an event, its value the name of the handler, a sub of the form with these parameters.");
  out.push_back("");
  out.push_back("| event | handler parameters | what |");
  out.push_back("|---|---|---|");
  for (const std::u16string& event : FormEventNames())
    out.push_back("| " + Code(event) + " | " + Params(FormEventParams(event)) + " | " +
                  Cell(Described("form:Form." + U8(event))) + " |");
  out.push_back("");

  Heading(out, "## A control: `[[control]]`");
  KeyTable(out, TABLE_CONTROL, "control");
  out.push_back("`anchor`: any of " + CodeList(AnchorWords()) + " separated by blanks, or `none`.");
  out.push_back("`dock`: " + CodeList(DockNames()) + ".");
  out.push_back("`type`: one of the controls below, or `Custom` (a control of the program's own, named by "
                "`custom_type` and `custom_module`).");
  out.push_back("");
}

// The keys each kind of item reads beyond `text` and `id`; the handler and
// the shortcut key follow from the kind (DefaultItemEvent, IsMenuItemsKind).
struct ItemKindRow {
  int32_t kind;
  std::u16string_view name;
  std::u16string_view keys;
};
constexpr std::array<ItemKindRow, 9> kItemKinds = {{
    {ITEMS_MENUBAR, u"menu bar entries", u"level"},
    {ITEMS_POPUPMENU, u"popup menu entries", u"level"},
    {ITEMS_TOOLBAR, u"toolbar items", u"kind glyph"},
    {ITEMS_STATUSBAR, u"status bar panels", u"width stretch"},
    {ITEMS_ICONPANEL, u"icon panel items", u"kind glyph"},
    {ITEMS_TABBAR, u"tabs", u"glyph"},
    {ITEMS_LIST, u"list entries", u""},
    {ITEMS_ROWS, u"columns of a list or report view", u"width field"},
    {ITEMS_GRID, u"DataGrid columns", u"field kind width align min_width fill read_only hidden summary mask_kind mask"},
}};

void ItemSections(Lines& out) {
  Heading(out, "## Items: `[[control.items]]`", "form:syntax.items");
  KeyTable(out, TABLE_ITEM, "item");
  Heading(out, "### The keys each kind of item reads");
  out.push_back("| items | of | keys | item event |");
  out.push_back("|---|---|---|---|");
  for (const ItemKindRow& row : kItemKinds) {
    std::vector<std::u16string> controls;
    for (const std::u16string& type : ControlTypeNames())
      if (ItemsKindOf(type) == row.kind) controls.push_back(type);
    std::u16string keys = u"text";
    if (!row.keys.empty()) keys += u" " + std::u16string(row.keys);
    if (IsMenuItemsKind(row.kind)) keys += u" key";
    const std::u16string event = DefaultItemEvent(row.kind);
    if (!event.empty()) keys += u" handler";
    keys += u" id";
    const std::u16string params = ItemHandlerParams(row.kind);
    out.push_back("| " + U8(row.name) + " | " + CodeList(controls) + " | " + CodeList(Words(keys, u' ')) + " | " +
                  (event.empty() ? std::string() : Code(event) + ", a handler " + Params(params)) + " |");
  }
  out.push_back("");
  out.push_back("A menu entry's `level` is 0 on the bar (or the popup menu itself), 1 and 2 below it; its text `-` "
                "is a separator.");
  out.push_back("`kind` of a toolbar item: " + CodeList(ToolbarItemKinds()) + ", or none: a command.");
  out.push_back("`kind` of an icon panel item: " + CodeList(IconPanelItemKinds()) + ", or none: a toggle.");
  out.push_back("`kind` of a DataGrid column: " + CodeList(GridColumnKinds()) + ", or none: text.");
  out.push_back("`align`: " + CodeList(GridAlignNames()) + ", or none: the kind's own. `summary`: " +
                CodeList(SummaryNames()) + ", or none. `mask_kind`: " + CodeList(MaskKindNames()) +
                ", or none: fixed.");
  out.push_back("");
}

void ShortcutSection(Lines& out) {
  Heading(out, "## Shortcuts", "form:syntax.shortcut");
  std::string words;
  for (std::string_view w : vxKeys_ModifierWords()) words += (words.empty() ? "`" : ", `") + std::string(w) + "`";
  out.push_back("Modifiers: " + words + ".");
  std::string keys;
  for (std::string_view k : vxKeys_KeyNames()) {
    std::string names;
    for (const std::u16string& n : Words(U16(k), u'|')) names += (names.empty() ? "`" : " or `") + U8(n) + "`";
    keys += (keys.empty() ? "" : ", ") + names;
  }
  out.push_back("Keys: the letters `A` to `Z`, the digits `0` to `9`, `F1` to `F24`, " + keys + ".");
  out.push_back("");
}

void ControlSection(Lines& out, const ControlDef& def) {
  Heading(out, "### " + U8(def.DisplayName));
  std::string head = "Toolkit module " + Code(def.ToolkitType) + ", category " + U8(def.Category) + ".";
  if (!def.DefaultEvent.empty()) head += " Default event " + Code(def.DefaultEvent) + ".";
  if (!def.ShownOnForm) head += " A component: it has no place on the form.";
  out.push_back(head);
  out.push_back("");
  out.push_back("| property | type | values | default | what |");
  out.push_back("|---|---|---|---|---|");
  if (!def.FixedProperty.empty())
    out.push_back("| " + Code(def.FixedProperty) + " | " + U8(PropTypeName(def.FixedPropertyType)) + ", fixed at creation | " +
                  Cell(ValuesOf(def.FixedPropertyType, def.FixedPropertyValues)) + " | " +
                  Code(def.FixedPropertyDefault) + " | " +
                  Cell(FormPropertyDescription(def.DisplayName, def.FixedProperty)) + " |");
  for (const char* universal : {"Enabled", "Visible"})
    out.push_back(std::string("| `") + universal + "` | bool | `true`, `false` | `true` | " +
                  Cell(FirstDescribed({"form:" + U8(def.DisplayName) + "." + universal,
                                       std::string("form:Control.") + universal})) +
                  " |");
  for (const PropertyDef& p : def.Properties)
    out.push_back("| " + Code(p.Name) + " | " + U8(PropTypeName(p.Type)) + " | " + Cell(ValuesOf(p.Type, p.EnumMap)) + " | " +
                  (p.Default.empty() ? std::string("the control's own") : Code(p.Default)) + " | " +
                  Cell(FormPropertyDescription(def.DisplayName, p.Name)) + " |");
  out.push_back("");
  if (!def.Events.empty()) {
    out.push_back("| event | handler parameters | what |");
    out.push_back("|---|---|---|");
    for (const EventDef& e : def.Events)
      out.push_back("| " + Code(e.Name) + " | " + Params(e.HandlerParams) + " | " +
                    Cell(FormEventDescription(def.DisplayName, e.Name)) + " |");
    out.push_back("");
  }
  if (!def.ColorSlots.empty()) {
    out.push_back("Colours (`[control.colors]`): " + CodeList(ColorNamesOf(def)) + ".");
    out.push_back("");
  }
}

}  // namespace

std::string FormPropertyDescription(std::u16string_view type, std::u16string_view property) {
  const PropertyDef* p = FindPropertyDef(LookupControlType(type), property);
  return FirstDescribed({"form:" + U8(type) + "." + U8(property), p ? U8(p->SetApi) : "", p ? U8(p->GetApi) : ""});
}

std::string FormEventDescription(std::u16string_view type, std::u16string_view event) {
  const EventDef* e = FindEventDef(LookupControlType(type), event);
  return FirstDescribed({"form:" + U8(type) + "." + U8(event), e ? U8(e->CallbackType) : "", e ? U8(e->SetterApi) : ""});
}

std::string FormReferenceText() {
  Lines out;
  out.push_back("<!-- GENERATED by vxform_ref (design/formref/formref.cpp) from the form reader's tables, the control "
                "catalogue and the description column. Do not edit. -->");
  Heading(out, "# The .vxform file", "form:syntax.intro");
  FileSections(out);
  ItemSections(out);
  ShortcutSection(out);
  Heading(out, "## Controls", "form:syntax.controls");
  for (int32_t i = 0; i < ControlDefCount(); ++i) ControlSection(out, *ControlDefAt(i));
  std::string text;
  for (const std::string& line : out) text += line + "\n";
  // One blank line at the end of the last section is enough.
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
  return text;
}

}  // namespace vx
