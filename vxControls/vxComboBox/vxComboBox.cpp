// The combo box's model, closed face and handler; the drop-down list is in
// vxComboBoxList.cpp.
#include "vxControls/vxComboBox/vxComboBox.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxComboBox/vxComboBoxInternal.h"
#include "vxControls/vxFilter/vxFilter.h"
#include "vxControls/vxInput/vxInput.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vxcombo {

namespace {

// Passed by address to vxControl_BeginInit, which decides whether vxComboBox_InitModule goes on to
// its body.
bool g_init = false;

// Theme role for each colour slot, in the field order of VXCOMBOBOX_COLORS: four blocks of back,
// text, border and chevron, then placeholder and focus ring. That makes 4 * 4 + 2 = 18 entries, so
// a field added or moved in the struct needs the same change here and in kComboBoxColorSlots.
constexpr uint8_t kRoles[kComboBoxColorSlots] = {
    VXROLE_Surface,         VXROLE_Text,         VXROLE_Surface,         VXROLE_Text,
    VXROLE_SurfaceHot,      VXROLE_TextHot,      VXROLE_SurfaceHot,      VXROLE_TextHot,
    VXROLE_Surface,         VXROLE_Accent,       VXROLE_Surface,         VXROLE_Accent,
    VXROLE_SurfaceDisabled, VXROLE_TextDisabled, VXROLE_SurfaceDisabled, VXROLE_TextDisabled,
    VXROLE_TextDim,         VXROLE_FocusRing,
};
constexpr int32_t kDefaultCurvatureDp = 12;

// Views the colour struct as a flat array so a slot can be reached by number. This holds only
// while VXCOMBOBOX_COLORS consists purely of uint32_t fields in slot order.
uint32_t* Slots(VXCOMBOBOX_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// The list has no theme roles of its own; its colours are copies taken from the box's Normal, Hot
// and Disabled blocks. They go stale when s->colors changes, so creation and the theme event both
// call this straight after filling the colours.
void DeriveListPalette(VXCOMBOBOX_STATE* s) {
  s->listBack = s->colors.BackColor;
  s->listText = s->colors.ForeColor;
  s->listHotBack = s->colors.BackColorHot;
  s->listHotText = s->colors.ForeColorHot;
  s->listDisabledText = s->colors.ForeColorDisabled;
  s->listBorder = s->colors.BorderColorHot;
}

bool ValidIndex(const VXCOMBOBOX_STATE* s, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(s->items.size());
}

// Picks the selected item's text first, then the placeholder, then an empty string. The optional
// flag is cleared up front, so it is true only when the placeholder is what came back.
std::u16string DisplayText(const VXCOMBOBOX_STATE* s, bool* placeholder) {
  if (placeholder) *placeholder = false;
  if (ValidIndex(s, s->selected)) return s->items[static_cast<size_t>(s->selected)].text;
  if (!s->placeholderText.empty()) {
    if (placeholder) *placeholder = true;
    return s->placeholderText;
  }
  return std::u16string();
}

// Layout-affecting change: stale, repaint, AutoSize.
void Relayout(VXCOMBOBOX_STATE* s) {
  // Marking the layout stale is enough for a fixed-size box, because Paint lays out on demand.
  // With AutoSize the new ideal size is needed at once, so Layout runs here before the size is
  // applied.
  s->layoutStale = true;
  vxWidget_Invalidate(s->widget);
  if (s->autoSize) {
    Layout(s);
    vxInput_ApplyAutoSize(s->widget, true, s->idealWidth, s->idealHeight);
  }
}

// Takes corner and border values from the theme side unless shapeFixed is set, in which case the
// stored shape stays as it is. Repaints only when vxInput_SyncShape reports a change.
void SyncShape(VXCOMBOBOX_STATE* s) {
  if (s->shapeFixed) return;
  if (vxInput_SyncShape(s->widget, kDefaultCurvatureDp, 1, &s->cornerCurvature, &s->borderThickness))
    vxWidget_Invalidate(s->widget);
}

// Starts from the TextBox's own theme colours and overrides text, background and outer background
// with the box's Normal block, so the field blends into the face. It has to be rerun whenever the
// box's colours change.
void ColorEditField(VXCOMBOBOX_STATE* s) {
  if (!s->editField) return;
  const VXTHEME_COLORS theme = vxWidget_Theme(s->widget);
  VXTEXTBOX_COLORS c = vxTextBox_ThemeColors(&theme);
  c.ForeColor = s->colors.ForeColor;
  c.BackColor = s->colors.BackColor;
  c.OuterBackColor = s->colors.BackColor;
  vxTextBox_SetColors(s->editField, &c);
}

// Offers an event to the program's message callback; true means the callback consumed it, and
// callers such as Wheel and Keys then skip their default action. Key and modifiers are filled in
// for key events only and are 0 for all others.
bool Message(VXCOMBOBOX_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  const bool key = e->kind == VX_EV_KEYDOWN || e->kind == VX_EV_KEYUP;
  VXCOMBOBOX_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, key ? e->key : 0, key ? e->modifiers : 0};
  return s->basics.onMessage(&m);
}

// Edit-field callbacks find the box as the field's parent.
void EditChanged(VX_WIDGET* edit) {
  VX_WIDGET* box = vxWidget_Parent(edit);
  if (VXCOMBOBOX_STATE* s = State(box))
    if (s->onEditChange) s->onEditChange(box);
}

void EditEnter(VX_WIDGET* edit) {
  VX_WIDGET* box = vxWidget_Parent(edit);
  if (VXCOMBOBOX_STATE* s = State(box))
    if (s->onEditEnter) s->onEditEnter(box);
}

// While the box is editable the keyboard focus sits on the inner field, so its focus state is
// mirrored into the box's flag. Paint reads that flag for the focus ring and Wheel for its guard.
void EditFocus(VX_WIDGET* edit, bool got) {
  VXCOMBOBOX_STATE* s = State(vxWidget_Parent(edit));
  if (!s || s->focused == got) return;
  s->focused = got;
  vxWidget_Invalidate(s->widget);
}

// Finds the nearest enabled item strictly beyond from, moving by dir (1 or -1), or -1 when there
// is none. The start may lie just outside the list: -1 going forward reaches the first item, the
// item count going backward reaches the last. With item 1 disabled out of three, from 0 and dir 1
// gives 2.
int32_t StepEnabled(const VXCOMBOBOX_STATE* s, int32_t from, int32_t dir) {
  const int32_t n = static_cast<int32_t>(s->items.size());
  for (int32_t i = from + dir; i >= 0 && i < n; i += dir)
    if (s->items[static_cast<size_t>(i)].enabled) return i;
  return -1;
}

void Paint(VXCOMBOBOX_STATE* s, VX_PAINT* p) {
  // Setters only mark the layout stale, so the rectangles are brought up to date here before they
  // are copied into the paint info.
  if (s->layoutStale) Layout(s);
  VX_WIDGET* w = s->widget;
  VXCOMBOBOX_PAINTINFO info{};
  info.hCombo = w;
  info.Painter = p;
  vxRect_Set(&info.Bounds, 0, 0, w->width, w->height);
  info.ContentRect = s->content;
  info.TextRect = s->textRect;
  info.ChevronRect = s->chevronRect;
  info.FocusRect = s->focusRect;
  // An open box does not count as hot, so its Open colours are not mixed with hover feedback.
  info.IsHot = s->hot && !s->open;
  info.IsOpen = s->open;
  info.IsEnabled = s->enabled;
  info.HasFocus = s->focused;
  info.SelectedIndex = s->selected;
  info.Text = DisplayText(s, &info.IsPlaceholder);
  info.ShowText = TextShown(s);
  // Block number into the colour slots, with disabled taking precedence over open and open over
  // hot. An open box gives 2, so its colours begin at slot 4 * 2 = 8, which is BackColorOpen.
  const int32_t group = !s->enabled ? 3 : s->open ? 2 : info.IsHot ? 1 : 0;
  vxPaint_SetFillColor(p, Slots(s)[4 * group]);
  vxPaint_FillRect(p, &info.Bounds);
  // A paint callback replaces everything from here on, including the focus ring; it finds the
  // bounds already filled with the state's back colour and draws over that.
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  if (vxRect_IsEmpty(&s->content)) return;
  const uint32_t* c = Slots(s) + 4 * group;
  vxPaint_SetFillColor(p, c[0]);
  if (s->borderThickness < 1) {
    vxPaint_FillRoundRect(p, &s->content, s->cornerCurvature);
  } else {
    vxPaint_SetLineColor(p, c[2]);
    vxPaint_FillRoundRectFrame(p, &s->content, s->cornerCurvature, s->borderThickness);
  }
  // With an edit field present the TextBox draws the text itself, so drawing it here too would put
  // it on the face twice.
  if (info.ShowText && !info.Text.empty() && !s->editField) {
    if (TTF_Font* font = Font(s)) vxPaint_SetFont(p, font);
    vxPaint_SetColors(p, info.IsPlaceholder ? s->colors.ForeColorPlaceholder : c[1], c[0]);
    vxPaint_DrawText(p, info.Text, &s->textRect, VX_TEXT_ELLIPSIS);
  }
  const VXRECT& r = s->chevronRect;
  // Height of each of the two chevrons once the gap is taken out of the rectangle. For a height of
  // 12 and a gap of 3 this is (12 - 3) / 2 = 4: the upper one has its tip at the top edge and its
  // feet 4 below, the lower one mirrors it from the bottom edge.
  const int32_t h = (r.bottom - r.top - s->chevronGap) / 2;
  const int32_t cx = r.left + (r.right - r.left) / 2;
  // Skips the chevrons when the gap uses up the height or the rectangle is too narrow to have a
  // middle column.
  if (h > 0 && r.left < cx && cx < r.right) {
    const float scale = w->host ? w->host->scale : 1.0f;
    // chevronThickness is held unscaled and multiplied by the host scale at paint time: 1 at scale
    // 1.5 rounds to 2 pixels. This is why the scale event leaves it out of its list of metrics.
    const int32_t lw = std::max(1, static_cast<int32_t>(std::lround(std::max(1, s->chevronThickness) * scale)));
    vxPaint_SetLineColor(p, c[3]);
    vxPaint_Line(p, lw, r.left, r.top + h, cx, r.top);
    vxPaint_Line(p, lw, cx, r.top, r.right, r.top + h);
    vxPaint_Line(p, lw, r.left, r.bottom - h, cx, r.bottom);
    vxPaint_Line(p, lw, cx, r.bottom, r.right, r.bottom - h);
  }
  if (s->focused && s->focusThickness > 0) {
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    // The ring lies gap plus thickness outside the content on both sides, so its curvature grows
    // by twice that sum. A content curvature of 12 with gap 2 and thickness 1 gives 12 + 2 * 3 =
    // 18.
    vxPaint_FrameRoundRect(p, &s->focusRect, s->cornerCurvature + 2 * (s->focusGap + s->focusThickness),
                           s->focusThickness);
  }
}

// Steps the selection of a closed box with the wheel. An open, unfocused or disabled box returns
// false, leaving the event unhandled.
bool Wheel(VXCOMBOBOX_STATE* s, const VX_EVENT* e) {
  if (s->open || !s->focused || !s->enabled) return false;
  if (Message(s, e)) return true;
  // Fractions of a notch add up across events. Two movements of 0.6 make 1.2: the first selects
  // nothing, the second moves one item and leaves 0.2 for later. Truncation works towards zero, so
  // both directions behave alike.
  s->boxWheel += e->wheelY;
  const int32_t steps = static_cast<int32_t>(std::trunc(s->boxWheel));
  if (steps == 0) return true;
  s->boxWheel -= static_cast<float>(steps);
  const int32_t n = static_cast<int32_t>(s->items.size());
  int32_t at = s->selected;
  // With nothing selected the walk starts just outside the list: scrolling up begins past the end
  // and picks the last enabled item, scrolling down begins before the start and picks the first.
  if (at < 0) at = steps > 0 ? n : -1;
  const int32_t dir = steps > 0 ? -1 : 1;
  for (int32_t k = 0; k < std::abs(steps); ++k) {
    const int32_t next = StepEnabled(s, at, dir);
    // At the end of the list the remaining steps are dropped and the last item reached is kept;
    // the selection does not wrap.
    if (next < 0) break;
    at = next;
  }
  // Several steps lead to a single notification for the final item. The range check matters when
  // no item is enabled, as at then still holds its start value outside the list.
  if (ValidIndex(s, at) && at != s->selected) SelectNotify(s, at);
  return true;
}

// Keyboard handling of the closed box; the result tells whether the key was consumed. Arrow, Home
// and End keys count as consumed even when no enabled item lies that way.
bool Keys(VXCOMBOBOX_STATE* s, const VX_EVENT* e) {
  if (!s->enabled) return false;
  // While the list is open the box swallows its keys without acting on them or passing them to the
  // message callback.
  if (s->open) return true;
  if (Message(s, e)) return true;
  const bool alt = (e->modifiers & SDL_KMOD_ALT) != 0;
  const int32_t n = static_cast<int32_t>(s->items.size());
  int32_t target = -1;
  switch (e->key) {
    case SDLK_HOME:
      target = StepEnabled(s, -1, 1);
      break;
    case SDLK_END:
      target = StepEnabled(s, n, -1);
      break;
    case SDLK_DOWN:
      if (alt) {
        OpenList(s);
        return true;
      }
      // No selection needs no special case here: selected is -1, so the search starts at item 0.
      target = StepEnabled(s, s->selected, 1);
      break;
    case SDLK_UP:
      if (alt) {
        OpenList(s);
        return true;
      }
      // Without a selection the search starts past the end, so Up picks the last enabled item;
      // starting from -1 would leave the loop at once.
      target = StepEnabled(s, s->selected < 0 ? n : s->selected, -1);
      break;
    case SDLK_F4:
    case SDLK_KP_ENTER:
    case SDLK_RETURN:
    case SDLK_SPACE:
      OpenList(s);
      return true;
    default:
      return false;
  }
  if (target >= 0) SelectNotify(s, target);
  return true;
}

void Destroy(VXCOMBOBOX_STATE* s, VX_WIDGET* node) {
  // The list and the tooltip are detached while the state still exists, since both calls work on
  // it. The node's pointer is cleared before the delete so it is not left pointing at freed
  // memory.
  DetachList(s);
  vxTooltip_Detach(&s->basics.tooltip);
  node->state = nullptr;
  delete s;
}

}  // namespace

