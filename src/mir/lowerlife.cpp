// Lifetimes of values: which types need generated code to be constructed,
// destroyed or copied, the implicit members that hold that code (called by
// their link names and generated once per unit at its end), and the
// construction, destruction and copy of values of any type.
//
// Order of construction: base part, fields in declaration order; of
// destruction: fields from the last to the first, then the base part.
// Array elements are constructed first to last and destroyed last to first.
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerustr.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/linkage/mangle.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// These limits are backstops for walks over type, symbol and queue data. A walk that reaches one
// stops quietly with what it has found so far and reports nothing.
constexpr int32_t kMemberWalkLimit = 99999;
constexpr int32_t kOverloadSteps = 4096;
constexpr int32_t kTypeDepth = 64;
constexpr size_t kQueueLimit = 99999;
// Arrays up to this many elements get one call per element; longer ones
// an emitted loop over the elements in the same order.
constexpr int64_t kUnrollLimit = 16;
// Copies of fixed arrays up to this many elements are unrolled.
constexpr int64_t kCopyUnrollLimit = 4096;

// Yields the id of the lower-case spelling, the form in which field names and member names are
// looked up here, so that two names compare as plain integers.
int32_t LowerId(Lowerer& l, std::string_view text) { return InternedLowerId(*l.interner, Intern(l, text)); }

// Types are compared by index throughout, so both sides of a comparison must lose their qualifiers
// first; otherwise a const T and a T would count as different types.
int32_t Unqual(Lowerer& l, int32_t type) { return TypeUnqualified(*l.types, type); }

uint8_t KindOfType(Lowerer& l, int32_t type) { return TypeKindOf(*l.types, Unqual(l, type)); }

// The node of a procedure symbol's declaration, 0 when none.
int32_t ProcDeclNode(Lowerer& l, int32_t symbol) {
  // The payload of a procedure symbol is taken as its tree node, but is believed only when that
  // node really is an N_PROC. Callers get 0 for other symbols and for procedures recorded in
  // another way.
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) return 0;
  const int32_t node = static_cast<int32_t>(s->payload);
  return KindOf(l, node) == N_PROC ? node : 0;
}

// The N_PARAM children of a procedure declaration.
int32_t ParamNodeAt(Lowerer& l, int32_t proc, int32_t index) {
  // The index counts parameters, not children: with the children (other, param, param), index 1
  // gives the third child. Past the last parameter the result is 0.
  const DeclRecord d = DeclOfNode(*l.tree, proc);
  int32_t seen = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = ChildAt(l, d.start + i);
    if (KindOf(l, p) != N_PARAM) continue;
    if (seen++ == index) return p;
  }
  return 0;
}

// The layout of a user type, null when it has none.
const UdtLayout* LayoutOf(Lowerer& l, int32_t type) {
  // The result points into the shared layout table and is no copy. The field walks that recurse or
  // emit code therefore take a copy of the record before they start.
  if (!l.udtLayouts) return nullptr;
  const int32_t index = UdtLayoutIndex(*l.udtLayouts, Unqual(l, type));
  return index < 0 ? nullptr : &l.udtLayouts->layouts[static_cast<size_t>(index)];
}

// The fields of all types lie in one table, each type owning a run of it. With firstField 40,
// field 2 of the type is entry 42; i must be below the type's fieldCount.
UdtField FieldAt(Lowerer& l, const UdtLayout& u, int32_t i) {
  return l.udtLayouts->fields[static_cast<size_t>(u.firstField + i)];
}

// A base part is stored as an ordinary field with the name "base". Walks over the fields thus meet
// it too, and must single it out where it needs another order or treatment.
bool IsBaseField(Lowerer& l, const UdtField& f) { return f.name == LowerId(l, "base"); }

// The initialiser written with a field's declaration, 0 when none.
int32_t FieldInitializerOf(Lowerer& l, int32_t type, int32_t fieldName) {
  // Goes from the type to its member scope, to the field's symbol, to the declaring node, whose
  // child c is the initialiser. Any missing link on the way gives 0, the same answer as a field
  // without an initialiser.
  const int32_t members = UdtMemberScope(l, type);
  if (!members) return 0;
  const Symbol* f = SymbolOf(l, LookupInScope(*l.symbols, members, fieldName));
  if (!f || f->kind != kDeclField) return 0;
  const int32_t node = static_cast<int32_t>(f->payload);
  return KindOf(l, node) == N_FIELD ? DeclOfNode(*l.tree, node).c : 0;
}

// A union: every member starts at offset 0 and there is more than one.
bool IsUnionLayout(Lowerer& l, const UdtLayout& u) {
  // The layout carries no mark for a union, so it is told by its offsets: 0, 0, 0 is one and 0, 4,
  // 8 is not. A type with a single field is treated as a plain record, so that its field is
  // constructed and destroyed in the usual way.
  if (u.fieldCount < 2) return false;
  for (int32_t i = 0; i < u.fieldCount; ++i)
    if (FieldAt(l, u, i).offset != 0) return false;
  return true;
}

// A memo entry is 0 for not yet known, 1 for no and 2 for yes. The return value says whether there
// is an answer; the answer itself is in `out`, which callers compare with 2.
bool Memo(std::vector<uint8_t>& memo, int32_t type, uint8_t& out) {
  if (type <= 0 || static_cast<size_t>(type) >= memo.size() || memo[static_cast<size_t>(type)] == 0) return false;
  out = memo[static_cast<size_t>(type)];
  return true;
}

// Hands the value back so that a predicate can store and return in one step. The table grows to
// fit the type index, and type 0 or below is never stored.
bool Remember(std::vector<uint8_t>& memo, int32_t type, bool value) {
  if (type > 0) {
    if (static_cast<size_t>(type) >= memo.size()) memo.resize(static_cast<size_t>(type) + 1, 0);
    memo[static_cast<size_t>(type)] = value ? 2 : 1;
  }
  return value;
}

// The innermost element type of nested fixed arrays.
int32_t InnermostElement(Lowerer& l, int32_t type) {
  // Peels one array level per turn, so an array of arrays of string * N ends at the string * N. A
  // missing element type stops the walk at the last type that was known.
  int32_t t = Unqual(l, type);
  for (int32_t depth = 0; depth < kTypeDepth && KindOfType(l, t) == kTkArray; ++depth) {
    const int32_t e = TypeBaseOf(*l.types, t);
    if (e == 0) break;
    t = Unqual(l, e);
  }
  return t;
}

// Dynamic arrays and fixed-length texts are kept out although their kind may be an array too: the
// first are copied through their descriptor, the second as text, neither element by element.
bool IsFixedArray(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  int32_t length = 0;
  return KindOfType(l, t) == kTkArray && !TypeIsDynArray(*l.types, t) && StringKindOfType(l, t, length) < 0;
}

}  // namespace

// `params` matters only when the name is new; an existing function is returned as it is. A new
// entry is appended to the module, hence the index size - 1. If the name gets an implicit body
// later, EmitImplicitBody fills in this same entry, so calls made through the index reach it.
MirFunction* FindOrDeclareVoidProc(Lowerer& l, const std::string& name, int32_t params, int32_t& index) {
  const int32_t id = Intern(l, name);
  index = FindFirstMirFunction(*l.module, id);
  if (index < 0) {
    MirFunction* fn = NewMirFunction(*l.module, id, kMirVoid);
    for (int32_t i = 0; i < params; ++i) AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
    index = static_cast<int32_t>(l.module->functions.size()) - 1;
  }
  return l.module->functions[static_cast<size_t>(index)].get();
}

