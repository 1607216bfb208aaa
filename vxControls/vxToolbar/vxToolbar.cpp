/*
 * Lays out, paints and drives a horizontal strip of command, toggle, split, dropdown, separator
 * and embedded control items, with one state record per widget. Setters that affect geometry just
 * mark the layout dirty; painting, hit tests and size queries run vxToolbar_Layout when they need
 * it, and its rectangles then serve both drawing and the mouse. Pointer events enter through
 * vxToolbar_Handler, are resolved to an item and a part by PointerHit, and end in Activate or
 * vxToolbar_OpenMenu. Menu callbacks receive a menu but no toolbar, so the toolbar with the open
 * menu is kept in a file-wide pointer through which the hook functions find their way back. Items
 * that do not fit move into an overflow menu behind a chevron, whose command ids are item indexes
 * plus one.
 */
#include "vxControls/vxToolbar/vxToolbar.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <string>

#include "base/text.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
// Set by vxToolbar_OpenMenu once the popup is showing; ReportClose and the destroy event clear it.
// A hook that arrives afterwards finds null and does nothing.
VXTOOLBAR_STATE* g_menuToolbar = nullptr;  // the toolbar whose menu is open, program-wide

// One theme role per colour slot, in the field order of VXTOOLBAR_COLORS, because that struct is
// passed on as a plain uint32_t array. A new colour has to be added in both places, and the
// literal 9 at the calls must follow.
constexpr uint8_t kRoles[9] = {VXROLE_Window,   VXROLE_Text,         VXROLE_SurfaceHot,
                               VXROLE_TextHot,  VXROLE_Selected,     VXROLE_SelectedText,
                               VXROLE_TextDisabled, VXROLE_Divider,  VXROLE_Divider};
// Time after a dismissal in which a press on the same button does not open its menu again, so a
// second click on an open dropdown just shuts it. Dismissed at tick 1000, a press at 1100 is
// swallowed and one at 1300 opens the menu.
constexpr uint64_t kReopenDelayMs = 250;

// Gives null when the node yields no toolbar state; the public functions then return a neutral
// value such as 0, -1, false or an empty string.
VXTOOLBAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXTOOLBAR_STATE>(node, vxToolbar_Handler); }

