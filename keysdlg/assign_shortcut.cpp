#include <SDL3/SDL.h>

#include <algorithm>

#include "core/i18n/i18n.h"
#include "vxControls/vxToggle/vxToggle.h"
#include "dialogs/dialog_pages.h"
#include "keysdlg/keys_dialog.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace {

using vx::Translate;

constexpr int32_t kCaretTimer = 1, kFlashTimer = 2;
constexpr int32_t kCaretMs = 530, kFlashMs = 200;

AssignShortcut* RecordOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<AssignShortcut*>(form->Tag) : nullptr;
}

VX_WIDGET* MakeLabel(VX_WIDGET* parent, const std::u16string& text) {
  VX_WIDGET* label = vxLabel_Create(parent, 1);
  vxLabel_SetEllipsis(label, true);
  vxLabel_SetText(label, text);
  return label;
}

void OnToggleChange(VX_WIDGET* toggle, bool) {
  if (AssignShortcut* r = RecordOf(toggle)) ReadChordFromControls(*r);
}

void OnKeyListSelect(VX_WIDGET* list, int64_t) {
  if (AssignShortcut* r = RecordOf(list)) ReadChordFromControls(*r);
}

std::u16string NoTooltip(VX_WIDGET*, int64_t, int64_t) { return {}; }

void EndAssign(AssignShortcut& r, bool result) {
  r.Result = result;
  if (!r.Running) return;
  RaiseOwnerWindow(r.Form);
  vxForm_EndModal(r.Form, result ? 1 : 0);
}

void OnAssignButton(VX_WIDGET* button, int32_t) {
  AssignShortcut* r = RecordOf(button);
  if (!r) return;
  if (button == r->ResetButton) {
    ResetAssignShortcut(*r);
    vxHost_SetFocus(r->Form->Host, r->CaptureBox);
  } else if (button == r->OkButton) {
    EndAssign(*r, true);
  } else if (button == r->CancelButton) {
    EndAssign(*r, false);
  }
}

void OnAssignResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* r = static_cast<AssignShortcut*>(form->Tag)) LayoutAssignDialog(*r);
}

void UpdateCaret(AssignShortcut& r) {
  if (r.Focused && r.ShortcutText.empty()) {
    vxWidget_SetTimer(r.CaptureBox, kCaretTimer, kCaretMs);
  } else {
    vxWidget_KillTimer(r.CaptureBox, kCaretTimer);
    r.CaretOn = false;
  }
  vxWidget_Invalidate(r.CaptureBox);
}

void PaintCaptureBox(AssignShortcut& r, VX_WIDGET* node, VX_PAINT* p) {
  VX_FORM* form = vxForm_FromWidget(node);
  const VXTHEME_COLORS t = vxWidget_ControlTheme(node);
  const VXRECT all{0, 0, node->width, node->height};
  const int32_t radius = vxForm_Scale(form, 6);
  vxPaint_SetFillColor(p, t.Window);
  vxPaint_FillRect(p, &all);
  vxPaint_SetFillColor(p, t.Surface);
  vxPaint_FillRoundRect(p, &all, radius);
  const uint32_t frame = r.ErrorFlash ? t.Error : r.Focused ? t.FocusRing : t.Border;
  vxPaint_SetLineColor(p, frame);
  vxPaint_FrameRoundRect(p, &all, radius, r.ErrorFlash || r.Focused ? 2 : 1);
  TTF_Font* bold = vxForm_Font(form, VXFONT_UI_BOLD);
  vxPaint_SetFont(p, bold);
  if (!r.ShortcutText.empty()) {
    vxPaint_SetTextColor(p, t.TextStrong);
    vxPaint_DrawText(p, r.Owner ? ShownShortcut(*r.Owner, r.ShortcutText) : r.ShortcutText, &all, VX_TEXT_CENTER);
    return;
  }
  const std::u16string prompt = Translate(u"keys.press", u"Press the new shortcut");
  const int32_t w = vxFont_UTextWidth(bold, prompt);
  const int32_t caretW = vxForm_Scale(form, 2), space = vxForm_Scale(form, 6);
  const int32_t x = std::max(0, (node->width - (caretW + w + space)) / 2);
  vxPaint_SetTextColor(p, t.Text);
  const VXRECT textRect{x, 0, x + w + 1, node->height};
  vxPaint_DrawText(p, prompt, &textRect, VX_TEXT_LEFT | VX_TEXT_NOCLIP);
  if (r.CaretOn) {
    const int32_t ch = node->height / 2;
    const int32_t cx = x + w + space, cy = (node->height - ch) / 2;
    const VXRECT caret{cx, cy, cx + caretW, cy + ch};
    vxPaint_SetFillColor(p, t.Accent);
    vxPaint_FillRect(p, &caret);
  }
}

