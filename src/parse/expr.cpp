// Expressions: prefix operators and precedence climbing, primaries and their
// postfix chains, call arguments.
#include <algorithm>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/parse/builtin.h"
#include "src/parse/parser.h"
#include "src/parse/scratch.h"

namespace vexa {

namespace {

// The operand level and node kind of a prefix operator; level 0 for none.
int32_t PrefixLevel(uint16_t k, uint16_t& nodeKind) {
  // The returned level becomes the minLevel of the operand's ParseExpression call, so it sets how
  // much the operator covers. NOT at 7 takes in binary operators of level 7 and up; a minus sign
  // at 15 stops at those below 15. nodeKind is written for prefix operators and left alone
  // otherwise.
  switch (k) {
    case TK_AT: nodeKind = N_ADDROF; return 17;
    case TK_PLUS: nodeKind = N_UNARY; return 15;
    case TK_MINUS: nodeKind = N_UNARY; return 15;
    case TK_STAR: nodeKind = N_DEREF; return 17;
    case KW_BYVAL: nodeKind = N_UNARY; return 15;
    case KW_NOT: nodeKind = N_UNARY; return 7;
    default: return 0;
  }
}

// Tells a type keyword used like a call without moving the cursor. The five excluded words may
// begin a type too, but before a parenthesis they are left to be read as names. TYPEOF( gets this
// far outside an assert; inside one ParseOtherOperand has already taken it.
bool IsTypeKeywordCall(Parser& p) {
  uint16_t k = CurrentKind(p);
  if (!NextKindIs(p, TK_LPAREN)) return false;
  if (k == KW_TYPEOF) return true;
  return StartsTypeKind(k) && k != KW_STRING && k != KW_WSTRING && k != KW_SUB && k != KW_FUNCTION &&
         k != KW_CONST;
}

int32_t KeywordAsName(Parser& p) {
  Token tok = CurrentToken(p);
  // The report does not end the parse: the name node is still built below, so the caller gets a
  // usable operand.
  if (tok.kind == KW_BASE && TokenAvailable(p, p.cursor + 1) && !NextKindIs(p, TK_LPAREN) &&
      !NextKindIs(p, TK_DOT))
    ReportDiag(*p.sink, kVXA0735, SpanAt(static_cast<int32_t>(tok.offset)));
  Advance(p);
  return ParsePostfix(p, AstIdentFromToken(p, tok));
}

// The children lie in source order: the placement address if there is one, then the array length
// or the constructor arguments. NF_PLACEMENT is what tells a reader that the first child is an
// address: new(p) T(1, 2) yields p, 1, 2 with that flag.
int32_t ParseNew(Parser& p) {
  Token newTok = CurrentToken(p);
  Advance(p);
  std::vector<int32_t> children;
  bool placement = false;
  if (CurrentKind(p) == TK_LPAREN) {
    Advance(p);
    children.push_back(ParseExpression(p, 1));
    Expect(p, TK_RPAREN, ")");
    placement = true;
  }
  int32_t type = ParseTypeSpec(p);
  uint16_t flags = 0;
  if (CurrentKind(p) == TK_LBRACKET) {
    Advance(p);
    children.push_back(ParseExpression(p, 1));
    Expect(p, TK_RBRACKET, "]");
    flags |= NF_ARRAY;
    if (Accept(p, TK_LBRACE)) {
      Expect(p, KW_ANY, "any");
      Expect(p, TK_RBRACE, "}");
      flags |= NF_NEW_ANY;
    }
  } else if (CurrentKind(p) == TK_LPAREN) {
    Advance(p);
    if (CurrentKind(p) == KW_ANY) {
      Advance(p);
      // T(any) adds no child, so the flag is its one trace and sets it apart from T().
      flags |= NF_USED;
    } else if (CurrentKind(p) != TK_RPAREN) {
      do {
        children.push_back(ParseExpression(p, 1));
      } while (Accept(p, TK_COMMA));
    }
    Expect(p, TK_RPAREN, ")");
  }
  if (placement) flags |= NF_PLACEMENT;
  int32_t node = AstList(p, N_NEW, newTok.offset, type, children);
  OrNodeFlags(*p.tree, node, flags);
  return node;
}

// Expects the cursor on the opening parenthesis. head is the type node, or 0 when no type was
// written. Empty parentheses give a tuple without items, and the result may go on into a postfix
// chain.
int32_t TupleArgumentList(Parser& p, uint32_t offset, int32_t head) {
  Advance(p);
  std::vector<int32_t> items;
  if (CurrentKind(p) != TK_RPAREN) {
    do {
      items.push_back(ParseExpression(p, 1));
    } while (Accept(p, TK_COMMA));
  }
  Expect(p, TK_RPAREN, ")");
  int32_t node = AstList(p, N_TUPLE, offset, head, items);
  OrNodeFlags(*p.tree, node, NF_USED | NF_TYPE_FORM);
  return ParsePostfix(p, node);
}

int32_t ParseTypeConstruction(Parser& p) {
  int32_t at = p.cursor;
  Token typeTok = CurrentToken(p);
  Advance(p);
  if (CurrentKind(p) == TK_LT) {
    Advance(p);
    int32_t type = ParseTypeSpec(p);
    if (!Accept(p, TK_GT)) {
      // Putting the cursor back on TYPE before the error means that none of the failed form counts
      // as read.
      p.cursor = at;
      return ParseError(p, kVXA0400, "");
    }
    uint16_t k = CurrentKind(p);
    if (k == TK_EOL || k == TK_EOF) {
      int32_t node = AstList(p, N_TUPLE, typeTok.offset, type, {});
      OrNodeFlags(*p.tree, node, NF_TYPE_FORM);
      return node;
    }
    if (k == TK_LPAREN) return TupleArgumentList(p, typeTok.offset, type);
    // Without parentheses the single element is read at level 15, like the operand of a unary
    // minus. Binary operators below that level are left to the enclosing expression and apply to
    // the constructed value. NF_USED stays unset here, unlike in the parenthesized form.
    int32_t element = ParseExpression(p, 15);
    int32_t node = AstList(p, N_TUPLE, typeTok.offset, type, {element});
    OrNodeFlags(*p.tree, node, NF_TYPE_FORM);
    return ParsePostfix(p, node);
  }
  if (CurrentKind(p) == TK_LPAREN) return TupleArgumentList(p, typeTok.offset, 0);
  p.cursor = at;
  return ParseError(p, kVXA0400, "");
}

}  // namespace

// A pure look-ahead. The word "of" arrives as an identifier, so it is compared by text, and an
// ordinary call whose first argument is named of also matches.
bool AtTypeArgList(Parser& p) {
  if (CurrentKind(p) != TK_LPAREN) return false;
  Token next = TokenAtIndex(p, p.cursor + 1);
  return next.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(next.payload), "of");
}

