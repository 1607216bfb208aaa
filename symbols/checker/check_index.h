// The unit-wide caches and indexes of the checking pass: the answers a rule
// asks for again and again about the unit's tree, symbols and types, kept
// so that each is found once. The Checker holds one CheckIndex (`index`)
// beside its per-walk state; it is made empty with the Checker and dropped
// with it, so nothing here outlives the unit.
//
// Each member says when it grows and what makes it stale. The symbol
// table may grow while the pass runs, and the tree grows only last (the
// interface casts), but the pass changes no node's kind or flags and no
// type: an index over ids extends itself when its table has grown, and one
// whose answer depends on the symbols or on a lookup's node keeps the
// count or node it was filled at and starts again when that has changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "symbols/tables/udt_layout.h"

namespace vexa {

struct ViewLifetimes;
struct DeclarationChains;

// The labels, declarations and SELECT/FOR blocks of the tree in node order,
// built on the first GOTO a run checks.
struct JumpIndex {
  bool built = false;
  std::vector<int32_t> labels, declarations, blocks;
  std::unordered_map<int32_t, int32_t> firstLabel;  // lower-cased name -> position in labels
  std::vector<int32_t> nextLabel;                   // next position with the same name, or -1
};

// The unit's types, typedefs and namespaces by lower-cased name id, rebuilt
// whenever the symbol count has changed since `builtAt`.
struct TypeNameIndex {
  int32_t builtAt = -1;
  std::vector<uint32_t> namespaceCount, namespaceScope;  // the last namespace's member scope
  std::vector<uint32_t> typeCount, typeScope;            // types with a member scope
  std::vector<uint8_t> named;                            // any type, typedef or namespace
};

// The ids of one table (tree nodes or symbols) by kind, each list in id
// order, so that a sweep over one kind reads only the ids of that kind.
// Ids 1 .. covered are listed; the lists are extended when the table has
// grown. The pass changes no id's kind (the interface casts, which rewrite
// nodes, come last). A kind may be left out of the lists until it is first
// asked for (`listed` 0): the node kinds that make most of a tree and that
// no check sweeps would otherwise take most of the index's room.
struct KindIndex {
  int32_t covered = 0;
  std::vector<std::vector<int32_t>> byKind;
  std::vector<uint8_t> listed;  // by kind: 1 once the kind's list is kept
};

struct CheckIndex {
  // ---- Kept for the whole unit: what they answer never changes ----
  // The answers of the TypeWalk searches by (walk, type, depth): a record
  // reached through many fields of many records is searched once per
  // depth, not once per path, which grows with the product of the field
  // counts. Grows by one answer per search (MemoizedTypeWalk); types and
  // their members do not change while a unit is checked.
  std::unordered_map<int64_t, int32_t> typeWalkMemo;
  // The first REDIM of each array symbol: symbol, dimension count, item.
  // Filled once by SurveyRedims before the walk; the REDIM lines are nodes
  // the pass never adds.
  std::vector<int32_t> redimSymbols, redimDims, redimItems;
  std::unordered_map<int32_t, int32_t> redimBySymbol, redimByItem;
  // The layouts of the unit's TYPEs, made on the first ask that needs a
  // size or an offset (udtLayoutsReady) and kept: layouts follow the types.
  UdtLayoutTable udtLayouts;
  bool udtLayoutsReady = false;
  // By node, two bits a node and four nodes a byte (see CallMarkOf), built
  // on first need (BuildCallMarks) and kept: 1 a call whose value is not
  // used (a call statement, the call threadcall starts), 2 the callee of a
  // call. The nodes the pass adds come after every rule that reads the
  // marks.
  std::vector<uint8_t> callMarks;
  bool callMarksBuilt = false;
  // The fixed words the checks look up ("__ctor", "cast", "this" ...) with
  // their lower-cased ids, so a lookup costs no interning; grows by each new
  // short word up to 48, and holds: the views point into the interner,
  // which never moves or drops its texts.
  std::vector<std::pair<std::string_view, int32_t>> wordIds;
  // The last word asked for at each of 32 slots, by the address of the text
  // it was asked with (mostly a literal of the caller): the address finds
  // the slot, the texts are still compared, so a slot that another word
  // took over answers nothing wrong.
  struct WordSlot {
    const char* key = nullptr;
    std::string_view word;
    int32_t id = 0;
  };
  std::array<WordSlot, 32> wordSlots{};
  // By lower-cased name id: two bits for each fact of NameTextFact (known,
  // holds). Grows to the interner's count on the first ask past its end;
  // a name's text never changes.
  std::vector<uint8_t> nameFacts;
  // By lower-cased name id: its CheckWord, 0 not yet looked at
  // (WordOfName). Grows like nameFacts and holds for the same reason.
  std::vector<uint8_t> nameWords;
  // By TYPE id: 1 a plain named TYPE, 2 not, 0 not yet looked at
  // (IsPlainNamedUdt). Grows to the type count on the first ask past its
  // end; the name of a TYPE does not change.
  std::vector<uint8_t> plainUdts;
  // The labels, declarations and blocks the GOTO rules read, built once on
  // the first GOTO (the pass adds none of those nodes).
  JumpIndex jumpIndex;
  // The lifetime origins of the unit's view variables, made on first need
  // (slices/check_escape.cpp) and kept.
  std::shared_ptr<ViewLifetimes> viewLifetimes;
  // Whether the unit declares an optional or result variable, and whether
  // it declares a variable of a view type: 0 not yet known, 1 no, 2 yes.
  // Settled on the first ask, by the flow analyses after the walk, and
  // kept for their later bodies.
  uint8_t outcomeFlag = 0;
  uint8_t viewVarFlag = 0;

