#include "src/driver/seams.h"

#include <cstdio>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/driver/context.h"
#include "src/base/diag_catalogue.h"
#include "src/base/paths.h"
#include "src/driver/parse_modes.h"
#include "src/driver/ppmodes.h"
#include "src/driver/resolve_listing.h"
#include "src/driver/typing_listing.h"
#include "src/driver/udt_layout_listing.h"

namespace vexa {

std::string ClangPath() {
  std::string explicitPath = vx::GetEnvVar("VEXA_CLANG");
  if (!explicitPath.empty()) return vx::IsRegularFile(explicitPath) ? explicitPath : std::string();
  std::string path = vx::GetEnvVar("PATH");
  size_t from = 0;
  while (from <= path.size()) {
    size_t colon = path.find(':', from);
    if (colon == std::string::npos) colon = path.size();
    std::string dir = path.substr(from, colon - from);
    from = colon + 1;
    if (dir.empty()) continue;
    std::string candidate = JoinPath(dir, "clang");
    if (vx::IsRegularFile(candidate)) return candidate;
  }
  return "";
}

std::string ModCacheRoot() {
  std::string explicitRoot = vx::GetEnvVar("VEXA_MODCACHE");
  if (!explicitRoot.empty()) return NormalizePath(explicitRoot);
  std::string cache = vx::GetEnvVar("XDG_CACHE_HOME");
  if (cache.empty()) {
    std::string home = vx::GetEnvVar("HOME");
    if (home.empty()) return "";
    cache = JoinPath(home, ".cache");
  }
  return JoinPath(cache, "vexa/modcache");
}

// Removes the files below `dir` (folders are emptied, not removed); returns
// the number of files removed. Links are removed, never followed.
static int64_t EmptyFolder(const std::string& dir) {
  std::vector<vx::FolderEntry> entries;
  if (!vx::ListFolder(dir, entries)) return 0;
  int64_t n = 0;
  for (const vx::FolderEntry& e : entries) {
    std::string p = JoinPath(dir, e.name);
    vx::FileFacts f = vx::QueryFile(p, false);
    if (f.isDirectory) n += EmptyFolder(p);
    else if (vx::RemoveFilePath(p)) ++n;
  }
  return n;
}

std::string TrimModCache(CompilerContext&) {
  std::string root = ModCacheRoot();
  if (root.empty() || !vx::IsDirectory(root)) return "module cache: nothing to clean\n";
  // A mistyped VEXA_MODCACHE must not empty the whole disk or a home folder.
  std::string home = vx::GetEnvVar("HOME");
  if (root == "/" || (!home.empty() && AbsolutePath(root) == AbsolutePath(home)))
    return "module cache: refusing to empty " + root + "\n";
  int64_t n = EmptyFolder(root);
  return "module cache: removed " + std::to_string(n) + " file(s) from " + root + "\n";
}

std::string VerifySelfTest(CompilerContext&) {
  return "verify-selftest: the MIR verifier is not part of this build\n";
}

int32_t RunUnits(CompilerContext& c, int32_t) {
  // The listing modes run before the pipeline, which is not part of this
  // build: the lexer's and preprocessor's (--dump-tokens, --lex-only,
  // --pp-only), then the parser's (--parse-only, --dump-ast, --parse-expr,
  // --dump-rtl), then name resolution's (--resolve), then typing's (--check,
  // --dump-decisions), then the layout
  // listings (--dump-udt, --dump-vtable, --dump-itable). Each answers -1
  // when none of its modes is asked for.
  for (auto listingMode : {RunFrontEndListing, RunParseListing, RunResolveListing, RunTypingListing,
                            RunLayoutListing}) {
    std::string listing;
    int32_t status = listingMode(c, listing);
    if (status >= 0) {
      std::fwrite(listing.data(), 1, listing.size(), stdout);
      return status;
    }
  }
  ReportDiagNoRange(c.diagnostics, kVXA0992, "compilation -- the front end is not part of this build");
  return 1;
}

}  // namespace vexa
