// Wide strings (wstring): wchar_t text ending in a NUL, reached through a
// pointer. Wide operands are borrowed pointers (a "$wstr" constant, a
// wstring buffer's storage) or fresh buffers from the runtime, kept in
// pointer temporaries released with the statement's string temporaries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/mir/lowerer.h"
#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// The lower-cased callee name of a call of a built-in (no procedure of the
// program's own under that name); empty otherwise.
std::string BuiltinCalleeName(Lowerer& l, int32_t call);
// True for a join of narrow text, or an iif choosing narrow text, with a
// constant part whose text changes under widenSourceBytes: widened as a
// whole at run time, its literals' bytes would be lost, so each part is
// widened by itself.
bool WidensSourceBytes(Lowerer& l, int32_t node);
// ucase, lcase, trim, ltrim, rtrim, left, right and mid.
bool IsTextFunctionName(const std::string& name);
// The `any` marker of trim(s, any set) and instr(s, any set): true and the
// marked operand in `node`.
bool StripAnyMark(Lowerer& l, int32_t& node);
// The destination of a narrow store of that type: its size word, and the
// fill flag (set for a fixed-length string); false for no narrow string.
bool NarrowStringDestination(Lowerer& l, int32_t type, int64_t& sizeWord, int32_t& fill);
// iif(condition, a, b) whose value lands in storage the caller owns: the
// condition once, then `store` of exactly one arm, whose own temporaries
// are released before the join. False when the call is no iif or a step
// fails.
bool LowerIifArms(Lowerer& l, int32_t call, const std::function<bool(int32_t arm)>& store);
// Whether the expression yields wide text: a wstring type, an escaped
// literal with a \u escape, or a wide built-in (wstr, wchr, wspace, and a
// string function applied to wide text).
bool ExprIsWideString(Lowerer& l, int32_t node);
// The code units of a constant wide text (a literal, a constant naming one,
// wstr of one, wchr of constant codes), without the terminating one; false
// when the node is no such text.
bool WideConstUnitCount(Lowerer& l, int32_t node, int64_t& count);
// A concatenation (& or string +) one of whose operands is wide.
bool IsWideConcatExpr(Lowerer& l, int32_t node);
// Either of the two: a value the narrow lowering must convert.
bool IsWideValueSlow(Lowerer& l, int32_t node);
// A unit without wide text answers at once, inline (nearly every unit).
inline bool IsWideValue(Lowerer& l, int32_t node) {
  if (LacksUnitText(l, node, kUnitHasWide)) return false;
  return IsWideValueSlow(l, node);
}
// The node's value as a wide operand; narrow strings and numbers are
// converted into a wide temporary.
bool LowerWideOperand(Lowerer& l, int32_t node, MirValue& out);
// A 128-bit integer argument of a runtime call: its low and then its high
// 64-bit half.
void PushInt128Arg(Lowerer& l, RtlArgList& list, MirValue v, bool isUnsigned);
// The wide value converted to a narrow string: a temporary descriptor of
// the runtime, released by whoever consumes it.
bool LowerWideAsNarrow(Lowerer& l, int32_t node, MirValue& out);
// The narrow string descriptor `text` widened into a wide temporary of the
// statement: `out` is its characters.
bool NarrowTextAsWide(Lowerer& l, MirValue text, MirValue& out);
// Stores a source into a wide buffer of `size` characters (0: unbounded).
bool AssignWideToAddress(Lowerer& l, MirValue dest, int64_t size, int32_t value);
// target = value with a wide target, or a narrow target and a wide value.
bool LowerWideAssignment(Lowerer& l, int32_t target, int32_t value);
// target &= value (and string +=) on a wide target.
bool LowerWideConcatAssign(Lowerer& l, int32_t target, int32_t value);
// A wide PRINT item.
bool LowerWidePrintItem(Lowerer& l, int32_t node, int32_t mask, MirValue channel);
// Wide string functions: wstr, wchr, wspace, len of wide text, and the
// case, trim and piece functions applied to wide text; `name` is the
// call's BuiltinCalleeName.
bool LowerWideBuiltinCall(Lowerer& l, int32_t call, const std::string& name, MirValue& out);

}  // namespace vexa
