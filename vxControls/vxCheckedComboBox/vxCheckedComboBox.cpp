/*
 * Draws a closed box that sums up the checked items and opens a check-list popup to change them.
 * vxCheckedCombo_Handler receives the events and drives painting, focus, keys and opening; setters
 * that affect the box mark the layout dirty, and the next paint recomputes the rectangles. Opening
 * copies the items into the popup record, which reports back through callbacks carrying the state
 * pointer as owner. Without the button bar the check states are copied back at each change, with
 * it on an accepted close. ItemCount must stay equal to the size of Items; insert and clear update
 * both.
 */
#include "vxControls/vxCheckedComboBox/vxCheckedComboBox.h"

#include <SDL3/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxCheckListPopup/vxCheckedText.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

CheckedComboState* State(VX_WIDGET* node) {
  return vxWidget_StateOf<CheckedComboState>(node, vxCheckedCombo_Handler);
}
// The number is the state pointer that CheckedCombo_OpenDropDown stored in the popup, so it is
// valid while the state lives; the destroy event detaches the popup before deleting the state.
CheckedComboState* FromOwner(uint64_t owner) { return reinterpret_cast<CheckedComboState*>(owner); }

// Views the color struct as a flat array for the style code. This relies on the struct being a run
// of uint32_t colors, kCheckedComboColorSlots of them.
uint32_t* Slots(CheckedComboState* s) { return reinterpret_cast<uint32_t*>(&s->Colors); }

// Does no layout itself: the rectangles are recomputed by the next paint or tooltip query, so
// several setters in a row cost one layout.
void Relayout(CheckedComboState* s) {
  s->LayoutDirty = true;
  vxWidget_Invalidate(s->Node);
}

// A text without the key comes back unchanged, so a format may leave a placeholder out.
std::u16string ReplaceFirst(std::u16string text, std::u16string_view key, int32_t n) {
  const size_t at = text.find(key);
  if (at != std::u16string::npos) text.replace(at, key.size(), vx::U16(std::to_string(n)));
  return text;
}

// The texts come in item order, not in the order of checking, and include disabled items that are
// checked.
std::vector<std::u16string> CheckedTexts(const CheckedComboState* s) {
  std::vector<std::u16string> out;
  for (const CheckedComboItem& it : s->Items)
    if (it.Checked) out.push_back(it.Text);
  return out;
}

// Count must not exceed the number of texts, since the end iterator is formed without a check.
std::u16string JoinFirst(const std::vector<std::u16string>& texts, size_t count, std::u16string_view separator) {
  return CheckedText_Join(std::vector<std::u16string>(texts.begin(), texts.begin() + std::ptrdiff_t(count)), separator);
}

// The cases are tried in order of priority: nothing checked gives the placeholder, everything
// checked gives AllText if there is one, and then the summary mode decides. The width matters in
// fit mode alone.
CheckedComboSummary CheckedCombo_Summary(const CheckedComboState* s, int32_t width) {
  CheckedComboSummary r;
  const std::vector<std::u16string> checked = CheckedTexts(s);
  const int32_t n = int32_t(checked.size());
  if (n == 0) {
    r.Text = s->PlaceholderText;
    r.IsPlaceholder = !s->PlaceholderText.empty();
    return r;
  }
  if (n == s->ItemCount && !s->AllText.empty()) {
    r.Text = s->AllText;
    return r;
  }
  if (s->SummaryMode == CCB_SUMMARY_COUNT) {
    // With 3 of 8 items checked, "{n} of {total}" becomes "3 of 8".
    r.Text = ReplaceFirst(ReplaceFirst(s->CountFormat, u"{n}", n), u"{total}", s->ItemCount);
    return r;
  }
  if (s->SummaryMode == CCB_SUMMARY_FIT) {
    TTF_Font* font = vxControl_Font(s->Node, s->Font);
    const auto more = [&](int32_t k) {
      std::u16string m = s->MoreFormat;
      const size_t at = m.find(u"{k}");
      if (at != std::u16string::npos) m.replace(at, 3, vx::U16(std::to_string(k)));
      return m;
    };
    // Without a usable width or a font nothing can be measured; i then stays at n, so all texts
    // are shown and MoreCount is 0.
    int32_t i = n;
    std::u16string candidate = JoinFirst(checked, size_t(n), s->DisplaySeparator);
    if (width > 0 && font) {
      // Drops texts from the end until the rest fits. With 5 checked it tries all 5, then 4 plus
      // more(1), then 3 plus more(2), and so on. The break at i == 1 keeps at least one text, so i
      // never reaches 0.
      for (i = n; i >= 1; --i) {
        candidate = JoinFirst(checked, size_t(i), s->DisplaySeparator);
        if (i < n) candidate += u" " + more(n - i);
        if (vxFont_UTextWidth(font, candidate) <= width || i == 1) break;
      }
      // Not even one text fits beside its suffix, so the suffix stands alone and counts all n
      // items. A single checked item does not come here: its text is kept whole and the default
      // painting shortens it with an ellipsis.
      if (i == 1 && n > 1 && vxFont_UTextWidth(font, candidate) > width) {
        r.Text = more(n);
        r.MoreCount = n;
        return r;
      }
    }
    r.Text = candidate;
    r.ShownCount = i;
    r.MoreCount = n - i;
    return r;
  }
  r.Text = CheckedText_Join(checked, s->DisplaySeparator);
  r.ShownCount = n;
  return r;
}

