// The ids of the runtime procedures lowering calls, by name (the rows of
// rtl_ids.def). The inventory (rtl_table.cpp) is checked against them when
// it is compiled, so a name always means the procedure it says.
#pragma once

#include <cstdint>

namespace vexa {

// Plain uint32_t constants rather than enumerators, so they mix with ids
// held in variables without conversions.
#define VX_RTL_ID(name, id, link) inline constexpr uint32_t name = id;
#include "symbols/rtl/rtl_ids.def"
#undef VX_RTL_ID

}  // namespace vexa
