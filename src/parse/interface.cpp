// Interface declarations: "interface" is a plain word, so a look-ahead over
// the whole body decides whether a line starts one. The node's members
// begin with the hidden fields $obj and $itab (an object pointer and an
// interface-table pointer).
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/parser.h"

namespace vexa {

namespace {

bool StartsMemberLine(Parser& p, int32_t i) {
  switch (KindAtIndex(p, i)) {
    case TK_HASH: case KW_AS: case KW_ABSTRACT: case KW_CONST: case KW_CONSTRUCTOR: case KW_DECLARE:
    case KW_DESTRUCTOR: case KW_DIM: case KW_FUNCTION: case 162 /* IMPLEMENTS */: case KW_OPERATOR:
    case KW_PRIVATE: case KW_PROPERTY: case KW_PROTECTED: case KW_PUBLIC: case KW_STATIC: case KW_SUB:
    case KW_VIRTUAL:
      return true;
    case TK_IDENT:
      return IdentIs(p, i, "inherits") || KindAtIndex(p, i + 1) == KW_AS;
    default:
      return false;
  }
}

std::string WordAt(Parser& p, const Token& t) {
  std::string w = t.kind == TK_IDENT ? NameText(p, static_cast<uint32_t>(t.payload)) : std::string(TokenKindSpelling(t.kind));
  for (char& ch : w)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return w;
}

int32_t AnyPtrField(Parser& p, uint32_t at, const char* name) {
  DeclRecord any;
  any.name = static_cast<uint32_t>(InternName(*p.interner, "any"));
  any.op = KW_ANY;
  DeclRecord ptr;
  ptr.a = AstDecl(p, N_TYPEREF, at, any);
  int32_t ptrNode = AstDecl(p, N_TYPEREF, at, ptr);
  OrNodeFlags(*p.tree, ptrNode, NF_PTR);
  DeclRecord field;
  field.name = static_cast<uint32_t>(InternName(*p.interner, name));
  field.a = ptrNode;
  return AstDecl(p, N_FIELD, at, field);
}

}  // namespace

bool IdentIs(Parser& p, int32_t i, std::string_view word) {
  Token t = TokenAtIndex(p, i);
  return t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), word);
}

void SkipToLineEnd(Parser& p) {
  while (CurrentKind(p) != TK_EOL && !AtInputEnd(p)) Advance(p);
}

namespace {

// A line of a body that declares: DECLARE or an inherits line. A body that
// holds one is taken for an interface even when its END INTERFACE is
// missing; without one the lines may be a call of a procedure named
// interface and the statements after it.
bool DeclaresMember(Parser& p, int32_t i) {
  return KindAtIndex(p, i) == KW_DECLARE || IdentIs(p, i, "inherits");
}

// A member line that opens a block when no DECLARE stands before its word.
bool OpensBlock(Parser& p, int32_t i) {
  switch (KindAtIndex(p, i)) {
    case KW_SUB: case KW_FUNCTION: case KW_PROPERTY: case KW_CONSTRUCTOR: case KW_DESTRUCTOR: case KW_OPERATOR:
      return true;
    default:
      return false;
  }
}

// The look-ahead over an interface body, at the word interface: the index of
// the token where the body ends (its END INTERFACE, or for a body left
// unclosed the first line that cannot belong to it), or -1 when the line
// starts no interface.
int32_t InterfaceBodyEnd(Parser& p) {
  if (p.bodyDepth > 0 || p.procDepth > 0) return -1;
  int32_t i = p.cursor;
  if (!IdentIs(p, i, "interface") || KindAtIndex(p, i + 1) != TK_IDENT) return -1;
  int32_t j = i + 2;
  if (KindAtIndex(p, j) == TK_LPAREN) {
    if (!IdentIs(p, j + 1, "of")) return -1;
    while (TokenAvailable(p, j) && KindAtIndex(p, j) != TK_RPAREN && KindAtIndex(p, j) != TK_EOL) {
      if (KindAtIndex(p, j) == TK_EOF) return -1;
      ++j;
    }
    if (KindAtIndex(p, j) != TK_RPAREN) return -1;
    ++j;
  }
  if (KindAtIndex(p, j) != TK_EOL) return -1;
  int32_t firstDeclaring = -1;  // the first line that declares a member
  int32_t lastOpening = -1;     // the latest line that may open a block
  // Unclosed: the body ends at `at` when a line before it declares a member.
  auto unclosedAt = [&](int32_t at) { return firstDeclaring >= 0 && firstDeclaring < at ? at : -1; };
  for (;;) {
    while (KindAtIndex(p, j) == TK_EOL) ++j;
    uint16_t k = KindAtIndex(p, j);
    if (k == TK_EOF || !TokenAvailable(p, j)) return unclosedAt(j);
    if (k == KW_END) {
      if (IdentIs(p, j + 1, "interface")) return j;
      // An END SUB, END FUNCTION ... closes the block its opening line
      // began, so that line is the first one past the body.
      return unclosedAt(lastOpening >= 0 ? lastOpening : j);
    }
    if (!StartsMemberLine(p, j)) return unclosedAt(j);
    if (DeclaresMember(p, j) && firstDeclaring < 0) firstDeclaring = j;
    if (OpensBlock(p, j)) lastOpening = j;
    while (TokenAvailable(p, j) && KindAtIndex(p, j) != TK_EOL) {
      if (KindAtIndex(p, j) == TK_EOF) return unclosedAt(j);
      ++j;
    }
    if (!TokenAvailable(p, j)) return unclosedAt(j);
  }
}

}  // namespace

