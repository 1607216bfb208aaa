// Binder, draw API and text API of the code editor. The draw slots draw on
// the renderer of the window being painted; the text slots measure with the
// same shaping that draws (SDL3_ttf text objects), so carets and selections
// sit on the drawn glyphs also for fonts with ligatures.

#include "vxControls/vxCodeEdit/vxSciHost.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "vxControls/vxHost/vxResource.h"

namespace {

// ---- Binder ---------------------------------------------------------------

struct NamedEntry {
  const char* name;
  void* entry;
};

template <typename F>
void* EntryOf(F* fn) {
  return reinterpret_cast<void*>(fn);
}

// The component's entry points in the order the toolkit binds them.
const NamedEntry kEntries[] = {
    {"SciVx_Create", EntryOf(&SciVx_Create)},
    {"SciVx_Destroy", EntryOf(&SciVx_Destroy)},
    {"SciVx_Send", EntryOf(&SciVx_Send)},
    {"SciVx_Paint", EntryOf(&SciVx_Paint)},
    {"SciVx_SetSize", EntryOf(&SciVx_SetSize)},
    {"SciVx_Cursor", EntryOf(&SciVx_Cursor)},
    {"SciVx_KeyDown", EntryOf(&SciVx_KeyDown)},
    {"SciVx_TextInput", EntryOf(&SciVx_TextInput)},
    {"SciVx_MouseDown", EntryOf(&SciVx_MouseDown)},
    {"SciVx_MouseMove", EntryOf(&SciVx_MouseMove)},
    {"SciVx_MouseUp", EntryOf(&SciVx_MouseUp)},
    {"SciVx_SetFocus", EntryOf(&SciVx_SetFocus)},
    {"SciVx_SetInvalidateCallback", EntryOf(&SciVx_SetInvalidateCallback)},
    {"SciVx_SetNotifyCallback", EntryOf(&SciVx_SetNotifyCallback)},
    {"SciVx_SetClipboardHooks", EntryOf(&SciVx_SetClipboardHooks)},
    {"SciVx_SetTickerCallback", EntryOf(&SciVx_SetTickerCallback)},
    {"SciVx_Tick", EntryOf(&SciVx_Tick)},
    {"SciVx_SetTextApi", EntryOf(&SciVx_SetTextApi)},
    {"SciVx_SetDrawApi", EntryOf(&SciVx_SetDrawApi)},
    {"SciVx_SetDpi", EntryOf(&SciVx_SetDpi)},
    {"SciVx_SetFontPath", EntryOf(&SciVx_SetFontPath)},
    {"SciVx_CreateLexer", EntryOf(&SciVx_CreateLexer)},
    {"SciVx_AbiVersion", EntryOf(&SciVx_AbiVersion)},
    {"SciVx_NotificationSize", EntryOf(&SciVx_NotificationSize)},
    {"SciVx_SetCallTipHost", EntryOf(&SciVx_SetCallTipHost)},
    {"SciVx_PaintCallTip", EntryOf(&SciVx_PaintCallTip)},
    {"SciVx_CallTipClick", EntryOf(&SciVx_CallTipClick)},
    {"SciVx_ImeCompose", EntryOf(&SciVx_ImeCompose)},
    {"SciVx_CaretRect", EntryOf(&SciVx_CaretRect)},
    {"SciVx_SetEditorDpi", EntryOf(&SciVx_SetEditorDpi)},
    {"SciVx_SetListBoxHost", EntryOf(&SciVx_SetListBoxHost)},
    {"SciVx_LbCount", EntryOf(&SciVx_LbCount)},
    {"SciVx_LbText", EntryOf(&SciVx_LbText)},
    {"SciVx_LbSelection", EntryOf(&SciVx_LbSelection)},
    {"SciVx_LbRowHeight", EntryOf(&SciVx_LbRowHeight)},
    {"SciVx_LbSetSelection", EntryOf(&SciVx_LbSetSelection)},
    {"SciVx_LbActivate", EntryOf(&SciVx_LbActivate)},
    {"SciVx_SetMenuHost", EntryOf(&SciVx_SetMenuHost)},
    {"SciVx_MenuCommand", EntryOf(&SciVx_MenuCommand)},
    {"SciVx_ContextMenu", EntryOf(&SciVx_ContextMenu)},
    {"SciVx_SetFontResolver", EntryOf(&SciVx_SetFontResolver)},
    {"SciVx_SetFallbackChain", EntryOf(&SciVx_SetFallbackChain)},
    {"SciVx_PaintChanged", EntryOf(&SciVx_PaintChanged)},
};
// Adding or removing an entry point means changing this number too, so a row cannot be lost or
// doubled unnoticed.
static_assert(std::size(kEntries) == 43);

struct BinderState {
  bool bound = false;
  bool bindOk = false;
  std::string bindError;    // binding failures: permanent for the process
  std::string createError;  // the last failed creation, cleared by a success
};

// The state is built on the first call, so it is ready whichever function asks for it first.
BinderState& Binder() {
  static BinderState state;
  return state;
}

template <typename F>
F As(void* entry) {
  return reinterpret_cast<F>(entry);
}

// The binding steps over a name table; the first failure's text in *error.
bool RunBinding(void* (*resolve)(const char*), std::string* error) {
  // Every name is resolved before any entry is called, so a table with a gap is turned down
  // without a call into the component.
  void* entries[std::size(kEntries)] = {};
  for (size_t i = 0; i < std::size(kEntries); i++) {
    entries[i] = resolve(kEntries[i].name);
    if (!entries[i] && error->empty()) *error = std::string("scinvx has no ") + kEntries[i].name;
  }
  // The string has to come in empty, because text already in it counts as a failure.
  if (!error->empty()) return false;
  // Entries are looked up by name, so the steps below do not depend on the order of the table.
  auto entry = [&](std::string_view name) {
    for (size_t i = 0; i < std::size(kEntries); i++)
      if (name == kEntries[i].name) return entries[i];
    return static_cast<void*>(nullptr);
  };
  // The version is compared before any other entry is called, since the casts below hold only for
  // the signatures of that ABI.
  const int abi = As<int (*)()>(entry("SciVx_AbiVersion"))();
  if (abi != SCIVX_ABI_VERSION) {
    *error = "scinvx.dll is ABI " + std::to_string(abi) + ", vxCodeEdit wants " + std::to_string(SCIVX_ABI_VERSION);
    return false;
  }
  // Both sides read the notification as raw memory, so its size has to agree before the component
  // can be used.
  const int size = As<int (*)()>(entry("SciVx_NotificationSize"))();
  if (size != SCIVX_NOTIFICATION_SIZE) {
    *error = "SciVxNotification is " + std::to_string(size) + " bytes, VXCE_NOTIFICATION 136";
    return false;
  }
  As<void (*)(const SciVxTextApi*)>(entry("SciVx_SetTextApi"))(vxSciHost_TextApi());
  As<void (*)(const SciVxDrawApi*)>(entry("SciVx_SetDrawApi"))(vxSciHost_DrawApi());
  As<void (*)(const SciVxListBoxHost*, void*)>(entry("SciVx_SetListBoxHost"))(nullptr, nullptr);
  As<void (*)(const SciVxMenuHost*, void*)>(entry("SciVx_SetMenuHost"))(nullptr, nullptr);
  As<void (*)(SciVxFontResolverFn)>(entry("SciVx_SetFontResolver"))(&vxSciHost_ResolveFont);
  return true;
}

// ---- Drawing state and targets ----------------------------------------------

struct DrawState {
  SDL_Renderer* renderer = nullptr;
  TTF_TextEngine* engine = nullptr;
  // The target whose texture is bound right now, or null. MakeCurrent skips the binding when it
  // matches, so code that changes the renderer's target has to keep this in step.
  VXCE_TARGET* current = nullptr;
};

DrawState& Drawing() {
  static DrawState state;
  return state;
}

// A handle is the target's own address, so a null handle stays null and callers test for it.
VXCE_TARGET* TargetOf(SciVxTarget t) { return reinterpret_cast<VXCE_TARGET*>(t); }

void ApplyClip(VXCE_TARGET* t) {
  if (t->clipDepth <= 0) {
    SDL_SetRenderClipRect(t->renderer, nullptr);
    return;
  }
  // Only 16 rectangles are stored. At depth 18 the index is min(18, 16) - 1 = 15, so deeper levels
  // clip to the sixteenth rectangle.
  const int32_t* c = t->clips[std::min(t->clipDepth, 16) - 1];
  const SDL_Rect r{c[0], c[1], c[2], c[3]};
  SDL_SetRenderClipRect(t->renderer, &r);
}

// Binds the target's texture as the renderer's target when it is not already.
bool MakeCurrent(VXCE_TARGET* t) {
  if (!t || !t->renderer || !t->texture) return false;
  DrawState& d = Drawing();
  if (d.current != t) {
    SDL_SetRenderTarget(t->renderer, t->texture);
    d.current = t;
    // The clip goes on after the texture is bound, because a clip rectangle belongs to the render
    // target in use.
    ApplyClip(t);
    SDL_SetRenderDrawBlendMode(t->renderer, SDL_BLENDMODE_BLEND);
  }
  return true;
}

constexpr uint8_t Alpha(uint32_t c) { return static_cast<uint8_t>(c >> 24); }

// Opaque colours replace the pixels, which is what blending them would give,
// without the software renderer's per-pixel blend.
void SetColor(SDL_Renderer* r, uint32_t c) {
  SDL_SetRenderDrawBlendMode(r, Alpha(c) == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                         Alpha(c));
}

// Vertex colours want channels from 0 to 1: 0x80FF0000 becomes red 1, green 0, blue 0 and alpha
// 128 / 255, about 0.502.
SDL_FColor FColor(uint32_t c) {
  return SDL_FColor{static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(Alpha(c)) / 255.0f};
}

void FillConvex(VXCE_TARGET* t, const float* xy, int count, uint32_t c) {
  if (count < 3 || Alpha(c) == 0 || !MakeCurrent(t)) return;
  std::vector<SDL_Vertex> v(static_cast<size_t>(count));
  const SDL_FColor fc = FColor(c);
  for (int i = 0; i < count; i++) v[static_cast<size_t>(i)] = SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, fc, {0, 0}};
  std::vector<int> idx;
  idx.reserve(static_cast<size_t>(count - 2) * 3);
  // A fan of count - 2 triangles around point 0: four points give 0-1-2 and 0-2-3. It matches the
  // outline only when the shape is convex.
  for (int i = 0; i + 2 < count; i++) {
    idx.push_back(0);
    idx.push_back(i + 1);
    idx.push_back(i + 2);
  }
  // SetColor may have left the renderer with blending off, and geometry without a texture takes
  // the renderer's mode, so it is set again here.
  SDL_SetRenderDrawBlendMode(t->renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(t->renderer, nullptr, v.data(), count, idx.data(), static_cast<int>(idx.size()));
}

void DrawLine(VXCE_TARGET* t, float x1, float y1, float x2, float y2, float width, uint32_t c) {
  if (Alpha(c) == 0 || !MakeCurrent(t)) return;
  // Widths up to 1 all go to SDL's own line, however thin; wider ones are filled as a quad.
  if (width <= 1.0f) {
    SetColor(t->renderer, c);
    SDL_RenderLine(t->renderer, x1, y1, x2, y2);
    return;
  }
  const float dx = x2 - x1, dy = y2 - y1;
  const float len = std::sqrt(dx * dx + dy * dy);
  // A line without length has no direction, and the division below would be by zero.
  if (len == 0.0f) return;
  // The normal, scaled to half the width, moves both ends to either side. From (0,0) to (10,0)
  // with width 4, nx is 0 and ny is 10 * 4 / 20 = 2, so the quad spans y from -2 to 2.
  const float nx = -dy * width / (2 * len), ny = dx * width / (2 * len);
  const float quad[8] = {x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny};
  FillConvex(t, quad, 4, c);
}

void Outline(VXCE_TARGET* t, const std::vector<float>& xy, uint32_t stroke, float s) {
  const int n = static_cast<int>(xy.size() / 2);
  if (n < 2 || Alpha(stroke) == 0 || s <= 0) return;
  // The modulo closes the shape: four points draw the edges 0-1, 1-2, 2-3 and 3-0, each as a
  // separate line.
  for (int i = 0; i < n; i++) {
    const int j = (i + 1) % n;
    DrawLine(t, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], s, stroke);
  }
}

