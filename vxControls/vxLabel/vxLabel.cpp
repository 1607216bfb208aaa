/*
 * Implements a text label with alignment, wrapping, ellipsis, automatic size and clickable
 * phrases. Setters change the state behind the node, refit the size where needed and ask for a
 * repaint. Measuring, painting and hit testing then share one cached layout of the UTF-8 text,
 * which is rebuilt when text, font, wrap mode or wrap width differ. Links are byte ranges into
 * that UTF-8 text, so a new text drops them and they must be added after it. Labels with links are
 * cut into runs, and the same runs serve both painting and the pointer.
 */
#include "vxControls/vxLabel/vxLabel.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

// The order must match the fields of VXLABEL_COLORS, because the colours are filled by index
// through Slots.
constexpr uint8_t kRoles[kLabelColorSlots] = {
    VXROLE_Text,          // TextColor
    VXROLE_TextDisabled,  // TextColorDisabled
    VXROLE_Window,        // BackColor
    VXROLE_Accent,        // LinkColor
    VXROLE_AccentHot,     // LinkColorHot
};

bool g_init = false;

// Public calls reach the state through here and treat null as no label: getters return a default
// and setters do nothing.
VXLABEL_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXLABEL_STATE>(node, vxLabel_Handler); }

// Views the colour struct as an array, which holds only while it consists of kLabelColorSlots
// plain 32-bit colours in a row.
uint32_t* Slots(VXLABEL_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// Stands in for the width when wrapping is off, so large that no practical line reaches it.
constexpr int32_t kNoWrapWidth = 0x3FFFFFFF;

// The lines of the current text for the current font and width, laid out
// again only when one of them has changed since the last layout.
VXLABEL_SHAPED& Shaped(VXLABEL_STATE* s, TTF_Font* font) {
  // The returned reference points into the state, and a later call with another font or width
  // rewrites it in place.
  VXLABEL_SHAPED& c = s->shaped;
  // SDL_ttf changes the generation when a font's size or style changes, which the pointer alone
  // would not show.
  const uint32_t generation = TTF_GetFontGeneration(font);
  // Without wrapping the width counts as 0, so resizing such a label does not cause a new layout.
  const int32_t width = s->wordWrap ? s->node->width : 0;
  if (c.valid && c.font == font && c.generation == generation && c.wrapped == s->wordWrap && c.width == width)
    return c;
  c.valid = true;
  ++c.layouts;
  c.font = font;
  c.generation = generation;
  c.wrapped = s->wordWrap;
  c.width = width;
  c.utf8 = vx::U8(s->text);
  const int32_t lines = vxFont_WrapLines(font, c.utf8, s->wordWrap ? width : kNoWrapWidth, c.starts, c.ends);
  // Both lists are cut to the reported number of lines, so they stay parallel; a negative result
  // counts as no lines.
  c.starts.resize(static_cast<size_t>(std::max(lines, 0)));
  c.ends.resize(static_cast<size_t>(std::max(lines, 0)));
  // Piece positions were measured with the old text or font, so they start again from nothing.
  c.pieceEnds.clear();
  c.pieceRight.clear();
  return c;
}

// Measures the pieces of the one-line text until they reach `right` pixels
// (or the end). A piece ends after a blank near its limit where there is
// one, else at a character's start, so that shaping rarely sees a word cut.
void MeasurePieces(VXLABEL_SHAPED& c, TTF_Font* font, int64_t right) {
  const size_t size = c.utf8.size();
  // Resumes after the last piece already measured. With right edges 400 and 810 and a limit of
  // 1000, measuring goes on from 810; with a limit of 800 nothing is done.
  size_t from = c.pieceEnds.empty() ? 0 : static_cast<size_t>(c.pieceEnds.back());
  int64_t x = c.pieceRight.empty() ? 0 : c.pieceRight.back();
  while (from < size && x < right) {
    size_t end = std::min(size, from + kLabelPieceBytes);
    if (end < size) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character, so without a blank the cut steps
      // back to a lead byte. At least one byte is always taken, which keeps the loop moving.
      size_t blank = end;
      while (blank > end - 64 && c.utf8[blank - 1] != ' ') --blank;
      if (blank > end - 64) end = blank;
      else
        while (end > from + 1 && (static_cast<unsigned char>(c.utf8[end]) & 0xC0) == 0x80) --end;
    }
    x += vxFont_TextWidth(font, std::string_view(c.utf8).substr(from, end - from));
    c.pieceEnds.push_back(static_cast<int32_t>(end));
    c.pieceRight.push_back(x);
    from = end;
  }
}

