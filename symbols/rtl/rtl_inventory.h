// The runtime-library inventory: the fixed table of the 570 runtime
// procedures that generated code may call, by id (1..570). Lowering names a
// procedure by id; the inventory gives its link name, signature, decorated
// name and reverse look-up. Its MIR types, declarations and the --dump-rtl
// listing are lowering's (src/mir/rtl_kinds.h). Stateless; never fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa {

inline constexpr uint32_t kRtlCount = 570;

struct RtlEntry {
  uint16_t id;
  const char* name64;
  const char* name32;  // equal to name64 except for ids 25 to 34
  char result;         // one type letter
  const char* signature;
};

extern const RtlEntry kRtlEntries[kRtlCount];

// The row of `id`; null outside 1..kRtlCount.
const RtlEntry* RtlEntryOf(uint32_t id);
std::string RtlLinkName(uint32_t id, bool target32);
std::string RtlSignature(uint32_t id);
int32_t RtlParamCount(uint32_t id);  // the '.' of a variadic tail counts
std::string RtlDecoratedName(uint32_t id, bool target32);
uint32_t RtlLookup(std::string_view name);

}  // namespace vexa
