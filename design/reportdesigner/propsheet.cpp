// The Properties sheet of the report designer (see propsheet.h).

#include "design/reportdesigner/propsheet.h"

#include <SDL3/SDL.h>

#include "vxControls/vxKeys/vxKeys.h"

#include "design/reportdesigner/editorkit.h"
#include "design/reportdesigner/reportedit.h"
#include "design/reportdesigner/reportprops.h"
#include "design/reportdesigner/reportsurface.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

constexpr int32_t kLabelColumn = 120, kMargin = 4, kPitch = 28, kRowHeight = 24, kDots = 28;

bool RowsHandler(VX_WIDGET*, VX_EVENT*) { return false; }

ReportPropertySheet* SheetOf(VX_WIDGET* editor) {
  VX_WIDGET* rows = editor ? editor->parent : nullptr;
  return rows && rows->handler == RowsHandler ? static_cast<ReportPropertySheet*>(rows->state) : nullptr;
}

int32_t RowOf(ReportPropertySheet* s, VX_WIDGET* editor) {
  for (size_t i = 0; s && i < s->rows.size(); ++i)
    if (s->rows[i].editor == editor) return int32_t(i);
  return -1;
}

void CommitEditor(VX_WIDGET* editor) {
  ReportPropertySheet* s = SheetOf(editor);
  PropertySheet_Commit(s, RowOf(s, editor));
}

void OnCheck(VX_WIDGET* box, bool) { CommitEditor(box); }
void OnSelChange(VX_WIDGET* combo, int32_t, int32_t) { CommitEditor(combo); }
void OnEnter(VX_WIDGET* box) { CommitEditor(box); }
void OnFocus(VX_WIDGET* box, bool got) {
  if (!got) CommitEditor(box);
}
void OnDots(VX_WIDGET* button, int32_t) { PropertySheet_HelperClicked(SheetOf(button), button); }

// Escape in a text row shows the row's value again instead of what was
// typed, so that leaving the box afterwards applies nothing. With nothing
// typed the key goes on to the window.
bool OnTextMessage(VXTEXTBOX_MESSAGEINFO* m) {
  if (!m || m->Kind != VX_EV_KEYDOWN || m->Key != static_cast<int32_t>(SDLK_ESCAPE) ||
      vxKeys_ModsFromSDL(m->Modifiers) != 0)
    return false;
  ReportPropertySheet* s = SheetOf(m->hTextBox);
  const int32_t index = RowOf(s, m->hTextBox);
  if (!s || s->updating || index < 0) return false;
  SheetRow& row = s->rows[size_t(index)];
  if (vxTextBox_GetText(row.editor) == row.shown) return false;
  s->updating = true;
  vxTextBox_SetText(row.editor, row.shown);
  s->updating = false;
  return true;
}

// The row's narrow "..." button: without the button's usual side padding,
// or its three dots have no room to show.
VX_WIDGET* MakeDotsButton(VX_WIDGET* parent, int32_t id) {
  VX_WIDGET* b = vxButton_Create(parent, id);
  vxButton_SetText(b, u"...");
  vxButton_SetPadding(b, 0, 0, 0, 0);
  vxButton_SetClickCallback(b, OnDots);
  return b;
}

int32_t Px(const ReportPropertySheet* s, int32_t n) {
  return s->parent && s->parent->host ? vxHost_Scale(s->parent->host, n) : n;
}

void PutValue(const SheetRow& row, std::u16string_view value) { PutEditorValue(row.editor, row.kind, value); }

// A text row whose box holds something other than the value it shows.
bool HoldsTyping(const SheetRow& row) {
  return row.kind != 2 && row.kind != 3 && row.kind != 4 && EditorValue(row.editor, row.kind) != row.shown;
}

int32_t RuleCount(const ReportPropertySheet* s, std::u16string_view key) {
  if (!s->surface || !s->surface->def || key.substr(0, 5) != u"item:") return -1;
  const int32_t i = vxReportDef_FindItem(s->surface->def, key.substr(5));
  return i < 0 ? -1 : int32_t(s->surface->def->items[size_t(i)].rules.size());
}

}  // namespace

