// Operators: which operators may be declared where and with how many
// parameters, and the built-in unary, dereference, address, index, arrow
// and compound-assignment operators on operands that cannot take them.
// Also the shared predicates of the operator checks: operand classes,
// compound spellings, the once-per-place VXA0820 and the index of the
// unit's procedures by name.
#include <initializer_list>
#include <string>
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (name == n) return true;
  return false;
}

bool IsMembersOnly(std::string_view name) {
  return IsOneOf(name, {"let", "cast", "[]", "+=", "-=", "*=", "/=", "\\=", "^=", "&=", "mod=", "shl=", "shr=",
                        "and=", "or=", "xor=", "eqv=", "imp=", "@", "new", "new[]", "delete", "delete[]", "for",
                        "step", "next"});
}

bool IsNeverMember(std::string_view name) {
  return IsOneOf(name, {"+", "-", "*", "/", "\\", "mod", "shl", "shr", "and", "or", "xor", "imp", "eqv", "^",
                        "&", "=", "<>", "<", ">", "<=", ">=", "not", "abs", "sgn", "fix", "frac", "int", "exp",
                        "log", "sin", "asin", "cos", "acos", "tan", "atn", "len", "->"});
}

// Parameter counts of the operators whose count is fixed; false when none.
bool OperatorArity(std::string_view name, bool member, int32_t& lo, int32_t& hi) {
  if (member) {
    if (IsOneOf(name, {"let", "+=", "-=", "*=", "/=", "\\=", "^=", "&=", "mod=", "shl=", "shr=", "and=", "or=",
                       "xor=", "eqv=", "imp=", "[]", "new", "new[]", "delete", "delete[]"})) {
      lo = hi = 1;
      return true;
    }
    if (name == "cast") return lo = hi = 0, true;
    if (name == "for" || name == "step") return lo = 0, hi = 1, true;
    if (name == "next") return lo = 1, hi = 2, true;
    return false;
  }
  if (IsOneOf(name, {"=", "<>", "<", ">", "<=", ">=", "/", "\\", "mod", "shl", "shr", "and", "or", "xor", "imp",
                     "eqv", "^", "&"}))
    return lo = hi = 2, true;
  if (name == "+" || name == "-" || name == "*") return lo = 1, hi = 2, true;
  if (IsOneOf(name, {"not", "abs", "sgn", "fix", "frac", "int", "exp", "log", "sin", "asin", "cos", "acos", "tan",
                     "atn", "len", "->"}))
    return lo = hi = 1, true;
  return false;
}

std::string OperatorName(Checker& k, int32_t proc) {
  std::string name = NameText(k, static_cast<int32_t>(NodeDeclRecord(k, proc).name));
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

bool IsOperatorDecl(Checker& k, int32_t proc) { return IsOperatorRecord(NodeDeclRecord(k, proc)); }
bool IsMemberOperator(Checker& k, int32_t proc) { return OwnerTypeOfProc(k, proc) != 0; }

bool IsStringSliceType(Checker& k, int32_t t) { return t != 0 && StrSliceTextKind(*k.types, t) != 0; }

}  // namespace

int32_t OperandClassOf(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  switch (TypeKindAt(k, t)) {
    case kTkBuiltin: {
      const int b = BuiltinOf(k, t);
      if ((b >= kTyByte && b <= kTyBoolean) || b == kTyInt128 || b == kTyUint128) return 1;
      if (IsStringBuiltin(b)) return 2;
      return 0;
    }
    case kTkPointer:
    case kTkEnum: return 1;
    case kTkArray: return IsStringBuiltin(BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, t)))) ? 2 : 0;
    default: return 0;
  }
}

namespace {

// Whether CompoundOpSpelling spells the operator, without spelling it.
inline bool IsCompoundOp(uint16_t op) {
  switch (op) {
    case TK_PLUSEQ: case TK_MINUSEQ: case TK_STAREQ: case TK_SLASHEQ: case TK_BSLASHEQ: case TK_CARETEQ:
    case TK_AMPEQ: case KW_AND: case KW_EQV: case KW_IMP: case KW_MOD: case KW_OR: case KW_SHL: case KW_SHR:
    case KW_XOR: return true;
    default: return false;
  }
}

// An address taken with '@', or a number, a pointer or a text worked out
// by a built-in operator: held in no variable, field or element. (The
// value a call hands back is judged with the calls, CheckAddressOfCallValue.)
bool IsValueWithoutStorage(Checker& k, int32_t x) {
  if (KindOf(k, x) == N_ADDROF) return true;
  if (KindOf(k, x) != N_BINARY || SymOf(k, x) != 0) return false;
  const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, x)));
  if (TypeKindAt(k, t) == kTkPointer) return true;
  if (TypeKindAt(k, t) != kTkBuiltin) return false;
  // A constant text is pooled, and its address is that of the pool's copy.
  return !IsStringBuiltin(BuiltinOf(k, t)) || !IsConstStringExpr(k, x);
}

}  // namespace

