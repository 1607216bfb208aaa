#include "vxControls/vxCodeEdit/vxCompletionPopup.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/text.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxFilter/vxFilter.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace {

constexpr int32_t kMaxVisible = 9;
constexpr int32_t kMeasured = 300;
// A few kinds on three row backgrounds (plain, hover, selected); more means
// the colours changed, and the icons are drawn afresh.
constexpr size_t kMaxIcons = 64;
// Nine rows shown, a few lists and states of them back and forth.
constexpr size_t kMaxRowImages = 64;

int32_t TextWidth(CompletionPopup* c, std::u16string_view text) {
  if (text.empty()) return 0;
  if (!c->Widths) c->Widths = std::shared_ptr<VX_TEXTWIDTHS>(vxTextWidths_New(), vxTextWidths_Destroy);
  return vxTextWidths_Get(c->Widths.get(), c->TextFont, vx::Utf8FromUtf16(text));
}

bool IsWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

int32_t Dp(const CompletionPopup* c, int32_t dp) { return vxHost_Scale(c->OwnerHost, dp); }
int32_t Border(const CompletionPopup* c) { return Dp(c, 1); }
int32_t Visible(const CompletionPopup* c) {
  return std::min(static_cast<int32_t>(c->Shown.size()), kMaxVisible);
}
bool WordUnit(char16_t u) {
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(v, hi)); }

void Repaint(CompletionPopup* c) {
  if (c->PopupNode) vxWidget_Invalidate(c->PopupNode);
}

void ScrollIntoView(CompletionPopup* c) {
  const int32_t vis = Visible(c);
  if (c->Selected < 0) return;
  if (c->Selected < c->Top) c->Top = c->Selected;
  if (c->Selected >= c->Top + vis) c->Top = c->Selected - vis + 1;
}

const CompletionItem& Row(const CompletionPopup* c, int32_t index) {
  return c->Items[static_cast<size_t>(c->Shown[static_cast<size_t>(index)])];
}

// Whether the text folded starts with `folded`, a folded text; folding
// keeps lengths, unit for unit, so nothing is made for the thousand rows
// a list may filter on a key.
bool FoldedStartsWith(std::u16string_view text, std::u16string_view folded) {
  if (text.size() < folded.size()) return false;
  for (size_t i = 0; i < folded.size(); ++i)
    if (vxFilter_FoldUnit(text[i]) != folded[i]) return false;
  return true;
}

// The selected row's text folded, or "" for none.
std::u16string SelectedFolded(const CompletionPopup* c) {
  if (c->Selected < 0 || c->Selected >= static_cast<int32_t>(c->Shown.size())) return {};
  return vxFilter_Fold(Row(c, c->Selected).Text);
}

// The rows of the items that match the prefix; the selection goes to the
// row whose text folded is `keep`, else to the first in the prefix's case,
// else to the first.
void Filter(CompletionPopup* c, const std::u16string& keep) {
  const std::u16string p = vxFilter_Fold(c->Prefix);
  const size_t n = c->Prefix.size();
  c->Selected = -1;
  c->Top = 0;
  c->Hover = -1;
  c->Shown.clear();
  int32_t kept = -1, exact = -1;
  for (size_t i = 0; i < c->Items.size(); ++i) {
    const CompletionItem& item = c->Items[i];
    if (!FoldedStartsWith(item.Text, p)) continue;
    const int32_t index = static_cast<int32_t>(c->Shown.size());
    if (!keep.empty() && item.Text.size() == keep.size() && FoldedStartsWith(item.Text, keep)) kept = index;
    if (exact < 0 && item.Text.compare(0, n, c->Prefix) == 0) exact = index;
    c->Shown.push_back(static_cast<int32_t>(i));
  }
  if (c->Shown.empty()) return;
  c->Selected = kept >= 0 ? kept : exact >= 0 ? exact : 0;
  c->Selected = std::min(c->Selected, static_cast<int32_t>(c->Shown.size()) - 1);
  ScrollIntoView(c);
  Repaint(c);
}

VX_WIDGET* EditorNode(const CompletionPopup* c) { return c->Owner ? c->Owner->Editor : nullptr; }

bool PassToEditor(CompletionPopup* c, VX_EVENT* e) {
  VX_WIDGET* editor = EditorNode(c);
  return editor ? vxWidget_Send(editor, e) : false;
}

// A text event of its own to the editor.
void TypeIntoEditor(CompletionPopup* c, const std::string& text) {
  if (text.empty()) return;
  VX_EVENT e{};
  e.kind = VX_EV_TEXT;
  e.text = text.c_str();
  PassToEditor(c, &e);
}

