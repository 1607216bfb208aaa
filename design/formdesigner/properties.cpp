/*
 * Moves values between the form document and the inspector's editors. RebuildInspector creates
 * rows from a plan for the current selection, RefreshInspector writes the form's values into them,
 * and CommitRow applies an editor's text back to the form. Row.Value, the text last shown or
 * applied, ties these together: a text that still matches it is not an edit, which ShowsRowValue
 * decides throughout. While Filling is set, editors are being written by the program and commits
 * are refused; Committing marks an apply in progress.
 */
#include "design/formdesigner/properties.h"

#include <vector>

#include "design/formdesigner/properties_apply.h"
#include "design/formdesigner/properties_model.h"
#include "design/formdesigner/properties_rows.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/pickers.h"
#include "design/surface/surface.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {

namespace {

// Half of TextDim plus half of TextDisabled, channel by channel.
uint32_t CueBannerColor() {
  const VXTHEME_COLORS t = vxTheme_Current();
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t a = (t.TextDim >> shift) & 0xFF, b = (t.TextDisabled >> shift) & 0xFF;
    // Each channel is halved before the addition, so the sum stays within 8 bits: 255 and 255 give
    // 127 + 127 = 254, with nothing carried into the next channel.
    out |= ((a / 2 + b / 2) & 0xFF) << shift;
  }
  return out;
}

// Whether an editor's text is the row's value as the editor shows it, so
// that nothing was typed over it. A single-line box holds a value only up
// to its first line break: a text of several lines (from a form file) is
// shown cut, and applying that cut text would lose the rest of it.
bool ShowsRowValue(const InspectorRow& row, std::u16string_view text) {
  if (text == row.Value) return true;
  const size_t cut = row.Value.find_first_of(u"\r\n");
  // With the value "one\r\ntwo" a box showing "one" counts as unchanged. Only text boxes get this
  // allowance; other kinds need an exact match.
  return row.Kind == 0 && cut != std::u16string::npos && text == std::u16string_view(row.Value).substr(0, cut);
}

// Writes the editor only and leaves row.Value alone. Callers set Filling around it so that the
// editor's change callback isn't taken for a user's edit.
void ShowInEditor(InspectorRow& row, const std::u16string& value) {
  switch (row.Kind) {
    case 0: vxTextBox_SetText(row.Editor, value); break;
    case 1: vxComboBox_SetCurSel(row.Editor, vxComboBox_FindItem(row.Editor, value)); break;
    case 2: vxCheckBox_SetChecked(row.Editor, value == u"true"); break;
    default: break;
  }
}

}  // namespace

// The pointer leads into the Rows vector, so it must be fetched again after anything that can add
// or destroy rows.
InspectorRow* InspectorRowAt(FormPalettes& p, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(p.Rows.size())) return nullptr;
  return &p.Rows[static_cast<size_t>(index)];
}

void AddRowFromPlan(FormPalettes& p, const InspectorRowPlan& plan) {
  if (plan.Picker == RowPicker::OpenCode) {
    // The key of an event row starts with "E:", and AddEventRow takes the bare name: "E:Click" is
    // passed as "Click".
    AddEventRow(p, std::u16string_view(plan.Key).substr(2));
    return;
  }
  AddInspectorRow(p, plan.Key, plan.Caption, plan.Kind, plan.Choices);
  // The new row must still be the last one when the picker is added below, since the picker
  // functions decorate Rows.back().
  InspectorRow& row = p.Rows.back();
  row.Joined = plan.Joined;
  row.GlyphSizeChoice = plan.GlyphSizeChoice;
  if (!plan.CheckTitle.empty() && row.Kind == 2) vxCheckBox_SetText(row.Editor, plan.CheckTitle);
  if (!plan.CueBanner.empty() && row.Kind == 0) {
    vxTextBox_SetCueBannerText(row.Editor, plan.CueBanner);
    vxTextBox_SetCueBannerColor(row.Editor, CueBannerColor());
  }
  switch (plan.Picker) {
    case RowPicker::Glyph: AddGlyphPicker(p); break;
    case RowPicker::Field: AddFieldPicker(p, plan.PickerTooltip); break;
    case RowPicker::Resource: AddResourcePicker(p); break;
    case RowPicker::Links: AddLinksButton(p); break;
    case RowPicker::Languages: AddLanguagesButton(p); break;
    default: break;
  }
}

