// The driver of the typing pass, the statement walks, compound assignments,
// overload choice for calls and the two listings.
#include "symbols/typing/typing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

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
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/types/itable.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/typing/operators.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing_phases.h"
#include "symbols/conversions/user_conversion_costs.h"

namespace vexa {

namespace {

bool ValidNode(const SyntaxTree& tree, int32_t node) { return node > 0 && node <= NodeCount(tree); }

int32_t StripByref(const TypeTable& types, int32_t type) {
  return TypeKindOf(types, type) == kTkByref ? TypeBaseOf(types, type) : type;
}

inline int32_t Plain(TypeTable& types, int32_t type) { return TypeUnqualified(types, StripByref(types, type)); }

// The line numbers of the nodes a listing names, asked in node order. The
// parser numbers a unit's nodes in source order, nearly, so each line is
// looked for first a few lines on from the one before: on a large unit a
// search of the whole file for every listed node costs more than the rest
// of the listing.
class NodeLines {
 public:
  NodeLines(const SyntaxTree& tree, const SourceTable& sources) : tree_(tree), sources_(sources) {}

  int32_t LineOf(int32_t node) {
    const int32_t global = static_cast<int32_t>(NodeOffsetAt(tree_, node));
    int32_t file = 0;
    const int32_t local = LocalOffset(sources_, global, file);
    if (file != file_) {
      file_ = file;
      lines_ = nullptr;
      physical_ = 0;
      const SourceFile* f = file != 0 ? SourceFileAt(sources_, file) : nullptr;
      // A file with #line mappings is left to the full lookup.
      if (f != nullptr && f->lineMappings.empty() && !f->lineStarts.empty()) lines_ = &f->lineStarts;
    }
    if (lines_ == nullptr) return ResolveLine(sources_, global).line;
    // The physical line is the count of line starts at or before `local`,
    // the upper bound the full lookup finds.
    const std::vector<int32_t>& starts = *lines_;
    const size_t count = starts.size();
    size_t k = static_cast<size_t>(physical_);
    if (k == 0 || local < starts[k - 1]) {
      k = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), local) - starts.begin());
    } else {
      for (int step = 0; k < count && starts[k] <= local; ++step, ++k)
        if (step == 8) {
          k = static_cast<size_t>(std::upper_bound(starts.begin() + static_cast<std::ptrdiff_t>(k), starts.end(), local) -
                                  starts.begin());
          break;
        }
    }
    physical_ = static_cast<int32_t>(k);
    return physical_;
  }

 private:
  const SyntaxTree& tree_;
  const SourceTable& sources_;
  int32_t file_ = -1;
  const std::vector<int32_t>* lines_ = nullptr;
  int32_t physical_ = 0;
};

// Appends the decimal digits of `n`.
void AppendNumber(std::string& out, int64_t n) {
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, r.ptr);
}

// The compound assignments: the binary operator each one applies, and the
// member through which a type handles it itself.
struct CompoundOperator {
  uint16_t token;
  uint16_t op;
  const char* member;
};

constexpr CompoundOperator kCompoundOperators[] = {
    {TK_PLUSEQ, TK_PLUS, "+="},
    {TK_MINUSEQ, TK_MINUS, "-="},
    {TK_STAREQ, TK_STAR, "*="},
    {TK_SLASHEQ, TK_SLASH, "/="},
    {TK_BSLASHEQ, TK_BACKSLASH, "\\="},
    {TK_CARETEQ, TK_CARET, "^="},
    {TK_AMPEQ, TK_AMP, "&="},
    {KW_AND, KW_AND, "and="},
    {KW_EQV, KW_EQV, "eqv="},
    {KW_IMP, KW_IMP, "imp="},
    {KW_MOD, KW_MOD, "mod="},
    {KW_OR, KW_OR, "or="},
    {KW_SHL, KW_SHL, "shl="},
    {KW_SHR, KW_SHR, "shr="},
    {KW_XOR, KW_XOR, "xor="},
};

