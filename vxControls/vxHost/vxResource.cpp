#include "vxControls/vxHost/vxResource.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "vxControls/vxHost/vxHost.h"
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

Resource* Find(std::string_view name) {
  for (Resource& r : Registry())
    if (r.name == name) return &r;
  return nullptr;
}

Resource& FindOrAdd(std::string_view name) {
  if (Resource* r = Find(name)) return *r;
  Registry().push_back(Resource{std::string(name), nullptr, 0, {}});
  return Registry().back();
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
    if (reg[i].name != name) continue;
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
  auto read = vx::ReadFileBytes(file);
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

SDL_Surface* vxHost_LoadImage(std::u16string_view name) {
  if (name.empty()) return nullptr;
  std::string n = vx::Utf8FromUtf16(name);
  const Resource* r = Find(n);
  if (r) {
    if (r->data) {
      SDL_IOStream* io = SDL_IOFromConstMem(r->data, static_cast<size_t>(r->size));
      return io ? IMG_Load_IO(io, true) : nullptr;
    }
    return r->path.empty() ? nullptr : IMG_Load(r->path.c_str());
  }
  return IMG_Load(n.c_str());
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
