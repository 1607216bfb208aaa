/*
 * Small wrappers that let the designer self-tests act on the main window and its dialogs and look
 * things up by name or key. Input goes through ClickCentre and PressKey, so it pumps events before
 * returning. The lookups change nothing in the window and answer null, -1 or an empty string for
 * what is missing, so a test can turn an absence into a failed check.
 */
#include "tests/selftest/designer_input.h"

#include "base/text.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_files.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx::selftest {

void Click(VX_HOST* host, VX_WIDGET* widget) { ClickCentre(host, widget, {30}); }

void Chord(VX_HOST* host, uint32_t key, uint16_t mod, uint32_t scancode) { PressKey(host, key, mod, scancode); }

VX_HOST* MainHost(MainWindow& w) { return w.MainForm ? vxForm_Host(w.MainForm) : nullptr; }

VX_HOST* FormHost(VX_FORM* form) { return form ? vxForm_Host(form) : nullptr; }

// The loop runs on after a match, so with duplicate keys the later row wins; ItemsFieldEditor
// below stops at its first match instead.
InspectorRow* InspectorRowByKey(MainWindow& w, std::u16string_view key) {
  InspectorRow* found = nullptr;
  for (InspectorRow& row : w.FormPalettes.Rows)
    if (row.Key == key) found = &row;
  return found;
}

VX_WIDGET* ItemsFieldEditor(ItemsEditor& editor, std::u16string_view field) {
  for (ItemFieldRow& row : editor.rows)
    if (row.key == field) return row.editor;
  return nullptr;
}

// A given `surface` is written in both outcomes, so a caller's old pointer does not survive a
// missing buffer.
EditBuffer* FormBufferOf(MainWindow& w, const std::string& path, DesignSurface** surface) {
  EditBuffer* b = FindOpenBuffer(w, U16(path));
  if (surface) *surface = b ? b->FormDesigner : nullptr;
  return b;
}

int32_t ControlIndex(DesignSurface* s, std::u16string_view name) { return s ? FindFormControl(s->Form, name) : -1; }

DesignSurface* ActiveSurface(MainWindow& w, EditBuffer** buffer) {
  EditBuffer* b = GetActiveBuffer(w);
  if (buffer) *buffer = b;
  return b ? b->FormDesigner : nullptr;
}

// The path comes back even when the project could not be made; the failure shows in the counted
// check alone.
std::string NewGuiProjectForTest(DesignerTest& t, std::string_view name, std::string_view label) {
  const std::string folder = JoinPath(MakeTestFilesDir(), TestFolderName(name, t.scale));
  (void)RemoveTree(folder);
  t.Check(NewGuiProject(t.W(), U16(folder)), label);
  PumpEventsFor(t.Host(), 100);
  return folder;
}

std::u16string ControlProp(DesignSurface* s, std::u16string_view name, std::u16string_view prop) {
  const int32_t at = ControlIndex(s, name);
  if (at < 0) return u"";
  return ValueList_Get(s->Form.controls[static_cast<size_t>(at)].props, prop, u"");
}

}  // namespace vx::selftest
