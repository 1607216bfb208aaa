#include "vxControls/vxCheckListPopup/vxCheckListPopup.h"

#include <SDL3/SDL_keycode.h>
#include <SDL3/SDL_video.h>

#include <algorithm>

#include "base/text.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxFilter/vxFilter.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

CheckListPopup* FromRoot(VX_WIDGET* root) { return vxWidget_StateOf<CheckListPopup>(root, CheckListPopup_Handler); }
// The list's and the buttons' hooks reach the popup through the root.
CheckListPopup* FromChild(VX_WIDGET* child) { return FromRoot(child ? child->parent : nullptr); }

bool SelectAllDue(const CheckListPopup* p) { return p->CheckMode && p->ShowSelectAll && p->VisibleCount > 0; }
int32_t FirstItemRow(const CheckListPopup* p) { return SelectAllDue(p) ? 1 : 0; }

const CheckListPopupItem& ItemAt(const CheckListPopup* p, int32_t item) { return p->Items[size_t(item)]; }

int32_t CheckedCount(const CheckListPopup* p) {
  int32_t n = 0;
  for (int32_t i = 0; i < p->ItemCount; ++i) n += ItemAt(p, i).Checked ? 1 : 0;
  return n;
}

int32_t UncheckedEnabledVisible(const CheckListPopup* p) {
  int32_t n = 0;
  for (int32_t i = 0; i < p->VisibleCount; ++i) {
    const CheckListPopupItem& it = ItemAt(p, p->Visible[size_t(i)]);
    n += it.Enabled && !it.Checked ? 1 : 0;
  }
  return n;
}

// 0 none, 1 all, 2 some of the enabled visible items checked.
int32_t SelectAllState(const CheckListPopup* p) {
  int32_t on = 0, count = 0;
  for (int32_t i = 0; i < p->VisibleCount; ++i) {
    const CheckListPopupItem& it = ItemAt(p, p->Visible[size_t(i)]);
    if (!it.Enabled) continue;
    ++count;
    on += it.Checked ? 1 : 0;
  }
  return on == 0 ? 0 : on == count ? 1 : 2;
}

void UpdateSelectAllRow(CheckListPopup* p) {
  if (SelectAllDue(p)) vxListTree_SetItemCheckState(p->List, 0, SelectAllState(p), false);
  vxWidget_Invalidate(p->Root);
}

void CheckListPopup_Fill(CheckListPopup* p) {
  CheckListPopup_ApplyFilter(p);
  vxListTree_BeginUpdate(p->List);
  vxListTree_Clear(p->List);
  const bool selectAll = SelectAllDue(p);
  vxListTree_SetCheckCascade(p->List, selectAll);
  const int64_t parent = selectAll ? vxListTree_AddString(p->List, p->SelectAllText, 0, 0) : -1;
  for (int32_t i = 0; i < p->VisibleCount; ++i) {
    const CheckListPopupItem& it = ItemAt(p, p->Visible[size_t(i)]);
    const int64_t row = selectAll ? vxListTree_InsertChild(p->List, parent, it.Text, 0, 0)
                                  : vxListTree_AddString(p->List, it.Text, 0, 0);
    if (p->CheckMode) vxListTree_SetItemCheckState(p->List, row, it.Checked ? 1 : 0, false);
    if (!it.Enabled) vxListTree_EnableItem(p->List, row, false);
  }
  if (selectAll) vxListTree_SetItemCheckState(p->List, 0, SelectAllState(p), false);
  vxListTree_EndUpdate(p->List);
  for (int32_t i = 0; i < p->VisibleCount; ++i)
    if (ItemAt(p, p->Visible[size_t(i)]).Enabled) {
      vxListTree_SetCurSel(p->List, i + FirstItemRow(p));
      break;
    }
  vxWidget_Invalidate(p->Root);
}

bool Close(CheckListPopup* p, bool accepted) {
  if (!p->Host) return false;
  p->Accepted = accepted;
  vxHost_Close(p->Host);
  return true;
}

int32_t CheckListPopup_OnHostClosed(VX_HOST* host) {
  auto* p = static_cast<CheckListPopup*>(host->userData);
  if (!p || p->Host != host) return 0;
  host->userData = nullptr;
  if (p->Root) p->Root->state = nullptr;  // later events to it do nothing
  p->Host = nullptr;
  p->Root = p->List = p->OkButton = p->CancelButton = nullptr;
  const bool accepted = p->Accepted;
  p->Accepted = false;
  if (p->OnClosed) p->OnClosed(p->Owner, accepted);
  return 0;
}

