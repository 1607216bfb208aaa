/*
 * Runs an edit box, single-line or multi-line, whose text is held as UTF-8, with caret, anchor and
 * line tables given as byte offsets into it. Events arrive at vxTextBox_Handler; typing, pasting,
 * deleting and cutting all end in EditStep, which filters the new text, stores an undo snapshot,
 * replaces the selection and refreshes. Text set, appended or removed from the start by the
 * program takes its own route and clears the undo history. Lines are computed lazily by Layout and
 * kept until the text or width changes, so code that reads lineStarts or lineEnds needs a Layout
 * (or LineIndex) call first. A long single line is measured in cached pieces instead, and those
 * must be told of each text change.
 */
#include "vxControls/vxTextBox/vxTextBox.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/text.h"
#include "vxControls/values/values.h"
#include "vxControls/vxFormat/vxFormat.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace {

// The order matters: Slots views the colour record as a plain array of uint32_t, so entry i here
// supplies the i-th colour of the record. Adding or moving a colour means changing the record,
// this table and kTextBoxColorSlots together.
constexpr uint8_t kRoles[kTextBoxColorSlots] = {VXROLE_Text,     VXROLE_Surface,  VXROLE_TextDim,     VXROLE_Border,
                                                VXROLE_FocusRing, VXROLE_Window, VXROLE_Selected, VXROLE_SelectedText,
                                                VXROLE_TextDisabled, VXROLE_Error};
// A step holds a full copy of the text. At 100 steps the oldest is dropped before a new one is
// pushed.
constexpr size_t kUndoDepth = 100;
// Each mask joins the left and right key of SDL's modifier bits, so a test with & answers for
// either key.
constexpr int32_t kShift = 0x0003, kCtrl = 0x00C0, kAlt = 0x0300;
bool g_init = false;
// The box whose context menu is open. OpenMenu sets it, OnMenu takes and clears it, and the
// destroy event clears it too, so that a later command does not reach a box that is gone.
VX_WIDGET* g_menuTarget = nullptr;

