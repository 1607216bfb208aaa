// Expression typing: one node's type from its operands' types, stored in
// NodeInfo, with a memo of failed nodes and a nesting limit.
#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/typing/call_typing.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/linkage/mangle.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/typing/operand_types.h"
#include "symbols/typing/operators.h"
#include "symbols/typing/proc_refs.h"
#include "symbols/slices/slice_calls.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"
#include "symbols/members/tuple_members.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"

namespace vexa {

namespace {

bool ValidNode(const Typer& t, int32_t node) { return node > 0 && static_cast<size_t>(node) < t.tree->nodes.size(); }

using typer::Plain;
using typer::StripByref;

// The slot of a node's change counter: its own, or the empty slot where it
// would go. The table is never full (it doubles at half load).
size_t FailureSlot(const std::vector<FailureRecord>& slots, int32_t node) {
  const size_t mask = slots.size() - 1;
  size_t i = (static_cast<uint32_t>(node) * 0x9E3779B1u) & mask;
  while (slots[i].node != 0 && slots[i].node != node) i = (i + 1) & mask;
  return i;
}

bool Failed(const Typer& t, int32_t node) {
  // Most nodes never failed: their bit answers without the table. A bit
  // may stay set from an older generation until the next failure.
  const size_t i = static_cast<size_t>(node);
  const size_t word = i >> 6;
  if (word >= t.failedBits.size() || !((t.failedBits[word] >> (i & 63)) & 1)) return false;
  if (t.failedGeneration != t.generation) return false;
  if (t.walkGeneration) return true;
  if (t.failedChanges.empty()) return false;
  const FailureRecord& r = t.failedChanges[FailureSlot(t.failedChanges, node)];
  return r.node == node && r.changes == t.info->changes;
}

// Forgets the failures of the generation before: they count no longer.
[[gnu::noinline]] void StartFailureGeneration(Typer& t) {
  for (const int32_t node : t.failedNodes) {
    const size_t i = static_cast<size_t>(node);
    t.failedBits[i >> 6] &= ~(uint64_t{1} << (i & 63));
  }
  // The counters are dropped all at once: emptying their slots one by one
  // would cut the probe runs of the slots after them, leaving records no
  // search reaches and that no count includes, until the table fills.
  if (t.failedChangeCount != 0) {
    t.failedChanges.clear();
    t.failedChangeCount = 0;
  }
  t.failedNodes.clear();
  t.failedGeneration = t.generation;
}

[[gnu::noinline]] void GrowFailedChanges(Typer& t) {
  std::vector<FailureRecord> old;
  old.swap(t.failedChanges);
  t.failedChanges.assign(old.empty() ? 64 : 2 * old.size(), FailureRecord{});
  for (const FailureRecord& r : old)
    if (r.node != 0) t.failedChanges[FailureSlot(t.failedChanges, r.node)] = r;
}

void RecordFailure(Typer& t, int32_t node) {
  if (t.failedGeneration != t.generation) StartFailureGeneration(t);
  const size_t i = static_cast<size_t>(node);
  const size_t word = i >> 6;
  if (word >= t.failedBits.size()) {
    // Sized for the whole tree at the first failure, so that failures far
    // into a large unit do not grow the bits step by step.
    const size_t whole = (static_cast<size_t>(NodeCount(*t.tree)) >> 6) + 1;
    t.failedBits.resize(std::max(word + 1, std::max(whole, 2 * t.failedBits.size())), 0);
  }
  const uint64_t bit = uint64_t{1} << (i & 63);
  if (!(t.failedBits[word] & bit)) {
    t.failedBits[word] |= bit;
    t.failedNodes.push_back(node);
  }
  // The walk's failures count whatever NodeInfo does meanwhile.
  if (t.walkGeneration) return;
  if (2 * (t.failedChangeCount + 1) > t.failedChanges.size()) GrowFailedChanges(t);
  FailureRecord& r = t.failedChanges[FailureSlot(t.failedChanges, node)];
  if (r.node == 0) {
    r.node = node;
    ++t.failedChangeCount;
  }
  r.changes = t.info->changes;
}

int32_t WideUnit(const TypeTable& types) { return types.layout.wcharBytes == 4 ? kTyUlong : kTyUshort; }

int32_t TypeIdent(Typer& t, int32_t node) {
  const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, node));
  // Only a procedure's name has overloads to pick from or is a property
  // with a getter; any other name keeps its symbol.
  if (s && s->kind == kDeclProc) {
    // A procedure of one declaration has no overload to pick.
    const int32_t named = NodeSymbol(*t.info, node);
    const int32_t bound = s->nextSameName != 0 ? PickParameterlessOverload(t, named, node) : named;
    const int32_t getter = NoPropertyProcs(t) ? bound : PropertyGetterOf(t, bound);
    if (getter != NodeSymbol(*t.info, node)) SetNodeSymbol(*t.info, node, getter);
    s = SymbolAt(*t.symbols, getter);
  }
  if (!s) return BareBuiltinNameType(t, node);
  int32_t type = s->type;
  if (s->kind == kDeclProc && TypeIsDynArray(*t.types, type)) type = 0;
  type = StripByref(*t.types, type);
  if (type == 0) type = ArgvSymbolType(t, NodeSymbol(*t.info, node));
  if (type != 0 || t.initDepth > 63) return type;
  // A variable or constant declared without a type takes its initialiser's.
  const int32_t item = static_cast<int32_t>(s->payload);
  if ((s->kind != kDeclVar && s->kind != kDeclConst) || !ValidNode(t, item) || NodeKindAt(*t.tree, item) != N_VAR_ITEM)
    return 0;
  DeclRecord d = DeclOfNode(*t.tree, item);
  if (s->kind == kDeclVar && d.a != 0) return 0;
  const int32_t init = d.b;
  if (!ValidNode(t, init)) return 0;
  ++t.initDepth;
  int32_t found = NodeKindAt(*t.tree, init) == N_STRING_LIT ? kTyString : TypeExpression(t, init);
  --t.initDepth;
  found = StripByref(*t.types, found);
  if (found) SymbolAt(*t.symbols, NodeSymbol(*t.info, node))->type = found;
  return found;
}

