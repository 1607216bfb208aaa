// The code-editing control: a widget node whose state owns one editor of the
// editing component. It turns toolkit events into editor calls, paints the
// editor into a texture of its own and blits it, runs the editor's timers as
// widget timers (ids 1000 to 1004), bridges the clipboard, forwards the
// editor's notifications to nine optional procedures and offers a small
// property API over the editor's messages. All colours are the editor's own
// styles. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxCodeEdit/scinvx/SciVx.h"
#include "vxControls/vxHost/vxHost.h"

// The toolkit's name for the component's notification record (136 bytes).
using VXCE_NOTIFICATION = SciVxNotification;

using VXCODEEDIT_ChangeSub = void (*)(VX_WIDGET* node);
using VXCODEEDIT_CharAddedSub = void (*)(VX_WIDGET* node, int32_t ch);
using VXCODEEDIT_UpdateUISub = void (*)(VX_WIDGET* node, int32_t updated);
using VXCODEEDIT_DirtySub = void (*)(VX_WIDGET* node, bool isDirty);
using VXCODEEDIT_MarginClickSub = void (*)(VX_WIDGET* node, int32_t margin, int64_t position,
                                           int32_t modifiers);
using VXCODEEDIT_DoubleClickSub = void (*)(VX_WIDGET* node, int64_t position, int64_t nLine);
using VXCODEEDIT_NotifySub = void (*)(VX_WIDGET* node, const VXCE_NOTIFICATION* record);
using VXCODEEDIT_ContextMenuSub = void (*)(VX_WIDGET* node, int32_t x, int32_t y);
using VXCODEEDIT_ScaleSub = void (*)(VX_WIDGET* node, float fOld, float fNew);
// Sees a key press or typed text (VX_EV_TEXT) before the editing component;
// true when it took the event.
using VXCODEEDIT_KeySub = bool (*)(VX_WIDGET* node, const VX_EVENT* event);

// Line-end modes and wrap modes of the property API (the editor's own values).
enum : int32_t { VXCE_EOL_CRLF = 0, VXCE_EOL_CR = 1, VXCE_EOL_LF = 2 };
enum : int32_t { VXCE_WRAP_NONE = 0, VXCE_WRAP_WORD = 1, VXCE_WRAP_CHAR = 2, VXCE_WRAP_WHITESPACE = 3 };

// Runs once: the modules it uses, the binder's state, the finaliser.
void vxCodeEdit_InitModule();
// A new control under parent, or null (binding refused or the editor could
// not be made; the reason is vxCodeEdit_LastError).
VX_WIDGET* vxCodeEdit_Create(VX_WIDGET* parent, int32_t id);
bool vxCodeEdit_HandleEvent(VX_WIDGET* node, VX_EVENT* event);
// The editor of the control, or null.
SciVxEditor vxCodeEdit_Editor(VX_WIDGET* node);

int64_t vxCodeEdit_Send(VX_WIDGET* node, uint32_t message, uint64_t wParam = 0, int64_t lParam = 0);
// Sends text (converted to NUL-terminated UTF-8) as lParam.
int64_t vxCodeEdit_SendText(VX_WIDGET* node, uint32_t message, int64_t wParam, std::u16string_view text);

// The editor key of a toolkit key code; 0 when the key is not for the editor.
int32_t vxCodeEdit_MapKey(int32_t key);
// Editor modifier bits (shift 1, control 2, alt 4, GUI 8) of SDL modifiers.
int32_t vxCodeEdit_MapModifiers(int32_t sdlModifiers);

