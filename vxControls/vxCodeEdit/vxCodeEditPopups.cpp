// The component's own popups as toolkit popup windows: the autocompletion
// list, the call tip and the standard context menu. One of each exists at a
// time; the list and the menu find their control through the active editor.

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Scintilla.h"
#include "base/text.h"
#include "vxControls/vxCodeEdit/vxCodeEditInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace {

// State of the one completion list. OnListClosed puts the whole record back to its defaults, so a
// null popup means no list is open.
struct ListPopup {
  SciVxList list = nullptr;
  VXCODEEDIT_STATE* owner = nullptr;
  VX_HOST* popup = nullptr;
  VX_WIDGET* root = nullptr;
  // Index of the first row drawn. ScrollSelectionIntoView and the wheel move it, and a click adds
  // it to the row under the pointer.
  int32_t top = 0;
  TTF_Font* font = nullptr;  // the owner's code font at its pixel size; owned
  bool closing = false;
};

// State of the one call tip. Unlike the list, its popup may stay alive but hidden between tips,
// and its target keeps the painted texture until the popup closes or the size or renderer changes.
struct TipPopup {
  VXCODEEDIT_STATE* owner = nullptr;
  VX_HOST* popup = nullptr;
  VX_WIDGET* root = nullptr;
  VXCE_TARGET target;
  // The texture is out of date. PaintTip asks the editor to paint again only when this is set, and
  // otherwise just blits.
  bool dirty = true;
  bool closing = false;
};

// The menu outlives a single showing. It is refilled each time and rebuilt only when the owner's
// host differs from the one it was created for.
struct MenuState {
  VX_MENU* menu = nullptr;
  VX_HOST* host = nullptr;
  VXCODEEDIT_STATE* owner = nullptr;
};

ListPopup g_list;
TipPopup g_tip;
MenuState g_menu;

bool IsWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

// Where a popup of w x h goes for the editor's rectangle (x, w): below the
// caret line, or above it when there is no room.
bool PlaceNearCaret(VXCODEEDIT_STATE* s, int x, int w, int h, int32_t* px, int32_t* py) {
  VX_WIDGET* node = s->node;
  if (!node || !node->host) return false;
  int cx = 0, cy = 0, lineHeight = 0;
  SciVx_CaretRect(s->editor, &cx, &cy, &lineHeight);
  VXRECT at;
  vxWidget_WindowRect(node, &at);
  // The list's y is not used: the anchor's height is the caret's line, while its left edge and
  // width are the editor's list rectangle moved into window coordinates.
  const VXRECT anchor{at.left + x, at.top + cy, at.left + x + w, at.top + cy + lineHeight};
  vxHost_PlacePopup(node->host, &anchor, w, h, false, px, py);
  return true;
}

// Where a tip of w x h goes for the editor's rectangle (x, y, w): the
// editor put it under the line of the position it was shown for (over it
// when the editor had no room below), which for a value tip is the word
// under the pointer rather than the caret's line. Anchored on the line
// just above that rectangle, so a tip that would pass the screen's bottom
// still turns to above it.
bool PlaceTip(VXCODEEDIT_STATE* s, int x, int y, int w, int h, int32_t* px, int32_t* py) {
  VX_WIDGET* node = s->node;
  if (!node || !node->host) return false;
  int lineHeight = 0;
  SciVx_CaretRect(s->editor, nullptr, nullptr, &lineHeight);
  VXRECT at;
  vxWidget_WindowRect(node, &at);
  // With y = 100 and a line height of 18 the anchor runs from 81 to 100 in node pixels, which is
  // the text line the tip belongs to.
  const VXRECT anchor{at.left + x, at.top + y - lineHeight - 1, at.left + x + w, at.top + y};
  vxHost_PlacePopup(node->host, &anchor, w, h, false, px, py);
  return true;
}

// ---- Completion list ----------------------------------------------------------------

