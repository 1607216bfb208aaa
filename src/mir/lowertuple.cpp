// Tuples: records whose fields are named _1, _2 ... in order. Two tuple
// values compare field by field, stopping at the first field that decides;
// a tuple value is destructured into a parenthesised list of targets.
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// Lowers = and <> between two tuples of one type into a chain of branches, and assignment from a
// record to a target list into one store per target. Both take field types and offsets from a walk
// over the record's member scope, find an address for the operand, keep it in a pointer slot and
// reach each field as that address plus an offset. Code goes into the lowerer's current block,
// which the comparison moves on as it creates blocks. The entry points return false when they do
// not lower the form.
constexpr int32_t kMemberWalk = 100000;
constexpr int32_t kFlattenDepth = 16;

// A field as the code below reads it: its unqualified type and its byte offset from the start of
// the outermost record, even when it came out of a nested tuple.
struct TupleField {
  int32_t type;
  int64_t offset;
};

// Finds a record's declaration by looking its name up again in the scope the type was declared in.
// Null when that name is not a type with members, so callers must test it.
const Symbol* DeclOfType(Lowerer& l, int32_t type) {
  const int32_t name = TypeNameOf(*l.types, type), scope = TypeScopeOf(*l.types, type);
  const Symbol* s = SymbolOf(l, LookupInScopeAs(*l.symbols, scope, name, true));
  return s && s->kind == kDeclType && s->memberScope ? s : nullptr;
}

// The fields of a record in member order. With `names` the fields must be
// _1, _2 ... and no member procedure may exist; with `flatten` a field
// that is itself a tuple contributes its own fields.
bool CollectFields(Lowerer& l, int32_t type, std::vector<TupleField>& out, bool names, bool flatten, int64_t base,
                   int32_t depth) {
  type = TypeUnqualified(*l.types, type);
  if (depth > kFlattenDepth || TypeKindOf(*l.types, type) != kTkUdt || !l.udtLayouts) return false;
  const Symbol* ts = DeclOfType(l, type);
  if (!ts) return false;
  const Scope* scope = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), ts->memberScope);
  if (!scope) return false;
  // seen counts data fields only, and drives the expected _N name; walked counts every member and
  // bounds the walk over the linked list.
  int32_t seen = 0, walked = 0;
  for (int32_t m = scope->first; m && walked++ < kMemberWalk;) {
    const Symbol* s = SymbolOf(l, m);
    if (!s) break;
    // Step on before the tests below, since several of them continue and would otherwise visit the
    // same member again.
    m = s->nextInScope;
    if (s->kind == kDeclProc) {
      if (names) return false;
      continue;
    }
    if (s->kind != kDeclField) continue;
    if (names && NameText(l, s->name) != "_" + std::to_string(seen + 1)) return false;
    ++seen;
    bool found = false;
    const int64_t offset = FieldOffsetOf(*l.udtLayouts, type, s->name, found);
    if (!found) return false;
    const int32_t ft = TypeUnqualified(*l.types, s->type);
    // The nested tuple's offsets are relative to itself, so its own offset is added on the way
    // down: an inner _2 at 4 inside an outer field at 8 is recorded at 12.
    if (flatten && IsTupleType(l, ft)) {
      if (!CollectFields(l, ft, out, true, true, base + offset, depth + 1)) return false;
      continue;
    }
    out.push_back(TupleField{ft, base + offset});
  }
  // A record without data fields fails, so a true result means at least one entry in out; the
  // comparison relies on this when it takes fields[0]. After a false result out may hold part of
  // the fields.
  return seen > 0;
}

MirValue LoadPointerSlot(Lowerer& l, int32_t slot) { return EmitLoad(l, MirSlotValue(slot), kMirPtr, 0); }