uint32_t* Slots(VXTOOLBAR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// Accepts a null state, so callers can pass the result of State() straight in and cover both
// failures with one test.
bool Valid(VXTOOLBAR_STATE* s, int32_t i) { return s && i >= 0 && i < s->count; }

// Does not lay out itself. Several changes in a row therefore cost a single layout, run by the
// next paint, hit test or size query.
void Dirty(VXTOOLBAR_STATE* s) {
  s->layoutDirty = 1;
  vxWidget_Invalidate(s->node);
}

// An image that is not loaded counts as no icon, so the item reserves no icon width for it.
bool HasIcon(const ToolbarItem& it) { return !it.glyph.empty() || (it.image && vxImage_IsLoaded(it.image)); }

// The item owns its image, allocated in vxToolbar_SetButtonImage. Resetting the pointer makes a
// second call harmless and lets HasIcon fall back to the glyph.
void FreeImage(ToolbarItem& it) {
  if (!it.image) return;
  vxImage_Free(it.image);
  delete it.image;
  it.image = nullptr;
}

// Takes null, since items without a menu are passed in too. The initialiser is positional: the
// disabled text colour fills two neighbouring slots on purpose of position, so the order must
// match VXPOPUPMENU_COLORS.
void ApplyMenuColors(VXTOOLBAR_STATE* s, VX_MENU* m) {
  if (!m) return;
  const VXPOPUPMENU_COLORS c{s->colors.BackColor,         s->colors.ForeColor,         s->colors.BackColorHot,
                             s->colors.ForeColorHot,      s->colors.ForeColorDisabled, s->colors.ForeColorDisabled,
                             s->colors.SeparatorColor};
  vxPopupMenu_SetColors(m, &c);
}

void ApplyAllMenuColors(VXTOOLBAR_STATE* s) {
  ApplyMenuColors(s, s->overflowMenu);
  for (ToolbarItem& it : s->items) ApplyMenuColors(s, it.menu);
}

// Menus are built on first request and get the toolbar's fonts and colours at that moment. Colour
// changes after that reach them through ApplyAllMenuColors.
VX_MENU* MakeMenu(VXTOOLBAR_STATE* s, int32_t id) {
  VX_MENU* m = vxPopupMenu_Create(s->node->host, id);
  vxPopupMenu_SetFonts(m, s->textFont, s->glyphFont);
  ApplyMenuColors(s, m);
  return m;
}

// Follows the theme's corner radius until vxToolbar_SetCornerCurvature has been used. The
// curvature is twice the radius, so a radius of 3 at scale 2 gives 12 pixels; a negative radius
// falls back to 4 design units.
void SyncCurvature(VXTOOLBAR_STATE* s) {
  if (s->explicitCurvature) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(s->node);
  const int32_t c = vxControl_Scale(s->node, shape.CornerRadius < 0 ? 4 : 2 * shape.CornerRadius);
  if (c != s->curvature) {
    s->curvature = c;
    vxWidget_Invalidate(s->node);
  }
}

// The item's own text wins and the program's callback is asked when that is empty. Index -1, which
// stands for no hot item, ends at the Valid test and yields no text.
std::u16string TooltipText(VX_TOOLTIP* t, VX_WIDGET* owner, int32_t item) {
  (void)t;
  VXTOOLBAR_STATE* s = State(owner);
  if (!Valid(s, item)) return {};
  if (!s->items[item].tooltip.empty()) return s->items[item].tooltip;
  return s->basics.onTooltip ? s->basics.onTooltip(owner, item) : std::u16string();
}

// The consumed flag is cleared before the early return, so it is defined even without a callback.
// The left button press is the one event that passes a flag; for the others the callback's answer
// is dropped.
void Message(VXTOOLBAR_STATE* s, const VX_EVENT* e, int32_t index, int32_t part, bool* consumed) {
  if (consumed) *consumed = false;
  if (!s->basics.onMessage) return;
  VXTOOLBAR_MESSAGEINFO info{s->node, e->kind, e->x, e->y, index, part};
  const bool r = s->basics.onMessage(&info);
  if (consumed) *consumed = r;
}

// Works out index and menu first, because the next lines wipe the fields they come from. The state
// is already closed when the callback runs, so the callback may open another menu without having
// it wiped afterwards. Index -1 reports the overflow menu.
void ReportClose(VXTOOLBAR_STATE* s) {
  const int32_t index = s->overflowOpen ? -1 : s->openIndex;
  VX_MENU* menu = s->overflowOpen ? s->overflowMenu : (Valid(s, index) ? s->items[index].menu : nullptr);
  s->openIndex = -1;
  s->overflowOpen = 0;
  if (g_menuToolbar == s) g_menuToolbar = nullptr;
  vxWidget_Invalidate(s->node);
  if (s->onDropDown) s->onDropDown(s->node, index, menu, false);
}

// Catches a popup that went away without either hook running. Painting, mouse moves and left
// presses call it first, so the open state they use is current and the program still gets its
// closing report.
void CheckMenuClosed(VXTOOLBAR_STATE* s) {
  VX_MENU* menu = s->overflowOpen ? s->overflowMenu : (Valid(s, s->openIndex) ? s->items[s->openIndex].menu : nullptr);
  if (menu && vxPopupMenu_IsOpen(menu)) return;
  if (s->openIndex >= 0 || s->overflowOpen) ReportClose(s);
}

// The toolbar with an open menu and the item whose menu is `menu`.
int32_t HookItem(VX_MENU* menu) {
  // Callers take -1 as a sign to do nothing. It comes back when no toolbar has an open menu, or
  // when the menu belongs to none of that toolbar's items.
  VXTOOLBAR_STATE* s = g_menuToolbar;
  if (!s) return -1;
  for (int32_t i = 0; i < s->count; ++i)
    if (s->items[i].menu == menu) return i;
  return -1;
}

void ItemCommandHook(VX_MENU* menu, int32_t id) {
  const int32_t i = HookItem(menu);
  if (i < 0) return;
  VXTOOLBAR_STATE* s = g_menuToolbar;
  // Copied before ReportClose, whose callback runs program code that might change the items. The
  // program's own command handler runs last, when the toolbar already counts the menu as closed.
  VX_MENU_COMMAND saved = s->items[i].savedCommand;
  ReportClose(s);
  if (saved) saved(menu, id);
}

void ItemDismissHook(VX_MENU* menu, int32_t reason) {
  const int32_t i = HookItem(menu);
  if (i < 0) return;
  VXTOOLBAR_STATE* s = g_menuToolbar;
  VX_MENU_DISMISS saved = s->items[i].savedDismiss;
  // These three fields let the next left button press recognise that it follows the dismissal of
  // this same item's menu; see kReopenDelayMs.
  s->dismissed = 1;
  s->lastDismissed = i;
  s->dismissTime = vxHost_Ticks();
  ReportClose(s);
  if (saved) saved(menu, reason);
}

void OverflowCommandHook(VX_MENU* menu, int32_t id) {
  VXTOOLBAR_STATE* s = g_menuToolbar;
  if (!s || s->overflowMenu != menu) return;
  // Closes first, because the chosen item may be a dropdown that opens a menu of its own. Ids are
  // index plus one, so command 3 clicks item 2.
  ReportClose(s);
  vxToolbar_ClickButton(s->node, id - 1);
}

void OverflowDismissHook(VX_MENU* menu, int32_t) {
  VXTOOLBAR_STATE* s = g_menuToolbar;
  if (!s || s->overflowMenu != menu) return;
  s->dismissed = 1;
  // -2 stands for the overflow menu here, as -1 already means that nothing was dismissed.
  s->lastDismissed = -2;
  s->dismissTime = vxHost_Ticks();
  ReportClose(s);
}

// Clears the other members of the item's group; the caller has already set the item's own flag.
// Group 0 means ungrouped. Callbacks wait until the flags are final, deselections first: with item
// 1 selected and item 3 picked, the reports are (1, false) and then (3, true).
void SelectInGroup(VXTOOLBAR_STATE* s, int32_t index, bool report) {
  const int32_t g = s->items[index].group;
  if (g == 0) return;
  std::vector<int32_t> cleared;
  for (int32_t j = 0; j < s->count; ++j)
    if (j != index && s->items[j].group == g && s->items[j].selected) {
      s->items[j].selected = false;
      cleared.push_back(j);
    }
  vxWidget_Invalidate(s->node);
  if (report && s->onSelChange) {
    for (int32_t j : cleared) s->onSelChange(s->node, j, false);
    s->onSelChange(s->node, index, true);
  }
}

// Shared end point for mouse clicks, vxToolbar_ClickButton and overflow commands. Command items
// and the body of a split button fall through to onClick at the bottom.
void Activate(VXTOOLBAR_STATE* s, int32_t index) {
  if (!Valid(s, index) || !s->items[index].enabled) return;
  ToolbarItem& it = s->items[index];
  if (it.kind == TBR_KIND_DROPDOWN) {
    vxToolbar_OpenMenu(s->node, index);
    return;
  }
  if (it.kind == TBR_KIND_SEPARATOR || it.kind == TBR_KIND_CONTROL) return;
  // The group test comes before the toggle test, so a toggle inside a group acts like a radio
  // button: clicking the selected one neither switches it off nor reports anything.
  if (it.group != 0) {
    if (it.selected) return;
    it.selected = true;
    vxWidget_Invalidate(s->node);
    SelectInGroup(s, index, true);
    return;
  }
  if (it.kind == TBR_KIND_TOGGLE) {
    it.selected = !it.selected;
    vxWidget_Invalidate(s->node);
    if (s->onSelChange) s->onSelChange(s->node, index, it.selected);
    return;
  }
  if (s->onClick) s->onClick(s->node, index, it.id);
}

// Hit test for pointer events: inside the node only, disabled items give none.
int32_t PointerHit(VXTOOLBAR_STATE* s, float x, float y, int32_t* part) {
  *part = TBR_PART_NONE;
  // During mouse capture the position can lie outside the node, and that must not count as a hit
  // on an item.
  if (!vxControl_Inside(s->node, x, y)) return -1;
  const int32_t i = vxToolbar_HitTest(s->node, x, y, part);
  // A chevron hit also has index -1, fails the Valid test and so leaves with its part intact. A
  // disabled item loses both index and part, which keeps it from turning hot or pressed.
  if (Valid(s, i) && !s->items[i].enabled) {
    *part = TBR_PART_NONE;
    return -1;
  }
  return i;
}

// Centres a box of height h in a row, rounding down: in a row of 32, a height of 17 runs from 7 to
// 24.
void CenterV(VXRECT* r, int32_t left, int32_t right, int32_t rowH, int32_t h) {
  const int32_t top = (rowH - h) / 2;
  vxRect_Set(r, left, top, right, top + h);
}

void FillPaintInfo(VXTOOLBAR_STATE* s, int32_t i, VX_PAINT* p, VXTOOLBAR_PAINTINFO* info) {
  const ToolbarItem& it = s->items[i];
  info->hToolbar = s->node;
  info->index = i;
  info->painter = p;
  info->kind = it.kind;
  info->itemRect = it.itemRect;
  info->iconRect = it.iconRect;
  info->textRect = it.textRect;
  info->arrowRect = it.arrowRect;
  // An item looks pressed while the pointer is still over it. Dragging off drops the look but
  // keeps pressedIndex, so dragging back restores it.
  const bool hot = s->hotIndex == i, pressed = s->pressedIndex == i && hot;
  // The numbers are the cases of the switch in vxToolbar_PaintItemDefault: 0 normal, 1 hot, 2
  // pressed, 3 disabled. Disabled outranks the others.
  info->state = !it.enabled ? 3 : pressed ? 2 : hot ? 1 : 0;
  info->hot = hot;
  info->selected = it.selected;
  info->pressed = pressed;
  info->enabled = it.enabled;
  info->menuOpen = s->openIndex == i;
  info->arrowPart = false;
  // Tells the painter which half of a split button to highlight. While the button is held, the
  // half where the press began counts rather than the half under the pointer.
  if (it.kind == TBR_KIND_SPLIT && (hot || s->pressedIndex == i))
    info->arrowPart = (s->pressedIndex == i ? s->pressedPart : s->hotPart) == TBR_PART_ARROW;
  info->glyph = it.glyph;
  info->text = it.text;
  info->image = it.image && vxImage_IsLoaded(it.image) ? it.image : nullptr;
}

void Paint(VXTOOLBAR_STATE* s, VX_PAINT* p) {
  // Must precede the items, whose menuOpen look depends on openIndex.
  CheckMenuClosed(s);
  if (s->layoutDirty) vxToolbar_Layout(s->node);
  VX_WIDGET* node = s->node;
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  // Still dirty means the layout found no usable width or height, so there are no rectangles to
  // draw from and the background is enough.
  if (s->layoutDirty) return;
  for (int32_t i = 0; i < s->count; ++i) {
    const ToolbarItem& it = s->items[i];
    if (!it.visible || it.overflowed || it.suppressed || vxRect_IsEmpty(&it.itemRect)) continue;
    VXTOOLBAR_PAINTINFO info{};
    FillPaintInfo(s, i, p, &info);
    if (s->onPaintItem) s->onPaintItem(&info);
    else vxToolbar_PaintItemDefault(&info);
  }
  // The chevron is not an item, so it is described as a dropdown with index -1. A custom painter
  // must expect that index and not look an item up with it.
  if (s->overflow) {
    VXTOOLBAR_PAINTINFO info{};
    info.hToolbar = node;
    info.index = -1;
    info.painter = p;
    info.kind = TBR_KIND_DROPDOWN;
    info.itemRect = s->chevronRect;
    const int32_t h = std::min(s->iconHeight, node->height);
    const int32_t left = s->chevronRect.left + s->padBefore;
    CenterV(&info.arrowRect, left, left + s->chevronWidth, node->height, h);
    info.state = s->chevronHot ? 1 : 0;
    info.hot = s->chevronHot;
    info.enabled = true;
    info.menuOpen = s->overflowOpen;
    if (s->onPaintItem) s->onPaintItem(&info);
    else vxToolbar_PaintItemDefault(&info);
  }
}

}  // namespace

