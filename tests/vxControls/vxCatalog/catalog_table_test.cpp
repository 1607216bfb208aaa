// The control catalogue walked control by control against its written
// description: each control's identity, size, default event, container
// kind, creation-fixed property, colour record and its routines and
// bindings; every property row (type, default, values, setter, getter,
// flags), every event row (setter, callback type, parameters, result) and
// every colour slot. The expected rows below are the description's own, one
// table per control.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "base/text.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace catalog_table_test {

// Expected values for one PropertyDef, in the order the initialisers below use. The values field
// holds two kinds of text, both compared with EnumMap: name=constant pairs for an enum and
// name:type pairs for a list. The live flag is compared with ApplyOnSurface and listed with
// InInspector. An empty getApi is itself an expectation: the catalogue must name no getter for
// that property. An empty defaultValue likewise demands an empty Default, which is different from
// a default of false or 0.
struct PropRow {
  std::u16string_view name, type, defaultValue, values, setApi, getApi;
  uint8_t live, listed;
  std::u16string_view shapeKey;
  int32_t shapeKind;
};

// Signature, call arguments and widget are given only for some events; an
// empty signature or call arguments here means "not written out".
struct EventRow {
  // The result fields are filled together or left empty together, and resultDefault may stay empty
  // even when there is a result. The handlerParams text does double duty: it is compared as it
  // stands, and its names give the expected call arguments whenever callArgs is empty. A handler
  // taking "byval idx as int32, byref Text as ustring" therefore has to be called with "idx,
  // Text".
  std::u16string_view name, setterApi, callbackType, handlerParams, resultType, resultVar, resultDefault, signature,
      callArgs, widgetExpr, defaultCall;
};

// One slot of a control's colour record. Role, state and part classify the colour, while slots
// outside that scheme leave all three empty and are known just by their property name. Rows must
// stay in the catalogue's order, because the test pairs them by index and not by name. The
// foreground flag is 0 or 1 and is compared on its own, so it can be 1 even where the role is
// empty.
struct ColorRow {
  std::u16string_view property, role, state, part;
  int32_t foreground;
};

// Everything expected of one control, with its three tables attached. Text fields left empty
// assert that the catalogue has nothing there, so a control without a colour record needs an empty
// record type, getter and theme routine as well as no colour rows. The second binding (the bind2
// fields) follows the same rule. Members are initialised by position in kControls, so a new member
// has to go to the same place in each of its rows.
struct ControlRow {
  std::u16string_view name, toolkitType, category;
  int32_t defaultWidth, defaultHeight;
  std::u16string_view defaultEvent;
  int32_t containerKind;
  std::u16string_view fixedProperty, fixedType, fixedValues, fixedDefault;
  uint8_t shownOnForm;
  std::u16string_view colorRecordType, getColorsApi, themeColorsApi, bindType, bindGetter, bindSetter;
  uint8_t bindOneWay;
  std::u16string_view noValueText, dataSourceKind, bind2Type, bind2Getter, bind2Setter, bind2Label, bind2Condition,
      attachLayoutApi;
  // The spans do not own anything: they view the constant arrays below, which have static storage
  // and so outlive the table of controls. A control with no rows of a kind passes an empty pair of
  // braces, and the test then requires the catalogue's list to be empty as well.
  std::span<const PropRow> properties;
  std::span<const EventRow> events;
  std::span<const ColorRow> colors;
};

