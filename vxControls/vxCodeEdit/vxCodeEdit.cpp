#include "vxControls/vxCodeEdit/vxCodeEdit.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Scintilla.h"
#include "base/text.h"
#include "vxControls/vxCodeEdit/vxCodeEditInternal.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxHost/vxCovered.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace {

constexpr int32_t kEditorTimerBase = 1000;
constexpr int32_t kEditorTimerReasons = 5;

struct ModuleState {
  bool initDone = false;
  std::string defaultFontFile;
  VXCODEEDIT_STATE* active = nullptr;
};

ModuleState& Module() {
  static ModuleState m;
  return m;
}

VXCODEEDIT_STATE* StateOf(VX_WIDGET* node) { return vxWidget_StateOf<VXCODEEDIT_STATE>(node, &vxCodeEdit_HandleEvent); }

// The state when it still has an editor.
VXCODEEDIT_STATE* LiveOf(VX_WIDGET* node) {
  VXCODEEDIT_STATE* s = StateOf(node);
  return s && s->editor ? s : nullptr;
}

int64_t Raw(VXCODEEDIT_STATE* s, uint32_t message, uint64_t wParam = 0, int64_t lParam = 0) {
  return s && s->editor ? SciVx_Send(s->editor, message, wParam, lParam) : 0;
}

// The keys that ask for a context menu from the keyboard.
bool IsContextMenuKey(const VX_EVENT* e) {
  return e->key == static_cast<int32_t>(SDLK_APPLICATION) ||
         (e->key == static_cast<int32_t>(SDLK_F10) && (e->modifiers & SDL_KMOD_SHIFT) != 0 &&
          (e->modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) == 0);
}

// The owner's context menu at (x, y) of the editor, else the component's own.
void OpenContextMenu(VXCODEEDIT_STATE* s, VX_WIDGET* node, int x, int y) {
  if (s->onContextMenu)
    s->onContextMenu(node, x, y);
  else
    SciVx_ContextMenu(s->editor, x, y);
}

int32_t HostDpi(VX_HOST* host) {
  const float scale = host ? host->scale : 1.0f;
  return static_cast<int32_t>(std::lround(scale * 96.0f));
}

