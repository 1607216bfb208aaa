// The checking pass: the last semantic pass over one unit. After typing it
// walks the tree and the symbols again and reports the rules the earlier
// passes leave open (member reach, calls, conversions, constants, MATCH
// coverage, slices ...). Besides reporting it makes the few rewrites that
// lowering reads: qualified definitions bind the EXTERN variables they
// define, `type( ... )` builds take the TYPE they stand for, and implicit
// conversions to an interface become explicit "cast" calls.
//
// One Checker per unit, on the thread that compiles the unit; nothing of it
// outlives CheckUnit except the process-wide run number.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/check/check_index.h"

namespace vexa {

struct DiagnosticSink;
struct NodeInfo;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;
struct ConstEvalInput;
struct ViewLifetimes;

// What the unit driver hands to the pass.
struct CheckerPassInputs {
  SyntaxTree* tree = nullptr;
  int32_t rootNode = 0;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* interner = nullptr;
  DiagnosticSink* sink = nullptr;
  const SourceTable* sourceTable = nullptr;  // may be absent
  NodeInfo* nodeInfo = nullptr;
  uint32_t optionWord = 0;
};

// The ids of one kind as a sweep reads them: the ids listed when it was
// asked, by position, so that the list may grow while the sweep runs (what
// grew is not visited, as a sweep up to the count it read first would not
// visit it).
class KindIds {
 public:
  class Iter {
   public:
    Iter(const std::vector<int32_t>* ids, size_t at) : ids_(ids), at_(at) {}
    int32_t operator*() const { return (*ids_)[at_]; }
    Iter& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iter& other) const { return at_ != other.at_; }

   private:
    const std::vector<int32_t>* ids_;
    size_t at_;
  };
  KindIds(const std::vector<int32_t>* ids, size_t count) : ids_(ids), count_(count) {}
  Iter begin() const { return Iter(ids_, 0); }
  Iter end() const { return Iter(ids_, count_); }
  size_t size() const { return count_; }
  int32_t operator[](size_t at) const { return (*ids_)[at]; }

 private:
  const std::vector<int32_t>* ids_;
  size_t count_;
};

// The fixed words the call rules test a callee's name against. A name's
// word is found once per lower-cased name id (WordOfName) and remembered, so
// that a rule asks one byte instead of comparing texts; kWordOther is any
// other name, 0 no name.
enum CheckWord : uint8_t {
  kWordNone = 0,
  kWordOther,
  kWordStr,
  kWordWstr,
  kWordCast,
  kWordCptr,
  kWordTrycast,
  kWordLbound,
  kWordUbound,
  kWordIif,
  kWordMove,
  kWordString,
  kWordWstring,
  kWordVal,
  kWordValint,
  kWordVallng,
  kWordValuint,
  kWordValulng,
  kWordLeft,
  kWordRight,
  kWordHashvalue,
  kWordVisitfields,
  kWordVisitvalue,
  kWordEnumname,
  kWordEnumcount,
  kWordEnumvalue,
  kWordSlice,   // __vxa_slice
  kWordAslice,  // __vxa_aslice
  kWordCount
};

// What the call rules read of one N_CALL, found once when the first of them
// asks (CallFactsOf): the callee node and its kind, the argument count, the
// symbols the call and the callee name, and the word of a callee identifier.
// Types are not kept: rules read them live.
struct CallFacts {
  int32_t node = 0;
  int32_t head = 0;
  int32_t argc = 0;
  int32_t sym = 0;      // the call's own symbol
  int32_t headSym = 0;  // the callee node's symbol
  int32_t lowerName = 0;  // the lower-cased name of a callee identifier
  uint16_t headKind = 0;
  uint8_t word = kWordNone;  // the word of lowerName
  bool unboundIdent = false;  // the callee is an identifier no symbol names
};

// The field walks over record types that are bounded by a nesting depth,
// whose answers the checker keeps (MemoizedTypeWalk).
enum class TypeWalk : uint8_t { kNeedsConstruction, kFieldWithConstructor, kFieldWithDefault, kHasArrayField };

// The context of the pass over one unit: the unit's records, what the
// rules decide for lowering, the reports made once, and where the walk
// is; the caches and indexes the rules share sit in `index`. Built zeroed
// by CheckUnit and dropped at its end.
struct Checker {
  SyntaxTree* tree = nullptr;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* interner = nullptr;
  DiagnosticSink* sink = nullptr;
  NodeInfo* nodeInfo = nullptr;
  int32_t rootNode = 0;
  const SourceTable* sourceTable = nullptr;
  uint32_t optionWord = 0;
  int32_t baseNameId = 0;  // interned "base", lower-cased
  int32_t thisNameId = 0;  // interned "this"
  int32_t intWidth = 64;   // bits of `integer` on the target
  // The unit-wide caches and indexes (check_index.h).
  CheckIndex index;
  // What the rules decide for lowering. By node: the symbol a call or '='
  // property assignment chose; the setter of a compound assignment to a
  // property. 0 = none.
  std::vector<int32_t> symbolOverride;
  std::vector<int32_t> compoundSetter;
  // Implicit conversions to an interface that the checks accepted: the
  // value node and the interface type, each node once, rewritten last.
  std::vector<std::pair<int32_t, int32_t>> interfaceUpcasts;
  std::unordered_set<int32_t> interfaceUpcastNodes;
  // Reports made at most once per unit: "a slice is no type argument"
  // (VXA1054) and a nesting beyond kCheckNesting (VXA0991).
  bool sliceTypeArgReported = false;
  bool nestingReported = false;
  // Where the walk is.
  int32_t currentProc = 0;  // the N_PROC whose body the walk is in
  int32_t currentScope = 0;  // the scope of the innermost statement the walk is in
  // The facts of the call the walk is at; kept only while the walk runs
  // (callFactsLive), when no rule changes a call's callee or symbols.
  CallFacts call;
  bool callFactsLive = false;
  // Scratch lists kept between uses so that they are allocated once: the
  // argument list CheckTypeCallUstring hands on, and the stack of the
  // result-use scan of procedure bodies (scans never nest).
  std::vector<int32_t> argScratch;
  std::vector<int32_t> resultScanStack;
};

// Limits of the walks over links and nesting.
inline constexpr int32_t kCheckBaseSteps = 63;
inline constexpr int32_t kCheckScopeSteps = 1000;
inline constexpr int32_t kCheckOverloadSteps = 1000;
inline constexpr int32_t kCheckParenSteps = 16;
// Deeper walks of the recursive expression rules give up and report VXA0991
// once per unit instead of exhausting the stack.
inline constexpr int32_t kCheckNesting = 1000;

// ---- The pass (check_unit.cpp) ----
void CheckUnit(const CheckerPassInputs& inputs);
// The process-wide number of the checking run; incremented first with the flag.
uint32_t CheckRunNumber(bool increment);
void SurveyRedims(Checker& k);
int32_t RedimDimsOf(const Checker& k, int32_t symbol);
int32_t BaseTypeOf(Checker& k, int32_t type);
bool IsDerivedFrom(Checker& k, int32_t type, int32_t other);
int32_t OwnerTypeOfMember(Checker& k, int32_t symbol);
int32_t OwnerTypeOfProc(Checker& k, int32_t node);
// Reports VXA0991 once per unit for a nesting beyond kCheckNesting.
void ReportCheckNesting(Checker& k, int32_t node);
// The tree's nodes of one kind and the symbols of one kind, in id order:
// what a sweep over every node or symbol testing its kind first would visit.
KindIds NodesOfKind(Checker& k, uint16_t kind);
KindIds SymbolsOfKind(Checker& k, uint8_t kind);
// The nodes of any of the kinds, in node order; the symbols likewise.
std::vector<int32_t> NodesOfKinds(Checker& k, std::initializer_list<uint16_t> kinds);
std::vector<int32_t> SymbolsOfKinds(Checker& k, std::initializer_list<uint8_t> kinds);
// The N_VAR_ITEMs flagged NF_QUALIFIED, in node order: what a sweep over
// NodesOfKind(N_VAR_ITEM) testing the flag would visit. The pass changes no
// node's flags, so the items are tested once however many sweeps ask.
KindIds QualifiedVarItems(Checker& k);
// The N_VARs whose keyword is REDIM, in node order, likewise: no rule
// changes a line's keyword.
KindIds RedimLines(Checker& k);
// Whether one of the unit's DIM, REDIM, EXTERN ... lines has the keyword.
bool AnyVarLineOp(Checker& k, uint16_t op);
// The fields whose scope is `scope`, in id order: what a sweep over every
// symbol testing kind and scope would visit. Empty for scope 0.
KindIds FieldsOfScope(Checker& k, int32_t scope);
// Whether a procedure other than `proc` (a procedure) has its scope and
// its exact name.
bool HasSameNamedProc(Checker& k, int32_t proc);
// The variable with the lowest id whose declaration node is `node`; 0 none.
int32_t FirstVarOfDecl(Checker& k, int32_t node);