int32_t RowsPerPage() {
  const int rowHeight = SciVx_LbRowHeight(g_list.list);
  // At least 1 is returned, also before the root exists or has a height. Partly visible rows do
  // not count: 190 pixels with rows of 20 give 9.
  if (!g_list.root || rowHeight <= 0 || g_list.root->height <= 0) return 1;
  return std::max(1, g_list.root->height / rowHeight);
}

// Moves top by the least that shows the selection. With 9 rows per page and top 0, selecting row
// 12 gives top 4, so rows 4 to 12 show. A selection of -1 changes nothing.
void ScrollSelectionIntoView() {
  const int32_t page = RowsPerPage();
  const int sel = SciVx_LbSelection(g_list.list);
  if (sel >= 0 && sel < g_list.top) g_list.top = sel;
  if (sel >= g_list.top + page) g_list.top = sel - page + 1;
}

// For closes that come from the editor or the control. The flag is up only during vxHost_Close, so
// OnListClosed can tell them from a close that began at the window and does not send a cancel.
void CloseList() {
  if (!g_list.popup) return;
  g_list.closing = true;
  vxHost_Close(g_list.popup);
  g_list.closing = false;
}

int32_t OnListClosed(VX_HOST* host) {
  if (host != g_list.popup) return 0;
  VXCODEEDIT_STATE* owner = g_list.owner;
  const bool guarded = g_list.closing;
  if (g_list.font) TTF_CloseFont(g_list.font);
  // The reset comes before the cancel message: if the editor answers by hiding its list, ListHide
  // finds no popup and does nothing. Owner and flag were copied above because this clears them.
  g_list = ListPopup();
  if (!guarded && owner && owner->editor && SciVx_Send(owner->editor, SCI_AUTOCACTIVE, 0, 0))
    SciVx_Send(owner->editor, SCI_AUTOCCANCEL, 0, 0);
  return 0;
}

void Fill(VX_PAINT* p, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) {
  const VXRECT rect{l, t, r, b};
  vxPaint_SetFillColor(p, colour);
  vxPaint_FillRect(p, &rect);
}

void PaintList(VX_WIDGET* node, VX_PAINT* p) {
  const VXTHEME_COLORS themeColors = vxTheme_Current();
  const VXTHEME_COLORS* theme = &themeColors;
  const int32_t w = node->width, h = node->height;
  Fill(p, 0, 0, w, h, theme->Popup);
  const int rowHeight = SciVx_LbRowHeight(g_list.list);
  if (rowHeight > 0) {
    const int count = SciVx_LbCount(g_list.list), sel = SciVx_LbSelection(g_list.list);
    const int32_t inset = vxHost_Scale(node->host, 4);
    vxPaint_SetFont(p, g_list.font ? g_list.font : node->host->defaultFont);
    // Starts at the scrolled row and stops at the end of the list or the bottom edge, so the last
    // row drawn may be cut off.
    for (int row = g_list.top, y = 0; row < count && y < h; ++row, y += rowHeight) {
      const bool selected = row == sel;
      if (selected) Fill(p, 0, y, w, y + rowHeight, theme->Selected);
      vxPaint_SetTextColor(p, selected ? theme->SelectedText : theme->PopupText);
      const VXRECT r{inset, y, w - inset, y + rowHeight};
      vxPaint_DrawText(p, vx::Utf16FromUtf8(SciVx_LbText(g_list.list, row)), &r, VX_TEXT_LEFT | VX_TEXT_VCENTER);
    }
  }
  // The border is drawn last, or the selection bar, which spans the full width, would cover its
  // sides.
  vxPaint_SetLineColor(p, theme->Border);
  vxPaint_Line(p, 1, 0, 0, w - 1, 0);
  vxPaint_Line(p, 1, 0, h - 1, w - 1, h - 1);
  vxPaint_Line(p, 1, 0, 0, 0, h - 1);
  vxPaint_Line(p, 1, w - 1, 0, w - 1, h - 1);
}