bool CheckListPopup_OnItemCheck(VX_WIDGET* list, int64_t row, int32_t, int32_t& newState) {
  CheckListPopup* p = FromChild(list);
  if (!p) return false;
  const int32_t item = CheckListPopup_RowToItem(p, int32_t(row));
  const bool checking = newState == 1;
  if (checking && p->MaxChecked > 0) {
    const int32_t adding = item < 0 ? UncheckedEnabledVisible(p) : 1;
    if (CheckedCount(p) + adding > p->MaxChecked) return false;
  }
  return !p->OnItemCheck || p->OnItemCheck(p->Owner, item, checking);
}

void CheckListPopup_OnCheckChanged(VX_WIDGET* list, int64_t, int32_t) {
  CheckListPopup* p = FromChild(list);
  if (!p) return;
  const int32_t first = FirstItemRow(p);
  for (int32_t i = 0; i < p->VisibleCount; ++i) {
    CheckListPopupItem& it = p->Items[size_t(p->Visible[size_t(i)])];
    if (it.Enabled)
      it.Checked = vxListTree_GetItemCheckState(p->List, i + first) == 1;
    else  // a cascade from the select-all row does not reach disabled items
      vxListTree_SetItemCheckState(p->List, i + first, it.Checked ? 1 : 0, false);
  }
  UpdateSelectAllRow(p);
  if (p->OnCheckedChanged) p->OnCheckedChanged(p->Owner);
}

bool CheckListPopup_OnListMessage(VXLISTTREE_MESSAGEINFO* m) {
  CheckListPopup* p = FromChild(m ? m->hList : nullptr);
  if (!p || m->Msg != VX_EV_LBUTTONDOWN) return false;
  vxHost_SetFocus(p->Host, p->Root);
  if (!p->CheckMode && p->OnActivate) {
    const int32_t item = CheckListPopup_RowToItem(p, int32_t(m->Row));
    if (item >= 0) p->OnActivate(p->Owner, item);
  }
  return false;
}

void CheckListPopup_PaintRow(VXLISTTREE_PAINTINFO* info) {
  CheckListPopup* p = FromChild(info->hList);
  // The current row shows its marker while the keyboard stays on the root.
  info->Focused = 1;
  if (p && p->MaxChecked > 0 && info->CheckState != 1 && CheckedCount(p) >= p->MaxChecked) info->Enabled = 0;
  vxListTree_PaintRowDefault(info);
}

void CheckListPopup_OnButton(VX_WIDGET* button, int32_t) {
  CheckListPopup* p = FromChild(button);
  if (p) Close(p, button == p->OkButton);
}

void SelectAllOrNone(CheckListPopup* p) {
  if (p->VisibleCount == 0) return;
  const bool on = UncheckedEnabledVisible(p) > 0;
  if (on && p->MaxChecked > 0 && CheckedCount(p) + UncheckedEnabledVisible(p) > p->MaxChecked) return;
  if (p->OnItemCheck && !p->OnItemCheck(p->Owner, -1, on)) return;
  const int32_t first = FirstItemRow(p);
  for (int32_t i = 0; i < p->VisibleCount; ++i) {
    CheckListPopupItem& it = p->Items[size_t(p->Visible[size_t(i)])];
    if (!it.Enabled) continue;
    it.Checked = on;
    vxListTree_SetItemCheckState(p->List, i + first, on ? 1 : 0, false);
  }
  UpdateSelectAllRow(p);
  if (p->OnCheckedChanged) p->OnCheckedChanged(p->Owner);
}

void SetFilter(CheckListPopup* p, std::u16string text) {
  if (text == p->FilterText) return;
  p->FilterText = std::move(text);
  CheckListPopup_Fill(p);
}

int32_t CurrentItem(const CheckListPopup* p) {
  return CheckListPopup_RowToItem(p, int32_t(vxListTree_GetCurSel(p->List)));
}

// Keys the popup does not use: a window shortcut closes it first; the owner
// then sees the key.
bool UnusedKey(CheckListPopup* p, VX_EVENT* e) {
  const bool chord = (e->modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) != 0;
  VX_HOST* anchorHost = p->Anchor ? p->Anchor->host : nullptr;
  if (chord && anchorHost && anchorHost->onKey && anchorHost->onKey(anchorHost, e)) Close(p, true);
  return p->OnKey ? p->OnKey(p->Owner, e) : true;
}