// Works from the outside in: the focus ring takes the node's edge, the box lies inside it, the
// chevron sits at the box's right and the text gets what is left. With a ring of 2 and a gap of 1,
// the box is inset by 3 on each side. A node without size returns early and stays dirty, so a
// later paint tries again.
void CheckedCombo_Layout(CheckedComboState* s) {
  const int32_t w = s->Node->width, h = s->Node->height;
  if (w <= 0 || h <= 0) return;
  s->LayoutDirty = false;
  const VXRECT bounds{0, 0, w, h};
  const int32_t ring = s->FocusRingWidth + s->FocusRingGap;
  s->BoxRect = bounds;
  vxRect_Inflate(&s->BoxRect, -ring, -ring);
  const int32_t boxH = s->BoxRect.bottom - s->BoxRect.top;
  s->ChevronRect.right = s->BoxRect.right - s->ChevronRight;
  s->ChevronRect.left = s->ChevronRect.right - s->ChevronWidth;
  s->ChevronRect.top = s->BoxRect.top + (boxH - s->ChevronHeight) / 2;
  s->ChevronRect.bottom = s->ChevronRect.top + s->ChevronHeight;
  const int32_t fh = vxFont_Height(vxControl_Font(s->Node, s->Font));
  s->TextRect.left = s->BoxRect.left + s->PadLeft;
  s->TextRect.top = s->BoxRect.top + (boxH - fh) / 2;
  // In a very narrow box the chevron would push the right edge past the left one; the max makes
  // the text width 0 instead of negative.
  s->TextRect.right = std::max(s->TextRect.left, s->ChevronRect.left - s->TextGap);
  s->TextRect.bottom = s->TextRect.top + fh;
  s->FocusRect = bounds;
}

struct StateColors {
  uint32_t back, fore, border, chevron;
};

// The order of the tests is the precedence: disabled beats open, and open beats hot.
StateColors ColorsFor(const CheckedComboState* s) {
  const VXCHECKEDCOMBO_COLORS& c = s->Colors;
  if (!s->Enabled) return {c.BackColorDisabled, c.ForeColorDisabled, c.BorderColorDisabled, c.ChevronColorDisabled};
  if (CheckListPopup_IsOpen(&s->Popup)) return {c.BackColorOpen, c.ForeColorOpen, c.BorderColorOpen, c.ChevronColorOpen};
  if (s->Hot) return {c.BackColorHot, c.ForeColorHot, c.BorderColorHot, c.ChevronColorHot};
  return {c.BackColor, c.ForeColor, c.BorderColor, c.ChevronColor};
}

