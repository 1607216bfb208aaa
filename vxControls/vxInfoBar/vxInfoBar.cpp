/*
 * Runs a message bar with a title, text, action buttons, a close button and progress, which slides
 * open and shut. Measuring, hit testing and drawing are left to the vxNotify functions, while the
 * code here keeps the state around them. Setters for text, fonts and layout options go through
 * Refresh, which drops the cached layout, repairs the hot and focused parts and ends in
 * HeightRule. Opening and closing go through Animate, then by timer events through Step, which
 * moves progress between 0 and 1; the reported height follows it. Parts share one numbering: 1 is
 * the close button, 2 and up are the actions.
 */
#include "vxControls/vxInfoBar/vxInfoBar.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxLayout/vxLayout.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

VXINFOBAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXINFOBAR_STATE>(node, vxInfoBar_Handler); }
// Views the colour struct as a flat array for the style code, so it must stay a plain run of
// kNotifyColorSlots uint32_t fields.
uint32_t* Slots(VXINFOBAR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// A clock override of 0 or more replaces the host's ticks, for the animation as well as the
// progress phase; a negative one means real time.
int64_t Now(VXINFOBAR_STATE* s) {
  return s->clockOverride >= 0 ? s->clockOverride : static_cast<int64_t>(vxHost_Ticks());
}

// Theme colours go in first because the styles then overwrite single slots.
void Colors(VXINFOBAR_STATE* s, const VXTHEME_COLORS* t) {
  s->colors = vxNotify_ThemeColors(t);
  vxTheme_ApplyStyles(s->node, t, Slots(s), kNotifyColorSlots, "InfoBar");
}

TTF_Font* BodyFont(VXINFOBAR_STATE* s) { return vxControl_Font(s->node, s->font); }
// The font set by the caller wins, then the host's default, then the body font. The default is
// fetched on first use and kept; without a host nothing is stored, so a later call tries again.
TTF_Font* TitleFont(VXINFOBAR_STATE* s) {
  if (s->titleFont) return s->titleFont;
  if (!s->defaultTitleFont && s->node->host) s->defaultTitleFont = vxNotify_TitleFont(s->node->host);
  return s->defaultTitleFont ? s->defaultTitleFont : BodyFont(s);
}
// Unlike TitleFont this has no last fallback, so the result can be null.
TTF_Font* GlyphFont(VXINFOBAR_STATE* s) {
  if (s->glyphFont) return s->glyphFont;
  if (!s->defaultGlyphFont && s->node->host) s->defaultGlyphFont = vxNotify_GlyphFont(s->node->host);
  return s->defaultGlyphFont;
}

float Scale(VXINFOBAR_STATE* s) { return s->node->host ? s->node->host->scale : 1.0f; }

int32_t LayoutAt(VXINFOBAR_STATE* s, int32_t width, VXNOTIFY_LAYOUT* out) {
  return vxNotify_Layout(s->content, s->layoutMode, width, Scale(s), BodyFont(s), TitleFont(s), s->maxLines, out);
}

// Height in device pixels at this width, scaled by how far the bar is open: a 48 pixel layout at
// progress 0.25 gives 12. A shut bar or a width of 0 gives 0 without measuring.
int32_t Preferred(VXINFOBAR_STATE* s, int32_t width) {
  if (s->progress <= 0.0f || width <= 0) return 0;
  VXNOTIFY_LAYOUT l{};
  const int32_t h = LayoutAt(s, width, &l);
  return s->progress < 1.0f ? static_cast<int32_t>(std::lround(static_cast<float>(h) * s->progress)) : h;
}

// The attached layout asks the bar for its height, so the docked strip
// follows the opening and closing animation.
int32_t LayoutHeight(void* userData, int32_t width) {
  // The layout holds the node, not the state, so the state is looked up at every call and a
  // missing one counts as height 0.
  VXINFOBAR_STATE* s = State(static_cast<VX_WIDGET*>(userData));
  return s ? Preferred(s, width) : 0;
}

// Tells the attached layout and the callback about a new height, and does nothing while the height
// stays the same.
void HeightRule(VXINFOBAR_STATE* s) {
  const int32_t h = Preferred(s, s->node->width);
  if (h == s->reportedHeight) return;
  // Recorded before the calls below: applying the layout can resize the bar and lead back here
  // through VX_EV_RESIZED, and the recorded height then ends the loop.
  s->reportedHeight = h;
  if (s->attachedLayout) {
    vxLayout_SetHeightProc(s->attachedLayout, s->node, LayoutHeight, s->node);
    vxLayout_Apply(s->attachedLayout);
  }
  if (s->onHeightChanged) {
    // The callback gets the height with the host scale taken out: 60 pixels at scale 1.5 are
    // reported as 40. A scale of 0 or less counts as 1 to keep the division valid.
    const float sc = Scale(s) <= 0 ? 1.0f : Scale(s);
    s->onHeightChanged(s->node, static_cast<int32_t>(std::lround(static_cast<float>(h) / sc)));
  }
}

// Derives the one timer from the state: 15 ms while sliding, 30 ms while an open bar shows
// progress -2, otherwise none. Call it after changing animDir, isOpen or Progress. An unchanged
// interval leaves the running timer alone.
void TimerRule(VXINFOBAR_STATE* s) {
  const int32_t want = s->animDir != 0 ? 15 : (s->isOpen && s->content.Progress == -2 ? 30 : 0);
  if (want == s->timerInterval) return;
  s->timerInterval = want;
  if (want == 0)
    vxWidget_KillTimer(s->node, kInfoBarTimerId);
  else
    vxWidget_SetTimer(s->node, kInfoBarTimerId, want);
}

// The node takes tab focus only if the bar is open, has focusable parts and the caller allows it.
// s->tabStop keeps the caller's wish, so set isOpen first and call this again after it changes.
void TabStop(VXINFOBAR_STATE* s, const std::vector<int32_t>& parts) {
  s->node->tabStop = (!parts.empty() && s->tabStop && s->isOpen) ? 1 : 0;
}

void Refresh(VXINFOBAR_STATE* s) {
  // No real width equals -1, so this forces EnsureLayout to measure again.
  s->layoutWidth = -1;
  // Action parts start at 2, so hot 4 means action index 2 and is dropped when just two actions
  // remain.
  if (s->hot >= 2 && s->hot - 2 >= vxNotify_ActionCount(s->content)) s->hot = -1;
  std::vector<int32_t> parts;
  vxNotify_FocusParts(s->content, &parts);
  TabStop(s, parts);
  if (std::find(parts.begin(), parts.end(), s->focused) == parts.end()) s->focused = parts.empty() ? -1 : parts[0];
  vxWidget_Invalidate(s->node);
  HeightRule(s);
}

// Starts from the current progress, so reversing a half-finished slide doesn't jump. With
// animation off, or progress already at the target, the end state is set at once, including hiding
// a closed bar; otherwise Step hides it when the slide ends.
void Animate(VXINFOBAR_STATE* s, bool opening) {
  const float target = opening ? 1.0f : 0.0f;
  if (s->animate && s->progress != target) {
    s->animStart = s->progress;
    s->animStartTime = Now(s);
    s->animDir = opening ? 1 : -1;
  } else {
    s->progress = target;
    s->animDir = 0;
    if (!opening) vxWidget_SetVisible(s->node, false);
  }
  TimerRule(s);
  HeightRule(s);
  vxWidget_Invalidate(s->node);
}

void Close(VXINFOBAR_STATE* s, int32_t reason) {
  // The closing callback can veto by returning false, which is why it runs before any state
  // changes.
  if (s->onClosing && !s->onClosing(s->node, reason)) return;
  if (s->node->host && vxHost_Focus(s->node->host) == s->node) vxHost_FocusNext(s->node->host, false);
  s->isOpen = false;
  s->hot = s->pressed = -1;
  std::vector<int32_t> parts;
  vxNotify_FocusParts(s->content, &parts);
  TabStop(s, parts);
  Animate(s, false);
  // Runs as soon as closing has begun; with animation on, the bar is still visible and sliding at
  // this point.
  if (s->onClosed) s->onClosed(s->node, reason);
}

void Step(VXINFOBAR_STATE* s) {
  if (s->animDir == 0) return;
  const float target = s->animDir > 0 ? 1.0f : 0.0f;
  // A slide takes 150 ms from its start time, even if it began part of the way.
  const float t = static_cast<float>(Now(s) - s->animStartTime) / 150.0f;
  if (t >= 0.99999997f) {
    s->progress = target;
    s->animDir = 0;
    if (!s->isOpen) vxWidget_SetVisible(s->node, false);
  } else {
    // Eases out: after 75 ms t is 0.5 and e is 0.75, so a bar opening from 0 stands at 0.75 and
    // one closing from 1 at 0.25. The max keeps a clock that was set back from pushing progress
    // past its start.
    const float e = 1.0f - (1.0f - std::max(t, 0.0f)) * (1.0f - std::max(t, 0.0f));
    s->progress = s->animStart + (target - s->animStart) * e;
  }
  TimerRule(s);
  HeightRule(s);
  vxWidget_Invalidate(s->node);
}

bool PartUsable(VXINFOBAR_STATE* s, int32_t part) {
  if (part == 1) return s->content.Closable;
  if (part >= 2) {
    const size_t i = static_cast<size_t>(part - 2);
    // ActionDisabled may be shorter than Actions; an action without an entry counts as enabled.
    return i < s->content.Actions.size() && !(i < s->content.ActionDisabled.size() && s->content.ActionDisabled[i]);
  }
  return false;
}

// The cache is keyed by width alone. Anything else that affects measuring, such as text, fonts or
// scale, must set layoutWidth to -1.
void EnsureLayout(VXINFOBAR_STATE* s) {
  if (s->layoutWidth != s->node->width) {
    LayoutAt(s, s->node->width, &s->layout);
    s->layoutWidth = s->node->width;
  }
}

int32_t PartAt(VXINFOBAR_STATE* s, float x, float y) {
  // Nothing can be hit during a slide or once the bar is closed, so a click can't land on a moving
  // button.
  if (!s->isOpen || s->animDir != 0 || !vxControl_Inside(s->node, x, y)) return -1;
  EnsureLayout(s);
  const int32_t H = s->layout.Height, h = s->node->height;
  // A node shorter than its layout shows the bottom part of it, as in Paint. With height 40 and
  // layout 60 the offset is -20, so a click at y 10 is tested at 30.
  const int32_t oy = h < H ? h - H : 0;
  const int32_t part = vxNotify_HitTest(s->layout, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)) - oy);
  return PartUsable(s, part) ? part : -1;
}

