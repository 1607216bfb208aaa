// The Colors dialog: building it, its layout, the slot values it edits and
// the live preview, plus the two theme services it needs (the recipes and
// styles of a theme document in the toolkit's form, and where a slot's
// colour comes from).
#include "design/formdesigner/colorsdlg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "design/formdesigner/itemsdlgkit.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formfile.h"
#include "design/formfile/tables.h"
#include "platform/fs.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxColorPicker/vxColorPicker.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx {

namespace {

// Design units of the layout.
constexpr int32_t kMargin = 8;
constexpr int32_t kRow = 28;
constexpr int32_t kSwatch = 20;
constexpr int32_t kPreviewWidth = 220;
constexpr int32_t kButtonWidth = 90;

// The source of a slot's colour and the text that says so.
struct SourceText {
  const char16_t* key;
  const char16_t* english;
};
// Indexed by the result of ColorSlotSource, so the order of these rows and its return values 0 to
// 4 must change together.
constexpr SourceText kSourceTexts[] = {
    {u"designer.colors_from_theme", u"from the theme"},
    {u"designer.colors_from_style", u"from the style"},
    {u"designer.colors_from_type", u"from the theme, for this type"},
    {u"designer.colors_from_derived", u"follows this control's Normal color"},
    {u"designer.colors_from_control", u"set on this control"},
};


// Zero without a catalogue entry, so a slot tested against this count also guards the use of
// d.def.
int32_t SlotCount(const ColorsDialog& d) { return d.def ? static_cast<int32_t>(d.def->ColorSlots.size()) : 0; }

// The slot must be in range; callers test it first.
const std::u16string& SlotProperty(const ColorsDialog& d, int32_t slot) {
  return d.def->ColorSlots[static_cast<size_t>(slot)].Property;
}

// Clears the whole record field, then copies at most kThemeNameSize - 1 bytes, so the result ends
// in a zero byte even when a long name is cut.
void CopyName(char (&out)[kThemeNameSize], std::u16string_view name) {
  const std::string utf8 = Utf8FromUtf16(name);
  std::memset(out, 0, sizeof out);
  std::memcpy(out, utf8.data(), std::min(utf8.size(), sizeof out - 1));
}

// A theme style as a remap of whole roles.
VXTHEME_STYLE StyleRecord(const ThemeStyle& style) {
  // Roles the style does not mention stay zeroed. An entry with an unknown role or an unreadable
  // colour is passed over in the same way, without a message.
  VXTHEME_STYLE out{};
  for (const KeyValue& entry : style.colors) {
    const int32_t role = vxTheme_RoleIndex(Utf8FromUtf16(entry.key));
    VXCOLOR_SRC source{};
    if (role >= 0 && role < kThemeRoleCount && ParseColorSource(entry.value, role, &source))
      out.remap[role] = source;
  }
  CopyName(out.Name, style.name);
  return out;
}

// The sources of a type's colours in a theme, slot by slot.
std::vector<VXCOLOR_SRC> TypeSources(const ThemeControlColors& colors) {
  std::vector<VXCOLOR_SRC> out;
  const ControlDef* def = LookupControlType(colors.type);
  for (const KeyValue& entry : colors.colors) {
    // The type's own slot number goes into the source here, where StyleRecord passes a theme role.
    // Entries the type has no slot for are dropped.
    const int32_t slot = FindColorSlot(def, entry.key);
    VXCOLOR_SRC source{};
    if (slot >= 0 && ParseColorSource(entry.value, slot, &source)) out.push_back(source);
  }
  return out;
}

// Names are compared exactly and the first match wins. An empty name means no style and gives
// null.
const ThemeStyle* FindStyle(const ThemeDoc& doc, std::u16string_view name) {
  if (name.empty()) return nullptr;
  for (const ThemeStyle& style : doc.styles)
    if (style.name == name) return &style;
  return nullptr;
}

bool RecipeSets(const std::vector<ThemeControlColors>& recipes, const ControlDef* def, std::u16string_view property) {
  for (const ThemeControlColors& recipe : recipes)
    if (recipe.type == def->DisplayName && ValueList_IndexOf(recipe.colors, property) >= 0) return true;
  return false;
}

bool IsPair(std::u16string_view value) { return value.find(u'|') != std::u16string_view::npos; }

bool HasFocus(VX_WIDGET* box) { return box && box->host && vxHost_Focus(box->host) == box; }

// Writes a text as the program, not as the user: `building` makes the change callbacks return at
// once, so the shown text is not stored as a slot value. The previous flag is put back instead of
// false, because callers may already be inside a guarded refresh.
void SetBoxText(ColorsDialog& d, VX_WIDGET* box, const std::u16string& text) {
  if (!box || vxTextBox_GetText(box) == text) return;
  const bool was = d.building;
  d.building = true;
  vxTextBox_SetText(box, text);
  d.building = was;
}

// Unset slots show the sample's colour now, but never in a box the user is typing in.
void RefreshSlotBox(ColorsDialog& d, VX_WIDGET* box, int32_t slot) {
  if (!box || HasFocus(box) || slot < 0 || slot >= SlotCount(d)) return;
  // A slot with a value of its own needs no refresh, since its text does not depend on the sample.
  if (ValueList_IndexOf(d.colors, SlotProperty(d, slot)) >= 0) return;
  SetBoxText(d, box, SlotDisplayText(d, slot));
}

// The list is filled with the slots in catalogue order, so its row number is the slot number.
// Gives -1 without a list or a selection.
int32_t CurrentStateSlot(const ColorsDialog& d) {
  if (!d.slotList) return -1;
  const int64_t row = vxListTree_GetCurSel(d.slotList);
  return row >= 0 && row < SlotCount(d) ? static_cast<int32_t>(row) : -1;
}


void EndColorsDialog(ColorsDialog& d, bool ok) {
  // The answer is recorded first, so it is also there when the dialog runs without a modal loop;
  // in that case nothing is closed here.
  d.accepted = ok;
  if (!d.modal || !d.form) return;
  RaiseDialogOwner(d.form);
  vxForm_EndModal(d.form, ok ? 1 : 0);
}

// The Simple row that holds the widget, or -1.
int32_t SimpleRowOf(const ColorsDialog& d, VX_WIDGET* widget) {
  for (size_t i = 0; i < d.simpleRows.size(); ++i) {
    const ColorSimpleRow& r = d.simpleRows[i];
    if (widget == r.swatch || widget == r.textBox || widget == r.pickButton) return static_cast<int32_t>(i);
  }
  return -1;
}

uint32_t Opaque(uint32_t argb) { return argb | 0xFF000000u; }

// ---- Callbacks -------------------------------------------------------------------

bool OnColorsClose(VX_FORM* form) {
  RaiseDialogOwner(form);
  return true;
}

void OnColorsResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<ColorsDialog*>(form->Tag)) LayoutColorsDialog(*d);
}

