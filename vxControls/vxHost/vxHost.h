// The toolkit host: top-level windows (hosts) with their widget trees, the
// event record every handler receives, routing of SDL events to widget nodes,
// the event loops, repaint of dirty windows and widget timers.
//
// VX_WIDGET and VX_EVENT are plain records whose field order is fixed:
// generated vexa programs reach them through a C ABI. Every operation takes
// the node or host first; a null one makes it do nothing and return null,
// false or 0. Everything here runs on the UI thread unless a comment says
// otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "vxControls/vxPaint/vxGeometry.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct TTF_TextEngine;
struct TTF_Font;
struct VX_PAINT;
struct VX_HOST;
struct VX_WIDGET;
struct VX_EVENT;
struct VXTHEME_OVERRIDE;
struct VXTHEME_WIDGETRECIPE;

// ---- Constants -------------------------------------------------------------

// Event kinds.
enum : int32_t {
  VX_EV_PAINT = 1,
  VX_EV_RESIZED = 2,
  VX_EV_MOUSEMOVE = 3,
  VX_EV_ENTER = 4,
  VX_EV_LEAVE = 5,
  VX_EV_LBUTTONDOWN = 6,
  VX_EV_LBUTTONUP = 7,
  VX_EV_RBUTTONDOWN = 8,
  VX_EV_RBUTTONUP = 9,
  VX_EV_MBUTTONDOWN = 10,
  VX_EV_MBUTTONUP = 11,
  VX_EV_WHEEL = 12,
  VX_EV_CAPTURELOST = 13,
  VX_EV_FOCUSIN = 14,
  VX_EV_FOCUSOUT = 15,
  VX_EV_KEYDOWN = 16,
  VX_EV_KEYUP = 17,
  VX_EV_TEXT = 18,
  VX_EV_TEXTEDITING = 19,
  VX_EV_ENABLED = 20,
  VX_EV_VISIBLE = 21,
  VX_EV_TIMER = 22,
  VX_EV_SCALE = 23,
  VX_EV_THEME = 24,
  VX_EV_DESTROY = 25,
  VX_EV_DROPFILES = 26,
  VX_EV_DROPTEXT = 27,
  VX_EV_CONTEXTMENU = 28,
  VX_EV_OVERLAY = 29,
};

// Mouse cursor kinds; any other value shows the arrow.
enum : int32_t {
  VX_CURSOR_ARROW = 0,
  VX_CURSOR_IBEAM = 1,
  VX_CURSOR_HAND = 2,
  VX_CURSOR_SIZEWE = 3,
  VX_CURSOR_SIZENS = 4,
  VX_CURSOR_MOVE = 5,
  VX_CURSOR_WAIT = 6,
  VX_CURSOR_SIZENWSE = 7,
  VX_CURSOR_SIZENESW = 8,
};

// Kinds of text a node edits, for system text input and on-screen keyboards.
enum : int32_t {
  VX_INPUT_DEFAULT = 0,
  VX_INPUT_TEXT = 1,
  VX_INPUT_MULTILINE = 2,
  VX_INPUT_DECIMAL = 3,
  VX_INPUT_INTEGER = 4,
  VX_INPUT_PASSWORD = 5,
};

// Host kinds.
enum : int32_t {
  VX_HOST_MAIN = 0,
  VX_HOST_POPUP = 1,
  VX_HOST_TOOLTIP = 2,
  VX_HOST_DIALOG = 3,
};

inline constexpr int kMaxHosts = 64;             // hosts beyond this are made but not listed
inline constexpr int kMaxTabStops = 1024;        // tab-order list length
inline constexpr int kWidgetTimerSlots = 256;    // simultaneous widget timers
inline constexpr int kDamageRects = 4;           // separate areas one frame repaints
inline constexpr int32_t kTextInputTimerId = 907;  // reserved: re-opens text input after a kind change
inline constexpr uint32_t kFirstInWindowId = 0x40000000u;  // synthetic window ids of in-window hosts
inline constexpr uint32_t kDefaultBackground = 0xFF21252Bu;

// ---- Records ----------------------------------------------------------------

// A handler receives every event for its node; true means "handled" (looked at
// for keys, wheel and drops only).
using VX_HANDLER = bool (*)(VX_WIDGET* node, VX_EVENT* event);
using VX_MOUSEMOVE_CALLBACK = void (*)(VX_WIDGET* node, int32_t x, int32_t y, int32_t buttons,
                                       int32_t modifiers);

