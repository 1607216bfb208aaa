// The auto-complete field: state, items, properties, the child buttons and
// the control's own handler. Filtering is in vxAutoCompleteFilter.cpp, the
// popup list and the commit rules in vxAutoCompleteList.cpp.
#include "vxControls/vxAutoComplete/vxAutoComplete.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxAutoComplete/vxAutoCompleteInternal.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace vxac {

namespace {

// Handed to vxControl_BeginInit in vxAutoComplete_InitModule. Create calls that function for each
// new field, so the flag is what lets the repeated calls return early.
bool g_init = false;

// Slots 10 to 20; the first nine are the TextBox's own.
constexpr uint8_t kListRoles[11] = {
    VXROLE_Popup,        VXROLE_PopupText, VXROLE_Selected, VXROLE_SelectedText, VXROLE_TextDisabled, VXROLE_Border,
    VXROLE_Accent,       VXROLE_TextDim,   VXROLE_TextDim,  VXROLE_Text,         VXROLE_Error,
};
// Fixed value for the edit's own ErrorColor. It is not among the nine shared slots, so ColorEdit
// sets it by hand and a theme change leaves it as it is.
constexpr uint32_t kEditErrorColor = 0xFFE06C75u;

// Views the colour struct as a flat array of 32-bit slots. This makes the field order of
// VXAUTOCOMPLETE_COLORS a contract: indexes 0 to 8 must match the text box's first nine colours,
// and indexes 9 to 19 must follow kListRoles. Moving a field would shift colours with no compile
// error.
uint32_t* Slots(VXAUTOCOMPLETE_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// The theme's defaults are assigned first and the styles applied over them. The other order would
// lose the styles, because the assignment replaces the whole struct. The edit does not follow by
// itself: callers run ColorEdit afterwards.
void ThemeColors(VXAUTOCOMPLETE_STATE* s, const VXTHEME_COLORS* theme) {
  s->colors = vxAutoComplete_ThemeColors(theme);
  vxTheme_ApplyStyles(s->widget, theme, Slots(s), kAutoCompleteColorSlots, "AutoComplete");
}

enum ChildKind { kGlyph, kClear, kDrop };

// The three children share one handler and one state pointer, so a child is recognised by
// comparing its address with the slots in the state.
ChildKind KindOf(VXAUTOCOMPLETE_STATE* s, VX_WIDGET* child) {
  return child == s->glyph ? kGlyph : child == s->clearButton ? kClear : kDrop;
}

bool ChildHandler(VX_WIDGET* node, VX_EVENT* e);

// Draws a child's icon from plain lines, centred in its bounds, so it needs no glyph font and
// follows the host's scale. The magnifier has no hot flag and keeps the normal glyph colour.
void PaintChild(VXAUTOCOMPLETE_STATE* s, VX_WIDGET* node, VX_PAINT* p) {
  const ChildKind kind = KindOf(s, node);
  const float scale = node->host ? node->host->scale : 1.0f;
  // Icon box of 14 units: 14 pixels at scale 1.0 and 21 at 1.5.
  const int32_t d = static_cast<int32_t>(std::lround(14.0f * scale));
  // Line width is 2 pixels at scale 1.0 (1.6 rounded) and still 2 at 1.5 (2.4 rounded). The lower
  // bound of 1 keeps strokes visible at small scales, where rounding could give 0.
  const int32_t lw = std::max(1, static_cast<int32_t>(std::lround(1.6f * scale)));
  const int32_t cx = node->width / 2, cy = node->height / 2;
  const bool hot = (kind == kClear && s->clearHot) || (kind == kDrop && s->dropHot);
  vxPaint_SetLineColor(p, hot ? s->colors.GlyphColorHot : s->colors.GlyphColor);
  if (kind == kDrop) {
    // A chevron of two strokes meeting at the bottom. With d = 14 the integer divisions give 5
    // across and 2 down, so it runs from (cx-5, cy-2) through (cx, cy+2) to (cx+5, cy-2).
    vxPaint_Line(p, lw, cx - 3 * d / 8, cy - 3 * d / 16, cx, cy + 3 * d / 16);
    vxPaint_Line(p, lw, cx, cy + 3 * d / 16, cx + 3 * d / 8, cy - 3 * d / 16);
  } else if (kind == kClear) {
    // Half the cross's width: 5 pixels for d = 14, so both diagonals span 10 pixels.
    const int32_t h = 3 * d / 8;
    vxPaint_Line(p, lw, cx - h, cy - h, cx + h, cy + h);
    vxPaint_Line(p, lw, cx - h, cy + h, cx + h, cy - h);
  } else {
    // The lens takes the upper left 70 percent of the icon box. With d = 14 it starts 7 pixels
    // left of and above the centre and is 9 pixels wide.
    const int32_t left = cx - d / 2, top = cy - d / 2, dia = 7 * d / 10;
    const VXRECT circle{left, top, left + dia, top + dia};
    vxPaint_SetFillColor(p, s->colors.BackColor);
    vxPaint_FillEllipse(p, &circle, lw);
    // A circle meets the diagonal of its bounding box at about 85 percent, so the handle starts on
    // the rim. For dia = 9 the offset is 765 / 100 = 7, which puts the start at the centre of the
    // icon, and the handle ends at (cx+7, cy+7).
    const int32_t hx = left + dia * 85 / 100, hy = top + dia * 85 / 100;
    vxPaint_Line(p, lw, hx, hy, cx + d / 2, cy + d / 2);
  }
}

// Handler shared by the magnifier, clear and drop children. Their state pointer is the parent
// field's state, which they do not own: a child's destruction must not free it.
bool ChildHandler(VX_WIDGET* node, VX_EVENT* e) {
  VXAUTOCOMPLETE_STATE* s = static_cast<VXAUTOCOMPLETE_STATE*>(node ? node->state : nullptr);
  if (!s || !e) return false;
  const ChildKind kind = KindOf(s, node);
  // Null for the magnifier, which has no hover state, so the move case below has to test the
  // pointer.
  bool* hot = kind == kClear ? &s->clearHot : kind == kDrop ? &s->dropHot : nullptr;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintChild(s, node, e->painter);
      return true;
    case VX_EV_MOUSEMOVE:
    case VX_EV_LEAVE: {
      // A leave event counts as outside whatever its coordinates are. Repainting only when the
      // flag changes avoids a redraw for each mouse move.
      const bool inside = e->kind == VX_EV_MOUSEMOVE && vxControl_Inside(node, e->x, e->y);
      if (hot && *hot != inside) {
        *hot = inside;
        vxWidget_Invalidate(node);
      }
      return true;
    }
    case VX_EV_LBUTTONDOWN:
      // Pressing any of the children, the magnifier included, hands the focus to the edit, so the
      // user can go on typing. It happens before the list is opened or closed.
      vxHost_SetFocus(node->host, s->edit);
      if (kind == kDrop) {
        // The drop button acts on the press and toggles the list. If closedAtPress holds the
        // serial of the current press, the list stays shut; without that test, a press that had
        // just closed the list would open it again.
        if (s->open) ClosePopup(s);
        else if (s->closedAtPress != vxHost_PressSerial()) ShowAll(s);
      }
      return true;
    case VX_EV_LBUTTONUP:
      // Clearing waits for the release and requires the pointer to be inside still, so dragging
      // off the button cancels it.
      if (kind == kClear && vxControl_Inside(node, e->x, e->y)) ClearText(s);
      return true;
    case VX_EV_DESTROY:
      // Children go before their parent: the parent must not reach this node.
      if (kind == kGlyph) s->glyph = nullptr;
      else if (kind == kClear) s->clearButton = nullptr;
      else s->dropButton = nullptr;
      // Later events for this node find no state and stop at the guard at the top.
      node->state = nullptr;
      return true;
    default:
      return false;
  }
}

// Brings one child slot into line with the wanted flag and does nothing when they already agree.
// LayoutChildren can therefore call it on every resize without making the buttons anew.
void SetChild(VXAUTOCOMPLETE_STATE* s, VX_WIDGET** child, bool wanted) {
  if (wanted && !*child) {
    *child = vxWidget_Create(s->widget, 0, ChildHandler, s);
  } else if (!wanted && *child) {
    VX_WIDGET* c = *child;
    *child = nullptr;
    vxWidget_Destroy(c);
  }
}

std::u16string Folded(std::u16string_view text) { return vxFilter_Fold(text); }

// Items are stored as parallel arrays: one index addresses text, key, detail, id, data and enabled
// flag. A new per-item array must be appended here and emptied in vxAutoComplete_Clear, or indexes
// drift apart. Returns the new item's index, so the first item added to an empty field gets 0.
int32_t AddStatic(VXAUTOCOMPLETE_STATE* s, std::u16string_view text, std::u16string_view detail, int64_t id,
                  void* data) {
  s->text.emplace_back(text);
  // The folded form is computed once, when the item is added, and kept beside the text as shown to
  // the user.
  s->key.push_back(Folded(text));
  s->detail.emplace_back(detail);
  s->itemId.push_back(id);
  s->data.push_back(data);
  s->enabled.push_back(1);
  ++s->revision;
  // The popup belongs to the item set before this addition, so it is closed instead of being
  // patched.
  ClosePopup(s);
  return static_cast<int32_t>(s->text.size()) - 1;
}

// Marks the cached filter results as stale. It neither filters nor repaints; a change that affects
// just the look of the list goes through InvalidateList instead.
void Invalidate(VXAUTOCOMPLETE_STATE* s) {
  s->cacheValid = false;
}

// Order matters: timers stop and the popup is detached while the state is still alive, then the
// node loses its pointer, and the state is freed last. Events arriving afterwards meet a null
// state and are refused by the handler.
void Destroy(VXAUTOCOMPLETE_STATE* s, VX_WIDGET* node) {
  vxWidget_KillTimer(node, kAutoCompleteSuggestTimerId);
  vxWidget_KillTimer(node, kAutoCompleteSearchTimerId);
  DetachPopup(s);
  node->state = nullptr;
  delete s;
}

}  // namespace

