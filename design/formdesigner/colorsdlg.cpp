#include "design/formdesigner/colorsdlg.h"

namespace vx {

void OpenColorsDialog(ColorsDialog& dialog, VX_FORM* owner, std::u16string_view, std::u16string_view,
                      const ValueList&, std::u16string_view, std::u16string_view) {
  dialog.owner = owner;
  dialog.form = nullptr;
}
bool RunColorsDialog(ColorsDialog& dialog) { return dialog.form && dialog.accepted; }
void CloseColorsDialog(ColorsDialog& dialog) { dialog.form = nullptr; }
VX_WIDGET* CreatePreviewControl(const ControlDef*, VX_WIDGET*) { return nullptr; }
void LayoutColorsDialog(ColorsDialog&) {}
std::u16string SlotValue(const ColorsDialog&, int32_t) { return {}; }
uint32_t PreviewSlotColor(const ColorsDialog&, int32_t) { return 0; }
std::u16string SlotDisplayText(const ColorsDialog&, int32_t) { return {}; }
void SetSlotValue(ColorsDialog&, int32_t, std::u16string_view) {}
std::u16string SlotSourceText(const ColorsDialog&, int32_t) { return {}; }
void RefreshColorRows(ColorsDialog&) {}
void RefreshStateDetails(ColorsDialog&) {}
void UpdateColorsPreview(ColorsDialog&) {}
void OnPairToggled(ColorsDialog&) {}
void BuildThemeStyles(const ThemeDoc&, ThemeStyles& styles) { styles = ThemeStyles{}; }
int32_t ColorSlotSource(const ThemeDoc&, const ControlDef*, std::u16string_view, const ValueList&, int32_t, bool) {
  return 0;
}

}  // namespace vx