void ParseTypeArgList(Parser& p, std::vector<int32_t>& args) {
  // Skips the parenthesis and "of" unchecked, so AtTypeArgList must have returned true at this
  // cursor.
  Advance(p);
  Advance(p);
  do {
    args.push_back(ParseTypeSpec(p));
  } while (Accept(p, TK_COMMA));
  Expect(p, TK_RPAREN, ")");
}

void AttachTypeArgs(Parser& p, int32_t node, std::vector<int32_t>& args) {
  // The start index has to be read before the insert: with 40 items in the tree and two arguments,
  // the node records the run (40, 2). Clearing args afterwards keeps the chain from attaching the
  // same types to a later node.
  int32_t start = static_cast<int32_t>(p.tree->items.size());
  p.tree->items.insert(p.tree->items.end(), args.begin(), args.end());
  RecordExprRun(*p.tree, node, start, static_cast<int32_t>(args.size()));
  args.clear();
}

// Precedence climbing: reads one operand, then folds in binary operators of at least minLevel. A
// nonzero left is an operand the caller has already parsed; it skips the operand step and counts
// as height 1.
int32_t ParseExpression(Parser& p, int32_t minLevel, int32_t left) {
  // Tested before the increment, so this early return leaves exprDepth balanced.
  if (p.exprDepth + 1 > kMaxExprDepth) return ParseError(p, kVXA0403, "256");
  ++p.exprDepth;
  // The tree's height is counted as it is built: an operand is one level
  // above the highest expression inside it (arguments, parentheses), and
  // each operator one above the higher of its operands.
  const int32_t outerSeen = p.heightSeen;
  int32_t height = 1;
  if (left == 0) {
    uint16_t nodeKind = 0;
    Token tok = CurrentToken(p);
    int32_t level = PrefixLevel(tok.kind, nodeKind);
    if (level != 0) {
      Advance(p);
      int32_t operand = ParseExpression(p, level);
      height = p.exprHeight + 1;
      left = AstUnary(p, tok.kind, tok.offset, operand, nodeKind);
    } else {
      // Cleared so that what ParseExprCore leaves here comes from this operand alone. In f(a + b)
      // the argument has height 2, heightSeen becomes 2, and the call as an operand gets height 3.
      p.heightSeen = 0;
      left = ParseExprCore(p);
      height = p.heightSeen + 1;
    }
  }
  int32_t budget = kMaxOperators;
  for (;;) {
    uint32_t k = CurrentKind(p);
    int32_t level = BinaryPrecedence(k);
    // An operator that binds too loosely stays unread for the caller's loop, which holds a lower
    // minLevel.
    if (level == 0 || level < minLevel) break;
    if (budget == 0) {
      ReportOperatorLimit(p);
      break;
    }
    // A chain such as a + b + c grows the tree to the left inside this loop, where exprDepth does
    // not rise, so height needs a limit of its own. The test comes before the operator is
    // consumed; a limit of 0 or less turns it off.
    if (p.maxExprHeight > 0 && height >= p.maxExprHeight) {
      ReportExprHeightLimit(p);
      break;
    }
    --budget;
    uint32_t offset = CurrentToken(p).offset;
    Advance(p);
    // Reading the right side one level higher makes equal operators group to the left: in a - b -
    // c the right operand stops at the second minus, giving (a - b) - c. After IS stands a type,
    // not an expression.
    int32_t right = k == KW_IS ? ParseTypeSpec(p) : ParseExpression(p, level + 1);
    // A type counts as height 1, because p.exprHeight then does not describe the right side.
    height = std::max(height, k == KW_IS ? 1 : p.exprHeight) + 1;
    left = AstBinary(p, static_cast<uint16_t>(k), offset, left, right);
  }
  --p.exprDepth;
  // Two results go back by way of the parser: exprHeight is this expression's own height, which
  // the caller must read before parsing another, and heightSeen is the highest among siblings. For
  // f(a + b, c) the second argument has height 1 and outerSeen keeps the 2 of the first.
  p.exprHeight = height;
  p.heightSeen = std::max(outerSeen, height);
  return left;
}

