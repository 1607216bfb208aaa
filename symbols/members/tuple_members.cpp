#include "symbols/members/tuple_members.h"

#include <string>
#include <string_view>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typer/typer.h"

namespace vexa {

namespace {

using typer::IsKind;
using typer::ValidNode;

constexpr int32_t kTupleDepth = 32;
constexpr int32_t kFieldSteps = 4096;

int32_t LowerId(Typer& t, std::string_view text) { return InternedLowerId(*t.names, InternName(*t.names, text)); }

int32_t MemberName(Typer& t, int32_t member) {
  return InternedLowerId(*t.names, static_cast<int32_t>(IdentOfNode(*t.tree, member).name));
}

void RenameMember(Typer& t, int32_t member, int32_t name) {
  t.tree->idents[static_cast<size_t>(NodeAt(*t.tree, member).payload)].name = static_cast<uint32_t>(name);
}

// The N-th field (1-based) of a type in declaration order, leaving out the
// embedded base and shared or shadowed fields; 0 when there are fewer.
int32_t NthField(Typer& t, int32_t type, int64_t n) {
  const Scope* members = ScopeAt(*t.symbols, UdtMemberScope(*t.symbols, *t.types, *t.names, type));
  if (!members || n < 1) return 0;
  const int32_t base = LowerId(t, "base");
  int64_t seen = 0;
  int32_t s = members->first;
  for (int32_t steps = 0; s != 0 && steps < kFieldSteps; ++steps) {
    const Symbol* f = SymbolAt(*t.symbols, s);
    if (!f) break;
    if (f->kind == kDeclField && f->name != base && !(f->flags & 0x100002) && ++seen == n) return s;
    s = f->nextInScope;
  }
  return 0;
}

// The number after a "__vxa_pos" prefix, -1 when the text is no such name.
int64_t PositionOf(std::string_view text) {
  constexpr std::string_view kPrefix = "__vxa_pos";
  if (text.size() <= kPrefix.size() || text.size() > kPrefix.size() + 9 || text.substr(0, kPrefix.size()) != kPrefix)
    return -1;
  int64_t n = 0;
  for (char c : text.substr(kPrefix.size())) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The position N of a "_N" member name, 0 when it is not one.
int32_t ElementIndexOf(std::string_view text) {
  if (text.size() < 2 || text.size() > 10 || text[0] != '_') return 0;
  int64_t n = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n > 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
}

int32_t ElementOf(Typer& t, int32_t tupleRef, int32_t index) {
  const DeclRecord d = DeclOfNode(*t.tree, tupleRef);
  return index >= 1 && index <= d.count ? ItemAt(*t.tree, d.start + index - 1) : 0;
}

// The number of elements of a "$tup:" type, 0 for other types.
int32_t TupleElementCount(Typer& t, int32_t type) {
  const int32_t u = TypeUnqualified(*t.types, type);
  if (TypeKindOf(*t.types, u) != kTkUdt) return 0;
  const std::string_view name = InternedView(*t.names, TypeNameOf(*t.types, u));
  if (name.substr(0, 5) != "$tup:") return 0;
  int32_t colons = 0;
  for (char c : name) colons += c == ':';
  return colons;
}

}  // namespace

int32_t TupleTypeRefOf(Typer& t, int32_t node, int32_t depth) {
  for (; depth < kTupleDepth; ++depth) {
    if (IsKind(*t.tree, node, N_TYPEDEF)) {
      node = DeclOfNode(*t.tree, node).a;
      continue;
    }
    if (!IsKind(*t.tree, node, N_TYPEREF)) return 0;
    const DeclRecord d = DeclOfNode(*t.tree, node);
    if (NodeFlagsAt(*t.tree, node) & NF_PTR) {
      node = d.a;
    } else if (d.op == TK_LPAREN) {
      return node;
    } else {
      const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, node));
      if (!s || s->kind != kDeclTypedef || s->payload <= 0 || s->payload > NodeCount(*t.tree)) return 0;
      node = static_cast<int32_t>(s->payload);
    }
  }
  return 0;
}