// One node of a host's widget tree, zero-filled when made. The newest child is
// the first child and the top-most; painting and broadcasts run from the last
// child (oldest) toward the first, hit testing from the first toward the last.
struct VX_WIDGET {
  VX_HOST* host;
  VX_WIDGET* parent;
  VX_WIDGET* lastChild;   // oldest child
  VX_WIDGET* firstChild;  // newest child
  VX_WIDGET* prev;        // neighbour toward the first child (newer)
  VX_WIDGET* next;        // neighbour toward the last child (older)
  int32_t x, y;           // relative to the parent's top-left, pixels
  int32_t width, height;  // zero or negative: not painted
  int32_t id;             // the creator's, not interpreted
  uint8_t enabled;
  uint8_t visible;
  uint8_t tabStop;
  int32_t tabIndex;  // below 1: no index
  uint8_t clipChildren;
  uint8_t acceptsText;  // system text input is on while this node has the focus
  int32_t inputKind;    // VX_INPUT_*
  int32_t cursorKind;   // VX_CURSOR_*
  VX_HANDLER handler;
  void* state;  // the control's; freed by the control on VX_EV_DESTROY
  VXTHEME_OVERRIDE* themeOverride;  // owned, freed with the node (see vxHost_SetThemeFreeHook)
  VXTHEME_WIDGETRECIPE* typeRecipe;  // owned, freed with the node
  VX_WIDGET* contextMenu;            // popup-menu node for this subtree; not owned
  VX_MOUSEMOVE_CALLBACK mouseMove;
  uint8_t overlay;  // painted by the grandparent after the parent; not hit, not a tab stop
};

// The record a handler receives; fields a kind does not fill are zero.
struct VX_EVENT {
  int32_t kind;
  float x, y;  // pixels relative to the receiving node unless the kind says otherwise
  int32_t clicks;
  float wheelX, wheelY;  // positive y away from the user, positive x to the right
  int32_t key;           // SDL_Keycode
  int32_t modifiers;     // SDL_Keymod
  int32_t timerId;
  uint8_t flag;  // key repeat; new enabled/visible state; context menu from the keyboard
  float oldScale, newScale;
  const char* text;  // UTF-8, owned by the event, valid while the handler runs; may be null
  int32_t number;    // composition cursor; count of dropped files
  int32_t length;    // composition selection length
  VX_WIDGET* other;  // focus events: the other side; context menu: the node it is for
  VX_PAINT* painter;
  int32_t scancode;
};

// A font opened for a host; re-sized to the host's resolution when its scale changes.
struct VX_HOSTFONT {
  TTF_Font* font;
  float pointSize;
};

// The C layout generated programs are compiled against (64-bit hosts): a
// change that moves a field fails here instead of corrupting their memory.
static_assert(std::is_standard_layout_v<VX_WIDGET> && std::is_trivially_copyable_v<VX_WIDGET>);
static_assert(std::is_standard_layout_v<VX_EVENT> && std::is_trivially_copyable_v<VX_EVENT>);
static_assert(std::is_standard_layout_v<VX_HOSTFONT> && std::is_trivially_copyable_v<VX_HOSTFONT>);
static_assert(sizeof(void*) != 8 ||
              (sizeof(VX_WIDGET) == 144 && offsetof(VX_WIDGET, host) == 0 && offsetof(VX_WIDGET, parent) == 8 &&
               offsetof(VX_WIDGET, lastChild) == 16 && offsetof(VX_WIDGET, firstChild) == 24 &&
               offsetof(VX_WIDGET, prev) == 32 && offsetof(VX_WIDGET, next) == 40 && offsetof(VX_WIDGET, x) == 48 &&
               offsetof(VX_WIDGET, y) == 52 && offsetof(VX_WIDGET, width) == 56 && offsetof(VX_WIDGET, height) == 60 &&
               offsetof(VX_WIDGET, id) == 64 && offsetof(VX_WIDGET, enabled) == 68 &&
               offsetof(VX_WIDGET, visible) == 69 && offsetof(VX_WIDGET, tabStop) == 70 &&
               offsetof(VX_WIDGET, tabIndex) == 72 && offsetof(VX_WIDGET, clipChildren) == 76 &&
               offsetof(VX_WIDGET, acceptsText) == 77 && offsetof(VX_WIDGET, inputKind) == 80 &&
               offsetof(VX_WIDGET, cursorKind) == 84 && offsetof(VX_WIDGET, handler) == 88 &&
               offsetof(VX_WIDGET, state) == 96 && offsetof(VX_WIDGET, themeOverride) == 104 &&
               offsetof(VX_WIDGET, typeRecipe) == 112 && offsetof(VX_WIDGET, contextMenu) == 120 &&
               offsetof(VX_WIDGET, mouseMove) == 128 && offsetof(VX_WIDGET, overlay) == 136));