SciVxTarget CreateTarget(int w, int h) {
  DrawState& d = Drawing();
  // vxSciHost_SetRenderer has to come first; without a renderer no target can be made.
  if (w <= 0 || h <= 0 || !d.renderer) return nullptr;
  auto* t = new VXCE_TARGET;
  t->renderer = d.renderer;
  t->textEngine = d.engine;
  t->texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t->texture) {
    delete t;
    return nullptr;
  }
  t->width = w;
  t->height = h;
  SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
  // Clearing needs the new texture bound, so the target in use is remembered and bound again
  // afterwards. If there was none, the new target stays current.
  VXCE_TARGET* previous = d.current;
  MakeCurrent(t);
  // A new texture's pixels are undefined, so it starts out fully transparent.
  SDL_SetRenderDrawColor(t->renderer, 0, 0, 0, 0);
  SDL_RenderClear(t->renderer);
  if (previous) MakeCurrent(previous);
  return reinterpret_cast<SciVxTarget>(t);
}

void DestroyTarget(SciVxTarget handle) {
  VXCE_TARGET* t = TargetOf(handle);
  if (!t) return;
  // The target is unbound before its texture goes and its memory is freed; otherwise the drawing
  // state would keep a pointer to a deleted target.
  vxSciHost_ForgetTarget(t);
  if (t->texture) SDL_DestroyTexture(t->texture);
  delete t;
}

