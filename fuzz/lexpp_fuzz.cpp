// Fuzz target: lexing and preprocessing of arbitrary bytes. The front end
// also runs inside the IDE, so no input may crash it, hang it or make it
// read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "src/lexer/lexer.h"
#include "src/lexer/services.h"
#include "src/pp/preprocessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexa;
  StringInterner interner;
  InitStringInterner(interner);
  KeywordTable keywords;
  BuildKeywordTable(interner, keywords);
  SourceTable sources;
  InitSourceTable(sources);
  SetSourceTableInterner(sources, &interner);
  DiagnosticSink diags;
  InitDiagnosticSink(diags);
  SetDiagSourceTable(diags, &sources);
  diags.holdOutput = true;
  SetErrorLimit(diags, 1000);

  const std::string text(reinterpret_cast<const char*>(data), size);
  // A header the input can include, so include paths are exercised too.
  AddSourceOverlay(sources, "/fuzz/inc.vx", "#pragma once\n#define INC(x) x + 1\ndim shared inc_value as integer\n");
  const int32_t file = LoadSourceOverlay(sources, "/fuzz/main.vx", text);

  TokenList raw;
  LexFile(sources, file, interner, keywords, diags, raw, false, true, -1);
  (void)DumpTokens(sources, file, interner, raw);

  PpConfig config;
  config.targetOs = 1;
  config.msvcLayout = 0;
  config.maxTokens = 200000;
  PpOutput out;
  InitPreprocessor(out);
  PpDrain(sources, file, interner, keywords, diags, config, out);
  (void)PpStatsReport(sources, interner, out);
  FreePreprocessor(out);
  FreeSourceTable(sources);
  FreeStringInterner(interner);
  return 0;
}
