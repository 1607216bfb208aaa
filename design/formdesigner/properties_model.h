// What the property inspector shows, worked out from the form document
// alone: which rows a selection gets and in which order, their captions,
// editors and buttons, and the value text of each key. The inspector's
// widgets (properties.cpp) are made from these descriptions, so the rules can
// be checked without a window.
//
// A key is a pseudo-property ("@Name", "@X" ... settings of the form document
// that are no catalogue property), an event ("E:" and the event name; the row
// edits the handler's name) or a catalogue property name. The selection is a
// list of control names, the first one primary; names that name no control
// are skipped wherever the selection is looked at. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VX_WIDGET;

namespace vx {

struct FormDoc;
struct FormControl;

// Editor kinds of a row.
enum : int32_t {
  kRowText = 0,
  kRowCombo = 1,
  kRowCheck = 2,
  kRowButton = 3,
};

// The helper button a row may carry at its right end.
enum class RowPicker : int32_t {
  None = 0,
  Glyph = 1,
  Field = 2,
  Resource = 3,
  Links = 4,
  Languages = 5,
  OpenCode = 6,  // event rows
};

struct InspectorRowPlan {
  std::u16string Key;
  std::u16string Caption;  // already translated
  int32_t Kind = kRowText;
  std::u16string Choices;  // comma-separated, combo rows only
  std::u16string CheckTitle;  // the check box's own title ("L", "T" ...)
  uint8_t Joined = 0;      // shares the line of the row before
  RowPicker Picker = RowPicker::None;
  std::u16string PickerTooltip;  // field pickers: "" gives the default tooltip
  std::u16string CueBanner;
  uint8_t GlyphSizeChoice = 0;
};

// What the surface offers that decides whether a picker is shown.
struct InspectorOffers {
  bool ListFields = false;   // the surface has a ListFieldsHook
  bool ListReports = false;  // the surface has a ListReportsHook
};

struct InspectorRowSet {
  std::vector<InspectorRowPlan> Rows;  // property rows and event rows, in creation order
  bool HasFileProperty = false;        // the primary type has a property of type file
};

// The rows for a selection: the form's rows and its nine events when nothing
// is selected, none when the primary name names no control, else the rows of
// the primary control filtered by the whole selection.
InspectorRowSet InspectorRowsFor(const FormDoc& form, const std::vector<std::u16string>& selection,
                                 const InspectorOffers& offers);

// The live preview widget of control `index`, or null (for the defaults a
// property takes from the toolkit).
using ControlWidgetLookup = std::function<VX_WIDGET*(int32_t index)>;

// The value text of a key for the selection: form keys from the form; other
// keys from each selected control, "" when they differ.
std::u16string InspectorValueOf(const FormDoc& form, const std::vector<std::u16string>& selection,
                                std::u16string_view key, const ControlWidgetLookup& widgetOf = {});
// The value text of a key for one control.
std::u16string ControlKeyValue(const FormDoc& form, int32_t index, std::u16string_view key,
                               const ControlWidgetLookup& widgetOf = {});
// The number in decimal, "" for 0.
std::u16string OptionalIntText(int32_t value);

// The signature the rows were built for: "form" without a selection, else
// "n", the count, and per existing selected control "|" and its type with the
// marks "+b2" and "+b" of its bindings.
std::u16string InspectorKeyOf(const FormDoc& form, const std::vector<std::u16string>& selection);
// Every control's name, "<", its parent and ">", in document order.
std::u16string TreeKeyOf(const FormDoc& form);

// Choice lists of combo rows.
std::u16string ListSourceControls(const FormDoc& form);
std::u16string ListPopupMenus(const FormDoc& form);
// The names before each "=" of an enum map, joined by ",".
std::u16string EnumChoiceNames(std::u16string_view map);
// The text of a control's Colors row.
std::u16string ColorsSummaryText(const FormControl& control);

// The glyph-size combo: "Normal", "Large" (translated), then the sizes.
std::u16string GlyphSizeChoices();
// A stored GlyphFont value as the combo shows it, and a combo text as stored.
std::u16string GlyphSizeShown(std::u16string_view stored);
std::u16string GlyphSizeStored(std::u16string_view shown);

}  // namespace vx
