#include "vxControls/vxColumnHeader/vxColumnHeader.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

constexpr uint8_t kRoles[kColumnHeaderColorSlots] = {VXROLE_Surface, VXROLE_SurfaceHot, VXROLE_Selected,
                                                     VXROLE_TextDim, VXROLE_TextHot,    VXROLE_SelectedText,
                                                     VXROLE_Border,  VXROLE_FocusRing,  VXROLE_Accent};
bool g_init = false;

VXCOLUMNHEADER_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXCOLUMNHEADER_STATE>(node, vxColumnHeader_Handler); }
uint32_t* Slots(VXCOLUMNHEADER_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }
int64_t Count(VXCOLUMNHEADER_STATE* s) { return static_cast<int64_t>(s->columns.size()); }
bool Valid(VXCOLUMNHEADER_STATE* s, int64_t i) { return s && i >= 0 && i < Count(s); }
VXCOLUMNHEADER_COLUMN& Col(VXCOLUMNHEADER_STATE* s, int64_t i) { return s->columns[static_cast<size_t>(i)]; }
int64_t MinW(VXCOLUMNHEADER_STATE* s, int64_t i) {
  return Col(s, i).MinWidth >= 1 ? Col(s, i).MinWidth : vxControl_Scale(s->node, 16);
}
int64_t Fill(VXCOLUMNHEADER_STATE* s) {
  if (s->fillColumn == -2) return s->columns.empty() ? -1 : Count(s) - 1;
  return Valid(s, s->fillColumn) ? s->fillColumn : -1;
}
void Dirty(VXCOLUMNHEADER_STATE* s) {
  s->layoutDirty = true;
  vxWidget_Invalidate(s->node);
}

void Layout(VXCOLUMNHEADER_STATE* s) {
  if (!s->layoutDirty) return;
  s->layoutDirty = false;
  if (s->columns.empty()) return;
  if (s->node->width < 1 || s->node->height < 1) {
    s->layoutDirty = true;
    return;
  }
  const int64_t fill = Fill(s);
  std::vector<int64_t> w(s->columns.size());
  int64_t sum = 0;
  for (int64_t i = 0; i < Count(s); ++i) {
    if (i == fill) continue;
    w[static_cast<size_t>(i)] = std::max(Col(s, i).Width, MinW(s, i));
    sum += w[static_cast<size_t>(i)];
  }
  if (fill >= 0) w[static_cast<size_t>(fill)] = std::max<int64_t>(s->node->width - sum, MinW(s, fill));
  int64_t x = 0;
  for (int64_t i = 0; i < Count(s); ++i) {
    Col(s, i).Rect = {static_cast<int32_t>(x), 0, static_cast<int32_t>(x + w[static_cast<size_t>(i)]), s->node->height};
    x += w[static_cast<size_t>(i)];
  }
}

int64_t DividerAt(VXCOLUMNHEADER_STATE* s, int64_t x, int64_t y) {
  Layout(s);
  if (y < 0 || y >= s->node->height) return -1;
  const int64_t grip = vxControl_Scale(s->node, 3), fill = Fill(s);
  for (int64_t i = Count(s) - 1; i >= 0; --i)
    if (i != fill && std::llabs(x - Col(s, i).Rect.right) <= grip) return i;
  return -1;
}

int64_t ColumnAt(VXCOLUMNHEADER_STATE* s, int64_t x, int64_t y) {
  Layout(s);
  if (y < 0 || y >= s->node->height) return -1;
  for (int64_t i = 0; i < Count(s); ++i)
    if (Col(s, i).Rect.left <= x && x < Col(s, i).Rect.right) return i;
  return -1;
}

void Hover(VXCOLUMNHEADER_STATE* s, int64_t x, int64_t y) {
  const int64_t d = DividerAt(s, x, y);
  const int64_t c = d < 0 ? ColumnAt(s, x, y) : -1;
  if (d != s->hotDivider || c != s->hotColumn) {
    s->hotDivider = d;
    s->hotColumn = c;
    vxWidget_Invalidate(s->node);
  }
  vxTooltip_SetHotItem(&s->basics.tooltip, static_cast<int32_t>(s->hotColumn));
  vxWidget_SetCursor(s->node, (s->resizingColumn >= 0 || d >= 0) ? VX_CURSOR_SIZEWE : VX_CURSOR_ARROW);
}

