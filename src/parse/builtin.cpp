// Built-in call forms whose syntax differs from an ordinary call: type
// arguments (cast, cptr, cva_arg, len, sizeof, typeof, procptr, trycast),
// constant iif folding, thread-use detection and THREADCALL, the file
// functions used inside expressions, and the width-selected conversion names.
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/builtin.h"
#include "src/parse/scratch.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

// sizeof((integer, double)): a parenthesis holding a top-level comma and a
// type word that parses as a tuple type up to its closing parenthesis.
bool ParenOperandIsTupleType(Parser& p) {
  if (CurrentKind(p) != TK_LPAREN) return false;
  bool comma = false, typeWord = false;
  int32_t depth = 0;
  // The scan looks ahead by index and leaves the cursor alone, so its early exits have nothing to
  // restore. Only commas at depth 1 count: (integer, double) has one, while in (f(a, b)) the comma
  // sits at depth 2.
  for (int32_t i = p.cursor;; ++i) {
    if (!TokenAvailable(p, i)) return false;
    uint16_t k = KindAtIndex(p, i);
    if (k == TK_EOF || k == TK_EOL) return false;
    if (k == TK_LPAREN) ++depth;
    else if (k == TK_RPAREN && --depth == 0) break;
    else if (k == TK_COMMA && depth == 1) comma = true;
    else if (k == KW_AS || k == KW_PTR || k == KW_POINTER || StartsTypeKind(k)) typeWord = true;
  }
  if (!comma || !typeWord) return false;
  // From here the type is parsed for real as a trial. The state saved here is put back whatever
  // the outcome, because the caller parses the same tokens again from the parenthesis.
  const int32_t at = p.cursor, errors = p.errorCount;
  const uint8_t reported = p.errorReported;
  const size_t deferred = p.deferredChecks.size();
  DiagMarkState mark = DiagMark(*p.sink);
  // Code that checks errorReported before it reports stays quiet during the trial; what is
  // recorded all the same goes with the rollback to the mark.
  p.errorReported = 1;
  int32_t type = ParseTypeSpec(p);
  // In sizeof((integer, double)) the trial starts at the inner parenthesis, so the token after the
  // type must be the one that closes the call. Anything else there means the parenthesis only
  // began a larger expression.
  bool tuple = type != 0 && NodeKindAt(*p.tree, type) != N_ERROR && CurrentKind(p) == TK_RPAREN;
  DiagRollback(*p.sink, mark);
  p.cursor = at;
  p.errorCount = errors;
  p.errorReported = reported;
  p.deferredChecks.resize(deferred);
  return tuple;
}

// Reads the first argument of a type-argument call, where k is the kind of the word before the
// parenthesis. Clear signs of a type are tried first, then the words whose first argument is a
// type whatever it looks like; the rest is an ordinary expression.
int32_t FirstTypeOrExpression(Parser& p, uint16_t k) {
  Token c = CurrentToken(p);
  if (c.kind == KW_TYPEOF || StartsTypeKind(c.kind)) {
    // STRING or WSTRING with a parenthesis after it may be a call and not a type, so it goes on to
    // the tests below, where cast, cptr and trycast still read it as a type.
    if (!((c.kind == KW_STRING || c.kind == KW_WSTRING) && NextKindIs(p, TK_LPAREN))) return ParseTypeSpec(p);
  }
  if (c.kind == TK_IDENT) {
    // Steps over a dotted name such as a.b.c to see whether type arguments follow, then goes back,
    // since ParseTypeSpec has to start at the name itself.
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
  // trycast is no keyword: ParseTypeArgCall passes the kind of its head token, and an identifier
  // there can only be trycast.
  bool trycast = k == TK_IDENT;
  uint16_t next = KindAtIndex(p, p.cursor + 1);
  if (trycast || k == KW_CPTR || k == KW_CAST || (c.kind == TK_IDENT && (next == KW_PTR || next == KW_POINTER)) ||
      ((k == KW_LEN || k == KW_SIZEOF) && ParenOperandIsTupleType(p)))
    return ParseTypeSpec(p);
  return ParseExpression(p, 1);
}

// A file function used inside an expression: the intrinsic gets the token
// span from its keyword to its closing parenthesis and flag 0x0004.
int32_t MarkFnForm(Parser& p, int32_t node, int32_t first) {
  if (node != 0 && first < p.cursor) {
    // Both ends of the span are inclusive, so it ends at the token before the cursor. Callers must
    // take first before they advance past the keyword and call this after the closing parenthesis.
    RecordTokenSpan(*p.tree, node, first, p.cursor - 1);
    OrNodeFlags(*p.tree, node, NF_USED);
  }
  return node;
}

// Appends the children as one contiguous run and points d at it. They are gathered in a vector
// beforehand because parsing a child may append runs of its own, as a nested file function does,
// and would split this one.
int32_t Intrinsic(Parser& p, uint32_t offset, DeclRecord& d, const std::vector<int32_t>& children) {
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(children.size());
  p.tree->items.insert(p.tree->items.end(), children.begin(), children.end());
  return AstDecl(p, N_INTRINSIC, offset, d);
}

// Whether the program declares its own get or put, among the names added
// since the last look.
struct GetPutScan {
  // Count of names already compared, and so the index of the next one to look at.
  size_t examined = 0;
  bool get = false, put = false;
};

bool UserDeclaresGetPut(Parser& p, const std::vector<int32_t>& names, GetPutScan& scan, bool isGet) {
  // A list shorter than what was examined has lost names, so the answers may be stale and the scan
  // starts over. A list that grew from 100 to 103 names costs three comparisons.
  if (names.size() < scan.examined) scan = GetPutScan();
  for (; scan.examined < names.size(); ++scan.examined) {
    uint32_t id = static_cast<uint32_t>(names[scan.examined]);
    if (NameIs(p, id, "get")) scan.get = true;
    if (NameIs(p, id, "put")) scan.put = true;
  }
  return isGet ? scan.get : scan.put;
}

}  // namespace

