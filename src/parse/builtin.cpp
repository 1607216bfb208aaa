// Built-in call forms whose syntax differs from an ordinary call: type
// arguments (cast, cptr, cva_arg, len, sizeof, typeof, procptr, trycast),
// constant iif folding, thread-use detection and THREADCALL.
#include "src/driver/interner.h"
#include "src/parse/builtin.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

int32_t FirstTypeOrExpression(Parser& p, uint16_t k) {
  Token c = CurrentToken(p);
  if (c.kind == KW_TYPEOF || StartsTypeKind(c.kind)) {
    if (!((c.kind == KW_STRING || c.kind == KW_WSTRING) && NextKindIs(p, TK_LPAREN))) return ParseTypeSpec(p);
  }
  if (c.kind == TK_IDENT) {
    int32_t at = p.cursor;
    Advance(p);
    while (CurrentKind(p) == TK_DOT && KindAtIndex(p, p.cursor + 1) == TK_IDENT) {
      Advance(p);
      Advance(p);
    }
    bool generic = AtTypeArgList(p);
    p.cursor = at;
    if (generic) return ParseTypeSpec(p);
  }
  bool trycast = k == TK_IDENT;
  uint16_t next = KindAtIndex(p, p.cursor + 1);
  if (trycast || k == KW_CPTR || k == KW_CAST || (c.kind == TK_IDENT && (next == KW_PTR || next == KW_POINTER)))
    return ParseTypeSpec(p);
  return ParseExpression(p, 1);
}

}  // namespace

bool IsTrycastCall(Parser& p) {
  Token t = CurrentToken(p);
  return t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), "trycast") && NextKindIs(p, TK_LPAREN) &&
         !IsProcName(p, t.payload);
}

int32_t ParseTypeCtxExpr(Parser& p) {
  uint8_t saved = p.inAssert;
  p.inAssert = 1;
  int32_t e = ParseExpression(p, 1);
  p.inAssert = saved;
  return e;
}

int32_t ParseTypeArgCall(Parser& p) {
  Token t = CurrentToken(p);
  uint16_t k = t.kind;
  int32_t head = AstIdentFromToken(p, t);
  Advance(p);
  Advance(p);
  std::vector<int32_t> args;
  if (k == KW_CVA_ARG) {
    args.push_back(ParseExpression(p, 1));
    Expect(p, TK_COMMA, ",");
    args.push_back(ParseTypeSpec(p));
  } else if (k == KW_PROCPTR) {
    uint8_t saved = p.operatorMemberNames;
    p.operatorMemberNames = 1;
    args.push_back(ParseExpression(p, 1));
    p.operatorMemberNames = saved;
    if (Accept(p, TK_COMMA))
      args.push_back(CurrentKind(p) == KW_SUB || CurrentKind(p) == KW_FUNCTION ? ParseTypeSpec(p) : ParseTypeCtxExpr(p));
  } else if (CurrentKind(p) != TK_RPAREN) {
    args.push_back(FirstTypeOrExpression(p, k));
    while (Accept(p, TK_COMMA)) args.push_back(ParseExpression(p, 1));
  }
  Expect(p, TK_RPAREN, ")");
  return ParsePostfix(p, AstList(p, N_CALL, t.offset, head, args));
}

int32_t FoldConstIif(Parser& p, int32_t node) {
  SyntaxTree& t = *p.tree;
  if (NodeKindAt(t, node) != N_CALL) return node;
  ListHeader h = ListOfNode(t, node);
  if (h.count != 3 || NodeKindAt(t, h.head) != N_IDENT || !NameIs(p, IdentOfNode(t, h.head).name, "iif")) return node;
  int64_t v = 0;
  if (!FoldConstant(p, ItemAt(t, h.start), v)) return node;
  return ItemAt(t, h.start + (v != 0 ? 1 : 2));
}

void NoteThreadUse(Parser& p, const Token& tok) {
  if (!p.tokenSource || p.threadUseNoted || tok.kind != TK_IDENT) return;
  uint32_t name = static_cast<uint32_t>(tok.payload);
  if (NameIs(p, name, "threadcreate") || NameIs(p, name, "threadwait")) {
    p.threadUseNoted = 1;
    EnableMultithreadMacro(*p.tokenSource);
  }
}

int32_t ParseThreadCall(Parser& p) {
  Token t = CurrentToken(p);
  Advance(p);
  if (!p.threadUseNoted && p.tokenSource) {
    p.threadUseNoted = 1;
    EnableMultithreadMacro(*p.tokenSource);
  }
  int32_t operand = ParseExpression(p, 17);
  DeclRecord d;
  d.op = KW_THREADCALL;
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = 1;
  p.tree->items.push_back(operand);
  return AstDecl(p, N_INTRINSIC, t.offset, d);
}

}  // namespace vexa