void CheckedCombo_PaintDefault(CheckedComboState* s, const VXCHECKEDCOMBO_PAINTINFO& info, const StateColors& col) {
  VX_PAINT* p = info.Painter;
  if (vxRect_IsEmpty(&s->BoxRect)) return;
  vxPaint_SetFillColor(p, col.back);
  vxPaint_FillRoundRect(p, &s->BoxRect, s->CornerRadius);
  if (s->BorderWidth > 0) {
    vxPaint_SetLineColor(p, col.border);
    vxPaint_FrameRoundRect(p, &s->BoxRect, s->CornerRadius, s->BorderWidth);
  }
  if (!info.Text.empty()) {
    vxPaint_SetFont(p, vxControl_Font(s->Node, s->Font));
    vxPaint_SetColors(p, info.IsPlaceholder ? s->Colors.ForeColorPlaceholder : col.fore, col.back);
    vxPaint_DrawText(p, info.Text, &s->TextRect, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
  }
  const VXRECT& r = s->ChevronRect;
  // The chevron is two arrow heads, one up and one down, separated by ChevronSplit. A height of 10
  // with a split of 2 leaves 4 for each head. When no height is left, or the middle falls on an
  // edge, nothing is drawn.
  const int32_t half = (r.bottom - r.top - s->ChevronSplit) / 2;
  const int32_t mid = r.left + (r.right - r.left) / 2;
  if (half > 0 && mid > r.left && mid < r.right) {
    const float scale = s->Node->host ? s->Node->host->scale : 1.0f;
    // The stroke is scaled here, at paint time, because ChevronStroke is not among the metrics
    // scaled on creation and on a scale event. A stroke of 1 at scale 1.5 rounds to 2, and the
    // result is at least 1.
    const int32_t lw = std::max(1, int32_t(std::lround(float(std::max(s->ChevronStroke, 1)) * scale)));
    vxPaint_SetLineColor(p, col.chevron);
    vxPaint_Line(p, lw, r.left, r.top + half, mid, r.top);
    vxPaint_Line(p, lw, mid, r.top, r.right, r.top + half);
    vxPaint_Line(p, lw, r.left, r.bottom - half, mid, r.bottom);
    vxPaint_Line(p, lw, mid, r.bottom, r.right, r.bottom - half);
  }
  if (s->Focused && s->FocusRingWidth > 0) {
    vxPaint_SetLineColor(p, s->Colors.FocusRingColor);
    // The ring lies outside the box by its width plus the gap, and its corner value grows by twice
    // that sum: width 2, gap 1 and corner 4 give 10.
    vxPaint_FrameRoundRect(p, &s->FocusRect, (s->FocusRingWidth + s->FocusRingGap) * 2 + s->CornerRadius,
                           s->FocusRingWidth);
  }
}

void Paint(CheckedComboState* s, VX_PAINT* p) {
  // The layout has to come first, because the summary is fitted to the width of TextRect.
  if (s->LayoutDirty) CheckedCombo_Layout(s);
  VX_WIDGET* node = s->Node;
  const CheckedComboSummary sum = CheckedCombo_Summary(s, s->TextRect.right - s->TextRect.left);
  // Hot is reported as false while the popup is open, which agrees with the precedence in
  // ColorsFor.
  VXCHECKEDCOMBO_PAINTINFO info{node, p, {0, 0, node->width, node->height}, s->BoxRect, s->TextRect, s->ChevronRect,
                                s->FocusRect, s->Hot && !CheckListPopup_IsOpen(&s->Popup),
                                CheckListPopup_IsOpen(&s->Popup), s->Enabled, s->Focused, sum.Text, sum.IsPlaceholder,
                                int32_t(CheckedTexts(s).size()), sum.ShownCount, sum.MoreCount};
  const StateColors col = ColorsFor(s);
  vxPaint_SetFillColor(p, col.back);
  vxPaint_FillRect(p, &info.Bounds);
  // A paint callback replaces all default drawing, border, chevron and focus ring included; just
  // the background fill above is done for it.
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  CheckedCombo_PaintDefault(s, info, col);
}

// False without a callback, so default handling goes on. The caller decides what true means: a key
// press or a left button press stops there, while moves and focus changes ignore the result.
bool Message(CheckedComboState* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXCHECKEDCOMBO_MESSAGEINFO m{s->Node, uint32_t(e->kind), e->x, e->y, e->key, uint32_t(e->modifiers)};
  return s->basics.onMessage(&m);
}

// Copies the popup's states back; whether any item changed.
bool CopyBack(CheckedComboState* s) {
  bool changed = false;
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  const size_t n = std::min(s->Items.size(), size_t(std::max(0, s->Popup.ItemCount)));
  for (size_t i = 0; i < n && i < s->Popup.Items.size(); ++i) {
    if (s->Items[i].Checked != s->Popup.Items[i].Checked) changed = true;
    s->Items[i].Checked = s->Popup.Items[i].Checked;
  }
  return changed;
}

// Without a callback each change is allowed. The index is passed on as it comes, so the callback
// also sees -1 for select all or none.
bool CheckedCombo_OnPopupItemCheck(uint64_t owner, int32_t index, bool on) {
  CheckedComboState* s = FromOwner(owner);
  return !s->ItemCheck || s->ItemCheck(s->Node, index, on);
}

void CheckedCombo_OnPopupCheckedChanged(uint64_t owner) {
  CheckedComboState* s = FromOwner(owner);
  // With the button bar the changes stay pending in the popup's copy until OK; copying them here
  // would leave Cancel nothing to undo.
  if (s->ShowButtons) return;
  const bool changed = CopyBack(s);
  Relayout(s);
  // Called after the copy, so the getters already return the new states inside the callback.
  if (changed && s->CheckedChanged) s->CheckedChanged(s->Node);
}

void CheckedCombo_OnPopupClosed(uint64_t owner, bool accepted) {
  CheckedComboState* s = FromOwner(owner);
  // CopyBack runs last in this condition because it has a side effect: a cancelled popup must
  // leave the items alone. Without buttons the states were already copied and reported at each
  // change.
  const bool changed = s->ShowButtons && accepted && CopyBack(s);
  s->Node->acceptsText = s->ShowFilter ? 1 : 0;
  Relayout(s);
  if (changed && s->CheckedChanged) s->CheckedChanged(s->Node);
  // On an accepted close the owner hears of the changed checks first and of the closing second.
  if (s->DropDown) s->DropDown(s->Node, false);
}

// Fails when disabled, already open or without items. The popup's options are read from the state
// here, so a change to the row limit or the button texts shows at the next opening.
bool CheckedCombo_OpenDropDown(CheckedComboState* s, std::u16string_view filter) {
  if (!s->Enabled || CheckListPopup_IsOpen(&s->Popup) || s->ItemCount <= 0) return false;
  vxTooltip_Hide(&s->basics.tooltip);
  CheckListPopup& p = s->Popup;
  // The copy is rebuilt at each opening, so checks left over from a cancelled popup do not come
  // back.
  p.Items.clear();
  for (const CheckedComboItem& it : s->Items) p.Items.push_back({it.Text, it.Checked, it.Enabled});
  p.ItemCount = s->ItemCount;
  p.ShowSelectAll = s->ShowSelectAll;
  p.ShowFilter = s->ShowFilter;
  p.ShowButtons = s->ShowButtons;
  p.MaxChecked = s->MaxChecked;
  p.MaxRows = s->ListMaxRows;
  p.SelectAllText = s->SelectAllText;
  p.OkText = s->OkText;
  p.CancelText = s->CancelText;
  p.Font = s->Font;
  p.Owner = reinterpret_cast<uint64_t>(s);
  p.OnItemCheck = CheckedCombo_OnPopupItemCheck;
  p.OnCheckedChanged = CheckedCombo_OnPopupCheckedChanged;
  p.OnClosed = CheckedCombo_OnPopupClosed;
  // Typed text that opened the popup becomes its first filter, so those characters are not lost;
  // clicks and keys pass an empty text.
  p.FilterText = filter;
  if (!CheckListPopup_Open(&p, s->Node)) return false;
  Relayout(s);
  if (s->DropDown) s->DropDown(s->Node, true);
  return true;
}

// Delete: unchecks the enabled items, asking ItemCheck first (index -1, as
// for select none); nothing is reported when no enabled item was checked.
void CheckedCombo_UncheckAll(CheckedComboState* s) {
  const bool any = std::any_of(s->Items.begin(), s->Items.end(),
                               [](const CheckedComboItem& it) { return it.Enabled && it.Checked; });
  if (!any) return;
  if (s->ItemCheck && !s->ItemCheck(s->Node, -1, false)) return;
  for (CheckedComboItem& it : s->Items)
    if (it.Enabled) it.Checked = false;
  Relayout(s);
  if (s->CheckedChanged) s->CheckedChanged(s->Node);
}

// An explicit tooltip text wins. Otherwise the full list of checked texts is returned if it is
// wider than the text area. The list is measured, not the summary on show, so a box reading "3 of
// 8" can still have a tooltip naming the three.
std::u16string CheckedCombo_TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t) {
  CheckedComboState* s = State(owner);
  if (!s) return {};
  if (!s->basics.tooltipText.empty()) return s->basics.tooltipText;
  const std::u16string all = CheckedText_Join(CheckedTexts(s), s->DisplaySeparator);
  TTF_Font* font = vxControl_Font(owner, s->Font);
  // The query can come between a change and the next paint, when TextRect is still out of date.
  if (s->LayoutDirty) CheckedCombo_Layout(s);
  return font && vxFont_UTextWidth(font, all) > s->TextRect.right - s->TextRect.left ? all : std::u16string();
}

