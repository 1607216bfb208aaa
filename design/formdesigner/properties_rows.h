// The inspector's rows: one caption and one editor (text box, combo box,
// check box or "..." button) per key, laid out in the Properties or the
// Events scroll panel, and the callbacks through which an editor hands its
// text to CommitRow (Enter or focus loss in a text box, a combo or check
// change), takes it back (Escape in a text box) or opens a dialog (the "..."
// button, an event row's Open code button). Every callback finds its
// palettes through the widget's ancestors and does nothing without them. UI
// thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VX_WIDGET;
struct VXTEXTBOX_MESSAGEINFO;

namespace vx {

struct FormPalettes;

// Appends a row; `choices` (comma-separated, empty pieces kept) fill a combo.
void AddInspectorRow(FormPalettes& palettes, std::u16string_view key, std::u16string_view caption, int32_t kind,
                     std::u16string_view choices);
// A text row keyed "E:" + event with an Open code button.
void AddEventRow(FormPalettes& palettes, std::u16string_view event);
// Section 0 the property rows, 1 the event rows.
void LayoutInspectorRows(FormPalettes& palettes, VX_WIDGET* scrollPanel, int32_t section);
// Destroys every row's widgets and empties the rows.
void DestroyInspectorRows(FormPalettes& palettes);
// Empties the rows without touching their widgets (which went with their panel).
void ReleaseInspectorRows(FormPalettes& palettes);
// The row whose editor (or tool) is the widget; -1 when none is.
int32_t RowOfEditor(const FormPalettes& palettes, VX_WIDGET* editor);
int32_t RowOfTool(const FormPalettes& palettes, VX_WIDGET* tool);
int32_t RowOfKey(const FormPalettes& palettes, std::u16string_view key);

// Enter commits the row; in an event row that binds nothing and is empty it
// asks for the handler instead, as the row's Open code button does.
void OnRowTextEnter(VX_WIDGET* box);
void OnRowTextFocus(VX_WIDGET* box, bool gotFocus);
// Escape in a text row shows the row's value again instead of what was
// typed; a double click in an empty event row asks for its handler.
bool OnRowTextMessage(VXTEXTBOX_MESSAGEINFO* info);
void OnRowComboChange(VX_WIDGET* combo, int32_t oldIndex, int32_t newIndex);
void OnRowCheckChange(VX_WIDGET* box, bool checked);
void OnRowButtonClick(VX_WIDGET* button, int32_t id);
void OnOpenCodeClick(VX_WIDGET* toolbar, int32_t index, int32_t id);

}  // namespace vx