void Activate(VXINFOBAR_STATE* s, int32_t part) {
  if (part == 1 && s->content.Closable) {
    Close(s, VXINFOBAR_CLOSE_BUTTON);
  } else if (part >= 2 && PartUsable(s, part)) {
    // Actions are reported counting from 1: part 2, the first action, arrives as 1.
    if (s->onAction) s->onAction(s->node, part - 1);
  }
}

void Paint(VXINFOBAR_STATE* s, VX_PAINT* p) {
  EnsureLayout(s);
  // Works on a copy because the height may be changed below, and the cached layout must keep its
  // measured height for PartAt.
  VXNOTIFY_LAYOUT l = s->layout;
  const int32_t h = s->node->height;
  int32_t y = 0;
  if (h < l.Height) y = h - l.Height;
  else l.Height = h;
  // Fraction of a 1500 ms cycle: 2000 ms after phaseStart the remainder is 500 and the phase about
  // 0.33.
  const float phase = static_cast<float>((Now(s) - s->phaseStart) % 1500) / 1500.0f;
  // The pressed look shows only while the pointer is on the pressed part, so dragging off it shows
  // that a release won't count.
  vxNotify_Paint(p, 0, y, s->content, l, s->colors, BodyFont(s), TitleFont(s), GlyphFont(s), s->hot,
                 s->pressed == s->hot ? s->pressed : -1, s->hasFocus ? s->focused : -1, 1.0f, phase);
}