// Reloads the record's address from its slot at each use, so the blocks of a comparison share a
// slot and not a value computed in another block.
MirValue FieldAt(Lowerer& l, int32_t slot, int64_t offset) {
  MirInst i;
  i.op = kMirOpFieldAddr;
  i.type = kMirPtr;
  i.a = LoadPointerSlot(l, slot);
  i.imm = offset;
  return EmitInst(l, i);
}

// One field's comparison as a truth value (1 or 0); empty when the field's
// kind is not compared here.
MirValue CompareField(Lowerer& l, int32_t left, int32_t right, const TupleField& f, bool equality) {
  const uint16_t op = equality ? TK_EQ : TK_NE;
  MirValue a = FieldAt(l, left, f.offset), b = FieldAt(l, right, f.offset);
  // Text is compared by a runtime call that takes the addresses of both fields; its result is then
  // tested against 0 with the same = or <>.
  if (IsStringType(l, f.type)) {
    RtlArgList args;
    PushArg(args, a);
    PushArg(args, b);
    MirValue c = EmitRtlCall(l, IsUStringType(l, f.type) ? kRtlUStrCompare : kRtlStrCompare, args);
    return EmitBinary(l, MirBinaryOpcode(op, kMirI32, false), kMirI32, c, EmitConst(l, 0, kMirI32));
  }
  const MirType mt = LowerMirType(l, f.type);
  if (mt == kMirVoid || mt == kMirAgg) return ZeroResult();
  // Pointers are compared as unsigned integers of pointer size.
  const MirType ct = mt == kMirPtr ? PointerIntType(l) : mt;
  MirValue x = EmitLoad(l, a, mt, 0), y = EmitLoad(l, b, mt, 0);
  if (mt == kMirPtr) {
    x = ConvertValue(l, x, ct, false, false);
    y = ConvertValue(l, y, ct, false, false);
  }
  const MirOpcode opcode = MirBinaryOpcode(op, ct, IsUnsignedType(l, f.type) || mt == kMirPtr);
  if (opcode == kMirOpNone) return ZeroResult();
  return EmitBinary(l, opcode, IsFloatMirType(ct) ? kMirI32 : ct, x, y);
}

// Turns any nonzero value into -1 and zero into 0: ToBool gives 1 or 0, and the negation makes 1
// into -1. It takes a raw comparison result as well as an earlier -1.
MirValue TruthAsI32(Lowerer& l, MirValue c) {
  return EmitUnary(l, kMirOpNeg, kMirI32, ConvertValue(l, ToBool(l, c), kMirI32, true, false));
}

int32_t PointerSlotOf(Lowerer& l, MirValue address) {
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), address);
  return slot;
}

// A narrow string value (a descriptor) stored into a target of any text
// kind: fixed-length targets are filled or cut as an assignment does.
bool StoreNarrowText(Lowerer& l, MirValue to, int32_t targetType, MirValue text) {
  // The target's kind selects the runtime call, and the calls differ in their arguments: the wide
  // one takes a length before the text, the narrow one a size word before it and a fill flag after
  // it.
  if (IsUStringKindType(l, targetType)) return StoreNarrowInUString(l, to, targetType, text);
  RtlArgList args;
  PushValueArg(args, to);
  int32_t length = 0;
  if (StringKindOfType(l, targetType, length) == 2) {
    PushIntArg(l, args, length);
    PushArg(args, text);
    return EmitRtlCall(l, kRtlWstrAssignFromA, args).kind != kMirValNone;
  }
  int64_t sizeWord = 0;
  int32_t fill = 0;
  if (!NarrowStringDestination(l, targetType, sizeWord, fill)) return false;
  PushIntArg(l, args, sizeWord);
  PushArg(args, text);
  PushConstArg(args, fill);
  return EmitRtlCall(l, kRtlStrAssign, args).kind != kMirValNone;
}

