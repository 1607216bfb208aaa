// The keyboard shortcuts self-test: the Keyboard Shortcuts dialog's rows and
// cells, its filter, Assign Shortcut capturing a chord, OK in both dialogs,
// and the new chord working in the main window and written to
// keybindings.toml.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include "base/text.h"
#include "keysdlg/keys_dialog.h"
#include "mainwin/keys.h"
#include "platform/fs.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxToggle/vxToggle.h"

namespace vx::selftest {
namespace {

constexpr uint32_t kKeyF12 = 0x40000045, kScanF12 = 69;
constexpr uint16_t kModPrimaryAltShift = 0x3C3;

int32_t BindingIndexOf(const KeyBindings& bindings, int64_t id) {
  for (size_t i = 0; i < bindings.bindings.size(); ++i)
    if (bindings.bindings[i].commandId == id) return static_cast<int32_t>(i);
  return -1;
}

// The last row of the list whose item data is the binding's index; -1 for none.
int64_t RowOfBinding(VX_WIDGET* list, int32_t index) {
  int64_t row = -1;
  if (!list || index < 0) return row;
  const int64_t count = vxListTree_GetCount(list);
  for (int64_t r = 0; r < count; ++r)
    if (vxListTree_GetItemData(list, r) == static_cast<uint64_t>(index)) row = r;
  return row;
}

void ClickWidget(VX_WIDGET* widget) {
  if (!widget || !widget->host) return;
  VX_HOST* host = widget->host;
  const float x = WidgetCenterX(widget), y = WidgetCenterY(widget);
  SimMouseMove(host, x, y);
  PumpEventsFor(host, 15);
  SimClick(host, x, y, 1, 1);
  PumpEventsFor(host, 30);
}

// What the steps inside the Assign Shortcut dialog's loop report to.
SelfTestCounters* gAssignCounters = nullptr;
float gAssignScale = 1.0f;
bool gAssignActed = false;

bool AssignIsOpen(MainWindow& w) {
  return w.KeysDialog && w.KeysDialog->Assign && w.KeysDialog->Assign->Running && w.KeysDialog->Assign->Form;
}

void DriveAssign(MainWindow& w) {
  SelfTestCounters& c = *gAssignCounters;
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, gAssignScale, ok, text); };
  gAssignActed = true;
  AssignShortcut* assign = w.KeysDialog->Assign;
  check(vxLabel_GetText(assign->DescriptionLabel) == u"Menu Bar" && vxLabel_GetText(assign->PrimaryLabel) == u"Primary",
        "keys: Assign Shortcut opens on Menu Bar, a Primary toggle");
  PressKey(vxForm_Host(assign->Form), kKeyF12, kModPrimaryAltShift, kScanF12);
  const int64_t s = assign->KeyList ? vxListTree_GetCurSel(assign->KeyList) : -1;
  check(assign->ShortcutText == u"Primary+Alt+Shift+F12" && vxToggle_GetChecked(assign->PrimaryToggle) &&
            vxToggle_GetChecked(assign->ShiftToggle) && s > 0 && vxListTree_GetItemText(assign->KeyList, s) == u"F12",
        "keys: the chord is captured, toggles and key list follow: " + Utf8FromUtf16(assign->ShortcutText));
  ClickWidget(assign->OkButton);
  // OK may have ended the loop and freed nothing yet: the record lives until Modify returns.
  check(assign->Result, "keys: Assign's OK accepts");
}

}  // namespace