// An edit field forces text on whatever the mode. In the when-selected mode the answer depends on
// the selection, so code that changes the selection compares it before and after and lays out
// again if it flips.
bool TextShown(const VXCOMBOBOX_STATE* s) {
  return s->editField || s->textMode == CBO_TEXT_ALWAYS ||
         (s->textMode == CBO_TEXT_WHENSELECTED && ValidIndex(s, s->selected));
}

// Looks the state up by this control's handler. The public functions treat a null result as "no
// combo box here" and return a neutral value or do nothing.
VXCOMBOBOX_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXCOMBOBOX_STATE>(node, vxComboBox_Handler); }

TTF_Font* Font(VXCOMBOBOX_STATE* s) { return vxControl_Font(s->widget, s->font); }

// False for an index outside the list as well as for a disabled item, so callers need no range
// check of their own.
bool ItemEnabled(const VXCOMBOBOX_STATE* s, int32_t index) {
  return ValidIndex(s, index) && s->items[static_cast<size_t>(index)].enabled;
}

// Computes the ideal size from font, items and metrics, then the rectangles from the widget's
// actual size. With a ring of 3, paddings of 12 and 10, a chevron 9 wide, a text gap of 8 and a
// widest item of 60, the ideal width is 68 + 6 + 12 + 9 + 10 = 105.
void Layout(VXCOMBOBOX_STATE* s) {
  s->layoutStale = false;
  VX_WIDGET* w = s->widget;
  TTF_Font* font = Font(s);
  s->fontHeight = vxFont_Height(font);
  s->widest = 0;
  const bool shown = TextShown(s);
  int32_t textPart = 0;
  if (shown) {
    // Measures every item, not just the selected one, so an AutoSize box keeps its width when the
    // selection changes. The placeholder is not measured.
    for (const VXCOMBOBOX_ITEM& item : s->items) s->widest = std::max(s->widest, vxFont_UTextWidth(font, item.text));
    textPart = s->textGap + s->widest;
  }
  const int32_t ring = s->focusThickness + s->focusGap;
  // The taller of text and chevron decides the height, so hiding the text does not change it.
  const int32_t inner = std::max(s->fontHeight, s->chevronHeight);
  s->idealWidth = textPart + 2 * ring + s->padLeft + s->chevronWidth + s->padRight;
  s->idealHeight = inner + 2 * ring + s->padTop + s->padBottom;
  // A widget without a size yet has no rectangles to compute, so the layout stays stale for the
  // next attempt. The ideal size is already set at this point, which lets AutoSize give an empty
  // box its first size.
  if (w->width <= 0 || w->height <= 0) {
    s->layoutStale = true;
    return;
  }
  vxRect_Set(&s->content, ring, ring, w->width - ring, w->height - ring);
  const int32_t contentH = s->content.bottom - s->content.top;
  const int32_t chevRight = s->content.right - s->padRight;
  const int32_t chevTop = s->content.top + (contentH - s->chevronHeight) / 2;
  vxRect_Set(&s->chevronRect, chevRight - s->chevronWidth, chevTop, chevRight, chevTop + s->chevronHeight);
  if (shown) {
    const int32_t left = s->content.left + s->padLeft;
    const int32_t top = s->content.top + (contentH - s->fontHeight) / 2;
    // In a box too narrow for text the right edge is held at the left one, giving an empty
    // rectangle rather than an inverted one.
    vxRect_Set(&s->textRect, left, top, std::max(left, s->chevronRect.left - s->textGap), top + s->fontHeight);
  } else {
    vxRect_Clear(&s->textRect);
  }
  s->focusRect = s->content;
  // Growing the content by the same ring it was inset by brings the focus rectangle back to the
  // widget's full bounds.
  vxRect_Inflate(&s->focusRect, ring, ring);
  if (s->editField && !vxRect_IsEmpty(&s->textRect)) {
    const int32_t b = std::max(0, s->borderThickness);
    // The field takes the text's horizontal span but nearly the full content height, staying clear
    // of the border by one pixel. A content height of 28 with a border of 1 puts it 2 below the
    // content top and makes it 28 - 2 - 2 = 24 high.
    vxWidget_SetBounds(s->editField, s->textRect.left, s->content.top + b + 1, s->textRect.right - s->textRect.left,
                       contentH - 2 * b - 2);
  }
}