void CancelResize(VXCOLUMNHEADER_STATE* s) {
  if (s->resizingColumn < 0) return;
  const int64_t i = s->resizingColumn;
  s->resizingColumn = -1;
  if (!Valid(s, i)) return;
  Col(s, i).Width = s->resizeStartWidth;
  Dirty(s);
  vxWidget_SetCursor(s->node, VX_CURSOR_ARROW);
  if (s->onWidthChanged) s->onWidthChanged(s->node, i, Col(s, i).Width, false);
}

std::u16string TipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXCOLUMNHEADER_STATE* s = State(owner);
  if (!Valid(s, item)) return {};
  return s->basics.onTooltip ? s->basics.onTooltip(owner, item) : Col(s, item).Text;
}

}  // namespace

VXCOLUMNHEADER_COLORS vxColumnHeader_ThemeColors(const VXTHEME_COLORS* theme) {
  VXCOLUMNHEADER_COLORS c{};
  vxControl_FillColors(theme, kRoles, kColumnHeaderColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxColumnHeader_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxColumnHeader_InitModule();
  auto* s = new VXCOLUMNHEADER_STATE{};
  s->id = id;
  s->fillColumn = -2;
  s->hotColumn = s->hotDivider = s->pressedColumn = s->resizingColumn = -1;
  s->layoutDirty = true;
  s->colors = {0xFF2C313A, 0xFF373D48, 0xFF264F78, 0xFF969CA6, 0xFFE2E6EE, 0xFFFFFFFF, 0xFF444A56, 0xFF61AFEF, 0xFF569CD6};
  s->columns.reserve(8);
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxColumnHeader_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  s->padding = vxControl_Scale(node, 8);
  vxControl_CreateColors(node, kRoles, kColumnHeaderColorSlots, Slots(s), "ColumnHeader");
  vxTooltip_Attach(&s->basics.tooltip, node, TipText);
  vxTooltip_SetDelay(&s->basics.tooltip, 0, 250);
  vxTooltip_SetHotItem(&s->basics.tooltip, -1);
  return node;
}

int64_t vxColumnHeader_InsertColumn(VX_WIDGET* node, int64_t index, std::u16string_view text, int64_t width,
                                    int64_t minWidth, uint64_t data) {
  VXCOLUMNHEADER_STATE* s = State(node);
  if (!s) return -1;
  const int64_t i = std::clamp<int64_t>(index, 0, Count(s));
  s->columns.insert(s->columns.begin() + i, {std::u16string(text), data, width <= 0 ? 100 : width,
                                             minWidth <= 0 ? 0 : minWidth, {0, 0, 0, 0}});
  if (s->fillColumn >= 0 && s->fillColumn >= i) ++s->fillColumn;
  s->pressedColumn = s->resizingColumn = s->hotColumn = s->hotDivider = -1;
  if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
  vxWidget_SetCursor(node, VX_CURSOR_ARROW);
  Dirty(s);
  return i;
}

int64_t vxColumnHeader_AddColumn(VX_WIDGET* node, std::u16string_view text, int64_t width, int64_t minWidth, uint64_t data) {
  VXCOLUMNHEADER_STATE* s = State(node);
  return s ? vxColumnHeader_InsertColumn(node, Count(s), text, width, minWidth, data) : -1;
}
int64_t vxColumnHeader_GetColumnCount(VX_WIDGET* node) {
  VXCOLUMNHEADER_STATE* s = State(node);
  return s ? Count(s) : 0;
}
std::u16string vxColumnHeader_GetColumnText(VX_WIDGET* node, int64_t i) {
  VXCOLUMNHEADER_STATE* s = State(node);
  return Valid(s, i) ? Col(s, i).Text : std::u16string();
}
bool vxColumnHeader_SetColumnText(VX_WIDGET* node, int64_t i, std::u16string_view text) {
  VXCOLUMNHEADER_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  Col(s, i).Text = text;
  vxWidget_Invalidate(node);
  return true;
}
int64_t vxColumnHeader_GetColumnWidth(VX_WIDGET* node, int64_t i) {
  VXCOLUMNHEADER_STATE* s = State(node);
  return Valid(s, i) ? Col(s, i).Width : 0;
}
bool vxColumnHeader_SetColumnWidth(VX_WIDGET* node, int64_t i, int64_t width) {
  VXCOLUMNHEADER_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  Col(s, i).Width = std::max(width, MinW(s, i));
  if (s->resizingColumn == i) {
    s->resizeStartWidth = Col(s, i).Width;
    s->resizeStartX = s->lastX;
  }
  Dirty(s);
  return true;
}
bool vxColumnHeader_GetColumnRect(VX_WIDGET* node, int64_t i, VXRECT* out) {
  VXCOLUMNHEADER_STATE* s = State(node);
  if (out) *out = {0, 0, 0, 0};
  if (!Valid(s, i) || !out) return false;
  Layout(s);
  *out = Col(s, i).Rect;
  return true;
}
int64_t vxColumnHeader_GetFillColumn(VX_WIDGET* node) {
  VXCOLUMNHEADER_STATE* s = State(node);
  return s ? Fill(s) : -1;
}
bool vxColumnHeader_SetFillColumn(VX_WIDGET* node, int64_t v) {
  VXCOLUMNHEADER_STATE* s = State(node);
  if (!s || !(v == -1 || v == -2 || Valid(s, v))) return false;
  s->fillColumn = v;
  Dirty(s);
  return true;
}
int64_t vxColumnHeader_GetPadding(VX_WIDGET* node) {
  VXCOLUMNHEADER_STATE* s = State(node);
  return s ? s->padding : 0;
}
void vxColumnHeader_SetPadding(VX_WIDGET* node, int64_t px) {
  if (VXCOLUMNHEADER_STATE* s = State(node)) s->padding = std::max<int64_t>(px, 0), vxWidget_Invalidate(node);
}
TTF_Font* vxColumnHeader_GetFont(VX_WIDGET* node) {
  VXCOLUMNHEADER_STATE* s = State(node);
  return s ? s->font : nullptr;
}
bool vxColumnHeader_SetFont(VX_WIDGET* node, TTF_Font* font) {
  if (!vxBasics_StoreFont(State(node), font)) return false;
  vxWidget_Invalidate(node);
  return true;
}
uint32_t vxColumnHeader_GetBackColor(VX_WIDGET* node) {
  VXCOLUMNHEADER_STATE* s = State(node);
  return s ? s->colors.BackColor : 0;
}
uint32_t vxColumnHeader_SetBackColor(VX_WIDGET* node, uint32_t c) { return vxBasics_SetBackColor(node, State(node), c); }
void vxColumnHeader_GetColors(VX_WIDGET* node, VXCOLUMNHEADER_COLORS* out) { vxBasics_GetColors(State(node), out); }
void vxColumnHeader_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  VXCOLUMNHEADER_STATE* s = State(node);
  if (!s || !theme || s->ownColors) return;
  vxControl_ThemeColors(node, theme, kRoles, kColumnHeaderColorSlots, Slots(s), "ColumnHeader");
  vxWidget_Invalidate(node);
}
void vxColumnHeader_SetHoverTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_HOVER, ms); }
int32_t vxColumnHeader_GetHoverTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_HOVER); }
void vxColumnHeader_SetAutoPopTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxColumnHeader_GetAutoPopTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_AUTOPOP); }
void vxColumnHeader_SetReshowTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_RESHOW, ms); }
int32_t vxColumnHeader_GetReshowTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_RESHOW); }
void vxColumnHeader_SetTooltipCallback(VX_WIDGET* node, HDR_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(node), cb); }
void vxColumnHeader_SetClickCallback(VX_WIDGET* node, HDR_ClickCallbackSub cb) {
  if (VXCOLUMNHEADER_STATE* s = State(node)) s->onClick = cb;
}
void vxColumnHeader_SetWidthChangedCallback(VX_WIDGET* node, HDR_WidthChangedCallbackSub cb) {
  if (VXCOLUMNHEADER_STATE* s = State(node)) s->onWidthChanged = cb;
}
void vxColumnHeader_SetPaintCallback(VX_WIDGET* node, HDR_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxColumnHeader_SetAutoSizeCallback(VX_WIDGET* node, HDR_AutoSizeCallbackFunc cb) {
  if (VXCOLUMNHEADER_STATE* s = State(node)) s->onAutoSize = cb;
}

void vxColumnHeader_PaintColumnDefault(VXCOLUMNHEADER_PAINTINFO* p) {
  VXCOLUMNHEADER_STATE* s = p ? State(p->hHeader) : nullptr;
  if (!s || !p->Painter) return;
  const int32_t sc = vxControl_Scale(s->node, 4), pad = static_cast<int32_t>(s->padding);
  uint32_t fore = s->colors.ForeColor;
  if (p->Pressed || p->Hot) {
    vxPaint_SetFillColor(p->Painter, p->Pressed ? s->colors.BackColorPressed : s->colors.BackColorHot);
    vxPaint_FillRect(p->Painter, &p->Rect);
    fore = p->Pressed ? s->colors.ForeColorPressed : s->colors.ForeColorHot;
  }
  VXRECT tr{p->Rect.left + pad, p->Rect.top, p->Rect.right - pad, p->Rect.bottom};
  if (p->SortMark == 1 || p->SortMark == 2) {
    const int32_t cy = (p->Rect.top + p->Rect.bottom) / 2;
    const int32_t base = p->SortMark == 1 ? cy + sc / 2 : cy - sc / 2;
    const int32_t apex = p->SortMark == 1 ? cy - sc : cy + sc;
    const VXPOINT pts[3] = {{tr.right - 2 * sc, base}, {tr.right, base}, {tr.right - sc, apex}};
    vxPaint_SetFillColor(p->Painter, s->colors.SortMarkColor);
    vxPaint_FillPolygon(p->Painter, pts, 3, 0);
    tr.right -= 3 * sc;
  }
  if (tr.right > tr.left) {
    vxPaint_SetFont(p->Painter, vxControl_Font(s->node, s->font));
    vxPaint_SetTextColor(p->Painter, fore);
    vxPaint_DrawText(p->Painter, p->Text, &tr, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
  }
  if (!p->IsFill) {
    const bool hot = p->DividerHot || p->Resizing;
    const int32_t b = hot ? 2 : 1;
    const VXRECT d{p->Rect.right - b, p->Rect.top + sc, p->Rect.right, p->Rect.bottom - sc};
    if (d.bottom > d.top) {
      vxPaint_SetFillColor(p->Painter, hot ? s->colors.DividerColorHot : s->colors.DividerColor);
      vxPaint_FillRect(p->Painter, &d);
    }
  }
}

bool vxColumnHeader_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCOLUMNHEADER_STATE* s = State(node);
  if (!s || !e) return false;
  const int64_t x = std::lround(e->x), y = std::lround(e->y);
  switch (e->kind) {
    case VX_EV_PAINT: {
      if (!e->painter) return true;
      Layout(s);
      const VXRECT all{0, 0, node->width, node->height};
      vxPaint_SetFillColor(e->painter, s->colors.BackColor);
      vxPaint_FillRect(e->painter, &all);
      const int64_t fill = Fill(s);
      for (int64_t i = 0; i < Count(s); ++i) {
        const VXRECT& r = Col(s, i).Rect;
        if (r.right <= 0 || r.left >= node->width) continue;
        VXCOLUMNHEADER_PAINTINFO info{node, i, e->painter, r, i == s->hotColumn, i == s->pressedColumn,
                                      i == s->hotDivider, i == s->resizingColumn, i == fill, Col(s, i).Text, 0};
        vxPaint_PushClip(e->painter, &r);
        if (s->basics.onPaint) s->basics.onPaint(&info);
        else vxColumnHeader_PaintColumnDefault(&info);
        vxPaint_PopClip(e->painter);
      }
      return true;
    }
    case VX_EV_RESIZED:
      Dirty(s);
      return true;
    case VX_EV_MOUSEMOVE:
      s->lastX = x;
      if (s->resizingColumn >= 0) {
        const int64_t i = s->resizingColumn;
        const int64_t w = std::max(s->resizeStartWidth + (x - s->resizeStartX), MinW(s, i));
        if (w != Col(s, i).Width) {
          Col(s, i).Width = w;
          Dirty(s);
          if (s->onWidthChanged) s->onWidthChanged(node, i, w, true);
        }
      } else {
        Hover(s, x, y);
      }
      return true;
    case VX_EV_LEAVE:
      if (s->resizingColumn < 0) {
        if (s->hotColumn != -1 || s->hotDivider != -1) s->hotColumn = s->hotDivider = -1, vxWidget_Invalidate(node);
        vxTooltip_SetHotItem(&s->basics.tooltip, -1);
        vxTooltip_Hide(&s->basics.tooltip);
        vxWidget_SetCursor(node, VX_CURSOR_ARROW);
      }
      return true;
    case VX_EV_LBUTTONDOWN: {
      vxWidget_SetCapture(node);
      s->lastX = x;
      const int64_t d = DividerAt(s, x, y), c = ColumnAt(s, x, y);
      vxTooltip_Hide(&s->basics.tooltip);
      if (d >= 0 && e->clicks >= 2) {
        const int64_t w = s->onAutoSize ? s->onAutoSize(node, d) : 0;
        if (w > 0) {
          Col(s, d).Width = std::max(w, MinW(s, d));
          Dirty(s);
          if (s->onWidthChanged) s->onWidthChanged(node, d, Col(s, d).Width, false);
        }
      } else if (d >= 0) {
        s->resizingColumn = d;
        s->resizeStartWidth = std::max(Col(s, d).Width, MinW(s, d));
        s->resizeStartX = x;
        vxWidget_SetCursor(node, VX_CURSOR_SIZEWE);
      } else if (c >= 0) {
        s->pressedColumn = c;
      }
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_LBUTTONUP: {
      const int64_t pressed = s->pressedColumn, resizing = s->resizingColumn;
      s->pressedColumn = s->resizingColumn = -1;
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      vxWidget_Invalidate(node);
      if (resizing >= 0 && Valid(s, resizing)) {
        if (s->onWidthChanged) s->onWidthChanged(node, resizing, Col(s, resizing).Width, false);
      } else if (pressed >= 0 && DividerAt(s, x, y) < 0 && ColumnAt(s, x, y) == pressed) {
        if (s->onClick) s->onClick(node, pressed);
      }
      Hover(s, x, y);
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      return true;
    case VX_EV_CAPTURELOST:
      if (s->pressedColumn >= 0) s->pressedColumn = -1, vxWidget_Invalidate(node);
      CancelResize(s);
      return true;
    case VX_EV_KEYDOWN:
      if (e->key != SDLK_ESCAPE || s->resizingColumn < 0) return false;
      CancelResize(s);
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      return true;
    case VX_EV_ENABLED:
      if (!e->flag) {
        CancelResize(s);
        s->pressedColumn = -1;
        if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
        s->hotColumn = s->hotDivider = -1;
        vxWidget_Invalidate(node);
      }
      return true;
    case VX_EV_SCALE: {
      if (!vxControl_ScaleUsable(e)) return true;
      auto sc = [&](int64_t v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * e->newScale / e->oldScale)); };
      for (auto& c : s->columns) c.Width = sc(c.Width), c.MinWidth = sc(c.MinWidth);
      s->padding = sc(s->padding);
      Dirty(s);
      return true;
    }
    case VX_EV_THEME: {
      const VXTHEME_COLORS t = vxWidget_Theme(node);
      vxColumnHeader_ApplyTheme(node, &t);
      return true;
    }
    case VX_EV_DESTROY:
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxColumnHeader_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