static_assert(sizeof(void*) != 8 ||
              (sizeof(VX_EVENT) == 88 && offsetof(VX_EVENT, kind) == 0 && offsetof(VX_EVENT, x) == 4 &&
               offsetof(VX_EVENT, y) == 8 && offsetof(VX_EVENT, clicks) == 12 && offsetof(VX_EVENT, wheelX) == 16 &&
               offsetof(VX_EVENT, wheelY) == 20 && offsetof(VX_EVENT, key) == 24 &&
               offsetof(VX_EVENT, modifiers) == 28 && offsetof(VX_EVENT, timerId) == 32 &&
               offsetof(VX_EVENT, flag) == 36 && offsetof(VX_EVENT, oldScale) == 40 &&
               offsetof(VX_EVENT, newScale) == 44 && offsetof(VX_EVENT, text) == 48 &&
               offsetof(VX_EVENT, number) == 56 && offsetof(VX_EVENT, length) == 60 &&
               offsetof(VX_EVENT, other) == 64 && offsetof(VX_EVENT, painter) == 72 &&
               offsetof(VX_EVENT, scancode) == 80));
static_assert(sizeof(void*) != 8 ||
              (sizeof(VX_HOSTFONT) == 16 && offsetof(VX_HOSTFONT, font) == 0 && offsetof(VX_HOSTFONT, pointSize) == 8));

using VX_HOST_PAINT_CALLBACK = void (*)(VX_HOST* host, VX_PAINT* painter);
using VX_HOST_CALLBACK = void (*)(VX_HOST* host);
using VX_HOST_CLOSE_CALLBACK = int32_t (*)(VX_HOST* host);
using VX_HOST_CLOSEREQUEST_CALLBACK = bool (*)(VX_HOST* host);  // true keeps the host open
using VX_HOST_KEY_CALLBACK = bool (*)(VX_HOST* host, VX_EVENT* event);
using VX_HOST_DROP_CALLBACK = void (*)(VX_HOST* host, VX_EVENT* event);
using VX_HOST_LISTENER = void (*)(VX_HOST* host, uint64_t data);