VXTEXTBOX_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXTEXTBOX_STATE>(node, vxTextBox_Handler); }
uint32_t* Slots(VXTEXTBOX_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }
int32_t Len(const VXTEXTBOX_STATE* s) { return static_cast<int32_t>(s->text.size()); }
// True for a UTF-8 continuation byte (0x80 to 0xBF). The character steps below rest on this: a
// character starts at a byte for which it is false.
bool Cont(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Clamps p to 0..size and moves it back to the start of the character it falls in. With the
// two-byte "é" alone in the text, 1 becomes 0 and 2 stays 2. Caret positions from outside pass
// through here, so that text is not cut inside a character.
int32_t Boundary(const std::string& t, int32_t p) {
  if (p >= static_cast<int32_t>(t.size())) return static_cast<int32_t>(t.size());
  if (p < 0) return 0;
  while (p > 0 && Cont(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) --p;
  return p;
}
// The start of the next character, or the text's size at the end. In "aé" (three bytes) position 1
// goes to 2, finds a continuation byte there and ends at 3.
int32_t NextChar(const std::string& t, int32_t p) {
  const int32_t n = static_cast<int32_t>(t.size());
  p = std::max(0, p);
  if (p >= n) return n;
  ++p;
  while (p < n && Cont(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) ++p;
  return p;
}
int32_t PrevChar(const std::string& t, int32_t p) {
  if (p <= 0) return 0;
  p = std::min(p, static_cast<int32_t>(t.size())) - 1;
  while (p > 0 && Cont(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) --p;
  return p;
}
// Counts code points, not bytes and not what a reader sees as one letter: an "e" followed by a
// combining accent counts as 2. The length limit and the password units are measured this way.
int32_t CharCount(std::string_view t) {
  int32_t n = 0;
  for (char c : t) n += !Cont(static_cast<unsigned char>(c));
  return n;
}
// Sorts a byte for word movement: 0 blank, 1 punctuation, 2 word. Bytes from 0x80 up count as
// word, so accented letters do not split a word.
int Class(unsigned char c) {
  if (c == '\t' || c == '\n' || c == ' ') return 0;
  if (c >= 0x80 || std::isalnum(c) || c == '_') return 2;
  return 1;
}
bool Blank(unsigned char c) { return c == '\t' || c == '\n' || c == ' '; }

// Passes the run of one class under p, then the spaces and tabs after it, but not a line feed that
// follows a word. In "foo, bar" it goes from 0 to 3 (the comma) and from 3 to 5.
int32_t WordRight(const std::string& t, int32_t p) {
  const int32_t n = static_cast<int32_t>(t.size());
  p = Boundary(t, p);
  if (p >= n) return n;
  const int cls = Class(static_cast<unsigned char>(t[static_cast<size_t>(p)]));
  while (p < n && Class(static_cast<unsigned char>(t[static_cast<size_t>(p)])) == cls) p = NextChar(t, p);
  while (p < n && (t[static_cast<size_t>(p)] == ' ' || t[static_cast<size_t>(p)] == '\t')) ++p;
  return p;
}
// The way back: passes blanks first, line feeds included, then the run of one class before them.
// In "foo, bar" it goes from 8 to 5 and from 5 to 3.
int32_t WordLeft(const std::string& t, int32_t p) {
  if (p <= 0) return 0;
  p = PrevChar(t, p);
  while (p > 0 && Blank(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) p = PrevChar(t, p);
  const int cls = Class(static_cast<unsigned char>(t[static_cast<size_t>(p)]));
  while (p > 0) {
    const int32_t q = PrevChar(t, p);
    if (Class(static_cast<unsigned char>(t[static_cast<size_t>(q)])) != cls) break;
    p = q;
  }
  return p;
}

// Brings text from outside into the stored form. A single-line box keeps what stands before the
// first CR or LF; a multi-line box turns CR LF and a lone CR into LF, so "a\r\nb\rc" becomes
// "a\nb\nc". The layout looks for LF alone and relies on this, so text must pass here before it
// goes into s->text.
std::string NewlineRule(const VXTEXTBOX_STATE* s, std::string t) {
  if (!s->multiline) {
    const size_t cut = t.find_first_of("\r\n");
    if (cut != std::string::npos) t.resize(cut);
    return t;
  }
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      out += '\n';
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      out += t[i];
    }
  }
  return out;
}

// The caret may stand before or after the anchor; this gives the two in rising order. Equal values
// mean that nothing is selected.
void SelRange(const VXTEXTBOX_STATE* s, int32_t* a, int32_t* b) {
  *a = std::min(s->caret, s->anchor);
  *b = std::max(s->caret, s->anchor);
}

TTF_Font* Font(VXTEXTBOX_STATE* s) { return vxControl_Font(s->widget, s->font); }

// Bytes as they are drawn and measured: a tab, an LF and a NUL (which
// would end the text for the font) as a blank, byte for byte, so that
// positions in the text are positions in the drawing.
std::string AsDrawn(std::string t) {
  for (char& c : t)
    if (c == '\t' || c == '\n' || c == '\0') c = ' ';
  return t;
}

// What is drawn for the text up to a byte: the password units, or the text
// as drawn (AsDrawn), so that the caret's place and a click's agree with
// the drawing.
std::string Shown(VXTEXTBOX_STATE* s, int32_t upTo) {
  std::string part = s->text.substr(0, static_cast<size_t>(std::clamp(upTo, 0, Len(s))));
  if (s->passwordChar == 0 || s->multiline) return AsDrawn(std::move(part));
  std::string out;
  // One unit per character, not per byte, so a two-byte "é" shows one unit. PosAtX divides by the
  // unit's width and counts characters in the same way.
  for (int32_t i = 0, n = CharCount(part); i < n; ++i) out += s->passwordUnit;
  return out;
}

// With a width of 200, a border of 1, margins of 4 and a visible bar of 12, the text runs from 5
// to 200 - 1 - 12 - 4 = 183. Right and bottom are held at left and top or beyond, so a box too
// small for its border gives an empty rectangle, not a negative one.
VXRECT TextRect(VXTEXTBOX_STATE* s) {
  // The content rectangle less the margins: space around the text is the
  // margins' to give, so a box without border or margins puts text at 0.
  const int32_t b = s->borderWidth;
  const int32_t sb = (s->multiline && s->scrollBarVisible) ? s->scrollBarWidth : 0;
  return {b + s->marginLeft, b, std::max(b + s->marginLeft, s->widget->width - b - sb - s->marginRight),
          std::max(b, s->widget->height - b)};
}

// At least 1, because VisibleLines, PosAtX and the page keys divide by it.
int32_t LineSkip(VXTEXTBOX_STATE* s) { return std::max(1, vxFont_LineSkip(Font(s))); }
// Counts whole lines: 100 units at a line skip of 18 give 5. It is 0 when not even one line fits,
// so callers that need a row to work with raise it to 1 themselves.
int32_t VisibleLines(VXTEXTBOX_STATE* s) {
  const VXRECT r = TextRect(s);
  return std::max(0, (r.bottom - r.top) / LineSkip(s));
}
// The highest top line that still fills the view: 12 lines with 5 visible give 7. It reads the
// line list as it stands, so the lines must be laid out before the call.
int32_t MaxTop(VXTEXTBOX_STATE* s) {
  return std::max(0, static_cast<int32_t>(s->lineStarts.size()) - VisibleLines(s));
}

// The width of one cell of a mono font when every printable ASCII character
// advances by it and a run of them is no wider than a cell more than their
// count (no kerning, no ink beyond the next cell); 0 otherwise. Kept per font.
int32_t PlainCell(VXTEXTBOX_STATE* s, TTF_Font* f) {
  VXTEXTBOX_CELL& c = s->cell;
  const uint32_t generation = f ? TTF_GetFontGeneration(f) : 0;
  if (c.font == f && c.generation == generation) return c.width;
  // Stored with width 0 before the tests, so that each early return below leaves a remembered "no"
  // for this font and generation and the glyphs are not examined again on the next call.
  c = VXTEXTBOX_CELL{f, generation, 0};
  if (!f || !TTF_FontIsFixedWidth(f)) return 0;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, cell = 0;
  std::string all;
  for (Uint32 ch = 0x20; ch < 0x7F; ++ch) {
    int advance = 0;
    if (!TTF_FontHasGlyph(f, ch) || !TTF_GetGlyphMetrics(f, ch, &minx, &maxx, &miny, &maxy, &advance)) return 0;
    if (ch == 0x20) cell = advance;
    if (advance != cell || cell <= 0) return 0;
    all += static_cast<char>(ch);
  }
  // The 95 characters from 0x20 to 0x7E may together take up to 96 cells. A font that exceeds this
  // draws beyond its advances, and multiplying by the cell would then understate a line's width.
  if (vxFont_TextWidth(f, all) > static_cast<int32_t>(all.size() + 1) * cell) return 0;
  c.width = cell;
  return cell;
}

// A paragraph of printable ASCII (and tabs, drawn as blanks) that surely
// fits the width in a mono font: one line, without shaping it to see.
bool SurelyFits(VXTEXTBOX_STATE* s, TTF_Font* f, int32_t width, int32_t ps, int32_t pe) {
  // One cell is kept in hand, matching the slack PlainCell allows. At a cell of 8 and a width of
  // 800, up to 99 bytes pass; 100 bytes might fit exactly but are left to real measuring. False
  // therefore means "not certain", not "too wide". The product is taken in 64 bits so that a huge
  // paragraph cannot overflow it.
  const int32_t cell = PlainCell(s, f);
  if (cell <= 0 || static_cast<int64_t>(pe - ps + 1) * cell > width) return false;
  for (int32_t i = ps; i < pe; ++i) {
    const unsigned char c = static_cast<unsigned char>(s->text[static_cast<size_t>(i)]);
    if ((c < 0x20 && c != '\t') || c > 0x7E) return false;
  }
  return true;
}

// Lays out the paragraph [ps, pe) (pe at its LF or the text's end) as lines
// at the end of the line lists: wrapped after its last fitting blank (inside
// a word only when the word alone is wider than the box; a line holds at
// least one character).
void LayParagraph(VXTEXTBOX_STATE* s, TTF_Font* f, int32_t width, int32_t ps, int32_t pe) {
  // Lines are half-open byte ranges. A wrapped line keeps its trailing blanks and ends where the
  // next one starts; the last line of a paragraph ends at its LF, and the next paragraph starts
  // one byte later. LineIndex depends on this difference.
  int32_t ls = ps;
  while (true) {
    ++s->linesLaidOut;
    // Without a font or a usable width the rest of the paragraph becomes one line, which also ends
    // the loop. An empty paragraph gets an empty line here, so the caret has a place on it. The
    // quick test is tried for the first line alone, since it judges the paragraph as a whole.
    if (!f || width <= 0 || ls >= pe || (ls == ps && SurelyFits(s, f, width, ps, pe))) {
      s->lineStarts.push_back(ls);
      s->lineEnds.push_back(pe);
      return;
    }
    // What fits is measured on a window of the paragraph, widened while
    // all of it fits: a long paragraph is not measured whole per line.
    size_t fit = 0;
    for (int32_t window = std::min(pe - ls, 4 * kTextBoxPieceBytes);; window = std::min(pe - ls, 2 * window)) {
      const std::string piece = AsDrawn(s->text.substr(static_cast<size_t>(ls), static_cast<size_t>(window)));
      int measuredW = 0;
      vxFont_PrepareText(f, piece);
      // When measuring fails, the window counts as fitting. It then widens to the paragraph's end,
      // and the paragraph becomes one line instead of stopping the layout.
      if (!TTF_MeasureString(f, piece.data(), piece.size(), width, &measuredW, &fit)) fit = piece.size();
      if (fit < piece.size() || window >= pe - ls) break;
    }
    if (static_cast<int32_t>(fit) >= pe - ls) {
      s->lineStarts.push_back(ls);
      s->lineEnds.push_back(pe);
      return;
    }
    const int32_t j = ls + static_cast<int32_t>(fit);
    int32_t brk = -1;
    // Looks back from the first byte that did not fit. In "one two three" with 9 bytes fitting,
    // the space at 7 is found, so brk is 8 and the next line starts at "three".
    for (int32_t k = j; k > ls; --k) {
      const char c = s->text[static_cast<size_t>(k - 1)];
      if (c == ' ' || c == '\t') {
        brk = k;
        break;
      }
    }
    // No blank on the line: the word is cut at the start of the character that no longer fits. If
    // not even one fits, NextChar takes one anyway; without that ls would stay where it is and the
    // loop would not end.
    if (brk < 0) {
      brk = Boundary(s->text, j);
      if (brk <= ls) brk = NextChar(s->text, ls);
    }
    // Further spaces stay at the end of this line, so that the next one does not begin with them.
    // If nothing but spaces is left, they stay here and no extra line is made.
    int32_t q = brk;
    while (q < pe && s->text[static_cast<size_t>(q)] == ' ') ++q;
    if (q >= pe) {
      s->lineStarts.push_back(ls);
      s->lineEnds.push_back(pe);
      return;
    }
    s->lineStarts.push_back(ls);
    s->lineEnds.push_back(q);
    ls = q;
  }
}

// Lays out the paragraphs from `from` (a paragraph's start) to the text's
// end, after the lines already listed.
void LayParagraphsFrom(VXTEXTBOX_STATE* s, TTF_Font* f, int32_t width, int32_t from) {
  // "ab\ncd" gives the lines [0,2) and [3,5). A text that ends in LF gets one more, empty line
  // after it, and an empty text gets one empty line, so the lists hold at least one line when this
  // returns.
  const int32_t n = Len(s);
  for (int32_t ps = from;;) {
    const size_t nl = s->text.find('\n', static_cast<size_t>(ps));
    const int32_t pe = nl == std::string::npos ? n : static_cast<int32_t>(nl);
    LayParagraph(s, f, width, ps, pe);
    if (nl == std::string::npos) return;
    ps = pe + 1;
  }
}

int32_t LayoutWidth(VXTEXTBOX_STATE* s) {
  const VXRECT r = TextRect(s);
  return r.right - r.left;
}

// The lines laid out are those of the text and width in force: a change of
// the text may then lay out only the paragraphs it touched.
bool LayoutHolds(VXTEXTBOX_STATE* s) { return s->layoutValid && s->layoutWidth == LayoutWidth(s); }

// Splits the text into lines: one line when single-line, else paragraphs at
// LF, each wrapped to the width (LayParagraph).
void Layout(VXTEXTBOX_STATE* s) {
  // Cheap while the layout holds, so any reader of the lines can call it first. The width is part
  // of the test because a changed border, margin or bar alters the wrapping even where the text
  // did not change.
  if (LayoutHolds(s)) return;
  const int32_t width = LayoutWidth(s);
  s->lineStarts.clear();
  s->lineEnds.clear();
  if (!s->multiline) {
    ++s->linesLaidOut;
    s->lineStarts.push_back(0);
    s->lineEnds.push_back(Len(s));
  } else {
    LayParagraphsFrom(s, Font(s), width, 0);
  }
  s->layoutValid = true;
  s->layoutWidth = width;
  // A new layout may have fewer lines than the old top line. The clamp comes last because MaxTop
  // counts the lines just built.
  s->topLine = std::clamp(s->topLine, 0, MaxTop(s));
}

// The first line whose start <= pos <= end; past every line, the last.
// Line starts rise: the line is found by halving, so that a caret in a long
// text costs no walk over its lines.
int32_t LineIndex(VXTEXTBOX_STATE* s, int32_t pos) {
  Layout(s);
  const int32_t count = static_cast<int32_t>(s->lineStarts.size());
  const int32_t i = static_cast<int32_t>(std::upper_bound(s->lineStarts.begin(), s->lineStarts.end(), pos) -
                                         s->lineStarts.begin()) - 1;
  if (i < 0) return count - 1;
  // A soft-wrapped line shares its end with the next one's start.
  if (i > 0 && pos <= s->lineEnds[static_cast<size_t>(i - 1)]) return i - 1;
  return pos <= s->lineEnds[static_cast<size_t>(i)] ? i : count - 1;
}

int32_t LineOf(VXTEXTBOX_STATE* s, int32_t pos, int32_t* lineStart) {
  const int32_t i = LineIndex(s, pos);
  if (lineStart) *lineStart = s->lineStarts[static_cast<size_t>(i)];
  return i;
}

// A line's bytes as drawn and measured.
std::string LineText(VXTEXTBOX_STATE* s, int32_t i) {
  const int32_t a = s->lineStarts[static_cast<size_t>(i)], b = s->lineEnds[static_cast<size_t>(i)];
  return AsDrawn(s->text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
}

// ---- A long single line -------------------------------------------------------
// A single line longer than a piece is measured and drawn in pieces
// (VXTEXTBOX_PIECES), so that a caret blink, a key or a click costs what
// shows and what changed rather than the whole line. A shorter line, a
// password and a line with an IME composition are measured whole.

bool InPieces(const VXTEXTBOX_STATE* s) {
  return !s->multiline && s->passwordChar == 0 && s->composition.empty() &&
         s->text.size() > static_cast<size_t>(kTextBoxPieceBytes);
}

// The bytes [a, b) as drawn and measured.
std::string DrawnBytes(const VXTEXTBOX_STATE* s, int32_t a, int32_t b) {
  return AsDrawn(s->text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
}

// Every change of the text tells the pieces (PiecesEdited or ForgetPieces);
// the length and the font are checked too, so stale widths are never used.
void ForgetPieces(VXTEXTBOX_STATE* s) {
  // Call it after s->text has changed, since it records the new length. The length test in Pieces
  // cannot notice a replacement of equal size, so an edit that tells neither this nor PiecesEdited
  // would leave old widths in use.
  s->pieces.ends.clear();
  s->pieces.right.clear();
  s->pieces.textSize = s->text.size();
}

VXTEXTBOX_PIECES& Pieces(VXTEXTBOX_STATE* s, TTF_Font* f) {
  VXTEXTBOX_PIECES& c = s->pieces;
  const uint32_t generation = f ? TTF_GetFontGeneration(f) : 0;
  if (c.font != f || c.generation != generation || c.textSize != s->text.size()) {
    ForgetPieces(s);
    c.font = f;
    c.generation = generation;
  }
  return c;
}

// Where the piece that starts at `from` ends, at `limit` at the latest:
// after a blank near its size where there is one, else at a character's
// start, so that shaping rarely sees a word cut.
int32_t PieceEnd(const std::string& t, int32_t from, int32_t limit) {
  const int32_t end = std::min(limit, from + kTextBoxPieceBytes);
  if (end >= limit) return limit;
  // Searches the 64 bytes before the nominal end for a space and ends the piece just after it, so
  // the space goes with the word before it.
  for (int32_t blank = end; blank > end - 64; --blank)
    if (t[static_cast<size_t>(blank - 1)] == ' ') return blank;
  // No space near: the end moves back off continuation bytes, but stays at least one byte beyond
  // the start, so that loops over the pieces make progress.
  int32_t at = end;
  while (at > from + 1 && Cont(static_cast<unsigned char>(t[static_cast<size_t>(at)]))) --at;
  return at;
}

// Measures further pieces until they cover byte `pos` and reach beyond
// pixel `x` (or the text ends).
VXTEXTBOX_PIECES& MeasurePieces(VXTEXTBOX_STATE* s, TTF_Font* f, int32_t pos, int64_t x) {
  // The two lists run in parallel: piece k covers the bytes from ends[k - 1] to ends[k], and
  // right[k] is the sum of the widths up to its end. Pieces are added at the back as needed, and
  // what is measured stays, so a caret near the start of a huge line does not cause the rest to be
  // measured. Callers pass x = -1 or pos = 0 when just the other bound matters.
  VXTEXTBOX_PIECES& c = Pieces(s, f);
  const int32_t n = Len(s);
  int32_t from = c.ends.empty() ? 0 : c.ends.back();
  int64_t w = c.right.empty() ? 0 : c.right.back();
  while (from < n && (from < pos || w <= x)) {
    const int32_t end = PieceEnd(s->text, from, n);
    w += vxFont_TextWidth(f, DrawnBytes(s, from, end));
    c.ends.push_back(end);
    c.right.push_back(w);
    from = end;
  }
  return c;
}

// The first piece ending at or after byte `pos`, measured.
size_t PieceAt(VXTEXTBOX_PIECES& c, int32_t pos) {
  return static_cast<size_t>(std::lower_bound(c.ends.begin(), c.ends.end(), pos) - c.ends.begin());
}

// The line's width up to byte `pos`.
int64_t PiecesX(VXTEXTBOX_STATE* s, TTF_Font* f, int32_t pos) {
  // A position at a piece's end is read straight from the table; inside a piece, that piece alone
  // is measured. The pieces are drawn at the same summed widths, so the caret agrees with what is
  // on screen.
  VXTEXTBOX_PIECES& c = MeasurePieces(s, f, pos, -1);
  if (pos <= 0 || c.ends.empty()) return 0;
  const size_t k = PieceAt(c, pos);
  if (k >= c.ends.size()) return c.right.back();
  if (pos == c.ends[k]) return c.right[k];
  const int32_t start = k ? c.ends[k - 1] : 0;
  return (k ? c.right[k - 1] : 0) + vxFont_TextWidthN(f, DrawnBytes(s, start, c.ends[k]), pos - start);
}

// The character boundary nearest to pixel x of the line.
int32_t PiecesOffsetAt(VXTEXTBOX_STATE* s, TTF_Font* f, int64_t x) {
  // With right edges of 700 and 1400, pixel 900 falls in the second piece and is looked up 200
  // units into it. A pixel beyond the line's end gives the end of the last piece, which is the
  // text's end.
  VXTEXTBOX_PIECES& c = MeasurePieces(s, f, 0, x);
  if (x <= 0 || c.ends.empty()) return 0;
  const size_t k = static_cast<size_t>(std::upper_bound(c.right.begin(), c.right.end(), x) - c.right.begin());
  if (k >= c.ends.size()) return c.ends.back();
  const int32_t start = k ? c.ends[k - 1] : 0;
  const int64_t left = k ? c.right[k - 1] : 0;
  return start + vxFont_OffsetAtX(f, DrawnBytes(s, start, c.ends[k]), static_cast<int32_t>(x - left));
}

// The line's width, or more than `room` when it is wider (measured no
// further than that).
int32_t PiecesWidthWithin(VXTEXTBOX_STATE* s, TTF_Font* f, int32_t room) {
  VXTEXTBOX_PIECES& c = MeasurePieces(s, f, 0, room);
  if (c.ends.empty()) return 0;
  return c.right.back() > room ? room + 1 : static_cast<int32_t>(c.right.back());
}

// Draws the pieces of the line that lie between the pixels `left` and
// `right`, the line starting at x0.
void DrawPieces(VXTEXTBOX_STATE* s, TTF_Font* f, VX_PAINT* p, int32_t x0, int32_t y, int32_t left, int32_t right) {
  VXTEXTBOX_PIECES& c = MeasurePieces(s, f, 0, static_cast<int64_t>(right) - x0);
  size_t k = static_cast<size_t>(std::upper_bound(c.right.begin(), c.right.end(), static_cast<int64_t>(left) - x0) -
                                 c.right.begin());
  for (; k < c.ends.size(); ++k) {
    // Kept in 64 bits until the piece is known to start before the right edge; the narrowing for
    // the drawing call comes after that test.
    const int64_t from = x0 + (k ? c.right[k - 1] : 0);
    if (from >= right) break;
    vxPaint_TextAt(p, DrawnBytes(s, k ? c.ends[k - 1] : 0, c.ends[k]), static_cast<int32_t>(from), y);
  }
}

// The bytes [a, b) of the text were replaced by `inserted` bytes: the pieces
// from the one holding a to the one holding b are measured again, the later
// ones keep their widths and move along.
void PiecesEdited(VXTEXTBOX_STATE* s, int32_t a, int32_t b, int32_t inserted, size_t oldSize) {
  // Runs after s->text was replaced, while a and b are still offsets into the old text. A changed
  // font needs no care here: Pieces compares font and generation before the widths are next used.
  VXTEXTBOX_PIECES& c = s->pieces;
  // The pieces did not describe the text as it was before the edit, so there is nothing to carry
  // over.
  if (c.textSize != oldSize) {
    ForgetPieces(s);
    return;
  }
  c.textSize = s->text.size();
  const size_t k = PieceAt(c, a), m = PieceAt(c, b);
  // The edit reaches beyond what was measured. The pieces before it stay, and MeasurePieces adds
  // the others again when they are asked for.
  if (m >= c.ends.size() || !c.font) {
    c.ends.resize(std::min(k, c.ends.size()));
    c.right.resize(c.ends.size());
    return;
  }
  // Replacing 3 bytes by 5 gives a delta of 2. The start of piece k lies at or before the edit and
  // does not move, while the old end of piece m does, so just the bytes from start to stop are cut
  // and measured anew. If the edit removed these pieces entirely, start equals stop and no new
  // piece arises.
  const int32_t delta = inserted - (b - a);
  const int32_t start = k ? c.ends[k - 1] : 0, stop = c.ends[m] + delta;
  std::vector<int32_t> ends;
  std::vector<int64_t> right;
  int64_t w = k ? c.right[k - 1] : 0;
  for (int32_t from = start; from < stop;) {
    const int32_t end = PieceEnd(s->text, from, stop);
    w += vxFont_TextWidth(c.font, DrawnBytes(s, from, end));
    ends.push_back(end);
    right.push_back(w);
    from = end;
  }
  // The new right edge less the old one: the distance in pixels by which everything after the edit
  // moves. It must be read before the old entries are erased below.
  const int64_t shift = w - c.right[m];
  for (size_t j = m + 1; j < c.ends.size(); ++j) {
    c.ends[j] += delta;
    c.right[j] += shift;
  }
  c.ends.erase(c.ends.begin() + static_cast<std::ptrdiff_t>(k), c.ends.begin() + static_cast<std::ptrdiff_t>(m) + 1);
  c.right.erase(c.right.begin() + static_cast<std::ptrdiff_t>(k), c.right.begin() + static_cast<std::ptrdiff_t>(m) + 1);
  c.ends.insert(c.ends.begin() + static_cast<std::ptrdiff_t>(k), ends.begin(), ends.end());
  c.right.insert(c.right.begin() + static_cast<std::ptrdiff_t>(k), right.begin(), right.end());
}

// The distance from the line's left edge to pos, without horizontal scrolling or alignment; Paint
// and UpdateImeArea add those through x0. For a password the drawn units are measured, not the
// text.
int32_t CaretX(VXTEXTBOX_STATE* s, int32_t pos) {
  int32_t start = 0;
  const int32_t i = LineOf(s, pos, &start);
  if (s->multiline) return vxFont_TextWidthN(Font(s), LineText(s, i), std::clamp(pos - start, 0, s->lineEnds[static_cast<size_t>(i)] - start));
  if (InPieces(s)) return static_cast<int32_t>(std::min<int64_t>(PiecesX(s, Font(s), pos), INT32_MAX));
  return vxFont_TextWidth(Font(s), Shown(s, pos));
}

// Brings the scroll bar and the scroll listener up to date. SetTop does not do this itself, so
// code that scrolls ends with a call here.
void ReportScroll(VXTEXTBOX_STATE* s) {
  if (!s->multiline) return;
  Layout(s);
  const VXRECT r = TextRect(s);
  int32_t total = static_cast<int32_t>(s->lineStarts.size()), page = VisibleLines(s), pos = s->topLine;
  if (r.right <= r.left || r.bottom <= r.top) total = page = pos = 0;
  if (s->scrollBar && s->scrollBarVisible) {
    const int32_t b = s->borderWidth, right = std::max(b, s->widget->width - b), bottom = std::max(b, s->widget->height - b);
    vxWidget_SetBounds(s->scrollBar, right - s->scrollBarWidth, b, s->scrollBarWidth, bottom - b);
    vxVScrollBar_SetRange(s->scrollBar, total, page, pos);
  }
  // The listener hears a change once. The values are stored before the callback, so that it can
  // read them through vxTextBox_GetScrollState, and a nested call with the same state stops here.
  if (total == s->reportedTotal && page == s->reportedPage && pos == s->reportedPos) return;
  s->reportedTotal = total;
  s->reportedPage = page;
  s->reportedPos = pos;
  if (s->onScroll) s->onScroll(s->widget);
}

void SetTop(VXTEXTBOX_STATE* s, int32_t top) {
  Layout(s);
  top = std::clamp(top, 0, MaxTop(s));
  if (top != s->topLine) s->topLine = top, vxWidget_Invalidate(s->widget);
}

// The bar is a child of the box, which is how the box is found again. The 64-bit position is
// clamped before it is narrowed.
void OnScrollBar(VX_WIDGET* bar, int64_t pos) {
  VXTEXTBOX_STATE* s = bar ? State(bar->parent) : nullptr;
  if (!s) return;
  SetTop(s, static_cast<int32_t>(std::clamp<int64_t>(pos, 0, INT32_MAX)));
  ReportScroll(s);
}

void KeepCaretVisible(VXTEXTBOX_STATE* s) {
  const VXRECT r = TextRect(s);
  const int32_t w = r.right - r.left;
  if (w <= 0) return;
  if (s->multiline) {
    s->hScroll = 0;
    const int32_t c = std::max(1, VisibleLines(s)), b = LineIndex(s, s->caret);
    int32_t top = s->topLine;
    if (b >= top + c) top = b - c + 1;
    else if (b < top) top = b;
    SetTop(s, top);
    return;
  }
  const int32_t x = CaretX(s, s->caret);
  // Scrolls just far enough: in a width of 100, a caret at 250 sets the scroll to 151 and stands
  // in the last column. A caret left of the view is brought to the left edge.
  if (x - s->hScroll > w - 1) s->hScroll = x - w + 1;
  if (x - s->hScroll < 0) s->hScroll = x;
  s->hScroll = std::max(0, s->hScroll);
}

// After the caret or the selection moved, the text as it was: its layout
// holds (a long text is not laid out again for each key or pointer move).
void ShowCaretMoved(VXTEXTBOX_STATE* s) {
  // Forgets the column that Up and Down aim for. Those keys repeat the steps below themselves
  // instead of calling this, as they need the column for the next press.
  s->desiredX = -1;
  KeepCaretVisible(s);
  vxWidget_Invalidate(s->widget);
  ReportScroll(s);
}

// For changes that can alter the line breaks, such as text, font or size. The layout must be
// marked stale first, because the steps in ShowCaretMoved lay out and read the lines.
void Refresh(VXTEXTBOX_STATE* s) {
  s->layoutValid = false;
  ShowCaretMoved(s);
}

// The error mark goes before the callback runs, so that an owner that checks the text in onChange
// can set it again and have it stay.
void Notify(VXTEXTBOX_STATE* s) {
  if (s->error) s->error = false, vxWidget_Invalidate(s->widget);
  if (s->onChange) s->onChange(s->widget);
}

// Judges the whole text an edit would give. Unfinished forms such as "", "-" and "-." must pass,
// or "-.5" could not be typed. With 2 decimal places "12.34" passes (5 - 2 - 1 = 2 digits after
// the point) and "12.345" does not; with 0 places a point is refused.
bool NumericOk(const VXTEXTBOX_STATE* s, const std::string& t) {
  bool point = false;
  size_t pointAt = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '.' && s->decimalPlaces > 0 && !point) {
      point = true;
      pointAt = i;
      continue;
    }
    if (c == '-' && i == 0) continue;
    return false;
  }
  return !point || static_cast<int32_t>(t.size() - pointAt - 1) <= s->decimalPlaces;
}

// Replaces the selection by t; deleting is replacing by nothing. The reason is passed to the edit
// hook: 1 Backspace, 2 Delete, 3 paste, 4 cut, 5 vxTextBox_ReplaceSel, 0 typing, Enter and Tab;
// Copy calls the hook itself with 6. False means that the text was left as it was.
bool EditStep(VXTEXTBOX_STATE* s, std::string t, bool notify, bool group, int32_t reason = 0) {
  t = NewlineRule(s, std::move(t));
  int32_t a, b;
  SelRange(s, &a, &b);
  // Characters about to be replaced free their room: with a limit of 10, a text of 8 and 3 of them
  // selected, 10 + 3 - 8 = 5 may come in. Longer input is shortened at a character's start, not
  // refused. A text already over the limit allows 0, so it can shrink but not grow.
  if (s->limitText > 0) {
    const int32_t allowed = std::max(0, s->limitText + CharCount(std::string_view(s->text).substr(static_cast<size_t>(a), static_cast<size_t>(b - a))) - CharCount(s->text));
    if (CharCount(t) > allowed) {
      int32_t cut = 0;
      for (int32_t k = 0; k < allowed; ++k) cut = NextChar(t, cut);
      t.resize(static_cast<size_t>(cut));
    }
  }
  // Nothing selected and nothing to insert, as with Backspace at the start of the text: no undo
  // step and no change callback.
  if (a == b && t.empty()) return false;
  if (s->editHook) {
    // The hook does the edit itself. NewText starts as the present text, not as the text with the
    // edit applied, so a hook that returns true without touching it leaves the text alone. False
    // refuses the edit.
    VXTEXTBOX_EDITINFO info{s->widget, reason, s->text, a, b, t, s->text, s->caret, s->editHookData};
    if (!s->editHook(&info)) return false;
    std::string out = NewlineRule(s, std::move(info.NewText));
    const int32_t caret = Boundary(out, std::clamp(info.NewCaret, 0, static_cast<int32_t>(out.size())));
    // The hook changed at most the caret: it is moved, but there is no undo step and no change
    // callback.
    if (out == s->text) {
      s->caret = s->anchor = caret;
      s->typingGroup = false;
      ShowCaretMoved(s);
      return true;
    }
    const int32_t pos = static_cast<int32_t>(s->undo.size());
    if (!(group && s->typingGroup && s->undoPos > 0 && s->undoPos == pos)) {
      s->undo.resize(static_cast<size_t>(s->undoPos));
      if (s->undo.size() == kUndoDepth) s->undo.erase(s->undo.begin());
      s->undo.push_back({s->text, s->caret, s->anchor});
      s->undoPos = static_cast<int32_t>(s->undo.size());
    }
    s->text = std::move(out);
    ForgetPieces(s);
    s->caret = s->anchor = caret;
    s->typingGroup = group && !t.empty() && !Blank(static_cast<unsigned char>(t.back()));
    Refresh(s);
    if (notify) Notify(s);
    return true;
  }
  const std::string next = s->text.substr(0, static_cast<size_t>(a)) + t + s->text.substr(static_cast<size_t>(b));
  // The result is built in a separate string, so a refusal leaves text, selection and history
  // untouched.
  if (s->numericMode && !s->multiline && !NumericOk(s, next)) return false;
  const int32_t pos = static_cast<int32_t>(s->undo.size());
  // Typed text joins the previous undo step while typing goes on. The group closes after a blank:
  // typing "ab cd" pushes a step at "a" and another at "c", so undo goes from "ab cd" to "ab " and
  // then to the empty text. Moving the caret, undo, paste and deleting close it as well.
  if (!(group && s->typingGroup && s->undoPos > 0 && s->undoPos == pos)) {
    // A new edit after some undoing discards the steps that could have been redone.
    s->undo.resize(static_cast<size_t>(s->undoPos));
    if (s->undo.size() == kUndoDepth) s->undo.erase(s->undo.begin());
    s->undo.push_back({s->text, s->caret, s->anchor});
    s->undoPos = static_cast<int32_t>(s->undo.size());
  }
  // The old length lets PiecesEdited tell whether its widths belonged to the text before this
  // edit; it has to be taken before the assignment.
  const size_t oldSize = s->text.size();
  s->text = next;
  PiecesEdited(s, a, b, static_cast<int32_t>(t.size()), oldSize);
  s->caret = s->anchor = a + static_cast<int32_t>(t.size());
  s->typingGroup = group && !t.empty() && !Blank(static_cast<unsigned char>(t.back()));
  Refresh(s);
  if (notify) Notify(s);
  return true;
}

// A step and the box swap contents, so one list serves both directions. After typing "ab" into an
// empty box, step 0 holds "" and undoPos is 1; undo lowers undoPos to 0 and leaves "ab" in the
// step; redo swaps it back and raises undoPos to 1. Both count as user edits: a read-only box
// refuses them, and the change callback runs.
bool UndoRedo(VXTEXTBOX_STATE* s, bool redo) {
  if (s->readOnly) return false;
  if (redo ? s->undoPos >= static_cast<int32_t>(s->undo.size()) : s->undoPos <= 0) return false;
  if (!redo) --s->undoPos;
  VXTEXTBOX_UNDO& e = s->undo[static_cast<size_t>(s->undoPos)];
  std::swap(e.text, s->text);
  ForgetPieces(s);
  std::swap(e.caret, s->caret);
  std::swap(e.anchor, s->anchor);
  if (redo) ++s->undoPos;
  s->typingGroup = false;
  Refresh(s);
  Notify(s);
  return true;
}

// True if something went to the clipboard. Cut deletes on that answer alone, so a password box, or
// a hook that refuses, keeps its text too. A hook may put other text into NewText, and that is
// what gets copied.
bool Copy(VXTEXTBOX_STATE* s) {
  int32_t a, b;
  SelRange(s, &a, &b);
  if (a == b || (s->passwordChar != 0 && !s->multiline)) return false;
  if (s->editHook) {
    VXTEXTBOX_EDITINFO info{s->widget, 6, s->text, a, b, "", s->text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)), s->caret, s->editHookData};
    if (!s->editHook(&info) || info.NewText.empty()) return false;
    vxClipboard_SetText(vx::Utf16FromUtf8(info.NewText));
    return true;
  }
  vxClipboard_SetText(vx::Utf16FromUtf8(s->text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a))));
  return true;
}
void Cut(VXTEXTBOX_STATE* s) {
  if (s->readOnly || !Copy(s)) return;
  s->typingGroup = false;
  EditStep(s, "", true, false, 4);
}
void Paste(VXTEXTBOX_STATE* s) {
  if (s->readOnly || !vxClipboard_HasText()) return;
  const std::string t = vx::Utf8FromUtf16(vxClipboard_GetText());
  if (t.empty()) return;
  s->typingGroup = false;
  EditStep(s, t, true, false, 3);
}

