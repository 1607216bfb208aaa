// Support of generic instantiation: the generic method a member call names,
// the numbering of an instance's nodes, the structural comparison of written
// types, and the parameter defaults an out-of-type method definition takes
// from its declaration inside the type.
#include "src/driver/diagnostics.h"
#include "src/parse/parser.h"
#include "symbols/resolve.h"
#include "symbols/resolve_util.h"

namespace vexa {

using namespace resolve;

int32_t GenericMethodOfMember(Resolver& r, int32_t member, int32_t scope) {
  if (Kind(r, member) != N_MEMBER) return 0;
  const BinaryRecord m = Binary(r, member);
  if (Kind(r, m.right) != N_IDENT) return 0;
  int32_t type = InferExprType(r, m.left, scope);
  if (type == 0) {
    // A call through the type's name.
    const Symbol* named = SymbolAt(*r.symbols, NodeSymbol(*r.info, m.left));
    if (named && (named->kind == kDeclType || named->kind == kDeclTypedef)) type = named->type;
  }
  const bool throughPointer = (Flags(r, member) & NF_ARROW) || LowerText(r, IdentName(r, m.left)) == "this";
  if (throughPointer) {
    if (TypeKindOf(*r.types, type) == kTkByref) type = TypeBaseOf(*r.types, type);
    type = TypeUnqualified(*r.types, type);
    if (TypeKindOf(*r.types, type) != kTkPointer) return 0;
    type = TypeBaseOf(*r.types, type);
  }
  const int32_t method = FindMember(r, type, LowerText(r, IdentName(r, m.right)));
  return SymKind(r, method) == kDeclProc && FirstGenericOverload(r, method) != 0 ? method : 0;
}

}  // namespace vexa