void TestKeys(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "keys: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  auto end = [&] {
    if (w.KeysDialog) CloseKeysDialog(w, false);
    EndTestWindow(tw);
  };

  // Phase 1: the dialog.
  OpenKeysDialog(w);
  PumpEventsFor(host, 60);
  ::KeysDialog* dialog = w.KeysDialog;
  VX_WIDGET* list = dialog ? dialog->List : nullptr;
  const int64_t bindings = static_cast<int64_t>(w.Config.KeyBindings.bindings.size());
  if (!check(dialog && list && vxListTree_GetCount(list) == bindings && vxListTree_GetColumnCount(list) == 4,
             "keys: the dialog lists every command in four columns")) {
    end();
    return;
  }

  // Phase 2: the cells.
  const int32_t n = BindingIndexOf(dialog->Bindings, 61);
  const int32_t d = BindingIndexOf(dialog->Bindings, 6);
  const std::u16string none = n >= 0 ? DefaultKeysText(*dialog, size_t(n)) : u"";
  check(n >= 0 && none == u"(none)", "keys: no default reads (none): " + Utf8FromUtf16(none));
  check(d >= 0 && DefaultKeysText(*dialog, size_t(d)) ==
                        ShownShortcut(*dialog, dialog->Bindings.bindings[size_t(d)].defaultShortcut),
        "keys: a default reads as itself");
  const std::u16string user = d >= 0 ? UserKeysText(*dialog, size_t(d)) : u"";
  check(d >= 0 && dialog->Bindings.bindings[size_t(d)].userShortcut.empty() && user == u"(none)",
        "keys: no User Keys reads (none): " + Utf8FromUtf16(user));
  const int64_t rowD = RowOfBinding(list, d);
  check(vxListTree_GetCount(list) > 0 && rowD >= 0 && vxListTree_GetCellText(list, rowD, 3) == u"(none)",
        "keys: and its User Keys cell says so");
  TTF_Font* glyphs = dialog->Form ? vxForm_Font(dialog->Form, 4) : nullptr;
  check(glyphs && TTF_FontHasGlyph(glyphs, 0xF68F), "keys: the search glyph is in the glyph font");

  // Phase 3: the filter.
  ClickWidget(dialog->FilterBox);
  VX_HOST* dialogHost = dialog->Form ? vxForm_Host(dialog->Form) : nullptr;
  SimTextInput(dialogHost, u"menu bar");
  PumpEventsFor(dialogHost, 30);
  const int32_t m = BindingIndexOf(dialog->Bindings, 54);
  const int64_t r = RowOfBinding(list, m);
  const int64_t rows = vxListTree_GetCount(list);
  if (!check(rows < bindings && r >= 0, "keys: the filter narrows the list to Menu Bar: " + std::to_string(rows) + " rows")) {
    end();
    return;
  }

  // Phase 4: Assign Shortcut. Modify runs it in a modal loop of its own,
  // so its steps run from a wait posted into that loop; the loop then ends
  // with the dialog's OK (or, failing that, the wait ends it).
  vxListTree_SetCurSel(list, r);
  gAssignCounters = &c;
  gAssignScale = scale;
  gAssignActed = false;
  const uint64_t wait = PostWhenOpen(w, "keys: the Assign Shortcut dialog", AssignIsOpen, DriveAssign, 5000);
  ModifySelectedBinding(*dialog);
  PumpEventsFor(host, 60);
  CheckWaitActed(c, scale, wait);
  if (!gAssignActed) check(false, "keys: Assign Shortcut opens on Menu Bar, a Primary toggle");
  check(vxListTree_GetCellText(list, r, 3) == u"Ctrl+Alt+Shift+F12", "keys: User Keys shows it");

  // Phase 5: applying.
  ClickWidget(dialog->OkButton);
  check(dialog->Result, "keys: OK accepts");
  CloseKeysDialog(w, true);
  PumpEventsFor(host, 60);
  const bool menuBefore = w.Config.Settings.show_menu;
  PressKey(host, kKeyF12, kModPrimaryAltShift, kScanF12);
  PumpEventsFor(host, 30);
  check(w.Config.Settings.show_menu != menuBefore, "keys: the new chord toggles the menu bar");
  auto text = ReadFileBytes(KeyBindingsFilePath(w));
  check(text.Ok() && text.Value().find("ShowMenu = 'Primary+Alt+Shift+F12'") != std::string::npos,
        "keys: keybindings.toml has it");
  end();
}

}  // namespace vx::selftest
