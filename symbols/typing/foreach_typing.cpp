// The typing pass's checks of for-each loops and tuple destructuring, the
// types of variables declared without one, and the small typing operations
// expression typing shares (type references, tuple spellings and counts).
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/stable_vector.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/typing/call_typing.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"

namespace vexa {

namespace {

constexpr int32_t kTupleSpellingDepth = 16;
// The parser marks a for-each over a name list with one of these bits.
constexpr uint16_t kForEachNameList = 0x0002 | NF_UNION;

bool Valid(const Typer& t, int32_t node) { return node > 0 && static_cast<size_t>(node) < t.tree->nodes.size(); }

void ReportAt(Typer& t, int id, int32_t node, std::string_view a0 = {}, std::string_view a1 = {}) {
  ReportDiag(*t.diags, id, SpanAt(static_cast<int32_t>(NodeOffsetAt(*t.tree, node))), a0, a1);
}

// The members of a user type's own scope, in declaration order.
std::vector<int32_t> MembersInOrder(Typer& t, int32_t type, int32_t limit) {
  std::vector<int32_t> out;
  const Scope* scope = ScopeAt(*t.symbols, UdtMemberScope(*t.symbols, *t.types, *t.names, type));
  if (!scope) return out;
  for (int32_t s = scope->first; s != 0 && static_cast<int32_t>(out.size()) < limit;) {
    const Symbol* m = SymbolAt(*t.symbols, s);
    if (!m) break;
    out.push_back(s);
    s = m->nextInScope;
  }
  return out;
}

std::string TupleSpellingAt(Typer& t, int32_t type, int32_t depth) {
  std::string plain = TypeSpelling(*t.types, type);
  if (depth >= kTupleSpellingDepth || plain.rfind("$tup", 0) != 0) return plain;
  std::string out;
  for (int32_t m : MembersInOrder(t, type, 256)) {
    const Symbol* s = SymbolAt(*t.symbols, m);
    if (s->kind != kDeclField) continue;
    out += out.empty() ? "(" : ", ";
    out += TupleSpellingAt(t, s->type, depth + 1);
  }
  return out.empty() ? plain : out + ")";
}

// The dimension count of an array type; a dynamic array without a known
// count counts as one.
int32_t DimensionsOf(TypeTable& types, int32_t type) {
  if (TypeIsDynArray(types, type)) return DynArrayDims(types, type);
  return TypeEntryAt(types, type).extra;
}

bool ReturnsByref(Typer& t, const Symbol* proc) {
  const int32_t decl = static_cast<int32_t>(proc->payload);
  if (!Valid(t, decl) || NodeKindAt(*t.tree, decl) != N_PROC) return true;
  return (NodeFlagsAt(*t.tree, decl) & NF_BYREF) || (DeclOfNode(*t.tree, decl).declFlags & kModByrefResult) ||
         TypeKindOf(*t.types, proc->type) == kTkByref;
}

// The array `a` of a collection written `a( )`, null for any other.
const Symbol* ArrayWithParentheses(Typer& t, int32_t coll) {
  if (!Valid(t, coll) || NodeKindAt(*t.tree, coll) != N_CALL) return nullptr;
  const ListHeader call = ListOfNode(*t.tree, coll);
  if (call.count != 0 || !Valid(t, call.head) || NodeKindAt(*t.tree, call.head) != N_IDENT) return nullptr;
  const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, call.head));
  if (!s || (s->kind != kDeclVar && s->kind != kDeclParam && s->kind != kDeclField)) return nullptr;
  if (TypeKindOf(*t.types, UnqualifiedNoByref(*t.types, s->type)) != kTkArray) return nullptr;
  return s;
}

