/*
 * Builds menus as plain records and runs them as chains of popup windows, one window per open
 * level, linked through parent and openChild. Adding or editing items marks the layout dirty;
 * showing a menu measures it, fits it into the allowed bounds and creates a popup with one widget,
 * whose events come back to the handler. Pointer and keyboard both steer the shared hot index,
 * while tracking records whether the pointer set it last. OpenSubMenu must set the parent link
 * before a level is shown, because ShowAnchored treats a menu without a parent as a new root.
 * Closing works from the deepest level upwards and cuts the links to the window first, and
 * callbacks run after that.
 */
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
// Not owned. Set when a menu without a parent is shown, and cleared wherever that menu is closed
// or destroyed, so it does not outlive the record.
VX_MENU* g_openRoot = nullptr;

// The order must match the fields of VXPOPUPMENU_COLORS, since the colours are written into that
// struct as a flat array of seven uint32_t. A new colour needs a change in the struct, here and in
// the count passed to vxControl_FillColors.
constexpr uint8_t kRoles[7] = {VXROLE_Popup,        VXROLE_PopupText, VXROLE_Selected, VXROLE_SelectedText,
                               VXROLE_TextDisabled, VXROLE_Border,    VXROLE_Divider};

// Rounds to the nearest pixel, halves away from zero: 9 at scale 1.5 is 13.5 and gives 14.
int32_t Px(float scale, int32_t dp) { return static_cast<int32_t>(std::lround(dp * static_cast<double>(scale))); }

bool Selectable(const PopupMenuItem& it) { return !it.separator && !it.disabled; }

void Repaint(VX_MENU* m) {
  if (m && m->popup) vxHost_Invalidate(m->popup);
}

// Takes -1 for no highlight and does no range check. Pointer movement can put it on a separator or
// a disabled item, so readers of hot test the item themselves.
void SetHot(VX_MENU* m, int32_t hot) {
  if (m->hot == hot) return;
  m->hot = hot;
  Repaint(m);
}

VX_MENU* RootOf(VX_MENU* m) {
  while (m && m->parent) m = m->parent;
  return m;
}

VX_MENU* DeepestOf(VX_MENU* m) {
  while (m && m->openChild) m = m->openChild;
  return m;
}

int32_t FirstSelectable(VX_MENU* m) {
  for (int32_t i = 0; i < m->count; ++i)
    if (Selectable(m->items[i])) return i;
  return -1;
}

int32_t LastSelectable(VX_MENU* m) {
  for (int32_t i = m->count - 1; i >= 0; --i)
    if (Selectable(m->items[i])) return i;
  return -1;
}

// The next (step 1) or previous (step -1) selectable item after `from`, wrapping.
int32_t Step(VX_MENU* m, int32_t from, int32_t step) {
  if (m->count == 0) return -1;
  int32_t i = from;
  // At most count steps, so the search ends even if nothing is selectable, and it may come back to
  // `from` itself as the last candidate.
  for (int32_t n = 0; n < m->count; ++n) {
    // A negative start means no current item: down begins at 0, up at the last one. Otherwise
    // count is added before the modulo to keep it non-negative: with 5 items, up from 0 gives (0 -
    // 1 + 5) % 5 = 4.
    if (i < 0) i = step > 0 ? 0 : m->count - 1;
    else i = (i + step + m->count) % m->count;
    if (Selectable(m->items[i])) return i;
  }
  return -1;
}

// Returns separators and disabled items too; -1 over the border or padding. Callers filter the
// result.
int32_t ItemAt(VX_MENU* m, float x, float y) {
  for (int32_t i = 0; i < m->count; ++i)
    if (vxRect_ContainsPoint(&m->items[i].rect, x, y)) return i;
  return -1;
}

// Accepts any index, including the -1 of ItemAt, so callers need no range check first.
bool CanOpen(VX_MENU* m, int32_t i) {
  return i >= 0 && i < m->count && m->items[i].submenu && !m->items[i].disabled;
}

TTF_Font* TextFont(VX_MENU* m) {
  if (m->textFont) return m->textFont;
  return m->host ? m->host->defaultFont : nullptr;
}

void DestroySubmenus(VX_MENU* m) {
  for (PopupMenuItem& it : m->items)
    if (it.submenu) {
      VX_MENU* sub = it.submenu;
      // Both links are cut before the destroy: the item no longer points at a dying menu, and the
      // submenu's own close does not reach back into this one.
      it.submenu = nullptr;
      sub->parent = nullptr;
      vxPopupMenu_Destroy(sub);
    }
}

