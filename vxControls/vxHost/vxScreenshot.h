// Screenshots of hosts, for tests and for developers looking at what they
// built: render a host without presenting, read its pixels, save them as PNG.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;
struct VX_HOST;

// Repaints the host (not presented) and reads its whole client area into a
// new surface the caller frees with SDL_DestroySurface; null on failure.
SDL_Surface* vxScreenshot_Capture(VX_HOST* host);
// The pixel at (x, y) of a surface as 0xAARRGGBB; 0 outside it.
uint32_t vxScreenshot_Pixel(SDL_Surface* surface, int32_t x, int32_t y);
// Writes the surface as a PNG file (atomically); false with `error` filled on failure.
bool vxScreenshot_SavePng(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);
// Captures the host and writes it as a PNG file.
bool vxScreenshot_SaveHost(VX_HOST* host, const std::string& path, std::string* error = nullptr);
