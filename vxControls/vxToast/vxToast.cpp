/*
 * Shows stacked notification toasts in a window. One zero-size toaster node under the window's
 * root holds the settings, the entries and a single timer, and each shown entry has its own node
 * with a ToastView. Showing and dismissing go through the same round: Countdown charges the
 * elapsed time, Promote fills free places, LayOut positions the stack, PauseEvaluation decides
 * whether deadlines run, and Reschedule sets the timer. Tick then advances animations, destroys
 * retired nodes and dismisses expired toasts. Retired nodes wait in a list because their own
 * handlers may still be running.
 */
#include "vxControls/vxToast/vxToast.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"

// The width, margin, gap, insets and narrow limit are unscaled and pass through Px before use.
// Durations and clock values are in milliseconds.
struct VXTOASTER_STATE {
  VX_WIDGET* node;
  VX_HOST* host;
  int32_t position = TST_POS_BOTTOM_RIGHT;
  int32_t maxVisible = 3;
  int32_t width = 360;
  int32_t margin = 16;
  int32_t gap = 8;
  // Left, top, right and bottom, added to the margin on that side.
  int32_t insets[4] = {0, 0, 0, 0};
  int32_t narrowWidth = 600;
  bool newestAtEdge = true;
  bool pauseOnHover = true;
  bool pauseOnWindowBlur = true;
  // The first is the default for ordinary toasts, the second for warnings and errors.
  int32_t durations[2] = {5000, 8000};
  bool coalesceRepeats = true;
  int32_t historySize = 50;
  bool animate = true;
  float timeScale = 1.0f;
  bool timeouts = true;
  VXNOTIFY_COLORS colors{};
  bool ownColors = false;
  TTF_Font* font = nullptr;
  TTF_Font* titleFont = nullptr;
  TTF_Font* glyphFont = nullptr;
  TTF_Font* defaultTitleFont = nullptr;
  TTF_Font* defaultGlyphFont = nullptr;
  std::vector<VXTOAST_ENTRY> entries;
  int64_t shownCounter = 0;
  std::vector<VXTOAST_HISTORY> history;
  // Nodes of dismissed toasts, kept until Tick or vxToast_SetAnimate destroys them.
  std::vector<VX_WIDGET*> closing;
  // The clock reading up to which the remaining times have been charged.
  int64_t lastTime = 0;
  // A value of 0 or more replaces the host's tick count; a negative one leaves the real clock in
  // use.
  int64_t clockOverride = -1;
  bool paused = false;
  bool windowFocused = true;
  bool inBackground = false;
  bool focusMode = false;
  // Taken when the keyboard first enters the toasts, and not overwritten while it moves between
  // them.
  VX_WIDGET* savedFocus = nullptr;
  int32_t timerInterval = 0;
  int32_t nextId = 1;
  int64_t nextSequence = 1;
  TST_ActionCallbackSub onAction = nullptr;
  TST_DismissedCallbackSub onDismissed = nullptr;
  TST_ClickCallbackSub onClick = nullptr;
};

