// Debug information of the IR writer (-g): the compile unit, files,
// subprograms, source locations, variables and their types, as LLVM debug
// metadata. Internal to the back end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/mir/mir.h"

namespace vexa {

struct EmitState;
struct SourceTable;
struct TypeTable;
struct UdtLayoutTable;
struct SymbolTable;
struct DebugWriter;

DebugWriter* NewDebugWriter(EmitState& st, const SourceTable& sources, const TypeTable* types,
                            const UdtLayoutTable* layouts, const SymbolTable* symbols, std::string_view sourcePath,
                            bool optimising);
void FreeDebugWriter(DebugWriter* dbg);
// " !dbg !N" for the function's subprogram.
void DebugAppendSubprogram(DebugWriter& dbg, std::string& out, const MirFunction& fn, int32_t index);
// In the entry block: declares the function's named slots as variables.
void DebugFunctionStart(DebugWriter& dbg, std::string& entry, const MirFunction& fn, int32_t index);
// ", !dbg !N" for a location at `line` of the current function (its own
// line when `line` is 0).
void DebugAppendLocation(DebugWriter& dbg, std::string& out, int32_t line);
// A global variable's debug attachment (", !dbg !N"), "" when it has none.
void DebugAppendGlobal(DebugWriter& dbg, std::string& out, const MirGlobal& g, int32_t index);
// The module's debug metadata and flags, written at the end.
// Whether the module defines the program's `main`: its module-level
// variables (not SHARED) are then described as locals of `main`.
void DebugSetDefinesMain(DebugWriter& dbg, bool definesMain);
void DebugFinish(DebugWriter& dbg, std::string& out);

}  // namespace vexa