// Looks up the state by handler as well as by node, which ties the result to this kind of control.
// Public functions treat null as a reason to do nothing or to return a neutral value such as -1, 0
// or an empty string.
VXAUTOCOMPLETE_STATE* State(VX_WIDGET* node) {
  return vxWidget_StateOf<VXAUTOCOMPLETE_STATE>(node, vxAutoComplete_Handler);
}

TTF_Font* Font(VXAUTOCOMPLETE_STATE* s) { return vxControl_Font(s->widget, s->font); }

int32_t Px(VXAUTOCOMPLETE_STATE* s, int32_t designUnits) { return vxControl_Scale(s->widget, designUnits); }

// The edit child holds the field's text. The state keeps separate copies for its own purposes,
// such as query and committedText.
std::u16string FieldText(VXAUTOCOMPLETE_STATE* s) { return vxTextBox_GetText(s->edit); }

// Writes to the edit alone. vxAutoComplete_SetText is the one that also brings query and the clear
// button into step.
void SetFieldText(VXAUTOCOMPLETE_STATE* s, std::u16string_view text) { vxTextBox_SetText(s->edit, text); }

// Pushes the field's colours into the edit. The edit gets a copy, so this must run again after
// s->colors or the error state changes.
void ColorEdit(VXAUTOCOMPLETE_STATE* s) {
  VXTEXTBOX_COLORS c{};
  // The raw copy relies on the first nine colours having the same order in both structs.
  std::copy_n(Slots(s), 9, reinterpret_cast<uint32_t*>(&c));
  c.ErrorColor = kEditErrorColor;
  // Both border colours are replaced, so the error shows whether or not the edit has the focus.
  if (s->error) c.BorderColor = c.FocusBorderColor = s->colors.ErrorColor;
  vxTextBox_SetColors(s->edit, &c);
}

