/*
 * Turns the words a form document stores (control types, item kinds, event names, alignments,
 * corners) into catalogue entries, constants and lists of valid names, and works out from a
 * control's fields how it is bound to data. Lookups scan small constant tables or the control
 * catalogue; a miss gives an empty text, null, false, ITEMS_NONE or a default row, not an error.
 * The binding tests build on one another: ItemsBindingProblem feeds IsListBound, which
 * IsLookupCombo and FindFollowedList rely on, and IsNavigationEvent rests on the navigator and the
 * list it follows. The one state kept here is the entry for "Custom", and only
 * UnsetUntranslatedMenuIds changes a document.
 */
#include "design/formfile/tables.h"

#include <array>
#include <utility>
#include <vector>

#include "design/formfile/formdoc.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxLayout/vxLayout.h"
#include "vxControls/vxLabel/vxLabel.h"

namespace vx {

namespace {

// A row of a fixed table from a text to a text.
struct TextRow {
  // Both views point at string literals, so a row owns nothing and the tables can be constexpr.
  std::u16string_view key;
  std::u16string_view value;
};

// Compares exactly, case included, and takes the first row that matches; `other` comes back when
// none does.
template <size_t N>
std::u16string LookupRow(const std::array<TextRow, N>& rows, std::u16string_view key, std::u16string_view other) {
  for (const TextRow& r : rows)
    if (r.key == key) return std::u16string(r.value);
  return std::u16string(other);
}

// Strips only the space character. A tab stays in the text, so ParseIntPair refuses "1,<tab>2".
std::u16string_view TrimBlanks(std::u16string_view t) {
  while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
  return t;
}

// A list control's routine of the role; the combo box's for any other.
std::u16string ListRoutine(std::u16string_view type, uint8_t role, std::u16string_view other) {
  const ControlDef* def = FindControlDef(type);
  // `other` is the answer for an unknown type, for a type whose items are not of kind "list", and
  // for a list type without a routine in that role.
  const RoutineRow* r = def && def->ItemsKind == u"list" ? FindRoutine(def, role) : nullptr;
  return std::u16string(r ? r->name : other);
}

// Needs static storage, because LookupControlType keeps its address in an entry that lives until
// exit.
constexpr ApiBinding kCustomPlaceholderApi = VX_API(CreateCustomPlaceholder);

// The catalogue's names of the item kinds.
constexpr std::array<std::pair<std::u16string_view, int32_t>, 10> kItemsKinds = {{
    {u"menubar", ITEMS_MENUBAR},
    {u"toolbar", ITEMS_TOOLBAR},
    {u"statusbar", ITEMS_STATUSBAR},
    {u"rows", ITEMS_ROWS},
    {u"list", ITEMS_LIST},
    {u"pages", ITEMS_PAGES},
    {u"iconpanel", ITEMS_ICONPANEL},
    {u"popupmenu", ITEMS_POPUPMENU},
    {u"tabbar", ITEMS_TABBAR},
    {u"grid", ITEMS_GRID},
}};

// Key is the event's name, value the parameter list of its handler, empty when it takes none. The
// row order is the index order of FormEventName and the order of FormEventNames.
constexpr std::array<TextRow, 9> kFormEvents = {{
    {u"Load", u""},
    {u"Close", u"byref Cancel as boolean"},
    {u"Resize", u"byval cx as int32, byval cy as int32"},
    {u"KeyDown", u"byval keyCode as int32, byval mods as int32, byref Handled as boolean"},
    {u"Paint", u"byval pPaint as VX_PAINT ptr"},
    {u"Destroy", u""},
    {u"ThemeChanged", u""},
    {u"MouseMove", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32"},
    {u"ValidationError", u"byref Errors as VXBIND_ERRORS, byval Loading as boolean, byref Handled as boolean"},
}};

// The module that declares each: the date and time records are vxHost's,
// shared by every date and time control, and a column header's paint record
// is declared with the list tree, whose header (and the grid's) raises it.
constexpr std::array<TextRow, 8> kParamTypes = {{
    {u"VXDATE ", u"vxHost"},
    {u"VXCOLUMNHEADER_PAINTINFO ", u"vxListTree"},
    {u"SCP_", u"vxScrollPanel"},
    {u"VXBIND_", u"vxBind"},
    {u"VXTIME ", u"vxHost"},
    {u"VXDATETIME ", u"vxHost"},
    {u"VX_REPORT ", u"vxReport"},
    {u"VXPRINTJOB ", u"vxPrinter"},
}};


constexpr std::array<std::u16string_view, 2> kStartPositions = {u"CenterScreen", u"CenterOwner"};
constexpr std::array<std::u16string_view, 2> kWindowStates = {u"Maximized", u"Minimized"};

// The names of a table's rows, the empty one left out.
template <class Rows, class Name>
std::vector<std::u16string> NamesOf(const Rows& rows, Name name) {
  // Since empty names are dropped, a position in the result is not a row index for a table that
  // holds an empty word.
  std::vector<std::u16string> out;
  for (const auto& r : rows)
    if (!std::u16string_view(name(r)).empty()) out.emplace_back(name(r));
  return out;
}

template <size_t N>
bool OneOf(const std::array<std::u16string_view, N>& names, std::u16string_view name) {
  for (std::u16string_view n : names)
    if (n == name) return true;
  return false;
}

// The data source kinds that show a list of elements. "records" is not among them, so a record
// navigator never counts as list bound.
bool IsListKind(std::u16string_view kind) {
  return kind == u"rows" || kind == u"items" || kind == u"grid" || kind == u"report";
}

}  // namespace

// ---- Control types -------------------------------------------------------------

const ControlDef* LookupControlType(std::u16string_view type) {
  // "Custom" is answered here and every other type by the catalogue, so null means a type neither
  // of them has.
  if (type != u"Custom") return FindControlDef(type);
  // Made on first use and released with the other statics at exit.
  static ControlDef entry;
  // Create doubles as the mark that the entry is filled: later calls skip the block and return the
  // same address.
  if (!entry.Create) {
    entry = ControlDef{};
    entry.DisplayName = u"Custom";
    entry.Category = u"Custom";
    entry.DefaultWidth = 120;
    entry.DefaultHeight = 60;
    entry.Create.api = &kCustomPlaceholderApi;
    entry.ShownOnForm = 1;
  }
  return &entry;
}

// An unknown type gives false as well, so false does not prove that the type exists or is visible.
bool IsComponentType(std::u16string_view type) {
  if (type == u"Custom") return false;
  const ControlDef* def = FindControlDef(type);
  return def && !def->ShownOnForm;
}

// The text argument is unnamed and dropped; the placeholder is the same label that
// CreateComponentLabel makes.
VX_WIDGET* CreateCustomPlaceholder(VX_WIDGET* parent, int32_t id, std::u16string_view) {
  return CreateComponentLabel(parent, id);
}

VX_WIDGET* CreateComponentLabel(VX_WIDGET* parent, int32_t id) {
  VX_WIDGET* label = vxLabel_Create(parent, id);
  vxLabel_SetAlign(label, 1);
  return label;
}

// ---- Items ---------------------------------------------------------------------

int32_t ItemsKindOf(std::u16string_view type) {
  const ControlDef* def = FindControlDef(type);
  if (!def) return ITEMS_NONE;
  // The catalogue's word must match a row exactly. A kind without a row here ends as ITEMS_NONE,
  // just like an unknown type.
  for (const auto& [name, kind] : kItemsKinds)
    if (name == def->ItemsKind) return kind;
  return ITEMS_NONE;
}

bool IsMenuItemsKind(int32_t kind) { return kind == ITEMS_MENUBAR || kind == ITEMS_POPUPMENU; }

// Sets the id of each entry in a menu bar's or popup menu's items to -1 when the form is not
// translated. Items of other controls keep their ids, and a translated form is left as it is.
void UnsetUntranslatedMenuIds(FormDoc& doc) {
  if (doc.translate) return;
  for (FormControl& c : doc.controls)
    if (IsMenuItemsKind(ItemsKindOf(c.type)))
      for (FormItem& item : c.items) item.id = -1;
}

// Empty for the kinds whose items have no event of their own here, such as lists, pages and grids.
std::u16string DefaultItemEvent(int32_t kind) {
  if (IsMenuItemsKind(kind)) return u"Command";
  if (kind == ITEMS_TOOLBAR || kind == ITEMS_STATUSBAR || kind == ITEMS_ICONPANEL) return u"Click";
  return {};
}

std::u16string ItemHandlerParams(int32_t kind) {
  return kind == ITEMS_STATUSBAR ? u"byval clicks as int32" : u"";
}

std::u16string ListAddItemApi(std::u16string_view type) {
  return ListRoutine(type, ROUTINE_ADD, u"vxComboBox_AddItem");
}

std::u16string ListClearApi(std::u16string_view type) { return ListRoutine(type, ROUTINE_CLEAR, u"vxComboBox_Clear"); }

// A type has a single ItemValue, so at most one of this and ItemsTakeIntValue is true. Both are
// false for an unknown type.
bool ItemsTakeTextValue(std::u16string_view type) {
  const ControlDef* def = FindControlDef(type);
  return def && def->ItemValue == u"text";
}

bool ItemsTakeIntValue(std::u16string_view type) {
  const ControlDef* def = FindControlDef(type);
  return def && def->ItemValue == u"int";
}

// ---- Form events and handler parameter types -----------------------------------

int32_t FormEventCount() { return static_cast<int32_t>(kFormEvents.size()); }

// Valid indexes run from 0 ("Load") to FormEventCount() - 1; anything outside gives an empty text.
std::u16string FormEventName(int32_t index) {
  if (index < 0 || index >= FormEventCount()) return {};
  return std::u16string(kFormEvents[static_cast<size_t>(index)].key);
}

bool IsFormEvent(std::u16string_view name) {
  for (const TextRow& r : kFormEvents)
    if (r.key == name) return true;
  return false;
}

// An empty result is ambiguous: "Load" has no parameters and an unknown name has no row.
// IsFormEvent tells the two apart.
std::u16string FormEventParams(std::u16string_view name) { return LookupRow(kFormEvents, name, u""); }

int32_t ParamTypeCount() { return static_cast<int32_t>(kParamTypes.size()); }

// The token comes back as stored, its trailing blank or underscore included. The blank matters:
// "VXDATE " does not occur in "VXDATETIME ", while "SCP_" is the common start of several names.
std::u16string ParamTypeToken(int32_t row) {
  if (row < 0 || row >= ParamTypeCount()) return {};
  return std::u16string(kParamTypes[static_cast<size_t>(row)].key);
}

// Takes the same row number as ParamTypeToken: row 2 is "SCP_" there and "vxScrollPanel" here.
std::u16string ParamTypeModule(int32_t row) {
  if (row < 0 || row >= ParamTypeCount()) return {};
  return std::u16string(kParamTypes[static_cast<size_t>(row)].value);
}

// ---- DataGrid, masks and badges ------------------------------------------------

bool IsGridColumnKind(std::u16string_view kind) { return FindWord(kGridColumnKinds, kind) != nullptr; }

// An unknown kind still yields a value type, that of the default row; IsGridColumnKind is the test
// for a kind that exists.
std::u16string ColumnValueType(std::u16string_view kind) {
  return std::u16string(WordOrDefault(kGridColumnKinds, kind).valueType);
}

std::u16string GridColumnConstant(std::u16string_view kind) {
  return std::u16string(WordOrDefault(kGridColumnKinds, kind).constant);
}

namespace {

// Unlike the column kinds, an unknown word has no default here: the empty result tells the caller
// that there is no constant for it.
std::u16string ConstantOfWord(std::span<const WordRow> rows, std::u16string_view word) {
  const WordRow* r = FindWord(rows, word);
  return r ? std::u16string(r->constant) : std::u16string();
}

}  // namespace

std::u16string GridAlignConstant(std::u16string_view align) { return ConstantOfWord(kGridAligns, align); }

std::u16string SummaryConstant(std::u16string_view summary) { return ConstantOfWord(kGridSummaries, summary); }

std::u16string MaskKindConstant(std::u16string_view maskKind) { return ConstantOfWord(kMaskKinds, maskKind); }

namespace {

// Ignores case and falls back to the first row, so the table must not be empty. BadgeCornerOf and
// BadgeCornerConstant both go through here, which keeps value and constant from the same row.
const WordRow& BadgeCornerRow(std::u16string_view corner) {
  for (const WordRow& r : kBadgeCorners)
    if (FormUtil_EqualNoCase(corner, r.word)) return r;
  return kBadgeCorners.front();
}

}  // namespace

int32_t BadgeCornerOf(std::u16string_view corner) { return BadgeCornerRow(corner).value; }

std::u16string BadgeCornerConstant(std::u16string_view corner) {
  return std::u16string(BadgeCornerRow(corner).constant);
}

// Any text other than "circle", in whatever case, means no circle, the empty one included.
bool IsCircleOverlap(std::u16string_view overlap) { return FormUtil_EqualNoCase(overlap, u"circle"); }

// One optional minus, then at least one digit: "-12" and "007" pass, while "", "-", "+5" and " 5"
// do not. Length is not limited, so a text that passes may lie beyond int32.
bool IsIntegerText(std::u16string_view text) {
  if (!text.empty() && text[0] == u'-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Both outputs are set to 0 first and get their values only after both halves have passed, so a
// false result leaves 0 and 0. A blank text is a valid pair of zeros; " -3, 12 " gives -3 and 12.
bool ParseIntPair(std::u16string_view text, int32_t* x, int32_t* y) {
  *x = 0;
  *y = 0;
  text = TrimBlanks(text);
  if (text.empty()) return true;
  // Splits at the first comma only. With "1,2,3" the second half is "2,3", which IsIntegerText
  // refuses.
  const size_t comma = text.find(u',');
  if (comma == std::u16string_view::npos) return false;
  const std::u16string_view a = TrimBlanks(text.substr(0, comma));
  const std::u16string_view b = TrimBlanks(text.substr(comma + 1));
  if (!IsIntegerText(a) || !IsIntegerText(b)) return false;
  // Digits beyond int32 keep the low 32 bits, as the file's integers do.
  auto value = [](std::u16string_view t) {
    // There is a first character to look at, because IsIntegerText has refused empty texts.
    const bool negative = t[0] == u'-';
    // Unsigned, so that overflow wraps by definition where int32_t would be undefined.
    // "4294967297" comes out as 1, and "-3" as 0 - 3 = 4294967293, which converts to -3.
    uint32_t v = 0;
    for (char16_t c : t.substr(negative ? 1 : 0)) v = v * 10u + static_cast<uint32_t>(c - u'0');
    return static_cast<int32_t>(negative ? 0u - v : v);
  };
  *x = value(a);
  *y = value(b);
  return true;
}

// ---- Data binding tests --------------------------------------------------------

std::u16string DataSourceKindOf(const FormControl& control) {
  const ControlDef* def = LookupControlType(control.type);
  return def ? def->DataSourceKind : std::u16string();
}

// One of the two fields is enough, so a half-filled binding counts too; ItemsBindingProblem says
// whether it is complete.
bool HasItemsBinding(const FormControl& control) {
  return !control.items_field.empty() || !control.items_source.empty();
}

// Gives the first thing missing from a list binding. Empty means either a complete binding or a
// control this does not concern, which is why IsListBound checks the kind and the binding again
// itself.
std::u16string ItemsBindingProblem(const FormControl& control) {
  const std::u16string kind = DataSourceKindOf(control);
  if (!IsListKind(kind) || !HasItemsBinding(control)) return {};
  if (control.item_type.empty()) return u"its list needs an ItemType, the type of its elements";
  if (kind == u"items")
    return control.display_field.empty() ? u"its list needs a DisplayField, the text each item shows" : u"";
  // For rows, grids and reports a single column with a Field suffices; the others may go without.
  for (const FormItem& item : control.items)
    if (!item.field.empty()) return {};
  return u"its list needs a column with a Field, the element field it shows";
}

bool IsListBound(const FormControl& control) {
  return IsListKind(DataSourceKindOf(control)) && HasItemsBinding(control) && ItemsBindingProblem(control).empty();
}

bool IsLookupCombo(const FormControl& control) {
  // Items that carry a value of their own are no lookup.
  if (ItemsTakeTextValue(control.type) || ItemsTakeIntValue(control.type)) return false;
  // A complete list alone does not make a lookup: the control also needs its ValueField and a Bind
  // of its own.
  return DataSourceKindOf(control) == u"items" && IsListBound(control) && !control.value_field.empty() &&
         !control.bind.empty();
}

bool IsRecordNavigator(const FormControl& control) { return DataSourceKindOf(control) == u"records"; }

// The index of the first navigator, in list order, that has an items source. Later ones are
// ignored, and a form without a data type has none.
int32_t FindRecordNavigator(const FormDoc& form) {
  if (form.data_type.empty()) return -1;
  for (size_t i = 0; i < form.controls.size(); ++i)
    if (IsRecordNavigator(form.controls[i]) && !form.controls[i].items_source.empty()) return static_cast<int32_t>(i);
  return -1;
}

// Goes from the navigator to the name it follows, then to that control's index in `controls`. It
// is -1 when any step fails, also when the followed list exists but its binding is incomplete.
int32_t FindFollowedList(const FormDoc& form) {
  const int32_t nav = FindRecordNavigator(form);
  if (nav < 0) return -1;
  const std::u16string& follows = form.controls[static_cast<size_t>(nav)].follows;
  if (follows.empty()) return -1;
  const int32_t at = NamedList_IndexOf(form, follows);
  if (at < 0) return -1;
  return IsListBound(form.controls[static_cast<size_t>(at)]) ? at : -1;
}

// Controls are matched by name, ignoring case, but the event must be spelled exactly. If "Nav1"
// follows the grid "Grid1", then Navigate of "nav1" and CurrentCellChanged of "Grid1" are true,
// and SelChange of "Grid1" is false.
bool IsNavigationEvent(const FormDoc& form, const FormControl& control, std::u16string_view event) {
  const int32_t nav = FindRecordNavigator(form);
  if (nav < 0) return false;
  if (FormUtil_EqualNoCase(control.name, form.controls[static_cast<size_t>(nav)].name) && event == u"Navigate")
    return true;
  const int32_t list = FindFollowedList(form);
  if (list < 0 || !FormUtil_EqualNoCase(control.name, form.controls[static_cast<size_t>(list)].name)) return false;
  const bool grid = DataSourceKindOf(form.controls[static_cast<size_t>(list)]) == u"grid";
  return event == (grid ? u"CurrentCellChanged" : u"SelChange");
}

// SecondBindingOffered takes plain name and value pairs, so the properties are copied in order
// without their kinds.
bool SecondBindingApplies(const FormControl& control) {
  std::vector<std::pair<std::u16string, std::u16string>> stored;
  stored.reserve(control.props.size());
  for (const KeyValue& p : control.props) stored.emplace_back(p.key, p.value);
  return SecondBindingOffered(LookupControlType(control.type), stored);
}

namespace {

constexpr std::pair<std::u16string_view, uint8_t> kBindRuleNames[] = {
    {u"Required", BIND_RULE_REQUIRED}, {u"Minimum", BIND_RULE_MINIMUM}, {u"Maximum", BIND_RULE_MAXIMUM},
    {u"MaxLength", BIND_RULE_MAXLENGTH}, {u"Format", BIND_RULE_FORMAT},
};

}  // namespace

bool BindRuleApplies(const ControlDef* control, std::u16string_view rule) {
  if (!control) return false;
  const BindTypeRow& type = BindTypeRowOf(control->BindType);
  // The same type row carries two masks; a one-way control is held to its own, so a rule may apply
  // to a type only when it binds both ways.
  const uint8_t rules = control->BindOneWay ? type.oneWayRules : type.rules;
  // For types with the choice bit, Required depends on whether the control has a text for "no
  // value". This must come before the table, which would test the plain BIND_RULE_REQUIRED bit
  // instead.
  if (rule == u"Required" && (rules & BIND_RULE_REQUIRED_CHOICE)) return !control->NoValueText.empty();
  for (const auto& [name, bit] : kBindRuleNames)
    if (name == rule) return (rules & bit) != 0;
  return false;
}

// Lists the rules the control has set, in a fixed order with blanks between. A `required` or
// `max_length` of 0 counts as not set. The names are spelled as in kBindRuleNames, so each can be
// handed to BindRuleApplies. Required together with a format gives "Required Format".
std::u16string BindRulesOf(const FormControl& control) {
  std::u16string out;
  auto add = [&](bool set, std::u16string_view name) {
    if (!set) return;
    if (!out.empty()) out += u' ';
    out += name;
  };
  add(control.required != 0, u"Required");
  add(!control.minimum.empty(), u"Minimum");
  add(!control.maximum.empty(), u"Maximum");
  add(control.max_length != 0, u"MaxLength");
  add(!control.format.empty(), u"Format");
  return out;
}

// ---- Vocabularies ----------------------------------------------------------------

std::u16string ValidNames(const std::vector<std::u16string>& names, std::u16string_view orElse) {
  // The leading blank lets the result be appended straight to a message. Names A and B with
  // `orElse` x give " (A B, or x)"; no names and no `orElse` give " (none)".
  std::u16string out = u" (";
  for (size_t k = 0; k < names.size(); ++k) out += (k ? u" " : u"") + names[k];
  if (names.empty()) out += u"none";
  if (!orElse.empty()) out += u", or " + std::u16string(orElse);
  return out + u")";
}

std::vector<std::u16string> StartPositionNames() { return NamesOf(kStartPositions, [](auto n) { return n; }); }

std::vector<std::u16string> WindowStateNames() { return NamesOf(kWindowStates, [](auto n) { return n; }); }

std::vector<std::u16string> FormEventNames() { return NamesOf(kFormEvents, [](const TextRow& r) { return r.key; }); }

std::vector<std::u16string> ControlTypeNames() {
  std::vector<std::u16string> out;
  for (int32_t i = 0; i < ControlDefCount(); ++i) out.push_back(ControlDefAt(i)->DisplayName);
  // Added by hand, since LookupControlType accepts it apart from the catalogue's own entries.
  out.push_back(u"Custom");
  return out;
}

std::vector<std::u16string> PropertyNamesOf(const ControlDef& control) {
  std::vector<std::u16string> out;
  // Only some types have a fixed property; where there is one it leads the list, ahead of Enabled
  // and Visible.
  if (!control.FixedProperty.empty()) out.push_back(control.FixedProperty);
  out.push_back(u"Enabled");
  out.push_back(u"Visible");
  for (const PropertyDef& p : control.Properties) out.push_back(p.Name);
  return out;
}

std::vector<std::u16string> EventNamesOf(const ControlDef& control) {
  return NamesOf(control.Events, [](const EventDef& e) -> std::u16string_view { return e.Name; });
}

std::vector<std::u16string> ColorNamesOf(const ControlDef& control) {
  return NamesOf(control.ColorSlots, [](const ColorSlotDef& s) -> std::u16string_view { return s.Property; });
}

// The catalogue's words; "" is the first of each (a command, a toggle).
std::vector<std::u16string> ToolbarItemKinds() { return NamesOf(kToolbarItemKinds, [](const WordRow& w) { return w.word; }); }

std::vector<std::u16string> IconPanelItemKinds() {
  return NamesOf(kIconPanelItemKinds, [](const WordRow& w) { return w.word; });
}

// Asks the table itself, so the empty kind is accepted although ToolbarItemKinds leaves it out.
bool IsToolbarItemKind(std::u16string_view kind) { return FindWord(kToolbarItemKinds, kind) != nullptr; }

bool IsIconPanelItemKind(std::u16string_view kind) { return FindWord(kIconPanelItemKinds, kind) != nullptr; }

std::vector<std::u16string> GridColumnKinds() { return NamesOf(kGridColumnKinds, [](const WordRow& w) { return w.word; }); }

std::vector<std::u16string> GridAlignNames() { return NamesOf(kGridAligns, [](const WordRow& w) { return w.word; }); }

std::vector<std::u16string> SummaryNames() { return NamesOf(kGridSummaries, [](const WordRow& w) { return w.word; }); }

std::vector<std::u16string> MaskKindNames() { return NamesOf(kMaskKinds, [](const WordRow& w) { return w.word; }); }

std::vector<std::u16string> AnchorWords() {
  std::vector<std::u16string> out;
  // One bit at a time, so that AnchorText gives a single word per side; the order here is the
  // order of the list.
  for (int32_t bit : {VX_ANCHOR_LEFT, VX_ANCHOR_TOP, VX_ANCHOR_RIGHT, VX_ANCHOR_BOTTOM}) out.push_back(AnchorText(bit));
  return out;
}

std::vector<std::u16string> DockNames() {
  std::vector<std::u16string> out;
  // Nothing is skipped, so a name's position is its dock value. A further dock value needs the
  // bound of 5 raised, or it is missing from the list.
  for (int32_t dock = 0; dock <= 5; ++dock) out.push_back(DockText(dock));
  return out;
}

}  // namespace vx