void OnStyleChanged(VX_WIDGET* combo, int32_t, int32_t index) {
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(combo);
  if (!d || d->building) return;
  // Row 0 is "(none)", which is kept as an empty style name.
  d->style = index <= 0 ? std::u16string() : vxComboBox_GetItemText(combo, index);
  UpdateColorsPreview(*d);
}

void OnVariantChanged(VX_WIDGET* bar, int32_t, int32_t index) {
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(bar);
  if (!d || d->building) return;
  // The bar's items are Dark (0) and Light (1).
  d->dark = index == 0;
  // The rows first take the other half of paired values. UpdateColorsPreview then gives the sample
  // the new theme and refills the boxes of unset slots from it, so it has to come second.
  RefreshColorRows(*d);
  UpdateColorsPreview(*d);
}

void OnSimpleBoxChanged(VX_WIDGET* box) {
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(box);
  if (!d || d->building) return;
  const int32_t row = SimpleRowOf(*d, box);
  if (row < 0) return;
  // SetSlotValue ignores a text that is not yet a colour, so while someone types, the last valid
  // value stays in force.
  SetSlotValue(*d, d->simpleSlots[static_cast<size_t>(row)], vxTextBox_GetText(box));
  UpdateColorsPreview(*d);
}

void OnStateBoxChanged(VX_WIDGET* box) {
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(box);
  if (!d || d->building) return;
  const int32_t slot = CurrentStateSlot(*d);
  if (slot < 0) return;
  SetSlotValue(*d, slot, vxTextBox_GetText(box));
  vxLabel_SetText(d->stateSource, SlotSourceText(*d, slot));
  UpdateColorsPreview(*d);
}

void OnSlotListChanged(VX_WIDGET* list, int64_t) {
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(list);
  if (d && !d->building) RefreshStateDetails(*d);
}

void OnPairChecked(VX_WIDGET* box, bool) {
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(box);
  if (d && !d->building) OnPairToggled(*d);
}

// "Pick...": the colour picker starts from the box's colour (grey when it has
// none); the picked colour goes into the box as if typed.
void PickColor(ColorsDialog& d, VX_WIDGET* box) {
  uint32_t argb = 0xFF808080u;
  ParseHexColor(vxTextBox_GetText(box), &argb);
  // The picker takes colour and opacity apart. 0x80FF0000 goes in as colour 0xFFFF0000 with alpha
  // 0x80, and is put together again below as 0x80FF0000.
  uint32_t color = argb | 0xFF000000u;
  uint8_t alpha = static_cast<uint8_t>(argb >> 24);
  if (!vxColorPicker_PickColor(vxForm_Widget(d.form), &color, &alpha)) return;
  vxTextBox_SetText(box, FormatHexColor((color & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24)));
  // Called directly, so the slot takes the picked colour whether or not setting the text reports a
  // change; storing the same text twice gives the same result.
  if (box == d.stateBox) OnStateBoxChanged(box);
  else OnSimpleBoxChanged(box);
}

