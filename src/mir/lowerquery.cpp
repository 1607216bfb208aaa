// __vx_query_symbol__(selector, name): answered at compile time from the
// symbol and type tables as one integer constant: the class of what the
// name denotes (0), its type code (1), the class of that type code (2), or
// whether the name exists at all (7).
#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerquery.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Bounds the type walks in BaseTypeCode and SymbolTypeCode, so that a chain of types leading back
// to itself still ends.
constexpr int32_t kPointerLevels = 64;
// Both ends are inclusive. A keyword kind outside this range would not be seen by
// IsKeywordSpelling, and its name would not get class 6.
constexpr uint16_t kFirstKeyword = 50, kLastKeyword = 296;

int32_t SymbolClassCode(Lowerer& l, const Symbol* s) {
  if (!s) return 0;
  switch (s->kind) {
    case kDeclVar: case kDeclParam: return 1;
    case kDeclConst: case kDeclEnumConst: return 2;
    case kDeclProc: return 3;
    case kDeclLabel: return 7;
    case kDeclNamespace: return 8;
    case kDeclEnum: return 9;
    case kDeclType:
      // A type that is still only forward declared answers 14, the same code TryLowerSymbolQuery
      // gives a forward type that has no symbol.
      return s->type && TypeKindOf(*l.types, TypeUnqualified(*l.types, s->type)) == kTkForward ? 14 : 10;
    case kDeclField: return 12;
    case kDeclTypedef: return 13;
    default: return 0;
  }
}

// These codes stay below 32 because SymbolTypeCode keeps the pointer depth from bit 5 up and
// TypeCodeClass masks with 31. A new code of 32 or more would read as a pointer.
int32_t BuiltinCode(int builtin) {
  switch (builtin) {
    case kTyBoolean: return 1;
    case kTyByte: return 2;
    case kTyUbyte: return 3;
    case kTyZstring: return 4;
    case kTyShort: return 5;
    case kTyUshort: return 6;
    case kTyWstring: return 7;
    case kTyInteger: return 8;
    case kTyUinteger: return 9;
    case kTyLong: return 11;
    case kTyUlong: return 12;
    case kTyLongint: return 13;
    case kTyUlongint: return 14;
    case kTySingle: return 15;
    case kTyDouble: return 16;
    case kTyString: return 17;
    case kTyFixstr: return 18;
    case kTyCvaList: return 19;
    case kTyUstring: case kTyFixustr: return 26;
    default: return 0;
  }
}

// References and arrays are looked through to what they hold, so an array of Double gives 16. A
// pointer found here gives 0: the caller has already counted the outer pointers, and one below an
// array has no code.
int32_t BaseTypeCode(Lowerer& l, int32_t type) {
  for (int32_t step = 0; step < kPointerLevels && type; ++step) {
    type = TypeUnqualified(*l.types, type);
    switch (TypeKindOf(*l.types, type)) {
      case kTkByref: case kTkArray: type = TypeBaseOf(*l.types, type); continue;
      case kTkProc: return 22;
      case kTkUdt: return 20;
      case kTkEnum: return 10;
      case kTkBuiltin: return BuiltinCode(TypeBuiltinOf(*l.types, type));
      default: return 0;
    }
  }
  return 0;
}

// The low five bits hold the base code, the pointer depth is added in steps of 32, and constness
// starts at bit 9. A pointer to a const Integer has depth 1 and its const at level 1: 32 + 8 +
// 1024 = 1064.
int32_t SymbolTypeCode(Lowerer& l, const Symbol* s, int32_t type) {
  if (s && s->kind == kDeclNamespace) return 21;
  if (!type) return 0;
  int32_t level = 0, constBits = 0;
  for (; level < kPointerLevels; ++level) {
    // Constness must be read before the next line strips it from the type.
    if (TypeIsConst(*l.types, type)) constBits |= 1 << (9 + level);
    type = TypeUnqualified(*l.types, type);
    if (TypeKindOf(*l.types, type) != kTkPointer) break;
    type = TypeBaseOf(*l.types, type);
  }
  return (level * 32 + BaseTypeCode(l, type)) | constBits;
}

// Pointers give 0 whatever they point to. The mask leaves out the const bits, so a const Double,
// 512 + 16 = 528, still has base 16 and gives 1.
int32_t TypeCodeClass(int32_t code) {
  const int32_t base = code & 31;
  if ((code & 0x1E0) != 0 || base > 26) return 0;
  switch (base) {
    case 0: case 23: return 5;
    case 15: case 16: return 1;
    case 17: case 18: case 26: return 2;
    case 20: case 21: return 3;
    default: return 0;
  }
}

