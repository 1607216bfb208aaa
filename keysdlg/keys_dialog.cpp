#include "keysdlg/keys_dialog.h"

#include <algorithm>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "dialogs/dialog_pages.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxColumnHeader/vxColumnHeader.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace {

using vx::Translate;

constexpr char16_t kMagnifier[] = u"\uF68F";

KeysDialog* DialogOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<KeysDialog*>(form->Tag) : nullptr;
}

bool ValidIndex(const KeysDialog& d, uint64_t n) { return n < d.Bindings.bindings.size(); }

void OnFilterChange(VX_WIDGET* box) {
  KeysDialog* d = DialogOf(box);
  if (!d) return;
  d->FilterText = vxTextBox_GetText(box);
  FillShortcutList(*d);
}

void OnListActivate(VX_WIDGET* list, int64_t) {
  if (KeysDialog* d = DialogOf(list)) ModifySelectedBinding(*d);
}

std::u16string NoTooltip(VX_WIDGET*, int64_t, int64_t) { return {}; }
std::u16string NoHeaderTooltip(VX_WIDGET*, int64_t) { return {}; }

void OnKeysButton(VX_WIDGET* button, int32_t) {
  KeysDialog* d = DialogOf(button);
  if (!d) return;
  if (button == d->ModifyButton) ModifySelectedBinding(*d);
  else if (button == d->ResetButton) ResetSelectedBinding(*d);
  else if (button == d->OkButton) EndKeysDialog(*d, true);
  else if (button == d->CancelButton) EndKeysDialog(*d, false);
}

void OnKeysResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<KeysDialog*>(form->Tag)) LayoutKeysDialog(*d);
}