bool ListHandler(VX_WIDGET* node, VX_EVENT* e) {
  if (!g_list.list || node != g_list.root) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      PaintList(node, e->painter);
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int rowHeight = SciVx_LbRowHeight(g_list.list);
      if (rowHeight > 0) {
        // With rows of 20, top 5 and a click at y = 47 the row is 5 + 47 / 20 = 7. A click below
        // the last entry selects nothing but is still taken.
        const int row = g_list.top + static_cast<int>(std::lround(e->y)) / rowHeight;
        if (row >= 0 && row < SciVx_LbCount(g_list.list)) {
          // The handle is copied because the calls below may come back through the list host and
          // reset g_list.
          SciVxList list = g_list.list;
          SciVx_LbSetSelection(list, row);
          vxWidget_Invalidate(node);
          if (e->clicks >= 2) SciVx_LbActivate(list, row);
        }
      }
      return true;
    }
    case VX_EV_WHEEL: {
      int32_t top = g_list.top - 3 * static_cast<int32_t>(std::lround(e->wheelY));
      // One notch moves three rows. The upper limit is applied before the lower one: 5 entries on
      // a page of 9 give -4, which the next line lifts to 0.
      top = std::min(top, SciVx_LbCount(g_list.list) - RowsPerPage());
      g_list.top = std::max(top, 0);
      vxWidget_Invalidate(node);
      return true;
    }
    // The popup's root has the toolkit focus while the list is open, so typing arrives here and is
    // handed to the editor's node, which keeps the text and the list in step.
    case VX_EV_KEYDOWN: case VX_EV_KEYUP: case VX_EV_TEXT: case VX_EV_TEXTEDITING:
      return g_list.owner && g_list.owner->node ? vxWidget_Send(g_list.owner->node, e) : false;
    default:
      return false;
  }
}

void ListShow(void*, SciVxList list, int x, int, int w, int h) {
  VXCODEEDIT_STATE* owner = vxCodeEdit_ActiveEditor();
  if (w <= 0 || h <= 0 || !owner || !owner->editor) return;
  // The old list must go before the fields below are filled, since closing it resets g_list. If
  // placing or creating the popup then fails, no list is open.
  CloseList();
  int32_t px = 0, py = 0;
  if (!PlaceNearCaret(owner, x, w, h, &px, &py)) return;
  VX_HOST* popup = vxHost_CreatePopup(owner->node->host, px, py, w, h, VX_HOST_POPUP, SDL_WINDOW_NOT_FOCUSABLE);
  if (!popup) return;
  popup->clickPassesThrough = 1;
  popup->onClose = &OnListClosed;
  g_list.list = list;
  g_list.owner = owner;
  g_list.popup = popup;
  g_list.top = 0;
  const float scale = owner->node->host->scale;
  // Points to pixels at 96 per inch, times the host's scale: 10 points at scale 1.5 give 20
  // pixels. Without a font PaintList falls back to the host's default.
  const float sizePx = std::round(static_cast<float>(owner->fontPoints) * 96.0f * scale / 72.0f);
  g_list.font = owner->fontFile.empty() ? nullptr : TTF_OpenFont(owner->fontFile.c_str(), sizePx);
  g_list.root = vxHost_CreateWidget(popup, 1, &ListHandler, nullptr);
  if (g_list.root) {
    g_list.root->tabStop = 1;
    vxWidget_SetBounds(g_list.root, 0, 0, w, h);
  }
  // Needs the bounds set just above, because the page size is worked out from the root's height.
  ScrollSelectionIntoView();
  vxHost_Show(popup);
  if (g_list.root) vxHost_SetFocus(popup, g_list.root);
}

// The handle is compared so that a call about another list leaves the open one alone.
void ListHide(void*, SciVxList list) {
  if (list == g_list.list && g_list.popup) CloseList();
}

void ListChanged(void*, SciVxList list) {
  if (list == g_list.list && g_list.root) vxWidget_Invalidate(g_list.root);
}

// The index passed in is ignored; scrolling and painting both read the selection from the
// component.
void ListSelected(void*, SciVxList list, int) {
  if (list != g_list.list || !g_list.root) return;
  ScrollSelectionIntoView();
  vxWidget_Invalidate(g_list.root);
}