// Destroys every row and creates those the selection calls for; without a surface the inspector
// stays empty. Each early return has to clear Filling, or later commits and reverts would be
// refused.
void RebuildInspector(FormPalettes& p) {
  p.Filling = 1;
  DestroyInspectorRows(p);
  p.HasFileProperty = 0;
  DesignSurface* s = p.Surface;
  if (!s) {
    p.Filling = 0;
    return;
  }
  // Tells the planner which lists the host can supply, judged by the hooks that are set.
  const InspectorOffers offers{s->ListFieldsHook != nullptr, s->ListReportsHook != nullptr};
  const InspectorRowSet set = InspectorRowsFor(s->Form, s->Selection, offers);
  // A selection for which no rows are planned leaves the inspector empty.
  if (set.Rows.empty() && !s->Selection.empty()) {
    p.Filling = 0;
    return;
  }
  p.HasFileProperty = set.HasFileProperty ? 1 : 0;
  for (const InspectorRowPlan& plan : set.Rows) AddRowFromPlan(p, plan);
  p.Filling = 0;
  // Both panels are laid out only once all rows exist: 0 is the property part, 1 the event part.
  LayoutInspectorRows(p, p.PropertiesPanel, 0);
  LayoutInspectorRows(p, p.EventsPanel, 1);
}

std::u16string InspectorKeyValue(FormPalettes& p, std::u16string_view key) {
  DesignSurface* s = p.Surface;
  if (!s) return {};
  // The lookup lets the value function reach the live widget of a control by its index in the
  // form.
  return InspectorValueOf(s->Form, s->Selection, key,
                          [s](int32_t index) { return LiveWidgetSlot(s->LiveWidgets, index); });
}

