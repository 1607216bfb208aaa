// The rows of the control catalogue as constant data (vxCatalogData.cpp),
// kept apart from the code that builds the records from them.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// Fields left out of a row are empty text or 0.
struct ControlRow {
  std::u16string_view name{}, toolkitType{}, category{};
  int32_t defaultWidth{}, defaultHeight{};
  std::u16string_view defaultEvent{}, containerKind{};
  std::u16string_view fixedProperty{}, fixedType{}, fixedValues{}, fixedDefault{};
  uint8_t shownOnForm{};
  std::u16string_view attachLayoutApi{};
  std::u16string_view bindType{}, bindGetter{}, bindSetter{};
  uint8_t bindOneWay{};
  std::u16string_view noValueText{}, dataSourceKind{};
  std::u16string_view bind2Type{}, bind2Getter{}, bind2Setter{}, bind2Label{}, bind2Condition{};
  std::u16string_view colorRecordType{}, getColorsApi{}, themeColorsApi{};
};

struct PropertyRow {
  std::u16string_view control, name, type, defaultValue, values, setApi, getApi;
  uint8_t live, listed;
  std::u16string_view shapeKey;
  int32_t shapeKind;
};

struct EventRow {
  std::u16string_view control, name, setterApi, callbackType, signature, handlerParams, callArgs,
      widgetExpr, resultType, resultVar, resultDefault, defaultCall;
};

struct ColorSlotRow {
  std::u16string_view control, property, role, state, part;
  uint8_t foreground;
};

extern const ControlRow kControlRows[];
extern const PropertyRow kPropertyRows[];
extern const EventRow kEventRows[];
extern const ColorSlotRow kColorSlotRows[];
extern const int32_t kControlRowCount;
extern const int32_t kPropertyRowCount;
extern const int32_t kEventRowCount;
extern const int32_t kColorSlotRowCount;

// Enum constants whose value is not their position in the map that names
// them; every other constant counts 0, 1, 2, ... in map order.
struct EnumValueRow {
  std::u16string_view constant;
  int32_t value;
};
extern const EnumValueRow kEnumValueRows[];
extern const int32_t kEnumValueRowCount;
