/*
 * Implements three dialog controls: an on/off switch, a drop-down choice list and a number field
 * with step buttons. Each is a widget node with its own state record and event handler; the public
 * functions fetch the state through the node and do nothing, or return a neutral value, when there
 * is none. The handler deletes the state on VX_EV_DESTROY. In the switch and the list, user input
 * goes through FlipToggle or ChooseCombo, which call the change callback, while the setters change
 * the state silently. The number field has no callback: its text box holds the current input,
 * which is parsed when a value is needed.
 */
#include "dialogs/choice_controls.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/text.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace {

// ---- Switch -------------------------------------------------------------------

constexpr int32_t kTrackW = 36, kTrackH = 18, kKnobInset = 2, kToggleBorder = 1;

struct ToggleState {
  bool checked = false;
  uint8_t pressed = 0;
  bool focused = false;
  bool hot = false;
  DLG_ToggleChangeCallback onChange = nullptr;
};

bool ToggleHandler(VX_WIDGET* node, VX_EVENT* e);

// The handler is passed along with the node, which is why it is declared ahead of its definition.
ToggleState* ToggleOf(VX_WIDGET* node) {
  return vxWidget_StateOf<ToggleState>(node, ToggleHandler);
}

void FlipToggle(VX_WIDGET* node, ToggleState* s) {
  s->checked = !s->checked;
  vxWidget_Invalidate(node);
  // Called last: the callback already sees the new state, and nothing touches the state record
  // afterwards, so keep it so in case a callback destroys the widget.
  if (s->onChange) s->onChange(node);
}

bool ToggleHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<ToggleState*>(node->state);
  if (!s) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      VX_PAINT* p = e->painter;
      if (!p) return true;
      const VXTHEME_COLORS t = vxWidget_ControlTheme(node);
      const int32_t tw = vxControl_Scale(node, kTrackW), th = vxControl_Scale(node, kTrackH);
      // The track sits at the left edge and is centred vertically in whatever height the node was
      // given.
      const int32_t x = 0, y = (node->height - th) / 2;
      const VXRECT track{x, y, x + tw, y + th};
      const bool on = vxWidget_IsEnabled(node);
      vxPaint_SetFillColor(p, !on ? t.SurfaceDisabled : s->checked ? t.Accent : t.Surface);
      vxPaint_SetLineColor(p, s->focused ? t.FocusRing : t.Border);
      vxPaint_FillRoundRectFrame(p, &track, th / 2, s->focused ? 2 : 1);
      const int32_t inset = vxControl_Scale(node, kKnobInset + kToggleBorder);
      // Before scaling, the inset is 2 + 1 = 3 and the knob 18 - 2 * 3 = 12 pixels wide. It starts
      // at x = 3 when off and at 36 - 3 - 12 = 21 when on.
      const int32_t k = th - 2 * inset;
      const int32_t kx = s->checked ? track.right - inset - k : track.left + inset;
      const VXRECT knob{kx, y + inset, kx + k, y + inset + k};
      vxPaint_SetFillColor(p, s->checked ? t.SelectedText : t.TextDim);
      vxPaint_FillRoundRect(p, &knob, k / 2);
      return true;
    }
    case VX_EV_LBUTTONDOWN:
      vxHost_SetFocus(node->host, node);
      return vxControl_ClickDown(node, &s->pressed, true);
    case VX_EV_LBUTTONUP: {
      bool click = false;
      const bool handled = vxControl_ClickUp(node, &s->pressed, e, &click);
      // The pressed flag links this to the button-down event; only when the helper reports a click
      // does the switch flip.
      if (click) FlipToggle(node, s);
      return handled;
    }
    case VX_EV_KEYDOWN:
      if (e->key == SDLK_SPACE || e->key == SDLK_RETURN || e->key == SDLK_KP_ENTER) {
        FlipToggle(node, s);
        return true;
      }
      return false;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      s->focused = e->kind == VX_EV_FOCUSIN;
      vxWidget_Invalidate(node);
      return false;
    case VX_EV_DESTROY:
      // Cleared before the delete, so that an event arriving later stops at the null test at the
      // top.
      node->state = nullptr;
      delete s;
      return false;
    default:
      return false;
  }
}

// ---- Drop-down choice list ----------------------------------------------------

struct ComboItem {
  std::u16string text;
  int64_t data = 0;
  void* pointer = nullptr;
};