void FillRect(SciVxTarget handle, float x, float y, float w, float h, uint32_t c) {
  VXCE_TARGET* t = TargetOf(handle);
  if (w <= 0 || h <= 0 || Alpha(c) == 0 || !MakeCurrent(t)) return;
  SetColor(t->renderer, c);
  const SDL_FRect r{x, y, w, h};
  SDL_RenderFillRect(t->renderer, &r);
}

void FrameRect(SciVxTarget t, float x, float y, float w, float h, float s, uint32_t c) {
  if (s <= 0) return;
  if (w > 0 && Alpha(c) > 0) {
    FillRect(t, x, y, w, s, c);
    FillRect(t, x, y + h - s, w, s, c);
  }
  // The sides leave out the corners, which the top and bottom strips already cover, so a
  // translucent colour is not blended there twice. With h 10 and s 1 each side is 8 high and
  // starts at y + 1; when h is at most 2 * s no sides are left.
  if (h - 2 * s > 0 && Alpha(c) > 0) {
    FillRect(t, x, y + s, s, h - 2 * s, c);
    FillRect(t, x + w - s, y + s, s, h - 2 * s, c);
  }
}

void RoundRect(SciVxTarget handle, float x, float y, float w, float h, float r, uint32_t fill, uint32_t stroke,
               float s) {
  if (w <= 0 || h <= 0) return;
  // The radius is held between 0 and half the shorter side: w 10, h 6 and r 5 give 3.
  r = std::max(0.0f, std::min({r, w / 2, h / 2}));
  const float cx[4] = {x + w - r, x + w - r, x + r, x + r};
  const float cy[4] = {y + r, y + h - r, y + h - r, y + r};
  std::vector<float> xy;
  xy.reserve(56);
  // The corners go clockwise from the top right, each with seven points 15 degrees apart over its
  // quarter circle. That makes 4 * 7 = 28 points, the count FillConvex gets below, and 56 floats.
  for (int corner = 0; corner < 4; corner++) {
    const float start = -90.0f + 90.0f * static_cast<float>(corner);
    for (int k = 0; k < 7; k++) {
      const float a = (start + 15.0f * static_cast<float>(k)) * 3.14159265f / 180.0f;
      xy.push_back(cx[corner] + r * std::cos(a));
      xy.push_back(cy[corner] + r * std::sin(a));
    }
  }
  VXCE_TARGET* t = TargetOf(handle);
  // The fill comes first so that the stroke, centred on the same points, lies on top of it.
  FillConvex(t, xy.data(), 28, fill);
  Outline(t, xy, stroke, s);
}