bool Key(VXINFOBAR_STATE* s, VX_EVENT* e) {
  std::vector<int32_t> parts;
  vxNotify_FocusParts(s->content, &parts);
  const auto it = std::find(parts.begin(), parts.end(), s->focused);
  const int32_t at = it == parts.end() ? -1 : static_cast<int32_t>(it - parts.begin());
  const int32_t n = static_cast<int32_t>(parts.size());
  auto focus = [&](int32_t i) {
    s->focused = parts[static_cast<size_t>(i)];
    vxWidget_Invalidate(s->node);
  };
  switch (e->key) {
    case SDLK_TAB: {
      if (n == 0) return false;
      const bool back = (e->modifiers & SDL_KMOD_SHIFT) != 0;
      const int32_t next = at < 0 ? (back ? n - 1 : 0) : at + (back ? -1 : 1);
      // Past either end Tab is left unhandled, so focus isn't trapped in the bar. The arrow keys
      // below stop at the ends and are consumed instead.
      if (next < 0 || next >= n) return false;
      focus(next);
      return true;
    }
    case SDLK_RIGHT:
    case SDLK_DOWN:
      if (n > 0) focus(std::min(at + 1, n - 1));
      return true;
    case SDLK_LEFT:
    case SDLK_UP:
      if (n > 0) focus(std::max(at - 1, 0));
      return true;
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
      if (PartUsable(s, s->focused)) Activate(s, s->focused);
      return true;
    case SDLK_ESCAPE:
      if (!s->content.Closable) return false;
      Close(s, VXINFOBAR_CLOSE_ESCAPE);
      return true;
    default:
      return false;
  }
}

}  // namespace