namespace {

// The operands other than a name or a number.
[[gnu::noinline]] int32_t ParseOtherOperand(Parser& p) {
  Token tok = CurrentToken(p);
  uint16_t k = tok.kind;
  // A case that does not find its special form breaks out instead of failing, so that its keyword
  // can still be tried as a name after the switch.
  switch (k) {
    case KW_CAST: case KW_CPTR: case KW_CVA_ARG: case KW_LEN: case KW_PROCPTR: case KW_SIZEOF:
      if (NextKindIs(p, TK_LPAREN)) return ParseTypeArgCall(p);
      break;
    case KW_TYPEOF:
      // TYPEOF( is an operand within an assert; elsewhere it falls through to the refusal of type
      // keywords below.
      if (p.inAssert && NextKindIs(p, TK_LPAREN)) return ParseTypeArgCall(p);
      break;
    case KW_THREADCALL:
      return ParseThreadCall(p);
    case TK_STRING: {
      Advance(p);
      const int32_t first = AstLiteralFromToken(p, tok);
      // A lone literal, the common case, needs no list.
      if (CurrentKind(p) != TK_STRING) return first;
      ScratchList partsScratch;
      std::vector<int32_t>& parts = partsScratch.list;
      parts.push_back(first);
      while (CurrentKind(p) == TK_STRING) {
        Token more = CurrentToken(p);
        Advance(p);
        parts.push_back(AstLiteralFromToken(p, more));
      }
      return AstList(p, N_STRCAT, tok.offset, 0, parts);
    }
    case TK_LPAREN: {
      Advance(p);
      if (CurrentKind(p) == TK_RPAREN) return ParseError(p, kVXA0400, "");
      ScratchList itemsScratch;
      std::vector<int32_t>& items = itemsScratch.list;
      do {
        // ParseArgument is used rather than ParseExpression so that a tuple may have gaps: (1, ,
        // 3) has three items, the middle one N_ELIDED.
        items.push_back(ParseArgument(p, TK_RPAREN, false));
      } while (Accept(p, TK_COMMA));
      Expect(p, TK_RPAREN, ")");
      // One item keeps its parentheses as N_PAREN, while (a, b) becomes an N_TUPLE marked NF_USED.
      int32_t node = AstList(p, items.size() == 1 ? N_PAREN : N_TUPLE, tok.offset, 0, items);
      if (items.size() > 1) OrNodeFlags(*p.tree, node, NF_USED);
      return ParsePostfix(p, node);
    }
    case TK_LBRACE: {
      Advance(p);
      std::vector<int32_t> items;
      if (CurrentKind(p) != TK_RBRACE) {
        do {
          items.push_back(ParseExpression(p, 1));
        } while (Accept(p, TK_COMMA));
      }
      Expect(p, TK_RBRACE, "}");
      // An initializer is returned without ParsePostfix, so a parenthesis or dot after the brace
      // is not read as part of it.
      return AstList(p, N_INITIALIZER, tok.offset, 0, items);
    }
    case TK_DOT: {
      Token next = TokenAtIndex(p, p.cursor + 1);
      if (next.kind == TK_DOT) {
        Advance(p);
        Advance(p);
        // Two dots give the member access an explicit N_GLOBALSCOPE base; a single leading dot,
        // below, gives it base 0.
        int32_t global = AstPlain(p, N_GLOBALSCOPE, tok.offset, 0);
        Token name = CurrentToken(p);
        // '..' leads a name; alone ('.. = 7') it names nothing, and reached
        // the build as a value.
        if (!IsNameToken(name.kind)) return ParseError(p, kVXA0402, "");
        int32_t id = AstIdentFromToken(p, name);
        Advance(p);
        return ParsePostfix(p, AstMember(p, TK_DOT, tok.offset, global, id));
      }
      if (IsNameToken(next.kind)) {
        Advance(p);
        int32_t id = AstIdentFromToken(p, next);
        Advance(p);
        return ParsePostfix(p, AstMember(p, TK_DOT, tok.offset, 0, id));
      }
      return ParseError(p, kVXA0400, "");
    }
    case KW_NEW:
      return ParseNew(p);
    case KW_TYPE:
      return ParseTypeConstruction(p);
    case KW_CLOSE:
      if (NextKindIs(p, TK_LPAREN)) return ParseCloseFn(p);
      break;
    case KW_GET: case KW_PUT:
      if (NextKindIs(p, TK_LPAREN) && IsGetPutFn(p)) return ParseGetPutFn(p);
      break;
    case KW_INPUT: case KW_WINPUT:
      return ParseInputFn(p);
    case KW_OPEN:
      return ParseOpenFn(p);
    case KW_CVI: case KW_MKI: case KW_CINT: case KW_CUINT: {
      int32_t named = ParseWidthSelectedName(p);
      if (named != 0) return named;
      break;
    }
    case KW_SUB: case KW_FUNCTION: {
      int32_t lambda = TryParseLambda(p);
      if (lambda != 0) return ParsePostfix(p, lambda);
      break;
    }
    default:
      break;
  }
  // Has to come before the keyword test, which would take the type word for a name and its
  // parenthesis for a call.
  if (IsTypeKeywordCall(p)) return ParseError(p, kVXA0400, "");
  if (IsKeywordKind(k)) return KeywordAsName(p);
  return ParseError(p, kVXA0400, "");
}

}  // namespace