bool Handler(VX_WIDGET* node, VX_EVENT* e);

// Frees the icon and row textures while the window that drew them still
// exists; a window already freed took its renderer's textures with it.
void DropIcons(CompletionPopup* c) {
  VX_HOST* host = c->PopupHost;
  if (host && vxHost_IsListed(host) && host->renderer == c->IconRenderer) {
    for (const CompletionIcon& icon : c->Icons) SDL_DestroyTexture(icon.Texture);
    for (const CompletionRowImage& row : c->RowImages) SDL_DestroyTexture(row.Texture);
  }
  c->Icons.clear();
  c->RowImages.clear();
  c->IconRenderer = nullptr;
}

int32_t OnPopupClosed(VX_HOST* host) {
  auto* c = static_cast<CompletionPopup*>(host->userData);
  if (c && c->PopupHost == host) {
    DropIcons(c);
    c->Owner = nullptr;
    c->PopupHost = nullptr;
    c->PopupNode = nullptr;
  }
  return 0;
}

bool Place(CompletionPopup* c, bool opening) {
  c->Height = Visible(c) * CompletionPopup_RowHeight(c) + 2 * Border(c);
  VX_WIDGET* editor = EditorNode(c);
  VXRECT at;
  vxWidget_WindowRect(editor, &at);
  int32_t ax = 0, ay = 0;
  CodeView_PointFromPosition(c->Owner, c->Anchor, &ax, &ay);
  const int32_t left = at.left + ax - (Dp(c, 22) + Border(c));
  const int32_t top = at.top + ay;
  const VXRECT anchor{left, top, left + c->Width, top + CodeView_GetTextHeight(c->Owner)};
  vxHost_PlacePopup(c->OwnerHost, &anchor, c->Width, c->Height, false, &c->X, &c->Y);
  const uint32_t back = EditorColors_Opaque(c->Config.CallTipBack);
  // Where it fits, the list is drawn inside the editor's window: showing,
  // hiding and moving it then cost a frame of the pixels it covers, where a
  // window of its own costs the system's round trips to map and unmap it
  // and a repaint of what it uncovers. Nearer a window's edge it is a
  // window of its own, which may pass the edge.
  const bool carried = vxHost_FitsInWindow(c->OwnerHost, c->X, c->Y, c->Width, c->Height);
  VX_HOST* old = c->PopupHost;
  // The keys go to the open popup made last. A call tip shown since the
  // window was made stands above it and would pass Tab, Enter and the
  // arrows to the editor instead of the list ("Twice(myv" and Tab): a list
  // opened under a call tip takes a new window, above the tip.
  const bool tipAbove = opening && vxCodeEdit_GetCallTipWindow() != nullptr;
  if (old && vxHost_IsOpen(old) && !old->closeRequested && !old->closed && old->owner == c->OwnerHost && !tipAbove &&
      (old->inWindow ? carried || vxHost_PopupsInWindow() : !carried && !IsWayland())) {
    // Setting a native window's size asks the X server for its size hints
    // and waits for the answer, even when the size stays.
    int32_t w = 0, h = 0;
    vxHost_ClientSize(old, &w, &h);
    if (w != c->Width || h != c->Height) vxHost_SetClientSize(old, c->Width, c->Height);
    if (old->inWindow) {
      // A rectangle of the window that carries it, placed as it was made:
      // moving its window would move the carrier.
      vxHost_MoveCarried(old, c->X + (c->OwnerHost->inWindow ? c->OwnerHost->x : 0),
                         c->Y + (c->OwnerHost->inWindow ? c->OwnerHost->y : 0));
    } else if (old->window) {
      const float d = c->OwnerHost->density > 0 ? c->OwnerHost->density : 1.0f;
      SDL_SetWindowPosition(old->window, static_cast<int>(std::lround(c->X / d)),
                            static_cast<int>(std::lround(c->Y / d)));
    } else {
      old->x = c->X;
      old->y = c->Y;
    }
    old->background = back;
    old->defaultFont = c->TextFont;
    c->Hover = -1;
    vxWidget_SetBounds(c->PopupNode, 0, 0, c->Width, c->Height);
    Repaint(c);
    vxHost_Show(old);
    vxHost_SetFocus(old, c->PopupNode);
    return true;
  }
  VX_HOST* host = carried ? vxHost_CreateCarriedPopup(c->OwnerHost, c->X, c->Y, c->Width, c->Height, VX_HOST_POPUP)
                          : nullptr;
  if (!host)
    host = vxHost_CreatePopup(c->OwnerHost, c->X, c->Y, c->Width, c->Height, VX_HOST_POPUP, SDL_WINDOW_NOT_FOCUSABLE);
  if (old) {
    DropIcons(c);
    old->userData = nullptr;
    vxHost_Close(old);
  }
  c->PopupHost = host;
  c->PopupNode = nullptr;
  if (!host) return false;
  host->userData = c;
  host->background = back;
  host->defaultFont = c->TextFont;
  host->clickPassesThrough = 1;
  host->coversAll = 1;
  host->onClose = &OnPopupClosed;
  c->PopupNode = vxHost_CreateWidget(host, 1, &Handler, c);
  if (!c->PopupNode) return false;
  c->PopupNode->tabStop = 1;
  vxWidget_SetBounds(c->PopupNode, 0, 0, c->Width, c->Height);
  vxHost_Show(host);
  vxHost_SetFocus(host, c->PopupNode);
  return true;
}