namespace {

bool g_init = false;
// Above 0 while an application callback runs. Retired nodes are not destroyed then, since the
// handler that led to the callback may belong to one of them.
int32_t g_callbackDepth = 0;

struct ToastView {
  VXTOASTER_STATE* toaster;
  // Becomes 0 when the toast is dismissed. The node then no longer pauses the countdown and
  // ignores the pointer while it fades out.
  int32_t id;
  VXNOTIFY_CONTENT content;
  VXNOTIFY_LAYOUT layout;
  int32_t hot = -1, pressed = -1;
  // The resting place in the stack, without the shadow border around it.
  VXRECT target{};
  // Turns a button's index into the action's number. If only the second action has a text, button
  // 0 maps to 2.
  int32_t actionMap[2] = {0, 0};
  bool hasFocus = false;
  // A part number: 1 is the close button and 2 upwards are the actions. With -1 the focus is on
  // the toast as a whole.
  int32_t focused = -1;
  // Sideways swipe: -1 left anchors (only leftward), 0 centre, +1 right.
  int32_t hdir = 0;
  bool dragging = false, swiping = false;
  int32_t dragOffset = 0;
  float pressX = 0, prevX = 0, curX = 0;  // window coordinates
  // Times of the last two pointer samples, from which the release works out the speed of a flick.
  int64_t prevTime = 0, curTime = 0;
  // This and the other start times are clock readings, with -1 for an animation that is not
  // running.
  int64_t snapStart = -1;
  int32_t snapFrom = 0;
  // Position animations: moving to a new place in the stack, and leaving.
  bool placed = false;
  int32_t posX = 0, posY = 0, fromX = 0, fromY = 0;
  int64_t moveStart = -1, enterStart = -1;
  bool enterFromEnd = false;
  // Points to the anchored edge, 1 for the bottom and -1 for the top. Toasts enter from that side
  // and leave towards it.
  int32_t vdir = 1;
  // 1 at rest; entering, leaving and sideways offsets fade the whole toast.
  float opacity = 1.0f;
  bool closing = false;
  int64_t exitStart = -1;
  // The sideways offset at the moment of dismissal. Any value but 0 makes the toast leave
  // sideways.
  int32_t exitDrag = 0;
};

constexpr int32_t kEnterMs = 180, kMoveMs = 150, kExitMs = 150;

constexpr int32_t kSnapBackMs = 150;

// Puts a toast node at its target moved sideways by its drag offset, which
// eases back to 0 while it snaps back. True while the snap-back runs.
bool Place(VXTOASTER_STATE* t, ToastView* v, VX_WIDGET* node, int64_t now);
std::vector<VX_WIDGET*> ShownNodes(VXTOASTER_STATE* t);
void EndFocusMode(VXTOASTER_STATE* t, bool restore);

VXTOASTER_STATE* Toaster(VX_WIDGET* node) { return vxWidget_StateOf<VXTOASTER_STATE>(node, vxToast_Handler); }
ToastView* View(VX_WIDGET* node) { return vxWidget_StateOf<ToastView>(node, vxToast_ViewHandler); }

// Accepts any widget of the window. Searching the root's direct children is enough, because Make
// creates the toaster there.
VX_WIDGET* FindToasterNode(VX_WIDGET* widget) {
  if (!widget || !widget->host) return nullptr;
  if (Toaster(widget)) return widget;
  for (VX_WIDGET* c = vxHost_Root(widget->host)->firstChild; c; c = c->next)
    if (c->handler == vxToast_Handler) return c;
  return nullptr;
}

int64_t Now(VXTOASTER_STATE* t) { return t->clockOverride >= 0 ? t->clockOverride : static_cast<int64_t>(vxHost_Ticks()); }
int32_t Px(VXTOASTER_STATE* t, int32_t du) { return static_cast<int32_t>(std::lround(static_cast<float>(du) * t->host->scale)); }

void LayOut(VXTOASTER_STATE* t, bool animate = false);
// The window changed size: the stack follows at once, without animation.
void OnHostResized(VX_HOST*, uint64_t data) { LayOut(reinterpret_cast<VXTOASTER_STATE*>(data)); }

void PauseEvaluation(VXTOASTER_STATE* t);

// Toasters that hear of the application going to the background and of
// their window gaining or losing input focus; one program-wide hook serves
// them all. A toaster made while the list is full still works, unaware.
constexpr int kMaxListedToasters = 64;
VXTOASTER_STATE* g_toasters[kMaxListedToasters] = {};
bool g_inBackground = false;

bool ToasterEventHook(SDL_Event* e) {
  switch (e->type) {
    case SDL_EVENT_DID_ENTER_BACKGROUND:
    case SDL_EVENT_WILL_ENTER_FOREGROUND:
      // Kept globally as well, so that a toaster made while the application is in the background
      // starts with the right flag.
      g_inBackground = e->type == SDL_EVENT_DID_ENTER_BACKGROUND;
      for (VXTOASTER_STATE* t : g_toasters)
        if (t) t->inBackground = g_inBackground, PauseEvaluation(t);
      break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
    case SDL_EVENT_WINDOW_FOCUS_LOST:
      for (VXTOASTER_STATE* t : g_toasters)
        if (t && t->host && t->host->windowId == e->window.windowID) {
          t->windowFocused = e->type == SDL_EVENT_WINDOW_FOCUS_GAINED;
          PauseEvaluation(t);
        }
      break;
    default:
      break;
  }
  return false;  // only listens
}

void ListToaster(VXTOASTER_STATE* t) {
  for (VXTOASTER_STATE*& slot : g_toasters)
    if (!slot) {
      slot = t;
      break;
    }
  vxHost_AddEventFilter(ToasterEventHook);
}

// Must run before the state is freed, as the event hook goes through these raw pointers.
void UnlistToaster(VXTOASTER_STATE* t) {
  for (VXTOASTER_STATE*& slot : g_toasters)
    if (slot == t) slot = nullptr;
}

// Returns the window's toaster, creating it on first need. The setters and vxToast_Show come
// through here, so the toaster can be configured before the first toast exists.
VXTOASTER_STATE* Make(VX_WIDGET* widget) {
  if (VX_WIDGET* n = FindToasterNode(widget)) return Toaster(n);
  if (!widget || !widget->host) return nullptr;
  vxToast_InitModule();
  auto* t = new VXTOASTER_STATE{};
  t->host = widget->host;
  t->node = vxWidget_Create(vxHost_Root(widget->host), 0, vxToast_Handler, t);
  if (!t->node) {
    delete t;
    return nullptr;
  }
  vxWidget_SetBounds(t->node, 0, 0, 0, 0);
  const VXTHEME_COLORS theme = vxWidget_Theme(t->node);
  t->colors = vxNotify_ThemeColors(&theme);
  vxTheme_ApplyStyles(t->node, &theme, reinterpret_cast<uint32_t*>(&t->colors), kNotifyColorSlots, "Toast");
  // Without a native window the focus counts as held; otherwise the blur rule would pause the
  // toasts with no focus event to resume them.
  t->windowFocused = t->host->window ? (SDL_GetWindowFlags(t->host->window) & SDL_WINDOW_INPUT_FOCUS) != 0 : true;
  // Starting from the current time keeps the first countdown from charging everything since the
  // clock's zero.
  t->lastTime = Now(t);
  t->inBackground = g_inBackground;
  // The state's address is the listener's data, and the destroy event removes the listener with
  // the same pair.
  vxHost_AddResizeListener(t->host, OnHostResized, reinterpret_cast<uint64_t>(t));
  ListToaster(t);
  return t;
}

VXTOASTER_STATE* Find(VX_WIDGET* widget) { return Toaster(FindToasterNode(widget)); }

// Charges the time since the last call to each shown, armed toast. With 5000 left, a last reading
// of 1000 and the clock at 3500, 2500 remain. The result stops at 0, which Tick reads as expired,
// while -1 means no deadline and is passed over. During a pause only the reading moves on, so
// paused time is not charged. Call it before changing the paused flag or adding an entry.
void Countdown(VXTOASTER_STATE* t) {
  const int64_t now = Now(t);
  if (!t->paused && now > t->lastTime) {
    const int64_t dt = now - t->lastTime;
    for (auto& e : t->entries)
      if (e.State == 2 && e.Armed && e.RemainingMs > 0) e.RemainingMs = static_cast<int32_t>(std::max<int64_t>(0, e.RemainingMs - dt));
  }
  t->lastTime = now;
}

bool Animating(VXTOASTER_STATE* t) {
  for (auto& e : t->entries)
    if (ToastView* v = View(e.Widget); v && (v->snapStart >= 0 || v->moveStart >= 0 || v->enterStart >= 0)) return true;
  for (VX_WIDGET* w : t->closing)
    if (ToastView* v = View(w); v && v->closing) return true;
  return false;
}

// Picks the shortest wait that anything needs, with 0 for no timer. Remaining times of 4200 and
// 1800 give 1800, or 15 while something moves. A timer that is due is set again on each call.
void Reschedule(VXTOASTER_STATE* t) {
  int32_t a = 0;
  // Asks for a pass in 1 ms, so that retired nodes are destroyed from the timer and not inside the
  // event that dismissed them.
  if (!t->closing.empty() && g_callbackDepth == 0) {
    a = 1;
  } else if (!t->paused) {
    for (auto& e : t->entries)
      if (e.State == 2 && e.Armed && e.RemainingMs >= 0) a = a == 0 ? std::max(e.RemainingMs, 1) : std::min(a, std::max(e.RemainingMs, 1));
  }
  if (Animating(t)) a = (a >= 1 && a <= 15) ? a : 15;
  for (auto& e : t->entries)
    if (e.State == 2 && e.Request.Progress == -2) a = a == 0 ? 30 : std::min(a, 30);
  if (a == t->timerInterval && a != 0) {
    vxWidget_SetTimer(t->node, kToasterTimerId, a);  // the deadline moved: wait afresh
    return;
  }
  t->timerInterval = a;
  if (a > 0)
    vxWidget_SetTimer(t->node, kToasterTimerId, a);
  else
    vxWidget_KillTimer(t->node, kToasterTimerId);
}

// Climbs from the widget to its ancestors, so a child of a toast counts too. A dismissed toast has
// id 0 and does not count, or one fading out under the pointer would hold up the rest.
bool IsLiveToastOf(VXTOASTER_STATE* t, VX_WIDGET* w) {
  for (; w; w = w->parent) {
    ToastView* v = View(w);
    if (v && v->toaster == t && v->id != 0) return true;
  }
  return false;
}

void PauseEvaluation(VXTOASTER_STATE* t) {
  // Charges the time so far under the old flag before a new one is worked out.
  Countdown(t);
  VX_HOST* h = t->host;
  // Hover and window blur pause only if their settings allow it. A held press, keyboard focus in a
  // toast and the background pause regardless.
  const bool paused = (t->pauseOnHover && IsLiveToastOf(t, h->hover)) || IsLiveToastOf(t, h->capture) ||
                      IsLiveToastOf(t, h->focus) || (t->pauseOnWindowBlur && !t->windowFocused) || t->inBackground;
  // When a pause ends, a toast about to vanish gets a full second: 300 left becomes 1000, while
  // 2500 stays.
  if (t->paused && !paused)
    for (auto& e : t->entries)
      if (e.State == 2 && e.Armed && e.RemainingMs >= 0 && e.RemainingMs <= 999) e.RemainingMs = 1000;
  t->paused = paused;
  Reschedule(t);
}

// Sets a shown toast's deadline from its duration, the severity default or
// none (toasts with actions wait for the user).
void Arm(VXTOASTER_STATE* t, VXTOAST_ENTRY* e) {
  const VXTOAST_REQUEST& r = e->Request;
  const float ts = t->timeScale <= 0 ? 1.0f : t->timeScale;
  // A positive duration is scaled and used. A negative one takes the severity's default, but only
  // for a toast without actions, and 0 means no deadline. For example, -1 on an error with a time
  // scale of 1.5 gives 8000 * 1.5 = 12000 ms.
  if (!t->timeouts) e->RemainingMs = -1;
  else if (r.DurationMs > 0) e->RemainingMs = static_cast<int32_t>(std::lround(static_cast<float>(r.DurationMs) * ts));
  else if (r.DurationMs < 0 && r.Action1.empty() && r.Action2.empty())
    e->RemainingMs = static_cast<int32_t>(std::lround(static_cast<float>(t->durations[(r.Severity == VXN_WARNING || r.Severity == VXN_ERROR) ? 1 : 0]) * ts));
  else e->RemainingMs = -1;
  e->Armed = true;
}

// Moves entries from waiting (State 1) to shown (State 2) while there is room. The highest
// priority goes first and the oldest first among equals: priorities 0, 5 and 5, queued in that
// order, show as second, third, first. Toasts already shown are not taken back when the limit is
// lowered.
void Promote(VXTOASTER_STATE* t) {
  auto shown = [&] {
    return std::count_if(t->entries.begin(), t->entries.end(), [](const VXTOAST_ENTRY& e) { return e.State == 2; });
  };
  while (shown() < t->maxVisible) {
    VXTOAST_ENTRY* best = nullptr;
    for (auto& e : t->entries)
      if (e.State == 1 && (!best || e.Request.Priority > best->Request.Priority ||
                           (e.Request.Priority == best->Request.Priority && e.Sequence < best->Sequence)))
        best = &e;
    if (!best) break;
    best->State = 2;
    // Records the order of appearance, by which the stack is sorted; it can differ from the order
    // of the ids.
    best->ShownSerial = ++t->shownCounter;
    if (best->FirstShownAt == 0) best->FirstShownAt = Now(t);
    if (!best->Armed) Arm(t, best);
    auto* v = new ToastView{};
    v->toaster = t;
    v->id = best->Id;
    best->Widget = vxWidget_Create(vxHost_Root(t->host), 0, vxToast_ViewHandler, v);
    // Toasts take part in tabbing only while the keyboard is in the stack, so one that appears
    // then joins in.
    if (best->Widget) best->Widget->tabStop = t->focusMode ? 1 : 0;
  }
}

TTF_Font* Body(VXTOASTER_STATE* t) { return vxControl_Font(t->node, t->font); }
// Uses the font that was set, then a default fetched on first need, then the body font.
TTF_Font* Title(VXTOASTER_STATE* t) {
  if (t->titleFont) return t->titleFont;
  if (!t->defaultTitleFont) t->defaultTitleFont = vxNotify_TitleFont(t->host);
  return t->defaultTitleFont ? t->defaultTitleFont : Body(t);
}
// Has no fallback to the body font.
TTF_Font* Glyph(VXTOASTER_STATE* t) {
  if (t->glyphFont) return t->glyphFont;
  if (!t->defaultGlyphFont) t->defaultGlyphFont = vxNotify_GlyphFont(t->host);
  return t->defaultGlyphFont;
}

// With animation a toast whose place in the stack changed glides there;
// without, every toast stands at its target at once.
void LayOut(VXTOASTER_STATE* t, bool animate) {
  const int64_t now = Now(t);
  std::vector<VXTOAST_ENTRY*> shown;
  for (auto& e : t->entries)
    if (e.State == 2) shown.push_back(&e);
  // The newest toast comes first and so is placed next to the anchored edge.
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->ShownSerial > b->ShownSerial; });
  VX_WIDGET* root = vxHost_Root(t->host);
  const int32_t W = root->width, H = root->height;
  // The lower bounds keep the area from turning inside out when the window is smaller than its
  // margins and insets.
  const VXRECT area{Px(t, t->margin) + Px(t, t->insets[0]), Px(t, t->margin) + Px(t, t->insets[1]),
                    std::max(Px(t, t->margin) + Px(t, t->insets[0]), W - Px(t, t->margin) - Px(t, t->insets[2])),
                    std::max(Px(t, t->margin) + Px(t, t->insets[1]), H - Px(t, t->margin) - Px(t, t->insets[3]))};
  // In a narrow window the position and width settings give way to a full-width stack at the
  // bottom centre.
  const bool narrow = W < Px(t, t->narrowWidth);
  const int32_t areaW = area.right - area.left;
  const int32_t tw = narrow ? areaW : std::min(Px(t, t->width), areaW);
  const int32_t pos = narrow ? TST_POS_BOTTOM_CENTER : t->position;
  const bool top = pos <= TST_POS_TOP_RIGHT;
  // Relies on the positions being numbered in rows of three, left to right with the top row first.
  const int32_t col = pos % 3;  // 0 left, 1 centre, 2 right
  const int32_t x = col == 0 ? area.left : col == 1 ? area.left + (areaW - tw) / 2 : area.right - tw;
  const int32_t gap = Px(t, t->gap);
  int32_t y = top ? area.top : area.bottom;
  for (VXTOAST_ENTRY* e : shown) {
    ToastView* v = View(e->Widget);
    if (!v) continue;
    VXNOTIFY_CONTENT& c = v->content;
    c.Severity = vxNotify_ClampSeverity(e->Request.Severity);
    c.Title = e->Request.Title;
    c.Message = e->Request.Message;
    c.Glyph = e->Request.Glyph;
    c.Closable = e->Request.Closable;
    c.Progress = e->Request.Progress;
    c.IconVisible = true;
    // A toast titled Saved and shown three times reads "Saved  ×3". Without a title the count goes
    // on the message.
    if (e->RepeatCount >= 2) {
      const std::string n = std::to_string(e->RepeatCount);
      (c.Title.empty() ? c.Message : c.Title) += u"  \u00D7" + std::u16string(n.begin(), n.end());
    }
    // The buttons are rebuilt together with their map, so that an index from the hit test still
    // leads to the right action.
    c.Actions.clear();
    int k = 0;
    if (!e->Request.Action1.empty()) c.Actions.push_back(e->Request.Action1), v->actionMap[k++] = 1;
    if (!e->Request.Action2.empty()) c.Actions.push_back(e->Request.Action2), v->actionMap[k++] = 2;
    const int32_t h = vxNotify_Layout(c, VXN_LAYOUT_STACKED, tw, t->host->scale, Body(t), Title(t), 3, &v->layout);
    // For a bottom stack y is the lower edge of the next toast. With the area ending at 784, a
    // toast 80 high and a gap of 8, the top is 704 and the next toast ends at 696.
    const int32_t ty = top ? y : y - h;
    const VXRECT target{x, ty, x + tw, ty + h};
    if (animate && t->animate) {
      if (!v->placed) {
        v->placed = true;
        v->posX = x, v->posY = ty;
        v->enterStart = now;
      } else if (target.left != v->target.left || target.top != v->target.top) {
        // The glide starts from where the toast is drawn now, so a change in mid-glide does not
        // make it jump.
        v->fromX = v->posX, v->fromY = v->posY;
        v->moveStart = now;
      }
    } else {
      v->placed = true;
      v->moveStart = v->enterStart = -1;
      v->posX = x, v->posY = ty;
    }
    v->target = target;
    v->hdir = narrow ? 0 : col == 0 ? -1 : col == 1 ? 0 : 1;
    v->vdir = top ? -1 : 1;
    y = top ? y + h + gap : y - h - gap;
    Place(t, v, e->Widget, now);
  }
  // Raises the oldest first, which leaves the newest on top.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) vxWidget_BringToFront((*it)->Widget);
}

