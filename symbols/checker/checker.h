// The state of the checking pass over one unit and the readers its checks
// share: the Checker with its indexes, the node, symbol, scope and type
// readers, the kind sweeps, the name words and call facts, and the report
// helpers. Every concern that has checks declares them in a header of its
// own folder over this one; check/, the frame that walks the tree and
// dispatches the checks, includes those.
//
// One Checker per unit, on the thread that compiles the unit; nothing of it
// outlives the pass.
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
#include "symbols/checker/check_index.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

struct DiagnosticSink;

struct NodeInfo;

struct SourceTable;

struct StringInterner;

struct SymbolTable;

struct SyntaxTree;

struct TypeTable;


struct ViewLifetimes;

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

// ---- Kind sweeps, the REDIM survey, base and owner types (check_kinds.cpp) ----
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
// The calls whose argument lists hold `node`, in node order: the first
// entry of their chain through k.index.argumentCalls (each entry names the
// call and the node's position in it), or -1 for none.
int32_t FirstArgumentCall(Checker& k, int32_t node);
// The last N_MEMBER, in node order, whose object is `node`, and the last
// N_PAREN whose one item it is; 0 for none. No rule moves a node under
// another, so each is found once for all the asks.
int32_t MemberOfObject(Checker& k, int32_t node);
int32_t ParenOfItem(Checker& k, int32_t node);
// Whether `node` is what a TYPEOF type reference is written of.
bool IsTypeofOperand(Checker& k, int32_t node);
// The fields whose scope is `scope`, in id order: what a sweep over every
// symbol testing kind and scope would visit. Empty for scope 0.
KindIds FieldsOfScope(Checker& k, int32_t scope);
// Whether a procedure other than `proc` (a procedure) has its scope and
// its exact name.
bool HasSameNamedProc(Checker& k, int32_t proc);
// The variable with the lowest id whose declaration node is `node`; 0 none.
int32_t FirstVarOfDecl(Checker& k, int32_t node);
// The node readers below run many times for every node of the unit, so they
// are inline. Every reader answers "nothing" for a node outside the tree.
inline bool IsNode(const Checker& k, int32_t node) {
  return node > 0 && static_cast<size_t>(node) < k.tree->nodes.size();
}
inline uint16_t KindOf(const Checker& k, int32_t node) { return NodeKindAt(*k.tree, node); }
inline uint16_t FlagsOf(const Checker& k, int32_t node) { return NodeFlagsAt(*k.tree, node); }

// ---- Tree and type utilities (check_util.cpp) ----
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
// An identifier as its node spells it in the source: names are interned
// lower-cased, and a message names what the user wrote ('Foo', not 'foo').
std::string WrittenIdent(const Checker& k, int32_t node);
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
// The kinds of symbol whose name alone can stand for a whole array: a
// variable, an array parameter, an array field.
inline bool IsArrayHolderKind(uint8_t sk) { return sk == kDeclVar || sk == kDeclParam || sk == kDeclField; }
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
    // A qualified name is no value as a namespace (A.inner) and may be
    // none as a procedure (a SUB method named alone, .Cls).
    int32_t s = SymOf(k, n);
    if (s == 0) s = SymOf(k, NodeBinaryRight(k, n));
    const uint8_t sk = SymKindOf(k, s);
    return sk == kDeclNamespace || sk == kDeclProc;
  }
  if (kind != N_IDENT) return false;
  const int32_t s = SymOf(k, n);
  if (s == 0) return !call && IsBuiltinTypeKeywordName(k, n);
  const uint8_t sk = SymKindOf(k, s);
  return sk == kDeclType || sk == kDeclEnum || sk == kDeclTypedef ||
         (!call && (sk == kDeclProc || sk == kDeclNamespace || sk == kDeclLabel));
}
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
int32_t FindTypeMember(Checker& k, int32_t type, std::string_view name);
bool IsInterfaceType(Checker& k, int32_t type);
bool IsTupleType(Checker& k, int32_t type);
// A variable's whole array, named alone or (`withParens`) with empty
// parentheses; an element has its subscripts and a text of fixed length
// is one value.
bool NamesWholeArray(Checker& k, int32_t node, bool withParens);
// The node a report about a whole value stands at: a member chain a.b.c
// is reported where it begins, at a, not at one of its dots.
int32_t ValueStartNode(Checker& k, int32_t node);
// The record type of a tuple value ("$tup:..."): no operator, conversion
// or built-in takes one as a number or a text.
bool IsTupleRecord(Checker& k, int32_t type);
bool IsSyntheticUdt(Checker& k, int32_t type);
bool IsStringBuiltin(int builtin);
// A string builtin, also inside up to 16 array or fixed-length layers.
bool IsAnyStringType(Checker& k, int32_t type);
void ReportAt(Checker& k, int32_t row, int32_t node, std::string_view a0 = {}, std::string_view a1 = {},
              std::string_view a2 = {});
