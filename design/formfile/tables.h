// The small fixed tables and tests about control types that the form code
// generator, the form file writer, the form checker, the design surface and
// the items editor share: which catalogue entry a type name means (the
// shared "Custom" entry included), which kind of items a control holds, the
// form events and their handler parameters, the toolkit modules that handler
// parameter types need, the routines that fill list controls, the DataGrid,
// mask and badge constants, and the data-binding tests.
//
// Every comparison of type names, kinds and keywords is exact and
// case-sensitive unless a function says otherwise. UI thread only (or the
// command-line form run).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxCatalog/vxCatalog.h"

struct VX_WIDGET;

namespace vx {

struct FormControl;
struct FormDoc;

// ---- Control types -------------------------------------------------------------

// The catalogue entry of a type name; for "Custom" the shared entry that
// stands for every user control (120 by 60, no properties, events, colours
// or bindings). References stay valid until the program ends.
const ControlDef* LookupControlType(std::u16string_view type);
// True for the components without a widget on the form (Timer, PopupMenu,
// Toaster); false for "Custom" and unknown names.
bool IsComponentType(std::u16string_view type);
// The create routine of the Custom entry: a centred Label stands in for the
// user's control on the design surface.
VX_WIDGET* CreateCustomPlaceholder(VX_WIDGET* parent, int32_t id, std::u16string_view fixedValue);
// The centred Label that stands for a component on the design surface.
VX_WIDGET* CreateComponentLabel(VX_WIDGET* parent, int32_t id);

// ---- Items ---------------------------------------------------------------------

// Kinds of item list; the value selects the items editor and the item code.
enum ItemsKind : int32_t {
  ITEMS_NONE = 0,
  ITEMS_MENUBAR = 1,
  ITEMS_TOOLBAR = 2,
  ITEMS_STATUSBAR = 3,
  ITEMS_ROWS = 4,       // ListTree, ReportViewer
  ITEMS_LIST = 5,       // ComboBox and the other plain lists
  ITEMS_PAGES = 6,      // TabControl
  ITEMS_ICONPANEL = 7,
  ITEMS_POPUPMENU = 8,
  ITEMS_TABBAR = 9,
  ITEMS_GRID = 10,      // DataGrid
};

int32_t ItemsKindOf(std::u16string_view type);
// Menu bars and popup menus.
bool IsMenuItemsKind(int32_t kind);
// Outside a translated form a menu entry's command id is its place and the
// file keeps no id, so every menu entry's id goes back to unset (-1): an id
// an editor carried along never pins an entry to a place it has left. A
// translated form keeps its ids, which key the entries' texts.
void UnsetUntranslatedMenuIds(FormDoc& doc);
// The event through which a kind's items report a choice: "Command" for
// menus, "Click" for toolbars, status bars and icon panels, else "".
std::u16string DefaultItemEvent(int32_t kind);
// "byval clicks as int32" for status-bar panels, else "".
std::u16string ItemHandlerParams(int32_t kind);
// The routine that adds one item to a list control, and the one that empties it.
std::u16string ListAddItemApi(std::u16string_view type);
std::u16string ListClearApi(std::u16string_view type);
// Items of CheckedList, CheckedComboBox and TokenBox carry a text value;
// items of AutoComplete an integer one.
bool ItemsTakeTextValue(std::u16string_view type);
bool ItemsTakeIntValue(std::u16string_view type);

// ---- Form events and handler parameter types -----------------------------------

int32_t FormEventCount();
// "Load", "Close", "Resize", "KeyDown", "Paint", "Destroy", "ThemeChanged",
// "MouseMove", "ValidationError"; "" outside 0 to 8.
std::u16string FormEventName(int32_t index);
bool IsFormEvent(std::u16string_view name);
// The handler's parameter list; "" for events without parameters and for
// names that are not form events.
std::u16string FormEventParams(std::u16string_view name);

// A parameter list that mentions the token of a row (a blank before it)
// needs the row's toolkit module imported. Rows 0 to 7; "" outside.
int32_t ParamTypeCount();
std::u16string ParamTypeToken(int32_t row);
std::u16string ParamTypeModule(int32_t row);

// ---- DataGrid, masks and badges ------------------------------------------------

// "", "text", "number", "check", "combo", "date", "button", "link", "progress".
bool IsGridColumnKind(std::u16string_view kind);
// "Float", "Bool", "Date" or "Text" (the value type of a column kind).
std::u16string ColumnValueType(std::u16string_view kind);
// "VXDG_COL_..."; VXDG_COL_TEXT for any kind it does not know.
std::u16string GridColumnConstant(std::u16string_view kind);
// The constants of a column's align, summary and mask kind; "" marks a text
// that is not one of them.
std::u16string GridAlignConstant(std::u16string_view align);
std::u16string SummaryConstant(std::u16string_view summary);
std::u16string MaskKindConstant(std::u16string_view maskKind);
// Letter case ignored: "topleft" 1, "bottomright" 2, "bottomleft" 3, else 0.
int32_t BadgeCornerOf(std::u16string_view corner);
std::u16string BadgeCornerConstant(std::u16string_view corner);
// The overlap text, lower-cased, is "circle".
bool IsCircleOverlap(std::u16string_view overlap);
// Decimal digits, after at most one leading "-" that is followed by more.
bool IsIntegerText(std::u16string_view text);
// "x, y" with blanks allowed around each part; "" gives 0, 0. False and
// 0, 0 for anything else.
bool ParseIntPair(std::u16string_view text, int32_t* x, int32_t* y);

// ---- Vocabularies ----------------------------------------------------------------
// The names a value of the form file may take, in the order a message that
// refuses another one lists them and the .vxform reference shows them.

// " (a b c)", or " (a b c, or <orElse>)" where an empty value is allowed
// too ("none", "none for normal"); " (none)" for no names.
std::u16string ValidNames(const std::vector<std::u16string>& names, std::u16string_view orElse = {});
// "CenterScreen", "CenterOwner" (empty: the window keeps its place).
std::vector<std::u16string> StartPositionNames();
// "Maximized", "Minimized" (empty: normal).
std::vector<std::u16string> WindowStateNames();
// The form events, in FormEventName order.
std::vector<std::u16string> FormEventNames();
// The control types a form names: the catalogue's, then "Custom".
std::vector<std::u16string> ControlTypeNames();
// What a control of the entry takes: its creation-fixed property, Enabled,
// Visible and the catalogue's properties; its events; its colours.
std::vector<std::u16string> PropertyNamesOf(const ControlDef& control);
std::vector<std::u16string> EventNamesOf(const ControlDef& control);
std::vector<std::u16string> ColorNamesOf(const ControlDef& control);
// The item kinds of toolbars and icon panels (empty: a command, a toggle).
std::vector<std::u16string> ToolbarItemKinds();
std::vector<std::u16string> IconPanelItemKinds();
bool IsToolbarItemKind(std::u16string_view kind);
bool IsIconPanelItemKind(std::u16string_view kind);
// A DataGrid column's kinds, aligns, summaries and mask kinds (empty: the
// default of each, which the lists leave out).
std::vector<std::u16string> GridColumnKinds();
std::vector<std::u16string> GridAlignNames();
std::vector<std::u16string> SummaryNames();
std::vector<std::u16string> MaskKindNames();
// The words of an anchor ("left top right bottom", or "none") and the dock
// names ("none" first).
std::vector<std::u16string> AnchorWords();
std::vector<std::u16string> DockNames();

// ---- Data binding tests --------------------------------------------------------

// The DataSourceKind of the control's type; "" when the type is unknown.
std::u16string DataSourceKindOf(const FormControl& control);
// items_field or items_source is set.
bool HasItemsBinding(const FormControl& control);
// What the control's list binding lacks, or "".
std::u16string ItemsBindingProblem(const FormControl& control);
// A rows, items, grid or report control whose list binding is complete.
bool IsListBound(const FormControl& control);
// A bound-list ComboBox whose selected item's value is bound to a field.
bool IsLookupCombo(const FormControl& control);
bool IsRecordNavigator(const FormControl& control);
// The first record navigator with an items_source on a form with a
// data_type, or -1.
int32_t FindRecordNavigator(const FormDoc& form);
// The list-bound control the record navigator follows (names compared
// without regard to case), or -1.
int32_t FindFollowedList(const FormDoc& form);
// The record navigator's "Navigate", or the selection event of the list it
// follows ("CurrentCellChanged" for a grid, else "SelChange").
bool IsNavigationEvent(const FormDoc& form, const FormControl& control, std::u16string_view event);
// Whether the second binding of the control's type is offered.
bool SecondBindingApplies(const FormControl& control);
// Whether a validation rule ("Required", "Minimum", "Maximum", "MaxLength",
// "Format") suits the binding of a control type; false for null.
bool BindRuleApplies(const ControlDef* control, std::u16string_view rule);
// The rules the control sets, in that order, separated by one blank.
std::u16string BindRulesOf(const FormControl& control);

}  // namespace vx
