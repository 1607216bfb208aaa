#include "src/driver/ppmodes.h"

#include "src/driver/context.h"
#include "src/driver/ppconfig.h"
#include "src/lexer/lexer.h"
#include "src/pp/preprocessor.h"

namespace vexa {

int32_t RunFrontEndListing(CompilerContext& c, std::string& out) {
  const CompilerOptions& o = c.options;
  const bool raw = o.dumpTokens && !o.dumpTokensAfterPp;
  const bool pp = o.ppOnly || (o.dumpTokens && o.dumpTokensAfterPp);
  if (!raw && !o.lexOnly && !pp) return -1;
  // The inputs: every file loaded so far except the texts the front end
  // made itself.
  std::vector<int32_t> inputs;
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
    int64_t tokens = 0, includes = 0, expansions = 0;
    int32_t unitIndex = 0;
    for (int32_t file : inputs) {
      PpConfig config = PpConfigFor(c, file, ++unitIndex);
      config.notFirstFile = unitIndex > 1 ? 1 : 0;
      PpOutput result;
      InitPreprocessor(result);
      PpDrain(c.sources, file, c.interner, c.keywords, c.diagnostics, config, result);
      tokens += static_cast<int64_t>(result.tokens.size());
      includes += result.includes;
      expansions += result.expansions;
      if (o.dumpTokens) {
        // The listing reads literal payloads through the shared array.
        result.payloads = c.tokenPayloads;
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
