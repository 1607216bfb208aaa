// CONST initialisers and DATA items must be settled while compiling: the
// first part of an initialiser or item that is only known at run time (a variable, a parameter, a
// field reached through a variable, a call of a procedure or of a run-time
// string builtin) is reported. The searches keep their own stack, so a
// long operator chain costs no recursion.
#include <string>
#include <string_view>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kConstSearchSteps = 4097;

bool IsRuntimeStringBuiltin(const std::string& name, int32_t argc) {
  static constexpr std::string_view kNames[] = {"string", "wstring", "space", "wspace", "left", "right", "mid",
                                                "trim",   "ltrim",   "rtrim", "hex",    "oct",  "bin",   "whex",
                                                "woct",   "wbin",    "mki",   "mkl",    "mks",  "mkd",   "mkshort",
                                                "mklongint"};
  for (std::string_view n : kNames)
    if (name == n) return true;
  return (name == "lcase" || name == "ucase") && argc < 2;
}

bool IsConstantValuedBuiltin(const std::string& name) {
  return name == "sizeof" || name == "len" || name == "offsetof" || name == "lbound" || name == "ubound";
}

std::string LowerHead(Checker& k, int32_t head) { return NameText(k, LowerIdOf(k, IdentNameId(k, head))); }

// The first part of a string expression that is known only at run time.
int32_t FindNonConstantStringPart(Checker& k, int32_t root) {
  std::vector<int32_t> pending{root};
  int32_t steps = 0;
  while (!pending.empty()) {
    int32_t v = pending.back();
    pending.pop_back();
    while (v != 0) {
      if (++steps >= kConstSearchSteps) return 0;
      const uint16_t kind = KindOf(k, v);
      if (kind == N_IDENT) {
        const uint8_t sk = SymKindOf(k, SymOf(k, v));
        if (sk == kDeclVar || sk == kDeclParam) return v;
        break;
      }
      if (kind == N_BINARY) {
        uint16_t op = 0;
        const int32_t left = NodeBinaryLeft(k, v, &op);
        if (op != TK_PLUS && op != TK_AMP) break;
        pending.push_back(NodeBinaryRight(k, v));
        v = left;
        continue;
      }
      if (kind == N_CALL) {
        const int32_t head = ListHead(k, v);
        if (KindOf(k, head) != N_IDENT) break;
        int32_t s = SymOf(k, head);
        if (s == 0) s = SymOf(k, v);
        if (s != 0) {
          if (SymKindOf(k, s) == kDeclProc) return v;
          break;
        }
        if (IsRuntimeStringBuiltin(LowerHead(k, head), ListCount(k, v))) return v;
        break;
      }
      if (kind == N_PAREN && ListCount(k, v) == 1) {
        v = ListItem(k, v, 0);
        continue;
      }
      break;
    }
  }
  return 0;
}

// The first part of an expression that is known only at run time.
int32_t FindNonConstantPart(Checker& k, int32_t root) {
  std::vector<int32_t> pending{root};
  int32_t steps = 0;
  while (!pending.empty()) {
    int32_t v = pending.back();
    pending.pop_back();
    while (v != 0) {
      if (++steps >= kConstSearchSteps) return 0;
      const uint16_t kind = KindOf(k, v);
      if (kind == N_IDENT) {
        const uint8_t sk = SymKindOf(k, SymOf(k, v));
        if (sk == kDeclVar || sk == kDeclParam || sk == kDeclField) return v;
        break;
      }
      if (kind == N_UNARY || kind == N_ADDROF) {
        v = NodeUnaryOperand(k, v);
        continue;
      }
      if (kind == N_BINARY) {
        pending.push_back(NodeBinaryRight(k, v));
        v = NodeBinaryLeft(k, v);
        continue;
      }
      if (kind == N_CALL) {
        const int32_t head = ListHead(k, v);
        if (KindOf(k, head) != N_IDENT) break;
        int32_t s = SymOf(k, head);
        if (s == 0) s = SymOf(k, v);
        if (s != 0) {
          const uint8_t sk = SymKindOf(k, s);
          if (sk == kDeclVar || sk == kDeclParam || sk == kDeclField || sk == kDeclProc) return v;
          break;
        }
        if (IsConstantValuedBuiltin(LowerHead(k, head))) break;
        for (int32_t i = ListCount(k, v) - 1; i >= 0; --i) pending.push_back(ListItem(k, v, i));
        break;
      }
      if (kind == N_MEMBER) {
        const uint8_t sk = SymKindOf(k, SymOf(k, v));
        if (sk == kDeclVar || sk == kDeclParam) return v;
        v = NodeBinaryLeft(k, v);
        continue;
      }
      if (kind == N_PAREN && ListCount(k, v) == 1) {
        v = ListItem(k, v, 0);
        continue;
      }
      break;
    }
  }
  return 0;
}

}  // namespace

void CheckConstantInitializer(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const int32_t e = NodeDeclRecord(k, item).b;
    if (e == 0) continue;
    int32_t p = 0;
    if (IsAnyStringType(k, TypeOfNode(k, e))) p = FindNonConstantStringPart(k, e);
    if (p == 0) p = FindNonConstantPart(k, e);
    if (p == 0) continue;
    if (KindOf(k, p) == N_CALL) p = ListHead(k, p);
    if (KindOf(k, p) == N_IDENT && InternedView(*k.interner, IdentNameId(k, p)) == "__vxa_interp_format")
      ReportAt(k, kVXA1305, p);
    else
      ReportAt(k, kVXA0605, p);
  }
}

// DATA holds constants, which the program's tables are made of before it
// runs; a variable there has no value yet. '@' of a text or of a shared
// variable is a constant address and stays allowed.
void CheckDataItems(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (d.op != KW_DATA) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t e = DeclItem(k, d, i);
    if (e == 0 || KindOf(k, e) == N_ADDROF || KindOf(k, e) == N_ELIDED) continue;
    // An item is one number, text or address: a list of values or a
    // record is none of them, and READ has nothing to take it into.
    if (KindOf(k, UnwrapParens(k, e)) == N_TUPLE || TypeKindAt(k, StripByref(k, TypeOfNode(k, e))) == kTkUdt) {
      ReportAt(k, kVXA0605, e);
      continue;
    }
    int32_t p = IsAnyStringType(k, TypeOfNode(k, e)) ? FindNonConstantStringPart(k, e) : 0;
    if (p == 0) p = FindNonConstantPart(k, e);
    if (p != 0) ReportAt(k, kVXA0605, p);
  }
}

ConstEvalInput ConstInputs(Checker& k) {
  ConstEvalInput in;
  in.tree = k.tree;
  in.interner = k.interner;
  in.intWidth = k.intWidth;
  in.symbols = k.symbols;
  in.types = k.types;
  in.info = k.nodeInfo;
  in.sources = k.sourceTable;
  return in;
}

}  // namespace vexa
