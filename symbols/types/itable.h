// Interface tables: every interface of a unit flattened with its inherited
// members, every type's implementations of the interfaces it lists (one slot
// per member, the implementing method or nothing when its base provides it),
// and the conversion distances between types and interfaces kept in the type
// table. One table per unit.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexa {

struct SyntaxTree;
struct SymbolTable;
struct TypeTable;
struct NodeInfo;
struct StringInterner;
struct DiagnosticSink;

struct InterfaceEntry {
  int32_t type = 0;
  int32_t symbol = 0;
  int32_t node = 0;
  int32_t firstMember = 0;
  int32_t memberCount = 0;
  int32_t firstParent = 0;
  int32_t parentCount = 0;
  uint8_t flattened = 0;
};

struct InterfaceMember {
  int32_t name = 0;
  int32_t node = 0;       // the member's procedure declaration
  int32_t declaredBy = 0;  // the interface type that declares it
};

struct InterfaceImpl {
  int32_t type = 0;
  int32_t interfaceType = 0;
  int32_t firstSlot = 0;
  int32_t slotCount = 0;
};

struct InterfaceSlot {
  int32_t symbol = 0;  // 0 and 0: the type itself implements nothing for the member
  int32_t node = 0;
};

struct InterfaceTable {
  std::vector<InterfaceEntry> interfaces;
  std::vector<InterfaceMember> members;
  std::vector<int32_t> parents;
  std::unordered_map<int32_t, int32_t> indexOfType;
  std::vector<InterfaceImpl> impls;
  std::vector<InterfaceSlot> slots;
  std::unordered_map<uint64_t, int32_t> implOfPair;  // (type << 32 | interface) -> implementation
};

int32_t CollectInterfaces(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                          const StringInterner& interner, DiagnosticSink& sink, InterfaceTable& table);
void BuildInterfaceTables(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                          const StringInterner& interner, DiagnosticSink& sink, InterfaceTable& table);
// Reports every recorded use of a constrained type parameter whose argument
// does not convert to the constraint interface (VXA1022), and constraints
// that are no interfaces (VXA1002, once each). Needs the pair distances that
// BuildInterfaceTables records.
void CheckConstraintUses(SymbolTable& symbols, TypeTable& types, const StringInterner& interner,
                         DiagnosticSink& sink);
std::string DumpInterfaces(SyntaxTree& tree, const InterfaceTable& table, TypeTable& types,
                           const StringInterner& interner);
// -1 when the type is no collected interface.
int32_t InterfaceIndex(const InterfaceTable& table, int32_t type);
// Whether B is a proper ancestor of A (interface indexes).
bool InterfaceInheritsFrom(const InterfaceTable& table, int32_t a, int32_t b);
// The inherits steps from A up to B; -1 when B is no ancestor of A.
int32_t InterfaceDistance(const InterfaceTable& table, int32_t a, int32_t b);
// The member of that name nearest in an interface's ancestors, or 0.
int32_t FindInheritedInterfaceMember(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                                     int32_t interfaceSymbol, int32_t name);
// The number of distinct members of that name in the ancestors, with the
// declaring interface types of the first two found.
int32_t CountInheritedInterfaceMembers(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                                       int32_t interfaceSymbol, int32_t name, int32_t& firstType,
                                       int32_t& secondType);

}  // namespace vexa
