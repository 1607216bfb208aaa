/*
 * Runs a row of tabs that can be selected, closed, dragged into a new order and scrolled by whole
 * tabs. Setters change the VXTABBAR_STATE behind the node and call Dirty when widths or positions
 * are affected; Layout then rebuilds the rectangles when painting, hit testing or a query needs
 * them. vxTabBar_Handler turns pointer, wheel and key events into changes of the hot, pressed and
 * selected indexes, which must be kept in step whenever tabs are inserted or moved. User actions
 * are reported through callbacks, while selection and order set by the program are not. The close
 * callback is a request: the bar leaves the tab in place.
 */
#include "vxControls/vxTabBar/vxTabBar.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

// One role per colour, in the field order of VXTABBAR_COLORS, because Slots treats that struct as
// a uint32_t array. Changing one order without the other gives the wrong colours.
constexpr uint8_t kRoles[kTabBarColorSlots] = {
    VXROLE_Window,     VXROLE_Border,  VXROLE_Surface,    VXROLE_SurfaceHot, VXROLE_Window,
    VXROLE_Selected,   VXROLE_TextDim, VXROLE_TextHot,    VXROLE_TextStrong, VXROLE_TextDim,
    VXROLE_TextHot,    VXROLE_Accent,  VXROLE_FocusRing,
};
bool g_init = false;

VXTABBAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXTABBAR_STATE>(node, vxTabBar_Handler); }
uint32_t* Slots(VXTABBAR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }
bool Valid(const VXTABBAR_STATE* s, int32_t i) { return s && i >= 0 && static_cast<size_t>(i) < s->tabs.size(); }
int32_t Count(const VXTABBAR_STATE* s) { return static_cast<int32_t>(s->tabs.size()); }
// Does no range check; callers test the index with Valid or take it from a loop or a hit test.
VXTABBAR_TAB& Tab(VXTABBAR_STATE* s, int32_t i) { return s->tabs[static_cast<size_t>(i)]; }
// Left and top are inside, right and bottom are not, so neighbouring tabs never both claim a
// point.
bool In(const VXRECT& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
bool Empty(const VXRECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void Dirty(VXTABBAR_STATE* s) {
  s->layoutDirty = true;
  vxWidget_Invalidate(s->node);
}

// Measures every tab, settles which one comes first, then places the tabs from there. Stale marks
// are cleared at the start and set again if the bar has no size yet; a pending
// makeSelectionVisible then also waits for the next call.
void Layout(VXTABBAR_STATE* s) {
  if (!s->layoutDirty) return;
  s->layoutDirty = false;
  if (s->tabs.empty()) return;
  const int32_t W = s->node->width, H = s->node->height;
  if (W < 1 || H < 1) {
    s->layoutDirty = true;
    return;
  }
  TTF_Font* font = vxControl_Font(s->node, s->font);
  const int32_t b = s->borderWidth, p = s->padding, ic = s->iconWidth;
  // Room for an icon and a close box is kept on both sides whether or not the tab shows them, so
  // setting an icon or the closable flag doesn't shift anything. With padding 8, icon width 20 and
  // border 1, a caption of 60 gives 60 + 2 * 29 = 118, unless minWidth is larger.
  for (auto& t : s->tabs) t.width = std::max(t.minWidth, vxFont_UTextWidth(font, t.caption) + 2 * (p + ic + b));
  const int32_t n = Count(s);
  // Setters store firstVisible without an upper limit; it is brought into range here, where the
  // count is known to be at least 1.
  s->firstVisible = std::clamp(s->firstVisible, 0, n - 1);
  // A one-time request. Once served it is cleared, so the user can scroll the selected tab out of
  // view afterwards.
  if (s->makeSelectionVisible) {
    s->makeSelectionVisible = false;
    if (Valid(s, s->selected)) {
      if (s->selected < s->firstVisible) {
        s->firstVisible = s->selected;
      } else {
        int32_t sum = 0;
        // Adds widths from the selected tab leftwards until the bar is full; the tab after the one
        // that overflowed becomes the first. With five tabs of 100, a bar of 250, firstVisible 0
        // and tab 4 selected, the sum passes 250 at tab 2, so firstVisible becomes 3.
        for (int32_t i = s->selected; i >= s->firstVisible; --i) {
          sum += Tab(s, i).width;
          if (sum > W) {
            // The min covers a selected tab wider than the whole bar: the sum overflows on the tab
            // itself, and i + 1 would step past it.
            s->firstVisible = std::min(i + 1, s->selected);
            break;
          }
        }
      }
    }
  }
  // Sums the widths from a tab to the end. The loop below uses it to scroll back while the
  // preceding tab would fit as well, so no room is wasted at the right. With five tabs of 100 and
  // a bar of 300, firstVisible 4 goes back to 2, where tabs 2 to 4 fill the bar.
  auto tail = [&](int32_t from) {
    int32_t sum = 0;
    for (int32_t i = from; i < n; ++i) sum += Tab(s, i).width;
    return sum;
  };
  while (s->firstVisible > 0 && W >= Tab(s, s->firstVisible - 1).width + tail(s->firstVisible)) --s->firstVisible;
  int32_t x = 0;
  for (int32_t i = 0; i < n; ++i) {
    VXTABBAR_TAB& t = Tab(s, i);
    if (i < s->firstVisible) {
      // Tabs scrolled off to the left get empty rectangles, and Paint tells them by that. Tabs
      // past the right edge keep real ones, which vxTabBar_CanScroll relies on.
      t.tab = t.inner = t.text = t.iconRect = t.close = {0, 0, 0, 0};
      continue;
    }
    t.tab = {x, 0, x + t.width, H};
    x += t.width;
    // The selected tab's fill reaches the bottom edge, without a border strip, so it joins the
    // area below the bar.
    t.inner = {t.tab.left + b, t.tab.top + b, t.tab.right - b, i == s->selected ? t.tab.bottom : t.tab.bottom - b};
    const int32_t c = (t.tab.top + t.tab.bottom) / 2 - ic / 2;
    // In the 118-wide example at x = 0, the icon spans 9 to 29, the close box 89 to 109 and the
    // text 29 to 89, exactly the caption's 60.
    t.iconRect = {t.tab.left + b + p, c, t.tab.left + b + p + ic, c + ic};
    t.close = {t.tab.right - b - p - ic, c, t.tab.right - b - p, c + ic};
    t.text = {t.iconRect.right, t.tab.top + b, t.close.left, t.tab.bottom - b};
  }
}

// Starts at firstVisible, since earlier tabs have no rectangle. The node bounds are tested first
// because tabs may extend beyond the right edge.
int32_t HitTest(VXTABBAR_STATE* s, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= s->node->width || y >= s->node->height) return -1;
  Layout(s);
  for (int32_t i = s->firstVisible; i < Count(s); ++i)
    if (In(Tab(s, i).tab, x, y)) return i;
  return -1;
}

// True from the callback makes pointer moves, left and middle presses and the wheel skip the rest
// of their handling. For leave, releases and the right button the answer is ignored.
bool Message(VXTABBAR_STATE* s, const VX_EVENT* e, int32_t index) {
  if (!s->basics.onMessage) return false;
  VXTABBAR_MESSAGEINFO info{s->node, e->kind, e->x, e->y, e->clicks, e->wheelY, index};
  return s->basics.onMessage(&info);
}

std::u16string TipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXTABBAR_STATE* s = State(owner);
  // No tip while a tab is being dragged.
  if (!Valid(s, item) || s->dragging) return {};
  if (s->basics.onTooltip) return s->basics.onTooltip(owner, item);
  return Tab(s, item).caption;
}

