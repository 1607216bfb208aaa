#include "vxControls/vxHost/vxResource.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxPngRows.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

struct Resource {
  std::string name;
  const void* data = nullptr;
  int64_t size = 0;
  std::string path;
};

struct OpenFont {
  TTF_Font* font;
  std::string name;
  int32_t face;
};

std::vector<Resource>& Registry() {
  static std::vector<Resource> r;
  return r;
}

std::vector<OpenFont>& Fonts() {
  static std::vector<OpenFont> f;
  if (f.capacity() == 0) f.reserve(16);
  return f;
}

char LowerAsciiByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsProjectResourceName(std::string_view name) {
  if (name.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (LowerAsciiByte(name[i]) != "res:"[i]) return false;
  return true;
}

// A project's resources go by "res:" and their name, and forms, themes and
// code may write that name in any letter case ("res:RED" is the resource
// red). Their names are ASCII letters, digits and "_", so comparing ASCII
// letters without case is the whole rule. Every other name (the IDE's
// "mem:" names, file paths) is compared byte for byte.
bool SameName(std::string_view registered, std::string_view name) {
  if (registered.size() != name.size()) return false;
  if (!IsProjectResourceName(registered) || !IsProjectResourceName(name)) return registered == name;
  for (size_t i = 0; i < name.size(); ++i)
    if (LowerAsciiByte(registered[i]) != LowerAsciiByte(name[i])) return false;
  return true;
}

Resource* Find(std::string_view name) {
  for (Resource& r : Registry())
    if (SameName(r.name, name)) return &r;
  return nullptr;
}

Resource& FindOrAdd(std::string_view name) {
  if (Resource* r = Find(name)) return *r;
  Registry().push_back(Resource{std::string(name), nullptr, 0, {}});
  return Registry().back();
}

// The most pixels a decoded image may have (8192 x 8192, 256 MB as ARGB):
// a small compressed file can stand for a picture far larger than memory.
constexpr uint64_t kMaxImagePixels = uint64_t{8192} * 8192;

struct ImageSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

uint32_t Big16(std::string_view b, size_t at) {
  return at + 2 <= b.size() ? (uint32_t{static_cast<uint8_t>(b[at])} << 8) | static_cast<uint8_t>(b[at + 1]) : 0;
}
uint32_t Big32(std::string_view b, size_t at) { return (Big16(b, at) << 16) | Big16(b, at + 2); }
uint32_t Little16(std::string_view b, size_t at) {
  return at + 2 <= b.size() ? (uint32_t{static_cast<uint8_t>(b[at + 1])} << 8) | static_cast<uint8_t>(b[at]) : 0;
}
uint32_t Little32(std::string_view b, size_t at) { return (Little16(b, at + 2) << 16) | Little16(b, at); }
uint32_t Little24(std::string_view b, size_t at) { return Little32(b, at) & 0xFFFFFF; }

// The size an image file's header states, read before anything is decoded;
// zero for a format it does not know (the decoder's result is checked then).
ImageSize ImageSizeOf(std::string_view b) {
  auto starts = [&b](std::string_view magic, size_t at = 0) { return b.substr(std::min(at, b.size())).starts_with(magic); };
  if (starts("\x89PNG\r\n\x1a\n") && starts("IHDR", 12)) return {Big32(b, 16), Big32(b, 20)};
  if (starts("GIF87a") || starts("GIF89a")) return {Little16(b, 6), Little16(b, 8)};
  if (starts("qoif")) return {Big32(b, 4), Big32(b, 8)};
  if (starts("BM") && b.size() >= 26) {
    const int32_t h = static_cast<int32_t>(Little32(b, 22));
    return {Little32(b, 18), h < 0 ? 0u - static_cast<uint32_t>(h) : static_cast<uint32_t>(h)};
  }
  if (starts("RIFF") && starts("WEBP", 8)) {
    if (starts("VP8X", 12)) return {Little24(b, 24) + 1, Little24(b, 27) + 1};
    if (starts("VP8 ", 12)) return {Little16(b, 26) & 0x3FFF, Little16(b, 28) & 0x3FFF};
    if (starts("VP8L", 12)) {
      const uint32_t bits = Little32(b, 21);
      return {(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
    }
  }
  if (starts("\xFF\xD8")) {
    // Markers up to the first start of frame, which holds the size.
    size_t at = 2;
    while (at + 9 <= b.size() && static_cast<uint8_t>(b[at]) == 0xFF) {
      const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
      if (marker == 0xFF) {
        ++at;
        continue;
      }
      const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) return {Big16(b, at + 7), Big16(b, at + 5)};
      if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
        at += 2;
        continue;
      }
      at += 2 + Big16(b, at + 2);
    }
  }
  return {};
}

// The largest file a resource, an image or a font is read from.
constexpr size_t kMaxFileBytes = size_t{512} << 20;

// A file a resource name stands for: only a regular file is read (a pipe
// or a device a form or report names would hold the program in open() or
// read() for good), and not one larger than kMaxFileBytes.
vx::Result<std::string, std::string> ReadNamedFile(const std::string& path, vx::FsError* error) {
  return vx::ReadRegularFile(path, kMaxFileBytes, error);
}

std::string TooLarge(const std::string& name, uint64_t width, uint64_t height) {
  return name + ": " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than an image may have";
}

// The size a picture of w x h pixels is kept at when it is drawn fitted
// into a box of boxWidth x boxHeight pixels (proportions kept); false when
// that is not smaller than its own, or there is no box.
bool FittedSize(uint64_t w, uint64_t h, float boxWidth, float boxHeight, int32_t* outWidth, int32_t* outHeight) {
  if (w == 0 || h == 0 || !(boxWidth > 0) || !(boxHeight > 0)) return false;
  const double iw = double(w), ih = double(h);
  const double k = std::min(double(boxWidth) / iw, double(boxHeight) / ih);
  if (!(k < 1.0)) return false;
  *outWidth = std::max(1, static_cast<int32_t>(std::ceil(iw * k)));
  *outHeight = std::max(1, static_cast<int32_t>(std::ceil(ih * k)));
  return true;
}

// Decodes at most at the fitted size of the box (none when its sides are
// 0): a PNG row by row straight to that size, another picture whole and
// then scaled down. `reduced` says whether it came smaller than its own.
SDL_Surface* DecodeImage(const void* data, size_t size, const std::string& name, float boxWidth, float boxHeight,
                         bool* reduced, std::string* failure) {
  if (reduced) *reduced = false;
  const ImageSize pixels = ImageSizeOf(std::string_view(static_cast<const char*>(data), size));
  if (pixels.width > 0 && pixels.height > 0 &&
      static_cast<uint64_t>(pixels.width) * static_cast<uint64_t>(pixels.height) > kMaxImagePixels) {
    if (failure) *failure = TooLarge(name, pixels.width, pixels.height);
    return nullptr;
  }
  int32_t w = 0, h = 0;
  if (FittedSize(pixels.width, pixels.height, boxWidth, boxHeight, &w, &h)) {
    if (SDL_Surface* s = DecodePngReduced(data, size, w, h)) {
      if (reduced) *reduced = true;
      return s;
    }
  }
  SDL_IOStream* io = SDL_IOFromConstMem(data, size);
  // Every kind but TGA is known by its first bytes; a TGA has none of its
  // own and is read only when its name's extension says that is what it is.
  const size_t dot = name.find_last_of('.');
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  SDL_Surface* s = io ? IMG_LoadTyped_IO(io, true, extension.empty() ? nullptr : extension.c_str()) : nullptr;
  if (!s && failure) *failure = name + ": not an image this can read";
  if (s && static_cast<uint64_t>(s->w) * static_cast<uint64_t>(s->h) > kMaxImagePixels) {
    // A format whose size the header check does not know is held to the same limit.
    if (failure) *failure = TooLarge(name, uint64_t(s->w), uint64_t(s->h));
    SDL_DestroySurface(s);
    return nullptr;
  }
  if (s && FittedSize(uint64_t(s->w), uint64_t(s->h), boxWidth, boxHeight, &w, &h)) {
    if (SDL_Surface* smaller = SDL_ScaleSurface(s, w, h, SDL_SCALEMODE_LINEAR)) {
      SDL_DestroySurface(s);
      s = smaller;
      if (reduced) *reduced = true;
    }
  }
  return s;
}

TTF_Font* OpenHook(VX_HOST* host, const std::u16string& name, float points) {
  return vxHost_OpenFont(host, name, points);
}

}  // namespace

