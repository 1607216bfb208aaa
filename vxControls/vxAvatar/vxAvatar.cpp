/*
 * Draws a square avatar widget and handles its clicks, tooltip and colours. The body is the first
 * of these that is available: a loaded picture, initials, a glyph, or a drawn person or group. On
 * top come an optional ring and a presence badge. The widget's state is created with the node and
 * deleted on its destroy event; setters change the state and mostly just ask for a repaint. For
 * painting, the state is gathered into a spec, and the same body and badge painters also serve
 * callers that have a spec but no widget.
 */
#include "vxControls/vxAvatar/vxAvatar.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/text.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
constexpr double kPi = 3.14159265358979323846;

VXAVATAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXAVATAR_STATE>(node, vxAvatar_Handler); }

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

// Code points of a UTF-16 text; a lone surrogate reads as U+FFFD.
std::vector<uint32_t> CodePoints(std::u16string_view t) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < t.size(); ++i) {
    const uint32_t u = t[i];
    // A high and a low surrogate join into one code point: D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. The bounds test comes first, so a high surrogate at the very end reads as
    // U+FFFD.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (t[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out.push_back(0xFFFD);
    } else {
      out.push_back(u);
    }
  }
  return out;
}

// Decides which characters can begin a word. Below U+00C0 only ASCII letters and digits count;
// above it everything does except the multiplication and division signs and the listed symbol and
// punctuation ranges.
bool IsWordChar(uint32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F)) return false;
  return true;
}

// Combining marks, which must stay with the letter before them when an initial is taken from
// decomposed text.
bool IsCombining(uint32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF);
}

// Scripts for which no initials are formed, among them Hebrew, Arabic, Thai, Hangul and the
// Chinese and Japanese characters. A name starting in one of them falls through to the glyph or
// the figure.
bool NoInitialsScript(uint32_t c) {
  return (c >= 0x590 && c <= 0xE7F) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Simple upper case of the scripts that have initials.
uint32_t Upper(uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  // Final sigma, U+03C2, is left out because no letter lies 32 places before it.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c >= 0x100 && c <= 0x17F && (c % 2) == 1) return c - 1;  // Latin Extended-A pairs
  return c;
}

// The reverse of CodePoints: a code point from 0x10000 up becomes a surrogate pair, others a
// single unit.
void Append(std::u16string& out, uint32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

// 32-bit FNV-1a over the UTF-8 bytes. The result depends on the text alone, so a name keeps its
// colour from run to run; the unsigned multiplication is meant to wrap.
uint32_t FnvHash(std::u16string_view key) {
  uint32_t h = 2166136261u;
  for (unsigned char b : vx::Utf8FromUtf16(key)) {
    h ^= b;
    h *= 16777619u;
  }
  return h;
}

// Hue, saturation and lightness all run from 0 to 1, hue being a fraction of the full circle. For
// 0, 1, 0.5 the three channels come out as 1, 0, 0, which is pure red.
uint32_t HslToRgb(double hue, double sat, double light) {
  auto f = [&](double n) {
    const double k = std::fmod(n + hue * 12, 12);
    const double a = sat * std::min(light, 1 - light);
    return light - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v * 255), 0L, 255L)); };
  return vxColor_Rgb(ch(f(0)), ch(f(8)), ch(f(4)));
}

// Picks background and ink for the spec's colour mode. Colors must not be null; vxAvatar_PaintBody
// checks that before calling.
void Pair(const VXAVATAR_SPEC* s, uint32_t* back, uint32_t* ink) {
  const VXAVATAR_COLORS& c = *s->Colors;
  switch (s->ColorMode) {
    case VXAVATAR_NEUTRAL:
      *back = c.NeutralBack, *ink = c.NeutralInk;
      return;
    case VXAVATAR_ACCENT:
      *back = c.AccentBack, *ink = c.AccentInk;
      return;
    case VXAVATAR_CUSTOM:
      *back = c.CustomBack, *ink = c.CustomInk;
      return;
    default: {
      // The key takes precedence over the name, so a stable key keeps the colour when the name
      // changes. With both empty there is nothing to hash and the neutral pair is used.
      const std::u16string& key = s->ColorKey.empty() ? s->DisplayName : s->ColorKey;
      if (key.empty()) {
        *back = c.NeutralBack, *ink = c.NeutralInk;
        return;
      }
      // The low four bits of the hash select one of 16 hues.
      vxAvatar_ColorfulColors(s->Dark, static_cast<int32_t>(FnvHash(key) & 15), back, ink);
    }
  }
}

