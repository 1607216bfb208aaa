// String literals, block strings and interpolated strings. The lexer does not
// decode literals: it finds their end, records where the content lies, and
// leaves doubled quotes and escapes to the parser.
#include <cstring>

#include "src/lexer/lexer.h"
#include "src/lexer/services.h"

namespace vexa {
namespace {

// Turns an offset in the lexed text into a global one. It gives 0 for a text with no file id or no
// base, and clamps to 0..fileLength inclusive, so the exclusive end of a range that stops at the
// last byte stays valid.
inline uint32_t Glob(const LexerState& st, int32_t local) {
  if (st.fileId == 0 || st.base == 0) return 0;
  if (local < 0) local = 0;
  if (local > st.fileLength) local = st.fileLength;
  return st.base + static_cast<uint32_t>(local);
}

// Reports bytes `from` up to but not including `to`. The counter goes up before the null check, so
// lexing without a sink still learns that a diagnostic was due.
void ReportRange(LexerState& st, int row, int32_t from, int32_t to, const std::string& argument) {
  ++st.reported;
  if (st.diags == nullptr) return;
  ReportDiag(*st.diags, row, SourceRange{static_cast<int32_t>(Glob(st, from)), static_cast<int32_t>(Glob(st, to))},
             argument, "", "");
}

// `offset` must already be global (callers pass it through Glob), unlike the payload's text
// offsets, which are local to their text.
void EmitToken(LexerState& st, uint16_t kind, uint32_t offset, int32_t length, int32_t payload, uint16_t flags) {
  Token t;
  t.kind = kind;
  t.flags = flags;
  t.offset = offset;
  t.length = length;
  t.payload = payload;
  TokenListPush(*st.out, t);
}

inline bool IsBlankTab(char c) { return c == ' ' || c == '\t'; }

// Keeps `s` and `positions` the same length, one source position per byte. MakeInterpStringPayload
// and MergeAlignment index the two in step, so neither may grow alone.
void AppendCharWithPos(std::string& s, std::vector<int32_t>& positions, char c, int32_t position) {
  s.push_back(c);
  positions.push_back(position);
}

// Gives every byte of `text` the same position. It is used for text that has no byte-for-byte
// source, such as the '{0}' written for a hole, and for pairs that stand for one character.
void AppendTextWithPos(std::string& s, std::vector<int32_t>& positions, std::string_view text, int32_t position) {
  s.append(text);
  positions.insert(positions.end(), text.size(), position);
}

// The first error wins and later ones are dropped. Row 0 means no error, and the loops and callers
// here stop as soon as errorRow is non-zero.
void SetError(InterpParse& parse, uint64_t row, int32_t pos, std::string arg) {
  if (parse.errorRow != 0) return;
  parse.errorRow = row;
  parse.errorPos = static_cast<uint32_t>(pos);
  parse.errorArg = std::move(arg);
}

// Advances `p` over a hole's expression; stops at depth 0 at ':', '}' or
// (with stopAtComma) ','. Sets p to `end` at a line break.
void ScanHoleExpr(const char* text, int32_t& p, int32_t end, bool stopAtComma, InterpParse& parse) {
  // Counts open '(' and '[' so that separators inside them belong to the expression: in '{a[i,
  // j]:x}' the comma is at depth 1 and is passed over, and the scan stops at the ':'.
  int depth = 0;
  while (p < end) {
    const char c = text[p];
    // Tested before the depth, so a quote or an opening brace is refused even inside parentheses.
    if (c == '"' || c == '{') {
      SetError(parse, kVXA1302, p, std::string(1, c));
      return;
    }
    // With p at `end`, the callers' bounds test reports the hole as unclosed.
    if (c == '\n' || c == '\r') {
      p = end;
      return;
    }
    if (depth == 0 && (c == ':' || c == '}' || (stopAtComma && c == ','))) return;
    if (c == '(' || c == '[') ++depth;
    else if ((c == ')' || c == ']') && depth > 0) --depth;
    ++p;
  }
}

// Trims the blanks around the expression, records its bounds and returns its number, or -1 after
// setting an error. Numbers follow the order of the calls, and they are the indexes written into
// the format text.
int32_t AddHole(const char* text, int32_t exprStart, int32_t exprEnd, int32_t bracePos, InterpParse& parse) {
  while (exprStart < exprEnd && IsBlankTab(text[exprStart])) ++exprStart;
  while (exprEnd > exprStart && IsBlankTab(text[exprEnd - 1])) --exprEnd;
  if (exprStart >= exprEnd) {
    SetError(parse, kVXA1303, bracePos, "");
    return -1;
  }
  // Looks past signs and blanks to see whether the hole is just a number. For '-1.5' q lands on
  // '1', the rest is digits and a dot, and the hole is refused; '1+x' has a '+' further on and is
  // accepted, as is 'x1', which starts with a letter.
  int32_t q = exprStart;
  while (q < exprEnd && (text[q] == '+' || text[q] == '-' || IsBlankTab(text[q]))) ++q;
  if (q < exprEnd) {
    const char f = text[q];
    if ((f >= '0' && f <= '9') || f == '&' || f == '.') {
      bool onlyLiteral = true;
      for (int32_t i = q; i < exprEnd; ++i) {
        const char c = text[i];
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                        c == '&' || c == '.';
        if (!ok) {
          onlyLiteral = false;
          break;
        }
      }
      if (onlyLiteral) {
        SetError(parse, kVXA1308, bracePos, "");
        return -1;
      }
    }
  }
  parse.holeStarts.push_back(exprStart);
  parse.holeEnds.push_back(exprEnd);
  return static_cast<int32_t>(parse.holeStarts.size()) - 1;
}

// Copies the spec into `spec`, replacing each nested hole by its number. The outer hole is added
// before this runs, so '{x:{w}}' gives x number 0 and w number 1, and the format text becomes
// '{0:{1}}'.
void ParseFormatSpec(const char* text, int32_t from, int32_t to, std::string& spec, std::vector<int32_t>& specPositions,
                     InterpParse& parse) {
  int32_t p = from;
  while (p < to && parse.errorRow == 0) {
    const char c = text[p];
    if (c == '"') {
      SetError(parse, kVXA1302, p, "\"");
      return;
    }
    if (c == '{') {
      const int32_t brace = p;
      int32_t q = p + 1;
      // A nested hole takes no alignment, so a comma does not stop the scan. It takes no spec
      // either: a ':' stops the scan and then fails the test for '}' below.
      ScanHoleExpr(text, q, to, false, parse);
      if (parse.errorRow != 0) return;
      if (q >= to || text[q] != '}') {
        SetError(parse, kVXA1307, brace, "");
        return;
      }
      const int32_t n = AddHole(text, brace + 1, q, brace, parse);
      if (n < 0) return;
      AppendTextWithPos(spec, specPositions, "{" + std::to_string(n) + "}", brace);
      p = q + 1;
      continue;
    }
    AppendCharWithPos(spec, specPositions, c, p);
    ++p;
  }
}

// Folds the ',8' or ',-8' part of a hole into its spec, as alignment, then sign and '#', then
// width, then the rest. '{x,8:.2f}' gives '>8.2f' and '{x,-8:+.2f}' gives '<+8.2f'. The added
// characters take the comma's position.
void MergeAlignment(int32_t commaPos, bool leftAlign, const std::string& digits, std::string& spec,
                    std::vector<int32_t>& specPositions, InterpParse& parse) {
  auto isAlign = [](char c) { return c == '<' || c == '>' || c == '^'; };
  // An alignment character may come first or follow one fill character, so both '>8' and '*^8'
  // count.
  const bool setsAlign = (spec.size() >= 2 && isAlign(spec[1])) || (!spec.empty() && isAlign(spec[0]));
  // k is the length of the sign and '#' prefix, which has to stay in front of the width.
  size_t k = 0;
  if (!spec.empty() && (spec[0] == '+' || spec[0] == '-' || spec[0] == ' ')) k = 1;
  if (spec.size() > k && spec[k] == '#') ++k;
  // A digit or a nested hole right after the prefix is read as a width, so '08.2f' and '{1}f'
  // conflict with the comma part while '.2f' does not.
  const bool widthAfter = k < spec.size() && ((spec[k] >= '0' && spec[k] <= '9') || spec[k] == '{');
  if (setsAlign || widthAfter) {
    SetError(parse, kVXA1309, commaPos, "and the spec both set the alignment, padding or width");
    return;
  }
  std::string merged;
  std::vector<int32_t> positions;
  AppendCharWithPos(merged, positions, leftAlign ? '<' : '>', commaPos);
  for (size_t i = 0; i < k; ++i) AppendCharWithPos(merged, positions, spec[i], specPositions[i]);
  AppendTextWithPos(merged, positions, digits, commaPos);
  for (size_t i = k; i < spec.size(); ++i) AppendCharWithPos(merged, positions, spec[i], specPositions[i]);
  spec.swap(merged);
  specPositions.swap(positions);
}

// Reads the hole whose '{' is at `brace`; returns the position after it.
int32_t ParseHole(const char* text, int32_t brace, int32_t to, InterpParse& parse) {
  int32_t p = brace + 1;
  const int32_t exprStart = p;
  // On success p is at ',', ':' or '}', so text[p] can be read below without another bounds check.
  // Any failure returns `to`, and the set error ends the loop in SplitInterpolated.
  ScanHoleExpr(text, p, to, true, parse);
  if (parse.errorRow != 0) return to;
  if (p >= to) {
    SetError(parse, kVXA1307, brace, "");
    return to;
  }
  const int32_t hole = AddHole(text, exprStart, p, brace, parse);
  if (hole < 0) return to;
  bool hasAlign = false;
  bool leftAlign = false;
  int32_t commaPos = 0;
  std::string digits;
  static const char* kAlignInteger = "must be an integer, as in ',8' or ',-8'";
  if (text[p] == ',') {
    hasAlign = true;
    commaPos = p;
    ++p;
    while (p < to && IsBlankTab(text[p])) ++p;
    if (p < to && text[p] == '-') {
      leftAlign = true;
      ++p;
    }
    const int32_t d = p;
    while (p < to && text[p] >= '0' && text[p] <= '9') ++p;
    if (p == d) {
      SetError(parse, kVXA1309, commaPos, kAlignInteger);
      return to;
    }
    // The width stays as text and is not converted, so a long run of digits cannot overflow here.
    digits.assign(text + d, static_cast<size_t>(p - d));
    while (p < to && IsBlankTab(text[p])) ++p;
    if (p >= to || (text[p] != ':' && text[p] != '}')) {
      SetError(parse, kVXA1309, commaPos, kAlignInteger);
      return to;
    }
  }
  std::string spec;
  std::vector<int32_t> specPositions;
  if (text[p] == ':') {
    ++p;
    const int32_t specStart = p;
    // Finds the '}' that closes the whole hole by counting the braces of nested holes, so that
    // ParseFormatSpec gets exactly the spec. A line break ends the search and the hole is reported
    // as unclosed.
    int depth = 0;
    int32_t q = p;
    while (q < to) {
      const char c = text[q];
      if (c == '\n' || c == '\r') break;
      if (c == '{') ++depth;
      else if (c == '}') {
        if (depth == 0) break;
        --depth;
      }
      ++q;
    }
    if (q >= to || text[q] != '}') {
      SetError(parse, kVXA1307, brace, "");
      return to;
    }
    ParseFormatSpec(text, specStart, q, spec, specPositions, parse);
    if (parse.errorRow != 0) return to;
    p = q;
  }
  if (hasAlign) {
    MergeAlignment(commaPos, leftAlign, digits, spec, specPositions, parse);
    if (parse.errorRow != 0) return to;
  }
  // p is at the closing brace.
  AppendTextWithPos(parse.formatText, parse.formatPositions, "{" + std::to_string(hole), brace);
  // An empty spec writes no colon: '{x:}' gives '{0}', while '{x,8}' gives '{0:>8}' because the
  // alignment was merged in first.
  if (!spec.empty()) {
    AppendCharWithPos(parse.formatText, parse.formatPositions, ':', brace);
    for (size_t i = 0; i < spec.size(); ++i)
      AppendCharWithPos(parse.formatText, parse.formatPositions, spec[i], specPositions[i]);
  }
  AppendCharWithPos(parse.formatText, parse.formatPositions, '}', p);
  return p + 1;
}

// Registers the rewritten text as a source text of its own and returns the index of the new
// payload. `positions` must hold one file offset per byte of `text`; `start` and `length` describe
// the whole literal in the file.
int32_t MakeInterpStringPayload(LexerState& st, bool escaped, bool wide, bool block, const std::string& text,
                                const std::vector<int32_t>& positions, int32_t start, int32_t length) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted += text;
  quoted.push_back('"');
  const int32_t id = AddSourceText(*st.sources, "<interpolated string>", quoted);
  // The map needs an entry for each byte of `quoted`, so the added quotes get the literal's first
  // and last byte.
  std::vector<int32_t> origin;
  origin.reserve(positions.size() + 2);
  origin.push_back(start);
  origin.insert(origin.end(), positions.begin(), positions.end());
  origin.push_back(start + length - 1);
  SetOriginMap(*st.sources, id, static_cast<int32_t>(st.fileId), origin);
  TokenPayload payload;
  payload.kind = TK_STRING;
  payload.prefix = escaped ? 1 : 0;
  payload.wide = wide ? 1 : 0;
  payload.block = block ? 1 : 0;
  payload.textFile = id;
  // Skips the added opening quote; the length likewise leaves out the closing one.
  payload.textOffset = 1;
  payload.textLength = static_cast<int32_t>(text.size());
  TokenPayloadPush(st.out->payloads, payload);
  return static_cast<int32_t>(st.out->payloads.size()) - 1;
}

// Looks up the file offset of a content offset. An index outside the map is clamped to its nearest
// entry, and an empty map gives 0.
int32_t MapPos(const std::vector<int32_t>& map, int32_t p) {
  if (map.empty()) return 0;
  if (p < 0) p = 0;
  if (p >= static_cast<int32_t>(map.size())) p = static_cast<int32_t>(map.size()) - 1;
  return map[static_cast<size_t>(p)];
}

}  // namespace