namespace {

void EmitNamedCall(Lowerer& l, const std::string& name, const MirValue* args, int32_t count) {
  // An empty name is how the naming functions say that there is nothing to call, so the call is
  // dropped here. The arguments are all checked before the first is pushed, since a call given up
  // halfway would leave stray entries in the shared pool.
  if (name.empty() || !BlockOpen(l)) return;
  for (int32_t i = 0; i < count; ++i)
    if (args[i].kind == kMirValNone) return;
  int32_t index = -1;
  FindOrDeclareVoidProc(l, name, count, index);
  const MirInst inst = DirectCallInst(l, kMirVoid, index, count);
  for (int32_t i = 0; i < count; ++i) {
    // Each argument takes two pool entries, its kind and then its payload, so a call with two
    // arguments adds four.
    l.module->argPool.push_back(args[i].kind);
    l.module->argPool.push_back(args[i].payload);
  }
  EmitInst(l, inst);
}

// Runs `body` on every element address of an array of `count` elements of
// `size` bytes at `base`, first to last or last to first: unrolled for
// short arrays, as a loop over a cursor slot for longer ones.
template <typename Body>
void ForEachElement(Lowerer& l, MirValue base, int64_t count, int64_t size, bool reverse, Body body) {
  if (count < 1 || size < 1 || base.kind == kMirValNone) return;
  if (count <= kUnrollLimit) {
    for (int64_t i = 0; i < count; ++i) {
      // In reverse order three elements of 8 bytes are visited at offsets 16, 8 and 0.
      const int64_t k = reverse ? count - 1 - i : i;
      body(FieldAddress(l, base, k * size));
    }
    return;
  }
  // The cursor lives in a stack slot, not in a value carried round the loop, because `body` may
  // open blocks of its own, for instance a nested loop for an array of arrays.
  const MirType w = PointerIntType(l);
  const int32_t cursor = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  const MirValue first = base;
  // This is the address of the last element, not the end of the array: 20 elements of 8 bytes give
  // base + 152. It is the start of a reverse walk and the stopping point of a forward one.
  const MirValue last = EmitBinary(l, kMirOpPtrAdd, kMirPtr, base, EmitConst(l, (count - 1) * size, w));
  EmitStore(l, MirSlotValue(cursor), reverse ? last : first);
  const int32_t head = NewBlock(l, "elem.body");
  const int32_t done = NewBlock(l, "elem.done");
  EmitBranch(l, head);
  l.block = head;
  // The test stands at the bottom of the loop, so the body runs at least once. That is right only
  // because a count below 1 has already returned above.
  const MirValue at = EmitLoad(l, MirSlotValue(cursor), kMirPtr, 0);
  body(at);
  const MirValue next = EmitBinary(l, kMirOpPtrAdd, kMirPtr, at, EmitConst(l, reverse ? -size : size, w));
  EmitStore(l, MirSlotValue(cursor), next);
  // The element just handled is compared, not the next one. The cursor may then step past the end,
  // or before the start in reverse, without that address ever being given to the body.
  const MirValue cmp = EmitBinary(l, kMirOpICmpEq, kMirI8, ConvertValue(l, at, w, false, false),
                                  ConvertValue(l, reverse ? first : last, w, false, false));
  SetTerminator(l, kMirTermCondBr, done, head, cmp);
  l.block = done;
}

}  // namespace

// ---------------------------------------------------------------------------
// Structure of user types

bool IsRootObjectType(Lowerer& l, int32_t type) {
  // The root class is recognised by its type name. It is a special case all through this code: its
  // members have fixed names, no bodies are generated for it, and copying leaves the destination's
  // table pointer alone.
  const int32_t t = Unqual(l, type);
  return t != 0 && KindOfType(l, t) == kTkUdt && NameText(l, TypeNameOf(*l.types, t)) == "object";
}

int32_t UdtDeclSymbol(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  if (KindOfType(l, t) != kTkUdt) return 0;
  const int32_t name = TypeNameOf(*l.types, t);
  // A type with no recorded scope is looked up in scope 1. The exact scope is tried first and the
  // wider lookup second, and the symbol counts only if it declares a type.
  const int32_t scope = TypeScopeOf(*l.types, t) ? TypeScopeOf(*l.types, t) : 1;
  int32_t s = LookupInScopeAs(*l.symbols, scope, name, true);
  if (!s) s = LookupNameAs(*l.symbols, scope, name, true);
  const Symbol* sym = SymbolOf(l, s);
  return sym && sym->kind == kDeclType ? s : 0;
}

int32_t UdtMemberScope(Lowerer& l, int32_t type) {
  const Symbol* s = SymbolOf(l, UdtDeclSymbol(l, type));
  return s ? s->memberScope : 0;
}

int32_t UdtBaseType(Lowerer& l, int32_t type) {
  const UdtLayout* u = LayoutOf(l, type);
  if (!u) return 0;
  for (int32_t i = 0; i < u->fieldCount && i < kMemberWalkLimit; ++i) {
    const UdtField f = FieldAt(l, *u, i);
    // A base field of the type itself gives 0, so that code climbing from base to base cannot go
    // round on the same type.
    if (IsBaseField(l, f)) return Unqual(l, f.type) == Unqual(l, type) ? 0 : Unqual(l, f.type);
  }
  return 0;
}

// Searches the type's own member scope and returns the first symbol of that name. The other
// overloads are reached from it with NextOverload.
int32_t FindMemberProc(Lowerer& l, int32_t type, std::string_view name) {
  const int32_t members = UdtMemberScope(l, type);
  if (!members) return 0;
  const int32_t s = LookupInScope(*l.symbols, members, LowerId(l, name));
  const Symbol* sym = SymbolOf(l, s);
  return sym && sym->kind == kDeclProc ? s : 0;
}

int32_t NextOverload(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s) return 0;
  const Symbol* n = SymbolOf(l, s->nextSameName);
  // The chain of equal names may run on into other scopes or to symbols that are no procedures;
  // either one ends the set of overloads.
  return n && n->kind == kDeclProc && n->scope == s->scope ? s->nextSameName : 0;
}

int32_t ProcParamCount(Lowerer& l, int32_t symbol) {
  const int32_t proc = ProcDeclNode(l, symbol);
  if (!proc) return 0;
  const DeclRecord d = DeclOfNode(*l.tree, proc);
  int32_t n = 0;
  for (int32_t i = 0; i < d.count; ++i)
    if (KindOf(l, ChildAt(l, d.start + i)) == N_PARAM) ++n;
  return n;
}

int32_t ProcParamType(Lowerer& l, int32_t symbol, int32_t index) {
  const int32_t p = ParamNodeAt(l, ProcDeclNode(l, symbol), index);
  if (!p) return 0;
  int32_t type = NodeType(*l.info, DeclOfNode(*l.tree, p).a);
  // A byref parameter comes back wrapped as a reference type. Code that compares it with an
  // argument's type must strip the reference first, as PickOverloadForArg does.
  if (type && (NodeFlagsAt(*l.tree, p) & NF_BYREF)) type = ByrefTo(*l.types, type);
  return type;
}

bool ProcParamHasDefault(Lowerer& l, int32_t symbol, int32_t index) {
  const int32_t p = ParamNodeAt(l, ProcDeclNode(l, symbol), index);
  return p && DeclOfNode(*l.tree, p).b != 0;
}

int32_t SelectOverloadByArity(Lowerer& l, int32_t first, int32_t argc) {
  int32_t withDefaults = 0;
  int32_t steps = 0;
  // An exact count wins even when it comes later in the chain. For argc 0 and the overloads (a =
  // 1) and (), the first is noted in withDefaults and the second is returned. With (a = 1, b = 2)
  // alone, parameters 0 and 1 both have defaults and that one is chosen.
  for (int32_t s = first; s && steps < kOverloadSteps; s = NextOverload(l, s), ++steps) {
    const int32_t n = ProcParamCount(l, s);
    if (n == argc) return s;
    if (n > argc && !withDefaults) {
      bool all = true;
      for (int32_t i = argc; i < n && all; ++i) all = ProcParamHasDefault(l, s, i);
      if (all) withDefaults = s;
    }
  }
  return withDefaults;
}

namespace {

// A number of a builtin type (or an enumeration), which converts to any
// other number.
bool IsNumberType(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, StripByref(l, type));
  const uint8_t k = KindOfType(l, t);
  if (k == kTkEnum) return true;
  // Of the builtin types a number is what is left once texts and types lowered to void, an
  // aggregate or a pointer are taken away.
  if (k != kTkBuiltin || IsStringType(l, t)) return false;
  const MirType m = LowerMirType(l, t);
  return m != kMirVoid && m != kMirAgg && m != kMirPtr;
}

// Text of any kind (a dynamic string, a fixed-length or wide one), which
// converts to any other text.
bool IsTextType(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, StripByref(l, type));
  int32_t length = 0;
  return IsStringType(l, t) || StringKindOfType(l, t, length) >= 0;
}

// The characters a pointer points at: 1 narrow (zstring, zstring * N), 2
// wide, -1 anything else; 0 for `any ptr`; -2 for no pointer.
int32_t PointeeChars(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, StripByref(l, type));
  if (KindOfType(l, t) != kTkPointer) return -2;
  const int32_t base = Unqual(l, TypeBaseOf(*l.types, t));
  if (KindOfType(l, base) == kTkBuiltin && TypeBuiltinOf(*l.types, base) == kTyAny) return 0;
  int32_t length = 0;
  const int32_t chars = StringKindOfType(l, base, length);
  // A pointer to any other sort of text, such as a string descriptor or a string * N, gives -1
  // like a pointer to a number: no parameter is matched to it by its characters.
  return chars == 1 || chars == 2 ? chars : -1;
}

}  // namespace