VX_WIDGET* vxInfoBar_Create(VX_WIDGET* parent, int32_t id, bool isOpen) {
  if (!parent) return nullptr;
  vxInfoBar_InitModule();
  auto* s = new VXINFOBAR_STATE{};
  s->id = id;
  s->content.IconVisible = true;
  s->content.Closable = true;
  s->content.Progress = -1;
  s->maxLines = 3;
  s->tabStop = true;
  s->animate = true;
  // Must not stay at the zero from initialisation, which would be a valid override and freeze the
  // clock at 0.
  s->clockOverride = -1;
  s->hot = s->pressed = s->focused = -1;
  s->layoutWidth = -1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxInfoBar_Handler, s);
  if (!node) {
    // The node takes over the state only if it was created; from then on VX_EV_DESTROY deletes it.
    delete s;
    return nullptr;
  }
  s->node = node;
  s->isOpen = isOpen;
  node->visible = isOpen ? 1 : 0;
  // A bar created open starts at full height without a slide, and no callback runs.
  s->progress = isOpen ? 1.0f : 0.0f;
  const VXTHEME_COLORS t = vxWidget_Theme(node);
  Colors(s, &t);
  std::vector<int32_t> parts;
  vxNotify_FocusParts(s->content, &parts);
  TabStop(s, parts);
  return node;
}

// Declares s in the calling function and needs its parameter to be called node. An empty argument
// gives the plain return for void functions. It expands to two statements, so it can't be the body
// of an unbraced if.
#define IB_STATE_OR(value) \
  VXINFOBAR_STATE* s = State(node); \
  if (!s) return value

