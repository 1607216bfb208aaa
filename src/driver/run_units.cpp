#include "src/driver/run_units.h"

#include <cstdio>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/driver/driver.h"
#include "src/base/diag_catalogue.h"
#include "src/base/paths.h"
#include "src/toolchain/cache_trim.h"
#include "src/toolchain/unit_cache.h"
#include "src/driver/modbuild.h"
#include "src/driver/parse_modes.h"
#include "src/driver/ppmodes.h"
#include "src/driver/resolve_listing.h"
#include "src/driver/symbol_listing.h"
#include "src/driver/typing_listing.h"
#include "src/driver/udt_layout_listing.h"
#include "src/driver/pipeline.h"
#include "src/mir/mir.h"

namespace vexa {

std::string ModCacheRoot() { return ModCacheRootDir(); }

std::string TrimModCache(CompilerContext&) {
  std::string root = ModCacheRoot();
  if (root.empty() || !vx::IsDirectory(root)) return "module cache: nothing to clean\n";
  // A mistyped VEXA_MODCACHE must not have the whole disk or a home folder
  // walked for the cache's files.
  std::string home = vx::GetEnvVar("HOME");
  if (root == "/" || (!home.empty() && AbsolutePath(root) == AbsolutePath(home)))
    return "module cache: refusing to empty " + root + "\n";
  const CacheCleaning done = CleanModCache(root);
  std::string report = "module cache: removed " + std::to_string(done.removed) + " file(s) from " + root + "\n";
  if (done.left > 0)
    report += "module cache: left " + std::to_string(done.left) + " file(s) there that the cache did not make\n";
  return report;
}

std::string VerifySelfTest(CompilerContext& c) { return RunMirVerifySelfTest(c.interner); }

int32_t RunUnits(CompilerContext& c, int32_t restartDepth) {
  // The listing modes run before the pipeline: the lexer's and preprocessor's (--dump-tokens, --lex-only,
  // --pp-only), then the parser's (--parse-only, --dump-ast, --parse-expr,
  // --dump-rtl), then name resolution's (--resolve), then typing's (--check,
  // --dump-decisions), then the layout
  // listings (--dump-udt, --dump-vtable, --dump-itable), then the symbol
  // table's (--dump-symbols). Each answers -1
  // when none of its modes is asked for. The MIR listing (--dump-ir) is the
  // build pipeline's own, after the ABI pass.
  const CompilerOptions& o = c.options;
  // Every mode from the parser's on takes a source's #cmdline first: the
  // run starts again with its words (the lexer's and preprocessor's
  // listings show the file as it stands, and --parse-expr reads no
  // directives at all).
  if (!o.dumps.lexOnly && !o.dumps.ppOnly && !o.dumps.dumpTokens && !o.dumps.parseExpr && !o.dumps.dumpRtl) {
    TextList words = CmdlineOfFirstFile(c);
    if (!words.empty()) return RestartWithCmdline(c, words);
  }
  // The modules the inputs import come first: a listing of a unit that
  // imports them needs their interfaces, and a build their objects.
  const bool tokenListing = o.dumps.lexOnly || o.dumps.ppOnly || o.dumps.dumpTokens || o.dumps.parseOnly ||
                            o.dumps.dumpAst || o.dumps.parseExpr || o.dumps.dumpRtl;
  if (!tokenListing && !ResolveModuleGraph(c)) return 1;
  if (o.modules.printGraph) {
    // The build command collects the graph as JSON; a plain run prints it.
    if (c.buildEvents) {
      WriteModuleGraphJson(c);
      return 0;
    }
    PrintModeText(c, ModuleGraphListing(c));
    return 0;
  }
  const bool listingRun = o.dumps.resolveOnly || o.dumps.dumpMangle || o.dumps.typeCheckOnly || o.dumps.dumpSymbols ||
                          o.dumps.dumpUdt || o.dumps.dumpVtable || o.dumps.dumpItable || o.dumps.dumpDecisions;
  if (listingRun && !c.modules.names.empty() && !FrontModules(c)) return 1;
  for (auto listingMode : {RunFrontEndListing, RunParseListing, RunResolveListing, RunTypingListing,
                            RunLayoutListing, RunSymbolListing}) {
    std::string listing;
    int32_t status = listingMode(c, listing);
    if (status >= 0) {
      PrintModeText(c, listing);
      return status;
    }
  }
  return BuildProgram(c, restartDepth);
}

}  // namespace vexa
