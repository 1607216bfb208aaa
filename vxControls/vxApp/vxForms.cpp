#include "vxControls/vxApp/vxForms.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <vector>
#include <cmath>

#include "base/text.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxAppInternal.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace {

bool Listed(VX_FORM* f) {
  auto& forms = vxapp::Forms();
  return f && std::find(forms.begin(), forms.end(), f) != forms.end();
}

void FitClient(VX_FORM* f) {
  VX_WIDGET* root = vxHost_Root(f->Host);
  if (root && f->Widget) vxWidget_SetBounds(f->Widget, 0, 0, root->width, root->height);
}

int RoundI(float v) { return static_cast<int>(std::lround(v)); }

void ApplyLimits(VX_FORM* f) {
  SDL_Window* w = f->Host ? f->Host->window : nullptr;
  if (!w) return;
  const float density = f->Host->density > 0 ? f->Host->density : 1.0f;
  const float k = f->Host->scale / density;
  SDL_SetWindowMaximumSize(w, 0, 0);
  SDL_SetWindowMinimumSize(w, RoundI(static_cast<float>(f->MinWidth) * k), RoundI(static_cast<float>(f->MinHeight) * k));
  SDL_SetWindowMaximumSize(w, RoundI(static_cast<float>(f->MaxWidth) * k), RoundI(static_cast<float>(f->MaxHeight) * k));
}

// The forms one of whose handlers is running, innermost last; vxForm_Destroy
// empties a form's slot.
std::vector<VX_FORM*>& HandledForms() {
  static std::vector<VX_FORM*> forms;
  return forms;
}

// Runs a handler of the form's; false when the handler ended the form
// (vxForm_Destroy of it, or vxApp_Quit taking every form), which then must
// not be touched. The slot is asked, not the form list: a form made
// meanwhile may stand at the freed one's address.
template <typename Run>
bool Outlives(VX_FORM* f, Run run) {
  const size_t at = HandledForms().size();
  HandledForms().push_back(f);
  run();
  const bool alive = HandledForms()[at] != nullptr;
  HandledForms().resize(at);
  return alive;
}

// Presses the window's default or cancel button for a key that reached the
// form: the button takes it as Enter on itself, so it clicks as a focused
// button does (once per press, not on the key's repeats). A button that is
// hidden or disabled, itself or through its parents, is not pressed.
bool PressButton(VX_WIDGET* button, const VX_EVENT* key) {
  if (!button || !vxWidget_IsVisible(button) || !vxWidget_IsEnabled(button)) return false;
  VX_EVENT enter = *key;
  enter.key = SDLK_RETURN;
  enter.modifiers = 0;
  return vxWidget_Send(button, &enter);
}

// Gives the Resize handler the client's size.
void ReportSize(VX_FORM* f) {
  if (!f->onResize || !f->Widget) return;
  f->SizeReported = true;
  f->ReportedWidth = f->Widget->width;
  f->ReportedHeight = f->Widget->height;
  f->onResize(f, f->ReportedWidth, f->ReportedHeight);
}

bool ClientHandler(VX_WIDGET* node, VX_EVENT* ev) {
  VX_FORM* f = static_cast<VX_FORM*>(node->state);
  if (!f) return false;
  switch (ev->kind) {
    case VX_EV_PAINT:
      if (f->onPaint) f->onPaint(f, ev->painter);
      return true;
    case VX_EV_RESIZED:
      ReportSize(f);
      return true;
    case VX_EV_KEYDOWN: {
      bool handled = false;
      if (f->onKeyDown && (!Outlives(f, [&] { handled = f->onKeyDown(f, ev->key, ev->modifiers); }) || handled))
        return true;
      const bool enter = ev->key == SDLK_RETURN || ev->key == SDLK_KP_ENTER;
      // A handler that saw the key on its way here (a text box's
      // EnterPressed) and ended the dialog's run, or closed it, has
      // answered it: the default or cancel button would run after the
      // run's end and put its own result over the one chosen.
      if ((enter || ev->key == SDLK_ESCAPE) && f->Modal && f->Host->endModal) return true;
      if (enter) return PressButton(f->Host->defaultButton, ev);
      if (ev->key == SDLK_ESCAPE) {
        bool pressed = false;
        // A Cancel button that ends the form (vxForm_Destroy, vxApp_Quit)
        // leaves no run to end.
        if (!Outlives(f, [&] { pressed = PressButton(f->Host->cancelButton, ev); })) return true;
        // The cancel button's handler may end the run with a result of its
        // own; otherwise Escape ends it as cancelled.
        if (f->Modal && !f->Host->endModal) vxHost_EndModal(f->Host, VXFORM_RESULT_CANCEL);
        return pressed || f->Modal;
      }
      return false;
    }
    case VX_EV_SCALE:
      ApplyLimits(f);
      if (f->onScaleChanged) f->onScaleChanged(f, ev->oldScale, ev->newScale);
      return true;
    default:
      return false;
  }
}