void OnColorsButton(VX_WIDGET* button, int32_t) {
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(button);
  if (!d || d->building) return;
  if (button == d->okButton) return EndColorsDialog(*d, true);
  if (button == d->cancelButton) return EndColorsDialog(*d, false);
  if (button == d->statePick) return PickColor(*d, d->stateBox);
  if (button == d->stateReset) {
    const int32_t slot = CurrentStateSlot(*d);
    if (slot < 0) return;
    // An empty text removes the slot's own value, so its colour comes from the theme or style
    // again. The full refresh then updates the pair check box and the source text as well.
    SetSlotValue(*d, slot, u"");
    RefreshColorRows(*d);
    UpdateColorsPreview(*d);
    return;
  }
  // What remains are the Pick buttons of the Simple rows, found by their row.
  const int32_t row = SimpleRowOf(*d, button);
  if (row >= 0) PickColor(*d, d->simpleRows[static_cast<size_t>(row)].textBox);
}

// A Simple row's swatch: the theme's Border colour with the slot's colour inside.
bool SwatchHandler(VX_WIDGET* node, VX_EVENT* e) {
  if (!e || e->kind != VX_EV_PAINT || !e->painter) return false;
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(node);
  const int32_t row = d ? SimpleRowOf(*d, node) : -1;
  VX_PAINT* p = e->painter;
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, vxWidget_Theme(node).Border);
  vxPaint_FillRect(p, &all);
  const int32_t inset = d && d->form ? vxForm_Scale(d->form, 1) : 1;
  const VXRECT inner{inset, inset, node->width - inset, node->height - inset};
  // A swatch without a row gives 0, which Opaque turns into black. Opacity is dropped in this
  // drawing, so a half transparent colour shows at full strength.
  const uint32_t color = row >= 0 ? PreviewSlotColor(*d, d->simpleSlots[static_cast<size_t>(row)]) : 0;
  vxPaint_SetFillColor(p, Opaque(color));
  vxPaint_FillRect(p, &inner);
  return true;
}

// An All States row: the list's own row, then the slot's colour at its right.
void PaintSlotRow(VXLISTTREE_PAINTINFO* info) {
  vxListTree_PaintRowDefault(info);
  ColorsDialog* d = DialogRecordOf<ColorsDialog>(info->hList);
  if (!d || !d->form || info->Row < 0 || info->Row >= SlotCount(*d)) return;
  // At a scale of 1 and a row ending at 300, the patch runs from 260 to 296, with 4 units free
  // above and below.
  const int32_t four = vxForm_Scale(d->form, 4), wide = vxForm_Scale(d->form, 36);
  const VXRECT r{info->Rect.right - four - wide, info->Rect.top + four, info->Rect.right - four,
                 info->Rect.bottom - four};
  vxPaint_SetFillColor(info->Painter, Opaque(PreviewSlotColor(*d, static_cast<int32_t>(info->Row))));
  vxPaint_FillRect(info->Painter, &r);
}

VX_WIDGET* MakeLabel(VX_WIDGET* parent, const std::u16string& text) {
  VX_WIDGET* label = vxLabel_Create(parent, 1);
  vxLabel_SetText(label, text);
  return label;
}

// All the dialog's buttons share OnColorsButton, which tells them apart by comparing pointers, so
// a new button needs its own test there.
VX_WIDGET* MakeButton(VX_WIDGET* parent, const char16_t* key, const char16_t* english) {
  VX_WIDGET* button = vxButton_Create(parent, 1);
  vxButton_SetText(button, Translate(key, english));
  vxButton_SetClickCallback(button, OnColorsButton);
  return button;
}

VX_WIDGET* MakeBox(VX_WIDGET* parent, TXT_ChangeCallbackSub onChange) {
  VX_WIDGET* box = vxTextBox_Create(parent, 1, false);
  // Tabbed into, a box holds its colour selected, so a colour typed
  // replaces it rather than running on after it (a click places the caret).
  vxTextBox_SetSelectOnFocus(box, true);
  vxTextBox_SetChangeCallback(box, onChange);
  return box;
}


// Needed once the form is destroyed, because the widget pointers would otherwise be left dangling.
// Emptying simpleRows also lets the next opening add its rows from the start.
void ForgetWidgets(ColorsDialog& d) {
  d.styleLabel = d.styleCombo = d.variantBar = d.tabs = nullptr;
  d.simpleRows.clear();
  d.slotList = d.stateBox = d.statePick = d.stateReset = d.pairCheck = d.stateSource = nullptr;
  d.previewPanel = d.sample = d.disabledSample = d.okButton = d.cancelButton = nullptr;
}

}  // namespace

// ---- Theme services ------------------------------------------------------------------

