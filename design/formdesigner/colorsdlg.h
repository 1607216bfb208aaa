// The Colors dialog: edits the colours of one control of a form, which named
// style of the project theme it uses and which of its colour slots it sets
// itself, separately for the dark and the light variant when wanted. A live
// sample of the control, themed with the project theme, the style and the
// chosen colours, shows the result, and each slot says where its colour
// comes from.
//
// The caller owns the record: it opens the dialog, runs it once modally,
// reads `style` and `colors` and closes it. The dialog's form points back to
// the record through its user slot. While the dialog fills its own widgets
// `building` is set and the change callbacks do nothing. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/theme/theme.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxTheme/vxTheme.h"

struct VX_WIDGET;
struct VX_FORM;
struct ControlDef;

namespace vx {

// A theme's per-type recipes and named styles in the form vxWidget_SetTheme
// takes; the recipes' source lists live in `sources`.
struct ThemeStyles {
  std::vector<VXTHEME_TYPERECIPE> recipes;
  std::vector<VXTHEME_STYLE> styles;
  std::vector<std::vector<VXCOLOR_SRC>> sources;  // one list per recipe
};

inline constexpr int32_t kMaxSimpleSlots = 8;

// One row of the Simple page.
struct ColorSimpleRow {
  VX_WIDGET* label = nullptr;
  VX_WIDGET* swatch = nullptr;
  VX_WIDGET* textBox = nullptr;
  VX_WIDGET* pickButton = nullptr;
  VX_WIDGET* sourceLabel = nullptr;
};

struct ColorsDialog {
  VX_FORM* form = nullptr;
  const ControlDef* def = nullptr;
  std::u16string style;
  ValueList colors;
  ThemeDoc theme;
  ThemeStyles styles;
  bool dark = true;
  bool building = false;
  bool accepted = false;
  bool modal = false;
  std::vector<int32_t> simpleSlots;  // at most kMaxSimpleSlots
  // widgets
  VX_WIDGET* styleLabel = nullptr;
  VX_WIDGET* styleCombo = nullptr;
  VX_WIDGET* variantBar = nullptr;
  VX_WIDGET* tabs = nullptr;
  std::vector<ColorSimpleRow> simpleRows;  // parallel to simpleSlots
  VX_WIDGET* slotList = nullptr;
  VX_WIDGET* stateBox = nullptr;
  VX_WIDGET* statePick = nullptr;
  VX_WIDGET* stateReset = nullptr;
  VX_WIDGET* pairCheck = nullptr;
  VX_WIDGET* stateSource = nullptr;
  VX_WIDGET* previewPanel = nullptr;
  VX_WIDGET* sample = nullptr;
  VX_WIDGET* disabledSample = nullptr;
  VX_WIDGET* okButton = nullptr;
  VX_WIDGET* cancelButton = nullptr;
  VX_FORM* owner = nullptr;
};

// Opens the dialog (shown, not modal yet) for a control of the type; `form`
// stays none for a type without colour slots or when no form can be made.
void OpenColorsDialog(ColorsDialog& dialog, VX_FORM* owner, std::u16string_view typeName, std::u16string_view style,
                      const ValueList& colors, std::u16string_view themePath, std::u16string_view title);
// True when the dialog was closed with OK.
bool RunColorsDialog(ColorsDialog& dialog);
void CloseColorsDialog(ColorsDialog& dialog);
// A sample of the type for the preview (a label gets a link), or none.
VX_WIDGET* CreatePreviewControl(const ControlDef* def, VX_WIDGET* parent);
void LayoutColorsDialog(ColorsDialog& dialog);

// ---- Slot values -------------------------------------------------------------

// The slot's own value for the shown variant ("" when it has none).
std::u16string SlotValue(const ColorsDialog& dialog, int32_t slot);
// The colour the sample uses now (ARGB), 0 without a sample.
uint32_t PreviewSlotColor(const ColorsDialog& dialog, int32_t slot);
std::u16string SlotDisplayText(const ColorsDialog& dialog, int32_t slot);
// Sets or removes (for "") the slot's value; a text that does not
// normalise changes nothing.
void SetSlotValue(ColorsDialog& dialog, int32_t slot, std::u16string_view text);
std::u16string SlotSourceText(const ColorsDialog& dialog, int32_t slot);
void RefreshColorRows(ColorsDialog& dialog);
void RefreshStateDetails(ColorsDialog& dialog);
void UpdateColorsPreview(ColorsDialog& dialog);
void OnPairToggled(ColorsDialog& dialog);

// ---- Theme services ----------------------------------------------------------

// Fills the record from the theme document's recipes and named styles.
void BuildThemeStyles(const ThemeDoc& doc, ThemeStyles& styles);
// Where a slot's colour comes from: 0 the theme, 1 the style, 2 the theme's
// recipe for the type, 3 derived from the control's Normal slot, 4 the
// control itself.
int32_t ColorSlotSource(const ThemeDoc& doc, const ControlDef* def, std::u16string_view style,
                        const ValueList& colors, int32_t slot, bool dark);

}  // namespace vx
