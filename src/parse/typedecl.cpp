// TYPE, UNION and CLASS declarations with their fields and member
// declarations, and the alias form of TYPE.
#include "src/driver/diagnostics.h"
#include "src/driver/interner.h"
#include "src/parse/parser.h"

namespace vexa {

int32_t ParseTypeDecl(Parser& p, uint16_t access);

namespace {

void SetRun(Parser& p, DeclRecord& d, const std::vector<int32_t>& items) {
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(items.size());
  p.tree->items.insert(p.tree->items.end(), items.begin(), items.end());
}

// Field bounds: pairs (lower, upper) per dimension; lower 0 without TO.
void ParseFieldBounds(Parser& p, DeclRecord& r) {
  if (!Accept(p, TK_LPAREN)) return;
  std::vector<int32_t> pairs;
  auto part = [&]() {
    Token t = CurrentToken(p);
    if (t.kind == TK_ELLIPSIS) {
      Advance(p);
      return AstPlain(p, N_ELLIPSIS, t.offset, 0);
    }
    return ParseExpression(p, 1);
  };
  if (CurrentKind(p) != TK_RPAREN) {
    do {
      int32_t before = p.cursor;
      int32_t first = part();
      if (p.cursor == before) break;
      if (Accept(p, KW_TO)) {
        pairs.push_back(first);
        pairs.push_back(part());
      } else {
        pairs.push_back(0);
        pairs.push_back(first);
      }
    } while (Accept(p, TK_COMMA));
  }
  Expect(p, TK_RPAREN, ")");
  SetRun(p, r, pairs);
}

int32_t ParseField(Parser& p, uint32_t name, uint32_t offset, int32_t sharedType, uint32_t access, uint16_t dimOp) {
  DeclRecord r;
  r.name = name;
  ParseFieldBounds(p, r);
  if (r.count > 0) r.op = dimOp;
  // A bit width follows a ':' separator, which the lexer reads as a line
  // end; it may stand before or after the type.
  auto width = [&]() {
    Token t = CurrentToken(p);
    if (r.b == 0 && t.kind == TK_EOL && (t.flags & TF_COLON) && KindAtIndex(p, p.cursor + 1) == TK_INT) {
      Advance(p);
      r.b = ParseExpression(p, 9);
    }
  };
  width();
  if (Accept(p, KW_AS)) r.a = ParseTypeSpec(p);
  else r.a = sharedType;
  width();
  if (Accept(p, TK_EQ) || Accept(p, TK_FATARROW)) r.c = ParseExpression(p, 1);
  r.declFlags = access;
  return AstDecl(p, N_FIELD, offset, r);
}

}  // namespace

int32_t ParseTypeDecl(Parser& p, uint16_t access) {
  (void)access;
  Token head = CurrentToken(p);
  bool isClass = head.kind == KW_CLASS;
  bool isUnion = head.kind == KW_UNION;
  Advance(p);
  DeclRecord d;
  Token nameTok = CurrentToken(p);
  if (IsNameToken(nameTok.kind)) {
    d.name = NameOfToken(p, nameTok);
    Advance(p);
  } else if (isClass) {
    return ParseError(p, kRowExpectedIdent, "");
  }
  // TYPE name AS type: an alias.
  if (!isClass && !isUnion && CurrentKind(p) == KW_AS) {
    Advance(p);
    DeclRecord a;
    a.name = d.name;
    a.a = ParseTypeSpec(p);
    return AstDecl(p, N_TYPEDEF, head.offset, a);
  }
  if (CurrentKind(p) == static_cast<uint16_t>(148)) {
    Advance(p);
    d.c = ParseTypeSpec(p);
  }
  if (CurrentKind(p) == static_cast<uint16_t>(150) && NextKindIs(p, TK_EQ)) {
    Advance(p);
    Advance(p);
    int32_t e = ParseExpression(p, 1);
    int64_t align = 0;
    if (FoldConstant(p, e, align) && align > 0 && align <= 0xFFFF) d.declFlags |= static_cast<uint32_t>(align);
  }
  if (isClass) d.declFlags |= 0x04000000;
  // A type body nests declarations; it shares the statement nesting limit.
  if (p.statementDepth >= kMaxStatementDepth || p.limitHit) {
    ReportNestingLimit(p, "statements nested more than 1024 deep");
    return AstDecl(p, N_TYPE, head.offset, d);
  }
  ++p.statementDepth;
  ++p.bodyDepth;
  std::vector<int32_t> members;
  if (d.c) {
    DeclRecord base;
    base.name = static_cast<uint32_t>(InternName(*p.interner, "base"));
    base.a = d.c;
    members.push_back(AstDecl(p, N_FIELD, head.offset, base));
  }
  uint32_t section = isClass ? 0x400 : 0;
  for (;;) {
    SkipNewlines(p);
    if (AtInputEnd(p) || CurrentKind(p) == KW_END) break;
    p.errorReported = 0;
    int32_t before = p.cursor;
    Token t = CurrentToken(p);
    uint16_t next = KindAtIndex(p, p.cursor + 1);
    Token nextTok = TokenAtIndex(p, p.cursor + 1);
    bool sectionLine = next == TK_EOL && (nextTok.flags & TF_COLON);
    if ((t.kind == KW_PUBLIC || t.kind == KW_PRIVATE || t.kind == KW_PROTECTED) && sectionLine) {
      section = t.kind == KW_PRIVATE ? 0x400 : t.kind == KW_PROTECTED ? 0x800 : 0;
      Advance(p);
      Advance(p);
      continue;
    }
    if ((t.kind == KW_TYPE || t.kind == KW_UNION) && (next == TK_EOL)) {
      members.push_back(ParseTypeDecl(p, 0));
    } else if (t.kind == KW_AS) {
      Advance(p);
      int32_t type = ParseTypeSpec(p);
      do {
        Token n = CurrentToken(p);
        if (!IsNameToken(n.kind)) {
          members.push_back(ParseError(p, kRowExpectedIdent, ""));
          break;
        }
        Advance(p);
        members.push_back(ParseField(p, NameOfToken(p, n), n.offset, type, section, KW_DIM));
      } while (Accept(p, TK_COMMA));
    } else if (IsNameToken(t.kind) && !StartsDeclarationKind(t.kind) &&
               (next == KW_AS || next == TK_LPAREN || next == TK_EQ ||
                (next == TK_EOL && (nextTok.flags & TF_COLON) && KindAtIndex(p, p.cursor + 2) == TK_INT))) {
      Advance(p);
      members.push_back(ParseField(p, NameOfToken(p, t), t.offset, 0, section, KW_DIM));
      while (Accept(p, TK_COMMA) && IsNameToken(CurrentKind(p))) {
        Token n = CurrentToken(p);
        Advance(p);
        members.push_back(ParseField(p, NameOfToken(p, n), n.offset, 0, section, KW_DIM));
      }
    } else if (StartsDeclarationKind(t.kind)) {
      int32_t node = ParseDeclarationStatement(p);
      uint16_t k = NodeKindAt(*p.tree, node);
      if (section && (k == N_VAR || k == N_CONST || k == N_ENUM || k == N_PROC))
        DeclRefOfNode(*p.tree, node).declFlags |= section;
      members.push_back(node);
    } else {
      members.push_back(ParseError(p, kRowExpectedStatement, ""));
    }
    if (!AtLineEnd(p) && !p.errorReported) ParseError(p, kRowStatementEnd, "");
    SkipToStatementEnd(p);
    if (p.cursor == before) Advance(p);
  }
  --p.bodyDepth;
  --p.statementDepth;
  ExpectBlockEnd(p, head.kind, head.offset);
  SetRun(p, d, members);
  int32_t node = AstDecl(p, N_TYPE, head.offset, d);
  if (isUnion) OrNodeFlags(*p.tree, node, NF_UNION);
  return node;
}

}  // namespace vexa
