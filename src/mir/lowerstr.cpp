// Runtime calls and narrow strings: the runtime-call argument lists and
// EmitRtlCall, string literals and constant string text, the string
// operands of runtime calls, concatenation chains, string assignment and
// comparison, and the PRINT statement with its items.
#include <algorithm>
#include <string>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerswap.h"
#include "src/mir/lowerusing.h"
#include "src/mir/lowerva.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/mir/lowerbuiltinstmt.h"
#include "src/mir/lowernamed.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_fold.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/rtl/rtl_inventory.h"
#include "src/mir/rtl_kinds.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kConstTextDepth = 32;

}  // namespace

// ---------------------------------------------------------------------------
// Runtime calls

void PushIntArg(Lowerer& l, RtlArgList& list, int64_t value) {
  if (value == static_cast<int64_t>(static_cast<int32_t>(value))) {
    PushConstArg(list, static_cast<int32_t>(value));
    return;
  }
  PushValueArg(list, EmitConst(l, value, kMirI64));
}

void PushLiteralArg(RtlArgList& list, int32_t global, int32_t length) {
  PushValueArg(list, MirGlobalValue(global));
  PushConstArg(list, length + 1);
}

int32_t RtlCallee(Lowerer& l, uint32_t id) {
  const bool target32 = PointerBits(l) == 32;
  int32_t callee = -1;
  if (id < l.rtlCache.size() && l.rtlCache[id] > 0) callee = l.rtlCache[id] - 1;
  if (callee < 0) {
    const int32_t name = Intern(l, RtlDecoratedName(id, target32));
    callee = FindFirstMirFunction(*l.module, name);
    if (callee < 0) {
      MirFunction* fn = NewMirFunction(*l.module, name, RtlResultKindOf(id, target32));
      // Small integer parameters carry their extension only where the
      // target's calling convention leaves it to the caller.
      const bool marks = l.types && l.types->layout.os == 2 && l.types->layout.arch == 1;
      RtlDeclare(fn, id, target32, marks);
      callee = static_cast<int32_t>(l.module->functions.size()) - 1;
    }
    if (id >= l.rtlCache.size()) {
      l.rtlCache.resize(id + 1, 0);
      l.rtlResultKinds.resize(id + 1, kMirVoid);
    }
    l.rtlCache[id] = callee + 1;
    l.rtlResultKinds[id] = RtlResultKindOf(id, target32);
  }
  return callee;
}

namespace {

// The pool's first room is sized for the whole unit, judged by its tree (a
// unit's calls pass fewer argument words than it has nodes), so that the
// pool does not move, touching fresh memory, at each doubling while the unit
// is lowered; past that room it doubles as before.
[[gnu::noinline]] void ReserveArgPool(Lowerer& l, size_t words) {
  std::vector<int32_t>& pool = l.module->argPool;
  const size_t unit = l.tree ? static_cast<size_t>(NodeCount(*l.tree)) : 0;
  pool.reserve(std::max({pool.capacity() * 2, pool.size() + words, unit}));
}

bool AllArgumentsLowered(const RtlArgList& args) {
  for (size_t i = 0; i + 1 < args.size(); i += 2)
    if (args[i] == kMirValNone) return false;
  return true;
}

// A call of the runtime's procedure `callee` (a function of the module)
// giving `type`; none when an argument failed to lower.
MirValue EmitRuntimeCall(Lowerer& l, int32_t callee, MirType type, const RtlArgList& args) {
  if (!AllArgumentsLowered(args)) {
    NoteSkipSite(l, "src/mir/lowerstr", 373);
    return ZeroResult();
  }
  std::vector<int32_t>& pool = l.module->argPool;
  const int32_t argStart = static_cast<int32_t>(pool.size() / 2);
  if (pool.size() + args.size() > pool.capacity()) ReserveArgPool(l, args.size());
  pool.insert(pool.end(), args.begin(), args.end());
  return EmitCallRtlInst(l, type, callee, argStart, static_cast<int32_t>(args.size() / 2));
}

}  // namespace

MirValue EmitRtlCall(Lowerer& l, uint32_t id, const RtlArgList& args) {
  // A procedure called before is read from the cache here, without a call
  // (RtlCallee fills both caches for `id`).
  const int32_t callee = id < l.rtlCache.size() && l.rtlCache[id] > 0 ? l.rtlCache[id] - 1 : RtlCallee(l, id);
  return EmitRuntimeCall(l, callee, l.rtlResultKinds[id], args);
}

// ---------------------------------------------------------------------------
// String kinds

namespace {

int32_t StringKindOfTypeNow(const Lowerer& l, int32_t type, int32_t& length) {
  length = 0;
  type = StripByref(l, type);
  TypeTable& t = *l.types;
  switch (TypeKindOf(t, type)) {
    case kTkBuiltin:
      switch (TypeBuiltinOf(t, type)) {
        case kTyString: case kTyUstring: return 0;
        case kTyZstring: return 1;
        case kTyWstring: return 2;
        default: return -1;
      }
    case kTkArray: {
      // A buffer type has no dimension bounds; an array of strings has.
      if (TypeIsDynArray(t, type) || TypeEntryAt(t, type).count > 0) return -1;
      const int32_t base = TypeUnqualified(t, TypeBaseOf(t, type));
      if (TypeKindOf(t, base) != kTkBuiltin) return -1;
      const int32_t n = TypeLengthOf(t, type);
      switch (TypeBuiltinOf(t, base)) {
        case kTyZstring: length = n; return 1;
        case kTyWstring: length = n; return 2;
        case kTyFixstr: case kTyString: length = n; return 3;
        case kTyFixustr: case kTyUstring: length = n > 0 ? n - 1 : 0; return 4;
        default: return -1;
      }
    }
    default:
      return -1;
  }
}

}  // namespace

int32_t StringKindOfTypeSlow(const Lowerer& l, int32_t type, int32_t& length) {
  const int32_t kind = StringKindOfTypeNow(l, type, length);
  const size_t at = static_cast<size_t>(type);
  if (type > 0 && at < l.types->entries.size()) {
    if (at >= l.memo.stringKindMemo.size())
      l.memo.stringKindMemo.resize(l.types->entries.size() + 64, std::pair<int8_t, int32_t>{0, 0});
    l.memo.stringKindMemo[at] = {static_cast<int8_t>(kind + 2), length};
  }
  return kind;
}