void vxInfoBar_SetSeverity(VX_WIDGET* node, int32_t v) {
  IB_STATE_OR();
  if (v < 0 || v > 3) return;
  s->content.Severity = v;
  vxWidget_Invalidate(node);
}
int32_t vxInfoBar_GetSeverity(VX_WIDGET* node) { IB_STATE_OR(0); return s->content.Severity; }
void vxInfoBar_SetTitle(VX_WIDGET* node, std::u16string_view t) { IB_STATE_OR(); s->content.Title = t; Refresh(s); }
std::u16string vxInfoBar_GetTitle(VX_WIDGET* node) { IB_STATE_OR(std::u16string()); return s->content.Title; }
void vxInfoBar_SetMessage(VX_WIDGET* node, std::u16string_view t) { IB_STATE_OR(); s->content.Message = t; Refresh(s); }
std::u16string vxInfoBar_GetMessage(VX_WIDGET* node) { IB_STATE_OR(std::u16string()); return s->content.Message; }
// Splits at '|' and drops empty pieces: "A||B" gives A and B, and empty text gives no actions. The
// disabled flags are cleared too, since they go by index and would otherwise apply to the new
// actions.
void vxInfoBar_SetActionList(VX_WIDGET* node, std::u16string_view text) {
  IB_STATE_OR();
  s->content.Actions.clear();
  s->content.ActionDisabled.clear();
  size_t i = 0;
  while (i <= text.size()) {
    size_t j = text.find(u'|', i);
    if (j == std::u16string_view::npos) j = text.size();
    if (j > i) s->content.Actions.emplace_back(text.substr(i, j - i));
    i = j + 1;
  }
  Refresh(s);
}
std::u16string vxInfoBar_GetActionList(VX_WIDGET* node) {
  IB_STATE_OR(std::u16string());
  std::u16string out;
  for (size_t i = 0; i < s->content.Actions.size(); ++i) out += (i ? u"|" : u"") + s->content.Actions[i];
  return out;
}
void vxInfoBar_SetClosable(VX_WIDGET* node, bool on) { IB_STATE_OR(); s->content.Closable = on; Refresh(s); }
bool vxInfoBar_GetClosable(VX_WIDGET* node) { IB_STATE_OR(true); return s->content.Closable; }
void vxInfoBar_SetIconVisible(VX_WIDGET* node, bool on) { IB_STATE_OR(); s->content.IconVisible = on; Refresh(s); }
bool vxInfoBar_GetIconVisible(VX_WIDGET* node) { IB_STATE_OR(true); return s->content.IconVisible; }
void vxInfoBar_SetGlyph(VX_WIDGET* node, std::u16string_view g) { IB_STATE_OR(); s->content.Glyph = g; vxWidget_Invalidate(node); }
std::u16string vxInfoBar_GetGlyph(VX_WIDGET* node) { IB_STATE_OR(std::u16string()); return s->content.Glyph; }
void vxInfoBar_SetLayoutMode(VX_WIDGET* node, int32_t m) {
  IB_STATE_OR();
  if (m < 0 || m > 2) return;
  s->layoutMode = m;
  Refresh(s);
}
int32_t vxInfoBar_GetLayoutMode(VX_WIDGET* node) { IB_STATE_OR(0); return s->layoutMode; }
void vxInfoBar_SetMaxLines(VX_WIDGET* node, int32_t n) {
  IB_STATE_OR();
  if (n <= 0) return;
  s->maxLines = n;
  Refresh(s);
}
int32_t vxInfoBar_GetMaxLines(VX_WIDGET* node) { IB_STATE_OR(3); return s->maxLines; }
void vxInfoBar_SetProgress(VX_WIDGET* node, int32_t v) {
  IB_STATE_OR();
  // -1 and -2 are modes and pass unchanged; other values are clamped, so 150 becomes 100 and -5
  // becomes 0.
  if (v != -1 && v != -2) v = std::clamp(v, 0, 100);
  // The phase starts only on entering -2, so setting it again doesn't make the movement jump back.
  if (v == -2 && s->content.Progress != -2) s->phaseStart = Now(s);
  s->content.Progress = v;
  s->layoutWidth = -1;
  vxWidget_Invalidate(node);
  TimerRule(s);
}
int32_t vxInfoBar_GetProgress(VX_WIDGET* node) { IB_STATE_OR(-1); return s->content.Progress; }
void vxInfoBar_SetAnimate(VX_WIDGET* node, bool on) {
  IB_STATE_OR();
  s->animate = on;
  // Turning animation off during a slide finishes it at once, with the same end state Step would
  // reach.
  if (!on && s->animDir != 0) {
    s->progress = s->isOpen ? 1.0f : 0.0f;
    s->animDir = 0;
    if (!s->isOpen) vxWidget_SetVisible(node, false);
    TimerRule(s);
    HeightRule(s);
  }
}
bool vxInfoBar_GetAnimate(VX_WIDGET* node) { IB_STATE_OR(true); return s->animate; }
void vxInfoBar_SetTabStop(VX_WIDGET* node, bool on) {
  IB_STATE_OR();
  s->tabStop = on;
  std::vector<int32_t> parts;
  vxNotify_FocusParts(s->content, &parts);
  TabStop(s, parts);
}
bool vxInfoBar_GetTabStop(VX_WIDGET* node) { IB_STATE_OR(false); return s->tabStop; }
void vxInfoBar_SetFont(VX_WIDGET* node, TTF_Font* f) {
  VXINFOBAR_STATE* s = State(node);
  if (vxBasics_StoreFont(s, f)) Refresh(s);
}
TTF_Font* vxInfoBar_GetFont(VX_WIDGET* node) { IB_STATE_OR(nullptr); return s->font; }
// Null returns to the default title font; the getter then gives null, not the default in use.
void vxInfoBar_SetTitleFont(VX_WIDGET* node, TTF_Font* f) { IB_STATE_OR(); s->titleFont = f; Refresh(s); }
TTF_Font* vxInfoBar_GetTitleFont(VX_WIDGET* node) { IB_STATE_OR(nullptr); return s->titleFont; }
void vxInfoBar_GetColors(VX_WIDGET* node, VXNOTIFY_COLORS* out) { vxBasics_GetColors(State(node), out); }
bool vxInfoBar_IsOpen(VX_WIDGET* node) { IB_STATE_OR(false); return s->isOpen; }