struct ComboState {
  std::vector<ComboItem> items;
  // Either -1 for no selection or a valid index into items; clearing the list and each change of
  // selection keep to this.
  int32_t sel = -1;
  bool focused = false;
  uint8_t pressed = 0;
  // Made when the list is first opened, then kept and refilled until the widget is destroyed.
  VX_MENU* menu = nullptr;
  DLG_ComboChangeCallback onChange = nullptr;
};

// At most one popup menu is open in the program, so one slot names the
// combo box whose list is showing.
VX_WIDGET* g_openCombo = nullptr;

bool ComboHandler(VX_WIDGET* node, VX_EVENT* e);

ComboState* ComboOf(VX_WIDGET* node) {
  return vxWidget_StateOf<ComboState>(node, ComboHandler);
}

void ChooseCombo(VX_WIDGET* node, ComboState* s, int32_t index) {
  // This test lets the keyboard code pass unchecked indexes: Down on the last item, Up on the
  // first and End in an empty list (index -1) all change nothing. Choosing the current item again
  // does not call the callback either.
  if (index < 0 || index >= static_cast<int32_t>(s->items.size()) || index == s->sel) return;
  s->sel = index;
  vxWidget_Invalidate(node);
  if (s->onChange) s->onChange(node);
}

void ComboMenuCommand(VX_MENU*, int32_t id) {
  VX_WIDGET* node = g_openCombo;
  // Emptied before the choice is made, because the change callback may open another list and fill
  // the slot anew.
  g_openCombo = nullptr;
  // Menu ids are item indexes plus one, so id 3 selects item 2. The command has to arrive before
  // the dismissal, which empties the slot as well.
  if (ComboState* s = ComboOf(node)) ChooseCombo(node, s, id - 1);
}

void ComboMenuDismiss(VX_MENU*, int32_t) { g_openCombo = nullptr; }

bool ComboHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<ComboState*>(node->state);
  if (!s) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      VX_PAINT* p = e->painter;
      if (!p) return true;
      const VXTHEME_COLORS t = vxWidget_ControlTheme(node);
      const VXRECT all{0, 0, node->width, node->height};
      const bool on = vxWidget_IsEnabled(node);
      vxPaint_SetFillColor(p, on ? t.Surface : t.SurfaceDisabled);
      vxPaint_SetLineColor(p, s->focused ? t.FocusRing : t.Border);
      vxPaint_FillRoundRectFrame(p, &all, vxControl_Scale(node, 4), s->focused ? 2 : 1);
      const int32_t pad = vxControl_Scale(node, 8), arrow = vxControl_Scale(node, 10);
      if (s->sel >= 0 && s->sel < static_cast<int32_t>(s->items.size())) {
        vxPaint_SetFont(p, vxControl_Font(node, nullptr));
        vxPaint_SetTextColor(p, on ? t.Text : t.TextDisabled);
        // Leaves room for the arrow: with a width of 200 and no scaling the text runs from 8 to
        // 174 and the arrow from 182 to 192. The maximum keeps the right edge from falling left of
        // the left one in a very narrow control.
        const VXRECT tr{pad, 0, std::max(pad, node->width - 2 * pad - arrow), node->height};
        vxPaint_DrawText(p, s->items[static_cast<size_t>(s->sel)].text, &tr, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
      }
      // The triangle is half as high as it is wide, so starting a quarter of its width above the
      // middle centres it vertically.
      const int32_t ax = node->width - pad - arrow, ay = node->height / 2 - arrow / 4;
      const VXPOINT tri[3] = {{ax, ay}, {ax + arrow, ay}, {ax + arrow / 2, ay + arrow / 2}};
      vxPaint_SetFillColor(p, on ? t.TextDim : t.TextDisabled);
      vxPaint_FillPolygon(p, tri, 3, 0);
      return true;
    }
    case VX_EV_LBUTTONDOWN:
      vxHost_SetFocus(node->host, node);
      return vxControl_ClickDown(node, &s->pressed, true);
    case VX_EV_LBUTTONUP: {
      bool click = false;
      const bool handled = vxControl_ClickUp(node, &s->pressed, e, &click);
      if (click) DlgCombo_OpenList(node);
      return handled;
    }
    case VX_EV_KEYDOWN: {
      const bool alt = (e->modifiers & SDL_KMOD_ALT) != 0;
      const int32_t n = static_cast<int32_t>(s->items.size());
      // Tested before the plain arrow keys, otherwise Alt+Down would move the selection instead of
      // opening the list.
      if (e->key == SDLK_F4 || e->key == SDLK_SPACE || (alt && e->key == SDLK_DOWN)) {
        DlgCombo_OpenList(node);
        return true;
      }
      if (e->key == SDLK_DOWN) ChooseCombo(node, s, s->sel + 1);
      else if (e->key == SDLK_UP) ChooseCombo(node, s, s->sel < 0 ? 0 : s->sel - 1);
      else if (e->key == SDLK_HOME) ChooseCombo(node, s, 0);
      else if (e->key == SDLK_END) ChooseCombo(node, s, n - 1);
      else return false;
      // The key counts as handled even when the selection could not move any further.
      return true;
    }
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      s->focused = e->kind == VX_EV_FOCUSIN;
      vxWidget_Invalidate(node);
      return false;
    case VX_EV_DESTROY:
      // Without this a menu callback could still find the destroyed widget in the slot.
      if (g_openCombo == node) g_openCombo = nullptr;
      if (s->menu) vxPopupMenu_Destroy(s->menu);
      node->state = nullptr;
      delete s;
      return false;
    default:
      return false;
  }
}

