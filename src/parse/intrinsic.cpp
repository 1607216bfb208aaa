// The built-in statements (PRINT, INPUT, OPEN, file and channel statements,
// DATA, ON, SWAP, NAME, argument-list statements and the refused legacy
// ones) as N_INTRINSIC nodes. The graphics statements take their arguments
// as a plain list here.
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/graphics.h"
#include "src/parse/parser.h"
#include "src/parse/scratch.h"

namespace vexa {

namespace {

// Statement class per token kind: 3 argument list, 5 print list, 6 input,
// 7 LINE, 8 OPEN, 9 channel list, 10 GET/PUT, 11 DATA, 12 ON, 13 SWAP,
// 14 NAME, 15 graphics, 16 refused.
struct ClassRow {
  uint16_t kind;
  uint8_t cls;
};
constexpr ClassRow kClassRows[] = {
    {KW_COLOR, 3}, {KW_CVA_COPY, 3}, {KW_CVA_END, 3}, {KW_CVA_START, 3}, {KW_ERASE, 3}, {KW_ERROR, 3},
    {KW_FIELD, 3}, {KW_LSET, 3}, {KW_POKE, 3}, {KW_READ, 3}, {KW_RESTORE, 3}, {KW_RSET, 3},
    {KW_THREADCALL, 3}, {KW_WIDTH, 3},
    {KW_PRINT, 5}, {KW_WRITE, 5},
    {KW_INPUT, 6}, {KW_WINPUT, 6},
    {KW_LINE, 7},
    {KW_OPEN, 8},
    {KW_CLOSE, 9}, {KW_LOCK, 9}, {KW_SEEK, 9}, {KW_UNLOCK, 9},
    {KW_GET, 10}, {KW_PUT, 10},
    {KW_DATA, 11},
    {KW_ON, 12},
    {KW_SWAP, 13},
    {KW_NAME, 14},
    {KW_CIRCLE, 15}, {KW_DRAW, 15}, {KW_PAINT, 15}, {KW_PALETTE, 15}, {KW_PRESET, 15}, {KW_PSET, 15},
    {KW_SCREEN, 15}, {KW_VIEW, 15}, {KW_WINDOW, 15},
    {113, 16}, {114, 16}, {116, 16}, {117, 16}, {118, 16}, {119, 16}, {120, 16}, {121, 16}, {122, 16},
    {123, 16}, {124, 16}, {125, 16}, {126, 16}, {KW_GOSUB, 16}, {KW_LPRINT, 16}, {KW_RESUME, 16},
};

struct ClassTable {
  uint8_t cls[kTokenKindCount] = {};
  constexpr ClassTable() {
    for (const ClassRow& r : kClassRows) cls[r.kind] = r.cls;
  }
};
constexpr ClassTable kClasses;

bool AtStatementEnd(Parser& p) { return AtLineEnd(p) || (p.openInParens && CurrentKind(p) == TK_RPAREN); }
// Where a statement's list of optional parts ends: also at ELSE, which
// ends the statement inside a single-line IF (no part starts with it).
bool AtPartsEnd(Parser& p) { return AtStatementEnd(p) || AtElseOrEnd(p); }
// The file number after '#' or AS: a whole expression (#f + 1), as CLOSE
// and SEEK take theirs. Nothing that follows a file number (',', ';',
// LEN, ENCODING, ELSE, the line's end) continues an expression.
int32_t ParseFileNumber(Parser& p) { return ParseExpression(p, 1); }

// `variables`: every argument names a place to store into, so an empty one
// between commas is a variable left out, said at the comma where it belongs.
// `most`: a statement that takes no more arguments stops there, and the
// end-of-statement check names what follows (0: no limit).
void StatementArgs(Parser& p, std::vector<int32_t>& list, bool variables = false, size_t most = 0) {
  while (!AtPartsEnd(p)) {
    if (variables && CurrentKind(p) == TK_COMMA) {
      ParseError(p, kVXA0400, "");
      break;
    }
    int32_t before = p.cursor;
    int32_t e = ParseArgument(p, TK_EOL, true);
    list.push_back(e);
    if (NodeKindAt(*p.tree, e) != N_ELIDED && p.cursor == before) break;
    if (list.size() == most) break;
    if (!Accept(p, TK_COMMA)) break;
  }
}

int32_t PrintSep(Parser& p, uint16_t op, int32_t a) {
  DeclRecord d;
  d.op = op;
  d.a = a;
  Token t = CurrentToken(p);
  return AstDecl(p, N_PRINT_SEP, t.offset, d);
}

void ParsePrint(Parser& p, DeclRecord& d, std::vector<int32_t>& list, bool isWrite) {
  if (CurrentKind(p) == TK_HASH) {
    Advance(p);
    d.a = ParseFileNumber(p);
    if (d.a && !Accept(p, TK_COMMA) && !isWrite) Accept(p, TK_SEMICOLON);
  }
  bool usingFormat = false;
  if (!isWrite && CurrentKind(p) == KW_USING) {
    Advance(p);
    d.c = ParseExpression(p, 1);
    Expect(p, TK_SEMICOLON, ";");
    d.declFlags = kPrintUsing;
    usingFormat = true;
  }
  for (;;) {
    if (AtStatementEnd(p) || AtElseOrEnd(p)) break;
    uint16_t k = CurrentKind(p);
    if (isWrite && (k == TK_SEMICOLON || k == KW_USING)) {
      ParseError(p, kVXA0420, "");
      break;
    }
    if (k == TK_COMMA && usingFormat) {
      ParseError(p, kVXA0401, ";");
      break;
    }
    if (k == TK_COMMA || k == TK_SEMICOLON) {
      list.push_back(PrintSep(p, k, 0));
      Advance(p);
      continue;
    }
    if (k == KW_USING) {
      Token u = CurrentToken(p);
      Advance(p);
      DeclRecord s;
      s.op = KW_USING;
      s.a = ParseExpression(p, 1);
      list.push_back(AstDecl(p, N_PRINT_SEP, u.offset, s));
      Expect(p, TK_SEMICOLON, ";");
      usingFormat = true;
      continue;
    }
    int32_t before = p.cursor;
    list.push_back(ParseExpression(p, 1));
    if (p.cursor == before) break;
    k = CurrentKind(p);
    if (k != TK_SEMICOLON && k != TK_COMMA) break;
  }
}

// A statement that stopped short of the parts it must have: after a comma
// the part itself is missing, else the comma before it.
void ReportMissingPart(Parser& p) {
  if (p.cursor > 0 && TokenAtIndex(p, p.cursor - 1).kind == TK_COMMA) ParseError(p, kVXA0400, "");
  else ParseError(p, kVXA0401, ",");
}

// Where the variables of INPUT and LINE INPUT should follow and none does.
bool AtInputItemsEnd(Parser& p) { return AtStatementEnd(p) || AtElseOrEnd(p); }

void ParseInput(Parser& p, DeclRecord& d, std::vector<int32_t>& list) {
  bool lineInput = d.declFlags == kStmtLineInput;
  if (Accept(p, TK_SEMICOLON)) d.declFlags |= kInputNoNewline;
  bool file = false;
  if (CurrentKind(p) == TK_HASH) {
    Advance(p);
    d.a = ParseFileNumber(p);
    file = true;
    if (d.a && !Accept(p, TK_COMMA)) Accept(p, TK_SEMICOLON);
  }
  bool skipPrompt = false;
  if (lineInput && !file && (CurrentKind(p) == TK_COMMA || CurrentKind(p) == TK_SEMICOLON)) {
    d.declFlags |= CurrentKind(p) == TK_COMMA ? kInputNoQuestion : kInputSemicolon;
    Advance(p);
    skipPrompt = true;
  }
  if (!skipPrompt && (CurrentKind(p) == TK_STRING || (lineInput && !file))) {
    int32_t at = p.cursor;
    uint8_t reported = p.errorReported;
    int32_t count = p.errorCount;
    int32_t e = ParseExpression(p, lineInput && !file ? 1 : 17);
    uint16_t k = CurrentKind(p);
    if (k == TK_SEMICOLON || k == TK_COMMA) {
      d.c = e;
      if (k == TK_COMMA) d.declFlags |= kInputNoQuestion;
      Advance(p);
    } else if (NodeKindAt(*p.tree, e) == N_STRING_LIT && AtInputItemsEnd(p)) {
      // A text alone is a prompt whose variable was left out, never a
      // variable to read into.
      ParseError(p, kVXA0401, ";");
      return;
    } else {
      p.cursor = at;
      p.errorReported = reported;
      p.errorCount = count;
    }
  }
  if (AtInputItemsEnd(p)) {
    ParseError(p, kVXA0400, "");
    return;
  }
  StatementArgs(p, list, true);
}

void ParseOpen(Parser& p, DeclRecord& d, std::vector<int32_t>& list) {
  d.declFlags = (d.declFlags & ~kOpenMode) | FieldBits(kOpenMode, 1);
  d.a = ParseExpression(p, 1);
  if (NodeKindAt(*p.tree, d.a) == N_IDENT && CurrentKind(p) == TK_STRING && !p.errorReported) {
    std::string word = NameText(p, IdentOfNode(*p.tree, d.a).name);
    for (char& ch : word)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (word == "scrn" || word == "cons" || word == "err")
      ReportDiag(*p.sink, kVXA0915, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)), word);
  }
  while (!AtPartsEnd(p)) {
    uint16_t k = CurrentKind(p);
    if (k == KW_FOR) {
      Advance(p);
      if (!AtStatementEnd(p)) {
        uint16_t m = CurrentKind(p);
        int32_t mode = m == KW_APPEND ? 4 : m == KW_BINARY ? 0 : m == KW_INPUT ? 2 : m == KW_OUTPUT ? 3
                       : m == KW_RANDOM ? 1 : -1;
        if (mode >= 0) d.declFlags = (d.declFlags & ~kOpenMode) | FieldBits(kOpenMode, static_cast<uint32_t>(mode));
        // Another word ('For Reading') would open the file for RANDOM
        // without a word said.
        else if (!p.errorReported) ParseError(p, kVXA0401, "input', 'output', 'append', 'binary' or 'random");
        Advance(p);
      }
    } else if (k == KW_INPUT) {
      // INPUT without its FOR would be read as the INPUT( ) function; the
      // other modes are names here, which the statement's check tells.
      if (!p.errorReported) ParseError(p, kVXA0401, "for");
      Advance(p);
    } else if (k == TK_COMMA) {
      Advance(p);
    } else if (k == KW_ACCESS || k == KW_LOCK) {
      Advance(p);
      uint32_t v = 0;
      while (CurrentKind(p) == KW_WRITE || CurrentKind(p) == KW_READ) {
        v |= CurrentKind(p) == KW_WRITE ? 2 : 1;
        Advance(p);
      }
      const uint32_t field = k == KW_LOCK ? kOpenLock : kOpenAccess;
      d.declFlags = (d.declFlags & ~field) | FieldBits(field, v);
    } else if (k == KW_AS) {
      Advance(p);
      Accept(p, TK_HASH);
      d.b = ParseFileNumber(p);
    } else if (k == KW_ENCODING) {
      Advance(p);
      if (!AtStatementEnd(p)) {
        d.declFlags |= kOpenEncoding;
        list.push_back(ParseExpression(p, 1));
      }
    } else if (k == KW_LEN) {
      Advance(p);
      if (!Accept(p, TK_EQ)) Accept(p, TK_FATARROW);
      d.c = ParseExpression(p, 1);
    } else {
      int32_t before = p.cursor;
      list.push_back(ParseExpression(p, 1));
      if (p.cursor == before) break;
    }
  }
}

