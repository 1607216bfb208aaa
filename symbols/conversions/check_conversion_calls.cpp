// The built-in conversion and numeric functions given an argument they
// cannot take, lbound and ubound of what is not an array, and stores that
// squeeze a pointer into an integer of another width.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/conversions/builtin_math.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

int ConversionTarget(std::string_view name) {
  static constexpr struct {
    const char* name;
    int builtin;
  } kTargets[] = {{"cbyte", kTyByte},   {"cubyte", kTyUbyte},     {"cshort", kTyShort},  {"cushort", kTyUshort},
                  {"clng", kTyLong},    {"culng", kTyUlong},      {"cint", kTyInteger},  {"cuint", kTyUinteger},
                  {"clngint", kTyLongint}, {"culngint", kTyUlongint}, {"csng", kTySingle}, {"cdbl", kTyDouble}};
  for (const auto& t : kTargets)
    if (name == t.name) return t.builtin;
  return 0;
}

// Whether `name` is one of the space-separated words of `list` (which
// starts and ends with a space); every call of the unit asks, so no text is
// built for it.
bool InWordList(std::string_view list, std::string_view name) {
  if (name.empty()) return false;
  for (size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1))
    if (at > 0 && list[at - 1] == ' ' && at + name.size() < list.size() && list[at + name.size()] == ' ') return true;
  return false;
}

bool IsPlainUserType(Checker& k, int32_t t) {
  if (TypeKindAt(k, t) != kTkUdt || TypeNameOf(*k.types, t) == 0) return false;
  const std::string_view name = InternedView(*k.interner, TypeNameOf(*k.types, t));
  if (name.empty() || name[0] == '(' || name[0] == '$' || name[0] == '~') return false;
  return name.find('<') == std::string_view::npos && BaseTypeOf(k, t) == 0;
}

// Whether one of the type's cast members (64 at most) satisfies the test.
template <typename Test>
bool AnyCastResult(Checker& k, int32_t t, Test test) {
  int32_t c = FindTypeMember(k, t, "cast");
  for (int32_t steps = 0; c != 0 && steps < 64; ++steps, c = SymNextOverload(k, c))
    if (test(StripByref(k, SymTypeOf(k, c)))) return true;
  return false;
}

// Whether one of the type's casts gives a number (or an enum): the value
// then serves where a built-in takes a number.
bool CastYieldsNumber(Checker& k, int32_t t) {
  return AnyCastResult(k, t, [&](int32_t r) {
    const int rb = BuiltinOf(k, r);
    return TypeKindAt(k, r) == kTkEnum || (rb != 0 && rb != kTyVoid && !(rb >= kTyString && rb <= kTyUstring));
  });
}

// Whether a value of type S (byref removed) serves where a built-in takes
// a text, as the build converts it: a string of any kind, or a plain TYPE
// with a cast to one. Numbers, pointers, tuples and TYPEs without such a
// cast are no text. Other kinds are left to the typing.
bool RefusedAsText(Checker& k, int32_t S) {
  if (S == 0) return false;
  if (IsPlainNumberType(k, S) || TypeKindAt(k, S) == kTkPointer || IsTupleRecord(k, S)) return true;
  return IsPlainUserType(k, S) && !AnyCastResult(k, S, [&](int32_t r) {
           const int rb = BuiltinOf(k, r);
           return rb >= kTyString && rb <= kTyUstring;
         });
}

// Whether a value of type S (byref removed) is refused where a built-in
// takes a count or a position: a text converts to no number (Mid( s, "2" )
// took some other one), and neither does a tuple or a plain TYPE without a
// cast to a number. A TYPE is left to the caller when `typesToo` is false.
bool RefusedAsCount(Checker& k, int32_t S, bool typesToo) {
  if (S == 0) return false;
  if (IsStringBuiltin(BuiltinOf(k, S)) || FixedStringBase(*k.types, S) != 0 || IsTupleRecord(k, S)) return true;
  return typesToo && IsPlainUserType(k, S) && !CastYieldsNumber(k, S);
}

std::string HeadName(Checker& k, int32_t head) { return NameText(k, LowerIdOf(k, IdentNameId(k, head))); }