// ReportAt with a symbol's name or a type's spelling as its one argument,
// out of line: the rules that run for every node of a kind and report for
// almost none then set up no string in their own frames.
[[gnu::cold]] void ReportNamingSymbol(Checker& k, int32_t row, int32_t node, int32_t symbol);
[[gnu::cold]] void ReportSpellingType(Checker& k, int32_t row, int32_t node, int32_t type);
[[gnu::cold]] void ReportWithName(Checker& k, int32_t row, int32_t node, int32_t nameId);
// The same with the name as the node's line spells it.
[[gnu::cold]] void ReportWithWrittenName(Checker& k, int32_t row, int32_t node, int32_t nameId);
void ReportAtOffset(Checker& k, int32_t row, int32_t offset, std::string_view a0 = {}, std::string_view a1 = {},
                    std::string_view a2 = {});
int32_t ErrorsSoFar(const Checker& k);
// A diagnostic of that row is already held at the node's offset.
bool ReportedAt(const Checker& k, int32_t row, int32_t node);
void ListSetAt(std::vector<int32_t>& list, int32_t index, int32_t value);
int32_t ListGetAt(const std::vector<int32_t>& list, int32_t index);
uint8_t ListGetAtByte(const std::vector<uint8_t>& list, int32_t index);
std::string ExprText(Checker& k, int32_t node, int32_t depth);
bool IsConstTarget(Checker& k, int32_t node);
// The real arguments of a call or NEW: the index of the first in the node's
// list (past a placement address and an array count) and their number.
void CallArgRange(const Checker& k, int32_t node, int32_t& first, int32_t& count);
bool MentionsUbound(Checker& k, int32_t node, int32_t symbol, int32_t depth);
// The result type of a procedure, of record `d` and symbol `symbol`: its
// written result, else its symbol's type; 0 for a sub.
int32_t ResultTypeOfProc(Checker& k, const DeclRecord& d, int32_t symbol);
int32_t ProcResultType(Checker& k, int32_t procNode);

// ---- The procedures of the unit, summed (check_kinds.cpp) ----
// The declaration flags and the node flags any N_PROC of the unit carries,
// and whether one has `op` as its keyword: a sweep whose every report
// needs such a procedure is skipped without reading them all again.
// Sums the N_PROC nodes added since the node count was last summed, for a
// tree whose count has changed since.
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

// ---- Readers the checks of several concerns share (check_util.cpp) ----
bool IsProcPointerType(Checker& k, int32_t type);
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
bool IsMoveCall(Checker& k, int32_t node);
// A named TYPE that is neither a compiler-made tuple record nor a generic instance.
bool IsPlainNamedUdt(Checker& k, int32_t type);

// ---- What the qualifier of a definition names (type_names.cpp) ----
// Qualifier ids are interned texts; a path is followed up to kPathParts parts.
inline constexpr int32_t kPathParts = 64;
// The interned text of a qualifier, and the part of it before the first dot.
std::string_view QualifierText(const Checker& k, int32_t qualifier);
std::string_view FirstPart(std::string_view q);
void BuildTypeNameIndex(Checker& k);
int32_t NamespaceScopeOfPath(Checker& k, int32_t qualifier);
bool FirstComponentIsTypeOrNs(Checker& k, int32_t qualifier);
int32_t UniqueTypeScopeOf(Checker& k, int32_t qualifier);
// The EXTERN variable of a namespace that the qualified item of the
// variable line `line` defines (DIM ns.x, REDIM ns.a( ... ) as T), or 0:
// not one an imported module declares, and not by a REDIM that only resizes
// it. Once the definitions are bound, the variable they bound to it.
int32_t QualifiedExternTarget(Checker& k, int32_t line, int32_t item);

// ---- Calls whose value is not used, and callee names (check_kinds.cpp) ----
// Fills callMarks once per pass.
void BuildCallMarks(Checker& k);
// The call marks of a node (see CheckIndex::callMarks); 0 beyond them.
uint8_t CallMarkOf(const Checker& k, int32_t node);

// ---- Parameter counts of a procedure node (check_util.cpp) ----
int32_t RequiredParamCount(const Checker& k, int32_t procNode);
int32_t ParamCount(const Checker& k, int32_t procNode);

}  // namespace vexa