// Narrows the choice in stages: the identical type, the only number or the cheapest one, the only
// text, the dynamic string, then pointers. Each stage answers only when its choice is clear, and 0
// means that no candidate could be singled out. The candidates must already accept the call's
// other arguments.
int32_t PickOverloadForArg(Lowerer& l, const std::vector<int32_t>& candidates, int32_t index, int32_t argType) {
  const int32_t want = Unqual(l, StripByref(l, argType));
  int32_t numeric = 0, numericCount = 0, text = 0, textCount = 0, dynamic = 0, dynamicCount = 0;
  for (int32_t s : candidates) {
    const int32_t param = Unqual(l, StripByref(l, ProcParamType(l, s, index)));
    // An identical type ends the search at once, before the tallies are complete, so the order of
    // the candidates does not affect the later stages. References and qualifiers are gone from
    // both sides, so `byref as const T` matches T.
    if (param == want) return s;
    if (BuiltinOf(l, param) == kTyString) {
      dynamic = s;
      ++dynamicCount;
    }
    // Each tally keeps the last candidate of its group and their number. The kept symbol means
    // something only when the count is 1.
    if (IsNumberType(l, param)) {
      numeric = s;
      ++numericCount;
    }
    // A dynamic string parameter counts as text as well as dynamic. With let(string) and
    // let(zstring) textCount is 2 and settles nothing, while dynamicCount is 1 and still picks the
    // string one for a string * N.
    if (IsTextType(l, param)) {
      text = s;
      ++textCount;
    }
  }
  if (numericCount == 1 && IsNumberType(l, want)) return numeric;
  if (numericCount > 1 && IsNumberType(l, want)) {
    // Several take a number: the one it converts to at the lowest cost, the
    // checker's choice (an enumeration goes to `integer`, a `short` to
    // `long` before `double`).
    CheapestCandidate cheapest;
    for (int32_t s : candidates) {
      const int32_t param = Unqual(l, StripByref(l, ProcParamType(l, s, index)));
      if (IsNumberType(l, param)) cheapest.Offer(s, ConversionCost(*l.types, want, param, false));
    }
    // When no single candidate is cheapest, nothing is chosen here and the argument goes on to the
    // tests below.
    if (const int32_t s = cheapest.Unique()) return s;
  }
  if (textCount == 1 && IsTextType(l, want)) return text;
  // A string * N goes to the string parameter among several taking text,
  // as the checker sends it (a zstring * N goes to one taking its
  // characters, which the caller looks for).
  int32_t length = 0;
  if (dynamicCount == 1 && IsFixedStringType(l, want) && StringKindOfType(l, want, length) == 3) return dynamic;
  // A pointer goes where the checker sends it: to a parameter pointing at
  // the same kind of characters (zstring * N ptr to zstring ptr), else to
  // the only `any ptr` one.
  const int32_t chars = PointeeChars(l, want);
  // From here on only pointers are matched; an argument of any other type that no earlier stage
  // placed has no overload.
  if (chars == -2) return 0;
  int32_t anyPointer = 0, anyPointerCount = 0;
  for (int32_t s : candidates) {
    const int32_t paramChars = PointeeChars(l, ProcParamType(l, s, index));
    // A zstring ptr has chars 1 and takes a parameter that also gives 1. An integer ptr gives -1
    // and an `any ptr` gives 0, so neither stops here, and both are left with a sole `any ptr`
    // parameter.
    if (chars > 0 && paramChars == chars) return s;
    if (paramChars == 0) {
      anyPointer = s;
      ++anyPointerCount;
    }
  }
  return anyPointerCount == 1 ? anyPointer : 0;
}

int32_t SelectOverloadForType(Lowerer& l, int32_t first, int32_t argType) {
  std::vector<int32_t> candidates;
  int32_t steps = 0;
  for (int32_t s = first; s && steps < kOverloadSteps; s = NextOverload(l, s), ++steps) {
    // A candidate must be callable with exactly one argument: it has a first parameter, and each
    // parameter after it has a default. A constructor (x, y = 0) qualifies, (x, y) does not.
    if (ProcParamCount(l, s) < 1) continue;
    bool rest = true;
    for (int32_t i = 1; i < ProcParamCount(l, s) && rest; ++i) rest = ProcParamHasDefault(l, s, i);
    if (rest) candidates.push_back(s);
  }
  return PickOverloadForArg(l, candidates, 0, argType);
}

int32_t UserDefaultCtor(Lowerer& l, int32_t type) {
  // A constructor whose parameters all have defaults counts as a default constructor too. Whoever
  // calls the result must therefore supply those defaults, as ConstructValue does and as the
  // constructor thunk does for the runtime.
  return SelectOverloadByArity(l, FindMemberProc(l, type, "__ctor"), 0);
}

int32_t UserDtor(Lowerer& l, int32_t type) { return SelectOverloadByArity(l, FindMemberProc(l, type, "__dtor"), 0); }

int32_t FindCopyCtor(Lowerer& l, int32_t type) {
  // The type itself is passed as the argument type, so a constructor taking `byref as T` matches
  // through the identical-type test, its reference being stripped.
  return SelectOverloadForType(l, FindMemberProc(l, type, "__ctor"), type);
}

int32_t FindUserLet(Lowerer& l, int32_t type, int32_t source) {
  // `source` is the type being assigned. FindUserLet(l, t, t) asks for the operator that copies a
  // T, whereas FindMemberProc(l, t, "let") is content with a `let` from any type; the two
  // questions are not interchangeable.
  return SelectOverloadForType(l, FindMemberProc(l, type, "let"), source);
}

// ---------------------------------------------------------------------------
// Lifetime predicates

static bool AnyFieldNeedsLifetimeCode(Lowerer& l, int32_t type, bool forDestruction) {
  const UdtLayout* u = LayoutOf(l, type);
  if (!u) return false;
  // The record is copied because the tests below recurse into other types while the walk is still
  // going on.
  const UdtLayout layout = *u;
  for (int32_t i = 0; i < layout.fieldCount && i < kMemberWalkLimit; ++i) {
    const UdtField f = FieldAt(l, layout, i);
    // A field of the type itself, which a base field can be, would ask the question being
    // answered, so it is passed over.
    if (Unqual(l, f.type) == Unqual(l, type)) continue;
    if (forDestruction) {
      // The base part is one of the fields, so its needs count here as well. A written initialiser
      // matters to construction alone, as it leaves nothing of its own to destroy.
      if (TypeNeedsDestructor(l, f.type)) return true;
    } else if (FieldInitializerOf(l, type, f.name) || TypeNeedsConstructor(l, f.type)) {
      return true;
    }
  }
  return false;
}

bool TypeNeedsConstructor(Lowerer& l, int32_t type) {
  if (type == 0) return false;
  uint8_t known = 0;
  // The memo is indexed by the type as given, so a qualified type and its plain form have an entry
  // each.
  if (Memo(l.memo.needsCtorMemo, type, known)) return known == 2;
  const int32_t t = Unqual(l, type);
  // A string or dynamic array is a descriptor that later assignments and releases read, so it has
  // to hold a valid empty state before its first use.
  if (IsStringType(l, t) || TypeIsDynArray(*l.types, t)) return Remember(l.memo.needsCtorMemo, type, true);
  const uint8_t k = KindOfType(l, t);
  if (k == kTkArray) {
    const int32_t inner = InnermostElement(l, t);
    // Fixed-length texts start as spaces, not the zeros of plain storage.
    if (KindOfType(l, inner) == kTkBuiltin &&
        (TypeBuiltinOf(*l.types, inner) == kTyFixstr || TypeBuiltinOf(*l.types, inner) == kTyFixustr))
      return Remember(l.memo.needsCtorMemo, type, true);
    return Remember(l.memo.needsCtorMemo, type, TypeNeedsConstructor(l, TypeBaseOf(*l.types, t)));
  }
  if (k == kTkUdt) {
    Remember(l.memo.needsCtorMemo, type, false);  // a type holding itself through a cycle stops here
    // A virtual table alone is reason enough: the object must have its table pointer stored even
    // when all its fields are plain.
    const bool v = HasVtable(l, t) || UserDefaultCtor(l, t) != 0 || AnyFieldNeedsLifetimeCode(l, t, false);
    return Remember(l.memo.needsCtorMemo, type, v);
  }
  return Remember(l.memo.needsCtorMemo, type, false);
}

bool TypeNeedsDestructor(Lowerer& l, int32_t type) {
  if (type == 0) return false;
  uint8_t known = 0;
  if (Memo(l.memo.needsDtorMemo, type, known)) return known == 2;
  const int32_t t = Unqual(l, type);
  // The root class is settled before its fields are looked at; its only part is a table pointer,
  // which holds nothing to release.
  if (IsRootObjectType(l, t)) return Remember(l.memo.needsDtorMemo, type, false);
  if (IsStringType(l, t) || TypeIsDynArray(*l.types, t)) return Remember(l.memo.needsDtorMemo, type, true);
  const uint8_t k = KindOfType(l, t);
  if (k == kTkArray) return Remember(l.memo.needsDtorMemo, type, TypeNeedsDestructor(l, TypeBaseOf(*l.types, t)));
  if (k == kTkUdt) {
    // The provisional no ends a chain of types that leads back to this one; the real answer
    // replaces it two lines down.
    Remember(l.memo.needsDtorMemo, type, false);
    const bool v = UserDtor(l, t) != 0 || AnyFieldNeedsLifetimeCode(l, t, true);
    return Remember(l.memo.needsDtorMemo, type, v);
  }
  return Remember(l.memo.needsDtorMemo, type, false);
}