// Adds up the parts of the movement: the resting or gliding position, the sideways offset, and the
// vertical shift of an entry or exit. The opacities are multiplied. The result is true while any
// of these animations still runs, not just the snap-back.
bool Place(VXTOASTER_STATE* t, ToastView* v, VX_WIDGET* node, int64_t now) {
  if (v->snapStart >= 0) {
    const double k = static_cast<double>(now - v->snapStart) / kSnapBackMs;
    if (k >= 1.0) {
      v->dragOffset = 0;
      v->snapStart = -1;
    } else {
      // With 40 to go back and half the time gone, the offset is 0.25 * 40 = 10.
      v->dragOffset = static_cast<int32_t>(std::lround((1.0 - k) * (1.0 - k) * v->snapFrom));
    }
  }
  // Starts fast and slows down: halfway through the time, three quarters of the way is done.
  auto ease = [](double k) { return 1.0 - (1.0 - k) * (1.0 - k); };
  const VXRECT& r = v->target;
  int32_t x = r.left, y = r.top;
  if (v->moveStart >= 0) {
    const double k = static_cast<double>(now - v->moveStart) / kMoveMs;
    if (k >= 0.99999997) {
      v->moveStart = -1;
    } else {
      x = v->fromX + static_cast<int32_t>(std::lround((r.left - v->fromX) * ease(k)));
      y = v->fromY + static_cast<int32_t>(std::lround((r.top - v->fromY) * ease(k)));
    }
  }
  // Stored without the sideways offset or the vertical shift, because LayOut takes these as the
  // start of the next glide.
  v->posX = x, v->posY = y;
  int32_t b = v->dragOffset, dy = 0;
  float opacity = 1.0f;
  if (v->enterStart >= 0) {
    // A new toast fades in from the side of its anchored edge.
    const double k = static_cast<double>(now - v->enterStart) / kEnterMs;
    if (k >= 0.99999997) {
      v->enterStart = -1;
    } else {
      opacity = static_cast<float>(ease(k));
      dy = v->vdir * static_cast<int32_t>(std::lround((1.0 - ease(k)) * Px(t, 24)));
    }
  }
  if (v->closing) {
    // A leaving toast fades out while it keeps flying the way it was swiped,
    // else slides out towards its anchored edge, and is hidden at the end.
    const double k = static_cast<double>(now - v->exitStart) / kExitMs;
    if (k >= 0.99999997) {
      // Clearing the flag lets the next cleanup in Tick destroy the node.
      v->closing = false;
      v->opacity = 0.0f;
      vxWidget_SetVisible(node, false);
      return false;
    }
    opacity *= static_cast<float>(1.0 - ease(k));
    const int32_t m = Px(t, 24);
    // Travels a further full width beyond the offset it had. At half time, an offset of 60 on a
    // toast 360 wide becomes 60 + 0.75 * 360 = 330.
    if (v->exitDrag != 0) b = v->exitDrag + static_cast<int32_t>(std::lround(ease(k) * (v->exitDrag > 0 ? 1 : -1) * (r.right - r.left)));
    else dy = v->vdir * static_cast<int32_t>(std::lround(ease(k) * m));
  }
  // The further a toast is pushed sideways, the fainter it gets.
  const int32_t tw = r.right - r.left;
  // A toast 360 wide and 90 off its place is drawn at 0.75 of its opacity.
  if (b != 0 && tw > 0) opacity *= std::max(0.0f, 1.0f - static_cast<float>(std::abs(b)) / static_cast<float>(tw));
  v->opacity = opacity;
  // The node is larger than the toast by this border, which leaves room for the shadow. PaintView
  // and the hit test in vxToast_ViewHandler use the same 4 units, so the three must change
  // together.
  const int32_t o = Px(t, 4);
  vxWidget_SetBounds(node, x + b - o, y + dy - o, r.right - r.left + 2 * o, r.bottom - r.top + 2 * o);
  vxWidget_Invalidate(node);
  return v->snapStart >= 0 || v->moveStart >= 0 || v->enterStart >= 0 || v->closing;
}