// Applies a choice made by the user. Selecting the current item again, or a disabled or
// out-of-range one, is ignored without a callback; -1 clears the selection.
void SelectNotify(VXCOMBOBOX_STATE* s, int32_t index) {
  if (index == s->selected) return;
  if (index != -1 && !ItemEnabled(s, index)) return;
  const int32_t old = s->selected;
  const bool shownBefore = TextShown(s);
  s->selected = index;
  if (s->editField && ValidIndex(s, index)) {
    vxTextBox_SetText(s->editField, s->items[static_cast<size_t>(index)].text);
    vxTextBox_SetSel(s->editField, 0, -1);
  }
  vxWidget_Invalidate(s->widget);
  if (TextShown(s) != shownBefore) Relayout(s);
  // Called last, when selection, edit text and layout already reflect the new item, so the
  // callback can query the box. It receives the old index as well, which may be -1.
  if (s->onSelChange) s->onSelChange(s->widget, old, index);
}

}  // namespace vxcombo

using namespace vxcombo;

VXCOMBOBOX_COLORS vxComboBox_ThemeColors(const VXTHEME_COLORS* theme) {
  VXCOMBOBOX_COLORS c{};
  vxControl_FillColors(theme, kRoles, kComboBoxColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// Allocates the state and hands it to a new widget, which keeps it until the destroy event frees
// it. Returns null without a parent or when the widget cannot be created.
VX_WIDGET* vxComboBox_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxComboBox_InitModule();
  auto* s = new VXCOMBOBOX_STATE{};
  vxBasics_Init(s);
  VX_HOST* host = parent->host;
  // Converts design units to the host's pixels; without a host the numbers are used as they are.
  auto px = [&](int32_t dp) { return host ? vxHost_Scale(host, dp) : dp; };
  s->id = id;
  s->selected = -1;
  s->highlighted = -1;
  s->textMode = CBO_TEXT_ALWAYS;
  s->enabled = true;
  s->layoutStale = true;
  s->padLeft = px(12);
  s->padRight = px(10);
  s->padTop = s->padBottom = px(6);
  s->textGap = px(8);
  s->chevronWidth = px(9);
  s->chevronHeight = px(12);
  s->chevronGap = px(3);
  s->chevronThickness = 1;
  // Chevron, border and focus ring thickness are set to plain 1 rather than scaled, matching their
  // absence from the scale event's metrics.
  s->cornerCurvature = px(kDefaultCurvatureDp);
  s->borderThickness = 1;
  s->focusGap = px(2);
  s->focusThickness = 1;
  s->listItemHeight = px(24);
  s->checkWidth = px(30);
  s->listTextPadRight = px(20);
  s->listMaxRows = 12;
  s->closedAtPress = -1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxComboBox_Handler, s);
  if (!node) {
    // No widget took over the state, so it has to be freed here.
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 1;
  // The node must exist before this call. The list palette is copied from the result, so
  // DeriveListPalette has to follow it.
  vxControl_CreateColors(node, kRoles, kComboBoxColorSlots, Slots(s), "ComboBox");
  DeriveListPalette(s);
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXCOMBOBOX_STATE, State>);
  SyncShape(s);
  return node;
}