// Puts the arrow cursor back only if a drag had changed it, so it can be called at any time.
void EndDrag(VXTABBAR_STATE* s) {
  if (s->dragging) vxWidget_SetCursor(s->node, VX_CURSOR_ARROW);
  s->dragging = false;
}

// Takes the tab out of a and puts it back so that it ends at index b. Moving 1 to 3 in A B C D
// gives A C D B.
void Move(VXTABBAR_STATE* s, int32_t a, int32_t b) {
  if (a == b) return;
  VXTABBAR_TAB t = std::move(Tab(s, a));
  s->tabs.erase(s->tabs.begin() + a);
  s->tabs.insert(s->tabs.begin() + b, std::move(t));
  // Keeps an index on the same tab after the move. In the example above, C was at 2 and lies
  // between a and b, so its index drops to 1; moving leftwards raises the indexes between instead.
  // The value -1 falls outside the range and stays.
  auto follow = [&](int32_t& idx) {
    if (idx == a) {
      idx = b;
    } else if (idx >= std::min(a, b) && idx <= std::max(a, b) && idx >= 0) {
      idx += a < b ? -1 : 1;
    }
  };
  follow(s->selected);
  follow(s->hot);
  Dirty(s);
}

// Selection by pointer or key. The callback comes last, so the owner already sees the new
// selection, and choosing the current tab again reports nothing.
void UserSelect(VXTABBAR_STATE* s, int32_t i) {
  if (!Valid(s, i) || i == s->selected) return;
  const int32_t old = s->selected;
  s->selected = i;
  s->makeSelectionVisible = true;
  Dirty(s);
  if (s->onSelChange) s->onSelChange(s->node, old, i);
}

void ThemeBorder(VXTABBAR_STATE* s) {
  // A width set through vxTabBar_SetBorderWidth wins over the theme for good.
  if (s->borderWidthSet) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(s->node);
  // A negative theme width counts as 1 before scaling; 0 is respected and means no border.
  const int32_t w = std::max(vxControl_Scale(s->node, shape.BorderWidth < 0 ? 1 : shape.BorderWidth), 0);
  if (w != s->borderWidth) {
    s->borderWidth = w;
    s->layoutDirty = true;
  }
}