// One top-level surface. Made by the vxHost_Create* operations, freed by
// vxHost_Destroy or by the loops once closed. Creators set the callbacks, the
// user data, a popup's background, default font and flags directly.
struct VX_HOST {
  int32_t kind = 0;
  VX_HOST* owner = nullptr;
  uint8_t inWindow = 0;
  VX_HOST* realHost = nullptr;  // in-window: the native host that carries it
  int32_t x = 0, y = 0, width = 0, height = 0;  // in-window: rectangle in the real root
  uint8_t shown = 0;   // in-window host being shown
  uint8_t hidden = 0;  // popup hidden with vxHost_Hide
  std::u16string title;  // in-window main windows and dialogs
  int32_t safeInsetX = 0, safeInsetY = 0;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_TextEngine* textEngine = nullptr;
  // The window's framebuffer, where the software renderer draws, as it was
  // when the renderer was made (null for other renderers, and once the
  // window was first shown): only ever handed to PrefaultPages, which is
  // harmless on memory no longer there.
  void* framePixels = nullptr;
  size_t frameBytes = 0;
  uint32_t windowId = 0;
  VX_WIDGET* root = nullptr;
  float scale = 1.0f;    // pixels per design unit
  float density = 1.0f;  // pixels per window unit
  float requestedScale = 0.0f;
  VX_WIDGET* hover = nullptr;
  VX_WIDGET* focus = nullptr;
  VX_WIDGET* capture = nullptr;
  VX_WIDGET* lastPress = nullptr;
  // The window's default and cancel buttons (vxButton_SetDefault,
  // vxButton_SetCancel): a form presses them on an Enter or an Escape that no
  // focused control took. Not owned; cleared when the node goes.
  VX_WIDGET* defaultButton = nullptr;
  VX_WIDGET* cancelButton = nullptr;
  uint8_t systemCapture = 0;
  uint8_t textInputOn = 0;
  int32_t textInputKind = 0;
  uint8_t dirty = 1;
  // While dirty: with damagePartial the next frame need repaint only the
  // damageCount window rectangles (what was invalidated since the last
  // frame); without it, the whole client area.
  uint8_t damagePartial = 0;
  uint8_t damageCount = 0;
  VXRECT damage[kDamageRects] = {};
  // The client size of the last frame presented whole while the window's
  // surface still holds that frame (the software renderer draws into it);
  // -1 when the next frame must be whole.
  int32_t keptWidth = -1, keptHeight = -1;
  // The system lost the window's pixels (an expose) while the surface still
  // holds the kept frame: the next frame sends all of it again, with
  // whatever damage it paints, instead of painting the whole window.
  uint8_t resendFrame = 0;
  uint8_t closeRequested = 0;
  uint8_t closed = 0;
  uint8_t endModal = 0;
  uint8_t clickPassesThrough = 0;
  uint8_t staysOpen = 0;
  // The tree paints every pixel of the host: no background is filled under
  // it when it is drawn inside its carrier.
  uint8_t coversAll = 0;
  // A popup made not focusable (SDL_WINDOW_NOT_FOCUSABLE): the keys are meant
  // to stay with its owner, but where the system hands every shown popup the
  // keyboard anyway (X11) it receives them, so it takes text as its owner does.
  uint8_t keyboardless = 0;
  // A popup made not focusable, also one drawn inside its owner's window:
  // it leaves the keys it has no use for to its owner (a list of
  // suggestions under a text box), so the owner's shortcuts stay in force.
  uint8_t leavesKeys = 0;
  // Where a window of its own stood when it was last hidden, so that it
  // shows there again (a dialog shown once more): hasHiddenPlace is set from
  // the first hide on.
  uint8_t hasHiddenPlace = 0;
  int32_t hiddenX = 0, hiddenY = 0;
  int32_t modalResult = 0;
  float pointerX = 0, pointerY = 0;
  uint32_t buttonsHeld = 0;  // 1 left, 2 right, 4 middle
  uint32_t background = kDefaultBackground;
  TTF_Font* defaultFont = nullptr;
  std::vector<VX_HOSTFONT> fonts;
  VXRECT dragRect{0, 0, 0, 0};
  int32_t framesPresented = 0;
  uint8_t repaintAgain = 0;
  void* userData = nullptr;
  VX_HOST_PAINT_CALLBACK onPaint = nullptr;
  VX_HOST_CALLBACK onResize = nullptr;
  VX_HOST_CALLBACK onScale = nullptr;
  // Once, right after the host's first frame is on the screen: work the
  // start can leave until the window shows.
  VX_HOST_CALLBACK onFirstFrame = nullptr;
  VX_HOST_CLOSE_CALLBACK onClose = nullptr;
  VX_HOST_CLOSEREQUEST_CALLBACK onCloseRequest = nullptr;
  VX_HOST_KEY_CALLBACK onKey = nullptr;
  VX_HOST_DROP_CALLBACK onDrop = nullptr;
  std::string droppedFiles;  // UTF-8, joined by line feeds
  int32_t droppedFileCount = 0;
  std::string droppedText;
  VX_HOST_LISTENER listeners[4] = {};
  uint64_t listenerData[4] = {};
};

// ---- Widget tree ------------------------------------------------------------