int32_t DigitCount(int64_t n) {
  int32_t digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// The margin holds "_99999", or as many nines as the last line's number has
// digits when it has more: a document of a million lines or more would have
// its numbers cut.
void UpdateLineNumberMargin(VXCODEEDIT_STATE* s) {
  if (!s || !s->editor) return;
  int64_t width = 0;
  s->marginDigits = std::max(5, DigitCount(Raw(s, SCI_GETLINECOUNT, 0, 0)));
  if (s->lineNumbers) {
    const std::string sample = "_" + std::string(static_cast<size_t>(s->marginDigits), '9');
    width = Raw(s, SCI_TEXTWIDTH, STYLE_LINENUMBER, reinterpret_cast<int64_t>(sample.c_str()));
  }
  Raw(s, SCI_SETMARGINWIDTHN, 0, width);
}

// Lines removed at POSITION took a folded header with them (a header line
// deleted, moved or joined to the line above): the editor hands its header
// mark to the line before, which shows as open, but the lines of the fold
// stay hidden under it with nothing to open them. Those just below the
// change are shown again, unless a fold still closed above holds them.
void ShowLinesLeftWithoutFold(VXCODEEDIT_STATE* s, int64_t position) {
  if (Raw(s, SCI_GETALLLINESVISIBLE)) return;
  const int64_t count = Raw(s, SCI_GETLINECOUNT);
  const int64_t line = Raw(s, SCI_LINEFROMPOSITION, static_cast<uint64_t>(position));
  for (int64_t l = line; l < count; ++l) {
    if (Raw(s, SCI_GETLINEVISIBLE, static_cast<uint64_t>(l))) {
      if (l > line) break;
      continue;
    }
    const int64_t parent = Raw(s, SCI_GETFOLDPARENT, static_cast<uint64_t>(l));
    if (parent < 0 || (Raw(s, SCI_GETFOLDEXPANDED, static_cast<uint64_t>(parent)) &&
                       Raw(s, SCI_GETLINEVISIBLE, static_cast<uint64_t>(parent))))
      Raw(s, SCI_SHOWLINES, static_cast<uint64_t>(l), l);
  }
}

void UpdateCursor(VXCODEEDIT_STATE* s) {
  int32_t kind = VX_CURSOR_IBEAM;
  switch (SciVx_Cursor(s->editor)) {
    case 2: case 3: case 7: kind = VX_CURSOR_ARROW; break;
    case 4: kind = VX_CURSOR_WAIT; break;
    case 5: kind = VX_CURSOR_SIZEWE; break;
    case 6: kind = VX_CURSOR_SIZENS; break;
    case 8: kind = VX_CURSOR_HAND; break;
    default: break;
  }
  if (s->node->cursorKind != kind) vxWidget_SetCursor(s->node, kind);
}

void UpdateImeArea(VXCODEEDIT_STATE* s) {
  int x = 0, y = 0, h = 0;
  SciVx_CaretRect(s->editor, &x, &y, &h);
  const VXRECT r{x, y, x + 1, y + h};
  vxWidget_SetTextInputRect(s->node, &r, 0);
}

// ---- Callbacks handed to the editor ----------------------------------------------

// The editor names the rows it needs painted again; the host repaints them
// across the editor's width (a line is painted whole) and a pixel beyond,
// as the rectangle may have had fractional edges. A rectangle of nothing
// means all of it.
void OnInvalidate(void* user, SciVxEditor, int, int y, int width, int height) {
  auto* s = static_cast<VXCODEEDIT_STATE*>(user);
  s->dirty = 1;
  if (s->painting) return;
  if (width <= 0 || height <= 0 || s->paintWhole) {
    vxWidget_Invalidate(s->node);
    return;
  }
  const VXRECT rows{0, y - 1, s->node->width, y + height + 1};
  vxWidget_InvalidateRect(s->node, &rows);
}

void OnTicker(void* user, int reason, int intervalMs, int on) {
  auto* s = static_cast<VXCODEEDIT_STATE*>(user);
  if (reason < 0 || reason >= kEditorTimerReasons) return;
  if (on)
    vxWidget_SetTimer(s->node, kEditorTimerBase + reason, intervalMs < 1 ? 1 : intervalMs);
  else
    vxWidget_KillTimer(s->node, kEditorTimerBase + reason);
}

void OnNotify(void* user, const SciVxNotification* n) {
  auto* s = static_cast<VXCODEEDIT_STATE*>(user);
  VX_WIDGET* node = s->node;
  // The numbers grow with the text: the margin follows (before anyone told
  // of the zoom measures the view), or a zoomed-in number loses its first
  // digits.
  if (n->code == SCN_ZOOM && s->lineNumbers) UpdateLineNumberMargin(s);
  if (s->onNotify) s->onNotify(node, n);
  switch (n->code) {
    case SCN_CHARADDED:
      if (s->onCharAdded) s->onCharAdded(node, n->ch);
      break;
    case SCN_SAVEPOINTREACHED:
      if (s->onDirtyChanged) s->onDirtyChanged(node, false);
      break;
    case SCN_SAVEPOINTLEFT:
      if (s->onDirtyChanged) s->onDirtyChanged(node, true);
      break;
    case SCN_DOUBLECLICK:
      if (s->onDoubleClick) s->onDoubleClick(node, n->position, n->line);
      break;
    case SCN_UPDATEUI:
      if (s->onUpdateUI) s->onUpdateUI(node, n->updated);
      break;
    case SCN_MODIFIED:
      if (n->linesAdded != 0 && s->lineNumbers &&
          std::max(5, DigitCount(Raw(s, SCI_GETLINECOUNT, 0, 0))) != s->marginDigits)
        UpdateLineNumberMargin(s);
      if ((n->modificationType & SC_MOD_DELETETEXT) && n->linesAdded < 0) ShowLinesLeftWithoutFold(s, n->position);
      if (n->modificationType & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) {
        ++s->textEdits;
        if (s->onChange) s->onChange(node);
      }
      if (n->modificationType & SC_MOD_CONTAINER) s->passedUndoMark = n->token;
      break;
    case SCN_MARGINCLICK:
      if (s->onMarginClick) s->onMarginClick(node, n->margin, n->position, n->modifiers);
      break;
    default:
      break;
  }
}

const char* OnClipboardGet(void* user) {
  auto* s = static_cast<VXCODEEDIT_STATE*>(user);
  s->clipboardText = vx::Utf8FromUtf16(vxClipboard_GetText());
  return s->clipboardText.c_str();
}

void OnClipboardSet(void* user, const char* utf8) {
  (void)user;
  vxClipboard_SetText(vx::Utf16FromUtf8(utf8 ? utf8 : ""));
}

// ---- Events ----------------------------------------------------------------------

void Paint(VXCODEEDIT_STATE* s, VX_PAINT* p) {
  VX_WIDGET* node = s->node;
  const int32_t w = node->width, h = node->height;
  if (w <= 0 || h <= 0 || !p || !p->Renderer) return;
  VXCE_TARGET& t = s->target;
  if (!t.texture || t.width != w || t.height != h || t.renderer != p->Renderer) {
    vxSciHost_ForgetTarget(&t);
    if (t.texture) SDL_DestroyTexture(t.texture);
    SDL_Texture* texture =
        SDL_CreateTexture(p->Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    vxSciHost_InitTarget(&t, p->Renderer, p->TextEngine, texture, w, h);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    s->dirty = 1;
    s->paintWhole = 1;
  }
  if (s->dirty) {
    s->dirty = 0;
    s->painting = 1;
    vxSciHost_SetRenderer(p->Renderer, p->TextEngine);
    // The texture keeps the last paint, so a keystroke repaints its line,
    // not the window.
    if (s->paintWhole) SciVx_Paint(s->editor, reinterpret_cast<SciVxTarget>(&t), w, h);
    else SciVx_PaintChanged(s->editor, reinterpret_cast<SciVxTarget>(&t), w, h);
    s->paintWhole = 0;
    vxSciHost_EndPaint();
    s->painting = 0;
    if (s->dirty) vxWidget_Invalidate(node);
    // The editor may paint more than it asked for (restyled lines below the
    // one typed in); what this frame does not show of that is asked for, so
    // the screen gets it with this frame and not with some later one.
    int a[4];
    if (SciVx_PaintedArea(s->editor, a)) {
      const VXRECT painted{a[0], a[1], a[2], a[3]};
      VXRECT shown = p->Bounds;
      vxRect_Offset(&shown, -p->OriginX, -p->OriginY);
      if (painted.left < shown.left || painted.top < shown.top || painted.right > shown.right ||
          painted.bottom > shown.bottom)
        vxWidget_InvalidateRect(node, &painted);
    }
  }
  vxPaint_SetClip(p, nullptr);
  const VXRECT r{0, 0, w, h};
  vxPaint_DrawTexture(p, t.texture, &r, VX_FIT_STRETCH);
}

void Wheel(VXCODEEDIT_STATE* s, const VX_EVENT* e) {
  const SDL_Keymod mods = SDL_GetModState();
  if (mods & SDL_KMOD_CTRL) {
    if (e->wheelY > 0) Raw(s, SCI_ZOOMIN);
    else if (e->wheelY < 0) Raw(s, SCI_ZOOMOUT);
    return;
  }
  s->wheelRemainder += e->wheelY;
  const int n = static_cast<int>(std::trunc(s->wheelRemainder));
  if (n == 0) return;
  s->wheelRemainder -= static_cast<float>(n);
  if (mods & SDL_KMOD_SHIFT)
    Raw(s, SCI_LINESCROLL, static_cast<uint64_t>(static_cast<int64_t>(-3 * n)), 0);
  else
    Raw(s, SCI_LINESCROLL, 0, -3 * n);
}

void Destroy(VXCODEEDIT_STATE* s) {
  vxCodeEdit_ForgetPopups(s);
  ModuleState& m = Module();
  if (m.active == s) m.active = nullptr;
  if (s->editor) {
    SciVx_SetCallTipHost(s->editor, nullptr, nullptr);
    SciVx_SetInvalidateCallback(s->editor, nullptr, nullptr);
    SciVx_SetNotifyCallback(s->editor, nullptr, nullptr);
    SciVx_SetTickerCallback(s->editor, nullptr, nullptr);
    SciVx_SetClipboardHooks(s->editor, nullptr, nullptr, nullptr);
    SciVx_Destroy(s->editor);
    s->editor = nullptr;
  }
  vxSciHost_FlushTextCache();
  vxSciHost_ForgetTarget(&s->target);
  if (s->target.texture) SDL_DestroyTexture(s->target.texture);
  s->node->state = nullptr;
  delete s;
}

uint32_t Ticks32() { return static_cast<uint32_t>(SDL_GetTicks()); }

int32_t MouseModifiers() { return vxCodeEdit_MapModifiers(SDL_GetModState()); }

void FocusNode(VX_WIDGET* node) {
  if (node->host && vxHost_Focus(node->host) != node) vxHost_SetFocus(node->host, node);
}

void Finalise() {
  ModuleState& m = Module();
  m.active = nullptr;
  m.defaultFontFile.clear();
  vxSciHost_FlushTextCache();
}

}  // namespace

namespace {

// The window of the editor under the pointer lost the focus or got
// covered: the pointer's rest ends, so a tip shown where it rested (the
// application's dwell tip) goes. A window manager's grab while it maps or
// focuses the other window makes the pointer leave and re-enter at the
// same spot; that report must not start the rest again over the window in
// front, so the editor holds reports from there until the pointer moves.
void EditorCovered(VX_HOST* host) {
  // A popup of the editor's window (its tip's own window takes the focus on
  // some servers) that loses the focus covers the window it belongs to.
  VXCODEEDIT_STATE* s = nullptr;
  while (host && !(s = LiveOf(host->hover))) host = host->owner;
  if (!s) return;
  // A focus that went and came back in one go (the window raising itself
  // at a debugger stop), or went to a popup of the program's own, covered
  // nothing.
  SDL_Window* focused = SDL_GetKeyboardFocus();
  if (host->window && focused == host->window) return;
  if (focused && (SDL_GetWindowFlags(focused) & (SDL_WINDOW_POPUP_MENU | SDL_WINDOW_TOOLTIP)) != 0) return;
  SciVx_MouseLeave(s->editor);
  VXRECT r{};
  vxWidget_WindowRect(s->node, &r);
  s->coveredHold = true;
  s->coveredX = static_cast<int32_t>(std::lround(host->pointerX)) - r.left;
  s->coveredY = static_cast<int32_t>(std::lround(host->pointerY)) - r.top;
}

// Whether a pointer report at (x, y) is the covered rest's, to be held.
bool HeldAtCoveredSpot(VXCODEEDIT_STATE* s, int x, int y) {
  if (!s->coveredHold) return false;
  const int32_t tolerance = vxControl_Scale(s->node, 3);
  if (std::abs(x - s->coveredX) <= tolerance && std::abs(y - s->coveredY) <= tolerance) return true;
  s->coveredHold = false;
  return false;
}

}  // namespace

VXCODEEDIT_STATE* vxCodeEdit_ActiveEditor() { return Module().active; }
void vxCodeEdit_SetActiveEditor(VXCODEEDIT_STATE* state) { Module().active = state; }

void vxCodeEdit_InitModule() {
  ModuleState& m = Module();
  if (!vxControl_BeginInit(&m.initDone)) return;
  vxResource_InitModule();
  vxPopupMenu_InitModule();
  m.active = nullptr;
  vxHost_AddCoveredHook(EditorCovered);
  vxSciHost_FlushTextCache();
  vxControl_PushFinaliser(&Finalise);
}

int32_t vxCodeEdit_MapKey(int32_t key) {
  switch (key) {
    case 8: return 8;
    case 9: return 9;
    case 13: case 0x40000058: return SCK_RETURN;
    case 27: return SCK_ESCAPE;
    case 127: return SCK_DELETE;
    case 0x40000049: return SCK_INSERT;
    case 0x4000004A: return SCK_HOME;
    case 0x4000004B: return SCK_PRIOR;
    case 0x4000004D: return SCK_END;
    case 0x4000004E: return SCK_NEXT;
    case 0x4000004F: return SCK_RIGHT;
    case 0x40000050: return SCK_LEFT;
    case 0x40000051: return SCK_DOWN;
    case 0x40000052: return SCK_UP;
    case 0x40000054: return SCK_DIVIDE;
    case 0x40000056: return SCK_SUBTRACT;
    case 0x40000057: return SCK_ADD;
    default: break;
  }
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key >= 32 && key <= 126) return key;
  return 0;
}