void vxInfoBar_Open(VX_WIDGET* node) {
  IB_STATE_OR();
  // Only a fully open bar is left alone. One that is closing has isOpen false and turns round from
  // its current progress.
  if (s->isOpen && s->animDir >= 0 && s->progress >= 1.0f) return;
  vxWidget_SetVisible(node, true);
  s->isOpen = true;
  std::vector<int32_t> parts;
  vxNotify_FocusParts(s->content, &parts);
  TabStop(s, parts);
  Animate(s, true);
}

// Follows the slide, so it gives 0 for a shut bar rather than the height it would have when open.
int32_t vxInfoBar_PreferredHeight(VX_WIDGET* node, int32_t width) {
  IB_STATE_OR(0);
  return Preferred(s, width);
}
void vxInfoBar_AttachLayout(VX_WIDGET* node, VX_LAYOUT* layout) {
  IB_STATE_OR();
  s->attachedLayout = layout;
  if (layout) vxLayout_SetHeightProc(layout, node, LayoutHeight, node);
}
void vxInfoBar_SetClock(VX_WIDGET* node, int64_t ms) { IB_STATE_OR(); s->clockOverride = ms; }
void vxInfoBar_SetActionCallback(VX_WIDGET* node, IB_ActionCallbackSub cb) { IB_STATE_OR(); s->onAction = cb; }
void vxInfoBar_SetClosingCallback(VX_WIDGET* node, IB_ClosingCallbackFunc cb) { IB_STATE_OR(); s->onClosing = cb; }
void vxInfoBar_SetClosedCallback(VX_WIDGET* node, IB_ClosedCallbackSub cb) { IB_STATE_OR(); s->onClosed = cb; }
void vxInfoBar_SetHeightChangedCallback(VX_WIDGET* node, IB_HeightChangedCallbackSub cb) { IB_STATE_OR(); s->onHeightChanged = cb; }

