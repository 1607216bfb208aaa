/*
 * Shows rows in a popup, with a filter box above them if asked for, and reports the picked row by
 * its Value. ShowPickerPopup copies the items and builds the widgets, whose callbacks find the
 * record through the popup's userData. ApplyPickerFilter fills the list and records in Display
 * which item each list row stands for; painting and selection go through that map. A pick closes
 * the popup and then calls OnCommit, and a close without a pick calls OnDismiss. OnPickerClosed
 * clears the widget pointers in both cases, so the same record can be shown again.
 */
#include "panels/picker_popup.h"

#include <SDL3/SDL_keycode.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "base/result.h"
#include "vxControls/vxFilter/vxFuzzy.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx {
namespace {

// Design units.
constexpr int32_t kRowHeight = 22;
// Includes the gap under the box: the box itself is one inset lower than this.
constexpr int32_t kFilterHeight = 26;
constexpr int32_t kInset = 2;
// PaintPickerRow insets texts by this and FitPickerColumns adds it twice to each measured text;
// the two must agree, or fitted texts get cut.
constexpr int32_t kCellPad = 6;

// Each channel moved `share` of the way from `from` toward `to`, opaque.
uint32_t MixToward(uint32_t from, uint32_t to, double share) {
  // Alpha is fixed at full and the input alphas are ignored. From black to white with share 0.35
  // each channel becomes 255 * 0.35 = 89.25, rounded to 89, giving 0xFF595959. The share must lie
  // in 0..1, or a channel could spill into its neighbour's bits.
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::lround(a + (b - a) * share)) << shift;
  }
  return out;
}

// Gives null once OnPickerClosed has cleared userData, so callbacks arriving after the close do
// nothing.
PickerPopup* FromHost(VX_HOST* host) { return host ? static_cast<PickerPopup*>(host->userData) : nullptr; }
PickerPopup* FromNode(VX_WIDGET* node) { return node ? FromHost(node->host) : nullptr; }

// The text the filter matches against. ApplyPickerFilter calls this for each item, even with an
// empty query, and so can read Cells[0] later without a test of its own. The result refers into
// `item`.
const std::u16string& KeyOf(const PickerItem& item) {
  if (item.Cells.empty()) Panic("picker item without a cell");
  return item.SearchText.empty() ? item.Cells[0] : item.SearchText;
}

// An empty text counts as blank as well. Only the space character does; a tab does not.
bool IsBlank(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' '; });
}