// An array named with empty parentheses, `a( )`, reads as one of its
// elements, so a loop over it is refused for the element's type; say what
// was meant, since the message alone names a type the user never wrote
// there.
void NoteArrayWithParentheses(Typer& t, int32_t coll) {
  const Symbol* s = ArrayWithParentheses(t, coll);
  if (!s) return;
  const ListHeader call = ListOfNode(*t.tree, coll);
  const int32_t at = static_cast<int32_t>(NodeOffsetAt(*t.tree, call.head));
  std::string name = InternedText(*t.names, s->name);
  if (t.diags->sourceTable) name = DeclaredSpelling(*t.diags->sourceTable, name, at);
  AddRelatedNote(*t.diags, kVXA0900, SpanAt(at),
                 "'" + name + "( )' is an element of the array; walk the whole array by its name alone: 'in " + name +
                     "'");
}

// The element type of one for-each loop, 0 after a diagnostic or when the
// collection is not known.
int32_t CheckedElementType(Typer& t, int32_t loop, const DeclRecord& d, bool& reported) {
  TypeTable& types = *t.types;
  const int32_t C = UnqualifiedNoByref(types, TypeExpression(t, ItemAt(*t.tree, d.start)));
  if (C == 0) return 0;
  const bool byref = d.op == KW_BYREF;
  auto report = [&](int id, std::string_view a0 = {}, std::string_view a1 = {}) {
    ReportAt(t, id, loop, a0, a1);
    if (id == kVXA0606) NoteArrayWithParentheses(t, ItemAt(*t.tree, d.start));
    reported = true;
    return 0;
  };
  if (IsSpanType(types, C)) return SpanElementQualified(types, C);
  if (const int32_t unit = StrSliceUnitType(types, C)) {
    if (byref) return report(kVXA0941);
    return TypeUnqualified(types, unit);
  }
  const uint8_t kind = TypeKindOf(types, C);
  if (FixedStringBase(types, C) != 0) return report(kVXA0609);
  if (C == kTyUstring) return report(kVXA0688);
  if (kind == kTkArray) {
    if (DimensionsOf(types, C) >= 2) return report(kVXA0608);
    return TypeBaseOf(types, C);
  }
  if (C == kTyString) {
    if (byref) return report(kVXA0941);
    return kTyUbyte;
  }
  if (kind != kTkUdt) return report(kVXA0606, TupleSpelling(t, C));
  const Symbol* it = SymbolAt(*t.symbols, FindMemberByName(t, C, "getiterator"));
  const int32_t I = it ? UnqualifiedNoByref(types, it->type) : 0;
  if (TypeKindOf(types, I) != kTkUdt) return report(kVXA0606, TupleSpelling(t, C));
  const std::string gap = IteratorProtocolGap(t, I);
  if (!gap.empty()) return report(kVXA0607, TypeSpelling(types, I), gap);
  const Symbol* value = SymbolAt(*t.symbols, FindMemberByName(t, I, "value"));
  if (byref && value->kind == kDeclProc && !ReturnsByref(t, value))
    return report(kVXA0818, TypeSpelling(types, I));
  return typer::StripByref(types, value->type);
}

// The element type of one for-each loop, as above. An element type that
// can be walked does not make `a( )` a collection: which element it would
// be is not said, so it is no value at all.
int32_t CheckedEachElement(Typer& t, int32_t loop, const DeclRecord& d, bool& reported) {
  const int32_t element = CheckedElementType(t, loop, d, reported);
  const int32_t coll = ItemAt(*t.tree, d.start);
  if (reported || element == 0 || !ArrayWithParentheses(t, coll)) return element;
  ReportAt(t, kVXA0649, coll);
  NoteArrayWithParentheses(t, coll);
  reported = true;
  return 0;
}

// A name list binds the names unpacked at the top of the loop's body.
int32_t NameListCount(Typer& t, int32_t loop, const DeclRecord& d) {
  if (!(NodeFlagsAt(*t.tree, loop) & kForEachNameList) || !Valid(t, d.b) || NodeKindAt(*t.tree, d.b) != N_BLOCK)
    return 0;
  ListHeader body = ListOfNode(*t.tree, d.b);
  if (body.count < 1) return 0;
  const int32_t first = ItemAt(*t.tree, body.start);
  if (!Valid(t, first) || NodeKindAt(*t.tree, first) != N_VAR) return 0;
  const int32_t items = DeclOfNode(*t.tree, first).count;
  return items > 1 ? items : 0;
}