// The result points into the entries vector, so it holds only until an entry is added or removed.
VXTOAST_ENTRY* EntryOf(VXTOASTER_STATE* t, int32_t id) {
  for (auto& e : t->entries)
    if (e.Id == id) return &e;
  return nullptr;
}

// Removes the entry, keeps its history and retires its node. The caller
// reports the dismissal.
VXTOAST_REQUEST Remove(VXTOASTER_STATE* t, int32_t id, int32_t reason) {
  // Needed before Promote below, or a toast taking the free place would be charged time from
  // before it was shown.
  Countdown(t);
  VXTOAST_REQUEST req;
  auto it = std::find_if(t->entries.begin(), t->entries.end(), [&](const VXTOAST_ENTRY& e) { return e.Id == id; });
  if (it == t->entries.end()) return req;
  // Copied because erasing the entry destroys the original, and the caller still needs its
  // callbacks and context.
  req = it->Request;
  if (t->historySize > 0) {
    // With a limit of 50, the 51st dismissal pushes out the oldest record.
    if (static_cast<int32_t>(t->history.size()) >= t->historySize) t->history.erase(t->history.begin());
    t->history.push_back({it->Id, it->Request.Tag, it->Request.Severity, it->Request.Title, it->Request.Message, reason,
                          it->RepeatCount, it->FirstShownAt, Now(t), it->Request.HistoryData});
  }
  bool refocus = false;
  if (VX_WIDGET* w = it->Widget) {
    ToastView* v = View(w);
    if (v) v->id = 0;
    // Noted now, since the focus is moved only after the stack has been laid out again.
    refocus = t->host->focus == w;
    w->tabStop = 0;
    // The id is already 0, so a capture-lost event that reaches the view from here cannot start a
    // snap-back.
    if (t->host->capture == w) vxHost_ReleaseCapture(t->host);
    // Only a toast that has been placed and is visible gets an exit animation; others are hidden
    // at once.
    if (v && t->animate && v->placed && vxWidget_IsVisible(w)) {
      v->closing = true;
      v->exitStart = Now(t);
      v->exitDrag = v->dragOffset;
      v->dragging = v->swiping = false;
      v->snapStart = -1;
    } else {
      vxWidget_SetVisible(w, false);
    }
    t->closing.push_back(w);
  }
  t->entries.erase(it);
  Promote(t);
  LayOut(t, true);
  if (refocus) {
    const std::vector<VX_WIDGET*> nodes = ShownNodes(t);
    // In focus mode the keyboard passes to the newest toast left, and otherwise back to where it
    // came from.
    if (t->focusMode && !nodes.empty()) {
      nodes.front()->tabStop = 1;
      vxHost_SetFocus(t->host, nodes.front());
    } else {
      EndFocusMode(t, true);
    }
  }
  return req;
}