void StopHover(VX_MENU* m) {
  if (m->node) vxWidget_KillTimer(m->node, kMenuHoverTimerId);
}

// Runs when the popup host closes. vxPopupMenu_Close clears userData beforehand, so its own closes
// end at the null test below and give no report; what gets further is a close that began
// elsewhere.
int32_t HostClosed(VX_HOST* host) {
  VX_MENU* m = static_cast<VX_MENU*>(host->userData);
  host->userData = nullptr;
  if (!m || m->closing || m->popup != host) return 0;
  // The widget may still receive events while its host goes down; with a null state the handler
  // ignores them.
  if (m->node) m->node->state = nullptr;
  m->popup = nullptr;
  m->node = nullptr;
  m->hot = -1;
  m->tracking = 0;
  // A submenu just detaches from its parent, which stays open, and nothing is reported. The
  // dismiss callback belongs to the root.
  if (m->parent) {
    VX_MENU* p = m->parent;
    if (p->openChild == m) p->openChild = nullptr;
    m->parent = nullptr;
    m->parentIndex = -1;
    Repaint(p);
    return 0;
  }
  if (m->openChild) vxPopupMenu_Close(m->openChild);
  if (g_openRoot == m) g_openRoot = nullptr;
  // Comes last, when the record already counts as closed, and m is not touched afterwards.
  if (m->onDismiss) m->onDismiss(m, VX_MENU_DISMISS_CLOSED);
  return 0;
}

// The glyph font when it has the glyph, else the text font: an icon font
// without the check mark or the submenu arrow would draw nothing at all.
TTF_Font* FontFor(TTF_Font* glyphFont, TTF_Font* textFont, const std::u16string& glyph) {
  if (!glyphFont || glyph.empty() || glyphFont == textFont) return glyphFont ? glyphFont : textFont;
  // Tests the first UTF-16 unit alone, which is enough for the two default glyphs, each a single
  // unit.
  return TTF_FontHasGlyph(glyphFont, static_cast<Uint32>(glyph[0])) ? glyphFont : textFont;
}

void Paint(VX_MENU* m, VX_PAINT* p) {
  // Item rectangles are valid only after a layout, and an edit while the menu is open leaves them
  // stale until here.
  if (m->layoutDirty) vxPopupMenu_Layout(m);
  const VXRECT all{0, 0, m->width, m->height};
  vxPaint_SetFillColor(p, m->colors.Back);
  vxPaint_FillRect(p, &all);
  TTF_Font* tf = TextFont(m);
  TTF_Font* gf = m->glyphFont ? m->glyphFont : tf;
  for (int32_t i = 0; i < m->count; ++i) {
    const PopupMenuItem& it = m->items[i];
    const VXRECT& r = it.rect;
    if (it.separator) {
      vxPaint_SetFillColor(p, m->colors.Back);
      vxPaint_FillRect(p, &r);
      const int32_t y = (r.top + r.bottom) / 2;
      const VXRECT line{r.left + m->itemHeight / 2, y, r.right - m->itemHeight / 2, y + m->lineThickness};
      vxPaint_SetFillColor(p, m->colors.Separator);
      vxPaint_FillRect(p, &line);
      continue;
    }
    const bool hot = i == m->hot;
    const uint32_t text = it.disabled ? m->colors.DisabledText : hot ? m->colors.HotText : m->colors.Text;
    // A disabled item under the pointer keeps the normal background and its disabled text colour,
    // although hot points at it.
    vxPaint_SetFillColor(p, hot && !it.disabled ? m->colors.HotBack : m->colors.Back);
    vxPaint_FillRect(p, &r);
    vxPaint_SetTextColor(p, text);
    const VXRECT check{r.left, r.top, r.left + m->checkColumn, r.bottom};
    const VXRECT arrow{r.right - m->arrowColumn, r.top, r.right, r.bottom};
    const VXRECT body{check.right, r.top, arrow.left, r.bottom};
    if (it.checked && gf) {
      vxPaint_SetFont(p, FontFor(gf, tf, m->checkGlyph));
      vxPaint_DrawText(p, m->checkGlyph, &check, VX_TEXT_CENTER);
    }
    if (tf) {
      vxPaint_SetFont(p, tf);
      vxPaint_DrawText(p, it.text, &body, VX_TEXT_LEFT);
      // Text and shortcut share one rectangle, left and right aligned. The layout makes it wide
      // enough for the widest text, the gap and the widest shortcut together, so they do not meet
      // even on one row.
      if (!it.shortcut.empty()) vxPaint_DrawText(p, it.shortcut, &body, VX_TEXT_RIGHT);
    }
    if (it.submenu && gf) {
      vxPaint_SetFont(p, FontFor(gf, tf, m->submenuGlyph));
      vxPaint_DrawText(p, m->submenuGlyph, &arrow, VX_TEXT_CENTER);
    }
  }
  // Drawn after the items so that the frame lies on top of whatever they painted.
  if (m->border > 0) {
    const int32_t b = m->border, w = m->width, h = m->height;
    const VXRECT strips[4] = {{0, 0, w, b}, {0, h - b, w, h}, {0, 0, b, h}, {w - b, 0, w, h}};
    vxPaint_SetFillColor(p, m->colors.Border);
    for (const VXRECT& s : strips) vxPaint_FillRect(p, &s);
  }
}