void UpdateClearButton(VXAUTOCOMPLETE_STATE* s) {
  if (!s->clearButton) return;
  const bool show = vxTextBox_GetTextLength(s->edit) > 0;
  // Forgetting the hover here keeps the button from coming back highlighted when text is typed
  // again.
  if (!show) s->clearHot = false;
  vxWidget_SetVisible(s->clearButton, show);
}

// Creates or removes the child buttons, then places them over an edit that spans the whole field;
// margins keep the text out from under them. Example at scale 1 with width 200 and all three
// children: drop button at 172, clear button at 144, left margin 28, right margin 56.
void LayoutChildren(VXAUTOCOMPLETE_STATE* s) {
  VX_WIDGET* w = s->widget;
  const int32_t b = Px(s, 28);
  SetChild(s, &s->glyph, s->wantGlyph);
  SetChild(s, &s->clearButton, s->wantClear);
  SetChild(s, &s->dropButton, s->dropButtonOn);
  vxWidget_SetBounds(s->edit, 0, 0, w->width, w->height);
  if (s->glyph) vxWidget_SetBounds(s->glyph, 0, 0, b, w->height);
  int32_t r = w->width;
  if (s->dropButton) {
    vxWidget_SetBounds(s->dropButton, r - b, 0, b, w->height);
    r -= b;
  }
  // Room is reserved while the clear button exists, even when it is hidden for an empty field. The
  // text's right margin thus does not jump when the first character is typed.
  if (s->clearButton) {
    vxWidget_SetBounds(s->clearButton, r - b, 0, b, w->height);
    r -= b;
  }
  vxTextBox_SetMargins(s->edit, s->glyph ? b : 0, w->width - r);
  UpdateClearButton(s);
}

}  // namespace vxac