// Tells whether ending a value runs nothing but releases of strings and arrays, with no user
// destructor among them. Plain values count as yes, having nothing to run. Whatever cannot be
// settled, such as type 0, a missing layout or too deep a nesting, is answered no.
bool DestructionOnlyReleases(Lowerer& l, int32_t type, int32_t depth) {
  if (type == 0 || depth > kRecordNestingLimit) return false;
  const int32_t t = Unqual(l, type);
  if (IsStringType(l, t) || TypeIsDynArray(*l.types, t)) return true;
  const uint8_t k = KindOfType(l, t);
  if (k == kTkArray) return DestructionOnlyReleases(l, TypeBaseOf(*l.types, t), depth + 1);
  if (k != kTkUdt) return true;
  // A virtual table rules the type out even without a destructor of its own, as does the root
  // class.
  if (IsRootObjectType(l, t) || HasVtable(l, t) || UserDtor(l, t) != 0) return false;
  const UdtLayout* u = LayoutOf(l, t);
  if (!u) return false;
  const UdtLayout layout = *u;
  for (int32_t i = 0; i < layout.fieldCount && i < kMemberWalkLimit; ++i) {
    const UdtField f = FieldAt(l, layout, i);
    if (Unqual(l, f.type) != t && !DestructionOnlyReleases(l, f.type, depth + 1)) return false;
  }
  return true;
}

bool TypeContainsDynArray(Lowerer& l, int32_t type) {
  if (type == 0) return false;
  uint8_t known = 0;
  if (Memo(l.memo.dynArrayMemo, type, known)) return known == 2;
  const int32_t t = Unqual(l, type);
  if (TypeIsDynArray(*l.types, t)) return Remember(l.memo.dynArrayMemo, type, true);
  if (KindOfType(l, t) != kTkUdt) return Remember(l.memo.dynArrayMemo, type, false);
  // This entry guards against cycles and is also the final answer when no field qualifies: the
  // plain returns below rely on it and store nothing more.
  Remember(l.memo.dynArrayMemo, type, false);
  const UdtLayout* u = LayoutOf(l, t);
  if (!u) return false;
  const UdtLayout layout = *u;
  for (int32_t i = 0; i < layout.fieldCount && i < kMemberWalkLimit; ++i) {
    const UdtField f = FieldAt(l, layout, i);
    if (Unqual(l, f.type) != t && TypeContainsDynArray(l, f.type)) return Remember(l.memo.dynArrayMemo, type, true);
  }
  return false;
}

bool TypeHasCustomCopy(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  if (IsRootObjectType(l, t)) return true;
  // Construction decides about copying: fields such as strings and dynamic arrays, which must be
  // set up before use, are also those that cannot be copied as bytes. A `let` of the type itself
  // is not reported here, so callers have to look for it separately.
  if (KindOfType(l, t) == kTkUdt) return HasVtable(l, t) || AnyFieldNeedsLifetimeCode(l, t, false);
  if (IsFixedArray(l, t)) {
    const int32_t e = TypeBaseOf(*l.types, t);
    // For a fixed array the element's own `let` does count, because a byte copy of the whole array
    // would bypass it.
    return IsStringType(l, e) || TypeHasCustomCopy(l, e) || FindMemberProc(l, e, "let") != 0;
  }
  return TypeContainsDynArray(l, t) || IsStringType(l, t);
}

static bool TypeHasLetAt(Lowerer& l, int32_t type, int32_t depth) {
  int32_t t = Unqual(l, type);
  // Array levels and record nesting use up the same depth, so arrays within records within arrays
  // are bounded as a whole.
  while (depth < kTypeDepth && IsFixedArray(l, t)) {
    t = Unqual(l, TypeBaseOf(*l.types, t));
    ++depth;
  }
  if (depth >= kTypeDepth || KindOfType(l, t) != kTkUdt) return false;
  // A `let` from any source type is enough here; its parameter is not examined. Types settled by
  // this test or by a missing layout never reach the memo.
  if (FindMemberProc(l, t, "let")) return true;
  const UdtLayout* u = LayoutOf(l, t);
  if (!u) return false;
  return MemoizedTypeWalk(l.memo.hasLetMemo, t, depth, [&] {
    const UdtLayout layout = *u;
    for (int32_t i = 0; i < layout.fieldCount && i < kMemberWalkLimit; ++i) {
      const UdtField f = FieldAt(l, layout, i);
      if (Unqual(l, f.type) != t && TypeHasLetAt(l, f.type, depth + 1)) return true;
    }
    return false;
  });
}

bool TypeHasLet(Lowerer& l, int32_t type) { return TypeHasLetAt(l, type, 0); }

bool TypeNeedsCtorPrologue(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  if (KindOfType(l, t) != kTkUdt || IsRootObjectType(l, t)) return false;
  const UdtLayout* u = LayoutOf(l, t);
  // One plain field is enough for a yes, because the prologue is also what zeroes such fields.
  return HasVtable(l, t) || AnyFieldNeedsLifetimeCode(l, t, false) || UdtBaseType(l, t) != 0 ||
         (u && u->fieldCount > 0);
}

bool TypeFieldsNeedDestruction(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  // Unlike TypeNeedsDestructor this leaves out a destructor written for the type itself. It asks
  // whether fields or a base part remain to be ended, which is the work of EmitDtorEpilogue.
  return KindOfType(l, t) == kTkUdt && !IsRootObjectType(l, t) && AnyFieldNeedsLifetimeCode(l, t, true);
}

static bool ObjectTypeSupportedAt(Lowerer& l, int32_t type, int32_t depth) {
  const int32_t t = Unqual(l, type);
  if (depth > kRecordNestingLimit) return false;
  const uint8_t k = KindOfType(l, t);
  if (k == kTkArray && !TypeIsDynArray(*l.types, t)) {
    int32_t length = 0;
    if (StringKindOfType(l, t, length) >= 0) return true;
    return ObjectTypeSupportedAt(l, TypeBaseOf(*l.types, t), depth + 1);
  }
  // Scalars, pointers and dynamic arrays pass without a look at what they hold. CopyDynamicArray
  // therefore asks again about the element type before it copies.
  if (k != kTkUdt) return true;
  if (IsRootObjectType(l, t)) return true;
  // A user type without a layout has no known field offsets, so no code can be made for it, nor
  // for any type that contains it.
  if (!LayoutOf(l, t)) return false;
  return MemoizedTypeWalk(l.memo.objectSupportedMemo, t, depth, [&] {
    const UdtLayout layout = *LayoutOf(l, t);
    for (int32_t i = 0; i < layout.fieldCount && i < kMemberWalkLimit; ++i) {
      const UdtField f = FieldAt(l, layout, i);
      if (Unqual(l, f.type) != t && !ObjectTypeSupportedAt(l, f.type, depth + 1)) return false;
    }
    return true;
  });
}

bool ObjectTypeSupported(Lowerer& l, int32_t type) { return ObjectTypeSupportedAt(l, type, 0); }

// ---------------------------------------------------------------------------
// Implicit member names, queue and calls

// Types and the members made for them are named by the mangler, as declared
// ones are: the unit of a module and the units that import it then spell a
// type's tables and implicit members alike.
MangleContext MangleContextOf(const Lowerer& l) {
  MangleContext m;
  m.tree = l.tree;
  m.symbols = l.symbols;
  m.types = l.types;
  m.names = l.interner;
  m.info = l.info;
  return m;
}

std::string MangledTypeName(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, type);
  // The empty name for anything but a named user type is passed along on purpose: CtorThunkName
  // returns it unchanged, EmitNamedCall emits no call for it and EmitImplicitMembers makes no
  // body.
  if (KindOfType(l, t) != kTkUdt || NameText(l, TypeNameOf(*l.types, t)).empty()) return {};
  MangleSubstitutions subst;
  return MangleType(MangleContextOf(l), t, subst);
}

std::string ModuleVarLinkName(Lowerer& l, int32_t symbol) { return MangleModuleVarName(MangleContextOf(l), symbol); }

std::string CtorThunkName(Lowerer& l, int32_t type) {
  const std::string m = MangledTypeName(l, type);
  return m.empty() ? m : "__vxa_ctor0$" + m;
}

std::string ImplicitMemberName(Lowerer& l, int32_t type, int32_t kind) {
  // The root class has fixed names for its two constructors. It has none for destruction and
  // assignment, so calls to those come to nothing in EmitNamedCall.
  if (IsRootObjectType(l, type)) {
    if (kind == kImplicitDefaultCtor) return "_ZN10vx_Object$C1Ev";
    if (kind == kImplicitCopyCtor) return "_ZN10vx_Object$C1ERKS_";
    return {};
  }
  // Any kind not listed below is named as the copy constructor. The constructor thunk must not
  // come this way; its name is made by CtorThunkName.
  ImplicitMember member = ImplicitMember::kCopyCtor;
  if (kind == kImplicitDtor) member = ImplicitMember::kDtor;
  else if (kind == kImplicitDefaultCtor) member = ImplicitMember::kDefaultCtor;
  else if (kind == kImplicitAssign) member = ImplicitMember::kAssign;
  return MangleImplicitMemberName(MangleContextOf(l), Unqual(l, type), member);
}