// The four colour rows have 0 in the listed column, so they must be kept out of the inspector, yet
// they still have a setter and a getter and stay live. The same four names come back as slots in
// kLabelColors. Links is a text property whose routines carry a Text suffix, so its API names
// cannot be derived from the property name alone. Transparent defaults to true, unlike the other
// bool rows here.
constexpr PropRow kLabelProps[] = {
    {u"Text", u"text", u"", u"", u"vxLabel_SetText", u"vxLabel_GetText", 1, 1, u"", 0},
    {u"Align", u"enum", u"Left", u"Left=LBL_ALIGN_LEFT,Center=LBL_ALIGN_CENTER,Right=LBL_ALIGN_RIGHT", u"vxLabel_SetAlign", u"vxLabel_GetAlign", 1, 1, u"", 0},
    {u"VAlign", u"enum", u"Center", u"Top=LBL_VALIGN_TOP,Center=LBL_VALIGN_CENTER,Bottom=LBL_VALIGN_BOTTOM", u"vxLabel_SetVAlign", u"vxLabel_GetVAlign", 1, 1, u"", 0},
    {u"WordWrap", u"bool", u"false", u"", u"vxLabel_SetWordWrap", u"vxLabel_GetWordWrap", 1, 1, u"", 0},
    {u"Ellipsis", u"bool", u"false", u"", u"vxLabel_SetEllipsis", u"vxLabel_GetEllipsis", 1, 1, u"", 0},
    {u"AutoSize", u"bool", u"false", u"", u"vxLabel_SetAutoSize", u"vxLabel_GetAutoSize", 1, 1, u"", 0},
    {u"TextColor", u"color", u"", u"", u"vxLabel_SetTextColor", u"vxLabel_GetTextColor", 1, 0, u"", 0},
    {u"BackColor", u"color", u"", u"", u"vxLabel_SetBackColor", u"vxLabel_GetBackColor", 1, 0, u"", 0},
    {u"Transparent", u"bool", u"true", u"", u"vxLabel_SetTransparent", u"vxLabel_GetTransparent", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxLabel_SetFont", u"vxLabel_GetFont", 1, 1, u"", 0},
    {u"Links", u"text", u"", u"", u"vxLabel_SetLinksText", u"vxLabel_GetLinksText", 1, 1, u"", 0},
    {u"LinkColor", u"color", u"", u"", u"vxLabel_SetLinkColor", u"vxLabel_GetLinkColor", 1, 0, u"", 0},
    {u"LinkColorHot", u"color", u"", u"", u"vxLabel_SetLinkColorHot", u"vxLabel_GetLinkColorHot", 1, 0, u"", 0},
};
// Click and LinkClick write their callback signatures out, so those are compared literally and the
// general signature checks are skipped for them. Click has no handler parameters, hence its
// expected call arguments are empty even though the callback receives hLabel and id. For LinkClick
// the arguments work out as "nLink, url, Handled": the first two are callback parameters and
// Handled is the result variable, which the signature does not contain.
constexpr EventRow kLabelEvents[] = {
    {u"Click", u"vxLabel_SetClickCallback", u"LBL_ClickCallbackSub", u"", u"", u"", u"", u"byval hLabel as VX_WIDGET ptr, byval id as int32", u"", u"", u""},
    {u"LinkClick", u"vxLabel_SetLinkClickCallback", u"LBL_LinkClickFunc", u"byval nLink as int32, byref url as ustring, byref Handled as boolean", u"boolean", u"Handled", u"", u"byval hLabel as VX_WIDGET ptr, byval id as int32, byval nLink as int32, byref url as ustring", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// TextColorDisabled is a slot without a property row of its own, so it can be reached just through
// the colour record. The two link slots share the role Link and differ in state. They carry
// foreground 0, whereas the two text slots carry 1; the flag follows the description row by row
// and should not be inferred from the name.
constexpr ColorRow kLabelColors[] = {
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"TextColorDisabled", u"Text", u"Disabled", u"", 1},
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"LinkColor", u"Link", u"Normal", u"", 0},
    {u"LinkColorHot", u"Link", u"Hot", u"", 0},
};
// Six rows have a setter but an empty getter: both images, GlyphFont, Padding, IconSize and
// FocusRing. CornerCurvature and BorderWidth carry a shape key, which links a property to a common
// shape setting; the kind is 2 for the curvature and 1 for the width. A value such as "4,2,4,2"
// for Padding is split according to the schema Left, Top, Right, Bottom, so the order of the
// schema names is the order of the setter's arguments.
constexpr PropRow kButtonProps[] = {
    {u"Text", u"text", u"", u"", u"vxButton_SetText", u"vxButton_GetText", 1, 1, u"", 0},
    {u"TextAlign", u"enum", u"Center", u"Left=BTN_ALIGN_LEFT,Center=BTN_ALIGN_CENTER,Right=BTN_ALIGN_RIGHT", u"vxButton_SetTextAlign", u"vxButton_GetTextAlign", 1, 1, u"", 0},
    {u"AutoSize", u"bool", u"false", u"", u"vxButton_SetAutoSize", u"vxButton_GetAutoSize", 1, 1, u"", 0},
    {u"Default", u"bool", u"false", u"", u"vxButton_SetDefault", u"vxButton_GetDefault", 1, 1, u"", 0},
    {u"Cancel", u"bool", u"false", u"", u"vxButton_SetCancel", u"vxButton_GetCancel", 1, 1, u"", 0},
    {u"CornerCurvature", u"int", u"", u"", u"vxButton_SetCornerCurvature", u"vxButton_GetCornerCurvature", 1, 1, u"CornerRadius", 2},
    {u"TooltipText", u"text", u"", u"", u"vxButton_SetTooltipText", u"vxButton_GetTooltipText", 1, 1, u"", 0},
    {u"GlyphLeft", u"glyph", u"", u"", u"vxButton_SetGlyphLeft", u"vxButton_GetGlyphLeft", 1, 1, u"", 0},
    {u"GlyphRight", u"glyph", u"", u"", u"vxButton_SetGlyphRight", u"vxButton_GetGlyphRight", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxButton_SetFont", u"vxButton_GetFont", 1, 1, u"", 0},
    {u"ImageLeft", u"file", u"", u"", u"vxButton_SetImageLeft", u"", 1, 1, u"", 0},
    {u"ImageRight", u"file", u"", u"", u"vxButton_SetImageRight", u"", 1, 1, u"", 0},
    {u"GlyphFont", u"font", u"", u"", u"vxButton_SetGlyphFont", u"", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxButton_SetHoverTime", u"vxButton_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxButton_SetAutoPopTime", u"vxButton_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxButton_SetReshowTime", u"vxButton_GetReshowTime", 1, 1, u"", 0},
    {u"Padding", u"list", u"", u"Left:int,Top:int,Right:int,Bottom:int", u"vxButton_SetPadding", u"", 1, 1, u"", 0},
    {u"IconGap", u"int", u"", u"", u"vxButton_SetIconGap", u"vxButton_GetIconGap", 1, 1, u"", 0},
    {u"IconSize", u"list", u"", u"Width:int,Height:int", u"vxButton_SetIconSize", u"", 1, 1, u"", 0},
    {u"FocusRing", u"list", u"", u"Gap:int,Thickness:int", u"vxButton_SetFocusRing", u"", 1, 1, u"", 0},
    {u"BorderWidth", u"int", u"", u"", u"vxButton_SetBorderWidth", u"vxButton_GetBorderWidth", 1, 1, u"BorderWidth", 1},
};
// Paint and Message receive an information record instead of the widget, so their widget
// expression says which member to read, p->hButton or m->hButton. Leaving it empty would make the
// test demand a widget as first callback parameter. Tooltip returns its text: Text is the result
// variable and also a handler parameter, which gives the call argument "Text" while the callback
// signature itself must not list that name.
constexpr EventRow kButtonEvents[] = {
    {u"Click", u"vxButton_SetClickCallback", u"BTN_ClickCallbackSub", u"", u"", u"", u"", u"byval hButton as VX_WIDGET ptr, byval id as int32", u"", u"", u""},
    {u"Paint", u"vxButton_SetPaintCallback", u"BTN_PaintCallbackSub", u"byval p as VXBUTTON_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hButton", u""},
    {u"Tooltip", u"vxButton_SetTooltipCallback", u"BTN_TooltipCallbackFunc", u"byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Message", u"vxButton_SetMessageCallback", u"BTN_MessageCallbackFunc", u"byval m as VXBUTTON_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hButton", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Four roles (Back, Fore, Border, Icon) run through Normal, Hot, Pressed and Disabled, giving
// sixteen slots, and two slots without a role follow. Fore and Icon are the foreground colours.
// Normal slots have no state suffix in their property name, so BackColor is the Normal member of
// the family that goes on with BackColorHot.
constexpr ColorRow kButtonColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"IconColor", u"Icon", u"Normal", u"", 1},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"BorderColorHot", u"Border", u"Hot", u"", 0},
    {u"IconColorHot", u"Icon", u"Hot", u"", 1},
    {u"BackColorPressed", u"Back", u"Pressed", u"", 0},
    {u"ForeColorPressed", u"Fore", u"Pressed", u"", 1},
    {u"BorderColorPressed", u"Border", u"Pressed", u"", 0},
    {u"IconColorPressed", u"Icon", u"Pressed", u"", 1},
    {u"BackColorDisabled", u"Back", u"Disabled", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"IconColorDisabled", u"Icon", u"Disabled", u"", 1},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"DefaultBorderColor", u"", u"", u"", 0},
};
// The list properties Padding, BoxSize and FocusRing can be read back here, while the Button's
// rows of the same kind name no getter. BoxStyle has values but an empty default, which means the
// catalogue states none, not that the first entry is assumed. FocusCurvature uses the shape key
// CornerRadius with kind 2, as the Button's CornerCurvature does, although the property names
// differ.
constexpr PropRow kCheckBoxProps[] = {
    {u"Text", u"text", u"", u"", u"vxCheckBox_SetText", u"vxCheckBox_GetText", 1, 1, u"", 0},
    {u"Checked", u"bool", u"false", u"", u"vxCheckBox_SetChecked", u"vxCheckBox_GetChecked", 1, 1, u"", 0},
    {u"AutoSize", u"bool", u"false", u"", u"vxCheckBox_SetAutoSize", u"vxCheckBox_GetAutoSize", 1, 1, u"", 0},
    {u"BoxAlign", u"enum", u"Left", u"Left=CHK_BOXALIGN_LEFT,Right=CHK_BOXALIGN_RIGHT", u"vxCheckBox_SetBoxAlign", u"vxCheckBox_GetBoxAlign", 1, 1, u"", 0},
    {u"TextAlign", u"enum", u"Left", u"Left=CHK_TEXTALIGN_LEFT,Center=CHK_TEXTALIGN_CENTER,Right=CHK_TEXTALIGN_RIGHT", u"vxCheckBox_SetTextAlign", u"vxCheckBox_GetTextAlign", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxCheckBox_SetTooltipText", u"vxCheckBox_GetTooltipText", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxCheckBox_SetFont", u"vxCheckBox_GetFont", 1, 1, u"", 0},
    {u"GlyphUnchecked", u"glyph", u"", u"", u"vxCheckBox_SetGlyphUnchecked", u"vxCheckBox_GetGlyphUnchecked", 1, 1, u"", 0},
    {u"GlyphChecked", u"glyph", u"", u"", u"vxCheckBox_SetGlyphChecked", u"vxCheckBox_GetGlyphChecked", 1, 1, u"", 0},
    {u"BoxStyle", u"enum", u"", u"Vector=CHK_BOXSTYLE_VECTOR,Glyph=CHK_BOXSTYLE_GLYPH", u"vxCheckBox_SetBoxStyle", u"vxCheckBox_GetBoxStyle", 1, 1, u"", 0},
    {u"BoxGap", u"int", u"", u"", u"vxCheckBox_SetBoxGap", u"vxCheckBox_GetBoxGap", 1, 1, u"", 0},
    {u"FocusCurvature", u"int", u"", u"", u"vxCheckBox_SetFocusCurvature", u"vxCheckBox_GetFocusCurvature", 1, 1, u"CornerRadius", 2},
    {u"GlyphFont", u"font", u"", u"", u"vxCheckBox_SetGlyphFont", u"vxCheckBox_GetGlyphFont", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxCheckBox_SetHoverTime", u"vxCheckBox_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxCheckBox_SetAutoPopTime", u"vxCheckBox_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxCheckBox_SetReshowTime", u"vxCheckBox_GetReshowTime", 1, 1, u"", 0},
    {u"Padding", u"list", u"", u"Left:int,Top:int,Right:int,Bottom:int", u"vxCheckBox_SetPadding", u"vxCheckBox_GetPadding", 1, 1, u"", 0},
    {u"BoxSize", u"list", u"", u"BoxWidth:int,BoxHeight:int", u"vxCheckBox_SetBoxSize", u"vxCheckBox_GetBoxSize", 1, 1, u"", 0},
    {u"FocusRing", u"list", u"", u"Gap:int,Thickness:int", u"vxCheckBox_SetFocusRing", u"vxCheckBox_GetFocusRing", 1, 1, u"", 0},
};
// CheckChanged leaves its signature unwritten, so the test falls back on rules: the callback must
// start with a widget parameter and must have one called isChecked, because that is the derived
// call argument. The paint and message rows name the record member hCheckBox. MouseMove goes
// through a routine of the general widget API and has the same row in most controls' tables.
constexpr EventRow kCheckBoxEvents[] = {
    {u"CheckChanged", u"vxCheckBox_SetCheckChangedCallback", u"CHK_CheckChangedCallbackSub", u"byval isChecked as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxCheckBox_SetPaintCallback", u"CHK_PaintCallbackSub", u"byval p as VXCHECKBOX_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hCheckBox", u""},
    {u"Tooltip", u"vxCheckBox_SetTooltipCallback", u"CHK_TooltipCallbackFunc", u"byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Message", u"vxCheckBox_SetMessageCallback", u"CHK_MessageCallbackFunc", u"byval m as VXCHECKBOX_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hCheckBox", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The Box role appears twice for each of its four states, and the part Checked tells the second
// set from the first. BoxColorChecked thus has the state Normal: being checked is not a state in
// this scheme. Dropping the part would leave two slots with the same role and state. The focus
// ring stands last and has no role.
constexpr ColorRow kCheckBoxColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"BackColorPressed", u"Back", u"Pressed", u"", 0},
    {u"BackColorDisabled", u"Back", u"Disabled", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"ForeColorPressed", u"Fore", u"Pressed", u"", 1},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"BoxColor", u"Box", u"Normal", u"", 0},
    {u"BoxColorHot", u"Box", u"Hot", u"", 0},
    {u"BoxColorPressed", u"Box", u"Pressed", u"", 0},
    {u"BoxColorDisabled", u"Box", u"Disabled", u"", 0},
    {u"BoxColorChecked", u"Box", u"Normal", u"Checked", 0},
    {u"BoxColorCheckedHot", u"Box", u"Hot", u"Checked", 0},
    {u"BoxColorCheckedPressed", u"Box", u"Pressed", u"Checked", 0},
    {u"BoxColorCheckedDisabled", u"Box", u"Disabled", u"Checked", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
};
// Close to the CheckBox rows, with GroupID, RingThickness and DotSize added and no glyph rows. The
// alignment constants have their own OPT_ prefix, so rows cannot be copied between the two
// controls without changing the map. GroupID has an empty default, which the test keeps apart from
// "0".
constexpr PropRow kOptionButtonProps[] = {
    {u"Text", u"text", u"", u"", u"vxOptionButton_SetText", u"vxOptionButton_GetText", 1, 1, u"", 0},
    {u"Checked", u"bool", u"false", u"", u"vxOptionButton_SetChecked", u"vxOptionButton_GetChecked", 1, 1, u"", 0},
    {u"GroupID", u"int", u"", u"", u"vxOptionButton_SetGroupID", u"vxOptionButton_GetGroupID", 1, 1, u"", 0},
    {u"AutoSize", u"bool", u"false", u"", u"vxOptionButton_SetAutoSize", u"vxOptionButton_GetAutoSize", 1, 1, u"", 0},
    {u"BoxAlign", u"enum", u"Left", u"Left=OPT_BOXALIGN_LEFT,Right=OPT_BOXALIGN_RIGHT", u"vxOptionButton_SetBoxAlign", u"vxOptionButton_GetBoxAlign", 1, 1, u"", 0},
    {u"TextAlign", u"enum", u"Left", u"Left=OPT_TEXTALIGN_LEFT,Center=OPT_TEXTALIGN_CENTER,Right=OPT_TEXTALIGN_RIGHT", u"vxOptionButton_SetTextAlign", u"vxOptionButton_GetTextAlign", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxOptionButton_SetTooltipText", u"vxOptionButton_GetTooltipText", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxOptionButton_SetFont", u"vxOptionButton_GetFont", 1, 1, u"", 0},
    {u"BoxGap", u"int", u"", u"", u"vxOptionButton_SetBoxGap", u"vxOptionButton_GetBoxGap", 1, 1, u"", 0},
    {u"RingThickness", u"int", u"", u"", u"vxOptionButton_SetRingThickness", u"vxOptionButton_GetRingThickness", 1, 1, u"", 0},
    {u"DotSize", u"int", u"", u"", u"vxOptionButton_SetDotSize", u"vxOptionButton_GetDotSize", 1, 1, u"", 0},
    {u"FocusCurvature", u"int", u"", u"", u"vxOptionButton_SetFocusCurvature", u"vxOptionButton_GetFocusCurvature", 1, 1, u"CornerRadius", 2},
    {u"HoverTime", u"int", u"", u"", u"vxOptionButton_SetHoverTime", u"vxOptionButton_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxOptionButton_SetAutoPopTime", u"vxOptionButton_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxOptionButton_SetReshowTime", u"vxOptionButton_GetReshowTime", 1, 1, u"", 0},
    {u"Padding", u"list", u"", u"Left:int,Top:int,Right:int,Bottom:int", u"vxOptionButton_SetPadding", u"vxOptionButton_GetPadding", 1, 1, u"", 0},
    {u"BoxSize", u"list", u"", u"BoxWidth:int,BoxHeight:int", u"vxOptionButton_SetBoxSize", u"vxOptionButton_GetBoxSize", 1, 1, u"", 0},
    {u"FocusRing", u"list", u"", u"Gap:int,Thickness:int", u"vxOptionButton_SetFocusRing", u"vxOptionButton_GetFocusRing", 1, 1, u"", 0},
};
// These rows have the layout of the CheckBox events but name their own callback types and
// information records. The member hOptionButton in the widget expressions belongs to those
// records. Message has a result variable with an empty default, in contrast to events elsewhere
// whose result starts as true, so both columns matter when a row is copied.
constexpr EventRow kOptionButtonEvents[] = {
    {u"CheckChanged", u"vxOptionButton_SetCheckChangedCallback", u"OPT_CheckChangedCallbackSub", u"byval isChecked as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxOptionButton_SetPaintCallback", u"OPT_PaintCallbackSub", u"byval p as VXOPTIONBUTTON_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hOptionButton", u""},
    {u"Tooltip", u"vxOptionButton_SetTooltipCallback", u"OPT_TooltipCallbackFunc", u"byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Message", u"vxOptionButton_SetMessageCallback", u"OPT_MessageCallbackFunc", u"byval m as VXOPTIONBUTTON_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hOptionButton", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The Ring role has a second set of four slots marked with the part Checked. The Dot role has a
// single set without a part, and its slots are foreground colours while the ring's are not. The
// order is Back, Fore, Ring, checked Ring, Dot, focus ring, and a slot placed out of that sequence
// fails at its index and at those it pushes along.
constexpr ColorRow kOptionButtonColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"BackColorPressed", u"Back", u"Pressed", u"", 0},
    {u"BackColorDisabled", u"Back", u"Disabled", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"ForeColorPressed", u"Fore", u"Pressed", u"", 1},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"RingColor", u"Ring", u"Normal", u"", 0},
    {u"RingColorHot", u"Ring", u"Hot", u"", 0},
    {u"RingColorPressed", u"Ring", u"Pressed", u"", 0},
    {u"RingColorDisabled", u"Ring", u"Disabled", u"", 0},
    {u"RingColorChecked", u"Ring", u"Normal", u"Checked", 0},
    {u"RingColorCheckedHot", u"Ring", u"Hot", u"Checked", 0},
    {u"RingColorCheckedPressed", u"Ring", u"Pressed", u"Checked", 0},
    {u"RingColorCheckedDisabled", u"Ring", u"Disabled", u"Checked", 0},
    {u"DotColor", u"Dot", u"Normal", u"", 1},
    {u"DotColorHot", u"Dot", u"Hot", u"", 1},
    {u"DotColorPressed", u"Dot", u"Pressed", u"", 1},
    {u"DotColorDisabled", u"Dot", u"Disabled", u"", 1},
    {u"FocusRingColor", u"", u"", u"", 0},
};
// This control has no Text and no Font row. BorderThickness is tied to the shape key BorderWidth:
// the key names the common setting and need not equal the property name. TrackSize is a two-item
// list here, so "40,20" would be split into TrackWidth 40 and TrackHeight 20; the Slider has a
// TrackSize too, but as a single int.
constexpr PropRow kToggleProps[] = {
    {u"Checked", u"bool", u"false", u"", u"vxToggle_SetChecked", u"vxToggle_GetChecked", 1, 1, u"", 0},
    {u"Justify", u"enum", u"Center", u"Left=TOG_JUSTIFY_LEFT,Center=TOG_JUSTIFY_CENTER,Right=TOG_JUSTIFY_RIGHT", u"vxToggle_SetJustify", u"vxToggle_GetJustify", 1, 1, u"", 0},
    {u"KnobInset", u"int", u"", u"", u"vxToggle_SetKnobInset", u"vxToggle_GetKnobInset", 1, 1, u"", 0},
    {u"BorderThickness", u"int", u"", u"", u"vxToggle_SetBorderThickness", u"vxToggle_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"TrackSize", u"list", u"", u"TrackWidth:int,TrackHeight:int", u"vxToggle_SetTrackSize", u"vxToggle_GetTrackSize", 1, 1, u"", 0},
    {u"FocusRing", u"list", u"", u"Gap:int,Thickness:int", u"vxToggle_SetFocusRing", u"vxToggle_GetFocusRing", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxToggle_SetTooltipText", u"vxToggle_GetTooltipText", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxToggle_SetHoverTime", u"vxToggle_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxToggle_SetAutoPopTime", u"vxToggle_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxToggle_SetReshowTime", u"vxToggle_GetReshowTime", 1, 1, u"", 0},
};
// There is no Tooltip event, although the control has a TooltipText property. CheckChanged passes
// isChecked alone, and the widget then has to be the first parameter of its callback. Paint and
// Message take it from hToggle in their records.
constexpr EventRow kToggleEvents[] = {
    {u"CheckChanged", u"vxToggle_SetCheckChangedCallback", u"TOG_CheckChangedCallbackSub", u"byval isChecked as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxToggle_SetPaintCallback", u"TOG_PaintCallbackSub", u"byval p as VXTOGGLE_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hToggle", u""},
    {u"Message", u"vxToggle_SetMessageCallback", u"TOG_MessageCallbackFunc", u"byval m as VXTOGGLE_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hToggle", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Three roles (Track, TrackBorder, Knob) times three states times the parts On and Off make
// eighteen slots, after the background and the focus ring. There is no Pressed state. Every slot
// here has foreground 0, the knob included. The part comes before the state in the property name,
// as in TrackColorOnHot, so the name alone shows how the row is classified.
constexpr ColorRow kToggleColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"TrackColorOn", u"Track", u"Normal", u"On", 0},
    {u"TrackColorOnHot", u"Track", u"Hot", u"On", 0},
    {u"TrackColorOnDisabled", u"Track", u"Disabled", u"On", 0},
    {u"TrackBorderColorOn", u"TrackBorder", u"Normal", u"On", 0},
    {u"TrackBorderColorOnHot", u"TrackBorder", u"Hot", u"On", 0},
    {u"TrackBorderColorOnDisabled", u"TrackBorder", u"Disabled", u"On", 0},
    {u"KnobColorOn", u"Knob", u"Normal", u"On", 0},
    {u"KnobColorOnHot", u"Knob", u"Hot", u"On", 0},
    {u"KnobColorOnDisabled", u"Knob", u"Disabled", u"On", 0},
    {u"TrackColorOff", u"Track", u"Normal", u"Off", 0},
    {u"TrackColorOffHot", u"Track", u"Hot", u"Off", 0},
    {u"TrackColorOffDisabled", u"Track", u"Disabled", u"Off", 0},
    {u"TrackBorderColorOff", u"TrackBorder", u"Normal", u"Off", 0},
    {u"TrackBorderColorOffHot", u"TrackBorder", u"Hot", u"Off", 0},
    {u"TrackBorderColorOffDisabled", u"TrackBorder", u"Disabled", u"Off", 0},
    {u"KnobColorOff", u"Knob", u"Normal", u"Off", 0},
    {u"KnobColorOffHot", u"Knob", u"Hot", u"Off", 0},
    {u"KnobColorOffDisabled", u"Knob", u"Disabled", u"Off", 0},
};
// The colour rows are kept out of the inspector but stay settable. The property CueBannerColor
// corresponds by subject to a slot called CueColor, so names are not always shared between the two
// tables. Margins and MenuText have no getter. SelectOnFocus, ZeroWhenEmpty and Value have empty
// defaults, whereas ReadOnly states false. CornerRadius has shape kind 1, not the 2 used for
// curvature properties. Multiline is absent because it is fixed at creation and stands in the
// control's own row.
constexpr PropRow kTextBoxProps[] = {
    {u"Text", u"text", u"", u"", u"vxTextBox_SetText", u"vxTextBox_GetText", 1, 1, u"", 0},
    {u"ReadOnly", u"bool", u"false", u"", u"vxTextBox_SetReadOnly", u"vxTextBox_GetReadOnly", 1, 1, u"", 0},
    {u"PasswordChar", u"int", u"", u"", u"vxTextBox_SetPasswordChar", u"vxTextBox_GetPasswordChar", 1, 1, u"", 0},
    {u"LimitText", u"int", u"", u"", u"vxTextBox_SetLimitText", u"vxTextBox_GetLimitText", 1, 1, u"", 0},
    {u"TextAlign", u"enum", u"Left", u"Left=TXT_ALIGN_LEFT,Center=TXT_ALIGN_CENTER,Right=TXT_ALIGN_RIGHT", u"vxTextBox_SetTextAlign", u"vxTextBox_GetTextAlign", 1, 1, u"", 0},
    {u"CueBannerText", u"text", u"", u"", u"vxTextBox_SetCueBannerText", u"vxTextBox_GetCueBannerText", 1, 1, u"", 0},
    {u"NumericMode", u"bool", u"false", u"", u"vxTextBox_SetNumericMode", u"vxTextBox_GetNumericMode", 1, 1, u"", 0},
    {u"DecimalPlaces", u"int", u"", u"", u"vxTextBox_SetDecimalPlaces", u"vxTextBox_GetDecimalPlaces", 1, 1, u"", 0},
    {u"BackColor", u"color", u"", u"", u"vxTextBox_SetBackColor", u"vxTextBox_GetBackColor", 1, 0, u"", 0},
    {u"ForeColor", u"color", u"", u"", u"vxTextBox_SetForeColor", u"vxTextBox_GetForeColor", 1, 0, u"", 0},
    {u"BorderColor", u"color", u"", u"", u"vxTextBox_SetBorderColor", u"vxTextBox_GetBorderColor", 1, 0, u"", 0},
    {u"BorderWidth", u"int", u"", u"", u"vxTextBox_SetBorderWidth", u"vxTextBox_GetBorderWidth", 1, 1, u"BorderWidth", 1},
    {u"Font", u"font", u"", u"", u"vxTextBox_SetFont", u"vxTextBox_GetFont", 1, 1, u"", 0},
    {u"SelectOnFocus", u"bool", u"", u"", u"vxTextBox_SetSelectOnFocus", u"vxTextBox_GetSelectOnFocus", 1, 1, u"", 0},
    {u"Value", u"float", u"", u"", u"vxTextBox_SetValue", u"vxTextBox_GetValue", 1, 1, u"", 0},
    {u"ZeroWhenEmpty", u"bool", u"", u"", u"vxTextBox_SetZeroWhenEmpty", u"vxTextBox_GetZeroWhenEmpty", 1, 1, u"", 0},
    {u"ScrollBarVisible", u"bool", u"false", u"", u"vxTextBox_SetScrollBarVisible", u"vxTextBox_GetScrollBarVisible", 1, 1, u"", 0},
    {u"CaretBlink", u"int", u"", u"", u"vxTextBox_SetCaretBlink", u"vxTextBox_GetCaretBlink", 1, 1, u"", 0},
    {u"CueBannerColor", u"color", u"", u"", u"vxTextBox_SetCueBannerColor", u"vxTextBox_GetCueBannerColor", 1, 0, u"", 0},
    {u"FocusBorderColor", u"color", u"", u"", u"vxTextBox_SetFocusBorderColor", u"vxTextBox_GetFocusBorderColor", 1, 0, u"", 0},
    {u"OuterBackColor", u"color", u"", u"", u"vxTextBox_SetOuterBackColor", u"vxTextBox_GetOuterBackColor", 1, 0, u"", 0},
    {u"ErrorColor", u"color", u"", u"", u"vxTextBox_SetErrorColor", u"vxTextBox_GetErrorColor", 1, 0, u"", 0},
    {u"CueBannerFont", u"font", u"", u"", u"vxTextBox_SetCueBannerFont", u"vxTextBox_GetCueBannerFont", 1, 1, u"", 0},
    {u"CornerRadius", u"int", u"", u"", u"vxTextBox_SetCornerRadius", u"vxTextBox_GetCornerRadius", 1, 1, u"CornerRadius", 1},
    {u"Sel", u"list", u"", u"Start:int,End:int", u"vxTextBox_SetSel", u"vxTextBox_GetSel", 1, 1, u"", 0},
    {u"Margins", u"list", u"", u"Left:int,Right:int", u"vxTextBox_SetMargins", u"", 1, 1, u"", 0},
    {u"MenuText", u"list", u"", u"CutText:text,CopyText:text,PasteText:text,SelectAllText:text", u"vxTextBox_SetMenuText", u"", 1, 1, u"", 0},
};
// Change, EnterPressed and ScrollChanged have no handler parameters, so the expected call
// arguments are an empty text and the argument loop in the test has nothing to check. Their
// callbacks must still begin with a widget parameter. FocusChanged is registered through
// vxTextBox_SetFocusCallback, without the word Changed, and the callback type is shortened in the
// same way.
constexpr EventRow kTextBoxEvents[] = {
    {u"Change", u"vxTextBox_SetChangeCallback", u"TXT_ChangeCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"EnterPressed", u"vxTextBox_SetEnterPressedCallback", u"TXT_EnterPressedCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"FocusChanged", u"vxTextBox_SetFocusCallback", u"TXT_FocusCallbackSub", u"byval bGotFocus as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"ScrollChanged", u"vxTextBox_SetScrollChangedCallback", u"TXT_ScrollChangedCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"Message", u"vxTextBox_SetMessageCallback", u"TXT_MessageCallbackFunc", u"byval m as VXTEXTBOX_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hTextBox", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Six of these ten slots have no role: the cue, focus border, outer background, both selection
// colours and the error colour. SelForeColor is among them with foreground 0, while ForeColor and
// its disabled form have 1. MaskEdit repeats this list under the same record type, so a change to
// the record has to be made in both tables.
constexpr ColorRow kTextBoxColors[] = {
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"CueColor", u"", u"", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusBorderColor", u"", u"", u"", 0},
    {u"OuterBackColor", u"", u"", u"", 0},
    {u"SelBackColor", u"", u"", u"", 0},
    {u"SelForeColor", u"", u"", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"ErrorColor", u"", u"", u"", 0},
};
// Range is a two-item list of floats, so a text like "0, 100" yields Min 0 and Max 100 in the
// setter's argument order. AutoRepeat, ValuePadding and GlyphSize cannot be read back.
// ValuePadding has three items, Left, Right and Vert, unlike the four-sided Padding of other
// controls. The radius and the border thickness are tied to shape keys, while DividerThickness is
// not.
constexpr PropRow kNumericUpDownProps[] = {
    {u"Range", u"list", u"", u"Min:float,Max:float", u"vxNumericUpDown_SetRange", u"vxNumericUpDown_GetRange", 1, 1, u"", 0},
    {u"DecimalPlaces", u"int", u"", u"", u"vxNumericUpDown_SetDecimalPlaces", u"vxNumericUpDown_GetDecimalPlaces", 1, 1, u"", 0},
    {u"Value", u"float", u"", u"", u"vxNumericUpDown_SetValue", u"vxNumericUpDown_GetValue", 1, 1, u"", 0},
    {u"Increment", u"float", u"", u"", u"vxNumericUpDown_SetIncrement", u"vxNumericUpDown_GetIncrement", 1, 1, u"", 0},
    {u"LargeIncrement", u"float", u"", u"", u"vxNumericUpDown_SetLargeIncrement", u"vxNumericUpDown_GetLargeIncrement", 1, 1, u"", 0},
    {u"ReadOnly", u"bool", u"false", u"", u"vxNumericUpDown_SetReadOnly", u"vxNumericUpDown_GetReadOnly", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxNumericUpDown_SetFont", u"vxNumericUpDown_GetFont", 1, 1, u"", 0},
    {u"ButtonWidth", u"int", u"", u"", u"vxNumericUpDown_SetButtonWidth", u"vxNumericUpDown_GetButtonWidth", 1, 1, u"", 0},
    {u"CornerRadius", u"int", u"", u"", u"vxNumericUpDown_SetCornerRadius", u"vxNumericUpDown_GetCornerRadius", 1, 1, u"CornerRadius", 1},
    {u"BorderThickness", u"int", u"", u"", u"vxNumericUpDown_SetBorderThickness", u"vxNumericUpDown_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"DividerThickness", u"int", u"", u"", u"vxNumericUpDown_SetDividerThickness", u"vxNumericUpDown_GetDividerThickness", 1, 1, u"", 0},
    {u"AutoRepeat", u"list", u"", u"DelayMs:int,IntervalMs:int", u"vxNumericUpDown_SetAutoRepeat", u"", 1, 1, u"", 0},
    {u"ValuePadding", u"list", u"", u"Left:int,Right:int,Vert:int", u"vxNumericUpDown_SetValuePadding", u"", 1, 1, u"", 0},
    {u"GlyphSize", u"list", u"", u"Length:int,Thickness:int", u"vxNumericUpDown_SetGlyphSize", u"", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxNumericUpDown_SetTooltipText", u"vxNumericUpDown_GetTooltipText", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxNumericUpDown_SetHoverTime", u"vxNumericUpDown_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxNumericUpDown_SetAutoPopTime", u"vxNumericUpDown_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxNumericUpDown_SetReshowTime", u"vxNumericUpDown_GetReshowTime", 1, 1, u"", 0},
};
// ValueChanged hands over a float64 called nValue, and that name must appear in the generated
// callback's parameters, since it is also the derived call argument. Paint and Message reach the
// widget through a member called hCtrl, a name several controls' records share, so it gives no
// hint which control a row belongs to; the record type in the parameters does.
constexpr EventRow kNumericUpDownEvents[] = {
    {u"ValueChanged", u"vxNumericUpDown_SetValueChangedCallback", u"NUD_ValueChangedCallbackSub", u"byval nValue as float64", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxNumericUpDown_SetPaintCallback", u"NUD_PaintCallbackSub", u"byval p as VXNUMERICUPDOWN_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hCtrl", u""},
    {u"Message", u"vxNumericUpDown_SetMessageCallback", u"NUD_MessageCallbackFunc", u"byval m as VXNUMERICUPDOWN_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hCtrl", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The value field has just Normal and Disabled slots, while the button background and its glyph go
// through four states. Foreground marks ValueFore and Glyph. FocusBorderColor has no role although
// BorderColor beside it has the role Border, so a focused border cannot be found by asking for a
// Border state.
constexpr ColorRow kNumericUpDownColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusBorderColor", u"", u"", u"", 0},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"DividerColor", u"Divider", u"Normal", u"", 0},
    {u"DividerColorDisabled", u"Divider", u"Disabled", u"", 0},
    {u"ValueBackColor", u"ValueBack", u"Normal", u"", 0},
    {u"ValueForeColor", u"ValueFore", u"Normal", u"", 1},
    {u"ValueBackColorDisabled", u"ValueBack", u"Disabled", u"", 0},
    {u"ValueForeColorDisabled", u"ValueFore", u"Disabled", u"", 1},
    {u"ButtonBackColor", u"ButtonBack", u"Normal", u"", 0},
    {u"ButtonBackColorHot", u"ButtonBack", u"Hot", u"", 0},
    {u"ButtonBackColorPressed", u"ButtonBack", u"Pressed", u"", 0},
    {u"ButtonBackColorDisabled", u"ButtonBack", u"Disabled", u"", 0},
    {u"GlyphColor", u"Glyph", u"Normal", u"", 1},
    {u"GlyphColorHot", u"Glyph", u"Hot", u"", 1},
    {u"GlyphColorPressed", u"Glyph", u"Pressed", u"", 1},
    {u"GlyphColorDisabled", u"Glyph", u"Disabled", u"", 1},
};
// Mode has the entries Single and Range; the control's second binding carries the condition
// "Mode=Range", which uses the name on the left of the map, so renaming the entry means changing
// the condition as well. Range is also the name of the first property, which is unrelated to that
// entry. AutoRepeat is the one row without a getter. Value and UpperValue are separate float
// properties with empty defaults.
constexpr PropRow kSliderProps[] = {
    {u"Range", u"list", u"", u"Min:float,Max:float", u"vxSlider_SetRange", u"vxSlider_GetRange", 1, 1, u"", 0},
    {u"Step", u"float", u"", u"", u"vxSlider_SetStep", u"vxSlider_GetStep", 1, 1, u"", 0},
    {u"DecimalPlaces", u"int", u"", u"", u"vxSlider_SetDecimalPlaces", u"vxSlider_GetDecimalPlaces", 1, 1, u"", 0},
    {u"TickFrequency", u"float", u"", u"", u"vxSlider_SetTickFrequency", u"vxSlider_GetTickFrequency", 1, 1, u"", 0},
    {u"SnapToTicks", u"bool", u"false", u"", u"vxSlider_SetSnapToTicks", u"vxSlider_GetSnapToTicks", 1, 1, u"", 0},
    {u"Mode", u"enum", u"Single", u"Single=VXSL_MODE_SINGLE,Range=VXSL_MODE_RANGE", u"vxSlider_SetMode", u"vxSlider_GetMode", 1, 1, u"", 0},
    {u"Value", u"float", u"", u"", u"vxSlider_SetValue", u"vxSlider_GetValue", 1, 1, u"", 0},
    {u"UpperValue", u"float", u"", u"", u"vxSlider_SetUpperValue", u"vxSlider_GetUpperValue", 1, 1, u"", 0},
    {u"SmallChange", u"float", u"", u"", u"vxSlider_SetSmallChange", u"vxSlider_GetSmallChange", 1, 1, u"", 0},
    {u"LargeChange", u"float", u"", u"", u"vxSlider_SetLargeChange", u"vxSlider_GetLargeChange", 1, 1, u"", 0},
    {u"MinDistance", u"float", u"", u"", u"vxSlider_SetMinDistance", u"vxSlider_GetMinDistance", 1, 1, u"", 0},
    {u"AllowRangeDrag", u"bool", u"false", u"", u"vxSlider_SetAllowRangeDrag", u"vxSlider_GetAllowRangeDrag", 1, 1, u"", 0},
    {u"Orientation", u"enum", u"Horizontal", u"Horizontal=VXSL_HORIZONTAL,Vertical=VXSL_VERTICAL", u"vxSlider_SetOrientation", u"vxSlider_GetOrientation", 1, 1, u"", 0},
    {u"Reversed", u"bool", u"false", u"", u"vxSlider_SetReversed", u"vxSlider_GetReversed", 1, 1, u"", 0},
    {u"TrackClick", u"enum", u"Jump", u"Jump=VXSL_CLICK_JUMP,Page=VXSL_CLICK_PAGE", u"vxSlider_SetTrackClick", u"vxSlider_GetTrackClick", 1, 1, u"", 0},
    {u"WheelMode", u"enum", u"Focused", u"Focused=VXSL_WHEEL_FOCUSED,Hover=VXSL_WHEEL_HOVER,Never=VXSL_WHEEL_NEVER", u"vxSlider_SetWheelMode", u"vxSlider_GetWheelMode", 1, 1, u"", 0},
    {u"FillMode", u"enum", u"Min", u"Min=VXSL_FILL_MIN,None=VXSL_FILL_NONE,Origin=VXSL_FILL_ORIGIN", u"vxSlider_SetFillMode", u"vxSlider_GetFillMode", 1, 1, u"", 0},
    {u"FillOrigin", u"float", u"", u"", u"vxSlider_SetFillOrigin", u"vxSlider_GetFillOrigin", 1, 1, u"", 0},
    {u"TickPlacement", u"enum", u"None", u"None=VXSL_TICKS_NONE,TopLeft=VXSL_TICKS_TOPLEFT,BottomRight=VXSL_TICKS_BOTTOMRIGHT,Both=VXSL_TICKS_BOTH", u"vxSlider_SetTickPlacement", u"vxSlider_GetTickPlacement", 1, 1, u"", 0},
    {u"ShowTickLabels", u"bool", u"false", u"", u"vxSlider_SetShowTickLabels", u"vxSlider_GetShowTickLabels", 1, 1, u"", 0},
    {u"LabelEvery", u"int", u"", u"", u"vxSlider_SetLabelEvery", u"vxSlider_GetLabelEvery", 1, 1, u"", 0},
    {u"ShowValueTip", u"enum", u"Drag", u"None=VXSL_TIP_NONE,Drag=VXSL_TIP_DRAG,Focused=VXSL_TIP_FOCUSED", u"vxSlider_SetShowValueTip", u"vxSlider_GetShowValueTip", 1, 1, u"", 0},
    {u"ThumbShape", u"enum", u"Round", u"Round=VXSL_THUMB_ROUND,Rect=VXSL_THUMB_RECT", u"vxSlider_SetThumbShape", u"vxSlider_GetThumbShape", 1, 1, u"", 0},
    {u"ReadOnly", u"bool", u"false", u"", u"vxSlider_SetReadOnly", u"vxSlider_GetReadOnly", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxSlider_SetFont", u"vxSlider_GetFont", 1, 1, u"", 0},
    {u"TrackSize", u"int", u"", u"", u"vxSlider_SetTrackSize", u"vxSlider_GetTrackSize", 1, 1, u"", 0},
    {u"ThumbSize", u"list", u"", u"Along:int,Across:int", u"vxSlider_SetThumbSize", u"vxSlider_GetThumbSize", 1, 1, u"", 0},
    {u"TickSize", u"list", u"", u"Length:int,Gap:int,LabelGap:int", u"vxSlider_SetTickSize", u"vxSlider_GetTickSize", 1, 1, u"", 0},
    {u"BorderThickness", u"int", u"", u"", u"vxSlider_SetBorderThickness", u"vxSlider_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"FocusRing", u"list", u"", u"Gap:int,Thickness:int", u"vxSlider_SetFocusRing", u"vxSlider_GetFocusRing", 1, 1, u"", 0},
    {u"AutoRepeat", u"list", u"", u"DelayMs:int,IntervalMs:int", u"vxSlider_SetAutoRepeat", u"", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxSlider_SetTooltipText", u"vxSlider_GetTooltipText", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxSlider_SetHoverTime", u"vxSlider_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxSlider_SetAutoPopTime", u"vxSlider_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxSlider_SetReshowTime", u"vxSlider_GetReshowTime", 1, 1, u"", 0},
};
// ValueChanged and ValueCommitted have identical parameters but different callback types and
// setters. FormatValue gets a value and nWhere and returns the text, so its arguments are "nValue,
// nWhere, Text" with Text being the result variable. Since that name is the result, it must be
// absent from the callback's own parameters.
constexpr EventRow kSliderEvents[] = {
    {u"ValueChanged", u"vxSlider_SetValueChangedCallback", u"SLD_ValueChangedCallbackSub", u"byval nThumb as int32, byval nValue as float64", u"", u"", u"", u"", u"", u"", u""},
    {u"ValueCommitted", u"vxSlider_SetValueCommittedCallback", u"SLD_ValueCommittedCallbackSub", u"byval nThumb as int32, byval nValue as float64", u"", u"", u"", u"", u"", u"", u""},
    {u"FormatValue", u"vxSlider_SetFormatValueCallback", u"SLD_FormatValueCallbackFunc", u"byval nValue as float64, byval nWhere as int32, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Paint", u"vxSlider_SetPaintCallback", u"SLD_PaintCallbackSub", u"byval p as VXSLIDER_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hSlider", u""},
    {u"Message", u"vxSlider_SetMessageCallback", u"SLD_MessageCallbackFunc", u"byval m as VXSLIDER_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hSlider", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// States differ by role: the thumb has four, its border and the fill have three, and the track,
// ticks and labels have two. A slot such as a pressed fill therefore does not exist and cannot be
// expected. Label is the foreground role here; Tick is not, although ticks and labels are listed
// next to each other.
constexpr ColorRow kSliderColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"TrackColor", u"Track", u"Normal", u"", 0},
    {u"TrackColorDisabled", u"Track", u"Disabled", u"", 0},
    {u"FillColor", u"Fill", u"Normal", u"", 0},
    {u"FillColorHot", u"Fill", u"Hot", u"", 0},
    {u"FillColorDisabled", u"Fill", u"Disabled", u"", 0},
    {u"ThumbColor", u"Thumb", u"Normal", u"", 0},
    {u"ThumbColorHot", u"Thumb", u"Hot", u"", 0},
    {u"ThumbColorPressed", u"Thumb", u"Pressed", u"", 0},
    {u"ThumbColorDisabled", u"Thumb", u"Disabled", u"", 0},
    {u"ThumbBorderColor", u"ThumbBorder", u"Normal", u"", 0},
    {u"ThumbBorderColorHot", u"ThumbBorder", u"Hot", u"", 0},
    {u"ThumbBorderColorDisabled", u"ThumbBorder", u"Disabled", u"", 0},
    {u"TickColor", u"Tick", u"Normal", u"", 0},
    {u"TickColorDisabled", u"Tick", u"Disabled", u"", 0},
    {u"LabelColor", u"Label", u"Normal", u"", 1},
    {u"LabelColorDisabled", u"Label", u"Disabled", u"", 1},
};
// SelectedIndex is set and read through the CurSel routines, and its default of -1 equals the
// no-value text in the control's row. TextMode, ShowText and AutoSize have empty defaults, so the
// catalogue must not state one for them. All three list properties can be read back. Rows of type
// list put their schema in the same column that holds the constants of TextMode.
constexpr PropRow kComboBoxProps[] = {
    {u"Editable", u"bool", u"false", u"", u"vxComboBox_SetEditable", u"vxComboBox_GetEditable", 1, 1, u"", 0},
    {u"PlaceholderText", u"text", u"", u"", u"vxComboBox_SetPlaceholderText", u"vxComboBox_GetPlaceholderText", 1, 1, u"", 0},
    {u"ListMaxRows", u"int", u"", u"", u"vxComboBox_SetListMaxRows", u"vxComboBox_GetListMaxRows", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxComboBox_SetFont", u"vxComboBox_GetFont", 1, 1, u"", 0},
    {u"ListItemHeight", u"int", u"", u"", u"vxComboBox_SetListItemHeight", u"vxComboBox_GetListItemHeight", 1, 1, u"", 0},
    {u"TextMode", u"enum", u"", u"Always=CBO_TEXT_ALWAYS,Never=CBO_TEXT_NEVER,WhenSelected=CBO_TEXT_WHENSELECTED", u"vxComboBox_SetTextMode", u"vxComboBox_GetTextMode", 1, 1, u"", 0},
    {u"ShowText", u"bool", u"", u"", u"vxComboBox_SetShowText", u"vxComboBox_GetShowText", 1, 1, u"", 0},
    {u"AutoSize", u"bool", u"", u"", u"vxComboBox_SetAutoSize", u"vxComboBox_GetAutoSize", 1, 1, u"", 0},
    {u"TextGap", u"int", u"", u"", u"vxComboBox_SetTextGap", u"vxComboBox_GetTextGap", 1, 1, u"", 0},
    {u"ChevronGap", u"int", u"", u"", u"vxComboBox_SetChevronGap", u"vxComboBox_GetChevronGap", 1, 1, u"", 0},
    {u"ChevronThickness", u"int", u"", u"", u"vxComboBox_SetChevronThickness", u"vxComboBox_GetChevronThickness", 1, 1, u"", 0},
    {u"CornerCurvature", u"int", u"", u"", u"vxComboBox_SetCornerCurvature", u"vxComboBox_GetCornerCurvature", 1, 1, u"CornerRadius", 2},
    {u"BorderThickness", u"int", u"", u"", u"vxComboBox_SetBorderThickness", u"vxComboBox_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"EditText", u"text", u"", u"", u"vxComboBox_SetEditText", u"vxComboBox_GetEditText", 1, 1, u"", 0},
    {u"Padding", u"list", u"", u"Left:int,Top:int,Right:int,Bottom:int", u"vxComboBox_SetPadding", u"vxComboBox_GetPadding", 1, 1, u"", 0},
    {u"ChevronSize", u"list", u"", u"Width:int,Height:int", u"vxComboBox_SetChevronSize", u"vxComboBox_GetChevronSize", 1, 1, u"", 0},
    {u"FocusRing", u"list", u"", u"Gap:int,Thickness:int", u"vxComboBox_SetFocusRing", u"vxComboBox_GetFocusRing", 1, 1, u"", 0},
    {u"SelectedIndex", u"int", u"-1", u"", u"vxComboBox_SetCurSel", u"vxComboBox_GetCurSel", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxComboBox_SetTooltipText", u"vxComboBox_GetTooltipText", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxComboBox_SetHoverTime", u"vxComboBox_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxComboBox_SetAutoPopTime", u"vxComboBox_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxComboBox_SetReshowTime", u"vxComboBox_GetReshowTime", 1, 1, u"", 0},
};
// EditChange and EditEnter share one callback type and are told apart by their setters, so the
// setter column identifies an event better than the type does. SelChange passes the old index
// first and then the new one; the derived arguments are "idxOld, idxNew", and swapping the two
// parameters in the catalogue would show up as a difference in that text.
constexpr EventRow kComboBoxEvents[] = {
    {u"DropDown", u"vxComboBox_SetDropDownCallback", u"CBO_DropDownCallbackSub", u"byval isOpen as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"EditChange", u"vxComboBox_SetEditChangeCallback", u"CBO_EditCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"EditEnter", u"vxComboBox_SetEditEnterCallback", u"CBO_EditCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxComboBox_SetPaintCallback", u"CBO_PaintCallbackSub", u"byval p as VXCOMBOBOX_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hCombo", u""},
    {u"Message", u"vxComboBox_SetMessageCallback", u"CBO_MessageCallbackFunc", u"byval m as VXCOMBOBOX_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hCombo", u""},
    {u"SelChange", u"vxComboBox_SetSelChangeCallback", u"CBO_SelChangeCallbackSub", u"byval idxOld as int32, byval idxNew as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The third state is Open where the Button has Pressed. Four roles through Normal, Hot, Open and
// Disabled make sixteen slots, followed by the placeholder colour and the focus ring without a
// role. ForeColorPlaceholder has foreground 0 in spite of its name. CheckedComboBox repeats these
// rows in the same order for a record type of its own.
constexpr ColorRow kComboBoxColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"ChevronColor", u"Chevron", u"Normal", u"", 1},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"BorderColorHot", u"Border", u"Hot", u"", 0},
    {u"ChevronColorHot", u"Chevron", u"Hot", u"", 1},
    {u"BackColorOpen", u"Back", u"Open", u"", 0},
    {u"ForeColorOpen", u"Fore", u"Open", u"", 1},
    {u"BorderColorOpen", u"Border", u"Open", u"", 0},
    {u"ChevronColorOpen", u"Chevron", u"Open", u"", 1},
    {u"BackColorDisabled", u"Back", u"Disabled", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"ChevronColorDisabled", u"Chevron", u"Disabled", u"", 1},
    {u"ForeColorPlaceholder", u"", u"", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
};
// Date is written by vxDatePicker_SetDateParts, which takes three ints, but read by
// vxDatePicker_GetDateValue; the data binding in the control's row pairs that getter with
// SetDateValue instead. MinDate and MaxDate have the same three-part schema and no getter.
// ShowToday and ShowTodayFooter are two separate properties, the first with the default true and
// the second with none.
constexpr PropRow kDatePickerProps[] = {
    {u"AllowEmpty", u"bool", u"true", u"", u"vxDatePicker_SetAllowEmpty", u"vxDatePicker_GetAllowEmpty", 1, 1, u"", 0},
    {u"ShowToday", u"bool", u"true", u"", u"vxDatePicker_SetShowToday", u"vxDatePicker_GetShowToday", 1, 1, u"", 0},
    {u"WeekStart", u"enum", u"Sunday", u"Sunday=DTP_SUNDAY,Monday=DTP_MONDAY", u"vxDatePicker_SetWeekStart", u"vxDatePicker_GetWeekStart", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxDatePicker_SetFont", u"vxDatePicker_GetFont", 1, 1, u"", 0},
    {u"MonthCount", u"int", u"", u"", u"vxDatePicker_SetMonthCount", u"vxDatePicker_GetMonthCount", 1, 1, u"", 0},
    {u"ShowTodayFooter", u"bool", u"", u"", u"vxDatePicker_SetShowTodayFooter", u"vxDatePicker_GetShowTodayFooter", 1, 1, u"", 0},
    {u"IconFont", u"font", u"", u"", u"vxDatePicker_SetIconFont", u"vxDatePicker_GetIconFont", 1, 1, u"", 0},
    {u"IconGlyph", u"glyph", u"", u"", u"vxDatePicker_SetIconGlyph", u"vxDatePicker_GetIconGlyph", 1, 1, u"", 0},
    {u"IconWidth", u"int", u"", u"", u"vxDatePicker_SetIconWidth", u"vxDatePicker_GetIconWidth", 1, 1, u"", 0},
    {u"CornerRadius", u"int", u"", u"", u"vxDatePicker_SetCornerRadius", u"vxDatePicker_GetCornerRadius", 1, 1, u"CornerRadius", 1},
    {u"BorderThickness", u"int", u"", u"", u"vxDatePicker_SetBorderThickness", u"vxDatePicker_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"MinDate", u"list", u"", u"Year:int,Month:int,Day:int", u"vxDatePicker_SetMinDate", u"", 1, 1, u"", 0},
    {u"MaxDate", u"list", u"", u"Year:int,Month:int,Day:int", u"vxDatePicker_SetMaxDate", u"", 1, 1, u"", 0},
    {u"Date", u"list", u"", u"Year:int,Month:int,Day:int", u"vxDatePicker_SetDateParts", u"vxDatePicker_GetDateValue", 1, 1, u"", 0},
};
// Parse and Format both work on text but differ in form. Parse returns Accepted, a result variable
// that stays out of the callback's parameters. Format has no result: sOut is passed by reference,
// so the callback itself must have a parameter of that name for "pDate, sOut" to pass the argument
// check. Tooltip starts its result Show as true, while Parse leaves the default empty.
constexpr EventRow kDatePickerEvents[] = {
    {u"DateChanged", u"vxDatePicker_SetDateChangedCallback", u"DTP_DateChangedCallbackSub", u"byval pDate as VXDATE ptr, byval bHasDate as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"DropDown", u"vxDatePicker_SetDropDownCallback", u"DTP_DropDownCallbackSub", u"byval isOpen as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"Parse", u"vxDatePicker_SetParseCallback", u"DTP_ParseCallbackFunc", u"byval sText as ustring, byval pDate as VXDATE ptr, byref Accepted as boolean", u"boolean", u"Accepted", u"", u"", u"", u"", u""},
    {u"Format", u"vxDatePicker_SetFormatCallback", u"DTP_FormatCallbackSub", u"byval pDate as VXDATE ptr, byref sOut as ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxDatePicker_SetPaintCallback", u"DTP_PaintCallbackSub", u"byval p as VXDATEPICKER_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hCtrl", u""},
    {u"DayPaint", u"vxDatePicker_SetDayPaintCallback", u"DTP_DayPaintCallbackSub", u"byval d as VXDATEPICKER_DAYPAINTINFO ptr", u"", u"", u"", u"", u"", u"d->hCtrl", u""},
    {u"Message", u"vxDatePicker_SetMessageCallback", u"DTP_MessageCallbackFunc", u"byval m as VXDATEPICKER_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hCtrl", u""},
    {u"Tooltip", u"vxDatePicker_SetTooltipCallback", u"DTP_TooltipCallbackFunc", u"byval t as VXDATEPICKER_TOOLTIPINFO ptr, byref Show as boolean", u"boolean", u"Show", u"true", u"", u"", u"t->hCtrl", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The field and its icon come first, then the slots of the calendar part. DayColorWeekend and
// DayColorAdjacent have no role and foreground 0, while DayColor and its disabled form have the
// role Day and foreground 1. Hot and selected days use separate roles for background and text,
// DayBack and DayFore, not further states of Day. IconColor and IconGlyphColor also belong to two
// different roles.
constexpr ColorRow kDatePickerColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusBorderColor", u"", u"", u"", 0},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"DividerColor", u"Divider", u"Normal", u"", 0},
    {u"DividerColorDisabled", u"Divider", u"Disabled", u"", 0},
    {u"FieldBackColor", u"FieldBack", u"Normal", u"", 0},
    {u"FieldForeColor", u"FieldFore", u"Normal", u"", 1},
    {u"FieldBackColorDisabled", u"FieldBack", u"Disabled", u"", 0},
    {u"FieldForeColorDisabled", u"FieldFore", u"Disabled", u"", 1},
    {u"IconColor", u"Icon", u"Normal", u"", 1},
    {u"IconGlyphColor", u"IconGlyph", u"Normal", u"", 1},
    {u"IconGlyphColorHot", u"IconGlyph", u"Hot", u"", 1},
    {u"IconBackColorHot", u"IconBack", u"Hot", u"", 0},
    {u"IconGlyphColorDisabled", u"IconGlyph", u"Disabled", u"", 1},
    {u"CalBackColor", u"", u"", u"", 0},
    {u"CalBorderColor", u"", u"", u"", 0},
    {u"TitleColor", u"Title", u"Normal", u"", 1},
    {u"TitleColorHot", u"Title", u"Hot", u"", 1},
    {u"NavGlyphColor", u"NavGlyph", u"Normal", u"", 1},
    {u"NavGlyphColorHot", u"NavGlyph", u"Hot", u"", 1},
    {u"NavGlyphColorDisabled", u"NavGlyph", u"Disabled", u"", 1},
    {u"WeekdayColor", u"", u"", u"", 0},
    {u"DayColor", u"Day", u"Normal", u"", 1},
    {u"DayColorWeekend", u"", u"", u"", 0},
    {u"DayColorAdjacent", u"", u"", u"", 0},
    {u"DayColorDisabled", u"Day", u"Disabled", u"", 1},
    {u"DayBackColorHot", u"DayBack", u"Hot", u"", 0},
    {u"DayForeColorHot", u"DayFore", u"Hot", u"", 1},
    {u"DayBackColorSelected", u"DayBack", u"Selected", u"", 0},
    {u"DayForeColorSelected", u"DayFore", u"Selected", u"", 1},
    {u"TodayRingColor", u"", u"", u"", 0},
    {u"TodayFooterColor", u"TodayFooter", u"Normal", u"", 1},
    {u"TodayFooterColorHot", u"TodayFooter", u"Hot", u"", 1},
    {u"TodayFooterColorDisabled", u"TodayFooter", u"Disabled", u"", 1},
};
// AnchorMonth takes year and month through SetAnchorMonth and is read by vxCalendar_GetAnchor;
// SelDate is written in parts and read as a value. The three name texts and the two limits have no
// getter. Padding is a single int here, not a list as in several other controls, so its type
// column must not be copied from them. View has values but no stated default.
constexpr PropRow kCalendarProps[] = {
    {u"ShowTodayRing", u"bool", u"true", u"", u"vxCalendar_SetShowTodayRing", u"vxCalendar_GetShowTodayRing", 1, 1, u"", 0},
    {u"WeekStart", u"enum", u"Sunday", u"Sunday=CAL_SUNDAY,Monday=CAL_MONDAY", u"vxCalendar_SetWeekStart", u"vxCalendar_GetWeekStart", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxCalendar_SetFont", u"vxCalendar_GetFont", 1, 1, u"", 0},
    {u"View", u"enum", u"", u"Days=CAL_VIEW_DAYS,Months=CAL_VIEW_MONTHS,Years=CAL_VIEW_YEARS", u"vxCalendar_SetView", u"vxCalendar_GetView", 1, 1, u"", 0},
    {u"NavStep", u"int", u"", u"", u"vxCalendar_SetNavStep", u"vxCalendar_GetNavStep", 1, 1, u"", 0},
    {u"TitleFont", u"font", u"", u"", u"vxCalendar_SetTitleFont", u"vxCalendar_GetTitleFont", 1, 1, u"", 0},
    {u"WeekdayFont", u"font", u"", u"", u"vxCalendar_SetWeekdayFont", u"vxCalendar_GetWeekdayFont", 1, 1, u"", 0},
    {u"BorderThickness", u"int", u"", u"", u"vxCalendar_SetBorderThickness", u"vxCalendar_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"ChevronThickness", u"int", u"", u"", u"vxCalendar_SetChevronThickness", u"vxCalendar_GetChevronThickness", 1, 1, u"", 0},
    {u"Padding", u"int", u"", u"", u"vxCalendar_SetPadding", u"vxCalendar_GetPadding", 1, 1, u"", 0},
    {u"PanelGrid", u"list", u"", u"Cols:int,Rows:int", u"vxCalendar_SetPanelGrid", u"vxCalendar_GetPanelGrid", 1, 1, u"", 0},
    {u"Gutters", u"list", u"", u"GutterX:int,GutterY:int", u"vxCalendar_SetGutters", u"vxCalendar_GetGutters", 1, 1, u"", 0},
    {u"CellMinSize", u"list", u"", u"W:int,H:int", u"vxCalendar_SetCellMinSize", u"vxCalendar_GetCellMinSize", 1, 1, u"", 0},
    {u"MinDate", u"list", u"", u"Year:int,Month:int,Day:int", u"vxCalendar_SetMinDate", u"", 1, 1, u"", 0},
    {u"MaxDate", u"list", u"", u"Year:int,Month:int,Day:int", u"vxCalendar_SetMaxDate", u"", 1, 1, u"", 0},
    {u"AnchorMonth", u"list", u"", u"Year:int,Month:int", u"vxCalendar_SetAnchorMonth", u"vxCalendar_GetAnchor", 1, 1, u"", 0},
    {u"SelDate", u"list", u"", u"Year:int,Month:int,Day:int", u"vxCalendar_SetSelDateParts", u"vxCalendar_GetSelDateValue", 1, 1, u"", 0},
    {u"MonthNames", u"text", u"", u"", u"vxCalendar_SetMonthNamesText", u"", 1, 1, u"", 0},
    {u"MonthAbbrevs", u"text", u"", u"", u"vxCalendar_SetMonthAbbrevsText", u"", 1, 1, u"", 0},
    {u"WeekdayAbbrevs", u"text", u"", u"", u"vxCalendar_SetWeekdayAbbrevsText", u"", 1, 1, u"", 0},
};
// Five events take an information record, each under a different parameter name, so the widget
// expressions read p->hCtrl, d->hCtrl, c->hCtrl, m->hCtrl and t->hCtrl. The letter must match the
// parameter in the same row. DateActivated passes just the date, while SelChange adds bHasDate.
// The date pointer is a handler parameter and not the widget, which still has to come first in the
// callback.
constexpr EventRow kCalendarEvents[] = {
    {u"DateActivated", u"vxCalendar_SetDateActivatedCallback", u"CAL_DateActivatedCallbackSub", u"byval pDate as VXDATE ptr", u"", u"", u"", u"", u"", u"", u""},
    {u"SelChange", u"vxCalendar_SetSelChangeCallback", u"CAL_SelChangeCallbackSub", u"byval pDate as VXDATE ptr, byval bHasDate as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"ViewChange", u"vxCalendar_SetViewChangeCallback", u"CAL_ViewChangeCallbackSub", u"byval eView as int32, byval pAnchor as VXDATE ptr", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxCalendar_SetPaintCallback", u"CAL_PaintCallbackSub", u"byval p as VXCALENDAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hCtrl", u""},
    {u"DayPaint", u"vxCalendar_SetDayPaintCallback", u"CAL_DayPaintCallbackSub", u"byval d as VXCALENDAR_DAYPAINTINFO ptr", u"", u"", u"", u"", u"", u"d->hCtrl", u""},
    {u"MonthYearPaint", u"vxCalendar_SetMonthYearPaintCallback", u"CAL_MonthYearPaintCallbackSub", u"byval c as VXCALENDAR_MYPAINTINFO ptr", u"", u"", u"", u"", u"", u"c->hCtrl", u""},
    {u"Message", u"vxCalendar_SetMessageCallback", u"CAL_MessageCallbackFunc", u"byval m as VXCALENDAR_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hCtrl", u""},
    {u"Tooltip", u"vxCalendar_SetTooltipCallback", u"CAL_TooltipCallbackFunc", u"byval t as VXCALENDAR_TOOLTIPINFO ptr, byref Show as boolean", u"boolean", u"Show", u"true", u"", u"", u"t->hCtrl", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// From TitleColor to TodayRingColor the names and classifications are those of the DatePicker's
// calendar part, with CaptionColor added after the title slots. There are no footer slots.
// CaptionColor, WeekdayColor and the weekend and adjacent days have no role. Selected is the state
// of the chosen day, and it exists for DayBack and DayFore but not for Day.
constexpr ColorRow kCalendarColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"TitleColor", u"Title", u"Normal", u"", 1},
    {u"TitleColorHot", u"Title", u"Hot", u"", 1},
    {u"CaptionColor", u"", u"", u"", 0},
    {u"NavGlyphColor", u"NavGlyph", u"Normal", u"", 1},
    {u"NavGlyphColorHot", u"NavGlyph", u"Hot", u"", 1},
    {u"NavGlyphColorDisabled", u"NavGlyph", u"Disabled", u"", 1},
    {u"WeekdayColor", u"", u"", u"", 0},
    {u"DayColor", u"Day", u"Normal", u"", 1},
    {u"DayColorWeekend", u"", u"", u"", 0},
    {u"DayColorAdjacent", u"", u"", u"", 0},
    {u"DayColorDisabled", u"Day", u"Disabled", u"", 1},
    {u"DayBackColorHot", u"DayBack", u"Hot", u"", 0},
    {u"DayForeColorHot", u"DayFore", u"Hot", u"", 1},
    {u"DayBackColorSelected", u"DayBack", u"Selected", u"", 0},
    {u"DayForeColorSelected", u"DayFore", u"Selected", u"", 1},
    {u"TodayRingColor", u"", u"", u"", 0},
};
// PanelMode uses the VXTP_PANEL constants, which the TimePanel's Mode row uses as well, so the two
// maps have to agree. Time is set in parts and read as a value, and MinTime and MaxTime have no
// getter. Format, Step, VisibleRows and the AM and PM texts state defaults, whereas ShowNow,
// ShowOK and TabMovesSegments leave theirs empty.
constexpr PropRow kTimePickerProps[] = {
    {u"Format", u"text", u"HH:mm", u"", u"vxTimePicker_SetFormat", u"vxTimePicker_GetFormat", 1, 1, u"", 0},
    {u"AllowEmpty", u"bool", u"true", u"", u"vxTimePicker_SetAllowEmpty", u"vxTimePicker_GetAllowEmpty", 1, 1, u"", 0},
    {u"Step", u"int", u"60", u"", u"vxTimePicker_SetStep", u"vxTimePicker_GetStep", 1, 1, u"", 0},
    {u"ButtonStyle", u"enum", u"Dropdown", u"Dropdown=VXTP_BUTTON_DROPDOWN,Spin=VXTP_BUTTON_SPIN,None=VXTP_BUTTON_NONE", u"vxTimePicker_SetButtonStyle", u"vxTimePicker_GetButtonStyle", 1, 1, u"", 0},
    {u"PanelMode", u"enum", u"Columns", u"Columns=VXTP_PANEL_COLUMNS,List=VXTP_PANEL_LIST", u"vxTimePicker_SetPanelMode", u"vxTimePicker_GetPanelMode", 1, 1, u"", 0},
    {u"VisibleRows", u"int", u"7", u"", u"vxTimePicker_SetVisibleRows", u"vxTimePicker_GetVisibleRows", 1, 1, u"", 0},
    {u"ShowNow", u"bool", u"", u"", u"vxTimePicker_SetShowNow", u"vxTimePicker_GetShowNow", 1, 1, u"", 0},
    {u"ShowOK", u"bool", u"", u"", u"vxTimePicker_SetShowOK", u"vxTimePicker_GetShowOK", 1, 1, u"", 0},
    {u"TabMovesSegments", u"bool", u"", u"", u"vxTimePicker_SetTabMovesSegments", u"vxTimePicker_GetTabMovesSegments", 1, 1, u"", 0},
    {u"PlaceholderText", u"text", u"", u"", u"vxTimePicker_SetPlaceholderText", u"vxTimePicker_GetPlaceholderText", 1, 1, u"", 0},
    {u"AmText", u"text", u"AM", u"", u"vxTimePicker_SetAmText", u"vxTimePicker_GetAmText", 1, 1, u"", 0},
    {u"PmText", u"text", u"PM", u"", u"vxTimePicker_SetPmText", u"vxTimePicker_GetPmText", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxTimePicker_SetFont", u"vxTimePicker_GetFont", 1, 1, u"", 0},
    {u"IconFont", u"font", u"", u"", u"vxTimePicker_SetIconFont", u"vxTimePicker_GetIconFont", 1, 1, u"", 0},
    {u"IconGlyph", u"glyph", u"", u"", u"vxTimePicker_SetIconGlyph", u"vxTimePicker_GetIconGlyph", 1, 1, u"", 0},
    {u"IconWidth", u"int", u"", u"", u"vxTimePicker_SetIconWidth", u"vxTimePicker_GetIconWidth", 1, 1, u"", 0},
    {u"CornerRadius", u"int", u"", u"", u"vxTimePicker_SetCornerRadius", u"vxTimePicker_GetCornerRadius", 1, 1, u"CornerRadius", 1},
    {u"BorderThickness", u"int", u"", u"", u"vxTimePicker_SetBorderThickness", u"vxTimePicker_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"MinTime", u"list", u"", u"Hour:int,Minute:int,Second:int", u"vxTimePicker_SetMinTime", u"", 1, 1, u"", 0},
    {u"MaxTime", u"list", u"", u"Hour:int,Minute:int,Second:int", u"vxTimePicker_SetMaxTime", u"", 1, 1, u"", 0},
    {u"Time", u"list", u"", u"Hour:int,Minute:int,Second:int", u"vxTimePicker_SetTimeParts", u"vxTimePicker_GetTimeValue", 1, 1, u"", 0},
};
// FormatTime is registered through vxTimePicker_SetFormatCallback, so the event name is longer
// than the setter suggests; Format is already the name of a property. ItemDisabled returns
// Disabled with no stated default, and its arguments are "nKind, nValue, Disabled". Tooltip
// returns Show, which starts as true. FormatTime writes through sOut, which must be one of the
// callback's own parameters because the event has no result variable.
constexpr EventRow kTimePickerEvents[] = {
    {u"TimeChanged", u"vxTimePicker_SetTimeChangedCallback", u"TPK_TimeChangedCallbackSub", u"byval pTime as VXTIME ptr, byval bHasTime as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"DropDown", u"vxTimePicker_SetDropDownCallback", u"TPK_DropDownCallbackSub", u"byval isOpen as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemDisabled", u"vxTimePicker_SetItemDisabledCallback", u"TPK_ItemDisabledCallbackFunc", u"byval nKind as int32, byval nValue as int32, byref Disabled as boolean", u"boolean", u"Disabled", u"", u"", u"", u"", u""},
    {u"Paint", u"vxTimePicker_SetPaintCallback", u"TPK_PaintCallbackSub", u"byval p as VXTIMEPICKER_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hCtrl", u""},
    {u"Message", u"vxTimePicker_SetMessageCallback", u"TPK_MessageCallbackFunc", u"byval m as VXTIMEPICKER_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hCtrl", u""},
    {u"FormatTime", u"vxTimePicker_SetFormatCallback", u"TPK_FormatCallbackSub", u"byval pTime as VXTIME ptr, byref sOut as ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"Tooltip", u"vxTimePicker_SetTooltipCallback", u"TPK_TooltipCallbackFunc", u"byval t as VXTIMEPICKER_TOOLTIPINFO ptr, byref Show as boolean", u"boolean", u"Show", u"true", u"", u"", u"t->hCtrl", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// SegmentForeColorFocused and PlaceholderColor show that foreground is independent of the role:
// both have none and still carry 1. Panel items use three roles, with Item for the plain and
// disabled text and ItemBack and ItemFore for hot and selected rows. The DateTimePicker begins
// with this same sequence, so an insertion here usually concerns that table too.
constexpr ColorRow kTimePickerColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusBorderColor", u"", u"", u"", 0},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"DividerColor", u"Divider", u"Normal", u"", 0},
    {u"DividerColorDisabled", u"Divider", u"Disabled", u"", 0},
    {u"FieldBackColor", u"FieldBack", u"Normal", u"", 0},
    {u"FieldForeColor", u"FieldFore", u"Normal", u"", 1},
    {u"FieldBackColorDisabled", u"FieldBack", u"Disabled", u"", 0},
    {u"FieldForeColorDisabled", u"FieldFore", u"Disabled", u"", 1},
    {u"IconColor", u"Icon", u"Normal", u"", 1},
    {u"IconGlyphColor", u"IconGlyph", u"Normal", u"", 1},
    {u"IconGlyphColorHot", u"IconGlyph", u"Hot", u"", 1},
    {u"IconBackColorHot", u"IconBack", u"Hot", u"", 0},
    {u"IconGlyphColorDisabled", u"IconGlyph", u"Disabled", u"", 1},
    {u"SegmentBackColorFocused", u"", u"", u"", 0},
    {u"SegmentForeColorFocused", u"", u"", u"", 1},
    {u"PlaceholderColor", u"", u"", u"", 1},
    {u"PanelBackColor", u"", u"", u"", 0},
    {u"PanelBorderColor", u"", u"", u"", 0},
    {u"ItemColor", u"Item", u"Normal", u"", 1},
    {u"ItemColorDisabled", u"Item", u"Disabled", u"", 1},
    {u"ItemBackColorHot", u"ItemBack", u"Hot", u"", 0},
    {u"ItemForeColorHot", u"ItemFore", u"Hot", u"", 1},
    {u"ItemBackColorSelected", u"ItemBack", u"Selected", u"", 0},
    {u"ItemForeColorSelected", u"ItemFore", u"Selected", u"", 1},
    {u"ColumnDividerColor", u"", u"", u"", 0},
    {u"FooterColor", u"Footer", u"Normal", u"", 1},
    {u"FooterColorHot", u"Footer", u"Hot", u"", 1},
    {u"FooterColorDisabled", u"Footer", u"Disabled", u"", 1},
};
// The value and its limits are six-item lists from Year to Second, so their setters receive six
// ints in that order. DateTime is written in parts and read as a value. Compared with the
// TimePicker there is no PanelMode and no ShowOK row, but there is a WeekStart. The button and
// weekday constants have their own VXDTM_ prefix. The default format holds a date and a time
// separated by a blank.
constexpr PropRow kDateTimePickerProps[] = {
    {u"Format", u"text", u"yyyy-MM-dd HH:mm", u"", u"vxDateTimePicker_SetFormat", u"vxDateTimePicker_GetFormat", 1, 1, u"", 0},
    {u"AllowEmpty", u"bool", u"true", u"", u"vxDateTimePicker_SetAllowEmpty", u"vxDateTimePicker_GetAllowEmpty", 1, 1, u"", 0},
    {u"Step", u"int", u"60", u"", u"vxDateTimePicker_SetStep", u"vxDateTimePicker_GetStep", 1, 1, u"", 0},
    {u"ButtonStyle", u"enum", u"Dropdown", u"Dropdown=VXDTM_BUTTON_DROPDOWN,Spin=VXDTM_BUTTON_SPIN,None=VXDTM_BUTTON_NONE", u"vxDateTimePicker_SetButtonStyle", u"vxDateTimePicker_GetButtonStyle", 1, 1, u"", 0},
    {u"WeekStart", u"enum", u"Sunday", u"Sunday=VXDTM_SUNDAY,Monday=VXDTM_MONDAY", u"vxDateTimePicker_SetWeekStart", u"vxDateTimePicker_GetWeekStart", 1, 1, u"", 0},
    {u"VisibleRows", u"int", u"7", u"", u"vxDateTimePicker_SetVisibleRows", u"vxDateTimePicker_GetVisibleRows", 1, 1, u"", 0},
    {u"ShowNow", u"bool", u"", u"", u"vxDateTimePicker_SetShowNow", u"vxDateTimePicker_GetShowNow", 1, 1, u"", 0},
    {u"TabMovesSegments", u"bool", u"", u"", u"vxDateTimePicker_SetTabMovesSegments", u"vxDateTimePicker_GetTabMovesSegments", 1, 1, u"", 0},
    {u"PlaceholderText", u"text", u"", u"", u"vxDateTimePicker_SetPlaceholderText", u"vxDateTimePicker_GetPlaceholderText", 1, 1, u"", 0},
    {u"AmText", u"text", u"AM", u"", u"vxDateTimePicker_SetAmText", u"vxDateTimePicker_GetAmText", 1, 1, u"", 0},
    {u"PmText", u"text", u"PM", u"", u"vxDateTimePicker_SetPmText", u"vxDateTimePicker_GetPmText", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxDateTimePicker_SetFont", u"vxDateTimePicker_GetFont", 1, 1, u"", 0},
    {u"IconFont", u"font", u"", u"", u"vxDateTimePicker_SetIconFont", u"vxDateTimePicker_GetIconFont", 1, 1, u"", 0},
    {u"IconGlyph", u"glyph", u"", u"", u"vxDateTimePicker_SetIconGlyph", u"vxDateTimePicker_GetIconGlyph", 1, 1, u"", 0},
    {u"IconWidth", u"int", u"", u"", u"vxDateTimePicker_SetIconWidth", u"vxDateTimePicker_GetIconWidth", 1, 1, u"", 0},
    {u"CornerRadius", u"int", u"", u"", u"vxDateTimePicker_SetCornerRadius", u"vxDateTimePicker_GetCornerRadius", 1, 1, u"CornerRadius", 1},
    {u"BorderThickness", u"int", u"", u"", u"vxDateTimePicker_SetBorderThickness", u"vxDateTimePicker_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"MinDateTime", u"list", u"", u"Year:int,Month:int,Day:int,Hour:int,Minute:int,Second:int", u"vxDateTimePicker_SetMinDateTime", u"", 1, 1, u"", 0},
    {u"MaxDateTime", u"list", u"", u"Year:int,Month:int,Day:int,Hour:int,Minute:int,Second:int", u"vxDateTimePicker_SetMaxDateTime", u"", 1, 1, u"", 0},
    {u"DateTime", u"list", u"", u"Year:int,Month:int,Day:int,Hour:int,Minute:int,Second:int", u"vxDateTimePicker_SetDateTimeParts", u"vxDateTimePicker_GetDateTimeValue", 1, 1, u"", 0},
};
// The rows follow the TimePicker's order with the value passed as a VXDATETIME pointer called pDT.
// DateTimeChanged adds bHasValue, giving the arguments "pDT, bHasValue". FormatDateTime is set
// through vxDateTimePicker_SetFormatCallback. As elsewhere, just the events with a record
// parameter state a widget expression; the others rely on the callback's first parameter.
constexpr EventRow kDateTimePickerEvents[] = {
    {u"DateTimeChanged", u"vxDateTimePicker_SetDateTimeChangedCallback", u"DTM_DateTimeChangedCallbackSub", u"byval pDT as VXDATETIME ptr, byval bHasValue as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"DropDown", u"vxDateTimePicker_SetDropDownCallback", u"DTM_DropDownCallbackSub", u"byval isOpen as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemDisabled", u"vxDateTimePicker_SetItemDisabledCallback", u"DTM_ItemDisabledCallbackFunc", u"byval nKind as int32, byval nValue as int32, byref Disabled as boolean", u"boolean", u"Disabled", u"", u"", u"", u"", u""},
    {u"Paint", u"vxDateTimePicker_SetPaintCallback", u"DTM_PaintCallbackSub", u"byval p as VXDATETIMEPICKER_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hCtrl", u""},
    {u"Message", u"vxDateTimePicker_SetMessageCallback", u"DTM_MessageCallbackFunc", u"byval m as VXDATETIMEPICKER_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hCtrl", u""},
    {u"FormatDateTime", u"vxDateTimePicker_SetFormatCallback", u"DTM_FormatCallbackSub", u"byval pDT as VXDATETIME ptr, byref sOut as ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"Tooltip", u"vxDateTimePicker_SetTooltipCallback", u"DTM_TooltipCallbackFunc", u"byval t as VXDATETIMEPICKER_TOOLTIPINFO ptr, byref Show as boolean", u"boolean", u"Show", u"true", u"", u"", u"t->hCtrl", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The TimePicker's slots come first, up to FooterColorDisabled, and the calendar slots from the
// title to the today ring follow. There is one footer family, under the role Footer, and no slots
// for a today footer as in the DatePicker. Since rows are paired by index, a slot added to the
// first part shifts the whole calendar part in the comparison.
constexpr ColorRow kDateTimePickerColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusBorderColor", u"", u"", u"", 0},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"DividerColor", u"Divider", u"Normal", u"", 0},
    {u"DividerColorDisabled", u"Divider", u"Disabled", u"", 0},
    {u"FieldBackColor", u"FieldBack", u"Normal", u"", 0},
    {u"FieldForeColor", u"FieldFore", u"Normal", u"", 1},
    {u"FieldBackColorDisabled", u"FieldBack", u"Disabled", u"", 0},
    {u"FieldForeColorDisabled", u"FieldFore", u"Disabled", u"", 1},
    {u"IconColor", u"Icon", u"Normal", u"", 1},
    {u"IconGlyphColor", u"IconGlyph", u"Normal", u"", 1},
    {u"IconGlyphColorHot", u"IconGlyph", u"Hot", u"", 1},
    {u"IconBackColorHot", u"IconBack", u"Hot", u"", 0},
    {u"IconGlyphColorDisabled", u"IconGlyph", u"Disabled", u"", 1},
    {u"SegmentBackColorFocused", u"", u"", u"", 0},
    {u"SegmentForeColorFocused", u"", u"", u"", 1},
    {u"PlaceholderColor", u"", u"", u"", 1},
    {u"PanelBackColor", u"", u"", u"", 0},
    {u"PanelBorderColor", u"", u"", u"", 0},
    {u"ItemColor", u"Item", u"Normal", u"", 1},
    {u"ItemColorDisabled", u"Item", u"Disabled", u"", 1},
    {u"ItemBackColorHot", u"ItemBack", u"Hot", u"", 0},
    {u"ItemForeColorHot", u"ItemFore", u"Hot", u"", 1},
    {u"ItemBackColorSelected", u"ItemBack", u"Selected", u"", 0},
    {u"ItemForeColorSelected", u"ItemFore", u"Selected", u"", 1},
    {u"ColumnDividerColor", u"", u"", u"", 0},
    {u"FooterColor", u"Footer", u"Normal", u"", 1},
    {u"FooterColorHot", u"Footer", u"Hot", u"", 1},
    {u"FooterColorDisabled", u"Footer", u"Disabled", u"", 1},
    {u"TitleColor", u"Title", u"Normal", u"", 1},
    {u"TitleColorHot", u"Title", u"Hot", u"", 1},
    {u"NavGlyphColor", u"NavGlyph", u"Normal", u"", 1},
    {u"NavGlyphColorHot", u"NavGlyph", u"Hot", u"", 1},
    {u"NavGlyphColorDisabled", u"NavGlyph", u"Disabled", u"", 1},
    {u"WeekdayColor", u"", u"", u"", 0},
    {u"DayColor", u"Day", u"Normal", u"", 1},
    {u"DayColorWeekend", u"", u"", u"", 0},
    {u"DayColorAdjacent", u"", u"", u"", 0},
    {u"DayColorDisabled", u"Day", u"Disabled", u"", 1},
    {u"DayBackColorHot", u"DayBack", u"Hot", u"", 0},
    {u"DayForeColorHot", u"DayFore", u"Hot", u"", 1},
    {u"DayBackColorSelected", u"DayBack", u"Selected", u"", 0},
    {u"DayForeColorSelected", u"DayFore", u"Selected", u"", 1},
    {u"TodayRingColor", u"", u"", u"", 0},
};
// A small table with a getter in each row. Mode reuses the VXTP_PANEL constants of the
// TimePicker's PanelMode under a shorter property name. Format, Step and VisibleRows state the
// same defaults as the TimePicker: HH:mm, 60 and 7. BorderThickness is tied to the shape key
// BorderWidth.
constexpr PropRow kTimePanelProps[] = {
    {u"Format", u"text", u"HH:mm", u"", u"vxTimePanel_SetFormat", u"vxTimePanel_GetFormat", 1, 1, u"", 0},
    {u"Step", u"int", u"60", u"", u"vxTimePanel_SetStep", u"vxTimePanel_GetStep", 1, 1, u"", 0},
    {u"Mode", u"enum", u"Columns", u"Columns=VXTP_PANEL_COLUMNS,List=VXTP_PANEL_LIST", u"vxTimePanel_SetMode", u"vxTimePanel_GetMode", 1, 1, u"", 0},
    {u"VisibleRows", u"int", u"7", u"", u"vxTimePanel_SetVisibleRows", u"vxTimePanel_GetVisibleRows", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxTimePanel_SetFont", u"vxTimePanel_GetFont", 1, 1, u"", 0},
    {u"BorderThickness", u"int", u"", u"", u"vxTimePanel_SetBorderThickness", u"vxTimePanel_GetBorderThickness", 1, 1, u"BorderWidth", 1},
};
// SelChange and Accept pass the same single pTime but have separate callback types. Dismiss has no
// handler parameters, so its call arguments are empty. ItemDisabled matches the TimePicker's event
// in parameters and result, with a callback type prefixed TP_ instead of TPK_. The records call
// the widget hPanel.
constexpr EventRow kTimePanelEvents[] = {
    {u"SelChange", u"vxTimePanel_SetSelChangeCallback", u"TP_SelChangeCallbackSub", u"byval pTime as VXTIME ptr", u"", u"", u"", u"", u"", u"", u""},
    {u"Accept", u"vxTimePanel_SetAcceptCallback", u"TP_AcceptCallbackSub", u"byval pTime as VXTIME ptr", u"", u"", u"", u"", u"", u"", u""},
    {u"Dismiss", u"vxTimePanel_SetDismissCallback", u"TP_DismissCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemDisabled", u"vxTimePanel_SetItemDisabledCallback", u"TP_ItemDisabledCallbackFunc", u"byval nKind as int32, byval nValue as int32, byref Disabled as boolean", u"boolean", u"Disabled", u"", u"", u"", u"", u""},
    {u"ItemPaint", u"vxTimePanel_SetItemPaintCallback", u"TP_ItemPaintCallbackSub", u"byval p as VXTIMEPANEL_ITEMPAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hPanel", u""},
    {u"Message", u"vxTimePanel_SetMessageCallback", u"TP_MessageCallbackFunc", u"byval m as VXTIMEPANEL_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hPanel", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The item slots have the names and roles found in the TimePicker's panel part, but the background
// and border are plain Back and Border here, not PanelBackColor and PanelBorderColor.
// FocusRingColor and ColumnDividerColor have no role. Selected is the state of the chosen item for
// ItemBack and ItemFore.
constexpr ColorRow kTimePanelColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"ItemColor", u"Item", u"Normal", u"", 1},
    {u"ItemColorDisabled", u"Item", u"Disabled", u"", 1},
    {u"ItemBackColorHot", u"ItemBack", u"Hot", u"", 0},
    {u"ItemForeColorHot", u"ItemFore", u"Hot", u"", 1},
    {u"ItemBackColorSelected", u"ItemBack", u"Selected", u"", 0},
    {u"ItemForeColorSelected", u"ItemFore", u"Selected", u"", 1},
    {u"ColumnDividerColor", u"", u"", u"", 0},
};
// Mode has 0 in the live column, so the catalogue must not apply it on the design surface,
// although the inspector lists it. Position and StepSize go through the shorter routine names
// SetPos and SetStep. Curvature has a shape key, but BorderThickness has none here, unlike in
// other controls. MarqueeSpeed and BlockMetrics have no getter. Orientation is fixed at creation
// and so is not a row.
constexpr PropRow kProgressBarProps[] = {
    {u"Range", u"list", u"", u"Min:int,Max:int", u"vxProgressBar_SetRange", u"vxProgressBar_GetRange", 1, 1, u"", 0},
    {u"Position", u"int", u"", u"", u"vxProgressBar_SetPos", u"vxProgressBar_GetPos", 1, 1, u"", 0},
    {u"Mode", u"enum", u"Determinate", u"Determinate=PRG_MODE_DETERMINATE,Indeterminate=PRG_MODE_INDETERMINATE", u"vxProgressBar_SetMode", u"vxProgressBar_GetMode", 0, 1, u"", 0},
    {u"FillStyle", u"enum", u"Solid", u"Solid=PRG_FILL_SOLID,Gradient=PRG_FILL_GRADIENT", u"vxProgressBar_SetFillStyle", u"vxProgressBar_GetFillStyle", 1, 1, u"", 0},
    {u"State", u"enum", u"Normal", u"Normal=PRG_STATE_NORMAL,Paused=PRG_STATE_PAUSED,Error=PRG_STATE_ERROR", u"vxProgressBar_SetState", u"vxProgressBar_GetState", 1, 1, u"", 0},
    {u"TextMode", u"enum", u"None", u"None=PRG_TEXT_NONE,Percent=PRG_TEXT_PERCENT,Value=PRG_TEXT_VALUE,Callback=PRG_TEXT_CALLBACK", u"vxProgressBar_SetTextMode", u"vxProgressBar_GetTextMode", 1, 1, u"", 0},
    {u"Reverse", u"bool", u"false", u"", u"vxProgressBar_SetReverse", u"vxProgressBar_GetReverse", 1, 1, u"", 0},
    {u"Segmented", u"bool", u"false", u"", u"vxProgressBar_SetSegmented", u"vxProgressBar_GetSegmented", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxProgressBar_SetTooltipText", u"vxProgressBar_GetTooltipText", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxProgressBar_SetFont", u"vxProgressBar_GetFont", 1, 1, u"", 0},
    {u"StepSize", u"int", u"", u"", u"vxProgressBar_SetStep", u"vxProgressBar_GetStep", 1, 1, u"", 0},
    {u"MarqueeStyle", u"enum", u"", u"Bounce=PRG_MARQUEE_BOUNCE,Wrap=PRG_MARQUEE_WRAP", u"vxProgressBar_SetMarqueeStyle", u"vxProgressBar_GetMarqueeStyle", 1, 1, u"", 0},
    {u"MarqueeChunkPercent", u"int", u"", u"", u"vxProgressBar_SetMarqueeChunkPercent", u"vxProgressBar_GetMarqueeChunkPercent", 1, 1, u"", 0},
    {u"GradientMode", u"enum", u"", u"Horizontal=VX_GRADIENT_HORIZONTAL,Vertical=VX_GRADIENT_VERTICAL,Fdiagonal=VX_GRADIENT_FDIAGONAL,Bdiagonal=VX_GRADIENT_BDIAGONAL", u"vxProgressBar_SetGradientMode", u"vxProgressBar_GetGradientMode", 1, 1, u"", 0},
    {u"Thickness", u"int", u"", u"", u"vxProgressBar_SetThickness", u"vxProgressBar_GetThickness", 1, 1, u"", 0},
    {u"BarInset", u"int", u"", u"", u"vxProgressBar_SetBarInset", u"vxProgressBar_GetBarInset", 1, 1, u"", 0},
    {u"BorderThickness", u"int", u"", u"", u"vxProgressBar_SetBorderThickness", u"vxProgressBar_GetBorderThickness", 1, 1, u"", 0},
    {u"Curvature", u"int", u"", u"", u"vxProgressBar_SetCurvature", u"vxProgressBar_GetCurvature", 1, 1, u"CornerRadius", 2},
    {u"HoverTime", u"int", u"", u"", u"vxProgressBar_SetHoverTime", u"vxProgressBar_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxProgressBar_SetAutoPopTime", u"vxProgressBar_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxProgressBar_SetReshowTime", u"vxProgressBar_GetReshowTime", 1, 1, u"", 0},
    {u"MarqueeSpeed", u"list", u"", u"IntervalMs:int,StepPx:int", u"vxProgressBar_SetMarqueeSpeed", u"", 1, 1, u"", 0},
    {u"BlockMetrics", u"list", u"", u"BlockLen:int,BlockGap:int", u"vxProgressBar_SetBlockMetrics", u"", 1, 1, u"", 0},
};
// The event called Text returns a variable also called Text, and its arguments are "nPos, nMin,
// nMax, Text"; the first three must be callback parameters. Tooltip returns the same kind of
// result without any input. The control states no default event, so none of these rows may be
// assumed to be the one opened first.
constexpr EventRow kProgressBarEvents[] = {
    {u"Paint", u"vxProgressBar_SetPaintCallback", u"PRG_PaintCallbackSub", u"byval p as VXPROGRESSBAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hProgressBar", u""},
    {u"Message", u"vxProgressBar_SetMessageCallback", u"PRG_MessageCallbackFunc", u"byval m as VXPROGRESSBAR_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hProgressBar", u""},
    {u"Tooltip", u"vxProgressBar_SetTooltipCallback", u"PRG_TooltipCallbackFunc", u"byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Text", u"vxProgressBar_SetTextCallback", u"PRG_TextCallbackFunc", u"byval nPos as int32, byval nMin as int32, byval nMax as int32, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Each bar colour has a partner ending in End. The plain and disabled bars have the role Bar, but
// their End partners and the paused and error colours have no role. Paused and Error are values of
// the State property and not states of the colour scheme, which is why the state column stays
// empty for them. TextColorOnBar also has no role and foreground 0.
constexpr ColorRow kProgressBarColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"TrackColor", u"", u"", u"", 0},
    {u"TrackBorderColor", u"", u"", u"", 0},
    {u"BarColor", u"Bar", u"Normal", u"", 0},
    {u"BarColorEnd", u"", u"", u"", 0},
    {u"BarColorPaused", u"", u"", u"", 0},
    {u"BarColorPausedEnd", u"", u"", u"", 0},
    {u"BarColorError", u"", u"", u"", 0},
    {u"BarColorErrorEnd", u"", u"", u"", 0},
    {u"BarColorDisabled", u"Bar", u"Disabled", u"", 0},
    {u"BarColorDisabledEnd", u"", u"", u"", 0},
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"TextColorOnBar", u"", u"", u"", 0},
    {u"TextColorDisabled", u"Text", u"Disabled", u"", 1},
};
// Running has 0 in the live column, like the ProgressBar's Mode, so it is not applied while
// designing. Its getter is called IsRunning. Each of the seven rows states a default, including 0
// for Thickness, which is a stated value and not the same as an empty one. The Style is absent
// because it is given at creation in the control's row.
constexpr PropRow kSpinnerProps[] = {
    {u"Running", u"bool", u"false", u"", u"vxSpinner_SetRunning", u"vxSpinner_IsRunning", 0, 1, u"", 0},
    {u"Period", u"int", u"1000", u"", u"vxSpinner_SetPeriod", u"vxSpinner_GetPeriod", 1, 1, u"", 0},
    {u"FrameMs", u"int", u"16", u"", u"vxSpinner_SetFrameMs", u"vxSpinner_GetFrameMs", 1, 1, u"", 0},
    {u"Count", u"int", u"8", u"", u"vxSpinner_SetCount", u"vxSpinner_GetCount", 1, 1, u"", 0},
    {u"Thickness", u"int", u"0", u"", u"vxSpinner_SetThickness", u"vxSpinner_GetThickness", 1, 1, u"", 0},
    {u"HideWhenStopped", u"bool", u"false", u"", u"vxSpinner_SetHideWhenStopped", u"vxSpinner_GetHideWhenStopped", 1, 1, u"", 0},
    {u"Transparent", u"bool", u"true", u"", u"vxSpinner_SetTransparent", u"vxSpinner_GetTransparent", 1, 1, u"", 0},
};
// Paint, Message and the general MouseMove are the whole set, and the control's default event is
// empty. The two record events find the widget in hSpinner. Message returns Handled with no stated
// default; the variable is handed to the handler by reference, so it appears in the call arguments
// "m, Handled" without being a callback parameter.
constexpr EventRow kSpinnerEvents[] = {
    {u"Paint", u"vxSpinner_SetPaintCallback", u"SPN_PaintCallbackSub", u"byval p as VXSPINNER_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hSpinner", u""},
    {u"Message", u"vxSpinner_SetMessageCallback", u"SPN_MessageCallbackFunc", u"byval m as VXSPINNER_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hSpinner", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// A short record: TrackColor has no role, and there is no disabled background. ForeColor and its
// disabled form are the foreground slots. With so few rows a size difference is reported by the
// assertion before any slot is compared, and that assertion ends the whole test.
constexpr ColorRow kSpinnerColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"TrackColor", u"", u"", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
};
// The schema of Color, with a colour, an int alpha and a bool, covers three conversions in one
// list; a text such as "&hFF0000,128,true" feeds them in that order. Color, Initial and
// PreviewText have no getter. ShowAlpha is both property and verb: its setter is
// vxColorPicker_ShowAlpha and its getter IsAlphaShown. ActiveTab goes through SetTab and GetTab,
// and its default Custom is the last entry of the map.
constexpr PropRow kColorPickerProps[] = {
    {u"Font", u"font", u"", u"", u"vxColorPicker_SetFont", u"vxColorPicker_GetFont", 1, 1, u"", 0},
    {u"OKText", u"text", u"", u"", u"vxColorPicker_SetOKText", u"vxColorPicker_GetOKText", 1, 1, u"", 0},
    {u"Color", u"list", u"", u"Color:color,Alpha:int,KeepInitial:bool", u"vxColorPicker_SetColor", u"", 1, 1, u"", 0},
    {u"Initial", u"list", u"", u"Color:color,Alpha:int", u"vxColorPicker_SetInitial", u"", 1, 1, u"", 0},
    {u"PreviewText", u"list", u"", u"TextInitial:text,TextCurrent:text", u"vxColorPicker_SetPreviewText", u"", 1, 1, u"", 0},
    {u"MatrixSize", u"list", u"", u"Cols:int,Rows:int", u"vxColorPicker_SetMatrixSize", u"vxColorPicker_GetMatrixSize", 1, 1, u"", 0},
    {u"CellSize", u"list", u"", u"Cx:int,Cy:int", u"vxColorPicker_SetCellSize", u"vxColorPicker_GetCellSize", 1, 1, u"", 0},
    {u"ShowAlpha", u"bool", u"true", u"", u"vxColorPicker_ShowAlpha", u"vxColorPicker_IsAlphaShown", 1, 1, u"", 0},
    {u"ActiveTab", u"enum", u"Custom", u"Web=CLR_TAB_WEB,System=CLR_TAB_SYSTEM,Custom=CLR_TAB_CUSTOM", u"vxColorPicker_SetTab", u"vxColorPicker_GetTab", 1, 1, u"", 0},
};
// Paint writes out its signature and its call arguments, because the callback receives an untyped
// pointer that has to be cast to the record type first. The cast text contains a comma and a
// blank, which the argument splitter would cut in two; the written signature makes the test skip
// that splitter. ColorChanged passes the alpha as uint8 beside a uint32 colour, and nPhase as an
// int32.
constexpr EventRow kColorPickerEvents[] = {
    {u"ColorChanged", u"vxColorPicker_SetColorChangedCallback", u"CLR_ColorChangedCallbackSub", u"byval clr as uint32, byval nAlpha as uint8, byval nPhase as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Open", u"vxColorPicker_SetOpenCallback", u"CLR_OpenCallbackSub", u"byval pSurface as VX_HOST ptr", u"", u"", u"", u"", u"", u"", u""},
    {u"TabChanged", u"vxColorPicker_SetTabChangedCallback", u"CLR_TabChangedCallbackSub", u"byval nTab as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxColorPicker_SetPaintCallback", u"CLR_PaintCallbackSub", u"byval p as VXCOLORPICKER_PAINTINFO ptr", u"", u"", u"", u"byval p as any ptr", u"cast( VXCOLORPICKER_PAINTINFO ptr, p )", u"cast( VXCOLORPICKER_PAINTINFO ptr, p )->hColorPicker", u""},
    {u"Message", u"vxColorPicker_SetMessageCallback", u"CLR_MessageCallbackFunc", u"byval m as VXCOLORPICKER_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hColorPicker", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Tab and OK colours follow the role scheme with states, while the hot, selection and focus rings
// have no role. FieldBorder has the states Normal and Selected, but the field's background and
// text have no role at all. The suffix Sel in a property name stands beside the state Selected.
// OKForeColor has foreground 0 where TabForeColor has 1.
constexpr ColorRow kColorPickerColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"TabBackColor", u"TabBack", u"Normal", u"", 0},
    {u"TabBackColorSel", u"TabBack", u"Selected", u"", 0},
    {u"TabForeColor", u"TabFore", u"Normal", u"", 1},
    {u"TabForeColorSel", u"TabFore", u"Selected", u"", 1},
    {u"FieldBackColor", u"", u"", u"", 0},
    {u"FieldForeColor", u"", u"", u"", 0},
    {u"FieldBorderColor", u"FieldBorder", u"Normal", u"", 0},
    {u"FieldBorderColorSel", u"FieldBorder", u"Selected", u"", 0},
    {u"HotRingColor", u"", u"", u"", 0},
    {u"SelRingColor", u"", u"", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"OKBackColor", u"OKBack", u"Normal", u"", 0},
    {u"OKBackColorHot", u"OKBack", u"Hot", u"", 0},
    {u"OKBackColorPressed", u"OKBack", u"Pressed", u"", 0},
    {u"OKForeColor", u"", u"", u"", 0},
    {u"OKBorderColor", u"", u"", u"", 0},
};
// BackColor is listed in the inspector here, whereas the Label hides its own. This control has no
// colour record, so the property row is the one place where the catalogue describes its colour.
// Fit maps three names to VX_IMGFIT constants with the default Aspect, and File can be read back,
// unlike the Button's image files.
constexpr PropRow kPictureProps[] = {
    {u"File", u"file", u"", u"", u"vxPicture_SetFile", u"vxPicture_GetFile", 1, 1, u"", 0},
    {u"Fit", u"enum", u"Aspect", u"Aspect=VX_IMGFIT_ASPECT,Stretch=VX_IMGFIT_STRETCH,Center=VX_IMGFIT_CENTER", u"vxPicture_SetFit", u"vxPicture_GetFit", 1, 1, u"", 0},
    {u"BackColor", u"color", u"", u"", u"vxPicture_SetBackColor", u"vxPicture_GetBackColor", 1, 1, u"", 0},
    {u"Transparent", u"bool", u"true", u"", u"vxPicture_SetTransparent", u"vxPicture_GetTransparent", 1, 1, u"", 0},
};
// Click has no handler parameters but states its signature, which holds the widget and an id. The
// id is therefore never passed on: the expected call arguments are empty. Because the signature is
// written out, it is compared letter by letter, spacing included.
constexpr EventRow kPictureEvents[] = {
    {u"Click", u"vxPicture_SetClickCallback", u"PIC_ClickCallbackSub", u"", u"", u"", u"", u"byval hPicture as VX_WIDGET ptr, byval id as int32", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// BackColor and BorderColor stay out of the inspector and appear again as slots in kPanelColors.
// Transparent defaults to false, the reverse of the Label's and the Picture's rows. BorderStyle
// has the two entries None and Line, with None as the default.
constexpr PropRow kPanelProps[] = {
    {u"BackColor", u"color", u"", u"", u"vxPanel_SetBackColor", u"vxPanel_GetBackColor", 1, 0, u"", 0},
    {u"BorderColor", u"color", u"", u"", u"vxPanel_SetBorderColor", u"vxPanel_GetBorderColor", 1, 0, u"", 0},
    {u"BorderStyle", u"enum", u"None", u"None=PNL_BORDER_NONE,Line=PNL_BORDER_LINE", u"vxPanel_SetBorderStyle", u"vxPanel_GetBorderStyle", 1, 1, u"", 0},
    {u"Transparent", u"bool", u"false", u"", u"vxPanel_SetTransparent", u"vxPanel_GetTransparent", 1, 1, u"", 0},
};
// No event is stated as the default for this control. Paint reads the widget from hPanel, the same
// member name the TimePanel's records use, but in a record type of its own. The handler's
// parameter is the record pointer alone, so the call argument is "p".
constexpr EventRow kPanelEvents[] = {
    {u"Paint", u"vxPanel_SetPaintCallback", u"PNL_PaintCallbackSub", u"byval p as VXPANEL_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hPanel", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Both slots also exist as properties with setters of their own, which are hidden from the
// inspector. Just the Normal state is described, and neither colour counts as foreground.
constexpr ColorRow kPanelColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
};
// Text and Font are the whole set and both have getters. The colours of this control are described
// by the colour record alone, without property rows of the same names, unlike those of the Panel.
constexpr PropRow kGroupBoxProps[] = {
    {u"Text", u"text", u"", u"", u"vxGroupBox_SetText", u"vxGroupBox_GetText", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxGroupBox_SetFont", u"vxGroupBox_GetFont", 1, 1, u"", 0},
};
// The general mouse event is the one entry, and its setter belongs to the widget API, not to this
// control. The derived arguments are "x, y, buttons, mods", which the callback's parameters must
// contain under exactly these names.
constexpr EventRow kGroupBoxEvents[] = {
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The text has a Normal and a Disabled slot, while the background and border have Normal alone.
// Both text slots are foreground colours under the role Text, the name the Label uses as well;
// other controls use Fore for the same purpose.
constexpr ColorRow kGroupBoxColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"TextColorDisabled", u"Text", u"Disabled", u"", 1},
};
// SelectedIndex states 0 as its default, so the first page is chosen, in contrast to the ComboBox
// with -1. It is set through the CurSel routines. The control has no colour record, and no colour
// rows appear here either. GlyphFont is separate from Font and both can be read back.
constexpr PropRow kTabControlProps[] = {
    {u"TabHeight", u"int", u"", u"", u"vxTabControl_SetTabHeight", u"vxTabControl_GetTabHeight", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxTabControl_SetFont", u"vxTabControl_GetFont", 1, 1, u"", 0},
    {u"Closable", u"bool", u"false", u"", u"vxTabControl_SetClosable", u"vxTabControl_GetClosable", 1, 1, u"", 0},
    {u"GlyphFont", u"font", u"", u"", u"vxTabControl_SetGlyphFont", u"vxTabControl_GetGlyphFont", 1, 1, u"", 0},
    {u"SelectedIndex", u"int", u"0", u"", u"vxTabControl_SetCurSel", u"vxTabControl_GetCurSel", 1, 1, u"", 0},
};
// SelChange passes the old index and then the new one, as the ComboBox does, and Close passes a
// single idx. Neither has a result variable, so a handler cannot refuse through them. With no
// signature written, the test requires the widget to be the first callback parameter.
constexpr EventRow kTabControlEvents[] = {
    {u"SelChange", u"vxTabControl_SetSelChangeCallback", u"TC_SelChangeCallbackSub", u"byval idxOld as int32, byval idxNew as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Close", u"vxTabControl_SetCloseCallback", u"TC_CloseCallbackSub", u"byval idx as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Colors and ScrollBarColors are lists of colours without getters, and they take the place of a
// colour record, which this control does not have. ScrollBarColors has three items, Back, Fore and
// ForeHot; the schema order decides which argument each item becomes. AutoScrollToFocus is the one
// row with a stated default.
constexpr PropRow kScrollPanelProps[] = {
    {u"AutoScrollToFocus", u"bool", u"true", u"", u"vxScrollPanel_SetAutoScrollToFocus", u"vxScrollPanel_GetAutoScrollToFocus", 1, 1, u"", 0},
    {u"ContentHeight", u"int", u"", u"", u"vxScrollPanel_SetContentHeight", u"vxScrollPanel_GetContentHeight", 1, 1, u"", 0},
    {u"LineHeight", u"int", u"", u"", u"vxScrollPanel_SetLineHeight", u"vxScrollPanel_GetLineHeight", 1, 1, u"", 0},
    {u"ScrollBarWidth", u"int", u"", u"", u"vxScrollPanel_SetScrollBarWidth", u"vxScrollPanel_GetScrollBarWidth", 1, 1, u"", 0},
    {u"Colors", u"list", u"", u"Back:color,Fore:color", u"vxScrollPanel_SetColors", u"", 1, 1, u"", 0},
    {u"ScrollBarColors", u"list", u"", u"Back:color,Fore:color,ForeHot:color", u"vxScrollPanel_SetScrollBarColors", u"", 1, 1, u"", 0},
};
// Layout returns a number: ContentHeight is an int32 result variable, so the arguments are
// "cxPanel, ContentHeight" and just cxPanel has to be a callback parameter. The name is shared
// with the property ContentHeight. The records are called SCP_PAINTINFO and SCP_MESSAGEINFO,
// without the VX prefix that the records of other controls have.
constexpr EventRow kScrollPanelEvents[] = {
    {u"Scroll", u"vxScrollPanel_SetScrollCallback", u"SCP_ScrollCallbackSub", u"byval newPos as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxScrollPanel_SetPaintCallback", u"SCP_PaintCallbackSub", u"byval p as SCP_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hScrollPanel", u""},
    {u"Message", u"vxScrollPanel_SetMessageCallback", u"SCP_MessageCallbackFunc", u"byval m as SCP_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hScrollPanel", u""},
    {u"Layout", u"vxScrollPanel_SetLayoutCallback", u"SCP_LayoutCallbackFunc", u"byval cxPanel as int32, byref ContentHeight as int32", u"int32", u"ContentHeight", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Position goes through SetPos and GetPos. Colors sets the two colours in one call and has no
// getter, while the same pair is also described as slots in kSplitterColors. The direction is not
// a row, since it is fixed at creation. Range is a pair of ints here and not of floats as in the
// Slider.
constexpr PropRow kSplitterProps[] = {
    {u"Range", u"list", u"", u"Min:int,Max:int", u"vxSplitter_SetRange", u"vxSplitter_GetRange", 1, 1, u"", 0},
    {u"Position", u"int", u"", u"", u"vxSplitter_SetPos", u"vxSplitter_GetPos", 1, 1, u"", 0},
    {u"Colors", u"list", u"", u"Back:color,Hot:color", u"vxSplitter_SetColors", u"", 1, 1, u"", 0},
};
// PosChanged passes the new position and nPhase, giving "newPos, nPhase". There is no result
// variable, so a move cannot be refused through this event. The record events read the widget from
// hSplitter, and Message returns Handled without a stated default.
constexpr EventRow kSplitterEvents[] = {
    {u"PosChanged", u"vxSplitter_SetPosChangedCallback", u"SPL_PosChangedCallbackSub", u"byval newPos as int32, byval nPhase as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxSplitter_SetPaintCallback", u"SPL_PaintCallbackSub", u"byval p as VXSPLITTER_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hSplitter", u""},
    {u"Message", u"vxSplitter_SetMessageCallback", u"SPL_MessageCallbackFunc", u"byval m as VXSPLITTER_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hSplitter", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// HotColor is the Hot state of the role Back, not a role of its own; the property name alone would
// not tell. It is a case where role and state have to be read from the table instead of being
// derived from the slot's name.
constexpr ColorRow kSplitterColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"HotColor", u"Back", u"Hot", u"", 0},
};
// Several routines do not follow the Set and Get pattern: ShowHeader pairs with IsHeaderVisible,
// ShowTwisty with IsTwistyShown and EnableLabelEdit with IsLabelEditEnabled. PreventDoubleClick,
// HeaderBackColor and the four lists at the end have no getter. Colour rows are listed in the
// inspector, and no colour record exists that would describe them otherwise. ShowTwisty and
// TreeIndent leave their defaults empty, while EditSelectAll states true.
constexpr PropRow kListTreeProps[] = {
    {u"RowHeight", u"int", u"", u"", u"vxListTree_SetRowHeight", u"vxListTree_GetRowHeight", 1, 1, u"", 0},
    {u"HeaderHeight", u"int", u"", u"", u"vxListTree_SetHeaderHeight", u"vxListTree_GetHeaderHeight", 1, 1, u"", 0},
    {u"ShowHeader", u"bool", u"false", u"", u"vxListTree_ShowHeader", u"vxListTree_IsHeaderVisible", 1, 1, u"", 0},
    {u"ShowTwisty", u"bool", u"", u"", u"vxListTree_ShowTwisty", u"vxListTree_IsTwistyShown", 1, 1, u"", 0},
    {u"LabelEdit", u"bool", u"false", u"", u"vxListTree_EnableLabelEdit", u"vxListTree_IsLabelEditEnabled", 1, 1, u"", 0},
    {u"PreventDoubleClick", u"bool", u"false", u"", u"vxListTree_PreventDoubleClick", u"", 1, 1, u"", 0},
    {u"FillColumn", u"int", u"", u"", u"vxListTree_SetFillColumn", u"vxListTree_GetFillColumn", 1, 1, u"", 0},
    {u"MultiSelect", u"bool", u"false", u"", u"vxListTree_SetMultiSelect", u"vxListTree_GetMultiSelect", 1, 1, u"", 0},
    {u"ExtendedSelect", u"bool", u"false", u"", u"vxListTree_SetExtendedSelect", u"vxListTree_GetExtendedSelect", 1, 1, u"", 0},
    {u"DragReorder", u"bool", u"false", u"", u"vxListTree_SetDragReorder", u"vxListTree_GetDragReorder", 1, 1, u"", 0},
    {u"CheckBoxes", u"bool", u"false", u"", u"vxListTree_SetCheckBoxes", u"vxListTree_GetCheckBoxes", 1, 1, u"", 0},
    {u"CheckMode", u"enum", u"", u"TwoState=LT_CHECKMODE_TWOSTATE,ThreeState=LT_CHECKMODE_THREESTATE", u"vxListTree_SetCheckMode", u"vxListTree_GetCheckMode", 1, 1, u"", 0},
    {u"CheckCascade", u"bool", u"false", u"", u"vxListTree_SetCheckCascade", u"vxListTree_GetCheckCascade", 1, 1, u"", 0},
    {u"CheckOnClick", u"bool", u"false", u"", u"vxListTree_SetCheckOnClick", u"vxListTree_GetCheckOnClick", 1, 1, u"", 0},
    {u"BackColor", u"color", u"", u"", u"vxListTree_SetBackColor", u"vxListTree_GetBackColor", 1, 1, u"", 0},
    {u"BorderColor", u"color", u"", u"", u"vxListTree_SetBorderColor", u"vxListTree_GetBorderColor", 1, 1, u"", 0},
    {u"BorderWidth", u"int", u"", u"", u"vxListTree_SetBorderWidth", u"vxListTree_GetBorderWidth", 1, 1, u"BorderWidth", 1},
    {u"Font", u"font", u"", u"", u"vxListTree_SetFont", u"vxListTree_GetFont", 1, 1, u"", 0},
    {u"DragIndicatorColor", u"color", u"", u"", u"vxListTree_SetDragIndicatorColor", u"vxListTree_GetDragIndicatorColor", 1, 1, u"", 0},
    {u"TreeIndent", u"bool", u"", u"", u"vxListTree_SetTreeIndent", u"vxListTree_GetTreeIndent", 1, 1, u"", 0},
    {u"IndentWidth", u"int", u"", u"", u"vxListTree_SetIndentWidth", u"vxListTree_GetIndentWidth", 1, 1, u"", 0},
    {u"TwistyWidth", u"int", u"", u"", u"vxListTree_SetTwistyWidth", u"vxListTree_GetTwistyWidth", 1, 1, u"", 0},
    {u"TwistyColor", u"color", u"", u"", u"vxListTree_SetTwistyColor", u"vxListTree_GetTwistyColor", 1, 1, u"", 0},
    {u"TwistyFont", u"font", u"", u"", u"vxListTree_SetTwistyFont", u"vxListTree_GetTwistyFont", 1, 1, u"", 0},
    {u"ClickToEdit", u"bool", u"false", u"", u"vxListTree_SetClickToEdit", u"vxListTree_GetClickToEdit", 1, 1, u"", 0},
    {u"EditColumn", u"int", u"", u"", u"vxListTree_SetEditColumn", u"vxListTree_GetEditColumn", 1, 1, u"", 0},
    {u"EnterEdits", u"bool", u"false", u"", u"vxListTree_SetEnterEdits", u"vxListTree_GetEnterEdits", 1, 1, u"", 0},
    {u"EditSelectAll", u"bool", u"true", u"", u"vxListTree_SetEditSelectAll", u"vxListTree_GetEditSelectAll", 1, 1, u"", 0},
    {u"EditTextInset", u"int", u"", u"", u"vxListTree_SetEditTextInset", u"vxListTree_GetEditTextInset", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxListTree_SetHoverTime", u"vxListTree_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxListTree_SetAutoPopTime", u"vxListTree_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxListTree_SetReshowTime", u"vxListTree_GetReshowTime", 1, 1, u"", 0},
    {u"ScrollBarWidth", u"int", u"", u"", u"vxListTree_SetScrollBarWidth", u"vxListTree_GetScrollBarWidth", 1, 1, u"", 0},
    {u"HeaderBackColor", u"color", u"", u"", u"vxListTree_SetHeaderBackColor", u"", 1, 1, u"", 0},
    {u"HeaderFont", u"font", u"", u"", u"vxListTree_SetHeaderFont", u"vxListTree_GetHeaderFont", 1, 1, u"", 0},
    {u"TwistyGlyphs", u"list", u"", u"Expanded:text,Collapsed:text", u"vxListTree_SetTwistyGlyphs", u"", 1, 1, u"", 0},
    {u"EditColors", u"list", u"", u"Back:color,Fore:color,Border:color,FocusBorder:color", u"vxListTree_SetEditColors", u"", 1, 1, u"", 0},
    {u"ScrollBarColors", u"list", u"", u"Back:color,Fore:color,ForeHot:color", u"vxListTree_SetScrollBarColors", u"", 1, 1, u"", 0},
    {u"ScrollBarDividerColor", u"list", u"", u"Color:color,Show:bool", u"vxListTree_SetScrollBarDividerColor", u"", 1, 1, u"", 0},
};
// ItemCheck has two by-reference parameters: Allow is the result variable and newState is not, so
// newState must be a parameter of the callback itself for "row, oldState, newState, Allow" to
// pass. Paint states vxListTree_PaintRowDefault as its default call. The header events use HDR_
// callback types, two of which the ColumnHeader uses too. Rows and columns are passed as integer,
// but the check states as int32.
constexpr EventRow kListTreeEvents[] = {
    {u"Activate", u"vxListTree_SetActivateCallback", u"LT_ActivateCallbackSub", u"byval row as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"ColumnClick", u"vxListTree_SetColumnClickCallback", u"HDR_ClickCallbackSub", u"byval idx as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"ColumnResize", u"vxListTree_SetColumnResizeCallback", u"HDR_WidthChangedCallbackSub", u"byval idx as integer, byval nWidth as integer, byval bLive as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"DragDrop", u"vxListTree_SetDragDropCallback", u"LT_DragDropCallbackSub", u"byval newFirstRow as integer, byval count as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"ExpandCollapse", u"vxListTree_SetExpandCollapseCallback", u"LT_ExpandCollapseCallbackSub", u"byval row as integer, byval bExpanded as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemCheck", u"vxListTree_SetItemCheckCallback", u"LT_ItemCheckCallbackFunc", u"byval row as integer, byval oldState as int32, byref newState as int32, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"ItemChecked", u"vxListTree_SetItemCheckedCallback", u"LT_ItemCheckedCallbackSub", u"byval row as integer, byval newState as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"SelChange", u"vxListTree_SetSelChangeCallback", u"LT_SelChangeCallbackSub", u"byval row as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxListTree_SetPaintCallback", u"LT_PaintCallbackSub", u"byval p as VXLISTTREE_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hList", u"vxListTree_PaintRowDefault"},
    {u"Message", u"vxListTree_SetMessageCallback", u"LT_MessageCallbackFunc", u"byval m as VXLISTTREE_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hList", u""},
    {u"Tooltip", u"vxListTree_SetTooltipCallback", u"LT_TooltipCallbackFunc", u"byval row as integer, byval col as integer, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"CanDrop", u"vxListTree_SetCanDropCallback", u"LT_CanDropCallbackFunc", u"byval d as VXLISTTREE_DROPINFO ptr, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"d->hList", u""},
    {u"BeginLabelEdit", u"vxListTree_SetBeginLabelEditCallback", u"LT_BeginLabelEditCallbackFunc", u"byval row as integer, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"EndLabelEdit", u"vxListTree_SetEndLabelEditCallback", u"LT_EndLabelEditCallbackFunc", u"byval row as integer, byval newText as ustring, byref Accept as boolean", u"boolean", u"Accept", u"true", u"", u"", u"", u""},
    {u"HeaderPaint", u"vxListTree_SetHeaderPaintCallback", u"HDR_PaintCallbackSub", u"byval p as VXCOLUMNHEADER_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hHeader", u""},
    {u"HeaderTooltip", u"vxListTree_SetHeaderTooltipCallback", u"HDR_TooltipCallbackFunc", u"byval idx as integer, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"ColumnAutoSize", u"vxListTree_SetColumnAutoSizeCallback", u"HDR_AutoSizeCallbackFunc", u"byval idx as integer, byref BestWidth as integer", u"integer", u"BestWidth", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Visibility getters vary in form: IsHeaderVisible, AreRowHeadersVisible, IsFooterVisible and
// IsFilterRowVisible, and Virtual is read by IsVirtual. Each row has a getter. ShowHeader defaults
// to true here and to false in the ListTree, and EditSelectAll is the other way round. GridLines
// is an enum whose default Both is its last entry; the Chart has a property of that name too, but
// as a list of two bools.
constexpr PropRow kDataGridProps[] = {
    {u"RowHeight", u"int", u"", u"", u"vxDataGrid_SetRowHeight", u"vxDataGrid_GetRowHeight", 1, 1, u"", 0},
    {u"HeaderHeight", u"int", u"", u"", u"vxDataGrid_SetHeaderHeight", u"vxDataGrid_GetHeaderHeight", 1, 1, u"", 0},
    {u"ShowHeader", u"bool", u"true", u"", u"vxDataGrid_ShowHeader", u"vxDataGrid_IsHeaderVisible", 1, 1, u"", 0},
    {u"ShowRowHeaders", u"bool", u"false", u"", u"vxDataGrid_ShowRowHeaders", u"vxDataGrid_AreRowHeadersVisible", 1, 1, u"", 0},
    {u"RowHeaderWidth", u"int", u"", u"", u"vxDataGrid_SetRowHeaderWidth", u"vxDataGrid_GetRowHeaderWidth", 1, 1, u"", 0},
    {u"FrozenColumns", u"int", u"0", u"", u"vxDataGrid_SetFrozenColumns", u"vxDataGrid_GetFrozenColumns", 1, 1, u"", 0},
    {u"FrozenRows", u"int", u"0", u"", u"vxDataGrid_SetFrozenRows", u"vxDataGrid_GetFrozenRows", 1, 1, u"", 0},
    {u"ShowFooter", u"bool", u"false", u"", u"vxDataGrid_ShowFooter", u"vxDataGrid_IsFooterVisible", 1, 1, u"", 0},
    {u"ShowFilterRow", u"bool", u"false", u"", u"vxDataGrid_ShowFilterRow", u"vxDataGrid_IsFilterRowVisible", 1, 1, u"", 0},
    {u"SummaryScope", u"enum", u"View", u"View=VXDG_SUMSCOPE_VIEW,Selection=VXDG_SUMSCOPE_SELECTION", u"vxDataGrid_SetSummaryScope", u"vxDataGrid_GetSummaryScope", 1, 1, u"", 0},
    {u"GridLines", u"enum", u"Both", u"None=VXDG_GRID_NONE,Horizontal=VXDG_GRID_HORZ,Vertical=VXDG_GRID_VERT,Both=VXDG_GRID_BOTH", u"vxDataGrid_SetGridLines", u"vxDataGrid_GetGridLines", 1, 1, u"", 0},
    {u"AlternateRows", u"bool", u"false", u"", u"vxDataGrid_SetAlternateRows", u"vxDataGrid_GetAlternateRows", 1, 1, u"", 0},
    {u"SelectionUnit", u"enum", u"CellOrRow", u"Cell=VXDG_SEL_CELL,Row=VXDG_SEL_ROW,CellOrRow=VXDG_SEL_CELLORROW", u"vxDataGrid_SetSelectionUnit", u"vxDataGrid_GetSelectionUnit", 1, 1, u"", 0},
    {u"MultiSelect", u"bool", u"true", u"", u"vxDataGrid_SetMultiSelect", u"vxDataGrid_GetMultiSelect", 1, 1, u"", 0},
    {u"EditMode", u"enum", u"OnKeystrokeOrF2", u"OnEnter=VXDG_EDIT_ONENTER,OnF2=VXDG_EDIT_ONF2,OnKeystroke=VXDG_EDIT_ONKEYSTROKE,OnKeystrokeOrF2=VXDG_EDIT_ONKEYSTROKEORF2,Programmatic=VXDG_EDIT_PROGRAMMATIC", u"vxDataGrid_SetEditMode", u"vxDataGrid_GetEditMode", 1, 1, u"", 0},
    {u"ReadOnly", u"bool", u"false", u"", u"vxDataGrid_SetReadOnly", u"vxDataGrid_GetReadOnly", 1, 1, u"", 0},
    {u"AllowAddRows", u"bool", u"false", u"", u"vxDataGrid_SetAllowAddRows", u"vxDataGrid_GetAllowAddRows", 1, 1, u"", 0},
    {u"AllowDeleteRows", u"bool", u"true", u"", u"vxDataGrid_SetAllowDeleteRows", u"vxDataGrid_GetAllowDeleteRows", 1, 1, u"", 0},
    {u"EditSelectAll", u"bool", u"false", u"", u"vxDataGrid_SetEditSelectAll", u"vxDataGrid_GetEditSelectAll", 1, 1, u"", 0},
    {u"SortMode", u"enum", u"Auto", u"Auto=VXDG_SORT_AUTO,None=VXDG_SORT_NONE,Internal=VXDG_SORT_INTERNAL,Host=VXDG_SORT_HOST", u"vxDataGrid_SetSortMode", u"vxDataGrid_GetSortMode", 1, 1, u"", 0},
    {u"AllowColumnResize", u"bool", u"true", u"", u"vxDataGrid_SetAllowColumnResize", u"vxDataGrid_GetAllowColumnResize", 1, 1, u"", 0},
    {u"AllowColumnReorder", u"bool", u"true", u"", u"vxDataGrid_SetAllowColumnReorder", u"vxDataGrid_GetAllowColumnReorder", 1, 1, u"", 0},
    {u"ColumnHeaderSelects", u"bool", u"false", u"", u"vxDataGrid_SetColumnHeaderSelects", u"vxDataGrid_GetColumnHeaderSelects", 1, 1, u"", 0},
    {u"TabWraps", u"bool", u"false", u"", u"vxDataGrid_SetTabWraps", u"vxDataGrid_GetTabWraps", 1, 1, u"", 0},
    {u"Virtual", u"bool", u"false", u"", u"vxDataGrid_SetVirtual", u"vxDataGrid_IsVirtual", 1, 1, u"", 0},
    {u"ColumnChooser", u"bool", u"false", u"", u"vxDataGrid_SetColumnChooser", u"vxDataGrid_GetColumnChooser", 1, 1, u"", 0},
    {u"BackColor", u"color", u"", u"", u"vxDataGrid_SetBackColor", u"vxDataGrid_GetBackColor", 1, 1, u"", 0},
    {u"BorderWidth", u"int", u"", u"", u"vxDataGrid_SetBorderWidth", u"vxDataGrid_GetBorderWidth", 1, 1, u"BorderWidth", 1},
    {u"ScrollBarWidth", u"int", u"", u"", u"vxDataGrid_SetScrollBarWidth", u"vxDataGrid_GetScrollBarWidth", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxDataGrid_SetFont", u"vxDataGrid_GetFont", 1, 1, u"", 0},
    {u"HeaderFont", u"font", u"", u"", u"vxDataGrid_SetHeaderFont", u"vxDataGrid_GetHeaderFont", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxDataGrid_SetHoverTime", u"vxDataGrid_GetHoverTime", 1, 1, u"", 0},
};
// Callback types are shared widely: DG_CellSub serves five events with a row and a column,
// DG_GridSub three without parameters, and DG_RowSub three with a row. The setter tells them
// apart. HeaderPaint receives the header's record, so its widget expression asks for the parent of
// p->hHeader, which leads from the header to the grid. The events that ask for permission start
// their result as true, while CellPaint and Message leave Handled without a default.
constexpr EventRow kDataGridEvents[] = {
    {u"CurrentCellChanged", u"vxDataGrid_SetCurrentCellChangedCallback", u"DG_CellSub", u"byval row as integer, byval col as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"SelChange", u"vxDataGrid_SetSelChangeCallback", u"DG_GridSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"CellClick", u"vxDataGrid_SetCellClickCallback", u"DG_CellSub", u"byval row as integer, byval col as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"CellActivate", u"vxDataGrid_SetCellActivateCallback", u"DG_CellSub", u"byval row as integer, byval col as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"CellValueChanged", u"vxDataGrid_SetCellValueChangedCallback", u"DG_CellSub", u"byval row as integer, byval col as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"ButtonClick", u"vxDataGrid_SetButtonClickCallback", u"DG_CellSub", u"byval row as integer, byval col as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"ColumnClick", u"vxDataGrid_SetColumnClickCallback", u"DG_ColumnSub", u"byval col as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"ColumnResize", u"vxDataGrid_SetColumnResizeCallback", u"DG_ColumnResizeSub", u"byval col as integer, byval nWidth as integer, byval bLive as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"ColumnReordered", u"vxDataGrid_SetColumnReorderedCallback", u"DG_ColumnReorderedSub", u"byval col as integer, byval dispPos as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"SortChanged", u"vxDataGrid_SetSortChangedCallback", u"DG_GridSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"FilterChanged", u"vxDataGrid_SetFilterChangedCallback", u"DG_GridSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"ColumnVisibilityChanged", u"vxDataGrid_SetColumnVisibilityChangedCallback", u"DG_ColumnVisibleSub", u"byval col as integer, byval bVisible as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"SummaryFormatting", u"vxDataGrid_SetSummaryFormattingCallback", u"DG_SummarySub", u"byval col as integer, byval kind as int32, byref v as VXDG_VALUE, byref text as ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"ContextMenu", u"vxDataGrid_SetContextMenuCallback", u"DG_ContextMenuSub", u"byval row as integer, byval col as integer, byval x as int32, byval y as int32, byval bKeyboard as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"CellBeginEdit", u"vxDataGrid_SetCellBeginEditCallback", u"DG_CellBeginEditFunc", u"byval row as integer, byval col as integer, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"CellEndEdit", u"vxDataGrid_SetCellEndEditCallback", u"DG_CellEndEditSub", u"byval row as integer, byval col as integer, byval bCommitted as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"RowValidating", u"vxDataGrid_SetRowValidatingCallback", u"DG_RowFunc", u"byval row as integer, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"RowCommitted", u"vxDataGrid_SetRowCommittedCallback", u"DG_RowSub", u"byval row as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"CancelRowEdit", u"vxDataGrid_SetCancelRowEditCallback", u"DG_RowSub", u"byval row as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"RowAdded", u"vxDataGrid_SetRowAddedCallback", u"DG_RowSub", u"byval row as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"RowsDeleting", u"vxDataGrid_SetRowsDeletingCallback", u"DG_RowsDeletingFunc", u"byval row as integer, byval count as integer, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"CellValueNeeded", u"vxDataGrid_SetCellValueNeededCallback", u"DG_CellValueNeededSub", u"byval row as integer, byval col as integer, byref v as VXDG_VALUE", u"", u"", u"", u"", u"", u"", u""},
    {u"CellValuePushed", u"vxDataGrid_SetCellValuePushedCallback", u"DG_CellValuePushedFunc", u"byval row as integer, byval col as integer, byref v as VXDG_VALUE, byref Accept as boolean", u"boolean", u"Accept", u"true", u"", u"", u"", u""},
    {u"Tooltip", u"vxDataGrid_SetTooltipCallback", u"DG_TooltipFunc", u"byval row as integer, byval col as integer, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"CellFormatting", u"vxDataGrid_SetCellFormattingCallback", u"DG_CellFormattingSub", u"byval p as VXDATAGRID_FORMATINFO ptr", u"", u"", u"", u"", u"", u"p->hGrid", u""},
    {u"CellPaint", u"vxDataGrid_SetCellPaintCallback", u"DG_CellPaintFunc", u"byval p as VXDATAGRID_CELLPAINTINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"p->hGrid", u""},
    {u"HeaderPaint", u"vxDataGrid_SetHeaderPaintCallback", u"HDR_PaintCallbackSub", u"byval p as VXCOLUMNHEADER_PAINTINFO ptr", u"", u"", u"", u"", u"", u"vxWidget_Parent( p->hHeader )", u""},
    {u"Message", u"vxDataGrid_SetMessageCallback", u"DG_MessageFunc", u"byval m as VXDATAGRID_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hGrid", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Most slots have no role. Those that have one put the state first in the name: HotBackColor is
// Back in the state Hot and SelForeColor is Fore in the state Selected. FooterForeColor has
// foreground 1 without a role, while RowHeaderForeColor and ReadOnlyForeColor have 0, so the flag
// has to be taken from the row and not from the word Fore.
constexpr ColorRow kDataGridColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"AltBackColor", u"", u"", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"GridLineColor", u"", u"", u"", 0},
    {u"HotBackColor", u"Back", u"Hot", u"", 0},
    {u"SelBackColor", u"Back", u"Selected", u"", 0},
    {u"SelForeColor", u"Fore", u"Selected", u"", 1},
    {u"SelBackInactive", u"", u"", u"", 0},
    {u"CurrentBorder", u"", u"", u"", 0},
    {u"ReadOnlyForeColor", u"", u"", u"", 0},
    {u"FrozenLineColor", u"", u"", u"", 0},
    {u"AccentColor", u"", u"", u"", 0},
    {u"LinkColor", u"", u"", u"", 0},
    {u"ButtonBackColor", u"", u"", u"", 0},
    {u"ButtonForeColor", u"", u"", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"RowHeaderBackColor", u"", u"", u"", 0},
    {u"RowHeaderForeColor", u"", u"", u"", 0},
    {u"DropMarkColor", u"", u"", u"", 0},
    {u"ErrorColor", u"", u"", u"", 0},
    {u"FooterBackColor", u"", u"", u"", 0},
    {u"FooterForeColor", u"", u"", u"", 1},
    {u"FilterBackColor", u"", u"", u"", 0},
};
// Padding has two items here, PadLeft and PadRight, so a text with four numbers would have two
// surplus items. Indicator takes the thickness first and the gap second, the reverse of the
// FocusRing lists elsewhere, which begin with the gap. SelectedIndex defaults to 0 and goes
// through the CurSel routines.
constexpr PropRow kSelectBarProps[] = {
    {u"Font", u"font", u"", u"", u"vxSelectBar_SetFont", u"vxSelectBar_GetFont", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxSelectBar_SetHoverTime", u"vxSelectBar_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxSelectBar_SetAutoPopTime", u"vxSelectBar_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxSelectBar_SetReshowTime", u"vxSelectBar_GetReshowTime", 1, 1, u"", 0},
    {u"Padding", u"list", u"", u"PadLeft:int,PadRight:int", u"vxSelectBar_SetPadding", u"vxSelectBar_GetPadding", 1, 1, u"", 0},
    {u"Indicator", u"list", u"", u"Thickness:int,Gap:int", u"vxSelectBar_SetIndicator", u"vxSelectBar_GetIndicator", 1, 1, u"", 0},
    {u"SelectedIndex", u"int", u"0", u"", u"vxSelectBar_SetCurSel", u"vxSelectBar_GetCurSel", 1, 1, u"", 0},
};
// Paint is registered through SetPaintPanelCallback with a callback type of the same form, so
// neither name can be formed from the event name. Tooltip is asked per item: idx is a callback
// parameter and Text the result, which gives "idx, Text". The records name the widget hSelectBar.
constexpr EventRow kSelectBarEvents[] = {
    {u"SelChange", u"vxSelectBar_SetSelChangeCallback", u"SEL_SelChangeCallbackSub", u"byval idxOld as int32, byval idxNew as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxSelectBar_SetPaintPanelCallback", u"SEL_PaintPanelCallbackSub", u"byval p as VXSELECTBAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hSelectBar", u""},
    {u"Message", u"vxSelectBar_SetMessageCallback", u"SEL_MessageCallbackFunc", u"byval m as VXSELECTBAR_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hSelectBar", u""},
    {u"Tooltip", u"vxSelectBar_SetTooltipCallback", u"SEL_TooltipCallbackFunc", u"byval idx as int32, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The property suffix is Select and the state is Selected, two spellings that must not be unified,
// since each is compared exactly. There is a disabled text colour but no disabled background. The
// indicator and the focus ring have no role.
constexpr ColorRow kSelectBarColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"BackColorSelect", u"Back", u"Selected", u"", 0},
    {u"ForeColorSelect", u"Fore", u"Selected", u"", 1},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"IndicatorColor", u"", u"", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
};
// The default of PositionText holds the placeholders {1} and {2}, and it is compared as plain text
// with braces and blanks. ShowNew and ShowDelete both default to true. There is no colour row
// here, although the control has a colour record with seven slots.
constexpr PropRow kNavigatorProps[] = {
    {u"Font", u"font", u"", u"", u"vxNavigator_SetFont", u"vxNavigator_GetFont", 1, 1, u"", 0},
    {u"ShowNew", u"bool", u"true", u"", u"vxNavigator_SetShowNew", u"vxNavigator_GetShowNew", 1, 1, u"", 0},
    {u"ShowDelete", u"bool", u"true", u"", u"vxNavigator_SetShowDelete", u"vxNavigator_GetShowDelete", 1, 1, u"", 0},
    {u"PositionText", u"text", u"{1} of {2}", u"", u"vxNavigator_SetPositionText", u"vxNavigator_GetPositionText", 1, 1, u"", 0},
};
// Navigate asks before it acts: Allow is the result variable and starts as true, so a handler that
// leaves it alone permits the step. Its arguments are "action, target, Allow", of which the first
// two must be callback parameters. It is also the control's default event.
constexpr EventRow kNavigatorEvents[] = {
    {u"Navigate", u"vxNavigator_SetNavigateCallback", u"NAV_NavigateCallbackFunc", u"byval action as int32, byval target as int32, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// ButtonBackHot and ButtonBackPressed use the role Back, the same role as the bar's own BackColor,
// so they are the hot and pressed states of one family in spite of the word Button. TextColor has
// the role Fore here, while the Label and the GroupBox put their TextColor under Text.
constexpr ColorRow kNavigatorColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"ButtonBackHot", u"Back", u"Hot", u"", 0},
    {u"ButtonBackPressed", u"Back", u"Pressed", u"", 0},
    {u"GlyphColor", u"Glyph", u"Normal", u"", 1},
    {u"GlyphColorDisabled", u"Glyph", u"Disabled", u"", 1},
    {u"TextColor", u"Fore", u"Normal", u"", 1},
};
// IconWidth is hidden from the inspector although it is an ordinary int with a setter and getter;
// BackColor and BorderColor are hidden too and appear as slots. SelectedIndex defaults to -1,
// unlike the TabControl and the SelectBar with 0. Padding is a single int.
constexpr PropRow kTabBarProps[] = {
    {u"Keyboard", u"bool", u"false", u"", u"vxTabBar_SetKeyboard", u"vxTabBar_GetKeyboard", 1, 1, u"", 0},
    {u"Padding", u"int", u"", u"", u"vxTabBar_SetPadding", u"vxTabBar_GetPadding", 1, 1, u"", 0},
    {u"IconWidth", u"int", u"", u"", u"vxTabBar_SetIconWidth", u"vxTabBar_GetIconWidth", 1, 0, u"", 0},
    {u"Font", u"font", u"", u"", u"vxTabBar_SetFont", u"vxTabBar_GetFont", 1, 1, u"", 0},
    {u"BorderWidth", u"int", u"", u"", u"vxTabBar_SetBorderWidth", u"vxTabBar_GetBorderWidth", 1, 1, u"BorderWidth", 1},
    {u"BackColor", u"color", u"", u"", u"vxTabBar_SetBackColor", u"vxTabBar_GetBackColor", 1, 0, u"", 0},
    {u"BorderColor", u"color", u"", u"", u"vxTabBar_SetBorderColor", u"vxTabBar_GetBorderColor", 1, 0, u"", 0},
    {u"GlyphFont", u"font", u"", u"", u"vxTabBar_SetGlyphFont", u"vxTabBar_GetGlyphFont", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxTabBar_SetHoverTime", u"vxTabBar_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxTabBar_SetAutoPopTime", u"vxTabBar_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxTabBar_SetReshowTime", u"vxTabBar_GetReshowTime", 1, 1, u"", 0},
    {u"SelectedIndex", u"int", u"-1", u"", u"vxTabBar_SetCurSel", u"vxTabBar_GetCurSel", 1, 1, u"", 0},
};
// Close and Reorder report without a result variable, so the handler is told but not asked.
// Reorder passes the source index first and the target second, "idxFrom, idxTo". SelChange has the
// same order of old and new index as the other controls with this event.
constexpr EventRow kTabBarEvents[] = {
    {u"Paint", u"vxTabBar_SetPaintCallback", u"TB_PaintCallbackSub", u"byval p as VXTABBAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hTabBar", u""},
    {u"Message", u"vxTabBar_SetMessageCallback", u"TB_MessageCallbackFunc", u"byval m as VXTABBAR_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hTabBar", u""},
    {u"Tooltip", u"vxTabBar_SetTooltipCallback", u"TB_TooltipCallbackFunc", u"byval idx as int32, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Close", u"vxTabBar_SetCloseCallback", u"TB_CloseCallbackSub", u"byval idx as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Reorder", u"vxTabBar_SetReorderCallback", u"TB_ReorderCallbackSub", u"byval idxFrom as int32, byval idxTo as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"SelChange", u"vxTabBar_SetSelChangeCallback", u"TB_SelChangeCallbackSub", u"byval idxOld as int32, byval idxNew as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The tab background has the states Normal, Hot and Selected under the role TabBack, while the
// colour of a dragged tab has no role, since Drag is not one of the states. The Text and Close
// roles are foreground. Close has just Normal and Hot.
constexpr ColorRow kTabBarColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"TabBackColor", u"TabBack", u"Normal", u"", 0},
    {u"TabBackColorHot", u"TabBack", u"Hot", u"", 0},
    {u"TabBackColorSelected", u"TabBack", u"Selected", u"", 0},
    {u"TabBackColorDrag", u"", u"", u"", 0},
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"TextColorHot", u"Text", u"Hot", u"", 1},
    {u"TextColorSelected", u"Text", u"Selected", u"", 1},
    {u"CloseColor", u"Close", u"Normal", u"", 1},
    {u"CloseColorHot", u"Close", u"Hot", u"", 1},
    {u"AccentColor", u"", u"", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
};
// Each row has a getter and none states a default. BackColor is hidden from the inspector and
// returns as the first colour slot. Padding is a single int, and FillColumn has the same form as
// the ListTree's property of that name.
constexpr PropRow kColumnHeaderProps[] = {
    {u"FillColumn", u"int", u"", u"", u"vxColumnHeader_SetFillColumn", u"vxColumnHeader_GetFillColumn", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxColumnHeader_SetFont", u"vxColumnHeader_GetFont", 1, 1, u"", 0},
    {u"Padding", u"int", u"", u"", u"vxColumnHeader_SetPadding", u"vxColumnHeader_GetPadding", 1, 1, u"", 0},
    {u"BackColor", u"color", u"", u"", u"vxColumnHeader_SetBackColor", u"vxColumnHeader_GetBackColor", 1, 0, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxColumnHeader_SetHoverTime", u"vxColumnHeader_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxColumnHeader_SetAutoPopTime", u"vxColumnHeader_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxColumnHeader_SetReshowTime", u"vxColumnHeader_GetReshowTime", 1, 1, u"", 0},
};
// The two callback types are the ones the ListTree uses for ColumnClick and ColumnResize, so a
// change to either signature concerns both tables. Click passes idx here, whereas Click of the
// Button or Label passes nothing. WidthChanged gives "idx, nWidth, bLive", with the last one a
// bool.
constexpr EventRow kColumnHeaderEvents[] = {
    {u"Click", u"vxColumnHeader_SetClickCallback", u"HDR_ClickCallbackSub", u"byval idx as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"WidthChanged", u"vxColumnHeader_SetWidthChangedCallback", u"HDR_WidthChangedCallbackSub", u"byval idx as integer, byval nWidth as integer, byval bLive as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Back and Fore have Normal, Hot and Pressed, and the divider has Normal and Hot. There is no
// Disabled slot. The divider has the role Divider here, while the StatusBar's DividerColor has
// none, so rows with the same property name are not interchangeable between controls.
constexpr ColorRow kColumnHeaderColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"BackColorPressed", u"Back", u"Pressed", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"ForeColorPressed", u"Fore", u"Pressed", u"", 1},
    {u"DividerColor", u"Divider", u"Normal", u"", 0},
    {u"DividerColorHot", u"Divider", u"Hot", u"", 0},
    {u"SortMarkColor", u"", u"", u"", 0},
};
// Two rows, both readable and without defaults. The padding is a single int as in the TabBar.
// Colours are described by the record alone, as there are no colour properties here.
constexpr PropRow kMenuBarProps[] = {
    {u"Padding", u"int", u"", u"", u"vxMenuBar_SetPadding", u"vxMenuBar_GetPadding", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxMenuBar_SetFont", u"vxMenuBar_GetFont", 1, 1, u"", 0},
};
// InitPopup passes a menu pointer called hPopup as its second value; it is not the widget, which
// the callback has to receive first under a name of its own. Paint is registered through
// SetPaintItemCallback, and the callback type carries the word Item as well. Command passes just
// the id.
constexpr EventRow kMenuBarEvents[] = {
    {u"Command", u"vxMenuBar_SetCommandCallback", u"MB_CommandCallbackSub", u"byval id as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"InitPopup", u"vxMenuBar_SetInitPopupCallback", u"MB_InitPopupCallbackSub", u"byval idx as int32, byval hPopup as VX_MENU ptr", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxMenuBar_SetPaintItemCallback", u"MB_PaintItemCallbackSub", u"byval p as VXMENUBAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hMenuBar", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Normal and Hot for background and text are all there is. The state that a ComboBox calls Open
// has no slot here, and no disabled colour is described either.
constexpr ColorRow kMenuBarColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
};
// IconSize and Glyphs have 0 in the listed column, while ChevronSize and Padding have 1.
// ChevronSize and Glyphs cannot be read back. Padding has four items but in the order before,
// after, top, bottom, which differs from the Left, Top, Right, Bottom of other controls: copying a
// padding text from a Button would put Top into PadAfter.
constexpr PropRow kToolbarProps[] = {
    {u"CornerCurvature", u"int", u"", u"", u"vxToolbar_SetCornerCurvature", u"vxToolbar_GetCornerCurvature", 1, 1, u"CornerRadius", 2},
    {u"DividerThickness", u"int", u"", u"", u"vxToolbar_SetDividerThickness", u"vxToolbar_GetDividerThickness", 1, 1, u"", 0},
    {u"TextGap", u"int", u"", u"", u"vxToolbar_SetTextGap", u"vxToolbar_GetTextGap", 1, 1, u"", 0},
    {u"SeparatorWidth", u"int", u"", u"", u"vxToolbar_SetSeparatorWidth", u"vxToolbar_GetSeparatorWidth", 1, 1, u"", 0},
    {u"SeparatorHeight", u"int", u"", u"", u"vxToolbar_SetSeparatorHeight", u"vxToolbar_GetSeparatorHeight", 1, 1, u"", 0},
    {u"TextFont", u"font", u"", u"", u"vxToolbar_SetTextFont", u"vxToolbar_GetTextFont", 1, 1, u"", 0},
    {u"GlyphFont", u"font", u"", u"", u"vxToolbar_SetGlyphFont", u"vxToolbar_GetGlyphFont", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxToolbar_SetHoverTime", u"vxToolbar_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxToolbar_SetAutoPopTime", u"vxToolbar_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxToolbar_SetReshowTime", u"vxToolbar_GetReshowTime", 1, 1, u"", 0},
    {u"IconSize", u"list", u"", u"IconWidth:int,IconHeight:int", u"vxToolbar_SetIconSize", u"vxToolbar_GetIconSize", 1, 0, u"", 0},
    {u"Padding", u"list", u"", u"PadBefore:int,PadAfter:int,PadTop:int,PadBottom:int", u"vxToolbar_SetPadding", u"vxToolbar_GetPadding", 1, 1, u"", 0},
    {u"ChevronSize", u"list", u"", u"ChevronWidth:int,ChevronGap:int", u"vxToolbar_SetChevronSize", u"", 1, 1, u"", 0},
    {u"Glyphs", u"list", u"", u"Chevron:text,Overflow:text", u"vxToolbar_SetGlyphs", u"", 1, 0, u"", 0},
};
// The callback of Click receives both an index and an id, but the handler takes idx alone, so
// "idx" is the expected argument and the id goes unused. DropDown passes a menu pointer between
// the index and the flag. SelChange reports one item and whether it is selected, not an old and a
// new index.
constexpr EventRow kToolbarEvents[] = {
    {u"Click", u"vxToolbar_SetClickCallback", u"TBR_ClickCallbackSub", u"byval idx as int32", u"", u"", u"", u"byval hToolbar as VX_WIDGET ptr, byval idx as int32, byval id as int32", u"", u"", u""},
    {u"DropDown", u"vxToolbar_SetDropDownCallback", u"TBR_DropDownCallbackSub", u"byval idx as int32, byval hMenu as VX_MENU ptr, byval isOpen as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxToolbar_SetPaintItemCallback", u"TBR_PaintItemCallbackSub", u"byval p as VXTOOLBAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hToolbar", u""},
    {u"Message", u"vxToolbar_SetMessageCallback", u"TBR_MessageCallbackFunc", u"byval m as VXTOOLBAR_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hToolbar", u""},
    {u"Tooltip", u"vxToolbar_SetTooltipCallback", u"TBR_TooltipCallbackFunc", u"byval idx as int32, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"SelChange", u"vxToolbar_SetSelChangeCallback", u"TBR_SelChangeCallbackSub", u"byval idx as int32, byval isSelected as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// As in the SelectBar the names end in Select and the state is Selected. The separator and the
// split divider have no role. Foreground is set for each of the Fore slots, including the disabled
// one, and there is no disabled background.
constexpr ColorRow kToolbarColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"BackColorSelect", u"Back", u"Selected", u"", 0},
    {u"ForeColorSelect", u"Fore", u"Selected", u"", 1},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"SeparatorColor", u"", u"", u"", 0},
    {u"SplitDividerColor", u"", u"", u"", 0},
};
// IconSize is listed here, though the Toolbar hides its property of the same schema. Marker
// combines an int and a bool and has no getter. Padding has two items, before and after. Justify
// defaults to Left, while the Toggle's property of that name defaults to Center.
constexpr PropRow kIconPanelProps[] = {
    {u"Vertical", u"bool", u"false", u"", u"vxIconPanel_SetVertical", u"vxIconPanel_GetVertical", 1, 1, u"", 0},
    {u"Justify", u"enum", u"Left", u"Left=IP_JUSTIFY_LEFT,Center=IP_JUSTIFY_CENTER,Right=IP_JUSTIFY_RIGHT", u"vxIconPanel_SetJustify", u"vxIconPanel_GetJustify", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxIconPanel_SetFont", u"vxIconPanel_GetFont", 1, 1, u"", 0},
    {u"SeparatorWidth", u"int", u"", u"", u"vxIconPanel_SetSeparatorWidth", u"vxIconPanel_GetSeparatorWidth", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxIconPanel_SetHoverTime", u"vxIconPanel_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxIconPanel_SetAutoPopTime", u"vxIconPanel_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxIconPanel_SetReshowTime", u"vxIconPanel_GetReshowTime", 1, 1, u"", 0},
    {u"Marker", u"list", u"", u"Size:int,FillSelected:bool", u"vxIconPanel_SetMarker", u"", 1, 1, u"", 0},
    {u"IconSize", u"list", u"", u"IconWidth:int,IconHeight:int", u"vxIconPanel_SetIconSize", u"vxIconPanel_GetIconSize", 1, 1, u"", 0},
    {u"Padding", u"list", u"", u"PadBefore:int,PadAfter:int", u"vxIconPanel_SetPadding", u"vxIconPanel_GetPadding", 1, 1, u"", 0},
};
// The order matches the Toolbar's events without DropDown. Click again states a signature with an
// id that the handler does not get. Paint uses SetPaintItemCallback. For Tooltip the result Text
// starts without a stated default, and idx must be among the callback's parameters.
constexpr EventRow kIconPanelEvents[] = {
    {u"Click", u"vxIconPanel_SetClickCallback", u"IP_ClickCallbackSub", u"byval idx as int32", u"", u"", u"", u"byval hIconPanel as VX_WIDGET ptr, byval idx as int32, byval id as int32", u"", u"", u""},
    {u"Paint", u"vxIconPanel_SetPaintItemCallback", u"IP_PaintItemCallbackSub", u"byval p as VXICONPANEL_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hIconPanel", u""},
    {u"Message", u"vxIconPanel_SetMessageCallback", u"IP_MessageCallbackFunc", u"byval m as VXICONPANEL_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hIconPanel", u""},
    {u"Tooltip", u"vxIconPanel_SetTooltipCallback", u"IP_TooltipCallbackFunc", u"byval idx as int32, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"SelChange", u"vxIconPanel_SetSelChangeCallback", u"IP_SelChangeCallbackSub", u"byval idx as int32, byval isSelected as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The first eight slots are those of the Toolbar in the same order, and the last is MarkerColor in
// place of the split divider. Both of the last two slots lack a role, so they can be addressed by
// property name alone.
constexpr ColorRow kIconPanelColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"BackColorSelect", u"Back", u"Selected", u"", 0},
    {u"ForeColorSelect", u"Fore", u"Selected", u"", 1},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"SeparatorColor", u"", u"", u"", 0},
    {u"MarkerColor", u"", u"", u"", 0},
};
// BackColor is hidden from the inspector and returns as a slot. No row states a default,
// ExpandPanel included, so the catalogue gives no starting index for it. All rows can be read
// back.
constexpr PropRow kStatusBarProps[] = {
    {u"ExpandPanel", u"int", u"", u"", u"vxStatusBar_SetExpandPanel", u"vxStatusBar_GetExpandPanel", 1, 1, u"", 0},
    {u"BackColor", u"color", u"", u"", u"vxStatusBar_SetBackColor", u"vxStatusBar_GetBackColor", 1, 0, u"", 0},
    {u"Font", u"font", u"", u"", u"vxStatusBar_SetFont", u"vxStatusBar_GetFont", 1, 1, u"", 0},
    {u"Padding", u"int", u"", u"", u"vxStatusBar_SetPadding", u"vxStatusBar_GetPadding", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxStatusBar_SetHoverTime", u"vxStatusBar_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxStatusBar_SetAutoPopTime", u"vxStatusBar_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxStatusBar_SetReshowTime", u"vxStatusBar_GetReshowTime", 1, 1, u"", 0},
};
// Click passes clicks beside the index, so one event covers single and repeated clicks and no
// separate double-click row exists. The arguments are "idx, clicks". The signature is not written
// out, which means both names are looked up in the callback's own parameters.
constexpr EventRow kStatusBarEvents[] = {
    {u"Click", u"vxStatusBar_SetClickCallback", u"SB_ClickCallbackSub", u"byval idx as int32, byval clicks as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxStatusBar_SetPaintCallback", u"SB_PaintCallbackSub", u"byval p as VXSTATUSBAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hStatusBar", u""},
    {u"Message", u"vxStatusBar_SetMessageCallback", u"SB_MessageCallbackFunc", u"byval m as VXSTATUSBAR_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hStatusBar", u""},
    {u"Tooltip", u"vxStatusBar_SetTooltipCallback", u"SB_TooltipCallbackFunc", u"byval idx as int32, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Background and text have Normal and Hot slots. DividerColor has no role here, and no disabled
// state is described. The order puts both backgrounds before both text colours, while the MenuBar
// alternates them.
constexpr ColorRow kStatusBarColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"DividerColor", u"", u"", u"", 0},
};
// Position can be set in two ways: as the third item of Range or through its own row. Colors and
// DividerColor are lists without getters and stand in for a colour record, which the control does
// not have. DividerColor pairs the colour with a bool called Show, the same schema as the
// ListTree's ScrollBarDividerColor.
constexpr PropRow kVScrollBarProps[] = {
    {u"Range", u"list", u"", u"Total:int,Page:int,Position:int", u"vxVScrollBar_SetRange", u"vxVScrollBar_GetRange", 1, 1, u"", 0},
    {u"Position", u"int", u"", u"", u"vxVScrollBar_SetPos", u"vxVScrollBar_GetPos", 1, 1, u"", 0},
    {u"WheelStep", u"int", u"", u"", u"vxVScrollBar_SetWheelStep", u"vxVScrollBar_GetWheelStep", 1, 1, u"", 0},
    {u"Colors", u"list", u"", u"Back:color,Fore:color,ForeHot:color", u"vxVScrollBar_SetColors", u"", 1, 1, u"", 0},
    {u"DividerColor", u"list", u"", u"Color:color,Show:bool", u"vxVScrollBar_SetDividerColor", u"", 1, 1, u"", 0},
};
// The callback types have no short prefix with an underscore, unlike most others. Scroll passes
// newPos as integer, while the ScrollPanel's event of that name passes an int32; a thunk that took
// one for the other would not match. The paint record names the widget hScrollBar.
constexpr EventRow kVScrollBarEvents[] = {
    {u"Scroll", u"vxVScrollBar_SetScrollCallback", u"VScrollCallbackSub", u"byval newPos as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxVScrollBar_SetPaintCallback", u"VScrollPaintCallbackSub", u"byval p as VXVSCROLLBAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hScrollBar", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The rows are those of the vertical bar without DividerColor. The three-item Range has the order
// Total, Page, Position, so leaving out the last item of the text would pass 0 as the position, by
// the rule for short lists.
constexpr PropRow kHScrollBarProps[] = {
    {u"Range", u"list", u"", u"Total:int,Page:int,Position:int", u"vxHScrollBar_SetRange", u"vxHScrollBar_GetRange", 1, 1, u"", 0},
    {u"Position", u"int", u"", u"", u"vxHScrollBar_SetPos", u"vxHScrollBar_GetPos", 1, 1, u"", 0},
    {u"WheelStep", u"int", u"", u"", u"vxHScrollBar_SetWheelStep", u"vxHScrollBar_GetWheelStep", 1, 1, u"", 0},
    {u"Colors", u"list", u"", u"Back:color,Fore:color,ForeHot:color", u"vxHScrollBar_SetColors", u"", 1, 1, u"", 0},
};
// Scroll and Paint mirror the vertical bar with their own types and record. The member name
// hScrollBar is the same in both records, so the record type in the parameter list is what tells
// the two controls apart.
constexpr EventRow kHScrollBarEvents[] = {
    {u"Scroll", u"vxHScrollBar_SetScrollCallback", u"HScrollCallbackSub", u"byval newPos as integer", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxHScrollBar_SetPaintCallback", u"HScrollPaintCallbackSub", u"byval p as VXHSCROLLBAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hScrollBar", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// ChartType is not a row because it is fixed at creation. GridLines and ValueFormat are lists
// without getters, and each holds a bool; the word has to be a lower-case true to turn it on. The
// three value ranges are pairs of floats called Lo and Hi, and each has its own auto-scale switch,
// AutoScale, XAutoScale and SecondaryAutoScale, all true by default. PieLabelMode and
// PieLabelPlacement leave their defaults empty.
constexpr PropRow kChartProps[] = {
    {u"Title", u"text", u"", u"", u"vxChart_SetTitle", u"vxChart_GetTitle", 1, 1, u"", 0},
    {u"Subtitle", u"text", u"", u"", u"vxChart_SetSubtitle", u"vxChart_GetSubtitle", 1, 1, u"", 0},
    {u"LegendVisible", u"bool", u"true", u"", u"vxChart_SetLegendVisible", u"vxChart_GetLegendVisible", 1, 1, u"", 0},
    {u"LegendPosition", u"enum", u"Bottom", u"Bottom=CHT_LEGEND_BOTTOM,Top=CHT_LEGEND_TOP,Left=CHT_LEGEND_LEFT,Right=CHT_LEGEND_RIGHT", u"vxChart_SetLegendPosition", u"vxChart_GetLegendPosition", 1, 1, u"", 0},
    {u"ColumnMode", u"enum", u"Grouped", u"Grouped=CHT_COL_GROUPED,Stacked=CHT_COL_STACKED,Percent=CHT_COL_PERCENT", u"vxChart_SetColumnMode", u"vxChart_GetColumnMode", 1, 1, u"", 0},
    {u"AutoScale", u"bool", u"true", u"", u"vxChart_SetAutoScale", u"vxChart_GetAutoScale", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxChart_SetFont", u"vxChart_GetFont", 1, 1, u"", 0},
    {u"TickCountHint", u"int", u"", u"", u"vxChart_SetTickCountHint", u"vxChart_GetTickCountHint", 1, 1, u"", 0},
    {u"AxisLabelSkip", u"int", u"", u"", u"vxChart_SetAxisLabelSkip", u"vxChart_GetAxisLabelSkip", 1, 1, u"", 0},
    {u"Padding", u"int", u"", u"", u"vxChart_SetPadding", u"vxChart_GetPadding", 1, 1, u"", 0},
    {u"TitleFont", u"font", u"", u"", u"vxChart_SetTitleFont", u"vxChart_GetTitleFont", 1, 1, u"", 0},
    {u"SubtitleFont", u"font", u"", u"", u"vxChart_SetSubtitleFont", u"vxChart_GetSubtitleFont", 1, 1, u"", 0},
    {u"BarGap", u"int", u"", u"", u"vxChart_SetBarGap", u"vxChart_GetBarGap", 1, 1, u"", 0},
    {u"GroupGapPercent", u"int", u"", u"", u"vxChart_SetGroupGapPercent", u"vxChart_GetGroupGapPercent", 1, 1, u"", 0},
    {u"HlocTickWidth", u"int", u"", u"", u"vxChart_SetHlocTickWidth", u"vxChart_GetHlocTickWidth", 1, 1, u"", 0},
    {u"HlocUpDownColors", u"bool", u"false", u"", u"vxChart_SetHlocUpDownColors", u"vxChart_GetHlocUpDownColors", 1, 1, u"", 0},
    {u"DoughnutRatio", u"float", u"", u"", u"vxChart_SetDoughnutRatio", u"vxChart_GetDoughnutRatio", 1, 1, u"", 0},
    {u"PieLabelMode", u"enum", u"", u"None=CHT_PIELABEL_NONE,Value=CHT_PIELABEL_VALUE,Percent=CHT_PIELABEL_PERCENT,Name=CHT_PIELABEL_NAME,NamePercent=CHT_PIELABEL_NAME_PERCENT", u"vxChart_SetPieLabelMode", u"vxChart_GetPieLabelMode", 1, 1, u"", 0},
    {u"PieLabelPlacement", u"enum", u"", u"Inside=CHT_PIEPLACE_INSIDE,Outside=CHT_PIEPLACE_OUTSIDE,Auto=CHT_PIEPLACE_AUTO", u"vxChart_SetPieLabelPlacement", u"vxChart_GetPieLabelPlacement", 1, 1, u"", 0},
    {u"PieStartAngle", u"float", u"", u"", u"vxChart_SetPieStartAngle", u"vxChart_GetPieStartAngle", 1, 1, u"", 0},
    {u"PieSliceGap", u"int", u"", u"", u"vxChart_SetPieSliceGap", u"vxChart_GetPieSliceGap", 1, 1, u"", 0},
    {u"CenterText", u"text", u"", u"", u"vxChart_SetCenterText", u"vxChart_GetCenterText", 1, 1, u"", 0},
    {u"CenterTotal", u"bool", u"true", u"", u"vxChart_SetCenterTotal", u"vxChart_GetCenterTotal", 1, 1, u"", 0},
    {u"BubbleMaxSize", u"int", u"", u"", u"vxChart_SetBubbleMaxSize", u"vxChart_GetBubbleMaxSize", 1, 1, u"", 0},
    {u"XAutoScale", u"bool", u"true", u"", u"vxChart_SetXAutoScale", u"vxChart_GetXAutoScale", 1, 1, u"", 0},
    {u"SecondaryAutoScale", u"bool", u"true", u"", u"vxChart_SetSecondaryAutoScale", u"vxChart_GetSecondaryAutoScale", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxChart_SetTooltipText", u"vxChart_GetTooltipText", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxChart_SetHoverTime", u"vxChart_GetHoverTime", 1, 1, u"", 0},
    {u"ValueRange", u"list", u"", u"Lo:float,Hi:float", u"vxChart_SetValueRange", u"vxChart_GetValueRange", 1, 1, u"", 0},
    {u"XRange", u"list", u"", u"Lo:float,Hi:float", u"vxChart_SetXRange", u"vxChart_GetXRange", 1, 1, u"", 0},
    {u"SecondaryValueRange", u"list", u"", u"Lo:float,Hi:float", u"vxChart_SetSecondaryValueRange", u"vxChart_GetSecondaryValueRange", 1, 1, u"", 0},
    {u"GridLines", u"list", u"", u"Horz:bool,Vert:bool", u"vxChart_SetGridLines", u"", 1, 1, u"", 0},
    {u"ValueFormat", u"list", u"", u"Decimals:int,Thousands:bool", u"vxChart_SetValueFormat", u"", 1, 1, u"", 0},
};
// The control names no default event. ValueLabel returns a text from a value and nContext, so its
// arguments are "fValue, nContext, Text". Tooltip returns a text without input. HotChange passes a
// series index and a point index, in that order, and has no result.
constexpr EventRow kChartEvents[] = {
    {u"HotChange", u"vxChart_SetHotChangeCallback", u"CHT_HotChangeCallbackSub", u"byval iSeries as int32, byval iPoint as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxChart_SetPaintCallback", u"CHT_PaintCallbackSub", u"byval p as VXCHART_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hChart", u""},
    {u"Message", u"vxChart_SetMessageCallback", u"CHT_MessageCallbackFunc", u"byval m as VXCHART_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hChart", u""},
    {u"Tooltip", u"vxChart_SetTooltipCallback", u"CHT_TooltipCallbackFunc", u"byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"ValueLabel", u"vxChart_SetValueLabelCallback", u"CHT_ValueLabelCallbackFunc", u"byval fValue as float64, byval nContext as int32, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Just the first and the last slot have a role. The slots between them, text colours such as
// TitleColor and LabelColor included, have neither role nor foreground flag. ForeColorDisabled has
// no Normal partner in this record, so code that looks for Fore in the state Normal finds nothing
// here.
constexpr ColorRow kChartColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"PlotBackColor", u"", u"", u"", 0},
    {u"GridColor", u"", u"", u"", 0},
    {u"AxisColor", u"", u"", u"", 0},
    {u"LabelColor", u"", u"", u"", 0},
    {u"TitleColor", u"", u"", u"", 0},
    {u"SubtitleColor", u"", u"", u"", 0},
    {u"LegendTextColor", u"", u"", u"", 0},
    {u"SliceLabelColor", u"", u"", u"", 0},
    {u"SliceLabelOutColor", u"", u"", u"", 0},
    {u"LeaderColor", u"", u"", u"", 0},
    {u"SliceGapColor", u"", u"", u"", 0},
    {u"UpColor", u"", u"", u"", 0},
    {u"DownColor", u"", u"", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
};
// Font is a list of a file text and a point size here, not the type font used by other controls,
// and it has no getter; Lexer and Keywords have none either. EOLMode and UseTabs state no default,
// while WrapMode states None. TabWidth and IndentWidth are separate ints.
constexpr PropRow kCodeEditProps[] = {
    {u"Text", u"text", u"", u"", u"vxCodeEdit_SetText", u"vxCodeEdit_GetText", 1, 1, u"", 0},
    {u"Lexer", u"text", u"", u"", u"vxCodeEdit_SetLexer", u"", 1, 1, u"", 0},
    {u"Font", u"list", u"", u"File:text,Points:int", u"vxCodeEdit_SetFont", u"", 1, 1, u"", 0},
    {u"Keywords", u"text", u"", u"", u"vxCodeEdit_SetKeywords", u"", 1, 1, u"", 0},
    {u"ReadOnly", u"bool", u"false", u"", u"vxCodeEdit_SetReadOnly", u"vxCodeEdit_GetReadOnly", 1, 1, u"", 0},
    {u"TabWidth", u"int", u"", u"", u"vxCodeEdit_SetTabWidth", u"vxCodeEdit_GetTabWidth", 1, 1, u"", 0},
    {u"IndentWidth", u"int", u"", u"", u"vxCodeEdit_SetIndentWidth", u"vxCodeEdit_GetIndentWidth", 1, 1, u"", 0},
    {u"UseTabs", u"bool", u"", u"", u"vxCodeEdit_SetUseTabs", u"vxCodeEdit_GetUseTabs", 1, 1, u"", 0},
    {u"EOLMode", u"enum", u"", u"CRLF=VXCE_EOL_CRLF,CR=VXCE_EOL_CR,LF=VXCE_EOL_LF", u"vxCodeEdit_SetEOLMode", u"vxCodeEdit_GetEOLMode", 1, 1, u"", 0},
    {u"WrapMode", u"enum", u"None", u"None=VXCE_WRAP_NONE,Word=VXCE_WRAP_WORD,Char=VXCE_WRAP_CHAR,Whitespace=VXCE_WRAP_WHITESPACE", u"vxCodeEdit_SetWrapMode", u"vxCodeEdit_GetWrapMode", 1, 1, u"", 0},
    {u"LineNumbers", u"bool", u"false", u"", u"vxCodeEdit_SetLineNumbers", u"vxCodeEdit_GetLineNumbers", 1, 1, u"", 0},
    {u"IndentGuides", u"bool", u"false", u"", u"vxCodeEdit_SetIndentGuides", u"vxCodeEdit_GetIndentGuides", 1, 1, u"", 0},
    {u"HighlightCurrentLine", u"bool", u"false", u"", u"vxCodeEdit_SetHighlightCurrentLine", u"vxCodeEdit_GetHighlightCurrentLine", 1, 1, u"", 0},
    {u"ViewWhitespace", u"bool", u"false", u"", u"vxCodeEdit_SetViewWhitespace", u"vxCodeEdit_GetViewWhitespace", 1, 1, u"", 0},
    {u"ViewEOL", u"bool", u"false", u"", u"vxCodeEdit_SetViewEOL", u"vxCodeEdit_GetViewEOL", 1, 1, u"", 0},
    {u"Zoom", u"int", u"", u"", u"vxCodeEdit_SetZoom", u"vxCodeEdit_GetZoom", 1, 1, u"", 0},
};
// Positions and line numbers are int64, other numbers int32, and ScaleChanged passes two float32
// values, old before new. Notify has the type "const VXCE_NOTIFICATION ptr"; the name is still
// found, because it is the word after the first blank. No widget expression is given for Notify in
// spite of its pointer, so the callback must receive the widget itself. DirtyChanged and
// ScaleChanged use setters without the word Changed.
constexpr EventRow kCodeEditEvents[] = {
    {u"Change", u"vxCodeEdit_SetChangeCallback", u"VXCODEEDIT_ChangeSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"CharAdded", u"vxCodeEdit_SetCharAddedCallback", u"VXCODEEDIT_CharAddedSub", u"byval ch as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"UpdateUI", u"vxCodeEdit_SetUpdateUICallback", u"VXCODEEDIT_UpdateUISub", u"byval updated as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"DirtyChanged", u"vxCodeEdit_SetDirtyCallback", u"VXCODEEDIT_DirtySub", u"byval isDirty as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"MarginClick", u"vxCodeEdit_SetMarginClickCallback", u"VXCODEEDIT_MarginClickSub", u"byval margin as int32, byval position as int64, byval modifiers as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"DoubleClick", u"vxCodeEdit_SetDoubleClickCallback", u"VXCODEEDIT_DoubleClickSub", u"byval position as int64, byval nLine as int64", u"", u"", u"", u"", u"", u"", u""},
    {u"Notify", u"vxCodeEdit_SetNotifyCallback", u"VXCODEEDIT_NotifySub", u"byval n as const VXCE_NOTIFICATION ptr", u"", u"", u"", u"", u"", u"", u""},
    {u"ContextMenu", u"vxCodeEdit_SetContextMenuCallback", u"VXCODEEDIT_ContextMenuSub", u"byval x as int32, byval y as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"ScaleChanged", u"vxCodeEdit_SetScaleCallback", u"VXCODEEDIT_ScaleSub", u"byval fOld as float32, byval fNew as float32", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The stated default 0 for Interval is the one expectation that could be mistaken for an empty
// one. The component is not shown on the form, but its row carries the same flags as a visible
// control's property.
constexpr PropRow kTimerProps[] = {
    {u"Interval", u"int", u"0", u"", u"vxTimer_SetInterval", u"vxTimer_GetInterval", 1, 1, u"", 0},
};
// Tick passes nothing to the handler, and its callback must still start with a widget parameter,
// because the general signature rule makes no exception for components. The mouse event is absent,
// as this component is not shown on the form.
constexpr EventRow kTimerEvents[] = {
    {u"Tick", u"vxTimer_SetTickCallback", u"TMR_TickCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
};
// Popup hands over hSource, which looks like a leading widget parameter but is a handler argument;
// the callback needs the menu's own widget before it. The component has events but no properties,
// so its row in kControls passes empty braces for the property table.
constexpr EventRow kPopupMenuEvents[] = {
    {u"Command", u"vxContextMenu_SetCommandCallback", u"CTX_CommandCallbackSub", u"byval id as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Popup", u"vxContextMenu_SetPopupCallback", u"CTX_PopupCallbackSub", u"byval hSource as VX_WIDGET ptr", u"", u"", u"", u"", u"", u"", u""},
};
// The constants are written with the qualifier vxNotify, so the text after the equals sign
// contains a dot and is compared with it. Actions goes through SetActionList and GetActionList.
// Progress defaults to -1 and MaxLines to 3. IsOpen is not a row, as it is fixed at creation, and
// the text used for data binding is set by a routine that belongs to no row here.
constexpr PropRow kInfoBarProps[] = {
    {u"Severity", u"enum", u"Info", u"Info=vxNotify.VXN_INFO,Success=vxNotify.VXN_SUCCESS,Warning=vxNotify.VXN_WARNING,Error=vxNotify.VXN_ERROR", u"vxInfoBar_SetSeverity", u"vxInfoBar_GetSeverity", 1, 1, u"", 0},
    {u"Title", u"text", u"", u"", u"vxInfoBar_SetTitle", u"vxInfoBar_GetTitle", 1, 1, u"", 0},
    {u"Message", u"text", u"", u"", u"vxInfoBar_SetMessage", u"vxInfoBar_GetMessage", 1, 1, u"", 0},
    {u"Actions", u"text", u"", u"", u"vxInfoBar_SetActionList", u"vxInfoBar_GetActionList", 1, 1, u"", 0},
    {u"Closable", u"bool", u"true", u"", u"vxInfoBar_SetClosable", u"vxInfoBar_GetClosable", 1, 1, u"", 0},
    {u"IconVisible", u"bool", u"true", u"", u"vxInfoBar_SetIconVisible", u"vxInfoBar_GetIconVisible", 1, 1, u"", 0},
    {u"Glyph", u"glyph", u"", u"", u"vxInfoBar_SetGlyph", u"vxInfoBar_GetGlyph", 1, 1, u"", 0},
    {u"LayoutMode", u"enum", u"Auto", u"Auto=vxNotify.VXN_LAYOUT_AUTO,Line=vxNotify.VXN_LAYOUT_LINE,Stacked=vxNotify.VXN_LAYOUT_STACKED", u"vxInfoBar_SetLayoutMode", u"vxInfoBar_GetLayoutMode", 1, 1, u"", 0},
    {u"MaxLines", u"int", u"3", u"", u"vxInfoBar_SetMaxLines", u"vxInfoBar_GetMaxLines", 1, 1, u"", 0},
    {u"Progress", u"int", u"-1", u"", u"vxInfoBar_SetProgress", u"vxInfoBar_GetProgress", 1, 1, u"", 0},
    {u"Animate", u"bool", u"true", u"", u"vxInfoBar_SetAnimate", u"vxInfoBar_GetAnimate", 1, 1, u"", 0},
    {u"TabStop", u"bool", u"true", u"", u"vxInfoBar_SetTabStop", u"vxInfoBar_GetTabStop", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxInfoBar_SetFont", u"vxInfoBar_GetFont", 1, 1, u"", 0},
    {u"TitleFont", u"font", u"", u"", u"vxInfoBar_SetTitleFont", u"vxInfoBar_GetTitleFont", 1, 1, u"", 0},
};
// Closing asks and Closed reports: the first has the result variable Allow, which starts as true,
// and the second has none. Both pass the reason. Action passes an id. HeightChanged passes
// cyDesign, whose name must be used unchanged in the callback's parameters to satisfy the argument
// check.
constexpr EventRow kInfoBarEvents[] = {
    {u"Action", u"vxInfoBar_SetActionCallback", u"IB_ActionCallbackSub", u"byval id as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Closing", u"vxInfoBar_SetClosingCallback", u"IB_ClosingCallbackFunc", u"byval reason as int32, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"Closed", u"vxInfoBar_SetClosedCallback", u"IB_ClosedCallbackSub", u"byval reason as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"HeightChanged", u"vxInfoBar_SetHeightChangedCallback", u"IB_HeightChangedCallbackSub", u"byval cyDesign as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The severities are built into the role names, so InfoBack, SuccessBack, WarningBack and
// ErrorBack are four roles in the state Normal and not four states of one role. The glyph colours
// of the severities have foreground 0, though CloseGlyph has 1. CloseBackHot has the role Close
// and exists in the Hot state alone. FocusRing and Shadow have no role.
constexpr ColorRow kInfoBarColors[] = {
    {u"InfoBack", u"InfoBack", u"Normal", u"", 0},
    {u"InfoBorder", u"InfoBorder", u"Normal", u"", 0},
    {u"InfoGlyph", u"InfoGlyph", u"Normal", u"", 0},
    {u"SuccessBack", u"SuccessBack", u"Normal", u"", 0},
    {u"SuccessBorder", u"SuccessBorder", u"Normal", u"", 0},
    {u"SuccessGlyph", u"SuccessGlyph", u"Normal", u"", 0},
    {u"WarningBack", u"WarningBack", u"Normal", u"", 0},
    {u"WarningBorder", u"WarningBorder", u"Normal", u"", 0},
    {u"WarningGlyph", u"WarningGlyph", u"Normal", u"", 0},
    {u"ErrorBack", u"ErrorBack", u"Normal", u"", 0},
    {u"ErrorBorder", u"ErrorBorder", u"Normal", u"", 0},
    {u"ErrorGlyph", u"ErrorGlyph", u"Normal", u"", 0},
    {u"TitleColor", u"Title", u"Normal", u"", 1},
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"ButtonBack", u"Button", u"Normal", u"", 0},
    {u"ButtonBackHot", u"Button", u"Hot", u"", 0},
    {u"ButtonBackPressed", u"Button", u"Pressed", u"", 0},
    {u"ButtonBorder", u"ButtonBorder", u"Normal", u"", 0},
    {u"ButtonText", u"ButtonText", u"Normal", u"", 1},
    {u"ButtonTextDisabled", u"ButtonText", u"Disabled", u"", 1},
    {u"CloseBackHot", u"Close", u"Hot", u"", 0},
    {u"CloseGlyph", u"CloseGlyph", u"Normal", u"", 1},
    {u"FocusRing", u"", u"", u"", 0},
    {u"ProgressTrack", u"ProgressTrack", u"Normal", u"", 0},
    {u"Shadow", u"", u"", u"", 0},
};
// The control is called Toaster but its routines start with vxToast. Position has six entries and
// the default is the last, BottomRight. Durations and Insets are lists without getters. TimeScale
// is a float whose default is written "1", so the text must not be turned into "1.0". Timeouts and
// TimeScale are separate rows.
constexpr PropRow kToasterProps[] = {
    {u"Position", u"enum", u"BottomRight", u"TopLeft=TST_POS_TOP_LEFT,TopCenter=TST_POS_TOP_CENTER,TopRight=TST_POS_TOP_RIGHT,BottomLeft=TST_POS_BOTTOM_LEFT,BottomCenter=TST_POS_BOTTOM_CENTER,BottomRight=TST_POS_BOTTOM_RIGHT", u"vxToast_SetPosition", u"vxToast_GetPosition", 1, 1, u"", 0},
    {u"MaxVisible", u"int", u"3", u"", u"vxToast_SetMaxVisible", u"vxToast_GetMaxVisible", 1, 1, u"", 0},
    {u"Width", u"int", u"360", u"", u"vxToast_SetWidth", u"vxToast_GetWidth", 1, 1, u"", 0},
    {u"Durations", u"list", u"", u"Normal:int,Alert:int", u"vxToast_SetDurations", u"", 1, 1, u"", 0},
    {u"Insets", u"list", u"", u"Left:int,Top:int,Right:int,Bottom:int", u"vxToast_SetInsets", u"", 1, 1, u"", 0},
    {u"PauseOnHover", u"bool", u"true", u"", u"vxToast_SetPauseOnHover", u"vxToast_GetPauseOnHover", 1, 1, u"", 0},
    {u"PauseOnWindowBlur", u"bool", u"true", u"", u"vxToast_SetPauseOnWindowBlur", u"vxToast_GetPauseOnWindowBlur", 1, 1, u"", 0},
    {u"CoalesceRepeats", u"bool", u"true", u"", u"vxToast_SetCoalesceRepeats", u"vxToast_GetCoalesceRepeats", 1, 1, u"", 0},
    {u"Animate", u"bool", u"true", u"", u"vxToast_SetAnimate", u"vxToast_GetAnimate", 1, 1, u"", 0},
    {u"TimeScale", u"float", u"1", u"", u"vxToast_SetTimeScale", u"vxToast_GetTimeScale", 1, 1, u"", 0},
    {u"Timeouts", u"bool", u"true", u"", u"vxToast_SetTimeouts", u"vxToast_GetTimeouts", 1, 1, u"", 0},
};
// pCtx is the toast's 64-bit Context, uint64_t in the toolkit and the C
// interface and ulongint in the module's callback types, which a thunk
// must match.
constexpr EventRow kToasterEvents[] = {
    {u"Action", u"vxToast_SetActionCallback", u"TST_ActionSub", u"byval id as int32, byval nAction as int32", u"", u"", u"", u"byval hToaster as VX_WIDGET ptr, byval id as int32, byval nAction as int32, byval pCtx as ulongint", u"", u"", u""},
    {u"Dismissed", u"vxToast_SetDismissedCallback", u"TST_DismissedSub", u"byval id as int32, byval reason as int32", u"", u"", u"", u"byval hToaster as VX_WIDGET ptr, byval id as int32, byval reason as int32, byval pCtx as ulongint", u"", u"", u""},
    {u"Click", u"vxToast_SetClickCallback", u"TST_ClickSub", u"byval id as int32", u"", u"", u"", u"byval hToaster as VX_WIDGET ptr, byval id as int32, byval pCtx as ulongint", u"", u"", u""},
};
// ValueSeparator defaults to a semicolon, which joins the checked values in the text that the
// control's binding reads and writes. The remaining stated defaults are false, and RowHeight and
// Font state none. There is no colour row, and the control has no colour record.
constexpr PropRow kCheckedListProps[] = {
    {u"CheckOnClick", u"bool", u"false", u"", u"vxCheckedList_SetCheckOnClick", u"vxCheckedList_GetCheckOnClick", 1, 1, u"", 0},
    {u"ExtendedSelect", u"bool", u"false", u"", u"vxCheckedList_SetExtendedSelect", u"vxCheckedList_GetExtendedSelect", 1, 1, u"", 0},
    {u"ValueSeparator", u"text", u";", u"", u"vxCheckedList_SetValueSeparator", u"vxCheckedList_GetValueSeparator", 1, 1, u"", 0},
    {u"RowHeight", u"int", u"", u"", u"vxCheckedList_SetRowHeight", u"vxCheckedList_GetRowHeight", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxCheckedList_SetFont", u"vxCheckedList_GetFont", 1, 1, u"", 0},
};
// In ItemCheck bNewChecked is passed by reference, while the CheckedComboBox passes it by value.
// The difference does not show in the derived arguments "idx, bNewChecked, Allow", since
// ParamNames drops the passing mode; it is caught by the comparison of the handler parameters.
// CheckedChanged passes nothing.
constexpr EventRow kCheckedListEvents[] = {
    {u"CheckedChanged", u"vxCheckedList_SetCheckedChangedCallback", u"CKL_CheckedChangedCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemCheck", u"vxCheckedList_SetItemCheckCallback", u"CKL_ItemCheckCallbackFunc", u"byval idx as int32, byref bNewChecked as boolean, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"SelChange", u"vxCheckedList_SetSelChangeCallback", u"CKL_SelChangeCallbackSub", u"byval idx as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Activate", u"vxCheckedList_SetActivateCallback", u"CKL_ActivateCallbackSub", u"byval idx as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The routines start with vxCheckedCombo, shorter than the control's name. Several defaults are
// texts in which blanks and braces matter: the display separator is a comma followed by a blank,
// while the value separator is a bare semicolon. CountFormat and MoreFormat use different
// placeholders, {n} and {k}. ButtonTexts has no getter. SummaryMode states no default, and
// MaxChecked states 0.
constexpr PropRow kCheckedComboBoxProps[] = {
    {u"PlaceholderText", u"text", u"", u"", u"vxCheckedCombo_SetPlaceholderText", u"vxCheckedCombo_GetPlaceholderText", 1, 1, u"", 0},
    {u"SummaryMode", u"enum", u"", u"Join=CCB_SUMMARY_JOIN,Count=CCB_SUMMARY_COUNT,Fit=CCB_SUMMARY_FIT", u"vxCheckedCombo_SetSummaryMode", u"vxCheckedCombo_GetSummaryMode", 1, 1, u"", 0},
    {u"CountFormat", u"text", u"{n} selected", u"", u"vxCheckedCombo_SetCountFormat", u"vxCheckedCombo_GetCountFormat", 1, 1, u"", 0},
    {u"MoreFormat", u"text", u"+{k}", u"", u"vxCheckedCombo_SetMoreFormat", u"vxCheckedCombo_GetMoreFormat", 1, 1, u"", 0},
    {u"AllText", u"text", u"", u"", u"vxCheckedCombo_SetAllText", u"vxCheckedCombo_GetAllText", 1, 1, u"", 0},
    {u"DisplaySeparator", u"text", u", ", u"", u"vxCheckedCombo_SetDisplaySeparator", u"vxCheckedCombo_GetDisplaySeparator", 1, 1, u"", 0},
    {u"ValueSeparator", u"text", u";", u"", u"vxCheckedCombo_SetValueSeparator", u"vxCheckedCombo_GetValueSeparator", 1, 1, u"", 0},
    {u"ShowSelectAll", u"bool", u"false", u"", u"vxCheckedCombo_SetShowSelectAll", u"vxCheckedCombo_GetShowSelectAll", 1, 1, u"", 0},
    {u"SelectAllText", u"text", u"(Select all)", u"", u"vxCheckedCombo_SetSelectAllText", u"vxCheckedCombo_GetSelectAllText", 1, 1, u"", 0},
    {u"ShowFilter", u"bool", u"false", u"", u"vxCheckedCombo_SetShowFilter", u"vxCheckedCombo_GetShowFilter", 1, 1, u"", 0},
    {u"ShowButtons", u"bool", u"false", u"", u"vxCheckedCombo_SetShowButtons", u"vxCheckedCombo_GetShowButtons", 1, 1, u"", 0},
    {u"ButtonTexts", u"list", u"", u"OK:text,Cancel:text", u"vxCheckedCombo_SetButtonTexts", u"", 1, 1, u"", 0},
    {u"MaxChecked", u"int", u"0", u"", u"vxCheckedCombo_SetMaxChecked", u"vxCheckedCombo_GetMaxChecked", 1, 1, u"", 0},
    {u"ListMaxRows", u"int", u"12", u"", u"vxCheckedCombo_SetListMaxRows", u"vxCheckedCombo_GetListMaxRows", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxCheckedCombo_SetFont", u"vxCheckedCombo_GetFont", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxCheckedCombo_SetTooltipText", u"vxCheckedCombo_GetTooltipText", 1, 1, u"", 0},
};
// ItemCheck returns Allow, starting as true, and needs idx and bNewChecked as callback parameters.
// CheckedChanged and DropDown have no result. The records name the widget hCombo, as the
// ComboBox's records do, though the record types differ.
constexpr EventRow kCheckedComboBoxEvents[] = {
    {u"CheckedChanged", u"vxCheckedCombo_SetCheckedChangedCallback", u"CCB_CheckedChangedCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemCheck", u"vxCheckedCombo_SetItemCheckCallback", u"CCB_ItemCheckCallbackFunc", u"byval idx as int32, byval bNewChecked as boolean, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"DropDown", u"vxCheckedCombo_SetDropDownCallback", u"CCB_DropDownCallbackSub", u"byval isOpen as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxCheckedCombo_SetPaintCallback", u"CCB_PaintCallbackSub", u"byval p as VXCHECKEDCOMBO_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hCombo", u""},
    {u"Message", u"vxCheckedCombo_SetMessageCallback", u"CCB_MessageCallbackFunc", u"byval m as VXCHECKEDCOMBO_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hCombo", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Row for row this equals the ComboBox's colour table, yet the record type is a different one, so
// the two can diverge and are kept as separate expectations. Open takes the place of Pressed, and
// the placeholder and focus ring stand outside the roles.
constexpr ColorRow kCheckedComboBoxColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"ChevronColor", u"Chevron", u"Normal", u"", 1},
    {u"BackColorHot", u"Back", u"Hot", u"", 0},
    {u"ForeColorHot", u"Fore", u"Hot", u"", 1},
    {u"BorderColorHot", u"Border", u"Hot", u"", 0},
    {u"ChevronColorHot", u"Chevron", u"Hot", u"", 1},
    {u"BackColorOpen", u"Back", u"Open", u"", 0},
    {u"ForeColorOpen", u"Fore", u"Open", u"", 1},
    {u"BorderColorOpen", u"Border", u"Open", u"", 0},
    {u"ChevronColorOpen", u"Chevron", u"Open", u"", 1},
    {u"BackColorDisabled", u"Back", u"Disabled", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"ChevronColorDisabled", u"Chevron", u"Disabled", u"", 1},
    {u"ForeColorPlaceholder", u"", u"", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
};
// TokenSeparators defaults to a comma and a semicolon, two characters, while ValueSeparator is the
// semicolon alone; the first concerns typed input and the second the joined value text. AutoHeight
// is a list of a bool and an int, so "true,3" would switch it on with MaxLines 3. EntryMode states
// no default. MaxTokens states 0.
constexpr PropRow kTokenBoxProps[] = {
    {u"EntryMode", u"enum", u"", u"Free=VXTB_ENTRY_FREE,Items=VXTB_ENTRY_ITEMS", u"vxTokenBox_SetEntryMode", u"vxTokenBox_GetEntryMode", 1, 1, u"", 0},
    {u"TokenSeparators", u"text", u",;", u"", u"vxTokenBox_SetTokenSeparators", u"vxTokenBox_GetTokenSeparators", 1, 1, u"", 0},
    {u"ValueSeparator", u"text", u";", u"", u"vxTokenBox_SetValueSeparator", u"vxTokenBox_GetValueSeparator", 1, 1, u"", 0},
    {u"AllowDuplicates", u"bool", u"false", u"", u"vxTokenBox_SetAllowDuplicates", u"vxTokenBox_GetAllowDuplicates", 1, 1, u"", 0},
    {u"MaxTokens", u"int", u"0", u"", u"vxTokenBox_SetMaxTokens", u"vxTokenBox_GetMaxTokens", 1, 1, u"", 0},
    {u"MaxChipWidth", u"int", u"200", u"", u"vxTokenBox_SetMaxChipWidth", u"vxTokenBox_GetMaxChipWidth", 1, 1, u"", 0},
    {u"AutoHeight", u"list", u"", u"On:bool,MaxLines:int", u"vxTokenBox_SetAutoHeight", u"vxTokenBox_GetAutoHeight", 1, 1, u"", 0},
    {u"PlaceholderText", u"text", u"", u"", u"vxTokenBox_SetPlaceholderText", u"vxTokenBox_GetPlaceholderText", 1, 1, u"", 0},
    {u"CommitOnBlur", u"bool", u"true", u"", u"vxTokenBox_SetCommitOnBlur", u"vxTokenBox_GetCommitOnBlur", 1, 1, u"", 0},
    {u"MaxSuggestions", u"int", u"8", u"", u"vxTokenBox_SetMaxSuggestions", u"vxTokenBox_GetMaxSuggestions", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxTokenBox_SetFont", u"vxTokenBox_GetFont", 1, 1, u"", 0},
};
// TokensChanged and InputChanged share one callback type. TokenAdding passes Text and Key by
// reference without declaring them as results, so both must be callback parameters, while Allow,
// the result variable, must not be. Suggest passes Text by value. The paint event concerns a chip:
// its type and record say so, and the widget is read from ci->hBox.
constexpr EventRow kTokenBoxEvents[] = {
    {u"TokensChanged", u"vxTokenBox_SetTokensChangedCallback", u"VXB_NotifyCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"TokenAdding", u"vxTokenBox_SetTokenAddingCallback", u"VXB_TokenAddingCallbackFunc", u"byref Text as ustring, byref Key as ustring, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"TokenRemoving", u"vxTokenBox_SetTokenRemovingCallback", u"VXB_TokenRemovingCallbackFunc", u"byval idx as int32, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"InputChanged", u"vxTokenBox_SetInputChangedCallback", u"VXB_NotifyCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"ChipClick", u"vxTokenBox_SetChipClickCallback", u"VXB_ChipClickCallbackSub", u"byval idx as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Suggest", u"vxTokenBox_SetSuggestCallback", u"VXB_SuggestCallbackSub", u"byval Text as ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxTokenBox_SetPaintCallback", u"VXB_ChipPaintCallbackSub", u"byval ci as VXTOKENBOX_CHIPINFO ptr", u"", u"", u"", u"", u"", u"ci->hBox", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// ChipBackFocused and ChipTextFocused are classed under the state Selected, as the scheme has no
// Focused state; BorderColorFocused, on the other hand, has no role at all. CloseBackHot lacks a
// role too, although CloseGlyphHot has the role Close.
constexpr ColorRow kTokenBoxColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"BorderColorFocused", u"", u"", u"", 0},
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"PlaceholderColor", u"", u"", u"", 0},
    {u"ChipBack", u"Chip", u"Normal", u"", 0},
    {u"ChipBackHot", u"Chip", u"Hot", u"", 0},
    {u"ChipBackFocused", u"Chip", u"Selected", u"", 0},
    {u"ChipText", u"ChipText", u"Normal", u"", 1},
    {u"ChipTextFocused", u"ChipText", u"Selected", u"", 1},
    {u"ChipBorderInvalid", u"", u"", u"", 0},
    {u"CloseGlyph", u"Close", u"Normal", u"", 1},
    {u"CloseGlyphHot", u"Close", u"Hot", u"", 1},
    {u"CloseBackHot", u"", u"", u"", 0},
    {u"BackColorDisabled", u"Back", u"Disabled", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
};
// The first four rows are enums without stated defaults. The entry LimitToList of ValuePolicy
// appears in the condition of the control's second binding, so the two texts have to change
// together. SearchDelay, MinChars and the list sizes state defaults, with 0 for ListWidth.
// RankPrefixFirst is a separate switch and not an entry of FilterMode.
constexpr PropRow kAutoCompleteProps[] = {
    {u"Style", u"enum", u"", u"Input=VXAC_STYLE_INPUT,Search=VXAC_STYLE_SEARCH", u"vxAutoComplete_SetStyle", u"vxAutoComplete_GetStyle", 1, 1, u"", 0},
    {u"Mode", u"enum", u"", u"Suggest=VXAC_MODE_SUGGEST,Append=VXAC_MODE_APPEND,SuggestAppend=VXAC_MODE_SUGGESTAPPEND", u"vxAutoComplete_SetMode", u"vxAutoComplete_GetMode", 1, 1, u"", 0},
    {u"ValuePolicy", u"enum", u"", u"FreeText=VXAC_VALUE_FREETEXT,LimitToList=VXAC_VALUE_LIMITTOLIST", u"vxAutoComplete_SetValuePolicy", u"vxAutoComplete_GetValuePolicy", 1, 1, u"", 0},
    {u"FilterMode", u"enum", u"", u"Prefix=VXAC_FILTER_PREFIX,WordPrefix=VXAC_FILTER_WORDPREFIX,Contains=VXAC_FILTER_CONTAINS,Fuzzy=VXAC_FILTER_FUZZY", u"vxAutoComplete_SetFilterMode", u"vxAutoComplete_GetFilterMode", 1, 1, u"", 0},
    {u"DropButton", u"bool", u"false", u"", u"vxAutoComplete_SetDropButton", u"vxAutoComplete_GetDropButton", 1, 1, u"", 0},
    {u"CaseSensitive", u"bool", u"false", u"", u"vxAutoComplete_SetCaseSensitive", u"vxAutoComplete_GetCaseSensitive", 1, 1, u"", 0},
    {u"RankPrefixFirst", u"bool", u"false", u"", u"vxAutoComplete_SetRankPrefixFirst", u"vxAutoComplete_GetRankPrefixFirst", 1, 1, u"", 0},
    {u"MinChars", u"int", u"1", u"", u"vxAutoComplete_SetMinChars", u"vxAutoComplete_GetMinChars", 1, 1, u"", 0},
    {u"MaxResults", u"int", u"100", u"", u"vxAutoComplete_SetMaxResults", u"vxAutoComplete_GetMaxResults", 1, 1, u"", 0},
    {u"SearchDelay", u"int", u"150", u"", u"vxAutoComplete_SetSearchDelay", u"vxAutoComplete_GetSearchDelay", 1, 1, u"", 0},
    {u"PreviewOnNavigate", u"bool", u"true", u"", u"vxAutoComplete_SetPreviewOnNavigate", u"vxAutoComplete_GetPreviewOnNavigate", 1, 1, u"", 0},
    {u"PlaceholderText", u"text", u"", u"", u"vxAutoComplete_SetPlaceholderText", u"vxAutoComplete_GetPlaceholderText", 1, 1, u"", 0},
    {u"EmptyText", u"text", u"", u"", u"vxAutoComplete_SetEmptyText", u"vxAutoComplete_GetEmptyText", 1, 1, u"", 0},
    {u"ListMaxRows", u"int", u"8", u"", u"vxAutoComplete_SetListMaxRows", u"vxAutoComplete_GetListMaxRows", 1, 1, u"", 0},
    {u"ListItemHeight", u"int", u"24", u"", u"vxAutoComplete_SetListItemHeight", u"vxAutoComplete_GetListItemHeight", 1, 1, u"", 0},
    {u"ListWidth", u"int", u"0", u"", u"vxAutoComplete_SetListWidth", u"vxAutoComplete_GetListWidth", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxAutoComplete_SetFont", u"vxAutoComplete_GetFont", 1, 1, u"", 0},
};
// NotInList has two by-reference parameters and no result variable, so text and action must both
// be parameters of the callback. Texts declared "as const ustring" still yield the plain name,
// since whatever follows the name is cut off. ItemSelected passes an int32 index with an int64 id,
// and Populate adds a requestId to the query.
constexpr EventRow kAutoCompleteEvents[] = {
    {u"ItemSelected", u"vxAutoComplete_SetItemSelectedCallback", u"AC_ItemSelectedSub", u"byval index as int32, byval id as int64", u"", u"", u"", u"", u"", u"", u""},
    {u"TextChanged", u"vxAutoComplete_SetTextChangedCallback", u"AC_TextChangedSub", u"byval bFromList as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"Submit", u"vxAutoComplete_SetSubmitCallback", u"AC_SubmitSub", u"byref text as const ustring, byval index as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Search", u"vxAutoComplete_SetSearchCallback", u"AC_SearchSub", u"byref text as const ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"Highlight", u"vxAutoComplete_SetHighlightCallback", u"AC_HighlightSub", u"byval index as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"DropDown", u"vxAutoComplete_SetDropDownCallback", u"AC_DropDownSub", u"byval isOpen as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"NotInList", u"vxAutoComplete_SetNotInListCallback", u"AC_NotInListSub", u"byref text as const ustring, byref action as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemsNeeded", u"vxAutoComplete_SetItemsNeededCallback", u"AC_ItemsNeededSub", u"byref query as const ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"Populate", u"vxAutoComplete_SetPopulateCallback", u"AC_PopulateSub", u"byref query as const ustring, byval requestId as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The input part repeats the TextBox's first nine slots in the same order; the list slots follow,
// with List for the background and ListText for the text. ErrorColor comes last, after the glyph
// colours. MatchForeColor and DetailForeColor have no role and foreground 0.
constexpr ColorRow kAutoCompleteColors[] = {
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"CueColor", u"", u"", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusBorderColor", u"", u"", u"", 0},
    {u"OuterBackColor", u"", u"", u"", 0},
    {u"SelBackColor", u"", u"", u"", 0},
    {u"SelForeColor", u"", u"", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"ListBackColor", u"List", u"Normal", u"", 0},
    {u"ListForeColor", u"ListText", u"Normal", u"", 1},
    {u"ListBackColorHot", u"List", u"Hot", u"", 0},
    {u"ListForeColorHot", u"ListText", u"Hot", u"", 1},
    {u"ListForeColorDisabled", u"ListText", u"Disabled", u"", 1},
    {u"ListBorderColor", u"", u"", u"", 0},
    {u"MatchForeColor", u"", u"", u"", 0},
    {u"DetailForeColor", u"", u"", u"", 0},
    {u"GlyphColor", u"Glyph", u"Normal", u"", 1},
    {u"GlyphColorHot", u"Glyph", u"Hot", u"", 1},
    {u"ErrorColor", u"", u"", u"", 0},
};
// Zoom states the factor 1 while ZoomMode states FitWidth, the second entry and not Custom, so
// both defaults have to be seen together. Each row has a getter and a default. ViewMode lists
// Continuous first and uses it as the default.
constexpr PropRow kPrintPreviewProps[] = {
    {u"ViewMode", u"enum", u"Continuous", u"Continuous=VXPV_VIEW_CONTINUOUS,Single=VXPV_VIEW_SINGLE", u"vxPrintPreview_SetViewMode", u"vxPrintPreview_GetViewMode", 1, 1, u"", 0},
    {u"Columns", u"int", u"1", u"", u"vxPrintPreview_SetColumns", u"vxPrintPreview_GetColumns", 1, 1, u"", 0},
    {u"Zoom", u"float", u"1", u"", u"vxPrintPreview_SetZoom", u"vxPrintPreview_GetZoom", 1, 1, u"", 0},
    {u"ZoomMode", u"enum", u"FitWidth", u"Custom=VXPV_ZOOM_CUSTOM,FitWidth=VXPV_ZOOM_FITWIDTH,FitPage=VXPV_ZOOM_FITPAGE", u"vxPrintPreview_SetZoomMode", u"vxPrintPreview_GetZoomMode", 1, 1, u"", 0},
    {u"CacheSize", u"int", u"8", u"", u"vxPrintPreview_SetCacheSize", u"vxPrintPreview_GetCacheSize", 1, 1, u"", 0},
};
// LinkClick has the longest argument list here, "nPage, url, nTargetPage, fTargetY, Handled". The
// first four must be callback parameters, url included even though it is passed by reference, and
// Handled must not be. ZoomChanged passes a float32, while the Zoom property has the general type
// float.
constexpr EventRow kPrintPreviewEvents[] = {
    {u"PageChanged", u"vxPrintPreview_SetPageChangedCallback", u"PV_PageChangedSub", u"byval nPage as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"ZoomChanged", u"vxPrintPreview_SetZoomChangedCallback", u"PV_ZoomChangedSub", u"byval fZoom as float32", u"", u"", u"", u"", u"", u"", u""},
    {u"LinkClick", u"vxPrintPreview_SetLinkClickCallback", u"PV_LinkClickFunc", u"byval nPage as int32, byref url as ustring, byval nTargetPage as int32, byval fTargetY as float32, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// PageBorderColor has the role Border, whereas the paper and shadow colours have none. No slot is
// a foreground colour and no state other than Normal occurs.
constexpr ColorRow kPrintPreviewColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"PaperColor", u"", u"", u"", 0},
    {u"ShadowColor", u"", u"", u"", 0},
    {u"PageBorderColor", u"Border", u"Normal", u"", 0},
};
// Title has an empty default, and the two switches default to true. The control has no colour
// record and no data binding; its data source kind, report, stands in the control's row.
constexpr PropRow kReportViewerProps[] = {
    {u"Title", u"text", u"", u"", u"vxReportViewer_SetTitle", u"vxReportViewer_GetTitle", 1, 1, u"", 0},
    {u"ShowToolbar", u"bool", u"true", u"", u"vxReportViewer_SetShowToolbar", u"vxReportViewer_GetShowToolbar", 1, 1, u"", 0},
    {u"ShowStatus", u"bool", u"true", u"", u"vxReportViewer_SetShowStatus", u"vxReportViewer_GetShowStatus", 1, 1, u"", 0},
};
// BeforePrint receives the print job by reference and returns Allow, which starts as true; job
// must be a callback parameter and Allow must not. AfterPrint and Exported report bOk, and
// Exported passes the path before it. BuildReport passes a report pointer, which is not the
// widget, so the callback still needs a leading widget parameter.
constexpr EventRow kReportViewerEvents[] = {
    {u"BeforePrint", u"vxReportViewer_SetBeforePrintCallback", u"RV_BeforePrintFunc", u"byref job as VXPRINTJOB, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"AfterPrint", u"vxReportViewer_SetAfterPrintCallback", u"RV_AfterPrintSub", u"byval bOk as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"Exported", u"vxReportViewer_SetExportedCallback", u"RV_ExportedSub", u"byref path as ustring, byval bOk as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"BuildReport", u"vxReportViewer_SetBuildReportCallback", u"RV_BuildReportSub", u"byval rpt as VX_REPORT ptr", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Size and ItemSpacing are different in kind: the first is an enum with the default Medium and the
// second an int without a stated default. Glyphs is the one row without a getter. Shape includes
// an entry called Glyph beside the four drawn shapes. Value and PlaceholderValue are floats with
// empty defaults, which the test does not treat as 0.
constexpr PropRow kRatingProps[] = {
    {u"ItemCount", u"int", u"5", u"", u"vxRating_SetItemCount", u"vxRating_GetItemCount", 1, 1, u"", 0},
    {u"Precision", u"enum", u"Full", u"Full=VXRATING_FULL,Half=VXRATING_HALF,Tenth=VXRATING_TENTH", u"vxRating_SetPrecision", u"vxRating_GetPrecision", 1, 1, u"", 0},
    {u"Value", u"float", u"", u"", u"vxRating_SetValue", u"vxRating_GetValue", 1, 1, u"", 0},
    {u"PlaceholderValue", u"float", u"", u"", u"vxRating_SetPlaceholderValue", u"vxRating_GetPlaceholderValue", 1, 1, u"", 0},
    {u"AllowClear", u"bool", u"true", u"", u"vxRating_SetAllowClear", u"vxRating_GetAllowClear", 1, 1, u"", 0},
    {u"ReadOnly", u"bool", u"false", u"", u"vxRating_SetReadOnly", u"vxRating_GetReadOnly", 1, 1, u"", 0},
    {u"HoverPreview", u"bool", u"true", u"", u"vxRating_SetHoverPreview", u"vxRating_GetHoverPreview", 1, 1, u"", 0},
    {u"ShowEmpty", u"bool", u"true", u"", u"vxRating_SetShowEmpty", u"vxRating_GetShowEmpty", 1, 1, u"", 0},
    {u"Shape", u"enum", u"Star", u"Star=VXRATING_STAR,Heart=VXRATING_HEART,Circle=VXRATING_CIRCLE,Diamond=VXRATING_DIAMOND,Glyph=VXRATING_GLYPH", u"vxRating_SetShape", u"vxRating_GetShape", 1, 1, u"", 0},
    {u"Glyphs", u"list", u"", u"Filled:text,Empty:text", u"vxRating_SetGlyphs", u"", 1, 1, u"", 0},
    {u"GlyphFont", u"font", u"", u"", u"vxRating_SetGlyphFont", u"vxRating_GetGlyphFont", 1, 1, u"", 0},
    {u"Size", u"enum", u"Medium", u"Small=VXRATING_SIZE_SMALL,Medium=VXRATING_SIZE_MEDIUM,Large=VXRATING_SIZE_LARGE", u"vxRating_SetSize", u"vxRating_GetSize", 1, 1, u"", 0},
    {u"ItemSpacing", u"int", u"", u"", u"vxRating_SetItemSpacing", u"vxRating_GetItemSpacing", 1, 1, u"", 0},
    {u"Caption", u"text", u"", u"", u"vxRating_SetCaption", u"vxRating_GetCaption", 1, 1, u"", 0},
    {u"CaptionGap", u"int", u"", u"", u"vxRating_SetCaptionGap", u"vxRating_GetCaptionGap", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxRating_SetFont", u"vxRating_GetFont", 1, 1, u"", 0},
    {u"BorderThickness", u"int", u"", u"", u"vxRating_SetBorderThickness", u"vxRating_GetBorderThickness", 1, 1, u"BorderWidth", 1},
    {u"FocusRing", u"list", u"", u"Gap:int,Thickness:int", u"vxRating_SetFocusRing", u"vxRating_GetFocusRing", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxRating_SetTooltipText", u"vxRating_GetTooltipText", 1, 1, u"", 0},
    {u"HoverTime", u"int", u"", u"", u"vxRating_SetHoverTime", u"vxRating_GetHoverTime", 1, 1, u"", 0},
    {u"AutoPopTime", u"int", u"", u"", u"vxRating_SetAutoPopTime", u"vxRating_GetAutoPopTime", 1, 1, u"", 0},
    {u"ReshowTime", u"int", u"", u"", u"vxRating_SetReshowTime", u"vxRating_GetReshowTime", 1, 1, u"", 0},
};
// Paint and PaintItem have separate setters and records, but both read the widget from p->hRating.
// FormatCaption takes the value and the hover value and returns Text, so its arguments are
// "nValue, nHover, Text". ValueChanged and HoverChanged each pass one float64.
constexpr EventRow kRatingEvents[] = {
    {u"ValueChanged", u"vxRating_SetValueChangedCallback", u"RTG_ValueChangedCallbackSub", u"byval nValue as float64", u"", u"", u"", u"", u"", u"", u""},
    {u"HoverChanged", u"vxRating_SetHoverChangedCallback", u"RTG_HoverChangedCallbackSub", u"byval nHover as float64", u"", u"", u"", u"", u"", u"", u""},
    {u"FormatCaption", u"vxRating_SetFormatCaptionCallback", u"RTG_FormatCaptionCallbackFunc", u"byval nValue as float64, byval nHover as float64, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"PaintItem", u"vxRating_SetPaintItemCallback", u"RTG_PaintItemCallbackSub", u"byval p as VXRATING_ITEMPAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hRating", u""},
    {u"Paint", u"vxRating_SetPaintCallback", u"RTG_PaintCallbackSub", u"byval p as VXRATING_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hRating", u""},
    {u"Message", u"vxRating_SetMessageCallback", u"RTG_MessageCallbackFunc", u"byval m as VXRATING_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hRating", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Fill and Empty have the states Normal, Hot and Disabled, the border has Normal and Disabled.
// Just the caption slots are foreground. PlaceholderColor has no role and foreground 0, in
// contrast to the TimePicker's slot of that name, which has 1.
constexpr ColorRow kRatingColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"FillColor", u"Fill", u"Normal", u"", 0},
    {u"FillColorHot", u"Fill", u"Hot", u"", 0},
    {u"FillColorDisabled", u"Fill", u"Disabled", u"", 0},
    {u"EmptyColor", u"Empty", u"Normal", u"", 0},
    {u"EmptyColorHot", u"Empty", u"Hot", u"", 0},
    {u"EmptyColorDisabled", u"Empty", u"Disabled", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"PlaceholderColor", u"", u"", u"", 0},
    {u"CaptionColor", u"Caption", u"Normal", u"", 1},
    {u"CaptionColorDisabled", u"Caption", u"Disabled", u"", 1},
};
// Presence shortens two of its constants: DoNotDisturb maps to a name ending in DND and
// OutOfOffice to one ending in OOO, so the map cannot be generated from the names. Entries of Kind
// repeat the property names Count, Text, Glyph and Presence. Size is an enum here, not a number.
// Status constants have no word for status in them and are reused by the Chip.
constexpr PropRow kBadgeProps[] = {
    {u"MaxCount", u"int", u"99", u"", u"vxBadge_SetMaxCount", u"vxBadge_GetMaxCount", 1, 1, u"", 0},
    {u"ShowZero", u"bool", u"false", u"", u"vxBadge_SetShowZero", u"vxBadge_GetShowZero", 1, 1, u"", 0},
    {u"Count", u"int", u"", u"", u"vxBadge_SetCount", u"vxBadge_GetCount", 1, 1, u"", 0},
    {u"Text", u"text", u"", u"", u"vxBadge_SetText", u"vxBadge_GetText", 1, 1, u"", 0},
    {u"Glyph", u"glyph", u"", u"", u"vxBadge_SetGlyph", u"vxBadge_GetGlyph", 1, 1, u"", 0},
    {u"GlyphFont", u"font", u"", u"", u"vxBadge_SetGlyphFont", u"vxBadge_GetGlyphFont", 1, 1, u"", 0},
    {u"Presence", u"enum", u"Available", u"Available=VXBADGE_PRESENCE_AVAILABLE,Away=VXBADGE_PRESENCE_AWAY,Busy=VXBADGE_PRESENCE_BUSY,DoNotDisturb=VXBADGE_PRESENCE_DND,Offline=VXBADGE_PRESENCE_OFFLINE,OutOfOffice=VXBADGE_PRESENCE_OOO,Blocked=VXBADGE_PRESENCE_BLOCKED,Unknown=VXBADGE_PRESENCE_UNKNOWN", u"vxBadge_SetPresence", u"vxBadge_GetPresence", 1, 1, u"", 0},
    {u"Kind", u"enum", u"Dot", u"Dot=VXBADGE_KIND_DOT,Count=VXBADGE_KIND_COUNT,Text=VXBADGE_KIND_TEXT,Glyph=VXBADGE_KIND_GLYPH,Presence=VXBADGE_KIND_PRESENCE", u"vxBadge_SetKind", u"vxBadge_GetKind", 1, 1, u"", 0},
    {u"Invisible", u"bool", u"false", u"", u"vxBadge_SetInvisible", u"vxBadge_GetInvisible", 1, 1, u"", 0},
    {u"Status", u"enum", u"Accent", u"Accent=VXBADGE_ACCENT,Info=VXBADGE_INFO,Success=VXBADGE_SUCCESS,Warning=VXBADGE_WARNING,Error=VXBADGE_ERROR,Neutral=VXBADGE_NEUTRAL", u"vxBadge_SetStatus", u"vxBadge_GetStatus", 1, 1, u"", 0},
    {u"Appearance", u"enum", u"Filled", u"Filled=VXBADGE_FILLED,Outline=VXBADGE_OUTLINE,Tint=VXBADGE_TINT", u"vxBadge_SetAppearance", u"vxBadge_GetAppearance", 1, 1, u"", 0},
    {u"Shape", u"enum", u"Pill", u"Pill=VXBADGE_PILL,Rounded=VXBADGE_ROUNDED,Square=VXBADGE_SQUARE", u"vxBadge_SetShape", u"vxBadge_GetShape", 1, 1, u"", 0},
    {u"Size", u"enum", u"Medium", u"Small=VXBADGE_SMALL,Medium=VXBADGE_MEDIUM,Large=VXBADGE_LARGE", u"vxBadge_SetSize", u"vxBadge_GetSize", 1, 1, u"", 0},
    {u"Ring", u"int", u"", u"", u"vxBadge_SetRing", u"vxBadge_GetRing", 1, 1, u"", 0},
    {u"Label", u"text", u"", u"", u"vxBadge_SetLabel", u"vxBadge_GetLabel", 1, 1, u"", 0},
    {u"Justify", u"enum", u"Left", u"Left=VXBADGE_JUSTIFY_LEFT,Center=VXBADGE_JUSTIFY_CENTER,Right=VXBADGE_JUSTIFY_RIGHT", u"vxBadge_SetJustify", u"vxBadge_GetJustify", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxBadge_SetFont", u"vxBadge_GetFont", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxBadge_SetTooltipText", u"vxBadge_GetTooltipText", 1, 1, u"", 0},
};
// The control has no click event, and its row names Paint as the default event. Paint and Message
// read the widget from hBadge. The rest is the general mouse event, so a change of value on this
// control is not reported by any event here.
constexpr EventRow kBadgeEvents[] = {
    {u"Paint", u"vxBadge_SetPaintCallback", u"BDG_PaintCallbackSub", u"byval p as VXBADGE_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hBadge", u""},
    {u"Message", u"vxBadge_SetMessageCallback", u"BDG_MessageCallbackFunc", u"byval m as VXBADGE_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hBadge", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Each status has a Fill and an Ink slot, and the role turns the words round: FillAccent has the
// role AccentFill. Ink slots are foreground and fill slots are not. The disabled pair breaks the
// pattern, using the roles Fill and Ink with the state Disabled, since it holds for every status
// at once.
constexpr ColorRow kBadgeColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"RingColor", u"", u"", u"", 0},
    {u"LabelColor", u"Label", u"Normal", u"", 1},
    {u"LabelColorDisabled", u"Label", u"Disabled", u"", 1},
    {u"FillAccent", u"AccentFill", u"Normal", u"", 0},
    {u"InkAccent", u"AccentInk", u"Normal", u"", 1},
    {u"FillInfo", u"InfoFill", u"Normal", u"", 0},
    {u"InkInfo", u"InfoInk", u"Normal", u"", 1},
    {u"FillSuccess", u"SuccessFill", u"Normal", u"", 0},
    {u"InkSuccess", u"SuccessInk", u"Normal", u"", 1},
    {u"FillWarning", u"WarningFill", u"Normal", u"", 0},
    {u"InkWarning", u"WarningInk", u"Normal", u"", 1},
    {u"FillError", u"ErrorFill", u"Normal", u"", 0},
    {u"InkError", u"ErrorInk", u"Normal", u"", 1},
    {u"FillNeutral", u"NeutralFill", u"Normal", u"", 0},
    {u"InkNeutral", u"NeutralInk", u"Normal", u"", 1},
    {u"FillDisabled", u"Fill", u"Disabled", u"", 0},
    {u"InkDisabled", u"Ink", u"Disabled", u"", 1},
};
// Presence mixes two families of constants: None is the avatar's own, and the other entries are
// the Badge's. Active has three values with Unset as the default, so it is an enum and not a bool.
// Size is an int with the default 32, unlike the Badge's enum. ColorKey is a text, and all rows
// can be read back.
constexpr PropRow kAvatarProps[] = {
    {u"DisplayName", u"text", u"", u"", u"vxAvatar_SetDisplayName", u"vxAvatar_GetDisplayName", 1, 1, u"", 0},
    {u"Initials", u"text", u"", u"", u"vxAvatar_SetInitials", u"vxAvatar_GetInitials", 1, 1, u"", 0},
    {u"ImageFile", u"file", u"", u"", u"vxAvatar_SetImageFile", u"vxAvatar_GetImageFile", 1, 1, u"", 0},
    {u"Glyph", u"glyph", u"", u"", u"vxAvatar_SetGlyph", u"vxAvatar_GetGlyph", 1, 1, u"", 0},
    {u"GlyphFont", u"font", u"", u"", u"vxAvatar_SetGlyphFont", u"vxAvatar_GetGlyphFont", 1, 1, u"", 0},
    {u"IsGroup", u"bool", u"false", u"", u"vxAvatar_SetIsGroup", u"vxAvatar_GetIsGroup", 1, 1, u"", 0},
    {u"ColorMode", u"enum", u"Colorful", u"Colorful=VXAVATAR_COLORFUL,Neutral=VXAVATAR_NEUTRAL,Accent=VXAVATAR_ACCENT,Custom=VXAVATAR_CUSTOM", u"vxAvatar_SetColorMode", u"vxAvatar_GetColorMode", 1, 1, u"", 0},
    {u"ColorKey", u"text", u"", u"", u"vxAvatar_SetColorKey", u"vxAvatar_GetColorKey", 1, 1, u"", 0},
    {u"Shape", u"enum", u"Circle", u"Circle=VXAVATAR_CIRCLE,Rounded=VXAVATAR_ROUNDED,Square=VXAVATAR_SQUARE", u"vxAvatar_SetShape", u"vxAvatar_GetShape", 1, 1, u"", 0},
    {u"Size", u"int", u"32", u"", u"vxAvatar_SetSize", u"vxAvatar_GetSize", 1, 1, u"", 0},
    {u"Presence", u"enum", u"None", u"None=VXAVATAR_PRESENCE_NONE,Available=VXBADGE_PRESENCE_AVAILABLE,Away=VXBADGE_PRESENCE_AWAY,Busy=VXBADGE_PRESENCE_BUSY,DoNotDisturb=VXBADGE_PRESENCE_DND,Offline=VXBADGE_PRESENCE_OFFLINE,OutOfOffice=VXBADGE_PRESENCE_OOO,Blocked=VXBADGE_PRESENCE_BLOCKED,Unknown=VXBADGE_PRESENCE_UNKNOWN", u"vxAvatar_SetPresence", u"vxAvatar_GetPresence", 1, 1, u"", 0},
    {u"Active", u"enum", u"Unset", u"Unset=VXAVATAR_ACTIVE_UNSET,Active=VXAVATAR_ACTIVE_ACTIVE,Inactive=VXAVATAR_ACTIVE_INACTIVE", u"vxAvatar_SetActive", u"vxAvatar_GetActive", 1, 1, u"", 0},
    {u"Clickable", u"bool", u"false", u"", u"vxAvatar_SetClickable", u"vxAvatar_GetClickable", 1, 1, u"", 0},
    {u"NameTip", u"bool", u"true", u"", u"vxAvatar_SetNameTip", u"vxAvatar_GetNameTip", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxAvatar_SetTooltipText", u"vxAvatar_GetTooltipText", 1, 1, u"", 0},
};
// Click states no signature here, unlike the Button's, so the general rules apply: the callback
// must have parameters and begin with a widget pointer whose name starts with h. The handler
// receives nothing, which leaves the call arguments empty. The records name the widget hAvatar.
constexpr EventRow kAvatarEvents[] = {
    {u"Click", u"vxAvatar_SetClickCallback", u"AVT_ClickCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxAvatar_SetPaintCallback", u"AVT_PaintCallbackSub", u"byval p as VXAVATAR_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hAvatar", u""},
    {u"Message", u"vxAvatar_SetMessageCallback", u"AVT_MessageCallbackFunc", u"byval m as VXAVATAR_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hAvatar", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Properties ending in Back have roles ending in Fill, while the Ink names agree in both columns.
// The Neutral and Accent roles carry the same names as the Badge's. ActiveRingColor has no role.
// No state other than Normal is used.
constexpr ColorRow kAvatarColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"NeutralBack", u"NeutralFill", u"Normal", u"", 0},
    {u"NeutralInk", u"NeutralInk", u"Normal", u"", 1},
    {u"AccentBack", u"AccentFill", u"Normal", u"", 0},
    {u"AccentInk", u"AccentInk", u"Normal", u"", 1},
    {u"CustomBack", u"CustomFill", u"Normal", u"", 0},
    {u"CustomInk", u"CustomInk", u"Normal", u"", 1},
    {u"ActiveRingColor", u"", u"", u"", 0},
};
// Total states -1 and MaxVisible 5. Shape and ColorMode use the single avatar's VXAVATAR
// constants, so those maps must agree with the Avatar's rows, while Layout has constants of its
// own. Overlap and Spacing are separate ints, and the layouts are called Stack and Spread.
constexpr PropRow kAvatarGroupProps[] = {
    {u"Layout", u"enum", u"Stack", u"Stack=VXAVGROUP_STACK,Spread=VXAVGROUP_SPREAD", u"vxAvatarGroup_SetLayout", u"vxAvatarGroup_GetLayout", 1, 1, u"", 0},
    {u"MaxVisible", u"int", u"5", u"", u"vxAvatarGroup_SetMaxVisible", u"vxAvatarGroup_GetMaxVisible", 1, 1, u"", 0},
    {u"Total", u"int", u"-1", u"", u"vxAvatarGroup_SetTotal", u"vxAvatarGroup_GetTotal", 1, 1, u"", 0},
    {u"Overlap", u"int", u"20", u"", u"vxAvatarGroup_SetOverlap", u"vxAvatarGroup_GetOverlap", 1, 1, u"", 0},
    {u"Spacing", u"int", u"4", u"", u"vxAvatarGroup_SetSpacing", u"vxAvatarGroup_GetSpacing", 1, 1, u"", 0},
    {u"Size", u"int", u"32", u"", u"vxAvatarGroup_SetSize", u"vxAvatarGroup_GetSize", 1, 1, u"", 0},
    {u"Shape", u"enum", u"Circle", u"Circle=VXAVATAR_CIRCLE,Rounded=VXAVATAR_ROUNDED,Square=VXAVATAR_SQUARE", u"vxAvatarGroup_SetShape", u"vxAvatarGroup_GetShape", 1, 1, u"", 0},
    {u"ColorMode", u"enum", u"Colorful", u"Colorful=VXAVATAR_COLORFUL,Neutral=VXAVATAR_NEUTRAL,Accent=VXAVATAR_ACCENT,Custom=VXAVATAR_CUSTOM", u"vxAvatarGroup_SetColorMode", u"vxAvatarGroup_GetColorMode", 1, 1, u"", 0},
    {u"Interactive", u"bool", u"false", u"", u"vxAvatarGroup_SetInteractive", u"vxAvatarGroup_GetInteractive", 1, 1, u"", 0},
};
// ItemClick passes the index, and OverflowClick, which concerns no single item, passes nothing.
// There is no paint event. The record of Message is called VXAVGROUP_MESSAGEINFO and holds the
// widget in hGroup, the member name the ChipGroup's record uses too.
constexpr EventRow kAvatarGroupEvents[] = {
    {u"ItemClick", u"vxAvatarGroup_SetItemClickCallback", u"AVG_ItemClickCallbackSub", u"byval idx as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"OverflowClick", u"vxAvatarGroup_SetOverflowClickCallback", u"AVG_OverflowClickCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"Message", u"vxAvatarGroup_SetMessageCallback", u"AVG_MessageCallbackFunc", u"byval m as VXAVGROUP_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hGroup", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Overflow and OverflowText are two roles, one for the background and one for the foreground text,
// each in the Normal state. Colours of the single avatars are not described here; the group's
// record covers just its own parts.
constexpr ColorRow kAvatarGroupColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"OverflowBack", u"Overflow", u"Normal", u"", 0},
    {u"OverflowInk", u"OverflowText", u"Normal", u"", 1},
};
// LeadingImage and AvatarName are set through SetLeadingImageFile and SetLeadingAvatar and have no
// getter. Status uses the Badge's constants, but Neutral comes first and is the default, whereas
// the Badge starts with Accent; the order is part of the compared text. Kind offers Action, Toggle
// and Input, and Selectable, Selected and Removable are separate switches that default to false.
constexpr PropRow kChipProps[] = {
    {u"Kind", u"enum", u"Action", u"Action=VXCHIP_ACTION,Toggle=VXCHIP_TOGGLE,Input=VXCHIP_INPUT", u"vxChip_SetKind", u"vxChip_GetKind", 1, 1, u"", 0},
    {u"Text", u"text", u"", u"", u"vxChip_SetText", u"vxChip_GetText", 1, 1, u"", 0},
    {u"Selected", u"bool", u"false", u"", u"vxChip_SetSelected", u"vxChip_GetSelected", 1, 1, u"", 0},
    {u"Removable", u"bool", u"false", u"", u"vxChip_SetRemovable", u"vxChip_GetRemovable", 1, 1, u"", 0},
    {u"Selectable", u"bool", u"false", u"", u"vxChip_SetSelectable", u"vxChip_GetSelectable", 1, 1, u"", 0},
    {u"LeadingGlyph", u"glyph", u"", u"", u"vxChip_SetLeadingGlyph", u"vxChip_GetLeadingGlyph", 1, 1, u"", 0},
    {u"GlyphFont", u"font", u"", u"", u"vxChip_SetGlyphFont", u"vxChip_GetGlyphFont", 1, 1, u"", 0},
    {u"LeadingImage", u"file", u"", u"", u"vxChip_SetLeadingImageFile", u"", 1, 1, u"", 0},
    {u"AvatarName", u"text", u"", u"", u"vxChip_SetLeadingAvatar", u"", 1, 1, u"", 0},
    {u"ShowCheck", u"bool", u"true", u"", u"vxChip_SetShowCheck", u"vxChip_GetShowCheck", 1, 1, u"", 0},
    {u"ReserveCheck", u"bool", u"false", u"", u"vxChip_SetReserveCheck", u"vxChip_GetReserveCheck", 1, 1, u"", 0},
    {u"Count", u"int", u"0", u"", u"vxChip_SetCount", u"vxChip_GetCount", 1, 1, u"", 0},
    {u"Status", u"enum", u"Neutral", u"Neutral=VXBADGE_NEUTRAL,Accent=VXBADGE_ACCENT,Info=VXBADGE_INFO,Success=VXBADGE_SUCCESS,Warning=VXBADGE_WARNING,Error=VXBADGE_ERROR", u"vxChip_SetStatus", u"vxChip_GetStatus", 1, 1, u"", 0},
    {u"Appearance", u"enum", u"Filled", u"Filled=VXCHIP_FILLED,Outlined=VXCHIP_OUTLINED", u"vxChip_SetAppearance", u"vxChip_GetAppearance", 1, 1, u"", 0},
    {u"Shape", u"enum", u"Pill", u"Pill=VXCHIP_PILL,Rounded=VXCHIP_ROUNDED", u"vxChip_SetShape", u"vxChip_GetShape", 1, 1, u"", 0},
    {u"Size", u"enum", u"Medium", u"Small=VXCHIP_SMALL,Medium=VXCHIP_MEDIUM", u"vxChip_SetSize", u"vxChip_GetSize", 1, 1, u"", 0},
    {u"MaxLabelWidth", u"int", u"200", u"", u"vxChip_SetMaxLabelWidth", u"vxChip_GetMaxLabelWidth", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxChip_SetFont", u"vxChip_GetFont", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxChip_SetTooltipText", u"vxChip_GetTooltipText", 1, 1, u"", 0},
};
// RemoveRequested has no result variable: the chip merely asks, and the handler gets no arguments.
// The ChipGroup in contrast has a removing event that can be refused. SelectedChanged passes
// isSelected. Neither Click nor RemoveRequested states a signature, so their callbacks are checked
// by the general widget rule.
constexpr EventRow kChipEvents[] = {
    {u"Click", u"vxChip_SetClickCallback", u"CHP_ClickCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"SelectedChanged", u"vxChip_SetSelectedChangedCallback", u"CHP_SelectedChangedCallbackSub", u"byval isSelected as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"RemoveRequested", u"vxChip_SetRemoveRequestedCallback", u"CHP_RemoveRequestedCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"Paint", u"vxChip_SetPaintCallback", u"CHP_PaintCallbackSub", u"byval p as VXCHIP_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hChip", u""},
    {u"Message", u"vxChip_SetMessageCallback", u"CHP_MessageCallbackFunc", u"byval m as VXCHIP_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hChip", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// FillColorSelectedHot combines two states, and as a slot can hold just one state it is left
// without a role. The Remove role has foreground 0, although RemoveColor is paired with a
// background slot of its own, RemoveBackHot, which has no role. Border has no Pressed slot, while
// Fill has one.
constexpr ColorRow kChipColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"FillColor", u"Fill", u"Normal", u"", 0},
    {u"FillColorHot", u"Fill", u"Hot", u"", 0},
    {u"FillColorPressed", u"Fill", u"Pressed", u"", 0},
    {u"FillColorSelected", u"Fill", u"Selected", u"", 0},
    {u"FillColorSelectedHot", u"", u"", u"", 0},
    {u"FillColorDisabled", u"Fill", u"Disabled", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"BorderColorHot", u"Border", u"Hot", u"", 0},
    {u"BorderColorSelected", u"Border", u"Selected", u"", 0},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"TextColorSelected", u"Text", u"Selected", u"", 1},
    {u"TextColorDisabled", u"Text", u"Disabled", u"", 1},
    {u"CheckColor", u"", u"", u"", 0},
    {u"RemoveColor", u"Remove", u"Normal", u"", 0},
    {u"RemoveColorHot", u"Remove", u"Hot", u"", 0},
    {u"RemoveBackHot", u"", u"", u"", 0},
};
// Items and SelectedKeys are plain texts; the first is set by SetItemsText, which the control's
// second binding uses too. KeySeparator stands first in the table and has an empty default.
// SelectionMode has four entries, where SingleOrNone differs from Single by name and constant.
// Size, Shape and Appearance share the Chip's constants and defaults.
constexpr PropRow kChipGroupProps[] = {
    {u"KeySeparator", u"text", u"", u"", u"vxChipGroup_SetKeySeparator", u"vxChipGroup_GetKeySeparator", 1, 1, u"", 0},
    {u"SelectionMode", u"enum", u"None", u"None=VXCHIPGRP_NONE,Single=VXCHIPGRP_SINGLE,SingleOrNone=VXCHIPGRP_SINGLE_OR_NONE,Multi=VXCHIPGRP_MULTI", u"vxChipGroup_SetSelectionMode", u"vxChipGroup_GetSelectionMode", 1, 1, u"", 0},
    {u"Items", u"text", u"", u"", u"vxChipGroup_SetItemsText", u"vxChipGroup_GetItemsText", 1, 1, u"", 0},
    {u"SelectedKeys", u"text", u"", u"", u"vxChipGroup_SetSelectedKeys", u"vxChipGroup_GetSelectedKeys", 1, 1, u"", 0},
    {u"Removable", u"bool", u"false", u"", u"vxChipGroup_SetRemovable", u"vxChipGroup_GetRemovable", 1, 1, u"", 0},
    {u"Wrap", u"bool", u"true", u"", u"vxChipGroup_SetWrap", u"vxChipGroup_GetWrap", 1, 1, u"", 0},
    {u"AllowReorder", u"bool", u"false", u"", u"vxChipGroup_SetAllowReorder", u"vxChipGroup_GetAllowReorder", 1, 1, u"", 0},
    {u"Gaps", u"list", u"", u"ItemGap:int,RowGap:int", u"vxChipGroup_SetGaps", u"vxChipGroup_GetGaps", 1, 1, u"", 0},
    {u"Size", u"enum", u"Medium", u"Small=VXCHIP_SMALL,Medium=VXCHIP_MEDIUM", u"vxChipGroup_SetSize", u"vxChipGroup_GetSize", 1, 1, u"", 0},
    {u"Shape", u"enum", u"Pill", u"Pill=VXCHIP_PILL,Rounded=VXCHIP_ROUNDED", u"vxChipGroup_SetShape", u"vxChipGroup_GetShape", 1, 1, u"", 0},
    {u"Appearance", u"enum", u"Filled", u"Filled=VXCHIP_FILLED,Outlined=VXCHIP_OUTLINED", u"vxChipGroup_SetAppearance", u"vxChipGroup_GetAppearance", 1, 1, u"", 0},
    {u"MaxLabelWidth", u"int", u"200", u"", u"vxChipGroup_SetMaxLabelWidth", u"vxChipGroup_GetMaxLabelWidth", 1, 1, u"", 0},
};
// ItemRemoving asks with Allow, starting as true, and passes an index; ItemRemoved reports with
// the key instead, so the two events cannot share a handler. SelChange passes one index and its
// new selection flag. ItemMoved gives the old place before the new one.
constexpr EventRow kChipGroupEvents[] = {
    {u"ItemClick", u"vxChipGroup_SetItemClickCallback", u"CHG_ItemClickCallbackSub", u"byval idx as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"SelChange", u"vxChipGroup_SetSelChangeCallback", u"CHG_SelChangeCallbackSub", u"byval idx as int32, byval isSelected as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemRemoving", u"vxChipGroup_SetItemRemovingCallback", u"CHG_ItemRemovingCallbackFunc", u"byval idx as int32, byref Allow as boolean", u"boolean", u"Allow", u"true", u"", u"", u"", u""},
    {u"ItemRemoved", u"vxChipGroup_SetItemRemovedCallback", u"CHG_ItemRemovedCallbackSub", u"byval Key as ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"OverflowClick", u"vxChipGroup_SetOverflowClickCallback", u"CHG_OverflowClickCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"ItemMoved", u"vxChipGroup_SetItemMovedCallback", u"CHG_ItemMovedCallbackSub", u"byval nFrom as int32, byval nTo as int32", u"", u"", u"", u"", u"", u"", u""},
    {u"Message", u"vxChipGroup_SetMessageCallback", u"CHG_MessageCallbackFunc", u"byval m as VXCHIPGRP_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hGroup", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// The same nineteen rows as the single chip's table, in the same order. Both controls also name
// the same record type, VXCHIP_COLORS, in kControls, so a slot added to the record has to be
// entered in both tables, although their getter and theme routines differ.
constexpr ColorRow kChipGroupColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"FocusRingColor", u"", u"", u"", 0},
    {u"FillColor", u"Fill", u"Normal", u"", 0},
    {u"FillColorHot", u"Fill", u"Hot", u"", 0},
    {u"FillColorPressed", u"Fill", u"Pressed", u"", 0},
    {u"FillColorSelected", u"Fill", u"Selected", u"", 0},
    {u"FillColorSelectedHot", u"", u"", u"", 0},
    {u"FillColorDisabled", u"Fill", u"Disabled", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"BorderColorHot", u"Border", u"Hot", u"", 0},
    {u"BorderColorSelected", u"Border", u"Selected", u"", 0},
    {u"BorderColorDisabled", u"Border", u"Disabled", u"", 0},
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"TextColorSelected", u"Text", u"Selected", u"", 1},
    {u"TextColorDisabled", u"Text", u"Disabled", u"", 1},
    {u"CheckColor", u"", u"", u"", 0},
    {u"RemoveColor", u"Remove", u"Normal", u"", 0},
    {u"RemoveColorHot", u"Remove", u"Hot", u"", 0},
    {u"RemoveBackHot", u"", u"", u"", 0},
};
// Symbology is fixed at creation and therefore no row here. BarHeight and BarHeightMm are two
// float properties, as ModuleWidth is an int and XDimension a float, so none of them may be
// merged. Bearer has entries called Default and None, and the stated default is Default. Many
// numeric rows state 0 explicitly, which is not the same expectation as an empty text.
constexpr PropRow kBarcodeProps[] = {
    {u"Data", u"text", u"", u"", u"vxBarcode_SetData", u"vxBarcode_GetData", 1, 1, u"", 0},
    {u"Caption", u"text", u"", u"", u"vxBarcode_SetCaption", u"vxBarcode_GetCaption", 1, 1, u"", 0},
    {u"TextMode", u"enum", u"Below", u"None=VXBC_TEXT_NONE,Below=VXBC_TEXT_BELOW,Above=VXBC_TEXT_ABOVE", u"vxBarcode_SetTextMode", u"vxBarcode_GetTextMode", 1, 1, u"", 0},
    {u"FitMode", u"enum", u"Normal", u"Normal=VXBC_FIT_NORMAL,Fit=VXBC_FIT_FIT,Proportional=VXBC_FIT_PROPORTIONAL,Stretch=VXBC_FIT_STRETCH", u"vxBarcode_SetFitMode", u"vxBarcode_GetFitMode", 1, 1, u"", 0},
    {u"ModuleWidth", u"int", u"2", u"", u"vxBarcode_SetModuleWidth", u"vxBarcode_GetModuleWidth", 1, 1, u"", 0},
    {u"BarHeight", u"float", u"0", u"", u"vxBarcode_SetBarHeight", u"vxBarcode_GetBarHeight", 1, 1, u"", 0},
    {u"QuietZone", u"bool", u"true", u"", u"vxBarcode_SetQuietZone", u"vxBarcode_GetQuietZone", 1, 1, u"", 0},
    {u"Rotation", u"enum", u"Deg0", u"Deg0=VXBC_ROT_0,Deg90=VXBC_ROT_90,Deg180=VXBC_ROT_180,Deg270=VXBC_ROT_270", u"vxBarcode_SetRotation", u"vxBarcode_GetRotation", 1, 1, u"", 0},
    {u"ShowErrors", u"bool", u"true", u"", u"vxBarcode_SetShowErrors", u"vxBarcode_GetShowErrors", 1, 1, u"", 0},
    {u"Border", u"bool", u"false", u"", u"vxBarcode_SetBorder", u"vxBarcode_GetBorder", 1, 1, u"", 0},
    {u"EccLevel", u"int", u"0", u"", u"vxBarcode_SetEccLevel", u"vxBarcode_GetEccLevel", 1, 1, u"", 0},
    {u"SymbolSize", u"int", u"0", u"", u"vxBarcode_SetSymbolSize", u"vxBarcode_GetSymbolSize", 1, 1, u"", 0},
    {u"Mask", u"int", u"0", u"", u"vxBarcode_SetMask", u"vxBarcode_GetMask", 1, 1, u"", 0},
    {u"SquareOnly", u"bool", u"false", u"", u"vxBarcode_SetSquareOnly", u"vxBarcode_GetSquareOnly", 1, 1, u"", 0},
    {u"CheckDigit", u"bool", u"false", u"", u"vxBarcode_SetCheckDigit", u"vxBarcode_GetCheckDigit", 1, 1, u"", 0},
    {u"Gs1", u"bool", u"false", u"", u"vxBarcode_SetGs1", u"vxBarcode_GetGs1", 1, 1, u"", 0},
    {u"Escapes", u"bool", u"false", u"", u"vxBarcode_SetEscapes", u"vxBarcode_GetEscapes", 1, 1, u"", 0},
    {u"Eci", u"int", u"0", u"", u"vxBarcode_SetEci", u"vxBarcode_GetEci", 1, 1, u"", 0},
    {u"Bearer", u"enum", u"Default", u"Default=VXBC_BEARER_DEFAULT,Box=VXBC_BEARER_BOX,TopBottom=VXBC_BEARER_TOPBOTTOM,None=VXBC_BEARER_NONE", u"vxBarcode_SetBearer", u"vxBarcode_GetBearer", 1, 1, u"", 0},
    {u"XDimension", u"float", u"0", u"", u"vxBarcode_SetXDimension", u"vxBarcode_GetXDimension", 1, 1, u"", 0},
    {u"BarHeightMm", u"float", u"0", u"", u"vxBarcode_SetBarHeightMm", u"vxBarcode_GetBarHeightMm", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxBarcode_SetFont", u"vxBarcode_GetFont", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxBarcode_SetTooltipText", u"vxBarcode_GetTooltipText", 1, 1, u"", 0},
};
// Click states its signature and, like the Label's, drops the id before the handler. The default
// event of the control is Click. The records of Paint and Message hold the widget in hBarcode.
constexpr EventRow kBarcodeEvents[] = {
    {u"Click", u"vxBarcode_SetClickCallback", u"BC_ClickCallbackSub", u"", u"", u"", u"", u"byval hBarcode as VX_WIDGET ptr, byval id as int32", u"", u"", u""},
    {u"Paint", u"vxBarcode_SetPaintCallback", u"BC_PaintCallbackSub", u"byval p as VXBARCODE_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hBarcode", u""},
    {u"Message", u"vxBarcode_SetMessageCallback", u"BC_MessageCallbackFunc", u"byval m as VXBARCODE_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hBarcode", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// BarColor has the role Bar and foreground 0, while the text is the one foreground slot. The two
// error colours have no role. No disabled colours are described.
constexpr ColorRow kBarcodeColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"BarColor", u"Bar", u"Normal", u"", 0},
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"ErrorColor", u"", u"", u"", 0},
    {u"ErrorBackColor", u"", u"", u"", 0},
};
// Two qualifiers occur in the maps: vxMask for the mask constants and vxTextBox for the alignment,
// which this control borrows. Mask is set through SetMaskPattern but read through GetMask.
// PromptChar is a text, whereas the TextBox's PasswordChar is an int. ValueFormat and CopyFormat
// have the same four entries but different defaults, Raw and Literals.
constexpr PropRow kMaskEditProps[] = {
    {u"MaskKind", u"enum", u"Fixed", u"Fixed=vxMask.VXMASK_FIXED,Numeric=vxMask.VXMASK_NUMERIC,Date=vxMask.VXMASK_DATE,Time=vxMask.VXMASK_TIME,DateTime=vxMask.VXMASK_DATETIME,Regex=vxMask.VXMASK_REGEX", u"vxMaskEdit_SetMaskKind", u"vxMaskEdit_GetMaskKind", 1, 1, u"", 0},
    {u"Mask", u"text", u"", u"", u"vxMaskEdit_SetMaskPattern", u"vxMaskEdit_GetMask", 1, 1, u"", 0},
    {u"Text", u"text", u"", u"", u"vxMaskEdit_SetText", u"vxMaskEdit_GetText", 1, 1, u"", 0},
    {u"PromptChar", u"text", u"", u"", u"vxMaskEdit_SetPromptChar", u"vxMaskEdit_GetPromptChar", 1, 1, u"", 0},
    {u"HidePromptOnLeave", u"bool", u"false", u"", u"vxMaskEdit_SetHidePromptOnLeave", u"vxMaskEdit_GetHidePromptOnLeave", 1, 1, u"", 0},
    {u"ValueFormat", u"enum", u"Raw", u"Raw=vxMask.VXMASK_FMT_RAW,Literals=vxMask.VXMASK_FMT_LITERALS,Prompts=vxMask.VXMASK_FMT_PROMPTS,Both=vxMask.VXMASK_FMT_BOTH", u"vxMaskEdit_SetValueFormat", u"vxMaskEdit_GetValueFormat", 1, 1, u"", 0},
    {u"CopyFormat", u"enum", u"Literals", u"Raw=vxMask.VXMASK_FMT_RAW,Literals=vxMask.VXMASK_FMT_LITERALS,Prompts=vxMask.VXMASK_FMT_PROMPTS,Both=vxMask.VXMASK_FMT_BOTH", u"vxMaskEdit_SetCopyFormat", u"vxMaskEdit_GetCopyFormat", 1, 1, u"", 0},
    {u"InsertMode", u"bool", u"false", u"", u"vxMaskEdit_SetInsertMode", u"vxMaskEdit_GetInsertMode", 1, 1, u"", 0},
    {u"ShowError", u"bool", u"true", u"", u"vxMaskEdit_SetShowError", u"vxMaskEdit_GetShowError", 1, 1, u"", 0},
    {u"AllowNegative", u"bool", u"true", u"", u"vxMaskEdit_SetAllowNegative", u"vxMaskEdit_GetAllowNegative", 1, 1, u"", 0},
    {u"ZeroWhenEmpty", u"bool", u"false", u"", u"vxMaskEdit_SetZeroWhenEmpty", u"vxMaskEdit_GetZeroWhenEmpty", 1, 1, u"", 0},
    {u"ReadOnly", u"bool", u"false", u"", u"vxMaskEdit_SetReadOnly", u"vxMaskEdit_GetReadOnly", 1, 1, u"", 0},
    {u"TextAlign", u"enum", u"Left", u"Left=vxTextBox.TXT_ALIGN_LEFT,Center=vxTextBox.TXT_ALIGN_CENTER,Right=vxTextBox.TXT_ALIGN_RIGHT", u"vxMaskEdit_SetTextAlign", u"vxMaskEdit_GetTextAlign", 1, 1, u"", 0},
    {u"CueBannerText", u"text", u"", u"", u"vxMaskEdit_SetCueBannerText", u"vxMaskEdit_GetCueBannerText", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxMaskEdit_SetFont", u"vxMaskEdit_GetFont", 1, 1, u"", 0},
    {u"BorderWidth", u"int", u"", u"", u"vxMaskEdit_SetBorderWidth", u"vxMaskEdit_GetBorderWidth", 1, 1, u"BorderWidth", 1},
    {u"CornerRadius", u"int", u"", u"", u"vxMaskEdit_SetCornerRadius", u"vxMaskEdit_GetCornerRadius", 1, 1, u"CornerRadius", 1},
};
// Rejected passes a position, a reason and the text as a constant reference; the names reduce to
// "nPos, nReason, sText". It has no result variable, so it reports and cannot be answered.
// FocusChanged uses the shorter setter and type names, as in the TextBox.
constexpr EventRow kMaskEditEvents[] = {
    {u"Change", u"vxMaskEdit_SetChangeCallback", u"MSK_ChangeCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"Rejected", u"vxMaskEdit_SetRejectedCallback", u"MSK_RejectedCallbackSub", u"byval nPos as int32, byval nReason as int32, byref sText as const ustring", u"", u"", u"", u"", u"", u"", u""},
    {u"Commit", u"vxMaskEdit_SetCommitCallback", u"MSK_CommitCallbackSub", u"", u"", u"", u"", u"", u"", u"", u""},
    {u"FocusChanged", u"vxMaskEdit_SetFocusCallback", u"MSK_FocusCallbackSub", u"byval bGotFocus as boolean", u"", u"", u"", u"", u"", u"", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Identical to the TextBox's table, and kControls names the same record type for both controls.
// Just the routines that read and theme the colours are the control's own. A new slot in that
// record must therefore be added here too, or the size assertion fails for this control.
constexpr ColorRow kMaskEditColors[] = {
    {u"ForeColor", u"Fore", u"Normal", u"", 1},
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"CueColor", u"", u"", u"", 0},
    {u"BorderColor", u"Border", u"Normal", u"", 0},
    {u"FocusBorderColor", u"", u"", u"", 0},
    {u"OuterBackColor", u"", u"", u"", 0},
    {u"SelBackColor", u"", u"", u"", 0},
    {u"SelForeColor", u"", u"", u"", 0},
    {u"ForeColorDisabled", u"Fore", u"Disabled", u"", 1},
    {u"ErrorColor", u"", u"", u"", 0},
};
// PointerKind is set and read through SetValueKind and GetValueKind, so its routines cannot be
// guessed from its name. Angles has no getter. Decimals states -1 and MajorStep 0, while
// TrackWidth states the fraction 0.12; each is compared as text. Ranges is a text in spite of its
// name, and separate from the two-item list Range. The Shape is fixed at creation.
constexpr PropRow kGaugeProps[] = {
    {u"Range", u"list", u"", u"Min:float,Max:float", u"vxGauge_SetRange", u"vxGauge_GetRange", 1, 1, u"", 0},
    {u"Value", u"float", u"0", u"", u"vxGauge_SetValue", u"vxGauge_GetValue", 1, 1, u"", 0},
    {u"PointerKind", u"enum", u"", u"Needle=VXGAUGE_PTR_NEEDLE,Bar=VXGAUGE_PTR_BAR,Marker=VXGAUGE_PTR_MARKER", u"vxGauge_SetValueKind", u"vxGauge_GetValueKind", 1, 1, u"", 0},
    {u"Angles", u"list", u"", u"Start:float,Sweep:float", u"vxGauge_SetAngles", u"", 1, 1, u"", 0},
    {u"Orientation", u"enum", u"Horizontal", u"Horizontal=VXGAUGE_HORIZONTAL,Vertical=VXGAUGE_VERTICAL", u"vxGauge_SetOrientation", u"vxGauge_GetOrientation", 1, 1, u"", 0},
    {u"Reverse", u"bool", u"false", u"", u"vxGauge_SetReverse", u"vxGauge_GetReverse", 1, 1, u"", 0},
    {u"MajorStep", u"float", u"0", u"", u"vxGauge_SetMajorStep", u"vxGauge_GetMajorStep", 1, 1, u"", 0},
    {u"MinorCount", u"int", u"4", u"", u"vxGauge_SetMinorCount", u"vxGauge_GetMinorCount", 1, 1, u"", 0},
    {u"TickHint", u"int", u"5", u"", u"vxGauge_SetTickHint", u"vxGauge_GetTickHint", 1, 1, u"", 0},
    {u"Decimals", u"int", u"-1", u"", u"vxGauge_SetDecimals", u"vxGauge_GetDecimals", 1, 1, u"", 0},
    {u"ScalePlacement", u"enum", u"Inside", u"Inside=VXGAUGE_SCALE_INSIDE,Outside=VXGAUGE_SCALE_OUTSIDE,None=VXGAUGE_SCALE_NONE,Both=VXGAUGE_SCALE_BOTH", u"vxGauge_SetScalePlacement", u"vxGauge_GetScalePlacement", 1, 1, u"", 0},
    {u"TrackWidth", u"float", u"0.12", u"", u"vxGauge_SetTrackWidth", u"vxGauge_GetTrackWidth", 1, 1, u"", 0},
    {u"ShowFace", u"bool", u"false", u"", u"vxGauge_SetShowFace", u"vxGauge_GetShowFace", 1, 1, u"", 0},
    {u"Ranges", u"text", u"", u"", u"vxGauge_SetRangesText", u"vxGauge_GetRangesText", 1, 1, u"", 0},
    {u"Caption", u"text", u"", u"", u"vxGauge_SetCaption", u"vxGauge_GetCaption", 1, 1, u"", 0},
    {u"Prefix", u"text", u"", u"", u"vxGauge_SetPrefix", u"vxGauge_GetPrefix", 1, 1, u"", 0},
    {u"Suffix", u"text", u"", u"", u"vxGauge_SetSuffix", u"vxGauge_GetSuffix", 1, 1, u"", 0},
    {u"ValueTextPos", u"enum", u"Auto", u"Auto=VXGAUGE_VALUE_AUTO,Center=VXGAUGE_VALUE_CENTER,Below=VXGAUGE_VALUE_BELOW,None=VXGAUGE_VALUE_NONE,End=VXGAUGE_VALUE_END", u"vxGauge_SetValueTextPos", u"vxGauge_GetValueTextPos", 1, 1, u"", 0},
    {u"Animation", u"int", u"0", u"", u"vxGauge_SetAnimation", u"vxGauge_GetAnimation", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxGauge_SetFont", u"vxGauge_GetFont", 1, 1, u"", 0},
    {u"ValueFont", u"font", u"", u"", u"vxGauge_SetValueFont", u"vxGauge_GetValueFont", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxGauge_SetTooltipText", u"vxGauge_GetTooltipText", 1, 1, u"", 0},
};
// Tooltip and ValueFormat have the same form, "v, Text", with v a callback parameter and Text the
// result, but use separate types and setters. Click states its signature with an id that is not
// passed on. The records hold the widget in hGauge.
constexpr EventRow kGaugeEvents[] = {
    {u"Click", u"vxGauge_SetClickCallback", u"GGE_ClickCallbackSub", u"", u"", u"", u"", u"byval hGauge as VX_WIDGET ptr, byval id as int32", u"", u"", u""},
    {u"Tooltip", u"vxGauge_SetTooltipCallback", u"GGE_TooltipCallbackFunc", u"byval v as float64, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"ValueFormat", u"vxGauge_SetValueFormatCallback", u"GGE_ValueFormatCallbackFunc", u"byval v as float64, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Paint", u"vxGauge_SetPaintCallback", u"GGE_PaintCallbackSub", u"byval p as VXGAUGE_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hGauge", u""},
    {u"Message", u"vxGauge_SetMessageCallback", u"GGE_MessageCallbackFunc", u"byval m as VXGAUGE_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hGauge", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// Each part of the drawing has a role of its own in the state Normal, and the label, value text
// and caption are foreground. ForeColorDisabled has no role and no foreground flag, unlike the
// slot of that name in the TextBox, so disabled text cannot be looked up by state here.
constexpr ColorRow kGaugeColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"FaceColor", u"Face", u"Normal", u"", 0},
    {u"TrackColor", u"Track", u"Normal", u"", 0},
    {u"TickColor", u"Tick", u"Normal", u"", 0},
    {u"LabelColor", u"Label", u"Normal", u"", 1},
    {u"NeedleColor", u"Needle", u"Normal", u"", 0},
    {u"HubColor", u"Hub", u"Normal", u"", 0},
    {u"BarColor", u"Bar", u"Normal", u"", 0},
    {u"MarkerColor", u"Marker", u"Normal", u"", 0},
    {u"ValueTextColor", u"ValueText", u"Normal", u"", 1},
    {u"CaptionColor", u"Caption", u"Normal", u"", 1},
    {u"ForeColorDisabled", u"", u"", u"", 0},
};
constexpr PropRow kSparklineProps[] = {
    {u"Kind", u"enum", u"Line", u"Line=VXSPARK_LINE,Area=VXSPARK_AREA,Column=VXSPARK_COLUMN,WinLoss=VXSPARK_WINLOSS", u"vxSparkline_SetKind", u"vxSparkline_GetKind", 1, 1, u"", 0},
    {u"Data", u"text", u"", u"", u"vxSparkline_SetDataText", u"vxSparkline_GetDataText", 1, 1, u"", 0},
    {u"MaxPoints", u"int", u"0", u"", u"vxSparkline_SetMaxPoints", u"vxSparkline_GetMaxPoints", 1, 1, u"", 0},
    {u"Range", u"list", u"", u"Min:float,Max:float", u"vxSparkline_SetRange", u"vxSparkline_GetRange", 1, 1, u"", 0},
    {u"AutoRange", u"bool", u"true", u"", u"vxSparkline_SetAutoRange", u"vxSparkline_GetAutoRange", 1, 1, u"", 0},
    {u"EmptyMode", u"enum", u"Gap", u"Gap=VXSPARK_EMPTY_GAP,Zero=VXSPARK_EMPTY_ZERO,Connect=VXSPARK_EMPTY_CONNECT", u"vxSparkline_SetEmptyMode", u"vxSparkline_GetEmptyMode", 1, 1, u"", 0},
    {u"Markers", u"text", u"", u"", u"vxSparkline_SetMarkersText", u"vxSparkline_GetMarkersText", 1, 1, u"", 0},
    {u"MarkerSize", u"float", u"5", u"", u"vxSparkline_SetMarkerSize", u"vxSparkline_GetMarkerSize", 1, 1, u"", 0},
    {u"LineWidth", u"float", u"1.5", u"", u"vxSparkline_SetLineWidth", u"vxSparkline_GetLineWidth", 1, 1, u"", 0},
    {u"ColumnGap", u"int", u"1", u"", u"vxSparkline_SetColumnGap", u"vxSparkline_GetColumnGap", 1, 1, u"", 0},
    {u"ShowAxis", u"bool", u"false", u"", u"vxSparkline_SetShowAxis", u"vxSparkline_GetShowAxis", 1, 1, u"", 0},
    {u"Reference", u"text", u"", u"", u"vxSparkline_SetReferenceText", u"vxSparkline_GetReferenceText", 1, 1, u"", 0},
    {u"NormalBand", u"text", u"", u"", u"vxSparkline_SetNormalBandText", u"vxSparkline_GetNormalBandText", 1, 1, u"", 0},
    {u"ShowLastValue", u"bool", u"false", u"", u"vxSparkline_SetShowLastValue", u"vxSparkline_GetShowLastValue", 1, 1, u"", 0},
    {u"Decimals", u"int", u"-1", u"", u"vxSparkline_SetDecimals", u"vxSparkline_GetDecimals", 1, 1, u"", 0},
    {u"Font", u"font", u"", u"", u"vxSparkline_SetFont", u"vxSparkline_GetFont", 1, 1, u"", 0},
    {u"TooltipText", u"text", u"", u"", u"vxSparkline_SetTooltipText", u"vxSparkline_GetTooltipText", 1, 1, u"", 0},
};
// Tooltip passes an index and a value before its result, "i, v, Text", where Format passes the
// value alone. The event Format is registered by SetFormatCallback. The records are called VXSPARK
// with the short form of the name, and the widget member is hSpark.
constexpr EventRow kSparklineEvents[] = {
    {u"Click", u"vxSparkline_SetClickCallback", u"SPK_ClickCallbackSub", u"", u"", u"", u"", u"byval hSpark as VX_WIDGET ptr, byval id as int32", u"", u"", u""},
    {u"Tooltip", u"vxSparkline_SetTooltipCallback", u"SPK_TooltipCallbackFunc", u"byval i as int32, byval v as float64, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Format", u"vxSparkline_SetFormatCallback", u"SPK_FormatCallbackFunc", u"byval v as float64, byref Text as ustring", u"ustring", u"Text", u"", u"", u"", u"", u""},
    {u"Paint", u"vxSparkline_SetPaintCallback", u"SPK_PaintCallbackSub", u"byval p as VXSPARK_PAINTINFO ptr", u"", u"", u"", u"", u"", u"p->hSpark", u""},
    {u"Message", u"vxSparkline_SetMessageCallback", u"SPK_MessageCallbackFunc", u"byval m as VXSPARK_MESSAGEINFO ptr, byref Handled as boolean", u"boolean", u"Handled", u"", u"", u"", u"m->hSpark", u""},
    {u"MouseMove", u"vxWidget_SetMouseMoveCallback", u"VX_MouseMoveSub", u"byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32", u"", u"", u"", u"", u"", u"", u""},
};
// High, Low, First, Last and Hot are roles here and each has the state Normal: HotColor is not the
// Hot state of another role, as it is in the Splitter. TextColor is the one foreground slot, and
// ForeColorDisabled has no role.
constexpr ColorRow kSparklineColors[] = {
    {u"BackColor", u"Back", u"Normal", u"", 0},
    {u"LineColor", u"Line", u"Normal", u"", 0},
    {u"FillColor", u"Fill", u"Normal", u"", 0},
    {u"NegativeColor", u"Negative", u"Normal", u"", 0},
    {u"AxisColor", u"Axis", u"Normal", u"", 0},
    {u"ReferenceColor", u"Reference", u"Normal", u"", 0},
    {u"BandColor", u"Band", u"Normal", u"", 0},
    {u"HighColor", u"High", u"Normal", u"", 0},
    {u"LowColor", u"Low", u"Normal", u"", 0},
    {u"FirstColor", u"First", u"Normal", u"", 0},
    {u"LastColor", u"Last", u"Normal", u"", 0},
    {u"HotColor", u"Hot", u"Normal", u"", 0},
    {u"TextColor", u"Text", u"Normal", u"", 1},
    {u"ForeColorDisabled", u"", u"", u"", 0},
};

// The position in this array is the index passed to ControlDefAt, so controls have to stay in the
// catalogue's order, which is not grouped by category at the end. A one-way binding has the flag 1
// and no getter, as for Label, Badge or Gauge; the two-way ones have both routines. Timer,
// PopupMenu and Toaster are not shown on a form. Container kinds 1 to 4 belong to Panel, GroupBox,
// TabControl and ScrollPanel, while the Splitter has 0 although it is filed under Containers.
const ControlRow kControls[] = {
    {u"Label", u"vxLabel", u"Common", 100, 24, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXLABEL_COLORS", u"vxLabel_GetColors", u"vxLabel_ThemeColors", u"text", u"", u"vxLabel_SetText", 1,
     u"", u"", u"", u"", u"", u"", u"", u"", kLabelProps, kLabelEvents, kLabelColors},
    {u"Button", u"vxButton", u"Common", 88, 30, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXBUTTON_COLORS", u"vxButton_GetColors", u"vxButton_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kButtonProps, kButtonEvents, kButtonColors},
    {u"CheckBox", u"vxCheckBox", u"Common", 120, 24, u"CheckChanged", 0, u"", u"", u"", u"", 1,
     u"VXCHECKBOX_COLORS", u"vxCheckBox_GetColors", u"vxCheckBox_ThemeColors", u"bool", u"vxCheckBox_GetChecked", u"vxCheckBox_SetChecked", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kCheckBoxProps, kCheckBoxEvents, kCheckBoxColors},
    {u"OptionButton", u"vxOptionButton", u"Common", 120, 24, u"CheckChanged", 0, u"", u"", u"", u"", 1,
     u"VXOPTIONBUTTON_COLORS", u"vxOptionButton_GetColors", u"vxOptionButton_ThemeColors", u"bool", u"vxOptionButton_GetChecked", u"vxOptionButton_SetChecked", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kOptionButtonProps, kOptionButtonEvents, kOptionButtonColors},
    {u"Toggle", u"vxToggle", u"Common", 60, 28, u"CheckChanged", 0, u"", u"", u"", u"", 1,
     u"VXTOGGLE_COLORS", u"vxToggle_GetColors", u"vxToggle_ThemeColors", u"bool", u"vxToggle_GetChecked", u"vxToggle_SetChecked", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kToggleProps, kToggleEvents, kToggleColors},
    {u"TextBox", u"vxTextBox", u"Common", 160, 28, u"Change", 0, u"Multiline", u"bool", u"", u"false", 1,
     u"VXTEXTBOX_COLORS", u"vxTextBox_GetColors", u"vxTextBox_ThemeColors", u"text", u"vxTextBox_GetText", u"vxTextBox_SetText", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kTextBoxProps, kTextBoxEvents, kTextBoxColors},
    {u"NumericUpDown", u"vxNumericUpDown", u"Common", 100, 28, u"ValueChanged", 0, u"", u"", u"", u"", 1,
     u"VXNUMERICUPDOWN_COLORS", u"vxNumericUpDown_GetColors", u"vxNumericUpDown_ThemeColors", u"float", u"vxNumericUpDown_GetValue", u"vxNumericUpDown_SetValue", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kNumericUpDownProps, kNumericUpDownEvents, kNumericUpDownColors},
    {u"Slider", u"vxSlider", u"Common", 160, 32, u"ValueChanged", 0, u"", u"", u"", u"", 1,
     u"VXSLIDER_COLORS", u"vxSlider_GetColors", u"vxSlider_ThemeColors", u"float", u"vxSlider_GetValue", u"vxSlider_SetValue", 0,
     u"", u"", u"float", u"vxSlider_GetUpperValue", u"vxSlider_SetUpperValue", u"BindUpper", u"Mode=Range", u"", kSliderProps, kSliderEvents, kSliderColors},
    {u"ComboBox", u"vxComboBox", u"Common", 160, 28, u"SelChange", 0, u"", u"", u"", u"", 1,
     u"VXCOMBOBOX_COLORS", u"vxComboBox_GetColors", u"vxComboBox_ThemeColors", u"int", u"vxComboBox_GetCurSel", u"vxComboBox_SetCurSel", 0,
     u"-1", u"items", u"", u"", u"", u"", u"", u"", kComboBoxProps, kComboBoxEvents, kComboBoxColors},
    {u"DatePicker", u"vxDatePicker", u"Common", 140, 28, u"DateChanged", 0, u"", u"", u"", u"", 1,
     u"VXDATEPICKER_COLORS", u"vxDatePicker_GetColors", u"vxDatePicker_ThemeColors", u"date", u"vxDatePicker_GetDateValue", u"vxDatePicker_SetDateValue", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kDatePickerProps, kDatePickerEvents, kDatePickerColors},
    {u"Calendar", u"vxCalendar", u"Common", 250, 220, u"SelChange", 0, u"", u"", u"", u"", 1,
     u"VXCALENDAR_COLORS", u"vxCalendar_GetColors", u"vxCalendar_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kCalendarProps, kCalendarEvents, kCalendarColors},
    {u"TimePicker", u"vxTimePicker", u"Common", 110, 28, u"TimeChanged", 0, u"", u"", u"", u"", 1,
     u"VXTIMEPICKER_COLORS", u"vxTimePicker_GetColors", u"vxTimePicker_ThemeColors", u"time", u"vxTimePicker_GetTimeValue", u"vxTimePicker_SetTimeValue", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kTimePickerProps, kTimePickerEvents, kTimePickerColors},
    {u"DateTimePicker", u"vxDateTimePicker", u"Common", 170, 28, u"DateTimeChanged", 0, u"", u"", u"", u"", 1,
     u"VXDATETIMEPICKER_COLORS", u"vxDateTimePicker_GetColors", u"vxDateTimePicker_ThemeColors", u"datetime", u"vxDateTimePicker_GetDateTimeValue", u"vxDateTimePicker_SetDateTimeValue", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kDateTimePickerProps, kDateTimePickerEvents, kDateTimePickerColors},
    {u"TimePanel", u"vxTimePanel", u"Common", 130, 220, u"SelChange", 0, u"", u"", u"", u"", 1,
     u"VXTIMEPANEL_COLORS", u"vxTimePanel_GetColors", u"vxTimePanel_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kTimePanelProps, kTimePanelEvents, kTimePanelColors},
    {u"ProgressBar", u"vxProgressBar", u"Common", 200, 22, u"", 0, u"Orientation", u"enum", u"Horizontal=PRG_HORIZONTAL,Vertical=PRG_VERTICAL", u"Horizontal", 1,
     u"VXPROGRESSBAR_COLORS", u"vxProgressBar_GetColors", u"vxProgressBar_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kProgressBarProps, kProgressBarEvents, kProgressBarColors},
    {u"Spinner", u"vxSpinner", u"Common", 32, 32, u"", 0, u"Style", u"enum", u"Ring=SPN_STYLE_RING,Arc=SPN_STYLE_ARC,Dots=SPN_STYLE_DOTS,Spokes=SPN_STYLE_SPOKES,Pulse=SPN_STYLE_PULSE,Bounce=SPN_STYLE_BOUNCE", u"Ring", 1,
     u"VXSPINNER_COLORS", u"vxSpinner_GetColors", u"vxSpinner_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kSpinnerProps, kSpinnerEvents, kSpinnerColors},
    {u"ColorPicker", u"vxColorPicker", u"Common", 120, 28, u"ColorChanged", 0, u"", u"", u"", u"", 1,
     u"VXCOLORPICKER_COLORS", u"vxColorPicker_GetColors", u"vxColorPicker_ThemeColors", u"int", u"vxColorPicker_GetColor", u"vxColorPicker_SetColor", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kColorPickerProps, kColorPickerEvents, kColorPickerColors},
    {u"Picture", u"vxPicture", u"Common", 120, 90, u"Click", 0, u"", u"", u"", u"", 1,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kPictureProps, kPictureEvents, {}},
    {u"Panel", u"vxPanel", u"Containers", 200, 120, u"", 1, u"", u"", u"", u"", 1,
     u"VXPANEL_COLORS", u"vxPanel_GetColors", u"vxPanel_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kPanelProps, kPanelEvents, kPanelColors},
    {u"GroupBox", u"vxGroupBox", u"Containers", 200, 120, u"", 2, u"", u"", u"", u"", 1,
     u"VXGROUPBOX_COLORS", u"vxGroupBox_GetColors", u"vxGroupBox_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kGroupBoxProps, kGroupBoxEvents, kGroupBoxColors},
    {u"TabControl", u"vxTabControl", u"Containers", 300, 200, u"SelChange", 3, u"", u"", u"", u"", 1,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kTabControlProps, kTabControlEvents, {}},
    {u"ScrollPanel", u"vxScrollPanel", u"Containers", 200, 160, u"Scroll", 4, u"", u"", u"", u"", 1,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kScrollPanelProps, kScrollPanelEvents, {}},
    {u"Splitter", u"vxSplitter", u"Containers", 6, 120, u"PosChanged", 0, u"Orientation", u"enum", u"Vertical=VXSPLITTER_VERTICAL,Horizontal=VXSPLITTER_HORIZONTAL", u"Vertical", 1,
     u"VXSPLITTER_COLORS", u"vxSplitter_GetColors", u"vxSplitter_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kSplitterProps, kSplitterEvents, kSplitterColors},
    {u"ListTree", u"vxListTree", u"Lists", 240, 160, u"SelChange", 0, u"", u"", u"", u"", 1,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"rows", u"", u"", u"", u"", u"", u"", kListTreeProps, kListTreeEvents, {}},
    {u"DataGrid", u"vxDataGrid", u"Lists", 320, 200, u"CurrentCellChanged", 0, u"", u"", u"", u"", 1,
     u"VXDATAGRID_COLORS", u"vxDataGrid_GetColors", u"vxDataGrid_ThemeColors", u"", u"", u"", 0,
     u"", u"grid", u"", u"", u"", u"", u"", u"", kDataGridProps, kDataGridEvents, kDataGridColors},
    {u"SelectBar", u"vxSelectBar", u"Lists", 240, 32, u"SelChange", 0, u"", u"", u"", u"", 1,
     u"VXSELECTBAR_COLORS", u"vxSelectBar_GetColors", u"vxSelectBar_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kSelectBarProps, kSelectBarEvents, kSelectBarColors},
    {u"Navigator", u"vxNavigator", u"Lists", 260, 30, u"Navigate", 0, u"", u"", u"", u"", 1,
     u"VXNAVIGATOR_COLORS", u"vxNavigator_GetColors", u"vxNavigator_ThemeColors", u"", u"", u"", 0,
     u"", u"records", u"", u"", u"", u"", u"", u"", kNavigatorProps, kNavigatorEvents, kNavigatorColors},
    {u"TabBar", u"vxTabBar", u"Lists", 300, 32, u"SelChange", 0, u"", u"", u"", u"", 1,
     u"VXTABBAR_COLORS", u"vxTabBar_GetColors", u"vxTabBar_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kTabBarProps, kTabBarEvents, kTabBarColors},
    {u"ColumnHeader", u"vxColumnHeader", u"Lists", 300, 28, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXCOLUMNHEADER_COLORS", u"vxColumnHeader_GetColors", u"vxColumnHeader_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kColumnHeaderProps, kColumnHeaderEvents, kColumnHeaderColors},
    {u"MenuBar", u"vxMenuBar", u"Commands", 400, 28, u"Command", 0, u"", u"", u"", u"", 1,
     u"VXMENUBAR_COLORS", u"vxMenuBar_GetColors", u"vxMenuBar_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kMenuBarProps, kMenuBarEvents, kMenuBarColors},
    {u"Toolbar", u"vxToolbar", u"Commands", 400, 34, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXTOOLBAR_COLORS", u"vxToolbar_GetColors", u"vxToolbar_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kToolbarProps, kToolbarEvents, kToolbarColors},
    {u"IconPanel", u"vxIconPanel", u"Commands", 240, 40, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXICONPANEL_COLORS", u"vxIconPanel_GetColors", u"vxIconPanel_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kIconPanelProps, kIconPanelEvents, kIconPanelColors},
    {u"StatusBar", u"vxStatusBar", u"Commands", 400, 26, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXSTATUSBAR_COLORS", u"vxStatusBar_GetColors", u"vxStatusBar_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kStatusBarProps, kStatusBarEvents, kStatusBarColors},
    {u"VScrollBar", u"vxVScrollBar", u"Other", 16, 160, u"Scroll", 0, u"", u"", u"", u"", 1,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kVScrollBarProps, kVScrollBarEvents, {}},
    {u"HScrollBar", u"vxHScrollBar", u"Other", 160, 16, u"Scroll", 0, u"", u"", u"", u"", 1,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kHScrollBarProps, kHScrollBarEvents, {}},
    {u"Chart", u"vxChart", u"Other", 320, 220, u"", 0, u"ChartType", u"enum", u"Line=VXCHART_TYPE_LINE,Column=VXCHART_TYPE_COLUMN,Hloc=VXCHART_TYPE_HLOC,Pie=VXCHART_TYPE_PIE,Area=VXCHART_TYPE_AREA,Scatter=VXCHART_TYPE_SCATTER,Bubble=VXCHART_TYPE_BUBBLE,Donut=VXCHART_TYPE_DONUT,Bar=VXCHART_TYPE_BAR,Combo=VXCHART_TYPE_COMBO,Candlestick=VXCHART_TYPE_CANDLESTICK", u"Line", 1,
     u"VXCHART_COLORS", u"vxChart_GetColors", u"vxChart_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kChartProps, kChartEvents, kChartColors},
    {u"CodeEdit", u"vxCodeEdit", u"Other", 320, 200, u"Change", 0, u"", u"", u"", u"", 1,
     u"", u"", u"", u"text", u"vxCodeEdit_GetText", u"vxCodeEdit_SetText", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kCodeEditProps, kCodeEditEvents, {}},
    {u"Timer", u"vxTimer", u"Components", 72, 24, u"Tick", 0, u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kTimerProps, kTimerEvents, {}},
    {u"PopupMenu", u"vxContextMenu", u"Components", 72, 24, u"Command", 0, u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", {}, kPopupMenuEvents, {}},
    {u"InfoBar", u"vxInfoBar", u"Common", 400, 44, u"Action", 0, u"IsOpen", u"bool", u"", u"true", 1,
     u"VXNOTIFY_COLORS", u"vxInfoBar_GetColors", u"vxNotify_ThemeColors", u"text", u"", u"vxInfoBar_SetText", 1,
     u"", u"", u"", u"", u"", u"", u"", u"vxInfoBar_AttachLayout", kInfoBarProps, kInfoBarEvents, kInfoBarColors},
    {u"Toaster", u"vxToast", u"Components", 72, 24, u"Action", 0, u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kToasterProps, kToasterEvents, {}},
    {u"CheckedList", u"vxCheckedList", u"Lists", 200, 160, u"CheckedChanged", 0, u"", u"", u"", u"", 1,
     u"", u"", u"", u"text", u"vxCheckedList_GetCheckedText", u"vxCheckedList_SetCheckedText", 0,
     u"", u"items", u"", u"", u"", u"", u"", u"", kCheckedListProps, kCheckedListEvents, {}},
    {u"CheckedComboBox", u"vxCheckedCombo", u"Common", 180, 28, u"CheckedChanged", 0, u"", u"", u"", u"", 1,
     u"VXCHECKEDCOMBO_COLORS", u"vxCheckedCombo_GetColors", u"vxCheckedCombo_ThemeColors", u"text", u"vxCheckedCombo_GetCheckedText", u"vxCheckedCombo_SetCheckedText", 0,
     u"", u"items", u"", u"", u"", u"", u"", u"", kCheckedComboBoxProps, kCheckedComboBoxEvents, kCheckedComboBoxColors},
    {u"TokenBox", u"vxTokenBox", u"Common", 240, 32, u"TokensChanged", 0, u"", u"", u"", u"", 1,
     u"VXTOKENBOX_COLORS", u"vxTokenBox_GetColors", u"vxTokenBox_ThemeColors", u"text", u"vxTokenBox_GetTokensText", u"vxTokenBox_SetTokensText", 0,
     u"", u"items", u"", u"", u"", u"", u"", u"", kTokenBoxProps, kTokenBoxEvents, kTokenBoxColors},
    {u"AutoComplete", u"vxAutoComplete", u"Common", 220, 32, u"ItemSelected", 0, u"", u"", u"", u"", 1,
     u"VXAUTOCOMPLETE_COLORS", u"vxAutoComplete_GetColors", u"vxAutoComplete_ThemeColors", u"text", u"vxAutoComplete_GetText", u"vxAutoComplete_SetText", 0,
     u"", u"items", u"int", u"vxAutoComplete_GetSelectedId", u"vxAutoComplete_SetSelectedId", u"BindValue", u"ValuePolicy=LimitToList", u"", kAutoCompleteProps, kAutoCompleteEvents, kAutoCompleteColors},
    {u"PrintPreview", u"vxPrintPreview", u"Other", 320, 400, u"PageChanged", 0, u"", u"", u"", u"", 1,
     u"VXPRINTPREVIEW_COLORS", u"vxPrintPreview_GetColors", u"vxPrintPreview_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kPrintPreviewProps, kPrintPreviewEvents, kPrintPreviewColors},
    {u"ReportViewer", u"vxReportViewer", u"Other", 480, 520, u"AfterPrint", 0, u"", u"", u"", u"", 1,
     u"", u"", u"", u"", u"", u"", 0,
     u"", u"report", u"", u"", u"", u"", u"", u"", kReportViewerProps, kReportViewerEvents, {}},
    {u"Rating", u"vxRating", u"Common", 140, 30, u"ValueChanged", 0, u"", u"", u"", u"", 1,
     u"VXRATING_COLORS", u"vxRating_GetColors", u"vxRating_ThemeColors", u"float", u"vxRating_GetValue", u"vxRating_SetValue", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kRatingProps, kRatingEvents, kRatingColors},
    {u"Badge", u"vxBadge", u"Common", 80, 24, u"Paint", 0, u"", u"", u"", u"", 1,
     u"VXBADGE_COLORS", u"vxBadge_GetColors", u"vxBadge_ThemeColors", u"int", u"", u"vxBadge_SetCount", 1,
     u"", u"", u"", u"", u"", u"", u"", u"", kBadgeProps, kBadgeEvents, kBadgeColors},
    {u"Avatar", u"vxAvatar", u"Common", 48, 48, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXAVATAR_COLORS", u"vxAvatar_GetColors", u"vxAvatar_ThemeColors", u"text", u"", u"vxAvatar_SetDisplayName", 1,
     u"", u"", u"text", u"vxAvatar_GetImageFile", u"vxAvatar_SetImageFile", u"BindImage", u"", u"", kAvatarProps, kAvatarEvents, kAvatarColors},
    {u"AvatarGroup", u"vxAvatarGroup", u"Lists", 200, 48, u"ItemClick", 0, u"", u"", u"", u"", 1,
     u"VXAVGROUP_COLORS", u"vxAvatarGroup_GetColors", u"vxAvatarGroup_ThemeColors", u"", u"", u"", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kAvatarGroupProps, kAvatarGroupEvents, kAvatarGroupColors},
    {u"Chip", u"vxChip", u"Common", 100, 40, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXCHIP_COLORS", u"vxChip_GetColors", u"vxChip_ThemeColors", u"bool", u"vxChip_GetSelected", u"vxChip_SetSelected", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kChipProps, kChipEvents, kChipColors},
    {u"ChipGroup", u"vxChipGroup", u"Lists", 300, 80, u"SelChange", 0, u"", u"", u"", u"", 1,
     u"VXCHIP_COLORS", u"vxChipGroup_GetColors", u"vxChipGroup_ThemeColors", u"text", u"vxChipGroup_GetSelectedKeys", u"vxChipGroup_SetSelectedKeys", 0,
     u"", u"", u"text", u"vxChipGroup_GetItemsText", u"vxChipGroup_SetItemsText", u"BindItems", u"", u"", kChipGroupProps, kChipGroupEvents, kChipGroupColors},
    {u"Barcode", u"vxBarcode", u"Common", 200, 80, u"Click", 0, u"Symbology", u"enum", u"EAN13=VXBC_EAN13,EAN8=VXBC_EAN8,UPCA=VXBC_UPCA,UPCE=VXBC_UPCE,ISBN=VXBC_ISBN,Code128=VXBC_CODE128,GS1_128=VXBC_GS1_128,Code39=VXBC_CODE39,Code39Ext=VXBC_CODE39_EXT,Code93=VXBC_CODE93,ITF=VXBC_ITF,ITF14=VXBC_ITF14,Codabar=VXBC_CODABAR,QR=VXBC_QR,MicroQR=VXBC_MICRO_QR,DataMatrix=VXBC_DATAMATRIX,GS1DataMatrix=VXBC_GS1_DATAMATRIX,PDF417=VXBC_PDF417,PDF417Compact=VXBC_PDF417_COMPACT,Aztec=VXBC_AZTEC", u"Code128", 1,
     u"VXBARCODE_COLORS", u"vxBarcode_GetColors", u"vxBarcode_ThemeColors", u"text", u"", u"vxBarcode_SetData", 1,
     u"", u"", u"", u"", u"", u"", u"", u"", kBarcodeProps, kBarcodeEvents, kBarcodeColors},
    {u"MaskEdit", u"vxMaskEdit", u"Common", 160, 28, u"Change", 0, u"", u"", u"", u"", 1,
     u"VXTEXTBOX_COLORS", u"vxMaskEdit_GetColors", u"vxMaskEdit_ThemeColors", u"text", u"vxMaskEdit_GetBindText", u"vxMaskEdit_SetBindText", 0,
     u"", u"", u"", u"", u"", u"", u"", u"", kMaskEditProps, kMaskEditEvents, kMaskEditColors},
    {u"Gauge", u"vxGauge", u"Data", 160, 160, u"Click", 0, u"Shape", u"enum", u"Radial=VXGAUGE_RADIAL,Linear=VXGAUGE_LINEAR", u"Radial", 1,
     u"VXGAUGE_COLORS", u"vxGauge_GetColors", u"vxGauge_ThemeColors", u"float", u"", u"vxGauge_SetValue", 1,
     u"", u"", u"", u"", u"", u"", u"", u"", kGaugeProps, kGaugeEvents, kGaugeColors},
    {u"Sparkline", u"vxSparkline", u"Data", 120, 32, u"Click", 0, u"", u"", u"", u"", 1,
     u"VXSPARK_COLORS", u"vxSparkline_GetColors", u"vxSparkline_ThemeColors", u"text", u"", u"vxSparkline_SetDataText", 1,
     u"", u"", u"", u"", u"", u"", u"", u"", kSparklineProps, kSparklineEvents, kSparklineColors},
};

// The names of a parameter list ("byval a as int32, byref b as ustring"
// gives "a, b").
std::u16string ParamNames(std::u16string_view params) {
  // Grows one name per comma-separated parameter and stays empty for an empty list, since the loop
  // is then never entered. An event without handler parameters therefore expects a call without
  // arguments.
  std::u16string out;
  size_t at = 0;
  while (at < params.size()) {
    // Splitting at each comma suits these lists because no type in the tables contains one. The
    // last parameter has no comma after it, so the end of the text is used instead.
    size_t end = params.find(u',', at);
    if (end == std::u16string_view::npos) end = params.size();
    std::u16string_view p = params.substr(at, end - at);
    while (!p.empty() && p.front() == u' ') p.remove_prefix(1);
    // The first blank ends the passing mode, byval or byref, and the name starts after it. A
    // parameter consisting of a single word is taken as the name itself.
    const size_t blank = p.find(u' ');
    std::u16string_view name = blank == std::u16string_view::npos ? p : p.substr(blank + 1);
    // Cuts at the blank before "as", so the type is dropped however many words it has: "row as
    // integer" leaves "row". If there is no further blank, find returns npos and substr keeps the
    // whole rest.
    name = name.substr(0, name.find(u' '));
    if (!out.empty()) out += u", ";
    out += name;
    // Steps over the comma alone; the blank after it is stripped at the start of the next round.
    // After the last parameter this lands beyond the end of the text and the loop stops.
    at = end + 1;
  }
  return out;
}

// Both texts are wrapped in the separator before the search, so whole names match and parts of
// names do not. In "idxOld, idxNew" the name idx is not found, because the search is for ", idx, "
// with its closing comma. The comparison is case-sensitive, which keeps Text and text apart.
bool ListsName(std::u16string_view names, std::u16string_view name) {
  return (u", " + std::u16string(names) + u", ").find(u", " + std::u16string(name) + u", ") != std::u16string::npos;
}

// Failure messages and trace labels are narrow strings, so the UTF-16 texts of the tables are
// converted to UTF-8 for them. The comparisons themselves work on the UTF-16 texts.
std::string Text(std::u16string_view s) { return vx::U8(s); }

// Walks the tables and the catalogue side by side. Counts are asserted and values merely expected:
// a count that differs would make the indexing that follows unsound, so it ends the whole test at
// once, while a wrong value is noted and the walk goes on. One run can thus list many differences,
// but none from beyond the first differing count.
TEST(CatalogTable, EveryControlMatchesItsDescription) {
  // Comes before the loop so that no index is asked for that just one side has. Adding a control
  // to the catalogue needs a row in kControls at the same position, or the test stops here.
  ASSERT_EQ(ControlDefCount(), static_cast<int32_t>(std::size(kControls)));
  for (size_t i = 0; i < std::size(kControls); ++i) {
    const ControlRow& row = kControls[i];
    // Looks the control up by position, not by name. If two controls were exchanged, both would
    // report differences in almost every field, beginning with the display name, which is the
    // quickest sign of a changed order.
    const ControlDef* def = ControlDefAt(static_cast<int32_t>(i));
    ASSERT_NE(def, nullptr);
    // The label is attached to each failure until the end of this round, so a message about a bare
    // width or flag still says which control it concerns. The property, event and colour loops add
    // a second label inside it, giving for example Slider and then Mode.
    SCOPED_TRACE(Text(row.name));
    EXPECT_EQ(def->DisplayName, row.name);
    EXPECT_EQ(def->ToolkitType, row.toolkitType);
    EXPECT_EQ(def->Category, row.category);
    EXPECT_EQ(def->DefaultWidth, row.defaultWidth);
    EXPECT_EQ(def->DefaultHeight, row.defaultHeight);
    EXPECT_EQ(def->DefaultEvent, row.defaultEvent);
    EXPECT_EQ(def->ContainerKind, row.containerKind);
    EXPECT_EQ(def->FixedProperty, row.fixedProperty);
    // The catalogue stores the type as a value and the table as a word, so the value is turned
    // into its name first. A control without a creation-fixed property has an empty type here, and
    // the conversion has to give an empty name for it.
    EXPECT_EQ(PropTypeName(def->FixedPropertyType), row.fixedType);
    EXPECT_EQ(def->FixedPropertyValues, row.fixedValues);
    // The default is kept as an entry name, such as Code128, not as a constant or an index. For a
    // bool property like Multiline it is the word true or false and the values column is empty.
    EXPECT_EQ(def->FixedPropertyDefault, row.fixedDefault);
    EXPECT_EQ(def->ShownOnForm, row.shownOnForm);
    EXPECT_EQ(def->ColorRecordType, row.colorRecordType);
    EXPECT_EQ(def->GetColorsApi, row.getColorsApi);
    EXPECT_EQ(def->ThemeColorsApi, row.themeColorsApi);
    // The binding type is likewise stored as a value; its row supplies the name that is compared.
    // An empty name stands for a control that has no data binding, and the same lookup serves the
    // second binding below.
    EXPECT_EQ(BindTypeRowOf(def->BindType).name, row.bindType);
    EXPECT_EQ(def->BindGetter, row.bindGetter);
    EXPECT_EQ(def->BindSetter, row.bindSetter);
    // Checked apart from the getter, because both describe the direction: the rows with a 1 here
    // have an empty getter, and a catalogue entry that changed one without the other would fail on
    // just one of the two lines.
    EXPECT_EQ(def->BindOneWay, row.bindOneWay);
    // Not empty for the ComboBox, where "-1" is the text that stands for no selection. It is
    // compared as text and not as a number.
    EXPECT_EQ(def->NoValueText, row.noValueText);
    EXPECT_EQ(def->DataSourceKind, row.dataSourceKind);
    EXPECT_EQ(BindTypeRowOf(def->Bind2Type).name, row.bind2Type);
    EXPECT_EQ(def->Bind2Getter, row.bind2Getter);
    EXPECT_EQ(def->Bind2Setter, row.bind2Setter);
    EXPECT_EQ(def->Bind2Label, row.bind2Label);
    // The condition has the form property=entry, such as "Mode=Range", and the names in it come
    // from the control's own property table. The test compares the text alone and does not look
    // the names up, so a renamed property has to be followed here by hand.
    EXPECT_EQ(def->Bind2Condition, row.bind2Condition);
    EXPECT_EQ(def->AttachLayoutApi, row.attachLayoutApi);

    // Asserted before the loop, since the loop runs over the expected rows and indexes the
    // catalogue's list with the same counter. A property added at the end of the catalogue's list
    // would otherwise go unnoticed.
    ASSERT_EQ(def->Properties.size(), row.properties.size());
    for (size_t j = 0; j < row.properties.size(); ++j) {
      // Paired by position, so an inserted property shows up as a series of name differences from
      // that point on until the counts agree again. The first name reported is the place to look.
      const PropRow& want = row.properties[j];
      const PropertyDef& p = def->Properties[j];
      SCOPED_TRACE(Text(want.name));
      EXPECT_EQ(p.Name, want.name);
      EXPECT_EQ(PropTypeName(p.Type), want.type);
      EXPECT_EQ(p.Default, want.defaultValue);
      // One column serves two purposes: enum maps with equals signs and list schemas with colons.
      // The order inside the text counts, because it decides the value of an entry in the one case
      // and the argument position of an item in the other.
      EXPECT_EQ(p.EnumMap, want.values);
      EXPECT_EQ(p.SetApi, want.setApi);
      EXPECT_EQ(p.GetApi, want.getApi);
      // These two flags are independent. A hidden colour property can be live, as in the Label,
      // and a listed property can be kept from the design surface, as with the ProgressBar's Mode.
      EXPECT_EQ(p.ApplyOnSurface, want.live);
      EXPECT_EQ(p.InInspector, want.listed);
      // Key and kind go together: rows without a key have kind 0. The key is a name from the shape
      // settings and often differs from the property's own, as with FocusCurvature and
      // CornerRadius.
      EXPECT_EQ(p.ShapeKey, want.shapeKey);
      EXPECT_EQ(p.ShapeKind, want.shapeKind);
    }

    // The events follow the same pattern of an asserted count and pairing by index. This check
    // also runs for components without properties, such as PopupMenu, whose property loop has just
    // passed over nothing.
    ASSERT_EQ(def->Events.size(), row.events.size());
    for (size_t j = 0; j < row.events.size(); ++j) {
      const EventRow& want = row.events[j];
      const EventDef& e = def->Events[j];
      SCOPED_TRACE(Text(want.name));
      EXPECT_EQ(e.Name, want.name);
      EXPECT_EQ(e.SetterApi, want.setterApi);
      EXPECT_EQ(e.CallbackType, want.callbackType);
      // Compared as a whole, with the passing modes and types. This is where a byval that became a
      // byref is noticed, since the argument check further down works with the names alone.
      EXPECT_EQ(e.HandlerParams, want.handlerParams);
      EXPECT_EQ(e.ResultType, want.resultType);
      EXPECT_EQ(e.ResultVar, want.resultVar);
      EXPECT_EQ(e.ResultDefault, want.resultDefault);
      // Empty when the callback gets the widget as its first parameter. Where it is filled, it is
      // an expression on the record parameter, and the check of the first parameter below is
      // skipped for that event.
      EXPECT_EQ(e.WidgetExpr, want.widgetExpr);
      EXPECT_EQ(e.DefaultCall, want.defaultCall);
      // The generated callback passes the handler its own parameters, the
      // result variable included, unless the description says otherwise.
      EXPECT_EQ(e.CallArgs, want.callArgs.empty() ? ParamNames(want.handlerParams) : std::u16string(want.callArgs));
      // A written signature is final: it is compared exactly and the rules below are not applied.
      // That also protects the ColorPicker's Paint, whose argument is a cast with a comma inside,
      // from being split as if it were two arguments.
      if (!want.signature.empty()) {
        EXPECT_EQ(e.Signature, want.signature);
        continue;
      }
      // Every argument is a parameter of the callback or the result
      // variable, and the widget comes from the first parameter unless the
      // event says where it is.
      if (e.Signature.empty()) {
        // Reported as a failure without ending the test, and the event is then left, because the
        // checks that follow would only repeat the same problem in a less clear form.
        ADD_FAILURE() << "no callback parameters";
        continue;
      }
      // The helper that derived the handler's names is used on the callback's parameters too, so
      // both lists have the same form, with a comma and a blank between names, and can be searched
      // with ListsName.
      const std::u16string names = ParamNames(e.Signature);
      // Goes through the arguments one at a time. For "idx, Text" with the result variable Text
      // and a callback having hToolbar and idx, the first argument is found among the parameters
      // and the second is accepted as the result. An empty argument text skips the loop.
      for (size_t at = 0; at < e.CallArgs.size();) {
        size_t end = e.CallArgs.find(u", ", at);
        if (end == std::u16string::npos) end = e.CallArgs.size();
        const std::u16string arg = e.CallArgs.substr(at, end - at);
        // An argument that is neither would be a name the generated callback does not know. The
        // message gives the argument and the full parameter list, which is enough to see whether
        // the name is misspelt or absent.
        EXPECT_TRUE(ListsName(names, arg) || arg == e.ResultVar) << Text(arg) << " in " << Text(e.Signature);
        // The separator is two characters long, so the next argument starts two places on. After
        // the last argument this passes the end and the loop condition fails.
        at = end + 2;
      }
      if (e.WidgetExpr.empty()) {
        // If the callback has just one parameter, find returns npos and the whole signature is
        // taken, so "byval hTimer as VX_WIDGET ptr" would be accepted as it stands.
        const std::u16string first = e.Signature.substr(0, e.Signature.find(u','));
        // Both ends are tested but not the name between them: any name starting with h will do.
        // The type test is what rejects a menu pointer or a record pointer in the first place,
        // since their names may start with h as well.
        EXPECT_TRUE(first.starts_with(u"byval h") && first.ends_with(u" as VX_WIDGET ptr")) << Text(e.Signature);
      }
      if (!e.ResultVar.empty()) {
        // The result variable is returned by the callback and handed to the handler by reference,
        // so the callback has to have it as a variable of its own. A parameter of the same name
        // would collide with it.
        EXPECT_FALSE(ListsName(names, e.ResultVar)) << Text(e.Signature);
      }
    }

    // Controls without a colour record come here with zero on both sides and pass without a
    // comparison. As with the other two lists, a difference in the count ends the test before a
    // slot is read out of range.
    ASSERT_EQ(def->ColorSlots.size(), row.colors.size());
    for (size_t j = 0; j < row.colors.size(); ++j) {
      const ColorRow& want = row.colors[j];
      const ColorSlotDef& s = def->ColorSlots[j];
      SCOPED_TRACE(Text(want.property));
      EXPECT_EQ(s.Property, want.property);
      // Role, state and part are checked separately from the property name, so a slot that keeps
      // its name but moves to another state is reported. For slots outside the scheme the three
      // expectations are empty texts, and a role given to such a slot in the catalogue counts as a
      // difference.
      EXPECT_EQ(s.Role, want.role);
      EXPECT_EQ(s.State, want.state);
      EXPECT_EQ(s.Part, want.part);
      // Compared as a number against 0 or 1. The flag is stated for each slot on its own, because
      // neither the role nor a word like Fore in the name settles it throughout the tables.
      EXPECT_EQ(s.Foreground, want.foreground);
    }
  }
}

}  // namespace catalog_table_test