using namespace vxac;

// Builds the default colours without any styles. A null theme yields a struct of zeros.
VXAUTOCOMPLETE_COLORS vxAutoComplete_ThemeColors(const VXTHEME_COLORS* theme) {
  VXAUTOCOMPLETE_COLORS c{};
  if (!theme) return c;
  const VXTEXTBOX_COLORS t = vxTextBox_ThemeColors(theme);
  c.ForeColor = t.ForeColor;
  c.BackColor = t.BackColor;
  c.CueColor = t.CueColor;
  c.BorderColor = t.BorderColor;
  c.FocusBorderColor = t.FocusBorderColor;
  c.OuterBackColor = t.OuterBackColor;
  c.SelBackColor = t.SelBackColor;
  c.SelForeColor = t.SelForeColor;
  c.ForeColorDisabled = t.ForeColorDisabled;
  // Role i lands in slot 9 + i, so the first list role fills slot 9, right after the nine text box
  // colours. The count, the offset and the struct's layout must change together.
  vxControl_FillColors(theme, kListRoles, 11, reinterpret_cast<uint32_t*>(&c) + 9);
  return c;
}

// Builds the state, the node and the inner edit. The magnifier and the buttons are not made here;
// LayoutChildren adds them later, on a resize, a scale change or a property call. Returns null
// without a parent or when the node cannot be created.
VX_WIDGET* vxAutoComplete_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxAutoComplete_InitModule();
  auto* s = new VXAUTOCOMPLETE_STATE{};
  s->id = id;
  s->minChars = 1;
  s->maxResults = 100;
  s->previewOnNavigate = true;
  s->moreText = u"{0}+ matches, keep typing";
  s->searchingText = u"Searching...";
  // Indexes start at -1 for "no item", because 0 is a valid index.
  s->selected = -1;
  s->highlighted = -1;
  s->appendItem = -1;
  s->closedAtPress = -1;
  s->listItemHeight = 24;
  s->listMaxRows = 8;
  s->listWidthLimit = 480;
  s->searchDelay = 150;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxAutoComplete_Handler, s);
  if (!node) {
    // Without a node no destroy event will arrive to free the state, so it is freed here.
    delete s;
    return nullptr;
  }
  // Must precede ThemeColors, which hands s->widget to the style lookup.
  s->widget = node;
  // The edit carries the same id as the field itself.
  s->edit = vxTextBox_Create(node, id, false);
  vxTextBox_SetChangeCallback(s->edit, TextChanged);
  vxTextBox_SetFocusCallback(s->edit, EditFocus);
  vxTextBox_SetMessageCallback(s->edit, EditMessage);
  const VXTHEME_COLORS theme = vxWidget_Theme(node);
  ThemeColors(s, &theme);
  // Needs the colours filled in by the line above.
  ColorEdit(s);
  return node;
}

