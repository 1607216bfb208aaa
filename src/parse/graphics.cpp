// The graphics statements: points written [STEP] (x, y), a target operand
// before the first point, '-' between points, empty arguments, the box,
// fill and blend-mode words, VIEW PRINT, WINDOW SCREEN and PALETTE.
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/graphics.h"

namespace vexa {

namespace {

bool AtEnd(Parser& p) { return AtLineEnd(p); }

// n is the wanted length, not the number to add: a list of three padded to 4 gains one N_ELIDED.
// Callers pad after each group of operands so that the next group lands in its fixed slots.
void Pad(Parser& p, std::vector<int32_t>& list, size_t n) {
  while (list.size() < n) list.push_back(AstPlain(p, N_ELIDED, CurrentToken(p).offset, 0));
}

// Gives the word in lower case whether it was read as an identifier or a keyword, so callers can
// compare both kinds by text. Any other token yields an empty string.
std::string WordOf(Parser& p) {
  Token t = CurrentToken(p);
  std::string w;
  if (t.kind == TK_IDENT) w = NameText(p, static_cast<uint32_t>(t.payload));
  else if (IsKeywordKind(t.kind)) w = std::string(TokenKindSpelling(t.kind));
  for (char& ch : w)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return w;
}

bool AcceptWord(Parser& p, const char* word) {
  // The comparison is exact against lower-case text, so word must be passed in lower case. Without
  // a match the cursor stays.
  if (WordOf(p) != word) return false;
  Advance(p);
  return true;
}

uint32_t ParseBlendModeWord(Parser& p) {
  // The result is the position plus one, with 0 for no mode word: trans is 1 and custom is 9.
  // CheckDrawStringModeArgs repeats 7, 8 and 9 as constants, so the order here must stay in step
  // with it.
  static const char* const kModes[] = {"trans", "pset", "preset", "and", "or", "xor", "alpha", "add", "custom"};
  std::string w = WordOf(p);
  for (uint32_t i = 0; i < 9; ++i)
    if (w == kModes[i]) {
      Advance(p);
      return i + 1;
    }
  return 0;
}

uint32_t ParseLineBoxWord(Parser& p) {
  if (CurrentKind(p) != TK_IDENT) return 0;
  std::string w = WordOf(p);
  if (w == "b") {
    Advance(p);
    return kGfxBox;
  }
  if (w == "bf") {
    Advance(p);
    return kGfxBoxFill;
  }
  return 0;
}

// Adds both coordinates or, when it returns false, none. relative is reset on entry, so one
// variable can serve two points in turn.
bool ParseCoordPair(Parser& p, std::vector<int32_t>& list, bool& relative) {
  relative = false;
  if (CurrentKind(p) == KW_STEP) {
    Advance(p);
    relative = true;
  }
  if (!Accept(p, TK_LPAREN)) return false;
  list.push_back(ParseExpression(p, 1));
  Expect(p, TK_COMMA, ",");
  list.push_back(ParseExpression(p, 1));
  Expect(p, TK_RPAREN, ")");
  return true;
}

// Reads a target on trial: the expression stands if a comma follows and, with pointMustFollow, a
// point after that. For "img, (1, 2)" it returns img with the comma consumed; for "x, 5" it
// rewinds and returns 0.
int32_t ParseGraphicsTarget(Parser& p, bool pointMustFollow) {
  uint16_t k = CurrentKind(p);
  if (k == TK_LPAREN || k == KW_STEP || AtEnd(p)) return 0;
  int32_t at = p.cursor;
  int32_t e = ParseExpression(p, 1);
  if (e != 0 && Accept(p, TK_COMMA)) {
    if (!pointMustFollow || CurrentKind(p) == TK_LPAREN || CurrentKind(p) == KW_STEP) return e;
  }
  p.cursor = at;
  return 0;
}

// The return value says whether a comma was there, out whether a value followed it. For ", , 5"
// the first call returns true with out 0 and leaves the second comma for the next call.
bool ParseOptionalArg(Parser& p, int32_t& out) {
  out = 0;
  if (!Accept(p, TK_COMMA)) return false;
  if (CurrentKind(p) == TK_COMMA || AtEnd(p)) return true;
  out = ParseExpression(p, 1);
  return true;
}

void OptionalArgs(Parser& p, std::vector<int32_t>& list, int n) {
  for (int i = 0; i < n; ++i) {
    int32_t e = 0;
    // Taken before the comma is consumed, so an empty argument is placed at its comma.
    Token at = CurrentToken(p);
    if (!ParseOptionalArg(p, e)) return;
    list.push_back(e ? e : AstPlain(p, N_ELIDED, at.offset, 0));
  }
}

bool WrittenAt(Parser& p, const std::vector<int32_t>& list, size_t slot) {
  return list.size() > slot && list[slot] != 0 && NodeKindAt(*p.tree, list[slot]) != N_ELIDED;
}

// The text of DRAW STRING and the command string of DRAW: nothing draws
// without them.
void RequireOperand(Parser& p, const std::vector<int32_t>& list, size_t slot) {
  if (p.errorReported || WrittenAt(p, list, slot)) return;
  // A comma just before the cursor means the operand after it is missing; otherwise the comma
  // itself is. Slot 0 has no comma before it, so it gets the first message in both cases.
  if (p.cursor > 0 && TokenAtIndex(p, p.cursor - 1).kind == TK_COMMA) ParseError(p, kVXA0400, "");
  else ParseError(p, slot == 0 ? kVXA0400 : kVXA0401, slot == 0 ? "" : ",");
}

// What DRAW STRING takes after its blend mode: one value for ALPHA and ADD
// (the alpha) and for CUSTOM (the blender), a second for CUSTOM alone (its
// blender's parameter). A value any other mode would not use is refused
// where it is written rather than dropped. `commas` holds the token index of
// the comma before each of the two values.
void CheckDrawStringModeArgs(Parser& p, uint32_t mode, const std::vector<int32_t>& list, const int32_t (&commas)[2]) {
  // These must match the values ParseBlendModeWord returns.
  constexpr uint32_t kAlpha = 7, kAdd = 8, kCustom = 9;
  int row = 0, value = 0;
  if (WrittenAt(p, list, 5) && mode != kAlpha && mode != kAdd && mode != kCustom) {
    row = kVXA1323;
  } else if (WrittenAt(p, list, 6) && mode != kCustom) {
    row = kVXA1324;
    value = 1;
  }
  if (row == 0 || p.errorReported) return;
  // The token after the recorded comma starts the refused value. With mode trans and the value
  // 128, slot 5 is filled and the report points at 128.
  ReportDiag(*p.sink, row, SpanAt(static_cast<int32_t>(TokenAtIndex(p, commas[value] + 1).offset)));
  p.errorReported = 1;
  ++p.errorCount;
}

}  // namespace

bool ParseGraphicsStatement(Parser& p, uint16_t k, DeclRecord& d, std::vector<int32_t>& list) {
  if (k == KW_VIEW && CurrentKind(p) == KW_PRINT) {
    Advance(p);
    d.declFlags |= kGfxViewPrint;
    if (CurrentKind(p) != TK_EOL && CurrentKind(p) != TK_EOF) {
      // VIEW PRINT takes both bounds or neither; neither leaves two N_ELIDED entries.
      list.push_back(ParseExpression(p, 1));
      Expect(p, KW_TO, "to");
      list.push_back(ParseExpression(p, 1));
    }
    Pad(p, list, 2);
    return true;
  }
  bool drawString = false;
  if ((k == KW_VIEW || k == KW_WINDOW) && CurrentKind(p) == KW_SCREEN) {
    Advance(p);
    d.declFlags |= kGfxScreen;
  }
  if (k == KW_DRAW && CurrentKind(p) == KW_STRING) {
    Advance(p);
    d.declFlags |= kGfxDrawString;
    drawString = true;
  }
  // Plain DRAW is followed by a command string rather than a point, so there any expression before
  // a comma counts as the target.
  d.a = ParseGraphicsTarget(p, !(k == KW_DRAW && !drawString));
  if (d.a) d.declFlags |= kGfxTarget;
  if (k == KW_DRAW && !drawString) {
    if (!AtEnd(p)) list.push_back(ParseExpression(p, 1));
    RequireOperand(p, list, 0);
    Pad(p, list, 1);
    return true;
  }
  bool relative = false;
  // DRAW STRING slots: 0 and 1 the point, 2 the text, 3 and 4 optional arguments, 5 and 6 the
  // values after the mode. The mode goes into declFlags, not the list.
  if (drawString) {
    if (!ParseCoordPair(p, list, relative)) return false;
    if (relative) d.declFlags |= kGfxStep;
    if (Accept(p, TK_COMMA)) list.push_back(ParseExpression(p, 1));
    RequireOperand(p, list, 2);
    Pad(p, list, 3);
    OptionalArgs(p, list, 2);
    Pad(p, list, 5);
    if (Accept(p, TK_COMMA)) {
      const uint32_t mode = ParseBlendModeWord(p);
      d.declFlags |= FieldBits(kGfxDrawMode, mode);
      // Recorded after the mode word, where the first value's comma stands if it was written.
      int32_t commas[2] = {p.cursor, 0};
      OptionalArgs(p, list, 1);
      int32_t e = 0;
      Token at = CurrentToken(p);
      commas[1] = p.cursor;
      if (ParseOptionalArg(p, e)) {
        Pad(p, list, 6);
        list.push_back(e ? e : AstPlain(p, N_ELIDED, at.offset, 0));
      }
      CheckDrawStringModeArgs(p, mode, list, commas);
    }
    return true;
  }
  bool twoPoints = k == KW_LINE || k == KW_VIEW || k == KW_WINDOW;
  bool second = false;
  // A leading minus means the first point was left out. It is not consumed here, because the
  // second-point step below expects to read it.
  if (twoPoints && CurrentKind(p) == TK_MINUS) {
    d.declFlags |= kGfxFromLast;
    Pad(p, list, 2);
    second = true;
  } else if (ParseCoordPair(p, list, relative)) {
    if (relative) d.declFlags |= kGfxStep;
    second = twoPoints;
  } else {
    // No point at all is accepted, with its slots filled; second stays false, so no minus is
    // looked for.
    Pad(p, list, twoPoints ? 4 : 2);
  }
  if (second) {
    if (Accept(p, TK_MINUS) && ParseCoordPair(p, list, relative)) {
      if (relative) d.declFlags |= kGfxStep2;
    } else {
      Pad(p, list, 4);
    }
  }
  // Optional arguments start at slot 2 after one point and at slot 4 after two.
  switch (k) {
    case KW_PSET:
    case KW_PRESET:
      OptionalArgs(p, list, 1);
      Pad(p, list, 3);
      break;
    case KW_PAINT:
      OptionalArgs(p, list, 2);
      Pad(p, list, 4);
      break;
    case KW_CIRCLE:
      OptionalArgs(p, list, 5);
      Pad(p, list, 7);
      // The fill word comes after all five optional arguments, so empty ones need their commas:
      // (x, y), r, , , , , f.
      if (Accept(p, TK_COMMA) && AcceptWord(p, "f")) d.declFlags |= kGfxCircleFill;
      break;
    case KW_LINE:
      OptionalArgs(p, list, 1);
      Pad(p, list, 5);
      // The box word becomes flag bits and takes no slot: (0, 0)-(9, 9), 3, bf, 5 gives the list
      // 0, 0, 9, 9, 3, 5.
      if (Accept(p, TK_COMMA)) d.declFlags |= ParseLineBoxWord(p);
      OptionalArgs(p, list, 1);
      Pad(p, list, 6);
      break;
    case KW_VIEW:
      OptionalArgs(p, list, 2);
      Pad(p, list, 6);
      break;
    default:
      break;
  }
  return true;
}

bool ParseGraphicsGetPut(Parser& p, bool isPut, DeclRecord& d, std::vector<int32_t>& list) {
  d.a = ParseGraphicsTarget(p, true);
  if (d.a) d.declFlags |= kGfxTarget;
  bool relative = false;
  if (!ParseCoordPair(p, list, relative)) return false;
  if (relative) d.declFlags |= kGfxStep;
  // GET needs a second corner, while PUT has one point; this shifts the array or image from slot 2
  // to slot 4.
  if (!isPut) {
    Expect(p, TK_MINUS, "-");
    if (ParseCoordPair(p, list, relative)) {
      if (relative) d.declFlags |= kGfxStep2;
    } else {
      Pad(p, list, 4);
    }
  }
  OptionalArgs(p, list, 1);
  // The array GET fills and the image PUT draws, which nothing stands for.
  const size_t image = isPut ? 2 : 4;
  if (!p.errorReported && (list.size() <= image || NodeKindAt(*p.tree, list[image]) == N_ELIDED)) {
    if (p.cursor > 0 && TokenAtIndex(p, p.cursor - 1).kind == TK_COMMA) ParseError(p, kVXA0400, "");
    else ParseError(p, kVXA0401, ",");
  }
  Pad(p, list, isPut ? 3 : 5);
  if (!isPut) return true;
  std::vector<int32_t> source;
  // A comma directly followed by a parenthesis marks a source rectangle. It is kept in its own
  // list because it is written before the mode but stored after the mode's values.
  if (CurrentKind(p) == TK_COMMA && NextKindIs(p, TK_LPAREN)) {
    Advance(p);
    bool ignored = false;
    ParseCoordPair(p, source, ignored);
    Expect(p, TK_MINUS, "-");
    if (ParseCoordPair(p, source, relative) && relative) d.declFlags |= kGfxStep2;
  }
  if (Accept(p, TK_COMMA)) {
    if (CurrentKind(p) == TK_STRING) {
      ReportDiag(*p.sink, kVXA0648, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
      p.errorReported = 1;
    }
    d.declFlags |= FieldBits(kGfxPutMode, ParseBlendModeWord(p));
    OptionalArgs(p, list, 1);
    int32_t e = 0;
    Token at = CurrentToken(p);
    if (ParseOptionalArg(p, e)) {
      Pad(p, list, 4);
      list.push_back(e ? e : AstPlain(p, N_ELIDED, at.offset, 0));
    }
  }
  Pad(p, list, 4);
  if (!source.empty()) {
    // Padding to 5 first fixes the rectangle at slots 5 to 8, so a PUT list has nine entries with
    // one and four or five without.
    Pad(p, list, 5);
    list.insert(list.end(), source.begin(), source.end());
    Pad(p, list, 9);
  }
  return true;
}

void ParsePaletteStatement(Parser& p, DeclRecord& d, std::vector<int32_t>& list) {
  if (AcceptWord(p, "get")) d.declFlags |= kGfxPaletteGet;
  // USING takes a single operand; the other forms take up to four, and "1, 5" is padded with two
  // N_ELIDED entries.
  size_t max = 4;
  if (CurrentKind(p) == KW_USING) {
    Advance(p);
    d.declFlags |= kGfxPaletteUsing;
    max = 1;
  }
  if (!AtEnd(p)) {
    list.push_back(ParseExpression(p, 1));
    while (list.size() < max) {
      int32_t e = 0;
      Token at = CurrentToken(p);
      if (!ParseOptionalArg(p, e)) break;
      list.push_back(e ? e : AstPlain(p, N_ELIDED, at.offset, 0));
    }
  }
  Pad(p, list, max);
}

}  // namespace vexa
