// The time picker's drop-down: a popup host with a TimePanel configured like
// the picker and an optional "Now" / "OK" footer. The popup's close callback
// is the one place that tears the drop-down down, whatever closed it.
#include <SDL3/SDL.h>

#include <algorithm>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTimePicker/vxTimePickerInternal.h"

namespace vxtpk {

namespace {

// The one picker whose drop-down is open, and the one whose panel is being
// configured (its item texts are asked for before any popup exists).
VXTIMEPICKER_STATE* g_open = nullptr;
// It is set just while the hidden measuring panel in Open is configured and sized, and is null
// otherwise.
VXTIMEPICKER_STATE* g_configuring = nullptr;

// Resolves a panel to its picker only while that panel is the open one. The measuring panel, or a
// panel whose drop-down has closed, gives null, and the callbacks below then do nothing.
VXTIMEPICKER_STATE* OwnerOfPanel(VX_WIDGET* panel) {
  if (g_open && g_open->panel == panel) return g_open;
  return nullptr;
}

// Supplies the picker's own wording for list rows and leaves the text of other column kinds as it
// came. The value counts seconds: 34200 becomes 34,200,000 ms, which is 09:30. During measuring
// the panel has no owner yet, so the picker being configured stands in.
void ItemText(VX_WIDGET* panel, int32_t kind, int32_t value, std::u16string& text) {
  if (kind != VXTP_COL_LIST) return;
  VXTIMEPICKER_STATE* s = OwnerOfPanel(panel);
  if (!s) s = g_configuring;
  if (!s || !s->onFormat) return;
  text = vxPickerField_FormatValue(&s->field, OnFieldDate(vxTime_FromMs(value * 1000)));
}

// The drop-down closes before the value is applied, so the application hears of the closing first
// and of the change second. Typed input is dropped, and the change is reported only when Apply
// returns true.
void Accept(VXTIMEPICKER_STATE* s, const VXTIME& t) {
  Close(s);
  VX_PICKERFIELD* f = &s->field;
  vxPickerField_ClearTyped(f);
  if (vxTime_IsValid(t) && vxPickerField_Apply(f, vxPickerField_Normalize(f, OnFieldDate(t)))) FireChanged(s);
}

void PanelAccept(VX_WIDGET* panel, const VXTIME* t) {
  VXTIMEPICKER_STATE* s = OwnerOfPanel(panel);
  if (s && t) Accept(s, *t);
}

void PanelDismiss(VX_WIDGET* panel) {
  if (VXTIMEPICKER_STATE* s = OwnerOfPanel(panel)) Close(s);
}

// The application's callback receives the picker's widget, not the inner panel.
bool PanelItemDisabled(VX_WIDGET* panel, int32_t kind, int32_t value) {
  VXTIMEPICKER_STATE* s = OwnerOfPanel(panel);
  return s && s->onItemDisabled && s->onItemDisabled(s->widget, kind, value);
}

// Runs twice for each opening, first on the hidden measuring panel and then on the visible one.
// Any setting that affects the size belongs here, or the popup would be sized for a different
// panel than it shows.
void Configure(VXTIMEPICKER_STATE* s, VX_WIDGET* p) {
  VX_PICKERFIELD* f = &s->field;
  vxTimePanel_SetFont(p, vxControl_Font(s->widget, f->font));
  if (s->onFormat) vxTimePanel_SetItemTextCallback(p, ItemText);
  vxTimePanel_SetFormat(p, f->format);
  vxTimePanel_SetAmPmText(p, f->amText, f->pmText);
  vxTimePanel_SetStep(p, f->step);
  vxTimePanel_SetMode(p, s->panelMode);
  vxTimePanel_SetListRange(p, s->listStart, s->listEnd, s->listInterval);
  vxTimePanel_SetVisibleRows(p, s->visibleRows);
  // The panel draws no border of its own, because RootHandler paints the frame in the one pixel
  // left free around it.
  vxTimePanel_SetBorderThickness(p, 0);
  const VXTIMEPICKER_COLORS& c = s->colors;
  const VXTIMEPANEL_COLORS pc{c.PanelBackColor,     c.PanelBorderColor,      c.FocusBorderColor,
                              c.ItemColor,          c.ItemColorDisabled,     c.ItemBackColorHot,
                              c.ItemForeColorHot,   c.ItemBackColorSelected, c.ItemForeColorSelected,
                              c.ColumnDividerColor};
  vxTimePanel_SetColors(p, &pc);
  vxTimePanel_SetRange(p, TimeOf(f->minValue), TimeOf(f->maxValue), f->hasMin, f->hasMax);
  vxTimePanel_SetTime(p, TimeOf(f->value));
  if (s->panelMode == VXTP_PANEL_COLUMNS) vxPickerField_FocusPanelColumn(f, p);
}

// Undoes what Open set up. The panel loses its callbacks and the root and footer nodes lose their
// state, so an event that still reaches one of them finds no picker.
int32_t PopupClosed(VX_HOST* popup) {
  auto* s = static_cast<VXTIMEPICKER_STATE*>(popup->userData);
  // A repeated call, or one for a popup the picker no longer holds, stops here, since userData is
  // cleared just below.
  if (!s || s->popup != popup) return 0;
  popup->userData = nullptr;
  if (s->panel) {
    vxTimePanel_SetAcceptCallback(s->panel, nullptr);
    vxTimePanel_SetDismissCallback(s->panel, nullptr);
    vxTimePanel_SetItemDisabledCallback(s->panel, nullptr);
  }
  if (s->popupRoot) s->popupRoot->state = nullptr;
  if (s->footer) s->footer->state = nullptr;
  s->popup = nullptr;
  s->popupRoot = s->panel = s->footer = nullptr;
  s->footerHot = -1;
  s->closingPressSerial = vxHost_PressSerial();
  // The old flag is kept so that the callback can run last, when the picker already counts as
  // closed. It is not called while the picker is being destroyed.
  const bool was = s->droppedDown;
  s->droppedDown = false;
  if (g_open == s) g_open = nullptr;
  vxWidget_Invalidate(s->widget);
  if (was && !s->destroying && s->onDropDown) s->onDropDown(s->widget, false);
  return 0;
}

bool RootHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<VXTIMEPICKER_STATE*>(node->state);
  if (!s || !e || e->kind != VX_EV_PAINT || !e->painter) return false;
  vxPickerField_PaintDropFrame(node, e->painter, s->colors.PanelBackColor, s->colors.PanelBorderColor);
  return true;
}

// Built afresh for each event, so a change of text, font or colour is picked up. It holds pointers
// to the picker's texts and must not outlive the picker.
VX_DROPFOOTER Footer(const VXTIMEPICKER_STATE* s) {
  return VX_DROPFOOTER{s->showNow,  s->showOK, &s->nowText, &s->okText, vxControl_Font(s->widget, s->field.font),
                       s->colors.PanelBackColor, s->colors.ColumnDividerColor, s->colors.FooterColor,
                       s->colors.FooterColorHot};
}

bool FooterHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<VXTIMEPICKER_STATE*>(node->state);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) vxPickerField_PaintFooter(node, e->painter, Footer(s), s->footerHot);
      return true;
    case VX_EV_MOUSEMOVE:
    case VX_EV_LEAVE:
      vxPickerField_FooterHover(node, Footer(s), e, &s->footerHot);
      return true;
    // The buttons act on the press, not on the release. Both end in the same Accept as a choice in
    // the panel, so the time is normalized in the same way.
    case VX_EV_LBUTTONDOWN: {
      const int32_t b = vxPickerField_FooterButton(node, Footer(s), e->x, e->y);
      if (b == kFooterNow) {
        Accept(s, vxTime_Now());
      } else if (b == kFooterOK) {
        VXTIME t{};
        // With no time in the panel, OK just closes and the value stays as it was.
        if (vxTimePanel_GetTime(s->panel, &t)) Accept(s, t);
        else Close(s);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void Open(VXTIMEPICKER_STATE* s) {
  VX_WIDGET* node = s->widget;
  VX_HOST* host = node->host;
  if (s->onDropDown) {
    s->onDropDown(node, true);
    // The application's callback has just run and may have removed the picker. Its presence in the
    // tree is tested before its state is read.
    if (!vxControl_InTree(host, node) || State(node) != s) return;
  }
  // The popup needs its size at creation, so a throwaway hidden panel is configured and asked for
  // its ideal size first.
  VX_WIDGET* probe = vxTimePanel_Create(node, 0);
  vxWidget_SetVisible(probe, false);
  g_configuring = s;
  Configure(s, probe);
  int32_t pw = 0, ph = 0;
  // The item texts can be asked for here too, so g_configuring is cleared only after this call.
  vxTimePanel_GetIdealSize(probe, &pw, &ph);
  g_configuring = nullptr;
  vxWidget_Destroy(probe);
  const int32_t fh = s->showNow || s->showOK ? s->footerHeight : 0;
  // The popup is at least as wide as the field. With a field of 200, an ideal panel of 120 by 240
  // and a footer of 32, the panel becomes 198 wide and the popup 200 by 274, including the
  // one-pixel frame.
  pw = std::max(pw, node->width - 2);
  const int32_t width = pw + 2, height = ph + fh + 2;
  VX_HOST* popup = vxPickerField_CreateDropPopup(node, width, height, s->colors.PanelBackColor, s, PopupClosed);
  // The opening was already announced, so a failure is answered with the matching closing notice.
  if (!popup) {
    if (s->onDropDown) s->onDropDown(node, false);
    return;
  }
  s->popup = popup;
  s->popupRoot = vxHost_CreateWidget(popup, s->id, RootHandler, s);
  vxWidget_SetBounds(s->popupRoot, 0, 0, width, height);
  s->panel = vxTimePanel_Create(s->popupRoot, s->id);
  vxWidget_SetBounds(s->panel, 1, 1, pw, ph);
  s->droppedDown = true;
  // Must come before Configure: g_configuring is null by now, and ItemText finds the picker
  // through g_open.
  g_open = s;
  Configure(s, s->panel);
  vxTimePanel_SetAcceptCallback(s->panel, PanelAccept);
  vxTimePanel_SetDismissCallback(s->panel, PanelDismiss);
  if (s->onItemDisabled) vxTimePanel_SetItemDisabledCallback(s->panel, PanelItemDisabled);
  if (fh > 0) {
    s->footer = vxWidget_Create(s->popupRoot, s->id, FooterHandler, s);
    vxWidget_SetBounds(s->footer, 1, ph + 1, pw, fh);
  }
  vxHost_Show(popup);
  vxHost_SetFocus(popup, s->panel);
  vxWidget_Invalidate(node);
}

// Only asks the host to close; PopupClosed does the clearing. Without a popup it does nothing.
void Close(VXTIMEPICKER_STATE* s) {
  if (s->popup) vxHost_Close(s->popup);
}

}  // namespace vxtpk

using namespace vxtpk;

void vxTimePicker_ShowDropDown(VX_WIDGET* node) {
  VXTIMEPICKER_STATE* s = State(node);
  if (!s || !s->field.enabled || s->droppedDown || s->field.buttonStyle != VXTP_BUTTON_DROPDOWN) return;
  // Closing the other picker first keeps g_open down to a single owner.
  if (g_open && g_open != s) Close(g_open);
  Open(s);
}