int64_t FixedLengthSize(const Lowerer& l, int64_t n) {
  return PointerBits(l) == 32 ? static_cast<int64_t>(static_cast<uint64_t>(n) | 0xFFFFFFFF80000000ull)
                              : static_cast<int64_t>(static_cast<uint64_t>(n) | 0x8000000000000000ull);
}

bool IsFixedStringType(const Lowerer& l, int32_t type) {
  int32_t length = 0;
  return TypeKindOf(*l.types, TypeUnqualified(*l.types, StripByref(l, type))) == kTkArray &&
         StringKindOfType(l, type, length) > 0;
}

bool LowerFixedStringCallAddress(Lowerer& l, int32_t node, MirValue& out, int32_t* bufferType) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_CALL || CallReturnsByref(l, node)) return false;
  if (int32_t type = 0; const int32_t operand = BufferCastOperand(l, node, type)) {
    // cast(T, x) to a buffer type is x stored into a temporary of T, as a
    // variable of T declared with x as its initialiser holds it.
    const int32_t slot = NewTempSlot(l, kMirAgg, TypeSize(l, type));
    if (slot < 0) return false;
    l.fn->slots[static_cast<size_t>(slot)].langType = type;
    const MirValue at = MirSlotValue(slot);
    int32_t length = 0;
    const bool stored = StringKindOfType(l, type, length) == 4 ? AssignToFixedUString(l, at, type, operand, true)
                                                                : StoreVariableInitialiser(l, at, type, operand);
    if (!stored) return false;
    out = at;
    if (bufferType) *bufferType = type;
    return true;
  }
  int32_t symbol = NodeSymbol(*l.info, node);
  if (!symbol) symbol = NodeSymbol(*l.info, UnaliasNode(l, ListOfNode(*l.tree, node).head));
  const Symbol* s = SymbolOf(l, symbol);
  // The call is typed by the text it gives; the buffer is the callee's type.
  const int32_t type = s && s->kind == kDeclProc ? TypeUnqualified(*l.types, StripByref(l, s->type)) : 0;
  if (!IsFixedStringType(l, type)) return false;
  // The buffer comes back by value; the statement's temporary holds it.
  const MirValue value = LowerCallValue(l, node, kMirAgg);
  const int32_t slot = value.kind == kMirValNone ? -1 : NewTempSlot(l, kMirAgg, TypeSize(l, type));
  if (slot < 0) return false;
  l.fn->slots[static_cast<size_t>(slot)].langType = type;
  EmitStore(l, MirSlotValue(slot), value);
  out = MirSlotValue(slot);
  if (bufferType) *bufferType = type;
  return true;
}

int64_t StringSizeWord(const Lowerer& l, int32_t kind, int32_t length) {
  switch (kind) {
    case 1: return length;
    case 3: case 4: return FixedLengthSize(l, length);
    default: return -1;
  }
}

bool StoreStringToBuffer(Lowerer& l, MirValue address, int64_t sizeWord, int32_t value) {
  if (address.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, address);
  PushIntArg(l, args, sizeWord);
  if (!PushStringArg(l, args, value)) return false;
  // A destination that the runtime fills to its length takes the fill flag.
  PushConstArg(args, sizeWord < 0 ? -1 : 0);
  EmitRtlCall(l, kRtlStrAssign, args);
  return true;
}

// ---------------------------------------------------------------------------
// String literals and constant text

std::string StringLiteralText(Lowerer& l, int32_t node, bool keepNul) {
  if (KindOf(l, node) != N_STRING_LIT || !l.sources) return "";
  const LiteralRecord r = LiteralOfNode(*l.tree, node);
  const SourceFile* f = SourceFileAt(*l.sources, r.value32a);
  if (!f || r.length <= 0 || r.value32b < 0 || r.value32b + r.length > f->length()) return "";
  const char* s = f->text.data() + r.value32b;
  const int32_t n = r.length;
  const bool escapes = r.stringKind == 1;
  const bool bytesAsCodes = l.widenSourceBytes && f->encoding == kEncBytes;
  std::string out;
  out.reserve(static_cast<size_t>(n));
  auto digits = [&](int32_t& i, int32_t radix, int32_t maxCount) {
    int32_t value = 0;
    for (int32_t k = 0; k < maxCount && i < n; ++k) {
      const char c = s[i];
      int32_t d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
      if (d < 0 || d >= radix) break;
      value = value * radix + d;
      if (value > 255) value = 255;
      ++i;
    }
    return value;
  };
  for (int32_t i = 0; i < n;) {
    const char c = s[i];
    if (!escapes || c != '\\' || i + 1 >= n) {
      if (bytesAsCodes && static_cast<unsigned char>(c) >= 0x80) AppendCodePoint(out, static_cast<unsigned char>(c));
      else out.push_back(c);
      i += (c == '"' && i + 1 < n && s[i + 1] == '"') ? 2 : 1;
      continue;
    }
    const char e = s[i + 1];
    i += 2;
    int32_t value = -1;
    switch (e) {
      case '"': case '\'': case '\\': value = static_cast<unsigned char>(e); break;
      case 'a': value = 7; break;
      case 'b': value = 8; break;
      case 'f': value = 12; break;
      case 'n': value = 10; break;
      case 'r': value = 13; break;
      case 't': value = 9; break;
      case 'v': value = 11; break;
      case 'x': case 'X': value = digits(i, 16, 2); break;
      case 'u': case 'U': {
        // \uXXXX and \UXXXXXXXX name a code point, kept as its UTF-8 bytes.
        const int32_t count = e == 'u' ? 4 : 8;
        uint32_t cp = 0;
        int32_t k = 0;
        for (; k < count && i + k < n; ++k) {
          const char c = s[i + k];
          const int32_t d = c >= '0' && c <= '9' ? c - '0'
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
          if (d < 0) break;
          cp = cp * 16 + static_cast<uint32_t>(d);
        }
        if (k < count) {
          value = static_cast<unsigned char>(e);  // not an escape of a code point
          break;
        }
        i += count;
        if (cp == 0 && !keepNul) return out;
        AppendCodePoint(out, cp);
        continue;
      }
      case '&': {
        const char k = i < n ? s[i] : 0;
        if (k == 'h' || k == 'H') { ++i; value = digits(i, 16, 2); }
        else if (k == 'o' || k == 'O') { ++i; value = digits(i, 8, 3); }
        else if (k == 'b' || k == 'B') { ++i; value = digits(i, 2, 8); }
        else continue;  // the backslash and the ampersand are dropped
        break;
      }
      default:
        if (e >= '0' && e <= '9') {
          --i;
          value = digits(i, 10, 3);
        } else {
          value = static_cast<unsigned char>(e);
        }
        break;
    }
    if (value == 0 && !keepNul) break;
    out.push_back(static_cast<char>(value));
  }
  return out;
}