// Initialises the modules this control builds on before any box uses them. vxComboBox_Create calls
// it each time, and the guard ends repeated calls early.
void vxComboBox_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxPopupMenu_InitModule();
  vxTooltip_InitModule();
  vxVScrollBar_InitModule();
  vxTextBox_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// ---- Items ----------------------------------------------------------------------

int32_t vxComboBox_AddItem(VX_WIDGET* cb, std::u16string_view text, int32_t data, void* ptr) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s) return -1;
  // The text is copied, while ptr is stored as given and stays the program's. New items start
  // enabled and go at the end, so existing indices do not shift.
  s->items.push_back(VXCOMBOBOX_ITEM{std::u16string(text), data, ptr, true});
  Relayout(s);
  return static_cast<int32_t>(s->items.size()) - 1;
}

void vxComboBox_Clear(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s) return;
  // An open list would show rows that no longer exist.
  CloseList(s);
  s->items.clear();
  // Reset directly, not through SelectNotify, so no selection callback is made. Text in an edit
  // field is left as it was.
  s->selected = -1;
  Relayout(s);
}

int32_t vxComboBox_GetCount(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? static_cast<int32_t>(s->items.size()) : 0;
}

std::u16string vxComboBox_GetItemText(VX_WIDGET* cb, int32_t index) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && ValidIndex(s, index) ? s->items[static_cast<size_t>(index)].text : std::u16string();
}

