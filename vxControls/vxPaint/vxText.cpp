// Text measuring and drawing through SDL3_ttf. Drawing caches nothing: each
// draw creates its text object (or surface and texture) and destroys it
// again. Widths are kept only where a painter's creator hands it a
// VX_TEXTWIDTHS.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/text.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";
constexpr int32_t kNoWrap = 1073741823;

int Utf8SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

struct LaterFallback {
  TTF_Font* font;
  VX_FONT_OPENER open;
};

std::vector<LaterFallback>& LaterFallbacks() {
  static std::vector<LaterFallback> later;
  return later;
}

// True when some character of the text is in neither the font nor its
// fallbacks. The text is read the way SDL3_ttf reads it.
bool NeedsMoreGlyphs(TTF_Font* font, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const Uint32 c = SDL_StepUTF8(&p, &left);
    if (c == 0) break;
    if (!TTF_FontHasGlyph(font, c)) return true;
  }
  return false;
}

// Bytes of `text` that fit in maxWidth and their width.
size_t MeasureFit(TTF_Font* font, std::string_view text, int maxWidth, int* width) {
  int w = 0;
  size_t n = 0;
  vxFont_PrepareText(font, text);
  if (!TTF_MeasureString(font, text.data(), text.size(), maxWidth, &w, &n)) {
    w = 0;
    n = 0;
  }
  if (width) *width = w;
  return n;
}