MirValue StringLiteralGlobal(Lowerer& l, std::string_view text) {
  return MirGlobalValue(AddStringLiteral(*l.module, text, *l.interner));
}

MirValue LowerStringLiteral(Lowerer& l, int32_t node) {
  return StringLiteralGlobal(l, StringLiteralText(l, node, false));
}

// What __function__ names: the procedure being lowered, qualified by its
// namespaces and type, in upper case; "__VX_MAINPROC__" outside any.
static std::string FunctionNameText(Lowerer& l) {
  const Symbol* proc = SymbolOf(l, l.procSymbol);
  if (!proc) return "__VX_MAINPROC__";
  // The owner's path first: working it out may cache names, which moves
  // the text NameText gives.
  std::string text = ProcOwnerPath(l, l.procSymbol);
  text += NameText(l, proc->name);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

int32_t ConstantInitializer(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_IDENT && KindOf(l, node) != N_MEMBER) return 0;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  if (!s || s->kind != kDeclConst) return 0;
  const int32_t decl = static_cast<int32_t>(s->payload);
  if (decl <= 0 || decl > NodeCount(*l.tree) || KindOf(l, decl) != N_VAR_ITEM) return 0;
  return DeclOfNode(*l.tree, decl).b;
}

// The decimal text of a folded integer constant, unsigned when the
// constant is; 128-bit values in groups of 18 digits.
static std::string IntConstText(const ConstValue& v) {
  const Int128 w = ConstToInt128(v);
  if (v.width != 128) return v.isUnsigned ? std::to_string(w.lo) : std::to_string(static_cast<int64_t>(w.lo));
  const bool negative = !v.isUnsigned && (w.hi >> 63) != 0;
  unsigned __int128 u = (static_cast<unsigned __int128>(w.hi) << 64) | w.lo;
  if (negative) u = ~u + 1;
  constexpr uint64_t kGroup = 1000000000000000000ull;
  const uint64_t low = static_cast<uint64_t>(u % kGroup), mid = static_cast<uint64_t>(u / kGroup % kGroup);
  const uint64_t high = static_cast<uint64_t>(u / kGroup / kGroup);
  auto padded = [](uint64_t g) {
    const std::string t = std::to_string(g);
    return std::string(18 - t.size(), '0') + t;
  };
  std::string text = high ? std::to_string(high) + padded(mid) + padded(low)
                          : mid ? std::to_string(mid) + padded(low) : std::to_string(low);
  return negative ? "-" + text : text;
}

// Built-in calls that fold to text: chr of codes, the ASCII-only case
// forms, str of integer and double constants and wstr of constant text.
// chr(0) is left to run time, since a pooled constant is passed as
// NUL-terminated text.
static bool ConstCallText(Lowerer& l, int32_t call, std::string& out, int32_t depth) {
  const std::string name = BuiltinCalleeName(l, call);
  const ListHeader h = ListOfNode(*l.tree, call);
  if (name.empty() || h.count < 1) return false;
  const int32_t first = ChildAt(l, h.start);
  const int32_t scope = NodeScope(*l.info, call) ? NodeScope(*l.info, call) : l.rootScope;
  if (name == "chr") {
    std::string text;
    for (int32_t i = 0; i < h.count; ++i) {
      const ConstValue c = EvalIntConstNode(ConstInputOf(l), ChildAt(l, h.start + i), scope, 0);
      if (!c.ok || c.lo == 0 || c.lo > 255) return false;
      text.push_back(static_cast<char>(c.lo));
    }
    out += text;
    return true;
  }
  if (name == "lcase" || name == "ucase") {
    if (h.count != 2) return false;
    const ConstValue mode = EvalIntConstNode(ConstInputOf(l), ChildAt(l, h.start + 1), scope, 0);
    std::string text;
    if (!mode.ok || mode.lo != 1 || mode.hi != 0 || !ConstStringText(l, first, text, depth + 1)) return false;
    out += name == "lcase" ? AsciiLower(text) : AsciiUpper(text);
    return true;
  }
  if (h.count != 1) return false;
  if (name == "wstr") return ConstStringText(l, first, out, depth + 1);
  if (name != "str") return false;
  const int32_t type = StripByref(l, TypeOfNode(l, UnaliasNode(l, first)));
  int32_t length = 0;
  if (IsStringType(l, type) && StringKindOfType(l, type, length) == 0 && !IsUStringType(l, type))
    return ConstStringText(l, first, out, depth + 1);
  if (IsFloatMirType(LowerMirType(l, type))) {
    // A single keeps the run-time text of its own precision: its widened
    // value would print sixteen digits that the single does not hold.
    if (LowerMirType(l, type) != kMirF64) return false;
    double d = 0;
    if (!FoldFloatConst(*l.tree, first, d, 0, l.symbols, scope, l.interner)) return false;
    out += DoubleToDecimalText(d);
    return true;
  }
  const bool boolean = TypeKindOf(*l.types, type) == kTkBuiltin && TypeBuiltinOf(*l.types, type) == kTyBoolean;
  if (boolean || !IsIntMirType(LowerMirType(l, type))) return false;
  ConstValue v = EvalIntConstNode(ConstInputOf(l), first, scope, 0);
  if (!v.ok) return false;
  // The argument's type decides the sign: cast(ulongint, -1) is all ones.
  if (IsUnsignedType(l, type)) v.isUnsigned = true;
  out += IntConstText(v);
  return true;
}

