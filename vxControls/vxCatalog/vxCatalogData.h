// The rows of the control catalogue as constant data (vxCatalogData.cpp),
// kept apart from the code that builds the records from them.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

struct ApiBinding;
struct CCallbackRow;
struct VX_WIDGET;

// The designer's value types of a property (and of a list schema's
// fields): how its text is checked, offered in the inspector, converted for
// the setter and written into generated code. Kept in the form file and the
// rows by the names "int", "bool", "enum", "text", "list", "font", "float",
// "color", "glyph" and "file"; PROP_NONE is no type (a control without a
// creation-fixed property, a name that is none of them).
enum PropType : uint8_t {
  PROP_NONE = 0,
  PROP_INT,
  PROP_BOOL,
  PROP_ENUM,
  PROP_TEXT,
  PROP_LIST,
  PROP_FONT,
  PROP_FLOAT,
  PROP_COLOR,
  PROP_GLYPH,
  PROP_FILE,
};

// The type of a name (exact, case-sensitive); PROP_NONE for any other text.
PropType PropTypeOf(std::u16string_view name);
// "int" ... "file"; "" for PROP_NONE.
std::u16string_view PropTypeName(PropType type);

// The value type a control binds to a record field, named in the rows
// "text", "bool", "int", "float", "date", "time" and "datetime"; BIND_NONE
// is a control that cannot be bound. What each type means for generated
// code and the checks is its row of kBindTypes.
enum BindValueType : uint8_t {
  BIND_NONE = 0,
  BIND_TEXT,
  BIND_BOOL,
  BIND_INT,
  BIND_FLOAT,
  BIND_DATE,
  BIND_TIME,
  BIND_DATETIME,
};

// What generated code and the design surface use a control's routine for;
// a routine of no such use is ROUTINE_OTHER.
enum RoutineRole : uint8_t {
  ROUTINE_OTHER = 0,
  ROUTINE_ADD,    // adds one item (a list's entry, a column, a page, a panel) given its text
  ROUTINE_CLEAR,  // empties the list
  ROUTINE_COUNT,  // the number of items
  ROUTINE_READ,   // an item's text
};

// A routine that generated code calls for a control beyond its properties
// and events (its items, pages, client area, list rows): the C name that
// generated code writes and, when the toolkit's function has another name,
// the toolkit's. One declared by hand is written in the control's
// `declarations` and defined in a shim of its own.
struct RoutineRow {
  std::u16string_view name{}, toolkit{};
  uint8_t role{};
  uint8_t byHand{};
};

// A constant generated code names that no property's enum holds, with the
// toolkit's value.
struct ConstantRow {
  std::u16string_view name{};
  int32_t value{};
};

// Fields left out of a row are empty text, 0 or no entries.
struct ControlRow {
  std::u16string_view name{}, toolkitType{}, category{};
  int32_t defaultWidth{}, defaultHeight{};
  std::u16string_view defaultEvent{}, containerKind{};
  std::u16string_view fixedProperty{};
  PropType fixedType{};
  std::u16string_view fixedValues{}, fixedDefault{};
  uint8_t shownOnForm{};
  std::u16string_view attachLayoutApi{};
  BindValueType bindType{};
  std::u16string_view bindGetter{}, bindSetter{};
  uint8_t bindOneWay{};
  std::u16string_view noValueText{}, dataSourceKind{};
  BindValueType bind2Type{};
  std::u16string_view bind2Getter{}, bind2Setter{}, bind2Label{}, bind2Condition{};
  std::u16string_view colorRecordType{}, getColorsApi{}, themeColorsApi{};
  // How the designer's item list fills the control ("list", "rows",
  // "pages", "grid", "menubar", ...), and what a list item carries besides
  // its text: "text" or "int" (empty: nothing).
  std::u16string_view itemsKind{}, itemValue{};
  // The routines generated item and layout code calls, then those the code
  // of data forms calls, each in the order the C header declares them.
  std::span<const RoutineRow> routines{}, dataFormRoutines{};
  std::span<const ConstantRow> constants{};
  // C declarations written into the control's generated header as they are,
  // for what does not cross as the toolkit has it.
  std::u16string_view declarations{};
  // The C header is written by hand; the create call is written by hand;
  // a paint callback replaces the control's whole drawing (there is no
  // default painter to call from it).
  uint8_t headerByHand{}, createByHand{}, painterDrawsAll{};
  // The toolkit header that declares the control's functions and callback
  // setters, which the C interface's shims include; empty for
  // vxControls/<toolkitType>/<toolkitType>.h.
  std::u16string_view toolkitHeader{};
  // The toolkit's measure of the control's natural size, which its AutoSize
  // gives it on the design surface; null for a control that does not
  // measure itself.
  void (*naturalSize)(VX_WIDGET*, int32_t*, int32_t*){};
  // The dock of the control as it is dropped on a form (the form file's
  // number: 1 top, 2 bottom; 0 none).
  int32_t dropDock{};
  // A property the control is dropped with, and its value; an empty value
  // stands for the new control's name.
  std::u16string_view dropProperty{}, dropValue{};
};

// A property: its setter and getter are registered by the row itself
// (VX_PROPERTY_SET, VX_PROPERTY_GET), or named only, for a function the
// registry does not hold (a font's getter, a routine called directly).
struct PropertyRow {
  std::u16string_view control{}, name{};
  PropType type{};
  std::u16string_view defaultValue{}, values{}, setApi{};
  const ApiBinding* set{};
  std::u16string_view getApi{};
  const ApiBinding* get{};
  uint8_t live{}, listed{};
  std::u16string_view shapeKey{};
  int32_t shapeKind{};
};