// The one-line text is long enough to be measured and drawn in pieces.
bool InPieces(const VXLABEL_SHAPED& c) { return c.utf8.size() > static_cast<size_t>(kLabelPieceBytes); }

// Long text needs all its pieces for the full width. They stay in the cache, so a later paint does
// not measure them again.
int64_t OneLineWidth(VXLABEL_SHAPED& c, TTF_Font* font) {
  if (!InPieces(c)) return vxFont_TextWidth(font, c.utf8);
  MeasurePieces(c, font, INT64_MAX);
  return c.pieceRight.empty() ? 0 : c.pieceRight.back();
}

// Gives 0 by 0 without a font. When wrapping, the width is the node's own and only the height
// follows the text.
void Measure(VXLABEL_STATE* s, int32_t* w, int32_t* h) {
  *w = 0;
  *h = 0;
  TTF_Font* font = vxControl_Font(s->node, s->font);
  if (!font) return;
  VXLABEL_SHAPED& c = Shaped(s, font);
  if (s->wordWrap) {
    // The last line adds its font height rather than a full line skip: three lines of height 16
    // and skip 20 need 16 + 2 * 20 = 56 pixels. An empty text still gets the height of one line.
    const int32_t lines = static_cast<int32_t>(c.starts.size());
    *w = s->node->width;
    *h = s->text.empty() || lines == 0 ? vxFont_Height(font) : vxFont_Height(font) + (lines - 1) * vxFont_LineSkip(font);
  } else {
    *w = static_cast<int32_t>(std::min<int64_t>(OneLineWidth(c, font), INT32_MAX));
    *h = vxFont_Height(font);
  }
}

// Keeps the position. The label's resize event only repaints and does not come back here, so
// fitting the size cannot loop.
void AutoSize(VXLABEL_STATE* s) {
  if (!s->autoSize) return;
  int32_t w = 0, h = 0;
  Measure(s, &w, &h);
  vxWidget_SetBounds(s->node, s->node->x, s->node->y, w, h);
}

// The hot and pressed indices refer to the list, so they are reset with it, and the hand cursor
// must not outlive the link under it.
void ClearLinks(VXLABEL_STATE* s) {
  s->links.clear();
  s->hotLink = -1;
  s->pressedLink = -1;
  vxWidget_SetCursor(s->node, VX_CURSOR_ARROW);
}

// Unescaped parts of the Links text: (phrase, url) pairs with a non-empty phrase.
std::vector<std::pair<std::u16string, std::u16string>> ParseLinks(std::u16string_view text) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  std::u16string phrase, url;
  bool inUrl = false;
  // Runs at each ";" and once at the end, so the last pair needs no separator. An entry without a
  // phrase is dropped together with its address.
  auto finish = [&] {
    if (!phrase.empty()) out.emplace_back(phrase, url);
    phrase.clear();
    url.clear();
    inUrl = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    std::u16string& part = inUrl ? url : phrase;
    // A backslash takes the next character literally, so "a\;b=c" is the phrase "a;b" with the
    // address "c". One at the very end has nothing to escape and is kept as text.
    if (c == u'\\' && i + 1 < text.size()) {
      part += text[++i];
    } else if (c == u';') {
      // Only the first "=" of an entry separates; later ones belong to the address, so "a=x?b=1"
      // gives the address "x?b=1".
      finish();
    } else if (c == u'=' && !inUrl) {
      inUrl = true;
    } else {
      part += c;
    }
  }
  finish();
  return out;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

// Reverses the escaping that ParseLinks undoes. An "=" needs a backslash only in a phrase, since
// the parser reads it as plain text once inside an address.
void AppendEscaped(std::u16string& out, std::u16string_view part, bool phrase) {
  for (char16_t c : part) {
    if (c == u'\\' || c == u';' || (phrase && c == u'=')) out += u'\\';
    out += c;
  }
}

}  // namespace