void vxResource_InitModule() {
  static bool done = false;
  if (done) return;
  done = true;
  vxHost_SetFontHooks(OpenHook, vxHost_CloseFont);
}

void vxHost_AddResourceData(std::string_view name, const void* data, int64_t size) {
  Resource& r = FindOrAdd(name);
  r.data = data;
  r.size = size;
  r.path.clear();
}

void vxHost_AddFontData(std::string_view name, const void* data, int64_t size) {
  vxHost_AddResourceData(name, data, size);
}

void vxHost_AddResourceFile(std::string_view name, std::u16string_view path) {
  Resource& r = FindOrAdd(name);
  r.data = nullptr;
  r.size = 0;
  r.path = vx::Utf8FromUtf16(path);
}

void vxHost_RemoveResource(std::string_view name) {
  auto& reg = Registry();
  for (size_t i = 0; i < reg.size(); ++i) {
    if (!SameName(reg[i].name, name)) continue;
    if (i + 1 != reg.size()) reg[i] = std::move(reg.back());
    reg.pop_back();
    return;
  }
}

bool vxHost_HasResource(std::string_view name) {
  const Resource* r = Find(name);
  if (!r) return false;
  if (r->data) return true;
  return !r->path.empty() && vx::PathExists(r->path);
}

bool vxHost_ResourceBytes(std::string_view name, const void** data, int64_t* size, bool* owned) {
  if (data) *data = nullptr;
  if (size) *size = 0;
  if (owned) *owned = false;
  const Resource* r = Find(name);
  if (r && r->data) {
    if (data) *data = r->data;
    if (size) *size = r->size;
    return r->size >= 1;
  }
  std::string file = r ? r->path : std::string(name);
  if (file.empty()) return false;
  auto read = ReadNamedFile(file, nullptr);
  if (!read) return false;
  const std::string& bytes = read.Value();
  if (data) {
    // The caller frees owned bytes with SDL_free, so they are SDL's memory.
    void* copy = SDL_malloc(bytes.size() + 1);
    if (!copy) return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    static_cast<char*>(copy)[bytes.size()] = '\0';
    *data = copy;
    if (owned) *owned = true;
  }
  if (size) *size = static_cast<int64_t>(bytes.size());
  return true;
}