const CompoundOperator* CompoundOperatorOf(uint16_t token) {
  // The plain assignment, which most are, applies none.
  if (token == TK_EQ) return nullptr;
  for (const CompoundOperator& c : kCompoundOperators)
    if (c.token == token) return &c;
  return nullptr;
}

}  // namespace

void TypeCompoundAssign(Typer& t, int32_t node) {
  DeclRecord d = DeclOfNode(*t.tree, node);
  const CompoundOperator* c = CompoundOperatorOf(d.op);
  // A plain assignment whose two sides are typed has nothing to do here:
  // typing them again would only read their types.
  if (!c && NodeType(*t.info, d.a) != 0 && NodeType(*t.info, d.b) != 0) return;
  const int32_t target = Plain(*t.types, TypeExpression(t, d.a));
  const int32_t value = Plain(*t.types, TypeExpression(t, d.b));
  if (!c || TypeKindOf(*t.types, target) == typer::kTkError) return;
  if (TypeKindOf(*t.types, value) == typer::kTkError) return;
  const bool toUdt = IsUdtType(*t.types, target);
  if (toUdt) {
    // The type's own member operator applies.
    if (FindMemberNamed(t, target, c->member) != 0) return;
  } else if (!IsUdtType(*t.types, value)) {
    return;
  }
  const int32_t op = ResolveBinaryOperator(t, c->op, target, value, nullptr);
  const Symbol* s = SymbolAt(*t.symbols, op);
  if (!s || s->type == 0) return;
  const int32_t result = Plain(*t.types, s->type);
  if (toUdt ? result != target : IsUdtType(*t.types, result)) return;
  SetNodeSymbol(*t.info, node, op);
}

namespace {

// The table of pairs is taken at the first ask and starts again for another
// type table.
[[gnu::noinline]] void StartBuiltinPairs(Typer& t) {
  t.builtinPairs.assign(kBuiltinPairSlots, BuiltinPairSlot{});
  t.builtinPairsOf = t.types;
}

// The slot a pair's answer is kept in.
inline BuiltinPairSlot& BuiltinPairSlotOf(Typer& t, int32_t left, int32_t right, int32_t key) {
  if (t.builtinPairsOf != t.types || t.builtinPairs.empty()) [[unlikely]]
    StartBuiltinPairs(t);
  const uint32_t h = static_cast<uint32_t>(left) * 0x9E3779B1u ^ static_cast<uint32_t>(right) * 0x85EBCA77u ^
                     static_cast<uint32_t>(key) * 0xC2B2AE3Du;
  static_assert((kBuiltinPairSlots & (kBuiltinPairSlots - 1)) == 0, "the slot index is a mask");
  return t.builtinPairs[(h >> 20) & (kBuiltinPairSlots - 1)];
}

// The answers not kept yet, out of line.
[[gnu::noinline]] int32_t KeepBuiltinResultType(BuiltinPairSlot& s, Typer& t, int32_t op, int32_t left, int32_t right) {
  const int32_t result = BinaryResultType(*t.types, op, left, right);
  s = BuiltinPairSlot{left, right, op, result};
  return result;
}

[[gnu::noinline]] int32_t KeepBuiltinConversionCost(BuiltinPairSlot& s, Typer& t, int32_t source, int32_t target,
                                                    bool strict) {
  const int32_t cost = ConversionCost(*t.types, source, target, strict);
  s = BuiltinPairSlot{source, target, strict ? -2 : -1, cost};
  return cost;
}

// CachedBuiltinResultType, in line where the statement walk types
// operators on builtin operands.
inline int32_t BuiltinResultTypeOf(Typer& t, int32_t op, int32_t left, int32_t right) {
  BuiltinPairSlot& s = BuiltinPairSlotOf(t, left, right, op);
  if (s.left == left && s.right == right && s.key == op) return s.value;
  return KeepBuiltinResultType(s, t, op, left, right);
}

}  // namespace

int32_t CachedBuiltinResultType(Typer& t, int32_t op, int32_t left, int32_t right) {
  return BuiltinResultTypeOf(t, op, left, right);
}

