// ustring: dynamic UTF-16 strings in the string descriptor. Operands are
// descriptors: a ustring variable's own, or a temporary of the runtime
// (marked, released by whoever reads it) for a ustring result, a
// concatenation with a ustring operand, or narrow or wide text converted.
#pragma once

#include <cstdint>
#include <string>

#include "src/mir/lowerer.h"
#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// A ustring-typed expression, or a concatenation with a ustring operand.
bool ExprInvolvesUStringSlow(Lowerer& l, int32_t node);
// A unit without UTF-16 text answers at once, inline (nearly every unit).
inline bool ExprInvolvesUString(Lowerer& l, int32_t node) {
  if (LacksUnitText(l, node, kUnitHasUString)) return false;
  return ExprInvolvesUStringSlow(l, node);
}
// The node's value as a ustring descriptor.
bool LowerUStringDesc(Lowerer& l, int32_t node, MirValue& out);
// The ustring value as narrow UTF-8 text: a runtime temporary.
bool LowerUStringAsNarrow(Lowerer& l, int32_t node, MirValue& out);
// Stores a source into the ustring descriptor at `dest`; `init` when the
// descriptor holds no string yet.
bool AssignUStringToAddress(Lowerer& l, MirValue dest, int32_t value, bool init);
// Stores a source into the `ustring * N` buffer at `dest` (of that type),
// padded with spaces; no source (0) gives N - 1 spaces. `init` when the
// buffer holds nothing yet.
bool AssignToFixedUString(Lowerer& l, MirValue dest, int32_t type, int32_t value, bool init);
// A narrow string temporary (released with the statement) that a reading
// statement fills for a ustring target.
MirValue NarrowReadTemp(Lowerer& l);
// The narrow text of the descriptor `text` stored into the ustring or
// `ustring * N` at `dest` (of type `destType`), as UTF-16.
bool StoreNarrowInUString(Lowerer& l, MirValue dest, int32_t destType, MirValue text);
// The ustring descriptor `text` stored into a target of any text kind at
// `dest` (of type `destType`): ustring and `ustring * N` as UTF-16, narrow
// and wide targets converted, fixed-length ones filled or cut.
bool StoreUStringValue(Lowerer& l, MirValue dest, int32_t destType, MirValue text);
// target = value with a ustring target, or a narrow or wide target and a
// ustring value.
bool LowerUStringAssignment(Lowerer& l, int32_t target, int32_t value);
// target &= value on a ustring target.
bool LowerUStringConcatAssign(Lowerer& l, int32_t target, int32_t value);
// value appended to the ustring descriptor at `dest`.
bool ConcatUStringAt(Lowerer& l, MirValue dest, int32_t value);
bool LowerUStringPrintItem(Lowerer& l, int32_t node, int32_t mask, MirValue channel);
// A ustring or a `ustring * N`.
bool IsUStringKindType(Lowerer& l, int32_t type);
// The ustring descriptor at `desc` compared by `op` with a value as UTF-16
// text: an i8 truth value (1 or 0).
MirValue CompareUStringWith(Lowerer& l, MirValue desc, uint16_t op, int32_t value);
// A comparison with a ustring operand, -1 or 0 (a truth value under a
// condition); the empty value when neither operand is a ustring.
MirValue LowerUStringCompare(Lowerer& l, int32_t node, uint16_t op, int32_t left, int32_t right);
// len, asc and the case, trim and piece functions of ustring text; `name`
// is the call's BuiltinCalleeName.
bool LowerUStringBuiltinCall(Lowerer& l, int32_t call, const std::string& name, MirValue& out);

}  // namespace vexa