// Without extend the anchor follows the caret and the selection collapses. Closing the typing
// group makes text typed at the new place an undo step of its own.
void Move(VXTEXTBOX_STATE* s, int32_t pos, bool extend) {
  s->caret = Boundary(s->text, pos);
  if (!extend) s->anchor = s->caret;
  s->typingGroup = false;
  ShowCaretMoved(s);
}

// Replaces the text for the program: no change callback, no check of limit or numeric form, and
// the undo history goes, since its steps belong to another text. The scroll positions are reset
// first, then Refresh scrolls to the caret, which now stands at the end.
void SetTextRaw(VXTEXTBOX_STATE* s, std::string t) {
  s->text = NewlineRule(s, std::move(t));
  ForgetPieces(s);
  s->caret = s->anchor = Len(s);
  s->hScroll = s->topLine = 0;
  s->undo.clear();
  s->undoPos = 0;
  s->typingGroup = false;
  Refresh(s);
}

// ---- A text that grows at its end and is cut at its start (a log) --------
// Text added at the end or taken from the start is laid out only in the
// paragraphs it touches, so a long text that keeps growing costs what
// changes, not its length. The caret and the selection stay on the text
// they were on; a caret at the end with nothing selected follows the end,
// and the view with it.

bool CaretAtEnd(const VXTEXTBOX_STATE* s) { return s->caret == s->anchor && s->caret == Len(s); }

