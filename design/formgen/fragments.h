// The fragment generators of the form code generator: each turns one part of
// a form document into vexa source text and appends it to an output text (or
// returns a piece of a line). GenerateFormDesign (formgen.h) calls them in
// the order of the generated file; the design surface calls the layout
// functions and the glyph expressions so that its preview and the generated
// program agree.
//
// Every generator here runs only on a form that the form checker passed
// (CheckFormNames, design/formcheck, and the rest of the checker): they
// report nothing and write names and values as they stand. Lines end with a
// single LF; statements are indented by four blanks. UI thread only (or the
// command-line form run): the glyph code table and the text collection below
// are process-wide and unguarded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vxControls/vxFormUtils/vxFormUtils.h"

// vxControls/vxCatalog/vxCatalogData.h
enum PropType : uint8_t;
enum BindValueType : uint8_t;
// vxControls/vxCatalog/vxCatalog.h
enum ContainerType : uint8_t;

struct ControlDef;
struct EventDef;

namespace vx {

struct FormControl;
struct FormDoc;

// ---- Literals and expressions --------------------------------------------------

// The vexa string literal of a text: quotes doubled, control characters and
// code 127 as chr( ) calls that close and reopen the literal.
std::u16string QuoteText(std::u16string_view text);
// The quoted text, or a vxForms_Tr call under the key module_name "." key
// when the form is translated and the text is not blank; collected while the
// collection is on.
std::u16string TranslatedText(const FormDoc& form, std::u16string_view key, std::u16string_view text);
// The expression of a property value of the given type (PROP_BOOL,
// PROP_ENUM, PROP_GLYPH ...); the enum map gives the constants of an enum.
std::u16string ValueExpression(std::u16string_view value, PropType type, std::u16string_view enumMap);
// "GLYPH_LARGE" when the control's GlyphFont is exactly that, else "GLYPH".
std::u16string GlyphFontRole(const FormControl& control);
// The point size when GlyphFont is all decimal digits, else 0.
int32_t GlyphFontSize(const FormControl& control);
// "( " text " )", or "( )" for an empty text.
std::u16string ParenArgs(std::u16string_view text);

// One row of the application's glyph table: a glyph spec ("Font:E710") and
// the code the glyph has in the application's own glyph font.
struct GlyphCodeEntry {
  std::u16string name;
  std::u16string code;
  int32_t number = 0;
};
// Replaces the table (an empty list empties it). Callers set it around one
// generation and empty it afterwards.
void SetGlyphCodeTable(const std::vector<GlyphCodeEntry>& table);

// The translatable-text collection: while on, TranslatedText appends
// (full key, text) for every translation call it writes.
using TextPairs = std::vector<std::pair<std::u16string, std::u16string>>;
void SetTextCollection(bool on);
// Takes the collected pairs and empties the list.
TextPairs TakeCollectedTexts();

// ---- Sizes, containers and property order --------------------------------------

struct ControlSizes {
  std::vector<int32_t> widths;
  std::vector<int32_t> heights;
};

// Who sits where on a form, read once per generation so that no control's
// code walks the whole form: the controls by name, each container's
// children (by its lower-cased name, "" for the form) in document order,
// and the tab positions when some control sets a tab index.
struct FormTree {
  explicit FormTree(const FormDoc& form);
  const FormDoc& form;
  FormNameIndex names;
  std::unordered_map<std::u16string, std::vector<int32_t>> children;
  bool anyTabIndex = false;
  std::vector<int32_t> tabOrder;
  // The direct children of the named container (-1: any page).
  const std::vector<int32_t>& ChildrenOf(std::u16string_view name) const;
  bool HasChildren(std::u16string_view name, int32_t page) const;
};

// Every control's w and h, docked controls fitted into their containers at
// the form's design size (containers in document order).
void ComputeControlSizes(const FormDoc& form, ControlSizes& sizes);
void ComputeControlSizes(const FormDoc& form, const FormTree& tree, ControlSizes& sizes);
// One step of ComputeControlSizes: fits the docked children of the container
// (-1: the form) at the size `sizes` holds for it now, on each of its pages.
void FitContainerChildren(const FormDoc& form, const FormTree& tree, ControlSizes& sizes, int32_t container);
// Fits the direct children of one container (-1: the form) on one page
// (-1: all pages).
void ComputeDockedSizes(const FormDoc& form, ControlSizes& sizes, int32_t container, int32_t page);
// Some control's parent is the name (case ignored), on the page when page >= 0.
bool HasChildControls(const FormDoc& form, std::u16string_view name, int32_t page);
// The widget under which a container's children are created.
std::u16string ContainerHandleExpression(std::u16string_view name, ContainerType containerKind, int32_t page);
// The control's TabHeight property as a number; 30 when absent.
int32_t TabHeightOf(const FormControl& control);
// Positions in the control's props in the order they are applied: Enabled,
// Visible, the catalogue's properties in catalogue order, then the rest.
std::vector<int32_t> PropertyApplyOrder(const FormControl& control, const ControlDef* def);
int32_t ToolbarButtonKindCode(std::u16string_view kind);
int32_t IconPanelItemKindCode(std::u16string_view kind);

// ---- Event thunks --------------------------------------------------------------

// Some menu bar or popup menu item has a key.
bool FormHasMenuKeys(const FormDoc& form);
// Item `item` of a menu bar or popup menu has a key that reaches code: the
// entry's handler, or the menu's own item event when that is bound. Only
// such keys go into the key map, which takes a key from the focused control:
// an entry without code would leave the key doing nothing at all (the
// menu template's Copy and Paste would take Ctrl+C and Ctrl+V from every
// text box).
bool MenuKeyReachesCode(const FormControl& menu, size_t item);
// An item of the control has a handler and the event is its items' event
// (for a toolbar or an icon panel: Click, SelChange for its toggle items,
// DropDown for a toolbar's drop-down items).
bool ItemsHandleEvent(const FormControl& control, std::u16string_view event);
// The event's WidgetExpr, else the name of the callback's first parameter.
std::u16string EventWidgetExpression(const EventDef& event);
// The installation condition shared by the thunks and the control code.
bool ControlEventHasThunk(const FormDoc& form, const FormControl& control, const EventDef& event);
// The lines of Build that install the form-event thunks.
void GenerateFormEventHookups(const FormDoc& form, std::u16string& out);
// Every thunk of the form: control events, the key thunk, form events.
void GenerateEventThunks(const FormDoc& form, std::u16string& out);
// The name of the thunk of a control's event, as written in the document
// and the catalogue.
std::u16string ControlThunkName(std::u16string_view control, std::u16string_view event);
// The names of every thunk GenerateEventThunks writes for the form.
void AppendThunkNames(const FormDoc& form, std::vector<std::u16string>& out);
// 1000 plus the item counts of the controls before `control` plus `item`.
int32_t CommandId(const FormDoc& form, int32_t control, int32_t item);

// ---- Items, theme recipes and controls -----------------------------------------

// The item lines of control `index` by its items kind (menus, bars, lists,
// columns); nothing for kinds without item code.
void GenerateItemsCode(const FormDoc& form, int32_t index, std::u16string& out);
// The lines that give the control its colour style and colours.
void GenerateThemeRecipeCode(const FormControl& control, const ControlDef* def, std::u16string& out);
// Every line of Build that brings control `index` to life.
void GenerateControlCode(const FormDoc& form, const FormTree& tree, int32_t index, const ControlSizes& sizes,
                         std::u16string& out);

// ---- List binding ----------------------------------------------------------------

// The block that empties a list-bound control and fills it from the array
// expression.
void GenerateListFillCode(const FormControl& control, std::u16string_view arrayExpr, std::u16string& out);
// A list-bound "items" control that keeps a parallel list of item values.
bool HasValueList(const FormControl& control);
bool FormUsesListBinding(const FormDoc& form);
// A live grid's data-source record and, for a source that is a call, the
// array it shows live in the form's storage, so that the grid's pointers
// stay valid after the fill returns.
bool IsLiveGrid(const FormControl& control);
bool LiveGridKeepsRows(const FormControl& control);

// ---- Data binding ----------------------------------------------------------------

// The binding library's word for the type: "Text", "Bool", "Int", "Float",
// "Date", "Time", "DateTime", or "" for BIND_NONE.
std::u16string BindTypeName(BindValueType type);
// The getter's call on the control, converted to the field's type where the
// toolkit's value is another.
std::u16string BindGetterExpression(BindValueType type, std::u16string_view getter, std::u16string_view name);
std::u16string BindRuleExpression(const FormControl& control, const ControlDef* def);
void GenerateValidationErrorCode(const FormDoc& form, std::u16string& out, std::u16string_view loading);
int32_t FindDateTimePartner(const FormDoc& form, int32_t index);
// The date control's value and the time control's, "date, time", of a
// control and its FindDateTimePartner, in the order vxBind_Put and
// vxBind_Differs take them.
std::u16string DateTimePairValues(const FormDoc& form, int32_t index, int32_t partner);
// The form's data_type is set and something binds records.
bool FormBindsRecords(const FormDoc& form);
void GenerateLoadSaveCode(const FormDoc& form, std::u16string& out);

// ---- Record navigation -----------------------------------------------------------

void EmitListSelection(const FormDoc& form, std::u16string_view index, std::u16string& out,
                       std::u16string_view indent);
void GenerateNavigatorCode(const FormDoc& form, std::u16string& out);

}  // namespace vx
