// DATA tables, READ and RESTORE.
#pragma once

#include <cstdint>

namespace vexa {

struct Lowerer;

// Builds the unit's DATA table (before any body is lowered) and records
// where each DATA statement's items start; no table when the unit has no
// DATA or an item has no constant text.
void BuildDataTable(Lowerer& l);
// RESTORE to the table's start at the start of the program.
void EmitInitialRestore(Lowerer& l);
// A DATA statement emits no code: true when its items are in the table.
bool LowerDataStatement(Lowerer& l, int32_t stmt);
bool LowerRead(Lowerer& l, int32_t stmt);
bool LowerRestore(Lowerer& l, int32_t stmt);

}  // namespace vexa