bool vxComboBox_SetItemText(VX_WIDGET* cb, int32_t index, std::u16string_view text) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s || !ValidIndex(s, index)) return false;
  s->items[static_cast<size_t>(index)].text = text;
  // The new text may change the widest item and with it the ideal size, so this is more than a
  // repaint.
  Relayout(s);
  InvalidateList(s);
  return true;
}

int32_t vxComboBox_GetItemData(VX_WIDGET* cb, int32_t index) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && ValidIndex(s, index) ? s->items[static_cast<size_t>(index)].data : 0;
}

void* vxComboBox_GetItemPtr(VX_WIDGET* cb, int32_t index) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && ValidIndex(s, index) ? s->items[static_cast<size_t>(index)].ptr : nullptr;
}

// Disabling the selected item leaves it selected; the flag only stops later attempts to choose it.
bool vxComboBox_SetItemEnabled(VX_WIDGET* cb, int32_t index, bool enabled) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s || !ValidIndex(s, index)) return false;
  s->items[static_cast<size_t>(index)].enabled = enabled;
  vxWidget_Invalidate(cb);
  InvalidateList(s);
  return true;
}

bool vxComboBox_GetItemEnabled(VX_WIDGET* cb, int32_t index) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && ItemEnabled(s, index);
}

// Folds the wanted text once and folds an item only when its length matches, which spares most of
// the work in a long list.
int32_t vxComboBox_FindItem(VX_WIDGET* cb, std::u16string_view text) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s) return -1;
  const std::u16string want = vxFilter_Fold(text);
  for (size_t i = 0; i < s->items.size(); ++i)
    if (s->items[i].text.size() == want.size() && vxFilter_Fold(s->items[i].text) == want)
      return static_cast<int32_t>(i);
  return -1;
}

// ---- Selection and text -------------------------------------------------------

int32_t vxComboBox_GetCurSel(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->selected : -1;
}

bool vxComboBox_SetCurSel(VX_WIDGET* cb, int32_t index) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s) return false;
  // Checked before the comparison with the current selection, so setting the selected item again
  // returns false if it has been disabled meanwhile.
  if (index != -1 && !ItemEnabled(s, index)) return false;
  if (index == s->selected) return true;
  const bool shownBefore = TextShown(s);
  s->selected = index;
  // Repaints box and list but makes no callback and does not write to an edit field, in contrast
  // to SelectNotify.
  vxWidget_Invalidate(cb);
  InvalidateList(s);
  if (TextShown(s) != shownBefore) Relayout(s);
  return true;
}

