// The SciVx interface: the flat C boundary between the toolkit and the
// editing component (Scintilla with our platform layer). The two sides share
// no types but these. Text is UTF-8, colours are ARGB 0xAARRGGBB, text
// measurements of the text API are in 1/64 pixel, booleans are 0 or 1.
// Every entry point taking an editor accepts null and then does nothing.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { SCIVX_ABI_VERSION = 3, SCIVX_NOTIFICATION_SIZE = 136 };

typedef struct SciVxEditorOpaque *SciVxEditor;
typedef struct SciVxTargetOpaque *SciVxTarget;
typedef struct SciVxFontOpaque *SciVxFont;
typedef struct SciVxListOpaque *SciVxList;
typedef struct SciVxLoaderOpaque *SciVxLoader;

// Scintilla's notification record without the window header and the final
// characterSource field. Fixed layout (136 bytes, little-endian, padding 0):
// the toolkit reads it by offset.
typedef struct SciVxNotification {
	int32_t code;
	int32_t pad0;
	int64_t position;
	int32_t ch;
	int32_t modifiers;
	int32_t modificationType;
	int32_t pad1;
	const char *text;
	int64_t length;
	int64_t linesAdded;
	int32_t message;
	int32_t pad2;
	uint64_t wParam;
	int64_t lParam;
	int64_t line;
	int32_t foldLevelNow;
	int32_t foldLevelPrev;
	int32_t margin;
	int32_t listType;
	int32_t x;
	int32_t y;
	int32_t token;
	int32_t pad3;
	int64_t annotationLinesAdded;
	int32_t updated;
	int32_t listCompletionMethod;
} SciVxNotification;

typedef void (*SciVxInvalidateFn)(void *user, SciVxEditor ed, int x, int y, int width, int height);
typedef void (*SciVxNotifyFn)(void *user, const SciVxNotification *record);
typedef void (*SciVxTickerFn)(void *user, int reason, int intervalMs, int on);
typedef const char *(*SciVxClipboardGetFn)(void *user);
typedef void (*SciVxClipboardSetFn)(void *user, const char *utf8);
typedef int (*SciVxFontResolverFn)(const char *face, int bold, int italic, char *buffer, int bufferSize);

// Drawing into a target; the toolkit makes the target current first.
// Rectangles are (x, y, width, height) in float pixels of the target.
typedef struct SciVxDrawApi {
	SciVxTarget (*CreateTarget)(int width, int height);
	void (*DestroyTarget)(SciVxTarget target);
	void (*FillRect)(SciVxTarget target, float x, float y, float w, float h, uint32_t argb);
	void (*FrameRect)(SciVxTarget target, float x, float y, float w, float h, float strokeWidth, uint32_t argb);
	void (*RoundRect)(SciVxTarget target, float x, float y, float w, float h, float radius,
		uint32_t fillArgb, uint32_t strokeArgb, float strokeWidth);
	void (*Line)(SciVxTarget target, float x1, float y1, float x2, float y2, float width, uint32_t argb);
	void (*Polyline)(SciVxTarget target, const float *xy, int count, float width, uint32_t argb);
	void (*Polygon)(SciVxTarget target, const float *xy, int count, uint32_t fillArgb, uint32_t strokeArgb,
		float strokeWidth);
	void (*Ellipse)(SciVxTarget target, float x, float y, float w, float h, uint32_t fillArgb,
		uint32_t strokeArgb, float strokeWidth);
	void (*Gradient)(SciVxTarget target, float x, float y, float w, float h, const float *stops,
		const uint32_t *colours, int count, int horizontal);
	void (*DrawImage)(SciVxTarget target, float x, float y, float w, float h, int pixelWidth, int pixelHeight,
		const uint8_t *rgba);
	void (*CopyTarget)(SciVxTarget target, float x, float y, float w, float h, SciVxTarget source,
		float sourceX, float sourceY);
	void (*FillPattern)(SciVxTarget target, float x, float y, float w, float h, SciVxTarget pattern);
	void (*PushClip)(SciVxTarget target, float x, float y, float w, float h);
	void (*PopClip)(SciVxTarget target);
} SciVxDrawApi;