// After a change made by the program: no undo step is of the text now.
void ForgetHistory(VXTEXTBOX_STATE* s) {
  ForgetPieces(s);
  s->undo.clear();
  s->undoPos = 0;
  s->typingGroup = false;
}

void ShowChanged(VXTEXTBOX_STATE* s, bool follow) {
  if (follow) {
    s->caret = s->anchor = Len(s);
    s->desiredX = -1;
    KeepCaretVisible(s);
  } else {
    // Asking for the top line already in force still has an effect: SetTop lays out the text if
    // needed and clamps the line to what is left.
    SetTop(s, s->topLine);
  }
  vxWidget_Invalidate(s->widget);
  ReportScroll(s);
}

void AppendRaw(VXTEXTBOX_STATE* s, std::string t) {
  // Has to be read before the text grows; afterwards the caret would no longer be at the end.
  const bool follow = CaretAtEnd(s);
  if (!s->multiline) {
    s->text = NewlineRule(s, s->text + t);
    s->layoutValid = false;
  } else {
    t = NewlineRule(s, std::move(t));
    if (t.empty()) return;
    if (LayoutHolds(s)) {
      // The last paragraph may go on in what is added: it is laid out again.
      const size_t lf = s->text.rfind('\n');
      // With "ab\ncd" and "ef" added, the last paragraph starts at 3: its line [3,5) is dropped
      // and [3,7) laid out, while [0,2) stays. All wrapped lines of the last paragraph go, as
      // their starts are at 3 or later.
      const int32_t from = lf == std::string::npos ? 0 : static_cast<int32_t>(lf + 1);
      while (!s->lineStarts.empty() && s->lineStarts.back() >= from) {
        s->lineStarts.pop_back();
        s->lineEnds.pop_back();
      }
      s->text += t;
      LayParagraphsFrom(s, Font(s), s->layoutWidth, from);
    } else {
      s->text += t;
    }
  }
  ForgetHistory(s);
  ShowChanged(s, follow);
}

bool RemoveLeadingRaw(VXTEXTBOX_STATE* s, const std::string& gone) {
  const int32_t n = static_cast<int32_t>(gone.size());
  // The caller passes the text it believes to stand at the start. If it does not match, nothing is
  // changed and false is returned.
  if (n > Len(s) || s->text.compare(0, gone.size(), gone) != 0) return false;
  if (n == 0) return true;
  const bool follow = CaretAtEnd(s);
  if (s->multiline && LayoutHolds(s)) {
    const int32_t shownAt = s->lineStarts[static_cast<size_t>(std::clamp(s->topLine, 0, static_cast<int32_t>(s->lineStarts.size()) - 1))];
    // The lines of the paragraphs that went whole go; a paragraph cut inside
    // is laid out again from the cut; the lines below only move up.
    const bool atParagraph = s->text[static_cast<size_t>(n - 1)] == '\n';
    const size_t lf = atParagraph ? std::string::npos : s->text.find('\n', static_cast<size_t>(n));
    // The first old line start worth keeping. Taking "ab\nc" from "ab\ncd\nef" gives n = 4, the
    // next LF at 5 and so 6: the rest "d" is laid out anew as [0,1), and the old line [6,8) moves
    // to [2,4). When the cut falls into the last paragraph, a value beyond every start is used, so
    // that no old line is kept.
    const int32_t keptFrom = atParagraph ? n : lf == std::string::npos ? Len(s) + 1 : static_cast<int32_t>(lf + 1);
    const size_t first = static_cast<size_t>(std::lower_bound(s->lineStarts.begin(), s->lineStarts.end(), keptFrom) -
                                             s->lineStarts.begin());
    std::vector<int32_t> starts, ends;
    // The old lists are moved out and the text is cut before LayParagraph runs, because it appends
    // to the lists in the state and reads the text at its new offsets.
    starts.swap(s->lineStarts);
    ends.swap(s->lineEnds);
    s->text.erase(0, gone.size());
    if (!atParagraph) LayParagraph(s, Font(s), s->layoutWidth, 0, lf == std::string::npos ? Len(s) : static_cast<int32_t>(lf) - n);
    for (size_t i = first; i < starts.size(); ++i) {
      s->lineStarts.push_back(starts[i] - n);
      s->lineEnds.push_back(ends[i] - n);
    }
    s->topLine = shownAt >= n ? LineIndex(s, shownAt - n) : 0;
  } else {
    s->text.erase(0, gone.size());
    s->layoutValid = false;
  }
  // Positions inside the removed part fall to 0; later ones stay on the same character.
  s->caret = std::max(0, s->caret - n);
  s->anchor = std::max(0, s->anchor - n);
  ForgetHistory(s);
  ShowChanged(s, follow);
  return true;
}

// The position nearest to pixel x (relative to the line's left) on a line.
int32_t PosInLine(VXTEXTBOX_STATE* s, int32_t line, int32_t x) {
  // The lines must be laid out already. For a wrapped line the result can be the line's end, which
  // is also the next line's start; LineIndex assigns that position to this line, so the caret
  // stays in the row that was asked for.
  const int32_t ls = s->lineStarts[static_cast<size_t>(line)], le = s->lineEnds[static_cast<size_t>(line)];
  if (x < 1) return ls;
  int32_t p = ls + vxFont_OffsetAtX(Font(s), LineText(s, line), x);
  return Boundary(s->text, std::min(p, le));
}

int32_t PosAtX(VXTEXTBOX_STATE* s, float x, float y) {
  const VXRECT r = TextRect(s);
  TTF_Font* f = Font(s);
  if (s->multiline) {
    Layout(s);
    const int32_t count = static_cast<int32_t>(s->lineStarts.size());
    const float dy = y - static_cast<float>(r.top);
    const int32_t line = std::clamp(dy < 0 ? s->topLine : s->topLine + static_cast<int32_t>(dy) / LineSkip(s), 0, count - 1);
    return PosInLine(s, line, static_cast<int32_t>(x) - r.left);
  }
  const int32_t tx = static_cast<int32_t>(x) - r.left + s->hScroll;
  if (s->passwordChar != 0) {
    const int32_t unit = std::max(1, vxFont_TextWidth(f, s->passwordUnit));
    // Rounds to the nearer edge of a unit: at a width of 8, pixel 11 gives (11 + 4) / 8 = 1 and
    // pixel 13 gives 2. The character count is then turned into a byte offset.
    const int32_t n = std::clamp((tx + unit / 2) / unit, 0, CharCount(s->text));
    int32_t p = 0;
    for (int32_t k = 0; k < n; ++k) p = NextChar(s->text, p);
    return p;
  }
  if (InPieces(s)) return PiecesOffsetAt(s, f, tx);
  return vxFont_OffsetAtX(f, Shown(s, Len(s)), tx);
}