// A node bound to an operator procedure has the procedure's result type.
int32_t UseOperator(Typer& t, int32_t node, int32_t op) {
  SetNodeSymbol(*t.info, node, op);
  return StripByref(*t.types, SymbolAt(*t.symbols, op)->type);
}

int32_t TypeUnary(Typer& t, int32_t node) {
  UnaryRecord u = UnaryOfNode(*t.tree, node);
  const int32_t operand = TypeExpression(t, u.operand);
  if (int32_t op = ResolveUnaryOperator(t, u.op, ThisOperandType(t, u.operand, operand)))
    return UseOperator(t, node, op);
  int32_t type = Plain(*t.types, operand);
  if (type == 0) return 0;
  // A user-defined operand takes part through the scalar its casts yield.
  if (IsUdtType(*t.types, type)) {
    if (int32_t to = UdtConversionTarget(t, type, false, 0)) type = to;
  }
  // A fixed-length buffer of characters acts as its character string here.
  const int32_t text = DecayFixedString(*t.types, type);
  if ((u.op == TK_PLUS || u.op == TK_MINUS || u.op == KW_NOT) && IsCharStringType(*t.types, text))
    type = TypeBuiltinOf(*t.types, text) == kTyZstring ? kTyUbyte : WideUnit(*t.types);
  if (u.op == KW_NOT) return type == kTyBoolean ? type : BinaryResultType(*t.types, KW_AND, type, type);
  if (u.op == TK_PLUS || u.op == TK_MINUS) {
    if (TypeKindOf(*t.types, type) == kTkPointer) return 0;
    int32_t r = TypeKindOf(*t.types, type) == kTkBuiltin ? CachedBuiltinResultType(t, TK_MINUS, type, type)
                                                          : BinaryResultType(*t.types, TK_MINUS, type, type);
    if (r == 0 || u.op == TK_PLUS) return r;
    if (type == kTyUint128) return kTyInt128;
    if (type == kTyUlongint) return kTyLongint;
    if (type == kTyUinteger) return kTyInteger;
    return r;
  }
  return type;
}

