// The control catalogue of the forms designer: one record for each of the 57
// designable controls, with its properties (value type, designer default,
// enum map or list schema, toolkit setter and getter), its events (the texts
// that generated code is made of), its themeable colour slots, its value
// and data-source bindings, and the routines, constants and hand-written
// parts that the form and C-interface generators read; and the hooks through
// which the designer creates a live control and turns property texts into
// the control's values and back.
//
// The catalogue is built on the first ControlDefCount, ControlDefAt or
// FindControlDef and is read-only afterwards; references to its records stay
// valid for the rest of the process. A hook is live only when the toolkit
// function its record names is registered (vxCatalogApi.h); a hook that is
// not live tests false and does nothing when called. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vxControls/vxCatalog/vxCatalogData.h"

struct VX_WIDGET;
struct VXTHEME_COLORS;
struct TTF_Font;

struct ApiBinding;
struct CCallbackRow;

// ---- Hooks ---------------------------------------------------------------------

// Creates the control's widget; the fixed value is the text of the control's
// creation-fixed property (ignored by controls without one).
struct CreateHook {
  const ApiBinding* api = nullptr;
  PropType fixedType = PROP_NONE;   // PROP_BOOL, PROP_ENUM or none
  std::u16string_view fixedValues;  // the enum map
  int32_t fallback = 0;             // the constant passed when no name matches
  explicit operator bool() const { return api != nullptr; }
  VX_WIDGET* operator()(VX_WIDGET* parent, int32_t id, std::u16string_view fixedValue) const;
};

// Fills `out` (one ARGB colour per colour slot) with the widget's colours.
struct GetColorsHook {
  const ApiBinding* api = nullptr;
  int32_t slots = 0;
  explicit operator bool() const { return api != nullptr; }
  void operator()(VX_WIDGET* widget, uint32_t* out) const;
};

// Fills `out` with the colours the control takes from a theme.
struct ThemeColorsHook {
  const ApiBinding* api = nullptr;
  int32_t slots = 0;
  explicit operator bool() const { return api != nullptr; }
  void operator()(const VXTHEME_COLORS* theme, uint32_t* out) const;
};

// Converts a designer text by the property's type and calls its setter. The
// texts point into the catalogue's constant data.
struct SetAdapterHook {
  const ApiBinding* api = nullptr;
  PropType type = PROP_NONE;
  std::u16string_view values;  // enum map or list schema
  explicit operator bool() const { return api != nullptr; }
  void operator()(VX_WIDGET* widget, std::u16string_view text) const;
};

// Calls the getter and turns its value into a designer text.
struct GetAdapterHook {
  const ApiBinding* api = nullptr;
  PropType type = PROP_NONE;
  std::u16string_view values;
  explicit operator bool() const { return api != nullptr; }
  std::u16string operator()(VX_WIDGET* widget) const;
};

// Passes a font to the setter unchanged.
struct FontAdapterHook {
  const ApiBinding* api = nullptr;
  explicit operator bool() const { return api != nullptr; }
  void operator()(VX_WIDGET* widget, TTF_Font* font) const;
};

// ---- Records -------------------------------------------------------------------

// What a control holds: no controls, controls on its own client area, on a
// group box's area inside its frame, on its tab pages, or on a scrolling
// panel's content.
enum ContainerType : uint8_t {
  CONTAINER_NONE = 0,
  CONTAINER_SELF,
  CONTAINER_GROUPBOX,
  CONTAINER_PAGES,
  CONTAINER_SCROLLPANEL,
};

struct PropertyDef {
  std::u16string Name;
  PropType Type = PROP_NONE;
  std::u16string Default;  // empty: the control's own default
  std::u16string EnumMap;  // enum map or list schema
  std::u16string SetApi;
  std::u16string GetApi;   // empty for write-only properties
  SetAdapterHook SetAdapter;
  GetAdapterHook GetAdapter;
  FontAdapterHook FontAdapter;
  uint8_t ApplyOnSurface = 0;  // "live"
  uint8_t InInspector = 0;     // "listed"
  std::u16string ShapeKey;
  int32_t ShapeKind = 0;
};

struct EventDef {
  std::u16string Name;
  std::u16string SetterApi;
  std::u16string CallbackType;
  std::u16string Signature;  // the callback's parameters
  std::u16string HandlerParams;
  std::u16string CallArgs;
  std::u16string WidgetExpr;
  std::u16string ResultType;
  std::u16string ResultVar;
  std::u16string ResultDefault;
  std::u16string DefaultCall;
  std::u16string CParamNames;  // the C typedef's names of the callback's parameters
  const CCallbackRow* Callback = nullptr;  // the callback's form, where it has one in C
};