// The queue is two vectors in step, entry i of one belonging to entry i of the other, so both must
// be extended together. A pair is queued once however many calls ask for it.
void RegisterImplicitMember(Lowerer& l, int32_t type, int32_t kind) {
  const int32_t t = Unqual(l, type);
  if (t == 0) return;
  for (size_t i = 0; i < l.implicitTypes.size(); ++i)
    if (l.implicitTypes[i] == t && l.implicitKinds[i] == kind) return;
  l.implicitTypes.push_back(t);
  l.implicitKinds.push_back(kind);
}

void EmitCallByName(Lowerer& l, const std::string& name, MirValue object) { EmitNamedCall(l, name, &object, 1); }

void EmitCallByName2(Lowerer& l, const std::string& name, MirValue dest, MirValue source) {
  const MirValue args[2] = {dest, source};
  EmitNamedCall(l, name, args, 2);
}

void EmitDefaultConstruct(Lowerer& l, int32_t type, MirValue object) {
  // The call goes out by name now and the body is made when EmitImplicitMembers works through the
  // queue, so a call without this registration would have no body behind it. For a type with its
  // own default constructor no implicit body is made: ConstructValue tests for one first.
  RegisterImplicitMember(l, type, kImplicitDefaultCtor);
  EmitCallByName(l, ImplicitMemberName(l, type, kImplicitDefaultCtor), object);
}

void EmitDestructCall(Lowerer& l, int32_t type, MirValue object) {
  RegisterImplicitMember(l, type, kImplicitDtor);
  EmitCallByName(l, ImplicitMemberName(l, type, kImplicitDtor), object);
}

void EmitAssignCall(Lowerer& l, int32_t type, MirValue dest, MirValue source) {
  RegisterImplicitMember(l, type, kImplicitAssign);
  EmitCallByName2(l, ImplicitMemberName(l, type, kImplicitAssign), dest, source);
}

void EmitCopyConstruct(Lowerer& l, int32_t type, MirValue dest, MirValue source) {
  RegisterImplicitMember(l, type, kImplicitCopyCtor);
  EmitCallByName2(l, ImplicitMemberName(l, type, kImplicitCopyCtor), dest, source);
}

// ---------------------------------------------------------------------------
// Construction, destruction and copies

MirValue FieldAddress(Lowerer& l, MirValue object, int64_t offset) {
  if (object.kind == kMirValNone || !BlockOpen(l)) return ZeroResult();
  // At offset 0 the object's own address serves and no instruction is made, so a first field and
  // its object share one value.
  if (offset == 0) return object;
  MirInst i;
  i.op = kMirOpFieldAddr;
  i.type = kMirPtr;
  i.a = object;
  i.imm = offset;
  return EmitInst(l, i);
}

void EmitMemset(Lowerer& l, MirValue address, int32_t byte, int64_t size) {
  // The size is known at compile time, and a value without bytes gets no call at all.
  if (address.kind == kMirValNone || size <= 0) return;
  RtlArgList args;
  PushValueArg(args, address);
  PushConstArg(args, byte);
  PushIntArg(l, args, size);
  EmitRtlCall(l, kRtlMemset, args);
}

void ConstructValue(Lowerer& l, MirValue address, int32_t type) {
  // Construction takes the address as raw storage and overwrites what is there without releasing
  // it. A value that is already alive must be ended with EmitDestroyValue first, or its text or
  // elements are lost.
  if (address.kind == kMirValNone) return;
  const int32_t t = Unqual(l, StripByref(l, type));
  if (IsStringType(l, t)) {
    ZeroStringDescriptor(l, address);
    return;
  }
  if (TypeIsDynArray(*l.types, t)) {
    InitArrayDescriptor(l, address, t);
    return;
  }
  int32_t length = 0;
  // Text kinds are settled before the array test below, since a fixed-length text may also be of
  // array kind and would then be built as an array of separate elements.
  const int32_t strKind = StringKindOfType(l, t, length);
  if (strKind == 3) {
    EmitMemset(l, address, ' ', TypeLengthOf(*l.types, t));
    return;
  }
  if (strKind == 4) {
    // No value pads a ustring * N with its N - 1 spaces, as a declared one.
    EmitMemset(l, address, 0, TypeSize(l, t));
    if (!AssignToFixedUString(l, address, t, 0, true)) NoteSkipSite(l, "src/mir/lowerlife", 604);
    return;
  }
  // The remaining text kinds hold their characters in place, and zero bytes make them an empty,
  // terminated text.
  if (strKind >= 0) {
    EmitMemset(l, address, 0, TypeSize(l, t));
    return;
  }
  const uint8_t k = KindOfType(l, t);
  if (k == kTkArray) {
    const int32_t e = TypeBaseOf(*l.types, t);
    // Elements that need no code are cleared by one call for the whole array. The loop below is
    // kept for elements with something to run, and for nested arrays it comes back here once per
    // level.
    if (!TypeNeedsConstructor(l, e)) {
      EmitMemset(l, address, 0, TypeSize(l, t));
      return;
    }
    ForEachElement(l, address, FixedArrayElementCount(l, t), TypeSize(l, e), false,
                   [&](MirValue at) { ConstructValue(l, at, e); });
    return;
  }
  if (k == kTkUdt) {
    // The root class's part is its table pointer, which the class that
    // derives from it sets once its own part is built.
    if (IsRootObjectType(l, t)) {
      EmitMemset(l, address, 0, TypeSize(l, t));
      return;
    }
    if (const int32_t ctor = UserDefaultCtor(l, t)) {
      // A constructor whose parameters all have defaults gets them.
      std::vector<MirValue> defaults;
      if (LowerArgumentsFor(l, ctor, 0, 0, defaults))
        EmitMethodCall(l, ctor, address, defaults.data(), static_cast<int32_t>(defaults.size()));
      else
        NoteSkipSite(l, "src/mir/lowerlife", 586);
      return;
    }
    if (TypeNeedsConstructor(l, t)) {
      EmitDefaultConstruct(l, t, address);
      return;
    }
  }
  // Numbers, pointers and records of plain fields all start as zero bytes.
  EmitMemset(l, address, 0, TypeSize(l, t));
}

void EmitDestroyValue(Lowerer& l, MirValue address, int32_t type) {
  if (address.kind == kMirValNone || !BlockOpen(l)) return;
  const int32_t t = Unqual(l, StripByref(l, type));
  int32_t length = 0;
  if (IsStringType(l, t)) {
    // Only the dynamic kind, 0, owns storage outside itself; the other kinds keep their characters
    // in place and have nothing to release.
    if (StringKindOfType(l, t, length) != 0) return;
    RtlArgList args;
    PushValueArg(args, address);
    EmitRtlCall(l, IsUStringType(l, t) ? kRtlUStrDelete : kRtlStrDelete, args);
    return;
  }
  if (TypeIsDynArray(*l.types, t)) {
    EmitArrayErase(l, address, t);
    return;
  }
  const uint8_t k = KindOfType(l, t);
  if (k == kTkArray) {
    if (StringKindOfType(l, t, length) >= 0) return;
    const int32_t e = TypeBaseOf(*l.types, t);
    // Without this test an array of plain elements would get an emitted loop that does nothing.
    if (e == 0 || !TypeNeedsDestructor(l, e)) return;
    ForEachElement(l, address, FixedArrayElementCount(l, t), TypeSize(l, e), true,
                   [&](MirValue at) { EmitDestroyValue(l, at, e); });
    return;
  }
  if (k == kTkUdt) {
    // The user's destructor is called in place of the implicit one, never as well as it;
    // EmitImplicitMembers likewise makes no implicit body for such a type.
    if (const int32_t dtor = UserDtor(l, t)) {
      EmitMethodCall(l, dtor, address, nullptr, 0);
      return;
    }
    if (TypeNeedsDestructor(l, t)) EmitDestructCall(l, t, address);
  }
}