VXLABEL_COLORS vxLabel_ThemeColors(const VXTHEME_COLORS* theme) {
  VXLABEL_COLORS c{};
  vxControl_FillColors(theme, kRoles, kLabelColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxLabel_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxLabel_InitModule();
  auto* s = new VXLABEL_STATE{};
  // The struct starts zeroed, so only fields whose default is not zero are set. The link indices
  // need -1 because 0 is a valid link.
  s->transparent = 1;
  s->valign = LBL_VALIGN_CENTER;
  s->hotLink = -1;
  s->pressedLink = -1;
  s->id = id;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxLabel_Handler, s);
  // Until a node exists the state belongs to this function; afterwards VX_EV_DESTROY frees it.
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  vxControl_CreateColors(node, kRoles, kLabelColorSlots, Slots(s), "Label");
  return node;
}

std::u16string vxLabel_GetText(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->text : std::u16string();
}

void vxLabel_SetText(VX_WIDGET* node, std::u16string_view text) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->text = text;
  // The layout cache does not compare texts, so it has to be told about the change, and before
  // AutoSize measures.
  s->shaped.valid = false;
  ClearLinks(s);
  AutoSize(s);
  vxWidget_Invalidate(node);
}

TTF_Font* vxLabel_GetFont(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->font : nullptr;
}

void vxLabel_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXLABEL_STATE* s = State(node);
  // Stops when the font is not stored. The layout cache needs no reset, as it compares the font
  // pointer itself.
  if (!vxBasics_StoreFont(s, font)) return;
  AutoSize(s);
  vxWidget_Invalidate(node);
}

int32_t vxLabel_GetAlign(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->align : 0;
}

void vxLabel_SetAlign(VX_WIDGET* node, int32_t align) {
  VXLABEL_STATE* s = State(node);
  // A value outside 0 to 2 is ignored and the old alignment stays.
  if (!s || align < 0 || align > 2) return;
  s->align = align;
  vxWidget_Invalidate(node);
}

int32_t vxLabel_GetVAlign(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->valign : LBL_VALIGN_CENTER;
}

void vxLabel_SetVAlign(VX_WIDGET* node, int32_t align) {
  VXLABEL_STATE* s = State(node);
  if (!s || align < 0 || align > 2) return;
  s->valign = align;
  vxWidget_Invalidate(node);
}

bool vxLabel_GetWordWrap(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s && s->wordWrap;
}

void vxLabel_SetWordWrap(VX_WIDGET* node, bool on) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->wordWrap = on;
  // Wrapping changes the measured size, and the cached layout notices the new mode by itself.
  AutoSize(s);
  vxWidget_Invalidate(node);
}

bool vxLabel_GetEllipsis(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s && s->ellipsis;
}

void vxLabel_SetEllipsis(VX_WIDGET* node, bool on) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->ellipsis = on;
  vxWidget_Invalidate(node);
}

bool vxLabel_GetAutoSize(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s && s->autoSize;
}

void vxLabel_SetAutoSize(VX_WIDGET* node, bool on) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->autoSize = on;
  // Turning the option off leaves the node at its current size.
  AutoSize(s);
  vxWidget_Invalidate(node);
}

bool vxLabel_GetTransparent(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->transparent != 0 : true;
}

void vxLabel_SetTransparent(VX_WIDGET* node, bool on) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->transparent = on;
  vxWidget_Invalidate(node);
}

// Generates a getter and a setter for one colour. Setting any single colour marks the whole set as
// the label's own, so later theme changes no longer reach the other colours either.
#define VXLABEL_COLOR_ACCESSORS(Name, field)                 \
  uint32_t vxLabel_Get##Name(VX_WIDGET* node) {              \
    VXLABEL_STATE* s = State(node);                          \
    return s ? s->colors.field : 0;                          \
  }                                                          \
  void vxLabel_Set##Name(VX_WIDGET* node, uint32_t color) {  \
    VXLABEL_STATE* s = State(node);                          \
    if (!s) return;                                          \
    s->colors.field = color;                                 \
    s->ownColors = 1;                                        \
    vxWidget_Invalidate(node);                               \
  }
VXLABEL_COLOR_ACCESSORS(TextColor, TextColor)
VXLABEL_COLOR_ACCESSORS(BackColor, BackColor)
VXLABEL_COLOR_ACCESSORS(LinkColorHot, LinkColorHot)
#undef VXLABEL_COLOR_ACCESSORS

