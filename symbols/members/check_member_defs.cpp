// Definitions of a TYPE's static members outside the TYPE: `dim T.member`
// must agree with what the TYPE declares (its byref mark and its type), and
// a member the TYPE already initialises cannot be defined a second time.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kMemberDefTypes = 32;

// The member of that lower-cased name that the TYPE or one of its bases
// declares, nearest first; 0 when none does within the bound.
int32_t DeclaringMember(Checker& k, int32_t type, int32_t lowerName) {
  for (int32_t steps = 0; type != 0 && steps < kMemberDefTypes; ++steps) {
    const int32_t members = SymMemberScope(k, UdtTypeSymbol(k, type));
    const int32_t m = members != 0 ? LookupInScopeAs(*k.symbols, members, lowerName, false) : 0;
    if (m != 0) return m;
    type = BaseTypeOf(k, type);
  }
  return 0;
}

// The items of a DIM line in a unit with qualified items, out of line:
// the names the rule spells are then set up in no frame of the lines of a
// unit without any.
[[gnu::noinline]] void CheckQualifiedMemberItems(Checker& k, int32_t n) {
  const DeclRecord& stmt = NodeDeclRecord(k, n);
  const int32_t scope = NodeScope(*k.nodeInfo, n);
  for (int32_t i = 0; i < stmt.count; ++i) {
    const int32_t item = DeclItem(k, stmt, i);
    if (KindOf(k, item) != N_VAR_ITEM || !(FlagsOf(k, item) & NF_QUALIFIED)) continue;
    const DeclRecord& d = NodeDeclRecord(k, item);
    if (d.qualifier == 0 || d.c != 0) continue;
    const std::string qualifier = NameText(k, static_cast<int32_t>(d.qualifier));
    if (qualifier.find('.') != std::string::npos) continue;
    const int32_t owner = LookupNameAs(*k.symbols, scope, LowerIdOf(k, static_cast<int32_t>(d.qualifier)), true);
    if (SymKindOf(k, owner) != kDeclType) continue;
    const int32_t m = DeclaringMember(k, SymTypeOf(k, owner), LowerIdOf(k, static_cast<int32_t>(d.name)));
    if (m == 0 || !(SymFlagsOf(k, m) & kSymStatic)) continue;
    const std::string name = NameText(k, static_cast<int32_t>(d.name));
    const int32_t decl = SymDeclNodeOf(k, m);
    if (KindOf(k, decl) == N_VAR_ITEM && NodeDeclRecord(k, decl).b != 0) {
      ReportAt(k, kVXA1290, item, qualifier + "." + name);
      continue;
    }
    const int32_t mt = SymTypeOf(k, m);
    if (mt == 0) continue;
    const bool memberByref = (SymFlagsOf(k, m) & kSymByref) || TypeKindAt(k, Unqual(k, mt)) == kTkByref;
    const bool defByref = ((FlagsOf(k, n) | FlagsOf(k, item)) & NF_BYREF) != 0;
    if (memberByref && defByref && d.b == 0) {
      ReportAt(k, kVXA0644, item, name);
      continue;
    }
    const int32_t h = StripByref(k, mt);
    if (h == 0 || TypeKindAt(k, Unqual(k, h)) == kTkArray) continue;
    if (memberByref != defByref) {
      ReportAt(k, kVXA0889, item, qualifier + "." + name);
      continue;
    }
    int32_t written = d.a != 0 ? TypeOfNode(k, d.a) : 0;
    if (d.a == 0 && d.b != 0) written = TypeOfNode(k, d.b);
    if (written != 0 && Unqual(k, StripByref(k, written)) != Unqual(k, h))
      ReportAt(k, kVXA0889, item, qualifier + "." + name);
  }
}

}  // namespace

void CheckMemberDefinition(Checker& k, int32_t n) {
  // Only a qualified item is judged, and most lines have none: the line's
  // own items tell so by their flags, without the unit's list.
  const DeclRecord& stmt = NodeDeclRecord(k, n);
  for (int32_t i = 0; i < stmt.count; ++i) {
    const int32_t item = DeclItem(k, stmt, i);
    if (KindOf(k, item) == N_VAR_ITEM && (FlagsOf(k, item) & NF_QUALIFIED)) {
      CheckQualifiedMemberItems(k, n);
      return;
    }
  }
}

}  // namespace vexa