// Gives the diameter of the corner arcs, not the radius: a 32 wide avatar gets 32 as a circle, 16
// when rounded and 0 when square.
int32_t Curve(int32_t shape, int32_t w) { return shape == VXAVATAR_CIRCLE ? w : shape == VXAVATAR_ROUNDED ? w / 2 : 0; }

using Poly = std::vector<VXPOINTF>;

// The avatar's outline for clipping: a square with rounded corners.
Poly Outline(const VXRECT& sq, int32_t curve) {
  Poly p;
  const float l = static_cast<float>(sq.left), t = static_cast<float>(sq.top);
  const float r = static_cast<float>(sq.right), b = static_cast<float>(sq.bottom);
  const float rad = curve / 2.0f;
  if (rad < 0.5f) return {{l, t}, {r, t}, {r, b}, {l, b}};
  // Corners run from top right through bottom right and bottom left to top left. With y pointing
  // down this is clockwise, the direction Clip requires.
  const struct {
    float cx, cy, start;
  } corners[4] = {{r - rad, t + rad, -90}, {r - rad, b - rad, 0}, {l + rad, b - rad, 90}, {l + rad, t + rad, 180}};
  for (const auto& c : corners)
    for (int32_t i = 0; i <= 10; ++i) {
      // Eleven points in steps of 9 degrees cover each quarter circle, both ends included.
      const double a = (c.start + 9.0 * i) * kPi / 180;
      p.push_back({static_cast<float>(c.cx + rad * std::cos(a)), static_cast<float>(c.cy + rad * std::sin(a))});
    }
  return p;
}

// Sutherland-Hodgman: the subject clipped to a convex, clockwise clip polygon.
Poly Clip(const Poly& subject, const Poly& clip) {
  Poly out = subject;
  for (size_t i = 0; i < clip.size() && !out.empty(); ++i) {
    const VXPOINTF a = clip[i], b = clip[(i + 1) % clip.size()];
    // Points exactly on the edge count as inside, so a subject that touches the outline loses
    // nothing.
    auto inside = [&](VXPOINTF p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0; };
    auto cross = [&](VXPOINTF p, VXPOINTF q) {
      const float dx = q.x - p.x, dy = q.y - p.y;
      const float den = (b.x - a.x) * dy - (b.y - a.y) * dx;
      // An edge parallel to the clip line has no crossing; t = 0 avoids the division by zero and
      // returns the start point.
      const float t = den == 0 ? 0 : ((b.x - a.x) * (a.y - p.y) - (b.y - a.y) * (a.x - p.x)) / den;
      return VXPOINTF{p.x + t * dx, p.y + t * dy};
    };
    Poly in = out;
    out.clear();
    for (size_t j = 0; j < in.size(); ++j) {
      const VXPOINTF cur = in[j], prev = in[(j + in.size() - 1) % in.size()];
      if (inside(cur)) {
        if (!inside(prev)) out.push_back(cross(prev, cur));
        out.push_back(cur);
      } else if (inside(prev)) {
        out.push_back(cross(prev, cur));
      }
    }
  }
  return out;
}

// Draws a head and shoulders from two 32-sided ellipses. k scales the figure, while dx and dy
// shift it by fractions of the avatar's width.
void Person(VX_PAINT* p, const VXRECT& sq, int32_t curve, double k, double dx, double dy) {
  const double w = vxRect_Width(&sq), s = w * k;
  const double cx = sq.left + 0.5 * w + dx * w, cy = sq.top + 0.5 * w + dy * w;
  Poly head, body;
  for (int32_t i = 0; i < 32; ++i) {
    const double a = 2 * kPi * i / 32;
    head.push_back({static_cast<float>(cx + 0.19 * s * std::cos(a)), static_cast<float>(cy - 0.12 * s + 0.19 * s * std::sin(a))});
    body.push_back({static_cast<float>(cx + 0.36 * s * std::cos(a)), static_cast<float>(cy + 0.42 * s + 0.3 * s * std::sin(a))});
  }
  // The shoulders reach below the avatar and have to be cut to its shape. For a width of 100 and k
  // = 1 they span 62 to 122 vertically, while the head, centred at 38 with radius 19, is drawn
  // without clipping.
  body = Clip(body, Outline(sq, curve));
  vxPaint_FillPolygonF(p, head.data(), static_cast<int32_t>(head.size()), 0);
  // Clipping can leave nothing, and fewer than three points make no polygon.
  if (body.size() >= 3) vxPaint_FillPolygonF(p, body.data(), static_cast<int32_t>(body.size()), 0);
}