// Acts once the pointer has rested on an item for the hover delay. The timer is stopped first,
// making it one-shot. An item with a submenu opens it; any other item closes the submenu that is
// open, which gives the pointer time to cross neighbouring rows on its way into it.
void HoverTimer(VX_MENU* m) {
  StopHover(m);
  // Tracking is 0 after the pointer left or a key moved the highlight, and then a late timer must
  // not open or close anything.
  if (!m->tracking || m->hot < 0 || m->hot >= m->count) return;
  if (CanOpen(m, m->hot)) {
    if (m->openChild != m->items[m->hot].submenu) vxPopupMenu_OpenSubMenu(m, m->hot, false);
  } else if (m->openChild) {
    vxPopupMenu_Close(m->openChild);
  }
}

bool Key(VX_MENU* any, int32_t key) {
  VX_MENU* root = RootOf(any);
  VX_MENU* deepest = DeepestOf(root);
  // A hover still pending on some level would otherwise undo what the key is about to do.
  for (VX_MENU* m = root; m; m = m->openChild) StopHover(m);
  // A submenu the pointer opened has nothing highlighted; Right goes into
  // it, as it does where the keyboard opened it, rather than past it to the
  // bar's next menu.
  if (key == SDLK_RIGHT && deepest && deepest != root && (deepest->hot < 0 || deepest->hot >= deepest->count)) {
    if (const int32_t first = FirstSelectable(deepest); first >= 0) {
      SetHot(deepest, first);
      // Marks the highlight as the keyboard's, so a pointer leaving the window does not remove it.
      deepest->tracking = 0;
      return true;
    }
  }
  // The hook sees the key before the menu's own handling, but after the step into a submenu above.
  // When it returns true the menus are not touched again.
  if (root->keyHook && root->keyHook(root, deepest, key)) return true;
  VX_MENU* m = deepest;
  if (!m) return true;
  const int32_t h = m->hot;
  const bool valid = h >= 0 && h < m->count;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (valid) {
        if (!m->items[h].submenu) vxPopupMenu_ChooseItem(m, h);
        else if (!m->items[h].disabled) vxPopupMenu_OpenSubMenu(m, h, true);
      }
      break;
    case SDLK_ESCAPE:
      // Escape on the root ends the chain with a report; deeper down it closes one level and
      // leaves the parent open.
      if (m == root) vxPopupMenu_Dismiss(m, VX_MENU_DISMISS_ESCAPE, true);
      else vxPopupMenu_Close(m);
      break;
    case SDLK_LEFT:
      if (m != root) vxPopupMenu_Close(m);
      break;
    case SDLK_RIGHT:
      if (valid && CanOpen(m, h)) vxPopupMenu_OpenSubMenu(m, h, true);
      break;
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_DOWN:
    case SDLK_UP: {
      int32_t n = -1;
      if (key == SDLK_HOME) n = FirstSelectable(m);
      else if (key == SDLK_END) n = LastSelectable(m);
      else if (key == SDLK_DOWN) n = Step(m, valid ? h : -1, 1);
      else n = Step(m, valid ? h : -1, -1);
      SetHot(m, n);
      m->tracking = 0;
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace

VXPOPUPMENU_COLORS vxPopupMenu_ColorsFromTheme(const VXTHEME_COLORS* theme) {
  VXPOPUPMENU_COLORS c{};
  vxControl_FillColors(theme, kRoles, 7, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// The caller owns the result until it is given to an item as a submenu. Pixel metrics are fixed
// here from the host's scale, or 1.0 without a usable one: at 1.5 an item is 36 pixels high. All
// callbacks start null.
VX_MENU* vxPopupMenu_Create(VX_HOST* host, int32_t id) {
  vxPopupMenu_InitModule();
  auto* m = new VX_MENU{};
  m->host = host;
  m->id = id;
  m->items.reserve(16);
  m->scale = host && host->scale > 0.0f ? host->scale : 1.0f;
  m->checkGlyph = u"\u2713";
  m->submenuGlyph = u"\u203A";
  m->itemHeight = Px(m->scale, 24);
  m->separatorHeight = Px(m->scale, 9);
  m->checkColumn = Px(m->scale, 30);
  m->arrowColumn = Px(m->scale, 20);
  m->shortcutGap = Px(m->scale, 24);
  m->padX = Px(m->scale, 2);
  m->padY = Px(m->scale, 8);
  m->border = std::max(1, Px(m->scale, 1));
  m->lineThickness = 1;
  const VXTHEME_COLORS theme = vxTheme_Current();
  m->colors = vxPopupMenu_ColorsFromTheme(&theme);
  m->layoutDirty = 1;
  m->hot = -1;
  m->parentIndex = -1;
  return m;
}

void vxPopupMenu_Destroy(VX_MENU* m) {
  if (!m) return;
  // Must precede the delete: it closes the window that points at this record and removes it from
  // its parent's openChild.
  vxPopupMenu_Close(m);
  DestroySubmenus(m);
  if (g_openRoot == m) g_openRoot = nullptr;
  delete m;
}

// Returns the new item's index, or -1 without a menu. The vector may move its items here, so
// pointers from Find do not survive an add.
int32_t vxPopupMenu_AddItem(VX_MENU* m, int32_t id, std::u16string_view text, std::u16string_view shortcut,
                            bool disabled, bool checked) {
  if (!m) return -1;
  if (m->items.size() == m->items.capacity()) m->items.reserve(std::max<size_t>(16, m->items.size() * 2));
  PopupMenuItem it{};
  it.id = id;
  it.text = text;
  it.shortcut = shortcut;
  it.disabled = disabled;
  it.checked = checked;
  m->items.push_back(std::move(it));
  m->count = static_cast<int32_t>(m->items.size());
  m->layoutDirty = 1;
  Repaint(m);
  return m->count - 1;
}

int32_t vxPopupMenu_AddSeparator(VX_MENU* m) {
  // Id 0 keeps separators out of every lookup by id, as IndexOf and FindItem reject it.
  const int32_t i = vxPopupMenu_AddItem(m, 0, u"", u"", false, false);
  if (i >= 0) m->items[i].separator = 1;
  return i;
}

void vxPopupMenu_Clear(VX_MENU* m) {
  if (!m) return;
  // The open child is one of the submenus about to be destroyed, so it has to close first or
  // openChild would dangle.
  if (m->openChild) vxPopupMenu_Close(m->openChild);
  DestroySubmenus(m);
  m->items.clear();
  m->count = 0;
  m->hot = -1;
  m->layoutDirty = 1;
  Repaint(m);
}

int32_t vxPopupMenu_GetCount(VX_MENU* m) { return m ? m->count : 0; }

int32_t vxPopupMenu_IndexOf(VX_MENU* m, int32_t id) {
  if (!m || id == 0) return -1;
  for (int32_t i = 0; i < m->count; ++i)
    if (m->items[i].id == id) return i;
  return -1;
}

int32_t vxPopupMenu_FindItem(VX_MENU* m, int32_t id, VX_MENU** owner) {
  if (owner) *owner = nullptr;
  if (!m || id == 0) return -1;
  // A menu's own items win over those in its submenus, so a duplicate id resolves to the nearest
  // level on that path.
  const int32_t own = vxPopupMenu_IndexOf(m, id);
  if (own >= 0) {
    if (owner) *owner = m;
    return own;
  }
  for (PopupMenuItem& it : m->items)
    if (it.submenu) {
      const int32_t i = vxPopupMenu_FindItem(it.submenu, id, owner);
      if (i >= 0) return i;
    }
  return -1;
}

namespace {
// The pointer leads into the owner's item vector and is valid until items are added or cleared.
// Setters mark and repaint the owner, which may be a submenu of m.
PopupMenuItem* Find(VX_MENU* m, int32_t id, VX_MENU** owner) {
  VX_MENU* o = nullptr;
  const int32_t i = vxPopupMenu_FindItem(m, id, &o);
  if (owner) *owner = o;
  return i >= 0 ? &o->items[i] : nullptr;
}
}  // namespace

bool vxPopupMenu_SetItemText(VX_MENU* m, int32_t id, std::u16string_view text, std::u16string_view shortcut) {
  VX_MENU* o = nullptr;
  PopupMenuItem* it = Find(m, id, &o);
  if (!it) return false;
  it->text = text;
  it->shortcut = shortcut;
  o->layoutDirty = 1;
  Repaint(o);
  return true;
}

bool vxPopupMenu_EnableItem(VX_MENU* m, int32_t id, bool enabled) {
  VX_MENU* o = nullptr;
  PopupMenuItem* it = Find(m, id, &o);
  if (!it) return false;
  // No new layout is needed: neither this nor the check mark affects sizes, as the check column is
  // reserved on every row.
  it->disabled = !enabled;
  Repaint(o);
  return true;
}

bool vxPopupMenu_IsItemEnabled(VX_MENU* m, int32_t id) {
  PopupMenuItem* it = Find(m, id, nullptr);
  return it && !it->disabled;
}

bool vxPopupMenu_CheckItem(VX_MENU* m, int32_t id, bool checked) {
  VX_MENU* o = nullptr;
  PopupMenuItem* it = Find(m, id, &o);
  if (!it) return false;
  it->checked = checked;
  Repaint(o);
  return true;
}

bool vxPopupMenu_SetItemSubMenu(VX_MENU* m, int32_t id, VX_MENU* submenu) {
  VX_MENU* o = nullptr;
  PopupMenuItem* it = Find(m, id, &o);
  if (!it) return false;
  // Passing the submenu already in place keeps it; passing null removes and destroys the old one.
  if (it->submenu && it->submenu != submenu) {
    VX_MENU* old = it->submenu;
    it->submenu = nullptr;
    if (o->openChild == old) vxPopupMenu_Close(old);
    vxPopupMenu_Destroy(old);
  }
  it->submenu = submenu;
  o->layoutDirty = 1;
  Repaint(o);
  return true;
}

VX_MENU* vxPopupMenu_GetItemSubMenu(VX_MENU* m, int32_t id) {
  PopupMenuItem* it = Find(m, id, nullptr);
  return it ? it->submenu : nullptr;
}

void vxPopupMenu_ApplyTheme(VX_MENU* m, const VXTHEME_COLORS* theme) {
  if (!m || !theme || m->ownColors) return;
  m->colors = vxPopupMenu_ColorsFromTheme(theme);
  Repaint(m);
}

void vxPopupMenu_SetColors(VX_MENU* m, const VXPOPUPMENU_COLORS* colors) {
  if (!m || !colors) return;
  m->colors = *colors;
  // From here on the theme no longer changes this menu's colours, neither by event nor on showing.
  m->ownColors = 1;
  Repaint(m);
}

void vxPopupMenu_SetFonts(VX_MENU* m, TTF_Font* textFont, TTF_Font* glyphFont) {
  if (!m) return;
  m->textFont = textFont;
  m->glyphFont = glyphFont;
  m->layoutDirty = 1;
  Repaint(m);
}

// Rescales the current pixel values rather than starting again from the defaults, so metrics
// changed by the program keep their proportions. The separator line's thickness stays as it is,
// and the border does not drop below one pixel.
void vxPopupMenu_SetScale(VX_MENU* m, float oldScale, float newScale) {
  if (!m || oldScale <= 0.0f || newScale <= 0.0f || oldScale == newScale) return;
  int32_t* metrics[] = {&m->itemHeight, &m->separatorHeight, &m->checkColumn, &m->arrowColumn,
                        &m->shortcutGap, &m->padX, &m->padY, &m->border};
  for (int32_t* v : metrics) *v = vxControl_Rescale(*v, oldScale, newScale);
  m->border = std::max(1, m->border);
  m->scale = newScale;
  m->layoutDirty = 1;
  Repaint(m);
}

void vxPopupMenu_SetCommandCallback(VX_MENU* m, VX_MENU_COMMAND cb) {
  if (m) m->onCommand = cb;
}
void vxPopupMenu_SetDismissCallback(VX_MENU* m, VX_MENU_DISMISS cb) {
  if (m) m->onDismiss = cb;
}
void vxPopupMenu_SetKeyHook(VX_MENU* m, VX_MENU_KEYHOOK hook) {
  if (m) m->keyHook = hook;
}

// Every row gets the same width, from the widest text and widest shortcut. With columns of 30 and
// 20, text 100, shortcut 40 and gap 24, content is 214; border 1 and padding 2 on each side make
// the width 220.
bool vxPopupMenu_Layout(VX_MENU* m) {
  if (!m) return false;
  m->layoutDirty = 0;
  TTF_Font* font = TextFont(m);
  if (!font) {
    // Without a font nothing can be measured. Staying dirty makes the next paint, query or show
    // try again.
    m->layoutDirty = 1;
    return false;
  }
  int32_t textW = 0, labelW = 0;
  bool anyLabel = false;
  for (const PopupMenuItem& it : m->items) {
    if (it.separator) continue;
    textW = std::max(textW, vxFont_UTextWidth(font, it.text));
    if (!it.shortcut.empty()) {
      anyLabel = true;
      labelW = std::max(labelW, vxFont_UTextWidth(font, it.shortcut));
    }
  }
  // The gap is reserved only if some item has a shortcut.
  labelW = anyLabel ? labelW + m->shortcutGap : 0;
  const int32_t content = m->checkColumn + textW + labelW + m->arrowColumn;
  const int32_t x = m->border + m->padX;
  int32_t y = m->border + m->padY;
  for (PopupMenuItem& it : m->items) {
    const int32_t h = it.separator ? m->separatorHeight : m->itemHeight;
    vxRect_Set(&it.rect, x, y, x + content, y + h);
    y += h;
  }
  m->width = content + 2 * (m->border + m->padX);
  m->height = y + m->padY + m->border;
  return true;
}

// Returns false, with no popup made, if an argument is null, no font is available or the host
// gives no window. A root shown over another open chain closes that chain first, and one already
// open is closed and shown anew.
bool vxPopupMenu_ShowAnchored(VX_MENU* m, VX_HOST* parentHost, const VXRECT* anchor, int32_t placement) {
  if (!m || !parentHost || !anchor) return false;
  if (!m->parent) {
    if (g_openRoot && g_openRoot != m) vxPopupMenu_CloseAll(g_openRoot);
    if (m->popup) vxPopupMenu_Close(m);
  }
  // The menu may have been built at another scale than the window it opens over; this must come
  // before the layout, which uses the metrics.
  if (parentHost->scale > 0.0f && m->scale != parentHost->scale) vxPopupMenu_SetScale(m, m->scale, parentHost->scale);
  if (!m->ownColors) {
    const VXTHEME_COLORS theme = vxTheme_Current();
    m->colors = vxPopupMenu_ColorsFromTheme(&theme);
  }
  if (m->layoutDirty && !vxPopupMenu_Layout(m)) return false;
  if (m->layoutDirty) return false;
  int32_t x = anchor->left, y = anchor->top;
  // Overlaps the anchor's bottom row by one pixel.
  if (placement == VX_MENU_BELOW) y = anchor->bottom - 1;
  else if (placement == VX_MENU_RIGHT) x = anchor->right;
  VXRECT bounds;
  vxHost_PopupBounds(parentHost, &bounds);
  // Beside an anchor the menu flips to the other side: anchor 300 to 500, width 200 and bound 600
  // give 700, so x becomes 300 - 200 = 100. Other placements just shift left until they fit.
  if (x + m->width > bounds.right) x = (placement == VX_MENU_RIGHT ? anchor->left : bounds.right) - m->width;
  x = std::max(x, bounds.left);
  // Below an anchor it flips above: anchor 500 to 524, height 150 and bound 600 give 523 + 150 =
  // 673, so y becomes 350. If the menu is larger than the bounds, its top left corner stays
  // visible.
  if (y + m->height > bounds.bottom)
    y = placement == VX_MENU_BELOW ? std::max(anchor->top - m->height, bounds.top) : bounds.bottom - m->height;
  y = std::max(y, bounds.top);
  m->hot = -1;
  m->tracking = 0;
  m->openChild = nullptr;
  VX_HOST* popup = vxHost_CreatePopup(parentHost, x, y, m->width, m->height, VX_HOST_POPUP, 0);
  if (!popup) return false;
  popup->clickPassesThrough = 1;
  // This link and onClose lead HostClosed back to the record; Close clears userData to silence it.
  popup->userData = m;
  popup->onClose = HostClosed;
  m->popup = popup;
  m->node = vxHost_CreateWidget(popup, m->id, vxPopupMenu_Handler, m);
  m->node->tabStop = 1;
  vxWidget_SetBounds(m->node, 0, 0, m->width, m->height);
  vxHost_Show(popup);
  vxHost_SetFocus(popup, m->node);
  // A submenu does not replace the root here, because its parent was set before the call.
  if (!m->parent) g_openRoot = m;
  return true;
}

bool vxPopupMenu_ShowAt(VX_MENU* m, int32_t x, int32_t y) {
  if (!m || !m->host) return false;
  // An empty rectangle serves as the anchor, so the point is the menu's top left corner unless the
  // bounds move it.
  const VXRECT r{x, y, x, y};
  return vxPopupMenu_ShowAnchored(m, m->host, &r, VX_MENU_AT_POINT);
}

bool vxPopupMenu_ShowAtRect(VX_MENU* m, const VXRECT* anchor, int32_t placement) {
  if (!m || !m->host) return false;
  return vxPopupMenu_ShowAnchored(m, m->host, anchor, placement);
}

void vxPopupMenu_Close(VX_MENU* m) {
  if (!m) return;
  // Deepest level first. The child's close also clears openChild in this menu through its parent
  // link.
  if (m->openChild) vxPopupMenu_Close(m->openChild);
  StopHover(m);
  if (VX_HOST* popup = m->popup) {
    m->closing = 1;
    // All links are cut before vxHost_Close, so neither the widget's events nor HostClosed find
    // the menu while the window goes down.
    if (m->node) m->node->state = nullptr;
    m->popup = nullptr;
    m->node = nullptr;
    popup->userData = nullptr;
    vxHost_Close(popup);
    m->closing = 0;
  }
  m->hot = -1;
  m->tracking = 0;
  // The parent link lasts only while the submenu is open; OpenSubMenu sets it again next time.
  // Ownership stays with the item.
  if (VX_MENU* p = m->parent) {
    if (p->openChild == m) p->openChild = nullptr;
    m->parent = nullptr;
    m->parentIndex = -1;
    Repaint(p);
  }
  if (g_openRoot == m) g_openRoot = nullptr;
}

void vxPopupMenu_CloseAll(VX_MENU* m) { vxPopupMenu_Close(RootOf(m)); }

bool vxPopupMenu_IsOpen(VX_MENU* m) { return m && m->popup; }

VX_HOST* vxPopupMenu_GetWindow(VX_MENU* m) { return m ? m->popup : nullptr; }

int32_t vxPopupMenu_GetHotItem(VX_MENU* m) { return m ? m->hot : -1; }

bool vxPopupMenu_SelectFirst(VX_MENU* m) {
  if (!m) return false;
  const int32_t f = FirstSelectable(m);
  // Treated as a keyboard highlight. If nothing is selectable, the current highlight is left
  // alone.
  m->tracking = 0;
  if (f < 0) return false;
  SetHot(m, f);
  return true;
}

bool vxPopupMenu_GetItemRect(VX_MENU* m, int32_t index, VXRECT* out) {
  if (out) vxRect_Clear(out);
  if (!m) return false;
  // Callers may ask before the first show. If the layout fails for lack of a font, the result is
  // false and the output stays cleared.
  if (m->layoutDirty) vxPopupMenu_Layout(m);
  if (index < 0 || index >= m->count || m->layoutDirty) return false;
  if (out) *out = m->items[index].rect;
  return true;
}

bool vxPopupMenu_GetSize(VX_MENU* m, int32_t* width, int32_t* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  if (!m) return false;
  if (m->layoutDirty) vxPopupMenu_Layout(m);
  if (m->layoutDirty) return false;
  if (width) *width = m->width;
  if (height) *height = m->height;
  return true;
}

bool vxPopupMenu_OpenSubMenu(VX_MENU* m, int32_t n, bool highlightFirst) {
  if (!m || !m->popup || !CanOpen(m, n)) return false;
  // The item's rectangle is the anchor below, so it must be current.
  if (m->layoutDirty) vxPopupMenu_Layout(m);
  VX_MENU* sub = m->items[n].submenu;
  // One submenu per level: a sibling closes first. The close of the submenu itself has to come
  // before the links are set, because closing clears them.
  if (m->openChild && m->openChild != sub) vxPopupMenu_Close(m->openChild);
  if (sub->popup) vxPopupMenu_Close(sub);
  sub->parent = m;
  sub->parentIndex = n;
  m->openChild = sub;
  SetHot(m, n);
  m->tracking = 0;
  // On failure the links are undone, so the chain holds no level without a window. The highlight
  // stays on the item.
  if (!vxPopupMenu_ShowAnchored(sub, m->popup, &m->items[n].rect, VX_MENU_RIGHT)) {
    m->openChild = nullptr;
    sub->parent = nullptr;
    sub->parentIndex = -1;
    return false;
  }
  if (highlightFirst) SetHot(sub, FirstSelectable(sub));
  return true;
}

void vxPopupMenu_ChooseItem(VX_MENU* m, int32_t n) {
  if (!m || n < 0 || n >= m->count) return;
  const PopupMenuItem& it = m->items[n];
  if (it.separator || it.disabled || it.submenu) return;
  // Id, root and callback are taken before the close, which breaks the parent links by which the
  // root is found. The callback runs with the whole chain closed, so it can open another menu.
  const int32_t id = it.id;
  VX_MENU* root = RootOf(m);
  VX_MENU_COMMAND cb = root->onCommand;
  vxPopupMenu_Close(root);
  if (cb) cb(root, id);
}

void vxPopupMenu_Dismiss(VX_MENU* m, int32_t reason, bool notify) {
  if (!m) return;
  VX_MENU* root = RootOf(m);
  VX_MENU_DISMISS cb = root->onDismiss;
  // Close itself reports nothing, so the callback is called once, from here, with the caller's
  // reason.
  vxPopupMenu_Close(root);
  if (notify && cb) cb(root, reason);
}

VX_MENU* vxPopupMenu_OpenRoot() { return g_openRoot; }

bool vxPopupMenu_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VX_MENU* m = node ? static_cast<VX_MENU*>(node->state) : nullptr;
  // The state is null once the menu has closed, and late events for the widget then count as
  // unhandled.
  if (!m || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(m, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      const int32_t i = ItemAt(m, e->x, e->y);
      // The delay restarts only when the pointer reaches another item, so small movements within
      // one row do not put it off.
      if (i != m->hot) {
        SetHot(m, i);
        vxWidget_SetTimer(node, kMenuHoverTimerId, kMenuHoverDelayMs);
      }
      m->tracking = 1;
      return true;
    }
    case VX_EV_LEAVE:
      // With a submenu open the highlight returns to the item it belongs to, showing the path.
      // Without one, only a highlight set by the pointer is cleared.
      if (m->openChild) {
        SetHot(m, m->openChild->parentIndex);
      } else if (m->hot != -1 && m->tracking) {
        SetHot(m, -1);
      }
      Repaint(m);
      m->tracking = 0;
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int32_t i = ItemAt(m, e->x, e->y);
      // A press opens the submenu at once instead of waiting for the hover delay.
      if (CanOpen(m, i) && m->openChild != m->items[i].submenu) vxPopupMenu_OpenSubMenu(m, i, false);
      return true;
    }
    case VX_EV_LBUTTONUP:
      // The choice is made on release, at the item under the pointer then, so a press can be
      // dragged to another item. Separators, disabled items and submenu items are ignored.
      vxPopupMenu_ChooseItem(m, ItemAt(m, e->x, e->y));
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kMenuHoverTimerId) return false;
      HoverTimer(m);
      return true;
    case VX_EV_KEYDOWN:
      return Key(m, e->key);
    // Swallowed so that typing does not pass on while a menu has the focus.
    case VX_EV_KEYUP:
    case VX_EV_TEXT:
      return true;
    case VX_EV_THEME:
      if (!m->ownColors) {
        const VXTHEME_COLORS theme = vxTheme_Current();
        m->colors = vxPopupMenu_ColorsFromTheme(&theme);
      }
      Repaint(m);
      return true;
    case VX_EV_DESTROY:
      node->state = nullptr;
      if (m->node == node) m->node = nullptr;
      return true;
    default:
      return false;
  }
}

void vxPopupMenu_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
