// The graphics statement grammars, called by the built-in statement parser
// after the statement keyword. They fill the N_INTRINSIC record's field a,
// declFlags (the bits of gfx_flags.def) and child list, and return false
// when the statement is not in graphics form (it is then read as a plain
// argument list).
#pragma once

#include <vector>

#include "src/parse/parser.h"

namespace vexa {

bool ParseGraphicsStatement(Parser& p, uint16_t keyword, DeclRecord& d, std::vector<int32_t>& list);
bool ParseGraphicsGetPut(Parser& p, bool isPut, DeclRecord& d, std::vector<int32_t>& list);
void ParsePaletteStatement(Parser& p, DeclRecord& d, std::vector<int32_t>& list);

}  // namespace vexa