std::string CompoundOpSpelling(uint16_t op) {
  switch (op) {
    case TK_PLUSEQ: return "+=";
    case TK_MINUSEQ: return "-=";
    case TK_STAREQ: return "*=";
    case TK_SLASHEQ: return "/=";
    case TK_BSLASHEQ: return "\\=";
    case TK_CARETEQ: return "^=";
    case TK_AMPEQ: return "&=";
    case KW_AND: return "and=";
    case KW_EQV: return "eqv=";
    case KW_IMP: return "imp=";
    case KW_MOD: return "mod=";
    case KW_OR: return "or=";
    case KW_SHL: return "shl=";
    case KW_SHR: return "shr=";
    case KW_XOR: return "xor=";
    default: return "";
  }
}

void ReportNoOperator(Checker& k, int32_t node, std::string_view text, int32_t op, int32_t left, int32_t right) {
  if (ReportedAt(k, kVXA0820, node)) return;
  ReportAt(k, kVXA0820, node, text);
  if (left != 0 && right != 0)
    AddRelatedNote(*k.sink, kVXA0900, SourceRange{},
                   OperandTypesNote(*k.types, op, left, right, TupleSpelling(k, left, 0), TupleSpelling(k, right, 0)));
}

bool InGenericOperatorBody(Checker& k) {
  const int32_t n = k.currentProc;
  if (n == 0) return false;
  const DeclRecord& d = NodeDeclRecord(k, n);
  return d.op == KW_OPERATOR && d.qualifier == 0 && NodeInstance(*k.nodeInfo, n) != 0;
}

int32_t ProcsByName(Checker& k, int32_t lowerName) {
  const int32_t count = SymbolCount(*k.symbols);
  for (; k.index.procIndexCursor <= count; ++k.index.procIndexCursor) {
    const int32_t s = k.index.procIndexCursor;
    if (SymKindOf(k, s) != kDeclProc) continue;
    const int32_t e = static_cast<int32_t>(k.index.procChainSymbol.size());
    k.index.procChainSymbol.push_back(s);
    k.index.procChainNext.push_back(-1);
    const int32_t key = LowerIdOf(k, SymNameOf(k, s));
    auto tail = k.index.procLastByName.find(key);
    if (tail != k.index.procLastByName.end()) k.index.procChainNext[static_cast<size_t>(tail->second)] = e;
    else k.index.procFirstByName[key] = e;
    k.index.procLastByName[key] = e;
  }
  auto it = k.index.procFirstByName.find(lowerName);
  return it == k.index.procFirstByName.end() ? -1 : it->second;
}

bool ProcNameExists(Checker& k, std::string_view text) { return ProcsByName(k, LowerIdOfText(k, text)) >= 0; }

void CheckMemberOnlyOperator(Checker& k, int32_t proc) {
  if (!IsOperatorDecl(k, proc) || (FlagsOf(k, proc) & NF_QUALIFIED) || IsMemberOperator(k, proc)) return;
  const std::string name = OperatorName(k, proc);
  if (IsMembersOnly(name)) ReportAt(k, kVXA0697, proc, name);
}

void CheckOperatorArity(Checker& k, int32_t proc) {
  if (!IsOperatorDecl(k, proc)) return;
  const std::string name = OperatorName(k, proc);
  int32_t lo = 0, hi = 0;
  if (!OperatorArity(name, IsMemberOperator(k, proc), lo, hi)) return;
  const int32_t n = ParamCount(k, proc);
  if (n >= lo && n <= hi) return;
  const std::string text = lo == hi ? std::to_string(lo) : std::to_string(lo) + " or " + std::to_string(hi);
  ReportAt(k, kVXA0789, proc, name, text);
}