void CheckTupleBinding(Typer& t, int32_t statement, int32_t value, int32_t names) {
  const int32_t type = UnqualifiedNoByref(*t.types, TypeExpression(t, value));
  if (type == 0 || TypeKindOf(*t.types, type) == typer::kTkError) return;
  const int32_t fields = TupleFieldCount(t, type);
  if (fields < 0) {
    ReportAt(t, kVXA0826, statement, TupleSpelling(t, type));
  } else if (fields != names) {
    ReportAt(t, kVXA0825, statement, std::to_string(fields), std::to_string(names));
  }
}

// `tuples` false: the unit has no tuple node, so no statement assigns to
// a tuple of targets.
void CheckDestructuring(Typer& t, int32_t node, bool tuples) {
  const uint16_t kind = NodeKindAt(*t.tree, node);
  if (kind == N_AMBIGUOUS && !tuples) return;
  const DeclRecord d = DeclOfNode(*t.tree, node);
  if (kind == N_VAR && d.count > 2) {
    const int32_t first = ItemAt(*t.tree, d.start);
    if (!Valid(t, first) || NodeKindAt(*t.tree, first) != N_VAR_ITEM) return;
    const DeclRecord item = DeclOfNode(*t.tree, first);
    if (InternedView(*t.names, static_cast<int32_t>(item.name)).rfind("$dt", 0) != 0 || !Valid(t, item.b)) return;
    CheckTupleBinding(t, node, item.b, d.count - 1);
  } else if (kind == N_AMBIGUOUS && d.op == TK_EQ && Valid(t, d.a) && Valid(t, d.b) &&
             // A tuple written as a type, T( ... ), is a value, not a list of targets.
             NodeKindAt(*t.tree, d.a) == N_TUPLE && !(NodeFlagsAt(*t.tree, d.a) & NF_TYPE_FORM)) {
    CheckTupleBinding(t, node, d.b, ListOfNode(*t.tree, d.a).count);
  }
}

}  // namespace

namespace {

// The element checks of one for-each node.
void CheckForEachNode(Typer& t, int32_t node) {
  const DeclRecord d = DeclOfNode(*t.tree, node);
  if (d.count != 1) return;
  bool reported = false;
  const int32_t element = CheckedEachElement(t, node, d, reported);
  if (reported || element == 0) return;
  const int32_t names = NameListCount(t, node, d);
  if (names == 0) return;
  const int32_t fields = TupleFieldCount(t, element);
  if (fields < 0) {
    ReportAt(t, kVXA0610, node, TypeSpelling(*t.types, element));
  } else if (fields != names) {
    ReportAt(t, kVXA0611, node, std::to_string(names), std::to_string(fields));
  }
}

}  // namespace

void TypeForEach(Typer& t) {
  const int32_t count = NodeCount(*t.tree);
  if (RareKindsValid(t)) {
    for (int32_t node : t.forEachNodes) CheckForEachNode(t, node);
  } else {
    for (int32_t node = 1; node <= count; ++node)
      if (NodeKindAt(*t.tree, node) == N_FOREACH) CheckForEachNode(t, node);
  }
  if (RareKindsValid(t)) {
    for (int32_t node : t.varOrAmbiguousNodes) CheckDestructuring(t, node, t.anyTupleNode);
    return;
  }
  for (int32_t node = 1; node <= count; ++node) {
    const uint16_t kind = NodeKindAt(*t.tree, node);
    if (kind == N_VAR || kind == N_AMBIGUOUS) CheckDestructuring(t, node, true);
  }
}