// ---- Tree and type utilities (check_util.cpp) ----
// The node readers below run many times for every node of the unit, so they
// are inline. Every reader answers "nothing" for a node outside the tree.
inline bool IsNode(const Checker& k, int32_t node) {
  return node > 0 && static_cast<size_t>(node) < k.tree->nodes.size();
}
inline uint16_t KindOf(const Checker& k, int32_t node) { return NodeKindAt(*k.tree, node); }
inline uint16_t FlagsOf(const Checker& k, int32_t node) { return NodeFlagsAt(*k.tree, node); }
int32_t OffsetOf(const Checker& k, int32_t node);
// The index of a node's record in `store` (see NodeKindStore), which holds
// `size` records; -1 when the node's kind keeps no record there or the
// index lies outside the store.
inline int32_t NodeRecordIndex(const Checker& k, int32_t node, uint8_t store, size_t size) {
  const StableVector<AstNode>& nodes = k.tree->nodes;
  if (node <= 0 || static_cast<size_t>(node) >= nodes.size()) return -1;
  const AstNode& n = nodes[static_cast<size_t>(node)];
  // A negative payload reads as one beyond every store.
  if (NodeKindStore(n.kind) != store || static_cast<uint32_t>(n.payload) >= size) return -1;
  return n.payload;
}
inline bool HasDeclOf(const Checker& k, int32_t node) { return NodeRecordIndex(k, node, 6, k.tree->decls.size()) >= 0; }
// The records of a node; an empty record when the node carries none.
inline constexpr DeclRecord kNoDeclRecord{};
// A copy: a change to the tree after the call is not seen.
inline DeclRecord NodeDeclRecord(const Checker& k, int32_t node) {
  const int32_t p = NodeRecordIndex(k, node, 6, k.tree->decls.size());
  return p >= 0 ? DecodeDeclSlot(*k.tree, k.tree->decls[static_cast<size_t>(p)]) : kNoDeclRecord;
}
inline int32_t NodeUnaryOperand(const Checker& k, int32_t node, uint16_t* op = nullptr) {
  const int32_t p = NodeRecordIndex(k, node, 1, k.tree->unaries.size());
  const UnaryRecord r = p >= 0 ? k.tree->unaries[static_cast<size_t>(p)] : UnaryRecord{0, 0};
  if (op) *op = r.op;
  return r.operand;
}
inline BinaryRecord NodeBinaryRecord(const Checker& k, int32_t node) {
  const int32_t p = NodeRecordIndex(k, node, 2, k.tree->binaries.size());
  return p >= 0 ? k.tree->binaries[static_cast<size_t>(p)] : BinaryRecord{0, 0, 0};
}
inline int32_t NodeBinaryLeft(const Checker& k, int32_t node, uint16_t* op = nullptr) {
  const BinaryRecord r = NodeBinaryRecord(k, node);
  if (op) *op = r.op;
  return r.left;
}
inline int32_t NodeBinaryRight(const Checker& k, int32_t node) { return NodeBinaryRecord(k, node).right; }
// List record of a list-bearing node: head, first item position, count.
inline ListHeader NodeListRecord(const Checker& k, int32_t node) {
  const int32_t p = NodeRecordIndex(k, node, 5, k.tree->lists.size());
  return p >= 0 ? k.tree->lists[static_cast<size_t>(p)] : ListHeader{0, 0, 0};
}
inline int32_t ListHead(const Checker& k, int32_t node) { return NodeListRecord(k, node).head; }
inline int32_t ListCount(const Checker& k, int32_t node) {
  const ListHeader h = NodeListRecord(k, node);
  return h.count > 0 ? h.count : 0;
}
// Item `i` of a run of `count` items from `start` in the item pool.
inline int32_t PoolItem(const Checker& k, int32_t start, int32_t count, int32_t i) {
  if (i < 0 || i >= count) return 0;
  const int64_t pos = static_cast<int64_t>(start) + i;
  if (pos < 0 || pos >= static_cast<int64_t>(k.tree->items.size())) return 0;
  return k.tree->items[static_cast<size_t>(pos)];
}
inline int32_t ListItem(const Checker& k, int32_t node, int32_t i) {
  const ListHeader h = NodeListRecord(k, node);
  return PoolItem(k, h.start, h.count, i);
}
inline int32_t DeclItem(const Checker& k, const DeclRecord& d, int32_t i) { return PoolItem(k, d.start, d.count, i); }
inline int32_t IdentNameId(const Checker& k, int32_t node) {
  const int32_t p = NodeRecordIndex(k, node, 4, k.tree->idents.size());
  return p >= 0 && KindOf(k, node) == N_IDENT ? static_cast<int32_t>(k.tree->idents[static_cast<size_t>(p)].name) : 0;
}
std::string IdentText(const Checker& k, int32_t node);
// Name tests read the lower-cased id, which every rule asks for many times.
inline int32_t LowerIdOf(Checker& k, int32_t nameId) { return nameId ? InternedLowerId(*k.interner, nameId) : 0; }
int32_t LowerIdOfText(Checker& k, std::string_view text);
inline bool IdentIs(Checker& k, int32_t node, std::string_view lowerName) {
  const int32_t name = IdentNameId(k, node);
  return name != 0 && InternedView(*k.interner, LowerIdOf(k, name)) == lowerName;
}
inline bool IsThisIdent(Checker& k, int32_t node) {
  const int32_t name = IdentNameId(k, node);
  return name != 0 && LowerIdOf(k, name) == k.thisNameId;
}
inline int32_t SymOf(const Checker& k, int32_t node) { return IsNode(k, node) ? NodeSymbol(*k.nodeInfo, node) : 0; }
// The symbol that stands for a node: its override, else its resolved symbol.
int32_t StandingSymbol(const Checker& k, int32_t node);
inline int32_t TypeOfNode(const Checker& k, int32_t node) { return IsNode(k, node) ? NodeType(*k.nodeInfo, node) : 0; }
// The scope a node was resolved in, else that of the statement around it.
int32_t ScopeForNode(const Checker& k, int32_t node);
// The symbol, scope and type readers are inline for the same reason; each
// answers 0 (a scope's kind -1) for an id outside its table.
inline uint8_t SymKindOf(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->kind : 0;
}
// The keyword of a builtin type written as a bare name (x = integer): the
// resolver binds it to no symbol, yet it names a type, not a value.
bool IsBuiltinTypeKeywordName(const Checker& k, int32_t n);
// Whether a value node names a symbol that is no value: a TYPE, ENUM or
// typedef (alone or called), a builtin type's keyword (alone), a procedure,
// a namespace or a label (alone). Only such a node can make NamesTypeAsValue or CheckSubAsValue
// answer true, and most values are none, so the value rules and the walk's
// gate for them ask this first, for every operand of the unit: in line,
// reading the node's kind once.
[[gnu::always_inline]] inline bool MayNameNonValue(const Checker& k, int32_t n) {
  // A call names a TYPE only by its callee; a procedure called is a value.
  uint16_t kind = KindOf(k, n);
  const bool call = kind == N_CALL;
  if (call) {
    n = ListHead(k, n);
    kind = KindOf(k, n);
  }
  if (kind == N_MEMBER && !call) {
    // A qualified name is no value only as a namespace (A.inner).
    int32_t s = SymOf(k, n);
    if (s == 0) s = SymOf(k, NodeBinaryRight(k, n));
    return SymKindOf(k, s) == kDeclNamespace;
  }
  if (kind != N_IDENT) return false;
  const int32_t s = SymOf(k, n);
  if (s == 0) return !call && IsBuiltinTypeKeywordName(k, n);
  const uint8_t sk = SymKindOf(k, s);
  return sk == kDeclType || sk == kDeclEnum || sk == kDeclTypedef ||
         (!call && (sk == kDeclProc || sk == kDeclNamespace || sk == kDeclLabel));
}
// A sub, a namespace or a label read as a value, reported at the name;
// whether it was one.
bool CheckSubAsValue(Checker& k, int32_t n);
// A namespace or a label read or stored as a value, reported at the name.
bool CheckPlaceAsValue(Checker& k, int32_t n);
inline uint32_t SymFlagsOf(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->flags : 0;
}
inline int32_t SymTypeOf(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->type : 0;
}
inline int32_t SymScopeOf(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->scope : 0;
}
inline int32_t SymNameOf(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->name : 0;
}
inline int32_t SymNextOverload(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->nextSameName : 0;
}
// The declaration node of a symbol; 0 for an enum constant, whose payload
// is its value.
inline int32_t SymDeclNodeOf(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  if (!s || s->kind == kDeclEnumConst || s->payload <= 0 || s->payload > NodeCount(*k.tree)) return 0;
  return static_cast<int32_t>(s->payload);
}
inline int32_t SymMemberScope(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->memberScope : 0;
}
std::string SymName(const Checker& k, int32_t symbol);
std::string NameText(const Checker& k, int32_t nameId);
inline int32_t ScopeKindAt(const Checker& k, int32_t scope) {
  const Scope* s = ScopeAt(*k.symbols, scope);
  return s ? s->kind : -1;
}
inline int32_t ScopeOwnerAt(const Checker& k, int32_t scope) {
  const Scope* s = ScopeAt(*k.symbols, scope);
  return s ? s->owner : 0;
}
inline int32_t ScopeParentAt(const Checker& k, int32_t scope) {
  const Scope* s = ScopeAt(*k.symbols, scope);
  return s ? s->parent : 0;
}
inline int32_t Unqual(Checker& k, int32_t type) { return type ? TypeUnqualified(*k.types, type) : 0; }
// The type without const and one byref layer (its target without const).
inline int32_t StripByref(Checker& k, int32_t type) {
  if (type == 0) return 0;
  int32_t t = TypeUnqualified(*k.types, type);
  if (TypeKindOf(*k.types, t) == kTkByref) t = TypeUnqualified(*k.types, TypeBaseOf(*k.types, t));
  return t;
}
inline uint8_t TypeKindAt(const Checker& k, int32_t type) { return type ? TypeKindOf(*k.types, type) : 0; }
// Whether the type StripByref answers is plainly no TYPE, read from the
// entries alone so that a sweep can pass over a record without reading its
// nodes. A const layer answers no (the Unqual of the rule may make its
// plain twin, which passing over must not skip), as does the type none.
inline bool PlainlyNoUdt(const Checker& k, int32_t type) {
  const TypeEntry* e = TypeEntryOrNull(*k.types, type);
  if (e && !(e->flags & kTfConst) && e->kind == kTkByref) e = TypeEntryOrNull(*k.types, e->base);
  return e && !(e->flags & kTfConst) && e->kind != 0 && e->kind != kTkUdt;
}
inline int BuiltinOf(const Checker& k, int32_t type) {
  return TypeKindAt(k, type) == kTkBuiltin ? TypeBuiltinOf(*k.types, type) : 0;
}
// A number builtin (byte .. boolean, const or not): the store rules that
// look for pointers, strings, TYPEs or interfaces have nothing to say
// about a value of one stored into another, so they answer it first.
inline bool IsPlainNumberType(Checker& k, int32_t type) {
  const int b = BuiltinOf(k, Unqual(k, type));
  return b >= kTyByte && b <= kTyBoolean;
}
// A value node no rule unwraps into a build or tuple: not '( ... )'.
inline bool IsPlainValueNode(const Checker& k, int32_t node) {
  const uint16_t kind = KindOf(k, node);
  return kind != N_PAREN && kind != N_TUPLE;
}
int32_t UnwrapParens(const Checker& k, int32_t node);
// Whether the type table holds any type of that TypeKind (sweeps whose every
// report needs such a type are skipped when none exists).
bool AnyTypeOfKind(const Checker& k, uint8_t kind);
int32_t BuiltinKindOfNode(Checker& k, int32_t node);
int32_t UdtTypeSymbol(Checker& k, int32_t type);
// A fact (0 .. 3) about the text of a lower-cased name, tested once per
// name and remembered by id.
bool NameTextFact(Checker& k, int32_t lowerId, int fact, bool (*test)(std::string_view lowerText));
// The CheckWord of a lower-cased name id.
uint8_t WordOfNameSlow(Checker& k, int32_t lowerId);
inline uint8_t WordOfName(Checker& k, int32_t lowerId) {
  if (lowerId <= 0) return kWordNone;
  const size_t at = static_cast<size_t>(lowerId);
  if (at < k.index.nameWords.size() && k.index.nameWords[at] != 0) return k.index.nameWords[at];
  return WordOfNameSlow(k, lowerId);
}
// The facts of a call (see CallFacts); those of the walk's call are found once.
CallFacts MakeCallFacts(Checker& k, int32_t call);
inline CallFacts CallFactsOf(Checker& k, int32_t call) {
  if (!k.callFactsLive) return MakeCallFacts(k, call);
  if (k.call.node != call || call == 0) k.call = MakeCallFacts(k, call);
  return k.call;
}
// Whether a lower-cased name is that of a builtin call (IsBuiltinCallName).
bool IsBuiltinNameId(Checker& k, int32_t lowerId);
int32_t FindTypeMember(Checker& k, int32_t type, std::string_view name);
bool IsInterfaceType(Checker& k, int32_t type);
bool IsTupleType(Checker& k, int32_t type);
bool IsSyntheticUdt(Checker& k, int32_t type);
bool IsStringBuiltin(int builtin);
// A string builtin, also inside up to 16 array or fixed-length layers.
bool IsAnyStringType(Checker& k, int32_t type);
// The type or one of its ancestors is named "object".
bool ExtendsObject(Checker& k, int32_t type);
// A pointer assignment that drops a pointee's const, at any pointer depth.
bool DropsPointeeConst(Checker& k, int32_t target, int32_t source);
// A pointer conversion across a class hierarchy the wrong way.
bool PointerCastRefused(Checker& k, int32_t target, int32_t source);
void ReportAt(Checker& k, int32_t row, int32_t node, std::string_view a0 = {}, std::string_view a1 = {},
              std::string_view a2 = {});
