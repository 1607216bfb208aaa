// The first tests of the walk's rules that the walk also makes as gates
// (NodeGate, check_walk.cpp): a gate and its rule call the same predicate,
// so that when a rule applies is written once. The rules still make their
// test, since callers other than the walk reach them too.
#pragma once

#include <cstdint>

#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"

namespace vexa {

// N_INTRINSIC: a SWAP statement.
inline bool IsSwapStatement(const DeclRecord& d) { return d.op == KW_SWAP; }
// N_INTRINSIC: an ERASE statement.
inline bool IsEraseStatement(const DeclRecord& d) { return d.op == KW_ERASE; }
// N_PROC: an operator.
inline bool IsOperatorRecord(const DeclRecord& d) { return d.op == KW_OPERATOR; }
// N_PROC: a definition, with a body.
inline bool HasProcBody(const DeclRecord& d) { return d.b != 0; }
// N_PARAM: the parameter has a default value.
inline bool HasParamDefault(const DeclRecord& d) { return d.b != 0; }
// N_VAR_ITEM: an item of a VAR line with an initialiser.
inline bool IsVarLineInit(const DeclRecord& d) { return d.declFlags == KW_VAR && d.b != 0; }
// N_AMBIGUOUS: no assignment operator, as a call statement has, whatever
// the resolver made of the statement.
inline bool HasNoAssignOp(const DeclRecord& d) { return d.op == 0; }
// N_AMBIGUOUS: an assignment whose target is a member access, a call or a
// parenthesised value, through which a constant field may be reached.
inline bool IsStoreThroughMember(const Checker& k, const DeclRecord& d) {
  if (d.op == 0) return false;
  const uint16_t target = KindOf(k, d.a);
  return target == N_MEMBER || target == N_CALL || target == N_PAREN;
}
// N_BINARY: the operator of an ANDALSO, ORELSE or IS.
inline bool IsLogicOrIsOp(uint16_t op) { return op == KW_ANDALSO || op == KW_ORELSE || op == KW_IS; }
// N_MEMBER, given the symbols of the access and of its member name: neither
// has one, or the object is `this`.
inline bool IsUnresolvedOrThisMember(Checker& k, int32_t object, int32_t accessSym, int32_t memberSym) {
  return (accessSym == 0 && memberSym == 0) || IsThisIdent(k, object);
}
// N_MEMBER, given the same symbols: the member name's symbol (else the
// access's) is a TYPE or a typedef.
inline bool MemberNamesType(const Checker& k, int32_t accessSym, int32_t memberSym) {
  const uint8_t kind = SymKindOf(k, memberSym != 0 ? memberSym : accessSym);
  return kind == kDeclType || kind == kDeclTypedef;
}
// The word a member's name is, in any case: constructor, destructor or
// neither (kCtorDtorNone).
enum CtorDtorName : uint8_t { kCtorDtorNone = 0, kCtorName, kDtorName };
// Out of line: the walk's loop keeps no room for the name.
[[gnu::noinline]] uint8_t CtorDtorWord(Checker& k, int32_t member);

}  // namespace vexa