bool HasInterpBraces(const char* text, int32_t from, int32_t to) {
  for (int32_t i = from; i < to; ++i)
    if (text[i] == '{' || text[i] == '}') return true;
  return false;
}

// Builds two versions of the content in one pass. formatText keeps '{{' doubled and has numbered
// holes; plainText has single braces and nothing for a hole, so it is usable only when no hole was
// found. 'a{{b' gives 'a{{b' and 'a{b'.
void SplitInterpolated(const char* text, int32_t from, int32_t to, bool escaped, InterpParse& parse) {
  int32_t p = from;
  while (p < to && parse.errorRow == 0) {
    const char c = text[p];
    const bool hasNext = p + 1 < to;
    if (c == '"' && hasNext && text[p + 1] == '"') {
      AppendTextWithPos(parse.formatText, parse.formatPositions, "\"\"", p);
      AppendTextWithPos(parse.plainText, parse.plainPositions, "\"\"", p);
      p += 2;
    } else if (escaped && c == '\\' && hasNext) {
      // Only the backslash is consumed, so the brace is examined on the next turn and can still
      // open a hole or form a pair. Other escapes are copied as two bytes, which keeps the second
      // backslash of a pair from starting a new escape.
      if (text[p + 1] == '{' || text[p + 1] == '}') {
        AppendCharWithPos(parse.formatText, parse.formatPositions, '\\', p);
        AppendCharWithPos(parse.plainText, parse.plainPositions, '\\', p);
        p += 1;
      } else {
        AppendTextWithPos(parse.formatText, parse.formatPositions, std::string_view(text + p, 2), p);
        AppendTextWithPos(parse.plainText, parse.plainPositions, std::string_view(text + p, 2), p);
        p += 2;
      }
    } else if ((c == '{' || c == '}') && hasNext && text[p + 1] == c) {
      AppendTextWithPos(parse.formatText, parse.formatPositions, std::string(2, c), p);
      AppendCharWithPos(parse.plainText, parse.plainPositions, c, p);
      p += 2;
    } else if (c == '}') {
      // p does not advance here; the loop ends because the error is now set.
      SetError(parse, kVXA1301, p, "");
    } else if (c == '{') {
      p = ParseHole(text, p, to, parse);
    } else {
      AppendCharWithPos(parse.formatText, parse.formatPositions, c, p);
      AppendCharWithPos(parse.plainText, parse.plainPositions, c, p);
      ++p;
    }
  }
}