// ReportAt with a symbol's name or a type's spelling as its one argument,
// out of line: the rules that run for every node of a kind and report for
// almost none then set up no string in their own frames.
[[gnu::cold]] void ReportNamingSymbol(Checker& k, int32_t row, int32_t node, int32_t symbol);
[[gnu::cold]] void ReportSpellingType(Checker& k, int32_t row, int32_t node, int32_t type);
[[gnu::cold]] void ReportWithName(Checker& k, int32_t row, int32_t node, int32_t nameId);
void ReportAtOffset(Checker& k, int32_t row, int32_t offset, std::string_view a0 = {}, std::string_view a1 = {},
                    std::string_view a2 = {});
int32_t ErrorsSoFar(const Checker& k);
// A diagnostic of that row is already held at the node's offset.
bool ReportedAt(const Checker& k, int32_t row, int32_t node);
void ListSetAt(std::vector<int32_t>& list, int32_t index, int32_t value);
int32_t ListGetAt(const std::vector<int32_t>& list, int32_t index);
uint8_t ListGetAtByte(const std::vector<uint8_t>& list, int32_t index);
ConstEvalInput ConstInputs(Checker& k);

// ---- Expression texts and target tests ----
std::string ExprText(Checker& k, int32_t node, int32_t depth);
bool IsConstTarget(Checker& k, int32_t node);
// The real arguments of a call or NEW: the index of the first in the node's
// list (past a placement address and an array count) and their number.
void CallArgRange(const Checker& k, int32_t node, int32_t& first, int32_t& count);
bool MentionsUbound(Checker& k, int32_t node, int32_t symbol, int32_t depth);