bool OnCaptureBoxEvent(VX_WIDGET* node, VX_EVENT* e) {
  auto* r = static_cast<AssignShortcut*>(node->state);
  if (!r) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintCaptureBox(*r, node, e->painter);
      return true;
    case VX_EV_LBUTTONDOWN:
      vxHost_SetFocus(node->host, node);
      return true;
    case VX_EV_FOCUSIN:
      r->Focused = true;
      r->CaretOn = true;
      UpdateCaret(*r);
      return false;
    case VX_EV_FOCUSOUT:
      r->Focused = false;
      vxWidget_KillTimer(node, kCaretTimer);
      r->CaretOn = false;
      vxWidget_Invalidate(node);
      return false;
    case VX_EV_KEYDOWN:
      return CheckShortcutKey(*r, e);
    case VX_EV_TIMER:
      if (e->timerId == kCaretTimer) {
        r->CaretOn = !r->CaretOn;
      } else if (e->timerId == kFlashTimer) {
        vxWidget_KillTimer(node, kFlashTimer);
        r->ErrorFlash = false;
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      vxWidget_KillTimer(node, kCaretTimer);
      vxWidget_KillTimer(node, kFlashTimer);
      node->state = nullptr;  // the record belongs to the Keyboard Shortcuts dialog
      return false;
    default:
      return false;
  }
}

// The Disable default label's width: its text's, and no less than the
// room English has always had.
int32_t DisableLabelWidth(AssignShortcut& r) {
  int32_t w = 0, h = 0;
  vxLabel_MeasureText(r.DisableLabel, &w, &h);
  return std::max(vxForm_Scale(r.Form, 150), w + vxForm_Scale(r.Form, 4));
}

// The width the default-keys row needs whole: margins, the default line's
// text, the Disable default label and its switch.
int32_t DefaultRowWidth(AssignShortcut& r) {
  int32_t lineW = 0, lineH = 0, tw = 0, th = 0;
  vxLabel_MeasureText(r.DefaultLine, &lineW, &lineH);
  vxToggle_GetPreferredSize(r.DisableToggle, &tw, &th);
  return vxForm_Scale(r.Form, 20 + 16 + 8 + 20 + 4) + lineW + DisableLabelWidth(r) + tw;
}

VX_WIDGET* MakeButton(VX_WIDGET* parent, const char16_t* key, const char16_t* english) {
  return CreateDialogButton(parent, 1, key, english, OnAssignButton);
}

}  // namespace