// Brings all rows, the toolbox choice and the tree selection in line with the surface without
// recreating anything. Filling covers the whole pass, so the callbacks of the widgets written here
// cause no commits.
void RefreshInspector(FormPalettes& p) {
  DesignSurface* s = p.Surface;
  if (!s) return;
  p.Filling = 1;
  for (InspectorRow& row : p.Rows) {
    std::u16string value = InspectorKeyValue(p, row.Key);
    switch (row.Kind) {
      case 0: {
        if (row.GlyphPreview && row.Preview) {
          // The preview uses the font the value names, or the window's glyph font when none is
          // available.
          TTF_Font* font = PreviewGlyphFont(s, GlyphSpec_Font(value), false);
          if (!font) font = vxForm_Font(vxForm_FromWidget(row.Editor), VXFONT_GLYPH);
          vxLabel_SetFont(row.Preview, font);
          vxLabel_SetText(row.Preview, GlyphSpec_Text(value));
          // From here on value is the code text, which is what the box shows and what row.Value
          // has to be compared with.
          value = GlyphSpec_CodeText(value);
        }
        // Typing is never overwritten. A focused box that still shows the
        // value it was given holds no typing: it follows the form (an undo
        // made from the menu), or leaving it would apply the old text again.
        const bool focused = row.Editor && row.Editor->host && vxHost_Focus(row.Editor->host) == row.Editor;
        const std::u16string shown = row.Editor ? vxTextBox_GetText(row.Editor) : std::u16string();
        const bool typing = focused && !ShowsRowValue(row, shown);
        // Equal text is not written again, which leaves the box untouched when nothing changed.
        if (row.Editor && !typing && shown != value) vxTextBox_SetText(row.Editor, value);
        break;
      }
      case 1:
        // The combo holds display texts, so the stored size is converted first; CommitRow converts
        // back with GlyphSizeStored.
        if (row.GlyphSizeChoice) value = GlyphSizeShown(value);
        vxComboBox_SetCurSel(row.Editor, vxComboBox_FindItem(row.Editor, value));
        break;
      case 2: vxCheckBox_SetChecked(row.Editor, value == u"true"); break;
      case 3:
        if (row.Key == u"@Colors" && s->Selection.size() == 1) {
          const int32_t i = NamedList_IndexOf(s->Form, s->Selection.front());
          if (i >= 0) vxButton_SetText(row.Editor, ColorsSummaryText(s->Form.controls[static_cast<size_t>(i)]));
        }
        break;
      default: break;
    }
    // Also updated for a box that is being typed in: its text is kept, but a later commit compares
    // it with the form's present value.
    row.Value = std::move(value);
  }
  // No type waiting to be placed means the pointer tool, which is row 0 of the toolbox.
  if (p.ToolboxList && s->PlaceType.empty() && vxListTree_GetCurSel(p.ToolboxList) != 0) {
    // Back to Pointer without scrolling: the user's next pick is likely near the last.
    const int64_t top = vxListTree_GetTopItem(p.ToolboxList);
    vxListTree_SetCurSel(p.ToolboxList, 0);
    if (top >= 0) vxListTree_SetTopIndex(p.ToolboxList, top);
  }
  if (p.ObjectTree) {
    const int32_t primary = s->Selection.empty() ? -1 : NamedList_IndexOf(s->Form, s->Selection.front());
    // Tree rows carry the control's index plus one, and 0 stands for no control. Control 2 is
    // found by 3; an empty selection or an unknown name gives -1 + 1 = 0.
    const uint64_t want = static_cast<uint64_t>(primary + 1);
    const int64_t count = vxListTree_GetCount(p.ObjectTree);
    for (int64_t r = 0; r < count; ++r) {
      if (vxListTree_GetItemData(p.ObjectTree, r) != want) continue;
      if (vxListTree_GetCurSel(p.ObjectTree) != r) vxListTree_SetCurSel(p.ObjectTree, r);
      break;
    }
  }
  p.Filling = 0;
  p.ShownSelection = s->Selection;
}

// Reads the editor, applies its text if it differs from the value shown, and restores the old
// value with a message if the edit is refused. Button rows hold no text and are ignored.
void CommitRow(FormPalettes& p, int32_t index) {
  InspectorRow* row = InspectorRowAt(p, index);
  if (!row || p.Filling || !p.Surface || !row->Editor) return;
  std::u16string text;
  switch (row->Kind) {
    case 0: text = vxTextBox_GetText(row->Editor); break;
    case 1: text = vxComboBox_GetText(row->Editor); break;
    case 2: text = vxCheckBox_GetChecked(row->Editor) ? u"true" : u"false"; break;
    default: return;
  }
  if (ShowsRowValue(*row, text)) return;
  const std::u16string key = row->Key;
  // text is what the editor shows and value is what the form stores; they differ for glyph and
  // glyph size rows.
  std::u16string value = text;
  if (row->GlyphPreview) value = GlyphSpec_Normalize(text, InspectorKeyValue(p, key));
  else if (row->GlyphSizeChoice) value = GlyphSizeStored(text);
  // The apply step reports the change (a rename changes the selection too)
  // while the row still holds the text it commits.
  const uint8_t committing = p.Committing;
  p.Committing = 1;
  const std::u16string error = ApplyInspectorEdit(p, key, value);
  // The former value is put back rather than 0, so a nested commit doesn't end the mark of the
  // outer one.
  p.Committing = committing;
  // The apply step refreshes the rows; the row is looked up again.
  row = InspectorRowAt(p, index);
  // The same index may now belong to another property; its Value must not receive this text.
  if (!row || row->Key != key) return;
  if (!error.empty()) {
    if (p.OnMessage) p.OnMessage(p.HostData, error);
    p.Filling = 1;
    ShowInEditor(*row, row->Value);
    p.Filling = 0;
    return;
  }
  // Stores the shown text, not the converted value, because the next comparison is made with the
  // editor's text.
  row->Value = text;
}