const SciVxListBoxHost kListHost = {&ListShow, &ListHide, &ListChanged, &ListSelected};

// ---- Call tip -----------------------------------------------------------------------

void CloseTip() {
  if (!g_tip.popup) return;
  g_tip.closing = true;
  vxHost_Close(g_tip.popup);
  g_tip.closing = false;
}

// Frees what the tip painted with, then clears popup and root before any cancel is sent, so a
// TipHide caused by that cancel returns at once. The owner stays set; the other functions also
// test popup or root, so it has no effect alone.
int32_t OnTipClosed(VX_HOST* host) {
  if (host != g_tip.popup) return 0;
  // The target is forgotten while its texture still exists, and only then is the texture
  // destroyed.
  vxSciHost_ForgetTarget(&g_tip.target);
  if (g_tip.target.texture) SDL_DestroyTexture(g_tip.target.texture);
  g_tip.target = VXCE_TARGET();
  vxSciHost_FlushTextCache();
  VXCODEEDIT_STATE* owner = g_tip.owner;
  const bool guarded = g_tip.closing;
  g_tip.popup = nullptr;
  g_tip.root = nullptr;
  if (!guarded && owner && owner->editor && SciVx_Send(owner->editor, SCI_CALLTIPACTIVE, 0, 0))
    SciVx_Send(owner->editor, SCI_CALLTIPCANCEL, 0, 0);
  return 0;
}

void PaintTip(VX_WIDGET* node, VX_PAINT* p) {
  const int32_t w = node->width, h = node->height;
  if (w <= 0 || h <= 0 || !p || !p->Renderer || !g_tip.owner || !g_tip.owner->editor) return;
  VXCE_TARGET& t = g_tip.target;
  // A new size or another renderer needs a new texture. It starts without content, so dirty is set
  // to force a full paint.
  if (!t.texture || t.width != w || t.height != h || t.renderer != p->Renderer) {
    vxSciHost_ForgetTarget(&t);
    if (t.texture) SDL_DestroyTexture(t.texture);
    SDL_Texture* texture = SDL_CreateTexture(p->Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    vxSciHost_InitTarget(&t, p->Renderer, p->TextEngine, texture, w, h);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    g_tip.dirty = true;
  }
  if (g_tip.dirty) {
    // Cleared before painting, so a redraw requested while the editor paints is kept for the next
    // paint.
    g_tip.dirty = false;
    vxSciHost_SetRenderer(p->Renderer, p->TextEngine);
    SciVx_PaintCallTip(g_tip.owner->editor, reinterpret_cast<SciVxTarget>(&t), w, h);
    vxSciHost_EndPaint();
  }
  vxPaint_SetClip(p, nullptr);
  const VXRECT r{0, 0, w, h};
  vxPaint_DrawTexture(p, t.texture, &r, VX_FIT_STRETCH);
}

bool TipHandler(VX_WIDGET* node, VX_EVENT* e) {
  if (node != g_tip.root) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      PaintTip(node, e->painter);
      return true;
    case VX_EV_LBUTTONDOWN:
      if (g_tip.owner && g_tip.owner->editor)
        SciVx_CallTipClick(g_tip.owner->editor, static_cast<int>(std::lround(e->x)), static_cast<int>(std::lround(e->y)));
      return true;
    case VX_EV_KEYDOWN: case VX_EV_KEYUP: case VX_EV_TEXT: case VX_EV_TEXTEDITING: {
      if (!g_tip.owner || !g_tip.owner->node) return false;
      // The press was the editor's window's: its key hook sees it first,
      // as it would have there, so a command key is not lost to the editor.
      VX_HOST* window = g_tip.owner->node->host;
      if (vxHost_OfferKey(window, e)) return true;
      return vxWidget_Send(g_tip.owner->node, e);
    }
    default:
      return false;
  }
}