// The builtins these rules judge, sorted; every other call is passed over
// without building its name.
bool MayBeJudgedBuiltin(Checker& k, int32_t head) {
  static constexpr std::string_view kJudged[] = {
      "abs", "acos", "allocate", "asin", "atan2", "atn", "bin", "callocate", "cast", "cbool", "cbyte", "cdbl",
      "chr", "cint", "clng", "clngint", "cos", "cshort", "csign", "csng", "cubyte", "cuint", "culng", "culngint",
      "cunsg", "cushort", "exp", "fix", "frac", "hex", "instr", "instrrev", "int", "lbound", "lcase", "left", "log",
      "mid", "oct", "peek", "reallocate", "right", "sadd", "sgn", "sin", "space", "sqr", "string", "strptr",
      "tan", "ubound", "ucase", "wbin", "wchr", "whex", "woct", "wspace", "wstring"};
  static_assert(std::is_sorted(std::begin(kJudged), std::end(kJudged)));
  static_assert([] {
    for (const MathBuiltin& m : kMathBuiltins)
      if (!std::binary_search(std::begin(kJudged), std::end(kJudged), m.name)) return false;
    return true;
  }(), "every math built-in is judged");
  // By first letter, the lengths of its names as bits: most names a unit
  // calls are turned away by these without a search.
  static constexpr std::array<uint32_t, 26> kLengths = [] {
    std::array<uint32_t, 26> lengths{};
    for (std::string_view j : kJudged) lengths[static_cast<size_t>(j[0] - 'a')] |= 1u << j.size();
    return lengths;
  }();
  // And the second letters of its names as bits, which turn away most of
  // the names of one length and first letter (a program's F1 ... F999).
  static constexpr std::array<uint32_t, 26> kSeconds = [] {
    std::array<uint32_t, 26> seconds{};
    for (std::string_view j : kJudged) seconds[static_cast<size_t>(j[0] - 'a')] |= 1u << (j[1] - 'a');
    return seconds;
  }();
  return NameTextFact(k, LowerIdOf(k, IdentNameId(k, head)), 1, [](std::string_view n) {
    if (n.size() < 2 || n.size() > 31 || n[0] < 'a' || n[0] > 'z' || n[1] < 'a' || n[1] > 'z' ||
        !((kLengths[static_cast<size_t>(n[0] - 'a')] >> n.size()) & 1u) ||
        !((kSeconds[static_cast<size_t>(n[0] - 'a')] >> (n[1] - 'a')) & 1u))
      return false;
    return std::binary_search(std::begin(kJudged), std::end(kJudged), n);
  });
}

}  // namespace

bool PointerDoesNotFit(Checker& k, int32_t D, int32_t S, int32_t v) {
  if (D == 0 || S == 0) return false;
  // Only a pointer can fail to fit, and most values are none.
  const int32_t s = StripByref(k, S);
  if (TypeKindAt(k, s) != kTkPointer) return false;
  v = UnwrapParens(k, v);
  if (v == 0) return false;
  const uint16_t kind = KindOf(k, v);
  if (kind == N_IDENT) {
    if (SymKindOf(k, SymOf(k, v)) == kDeclConst) return false;
  } else if (kind != N_MEMBER && kind != N_ADDROF) {
    return false;
  }
  const int32_t d = StripByref(k, D);
  const int b = BuiltinOf(k, d);
  if (b == kTyBoolean) return true;
  const bool integer = (b >= kTyByte && b <= kTyUlongint) || b == kTyInt128 || b == kTyUint128;
  return integer && TypeSizeOf(*k.types, d) * 8 != k.intWidth;
}

