// Making named symbols of an ELF relocatable object local, in memory: what
// the partitions of one unit had to write hidden to reach each other
// becomes the unit's own again once their objects are joined.
//
// Only a 64-bit little-endian object whose every reference to a symbol by
// index it can rewrite is changed: relocations (REL, RELA), section groups
// and the extended section index table. Anything else it cannot follow
// exactly (another section tied to the symbol table, sizes or offsets that
// leave the file, more than one symbol table) leaves the bytes untouched
// and the answer false, so the caller can hand the object to a tool that
// knows more.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace vexa {

// Gives every defined global or weak symbol of `object` named in `names`
// local binding, moving it among the local symbols (which the format keeps
// first) and renumbering every reference. Names the object lacks are
// ignored. True when the object was rewritten or needed nothing; false,
// with `object` unchanged, when it cannot be followed exactly.
bool LocalizeElfSymbols(std::string& object, const std::unordered_set<std::string_view>& names);

}  // namespace vexa