// May be called repeatedly; calls after the first are turned away by the guard. The modules this
// control builds on are initialised before its own finaliser is pushed.
void vxAutoComplete_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxPopupMenu_InitModule();
  vxVScrollBar_InitModule();
  vxTextBox_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

int32_t vxAutoComplete_AddItem(VX_WIDGET* ac, std::u16string_view text, int64_t id, void* data) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? AddStatic(s, text, u"", id, data) : -1;
}

int32_t vxAutoComplete_AddItemDetail(VX_WIDGET* ac, std::u16string_view text, std::u16string_view detail,
                                     int64_t id, void* data) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? AddStatic(s, text, detail, id, data) : -1;
}

// Empties the item arrays together with the results that index into them, so no stale index
// survives. The popup goes first, while its rows still refer to existing items. Nothing here
// writes the field's text.
void vxAutoComplete_Clear(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s) return;
  ClosePopup(s);
  s->text.clear();
  s->key.clear();
  s->detail.clear();
  s->itemId.clear();
  s->data.clear();
  s->enabled.clear();
  s->results.clear();
  s->matches.clear();
  s->kept = s->total = 0;
  s->selected = -1;
  s->appendItem = -1;
  ++s->revision;
  Invalidate(s);
}

int32_t vxAutoComplete_GetCount(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? static_cast<int32_t>(s->text.size()) : 0;
}

// An index out of range gives an empty string, which looks the same as an item with empty text;
// vxAutoComplete_GetCount gives the valid range.
std::u16string vxAutoComplete_GetItemText(VX_WIDGET* ac, int32_t index) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->text.size())) return std::u16string();
  return s->text[static_cast<size_t>(index)];
}

// Null can mean a bad index or an item that was added with null data.
void* vxAutoComplete_GetItemData(VX_WIDGET* ac, int32_t index) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->text.size())) return nullptr;
  return s->data[static_cast<size_t>(index)];
}

// The result tells whether the index exists, not whether the flag changed.
bool vxAutoComplete_SetItemEnabled(VX_WIDGET* ac, int32_t index, bool enabled) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->text.size())) return false;
  s->enabled[static_cast<size_t>(index)] = enabled;
  InvalidateList(s);
  return true;
}

std::u16string vxAutoComplete_GetText(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? FieldText(s) : std::u16string();
}

// Sets the text without touching the selected index or id. vxAutoComplete_SetSelectedId is the
// call that changes text and selection together.
void vxAutoComplete_SetText(VX_WIDGET* ac, std::u16string_view text) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s) return;
  SetFieldText(s, text);
  // Keeps the search text equal to what the edit was just given.
  s->query = text;
  UpdateClearButton(s);
}

// Returns 0 for a widget that is not such a field, which an item with id 0 would also give.
int64_t vxAutoComplete_GetSelectedId(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->selectedId : 0;
}

// Selects the first item with this id: with ids 5, 7, 7, asking for 7 picks index 1. An unknown id
// leaves selection and text as they were.
void vxAutoComplete_SetSelectedId(VX_WIDGET* ac, int64_t id) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s) return;
  for (size_t i = 0; i < s->itemId.size(); ++i) {
    if (s->itemId[i] != id) continue;
    s->selected = static_cast<int32_t>(i);
    s->selectedId = id;
    s->freeTextFromSource = false;
    // The item's text also becomes the committed text, and this is recorded before the edit is
    // changed.
    s->committedText = s->text[i];
    vxAutoComplete_SetText(ac, s->text[i]);
    return;
  }
}