void CheckOperatorResult(Checker& k, int32_t proc) {
  if (!IsOperatorDecl(k, proc) || NodeDeclRecord(k, proc).a != 0) return;
  // The operators of values and conversions give one; the assignments,
  // NEW, DELETE and the loop operators give none ([] is judged as parsed).
  const std::string name = OperatorName(k, proc);
  if (name != "cast" && !IsNeverMember(name)) return;
  ReportAt(k, kVXA0401, proc, "as");
  AddRelatedNote(*k.sink, kVXA0900, SourceRange{},
                 "operator '" + name + "' gives a value: write its type after the parameters, 'as' and the type");
}

void CheckOperatorOverloadable(Checker& k, int32_t proc) {
  if (!IsOperatorDecl(k, proc)) return;
  const std::string name = OperatorName(k, proc);
  if (name == "andalso" || name == "orelse") ReportAt(k, kVXA0792, proc, name);
  else if (IsMemberOperator(k, proc) && IsNeverMember(name)) ReportAt(k, kVXA0790, proc, name);
}

void CheckNotOverPointer(Checker& k, int32_t node) {
  uint16_t op = 0;
  const int32_t operand = NodeUnaryOperand(k, node, &op);
  if (op == KW_NOT && operand != 0 && TypeKindAt(k, Unqual(k, TypeOfNode(k, operand))) == kTkPointer)
    ReportAt(k, kVXA0707, node);
}

void CheckUnaryOperand(Checker& k, int32_t node) {
  uint16_t op = 0;
  const int32_t operand = NodeUnaryOperand(k, node, &op);
  if ((op != TK_PLUS && op != TK_MINUS && op != KW_NOT) || operand == 0 || SymOf(k, node) != 0) return;
  const int32_t t = StripByref(k, TypeOfNode(k, operand));
  const char* text = op == TK_PLUS ? "+" : op == TK_MINUS ? "-" : "not";
  if (TypeKindAt(k, t) == kTkUdt) {
    // A tuple is compiler-made too, but no operator takes one.
    if ((IsSyntheticUdt(k, t) && !IsTupleRecord(k, t)) || FindTypeMember(k, t, "cast") != 0) return;
    ReportNoOperator(k, node, text);
    return;
  }
  if (t == 0 || TypeOfNode(k, node) != 0 || OperandClassOf(k, t) == 0) return;
  if (TypeKindAt(k, t) == kTkPointer && op == KW_NOT) return;
  ReportNoOperator(k, node, text);
}

void CheckDerefAddrOf(Checker& k, int32_t node, uint16_t kind) {
  const int32_t operand = NodeUnaryOperand(k, node);
  if (operand == 0) return;
  // A named constant (CONST, an enum's member, TRUE) is a literal under
  // another name: it has no address, nor is it one.
  const int32_t named = UnwrapParens(k, operand);
  const uint8_t namedKind = SymKindOf(k, SymOf(k, named));
  const bool constant =
      (KindOf(k, named) == N_IDENT || KindOf(k, named) == N_MEMBER) &&
      (namedKind == kDeclConst || namedKind == kDeclEnumConst ||
       (KindOf(k, named) == N_IDENT && SymOf(k, named) == 0 && (IdentIs(k, named, "true") || IdentIs(k, named, "false"))));
  if (kind == N_ADDROF) {
    // In parentheses ('@(2)', a name dropped from '@a(2)') it is one still.
    if (KindOf(k, named) == N_INT_LIT || KindOf(k, named) == N_FLOAT_LIT || constant) ReportAt(k, kVXA0951, node);
    // An array named with empty parentheses is the whole array, whose
    // address no '@' gives: its elements' are taken one by one.
    else if (NamesWholeArray(k, operand, true)) ReportAt(k, kVXA0649, operand);
    // An address, or a sum worked out by no operator of a TYPE, is a value
    // held nowhere: it has no address of its own to take.
    else if (IsValueWithoutStorage(k, UnwrapParens(k, operand))) ReportAt(k, kVXA1282, operand, "@");
    return;
  }
  if (constant && TypeKindAt(k, StripByref(k, TypeOfNode(k, operand))) == kTkEnum) {
    ReportAt(k, kVXA0950, node);
    return;
  }
  if (KindOf(k, operand) == N_MEMBER) return;
  // A whole array, even of texts, is no pointer.
  if (NamesWholeArray(k, operand, false)) {
    ReportAt(k, kVXA0950, node);
    return;
  }
  const int32_t t = StripByref(k, TypeOfNode(k, operand));
  if (t == 0) return;
  bool fails = false;
  switch (TypeKindAt(k, t)) {
    case kTkBuiltin: {
      const int b = BuiltinOf(k, t);
      fails = !(b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyAny);
      break;
    }
    case kTkUdt:
      fails = !(SymOf(k, node) != 0 || TypeOfNode(k, node) != 0 || (IsSyntheticUdt(k, t) && !IsTupleRecord(k, t)) ||
                IsStringSliceType(k, t));
      break;
    case kTkEnum: fails = true; break;
    // A fixed-length string gives its first character (the node's type);
    // any other array is no pointer, and '*' gives it no meaning.
    case kTkArray: fails = TypeOfNode(k, node) == 0 && SymOf(k, node) == 0; break;
    default: break;
  }
  if (fails) ReportAt(k, kVXA0950, node);
}

