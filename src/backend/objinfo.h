// The object-information section: what a unit needs at link time
// (libraries, library folders, library files, the thread-safe runtime, the
// modules it was compiled against), carried inside its object file so that
// a later link of that object alone still finds them.
//
// The section holds text lines: "vexa-objinfo 1", then "lib NAME",
// "libpath FOLDER", "libfile PATH", "mt" and "module NAME", each ended by a
// line feed. It is named ".vexa_objinfo" in ELF, ".vxinfo" in COFF and
// "__DATA,__vxinfo" in Mach-O objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

// The LLVM IR that places the section in the object ("" when there is
// nothing to record). Entries are written once each, in order; an entry
// holding a line break or a NUL cannot be recorded and is left out.
std::string EmitObjectInfo(const std::vector<std::string>& commandLibraries,
                           const std::vector<std::string>& contextLibraries,
                           const std::vector<std::string>& commandLibraryPaths,
                           const std::vector<std::string>& contextLibraryPaths,
                           const std::vector<std::string>& libraryFiles, bool threaded,
                           const std::vector<std::string>& moduleNames, int64_t objectFormat);

// Appends what the object at `path` records (each entry once), sets
// `needsThreaded` when it asks for the thread-safe runtime and fills
// `moduleObjects` with the objects of its modules, which lie beside it. An
// unreadable file or one without the section adds nothing.
void ReadObjectInfo(const std::string& path, std::vector<std::string>& libraries,
                    std::vector<std::string>& libraryPaths, std::vector<std::string>& libraryFiles,
                    bool& needsThreaded, std::vector<std::string>& moduleObjects);

// 0 COFF, 1 ELF, 2 Mach-O, -1 neither; `isObject` is set for a relocatable
// object file (not an executable, library image or unknown file).
int64_t ReadObjectFormat(const std::string& path, bool& isObject);
// "COFF", "ELF" or "Mach-O"; "unknown" for any other value.
const char* ObjFormatName(int64_t format);

}  // namespace vexa