int32_t CachedBuiltinConversionCost(Typer& t, int32_t source, int32_t target, bool strict) {
  const int32_t key = strict ? -2 : -1;
  BuiltinPairSlot& s = BuiltinPairSlotOf(t, source, target, key);
  if (s.left == source && s.right == target && s.key == key) return s.value;
  return KeepBuiltinConversionCost(s, t, source, target, strict);
}

namespace {

// Whether the walk's generation holds a failure of the node, as the memo of
// expression typing reads it while the walk runs.
inline bool FailedInWalk(const Typer& t, int32_t node) {
  const size_t i = static_cast<size_t>(node);
  const size_t word = i >> 6;
  return word < t.failedBits.size() && ((t.failedBits[word] >> (i & 63)) & 1) && t.failedGeneration == t.generation;
}

// The type the walk gives a node without the call of expression typing:
// a name bound to a value symbol that has its type, a string literal, a
// decimal integer literal without a suffix that fits in 31 bits, or an
// operator on typed operands of builtin types that the builtin rules
// type. These are most of a unit's untyped nodes, and expression typing
// answers them from the symbol, the literal or the two operand types
// alone; 0 leaves the node to it.
inline int32_t TypeInLine(Typer& t, const NodeInfo& info, int32_t node, const AstNode& a) {
  switch (a.kind) {
    case N_IDENT: {
      const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(info, node));
      if (!s || s->kind == kDeclProc) return 0;
      return StripByref(*t.types, s->type);
    }
    case N_STRING_LIT: return kTyString;
    case N_INT_LIT: {
      LiteralRecord lit;
      if (!LiteralAt(*t.tree, a.payload, lit)) return 0;
      const bool plain = lit.byte1 == 0 && (lit.radix == 0 || lit.radix == 10) && lit.word2 == 0 &&
                         lit.intValue < (uint64_t{1} << 31);
      return plain ? kTyInteger : 0;
    }
    case N_BINARY: {
      // The operands are typed before the operator in node order, so their
      // types are read without typing them again.
      const BinaryRecord b = CheckedTreeEntry(t.tree->binaries, a.payload, "binary record");
      if (b.left <= 0 || b.right <= 0) return 0;
      const int32_t l = NodeType(info, b.left), r = NodeType(info, b.right);
      if (l == 0 || r == 0) return 0;
      if (b.op == KW_IS) return kTyLong;
      const int32_t pl = Plain(*t.types, l), pr = Plain(*t.types, r);
      if (TypeKindOf(*t.types, pl) != kTkBuiltin || TypeKindOf(*t.types, pr) != kTkBuiltin) return 0;
      // No result leaves the report of the operands to expression typing.
      return BuiltinResultTypeOf(t, b.op, pl, pr);
    }
    case N_UNARY: {
      // An operand of a builtin type other than character text calls no
      // operator procedure and has no cast or character unit to go through.
      const UnaryRecord u = CheckedTreeEntry(t.tree->unaries, a.payload, "unary record");
      if (u.operand <= 0) return 0;
      const int32_t type = Plain(*t.types, NodeType(info, u.operand));
      if (TypeKindOf(*t.types, type) != kTkBuiltin) return 0;
      const int builtin = TypeBuiltinOf(*t.types, type);
      if (builtin == kTyZstring || builtin == kTyWstring) return 0;
      if (u.op == KW_NOT) return type == kTyBoolean ? type : CachedBuiltinResultType(t, KW_AND, type, type);
      if (u.op != TK_PLUS && u.op != TK_MINUS) return type;
      const int32_t r = CachedBuiltinResultType(t, TK_MINUS, type, type);
      if (r == 0 || u.op == TK_PLUS) return r;
      if (type == kTyUint128) return kTyInt128;
      if (type == kTyUlongint) return kTyLongint;
      if (type == kTyUinteger) return kTyInteger;
      return r;
    }
    default: return 0;
  }
}