VXTOOLBAR_COLORS vxToolbar_ThemeColors(const VXTHEME_COLORS* theme) {
  VXTOOLBAR_COLORS c{};
  vxControl_FillColors(theme, kRoles, 9, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxToolbar_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxToolbar_InitModule();
  // Owned here until the widget exists, hence the delete on failure. From then on the destroy
  // event frees it.
  auto* s = new VXTOOLBAR_STATE{};
  s->id = id;
  s->items.reserve(16);
  // Value initialisation leaves these at 0, which is a valid item index, so they need an explicit
  // -1.
  s->hotIndex = s->pressedIndex = s->openIndex = s->lastDismissed = -1;
  s->layoutDirty = 1;
  VX_HOST* host = parent->host;
  // Without a host there is no scale to apply and design units are taken as pixels.
  auto px = [&](int32_t dp) { return host ? vxHost_Scale(host, dp) : dp; };
  s->iconWidth = s->iconHeight = px(16);
  s->padBefore = s->padAfter = px(6);
  s->padTop = s->padBottom = px(4);
  s->textGap = px(6);
  s->separatorWidth = px(1);
  s->chevronWidth = px(14);
  s->chevronGap = px(4);
  s->dividerThickness = 1;
  s->curvature = px(4);
  s->chevronGlyph = u"\uF2A3";
  s->overflowGlyph = u"\uE824";
  vxBasics_Init(s);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxToolbar_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  // Has to be set before SyncCurvature, which asks the node for its shape and scale.
  s->node = node;
  vxControl_CreateColors(node, kRoles, 9, Slots(s), "Toolbar");
  vxTooltip_Attach(&s->basics.tooltip, node, TooltipText);
  SyncCurvature(s);
  return node;
}

// Appends an item and returns its index, or -1 for a kind outside the range. The vector may move
// its storage here, so a ToolbarItem reference must not be held across a call.
int32_t vxToolbar_AddItem(VX_WIDGET* tb, int32_t kind, std::u16string_view glyph, std::u16string_view text,
                          int32_t id, int64_t data) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s || kind < TBR_KIND_COMMAND || kind > TBR_KIND_CONTROL) return -1;
  if (s->items.size() == s->items.capacity()) s->items.reserve(s->items.size() * 2);
  ToolbarItem it{};
  it.kind = kind;
  it.glyph = glyph;
  it.text = text;
  it.id = id;
  it.data = data;
  it.enabled = true;
  it.visible = true;
  // -1 means that the toolbar's padding applies; 0 is a real padding of nothing.
  it.padBefore = it.padAfter = -1;
  s->items.push_back(std::move(it));
  s->count = static_cast<int32_t>(s->items.size());
  Dirty(s);
  return s->count - 1;
}

int32_t vxToolbar_AddSeparator(VX_WIDGET* tb) { return vxToolbar_AddItem(tb, TBR_KIND_SEPARATOR, u"", u"", 0, 0); }

// Layout positions the control in toolbar coordinates and shows or hides it; the toolbar does not
// destroy it. Filling in the size after vxToolbar_AddItem is fine because layout is deferred. A
// height of 0 makes the control as tall as the toolbar.
int32_t vxToolbar_AddControl(VX_WIDGET* tb, VX_WIDGET* control, int32_t width, int32_t height, int32_t id) {
  const int32_t i = vxToolbar_AddItem(tb, TBR_KIND_CONTROL, u"", u"", id, 0);
  if (i < 0) return -1;
  VXTOOLBAR_STATE* s = State(tb);
  s->items[i].control = control;
  s->items[i].controlWidth = std::max(0, width);
  s->items[i].controlHeight = std::max(0, height);
  return i;
}

int32_t vxToolbar_GetCount(VX_WIDGET* tb) {
  VXTOOLBAR_STATE* s = State(tb);
  return s ? s->count : 0;
}

// Returns the first match. Separators are added with id 0, so looking for 0 can find one of them.
int32_t vxToolbar_IndexOf(VX_WIDGET* tb, int32_t id) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return -1;
  for (int32_t i = 0; i < s->count; ++i)
    if (s->items[i].id == id) return i;
  return -1;
}

std::u16string vxToolbar_GetButtonGlyph(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  return Valid(s, i) ? s->items[i].glyph : std::u16string();
}

// Glyph and image exclude each other: a non-empty glyph drops the image, while an empty one leaves
// it in place.
bool vxToolbar_SetButtonGlyph(VX_WIDGET* tb, int32_t i, std::u16string_view glyph) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return false;
  s->items[i].glyph = glyph;
  if (!glyph.empty()) FreeImage(s->items[i]);
  Dirty(s);
  return true;
}

// A successful load clears the glyph. A failed one frees the image object, including a picture
// shown before, but keeps the glyph, so the button still has an icon if a glyph was set.
bool vxToolbar_SetButtonImage(VX_WIDGET* tb, int32_t i, std::u16string_view name) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return false;
  ToolbarItem& it = s->items[i];
  if (!it.image) {
    it.image = new VX_IMAGE{};
    vxImage_Init(it.image);
  }
  const bool ok = vxImage_Load(it.image, name);
  if (ok) it.glyph.clear();
  else FreeImage(it);
  Dirty(s);
  return ok;
}

std::u16string vxToolbar_GetButtonText(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  return Valid(s, i) ? s->items[i].text : std::u16string();
}

bool vxToolbar_SetButtonText(VX_WIDGET* tb, int32_t i, std::u16string_view text) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return false;
  s->items[i].text = text;
  Dirty(s);
  return true;
}

std::u16string vxToolbar_GetButtonTooltip(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  return Valid(s, i) ? s->items[i].tooltip : std::u16string();
}

bool vxToolbar_SetButtonTooltip(VX_WIDGET* tb, int32_t i, std::u16string_view text) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return false;
  s->items[i].tooltip = text;
  return true;
}

int32_t vxToolbar_GetButtonId(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  return Valid(s, i) ? s->items[i].id : 0;
}