void PropertySheet_Destroy(ReportPropertySheet* s) {
  if (!s) return;
  if (s->panel) vxWidget_Destroy(s->panel);
  s->panel = s->rowsWidget = nullptr;
  s->rows.clear();
}

void PropertySheet_Build(ReportPropertySheet* s) {
  if (!s || !s->parent) return;
  s->updating = true;
  PropertySheet_Destroy(s);
  s->panel = vxScrollPanel_Create(s->parent, 4);
  s->rowsWidget = vxWidget_Create(vxScrollPanel_GetContent(s->panel), 0, RowsHandler, s);
  s->key = s->surface ? ReportSurface_SelectionKey(s->surface) : std::u16string();
  std::vector<ReportPropertyRow> descriptions;
  if (s->surface) BuildPropertyRows(s->surface->def, s->key, &descriptions);
  for (const ReportPropertyRow& d : descriptions) {
    const int32_t n = int32_t(s->rows.size());
    SheetRow row;
    row.name = d.key;
    row.kind = d.editor == kEditFlag ? 2 : d.editor == kEditChoice ? 3 : d.editor == kEditReadOnly ? 4 : 0;
    row.label = vxLabel_Create(s->rowsWidget, 1);
    vxLabel_SetText(row.label, d.key);
    if (row.kind == 2) {
      row.editor = vxCheckBox_Create(s->rowsWidget, 10 + n);
      vxCheckBox_SetCheckChangedCallback(row.editor, OnCheck);
    } else if (row.kind == 3) {
      row.editor = vxComboBox_Create(s->rowsWidget, 10 + n);
      AddChoiceItems(row.editor, d.choices);
      vxComboBox_SetSelChangeCallback(row.editor, OnSelChange);
    } else if (row.kind == 4) {
      row.editor = vxLabel_Create(s->rowsWidget, 10 + n);
    } else {
      row.editor = vxTextBox_Create(s->rowsWidget, 10 + n, false);
      // Tabbed into, a box holds its value selected, so typing replaces it
      // (a click still places the caret).
      vxTextBox_SetSelectOnFocus(row.editor, true);
      vxTextBox_SetEnterPressedCallback(row.editor, OnEnter);
      vxTextBox_SetFocusCallback(row.editor, OnFocus);
      vxTextBox_SetMessageCallback(row.editor, OnTextMessage);
      bool noTotals = false;
      if (IsExpressionProperty(s->key, d.key, &noTotals)) {
        row.dots = MakeDotsButton(s->rowsWidget, 500 + n);
      }
    }
    s->rows.push_back(row);
  }
  if (s->key.substr(0, 5) == u"item:") {
    const int32_t n = int32_t(s->rows.size());
    SheetRow row;
    row.name = u"rules";
    row.kind = 4;
    row.label = vxLabel_Create(s->rowsWidget, 1);
    vxLabel_SetText(row.label, u"rules");
    row.editor = vxLabel_Create(s->rowsWidget, 10 + n);
    row.dots = MakeDotsButton(s->rowsWidget, 500 + n);
    s->rows.push_back(row);
  }
  s->updating = false;
  PropertySheet_Layout(s);
  PropertySheet_Refresh(s);
}

void PropertySheet_Layout(ReportPropertySheet* s) {
  if (!s || !s->panel || !s->parent) return;
  vxWidget_SetBounds(s->panel, 0, 0, s->parent->width, s->parent->height);
  int32_t D = vxScrollPanel_GetContentWidth(s->panel);
  if (D <= 0) D = s->panel->width;
  const int32_t m = Px(s, kMargin), col = Px(s, kLabelColumn), pitch = Px(s, kPitch), h = Px(s, kRowHeight);
  const int32_t dots = Px(s, kDots);
  int32_t y = m;
  for (SheetRow& row : s->rows) {
    vxWidget_SetBounds(row.label, m, y, col - m, h);
    if (row.dots) {
      vxWidget_SetBounds(row.editor, col, y, D - dots - col - 2 * m, h);
      vxWidget_SetBounds(row.dots, D - dots - m, y, dots, h);
    } else {
      vxWidget_SetBounds(row.editor, col, y, D - m - col, h);
    }
    y += pitch;
  }
  vxWidget_SetBounds(s->rowsWidget, 0, 0, D, m + y);
  vxScrollPanel_SetContentHeight(s->panel, m + y);
}