bool Key(CheckListPopup* p, VX_EVENT* e) {
  const int32_t mods = e->modifiers;
  const bool ctrl = (mods & SDL_KMOD_CTRL) != 0, alt = (mods & SDL_KMOD_ALT) != 0, gui = (mods & SDL_KMOD_GUI) != 0,
             shift = (mods & SDL_KMOD_SHIFT) != 0;
  const auto forward = [&] {
    if (alt || gui) return false;
    vxWidget_Send(vxListTree_GetRowsWidget(p->List), e);
    return true;
  };
  switch (e->key) {
    case SDLK_F4:
      Close(p, true);
      return true;
    case SDLK_UP:
      if (alt && !ctrl && !gui) {
        Close(p, true);
        return true;
      }
      if (forward()) return true;
      break;
    case SDLK_DOWN:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
      if (forward()) return true;
      break;
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_SPACE:
      if (p->CheckMode && forward()) return true;
      break;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      if (p->CheckMode && !p->ShowFilter && forward()) return true;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (!p->CheckMode && p->OnActivate && CurrentItem(p) >= 0) {
        p->OnActivate(p->Owner, CurrentItem(p));
        return true;
      }
      Close(p, true);
      return true;
    case SDLK_TAB:
      if (!ctrl && !alt && !gui) {
        if (!p->CheckMode && p->OnActivate && CurrentItem(p) >= 0) p->OnActivate(p->Owner, CurrentItem(p));
        VX_HOST* anchorHost = p->Anchor ? p->Anchor->host : nullptr;
        Close(p, true);
        if (anchorHost) vxHost_FocusNext(anchorHost, shift);
        return true;
      }
      break;
    case SDLK_ESCAPE:
      if (p->ShowFilter && !p->FilterText.empty())
        SetFilter(p, std::u16string());
      else
        Close(p, false);
      return true;
    case SDLK_BACKSPACE:
      if (p->ShowFilter && (mods & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI | SDL_KMOD_SHIFT)) == 0) {
        std::u16string t = p->FilterText;
        if (!t.empty()) {
          const bool pair = t.size() >= 2 && t.back() >= 0xDC00 && t.back() <= 0xDFFF &&
                            t[t.size() - 2] >= 0xD800 && t[t.size() - 2] <= 0xDBFF;
          t.resize(t.size() - (pair ? 2 : 1));
        }
        SetFilter(p, std::move(t));
        return true;
      }
      break;
    case SDLK_A:
      if (p->CheckMode && ctrl && !shift && !alt) {
        SelectAllOrNone(p);
        return true;
      }
      break;
    default:
      break;
  }
  return UnusedKey(p, e);
}

