/*
 * Turns the compiler's options into a preprocessor configuration and runs the modes that print
 * what the lexer or preprocessor produced. RunFrontEndListing first collects the loaded source
 * files, then appends the raw token dump, the lexing totals and the preprocessor results to one
 * text, in that order and as far as the options ask for them. Each preprocessed file gets its own
 * configuration and output, while literal payloads and lexed file lists are shared between them.
 */
#include "src/pp/ppmodes.h"

#include <cstdlib>

#include "src/driver/context.h"
#include "src/lexer/lexer.h"
#include "src/pp/preprocessor.h"

namespace vexa {

// Fills only the fields that options decide and leaves the others as the caller set them.
void PpConfigFromOptions(CompilerContext& c, PpConfig& config) {
  const CompilerOptions& o = c.options;
  config.defines = o.defines;
  config.maxTokens = ParsePpMaxTokens(std::getenv("VEXA_PP_MAX_TOKENS"));
  config.includeFolders = o.includePaths;
  config.targetOs = TargetOs(o.target);
  config.targetArch = TargetArch(o.target);
  config.msvcLayout = o.target == kTargetWindowsX64 ? 1 : 0;
  config.errorChecks = o.runtimeChecks;
  // The order of the tests matters: compile-only wins over an app build, and an app build counts
  // as a shared library whatever output kind was chosen.
  config.outputKind = o.compileOnly ? 3 : (o.buildApp ? 1 : static_cast<int32_t>(o.outputKind));
  config.guiProgram = o.guiSubsystem ? 1 : 0;
  config.addressSanitizer = o.addressSanitizer ? 1 : 0;
  config.optimiseLevel = o.optimiseForSize ? 2 : o.optimisationLevel;
  config.multithreaded = (o.threadSafeRuntime || o.buildApp) ? 1 : 0;
}

// Returns -1 when no listing was requested, otherwise 1 if the diagnostics hold errors and 0 if
// not.
int32_t RunFrontEndListing(CompilerContext& c, std::string& out) {
  const CompilerOptions& o = c.options;
  const bool raw = o.dumpTokens && !o.dumpTokensAfterPp;
  const bool pp = o.ppOnly || (o.dumpTokens && o.dumpTokensAfterPp);
  if (!raw && !o.lexOnly && !pp) return -1;
  // The inputs: every file loaded so far except the texts the front end
  // made itself.
  std::vector<int32_t> inputs;
  // File numbers start at 1. The list is fixed before preprocessing, so files that includes load
  // later are not treated as inputs.
  for (int32_t file = 1, n = SourceFileCount(c.sources); file <= n; ++file)
    if (const SourceFile* f = SourceFileAt(c.sources, file); f && !f->synthetic) inputs.push_back(file);
  const int32_t count = static_cast<int32_t>(inputs.size());
  if (raw) out += DumpTokensRaw(c.sources, c.interner, c.keywords, c.diagnostics);
  if (o.lexOnly) {
    int64_t bytes = 0, tokens = 0, invalid = 0;
    for (int32_t file : inputs) {
      TokenList list;
      LexFile(c.sources, file, c.interner, c.keywords, c.diagnostics, list, false, true, -1);
      if (const SourceFile* f = SourceFileAt(c.sources, file)) bytes += f->length();
      tokens += static_cast<int64_t>(list.tokens.size());
      invalid += list.invalidCount;
    }
    out += "lexed " + std::to_string(count) + " files, " + std::to_string(bytes) + " bytes, " +
           std::to_string(tokens) + " tokens, " + std::to_string(invalid) + " invalid\n";
  }
  if (pp) {
    std::vector<TokenPayload> payloads;
    FileListCache cache;
    int64_t tokens = 0, includes = 0, expansions = 0;
    for (int32_t file : inputs) {
      PpConfig config;
      PpConfigFromOptions(c, config);
      config.sharedPayloads = &payloads;
      config.sharedFileLists = &cache;
      // Tells the run whether an earlier input came before this one.
      config.notFirstFile = file != inputs.front() ? 1 : 0;
      PpOutput result;
      InitPreprocessor(result);
      PpDrain(c.sources, file, c.interner, c.keywords, c.diagnostics, config, result);
      tokens += static_cast<int64_t>(result.tokens.size());
      includes += result.includes;
      expansions += result.expansions;
      if (o.dumpTokens) {
        // The listing reads literal payloads through the shared array.
        result.payloads = payloads;
        out += PpStatsReport(c.sources, c.interner, result);
      }
      FreePreprocessor(result);
    }
    if (o.ppOnly)
      out += "preprocessed " + std::to_string(count) + " files: " + std::to_string(tokens) + " tokens, " +
             std::to_string(includes) + " includes, " + std::to_string(expansions) + " expansions\n";
  }
  return HasErrors(c.diagnostics) ? 1 : 0;
}

}  // namespace vexa