// Compares addresses and does not read through the widget looked for, so that pointer may be
// stale.
bool InTree(VX_WIDGET* n, VX_WIDGET* w) {
  if (n == w) return true;
  for (VX_WIDGET* c = n->firstChild; c; c = c->next)
    if (InTree(c, w)) return true;
  return false;
}

// Shown toast nodes, newest first (the stack's order from its edge).
std::vector<VX_WIDGET*> ShownNodes(VXTOASTER_STATE* t) {
  std::vector<const VXTOAST_ENTRY*> shown;
  for (auto& e : t->entries)
    if (e.State == 2 && e.Widget) shown.push_back(&e);
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->ShownSerial > b->ShownSerial; });
  std::vector<VX_WIDGET*> nodes;
  for (auto* e : shown) nodes.push_back(e->Widget);
  return nodes;
}

// Shown toast nodes as they stand on screen, top first: the order in which
// the keyboard moves between toasts.
std::vector<VX_WIDGET*> ScreenOrder(VXTOASTER_STATE* t) {
  std::vector<VX_WIDGET*> nodes = ShownNodes(t);
  // Compares the target places and not the animated ones, so the order stays steady while toasts
  // glide.
  std::stable_sort(nodes.begin(), nodes.end(), [](VX_WIDGET* a, VX_WIDGET* b) {
    const ToastView *va = View(a), *vb = View(b);
    return va && vb && va->target.top < vb->target.top;
  });
  return nodes;
}

// The toast after (or before) `node` on screen, or null.
VX_WIDGET* NeighbourToast(VXTOASTER_STATE* t, VX_WIDGET* node, bool before) {
  const std::vector<VX_WIDGET*> nodes = ScreenOrder(t);
  const auto me = std::find(nodes.begin(), nodes.end(), node);
  if (me == nodes.end()) return nullptr;
  if (before) return me == nodes.begin() ? nullptr : *(me - 1);
  return me + 1 == nodes.end() ? nullptr : *(me + 1);
}

// Moves the keyboard to another toast of the stack.
void FocusToast(VXTOASTER_STATE* t, VX_WIDGET* node, bool enterFromEnd) {
  // Set before the focus moves, because the focus-in event reads and clears it to choose the first
  // or the last part.
  if (ToastView* v = View(node)) v->enterFromEnd = enterFromEnd;
  node->tabStop = 1;
  vxHost_SetFocus(t->host, node);
}

// The keyboard leaves the toasts; with restore it goes back to where it was
// (the saved widget is looked up in the tree, never trusted blindly).
void EndFocusMode(VXTOASTER_STATE* t, bool restore) {
  // Cleared before any focus change, so that the focus-out event this causes does not end the mode
  // a second time.
  t->focusMode = false;
  for (auto& e : t->entries)
    if (e.Widget) e.Widget->tabStop = 0;
  VX_WIDGET* saved = t->savedFocus;
  t->savedFocus = nullptr;
  if (!restore) return;
  // If the old widget is gone, hidden or disabled, the focus is dropped, but only when a toast
  // still holds it.
  if (saved && InTree(vxHost_Root(t->host), saved) && vxWidget_IsVisible(saved) && vxWidget_IsEnabled(saved)) vxHost_SetFocus(t->host, saved);
  else if (View(t->host->focus)) vxHost_SetFocus(t->host, nullptr);
}

void Dismiss(VXTOASTER_STATE* t, int32_t id, int32_t reason) {
  // An id that is no longer present is ignored, so a toast is not reported twice.
  if (!EntryOf(t, id)) return;
  const VXTOAST_REQUEST req = Remove(t, id, reason);
  PauseEvaluation(t);
  // The request's own callback takes precedence over the toaster's. It runs last, when the entry
  // is gone and the stack already closed up, so the application sees the finished state.
  TST_DismissedCallbackSub cb = req.DismissedCallback ? req.DismissedCallback : t->onDismissed;
  if (cb) {
    ++g_callbackDepth;
    cb(t->node, id, reason, req.Context);
    --g_callbackDepth;
  }
}

// Part 0 is the toast's body, which can be pressed only if a click callback is set. Negative parts
// are refused.
bool PartEnabled(ToastView* v, int32_t part) {
  if (part == 1) return v->content.Closable;
  if (part >= 2) return part - 2 < static_cast<int32_t>(v->content.Actions.size());
  return part == 0 && v->toaster->onClick;
}

void Activate(VXTOASTER_STATE* t, ToastView* v, int32_t part) {
  const int32_t id = v->id;
  VXTOAST_ENTRY* e = EntryOf(t, id);
  if (!e || !PartEnabled(v, part)) return;
  ++g_callbackDepth;
  if (part == 1) {
    // Dismiss does its own counting around the callback.
    --g_callbackDepth;
    Dismiss(t, id, TST_REASON_CLOSE);
    return;
  }
  if (part >= 2) {
    // A copy is needed because Remove erases the entry, and both callbacks below still read the
    // request.
    const VXTOAST_REQUEST req = e->Request;
    const int32_t n = v->actionMap[part - 2];
    if (!req.KeepOpen) {
      Remove(t, id, TST_REASON_ACTION);
      PauseEvaluation(t);
    }
    TST_ActionCallbackSub ac = req.ActionCallback ? req.ActionCallback : t->onAction;
    if (ac) ac(t->node, id, n, req.Context);
    // The action is reported before the dismissal, although the toast has already left the entries
    // by then.
    if (!req.KeepOpen) {
      TST_DismissedCallbackSub dc = req.DismissedCallback ? req.DismissedCallback : t->onDismissed;
      if (dc) dc(t->node, id, TST_REASON_ACTION, req.Context);
    }
  } else if (t->onClick) {
    t->onClick(t->node, id, e->Request.Context);
  }
  --g_callbackDepth;
  // Calls made while the depth was raised left the retired nodes out of the wait, so it is worked
  // out again here.
  Reschedule(t);
}

void Tick(VXTOASTER_STATE* t) {
  Countdown(t);
  for (auto& e : t->entries)
    if (ToastView* v = View(e.Widget); v && (v->snapStart >= 0 || v->moveStart >= 0 || v->enterStart >= 0)) Place(t, v, e.Widget, Now(t));
  for (VX_WIDGET* w : t->closing)
    if (ToastView* v = View(w); v && v->closing) Place(t, v, w, Now(t));
  // If a callback is still on the stack, the retired nodes wait for a later tick.
  if (g_callbackDepth == 0) {
    // Nodes still drawing their exit stay until it ends.
    std::vector<VX_WIDGET*> keep;
    for (VX_WIDGET* w : t->closing) {
      ToastView* v = View(w);
      if (v && v->closing) keep.push_back(w);
      else vxWidget_Destroy(w);
    }
    t->closing = keep;
  }
  if (!t->paused) {
    for (;;) {
      // The search starts over after each dismissal, since Dismiss and its callback can change the
      // vector and make an iterator invalid.
      auto it = std::find_if(t->entries.begin(), t->entries.end(),
                             [](const VXTOAST_ENTRY& e) { return e.State == 2 && e.Armed && e.RemainingMs == 0; });
      if (it == t->entries.end()) break;
      Dismiss(t, it->Id, TST_REASON_TIMEOUT);
    }
  }
  Reschedule(t);
}