void vxCodeEdit_SetChangeCallback(VX_WIDGET* node, VXCODEEDIT_ChangeSub fn);
void vxCodeEdit_SetCharAddedCallback(VX_WIDGET* node, VXCODEEDIT_CharAddedSub fn);
void vxCodeEdit_SetUpdateUICallback(VX_WIDGET* node, VXCODEEDIT_UpdateUISub fn);
void vxCodeEdit_SetDirtyCallback(VX_WIDGET* node, VXCODEEDIT_DirtySub fn);
void vxCodeEdit_SetMarginClickCallback(VX_WIDGET* node, VXCODEEDIT_MarginClickSub fn);
void vxCodeEdit_SetDoubleClickCallback(VX_WIDGET* node, VXCODEEDIT_DoubleClickSub fn);
void vxCodeEdit_SetNotifyCallback(VX_WIDGET* node, VXCODEEDIT_NotifySub fn);
void vxCodeEdit_SetContextMenuCallback(VX_WIDGET* node, VXCODEEDIT_ContextMenuSub fn);
void vxCodeEdit_SetScaleCallback(VX_WIDGET* node, VXCODEEDIT_ScaleSub fn);
void vxCodeEdit_SetKeyCallback(VX_WIDGET* node, VXCODEEDIT_KeySub fn);
// Types UTF-8 text into the editor as a text event does, without offering it
// to the key callback (control characters are dropped).
void vxCodeEdit_InputText(VX_WIDGET* node, const char* utf8);

// ---- Properties ---------------------------------------------------------------

void vxCodeEdit_SetText(VX_WIDGET* node, std::u16string_view text);
// The same for text already in UTF-8, the component's own form.
void vxCodeEdit_SetTextUtf8(VX_WIDGET* node, std::string_view utf8);
std::u16string vxCodeEdit_GetText(VX_WIDGET* node);
// Shows a document filled through SciVx_CreateLoader in place of the
// editor's own (see SciVx_AttachLoaded); the loader is consumed either way.
bool vxCodeEdit_AttachLoaded(VX_WIDGET* node, SciVxLoader loader);
// Installs the named lexer; false when there is no such lexer.
bool vxCodeEdit_SetLexer(VX_WIDGET* node, const char* name);
// The control's font file and size; later controls start with this file.
void vxCodeEdit_SetFont(VX_WIDGET* node, std::u16string_view file, int32_t points);
std::u16string vxCodeEdit_GetFontFile(VX_WIDGET* node);
int32_t vxCodeEdit_GetFontPoints(VX_WIDGET* node);
void vxCodeEdit_SetKeywords(VX_WIDGET* node, std::u16string_view words);
void vxCodeEdit_SetReadOnly(VX_WIDGET* node, bool on);
bool vxCodeEdit_GetReadOnly(VX_WIDGET* node);
void vxCodeEdit_SetTabWidth(VX_WIDGET* node, int32_t width);
int32_t vxCodeEdit_GetTabWidth(VX_WIDGET* node);
void vxCodeEdit_SetIndentWidth(VX_WIDGET* node, int32_t width);
int32_t vxCodeEdit_GetIndentWidth(VX_WIDGET* node);
void vxCodeEdit_SetUseTabs(VX_WIDGET* node, bool on);
bool vxCodeEdit_GetUseTabs(VX_WIDGET* node);
void vxCodeEdit_SetEOLMode(VX_WIDGET* node, int32_t mode);
int32_t vxCodeEdit_GetEOLMode(VX_WIDGET* node);
void vxCodeEdit_SetWrapMode(VX_WIDGET* node, int32_t mode);
int32_t vxCodeEdit_GetWrapMode(VX_WIDGET* node);
void vxCodeEdit_SetLineNumbers(VX_WIDGET* node, bool on);
bool vxCodeEdit_GetLineNumbers(VX_WIDGET* node);
void vxCodeEdit_SetIndentGuides(VX_WIDGET* node, bool on);
bool vxCodeEdit_GetIndentGuides(VX_WIDGET* node);
void vxCodeEdit_SetHighlightCurrentLine(VX_WIDGET* node, bool on);
bool vxCodeEdit_GetHighlightCurrentLine(VX_WIDGET* node);
void vxCodeEdit_SetViewWhitespace(VX_WIDGET* node, bool on);
bool vxCodeEdit_GetViewWhitespace(VX_WIDGET* node);
void vxCodeEdit_SetViewEOL(VX_WIDGET* node, bool on);
bool vxCodeEdit_GetViewEOL(VX_WIDGET* node);
void vxCodeEdit_SetZoom(VX_WIDGET* node, int32_t zoom);
int32_t vxCodeEdit_GetZoom(VX_WIDGET* node);

// ---- Popups of the editor -------------------------------------------------------

// The call-tip popup while it exists and is not hidden, else null.
VX_HOST* vxCodeEdit_GetCallTipWindow();
// The completion list popup of the component while it is open, else null.
VX_HOST* vxCodeEdit_GetListWindow();
