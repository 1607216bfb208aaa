// The enum built-ins: enumname(value) through one helper per enum type
// that returns the first member's name with that value (empty when none),
// enumcount(E) as a constant and enumvalue(E, i) folded for a constant
// index and chosen member by member otherwise (0 when out of range).
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/mir/lowerenum.h"
#include "src/mir/lowerer.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Second word of the (type, kind) pairs in deriveRequests, where it asks for an enum type's name
// helper.
constexpr int32_t kKindEnumName = 14;
// Counts every symbol passed in a scope, not just enum constants, so a damaged chain that loops
// back on itself still ends.
constexpr int32_t kScopeVisitLimit = 100000;

}  // namespace

// The type's own scope and name lead back to its symbol. Const and one by-reference layer are
// dropped first, and a symbol without a member scope gives null, so callers may walk the members
// of whatever they get.
const Symbol* EnumSymbolOfType(Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, StripByref(l, type));
  if (TypeKindOf(*l.types, type) != kTkEnum) return nullptr;
  const Symbol* s = SymbolOf(l, LookupInScopeAs(*l.symbols, TypeScopeOf(*l.types, type), TypeNameOf(*l.types, type), true));
  return s && s->kind == kDeclEnum && s->memberScope ? s : nullptr;
}

// A member's position in this list is the index enumvalue takes, and the list's length is what
// enumcount gives. Members sharing a value stay separate entries: with a = 1 and b = 1 the count
// is 2.
std::vector<const Symbol*> EnumMembers(Lowerer& l, const Symbol& e) {
  std::vector<const Symbol*> out;
  const Scope* sc = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), e.memberScope);
  if (!sc) return out;
  int32_t visited = 0;
  for (int32_t id = sc->first; id && visited < kScopeVisitLimit; ++visited) {
    const Symbol* m = SymbolOf(l, id);
    if (!m) break;
    if (m->kind == kDeclEnumConst) out.push_back(m);
    id = m->nextInScope;
  }
  return out;
}

// A member's name as its declaration spells it (names are interned in
// lower case).
std::string DeclaredName(Lowerer& l, const Symbol& m) {
  // Copied, since the reference NameText returns holds only until another name is cached.
  const std::string lower = NameText(l, m.name);
  return l.sources ? DeclaredSpelling(*l.sources, lower, m.declOffset) : lower;
}

namespace {

// The type id keeps enums of the same name in different scopes apart: "color" with type id 57
// gives "__vxa_enumname$5color$57". The call and the generator both build the name here, so they
// must pass the same unqualified type id. A nameless type gives an empty string, and both then
// give up.
std::string HelperName(Lowerer& l, int32_t type) {
  const std::string name = RawNameText(l, TypeNameOf(*l.types, type));
  if (name.empty()) return name;
  return "__vxa_enumname$" + std::to_string(name.size()) + name + "$" + std::to_string(type);
}

// Accepts the enum's own name as well as an expression whose type is the enum.
const Symbol* EnumNamedBy(Lowerer& l, int32_t node) {
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, UnaliasNode(l, node)));
  if (s && s->kind == kDeclEnum && s->memberScope) return s;
  return EnumSymbolOfType(l, NodeType(*l.info, UnaliasNode(l, node)));
}

MirValue LiteralTemp(Lowerer& l, const std::string& text) {
  RtlArgList args;
  PushValueArg(args, StringLiteralGlobal(l, text));
  PushIntArg(l, args, static_cast<int64_t>(text.size()));
  return EmitRtlCall(l, kRtlStrAllocTempDescZEx, args);
}

}  // namespace