int32_t TypeBinary(Typer& t, int32_t node) {
  BinaryRecord b = BinaryOfNode(*t.tree, node);
  const int32_t l = TypeExpression(t, b.left);
  const int32_t r = TypeExpression(t, b.right);
  if (b.op == KW_IS) return kTyLong;
  if (l == 0 || r == 0) return 0;
  const int32_t pl = Plain(*t.types, l), pr = Plain(*t.types, r);
  int32_t status = kOperatorNone;
  // Two builtin operands call no operator procedure and convert through no
  // user type: only the builtin rules can type them.
  const bool builtins = TypeKindOf(*t.types, pl) == kTkBuiltin && TypeKindOf(*t.types, pr) == kTkBuiltin;
  if (!builtins) {
    const int32_t lo = ThisOperandType(t, b.left, l), ro = ThisOperandType(t, b.right, r);
    if (IsUdtType(*t.types, lo) || IsUdtType(*t.types, ro)) {
      if (int32_t op = ResolveBinaryOperator(t, b.op, lo, ro, &status)) return UseOperator(t, node, op);
    }
    int32_t derived = 0;
    if (DerivedCompareType(t, b.op, pl, pr, &derived)) return derived;
    if (int32_t converted = UdtOperandBinaryType(t, b.op, pl, pr)) return converted;
  }
  int32_t result = builtins ? CachedBuiltinResultType(t, b.op, pl, pr) : BinaryResultType(*t.types, b.op, pl, pr);
  if (result != 0) return result;
  if (TypeKindOf(*t.types, pl) == kTkBuiltin && TypeKindOf(*t.types, pr) == kTkBuiltin) ++t.counters->badOperandPairs;
  // Operators of that name exist but none takes these operands.
  if (status == kOperatorNoMatch) ReportNoOperator(t, node, b.op, pl, pr);
  return 0;
}

[[gnu::noinline]] int32_t TypeIndex(Typer& t, int32_t node) {
  ListHeader h = ListOfNode(*t.tree, node);
  for (int32_t i = 0; i < h.count; ++i) TypeExpression(t, ItemAt(*t.tree, h.start + i));
  int32_t type = Plain(*t.types, TypeExpression(t, h.head));
  if (type == 0) return 0;
  switch (TypeKindOf(*t.types, type)) {
    case kTkPointer: return TypeBaseOf(*t.types, type);
    case kTkArray: {
      const int32_t element = TypeBaseOf(*t.types, type);
      switch (TypeBuiltinOf(*t.types, element)) {
        case kTyZstring: case kTyFixstr: return kTyUbyte;
        case kTyWstring: return WideUnit(*t.types);
        case kTyFixustr: return kTyUshort;
        default: return element;
      }
    }
    case kTkBuiltin:
      switch (TypeBuiltinOf(*t.types, type)) {
        case kTyString: case kTyZstring: return kTyUbyte;
        case kTyUstring: return kTyUshort;
        case kTyWstring: return WideUnit(*t.types);
        default: break;
      }
      break;
    case kTkUdt:
      if (int32_t op = IndexOperatorOf(t, type, h.count ? ItemAt(*t.tree, h.start) : 0))
        return UseOperator(t, node, op);
      break;
    default: break;
  }
  return StrSliceUnitType(*t.types, type);
}

bool IsValueSymbol(const Symbol& s) {
  return s.kind == kDeclVar || s.kind == kDeclParam || s.kind == kDeclField || s.kind == kDeclConst;
}