// What the statement walk does with a node of each kind: nothing, the
// statement or intrinsic rules, or expression typing of a node without a
// type. Read from a table, so that the many nodes it passes over cost one
// test.
constexpr uint8_t kWalkNone = 0, kWalkAmbiguous = 1, kWalkIntrinsic = 2, kWalkExpression = 3;
constexpr std::array<uint8_t, kNodeKindCount> kWalkActions = [] {
  std::array<uint8_t, kNodeKindCount> actions{};
  for (int kind = N_INT_LIT; kind <= N_ADDROF; ++kind) actions[kind] = kWalkExpression;
  actions[N_PAREN] = actions[N_TUPLE] = actions[N_NEW] = kWalkExpression;
  actions[N_AMBIGUOUS] = kWalkAmbiguous;
  actions[N_INTRINSIC] = kWalkIntrinsic;
  return actions;
}();

// Types one node of the statement walk, of the record given; `info` and
// `symbols` are the typer's, whose addresses the walk holds, and `typed`
// counts the nodes typed in line. True when it called on the typing of
// statements or expressions, which alone look names up (as seen from the
// node) and report.
bool TypeStatementNode(Typer& t, NodeInfo& info, SymbolTable& symbols, int32_t node, const AstNode& a,
                       int32_t& typed) {
  const uint8_t action = a.kind < kNodeKindCount ? kWalkActions[a.kind] : kWalkNone;
  if (action == kWalkNone) return false;
  if (action == kWalkExpression) {
    // Most operands were typed with the expression above them. The walk's
    // node lies in the tree, so only its type is tested here.
    if (NodeType(info, node) != 0) return false;
    // What expression typing does for these nodes: the type stored and
    // counted, unless the walk's memo holds a failure of the node.
    if (const int32_t known = TypeInLine(t, info, node, a); known != 0 && !FailedInWalk(t, node)) {
      // The walk gave the tables room for every node, and the entry read 0,
      // so the store is in range and counts as a change.
      info.type[static_cast<size_t>(node)] = known;
      ++info.changes;
      ++typed;
      return false;
    }
    symbols.useNode = node;
    TypeUntypedExpression(t, node);
    return true;
  }
  symbols.useNode = node;
  if (action == kWalkAmbiguous) {
    const uint8_t cls = NodeStmtClass(info, node);
    DeclRecord d = DeclOfNode(*t.tree, node);
    if (cls == kStmtAssign) {
      // An assignment whose two sides are typed, as most are, leaves the
      // compound-assignment typing nothing to do when it is plain, or when
      // both sides are of builtin types, which no operator procedure takes.
      const int32_t target = NodeType(info, d.a), value = NodeType(info, d.b);
      if (target != 0 && value != 0) {
        if (d.op == TK_EQ) return false;
        if (TypeKindOf(*t.types, Plain(*t.types, target)) == kTkBuiltin &&
            TypeKindOf(*t.types, Plain(*t.types, value)) == kTkBuiltin)
          return false;
      }
      TypeCompoundAssign(t, node);
    } else if (cls == kStmtCall) {
      const int32_t callee = d.a;
      const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, callee));
      if (s && s->kind == kDeclProc && s->nextSameName != 0 && ValidNode(*t.tree, callee) &&
          (NodeKindAt(*t.tree, callee) == N_IDENT || NodeKindAt(*t.tree, callee) == N_MEMBER))
        TypeCall(t, callee, NodeSymbol(*t.info, callee), d.start, d.count);
    }
    return true;
  }
  // An intrinsic's operands are typed in node order like any expression;
  // print separators and left-out arguments among them have no type to give.
  switch (DeclOfNode(*t.tree, node).op) {
    case KW_CLOSE: case KW_GET: case KW_INPUT: case KW_OPEN: case KW_PUT: case KW_THREADCALL: case KW_WINPUT:
      TypeExpression(t, node);
      break;
    default: break;
  }
  return true;
}

}  // namespace