// A new node as the parent's first child: enabled, visible, clipping, size 0.
VX_WIDGET* vxWidget_Create(VX_WIDGET* parent, int32_t id, VX_HANDLER handler, void* state);
VX_WIDGET* vxHost_CreateWidget(VX_HOST* host, int32_t id, VX_HANDLER handler, void* state);
// Destroys the node and its subtree; children go first, each gets VX_EV_DESTROY.
void vxWidget_Destroy(VX_WIDGET* node);
// Destroys the node as vxWidget_Destroy does once no event is being handled
// (at once when none is), hiding it meanwhile: for a node whose own handler
// may still be running, and go on with its state, below the caller.
void vxWidget_DestroyWhenIdle(VX_WIDGET* node);
// Puts `front` in front of the node's handler and gives back the handler it
// replaced (which `front` forwards to). The node stays of its kind: the
// handler it was made with, which vxWidget_KindHandler keeps answering.
VX_HANDLER vxWidget_PutHandlerInFront(VX_WIDGET* node, VX_HANDLER front);
// The handler the node was made with, whatever stands in front of it.
VX_HANDLER vxWidget_KindHandler(const VX_WIDGET* node);
// The one checked way a control reaches its state: the node's state when the
// node is of the control's kind (made with `kind`), else null, and the
// operation then does nothing. A wrong handle (another control, a freed one
// reused, a plain node) never has another record read as the control's own.
template <class State>
State* vxWidget_StateOf(VX_WIDGET* node, VX_HANDLER kind) {
  if (!node || !node->state) return nullptr;
  if (node->handler != kind && vxWidget_KindHandler(node) != kind) return nullptr;
  return static_cast<State*>(node->state);
}
VX_WIDGET* vxWidget_Parent(VX_WIDGET* node);
// Moves the node with its subtree under a new parent, possibly of another host.
void vxWidget_SetParent(VX_WIDGET* node, VX_WIDGET* parent);
void vxWidget_BringToFront(VX_WIDGET* node);
void vxWidget_SendToBack(VX_WIDGET* node);
// Moves the node to directly behind the sibling; with null, to the front.
void vxWidget_PlaceAfter(VX_WIDGET* node, VX_WIDGET* sibling);
void vxWidget_SetBounds(VX_WIDGET* node, int32_t x, int32_t y, int32_t width, int32_t height);
void vxWidget_SetSize(VX_WIDGET* node, int32_t width, int32_t height);
void vxWidget_WindowRect(VX_WIDGET* node, VXRECT* out);
void vxWidget_SetEnabled(VX_WIDGET* node, bool enabled);
// True when the node and every ancestor are enabled.
bool vxWidget_IsEnabled(VX_WIDGET* node);
void vxWidget_SetVisible(VX_WIDGET* node, bool visible);
// True when the node and every ancestor are visible.
bool vxWidget_IsVisible(VX_WIDGET* node);
void vxWidget_SetOverlay(VX_WIDGET* node, bool overlay);
bool vxWidget_IsOverlay(VX_WIDGET* node);
// True when node is container or lies inside it.
bool vxWidget_Contains(VX_WIDGET* container, VX_WIDGET* node);
void vxWidget_SetTabIndex(VX_WIDGET* node, int32_t index);
void vxWidget_SetMouseMoveCallback(VX_WIDGET* node, VX_MOUSEMOVE_CALLBACK callback);
void vxWidget_SetCursor(VX_WIDGET* node, int32_t kind);
void vxWidget_SetInputKind(VX_WIDGET* node, int32_t kind);
// Calls the handler; its result, or false without one.
bool vxWidget_Send(VX_WIDGET* node, VX_EVENT* event);
// The node needs painting again (with whatever lies over or under it).
void vxWidget_Invalidate(VX_WIDGET* node);
// Only `area` of the node (node coordinates) needs painting again; null
// means all of it. A node may paint more than that, but what it shows
// outside `area` must not have changed.
void vxWidget_InvalidateRect(VX_WIDGET* node, const VXRECT* area);
// Sends an event of that kind to the node and then down its subtree.
void vxWidget_Broadcast(VX_WIDGET* node, int32_t kind);
// Sends the kind down every open host's tree; a non-zero colour becomes the
// background of main windows and dialogs.
void vxHost_BroadcastAll(int32_t kind, uint32_t background);
void vxWidget_ClearContextMenuRefs(VX_WIDGET* menu);
// The deepest node under a point in window pixels; never the root.
VX_WIDGET* vxHost_HitTest(VX_HOST* host, float x, float y);
void vxHost_FocusNext(VX_HOST* host, bool backwards);
// The tab stop Tab (Shift+Tab) reaches from `from`, taken at the place it
// holds in the window's Tab order whether or not it is a tab stop itself;
// the first (last) when it is not in the order; null without tab stops.
VX_WIDGET* vxHost_TabStopFrom(VX_HOST* host, VX_WIDGET* from, bool backwards);
// The first tab stop inside the container, in the order Tab takes (the
// container itself not counted); null when there is none.
VX_WIDGET* vxWidget_FirstTabStop(VX_WIDGET* container);

using VX_VISIBILITY_HOOK = void (*)(VX_WIDGET* node, bool visible);
void vxHost_SetVisibilityHook(VX_VISIBILITY_HOOK hook);
// The theme module installs this when it first gives a node an override or a
// recipe; destroying the node calls it to free both. Without it they are
// released with std::free.
using VX_THEME_FREE_HOOK = void (*)(VX_WIDGET* node);
void vxHost_SetThemeFreeHook(VX_THEME_FREE_HOOK hook);

