// Forms: an application's top-level windows. A form is a host window with one
// client widget that always fills it, fonts by role, window-level callbacks,
// placement and size limits, and modal operation with a result. This is the
// form half of the application module; the application half (vxApp.h) keeps
// the list of forms and runs them.
#pragma once

#include <cstdint>
#include <string>

struct VX_HOST;
struct VX_WIDGET;
struct VX_PAINT;
struct TTF_Font;
struct VX_FORM;

// Font roles.
enum : int32_t {
  VXFONT_UI = 0,
  VXFONT_UI_SMALL = 1,
  VXFONT_UI_BOLD = 2,
  VXFONT_UI_LARGE = 3,
  VXFONT_GLYPH = 4,
  VXFONT_GLYPH_LARGE = 5,
  VXFONT_MONO = 6,
};
inline constexpr int kFormFontRoles = 7;

enum : int32_t { VXFORM_POS_DEFAULT = 0, VXFORM_POS_CENTER_SCREEN = 1, VXFORM_POS_CENTER_OWNER = 2 };
enum : int32_t { VXFORM_STATE_NORMAL = 0, VXFORM_STATE_MAXIMIZED = 1, VXFORM_STATE_MINIMIZED = 2 };
// What vxForm_ShowModal returns: NONE when the run ended with no result
// (the application quit, or the form was already running modally), CANCEL for Escape and for the window's close
// button; OK is the value an accepting button passes to vxForm_EndModal.
// A program may end the run with any other value of its own.
enum : int32_t { VXFORM_RESULT_NONE = 0, VXFORM_RESULT_OK = 1, VXFORM_RESULT_CANCEL = 2 };

using VXFORM_RESIZE_PROC = void (*)(VX_FORM* form, int32_t width, int32_t height);
using VXFORM_PAINT_PROC = void (*)(VX_FORM* form, VX_PAINT* painter);
using VXFORM_KEY_PROC = bool (*)(VX_FORM* form, int32_t key, int32_t modifiers);  // true = handled
using VXFORM_CLOSE_PROC = bool (*)(VX_FORM* form);                                // false refuses
using VXFORM_PROC = void (*)(VX_FORM* form);
using VXFORM_SCALE_PROC = void (*)(VX_FORM* form, float oldScale, float newScale);

struct VX_FORM {
  VX_HOST* Host;
  VX_WIDGET* Widget;  // the client widget, always the root's size
  VX_FORM* Owner;
  bool Modal;
  bool Shown;
  bool Destroying;
  TTF_Font* Fonts[kFormFontRoles];  // owned by the window's font list
  float FontSizes[kFormFontRoles];
  std::u16string FontFiles[kFormFontRoles];
  void* Tag;
  int32_t StartPosition;
  int32_t WindowState;
  int32_t MinWidth, MinHeight, MaxWidth, MaxHeight;  // design units; 0 = no limit
  bool SizeReported;                                 // the Resize handler has had a size
  int32_t ReportedWidth, ReportedHeight;             // the size it last had
  VXFORM_RESIZE_PROC onResize;
  VXFORM_PAINT_PROC onPaint;
  VXFORM_KEY_PROC onKeyDown;
  VXFORM_CLOSE_PROC onClose;
  VXFORM_PROC onDestroy;
  VXFORM_PROC onThemeChanged;
  VXFORM_SCALE_PROC onScaleChanged;
};

// A hidden form: a dialog of the owner (sizes at the owner's scale) or a main window.
VX_FORM* vxForm_Create(const std::u16string& title, int32_t width, int32_t height, VX_FORM* owner,
                       float requestedScale);
void vxForm_Show(VX_FORM* form);
// Runs the form modally; hidden afterwards, not destroyed. A form already
// running modally is not run again: the call returns VXFORM_RESULT_NONE.
int32_t vxForm_ShowModal(VX_FORM* form);
void vxForm_EndModal(VX_FORM* form, int32_t result);
// Asks the form to close; the close callback may refuse.
void vxForm_Close(VX_FORM* form);
// Destroys the form after its owned forms.
void vxForm_Destroy(VX_FORM* form);
void vxForm_Invalidate(VX_FORM* form);
VX_HOST* vxForm_Host(VX_FORM* form);
VX_WIDGET* vxForm_Widget(VX_FORM* form);
VX_FORM* vxForm_FromHost(VX_HOST* host);
// The form of the widget's window, or of the nearest owner window.
VX_FORM* vxForm_FromWidget(VX_WIDGET* widget);
int32_t vxForm_Scale(VX_FORM* form, int32_t value);
TTF_Font* vxForm_Font(VX_FORM* form, int32_t role);
std::u16string vxForm_FontFile(VX_FORM* form, int32_t role);
float vxForm_FontSize(VX_FORM* form, int32_t role);
// Gives the form's interface fonts (UI to UI_LARGE) their CJK fallbacks: the
// embedded subset, then the system's CJK font, opened the first time a text
// needs it, so every window draws Chinese, buttons included. Call it once per
// form; with neither font at hand it adds nothing. The first subset font
// opened is returned, or none.
TTF_Font* vxForm_AddCjkFallbackFonts(VX_FORM* form);
void vxForm_OnResize(VX_FORM* form, VXFORM_RESIZE_PROC proc);
void vxForm_OnPaint(VX_FORM* form, VXFORM_PAINT_PROC proc);
void vxForm_OnKeyDown(VX_FORM* form, VXFORM_KEY_PROC proc);
void vxForm_OnClose(VX_FORM* form, VXFORM_CLOSE_PROC proc);
void vxForm_OnDestroy(VX_FORM* form, VXFORM_PROC proc);
void vxForm_OnThemeChanged(VX_FORM* form, VXFORM_PROC proc);
void vxForm_OnScaleChanged(VX_FORM* form, VXFORM_SCALE_PROC proc);
void vxForm_SetStartPosition(VX_FORM* form, int32_t position);
void vxForm_SetWindowState(VX_FORM* form, int32_t state);
void vxForm_SetMinSize(VX_FORM* form, int32_t width, int32_t height);
void vxForm_SetMaxSize(VX_FORM* form, int32_t width, int32_t height);