int32_t vxAutoComplete_GetSelectedIndex(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->selected : -1;
}

VX_WIDGET* vxAutoComplete_GetEditField(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->edit : nullptr;
}

bool vxAutoComplete_IsOpen(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s && s->open;
}

int32_t vxAutoComplete_GetResultCount(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->kept : 0;
}

int32_t vxAutoComplete_GetResultItem(VX_WIDGET* ac, int32_t result) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? ResultItem(s, result) : -1;
}

std::u16string vxAutoComplete_GetResultText(VX_WIDGET* ac, int32_t result) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? ResultText(s, result) : std::u16string();
}

int32_t vxAutoComplete_GetMatchCount(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->total : 0;
}

std::u16string vxAutoComplete_GetStatusText(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? StatusText(s) : std::u16string();
}

int32_t vxAutoComplete_GetHighlighted(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->highlighted : -1;
}

VX_WIDGET* vxAutoComplete_GetListWidget(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->list : nullptr;
}

void vxAutoComplete_CloseDropDown(VX_WIDGET* ac) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) ClosePopup(s);
}

void vxAutoComplete_ShowAll(VX_WIDGET* ac) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) ShowAll(s);
}

// ---- Properties ---------------------------------------------------------------

int32_t vxAutoComplete_GetStyle(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->style : VXAC_STYLE_INPUT;
}

// Sets three behaviours at once: the search style turns on the clear button, clearing by Escape
// and the magnifier, and the input style turns them off. Other style values are ignored.
void vxAutoComplete_SetStyle(VX_WIDGET* ac, int32_t style) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s || style < 0 || style > 1) return;
  s->style = style;
  s->wantClear = s->escapeClears = s->wantGlyph = style == VXAC_STYLE_SEARCH;
  // Must follow the flags, since it reads them to decide which children exist and how wide the
  // margins are.
  LayoutChildren(s);
}

int32_t vxAutoComplete_GetMode(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->mode : VXAC_MODE_SUGGEST;
}

// Accepts 0 to 2 and ignores the rest. An open list is closed, as it was opened under the previous
// mode.
void vxAutoComplete_SetMode(VX_WIDGET* ac, int32_t mode) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s || mode < 0 || mode > 2) return;
  s->mode = mode;
  ClosePopup(s);
}

int32_t vxAutoComplete_GetValuePolicy(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->valuePolicy : VXAC_VALUE_FREETEXT;
}

// Limiting to the list also turns on automatic highlighting and showing everything for an empty
// field; free text turns both off. Whatever those two flags held before is overwritten.
void vxAutoComplete_SetValuePolicy(VX_WIDGET* ac, int32_t policy) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s || policy < 0 || policy > 1) return;
  s->valuePolicy = policy;
  s->autoHighlight = s->showAllOnEmpty = policy == VXAC_VALUE_LIMITTOLIST;
}

int32_t vxAutoComplete_GetFilterMode(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->filterMode : VXAC_FILTER_PREFIX;
}

// Accepts 0 to 3. The cached results were computed with the old rule, so they are marked stale,
// but filtering does not run here.
void vxAutoComplete_SetFilterMode(VX_WIDGET* ac, int32_t mode) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s || mode < 0 || mode > 3) return;
  s->filterMode = mode;
  Invalidate(s);
}

bool vxAutoComplete_GetDropButton(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s && s->dropButtonOn;
}

void vxAutoComplete_SetDropButton(VX_WIDGET* ac, bool on) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  if (!s) return;
  s->dropButtonOn = on;
  LayoutChildren(s);
}

bool vxAutoComplete_GetCaseSensitive(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s && s->caseSensitive;
}

void vxAutoComplete_SetCaseSensitive(VX_WIDGET* ac, bool on) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    s->caseSensitive = on;
    Invalidate(s);
  }
}