// Bytes of `text` that fit in maxWidth, as MeasureFit counts them, from a
// window of the text that grows until the fit ends inside it: a line of a
// long paragraph is then measured from about as much text as it can show,
// not from the whole rest of the paragraph, which made wrapping a long
// text cost the square of its length.
// `hint` is the length of the line before, which the window starts at twice.
size_t FitInLine(TTF_Font* font, std::string_view text, int maxWidth, size_t hint) {
  if (maxWidth >= kNoWrap) return MeasureFit(font, text, maxWidth, nullptr);
  size_t window = std::max<size_t>(64, hint * 2 + 16);
  for (;;) {
    if (window >= text.size()) return MeasureFit(font, text, maxWidth, nullptr);
    size_t cut = window;
    while (cut > 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    const size_t m = MeasureFit(font, text.substr(0, cut), maxWidth, nullptr);
    // Short of the window's end, the line ends where it would in the whole
    // text; the next character decides only whether a word is cut.
    if (m < cut) return m;
    window *= 2;
  }
}

// Cuts the text to `room` pixels with an end ellipsis when it is wider; returns its new width.
int32_t CutWithEllipsis(TTF_Font* font, std::string& text, int32_t tw, int32_t room) {
  if (tw <= room) return tw;
  int32_t e = vxFont_TextWidth(font, kEllipsis);
  if (room - e > 0) {
    int wn = 0;
    size_t n = MeasureFit(font, text, room - e, &wn);
    text = text.substr(0, n) + kEllipsis;
    return e + wn;
  }
  text = kEllipsis;
  return e;
}

int32_t AlignX(int32_t flags, int32_t left, int32_t right, int32_t tw) {
  switch (flags & 3) {
    case VX_TEXT_CENTER:
      return left + (right - left - tw) / 2;
    case VX_TEXT_RIGHT:
      return right - tw;
    default:
      return left;
  }
}

// The text of a drawn text op: the recorder needs its width, which the
// caller measured already unless it passes a negative one.
void EmitText(VX_PAINT* p, std::string_view text, int32_t x, int32_t y, int32_t width) {
  if (p->Recorder) {
    std::string copy(text);
    VX_PAINTOP op;
    std::memset(&op, 0, sizeof op);
    op.Kind = VX_OP_TEXT;
    op.Font = p->Font;
    op.Text = copy.c_str();
    op.Color = p->TextColor;
    op.TextX = static_cast<float>(x + p->OriginX);
    op.TextY = static_cast<float>(y + p->OriginY);
    op.TextWidth = static_cast<float>(width >= 0 ? width : vxPaint_TextWidth(p, text));
    p->Recorder(p->RecorderData, &op);
    return;
  }
  if (!p->TextEngine || !p->Font) return;
  vxFont_PrepareText(p->Font, text);
  TTF_Text* t = TTF_CreateText(p->TextEngine, p->Font, text.data(), text.size());
  if (!t) return;
  uint32_t c = p->TextColor;
  TTF_SetTextColor(t, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
  TTF_DrawRendererText(t, static_cast<float>(x + p->OriginX), static_cast<float>(y + p->OriginY));
  TTF_DestroyText(t);
}

// Past this many texts the table is set aside as the older one and a new
// one starts, so a long run of distinct texts (row numbers) cannot grow it
// without end, while the texts that keep coming back (a few amounts, dates)
// move over on their next use instead of being measured again.
constexpr size_t kMaxKeptWidths = 1 << 16;

// The characters of numbers, amounts, dates and times. A text made only of
// them is measured from its glyphs' metrics and the font's kerning of their
// pairs, without shaping, in a font where that has been shown to give what
// shaping gives (see FontModel).
constexpr char kPlainChars[] = "0123456789.,-:/";
constexpr int32_t kPlainCount = sizeof kPlainChars - 1;
// A font is modelled only once it has measured this many plain texts, so a
// short document does not pay for the checks.
constexpr int32_t kPlainTextsBeforeModel = 1024;

struct PlainTable {
  int8_t Index[128];
  PlainTable() {
    for (int8_t& i : Index) i = -1;
    for (int32_t i = 0; i < kPlainCount; ++i) Index[static_cast<unsigned char>(kPlainChars[i])] = static_cast<int8_t>(i);
  }
};
const PlainTable kPlain;

bool IsPlainText(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 128 || kPlain.Index[static_cast<unsigned char>(c)] < 0) return false;
  return true;
}

// The plain characters' metrics in one font (by address and generation):
// where each glyph's ink starts and ends and how far it advances, in
// pixels, and the kerning of each ordered pair in 64ths of a pixel, the
// unit SDL3_ttf places glyphs in. The kerning is read off shaped probes:
// "a b " repeated 64 times ends 64 times the pair's kerning away from where
// it would end without it (the blank kerns with neither, which is checked).
// The whole model is then checked against shaping on every ordered pair,
// repeated so that any contextual form or fractional advance adds up to a
// pixel and shows. A character that fails a check (a colon between digits
// takes another form in some fonts) is left out: texts holding it are
// shaped.
struct FontModel {
  TTF_Font* Font = nullptr;
  Uint32 Generation = 0;
  int32_t PlainTexts = 0;
  bool Built = false;
  bool Usable = false;
  int32_t Outline = 0;
  int32_t Left[kPlainCount + 1] = {};  // the last entry is the blank of the probes
  int32_t Ink[kPlainCount + 1] = {};
  int32_t Advance[kPlainCount + 1] = {};
  int32_t Kerning[kPlainCount + 1][kPlainCount + 1] = {};
  bool LeftOut[kPlainCount] = {};
};

constexpr int32_t kBlank = kPlainCount;

int32_t FloorPixels(int32_t x26) { return x26 >= 0 ? x26 / 64 : -((-x26 + 63) / 64); }

// The width SDL3_ttf gives a left-to-right run of these glyphs: the span
// from the leftmost ink (or the origin) to the rightmost ink (or the pen's
// end), each glyph at the floor of its kerned pen position.
int32_t ModelWidth(const FontModel& m, const int8_t* glyphs, size_t count) {
  int32_t x = 0, minx = 0, maxx = 0;
  for (size_t k = 0; k < count; ++k) {
    const int32_t i = glyphs[k];
    if (k > 0) x += m.Kerning[glyphs[k - 1]][i];
    const int32_t left = FloorPixels(x) + m.Left[i];
    minx = std::min(minx, left);
    maxx = std::max(maxx, left + m.Ink[i]);
    x += 64 * m.Advance[i];
  }
  maxx = std::max(maxx, FloorPixels(x));
  const int32_t w = maxx - minx;
  return w != 0 ? w + 2 * m.Outline : 0;
}

int32_t ModelTextWidth(const FontModel& m, std::string_view text) {
  int8_t glyphs[256];
  if (text.size() > sizeof glyphs) return -1;
  for (size_t k = 0; k < text.size(); ++k) {
    glyphs[k] = kPlain.Index[static_cast<unsigned char>(text[k])];
    if (m.LeftOut[glyphs[k]]) return -1;
  }
  return ModelWidth(m, glyphs, text.size());
}

// A probe: the glyphs a and b (kBlank for the blank) repeated.
struct Probe {
  std::string Text;
  std::vector<int8_t> Glyphs;
  Probe(std::initializer_list<int32_t> cycle, int32_t times) {
    for (int32_t t = 0; t < times; ++t)
      for (int32_t i : cycle) {
        Text += i == kBlank ? ' ' : kPlainChars[i];
        Glyphs.push_back(static_cast<int8_t>(i));
      }
  }
  int32_t Shaped(TTF_Font* font) const { return vxFont_TextWidth(font, Text); }
  int32_t Modelled(const FontModel& m) const { return ModelWidth(m, Glyphs.data(), Glyphs.size()); }
};

bool ReadGlyph(FontModel& m, TTF_Font* font, int32_t i, Uint32 ch) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!TTF_FontHasGlyph(font, ch) || !TTF_GetGlyphMetrics(font, ch, &minx, &maxx, &miny, &maxy, &advance))
    return false;
  m.Left[i] = minx;
  m.Ink[i] = maxx - 2 * m.Outline - minx;
  m.Advance[i] = advance;
  return true;
}