// Bundles the widget's state for the shared painters. The spec points to the state's picture and
// colours, so it must not outlive the state.
VXAVATAR_SPEC SpecOf(VXAVATAR_STATE* s) {
  VXAVATAR_SPEC spec{};
  spec.DisplayName = s->displayName;
  spec.Initials = s->initials;
  spec.Image = &s->picture;
  spec.Glyph = s->glyph;
  spec.GlyphFont = s->glyphFont;
  spec.TextFont = s->initialsFont;
  spec.Shape = s->shape;
  spec.ColorMode = s->colorMode;
  spec.ColorKey = s->colorKey;
  spec.Presence = s->presence;
  // A disabled widget is shown as inactive whatever its active setting says.
  spec.Active = vxWidget_IsEnabled(s->widget) ? s->active : VXAVATAR_ACTIVE_INACTIVE;
  spec.IsGroup = s->isGroup;
  spec.Dark = s->dark;
  spec.Scale = s->widget->host ? s->widget->host->scale : 1.0f;
  spec.Colors = &s->colors;
  return spec;
}

void ActiveRing(VX_PAINT* p, const VXRECT& sq, const VXAVATAR_SPEC* spec) {
  if (spec->Active != VXAVATAR_ACTIVE_ACTIVE || !spec->Colors) return;
  VXRECT ring = sq;
  // The ring lies 4 pixels outside the square, in the margin that Paint leaves free.
  vxRect_Inflate(&ring, 4, 4);
  vxPaint_SetLineColor(p, spec->Colors->ActiveRingColor);
  vxPaint_FrameRoundRect(p, &ring, Curve(spec->Shape, vxRect_Width(&ring)), 2);
}

void Paint(VXAVATAR_STATE* s, VX_PAINT* p) {
  VX_WIDGET* node = s->widget;
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  // Four pixels are held back on each side for the ring: a 40 by 48 widget gets a side of 32 at x
  // 4, y 8. Very small widgets end at side 0, for which the body painter draws nothing.
  const int32_t side = std::max(0, std::min(node->width, node->height) - 8);
  const int32_t x = (node->width - side) / 2, y = (node->height - side) / 2;
  const VXRECT sq{x, y, x + side, y + side};
  const VXAVATAR_SPEC spec = SpecOf(s);
  VXRECT presence{};
  if (s->presence >= 0) vxAvatar_PresenceRect(&sq, s->shape, spec.Scale, &presence);
  VXAVATAR_PAINTINFO info{node, p, all, sq, presence, vxWidget_IsEnabled(node)};
  // A paint callback replaces body, ring and badge. It runs after the background is filled and
  // receives the computed rectangles.
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  vxAvatar_PaintBody(p, &sq, &spec, &s->cache, &s->cacheSize);
  ActiveRing(p, sq, &spec);
  if (!vxRect_IsEmpty(&presence)) vxAvatar_PaintPresence(p, &presence, &spec, vxControl_Font(node, nullptr));
}

std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t) {
  VXAVATAR_STATE* s = State(owner);
  if (!s) return std::u16string();
  // An explicitly set tooltip wins; otherwise the display name serves, if nameTip allows it.
  if (!s->basics.tooltipText.empty()) return s->basics.tooltipText;
  return s->nameTip ? s->displayName : std::u16string();
}

bool Message(VXAVATAR_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXAVATAR_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, 0};
  return s->basics.onMessage(&m);
}

void ThemeInto(VXAVATAR_STATE* s) {
  const VXTHEME_COLORS base = vxWidget_Theme(s->widget);
  const VXTHEME_COLORS t = vxWidget_RecipeTheme(s->widget, &base);
  s->dark = t.IsDark;
  const uint32_t customBack = s->colors.CustomBack, customInk = s->colors.CustomInk;
  // Saved before the theme overwrites all colours and put back last, so custom colours survive a
  // theme change and also win over styles. A CustomBack of 0 counts as not set.
  const bool keepCustom = s->colorMode == VXAVATAR_CUSTOM && s->colors.CustomBack != 0;
  s->colors = vxAvatar_ThemeColors(&t);
  // The colour struct is passed as a plain array of kAvatarColorSlots values, so it may hold
  // nothing but 32-bit colours, and the slot count has to follow any change to it.
  vxTheme_ApplyStyles(s->widget, &t, reinterpret_cast<uint32_t*>(&s->colors), kAvatarColorSlots, "Avatar");
  if (keepCustom) s->colors.CustomBack = customBack, s->colors.CustomInk = customInk;
}

}  // namespace