bool vxAutoComplete_GetRankPrefixFirst(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s && s->rankPrefixFirst;
}

void vxAutoComplete_SetRankPrefixFirst(VX_WIDGET* ac, bool on) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    s->rankPrefixFirst = on;
    Invalidate(s);
  }
}

int32_t vxAutoComplete_GetMinChars(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->minChars : 0;
}

void vxAutoComplete_SetMinChars(VX_WIDGET* ac, int32_t chars) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    s->minChars = chars;
    Invalidate(s);
  }
}

int32_t vxAutoComplete_GetMaxResults(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->maxResults : 0;
}

void vxAutoComplete_SetMaxResults(VX_WIDGET* ac, int32_t count) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    s->maxResults = count;
    Invalidate(s);
  }
}

int32_t vxAutoComplete_GetSearchDelay(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->searchDelay : 0;
}

// Negative delays become 0. A search timer that is already running is not restarted here.
void vxAutoComplete_SetSearchDelay(VX_WIDGET* ac, int32_t ms) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) s->searchDelay = std::max(0, ms);
}

bool vxAutoComplete_GetPreviewOnNavigate(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s && s->previewOnNavigate;
}

void vxAutoComplete_SetPreviewOnNavigate(VX_WIDGET* ac, bool on) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    s->previewOnNavigate = on;
    Invalidate(s);
  }
}

std::u16string vxAutoComplete_GetPlaceholderText(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? vxTextBox_GetCueBannerText(s->edit) : std::u16string();
}

void vxAutoComplete_SetPlaceholderText(VX_WIDGET* ac, std::u16string_view text) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) vxTextBox_SetCueBannerText(s->edit, text);
}

std::u16string vxAutoComplete_GetEmptyText(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->emptyText : std::u16string();
}

// This text has no influence on which items match, so refreshing the list is enough and the cached
// results stay valid.
void vxAutoComplete_SetEmptyText(VX_WIDGET* ac, std::u16string_view text) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    s->emptyText = text;
    InvalidateList(s);
  }
}

int32_t vxAutoComplete_GetListMaxRows(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->listMaxRows : 0;
}

// At least one row is kept, so 0 becomes 1. The list is closed before the value changes, so its
// closing still runs with the size it was opened with.
void vxAutoComplete_SetListMaxRows(VX_WIDGET* ac, int32_t rows) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    ClosePopup(s);
    s->listMaxRows = std::max(1, rows);
  }
}

int32_t vxAutoComplete_GetListItemHeight(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->listItemHeight : 0;
}

// Given in unscaled design units, with a minimum of 1; the getter returns the same units, not
// pixels.
void vxAutoComplete_SetListItemHeight(VX_WIDGET* ac, int32_t designUnits) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    ClosePopup(s);
    s->listItemHeight = std::max(1, designUnits);
  }
}

int32_t vxAutoComplete_GetListWidth(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->listWidth : 0;
}

void vxAutoComplete_SetListWidth(VX_WIDGET* ac, int32_t designUnits) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    ClosePopup(s);
    s->listWidth = designUnits;
  }
}

TTF_Font* vxAutoComplete_GetFont(VX_WIDGET* ac) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  return s ? s->font : nullptr;
}

void vxAutoComplete_SetFont(VX_WIDGET* ac, TTF_Font* font) {
  VXAUTOCOMPLETE_STATE* s = State(ac);
  // A null state must give false here, because the lines below use s without testing it.
  if (!vxBasics_StoreFont(s, font)) return;
  ClosePopup(s);
  // The edit keeps its own font setting and has to be told separately.
  vxTextBox_SetFont(s->edit, font);
}

void vxAutoComplete_GetColors(VX_WIDGET* ac, VXAUTOCOMPLETE_COLORS* out) { vxBasics_GetColors(State(ac), out); }