int32_t vxCodeEdit_MapModifiers(int32_t m) {
  int32_t bits = 0;
  if (m & SDL_KMOD_SHIFT) bits |= SCMOD_SHIFT;
  if (m & SDL_KMOD_CTRL) bits |= SCMOD_CTRL;
  if (m & SDL_KMOD_ALT) bits |= SCMOD_ALT;
  if (m & SDL_KMOD_GUI) bits |= SCMOD_SUPER;
  return bits;
}

VX_WIDGET* vxCodeEdit_Create(VX_WIDGET* parent, int32_t id) {
  vxCodeEdit_InitModule();
  if (!parent || !BindSciVx()) return nullptr;
  const int32_t dpi = HostDpi(parent->host);
  SciVx_SetDpi(dpi);
  auto* s = new VXCODEEDIT_STATE();
  s->editor = SciVx_Create(4096, 4096);
  vxSciHost_NoteCreate(s->editor != nullptr);
  if (!s->editor) {
    delete s;
    return nullptr;
  }
  VX_WIDGET* node = vxWidget_Create(parent, id, &vxCodeEdit_HandleEvent, s);
  if (!node) {
    SciVx_Destroy(s->editor);
    delete s;
    return nullptr;
  }
  s->node = node;
  node->tabStop = 1;
  node->acceptsText = 1;
  node->cursorKind = VX_CURSOR_IBEAM;
  SciVx_SetInvalidateCallback(s->editor, &OnInvalidate, s);
  SciVx_SetTickerCallback(s->editor, &OnTicker, s);
  SciVx_SetNotifyCallback(s->editor, &OnNotify, s);
  SciVx_SetClipboardHooks(s->editor, &OnClipboardGet, &OnClipboardSet, s);
  Raw(s, SCI_SETCODEPAGE, SC_CP_UTF8);
  Raw(s, SCI_SETBUFFEREDDRAW, 0);
  Raw(s, SCI_USEPOPUP, 1);
  SciVx_SetEditorDpi(s->editor, dpi);
  SciVx_SetCallTipHost(s->editor, vxCodeEdit_CallTipHostTable(), s);
  vxCodeEdit_InstallPopupHosts();
  ModuleState& m = Module();
  if (m.defaultFontFile.empty()) m.defaultFontFile = vx::Utf8FromUtf16(vxHost_FontDir()) + "CascadiaMono-Regular.ttf";
  s->fontFile = m.defaultFontFile;
  // The editor keeps its own font file, so that another control's font never
  // reaches it on a zoom or scale change.
  SciVx_SetEditorFontPath(s->editor, s->fontFile.c_str());
  return node;
}