void TypeInferredSymbols(Typer& t) {
  TypeTable& types = *t.types;
  const int32_t count = SymbolCount(*t.symbols);
  // The kinds that take a type from a declaration: variables, constants and
  // fields, tested as one mask.
  constexpr uint32_t kInferredKinds = (1u << kDeclVar) | (1u << kDeclConst) | (1u << kDeclField);
  static_assert(kDeclVar < 32 && kDeclConst < 32 && kDeclField < 32, "the kinds fit the mask");
  // The symbol table never moves a record (a symbol added meanwhile goes to
  // a new place), so the symbols are read in place, block by block.
  ForEachRecord(t.symbols->symbols, 1, static_cast<size_t>(count), [&](size_t at, const Symbol& sym) {
    const Symbol* s = &sym;
    if (s->kind >= 32 || !((kInferredKinds >> s->kind) & 1) || (s->flags & kSymBitField)) return;
    if (s->type != 0 && !(TypeKindOf(types, s->type) == kTkPointer && TypeBaseOf(types, s->type) == 0)) return;
    const int32_t id = static_cast<int32_t>(at);
    const int32_t decl = static_cast<int32_t>(s->payload);
    if (!Valid(t, decl)) return;
    const uint16_t kind = NodeKindAt(*t.tree, decl);
    if (kind != N_VAR_ITEM && kind != N_FIELD) return;
    const DeclRecord d = DeclOfNode(*t.tree, decl);
    const bool byref = s->flags & kSymByref;
    int32_t type = 0;
    if (d.a != 0) {
      type = TypeOfTypeRef(t, d.a, 0);
    } else {
      const int32_t init = kind == N_VAR_ITEM ? d.b : d.c;
      if (!Valid(t, init)) return;
      if (NodeKindAt(*t.tree, init) == N_STRING_LIT) {
        type = byref ? kTyZstring : kTyString;
      } else {
        const int32_t instance = NodeInstance(*t.info, decl);
        if (instance > 0) DiagPushScope(*t.diags, instance);
        type = typer::StripByref(types, TypeExpression(t, init));
        if (instance > 0) DiagPopScope(*t.diags, instance);
        const int32_t plain = TypeUnqualified(types, type);
        const int fixed = TypeBuiltinOf(types, FixedStringBase(types, plain));
        // Text taken from an initializer is owned by the variable, unless
        // the variable refers to it.
        if (!byref && (plain == kTyZstring || fixed == kTyZstring)) type = kTyString;
        if (byref && (fixed == kTyZstring || fixed == kTyWstring)) type = fixed;
      }
    }
    if (type == 0) return;
    if (byref && TypeKindOf(types, type) != kTkByref) type = ByrefTo(types, type);
    SymbolAt(*t.symbols, id)->type = type;
  });
}

int32_t TypeOfTypeRef(Typer& t, int32_t node, int32_t depth) {
  if (depth > 8 || !Valid(t, node) || NodeKindAt(*t.tree, node) != N_TYPEREF) return 0;
  TypeTable& types = *t.types;
  const DeclRecord d = DeclOfNode(*t.tree, node);
  int32_t type = 0;
  if (NodeFlagsAt(*t.tree, node) & NF_PTR) {
    int32_t pointee = NodeType(*t.info, d.a);
    if (pointee == 0) pointee = TypeOfTypeRef(t, d.a, depth + 1);
    return pointee ? PointerTo(types, pointee) : 0;
  }
  if (d.op != KW_TYPEOF) return 0;
  if (Valid(t, d.b)) {
    type = TypeExpression(t, d.b);
  } else if (d.extra2 != 0 || d.name != 0) {
    const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, node));
    type = s ? s->type : 0;
  }
  type = typer::StripByref(types, type);
  const int32_t plain = TypeUnqualified(types, type);
  if (plain == kTyZstring || plain == kTyWstring) type = InternArrayType(types, plain, 1, 1, nullptr);
  return type;
}

