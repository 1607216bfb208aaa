/*
 * Builds the inspector's rows as live widgets, places them in the property or event scroll panel,
 * and turns editor events into commits, reverts or hook calls on the design surface. Rows are
 * appended to the palettes' Rows vector, whose order is also the order on screen; a layout pass
 * per section then sets the bounds. Callbacks receive just a widget, so they look up its palettes
 * and then its row by comparing pointers, with -1 for no match. The text box, combo and check
 * callbacks hand on row indices rather than references, since appending or clearing rows
 * invalidates references into the vector.
 */
#include "design/formdesigner/properties_rows.h"

#include <algorithm>

#include <SDL3/SDL.h>

#include "vxControls/vxKeys/vxKeys.h"

#include "core/i18n/i18n.h"
#include "design/formdesigner/properties.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {

namespace {

// Both measures are unscaled; the layout passes them and each row's Height through PaletteScale.
constexpr int32_t kLabelColumn = 140;
constexpr int32_t kMargin = 4;
constexpr char16_t kOpenCodeGlyph[] = u"\uF3DD";

// The prefix decides both the panel a row is created in and the section it is laid out with, so
// the two agree.
bool IsEventKey(std::u16string_view key) { return key.size() >= 2 && key.substr(0, 2) == u"E:"; }

VX_WIDGET* SectionContent(FormPalettes& p, bool events) {
  VX_WIDGET* panel = events ? p.EventsPanel : p.PropertiesPanel;
  return panel ? vxScrollPanel_GetContent(panel) : nullptr;
}

void Commit(VX_WIDGET* editor) {
  FormPalettes* p = PalettesOfWidget(editor);
  if (p) CommitRow(*p, RowOfEditor(*p, editor));
}

// What an event row's Open code button does: the name typed into the row is
// taken first, then the handler is shown, made (with its default name when
// the row is empty) where it does not exist yet.
void OpenRowCode(FormPalettes& p, int32_t row) {
  if (row < 0 || !p.Surface || !p.Surface->OpenHandlerHook) return;
  // Copied before the commit, so the name stays usable even if committing changes the rows;
  // "E:Click" gives "Click".
  const std::u16string event = p.Rows[static_cast<size_t>(row)].Key.substr(2);
  CommitRow(p, row);
  // Surface and hook are read again because the check above was made before CommitRow ran.
  DesignSurface* s = p.Surface;
  if (!s || !s->OpenHandlerHook) return;
  s->OpenHandlerHook(s->HookData, s, s->Selection.empty() ? u"" : s->Selection.front(), event, true);
}

// An event row that binds nothing and holds no typed name: Enter or a double
// click there asks for the handler, as its Open code button does.
bool IsEmptyEventRow(const FormPalettes& p, int32_t row) {
  if (row < 0) return false;
  const InspectorRow& r = p.Rows[static_cast<size_t>(row)];
  // Both tests are needed: a bound row whose text was just cleared still has a Value, so Enter
  // there commits the clearing instead of opening code.
  return IsEventKey(r.Key) && r.Value.empty() && r.Editor && vxTextBox_GetText(r.Editor).empty();
}

}  // namespace

void AddInspectorRow(FormPalettes& p, std::u16string_view key, std::u16string_view caption, int32_t kind,
                     std::u16string_view choices) {
  VX_WIDGET* parent = SectionContent(p, IsEventKey(key));
  InspectorRow row;
  row.Key = std::u16string(key);
  row.Kind = kind;
  row.Label = vxLabel_Create(parent, 1);
  vxLabel_SetText(row.Label, caption);
  // The index the row is about to get plus 10: the first row's editor has id 10, the third 12. It
  // must be computed before the push_back below.
  const int32_t id = static_cast<int32_t>(p.Rows.size()) + 10;
  switch (kind) {
    case 0:
      row.Editor = vxTextBox_Create(parent, id, false);
      // Tabbed into, a row holds its value selected, so what is typed
      // replaces it (a click still places the caret).
      vxTextBox_SetSelectOnFocus(row.Editor, true);
      vxTextBox_SetEnterPressedCallback(row.Editor, OnRowTextEnter);
      vxTextBox_SetKeepsEnter(row.Editor, true);
      vxTextBox_SetFocusCallback(row.Editor, OnRowTextFocus);
      vxTextBox_SetMessageCallback(row.Editor, OnRowTextMessage);
      break;
    case 1: {
      row.Editor = vxComboBox_Create(parent, id);
      // The added comma ends the last piece like the others, so the loop needs no tail case:
      // "A,,B" yields "A", "" and "B", and an empty list yields one empty item.
      const std::u16string all = std::u16string(choices) + u",";
      size_t start = 0;
      for (size_t comma = all.find(u','); comma != std::u16string::npos; comma = all.find(u',', start)) {
        vxComboBox_AddItem(row.Editor, std::u16string_view(all).substr(start, comma - start), 0, nullptr);
        start = comma + 1;
      }
      vxComboBox_SetSelChangeCallback(row.Editor, OnRowComboChange);
      break;
    }
    case 2:
      row.Editor = vxCheckBox_Create(parent, id);
      vxCheckBox_SetCheckChangedCallback(row.Editor, OnRowCheckChange);
      break;
    case 3:
      row.Editor = vxButton_Create(parent, id);
      vxButton_SetText(row.Editor, u"...");
      vxButton_SetClickCallback(row.Editor, OnRowButtonClick);
      break;
    default: break;
  }
  p.Rows.push_back(std::move(row));
}