// Tells the file function from an ordinary call by a comma at the call's own level: get(#1, , x)
// qualifies, get(x) and get(f(a, b)) do not. The cursor does not move.
bool IsGetPutFn(Parser& p) {
  static thread_local const Parser* owner = nullptr;
  static thread_local GetPutScan procScan, memberScan;
  // The scans outlive a call, so they are cleared when another parser asks; its name lists are
  // different ones.
  if (owner != &p) {
    owner = &p;
    procScan = GetPutScan();
    memberScan = GetPutScan();
  }
  bool isGet = CurrentKind(p) == KW_GET;
  int32_t i = p.cursor + 2;
  // A '#' right after the parenthesis can only begin a file number, so the program's own get or
  // put is not looked for then.
  if (TokenAvailable(p, i) && KindAtIndex(p, i) != TK_HASH) {
    if (UserDeclaresGetPut(p, p.procNames, procScan, isGet)) return false;
    if (p.memberNameDepth > 0 && UserDeclaresGetPut(p, p.memberProcNames, memberScan, isGet)) return false;
  }
  // The scan starts past the opening parenthesis, so depth 0 is already inside the call and a ')'
  // met there closes it.
  int32_t depth = 0;
  for (;; ++i) {
    if (!TokenAvailable(p, i)) return false;
    uint16_t k = KindAtIndex(p, i);
    if (k == TK_EOF || k == TK_EOL) return false;
    if (k == TK_LPAREN) ++depth;
    else if (k == TK_RPAREN && depth-- == 0) return false;
    else if (k == TK_COMMA && depth == 0) return true;
  }
}

int32_t ParseInputFn(Parser& p) {
  Token t = CurrentToken(p);
  int32_t first = p.cursor;
  Advance(p);
  DeclRecord d;
  // The token's kind is kept, so one node form serves both INPUT and WINPUT.
  d.op = t.kind;
  d.declFlags = kInputFunction;
  if (!Accept(p, TK_LPAREN)) return ParseError(p, kVXA0401, "(");
  d.a = ParseExpression(p, 1);
  if (Accept(p, TK_COMMA)) {
    // The file number comes second here, and its '#' may be left out.
    Accept(p, TK_HASH);
    d.b = ParseExpression(p, 1);
  }
  if (!Accept(p, TK_RPAREN)) return ParseError(p, kVXA0401, ")");
  return MarkFnForm(p, Intrinsic(p, t.offset, d, {}), first);
}