void TypeProcTypeResults(Typer& t) {
  TypeTable& types = *t.types;
  const int32_t count = NodeCount(*t.tree);
  for (int32_t node = 1; node <= count; ++node) {
    if (NodeKindAt(*t.tree, node) != N_TYPEREF || !(NodeFlagsAt(*t.tree, node) & NF_PROC_TYPE)) continue;
    const DeclRecord d = DeclOfNode(*t.tree, node);
    if (d.a == 0) continue;
    const int32_t pointer = TypeUnqualified(types, NodeType(*t.info, node));
    if (TypeKindOf(types, pointer) != kTkPointer) continue;
    const int32_t proc = TypeBaseOf(types, pointer);
    if (TypeKindOf(types, proc) != kTkProc || TypeBaseOf(types, proc) != 0) continue;
    int32_t result = TypeOfTypeRef(t, d.a, 0);
    if (result == 0) continue;
    if (d.declFlags & kModByrefResult) result = ByrefTo(types, result);
    SetProcReturnType(types, proc, result);
  }
}

int32_t ArgvSymbolType(Typer& t, int32_t symbol) {
  Symbol* s = SymbolAt(*t.symbols, symbol);
  if (!s || s->kind != kDeclVar || s->payload != 0) return 0;
  const Scope* scope = ScopeAt(*t.symbols, s->scope);
  if (!scope || scope->kind != kScopeModule || InternedView(*t.names, s->name) != "__vx_argv__") return 0;
  s->type = PointerTo(*t.types, PointerTo(*t.types, kTyZstring));
  return s->type;
}

int32_t FindInvokeMember(Typer& t, int32_t type) {
  const int32_t members = UdtMemberScope(*t.symbols, *t.types, *t.names, typer::StripByref(*t.types, type));
  if (members == 0) return 0;
  return LookupInScope(*t.symbols, members, InternedLowerId(*t.names, InternName(*t.names, "__vxinvoke")));
}

int32_t EarliestOverloadDecl(Typer& t, int32_t symbol) {
  int32_t best = 0, bestNode = 0;
  int32_t s = symbol;
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = SymbolAt(*t.symbols, s);
    if (!o) break;
    const int32_t decl = static_cast<int32_t>(o->payload);
    if (Valid(t, decl) && NodeKindAt(*t.tree, decl) == N_PROC && (best == 0 || decl < bestNode)) {
      best = s;
      bestNode = decl;
    }
    s = o->nextSameName;
  }
  return best ? best : symbol;
}

void ReportNoOperator(Typer& t, int32_t node, int32_t op, int32_t left, int32_t right) {
  if (TypeKindOf(*t.types, left) == typer::kTkError || TypeKindOf(*t.types, right) == typer::kTkError) return;
  // An operator node may be typed again later; it is reported once.
  if (!t.reportedOperators.insert(node).second) return;
  std::string spelling(TokenKindSpelling(static_cast<uint64_t>(op)));
  for (char& c : spelling)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  ReportAt(t, kVXA0820, node, spelling);
  AddRelatedNote(*t.diags, kVXA0900, SourceRange{}, OperandTypesNote(*t.types, op, left, right));
}

std::string TupleSpelling(Typer& t, int32_t type) { return TupleSpellingAt(t, type, 0); }

std::string IteratorProtocolGap(Typer& t, int32_t type) {
  if (!FindMemberByName(t, type, "isvalid")) return "IsValid( )";
  if (!FindMemberByName(t, type, "value")) return "Value( )";
  if (!FindMemberByName(t, type, "movenext")) return "MoveNext( )";
  return {};
}

int32_t TupleFieldCount(Typer& t, int32_t type) {
  type = UnqualifiedNoByref(*t.types, type);
  if (TypeKindOf(*t.types, type) != kTkUdt) return -1;
  int32_t fields = 0;
  for (int32_t m : MembersInOrder(t, type, 99999)) {
    const Symbol* s = SymbolAt(*t.symbols, m);
    if (s->kind != kDeclField) continue;
    if (InternedView(*t.names, s->name) != "_" + std::to_string(fields + 1)) return -1;
    ++fields;
  }
  return fields > 1 ? fields : -1;
}

}  // namespace vexa