bool vxToolbar_IsButtonEnabled(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  return Valid(s, i) && s->items[i].enabled;
}

bool vxToolbar_EnableButton(VX_WIDGET* tb, int32_t i, bool enabled) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return false;
  s->items[i].enabled = enabled;
  if (!enabled) {
    // Forgetting the press means that the button release still to come does not activate an item
    // disabled in between.
    if (s->pressedIndex == i) {
      s->pressedIndex = -1;
      s->pressedPart = TBR_PART_NONE;
    }
    if (s->hotIndex == i) {
      s->hotIndex = -1;
      s->hotPart = TBR_PART_NONE;
    }
  }
  vxWidget_Invalidate(tb);
  return true;
}

bool vxToolbar_IsButtonSelected(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  return Valid(s, i) && s->items[i].selected;
}

// Sets the state without calling onSelChange, unlike a click. Deselecting a group member is
// allowed and can leave its group with no selection.
bool vxToolbar_SelectButton(VX_WIDGET* tb, int32_t i, bool selected) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return false;
  s->items[i].selected = selected;
  if (selected) SelectInGroup(s, i, false);
  vxWidget_Invalidate(tb);
  return true;
}

bool vxToolbar_GetButtonRect(VX_WIDGET* tb, int32_t i, VXRECT* out) {
  return vxToolbar_GetButtonPartRect(tb, i, 1, out);
}

// Parts are 1 item, 2 icon, 3 text and 4 arrow. For a separator the icon part is its line, for a
// control item the control's area. An item that is hidden or overflowed still returns true, with
// an empty rectangle.
bool vxToolbar_GetButtonPartRect(VX_WIDGET* tb, int32_t i, int32_t part, VXRECT* out) {
  if (out) vxRect_Clear(out);
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i) || part < 1 || part > 4) return false;
  if (s->layoutDirty) vxToolbar_Layout(tb);
  const ToolbarItem& it = s->items[i];
  const VXRECT* r[] = {&it.itemRect, &it.iconRect, &it.textRect, &it.arrowRect};
  if (out) *out = *r[part - 1];
  return true;
}

// Also works while the toolbar has no size, because layout computes the ideal size before it looks
// at the actual one. An empty toolbar reports 0 by 0, without padding.
void vxToolbar_GetIdealSize(VX_WIDGET* tb, int32_t* width, int32_t* height) {
  VXTOOLBAR_STATE* s = State(tb);
  if (s && s->layoutDirty) vxToolbar_Layout(tb);
  if (width) *width = s ? s->idealWidth : 0;
  if (height) *height = s ? s->idealHeight : 0;
}

int32_t vxToolbar_GetIdealWidth(VX_WIDGET* tb) {
  int32_t w = 0;
  vxToolbar_GetIdealSize(tb, &w, nullptr);
  return w;
}

// A value of zero or less keeps the current one, so one dimension can be changed alone.
void vxToolbar_SetIconSize(VX_WIDGET* tb, int32_t width, int32_t height) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return;
  if (width > 0) s->iconWidth = width;
  if (height > 0) s->iconHeight = height;
  Dirty(s);
}
void vxToolbar_GetIconSize(VX_WIDGET* tb, int32_t* width, int32_t* height) {
  const auto* s = State(tb);
  if (width) *width = s ? s->iconWidth : 0;
  if (height) *height = s ? s->iconHeight : 0;
}

// A negative value keeps the current one; 0 is accepted as no padding.
void vxToolbar_SetPadding(VX_WIDGET* tb, int32_t before, int32_t after, int32_t top, int32_t bottom) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return;
  if (before >= 0) s->padBefore = before;
  if (after >= 0) s->padAfter = after;
  if (top >= 0) s->padTop = top;
  if (bottom >= 0) s->padBottom = bottom;
  Dirty(s);
}
void vxToolbar_GetPadding(VX_WIDGET* tb, int32_t* before, int32_t* after, int32_t* top, int32_t* bottom) {
  const auto* s = State(tb);
  if (before) *before = s ? s->padBefore : 0;
  if (after) *after = s ? s->padAfter : 0;
  if (top) *top = s ? s->padTop : 0;
  if (bottom) *bottom = s ? s->padBottom : 0;
}

// Generates a getter and setter pair per pixel metric. Negative values are ignored. A separator
// height of 0 is meaningful: layout then uses the content height.
#define VXTOOLBAR_METRIC(Name, field)                       \
  int32_t vxToolbar_Get##Name(VX_WIDGET* tb) {              \
    VXTOOLBAR_STATE* s = State(tb);                         \
    return s ? s->field : 0;                                \
  }                                                         \
  void vxToolbar_Set##Name(VX_WIDGET* tb, int32_t pixels) { \
    VXTOOLBAR_STATE* s = State(tb);                         \
    if (!s || pixels < 0) return;                           \
    s->field = pixels;                                      \
    Dirty(s);                                               \
  }
VXTOOLBAR_METRIC(TextGap, textGap)
VXTOOLBAR_METRIC(SeparatorWidth, separatorWidth)
VXTOOLBAR_METRIC(SeparatorHeight, separatorHeight)
VXTOOLBAR_METRIC(DividerThickness, dividerThickness)
#undef VXTOOLBAR_METRIC

void vxToolbar_SetChevronSize(VX_WIDGET* tb, int32_t width, int32_t gap) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return;
  if (width > 0) s->chevronWidth = width;
  if (gap >= 0) s->chevronGap = gap;
  Dirty(s);
}

int32_t vxToolbar_GetCornerCurvature(VX_WIDGET* tb) {
  VXTOOLBAR_STATE* s = State(tb);
  return s ? s->curvature : 0;
}

void vxToolbar_SetCornerCurvature(VX_WIDGET* tb, int32_t pixels) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s || pixels < 0) return;
  s->curvature = pixels;
  // From here on theme changes leave the curvature alone, though a scale change still converts it.
  s->explicitCurvature = 1;
  vxWidget_Invalidate(tb);
}

TTF_Font* vxToolbar_GetTextFont(VX_WIDGET* tb) {
  VXTOOLBAR_STATE* s = State(tb);
  return s ? s->textFont : nullptr;
}

bool vxToolbar_SetTextFont(VX_WIDGET* tb, TTF_Font* font) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return false;
  s->textFont = font;
  vxPopupMenu_SetFonts(s->overflowMenu, s->textFont, s->glyphFont);
  for (ToolbarItem& it : s->items) vxPopupMenu_SetFonts(it.menu, s->textFont, s->glyphFont);
  Dirty(s);
  return true;
}

TTF_Font* vxToolbar_GetGlyphFont(VX_WIDGET* tb) {
  VXTOOLBAR_STATE* s = State(tb);
  return s ? s->glyphFont : nullptr;
}

bool vxToolbar_SetGlyphFont(VX_WIDGET* tb, TTF_Font* font) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return false;
  s->glyphFont = font;
  // Icon and arrow cells have configured sizes that do not depend on the font, so repainting is
  // enough and the layout stays valid.
  vxWidget_Invalidate(tb);
  return true;
}

void vxToolbar_SetGlyphs(VX_WIDGET* tb, std::u16string_view chevron, std::u16string_view overflow) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return;
  s->chevronGlyph = chevron;
  s->overflowGlyph = overflow;
  vxWidget_Invalidate(tb);
}

void vxToolbar_GetColors(VX_WIDGET* tb, VXTOOLBAR_COLORS* out) { vxBasics_GetColors(State(tb), out); }