void ShowAssignShortcutDialog(AssignShortcut& r, KeysDialog& owner, int32_t bindingIndex) {
  r.Owner = &owner;
  r.BindingIndex = bindingIndex;
  if (bindingIndex < 0 || static_cast<size_t>(bindingIndex) >= owner.Bindings.bindings.size()) return;
  const vx::KeyBinding& b = owner.Bindings.bindings[static_cast<size_t>(bindingIndex)];
  r.DisableDefault = b.removed;
  r.ShortcutText = b.userShortcut;
  if (auto parsed = vx::ParseShortcut(vx::KeyNamesOf(owner.Bindings), r.ShortcutText)) {
    r.Primary = parsed.Value().primary;
    r.Alt = parsed.Value().alt;
    r.Shift = parsed.Value().shift;
  }
  r.Form = CreateDialogWindow(Translate(u"keys.assign_title", u"Assign Shortcut"), owner.Form, 440, 464);
  if (!r.Form) return;
  r.Form->Tag = &r;
  vxForm_OnClose(r.Form, AllowDialogClose);
  vxForm_OnResize(r.Form, OnAssignResize);
  VX_WIDGET* client = vxForm_Widget(r.Form);
  r.DescriptionLabel = MakeLabel(client, DescriptionText(owner, static_cast<size_t>(bindingIndex)));
  vxLabel_SetFont(r.DescriptionLabel, vxForm_Font(r.Form, VXFONT_UI_BOLD));
  r.CategoryLabel = MakeLabel(client, CategoryText(owner, static_cast<size_t>(bindingIndex)));
  r.DefaultLine = MakeLabel(
      client, vx::FormatText(Translate(u"keys.default_line", u"Default Keys: {}"),
                             {b.defaultShortcut.empty() ? Translate(u"keys.no_default", u"(no default)")
                                                        : ShownShortcut(owner, b.defaultShortcut)}));
  r.DisableLabel = MakeLabel(client, Translate(u"keys.disable_default", u"Disable default"));
  vxLabel_SetAlign(r.DisableLabel, 2);
  r.DisableToggle = vxToggle_Create(client, 10);
  r.CaptureBox = vxWidget_Create(client, 11, OnCaptureBoxEvent, &r);
  r.CaptureBox->tabStop = 1;
  r.PrimaryToggle = vxToggle_Create(client, 12);
  r.PrimaryLabel = MakeLabel(client, u"Primary");
  r.AltToggle = vxToggle_Create(client, 13);
  r.AltLabel = MakeLabel(client, u"Alt");
  r.ShiftToggle = vxToggle_Create(client, 14);
  r.ShiftLabel = MakeLabel(client, u"Shift");
  for (VX_WIDGET* toggle : {r.DisableToggle, r.PrimaryToggle, r.AltToggle, r.ShiftToggle})
    vxToggle_SetCheckChangedCallback(toggle, OnToggleChange);
  r.KeyList = vxListTree_Create(client, 15);
  vxListTree_ShowTwisty(r.KeyList, false);
  vxListTree_SetBorderWidth(r.KeyList, 1);
  vxListTree_SetPaintCallback(r.KeyList, vxListTree_PaintRowDefault);
  vxListTree_SetTooltipCallback(r.KeyList, NoTooltip);
  vxListTree_AddString(r.KeyList, Translate(u"keys.none", u"None"), static_cast<uint64_t>(-1), 0);
  for (size_t i = 0; i < owner.KeyNames.size(); ++i) vxListTree_AddString(r.KeyList, owner.KeyNames[i], i, 0);
  vxListTree_SetSelChangeCallback(r.KeyList, OnKeyListSelect);
  r.StatusLabel = MakeLabel(client, u"");
  const VXTHEME_COLORS theme = vxWidget_ControlTheme(client);
  vxLabel_SetTextColor(r.StatusLabel, theme.Error);
  r.ResetButton = MakeButton(client, u"keys.reset", u"Reset");
  r.OkButton = MakeButton(client, u"button.ok", u"OK");
  r.CancelButton = MakeButton(client, u"button.cancel", u"Cancel");
  vxButton_SetDefault(r.OkButton, true);
  ShowChordInControls(r);
  // A longer language than English ("Teclas predeterminadas: (sin
  // predeterminado)") widens the window rather than cutting the row.
  const int32_t rowWidth = DefaultRowWidth(r);
  if (rowWidth > client->width) vxHost_SetClientSize(r.Form->Host, rowWidth, client->height);
  vxForm_Show(r.Form);
  LayoutAssignDialog(r);
  // The key was selected while the list had no height, so it could not be
  // scrolled to; selecting it again with the list laid out brings it in sight.
  vxListTree_SetCurSel(r.KeyList, vxListTree_GetCurSel(r.KeyList));
  vxHost_SetFocus(r.Form->Host, r.CaptureBox);
}