// ---- Number field ---------------------------------------------------------------

struct NumberState {
  VX_WIDGET* box = nullptr;
  VX_WIDGET* up = nullptr;
  VX_WIDGET* down = nullptr;
  // The value is the last one set or read; text typed since then is not in it until ReadNumber has
  // been used. The minimum must not exceed the maximum, which DlgNumber_SetRange ensures.
  double minimum = 0, maximum = 100, step = 1, value = 0;
  int32_t places = 0;
};

bool NumberHandler(VX_WIDGET* node, VX_EVENT* e);

NumberState* NumberOf(VX_WIDGET* node) {
  return vxWidget_StateOf<NumberState>(node, NumberHandler);
}

double Clamp(const NumberState* s, double v) {
  // NaN needs its own case, since it compares false with both limits and std::clamp would hand it
  // back.
  if (std::isnan(v)) return s->minimum;
  return std::clamp(v, s->minimum, s->maximum);
}

void ShowNumber(NumberState* s) {
  vxTextBox_SetText(s->box, vx::U16(vxTextBox_FormatNumber(s->value, s->places)));
}

// The typed text as a number, or the last value when it is not one.
double ReadNumber(const NumberState* s) {
  const std::string text = vx::U8(vxTextBox_GetText(s->box));
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Only a text with no number at its start falls back to the last value. With the range 0 to 100,
  // "12abc" gives 12, "500" gives 100 and "abc" the last value.
  if (text.empty() || end == text.c_str()) return s->value;
  return Clamp(s, v);
}

void LayoutNumber(VX_WIDGET* node, NumberState* s) {
  // The buttons take at most half the width, so the text box keeps the rest in a narrow field.
  const int32_t bw = std::min(node->width / 2, vxControl_Scale(node, 22));
  const int32_t half = node->height / 2;
  vxWidget_SetBounds(s->box, 0, 0, std::max(0, node->width - bw), node->height);
  vxWidget_SetBounds(s->up, node->width - bw, 0, bw, half);
  // Down gets the odd pixel: in a height of 25, Up is 12 high and Down 13, leaving no gap.
  vxWidget_SetBounds(s->down, node->width - bw, half, bw, node->height - half);
}

bool NumberHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<NumberState*>(node->state);
  if (!s) return false;
  if (e->kind == VX_EV_RESIZED) {
    LayoutNumber(node, s);
    return true;
  }
  if (e->kind == VX_EV_DESTROY) {
    node->state = nullptr;
    delete s;
  }
  return false;
}

bool NumberKeys(VXTEXTBOX_MESSAGEINFO* info) {
  if (!info || info->Kind != VX_EV_KEYDOWN) return false;
  // The callback gets only the text box; the number field is its parent, as DlgNumber_Create built
  // it.
  VX_WIDGET* number = vxWidget_Parent(info->hTextBox);
  if (info->Key == SDLK_UP) DlgNumber_Step(number, 1);
  else if (info->Key == SDLK_DOWN) DlgNumber_Step(number, -1);
  else return false;
  return true;
}

// Id 2 is the plus button and 3 the minus button, as given in DlgNumber_Create.
void NumberButton(VX_WIDGET* button, int32_t id) { DlgNumber_Step(vxWidget_Parent(button), id == 2 ? 1 : -1); }

}  // namespace

// ---- Switch -------------------------------------------------------------------