SciVxEditor vxCodeEdit_Editor(VX_WIDGET* node) {
  VXCODEEDIT_STATE* s = StateOf(node);
  return s ? s->editor : nullptr;
}

uint64_t vxCodeEdit_TextEdits(VX_WIDGET* node) {
  VXCODEEDIT_STATE* s = StateOf(node);
  return s ? s->textEdits : 0;
}

int32_t vxCodeEdit_TakePassedUndoMark(VX_WIDGET* node) {
  VXCODEEDIT_STATE* s = StateOf(node);
  if (!s) return 0;
  const int32_t mark = s->passedUndoMark;
  s->passedUndoMark = 0;
  return mark;
}

void vxCodeEdit_InputText(VX_WIDGET* node, const char* utf8) {
  VXCODEEDIT_STATE* s = StateOf(node);
  const char* text = utf8 ? utf8 : "";
  const size_t n = std::char_traits<char>::length(text);
  for (size_t i = 0; i < n && s && s->editor;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + len > n) len = n - i;
    if (lead >= 32 && lead != 127) SciVx_TextInput(s->editor, text + i, static_cast<int>(len));
    i += len;
  }
}

bool vxCodeEdit_HandleEvent(VX_WIDGET* node, VX_EVENT* e) {
  VXCODEEDIT_STATE* s = StateOf(node);
  if (!s || !e) return false;
  if (e->kind == VX_EV_DESTROY) {
    Destroy(s);
    return true;
  }
  if (!s->editor) return false;
  switch (e->kind) {
    case VX_EV_LBUTTONDOWN: case VX_EV_RBUTTONDOWN: case VX_EV_FOCUSIN: case VX_EV_KEYDOWN:
    case VX_EV_TEXT: case VX_EV_TEXTEDITING:
      Module().active = s;
      s->coveredHold = false;
      break;
    default:
      break;
  }
  const int x = static_cast<int>(std::lround(e->x)), y = static_cast<int>(std::lround(e->y));
  switch (e->kind) {
    case VX_EV_PAINT:
      Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      if (node->width >= 1 && node->height >= 1) {
        SciVx_SetSize(s->editor, node->width, node->height);
        s->dirty = 1;
        s->paintWhole = 1;
        vxWidget_Invalidate(node);
      }
      return true;
    case VX_EV_MOUSEMOVE:
      if (HeldAtCoveredSpot(s, x, y)) return true;
      SciVx_MouseMove(s->editor, x, y, Ticks32(), MouseModifiers());
      UpdateCursor(s);
      return true;
    case VX_EV_LEAVE:
      // Without this a tip shown where the pointer rested stays after it
      // went to another widget or out of the window.
      SciVx_MouseLeave(s->editor);
      return true;
    case VX_EV_LBUTTONDOWN:
      FocusNode(node);
      SciVx_MouseDown(s->editor, x, y, Ticks32(), MouseModifiers(), 0);
      vxWidget_SetCapture(node);
      UpdateCursor(s);
      return true;
    case VX_EV_RBUTTONDOWN:
      FocusNode(node);
      SciVx_MouseDown(s->editor, x, y, Ticks32(), MouseModifiers(), 1);
      UpdateCursor(s);
      return true;
    case VX_EV_LBUTTONUP:
      SciVx_MouseUp(s->editor, x, y, Ticks32(), MouseModifiers());
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      return true;
    case VX_EV_RBUTTONUP:
      SciVx_MouseUp(s->editor, x, y, Ticks32(), MouseModifiers());
      Module().active = s;
      OpenContextMenu(s, node, x, y);
      return true;
    case VX_EV_WHEEL:
      Wheel(s, e);
      return true;
    case VX_EV_FOCUSIN:
      SciVx_SetFocus(s->editor, 1);
      UpdateImeArea(s);
      return true;
    case VX_EV_FOCUSOUT:
      // The editor keeps its focus while its own popup takes the keyboard
      // from the window. Focus given to another widget of the window (the
      // find bar, another file's editor), or an editor hidden or disabled
      // (another file shown in its place), ends the popup with it: the
      // popup would go on passing the keys to this editor.
      if (e->other || !vxWidget_IsVisible(node) || !vxWidget_IsEnabled(node) || !vxCodeEdit_PopupHoldsFocus(s))
        SciVx_SetFocus(s->editor, 0);
      return true;
    case VX_EV_KEYDOWN: {
      // The menu key and Shift+F10 open the context menu under the caret,
      // as a right click opens it under the pointer.
      if (vxWidget_IsEnabled(node) && IsContextMenuKey(e)) {
        const int64_t caret = Raw(s, SCI_GETCURRENTPOS);
        const int64_t cx = Raw(s, SCI_POINTXFROMPOSITION, 0, caret), cy = Raw(s, SCI_POINTYFROMPOSITION, 0, caret);
        const int64_t below = cy + Raw(s, SCI_TEXTHEIGHT, static_cast<uint64_t>(Raw(s, SCI_LINEFROMPOSITION, static_cast<uint64_t>(caret))));
        OpenContextMenu(s, node, static_cast<int>(std::clamp<int64_t>(cx, 0, node->width)),
                        static_cast<int>(std::clamp<int64_t>(below, 0, node->height)));
        return true;
      }
      const int32_t key = vxCodeEdit_MapKey(e->key);
      if (!vxWidget_IsEnabled(node) || key == 0) return false;
      if (s->onKey && s->onKey(node, e)) {
        if (StateOf(node) && s->editor) UpdateImeArea(s);
        return true;
      }
      const bool consumed = SciVx_KeyDown(s->editor, key, vxCodeEdit_MapModifiers(e->modifiers)) != 0;
      if (s->editor) UpdateImeArea(s);
      return consumed;
    }
    case VX_EV_TEXT:
      if (!(s->onKey && s->onKey(node, e))) vxCodeEdit_InputText(node, e->text);
      if (StateOf(node) && s->editor) UpdateImeArea(s);
      return true;
    case VX_EV_TEXTEDITING: {
      const char* text = e->text ? e->text : "";
      SciVx_ImeCompose(s->editor, text, static_cast<int>(std::char_traits<char>::length(text)), e->number);
      UpdateImeArea(s);
      return true;
    }
    case VX_EV_TIMER: {
      const int32_t reason = e->timerId - kEditorTimerBase;
      if (reason < 0 || reason >= kEditorTimerReasons) return false;
      SciVx_Tick(s->editor, reason);
      return true;
    }
    case VX_EV_SCALE:
      SciVx_SetEditorDpi(s->editor, static_cast<int>(std::lround(e->newScale * 96.0f)));
      UpdateLineNumberMargin(s);
      s->dirty = 1;
      s->paintWhole = 1;
      vxWidget_Invalidate(node);
      if (s->onScaleChanged) s->onScaleChanged(node, e->oldScale, e->newScale);
      return true;
    default:
      return false;
  }
}