void FillRect(VX_PAINT* p, const VXRECT& r, uint32_t c) {
  if (Empty(r)) return;
  vxPaint_SetFillColor(p, c);
  vxPaint_FillRect(p, &r);
}

void PaintTab(VXTABBAR_STATE* s, VX_PAINT* p, int32_t i) {
  const VXTABBAR_TAB& t = Tab(s, i);
  const bool selected = i == s->selected, hot = i == s->hot;
  const bool dragging = s->dragging && i == s->pressed;
  const VXTABBAR_COLORS& c = s->colors;
  uint32_t back = c.TabBackColor, fore = c.TextColor;
  // Dragging outranks selected, and selected outranks hot, so a tab in several states gets one
  // consistent pair of colours.
  if (dragging) back = c.TabBackColorDrag, fore = c.TextColorSelected;
  else if (selected) back = c.TabBackColorSelected, fore = c.TextColorSelected;
  else if (hot) back = c.TabBackColorHot, fore = c.TextColorHot;
  FillRect(p, t.inner, back);
  if (selected) FillRect(p, {t.inner.left, t.inner.top, t.inner.right, t.inner.top + vxControl_Scale(s->node, 2)}, c.AccentColor);
  TTF_Font* font = vxControl_Font(s->node, s->font);
  // Icons are characters of the glyph font, so without that font none are drawn, though their
  // space stays reserved.
  if (!t.icon.empty() && s->glyphFont) {
    vxPaint_SetFont(p, s->glyphFont);
    vxPaint_SetTextColor(p, fore);
    vxPaint_DrawText(p, t.icon, &t.iconRect, VX_TEXT_CENTER | VX_TEXT_VCENTER);
  }
  if (font && !Empty(t.text)) {
    vxPaint_SetFont(p, font);
    vxPaint_SetTextColor(p, fore);
    vxPaint_DrawText(p, t.caption, &t.text, VX_TEXT_LEFT | VX_TEXT_VCENTER);
  }
  const bool closeHot = hot && s->closeHot;
  // The close mark appears on the hot and the selected tab only, which keeps the others quiet.
  // Clicks on it work by the rectangle and the closable flag, not by what is drawn.
  if (t.closable && (hot || selected || closeHot)) {
    vxPaint_SetTextColor(p, closeHot ? c.CloseColorHot : c.CloseColor);
    if (s->glyphFont) {
      vxPaint_SetFont(p, s->glyphFont);
      vxPaint_DrawText(p, u"\uF369", &t.close, VX_TEXT_CENTER | VX_TEXT_VCENTER);
    } else if (font) {
      // Without a glyph font, a multiplication sign from the text font takes its place.
      vxPaint_SetFont(p, font);
      vxPaint_DrawText(p, u"\u00D7", &t.close, VX_TEXT_CENTER | VX_TEXT_VCENTER);
    }
  }
  // The ring shows keyboard focus on the selected tab; with no selection there is none.
  if (s->focused && selected) {
    const int32_t in = vxControl_Scale(s->node, 2);
    const VXRECT r{t.inner.left + in, t.inner.top + in, t.inner.right - in, t.inner.bottom - in};
    if (!Empty(r)) {
      vxPaint_SetFillColor(p, c.FocusRingColor);
      vxPaint_FillRectFrame(p, &r, 1);
    }
  }
}

// Fills the background, draws the tabs, then lays the border over them. A paint callback replaces
// the drawing of the tabs but not of the background or border.
void Paint(VXTABBAR_STATE* s, VX_PAINT* p) {
  Layout(s);
  const int32_t W = s->node->width, H = s->node->height;
  FillRect(p, {0, 0, W, H}, s->colors.BackColor);
  for (int32_t i = 0; i < Count(s); ++i) {
    const VXTABBAR_TAB& t = Tab(s, i);
    if (Empty(t.tab)) continue;
    // Positions grow with the index, so all later tabs are out of view too.
    if (t.tab.left >= W) break;
    if (s->basics.onPaint) {
      VXTABBAR_PAINTINFO info{s->node, i, p, t.inner, t.text, t.iconRect, t.close,
                              i == s->selected, i == s->hot, i == s->hot && s->closeHot, i == s->pressed,
                              s->dragging && i == s->pressed, s->focused, t.caption};
      s->basics.onPaint(&info);
    } else {
      PaintTab(s, p, i);
    }
  }
  const int32_t b = s->borderWidth;
  if (b <= 0) return;
  const uint32_t bc = s->colors.BorderColor;
  // With no selected tab laid out, the bottom line runs unbroken over the full width.
  if (!Valid(s, s->selected) || Empty(Tab(s, s->selected).tab)) {
    FillRect(p, {0, H - b, W, H}, bc);
    return;
  }
  const VXRECT& r = Tab(s, s->selected).tab;
  // The bottom line leaves a gap under the selected tab, and the other three strips frame it. For
  // a tab from 100 to 200 in a bar of 400, the line covers 0 to 100 and 200 to 400. FillRect drops
  // pieces that come out empty, such as the left one for a tab at x = 0.
  FillRect(p, {0, H - b, r.left, H}, bc);
  FillRect(p, {r.right, H - b, W, H}, bc);
  FillRect(p, {r.left, 0, r.left + b, H}, bc);
  FillRect(p, {r.left, 0, r.right, b}, bc);
  FillRect(p, {r.right - b, 0, r.right, H}, bc);
}