void TypeStatements(Typer& t) {
  const int32_t count = NodeCount(*t.tree);
  NodeInfoReserve(*t.info, count);
  ++t.generation;
  t.walkGeneration = true;
  int32_t instance = 0;
  // The tables the typer points at stay the same through the walk, so
  // their addresses are read once instead of at every node.
  const DiagnosticSink& diags = *t.diags;
  NodeInfo& info = *t.info;
  SymbolTable& symbols = *t.symbols;
  // The walk stops at the node after the one whose report reached the
  // limit. Only a node whose typing was called on can report, so the limit
  // is asked once before the walk and after each such node; the node from
  // which names are looked up is set only for such nodes too.
  // Instance numbers are given by resolution alone, so the lowest node
  // that has one stays the same through the walk; the nodes before it are
  // no instance code and need no test.
  const int32_t firstInstanced = info.firstInstanced;
  // The nodes typed in line are added to the pass's count at the end, as
  // only the listing reads it.
  int32_t typedInLine = 0;
  if (!DiagLimitReached(diags)) {
    // The node table never moves a record, so its kinds are read in place.
    ForEachRecord(t.tree->nodes, 1, static_cast<size_t>(count), [&](size_t id, const AstNode& a) {
      const int32_t node = static_cast<int32_t>(id);
      // Instance code is rare: the scope switch is called only where it changes.
      if (node >= firstInstanced && NodeInstance(info, node) != instance) SwitchInstanceScope(t, node, instance);
      return !TypeStatementNode(t, info, symbols, node, a, typedInLine) || !DiagLimitReached(diags);
    });
  }
  t.counters->typed += typedInLine;
  if (instance > 0) DiagPopScope(*t.diags, instance);
  t.walkGeneration = false;
  // The later phases look names up as the end of the unit sees them.
  t.symbols->useNode = -1;
  RunStatementPhases(t);
  t.symbols->useNode = -1;
}

// The element type a for-each loop over a collection of this type visits, 0
// when it cannot be told.
int32_t ForEachElementType(Typer& t, int32_t collection, bool& noByref) {
  int32_t ct = Plain(*t.types, collection);
  noByref = false;
  if (IsSpanType(*t.types, ct)) return SpanElementQualified(*t.types, ct);
  if (int32_t unit = StrSliceUnitType(*t.types, ct)) return TypeUnqualified(*t.types, unit);
  switch (TypeKindOf(*t.types, ct)) {
    case kTkArray: return TypeBaseOf(*t.types, ct);
    case kTkBuiltin:
      if (TypeBuiltinOf(*t.types, ct) == kTyString || TypeBuiltinOf(*t.types, ct) == kTyUstring) {
        noByref = true;
        return kTyUbyte;
      }
      return 0;
    case kTkUdt: {
      const Symbol* it = SymbolAt(*t.symbols, FindMemberByName(t, ct, "getiterator"));
      if (!it || it->type == 0) return 0;
      const Symbol* value = SymbolAt(*t.symbols, FindMemberByName(t, Plain(*t.types, it->type), "value"));
      return value ? StripByref(*t.types, value->type) : 0;
    }
    default: return 0;
  }
}

