// The lowering's memos: answers worked out once per unit and read again,
// kept apart from the Lowerer's per-walk and per-function state.
//
// Every memo here can be dropped and worked out again: it changes how fast
// a unit lowers, never what it lowers to. Each says what makes it grow and
// what makes an entry stale. Most are stale never, since what they are
// worked out from (the type table, the record layouts, the symbol table,
// the syntax tree and the node information) does not change while a unit
// is lowered; an entry is then filled the first time it is asked for and
// kept until the unit is done. The Lowerer holds one LowerMemo per unit.
//
// Where an inline reader has an out-of-line part (TypeSize and
// TypeSizeSlow, say), only the inline part reads the memo: the out-of-line
// part, reached when the memo has no answer, works it out and fills it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "src/mir/mir.h"

namespace vexa {

struct SourceFile;

struct LowerMemo {
  // -------------------------------------------------------------------------
  // Type facts, by type id. Each grows to the type table's length (and some
  // room) the first time a type past its end is asked about; types made
  // while the unit is lowered are asked about as they come. Stale never:
  // type entries and record layouts do not change once made.

  // BuiltinOf: builtin + 1, 0 not asked yet.
  std::vector<uint8_t> builtinMemo;
  // StringKindOfType: the kind + 2 (0 not asked yet) and the length.
  std::vector<std::pair<int8_t, int32_t>> stringKindMemo;
  // TypeSize: -1 not asked yet.
  std::vector<int32_t> typeSizeMemo;
  // LowerMirType: the MIR type + 1, 0 not asked yet.
  std::vector<uint8_t> mirTypeMemo;
  // IsViewType: 0 not asked yet, 1 no, 2 yes.
  std::vector<uint8_t> viewTypeMemo;
  // The lifetime predicates of objects (lowerobj.h): 0 not asked, 1 no,
  // 2 yes.
  std::vector<uint8_t> needsCtorMemo, needsDtorMemo, dynArrayMemo;
  // The answers of the type walks bounded by a nesting depth, by (type,
  // depth) through MemoizedTypeWalk: a record reached through many fields of
  // many records is walked once per depth, not once per path, which would
  // grow with the product of the field counts. An entry per (type, depth)
  // asked.
  std::map<int64_t, bool> objectSupportedMemo, fixedTextMemo, hasLetMemo;
  // LowerBinaryResultType's latest answers: (operator, left, right, answer)
  // by a hash of the three, an operator of 0 marking an empty entry. Fixed
  // in size: a new answer takes the place of the one its hash meets.
  struct BinaryTypeAnswer {
    int32_t op = 0, left = 0, right = 0, result = 0;
  };
  BinaryTypeAnswer binaryTypeCache[64] = {};

  // -------------------------------------------------------------------------
  // Symbol facts. The tables by symbol id grow to the symbol table's length
  // (SymbolTableSpan) the first time a symbol past their end is asked
  // about. Stale never, unless said: the symbol table and the syntax tree
  // do not change while a unit is lowered.

  // Whether a symbol is module storage and whether it holds the address of
  // its object (kStorage* bits, kStorageKnown set once worked out).
  std::vector<uint8_t> storageMemo;
  // By procedure symbol, ProcTakesThis's answer + 1 (0 not asked yet).
  std::vector<uint8_t> takesThisMemo;
  // CurrentThisSymbol's answer for the procedure (symbol and scope) asked
  // about last; replaced when another one is asked about.
  int32_t thisMemoProc = -1, thisMemoScope = 0, thisMemoSymbol = 0;
  // By procedure symbol, the declaration node and the interned link name
  // made for it (ProcLinkNameId); an entry is replaced when the symbol is
  // asked about with another declaration node.
  std::vector<std::pair<int32_t, int32_t>> linkNameBySymbol;
  // The parameter nodes and types of each procedure declaration, by
  // symbol: position + 1 in procParams, which holds a count and then
  // (node, type) pairs; appended once per procedure.
  std::vector<int32_t> procParamsAt;
  std::vector<int32_t> procParams;
  // The parameter nodes of the procedure declaration asked about last
  // (lowerparams.cpp); made again when another declaration, or another
  // list of it, is asked about.
  int32_t paramCacheProc = 0, paramCacheStart = 0, paramCacheCount = 0;
  std::vector<int32_t> paramCacheNodes;
  // The parameters the lowering of each procedure found, by procedure
  // symbol: position + 1 in paramSymbolPool, which holds a count, then a
  // parameter node, the scope its name was looked up in and the symbol
  // found, per parameter; appended once per procedure (NoteParamSymbols).
  std::vector<int32_t> paramSymbolsAt, paramSymbolPool;
  // By declaration node (a by-value parameter's N_PARAM or a local's
  // N_VAR_ITEM), whether the procedure around it only reads the name
  // (NameOnlyReadAfter): 1 yes, 2 no, 0 not asked yet. Grows to the node
  // asked about; stale never.
  std::vector<uint8_t> onlyReadMemo;
  // By interned name, 1 when a lookup of it can find a constant or an enum
  // member (NoIntConstValue). Grows to the highest such name; swept again
  // whenever the symbol table no longer has constNamesSwept symbols, since
  // the lowering declares symbols of its own.
  std::vector<uint8_t> constNames;
  size_t constNamesSwept = 0;
  // The symbol DeclaredSymbol found last, where it looks for the next one:
  // a hint, checked before it is used, so it is never stale.
  int32_t declCursor = 0;