void ParseOn(Parser& p, DeclRecord& d, std::vector<int32_t>& list) {
  bool local = Accept(p, static_cast<uint16_t>(KW_LOCAL));
  if (CurrentKind(p) == KW_ERROR) {
    Advance(p);
    d.declFlags = local ? kOnLocalErrorGoto : kOnErrorGoto;
    // The classic ON ERROR RESUME NEXT: refused as RESUME is, not taken
    // for a handler label that happens to be a keyword.
    if (CurrentKind(p) == KW_RESUME) {
      ParseError(p, kVXA0409, "RESUME");
      while (!AtStatementEnd(p)) Advance(p);
      return;
    }
    if (!Accept(p, KW_GOTO)) Accept(p, KW_GOSUB);
    Token t = CurrentToken(p);
    // Nothing to go to: left alone, this would quietly switch the handler
    // off as ON ERROR GOTO 0 does.
    if (AtStatementEnd(p)) {
      ParseError(p, kVXA0406, "");
      return;
    }
    if (t.kind == TK_IDENT) {
      d.name = static_cast<uint32_t>(t.payload);
      Advance(p);
    } else if (ReportKeywordAsLabel(p)) {
      Advance(p);
    } else if (t.kind == TK_INT) {
      // Only 0 (the handler off) is a number here; any other number would
      // be a line number, and reading it as 0 would switch the handler off.
      uint64_t value = 0;
      if (p.payloads && t.payload >= 0 && t.payload < static_cast<int32_t>(p.payloads->size()))
        value = (*p.payloads)[static_cast<size_t>(t.payload)].intLow;
      if (value != 0) ParseError(p, kVXA0944, "");
      Advance(p);
    }
    return;
  }
  d.declFlags = kOnGoto;
  d.a = ParseExpression(p, 1);
  if (CurrentKind(p) == KW_GOSUB) {
    ParseError(p, kVXA0409, "GOSUB");
    d.declFlags = kOnGosub;
    Advance(p);
  } else {
    Accept(p, KW_GOTO);
  }
  // ON n GOTO with no label to go to.
  if (AtStatementEnd(p) && !p.errorReported) ParseError(p, kVXA0406, "");
  while (!AtStatementEnd(p)) {
    // A number would be a line number, which no line carries.
    if (CurrentKind(p) == TK_INT) ParseError(p, kVXA0944, "");
    else list.push_back(AstIdentFromToken(p, CurrentToken(p)));
    Advance(p);
    if (!Accept(p, TK_COMMA)) break;
  }
}

}  // namespace