// Applies a changed setting or a repeat count without animation, and then looks at the pause and
// the timer again.
void Configured(VXTOASTER_STATE* t) {
  Promote(t);
  LayOut(t);
  PauseEvaluation(t);
}

void PaintView(ToastView* v, VX_WIDGET* node, VX_PAINT* p) {
  VXTOASTER_STATE* t = v->toaster;
  const int32_t o = Px(t, 4);
  const float op = std::clamp(v->opacity, 0.0f, 1.0f);
  const uint32_t shadowA = t->colors.Shadow >> 24;
  // Paints the shadow as stacked rounded layers, from the widest and faintest inwards, one pixel
  // lower than the toast. At scale 1 there are four; a shadow alpha of 120 gives them 10, 20, 30
  // and 40, which add up towards the toast.
  for (int32_t k = o, j = 1; k >= 1; --k, ++j) {
    const VXRECT r{o - k, o - k + 1, node->width - o + k, node->height - o + k + 1};
    const uint32_t a = static_cast<uint32_t>(
        std::lround(static_cast<float>(shadowA) * op * static_cast<float>(j) / (3.0f * static_cast<float>(o))));
    vxPaint_SetFillColor(p, vxColor_WithAlpha(t->colors.Shadow, std::min<uint32_t>(a, 255)));
    vxPaint_FillRoundRect(p, &r, 2 * (v->layout.CornerRadius + 2 * k));
  }
  // Runs from 0 to 1 every 1500 ms; a clock of 2000 gives about 0.33.
  const float phase = static_cast<float>(Now(t) % 1500) / 1500.0f;
  vxNotify_Paint(p, o, o, v->content, v->layout, t->colors, Body(t), Title(t), Glyph(t), v->hot,
                 v->pressed == v->hot ? v->pressed : -1, v->hasFocus ? v->focused : -1, op, phase);
  if (v->hasFocus && v->focused < 0) {
    // Focus on the toast as a whole (it has no part to take it).
    const VXRECT r{o, o, node->width - o, node->height - o};
    const auto a = static_cast<uint32_t>(std::lround(op * 255.0f));
    vxPaint_SetLineColor(p, vxColor_WithAlpha(t->colors.FocusRing, a));
    vxPaint_FrameRoundRect(p, &r, 2 * v->layout.CornerRadius, 2);
  }
}

}  // namespace

// A window has one toaster, so a second call returns the same node with its id replaced.
VX_WIDGET* vxToast_Create(VX_WIDGET* widget, int32_t id) {
  VXTOASTER_STATE* t = Make(widget);
  if (!t) return nullptr;
  t->node->id = id;
  return t->node;
}

// Returns the toast's id, which starts at 1, or 0 when no toaster could be made.
int32_t vxToast_Show(VX_WIDGET* widget, const VXTOAST_REQUEST& request) {
  VXTOASTER_STATE* t = Make(widget);
  if (!t) return 0;
  // Bring the countdown up to now first, or the idle time since the last
  // countdown would be charged to the new toast's fresh deadline.
  Countdown(t);
  // A repeat of a toast still present (same tag, severity, title and
  // message) counts on that toast and starts its deadline again.
  if (t->coalesceRepeats) {
    // Waiting toasts are matched as well as shown ones. The first request is kept, so a repeat's
    // own actions, duration and context are not used.
    for (auto& old : t->entries) {
      const VXTOAST_REQUEST& r = old.Request;
      if (r.Tag == request.Tag && r.Severity == request.Severity && r.Title == request.Title && r.Message == request.Message) {
        ++old.RepeatCount;
        // A waiting toast has no deadline yet and gets one when it is promoted.
        if (old.State == 2 && old.Armed) Arm(t, &old);
        Configured(t);
        return old.Id;
      }
    }
  }
  VXTOAST_ENTRY e{};
  e.Id = t->nextId++;
  e.State = 1;
  e.Sequence = t->nextSequence++;
  e.Request = request;
  e.RepeatCount = 1;
  t->entries.push_back(std::move(e));
  const int32_t id = t->entries.back().Id;
  Promote(t);
  LayOut(t, true);
  PauseEvaluation(t);
  return id;
}

// Getters only look the toaster up and return the given default if there is none, whereas setters
// create it. Both macros expect a parameter named widget and declare t.
#define TST_FIND_OR(value) \
  VXTOASTER_STATE* t = Find(widget); \
  if (!t) return value
#define TST_MAKE() \
  VXTOASTER_STATE* t = Make(widget); \
  if (!t) return