void BuildThemeStyles(const ThemeDoc& doc, ThemeStyles& styles) {
  styles = ThemeStyles{};
  struct Pending {
    std::u16string type, style;
  };
  // Grows in step with styles.sources, so entry i names the type and style whose colours are in
  // sources[i].
  std::vector<Pending> names;
  for (const ThemeControlColors& colors : doc.controls) {
    styles.sources.push_back(TypeSources(colors));
    // An empty style name marks colours that the theme gives to a type without any style.
    names.push_back({colors.type, u""});
  }
  for (const ThemeStyle& style : doc.styles) {
    styles.styles.push_back(StyleRecord(style));
    for (const ThemeControlColors& colors : style.controls) {
      styles.sources.push_back(TypeSources(colors));
      names.push_back({colors.type, style.name});
    }
  }
  // The recipes point into `sources`, which no longer grows.
  for (size_t i = 0; i < names.size(); ++i) {
    VXTHEME_TYPERECIPE recipe{};
    CopyName(recipe.TypeName, names[i].type);
    CopyName(recipe.StyleName, names[i].style);
    recipe.pSrc = styles.sources[i].data();
    recipe.n = static_cast<int32_t>(styles.sources[i].size());
    styles.recipes.push_back(recipe);
  }
}

// Gives an index into kSourceTexts. The tests run from the strongest source to the weakest: the
// control's own value (4), one derived from its Normal colour (3), the style's colours for this
// type (1), the theme's colours for this type (2), the style's roles (1), and last the plain theme
// (0).
int32_t ColorSlotSource(const ThemeDoc& doc, const ControlDef* def, std::u16string_view style,
                        const ValueList& colors, int32_t slot, bool dark) {
  if (!def || slot < 0 || slot >= static_cast<int32_t>(def->ColorSlots.size())) return 0;
  const ColorSlotDef& s = def->ColorSlots[static_cast<size_t>(slot)];
  if (ValueList_IndexOf(colors, s.Property) >= 0) return 4;
  if (!s.Role.empty() && (s.State == u"Hot" || s.State == u"Pressed" || s.State == u"Disabled")) {
    // With its Normal slot set on the control and its Hot slot not, the Hot slot reports 3. Both
    // must share part and role.
    const int32_t normal = FindColorSlotByRole(def, s.Part, s.Role, u"Normal");
    if (normal >= 0 && ValueList_IndexOf(colors, def->ColorSlots[static_cast<size_t>(normal)].Property) >= 0)
      return 3;
  }
  const ThemeStyle* named = FindStyle(doc, style);
  if (named && RecipeSets(named->controls, def, s.Property)) return 1;
  if (RecipeSets(doc.controls, def, s.Property)) return 2;
  // A style can also act through its remapped roles. That is found by working out the type's
  // colours with and without the style and comparing this slot; a style that leads to the same
  // colour counts as the plain theme.
  if (named && def->ThemeColors) {
    const VXTHEME_COLORS plain = BuildThemeColors(doc, dark);
    const VXTHEME_STYLE record = StyleRecord(*named);
    const VXTHEME_COLORS styled = vxTheme_ApplyRecipe(&plain, &record);
    // Room for whichever is larger, the catalogue's slots or the count the colour function
    // declares, so both its writes and the index below stay inside the buffers.
    const size_t n = std::max<size_t>(def->ColorSlots.size(), static_cast<size_t>(std::max(def->ThemeColors.slots, 0)));
    std::vector<uint32_t> a(n), b(n);
    def->ThemeColors(&plain, a.data());
    def->ThemeColors(&styled, b.data());
    return a[static_cast<size_t>(slot)] != b[static_cast<size_t>(slot)] ? 1 : 0;
  }
  return 0;
}

// ---- The dialog ----------------------------------------------------------------------

VX_WIDGET* CreatePreviewControl(const ControlDef* def, VX_WIDGET* parent) {
  if (!def || !def->Create || !parent) return nullptr;
  VX_WIDGET* sample = def->Create(parent, 1, def->FixedPropertyDefault);
  if (!sample) return nullptr;
  const PropertyDef* text = FindPropertyDef(def, u"Text");
  if (text && text->SetAdapter) {
    const PropertyDef* links = FindPropertyDef(def, u"Links");
    // A type with links gets a caption such as "<type> link" with the word "link" made a link, so
    // the sample has one to show.
    if (links && links->SetAdapter) {
      text->SetAdapter(sample, def->DisplayName + u" link");
      links->SetAdapter(sample, u"link");
    } else {
      text->SetAdapter(sample, def->DisplayName);
    }
  }
  return sample;
}