bool IsIntrinsicStatementKind(uint16_t kind) {
  uint8_t c = kind < kTokenKindCount ? kClasses.cls[kind] : 0;
  return c >= 3 && c <= 16;
}

int32_t ParseIntrinsicStatement(Parser& p) {
  Token first = CurrentToken(p);
  DeclRecord d;
  d.op = first.kind;
  ScratchList listScratch;
  std::vector<int32_t>& list = listScratch.list;
  if (first.kind == TK_QUESTION) {
    d.op = KW_PRINT;
    Advance(p);
    ParsePrint(p, d, list, false);
  } else {
    uint8_t cls = first.kind < kTokenKindCount ? kClasses.cls[first.kind] : 0;
    Advance(p);
    switch (cls) {
      case 5:
        ParsePrint(p, d, list, first.kind == KW_WRITE);
        break;
      case 6:
        ParseInput(p, d, list);
        break;
      case 7:
        if (Accept(p, KW_INPUT)) {
          d.declFlags = kStmtLineInput;
          ParseInput(p, d, list);
        } else {
          d.declFlags = kStmtGraphicsForm;
          if (!ParseGraphicsStatement(p, first.kind, d, list)) StatementArgs(p, list);
        }
        break;
      case 8:
        ParseOpen(p, d, list);
        break;
      case 9:
        while (!AtPartsEnd(p)) {
          Accept(p, TK_HASH);
          int32_t before = p.cursor;
          list.push_back(ParseExpression(p, 1));
          if (p.cursor == before) break;
          if ((first.kind == KW_LOCK || first.kind == KW_UNLOCK) && list.size() == 2 && Accept(p, KW_TO)) {
            list.push_back(ParseExpression(p, 1));
            break;
          }
          // SEEK takes a file number and a position, no more; what follows
          // is left for the end-of-statement check.
          if (first.kind == KW_SEEK && list.size() == 2) break;
          if (!Accept(p, TK_COMMA)) break;
        }
        if (first.kind == KW_SEEK && list.size() < 2 && !p.errorReported) {
          if (list.empty() && AtStatementEnd(p)) ParseError(p, kVXA0400, "");
          else ReportMissingPart(p);
        }
        break;
      case 10:
        if (CurrentKind(p) == TK_HASH) {
          d.declFlags = kStmtFileForm;
          Advance(p);
          d.a = ParseFileNumber(p);
          Accept(p, TK_COMMA);
          while (!AtStatementEnd(p)) {
            list.push_back(ParseArgument(p, TK_EOL, false));
            if (!Accept(p, TK_COMMA)) break;
          }
          // The record position (which may be left empty) and the variable.
          if (list.size() < 2 && !p.errorReported) ReportMissingPart(p);
        } else {
          d.declFlags = kStmtGraphicsForm;
          if (ParseGraphicsGetPut(p, first.kind == KW_PUT, d, list)) break;
          // Graphics GET and PUT start at a point: 'put img' without one
          // has nowhere to draw and used to reach the build unnoticed.
          if (!p.errorReported) ParseError(p, kVXA0401, "(");
          while (!AtStatementEnd(p)) {
            while (Accept(p, TK_COMMA)) {
            }
            if (AtStatementEnd(p)) break;
            int32_t before = p.cursor;
            list.push_back(ParseExpression(p, 1));
            if (p.cursor == before) break;
          }
        }
        break;
      case 11:
        while (!AtStatementEnd(p)) {
          int32_t before = p.cursor;
          list.push_back(ParseExpression(p, 1));
          if (p.cursor == before || !Accept(p, TK_COMMA)) break;
        }
        break;
      case 12:
        ParseOn(p, d, list);
        break;
      case 13:
      case 14:
        d.a = ParseExpression(p, 1);
        if (!Accept(p, TK_COMMA)) Accept(p, KW_AS);
        d.b = ParseExpression(p, 1);
        break;
      case 16: {
        std::string spelling(TokenKindSpelling(first.kind));
        for (char& ch : spelling)
          if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        ParseError(p, kVXA0409, spelling);
        while (!AtStatementEnd(p)) Advance(p);
        break;
      }
      default:
        if (first.kind == KW_PALETTE) {
          ParsePaletteStatement(p, d, list);
        } else if (first.kind == KW_PAINT || first.kind == KW_PRESET || first.kind == KW_PSET ||
                   first.kind == KW_VIEW || first.kind == KW_WINDOW || first.kind == KW_CIRCLE ||
                   first.kind == KW_DRAW) {
          if (!ParseGraphicsStatement(p, first.kind, d, list)) StatementArgs(p, list);
        } else if (first.kind == KW_LSET || first.kind == KW_RSET) {
          int32_t x = ParseExpression(p, 1);
          Token sep = CurrentToken(p);
          if (sep.kind == TK_COMMA || sep.kind == TK_FATARROW) {
            Advance(p);
            int32_t y = ParseExpression(p, 1);
            x = AstBinary(p, TK_EQ, sep.offset, x, y);
          } else if (!p.errorReported &&
                     (NodeKindAt(*p.tree, x) != N_BINARY || BinaryOfNode(*p.tree, x).op != TK_EQ)) {
            // The buffer alone: the text to put in it was left out.
            ParseError(p, kVXA0401, ",");
          }
          list.push_back(x);
        } else if ((first.kind == KW_COLOR || first.kind == KW_CVA_COPY || first.kind == KW_CVA_END ||
                    first.kind == KW_CVA_START) &&
                   CurrentKind(p) == TK_LPAREN && NextKindIs(p, TK_RPAREN)) {
          Advance(p);
          Advance(p);
        } else if (first.kind == KW_ERROR) {
          // One error number; anything after it is left for the
          // end-of-statement check.
          list.push_back(ParseExpression(p, 1));
        } else if (first.kind == KW_RESTORE && CurrentKind(p) == TK_INT) {
          // A number would be a line number, which no line carries.
          ParseError(p, kVXA0944, "");
          while (!AtStatementEnd(p)) Advance(p);
        } else {
          // COLOR takes a foreground and a background, WIDTH columns and rows.
          StatementArgs(p, list, false, first.kind == KW_COLOR || first.kind == KW_WIDTH ? 2 : 0);
        }
        break;
    }
  }
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(list.size());
  p.tree->items.insert(p.tree->items.end(), list.begin(), list.end());
  return AstDecl(p, N_INTRINSIC, first.offset, d);
}

void ParseOpenArguments(Parser& p, DeclRecord& d, std::vector<int32_t>& list) {
  uint8_t saved = p.openInParens;
  p.openInParens = 1;
  ParseOpen(p, d, list);
  p.openInParens = saved;
}

}  // namespace vexa