// ---- Painting -----------------------------------------------------------------------

void Fill(VX_PAINT* p, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) {
  const VXRECT rect{l, t, r, b};
  vxPaint_SetFillColor(p, colour);
  vxPaint_FillRect(p, &rect);
}

void DrawIcon(CompletionPopup* c, VX_PAINT* p, int32_t kind, const VXRECT& cell) {
  const int32_t h = cell.bottom - cell.top;
  const int32_t n = h < 8 ? 3 : (2 * h) / 5, s = (3 * n) / 4, r = (2 * n) / 3;
  const int32_t cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
  const uint32_t colour = CompletionPopup_KindColor(kind, c->Config);
  vxPaint_SetFillColor(p, colour);
  switch (kind) {
    case -2: case -1: case 12: {
      const VXPOINT pts[4] = {{cx, cy - n}, {cx + n, cy}, {cx, cy + n}, {cx - n, cy}};
      vxPaint_FillPolygon(p, pts, 4, 0);
      break;
    }
    case 1: case 2: {
      vxPaint_SetFont(p, c->BoldFont ? c->BoldFont : c->TextFont);
      vxPaint_SetTextColor(p, colour);
      vxPaint_DrawText(p, u"\u0192", &cell, VX_TEXT_CENTER | VX_TEXT_VCENTER);
      vxPaint_SetFont(p, c->TextFont);
      break;
    }
    case 4: case 5: case 11: case 13: {
      const VXRECT sq{cx - s, cy - s, cx + s, cy + s};
      vxPaint_FillRect(p, &sq);
      break;
    }
    case 7: {
      const VXPOINT pts[3] = {{cx, cy - s}, {cx + s, cy + s}, {cx - s, cy + s}};
      vxPaint_FillPolygon(p, pts, 3, 0);
      break;
    }
    default: {
      const VXRECT circle{cx - r, cy - r, cx + r, cy + r};
      vxPaint_FillEllipse(p, &circle, 0);
      break;
    }
  }
}

// The icon texture of a kind on a row background, drawn on first use; null
// when the renderer cannot draw into a texture.
SDL_Texture* IconTexture(CompletionPopup* c, SDL_Renderer* r, TTF_TextEngine* engine, float scale, int32_t kind,
                         int32_t w, int32_t h, uint32_t back) {
  const uint32_t colour = CompletionPopup_KindColor(kind, c->Config);
  TTF_Font* font = c->BoldFont ? c->BoldFont : c->TextFont;
  if (c->IconRenderer != r) DropIcons(c);
  for (const CompletionIcon& icon : c->Icons)
    if (icon.Kind == kind && icon.Color == colour && icon.Back == back && icon.Font == font && icon.Width == w &&
        icon.Height == h)
      return icon.Texture;
  if (c->Icons.size() >= kMaxIcons) DropIcons(c);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST);
  SDL_Texture* target = SDL_GetRenderTarget(r);
  if (!SDL_SetRenderTarget(r, t)) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  VX_PAINT q;
  vxPaint_Init(&q, r, engine, scale, c->TextFont);
  vxPaint_Begin(&q, 0, 0, w, h, nullptr);
  Fill(&q, 0, 0, w, h, back);
  DrawIcon(c, &q, kind, VXRECT{0, 0, w, h});
  SDL_SetRenderTarget(r, target);
  c->IconRenderer = r;
  c->Icons.push_back({kind, colour, back, font, w, h, t});
  return t;
}