void EmitCtorPrologue(Lowerer& l, int32_t type, MirValue object, bool skipBase) {
  const UdtLayout* u = LayoutOf(l, type);
  if (!u || object.kind == kMirValNone) return;
  const UdtLayout layout = *u;
  const bool isUnion = IsUnionLayout(l, layout);
  bool first = true;
  // The marks note how many temporaries were pending on entry, so that the releases below end
  // those made for the fields and leave the surrounding statement's alone.
  const int32_t objectMark = static_cast<int32_t>(l.tempObjects.size());
  const int32_t stringMark = static_cast<int32_t>(l.tempStrings.size());
  for (int32_t i = 0; i < layout.fieldCount && i < kMemberWalkLimit; ++i) {
    // Each field's initialiser is a statement of its own: what it made for
    // the field (a text passed to a constructor, an object copied in) ends
    // before the next field is built.
    ReleaseTempObjects(l, objectMark);
    ReleaseTempStrings(l, stringMark);
    const UdtField f = FieldAt(l, layout, i);
    const MirValue at = FieldAddress(l, object, f.offset);
    if (IsBaseField(l, f)) {
      // With skipBase set the base part is left untouched here and its construction is up to the
      // caller.
      if (skipBase) continue;
      const int32_t b = Unqual(l, f.type);
      if (b == Unqual(l, type)) continue;
      ConstructValue(l, at, b);
      continue;
    }
    if (isUnion) {
      // The first member zeroes the whole union; the others share its bytes.
      if (first) EmitMemset(l, object, 0, layout.size);
      // For a union of a long and a double the first turn clears the shared 8 bytes and builds the
      // long; the double is then skipped together with any initialiser, since building it would
      // overwrite the long.
      if (!first) continue;
    }
    first = false;
    if (f.bitWidth != 0) {
      // Bit fields start zeroed with the bytes that hold them.
      if (f.unitSize > 0) EmitMemset(l, FieldAddress(l, object, f.unitOffset), 0, f.unitSize);
      continue;
    }
    const int32_t init = FieldInitializerOf(l, type, f.name);
    if (init && IsAnyInitialiser(l, init)) {
      // An `any` initialiser asks for the storage to be left as it is. A dynamic array still gets
      // its descriptor, because resizing or erasing it later reads that descriptor.
      if (TypeIsDynArray(*l.types, Unqual(l, f.type))) ConstructValue(l, at, f.type);
      continue;
    }
    // An object is built straight from its initialiser where that is possible. When
    // ConstructFromExpr declines, the field is built by default and the value is copied over it
    // below.
    if (init && IsUdtType(l, f.type) && ConstructFromExpr(l, at, f.type, init)) continue;
    // The default value has to be there before the assignments below: storing into a string or an
    // object replaces a live value, and would otherwise work on whatever bytes the storage held.
    ConstructValue(l, at, f.type);
    if (!init) continue;
    // The field's initialiser is assigned over its default value.
    if (IsUdtType(l, f.type)) {
      const MirValue src = ObjectOperandAddress(l, init, f.type);
      if (src.kind == kMirValNone) NoteSkipSite(l, "src/mir/lowerlife", 520);
      else LowerImplicitCopy(l, at, src, f.type);
    } else if (IsStringType(l, f.type)) {
      const bool stored = IsUStringType(l, f.type) ? AssignUStringToAddress(l, at, init, false)
                                                   : AssignStringToAddress(l, at, 0, init);
      if (!stored) NoteSkipSite(l, "src/mir/lowerlife", 524);
    } else {
      int32_t length = 0;
      const int32_t strKind = StringKindOfType(l, f.type, length);
      // A zstring * N and a string * N are filled in place through the buffer store, which is told
      // the capacity as well as the address.
      if (strKind == 1 || strKind == 3) {
        if (!StoreStringToBuffer(l, at, StringSizeWord(l, strKind, length), init))
          NoteSkipSite(l, "src/mir/lowerlife", 530);
        continue;
      }
      // A ustring * N is padded as any store into it; a fixed array of
      // values that need no ending takes its brace list element by element.
      if (strKind == 4 || (strKind < 0 && KindOf(l, init) == N_INITIALIZER && !TypeNeedsDestructor(l, f.type))) {
        const bool stored = strKind == 4 ? AssignToFixedUString(l, at, f.type, init, true)
                                         : LowerArrayInitializer(l, -1, f.type, init, at);
        if (!stored) NoteSkipSite(l, "src/mir/lowerlife", 536);
        continue;
      }
      const MirType mt = LowerMirType(l, Unqual(l, f.type));
      // Void and aggregate types have no single value to load, so they give the empty result,
      // which is noted as skipped instead of stored.
      MirValue v = mt == kMirVoid || mt == kMirAgg ? ZeroResult() : LowerExpr(l, init);
      v = ConvertValueForTypes(l, v, mt, TypeOfNode(l, init), f.type);
      if (v.kind == kMirValNone) NoteSkipSite(l, "src/mir/lowerlife", 536);
      else EmitStore(l, at, v);
    }
  }
  // The loop releases at the start of each turn, so what the last field's initialiser made is
  // still pending here.
  ReleaseTempObjects(l, objectMark);
  ReleaseTempStrings(l, stringMark);
  // Once the base part and the fields are built, the object is of its class.
  StoreVptr(l, type, object);
}

void EmitDtorEpilogue(Lowerer& l, int32_t type, MirValue object) {
  const UdtLayout* u = LayoutOf(l, type);
  if (!u || object.kind == kMirValNone) return;
  const UdtLayout layout = *u;
  if (IsUnionLayout(l, layout)) return;  // a union's members share bytes: none is ended
  int32_t baseIndex = -1;
  // Walks from the last field to the first and sets the base part aside, wherever it stands in the
  // layout. Fields base, a, b are ended as b, a, base, so a field's destructor still finds the
  // base part alive.
  for (int32_t i = layout.fieldCount; i-- > 0;) {
    const UdtField f = FieldAt(l, layout, i);
    if (IsBaseField(l, f)) {
      baseIndex = i;
      continue;
    }
    if (Unqual(l, f.type) != Unqual(l, type) && TypeNeedsDestructor(l, f.type))
      EmitDestroyValue(l, FieldAddress(l, object, f.offset), f.type);
  }
  if (baseIndex >= 0) {
    const UdtField f = FieldAt(l, layout, baseIndex);
    if (Unqual(l, f.type) != Unqual(l, type)) EmitDestroyValue(l, FieldAddress(l, object, f.offset), f.type);
  }
}

// A dynamic array takes the source's shape (its elements built by the
// element type's constructor), then its elements are assigned one by one
// in an "arrcopy" loop, or copied as bytes when they need no code.
static void CopyDynamicArray(Lowerer& l, MirValue dest, MirValue source, int32_t type) {
  const int32_t e = Unqual(l, TypeBaseOf(*l.types, type));
  int32_t length = 0;
  const bool dynString = IsStringType(l, e) && StringKindOfType(l, e, length) == 0;
  // Any one of these reasons forces a copy element by element; a byte copy would leave two arrays
  // owning the same texts, or pass over a `let`.
  const bool custom = dynString || TypeHasCustomCopy(l, e) || FindMemberProc(l, e, "let") != 0;
  if (!ObjectTypeSupported(l, e)) {
    NoteSkipSite(l, "src/mir/lowerlife", 893);
    return;
  }
  // The reshaping call must be able to end old elements of the destination and build new ones.
  // Strings are marked by the -1 below and need no callbacks; for other elements a null callback
  // means that there is nothing to run.
  const MirValue ctor = dynString ? EmitZeroConst(l, kMirPtr) : ImplicitMemberAddress(l, e, kImplicitDefaultCtor);
  const MirValue dtor = dynString ? EmitZeroConst(l, kMirPtr) : ImplicitMemberAddress(l, e, kImplicitDtor);
  RtlArgList args;
  PushValueArg(args, dest);
  PushValueArg(args, source);
  PushValueArg(args, EmitConst(l, dynString ? -1 : 0, kMirI32));
  PushValueArg(args, ctor);
  PushValueArg(args, dtor);
  EmitRtlCall(l, kRtlArrayRedimTo, args);
  const int32_t w = PointerBits(l) / 8;
  const MirType wt = PointerIntType(l);
  // The destination's data pointer is loaded after the reshaping call, because that call may give
  // the array new storage. In a descriptor the word at w is the data pointer and the one at 2 * w
  // the size in bytes: offsets 8 and 16 with 8-byte pointers.
  const MirValue dstPtr = EmitLoad(l, FieldAddress(l, dest, w), kMirPtr, 0);
  const MirValue srcPtr = EmitLoad(l, FieldAddress(l, source, w), kMirPtr, 0);
  const MirValue size = EmitLoad(l, FieldAddress(l, source, 2 * w), wt, 0);
  if (!custom) {
    RtlArgList copy;
    PushValueArg(copy, dstPtr);
    PushValueArg(copy, srcPtr);
    PushValueArg(copy, size);
    EmitRtlCall(l, kRtlMemcpy, copy);
    return;
  }
  const int32_t s = TypeSize(l, e);
  // A step of zero bytes would never bring the cursor to the end, so no loop is made for such an
  // element.
  if (s < 1) {
    NoteSkipSite(l, "src/mir/lowerlife", 938);
    return;
  }
  const int32_t dcur = NewTempSlot(l, kMirPtr, w), scur = NewTempSlot(l, kMirPtr, w);
  EmitStore(l, MirSlotValue(dcur), dstPtr);
  EmitStore(l, MirSlotValue(scur), srcPtr);
  // The loop runs on the source cursor alone and the destination cursor moves in step with it.
  // Three elements of 16 bytes give an end 48 bytes on, with copies at 0, 16 and 32.
  const MirValue end = EmitBinary(l, kMirOpPtrAdd, kMirPtr, srcPtr, size);
  const int32_t head = NewBlock(l, "arrcopy.head");
  const int32_t body = NewBlock(l, "arrcopy.body");
  const int32_t done = NewBlock(l, "arrcopy.done");
  EmitBranch(l, head);
  l.block = head;
  // The test comes before the body, unlike in ForEachElement, since the number of elements is
  // known only at run time and may be zero. Addresses are compared unsigned.
  const MirValue at = EmitLoad(l, MirSlotValue(scur), kMirPtr, 0);
  const MirValue more = EmitBinary(l, kMirOpICmpUlt, kMirI32, ConvertValue(l, at, wt, false, false),
                                   ConvertValue(l, end, wt, false, false));
  SetTerminator(l, kMirTermCondBr, body, done, more);
  l.block = body;
  const MirValue d = EmitLoad(l, MirSlotValue(dcur), kMirPtr, 0);
  const MirValue from = EmitLoad(l, MirSlotValue(scur), kMirPtr, 0);
  // Copying an element may open further blocks, so the cursor updates and the jump back are
  // emitted into whichever block is current afterwards.
  LowerImplicitCopy(l, d, from, e);
  EmitStore(l, MirSlotValue(dcur), EmitBinary(l, kMirOpPtrAdd, kMirPtr, d, EmitConst(l, s, wt)));
  EmitStore(l, MirSlotValue(scur), EmitBinary(l, kMirOpPtrAdd, kMirPtr, from, EmitConst(l, s, wt)));
  EmitBranch(l, head);
  l.block = done;
}