// The text of a constant string expression: literals, literal
// concatenations, names of string constants and the built-in calls above.
bool ConstStringText(Lowerer& l, int32_t node, std::string& out, int32_t depth) {
  if (depth > kConstTextDepth) return false;
  node = UnaliasNode(l, node);
  switch (KindOf(l, node)) {
    case N_STRING_LIT:
      out += StringLiteralText(l, node, false);
      return true;
    case N_STRCAT: {
      const ListHeader h = ListOfNode(*l.tree, node);
      if (h.count <= 0) return false;
      for (int32_t i = 0; i < h.count; ++i)
        if (!ConstStringText(l, ChildAt(l, h.start + i), out, depth + 1)) return false;
      return true;
    }
    case N_BINARY: {
      const BinaryRecord b = BinaryOfNode(*l.tree, node);
      if (b.op != TK_AMP && !(b.op == TK_PLUS && IsStringType(l, TypeOfNode(l, node)))) return false;
      if (NodeSymbol(*l.info, node)) return false;  // a user operator
      return ConstStringText(l, b.left, out, depth + 1) && ConstStringText(l, b.right, out, depth + 1);
    }
    case N_IDENT:
    case N_MEMBER: {
      const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
      if (s && s->kind == kDeclConst && (s->flags & kSymFunctionName)) {
        out += FunctionNameText(l);
        return true;
      }
      // Only a constant has an initialiser to read (ConstantInitializer).
      // A wide constant's text is its initialiser's as well; the callers
      // that need narrow text check the expression's type themselves.
      int32_t length = 0;
      if (!s || s->kind != kDeclConst) return false;
      if (!IsStringType(l, s->type) && StringKindOfType(l, TypeUnqualified(*l.types, s->type), length) != 2) return false;
      const int32_t init = ConstantInitializer(l, node);
      return init && ConstStringText(l, init, out, depth + 1);
    }
    case N_PAREN: {
      const ListHeader h = ListOfNode(*l.tree, node);
      return h.count == 1 && ConstStringText(l, ChildAt(l, h.start), out, depth + 1);
    }
    case N_CALL:
      return ConstCallText(l, node, out, depth);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Concatenation chains

static bool IsConcatNode(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_BINARY || NodeSymbol(*l.info, node)) return false;
  const BinaryRecord b = BinaryOfNode(*l.tree, node);
  if (b.op == TK_AMP) return true;
  if (b.op != TK_PLUS) return false;
  // + joins text of every string kind, wide text too.
  const int32_t t = TypeOfNode(l, node);
  int32_t length = 0;
  return t == 0 || IsStringType(l, t) || StringKindOfType(l, t, length) >= 0;
}

bool IsStringConcatExpr(Lowerer& l, int32_t node) { return IsConcatNode(l, UnaliasNode(l, node)); }

void CollectConcatOperands(Lowerer& l, int32_t node, OperandList& list) {
  if (node == 0) return;
  int32_t inner = UnaliasNode(l, node);
  if (KindOf(l, node) == N_PAREN && IsConcatNode(l, inner)) node = inner;
  if (IsConcatNode(l, node)) {
    const BinaryRecord b = BinaryOfNode(*l.tree, node);
    CollectConcatOperands(l, b.left, list);
    CollectConcatOperands(l, b.right, list);
    return;
  }
  list.push_back(node);
}

static bool IsSameVariable(Lowerer& l, int32_t a, int32_t b) {
  if (a == 0 || b == 0 || KindOf(l, a) != N_IDENT || KindOf(l, b) != N_IDENT) return false;
  const int32_t sa = NodeSymbol(*l.info, a);
  return sa != 0 && sa == NodeSymbol(*l.info, b);
}

// The name at the root of a destination: r of r.name, a of a(i), p of
// *p or p->name; 0 when the destination is reached some other way.
static int32_t RootVariableOf(Lowerer& l, int32_t node) {
  for (int32_t steps = 0; node != 0 && steps < 63; ++steps) {
    switch (KindOf(l, node)) {
      case N_IDENT: return node;
      case N_MEMBER: node = BinaryOfNode(*l.tree, node).left; break;
      case N_DEREF: node = UnaryOfNode(*l.tree, node).operand; break;
      case N_CALL: case N_INDEX: node = ListOfNode(*l.tree, node).head; break;
      case N_PAREN: {
        const ListHeader h = ListOfNode(*l.tree, node);
        if (h.count != 1) return 0;
        node = ChildAt(l, h.start);
        break;
      }
      default: return 0;
    }
  }
  return 0;
}

// Whether the expression names the destination's variable or, for a field
// or an element, the variable it belongs to: "x" & r.name read into
// r.name must not see the "x" already there.
static bool MentionsName(Lowerer& l, int32_t dest, int32_t root, int32_t expr, int32_t depth) {
  if (expr == 0 || depth > 256) return false;
  switch (KindOf(l, expr)) {
    case N_IDENT: return IsSameVariable(l, dest, expr) || (root != dest && IsSameVariable(l, root, expr));
    case N_UNARY: case N_DEREF: case N_ADDROF:
      return MentionsName(l, dest, root, UnaryOfNode(*l.tree, expr).operand, depth + 1);
    case N_BINARY: case N_MEMBER: {
      const BinaryRecord b = BinaryOfNode(*l.tree, expr);
      return MentionsName(l, dest, root, b.left, depth + 1) || MentionsName(l, dest, root, b.right, depth + 1);
    }
    case N_CALL: case N_INDEX: case N_PAREN: case N_TUPLE: {
      const ListHeader h = ListOfNode(*l.tree, expr);
      if (MentionsName(l, dest, root, h.head, depth + 1)) return true;
      for (int32_t i = 0; i < h.count; ++i)
        if (MentionsName(l, dest, root, ChildAt(l, h.start + i), depth + 1)) return true;
      return false;
    }
    default:
      return false;
  }
}

static bool ExprMentionsVariable(Lowerer& l, int32_t dest, int32_t expr) {
  return MentionsName(l, dest, RootVariableOf(l, dest), expr, 0);
}

int32_t NewStringTemp(Lowerer& l) {
  const int32_t slot = NewTempSlot(l, kMirAgg, StringDescriptorSize(l));
  ZeroStringDescriptor(l, MirSlotValue(slot));
  NoteTempStringSlot(l, slot, 0);
  return slot;
}

// The chain built in a new string temporary, which the runtime marks as a
// temporary: whoever consumes it releases it.
static bool LowerConcatToTemp(Lowerer& l, const OperandList& operands, MirValue& out) {
  if (operands.size() < 2) return false;
  const int32_t slot = NewStringTemp(l);
  const MirValue t = MirSlotValue(slot);
  RtlArgList args;
  PushValueArg(args, t);
  if (!PushStringArg(l, args, operands[0]) || !PushStringArg(l, args, operands[1])) return false;
  if (EmitRtlCall(l, kRtlStrConcat, args).kind == kMirValNone) return false;
  for (size_t i = 2; i < operands.size(); ++i) {
    RtlArgList more;
    PushArg(more, t);
    if (!PushStringArg(l, more, operands[i])) return false;
    PushConstArg(more, 0);
    if (EmitRtlCall(l, kRtlStrConcatAssign, more).kind == kMirValNone) return false;
  }
  out = t;
  return true;
}

// ---------------------------------------------------------------------------
// String operands

namespace {

bool LowerPlainStringValue(Lowerer& l, int32_t node, int32_t type, MirValue& out);

}  // namespace

bool IsPlainStringVariable(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_IDENT || UnitTextKinds(l) != 0) return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  const int32_t type = TypeOfNode(l, node);
  return IsVariableSymbol(s) && IsStringType(l, type) && !IsUStringType(l, type);
}