void PaintRoot(CheckListPopup* p, VX_PAINT* painter) {
  const VX_WIDGET* root = p->Root;
  const VXTHEME_COLORS t = vxWidget_ControlTheme(p->Anchor);
  const int32_t w = root->width, h = root->height;
  const VXRECT all{0, 0, w, h};
  vxPaint_SetFillColor(painter, t.Window);
  vxPaint_FillRect(painter, &all);
  if (p->FilterBarPx > 0) {
    const int32_t pad = vxControl_Scale(p->Anchor, 8);
    const VXRECT text{p->BorderPx + pad, p->BorderPx, w - pad - p->BorderPx, p->BorderPx + p->FilterBarPx};
    TTF_Font* font = p->Font ? p->Font : p->Host->defaultFont;
    vxPaint_SetFont(painter, font);
    if (!p->FilterText.empty()) {
      vxPaint_SetColors(painter, t.Text, t.Window);
      vxPaint_DrawText(painter, p->FilterText, &text, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
      const int32_t x = text.left + vxFont_UTextWidth(font, p->FilterText) + 1;
      const int32_t inset = vxControl_Scale(p->Anchor, 4);
      if (x >= text.left && x < text.right) {
        const VXRECT caret{x, text.top + inset, x + vxControl_Scale(p->Anchor, 1), text.bottom - inset};
        vxPaint_SetFillColor(painter, t.Text);
        vxPaint_FillRect(painter, &caret);
      }
    } else {
      vxPaint_SetTextColor(painter, t.TextDim);
      vxPaint_DrawText(painter, p->FilterCueText, &text, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
    }
    const VXRECT line{p->BorderPx, p->BorderPx + p->FilterBarPx - 1, w - p->BorderPx, p->BorderPx + p->FilterBarPx};
    vxPaint_SetFillColor(painter, t.Divider);
    vxPaint_FillRect(painter, &line);
  }
  vxPaint_SetLineColor(painter, t.Border);
  vxPaint_FrameRoundRect(painter, &all, 0, p->BorderPx);
}

}  // namespace

int32_t CheckListPopup_RowToItem(const CheckListPopup* p, int32_t row) {
  if (!p) return -1;
  const int32_t pos = row - FirstItemRow(p);
  return pos >= 0 && pos < p->VisibleCount ? p->Visible[size_t(pos)] : -1;
}

void CheckListPopup_ApplyFilter(CheckListPopup* p) {
  p->Visible.clear();
  p->VisibleCount = 0;
  if (p->ItemCount <= 0) return;
  const bool filtering = p->ShowFilter && !p->FilterText.empty();
  VXFILTER matcher;
  if (filtering) vxFilter_Init(&matcher, int32_t(p->FilterMode), p->FilterText, false);
  for (int32_t i = 0; i < p->ItemCount && i < int32_t(p->Items.size()); ++i) {
    const std::u16string& text = ItemAt(p, i).Text;
    if (filtering && !vxFilter_Matches(matcher, text, vxFilter_FoldFor(matcher, text))) continue;
    p->Visible.push_back(i);
  }
  p->VisibleCount = int32_t(p->Visible.size());
}

void CheckListPopup_Init(CheckListPopup* popup) {
  if (!popup) return;
  *popup = CheckListPopup{};
  popup->CheckMode = true;
  popup->SelectAllText = u"(Select all)";
  popup->OkText = u"OK";
  popup->CancelText = u"Cancel";
  popup->FilterCueText = u"Type to filter";
}

bool CheckListPopup_Open(CheckListPopup* p, VX_WIDGET* anchor) {
  if (!p || !anchor || !anchor->host || p->Host || p->ItemCount <= 0) return false;
  p->ItemCount = std::min(p->ItemCount, int32_t(p->Items.size()));
  if (p->ItemCount <= 0) return false;
  VX_HOST* owner = anchor->host;
  p->Anchor = anchor;
  p->BorderPx = vxHost_Scale(owner, 1);
  const int32_t rowPx = vxHost_Scale(owner, p->RowHeight);
  p->FilterBarPx = p->ShowFilter ? rowPx : 0;
  p->ButtonBarPx = p->ShowButtons && p->CheckMode ? vxHost_Scale(owner, 40) : 0;
  CheckListPopup_ApplyFilter(p);
  int32_t rows = SelectAllDue(p) ? p->VisibleCount + 1 : p->VisibleCount;
  if (p->MaxRows > 0) rows = std::min(rows, p->MaxRows);
  rows = std::max(rows, 1);
  TTF_Font* font = p->Font ? p->Font : owner->defaultFont;
  int32_t widest = vxFont_UTextWidth(font, p->SelectAllText);
  for (int32_t i = 0; i < p->ItemCount; ++i) widest = std::max(widest, vxFont_UTextWidth(font, ItemAt(p, i).Text));
  int32_t width = std::max(widest + vxHost_Scale(owner, 52) + 2 * p->BorderPx, anchor->width);
  if (p->ButtonBarPx > 0) width = std::max(width, vxHost_Scale(owner, 2 * 76 + 24));
  const int32_t height = p->ButtonBarPx + rows * rowPx + p->FilterBarPx + 2 * p->BorderPx;
  VXRECT anchorRect;
  vxWidget_WindowRect(anchor, &anchorRect);
  int32_t x = 0, y = 0;
  vxHost_PlacePopup(owner, &anchorRect, width, height, false, &x, &y);
  VX_HOST* host = vxHost_CreatePopup(owner, x, y, width, height, VX_HOST_POPUP, SDL_WINDOW_NOT_FOCUSABLE);
  if (!host) return false;
  host->defaultFont = font;
  host->background = vxWidget_ControlTheme(anchor).Window;
  host->userData = p;
  host->onClose = CheckListPopup_OnHostClosed;
  host->clickPassesThrough = p->ClickThrough ? 1 : 0;
  p->Host = host;
  p->Accepted = false;
  p->Root = vxHost_CreateWidget(host, anchor->id, CheckListPopup_Handler, p);
  if (!p->Root) {
    CheckListPopup_Detach(p);
    return false;
  }
  p->Root->tabStop = 1;
  vxWidget_SetBounds(p->Root, 0, 0, width, height);
  p->List = vxListTree_Create(p->Root, anchor->id);
  vxListTree_SetFont(p->List, font);
  vxListTree_SetRowHeight(p->List, p->RowHeight);
  vxListTree_SetTreeIndent(p->List, false);
  vxListTree_ShowTwisty(p->List, false);
  vxListTree_SetCheckBoxes(p->List, p->CheckMode);
  vxListTree_SetCheckOnClick(p->List, p->CheckMode);
  vxListTree_SetPaintCallback(p->List, CheckListPopup_PaintRow);
  vxListTree_SetItemCheckCallback(p->List, CheckListPopup_OnItemCheck);
  vxListTree_SetItemCheckedCallback(p->List, CheckListPopup_OnCheckChanged);
  vxListTree_SetMessageCallback(p->List, CheckListPopup_OnListMessage);
  vxWidget_SetBounds(p->List, p->BorderPx, p->BorderPx + p->FilterBarPx, width - 2 * p->BorderPx, rows * rowPx);
  if (p->ButtonBarPx > 0) {
    const int32_t bw = vxHost_Scale(owner, 76), bh = vxHost_Scale(owner, 26), gap = vxHost_Scale(owner, 8);
    const int32_t by = height - p->BorderPx - p->ButtonBarPx + (p->ButtonBarPx - bh) / 2;
    p->CancelButton = vxButton_Create(p->Root, anchor->id + 2);
    p->OkButton = vxButton_Create(p->Root, anchor->id + 1);
    vxWidget_SetBounds(p->CancelButton, width - (bw + gap) - p->BorderPx, by, bw, bh);
    vxWidget_SetBounds(p->OkButton, width - 2 * (bw + gap) - p->BorderPx, by, bw, bh);
    for (VX_WIDGET* b : {p->OkButton, p->CancelButton}) {
      vxButton_SetText(b, b == p->OkButton ? p->OkText : p->CancelText);
      vxButton_SetFont(b, font);
      vxWidget_SetVisible(b, true);
      b->tabStop = 0;
      vxButton_SetClickCallback(b, CheckListPopup_OnButton);
    }
  }
  CheckListPopup_Fill(p);
  vxHost_Show(host);
  vxHost_SetFocus(host, p->Root);
  return true;
}

bool CheckListPopup_Close(CheckListPopup* p, bool accepted) { return p && Close(p, accepted); }

void CheckListPopup_Detach(CheckListPopup* p) {
  if (!p || !p->Host) return;
  VX_HOST* host = p->Host;
  host->userData = nullptr;
  host->onClose = nullptr;
  if (p->Root) p->Root->state = nullptr;
  p->Host = nullptr;
  p->Root = p->List = p->OkButton = p->CancelButton = nullptr;
  p->Accepted = false;
  vxHost_Close(host);
}

bool CheckListPopup_IsOpen(const CheckListPopup* p) { return p && p->Host; }

void CheckListPopup_Refresh(CheckListPopup* p) {
  if (p && p->Host) {
    p->ItemCount = std::min(p->ItemCount, int32_t(p->Items.size()));
    CheckListPopup_Fill(p);
  }
}

bool CheckListPopup_Handler(VX_WIDGET* node, VX_EVENT* e) {
  CheckListPopup* p = FromRoot(node);
  if (!p || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintRoot(p, e->painter);
      return true;
    case VX_EV_KEYDOWN:
      return Key(p, e);
    case VX_EV_TEXT: {
      const std::u16string text = vx::U16(e->text ? e->text : "");
      if (!p->ShowFilter) return p->OnKey ? p->OnKey(p->Owner, e) : true;
      if (text != u" " && !text.empty()) SetFilter(p, p->FilterText + text);
      return true;
    }
    case VX_EV_TEXTEDITING:
      if (!p->ShowFilter) return p->OnKey ? p->OnKey(p->Owner, e) : true;
      return false;
    default:
      return false;
  }
}
