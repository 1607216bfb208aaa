// PRINT USING (lowerusing.cpp).
#pragma once

#include <cstdint>

namespace vexa {

struct Lowerer;

// Lowers the PRINT node's items from `firstItem` on with the format node
// `format` (0: the statement's own format). False when the statement is
// refused before anything was printed.
bool LowerPrintUsing(Lowerer& l, int32_t stmt, int32_t firstItem, int32_t format);
// The runtime procedure that prints values of a type under a format, 0 for
// none; `byAddress` says the value is passed by its address.
uint32_t PrintUsingProcFor(Lowerer& l, int32_t type, bool& byAddress);

}  // namespace vexa