bool IsConstantStringText(Lowerer& l, int32_t node) {
  std::string text;
  return ConstStringText(l, node, text, 0);
}

bool PushStringArg(Lowerer& l, RtlArgList& list, int32_t node) {
  node = UnaliasNode(l, node);
  if (IsPlainStringVariable(l, node)) {
    const MirValue a = LowerAddress(l, node);
    if (a.kind == kMirValNone) return false;
    PushArg(list, a);
    return true;
  }
  const int32_t cast = StringCastOperand(l, node);
  if (cast) node = cast;
  std::string text;
  MirValue wide;
  if (IsSliceValue(l, node)) {
    if (!LowerSliceAsNarrow(l, node, wide)) return false;
    PushArg(list, wide);
    return true;
  }
  if (ExprInvolvesUString(l, node)) {
    // UTF-16 text reaches a narrow operand as UTF-8.
    if (!LowerUStringAsNarrow(l, node, wide)) return false;
    PushArg(list, wide);
    return true;
  }
  if (IsWideValue(l, node)) {
    // Wide text reaches a narrow operand as UTF-8.
    if (!LowerWideAsNarrow(l, node, wide)) return false;
    PushArg(list, wide);
    return true;
  }
  if (ConstStringText(l, node, text, 0)) {
    PushLiteralArg(list, AddStringLiteral(*l.module, text, *l.interner), static_cast<int32_t>(text.size()));
    return true;
  }
  // A constant whose text is made at run time stands for its initialiser.
  if (const int32_t init = ConstantInitializer(l, node); init && init != node) return PushStringArg(l, list, init);
  MirValue v;
  const int32_t type = TypeOfNode(l, node);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind == 1 || kind == 3) {
    MirValue a = LowerAddress(l, node);
    if (a.kind == kMirValNone) return false;
    PushValueArg(list, a);
    PushIntArg(l, list, StringSizeWord(l, kind, length));
    return true;
  }
  if (kind == 2 || kind == 4) return false;  // wide forms are not pushed narrow
  if (type && !IsStringType(l, type) && KindOf(l, node) != N_STRING_LIT && LowerNumberToString(l, node, v)) {
    PushArg(list, v);
    return true;
  }
  // The node is neither a slice, UTF-16 or wide text, a constant text nor
  // a constant standing for its initialiser (all asked above), which is
  // what LowerStringValue asks first; a cast's operand may be a cast again.
  if (!(cast ? LowerStringValue(l, node, v) : LowerPlainStringValue(l, node, type, v))) return false;
  PushArg(list, v);
  return true;
}

namespace {

// A temporary descriptor over the characters a zstring (kind 1) or string
// * N (kind 3) buffer at `a` already holds.
bool TempDescriptorOver(Lowerer& l, MirValue a, int32_t kind, int32_t length, MirValue& out) {
  if (a.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, a);
  if (kind == 3) PushIntArg(l, args, FixedLengthSize(l, length));
  out = EmitRtlCall(l, kind == 3 ? kRtlStrAllocTempDescF : kRtlStrAllocTempDescZ, args);
  return out.kind != kMirValNone;
}

}  // namespace

bool LowerStringValue(Lowerer& l, int32_t node, MirValue& out) {
  node = UnaliasNode(l, node);
  if (IsPlainStringVariable(l, node)) {
    out = LowerAddress(l, node);
    return out.kind != kMirValNone;
  }
  if (const int32_t operand = StringCastOperand(l, node)) node = operand;
  const int32_t type = TypeOfNode(l, node);
  std::string text;
  if (IsSliceValue(l, node)) return LowerSliceAsNarrow(l, node, out);
  if (ExprInvolvesUString(l, node)) return LowerUStringAsNarrow(l, node, out);
  if (IsWideValue(l, node)) return LowerWideAsNarrow(l, node, out);
  if (ConstStringText(l, node, text, 0)) {
    RtlArgList args;
    PushValueArg(args, StringLiteralGlobal(l, text));
    PushIntArg(l, args, static_cast<int64_t>(text.size()));
    out = EmitRtlCall(l, kRtlStrAllocTempDescZEx, args);
    return out.kind != kMirValNone;
  }
  if (const int32_t init = ConstantInitializer(l, node); init && init != node) return LowerStringValue(l, init, out);
  return LowerPlainStringValue(l, node, type, out);
}