int64_t vxCodeEdit_Send(VX_WIDGET* node, uint32_t message, uint64_t wParam, int64_t lParam) {
  VXCODEEDIT_STATE* s = LiveOf(node);
  if (!s) return 0;
  Module().active = s;
  return SciVx_Send(s->editor, message, wParam, lParam);
}

int64_t vxCodeEdit_SendText(VX_WIDGET* node, uint32_t message, int64_t wParam, std::u16string_view text) {
  const std::string utf8 = vx::Utf8FromUtf16(text);
  return vxCodeEdit_Send(node, message, static_cast<uint64_t>(wParam), reinterpret_cast<int64_t>(utf8.c_str()));
}

#define VXCE_SETTER(Name, Field, Type)                                  \
  void vxCodeEdit_Set##Name##Callback(VX_WIDGET* node, Type fn) {       \
    if (VXCODEEDIT_STATE* s = StateOf(node)) s->Field = fn;             \
  }
VXCE_SETTER(Change, onChange, VXCODEEDIT_ChangeSub)
VXCE_SETTER(CharAdded, onCharAdded, VXCODEEDIT_CharAddedSub)
VXCE_SETTER(UpdateUI, onUpdateUI, VXCODEEDIT_UpdateUISub)
VXCE_SETTER(Dirty, onDirtyChanged, VXCODEEDIT_DirtySub)
VXCE_SETTER(MarginClick, onMarginClick, VXCODEEDIT_MarginClickSub)
VXCE_SETTER(DoubleClick, onDoubleClick, VXCODEEDIT_DoubleClickSub)
VXCE_SETTER(Notify, onNotify, VXCODEEDIT_NotifySub)
VXCE_SETTER(ContextMenu, onContextMenu, VXCODEEDIT_ContextMenuSub)
VXCE_SETTER(Scale, onScaleChanged, VXCODEEDIT_ScaleSub)
VXCE_SETTER(Key, onKey, VXCODEEDIT_KeySub)
#undef VXCE_SETTER