// Takes the initials of the first and last word, leaving out bracketed parts: "north sea team
// (old)" gives "NT". The result is empty for a name without words, one made only of numbers, or
// one whose first word is in a script without initials.
std::u16string vxAvatar_InitialsFromName(std::u16string_view name, int32_t maxLetters) {
  const std::vector<uint32_t> cps = CodePoints(name);
  std::vector<std::u16string> words;
  std::vector<uint32_t> firsts;
  std::vector<bool> allDigits;
  int32_t level = 0;
  bool inWord = false;
  for (size_t i = 0; i < cps.size(); ++i) {
    const uint32_t c = cps[i];
    if (c == '(' || c == '[' || c == '{') {
      ++level;
      inWord = false;
      continue;
    }
    if (c == ')' || c == ']' || c == '}') {
      // A stray closing bracket is ignored instead of taking the level below 0, which would upset
      // later brackets.
      if (level > 0) --level;
      inWord = false;
      continue;
    }
    if (level > 0) continue;
    if (c == '\t' || c == ' ' || c == 0xA0 || c == 0x3000) {
      inWord = false;
      continue;
    }
    // Punctuation is skipped without ending the word, so "north-west" counts as one word and
    // yields only "N".
    if (!IsWordChar(c)) continue;
    const bool digit = c >= '0' && c <= '9';
    if (!inWord) {
      inWord = true;
      std::u16string first;
      Append(first, Upper(c));
      // Marks that follow the letter go into the initial, so an "e" with a separate accent keeps
      // it.
      for (size_t j = i + 1; j < cps.size() && IsCombining(cps[j]); ++j) Append(first, cps[j]);
      words.push_back(first);
      firsts.push_back(c);
      allDigits.push_back(digit);
    } else if (!digit) {
      // One character other than a digit is enough for the word to no longer count as a number.
      allDigits.back() = false;
    }
  }
  // The empty test has to come first, as front() needs at least one element.
  if (words.empty() || NoInitialsScript(firsts.front())) return std::u16string();
  if (std::all_of(allDigits.begin(), allDigits.end(), [](bool d) { return d; })) return std::u16string();
  std::u16string out = words.front();
  if (maxLetters > 1 && words.size() >= 2) out += words.back();
  return out;
}

// Maps a hue index of 0 to 15 onto the colour circle, where 4 is a quarter turn, with darker
// backgrounds for dark themes. The ink is white or black, whichever contrasts more, and white on a
// tie. Either output may be null.
void vxAvatar_ColorfulColors(bool dark, int32_t hueIndex, uint32_t* back, uint32_t* ink) {
  const uint32_t b = dark ? HslToRgb(hueIndex / 16.0, 0.42, 0.36) : HslToRgb(hueIndex / 16.0, 0.62, 0.84);
  if (back) *back = b;
  if (ink)
    *ink = vxBadge_ContrastRatio(0xFFFFFFFF, b) >= vxBadge_ContrastRatio(0xFF000000, b) ? 0xFFFFFFFFu : 0xFF000000u;
}

// Sets the font to 0.4 of the avatar's size and shrinks it if the text would pass 70 percent of
// the width. At size 40 it starts with 16; a text 35 wide exceeds 28 and brings it to 40 * 16 *
// 0.7 / 35 = 12.8. The font object itself is changed and keeps that size after the call.
void vxAvatar_FitFont(TTF_Font* font, int32_t size, std::u16string_view text) {
  if (!font || size <= 0) return;
  const float pt = std::max(4.0f, 0.4f * size);
  TTF_SetFontSize(font, pt);
  const int32_t w = vxFont_UTextWidth(font, text);
  if (w > 0.7 * size) TTF_SetFontSize(font, std::max(4.0f, static_cast<float>(size * pt * 0.7 / w)));
}

