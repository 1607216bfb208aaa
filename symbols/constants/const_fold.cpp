#include "symbols/constants/const_fold.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/constants/literal_kinds.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

constexpr int32_t kEnumWalkLimit = 99999;
constexpr uint8_t kEscapedString = 1;
constexpr uint8_t kByteCountedString = 2;
constexpr uint8_t kSingleSuffix = 7;  // the literal suffix code of `single`

bool IsKind(const SyntaxTree& t, int32_t node, uint16_t kind) {
  return node > 0 && node <= NodeCount(t) && NodeKindAt(t, node) == kind;
}

std::string LowerText(const StringInterner& in, uint32_t id) {
  std::string s = id ? InternedText(in, static_cast<int32_t>(id)) : std::string();
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

int32_t LowerId(StringInterner& in, uint32_t id) { return id ? InternedLowerId(in, static_cast<int32_t>(id)) : 0; }

// The callee's lower-case name and the arguments of a call whose callee is a plain identifier.
bool CallParts(const SyntaxTree& t, const StringInterner& in, int32_t call, std::string& name,
               std::vector<int32_t>& args) {
  if (!IsKind(t, call, N_CALL)) return false;
  ListHeader h = ListOfNode(t, call);
  if (!IsKind(t, h.head, N_IDENT)) return false;
  name = LowerText(in, IdentOfNode(t, h.head).name);
  args.clear();
  for (int32_t i = 0; i < h.count; ++i) args.push_back(ItemAt(t, h.start + i));
  return true;
}

// The raw text of a string literal inside its source file; false when it lies
// outside. A literal that records no file of its own (one built by a later
// pass) is read from the file that holds the node.
bool LiteralText(const SyntaxTree& t, const SourceTable* sources, int32_t node, std::string_view& text) {
  if (!sources || !IsKind(t, node, N_STRING_LIT)) return false;
  LiteralRecord r = LiteralOfNode(t, node);
  const SourceFile* f = SourceFileAt(*sources, r.value32a);
  if (!f) f = SourceFileAt(*sources, ResolveLine(*sources, static_cast<int32_t>(NodeOffsetAt(t, node))).file);
  if (!f || r.value32b < 0 || r.length < 0 || static_cast<int64_t>(r.value32b) + r.length > f->length()) return false;
  text = std::string_view(f->text).substr(static_cast<size_t>(r.value32b), static_cast<size_t>(r.length));
  return true;
}

int64_t DoubleToInt64(double d) {
  if (std::isnan(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

uint64_t DoubleToUint64(double d) {
  if (std::isnan(d)) return 0;
  if (d < 9223372036854775808.0) return static_cast<uint64_t>(DoubleToInt64(d));
  if (d < 18446744073709551616.0) return static_cast<uint64_t>(d);
  return 0;
}

double RoundToSingle(double d) { return static_cast<double>(static_cast<float>(d)); }

ConstValue Signed64(int64_t v) { return MakeConst64(static_cast<uint64_t>(v), false); }

int32_t UnqualifiedNodeType(const ConstEvalInput& in, int32_t node) {
  if (!in.info || !in.types) return 0;
  return TypeUnqualified(*in.types, NodeType(*in.info, node));
}

bool IsIntegerBuiltin(int b) {
  return b == kTyByte || b == kTyUbyte || b == kTyShort || b == kTyUshort || b == kTyLong || b == kTyUlong ||
         b == kTyInteger || b == kTyUinteger || b == kTyLongint || b == kTyUlongint;
}

// Size of a user-defined type from a fresh layout of the whole unit.
int64_t UdtSize(const ConstEvalInput& in, int32_t type) {
  if (!in.symbols || !in.types) return 0;
  UdtLayoutTable table;
  LayoutUdts(*in.symbols, *in.types, table, in.interner);
  int32_t index = UdtLayoutIndex(table, type);
  return index >= 0 ? table.layouts[static_cast<size_t>(index)].size : 0;
}

ConstValue SizeResult(int64_t size) {
  if (size <= 0 || size > std::numeric_limits<int32_t>::max()) return ConstFailed();
  return MakeConst32(size, false);
}

ConstValue FoldEnumCall(const ConstEvalInput& in, const std::string& name, const std::vector<int32_t>& args,
                        int32_t scope, int32_t depth, int32_t nesting) {
  int32_t e = ResolveConstName(*in.tree, *in.symbols, *in.interner, scope, args[0], true, 0);
  const Symbol* es = SymbolAt(*in.symbols, e);
  if (!es || es->kind != kDeclEnum || es->memberScope == 0) return ConstFailed();
  int64_t index = -1;
  if (name == "enumvalue") {
    ConstEvalInput narrow = in;
    narrow.intWidth = 64;
    narrow.types = nullptr;
    narrow.info = nullptr;
    ConstValue v = EvalIntConstNested(narrow, args[1], scope, depth + 1, nesting + 1);
    Int128 w = ConstToInt128(v);
    if (!v.ok || static_cast<int64_t>(w.hi) < 0) return ConstFailed();
    if (w.hi != 0 || w.lo > static_cast<uint64_t>(kEnumWalkLimit)) return ConstFailed();
    index = static_cast<int64_t>(w.lo);
  }
  const Scope* sc = ScopeAt(*in.symbols, es->memberScope);
  int64_t count = 0;
  int32_t visited = 0;
  for (int32_t id = sc ? sc->first : 0; id != 0 && visited < kEnumWalkLimit; ++visited) {
    const Symbol* m = SymbolAt(*in.symbols, id);
    if (!m) break;
    if (m->kind == kDeclEnumConst) {
      if (count == index) return Signed64(m->payload);
      ++count;
    }
    id = m->nextInScope;
  }
  return name == "enumcount" ? Signed64(count) : ConstFailed();
}

// sizeof or len of a written type or a type name; `decided` tells whether the
// argument settled the answer (a type reference always does).
ConstValue FoldSizeOfType(const ConstEvalInput& in, int32_t arg, int32_t scope, bool& decided) {
  decided = false;
  if (!IsKind(*in.tree, arg, N_TYPEREF)) {
    if ((IsKind(*in.tree, arg, N_IDENT) || IsKind(*in.tree, arg, N_MEMBER)) && in.symbols) {
      const Symbol* s = SymbolAt(*in.symbols, ResolveConstName(*in.tree, *in.symbols, *in.interner, scope, arg, true, 0));
      if (s && s->kind == kDeclType && TypeKindOf(*in.types, TypeUnqualified(*in.types, s->type)) == kTkUdt) {
        ConstValue v = SizeResult(UdtSize(in, TypeUnqualified(*in.types, s->type)));
        if (v.ok) {
          decided = true;
          return v;
        }
      }
    }
    return ConstFailed();
  }
  decided = true;
  int32_t type = UnqualifiedNodeType(in, arg);
  if (type == 0) return ConstFailed();
  for (int32_t steps = 0; steps < 15 && TypeKindOf(*in.types, type) == kTkArray; ++steps) {
    int32_t base = TypeUnqualified(*in.types, TypeBaseOf(*in.types, type));
    int b = TypeKindOf(*in.types, base) == kTkBuiltin ? TypeBuiltinOf(*in.types, base) : 0;
    if (b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr) break;
    type = base;
  }
  if (TypeKindOf(*in.types, type) == kTkUdt) return SizeResult(UdtSize(in, type));
  return SizeResult(static_cast<int64_t>(TypeSizeAlign(*in.types, type) & 0xFFFFFFFFu));
}

ConstValue FoldBound(const ConstEvalInput& in, const std::string& name, const std::vector<int32_t>& args,
                     int32_t scope, int32_t depth, int32_t nesting) {
  if (args.size() != 1 && args.size() != 2) return ConstFailed();
  if (!IsKind(*in.tree, args[0], N_IDENT)) return ConstFailed();
  const Symbol* s =
      SymbolAt(*in.symbols, LookupName(*in.symbols, scope, LowerId(*in.interner, IdentOfNode(*in.tree, args[0]).name)));
  if (!s || s->kind != kDeclVar) return ConstFailed();
  int32_t type = TypeUnqualified(*in.types, s->type);
  if (TypeKindOf(*in.types, type) != kTkArray || TypeIsDynArray(*in.types, type)) return ConstFailed();
  int32_t dims = TypeEntryAt(*in.types, type).count / 2;  // a (lower, upper) pair per dimension
  if (dims < 1) return ConstFailed();
  int64_t dim = 1;
  if (args.size() == 2) {
    ConstValue v = EvalIntConstNested(in, args[1], scope, depth + 1, nesting + 1);
    Int128 w = ConstToInt128(v);
    if (!v.ok || w.hi != 0 || w.lo < 1 || w.lo > static_cast<uint64_t>(dims)) return ConstFailed();
    dim = static_cast<int64_t>(w.lo);
  }
  bool ok = false;
  int64_t bound = ArrayDimBound(*in.types, type, static_cast<int32_t>(dim - 1), name == "ubound", ok);
  return ok ? Signed64(bound) : ConstFailed();
}

ConstValue FoldAsc(const ConstEvalInput& in, int32_t arg) {
  std::string text;
  if (!StringLiteralValue(*in.tree, in.sources, arg, text) || text.empty()) return ConstFailed();
  return Signed64(static_cast<unsigned char>(text[0]));
}

ConstValue FoldBytes(const ConstEvalInput& in, int32_t arg, int32_t k) {
  std::string_view raw;
  if (!LiteralText(*in.tree, in.sources, arg, raw)) return ConstFailed();
  if (LiteralOfNode(*in.tree, arg).stringKind == kEscapedString || raw.size() < static_cast<size_t>(k))
    return ConstFailed();
  uint64_t v = 0;
  for (int32_t i = k - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(raw[static_cast<size_t>(i)]);
  if (k == 2) return MakeConst32(static_cast<int16_t>(v), false);
  if (k == 4) return MakeConst32(static_cast<int32_t>(v), false);
  return MakeConst64(v, false);
}

ConstValue FoldNumeric(const ConstEvalInput& in, const std::string& name, int32_t arg, int32_t scope, int32_t depth,
                       int32_t nesting) {
  double d = 0;
  bool haveD = LiteralAsDouble(*in.tree, arg, d);
  ConstValue v = EvalIntConstNested(in, arg, scope, depth, nesting + 1);
  if (!haveD && !v.ok) haveD = FoldFloatConst(*in.tree, arg, d, 0, in.symbols, scope, in.interner);
  bool chain = IsIntLiteralChain(*in.tree, arg);
  Int128 w = ConstToInt128(v);
  uint64_t low = w.lo;
  if (name == "abs") {
    if (!v.ok) return ConstFailed();
    if (v.width == 128) {
      bool negative = !v.isUnsigned && static_cast<int64_t>(v.hi) < 0;
      return negative ? MakeConst128(NegateInt128(MakeInt128(v.lo, v.hi)), false) : v;
    }
    int64_t s = static_cast<int64_t>(low);
    return Signed64(s < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(s)) : s);
  }
  if (name == "sgn") {
    if (!v.ok) return ConstFailed();
    if (v.width == 128) return Signed64(v.isUnsigned || static_cast<int64_t>(v.hi) >= 0 ? ((v.lo | v.hi) != 0) : -1);
    int64_t s = static_cast<int64_t>(low);
    return Signed64(s < 0 ? -1 : s > 0 ? 1 : 0);
  }
  if (name == "cint" || name == "clngint") {
    if (v.ok && chain) return Signed64(static_cast<int64_t>(low));
    if (haveD) return Signed64(RoundHalfEven(d));
    return v.ok ? Signed64(static_cast<int64_t>(low)) : ConstFailed();
  }
  if (name == "clng") {
    if (v.ok) return Signed64(static_cast<int32_t>(low));
    if (!haveD) return ConstFailed();
    int64_t r = RoundHalfEven(d);
    return Signed64(r < INT32_MIN || r > INT32_MAX ? INT32_MIN : r);
  }
  if (name == "int" || name == "fix") {
    if (haveD) return Signed64(DoubleToInt64(name == "int" ? std::floor(d) : std::trunc(d)));
    return v.ok ? Signed64(static_cast<int64_t>(low)) : ConstFailed();
  }
  if (name == "cbyte" || name == "cshort" || name == "cubyte" || name == "cushort" || name == "culng") {
    if (!v.ok) return ConstFailed();
    if (name == "cbyte") return MakeConst32(static_cast<int8_t>(low), false);
    if (name == "cshort") return MakeConst32(static_cast<int16_t>(low), false);
    if (name == "cubyte") return MakeConst32(static_cast<uint8_t>(low), true);
    if (name == "cushort") return MakeConst32(static_cast<uint16_t>(low), true);
    return MakeConst32(static_cast<uint32_t>(low), true);
  }
  if (name == "cuint" || name == "culngint") {
    if (v.ok && chain) return MakeConst64(low, true);
    if (haveD) return MakeConst64(DoubleToUint64(std::nearbyint(d)), true);
    return v.ok ? MakeConst64(low, true) : ConstFailed();
  }
  if (name == "cbool") return v.ok ? Signed64(low != 0 ? -1 : 0) : ConstFailed();
  return ConstFailed();
}

int32_t StrLen(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth, int32_t nesting) {
  if (depth > 15 || nesting > kConstExprNesting || node <= 0 || node > NodeCount(*in.tree)) return -1;
  const SyntaxTree& t = *in.tree;
  switch (NodeKindAt(t, node)) {
    case N_STRING_LIT: {
      LiteralRecord r = LiteralOfNode(t, node);
      if (r.stringKind == kEscapedString) return -1;
      if (r.length <= 0) return 0;
      std::string_view raw;
      if (!LiteralText(t, in.sources, node, raw)) return -1;
      if (r.stringKind == kByteCountedString) return r.length;
      int32_t n = 0;
      for (size_t i = 0; i < raw.size(); ++i, ++n)
        if (raw[i] == '"' && i + 1 < raw.size() && raw[i + 1] == '"') ++i;
      return n;
    }
    case N_STRCAT: {
      ListHeader h = ListOfNode(t, node);
      int64_t total = 0;
      for (int32_t i = 0; i < h.count; ++i) {
        int32_t n = StrLen(in, ItemAt(t, h.start + i), scope, depth, nesting + 1);
        if (n < 0) return -1;
        total += n;
        if (total > std::numeric_limits<int32_t>::max()) return -1;
      }
      return static_cast<int32_t>(total);
    }
    case N_IDENT:
    case N_MEMBER: {
      if (!in.symbols) return -1;
      // A plain name, or one reached through its namespace or module (`geo.Unit`).
      int32_t symbol = 0;
      if (NodeKindAt(t, node) == N_IDENT) {
        symbol = LookupName(*in.symbols, scope, LowerId(*in.interner, IdentOfNode(t, node).name));
      } else {
        const BinaryRecord b = BinaryOfNode(t, node);
        const int32_t path = IsKind(t, b.right, N_IDENT) ? ScopeOfConstPath(in, scope, b.left, depth) : 0;
        if (path == 0) return -1;
        symbol = LookupInScope(*in.symbols, path, LowerId(*in.interner, IdentOfNode(t, b.right).name));
      }
      const Symbol* s = SymbolAt(*in.symbols, symbol);
      if (!s || s->kind != kDeclConst || (s->flags & kSymPredeclared)) return -1;
      int32_t decl = static_cast<int32_t>(s->payload);
      if (!IsKind(t, decl, N_VAR_ITEM) || DeclOfNode(t, decl).b == 0) return -1;
      return StrLen(in, DeclOfNode(t, decl).b, s->scope, depth + 1, nesting + 1);
    }
    case N_BINARY: {
      BinaryRecord b = BinaryOfNode(t, node);
      if (b.op != TK_AMP && b.op != TK_PLUS) return -1;
      int32_t l = StrLen(in, b.left, scope, depth, nesting + 1);
      int32_t r = l < 0 ? -1 : StrLen(in, b.right, scope, depth, nesting + 1);
      if (r < 0 || static_cast<int64_t>(l) + r > std::numeric_limits<int32_t>::max()) return -1;
      return l + r;
    }
    case N_CALL: {
      std::string name;
      std::vector<int32_t> args;
      if (!CallParts(t, *in.interner, node, name, args) || (name != "chr" && name != "wchr") || args.empty())
        return -1;
      ConstEvalInput wide = in;
      wide.intWidth = 64;
      for (int32_t a : args) {
        ConstValue v = EvalIntConstNested(wide, a, scope, depth + 1, nesting + 1);
        Int128 w = ConstToInt128(v);
        if (!v.ok) return -1;
        if (name == "wchr" && (w.hi != 0 || w.lo > 65535)) return -1;
      }
      return static_cast<int32_t>(args.size());
    }
    case N_PAREN: {
      ListHeader h = ListOfNode(t, node);
      if (h.count != 1 || depth >= 15) return -1;
      return StrLen(in, ItemAt(t, h.start), scope, depth + 1, nesting + 1);
    }
    default: return -1;
  }
}

bool FloatFold(const SyntaxTree& t, int32_t node, double& out, int32_t depth, SymbolTable* symbols, int32_t scope,
               StringInterner* interner);

// A named constant's value, folded in the scope it was declared in.
bool FloatFoldConstSymbol(const SyntaxTree& t, int32_t symbol, double& out, int32_t depth, SymbolTable* symbols,
                          StringInterner* interner) {
  const Symbol* s = SymbolAt(*symbols, symbol);
  if (!s || s->kind != kDeclConst || (s->flags & kSymPredeclared)) return false;
  int32_t decl = static_cast<int32_t>(s->payload);
  if (!IsKind(t, decl, N_VAR_ITEM)) return false;
  if (!FloatFold(t, DeclOfNode(t, decl).b, out, depth + 1, symbols, s->scope, interner)) return false;
  if (s->type == BuiltinTypeId(kTySingle)) out = RoundToSingle(out);
  return true;
}

bool FloatFold(const SyntaxTree& t, int32_t node, double& out, int32_t depth, SymbolTable* symbols, int32_t scope,
               StringInterner* interner) {
  if (depth > 32 || node <= 0 || node > NodeCount(t)) return false;
  switch (NodeKindAt(t, node)) {
    case N_INT_LIT:
    case N_FLOAT_LIT: return LiteralAsDouble(t, node, out);
    case N_IDENT: {
      if (!symbols || !interner || depth > 15) return false;
      const int32_t symbol = LookupName(*symbols, scope, LowerId(*interner, IdentOfNode(t, node).name));
      return FloatFoldConstSymbol(t, symbol, out, depth, symbols, interner);
    }
    case N_MEMBER: {
      // A constant reached through its namespace or module (`geo.Half`),
      // found the way the integer evaluator finds one.
      if (!symbols || !interner || depth > 15) return false;
      const BinaryRecord b = BinaryOfNode(t, node);
      if (!IsKind(t, b.right, N_IDENT)) return false;
      ConstEvalInput in;
      in.tree = &t;
      in.interner = interner;
      in.symbols = symbols;
      const int32_t path = ScopeOfConstPath(in, scope, b.left, depth);
      if (path == 0) return false;
      const int32_t symbol = LookupInScope(*symbols, path, LowerId(*interner, IdentOfNode(t, b.right).name));
      return FloatFoldConstSymbol(t, symbol, out, depth, symbols, interner);
    }
    case N_UNARY: {
      UnaryRecord u = UnaryOfNode(t, node);
      if (u.op != TK_PLUS && u.op != TK_MINUS) return false;
      if (!FloatFold(t, u.operand, out, depth + 1, symbols, scope, interner)) return false;
      if (u.op == TK_MINUS) out = -out;
      return true;
    }
    case N_BINARY: {
      BinaryRecord b = BinaryOfNode(t, node);
      double l = 0, r = 0;
      if (!FloatFold(t, b.left, l, depth + 1, symbols, scope, interner) ||
          !FloatFold(t, b.right, r, depth + 1, symbols, scope, interner))
        return false;
      switch (b.op) {
        case TK_PLUS: out = l + r; break;
        case TK_MINUS: out = l - r; break;
        case TK_STAR: out = l * r; break;
        case TK_SLASH: out = l / r; break;
        case TK_CARET: out = RuntimePow(l, r); return true;
        default: return false;
      }
      // The hardware's default NaN has its sign bit set; keep that on every host.
      if (std::isnan(out) && !std::isnan(l) && !std::isnan(r)) out = -std::numeric_limits<double>::quiet_NaN();
      return true;
    }
    case N_CALL: {
      if (!interner) return false;
      std::string name;
      std::vector<int32_t> args;
      if (!CallParts(t, *interner, node, name, args) || args.size() != 1) return false;
      static const char* const kNames[] = {"abs", "sgn", "int", "fix", "frac", "sqr", "csng", "cdbl",
                                           "cint", "clng", "clngint", "atn"};
      bool known = false;
      for (const char* n : kNames) known = known || name == n;
      double x = 0;
      if (!known || !FloatFold(t, args[0], x, depth + 1, symbols, scope, interner)) return false;
      if (name == "abs") out = std::fabs(x);
      else if (name == "sgn") out = x < 0 ? -1.0 : x > 0 ? 1.0 : 0.0;
      else if (name == "int") out = std::floor(x);
      else if (name == "fix") {
        // A whole zero has no sign, as at run time: fix(-0.5) is 0.
        out = std::trunc(x);
        if (out == 0) out = 0;
      } else if (name == "frac") out = x - std::trunc(x);
      else if (name == "sqr") {
        if (x < 0) return false;
        out = std::sqrt(x);
      } else if (name == "csng") out = RoundToSingle(x);
      else if (name == "cdbl") out = x;
      else if (name == "atn") out = std::atan(x);
      else {
        if (!(x > -2147483648.0 && x < 2147483647.0)) return false;
        out = static_cast<double>(RoundHalfEven(x));
      }
      return true;
    }
    case N_PAREN: {
      ListHeader h = ListOfNode(t, node);
      return h.count == 1 && FloatFold(t, ItemAt(t, h.start), out, depth + 1, symbols, scope, interner);
    }
    case N_TUPLE: {
      if (!(NodeFlagsAt(t, node) & NF_TYPE_FORM)) return false;
      ListHeader h = ListOfNode(t, node);
      if (!IsKind(t, h.head, N_TYPEREF) || h.count != 1) return false;
      return FloatFold(t, ItemAt(t, h.start), out, depth + 1, symbols, scope, interner);
    }
    default: return false;
  }
}

}  // namespace

ConstValue FoldIntConstExpr(const ConstEvalInput& in, int32_t call, int32_t scope, int32_t depth) {
  return FoldIntConstExprNested(in, call, scope, depth, 0);
}

ConstValue FoldIntConstExprNested(const ConstEvalInput& in, int32_t call, int32_t scope, int32_t depth,
                                  int32_t nesting) {
  if (!in.tree || !in.interner || nesting > kConstExprNesting) return ConstFailed();
  std::string name;
  std::vector<int32_t> args;
  if (!CallParts(*in.tree, *in.interner, call, name, args)) return ConstFailed();
  const size_t n = args.size();
  if (((name == "enumcount" && n == 1) || (name == "enumvalue" && n == 2)) && in.symbols) {
    int32_t callee = ListOfNode(*in.tree, call).head;
    int32_t bound = in.info ? NodeSymbol(*in.info, callee)
                            : LookupName(*in.symbols, scope, LowerId(*in.interner, IdentOfNode(*in.tree, callee).name));
    // A procedure of the program's own with that name is called, not folded.
    if (bound == 0) return FoldEnumCall(in, name, args, scope, depth, nesting);
  }
  if ((name == "sizeof" || name == "len") && n == 1 && in.info && in.types) {
    bool decided = false;
    ConstValue v = FoldSizeOfType(in, args[0], scope, decided);
    if (decided) return v;
  }
  if (name == "len" && n == 1) {
    int32_t len = StrLen(in, args[0], scope, depth, nesting + 1);
    return len < 0 ? ConstFailed() : MakeConst32(len, false);
  }
  if (name == "sizeof" && n == 1) {
    int32_t len = StrLen(in, args[0], scope, depth, nesting + 1);
    if (len >= 0) return MakeConst32(static_cast<int64_t>(len) + 1, false);
  }
  if ((name == "lbound" || name == "ubound") && in.types && in.symbols) return FoldBound(in, name, args, scope, depth, nesting);
  if (name == "iif" && n == 3) {
    ConstValue c = EvalIntConstNested(in, args[0], scope, depth, nesting + 1);
    if (!c.ok) return ConstFailed();
    bool truth = c.width == 128 ? (c.lo | c.hi) != 0 : (c.width == 32 ? (c.lo & 0xFFFFFFFFu) != 0 : c.lo != 0);
    return EvalIntConstNested(in, args[truth ? 1 : 2], scope, depth, nesting + 1);
  }
  if ((name == "cast" || name == "cptr") && n == 2) {
    ConstValue v = EvalIntConstNested(in, args[1], scope, depth, nesting + 1);
    int32_t type = UnqualifiedNodeType(in, args[0]);
    bool builtin = type != 0 && TypeKindOf(*in.types, type) == kTkBuiltin;
    if (!v.ok && builtin && IsIntegerBuiltin(TypeBuiltinOf(*in.types, type))) {
      double d = 0;
      if (FoldFloatConst(*in.tree, args[1], d, 0, in.symbols, scope, in.interner)) v = Signed64(RoundHalfEven(d));
    }
    int32_t wide = Int128KindOfTypeNode(*in.tree, args[0], *in.interner, in.types, in.info);
    if (wide == 1 || wide == 2) return WidenConstTo128(v, wide == 2);
    if (v.ok && builtin) return ConvertConstToBuiltin(v, TypeBuiltinOf(*in.types, type));
    return v;
  }
  if ((name == "rgb" && n == 3) || (name == "rgba" && n == 4)) {
    uint32_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n; ++i) {
      ConstValue v = EvalIntConstNested(in, args[i], scope, depth, nesting + 1);
      if (!v.ok) return ConstFailed();
      parts[i] = static_cast<uint32_t>(v.lo & 0xFF);
    }
    return MakeConst32((parts[3] << 24) | (parts[0] << 16) | (parts[1] << 8) | parts[2], true);
  }
  if (n != 1) return ConstFailed();
  if (name == "asc") return FoldAsc(in, args[0]);
  if (name == "cvs" || name == "cvd") return ConstFailed();
  if (name == "cvshort" || name == "cvl" || name == "cvlongint" || name == "cvi") {
    int32_t k = name == "cvshort" ? 2 : name == "cvl" ? 4 : name == "cvlongint" ? 8 : in.intWidth / 8;
    return FoldBytes(in, args[0], k);
  }
  return FoldNumeric(in, name, args[0], scope, depth, nesting);
}

bool FoldFloatConst(const SyntaxTree& tree, int32_t node, double& out, int32_t depth, SymbolTable* symbols,
                    int32_t scope, StringInterner* interner) {
  return FloatFold(tree, node, out, depth, symbols, scope, interner);
}

int32_t ConstStrLen(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth) {
  if (!in.tree || !in.interner) return -1;
  return StrLen(in, node, scope, depth, 0);
}

bool StringLiteralValue(const SyntaxTree& t, const SourceTable* sources, int32_t node, std::string& out) {
  out.clear();
  std::string_view raw;
  if (!LiteralText(t, sources, node, raw)) return false;
  std::string text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    text.push_back(raw[i]);
    if (raw[i] == '"' && i + 1 < raw.size() && raw[i + 1] == '"') ++i;
  }
  if (LiteralOfNode(t, node).stringKind != kEscapedString) {
    out = std::move(text);
    return true;
  }
  bool unicode = false;
  out = UnescapeString(text, unicode);
  return !unicode;
}

bool LiteralAsDouble(const SyntaxTree& t, int32_t node, double& out) {
  for (int32_t steps = 0; steps < 64; ++steps) {
    if (IsKind(t, node, N_PAREN)) {
      ListHeader h = ListOfNode(t, node);
      if (h.count != 1) return false;
      node = ItemAt(t, h.start);
      continue;
    }
    if (IsKind(t, node, N_UNARY)) {
      UnaryRecord u = UnaryOfNode(t, node);
      if (u.op != TK_PLUS && u.op != TK_MINUS) return false;
      double inner = 0;
      if (!LiteralAsDouble(t, u.operand, inner)) return false;
      out = u.op == TK_MINUS ? -inner : inner;
      return true;
    }
    if (IsKind(t, node, N_FLOAT_LIT)) {
      LiteralRecord r = LiteralOfNode(t, node);
      out = r.floatValue;
      if (r.byte1 == kSingleSuffix) out = RoundToSingle(out);
      return true;
    }
    if (IsKind(t, node, N_INT_LIT)) {
      LiteralRecord r = LiteralOfNode(t, node);
      if (r.word2 != 0) {
        out = static_cast<double>(r.word2) * 18446744073709551616.0 + static_cast<double>(r.intValue);
        return true;
      }
      uint8_t kind = IntLiteralKind(r.byte1, r.radix, r.intValue, false, true, 0);
      out = IntKindUnsigned(kind) ? static_cast<double>(r.intValue) : static_cast<double>(static_cast<int64_t>(r.intValue));
      return true;
    }
    return false;
  }
  return false;
}

bool IsIntLiteralChain(const SyntaxTree& t, int32_t node) {
  for (int32_t steps = 0; steps <= 15; ++steps) {
    if (IsKind(t, node, N_INT_LIT)) return true;
    if (IsKind(t, node, N_UNARY)) {
      node = UnaryOfNode(t, node).operand;
    } else if (IsKind(t, node, N_PAREN) && ListOfNode(t, node).count == 1) {
      node = ItemAt(t, ListOfNode(t, node).start);
    } else {
      return false;
    }
  }
  return false;
}

int64_t RoundHalfEven(double x) {
  double f = std::floor(x);
  double r = x - f;
  int64_t fi = DoubleToInt64(f);
  if (r > 0.5) return fi + 1;
  if (r == 0.5) return (fi % 2 != 0) ? fi + 1 : fi;
  return fi;
}

int32_t ResolveConstName(const SyntaxTree& tree, SymbolTable& symbols, StringInterner& interner, int32_t scope,
                         int32_t node, bool typeSpace, int32_t depth) {
  if (depth > 16 || node <= 0 || node > NodeCount(tree)) return 0;
  if (IsKind(tree, node, N_IDENT)) {
    int32_t name = LowerId(interner, IdentOfNode(tree, node).name);
    return typeSpace ? LookupNameAs(symbols, scope, name, true) : LookupName(symbols, scope, name);
  }
  if (IsKind(tree, node, N_MEMBER)) {
    BinaryRecord b = BinaryOfNode(tree, node);
    const Symbol* ns = SymbolAt(symbols, ResolveConstName(tree, symbols, interner, scope, b.left, false, depth + 1));
    if (!ns || ns->kind != kDeclNamespace || ns->memberScope == 0 || !IsKind(tree, b.right, N_IDENT)) return 0;
    int32_t name = LowerId(interner, IdentOfNode(tree, b.right).name);
    return LookupViaUsingAs(symbols, ns->memberScope, name, typeSpace, 0);
  }
  return 0;
}

double RuntimePow(double base, double exponent) { return std::pow(base, exponent); }

}  // namespace vexa