VX_WIDGET* DlgToggle_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  VX_WIDGET* node = vxWidget_Create(parent, id, ToggleHandler, new ToggleState);
  if (node) node->tabStop = 1;
  return node;
}

void DlgToggle_SetChecked(VX_WIDGET* toggle, bool checked) {
  ToggleState* s = ToggleOf(toggle);
  // Does not call the change callback, so a dialog can load its values without setting off its own
  // reaction to the user.
  if (!s || s->checked == checked) return;
  s->checked = checked;
  vxWidget_Invalidate(toggle);
}

bool DlgToggle_GetChecked(VX_WIDGET* toggle) {
  ToggleState* s = ToggleOf(toggle);
  return s && s->checked;
}

void DlgToggle_GetIdealSize(VX_WIDGET* toggle, int32_t* width, int32_t* height) {
  // Adds 2 * (2 + 1) = 6 to each side length, which makes 42 by 24 before scaling.
  const int32_t extra = 2 * (kKnobInset + kToggleBorder);
  if (width) *width = vxControl_Scale(toggle, kTrackW + extra);
  if (height) *height = vxControl_Scale(toggle, kTrackH + extra);
}

void DlgToggle_SetChangeCallback(VX_WIDGET* toggle, DLG_ToggleChangeCallback callback) {
  if (ToggleState* s = ToggleOf(toggle)) s->onChange = callback;
}

// ---- Drop-down choice list ----------------------------------------------------

VX_WIDGET* DlgCombo_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  VX_WIDGET* node = vxWidget_Create(parent, id, ComboHandler, new ComboState);
  if (node) node->tabStop = 1;
  return node;
}

int32_t DlgCombo_AddItem(VX_WIDGET* combo, std::u16string_view text, int64_t data, void* pointer) {
  ComboState* s = ComboOf(combo);
  if (!s) return -1;
  s->items.push_back(ComboItem{std::u16string(text), data, pointer});
  vxWidget_Invalidate(combo);
  // The new item's index. Adding leaves the selection alone, so the first item is not selected by
  // itself.
  return static_cast<int32_t>(s->items.size()) - 1;
}

void DlgCombo_Clear(VX_WIDGET* combo) {
  ComboState* s = ComboOf(combo);
  if (!s) return;
  s->items.clear();
  // The old index would no longer point at an item. The change callback is not called.
  s->sel = -1;
  vxWidget_Invalidate(combo);
}

int32_t DlgCombo_GetCount(VX_WIDGET* combo) {
  ComboState* s = ComboOf(combo);
  return s ? static_cast<int32_t>(s->items.size()) : 0;
}

std::u16string DlgCombo_GetItemText(VX_WIDGET* combo, int32_t index) {
  ComboState* s = ComboOf(combo);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->items.size())) return {};
  return s->items[static_cast<size_t>(index)].text;
}

int64_t DlgCombo_GetItemData(VX_WIDGET* combo, int32_t index) {
  ComboState* s = ComboOf(combo);
  // A bad index gives 0, which looks the same as an item whose data is 0.
  if (!s || index < 0 || index >= static_cast<int32_t>(s->items.size())) return 0;
  return s->items[static_cast<size_t>(index)].data;
}

int32_t DlgCombo_GetCurSel(VX_WIDGET* combo) {
  ComboState* s = ComboOf(combo);
  return s ? s->sel : -1;
}

void DlgCombo_SetCurSel(VX_WIDGET* combo, int32_t index) {
  ComboState* s = ComboOf(combo);
  if (!s) return;
  // An index out of range clears the selection; the change callback stays silent, unlike in
  // ChooseCombo.
  s->sel = index >= 0 && index < static_cast<int32_t>(s->items.size()) ? index : -1;
  vxWidget_Invalidate(combo);
}

void DlgCombo_SetChangeCallback(VX_WIDGET* combo, DLG_ComboChangeCallback callback) {
  if (ComboState* s = ComboOf(combo)) s->onChange = callback;
}