namespace {

// The text row whose box has the keyboard focus, or -1.
int32_t FocusedTextRow(const FormPalettes& p) {
  for (size_t i = 0; i < p.Rows.size(); ++i) {
    VX_WIDGET* box = p.Rows[i].Editor;
    // The box's own host is asked, as a floating palette has a window apart from the main form.
    if (p.Rows[i].Kind == 0 && box && box->host && vxHost_Focus(box->host) == box) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

void CommitTypedRow(FormPalettes& p) {
  const int32_t row = FocusedTextRow(p);
  if (row >= 0) CommitRow(p, row);
}

// Applies pending typing to the controls it was typed for, although the selection may have moved
// on. The names are taken by value, so they hold even if the commit's refresh overwrites
// ShownSelection.
void CommitTypedRowFor(FormPalettes& p, std::vector<std::u16string> names) {
  DesignSurface* s = p.Surface;
  // An apply in progress can change the selection while its row still holds the text; without this
  // test the same text would be committed twice.
  if (p.Committing || !s) return;
  const int32_t row = FocusedTextRow(p);
  if (row < 0) return;
  const InspectorRow& typed = p.Rows[static_cast<size_t>(row)];
  if (ShowsRowValue(typed, vxTextBox_GetText(typed.Editor))) return;
  for (const std::u16string& name : names)
    if (NamedList_IndexOf(s->Form, name) < 0) {
      RevertRow(p, row);  // typed for a control that is gone
      return;
    }
  // The surface's selection is swapped for the commit only, because edits act on whatever is
  // selected. If names is {"Button1"}, the new selection {"Label1", "Button1"} and the commit
  // renames the control to "Ok", the selection put back is {"Label1", "Ok"}.
  std::vector<std::u16string> now = std::move(s->Selection);
  s->Selection = names;
  CommitRow(p, row);
  // A rename of the primary control renames it in the new selection too.
  if (!names.empty() && !s->Selection.empty() && s->Selection.front() != names.front())
    for (std::u16string& name : now)
      if (FormUtil_EqualNoCase(name, names.front())) name = s->Selection.front();
  s->Selection = std::move(now);
}

// Tells whether an edit key pressed with this focus may pass beyond the focused widget. A text
// row's box keeps its keys, except undo when nothing has been typed. Other widgets inside either
// palette let the key pass, and focus outside both gives false.
bool FormPalettesPassEditKey(const FormPalettes& p, const VX_WIDGET* focus, bool undo) {
  if (!focus) return false;
  for (const InspectorRow& row : p.Rows)
    if (row.Editor == focus) {
      if (row.Kind == 0 && (!undo || !ShowsRowValue(row, vxTextBox_GetText(const_cast<VX_WIDGET*>(focus)))))
        return false;
      break;
    }
  // Walks up the parents; w is never null inside the loop, so a palette that isn't built can't
  // match.
  for (const VX_WIDGET* w = focus; w; w = w->parent)
    if (w == p.Palettes[0].Panel || w == p.Palettes[1].Panel) return true;
  return false;
}

// Discards typing in a text row and returns true only if there was some, so a caller can tell
// whether anything was undone. The form isn't touched.
bool RevertRow(FormPalettes& p, int32_t index) {
  InspectorRow* row = InspectorRowAt(p, index);
  if (!row || p.Filling || !row->Editor || row->Kind != 0) return false;
  if (ShowsRowValue(*row, vxTextBox_GetText(row->Editor))) return false;
  p.Filling = 1;
  ShowInEditor(*row, row->Value);
  p.Filling = 0;
  return true;
}

}  // namespace vx