// Folds the selector argument to its low byte, so 258 counts as 2. An enum constant is read
// straight from its symbol; other nodes go through the constant evaluator, and a node that does
// not fold gives false.
bool Selector(Lowerer& l, int32_t node, int32_t& out) {
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  if (s && s->kind == kDeclEnumConst) {
    out = static_cast<int32_t>(s->payload & 0xFF);
    return true;
  }
  const int32_t scope = s ? s->scope : (NodeScope(*l.info, node) ? NodeScope(*l.info, node) : l.rootScope);
  const ConstValue v = EvalIntConst(ConstInputOf(l), node, scope, 0);
  if (!v.ok) return false;
  out = static_cast<int32_t>(ConstToInt128(v).lo & 0xFF);
  return true;
}

// Only the table's spelling is folded to lower case, so the argument must already be lower case to
// match.
bool IsKeywordSpelling(const std::string& lower) {
  for (uint16_t k = kFirstKeyword; k <= kLastKeyword; ++k) {
    const std::string_view spelling = TokenKindSpelling(k);
    if (spelling.size() != lower.size()) continue;
    bool same = true;
    for (size_t i = 0; i < lower.size() && same; ++i) {
      char c = spelling[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == lower[i];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace

// The selector is settled first, then the subject's symbol, then the answer. Each false return
// comes before the first EmitConst. The subject is only looked up, never lowered, so no code runs
// for it.
bool TryLowerSymbolQuery(Lowerer& l, int32_t call, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 2 || KindOf(l, h.head) != N_IDENT ||
      NameText(l, IdentOfNode(*l.tree, h.head).name) != "__vx_query_symbol__")
    return false;
  int32_t selector = 0;
  if (!Selector(l, ChildAt(l, h.start), selector)) return false;
  if (selector != 0 && selector != 1 && selector != 2 && selector != 7) return false;
  const int32_t subject = UnaliasNode(l, ChildAt(l, h.start + 1));
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, subject));
  if (!s && KindOf(l, subject) == N_IDENT) {
    // Labels live in the symbol table under "$label:" and their name.
    const std::string lower = NameText(l, IdentOfNode(*l.tree, subject).name);
    const int32_t labelName = InternedLowerId(*l.interner, Intern(l, "$label:" + lower));
    const int32_t count = SymbolCount(*l.symbols);
    // The scan starts at id 1 and stops at the first match, so the lowest id wins among labels of
    // the same name.
    for (int32_t id = 1; id < count && !s; ++id) {
      const Symbol* c = SymbolOf(l, id);
      if (c && c->kind == kDeclLabel && (c->name == labelName || InternedLowerId(*l.interner, c->name) == labelName)) s = c;
    }
    // Keywords and forward types have no symbol to carry a class, so only selector 0 looks for
    // them. For selector 7 such a name still counts as absent.
    if (!s && selector == 0) {
      int32_t code = 0;
      if (IsKeywordSpelling(lower)) {
        code = 6;
      } else {
        const int32_t name = InternedLowerId(*l.interner, static_cast<int32_t>(IdentOfNode(*l.tree, subject).name));
        const int32_t types = TypeCount(*l.types);
        for (int32_t t = 1; t < types && !code; ++t)
          if (TypeKindOf(*l.types, t) == kTkForward && InternedLowerId(*l.interner, TypeNameOf(*l.types, t)) == name)
            code = 14;
      }
      if (code) {
        out = EmitConst(l, code, kMirI64);
        return true;
      }
    }
  }
  int64_t answer = 0;
  if (selector == 0) {
    answer = SymbolClassCode(l, s);
  } else if (selector == 7) {
    answer = s ? -1 : 0;
  } else {
    // Without a symbol the type recorded for the node is used, so the type selectors also work on
    // expressions.
    const int32_t type = s ? s->type : NodeType(*l.info, subject);
    const int32_t code = SymbolTypeCode(l, s, type);
    // Selector 2 classifies what selector 1 would return: a String variable has code 17 and so
    // class 2.
    answer = selector == 2 ? TypeCodeClass(code) : code;
  }
  out = EmitConst(l, answer, kMirI64);
  return true;
}

}  // namespace vexa