void PaintPickerRow(VXLISTTREE_PAINTINFO* info) {
  PickerPopup* picker = FromNode(info->hList);
  if (!picker || !info->Painter) return;
  VX_PAINT* p = info->Painter;
  const VXTHEME_COLORS theme = vxTheme_Current();
  const VXPOPUPMENU_COLORS c = vxPopupMenu_ColorsFromTheme(&theme);
  const uint32_t back = info->Selected ? c.HotBack : c.Back;
  const uint32_t fore = info->Selected ? c.HotText : c.Text;
  vxPaint_SetFillColor(p, back);
  vxPaint_FillRect(p, &info->Rect);
  vxPaint_SetTextColor(p, fore);
  const int32_t pad = vxHost_Scale(info->hList->host, kCellPad);
  for (int64_t i = 0; i < info->CellCount; ++i) {
    const VXLISTTREE_CELL& cell = info->Cells[i];
    if (cell.Text.empty()) continue;
    // A first cell holding just the check mark is drawn centred, with the glyph font's own symbol
    // when that font has it and otherwise as the plain character in the row font.
    if (i == 0 && cell.Text.size() == 1 && cell.Text[0] == kPickerCheckMark) {
      TTF_Font* rowFont = p->Font;
      std::u16string glyph = cell.Text;
      if (picker->GlyphFont && TTF_FontHasGlyph(picker->GlyphFont, kPickerCheckGlyph)) {
        glyph.assign(1, kPickerCheckGlyph);
        vxPaint_SetFont(p, picker->GlyphFont);
      }
      vxPaint_DrawText(p, glyph, &cell.Rect, VX_TEXT_CENTER);
      // The later cells of the row are drawn with the same painter and need the row font back.
      vxPaint_SetFont(p, rowFont);
      continue;
    }
    bool restEmpty = true;
    for (int64_t j = i + 1; j < info->CellCount; ++j)
      if (!IsBlank(info->Cells[j].Text)) restEmpty = false;
    VXRECT r = cell.Rect;
    r.left += pad;
    // A text followed only by blank cells may run on to the end of the row instead of being cut at
    // its column. FitPickerColumns applies the same rule when it measures.
    r.right = (restEmpty ? info->Rect.right : cell.Rect.right) - pad;
    if (r.right > r.left) vxPaint_DrawText(p, cell.Text, &r, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
  }
  const int64_t row = info->Row;
  // While ApplyPickerFilter rebuilds the list, a row is added just before its Display entry, so
  // the list can briefly be longer than the map.
  if (row >= 0 && row < static_cast<int64_t>(picker->Display.size())) {
    const PickerItem& item = picker->Items[static_cast<size_t>(picker->Display[static_cast<size_t>(row)])];
    if (item.Separator) {
      const int32_t h = vxHost_Scale(info->hList->host, 1);
      vxPaint_SetFillColor(p, MixToward(c.Back, c.Text, 0.35));
      // The line lies on the bottom edge of the item's own row, so it divides that item from the
      // next and takes up no row.
      const VXRECT line{info->Rect.left + pad, info->Rect.bottom - h, info->Rect.right - pad, info->Rect.bottom};
      vxPaint_FillRect(p, &line);
    }
  }
}

// The row argument is not needed, as CommitPicker reads the list's current selection.
void OnPickerActivate(VX_WIDGET* list, int64_t) {
  if (PickerPopup* picker = FromNode(list)) CommitPicker(picker);
}

std::u16string OnPickerTooltip(VX_WIDGET*, int64_t, int64_t) { return {}; }

bool OnPickerListMessage(VXLISTTREE_MESSAGEINFO* m) {
  PickerPopup* picker = FromNode(m->hList);
  if (!picker) return false;
  if (m->Msg == VX_EV_LBUTTONDOWN) {
    picker->PressArmed = m->Row >= 0;
    picker->PressSerial = vxHost_PressSerial();
    return false;
  }
  if (m->Msg == VX_EV_LBUTTONUP) {
    // The list reports no press on empty space: a later press disarms
    // through its serial.
    const bool armed = picker->PressArmed && picker->PressSerial == vxHost_PressSerial();
    picker->PressArmed = false;
    if (armed && m->Row >= 0) {
      // CommitPicker takes its value from the selection, so the row under the release has to be
      // selected first.
      vxListTree_SetCurSel(picker->List, m->Row);
      CommitPicker(picker);
      return true;
    }
  }
  return false;
}

void OnPickerFilterChange(VX_WIDGET* box) {
  if (PickerPopup* picker = FromNode(box)) ApplyPickerFilter(picker);
}

bool OnPickerEvent(VX_WIDGET* node, VX_EVENT* e) {
  auto* picker = static_cast<PickerPopup*>(node->state);
  if (!picker) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      const VXTHEME_COLORS theme = vxTheme_Current();
      const VXPOPUPMENU_COLORS c = vxPopupMenu_ColorsFromTheme(&theme);
      const VXRECT all{0, 0, node->width, node->height};
      vxPaint_SetFillColor(e->painter, c.Back);
      vxPaint_FillRect(e->painter, &all);
      vxPaint_SetLineColor(e->painter, c.Border);
      vxPaint_FrameRoundRect(e->painter, &all, 0, 1);
      return true;
    }
    case VX_EV_KEYUP:
      // Lets a picker opened by a held shortcut be used like a window switcher: letting go of Ctrl
      // or the GUI key picks the selected row.
      if (picker->CommitOnModifierRelease &&
          (e->key == SDLK_LCTRL || e->key == SDLK_RCTRL || e->key == SDLK_LGUI || e->key == SDLK_RGUI)) {
        CommitPicker(picker);
        return true;
      }
      return false;
    case VX_EV_DESTROY:
      node->state = nullptr;
      return false;
    default:
      return false;
  }
}