void Line(SciVxTarget t, float x1, float y1, float x2, float y2, float width, uint32_t c) {
  DrawLine(TargetOf(t), x1, y1, x2, y2, width, c);
}

void Polyline(SciVxTarget t, const float* xy, int count, float width, uint32_t c) {
  if (!xy || count < 2 || Alpha(c) == 0 || width <= 0) return;
  // The line stays open: count points give count - 1 segments.
  for (int i = 0; i + 1 < count; i++)
    DrawLine(TargetOf(t), xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3], width, c);
}

void Polygon(SciVxTarget t, const float* xy, int count, uint32_t fill, uint32_t stroke, float s) {
  if (!xy) return;
  FillConvex(TargetOf(t), xy, count, fill);
  // A negative count becomes 0, so the copied range cannot run backwards; FillConvex and Outline
  // then draw nothing.
  Outline(TargetOf(t), std::vector<float>(xy, xy + 2 * std::max(count, 0)), stroke, s);
}

void Ellipse(SciVxTarget t, float x, float y, float w, float h, uint32_t fill, uint32_t stroke, float s) {
  if (w <= 0 || h <= 0) return;
  std::vector<float> xy;
  xy.reserve(64);
  // 32 points, 11.25 degrees apart, make the full 360 degrees.
  for (int k = 0; k < 32; k++) {
    const float a = static_cast<float>(k) * 11.25f * 3.14159265f / 180.0f;
    xy.push_back(x + w / 2 + (w / 2) * std::cos(a));
    xy.push_back(y + h / 2 + (h / 2) * std::sin(a));
  }
  FillConvex(TargetOf(t), xy.data(), 32, fill);
  Outline(TargetOf(t), xy, stroke, s);
}

