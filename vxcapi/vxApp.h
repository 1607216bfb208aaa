/* The application: start-up with its options, the message loop, calls posted
 * to the UI thread, timers and the end. */
#ifndef VXCAPI_VXAPP_H
#define VXCAPI_VXAPP_H

#include "vxcapi/vxcapi.h"
/* The theme and painting modules come with the application one: generated
 * theme code imports vxApp alone and uses all three. */
#include "vxcapi/vxPaint.h"
#include "vxcapi/vxTheme.h"

VXCAPI_BEGIN

enum {
  VXAPP_THEME_SYSTEM = 0,
  VXAPP_THEME_LIGHT = 1,
  VXAPP_THEME_DARK = 2,
  VXAPP_THEME_OWN = 3,
};

typedef struct VXAPP_OPTIONS {
  VXSTRING FontDir;
  VXSTRING FontUIFile;
  VXSTRING FontUIBoldFile;
  float FontUISize;
  VXSTRING GlyphFontFile;
  VXSTRING FontMonoFile;
  int32_t ThemeMode;
} VXAPP_OPTIONS;

typedef void (*VXAPP_POST_PROC)(void* userData);
typedef void (*VXAPP_TIMER_PROC)(int32_t timerId, void* userData);

VXCAPI VXBOOL vxApp_Init(const VXAPP_OPTIONS* options);
VXCAPI VXBOOL vxApp_IsStarted(void);
VXCAPI int32_t vxApp_Run(VX_FORM* mainForm);
VXCAPI void vxApp_DoEvents(void);
VXCAPI void vxApp_Quit(void);
VXCAPI VXBOOL vxApp_Post(VXAPP_POST_PROC proc, void* userData);
VXCAPI int32_t vxApp_SetTimer(int32_t intervalMs, VXAPP_TIMER_PROC proc, void* userData);
VXCAPI void vxApp_KillTimer(int32_t timerId);
VXCAPI int32_t vxApp_FormCount(void);
VXCAPI VXSTRING* vxApp_GlyphFace(void);
VXCAPI void vxApp_SetThemeMode(int32_t mode);
VXCAPI int32_t vxApp_ThemeMode(void);
VXCAPI float vxApp_SystemFontSize(void);
VXCAPI void vxApp_SetThemePair(VXTHEME_COLORS dark, VXTHEME_COLORS light);

VXCAPI_END

#endif