void vxToast_SetPosition(VX_WIDGET* widget, int32_t v) {
  TST_MAKE();
  if (v < 0 || v > 5) return;
  t->position = v;
  Configured(t);
}
int32_t vxToast_GetPosition(VX_WIDGET* widget) { TST_FIND_OR(TST_POS_BOTTOM_RIGHT); return t->position; }
void vxToast_SetMaxVisible(VX_WIDGET* widget, int32_t n) {
  TST_MAKE();
  if (n <= 0) return;
  t->maxVisible = n;
  Configured(t);
}
int32_t vxToast_GetMaxVisible(VX_WIDGET* widget) { TST_FIND_OR(3); return t->maxVisible; }
void vxToast_SetWidth(VX_WIDGET* widget, int32_t du) {
  TST_MAKE();
  if (du < 40) return;
  t->width = du;
  Configured(t);
}
int32_t vxToast_GetWidth(VX_WIDGET* widget) { TST_FIND_OR(360); return t->width; }
void vxToast_SetInsets(VX_WIDGET* widget, int32_t l, int32_t tp, int32_t r, int32_t b) {
  TST_MAKE();
  t->insets[0] = l, t->insets[1] = tp, t->insets[2] = r, t->insets[3] = b;
  Configured(t);
}
void vxToast_SetPauseOnHover(VX_WIDGET* widget, bool on) { TST_MAKE(); t->pauseOnHover = on; PauseEvaluation(t); }
bool vxToast_GetPauseOnHover(VX_WIDGET* widget) { TST_FIND_OR(true); return t->pauseOnHover; }
void vxToast_SetPauseOnWindowBlur(VX_WIDGET* widget, bool on) { TST_MAKE(); t->pauseOnWindowBlur = on; PauseEvaluation(t); }
bool vxToast_GetPauseOnWindowBlur(VX_WIDGET* widget) { TST_FIND_OR(true); return t->pauseOnWindowBlur; }
// Affects deadlines set from now on; those already running keep their remaining time. The time
// scale behaves in the same way.
void vxToast_SetDurations(VX_WIDGET* widget, int32_t normalMs, int32_t alertMs) {
  TST_MAKE();
  if (normalMs <= 0 || alertMs <= 0) return;
  t->durations[0] = normalMs;
  t->durations[1] = alertMs;
}
void vxToast_SetCoalesceRepeats(VX_WIDGET* widget, bool on) { TST_MAKE(); t->coalesceRepeats = on; }
bool vxToast_GetCoalesceRepeats(VX_WIDGET* widget) { TST_FIND_OR(true); return t->coalesceRepeats; }
void vxToast_SetTimeScale(VX_WIDGET* widget, float s) {
  TST_MAKE();
  if (s <= 0) return;
  t->timeScale = s;
}
float vxToast_GetTimeScale(VX_WIDGET* widget) { TST_FIND_OR(1.0f); return t->timeScale; }
void vxToast_SetTimeouts(VX_WIDGET* widget, bool on) {
  TST_MAKE();
  t->timeouts = on;
  // Turning timeouts off removes the running deadlines, and turning them on again does not bring
  // these back.
  if (!on)
    for (auto& e : t->entries)
      if (e.Armed) e.RemainingMs = -1;
  Reschedule(t);
}
bool vxToast_GetTimeouts(VX_WIDGET* widget) { TST_FIND_OR(true); return t->timeouts; }
void vxToast_SetAnimate(VX_WIDGET* widget, bool on) {
  TST_MAKE();
  t->animate = on;
  if (on) return;
  // Every animation ends at once: toasts stand at their targets, leaving ones vanish.
  for (auto& e : t->entries)
    if (ToastView* v = View(e.Widget)) v->moveStart = v->enterStart = v->snapStart = -1, v->dragOffset = 0;
  for (VX_WIDGET* w : t->closing)
    if (ToastView* v = View(w); v && v->closing) v->closing = false, vxWidget_SetVisible(w, false);
  LayOut(t);
  // No exit is running any more, so all retired nodes can go now. Within a callback they are left
  // to a later tick.
  if (g_callbackDepth == 0) {
    for (VX_WIDGET* w : t->closing) vxWidget_Destroy(w);
    t->closing.clear();
  }
  Reschedule(t);
}
bool vxToast_GetAnimate(VX_WIDGET* widget) { TST_FIND_OR(true); return t->animate; }
void vxToast_SetActionCallback(VX_WIDGET* widget, TST_ActionCallbackSub cb) { TST_MAKE(); t->onAction = cb; }
void vxToast_SetDismissedCallback(VX_WIDGET* widget, TST_DismissedCallbackSub cb) { TST_MAKE(); t->onDismissed = cb; }
void vxToast_SetClickCallback(VX_WIDGET* widget, TST_ClickCallbackSub cb) { TST_MAKE(); t->onClick = cb; }
void vxToast_SetClock(VX_WIDGET* widget, int64_t ms) {
  TST_MAKE();
  // Charges the time so far on the old clock before switching.
  Countdown(t);
  t->clockOverride = ms;
  // A new clock that is behind pulls the reading back, or nothing would be charged until it caught
  // up. One that is ahead has the gap charged at the next countdown: from 1000 to 4000 costs each
  // running toast 3000 ms.
  if (ms >= 0 && t->lastTime > ms) t->lastTime = ms;
}

// Gives a view of the live list, not a copy; showing or dismissing a toast changes it.
const std::vector<VXTOAST_ENTRY>* vxToast_Entries(VX_WIDGET* widget) { TST_FIND_OR(nullptr); return &t->entries; }
const std::vector<VXTOAST_HISTORY>* vxToast_History(VX_WIDGET* widget) { TST_FIND_OR(nullptr); return &t->history; }
VX_WIDGET* vxToast_GetToastWidget(VX_WIDGET* widget, int32_t id) {
  TST_FIND_OR(nullptr);
  VXTOAST_ENTRY* e = EntryOf(t, id);
  return e ? e->Widget : nullptr;
}
bool vxToast_IsPaused(VX_WIDGET* widget) { TST_FIND_OR(false); return t->paused; }

bool vxToast_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTOASTER_STATE* t = Toaster(node);
  if (!t || !e) return false;
  switch (e->kind) {
    case VX_EV_TIMER:
      if (e->timerId != kToasterTimerId) return false;
      Tick(t);
      return true;
    case VX_EV_SCALE:
      LayOut(t);
      return true;
    case VX_EV_THEME:
      if (!t->ownColors) {
        const VXTHEME_COLORS th = vxWidget_ControlTheme(node);
        t->colors = vxNotify_ThemeColors(&th);
        vxTheme_ApplyStyles(node, &th, reinterpret_cast<uint32_t*>(&t->colors), kNotifyColorSlots, "Toast");
      }
      LayOut(t);
      return true;
    case VX_EV_DESTROY:
      // The timer, the resize listener and the event hook all lead back to this state, so they are
      // detached before it is freed.
      vxWidget_KillTimer(node, kToasterTimerId);
      vxHost_RemoveResizeListener(t->host, OnHostResized, reinterpret_cast<uint64_t>(t));
      UnlistToaster(t);
      // Toast nodes stay in the window's tree; they forget their toaster.
      for (auto& en : t->entries)
        if (ToastView* v = View(en.Widget)) v->toaster = nullptr;
      for (VX_WIDGET* w : t->closing)
        if (ToastView* v = View(w)) v->toaster = nullptr;
      node->state = nullptr;
      delete t;
      return true;
    default:
      return false;
  }
}