void ShowChordInControls(AssignShortcut& r) {
  if (r.Syncing || !r.Owner) return;
  r.Syncing = true;
  int64_t row = 0;
  if (!r.ShortcutText.empty()) {
    if (auto parsed = vx::ParseShortcut(vx::KeyNamesOf(r.Owner->Bindings), r.ShortcutText)) {
      r.Primary = parsed.Value().primary;
      r.Alt = parsed.Value().alt;
      r.Shift = parsed.Value().shift;
      const std::vector<std::u16string>& names = r.Owner->KeyNames;
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == parsed.Value().key) row = static_cast<int64_t>(i) + 1;
    }
  }
  vxToggle_SetChecked(r.PrimaryToggle, r.Primary);
  vxToggle_SetChecked(r.AltToggle, r.Alt);
  vxToggle_SetChecked(r.ShiftToggle, r.Shift);
  vxToggle_SetChecked(r.DisableToggle, r.DisableDefault);
  vxListTree_SetCurSel(r.KeyList, row);
  r.Syncing = false;
  UpdateAssignStatus(r);
  if (r.CaptureBox) UpdateCaret(r);
}

void ReadChordFromControls(AssignShortcut& r) {
  if (r.Syncing || !r.Owner) return;
  r.Primary = vxToggle_GetChecked(r.PrimaryToggle);
  r.Alt = vxToggle_GetChecked(r.AltToggle);
  r.Shift = vxToggle_GetChecked(r.ShiftToggle);
  r.DisableDefault = vxToggle_GetChecked(r.DisableToggle);
  const int64_t row = vxListTree_GetCurSel(r.KeyList);
  const std::vector<std::u16string>& names = r.Owner->KeyNames;
  if (row < 1 || row > static_cast<int64_t>(names.size())) {
    r.ShortcutText.clear();  // "None" clears the shortcut whatever the switches say
  } else {
    r.ShortcutText = vx::FormatShortcut(vx::Shortcut{r.Primary, r.Alt, r.Shift, names[static_cast<size_t>(row - 1)]});
  }
  r.ErrorText.clear();
  ShowChordInControls(r);
}

void UpdateAssignStatus(AssignShortcut& r) {
  if (!r.Owner) return;
  vxLabel_SetText(r.StatusLabel,
                  !r.ErrorText.empty() ? r.ErrorText : ConflictMessage(*r.Owner, r.ShortcutText, r.BindingIndex));
  vxWidget_Invalidate(r.CaptureBox);
}

