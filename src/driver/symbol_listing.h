// The --dump-symbols listing, and the check of names that '#pragma reserve'
// keeps from the program.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct UnitFront;

// The unit's scopes and symbols, without what the prelude declared (that is
// only counted); every line ends with a line feed.
std::string DumpSymbolTable(const SymbolTable& symbols, StringInterner& interner, SourceTable& sources);

// Runs declaration collection over each loaded file and appends its listing
// to `out`; answers the exit code, or -1 when --dump-symbols is not asked for.
int32_t RunSymbolListing(CompilerContext& c, std::string& out);

// Reports every use (VXA0770) and the first declaration (VXA0769) of a name
// the unit reserved. A use as the name argument of the symbol query
// built-in is not a use of the name.
void CheckReservedNames(CompilerContext& c, UnitFront& u);

}  // namespace vexa