void vxToolbar_SetColors(VX_WIDGET* tb, const VXTOOLBAR_COLORS* colors) {
  VXTOOLBAR_STATE* s = State(tb);
  vxBasics_SetColors(tb, s, colors);
  // The item menus take the toolbar's colours.
  if (s && colors) ApplyAllMenuColors(s);
}

void vxToolbar_SetHoverTime(VX_WIDGET* tb, int32_t ms) { vxBasics_SetTooltipTime(State(tb), VX_TIPTIME_HOVER, ms); }
int32_t vxToolbar_GetHoverTime(VX_WIDGET* tb) { return vxBasics_GetTooltipTime(State(tb), VX_TIPTIME_HOVER); }
void vxToolbar_SetAutoPopTime(VX_WIDGET* tb, int32_t ms) { vxBasics_SetTooltipTime(State(tb), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxToolbar_GetAutoPopTime(VX_WIDGET* tb) { return vxBasics_GetTooltipTime(State(tb), VX_TIPTIME_AUTOPOP); }
void vxToolbar_SetReshowTime(VX_WIDGET* tb, int32_t ms) { vxBasics_SetTooltipTime(State(tb), VX_TIPTIME_RESHOW, ms); }
int32_t vxToolbar_GetReshowTime(VX_WIDGET* tb) { return vxBasics_GetTooltipTime(State(tb), VX_TIPTIME_RESHOW); }

void vxToolbar_SetClickCallback(VX_WIDGET* tb, TBR_ClickCallbackSub cb) {
  if (VXTOOLBAR_STATE* s = State(tb)) s->onClick = cb;
}
void vxToolbar_SetSelChangeCallback(VX_WIDGET* tb, TBR_SelChangeCallbackSub cb) {
  if (VXTOOLBAR_STATE* s = State(tb)) s->onSelChange = cb;
}
void vxToolbar_SetDropDownCallback(VX_WIDGET* tb, TBR_DropDownCallbackSub cb) {
  if (VXTOOLBAR_STATE* s = State(tb)) s->onDropDown = cb;
}
void vxToolbar_SetTooltipCallback(VX_WIDGET* tb, TBR_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(tb), cb); }
void vxToolbar_SetMessageCallback(VX_WIDGET* tb, TBR_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(tb), cb); }
void vxToolbar_SetPaintItemCallback(VX_WIDGET* tb, TBR_PaintItemCallbackSub cb) {
  if (VXTOOLBAR_STATE* s = State(tb)) s->onPaintItem = cb;
}

// Acts on overflowed items too, which the overflow menu relies on. True means that the item can be
// clicked, not that something changed: clicking the selected member of a group also returns true.
bool vxToolbar_ClickButton(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return false;
  const ToolbarItem& it = s->items[i];
  if (!it.enabled || it.kind == TBR_KIND_SEPARATOR || it.kind == TBR_KIND_CONTROL) return false;
  Activate(s, i);
  return true;
}

// The toolbar keeps ownership and destroys the menu with itself. Other kinds have no menu and give
// null.
VX_MENU* vxToolbar_GetItemMenu(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return nullptr;
  ToolbarItem& it = s->items[i];
  if (it.kind != TBR_KIND_SPLIT && it.kind != TBR_KIND_DROPDOWN) return nullptr;
  if (!it.menu) it.menu = MakeMenu(s, it.id);
  return it.menu;
}

VX_MENU* vxToolbar_GetOverflowMenu(VX_WIDGET* tb) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return nullptr;
  if (!s->overflowMenu) s->overflowMenu = MakeMenu(s, 0);
  return s->overflowMenu;
}

bool vxToolbar_IsOverflowed(VX_WIDGET* tb, int32_t i) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!Valid(s, i)) return false;
  if (s->layoutDirty) vxToolbar_Layout(tb);
  return s->items[i].overflowed;
}

bool vxToolbar_HasChevron(VX_WIDGET* tb) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return false;
  if (s->layoutDirty) vxToolbar_Layout(tb);
  return s->overflow;
}

// Opens an item's menu, or the overflow menu for index -1. The order is: close what is open, fill
// the overflow list, let the program adjust the menu, then hook and show it.
bool vxToolbar_OpenMenu(VX_WIDGET* tb, int32_t index) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return false;
  if (s->layoutDirty) vxToolbar_Layout(tb);
  // Layout keeps the flag set when the toolbar has no size; there is then nothing to anchor a
  // popup to.
  if (s->layoutDirty) return false;
  VX_MENU* menu = nullptr;
  VXRECT anchor;
  if (index == -1) {
    if (!s->overflow) return false;
    menu = vxToolbar_GetOverflowMenu(tb);
    anchor = s->chevronRect;
  } else {
    if (!Valid(s, index)) return false;
    ToolbarItem& it = s->items[index];
    if (!it.enabled || (it.kind != TBR_KIND_SPLIT && it.kind != TBR_KIND_DROPDOWN)) return false;
    menu = vxToolbar_GetItemMenu(tb, index);
    // An overflowed item has no rectangle of its own, so its menu hangs from the chevron.
    anchor = it.overflowed ? s->chevronRect : it.itemRect;
  }
  if (vxRect_IsEmpty(&anchor)) return false;
  // The old menu must be reported while openIndex still names it. The next line does the same for
  // another toolbar, as the file-wide pointer can hold just one.
  if (s->openIndex >= 0 || s->overflowOpen) ReportClose(s);
  if (g_menuToolbar && g_menuToolbar != s) ReportClose(g_menuToolbar);
  if (index == -1) {
    vxPopupMenu_Clear(menu);
    bool added = false;
    for (int32_t i = 0; i < s->count; ++i) {
      const ToolbarItem& it = s->items[i];
      if (!it.visible || !it.overflowed || it.suppressed || it.kind == TBR_KIND_CONTROL) continue;
      if (it.kind == TBR_KIND_SEPARATOR) {
        // A separator is taken over if an entry was added before it and a real entry still
        // follows, so the list neither starts nor ends with one.
        bool follows = false;
        for (int32_t j = i + 1; j < s->count && !follows; ++j) {
          const ToolbarItem& n = s->items[j];
          follows = n.visible && n.overflowed && !n.suppressed && n.kind != TBR_KIND_CONTROL &&
                    n.kind != TBR_KIND_SEPARATOR;
        }
        if (added && follows) vxPopupMenu_AddSeparator(menu);
        continue;
      }
      // Icon-only buttons have no caption, so the tooltip stands in, and failing that the
      // position: the item at index 2 becomes "#3".
      std::u16string text = !it.text.empty() ? it.text : it.tooltip;
      if (text.empty()) text = u"#" + vx::U16(std::to_string(i + 1));
      vxPopupMenu_AddItem(menu, i + 1, text, u"", !it.enabled, it.selected);
      added = true;
    }
  }
  // Runs before the entry count is checked, so the program can fill its menu on demand here.
  if (s->onDropDown) s->onDropDown(tb, index, menu, true);
  // The callback may have destroyed the toolbar, so the state is looked up again before further
  // use.
  if (!State(tb)) return false;
  VXRECT w;
  vxWidget_WindowRect(tb, &w);
  vxRect_Offset(&anchor, w.left, w.top);
  // An empty menu is not shown. The closing report balances the opening one above, as it does
  // further down when showing fails.
  if (vxPopupMenu_GetCount(menu) == 0) {
    if (s->onDropDown) s->onDropDown(tb, index, menu, false);
    return false;
  }
  if (index == -1) {
    menu->onCommand = OverflowCommandHook;
    menu->onDismiss = OverflowDismissHook;
  } else {
    ToolbarItem& it = s->items[index];
    // The program's handler is saved and later called by the hook. On a second opening the hook is
    // already installed, and saving it would overwrite the program's handler, which would then no
    // longer be called.
    if (menu->onCommand != ItemCommandHook) it.savedCommand = menu->onCommand;
    if (menu->onDismiss != ItemDismissHook) it.savedDismiss = menu->onDismiss;
    menu->onCommand = ItemCommandHook;
    menu->onDismiss = ItemDismissHook;
  }
  if (!vxPopupMenu_ShowAtRect(menu, &anchor, VX_MENU_BELOW)) {
    if (s->onDropDown) s->onDropDown(tb, index, menu, false);
    return false;
  }
  // Recorded after the popup is up, so a failed attempt leaves no menu marked as open.
  if (index == -1) s->overflowOpen = 1;
  else s->openIndex = index;
  g_menuToolbar = s;
  vxWidget_Invalidate(tb);
  return true;
}