void CheckIndexTarget(Checker& k, int32_t node) {
  const int32_t base = ListHead(k, node);
  const int32_t n = ListCount(k, node);
  if (base == 0) return;
  // s[ ] chose no character, and a container's '[]' given no index had
  // none to call it with: each stopped the build at an internal error.
  if (n == 0 || (n == 1 && KindOf(k, ListItem(k, node, 0)) == N_ELIDED)) {
    ReportAt(k, kVXA0876, node, "index");
    return;
  }
  // A type indexed as a value ('integer[2]', the NEW before it left out)
  // has no characters to reach: it stopped the build at an internal error.
  if (KindOf(k, base) == N_IDENT) {
    const uint8_t sk = SymKindOf(k, SymOf(k, base));
    if ((SymOf(k, base) == 0 && IsBuiltinTypeKeywordName(k, base)) || sk == kDeclType || sk == kDeclEnum ||
        sk == kDeclTypedef) {
      ReportAt(k, kVXA0971, base, WrittenIdent(k, base));
      return;
    }
  }
  // An array's elements are reached with '( )'; '[ ]' reaches only the
  // characters of a fixed-length text, and a whole array written as
  // names( ) is no text to index either.
  if (NamesWholeArray(k, base, false)) {
    ReportAt(k, kVXA0700, node);
    return;
  }
  const int32_t t = StripByref(k, TypeOfNode(k, base));
  if (t == 0) return;
  bool fails = false;
  if (TypeKindAt(k, t) == kTkArray) {
    fails = FixedStringBase(*k.types, t) == 0;
  } else if (TypeKindAt(k, t) == kTkBuiltin) {
    fails = !IsStringBuiltin(BuiltinOf(k, t));
  } else if (TypeKindAt(k, t) == kTkEnum) {
    // An enum's value is a number, and a number is no pointer to index.
    fails = true;
  } else if (TypeKindAt(k, t) == kTkUdt) {
    // a[i, j]: a container's operator [] takes its one index, and the
    // others had nowhere to go; the build stopped at an internal error.
    if (n > 1 && FindTypeMember(k, t, "[]") != 0) {
      ReportAt(k, kVXA0775, node, std::to_string(n), "operator []", "1");
      return;
    }
    bool passes = false;
    if (FindTypeMember(k, t, "[]") != 0)
      passes = SingleParamOverloadAccepts(k, t, "[]", TypeOfNode(k, ListItem(k, node, 0))) != 0;
    fails = !passes && !IsStringSliceType(k, t);
  }
  if (fails) ReportAt(k, kVXA0700, node);
}

void CheckArrowOperand(Checker& k, int32_t node) {
  uint16_t op = 0;
  const int32_t object = NodeBinaryLeft(k, node, &op);
  // 'r().name': the whole array has no members, its elements have; the
  // member of it reached the build untold.
  if (object != 0 && NamesWholeArray(k, object, true) && !ReportedAt(k, kVXA0649, object)) {
    ReportAt(k, kVXA0649, object);
    return;
  }
  if (op != TK_ARROW || object == 0) return;
  const int32_t t = StripByref(k, TypeOfNode(k, object));
  if (TypeKindAt(k, t) != kTkUdt) return;
  if (FindTypeMember(k, t, "->") != 0 || ProcNameExists(k, "->")) return;
  ReportAt(k, kVXA0716, node);
}