// Places the presence badge at the lower right. Its edge is 30 percent of the avatar, but at least
// 8 scaled pixels.
void vxAvatar_PresenceRect(const VXRECT* sq, int32_t shape, float scale, VXRECT* out) {
  if (!sq || !out) return;
  const int32_t w = vxRect_Width(sq);
  const int32_t e = std::max(Round(0.3 * w), Round(scale * 8));
  // On a circle the badge's centre sits on the rim at 45 degrees; on other shapes the badge fits
  // into the corner. For a circle of 32 at scale 1, the edge is 10 and the inset about 4.7, so the
  // centre is 27 and the badge spans 22 to 32.
  const double inset = shape == VXAVATAR_CIRCLE ? w * 0.5 * 0.29289321881345254 : e / 2.0;
  const int32_t cx = Round(sq->right - inset), cy = Round(sq->bottom - inset);
  *out = VXRECT{cx - e / 2, cy - e / 2, cx - e / 2 + e, cy - e / 2 + e};
}

void vxAvatar_PaintPresence(VX_PAINT* p, const VXRECT* rect, const VXAVATAR_SPEC* spec, TTF_Font* font) {
  if (!p || !rect || !spec || spec->Presence < 0) return;
  const int32_t e = vxRect_Width(rect);
  VXBADGE_SPEC b{};
  b.Kind = VXBADGE_KIND_PRESENCE;
  b.Presence = static_cast<uint32_t>(spec->Presence);
  b.DotSize = e;
  b.Ring = std::max(1, e / 8);
  b.Scale = spec->Scale;
  b.TextFont = font;
  b.Enabled = 1;
  const VXTHEME_COLORS theme = vxTheme_Current();
  VXBADGE_COLORS colors = vxBadge_ThemeColors(&theme);
  // The ring takes the avatar's background colour, so the badge looks cut out of the picture
  // beneath it.
  if (spec->Colors) colors.BackColor = colors.RingColor = spec->Colors->BackColor;
  b.Colors = &colors;
  VXRECT r = *rect;
  // Makes room for the ring around the dot, whose own size stays that of the rectangle passed in.
  vxRect_Inflate(&r, b.Ring, b.Ring);
  vxBadge_PaintCentered(p, &r, &b);
}