// One callback is kept per event; setting another replaces it.
void vxAutoComplete_SetItemSelectedCallback(VX_WIDGET* ac, AC_ItemSelectedSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) s->onItemSelected = cb;
}
void vxAutoComplete_SetTextChangedCallback(VX_WIDGET* ac, AC_TextChangedSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) s->onTextChanged = cb;
}
void vxAutoComplete_SetSubmitCallback(VX_WIDGET* ac, AC_SubmitSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) s->onSubmit = cb;
}
void vxAutoComplete_SetSearchCallback(VX_WIDGET* ac, AC_SearchSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) s->onSearch = cb;
}
void vxAutoComplete_SetHighlightCallback(VX_WIDGET* ac, AC_HighlightSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) s->onHighlight = cb;
}
void vxAutoComplete_SetDropDownCallback(VX_WIDGET* ac, AC_DropDownSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) s->onDropDown = cb;
}
void vxAutoComplete_SetNotInListCallback(VX_WIDGET* ac, AC_NotInListSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) s->onNotInList = cb;
}
// Unlike the plain notifications above, this callback and the populate callback concern where
// items come from, so results cached from the earlier source are marked stale.
void vxAutoComplete_SetItemsNeededCallback(VX_WIDGET* ac, AC_ItemsNeededSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    s->onItemsNeeded = cb;
    Invalidate(s);
  }
}
void vxAutoComplete_SetPopulateCallback(VX_WIDGET* ac, AC_PopulateSub cb) {
  if (VXAUTOCOMPLETE_STATE* s = State(ac)) {
    s->onPopulate = cb;
    Invalidate(s);
  }
}

// ---- Handler --------------------------------------------------------------------

bool vxAutoComplete_Handler(VX_WIDGET* node, VX_EVENT* e) {
  // Reads the state straight from the node. It is null once Destroy has run, and the event is then
  // reported as not handled.
  VXAUTOCOMPLETE_STATE* s = static_cast<VXAUTOCOMPLETE_STATE*>(node ? node->state : nullptr);
  if (!s || !e) return false;
  switch (e->kind) {
    // Nothing to draw: the edit covers the whole field and the buttons paint themselves.
    case VX_EV_PAINT:
      return true;
    case VX_EV_RESIZED:
      LayoutChildren(s);
      ClosePopup(s);
      return true;
    case VX_EV_FOCUSIN:
      // The outer widget passes the focus on, so keys reach the edit.
      vxHost_SetFocus(node->host, s->edit);
      return true;
    case VX_EV_ENABLED:
      // A disabled field must not keep an open list, so it is closed before the edit is disabled.
      if (!e->flag) ClosePopup(s);
      vxWidget_SetEnabled(s->edit, e->flag != 0);
      return true;
    case VX_EV_TIMER:
      if (e->timerId == kAutoCompleteSuggestTimerId) {
        SuggestTick(s);
        return true;
      }
      if (e->timerId == kAutoCompleteSearchTimerId) {
        SearchTick(s);
        return true;
      }
      return false;
    case VX_EV_SCALE:
      ClosePopup(s);
      // Button widths and text margins are in scaled pixels and must be worked out again for the
      // new scale.
      LayoutChildren(s);
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS base = vxWidget_Theme(node);
      // The widget's recipe is applied to the base theme first, and the field's styles go on top
      // of that result in ThemeColors.
      const VXTHEME_COLORS theme = vxWidget_RecipeTheme(node, &base);
      ThemeColors(s, &theme);
      ColorEdit(s);
      // The popup holds its own copy of the background colour, so an open one must be updated
      // separately.
      if (s->popup) s->popup->background = s->colors.ListBackColor;
      InvalidateList(s);
      // The children paint from the shared colours, so those that exist need a repaint of their
      // own.
      for (VX_WIDGET* c : {s->glyph, s->clearButton, s->dropButton})
        if (c) vxWidget_Invalidate(c);
      return true;
    }
    case VX_EV_DESTROY:
      // Frees s; nothing after this call may use it.
      Destroy(s, node);
      return true;
    default:
      return false;
  }
}
