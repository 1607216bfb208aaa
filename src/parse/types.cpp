// Type specifiers: named, keyword, dotted, generic, tuple, procedure and
// TYPEOF types with their pointer levels. Nesting is bounded: a crafted
// file of nested tuples, generic arguments or TYPEOF operands reports
// VXA0991 instead of exhausting the stack.
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/parser.h"

namespace vexa {

namespace {

// Builds a token that holds a kind and nothing else, for a keyword the source does not spell.
// INTEGER<16> becomes SHORT this way, and UNSIGNED LONG becomes ULONG.
uint32_t KeywordName(Parser& p, uint16_t kind) {
  Token t;
  t.kind = kind;
  return NameOfToken(p, t);
}

// Each pointer word wraps the type read so far in a new N_TYPEREF whose a field is the pointee, so
// the outermost node is the last PTR written. INTEGER PTR PTR gives three nodes, and callers must
// go on with the returned one.
int32_t PointerLevel(Parser& p, uint32_t offset, int32_t pointee) {
  DeclRecord d;
  d.a = pointee;
  int32_t node = AstDecl(p, N_TYPEREF, offset, d);
  OrNodeFlags(*p.tree, node, NF_PTR);
  return node;
}

// Expects the cursor on the opening parenthesis. The first token is consumed before depth is
// tested, so the loop ends just past the matching ')' or at the end of input.
void SkipGroup(Parser& p) {
  int32_t depth = 0;
  do {
    uint16_t k = CurrentKind(p);
    if (k == TK_LPAREN) ++depth;
    else if (k == TK_RPAREN) --depth;
    Advance(p);
  } while (depth > 0 && !AtInputEnd(p));
}

int32_t ParseTupleType(Parser& p, uint32_t offset) {
  Token open = CurrentToken(p);
  Advance(p);
  // Elements are gathered locally because a nested tuple or argument list appends to the same tree
  // items while it is parsed. Adding them in one go at the end keeps this tuple's start and count
  // range contiguous.
  std::vector<int32_t> elements;
  std::vector<uint32_t> names;
  bool failed = false;
  if (CurrentKind(p) != TK_RPAREN) {
    do {
      Token first = CurrentToken(p);
      uint32_t name = 0;
      if (IsNameToken(first.kind) && NextKindIs(p, KW_AS)) {
        // Identifiers are reduced to their lower-case id, so the duplicate test below ignores
        // case: (a AS LONG, A AS LONG) is refused.
        name = first.kind == TK_IDENT
                   ? static_cast<uint32_t>(InternedLowerId(*p.interner, first.payload))
                   : NameOfToken(p, first);
        Advance(p);
        Advance(p);
      }
      int32_t before = p.cursor;
      int32_t t = ParseTypeSpec(p);
      elements.push_back(t);
      // ParseTypeSpec can return without consuming a token, as it does at the nesting limit.
      // Without this break a caller could keep collecting elements that were not there.
      if (p.cursor == before) break;
      if (name && NodeKindAt(*p.tree, t) == N_TYPEREF) DeclEditor(*p.tree, t)->extra = static_cast<int32_t>(name);
      // Only the first problem in a tuple is told, and none once a syntax error has been reported.
      // The failed flag also silences the element count check after the loop.
      if (!failed && !p.errorReported && NodeKindAt(*p.tree, t) == N_TYPEREF) {
        DeclRecord d = DeclOfNode(*p.tree, t);
        bool pointer = NodeFlagsAt(*p.tree, t) & NF_PTR;
        // A string type with a length in c is refused as an element, as is ANY. A pointer to
        // either passes, since NF_PTR sits on the outermost node, the one tested here.
        bool fixedString = (d.op == KW_STRING || d.op == KW_WSTRING || d.op == KW_ZSTRING) && d.c != 0;
        if (!pointer && (d.op == KW_ANY || fixedString)) {
          ReportDiag(*p.sink, kVXA0823, SpanAt(static_cast<int32_t>(first.offset)));
          failed = true;
        } else if (name) {
          bool seen = false;
          for (uint32_t n : names) seen = seen || n == name;
          if (seen) {
            ReportDiag(*p.sink, kVXA0822, SpanAt(static_cast<int32_t>(first.offset)), NameText(p, name));
            failed = true;
          } else {
            names.push_back(name);
          }
        }
      }
    } while (Accept(p, TK_COMMA));
  }
  Expect(p, TK_RPAREN, ")");
  // Both () and (INTEGER) end up here, with zero and one element; the report points at the opening
  // parenthesis.
  if (!failed && !p.errorReported && elements.size() < 2)
    ReportDiag(*p.sink, kVXA0821, SpanAt(static_cast<int32_t>(open.offset)));
  DeclRecord d;
  // The parenthesis kind in op is what marks this type reference as a tuple.
  d.op = TK_LPAREN;
  int32_t start = static_cast<int32_t>(p.tree->items.size());
  p.tree->items.insert(p.tree->items.end(), elements.begin(), elements.end());
  d.start = start;
  d.count = static_cast<int32_t>(elements.size());
  return AstDecl(p, N_TYPEREF, offset, d);
}

int32_t ParseProcType(Parser& p, uint32_t offset, uint16_t constFlag) {
  DeclRecord d;
  d.op = CurrentKind(p);
  bool isSub = d.op == KW_SUB;
  Advance(p);
  // Zero means that no convention was written, which lets CheckVariadicParams choose the effective
  // one. When several are written, the last one wins.
  int32_t code = 0;
  while (IsCallingConventionKind(CurrentKind(p))) {
    uint16_t k = CurrentKind(p);
    if (k == KW_CDECL) code = 1;
    else if (k == KW_STDCALL) code = 2;
    else if (k == KW_PASCAL) code = 3;
    Advance(p);
  }
  ParseParamList(p, d);
  CheckVariadicParams(p, d, code, false, false);
  bool byref = Accept(p, KW_BYREF);
  // A BYREF result needs a FUNCTION with a result type after it, so SUB with BYREF and FUNCTION
  // with BYREF but no AS are both reported.
  if (byref && (isSub || CurrentKind(p) != KW_AS)) ReportDiag(*p.sink, kVXA0731, SpanAt(static_cast<int32_t>(offset)));
  if (Accept(p, KW_AS)) d.a = ParseTypeSpec(p);
  // Empty parentheses after the result type are reported and then consumed, so the caller does not
  // trip over them as well.
  if (CurrentKind(p) == TK_LPAREN && NextKindIs(p, TK_RPAREN) && d.a) {
    ReportDiag(*p.sink, kVXA0837, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
    Advance(p);
    Advance(p);
  }
  if (byref) d.declFlags |= kModByrefResult;
  if (code == 1) d.declFlags |= kModCdecl;
  if (code == 2) d.declFlags |= kModStdcall;
  if (code == 3) d.declFlags |= kModPascal;
  int32_t node = AstDecl(p, N_TYPEREF, offset, d);
  OrNodeFlags(*p.tree, node, static_cast<uint16_t>(constFlag | NF_PROC_TYPE));
  // A named result type has already taken the pointer words after it: FUNCTION() AS INTEGER PTR
  // returns a pointer, while SUB() PTR is a pointer to a procedure and gets its level here.
  while (CurrentKind(p) == KW_PTR || CurrentKind(p) == KW_POINTER) {
    Advance(p);
    node = PointerLevel(p, offset, node);
  }
  return node;
}

void ParseTypeofOperand(Parser& p, DeclRecord& d) {
  // Entered with the cursor on '('. A lone identifier, as in TYPEOF(x), is kept as its payload in
  // extra2 and not parsed as an expression; SkipGroup then takes all three tokens.
  Token a = TokenAtIndex(p, p.cursor + 1);
  if (a.kind == TK_IDENT && KindAtIndex(p, p.cursor + 2) == TK_RPAREN) {
    d.extra2 = static_cast<uint32_t>(a.payload);
    SkipGroup(p);
    return;
  }
  // Held back: try the operand as an expression; keep it when it closes.
  int32_t at = p.cursor;
  uint8_t savedReported = p.errorReported;
  int32_t savedCount = p.errorCount;
  // Marking an error as already reported holds back messages during the trial. The count still
  // shows whether a slip occurred, and both values are restored whether or not the operand is
  // kept.
  p.errorReported = 1;
  Advance(p);
  int32_t x = ParseExpression(p, 1);
  // An expression with a slip held back inside it ('y +') is no operand:
  // kept, its slip would be told nowhere.
  bool keep = x != 0 && CurrentKind(p) == TK_RPAREN && NodeKindAt(*p.tree, x) != N_ERROR && p.errorCount == savedCount;
  p.errorReported = savedReported;
  p.errorCount = savedCount;
  if (keep) {
    d.b = x;
    Advance(p);
    return;
  }
  p.cursor = at;
  // The operand ends on its own line: a ')' left out is told there, not
  // taken from a later line with all the lines before it.
  int32_t depth = 0;
  // Reached when the operand is not a usable expression: its tokens are skipped by matching
  // parentheses, and d gets neither an expression nor a name.
  do {
    const uint16_t k = CurrentKind(p);
    if (k == TK_EOL || k == TK_EOF) {
      Expect(p, TK_RPAREN, ")");
      return;
    }
    if (k == TK_LPAREN) ++depth;
    else if (k == TK_RPAREN) --depth;
    Advance(p);
  } while (depth > 0 && !AtInputEnd(p));
}

// The tokens a type may go on with after its name: a width, a dotted name,
// type arguments, an alias, a length, CONST and the pointer words.
bool StartsTypeTail(uint16_t k) {
  // Both short paths, in ParseTypeSpecInner and in the general reader, trust this list. A new kind
  // of tail must be added here too, or types followed by it are finished before the code that
  // reads it is reached.
  switch (k) {
    case TK_LT: case TK_DOT: case TK_LPAREN: case KW_ALIAS: case TK_STAR: case KW_CONST: case KW_PTR:
    case KW_POINTER:
      return true;
    default:
      return false;
  }
}

// Reads in a fixed order: leading dot, CONST, base name, width, dotted parts, type arguments,
// alias, length, pointer words. Kept out of line so that its large frame is not paid for by each
// plain keyword type.
[[gnu::noinline]] int32_t ParseTypeSpecGeneral(Parser& p) {
  Token first = CurrentToken(p);
  uint32_t offset = first.offset;
  DeclRecord d;
  uint16_t constFlag = 0;
  bool global = false;
  auto leadingDot = [&]() {
    if (CurrentKind(p) != TK_DOT || !TokenAvailable(p, p.cursor + 1)) return;
    uint16_t next = KindAtIndex(p, p.cursor + 1);
    if (IsNameToken(next)) {
      Advance(p);
      global = true;
    } else if (next == TK_DOT) {
      Advance(p);
      Advance(p);
      global = true;
    }
  };
  leadingDot();
  while (CurrentKind(p) == KW_CONST) {
    Advance(p);
    constFlag = NF_CONST_TYPE;
  }
  // Tried a second time so that the dot may also follow CONST, as in CONST .Foo.
  if (!global) leadingDot();
  uint16_t k = CurrentKind(p);
  if (k == KW_FUNCTION || k == KW_SUB) return ParseProcType(p, offset, constFlag);
  Token base = CurrentToken(p);
  if (k == TK_IDENT) {
    d.name = static_cast<uint32_t>(base.payload);
    d.op = TK_IDENT;
    Advance(p);
  } else if (k == TK_LPAREN) {
    return ParseTupleType(p, offset);
  } else if (IsKeywordKind(k)) {
    d.name = NameOfToken(p, base);
    d.op = k;
    Advance(p);
    if (k == KW_TYPEOF && CurrentKind(p) == TK_LPAREN) ParseTypeofOperand(p, d);
    if (k == KW_UNSIGNED) {
      uint16_t n = CurrentKind(p);
      // UNSIGNED before a known integer keyword is folded into the unsigned keyword, both op and
      // name. Before an identifier only the name is replaced and op stays KW_UNSIGNED; before
      // anything else the word stands alone.
      uint16_t to = n == KW_BYTE ? KW_UBYTE : n == KW_INTEGER ? KW_UINTEGER : n == KW_LONG ? KW_ULONG
                    : n == KW_LONGINT ? KW_ULONGINT : n == KW_SHORT ? KW_USHORT : 0;
      if (n == TK_IDENT) {
        d.name = static_cast<uint32_t>(CurrentToken(p).payload);
        Advance(p);
      } else if (to) {
        d.op = to;
        d.name = KeywordName(p, to);
        Advance(p);
      }
    }
  } else {
    return ParseError(p, kVXA0406, "");
  }
  // Most types end at their name: when the next token starts none of the
  // tails below, the node is built at once.
  if (!global && !StartsTypeTail(CurrentKind(p))) {
    int32_t node = AstDecl(p, N_TYPEREF, offset, d);
    OrNodeFlags(*p.tree, node, constFlag);
    return node;
  }
  if ((d.op == KW_INTEGER || d.op == KW_UINTEGER) && CurrentKind(p) == TK_LT) {
    int32_t at = p.cursor;
    Advance(p);
    Token lit = CurrentToken(p);
    // Stays zero when the token is not an integer or its payload index is out of range, and zero
    // fails the width test below.
    uint64_t bits = 0;
    if (lit.kind == TK_INT && p.payloads && lit.payload >= 0 && lit.payload < static_cast<int32_t>(p.payloads->size()))
      bits = (*p.payloads)[static_cast<size_t>(lit.payload)].intLow;
    bool ok = bits == 8 || bits == 16 || bits == 32 || bits == 64;
    if (ok) {
      Advance(p);
      Token close = CurrentToken(p);
      // In INTEGER<16>=5 the closing '>' arrives joined to the '='. The token is rewritten in
      // place as '=' and the cursor stays on it, so the caller still finds its initializer. The
      // flag lets a second reading of the same tokens, after a cursor reset, accept that '=' as a
      // width already closed.
      if (close.kind == TK_GE) {
        Token& t = (*p.tokens)[static_cast<size_t>(p.cursor)];
        t.kind = TK_EQ;
        t.offset += 1;
        t.length = 1;
        t.flags |= 0x2000;
      } else if (close.kind == TK_EQ && (close.flags & 0x2000)) {
      } else if (close.kind == TK_GT) {
        Advance(p);
      } else {
        ok = false;
      }
    }
    if (ok) {
      bool u = d.op == KW_UINTEGER;
      uint16_t to = bits == 8 ? (u ? KW_UBYTE : KW_BYTE) : bits == 16 ? (u ? KW_USHORT : KW_SHORT)
                    : bits == 32 ? (u ? KW_ULONG : KW_LONG) : (u ? KW_ULONGINT : KW_LONGINT);
      d.op = to;
      d.name = KeywordName(p, to);
    } else {
      // Not a valid width: the cursor returns to '<' and the type stays a plain INTEGER or
      // UINTEGER.
      p.cursor = at;
    }
  }
  if (global && d.qualifier == 0) d.qualifier = static_cast<uint32_t>(InternName(*p.interner, ""));
  while (CurrentKind(p) == TK_DOT) {
    Advance(p);
    Token part = CurrentToken(p);
    if (!IsNameToken(part.kind)) {
      // 'As Bus.': the name the dot leads to is left out, and the type
      // would be read as the namespace or the record before it.
      ParseError(p, kVXA0402, "");
      break;
    }
    // For A.B.C the first round gives qualifier A and name B, the second gives qualifier A.B and
    // name C. The op field keeps the kind of the first word throughout.
    if (d.qualifier == 0) d.qualifier = d.name;
    else d.qualifier = static_cast<uint32_t>(InternName(*p.interner, NameText(p, d.qualifier) + "." + NameText(p, d.name)));
    d.name = NameOfToken(p, part);
    Advance(p);
  }
  if (AtTypeArgList(p)) {
    Advance(p);
    Advance(p);
    std::vector<int32_t> args;
    do {
      int32_t before = p.cursor;
      args.push_back(ParseTypeSpec(p));
      if (p.cursor == before) break;
    } while (Accept(p, TK_COMMA));
    Expect(p, TK_RPAREN, ")");
    // The start is taken only now, after the arguments are parsed, because nested lists have added
    // their own items in the meantime.
    d.start = static_cast<int32_t>(p.tree->items.size());
    d.count = static_cast<int32_t>(args.size());
    p.tree->items.insert(p.tree->items.end(), args.begin(), args.end());
  }
  if (CurrentKind(p) == KW_ALIAS && KindAtIndex(p, p.cursor + 1) == TK_STRING) {
    Advance(p);
    d.b = ParseExpression(p, 17);
  }
  if (CurrentKind(p) == TK_STAR) {
    uint16_t n = KindAtIndex(p, p.cursor + 1);
    // The star is taken as a length only when the next token can begin one; otherwise it is left
    // for the caller.
    if (n == TK_IDENT || n == TK_INT || n == TK_LPAREN || n == KW_CAST || n == KW_CPTR || n == KW_LEN) {
      Advance(p);
      d.c = ParseExpression(p, 9);
    }
  }
  int32_t node = AstDecl(p, N_TYPEREF, offset, d);
  OrNodeFlags(*p.tree, node, constFlag);
  for (;;) {
    // Remembers whether CONST stood before the pointer word, since the next line skips it. In
    // INTEGER CONST PTR PTR the first pointer level is marked const and the second is not. A CONST
    // with no pointer word after it marks the node reached so far.
    uint16_t kk = CurrentKind(p);
    while (CurrentKind(p) == KW_CONST) Advance(p);
    if (CurrentKind(p) == KW_PTR || CurrentKind(p) == KW_POINTER) {
      Advance(p);
      node = PointerLevel(p, offset, node);
      if (kk == KW_CONST) OrNodeFlags(*p.tree, node, NF_CONST_TYPE);
      continue;
    }
    if (kk == KW_CONST) OrNodeFlags(*p.tree, node, NF_CONST_TYPE);
    return node;
  }
}

// Most types are a keyword alone, as INTEGER or STRING: read here without
// the general reader's frame. A keyword the general reader treats apart,
// or one followed by a tail, goes to it from the start, the cursor put
// back: the name is interned, when at all, and the token after it pulled
// in the order the general reader takes them.
int32_t ParseTypeSpecInner(Parser& p) {
  const Token first = CurrentToken(p);
  const uint16_t k = first.kind;
  if (!IsKeywordKind(k) || k == KW_CONST || k == KW_FUNCTION || k == KW_SUB || k == KW_TYPEOF || k == KW_UNSIGNED)
    return ParseTypeSpecGeneral(p);
  const int32_t at = p.cursor;
  DeclRecord d;
  d.name = NameOfToken(p, first);
  d.op = k;
  Advance(p);
  if (StartsTypeTail(CurrentKind(p))) {
    p.cursor = at;
    return ParseTypeSpecGeneral(p);
  }
  int32_t node = AstDecl(p, N_TYPEREF, first.offset, d);
  OrNodeFlags(*p.tree, node, 0);
  return node;
}

}  // namespace

void CheckVariadicParams(Parser& p, const DeclRecord& d, int32_t convention, bool isStructor, bool hasImplicitThis) {
  // A default convention of zero switches the whole check off.
  if (p.defaultConvention == 0) return;
  int32_t before = 0, variadic = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t item = ItemAt(*p.tree, d.start + i);
    if (NodeKindAt(*p.tree, item) != N_PARAM) continue;
    if (DeclOfNode(*p.tree, item).op == TK_ELLIPSIS) {
      variadic = item;
      break;
    }
    ++before;
  }
  if (variadic == 0) return;
  int32_t row = 0, effective = 0;
  // With no parameter ahead of the ellipsis there is nothing to start from, whatever the
  // convention. An implicit this counts as one unless the procedure is static, and structors are
  // exempt.
  if (before == 0 && !isStructor && (!hasImplicitThis || (d.declFlags & kModStatic))) {
    row = kVXA0782;
  } else {
    // A written convention wins, then the fixed choice for structors, then the override, then the
    // default. Code 1 is the one ParseProcType gives for CDECL, and it alone accepts an ellipsis:
    // STDCALL, code 2, is refused.
    effective = convention != 0       ? convention
                : isStructor          ? 1
                : p.conventionOverride ? p.conventionOverride
                                       : p.defaultConvention;
    if (effective == 1) return;
    row = kVXA0781;
  }
  // Set before the deferral below, so the parameter is marked as refused even when the message has
  // to wait.
  DeclEditor(*p.tree, variadic)->declFlags = kEllipsisRefused;
  if (p.errorReported) {
    // Entries are stored flat in threes, node, message and convention, so whoever reads the list
    // must step through it in the same order.
    p.deferredChecks.insert(p.deferredChecks.end(), {variadic, row, effective});
    return;
  }
  ReportDiag(*p.sink, row, SpanAt(static_cast<int32_t>(NodeAt(*p.tree, variadic).offset)),
             CallingConventionName(effective));
}

int32_t ParseTypeSpec(Parser& p) {
  // Nested elements, type arguments and procedure results come back through this function, so the
  // depth is counted here, once per type. At the limit an error node is returned and the depth is
  // left unchanged, which keeps the increment and decrement below paired.
  if (p.typeDepth >= kMaxTypeDepth || p.limitHit) {
    int32_t err = AstPlain(p, N_ERROR, CurrentToken(p).offset, 0);
    ReportNestingLimit(p, "types nested more than 256 deep");
    return err;
  }
  ++p.typeDepth;
  int32_t node = ParseTypeSpecInner(p);
  --p.typeDepth;
  return node;
}

}  // namespace vexa