// Prefers the size the window really has and uses the requested one while the host reports none.
void SizeTipRoot(int w, int h) {
  int32_t cw = 0, ch = 0;
  vxHost_ClientSize(g_tip.popup, &cw, &ch);
  if (cw <= 0 || ch <= 0) cw = w, ch = h;
  vxWidget_SetBounds(g_tip.root, 0, 0, cw, ch);
}

// A reused tip window takes its new size when the window system answers,
// after TipShow: its node follows, or the tip is drawn at the size of the
// tip before it.
void OnTipResized(VX_HOST* host) {
  if (host != g_tip.popup || !g_tip.root) return;
  int32_t cw = 0, ch = 0;
  vxHost_ClientSize(host, &cw, &ch);
  // An unchanged size is skipped to avoid a needless repaint. Otherwise the new node size makes
  // PaintTip replace its texture.
  if (cw <= 0 || ch <= 0 || (cw == g_tip.root->width && ch == g_tip.root->height)) return;
  vxWidget_SetBounds(g_tip.root, 0, 0, cw, ch);
  g_tip.dirty = true;
  vxWidget_Invalidate(g_tip.root);
}

void TipShow(void* user, SciVxEditor, int x, int y, int w, int h) {
  auto* owner = static_cast<VXCODEEDIT_STATE*>(user);
  if (w <= 0 || h <= 0 || !owner || !owner->node) return;
  int32_t px = 0, py = 0;
  if (!PlaceTip(owner, x, y, w, h, &px, &py)) return;
  VX_HOST* ownerHost = owner->node->host;
  if (g_tip.popup) {
    // Only a tip with a window of its own, on the same owner host and not under Wayland, is moved
    // and resized in place. Any other is closed and created again.
    const bool reuse = !vxHost_IsInWindow(g_tip.popup) && g_tip.popup->owner == ownerHost && !IsWayland() &&
                       g_tip.popup->window;
    if (reuse) {
      vxHost_SetClientSize(g_tip.popup, w, h);
      // The position is in pixels and SDL takes window coordinates: 300 pixels at density 2 become
      // 150. A density that is not positive counts as 1, which avoids dividing by zero.
      const float density = ownerHost->density > 0 ? ownerHost->density : 1.0f;
      SDL_SetWindowPosition(g_tip.popup->window, static_cast<int>(std::lround(px / density)),
                            static_cast<int>(std::lround(py / density)));
      g_tip.owner = owner;
      g_tip.dirty = true;
      if (g_tip.root) {
        SizeTipRoot(w, h);
        vxWidget_Invalidate(g_tip.root);
      }
      vxHost_Show(g_tip.popup);
      if (g_tip.root) vxHost_SetFocus(g_tip.popup, g_tip.root);
      return;
    }
    // Must run while g_tip still names the old popup; OnTipClosed ignores other hosts and would
    // leave the texture behind.
    CloseTip();
  }
  VX_HOST* popup = vxHost_CreatePopup(ownerHost, px, py, w, h, VX_HOST_POPUP, SDL_WINDOW_NOT_FOCUSABLE);
  if (!popup) return;
  popup->clickPassesThrough = 1;
  popup->onClose = &OnTipClosed;
  popup->onResize = &OnTipResized;
  g_tip.popup = popup;
  g_tip.owner = owner;
  g_tip.dirty = true;
  g_tip.root = vxHost_CreateWidget(popup, 1, &TipHandler, nullptr);
  if (g_tip.root) {
    g_tip.root->tabStop = 1;
    SizeTipRoot(w, h);
  }
  vxHost_Show(popup);
  if (g_tip.root) vxHost_SetFocus(popup, g_tip.root);
}

// Hides a separate window so that TipShow can reuse it, and closes the popup where reuse is ruled
// out.
void TipHide(void* user, SciVxEditor) {
  if (user != g_tip.owner || !g_tip.popup) return;
  if (!vxHost_IsInWindow(g_tip.popup) && !IsWayland()) {
    if (!g_tip.popup->hidden) vxHost_Hide(g_tip.popup);
  } else {
    CloseTip();
  }
}