[[gnu::noinline]] int32_t TypeCallNode(Typer& t, int32_t node) {
  ListHeader h = ListOfNode(*t.tree, node);
  const int32_t callee = h.head;
  auto typeArguments = [&] {
    for (int32_t i = 0; i < h.count; ++i) TypeExpression(t, ItemAt(*t.tree, h.start + i));
  };
  // The callee's type. A procedure's name is not typed here: its type would
  // be the result of calling it without arguments.
  int32_t ct = TypeKindOf(*t.types, NodeType(*t.info, callee)) ? NodeType(*t.info, callee) : 0;
  if (ct == 0 && ValidNode(t, callee)) {
    const Symbol* named = SymbolAt(*t.symbols, NodeSymbol(*t.info, callee));
    if (NodeKindAt(*t.tree, callee) != N_IDENT || (named && IsValueSymbol(*named))) ct = TypeExpression(t, callee);
  }
  const int32_t plain = Plain(*t.types, ct);
  // A procedure named by the callee has its result as its type: one that
  // returns an array or a fixed-length string is called, not indexed.
  const uint16_t calleeKind = NodeKindAt(*t.tree, callee);
  const Symbol* member = calleeKind == N_MEMBER || calleeKind == N_IDENT
                             ? SymbolAt(*t.symbols, NodeSymbol(*t.info, callee))
                             : nullptr;
  if (TypeKindOf(*t.types, plain) == kTkArray && !(member && member->kind == kDeclProc)) {
    typeArguments();
    return TypeBaseOf(*t.types, plain);
  }
  // A callee without a type is no span (a procedure's name is not typed),
  // nor one whose type is no TYPE and has no layer a span could be under,
  // as a builtin or a procedure type.
  const uint8_t calleeTypeKind = TypeKindOf(*t.types, TypeUnqualified(*t.types, NodeType(*t.info, callee)));
  const bool spanKind = calleeTypeKind == kTkUdt || calleeTypeKind == kTkByref || calleeTypeKind == kTkTypedef;
  if (spanKind && IsSpanValueNode(*t.tree, *t.symbols, *t.types, *t.info, callee)) {
    typeArguments();
    return SpanElementQualified(*t.types, ct);
  }
  if (int32_t builtin = TypeBuiltinCall(t, node)) {
    if (NodeSymbol(*t.info, callee) == 0) SetNodeSymbol(*t.info, node, 0);
    return builtin;
  }
  // A callee that is itself a call, f(a)(b), gives the procedure its
  // result points to: what it calls itself is no procedure of this call.
  int32_t symbol = calleeKind == N_CALL ? 0 : NodeSymbol(*t.info, callee);
  if (!symbol && calleeKind != N_CALL) symbol = NodeSymbol(*t.info, node);
  if (!NoPropertyProcs(t) && !IsProcValueCall(t, node, ct)) symbol = PropertyHeadOf(t, symbol);
  if (const Symbol* s = SymbolAt(*t.symbols, symbol)) {
    // A type name applied to arguments: a constructor call.
    if (s->kind == kDeclType || (s->kind == kDeclTypedef && IsUdtType(*t.types, plain))) {
      typeArguments();
      return IsUdtType(*t.types, s->type) ? s->type : ct;
    }
    if (int32_t type = TypeCall(t, node, symbol, h.start, h.count)) return type;
  }
  if (plain == 0) return 0;
  // An object is called through its invoke member: a method of its type,
  // or for a closure a member that names the procedure it stands for (that
  // member has no parameter scope of its own).
  if (IsUdtType(*t.types, plain)) {
    if (const Symbol* invoke = SymbolAt(*t.symbols, FindInvokeMember(t, plain))) {
      const Symbol* target =
          invoke->memberScope != 0 ? invoke : SymbolAt(*t.symbols, static_cast<int32_t>(invoke->payload));
      return target && target->type ? StripByref(*t.types, target->type) : kTyVoid;
    }
  }
  int32_t v = plain;
  if (TypeKindOf(*t.types, v) == kTkPointer) v = TypeUnqualified(*t.types, TypeBaseOf(*t.types, v));
  if (TypeKindOf(*t.types, v) == kTkProc) return StripByref(*t.types, TypeBaseOf(*t.types, v));
  return 0;
}