// Later steps override earlier ones: the recipe adjusts the theme, the colors are derived from the
// result, and the styles are written over the slots last. With ColorsSet on, the current colors
// survive a theme change.
void ApplyTheme(CheckedComboState* s) {
  if (s->ColorsSet) return;
  const VXTHEME_COLORS theme = vxWidget_Theme(s->Node);
  const VXTHEME_COLORS t = vxWidget_RecipeTheme(s->Node, &theme);
  s->Colors = vxCheckedCombo_ThemeColors(&t);
  vxTheme_ApplyStyles(s->Node, &t, Slots(s), kCheckedComboColorSlots, "CheckedComboBox");
}

bool KeyDown(CheckedComboState* s, VX_EVENT* e) {
  if (!s->Enabled) return false;
  // Keys that reach the box while the popup is open are swallowed, without asking the message
  // callback.
  if (CheckListPopup_IsOpen(&s->Popup)) return true;
  if (Message(s, e)) return true;
  const bool alt = (e->modifiers & SDL_KMOD_ALT) != 0;
  switch (e->key) {
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_F4:
    case SDLK_KP_ENTER:
      CheckedCombo_OpenDropDown(s, u"");
      // Handled even if nothing opened, as with an empty list.
      return true;
    case SDLK_DELETE:
      CheckedCombo_UncheckAll(s);
      return true;
    case SDLK_DOWN:
    case SDLK_UP:
      // Plain arrows are consumed without effect; Alt with either arrow opens the list.
      if (alt) CheckedCombo_OpenDropDown(s, u"");
      return true;
    default:
      return false;
  }
}

}  // namespace