uint32_t vxLabel_GetLinkColor(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? s->colors.LinkColor : 0;
}

void vxLabel_SetLinkColor(VX_WIDGET* node, uint32_t color, uint32_t hotColor) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  s->colors.LinkColor = color;
  // A hot colour of 0 means no separate one, so the link keeps its colour under the pointer.
  s->colors.LinkColorHot = hotColor ? hotColor : color;
  s->ownColors = 1;
  vxWidget_Invalidate(node);
}

void vxLabel_GetColors(VX_WIDGET* node, VXLABEL_COLORS* out) { vxBasics_GetColors(State(node), out); }

void vxLabel_MeasureText(VX_WIDGET* node, int32_t* width, int32_t* height) {
  int32_t w = 0, h = 0;
  if (VXLABEL_STATE* s = State(node)) Measure(s, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

// Links the first occurrence of the phrase that no earlier link covers, and returns its index or
// -1. In "cat cat" the first call takes bytes 0 to 3, the second 4 to 7, and a third finds
// nothing. The address is stored unchecked and examined only when the link is opened.
int32_t vxLabel_AddLink(VX_WIDGET* node, std::u16string_view phrase, std::u16string_view url) {
  VXLABEL_STATE* s = State(node);
  if (!s || phrase.empty()) return -1;
  const std::string text = vx::U8(s->text);
  const std::string p = vx::U8(phrase);
  const int32_t c = static_cast<int32_t>(p.size());
  for (size_t at = text.find(p); at != std::string::npos; at = text.find(p, at + 1)) {
    const int32_t start = static_cast<int32_t>(at), end = start + c;
    bool overlaps = false;
    // The ranges are half-open, so links that merely touch, such as 0 to 3 and 3 to 5, do not
    // overlap.
    for (const VXLABEL_LINK& l : s->links)
      if (start < l.end && l.start < end) overlaps = true;
    if (overlaps) continue;
    s->links.push_back(VXLABEL_LINK{start, end, std::u16string(url)});
    vxWidget_Invalidate(node);
    return static_cast<int32_t>(s->links.size()) - 1;
  }
  return -1;
}

int32_t vxLabel_GetLinkCount(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  return s ? static_cast<int32_t>(s->links.size()) : 0;
}

std::u16string vxLabel_GetLinkText(VX_WIDGET* node, int32_t index) {
  VXLABEL_STATE* s = State(node);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->links.size())) return {};
  // Link positions count UTF-8 bytes, so the text must be converted before cutting; the same
  // numbers would be wrong in UTF-16 after any non-ASCII character.
  const std::string text = vx::U8(s->text);
  const VXLABEL_LINK& l = s->links[index];
  return vx::U16(std::string_view(text).substr(l.start, l.end - l.start));
}

std::u16string vxLabel_GetLinkUrl(VX_WIDGET* node, int32_t index) {
  VXLABEL_STATE* s = State(node);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->links.size())) return {};
  return s->links[index].url;
}

bool vxLabel_GetLinkRect(VX_WIDGET* node, int32_t index, VXRECT* out) {
  VXLABEL_STATE* s = State(node);
  if (out) vxRect_Clear(out);
  if (!s || index < 0 || index >= static_cast<int32_t>(s->links.size())) return false;
  // A link broken over several lines has several runs, and the rectangle covers only the first.
  for (const VXLABEL_RUN& r : vxLabel_LayoutRuns(node))
    if (r.link == index) {
      if (out) *out = r.rect;
      return true;
    }
  return false;
}

void vxLabel_SetLinksText(VX_WIDGET* node, std::u16string_view links) {
  VXLABEL_STATE* s = State(node);
  if (!s) return;
  ClearLinks(s);
  vxWidget_Invalidate(node);
  // Phrases are added in order, so a repeated phrase links its next free occurrence. One that is
  // not in the label's text is silently left out.
  for (const auto& [phrase, url] : ParseLinks(links)) vxLabel_AddLink(node, phrase, url);
}