// The caret shows at once after any input and blinks again from there.
void RestartBlink(VXTEXTBOX_STATE* s) {
  if (!s->focused) return;
  s->caretOn = true;
  // With a blink time of 0 no timer is set and the caret stays lit.
  if (s->caretBlink > 0) vxWidget_SetTimer(s->widget, kTextBoxBlinkTimerId, s->caretBlink);
  vxWidget_Invalidate(s->widget);
}

// Tells the input method where the text and its caret are: the text's width
// at the caret line's height, the cursor at the caret's x (composition caret
// included) measured from the text's left edge.
void UpdateImeArea(VXTEXTBOX_STATE* s) {
  if (!s->focused) return;
  TTF_Font* f = Font(s);
  Layout(s);
  const VXRECT r = TextRect(s);
  const int32_t lh = f ? vxFont_Height(f) : LineSkip(s);
  const int32_t line = LineIndex(s, s->caret), ls = s->lineStarts[static_cast<size_t>(line)];
  const int32_t y = s->multiline ? r.top + (line - s->topLine) * LineSkip(s) : (r.top + r.bottom - lh) / 2;
  int32_t x = r.left;
  // Works out x as Paint does, with the same scrolling, alignment and inserted composition. A
  // change to one has to be made in the other, or the input method's window drifts away from the
  // caret.
  if (f) {
    const bool composing = !s->composition.empty() && s->passwordChar == 0;
    const bool pieces = InPieces(s);
    std::string shown = pieces ? std::string() : (s->passwordChar && !s->multiline) ? Shown(s, Len(s)) : LineText(s, line);
    int32_t off = pieces ? s->caret : std::clamp(s->caret - ls, 0, static_cast<int32_t>(shown.size()));
    if (composing) {
      shown.insert(static_cast<size_t>(off), s->composition);
      off += std::clamp(s->compositionCaret, 0, static_cast<int32_t>(s->composition.size()));
    }
    int32_t x0 = r.left - (s->multiline ? 0 : s->hScroll);
    const int32_t room = r.right - r.left;
    const int32_t tw = pieces ? PiecesWidthWithin(s, f, room) : vxFont_TextWidth(f, shown);
    if (s->textAlign != TXT_ALIGN_LEFT && tw < room) x0 = r.left + (s->textAlign == TXT_ALIGN_CENTER ? (room - tw) / 2 : room - tw);
    if (pieces) x = x0 + CaretX(s, s->caret);
    else x = (s->passwordChar && !s->multiline && !composing) ? x0 + vxFont_TextWidth(f, Shown(s, s->caret)) : x0 + vxFont_TextWidthN(f, shown, off);
  }
  const VXRECT area{r.left, y, r.right, y + lh};
  vxWidget_SetTextInputRect(s->widget, &area, x - r.left);
}

// The target is taken and cleared before the command runs, so it cannot linger for a later one.
void OnMenu(VX_MENU*, int32_t id) {
  VXTEXTBOX_STATE* s = State(g_menuTarget);
  g_menuTarget = nullptr;
  if (!s) return;
  switch (id) {
    case TXT_CMD_CUT: Cut(s); break;
    case TXT_CMD_COPY: Copy(s); break;
    case TXT_CMD_PASTE: Paste(s); break;
    case TXT_CMD_SELECTALL: vxTextBox_SetSel(s->widget, 0, -1); break;
    default: break;
  }
}

// Builds the menu anew each time. Separators go in just when an earlier group has rows, and if no
// row applies, as with an empty box and nothing to paste, no menu opens. The point is relative to
// the box and is moved to window coordinates at the end.
void OpenMenu(VXTEXTBOX_STATE* s, float x, float y) {
  if (!s->widget->host || !s->popupMenu) return;
  VX_MENU* menu = s->popupMenu;
  vxPopupMenu_Clear(menu);
  // Only what applies is offered; a menu of greyed rows helps no one.
  int32_t a, b;
  SelRange(s, &a, &b);
  const bool sel = a != b, pw = s->passwordChar != 0 && !s->multiline;
  if (sel && !s->readOnly && !pw) vxPopupMenu_AddItem(menu, TXT_CMD_CUT, s->menuTexts[0], u"", false, false);
  if (sel && !pw) vxPopupMenu_AddItem(menu, TXT_CMD_COPY, s->menuTexts[1], u"", false, false);
  if (!s->readOnly && vxClipboard_HasText()) {
    if (vxPopupMenu_GetCount(menu) > 0) vxPopupMenu_AddSeparator(menu);
    vxPopupMenu_AddItem(menu, TXT_CMD_PASTE, s->menuTexts[2], u"", false, false);
  }
  if (!s->text.empty()) {
    if (vxPopupMenu_GetCount(menu) > 0) vxPopupMenu_AddSeparator(menu);
    vxPopupMenu_AddItem(menu, TXT_CMD_SELECTALL, s->menuTexts[3], u"", false, false);
  }
  if (vxPopupMenu_GetCount(menu) == 0) return;
  g_menuTarget = s->widget;
  vxPopupMenu_SetCommandCallback(menu, OnMenu);
  VXRECT w{};
  vxWidget_WindowRect(s->widget, &w);
  vxPopupMenu_ShowAt(s->popupMenu, w.left + static_cast<int32_t>(x), w.top + static_cast<int32_t>(y));
}

// True means that the owner dealt with the event. The kind is a separate argument because the
// context menu is announced under a kind of its own, not under that of the mouse event.
bool Message(VXTEXTBOX_STATE* s, const VX_EVENT* e, int32_t kind) {
  if (!s->basics.onMessage) return false;
  VXTEXTBOX_MESSAGEINFO m{s->widget, kind, e->x, e->y, e->key, e->modifiers, e->clicks, e->text};
  return s->basics.onMessage(&m);
}

// The result says whether the box used the key. Keys with no effect in a read-only box, such as
// Delete, are still reported as used, while Tab in a single-line or read-only box is not.
bool Key(VXTEXTBOX_STATE* s, VX_EVENT* e) {
  if (!vxWidget_IsEnabled(s->widget)) return false;
  RestartBlink(s);
  // While a composition is shown, keys belong to the input method. They are reported as used and
  // have no effect on the text here.
  if (!s->composition.empty() && s->passwordChar == 0) return true;
  const int32_t m = e->modifiers;
  // Ctrl together with Alt is not taken as a shortcut, since some keyboard layouts report AltGr
  // that way and it is needed for typing characters.
  const bool shift = m & kShift, ctrl = (m & kCtrl) && !(m & kAlt);
  int32_t a, b;
  SelRange(s, &a, &b);
  const auto lineStart = [&](int32_t p) {
    int32_t st = 0;
    LineOf(s, p, &st);
    return st;
  };
  // End of a soft-wrapped line: after its last non-space character.
  const auto lineEnd = [&](int32_t p) {
    const int32_t i = LineIndex(s, p);
    const int32_t ls = s->lineStarts[static_cast<size_t>(i)], le = s->lineEnds[static_cast<size_t>(i)];
    // A line that ends at an LF or at the text's end gives its real end. At a wrap, "one two "
    // gives 7, before the space: position 8 is shared with the start of the next line.
    if (le >= Len(s) || s->text[static_cast<size_t>(le)] == '\n') return le;
    int32_t q = le;
    while (q > ls && s->text[static_cast<size_t>(q - 1)] == ' ') --q;
    return q;
  };
  switch (e->key) {
    case SDLK_A:
      if (!ctrl) break;
      vxTextBox_SetSel(s->widget, 0, -1);
      return true;
    case SDLK_C:
      if (!ctrl) break;
      Copy(s);
      return true;
    case SDLK_V:
      if (!ctrl) break;
      Paste(s);
      return true;
    case SDLK_X:
      if (!ctrl) break;
      Cut(s);
      return true;
    case SDLK_Z:
      if (!ctrl) break;
      UndoRedo(s, shift);
      return true;
    case SDLK_Y:
      if (!ctrl) break;
      UndoRedo(s, true);
      return true;
    case SDLK_LEFT:
      // Without Shift, an arrow key collapses a selection to its near side, Left to the start and
      // Right to the end, without a further step. With Ctrl it goes by words from the caret.
      if (ctrl) Move(s, WordLeft(s->text, s->caret), shift);
      else if (shift || a == b) Move(s, PrevChar(s->text, s->caret), shift);
      else Move(s, a, false);
      return true;
    case SDLK_RIGHT:
      if (ctrl) Move(s, WordRight(s->text, s->caret), shift);
      else if (shift || a == b) Move(s, NextChar(s->text, s->caret), shift);
      else Move(s, b, false);
      return true;
    case SDLK_HOME:
      Move(s, (ctrl || !s->multiline) ? 0 : lineStart(s->caret), shift);
      return true;
    case SDLK_END:
      Move(s, (ctrl || !s->multiline) ? Len(s) : lineEnd(s->caret), shift);
      return true;
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN: {
      if (!s->multiline) return false;
      // LineIndex comes before the count because it lays out the text, and the size of the line
      // list is right only after that.
      const int32_t b = LineIndex(s, s->caret), count = static_cast<int32_t>(s->lineStarts.size());
      // Set by the first press and kept over the following ones, so that passing a short line does
      // not lose the column. It is -1 after other caret moves.
      if (s->desiredX < 0) s->desiredX = CaretX(s, s->caret);
      const VXRECT r = TextRect(s);
      const int32_t page = r.bottom - r.top < 1 ? 1 : std::max(1, (r.bottom - r.top) / LineSkip(s));
      // A page moves the view by as many lines as the caret, so the caret keeps its row. A move
      // past the first or last line puts the caret at the start or end of the text.
      const int32_t delta = e->key == SDLK_UP ? -1 : e->key == SDLK_DOWN ? 1 : e->key == SDLK_PAGEUP ? -page : page;
      const int32_t target = b + delta;
      if (target < 0) s->caret = 0;
      else if (target >= count) s->caret = Len(s);
      else {
        if (e->key == SDLK_PAGEUP || e->key == SDLK_PAGEDOWN) SetTop(s, s->topLine + delta);
        s->caret = PosInLine(s, target, s->desiredX);
      }
      if (!shift) s->anchor = s->caret;
      s->typingGroup = false;
      KeepCaretVisible(s);
      vxWidget_Invalidate(s->widget);
      ReportScroll(s);
      return true;
    }
    case SDLK_DELETE:
      // Shift+Delete cuts, with or without Ctrl.
      if (shift) {
        Cut(s);
        return true;
      }
      if (s->readOnly) return true;
      s->typingGroup = false;
      // With nothing selected, the anchor is moved so that the character, or with Ctrl the word,
      // becomes the selection, and EditStep deletes that. At the text's end both stay equal and
      // EditStep does nothing. Backspace works the same way to the left.
      if (a == b) s->anchor = ctrl ? WordRight(s->text, s->caret) : NextChar(s->text, s->caret);
      EditStep(s, "", true, false, 2);
      return true;
    case SDLK_BACKSPACE:
      if (s->readOnly) return true;
      s->typingGroup = false;
      if (a == b) s->anchor = ctrl ? WordLeft(s->text, s->caret) : PrevChar(s->text, s->caret);
      EditStep(s, "", true, false, 1);
      return true;
    case SDLK_INSERT:
      if (ctrl) {
        Copy(s);
        return true;
      }
      if (!shift) return false;
      Paste(s);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (s->multiline) {
        if (!s->readOnly) s->typingGroup = false, EditStep(s, "\n", true, false);
        return true;
      }
      // In a single-line box Enter does not edit. The owner is told, and keepsEnter decides
      // whether the key counts as used.
      if (s->onEnter) s->onEnter(s->widget);
      return s->keepsEnter;
    case SDLK_TAB:
      if (ctrl || !s->multiline || s->readOnly) return false;
      s->typingGroup = false;
      EditStep(s, "\t", true, false);
      return true;
    case SDLK_F10:
      if (!shift) return false;
      OpenMenu(s, static_cast<float>(CaretX(s, s->caret)), static_cast<float>(s->widget->height));
      return true;
    case SDLK_APPLICATION:
      OpenMenu(s, static_cast<float>(CaretX(s, s->caret)), static_cast<float>(s->widget->height));
      return true;
    default:
      break;
  }
  // Keys for printable characters are claimed here although they change nothing yet: the
  // characters themselves arrive with VX_EV_TEXT.
  return !ctrl && !(m & kAlt) && e->key >= 32 && e->key <= 126;
}