SDL_Surface* vxHost_LoadImage(std::u16string_view name, std::string* failure) {
  return vxHost_LoadImageWithin(name, 0, 0, nullptr, failure);
}

SDL_Surface* vxHost_LoadImageWithin(std::u16string_view name, float boxWidth, float boxHeight, bool* reduced,
                                    std::string* failure) {
  if (failure) failure->clear();
  if (reduced) *reduced = false;
  if (name.empty()) return nullptr;
  std::string n = vx::Utf8FromUtf16(name);
  const Resource* r = Find(n);
  if (r && r->data) return DecodeImage(r->data, static_cast<size_t>(r->size), n, boxWidth, boxHeight, reduced, failure);
  if (r && r->path.empty()) return nullptr;
  const std::string file = r ? r->path : n;
  vx::FsError error;
  auto read = ReadNamedFile(file, &error);
  if (!read) {
    if (failure) *failure = vx::FsFailureText(error);
    return nullptr;
  }
  return DecodeImage(read.Value().data(), read.Value().size(), vx::LastName(file), boxWidth, boxHeight, reduced,
                     failure);
}

TTF_Font* vxHost_CreateFont(std::string_view name, float pointSize, int32_t faceIndex) {
  if (!TTF_WasInit()) TTF_Init();
  SDL_PropertiesID props = SDL_CreateProperties();
  if (!props) return nullptr;
  std::string n(name);
  const Resource* r = Find(n);
  if (r && r->data) {
    SDL_IOStream* io = SDL_IOFromConstMem(r->data, static_cast<size_t>(r->size));
    if (!io) {
      SDL_DestroyProperties(props);
      return nullptr;
    }
    SDL_SetPointerProperty(props, TTF_PROP_FONT_CREATE_IOSTREAM_POINTER, io);
    SDL_SetBooleanProperty(props, TTF_PROP_FONT_CREATE_IOSTREAM_AUTOCLOSE_BOOLEAN, true);
  } else {
    // A registered name with an empty path stays missing rather than falling back to the name.
    std::string file = r ? r->path : n;
    // Only a regular file is handed to the font reader, which would wait
    // for a writer on a pipe.
    if (!vx::CheckRegularFile(file, kMaxFileBytes)) {
      SDL_DestroyProperties(props);
      return nullptr;
    }
    SDL_SetStringProperty(props, TTF_PROP_FONT_CREATE_FILENAME_STRING, file.c_str());
  }
  SDL_SetFloatProperty(props, TTF_PROP_FONT_CREATE_SIZE_FLOAT, pointSize);
  SDL_SetNumberProperty(props, TTF_PROP_FONT_CREATE_FACE_NUMBER, faceIndex);
  TTF_Font* font = TTF_OpenFontWithProperties(props);
  SDL_DestroyProperties(props);
  if (!font) return nullptr;
  for (OpenFont& f : Fonts()) {
    if (f.font == font) {
      f.name = n;
      f.face = faceIndex;
      return font;
    }
  }
  Fonts().push_back(OpenFont{font, n, faceIndex});
  return font;
}

TTF_Font* vxHost_OpenFont(VX_HOST* host, std::u16string_view name, float pointSize) {
  if (!host) return nullptr;
  vxResource_InitModule();
  TTF_Font* font = vxHost_CreateFont(vx::Utf8FromUtf16(name), pointSize, 0);
  if (!font) return nullptr;
  const int dpi = static_cast<int>(std::nearbyint(host->scale * 96.0f));
  TTF_SetFontSizeDPI(font, pointSize, dpi, dpi);
  host->fonts.push_back(VX_HOSTFONT{font, pointSize});
  return font;
}

bool vxHost_FontSource(TTF_Font* font, std::string* name, int32_t* faceIndex) {
  if (!font) return false;
  for (const OpenFont& f : Fonts()) {
    if (f.font != font) continue;
    if (name) *name = f.name;
    if (faceIndex) *faceIndex = f.face;
    return true;
  }
  return false;
}

void vxHost_CloseFont(TTF_Font* font) {
  if (!font) return;
  vxFont_ForgetFallbacksLater(font);
  auto& fonts = Fonts();
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i].font != font) continue;
    if (i + 1 != fonts.size()) fonts[i] = std::move(fonts.back());
    fonts.pop_back();
    break;
  }
  TTF_CloseFont(font);
}

std::u16string vxHost_FontDir() {
  const std::string exe = vx::ExecutablePath();
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::u16string() : vx::Utf16FromUtf8(exe.substr(0, slash + 1));
}