void PropertySheet_Refresh(ReportPropertySheet* s) {
  if (!s || !s->surface) return;
  s->updating = true;
  for (SheetRow& row : s->rows) {
    std::u16string value = GetPropertyText(s->surface->def, s->key, row.name);
    if (row.name == u"rules") {
      const int32_t n = RuleCount(s, s->key);
      value = n < 0 ? u"" : DecimalText(n);
    }
    // A focused box is left alone only while it holds something typed: one
    // that still shows its committed value takes an undo's value too.
    if (row.editor->host && vxHost_Focus(row.editor->host) == row.editor && HoldsTyping(row))
      continue;  // the user is typing here
    PutValue(row, value);
    row.shown = value;
  }
  s->updating = false;
}

void PropertySheet_Commit(ReportPropertySheet* s, int32_t index) {
  if (!s || s->updating || !s->surface || index < 0 || size_t(index) >= s->rows.size()) return;
  SheetRow& row = s->rows[size_t(index)];
  if (row.kind == kEditorLabel) return;
  const std::u16string value = EditorValue(row.editor, row.kind);
  if (value == row.shown) return;
  const std::u16string old = row.shown;
  row.shown = value;
  // The key the rows were built for, not the surface's current one: a focus
  // loss after the selection moved commits to the element being edited.
  const std::u16string key = s->key;
  const std::u16string name = row.name;
  const std::u16string message = ReportSurface_SetProperty(s->surface, key, name, value);
  if (message.empty()) return;
  if (s->status) s->status(s->owner, name + u": " + message);
  // The rows may have been rebuilt meanwhile; put the old value back only
  // into the row that is still this one.
  if (size_t(index) < s->rows.size() && s->rows[size_t(index)].name == name && s->key == key) {
    s->updating = true;
    s->rows[size_t(index)].shown = old;
    PutValue(s->rows[size_t(index)], old);
    s->updating = false;
  }
}

void PropertySheet_HelperClicked(ReportPropertySheet* s, VX_WIDGET* button) {
  if (!s || !s->surface || !s->dialog || !button) return;
  for (size_t i = 0; i < s->rows.size(); ++i) {
    if (s->rows[i].dots != button) continue;
    if (s->rows[i].name == u"rules") {
      s->dialog(s->owner, u"rules", s->key, u"");
    } else {
      const std::u16string name = s->rows[i].name;
      PropertySheet_Commit(s, int32_t(i));
      s->dialog(s->owner, u"expr", s->key, name);
    }
    return;
  }
}

bool PropertySheet_HoldsTyping(const ReportPropertySheet* s, const VX_WIDGET* widget) {
  if (!s || !widget) return false;
  for (const SheetRow& row : s->rows)
    if (row.editor == widget) return HoldsTyping(row);
  return false;
}

void PropertySheet_CommitTyping(ReportPropertySheet* s) {
  // Only the box with the focus can hold typing (leaving a box commits it);
  // a commit may rebuild the rows, so the search stops at the first.
  for (size_t i = 0; s && i < s->rows.size(); ++i)
    if (HoldsTyping(s->rows[i])) {
      PropertySheet_Commit(s, int32_t(i));
      return;
    }
}

void PropertySheet_SelectionChanged(ReportPropertySheet* s) {
  if (!s || !s->surface) return;
  if (!s->panel || ReportSurface_SelectionKey(s->surface) != s->key) PropertySheet_Build(s);
  else PropertySheet_Refresh(s);
}
