// Stand-ins for services of compiler passes that are not part of this build
// yet (toolchain discovery, the module cache, the front end
// and back end). Each one keeps the driver's modes working with a clear
// answer; the pass that owns the service replaces its stand-in here.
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