// Fonts and text. Ascent, descent and height in pixels; widths and positions
// in 1/64 pixel.
typedef struct SciVxTextApi {
	SciVxFont (*OpenFont)(const char *path, int sizePx);
	void (*ReleaseFont)(SciVxFont font);
	int (*Ascent)(SciVxFont font);
	int (*Descent)(SciVxFont font);
	int (*Height)(SciVxFont font);
	int (*AverageCharWidth)(SciVxFont font);
	int (*TextWidth)(SciVxFont font, const char *utf8, int length);
	void (*MeasurePositions)(SciVxFont font, const char *utf8, int length, int *positions);
	int (*FitText)(SciVxFont font, const char *utf8, int length, int maxWidth);
	void (*DrawText)(SciVxFont font, SciVxTarget target, int x, int baselineY, const char *utf8, int length,
		uint32_t argb);
	int (*AddFallback)(SciVxFont font, const char *path, const char *style);
	SciVxFont (*OpenFontStyle)(const char *path, const char *style, int sizePx);
} SciVxTextApi;

// The autocompletion list's popup, drawn by the toolkit.
typedef struct SciVxListBoxHost {
	void (*Show)(void *user, SciVxList list, int x, int y, int width, int height);
	void (*Hide)(void *user, SciVxList list);
	void (*Changed)(void *user, SciVxList list);
	void (*Selected)(void *user, SciVxList list, int row);
} SciVxListBoxHost;

// The call tip's popup of one editor.
typedef struct SciVxCallTipHost {
	void (*Show)(void *user, SciVxEditor ed, int x, int y, int width, int height);
	void (*Hide)(void *user, SciVxEditor ed);
	void (*Redraw)(void *user, SciVxEditor ed);
} SciVxCallTipHost;

// The editor's context menu.
typedef struct SciVxMenuHost {
	void (*Create)(void *user);
	void (*AddItem)(void *user, const char *label, int command, int enabled);
	void (*Show)(void *user, int x, int y);
} SciVxMenuHost;