// Loop variables of for-each loops written without a type, by repeated walks
// until one types none (a loop over another loop's variable waits for it).
namespace {

// Types the loop variable of one for-each node from its collection; true
// when it got a type.
bool TypeForEachVariable(Typer& t, int32_t node) {
  DeclRecord d = DeclOfNode(*t.tree, node);
  if (d.count != 1 || !ValidNode(*t.tree, d.a)) return false;
  Symbol* v = SymbolAt(*t.symbols, NodeSymbol(*t.info, d.a));
  if (!v || v->type != 0) return false;
  bool noByref = false;
  int32_t element = ForEachElementType(t, TypeExpression(t, ItemAt(*t.tree, d.start)), noByref);
  if (element == 0) return false;
  if (d.op == KW_BYREF && !noByref && TypeKindOf(*t.types, element) != kTkByref)
    element = ByrefTo(*t.types, element);
  v = SymbolAt(*t.symbols, NodeSymbol(*t.info, d.a));
  v->type = element;
  return true;
}

// One sweep for the for-each and closure nodes (see Typer::rareKindsKnown).
void FindRareKinds(Typer& t) {
  // The list each kind goes to, by kind, so that the many nodes of no listed
  // kind cost one test.
  static constexpr std::array<uint8_t, kNodeKindCount> kListOf = [] {
    std::array<uint8_t, kNodeKindCount> lists{};
    lists[N_VAR] = lists[N_AMBIGUOUS] = 1;
    lists[N_FOREACH] = 2;
    lists[N_CLOSURE] = 3;
    lists[N_CALL] = lists[N_NEW] = 4;
    lists[N_TUPLE] = 5;
    lists[N_PROC] = 6;
    return lists;
  }();
  const int32_t count = NodeCount(*t.tree);
  ForEachRecord(t.tree->nodes, 1, static_cast<size_t>(count), [&](size_t id, const AstNode& a) {
    const uint8_t list = a.kind < kNodeKindCount ? kListOf[a.kind] : 0;
    if (list == 0) return;
    const int32_t node = static_cast<int32_t>(id);
    if (list == 1)
      t.varOrAmbiguousNodes.push_back(node);
    else if (list == 2)
      t.forEachNodes.push_back(node);
    else if (list == 3)
      t.closureNodes.push_back(node);
    else if (list == 4)
      t.callNodes.push_back(node);
    else if (list == 5)
      t.anyTupleNode = true;
    else if (typer::HasDeclRecord(*t.tree, node) && DeclOfNode(*t.tree, node).op == KW_PROPERTY)
      t.anyPropertyProc = true;
  });
  t.rareKindsNodeCount = count;
}

}  // namespace

void TypeForEachVariables(Typer& t) {
  const int32_t count = NodeCount(*t.tree);
  for (int32_t walk = 0; walk < 64; ++walk) {
    int32_t typed = 0;
    if (RareKindsValid(t)) {
      for (int32_t node : t.forEachNodes)
        if (TypeForEachVariable(t, node)) ++typed;
    } else {
      for (int32_t node = 1; node <= count; ++node)
        if (NodeKindAt(*t.tree, node) == N_FOREACH && TypeForEachVariable(t, node)) ++typed;
    }
    if (typed == 0) break;
  }
}

int32_t RunTypingPass(const TypingInput& in, TypingCounters& counters) {
  Typer t;
  InitTyper(t, in, counters);
  // Parents of user-defined types from their "base" member.
  const int32_t base = InternName(*t.names, "base");
  for (int32_t ty = 1; ty < TypeCount(*t.types); ++ty) {
    if (TypeKindOf(*t.types, ty) != kTkUdt || TypeNameOf(*t.types, ty) == 0) continue;
    int32_t member = FindMemberById(*t.symbols, *t.types, *t.names, ty, InternedLowerId(*t.names, base));
    const Symbol* m = SymbolAt(*t.symbols, member);
    if (!m || m->type == 0) continue;
    const int32_t parent = TypeUnqualified(*t.types, m->type);
    if (parent != ty) SetTypeParent(*t.types, ty, parent);
  }
  InterfaceTable interfaces;
  CheckInterfaceConstraints(t, in.interfaces ? *in.interfaces : interfaces);
  TypeInferredSymbols(t);
  TypeProcTypeResults(t);
  FindRareKinds(t);
  if (TypeClosureCaptures(t)) TypeInferredSymbols(t);
  TypeForEachVariables(t);
  TypeForEach(t);
  TypeStatements(t);
  TypeInferredSymbols(t);
  return counters.badOperandPairs;
}

void ListingAppend(std::string& buffer, std::string_view text) {
  if (buffer.size() + text.size() > buffer.capacity()) {
    size_t cap = buffer.capacity() < 65536 ? 65536 : buffer.capacity();
    while (cap < buffer.size() + text.size()) cap *= 2;
    buffer.reserve(cap);
  }
  buffer.append(text);
}