bool DlgCombo_OpenList(VX_WIDGET* combo) {
  ComboState* s = ComboOf(combo);
  if (!s || s->items.empty() || !combo->host) return false;
  if (!s->menu) {
    s->menu = vxPopupMenu_Create(combo->host, combo->id);
    if (!s->menu) return false;
    vxPopupMenu_SetCommandCallback(s->menu, ComboMenuCommand);
    vxPopupMenu_SetDismissCallback(s->menu, ComboMenuDismiss);
  }
  // Refilled at each opening, because items and selection may have changed since the last one.
  vxPopupMenu_Clear(s->menu);
  for (size_t i = 0; i < s->items.size(); ++i)
    vxPopupMenu_AddItem(s->menu, static_cast<int32_t>(i) + 1, s->items[i].text, u"", false,
                        static_cast<int32_t>(i) == s->sel);
  const VXTHEME_COLORS t = vxWidget_ControlTheme(combo);
  vxPopupMenu_ApplyTheme(s->menu, &t);
  VXRECT r{};
  vxWidget_WindowRect(combo, &r);
  // The menu callbacks do not receive the combo box, so the slot must name it before the menu
  // shows; it is emptied again when showing fails.
  g_openCombo = combo;
  if (!vxPopupMenu_ShowAnchored(s->menu, combo->host, &r, VX_MENU_BELOW)) {
    g_openCombo = nullptr;
    return false;
  }
  return true;
}

// ---- Number field ---------------------------------------------------------------

VX_WIDGET* DlgNumber_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  auto* s = new NumberState;
  VX_WIDGET* node = vxWidget_Create(parent, id, NumberHandler, s);
  if (!node) {
    // No node took over the state, so it is released here.
    delete s;
    return nullptr;
  }
  s->box = vxTextBox_Create(node, 1, false);
  vxTextBox_SetMargins(s->box, vxControl_Scale(s->box, 4), vxControl_Scale(s->box, 4));
  vxTextBox_SetNumericMode(s->box, true);
  vxTextBox_SetMessageCallback(s->box, NumberKeys);
  s->down = vxButton_Create(node, 3);
  vxButton_SetText(s->down, u"-");
  vxButton_SetClickCallback(s->down, NumberButton);
  s->up = vxButton_Create(node, 2);
  vxButton_SetText(s->up, u"+");
  vxButton_SetClickCallback(s->up, NumberButton);
  vxButton_SetPadding(s->down, 0, 0, 0, 0);
  vxButton_SetPadding(s->up, 0, 0, 0, 0);
  // The buttons are for the mouse; the keyboard steps with Up and Down.
  s->up->tabStop = 0;
  s->down->tabStop = 0;
  ShowNumber(s);
  return node;
}

void DlgNumber_SetRange(VX_WIDGET* number, double minimum, double maximum) {
  NumberState* s = NumberOf(number);
  if (!s) return;
  s->minimum = std::min(minimum, maximum);
  s->maximum = std::max(minimum, maximum);
  // ReadNumber already uses the new limits, but it returns the last value unchanged when the text
  // is no number, and that value may lie outside them. Hence the second clamp.
  s->value = Clamp(s, ReadNumber(s));
  ShowNumber(s);
}

void DlgNumber_SetIncrement(VX_WIDGET* number, double step) {
  // A step of zero, below zero or NaN is ignored; the direction of a step comes from
  // DlgNumber_Step.
  if (NumberState* s = NumberOf(number); s && step > 0) s->step = step;
}

void DlgNumber_SetDecimalPlaces(VX_WIDGET* number, int32_t places) {
  NumberState* s = NumberOf(number);
  if (!s) return;
  s->places = std::clamp(places, 0, 15);
  vxTextBox_SetDecimalPlaces(s->box, s->places);
  ShowNumber(s);
}

void DlgNumber_SetValue(VX_WIDGET* number, double value) {
  NumberState* s = NumberOf(number);
  if (!s) return;
  s->value = Clamp(s, value);
  ShowNumber(s);
}

double DlgNumber_GetValue(VX_WIDGET* number) {
  NumberState* s = NumberOf(number);
  if (!s) return 0;
  // Parses the text afresh, so typed input counts without any confirming key. The result is stored
  // and becomes the fallback if the text later stops being a number.
  s->value = ReadNumber(s);
  return s->value;
}

VX_WIDGET* DlgNumber_TextBox(VX_WIDGET* number) {
  NumberState* s = NumberOf(number);
  return s ? s->box : nullptr;
}

void DlgNumber_Step(VX_WIDGET* number, int32_t direction) {
  NumberState* s = NumberOf(number);
  if (!s) return;
  // Steps from what is typed, not from the last stored value: with "12" in the box, a step of 5
  // and direction -1 the result is 7. At a limit the value stays there, so 98 + 5 becomes 100 in
  // the default range.
  s->value = Clamp(s, ReadNumber(s) + s->step * direction);
  ShowNumber(s);
}