// Forgets a left or middle press without acting on it. The capture is not touched here.
void ClearPress(VXTABBAR_STATE* s) {
  s->pressed = -1;
  s->pressedOnClose = false;
  s->middlePressed = -1;
  EndDrag(s);
}

}  // namespace

VXTABBAR_COLORS vxTabBar_ThemeColors(const VXTHEME_COLORS* theme) {
  VXTABBAR_COLORS c{};
  vxControl_FillColors(theme, kRoles, kTabBarColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxTabBar_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxTabBar_InitModule();
  auto* s = new VXTABBAR_STATE{};
  s->id = id;
  // These fields hold tab indexes, and the zero from initialisation would name the first tab; -1
  // means none.
  s->hot = s->pressed = s->middlePressed = s->selected = -1;
  s->layoutDirty = true;
  s->colors = {0xFF21252B, 0xFF444A56, 0xFF2C313A, 0xFF373D48, 0xFF21252B, 0xFF264F78, 0xFF969CA6,
               0xFFE2E6EE, 0xFFFFFFFF, 0xFF969CA6, 0xFFE2E6EE, 0xFF569CD6, 0xFF61AFEF};
  s->tabs.reserve(16);
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxTabBar_Handler, s);
  if (!node) {
    // Ownership passes to the node only on success; from then on VX_EV_DESTROY deletes the state.
    delete s;
    return nullptr;
  }
  s->node = node;
  s->padding = vxControl_Scale(node, 8);
  s->iconWidth = vxControl_Scale(node, 20);
  // A starting width of at least one pixel, which ThemeBorder replaces if the theme's shape asks
  // for another.
  s->borderWidth = std::max(vxControl_Scale(node, 1), 1);
  ThemeBorder(s);
  vxControl_CreateColors(node, kRoles, kTabBarColorSlots, Slots(s), "TabBar");
  vxTooltip_Attach(&s->basics.tooltip, node, TipText);
  return node;
}

int32_t vxTabBar_AddTab(VX_WIDGET* node, std::u16string_view caption, uint64_t data) {
  VXTABBAR_STATE* s = State(node);
  return s ? vxTabBar_InsertTab(node, Count(s), caption, data) : -1;
}

// An index out of range is clamped, so the return value, not the argument, tells where the tab
// went; -1 means there was no state. The new tab is closable and isn't selected.
int32_t vxTabBar_InsertTab(VX_WIDGET* node, int32_t index, std::u16string_view caption, uint64_t data) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return -1;
  const int32_t i = std::clamp(index, 0, Count(s));
  VXTABBAR_TAB t{};
  t.caption = caption;
  t.userData = data;
  t.closable = true;
  s->tabs.insert(s->tabs.begin() + i, std::move(t));
  // Tabs at or after i have moved one place right, and the stored indexes go with them so they
  // stay on the same tabs. With tab 2 selected, an insert at 1 makes it 3.
  if (s->selected >= i) ++s->selected;
  // The count test is for the first tab of an empty bar: firstVisible is 0 there and must not go
  // to 1.
  if (Count(s) > 1 && s->firstVisible >= i) ++s->firstVisible;
  if (s->hot != -1 && s->hot >= i) ++s->hot;
  // A press or drag under way is dropped rather than shifted, so the coming release closes
  // nothing.
  s->pressed = -1;
  s->middlePressed = -1;
  EndDrag(s);
  Dirty(s);
  return i;
}

// Both indexes must be valid, and to is the tab's final position. The reorder callback isn't
// called; it reports drags by the user.
bool vxTabBar_MoveTab(VX_WIDGET* node, int32_t from, int32_t to) {
  VXTABBAR_STATE* s = State(node);
  if (!Valid(s, from) || !Valid(s, to)) return false;
  Move(s, from, to);
  return true;
}

// Resets every stored index along with the tabs. The selection becomes -1 without a call to the
// selection callback.
void vxTabBar_Clear(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return;
  s->tabs.clear();
  s->selected = -1;
  s->firstVisible = 0;
  s->hot = -1;
  s->closeHot = false;
  ClearPress(s);
  Dirty(s);
}

int32_t vxTabBar_GetCount(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? Count(s) : 0;
}
bool vxTabBar_IsValidIndex(VX_WIDGET* node, int32_t i) { return Valid(State(node), i); }