int32_t ParseCloseFn(Parser& p) {
  Token t = CurrentToken(p);
  int32_t first = p.cursor;
  Advance(p);
  if (!Accept(p, TK_LPAREN)) return ParseError(p, kVXA0401, "(");
  DeclRecord d;
  d.op = KW_CLOSE;
  std::vector<int32_t> children;
  // An empty pair of parentheses is accepted and gives an intrinsic with no children.
  if (CurrentKind(p) != TK_RPAREN) {
    Accept(p, TK_HASH);
    children.push_back(ParseExpression(p, 1));
  }
  Expect(p, TK_RPAREN, ")");
  return MarkFnForm(p, Intrinsic(p, t.offset, d, children), first);
}

int32_t ParseGetPutFn(Parser& p) {
  Token t = CurrentToken(p);
  int32_t first = p.cursor;
  Advance(p);
  if (!Accept(p, TK_LPAREN)) return ParseError(p, kVXA0401, "(");
  DeclRecord d;
  d.op = t.kind;
  d.declFlags = kStmtFileForm;
  Accept(p, TK_HASH);
  // The file number is a whole expression (#f + 1), as the statements'.
  d.a = ParseExpression(p, 1);
  Accept(p, TK_COMMA);
  std::vector<int32_t> children;
  while (CurrentKind(p) != TK_RPAREN && !AtLineEnd(p)) {
    Token c = CurrentToken(p);
    if (c.kind == TK_COMMA) {
      // An empty position still takes a slot, so later arguments keep their index: get(#1, , x)
      // gives an elided node and then x.
      children.push_back(AstPlain(p, N_ELIDED, c.offset, 0));
      Advance(p);
      continue;
    }
    int32_t before = p.cursor;
    children.push_back(ParseExpression(p, 1));
    // An expression that consumed no token ends the loop, which could otherwise repeat at the same
    // place.
    if (p.cursor == before || !Accept(p, TK_COMMA)) break;
  }
  // The record position (which may be left empty) and the variable, as the
  // statement takes them: 'put(#f, n)' has no position to write at, and
  // reached the build untold.
  if (children.size() < 2 && !p.errorReported) {
    // After a trailing comma, as in put(#1, 5, ), an operand is what is missing; in put(#1, n) it
    // is the comma itself.
    if (p.cursor > 0 && TokenAtIndex(p, p.cursor - 1).kind == TK_COMMA) ParseError(p, kVXA0400, "");
    else ParseError(p, kVXA0401, ",");
  }
  Expect(p, TK_RPAREN, ")");
  return MarkFnForm(p, Intrinsic(p, t.offset, d, children), first);
}

int32_t ParseOpenFn(Parser& p) {
  Token t = CurrentToken(p);
  int32_t first = p.cursor;
  Advance(p);
  int32_t word = 0;
  if (CurrentKind(p) == TK_IDENT) {  // a device word such as cons or com
    word = AstIdentFromToken(p, CurrentToken(p));
    Advance(p);
  }
  if (!Accept(p, TK_LPAREN)) return ParseError(p, kVXA0401, "(");
  DeclRecord d;
  d.op = KW_OPEN;
  std::vector<int32_t> children;
  uint8_t saved = p.openInParens;
  ParseOpenArguments(p, d, children);
  p.openInParens = saved;
  Expect(p, TK_RPAREN, ")");
  // With a device word, the word takes the place of the first operand, which moves to the front of
  // the children. Readers of the node must expect this shift.
  if (word != 0 && d.a != 0) {
    children.insert(children.begin(), d.a);
    d.a = word;
  }
  return MarkFnForm(p, Intrinsic(p, t.offset, d, children), first);
}

