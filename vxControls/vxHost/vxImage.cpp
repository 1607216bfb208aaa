/*
 * Keeps each picture as one ARGB8888 surface and turns it into textures on demand, one per
 * renderer that draws it. vxImage_Init must come first: it puts the image on the program-wide list
 * that ForgetRenderer walks when a renderer is destroyed. Loading or setting a picture empties the
 * image before taking the new one, and vxImage_Free empties it and unlinks it. The clipboard
 * functions convert between the program's UTF-16 and SDL's UTF-8.
 */
#include "vxControls/vxHost/vxImage.h"

#include <SDL3/SDL.h>

#include <cstring>

#include "base/text.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

VX_IMAGE* g_images = nullptr;  // head of the list of initialised images

// SDL destroys a renderer's textures with it, so the slots are only forgotten.
void ForgetRenderer(SDL_Renderer* renderer) {
  for (VX_IMAGE* i = g_images; i; i = i->next) {
    for (VX_IMAGE_SLOT& s : i->cache) {
      if (s.renderer == renderer) s = VX_IMAGE_SLOT{nullptr, nullptr};
    }
  }
}

// The textures go with the surface because they were made from it; a kept slot would go on showing
// the old picture. The image stays on the list.
void Empty(VX_IMAGE* image) {
  for (VX_IMAGE_SLOT& s : image->cache) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s = VX_IMAGE_SLOT{nullptr, nullptr};
  }
  if (image->surface) SDL_DestroySurface(image->surface);
  image->surface = nullptr;
}

}  // namespace

void vxImage_Init(VX_IMAGE* image) {
  if (!image) return;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    vxHost_SetRendererDestroyHook(ForgetRenderer);
  }
  // Old contents are overwritten unread, so the memory may be uninitialised, but an image still on
  // the list must not come here again: its surface would leak and its links would break.
  std::memset(image, 0, sizeof *image);
  image->next = g_images;
  if (g_images) g_images->previous = image;
  g_images = image;
}

bool vxImage_Load(VX_IMAGE* image, std::u16string_view name) {
  if (!image) return false;
  Empty(image);
  SDL_Surface* loaded = vxHost_LoadImage(name);
  if (!loaded) return false;
  image->surface = SDL_ConvertSurface(loaded, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(loaded);
  return image->surface != nullptr;
}

bool vxImage_SetSurface(VX_IMAGE* image, SDL_Surface* surface) {
  if (!image) return false;
  // Runs before the conversion, so the surface passed in must not be the image's own.
  Empty(image);
  if (!surface) return false;
  image->surface = SDL_ConvertSurface(surface, SDL_PIXELFORMAT_ARGB8888);
  return image->surface != nullptr;
}

void vxImage_Clear(VX_IMAGE* image) {
  if (image) Empty(image);
}

void vxImage_Free(VX_IMAGE* image) {
  if (!image) return;
  Empty(image);
  // The head has no previous, so it is recognised by g_images; an image already freed matches
  // neither test and is left alone.
  bool listed = image == g_images || image->previous;
  if (!listed) return;
  if (image->previous) image->previous->next = image->next;
  else g_images = image->next;
  if (image->next) image->next->previous = image->previous;
  image->next = image->previous = nullptr;
}

bool vxImage_IsLoaded(const VX_IMAGE* image) { return image && image->surface; }
int32_t vxImage_Width(const VX_IMAGE* image) { return image && image->surface ? image->surface->w : 0; }
int32_t vxImage_Height(const VX_IMAGE* image) { return image && image->surface ? image->surface->h : 0; }
SDL_Surface* vxImage_Surface(const VX_IMAGE* image) { return image ? image->surface : nullptr; }

SDL_Texture* vxImage_Texture(VX_IMAGE* image, SDL_Renderer* renderer) {
  if (!image || !image->surface || !renderer) return nullptr;
  // A cached texture is returned as it is, so pixels changed in place through vxImage_Surface do
  // not show in it.
  for (const VX_IMAGE_SLOT& s : image->cache)
    if (s.renderer == renderer) return s.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, image->surface);
  if (!t) return nullptr;
  SDL_SetTextureScaleMode(t, SDL_SCALEMODE_LINEAR);
  for (VX_IMAGE_SLOT& s : image->cache) {
    if (!s.renderer) {
      s = VX_IMAGE_SLOT{renderer, t};
      return t;
    }
  }
  // With all eight slots taken, a ninth renderer takes over slot 0. The texture handed out earlier
  // for that slot is then gone, so callers should ask again for each draw rather than keep the
  // pointer.
  SDL_DestroyTexture(image->cache[0].texture);
  image->cache[0] = VX_IMAGE_SLOT{renderer, t};
  return t;
}

void vxPaint_DrawImage(VX_PAINT* painter, VX_IMAGE* image, const VXRECT* rect, int32_t fit) {
  if (!painter || !vxImage_IsLoaded(image)) return;
  vxPaint_DrawTexture(painter, vxImage_Texture(image, painter->Renderer), rect, fit);
}

void vxClipboard_SetText(std::u16string_view text) { SDL_SetClipboardText(vx::Utf8FromUtf16(text).c_str()); }

std::u16string vxClipboard_GetText() {
  char* t = SDL_GetClipboardText();
  if (!t) return {};
  std::u16string out = vx::Utf16FromUtf8(t);
  // SDL hands over its own allocation, freed here once the text is converted.
  SDL_free(t);
  return out;
}

bool vxClipboard_HasText() { return SDL_HasClipboardText(); }