std::u16string vxTabBar_GetTabText(VX_WIDGET* node, int32_t i) {
  VXTABBAR_STATE* s = State(node);
  return Valid(s, i) ? Tab(s, i).caption : std::u16string();
}
bool vxTabBar_SetTabText(VX_WIDGET* node, int32_t i, std::u16string_view caption) {
  VXTABBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  Tab(s, i).caption = caption;
  Dirty(s);
  return true;
}
uint64_t vxTabBar_GetTabData(VX_WIDGET* node, int32_t i) {
  VXTABBAR_STATE* s = State(node);
  return Valid(s, i) ? Tab(s, i).userData : 0;
}
bool vxTabBar_SetTabData(VX_WIDGET* node, int32_t i, uint64_t data) {
  VXTABBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  Tab(s, i).userData = data;
  return true;
}
std::u16string vxTabBar_GetTabIcon(VX_WIDGET* node, int32_t i) {
  VXTABBAR_STATE* s = State(node);
  return Valid(s, i) ? Tab(s, i).icon : std::u16string();
}
bool vxTabBar_SetTabIcon(VX_WIDGET* node, int32_t i, std::u16string_view icon) {
  VXTABBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  Tab(s, i).icon = icon;
  // A repaint is enough, as the tab's width doesn't depend on its icon.
  vxWidget_Invalidate(node);
  return true;
}
bool vxTabBar_GetTabClosable(VX_WIDGET* node, int32_t i) {
  VXTABBAR_STATE* s = State(node);
  return Valid(s, i) && Tab(s, i).closable;
}
bool vxTabBar_SetTabClosable(VX_WIDGET* node, int32_t i, bool closable) {
  VXTABBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  Tab(s, i).closable = closable;
  // A tab that loses its close box while it is hot or pressed must lose the matching flags, or the
  // pending release would still ask the owner to close it.
  if (!closable) {
    if (s->hot == i) s->closeHot = false;
    if (s->pressed == i) s->pressedOnClose = false;
  }
  vxWidget_Invalidate(node);
  return true;
}
bool vxTabBar_SetTabMinWidth(VX_WIDGET* node, int32_t i, int32_t pixels) {
  VXTABBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  // A lower bound: Layout takes the wider of this and the measured width.
  Tab(s, i).minWidth = std::max(pixels, 0);
  Dirty(s);
  return true;
}

int32_t vxTabBar_GetCurSel(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? s->selected : -1;
}
// Selects without calling the selection callback, so an owner can call it from there without a
// loop. Passing -1 clears the selection; passing the current index still scrolls that tab into
// view.
bool vxTabBar_SetCurSel(VX_WIDGET* node, int32_t i) {
  VXTABBAR_STATE* s = State(node);
  if (!s || (i != -1 && !Valid(s, i))) return false;
  s->selected = i;
  s->makeSelectionVisible = true;
  Dirty(s);
  return true;
}

bool vxTabBar_GetTabRect(VX_WIDGET* node, int32_t i, VXRECT* out) {
  VXTABBAR_STATE* s = State(node);
  if (!Valid(s, i) || !out) return false;
  // Brings the rectangles up to date first. A tab scrolled off to the left gives an empty one.
  Layout(s);
  *out = Tab(s, i).tab;
  return true;
}
bool vxTabBar_GetTabParts(VX_WIDGET* node, int32_t i, VXRECT* inner, VXRECT* text, VXRECT* icon, VXRECT* close) {
  VXTABBAR_STATE* s = State(node);
  if (!Valid(s, i)) return false;
  Layout(s);
  const VXTABBAR_TAB& t = Tab(s, i);
  // Any of the output pointers may be null if that part isn't wanted.
  if (inner) *inner = t.inner;
  if (text) *text = t.text;
  if (icon) *icon = t.iconRect;
  if (close) *close = t.close;
  return true;
}
int32_t vxTabBar_HitTest(VX_WIDGET* node, int32_t x, int32_t y) {
  VXTABBAR_STATE* s = State(node);
  return s ? HitTest(s, x, y) : -1;
}
int32_t vxTabBar_GetFirstVisible(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return 0;
  // Layout may clamp the value or scroll back, so the stored number is final only after it has
  // run.
  Layout(s);
  return s->firstVisible;
}
void vxTabBar_SetFirstVisible(VX_WIDGET* node, int32_t index) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return;
  s->firstVisible = std::max(index, 0);
  // Cancels a pending request to show the selection, which would otherwise override the position
  // set here.
  s->makeSelectionVisible = false;
  Dirty(s);
}

// To the left it is enough that a tab is hidden there. To the right, the last tab must end beyond
// the bar and at least one tab must follow the first visible one. Zero counts as right.
bool vxTabBar_CanScroll(VX_WIDGET* node, int32_t direction) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return false;
  Layout(s);
  if (direction < 0) return s->firstVisible > 0;
  return s->firstVisible < Count(s) - 1 && !s->tabs.empty() && s->tabs.back().tab.right > s->node->width;
}