void AddEventRow(FormPalettes& p, std::u16string_view event) {
  AddInspectorRow(p, u"E:" + std::u16string(event), event, 0, u"");
  VX_WIDGET* parent = SectionContent(p, true);
  // Taken only after AddInspectorRow has appended the row; the reference holds until the vector
  // grows again.
  InspectorRow& row = p.Rows.back();
  row.Tool = vxToolbar_Create(parent, 1);
  if (!row.Tool) return;
  vxToolbar_SetGlyphFont(row.Tool, vxForm_Font(vxForm_FromWidget(p.EventsPanel), VXFONT_GLYPH));
  const int32_t at = vxToolbar_AddItem(row.Tool, 0, kOpenCodeGlyph, u"", 0, 0);
  vxToolbar_SetButtonTooltip(row.Tool, at, Translate(u"designer.open_code", u"Open code"));
  vxToolbar_SetClickCallback(row.Tool, OnOpenCodeClick);
}

// Each pass walks all rows but places one section. A joined row must directly follow its head row,
// which places it and gives the line its height.
void LayoutInspectorRows(FormPalettes& p, VX_WIDGET* panel, int32_t section) {
  if (!panel) return;
  const int32_t L = PaletteScale(p, kLabelColumn), M = PaletteScale(p, kMargin);
  int32_t W = vxScrollPanel_GetContentWidth(panel);
  if (W < 1) W = panel->width;
  int32_t y = M;
  const int32_t count = static_cast<int32_t>(p.Rows.size());
  for (int32_t i = 0; i < count; ++i) {
    InspectorRow& row = p.Rows[static_cast<size_t>(i)];
    if ((IsEventKey(row.Key) ? 1 : 0) != section || row.Joined) continue;
    const int32_t H = PaletteScale(p, row.Height), ih = H - M;
    if (row.Label) vxWidget_SetBounds(row.Label, M, y, L - M, ih);
    // The preview is a square of side H - M but reserves H, which leaves a gap of M before the
    // editor.
    int32_t sq = 0;
    if (row.Preview) {
      vxWidget_SetBounds(row.Preview, L, y, ih, ih);
      sq = H;
    }
    int32_t tw = 0, th = 0;
    if (row.Tool) {
      vxToolbar_GetIdealSize(row.Tool, &tw, &th);
      // Capped to the row's inner height, then centred: with H 24, M 4 and th 16 the toolbar sits
      // 2 below y.
      th = std::min(th, H - M);
      vxWidget_SetBounds(row.Tool, W - M - tw, y + (H - M - th) / 2, tw, th);
    }
    int32_t n = 0;
    while (i + 1 + n < count && p.Rows[static_cast<size_t>(i + 1 + n)].Joined) ++n;
    const int32_t R = W - (L + M + sq + tw);
    if (n == 0) {
      if (row.Editor) vxWidget_SetBounds(row.Editor, L + sq, y, std::max(0, R), ih);
    } else {
      // The head and its n joined rows share the width equally, remainder unused: with no preview,
      // L 140, R 202 and n 3, c is 50 and the editors start at 140, 190, 240 and 290.
      const int32_t c = R / (n + 1);
      if (row.Editor) vxWidget_SetBounds(row.Editor, L + sq, y, std::max(0, c), ih);
      for (int32_t k = 1; k <= n; ++k) {
        InspectorRow& joined = p.Rows[static_cast<size_t>(i + k)];
        if (joined.Editor) vxWidget_SetBounds(joined.Editor, L + k * c, y, std::max(0, c), ih);
        if (joined.Label && joined.Label->visible) vxWidget_SetVisible(joined.Label, false);
      }
    }
    y += H;
  }
  vxScrollPanel_SetContentHeight(panel, y + M);
}

