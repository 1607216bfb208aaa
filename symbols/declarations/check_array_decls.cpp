// Whole-unit rules on bitfields, REDIM targets and array declarations:
// a bitfield no wider than its type, REDIM only of var-len arrays and with
// the rank they were first given, and array fields and const elements in
// the shapes the layout can hold.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

bool IsTextElement(Checker& k, int32_t arrayType) {
  const int32_t e = Unqual(k, TypeBaseOf(*k.types, arrayType));
  if (TypeKindAt(k, e) != kTkBuiltin) return false;
  switch (BuiltinOf(k, e)) {
    case kTyZstring: case kTyWstring: case kTyUstring: case kTyFixstr: case kTyFixustr: return true;
    default: return false;
  }
}

void CheckBitfieldWidth(Checker& k, int32_t field) {
  const DeclRecord& d = NodeDeclRecord(k, field);
  if (KindOf(k, d.b) != N_INT_LIT || d.a == 0) return;
  const uint64_t width = LiteralOfNode(*k.tree, d.b).intValue;
  const int32_t t = Unqual(k, TypeOfNode(k, d.a));
  if (width == 0 || TypeKindAt(k, t) != kTkBuiltin) return;
  const int64_t size = TypeSizeOf(*k.types, t);
  if (size > 0 && static_cast<uint64_t>(size) * 8 < width)
    ReportWithName(k, kVXA0685, field, static_cast<int32_t>(d.name));
}

void CheckRedimTarget(Checker& k, int32_t stmt, int32_t item) {
  const DeclRecord& r = NodeDeclRecord(k, item);
  const int32_t written = KindOf(k, r.c) == N_BLOCK ? ListCount(k, r.c) : 0;
  const bool targetForm = r.declFlags == KW_REDIM && r.b != 0;
  const int32_t target = targetForm ? r.b : item;
  int32_t s = SymOf(k, target);
  if (!targetForm && s == 0) {
    const int32_t found = LookupNameAs(*k.symbols, NodeScope(*k.nodeInfo, stmt), LowerIdOf(k, static_cast<int32_t>(r.name)), false);
    if (TypeIsDynArray(*k.types, Unqual(k, SymTypeOf(k, found)))) s = found;
  }
  int32_t c = 0;
  if (s != 0 && SymTypeOf(k, s) != 0) {
    c = Unqual(k, SymTypeOf(k, s));
    if (TypeKindAt(k, c) == kTkByref) c = Unqual(k, TypeBaseOf(*k.types, c));
    // A fixed-length text (string * N, zstring * N ...) is no array either.
    if (TypeKindAt(k, c) != kTkArray || FixedStringBase(*k.types, c) != 0) {
      ReportNamingSymbol(k, kVXA0695, item, s);
      return;
    }
  } else if (targetForm && KindOf(k, target) != N_IDENT) {
    c = StripByref(k, TypeOfNode(k, target));
    if (c == 0) return;
    if (TypeKindAt(k, c) != kTkArray || FixedStringBase(*k.types, c) != 0) {
      ReportAt(k, kVXA0723, item);
      return;
    }
  } else {
    return;
  }
  if (!TypeIsDynArray(*k.types, c)) {
    // An array of fixed size is refused whatever its elements, dynamic
    // ustrings among them (their type is an array of ustring, which used
    // to pass here and stop the build at an internal error).
    ReportAt(k, kVXA0723, item);
    return;
  }
  int32_t rank = DynArrayDims(*k.types, c);
  if (rank < 1) {
    if (k.index.redimByItem.count(item)) return;
    if (s != 0 && SymKindOf(k, s) != kDeclParam) rank = RedimDimsOf(k, s);
    if (rank < 1) return;
  }
  // Both counts are numbers of dimensions: the written bounds, and the rank
  // of the type or of the first REDIM.
  if (written > 0 && written != rank && s != 0) ReportNamingSymbol(k, kVXA0658, item, s);
}

bool HasEllipsisBound(Checker& k, int32_t field) {
  const DeclRecord& d = NodeDeclRecord(k, field);
  if (KindOf(k, d.c) == N_BLOCK) {
    for (int32_t i = 0; i < ListCount(k, d.c); ++i) {
      const int32_t b = ListItem(k, d.c, i);
      if (KindOf(k, b) == N_ELLIPSIS) return true;
      if (KindOf(k, b) == N_CASE_RANGE) {
        const DeclRecord& range = NodeDeclRecord(k, b);
        if (KindOf(k, range.a) == N_ELLIPSIS || KindOf(k, range.b) == N_ELLIPSIS) return true;
      }
    }
  }
  for (int32_t i = 0; i < d.count; ++i)
    if (KindOf(k, DeclItem(k, NodeDeclRecord(k, field), i)) == N_ELLIPSIS) return true;
  return false;
}

void CheckArrayDeclaration(Checker& k, int32_t symbol) {
  const Symbol* sym = SymbolAt(*k.symbols, symbol);
  if (!sym || (sym->kind != kDeclVar && sym->kind != kDeclField) || sym->type == 0) return;
  // Only arrays are judged: told from the symbol before its declaration is read.
  const int32_t c = Unqual(k, sym->type);
  if (TypeKindAt(k, c) != kTkArray) return;
  const int32_t decl = SymDeclNodeOf(k, symbol);
  const uint16_t dk = KindOf(k, decl);
  if (dk != N_FIELD && dk != N_VAR_ITEM) return;
  if (IsTextElement(k, c)) return;
  const int32_t e = Unqual(k, TypeBaseOf(*k.types, c));
  if (TypeKindAt(k, e) == kTkBuiltin && BuiltinOf(k, e) == kTyString) return;
  const bool constElement = TypeIsConst(*k.types, TypeBaseOf(*k.types, c));
  const std::string name = SymName(k, symbol);
  if (dk == N_FIELD) {
    if (constElement && TypeIsDynArray(*k.types, c)) ReportAt(k, kVXA0690, decl, name);
    if (HasEllipsisBound(k, decl)) ReportAt(k, kVXA0691, decl, name);
    return;
  }
  if ((FlagsOf(k, decl) & NF_ARRAY) && NodeDeclRecord(k, decl).b == 0 && !(SymFlagsOf(k, symbol) & kSymExtern) &&
      constElement)
    ReportAt(k, kVXA0692, decl, name);
}

}  // namespace

void CheckArrayRules(Checker& k) {
  for (int32_t n : NodesOfKind(k, N_FIELD)) CheckBitfieldWidth(k, n);
  for (int32_t s : SymbolsOfKinds(k, {kDeclVar, kDeclField})) CheckArrayDeclaration(k, s);
  for (int32_t n : RedimLines(k)) {
    const DeclRecord& d = NodeDeclRecord(k, n);
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t item = DeclItem(k, NodeDeclRecord(k, n), i);
      if (KindOf(k, item) == N_VAR_ITEM) CheckRedimTarget(k, n, item);
    }
  }
}

}  // namespace vexa