// Returns disabled items as well; PointerHit filters those for the mouse. Since the chevron also
// returns -1, callers have to read the part to tell it from empty space.
int32_t vxToolbar_HitTest(VX_WIDGET* tb, float x, float y, int32_t* part) {
  if (part) *part = TBR_PART_NONE;
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return -1;
  if (s->layoutDirty) vxToolbar_Layout(tb);
  if (s->layoutDirty) return -1;
  if (s->overflow && vxRect_ContainsPoint(&s->chevronRect, x, y)) {
    if (part) *part = TBR_PART_CHEVRON;
    return -1;
  }
  for (int32_t i = 0; i < s->count; ++i) {
    const ToolbarItem& it = s->items[i];
    if (it.kind == TBR_KIND_SEPARATOR || it.kind == TBR_KIND_CONTROL || !it.visible || it.overflowed ||
        it.suppressed || !vxRect_ContainsPoint(&it.itemRect, x, y))
      continue;
    // From the arrow's left edge to the item's right edge counts as arrow, including the trailing
    // padding. The divider and the gap before it belong to the body.
    if (part)
      *part = it.kind == TBR_KIND_SPLIT && x >= static_cast<float>(it.arrowRect.left) ? TBR_PART_ARROW
                                                                                       : TBR_PART_BODY;
    return i;
  }
  return -1;
}

// Works in passes: measure the items, choose which overflow, drop separators at the ends, place
// both sides, then cut each item into icon, text and arrow areas. Returns false and stays dirty
// when the node has no area.
bool vxToolbar_Layout(VX_WIDGET* tb) {
  VXTOOLBAR_STATE* s = State(tb);
  if (!s) return false;
  // Cleared at the start, so a nested size query does not start the layout again; set back below
  // if the node has no area.
  s->layoutDirty = 0;
  s->idealWidth = s->idealHeight = 0;
  s->overflow = 0;
  vxRect_Clear(&s->chevronRect);
  if (s->count == 0) return true;
  TTF_Font* font = vxControl_Font(tb, s->textFont);
  s->textHeight = vxFont_Height(font);
  struct Metrics {
    int32_t before, after, iconW, iconH;
    bool icon;
  };
  std::vector<Metrics> m(s->count);
  bool anyText = false;
  int32_t contentH = 0;
  for (int32_t i = 0; i < s->count; ++i) {
    ToolbarItem& it = s->items[i];
    it.overflowed = it.suppressed = false;
    it.textWidth = 0;
    vxRect_Clear(&it.itemRect);
    vxRect_Clear(&it.iconRect);
    vxRect_Clear(&it.textRect);
    vxRect_Clear(&it.arrowRect);
    if (it.visible && !it.text.empty()) it.textWidth = vxFont_UTextWidth(font, it.text);
    Metrics& mi = m[i];
    mi.before = it.padBefore >= 0 ? it.padBefore : s->padBefore;
    mi.after = it.padAfter >= 0 ? it.padAfter : s->padAfter;
    mi.iconH = it.iconHeight != 0 ? it.iconHeight : s->iconHeight;
    mi.icon = HasIcon(it);
    mi.iconW = mi.icon ? (it.iconWidth != 0 ? it.iconWidth : s->iconWidth) : 0;
    int32_t content = 0;
    const bool hasText = it.textWidth > 0;
    if (it.kind == TBR_KIND_SEPARATOR) {
      content = s->separatorWidth;
    } else if (it.kind == TBR_KIND_CONTROL) {
      content = it.controlWidth;
    } else {
      // With a 16 pixel icon, 40 of text and a gap of 6, the content is 62. A split button adds
      // arrow 14, gap 4 and divider 1 for 81, and paddings of 6 on both sides make the item 93
      // wide.
      content = mi.iconW + it.textWidth + (mi.icon && hasText ? s->textGap : 0);
      if (it.kind == TBR_KIND_SPLIT)
        content += s->chevronWidth + (mi.icon || hasText ? s->chevronGap + s->dividerThickness : 0);
      if (it.kind == TBR_KIND_DROPDOWN) content += s->chevronWidth + (mi.icon || hasText ? s->chevronGap : 0);
    }
    it.width = mi.before + content + mi.after;
    if (!it.visible) continue;
    s->idealWidth += it.width;
    if (it.kind == TBR_KIND_CONTROL) contentH = std::max(contentH, it.controlHeight);
    // Split and dropdown items count even without an icon, because the arrow cell uses the icon
    // height.
    if (mi.icon || it.kind == TBR_KIND_SPLIT || it.kind == TBR_KIND_DROPDOWN) contentH = std::max(contentH, mi.iconH);
    if (!it.text.empty()) anyText = true;
  }
  if (anyText) contentH = std::max(contentH, s->textHeight);
  s->idealHeight = contentH + s->padTop + s->padBottom;
  // The ideal size is complete at this point, so callers can use it to give the toolbar its first
  // size.
  const int32_t W = tb->width, H = tb->height;
  if (W < 1 || H < 1) {
    s->layoutDirty = 1;
    return false;
  }
  // Overflow: items leave from the end of the left side, then from the start of the right side.
  int32_t G = s->idealWidth;
  const int32_t chevronW = s->chevronWidth + s->padBefore + s->padAfter;
  if (G > W) {
    s->overflow = 1;
    // Room for the chevron is set aside first. With a width of 200 and a chevron cell of 26 the
    // limit is 174, so five items of 50 shrink from 250 to 150 and two of them overflow.
    const int32_t limit = std::max(0, W - chevronW);
    while (G > limit) {
      int32_t pick = -1;
      for (int32_t i = s->count - 1; i >= 0 && pick < 0; --i) {
        const ToolbarItem& it = s->items[i];
        if (it.visible && it.side == 0 && !it.overflowed && it.kind != TBR_KIND_CONTROL) pick = i;
      }
      for (int32_t i = 0; i < s->count && pick < 0; ++i) {
        const ToolbarItem& it = s->items[i];
        if (it.visible && it.side == 1 && !it.overflowed && it.kind != TBR_KIND_CONTROL) pick = i;
      }
      // Embedded controls are not picked, as a menu cannot hold them. If nothing else is left the
      // loop has to stop, even though the rest is still too wide.
      if (pick < 0) break;
      s->items[pick].overflowed = true;
      G -= s->items[pick].width;
    }
  }
  // Separators at either end of a side are not drawn.
  for (int32_t side = 0; side < 2; ++side) {
    // Looks at the items still in the bar, since overflow may have turned an inner separator into
    // an outer one. Suppressed separators take no space when the items are placed.
    int32_t first = -1, last = -1;
    for (int32_t i = 0; i < s->count; ++i) {
      const ToolbarItem& it = s->items[i];
      if (!it.visible || it.overflowed || it.side != side) continue;
      if (first < 0) first = i;
      last = i;
    }
    if (first >= 0 && s->items[first].kind == TBR_KIND_SEPARATOR) s->items[first].suppressed = true;
    if (last >= 0 && s->items[last].kind == TBR_KIND_SEPARATOR) s->items[last].suppressed = true;
  }
  auto placed = [&](const ToolbarItem& it, int32_t side) {
    return it.visible && !it.overflowed && !it.suppressed && it.side == side;
  };
  int32_t x = 0;
  for (ToolbarItem& it : s->items)
    if (placed(it, 0)) {
      vxRect_Set(&it.itemRect, x, 0, x + it.width, H);
      x += it.width;
    }
  // The right side is filled from its last item back towards the left, which keeps the items in
  // list order on screen. R ends at the left edge of that block, where the chevron is attached.
  int32_t R = W;
  for (int32_t i = s->count - 1; i >= 0; --i) {
    ToolbarItem& it = s->items[i];
    if (!placed(it, 1)) continue;
    vxRect_Set(&it.itemRect, R - it.width, 0, R, H);
    R -= it.width;
  }
  if (s->overflow) vxRect_Set(&s->chevronRect, R - chevronW, 0, R, H);
  // Inner rectangles.
  for (int32_t i = 0; i < s->count; ++i) {
    ToolbarItem& it = s->items[i];
    const Metrics& mi = m[i];
    // An empty rectangle marks an item that was not placed. An embedded control is a widget of its
    // own and must be hidden explicitly, or it would stay at its old position.
    if (vxRect_IsEmpty(&it.itemRect)) {
      if (it.kind == TBR_KIND_CONTROL && it.control) vxWidget_SetVisible(it.control, false);
      continue;
    }
    int32_t x0 = it.itemRect.left + mi.before;
    if (it.kind == TBR_KIND_SEPARATOR) {
      const int32_t lh = std::min(s->separatorHeight >= 1 ? s->separatorHeight : contentH, H);
      CenterV(&it.iconRect, x0, x0 + s->separatorWidth, H, lh);
      continue;
    }
    if (it.kind == TBR_KIND_CONTROL) {
      // A height of 0, or one larger than the bar, becomes the full height.
      const int32_t ch = it.controlHeight >= 1 && it.controlHeight <= H ? it.controlHeight : H;
      if (it.control) {
        vxWidget_SetBounds(it.control, x0, (H - ch) / 2, it.controlWidth, ch);
        vxWidget_SetVisible(it.control, true);
      }
      CenterV(&it.iconRect, x0, x0 + it.controlWidth, H, ch);
      continue;
    }
    // Right end of the text. The arrow block below pulls it in, past the gap and, for a split
    // button, past the divider painted directly left of the arrow.
    int32_t limit = it.itemRect.right - mi.after;
    const bool hasText = !it.text.empty();
    const int32_t ih = std::min(mi.iconH, H);
    if (it.kind == TBR_KIND_SPLIT || it.kind == TBR_KIND_DROPDOWN) {
      CenterV(&it.arrowRect, limit - s->chevronWidth, limit, H, ih);
      if (mi.icon || hasText)
        limit = it.arrowRect.left - s->chevronGap - (it.kind == TBR_KIND_SPLIT ? s->dividerThickness : 0);
    }
    if (mi.icon) {
      CenterV(&it.iconRect, x0, x0 + mi.iconW, H, ih);
      if (hasText) x0 += mi.iconW + s->textGap;
    }
    // In an item too narrow for its padding the limit can fall left of x0; the max then gives an
    // empty rectangle instead of an inverted one.
    if (hasText) CenterV(&it.textRect, x0, std::max(x0, limit), H, s->textHeight);
  }
  return true;
}