// The type of a member node whose symbol is already known; 0 leaves it to
// the lookup in the object's type.
int32_t KnownMemberType(Typer& t, int32_t node, const Symbol& s) {
  switch (s.kind) {
    case kDeclEnumConst: return s.type ? s.type : kTyInteger;
    case kDeclVar: case kDeclConst: case kDeclType: case kDeclEnum: case kDeclTypedef: return s.type;
    case kDeclProc: {
      const Symbol* picked = SymbolAt(*t.symbols, PickParameterlessOverload(t, NodeSymbol(*t.info, node), node));
      return picked ? picked->type : 0;
    }
    default: return 0;
  }
}

// A member access that fails without counting as untyped (the failure was
// reported as such).
constexpr int32_t kReportedFailure = -1;

[[gnu::noinline]] int32_t TypeMember(Typer& t, int32_t node) {
  BinaryRecord b = BinaryOfNode(*t.tree, node);
  const Symbol* own = SymbolAt(*t.symbols, NodeSymbol(*t.info, node));
  if (own) {
    if (int32_t known = KnownMemberType(t, node, *own)) return StripByref(*t.types, known);
  }
  // Typing the object may make tuple types, which moves the symbol records:
  // the bound field's type is taken first.
  const int32_t boundField = own && own->kind == kDeclField ? StripByref(*t.types, own->type) : 0;
  own = nullptr;
  int32_t u = Plain(*t.types, TypeExpression(t, b.left));
  if (TypeKindOf(*t.types, u) == kTkPointer) u = TypeUnqualified(*t.types, TypeBaseOf(*t.types, u));
  if (u == 0 || !typer::IsKind(*t.tree, b.right, N_IDENT)) {
    // A field that resolution bound keeps its declared type when its object
    // cannot be typed.
    return boundField;
  }
  const int32_t name = InternedLowerId(*t.names, static_cast<int32_t>(IdentOfNode(*t.tree, b.right).name));
  // A smart pointer's `->` reaches the members of what its operator -> returns.
  if ((NodeFlagsAt(*t.tree, node) & NF_ARROW) && IsUdtType(*t.types, u) && FindMemberById(t, u, name) == 0) {
    if (int32_t arrow = ArrowOperatorOf(*t.types, *t.symbols, *t.names, *t.tree, *t.info, u))
      u = ArrowTargetType(*t.types, *t.symbols, arrow);
    if (u == 0) return 0;
  }
  if (CheckEnumValueMember(t, b.left, u)) return kReportedFailure;
  int32_t member = 0;
  if (TypeKindOf(*t.types, u) == kTkEnum) {
    int32_t scope = UdtMemberScope(*t.symbols, *t.types, *t.names, u);
    member = scope ? LookupInScope(*t.symbols, scope, name) : 0;
    if (!member) return 0;
    SetNodeSymbol(*t.info, node, member);
    SetNodeSymbol(*t.info, b.right, member);
    const int32_t mt = SymbolAt(*t.symbols, member)->type;
    return mt ? StripByref(*t.types, mt) : kTyInteger;
  }
  // A method of a generic type's instance keeps the symbol instantiation
  // gave it.
  if (IsGenericInstanceMethod(t, node)) return 0;
  member = FindMemberById(t, u, name);
  if (member == 0) member = FindTupleMember(t, u, b.left, b.right);
  member = PickParameterlessOverload(t, NoPropertyProcs(t) ? member : PropertyGetterOf(t, member), node);
  const Symbol* m = SymbolAt(*t.symbols, member);
  if (!m) return 0;
  SetNodeSymbol(*t.info, node, member);
  SetNodeSymbol(*t.info, b.right, member);
  int32_t type = (m->flags & kSymBitField) ? BitFieldReadType(*t.types, m->type, u) : m->type;
  return StripByref(*t.types, type);
}