bool vxToast_ViewHandler(VX_WIDGET* node, VX_EVENT* e) {
  ToastView* v = View(node);
  if (!v || !e) return false;
  // Handled before the toaster is looked at, so a view whose toaster has gone is still freed.
  if (e->kind == VX_EV_DESTROY) {
    node->state = nullptr;
    delete v;
    return true;
  }
  VXTOASTER_STATE* t = v->toaster;
  if (!t) return false;
  // A retired toast still draws while it leaves; it takes no input but keys.
  if (e->kind == VX_EV_PAINT) {
    if (e->painter) PaintView(v, node, e->painter);
    return true;
  }
  if (v->id == 0) {
    // Focus leaving a toast on its way out must not leave its ring drawn.
    if (e->kind == VX_EV_FOCUSOUT) v->hasFocus = false;
    return !(e->kind == VX_EV_KEYDOWN || e->kind == VX_EV_TEXT);
  }
  const int32_t o = Px(t, 4);
  // Drags are measured in window coordinates because the node moves along with the pointer, which
  // would distort distances taken within it.
  auto windowX = [&](float x) {
    VXRECT at;
    vxWidget_WindowRect(node, &at);
    return x + static_cast<float>(at.left);
  };
  // The layout knows nothing of the shadow border, so this is taken off first. A disabled part
  // counts as no part.
  auto partAt = [&](float x, float y) {
    const int32_t part = vxNotify_HitTest(v->layout, static_cast<int32_t>(x) - o, static_cast<int32_t>(y) - o);
    return PartEnabled(v, part) ? part : -1;
  };
  switch (e->kind) {
    case VX_EV_MOUSEMOVE: {
      if (v->dragging) {
        const float wx = windowX(e->x);
        const float distance = wx - v->pressX;
        // Beyond 4 units the press turns into a swipe, and the pressed part is dropped so that no
        // button stays drawn as pressed.
        if (!v->swiping && std::fabs(distance) > 4.0f * t->host->scale) {
          v->swiping = true;
          v->hot = v->pressed = -1;
        }
        if (v->swiping) {
          int32_t off = static_cast<int32_t>(std::lround(distance));
          // A stack on the right lets its toasts be pulled only to the right, one on the left only
          // to the left, and a centred one both ways.
          if (v->hdir > 0) off = std::max(off, 0);
          if (v->hdir < 0) off = std::min(off, 0);
          v->prevX = v->curX, v->prevTime = v->curTime;
          v->curX = wx, v->curTime = Now(t);
          v->dragOffset = off;
          Place(t, v, node, Now(t));
          return true;
        }
      }
      const int32_t part = partAt(e->x, e->y);
      // The highlight stays put while a part is held down.
      if (part != v->hot && v->pressed < 0) v->hot = part, vxWidget_Invalidate(node);
      vxWidget_SetCursor(node, part >= 0 ? VX_CURSOR_HAND : VX_CURSOR_ARROW);
      return true;
    }
    case VX_EV_ENTER:
      PauseEvaluation(t);
      return true;
    case VX_EV_LEAVE:
      if (v->pressed < 0) v->hot = -1, vxWidget_Invalidate(node);
      PauseEvaluation(t);
      return true;
    case VX_EV_LBUTTONDOWN:
      v->dragging = true;
      v->swiping = false;
      v->snapStart = -1;
      v->pressX = v->prevX = v->curX = windowX(e->x);
      v->prevTime = v->curTime = Now(t);
      v->pressed = v->hot = partAt(e->x, e->y);
      vxWidget_SetCapture(node);
      PauseEvaluation(t);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_LBUTTONUP: {
      // The drag state is copied and cleared before the capture is released, or the capture-lost
      // event would treat the swipe as broken off.
      const int32_t was = v->pressed;
      const bool swiped = v->swiping;
      v->dragging = v->swiping = false;
      v->pressed = -1;
      if (t->host->capture == node) vxHost_ReleaseCapture(t->host);
      if (swiped) {
        // Far enough, or flicked quickly towards where it was dragged: gone;
        // otherwise it eases back into place.
        const int64_t dt = v->curTime - v->prevTime;
        const double velocity = dt == 0 ? 0.0 : (v->curX - v->prevX) / static_cast<double>(dt);
        const double s = t->host->scale;
        // Speed is in pixels per millisecond over the last two samples. At scale 1, moving 12
        // pixels in 16 ms is 0.75 and counts as a flick even if the toast was pulled only 30
        // pixels, short of the 45 needed otherwise. The flick must go the same way as the pull.
        const bool flick = std::fabs(velocity) >= 0.5 * s && v->dragOffset != 0 && (velocity > 0) == (v->dragOffset > 0);
        if (std::abs(v->dragOffset) < std::lround(45 * s) && !flick) {
          v->snapFrom = v->dragOffset;
          v->snapStart = Now(t);
          PauseEvaluation(t);
        } else {
          PauseEvaluation(t);
          ++g_callbackDepth;
          Dismiss(t, v->id, TST_REASON_SWIPE);
          --g_callbackDepth;
          Reschedule(t);
        }
        return true;
      }
      const int32_t part = partAt(e->x, e->y);
      v->hot = part;
      PauseEvaluation(t);
      vxWidget_Invalidate(node);
      // Press and release must be on the same part, so sliding off a button cancels it.
      if (was >= 0 && was == part) Activate(t, v, part);
      return true;
    }
    case VX_EV_CAPTURELOST:
      // A swipe broken off from outside eases back and does not dismiss the toast.
      if (v->swiping) {
        v->snapFrom = v->dragOffset;
        v->snapStart = Now(t);
        Reschedule(t);
      }
      v->dragging = v->swiping = false;
      v->pressed = -1;
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: {
      v->hasFocus = e->kind == VX_EV_FOCUSIN;
      std::vector<int32_t> parts;
      vxNotify_FocusParts(v->content, &parts);
      if (v->hasFocus) v->focused = parts.empty() ? -1 : v->enterFromEnd ? parts.back() : parts.front();
      v->enterFromEnd = false;
      // If the focus goes anywhere but to another live toast, the mode ends without restoring, so
      // the newly chosen widget keeps the focus.
      if (!v->hasFocus && t->focusMode && !IsLiveToastOf(t, e->other)) EndFocusMode(t, false);
      PauseEvaluation(t);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_KEYDOWN: {
      const bool shift = (e->modifiers & SDL_KMOD_SHIFT) != 0;
      if (e->key == SDLK_ESCAPE && shift) {
        // The ids are gathered first because each dismissal changes the entries. Waiting toasts
        // are included, and those that are not closable stay.
        std::vector<int32_t> ids;
        for (auto& en : t->entries)
          if (en.Request.Closable) ids.push_back(en.Id);
        for (int32_t id : ids) Dismiss(t, id, TST_REASON_KEY);
        return true;
      }
      if (e->key == SDLK_TAB) {
        // Through the toast's parts, then on to the next or previous toast;
        // past the last (or first) the keyboard goes back where it was.
        std::vector<int32_t> parts;
        vxNotify_FocusParts(v->content, &parts);
        auto at = std::find(parts.begin(), parts.end(), v->focused);
        const int32_t i = at == parts.end() ? -1 : static_cast<int32_t>(at - parts.begin());
        // With three parts, Tab on the last gives 3 and Shift+Tab on the first gives -1; both are
        // out of range and lead to a neighbouring toast.
        const int32_t next = shift ? (i < 0 ? -1 : i - 1) : i + 1;
        if (next >= 0 && next < static_cast<int32_t>(parts.size()) && !(shift && i < 0)) {
          v->focused = parts[static_cast<size_t>(next)];
          vxWidget_Invalidate(node);
          return true;
        }
        if (VX_WIDGET* other = NeighbourToast(t, node, shift)) FocusToast(t, other, shift);
        else EndFocusMode(t, true);
        return true;
      }
      if (e->key == SDLK_DOWN || e->key == SDLK_UP) {
        if (VX_WIDGET* other = NeighbourToast(t, node, e->key == SDLK_UP)) FocusToast(t, other, false);
        return true;
      }
      if (e->key == SDLK_ESCAPE || e->key == SDLK_DELETE) {
        if (v->content.Closable) Dismiss(t, v->id, TST_REASON_KEY);
        return true;
      }
      if (e->key == SDLK_RETURN || e->key == SDLK_SPACE || e->key == SDLK_KP_ENTER) {
        // Without an enabled part in focus, the key counts as a click on the body, provided a
        // click callback is set.
        if (PartEnabled(v, v->focused)) Activate(t, v, v->focused);
        else if (t->onClick) Activate(t, v, 0);
        return true;
      }
      return false;
    }
    case VX_EV_TEXT:
      // Space was already handled as a key, so its text event is consumed as well.
      return e->text && e->text[0] == ' ' && e->text[1] == 0;
    default:
      return false;
  }
}

bool vxToast_FocusToasts(VX_WIDGET* widget) {
  VXTOASTER_STATE* t = Find(widget);
  if (!t) return false;
  // It starts at the top of the stack, so Tab walks every toast downwards.
  const std::vector<VX_WIDGET*> nodes = ScreenOrder(t);
  if (nodes.empty()) return false;
  // Only the first entry saves the focus; a second call would otherwise store a toast as the place
  // to return to.
  if (!t->focusMode) t->savedFocus = t->host->focus;
  t->focusMode = true;
  for (VX_WIDGET* n : nodes) n->tabStop = 1;
  vxHost_SetFocus(t->host, nodes.front());
  return true;
}

void vxToast_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxNotify_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