// Where a tuple operand's value lies: its own storage, else a temporary.
// Values that need code to be held (strings) are built in a temporary
// first, so every target of an assignment gets the value from before it.
MirValue TupleOperandAddress(Lowerer& l, int32_t node, int32_t type) {
  MirValue from = LowerAddress(l, node);
  if (from.kind == kMirValNone) from = ObjectTemporaryAddress(l, node, type);
  if (from.kind != kMirValNone) return from;
  // Last resort, for a value with neither storage nor an object temporary: evaluate it whole and
  // spill it to an aggregate slot. A type of size 0 gives an empty result.
  const int32_t size = TypeSize(l, type);
  const MirValue v = size > 0 ? LowerExpr(l, node) : ZeroResult();
  if (v.kind == kMirValNone) return v;
  const int32_t temp = NewTempSlot(l, kMirAgg, size);
  EmitStore(l, MirSlotValue(temp), v);
  return MirSlotValue(temp);
}

}  // namespace

// Checks the direct fields only, without flattening; CollectFields calls this for each field it
// may flatten.
bool IsTupleType(Lowerer& l, int32_t type) {
  std::vector<TupleField> fields;
  return CollectFields(l, type, fields, true, false, 0, 0);
}

bool TryLowerTupleEquality(Lowerer& l, int32_t node, MirValue& out) {
  // A node that carries a symbol of its own is not handled here.
  if (KindOf(l, node) != N_BINARY || NodeSymbol(*l.info, node)) return false;
  const BinaryRecord b = BinaryOfNode(*l.tree, node);
  if (b.op != TK_EQ && b.op != TK_NE) return false;
  const int32_t lt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, b.left)));
  const int32_t rt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, b.right)));
  std::vector<TupleField> fields;
  // Both sides must have the same type, which is why one field list with one set of offsets serves
  // both operands.
  if (lt == 0 || lt != rt || !CollectFields(l, lt, fields, true, true, 0, 0)) return false;
  const bool equality = b.op == TK_EQ;
  // The left operand is lowered before the right one, and each only once, however many fields are
  // compared.
  const MirValue la = TupleOperandAddress(l, b.left, lt), ra = TupleOperandAddress(l, b.right, rt);
  if (la.kind == kMirValNone || ra.kind == kMirValNone) return false;
  const int32_t left = PointerSlotOf(l, la), right = PointerSlotOf(l, ra);
  MirValue previous = CompareField(l, left, right, fields[0], equality);
  if (previous.kind == kMirValNone) return false;
  if (fields.size() == 1) {
    out = TruthAsI32(l, previous);
    return out.kind != kMirValNone;
  }
  // Both arms of each step write this slot and the join reads it back, which carries the result
  // across the blocks.
  const int32_t result = NewTempSlot(l, kMirI32, 4);
  for (size_t k = 1; k < fields.size(); ++k) {
    const int32_t rhs = NewBlock(l, "tup.rhs");
    const int32_t shortcut = NewBlock(l, "tup.short");
    const int32_t join = NewBlock(l, "tup.join");
    MirValue decided = ToBool(l, previous);
    // For = a true result goes on to the next field and a false one decides; for <> it is the
    // reverse. (1, 2) = (1, 3) passes the first field, compares 2 with 3 and stores 0; (1, 2) <>
    // (5, 2) takes the shortcut at once and stores -1. The terminator must be set before l.block
    // moves on, as it closes the current block.
    SetTerminator(l, kMirTermCondBr, equality ? rhs : shortcut, equality ? shortcut : rhs, decided);
    l.block = rhs;
    MirValue c = CompareField(l, left, right, fields[k], equality);
    if (c.kind == kMirValNone) return false;
    EmitStore(l, MirSlotValue(result), TruthAsI32(l, c));
    EmitBranch(l, join);
    l.block = shortcut;
    EmitStore(l, MirSlotValue(result), EmitConst(l, equality ? 0 : -1, kMirI32));
    EmitBranch(l, join);
    l.block = join;
    // With more fields, a decided result takes the shortcut again at each later step: after a -1
    // in a <> chain, ToBool is true and -1 is stored once more.
    previous = EmitLoad(l, MirSlotValue(result), kMirI32, 0);
  }
  // The chain gives -1 or 0; a branch condition needs a truth value.
  out = previous;
  const int32_t nodeType = TypeOfNode(l, node);
  const MirType t = LowerMirType(l, StripByref(l, nodeType));
  if (t != kMirVoid && t != kMirAgg && t != kMirI32) out = ConvertValue(l, out, t, false, false);
  return out.kind != kMirValNone;
}