// False when no character is left.
bool BuildModel(FontModel& m, TTF_Font* font) {
  m.Outline = TTF_GetFontOutline(font);
  if (!ReadGlyph(m, font, kBlank, ' ')) return false;
  for (int32_t a = 0; a < kPlainCount; ++a) {
    const Probe single({a}, 1), blank({a, kBlank}, 24);
    m.LeftOut[a] = !ReadGlyph(m, font, a, static_cast<unsigned char>(kPlainChars[a])) ||
                    single.Shaped(font) != single.Modelled(m) || blank.Shaped(font) != blank.Modelled(m);
  }
  for (int32_t a = 0; a < kPlainCount; ++a)
    for (int32_t b = 0; b < kPlainCount; ++b) {
      if (m.LeftOut[a] || m.LeftOut[b]) continue;
      const Probe spaced({a, b, kBlank}, 64);
      m.Kerning[a][b] = spaced.Shaped(font) - spaced.Modelled(m);
    }
  // A pair that fails leaves out whichever of its characters fails more
  // pairs (a colon, not each digit beside it); both when they fail as many.
  std::vector<std::pair<int32_t, int32_t>> failed;
  int32_t failures[kPlainCount] = {};
  for (int32_t a = 0; a < kPlainCount; ++a)
    for (int32_t b = 0; b < kPlainCount; ++b) {
      if (m.LeftOut[a] || m.LeftOut[b]) continue;
      const Probe spaced({a, b, kBlank}, 64), pairs({a, b}, 24);
      if (spaced.Shaped(font) != spaced.Modelled(m) || pairs.Shaped(font) != pairs.Modelled(m)) {
        failed.emplace_back(a, b);
        ++failures[a];
        ++failures[b];
      }
    }
  for (const auto& [a, b] : failed) {
    if (m.LeftOut[a] || m.LeftOut[b]) continue;
    if (failures[a] >= failures[b]) m.LeftOut[a] = true;
    if (failures[b] >= failures[a]) m.LeftOut[b] = true;
  }
  bool any = false;
  for (bool left : m.LeftOut) any = any || !left;
  return any;
}

}  // namespace

struct VX_TEXTWIDTHS {
  // Font address, font generation and the text's bytes, one string.
  std::unordered_map<std::string, int32_t> Widths, Older;
  std::string Key;  // reused for look-ups
  std::vector<FontModel> Models;
};

namespace {

// The model of the font, once it has measured enough plain texts to be
// worth one; null before and when the font cannot be modelled.
const FontModel* ModelOf(VX_TEXTWIDTHS* cache, TTF_Font* font, Uint32 generation) {
  FontModel* model = nullptr;
  for (FontModel& m : cache->Models)
    if (m.Font == font && m.Generation == generation) model = &m;
  if (!model) {
    model = &cache->Models.emplace_back();
    model->Font = font;
    model->Generation = generation;
  }
  if (!model->Built && ++model->PlainTexts >= kPlainTextsBeforeModel) {
    model->Built = true;
    model->Usable = BuildModel(*model, font);
  }
  return model->Usable ? model : nullptr;
}

}  // namespace

VX_TEXTWIDTHS* vxTextWidths_New() { return new VX_TEXTWIDTHS; }

VX_TEXTWIDTHS* vxTextWidths_Shared() {
  static VX_TEXTWIDTHS* const shared = vxTextWidths_New();
  return shared;
}

void vxTextWidths_Destroy(VX_TEXTWIDTHS* widths) { delete widths; }

void vxTextWidths_Clear(VX_TEXTWIDTHS* widths) {
  if (!widths) return;
  widths->Widths.clear();
  widths->Older.clear();
  widths->Models.clear();
}