// Paints the body without ring or badge. cache and cached belong together and may both be null, in
// which case pictures are drawn without a scaled copy.
void vxAvatar_PaintBody(VX_PAINT* p, const VXRECT* sqIn, const VXAVATAR_SPEC* s, VX_IMAGE* cache, int32_t* cached) {
  if (!p || !sqIn || !s || !s->Colors) return;
  const VXRECT sq = *sqIn;
  const int32_t w = vxRect_Width(&sq);
  if (w <= 0) return;
  const int32_t curve = Curve(s->Shape, w);
  const bool inactive = s->Active == VXAVATAR_ACTIVE_INACTIVE;
  if (s->Image && vxImage_IsLoaded(s->Image)) {
    VX_IMAGE* draw = s->Image;
    const int32_t shorter = std::min(vxImage_Width(s->Image), vxImage_Height(s->Image));
    // A picture whose shorter side is more than twice the avatar's width is scaled down first and
    // the copy kept. For width 32 and a picture of 800 by 600, k is 64 / 600 and the copy is 85 by
    // 64. It is remade only when the width changes.
    if (cache && cached && 2 * w < shorter) {
      if (*cached != w || !vxImage_IsLoaded(cache)) {
        SDL_Surface* src = vxImage_Surface(s->Image);
        const double k = 2.0 * w / shorter;
        SDL_Surface* scaled = SDL_ScaleSurface(src, std::max(1, Round(src->w * k)), std::max(1, Round(src->h * k)),
                                               SDL_SCALEMODE_LINEAR);
        if (scaled) {
          vxImage_SetSurface(cache, scaled);
          SDL_DestroySurface(scaled);
          *cached = w;
        }
      }
      if (vxImage_IsLoaded(cache)) draw = cache;
    } else if (cached) {
      *cached = 0;
    }
    if (SDL_Texture* tex = p->Renderer ? vxImage_Texture(draw, p->Renderer) : nullptr)
      vxPaint_DrawTextureRounded(p, tex, &sq, curve, VX_FIT_COVER, inactive ? 128 : 255);
    // A loaded picture ends the painting here even if no texture could be made; initials are no
    // fallback for that case.
    return;
  }
  uint32_t back = 0, ink = 0;
  Pair(s, &back, &ink);
  if (inactive) back = vxColor_WithAlpha(back, 128), ink = vxColor_WithAlpha(ink, 128);
  vxPaint_SetFillColor(p, back);
  vxPaint_FillRoundRect(p, &sq, curve);
  const std::u16string text =
      !s->Initials.empty() ? s->Initials
                           : vxAvatar_InitialsFromName(s->DisplayName, w < Round(s->Scale * 24) ? 1 : 2);
  // Without a text font the initials are passed over, and the glyph or the figure appears instead.
  if (!text.empty() && s->TextFont) {
    vxAvatar_FitFont(s->TextFont, w, text);
    vxPaint_SetFont(p, s->TextFont);
    vxPaint_SetTextColor(p, ink);
    vxPaint_DrawText(p, text, &sq, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    return;
  }
  if (!s->Glyph.empty() && s->GlyphFont) {
    vxPaint_SetFont(p, s->GlyphFont);
    vxPaint_SetTextColor(p, ink);
    vxPaint_DrawText(p, s->Glyph, &sq, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    return;
  }
  if (s->IsGroup) {
    // The figure behind is smaller and fainter and must be painted first, so that the one in front
    // covers it.
    vxPaint_SetFillColor(p, vxColor_WithAlpha(ink, inactive ? 64 : 127));
    Person(p, sq, curve, 0.78, -0.14, -0.06);
    vxPaint_SetFillColor(p, ink);
    Person(p, sq, curve, 0.86, 0.12, 0.04);
  } else {
    vxPaint_SetFillColor(p, ink);
    Person(p, sq, curve, 1.0, 0, 0);
  }
}

// Paints an avatar into any rectangle, centred and as large as fits, without a widget. Nothing is
// cached between calls.
void vxAvatar_PaintSpec(VX_PAINT* p, const VXRECT* rect, const VXAVATAR_SPEC* spec) {
  if (!p || !rect || !spec) return;
  const int32_t side = std::min(vxRect_Width(rect), vxRect_Height(rect));
  if (side <= 0) return;
  const int32_t x = rect->left + (vxRect_Width(rect) - side) / 2, y = rect->top + (vxRect_Height(rect) - side) / 2;
  const VXRECT sq{x, y, x + side, y + side};
  // Theme colours are filled into a copy, so the caller's spec stays as it was. Dark is set along
  // with them, as the name-based colours depend on it.
  VXAVATAR_SPEC copy = *spec;
  VXAVATAR_COLORS colors{};
  if (!copy.Colors) {
    const VXTHEME_COLORS theme = vxTheme_Current();
    colors = vxAvatar_ThemeColors(&theme);
    copy.Colors = &colors;
    copy.Dark = theme.IsDark;
  }
  vxAvatar_PaintBody(p, &sq, &copy, nullptr, nullptr);
  ActiveRing(p, sq, &copy);
  VXRECT presence{};
  if (copy.Presence >= 0) {
    vxAvatar_PresenceRect(&sq, copy.Shape, copy.Scale, &presence);
    vxAvatar_PaintPresence(p, &presence, &copy, copy.TextFont);
  }
}

VXAVATAR_COLORS vxAvatar_ThemeColors(const VXTHEME_COLORS* t) {
  VXAVATAR_COLORS c{};
  if (!t) return c;
  c.BackColor = t->Window;
  c.NeutralBack = t->Surface;
  c.NeutralInk = t->TextDim;
  c.AccentBack = t->Accent;
  // The ink for the accent colour is whichever of two theme colours contrasts more with it,
  // SelectedText on a tie.
  c.AccentInk = vxBadge_ContrastRatio(t->SelectedText, t->Accent) >= vxBadge_ContrastRatio(t->Window, t->Accent)
                    ? t->SelectedText
                    : t->Window;
  c.CustomBack = t->Surface;
  c.CustomInk = t->Text;
  c.ActiveRingColor = t->Accent;
  return c;
}

VX_WIDGET* vxAvatar_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxAvatar_InitModule();
  auto* s = new VXAVATAR_STATE{};
  vxBasics_Init(s);
  vxImage_Init(&s->picture);
  vxImage_Init(&s->cache);
  s->id = id;
  s->presence = VXAVATAR_PRESENCE_NONE;
  s->dark = true;
  // Matches no real width, so the first large picture always builds its scaled copy.
  s->cacheSize = -1;
  s->size = 32;
  s->nameTip = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxAvatar_Handler, s);
  // Without a node no destroy event will ever come, so the state has to be freed right here.
  if (!node) {
    vxImage_Free(&s->picture);
    vxImage_Free(&s->cache);
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 0;
  // Each avatar opens a font of its own because vxAvatar_FitFont resizes it while painting. It is
  // closed on the destroy event.
  s->initialsFont = vxHost_CreateFont(vx::Utf8FromUtf16(vxHost_FontDir()) + "Inter-Bold.ttf", 12.0f, 0);
  ThemeInto(s);
  vxTooltip_Attach(&s->basics.tooltip, node, TooltipText);
  return node;
}

void vxAvatar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Declares s and leaves the function when the node has no avatar state. It relies on the parameter
// being named a; an empty argument suits functions returning void.
#define AVT_STATE_OR(value)     \
  VXAVATAR_STATE* s = State(a); \
  if (!s) return value

std::u16string vxAvatar_GetDisplayName(VX_WIDGET* a) {
  AVT_STATE_OR(std::u16string());
  return s->displayName;
}
void vxAvatar_SetDisplayName(VX_WIDGET* a, std::u16string_view name) {
  AVT_STATE_OR();
  s->displayName = name;
  vxWidget_Invalidate(a);
}
std::u16string vxAvatar_GetInitials(VX_WIDGET* a) {
  AVT_STATE_OR(std::u16string());
  return s->initials;
}
// Takes precedence over the letters derived from the display name; an empty text brings those
// back.
void vxAvatar_SetInitials(VX_WIDGET* a, std::u16string_view initials) {
  AVT_STATE_OR();
  s->initials = initials;
  vxWidget_Invalidate(a);
}
std::u16string vxAvatar_GetImageFile(VX_WIDGET* a) {
  AVT_STATE_OR(std::u16string());
  return s->imageFile;
}
// Returns whether the picture was loaded. The name is stored even if loading fails, and the old
// picture is then cleared so that the avatar falls back to initials. The scaled copy is dropped in
// either case, since it shows the former picture.
bool vxAvatar_SetImageFile(VX_WIDGET* a, std::u16string_view name) {
  AVT_STATE_OR(false);
  s->imageFile = name;
  const bool loaded = !name.empty() && vxImage_Load(&s->picture, name);
  if (!loaded) vxImage_Clear(&s->picture);
  vxImage_Clear(&s->cache);
  s->cacheSize = -1;
  vxWidget_Invalidate(a);
  return loaded;
}
void vxAvatar_SetGlyph(VX_WIDGET* a, std::u16string_view glyph) {
  AVT_STATE_OR();
  s->glyph = glyph;
  vxWidget_Invalidate(a);
}
std::u16string vxAvatar_GetGlyph(VX_WIDGET* a) {
  if (const auto* s = State(a)) return s->glyph;
  return std::u16string();
}
// The font stays the caller's: the avatar does not close it, so it must remain open as long as it
// is set here.
void vxAvatar_SetGlyphFont(VX_WIDGET* a, TTF_Font* font) {
  AVT_STATE_OR();
  s->glyphFont = font;
  vxWidget_Invalidate(a);
}
TTF_Font* vxAvatar_GetGlyphFont(VX_WIDGET* a) {
  if (const auto* s = State(a)) return s->glyphFont;
  return nullptr;
}
void vxAvatar_SetIsGroup(VX_WIDGET* a, bool on) {
  AVT_STATE_OR();
  s->isGroup = on;
  vxWidget_Invalidate(a);
}
bool vxAvatar_GetIsGroup(VX_WIDGET* a) {
  if (const auto* s = State(a)) return s->isGroup;
  return false;
}
int32_t vxAvatar_GetColorMode(VX_WIDGET* a) {
  AVT_STATE_OR(0);
  return s->colorMode;
}
void vxAvatar_SetColorMode(VX_WIDGET* a, int32_t mode) {
  AVT_STATE_OR();
  // A mode outside 0 to 3 is ignored and the current one stays; shape, presence and active treat
  // bad values the same way.
  if (mode < 0 || mode > 3) return;
  s->colorMode = mode;
  vxWidget_Invalidate(a);
}
void vxAvatar_SetColorKey(VX_WIDGET* a, std::u16string_view key) {
  AVT_STATE_OR();
  s->colorKey = key;
  vxWidget_Invalidate(a);
}
std::u16string vxAvatar_GetColorKey(VX_WIDGET* a) {
  if (const auto* s = State(a)) return s->colorKey;
  return std::u16string();
}
int32_t vxAvatar_GetShape(VX_WIDGET* a) {
  AVT_STATE_OR(0);
  return s->shape;
}
void vxAvatar_SetShape(VX_WIDGET* a, int32_t shape) {
  AVT_STATE_OR();
  if (shape < 0 || shape > 2) return;
  s->shape = shape;
  vxWidget_Invalidate(a);
}
int32_t vxAvatar_GetSize(VX_WIDGET* a) {
  AVT_STATE_OR(0);
  return s->size;
}
void vxAvatar_SetSize(VX_WIDGET* a, int32_t size) {
  AVT_STATE_OR();
  // Out-of-range sizes are clamped, not refused, and the value is only stored: the widget's bounds
  // don't change here.
  s->size = std::clamp(size, 16, 256);
}
int32_t vxAvatar_GetPresence(VX_WIDGET* a) {
  AVT_STATE_OR(-1);
  return s->presence;
}
void vxAvatar_SetPresence(VX_WIDGET* a, int32_t presence) {
  AVT_STATE_OR();
  // -1 stands for no badge, as the painters skip any negative presence.
  if (presence < -1 || presence > 7) return;
  s->presence = presence;
  vxWidget_Invalidate(a);
}
int32_t vxAvatar_GetActive(VX_WIDGET* a) {
  AVT_STATE_OR(0);
  return s->active;
}
void vxAvatar_SetActive(VX_WIDGET* a, int32_t active) {
  AVT_STATE_OR();
  if (active < 0 || active > 2) return;
  s->active = active;
  vxWidget_Invalidate(a);
}
bool vxAvatar_GetClickable(VX_WIDGET* a) {
  AVT_STATE_OR(false);
  return s->clickable;
}
// Changes the cursor and lets a press be captured even without a click callback. A callback alone
// is also enough for clicks to work.
void vxAvatar_SetClickable(VX_WIDGET* a, bool on) {
  AVT_STATE_OR();
  s->clickable = on;
  vxWidget_SetCursor(a, on ? VX_CURSOR_HAND : VX_CURSOR_ARROW);
}
void vxAvatar_SetNameTip(VX_WIDGET* a, bool on) {
  AVT_STATE_OR();
  s->nameTip = on;
}
bool vxAvatar_GetNameTip(VX_WIDGET* a) {
  if (const auto* s = State(a)) return s->nameTip;
  return false;
}
void vxAvatar_SetTooltipText(VX_WIDGET* a, std::u16string_view text) { vxBasics_SetTooltipText(State(a), text); }
std::u16string vxAvatar_GetTooltipText(VX_WIDGET* a) {
  if (const auto* s = State(a)) return vxBasics_GetTooltipText(s);
  return std::u16string();
}
void vxAvatar_GetColors(VX_WIDGET* a, VXAVATAR_COLORS* out) { vxBasics_GetColors(State(a), out); }
void vxAvatar_SetClickCallback(VX_WIDGET* a, AVT_ClickCallbackSub cb) {
  AVT_STATE_OR();
  s->onClick = cb;
}
void vxAvatar_SetPaintCallback(VX_WIDGET* a, AVT_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(a), cb); }
void vxAvatar_SetMessageCallback(VX_WIDGET* a, AVT_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(a), cb); }