std::u16string vxLabel_GetLinksText(VX_WIDGET* node) {
  VXLABEL_STATE* s = State(node);
  std::vector<std::u16string> words, urls;
  if (!s) return {};
  for (int32_t i = 0; i < static_cast<int32_t>(s->links.size()); ++i) {
    words.push_back(vxLabel_GetLinkText(node, i));
    urls.push_back(s->links[i].url);
  }
  return FormatLinksText(words, urls);
}

void ParseLinksText(std::u16string_view links, std::vector<std::u16string>& words, std::vector<std::u16string>& urls) {
  words.clear();
  urls.clear();
  for (const auto& [phrase, url] : ParseLinks(links)) {
    std::u16string_view w = TrimBlanks(phrase);
    // A phrase of blanks alone is skipped with its address, so the two lists stay the same length.
    if (w.empty()) continue;
    words.emplace_back(w);
    urls.emplace_back(TrimBlanks(url));
  }
}

std::u16string FormatLinksText(const std::vector<std::u16string>& words, const std::vector<std::u16string>& urls) {
  std::u16string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += u';';
    AppendEscaped(out, words[i], true);
    // The address list may be shorter than the words; a missing or empty address leaves out the
    // "=" as well.
    if (i < urls.size() && !urls[i].empty()) {
      out += u'=';
      AppendEscaped(out, urls[i], false);
    }
  }
  return out;
}

void vxLabel_SetClickCallback(VX_WIDGET* node, LBL_ClickCallbackSub callback) {
  if (VXLABEL_STATE* s = State(node)) s->onClick = callback;
}

void vxLabel_SetLinkClickCallback(VX_WIDGET* node, LBL_LinkClickFunc callback) {
  if (VXLABEL_STATE* s = State(node)) s->onLinkClick = callback;
}

namespace {

// The runs of the lines that reach into the rows top to bottom (node
// pixels): a paint or a pointer needs only those.
std::vector<VXLABEL_RUN> RunsBetween(VX_WIDGET* node, int32_t top, int32_t bottom) {
  std::vector<VXLABEL_RUN> runs;
  VXLABEL_STATE* s = State(node);
  if (!s) return runs;
  TTF_Font* font = vxControl_Font(node, s->font);
  if (!font) return runs;
  const VXLABEL_SHAPED& shaped = Shaped(s, font);
  const std::string& text = shaped.utf8;
  const std::vector<int32_t>& starts = shaped.starts;
  const std::vector<int32_t>& ends = shaped.ends;
  const int32_t lines = static_cast<int32_t>(starts.size());
  if (lines <= 0) return runs;
  const int32_t fh = vxFont_Height(font), skip = vxFont_LineSkip(font);
  const int32_t total = (lines - 1) * skip + fh;
  int32_t y = 0;
  // Text taller than the node gives a negative start when centred or bottom-aligned, so its first
  // lines lie above the top edge.
  if (s->valign == LBL_VALIGN_CENTER) y = (node->height - total) / 2;
  else if (s->valign == LBL_VALIGN_BOTTOM) y = node->height - total;
  for (int32_t i = 0; i < lines; ++i, y += skip) {
    if (y + fh <= top) continue;
    if (y >= bottom) break;
    const int32_t ls = starts[i], le = ends[i];
    const std::string_view line = std::string_view(text).substr(ls, le - ls);
    const int32_t w = vxFont_TextWidth(font, line);
    int32_t x0 = 0;
    if (s->align == LBL_ALIGN_CENTER) x0 = (node->width - w) / 2;
    else if (s->align == LBL_ALIGN_RIGHT) x0 = node->width - w;
    for (int32_t c = ls; c < le;) {
      // The run ends at the nearest of line end, end of the current link and start of a later
      // link. Each of these lies beyond c, so the loop always advances.
      int32_t f = le, link = -1;
      for (int32_t k = 0; k < static_cast<int32_t>(s->links.size()); ++k) {
        const VXLABEL_LINK& l = s->links[k];
        if (l.start <= c && c < l.end) {
          link = k;
          f = std::min(f, l.end);
        } else if (l.start > c) {
          f = std::min(f, l.start);
        }
      }
      VXLABEL_RUN r{c, f, link, {}};
      // Both edges are measured from the start of the line rather than added up run by run, so
      // neighbouring runs share the same edge.
      vxRect_Set(&r.rect, x0 + vxFont_TextWidthN(font, line, c - ls), y,
                 x0 + vxFont_TextWidthN(font, line, f - ls), y + fh);
      runs.push_back(r);
      c = f;
    }
  }
  return runs;
}

}  // namespace