// The filter field's frame: a rounded surface with a magnifier at its left.
bool SearchFrameHandler(VX_WIDGET* node, VX_EVENT* e) {
  if (e->kind == VX_EV_PAINT && e->painter) {
    VX_PAINT* p = e->painter;
    VX_FORM* form = vxForm_FromWidget(node);
    const VXTHEME_COLORS t = vxWidget_ControlTheme(node);
    const VXRECT all{0, 0, node->width, node->height};
    const int32_t radius = vxForm_Scale(form, 8);
    vxPaint_SetFillColor(p, t.Window);
    vxPaint_FillRect(p, &all);
    vxPaint_SetFillColor(p, t.Surface);
    vxPaint_FillRoundRect(p, &all, radius);
    if (TTF_Font* glyphs = vxForm_Font(form, VXFONT_GLYPH)) {
      vxPaint_SetFont(p, glyphs);
      vxPaint_SetTextColor(p, t.TextDim);
      const VXRECT icon{0, 0, vxForm_Scale(form, 34), node->height};
      vxPaint_DrawText(p, kMagnifier, &icon, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    }
    vxPaint_SetLineColor(p, t.Border);
    vxPaint_FrameRoundRect(p, &all, radius, 1);
    return true;
  }
  if (e->kind == VX_EV_LBUTTONDOWN) {
    if (KeysDialog* d = DialogOf(node)) vxHost_SetFocus(node->host, d->FilterBox);
    return true;
  }
  return false;
}

void PaintShortcutRow(VXLISTTREE_PAINTINFO* p) {
  KeysDialog* d = DialogOf(p->hList);
  if (!d) {
    vxListTree_PaintRowDefault(p);
    return;
  }
  const VXTHEME_COLORS t = vxWidget_ControlTheme(p->hList);
  VX_FORM* form = vxForm_FromWidget(p->hList);
  const uint32_t back = p->Selected ? t.Selected : p->Hot ? t.SurfaceHot : t.Window;
  const uint32_t text = p->Selected ? t.SelectedText : p->Hot ? t.TextHot : t.Text;
  vxPaint_SetFillColor(p->Painter, back);
  vxPaint_FillRect(p->Painter, &p->Rect);
  vxListTree_PaintFocusBar(p, back, text);
  const uint64_t n = vxListTree_GetItemData(p->hList, p->Row);
  if (!ValidIndex(*d, n)) return;
  const vx::KeyBinding& b = d->Bindings.bindings[n];
  const bool conflict = n < d->Conflicts.size() && d->Conflicts[n];
  const int32_t pad = vxForm_Scale(form, 6);
  vxPaint_SetFont(p->Painter, vxListTree_GetFont(p->hList) ? vxListTree_GetFont(p->hList) : p->hList->host->defaultFont);
  for (int64_t i = 0; i < p->CellCount; ++i) {
    const VXLISTTREE_CELL& cell = p->Cells[i];
    VXRECT r = cell.Rect;
    r.left += pad;
    r.right -= pad;
    uint32_t color = text;
    std::u16string shown = cell.Text;
    if (cell.Column == 2) {
      shown = DefaultKeysText(*d, n);
      if (b.removed && !b.defaultShortcut.empty()) color = t.TextDisabled;
      if (conflict && b.userShortcut.empty()) color = t.Error;
    } else if (cell.Column == 3 && conflict && !b.userShortcut.empty()) {
      color = t.Error;
    }
    vxPaint_SetTextColor(p->Painter, color);
    vxPaint_DrawText(p->Painter, shown, &r, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
  }
}

VX_WIDGET* MakeButton(VX_WIDGET* parent, const char16_t* key, const char16_t* english) {
  return CreateDialogButton(parent, 1, key, english, OnKeysButton);
}

}  // namespace

std::u16string CategoryText(const KeysDialog& d, size_t n) {
  if (n >= d.Bindings.bindings.size()) return {};
  const vx::CommandDef& c = vx::CommandById(d.Bindings.catalogue, d.Bindings.bindings[n].commandId);
  return Translate(u"menubar." + c.menuName, c.menuName);
}

std::u16string DescriptionText(const KeysDialog& d, size_t n) {
  if (n >= d.Bindings.bindings.size()) return {};
  const vx::CommandDef& c = vx::CommandById(d.Bindings.catalogue, d.Bindings.bindings[n].commandId);
  return Translate(u"commands." + c.name, c.caption);
}

std::u16string ShownShortcut(const KeysDialog& d, const std::u16string& stored) {
  return vx::DisplayShortcutText(vx::KeyNamesOf(d.Bindings), stored);
}

std::u16string DefaultKeysText(const KeysDialog& d, size_t n) {
  if (n >= d.Bindings.bindings.size()) return {};
  const vx::KeyBinding& b = d.Bindings.bindings[n];
  if (b.defaultShortcut.empty()) return Translate(u"keys.unbound", u"(none)");
  if (!b.removed) return ShownShortcut(d, b.defaultShortcut);
  return ShownShortcut(d, b.defaultShortcut) + u" " + Translate(u"keys.disabled", u"(disabled)");
}

std::u16string UserKeysText(const KeysDialog& d, size_t n) {
  if (n >= d.Bindings.bindings.size()) return {};
  const vx::KeyBinding& b = d.Bindings.bindings[n];
  return b.userShortcut.empty() ? Translate(u"keys.unbound", u"(none)") : ShownShortcut(d, b.userShortcut);
}

std::u16string ConflictMessage(const KeysDialog& d, const std::u16string& text, int32_t ownIndex) {
  if (text.empty()) return {};
  for (size_t i = 0; i < d.Bindings.bindings.size(); ++i) {
    if (static_cast<int32_t>(i) == ownIndex) continue;
    if (vx::EffectiveShortcut(d.Bindings.bindings[i]) == text)
      return vx::FormatText(Translate(u"keys.conflict", u"Conflict: {0} ({1})"),
                            {DescriptionText(d, i), ShownShortcut(d, text)});
  }
  return {};
}

bool MatchesFilter(const KeysDialog& d, size_t n) {
  if (d.FilterText.empty()) return true;
  const std::u16string want = vx::UpperText(d.FilterText);
  for (const std::u16string& shown : {CategoryText(d, n), DescriptionText(d, n), DefaultKeysText(d, n), UserKeysText(d, n)})
    if (vx::UpperText(shown).find(want) != std::u16string::npos) return true;
  return false;
}

void FindConflicts(KeysDialog& d) {
  const size_t count = d.Bindings.bindings.size();
  d.Conflicts.assign(count, 0);
  std::vector<std::u16string> inForce(count);
  for (size_t i = 0; i < count; ++i) inForce[i] = vx::EffectiveShortcut(d.Bindings.bindings[i]);
  for (size_t i = 0; i < count; ++i) {
    if (inForce[i].empty()) continue;
    for (size_t j = i + 1; j < count; ++j) {
      if (inForce[j] == inForce[i]) d.Conflicts[i] = d.Conflicts[j] = 1;
    }
  }
}

int32_t SelectedBinding(const KeysDialog& d) {
  if (!d.List) return -1;
  const int64_t row = vxListTree_GetCurSel(d.List);
  if (row < 0) return -1;
  const uint64_t n = vxListTree_GetItemData(d.List, row);
  return ValidIndex(d, n) ? static_cast<int32_t>(n) : -1;
}

void FillShortcutList(KeysDialog& d) {
  if (!d.List) return;
  const int32_t remembered = SelectedBinding(d);
  int64_t keep = -1;
  vxListTree_BeginUpdate(d.List);
  vxListTree_Clear(d.List);
  for (size_t n = 0; n < d.Bindings.bindings.size(); ++n) {
    if (!MatchesFilter(d, n)) continue;
    const int64_t row = vxListTree_AddString(d.List, CategoryText(d, n), n, 0);
    vxListTree_SetCellText(d.List, row, 1, DescriptionText(d, n));
    vxListTree_SetCellText(d.List, row, 2, d.Bindings.bindings[n].defaultShortcut);
    vxListTree_SetCellText(d.List, row, 3, UserKeysText(d, n));
    if (static_cast<int32_t>(n) == remembered) keep = row;
  }
  vxListTree_EndUpdate(d.List);
  if (keep >= 0) vxListTree_SetCurSel(d.List, keep);
  else if (vxListTree_GetCount(d.List) > 0) vxListTree_SetCurSel(d.List, 0);
}

void RefreshKeyCells(KeysDialog& d) {
  FindConflicts(d);
  if (!d.List) return;
  const int64_t rows = vxListTree_GetCount(d.List);
  for (int64_t row = 0; row < rows; ++row) {
    const uint64_t n = vxListTree_GetItemData(d.List, row);
    if (!ValidIndex(d, n)) continue;
    vxListTree_SetCellText(d.List, row, 2, d.Bindings.bindings[n].defaultShortcut);
    vxListTree_SetCellText(d.List, row, 3, UserKeysText(d, n));
  }
  vxWidget_Invalidate(d.List);
}

void ShowKeysDialog(KeysDialog& d, VX_FORM* owner, const vx::KeyBindings& current) {
  const size_t count = std::min(d.Bindings.bindings.size(), current.bindings.size());
  for (size_t n = 0; n < count; ++n) {
    d.Bindings.bindings[n].userShortcut = current.bindings[n].userShortcut;
    d.Bindings.bindings[n].removed = current.bindings[n].removed;
  }
  d.KeyNames = vx::KeyNameList(vx::KeyNamesOf(d.Bindings));
  d.KeyIndex.clear();
  for (size_t i = 0; i < d.KeyNames.size(); ++i) {
    VX_CHORD chord{};
    if (vxKeys_Parse(std::u16string_view(d.KeyNames[i]), &chord)) d.KeyIndex[chord.key] = static_cast<int32_t>(i);
  }
  d.Form = CreateDialogWindow(Translate(u"keys.title", u"Keyboard Shortcuts"), owner, 720, 432);
  if (!d.Form) return;
  d.Form->Tag = &d;
  vxForm_OnClose(d.Form, AllowDialogClose);
  vxForm_OnResize(d.Form, OnKeysResize);
  VX_WIDGET* client = vxForm_Widget(d.Form);
  d.SearchFrame = vxWidget_Create(client, 1, SearchFrameHandler, nullptr);
  d.FilterBox = vxTextBox_Create(d.SearchFrame, 2, false);
  vxTextBox_SetMargins(d.FilterBox, vxControl_Scale(d.FilterBox, 4), vxControl_Scale(d.FilterBox, 4));
  vxTextBox_SetBorderWidth(d.FilterBox, 0);
  vxTextBox_SetCueBannerText(d.FilterBox, Translate(u"keys.filter", u"Filter shortcuts..."));
  vxTextBox_SetChangeCallback(d.FilterBox, OnFilterChange);
  d.List = vxListTree_Create(client, 3);
  vxListTree_ShowHeader(d.List, true);
  vxListTree_ShowTwisty(d.List, false);
  // A column is at least as wide as its heading ("Teclas predeterminadas"
  // needs more than 150); Description fills what is left.
  TTF_Font* headingFont = vxListTree_GetHeaderFont(d.List);
  if (!headingFont) headingFont = vxForm_Font(d.Form, VXFONT_UI);
  const int32_t headingPad =
      2 * static_cast<int32_t>(vxColumnHeader_GetPadding(vxListTree_GetHeader(d.List))) + vxForm_Scale(d.Form, 2);
  auto addColumn = [&](const std::u16string& heading, int32_t width) {
    const int32_t need = headingFont ? vxFont_UTextWidth(headingFont, heading) + headingPad : 0;
    vxListTree_AddColumn(d.List, heading, std::max(vxForm_Scale(d.Form, width), need), 0, 0);
  };
  addColumn(Translate(u"keys.category", u"Category"), 100);
  addColumn(Translate(u"keys.description", u"Description"), 260);
  addColumn(Translate(u"keys.default_keys", u"Default Keys"), 150);
  addColumn(Translate(u"keys.user_keys", u"User Keys"), 150);
  vxListTree_SetFillColumn(d.List, 1);
  vxListTree_SetBorderWidth(d.List, 1);
  vxListTree_SetPaintCallback(d.List, PaintShortcutRow);
  vxListTree_SetActivateCallback(d.List, OnListActivate);
  vxListTree_SetTooltipCallback(d.List, NoTooltip);
  vxColumnHeader_SetTooltipCallback(vxListTree_GetHeader(d.List), NoHeaderTooltip);
  d.ModifyButton = MakeButton(client, u"keys.modify", u"Modify");
  d.ResetButton = MakeButton(client, u"keys.reset", u"Reset");
  d.OkButton = MakeButton(client, u"button.ok", u"OK");
  d.CancelButton = MakeButton(client, u"button.cancel", u"Cancel");
  vxButton_SetDefault(d.OkButton, true);
  FindConflicts(d);
  FillShortcutList(d);
  vxForm_Show(d.Form);
  LayoutKeysDialog(d);
  vxHost_SetFocus(d.Form->Host, d.FilterBox);
}

bool RunKeysDialog(KeysDialog& d) {
  if (!d.Form) return d.Result;
  d.Running = true;
  vxForm_ShowModal(d.Form);
  d.Running = false;
  return d.Result;
}

void EndKeysDialog(KeysDialog& d, bool result) {
  d.Result = result;
  if (!d.Running) return;
  RaiseOwnerWindow(d.Form);
  vxForm_EndModal(d.Form, result ? 1 : 0);
}

void DestroyKeysDialog(KeysDialog& d) {
  if (d.Assign) {
    vxForm_Destroy(d.Assign->Form);
    delete d.Assign;
    d.Assign = nullptr;
  }
  vxForm_Destroy(d.Form);
  d.Form = nullptr;
  d.SearchFrame = d.FilterBox = d.List = nullptr;
  d.ModifyButton = d.ResetButton = d.OkButton = d.CancelButton = nullptr;
}

void ModifySelectedBinding(KeysDialog& d) {
  const int32_t n = SelectedBinding(d);
  if (n < 0 || d.Assign) return;
  auto* record = new AssignShortcut{};
  record->BindingIndex = -1;
  ShowAssignShortcutDialog(*record, d, n);
  if (!record->Form) {
    delete record;
    return;
  }
  d.Assign = record;
  record->Running = true;
  vxForm_ShowModal(record->Form);
  record->Running = false;
  // The dialog may have been destroyed from inside the loop.
  if (d.Assign == record) FinishAssign(d, record->Result);
}

void FinishAssign(KeysDialog& d, bool ok) {
  AssignShortcut* record = d.Assign;
  d.Assign = nullptr;
  if (!record) return;
  if (ok && record->BindingIndex >= 0 && ValidIndex(d, static_cast<uint64_t>(record->BindingIndex))) {
    const int64_t id = d.Bindings.bindings[static_cast<size_t>(record->BindingIndex)].commandId;
    // A text that does not parse leaves the user shortcut as it was.
    (void)vx::SetUserShortcut(d.Bindings, id, record->ShortcutText);
    vx::SetRemoved(d.Bindings, id, record->DisableDefault);
  }
  vxForm_Destroy(record->Form);
  delete record;
  RefreshKeyCells(d);
  if (d.Form && d.List) vxHost_SetFocus(d.Form->Host, d.List);
}

void ResetSelectedBinding(KeysDialog& d) {
  const int32_t n = SelectedBinding(d);
  if (n < 0) return;
  vx::ResetBinding(d.Bindings, d.Bindings.bindings[static_cast<size_t>(n)].commandId);
  RefreshKeyCells(d);
  if (d.Form) vxHost_SetFocus(d.Form->Host, d.List);
}

void LayoutKeysDialog(KeysDialog& d) {
  VX_WIDGET* client = vxForm_Widget(d.Form);
  if (!client) return;
  VX_FORM* f = d.Form;
  auto s = [f](int32_t units) { return vxForm_Scale(f, units); };
  const int32_t W = client->width, H = client->height;
  const int32_t frameW = std::min(W - s(32), s(320));
  vxWidget_SetBounds(d.SearchFrame, s(16), s(8), frameW, s(40));
  vxWidget_SetBounds(d.FilterBox, s(34), s(2), frameW - s(34) - s(8), s(40) - s(4));
  vxWidget_SetBounds(d.List, s(16), s(56), W - s(32), std::max(0, H - s(56) - s(52)));
  const int32_t y = H - s(52) + (s(52) - s(32)) / 2;
  const int32_t lw = DialogButtonWidth(s(92), {d.ModifyButton, d.ResetButton});
  const int32_t rw = DialogButtonWidth(s(92), {d.OkButton, d.CancelButton});
  vxWidget_SetBounds(d.ModifyButton, s(16), y, lw, s(32));
  vxWidget_SetBounds(d.ResetButton, s(16) + s(8) + lw, y, lw, s(32));
  vxWidget_SetBounds(d.CancelButton, W - s(16) - rw, y, rw, s(32));
  vxWidget_SetBounds(d.OkButton, W - s(16) - 2 * rw - s(8), y, rw, s(32));
}