// ---- The node walk (check_walk.cpp) ----
// What the walk carries down to a node: the owner type of the enclosing
// method, whether that returns byref and what it returns, whether it is
// const, and whether the innermost WITH subject is `this`.
struct WalkContext {
  int32_t ownerType = 0;
  bool byrefResult = false;
  bool constMethod = false;
  bool withThis = false;
  int32_t resultType = 0;
};
// A node as the walk hands it to its rules, with the context it came with.
struct NodeVisit {
  int32_t node;
  uint16_t kind;
  const WalkContext& ctx;
};
// A rule of the walk and the node kinds it looks at (up to eight; the rest
// N_NONE). The walk runs on each node the rules listed for its kind, in the
// order of their tables, and no other.
using NodeRuleFn = void (*)(Checker& k, const NodeVisit& v);
// What the walk tests once per node for the rules that name it, so that a
// rule that cannot apply is not called. A gate restricts only the kinds it
// is defined for and holds on every other kind:
//  kGateCallWord        N_CALL: the callee is an identifier no symbol names,
//                       spelled as one of the fixed words of CheckWord
//                       (kWordStr and after);
//  kGateCompoundAssign  N_AMBIGUOUS: a compound assignment (its op is
//                       neither 0 nor '=');
//  kGateSymProc         N_IDENT, N_MEMBER: the node's symbol is a procedure;
//  kGateUnbound         N_IDENT: no symbol;
//  kGateEnumConst       N_IDENT: the symbol is an enum constant;
//  kGateOpSwap          N_INTRINSIC: a SWAP statement;
//  kGateOpErase         N_INTRINSIC: an ERASE statement;
//  kGateOperatorProc    N_PROC: an operator;
//  kGateProcBody        N_PROC: a definition, with a body;
//  kGateParamDefault    N_PARAM: the parameter has a default value;
//  kGateNotPlainNumbers N_BINARY: not a typed operation of two operands of
//                       plain number types (IsPlainNumberType);
//  kGateNotProcCall     N_CALL: the callee is no identifier naming a
//                       procedure;
//  kGateNotNamedCall    N_CALL: the callee is no identifier naming a
//                       procedure or naming nothing;
//  kGateNotPrint        N_INTRINSIC: not a PRINT statement;
//  kGateLogicOrIs       N_BINARY: an ANDALSO, ORELSE or IS;
//  kGateNotResolvedMember N_MEMBER: the access or its member name has no
//                       symbol, or its object is `this`;
//  kGateNotMemberTypeName N_MEMBER: the member name's symbol (else the
//                       access's) is a TYPE or a typedef;
//  kGateNotNumberStore  N_AMBIGUOUS: not an assignment statement (plain or
//                       compound) of a value of a plain number type, not
//                       in parentheses, to a name of a plain number type;
//                       N_RETURN: not such a value returned where the
//                       result (WalkContext::resultType) is a plain number;
//  kGateCallStatement   N_AMBIGUOUS: no assignment operator (op 0), as a
//                       call statement has, whatever the resolver made of it;
//  kGateNameOperand     N_BINARY: no IS, and an operand is a name, or a call
//                       of a name, whose symbol is a TYPE, an enum or a
//                       typedef, or a name of a procedure not called;
//                       N_AMBIGUOUS: a call statement, or its target or
//                       value is such a name; N_VAR_ITEM: its initialiser
//                       is such a name;
//  kGateMemberTarget    N_AMBIGUOUS: an assignment (op not 0) whose target
//                       is a member access, a call or a parenthesised
//                       value, through which a constant field is reached;
//  kGateVarInit         N_VAR_ITEM: an item of a VAR line with an
//                       initialiser;
//  kGateCtorDtorName    N_MEMBER: the member's name is 'constructor' or
//                       'destructor', in any case.
// Five gates are facts of the whole unit, the same for every node:
//  kGateViews           a view type (span, string slice, TYPE 'as view')
//                       may be met (see AnyViewTypes);
//  kGateMemberRules     the member-use rules may report (see
//                       MemberUseRulesApply);
//  kGateArrayVars       some variable of the unit has an array type;
//  kGateArrayTypes,     the unit's type table holds an array type, a
//  kGateProcTypes       procedure type (see their note in the list).
// A rule takes a gate only where its own tests turn the node away without
// it; it still makes them, since other callers reach it too. Where the gate
// is the rule's first test, both call one predicate (check_gates.h).
enum NodeGate : uint8_t {
  kGateAny = 0,
  kGateCallWord,
  kGateCompoundAssign,
  kGateSymProc,
  kGateUnbound,
  kGateEnumConst,
  kGateOpSwap,
  kGateOpErase,
  kGateOperatorProc,
  kGateParamDefault,
  kGateViews,
  kGateMemberRules,
  kGateNotPlainNumbers,
  kGateNotNumberStore,
  kGateNotProcCall,
  kGateNotNamedCall,
  kGateNotResolvedMember,
  kGateNotMemberTypeName,
  kGateNotPrint,
  kGateArrayVars,
  kGateLogicOrIs,
  kGateProcBody,
  // Facts of the unit's type table: it holds an array type, a procedure
  // type. The rules whose every report needs a node or symbol of such a
  // type have nothing to judge in a unit without one.
  kGateArrayTypes,
  kGateProcTypes,
  kGateCallStatement,
  kGateNameOperand,
  kGateMemberTarget,
  kGateVarInit,
  kGateCtorDtorName,
};
struct NodeRule {
  std::array<uint16_t, 8> kinds;
  NodeRuleFn run;
  uint8_t gate = kGateAny;
  uint8_t also = kGateAny;  // a second gate that must hold as well
};
// The rule form of a check that takes the node alone.
template <void (*Check)(Checker&, int32_t)>
void OnNode(Checker& k, const NodeVisit& v) {
  Check(k, v.node);
}
void CheckWalk(Checker& k, int32_t node, const WalkContext& ctx);
void CheckInstanceBodies(Checker& k);
int32_t ProcResultType(Checker& k, int32_t procNode);

// ---- Member lookup and reach (check_members.cpp) ----
void CollectCallTargets(Checker& k);
void CheckMemberUse(Checker& k, int32_t node, int32_t ownerType);
// False when CheckMemberUse can report on no name of the unit: no symbol is
// a private or protected member, no property is init-only and no compound
// assignment goes through a property setter.
bool MemberUseRulesApply(Checker& k);
void CheckMemberAccess(Checker& k, int32_t node, int32_t ownerType, int32_t symbol);
void CheckInitOnlyProperty(Checker& k, int32_t node, int32_t ownerType, int32_t symbol);
void CheckSpecialMemberAccess(Checker& k, int32_t type, std::string_view member, int32_t fromType, int32_t offset,
                              int32_t nameId);
int32_t EnclosingTypeOfScope(Checker& k, int32_t scope);
int32_t RequiredParamCount(const Checker& k, int32_t procNode);
int32_t ParamCount(const Checker& k, int32_t procNode);
bool CanAccessMember(Checker& k, int32_t member, int32_t declaringType, int32_t fromType);

// ---- Properties and static var-len strings (check_props.cpp) ----
int32_t PropertyDeclOf(const Checker& k, int32_t symbol);
// The declaration flags and the node flags any N_PROC of the unit carries,
// and whether one has `op` as its keyword: a sweep whose every report
// needs such a procedure is skipped without reading them all again.
// Sums the N_PROC nodes added since the node count was last summed
// (check_unit.cpp), for a tree whose count has changed since.
void SumNewProcNodes(Checker& k);
// Asked for nearly every node, so the answer for an unchanged tree is inline.
inline void SumProcNodes(Checker& k) {
  if (NodeCount(*k.tree) != k.index.procsSummedNodes) SumNewProcNodes(k);
}
inline uint32_t ProcFlagsUnion(Checker& k) {
  SumProcNodes(k);
  return k.index.procFlagsUnion;
}
inline uint16_t ProcNodeFlagsUnion(Checker& k) {
  SumProcNodes(k);
  return k.index.procNodeFlagsUnion;
}
bool AnyProcOp(Checker& k, uint16_t op);
// Whether any procedure node of the unit satisfies `test` (given the node
// and its record): sweeps whose every report needs such a procedure are
// skipped without one.
template <typename Test>
bool AnyProcNode(Checker& k, Test test) {
  for (int32_t n : NodesOfKind(k, N_PROC))
    if (test(n, NodeDeclRecord(k, n))) return true;
  return false;
}
bool IsInitOnlyProperty(const Checker& k, int32_t symbol);
bool IsStaticProperty(const Checker& k, int32_t symbol);
void ResolvePropertyAssignments(Checker& k);
// The type an '=' store into `target` converts its value to: the value
// parameter of the setter chosen for a property target (so the store is
// checked as one into a variable of that type), else the target's own type.
int32_t StoreTargetType(Checker& k, int32_t target);
// Whether `target` is a property that a setter was chosen for.
bool IsPropertyStore(Checker& k, int32_t target);
void CheckPropertyUses(Checker& k);
void CheckStaticStringVars(Checker& k);
void CheckStaticStringItems(Checker& k);