void Paint(VXTEXTBOX_STATE* s, VX_PAINT* p) {
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  // The outer colour goes over the full rectangle first, since the rounded shape drawn next leaves
  // the corners uncovered.
  vxPaint_SetFillColor(p, s->colors.OuterBackColor);
  vxPaint_FillRect(p, &all);
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRoundRect(p, &all, 2 * s->cornerRadius);
  if (s->borderWidth > 0) {
    // The error colour wins over the focus colour, so a faulty entry stays marked while it is
    // being corrected.
    vxPaint_SetLineColor(p, s->error ? s->colors.ErrorColor : s->focused ? s->colors.FocusBorderColor : s->colors.BorderColor);
    vxPaint_FrameRoundRect(p, &all, 2 * s->cornerRadius, s->borderWidth);
  }
  TTF_Font* f = Font(s);
  if (!f) return;
  Layout(s);
  const VXRECT r = TextRect(s);
  const int32_t lh = vxFont_Height(f), skip = LineSkip(s);
  const VXRECT clip{r.left, s->borderWidth, r.right, std::max(s->borderWidth, w->height - s->borderWidth)};
  vxPaint_PushClip(p, &clip);
  const bool enabled = vxWidget_IsEnabled(w);
  int32_t a, b;
  SelRange(s, &a, &b);
  // A password's composition is not drawn, as it would show the characters in clear. For the same
  // reason the cue text stays visible while one is being composed.
  const bool composing = !s->composition.empty() && s->passwordChar == 0;
  const int32_t textTop = s->multiline ? r.top : (r.top + r.bottom - lh) / 2;
  if (s->text.empty() && (s->composition.empty() || s->passwordChar != 0)) {
    if (!s->cueBannerText.empty()) {
      TTF_Font* cf = s->cueBannerFont ? s->cueBannerFont : f;
      vxPaint_SetFont(p, cf);
      vxPaint_SetTextColor(p, s->colors.CueColor);
      // A multi-line box wraps the cue into its width from the top.
      if (s->multiline) vxPaint_DrawTextWrapped(p, s->cueBannerText, &r, VX_TEXT_WRAP | VX_TEXT_TOP);
      else vxPaint_TextAt(p, vx::Utf8FromUtf16(s->cueBannerText), r.left, textTop);
    }
  } else {
    vxPaint_SetFont(p, f);
    const int32_t caretLine = LineIndex(s, s->caret), count = static_cast<int32_t>(s->lineStarts.size());
    // One line more than fits whole, so that a partly visible last line is drawn too; the clip
    // cuts it at the border.
    const int32_t last = s->multiline ? std::min(count - 1, s->topLine + VisibleLines(s)) : 0;
    for (int32_t line = s->multiline ? s->topLine : 0; line <= last; ++line) {
      const int32_t ls = s->lineStarts[static_cast<size_t>(line)], le = s->lineEnds[static_cast<size_t>(line)];
      const int32_t y = s->multiline ? r.top + (line - s->topLine) * skip : textTop;
      const bool pieces = InPieces(s);
      std::string shown = pieces ? std::string() : (s->passwordChar && !s->multiline) ? Shown(s, Len(s)) : LineText(s, line);
      const bool compHere = composing && line == caretLine;
      // The composition goes into the drawn copy alone; s->text changes when the input method
      // commits it. The byte offset is valid here because AsDrawn replaces byte for byte.
      if (compHere) shown.insert(static_cast<size_t>(s->caret - ls), s->composition);
      int32_t x0 = r.left - (s->multiline ? 0 : s->hScroll);
      const int32_t room = r.right - r.left;
      const int32_t tw = pieces ? PiecesWidthWithin(s, f, room) : vxFont_TextWidth(f, shown);
      // Alignment applies while the text is narrower than the box. A wider text is placed from the
      // left by hScroll, as otherwise scrolling to the caret would not work.
      if (s->textAlign != TXT_ALIGN_LEFT && tw < room) x0 = r.left + (s->textAlign == TXT_ALIGN_CENTER ? (room - tw) / 2 : room - tw);
      // The line as drawn: only the pieces in sight of a long one.
      auto drawLine = [&] {
        if (pieces) DrawPieces(s, f, p, x0, y, r.left, r.right);
        else vxPaint_TextAt(p, shown, x0, y);
      };
      auto xAt = [&](int32_t pos) {
        if (pieces) return x0 + CaretX(s, pos);
        if (s->passwordChar && !s->multiline) return x0 + vxFont_TextWidth(f, Shown(s, pos));
        int32_t off = std::clamp(pos - ls, 0, le - ls);
        // Positions after the caret stand behind the inserted composition, so its length is added;
        // the caret's own position is not moved.
        if (compHere && s->caret < pos) off += static_cast<int32_t>(s->composition.size());
        return x0 + vxFont_TextWidthN(f, shown, off);
      };
      vxPaint_SetTextColor(p, enabled ? s->colors.ForeColor : s->colors.ForeColorDisabled);
      drawLine();
      if (a != b && s->focused && !composing) {
        const int32_t sa = std::max(a, ls), sb = std::min(b, le);
        const bool onward = b > le && a <= le && (le < Len(s));
        if (sa < sb || (onward && sa <= le)) {
          const int32_t x1 = std::max(r.left, xAt(sa)), x2 = onward ? r.right : std::min(r.right, xAt(sb));
          if (x1 < x2) {
            const VXRECT sr{x1, y, x2, y + (s->multiline ? skip : lh)};
            vxPaint_SetFillColor(p, s->colors.SelBackColor);
            vxPaint_FillRect(p, &sr);
            // The whole line is drawn a second time in the selection colour, clipped to the
            // highlight. Drawing just the selected bytes could shape or place them differently
            // from the line underneath.
            vxPaint_PushClip(p, &sr);
            vxPaint_SetTextColor(p, s->colors.SelForeColor);
            drawLine();
            vxPaint_PopClip(p);
          }
        }
      }
      if (compHere) {
        const int32_t cx0 = x0 + vxFont_TextWidthN(f, shown, s->caret - ls);
        const int32_t cx1 = x0 + vxFont_TextWidthN(f, shown, s->caret - ls + static_cast<int32_t>(s->composition.size()));
        const int32_t bar = std::max(1, vxControl_Scale(w, 1));
        const VXRECT u{cx0, y + lh - bar, cx1, y + lh};
        vxPaint_SetFillColor(p, s->colors.ForeColor);
        vxPaint_FillRect(p, &u);
      }
      if (line == caretLine && s->focused && s->caretOn && (a == b || composing)) {
        int32_t cx = xAt(s->caret);
        if (compHere) cx = x0 + vxFont_TextWidthN(f, shown, s->caret - ls + std::clamp(s->compositionCaret, 0, static_cast<int32_t>(s->composition.size())));
        const int32_t cw = std::max(1, vxControl_Scale(w, 1));
        // A caret scrolled out of view is skipped. One at the right edge is pushed in by its own
        // width, so that the clip does not swallow it.
        if (cx >= r.left && cx <= r.right && (!s->multiline || (y >= r.top && y < r.bottom))) {
          cx = std::max(r.left, std::min(cx, r.right - cw));
          const VXRECT c{cx, y, cx + cw, y + lh};
          vxPaint_SetFillColor(p, s->colors.ForeColor);
          vxPaint_FillRect(p, &c);
        }
      }
    }
  }
  vxPaint_PopClip(p);
}

}  // namespace

