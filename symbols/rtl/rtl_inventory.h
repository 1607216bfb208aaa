// The runtime-library inventory: the fixed table of the 570 runtime
// procedures that generated code may call, by id (1..570). Lowering names a
// procedure by id; the inventory gives its link name, MIR types, decorated
// name, reverse look-up and the --dump-rtl listing. Stateless; never fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/mir/mir.h"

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

std::string RtlLinkName(uint32_t id, bool target32);
MirType RtlLetterKind(std::string_view letter, bool target32);
MirType RtlResultKindOf(uint32_t id, bool target32);
std::string RtlSignature(uint32_t id);
int32_t RtlParamCount(uint32_t id);  // the '.' of a variadic tail counts
MirType RtlParamKind(uint32_t id, int32_t index, bool target32);
std::string RtlDecoratedName(uint32_t id, bool target32);
uint32_t RtlLookup(std::string_view name);
void RtlDeclare(MirFunction* fn, uint32_t id, bool target32, bool wantMarks);
std::string DumpRuntimeInventory(bool target32);

}  // namespace vexa