namespace {

// LowerStringValue of a node (of type `type`) that is neither a string cast,
// a slice, UTF-16 or wide text, a constant text nor a constant standing for
// its initialiser.
bool LowerPlainStringValue(Lowerer& l, int32_t node, int32_t type, MirValue& out) {
  if (KindOf(l, node) == N_INTRINSIC && DeclOfNode(*l.tree, node).op == KW_INPUT) {
    out = LowerInputFunction(l, node);
    return out.kind != kMirValNone;
  }
  int32_t length = 0;
  // A buffer a function returns is read as a buffer variable is.
  MirValue buffer;
  int32_t bufferType = 0;
  if (KindOf(l, node) == N_CALL && LowerFixedStringCallAddress(l, node, buffer, &bufferType)) {
    if (const int32_t kind = StringKindOfType(l, bufferType, length); kind == 1 || kind == 3)
      return TempDescriptorOver(l, buffer, kind, length, out);
    return false;
  }
  if (KindOf(l, node) == N_CALL && IsStringType(l, type) && !IsUStringType(l, type) && !IsArrayElementCall(l, node)) {
    out = LowerCallValue(l, node, kMirPtr);
    return out.kind != kMirValNone;
  }
  if (IsOperatorCallNode(l, node) && IsStringType(l, StripByref(l, type)) && !IsUStringType(l, StripByref(l, type))) {
    // A user operator giving a string: its result, as a call's.
    out = LowerOperatorNode(l, node, kMirPtr);
    return out.kind != kMirValNone;
  }
  if (IsConcatNode(l, node)) {
    OperandList operands;
    CollectConcatOperands(l, node, operands);
    return LowerConcatToTemp(l, operands, out);
  }
  // A procedure named without parentheses (a property or a method of an
  // object giving a string, too) is called.
  const Symbol* named = KindOf(l, node) == N_MEMBER && IsStringType(l, StripByref(l, type)) && !IsUStringType(l, StripByref(l, type))
                            ? SymbolOf(l, NodeSymbol(*l.info, node))
                            : nullptr;
  if (KindOf(l, node) == N_IDENT || (named && named->kind == kDeclProc)) {
    MirValue direct;
    if (TryLowerDirectCall(l, node, kMirPtr, direct) && direct.kind != kMirValNone) {
      out = direct;
      return true;
    }
    if (KindOf(l, node) == N_IDENT && LowerBareRuntimeName(l, node, out)) return true;
  }
  if (IsStringType(l, type) && !IsUStringType(l, type)) {
    out = LowerAddress(l, node);
    return out.kind != kMirValNone;
  }
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind == 3 || kind == 1) return TempDescriptorOver(l, LowerAddress(l, node), kind, length, out);
  // A user type's text through its cast operator; a type whose only text
  // is wide gives that text as UTF-8.
  if (LowerUdtStringCast(l, node, out)) return true;
  return TypeKindOf(*l.types, TypeUnqualified(*l.types, StripByref(l, type))) == kTkUdt && LowerWideAsNarrow(l, node, out);
}

}  // namespace

// ---------------------------------------------------------------------------
// String assignment

namespace {

// The argument of a call of the built-in str or chr with one argument
// (unaliased), 0 for any other node.
int32_t BuiltinStrOrChrArgument(Lowerer& l, int32_t call) {
  if (KindOf(l, call) != N_CALL) return 0;
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 1 || KindOf(l, h.head) != N_IDENT) return 0;
  // A procedure the program declares under the name is no built-in.
  int32_t symbol = NodeSymbol(*l.info, call);
  if (!symbol) symbol = NodeSymbol(*l.info, h.head);
  if (const Symbol* s = SymbolOf(l, symbol); s && s->kind == kDeclProc) return 0;
  const std::string name = NameText(l, IdentOfNode(*l.tree, h.head).name);
  return name == "str" || name == "chr" ? UnaliasNode(l, ChildAt(l, h.start)) : 0;
}

// A variable whose value a string step cannot change and whose reading
// runs no code of the program: a narrow string variable (passed by its
// address, so the runtime reads it at its own step) or a number.
bool IsPlainOperandVariable(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_IDENT || !IsVariableSymbol(SymbolOf(l, NodeSymbol(*l.info, node)))) return false;
  if (IsPlainStringVariable(l, node)) return true;
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  const MirType mt = LowerMirType(l, type);
  return !IsUdtType(l, type) && (IsIntMirType(mt) || IsFloatMirType(mt));
}

// Whether an operand after the first of a chain gives the same operand to
// the runtime when it is computed before the first steps of the assignment
// as after them, and raises no error: a literal, a plain variable (see
// above), or str or chr of a literal or a number variable; never one that
// names the destination.
bool ComputedAsAfterSteps(Lowerer& l, int32_t destNode, int32_t operand) {
  operand = UnaliasNode(l, operand);
  if (ExprMentionsVariable(l, destNode, operand)) return false;
  const uint16_t kind = KindOf(l, operand);
  if (kind == N_STRING_LIT || kind == N_INT_LIT || kind == N_FLOAT_LIT) return true;
  if (kind == N_IDENT) return IsPlainOperandVariable(l, operand);
  const int32_t arg = BuiltinStrOrChrArgument(l, operand);
  return arg &&
         (KindOf(l, arg) == N_INT_LIT || (IsPlainOperandVariable(l, arg) && !IsStringType(l, TypeOfNode(l, arg))));
}

// vx_StrAssignJoin3, declared once per module; it is none of the
// inventory's procedures.
int32_t AssignJoinCallee(Lowerer& l) {
  const int32_t name = Intern(l, "vx_StrAssignJoin3");
  const int32_t found = FindFirstMirFunction(*l.module, name);
  if (found >= 0) return found;
  MirFunction* fn = NewMirFunction(*l.module, name, kMirVoid);
  for (int i = 0; i < 4; ++i) {
    AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
    AddMirParam(*fn, PointerIntType(l), 0, 0, 0, 0);
  }
  return static_cast<int32_t>(l.module->functions.size()) - 1;
}

// The assignment of the first two or three operands of a chain in one
// call, as many as are computed as they would be after the steps before
// them (ComputedAsAfterSteps; the first always is): the runtime then takes
// the same steps in the same order. How many operands it took, 0 for none.
size_t AssignJoined(Lowerer& l, MirValue dest, int32_t destNode, const OperandList& operands, bool& ok) {
  ok = true;
  // The one call is for the fast instruction selection of unoptimised
  // code. The optimiser's inliner weighs a procedure by its calls, and a
  // chain of procedures that each assign a joined chain weighs so little
  // that it is inlined into a few huge bodies, which cost the passes after
  // it more than the calls saved: optimised code keeps the steps.
  if ((l.options & kLowerOptimised) || operands.size() < 2 || IsSameVariable(l, destNode, operands[0])) return 0;
  size_t count = 1;
  while (count < std::min<size_t>(operands.size(), 3) && ComputedAsAfterSteps(l, destNode, operands[count])) ++count;
  if (count < 2) return 0;
  RtlArgList args;
  PushArg(args, dest);
  for (size_t i = 0; i < count; ++i)
    if (!PushStringArg(l, args, operands[i])) return ok = false, 0;
  if (count < 3) {
    PushValueArg(args, EmitZeroConst(l, kMirPtr));
    PushConstArg(args, 0);
  }
  if (!AllArgumentsLowered(args)) return ok = false, 0;
  EmitRuntimeCall(l, AssignJoinCallee(l), kMirVoid, args);
  return count;
}