// ---- Node rules of the walk (check_rules.cpp) ----
void CheckTypeAsMemberValue(Checker& k, int32_t node);
void CheckMemberOperator(Checker& k, int32_t node);
void CheckCtorDtorMemberCall(Checker& k, int32_t node);
void CheckIifArms(Checker& k, int32_t node);
void CheckSwapOperands(Checker& k, int32_t node);
void CheckArraySubscripts(Checker& k, int32_t node);
void CheckSubscriptCount(Checker& k, int32_t node);
void CheckArrayArgs(Checker& k, int32_t node, int32_t ownerType);
void CheckParamDefault(Checker& k, int32_t node);
void CheckConcatAssign(Checker& k, int32_t node);
void CheckProcPtrArithmetic(Checker& k, int32_t node);
void CheckProcPtrDeref(Checker& k, int32_t node);
bool IsProcPointerType(Checker& k, int32_t type);
void CheckDelete(Checker& k, int32_t node, int32_t ownerType);
void CheckPointerFloat(Checker& k, int32_t node, int32_t a, int32_t b);

// ---- Call forms and argument checks (check_calls.cpp) ----
bool ArgDoesNotConvert(Checker& k, int32_t paramType, int32_t arg);
// The n-th N_PARAM of a declaration (from 0), not counting '...'; 0 when none.
int32_t NthValueParam(Checker& k, int32_t decl, int32_t n);
// The N_PROC, or the N_TYPEREF of a procedure type, that describes what a
// callee expression calls; 0 when none is found within the bound.
int32_t ProcDeclOfCallee(Checker& k, int32_t callee, int32_t depth);
// VXA0668 for the list an initialiser of a shared variable became.
void CheckStaticInitList(Checker& k, int32_t symbol);
// 1 string kinds, 2 numbers, 3 boolean, 0 other.
int32_t ValueClassOf(Checker& k, int32_t type);
bool IsFloatType(Checker& k, int32_t type);
// The argument names storage: a variable, parameter, field, element or dereference.
bool IsStorageNode(Checker& k, int32_t arg);
void CheckBinaryArrayOperands(Checker& k, int32_t node);
void CheckPrintArrayArgs(Checker& k, int32_t node);
void CheckCallableValue(Checker& k, int32_t node);
void CheckProcPointerCall(Checker& k, int32_t node);
void CheckCallNodeArgs(Checker& k, int32_t node);
void CheckStatementCallArgs(Checker& k, int32_t node);
void CheckBareCallArgs(Checker& k, int32_t node, uint16_t kind);

// ---- Built-in procedure names (check_builtins.cpp) ----
void CheckBuiltinCallArgs(Checker& k, int32_t call);
void CheckNamespaceCall(Checker& k, int32_t call);
void CheckNamespaceMember(Checker& k, int32_t member);
void CheckSubValueUse(Checker& k, int32_t call);
void CheckBareBuiltinName(Checker& k, int32_t ident);
// Fills callMarks once per pass.
void BuildCallMarks(Checker& k);
// The call marks of a node (see CheckIndex::callMarks); 0 beyond them.
uint8_t CallMarkOf(const Checker& k, int32_t node);
// The argument counts of a built-in procedure that may stand without
// parentheses (false when the lower-cased name is none); built-ins that
// take at least one argument.
bool BuiltinProcArgCounts(std::string_view lowerName, int32_t& min, int32_t& max);
bool NeedsArguments(std::string_view lowerName);

// ---- Assignment targets (check_targets.cpp) ----
void CheckAssignTarget(Checker& k, int32_t node);
void CheckAssignToByvalResult(Checker& k, int32_t node);
void WarnByrefCallComparison(Checker& k, int32_t node);

// ---- Byref results and temporaries (check_byref.cpp) ----
bool IsByrefResultCall(Checker& k, int32_t node);
bool TypeNeedsDestruction(Checker& k, int32_t type, int32_t depth);
bool IsComputedValue(Checker& k, int32_t node);
void CheckByrefDefinitionAgrees(Checker& k, int32_t procNode);
void CheckByrefResultType(Checker& k, int32_t node, bool byrefResult, int32_t resultType);
void CheckByrefResultAddress(Checker& k, int32_t node, bool byrefResult);

// ---- cva_list builtins, members assigned to, 128-bit bit fields (check_misc.cpp) ----
void CheckCVaBuiltins(Checker& k, int32_t node, uint16_t kind);
void CheckMethodAssignedLikeField(Checker& k);
void CheckIndexerProperty(Checker& k);
void CheckInt128BitField(Checker& k, int32_t node);

// ---- SELECT CASE, WITH, ERASE, graphics targets (check_select.cpp) ----
void CheckSelectCase(Checker& k, int32_t node);
void CheckWithTarget(Checker& k, int32_t node);
void CheckEraseElementType(Checker& k, int32_t node, int32_t ownerType);
void CheckGraphicsTarget(Checker& k, int32_t node);

// ---- Member use and names used as values (check_values.cpp) ----
void CheckSelfHolding(Checker& k, int32_t typeNode);
void CheckSetterOnlyProperties(Checker& k);
void CheckConstObjectCalls(Checker& k);
void CheckStaticMemberUses(Checker& k);
// Names of TYPEs and SUBs used as values among the operands of a binary
// operator, the arguments of a call, the sides of a statement, the items
// of a PRINT and the initialiser of a DIM item.
void CheckBinaryValueOperands(Checker& k, int32_t node);
void CheckCallValueOperands(Checker& k, int32_t node);
void CheckStatementValueOperands(Checker& k, int32_t node);
void CheckPrintValueOperands(Checker& k, int32_t node);
void CheckInitValueOperands(Checker& k, int32_t node);

// ---- Operators (check_operators.cpp) ----
int32_t OperandClassOf(Checker& k, int32_t type);
std::string CompoundOpSpelling(uint16_t tokenKind);
// VXA0820 at a node, at most once per place.
void ReportNoOperator(Checker& k, int32_t node, std::string_view text);
bool InGenericOperatorBody(Checker& k);
// First entry of the procedures of a lower-cased name, -1 when none.
int32_t ProcsByName(Checker& k, int32_t lowerName);
bool ProcNameExists(Checker& k, std::string_view text);
// 1 a one-parameter overload takes the type, 0 none does, -1 undecided.
int32_t SingleParamOverloadAccepts(Checker& k, int32_t type, std::string_view member, int32_t source);
void CheckMemberOnlyOperator(Checker& k, int32_t proc);
void CheckOperatorArity(Checker& k, int32_t proc);
void CheckOperatorOverloadable(Checker& k, int32_t proc);
void CheckNotOverPointer(Checker& k, int32_t node);
void CheckUnaryOperand(Checker& k, int32_t node);
void CheckDerefAddrOf(Checker& k, int32_t node, uint16_t kind);
void CheckIndexTarget(Checker& k, int32_t node);
void CheckArrowOperand(Checker& k, int32_t node);
void CheckProcPointerCompoundAssign(Checker& k, int32_t node);
void CheckUdtCompoundAssign(Checker& k, int32_t node);
void CheckPointerCompoundAssign(Checker& k, int32_t node);
void CheckStringCompoundAssign(Checker& k, int32_t node);

// ---- Binary operands (check_binary.cpp) ----
void CheckBinaryOperands(Checker& k, int32_t node);
bool CheckInterfaceCompare(Checker& k, int32_t node, const std::string& op, int32_t left, int32_t right);

// ---- Definitions, abstract and static members, default construction (check_definitions.cpp) ----
bool HasDefaultConstructor(Checker& k, int32_t type, bool redim);
void CheckDefinitionModifiers(Checker& k, int32_t proc);
void CheckBaseAbstractCall(Checker& k, int32_t member);
void CheckStaticMemberCall(Checker& k, int32_t node, uint16_t kind);
void CheckNewTarget(Checker& k, int32_t node);
void CheckFieldDefaultCtors(Checker& k);
void CheckDefinitionAgainstDeclaration(Checker& k, int32_t proc);

// ---- Conversion and numeric builtins (check_conversion_calls.cpp) ----
// Whether storing v (of type source) into target loses a pointer.
bool PointerDoesNotFit(Checker& k, int32_t target, int32_t source, int32_t value);
void CheckBuiltinConversion(Checker& k, int32_t call);
void CheckBoundArgument(Checker& k, int32_t call);
void CheckPointerNarrowing(Checker& k, int32_t node);

// ---- Constant initialisers (check_constants.cpp) ----
void CheckConstantInitializer(Checker& k, int32_t constNode);

// ---- iif results and explicit string conversions (check_iif.cpp) ----
void CheckIif(Checker& k, int32_t call);
void CheckExplicitStringArg(Checker& k, int32_t call);
void CheckPrintUsingItems(Checker& k, int32_t statement);
// The string cast a TYPE value takes: -1 no TYPE with casts, 0 chosen,
// 1 none fits, 2 ambiguous, 3 the best yields a floating-point number.
int32_t StringCastChoice(Checker& k, int32_t type, bool withUstring);