// Returns 0 with the cursor unmoved when the tokens are not a known name and width, so the caller
// can try another reading.
int32_t ParseWidthSelectedName(Parser& p) {
  Token t = CurrentToken(p);
  if (KindAtIndex(p, p.cursor + 1) != TK_LT || KindAtIndex(p, p.cursor + 2) != TK_INT ||
      KindAtIndex(p, p.cursor + 3) != TK_GT)
    return 0;
  Token n = TokenAtIndex(p, p.cursor + 2);
  if (!p.payloads || n.payload < 0 || n.payload >= static_cast<int32_t>(p.payloads->size())) return 0;
  const TokenPayload& value = (*p.payloads)[static_cast<size_t>(n.payload)];
  // Without this test a number whose low half happens to be 32 would pass as width 32.
  if (value.intHigh != 0) return 0;
  int column = value.intLow == 8 ? 0 : value.intLow == 16 ? 1 : value.intLow == 32 ? 2 : value.intLow == 64 ? 3 : -1;
  if (column < 0) return 0;
  static constexpr struct {
    uint16_t written;
    uint16_t selected[4];
  } kWidthNames[] = {
      {KW_CVI, {0, KW_CVSHORT, KW_CVL, KW_CVLONGINT}},
      {KW_MKI, {0, KW_MKSHORT, KW_MKL, KW_MKLONGINT}},
      {KW_CINT, {KW_CBYTE, KW_CSHORT, KW_CLNG, KW_CLNGINT}},
      {KW_CUINT, {KW_CUBYTE, KW_CUSHORT, KW_CULNG, KW_CULNGINT}},
  };
  // CVI<16> takes column 1 and gives KW_CVSHORT. CVI<8> finds a 0 in column 0, which means that
  // there is no such form.
  uint16_t selected = 0;
  for (const auto& row : kWidthNames)
    if (row.written == t.kind) selected = row.selected[column];
  if (selected == 0) return 0;
  Token named = t;
  named.kind = selected;
  // Passes the name, '<', the number and '>', so that ParsePostfix starts at the argument list.
  for (int i = 0; i < 4; ++i) Advance(p);
  return ParsePostfix(p, AstIdentFromToken(p, named));
}

// A procedure of the program named trycast takes precedence, and the call is then an ordinary one.
bool IsTrycastCall(Parser& p) {
  Token t = CurrentToken(p);
  return t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), "trycast") && NextKindIs(p, TK_LPAREN) &&
         !IsProcName(p, t.payload);
}

int32_t ParseTypeCtxExpr(Parser& p) {
  uint8_t saved = p.inAssert;
  p.inAssert = 1;
  int32_t e = ParseExpression(p, 1);
  // The earlier value is restored, not cleared, so a nested use leaves the outer setting on.
  p.inAssert = saved;
  return e;
}

int32_t ParseTypeArgCall(Parser& p) {
  Token t = CurrentToken(p);
  uint16_t k = t.kind;
  int32_t head = AstIdentFromToken(p, t);
  // The word and its parenthesis are passed unchecked; the caller must have seen both.
  Advance(p);
  Advance(p);
  ScratchList argsScratch;
  std::vector<int32_t>& args = argsScratch.list;
  if (k == KW_CVA_ARG) {
    args.push_back(ParseExpression(p, 1));
    Expect(p, TK_COMMA, ",");
    args.push_back(ParseTypeSpec(p));
  } else if (k == KW_PROCPTR) {
    uint8_t saved = p.operatorMemberNames;
    p.operatorMemberNames = 1;
    args.push_back(ParseExpression(p, 1));
    // The setting covers the first operand only and must be back before the signature after the
    // comma is read.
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
  // The run holds the condition, then the two results: iif(0, a, b) folds to 0 and picks start +
  // 2, which is b. The chosen operand's own node is returned, not a copy.
  return ItemAt(t, h.start + (v != 0 ? 1 : 2));
}

void NoteThreadUse(Parser& p, const Token& tok) {
  if (!p.tokenSource || p.threadUseNoted || tok.kind != TK_IDENT) return;
  uint32_t name = static_cast<uint32_t>(tok.payload);
  // Every name of a call passes here: the length rules out nearly all
  // before the texts are compared.
  const size_t length = InternedView(*p.interner, static_cast<int32_t>(name)).size();
  // These are the lengths of threadcreate and threadwait; a further name in the test below needs
  // its length here too.
  if (length != 12 && length != 10) return;
  if (NameIs(p, name, "threadcreate") || NameIs(p, name, "threadwait")) {
    p.threadUseNoted = 1;
    EnableMultithreadMacro(*p.tokenSource);
  }
}

int32_t ParseThreadCall(Parser& p) {
  Token t = CurrentToken(p);
  Advance(p);
  // The flag is shared with NoteThreadUse, so the macro is enabled once, whichever form comes
  // first.
  if (!p.threadUseNoted && p.tokenSource) {
    p.threadUseNoted = 1;
    EnableMultithreadMacro(*p.tokenSource);
  }
  int32_t operand = ParseExpression(p, 17);
  DeclRecord d;
  d.op = KW_THREADCALL;
  // Taken after the operand is parsed, since that may itself have appended items.
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = 1;
  p.tree->items.push_back(operand);
  return AstDecl(p, N_INTRINSIC, t.offset, d);
}

}  // namespace vexa