int32_t vxTextWidths_Get(VX_TEXTWIDTHS* cache, TTF_Font* font, std::string_view text) {
  if (!font || text.empty()) return 0;
  if (!cache) return vxFont_TextWidth(font, text);
  const Uint32 generation = TTF_GetFontGeneration(font);
  if (IsPlainText(text))
    if (const FontModel* model = ModelOf(cache, font, generation)) {
      const int32_t w = ModelTextWidth(*model, text);
      if (w >= 0) return w;
    }
  std::string& key = cache->Key;
  key.assign(reinterpret_cast<const char*>(&font), sizeof font);
  key.append(reinterpret_cast<const char*>(&generation), sizeof generation);
  key.append(text);
  auto found = cache->Widths.find(key);
  if (found != cache->Widths.end()) return found->second;
  auto older = cache->Older.find(key);
  const int32_t w = older != cache->Older.end() ? older->second : vxFont_TextWidth(font, text);
  if (cache->Widths.size() >= kMaxKeptWidths) {
    cache->Older = std::move(cache->Widths);
    cache->Widths.clear();
  }
  cache->Widths.emplace(key, w);
  return w;
}

int32_t vxPaint_TextWidth(VX_PAINT* p, std::string_view text) {
  return p ? vxTextWidths_Get(p->Widths, p->Font, text) : 0;
}

void vxFont_AddFallbackLater(TTF_Font* font, VX_FONT_OPENER open) {
  if (font && open) LaterFallbacks().push_back(LaterFallback{font, std::move(open)});
}

void vxFont_ForgetFallbacksLater(TTF_Font* font) {
  auto& later = LaterFallbacks();
  std::erase_if(later, [font](const LaterFallback& l) { return l.font == font; });
}

void vxFont_PrepareText(TTF_Font* font, std::string_view text) {
  auto& later = LaterFallbacks();
  if (later.empty() || !font || text.empty()) return;
  bool pending = false;
  for (const LaterFallback& l : later) pending = pending || l.font == font;
  if (!pending || !NeedsMoreGlyphs(font, text)) return;
  // Taken out first: an opener that measures text must not come back here.
  std::vector<VX_FONT_OPENER> openers;
  for (LaterFallback& l : later)
    if (l.font == font) openers.push_back(std::move(l.open));
  vxFont_ForgetFallbacksLater(font);
  for (VX_FONT_OPENER& open : openers)
    if (TTF_Font* f = open()) TTF_AddFallbackFont(font, f);
}

int32_t vxFont_Height(TTF_Font* font) { return font ? TTF_GetFontHeight(font) : 0; }

int32_t vxFont_LineSkip(TTF_Font* font) { return font ? TTF_GetFontLineSkip(font) : 0; }

int32_t vxFont_TextWidth(TTF_Font* font, std::string_view text) {
  if (!font || text.empty()) return 0;
  int w = 0, h = 0;
  vxFont_PrepareText(font, text);
  if (!TTF_GetStringSize(font, text.data(), text.size(), &w, &h)) return 0;
  return w;
}

int32_t vxFont_UTextWidth(TTF_Font* font, std::u16string_view text) {
  if (!font || text.empty()) return 0;
  return vxFont_TextWidth(font, vx::Utf8FromUtf16(text));
}

int32_t vxFont_TextWidthN(TTF_Font* font, std::string_view text, int32_t n) {
  if (n <= 0) return 0;
  if (static_cast<size_t>(n) < text.size()) text = text.substr(0, static_cast<size_t>(n));
  return vxFont_TextWidth(font, text);
}

int32_t vxFont_OffsetAtX(TTF_Font* font, std::string_view text, int32_t x) {
  if (!font || x <= 0 || text.empty()) return 0;
  int wc = 0;
  size_t c = MeasureFit(font, text, x, &wc);
  if (c >= text.size()) return static_cast<int32_t>(text.size());
  size_t e = std::min(text.size(), c + static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(text[c]))));
  int32_t we = vxFont_TextWidthN(font, text, static_cast<int32_t>(e));
  return 2 * (x - wc) < we - wc ? static_cast<int32_t>(c) : static_cast<int32_t>(e);
}