// ---- Properties ------------------------------------------------------------------

void vxCodeEdit_SetText(VX_WIDGET* node, std::u16string_view text) {
  if (!LiveOf(node)) return;
  vxCodeEdit_SetTextUtf8(node, vx::Utf8FromUtf16(text));
}

void vxCodeEdit_SetTextUtf8(VX_WIDGET* node, std::string_view utf8) {
  if (!LiveOf(node)) return;
  // SCI_SETTEXT reads a C string and would cut the text at its first NUL;
  // appending with a length keeps every byte, so a file with NULs loads whole.
  vxCodeEdit_Send(node, SCI_BEGINUNDOACTION);
  vxCodeEdit_Send(node, SCI_SETTEXT, 0, reinterpret_cast<int64_t>(""));
  vxCodeEdit_Send(node, SCI_APPENDTEXT, utf8.size(), reinterpret_cast<int64_t>(utf8.data()));
  vxCodeEdit_Send(node, SCI_ENDUNDOACTION);
}

bool vxCodeEdit_AttachLoaded(VX_WIDGET* node, SciVxLoader loader) {
  VXCODEEDIT_STATE* s = StateOf(node);
  if (!s || !s->editor) {
    SciVx_ReleaseLoader(loader);
    return false;
  }
  if (!SciVx_AttachLoaded(s->editor, loader)) return false;
  // A document put in place reports no insertion, which is what keeps the
  // line-number margin as wide as the line count otherwise.
  UpdateLineNumberMargin(s);
  return true;
}