// ---- Hosts ------------------------------------------------------------------

// A hidden main window of width x height design units; null on failure.
VX_HOST* vxHost_Create(const std::u16string& title, int32_t width, int32_t height,
                       const std::u16string& defaultFont, float requestedScale);
// A hidden popup (kind 1) or tooltip (kind 2) at x, y in the owner's pixels.
VX_HOST* vxHost_CreatePopup(VX_HOST* owner, int32_t x, int32_t y, int32_t width, int32_t height,
                            int32_t kind, uint64_t extraWindowFlags);
// A hidden popup (kind 1) or tooltip (kind 2) at x, y in the owner's pixels,
// drawn inside the window that carries the owner: showing, hiding and moving
// it cost a frame of that window's pixels it covers, and no window of the
// system's. Null when the rectangle does not lie wholly inside that window.
VX_HOST* vxHost_CreateCarriedPopup(VX_HOST* owner, int32_t x, int32_t y, int32_t width, int32_t height,
                                   int32_t kind);
// Whether a popup at x, y of the owner's pixels lies wholly inside the
// window that carries the owner.
bool vxHost_FitsInWindow(VX_HOST* owner, int32_t x, int32_t y, int32_t width, int32_t height);
// Moves an in-window host to x, y of its carrier's root.
void vxHost_MoveCarried(VX_HOST* host, int32_t x, int32_t y);
// A hidden dialog centred over its owner (which may be null); sizes in pixels.
VX_HOST* vxHost_CreateDialog(VX_HOST* owner, const std::u16string& title, int32_t width,
                             int32_t height, bool borderless);
VX_WIDGET* vxHost_Root(VX_HOST* host);
void vxHost_Show(VX_HOST* host);
// Has the system begin to show a hidden main window whose place the window
// manager chooses, and returns without waiting for it: the program builds
// its contents meanwhile, and vxHost_Show, which still follows, then finds
// the window shown or nearly so. Until the first frame the window shows
// the host's background. Only on X11 (elsewhere, and for any other host,
// nothing is done); true when the window was asked to show.
bool vxHost_BeginShow(VX_HOST* host);
void vxHost_Hide(VX_HOST* host);
// Closes the host and the popups it owns; the close callback's result or 0.
int32_t vxHost_Close(VX_HOST* host);
void vxHost_Destroy(VX_HOST* host);
// Whether the host is still one of the toolkit's (closed ones included, until
// they are freed): only such a host may be read.
bool vxHost_IsListed(const VX_HOST* host);
bool vxHost_IsOpen(VX_HOST* host);
// True while a quit (SDL's, also raised by SIGINT and SIGTERM) asks every
// window to close: a window that only belongs to another one can leave the
// answer to that one.
bool vxHost_QuitAsking();
VX_HOST* vxHost_FromWindowId(uint32_t windowId);
uint32_t vxHost_WindowId(VX_HOST* host);
bool vxHost_IsInWindow(VX_HOST* host);
// True when VX_VIRTUAL is "1" (read once).
bool vxHost_IsVirtual();
// True when popups are drawn inside their owner's window: under VX_VIRTUAL,
// and under a video driver that has no popup windows (offscreen, dummy,
// kmsdrm), where a popup could not open at all otherwise.
bool vxHost_PopupsInWindow();
// The window's title (its caption bar, or the title an in-window host keeps),
// for a window whose caption changes after it was made: a document's name,
// a language change.
void vxHost_SetTitle(VX_HOST* host, const std::u16string& title);
void vxHost_ClientSize(VX_HOST* host, int32_t* width, int32_t* height);
void vxHost_SetClientSize(VX_HOST* host, int32_t width, int32_t height);
void vxHost_Center(VX_HOST* host);
void vxHost_UpdateLayout(VX_HOST* host);
// Design units to pixels: round(value x scale), ties to even.
int32_t vxHost_Scale(VX_HOST* host, int32_t value);
// The whole host needs painting again.
void vxHost_Invalidate(VX_HOST* host);
void vxHost_PlacePopup(VX_HOST* host, const VXRECT* anchor, int32_t width, int32_t height,
                       bool beside, int32_t* x, int32_t* y);