VXCHECKEDCOMBO_COLORS vxCheckedCombo_ThemeColors(const VXTHEME_COLORS* theme) {
  const VXCOMBOBOX_COLORS c = vxComboBox_ThemeColors(theme);
  // The initialiser is positional, so it must follow the field order of VXCHECKEDCOMBO_COLORS:
  // back, fore, border and chevron for each of four states, then the placeholder and the focus
  // ring.
  return {c.BackColor,         c.ForeColor,         c.BorderColor,         c.ChevronColor,
          c.BackColorHot,      c.ForeColorHot,      c.BorderColorHot,      c.ChevronColorHot,
          c.BackColorOpen,     c.ForeColorOpen,     c.BorderColorOpen,     c.ChevronColorOpen,
          c.BackColorDisabled, c.ForeColorDisabled, c.BorderColorDisabled, c.ChevronColorDisabled,
          c.ForeColorPlaceholder, c.FocusRingColor};
}

// The state is built first because the widget is created with it. If that fails, the state is
// deleted here; otherwise it belongs to the node and is deleted on the destroy event.
VX_WIDGET* vxCheckedCombo_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxCheckedCombo_InitModule();
  auto* s = new CheckedComboState{};
  s->Id = id;
  CheckListPopup_Init(&s->Popup);
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxCheckedCombo_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->Node = node;
  // The same metrics are listed under VX_EV_SCALE. A new scaled metric must go into both lists, or
  // it will not follow scale changes.
  for (int32_t* m : {&s->PadLeft, &s->ChevronRight, &s->TextGap, &s->ChevronWidth, &s->ChevronHeight,
                     &s->ChevronSplit, &s->CornerRadius, &s->FocusRingGap})
    *m = vxControl_Scale(node, *m);
  node->tabStop = 1;
  ApplyTheme(s);
  vxTooltip_Attach(&s->basics.tooltip, node, CheckedCombo_TooltipText);
  return node;
}

int32_t vxCheckedCombo_InsertItem(VX_WIDGET* node, int32_t index, std::u16string_view text, std::u16string_view value,
                                  int32_t itemData, void* data) {
  CheckedComboState* s = State(node);
  if (!s) return -1;
  // The popup works on a copy with the old indexes, so it is closed before the list changes.
  // Closing unaccepted drops changes still pending under the button bar.
  CheckListPopup_Close(&s->Popup, false);
  // An index out of range goes to the nearer end: in a list of 3, -5 inserts at 0 and 99 at 3. The
  // position actually used is returned.
  const int32_t at = std::clamp(index, 0, s->ItemCount);
  CheckedComboItem item;
  item.Text = text;
  item.Value = value;
  item.ItemData = itemData;
  item.Data = data;
  s->Items.insert(s->Items.begin() + at, std::move(item));
  ++s->ItemCount;
  Relayout(s);
  return at;
}

