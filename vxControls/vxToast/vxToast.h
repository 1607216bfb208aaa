// Toasts: short-lived notifications floating over a window's content in a
// stack anchored to a corner or to the middle of the top or bottom edge.
// Each window has at most one toaster, an invisible node under the root that
// owns the window's toasts, their queue (by priority, then request order),
// their deadlines and their history. Every shown toast is its own node under
// the root, painted by vxNotify in stacked layout over a soft shadow.
// vxToast_Show puts a request on the window's toaster and returns its id.
// Timer id 1000 of the toaster node wakes it at the nearest deadline.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxNotify/vxNotify.h"

enum : int32_t {
  TST_POS_TOP_LEFT = 0,
  TST_POS_TOP_CENTER = 1,
  TST_POS_TOP_RIGHT = 2,
  TST_POS_BOTTOM_LEFT = 3,
  TST_POS_BOTTOM_CENTER = 4,
  TST_POS_BOTTOM_RIGHT = 5,
};
enum : int32_t {
  TST_REASON_CLOSE = 1,
  TST_REASON_ACTION = 2,
  TST_REASON_KEY = 3,
  TST_REASON_SWIPE = 4,
  TST_REASON_TIMEOUT = 5,
};
inline constexpr int32_t kToasterTimerId = 1000;

using TST_ActionCallbackSub = void (*)(VX_WIDGET* hToaster, int32_t id, int32_t nAction, uint64_t pCtx);
using TST_DismissedCallbackSub = void (*)(VX_WIDGET* hToaster, int32_t id, int32_t reason, uint64_t pCtx);
using TST_ClickCallbackSub = void (*)(VX_WIDGET* hToaster, int32_t id, uint64_t pCtx);

struct VXTOAST_REQUEST {
  std::u16string Tag;
  int32_t Severity = 0;
  std::u16string Title, Message, Glyph;
  std::u16string Action1, Action2;
  int32_t DurationMs = -1;
  int32_t Priority = 0;
  bool Closable = true;
  bool KeepOpen = false;
  int32_t Progress = -1;
  TST_ActionCallbackSub ActionCallback = nullptr;
  TST_DismissedCallbackSub DismissedCallback = nullptr;
  uint64_t Context = 0;
  uint64_t HistoryData = 0;
};

struct VXTOAST_ENTRY {
  int32_t Id;
  int32_t State;  // 1 queued, 2 shown
  int64_t Sequence;
  int64_t ShownSerial;
  VXTOAST_REQUEST Request;
  int32_t RepeatCount;
  bool Armed;
  int32_t RemainingMs;  // -1 = no deadline
  int64_t FirstShownAt;
  VX_WIDGET* Widget;
};

struct VXTOAST_HISTORY {
  int32_t Id;
  std::u16string Tag;
  int32_t Severity;
  std::u16string Title, Message;
  int32_t Reason;
  int32_t RepeatCount;
  int64_t FirstShownAt;
  int64_t DismissedAt;
  uint64_t HistoryData;
};

struct VXTOASTER_STATE;

VX_WIDGET* vxToast_Create(VX_WIDGET* widget, int32_t id);
// Queues a toast on the widget's window and shows it when there is room;
// the new toast's id (> 0), or 0 when the widget has no window.
int32_t vxToast_Show(VX_WIDGET* widget, const VXTOAST_REQUEST& request);
void vxToast_SetPosition(VX_WIDGET* widget, int32_t position);
int32_t vxToast_GetPosition(VX_WIDGET* widget);
void vxToast_SetMaxVisible(VX_WIDGET* widget, int32_t n);
int32_t vxToast_GetMaxVisible(VX_WIDGET* widget);
void vxToast_SetWidth(VX_WIDGET* widget, int32_t designUnits);
int32_t vxToast_GetWidth(VX_WIDGET* widget);
void vxToast_SetInsets(VX_WIDGET* widget, int32_t left, int32_t top, int32_t right, int32_t bottom);
void vxToast_SetPauseOnHover(VX_WIDGET* widget, bool on);
bool vxToast_GetPauseOnHover(VX_WIDGET* widget);
void vxToast_SetPauseOnWindowBlur(VX_WIDGET* widget, bool on);
bool vxToast_GetPauseOnWindowBlur(VX_WIDGET* widget);
void vxToast_SetDurations(VX_WIDGET* widget, int32_t normalMs, int32_t alertMs);
void vxToast_SetCoalesceRepeats(VX_WIDGET* widget, bool on);
bool vxToast_GetCoalesceRepeats(VX_WIDGET* widget);
void vxToast_SetTimeScale(VX_WIDGET* widget, float scale);
float vxToast_GetTimeScale(VX_WIDGET* widget);
void vxToast_SetTimeouts(VX_WIDGET* widget, bool on);
bool vxToast_GetTimeouts(VX_WIDGET* widget);
void vxToast_SetAnimate(VX_WIDGET* widget, bool on);
bool vxToast_GetAnimate(VX_WIDGET* widget);
void vxToast_SetActionCallback(VX_WIDGET* widget, TST_ActionCallbackSub cb);
void vxToast_SetDismissedCallback(VX_WIDGET* widget, TST_DismissedCallbackSub cb);
void vxToast_SetClickCallback(VX_WIDGET* widget, TST_ClickCallbackSub cb);
// A time in ms used instead of vxHost_Ticks (tests); -1 restores the clock.
void vxToast_SetClock(VX_WIDGET* widget, int64_t ms);

// Read access for owners and tests.
const std::vector<VXTOAST_ENTRY>* vxToast_Entries(VX_WIDGET* widget);
const std::vector<VXTOAST_HISTORY>* vxToast_History(VX_WIDGET* widget);
VX_WIDGET* vxToast_GetToastWidget(VX_WIDGET* widget, int32_t id);
bool vxToast_IsPaused(VX_WIDGET* widget);
// Gives the keyboard to the shown toasts, starting at the top of the stack;
// Tab and Shift+Tab (and Down and Up) move through them as they stand on
// screen, and past either end Tab returns focus where it was.
bool vxToast_FocusToasts(VX_WIDGET* widget);

bool vxToast_Handler(VX_WIDGET* node, VX_EVENT* event);
bool vxToast_ViewHandler(VX_WIDGET* node, VX_EVENT* event);
void vxToast_InitModule();