// Draws a row's icon over the row's background colour `back`, copied from
// its texture where the painter draws on the popup window.
void PaintIcon(CompletionPopup* c, VX_PAINT* p, int32_t kind, const VXRECT& cell, uint32_t back) {
  const int32_t w = cell.right - cell.left, h = cell.bottom - cell.top;
  SDL_Renderer* r = p->Renderer;
  SDL_Texture* t = nullptr;
  if (r && !p->Recorder && w > 0 && h > 0 && c->PopupHost && r == c->PopupHost->renderer)
    t = IconTexture(c, r, p->TextEngine, p->Scale, kind, w, h, back);
  if (!t) {
    DrawIcon(c, p, kind, cell);
    return;
  }
  const SDL_FRect at{static_cast<float>(cell.left + p->OriginX), static_cast<float>(cell.top + p->OriginY),
                     static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderTexture(r, t, nullptr, &at);
}

struct RowColors {
  uint32_t Back, Text, Detail;
};

// Draws a row: its background, icon, text and right-aligned detail.
void DrawRow(CompletionPopup* c, VX_PAINT* p, const CompletionItem& item, const VXRECT& row, const RowColors& k) {
  Fill(p, row.left, row.top, row.right, row.bottom, k.Back);
  PaintIcon(c, p, item.Kind, VXRECT{row.left, row.top, row.left + Dp(c, 22), row.bottom}, k.Back);
  vxPaint_SetFont(p, c->TextFont);
  int32_t limit = row.right - Dp(c, 8);
  if (!item.Detail.empty()) {
    const int32_t tw = TextWidth(c, item.Text);
    const int32_t dw = std::min(TextWidth(c, item.Detail),
                                row.right - (row.left + Dp(c, 22) + Dp(c, 16) + Dp(c, 8)) - tw);
    if (dw >= 1) {
      const VXRECT detail{row.right - Dp(c, 8) - dw, row.top, row.right - Dp(c, 8), row.bottom};
      vxPaint_SetTextColor(p, k.Detail);
      vxPaint_DrawText(p, item.Detail, &detail, VX_TEXT_RIGHT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
      limit = detail.left - Dp(c, 16);
    }
  }
  const VXRECT label{row.left + Dp(c, 22), row.top, limit, row.bottom};
  vxPaint_SetTextColor(p, k.Text);
  vxPaint_DrawText(p, item.Text, &label, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
}

uint32_t Generation(TTF_Font* font) { return font ? TTF_GetFontGeneration(font) : 0; }

// The texture of a row as DrawRow draws it at the size w x h, drawn on
// first use; null when the renderer cannot draw into a texture.
SDL_Texture* RowTexture(CompletionPopup* c, const VX_PAINT* p, const CompletionItem& item, int32_t w, int32_t h,
                        const RowColors& k) {
  SDL_Renderer* r = p->Renderer;
  // The texts are compared with the item's and copied only for a new row:
  // a row met again, the common case, makes nothing.
  CompletionRowImage want{{},
                          {},
                          item.Kind,
                          k.Back,
                          k.Text,
                          k.Detail,
                          CompletionPopup_KindColor(item.Kind, c->Config),
                          c->TextFont,
                          c->BoldFont,
                          Generation(c->TextFont),
                          Generation(c->BoldFont),
                          p->Scale,
                          w,
                          h,
                          nullptr};
  if (c->IconRenderer != r) DropIcons(c);
  for (const CompletionRowImage& i : c->RowImages)
    if (i.Kind == want.Kind && i.Back == want.Back && i.Fore == want.Fore && i.Dim == want.Dim &&
        i.IconColor == want.IconColor && i.Font == want.Font && i.BoldFont == want.BoldFont &&
        i.FontGeneration == want.FontGeneration && i.BoldGeneration == want.BoldGeneration &&
        i.Scale == want.Scale && i.Width == w && i.Height == h && i.Text == item.Text && i.Detail == item.Detail)
      return i.Texture;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST);
  SDL_Texture* target = SDL_GetRenderTarget(r);
  if (!SDL_SetRenderTarget(r, t)) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  VX_PAINT q;
  vxPaint_Init(&q, r, p->TextEngine, p->Scale, c->TextFont);
  q.Widths = p->Widths;
  vxPaint_Begin(&q, 0, 0, w, h, nullptr);
  DrawRow(c, &q, item, VXRECT{0, 0, w, h}, k);
  SDL_SetRenderTarget(r, target);
  // Drawing the icon may have set the renderer (and dropped what was kept).
  c->IconRenderer = r;
  if (c->RowImages.size() >= kMaxRowImages) {
    SDL_DestroyTexture(c->RowImages.front().Texture);
    c->RowImages.erase(c->RowImages.begin());
  }
  want.Text = item.Text;
  want.Detail = item.Detail;
  c->RowImages.push_back(std::move(want));
  c->RowImages.back().Texture = t;
  return t;
}

// Draws a row, copied from its texture where the painter draws on the
// popup window.
void PaintRow(CompletionPopup* c, VX_PAINT* p, const CompletionItem& item, const VXRECT& row, const RowColors& k) {
  const int32_t w = row.right - row.left, h = row.bottom - row.top;
  SDL_Renderer* r = p->Renderer;
  SDL_Texture* t = nullptr;
  if (r && !p->Recorder && w > 0 && h > 0 && c->PopupHost && r == c->PopupHost->renderer)
    t = RowTexture(c, p, item, w, h, k);
  if (!t) {
    DrawRow(c, p, item, row, k);
    return;
  }
  const SDL_FRect at{static_cast<float>(row.left + p->OriginX), static_cast<float>(row.top + p->OriginY),
                     static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderTexture(r, t, nullptr, &at);
}

void Paint(CompletionPopup* c, VX_WIDGET* node, VX_PAINT* p) {
  const EditorConfig& k = c->Config;
  const int32_t w = node->width, h = node->height, border = Border(c), rh = CompletionPopup_RowHeight(c);
  const uint32_t back = EditorColors_Opaque(k.CallTipBack);
  vxPaint_SetFont(p, c->TextFont);
  const uint32_t text = EditorColors_Opaque(k.CallTipFore);
  const int32_t dimRgb = k.CommentStyle.Fore >= 0 ? k.CommentStyle.Fore
                         : k.DefaultStyle.Fore >= 0 ? k.DefaultStyle.Fore : k.CallTipFore;
  const uint32_t dim = EditorColors_Opaque(dimRgb);
  const int32_t count = static_cast<int32_t>(c->Shown.size());
  const int32_t scrollWidth = count > kMaxVisible ? Dp(c, 4) : 0;
  // The list paints each of its pixels once, the rows whole and the rest
  // here, and its host fills nothing under it: a fill of the list's area
  // costs about what copying all its rows does.
  int32_t rowsBottom = border + Visible(c) * rh;
  for (int32_t i = 0; i < Visible(c); ++i) {
    const int32_t index = c->Top + i;
    if (index >= count) {
      rowsBottom = border + i * rh;
      break;
    }
    const CompletionItem& item = Row(c, index);
    const VXRECT row{border, border + i * rh, w - border - scrollWidth, border + (i + 1) * rh};
    // Rows outside what this paint may change (a strip the line above
    // damaged, say) are left as they are: their text costs the most.
    if (p->OriginY + row.bottom <= p->Bounds.top || p->OriginY + row.top >= p->Bounds.bottom) continue;
    uint32_t rowText = text, rowDetail = dim, rowBack = back;
    if (index == c->Selected) {
      rowBack = EditorColors_Opaque(k.SelectionColor);
      rowText = rowDetail = EditorColors_Opaque(k.DefaultStyle.Fore >= 0 ? k.DefaultStyle.Fore : k.CallTipFore);
    } else if (index == c->Hover) {
      rowBack = EditorColors_Opaque(k.CaretLineColor);
    }
    PaintRow(c, p, item, row, RowColors{rowBack, rowText, rowDetail});
  }
  Fill(p, 0, 0, w, border, back);
  Fill(p, 0, border, border, rowsBottom, back);
  Fill(p, w - border - scrollWidth, border, w, rowsBottom, back);
  Fill(p, 0, rowsBottom, w, h, back);
  if (count > kMaxVisible) {
    const int32_t track = h - 2 * border;
    const int32_t thumb = std::max(track * kMaxVisible / count, Dp(c, 12));
    const int32_t top = border + (track - thumb) * c->Top / (count - kMaxVisible);
    Fill(p, w - border - Dp(c, 4), top, w - border, top + thumb, dim);
  }
  const VXTHEME_COLORS theme = vxTheme_Current();
  const VXPOPUPMENU_COLORS menu = vxPopupMenu_ColorsFromTheme(&theme);
  vxPaint_SetLineColor(p, menu.Border);
  vxPaint_Line(p, 1, 0, 0, w - 1, 0);
  vxPaint_Line(p, 1, 0, h - 1, w - 1, h - 1);
  vxPaint_Line(p, 1, 0, 0, 0, h - 1);
  vxPaint_Line(p, 1, w - 1, 0, w - 1, h - 1);
}

// ---- Input ---------------------------------------------------------------------------

int32_t RowAt(CompletionPopup* c, float y) {
  const int32_t rh = CompletionPopup_RowHeight(c);
  if (rh <= 0) return -1;
  const int32_t offset = static_cast<int32_t>(std::lround(y - static_cast<float>(Border(c))));
  if (offset < 0) return -1;
  const int32_t row = offset / rh;
  return row < Visible(c) && c->Top + row < static_cast<int32_t>(c->Shown.size()) ? row : -1;
}

// Closes the list and lets the editor handle the key as if the list had not been open.
void CloseAndPassToEditor(CompletionPopup* c, VX_EVENT* e) {
  CodeView* owner = c->Owner;
  CompletionPopup_Close(c);
  if (owner && owner->Editor) vxWidget_Send(owner->Editor, e);
}

// Whether committing the selected row would change more than letter case:
// the row is not the word typed since the anchor, compared as the list
// filters. A typed "String" keeps the case it was typed in.
std::u16string TypedWord(const CompletionPopup* c) {
  return c->Owner ? CodeView_GetTextRange(c->Owner, c->Anchor, CodeView_GetCaretPos(c->Owner)) : std::u16string();
}

bool CommitChangesText(CompletionPopup* c) {
  const std::u16string text = CompletionPopup_GetSelectedText(c);
  if (text.empty() || !c->Owner) return true;
  return vxFilter_Fold(text) != vxFilter_Fold(TypedWord(c));
}

bool KeyDown(CompletionPopup* c, VX_EVENT* e) {
  const bool plain = (e->modifiers & (SDL_KMOD_SHIFT | SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) == 0;
  const int32_t last = static_cast<int32_t>(c->Shown.size()) - 1;
  if (plain) {
    switch (e->key) {
      case SDLK_RETURN: case SDLK_KP_ENTER:
        // A row that only repeats the typed word has nothing to add, and
        // with nothing typed the list (opened by itself at the space after
        // "as" or at a ".") shows a row nobody chose until a key or a click
        // chooses one: either way the list goes and Enter breaks the line,
        // as it would without the list.
        if (!CommitChangesText(c) || (!c->Picked && TypedWord(c).empty())) {
          CloseAndPassToEditor(c, e);
          return true;
        }
        CompletionPopup_Commit(c);
        return true;
      case SDLK_TAB:
        CompletionPopup_Commit(c);
        return true;
      case SDLK_ESCAPE:
        CompletionPopup_Close(c);
        return true;
      case SDLK_UP: CompletionPopup_Select(c, c->Selected - 1); return true;
      case SDLK_DOWN: CompletionPopup_Select(c, c->Selected + 1); return true;
      case SDLK_PAGEUP: CompletionPopup_Select(c, c->Selected - 9); return true;
      case SDLK_PAGEDOWN: CompletionPopup_Select(c, c->Selected + 9); return true;
      case SDLK_HOME: CompletionPopup_Select(c, 0); return true;
      case SDLK_END: CompletionPopup_Select(c, last); return true;
      case SDLK_LEFT: case SDLK_RIGHT:
        CloseAndPassToEditor(c, e);
        return true;
      default:
        break;
    }
  }
  VX_HOST* ownerHost = c->OwnerHost;
  if (ownerHost && ownerHost->onKey) {
    const int32_t opens = c->OpenCount;
    if (vxHost_OfferKey(ownerHost, e)) {
      if (c->OpenCount == opens) CompletionPopup_Close(c);
      return true;
    }
  }
  return PassToEditor(c, e);
}

void TextInput(CompletionPopup* c, const char* utf8) {
  const std::string text = utf8 ? utf8 : "";
  size_t i = 0;
  while (i < text.size() && WordUnit(static_cast<unsigned char>(text[i]))) ++i;
  if (i > 0) TypeIntoEditor(c, text.substr(0, i));
  if (i >= text.size()) return;
  CodeView* owner = c->Owner;
  if (CompletionPopup_IsVisible(c)) {
    const bool callable = c->Selected >= 0 && c->Selected < static_cast<int32_t>(c->Shown.size()) &&
                          Row(c, c->Selected).Callable;
    if (text[i] == '(' && callable)
      CompletionPopup_Commit(c);
    else
      CompletionPopup_Close(c);
  }
  if (owner && owner->Editor) {
    const std::string rest = text.substr(i);
    VX_EVENT e{};
    e.kind = VX_EV_TEXT;
    e.text = rest.c_str();
    vxWidget_Send(owner->Editor, &e);
  }
}

bool Handler(VX_WIDGET* node, VX_EVENT* e) {
  auto* c = static_cast<CompletionPopup*>(node->state);
  if (!c || node != c->PopupNode) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      Paint(c, node, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      const int32_t row = RowAt(c, e->y);
      const int32_t hover = row >= 0 ? c->Top + row : -1;
      if (hover != c->Hover) {
        c->Hover = hover;
        Repaint(c);
      }
      return true;
    }
    case VX_EV_LEAVE:
      if (c->Hover != -1) {
        c->Hover = -1;
        Repaint(c);
      }
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int32_t row = RowAt(c, e->y);
      if (row >= 0) {
        CompletionPopup_Select(c, c->Top + row);
        if (e->clicks > 1) CompletionPopup_Commit(c);
      }
      return true;
    }
    case VX_EV_WHEEL:
      c->Top = Clamp(c->Top - 3 * static_cast<int32_t>(std::lround(e->wheelY)), 0,
                     std::max(0, static_cast<int32_t>(c->Shown.size()) - Visible(c)));
      Repaint(c);
      return true;
    case VX_EV_KEYDOWN:
      return KeyDown(c, e);
    case VX_EV_KEYUP: case VX_EV_TEXTEDITING:
      return PassToEditor(c, e);
    case VX_EV_TEXT:
      TextInput(c, e->text);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CompletionPopup_Open(CompletionPopup* c, CodeView* view, std::vector<CompletionItem> items, int64_t anchor) {
  if (!c || !view || !view->Editor || !view->Editor->host) return false;
  c->Owner = view;
  c->OwnerHost = view->Editor->host;
  c->Anchor = anchor;
  c->Prefix = CodeView_GetTextRange(view, anchor, CodeView_GetCaretPos(view));
  c->Selected = 0;  // prefers a candidate equal to the previous list's first row
  c->Picked = false;
  // Read before the rows, which index the previous list, lose their items.
  const std::u16string keep = SelectedFolded(c);
  c->Items = std::move(items);
  c->Shown.clear();
  Filter(c, keep);
  if (c->Shown.empty()) {
    CompletionPopup_Close(c);
    c->Owner = nullptr;
    return false;
  }
  int32_t tw = 0, dw = 0;
  const size_t measured = std::min<size_t>(c->Items.size(), kMeasured);
  // Rows mostly share their detail with the row before (the names of one
  // type): a run of the same is measured once.
  const std::u16string* lastDetail = nullptr;
  for (size_t i = 0; i < measured; ++i) {
    tw = std::max(tw, TextWidth(c, c->Items[i].Text));
    const std::u16string& detail = c->Items[i].Detail;
    if (detail.empty() || (lastDetail && *lastDetail == detail)) continue;
    dw = std::max(dw, TextWidth(c, detail));
    lastDetail = &detail;
  }
  c->Width = 2 * Border(c) + Dp(c, 22) + tw + Dp(c, 8) + Dp(c, 4);
  if (dw > 0) c->Width += dw + Dp(c, 16);
  c->Width = Clamp(c->Width, Dp(c, 220), Dp(c, 560));
  ++c->OpenCount;
  if (!Place(c, true)) return false;
  return CompletionPopup_IsVisible(c);
}

void CompletionPopup_Update(CompletionPopup* c) {
  if (!CompletionPopup_IsVisible(c) || !c->Owner) return;
  CodeView* v = c->Owner;
  const int64_t caret = CodeView_GetCaretPos(v);
  if (caret < c->Anchor || CodeView_LineFromPosition(v, caret) != CodeView_LineFromPosition(v, c->Anchor)) {
    CompletionPopup_Close(c);
    return;
  }
  const std::u16string t = CodeView_GetTextRange(v, c->Anchor, caret);
  for (char16_t u : t)
    if (!WordUnit(u)) {
      CompletionPopup_Close(c);
      return;
    }
  if (t == c->Prefix) return;
  const int32_t before = Visible(c);
  c->Prefix = t;
  Filter(c, SelectedFolded(c));
  if (c->Shown.empty()) {
    CompletionPopup_Close(c);
  } else if (Visible(c) == before) {
    Repaint(c);
  } else {
    Place(c, false);
  }
}

void CompletionPopup_Close(CompletionPopup* c) {
  if (!c) return;
  VX_HOST* host = c->PopupHost;
  if (!host) {
    c->Owner = nullptr;
    c->PopupNode = nullptr;
    return;
  }
  if (host->closeRequested || host->closed || host->owner != c->OwnerHost || (!host->inWindow && IsWayland())) {
    DropIcons(c);
    c->Owner = nullptr;
    c->PopupHost = nullptr;
    c->PopupNode = nullptr;
    host->userData = nullptr;
    vxHost_Close(host);
    return;
  }
  c->Owner = nullptr;
  if (!host->hidden) vxHost_Hide(host);
}

void CompletionPopup_Destroy(CompletionPopup* c) {
  if (!c) return;
  DropIcons(c);
  VX_HOST* host = c->PopupHost;
  c->Owner = nullptr;
  c->PopupHost = nullptr;
  c->PopupNode = nullptr;
  if (host) {
    host->userData = nullptr;
    vxHost_Close(host);
  }
}

bool CompletionPopup_IsVisible(const CompletionPopup* c) {
  return c && c->PopupHost && vxHost_IsOpen(c->PopupHost) && !c->PopupHost->hidden;
}

std::u16string CompletionPopup_GetSelectedText(const CompletionPopup* c) {
  if (!CompletionPopup_IsVisible(c) || c->Selected < 0 || c->Selected >= static_cast<int32_t>(c->Shown.size()))
    return {};
  return Row(c, c->Selected).Text;
}

void CompletionPopup_Select(CompletionPopup* c, int32_t index) {
  if (!c) return;
  const int32_t count = static_cast<int32_t>(c->Shown.size());
  c->Selected = count == 0 ? -1 : Clamp(index, 0, count - 1);
  c->Picked = c->Selected >= 0;
  ScrollIntoView(c);
  Repaint(c);
}

std::u16string CompletionPopup_SpellLikeTyped(std::u16string_view typed, std::u16string_view text) {
  if (typed.size() > text.size() || !FoldedStartsWith(text, vxFilter_Fold(typed))) return std::u16string(text);
  int32_t letters = 0, capitals = 0;
  for (char16_t u : typed) {
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) ++letters;
    if (u >= u'A' && u <= u'Z') ++capitals;
  }
  std::u16string out(typed);
  for (char16_t u : text.substr(typed.size())) {
    if (letters >= 2 && capitals == letters && u >= u'a' && u <= u'z') u = static_cast<char16_t>(u - 32);
    else if (letters >= 2 && capitals < letters && u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u + 32);
    out.push_back(u);
  }
  return out;
}

void CompletionPopup_Commit(CompletionPopup* c) {
  if (!c) return;
  std::u16string text = CompletionPopup_GetSelectedText(c);
  // A keyword goes in as the user writes keywords: what they typed of it
  // stays and the rest follows it ("If", "Then", "Integer"). Names the
  // program declares keep their declared spelling.
  if (!text.empty() && (Row(c, c->Selected).Kind == -1 || Row(c, c->Selected).Kind == -2))
    text = CompletionPopup_SpellLikeTyped(TypedWord(c), text);
  const int64_t a = c->Anchor;
  CodeView* owner = c->Owner;
  CompletionPopup_Close(c);
  if (owner && owner->Editor && !text.empty()) CodeView_ReplaceRange(owner, a, CodeView_GetCaretPos(owner), text);
}

int32_t CompletionPopup_GetCount(const CompletionPopup* c) { return c ? static_cast<int32_t>(c->Shown.size()) : 0; }

CompletionItem CompletionPopup_GetRow(const CompletionPopup* c, int32_t index) {
  if (!c || index < 0 || index >= static_cast<int32_t>(c->Shown.size())) return {};
  return Row(c, index);
}

int32_t CompletionPopup_RowHeight(const CompletionPopup* c) {
  if (!c) return 0;
  return std::max(Dp(c, 20), vxFont_Height(c->TextFont) + Dp(c, 4));
}

void CompletionPopup_RowPoint(const CompletionPopup* c, int32_t index, int32_t* x, int32_t* y) {
  const int32_t rh = CompletionPopup_RowHeight(c);
  if (x) *x = c ? Border(c) + Dp(c, 22) / 2 : 0;
  if (y) *y = c ? Border(c) + rh * (index - c->Top) + rh / 2 : 0;
}

uint32_t CompletionPopup_KindColor(int32_t kind, const EditorConfig& k) {
  auto pick = [&](const StyleColors& s) {
    const int32_t rgb = s.Fore >= 0 ? s.Fore : k.DefaultStyle.Fore >= 0 ? k.DefaultStyle.Fore : k.CallTipFore;
    return EditorColors_Opaque(rgb);
  };
  switch (kind) {
    case -2: case -1: case 12: return pick(k.KeywordStyle);
    case 1: case 2: return pick(k.Keyword2Style);
    case 4: case 5: case 11: case 13: return pick(k.Keyword3Style);
    case 7: case 8: return pick(k.NumberStyle);
    default: return EditorColors_Opaque(k.CallTipFore);
  }
}
