// Fields that the code at hand cannot reach. Filling or taking apart a
// whole record ('(a, b) = v', a value list for a TYPE without constructor)
// touches every field, so one private or protected field out of reach makes
// the whole use an error.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "symbols/checker/checker.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

int32_t FindUnreachableField(Checker& k, int32_t type, int32_t ownerType) {
  const int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) != kTkUdt) return 0;
  const int32_t members = SymMemberScope(k, UdtTypeSymbol(k, t));
  if (members == 0) return 0;
  for (int32_t s : FieldsOfScope(k, members)) {
    if (!(SymFlagsOf(k, s) & (kSymPrivateMember | kSymProtectedMember))) continue;
    if (!CanAccessMember(k, s, t, ownerType)) return s;
  }
  return 0;
}

void ReportUnreachableField(Checker& k, int32_t field, int32_t type, int32_t node) {
  ReportAt(k, kVXA0746, node, "field " + SymName(k, field), TypeSpelling(*k.types, StripByref(k, type)));
}

}  // namespace vexa