std::u16string vxCodeEdit_GetText(VX_WIDGET* node) {
  if (!LiveOf(node)) return {};
  const int64_t length = vxCodeEdit_Send(node, SCI_GETLENGTH);
  if (length <= 0) return {};
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  vxCodeEdit_Send(node, SCI_GETTEXT, static_cast<uint64_t>(length) + 1, reinterpret_cast<int64_t>(buffer.data()));
  buffer.resize(static_cast<size_t>(length));
  return vx::Utf16FromUtf8(buffer);
}

bool vxCodeEdit_SetLexer(VX_WIDGET* node, const char* name) {
  if (!LiveOf(node)) return false;
  void* lexer = SciVx_CreateLexer(name);
  if (!lexer) return false;
  vxCodeEdit_Send(node, SCI_SETILEXER, 0, reinterpret_cast<int64_t>(lexer));
  return true;
}

void vxCodeEdit_SetFont(VX_WIDGET* node, std::u16string_view file, int32_t points) {
  VXCODEEDIT_STATE* s = StateOf(node);
  if (!s) return;
  s->fontFile = vx::Utf8FromUtf16(file);
  s->fontPoints = points;
  Module().defaultFontFile = s->fontFile;
  if (!s->editor) return;
  Module().active = s;
  SciVx_SetEditorFontPath(s->editor, s->fontFile.c_str());
  Raw(s, SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<int64_t>("vxCodeEdit"));
  Raw(s, SCI_STYLESETSIZE, STYLE_DEFAULT, points);
  Raw(s, SCI_STYLECLEARALL);
  UpdateLineNumberMargin(s);
}

std::u16string vxCodeEdit_GetFontFile(VX_WIDGET* node) {
  VXCODEEDIT_STATE* s = StateOf(node);
  return s ? vx::Utf16FromUtf8(s->fontFile) : std::u16string();
}

int32_t vxCodeEdit_GetFontPoints(VX_WIDGET* node) {
  VXCODEEDIT_STATE* s = StateOf(node);
  return s ? s->fontPoints : 0;
}

void vxCodeEdit_SetKeywords(VX_WIDGET* node, std::u16string_view words) {
  if (LiveOf(node)) vxCodeEdit_SendText(node, SCI_SETKEYWORDS, 0, words);
}