std::vector<VXLABEL_RUN> vxLabel_LayoutRuns(VX_WIDGET* node) { return RunsBetween(node, INT32_MIN, INT32_MAX); }

int32_t vxLabel_HitTestLink(VX_WIDGET* node, float x, float y) {
  // The point is rounded to whole pixels, and only lines crossing that one row are laid out, which
  // keeps mouse moves cheap on long texts.
  const float px = std::round(x), py = std::round(y);
  const int32_t row = static_cast<int32_t>(py);
  for (const VXLABEL_RUN& r : RunsBetween(node, row, row + 1))
    if (r.link >= 0 && vxRect_ContainsPoint(&r.rect, px, py)) return r.link;
  return -1;
}

bool vxLabel_IsOpenableUrl(std::u16string_view url) { return vxHost_IsOpenableUrl(url); }

void vxLabel_SetUrlOpener(VXLABEL_URL_OPENER opener) { vxHost_SetUrlOpener(opener); }

void vxLabel_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  VXLABEL_STATE* s = State(node);
  // Colours set by the program win over the theme.
  if (!s || s->ownColors || !theme) return;
  vxControl_ThemeColors(node, theme, kRoles, kLabelColorSlots, Slots(s), "Label");
  vxWidget_Invalidate(node);
}

namespace {

// The part of the node's rectangle the paint can change, in node pixels.
VXRECT SeenPart(const VX_PAINT* p, const VXRECT& all) {
  // The clip is given in the painter's coordinates, so the origin is subtracted: a clip edge at
  // 130 with the origin at 100 is node pixel 30.
  const VXRECT clip{p->Clip.left - p->OriginX, p->Clip.top - p->OriginY, p->Clip.right - p->OriginX,
                    p->Clip.bottom - p->OriginY};
  VXRECT seen{};
  vxRect_Intersect(&seen, &all, &clip);
  return seen;
}

// The result is negative when the text is wider than the label: 140 pixels centred in 100 start at
// -20, cutting both ends equally.
int64_t AlignedLeft(int32_t align, int32_t width, int64_t textWidth) {
  if (align == LBL_ALIGN_CENTER) return (width - textWidth) / 2;
  if (align == LBL_ALIGN_RIGHT) return width - textWidth;
  return 0;
}

// Wrapped text: the lines in sight, each placed as a wrapped draw of the
// whole text would place it.
void PaintWrapped(VXLABEL_STATE* s, VX_PAINT* p, const VXLABEL_SHAPED& c, const VXRECT& all, const VXRECT& seen) {
  const int32_t lines = static_cast<int32_t>(c.starts.size());
  if (lines == 0 || all.right <= all.left) return;
  // The skip is at least 1 because it divides below.
  const int32_t fh = vxFont_Height(p->Font), skip = std::max(1, vxFont_LineSkip(p->Font));
  const int32_t total = fh + (lines - 1) * skip;
  int32_t top = 0;
  if (s->valign == LBL_VALIGN_BOTTOM) top = all.bottom - total;
  else if (s->valign == LBL_VALIGN_CENTER) top = (all.bottom - total) / 2;
  const int32_t first = std::max(0, (seen.top - top - fh) / skip);
  vxPaint_SetClip(p, &all);
  for (int32_t i = first; i < lines; ++i) {
    const int32_t y = top + i * skip;
    if (y >= seen.bottom) break;
    if (y + fh <= seen.top) continue;
    const std::string_view line =
        std::string_view(c.utf8).substr(static_cast<size_t>(c.starts[i]), static_cast<size_t>(c.ends[i] - c.starts[i]));
    if (line.empty()) continue;
    const int32_t lw = vxPaint_TextWidth(p, line);
    vxPaint_TextAt(p, line, static_cast<int32_t>(AlignedLeft(s->align, all.right, lw)), y);
  }
  vxPaint_SetClip(p, nullptr);
}

// One long line: only the pieces in sight are drawn, each where it lies in
// the whole line; with an ellipsis, only the part that can show before it.
void PaintLongLine(VXLABEL_STATE* s, VX_PAINT* p, VXLABEL_SHAPED& c, TTF_Font* font, const VXRECT& all,
                   const VXRECT& seen, int32_t flags) {
  const int32_t room = all.right;
  // Left-aligned or shortened text needs measuring only to just past the right edge; centred and
  // right-aligned text needs its full width to find its start.
  if (s->ellipsis || s->align == LBL_ALIGN_LEFT) MeasurePieces(c, font, int64_t(room) + 1);
  else MeasurePieces(c, font, INT64_MAX);
  const size_t count = c.pieceEnds.size();
  if (count == 0) return;
  // Measuring may have stopped early, so text left unmeasured also counts as too long.
  const bool longer = c.pieceRight.back() > room || c.pieceEnds.back() < static_cast<int32_t>(c.utf8.size());
  if (s->ellipsis && longer) {
    // The text up to the first piece past the room is cut as the whole would be.
    size_t k = 0;
    while (k + 1 < count && c.pieceRight[k] <= room) ++k;
    const std::string_view kept = std::string_view(c.utf8).substr(0, static_cast<size_t>(c.pieceEnds[k]));
    vxPaint_DrawText(p, vx::U16(kept), &all, flags | VX_TEXT_ELLIPSIS);
    return;
  }
  // The last edge may be only a partial width for left-aligned text, which does no harm because
  // the left edge is then 0 regardless.
  const int64_t left = AlignedLeft(s->align, room, c.pieceRight.back());
  size_t first = 0;
  while (first + 1 < count && left + c.pieceRight[first] <= seen.left) ++first;
  size_t last = first;
  while (last + 1 < count && left + c.pieceRight[last] < seen.right) ++last;
  const int64_t from = first == 0 ? 0 : c.pieceEnds[first - 1];
  const int64_t x = left + (first == 0 ? 0 : c.pieceRight[first - 1]);
  const std::string_view shown =
      std::string_view(c.utf8).substr(static_cast<size_t>(from), static_cast<size_t>(c.pieceEnds[last] - from));
  const int32_t fh = vxFont_Height(font);
  int32_t y = (all.bottom - fh) / 2;
  if (flags & VX_TEXT_TOP) y = 0;
  else if (flags & VX_TEXT_BOTTOM) y = all.bottom - fh;
  vxPaint_SetClip(p, &all);
  vxPaint_TextAt(p, shown, static_cast<int32_t>(x), y);
  vxPaint_SetClip(p, nullptr);
}

void Paint(VXLABEL_STATE* s, VX_PAINT* p) {
  VX_WIDGET* node = s->node;
  VXRECT all{0, 0, node->width, node->height};
  // The background is filled before the checks for font and text, so an empty opaque label still
  // covers its area.
  if (!s->transparent) {
    vxPaint_SetFillColor(p, s->colors.BackColor);
    vxPaint_FillRect(p, &all);
  }
  TTF_Font* font = vxControl_Font(node, s->font);
  if (!font || s->text.empty()) return;
  vxPaint_SetFont(p, font);
  const bool enabled = vxWidget_IsEnabled(node);
  const VXRECT seen = SeenPart(p, all);
  if (vxRect_IsEmpty(&seen)) return;
  if (s->links.empty()) {
    vxPaint_SetTextColor(p, enabled ? s->colors.TextColor : s->colors.TextColorDisabled);
    // The label's alignment value is passed on directly as text flags, so its numbers must agree
    // with the painter's horizontal flags.
    int32_t flags = s->align;
    if (s->valign == LBL_VALIGN_TOP) flags |= VX_TEXT_TOP;
    else if (s->valign == LBL_VALIGN_BOTTOM) flags |= VX_TEXT_BOTTOM;
    VXLABEL_SHAPED& shaped = Shaped(s, font);
    if (s->wordWrap) PaintWrapped(s, p, shaped, all, seen);
    else if (!InPieces(shaped)) vxPaint_DrawText(p, s->text, &all, s->ellipsis ? flags | VX_TEXT_ELLIPSIS : flags);
    else PaintLongLine(s, p, shaped, font, all, seen, flags);
    return;
  }
  // RunsBetween asks for the same layout again, but font and width are unchanged, so the cache
  // stays as it is and this reference remains valid.
  const std::string& text = Shaped(s, font).utf8;
  const int32_t ascent = TTF_GetFontAscent(font);
  const int32_t t = vxFont_Height(font) < 24 ? 1 : 2;
  for (const VXLABEL_RUN& r : RunsBetween(node, seen.top, seen.bottom)) {
    uint32_t color = s->colors.TextColorDisabled;
    if (enabled) {
      if (r.link < 0) color = s->colors.TextColor;
      else color = r.link == s->hotLink ? s->colors.LinkColorHot : s->colors.LinkColor;
    }
    vxPaint_SetTextColor(p, color);
    const VXRECT box{r.rect.left, r.rect.top, node->width, r.rect.bottom};
    vxPaint_DrawText(p, vx::U16(std::string_view(text).substr(r.start, r.end - r.start)), &box,
                     VX_TEXT_LEFT | VX_TEXT_TOP);
    if (r.link >= 0) {
      // The underline begins one pixel below the baseline: a run at top 10 with ascent 12 gets it
      // at row 23, one pixel thick for fonts under 24 pixels high and two otherwise.
      const VXRECT line{r.rect.left, r.rect.top + ascent + 1, r.rect.right, r.rect.top + ascent + 1 + t};
      vxPaint_SetFillColor(p, color);
      vxPaint_FillRect(p, &line);
    }
  }
}

void SetHot(VXLABEL_STATE* s, int32_t hot) {
  // Mouse moves arrive constantly, so the cursor and the repaint are touched only when the link
  // changes.
  if (hot == s->hotLink) return;
  s->hotLink = hot;
  vxWidget_SetCursor(s->node, hot >= 0 ? VX_CURSOR_HAND : VX_CURSOR_ARROW);
  vxWidget_Invalidate(s->node);
}

void OpenLink(VXLABEL_STATE* s, int32_t index) {
  // Address, node and id are copied first because the callback may change the links or destroy the
  // label; the state is not used after it returns. A callback result of true suppresses the
  // default opening.
  std::u16string url = s->links[index].url;
  VX_WIDGET* node = s->node;
  const int32_t id = s->id;
  const bool handled = s->onLinkClick && s->onLinkClick(node, id, index, url);
  // Links come from form files: only web and mail addresses go to the system.
  if (!handled && !url.empty() && vxHost_IsOpenableUrl(url)) vxHost_OpenUrl(vx::U8(url).c_str());
}

}  // namespace