// Names and numbers, most operands, are parsed here; the rest go to a
// function of their own, whose frame the common ones do not set up.
int32_t ParseExprCore(Parser& p) {
  const Token tok = CurrentToken(p);
  if (tok.kind == TK_IDENT) {
    // The length of the name rules out the few names with their own
    // handling before their texts are compared.
    const size_t length = InternedView(*p.interner, tok.payload).size();
    if (length == 7 && IsTrycastCall(p)) return ParseTypeArgCall(p);
    Advance(p);
    // The length is a filter ahead of NoteThreadUse: any further name it should see needs its
    // length added here.
    if (length == 12 || length == 10) NoteThreadUse(p, tok);
    return ParsePostfix(p, AstIdentFromToken(p, tok));
  }
  if (tok.kind == TK_INT || tok.kind == TK_FLOAT) {
    Advance(p);
    // Numbers skip ParsePostfix, so nothing after them is taken as a call, index or member.
    return AstLiteralFromToken(p, tok);
  }
  return ParseOtherOperand(p);
}

// Each pass wraps node in the next suffix, so a.b(1) becomes the member access a.b and then a call
// with that as callee. Type arguments are held in pendingTypeArgs across passes until a call,
// index or member access takes them: Box(of integer)(3) fills the list in one pass and attaches it
// to the N_CALL in the next.
int32_t ParsePostfixChain(Parser& p, int32_t node) {
  std::vector<int32_t> pendingTypeArgs;
  for (;;) {
    Token tok = CurrentToken(p);
    if (tok.kind == TK_LPAREN && AtTypeArgList(p)) {
      ParseTypeArgList(p, pendingTypeArgs);
      continue;
    }
    if (tok.kind == TK_LPAREN || tok.kind == TK_LBRACKET) {
      uint16_t closer = tok.kind == TK_LPAREN ? TK_RPAREN : TK_RBRACKET;
      Advance(p);
      ScratchList argsScratch;
      std::vector<int32_t>& args = argsScratch.list;
      if (CurrentKind(p) != closer) {
        // Argument variants that depend on the callee's name.
        uint32_t headName = NodeKindAt(*p.tree, node) == N_IDENT ? IdentOfNode(*p.tree, node).name : 0;
        // The words are four, five, seven and eight bytes long: a name of
        // another length is none of them, which one read of its length says.
        // The text is read once; each comparison tests its length first.
        const std::string_view head =
            headName ? InternedView(*p.interner, static_cast<int32_t>(headName)) : std::string_view();
        const size_t headLength = head.size();
        const bool maybeWord = headLength >= 4 && headLength <= 8 && headLength != 6;
        bool anyArgs = maybeWord && tok.kind == TK_LPAREN &&
                       (AsciiLowerEquals(head, "instr") || AsciiLowerEquals(head, "instrrev") ||
                        AsciiLowerEquals(head, "trim") || AsciiLowerEquals(head, "ltrim") ||
                        AsciiLowerEquals(head, "rtrim"));
        bool procptr = maybeWord && tok.kind == TK_LPAREN && AsciiLowerEquals(head, "procptr");
        bool peek = maybeWord && AsciiLowerEquals(head, "peek");
        do {
          Token a = CurrentToken(p);
          // ANY before a later argument, as in instr(s, any t), wraps that argument in a unary
          // node. The first argument is excluded.
          if (!args.empty() && anyArgs && a.kind == KW_ANY) {
            Advance(p);
            int32_t operand = ParseExpression(p, 1);
            args.push_back(AstUnary(p, KW_ANY, a.offset, operand, N_UNARY));
          } else if (args.size() == 1 && procptr && (a.kind == KW_SUB || a.kind == KW_FUNCTION)) {
            args.push_back(ParseTypeSpec(p));
          } else {
            args.push_back(ParseArgument(p, closer, peek));
          }
        } while (Accept(p, TK_COMMA));
      }
      // A lone argument followed by TO is a slice, such as s[1 to 3]. ParseSliceTail consumes the
      // closer itself, so this path must skip the Expect below.
      if (args.size() == 1 && pendingTypeArgs.empty() && CurrentKind(p) == KW_TO) {
        node = ParseSliceTail(p, node, args, tok.offset, closer);
        continue;
      }
      Expect(p, closer, closer == TK_RPAREN ? ")" : "]");
      node = AstList(p, tok.kind == TK_LPAREN ? N_CALL : N_INDEX, tok.offset, node, args);
      node = FoldConstIif(p, node);
      // Attached after FoldConstIif, since the node it returns is the one the chain goes on with.
      if (!pendingTypeArgs.empty()) AttachTypeArgs(p, node, pendingTypeArgs);
      continue;
    }
    if (tok.kind == TK_DOT || tok.kind == TK_ARROW) {
      Advance(p);
      int32_t stars = 0;
      if (tok.kind == TK_ARROW) {
        while (CurrentKind(p) == TK_STAR) {
          ++stars;
          Advance(p);
        }
      }
      Token name = CurrentToken(p);
      int32_t id = 0;
      if (IsNameToken(name.kind)) {
        Advance(p);
        id = AstIdentFromToken(p, name);
      } else if (p.operatorMemberNames) {
        std::string spelling(TokenKindSpelling(name.kind));
        if (spelling.empty()) return ParseError(p, kVXA0402, "");
        Advance(p);
        // The two bracket tokens are joined so that the index operator has one member name, "[]".
        if (spelling == "[" && CurrentKind(p) == TK_RBRACKET) {
          Advance(p);
          spelling = "[]";
        }
        uint32_t nameId = static_cast<uint32_t>(InternName(*p.interner, spelling));
        // Name 0 stands for no name elsewhere in this chain, so it cannot be used for a member.
        if (nameId == 0) return ParseError(p, kVXA0402, "");
        int32_t file = 0;
        id = AstIdentNamed(p, nameId, name.offset, LocalOffset(*p.sources, static_cast<int32_t>(name.offset), file),
                           name.length);
      } else {
        return ParseError(p, kVXA0402, "");
      }
      node = AstMember(p, tok.kind, tok.offset, node, id);
      if (tok.kind == TK_ARROW) OrNodeFlags(*p.tree, node, NF_ARROW);
      // Box(of integer).count: with no call after the member to take them,
      // the type's arguments stay with the member access.
      if (!pendingTypeArgs.empty() && CurrentKind(p) != TK_LPAREN) AttachTypeArgs(p, node, pendingTypeArgs);
      // The stars after an arrow apply to the member's value, so p->**q is two N_DEREF nodes
      // around the access. Wrapping comes last to keep the flag and the type arguments on the
      // member node.
      for (int32_t i = 0; i < stars; ++i) node = AstUnary(p, TK_STAR, tok.offset, node, N_DEREF);
      continue;
    }
    return node;
  }
}