int32_t vxTabBar_Scroll(VX_WIDGET* node, int32_t direction) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return 0;
  Layout(s);
  // Still stale after Layout means the bar has no size, so what fits is unknown and the position
  // stays.
  if (s->layoutDirty) return s->firstVisible;
  // Moves by one tab, and other directions do nothing. Since a step right requires the last tab to
  // overflow, the scroll-back in Layout doesn't undo it.
  if ((direction == -1 || direction == 1) && vxTabBar_CanScroll(node, direction)) {
    s->firstVisible += direction;
    Dirty(s);
  }
  return s->firstVisible;
}

int32_t vxTabBar_GetPadding(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? s->padding : 0;
}
void vxTabBar_SetPadding(VX_WIDGET* node, int32_t px) {
  if (VXTABBAR_STATE* s = State(node)) s->padding = std::max(px, 0), Dirty(s);
}
int32_t vxTabBar_GetIconWidth(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? s->iconWidth : 0;
}
void vxTabBar_SetIconWidth(VX_WIDGET* node, int32_t px) {
  if (VXTABBAR_STATE* s = State(node)) s->iconWidth = std::max(px, 0), Dirty(s);
}
int32_t vxTabBar_GetBorderWidth(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? s->borderWidth : 0;
}
void vxTabBar_SetBorderWidth(VX_WIDGET* node, int32_t px) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return;
  s->borderWidth = std::max(px, 0);
  // From now on ThemeBorder leaves the width alone, even if it was set to 0.
  s->borderWidthSet = true;
  Dirty(s);
}
uint32_t vxTabBar_GetBackColor(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? s->colors.BackColor : 0;
}
uint32_t vxTabBar_SetBackColor(VX_WIDGET* node, uint32_t color) { return vxBasics_SetBackColor(node, State(node), color); }
uint32_t vxTabBar_GetBorderColor(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? s->colors.BorderColor : 0;
}
uint32_t vxTabBar_SetBorderColor(VX_WIDGET* node, uint32_t color) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return 0;
  const uint32_t old = s->colors.BorderColor;
  s->colors.BorderColor = color;
  // Setting this one colour detaches the whole palette from the theme, not just the border.
  s->ownColors = true;
  vxWidget_Invalidate(node);
  return old;
}
void vxTabBar_GetColors(VX_WIDGET* node, VXTABBAR_COLORS* out) { vxBasics_GetColors(State(node), out); }
void vxTabBar_SetColors(VX_WIDGET* node, const VXTABBAR_COLORS* colors) { vxBasics_SetColors(node, State(node), colors); }
void vxTabBar_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  VXTABBAR_STATE* s = State(node);
  if (!s || !theme) return;
  // The border width follows the theme even when the owner has set its own colours.
  ThemeBorder(s);
  if (!s->ownColors) vxControl_ThemeColors(node, theme, kRoles, kTabBarColorSlots, Slots(s), "TabBar");
  vxWidget_Invalidate(node);
}
void vxTabBar_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXTABBAR_STATE* s = State(node);
  if (vxBasics_StoreFont(s, font)) Dirty(s);
}
TTF_Font* vxTabBar_GetFont(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? s->font : nullptr;
}
void vxTabBar_SetGlyphFont(VX_WIDGET* node, TTF_Font* font) {
  // Glyphs are drawn in boxes sized by iconWidth, so changing their font needs no new layout.
  if (VXTABBAR_STATE* s = State(node)) s->glyphFont = font, vxWidget_Invalidate(node);
}
TTF_Font* vxTabBar_GetGlyphFont(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->glyphFont;
  return nullptr;
}
// A null font leaves the current one in place.
void vxTabBar_SetFonts(VX_WIDGET* node, TTF_Font* font, TTF_Font* glyphFont) {
  if (font) vxTabBar_SetFont(node, font);
  if (glyphFont) vxTabBar_SetGlyphFont(node, glyphFont);
}
void vxTabBar_SetKeyboard(VX_WIDGET* node, bool on) {
  VXTABBAR_STATE* s = State(node);
  if (!s) return;
  s->keyboard = on;
  node->tabStop = on ? 1 : 0;
  // A bar that no longer takes keys must not hold the focus, so it is given up at once.
  if (!on && node->host && vxHost_Focus(node->host) == node) vxHost_SetFocus(node->host, nullptr);
}
bool vxTabBar_GetKeyboard(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s && s->keyboard;
}
void vxTabBar_SetHoverTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_HOVER, ms); }
int32_t vxTabBar_GetHoverTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_HOVER); }
void vxTabBar_SetAutoPopTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxTabBar_GetAutoPopTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_AUTOPOP); }
void vxTabBar_SetReshowTime(VX_WIDGET* node, int32_t ms) { vxBasics_SetTooltipTime(State(node), VX_TIPTIME_RESHOW, ms); }
int32_t vxTabBar_GetReshowTime(VX_WIDGET* node) { return vxBasics_GetTooltipTime(State(node), VX_TIPTIME_RESHOW); }
VX_TOOLTIP* vxTabBar_GetTooltipPopup(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s ? vxTooltip_GetPopup(&s->basics.tooltip) : nullptr;
}
bool vxTabBar_IsDragging(VX_WIDGET* node) {
  VXTABBAR_STATE* s = State(node);
  return s && s->dragging;
}

