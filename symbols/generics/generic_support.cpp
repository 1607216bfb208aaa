// Support of generic instantiation: the generic method a member call names,
// the numbering of an instance's nodes, the structural comparison of written
// types, and the parameter defaults an out-of-type method definition takes
// from its declaration inside the type.
#include <algorithm>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"
#include "symbols/typer/typer_access.h"

namespace vexa {

using namespace resolve;

// Returns the head symbol of the member's overload chain, not the generic overload itself;
// ResolveGenericCall picks that one later with FirstGenericOverload. Zero means the call has to be
// read some other way, for instance as a name in a namespace.
int32_t GenericMethodOfMember(Resolver& r, int32_t member, int32_t scope) {
  if (Kind(r, member) != N_MEMBER) return 0;
  const BinaryRecord m = Binary(r, member);
  if (Kind(r, m.right) != N_IDENT) return 0;
  int32_t type = InferExprType(r, m.left, scope);
  if (type == 0) {
    // A call through the type's name.
    const Symbol* named = SymbolAt(*r.symbols, NodeSymbol(*r.info, m.left));
    if (named && named->kind == kDeclType) type = named->type;
  }
  // `this` counts as a pointer even when written with a dot, so it gets the same dereference as an
  // arrow.
  const bool throughPointer = (Flags(r, member) & NF_ARROW) || LowerText(r, IdentName(r, m.left)) == "this";
  if (throughPointer) {
    // The byref layer has to come off before the qualifiers, or the pointer beneath it would not
    // be seen. Exactly one pointer level is then removed.
    if (TypeKindOf(*r.types, type) == kTkByref) type = TypeBaseOf(*r.types, type);
    type = TypeUnqualified(*r.types, type);
    if (TypeKindOf(*r.types, type) != kTkPointer) return 0;
    type = TypeBaseOf(*r.types, type);
  }
  const int32_t method = FindMember(r, type, LowerText(r, IdentName(r, m.right)));
  // FirstGenericOverload gives 0 when the chain's head is generic but a plain overload exists too,
  // so such a mixed set yields 0 here.
  return SymKind(r, method) == kDeclProc && FirstGenericOverload(r, method) != 0 ? method : 0;
}


namespace {

// Bounds both the links followed along one written type and the nesting of its type arguments.
constexpr int32_t kTypeRefSteps = 64;

bool TypeRefChainsEqual(Resolver& r, int32_t a, int32_t b, int32_t depth) {
  if (depth > kTypeRefSteps) return false;
  for (int32_t steps = 0; steps < kTypeRefSteps; ++steps) {
    if (Kind(r, a) != Kind(r, b)) return false;
    // Both chains have ended on nodes of the same kind; what those nodes hold is not compared.
    if (Kind(r, a) != N_TYPEREF) return true;
    const DeclRecord x = Decl(r, a), y = Decl(r, b);
    if ((Flags(r, a) & NF_CONST_TYPE) != (Flags(r, b) & NF_CONST_TYPE) || x.op != y.op ||
        Lower(r, static_cast<int32_t>(x.name)) != Lower(r, static_cast<int32_t>(y.name)) ||
        Lower(r, static_cast<int32_t>(x.qualifier)) != Lower(r, static_cast<int32_t>(y.qualifier)) ||
        x.count != y.count)
      return false;
    for (int32_t i = 0; i < x.count; ++i)
      if (!TypeRefChainsEqual(r, Item(r, x.start, i), Item(r, y.start, i), depth + 1)) return false;
    a = x.a;
    b = y.a;
  }
  // A chain still going after 64 links counts as different, so at worst a match is missed.
  return false;
}

// The token at which the default of the parameter declared at `offset`
// starts, among the tokens [first, end); -1 when it has none there.
int32_t DefaultTokenOf(Resolver& r, int32_t first, int32_t end, uint32_t offset) {
  const std::vector<Token>& tokens = *ReparseTokens(r.reparse);
  end = std::min(end, static_cast<int32_t>(tokens.size()));
  int32_t at = first;
  while (at < end && tokens[static_cast<size_t>(at)].offset != offset) ++at;
  for (int32_t depth = 0; at < end; ++at) {
    const uint16_t k = tokens[static_cast<size_t>(at)].kind;
    // Tested before the depth, so a line end stops the search even inside parentheses.
    if (k == TK_EOL || k == TK_EOF) return -1;
    if (k == TK_LPAREN) ++depth;
    // Commas and equals signs inside parentheses belong to the parameter's own text. In `a(1, 2) =
    // 7` the depth rises to 1, the comma is skipped, the depth falls back to 0, and the `=` then
    // gives the index of `7`.
    if (depth > 0) {
      if (k == TK_RPAREN) --depth;
      continue;
    }
    if (k == TK_RPAREN || k == TK_COMMA) return -1;
    if (k == TK_EQ || k == TK_FATARROW) return at + 1 < end ? at + 1 : -1;
  }
  return -1;
}

}  // namespace

bool DeclTokenRange(Resolver& r, int32_t node, int32_t& first, int32_t& end) {
  const std::vector<int32_t>& spans = r.tree->declSpans;
  // Spans are triples of node, first token and end token. Searching from the back lets the latest
  // entry for a node win.
  for (size_t i = spans.size(); i >= 3; i -= 3) {
    if (spans[i - 3] != node) continue;
    first = spans[i - 2];
    end = spans[i - 1];
    return first >= 0;
  }
  return false;
}

bool TypeRefsEqual(Resolver& r, int32_t a, int32_t b) { return TypeRefChainsEqual(r, a, b, 0); }

// `name` must be a lower-case name id. The caller runs this before it records the end of the
// copy's node range, so the default nodes made here are numbered and resolved with the instance.
void CopyDeclDefaults(Resolver& r, int32_t typeDecl, int32_t definition, int32_t name) {
  if (!HasReparseTokens(r.reparse) || Kind(r, definition) != N_PROC) return;
  const DeclRecord def = Decl(r, definition);
  const NodeList defParams = typer::ParamNodesOf(*r.tree, definition);
  const bool special = def.op == KW_CONSTRUCTOR || def.op == KW_DESTRUCTOR;
  const DeclRecord type = Decl(r, typeDecl);
  int32_t match = 0;
  NodeList matchParams;
  for (int32_t i = 0; i < type.count; ++i) {
    const int32_t item = Item(r, type.start, i);
    if (Kind(r, item) != N_PROC || Decl(r, item).op != def.op) continue;
    // Constructors and destructors are matched by their keyword and parameters alone.
    if (!special && Lower(r, static_cast<int32_t>(Decl(r, item).name)) != name) continue;
    NodeList params = typer::ParamNodesOf(*r.tree, item);
    if (params.size() != defParams.size()) continue;
    bool same = true;
    for (size_t k = 0; k < params.size() && same; ++k)
      same = TypeRefsEqual(r, Decl(r, params[k]).a, Decl(r, defParams[k]).a);
    if (!same) continue;
    // Two declarations that fit leave the definition without defaults.
    if (match != 0) return;
    match = item;
    matchParams = params;
  }
  if (match == 0) return;
  int32_t first = 0, end = 0;
  if (!DeclTokenRange(r, typeDecl, first, end)) return;
  for (size_t k = 0; k < defParams.size(); ++k) {
    // A default written on the definition itself is kept.
    if (Decl(r, defParams[k]).b != 0 || Decl(r, matchParams[k]).b == 0) continue;
    // The default is parsed again from its tokens, which gives the definition an expression node
    // of its own instead of one shared with the declaration.
    const int32_t at = DefaultTokenOf(r, first, end, NodeOffsetAt(*r.tree, matchParams[k]));
    if (at < 0) continue;
    Parser p;
    PrepareReparser(r, p, at);
    const DiagMarkState mark = DiagMark(*r.diags);
    const int32_t value = ParseExpression(p, 1);
    // A failed parse leaves the parameter without a default and its messages are withdrawn.
    if (value != 0 && r.diags->errorCount == mark.errors) {
      if (DeclEditor d = DeclRef(r, defParams[k])) d->b = value;
    } else {
      DiagRollback(*r.diags, mark);
    }
    // Needed after success and failure alike: it carries the generated procedure counter back for
    // the next reparse.
    EndReparse(r, p);
  }
}

void SetInstanceNumbers(Resolver& r, int32_t first, int32_t last, const std::vector<int32_t>& extras,
                        int32_t context) {
  // Zero means no instance, so callers without a diagnostic context pass -1.
  // InstantiateTypeMembers skips nodes with a nonzero number, which keeps copies from being taken
  // for generic definitions.
  if (context == 0) return;
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  last = std::min(last, NodeCount(*r.tree));
  // Both ends are included and node 0 is never numbered: first 0 and last 12 in a tree of 10 nodes
  // number 1 to 10.
  for (int32_t n = std::max(first, 1); n <= last; ++n) SetNodeInstance(*r.info, n, context);
  for (int32_t n : extras)
    if (ValidNode(r, n)) SetNodeInstance(*r.info, n, context);
}

}  // namespace vexa