bool LowerEnumBuiltinCall(Lowerer& l, int32_t call, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  // A head that resolved to a symbol is the program's own procedure of that name, which takes
  // precedence over the built-in.
  if (KindOf(l, h.head) != N_IDENT || NodeSymbol(*l.info, h.head)) return false;
  const std::string name = NameText(l, IdentOfNode(*l.tree, h.head).name);
  if (name == "enumname" && h.count == 1) {
    const int32_t arg = ChildAt(l, h.start);
    const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, arg)));
    if (!EnumSymbolOfType(l, type)) return false;
    MirValue v = LowerExpr(l, arg);
    v = ConvertValueForTypes(l, v, kMirI64, TypeOfNode(l, arg), 0);
    const std::string helper = HelperName(l, type);
    if (v.kind == kMirValNone || helper.empty()) return false;
    bool known = false;
    // The list is flat, so the scan moves two words at a time; a second enumname call on the same
    // type adds no request.
    for (size_t i = 0; i + 1 < l.deriveRequests.size(); i += 2)
      known = known || (l.deriveRequests[i] == type && l.deriveRequests[i + 1] == kKindEnumName);
    if (!known) {
      l.deriveRequests.push_back(type);
      l.deriveRequests.push_back(kKindEnumName);
    }
    const int32_t fnName = Intern(l, helper);
    int32_t fn = FindFirstMirFunction(*l.module, fnName);
    // The call needs a function index even when the helper has no body yet, so a declaration with
    // the same signature, i64 to pointer, is appended and later calls find it by name.
    if (fn < 0) {
      MirFunction* f = NewMirFunction(*l.module, fnName, kMirPtr);
      AddMirParam(*f, kMirI64, 0, 0, 0, 0);
      fn = static_cast<int32_t>(l.module->functions.size()) - 1;
    }
    // The argument's two words must follow directly in the pool. The value was therefore lowered
    // beforehand, as lowering it may push words of its own.
    MirInst inst = DirectCallInst(l, kMirPtr, fn, 1);
    l.module->argPool.push_back(v.kind);
    l.module->argPool.push_back(v.payload);
    out = EmitInst(l, inst);
    return out.kind != kMirValNone;
  }
  if (name == "enumcount" && h.count == 1) {
    const Symbol* e = EnumNamedBy(l, ChildAt(l, h.start));
    if (!e) return false;
    // The argument is only inspected for its enum and never evaluated.
    out = EmitConst(l, static_cast<int64_t>(EnumMembers(l, *e).size()), PointerIntType(l));
    return true;
  }
  if (name == "enumvalue" && h.count == 2) {
    const Symbol* e = EnumNamedBy(l, ChildAt(l, h.start));
    if (!e) return false;
    const std::vector<const Symbol*> members = EnumMembers(l, *e);
    MirType rt = LowerMirType(l, TypeUnqualified(*l.types, e->type));
    if (rt == kMirVoid || rt == kMirAgg) rt = kMirI32;
    const int32_t index = ChildAt(l, h.start + 1);
    const int32_t scope = NodeScope(*l.info, index) ? NodeScope(*l.info, index) : l.rootScope;
    const ConstValue c = EvalIntConst(ConstInputOf(l), index, scope, 0);
    if (c.ok) {
      // With three members, a constant 2 folds to the third one's value, while 3 or -1 returns
      // false with nothing emitted.
      const int64_t k = static_cast<int64_t>(ConstToInt128(c).lo);
      if (k < 0 || k >= static_cast<int64_t>(members.size())) return false;
      out = EmitConst(l, members[static_cast<size_t>(k)]->payload, rt);
      return true;
    }
    const MirType ix = PointerIntType(l);
    // Lowered once, ahead of the chain, so side effects in the index happen a single time.
    MirValue i = LowerExpr(l, index);
    i = ConvertValueForTypes(l, i, ix, TypeOfNode(l, index), 0);
    if (i.kind == kMirValNone) return false;
    const int32_t slot = NewTempSlot(l, rt, 8);
    // This zero remains the answer when no comparison below matches.
    EmitStore(l, MirSlotValue(slot), EmitConst(l, 0, rt));
    const int32_t done = NewBlock(l, "enum.done");
    // Compares the index with positions, not member values. For members worth 10, 20 and 30, index
    // 1 misses at k = 0, then hits at k = 1, stores 20 and jumps to the end.
    for (size_t k = 0; k < members.size(); ++k) {
      const int32_t hit = NewBlock(l, "enum.hit");
      const int32_t next = NewBlock(l, "enum.next");
      MirValue eq = EmitBinary(l, kMirOpICmpEq, kMirI8, i, EmitConst(l, static_cast<int64_t>(k), ix));
      SetTerminator(l, kMirTermCondBr, hit, next, eq);
      l.block = hit;
      EmitStore(l, MirSlotValue(slot), EmitConst(l, members[k]->payload, rt));
      EmitBranch(l, done);
      l.block = next;
    }
    // The last "next" block, or the starting block when the enum has no members, still needs its
    // way to the end.
    EmitBranch(l, done);
    l.block = done;
    out = EmitLoad(l, MirSlotValue(slot), rt, 0);
    return out.kind != kMirValNone;
  }
  return false;
}

// Builds a chain of comparisons in member order, each hit returning at once, so for a = 1 and b =
// 1 the value 1 gives "a".
void GenerateEnumNameHelper(Lowerer& l, int32_t type) {
  const Symbol* e = EnumSymbolOfType(l, type);
  const std::string helper = HelperName(l, type);
  if (!e || helper.empty()) return;
  const int32_t name = Intern(l, helper);
  // Only a definition counts here; the bodiless declaration made by a call does not stop the
  // generation.
  for (const auto& f : l.module->functions)
    if (f && f->name == name && f->isDefinition) return;
  MirFunction* fn = NewMirFunction(*l.module, name, kMirPtr);
  fn->isDefinition = 1;
  fn->isInternal = 1;
  AddMirParam(*fn, kMirI64, 0, 0, 0, 0);
  // From here emission goes into the helper, so every path must reach LeaveGeneratedFunction to
  // restore the interrupted procedure's position.
  const OuterFunction outer = EnterGeneratedFunction(l, fn);
  const MirValue value = MirParamValue(0, kMirI64);
  for (const Symbol* m : EnumMembers(l, *e)) {
    const int32_t hit = NewBlock(l, "enum.hit");
    const int32_t next = NewBlock(l, "enum.next");
    SetTerminator(l, kMirTermCondBr, hit, next,
                  EmitBinary(l, kMirOpICmpEq, kMirI8, value, EmitConst(l, m->payload, kMirI64)));
    l.block = hit;
    SetTerminator(l, kMirTermRet, -1, -1, LiteralTemp(l, DeclaredName(l, *m)));
    l.block = next;
  }
  // Reached when no member has the value, such as a combination of flags without a name of its
  // own.
  SetTerminator(l, kMirTermRet, -1, -1, LiteralTemp(l, ""));
  LeaveGeneratedFunction(l, outer);
}

}  // namespace vexa