std::string TypingStats(SyntaxTree& tree, const SourceTable& sources, TypeTable& types, StringInterner& names,
                        const NodeInfo& info, const TypingCounters& counters, int32_t intWidth) {
  std::string out;
  const int32_t count = NodeCount(tree);
  ConstEvalInput eval;
  eval.tree = &tree;
  eval.interner = &names;
  eval.intWidth = intWidth;
  NodeLines lines(tree, sources);
  // Each entry goes straight onto the listing, with no text of its own.
  const auto entry = [&](int32_t line, std::string_view prefix, std::string_view text) {
    ListingAppend(out, prefix);
    AppendNumber(out, line);
    out += ' ';
    out.append(text);
    out += '\n';
  };
  for (int32_t node = 1; node <= count; ++node) {
    const uint16_t kind = NodeKindAt(tree, node);
    if (kind == N_AMBIGUOUS && NodeStmtClass(info, node) == kStmtAssign) {
      DeclRecord d = DeclOfNode(tree, node);
      const int32_t target = NodeType(info, d.a), value = NodeType(info, d.b);
      std::string_view verdict = "assign:unknown";
      if (target && value) {
        int32_t v = AssignmentVerdict(types, value, target);
        verdict = v == 0 ? "assign:ok" : v == 1 ? "assign:warn" : "assign:reject";
      }
      entry(lines.LineOf(node), {}, verdict);
    } else if (kind == N_INTRINSIC) {
      DeclRecord d = DeclOfNode(tree, node);
      int32_t first = d.count > 0 ? ItemAt(tree, d.start) : 0;
      if (!ValidNode(tree, first)) continue;
      const int32_t ty = NodeType(info, first);
      const int32_t line = lines.LineOf(node);
      entry(line, {}, ty ? TypeListingSpelling(types, ty) : std::string("?"));
      ConstValue v = EvalIntConst(eval, first, 0, 0);
      if (v.ok) entry(line, "const ", std::to_string(static_cast<int64_t>(v.lo)));
    }
  }
  for (int32_t name : counters.untypedArgNames) ListingAppend(out, "arg-untyped-name " + InternedText(names, name) + "\n");
  for (size_t k = 0; k < counters.untypedArgKinds.size(); ++k)
    if (counters.untypedArgKinds[k])
      ListingAppend(out, std::string("arg-untyped ") + NodeKindName(static_cast<uint32_t>(k)) + " " +
                             std::to_string(counters.untypedArgKinds[k]) + "\n");
  ListingAppend(out, "checked: " + std::to_string(counters.typed) + " typed, " + std::to_string(counters.untyped) +
                         " untyped, " + std::to_string(counters.badOperandPairs) + " bad operand pairs, " +
                         std::to_string(counters.callsResolved) + " calls resolved, " +
                         std::to_string(counters.ambiguous) + " ambiguous\n");
  return out;
}

std::string DumpDecisions(SyntaxTree& tree, const SourceTable& sources, StringInterner& names,
                          const SymbolTable& symbols, const NodeInfo& info) {
  std::string out;
  int32_t lines = 0;
  const int32_t count = NodeCount(tree);
  for (int32_t node = 1; node <= count; ++node) {
    const Symbol* s = SymbolAt(symbols, NodeDecision(info, node));
    if (!s || NodeDecision(info, node) == 0) continue;
    SourceLocation at = ResolveLocation(sources, static_cast<int32_t>(NodeOffsetAt(tree, node)));
    SourceLocation decl = ResolveLocation(sources, s->declOffset);
    ListingAppend(out, std::to_string(at.line) + ":" + std::to_string(at.column) + " " +
                           NodeKindName(NodeKindAt(tree, node)) + " -> " + InternedText(names, s->name) + "@" +
                           std::to_string(decl.line) + "\n");
    ++lines;
  }
  ListingAppend(out, "decisions: " + std::to_string(lines) + "\n");
  return out;
}

}  // namespace vexa