bool OnPickerKey(VX_HOST* host, VX_EVENT* e) {
  PickerPopup* picker = FromHost(host);
  if (!picker || e->kind != VX_EV_KEYDOWN) return false;
  // The two configurable chords are tested before the fixed keys, so a chord built on Tab or an
  // arrow wins over moving the selection.
  if (vxKeys_EventMatches(e, picker->CloseChord)) {
    ClosePicker(picker);
    return true;
  }
  if (picker->OnSwitch && vxKeys_EventMatches(e, picker->SwitchChord)) {
    // The popup is not closed here; that is left to the handler.
    picker->OnSwitch(picker->UserData, 0);
    return true;
  }
  switch (e->key) {
    // Tab walks through the rows and does not move the focus between the filter box and the list.
    case SDLK_TAB:
      MovePickerSelection(picker, (e->modifiers & SDL_KMOD_SHIFT) ? -1 : 1);
      return true;
    case SDLK_DOWN:
      MovePickerSelection(picker, 1);
      return true;
    case SDLK_UP:
      MovePickerSelection(picker, -1);
      return true;
    case SDLK_PAGEDOWN:
      // A page is MaxRows rows, the most the popup shows at once; MovePickerSelection stops at the
      // ends.
      MovePickerSelection(picker, picker->MaxRows);
      return true;
    case SDLK_PAGEUP:
      MovePickerSelection(picker, -picker->MaxRows);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      CommitPicker(picker);
      return true;
    case SDLK_ESCAPE:
      ClosePicker(picker);
      return true;
    default:
      return false;
  }
}

int32_t OnPickerClosed(VX_HOST* host) {
  PickerPopup* picker = FromHost(host);
  // Acts only for the popup the record currently points to, so the close of another host leaves
  // the record alone.
  if (!picker || picker->Popup != host) return 0;
  // Later events to the root, its destroy event included, then stop at the null check in
  // OnPickerEvent.
  if (picker->Root) picker->Root->state = nullptr;
  picker->Popup = nullptr;
  picker->Root = picker->FilterBox = picker->List = nullptr;
  host->userData = nullptr;
  // Set by CommitPicker around its close; OnDismiss must not follow a pick.
  if (picker->Committed) {
    picker->Committed = false;
    return 0;
  }
  // Called after the record has been cleared, so the handler finds the picker closed.
  if (picker->OnDismiss) picker->OnDismiss(picker->UserData, -1);
  return 0;
}

}  // namespace