void LowerImplicitCopy(Lowerer& l, MirValue dest, MirValue source, int32_t type) {
  // This is assignment: the destination must already be a constructed value, whose old text or
  // elements are replaced. For raw storage CopyConstructValue is the one to use.
  if (dest.kind == kMirValNone || source.kind == kMirValNone || !BlockOpen(l)) return;
  const int32_t t = Unqual(l, StripByref(l, type));
  int32_t length = 0;
  if (IsFixedArray(l, t)) {
    const int32_t e = TypeBaseOf(*l.types, t);
    // The whole array goes as one block of bytes when no element has copying code, is a string or
    // has a `let`.
    if (!TypeHasCustomCopy(l, e) && !IsStringType(l, e) && !FindMemberProc(l, e, "let")) {
      RtlArgList args;
      PushValueArg(args, dest);
      PushValueArg(args, source);
      PushIntArg(l, args, TypeSize(l, t));
      EmitRtlCall(l, kRtlMemcpy, args);
      return;
    }
    // A nested array is handled one level at a time: each element that is itself an array comes
    // back through this function and is judged afresh.
    const int64_t n = FixedArrayElementCount(l, t), s = TypeSize(l, e);
    if (n <= kCopyUnrollLimit) {
      for (int64_t k = 0; k < n; ++k)
        LowerImplicitCopy(l, FieldAddress(l, dest, k * s), FieldAddress(l, source, k * s), e);
      return;
    }
    // A long array is copied in a loop: each source element lies as far
    // from the source as its destination from the destination.
    const MirType w = PointerIntType(l);
    // This limit lies above the one in ForEachElement, so a loop is always emitted here.
    // ForEachElement hands over the destination address alone: for element 5 of 8 bytes the offset
    // is 40, which added to the source gives its partner.
    ForEachElement(l, dest, n, s, false, [&](MirValue at) {
      const MirValue offset = EmitBinary(l, kMirOpSub, w, ConvertValue(l, at, w, false, false),
                                         ConvertValue(l, dest, w, false, false));
      LowerImplicitCopy(l, at, EmitBinary(l, kMirOpPtrAdd, kMirPtr, source, offset), e);
    });
    return;
  }
  if (IsStringType(l, t) && StringKindOfType(l, t, length) == 0) {
    RtlArgList args;
    PushArg(args, dest);
    PushArg(args, source);
    PushConstArg(args, 0);
    EmitRtlCall(l, IsUStringType(l, t) ? kRtlUStrAssign : kRtlStrAssign, args);
    return;
  }
  if (TypeIsDynArray(*l.types, t)) {
    CopyDynamicArray(l, dest, source, t);
    return;
  }
  if (IsRootObjectType(l, t)) return;  // the destination keeps its own class
  if (KindOfType(l, t) == kTkUdt) {
    // A `let` written for the type takes the place of the field-by-field copy, so it is tried
    // before the implicit assignment.
    if (const int32_t let = FindUserLet(l, t, t)) {
      const MirValue arg = source;
      EmitMethodCall(l, let, dest, &arg, 1);
      return;
    }
    if (TypeHasCustomCopy(l, t)) {
      EmitAssignCall(l, t, dest, source);
      return;
    }
  }
  const MirType m = LowerMirType(l, t);
  if (m == kMirVoid) return;
  // The size is passed for aggregates; a scalar's width already follows from its MIR type.
  const int32_t size = m == kMirAgg ? TypeSize(l, t) : 0;
  if (m == kMirAgg && size < 1) return;
  EmitStore(l, dest, EmitLoad(l, source, m, size));
}

bool ConstructArrayFromList(Lowerer& l, MirValue address, int32_t type, int32_t init) {
  const int32_t t = Unqual(l, StripByref(l, type));
  if (address.kind == kMirValNone || KindOf(l, init) != N_INITIALIZER || KindOfType(l, t) != kTkArray ||
      TypeIsDynArray(*l.types, t))
    return false;
  const int32_t e = Unqual(l, TypeBaseOf(*l.types, t));
  const int64_t count = FixedArrayElementCount(l, t), size = TypeSize(l, e);
  // These refusals come before any code is emitted, so the storage is still untouched and the
  // caller is free to build the array another way.
  if (!IsUdtType(l, e) || !ObjectTypeSupported(l, e) || count < 1 || size < 1) return false;
  std::vector<int32_t> elements;
  std::vector<int64_t> positions;
  FlattenArrayInitializer(l, t, init, elements, positions);
  // Each element is built exactly once: from its initialiser, or by its
  // default construction when the list names none for it. Initialisers
  // beyond the array are not used.
  std::vector<int32_t> given(static_cast<size_t>(count), 0);
  // A zero in `given` marks an element without an initialiser. Positions outside the array are
  // dropped, and if a position came twice the later initialiser would stand.
  for (size_t i = 0; i < elements.size(); ++i)
    if (positions[i] >= 0 && positions[i] < count) given[static_cast<size_t>(positions[i])] = elements[i];
  bool ok = true;
  for (int64_t p = 0; p < count;) {
    const MirValue at = FieldAddress(l, address, p * size);
    if (const int32_t node = given[static_cast<size_t>(p)]) {
      if (!ConstructFromExpr(l, at, e, node)) {
        // An element whose initialiser cannot be lowered is still built by default, because the
        // whole array will be destroyed later and every element must be a live value. The false
        // result reports it.
        ConstructValue(l, at, e);
        ok = false;
      }
      ++p;
      continue;
    }
    int64_t end = p;
    while (end < count && given[static_cast<size_t>(end)] == 0) ++end;
    // Elements without initialisers are built in runs. For 20 elements with the first two given,
    // the run from 2 to 20 has 18, above the unroll limit, and becomes one loop instead of 18
    // calls.
    ForEachElement(l, at, end - p, size, false, [&](MirValue one) { ConstructValue(l, one, e); });
    p = end;
  }
  return ok;
}

void CopyConstructValue(Lowerer& l, MirValue dest, MirValue source, int32_t type) {
  if (dest.kind == kMirValNone || source.kind == kMirValNone) return;
  const int32_t t = Unqual(l, StripByref(l, type));
  if (IsRootObjectType(l, t)) {
    // The table pointer is not taken from the source, whose class may be a derived one; the new
    // object gets its own.
    ConstructValue(l, dest, t);
    return;
  }
  if (KindOfType(l, t) == kTkUdt) {
    if (const int32_t copy = FindCopyCtor(l, t)) {
      const MirValue arg = source;
      EmitMethodCall(l, copy, dest, &arg, 1);
      return;
    }
    // Any `let` leads here. The generated copy constructor then uses the one that takes the type
    // itself, or else the implicit assignment.
    if (TypeHasCustomCopy(l, t) || FindMemberProc(l, t, "let")) {
      EmitCopyConstruct(l, t, dest, source);
      return;
    }
  }
  // The steps are construct, then assign: a string's descriptor must be empty before the
  // assignment replaces its text. Plain values skip the first step, since the copy overwrites all
  // of them.
  if (TypeNeedsConstructor(l, t)) ConstructValue(l, dest, t);
  LowerImplicitCopy(l, dest, source, t);
}

