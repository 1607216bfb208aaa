// The runtime inventory in MIR terms: the MIR type of each signature
// letter, a procedure's result and parameter kinds, its declaration in a
// MIR function and the --dump-rtl listing. The table itself and its names
// are in symbols/rtl/rtl_inventory.h. Stateless; never fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/mir/mir.h"

namespace vexa {

MirType RtlLetterKind(std::string_view letter, bool target32);
MirType RtlResultKindOf(uint32_t id, bool target32);
MirType RtlParamKind(uint32_t id, int32_t index, bool target32);
void RtlDeclare(MirFunction* fn, uint32_t id, bool target32, bool wantMarks);
std::string DumpRuntimeInventory(bool target32);

}  // namespace vexa
