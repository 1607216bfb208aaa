#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/pp/pp_fixture.h"

namespace vexa {
namespace pp_window_test {

using testing::PpRun;

// A main file many windows long reads the same through windows as lexed
// whole: each run spells every output token with its kind, flags, place
// and length, and lists its diagnostics in order.
struct Outcome {
  std::string tokens;
  std::string messages;
  int32_t errors = 0;
};

std::string Described(PpRun& r) {
  std::string s;
  for (const Token& t : r.out.tokens) {
    s += std::to_string(t.kind) + "," + std::to_string(t.flags) + "," + std::to_string(t.offset) + "," +
         std::to_string(t.length) + " " + TokenSourceText(r.sources, r.interner, r.out.payloads, t) + "\n";
  }
  return s;
}

Outcome RunMain(const std::string& text, bool whole, int32_t errorLimit = 20) {
  PpRun r;
  SetErrorLimit(r.diags, errorLimit);
  r.File("/src/h.vx", "#define TWICE(a) ((a) + (a))\n#define ONE 1\n");
  FileListCache shared;
  // A shared cache whose lists outlive the run makes the run lex the main
  // file whole; on its own lists it reads it by windows.
  if (whole) r.config.sharedFileLists = &shared;
  r.Run(text);
  return Outcome{Described(r), r.Messages(), r.diags.errorCount};
}

// The first line where two listings part, or "" when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t line = 0, at = 0;
  while (at < a.size() || at < b.size()) {
    const size_t ea = a.find('\n', at), eb = b.find('\n', at);
    const std::string la = a.substr(at, ea == std::string::npos ? std::string::npos : ea - at);
    const std::string lb = b.substr(at, eb == std::string::npos ? std::string::npos : eb - at);
    if (la != lb) return "line " + std::to_string(line) + ": '" + la + "' against '" + lb + "'";
    if (ea == std::string::npos || eb == std::string::npos) return ea == eb ? "" : "lengths differ";
    at = ea + 1;
    ++line;
  }
  return "";
}

std::string Filler(int lines) {
  std::string s;
  for (int i = 0; i < lines; ++i) s += "dim v" + std::to_string(i) + " as integer = TWICE(" + std::to_string(i) + ") + ONE\n";
  return s;
}

TEST(PpMainWindow, ReadsLikeTheWholeFile) {
  const std::string head = "#include \"/src/h.vx\"\n";
  // Each piece comes after enough lines to put it at or across a window's
  // edge somewhere along the file.
  const std::vector<std::string> pieces = {
      "x = \"a string\" : y = 2\n",
      "' a comment line\n",
      "/' a block comment\nover lines\n'/ z = 3\n",
      "w = 1 + _\n  2\n",
      "#define LATE 7\nq = LATE\n",
      "#if 1\nr = 1\n#else\nr = 2\n#endif\n",
      "s = TWICE( _\n 4)\n",
      "#macro M(a)\nprint a\n#endmacro\nM(5)\n",
      "t = \"unterminated\n",
      "u = &hZZ\n",
      "#error in the middle\n",
  };
  std::string text = head;
  for (int round = 0; round < 2; ++round)
    for (const std::string& piece : pieces) {
      text += Filler(1800 + 37 * round);
      text += piece;
    }
  // The file includes itself once, near its end: the second reading gets
  // the whole file and reports nothing again.
  const std::string self = "#ifndef AGAIN\n#define AGAIN\n#include \"/src/main1.vx\"\n#endif\n";
  for (const std::string& end :
       {std::string(""), std::string("last = 1"), std::string("last = \"open"), self + "last = 2\n"}) {
    const Outcome whole = RunMain(text + end, true);
    const Outcome windows = RunMain(text + end, false);
    EXPECT_EQ(FirstDifference(windows.tokens, whole.tokens), "") << end;
    EXPECT_EQ(windows.messages, whole.messages) << end;
    EXPECT_EQ(windows.errors, whole.errors) << end;
  }
}

// The error limit counts as if the whole file had been lexed first: its
// lexer errors come before the preprocessor's, however many windows later
// they are found, and the stop mark stands where that order puts it.
TEST(PpMainWindow, KeepsTheErrorsTheWholeFileKeeps) {
  const std::string lexError = "u = &hZZ\n";
  const std::string ppError = "#error from the preprocessor\n";
  struct Case {
    const char* what;
    int firstWindowLex, laterLex, ppErrors;
  };
  const std::vector<Case> cases = {
      {"later lexer errors alone pass the limit", 0, 8, 0},
      {"later lexer errors and the preprocessor's together", 1, 3, 6},
      {"the preprocessor's alone pass it, one lexer error later", 0, 1, 9},
      {"the first window passes it by itself", 7, 2, 3},
      {"under the limit", 1, 1, 2},
  };
  for (const Case& c : cases) {
    std::string text = "#include \"/src/h.vx\"\n";
    for (int i = 0; i < c.firstWindowLex; ++i) text += lexError;
    // The preprocessor's errors come early, inside the first window; the
    // later lexer errors after many windows.
    for (int i = 0; i < c.ppErrors; ++i) text += ppError + Filler(3);
    text += Filler(9000);
    for (int i = 0; i < c.laterLex; ++i) text += lexError + Filler(2000);
    const Outcome whole = RunMain(text, true, 5);
    const Outcome windows = RunMain(text, false, 5);
    EXPECT_EQ(windows.messages, whole.messages) << c.what;
    EXPECT_EQ(windows.errors, whole.errors) << c.what;
  }
}

}  // namespace pp_window_test
}  // namespace vexa