// The windows over a form's window that are no forms (a message box the
// form's handler opened) go with it when it closes inside a handler, as
// they do when it is freed at once: their runs end with no answer.
void CloseOwnedBoxes(VX_HOST* host) {
  for (int32_t i = vxHost_Count(); i-- > 0;) {
    VX_HOST* h = vxHost_At(i);
    if (!h || h == host || h->closed || h->kind != VX_HOST_DIALOG || vxForm_FromHost(h)) continue;
    bool owned = false;
    for (const VX_HOST* o = h->owner; o && !owned; o = o->owner) owned = o == host;
    if (!owned) continue;
    vxHost_Close(h);
    vxHost_EndModal(h, 0);  // after the close, which may answer for the box
  }
}

// The close rule shared by vxForm_Close and the window's close button.
// Returns true when the host should leave the request alone.
bool ApplyCloseRule(VX_FORM* f) {
  if (f->onClose) {
    bool keep = false;
    // A Close handler that ended the form leaves nothing to close.
    if (!Outlives(f, [&] { keep = !f->onClose(f); }) || keep) return true;
  }
  if (f->Modal) {
    vxHost_EndModal(f->Host, VXFORM_RESULT_CANCEL);
    return true;
  }
  f->Host->closeRequested = 1;
  return true;
}

}  // namespace

namespace vxapp {

// A form whose close was accepted stays until the loop comes round to free
// it, and input queued behind the key or click that closed it (Enter
// pressed twice on a button that adds a record and closes its window)
// would otherwise run its handlers again: the record added twice, the
// Close handler asked twice. The form is gone for the user; so is its input.
// Releases still go through: they start nothing (a button whose press was
// dropped does not click), and the toolkit's note of keys and buttons held
// (the character of a Space that pressed a button, which its release
// forgets) must see them.
bool InputOfClosedForm(const SDL_Event* e) {
  VX_HOST* target = nullptr;
  switch (e->type) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_TEXT_EDITING:
    case SDL_EVENT_TEXT_INPUT:
      target = vxHost_KeyEventTarget(e);
      break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_WHEEL:
    case SDL_EVENT_DROP_BEGIN:
    case SDL_EVENT_DROP_FILE:
    case SDL_EVENT_DROP_TEXT:
    case SDL_EVENT_DROP_COMPLETE:
      target = vxHost_FromWindowId(vxHost_EventWindowId(e));
      break;
    default:
      return false;
  }
  const VX_FORM* f = target ? vxForm_FromHost(target) : nullptr;
  return f && !f->Modal && target->closeRequested;
}

}  // namespace vxapp