// The type a tuple expression builds: the written tuple type, or the tuple
// type of its elements' types.
[[gnu::noinline]] int32_t TypeTuple(Typer& t, int32_t node) {
  const ListHeader h = ListOfNode(*t.tree, node);
  if (typer::IsKind(*t.tree, h.head, N_TYPEREF)) return NodeType(*t.info, h.head);
  std::vector<int32_t> elements;
  bool typed = true;
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t type = Plain(*t.types, TypeExpression(t, ItemAt(*t.tree, h.start + i)));
    typed = typed && type != 0;
    elements.push_back(type);
  }
  if (!typed || elements.empty()) return 0;
  const int32_t tuple =
      TupleTypeSymbol(*t.symbols, *t.types, *t.names, elements, static_cast<int32_t>(NodeOffsetAt(*t.tree, node)));
  RegisterTupleType(*t.types, *t.names, tuple, elements);
  return tuple;
}

[[gnu::noinline]] int32_t TypeAddressOf(Typer& t, int32_t node) {
  const int32_t operand = UnaryOfNode(*t.tree, node).operand;
  const int32_t symbol = NodeSymbol(*t.info, operand);
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  if (s && s->kind == kDeclProc && !typer::IsKind(*t.tree, operand, N_INDEX) &&
      !IsFlaggedPropertyMember(t, operand, symbol)) {
    if (int32_t type = ProcPointerType(t, symbol)) return type;
  }
  const int32_t a = TypeExpression(t, operand);
  if (a == 0) return 0;
  // A user-defined address-of operator.
  const Symbol* at = SymbolAt(*t.symbols, FindMemberByName(t, Plain(*t.types, a), "@"));
  if (at && at->kind == kDeclProc && at->type != 0 && at->type != kTyVoid) return at->type;
  return AddressOfType(t, operand, a);
}

// *x of a string value (not a pointer to one) is its first character, as
// x[0] is: the same code-unit type. 0 for every other type, ustring among
// them, which '*' does not take.
int32_t FirstCharacterType(Typer& t, int32_t type) {
  if (TypeKindOf(*t.types, type) == kTkArray) {
    switch (TypeBuiltinOf(*t.types, Plain(*t.types, TypeBaseOf(*t.types, type)))) {
      case kTyZstring: case kTyFixstr: return kTyUbyte;
      case kTyWstring: return WideUnit(*t.types);
      case kTyFixustr: return kTyUshort;
      default: return 0;
    }
  }
  if (TypeKindOf(*t.types, type) != kTkBuiltin) return 0;
  switch (TypeBuiltinOf(*t.types, type)) {
    case kTyString: case kTyZstring: case kTyFixstr: return kTyUbyte;
    case kTyWstring: return WideUnit(*t.types);
    default: return 0;
  }
}

[[gnu::noinline]] int32_t TypeDeref(Typer& t, int32_t node) {
  const int32_t operand = TypeExpression(t, UnaryOfNode(*t.tree, node).operand);
  const int32_t p = Plain(*t.types, operand);
  if (TypeKindOf(*t.types, p) == kTkPointer && TypeBaseOf(*t.types, p) != 0) return TypeBaseOf(*t.types, p);
  const int32_t op = ResolveUnaryOperator(t, TK_STAR, operand);
  if (op == 0) return FirstCharacterType(t, p);
  SetNodeSymbol(*t.info, node, op);
  return Plain(*t.types, SymbolAt(*t.symbols, op)->type);
}

