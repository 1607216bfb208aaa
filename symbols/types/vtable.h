// Virtual-method tables: every user-defined type that descends from the root
// type "object" gets a table of slots, a derived type's table starting with
// a copy of its base's. Overriding methods are checked against the method
// they override; disagreements are recorded here and reported by the layout
// rules. Lowering asks which table belongs to a type and which slot a method
// occupies. One table per unit; nothing is shared between threads.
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

struct VtableRecord {
  int32_t type = 0;
  int32_t firstSlot = 0;
  int32_t slotCount = 0;
};

struct VtableSlot {
  int32_t symbol = 0;  // 0 for an abstract method nobody implements yet
  int32_t name = 0;
  int32_t node = 0;    // declaration of the procedure that fills the slot
  int32_t owner = 0;   // the type that last filled the slot
  uint8_t isVirtual = 0;
};

// Reasons of a mismatch between an override and the method it overrides.
enum OverrideMismatch : int32_t {
  kMismatchReturn = 0, kMismatchConst = 1, kMismatchPassing = 2, kMismatchRank = 3, kMismatchConvention = 4,
  kMismatchDestructor = 5,
};

struct VtableMismatch {
  int32_t node = 0;
  int32_t reason = 0;
};

struct VtableTable {
  std::vector<VtableRecord> tables;
  std::vector<VtableSlot> slots;
  int32_t baseName = 0;
  std::vector<int32_t> overrides;
  std::vector<int32_t> uninstantiatedProcs;
  std::vector<VtableMismatch> mismatches;
  std::unordered_map<int32_t, int32_t> tableOfType;
  std::unordered_map<int64_t, int32_t> slotBySymbol;
  std::unordered_map<int64_t, int32_t> slotByNode;
  std::vector<uint8_t> mapsBuilt;
  int32_t pointerBits = 64;  // of the target; decides the stdcall rules
};

// Builds the tables of a unit; the number of tables.
int32_t BuildVtables(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info, VtableTable& table,
                     StringInterner& interner);
// False when the base's table is not built yet or the type has no symbol.
bool BuildTypeVtable(int32_t type, SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                     VtableTable& table);
int32_t RegisterTable(VtableTable& table, const VtableRecord& record);
void AppendSlot(VtableTable& table, const VtableSlot& slot);
// -1 when the type has no table.
int32_t VtableIndexOf(const VtableTable& table, int32_t type);
// Position of the procedure's slot within the type's table; -1 when none.
int32_t VtableSlotOf(VtableTable& table, int32_t type, int32_t symbol, int32_t node);
// "" when the two agree, else the phrase naming what differs.
std::string CheckOverride(SyntaxTree& tree, NodeInfo& info, TypeTable& types, int32_t base, int32_t over,
                          int32_t pointerBits = 64);
bool SameParamTypes(SyntaxTree& tree, NodeInfo& info, int32_t a, int32_t b);
void CompareOverride(SyntaxTree& tree, NodeInfo& info, TypeTable& types, VtableTable& table, int32_t base,
                     int32_t over);
bool IsGenericTemplate(SyntaxTree& tree, SymbolTable& symbols, int32_t typeSymbol);
int32_t TemplateScopeOf(SyntaxTree& tree, SymbolTable& symbols, int32_t typeSymbol);
int32_t FindDestructorNode(SyntaxTree& tree, SymbolTable& symbols, int32_t typeSymbol);
// The emitted name of a procedure as the listing shows it.
std::string EmittedProcName(SymbolTable& symbols, const StringInterner& interner, int32_t symbol);
// The --dump-vtable listing.
std::string DumpVtables(SyntaxTree& tree, VtableTable& table, TypeTable& types, SymbolTable& symbols,
                        const StringInterner& interner);

}  // namespace vexa
