// --emit-vxi and --emit-doc of one module folder. The module is built the
// way a program beside the folder that imports it would build it: with its
// package, its own imports first, and the module cache. A one-line import
// program, held in memory only, stands in for that program; only its
// #import line is used, it is never compiled itself.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;

// Builds the module of `dir` and everything it imports; the module's row in
// the context's module table, or -1 with `exitCode` telling why (1: no
// source files, or a build that failed without a code of its own; the
// build's code; 2: no module of the build lives in `dir`).
int32_t EmitModuleInterface(CompilerContext& c, const std::string& dir, int32_t& exitCode);
// With --emit-vxi prints the module's interface text as stored; otherwise
// writes its documentation into the --emit-doc folder. The exit code.
int32_t PrintModuleInterface(CompilerContext& c, const std::string& dir);

// The module's import path as its documentation shows it: the chain with
// "/" between its parts ("main/<folder>" for the package "main"), each
// part spelt as its folder is on disk.
std::string ModuleImportPath(CompilerContext& c, const std::string& dir);

// A new folder "vexa-<timer>-<n>" in TEMP, else TMPDIR, else /tmp, only
// this user's; "" when none could be made.
std::string MakeBuildTempDir();
// MakeBuildTempDir for a file of that name (and the temporaries named
// after it) that the run writes there and removes with the folder: on an
// interrupt the files and the folder go too.
std::string MakeWatchedBuildTempDir(const std::string& file);

}  // namespace vexa
