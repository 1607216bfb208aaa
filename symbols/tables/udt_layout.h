// Memory layout of user-defined types: size, alignment and the place of every
// member, bit fields and the members of nested anonymous TYPE and UNION
// blocks included. Two rule sets: the native layout, and the C layout (for
// types declared extern "c") that follows the target's C compilers -
// Microsoft bit-field allocation on Windows targets, packed bits elsewhere.
//
// Sizes and offsets accumulate in 64 bits (saturating far beyond any real
// size), so a type past the 2 GiB limit is reported by CheckUdtSizes
// instead of wrapping. Each client owns its own table; nothing is global.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexa {

struct DiagnosticSink;
struct StringInterner;
struct SymbolTable;
struct TypeTable;

struct UdtLayout {
  int32_t type = 0;
  int64_t size = 1;  // at least 1
  int32_t align = 1;
  int32_t firstField = 0;
  int32_t fieldCount = 0;
};

struct UdtField {
  int32_t name = 0;
  int32_t type = 0;
  int64_t offset = 0;    // for a bit field the byte holding its first bit
  int32_t bitOffset = 0;  // 0 to 7
  int32_t bitWidth = 0;   // 0 for an ordinary member
  int64_t unitOffset = 0;  // storage unit lowering loads and stores for a bit field
  int32_t unitSize = 0;
};

struct UdtLayoutTable {
  std::vector<UdtLayout> layouts;
  std::vector<UdtField> fields;
  std::unordered_map<int32_t, int32_t> byType;
  int32_t baseName = 0;
  std::unordered_map<uint64_t, int32_t> nameIndex;  // (layout, name) -> absolute field index
  std::vector<int32_t> nameIndexState;              // 0 not built; else base field index + 2
};

// One member as the group walkers see it.
struct LayoutMember {
  int32_t name = 0;
  int32_t type = 0;
  int32_t bitWidth = 0;  // 0: ordinary member
  int32_t depth = 0;     // anonymous nesting depth
  int32_t opens = 0;     // anonymous blocks that open at this member
  uint16_t unionMask = 0;
  int32_t packing = 0;
  int32_t packingDepth = 0;
};

struct GroupSize {
  int64_t size = 0;
  int32_t align = 1;
};

// Byte sizes never grow past this; anything near it is far over the limit.
inline constexpr int64_t kUdtSizeCap = int64_t{1} << 56;
// Types of this size or more are too big.
inline constexpr int64_t kUdtSizeLimit = int64_t{1} << 31;

int32_t LayoutUdts(SymbolTable& symbols, TypeTable& types, UdtLayoutTable& table, StringInterner* interner = nullptr);
int32_t UdtLayoutIndex(const UdtLayoutTable& table, int32_t type);
int32_t FieldIndexByName(UdtLayoutTable& table, int32_t layout, int32_t name);
int32_t BaseFieldIndex(UdtLayoutTable& table, int32_t layout);
void BuildFieldNameIndex(UdtLayoutTable& table, int32_t layout);
// Searches the type's own members, then its bases through the member "base".
int64_t FieldOffsetAndType(UdtLayoutTable& table, int32_t type, int32_t name, bool& found, int32_t& memberType);
int64_t FieldOffsetOf(UdtLayoutTable& table, int32_t type, int32_t name, bool& found);
void AddUdtLayout(UdtLayoutTable& table, const UdtLayout& layout);

// The element count of a fixed array level: the product of its bound extents
// when it has bounds, else its recorded length; saturates at kUdtSizeCap.
int64_t FixedArrayCount(TypeTable& types, int32_t type);
int64_t UdtSizeOf(const UdtLayoutTable& table, TypeTable& types, int32_t type);
int32_t UdtAlignOf(const UdtLayoutTable& table, TypeTable& types, int32_t type);

// Walk one group of members from `pos` (advanced past the group).
GroupSize LayoutNativeGroup(UdtLayoutTable& table, TypeTable& types, const std::vector<LayoutMember>& members,
                            size_t& pos, int32_t level, bool isUnion, int32_t packing, int64_t base, bool record);
GroupSize LayoutCGroup(UdtLayoutTable& table, TypeTable& types, const std::vector<LayoutMember>& members,
                       size_t& pos, int32_t level, bool isUnion, int32_t packing, int64_t base, bool record);
// Lays out one member list as a whole type and appends the layout.
int32_t LayoutMemberList(UdtLayoutTable& table, TypeTable& types, int32_t type,
                         const std::vector<LayoutMember>& members, bool isUnion, int32_t packing, bool cLayout);

std::string DumpUdtLayout(UdtLayoutTable& table, const StringInterner& interner, int32_t layout,
                          const std::string& title);
std::string DumpUdts(UdtLayoutTable& table, TypeTable& types, const StringInterner& interner,
                     const SymbolTable& symbols);
// Reports the types past the size limit and the records that hold
// themselves by value through others (which have no size); returns the count.
int32_t CheckUdtSizes(const SymbolTable& symbols, TypeTable& types, UdtLayoutTable& table,
                      const StringInterner& interner, DiagnosticSink& sink);

}  // namespace vexa