bool vxLabel_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXLABEL_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE:
      // During a press on a link the highlight stays where it is, even when the pointer passes
      // over another link.
      if (!s->links.empty() && s->pressedLink < 0) SetHot(s, vxLabel_HitTestLink(node, e->x, e->y));
      return false;
    case VX_EV_LEAVE:
      if (s->hotLink >= 0) SetHot(s, -1);
      return false;
    case VX_EV_LBUTTONDOWN: {
      if (!s->links.empty()) {
        const int32_t hit = vxLabel_HitTestLink(node, e->x, e->y);
        // A press on a link takes precedence over the label's own click, which is considered only
        // when no link is hit.
        if (hit >= 0) {
          vxWidget_SetCapture(node);
          s->pressedLink = hit;
          return true;
        }
      }
      return vxControl_ClickDown(node, &s->pressed, s->onClick != nullptr);
    }
    case VX_EV_LBUTTONUP: {
      if (s->pressedLink < 0) {
        bool click = false;
        const bool handled = vxControl_ClickUp(node, &s->pressed, e, &click);
        // The return value is already fixed here, so nothing touches the state after the callback.
        if (click && s->onClick) s->onClick(node, s->id);
        return handled;
      }
      // Remembered and cleared before the capture is released, since losing the capture also
      // resets the pressed link. The link opens only if the release lands on the same one.
      const int32_t pressed = s->pressedLink;
      s->pressedLink = -1;
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      if (vxLabel_HitTestLink(node, e->x, e->y) == pressed) OpenLink(s, pressed);
      return true;
    }
    case VX_EV_CAPTURELOST:
      s->pressed = 0;
      s->pressedLink = -1;
      return false;
    case VX_EV_RESIZED:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxLabel_ApplyTheme(node, &theme);
      return true;
    }
    case VX_EV_DESTROY:
      // Detached from the node before it is freed, so that the node no longer points at the
      // deleted state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

// Called on every creation; the guard flag turns repeated calls into no-ops.
void vxLabel_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
