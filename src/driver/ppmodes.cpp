/*
 * Lists what the lexer or preprocessor makes of the loaded inputs, with counts and optional
 * timings. The option flags pick up to three steps, which run in a fixed order: raw token dump,
 * lexing, preprocessing. They share the input list and the context's diagnostics, append to one
 * text, and the diagnostics then decide the exit code.
 */
#include "src/driver/ppmodes.h"

#include "src/driver/driver.h"
#include "src/run/passtimes.h"
#include "src/driver/ppconfig.h"
#include "src/lexer/lexer.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

// A timing line with its throughput; a step too quick to measure divides by
// one instead, so the rate shows the megabytes themselves.
std::string RateLine(const char* label, double seconds, double megabytes) {
  return label + FixedField(seconds, 6, 3) + " s  (" + FixedField(megabytes / (seconds > 0 ? seconds : 1.0), 7, 1) +
         " MB/s)\n";
}

}  // namespace

int32_t RunFrontEndListing(CompilerContext& c, std::string& out) {
  const CompilerOptions& o = c.options;
  const bool raw = o.dumps.dumpTokens && !o.dumps.dumpTokensAfterPp;
  const bool pp = o.dumps.ppOnly || (o.dumps.dumpTokens && o.dumps.dumpTokensAfterPp);
  // A negative result lets RunUnits try its next listing mode; 0 or more makes it print the text
  // and stop.
  if (!raw && !o.dumps.lexOnly && !pp) return -1;
  // The inputs: every file loaded so far except the texts the front end
  // made itself.
  std::vector<int32_t> inputs;
  // File ids start at 1. The list is fixed before a step runs, so a file loaded during
  // preprocessing does not become an input.
  for (int32_t file = 1, n = SourceFileCount(c.sources); file <= n; ++file)
    if (const SourceFile* f = SourceFileAt(c.sources, file); f && !f->synthetic) inputs.push_back(file);
  const int32_t count = static_cast<int32_t>(inputs.size());
  if (raw) out += DumpTokensRaw(c.sources, c.interner, c.keywords, c.diagnostics);
  if (o.dumps.lexOnly) {
    int64_t bytes = 0, tokens = 0, invalid = 0;
    const double start = NowSeconds();
    for (int32_t file : inputs) {
      TokenList list;
      LexFile(c.sources, file, c.interner, c.keywords, c.diagnostics, list, false, true, -1);
      if (const SourceFile* f = SourceFileAt(c.sources, file)) bytes += f->length();
      tokens += static_cast<int64_t>(list.tokens.size());
      invalid += list.invalidCount;
    }
    const double lexSeconds = NowSeconds() - start;
    out += "lexed " + NumberText(count) + " file(s), " + NumberText(bytes) + " bytes, " + NumberText(tokens) +
           " tokens, " + NumberText(invalid) + " invalid\n";
    if (o.dumps.timePasses) {
      // For example, 3145728 bytes are 3.0 MB, and lexing them in 1.5 s gives 2.0 MB/s.
      const double mb = static_cast<double>(bytes) / 1048576.0;
      out += RateLine("  load  ", c.passTimes.seconds[0], mb);
      out += RateLine("  lex   ", lexSeconds, mb);
    }
  }
  if (pp) {
    int64_t tokens = 0, includes = 0, expansions = 0;
    int32_t unitIndex = 0;
    const double start = NowSeconds();
    for (int32_t file : inputs) {
      PpOutput result;
      // The index must start at 1: PpDrainUnit marks units above 1 as not first, and UnitHoldsMain
      // can pick unit 1 for the main procedure.
      PpDrainUnit(c, file, ++unitIndex, result);
      tokens += static_cast<int64_t>(result.tokens.size());
      includes += result.includes;
      expansions += result.expansions;
      if (o.dumps.dumpTokens) {
        // The listing reads literal payloads through the shared array.
        result.payloads = c.tokenPayloads;
        out += PpStatsReport(c.sources, c.interner, result);
      }
      // Freed once per unit, after the counts and the report have read it.
      FreePreprocessor(result);
    }
    const double ppSeconds = NowSeconds() - start;
    if (o.dumps.ppOnly) {
      out += "preprocessed " + NumberText(count) + " file(s), " + NumberText(tokens) + " tokens, " +
             NumberText(includes) + " includes, " + NumberText(expansions) + " expansions\n";
      if (o.dumps.timePasses) out += "  pp    " + FixedField(ppSeconds, 6, 3) + " s\n";
    }
  }
  // An error recorded before this call also gives 1; the invalid count is not consulted.
  return HasErrors(c.diagnostics) ? 1 : 0;
}

}  // namespace vexa