// `initialRow` counts rows as displayed, after filtering and sorting, not positions in `items`.
// The record must outlive the popup, which keeps its address.
bool ShowPickerPopup(PickerPopup* picker, VX_HOST* owner, const std::vector<PickerItem>& items, int32_t x,
                     int32_t y, int32_t width, int32_t initialRow) {
  if (!picker) return false;
  // Ends the earlier showing as a dismissal, so its OnDismiss runs before the new items are taken
  // over. This happens even when `owner` is null and nothing new is opened.
  if (IsPickerOpen(picker)) ClosePicker(picker);
  if (!owner) return false;
  picker->Items = items;
  const auto s = [owner](int32_t units) { return vxHost_Scale(owner, units); };
  const int32_t rowHeight = s(kRowHeight);
  // At least one row, so that an empty list still has a body. With MaxRows 10 and 3 items there
  // are 3 rows; at scale 1 with a filter the height is 3 * 22 + 26 + 2 * 2 = 96. It is not changed
  // as the filter shortens the list.
  const int32_t rows = std::max(1, std::min(picker->MaxRows, static_cast<int32_t>(items.size())));
  const int32_t filter = picker->ShowFilter ? s(kFilterHeight) : 0;
  const int32_t inset = s(kInset);
  const int32_t height = rows * rowHeight + filter + 2 * inset;
  VX_HOST* popup = vxHost_CreatePopup(owner, x, y, width, height, VX_HOST_POPUP, 0);
  if (!popup) return false;
  const VXTHEME_COLORS theme = vxTheme_Current();
  const VXPOPUPMENU_COLORS colors = vxPopupMenu_ColorsFromTheme(&theme);
  picker->Popup = popup;
  picker->Committed = false;
  popup->userData = picker;
  popup->background = colors.Back;
  popup->onClose = OnPickerClosed;
  popup->onKey = OnPickerKey;

  picker->Root = vxHost_CreateWidget(popup, 0, OnPickerEvent, picker);
  vxWidget_SetBounds(picker->Root, 0, 0, width, height);
  picker->FilterBox = nullptr;
  if (picker->ShowFilter) {
    picker->FilterBox = vxTextBox_Create(picker->Root, 1, false);
    vxTextBox_SetMargins(picker->FilterBox, vxControl_Scale(picker->FilterBox, 4), vxControl_Scale(picker->FilterBox, 4));
    vxWidget_SetBounds(picker->FilterBox, inset, inset, width - 2 * inset, filter - inset);
    VXTEXTBOX_COLORS box = vxTextBox_ThemeColors(&theme);
    box.ForeColor = colors.Text;
    box.BackColor = box.OuterBackColor = colors.Back;
    box.CueColor = MixToward(theme.TextDim, colors.Back, 0.45);
    vxTextBox_SetColors(picker->FilterBox, &box);
    vxTextBox_SetCueBannerText(picker->FilterBox, picker->Placeholder);
  }
  picker->List = vxListTree_Create(picker->Root, 2);
  vxWidget_SetBounds(picker->List, inset, inset + filter, width - 2 * inset, rows * rowHeight);
  for (int32_t w : picker->Columns) vxListTree_AddColumn(picker->List, u"", s(w), 0, 0);
  // Without configured columns a single one spans the popup and shows the first cell of each item.
  if (picker->Columns.empty()) vxListTree_AddColumn(picker->List, u"", width, 0, 0);
  vxListTree_SetFillColumn(picker->List, vxListTree_GetColumnCount(picker->List) - 1);
  vxListTree_ShowHeader(picker->List, false);
  vxListTree_SetBorderWidth(picker->List, 0);
  vxListTree_SetBackColor(picker->List, colors.Back);
  vxListTree_SetPaintCallback(picker->List, PaintPickerRow);
  vxListTree_SetActivateCallback(picker->List, OnPickerActivate);
  vxListTree_SetMessageCallback(picker->List, OnPickerListMessage);
  vxListTree_SetTooltipCallback(picker->List, OnPickerTooltip);
  picker->PressArmed = false;
  if (picker->FilterBox && !picker->InitialFilter.empty()) {
    vxTextBox_SetText(picker->FilterBox, picker->InitialFilter);  // the caret goes after the text
  }
  // The change callback comes after the seed so that filling the box does not filter twice.
  if (picker->FilterBox) vxTextBox_SetChangeCallback(picker->FilterBox, OnPickerFilterChange);
  ApplyPickerFilter(picker);
  // Row 0 needs no call here because ApplyPickerFilter has just selected it; a row past the
  // filtered count is ignored.
  if (initialRow >= 1 && initialRow < GetPickerCount(picker)) vxListTree_SetCurSel(picker->List, initialRow);
  vxHost_Show(popup);
  vxHost_SetFocus(popup, picker->FilterBox ? picker->FilterBox : vxListTree_GetRowsWidget(picker->List));
  return true;
}