int32_t ParseArgument(Parser& p, uint16_t closer, bool typed) {
  Token tok = CurrentToken(p);
  bool available = TokenAvailable(p, p.cursor);
  // An empty argument leaves the cursor on the token that ended it. The postfix chain tests for
  // the closer before its first argument only, so f() has no arguments while f(1,) has two, the
  // second N_ELIDED. A closer of 0 means a list without a closing token, where running out of
  // tokens also counts as empty.
  if (available && (tok.kind == TK_COMMA || (closer != 0 && tok.kind == closer) || tok.kind == TK_EOL))
    return AstPlain(p, N_ELIDED, tok.offset, 0);
  if (!available && closer == 0) return AstPlain(p, N_ELIDED, tok.offset, 0);
  if (tok.kind == KW_BYVAL) {
    Advance(p);
    // Level 1 lets BYVAL cover the whole argument, a + b included; as a prefix operator inside an
    // expression it binds at 15.
    int32_t operand = ParseExpression(p, 1);
    return AstUnary(p, KW_BYVAL, tok.offset, operand, N_UNARY);
  }
  return typed ? ParseTypeCtxExpr(p) : ParseExpression(p, 1);
}

// Called with the cursor on TO, after the lower bound is in args. The slice is rewritten as a call
// to a helper named by the bracket style: s[2 to 5] becomes __vxa_slice(s, 2, 5) and a(2 to 5)
// becomes __vxa_aslice(a, 2, 5).
int32_t ParseSliceTail(Parser& p, int32_t base, const std::vector<int32_t>& args, uint32_t bracketOffset,
                       uint16_t closer) {
  Advance(p);  // TO
  int32_t upper = ParseExpression(p, 1);
  Expect(p, closer, closer == TK_RPAREN ? ")" : "]");
  uint32_t name = static_cast<uint32_t>(InternName(*p.interner, closer == TK_RPAREN ? "__vxa_aslice" : "__vxa_slice"));
  int32_t file = 0;
  int32_t position = p.sources ? LocalOffset(*p.sources, static_cast<int32_t>(bracketOffset), file) : 0;
  // The helper's name is not in the source, so its identifier is placed on the opening bracket
  // with a length of 1.
  int32_t callee = AstIdentNamed(p, name, bracketOffset, position, 1);
  return AstList(p, N_CALL, bracketOffset, callee, {base, args.empty() ? 0 : args[0], upper});
}

int32_t ParseExprLine(Parser& p) {
  // Cleared so that an error from earlier parsing does not carry over into this line.
  p.errorReported = 0;
  int32_t node = ParseExpression(p, 1);
  uint16_t k = CurrentKind(p);
  // ParseExpression stops at the first token it cannot use, so anything but the line's end here is
  // leftover text.
  if (k != TK_EOL && k != TK_EOF) return ParseError(p, kVXA0404, "");
  return node;
}

}  // namespace vexa