namespace {

// The rule below for a call of one of the judged names, out of line: the
// name and the reports' strings are then set up in no frame of the calls
// of other names, as nearly all are.
// The arguments of the built-ins that are counts, positions, character
// codes, sizes, dimensions or modes.
struct CountArgument {
  std::string_view name;
  int32_t index;  // -1: every argument (the codes of Chr)
};
constexpr CountArgument kCountArguments[] = {
    {"allocate", 0}, {"callocate", 0}, {"callocate", 1}, {"chr", -1},  {"lbound", 1}, {"lcase", 1},
    {"left", 1},     {"mid", 1},       {"mid", 2},       {"reallocate", 1}, {"right", 1},  {"space", 0},
    {"string", 0},   {"ubound", 1},    {"ucase", 1},     {"wchr", -1}, {"wspace", 0}, {"wstring", 0},
};

[[gnu::noinline]] void CheckJudgedBuiltinConversion(Checker& k, int32_t n, int32_t head, int32_t argc) {
  const std::string name = HeadName(k, head);
  const bool unbound = SymOf(k, head) == 0;
  for (const CountArgument& c : kCountArguments) {
    if (c.name != name || !unbound || SymOf(k, n) != 0 || c.index >= argc) continue;
    const int32_t from = c.index < 0 ? 0 : c.index, to = c.index < 0 ? argc : c.index + 1;
    for (int32_t i = from; i < to; ++i) {
      const int32_t a = ListItem(k, n, i);
      const int32_t S = StripByref(k, TypeOfNode(k, a));
      // A character read through a text pointer (Chr(zp[1])) is its code.
      if (IsCharAccessOfString(k, a, S)) continue;
      // The first code of Chr, a TYPE, has a report of its own below.
      if (RefusedAsCount(k, S, i > 0 || (c.name != "chr" && c.name != "wchr"))) {
        ReportAt(k, kVXA0928, a, name, TupleSpelling(k, S, 0));
        return;
      }
    }
  }
  // PEEK's address, after the type it may name: a tuple, or a TYPE with no
  // cast (to a number or a pointer), is none.
  if (name == "peek" && unbound && SymOf(k, n) == 0 && (argc == 1 || argc == 2)) {
    const int32_t a = ListItem(k, n, argc - 1);
    const int32_t S = StripByref(k, TypeOfNode(k, a));
    if (IsTupleRecord(k, S) || (IsPlainUserType(k, S) && FindTypeMember(k, S, "cast") == 0))
      ReportAt(k, kVXA0928, a, name, TupleSpelling(k, S, 0));
    return;
  }
  // InStr( [start,] s, t ) and InStrRev( s, t [, start] ): the text searched
  // and the one searched for, and a start that is a number.
  if ((name == "instr" || name == "instrrev") && unbound && SymOf(k, n) == 0 && (argc == 2 || argc == 3)) {
    const int32_t first = name == "instr" && argc == 3 ? 1 : 0;
    const int32_t start = argc == 2 ? -1 : first == 1 ? 0 : 2;
    for (int32_t i = first; i < first + 2; ++i) {
      const int32_t a = ListItem(k, n, i);
      if (RefusedAsText(k, StripByref(k, TypeOfNode(k, a)))) {
        ReportAt(k, kVXA0626, a, name);
        return;
      }
    }
    if (start >= 0) {
      const int32_t a = ListItem(k, n, start);
      const int32_t S = StripByref(k, TypeOfNode(k, a));
      if (RefusedAsCount(k, S, true)) ReportAt(k, kVXA0928, a, name, TupleSpelling(k, S, 0));
    }
    return;
  }
  if (name == "cast" && argc == 2) {
    const int T = BuiltinOf(k, Unqual(k, TypeOfNode(k, ListItem(k, n, 0))));
    if (T == 0 || SymOf(k, n) != 0) return;
    const int32_t S = StripByref(k, TypeOfNode(k, ListItem(k, n, 1)));
    // A tuple has no casts: it converts to nothing.
    if (IsTupleRecord(k, S)) ReportAt(k, kVXA0890, n, name, TupleSpelling(k, S, 0));
    if (S == 0 || !IsPlainUserType(k, S)) return;
    const bool hasCast = FindTypeMember(k, S, "cast") != 0;
    if (T >= kTyString && T <= kTyUstring && !hasCast) return;
    if (AnyCastResult(k, S, [&](int32_t r) { return BuiltinOf(k, r) == T; })) return;
    ReportAt(k, kVXA0890, n, name, TypeSpelling(*k.types, S));
    return;
  }
  // CSign and CUnsg give a number's other signedness: a TYPE or a tuple has
  // none, whatever casts it has, and the build would have nothing to make.
  if ((name == "csign" || name == "cunsg") && argc == 1 && unbound && SymOf(k, n) == 0) {
    const int32_t S = StripByref(k, TypeOfNode(k, ListItem(k, n, 0)));
    if (IsTupleRecord(k, S)) ReportAt(k, kVXA0890, n, name, TupleSpelling(k, S, 0));
    else if (IsPlainUserType(k, S)) ReportAt(k, kVXA0890, n, name, TypeSpelling(*k.types, S));
    return;
  }
  if (name == "cbool" && argc == 1 && unbound) {
    const int32_t a = ListItem(k, n, 0);
    const int32_t A = TypeOfNode(k, a);
    if (PointerDoesNotFit(k, BuiltinTypeId(kTyBoolean), A, a)) ReportAt(k, kVXA0890, n, name, TypeSpelling(*k.types, Unqual(k, A)));
    return;
  }
  if (const int T = ConversionTarget(name)) {
    if (!unbound || SymOf(k, n) != 0 || argc != 1) return;
    const int32_t S = StripByref(k, TypeOfNode(k, ListItem(k, n, 0)));
    if (S == 0) return;
    if (TypeKindAt(k, S) == kTkPointer) {
      const bool wide = k.intWidth == 64;
      const bool fits = wide ? (T == kTyInteger || T == kTyUinteger || T == kTyLongint || T == kTyUlongint)
                             : (T == kTyLong || T == kTyUlong || T == kTyInteger || T == kTyUinteger);
      if (!fits) ReportAt(k, kVXA0890, n, name, TypeSpelling(*k.types, S));
    } else if (IsPlainUserType(k, S)) {
      if (!AnyCastResult(k, S, [&](int32_t r) { return BuiltinOf(k, r) == T; }))
        ReportAt(k, kVXA0890, n, name, TypeSpelling(*k.types, S));
    } else if (IsTupleRecord(k, S)) {
      // A tuple has no casts: it converts to no number.
      ReportAt(k, kVXA0890, n, name, TupleSpelling(k, S, 0));
    }
    return;
  }
  if (const int32_t arity = MathBuiltinArity(name); arity != 0) {
    if (argc != arity) return;
    for (int32_t i = 0; i < argc; ++i) {
      const int32_t t = TypeOfNode(k, ListItem(k, n, i));
      if (t == 0) continue;
      const int32_t U = StripByref(k, t);
      bool refused = false;
      const int b = BuiltinOf(k, U);
      if (TypeKindAt(k, U) == kTkBuiltin) {
        refused = b >= kTyBoolean && b <= kTyUstring;
      } else if (TypeKindAt(k, U) == kTkPointer) {
        refused = true;
      } else if (TypeKindAt(k, U) == kTkArray) {
        refused = FixedStringBase(*k.types, U) != 0;
      } else if (IsTupleRecord(k, U)) {
        // Compiler-made like the records accepted below, but no number.
        refused = true;
      } else if (TypeKindAt(k, U) == kTkUdt) {
        bool accepted = false;
        int32_t cand = SymOf(k, head);
        if (cand == 0) cand = LookupName(*k.symbols, ScopeForNode(k, n), LowerIdOf(k, IdentNameId(k, head)));
        for (int32_t steps = 0; cand != 0 && steps < 64 && !accepted; ++steps, cand = SymNextOverload(k, cand)) {
          const int32_t decl = SymDeclNodeOf(k, cand);
          if (KindOf(k, decl) != N_PROC) continue;
          const DeclRecord& d = NodeDeclRecord(k, decl);
          for (int32_t j = 0; j < d.count; ++j) {
            const int32_t p = DeclItem(k, d, j);
            if (KindOf(k, p) != N_PARAM) continue;
            accepted = StripByref(k, TypeOfNode(k, NodeDeclRecord(k, p).a)) == U;
            break;
          }
        }
        const std::string_view un = InternedView(*k.interner, TypeNameOf(*k.types, U));
        if (!accepted && (TypeNameOf(*k.types, U) == 0 || un.empty() || un[0] == '(' || un[0] == '$' || un[0] == '~' ||
                          un.find('<') != std::string_view::npos ||
                          (BaseTypeOf(k, U) != 0 && TypeKindAt(k, BaseTypeOf(k, U)) != kTkUdt)))
          accepted = true;
        refused = !accepted && !CastYieldsNumber(k, U);
      }
      if (refused) {
        ReportAt(k, kVXA0928, n, name, TupleSpelling(k, Unqual(k, t), 0));
        return;
      }
    }
    return;
  }
  if ((name == "strptr" || name == "sadd") && argc == 1) {
    const int32_t a = ListItem(k, n, 0);
    const int32_t S = StripByref(k, TypeOfNode(k, a));
    if (S != 0 && IsPlainUserType(k, S) && FindTypeMember(k, S, "cast") != 0) ReportAt(k, kVXA0698, a);
    return;
  }
  if (InWordList(" hex oct bin whex woct wbin chr wchr ", name) && unbound) {
    const int32_t a = ListItem(k, n, 0);
    const int32_t S = StripByref(k, TypeOfNode(k, a));
    if (S == 0) return;
    const bool chr = name.size() >= 3 && name.compare(name.size() - 3, 3, "chr") == 0;
    if (!chr && (IsStringBuiltin(BuiltinOf(k, S)) || FixedStringBase(*k.types, S) != 0 || IsTupleRecord(k, S))) {
      ReportAt(k, kVXA0928, n, name, TupleSpelling(k, S, 0));
      return;
    }
    if (TypeKindAt(k, S) == kTkUdt && TypeNameOf(*k.types, S) != 0) {
      const std::string_view sn = InternedView(*k.interner, TypeNameOf(*k.types, S));
      if (!sn.empty() && sn[0] != '(' && sn[0] != '$' && sn[0] != '~') {
        if (chr) ReportAt(k, kVXA0698, a);
        else ReportAt(k, kVXA0660, n, name);
      }
    }
  }
}

}  // namespace

