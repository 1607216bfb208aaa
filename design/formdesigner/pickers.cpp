/*
 * Puts one-button toolbars on inspector rows and turns a click on one into an edit of its row or a
 * dialog of the host. The Add functions decorate the last entry of Rows, so they must run right
 * after that row is appended. A click handler works back from the toolbar to the palettes, the
 * surface and the row, then calls a surface hook or opens the field menu. A picked value is
 * written into the row's editor; except for glyphs, CommitRow then applies it as if it had been
 * typed. Rows and surface may change during a hook or a commit, so handlers look them up again
 * afterwards.
 */
#include "design/formdesigner/pickers.h"

#include <string>
#include <vector>

#include "core/i18n/i18n.h"
#include "design/formdesigner/properties.h"
#include "design/formdesigner/properties_apply.h"
#include "design/formdesigner/properties_rows.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {

namespace {

constexpr char16_t kPickGlyph[] = u"\uE824";

// The menu's command callback receives only the menu: the palettes whose
// field menu is open are remembered here.
FormPalettes* g_fieldMenuOwner = nullptr;

// Does nothing without a row or a properties panel, and leaves Tool null if the toolbar can't be
// created. The reference into Rows is good only until the next row is added.
void AddPickerTool(FormPalettes& p, std::u16string_view tooltip, TBR_ClickCallbackSub onClick) {
  if (p.Rows.empty() || !p.PropertiesPanel) return;
  InspectorRow& row = p.Rows.back();
  VX_WIDGET* parent = vxScrollPanel_GetContent(p.PropertiesPanel);
  row.Tool = vxToolbar_Create(parent, 1);
  if (!row.Tool) return;
  vxToolbar_SetGlyphFont(row.Tool, vxForm_Font(vxForm_FromWidget(p.PropertiesPanel), VXFONT_GLYPH));
  const int32_t at = vxToolbar_AddItem(row.Tool, 0, kPickGlyph, u"", 0, 0);
  vxToolbar_SetButtonTooltip(row.Tool, at, tooltip);
  vxToolbar_SetClickCallback(row.Tool, onClick);
}

// The row whose tool was clicked, with its palettes and surface.
struct PickerContext {
  FormPalettes* p = nullptr;
  DesignSurface* surface = nullptr;
  int32_t row = -1;
};

// Returns either both the palettes and the surface or neither, so callers test only the surface
// before they use p. The row can still be -1 when no row owns the toolbar; handlers that index
// Rows check it themselves.
PickerContext ContextOf(VX_WIDGET* toolbar) {
  PickerContext c;
  c.p = PalettesOfWidget(toolbar);
  if (!c.p || !c.p->Surface) return {};
  c.surface = c.p->Surface;
  c.row = RowOfTool(*c.p, toolbar);
  return c;
}

void SplitNonEmpty(std::u16string_view list, std::vector<std::u16string>& out) {
  out.clear();
  // The added comma ends the last piece, so the loop needs no tail case. "a,,b" becomes "a,,b,":
  // the commas at 1 and 4 yield "a" and "b", and the one at 2 equals start, so the empty piece is
  // dropped. Spaces are kept.
  const std::u16string all = std::u16string(list) + u",";
  size_t start = 0;
  for (size_t comma = all.find(u','); comma != std::u16string::npos; comma = all.find(u',', start)) {
    if (comma > start) out.push_back(all.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace

void AddGlyphPicker(FormPalettes& p) {
  AddPickerTool(p, Translate(u"designer.glyph_pick", u"Pick a glyph"), OnGlyphPickClick);
  // AddPickerTool reports no failure, so its conditions are tested again before back() is used.
  // The preview is made even if the toolbar was not.
  if (p.Rows.empty() || !p.PropertiesPanel) return;
  InspectorRow& row = p.Rows.back();
  // This flag also changes how the row is handled: RefreshInspector then shows the value's code
  // text and paints the preview, and CommitRow normalizes the typed text before applying it.
  row.GlyphPreview = 1;
  row.Preview = vxLabel_Create(vxScrollPanel_GetContent(p.PropertiesPanel), 1);
  vxLabel_SetAlign(row.Preview, LBL_ALIGN_CENTER);
}

void AddFieldPicker(FormPalettes& p, std::u16string_view tooltip) {
  AddPickerTool(p, tooltip.empty() ? Translate(u"designer.bind_pick", u"Pick a field") : std::u16string(tooltip),
                OnFieldPickClick);
}

void AddResourcePicker(FormPalettes& p) {
  AddPickerTool(p, Translate(u"designer.res_center", u"Resource Center"), OnResourcePickClick);
}

void AddLinksButton(FormPalettes& p) { AddPickerTool(p, Translate(u"designer.links_edit", u"Edit links"), OnLinksClick); }

void AddLanguagesButton(FormPalettes& p) {
  AddPickerTool(p, Translate(u"designer.lang_title", u"Languages"), OnLanguagesClick);
}

void OnGlyphPickClick(VX_WIDGET* toolbar, int32_t, int32_t) {
  PickerContext c = ContextOf(toolbar);
  if (!c.surface || !c.surface->PickGlyphHook || c.row < 0) return;
  // The key is copied, not referenced: the row may be gone or at another index when the hook
  // returns, and the key is what finds it again.
  const std::u16string key = c.p->Rows[static_cast<size_t>(c.row)].Key;
  const std::u16string current = InspectorKeyValue(*c.p, key);
  std::u16string chosen;
  if (!c.surface->PickGlyphHook(c.surface->HookData, c.surface, current, chosen) || c.p->Surface != c.surface) return;
  const int32_t r = RowOfKey(*c.p, key);
  if (r < 0) return;
  vxTextBox_SetText(c.p->Rows[static_cast<size_t>(r)].Editor, GlyphSpec_CodeText(chosen));
  // The chosen spec is applied directly instead of through CommitRow, which would read back only
  // the code text now in the box.
  const std::u16string error = ApplyInspectorEdit(*c.p, key, chosen);
  if (!error.empty()) {
    if (c.p->OnMessage) c.p->OnMessage(c.p->HostData, error);
    return;
  }
  // Applying the edit can refresh the rows, hence another lookup. Value takes the code text, the
  // same form the box shows, so a later commit sees no difference and applies nothing.
  const int32_t again = RowOfKey(*c.p, key);
  if (again >= 0) c.p->Rows[static_cast<size_t>(again)].Value = GlyphSpec_CodeText(chosen);
}

void OnFieldPickClick(VX_WIDGET* toolbar, int32_t, int32_t) {
  if (FormPalettes* p = PalettesOfWidget(toolbar)) OpenFieldMenu(*p, toolbar);
}

// Fills FieldChoices for the clicked row and shows them as a menu below the button. The row's key
// decides the source: "@Report" lists report modules, "@Display", "@Value" and "@Check" list
// fields of the selected control's item type, and other keys list fields of the form's data type.
// If there is nothing to offer, OnMessage gets a text instead and no menu opens.
void OpenFieldMenu(FormPalettes& p, VX_WIDGET* toolbar) {
  DesignSurface* s = p.Surface;
  if (!s) return;
  // Used when the toolbar belongs to no row. FieldKey outlives this call, because ChooseField
  // finds the target row by it.
  p.FieldKey = u"@Bind";
  const int32_t row = RowOfTool(p, toolbar);
  if (row >= 0) p.FieldKey = p.Rows[static_cast<size_t>(row)].Key;
  const FormDoc& form = s->Form;
  std::u16string type = form.data_type;
  const bool reports = p.FieldKey == u"@Report";
  if (reports) {
    type.clear();
  } else if (p.FieldKey == u"@Display" || p.FieldKey == u"@Value" || p.FieldKey == u"@Check") {
    // The item type is a property of one control, so an empty or multiple selection opens no menu.
    if (s->Selection.size() != 1) return;
    const int32_t i = NamedList_IndexOf(form, s->Selection.front());
    if (i < 0) return;
    const FormControl& c = form.controls[static_cast<size_t>(i)];
    type = c.item_type;
    // A control without an item type of its own may still name a field of the form's record that
    // holds its items; the host is asked for the item type of that field.
    if (type.empty() && !c.items_field.empty() && !form.data_type.empty() && s->FieldItemTypeHook)
      type = s->FieldItemTypeHook(s->HookData, s, form.data_type, c.items_field);
    if (type.empty()) {
      if (p.OnMessage)
        p.OnMessage(p.HostData,
                    FormatText(Translate(u"designer.bind_no_fields", u"No fields of {} are known: type the field's name."),
                               {c.items_source.empty() ? c.items_field : c.items_source}));
      return;
    }
  } else if (form.data_type.empty()) {
    if (p.OnMessage)
      p.OnMessage(p.HostData, Translate(u"designer.bind_need_type",
                                        u"Give the form a DataType first: the record type its controls bind to."));
    return;
  }
  std::u16string list;
  // A hook that is not set counts as an empty list and ends in the message below.
  if (reports) list = s->ListReportsHook ? s->ListReportsHook(s->HookData, s, u"") : u"";
  else list = s->ListFieldsHook ? s->ListFieldsHook(s->HookData, s, type) : u"";
  SplitNonEmpty(list, p.FieldChoices);
  if (p.FieldChoices.empty()) {
    if (!p.OnMessage) return;
    if (reports)
      p.OnMessage(p.HostData, Translate(u"designer.no_reports", u"No .vxreport in this project: type the report module's path."));
    else
      p.OnMessage(p.HostData,
                  FormatText(Translate(u"designer.bind_no_fields", u"No fields of {} are known: type the field's name."), {type}));
    return;
  }
  // The menu of the previous opening lives until here or until the palettes are released, so at
  // most one exists per FormPalettes.
  if (p.FieldMenu) vxPopupMenu_Destroy(p.FieldMenu);
  p.FieldMenu = vxPopupMenu_Create(toolbar ? toolbar->host : nullptr, 0);
  if (!p.FieldMenu) return;
  const std::u16string current = InspectorKeyValue(p, p.FieldKey);
  // Command ids are the choice's index plus one: the first choice has id 1, and OnFieldMenuCommand
  // subtracts one to get index 0 again. The choice equal to the current value, ignoring case, is
  // passed as marked.
  for (size_t i = 0; i < p.FieldChoices.size(); ++i)
    vxPopupMenu_AddItem(p.FieldMenu, static_cast<int32_t>(i + 1), p.FieldChoices[i], u"", false,
                        FormUtil_EqualNoCase(p.FieldChoices[i], current));
  vxPopupMenu_SetCommandCallback(p.FieldMenu, OnFieldMenuCommand);
  g_fieldMenuOwner = &p;
  VXRECT r{};
  if (toolbar) vxWidget_WindowRect(toolbar, &r);
  vxPopupMenu_ShowAtRect(p.FieldMenu, &r, VX_MENU_BELOW);
}

void OnFieldMenuCommand(VX_MENU* menu, int32_t id) {
  FormPalettes* p = g_fieldMenuOwner;
  // A command from a menu that is no longer the owner's current one is dropped, since FieldChoices
  // and FieldKey describe only the latest menu.
  if (!p || p->FieldMenu != menu) return;
  ChooseField(*p, id - 1);
}

void ChooseField(FormPalettes& p, int32_t index) {
  // Also rejects id 0, which arrives here as index -1.
  if (index < 0 || index >= static_cast<int32_t>(p.FieldChoices.size())) return;
  const int32_t row = RowOfKey(p, p.FieldKey);
  if (row < 0) return;
  // CommitRow reads the editor, so the text must be set first. Picking the value the row already
  // has applies nothing.
  vxTextBox_SetText(p.Rows[static_cast<size_t>(row)].Editor, p.FieldChoices[static_cast<size_t>(index)]);
  CommitRow(p, row);
}

void ForgetFieldMenuOwner(FormPalettes* palettes) {
  // Another FormPalettes may have opened its menu since; its entry must stay.
  if (g_fieldMenuOwner == palettes) g_fieldMenuOwner = nullptr;
}

void OnResourcePickClick(VX_WIDGET* toolbar, int32_t, int32_t) {
  PickerContext c = ContextOf(toolbar);
  if (!c.surface || !c.surface->PickResourceHook || c.row < 0) return;
  const InspectorRow& row = c.p->Rows[static_cast<size_t>(c.row)];
  const std::u16string key = row.Key;
  // Taken from the box, so text typed but not yet applied is handed to the picker too.
  const std::u16string current = vxTextBox_GetText(row.Editor);
  std::u16string chosen;
  if (!c.surface->PickResourceHook(c.surface->HookData, c.surface, u"image", current, key, chosen) ||
      c.p->Surface != c.surface)
    return;
  const int32_t r = RowOfKey(*c.p, key);
  if (r < 0) return;
  vxTextBox_SetText(c.p->Rows[static_cast<size_t>(r)].Editor, chosen);
  CommitRow(*c.p, r);
}

void OnLinksClick(VX_WIDGET* toolbar, int32_t, int32_t) {
  PickerContext c = ContextOf(toolbar);
  if (!c.surface || !c.surface->EditLinksHook || c.surface->Selection.size() != 1) return;
  // Applies what was typed in this row before the editor opens. The size and the tools are read
  // afresh in each pass, because a commit can change Rows.
  for (int32_t i = 0; i < static_cast<int32_t>(c.p->Rows.size()); ++i)
    if (c.p->Rows[static_cast<size_t>(i)].Tool == toolbar) CommitRow(*c.p, i);
  // The commit may have changed the surface or the selection, so both are tested again and the
  // control's name is read only now.
  DesignSurface* s = c.p->Surface;
  if (!s || s->Selection.size() != 1 || !s->EditLinksHook) return;
  s->EditLinksHook(s->HookData, s, s->Selection.front(), u"", true);
}

void OnLanguagesClick(VX_WIDGET* toolbar, int32_t, int32_t) {
  PickerContext c = ContextOf(toolbar);
  if (!c.surface || !c.surface->EditLanguagesHook) return;
  // Text typed into a row and not yet entered is taken first: the dialog
  // lists the form's texts as the inspector shows them, and a translation
  // is made for that text.
  CommitTypedRow(*c.p);
  // Fetched again because the commit above can have side effects on the palettes.
  DesignSurface* s = c.p->Surface;
  if (!s || !s->EditLanguagesHook) return;
  s->EditLanguagesHook(s->HookData, s);
}

}  // namespace vx