bool vxAvatar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXAVATAR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE:
    case VX_EV_LEAVE:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e);
      return true;
    case VX_EV_LBUTTONDOWN:
      // A message callback that returns true keeps the press to itself, so no click can follow
      // from it.
      if (Message(s, e)) return true;
      if (vxWidget_IsEnabled(node) && (s->onClick || s->clickable)) {
        vxTooltip_Hide(&s->basics.tooltip);
        s->pressed = true;
        vxWidget_SetCapture(node);
      }
      return true;
    case VX_EV_LBUTTONUP: {
      // Read before the capture is released, since the release may bring a capture-lost event that
      // clears pressed.
      const bool was = s->pressed;
      s->pressed = false;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      Message(s, e);
      // A click counts only if it began on the avatar and ends inside it. The callback comes last,
      // and the state is not touched after it.
      if (was && vxControl_Inside(node, e->x, e->y) && s->onClick) s->onClick(node);
      return true;
    }
    case VX_EV_CAPTURELOST:
      s->pressed = false;
      return true;
    case VX_EV_RESIZED:
    case VX_EV_ENABLED:
    case VX_EV_SCALE:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME:
      ThemeInto(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      // The tooltip goes first, because its text callback reads the state that is about to be
      // deleted.
      vxTooltip_Detach(&s->basics.tooltip);
      vxImage_Free(&s->picture);
      vxImage_Free(&s->cache);
      if (s->initialsFont) vxHost_CloseFont(s->initialsFont);
      // Cleared before the deletion, so that a later event can't reach freed memory through the
      // node.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