// ---- EXTERN variables declared again (check_extern.cpp) ----
void CheckExternVariables(Checker& k);

// ---- Targets of I/O and string statements (check_targets_io.cpp) ----
bool IsConstantValue(Checker& k, int32_t node);
void CheckConstantTarget(Checker& k, int32_t node);
void CheckStatementTargets(Checker& k, int32_t node);
void CheckFileGetPut(Checker& k, int32_t node);
// File GET and PUT of ustring data, which the runtime does not transfer.
void CheckFileGetPutUstring(Checker& k, int32_t node);

// ---- FOR counters and capturing lambdas (check_for.cpp) ----
void CheckForPointerToIncomplete(Checker& k, int32_t forNode);
void CheckForCounterConstant(Checker& k, int32_t forNode);
void CheckForCounterShape(Checker& k, int32_t forNode);
// A counter the loop can count: scalar, or a TYPE with for, step and next.
void CheckForCounterType(Checker& k, int32_t forNode);
// A typed FOR EACH variable that an array's record elements cannot fill.
void CheckForEachVariableType(Checker& k, int32_t forEachNode);
void CheckLambdaTypeParams(Checker& k, int32_t proc);
// VXA0919 for names more than one USING in effect declares (check_using.cpp).
void CheckUsingAmbiguity(Checker& k);

// ---- Array results and whole arrays (check_arrays.cpp) ----
bool IsArrayReturningCall(Checker& k, int32_t node);
void CheckReturnArray(Checker& k, int32_t node, int32_t resultType);
void CheckArrayAssignment(Checker& k, int32_t node, int32_t resultType);
// A whole array stored into something that is no array: VXA0649 at it.
void CheckWholeArrayValue(Checker& k, int32_t node);
// An item of a VAR line, whose initialiser must be a call returning an
// array, and any other item initialised from one.
void CheckVarLineArrayInit(Checker& k, int32_t item);
void CheckVarArrayInit(Checker& k, int32_t item);
void CheckSwapArrays(Checker& k, int32_t node);
void CheckArrayFunctionName(Checker& k, int32_t ident);
void CheckArrayCallArguments(Checker& k, int32_t call);

// ---- Conversions of call arguments (check_call_args.cpp) ----
void CheckCallArguments(Checker& k, int32_t call);

// ---- Declarations of variables, fields and types (check_declarations.cpp) ----
void CheckVarItems(Checker& k, int32_t varNode);
void CheckFieldDeclaration(Checker& k, int32_t field);
void CheckIncompleteByrefResults(Checker& k);
// Definitions of a TYPE's static members written as DIM T.member.
void CheckMemberDefinition(Checker& k, int32_t varNode);
// The alias or TYPE, declared after the use, through which a type reference
// names its type; "" when there is none. use 0: the reference itself.
std::string DeclaredBelowName(Checker& k, int32_t typeRef, int32_t use);

// ---- Base constructors and union members (check_construction.cpp) ----
void CheckBaseConstructors(Checker& k);
void CheckCtorDtorNeeds(Checker& k);
// The TYPE or a base may declare the member: one declares it, or the chain
// meets a generic instance, a compiler-made record or a type that is no TYPE.
bool ChainMayDeclare(Checker& k, int32_t type, std::string_view member);
// The field of a TYPE that keeps a value list from filling it: one whose
// TYPE has (or may have) a constructor, or one with a default value; 0 when
// there is none.
int32_t FieldWithConstructor(Checker& k, int32_t type, int32_t depth);
int32_t FieldWithDefault(Checker& k, int32_t type, int32_t depth);

// ---- move( ) (check_move.cpp) ----
bool IsMoveCall(Checker& k, int32_t node);
void CheckMove(Checker& k, int32_t call);
// A value no one else holds: an operator or call whose procedure returns by
// value, a move( ) call, and with includeBuilds also T( ... ) and
// type( ... ) builds.
bool IsTemporaryValue(Checker& k, int32_t node, bool includeBuilds);
// A RETURN by value of a TYPE that copies its value (neither a local object
// nor a temporary, or a nomove TYPE) needs a copy constructor in reach.
void CheckReturnCopy(Checker& k, int32_t node, int32_t resultType, bool byrefResult, int32_t ownerType);
// Nomove types and the statements that would relocate them (check_nomove.cpp).
bool IsNomoveType(Checker& k, int32_t type);
void CheckSwapNomove(Checker& k, int32_t node);
void CheckRedimPreserveNomove(Checker& k, int32_t node);

// ---- Per-node statement checks (check_stmt.cpp) ----
// Their rules, which the walk runs on each node after its own.
std::span<const NodeRule> StatementRules();

// ---- Qualified definitions (check_qualified.cpp) ----
void BindQualifiedExternDefs(Checker& k);

// Constructors and destructors that declarations of variables and fields
// cannot reach (check_ctor_access.cpp); name id 0 names the type instead.
void CheckVarCtorDtorAccess(Checker& k);
void CheckCopyCtorAccess(Checker& k, int32_t type, int32_t fromType, int32_t offset, int32_t nameId);

// What the qualifier of a definition names, and whether the definition may
// stand there (check_qualified_names.cpp). Qualifier ids are interned texts.
void BuildTypeNameIndex(Checker& k);
int32_t NamespaceScopeOfPath(Checker& k, int32_t qualifier);
bool FirstComponentIsTypeOrNs(Checker& k, int32_t qualifier);
int32_t UniqueTypeScopeOf(Checker& k, int32_t qualifier);
void CheckQualifiedNames(Checker& k);
void CheckUndeclaredMemberBodies(Checker& k);
// VXA1320 for a method of the module's own TYPE that the module uses but
// never writes, which would otherwise fail only at the link (check_definitions.cpp).
void CheckMethodsWithoutBodies(Checker& k);
// A qualified item with a written type and no bounds of its own.
bool IsQualifiedDefinition(const Checker& k, int32_t item);
// Qualified definitions of a body and the bodies inside it: what a
// namespace may name, SHARED from outside, defined twice.
void CheckQualifiedDefinitions(Checker& k, int32_t root);

// The first private or protected field of a TYPE that code of ownerType
// cannot reach, and its report (check_field_reach.cpp).
int32_t FindUnreachableField(Checker& k, int32_t type, int32_t ownerType);
void ReportUnreachableField(Checker& k, int32_t field, int32_t type, int32_t node);

// Overloads declared twice with the same parameter types (check_overloads.cpp).
void CheckDuplicateOverloads(Checker& k);
// The k-th N_PARAM of an N_PROC and its written type; rank is the written
// rank of an array parameter (0 unwritten), -1 for any other parameter.
int32_t ParamNodeAt(const Checker& k, int32_t proc, int32_t index);
int32_t ParamTypeAt(Checker& k, int32_t proc, int32_t index, int32_t& rank);
// Structural equality of procedure types (and pointers to them).
bool SameProcType(Checker& k, int32_t a, int32_t b);

// ---- Interfaces (check_interface.cpp) ----
bool CheckInterfaceConversion(Checker& k, int32_t node, int32_t target, int32_t source);
bool CheckInterfaceConversionTypes(Checker& k, int32_t node, int32_t target, int32_t source);
bool CheckInterfaceCast(Checker& k, int32_t call);
bool CheckTryCast(Checker& k, int32_t call);
bool CheckInterfaceIs(Checker& k, int32_t node, int32_t objectType, int32_t testedType);
bool CheckInterfaceDelete(Checker& k, int32_t operand, int32_t type);
bool CheckInterfaceMemberAmbiguity(Checker& k, int32_t node);
// VXA1015 for interface types in the signatures of foreign procedures.
void CheckForeignInterfaces(Checker& k);
void RecordInterfaceUpcast(Checker& k, int32_t node, int32_t interfaceType);
int32_t ValueNodeOf(const Checker& k, int32_t node);
bool IsNullptrConst(Checker& k, int32_t node);
void InsertInterfaceCasts(Checker& k);