  // -------------------------------------------------------------------------
  // Names and lines.

  // NameText's lower-cased texts: name id -> position + 1 in nameTexts.
  // Grows by a name the first time its text is asked for; stale never
  // (an interned name keeps its text).
  std::vector<int32_t> nameTextIndex;
  std::vector<std::string> nameTexts;
  // Block and temporary-slot names: per base text, the name id of each
  // number asked for so far (0 not yet), since every function numbers its
  // blocks and slots from 0 again. Grows by a base met for the first time
  // and by a number past those asked for of it; stale never.
  struct NumberedNames {
    std::string base;
    std::vector<int32_t> ids;
  };
  std::vector<NumberedNames> numberedNames;
  // By the address of the base text the callers pass (mostly literals):
  // the address and the entry + 1 in numberedNames. A hint: the text is
  // compared before an entry is used, and a miss puts the entry found.
  std::pair<const char*, uint32_t> numberedByAddress[64] = {};
  // StatementLine's answer: the line of statement `lineNode` in function
  // `lineFn`; worked out again when either differs from the statement and
  // function lowered now.
  int32_t lineNode = -1;
  const MirFunction* lineFn = nullptr;
  int32_t line = 0;
  // The source line last resolved: its file, its line number and its
  // global offsets [from, to), so statements of one line resolve once;
  // replaced by the next line resolved (file 0: none).
  int32_t lineSpanFile = 0, lineSpanLine = 0, lineSpanFrom = 0, lineSpanTo = 0;
  const SourceFile* lineSpanSource = nullptr;  // the file of lineSpanFile (files never move)

  // -------------------------------------------------------------------------
  // What the sweeps over the unit's nodes found. A sweep goes on from the
  // first node not swept yet, up to the node count it is asked at, so the
  // counts only grow; stale never, since the nodes swept do not change.

  // Whether any node is a label, over the first `labelScanNodes` nodes
  // (BuildDataTable's walk, then UnitHasLabels).
  uint8_t unitHasLabels = 0;
  int32_t labelScanNodes = 0;
  // The kinds of text the nodes hold (kUnitHas* bits), over the first
  // `textScanNodes` nodes (UnitTextKinds); and by type id, the bits of that
  // type + 1 (0 not asked yet), grown by the types the sweep meets.
  int32_t textScanNodes = 0;
  uint8_t textKinds = 0;
  std::vector<uint8_t> textTypeMemo;

  // -------------------------------------------------------------------------
  // The slots of the function lowered now. These serve one function at a
  // time: they go stale when another function is lowered and are made
  // again, in the room the last function left, from that function's slots;
  // AddSlot grows them with each new slot.

  // The slot map of `slotMapsFn`: slot name id -> slot index, made again
  // when slots of another function are asked for (UseSlotMaps).
  IntMap slotByName;
  const MirFunction* slotMapsFn = nullptr;
  // By symbol id: (serial, slot). An entry holds while its serial is
  // `slotCacheSerial`, which moves on whenever another function is lowered;
  // the entries of the function's slots made before are then put again
  // (RestartSlotCache), so the cache holds every slot of the function that
  // has a symbol, and a symbol without a current entry has no slot yet.
  std::vector<std::pair<uint32_t, int32_t>> slotCache;
  const MirFunction* slotCacheFn = nullptr;
  uint32_t slotCacheSerial = 0;
};

}  // namespace vexa