VXTEXTBOX_COLORS vxTextBox_ThemeColors(const VXTHEME_COLORS* theme) {
  VXTEXTBOX_COLORS c{};
  vxControl_FillColors(theme, kRoles, kTextBoxColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxTextBox_Create(VX_WIDGET* parent, int32_t id, bool multiline) {
  if (!parent) return nullptr;
  vxTextBox_InitModule();
  auto* s = new VXTEXTBOX_STATE{};
  s->id = id;
  s->multiline = multiline;
  s->decimalPlaces = 2;
  s->borderWidth = 1;
  s->caretOn = true;
  s->caretBlink = 530;
  s->desiredX = -1;
  // No real scroll state is -1, so the first ReportScroll of a multi-line box reaches the listener
  // whatever the values are.
  s->reportedTotal = s->reportedPage = s->reportedPos = -1;
  s->menuTexts[0] = u"Cut";
  s->menuTexts[1] = u"Copy";
  s->menuTexts[2] = u"Paste";
  s->menuTexts[3] = u"Select All";
  VX_WIDGET* node = vxWidget_Create(parent, id, vxTextBox_Handler, s);
  // The state belongs to the caller until the widget exists, so it is freed here on failure.
  // Afterwards the destroy event frees it.
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  s->scrollBarWidth = vxControl_Scale(node, 12);
  node->tabStop = 1;
  node->acceptsText = 1;
  vxWidget_SetCursor(node, VX_CURSOR_IBEAM);
  vxWidget_SetInputKind(node, multiline ? VX_INPUT_MULTILINE : VX_INPUT_TEXT);
  vxControl_CreateColors(node, kRoles, kTextBoxColorSlots, Slots(s), "TextBox");
  // Made with the control, under its id, so its owner can theme or reach it.
  if (node->host) {
    s->popupMenu = vxPopupMenu_Create(node->host, id);
    vxPopupMenu_SetCommandCallback(s->popupMenu, OnMenu);
  }
  return node;
}

// Declares s and leaves the function with the given value when the node has no text box state;
// with empty brackets it serves void functions. It expands to two statements, so it must not be
// the unbraced body of an if.
#define TB_STATE_OR(value) \
  VXTEXTBOX_STATE* s = State(node); \
  if (!s) return value

std::u16string vxTextBox_GetText(VX_WIDGET* node) { TB_STATE_OR(std::u16string()); return vx::Utf16FromUtf8(s->text); }
bool vxTextBox_SetText(VX_WIDGET* node, std::u16string_view text) {
  TB_STATE_OR(false);
  SetTextRaw(s, vx::Utf8FromUtf16(text));
  return true;
}
bool vxTextBox_AppendText(VX_WIDGET* node, std::u16string_view text) {
  TB_STATE_OR(false);
  AppendRaw(s, vx::Utf8FromUtf16(text));
  return true;
}
// The text passes through the same newline rule as appended text, so a caller can hand back the
// "a\r\n" it once added and it matches the stored "a\n".
bool vxTextBox_RemoveLeadingText(VX_WIDGET* node, std::u16string_view text) {
  TB_STATE_OR(false);
  return RemoveLeadingRaw(s, NewlineRule(s, vx::Utf8FromUtf16(text)));
}
// In UTF-8 bytes, as are the positions of the caret, the selection and the lines, although texts
// cross this interface as UTF-16. An "é" has length 2 here, while the length limit counts it as 1.
int32_t vxTextBox_GetTextLength(VX_WIDGET* node) { TB_STATE_OR(0); return Len(s); }
bool vxTextBox_ReplaceSel(VX_WIDGET* node, std::u16string_view text) {
  TB_STATE_OR(false);
  s->typingGroup = false;
  EditStep(s, vx::Utf8FromUtf16(text), false, false, 5);
  return true;
}
void vxTextBox_GetSel(VX_WIDGET* node, int32_t* start, int32_t* end) {
  VXTEXTBOX_STATE* s = State(node);
  int32_t a = 0, b = 0;
  if (s) SelRange(s, &a, &b);
  if (start) *start = a;
  if (end) *end = b;
}
// An end below 0 or past the text means the text's end, so 0 and -1 select everything. The caret
// goes to end and the anchor to start, and a start greater than end is allowed: SelRange orders
// them.
void vxTextBox_SetSel(VX_WIDGET* node, int32_t start, int32_t end) {
  TB_STATE_OR();
  s->anchor = Boundary(s->text, std::clamp(start, 0, Len(s)));
  s->caret = Boundary(s->text, (end >= 0 && end < Len(s)) ? end : Len(s));
  s->typingGroup = false;
  ShowCaretMoved(s);
}
void vxTextBox_SelectAll(VX_WIDGET* node) { vxTextBox_SetSel(node, 0, -1); }
int32_t vxTextBox_GetCaretPos(VX_WIDGET* node) { TB_STATE_OR(0); return s->caret; }
bool vxTextBox_HasFocus(VX_WIDGET* node) { TB_STATE_OR(false); return node->host && vxHost_Focus(node->host) == node; }
int32_t vxTextBox_GetLimitText(VX_WIDGET* node) { TB_STATE_OR(0); return s->limitText; }
void vxTextBox_SetLimitText(VX_WIDGET* node, int32_t n) { TB_STATE_OR(); s->limitText = std::max(0, n); }
bool vxTextBox_GetReadOnly(VX_WIDGET* node) { TB_STATE_OR(false); return s->readOnly; }
bool vxTextBox_SetReadOnly(VX_WIDGET* node, bool on) {
  TB_STATE_OR(false);
  s->readOnly = on;
  vxWidget_Invalidate(node);
  return true;
}
int32_t vxTextBox_GetPasswordChar(VX_WIDGET* node) { TB_STATE_OR(0); return s->passwordChar; }
void vxTextBox_SetPasswordChar(VX_WIDGET* node, int32_t cp) {
  TB_STATE_OR();
  if (s->multiline) return;
  s->passwordChar = cp;
  s->passwordUnit.clear();
  // 0, negative values, surrogates and values above 0x10FFFF turn the masking off. Above 0xFFFF
  // the code point is split into a surrogate pair for the conversion: 0x1F512 gives 0xF512 after
  // the subtraction, then 0xD83D and 0xDD12.
  if (cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
    std::u16string u;
    if (cp > 0xFFFF) {
      u += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      u += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      u += static_cast<char16_t>(cp);
    }
    s->passwordUnit = vx::Utf8FromUtf16(u);
  } else {
    s->passwordChar = 0;
  }
  vxWidget_SetInputKind(node, s->passwordChar ? VX_INPUT_PASSWORD : VX_INPUT_TEXT);
  Refresh(s);
}
bool vxTextBox_GetSelectOnFocus(VX_WIDGET* node) { TB_STATE_OR(false); return s->selectOnFocus; }
void vxTextBox_SetSelectOnFocus(VX_WIDGET* node, bool on) { TB_STATE_OR(); s->selectOnFocus = on; }
void vxTextBox_SetMargins(VX_WIDGET* node, int32_t left, int32_t right) {
  TB_STATE_OR();
  s->marginLeft = std::max(0, left);
  s->marginRight = std::max(0, right);
  Refresh(s);
}
bool vxTextBox_GetNumericMode(VX_WIDGET* node) { TB_STATE_OR(false); return s->numericMode; }
void vxTextBox_SetNumericMode(VX_WIDGET* node, bool on) {
  TB_STATE_OR();
  if (s->multiline) return;
  s->numericMode = on;
  vxWidget_SetInputKind(node, on ? (s->decimalPlaces == 0 ? VX_INPUT_INTEGER : VX_INPUT_DECIMAL) : VX_INPUT_TEXT);
}
int32_t vxTextBox_GetDecimalPlaces(VX_WIDGET* node) { TB_STATE_OR(0); return s->decimalPlaces; }
void vxTextBox_SetDecimalPlaces(VX_WIDGET* node, int32_t n) {
  TB_STATE_OR();
  s->decimalPlaces = std::max(0, n);
  if (s->numericMode) vxWidget_SetInputKind(node, s->decimalPlaces == 0 ? VX_INPUT_INTEGER : VX_INPUT_DECIMAL);
}

std::string vxTextBox_FormatNumber(double x, int32_t places) {
  std::string digits = vxFormat_RoundedDigits(std::fabs(x), places);
  if (digits.empty()) {
    // Past the 64-bit range (or not finite): the C library writes it.
    char buf[400];
    // The buffer holds the longest case: 309 digits before the point, up to 30 after it, the
    // point, a sign and the closing NUL.
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(places, 0, 30), x);
    return buf;
  }
  // The digits were made from the absolute value, and the sign is added if a digit other than 0
  // remains. So -1.5 gets its sign back, while -0.001 at two places is "0.00" and not "-0.00".
  if (x < 0 && digits.find_first_not_of("0.") != std::string::npos) digits.insert(digits.begin(), '-');
  return digits;
}

double vxTextBox_GetValue(VX_WIDGET* node) {
  TB_STATE_OR(0.0);
  // Read as the language's Val reads it, so that a program gets the number
  // it would get from Val of the text: words such as "inf" or "nan" and C's
  // "0x" are no number, and the point is "." whatever the locale.
  return TextToNumber(vx::Utf16FromUtf8(s->text));
}
bool vxTextBox_SetValue(VX_WIDGET* node, double v) {
  TB_STATE_OR(false);
  SetTextRaw(s, vxTextBox_FormatNumber(v, s->decimalPlaces));
  return true;
}
bool vxTextBox_GetZeroWhenEmpty(VX_WIDGET* node) { TB_STATE_OR(false); return s->zeroWhenEmpty; }
void vxTextBox_SetZeroWhenEmpty(VX_WIDGET* node, bool on) {
  TB_STATE_OR();
  s->zeroWhenEmpty = on;
  // An empty numeric box out of focus shows its zero at once; one that has the focus gets it when
  // the focus leaves, so the user's typing is not disturbed.
  if (on && s->numericMode && s->text.empty() && !s->focused) vxTextBox_SetValue(node, 0);
}
TTF_Font* vxTextBox_GetFont(VX_WIDGET* node) { TB_STATE_OR(nullptr); return s->font; }
bool vxTextBox_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXTEXTBOX_STATE* s = State(node);
  if (!vxBasics_StoreFont(s, font)) return false;
  Refresh(s);
  return true;
}
std::u16string vxTextBox_GetCueBannerText(VX_WIDGET* node) { TB_STATE_OR(std::u16string()); return s->cueBannerText; }
void vxTextBox_SetCueBannerText(VX_WIDGET* node, std::u16string_view t) { TB_STATE_OR(); s->cueBannerText = t; vxWidget_Invalidate(node); }
int32_t vxTextBox_GetTextAlign(VX_WIDGET* node) { TB_STATE_OR(0); return s->textAlign; }
void vxTextBox_SetTextAlign(VX_WIDGET* node, int32_t a) {
  TB_STATE_OR();
  s->textAlign = (a >= 0 && a <= 2) ? a : TXT_ALIGN_LEFT;
  vxWidget_Invalidate(node);
}
int32_t vxTextBox_GetBorderWidth(VX_WIDGET* node) { TB_STATE_OR(0); return s->borderWidth; }
void vxTextBox_SetBorderWidth(VX_WIDGET* node, int32_t px) {
  VXTEXTBOX_STATE* s = State(node);
  // The border takes room from the text, so the lines are laid out again. The corner radius does
  // not, and its setter just repaints.
  if (vxBasics_StoreShape(s, &VXTEXTBOX_STATE::borderWidth, px)) Refresh(s);
}
void vxTextBox_SetMenuText(VX_WIDGET* node, std::u16string_view cut, std::u16string_view copy, std::u16string_view paste,
                           std::u16string_view selectAll) {
  TB_STATE_OR();
  s->menuTexts[0] = cut;
  s->menuTexts[1] = copy;
  s->menuTexts[2] = paste;
  // An empty text for this row keeps the present one, whereas the first three are taken as given.
  if (!selectAll.empty()) s->menuTexts[3] = selectAll;
}
// The mark also goes by itself at the next change that reaches Notify.
void vxTextBox_SetError(VX_WIDGET* node, bool on) {
  TB_STATE_OR();
  if (s->error != on) s->error = on, vxWidget_Invalidate(node);
}
bool vxTextBox_IsCueBannerShown(VX_WIDGET* node) {
  TB_STATE_OR(false);
  return s->text.empty() && !s->cueBannerText.empty() && (s->composition.empty() || s->passwordChar != 0);
}
std::u16string vxTextBox_GetCompositionText(VX_WIDGET* node) { TB_STATE_OR(std::u16string()); return vx::Utf16FromUtf8(s->composition); }
void vxTextBox_GetColors(VX_WIDGET* node, VXTEXTBOX_COLORS* out) { vxBasics_GetColors(State(node), out); }
void vxTextBox_SetColors(VX_WIDGET* node, const VXTEXTBOX_COLORS* c) { vxBasics_SetColors(node, State(node), c); }
// One colour of the record at a time; like SetColors, a colour set through
// the interface survives theme changes until ResetColors.
#define TB_COLOR_ACCESSORS(Name, Field)                        \
  void vxTextBox_Set##Name(VX_WIDGET* node, uint32_t color) { \
    TB_STATE_OR();                                            \
    s->colors.Field = color;                                  \
    s->ownColors = true;                                    \
    vxWidget_Invalidate(node);                                \
  }                                                           \
  uint32_t vxTextBox_Get##Name(VX_WIDGET* node) {             \
    TB_STATE_OR(0u);                                          \
    return s->colors.Field;                                   \
  }
TB_COLOR_ACCESSORS(BackColor, BackColor)
TB_COLOR_ACCESSORS(ForeColor, ForeColor)
TB_COLOR_ACCESSORS(BorderColor, BorderColor)
TB_COLOR_ACCESSORS(CueBannerColor, CueColor)
TB_COLOR_ACCESSORS(FocusBorderColor, FocusBorderColor)
TB_COLOR_ACCESSORS(OuterBackColor, OuterBackColor)
TB_COLOR_ACCESSORS(ErrorColor, ErrorColor)
#undef TB_COLOR_ACCESSORS

void vxTextBox_SetCaretBlink(VX_WIDGET* node, int32_t ms) {
  TB_STATE_OR();
  s->caretBlink = ms < 0 ? 0 : ms;
  if (!s->focused) return;
  // The old timer has to go first: with a time of 0, RestartBlink sets none, and the running one
  // would go on blinking.
  vxWidget_KillTimer(node, kTextBoxBlinkTimerId);
  RestartBlink(s);
}
int32_t vxTextBox_GetCaretBlink(VX_WIDGET* node) {
  TB_STATE_OR(0);
  return s->caretBlink;
}

