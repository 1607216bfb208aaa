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
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "src/mir/mir.h"

namespace vexa {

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
};

}  // namespace vexa