void vxInfoBar_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  IB_STATE_OR();
  // A bar with ownColors set keeps its colours when the theme changes.
  if (!theme || s->ownColors) return;
  const VXTHEME_COLORS t = vxWidget_RecipeTheme(node, theme);
  Colors(s, &t);
  vxWidget_Invalidate(node);
}

bool vxInfoBar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXINFOBAR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_SCALE:
      // Needed for a scale change in particular: the width may stay the same, and the cache would
      // then look valid.
      s->layoutWidth = -1;
      vxWidget_Invalidate(node);
      HeightRule(s);
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kInfoBarTimerId) return false;
      if (s->animDir != 0) Step(s);
      else vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE: {
      const int32_t part = PartAt(s, e->x, e->y);
      if (part != s->hot) {
        s->hot = part;
        vxWidget_Invalidate(node);
      }
      vxWidget_SetCursor(node, part >= 0 ? VX_CURSOR_HAND : VX_CURSOR_ARROW);
      return true;
    }
    case VX_EV_LEAVE:
      // While a part is pressed the hover stays, as the release still has to be matched against
      // it.
      if (s->pressed < 0 && s->hot != -1) s->hot = -1, vxWidget_Invalidate(node);
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int32_t part = PartAt(s, e->x, e->y);
      if (part >= 0) {
        s->pressed = s->hot = part;
        vxWidget_SetCapture(node);
        vxWidget_Invalidate(node);
      }
      return true;
    }
    case VX_EV_LBUTTONUP: {
      // Saved before the capture is released, because VX_EV_CAPTURELOST clears pressed.
      const int32_t was = s->pressed;
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      s->pressed = -1;
      const int32_t part = PartAt(s, e->x, e->y);
      s->hot = part;
      vxWidget_Invalidate(node);
      // A click needs press and release on the same part. It comes last, once press and hover are
      // settled, because the callbacks may call back into the bar.
      if (was != -1 && was == part) Activate(s, part);
      return true;
    }
    case VX_EV_CAPTURELOST:
      s->pressed = -1;
      return true;
    case VX_EV_ENABLED:
      if (!e->flag) s->hot = s->pressed = -1;
      return true;
    case VX_EV_FOCUSIN: {
      s->hasFocus = true;
      std::vector<int32_t> parts;
      vxNotify_FocusParts(s->content, &parts);
      // With Shift held focus enters at the last part, so Shift+Tab walks the bar backwards.
      if (!parts.empty()) s->focused = (SDL_GetModState() & SDL_KMOD_SHIFT) ? parts.back() : parts.front();
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_FOCUSOUT:
      s->hasFocus = false;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN:
      return s->hasFocus && Key(s, e);
    case VX_EV_TEXT:
      // Claims the text of a lone space, whose key press Key already handles as activation.
      return e->text && e->text[0] == ' ' && e->text[1] == 0;
    case VX_EV_THEME: {
      const VXTHEME_COLORS t = vxWidget_Theme(node);
      vxInfoBar_ApplyTheme(node, &t);
      return true;
    }
    case VX_EV_DESTROY:
      vxWidget_KillTimer(node, kInfoBarTimerId);
      // Cleared before the delete so the node doesn't keep a pointer to freed state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

// Runs once, guarded by g_init, so vxInfoBar_Create can call it for every bar. vxNotify is
// initialised here too, since the bar relies on it for its colours, fonts and layout.
void vxInfoBar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxNotify_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