void vxCodeEdit_SetReadOnly(VX_WIDGET* node, bool on) { vxCodeEdit_Send(node, SCI_SETREADONLY, on ? 1 : 0); }
bool vxCodeEdit_GetReadOnly(VX_WIDGET* node) { return vxCodeEdit_Send(node, SCI_GETREADONLY) != 0; }
void vxCodeEdit_SetTabWidth(VX_WIDGET* node, int32_t width) {
  vxCodeEdit_Send(node, SCI_SETTABWIDTH, static_cast<uint64_t>(width < 1 ? 1 : width));
}
int32_t vxCodeEdit_GetTabWidth(VX_WIDGET* node) {
  return static_cast<int32_t>(vxCodeEdit_Send(node, SCI_GETTABWIDTH));
}
void vxCodeEdit_SetIndentWidth(VX_WIDGET* node, int32_t width) {
  vxCodeEdit_Send(node, SCI_SETINDENT, static_cast<uint64_t>(width < 0 ? 0 : width));
}
int32_t vxCodeEdit_GetIndentWidth(VX_WIDGET* node) {
  return static_cast<int32_t>(vxCodeEdit_Send(node, SCI_GETINDENT));
}
void vxCodeEdit_SetUseTabs(VX_WIDGET* node, bool on) { vxCodeEdit_Send(node, SCI_SETUSETABS, on ? 1 : 0); }
bool vxCodeEdit_GetUseTabs(VX_WIDGET* node) { return vxCodeEdit_Send(node, SCI_GETUSETABS) != 0; }
void vxCodeEdit_SetEOLMode(VX_WIDGET* node, int32_t mode) {
  if (mode >= 0 && mode <= 2) vxCodeEdit_Send(node, SCI_SETEOLMODE, static_cast<uint64_t>(mode));
}
int32_t vxCodeEdit_GetEOLMode(VX_WIDGET* node) {
  return static_cast<int32_t>(vxCodeEdit_Send(node, SCI_GETEOLMODE));
}
void vxCodeEdit_SetWrapMode(VX_WIDGET* node, int32_t mode) {
  if (mode >= 0 && mode <= 3) vxCodeEdit_Send(node, SCI_SETWRAPMODE, static_cast<uint64_t>(mode));
}
int32_t vxCodeEdit_GetWrapMode(VX_WIDGET* node) {
  return static_cast<int32_t>(vxCodeEdit_Send(node, SCI_GETWRAPMODE));
}
void vxCodeEdit_SetLineNumbers(VX_WIDGET* node, bool on) {
  VXCODEEDIT_STATE* s = StateOf(node);
  if (!s) return;
  s->lineNumbers = on;
  UpdateLineNumberMargin(s);
}
bool vxCodeEdit_GetLineNumbers(VX_WIDGET* node) {
  VXCODEEDIT_STATE* s = StateOf(node);
  return s && s->lineNumbers;
}
void vxCodeEdit_SetIndentGuides(VX_WIDGET* node, bool on) {
  vxCodeEdit_Send(node, SCI_SETINDENTATIONGUIDES, on ? SC_IV_LOOKBOTH : SC_IV_NONE);
}
bool vxCodeEdit_GetIndentGuides(VX_WIDGET* node) {
  return vxCodeEdit_Send(node, SCI_GETINDENTATIONGUIDES) != 0;
}
void vxCodeEdit_SetHighlightCurrentLine(VX_WIDGET* node, bool on) {
  vxCodeEdit_Send(node, SCI_SETCARETLINEVISIBLE, on ? 1 : 0);
}
bool vxCodeEdit_GetHighlightCurrentLine(VX_WIDGET* node) {
  return vxCodeEdit_Send(node, SCI_GETCARETLINEVISIBLE) != 0;
}
void vxCodeEdit_SetViewWhitespace(VX_WIDGET* node, bool on) {
  vxCodeEdit_Send(node, SCI_SETVIEWWS, on ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
}
bool vxCodeEdit_GetViewWhitespace(VX_WIDGET* node) { return vxCodeEdit_Send(node, SCI_GETVIEWWS) != 0; }
void vxCodeEdit_SetViewEOL(VX_WIDGET* node, bool on) { vxCodeEdit_Send(node, SCI_SETVIEWEOL, on ? 1 : 0); }
bool vxCodeEdit_GetViewEOL(VX_WIDGET* node) { return vxCodeEdit_Send(node, SCI_GETVIEWEOL) != 0; }
void vxCodeEdit_SetZoom(VX_WIDGET* node, int32_t zoom) {
  vxCodeEdit_Send(node, SCI_SETZOOM, static_cast<uint64_t>(static_cast<int64_t>(zoom)));
}
int32_t vxCodeEdit_GetZoom(VX_WIDGET* node) { return static_cast<int32_t>(vxCodeEdit_Send(node, SCI_GETZOOM)); }