// ---- Conversions of stores and constants (check_stores.cpp) ----
void CheckConstantOverflow(Checker& k, int32_t target, int32_t value);
void WarnPassingDifferentPointers(Checker& k, int32_t arg, int32_t paramType, int32_t argType);
// VXA1310 at `at` when a procedure pointer is stored or passed where a
// pointer to a procedure of another signature is wanted; true when it
// reported.
bool ReportProcPointerMismatch(Checker& k, int32_t at, int32_t wanted, int32_t given, int32_t value);
void WarnPassingPointerForNumber(Checker& k, int32_t arg, int32_t paramType, int32_t argType);
void CheckAssignmentConversion(Checker& k, int32_t node, int32_t resultType, bool byrefResult);
void CheckReturnValue(Checker& k, int32_t node, int32_t resultType, bool byrefResult);
void CheckInitializerConversion(Checker& k, int32_t item);
void BindTypeBuildToTarget(Checker& k, int32_t node, int32_t resultType);
// A store into a const field, or into a field of a const object.
void CheckModifyConstant(Checker& k, int32_t node);
// VXA0702 and VXA0689 for an assignment or RETURN of a string into a number
// or a pointer, or of a number into a string.
void CheckStringNumberConversion(Checker& k, int32_t node, int32_t resultType);
// Values written as lists (check_tuple_values.cpp); true when it reported.
bool CheckTypeBuildStringFields(Checker& k, int32_t target, int32_t value, bool initializer);
bool CheckTupleConversion(Checker& k, int32_t target, int32_t value, int32_t depth);
void CheckBaseCall(Checker& k, int32_t call, int32_t ownerType);

// ---- Conversion predicates shared by the checks (initialiser_predicates.cpp) ----
// Calls visit with each field symbol of a TYPE in declaration order; the
// field for which it answered true, else 0.
int32_t ForEachField(Checker& k, int32_t type, const std::function<bool(int32_t field)>& visit);
// The answer of search() for a record type at a depth, asked once per
// (walk, type, depth) and kept in the checker's typeWalkMemo.
template <class Search>
int32_t MemoizedTypeWalk(Checker& k, TypeWalk walk, int32_t type, int32_t depth, Search search) {
  const int64_t key = (static_cast<int64_t>(walk) << 56) | (static_cast<int64_t>(type) << 16) | (depth & 0xFFFF);
  if (const auto known = k.index.typeWalkMemo.find(key); known != k.index.typeWalkMemo.end()) return known->second;
  const int32_t answer = search();
  k.index.typeWalkMemo[key] = answer;
  return answer;
}
bool TypeNeedsConstruction(Checker& k, int32_t type, int32_t depth);
// The TYPE or one of its bases declares the member.
bool ChainDeclares(Checker& k, int32_t type, std::string_view member);
int32_t DeclaredTypeOf(Checker& k, int32_t declNode);
int32_t FindVarLenStringField(Checker& k, int32_t type, int32_t depth, bool withUstring);
int32_t FindInitializerBlocker(Checker& k, int32_t type, int32_t depth);
// VXA0912/VXA0965 for a value list that cannot fill the type; true when reported.
bool CheckInitializerNeedsCtor(Checker& k, int32_t target, int32_t value);
// The questions of silent_conversions.cpp: numbers (byte .. double, the
// 128-bit integers), strings and their arrays, the display name of a type
// (tuples by their elements), and whether a value converts.
bool IsNumberType(Checker& k, int32_t type);
bool IsStringLikeType(Checker& k, int32_t type);
std::string TypeDisplayName(Checker& k, int32_t type);
bool LetOperatorAccepts(Checker& k, int32_t type, int32_t source);
// The conversion of one element of a tuple value.
bool ConvertsPlainly(Checker& k, int32_t target, int32_t source);
// A TYPE value of source cannot become a TYPE target (call arguments).
bool UdtConversionRefused(Checker& k, int32_t target, int32_t source);
bool CtorTakesValue(Checker& k, int32_t type, int32_t valueType);
// A string meets a number; the nodes (or 0) exempt one character of a string.
bool StringNumberMismatch(Checker& k, int32_t target, int32_t source, int32_t targetNode, int32_t sourceNode);
bool StringToPointer(Checker& k, int32_t target, int32_t source, int32_t sourceNode);
// A string stored into a boolean: no conversion takes one, and a store of
// it would keep only whether its address is 0.
bool StringIntoBoolean(Checker& k, int32_t target, int32_t source, int32_t sourceNode);
// The node reads one character: a dereference or index whose type is a
// character string (zstring, wstring, ustring, fixstr, fixustr).
bool IsCharAccessOfString(Checker& k, int32_t node, int32_t type);

// ---- Constructors, type( ... ) builds, temporaries (check_builds.cpp) ----
// A named TYPE that is neither a compiler-made tuple record nor a generic instance.
bool IsPlainNamedUdt(Checker& k, int32_t type);
void CheckProcedureRules(Checker& k, int32_t proc);
bool HasFieldInitialiser(Checker& k, int32_t type);
void CheckTypeBuild(Checker& k, int32_t tuple);
void CheckTypeNameCall(Checker& k, int32_t call);
void CheckStoreThroughTemporary(Checker& k, int32_t node);
void CheckStringInitializers(Checker& k, int32_t varNode);

// ---- Constructor calls (check_ctor_calls.cpp) ----
void CheckConstructorCall(Checker& k, int32_t node);
// VXA0738 for scalar defaults of fields (and brace-list elements of TYPE
// arrays) that no one-argument constructor takes.
void CheckFieldInitializers(Checker& k);
// VXA0738 for each element of a brace list for an array of a TYPE that no
// one-argument constructor takes.
void CheckArrayInitList(Checker& k, int32_t arrayType, int32_t init);
// A scalar value stored into a plain named TYPE.
bool IsScalarIntoUdt(Checker& k, int32_t type, int32_t value);
// The TYPE's constructors exist and none of them takes the scalar.
bool UdtCtorRefusesScalar(Checker& k, int32_t type, int32_t value);
// Neither a constructor (unless skipped) nor a let operator takes the scalar.
bool UdtRefusesScalar(Checker& k, int32_t type, int32_t value, bool skipCtors);

// ---- Brace lists and type( ... ) builds (check_initializers.cpp) ----
void CheckBraceInitializers(Checker& k);
void CheckTypeBuildTarget(Checker& k);
void CheckTypeBuildVarLenFields(Checker& k);

// Bitfield widths, REDIM targets and array declarations (check_array_decls.cpp).
void CheckArrayRules(Checker& k);

// Byref results set, RETURN values, aliases, RETURN mixed with 'FUNCTION =' (check_results.cpp).
void CheckProcedureResults(Checker& k);
// A RETURN of any form in the body, nested procedures left out.
bool BodyHasReturn(Checker& k, int32_t body);
// ERASE over TYPEs without a constructor taking no argument; unnamed
// parameters and results of definitions (check_default_ctors.cpp).
void CheckEraseDefaultCtor(Checker& k, int32_t node);
void CheckProcDefinition(Checker& k, int32_t proc);

// Static members, fixed-length string parameters, shared initialisers (check_storage.cpp).
void CheckStorageRules(Checker& k);
void CheckSharedInitRefs(Checker& k, int32_t expr);
void CheckStaticInitFromVar(Checker& k);

// ---- The late declaration sweeps (check_decl_sweeps.cpp) ----
void CheckDeclarations(Checker& k);
// GOTO labels, EXIT and CONTINUE of every body (check_jumps.cpp).
void CheckUnitJumps(Checker& k);
// Uses of forward-declared types where only a reference may stand (check_incomplete.cpp).
void CheckIncompleteTypes(Checker& k);
// Cycles among a module file's constants, cut where they close (check_const_cycles.cpp).
void CheckConstCycles(Checker& k);

// Default construction of variables, EXTERN and COMMON initialisers, unbound
// byref variables, nested groups for unions (check_var_inits.cpp).
void CheckVariableConstruction(Checker& k);
void CheckByrefVarInit(Checker& k);
void CheckStringInitAgreement(Checker& k);
void CheckUnionInitGroups(Checker& k);

// Virtual members and the base's private special members (check_inherited_members.cpp).
void CheckVirtualMembers(Checker& k);
void CheckBasePrivateSpecials(Checker& k);

// 'derive' clauses of the unit's own TYPEs (check_derive.cpp).
void CheckDerive(Checker& k);
// hashvalue( ), the enum built-ins and visit calls left unexpanded, on a
// call; true when the call was one of them (it is then settled).
bool CheckDerivedUses(Checker& k, int32_t call);
// A comparison of two values of one TYPE that derives it; true when it is
// one (types without const and one byref layer).
bool CheckDerivedComparison(Checker& k, int32_t node, std::string_view op, int32_t left, int32_t right);
// 'ToText' on a TYPE that derives text; true when it is that member.
bool CheckToTextUse(Checker& k, int32_t member, int32_t type);
// Adds the note that print does not call a derived ToText( ).
void NotePrintSkipsToText(Checker& k, int32_t type);

