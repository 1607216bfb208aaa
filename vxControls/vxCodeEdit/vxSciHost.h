// The toolkit's side of the SciVx interface: the binder that finds and checks
// the component's entry points and installs the host tables, the draw API on
// the SDL renderer of the window being painted, the text API on SDL3_ttf and
// the font resolver.
#pragma once

#include <cstdint>
#include <string>

#include "vxControls/vxCodeEdit/scinvx/SciVx.h"

struct SDL_Renderer;
struct SDL_Texture;
struct TTF_TextEngine;

// The record behind a SciVxTarget. A control embeds one for its own texture.
struct VXCE_TARGET {
  SDL_Renderer* renderer = nullptr;
  TTF_TextEngine* textEngine = nullptr;
  SDL_Texture* texture = nullptr;  // ARGB8888, render-target access
  int32_t width = 0;
  int32_t height = 0;
  int32_t clips[16][4] = {};  // entry n: the clip in force at depth n + 1 (x, y, w, h)
  int32_t clipDepth = 0;
};

// Binds the component once per process; later calls answer whether binding
// succeeded. Failures leave their text in vxCodeEdit_LastError.
bool BindSciVx();
// The text of the last binding or creation failure; empty when none.
std::u16string vxCodeEdit_LastError();
// The entry point of that name from the component's name table, or null.
void* SciVx_Resolve(const char* name);

// Binding against another name table, for checking the binder itself: runs
// the binding steps afresh with `resolve` and leaves the process binding alone.
bool vxSciHost_BindWith(void* (*resolve)(const char* name), std::u16string* error);

// A control's creation of an editor ended: a failure is reported through
// vxCodeEdit_LastError, and a later success clears that report, so one failed
// creation never keeps later editors from being made.
void vxSciHost_NoteCreate(bool succeeded);

// The renderer and text engine the draw and text slots use, set by the
// control at the start of each paint.
void vxSciHost_SetRenderer(SDL_Renderer* renderer, TTF_TextEngine* engine);
// Hands the renderer back to the window after a paint.
void vxSciHost_EndPaint();
// Makes a target of an existing texture (the control's own); the texture stays the caller's.
void vxSciHost_InitTarget(VXCE_TARGET* target, SDL_Renderer* renderer, TTF_TextEngine* engine,
                          SDL_Texture* texture, int32_t width, int32_t height);
// Forgets a target before its texture goes away.
void vxSciHost_ForgetTarget(VXCE_TARGET* target);

// Drops the cached text objects and measured runs (their fonts or renderer may be going away).
void vxSciHost_FlushTextCache();

// The host tables and the resolver that binding installs.
const SciVxTextApi* vxSciHost_TextApi();
const SciVxDrawApi* vxSciHost_DrawApi();
int vxSciHost_ResolveFont(const char* face, int bold, int italic, char* buffer, int bufferSize);