int32_t vxComboBox_GetSelectedIndex(VX_WIDGET* cb) { return vxComboBox_GetCurSel(cb); }
bool vxComboBox_SetSelectedIndex(VX_WIDGET* cb, int32_t index) { return vxComboBox_SetCurSel(cb, index); }

// Without an edit field the result can be the placeholder when nothing is selected;
// vxComboBox_GetCurSel tells the two cases apart.
std::u16string vxComboBox_GetText(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s) return std::u16string();
  if (s->editField) return vxTextBox_GetText(s->editField);
  return DisplayText(s, nullptr);
}

void vxComboBox_SetEditText(VX_WIDGET* cb, std::u16string_view text) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (s && s->editField) vxTextBox_SetText(s->editField, text);
}

std::u16string vxComboBox_GetEditText(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && s->editField ? vxTextBox_GetText(s->editField) : std::u16string();
}

bool vxComboBox_IsOpen(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && s->open;
}

void vxComboBox_OpenDropDown(VX_WIDGET* cb) {
  if (VXCOMBOBOX_STATE* s = State(cb)) OpenList(s);
}

void vxComboBox_CloseDropDown(VX_WIDGET* cb) {
  if (VXCOMBOBOX_STATE* s = State(cb)) CloseList(s);
}

// Both outputs are optional and are zeroed first, so they are defined even when cb is not a combo
// box. Pending changes are laid out before the sizes are read.
void vxComboBox_GetIdealSize(VX_WIDGET* cb, int32_t* width, int32_t* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s) return;
  if (s->layoutStale) Layout(s);
  if (width) *width = s->idealWidth;
  if (height) *height = s->idealHeight;
}

VX_WIDGET* vxComboBox_GetEditField(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->editField : nullptr;
}

VX_WIDGET* vxComboBox_GetListWidget(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->list : nullptr;
}

int32_t vxComboBox_GetHighlighted(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && s->open ? s->highlighted : -1;
}

int32_t vxComboBox_GetTopRow(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->topRow : 0;
}

// ---- Properties -------------------------------------------------------------------

bool vxComboBox_GetEditable(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && s->editField;
}

// Creates or destroys the inner TextBox and moves tab stop and focus along with it. Asking for the
// current state changes neither.
void vxComboBox_SetEditable(VX_WIDGET* cb, bool on) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s) return;
  if (on && !s->editField) {
    VX_WIDGET* edit = vxTextBox_Create(cb, s->id, false);
    if (edit) {
      s->editField = edit;
      vxTextBox_SetFont(edit, Font(s));
      vxTextBox_SetBorderWidth(edit, 0);
      vxTextBox_SetChangeCallback(edit, EditChanged);
      vxTextBox_SetEnterPressedCallback(edit, EditEnter);
      vxTextBox_SetKeepsEnter(edit, true);
      vxTextBox_SetFocusCallback(edit, EditFocus);
      ColorEditField(s);
      if (ValidIndex(s, s->selected)) vxTextBox_SetText(edit, s->items[static_cast<size_t>(s->selected)].text);
      // The field now takes the keyboard, so the box leaves the tab order; otherwise Tab would
      // stop twice on one control.
      cb->tabStop = 0;
      // The box had the focus: the field takes it, as a focus-in would pass it.
      if (cb->host && vxHost_Focus(cb->host) == cb) vxHost_SetFocus(cb->host, edit);
    }
  } else if (!on && s->editField) {
    VX_WIDGET* edit = s->editField;
    // Must be read before the field is destroyed, because afterwards the focus can no longer be
    // compared with it.
    const bool hadFocus = cb->host && vxHost_Focus(cb->host) == edit;
    // Cleared before the destroy so that nothing run meanwhile uses the dying field, and so that
    // the focus returned to the box below is not forwarded to it.
    s->editField = nullptr;
    vxWidget_Destroy(edit);
    cb->tabStop = 1;
    if (hadFocus) vxHost_SetFocus(cb->host, cb);
  }
  Relayout(s);
}

std::u16string vxComboBox_GetPlaceholderText(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->placeholderText : std::u16string();
}

// A repaint is enough, since the layout measures only item texts.
void vxComboBox_SetPlaceholderText(VX_WIDGET* cb, std::u16string_view text) {
  if (VXCOMBOBOX_STATE* s = State(cb)) {
    s->placeholderText = text;
    vxWidget_Invalidate(cb);
  }
}

int32_t vxComboBox_GetListMaxRows(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->listMaxRows : 0;
}

void vxComboBox_SetListMaxRows(VX_WIDGET* cb, int32_t rows) {
  // Values below 1 become 1, so the list keeps at least one row.
  if (VXCOMBOBOX_STATE* s = State(cb)) s->listMaxRows = rows < 2 ? 1 : rows;
}

int32_t vxComboBox_GetListItemHeight(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->listItemHeight : 0;
}

void vxComboBox_SetListItemHeight(VX_WIDGET* cb, int32_t pixels) {
  if (VXCOMBOBOX_STATE* s = State(cb)) s->listItemHeight = pixels < 2 ? 1 : pixels;
}

TTF_Font* vxComboBox_GetFont(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->font : nullptr;
}

// A true result from vxBasics_StoreFont is taken to mean that s is valid, as it is used right
// after. The field gets the font resolved by Font, not the raw argument.
void vxComboBox_SetFont(VX_WIDGET* cb, TTF_Font* font) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!vxBasics_StoreFont(s, font)) return;
  if (s->editField) vxTextBox_SetFont(s->editField, Font(s));
  Relayout(s);
}