void vxHost_PopupBounds(VX_HOST* host, VXRECT* out);
void vxHost_SetDragRect(VX_HOST* host, const VXRECT* rect);
bool vxHost_AddResizeListener(VX_HOST* host, VX_HOST_LISTENER listener, uint64_t data);
void vxHost_RemoveResizeListener(VX_HOST* host, VX_HOST_LISTENER listener, uint64_t data);
using VX_RENDERER_DESTROY_HOOK = void (*)(SDL_Renderer* renderer);
void vxHost_SetRendererDestroyHook(VX_RENDERER_DESTROY_HOOK hook);
using VX_HOVER_HOOK = void (*)(VX_HOST* host, VX_WIDGET* node);
void vxHost_SetHoverHook(VX_HOVER_HOOK hook);
// The pixels of a client rectangle as a new surface (the caller frees it), or null.
SDL_Surface* vxHost_ReadPixels(VX_HOST* host, const VXRECT* rect);
// Client pixels to the window id and window coordinates SDL events carry.
void vxHost_ToWindowPoint(VX_HOST* host, float x, float y, uint32_t* windowId, float* wx,
                          float* wy);
// Re-lays out the open in-window hosts carried by a native host after its size changed.
void vxHost_LayoutInWindowHosts(VX_HOST* realHost);
// The listed hosts in creation order (popups and dialogs later = higher).
int32_t vxHost_Count();
VX_HOST* vxHost_At(int32_t index);

// Fonts are opened by the resource module; these slots let it serve the host
// without the host depending on it. Without an opener a host has no default
// font; without a closer fonts are closed with TTF_CloseFont.
using VX_FONT_OPEN_HOOK = TTF_Font* (*)(VX_HOST* host, const std::u16string& name, float points);
using VX_FONT_CLOSE_HOOK = void (*)(TTF_Font* font);
void vxHost_SetFontHooks(VX_FONT_OPEN_HOOK open, VX_FONT_CLOSE_HOOK close);

// ---- Routing ----------------------------------------------------------------

using VX_EVENT_FILTER = bool (*)(SDL_Event* event);  // true consumes the event

// Dispatches one SDL event; `host` is the caller's host (may be null).
void vxHost_DispatchEvent(VX_HOST* host, SDL_Event* event);
// The per-host routing of one event.
void vxHost_RouteEvent(VX_HOST* host, SDL_Event* event);
// Hands a key press to the host's key callback (what routing does first,
// and what a popup does with the presses it passes on to its owner's
// window); true when the callback took it. The character a taken press
// types, which SDL sends behind it, is then typed nowhere.
bool vxHost_OfferKey(VX_HOST* host, VX_EVENT* event);
// For a key press an event filter takes before routing (a program's
// shortcut): the character SDL sends behind it is typed nowhere, as with a
// press the key callback took. Call it before running the press's command,
// so that a dialog the command opens does not get the character either.
void vxHost_TakePressText(const SDL_Event* keyDown);
void vxHost_SetEventFilter(VX_EVENT_FILTER filter);
void vxHost_AddEventFilter(VX_EVENT_FILTER filter);
VX_WIDGET* vxHost_Focus(VX_HOST* host);
void vxHost_SetFocus(VX_HOST* host, VX_WIDGET* node);
VX_WIDGET* vxHost_Capture(VX_HOST* host);
void vxWidget_SetCapture(VX_WIDGET* node);
void vxHost_ReleaseCapture(VX_HOST* host);
void vxHost_SetHover(VX_HOST* host, VX_WIDGET* node);
void vxHost_UpdateCursor(VX_HOST* host);
// Number of mouse-button presses seen so far, over all windows.
int32_t vxHost_PressSerial();
// The program's own window that had the keyboard until `host` took it with
// the press numbered `press` (a click into `host` that drew the keys from
// that window); none when `host` got them otherwise, or the window is gone
// or hidden.
VX_HOST* vxHost_KeysCameFrom(VX_HOST* host, int32_t press);
void vxHost_UpdateTextInput(VX_HOST* host);
// Tells the input method where the caret is (rectangle in node pixels).
void vxWidget_SetTextInputRect(VX_WIDGET* node, const VXRECT* caret, int32_t cursorOffset);
// Dispatches in progress; closed hosts are not freed while it is above 0.
int32_t vxHost_DispatchDepth();
// Count a call out of the toolkit into its user's code as a dispatch: a
// procedure of a program that a toolkit call made with no event being
// handled (a focus change, a text or a visibility the program set, a paint,
// a posted call). The toolkit's frames below it may still use the widgets
// and windows that code destroys, so those go once it has returned.
void vxHost_BeginCallOut();
void vxHost_EndCallOut();
// The window id an SDL event carries, 0 for events without one.
uint32_t vxHost_EventWindowId(const SDL_Event* event);
// The host a key or text event is routed to: an open popup (a menu), the
// in-window dialog drawn inside the window the event names, or that window.
VX_HOST* vxHost_KeyEventTarget(const SDL_Event* event);

