// The application layer: starting the toolkit with its options, resolving the
// interface, bold, glyph and monospaced font files (with system fall-backs),
// theme modes that may follow the system, calls posted to the UI thread from
// any thread, application timers, the application loop and shut-down.
// Forms (vxForms.h, the module's other half) are the windows this layer
// runs.
#pragma once

#include <cstdint>
#include <string>

#include "vxControls/vxTheme/vxTheme.h"

struct VX_FORM;

struct VXAPP_OPTIONS {
  std::u16string FontDir;                          // prefix for bare font file names; "mem:" for embedded fonts
  std::u16string FontUIFile = u"Inter-Regular.ttf";
  std::u16string FontUIBoldFile = u"Inter-Bold.ttf";
  float FontUISize = 10.0f;                        // points
  std::u16string GlyphFontFile;
  std::u16string FontMonoFile = u"CascadiaMono-Regular.ttf";
  int32_t ThemeMode = 0;                           // 0 system, 1 light, 2 dark, 3 the program's own
};

enum : int32_t {
  VXAPP_THEME_SYSTEM = 0,
  VXAPP_THEME_LIGHT = 1,
  VXAPP_THEME_DARK = 2,
  VXAPP_THEME_OWN = 3,
};

using VXAPP_POST_PROC = void (*)(void* data);
using VXAPP_TIMER_PROC = void (*)(int32_t timerId, void* data);

inline constexpr int kAppTimerSlots = 64;

// Starts SDL video, SDL_ttf, the event types and the fonts; false when already
// started or SDL refuses (the caller reports SDL_GetError).
bool vxApp_Init(const VXAPP_OPTIONS& options);
bool vxApp_IsStarted();
VXAPP_OPTIONS vxApp_GetOptions();
// Point size of the system's message font (9 where the system does not say).
float vxApp_SystemFontSize();
// The resolved glyph font file; empty when none was found.
std::u16string vxApp_GlyphFace();
// The resolved monospaced font file.
std::u16string vxApp_MonoFace();
// A font option as it is opened: registered names and paths unchanged, bare
// names prefixed with FontDir or the program folder.
std::u16string vxApp_ResolveFontFile(const std::u16string& name);
VXTHEME_COLORS vxApp_ThemeForMode(int32_t mode);
// Makes the colours current, repaints every form and calls its theme-changed callback.
VXTHEME_COLORS vxApp_SetTheme(const VXTHEME_COLORS& colors);
void vxApp_SetThemeMode(int32_t mode);
int32_t vxApp_ThemeMode();
void vxApp_SetThemePair(const VXTHEME_COLORS& dark, const VXTHEME_COLORS& light);
VXTHEME_COLORS vxApp_ThemeColors();
// Queues proc(data) on the UI thread; callable from any thread.
bool vxApp_Post(VXAPP_POST_PROC proc, void* data);
// A repeating timer; its id, or 0 when it cannot start.
int32_t vxApp_SetTimer(int32_t intervalMs, VXAPP_TIMER_PROC proc, void* data);
void vxApp_KillTimer(int32_t timerId);
int32_t vxApp_FormCount();
// Runs until the main form is destroyed, then shuts down; 0, or -1 when not started.
int32_t vxApp_Run(VX_FORM* mainForm);
void vxApp_DoEvents();
// Destroys every form and stops every timer; called from an event handler,
// the windows are freed and SDL shuts down once the handler has returned.
void vxApp_Quit();