// Returns true once it has emitted the literal's tokens and moved st.pos to `end`. On false it has
// emitted none, and the caller goes on to emit an ordinary string; that is also the path after a
// reported error, so the literal still gives a token. Content 'x={x}' becomes __vxa_interp_format
// ( "x={0}" , ( x ) ).
bool LexInterpolated(LexerState& st, int prefix, int32_t start, int32_t end, const char* text, int32_t contentStart,
                     int32_t contentEnd, const std::vector<int32_t>* positionMap, bool wide, bool block) {
  if (!HasInterpBraces(text, contentStart, contentEnd)) return false;
  InterpParse parse;
  SplitInterpolated(text, contentStart, contentEnd, prefix == 1, parse);
  // Block content is a rebuilt buffer, so its offsets must go through the map. For an ordinary
  // string `text` is the file's own text and the offsets are already right.
  const bool mapped = block && positionMap != nullptr;
  if (parse.errorRow != 0) {
    int32_t pos = static_cast<int32_t>(parse.errorPos);
    if (mapped) pos = MapPos(*positionMap, pos);
    ReportRange(st, static_cast<int>(parse.errorRow), pos, pos + 1, parse.errorArg);
    return false;
  }
  if (mapped) {
    for (int32_t& p : parse.formatPositions) p = MapPos(*positionMap, p);
    for (int32_t& p : parse.plainPositions) p = MapPos(*positionMap, p);
    for (int32_t& p : parse.holeStarts) p = MapPos(*positionMap, p);
    // Maps the hole's last byte and adds one, since the end is exclusive. The end then stays
    // beside the hole's own text whatever byte follows in the buffer: last byte at 41 gives end
    // 42.
    for (int32_t& p : parse.holeEnds) p = MapPos(*positionMap, p - 1) + 1;
  }
  const bool escaped = prefix == 1;
  const uint32_t at = Glob(st, start);
  if (!parse.holeStarts.empty()) {
    // Must come before InternName, because ids are given out in the order texts are interned and
    // waiting names come first.
    ResolvePendingNames(st);
    const int32_t nameId = InternedLowerId(*st.interner, InternName(*st.interner, "__vxa_interp_format"));
    // The flags pending before the literal go to the first token emitted for it, and are then
    // cleared so that no later token repeats them.
    EmitToken(st, TK_IDENT, at, 0, nameId, static_cast<uint16_t>(st.pending | TF_SPACE_BEFORE));
    st.pending = 0;
    EmitToken(st, TK_LPAREN, at, 0, 0, TF_SPACE_BEFORE);
    const int32_t format = MakeInterpStringPayload(st, escaped, wide, block, parse.formatText, parse.formatPositions,
                                                   start, end - start);
    EmitToken(st, TK_STRING, at, end - start, format, TF_SPACE_BEFORE);
    // LexerRun reads st.text between st.pos and st.size, so narrowing both lexes just one hole.
    // This is why the hole bounds must be file offsets by now. The size is restored after each
    // hole.
    const int32_t savedSize = st.size;
    // A hole is lexed whole, whatever window the string lies in.
    const size_t savedWindowEnd = st.windowEnd;
    st.windowEnd = 0;
    for (size_t h = 0; h < parse.holeStarts.size(); ++h) {
      int32_t hs = parse.holeStarts[h];
      int32_t he = parse.holeEnds[h];
      if (hs < 0) hs = 0;
      if (he > savedSize) he = savedSize;
      if (he < hs) he = hs;
      EmitToken(st, TK_COMMA, Glob(st, hs), 0, 0, TF_SPACE_BEFORE);
      // The parentheses keep a hole one argument even when its expression has a comma at its top
      // level or an operator.
      EmitToken(st, TK_LPAREN, Glob(st, hs), 0, 0, TF_SPACE_BEFORE);
      st.pending = TF_SPACE_BEFORE;
      st.pos = hs;
      st.size = he;
      LexerRun(st);
      st.size = savedSize;
      // Carries any flags left over from the hole's own text, so that they do not leak into the
      // next hole.
      EmitToken(st, TK_RPAREN, Glob(st, he), 0, 0, static_cast<uint16_t>(st.pending | TF_SPACE_BEFORE));
      st.pending = 0;
    }
    st.windowEnd = savedWindowEnd;
    EmitToken(st, TK_RPAREN, Glob(st, end - 1), 0, 0, TF_SPACE_BEFORE);
    // LexerRun left st.pos in the last hole; lexing must go on after the literal.
    st.pos = end;
    return true;
  }
  const int32_t plain = MakeInterpStringPayload(st, escaped, wide, block, parse.plainText, parse.plainPositions, start,
                                                end - start);
  EmitToken(st, TK_STRING, at, end - start, plain, static_cast<uint16_t>(st.pending | TF_SPACE_BEFORE));
  st.pending = 0;
  st.pos = end;
  return true;
}