// Leaves dialog.form null when the type is unknown, has no colour slots or the window cannot be
// created; RunColorsDialog then returns false. A dialog opened before must go through
// CloseColorsDialog first, as simpleRows is emptied only there.
void OpenColorsDialog(ColorsDialog& dialog, VX_FORM* owner, std::u16string_view typeName, std::u16string_view style,
                      const ValueList& colors, std::u16string_view themePath, std::u16string_view title) {
  ColorsDialog& d = dialog;
  d.form = nullptr;
  d.owner = owner;
  d.def = LookupControlType(typeName);
  if (!d.def || d.def->ColorSlots.empty()) return;
  d.style = std::u16string(style);
  // The dialog edits this copy; the caller's list stays as it was, so Cancel needs no undoing.
  d.colors = colors;
  FreeThemeDoc(d.theme);
  if (!themePath.empty()) {
    // A file that cannot be read, is empty or has errors does not stop the dialog, and the failure
    // text is not shown.
    auto bytes = ReadRegularFile(Utf8FromUtf16(themePath), SIZE_MAX);
    if (bytes && !bytes.Value().empty()) {
      std::u16string failure;
      ReadThemeToml(Utf16FromUtf8(bytes.Value()), d.theme, failure);
    }
  }
  // Has to follow the reading of the theme, since recipes and styles are built from it.
  BuildThemeStyles(d.theme, d.styles);
  d.form = vxForm_Create(std::u16string(title), 760, 520, owner, 0);
  if (!d.form) return;
  // The resize callback finds the record through this pointer, so the record must stay at its
  // address while the form exists.
  d.form->Tag = &d;
  vxForm_OnClose(d.form, OnColorsClose);
  vxForm_OnResize(d.form, OnColorsResize);
  // Keeps callbacks that setting up the widgets may raise from writing into the slots.
  d.building = true;
  VX_WIDGET* client = vxForm_Widget(d.form);

  d.styleLabel = MakeLabel(client, Translate(u"designer.colors_style", u"Style"));
  d.styleCombo = vxComboBox_Create(client, 1);
  vxComboBox_AddItem(d.styleCombo, Translate(u"designer.colors_no_style", u"(none)"), 0, nullptr);
  // Row 0 is "(none)", so 0 also means that no style has matched yet, and the first of two equal
  // names wins.
  int32_t chosen = 0;
  for (const ThemeStyle& s : d.theme.styles) {
    const int32_t index = vxComboBox_AddItem(d.styleCombo, s.name, 0, nullptr);
    if (!d.style.empty() && s.name == d.style && chosen == 0) chosen = index;
  }
  // A style the control names but the theme lacks is still offered.
  if (!d.style.empty() && chosen == 0) chosen = vxComboBox_AddItem(d.styleCombo, d.style, 0, nullptr);
  vxComboBox_SetCurSel(d.styleCombo, chosen);
  vxComboBox_SetSelChangeCallback(d.styleCombo, OnStyleChanged);
  d.variantBar = vxSelectBar_Create(client, 1);
  vxSelectBar_AddItem(d.variantBar, Translate(u"designer.theme_dark", u"Dark"), 0, 0);
  vxSelectBar_AddItem(d.variantBar, Translate(u"designer.theme_light", u"Light"), 1, 0);
  // The starting variant is the one the caller left in d.dark; opening does not set it.
  vxSelectBar_SetCurSel(d.variantBar, d.dark ? 0 : 1);
  vxSelectBar_SetSelChangeCallback(d.variantBar, OnVariantChanged);

  d.tabs = vxTabControl_Create(client, 1);
  vxTabControl_SetClosable(d.tabs, false);
  vxTabControl_AddPage(d.tabs, Translate(u"designer.colors_simple", u"Simple"));
  vxTabControl_AddPage(d.tabs, Translate(u"designer.colors_all", u"All States"));
  vxTabControl_SetCurSel(d.tabs, 0);
  VX_WIDGET* simple = vxTabControl_GetPage(d.tabs, 0);
  VX_WIDGET* all = vxTabControl_GetPage(d.tabs, 1);

  d.simpleSlots.clear();
  for (size_t i = 0; i < d.def->ColorSlots.size() && d.simpleSlots.size() < kMaxSimpleSlots; ++i) {
    const ColorSlotDef& s = d.def->ColorSlots[i];
    // The Simple page offers the Normal colours of the control as a whole, at most kMaxSimpleSlots
    // of them. Other states and the colours of parts are reached through All States.
    if (!s.Role.empty() && s.State == u"Normal" && s.Part.empty()) d.simpleSlots.push_back(static_cast<int32_t>(i));
  }
  for (int32_t slot : d.simpleSlots) {
    ColorSimpleRow row;
    row.label = MakeLabel(simple, d.def->ColorSlots[static_cast<size_t>(slot)].Role);
    row.swatch = vxWidget_Create(simple, 1, SwatchHandler, nullptr);
    row.textBox = MakeBox(simple, OnSimpleBoxChanged);
    row.pickButton = MakeButton(simple, u"designer.theme_pick", u"Pick...");
    row.sourceLabel = MakeLabel(simple, u"");
    d.simpleRows.push_back(row);
  }

  d.slotList = vxListTree_Create(all, 1);
  vxListTree_SetBorderWidth(d.slotList, 1);
  vxListTree_SetPaintCallback(d.slotList, PaintSlotRow);
  for (size_t i = 0; i < d.def->ColorSlots.size(); ++i)
    vxListTree_AddString(d.slotList, d.def->ColorSlots[i].Property, i, 0);
  vxListTree_SetCurSel(d.slotList, 0);
  vxListTree_SetSelChangeCallback(d.slotList, OnSlotListChanged);
  d.stateBox = MakeBox(all, OnStateBoxChanged);
  d.statePick = MakeButton(all, u"designer.theme_pick", u"Pick...");
  d.stateReset = MakeButton(all, u"designer.theme_reset", u"Reset");
  d.pairCheck = vxCheckBox_Create(all, 1);
  vxCheckBox_SetText(d.pairCheck, Translate(u"designer.colors_pair", u"Different in light mode"));
  vxCheckBox_SetCheckChangedCallback(d.pairCheck, OnPairChecked);
  d.stateSource = MakeLabel(all, u"");

  d.previewPanel = vxPanel_Create(client, 1);
  d.sample = CreatePreviewControl(d.def, d.previewPanel);
  d.disabledSample = CreatePreviewControl(d.def, d.previewPanel);
  // The second sample is there to show the Disabled colours beside the normal ones.
  if (d.disabledSample) vxWidget_SetEnabled(d.disabledSample, false);

  d.okButton = MakeButton(client, u"designer.ok", u"OK");
  d.cancelButton = MakeButton(client, u"designer.cancel", u"Cancel");
  // Enter that the focused field does not use accepts, Escape cancels.
  vxButton_SetDefault(d.okButton, true);
  vxButton_SetCancel(d.cancelButton, true);
  d.building = false;
  RefreshColorRows(d);
  LayoutColorsDialog(d);
  vxForm_Show(d.form);
  // Laid out again with the client size as it is after showing.
  LayoutColorsDialog(d);
  // Comes last: until now the sample had no theme from this dialog, so the boxes of unset slots
  // are filled a second time here with the colours it really shows.
  UpdateColorsPreview(d);
}