int32_t vxCheckedCombo_AddItem(VX_WIDGET* node, std::u16string_view text, std::u16string_view value, int32_t itemData,
                               void* data) {
  CheckedComboState* s = State(node);
  return s ? vxCheckedCombo_InsertItem(node, s->ItemCount, text, value, itemData, data) : -1;
}

void vxCheckedCombo_Clear(VX_WIDGET* node) {
  if (CheckedComboState* s = State(node)) {
    // Closing runs the DropDown callback while the old items are still in place.
    CheckListPopup_Close(&s->Popup, false);
    s->Items.clear();
    s->ItemCount = 0;
    Relayout(s);
  }
}

void vxCheckedCombo_SetValueSeparator(VX_WIDGET* node, std::u16string_view text) {
  if (CheckedComboState* s = State(node)) {
    // An empty separator is ignored and the previous one stays, since entries joined by nothing
    // could not be split again. No repaint is needed, as the box shows DisplaySeparator.
    if (!text.empty()) s->ValueSeparator = text;
  }
}
std::u16string vxCheckedCombo_GetValueSeparator(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->ValueSeparator;
  return std::u16string();
}

void vxCheckedCombo_SetSummaryMode(VX_WIDGET* node, uint32_t mode) {
  if (CheckedComboState* s = State(node)) {
    if (mode > CCB_SUMMARY_FIT) return;
    s->SummaryMode = mode;
    Relayout(s);
  }
}
uint32_t vxCheckedCombo_GetSummaryMode(VX_WIDGET* node) {
  CheckedComboState* s = State(node);
  return s ? s->SummaryMode : 0;
}

namespace {
// Serves the texts that can appear in the closed box, hence the relayout. Texts shown in the popup
// are stored directly by their own setters.
void SetText(VX_WIDGET* node, std::u16string CheckedComboState::*field, std::u16string_view text) {
  if (CheckedComboState* s = State(node)) {
    s->*field = text;
    Relayout(s);
  }
}
}  // namespace

void vxCheckedCombo_SetDisplaySeparator(VX_WIDGET* node, std::u16string_view t) {
  SetText(node, &CheckedComboState::DisplaySeparator, t);
}
std::u16string vxCheckedCombo_GetDisplaySeparator(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->DisplaySeparator;
  return std::u16string();
}
void vxCheckedCombo_SetCountFormat(VX_WIDGET* node, std::u16string_view t) {
  SetText(node, &CheckedComboState::CountFormat, t);
}
std::u16string vxCheckedCombo_GetCountFormat(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->CountFormat;
  return std::u16string();
}
void vxCheckedCombo_SetMoreFormat(VX_WIDGET* node, std::u16string_view t) {
  SetText(node, &CheckedComboState::MoreFormat, t);
}
std::u16string vxCheckedCombo_GetMoreFormat(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->MoreFormat;
  return std::u16string();
}
void vxCheckedCombo_SetAllText(VX_WIDGET* node, std::u16string_view t) { SetText(node, &CheckedComboState::AllText, t); }
std::u16string vxCheckedCombo_GetAllText(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->AllText;
  return std::u16string();
}
void vxCheckedCombo_SetPlaceholderText(VX_WIDGET* node, std::u16string_view t) {
  SetText(node, &CheckedComboState::PlaceholderText, t);
}
std::u16string vxCheckedCombo_GetPlaceholderText(VX_WIDGET* node) {
  CheckedComboState* s = State(node);
  return s ? s->PlaceholderText : std::u16string();
}