// AssignStringToAddress of a source whose chain is collected already.
bool AssignOperandsToAddress(Lowerer& l, MirValue dest, int32_t destNode, const OperandList& operands) {
  if (operands.empty()) return false;
  if (destNode && operands.size() >= 2) {
    for (size_t i = 1; i < operands.size(); ++i) {
      if (!ExprMentionsVariable(l, destNode, operands[i])) continue;
      // A later operand reads the destination: build the chain aside first.
      MirValue t;
      if (!LowerConcatToTemp(l, operands, t)) return false;
      RtlArgList args;
      PushArg(args, dest);
      PushArg(args, t);
      PushConstArg(args, 0);
      return EmitRtlCall(l, kRtlStrAssign, args).kind != kMirValNone;
    }
  }
  bool joinedOk = true;
  const size_t joined = AssignJoined(l, dest, destNode, operands, joinedOk);
  if (!joinedOk) return false;
  bool first = joined == 0;
  for (size_t i = joined; i < operands.size(); ++i) {
    if (i == 0 && IsSameVariable(l, destNode, operands[0])) {
      first = false;
      continue;
    }
    RtlArgList args;
    PushArg(args, dest);
    if (!PushStringArg(l, args, operands[i])) return false;
    PushConstArg(args, 0);
    if (EmitRtlCall(l, first ? kRtlStrAssign : kRtlStrConcatAssign, args).kind == kMirValNone) return false;
    first = false;
  }
  return true;
}

// Whether an operand after the first of a chain appended piece by piece
// reads what it read before any piece went in, and raises no error half
// way: a literal, a name, or str or chr of a literal or a name.
bool AppendsAsItWas(Lowerer& l, int32_t destNode, int32_t operand) {
  operand = UnaliasNode(l, operand);
  if (ExprMentionsVariable(l, destNode, operand)) return false;
  const uint16_t kind = KindOf(l, operand);
  if (kind == N_STRING_LIT || kind == N_INT_LIT || kind == N_FLOAT_LIT || kind == N_IDENT) return true;
  const int32_t arg = BuiltinStrOrChrArgument(l, operand);
  return arg && (KindOf(l, arg) == N_IDENT || KindOf(l, arg) == N_INT_LIT);
}

}  // namespace

int32_t AppendOperandsTo(Lowerer& l, MirValue dest, int32_t destNode, int32_t value) {
  if (dest.kind == kMirValNone || UnitTextKinds(l) != 0 || !IsStringConcatExpr(l, value)) return -1;
  OperandList operands;
  CollectConcatOperands(l, value, operands);
  if (operands.size() < 2) return -1;
  for (size_t i = 1; i < operands.size(); ++i)
    if (!AppendsAsItWas(l, destNode, operands[i])) return -1;
  for (size_t i = 0; i < operands.size(); ++i)
    if (!ConcatAssignTo(l, dest, -1, operands[i])) return 0;
  return 1;
}

bool AssignStringToAddress(Lowerer& l, MirValue dest, int32_t destNode, int32_t src) {
  if (dest.kind == kMirValNone) return false;
  OperandList operands;
  CollectConcatOperands(l, src, operands);
  return AssignOperandsToAddress(l, dest, destNode, operands);
}

bool InitStringSlot(Lowerer& l, int32_t slot, int32_t init) {
  EmptyDeclaredString(l, slot);
  return InitStringDescriptor(l, MirSlotValue(slot), init);
}

bool InitStringDescriptor(Lowerer& l, MirValue dest, int32_t init) {
  if (!init) return true;
  OperandList operands;
  CollectConcatOperands(l, init, operands);
  // A chain is assigned from the operands just collected.
  if (operands.size() != 1) return dest.kind != kMirValNone && AssignOperandsToAddress(l, dest, 0, operands);
  RtlArgList args;
  PushArg(args, dest);
  if (!PushStringArg(l, args, operands[0])) return false;
  PushConstArg(args, 0);
  return EmitRtlCall(l, kRtlStrInit, args).kind != kMirValNone;
}

// ---------------------------------------------------------------------------
// String comparison

MirValue LowerStringCompare(Lowerer& l, int32_t node, uint16_t op, int32_t left, int32_t right) {
  if (op < TK_EQ || op > TK_GE) return ZeroResult();
  if (ExprInvolvesUString(l, left) || ExprInvolvesUString(l, right))
    return LowerUStringCompare(l, node, op, left, right);
  RtlArgList args;
  if (!PushStringArg(l, args, left) || !PushStringArg(l, args, right)) return ZeroResult();
  MirValue r = EmitRtlCall(l, kRtlStrCompare, args);
  MirValue zero = EmitZeroConst(l, kMirI32);
  MirValue c = EmitBinary(l, MirBinaryOpcode(op, kMirI32, false), kMirI8, r, zero);
  if (node != l.conditionNode) c = EmitUnary(l, kMirOpNeg, kMirI8, c);
  return c;
}

// ---------------------------------------------------------------------------
// PRINT

static uint32_t PrintProcForType(Lowerer& l, int32_t type) {
  type = StripByref(l, type);
  const bool p32 = PointerBits(l) == 32;
  switch (TypeKindOf(*l.types, type)) {
    case kTkEnum: return p32 ? kRtlPrintInt : kRtlPrintLongint;
    case kTkPointer: case kTkProc: return p32 ? kRtlPrintUInt : kRtlPrintULongint;
    case kTkBuiltin: break;
    default: return 0;
  }
  switch (TypeBuiltinOf(*l.types, type)) {
    case kTyByte: return kRtlPrintByte;
    case kTyUbyte: return kRtlPrintUByte;
    case kTyShort: return kRtlPrintShort;
    case kTyUshort: return kRtlPrintUShort;
    case kTyLong: return kRtlPrintInt;
    case kTyUlong: return kRtlPrintUInt;
    case kTyLongint: return kRtlPrintLongint;
    case kTyUlongint: return kRtlPrintULongint;
    case kTyInteger: return p32 ? kRtlPrintInt : kRtlPrintLongint;
    case kTyUinteger: return p32 ? kRtlPrintUInt : kRtlPrintULongint;
    case kTyInt128: return kRtlPrintInt128;
    case kTyUint128: return kRtlPrintUInt128;
    case kTySingle: return kRtlPrintSingle;
    case kTyDouble: return kRtlPrintDouble;
    case kTyBoolean: return kRtlPrintBool;
    default: return 0;
  }
}