// The in-window mode's input side (touch emulation, translation of pointer
// events to in-window hosts, the back key) lives in its own module, which
// fills these slots. Unset slots do nothing.
struct VX_INWINDOW_HOOKS {
  // First step of the dispatch; true consumes the event.
  bool (*filter)(SDL_Event* event);
  // The host that should receive an event found for native host `real`; the
  // adjusted event goes into `copy`.
  VX_HOST* (*translate)(VX_HOST* real, const SDL_Event* event, SDL_Event* copy);
  // Keyboard events before routing; true consumes the event.
  bool (*keyFirst)(VX_HOST* target, SDL_Event* event);
  // After routing, while the target is open.
  void (*afterRoute)(VX_HOST* target, SDL_Event* event);
  // A host is being freed.
  void (*hostFreed)(VX_HOST* host);
  // Sets the input-method area to the node's rectangle.
  void (*setTextInputArea)(VX_HOST* host, VX_WIDGET* node, int32_t cursorOffset);
};
void vxHost_SetInWindowHooks(const VX_INWINDOW_HOOKS* hooks);

// ---- Loops, repaint and timers ---------------------------------------------

// Dispatches every pending event without waiting, then repaints dirty hosts.
void vxHost_PumpEvents(VX_HOST* host);
// The same for a loop of a control's own (a picker's) that a quit ends: the
// quit is not dispatched but left on the queue for the loops around it to
// end in turn, as a modal dialog's run leaves it. True when a quit waits.
bool vxHost_PumpEventsUntilQuit(VX_HOST* host);
// Dispatches one event unless the innermost running modal loop blocks the
// window it is for (a blocked window still paints): a loop of a control's own
// (a picker's) started inside a modal dialog drops the same input as the
// dialog's loop. False when the event was dropped.
bool vxHost_DispatchUnblocked(VX_HOST* host, SDL_Event* event);
// Shows the host and runs its loop until vxHost_EndModal or its close button.
int32_t vxHost_RunModal(VX_HOST* host);
void vxHost_EndModal(VX_HOST* host, int32_t result);
// Whether a running modal loop keeps the host from input: the innermost run's
// host is neither the host nor one of its owners, so the loop drops what the
// user gives the host.
bool vxHost_IsBlockedByModal(const VX_HOST* host);
// Frees every closed host unless a dispatch is running; the number of listed hosts.
int32_t vxHost_DestroyClosed();
// Whether an address may be handed to the system when it comes from a file
// (a form's or a report's link): http, https and mailto only.
bool vxHost_IsOpenableUrl(std::u16string_view url);
// Hands an address to the system (SDL_OpenURL by default); false when it
// could not. Tests replace the opener to see what would open; null
// restores the default.
using VXHOST_URL_OPENER = bool (*)(const char* utf8Url);
bool vxHost_OpenUrl(const char* utf8Url);
void vxHost_SetUrlOpener(VXHOST_URL_OPENER opener);
// Repaints the host now; without present the frame is drawn but not shown.
void vxHost_Render(VX_HOST* host, bool present);
// The toolkit's clock in milliseconds (SDL's tick count, never 0): what
// tooltips, menus and other timed behaviour read, so that a test that sets
// it (vxHost_SetClockForTests) and drives the timers decides what time it is.
uint64_t vxHost_Ticks();
// Makes vxHost_Ticks read `ms` until the next call; a negative value gives
// the clock back to SDL.
void vxHost_SetClockForTests(int64_t ms);
// Starts a periodic timer (interval below 2 ms ticks every millisecond). The
// SDL timer id, or 0 when the table is full or SDL refuses.
uint32_t vxWidget_SetTimer(VX_WIDGET* node, int32_t id, int32_t intervalMs);
// True when SDL removed a timer.
bool vxWidget_KillTimer(VX_WIDGET* node, int32_t id);
bool vxWidget_HasTimer(VX_WIDGET* node, int32_t id);
// The SDL user event type of widget-timer ticks (registered on first use).
uint32_t vxHost_TimerEventType();