// Widens picker->Columns in place and returns the popup width to use, so it has to run before
// ShowPickerPopup, with the same items and owner. Columns grow and never shrink, and the result is
// never below `width`. Without a font to measure with, nothing changes.
int32_t FitPickerColumns(PickerPopup* picker, VX_HOST* owner, const std::vector<PickerItem>& items, int32_t width) {
  if (!picker || !owner || !owner->defaultFont) return width;
  TTF_Font* font = owner->defaultFont;  // the popup's, and so its list's, font
  const auto s = [owner](int32_t units) { return vxHost_Scale(owner, units); };
  const int32_t pad = s(kCellPad);
  std::vector<int32_t>& columns = picker->Columns;
  const size_t fixed = columns.empty() ? 0 : columns.size() - 1;  // the last column fills the row
  // A cell is drawn inside its column unless only empty cells follow it:
  // then it reaches the row's end, as PaintPickerRow draws it.
  const auto reachesEnd = [](const PickerItem& item, size_t i) {
    return std::all_of(item.Cells.begin() + static_cast<std::ptrdiff_t>(i) + 1, item.Cells.end(), IsBlank);
  };
  const auto need = [&](const std::u16string& text) { return vxFont_UTextWidth(font, text) + 2 * pad; };
  const auto isMark = [](const PickerItem& item, size_t i) {
    return i == 0 && item.Cells[0].size() == 1 && item.Cells[0][0] == kPickerCheckMark;
  };
  const size_t shown = std::max<size_t>(columns.size(), 1);  // cells past the columns are not drawn
  for (const PickerItem& item : items)
    for (size_t i = 0; i < item.Cells.size() && i < fixed; ++i) {
      // These cells put no demand on their column: blank and check mark cells need no text width,
      // and one that reaches the row's end is counted in the second pass.
      if (IsBlank(item.Cells[i]) || isMark(item, i) || reachesEnd(item, i)) continue;
      const int32_t px = need(item.Cells[i]);
      int32_t& units = columns[i];
      if (s(units) >= px) continue;
      // Turns pixels back into design units: 100 px at scale 1.5 gives 66.67, rounded up to 67.
      // The loop after it makes up for rounding in the scaling, and the lower bound of 0.01 avoids
      // dividing by zero.
      units = std::max(units, static_cast<int32_t>(std::ceil(px / std::max(owner->scale, 0.01f))));
      while (s(units) < px) ++units;
    }
  int32_t row = 0;  // the row width the cells reaching the end ask for
  for (const PickerItem& item : items) {
    // Pixel position where the current cell starts. This needs the final column widths, which is
    // why it is a second pass. At scale 1, a text needing 300 after a first column of 20 asks for
    // a row of 320, so the popup must be at least 324 wide with both insets.
    int32_t left = 0;
    for (size_t i = 0; i < item.Cells.size() && i < shown; ++i) {
      if (!IsBlank(item.Cells[i]) && !isMark(item, i) && (i >= fixed || reachesEnd(item, i)))
        row = std::max(row, left + need(item.Cells[i]));
      if (i < fixed) left += s(columns[i]);
    }
  }
  return std::max(width, row + 2 * s(kInset));
}

// The pointers are cleared by OnPickerClosed, which treats this as a dismissal unless CommitPicker
// is doing the closing.
void ClosePicker(PickerPopup* picker) {
  if (picker && picker->Popup) vxHost_Close(picker->Popup);
}

bool IsPickerOpen(PickerPopup* picker) { return picker && picker->Popup && vxHost_IsOpen(picker->Popup); }

// The number of rows left by the filter, and 0 once closed, although Display still holds the last
// rows.
int32_t GetPickerCount(PickerPopup* picker) {
  return picker && picker->List ? static_cast<int32_t>(picker->Display.size()) : 0;
}