// ---------------------------------------------------------------------------
// Generation of implicit member bodies

// Whether the module already holds a body under the name.
static bool HasDefinition(Lowerer& l, const std::string& name) {
  const int32_t id = Intern(l, name);
  // Several entries can share a name, so a declaration found first does not settle it. prevByName
  // holds the index plus one: 5 leads to function 4, and 0 gives -1 and ends the chain.
  for (int32_t i = FindMirFunction(*l.module, id), steps = 0; i >= 0 && steps < 65536; ++steps) {
    const MirFunction& fn = *l.module->functions[static_cast<size_t>(i)];
    if (fn.isDefinition) return true;
    i = fn.prevByName - 1;
  }
  return false;
}

static void EmitImplicitBody(Lowerer& l, int32_t t, int32_t k, const std::string& name) {
  const int32_t params = k == kImplicitAssign || k == kImplicitCopyCtor ? 2 : 1;
  const int32_t stringMark = static_cast<int32_t>(l.tempStrings.size());
  const int32_t objectMark = static_cast<int32_t>(l.tempObjects.size());
  int32_t index = FindFirstMirFunction(*l.module, Intern(l, name));
  MirFunction* fn = nullptr;
  if (index >= 0 && !l.module->functions[static_cast<size_t>(index)]->isDefinition) {
    // A declaration left by earlier calls is turned into the definition, so those calls, which
    // hold its index, reach this body. The pointer stays valid while the body declares more
    // functions, because the module's table owns each function separately.
    fn = l.module->functions[static_cast<size_t>(index)].get();
  } else {
    fn = NewMirFunction(*l.module, Intern(l, name), kMirVoid);
    for (int32_t i = 0; i < params; ++i) AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  }
  fn->isDefinition = 1;
  // Other modules may generate the same body under the same name; link-once lets the linker keep
  // one of them.
  fn->isLinkOnce = 1;
  const OuterFunction outer = EnterGeneratedFunction(l, fn);
  const MirValue self = MirParamValue(0, kMirPtr);
  switch (k) {
    case kImplicitDtor:
      // A derived class's destructor has already ended its own part when this one runs for the
      // base, so the table pointer goes back to this class before the fields are ended.
      StoreVptr(l, t, self);
      EmitDtorEpilogue(l, t, self);
      break;
    case kImplicitDefaultCtor: EmitCtorPrologue(l, t, self, false); break;
    // ConstructValue finds the user's constructor and works out its default arguments, which makes
    // this a procedure taking the object alone.
    case kImplicitCtorThunk: ConstructValue(l, self, t); break;
    case kImplicitAssign: {
      const MirValue src = MirParamValue(1, kMirPtr);
      // The base part is copied as a whole through its own type, so its `let` or implicit
      // assignment applies. The root class is left out to keep the destination's table pointer.
      if (const int32_t b = UdtBaseType(l, t); b && !IsRootObjectType(l, b)) {
        bool found = false;
        const int64_t off = FieldOffsetOf(*l.udtLayouts, t, LowerId(l, "base"), found);
        if (found) LowerImplicitCopy(l, FieldAddress(l, self, off), FieldAddress(l, src, off), b);
      }
      // The layout is dereferenced without a test because EmitImplicitMembers has already passed
      // over types that have none.
      const UdtLayout layout = *LayoutOf(l, t);
      for (int32_t i = 0; i < layout.fieldCount && i < kMemberWalkLimit; ++i) {
        const UdtField f = FieldAt(l, layout, i);
        if (IsBaseField(l, f) || f.bitWidth != 0) continue;
        LowerImplicitCopy(l, FieldAddress(l, self, f.offset), FieldAddress(l, src, f.offset), f.type);
      }
      // Bit fields are copied with the bytes that hold them.
      for (int32_t i = 0; i < layout.fieldCount && i < kMemberWalkLimit; ++i) {
        const UdtField f = FieldAt(l, layout, i);
        if (f.bitWidth == 0 || f.unitSize < 1) continue;
        // The load is as wide as the storage unit, so a 2-byte unit is copied as 16 bits. Bit
        // fields sharing a unit copy it more than once, with the same result.
        const MirType ut = f.unitSize == 1 ? kMirI8 : f.unitSize == 2 ? kMirI16 : f.unitSize == 4 ? kMirI32 : kMirI64;
        EmitStore(l, FieldAddress(l, self, f.unitOffset), EmitLoad(l, FieldAddress(l, src, f.unitOffset), ut, 0));
      }
      break;
    }
    default: {
      // The prologue turns the raw storage into a default object, and the source is then assigned
      // over it. Without it the `let` or assignment would replace strings and arrays that were
      // never set up.
      EmitCtorPrologue(l, t, self, false);
      const MirValue src = MirParamValue(1, kMirPtr);
      if (const int32_t let = FindUserLet(l, t, t)) {
        EmitMethodCall(l, let, self, &src, 1);
      } else {
        EmitAssignCall(l, t, self, src);
      }
      break;
    }
  }
  // Temporaries of default arguments are released inside the body.
  ReleaseTempObjects(l, objectMark);
  ReleaseTempStrings(l, stringMark);
  // The body may already have ended its block, and a second terminator must not be added then.
  if (BlockOpen(l) && !CurrentBlockTerminated(l)) SetTerminator(l, kMirTermRet, -1, -1, ZeroResult());
  RepairBlocks(l);
  LeaveGeneratedFunction(l, outer);
}

void EmitImplicitMembers(Lowerer& l) {
  if (!l.udtLayouts) return;
  // Generating a body can queue further members, so the size is read again on each turn and the
  // loop ends when nothing new turns up. The entry is copied into t and k first, as the vectors
  // may be reallocated meanwhile.
  for (size_t i = 0; i < l.implicitTypes.size() && i <= kQueueLimit; ++i) {
    const int32_t t = l.implicitTypes[i], k = l.implicitKinds[i];
    if (t == 0 || UdtLayoutIndex(*l.udtLayouts, t) < 0 || IsRootObjectType(l, t)) continue;
    // A member written by the user takes the place of the implicit one and needs no body. The
    // thunk is the reverse case: it exists to call a user's constructor and is pointless without
    // one.
    if (k == kImplicitDtor && UserDtor(l, t)) continue;
    if (k == kImplicitDefaultCtor && UserDefaultCtor(l, t)) continue;
    if (k == kImplicitAssign && FindUserLet(l, t, t)) continue;
    if (k == kImplicitCopyCtor && FindCopyCtor(l, t)) continue;
    if (k == kImplicitCtorThunk && !UserDefaultCtor(l, t)) continue;
    const std::string name = k == kImplicitCtorThunk ? CtorThunkName(l, t) : ImplicitMemberName(l, t, k);
    if (name.empty() || HasDefinition(l, name)) continue;
    EmitImplicitBody(l, t, k, name);
  }
}

// ---------------------------------------------------------------------------
// Element callbacks of the runtime's object arrays

static MirValue ProcAddress(Lowerer& l, int32_t index) {
  MirInst i;
  i.op = kMirOpFuncAddr;
  i.type = kMirPtr;
  i.callee = index;
  return EmitInst(l, i);
}

MirValue ImplicitMemberAddress(Lowerer& l, int32_t type, int32_t kind) {
  // Two callbacks exist, construction and destruction; any kind other than the default constructor
  // is taken as destruction.
  const int32_t t = Unqual(l, type);
  const bool ctor = kind == kImplicitDefaultCtor;
  // The type's own member when it has one, else the implicit one when the
  // type needs it; the null pointer when nothing is to be done.
  if (const int32_t own = ctor ? UserDefaultCtor(l, t) : UserDtor(l, t)) {
    if (ctor && ProcParamCount(l, own) > 0) {
      // The runtime calls back with the object alone: a thunk passes the
      // constructor's default arguments.
      RegisterImplicitMember(l, t, kImplicitCtorThunk);
      int32_t index = -1;
      FindOrDeclareVoidProc(l, CtorThunkName(l, t), 1, index);
      return ProcAddress(l, index);
    }
    const int32_t index = DeclareCallee(l, own);
    if (index >= 0) return ProcAddress(l, index);
  }
  if (ctor ? TypeNeedsConstructor(l, t) : TypeNeedsDestructor(l, t)) {
    // Taking the address is a use like a call, so the member is queued here as well; the
    // declaration made below gets its body from EmitImplicitMembers.
    RegisterImplicitMember(l, t, ctor ? kImplicitDefaultCtor : kImplicitDtor);
    int32_t index = -1;
    FindOrDeclareVoidProc(l, ImplicitMemberName(l, t, ctor ? kImplicitDefaultCtor : kImplicitDtor), 1, index);
    return ProcAddress(l, index);
  }
  return EmitZeroConst(l, kMirPtr);
}

}  // namespace vexa