// The kinds few expressions are of, out of line, so that the typing of
// every node saves no more registers than the common kinds need.
[[gnu::noinline]] int32_t TypeRareKind(Typer& t, int32_t node) {
  switch (NodeKindAt(*t.tree, node)) {
    case N_PAREN: {
      ListHeader h = ListOfNode(*t.tree, node);
      int32_t first = 0;
      for (int32_t i = 0; i < h.count; ++i) {
        int32_t ty = TypeExpression(t, ItemAt(*t.tree, h.start + i));
        if (i == 0) first = ty;
      }
      return first;
    }
    case N_NEW: {
      // A pointer to the allocated type; the type child is settled here
      // when resolution left it open.
      const int32_t child = ListOfNode(*t.tree, node).head;
      int32_t type = NodeType(*t.info, child);
      if (type == 0) {
        type = TypeOfTypeRef(t, child, 0);
        if (type) SetNodeType(*t.info, child, type);
      }
      return type ? PointerTo(*t.types, type) : 0;
    }
    case N_TYPEREF: {
      const DeclRecord d = DeclOfNode(*t.tree, node);
      if (d.op != KW_TYPEOF || !ValidNode(t, d.b)) return 0;
      return StripByref(*t.types, TypeExpression(t, d.b));
    }
    case N_INTRINSIC: {
      // The statements that also stand as functions: the file statements
      // give their status, THREADCALL the thread, INPUT written as a
      // function the text it reads.
      const DeclRecord d = DeclOfNode(*t.tree, node);
      switch (d.op) {
        case KW_THREADCALL: return PointerTo(*t.types, kTyAny);
        case KW_CLOSE: case KW_GET: case KW_OPEN: case KW_PUT: return kTyLong;
        case KW_INPUT: return (d.declFlags & kInputFunction) ? kTyString : 0;
        case KW_WINPUT:
          return (d.declFlags & kInputFunction) ? InternArrayType(*t.types, kTyWstring, 1, 1, nullptr) : 0;
        default: return 0;
      }
    }
    default: return 0;
  }
}

int32_t TypeByKind(Typer& t, int32_t node) {
  switch (NodeKindAt(*t.tree, node)) {
    case N_INT_LIT: case N_FLOAT_LIT: case N_STRING_LIT: case N_STRCAT: return LiteralType(*t.tree, *t.types, node);
    case N_IDENT: return TypeIdent(t, node);
    case N_UNARY: return TypeUnary(t, node);
    case N_BINARY: return TypeBinary(t, node);
    case N_CALL: return TypeCallNode(t, node);
    case N_INDEX: return TypeIndex(t, node);
    case N_MEMBER: return TypeMember(t, node);
    case N_DEREF: return TypeDeref(t, node);
    case N_ADDROF: return TypeAddressOf(t, node);
    case N_TUPLE: return TypeTuple(t, node);
    case N_PAREN: case N_NEW: case N_TYPEREF: case N_INTRINSIC: return TypeRareKind(t, node);
    default: return 0;
  }
}

}  // namespace

// TypeExpression for a node not typed yet, out of line: many calls find
// their node typed already (an operand the statement walk typed before the
// expression above it) and return without saving the registers this needs.
[[gnu::noinline]] int32_t TypeUntypedExpression(Typer& t, int32_t node) {
  if (t.exprDepth == 0 && !t.walkGeneration) ++t.generation;
  if (Failed(t, node)) return 0;
  if (t.exprDepth >= kTypingNesting) {
    if (!t.nestingReported) {
      t.nestingReported = true;
      ReportDiag(*t.diags, kVXA0991, SpanAt(static_cast<int32_t>(NodeOffsetAt(*t.tree, node))),
                 "expressions nested deeper than " + std::to_string(kTypingNesting) + " levels");
    }
    RecordFailure(t, node);
    ++t.counters->untyped;
    return 0;
  }
  ++t.exprDepth;
  int32_t type = TypeByKind(t, node);
  --t.exprDepth;
  if (type == kReportedFailure) {
    RecordFailure(t, node);
    return 0;
  }
  if (type) {
    SetNodeType(*t.info, node, type);
    ++t.counters->typed;
  } else {
    ++t.counters->untyped;
    RecordFailure(t, node);
  }
  return type;
}

int32_t TypeExpression(Typer& t, int32_t node) {
  if (!ValidNode(t, node)) return 0;
  if (int32_t known = NodeType(*t.info, node)) return known;
  return TypeUntypedExpression(t, node);
}

}  // namespace vexa