int32_t vxComboBox_GetTextMode(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->textMode : CBO_TEXT_ALWAYS;
}

// Modes outside 0 to 2 are ignored and the old one stays.
void vxComboBox_SetTextMode(VX_WIDGET* cb, int32_t mode) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (!s || mode < 0 || mode > 2) return;
  s->textMode = mode;
  Relayout(s);
}

bool vxComboBox_GetShowText(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && TextShown(s);
}

// Turning text off has no visible effect while the box is editable, and vxComboBox_GetShowText
// then still reports true.
void vxComboBox_SetShowText(VX_WIDGET* cb, bool on) {
  vxComboBox_SetTextMode(cb, on ? CBO_TEXT_ALWAYS : CBO_TEXT_NEVER);
}

bool vxComboBox_GetAutoSize(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s && s->autoSize;
}

void vxComboBox_SetAutoSize(VX_WIDGET* cb, bool on) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (vxBasics_StoreAutoSize(s, on)) Relayout(s);
}

void vxComboBox_SetPadding(VX_WIDGET* cb, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (vxBasics_StorePadding(s, left, top, right, bottom)) Relayout(s);
}
void vxComboBox_GetPadding(VX_WIDGET* cb, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  vxBasics_GetPadding(State(cb), left, top, right, bottom);
}

int32_t vxComboBox_GetTextGap(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->textGap : 0;
}

void vxComboBox_SetTextGap(VX_WIDGET* cb, int32_t pixels) {
  if (VXCOMBOBOX_STATE* s = State(cb)) {
    s->textGap = std::max(0, pixels);
    Relayout(s);
  }
}

void vxComboBox_SetChevronSize(VX_WIDGET* cb, int32_t width, int32_t height) {
  if (VXCOMBOBOX_STATE* s = State(cb)) {
    // Width and height are each raised to at least 2.
    s->chevronWidth = width < 3 ? 2 : width;
    s->chevronHeight = height < 3 ? 2 : height;
    Relayout(s);
  }
}

void vxComboBox_GetChevronSize(VX_WIDGET* cb, int32_t* width, int32_t* height) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (width) *width = s ? s->chevronWidth : 0;
  if (height) *height = s ? s->chevronHeight : 0;
}

int32_t vxComboBox_GetChevronGap(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->chevronGap : 0;
}

void vxComboBox_SetChevronGap(VX_WIDGET* cb, int32_t pixels) {
  if (VXCOMBOBOX_STATE* s = State(cb)) {
    // The gap is used only when the chevrons are drawn, so unlike the text gap it needs no new
    // layout.
    s->chevronGap = std::max(0, pixels);
    vxWidget_Invalidate(cb);
  }
}

int32_t vxComboBox_GetChevronThickness(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->chevronThickness : 0;
}

void vxComboBox_SetChevronThickness(VX_WIDGET* cb, int32_t thickness) {
  if (VXCOMBOBOX_STATE* s = State(cb)) {
    s->chevronThickness = thickness < 2 ? 1 : thickness;
    vxWidget_Invalidate(cb);
  }
}

int32_t vxComboBox_GetCornerCurvature(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->cornerCurvature : 0;
}

void vxComboBox_SetCornerCurvature(VX_WIDGET* cb, int32_t pixels) {
  if (vxBasics_StoreShape(State(cb), &VXCOMBOBOX_STATE::cornerCurvature, pixels)) vxWidget_Invalidate(cb);
}

int32_t vxComboBox_GetBorderThickness(VX_WIDGET* cb) {
  VXCOMBOBOX_STATE* s = State(cb);
  return s ? s->borderThickness : 0;
}

void vxComboBox_SetBorderThickness(VX_WIDGET* cb, int32_t pixels) {
  if (vxBasics_StoreShape(State(cb), &VXCOMBOBOX_STATE::borderThickness, pixels)) vxWidget_Invalidate(cb);
}

void vxComboBox_SetFocusRing(VX_WIDGET* cb, int32_t gap, int32_t thickness) {
  VXCOMBOBOX_STATE* s = State(cb);
  if (vxBasics_StoreFocusRing(s, gap, thickness)) Relayout(s);
}
void vxComboBox_GetFocusRing(VX_WIDGET* cb, int32_t* gap, int32_t* thickness) {
  vxBasics_GetFocusRing(State(cb), gap, thickness);
}

std::u16string vxComboBox_GetTooltipText(VX_WIDGET* cb) { return vxBasics_GetTooltipText(State(cb)); }

void vxComboBox_SetTooltipText(VX_WIDGET* cb, std::u16string_view text) { vxBasics_SetTooltipText(State(cb), text); }