static bool LowerPrintItem(Lowerer& l, int32_t item, int32_t mask, MirValue channel) {
  const int32_t n = UnaliasNode(l, item);
  if (LowerPrintPosition(l, n, mask, channel)) return true;
  // In a unit with no UTF-16 or wide text only a type name, or a call whose
  // first argument is one, can be printed as such text: any other item is
  // told so here instead of by each text kind's test in turn.
  const uint16_t k = KindOf(l, n);
  bool plainText = (UnitTextKinds(l) & (kUnitHasUString | kUnitHasWide)) == 0 && k != N_TYPEREF && k != N_PAREN;
  if (plainText && k == N_CALL) {
    const ListHeader h = ListOfNode(*l.tree, n);
    plainText = h.count < 1 || KindOf(l, UnaliasNode(l, ChildAt(l, h.start))) != N_TYPEREF;
  }
  if (!plainText && LowerUStringPrintItem(l, n, mask, channel)) return true;
  if (!plainText && LowerWidePrintItem(l, n, mask, channel)) return true;
  int32_t e = TypeOfNode(l, n);
  if (e == 0 && KindOf(l, n) == N_BINARY) {
    const BinaryRecord b = BinaryOfNode(*l.tree, n);
    if (b.op == TK_AMP || b.op == TK_PLUS) e = TypeOfNode(l, b.left);
  }
  RtlArgList args;
  PushValueArg(args, channel);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, e, length);
  if (IsStringType(l, e) || kind == 1 || kind == 3 || KindOf(l, n) == N_STRING_LIT || KindOf(l, n) == N_STRCAT ||
      IsSliceValue(l, n)) {
    if (IsUStringType(l, e)) return false;
    MirValue v;
    if (!LowerStringValue(l, n, v)) return false;
    PushValueArg(args, v);
    PushConstArg(args, mask);
    EmitChannelOutput(l, kRtlPrintString, args, channel);
    return true;
  }
  if (MirValue text; BuiltinOf(l, e) == 0 && LowerUdtStringCast(l, n, text)) {
    // A user type prints the text of its cast operator; a builtin value
    // has none.
    PushValueArg(args, text);
    PushConstArg(args, mask);
    EmitChannelOutput(l, kRtlPrintString, args, channel);
    return true;
  }
  const uint32_t proc = PrintProcForType(l, e);
  if (proc == 0) return false;
  MirValue v = LowerExpr(l, n);
  if (v.kind == kMirValNone) return false;
  if (proc == kRtlPrintInt128 || proc == kRtlPrintUInt128) {
    PushInt128Arg(l, args, v, IsUnsignedType(l, e));
    PushConstArg(args, mask);
    EmitChannelOutput(l, proc, args, channel);
    return true;
  }
  MirType mt = LowerMirType(l, StripByref(l, e));
  if (mt == kMirPtr) mt = PointerIntType(l);
  v = ConvertValue(l, v, mt, IsUnsignedType(l, e), IsUnsignedType(l, e));
  if (v.kind == kMirValNone) return false;
  PushValueArg(args, v);
  PushConstArg(args, mask);
  EmitChannelOutput(l, proc, args, channel);
  return true;
}

bool LowerPrint(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.declFlags & kPrintUsing) return LowerPrintUsing(l, stmt, 0, 0);
  MirValue channel = MirIntValue(0, kMirI32);
  if (d.a) {
    MirValue f = LowerExpr(l, d.a);
    if (f.kind == kMirValNone) return false;
    channel = ConvertValueForTypes(l, f, kMirI32, TypeOfNode(l, d.a), BuiltinType(kTyLong));
    if (channel.kind == kMirValNone) return false;
  }
  if (d.count == 0) {
    RtlArgList args;
    PushValueArg(args, channel);
    PushConstArg(args, 1);
    EmitChannelOutput(l, kRtlPrintVoid, args, channel);
    return true;
  }
  bool consumed = false;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = ChildAt(l, d.start + i);
    if (KindOf(l, item) == N_PRINT_SEP) {
      const DeclRecord sep = DeclOfNode(*l.tree, item);
      if (sep.op == KW_USING) return LowerPrintUsing(l, stmt, i + 1, sep.a);
      if (consumed) {
        consumed = false;
        continue;
      }
      RtlArgList args;
      PushValueArg(args, channel);
      PushConstArg(args, sep.op == TK_COMMA ? 2 : 0);
      EmitChannelOutput(l, kRtlPrintVoid, args, channel);
      continue;
    }
    int32_t mask = 1;
    consumed = false;
    if (i + 1 < d.count) {
      const int32_t next = ChildAt(l, d.start + i + 1);
      if (KindOf(l, next) == N_PRINT_SEP && DeclOfNode(*l.tree, next).op != KW_USING) {
        mask = DeclOfNode(*l.tree, next).op == TK_COMMA ? 2 : 0;
        consumed = true;
      }
    }
    const int32_t depth = static_cast<int32_t>(l.tempStrings.size());
    if (!LowerPrintItem(l, item, mask, channel)) return false;
    ReleaseTempStrings(l, depth);
  }
  return true;
}

bool LowerIntrinsicStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  switch (d.op) {
    case KW_PRINT: return LowerPrint(l, stmt);
    case kKeywordErase: return LowerEraseStatement(l, stmt);
    case KW_ON: LowerOnError(l, stmt); return true;
    case kKeywordSwap: return LowerSwap(l, stmt);
    case kKeywordCvaStart: case kKeywordCvaCopy: case kKeywordCvaEnd: return LowerCvaStatement(l, stmt, d.op);
    case KW_THREADCALL: {
      // The handle of a thread started as a statement is not kept.
      MirValue handle;
      return LowerThreadCall(l, stmt, handle);
    }
    default: return LowerBuiltinStatement(l, stmt);
  }
}

}  // namespace vexa
