#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/pp/pp_fixture.h"

namespace vexa {
namespace {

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

Outcome RunMain(const std::string& text, bool whole) {
  PpRun r;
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

}  // namespace
}  // namespace vexa