void vxTextBox_ResetColors(VX_WIDGET* node) {
  TB_STATE_OR();
  // Lets later theme events set the colours again; while the flag is on, the theme handler leaves
  // them alone.
  s->ownColors = false;
  const VXTHEME_COLORS t = vxWidget_Theme(node);
  vxControl_ThemeColors(node, &t, kRoles, kTextBoxColorSlots, Slots(s), "TextBox");
  vxWidget_Invalidate(node);
}
void vxTextBox_SetChangeCallback(VX_WIDGET* node, TXT_ChangeCallbackSub cb) { TB_STATE_OR(); s->onChange = cb; }
void vxTextBox_SetEnterPressedCallback(VX_WIDGET* node, TXT_EnterPressedCallbackSub cb) { TB_STATE_OR(); s->onEnter = cb; }
void vxTextBox_SetKeepsEnter(VX_WIDGET* node, bool keeps) { TB_STATE_OR(); s->keepsEnter = keeps; }
void vxTextBox_SetFocusCallback(VX_WIDGET* node, TXT_FocusCallbackSub cb) { TB_STATE_OR(); s->onFocus = cb; }
void vxTextBox_SetMessageCallback(VX_WIDGET* node, TXT_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxTextBox_SetScrollBarVisible(VX_WIDGET* node, bool on) {
  TB_STATE_OR();
  if (!s->multiline) return;
  // The bar is made at the first request, as a child of the box, and is hidden rather than
  // destroyed afterwards. Showing or hiding it changes the text's width, hence the new layout
  // below.
  if (on && !s->scrollBar) {
    s->scrollBar = vxVScrollBar_Create(node, 0);
    if (s->scrollBar) vxVScrollBar_SetScrollCallback(s->scrollBar, OnScrollBar);
  }
  s->scrollBarVisible = on;
  if (s->scrollBar) vxWidget_SetVisible(s->scrollBar, on);
  s->layoutValid = false;
  KeepCaretVisible(s);
  vxWidget_Invalidate(node);
  // Forget what was reported so a listener hears the state at once.
  s->reportedTotal = s->reportedPage = s->reportedPos = -1;
  ReportScroll(s);
}
bool vxTextBox_GetScrollBarVisible(VX_WIDGET* node) { TB_STATE_OR(false); return s->scrollBarVisible; }
VX_WIDGET* vxTextBox_GetScrollBar(VX_WIDGET* node) { TB_STATE_OR(nullptr); return s->scrollBar; }
void vxTextBox_SetEditHook(VX_WIDGET* node, TXT_EditHookFunc hook, void* userData) {
  TB_STATE_OR();
  s->editHook = hook;
  s->editHookData = userData;
  // EditStep returns from the hook's branch before it reaches the numeric check, so the two are
  // not left on together.
  if (hook && s->numericMode) vxTextBox_SetNumericMode(node, false);
}
void vxTextBox_SetScrollChangedCallback(VX_WIDGET* node, TXT_ScrollChangedCallbackSub cb) { TB_STATE_OR(); s->onScroll = cb; }
TTF_Font* vxTextBox_GetCueBannerFont(VX_WIDGET* node) { TB_STATE_OR(nullptr); return s->cueBannerFont; }
void vxTextBox_SetCueBannerFont(VX_WIDGET* node, TTF_Font* font) { TB_STATE_OR(); s->cueBannerFont = font; vxWidget_Invalidate(node); }
int32_t vxTextBox_GetCornerRadius(VX_WIDGET* node) { TB_STATE_OR(0); return s->cornerRadius; }
void vxTextBox_SetCornerRadius(VX_WIDGET* node, int32_t px) {
  if (vxBasics_StoreShape(State(node), &VXTEXTBOX_STATE::cornerRadius, px)) vxWidget_Invalidate(node);
}
int32_t vxTextBox_GetLineCount(VX_WIDGET* node) {
  TB_STATE_OR(0);
  Layout(s);
  return static_cast<int32_t>(s->lineStarts.size());
}
void vxTextBox_GetLine(VX_WIDGET* node, int32_t line, int32_t* start, int32_t* end) {
  int32_t a = 0, b = 0;
  if (VXTEXTBOX_STATE* s = State(node)) {
    Layout(s);
    // A line number out of range gives 0 and 0, the same as an empty first line; compare with
    // vxTextBox_GetLineCount to tell them apart.
    if (line >= 0 && line < static_cast<int32_t>(s->lineStarts.size()))
      a = s->lineStarts[static_cast<size_t>(line)], b = s->lineEnds[static_cast<size_t>(line)];
  }
  if (start) *start = a;
  if (end) *end = b;
}
int32_t vxTextBox_GetTopLine(VX_WIDGET* node) {
  TB_STATE_OR(0);
  Layout(s);
  return s->topLine;
}
void vxTextBox_GetScrollState(VX_WIDGET* node, int32_t* total, int32_t* page, int32_t* pos) {
  VXTEXTBOX_STATE* s = State(node);
  // Gives what was last reported and computes nothing. The values are -1 until a first report, and
  // stay so in a single-line box, which does not report.
  if (total) *total = s ? s->reportedTotal : 0;
  if (page) *page = s ? s->reportedPage : 0;
  if (pos) *pos = s ? s->reportedPos : 0;
}
bool vxTextBox_Undo(VX_WIDGET* node) { TB_STATE_OR(false); return UndoRedo(s, false); }
bool vxTextBox_Redo(VX_WIDGET* node) { TB_STATE_OR(false); return UndoRedo(s, true); }
VX_MENU* vxTextBox_GetMenu(VX_WIDGET* node) { TB_STATE_OR(nullptr); return s->popupMenu; }

bool vxTextBox_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTEXTBOX_STATE* s = State(node);
  if (!s || !e) return false;
  const int32_t k = e->kind;
  // The owner's callback sees these kinds first, and true ends the handling. Gaining the focus is
  // still recorded then, because painting and the input method's area depend on s->focused.
  if (s->basics.onMessage && (k == 3 || (k >= 6 && k <= 12) || k == 14 || k == 15 || k == 16 || k == 17 || k == 18 || k == 19) &&
      Message(s, e, k)) {
    if (k == VX_EV_FOCUSIN) s->focused = true, vxWidget_Invalidate(node);
    return true;
  }
  switch (k) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_ENABLED:
      Refresh(s);
      return true;
    case VX_EV_FOCUSIN:
      s->focused = true;
      // The caret goes to the end and the anchor to 0, so Shift with an arrow key goes on from the
      // end.
      if (s->selectOnFocus) s->anchor = 0, s->caret = Len(s), KeepCaretVisible(s);
      RestartBlink(s);
      if (s->onFocus) s->onFocus(node, true);
      UpdateImeArea(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_FOCUSOUT:
      s->focused = false;
      s->dragging = false;
      s->composition.clear();
      vxWidget_KillTimer(node, kTextBoxBlinkTimerId);
      s->caretOn = false;
      // On leaving, a numeric text is rewritten in its standard form, so "12." with 2 places
      // becomes "12.00". An empty box stays empty unless zeroWhenEmpty is set. The text is
      // replaced just when it differs, since SetTextRaw clears the undo history, and this happens
      // before onFocus so that the listener reads the finished number.
      if (s->numericMode && (!s->text.empty() || s->zeroWhenEmpty)) {
        const std::string f = vxTextBox_FormatNumber(vxTextBox_GetValue(node), s->decimalPlaces);
        if (f != s->text) SetTextRaw(s, f);
      }
      if (s->onFocus) s->onFocus(node, false);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kTextBoxBlinkTimerId) return false;
      if (!s->focused) {
        vxWidget_KillTimer(node, kTextBoxBlinkTimerId);
        return true;
      }
      s->caretOn = !s->caretOn;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN: {
      const bool handled = Key(s, e);
      UpdateImeArea(s);
      vxWidget_Invalidate(node);
      return handled;
    }
    case VX_EV_TEXT: {
      if (!e->text) return true;
      s->composition.clear();
      if (s->readOnly) return true;
      std::string t;
      // Control bytes and DEL are dropped. Bytes from 0x80 up pass, which keeps multi-byte
      // characters whole.
      for (const char* p = e->text; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 32 && *p != 127) t += *p;
      // The one caller that lets undo steps be grouped, so that a typed word is undone in one go.
      EditStep(s, t, true, true);
      RestartBlink(s);
      UpdateImeArea(s);
      return true;
    }
    case VX_EV_TEXTEDITING:
      if (s->readOnly) return true;
      s->composition = e->text ? e->text : "";
      s->compositionCaret = Boundary(s->composition, e->number);
      KeepCaretVisible(s);
      RestartBlink(s);
      UpdateImeArea(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_LBUTTONDOWN: {
      if (node->host && vxHost_Focus(node->host) != node) vxHost_SetFocus(node->host, node);
      RestartBlink(s);
      const int32_t pos = PosAtX(s, e->x, e->y);
      if (e->clicks >= 2) {
        // Going one character on before WordLeft makes a click at a word's first letter choose
        // that word and not the one before. In "foo bar", position 4 selects [4,7), and position 0
        // selects [0,4), since WordRight takes the blank after the word too.
        s->anchor = WordLeft(s->text, NextChar(s->text, pos));
        s->caret = WordRight(s->text, s->anchor);
        s->typingGroup = false;
        ShowCaretMoved(s);
        return true;
      }
      // A button event carries no modifiers: Shift is read from the keyboard.
      Move(s, pos, (SDL_GetModState() & kShift) != 0);
      s->dragging = true;
      // With the capture, moves outside the box still arrive, which scrolling while selecting
      // needs.
      vxWidget_SetCapture(node);
      return true;
    }
    case VX_EV_MOUSEMOVE:
      if (s->dragging) {
        // Dragging past an edge scrolls: a line per move event, or 8 units sideways.
        const VXRECT r = TextRect(s);
        if (s->multiline) {
          if (e->y < static_cast<float>(r.top)) SetTop(s, s->topLine - 1);
          else if (e->y > static_cast<float>(r.bottom)) SetTop(s, s->topLine + 1);
        } else {
          const int32_t step = vxControl_Scale(node, 8);
          if (e->x < static_cast<float>(r.left)) s->hScroll = std::max(0, s->hScroll - step);
          else if (e->x > static_cast<float>(r.right)) s->hScroll += step;
        }
        s->caret = Boundary(s->text, PosAtX(s, e->x, e->y));
        ShowCaretMoved(s);
      }
      return true;
    case VX_EV_WHEEL: {
      if (!s->multiline) return false;
      s->wheelRest += e->wheelY;
      // Small steps are collected: three moves of 0.4 give 1.2, which scrolls 3 lines and leaves
      // 0.2. The cut is towards zero, so both directions behave alike.
      const int32_t n = static_cast<int32_t>(s->wheelRest);
      if (n != 0) {
        s->wheelRest -= static_cast<float>(n);
        SetTop(s, s->topLine - 3 * n);
        ReportScroll(s);
      }
      return true;
    }
    case VX_EV_LBUTTONUP:
      s->dragging = false;
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      return true;
    case VX_EV_CAPTURELOST:
      s->dragging = false;
      return true;
    case VX_EV_RBUTTONDOWN:
      if (node->host && vxHost_Focus(node->host) != node) vxHost_SetFocus(node->host, node);
      return true;
    case VX_EV_RBUTTONUP:
      // The owner may show a menu of its own; returning true keeps the built-in one closed.
      if (s->basics.onMessage && Message(s, e, kTextBoxMenuMessage)) return true;
      OpenMenu(s, e->x, e->y);
      return true;
    case VX_EV_THEME:
      // Colours set by the owner survive a theme change. The menu has no such flag and follows the
      // theme in either case.
      if (!s->ownColors) {
        const VXTHEME_COLORS t = vxWidget_Theme(node);
        vxControl_ThemeColors(node, &t, kRoles, kTextBoxColorSlots, Slots(s), "TextBox");
      }
      if (s->popupMenu) {
        const VXTHEME_COLORS t = vxWidget_Theme(node);
        vxPopupMenu_ApplyTheme(s->popupMenu, &t);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      // These lengths are stored in scaled units, so they are converted from the old scale to the
      // new one. The refresh follows in either case.
      if (vxControl_ScaleUsable(e)) {
        s->cornerRadius = vxControl_Rescale(s->cornerRadius, e->oldScale, e->newScale);
        s->marginLeft = vxControl_Rescale(s->marginLeft, e->oldScale, e->newScale);
        s->marginRight = vxControl_Rescale(s->marginRight, e->oldScale, e->newScale);
        s->scrollBarWidth = vxControl_Rescale(s->scrollBarWidth, e->oldScale, e->newScale);
        if (s->popupMenu) vxPopupMenu_SetScale(s->popupMenu, e->oldScale, e->newScale);
      }
      Refresh(s);
      return true;
    case VX_EV_DESTROY:
      if (g_menuTarget == node) g_menuTarget = nullptr;
      if (s->popupMenu) vxPopupMenu_Destroy(s->popupMenu);
      vxWidget_KillTimer(node, kTextBoxBlinkTimerId);
      // The node is detached from its state before the delete, so that a later lookup through it
      // does not find freed memory. The menu belongs to the box and goes with it.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxTextBox_InitModule() {
  // vxTextBox_Create calls this each time, so repeated calls are normal; g_init carries the mark
  // that lets later ones return here. The menu and scroll bar modules are set up along with it
  // because the box creates both.
  if (!vxControl_BeginInit(&g_init)) return;
  vxPopupMenu_InitModule();
  vxVScrollBar_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