void DestroyInspectorRows(FormPalettes& p) {
  for (InspectorRow& row : p.Rows)
    for (VX_WIDGET* w : {row.Label, row.Editor, row.Tool, row.Preview})
      if (w) vxWidget_Destroy(w);
  ReleaseInspectorRows(p);
}

void ReleaseInspectorRows(FormPalettes& p) { p.Rows.clear(); }

// The null test keeps a null argument from matching a row that has no editor; RowOfTool guards
// likewise against rows without a toolbar.
int32_t RowOfEditor(const FormPalettes& p, VX_WIDGET* editor) {
  for (size_t i = 0; editor && i < p.Rows.size(); ++i)
    if (p.Rows[i].Editor == editor) return static_cast<int32_t>(i);
  return -1;
}

int32_t RowOfTool(const FormPalettes& p, VX_WIDGET* tool) {
  for (size_t i = 0; tool && i < p.Rows.size(); ++i)
    if (p.Rows[i].Tool == tool) return static_cast<int32_t>(i);
  return -1;
}

int32_t RowOfKey(const FormPalettes& p, std::u16string_view key) {
  for (size_t i = 0; i < p.Rows.size(); ++i)
    if (p.Rows[i].Key == key) return static_cast<int32_t>(i);
  return -1;
}

void OnRowTextEnter(VX_WIDGET* box) {
  FormPalettes* p = PalettesOfWidget(box);
  if (!p) return;
  const int32_t row = RowOfEditor(*p, box);
  if (IsEmptyEventRow(*p, row)) OpenRowCode(*p, row);
  else CommitRow(*p, row);
}

void OnRowTextFocus(VX_WIDGET* box, bool gotFocus) {
  // Leaving the box commits even after Enter already did, so CommitRow can get the same text
  // twice.
  if (!gotFocus) Commit(box);
}

bool OnRowTextMessage(VXTEXTBOX_MESSAGEINFO* m) {
  if (m && m->Kind == VX_EV_LBUTTONDOWN && m->Clicks == 2) {
    FormPalettes* p = PalettesOfWidget(m->hTextBox);
    const int32_t row = p ? RowOfEditor(*p, m->hTextBox) : -1;
    // Returning false leaves a double click in any other row to the text box.
    if (!p || !IsEmptyEventRow(*p, row)) return false;
    OpenRowCode(*p, row);
    return true;
  }
  if (!m || m->Kind != VX_EV_KEYDOWN || m->Key != static_cast<int32_t>(SDLK_ESCAPE) ||
      vxKeys_ModsFromSDL(m->Modifiers) != 0)
    return false;
  FormPalettes* p = PalettesOfWidget(m->hTextBox);
  // An Escape with nothing typed goes on, so the window's own Escape still works.
  return p && RevertRow(*p, RowOfEditor(*p, m->hTextBox));
}

void OnRowComboChange(VX_WIDGET* combo, int32_t, int32_t) { Commit(combo); }

void OnRowCheckChange(VX_WIDGET* box, bool) { Commit(box); }

void OnRowButtonClick(VX_WIDGET* button, int32_t) {
  FormPalettes* p = PalettesOfWidget(button);
  // The hooks take a single control name, so the button acts only with exactly one control
  // selected.
  if (!p || !p->Surface || p->Surface->Selection.size() != 1) return;
  DesignSurface* s = p->Surface;
  const int32_t row = RowOfEditor(*p, button);
  // Key and name are copies, so they outlast changes to the rows or selection during the hook
  // call.
  const std::u16string key = row >= 0 ? p->Rows[static_cast<size_t>(row)].Key : u"";
  const std::u16string name = s->Selection.front();
  // Without its hook a Colors row does nothing; it does not fall through to the items editor.
  if (key == u"@Colors") {
    if (s->EditColorsHook) s->EditColorsHook(s->HookData, s, name);
  } else if (s->EditItemsHook) {
    s->EditItemsHook(s->HookData, s, name, u"", true);
  }
}

void OnOpenCodeClick(VX_WIDGET* toolbar, int32_t, int32_t) {
  FormPalettes* p = PalettesOfWidget(toolbar);
  // The toolbar is the row's Tool, not its Editor, hence the separate lookup; OpenRowCode ignores
  // -1.
  if (p) OpenRowCode(*p, RowOfTool(*p, toolbar));
}

}  // namespace vx