// ---- Statements handed over by the per-node checks ----
void CheckThreadCall(Checker& k, int32_t node);  // check_threadcall.cpp
void CheckTypeAssert(Checker& k, int32_t node);  // check_assert.cpp
// Statement forms and constant subscripts (check_stmt_forms.cpp).
void CheckStatementForm(Checker& k, int32_t node);
void CheckConstSubscripts(Checker& k, int32_t call);
// A generic procedure called without type arguments it could infer.
void CheckTypeArgInference(Checker& k, int32_t node);
// The symbol, named by node, is an array, so that name( ... ) indexes it.
bool IsArrayValue(Checker& k, int32_t symbol, int32_t node);
// cast( T, x ) and cptr( T, x ) across pointers and other values (check_pointer_casts.cpp);
// true when it reported.
bool CheckPointerCastCall(Checker& k, int32_t call);
// Casts to string types, and to and from pointers (check_pointer_casts.cpp).
void CheckCastCall(Checker& k, int32_t call);
// ON ... GOTO selectors, SWAP kinds, 'is' tests and byref defaults (check_operands.cpp).
void CheckOnGotoSelector(Checker& k, int32_t node);
void CheckSwapKinds(Checker& k, int32_t node);
// Neither operand of SWAP may be a constant.
void CheckSwapConstants(Checker& k, int32_t node);
void CheckIsOperator(Checker& k, int32_t node, int32_t objectType, int32_t testedType);
void CheckByrefDefault(Checker& k, int32_t param);
// PRINT, WRITE, str and wstr of values without a text form; conditions that
// are neither numbers nor pointers (check_printable.cpp).
void CheckPrintArgs(Checker& k, int32_t node);
// PRINT items of TYPEs whose string casts give narrow text no single cast.
void CheckPrintItemCasts(Checker& k, int32_t node);
void CheckStrCall(Checker& k, int32_t call);
void CheckCondition(Checker& k, int32_t node);
// A forward GOTO over definitions or temporaries that need constructing (check_goto_cross.cpp).
void CheckGotoCrossings(Checker& k, int32_t gotoNode);

// ---- User-defined conversions (check_user_type_stores.cpp) ----
// The TYPE or one of its first 63 bases has the member; a type that is no
// named TYPE of the user counts as having it.
bool TypeHasMember(Checker& k, int32_t type, std::string_view name);
bool HasUserConversion(Checker& k, int32_t target, int32_t source, bool assignment);
bool HasApplicableConversion(Checker& k, int32_t target, int32_t source, bool assignment);
// A TYPE stored into a string or ustring needs one cast to that kind; true when it reported.
bool CheckStringCastUse(Checker& k, int32_t node, int32_t source, int32_t target);
// The string cast typing would pick for a TYPE's value, for narrow text or
// ustring: -1 the type has no cast, 0 one is chosen, 1 none serves, 2 the
// choice is ambiguous. `castClass` gets the chosen cast's result class
// (text_casts.h).
int32_t PickStringCast(Checker& k, int32_t type, bool ustring, int32_t* castClass = nullptr);
// VXA0738, VXA0660 or VXA0747 for a store across user types that no
// conversion serves; assignment: the target's 'let' would run, else a constructor.
void CheckUserConversion(Checker& k, int32_t node, int32_t target, int32_t source, bool assignment);
// The conversions of variable initialisers, with the reach of the source's cast.
void CheckVarInitConversions(Checker& k);

// ---- Operators run without being named (check_operator_reach.cpp) ----
void CheckOperatorReach(Checker& k, int32_t operandType, std::string_view name, int32_t currentType, int32_t node);
void CheckImplicitOperators(Checker& k, int32_t node, uint16_t kind, int32_t ownerType);

// ---- Unresolved member accesses (check_unresolved_members.cpp) ----
bool TypeDeclaresMember(Checker& k, int32_t typeSymbol, int32_t lowerId);
void ExplainHiddenProcedure(Checker& k, int32_t symbol, int32_t node, const std::string& text);
void ExplainUnresolvedMember(Checker& k, int32_t node);
// A tuple spelled by its element types, "(integer, string)"; any other type
// by TypeSpelling.
std::string TupleSpelling(Checker& k, int32_t type, int32_t depth);

// ---- String kinds of expressions (check_string_kinds.cpp) ----
// A ustring (or, with wstring, a wstring) value, or a string concatenation
// with such a part.
bool IsWideStringExpr(Checker& k, int32_t node, bool wstring);
bool IsConstantExpr(Checker& k, int32_t node);
bool IsConstStringExpr(Checker& k, int32_t node);
// What the expression is instead of a var-len string; empty when it is one.
std::string DescribeNonVarLenString(Checker& k, int32_t node);
void CheckStringFillCall(Checker& k, int32_t call);

// ---- Ustring arguments of constructors (check_ustring_ctors.cpp) ----
bool IsUstringValue(Checker& k, int32_t node);
bool UstringCtorMismatch(Checker& k, int32_t type, const std::vector<int32_t>& args);
void CheckTypeCallUstring(Checker& k, int32_t call);
void CheckUstringInitializers(Checker& k);

// ---- Static data and constant initialisers (check_static_data.cpp) ----
// The first var-len string field (or, with bitfield, bitfield) of a TYPE
// and of the TYPEs of its fields.
int32_t FindFieldOfKind(Checker& k, int32_t type, bool bitfield, int32_t depth);
bool IsStaticData(Checker& k, int32_t type, int32_t depth);
// The first node that keeps the expression from being a compile-time
// constant, 0 when none; pointer: a procedure's address is constant.
int32_t FirstNonConstant(Checker& k, int32_t node, bool pointer, int32_t depth);
// The first identifier that names a module variable declared after decl.
int32_t FirstLaterDeclaredRef(Checker& k, int32_t node, int32_t decl, int32_t depth);
void CheckInitListFields(Checker& k);
void CheckStaticInitializers(Checker& k);
void CheckLaterDeclaredInits(Checker& k);
// 1 numbers, 2 narrow text, 3 pointers, 4 a TYPE (given back), 5 ustring
// text, 0 anything SWAP is not judged on (check_operands.cpp).
int32_t SwapKindOf(Checker& k, int32_t type, int32_t& udt);

// ---- MATCH (check_match.cpp) ----
void CheckMatch(Checker& k, int32_t node);

// ---- Slices (slices/check_slices.cpp) ----
void CheckSliceBounds(Checker& k, int32_t call);
// The string-slice type a call of a slice type builds (slice( p, n )), else 0.
int32_t SliceTypeOfCall(Checker& k, int32_t node);
// A span, a string slice or a TYPE declared 'as view' (slices/check_escape.cpp).
bool IsViewType(Checker& k, int32_t type);
// Views stored, captured, returned or assigned where they would outlive
// what they borrow from; resultType is that of the enclosing procedure.
void CheckEscape(Checker& k, int32_t node, int32_t resultType);
// Calls visit with each N_PARAM of the procedure a call names (the call's
// symbol, else its callee's) and the argument passed to it, in order, up
// to the last argument; nothing when no declaration with parameters is
// found (slices/check_escape.cpp).
void ForEachParamArgument(Checker& k, int32_t call, const std::function<void(int32_t param, int32_t arg)>& visit);
// The first variable symbol a declaration node declares (slices/check_borrows.cpp).
int32_t VarOfDecl(Checker& k, int32_t item);
// span( of T )( p, n ) and conversions into views (slices/check_views.cpp).
void CheckSpanFromPointer(Checker& k, int32_t call);
// False when no node or symbol of the unit has a type that is or holds a
// view, with no USING and no TYPE declared 'as view': every type those two
// look at is one of a node or a symbol, or lies inside one, so then
// neither CheckViewConversions nor CheckEscape can report.
bool AnyViewTypes(Checker& k);
void CheckViewConversions(Checker& k, int32_t node, int32_t resultType);
// VXA1062 for changes to an owner while a view borrowing from it is used
// later (slices/check_borrows.cpp); body is an N_PROC or the N_MODULE.
void CheckBorrows(Checker& k, int32_t body);

// ---- Optional and result values (check_outcome.cpp) ----
// VXA1150 for reads of an optional's value or a result's value or failure
// that no check covers on every path; body is an N_PROC or the N_MODULE.
void CheckOutcomeUses(Checker& k, int32_t body);

}  // namespace vexa