  // ---- Extended as their table grows ----
  // The unit's nodes and symbols by kind (NodesOfKind, SymbolsOfKind).
  KindIndex nodeKinds, symbolKinds;
  // Procedures by lower-cased name, as chains in symbol order: the symbols
  // up to procIndexCursor are listed (ProcsByName).
  int32_t procIndexCursor = 0;
  std::unordered_map<int32_t, int32_t> procFirstByName, procLastByName;
  std::vector<int32_t> procChainNext, procChainSymbol;
  // By declaration node: the first variable it declares, over the first
  // `varsListed` variables (FirstVarOfDecl). VarOfDecl answers only from
  // the symbols and nodes there were when it was first asked, which it
  // keeps in varOfDeclSymbols and varOfDeclNodes.
  std::vector<int32_t> varOfDecl;
  size_t varsListed = 0;
  int32_t varOfDeclSymbols = -1, varOfDeclNodes = 0;
  // By scope: its fields in id order, over the first `fieldsListed` fields
  // (FieldsOfScope). A map, so that a list stays where it is while a sweep
  // reads it and more fields are listed.
  std::unordered_map<int32_t, std::vector<int32_t>> fieldsByScope;
  size_t fieldsListed = 0;
  // By scope and name id: how many procedures have them, over the first
  // `procsCounted` procedures (HasSameNamedProc).
  std::unordered_map<uint64_t, int32_t> procsByScopeName;
  size_t procsCounted = 0;
  // The qualified N_VAR_ITEMs in node order, over the first
  // `qualifiedItemsListed` items (QualifiedVarItems).
  std::vector<int32_t> qualifiedItems;
  size_t qualifiedItemsListed = 0;
  // The REDIM lines (N_VARs) in node order, over the first
  // `redimLinesListed` lines (RedimLines), and by keyword whether one of
  // those lines has it (AnyVarLineOp).
  std::vector<int32_t> redimLines;
  size_t redimLinesListed = 0;
  std::vector<uint8_t> varLineOps;
  // By node: the calls whose argument lists hold it, in node order, as
  // chains through argumentCalls from firstArgumentCall, over the first
  // `argumentCallsListed` calls (the built-in call rules ask which call a
  // bare name is an argument of; asking each call in turn made a unit of
  // many such names cost the product of the two counts).
  struct ArgumentCall {
    int32_t call = 0, position = 0, next = -1;
  };
  std::unordered_map<int32_t, int32_t> firstArgumentCall, lastArgumentCall;
  std::vector<ArgumentCall> argumentCalls;
  size_t argumentCallsListed = 0;
  // By node: the last N_MEMBER whose object it is and the last N_PAREN
  // whose one item it is, over the first `membersOfObjectsListed` members
  // and `parensOfItemsListed` parentheses, and the nodes TYPEOF type
  // references are written of, over the first `typeofsListed` references
  // (MemberOfObject, ParenOfItem, IsTypeofOperand: the rule on a field
  // named through its type asks them of the access).
  std::unordered_map<int32_t, int32_t> memberOfObject, parenOfItem;
  size_t membersOfObjectsListed = 0, parensOfItemsListed = 0;
  std::unordered_set<int32_t> typeofOperands;
  size_t typeofsListed = 0;
  // The items of PRINT statements, each under its single-item parentheses,
  // over the first `printItemsListed` intrinsics (IsPrintItem), for the
  // same reason.
  std::unordered_set<int32_t> printItems;
  size_t printItemsListed = 0;
  // What the unit's N_PROC nodes carry, over the first `procsSummed` of
  // them: the union of their declaration flags and of their node flags
  // and, by keyword, whether one has it as its op. Looked at again only
  // when the node count differs from procsSummedNodes (SumProcNodes).
  size_t procsSummed = 0;
  int32_t procsSummedNodes = -1;
  uint32_t procFlagsUnion = 0;
  uint16_t procNodeFlagsUnion = 0;
  std::vector<uint8_t> procOps;