// One event, described once: the C typedef, the vexa callback signature
// and the handler's parameters are all written from it, the types taken
// from the toolkit's callback where it has a C form (vxCatalogCForms.h).
struct EventRow {
  std::u16string_view control{}, name{}, setterApi{};
  // The form of the setter's callback, where it has one in C (VX_SETTER).
  const CCallbackRow* callback{};
  std::u16string_view callbackType{};
  // The callback's parameters by name, in order ("hCheckBox, isChecked"). A
  // parameter written in full ("byref url as ustring") keeps its vexa form:
  // every parameter of a callback with no C form, and the few that vexa
  // spells otherwise than their C++ type says (a text the handler may
  // change, a record under another name, a 64-bit position).
  std::u16string_view params{};
  // The C typedef's names of the parameters, where they are not the vexa ones.
  std::u16string_view cNames{};
  // The handler's parameters, where they are not the callback's after its
  // widget (all of them when a record comes first) and the result by
  // reference; or none at all.
  std::u16string_view handlerParams{};
  std::u16string_view callArgs{}, widgetExpr{}, resultType{}, resultVar{}, resultDefault{}, defaultCall{};
  uint8_t noHandlerParams{};
};

struct ColorSlotRow {
  std::u16string_view control{}, property{}, role{}, state{}, part{};
  uint8_t foreground{};
};

extern const ControlRow kControlRows[];
extern const PropertyRow kPropertyRows[];
extern const EventRow kEventRows[];
extern const ColorSlotRow kColorSlotRows[];
extern const int32_t kControlRowCount;
extern const int32_t kPropertyRowCount;
extern const int32_t kEventRowCount;
extern const int32_t kColorSlotRowCount;

// A word of the form file's item vocabularies (a DataGrid column's kind,
// align and summary, a mask kind, a toolbar or icon-panel item's kind, a
// badge's corner): the constant generated code names for
// it and the toolkit's value; a column kind adds the type of its cells'
// values ("Text", "Float", "Bool", "Date"). The empty word is the default.
struct WordRow {
  std::u16string_view word{}, constant{};
  int32_t value{};
  std::u16string_view valueType{};
};
extern const std::span<const WordRow> kGridColumnKinds;
extern const std::span<const WordRow> kGridAligns;
extern const std::span<const WordRow> kGridSummaries;
extern const std::span<const WordRow> kMaskKinds;
extern const std::span<const WordRow> kToolbarItemKinds;
extern const std::span<const WordRow> kIconPanelItemKinds;
// Read without regard to letter case.
extern const std::span<const WordRow> kBadgeCorners;
// The row of a word (exact, case-sensitive); null for a word not in `rows`.
const WordRow* FindWord(std::span<const WordRow> rows, std::u16string_view word);
// The row of a word, or the default (the first row) for a word not in
// `rows`, which must not be empty.
const WordRow& WordOrDefault(std::span<const WordRow> rows, std::u16string_view word);

// The validation rules of a binding as bits (the form file's required,
// minimum, maximum, max_length and format).
enum BindRuleBits : uint8_t {
  BIND_RULE_REQUIRED = 1 << 0,
  BIND_RULE_MINIMUM = 1 << 1,
  BIND_RULE_MAXIMUM = 1 << 2,
  BIND_RULE_MAXLENGTH = 1 << 3,
  BIND_RULE_FORMAT = 1 << 4,
  BIND_RULE_ALL = 0x1f,
  // Required, on a control with a no-value choice (its NoValueText) only:
  // the type has no empty value of its own.
  BIND_RULE_REQUIRED_CHOICE = 1 << 5,
};

// What a Minimum or Maximum of a binding may be written as.
enum BindLimitBits : uint8_t {
  BIND_LIMIT_NUMBER = 1 << 0,  // a decimal number
  BIND_LIMIT_DATE = 1 << 1,    // a calendar day, yyyy-mm-dd
};

// A bind type: its name in the rows, the binding library's word for it
// (vxBind_<word> turns a field into the control's value), the conversion
// put around the getter's result, the rules it admits, and what the
// generated LoadFrom, SaveTo and IsDirty do with it.
struct BindTypeRow {
  BindValueType type{};
  std::u16string_view name{}, word{};
  std::u16string_view convert{};  // "clngint", "cdbl", or empty: the getter's value as it is
  uint8_t rules{};                // BindRuleBits admitted on a two-way control
  uint8_t oneWayRules{};          // those on a one-way control, which only shows the field
  uint8_t limits{};               // BindLimitBits, for a type that admits Minimum or Maximum
  // LoadFrom reads the shown value back, to report a field value the
  // control could not show (out of its range, no such choice).
  uint8_t readBack{};
  uint8_t checked{};   // SaveTo checks the value read against the rules
  // IsDirty compares the value read with the field (a date and its time
  // partner joined, as SaveTo stores them).
  uint8_t compared{};
  // The control shows the field as text in its Format: storing and
  // comparing read the text back through it.
  uint8_t formatted{};
  // The type of the control whose value makes, with this one's, a single
  // field bound to both (a date and a time); BIND_NONE for none.
  BindValueType partner{};
};
// One row per BindValueType, in its order.
extern const std::span<const BindTypeRow> kBindTypes;
// The row of a type; the BIND_NONE row for a value out of range.
const BindTypeRow& BindTypeRowOf(BindValueType type);

// Enum constants whose value is not their position in the map that names
// them; every other constant counts 0, 1, 2, ... in map order.
struct EnumValueRow {
  std::u16string_view constant{};
  int32_t value{};
};
extern const EnumValueRow kEnumValueRows[];
extern const int32_t kEnumValueRowCount;
