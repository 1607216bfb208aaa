// Modules reached through #import: the module graph of a run (which module
// folders the inputs import, their files, the import edges and the build
// order) and the compile of each module before the units that import it.
#pragma once

#include <cstdint>
#include <string>

#include "src/run/options.h"

namespace vexa {

struct CompilerContext;
struct UnitPlan;

// Finds the modules the loaded inputs import (and, for a module folder given
// as the input, that module itself), loads their files and fills the
// context's module table with names, folders, edges and the build order.
// False after an error was reported (an import that does not resolve, an
// empty module folder, an import cycle).
bool ResolveModuleGraph(CompilerContext& c);
// Whether a source file belongs to a module of the graph (it is compiled
// with its module, never as a unit of its own).
bool IsModuleSourceFile(const CompilerContext& c, int32_t file);
// Takes each module in build order through the front end and the checks
// and stores its interface; no code. False when a module has errors.
// `skip` names a module left out (the one a scan covers itself), -1 none.
bool FrontModules(CompilerContext& c, int32_t skip = -1);
// The scan's form of FrontModules: each module in build order through the
// front end and typing, its interface stored and its declarations added to
// the scan output as an imported module's. Faults are reported and the
// scan goes on.
void ScanImportedModules(CompilerContext& c, int32_t skip = -1);
// Takes module m alone through the whole unit pipeline (for a listing such
// as --dump-ir of a module folder: no object); false when it failed.
bool ListModuleUnit(CompilerContext& c, int32_t m, TextList& objects, TextList& temporaries, int32_t& exitCode);
// Compiles each module in build order into an object appended to `objects`,
// storing its interface; false when a module failed. With a cache folder in
// `cache`, a module whose sources, imports and arguments are unchanged is
// taken from it (object, interface and link needs), and a compiled one is
// noted there for storing once the build succeeded.
bool CompileModules(CompilerContext& c, UnitPlan& cache, TextList& objects, TextList& temporaries, int32_t& exitCode);
// The files the modules' packages say a program needs beside it at run
// time, into the context's runtime files (copied after the link); false
// after VXA0176 for each that is missing. Nothing is asked when the run
// copies no files (-nocopylibs, -c, -lib, no output).
bool CollectModuleRuntimeFiles(CompilerContext& c);
// --print-graph: one line per module, dependencies first.
std::string ModuleGraphListing(const CompilerContext& c);
// --print-graph for the build command: the graph into its event sink.
void WriteModuleGraphJson(CompilerContext& c);

}  // namespace vexa