  // ---- Dropped and made again when the symbols have changed ----
  // The unit's types, typedefs and namespaces by name (BuildTypeNameIndex),
  // rebuilt once the symbol count differs from the one it was built at.
  TypeNameIndex typeIndex;
  // By lower-cased name id: 1 where one of the unit's typedefs has it, and
  // whether there is any typedef, marked while the symbol table held
  // `typedefNamesAt` records and marked again from nothing once it holds
  // more (the typedef-cycle rule).
  std::vector<uint8_t> typedefNames;
  size_t typedefNamesAt = 0;
  bool anyTypedef = false;
  // By lower-cased name id: 1 where a procedure of that name is declared by
  // a node without a body, marked while the symbol table held
  // `declaredProcNamesAt` records and marked again likewise (the
  // definition-against-declaration rule).
  std::vector<uint8_t> declaredProcNames;
  size_t declaredProcNamesAt = 0;
  // The body-less declarations of each overload chain a definition is held
  // against, read once per chain while the symbol table held
  // `declarationChainsAt` records (the same rule).
  std::shared_ptr<DeclarationChains> declarationChains;
  size_t declarationChainsAt = 0;
  // By type id: the TYPE symbol plus one, 0 not yet looked up
  // (UdtTypeSymbol); cleared when the symbol count or the lookup node is no
  // longer what it was when it was filled (udtSymbolsCount, udtSymbolsUse).
  std::vector<int32_t> udtSymbols;
  int32_t udtSymbolsCount = -1, udtSymbolsUse = 0;
  // The last FindTypeMember answers, by type and member name, in slots the
  // pair hashes to; cleared on the same terms as udtSymbols, and used only
  // while no lookup depends on the node it is made for.
  struct MemberSlot {
    int32_t type = 0, symbol = 0;
    uint8_t length = 0;
    std::array<char, 23> name{};  // names longer than this are not kept
  };
  std::array<MemberSlot, 256> memberSlots{};
  int32_t memberSlotsCount = -1, memberSlotsUse = 0;
};

}  // namespace vexa
