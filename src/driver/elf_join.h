// Joining the ELF relocatable objects of one unit's partitions into one
// object, in memory, as `ld -r` would: what a link then reads of it (the
// sections' bytes in the partitions' order, their symbols and relocations)
// is what it would read of the partitions themselves.
//
// Only what LLVM makes of this compiler's IR is followed: 64-bit
// little-endian x86-64 objects whose sections hold code, data, notes,
// constructor lists and unwind tables, with RELA relocations against one
// symbol table. Anything else (section groups, sections tied to another
// by order, compressed ones, common or doubly defined symbols, one name
// bound both ways) makes the answer false, so that the caller hands the
// objects to a linker that knows more.
#pragma once

#include <string>
#include <vector>

namespace vexa {

// The joined object of `objects` (each an object file's bytes) in
// `joined`; false, with `joined` unspecified, when any cannot be
// followed exactly.
bool JoinElfObjects(const std::vector<std::string>& objects, std::string& joined);

}  // namespace vexa