struct ColorSlotDef {
  std::u16string Property;
  std::u16string Role;
  std::u16string State;
  std::u16string Part;
  int32_t Foreground = 0;
};

struct ControlDef {
  std::u16string DisplayName;
  std::u16string ToolkitType;
  std::u16string Category;
  int32_t DefaultWidth = 0;
  int32_t DefaultHeight = 0;
  std::u16string DefaultEvent;
  ContainerType ContainerKind = CONTAINER_NONE;
  CreateHook Create;
  std::u16string FixedProperty;
  PropType FixedPropertyType = PROP_NONE;
  std::u16string FixedPropertyValues;
  std::u16string FixedPropertyDefault;
  uint8_t ShownOnForm = 1;
  std::vector<PropertyDef> Properties;
  std::vector<EventDef> Events;
  std::u16string ColorRecordType;
  std::u16string GetColorsApi;
  std::u16string ThemeColorsApi;
  GetColorsHook GetColors;
  ThemeColorsHook ThemeColors;
  std::vector<ColorSlotDef> ColorSlots;
  BindValueType BindType = BIND_NONE;
  std::u16string BindGetter;
  std::u16string BindSetter;
  uint8_t BindOneWay = 0;
  std::u16string NoValueText;
  std::u16string DataSourceKind;
  BindValueType Bind2Type = BIND_NONE;
  std::u16string Bind2Getter;
  std::u16string Bind2Setter;
  std::u16string Bind2Label;
  std::u16string Bind2Condition;
  std::u16string AttachLayoutApi;
  // See ControlRow (vxCatalogData.h); the rows are the catalogue's constant
  // data, so the spans stay valid for the process.
  std::u16string ItemsKind;
  std::u16string ItemValue;
  std::span<const RoutineRow> Routines;
  std::span<const RoutineRow> DataFormRoutines;
  std::span<const ConstantRow> Constants;
  std::u16string_view Declarations;
  uint8_t HeaderByHand = 0;
  uint8_t CreateByHand = 0;
  uint8_t PainterDrawsAll = 0;
  std::u16string_view ToolkitHeader;
  void (*NaturalSize)(VX_WIDGET*, int32_t*, int32_t*) = nullptr;
  int32_t DropDock = 0;
  std::u16string_view DropProperty;
  std::u16string_view DropValue;
};

// ---- Building ------------------------------------------------------------------

// Appends a control; the container-kind text is read by ContainerKindOf.
void AddControlDef(std::u16string_view name, std::u16string_view toolkitType,
                   std::u16string_view category, int32_t defaultWidth, int32_t defaultHeight,
                   std::u16string_view defaultEvent, std::u16string_view containerKind,
                   CreateHook create, std::u16string_view fixedProperty,
                   PropType fixedType, std::u16string_view fixedValues,
                   std::u16string_view fixedDefault, bool shownOnForm);
// Append to the last control; they do nothing before the first AddControlDef.
void AddPropertyDef(std::u16string_view name, PropType type,
                    std::u16string_view defaultValue, std::u16string_view values,
                    std::u16string_view setApi, std::u16string_view getApi,
                    SetAdapterHook setAdapter, GetAdapterHook getAdapter,
                    FontAdapterHook fontAdapter, uint8_t live, uint8_t listed,
                    std::u16string_view shapeKey, int32_t shapeKind);
void AddEventDef(std::u16string_view name, std::u16string_view setterApi,
                 std::u16string_view callbackType, std::u16string_view signature,
                 std::u16string_view handlerParams, std::u16string_view callArgs,
                 std::u16string_view widgetExpr, std::u16string_view resultType,
                 std::u16string_view resultVar, std::u16string_view resultDefault,
                 std::u16string_view defaultCall, std::u16string_view cParamNames = {},
                 const CCallbackRow* callback = nullptr);
void AddColorSlotDef(std::u16string_view property, std::u16string_view role,
                     std::u16string_view state, std::u16string_view part, uint8_t foreground);