void Gradient(SciVxTarget handle, float x, float y, float w, float h, const float* stops, const uint32_t* colours,
              int count, int horizontal) {
  if (count < 1 || !stops || !colours) return;
  // One stop has no neighbour to blend with, so its colour fills the whole rectangle.
  if (count == 1) {
    FillRect(handle, x, y, w, h, colours[0]);
    return;
  }
  VXCE_TARGET* t = TargetOf(handle);
  if (!MakeCurrent(t)) return;
  // Each pair of neighbouring stops becomes one quad whose corner colours the renderer
  // interpolates. Stops are fractions of the size: with w 200, stops 0 and 0.5 cover x to x + 100.
  // What lies before the first stop or after the last is not painted.
  for (int i = 0; i + 1 < count; i++) {
    const SDL_FColor a = FColor(colours[i]), b = FColor(colours[i + 1]);
    SDL_Vertex v[4];
    if (horizontal) {
      const float x0 = x + stops[i] * w, x1 = x + stops[i + 1] * w;
      v[0] = {{x0, y}, a, {0, 0}};
      v[1] = {{x1, y}, b, {0, 0}};
      v[2] = {{x1, y + h}, b, {0, 0}};
      v[3] = {{x0, y + h}, a, {0, 0}};
    } else {
      const float y0 = y + stops[i] * h, y1 = y + stops[i + 1] * h;
      v[0] = {{x, y0}, a, {0, 0}};
      v[1] = {{x + w, y0}, a, {0, 0}};
      v[2] = {{x + w, y1}, b, {0, 0}};
      v[3] = {{x, y1}, b, {0, 0}};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(t->renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(t->renderer, nullptr, v, 4, idx, 6);
  }
}

void DrawImage(SciVxTarget handle, float x, float y, float w, float h, int pw, int ph, const uint8_t* rgba) {
  VXCE_TARGET* t = TargetOf(handle);
  if (pw <= 0 || ph <= 0 || !rgba || !MakeCurrent(t)) return;
  // ABGR8888 names the packed value; on a little-endian machine its bytes lie in memory as R, G,
  // B, A, the order of the input.
  SDL_Texture* tex = SDL_CreateTexture(t->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
  if (!tex) return;
  // The rows have to be tightly packed, pw * 4 bytes each.
  SDL_UpdateTexture(tex, nullptr, rgba, pw * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  const SDL_FRect dst{x, y, w, h};
  SDL_RenderTexture(t->renderer, tex, nullptr, &dst);
  SDL_DestroyTexture(tex);
}

void CopyTarget(SciVxTarget handle, float x, float y, float w, float h, SciVxTarget source, float sx, float sy) {
  VXCE_TARGET* t = TargetOf(handle);
  VXCE_TARGET* s = TargetOf(source);
  if (!s || !s->texture || !MakeCurrent(t)) return;
  // With blending off the copy replaces the destination, alpha included. Blending is switched on
  // again afterwards because CreateTarget sets it and later uses of the texture as a pattern rely
  // on it.
  SDL_SetTextureBlendMode(s->texture, SDL_BLENDMODE_NONE);
  const SDL_FRect src{sx, sy, w, h};
  const SDL_FRect dst{x, y, w, h};
  SDL_RenderTexture(t->renderer, s->texture, &src, &dst);
  SDL_SetTextureBlendMode(s->texture, SDL_BLENDMODE_BLEND);
}

void FillPattern(SciVxTarget handle, float x, float y, float w, float h, SciVxTarget pattern) {
  VXCE_TARGET* t = TargetOf(handle);
  VXCE_TARGET* p = TargetOf(pattern);
  if (!p || !p->texture || !MakeCurrent(t)) return;
  const SDL_FRect dst{x, y, w, h};
  // The whole pattern texture is repeated at its own size, with its blend mode still in force.
  SDL_RenderTextureTiled(t->renderer, p->texture, nullptr, 1.0f, &dst);
}

void PushClip(SciVxTarget handle, float x, float y, float w, float h) {
  VXCE_TARGET* t = TargetOf(handle);
  if (!t) return;
  int32_t r[4];
  // The edges round outward so that partly covered pixels stay inside: x 1.5 with w 3 gives left 1
  // and right 5, so a width of 4.
  r[0] = static_cast<int32_t>(std::floor(x));
  r[1] = static_cast<int32_t>(std::floor(y));
  r[2] = static_cast<int32_t>(std::ceil(x + w)) - r[0];
  r[3] = static_cast<int32_t>(std::ceil(y + h)) - r[1];
  // A nested clip can only shrink the one around it, so the stored rectangle is already the
  // intersection and ApplyClip needs just the top of the stack. Without an overlap its size
  // becomes zero.
  if (t->clipDepth > 0) {
    const int32_t* c = t->clips[std::min(t->clipDepth, 16) - 1];
    const int32_t left = std::max(r[0], c[0]), top = std::max(r[1], c[1]);
    const int32_t right = std::min(r[0] + r[2], c[0] + c[2]), bottom = std::min(r[1] + r[3], c[1] + c[3]);
    if (right <= left || bottom <= top) {
      r[2] = 0;
      r[3] = 0;
    } else {
      r[0] = left;
      r[1] = top;
      r[2] = right - left;
      r[3] = bottom - top;
    }
  }
  // Levels past 16 are counted but not stored, so that each PopClip still matches its PushClip.
  t->clipDepth++;
  if (t->clipDepth <= 16) std::copy(r, r + 4, t->clips[t->clipDepth - 1]);
  // MakeCurrent applies the clip itself, but only when it switches targets; a target that is
  // already current needs the direct call.
  if (Drawing().current == t)
    ApplyClip(t);
  else
    MakeCurrent(t);
}

void PopClip(SciVxTarget handle) {
  VXCE_TARGET* t = TargetOf(handle);
  // A pop without a matching push is ignored, so the depth never falls below zero.
  if (!t || t->clipDepth <= 0) return;
  t->clipDepth--;
  if (Drawing().current == t)
    ApplyClip(t);
  else
    MakeCurrent(t);
}

// The slots are filled by position, so their order has to follow the fields of SciVxDrawApi.
const SciVxDrawApi kDrawApi = {
    CreateTarget, DestroyTarget, FillRect, FrameRect,   RoundRect, Line,     Polyline, Polygon,
    Ellipse,      Gradient,      DrawImage, CopyTarget, FillPattern, PushClip, PopClip,
};

// ---- Fonts and text ---------------------------------------------------------

struct VXCE_FONT {
  std::string key;  // path "|" style "|" size
  int32_t size = 0;
  TTF_Font* font = nullptr;
  // The number of opens that share this record; ReleaseFont closes the font when it reaches zero.
  int32_t references = 0;
  // Owned by this record and closed together with the main font.
  TTF_Font* fallbacks[8] = {};
  int32_t fallbackCount = 0;
  std::string fallbackList;  // "path|style\n" per fallback
};

// One slot for each open combination of path, style and size. When all 64 are taken, opening
// another font returns null.
VXCE_FONT* fontCache[64] = {};

struct TextKey {
  // Raw bytes of pointers and colours followed by the text. It may contain zero bytes, so it is
  // never treated as a C string.
  std::string bytes;
  bool operator==(const TextKey& o) const { return bytes == o.bytes; }
};
struct TextKeyHash {
  size_t operator()(const TextKey& k) const { return std::hash<std::string>()(k.bytes); }
};
// The map owns its text objects, and each of them refers to a font and a text engine. They have to
// be destroyed before either goes away.
std::unordered_map<TextKey, TTF_Text*, TextKeyHash> textCache;
// Shaped positions of measured runs, keyed like the text cache without colour.
std::unordered_map<TextKey, std::vector<int>, TextKeyHash> measureCache;
// Applies to each of the two caches on its own. A full cache is emptied completely rather than
// entry by entry.
constexpr size_t kTextCacheLimit = 8192;

void FlushTextCache() {
  // The map holds plain pointers, so clearing it alone would leak the objects.
  for (auto& [key, text] : textCache) TTF_DestroyText(text);
  textCache.clear();
  // Measurements go too: they depend on the fallback fonts, and their keys hold a font's address,
  // which a later font may be given again.
  measureCache.clear();
}

VXCE_FONT* FontOf(SciVxFont f) { return reinterpret_cast<VXCE_FONT*>(f); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower is undefined for negative values, so bytes from 0x80 up are passed as unsigned
  // char.
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Opens the face of a file whose style name matches (any face for an empty style).
TTF_Font* OpenFace(const char* path, const char* style, int size) {
  TTF_Font* font = vxHost_CreateFont(path, static_cast<float>(size), 0);
  // A failed open and a request without a style both end here, the latter with face 0.
  if (!font || !style || !*style) return font;
  const int faces = std::min(TTF_GetNumFontFaces(font), 64);
  // One face is open at a time. If the style is that of face 2, faces 0 and 1 are opened, compared
  // and closed before face 2 is returned. No match gives null, not some other face.
  for (int face = 0;;) {
    const char* name = TTF_GetFontStyleName(font);
    if (name && EqualsIgnoringCase(name, style)) return font;
    vxHost_CloseFont(font);
    if (++face >= faces) return nullptr;
    font = vxHost_CreateFont(path, static_cast<float>(size), face);
    if (!font) return nullptr;
  }
}

SciVxFont OpenFontStyle(const char* path, const char* style, int size) {
  if (!path || !*path || size <= 0) return nullptr;
  // For example "a.ttf|Bold|14". A null style and an empty one give the same key and so share a
  // font.
  const std::string key = std::string(path) + "|" + (style ? style : "") + "|" + std::to_string(size);
  for (VXCE_FONT* f : fontCache) {
    if (f && f->key == key) {
      f->references++;
      return reinterpret_cast<SciVxFont>(f);
    }
  }
  // The free slot is sought before the face is opened, so a full table leaves no font behind to
  // close.
  VXCE_FONT** slot = std::find(std::begin(fontCache), std::end(fontCache), nullptr);
  if (slot == std::end(fontCache)) return nullptr;
  TTF_Font* font = OpenFace(path, style, size);
  if (!font) return nullptr;
  auto* f = new VXCE_FONT;
  f->key = key;
  f->size = size;
  f->font = font;
  f->references = 1;
  *slot = f;
  return reinterpret_cast<SciVxFont>(f);
}

SciVxFont OpenFont(const char* path, int size) { return OpenFontStyle(path, "", size); }

void ReleaseFont(SciVxFont handle) {
  VXCE_FONT* f = FontOf(handle);
  // Earlier releases only count down; the rest runs for the last holder, after which the handle is
  // invalid.
  if (!f || --f->references > 0) return;
  for (VXCE_FONT*& slot : fontCache)
    if (slot == f) slot = nullptr;
  // The order matters: the cached texts refer to the font, and the font refers to its fallbacks.
  // So the texts go first, then the links to the fallbacks, then the fallbacks and last the font.
  FlushTextCache();
  TTF_ClearFallbackFonts(f->font);
  for (int i = 0; i < f->fallbackCount; i++) vxHost_CloseFont(f->fallbacks[i]);
  vxHost_CloseFont(f->font);
  delete f;
}

int Ascent(SciVxFont f) { return FontOf(f) ? TTF_GetFontAscent(FontOf(f)->font) : 0; }
// SDL3_ttf reports the descent as a negative number below the baseline; the text API gets it
// positive, so -5 becomes 5.
int Descent(SciVxFont f) { return FontOf(f) ? -TTF_GetFontDescent(FontOf(f)->font) : 0; }
int Height(SciVxFont f) { return FontOf(f) ? TTF_GetFontHeight(FontOf(f)->font) : 0; }

int AverageCharWidth(SciVxFont handle) {
  VXCE_FONT* f = FontOf(handle);
  int minx, maxx, miny, maxy, advance;
  if (!f || !TTF_GetGlyphMetrics(f->font, 'x', &minx, &maxx, &miny, &maxy, &advance)) return 0;
  // Widths leave the text API in 64ths of a pixel: an advance of 8 pixels gives 512.
  return advance * 64;
}

// Positions (whole pixels) after each byte's character, from the shaped run:
// every byte of a cluster (a ligature too) ends where the cluster ends.
const std::vector<int>* ShapedPositions(VXCE_FONT* f, const char* text, int length) {
  TextKey key;
  key.bytes.reserve(static_cast<size_t>(length) + 8);
  key.bytes.append(reinterpret_cast<const char*>(&f->font), sizeof(f->font));
  key.bytes.append(text, static_cast<size_t>(length));
  auto it = measureCache.find(key);
  // The pointer leads into the map and stays valid only until the cache is cleared, so callers
  // have to use it before they measure or flush again.
  if (it != measureCache.end()) return &it->second;
  if (measureCache.size() >= kTextCacheLimit) measureCache.clear();
  // No text engine is needed, because this object is only measured and never drawn.
  TTF_Text* shaped = TTF_CreateText(nullptr, f->font, text, static_cast<size_t>(length));
  if (!shaped) return nullptr;
  std::vector<int> positions(static_cast<size_t>(length), 0);
  int offset = 0;
  int x = 0;
  while (offset < length) {
    TTF_SubString sub;
    int end = offset + 1;
    bool placed = false;
    // The substring is the cluster that holds the byte at offset. It is used only when it reaches
    // past offset, so the loop moves forward.
    if (TTF_GetTextSubString(shaped, offset, &sub) && sub.length > 0 && sub.offset + sub.length > offset) {
      end = std::min(sub.offset + sub.length, length);
      if (sub.rect.w > 0) {
        // A cluster's box may end left of the one before it; taking the maximum keeps the
        // positions from running backwards.
        x = std::max(x, sub.rect.x + sub.rect.w);
        placed = true;
      }
    }
    if (!placed) {
      // White space has no ink, so its box is empty: each blank advances by its glyph.
      const char* p = text + offset;
      size_t left = static_cast<size_t>(length - offset);
      const Uint32 cp = SDL_StepUTF8(&p, &left);
      // At least one byte is consumed, so malformed UTF-8 cannot stall the loop.
      end = std::max(offset + 1, static_cast<int>(p - text));
      int minx, maxx, miny, maxy, advance = 0;
      if (TTF_GetGlyphMetrics(f->font, cp, &minx, &maxx, &miny, &maxy, &advance)) x += advance;
    }
    // A two-byte ligature at the start whose box ends at 12 sets positions 0 and 1 both to 12, and
    // the next round starts at offset 2.
    for (int i = offset; i < end; i++) positions[static_cast<size_t>(i)] = x;
    offset = end;
  }
  TTF_DestroyText(shaped);
  return &measureCache.emplace(std::move(key), std::move(positions)).first->second;
}

void MeasurePositions(SciVxFont handle, const char* text, int length, int* positions) {
  if (!positions || length <= 0) return;
  VXCE_FONT* f = FontOf(handle);
  const std::vector<int>* shaped = (f && text) ? ShapedPositions(f, text, length) : nullptr;
  // Every element is written, with zeros when there is no font or the shaping fails, so callers
  // need not clear the array.
  for (int i = 0; i < length; i++) positions[i] = shaped ? (*shaped)[static_cast<size_t>(i)] * 64 : 0;
}

int TextWidth(SciVxFont f, const char* text, int length) {
  if (length < 1 || !text || !FontOf(f)) return 0;
  std::vector<int> positions(static_cast<size_t>(length));
  MeasurePositions(f, text, length, positions.data());
  // The last byte's position is where the whole run ends.
  return positions.back();
}

int FitText(SciVxFont f, const char* text, int length, int maxWidth) {
  if (length < 1 || !text) return 0;
  std::vector<int> positions(static_cast<size_t>(length));
  MeasurePositions(f, text, length, positions.data());
  // Gives the number of leading bytes that end before maxWidth, which is in 64ths of a pixel; an
  // exact hit no longer fits. Positions 512, 1024 and 1536 with maxWidth 1024 give 1. The bytes of
  // a cluster share one position, so a ligature is never split.
  for (int i = 0; i < length; i++)
    if (positions[static_cast<size_t>(i)] >= maxWidth) return i;
  return length;
}

void DrawText(SciVxFont handle, SciVxTarget target, int x, int baselineY, const char* text, int length, uint32_t c) {
  VXCE_FONT* f = FontOf(handle);
  VXCE_TARGET* t = TargetOf(target);
  if (length <= 0 || !text || !t || !f || Alpha(c) == 0 || !MakeCurrent(t)) return;
  // A text object belongs to one engine and one font and carries its colour, so all three are part
  // of the key. The same word in two colours takes two entries.
  TextKey key;
  key.bytes.reserve(static_cast<size_t>(length) + 20);
  key.bytes.append(reinterpret_cast<const char*>(&t->textEngine), sizeof(t->textEngine));
  key.bytes.append(reinterpret_cast<const char*>(&f->font), sizeof(f->font));
  key.bytes.append(reinterpret_cast<const char*>(&c), sizeof(c));
  key.bytes.append(text, static_cast<size_t>(length));
  TTF_Text* object = nullptr;
  auto it = textCache.find(key);
  if (it != textCache.end()) {
    object = it->second;
  } else {
    // The flush comes before the new object is made, as it would otherwise destroy that object as
    // well.
    if (textCache.size() > kTextCacheLimit - 1) FlushTextCache();
    object = TTF_CreateText(t->textEngine, f->font, text, static_cast<size_t>(length));
    if (!object) return;
    TTF_SetTextColor(object, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                     Alpha(c));
    textCache.emplace(std::move(key), object);
  }
  // SDL3_ttf places text by its top edge: baseline 20 with ascent 15 draws at y 5.
  TTF_DrawRendererText(object, static_cast<float>(x), static_cast<float>(baselineY - TTF_GetFontAscent(f->font)));
}

int AddFallback(SciVxFont handle, const char* path, const char* style) {
  VXCE_FONT* f = FontOf(handle);
  if (!f || !path || !*path) return 0;
  const std::string entry = std::string(path) + "|" + (style ? style : "") + "\n";
  // The newline in front ties the match to the start of a line, so "b.ttf|" is not found inside
  // "ab.ttf|". A fallback already in the list counts as success.
  if (("\n" + f->fallbackList).find("\n" + entry) != std::string::npos) return 1;
  if (f->fallbackCount >= 8) return 0;
  TTF_Font* fallback = OpenFace(path, style, f->size);
  if (!fallback) return 0;
  if (!TTF_AddFallbackFont(f->font, fallback)) {
    // A face that was not attached is not in the list ReleaseFont works through, so it is closed
    // here.
    vxHost_CloseFont(fallback);
    return 0;
  }
  f->fallbacks[f->fallbackCount++] = fallback;
  f->fallbackList += entry;
  // Texts shaped earlier were laid out without the new fallback and would keep their old glyphs
  // and widths.
  FlushTextCache();
  return 1;
}

// Filled by position like the draw slots: the order has to follow the fields of SciVxTextApi.
const SciVxTextApi kTextApi = {
    OpenFont,  ReleaseFont, Ascent,   Descent, Height,      AverageCharWidth,
    TextWidth, MeasurePositions, FitText, DrawText, AddFallback, OpenFontStyle,
};

}  // namespace

bool BindSciVx() {
  BinderState& b = Binder();
  // Binding runs once for the process; later calls return the first outcome, so a failure is not
  // tried again.
  if (b.bound) return b.bindOk;
  b.bound = true;
  b.bindOk = RunBinding(&SciVx_Resolve, &b.bindError);
  return b.bindOk;
}

std::u16string vxCodeEdit_LastError() {
  const BinderState& b = Binder();
  // A binding failure hides a failed creation, since nothing can be created without the binding.
  // With neither, the text is empty.
  return vx::Utf16FromUtf8(!b.bindError.empty() ? b.bindError : b.createError);
}

void* SciVx_Resolve(const char* name) {
  if (!name) return nullptr;
  for (const NamedEntry& e : kEntries)
    if (std::strcmp(e.name, name) == 0) return e.entry;
  BinderState& b = Binder();
  // A failed lookup also leaves a trace for vxCodeEdit_LastError; only the first missing name is
  // kept.
  if (b.bindError.empty()) b.bindError = std::string("scinvx has no ") + name;
  return nullptr;
}

bool vxSciHost_BindWith(void* (*resolve)(const char* name), std::u16string* error) {
  std::string text;
  // Runs the same steps over the caller's table and does not store the outcome for BindSciVx. When
  // the checks pass, the text and draw slots are installed through that table.
  const bool ok = RunBinding(resolve, &text);
  if (error) *error = vx::Utf16FromUtf8(text);
  return ok;
}

void vxSciHost_NoteCreate(bool succeeded) {
  Binder().createError = succeeded ? std::string() : std::string("SciVx_Create failed");
}

void vxSciHost_SetRenderer(SDL_Renderer* renderer, TTF_TextEngine* engine) {
  DrawState& d = Drawing();
  // Used only by targets created from now on; existing ones keep the renderer and engine they were
  // made with.
  d.renderer = renderer;
  d.engine = engine;
}

void vxSciHost_EndPaint() {
  DrawState& d = Drawing();
  // The renderer comes from the bound target, not from the last vxSciHost_SetRenderer call,
  // because the two may differ. The clip is cleared after the switch so that it is the window's
  // own clip that goes.
  if (d.current && d.current->renderer) {
    SDL_SetRenderTarget(d.current->renderer, nullptr);
    SDL_SetRenderClipRect(d.current->renderer, nullptr);
  }
  // Makes the next MakeCurrent bind its texture again, even for the same target.
  d.current = nullptr;
}

void vxSciHost_InitTarget(VXCE_TARGET* target, SDL_Renderer* renderer, TTF_TextEngine* engine, SDL_Texture* texture,
                          int32_t width, int32_t height) {
  if (!target) return;
  // This has to come before the reset, which wipes the renderer needed for unbinding. It also
  // keeps MakeCurrent from taking the same address for an already bound target and skipping the
  // new texture. The old texture is not destroyed here.
  vxSciHost_ForgetTarget(target);
  *target = VXCE_TARGET();
  target->renderer = renderer;
  target->textEngine = engine;
  target->texture = texture;
  target->width = width;
  target->height = height;
}

void vxSciHost_ForgetTarget(VXCE_TARGET* target) {
  DrawState& d = Drawing();
  // Does nothing for a target that is not bound; the target's own fields are left as they are.
  if (target && d.current == target) {
    if (target->renderer) SDL_SetRenderTarget(target->renderer, nullptr);
    d.current = nullptr;
  }
}

void vxSciHost_FlushTextCache() { FlushTextCache(); }

const SciVxTextApi* vxSciHost_TextApi() { return &kTextApi; }
const SciVxDrawApi* vxSciHost_DrawApi() { return &kDrawApi; }

int vxSciHost_ResolveFont(const char* face, int, int, char* buffer, int) {
  // No face table is filled in this program: every face falls back to the
  // editor's default font file.
  (void)face;
  (void)buffer;
  return 0;
}