void TipRedraw(void* user, SciVxEditor) {
  if (user != g_tip.owner || !g_tip.root) return;
  g_tip.dirty = true;
  vxWidget_Invalidate(g_tip.root);
}

const SciVxCallTipHost kTipHost = {&TipShow, &TipHide, &TipRedraw};

// ---- Context menu -------------------------------------------------------------------

void MenuCommand(VX_MENU*, int32_t id) {
  // The owner is tested again because the control may have gone since the menu was filled;
  // vxCodeEdit_ForgetPopups clears it then.
  if (g_menu.owner && g_menu.owner->editor) SciVx_MenuCommand(g_menu.owner->editor, id);
}

// First of three steps: the menu is emptied here, filled by MenuAddItem and opened by MenuShow,
// which uses the owner recorded here.
void MenuCreate(void*) {
  VXCODEEDIT_STATE* owner = vxCodeEdit_ActiveEditor();
  if (!owner || !owner->node) return;
  g_menu.owner = owner;
  VX_HOST* host = owner->node->host;
  if (g_menu.menu && g_menu.host != host) {
    vxPopupMenu_Destroy(g_menu.menu);
    g_menu.menu = nullptr;
  }
  if (!g_menu.menu) {
    g_menu.menu = vxPopupMenu_Create(host, 0);
    g_menu.host = host;
    vxPopupMenu_SetCommandCallback(g_menu.menu, &MenuCommand);
  }
  vxPopupMenu_Clear(g_menu.menu);
}

void MenuAddItem(void*, const char* label, int command, int enabled) {
  if (!g_menu.menu) return;
  // A null or empty label stands for a separator, and its command is ignored.
  if (!label || !*label) {
    vxPopupMenu_AddSeparator(g_menu.menu);
    return;
  }
  vxPopupMenu_AddItem(g_menu.menu, command, vx::Utf16FromUtf8(label), u"", false, false);
  vxPopupMenu_EnableItem(g_menu.menu, command, enabled != 0);
}

void MenuShow(void*, int x, int y) {
  if (!g_menu.menu || !g_menu.owner || !g_menu.owner->node) return;
  VXRECT at;
  vxWidget_WindowRect(g_menu.owner->node, &at);
  vxPopupMenu_ShowAt(g_menu.menu, at.left + x, at.top + y);
}

const SciVxMenuHost kMenuHost = {&MenuCreate, &MenuAddItem, &MenuShow};

}  // namespace

const SciVxCallTipHost* vxCodeEdit_CallTipHostTable() { return &kTipHost; }

// Both hosts are installed with a null user pointer, so their callbacks learn the control from
// vxCodeEdit_ActiveEditor. The call tip gets its state as user pointer instead.
void vxCodeEdit_InstallPopupHosts() {
  SciVx_SetListBoxHost(&kListHost, nullptr);
  SciVx_SetMenuHost(&kMenuHost, nullptr);
}

bool vxCodeEdit_PopupHoldsFocus(VXCODEEDIT_STATE* state) {
  if (g_list.popup && g_list.owner == state) return true;
  // A hidden tip is only kept for reuse and must not hold the focus state.
  return g_tip.popup && g_tip.owner == state && !g_tip.popup->hidden;
}

// Popups close while the owner still matches, through the guarded functions, so no cancel reaches
// an editor that is going away. The owners are cleared afterwards because closing a tip leaves its
// owner set, and the menu itself is kept.
void vxCodeEdit_ForgetPopups(VXCODEEDIT_STATE* state) {
  if (g_list.owner == state && g_list.popup) CloseList();
  if (g_list.owner == state) g_list.owner = nullptr;
  if (g_tip.owner == state && g_tip.popup) CloseTip();
  if (g_tip.owner == state) g_tip.owner = nullptr;
  if (g_menu.owner == state) g_menu.owner = nullptr;
}

VX_HOST* vxCodeEdit_GetCallTipWindow() {
  return g_tip.popup && !g_tip.popup->hidden ? g_tip.popup : nullptr;
}

VX_HOST* vxCodeEdit_GetListWindow() { return g_list.popup; }