bool CheckShortcutKey(AssignShortcut& r, const VX_EVENT* e) {
  if (!r.Owner || !e) return false;
  const uint32_t key = static_cast<uint32_t>(e->key);
  if (key >= SDLK_LCTRL && key <= SDLK_RGUI) return true;  // a modifier alone: wait for the key
  if (e->key == SDLK_ESCAPE) return false;
  const VX_CHORD chord = vxKeys_ChordOfValue(vxKeys_ChordFromEvent(e));
  const bool primary = (chord.mods & vxKeys_PrimaryMod()) != 0;
  const bool alt = (chord.mods & VX_MOD_ALT) != 0;
  const bool shift = (chord.mods & VX_MOD_SHIFT) != 0;
  // Enter on its own answers the dialog, as in every other dialog: taken as
  // a chord it would put "Enter" over the chord just pressed, and with Tab
  // taken too the keyboard would have no way to OK. Enter with a modifier
  // is still a chord, and a plain Enter can still be chosen in the key list.
  if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !primary && !alt && !shift) return false;
  std::u16string error;
  const auto found = r.Owner->KeyIndex.find(chord.key);
  const int32_t index = found == r.Owner->KeyIndex.end() ? -1 : found->second;
  if (index < 0 || static_cast<size_t>(index) >= r.Owner->KeyNames.size()) {
    error = Translate(u"keys.not_a_key", u"That key cannot be used as a shortcut.");
  } else if (!primary && !alt && !shift &&
             ((chord.key >= 97 && chord.key <= 122) || (chord.key >= 48 && chord.key <= 57))) {
    error = Translate(u"keys.needs_modifier", u"A letter or digit needs Primary, Alt or Shift.");
  }
  if (!error.empty()) {
    r.ErrorText = error;
    r.ErrorFlash = true;
    vxWidget_SetTimer(r.CaptureBox, kFlashTimer, kFlashMs);
    UpdateAssignStatus(r);
    return true;
  }
  r.ShortcutText = vx::FormatShortcut(vx::Shortcut{primary, alt, shift, r.Owner->KeyNames[static_cast<size_t>(index)]});
  r.ErrorText.clear();
  ShowChordInControls(r);
  return true;
}

void ResetAssignShortcut(AssignShortcut& r) {
  r.ShortcutText.clear();
  r.Primary = r.Alt = r.Shift = r.DisableDefault = false;
  r.ErrorText.clear();
  ShowChordInControls(r);
}

void LayoutAssignDialog(AssignShortcut& r) {
  VX_WIDGET* client = vxForm_Widget(r.Form);
  if (!client) return;
  VX_FORM* f = r.Form;
  auto s = [f](int32_t units) { return vxForm_Scale(f, units); };
  const int32_t W = client->width, H = client->height;
  int32_t tw = 0, th = 0;
  vxToggle_GetPreferredSize(r.DisableToggle, &tw, &th);
  const int32_t rowH = s(30);
  vxWidget_SetBounds(r.DescriptionLabel, s(20), s(20), W - s(40), rowH);
  vxWidget_SetBounds(r.CategoryLabel, s(20), s(50), W - s(40), rowH);
  const int32_t disableW = DisableLabelWidth(r);
  vxWidget_SetBounds(r.DisableToggle, W - s(20) - tw, s(90) + (rowH - th) / 2, tw, th);
  vxWidget_SetBounds(r.DisableLabel, W - s(20) - tw - s(8) - disableW, s(90), disableW, rowH);
  vxWidget_SetBounds(r.DefaultLine, s(20), s(90), std::max(0, W - s(40) - disableW - tw - s(16)), rowH);
  vxWidget_SetBounds(r.CaptureBox, s(20), s(134), W - s(40), s(46));
  int32_t x = s(20);
  const std::pair<VX_WIDGET*, VX_WIDGET*> modifiers[] = {
      {r.PrimaryToggle, r.PrimaryLabel}, {r.AltToggle, r.AltLabel}, {r.ShiftToggle, r.ShiftLabel}};
  for (const auto& [toggle, label] : modifiers) {
    vxWidget_SetBounds(toggle, x, s(198) + (rowH - th) / 2, tw, th);
    x += tw + s(6);
    vxWidget_SetBounds(label, x, s(198), s(62), rowH);
    x += s(62) + s(16);
  }
  vxWidget_SetBounds(r.KeyList, s(20), s(234), W - s(40), s(120));
  vxWidget_SetBounds(r.StatusLabel, s(20), s(362), W - s(40), rowH);
  const int32_t by = H - s(20) - s(32);
  const int32_t bw = DialogButtonWidth(s(92), {r.ResetButton, r.OkButton, r.CancelButton});
  vxWidget_SetBounds(r.ResetButton, s(20), by, bw, s(32));
  vxWidget_SetBounds(r.CancelButton, W - s(20) - bw, by, bw, s(32));
  vxWidget_SetBounds(r.OkButton, W - s(20) - s(8) - 2 * bw, by, bw, s(32));
}