void vxComboBox_SetHoverTime(VX_WIDGET* cb, int32_t ms) { vxBasics_SetTooltipTime(State(cb), VX_TIPTIME_HOVER, ms); }
int32_t vxComboBox_GetHoverTime(VX_WIDGET* cb) { return vxBasics_GetTooltipTime(State(cb), VX_TIPTIME_HOVER); }
void vxComboBox_SetAutoPopTime(VX_WIDGET* cb, int32_t ms) { vxBasics_SetTooltipTime(State(cb), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxComboBox_GetAutoPopTime(VX_WIDGET* cb) { return vxBasics_GetTooltipTime(State(cb), VX_TIPTIME_AUTOPOP); }
void vxComboBox_SetReshowTime(VX_WIDGET* cb, int32_t ms) { vxBasics_SetTooltipTime(State(cb), VX_TIPTIME_RESHOW, ms); }
int32_t vxComboBox_GetReshowTime(VX_WIDGET* cb) { return vxBasics_GetTooltipTime(State(cb), VX_TIPTIME_RESHOW); }

void vxComboBox_GetColors(VX_WIDGET* cb, VXCOMBOBOX_COLORS* out) { vxBasics_GetColors(State(cb), out); }

void vxComboBox_SetSelChangeCallback(VX_WIDGET* cb, CBO_SelChangeCallbackSub callback) {
  if (VXCOMBOBOX_STATE* s = State(cb)) s->onSelChange = callback;
}
void vxComboBox_SetDropDownCallback(VX_WIDGET* cb, CBO_DropDownCallbackSub callback) {
  if (VXCOMBOBOX_STATE* s = State(cb)) s->onDropDown = callback;
}
void vxComboBox_SetEditChangeCallback(VX_WIDGET* cb, CBO_EditCallbackSub callback) {
  if (VXCOMBOBOX_STATE* s = State(cb)) s->onEditChange = callback;
}
void vxComboBox_SetEditEnterCallback(VX_WIDGET* cb, CBO_EditCallbackSub callback) {
  if (VXCOMBOBOX_STATE* s = State(cb)) s->onEditEnter = callback;
}
void vxComboBox_SetPaintCallback(VX_WIDGET* cb, CBO_PaintCallbackSub callback) { vxBasics_SetPaintCallback(State(cb), callback); }
void vxComboBox_SetMessageCallback(VX_WIDGET* cb, CBO_MessageCallbackFunc callback) { vxBasics_SetMessageCallback(State(cb), callback); }

// ---- Handler ------------------------------------------------------------------------

bool vxComboBox_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCOMBOBOX_STATE* s = State(node);
  if (!s || !e || e->kind < VX_EV_PAINT || e->kind > VX_EV_DESTROY) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      s->layoutStale = true;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE:
      if (s->enabled) {
        const bool inside = vxControl_Inside(node, e->x, e->y);
        // Repaints only when the pointer crosses the edge of the box, not on every move. The
        // message callback still sees each move.
        if (inside != s->hot) {
          s->hot = inside;
          vxWidget_Invalidate(node);
        }
        Message(s, e);
      }
      return true;
    case VX_EV_LEAVE:
      if (s->hot) {
        s->hot = false;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    case VX_EV_LBUTTONDOWN:
      if (!s->enabled) return true;
      vxTooltip_Hide(&s->basics.tooltip);
      // Focus moves before the message callback is asked, so a callback that consumes the press
      // stops the list from toggling but not the focus change.
      vxHost_SetFocus(node->host, s->editField ? s->editField : node);
      if (Message(s, e)) return true;
      if (s->open) {
        CloseList(s);
      } else if (s->closedAtPress != vxHost_PressSerial()) {
        // The press that closed the list from outside (when it reaches the
        // box at all) must not open it again.
        OpenList(s);
      }
      return true;
    case VX_EV_LBUTTONUP:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e);
      return true;
    case VX_EV_WHEEL:
      return Wheel(s, e);
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: {
      // Focus arriving at an editable box is passed on to its field; EditFocus then updates the
      // focus flag.
      if (e->kind == VX_EV_FOCUSIN && s->editField) {
        vxHost_SetFocus(node->host, s->editField);
        return true;
      }
      const bool focused = e->kind == VX_EV_FOCUSIN;
      if (focused != s->focused) {
        s->focused = focused;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    }
    case VX_EV_KEYDOWN:
      return Keys(s, e);
    case VX_EV_ENABLED:
      s->enabled = e->flag != 0;
      if (!s->enabled) {
        // Mouse moves are ignored while disabled, so a hover state left set here could linger
        // until the pointer leaves.
        s->hot = false;
        CloseList(s);
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        // Pixel metrics that follow the display scale. Border and ring thickness and the row limit
        // are left alone.
        int32_t* metrics[] = {&s->padLeft,        &s->padRight,       &s->padTop,          &s->padBottom,
                              &s->textGap,        &s->chevronWidth,   &s->chevronHeight,   &s->chevronGap,
                              &s->cornerCurvature, &s->focusGap,       &s->listItemHeight,  &s->checkWidth,
                              &s->listTextPadRight};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
      }
      // An open list was built with the old metrics, so it is closed rather than adjusted.
      CloseList(s);
      Relayout(s);
      return true;
    case VX_EV_THEME: {
      SyncShape(s);
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kComboBoxColorSlots, Slots(s), "ComboBox");
      // Order matters: the list palette and the field colours are both copied from the slots
      // refreshed just above.
      DeriveListPalette(s);
      InvalidateList(s);
      vxWidget_Invalidate(node);
      ColorEditField(s);
      return true;
    }
    case VX_EV_DESTROY:
      Destroy(s, node);
      return true;
    default:
      return false;
  }
}