void vxCheckedCombo_SetShowSelectAll(VX_WIDGET* node, bool on) {
  if (CheckedComboState* s = State(node)) s->ShowSelectAll = on;
}
bool vxCheckedCombo_GetShowSelectAll(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->ShowSelectAll != 0;
  return false;
}
void vxCheckedCombo_SetShowButtons(VX_WIDGET* node, bool on) {
  if (CheckedComboState* s = State(node)) s->ShowButtons = on;
}
bool vxCheckedCombo_GetShowButtons(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->ShowButtons != 0;
  return false;
}
void vxCheckedCombo_SetShowFilter(VX_WIDGET* node, bool on) {
  if (CheckedComboState* s = State(node)) {
    s->ShowFilter = on;
    // Compared before acceptsText is overwritten, so the focus is given up and taken back just
    // when the setting really flips.
    const bool changed = (node->acceptsText != 0) != on;
    node->acceptsText = on ? 1 : 0;
    // System text input starts and stops with the focus.
    if (changed && node->host && vxHost_Focus(node->host) == node) {
      vxHost_SetFocus(node->host, nullptr);
      vxHost_SetFocus(node->host, node);
    }
  }
}
bool vxCheckedCombo_GetShowFilter(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->ShowFilter != 0;
  return false;
}
void vxCheckedCombo_SetSelectAllText(VX_WIDGET* node, std::u16string_view t) {
  if (CheckedComboState* s = State(node)) s->SelectAllText = t;
}
std::u16string vxCheckedCombo_GetSelectAllText(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->SelectAllText;
  return std::u16string();
}
void vxCheckedCombo_SetButtonTexts(VX_WIDGET* node, std::u16string_view ok, std::u16string_view cancel) {
  if (CheckedComboState* s = State(node)) {
    s->OkText = ok;
    s->CancelText = cancel;
  }
}
void vxCheckedCombo_SetMaxChecked(VX_WIDGET* node, int32_t count) {
  // Negative counts become 0, which the popup takes as no limit.
  if (CheckedComboState* s = State(node)) s->MaxChecked = std::max(0, count);
}
int32_t vxCheckedCombo_GetMaxChecked(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->MaxChecked;
  return 0;
}
void vxCheckedCombo_SetListMaxRows(VX_WIDGET* node, int32_t rows) {
  if (CheckedComboState* s = State(node)) {
    // Zero and negative row counts are ignored and the previous limit stays.
    if (rows > 0) s->ListMaxRows = rows;
  }
}
int32_t vxCheckedCombo_GetListMaxRows(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->ListMaxRows;
  return 0;
}
void vxCheckedCombo_SetFont(VX_WIDGET* node, TTF_Font* font) {
  CheckedComboState* s = State(node);
  if (vxBasics_StoreFont(s, font)) Relayout(s);
}
TTF_Font* vxCheckedCombo_GetFont(VX_WIDGET* node) {
  CheckedComboState* s = State(node);
  return s ? s->Font : nullptr;
}
void vxCheckedCombo_SetTooltipText(VX_WIDGET* node, std::u16string_view t) { vxBasics_SetTooltipText(State(node), t); }
std::u16string vxCheckedCombo_GetTooltipText(VX_WIDGET* node) {
  if (const auto* s = State(node)) return vxBasics_GetTooltipText(s);
  return std::u16string();
}

// Built from keys and ValueSeparator, unlike the box text, which uses item texts and
// DisplaySeparator. Checked items "Red" with value "r" and "Blue" without a value give "r;Blue"
// when the separator is ";".
std::u16string vxCheckedCombo_GetCheckedText(VX_WIDGET* node) {
  CheckedComboState* s = State(node);
  if (!s) return {};
  std::vector<std::u16string> entries;
  for (const CheckedComboItem& it : s->Items)
    if (it.Checked) entries.emplace_back(CheckedText_KeyOf(it.Value, it.Text));
  return CheckedText_Join(entries, s->ValueSeparator);
}

// Replaces the whole check state: items whose key is not in the text are unchecked, disabled ones
// included. Entries matching no item are ignored, and items sharing a key are checked together.
// Neither ItemCheck nor CheckedChanged is called.
void vxCheckedCombo_SetCheckedText(VX_WIDGET* node, std::u16string_view text) {
  if (CheckedComboState* s = State(node)) {
    const std::vector<std::u16string> entries = CheckedText_Split(text, s->ValueSeparator);
    for (CheckedComboItem& it : s->Items) it.Checked = CheckedText_Contains(entries, CheckedText_KeyOf(it.Value, it.Text));
    Relayout(s);
  }
}

// Answers for any given width without painting; in fit mode a width of 0 or less returns all the
// texts.
CheckedComboSummary vxCheckedCombo_Summary(VX_WIDGET* node, int32_t textWidth) {
  CheckedComboState* s = State(node);
  return s ? CheckedCombo_Summary(s, textWidth) : CheckedComboSummary{};
}