bool RunColorsDialog(ColorsDialog& dialog) {
  if (!dialog.form) return false;
  // EndColorsDialog ends the loop only while this flag is set. The form still exists on return,
  // and the caller closes it with CloseColorsDialog.
  dialog.modal = true;
  vxForm_ShowModal(dialog.form);
  dialog.modal = false;
  return dialog.accepted;
}

void CloseColorsDialog(ColorsDialog& dialog) {
  if (dialog.form) vxForm_Destroy(dialog.form);
  dialog.form = nullptr;
  ForgetWidgets(dialog);
}

void LayoutColorsDialog(ColorsDialog& d) {
  VX_FORM* form = d.form;
  VX_WIDGET* client = form ? vxForm_Widget(form) : nullptr;
  if (!client) return;
  auto s = [form](int32_t units) { return vxForm_Scale(form, units); };
  const int32_t m = s(kMargin), r = s(kRow), H = client->height;
  int32_t W = client->width;
  const int32_t preview = s(kPreviewWidth), bw = ButtonsWidth(s(kButtonWidth), {d.okButton, d.cancelButton});
  PlaceWidget(d.styleLabel, m, m, s(60), r);
  PlaceWidget(d.styleCombo, s(64) + m, m, s(200), r);
  PlaceWidget(d.variantBar, s(280) + m, m, s(180), r);
  // The height left for the tabs and the preview after the top and bottom rows and four margins.
  // At a scale of 1 and a height of 520 this is 520 - 32 - 56 = 432: the tabs run from 44 to 476
  // and the buttons start at 484.
  const int32_t A = H - 4 * m - 2 * r;
  // Pick and Reset share one width, 80 or what their captions need; what
  // stands to their right moves along.
  int32_t pw = ButtonsWidth(s(80), {d.statePick, d.stateReset});
  for (const ColorSimpleRow& row : d.simpleRows) pw = ButtonsWidth(pw, {row.pickButton});
  // The window grows to show the state row's check box whole (German "Im
  // hellen Modus anders"); before it is shown, so that it is placed at its
  // final size.
  int32_t pair = 0;
  if (d.pairCheck) vxCheckBox_GetIdealSize(d.pairCheck, &pair, nullptr);
  // The state row inside the tabs needs 5 margins, the 130 wide box, two buttons and the check
  // box; the other 3 margins and the preview lie outside the tabs. With buttons of 80 that makes
  // 574 plus the check box.
  const int32_t needW = preview + 8 * m + s(130) + 2 * pw + pair;
  if (W < needW && form->Host) {
    vxHost_SetClientSize(form->Host, needW, H);
    // W was read before the window grew, so it has to be set by hand for the placing below.
    W = needW;
  }
  const int32_t w = W - preview - 3 * m;
  PlaceWidget(d.tabs, m, r + 2 * m, w, A);
  PlaceWidget(d.previewPanel, W - preview - m, r + 2 * m, preview, A);
  PlaceWidget(d.okButton, W - 2 * (bw + m), H - m - r, bw, r);
  PlaceWidget(d.cancelButton, W - m - bw, H - m - r, bw, r);
  const int32_t sw = s(kSwatch);
  for (size_t i = 0; i < d.simpleRows.size(); ++i) {
    const ColorSimpleRow& row = d.simpleRows[i];
    // At a scale of 1 the rows start at 8, 44, 80 and so on. In a row the label ends at 90, the
    // swatch covers 98 to 118 and the box starts at 126.
    const int32_t y = m + static_cast<int32_t>(i) * (m + r);
    PlaceWidget(row.label, m, y, s(110) - m - sw, r);
    PlaceWidget(row.swatch, s(110) + m - sw, y + (r - sw) / 2, sw, sw);
    PlaceWidget(row.textBox, 2 * m + s(110), y, s(130), r);
    PlaceWidget(row.pickButton, 3 * m + s(240), y, pw, r);
    PlaceWidget(row.sourceLabel, 4 * m + s(240) + pw, y, w - 5 * m - s(240) - pw, r);
  }
  const int32_t t = s(vxTabControl_GetTabHeight(d.tabs));
  // Counted from the bottom of the page, whose height is A - t: a margin, the source text, a
  // margin, then this row. The list above it ends one margin higher.
  const int32_t y2 = A - 2 * r - 2 * m - t;
  PlaceWidget(d.slotList, m, m, w - 2 * m, A - 2 * r - 4 * m - t);
  PlaceWidget(d.stateBox, m, y2, s(130), r);
  PlaceWidget(d.statePick, 2 * m + s(130), y2, pw, r);
  PlaceWidget(d.stateReset, 3 * m + s(130) + pw, y2, pw, r);
  PlaceWidget(d.pairCheck, 4 * m + s(130) + 2 * pw, y2, w - 5 * m - s(130) - 2 * pw, r);
  PlaceWidget(d.stateSource, m, A - t - m - r, w - 2 * m, r);
  // Both samples get the type's default height from the catalogue, with two margins between them.
  const int32_t dh = s(d.def ? d.def->DefaultHeight : 0);
  PlaceWidget(d.sample, 2 * m, 2 * m, preview - 4 * m, dh);
  PlaceWidget(d.disabledSample, 2 * m, 4 * m + dh, preview - 4 * m, dh);
}

