// Builtin calls: which calls are builtins and the type each one yields from
// its arguments. The result rules are tables, read by the code below them.
#include "symbols/typing/builtin_typing.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/derive_set.h"
#include "src/parse/parser.h"
#include "symbols/conversions/arg_costs.h"
#include "symbols/conversions/builtin_math.h"
#include "symbols/typing/call_typing.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/members/member_lookup.h"
#include "symbols/linkage/module_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/typing/operand_types.h"
#include "symbols/typing/operators.h"
#include "symbols/typing/proc_refs.h"
#include "symbols/slices/slice_calls.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"

namespace vexa {

namespace {

using typer::ParamNodeType;
using typer::StripByref;

// A call node (N_CALL) seen as its callee and arguments. Asked for at
// every call typed, so the arguments are kept in place.
struct CallView {
  int32_t node = 0;
  int32_t callee = 0;
  NodeList args;
};

CallView CallViewOf(Typer& t, int32_t call) {
  CallView v;
  v.node = call;
  if (typer::Kind(t, call) != N_CALL) return v;
  const ListHeader h = typer::List(t, call);
  v.callee = h.head;
  for (int32_t i = 0; i < h.count; ++i) v.args.push_back(typer::Item(t, h.start, i));
  return v;
}

std::string CalleeLowerName(Typer& t, int32_t ident) { return typer::LowerText(t, typer::IdentName(t, ident)); }

// Room for a callee's name lowered on the stack: every name the builtin
// typing compares a callee with is shorter.
constexpr size_t kCalleeNameRoom = 32;

// The first procedure of an overload chain for which `fits` holds, 0 when none.
template <typename Fits>
int32_t FirstOverloadWhere(Typer& t, int32_t first, Fits fits) {
  int32_t found = 0;
  typer::ForEachOverload(t, first, kOverloadSteps, [&](int32_t s) {
    if (typer::SymKind(t, s) == kDeclProc && fits(s)) found = s;
    return found == 0;
  });
  return found;
}

// Every name the typing pass handles as a builtin call.
constexpr std::string_view kBuiltinCallNames[] = {
    "len",
    "sizeof",
    "offsetof",
    "lbound",
    "ubound",
    "varptr",
    "strptr",
    "sadd",
    "procptr",
    "peek",
    "iif",
    "cast",
    "cptr",
    "cva_arg",
    "__vx_query_symbol__",
    "trycast",
    "__vxa_slice",
    "__vxa_aslice",
    "move",
    "allocate",
    "callocate",
    "reallocate",
    "color",
    "width",
    "run",
    "bsave",
    "bload",
    "chain",
    "seek",
    "getkey",
    "out",
    "wait",
    "setdate",
    "settime",
    "screenlist",
    "pmap",
    "pointcoord",
    "dylibload",
    "dylibsymbol",
    "dir",
    "screen",
    "name",
    "imagecreate",
    "point",
    "rgb",
    "rgba",
    "bit",
    "bitset",
    "bitreset",
    "asc",
    "chr",
    "wchr",
    "str",
    "wstr",
    "instr",
    "instrrev",
    "val",
    "valint",
    "vallng",
    "valuint",
    "valulng",
    "space",
    "wspace",
    "string",
    "wstring",
    "hex",
    "oct",
    "bin",
    "whex",
    "woct",
    "wbin",
    "trim",
    "ltrim",
    "rtrim",
    "ucase",
    "lcase",
    "mid",
    "left",
    "right",
    "mki",
    "mkl",
    "mks",
    "mkd",
    "mkshort",
    "mklongint",
    "cvi",
    "cvl",
    "cvs",
    "cvd",
    "cvshort",
    "cvlongint",
    "sin",
    "cos",
    "tan",
    "atn",
    "asin",
    "acos",
    "atan2",
    "exp",
    "log",
    "sqr",
    "abs",
    "sgn",
    "int",
    "fix",
    "frac",
    "cbyte",
    "cubyte",
    "cshort",
    "cushort",
    "clng",
    "culng",
    "cint",
    "cuint",
    "clngint",
    "culngint",
    "csng",
    "cdbl",
    "cbool",
    "csign",
    "cunsg",
};
static_assert(std::size(kBuiltinCallNames) == 121);
static_assert([] {
  for (const MathBuiltin& m : kMathBuiltins)
    if (std::find(std::begin(kBuiltinCallNames), std::end(kBuiltinCallNames), m.name) == std::end(kBuiltinCallNames))
      return false;
  return true;
}(), "every math built-in is a built-in call");

// The first and the last byte of the builtin names of each length, as bits
// of a 128-bit mask (the names are ASCII): nearly every call head of a unit
// is no builtin, and most of them are told so by these two bits without
// hashing. A whole byte is kept, not its low six bits, so that a digit does
// not pass for the letter sharing those bits (a name such as "f12" for one
// ending in 'r').
struct NameEnds {
  uint64_t first[kCalleeNameRoom][2];
  uint64_t last[kCalleeNameRoom][2];
};

constexpr void NoteNameEnds(NameEnds& e, std::string_view name) {
  const auto front = static_cast<unsigned char>(name.front()), back = static_cast<unsigned char>(name.back());
  e.first[name.size()][front >> 6 & 1] |= uint64_t{1} << (front & 63);
  e.last[name.size()][back >> 6 & 1] |= uint64_t{1} << (back & 63);
}

constexpr NameEnds kBuiltinNameEnds = [] {
  NameEnds e{};
  for (std::string_view n : kBuiltinCallNames) NoteNameEnds(e, n);
  return e;
}();

inline bool ByteInMask(const uint64_t (&mask)[2], unsigned char c) {
  return c < 128 && ((mask[c >> 6] >> (c & 63)) & 1);
}

// Whether a name of the table the ends were taken from may be `name`.
inline bool EndsMayMatch(const NameEnds& ends, std::string_view name) {
  const size_t n = name.size();
  if (n == 0 || n >= kCalleeNameRoom) return false;
  return ByteInMask(ends.first[n], static_cast<unsigned char>(name.front())) &&
         ByteInMask(ends.last[n], static_cast<unsigned char>(name.back()));
}

bool IsBuiltinName(std::string_view lowerName) {
  if (!EndsMayMatch(kBuiltinNameEnds, lowerName)) return false;
  // Asked for every call head of every unit, so the names are hashed once.
  static const std::unordered_set<std::string_view> names(std::begin(kBuiltinCallNames), std::end(kBuiltinCallNames));
  return names.count(lowerName) != 0;
}

// The kept answer of IsBuiltinName for a name as written (see
// Typer::builtinNameAnswers); 0 when it was not asked yet.
uint8_t KnownBuiltinName(Typer& t, int32_t writtenId) {
  if (t.builtinNamesOf != t.names) {
    t.builtinNameAnswers.clear();
    t.builtinNamesOf = t.names;
  }
  const size_t at = writtenId > 0 ? static_cast<size_t>(writtenId) : 0;
  return at < t.builtinNameAnswers.size() ? t.builtinNameAnswers[at] : 0;
}

// Keeps the answer for a name as written and hands it back.
bool NoteBuiltinName(Typer& t, int32_t writtenId, bool builtin) {
  const size_t at = writtenId > 0 ? static_cast<size_t>(writtenId) : 0;
  if (at >= t.builtinNameAnswers.size())
    t.builtinNameAnswers.resize(std::max(at + 1, 2 * t.builtinNameAnswers.size()), 0);
  t.builtinNameAnswers[at] = builtin ? 2 : 1;
  return builtin;
}

// A builtin's type when it is called without a symbol of its own: these
// names give a fixed type whatever their arguments.
struct FixedBuiltin {
  std::string_view name;
  int32_t type;  // a builtin number; kTyAny stands for "any ptr"
};
constexpr FixedBuiltin kUnboundFixedBuiltins[] = {
    {"color", kTyUlong},
    {"width", kTyLong},
    {"run", kTyLong},
    {"bsave", kTyLong},
    {"bload", kTyLong},
    {"chain", kTyLong},
    {"getkey", kTyLong},
    {"out", kTyLong},
    {"wait", kTyLong},
    {"setdate", kTyLong},
    {"settime", kTyLong},
    {"screenlist", kTyLong},
    {"seek", kTyLongint},
    {"pmap", kTySingle},
    {"pointcoord", kTySingle},
    {"dylibload", kTyAny},
    {"dylibsymbol", kTyAny},
};
// Their ends, so the names of most builtins pass over the table at once.
constexpr NameEnds kUnboundFixedEnds = [] {
  NameEnds e{};
  for (const FixedBuiltin& f : kUnboundFixedBuiltins) NoteNameEnds(e, f.name);
  return e;
}();

// What a result rule needs of the call and its first argument.
enum class Need : uint8_t {
  kNothing,
  kTwoArgs,
  kTwoOrThreeArgs,
  kArrayOrSpan,
  kText,
  kTextNotThreeArgs,
  kSecondArgText,      // three arguments: the second one's text kind
  kNumericOrPointer,
  kNumericNotPointer,
  kNumeric,
  kTextOrNumeric,
  kTextCastOrText,
  kTyped,
  kIntegerKindOrEnum,
  kFloatOrWideKind,    // single, double, int128 or uint128
  kStrSource,          // a text cast, text or numeric
  kWstrSource,         // text, numeric or a text cast
  kNumericOrNumericCast,
};

// How a rule's result is formed.
enum class Yield : uint8_t {
  kFixed,    // the row's type
  kAnyPtr,
  kWide1,    // the fixed-length wstring of length 1
  kLen,
  kAsc,
  kSgn,
  kStrptr,
  kVarptr,
  kMath,
  kSameKind,
  kStr,
  kWstr,
  kTextLike,
};

struct BuiltinRule {
  std::string_view name;
  Need need;
  Yield yield;
  int32_t type;  // builtin number for kFixed
};

// Tried in order; a name may have several rows, and a row whose need is
// missing fails over to the next row and at last to the fallback rules.
constexpr BuiltinRule kBuiltinRules[] = {
    {"offsetof", Need::kTwoArgs, Yield::kFixed, kTyInteger},
    {"allocate", Need::kNothing, Yield::kAnyPtr, 0},
    {"callocate", Need::kNothing, Yield::kAnyPtr, 0},
    {"reallocate", Need::kNothing, Yield::kAnyPtr, 0},
    {"len", Need::kNothing, Yield::kLen, 0},
    {"sizeof", Need::kNothing, Yield::kFixed, kTyInteger},
    {"lbound", Need::kArrayOrSpan, Yield::kFixed, kTyInteger},
    {"ubound", Need::kArrayOrSpan, Yield::kFixed, kTyInteger},
    {"instrrev", Need::kText, Yield::kFixed, kTyInteger},
    {"instr", Need::kTextNotThreeArgs, Yield::kFixed, kTyInteger},
    {"instr", Need::kSecondArgText, Yield::kFixed, kTyInteger},
    {"asc", Need::kText, Yield::kAsc, 0},
    {"val", Need::kText, Yield::kFixed, kTyDouble},
    {"vallng", Need::kText, Yield::kFixed, kTyLongint},
    {"valulng", Need::kText, Yield::kFixed, kTyUlongint},
    {"valint", Need::kText, Yield::kFixed, kTyLong},
    {"valuint", Need::kText, Yield::kFixed, kTyUlong},
    {"peek", Need::kNumericOrPointer, Yield::kFixed, kTyUbyte},
    {"sgn", Need::kNumericNotPointer, Yield::kSgn, 0},
    {"dir", Need::kNothing, Yield::kFixed, kTyString},
    {"screen", Need::kTwoOrThreeArgs, Yield::kFixed, kTyUlong},
    {"name", Need::kTwoArgs, Yield::kFixed, kTyLong},
    {"bit", Need::kNumericNotPointer, Yield::kFixed, kTyLongint},
    {"bitset", Need::kNumericNotPointer, Yield::kFixed, kTyLongint},
    {"bitreset", Need::kNumericNotPointer, Yield::kFixed, kTyLongint},
    {"wchr", Need::kNumeric, Yield::kWide1, 0},
    {"chr", Need::kNumeric, Yield::kFixed, kTyString},
    {"mki", Need::kNumeric, Yield::kFixed, kTyString},
    {"mkl", Need::kNumeric, Yield::kFixed, kTyString},
    {"mks", Need::kNumeric, Yield::kFixed, kTyString},
    {"mkd", Need::kNumeric, Yield::kFixed, kTyString},
    {"mkshort", Need::kNumeric, Yield::kFixed, kTyString},
    {"mklongint", Need::kNumeric, Yield::kFixed, kTyString},
    {"cvi", Need::kTextOrNumeric, Yield::kFixed, kTyInteger},
    {"cvl", Need::kTextOrNumeric, Yield::kFixed, kTyLong},
    {"cvs", Need::kTextOrNumeric, Yield::kFixed, kTySingle},
    {"cvd", Need::kTextOrNumeric, Yield::kFixed, kTyDouble},
    {"cvshort", Need::kTextOrNumeric, Yield::kFixed, kTyShort},
    {"cvlongint", Need::kTextOrNumeric, Yield::kFixed, kTyLongint},
    {"strptr", Need::kTextCastOrText, Yield::kStrptr, 0},
    {"sadd", Need::kTextCastOrText, Yield::kStrptr, 0},
    {"varptr", Need::kTyped, Yield::kVarptr, 0},
    {"sin", Need::kNumericNotPointer, Yield::kMath, 0},
    {"cos", Need::kNumericNotPointer, Yield::kMath, 0},
    {"tan", Need::kNumericNotPointer, Yield::kMath, 0},
    {"atn", Need::kNumericNotPointer, Yield::kMath, 0},
    {"asin", Need::kNumericNotPointer, Yield::kMath, 0},
    {"acos", Need::kNumericNotPointer, Yield::kMath, 0},
    {"exp", Need::kNumericNotPointer, Yield::kMath, 0},
    {"log", Need::kNumericNotPointer, Yield::kMath, 0},
    {"sqr", Need::kNumericNotPointer, Yield::kMath, 0},
    {"atan2", Need::kNumericNotPointer, Yield::kMath, 0},
    {"abs", Need::kIntegerKindOrEnum, Yield::kFixed, kTyInteger},
    {"int", Need::kIntegerKindOrEnum, Yield::kFixed, kTyInteger},
    {"fix", Need::kIntegerKindOrEnum, Yield::kFixed, kTyInteger},
    {"frac", Need::kIntegerKindOrEnum, Yield::kFixed, kTyInteger},
    {"abs", Need::kFloatOrWideKind, Yield::kSameKind, 0},
    {"int", Need::kFloatOrWideKind, Yield::kSameKind, 0},
    {"fix", Need::kFloatOrWideKind, Yield::kSameKind, 0},
    {"frac", Need::kFloatOrWideKind, Yield::kSameKind, 0},
    {"str", Need::kStrSource, Yield::kStr, 0},
    {"wstr", Need::kWstrSource, Yield::kWstr, 0},
    {"space", Need::kNumericOrNumericCast, Yield::kFixed, kTyString},
    {"wspace", Need::kNumericOrNumericCast, Yield::kWide1, 0},
    {"string", Need::kNothing, Yield::kFixed, kTyString},
    {"wstring", Need::kNothing, Yield::kWide1, 0},
    {"hex", Need::kNumeric, Yield::kFixed, kTyString},
    {"oct", Need::kNumeric, Yield::kFixed, kTyString},
    {"bin", Need::kNumeric, Yield::kFixed, kTyString},
    {"whex", Need::kNumeric, Yield::kWide1, 0},
    {"woct", Need::kNumeric, Yield::kWide1, 0},
    {"wbin", Need::kNumeric, Yield::kWide1, 0},
    {"trim", Need::kText, Yield::kTextLike, 0},
    {"ltrim", Need::kText, Yield::kTextLike, 0},
    {"rtrim", Need::kText, Yield::kTextLike, 0},
    {"ucase", Need::kText, Yield::kTextLike, 0},
    {"lcase", Need::kText, Yield::kTextLike, 0},
    {"mid", Need::kText, Yield::kTextLike, 0},
    {"left", Need::kText, Yield::kTextLike, 0},
    {"right", Need::kText, Yield::kTextLike, 0},
    {"imagecreate", Need::kNothing, Yield::kAnyPtr, 0},
    {"rgb", Need::kNothing, Yield::kFixed, kTyUlong},
    {"rgba", Need::kNothing, Yield::kFixed, kTyUlong},
    {"point", Need::kNothing, Yield::kFixed, kTyUlong},
};

// The conversion builtins of one argument and the type each names.
constexpr FixedBuiltin kConversionBuiltins[] = {
    {"cbyte", kTyByte},
    {"cubyte", kTyUbyte},
    {"cshort", kTyShort},
    {"cushort", kTyUshort},
    {"clng", kTyLong},
    {"culng", kTyUlong},
    {"cint", kTyInteger},
    {"cuint", kTyUinteger},
    {"clngint", kTyLongint},
    {"culngint", kTyUlongint},
    {"csng", kTySingle},
    {"cdbl", kTyDouble},
    {"cbool", kTyBoolean},
};

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsMathName(std::string_view n) { return MathBuiltinArity(n) != 0; }

// The first argument as the rules see it.
struct ArgProfile {
  int32_t type = 0;   // T, as typed
  int32_t plain = 0;  // T unqualified, one byref removed
  int kind = 0;       // K, a builtin number or 0
  bool text = false;
  bool numeric = false;
  bool notPointer = true;
  bool array = false;
  bool typed = false;
};

bool IsFixedTextElement(int b) { return b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr; }

bool IsNumericKind(int k) { return (k >= kTyByte && k <= kTyBoolean) || k == kTyInt128 || k == kTyUint128; }

// Whether `node` reads one character through a zstring or wstring pointer
// (zp[1], *zp), which the build reads as that character's code.
bool ReadsOneCharacter(Typer& t, int32_t node) {
  const uint16_t kind = typer::Kind(t, node);
  if (kind != N_INDEX && kind != N_DEREF) return false;
  const int32_t through = kind == N_INDEX ? typer::List(t, node).head : typer::Unary(t, node).operand;
  return TypeKindOf(*t.types, UnqualifiedNoByref(*t.types, NodeType(*t.info, through))) == kTkPointer;
}

ArgProfile ProfileOf(Typer& t, const CallView& call, std::string_view name) {
  ArgProfile p;
  if (call.args.empty()) return p;
  TypeTable& types = *t.types;
  const int32_t arg = call.args[0];
  p.type = TypeExpression(t, arg);
  p.plain = UnqualifiedNoByref(types, p.type);
  p.typed = p.type != 0;
  const uint8_t tk = TypeKindOf(types, p.plain);
  const int element = tk == kTkArray ? TypeBuiltinOf(types, TypeUnqualified(types, TypeBaseOf(types, p.plain))) : 0;
  int32_t kindType = 0;
  if (HasUstringPart(t, arg)) {
    kindType = kTyUstring;
  } else if (p.typed) {
    if (tk == kTkArray && IsFixedTextElement(element)) {
      kindType = element;
    } else if (tk == kTkBuiltin) {
      kindType = p.plain;
    } else {
      if (IsMathName(name)) kindType = UdtConversionTarget(t, p.plain, false, 0);
      if (kindType == 0) kindType = UdtStringCastType(t, p.plain);
      // These builtins take text of any kind, so the user type's cast that
      // serves text best decides which.
      if (OneOf(name, {"left", "right", "val", "valint", "vallng", "valuint", "valulng"})) {
        int32_t status = 1, textClass = 0;
        ChooseCastForText(t, p.plain, name == "left" || name == "right", &status, &textClass);
        if (status == 0) kindType = textClass == 3 ? kTyWstring : textClass == 2 ? kTyUstring : kTyString;
      }
    }
  }
  p.kind = TypeBuiltinOf(types, kindType);
  if (p.kind == kTyFixustr) p.kind = name == "wstr" ? 0 : kTyUstring;
  p.text = p.kind == kTyString || p.kind == kTyZstring || p.kind == kTyWstring || p.kind == kTyUstring ||
           p.kind == kTyFixstr;
  p.notPointer = tk != kTkPointer;
  p.array = tk == kTkArray && !IsFixedTextElement(element);
  p.numeric = IsNumericKind(p.kind) || tk == kTkPointer || tk == kTkEnum || p.array;
  // A character read through a text pointer (Chr(zp[1])) is its code.
  if ((p.kind == kTyZstring || p.kind == kTyWstring) && (name == "chr" || name == "wchr"))
    p.numeric = p.numeric || ReadsOneCharacter(t, arg);
  return p;
}

int32_t Wide1(TypeTable& types) { return InternArrayType(types, kTyWstring, 1, 1, nullptr); }

int32_t AnyPtr(TypeTable& types) { return PointerTo(types, kTyAny); }

bool NeedHolds(Typer& t, const CallView& call, const ArgProfile& p, Need need) {
  const size_t n = call.args.size();
  switch (need) {
    case Need::kNothing: return true;
    case Need::kTwoArgs: return n == 2;
    case Need::kTwoOrThreeArgs: return n == 2 || n == 3;
    case Need::kArrayOrSpan: return p.array || IsSpanType(*t.types, p.plain);
    case Need::kText: return p.text;
    case Need::kTextNotThreeArgs: return n != 3 && p.text;
    case Need::kSecondArgText: {
      if (n != 3) return false;
      const int k = SecondArgumentTextKind(t, call.node);
      return k == kTyString || k == kTyZstring || k == kTyWstring || k == kTyUstring || k == kTyFixstr ||
             k == kTyFixustr;
    }
    case Need::kNumericOrPointer: return p.numeric || !p.notPointer;
    case Need::kNumericNotPointer: return p.numeric && p.notPointer;
    case Need::kNumeric: return p.numeric;
    case Need::kTextOrNumeric: return p.text || p.numeric;
    case Need::kTextCastOrText: return p.text || UdtStringCastType(t, p.plain) != 0;
    case Need::kTyped: return p.typed;
    case Need::kIntegerKindOrEnum:
      return (p.kind >= kTyByte && p.kind <= kTyUlongint) || (p.kind == 0 && TypeKindOf(*t.types, p.plain) == kTkEnum);
    case Need::kFloatOrWideKind:
      return p.kind == kTySingle || p.kind == kTyDouble || p.kind == kTyInt128 || p.kind == kTyUint128;
    case Need::kStrSource: return p.text || p.numeric || UdtStringCastType(t, p.plain) != 0;
    case Need::kWstrSource: return p.text || p.numeric || UdtStringCastType(t, p.plain) != 0;
    case Need::kNumericOrNumericCast: return p.numeric || UdtConversionTarget(t, p.plain, false, 0) != 0;
  }
  return false;
}

int32_t StrptrType(Typer& t, const ArgProfile& p) {
  TypeTable& types = *t.types;
  if (TypeKindOf(types, p.plain) == kTkUdt) {
    if (int32_t cast = UdtStringCastType(t, p.plain)) return PointerTo(types, cast);
  }
  if (p.kind == kTyWstring) return PointerTo(types, kTyWstring);
  const bool isConst = (p.kind == kTyString || p.kind == kTyUstring) &&
                       TypeIsConst(types, TypeKindOf(types, p.type) == kTkByref ? TypeBaseOf(types, p.type) : p.type);
  int32_t unit = p.kind == kTyUstring ? kTyUshort : kTyZstring;
  if (isConst) unit = TypeQualified(types, unit, kTfConst);
  return PointerTo(types, unit);
}

int32_t YieldOf(Typer& t, const CallView& call, const ArgProfile& p, const BuiltinRule& rule, std::string_view name) {
  TypeTable& types = *t.types;
  switch (rule.yield) {
    case Yield::kFixed: return rule.type;
    case Yield::kAnyPtr: return AnyPtr(types);
    case Yield::kWide1: return Wide1(types);
    case Yield::kLen: {
      if (name == "len" && !call.args.empty() && TypeKindOf(types, p.plain) == kTkUdt) {
        if (int32_t op = LenOperatorOf(t, p.plain)) {
          SetNodeDecision(*t.info, call.args[0], op);
          return StripByref(types, SymbolAt(*t.symbols, op)->type);
        }
      }
      return kTyInteger;
    }
    case Yield::kAsc: return p.kind == kTyUstring && TypeKindOf(types, p.plain) != kTkUdt ? kTyLong : kTyUlong;
    case Yield::kSgn: return p.plain == kTySingle || p.plain == kTyDouble ? p.plain : kTyInteger;
    case Yield::kStrptr: return StrptrType(t, p);
    case Yield::kVarptr: return PointerTo(types, p.type);
    case Yield::kMath: return p.kind == kTySingle ? kTySingle : kTyDouble;
    case Yield::kSameKind: return p.kind;
    case Yield::kStr: {
      if (TypeKindOf(types, p.plain) == kTkUdt) {
        const int32_t cast = UdtStringCastType(t, p.plain);
        if (cast == kTyWstring && DerivesFromWstring(t, p.plain)) return kTyString;
        if (cast) return cast;
      }
      return kTyString;
    }
    case Yield::kWstr: {
      if (TypeKindOf(types, p.plain) == kTkArray &&
          TypeBuiltinOf(types, TypeUnqualified(types, TypeBaseOf(types, p.plain))) == kTyWstring) {
        const int32_t n = TypeLengthOf(types, p.plain);
        if (n >= 2) return InternArrayType(types, kTyWstring, 1, n, nullptr);
      }
      return Wide1(types);
    }
    case Yield::kTextLike:
      return p.kind == kTyWstring ? Wide1(types) : p.kind == kTyUstring ? kTyUstring : kTyString;
  }
  return 0;
}

// cast( R, v ) and cptr( R, v ): the target type when the value may take it.
int32_t CastCallType(Typer& t, const CallView& call, std::string_view name) {
  TypeTable& types = *t.types;
  const int32_t typeArg = call.args[0];
  if (NodeKindAt(*t.tree, typeArg) != N_TYPEREF) return 0;
  const int32_t R = NodeType(*t.info, typeArg);
  if (R == 0) return 0;
  int32_t V = TypeExpression(t, call.args[1]);
  if (IsThisParameter(t, call.args[1]) && TypeKindOf(types, StripByref(types, V)) == kTkPointer)
    V = TypeBaseOf(types, StripByref(types, V));
  if (V == 0 || TypeFlagBit6(types, V) || TypeFlagBit6(types, R)) return R;
  const int32_t v = UnqualifiedNoByref(types, V);
  const int32_t r = UnqualifiedNoByref(types, R);
  const bool vPointer = TypeKindOf(types, v) == kTkPointer;
  const bool vPointerInt = TypeKindOf(types, v) == kTkBuiltin && IsPointerSizedInteger(types, TypeBuiltinOf(types, v));
  if (TypeKindOf(types, r) == kTkPointer) {
    if (!vPointer && !vPointerInt) return UdtConversionTarget(t, v, true, 0) ? R : 0;
    if (vPointer) CheckPointerCastChain(t, call.node, v, r);
    return R;
  }
  if (r == kTyString || r == kTyZstring || r == kTyWstring || r == kTyUstring)
    return TextCastAccepts(t, v, r) || r == v ? R : 0;
  if (name == "cptr") return 0;
  const bool rPointerInt = TypeKindOf(types, r) == kTkBuiltin && IsPointerSizedInteger(types, TypeBuiltinOf(types, r));
  return !vPointer || rPointerInt ? R : 0;
}

bool IsPresent(const SyntaxTree& tree, int32_t node) {
  if (node <= 0 || node > NodeCount(tree)) return false;
  const uint16_t k = NodeKindAt(tree, node);
  return k != N_NONE && k != N_ERROR && k != N_ELIDED;
}

int32_t ProcptrType(Typer& t, const CallView& call) {
  if (call.args.size() != 1 && call.args.size() != 2) return 0;
  bool selector = false;
  if (call.args.size() == 2 && IsPresent(*t.tree, call.args[1])) {
    if (IsVirtualName(t, call.args[1])) return kTyLongint;
    selector = true;
  }
  const int32_t ref = call.args[0];
  const uint16_t k = NodeKindAt(*t.tree, ref);
  if (k != N_IDENT && k != N_MEMBER) return 0;
  if (int32_t chosen = ProcptrTarget(t, ref, call.node)) {
    SetNodeSymbol(*t.info, ref, chosen);
    return ProcPointerType(t, chosen);
  }
  if (selector) return 0;
  if (int32_t own = ProcPointerType(t, NodeSymbol(*t.info, ref))) return own;
  // A built-in without a procedure of the program's own is a runtime
  // routine: its address is an untyped pointer.
  if (k == N_IDENT && NodeSymbol(*t.info, ref) == 0 && IsBuiltinCallName(CalleeLowerName(t, ref)))
    return AnyPtr(*t.types);
  return 0;
}

int32_t IifType(Typer& t, const CallView& call) {
  TypeTable& types = *t.types;
  int32_t a = TypeExpression(t, call.args[1]), b = TypeExpression(t, call.args[2]);
  a = StringOrUstringType(t, call.args[1], a);
  b = StringOrUstringType(t, call.args[2], b);
  if (a == b) {
    // Two arms of one String * N or ZString * N type give the chosen arm's
    // text, as arms of two text types do: a string, not a buffer that the
    // call would have to own.
    const int fixed = TypeBuiltinOf(types, FixedStringBase(types, a));
    return fixed == kTyFixstr || fixed == kTyZstring ? kTyString : a;
  }
  if (a == 0) return b;
  if (b == 0) return a;
  const bool aSlice = StrSliceTextKind(types, a) != 0, bSlice = StrSliceTextKind(types, b) != 0;
  if (aSlice != bSlice) {
    if (int32_t mix = SliceMixResultType(types, a, b)) return mix;
  }
  const bool aBool = TypeUnqualified(types, a) == kTyBoolean, bBool = TypeUnqualified(types, b) == kTyBoolean;
  if (aBool != bBool) {
    if (aBool && IsArithmeticOrEnum(types, b)) return b;
    if (bBool && IsArithmeticOrEnum(types, a)) return a;
  }
  return CommonValueType(types, a, b);
}

int32_t FallbackType(Typer& t, const CallView& call, std::string_view name) {
  TypeTable& types = *t.types;
  const size_t n = call.args.size();
  if (name == "procptr") return ProcptrType(t, call);
  if (name == "iif") return n == 3 ? IifType(t, call) : 0;
  if (n != 1) return 0;
  const int32_t arg = TypeExpression(t, call.args[0]);
  for (const FixedBuiltin& c : kConversionBuiltins) {
    if (c.name != name) continue;
    if (TypeKindOf(types, UnqualifiedNoByref(types, arg)) == kTkPointer && !IsPointerSizedInteger(types, c.type))
      return 0;
    return c.type;
  }
  if (name == "csign" || name == "cunsg") return arg ? IntegerVariantOf(types, UnqualifiedNoByref(types, arg), name == "cunsg") : 0;
  return 0;
}

bool TakesStringName(std::string_view n) {
  return OneOf(n, {"asc", "val", "vallng", "valulng", "valint", "valuint", "trim", "ltrim", "rtrim", "ucase", "lcase",
                   "mid", "left", "right"});
}

// obj.totext( ) on a type that derives text.
int32_t DerivedTotextType(Typer& t, int32_t callee) {
  BinaryRecord m = BinaryOfNode(*t.tree, callee);
  if (NodeKindAt(*t.tree, m.right) != N_IDENT || !typer::LowerTextIs(t, typer::IdentName(t, m.right), "totext")) return 0;
  TypeTable& types = *t.types;
  int32_t type = TypeExpression(t, m.left);
  const bool arrow = NodeFlagsAt(*t.tree, callee) & NF_ARROW;
  for (int32_t steps = 0; steps < 7 && type != 0; ++steps) {
    const int32_t u = TypeUnqualified(types, type);
    const uint8_t k = TypeKindOf(types, u);
    if (k == kTkByref || k == kTkTypedef || (arrow && k == kTkPointer)) {
      type = TypeBaseOf(types, u);
      continue;
    }
    if (k == kTkUdt && (DerivedTypeChain(t, u, nullptr) & kDeriveSetText)) return kTyUstring;
    return 0;
  }
  return 0;
}

}  // namespace

bool IsBuiltinCallName(const std::string& lowerName) { return IsBuiltinName(lowerName); }

int32_t UnqualifiedNoByref(TypeTable& types, int32_t type) {
  return TypeUnqualified(types, StripByref(types, TypeUnqualified(types, type)));
}

bool OverloadTakesType(Typer& t, int32_t procedure, int32_t type) {
  return FirstOverloadWhere(t, procedure, [&](int32_t s) {
           NodeList params = typer::ProcParams(*t.tree, *t.symbols, s);
           return !params.empty() && UnqualifiedNoByref(*t.types, ParamNodeType(t, params[0])) == type;
         }) != 0;
}

namespace {

int32_t BuiltinStatementType(Typer& t, const CallView& view, std::string_view name) {
  TypeTable& types = *t.types;
  const int32_t call = view.node;
  const size_t n = view.args.size();
  const bool unbound = NodeSymbol(*t.info, view.callee) == 0;
  if (unbound) {
    if (EndsMayMatch(kUnboundFixedEnds, name))
      for (const FixedBuiltin& f : kUnboundFixedBuiltins)
        if (f.name == name) return f.type == kTyAny ? AnyPtr(types) : f.type;
    if (name == "move" && n == 1) return UnqualifiedNoByref(types, TypeExpression(t, view.args[0]));
  }
  if ((name == "__vxa_slice" || name == "__vxa_aslice") && n == 3) {
    TypeExpression(t, view.args[0]);
    return name == "__vxa_slice"
               ? StrSliceCallType(*t.tree, *t.symbols, types, *t.names, *t.info, ModuleScope(*t.symbols), call)
               : ArraySliceType(*t.tree, *t.symbols, types, *t.names, *t.info, call);
  }
  if (name == "__vx_query_symbol__" && n == 2) return kTyInteger;
  if (name == "cva_arg" && n == 2)
    return NodeKindAt(*t.tree, view.args[1]) == N_TYPEREF ? NodeType(*t.info, view.args[1]) : 0;
  if (name == "trycast" && n == 2)
    return NodeKindAt(*t.tree, view.args[0]) == N_TYPEREF ? NodeType(*t.info, view.args[0]) : 0;
  if (name == "peek" && n == 1) return kTyUbyte;
  if (name == "peek" && n == 2) return TypeOfTypeArgument(t, view.args[0]);
  if ((name == "cast" || name == "cptr") && n == 2) return CastCallType(t, view, name);

  const ArgProfile p = ProfileOf(t, view, name);
  ReportTakesString(t, call, name, p.typed && !p.text && TakesStringName(name));
  for (const BuiltinRule& rule : kBuiltinRules) {
    if (rule.name != name || !NeedHolds(t, view, p, rule.need)) continue;
    if (int32_t r = YieldOf(t, view, p, rule, name)) return r;
  }
  return FallbackType(t, view, name);
}

bool PreferBuiltin(Typer& t, const CallView& view, std::string_view lowerName, int32_t calleeSymbol, int32_t& type) {
  type = 0;
  const Symbol* head = SymbolAt(*t.symbols, calleeSymbol);
  if (!head) return false;
  const Scope* scope = ScopeAt(*t.symbols, head->scope);
  if (!scope || scope->kind >= kScopeNamespace) return false;
  NodeList argTypes;
  for (int32_t a : view.args) argTypes.push_back(UnqualifiedNoByref(*t.types, TypeExpression(t, a)));
  if (!argTypes.empty()) {
    if (argTypes[0] == 0) return false;
    if (TypeKindOf(*t.types, argTypes[0]) == kTkUdt && OverloadTakesType(t, calleeSymbol, argTypes[0])) return false;
  }
  const int32_t builtin = BuiltinStatementType(t, view, lowerName);
  if (builtin == 0) return false;
  const int32_t exact = FirstOverloadWhere(t, calleeSymbol, [&](int32_t s) {
    NodeList params = typer::ProcParams(*t.tree, *t.symbols, s);
    bool same = params.size() >= argTypes.size();
    for (size_t i = 0; same && i < argTypes.size(); ++i)
      same = argTypes[i] == UnqualifiedNoByref(*t.types, ParamNodeType(t, params[i]));
    return same;
  });
  if (exact != 0) return false;
  type = builtin;
  return true;
}

}  // namespace

bool PreferBuiltinCall(Typer& t, int32_t call, std::string_view lowerName, int32_t calleeSymbol, int32_t& type) {
  return PreferBuiltin(t, CallViewOf(t, call), lowerName, calleeSymbol, type);
}

int32_t TypeBuiltinStatement(Typer& t, int32_t call, std::string_view name) {
  return BuiltinStatementType(t, CallViewOf(t, call), name);
}

int32_t BareBuiltinNameType(Typer& t, int32_t ident) {
  if (NodeKindAt(*t.tree, ident) != N_IDENT || NodeSymbol(*t.info, ident) != 0) return 0;
  // Every unbound identifier comes here, and the five names asked for
  // below are short: a name of another length or first letter is none of
  // them and is turned away before it is lowered on the stack.
  const std::string_view written = InternedView(*t.names, typer::IdentName(t, ident));
  const size_t length = written.size();
  if (length != 3 && length != 5 && length != 6 && length != 10) return 0;
  const char first = static_cast<char>(written[0] | 0x20);
  if (first != 'd' && first != 'w' && first != 'g' && first != 's' && first != 'c') return 0;
  char buf[16];
  AsciiLowerBytes(written.data(), static_cast<int64_t>(written.size()), buf);
  const std::string_view name(buf, written.size());
  if (name == "dir") return kTyString;
  if (name != "width" && name != "getkey" && name != "screenlist" && name != "color") return 0;
  for (const FixedBuiltin& f : kUnboundFixedBuiltins)
    if (f.name == name) return f.type;
  return 0;
}

int32_t TypeBuiltinCall(Typer& t, int32_t call) {
  // Most calls are no builtin, so the view of the arguments is made only
  // for a builtin's name.
  if (typer::Kind(t, call) != N_CALL) return 0;
  const ListHeader h = typer::List(t, call);
  const int32_t callee = h.head;
  if (callee <= 0 || callee > NodeCount(*t.tree)) return 0;
  const uint16_t calleeKind = NodeKindAt(*t.tree, callee);
  const bool unbound = NodeSymbol(*t.info, callee) == 0;
  const size_t n = h.count > 0 ? static_cast<size_t>(h.count) : 0;
  if (n == 0 && calleeKind == N_MEMBER && unbound) {
    if (int32_t r = DerivedTotextType(t, callee)) return r;
  }
  if (calleeKind != N_IDENT) return 0;
  const int32_t writtenId = typer::IdentName(t, callee);
  const std::string_view written = InternedView(*t.names, writtenId);
  if (written.size() >= kCalleeNameRoom) return 0;
  // A head bound to a symbol is asked nothing before the builtin-name test,
  // so one whose name is known to be none is turned away unlowered.
  const uint8_t known = KnownBuiltinName(t, writtenId);
  if (known == 1 && !unbound) return 0;
  char lowered[kCalleeNameRoom];
  AsciiLowerBytes(written.data(), static_cast<int64_t>(written.size()), lowered);
  const std::string_view name(lowered, written.size());
  if (unbound) {
    if (name == "hashvalue" && n == 1) return kTyUlongint;
    if (name == "enumname" && n == 1) return kTyString;
    if (name == "enumcount" && n == 1) {
      const Symbol* e = SymbolAt(*t.symbols, NodeSymbol(*t.info, typer::Item(t, h.start, 0)));
      if (e && e->kind == kDeclEnum && e->type) return kTyInteger;
    }
    if (name == "enumvalue" && n == 2) {
      const Symbol* e = SymbolAt(*t.symbols, NodeSymbol(*t.info, typer::Item(t, h.start, 0)));
      if (e && e->kind == kDeclEnum) return e->type;
    }
  }
  if (known == 0 ? !NoteBuiltinName(t, writtenId, IsBuiltinName(name)) : known == 1) return 0;
  const CallView view = CallViewOf(t, call);
  const int32_t symbol = NodeSymbol(*t.info, callee);
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  if (!s) return BuiltinStatementType(t, view, name);
  if (s->kind == kDeclType) {
    if (s->type == 0) return BuiltinStatementType(t, view, name);
    return TypeKindOf(*t.types, TypeUnqualified(*t.types, s->type)) == kTkUdt ? 0 : BuiltinStatementType(t, view, name);
  }
  if (s->kind == kDeclProc) {
    const int32_t decl = static_cast<int32_t>(s->payload);
    const bool isOperator = decl > 0 && decl <= NodeCount(*t.tree) && NodeKindAt(*t.tree, decl) == N_PROC &&
                            DeclOfNode(*t.tree, decl).op == KW_OPERATOR;
    if (isOperator) {
      bool takesFirst = false;
      if (n >= 1) {
        const int32_t first = UnqualifiedNoByref(*t.types, TypeExpression(t, view.args[0]));
        takesFirst = TypeKindOf(*t.types, first) == kTkUdt && OverloadTakesType(t, symbol, first);
      }
      if (takesFirst && name != "cast" && name != "len" && name != "sizeof") return 0;
      // The builtin serves this call: the name stays bound to the operator
      // otherwise, and the call is built as a call of it, a number passed
      // where the operator takes its type. A len of the operator's type
      // keeps it: the builtin's typing chose the operator for it.
      const int32_t type = BuiltinStatementType(t, view, name);
      if (type != 0 && !takesFirst) SetNodeSymbol(*t.info, callee, 0);
      return type;
    }
    int32_t type = 0;
    if (PreferBuiltin(t, view, name, symbol, type)) {
      SetNodeSymbol(*t.info, callee, 0);
      return type;
    }
    return 0;
  }
  return BuiltinStatementType(t, view, name);
}

}  // namespace vexa
