// What a compile run does once its command line is read: the listing
// modes or the build pipeline over the loaded units, and the module cache
// and MIR verifier services the command line reaches (--clean-module-cache,
// --verify-selftest).
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;

// The module cache folder: VEXA_MODCACHE, else $XDG_CACHE_HOME/vexa/modcache
// (default ~/.cache/vexa/modcache).
std::string ModCacheRoot();
// Empties the module cache and returns the line to print.
std::string TrimModCache(CompilerContext& c);
// The MIR verifier's self-test report; says "all as expected" only when the
// verifier behaved as it should.
std::string VerifySelfTest(CompilerContext& c);
// Runs the per-unit pipeline over the loaded files, or the front-end
// listing that the options ask for; returns the run's exit code.
int32_t RunUnits(CompilerContext& c, int32_t restartDepth);

}  // namespace vexa