int32_t DeclaredTupleOfSymbol(Typer& t, int32_t symbol, int32_t depth) {
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  if (!s || depth >= kTupleDepth || s->payload <= 0 || s->payload > NodeCount(*t.tree)) return 0;
  const int32_t decl = static_cast<int32_t>(s->payload);
  const uint16_t kind = NodeKindAt(*t.tree, decl);
  switch (s->kind) {
    case kDeclVar: {
      if (kind != N_VAR_ITEM) return 0;
      const DeclRecord d = DeclOfNode(*t.tree, decl);
      return d.a != 0 ? TupleTypeRefOf(t, d.a, depth + 1) : DeclaredTupleOfExpr(t, d.b, depth + 1);
    }
    case kDeclParam:
    case kDeclField:
    case kDeclProc:
      if (kind != N_PARAM && kind != N_FIELD && kind != N_VAR_ITEM && kind != N_PROC) return 0;
      return TupleTypeRefOf(t, DeclOfNode(*t.tree, decl).a, depth + 1);
    default: return 0;
  }
}

int32_t DeclaredTupleOfExpr(Typer& t, int32_t node, int32_t depth) {
  for (; depth < kTupleDepth && ValidNode(*t.tree, node); ++depth) {
    switch (NodeKindAt(*t.tree, node)) {
      case N_IDENT: return DeclaredTupleOfSymbol(t, NodeSymbol(*t.info, node), depth + 1);
      case N_CALL: {
        int32_t symbol = NodeSymbol(*t.info, node);
        if (symbol == 0) symbol = NodeSymbol(*t.info, ListOfNode(*t.tree, node).head);
        return DeclaredTupleOfSymbol(t, symbol, depth + 1);
      }
      case N_INDEX: node = ListOfNode(*t.tree, node).head; break;
      case N_DEREF: node = UnaryOfNode(*t.tree, node).operand; break;
      case N_PAREN: {
        const ListHeader h = ListOfNode(*t.tree, node);
        if (h.count != 1) return 0;
        node = ItemAt(*t.tree, h.start);
        break;
      }
      case N_MEMBER: {
        const BinaryRecord b = BinaryOfNode(*t.tree, node);
        const int32_t index = IsKind(*t.tree, b.right, N_IDENT)
                                  ? ElementIndexOf(InternedView(*t.names, MemberName(t, b.right)))
                                  : 0;
        if (index != 0 && TupleElementCount(t, typer::Plain(*t.types, NodeType(*t.info, b.left))) != 0) {
          const int32_t tuple = DeclaredTupleOfExpr(t, b.left, depth + 1);
          return tuple ? TupleTypeRefOf(t, ElementOf(t, tuple, index), depth + 1) : 0;
        }
        int32_t symbol = NodeSymbol(*t.info, b.right);
        if (symbol == 0) symbol = NodeSymbol(*t.info, node);
        return DeclaredTupleOfSymbol(t, symbol, depth + 1);
      }
      default: return 0;
    }
  }
  return 0;
}

int32_t FindTupleMember(Typer& t, int32_t objectType, int32_t object, int32_t member) {
  if (!IsKind(*t.tree, member, N_IDENT)) return 0;
  const int32_t type = typer::Plain(*t.types, objectType);
  const int32_t name = MemberName(t, member);
  const int64_t position = PositionOf(InternedView(*t.names, name));
  if (position >= 0 && TypeKindOf(*t.types, type) == kTkUdt) {
    const Symbol* field = SymbolAt(*t.symbols, NthField(t, type, position));
    if (!field) return 0;
    RenameMember(t, member, field->name);
    return FindMemberById(t, type, field->name);
  }
  const int32_t count = TupleElementCount(t, type);
  if (count == 0) return 0;
  const int32_t tuple = DeclaredTupleOfExpr(t, object, 0);
  if (tuple == 0 || DeclOfNode(*t.tree, tuple).count != count) return 0;
  for (int32_t j = 1; j <= count; ++j) {
    const int32_t element = ElementOf(t, tuple, j);
    if (!IsKind(*t.tree, element, N_TYPEREF)) continue;
    const int32_t declared = DeclOfNode(*t.tree, element).extra;
    if (declared == 0 || InternedLowerId(*t.names, declared) != name) continue;
    const int32_t field = LowerId(t, "_" + std::to_string(j));
    const int32_t found = FindMemberById(t, type, field);
    if (found != 0) RenameMember(t, member, field);
    return found;
  }
  return 0;
}

}  // namespace vexa