// Gives -1 when nothing is selected. CommitPicker takes any negative value as no pick, so items
// meant to be picked need a Value of 0 or more.
int32_t GetPickerSelectedValue(PickerPopup* picker) {
  if (!picker || !picker->List || picker->Display.empty()) return -1;
  const int64_t row = vxListTree_GetCurSel(picker->List);
  if (row < 0 || row >= static_cast<int64_t>(picker->Display.size())) return -1;
  return picker->Items[static_cast<size_t>(picker->Display[static_cast<size_t>(row)])].Value;
}

std::u16string GetPickerFilterText(PickerPopup* picker) {
  return picker && picker->FilterBox ? vxTextBox_GetText(picker->FilterBox) : std::u16string();
}

void MovePickerSelection(PickerPopup* picker, int32_t step) {
  if (!picker || !picker->List || picker->Display.empty()) return;
  const int64_t count = static_cast<int64_t>(picker->Display.size());
  // Stops at the ends without wrapping: with 5 rows, a step of 10 from row 3 gives row 4. With no
  // selection (-1) a step of 1 gives row 0.
  const int64_t row = std::clamp<int64_t>(vxListTree_GetCurSel(picker->List) + step, 0, count - 1);
  vxListTree_SetCurSel(picker->List, row);
  // Called even if the row stayed the same at an end of the list. The row that ApplyPickerFilter
  // selects is not reported this way.
  if (picker->OnSelChange) picker->OnSelChange(picker->UserData, GetPickerSelectedValue(picker), picker);
}

void CommitPicker(PickerPopup* picker) {
  if (!picker) return;
  // Read before closing, because the close clears the list pointer.
  const int32_t value = GetPickerSelectedValue(picker);
  picker->Committed = true;
  if (picker->Popup) vxHost_Close(picker->Popup);
  // OnPickerClosed resets the flag itself, but it does not run when there was no popup to close.
  picker->Committed = false;
  // Comes last, with the popup already closed, so the handler may show the picker again. If no row
  // was selected, the popup closes with neither OnCommit nor OnDismiss.
  if (value >= 0 && picker->OnCommit) picker->OnCommit(picker->UserData, value);
}

void ApplyPickerFilter(PickerPopup* picker) {
  if (!picker || !picker->List) return;
  // Empty when there is no filter box, so every item is then shown in the caller's order.
  const std::u16string query = GetPickerFilterText(picker);
  struct Ranked {
    int32_t index;
    double score;
  };
  std::vector<Ranked> shown;
  for (size_t i = 0; i < picker->Items.size(); ++i) {
    const std::u16string& key = KeyOf(picker->Items[i]);
    if (query.empty()) {
      shown.push_back({static_cast<int32_t>(i), 0});
    } else if (vxFuzzy_Matches(query, key)) {
      shown.push_back({static_cast<int32_t>(i), vxFuzzy_Score(query, key)});
    }
  }
  // Highest score first; equal scores keep the caller's order.
  std::stable_sort(shown.begin(), shown.end(), [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
  vxListTree_BeginUpdate(picker->List);
  vxListTree_Clear(picker->List);
  // Display is rebuilt together with the rows, one entry for each, in the same order. If items 0
  // and 2 match with scores 5 and 9, Display becomes {2, 0} and list row 0 stands for item 2.
  picker->Display.clear();
  for (const Ranked& r : shown) {
    const PickerItem& item = picker->Items[static_cast<size_t>(r.index)];
    const int64_t row = vxListTree_AddString(picker->List, item.Cells[0], static_cast<uint64_t>(r.index), 0);
    for (size_t c = 1; c < item.Cells.size(); ++c) vxListTree_SetCellText(picker->List, row, static_cast<int64_t>(c), item.Cells[c]);
    picker->Display.push_back(r.index);
  }
  vxListTree_EndUpdate(picker->List);
  // Selects the best match, so Enter right after typing picks it.
  if (!picker->Display.empty()) vxListTree_SetCurSel(picker->List, 0);
}

}  // namespace vx