namespace {

// The report of a compound operator no operand takes, named without its
// '=', out of line: the rules below run for every assignment and the
// operator's text is then spelled in no frame of theirs.
[[gnu::noinline, gnu::cold]] void ReportNoCompoundOperator(Checker& k, int32_t node, uint16_t op) {
  const std::string s = CompoundOpSpelling(op);
  ReportNoOperator(k, node, s.substr(0, s.size() - 1));
}

}  // namespace

void CheckProcPointerCompoundAssign(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.a == 0 || (d.op != TK_PLUSEQ && d.op != TK_MINUSEQ)) return;
  if (IsProcPointerType(k, TypeOfNode(k, d.a))) ReportAt(k, kVXA0634, node);
}

void CheckUdtCompoundAssign(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.a == 0 || d.b == 0 || NodeStmtClass(*k.nodeInfo, node) != kStmtAssign || SymOf(k, node) != 0) return;
  if (!IsCompoundOp(d.op) || SymKindOf(k, SymOf(k, d.a)) == kDeclProc) return;
  // Only a TYPE on one side can refuse the operator: the others pass before
  // its text is spelled out.
  const int32_t T = StripByref(k, TypeOfNode(k, d.a)), V = StripByref(k, TypeOfNode(k, d.b));
  if (TypeKindAt(k, T) != kTkUdt && TypeKindAt(k, V) != kTkUdt) return;
  const std::string s = CompoundOpSpelling(d.op);
  // No operator takes a tuple, and it has no cast to take part through.
  if (IsTupleRecord(k, T) || IsTupleRecord(k, V)) {
    ReportNoOperator(k, node, s);
    return;
  }
  if (T == 0 || V == 0 || TypeKindAt(k, T) == 9 || TypeKindAt(k, V) == 9 || IsSyntheticUdt(k, T) || IsSyntheticUdt(k, V))
    return;
  bool passes = true;
  if (TypeKindAt(k, T) == kTkUdt) {
    if (FindTypeMember(k, T, s) != 0 && SingleParamOverloadAccepts(k, T, s, V) != 0) {
      passes = true;
    } else if (FindTypeMember(k, T, "let") != 0) {
      passes = FindTypeMember(k, T, "cast") != 0 || ProcNameExists(k, s.substr(0, s.size() - 1));
    } else {
      passes = false;
    }
  } else if (TypeKindAt(k, V) == kTkUdt) {
    passes = FindTypeMember(k, V, "cast") != 0;
  }
  if (!passes) ReportNoOperator(k, node, s);
}

void CheckPointerCompoundAssign(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.a == 0 || d.b == 0 || NodeStmtClass(*k.nodeInfo, node) != kStmtAssign) return;
  const uint16_t op = d.op;
  if (!(op == TK_STAREQ || op == TK_SLASHEQ || op == TK_BSLASHEQ || op == TK_CARETEQ || op == KW_AND ||
        op == KW_MOD || op == KW_OR || op == KW_SHL || op == KW_SHR || op == KW_XOR))
    return;
  const int32_t T = StripByref(k, TypeOfNode(k, d.a)), V = StripByref(k, TypeOfNode(k, d.b));
  if (T == 0 || V == 0) return;
  const uint8_t tk = TypeKindAt(k, T), vk = TypeKindAt(k, V);
  // An enum's value is a number beside a pointer as an integer is.
  const bool scalar = (tk == kTkBuiltin || tk == kTkPointer || tk == kTkEnum) &&
                      (vk == kTkBuiltin || vk == kTkPointer || vk == kTkEnum);
  if (scalar && (tk == kTkPointer || vk == kTkPointer)) ReportNoCompoundOperator(k, node, op);
}

void CheckStringCompoundAssign(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.a == 0 || d.b == 0 || NodeStmtClass(*k.nodeInfo, node) != kStmtAssign || !IsCompoundOp(d.op) ||
      d.op == TK_AMPEQ)
    return;
  const int32_t T = StripByref(k, TypeOfNode(k, d.a)), V = StripByref(k, TypeOfNode(k, d.b));
  if (T == 0 || V == 0) return;
  const int32_t cT = OperandClassOf(k, T), cV = OperandClassOf(k, V);
  if (cT == 0 || cV == 0 || (cT != 2 && cV != 2)) return;
  // The operator's text is spelled out only for a store it may refuse.
  if (d.op == TK_PLUSEQ && cT == 2 && cV == 2) return;
  if (InGenericOperatorBody(k)) return;
  ReportNoCompoundOperator(k, node, d.op);
}

}  // namespace vexa