int32_t vxFont_WrapLines(TTF_Font* font, std::string_view text, int32_t wrapWidth, std::vector<int32_t>& starts,
                         std::vector<int32_t>& ends) {
  if (!font) return 0;
  if (starts.size() < 16) starts.resize(16);
  if (ends.size() < 16) ends.resize(16);
  if (wrapWidth < 2) wrapWidth = 1;
  int32_t count = 0;
  auto add = [&](size_t s, size_t e) {
    if (static_cast<size_t>(count) >= starts.size()) {
      starts.resize(static_cast<size_t>(count) * 2);
      ends.resize(static_cast<size_t>(count) * 2);
    }
    starts[count] = static_cast<int32_t>(s);
    ends[count] = static_cast<int32_t>(e);
    ++count;
  };
  size_t b = 0;
  for (;;) {
    size_t lf = text.find('\n', b);
    size_t paraEnd = lf == std::string_view::npos ? text.size() : lf;
    std::string_view para = text.substr(b, paraEnd - b);
    if (para.empty()) {
      add(b, b);
    } else {
      size_t off = 0, hint = 0;
      while (off < para.size()) {
        std::string_view rest = para.substr(off);
        size_t m = FitInLine(font, rest, wrapWidth, hint);
        hint = m;
        size_t k;
        if (m >= rest.size()) {
          k = rest.size();
        } else if (m > 0) {
          k = m;
          for (size_t i = m; i >= 1; --i) {
            if (rest[i] == ' ') {
              k = i;
              break;
            }
          }
        } else {
          k = std::min(rest.size(), static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(rest[0]))));
        }
        size_t end = k;
        while (end > 0 && rest[end - 1] == ' ') --end;
        add(b + off, b + off + end);
        off += k;
        while (off < para.size() && para[off] == ' ') ++off;
      }
    }
    if (lf == std::string_view::npos) break;
    b = lf + 1;
    if (b == text.size()) {
      add(b, b);
      break;
    }
  }
  return count;
}

int32_t vxFont_TextHeightWrapped(TTF_Font* font, std::u16string_view text, int32_t wrapWidth) {
  if (!font || text.empty()) return 0;
  std::vector<int32_t> s, e;
  int32_t n = vxFont_WrapLines(font, vx::Utf8FromUtf16(text), wrapWidth, s, e);
  if (n == 0) return 0;
  return vxFont_Height(font) + (n - 1) * vxFont_LineSkip(font);
}

void vxPaint_TextAt(VX_PAINT* p, std::string_view text, int32_t x, int32_t y) {
  if (!p || text.empty()) return;
  EmitText(p, text, x, y, -1);
}

void vxPaint_DrawText(VX_PAINT* p, std::u16string_view text, const VXRECT* r, int32_t flags) {
  if (!p || !r || !p->Font || text.empty()) return;
  int32_t w = r->right - r->left;
  const bool noClip = (flags & VX_TEXT_NOCLIP) != 0;
  if (!noClip && (w <= 0 || r->bottom <= r->top)) return;
  std::string s = vx::Utf8FromUtf16(text);
  int32_t tw = vxPaint_TextWidth(p, s);
  // A cut text is measured again as drawn: its own width can differ from
  // the sum of the part kept and the ellipsis.
  int32_t drawn = tw;
  if (flags & VX_TEXT_ELLIPSIS) {
    if (tw > w) drawn = -1;  // CutWithEllipsis cuts exactly the texts wider than the room
    tw = CutWithEllipsis(p->Font, s, tw, w);
  }
  int32_t x = AlignX(flags, r->left, r->right, tw);
  int32_t h = vxFont_Height(p->Font);
  int32_t y;
  if (flags & VX_TEXT_BOTTOM) {
    y = r->bottom - h;
  } else if (flags & VX_TEXT_TOP) {
    y = r->top;
  } else {
    y = r->top + (r->bottom - r->top - h) / 2;
  }
  if (noClip) {
    EmitText(p, s, x, y, drawn);
    return;
  }
  vxPaint_SetClip(p, r);
  EmitText(p, s, x, y, drawn);
  vxPaint_SetClip(p, nullptr);
}