namespace {

bool HostCloseRequest(VX_HOST* host) {
  VX_FORM* f = vxForm_FromHost(host);
  if (!f) return false;  // the host handles its own close button
  return ApplyCloseRule(f);
}

void HostResized(VX_HOST* host) {
  if (VX_FORM* f = vxForm_FromHost(host)) FitClient(f);
}

void Place(VX_FORM* f) {
  SDL_Window* w = f->Host->window;
  if (!w) return;
  if (f->StartPosition == VXFORM_POS_CENTER_SCREEN ||
      (f->StartPosition == VXFORM_POS_CENTER_OWNER && !(f->Owner && f->Owner->Host && f->Owner->Host->window))) {
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else if (f->StartPosition == VXFORM_POS_CENTER_OWNER) {
    int ox = 0, oy = 0, ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(f->Owner->Host->window, &ox, &oy);
    SDL_GetWindowSize(f->Owner->Host->window, &ow, &oh);
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_SetWindowPosition(w, ox + (ow - ww) / 2, oy + (oh - wh) / 2);
  }
  if (f->WindowState == VXFORM_STATE_MAXIMIZED) SDL_MaximizeWindow(w);
  else if (f->WindowState == VXFORM_STATE_MINIMIZED) SDL_MinimizeWindow(w);
  else if (f->WindowState != 0) SDL_RestoreWindow(w);
}

void FirstShow(VX_FORM* f) {
  f->Shown = true;
  FitClient(f);
  // The first show tells the program the size the window opens with, once:
  // a window shown maximized has usually been resized by the system while
  // it was being shown, and that resize has reported the same size already.
  if (f->Widget && f->SizeReported && f->ReportedWidth == f->Widget->width && f->ReportedHeight == f->Widget->height)
    return;
  ReportSize(f);
}

}  // namespace

VX_FORM* vxForm_Create(const std::u16string& title, int32_t width, int32_t height, VX_FORM* owner,
                       float requestedScale) {
  if (!vxApp_IsStarted() || static_cast<int>(vxapp::Forms().size()) >= vxapp::kMaxForms) return nullptr;
  const VXAPP_OPTIONS options = vxApp_GetOptions();
  VX_HOST* host = nullptr;
  if (owner && owner->Host) {
    const float s = owner->Host->scale;
    host = vxHost_CreateDialog(owner->Host, title, RoundI(static_cast<float>(width) * s),
                               RoundI(static_cast<float>(height) * s), false);
  } else {
    host = vxHost_Create(title, width, height, vxApp_ResolveFontFile(options.FontUIFile), requestedScale);
  }
  if (!host) return nullptr;
  auto* f = new VX_FORM{};
  f->Host = host;
  f->Owner = owner;
  vxapp::Forms().push_back(f);
  if (!vxapp::MainForm()) vxapp::MainForm() = f;
  host->background = vxTheme_Current().Window;
  const std::u16string ui = vxApp_ResolveFontFile(options.FontUIFile);
  if (TTF_Font* font = vxHost_OpenFont(host, ui, options.FontUISize)) {
    host->defaultFont = font;
    f->Fonts[VXFONT_UI] = font;
    f->FontSizes[VXFONT_UI] = options.FontUISize;
    f->FontFiles[VXFONT_UI] = ui;
  }
  f->Widget = vxHost_CreateWidget(host, 0, ClientHandler, f);
  FitClient(f);
  host->onResize = HostResized;
  host->onCloseRequest = HostCloseRequest;
  return f;
}

void vxForm_Show(VX_FORM* f) {
  if (!f || !f->Host) return;
  const bool first = !f->Shown;
  if (first) Place(f);
  vxHost_Show(f->Host);
  if (!first) return;
  FirstShow(f);
  if (!vxHost_Focus(f->Host)) vxHost_FocusNext(f->Host, false);
}

namespace {

// The forms whose ShowModal is running, innermost last; a slot is emptied
// when its form is destroyed meanwhile (by a handler, a timer or a quit),
// so that ShowModal does not touch it again.
std::vector<VX_FORM*>& ModalForms() {
  static std::vector<VX_FORM*> forms;
  return forms;
}

}  // namespace

int32_t vxForm_ShowModal(VX_FORM* f) {
  if (!f || !f->Host) return 0;
  // A form runs one modal loop at a time: a nested run on the same window
  // would take the running one's end for its own and hide the dialog under
  // it, so a second call is refused with no result.
  if (f->Modal) return 0;
  f->Modal = true;
  if (!f->Shown) {
    Place(f);
    FirstShow(f);
  }
  const size_t run = ModalForms().size();
  ModalForms().push_back(f);
  int32_t result = vxHost_RunModal(f->Host);
  const bool destroyed = ModalForms()[run] == nullptr;
  ModalForms().resize(run);
  if (destroyed) return 0;
  vxHost_Hide(f->Host);
  f->Modal = false;
  return result;
}

void vxForm_EndModal(VX_FORM* f, int32_t result) {
  if (f && f->Modal) vxHost_EndModal(f->Host, result);
}

void vxForm_Close(VX_FORM* f) {
  if (!f || !f->Host) return;
  if (!Listed(f)) {
    f->Host->closeRequested = 1;
    return;
  }
  ApplyCloseRule(f);
}

void vxForm_Destroy(VX_FORM* f) {
  if (!f || f->Destroying || !Listed(f)) return;
  f->Destroying = true;
  for (;;) {
    VX_FORM* child = nullptr;
    auto& forms = vxapp::Forms();
    for (size_t i = forms.size(); i-- > 0;) {
      if (forms[i]->Owner == f && !forms[i]->Destroying) {
        child = forms[i];
        break;
      }
    }
    if (!child) break;
    vxForm_Destroy(child);
  }
  if (f->onDestroy) f->onDestroy(f);
  for (VX_FORM*& running : ModalForms())
    if (running == f) running = nullptr;
  for (VX_FORM*& handled : HandledForms())
    if (handled == f) handled = nullptr;
  if (vxHost_DispatchDepth() > 0) {
    // A handler of this window may be running: its button's click that
    // destroys the form, or a vxApp_DoEvents in it that lets the window's
    // close through. The window closes now and the loop frees it once no
    // event is being handled, so that the handler returns through a window
    // still there; a modal run of it ends, with no result.
    if (f->Widget) f->Widget->state = nullptr;
    vxHost_EndModal(f->Host, VXFORM_RESULT_NONE);
    vxHost_Close(f->Host);
    CloseOwnedBoxes(f->Host);
  } else {
    vxHost_Destroy(f->Host);
  }
  auto& forms = vxapp::Forms();
  forms.erase(std::find(forms.begin(), forms.end(), f));
  if (vxapp::MainForm() == f) vxapp::MainForm() = nullptr;
  delete f;
}

void vxForm_Invalidate(VX_FORM* f) {
  if (f) vxHost_Invalidate(f->Host);
}

VX_HOST* vxForm_Host(VX_FORM* f) { return f ? f->Host : nullptr; }
VX_WIDGET* vxForm_Widget(VX_FORM* f) { return f ? f->Widget : nullptr; }

VX_FORM* vxForm_FromHost(VX_HOST* host) {
  if (!host) return nullptr;
  for (VX_FORM* f : vxapp::Forms())
    if (f->Host == host) return f;
  return nullptr;
}

VX_FORM* vxForm_FromWidget(VX_WIDGET* widget) {
  if (!widget) return nullptr;
  for (VX_HOST* h = widget->host; h; h = h->owner)
    if (VX_FORM* f = vxForm_FromHost(h)) return f;
  return nullptr;
}

int32_t vxForm_Scale(VX_FORM* f, int32_t value) { return f ? vxHost_Scale(f->Host, value) : value; }

TTF_Font* vxForm_Font(VX_FORM* f, int32_t role) {
  if (!f || role < 0 || role >= kFormFontRoles) return nullptr;
  if (f->Fonts[role]) return f->Fonts[role];
  const VXAPP_OPTIONS o = vxApp_GetOptions();
  std::u16string file;
  float size = o.FontUISize;
  switch (role) {
    case VXFONT_UI_SMALL:
      size -= 1;
      file = vxApp_ResolveFontFile(o.FontUIFile);
      break;
    case VXFONT_UI_LARGE:
      size += 2;
      file = vxApp_ResolveFontFile(o.FontUIFile);
      break;
    case VXFONT_UI_BOLD:
      file = vxApp_ResolveFontFile(o.FontUIBoldFile);
      break;
    case VXFONT_GLYPH:
      file = vxApp_GlyphFace();
      break;
    case VXFONT_GLYPH_LARGE:
      size += 2;
      file = vxApp_GlyphFace();
      break;
    case VXFONT_MONO:
      file = vxApp_MonoFace();
      break;
    default:
      file = vxApp_ResolveFontFile(o.FontUIFile);
      break;
  }
  if (file.empty()) file = vxApp_ResolveFontFile(o.FontUIFile);
  f->Fonts[role] = vxHost_OpenFont(f->Host, file, size);
  f->FontSizes[role] = size;
  f->FontFiles[role] = file;
  return f->Fonts[role];
}

std::u16string vxForm_FontFile(VX_FORM* f, int32_t role) {
  if (!f || role < 0 || role >= kFormFontRoles) return {};
  vxForm_Font(f, role);
  return f->FontFiles[role];
}

float vxForm_FontSize(VX_FORM* f, int32_t role) {
  if (!f || role < 0 || role >= kFormFontRoles) return 0;
  vxForm_Font(f, role);
  return f->FontSizes[role];
}

TTF_Font* vxForm_AddCjkFallbackFonts(VX_FORM* f) {
  if (!f) return nullptr;
  const std::string systemFont = vx::CjkFallbackFont();
  const bool haveSystemFont = !systemFont.empty() && vx::IsRegularFile(systemFont);
  const bool haveSubset = vxHost_HasResource("mem:NotoSansSC-vxEdit.otf");
  TTF_Font* first = nullptr;
  for (int32_t role = VXFONT_UI; role <= VXFONT_UI_LARGE; ++role) {
    TTF_Font* font = vxForm_Font(f, role);
    if (!font) continue;
    const float size = vxForm_FontSize(f, role);
    if (haveSubset) {
      if (TTF_Font* sub = vxHost_OpenFont(f->Host, u"mem:NotoSansSC-vxEdit.otf", size)) {
        TTF_AddFallbackFont(font, sub);
        if (!first) first = sub;
      }
    }
    // The system font is large and slow to open; it is opened the first time
    // a text of this role has a character that the fonts before it lack.
    if (haveSystemFont) {
      vxFont_AddFallbackLater(font, [host = f->Host, path = vx::Utf16FromUtf8(systemFont), size] {
        return vxHost_OpenFont(host, path, size);
      });
    }
  }
  return first;
}

void vxForm_OnResize(VX_FORM* f, VXFORM_RESIZE_PROC p) {
  if (f) f->onResize = p;
}
void vxForm_OnPaint(VX_FORM* f, VXFORM_PAINT_PROC p) {
  if (f) f->onPaint = p;
}
void vxForm_OnKeyDown(VX_FORM* f, VXFORM_KEY_PROC p) {
  if (f) f->onKeyDown = p;
}
void vxForm_OnClose(VX_FORM* f, VXFORM_CLOSE_PROC p) {
  if (f) f->onClose = p;
}
void vxForm_OnDestroy(VX_FORM* f, VXFORM_PROC p) {
  if (f) f->onDestroy = p;
}
void vxForm_OnThemeChanged(VX_FORM* f, VXFORM_PROC p) {
  if (f) f->onThemeChanged = p;
}
void vxForm_OnScaleChanged(VX_FORM* f, VXFORM_SCALE_PROC p) {
  if (f) f->onScaleChanged = p;
}
void vxForm_SetStartPosition(VX_FORM* f, int32_t v) {
  if (f) f->StartPosition = v;
}
void vxForm_SetWindowState(VX_FORM* f, int32_t v) {
  if (f) f->WindowState = v;
}
// The window exists from vxForm_Create on, so the limits reach it at once;
// a scale change applies them again in the new pixels.
void vxForm_SetMinSize(VX_FORM* f, int32_t w, int32_t h) {
  if (!f) return;
  f->MinWidth = w;
  f->MinHeight = h;
  ApplyLimits(f);
}
void vxForm_SetMaxSize(VX_FORM* f, int32_t w, int32_t h) {
  if (!f) return;
  f->MaxWidth = w;
  f->MaxHeight = h;
  ApplyLimits(f);
}