// Entry points, in the order of the toolkit's name table.
SciVxEditor SciVx_Create(int width, int height);
void SciVx_Destroy(SciVxEditor ed);
int64_t SciVx_Send(SciVxEditor ed, uint32_t message, uint64_t wParam, int64_t lParam);
int SciVx_Paint(SciVxEditor ed, SciVxTarget target, int width, int height);
// Paints only what the editor invalidated since its last paint into a
// target that still holds that paint at the same size (the rest is left as
// it is); the whole editor when it has to (never painted, or styling or
// wrapping changed beyond the area). A target that lost its pixels, or is
// new, takes SciVx_Paint.
int SciVx_PaintChanged(SciVxEditor ed, SciVxTarget target, int width, int height);
// The area (left, top, right, bottom) the last paint covered, which may be
// more than was invalidated; 0 when it painted nothing.
int SciVx_PaintedArea(SciVxEditor ed, int area[4]);
void SciVx_SetSize(SciVxEditor ed, int width, int height);
int SciVx_Cursor(SciVxEditor ed);
int SciVx_KeyDown(SciVxEditor ed, int key, int modifiers);
void SciVx_TextInput(SciVxEditor ed, const char *utf8, int length);
void SciVx_MouseDown(SciVxEditor ed, int x, int y, uint32_t timeMs, int modifiers, int right);
void SciVx_MouseMove(SciVxEditor ed, int x, int y, uint32_t timeMs, int modifiers);
void SciVx_MouseUp(SciVxEditor ed, int x, int y, uint32_t timeMs, int modifiers);
// The pointer left the editor (ends a dwell, with its notification).
void SciVx_MouseLeave(SciVxEditor ed);
void SciVx_SetFocus(SciVxEditor ed, int focused);
void SciVx_SetInvalidateCallback(SciVxEditor ed, SciVxInvalidateFn fn, void *user);
void SciVx_SetNotifyCallback(SciVxEditor ed, SciVxNotifyFn fn, void *user);
void SciVx_SetClipboardHooks(SciVxEditor ed, SciVxClipboardGetFn get, SciVxClipboardSetFn set, void *user);
void SciVx_SetTickerCallback(SciVxEditor ed, SciVxTickerFn fn, void *user);
void SciVx_Tick(SciVxEditor ed, int reason);
// Styles the text up to `position` (a lexer's run from the first line not
// styled yet). Unlike SCI_COLOURISE, which repaints the whole view after,
// only what the styling changed is invalidated.
void SciVx_EnsureStyledTo(SciVxEditor ed, int64_t position);
void SciVx_SetTextApi(const SciVxTextApi *table);
void SciVx_SetDrawApi(const SciVxDrawApi *table);
void SciVx_SetDpi(int dpi);
void SciVx_SetFontPath(const char *path);
void *SciVx_CreateLexer(const char *name);
int SciVx_AbiVersion(void);
int SciVx_NotificationSize(void);
void SciVx_SetCallTipHost(SciVxEditor ed, const SciVxCallTipHost *table, void *user);
int SciVx_PaintCallTip(SciVxEditor ed, SciVxTarget target, int width, int height);
void SciVx_CallTipClick(SciVxEditor ed, int x, int y);
void SciVx_ImeCompose(SciVxEditor ed, const char *utf8, int length, int cursor);
void SciVx_CaretRect(SciVxEditor ed, int *x, int *y, int *height);
void SciVx_SetEditorDpi(SciVxEditor ed, int dpi);
void SciVx_SetListBoxHost(const SciVxListBoxHost *table, void *user);
int SciVx_LbCount(SciVxList list);
const char *SciVx_LbText(SciVxList list, int row);
int SciVx_LbSelection(SciVxList list);
int SciVx_LbRowHeight(SciVxList list);
void SciVx_LbSetSelection(SciVxList list, int row);
void SciVx_LbActivate(SciVxList list, int row);
void SciVx_SetMenuHost(const SciVxMenuHost *table, void *user);
void SciVx_MenuCommand(SciVxEditor ed, int command);
void SciVx_ContextMenu(SciVxEditor ed, int x, int y);
void SciVx_SetFontResolver(SciVxFontResolverFn fn);
void SciVx_SetFallbackChain(const char *chain);

// Sets one editor's font file (SciVx_SetFontPath reaches only the newest
// editor); not in the toolkit's name table.
void SciVx_SetEditorFontPath(SciVxEditor ed, const char *path);

// A document filled away from the UI thread, through the component's loader,
// so that a large file's text is in place before its editor exists. Made
// without an editor (UTF-8, no undo collection), filled by one thread at a
// time, then either attached to one editor, which takes it over, or
// released; never both. Not in the toolkit's name table.
SciVxLoader SciVx_CreateLoader(int64_t bytes);
// 0 when the bytes were added, else the component's status (out of memory).
int SciVx_LoaderAddData(SciVxLoader loader, const char *utf8, int64_t length);
void SciVx_ReleaseLoader(SciVxLoader loader);
// The editor shows the loaded document in place of its own, which it drops
// with everything held in it (text, markers, lexer, undo history, and the
// document's settings: tabs, word characters, end-of-line mode, read-only).
// 1 when attached; the loader is consumed in every case.
int SciVx_AttachLoaded(SciVxEditor ed, SciVxLoader loader);

// Inspection only; not in the toolkit's name table.
int SciVx_NotifyCount(SciVxEditor ed);
int SciVx_TickerRunning(SciVxEditor ed, int reason);
int SciVx_TickerInterval(SciVxEditor ed, int reason);
const char *SciVx_ClipboardCopy(SciVxEditor ed);

#ifdef __cplusplus
}

static_assert(sizeof(SciVxNotification) == SCIVX_NOTIFICATION_SIZE);
static_assert(offsetof(SciVxNotification, text) == 32);
static_assert(offsetof(SciVxNotification, message) == 56);
static_assert(offsetof(SciVxNotification, line) == 80);
static_assert(offsetof(SciVxNotification, annotationLinesAdded) == 120);
static_assert(offsetof(SciVxNotification, listCompletionMethod) == 132);
#endif