void vxPaint_DrawTextVertical(VX_PAINT* p, std::u16string_view text, const VXRECT* r, int32_t flags) {
  if (!p || !r || !p->Font || text.empty()) return;
  if (p->Recorder) {
    vxPaint_DrawText(p, text, r, flags);
    return;
  }
  int32_t w = r->right - r->left, h = r->bottom - r->top;
  if (w <= 0 || h <= 0 || !p->Renderer) return;
  std::string s = vx::Utf8FromUtf16(text);
  int32_t tw = vxFont_TextWidth(p->Font, s);
  if (flags & VX_TEXT_ELLIPSIS) CutWithEllipsis(p->Font, s, tw, h);
  vxFont_PrepareText(p->Font, s);
  SDL_Surface* rendered = TTF_RenderText_Blended(p->Font, s.data(), s.size(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* flat = SDL_ConvertSurface(rendered, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(rendered);
  if (!flat) return;
  const int sw = flat->w, sh = flat->h;
  // The text is turned on the CPU and drawn as an upright quad: renderers
  // without free texture mapping (the software one) cannot draw a rotated
  // textured quad. Source column c becomes row sw - 1 - c, source row r
  // becomes column r, so the text reads from bottom to top with the tops of
  // the glyphs facing left.
  SDL_Surface* turned = SDL_CreateSurface(sh, sw, SDL_PIXELFORMAT_ARGB8888);
  if (!turned) {
    SDL_DestroySurface(flat);
    return;
  }
  for (int row = 0; row < sh; ++row) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(flat->pixels) + row * flat->pitch);
    for (int col = 0; col < sw; ++col) {
      auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(turned->pixels) + (sw - 1 - col) * turned->pitch);
      dst[row] = src[col];
    }
  }
  SDL_DestroySurface(flat);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(p->Renderer, turned);
  SDL_DestroySurface(turned);
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  float x = static_cast<float>(r->left + (w - sh) / 2 + p->OriginX);
  int32_t top;
  switch (flags & 3) {
    case VX_TEXT_CENTER:
      top = r->top + (h - sw) / 2;
      break;
    case VX_TEXT_RIGHT:
      top = r->top;
      break;
    default:
      top = r->bottom - sw;
      break;
  }
  float y = static_cast<float>(top + p->OriginY);
  uint32_t c = p->TextColor;
  SDL_FColor fc{static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 24) & 0xFF) / 255.0f};
  const float fsw = static_cast<float>(sw), fsh = static_cast<float>(sh);
  SDL_Vertex v[4] = {
      {{x, y}, fc, {0, 0}},
      {{x + fsh, y}, fc, {1, 0}},
      {{x + fsh, y + fsw}, fc, {1, 1}},
      {{x, y + fsw}, fc, {0, 1}},
  };
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  const bool noClip = (flags & VX_TEXT_NOCLIP) != 0;
  if (!noClip) vxPaint_SetClip(p, r);
  SDL_RenderGeometry(p->Renderer, texture, v, 4, idx, 6);
  if (!noClip) vxPaint_SetClip(p, nullptr);
  SDL_DestroyTexture(texture);
}

void vxPaint_DrawTextWrapped(VX_PAINT* p, std::u16string_view text, const VXRECT* r, int32_t flags) {
  if (!p || !r || !p->Font || text.empty()) return;
  int32_t w = r->right - r->left;
  if (w <= 0) return;
  std::string s = vx::Utf8FromUtf16(text);
  std::vector<int32_t> starts, ends;
  int32_t n = vxFont_WrapLines(p->Font, s, (flags & VX_TEXT_WRAP) ? w : kNoWrap, starts, ends);
  if (n == 0) return;
  int32_t skip = vxFont_LineSkip(p->Font);
  int32_t total = vxFont_Height(p->Font) + (n - 1) * skip;
  int32_t y = r->top;
  if (flags & VX_TEXT_BOTTOM) {
    y = r->bottom - total;
  } else if (flags & VX_TEXT_VCENTER) {
    y = r->top + (r->bottom - r->top - total) / 2;
  }
  const bool noClip = (flags & VX_TEXT_NOCLIP) != 0;
  if (!noClip) vxPaint_SetClip(p, r);
  for (int32_t i = 0; i < n; ++i) {
    std::string_view line(s.data() + starts[i], static_cast<size_t>(ends[i] - starts[i]));
    const int32_t lw = vxPaint_TextWidth(p, line);
    if (!line.empty()) EmitText(p, line, AlignX(flags, r->left, r->right, lw), y, lw);
    y += skip;
  }
  if (!noClip) vxPaint_SetClip(p, nullptr);
}

void vxPaint_DrawTextColor(VX_PAINT* p, std::u16string_view text, const VXRECT* r, uint32_t color) {
  if (!p) return;
  uint32_t saved = p->TextColor;
  p->TextColor = color;
  vxPaint_DrawText(p, text, r, VX_TEXT_NOCLIP);
  p->TextColor = saved;
}
