// Runs the preprocessor over in-memory texts for tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/pp/preprocessor.h"
#include "tests/src/lexer/lex_fixture.h"

namespace vexa::testing {

std::string TokenSourceTextOf(FrontEnd& fe, const PpOutput& out, const Token& t);

struct PpRun : FrontEnd {
  PpConfig config;
  PpOutput out;
  int32_t mainFile = 0;
  int runs = 0;

  PpRun() { config.targetOs = 1; config.msvcLayout = 0; }

  // Registers an in-memory text under a path so that #include finds it.
  void File(const std::string& path, const std::string& text) { AddSourceOverlay(sources, path, text); }

  // Preprocesses `text` and spells the output: tokens joined by blanks, line
  // ends as " ;", the final end-of-file tokens left out.
  std::string Run(const std::string& text, std::string name = "") {
    InitPreprocessor(out);
    if (name.empty()) name = "/src/main" + std::to_string(++runs) + ".vx";
    mainFile = LoadSourceOverlay(sources, name, text);
    PpDrain(sources, mainFile, interner, keywords, diags, config, out);
    return Spell();
  }
  std::string Spell() const {
    std::string s;
    for (const Token& t : out.tokens) {
      if (t.kind == TK_EOF) continue;
      std::string piece = t.kind == TK_EOL ? std::string(";") : TokenSourceText(sources, interner, out.payloads, t);
      if (!s.empty()) s += ' ';
      s += piece;
    }
    return s;
  }
  std::string Messages() const {
    std::string s;
    for (const Diagnostic& d : diags.pending) {
      if (!s.empty()) s += "\n";
      s += std::string(kDiagnosticRows[d.row].id) + " " + d.message;
    }
    return s;
  }
};

// One preprocessor case: a source, its spelled output and its messages.
struct PpCase {
  const char* source;
  const char* output;
  const char* messages;
};

// Runs each case in a fresh preprocessor and checks output and messages.
inline void RunPpCases(const std::vector<PpCase>& cases) {
  for (const PpCase& c : cases) {
    PpRun r;
    EXPECT_EQ(r.Run(c.source), c.output) << c.source;
    EXPECT_EQ(r.Messages(), c.messages) << c.source;
  }
}

}  // namespace vexa::testing
