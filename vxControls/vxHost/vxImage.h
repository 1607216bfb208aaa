// Decoded pictures with up to eight per-renderer textures, and the clipboard.
// A VX_IMAGE lives inside its control's state; every initialised image is on
// one program-wide list so that a window's renderer going away can be
// forgotten by every image.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxPaint/vxGeometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct VX_PAINT;

inline constexpr int kImageTextureSlots = 8;

struct VX_IMAGE_SLOT {
  SDL_Renderer* renderer;
  SDL_Texture* texture;
};

struct VX_IMAGE {
  SDL_Surface* surface;  // ARGB8888, owned; null when empty
  VX_IMAGE_SLOT cache[kImageTextureSlots];
  VX_IMAGE* next;
  VX_IMAGE* previous;
};

void vxImage_Init(VX_IMAGE* image);
// Loads from a registered resource or a file; false (and empty) on failure.
bool vxImage_Load(VX_IMAGE* image, std::u16string_view name);
// Keeps an ARGB copy; the caller keeps its surface.
bool vxImage_SetSurface(VX_IMAGE* image, SDL_Surface* surface);
void vxImage_Clear(VX_IMAGE* image);
void vxImage_Free(VX_IMAGE* image);
bool vxImage_IsLoaded(const VX_IMAGE* image);
int32_t vxImage_Width(const VX_IMAGE* image);
int32_t vxImage_Height(const VX_IMAGE* image);
SDL_Surface* vxImage_Surface(const VX_IMAGE* image);
// The texture for a renderer, made on first use.
SDL_Texture* vxImage_Texture(VX_IMAGE* image, SDL_Renderer* renderer);
void vxPaint_DrawImage(VX_PAINT* painter, VX_IMAGE* image, const VXRECT* rect, int32_t fit);

void vxClipboard_SetText(std::u16string_view text);
std::u16string vxClipboard_GetText();
bool vxClipboard_HasText();