// Serves the toolbar itself and can be called from a paint callback that wants the standard look.
// The item's area is first reset to the bar's background.
void vxToolbar_PaintItemDefault(VXTOOLBAR_PAINTINFO* info) {
  if (!info || !info->painter) return;
  VXTOOLBAR_STATE* s = State(info->hToolbar);
  if (!s) return;
  VX_PAINT* p = info->painter;
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &info->itemRect);
  if (info->kind == TBR_KIND_SEPARATOR) {
    vxPaint_SetFillColor(p, s->colors.SeparatorColor);
    vxPaint_FillRect(p, &info->iconRect);
    return;
  }
  if (info->kind == TBR_KIND_CONTROL) return;
  const VXTOOLBAR_COLORS& c = s->colors;
  bool back = true;
  uint32_t bg = c.BackColor, fg = c.ForeColor;
  switch (info->state) {
    case 1: bg = c.BackColorHot; fg = c.ForeColorHot; break;
    case 2: bg = c.BackColorSelect; fg = c.ForeColorSelect; break;
    case 3:
      fg = c.ForeColorDisabled;
      // A disabled item that is selected keeps the selected background, so its state stays
      // readable, but with disabled text.
      back = info->selected;
      bg = c.BackColorSelect;
      break;
    default:
      if (info->selected) {
        bg = c.BackColorSelect;
        fg = c.ForeColorSelect;
      } else if (info->menuOpen) {
        bg = c.BackColorHot;
        fg = c.ForeColorHot;
      } else {
        back = false;
        // The index is -1 for the chevron, hence the range check. An item's own text colour
        // applies in the plain state; hot, selected and disabled looks replace it.
        const ToolbarItem* it = info->index >= 0 && info->index < s->count ? &s->items[info->index] : nullptr;
        fg = it && it->hasTextColor ? it->textColor : c.ForeColor;
      }
  }
  if (back) {
    VXRECT r = info->itemRect;
    // In the hot and pressed states just the half concerned is filled. A selected split button, or
    // one with its menu open, is filled as a whole.
    if (info->kind == TBR_KIND_SPLIT && (info->state == 1 || info->state == 2)) {
      if (info->arrowPart) r.left = info->arrowRect.left;
      else r.right = info->arrowRect.left;
    }
    vxPaint_SetFillColor(p, bg);
    if (s->curvature > 0) vxPaint_FillRoundRect(p, &r, s->curvature);
    else vxPaint_FillRect(p, &r);
  }
  TTF_Font* textFont = vxControl_Font(s->node, s->textFont);
  TTF_Font* glyphFont = s->glyphFont ? s->glyphFont : textFont;
  vxPaint_SetTextColor(p, fg);
  if (!vxRect_IsEmpty(&info->iconRect)) {
    if (info->image) {
      vxPaint_DrawImage(p, info->image, &info->iconRect, VX_FIT_ASPECT);
    } else if (glyphFont) {
      vxPaint_SetFont(p, glyphFont);
      vxPaint_DrawText(p, info->glyph, &info->iconRect, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    }
  }
  if (!info->text.empty() && !vxRect_IsEmpty(&info->textRect) && textFont) {
    vxPaint_SetFont(p, textFont);
    vxPaint_DrawText(p, info->text, &info->textRect, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
  }
  if (!vxRect_IsEmpty(&info->arrowRect)) {
    if (info->kind == TBR_KIND_SPLIT && s->dividerThickness > 0) {
      const VXRECT d{info->arrowRect.left - s->dividerThickness, info->arrowRect.top, info->arrowRect.left,
                     info->arrowRect.bottom};
      vxPaint_SetFillColor(p, c.SplitDividerColor);
      vxPaint_FillRect(p, &d);
    }
    if (glyphFont) {
      vxPaint_SetFont(p, glyphFont);
      vxPaint_SetTextColor(p, fg);
      vxPaint_DrawText(p, info->index < 0 ? s->overflowGlyph : s->chevronGlyph, &info->arrowRect,
                       VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    }
  }
}

bool vxToolbar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTOOLBAR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      CheckMenuClosed(s);
      // Moving the pointer ends the reopen delay early, so a press after a move opens the menu at
      // once.
      s->dismissed = 0;
      int32_t part = 0;
      const int32_t hit = PointerHit(s, e->x, e->y, &part);
      if (hit == s->hotIndex) {
        // The item can stay the same while its part changes, as between the halves of a split
        // button. Bare background and chevron share index -1 and also differ just here.
        if (part != s->hotPart || (part == TBR_PART_CHEVRON) != (s->chevronHot != 0)) {
          s->hotPart = part;
          s->chevronHot = part == TBR_PART_CHEVRON;
          vxWidget_Invalidate(node);
        }
      } else {
        s->hotIndex = hit;
        s->hotPart = part;
        s->chevronHot = part == TBR_PART_CHEVRON;
        vxWidget_Invalidate(node);
        vxTooltip_SetHotItem(&s->basics.tooltip, hit);
      }
      Message(s, e, hit, part, nullptr);
      return true;
    }
    case VX_EV_LEAVE:
      if (s->hotIndex >= 0 || s->hotPart != 0 || s->chevronHot) {
        s->hotIndex = -1;
        s->hotPart = 0;
        s->chevronHot = 0;
        vxWidget_Invalidate(node);
      }
      vxTooltip_SetHotItem(&s->basics.tooltip, -1);
      Message(s, e, -1, 0, nullptr);
      return true;
    case VX_EV_LBUTTONDOWN: {
      CheckMenuClosed(s);
      // Evaluated before the flag is cleared two lines further down, because one dismissal may
      // swallow at most one press.
      const bool fresh = !s->dismissed || vxHost_Ticks() - s->dismissTime > kReopenDelayMs;
      const int32_t lastDismissed = s->lastDismissed;
      s->dismissed = 0;
      int32_t part = 0;
      const int32_t hit = PointerHit(s, e->x, e->y, &part);
      bool consumed = false;
      // The program sees the press first and can stop the default action by returning true;
      // nothing is captured or marked as pressed then.
      Message(s, e, hit, part, &consumed);
      if (consumed) return true;
      vxTooltip_Hide(&s->basics.tooltip);
      if (part == TBR_PART_CHEVRON) {
        if (!fresh && lastDismissed == -2) return true;
        vxToolbar_OpenMenu(node, -1);
        return true;
      }
      if (!Valid(s, hit)) return true;
      const ToolbarItem& it = s->items[hit];
      // Menus open on the press, without capture. Other items wait for the release, so the user
      // can still slide off to cancel.
      if (it.kind == TBR_KIND_DROPDOWN || (it.kind == TBR_KIND_SPLIT && part == TBR_PART_ARROW)) {
        if (!fresh && lastDismissed == hit) return true;
        vxToolbar_OpenMenu(node, hit);
        return true;
      }
      vxWidget_SetCapture(node);
      s->pressedIndex = hit;
      s->pressedPart = part;
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_LBUTTONUP: {
      // Copied before the capture is released, since losing the capture resets both fields through
      // VX_EV_CAPTURELOST and the click would be lost.
      const int32_t pressed = s->pressedIndex, pressedPart = s->pressedPart;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      int32_t part = 0;
      const int32_t hit = PointerHit(s, e->x, e->y, &part);
      s->pressedIndex = -1;
      s->pressedPart = 0;
      s->hotIndex = hit;
      s->hotPart = part;
      vxWidget_Invalidate(node);
      Message(s, e, hit, part, nullptr);
      // Both item and part must match the press, so moving from the body of a split button to its
      // arrow cancels the click. This comes last because it runs program callbacks.
      if (pressed >= 0 && hit == pressed && part == pressedPart) Activate(s, pressed);
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP: {
      int32_t part = 0;
      const int32_t hit = PointerHit(s, e->x, e->y, &part);
      Message(s, e, hit, part, nullptr);
      return true;
    }
    case VX_EV_CAPTURELOST:
      s->pressedIndex = -1;
      s->pressedPart = 0;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_ENABLED:
      // A disabled toolbar must not keep a hot or pressed look, nor a tooltip for an item.
      if (!e->flag) {
        s->pressedIndex = -1;
        s->pressedPart = 0;
        s->hotIndex = -1;
        s->hotPart = 0;
        s->chevronHot = 0;
        vxTooltip_SetHotItem(&s->basics.tooltip, -1);
        vxWidget_Invalidate(node);
      }
      return true;
    case VX_EV_RESIZED:
      Dirty(s);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        const float o = e->oldScale, n = e->newScale;
        int32_t* metrics[] = {&s->iconWidth,  &s->iconHeight,     &s->padBefore,    &s->padAfter,
                              &s->padTop,     &s->padBottom,      &s->textGap,      &s->separatorWidth,
                              &s->separatorHeight, &s->chevronWidth, &s->chevronGap, &s->curvature};
        // Converts pixels from the old scale to the new: an icon width of 16 at scale 1 becomes 24
        // at 1.5. The divider thickness is not in the list and keeps its pixel value.
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, o, n);
        for (ToolbarItem& it : s->items) {
          int32_t* own[] = {&it.padBefore, &it.padAfter, &it.iconWidth, &it.iconHeight, &it.controlWidth,
                            &it.controlHeight};
          // Values of zero or less stand for "use the toolbar's setting" or "none" and must pass
          // unchanged; scaling a padding of -1 would spoil that marker.
          for (int32_t* v : own)
            if (*v > 0) *v = vxControl_Rescale(*v, o, n);
        }
        Dirty(s);
      }
      return true;
    case VX_EV_THEME: {
      SyncCurvature(s);
      // Colours set by the program outlive a theme change. Otherwise the slots are refilled, and
      // the menus need the new colours pushed to them because they were given their own set.
      if (!s->ownColors) {
        const VXTHEME_COLORS theme = vxWidget_Theme(node);
        vxControl_ThemeColors(node, &theme, kRoles, 9, Slots(s), "Toolbar");
        ApplyAllMenuColors(s);
        s->ownColors = 0;
      }
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      // Cleared first, so a dismiss hook triggered while the menus are destroyed finds no toolbar
      // and does not work on a state that is being taken apart.
      if (g_menuToolbar == s) g_menuToolbar = nullptr;
      for (ToolbarItem& it : s->items) {
        if (it.menu) vxPopupMenu_Destroy(it.menu);
        it.menu = nullptr;
        FreeImage(it);
      }
      if (s->overflowMenu) vxPopupMenu_Destroy(s->overflowMenu);
      vxTooltip_Detach(&s->basics.tooltip);
      // Detached before the delete, so the node no longer refers to the freed state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxToolbar_InitModule() {
  // Every vxToolbar_Create comes through here; the flag lets the set-up of the popup menu and
  // tooltip modules run just once.
  if (!vxControl_BeginInit(&g_init)) return;
  vxPopupMenu_InitModule();
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
