// What the form designer's self-tests share beside the designer-test frame:
// clicks and key chords as a user makes them, the inspector's rows by key,
// typing into a field of the items editor, and a form's controls by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mainwin/main_window.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/selftest.h"

struct VX_HOST;
struct VX_WIDGET;
struct DesignSurface;

namespace vx {
struct InspectorRow;
struct ItemsEditor;
struct EditBuffer;
}  // namespace vx

namespace vx::selftest {

inline constexpr uint16_t kPrimary = 0x00C0;
inline constexpr uint16_t kShift = 0x0003;

// Clicks the widget's centre as a user does, then pumps 30 ms.
void Click(VX_HOST* host, VX_WIDGET* widget);
// The key down, then (while the host is open) the key up and a 30 ms pump.
void Chord(VX_HOST* host, uint32_t key, uint16_t mod, uint32_t scancode);
// The main window's host (none without a window).
VX_HOST* MainHost(MainWindow& window);
// The host of a dialog form.
VX_HOST* FormHost(VX_FORM* form);
// The last inspector row of that key, or none.
InspectorRow* InspectorRowByKey(MainWindow& window, std::u16string_view key);
// The editor widget of an items editor's field, or none.
VX_WIDGET* ItemsFieldEditor(ItemsEditor& editor, std::u16string_view field);
// The open buffer of a path and its design surface (both none when missing).
EditBuffer* FormBufferOf(MainWindow& window, const std::string& path, DesignSurface** surface);
// The index of a form control by name (letter case ignored), -1 for none.
int32_t ControlIndex(DesignSurface* surface, std::u16string_view name);
// The active buffer (into `buffer` when given) and its design surface, or none.
DesignSurface* ActiveSurface(MainWindow& window, EditBuffer** buffer);
// "<name><scale in hundredths>" below the files folder, emptied for New GUI
// Project to make; the check `label` counts whether it did. Pumps 100 ms.
// The folder.
std::string NewGuiProjectForTest(DesignerTest& t, std::string_view name, std::string_view label);
// A property of a control ("" when it is not set or the control is missing).
std::u16string ControlProp(DesignSurface* surface, std::u16string_view name, std::u16string_view prop);

}  // namespace vx::selftest