// True when three quotes are followed by nothing but blanks up to a line feed. Text on the opening
// line, as in '"""abc', or the end of the text before a line feed gives false. LexBlockString
// relies on a byte existing after the quotes.
bool IsBlockStringStart(const LexerState& st, int32_t quotePos) {
  const char* text = st.text;
  if (quotePos + 3 >= st.size) return false;
  if (text[quotePos] != '"' || text[quotePos + 1] != '"' || text[quotePos + 2] != '"') return false;
  for (int32_t p = quotePos + 3; p < st.size; ++p) {
    const char c = text[p];
    if (c == '\n') return true;
    if (c != ' ' && c != '\t' && c != '\r') return false;
  }
  return false;
}

void LexString(LexerState& st, int prefix, int32_t start, int32_t quotePos, bool interpolated) {
  const char* text = st.text;
  const int32_t contentStart = quotePos + 1;
  int32_t p = contentStart;
  int32_t contentEnd = -1;
  bool wide = false;
  while (p < st.size) {
    const char c = text[p];
    if (c == '"') {
      // A doubled quote is content and does not close the string: '"a""b"' has the content a""b,
      // still doubled.
      if (p + 1 < st.size && text[p + 1] == '"') {
        p += 2;
        continue;
      }
      contentEnd = p;
      ++p;
      break;
    }
    if (c == '\n') break;
    if (prefix == 1 && c == '\\' && p + 1 < st.size) {
      if (text[p + 1] == 'u' || text[p + 1] == 'U') wide = true;
      p += 2;
      continue;
    }
    ++p;
  }
  // Set before the calls below: LexInterpolated is given it as the literal's end. For an unclosed
  // string it is at the line feed, which is left to be lexed.
  st.pos = p;
  if (contentEnd < 0) {
    contentEnd = p;
    // Keeps the carriage return of a CRLF line end out of an unclosed string's content.
    if (contentEnd > contentStart && text[contentEnd - 1] == '\r') --contentEnd;
    LexError(st, kVXA0201, start, "");
  }
  if (interpolated && st.interpolate &&
      LexInterpolated(st, prefix, start, st.pos, text, contentStart, contentEnd, nullptr, wide, false))
    return;
  TokenPayload payload;
  payload.kind = TK_STRING;
  payload.prefix = static_cast<uint8_t>(prefix);
  payload.wide = wide ? 1 : 0;
  // The payload points into the file's own text, so nothing is copied for an ordinary string.
  payload.textFile = static_cast<int32_t>(st.fileId);
  payload.textOffset = contentStart;
  payload.textLength = contentEnd - contentStart;
  EmitLiteral(st, payload, start);
}