bool vxCheckedCombo_IsDropDownOpen(VX_WIDGET* node) {
  CheckedComboState* s = State(node);
  return s && CheckListPopup_IsOpen(&s->Popup);
}

void vxCheckedCombo_GetColors(VX_WIDGET* node, VXCHECKEDCOMBO_COLORS* out) { vxBasics_GetColors(State(node), out); }

void vxCheckedCombo_SetCheckedChangedCallback(VX_WIDGET* node, CCB_CheckedChangedCallbackSub cb) {
  if (CheckedComboState* s = State(node)) s->CheckedChanged = cb;
}
void vxCheckedCombo_SetItemCheckCallback(VX_WIDGET* node, CCB_ItemCheckCallbackFunc cb) {
  if (CheckedComboState* s = State(node)) s->ItemCheck = cb;
}
void vxCheckedCombo_SetDropDownCallback(VX_WIDGET* node, CCB_DropDownCallbackSub cb) {
  if (CheckedComboState* s = State(node)) s->DropDown = cb;
}
void vxCheckedCombo_SetPaintCallback(VX_WIDGET* node, CCB_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxCheckedCombo_SetMessageCallback(VX_WIDGET* node, CCB_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }

bool vxCheckedCombo_Handler(VX_WIDGET* node, VX_EVENT* e) {
  CheckedComboState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Relayout(s);
      return true;
    case VX_EV_MOUSEMOVE:
      if (s->Enabled) {
        const bool hot = vxControl_Inside(node, e->x, e->y);
        // Repaints when the state flips, not on each move.
        if (hot != s->Hot) {
          s->Hot = hot;
          vxWidget_Invalidate(node);
        }
      }
      Message(s, e);
      return true;
    case VX_EV_LEAVE:
      if (s->Hot) {
        s->Hot = false;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    case VX_EV_LBUTTONDOWN:
      if (s->Enabled) {
        vxTooltip_Hide(&s->basics.tooltip);
        // Focus is taken before the message callback is asked, so a callback that returns true
        // prevents the opening but not the focus change.
        vxHost_SetFocus(node->host, node);
      }
      if (Message(s, e)) return true;
      CheckedCombo_OpenDropDown(s, u"");
      return true;
    case VX_EV_LBUTTONUP:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      return Message(s, e);
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: {
      const bool focused = e->kind == VX_EV_FOCUSIN;
      if (focused != s->Focused) {
        s->Focused = focused;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    }
    case VX_EV_KEYDOWN:
      return KeyDown(s, e);
    case VX_EV_TEXT: {
      if (!s->ShowFilter || !s->Enabled || CheckListPopup_IsOpen(&s->Popup)) return false;
      const std::u16string text = vx::U16(e->text ? e->text : "");
      // A lone space is left out because KeyDown already treats the space key as an opening key;
      // here it would become a filter.
      if (!text.empty() && text != u" ") CheckedCombo_OpenDropDown(s, text);
      return true;
    }
    case VX_EV_ENABLED:
      s->Enabled = e->flag != 0;
      if (!s->Enabled) {
        // Moves do not update Hot while the control is disabled, so it is cleared here or it would
        // still be set after enabling.
        s->Hot = false;
        CheckListPopup_Close(&s->Popup, false);
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        for (int32_t* m : {&s->PadLeft, &s->ChevronRight, &s->TextGap, &s->ChevronWidth, &s->ChevronHeight,
                           &s->ChevronSplit, &s->CornerRadius, &s->FocusRingGap})
          *m = vxControl_Rescale(*m, e->oldScale, e->newScale);
        CheckListPopup_Close(&s->Popup, false);
      }
      Relayout(s);
      return true;
    case VX_EV_THEME:
      ApplyTheme(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      // Detach instead of close: the close callback would run owner code on a state that is about
      // to be deleted.
      CheckListPopup_Detach(&s->Popup);
      vxTooltip_Detach(&s->basics.tooltip);
      // Cleared before the delete, so the node no longer points to freed memory.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxCheckedCombo_InitModule() {
  // Each creation calls this function, and the flag lets the rest run once. The list tree module
  // is set up here because the popup holds a list tree.
  if (!vxControl_BeginInit(&g_init)) return;
  vxListTree_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