// The source may be any record, not only a tuple: names are not checked, and a nested tuple stays
// one field for one target. Fewer targets than fields is allowed and leaves the last fields
// unread; more is refused.
bool TryLowerTupleAssign(Lowerer& l, int32_t targets, int32_t source) {
  const uint16_t k = KindOf(l, targets);
  if (k != N_TUPLE && !(k == N_PAREN && (NodeFlagsAt(*l.tree, targets) & 4))) return false;
  const ListHeader h = ListOfNode(*l.tree, targets);
  const int32_t st = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, source)));
  if (h.count < 1 || TypeKindOf(*l.types, st) != kTkUdt) return false;
  std::vector<TupleField> fields;
  if (!CollectFields(l, st, fields, false, false, 0, 0) || static_cast<int32_t>(fields.size()) < h.count) return false;
  const MirValue from = TupleOperandAddress(l, source, st);
  if (from.kind == kMirValNone) return false;
  const int32_t slot = PointerSlotOf(l, from);
  for (int32_t j = 0; j < h.count; ++j) {
    const int32_t target = ChildAt(l, h.start + j);
    // A skipped target still uses up its field: with three targets and the middle one left out,
    // the first and third fields are stored.
    if (KindOf(l, target) == N_ELIDED) continue;
    const TupleField& f = fields[static_cast<size_t>(j)];
    MirValue field = FieldAt(l, slot, f.offset);
    // Each target's address is computed in its turn, after the stores to the targets before it, so
    // in a list such as (i, a(i)) the index reads the new i.
    MirValue to = LowerAddress(l, target);
    if (field.kind == kMirValNone || to.kind == kMirValNone) return false;
    const int32_t tt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, target)));
    if (IsStringType(l, f.type)) {
      const bool stored =
          IsUStringType(l, f.type) ? StoreUStringValue(l, to, tt, field) : StoreNarrowText(l, to, tt, field);
      if (!stored) return false;
      continue;
    }
    const MirType fm = LowerMirType(l, f.type);
    if (fm == kMirAgg) {
      if (TypeKindOf(*l.types, f.type) != kTkUdt) return false;
      // The target may be the field's own type or one of its bases. The size below is the
      // target's, so a derived field gives only its base part and does not write past the target.
      if (tt != f.type && TypeDerivationDepth(*l.types, f.type, tt) < 1) return false;
      // A target type with its own "let" procedure is refused, since a plain copy would bypass
      // that procedure.
      if (FindMemberProc(l, tt, "let")) return false;
      const int32_t size = TypeSize(l, tt);
      if (size <= 0) return false;
      // A record that owns strings or arrays is assigned a copy of its own.
      if (TypeHasCustomCopy(l, tt)) EmitAssignCall(l, tt, to, field);
      else EmitStore(l, to, EmitLoad(l, field, kMirAgg, size));
      continue;
    }
    if (fm == kMirVoid) return false;
    MirType tm = LowerMirType(l, tt);
    // A target type with no scalar form takes the field's machine type, so the value is stored as
    // it was loaded.
    if (tm == kMirVoid || tm == kMirAgg) tm = fm;
    MirValue v = ConvertValueForTypes(l, EmitLoad(l, field, fm, 0), tm, f.type, tt);
    if (v.kind == kMirValNone) return false;
    EmitStore(l, to, v);
  }
  return true;
}

}  // namespace vexa
