/*
 * Renders a host, copies its client area into a surface, then samples pixels or writes the picture
 * as PNG. Saving a host chains capture, encoding and file write, and frees the captured surface
 * whether or not the write succeeded. Failure shows as null, 0 or false, and the saving calls add
 * a text if the caller passes a string for it.
 */
#include "vxControls/vxHost/vxScreenshot.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <string_view>

#include "platform/fs.h"
#include "vxControls/vxHost/vxHost.h"

SDL_Surface* vxScreenshot_Capture(VX_HOST* host) {
  if (!host || !vxHost_IsOpen(host)) return nullptr;
  vxHost_Render(host, false);
  int32_t w = 0, h = 0;
  vxHost_ClientSize(host, &w, &h);
  if (w <= 0 || h <= 0) return nullptr;
  const VXRECT all{0, 0, w, h};
  return vxHost_ReadPixels(host, &all);
}

uint32_t vxScreenshot_Pixel(SDL_Surface* surface, int32_t x, int32_t y) {
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  if (!SDL_ReadSurfacePixel(surface, x, y, &r, &g, &b, &a)) return 0;
  // Alpha 255, red 16, green 32, blue 48 gives 0xFF102030. Fully transparent black gives 0 too,
  // the same as a point outside.
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

bool vxScreenshot_SavePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  if (!surface) return fail("no picture to save");
  // Encode into memory first so the file is replaced in one step.
  SDL_IOStream* io = SDL_IOFromDynamicMem();
  if (!io) return fail(SDL_GetError());
  if (!IMG_SavePNG_IO(surface, io, false)) {
    std::string why = SDL_GetError();
    SDL_CloseIO(io);
    return fail(why);
  }
  const Sint64 size = SDL_TellIO(io);
  const void* data = SDL_GetPointerProperty(SDL_GetIOProperties(io), SDL_PROP_IOSTREAM_DYNAMIC_MEMORY_POINTER, nullptr);
  std::string_view bytes(static_cast<const char*>(data), data && size > 0 ? static_cast<size_t>(size) : 0);
  auto written = vx::WriteAtomic(path, bytes);
  // bytes points into the stream's own buffer, so the stream has to stay open until WriteAtomic
  // has finished.
  SDL_CloseIO(io);
  if (!written) return fail(written.Failure());
  return true;
}

bool vxScreenshot_SaveHost(VX_HOST* host, const std::string& path, std::string* error) {
  SDL_Surface* s = vxScreenshot_Capture(host);
  if (!s) {
    if (error) *error = "cannot read the window's pixels";
    return false;
  }
  const bool ok = vxScreenshot_SavePng(s, path, error);
  SDL_DestroySurface(s);
  return ok;
}