bool IsInterfaceAhead(Parser& p) { return InterfaceBodyEnd(p) >= 0; }

int32_t ParseInterface(Parser& p) {
  Token word = CurrentToken(p);
  uint32_t at = word.offset;
  int32_t f = p.cursor;
  const int32_t bodyEnd = InterfaceBodyEnd(p);
  Advance(p);
  DeclRecord d;
  Token nameTok = CurrentToken(p);
  if (IsNameToken(nameTok.kind)) {
    d.name = NameOfToken(p, nameTok);
    Advance(p);
  }
  if (CurrentKind(p) == TK_LPAREN && IdentIs(p, p.cursor + 1, "of")) {
    Advance(p);
    Advance(p);
    d.b = ParseTypeParamList(p);
  }
  SkipToStatementEnd(p);
  std::vector<int32_t> members{AnyPtrField(p, at, "$obj"), AnyPtrField(p, at, "$itab")};
  std::vector<int32_t> inherits;
  bool memberSeen = false;
  ++p.bodyDepth;
  for (;;) {
    SkipNewlines(p);
    if (AtInputEnd(p) || CurrentKind(p) == KW_END || (bodyEnd >= 0 && p.cursor >= bodyEnd)) break;
    if (CurrentKind(p) == TK_HASH) {
      SkipToLineEnd(p);
      continue;
    }
    int32_t r = p.cursor;
    uint16_t next = KindAtIndex(p, p.cursor + 1);
    if (IdentIs(p, p.cursor, "inherits") && (next == TK_DOT || next == TK_IDENT)) {
      if (memberSeen && !p.errorReported)
        ReportDiag(*p.sink, kVXA0435, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)), "inherits");
      Advance(p);
      do {
        int32_t before = p.cursor;
        int32_t type = ParseTypeSpec(p);
        if (p.cursor == before) break;
        inherits.push_back(type);
      } while (Accept(p, TK_COMMA));
    } else {
      Accept(p, KW_DECLARE);
      Token o = CurrentToken(p);
      std::string w = WordAt(p, o);
      uint16_t k = o.kind;
      uint16_t after = KindAtIndex(p, p.cursor + 1);
      bool procWord = k == KW_FUNCTION || k == KW_PROPERTY || k == KW_SUB ||
                      (k == KW_CONST && (after == KW_FUNCTION || after == KW_PROPERTY || after == KW_SUB));
      if (k == KW_ABSTRACT || k == KW_PRIVATE || k == KW_PROTECTED || k == KW_PUBLIC || k == KW_STATIC ||
          k == KW_VIRTUAL) {
        if (!p.errorReported) ReportDiag(*p.sink, kVXA0429, SpanAt(static_cast<int32_t>(o.offset)), w);
        SkipToLineEnd(p);
      } else if (procWord) {
        int32_t m = ParseProcDeclaration(p, true);
        if (m != 0) {
          if (NodeKindAt(*p.tree, m) == N_PROC) {
            const char* flagWord = nullptr;
            if (DeclOfNode(*p.tree, m).declFlags & kModOverride) flagWord = "override";
            if (AstAttrLookup(*p.tree, m)) flagWord = "implements";
            if (flagWord && !p.errorReported) ReportDiag(*p.sink, kVXA0429, SpanAt(static_cast<int32_t>(o.offset)), flagWord);
          }
          members.push_back(m);
          memberSeen = true;
        }
      } else {
        if (!p.errorReported) ReportDiag(*p.sink, kVXA0428, SpanAt(static_cast<int32_t>(o.offset)), w);
        SkipToLineEnd(p);
      }
    }
    if (p.cursor == r) Advance(p);
    SkipToStatementEnd(p);
  }
  --p.bodyDepth;
  if (!inherits.empty()) d.c = AstList(p, N_BLOCK, at, 0, inherits);
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(members.size());
  p.tree->items.insert(p.tree->items.end(), members.begin(), members.end());
  if (CurrentKind(p) == KW_END && IdentIs(p, p.cursor + 1, "interface")) {
    Advance(p);
    Advance(p);
  } else {
    if (!p.errorReported) {
      ParseError(p, kVXA0405, "INTERFACE");
      AddRelatedNote(*p.sink, kVXA0905, SpanAt(static_cast<int32_t>(at)), "INTERFACE");
    }
    // A body left unclosed ends before the line that cannot belong to it;
    // the line end before it ends this statement, so that line is parsed
    // as the statement it is.
    if (bodyEnd >= 0 && p.cursor == bodyEnd && KindAtIndex(p, p.cursor - 1) == TK_EOL) --p.cursor;
  }
  int32_t node = AstDecl(p, N_INTERFACE, at, d);
  if (d.b) RecordTokenSpan(*p.tree, node, f, p.cursor);
  return node;
}

}  // namespace vexa
