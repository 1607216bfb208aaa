// The property inspector: the rows the Properties palette shows for the
// surface's selection (the form's rows when nothing is selected), the values
// they show, and the commit that hands a changed editor to
// ApplyInspectorEdit. Which rows and values come from properties_model.h;
// this part makes and fills the widgets. `Filling` is set while the rows are
// built, refreshed or restored, so the editors' own callbacks do nothing
// while the program writes into them. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VX_WIDGET;

namespace vx {

struct FormPalettes;
struct InspectorRow;
struct InspectorRowPlan;

// Destroys the rows and builds those of the current selection.
void RebuildInspector(FormPalettes& palettes);
// Appends the row a description asks for, with its decoration.
void AddRowFromPlan(FormPalettes& palettes, const InspectorRowPlan& plan);
// The value text of a key for the current selection.
std::u16string InspectorKeyValue(FormPalettes& palettes, std::u16string_view key);
// Shows the current values in the rows, and keeps the toolbox and the
// object tree in step with the surface.
void RefreshInspector(FormPalettes& palettes);
// Applies the row's editor text when it differs from the row's Value; a
// refusal is reported through OnMessage and the old value shown again.
void CommitRow(FormPalettes& palettes, int32_t index);
// Puts the row's Value back into its text box, dropping what was typed (so
// that leaving the box afterwards applies nothing); false when the box
// already showed it.
bool RevertRow(FormPalettes& palettes, int32_t index);
// Commits the text row that holds the keyboard, as leaving it would: a
// command (Save, a build, a close) then works on the value typed.
void CommitTypedRow(FormPalettes& palettes);
// Commits what is typed in the row holding the keyboard to the controls
// named (the form for none), the selection the row was typed for, and
// leaves the surface's selection as it is; drops the typing when one of
// those controls is gone.
void CommitTypedRowFor(FormPalettes& palettes, std::vector<std::u16string> names);
InspectorRow* InspectorRowAt(FormPalettes& palettes, int32_t index);
// The Edit menu's keys pressed with the focus on `focus` act on the form:
// true for any widget of the palettes, docked or floating, except a
// property box, which keeps the clipboard keys and Select All (`undo`
// false) for its text, and Undo and Redo (`undo` true) while it holds
// typing, which it takes back first.
bool FormPalettesPassEditKey(const FormPalettes& palettes, const VX_WIDGET* focus, bool undo);

}  // namespace vx