void CheckBuiltinConversion(Checker& k, int32_t n) {
  const CallFacts f = CallFactsOf(k, n);
  const int32_t head = f.head;
  const int32_t argc = f.argc;
  if (head == 0 || argc < 1 || f.headKind != N_IDENT || !MayBeJudgedBuiltin(k, head)) return;
  CheckJudgedBuiltinConversion(k, n, head, argc);
}

void CheckBoundArgument(Checker& k, int32_t n) {
  const CallFacts f = CallFactsOf(k, n);
  if (f.argc < 1 || !f.unboundIdent || f.sym != 0 || (f.word != kWordLbound && f.word != kWordUbound)) return;
  const std::string name = f.word == kWordLbound ? "lbound" : "ubound";
  const int32_t a = ListItem(k, n, 0);
  const int32_t U = StripByref(k, TypeOfNode(k, a));
  if (U == 0) return;
  if ((TypeKindAt(k, U) == kTkArray && FixedStringBase(*k.types, U) == 0) || IsSpanType(*k.types, U)) return;
  ReportAt(k, kVXA1023, a, name, TypeSpelling(*k.types, U));
}

namespace {

// Whether a type is plainly no pointer, read from its entry alone: not
// const (the rule's Unqual may make its plain twin), no byref and no
// pointer. PointerDoesNotFit answers no for such a value.
[[gnu::always_inline]] inline bool PlainlyNoPointer(const Checker& k, int32_t type) {
  const TypeEntry* e = TypeEntryOrNull(*k.types, type);
  return e && !(e->flags & kTfConst) && e->kind != kTkPointer && e->kind != kTkByref;
}

}  // namespace

void CheckPointerNarrowing(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (KindOf(k, n) == N_AMBIGUOUS) {
    if (NodeStmtClass(*k.nodeInfo, n) != kStmtAssign || d.a == 0 || d.b == 0) return;
    const int32_t T = TypeOfNode(k, d.a);
    const int32_t V = TypeOfNode(k, d.b);
    if (!PlainlyNoPointer(k, V) && PointerDoesNotFit(k, T, V, d.b))
      ReportSpellingType(k, kVXA0910, n, Unqual(k, T));
    return;
  }
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (KindOf(k, item) != N_VAR_ITEM || (FlagsOf(k, item) & NF_ARRAY)) continue;
    const DeclRecord& id = NodeDeclRecord(k, item);
    if (id.a == 0 || id.b == 0) continue;
    const int32_t T = TypeOfNode(k, id.a);
    const int32_t V = TypeOfNode(k, id.b);
    if (!PlainlyNoPointer(k, V) && PointerDoesNotFit(k, T, V, id.b))
      ReportSpellingType(k, kVXA0910, item, Unqual(k, T));
  }
}

}  // namespace vexa