// Finds the closing line, then rebuilds the content with the indentation removed and quotes
// doubled, as if it had been written as an ordinary literal. With a closing line of '  """', the
// lines '  a' and '  b' give a, a line feed and b.
void LexBlockString(LexerState& st, int prefix, int32_t start, int32_t quotePos, bool interpolated) {
  const char* text = st.text;
  const int32_t size = st.size;
  const void* nl = std::memchr(text + quotePos + 3, '\n', static_cast<size_t>(size - quotePos - 3));
  const int32_t openEnd = nl ? static_cast<int32_t>(static_cast<const char*>(nl) - text) : size;
  const int32_t firstLine = openEnd < size ? openEnd + 1 : size;
  // Find the closing line.
  int32_t closeLine = -1, closeQuotes = -1;
  for (int32_t ls = firstLine; ls < size;) {
    int32_t p = ls;
    while (p < size && IsBlankTab(text[p])) ++p;
    // The first line that has three quotes after optional blanks closes the string, so content
    // cannot have such a line. What follows the quotes is left for the main loop.
    if (p + 2 < size && text[p] == '"' && text[p + 1] == '"' && text[p + 2] == '"') {
      closeLine = ls;
      closeQuotes = p;
      break;
    }
    const void* next = std::memchr(text + ls, '\n', static_cast<size_t>(size - ls));
    if (!next) break;
    ls = static_cast<int32_t>(static_cast<const char*>(next) - text) + 1;
  }
  std::string_view indent;
  int32_t contentLimit;
  int32_t literalEnd;
  if (closeLine >= 0) {
    // The blanks before the closing quotes set what is removed from each content line.
    indent = std::string_view(text + closeLine, static_cast<size_t>(closeQuotes - closeLine));
    contentLimit = closeLine;
    literalEnd = closeQuotes + 3;
  } else {
    // Without a closing line, st.pos is at the end of the opening line while the error is
    // reported, and the rest of the text becomes content with no indentation removed.
    st.pos = openEnd;
    LexError(st, kVXA0207, start, "");
    contentLimit = size;
    literalEnd = size;
  }
  std::string content;
  // Holds the file offset of each byte of `content`, for LexInterpolated to place tokens and
  // errors.
  std::vector<int32_t> map;
  bool wide = false;
  bool joined = false;
  bool firstContentLine = true;
  for (int32_t ls = firstLine; ls < contentLimit;) {
    const void* next = std::memchr(text + ls, '\n', static_cast<size_t>(contentLimit - ls));
    int32_t le = next ? static_cast<int32_t>(static_cast<const char*>(next) - text) : contentLimit;
    const int32_t nextLine = next ? le + 1 : contentLimit;
    if (next && le > ls && text[le - 1] == '\r') --le;
    // The line feed is written before a line, not after it, so the content has none after its last
    // line. A CRLF becomes a single line feed, and a line joined by a backslash gets none.
    if (!firstContentLine && !joined) AppendCharWithPos(content, map, '\n', ls);
    firstContentLine = false;
    joined = false;
    int32_t p = ls;
    bool blankLine = true;
    for (int32_t i = ls; i < le; ++i)
      if (!IsBlankTab(text[i])) {
        blankLine = false;
        break;
      }
    // A line of blanks gives an empty line whatever its width, and is not checked against the
    // indentation.
    if (!blankLine) {
      const int32_t width = static_cast<int32_t>(indent.size());
      // The comparison is by bytes, so a tab does not match spaces. On a mismatch the line is
      // reported and up to `width` leading blanks are dropped: with an indentation of 4, a line
      // indented by 2 loses 2.
      if (le - ls >= width && (indent.empty() || std::memcmp(text + ls, indent.data(), indent.size()) == 0)) {
        p = ls + width;
      } else {
        ReportRange(st, kVXA0208, ls, le, "");
        int32_t removed = 0;
        while (p < le && removed < width && IsBlankTab(text[p])) {
          ++p;
          ++removed;
        }
      }
      while (p < le) {
        const char c = text[p];
        // Quotes are doubled because the content is put between quotes below; both copies map to
        // the one source byte.
        if (c == '"') {
          AppendCharWithPos(content, map, '"', p);
          AppendCharWithPos(content, map, '"', p);
          ++p;
        } else if (prefix == 1 && c == '\\') {
          // A backslash at the line's end is dropped and joins the next line to this one.
          if (p + 1 >= le) {
            joined = true;
            ++p;
          } else {
            if (text[p + 1] == 'u' || text[p + 1] == 'U') wide = true;
            AppendCharWithPos(content, map, '\\', p);
            AppendCharWithPos(content, map, text[p + 1], p + 1);
            p += 2;
          }
        } else {
          AppendCharWithPos(content, map, c, p);
          ++p;
        }
      }
    }
    ls = nextLine;
  }
  st.pos = literalEnd;
  // Interpolation works on the rebuilt content, from 0 to its size. If it returns false, the
  // string is registered and emitted as a plain block literal below.
  if (interpolated && st.interpolate && !content.empty() &&
      LexInterpolated(st, prefix, start, literalEnd, content.data(), 0, static_cast<int32_t>(content.size()), &map,
                      wide, true))
    return;
  std::string quoted;
  quoted.reserve(content.size() + 2);
  quoted.push_back('"');
  quoted += content;
  quoted.push_back('"');
  const int32_t id = AddSourceText(*st.sources, "<block string>", quoted);
  TokenPayload payload;
  payload.kind = TK_STRING;
  payload.prefix = static_cast<uint8_t>(prefix);
  payload.wide = wide ? 1 : 0;
  payload.block = 1;
  payload.textFile = id;
  payload.textOffset = 1;
  payload.textLength = static_cast<int32_t>(content.size());
  EmitLiteral(st, payload, start);
}

}  // namespace vexa