void vxTabBar_SetPaintCallback(VX_WIDGET* node, TB_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxTabBar_SetMessageCallback(VX_WIDGET* node, TB_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxTabBar_SetTooltipCallback(VX_WIDGET* node, TB_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(node), cb); }
void vxTabBar_SetSelChangeCallback(VX_WIDGET* node, TB_SelChangeCallbackSub cb) {
  if (VXTABBAR_STATE* s = State(node)) s->onSelChange = cb;
}
void vxTabBar_SetCloseCallback(VX_WIDGET* node, TB_CloseCallbackSub cb) {
  if (VXTABBAR_STATE* s = State(node)) s->onClose = cb;
}
void vxTabBar_SetReorderCallback(VX_WIDGET* node, TB_ReorderCallbackSub cb) {
  if (VXTABBAR_STATE* s = State(node)) s->onReorder = cb;
}

bool vxTabBar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTABBAR_STATE* s = State(node);
  if (!s || !e) return false;
  const int32_t x = static_cast<int32_t>(e->x), y = static_cast<int32_t>(e->y);
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Dirty(s);
      return true;
    case VX_EV_SCALE: {
      if (!vxControl_ScaleUsable(e)) return true;
      // Remembers whether there was a border, because scaling down could round a thin one to 0. A
      // width of 0 stays 0.
      const bool hadBorder = s->borderWidth > 0;
      s->padding = vxControl_Rescale(s->padding, e->oldScale, e->newScale);
      s->iconWidth = vxControl_Rescale(s->iconWidth, e->oldScale, e->newScale);
      s->borderWidth = vxControl_Rescale(s->borderWidth, e->oldScale, e->newScale);
      if (hadBorder) s->borderWidth = std::max(s->borderWidth, 1);
      for (auto& t : s->tabs) t.minWidth = vxControl_Rescale(t.minWidth, e->oldScale, e->newScale);
      Dirty(s);
      return true;
    }
    case VX_EV_MOUSEMOVE: {
      const int32_t hit = HitTest(s, x, y);
      // During a drag the highlight stays on the dragged tab, whatever lies under the pointer.
      if (!s->dragging) {
        const bool closeHot = hit >= 0 && Tab(s, hit).closable && In(Tab(s, hit).close, x, y);
        if (hit != s->hot || closeHot != s->closeHot) {
          if (hit != s->hot) vxTooltip_SetHotItem(&s->basics.tooltip, hit);
          s->hot = hit;
          s->closeHot = closeHot;
          vxWidget_Invalidate(node);
        }
      }
      // Highlight and tooltip are already updated here, so a callback that returns true blocks
      // just the dragging.
      if (Message(s, e, hit)) return true;
      // A press on the close box can't turn into a drag.
      if (Valid(s, s->pressed) && !s->pressedOnClose) {
        if (!s->dragging) {
          const int32_t th = vxControl_Scale(node, 4);
          // The pointer must travel 4 scaled pixels on either axis before a press becomes a drag,
          // so a slightly shaky click still selects only. At scale 1, a press at x = 100 starts
          // dragging at 96 or 104.
          if (std::abs(x - s->pressX) >= th || std::abs(y - s->pressY) >= th) {
            s->dragging = true;
            s->hot = s->pressed;
            s->closeHot = false;
            s->lastDragX = x;
            vxWidget_SetCursor(node, VX_CURSOR_MOVE);
            vxTooltip_Hide(&s->basics.tooltip);
            vxWidget_Invalidate(node);
          }
        } else {
          // The pointer must also be moving towards the tab it is over. After a narrow tab swaps
          // with a wide one, the pointer may still be over the wide one; without the direction
          // test the two would swap back on the next move. For a 60-wide tab at 0 and a 200-wide
          // one at 60, a swap at x = 61 puts the wide tab at 0 to 200, still under the pointer.
          if (hit >= 0 && hit != s->pressed &&
              ((hit > s->pressed && x > s->lastDragX) || (hit < s->pressed && x < s->lastDragX))) {
            const int32_t from = s->pressed;
            Move(s, from, hit);
            // Move carries selected and hot along but not pressed, so the drag takes up the new
            // index here, before the owner is told.
            s->pressed = hit;
            if (s->onReorder) s->onReorder(node, from, hit);
          }
          s->lastDragX = x;
        }
      }
      return true;
    }
    case VX_EV_LEAVE:
      // While dragging, the highlight stays even when the pointer leaves the bar.
      if (!s->dragging && (s->hot != -1 || s->closeHot)) {
        s->hot = -1;
        s->closeHot = false;
        vxTooltip_SetHotItem(&s->basics.tooltip, -1);
        vxWidget_Invalidate(node);
      }
      Message(s, e, -1);
      return true;
    case VX_EV_LBUTTONDOWN: {
      // Taken before the callback can claim the press, so the matching release comes here in
      // either case and gives the capture back.
      vxWidget_SetCapture(node);
      vxTooltip_Hide(&s->basics.tooltip);
      const int32_t hit = HitTest(s, x, y);
      if (Message(s, e, hit)) return true;
      if (hit >= 0) {
        s->pressed = hit;
        // A press on the close box waits for the release and doesn't select the tab. Any other
        // press selects at once and may become a drag, measured from pressX and pressY.
        s->pressedOnClose = Tab(s, hit).closable && In(Tab(s, hit).close, x, y);
        s->pressX = x;
        s->pressY = y;
        vxWidget_Invalidate(node);
        if (!s->pressedOnClose) UserSelect(s, hit);
      }
      return true;
    }
    case VX_EV_LBUTTONUP: {
      // Copied first, since the fields are cleared before the capture is released and callbacks
      // run.
      const int32_t pressed = s->pressed;
      const bool onClose = s->pressedOnClose;
      s->pressed = -1;
      s->pressedOnClose = false;
      EndDrag(s);
      vxWidget_Invalidate(node);
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const int32_t hit = HitTest(s, x, y);
      Message(s, e, hit);
      // Press and release must both fall on the close box of the same tab, so sliding off it
      // before letting go cancels the close.
      if (onClose && hit == pressed && Valid(s, hit) && In(Tab(s, hit).close, x, y) && s->onClose)
        s->onClose(node, hit);
      return true;
    }
    case VX_EV_RBUTTONDOWN:
      Message(s, e, HitTest(s, x, y));
      return true;
    case VX_EV_MBUTTONDOWN: {
      vxWidget_SetCapture(node);
      const int32_t hit = HitTest(s, x, y);
      if (Message(s, e, hit)) return true;
      // A middle click closes from anywhere on the tab, but only a closable one is remembered.
      s->middlePressed = (hit >= 0 && Tab(s, hit).closable) ? hit : -1;
      return true;
    }
    case VX_EV_MBUTTONUP: {
      const int32_t mp = s->middlePressed;
      s->middlePressed = -1;
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const int32_t hit = HitTest(s, x, y);
      Message(s, e, hit);
      if (mp >= 0 && hit == mp && s->onClose) s->onClose(node, hit);
      return true;
    }
    case VX_EV_WHEEL: {
      // No vertical movement is left unhandled.
      if (e->wheelY == 0.0f) return false;
      if (Message(s, e, HitTest(s, x, y))) return true;
      // One tab per wheel event, whatever the amount; a positive value scrolls left.
      vxTabBar_Scroll(node, e->wheelY > 0 ? -1 : 1);
      return true;
    }
    case VX_EV_CAPTURELOST:
      // The release won't arrive here any more, so the press or drag is dropped without a
      // callback.
      ClearPress(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      s->focused = e->kind == VX_EV_FOCUSIN;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN: {
      // Keys are refused until vxTabBar_SetKeyboard turns them on, and an empty bar has no target.
      if (!s->keyboard || s->tabs.empty()) return false;
      const int32_t n = Count(s);
      int32_t target;
      switch (e->key) {
        // With nothing selected, left and right both start at the first tab. At either end the
        // target stays the same, so UserSelect does nothing but the key still counts as handled.
        case SDLK_LEFT: target = s->selected < 0 ? 0 : std::max(s->selected - 1, 0); break;
        case SDLK_RIGHT: target = s->selected < 0 ? 0 : std::min(s->selected + 1, n - 1); break;
        case SDLK_HOME: target = 0; break;
        case SDLK_END: target = n - 1; break;
        default: return false;
      }
      UserSelect(s, target);
      return true;
    }
    case VX_EV_ENABLED:
      // Disabling drops the press, drag and highlight, so none of them is still set when the bar
      // is enabled again.
      if (!e->flag) {
        ClearPress(s);
        s->hot = -1;
        s->closeHot = false;
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS t = vxWidget_Theme(node);
      vxTabBar_ApplyTheme(node, &t);
      return true;
    }
    case VX_EV_DESTROY:
      // The tooltip is part of the state, so it is detached before the delete; the node's pointer
      // is cleared so that it doesn't dangle.
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

// Called by each vxTabBar_Create; g_init tells vxControl_BeginInit whether this module is already
// set up.
void vxTabBar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