// ---- Slot values -----------------------------------------------------------------------

std::u16string SlotValue(const ColorsDialog& d, int32_t slot) {
  // Gives the slot's own value for the variant shown, or "" when it is unset. A value is a single
  // colour for both variants or a "dark|light" pair: "#112233|#AABBCC" gives "#112233" in dark and
  // "#AABBCC" in light.
  if (slot < 0 || slot >= SlotCount(d)) return {};
  const int32_t at = ValueList_IndexOf(d.colors, SlotProperty(d, slot));
  if (at < 0) return {};
  const std::u16string& value = d.colors[static_cast<size_t>(at)].value;
  const size_t bar = value.find(u'|');
  if (bar == std::u16string::npos) return value;
  return d.dark ? value.substr(0, bar) : value.substr(bar + 1);
}

// Asks the live sample for its colours, so the answer reflects the theme, style and own values
// last applied by UpdateColorsPreview. Gives 0 when there is no sample or the type cannot report
// colours.
uint32_t PreviewSlotColor(const ColorsDialog& d, int32_t slot) {
  if (!d.sample || !d.def || !d.def->GetColors || slot < 0 || slot >= SlotCount(d)) return 0;
  const size_t n = std::max<size_t>(d.def->ColorSlots.size(), static_cast<size_t>(std::max(d.def->GetColors.slots, 0)));
  std::vector<uint32_t> out(n);
  d.def->GetColors(d.sample, out.data());
  return out[static_cast<size_t>(slot)];
}

std::u16string SlotDisplayText(const ColorsDialog& d, int32_t slot) {
  std::u16string value = SlotValue(d, slot);
  if (!value.empty()) return value;
  return d.sample ? FormatHexColor(PreviewSlotColor(d, slot)) : std::u16string();
}

namespace {

// A role typed in other letter case ("@accent") names that role; it is kept
// with the role's own spelling, which is what the form file and the
// generated code know it by.
std::u16string RoleInItsOwnCase(const std::u16string& text) {
  if (text.empty() || text[0] != u'@') return text;
  // A name that matches no role is returned unchanged, and NormalizeColorText decides about it.
  const std::u16string typed = LowerText(std::u16string_view(text).substr(1));
  for (uint32_t role = 0; role < static_cast<uint32_t>(kThemeRoleCount); ++role) {
    const std::u16string name = U16(vxTheme_RoleName(role));
    if (!name.empty() && LowerText(name) == typed) return u"@" + name;
  }
  return text;
}

}  // namespace

void SetSlotValue(ColorsDialog& d, int32_t slot, std::u16string_view text) {
  if (slot < 0 || slot >= SlotCount(d)) return;
  const std::u16string& property = SlotProperty(d, slot);
  const std::u16string trimmed = TrimBlanks(text);
  const int32_t at = ValueList_IndexOf(d.colors, property);
  if (trimmed.empty()) {
    if (at >= 0) RemoveKeyValueAt(d.colors, at);
    return;
  }
  const std::u16string value = NormalizeColorText(RoleInItsOwnCase(trimmed), true, false);
  // A text that is no colour leaves the old value alone; clearing the text is what removes it.
  if (value.empty()) return;
  std::u16string stored = value;
  // A "#" colour replaces the half of a pair that is being shown. With "#111111|#222222" stored,
  // "#333333" gives "#333333|#222222" in dark and "#111111|#333333" in light. A role replaces the
  // whole pair.
  if (at >= 0 && value.starts_with(u'#')) {
    const std::u16string& old = d.colors[static_cast<size_t>(at)].value;
    const size_t bar = old.find(u'|');
    if (bar != std::u16string::npos)
      stored = d.dark ? value + u"|" + old.substr(bar + 1) : old.substr(0, bar) + u"|" + value;
  }
  ValueList_Set(d.colors, property, stored, 0);
}

