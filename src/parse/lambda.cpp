// Lambdas and closures: a SUB or FUNCTION written as an expression is hoisted
// to module level under a generated name. A closure's procedure takes the
// environment record as a hidden first parameter, and its body begins with
// locals that reach the captured values through that record.
#include <cstdio>
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/parse/parser.h"

namespace vexa {

namespace {

// The lower-case id is the one later name lookups compare, so generated closure names go through
// here to match whatever their spelling. "__CAP_Total" and "__cap_total" give the same id.
uint32_t LowerId(Parser& p, const std::string& text) {
  return static_cast<uint32_t>(InternedLowerId(*p.interner, InternName(*p.interner, text)));
}

// These three words may stand between SUB or FUNCTION and the parameter list; both the trial parse
// and the real one skip them by this test.
bool IsConventionKind(uint16_t k) { return k == KW_CDECL || k == KW_PASCAL || k == KW_STDCALL; }

// A name made of the file's content hash and the unit's generated-procedure
// counter, so generated names differ within a unit and across files.
std::string GeneratedSuffix(Parser& p, uint32_t offset) {
  // The hash stays 0 when there is no source table or the offset resolves to no file; the counter
  // then still keeps names apart within the unit. Hash 1A2B with the counter at 3 gives "1A2B_3".
  uint32_t hash = 0;
  if (p.sources) {
    SourceLocation loc = ResolveLocation(*p.sources, static_cast<int32_t>(offset));
    const SourceFile* f = SourceFileAt(*p.sources, loc.file);
    if (f) hash = SourceFileHash(*f);
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", hash);
  // The counter moves on with each call, so a lambda must ask for its suffix once and reuse the
  // text for both its closure type and its procedure.
  return std::string(hex) + "_" + std::to_string(p.generatedProcCounter++);
}

// Expects the cursor on SUB or FUNCTION. The procedure goes to p.extraTopLevel, and the node
// returned stands in the expression: the procedure's address without captures, an N_CLOSURE node
// with them.
int32_t ParseLambda(Parser& p) {
  Token t = CurrentToken(p);
  uint16_t kind = t.kind;
  Advance(p);
  // The convention governs only the '...' check; the hoisted procedure does
  // not record it.
  int32_t convention = 0;
  if (IsConventionKind(CurrentKind(p))) {
    uint16_t k = CurrentKind(p);
    convention = k == KW_CDECL ? 1 : k == KW_STDCALL ? 2 : 3;
    Advance(p);
  }
  std::vector<int32_t> captures;
  if (Accept(p, TK_LBRACKET)) {
    // Empty brackets are accepted and leave the list empty, which makes a plain lambda and no
    // closure.
    if (CurrentKind(p) != TK_RBRACKET) {
      do {
        bool byref = Accept(p, KW_BYREF);
        // There is no default way to capture: a name without BYREF or BYVAL ends the parse here
        // with an error.
        if (!byref && !Accept(p, KW_BYVAL)) return ParseError(p, kVXA0413, "");
        Token name = CurrentToken(p);
        if (name.kind != TK_IDENT) return ParseError(p, kVXA0406, "");
        int32_t capture = AstIdentFromToken(p, name);
        // The flag stays on the capture's own node, where the loop that builds the locals reads it
        // and the closure node keeps it.
        if (byref) OrNodeFlags(*p.tree, capture, NF_BYREF);
        captures.push_back(capture);
        Advance(p);
      } while (Accept(p, TK_COMMA));
    }
    Expect(p, TK_RBRACKET, "]");
  }
  DeclRecord d;
  d.op = kind;
  ParseParamList(p, d);
  CheckVariadicParams(p, d, convention, false, false);
  bool byrefResult = false;
  if (CurrentKind(p) == KW_BYREF && NextKindIs(p, KW_AS)) {
    Advance(p);
    byrefResult = true;
  }
  if (Accept(p, KW_AS)) d.a = ParseTypeSpec(p);
  if (CurrentKind(p) == TK_EOL) Advance(p);
  d.b = ParseNestedBlock(p);
  ExpectBlockEnd(p, kind, t.offset);
  // Taken after the body is parsed, so a lambda parsed inside that body has already drawn its
  // counter value and been queued ahead of this one.
  std::string suffix = GeneratedSuffix(p, t.offset);
  if (p.genericDepth > 0) {
    d.declFlags |= kModGeneric;
    if (!p.genericStack.empty()) d.c = p.genericStack.back();
  }
  // With nothing captured there is no record to pass, so the parameters and body stay as written
  // and the expression is just the procedure's address.
  if (captures.empty()) {
    d.name = static_cast<uint32_t>(InternName(*p.interner, "__vxa_lambda_" + suffix));
    int32_t proc = AstDecl(p, N_PROC, t.offset, d);
    if (byrefResult) OrNodeFlags(*p.tree, proc, NF_BYREF);
    p.extraTopLevel.push_back(proc);
    int32_t file = 0;
    int32_t local = p.sources ? LocalOffset(*p.sources, static_cast<int32_t>(t.offset), file) : 0;
    return AstAddressOfName(p, d.name, t.offset, local, t.length);
  }
  uint32_t closureType = LowerId(p, "__vxa_closure_" + suffix);
  uint32_t lambda = LowerId(p, "__vxa_lambda_" + suffix);
  uint32_t env = LowerId(p, "__vxa_cl");
  std::vector<int32_t> body;
  // A capture x becomes a by-reference local on the field __cap_x of the record __vxa_cl. A BYREF
  // capture's field holds an address, so it gets one more dereference before the local is bound to
  // it.
  for (int32_t capture : captures) {
    uint32_t name = IdentOfNode(*p.tree, capture).name;
    uint32_t field = LowerId(p, "__CAP_" + NameText(p, name));
    int32_t access = AstMember(p, TK_DOT, t.offset, AstIdentNamed(p, env, t.offset, 0, 0),
                               AstIdentNamed(p, field, t.offset, 0, 0));
    if (NodeFlagsAt(*p.tree, capture) & NF_BYREF) access = AstUnary(p, TK_STAR, t.offset, access, N_DEREF);
    DeclRecord item;
    item.name = name;
    item.b = access;
    int32_t itemNode = AstDecl(p, N_VAR_ITEM, t.offset, item);
    DeclRecord var;
    var.op = KW_VAR;
    // The start index must be read before the item is pushed, as it names the slot that push
    // fills.
    var.start = static_cast<int32_t>(p.tree->items.size());
    var.count = 1;
    p.tree->items.push_back(itemNode);
    int32_t varNode = AstDecl(p, N_VAR, t.offset, var);
    OrNodeFlags(*p.tree, varNode, NF_BYREF);
    body.push_back(varNode);
  }
  if (d.b != 0) {
    ListHeader h = ListOfNode(*p.tree, d.b);
    // The user's statements follow the locals, since they may use the captured names from the
    // first line on.
    for (int32_t i = 0; i < h.count; ++i) body.push_back(ItemAt(*p.tree, h.start + i));
  }
  d.b = AstList(p, N_BLOCK, t.offset, 0, body);
  DeclRecord envType;
  envType.name = closureType;
  DeclRecord envParam;
  envParam.name = env;
  envParam.a = AstDecl(p, N_TYPEREF, t.offset, envType);
  int32_t envNode = AstDecl(p, N_PARAM, t.offset, envParam);
  OrNodeFlags(*p.tree, envNode, NF_BYREF);
  // A declaration's parameters are one unbroken run in the items list, so the old ones are copied
  // again behind the hidden one. Two written parameters give a count of 3.
  std::vector<int32_t> params{envNode};
  for (int32_t i = 0; i < d.count; ++i) params.push_back(ItemAt(*p.tree, d.start + i));
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(params.size());
  p.tree->items.insert(p.tree->items.end(), params.begin(), params.end());
  d.name = lambda;
  d.extra2 = lambda;
  d.declFlags |= kModLambda;
  int32_t proc = AstDecl(p, N_PROC, t.offset, d);
  if (byrefResult) OrNodeFlags(*p.tree, proc, NF_BYREF);
  p.extraTopLevel.push_back(proc);
  DeclRecord closure;
  // The closure node ties the parts together: the record type's name, the hoisted procedure, and
  // the captured identifiers as a run in the items list, in the order written.
  closure.name = closureType;
  closure.a = proc;
  closure.start = static_cast<int32_t>(p.tree->items.size());
  closure.count = static_cast<int32_t>(captures.size());
  p.tree->items.insert(p.tree->items.end(), captures.begin(), captures.end());
  return AstDecl(p, N_CLOSURE, t.offset, closure);
}

}  // namespace

// Tells a lambda from a procedure type by parsing the signature on trial. Returns 0 with the
// cursor and error state as they were when it is no lambda, so the caller can read the tokens
// another way.
int32_t TryParseLambda(Parser& p) {
  const int32_t at = p.cursor;
  const int32_t errors = p.errorCount;
  const uint8_t reported = p.errorReported;
  const size_t deferred = p.deferredChecks.size();
  // The trial reports nothing: its messages and held-back checks are rolled
  // back with it.
  DiagMarkState mark = DiagMark(*p.sink);
  p.errorReported = 1;
  auto restore = [&]() {
    DiagRollback(*p.sink, mark);
    p.cursor = at;
    p.errorCount = errors;
    p.errorReported = reported;
    p.deferredChecks.resize(deferred);
  };
  Advance(p);
  if (IsConventionKind(CurrentKind(p))) Advance(p);
  // A capture list settles the question by itself, so the parameter list needs no trial.
  if (CurrentKind(p) == TK_LBRACKET) {
    restore();
    return ParseLambda(p);
  }
  if (CurrentKind(p) != TK_LPAREN) {
    restore();
    return 0;
  }
  DeclRecord scratch;
  ParseParamList(p, scratch);
  if (CurrentKind(p) == KW_BYREF && NextKindIs(p, KW_AS)) Advance(p);
  if (Accept(p, KW_AS)) ParseTypeSpec(p);
  uint16_t k = CurrentKind(p);
  // A lambda's signature ends its line because the body follows; a comma or closing parenthesis
  // here means a type instead.
  bool lambda = TokenAvailable(p, p.cursor) && (k == TK_EOL || k == TK_COLON);
  // The rollback comes before the real parse, which starts again at SUB or FUNCTION and must be
  // able to report errors.
  restore();
  return lambda ? ParseLambda(p) : 0;
}

}  // namespace vexa