// CONTAINER_SELF "self", CONTAINER_GROUPBOX "groupbox", CONTAINER_PAGES
// "pages", CONTAINER_SCROLLPANEL "scrollpanel" (exact), else CONTAINER_NONE.
ContainerType ContainerKindOf(std::u16string_view text);
// The last control added (null before the first); the builder writes the
// binding and colour-record fields straight into it.
ControlDef* LastControlDef();
// Fills the catalogue with its 57 controls; run once by the first lookup.
void BuildControlCatalog();

// ---- Lookups -------------------------------------------------------------------

int32_t ControlDefCount();
const ControlDef* ControlDefAt(int32_t index);
// Exact, case-sensitive; "Custom" is not an entry.
const ControlDef* FindControlDef(std::u16string_view name);
const PropertyDef* FindPropertyDef(const ControlDef* control, std::u16string_view name);
const EventDef* FindEventDef(const ControlDef* control, std::u16string_view name);
int32_t FindColorSlot(const ControlDef* control, std::u16string_view property);
// The control's first routine of the role (ROUTINE_ADD ...), among its
// routines and then its data-form routines; null when it has none.
const RoutineRow* FindRoutine(const ControlDef* control, uint8_t role);
// -1 for a null control or an empty role.
int32_t FindColorSlotByRole(const ControlDef* control, std::u16string_view part,
                            std::u16string_view role, std::u16string_view state);

// ---- List values ---------------------------------------------------------------

// 0 for a blank text, else the commas plus 1.
int32_t CountListItems(std::u16string_view text);
// The index-th item, blanks trimmed; "" past the end or for a negative index.
std::u16string ListItemAt(std::u16string_view text, int32_t index);
// "Left:int,Top:int" gives "Left, Top".
std::u16string ListSchemaNames(std::u16string_view schema);
// The names of a vexa parameter list in order ("byval nLink as int32, byref
// url as ustring" gives "nLink, url"): the arguments a thunk passes on.
std::u16string ParamListNames(std::u16string_view params);
// The text after the first ":" of the trimmed item; the item without one.
std::u16string ListSchemaType(std::u16string_view schema, int32_t index);
// "" when the value fits the schema, else the message ("needs int for Left").
std::u16string CheckListValue(std::u16string_view value, std::u16string_view schema);
// The trimmed items joined by "," without blanks.
std::u16string CompactList(std::u16string_view text);

// ---- Readers' rules ------------------------------------------------------------

// Positions in `stored` (a control's stored property names) in the order the
// design surface applies them: Enabled, Visible, then the catalogue's
// properties in catalogue order, then the rest in stored order; a catalogue
// property only when live or a font, GlyphFont last. Names without a
// PropertyDef other than Enabled and Visible are left out.
std::vector<int32_t> PropertyApplyOrder(const ControlDef* control,
                                        const std::vector<std::u16string>& stored);
// The colour-table name under which a stored property moves out of the
// control's properties ("CueBannerColor" moves to "CueColor"), or "" when the
// property stays (it is no unlisted colour property, or the control has no
// colour slot of that name).
std::u16string MovedColorName(const ControlDef* control, std::u16string_view property);
// Whether the second binding is offered: the control has one, and its
// condition is empty or the stored value of the named property (else its
// default) equals the text after "=" without regard to case. `stored` holds
// the control's stored properties as name and value.
bool SecondBindingOffered(const ControlDef* control,
                          const std::vector<std::pair<std::u16string, std::u16string>>& stored);

// ---- Conversions of designer texts ---------------------------------------------

// The number reader of int and float texts: "&h", "&o", "&b" and "&" prefixes,
// "0x" reads 0, otherwise strtod with "d" as the exponent letter.
double ReadDesignerNumber(std::u16string_view text);
// An int text: rounded to nearest, ties to even; outside int32 or not a
// number gives INT32_MIN.
int32_t ReadDesignerInt(std::u16string_view text);
// A colour text: "&h" digits or an unsigned decimal, cut to 32 bits.
uint32_t ReadDesignerColor(std::u16string_view text);
// "&h" followed by 8 upper-case hexadecimal digits.
std::u16string FormatDesignerColor(uint32_t argb);
// printf "%.16g" (double) or "%.7g" (single); NaN prints as "nan".
std::u16string FormatDesignerFloat(double value, bool single);
// The constant of the first name of an enum map equal to `name`; false when none is.
bool EnumConstantOf(std::u16string_view map, std::u16string_view name, int32_t* value);
// The name whose constant equals `value`, or "".
std::u16string EnumNameOf(std::u16string_view map, int32_t value);