std::u16string SlotSourceText(const ColorsDialog& d, int32_t slot) {
  const int32_t source = ColorSlotSource(d.theme, d.def, d.style, d.colors, slot, d.dark);
  const SourceText& t = kSourceTexts[source >= 0 && source <= 4 ? source : 0];
  return Translate(t.key, t.english);
}

// Rewrites every box, even the one with the focus, so it must not be called from the handlers that
// follow typing; those use UpdateColorsPreview, which leaves the focused box alone.
void RefreshColorRows(ColorsDialog& d) {
  const bool was = d.building;
  d.building = true;
  for (size_t i = 0; i < d.simpleRows.size(); ++i)
    SetBoxText(d, d.simpleRows[i].textBox, SlotDisplayText(d, d.simpleSlots[i]));
  d.building = was;
  RefreshStateDetails(d);
}

void RefreshStateDetails(ColorsDialog& d) {
  const int32_t slot = CurrentStateSlot(d);
  if (slot < 0) return;
  const bool was = d.building;
  d.building = true;
  SetBoxText(d, d.stateBox, SlotDisplayText(d, slot));
  const int32_t at = ValueList_IndexOf(d.colors, SlotProperty(d, slot));
  // The box is checked when the stored value is a pair, whichever half is on show.
  vxCheckBox_SetChecked(d.pairCheck, at >= 0 && IsPair(d.colors[static_cast<size_t>(at)].value));
  vxLabel_SetText(d.stateSource, SlotSourceText(d, slot));
  d.building = was;
}

void UpdateColorsPreview(ColorsDialog& d) {
  if (!d.form) return;
  const VXTHEME_COLORS colors = BuildThemeColors(d.theme, d.dark);
  const VXTHEME_SHAPE shape = ThemeShape(d.theme);
  // Theme and recipes go to the samples before anything below is refreshed, because the boxes,
  // swatches and list patches read their colours back from the sample.
  vxWidget_SetTheme(d.previewPanel, &colors, &shape, d.styles.styles.data(),
                    static_cast<int32_t>(d.styles.styles.size()), d.styles.recipes.data(),
                    static_cast<int32_t>(d.styles.recipes.size()));
  std::vector<VXCOLOR_SRC> recipe;
  // The control's own colours become a recipe that also covers the states derived from them. It is
  // set even when empty, since the samples still need the chosen style's name.
  DeriveStateColors(d.colors, d.def, recipe);
  const std::string style = Utf8FromUtf16(d.style);
  for (VX_WIDGET* sample : {d.sample, d.disabledSample})
    if (sample)
      vxTheme_SetRecipeNamed(sample, style, recipe.empty() ? nullptr : recipe.data(), static_cast<int32_t>(recipe.size()));
  for (size_t i = 0; i < d.simpleRows.size(); ++i) {
    const ColorSimpleRow& row = d.simpleRows[i];
    vxLabel_SetText(row.sourceLabel, SlotSourceText(d, d.simpleSlots[i]));
    RefreshSlotBox(d, row.textBox, d.simpleSlots[i]);
    vxWidget_Invalidate(row.swatch);
  }
  RefreshSlotBox(d, d.stateBox, CurrentStateSlot(d));
  vxWidget_Invalidate(d.slotList);
  vxForm_Invalidate(d.form);
}

void OnPairToggled(ColorsDialog& d) {
  const int32_t slot = CurrentStateSlot(d);
  if (slot < 0) return;
  const std::u16string& property = SlotProperty(d, slot);
  const int32_t at = ValueList_IndexOf(d.colors, property);
  if (vxCheckBox_GetChecked(d.pairCheck)) {
    const std::u16string own = at >= 0 ? d.colors[static_cast<size_t>(at)].value : std::u16string();
    uint32_t argb = 0;
    // An unset slot or a role starts the pair from the colour the sample shows now, written twice,
    // so checking the box does not change how the variant on show looks.
    const std::u16string one = ParseHexColor(own, &argb) ? FormatHexColor(argb) : FormatHexColor(PreviewSlotColor(d, slot));
    ValueList_Set(d.colors, property, one + u"|" + one, 0);
  } else if (at >= 0) {
    // Unchecking keeps the half on show and drops the other: "#111111|#222222" becomes "#111111"
    // in dark. An unset slot stays unset.
    ValueList_Set(d.colors, property, SlotValue(d, slot), 0);
  }
  RefreshStateDetails(d);
  UpdateColorsPreview(d);
}

}  // namespace vx
