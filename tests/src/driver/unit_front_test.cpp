// The per-file front of the listing modes: a file that begins with #module
// is a module unit, with its identity recorded and its module-file checks
// run; a plain program file gets neither.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "tests/src/vexa_run.h"

namespace vexa {
namespace unit_front_test {

using namespace vexatest;

class UnitFrontListingTest : public VexaFolderTest {};

TEST_F(UnitFrontListingTest, ModuleFilesAreCheckedBeforeResolution) {
  struct Case {
    const char* name;
    const char* path;
    const char* source;
    const char* wanted;  // a diagnostic that must appear once, or "" for none of the module checks
  } cases[] = {
      {"common in a module file", "geo/geo.vx", "#module \"geo\"\ncommon cx as integer\n",
       "VXA0366: 'common' is not allowed in a module file"},
      {"a public procedure named as its module", "geo/geo.vx", "#module \"geo\"\npublic sub Geo()\nend sub\n",
       "VXA0870: public 'geo' has the same name as its module 'geo'"},
      {"a private one of that name", "geo/geo.vx", "#module \"geo\"\nprivate sub Geo()\nend sub\n", ""},
      {"common in a program file", "prog.vx", "common cx as integer\n", ""},
  };
  mkdir((dir_ + "/geo").c_str(), 0755);
  for (const Case& c : cases) {
    for (const char* mode : {"--resolve", "--check"}) {
      Write(c.path, c.source);
      Outcome r = Vexa({mode, c.path});
      if (*c.wanted) {
        const size_t at = r.err.find(c.wanted);
        EXPECT_NE(at, std::string::npos) << c.name << " " << mode << "\n" << r.err;
        EXPECT_EQ(r.err.find(c.wanted, at + 1), std::string::npos) << c.name << " " << mode << "\n" << r.err;
      } else {
        EXPECT_EQ(r.err.find("VXA0366"), std::string::npos) << c.name << " " << mode << "\n" << r.err;
        EXPECT_EQ(r.err.find("VXA0870"), std::string::npos) << c.name << " " << mode << "\n" << r.err;
      }
    }
  }
}

// The preprocessor gives back the part of a large main file's lexed list it
// has read; a file that includes itself after that part is read again in
// full all the same. The second reading declares `last`, which the first
// one prints.
TEST_F(UnitFrontListingTest, ALargeFileThatIncludesItselfIsReadAgainInFull) {
  std::string source = "#ifndef SECOND\n#define SECOND\n";
  for (int i = 0; i < 60000; ++i) source += "dim v" + std::to_string(i) + " as integer = " + std::to_string(i) + "\n";
  source += "#include \"main.vx\"\nprint last\n#else\ndim last as integer = 1\n#endif\n";
  Write("main.vx", source);
  for (const char* mode : {"--resolve", "--check"}) {
    Outcome r = Vexa({mode, "main.vx"});
    EXPECT_EQ(r.code, 0) << mode << "\n" << r.err;
    EXPECT_EQ(r.err, "") << mode;
  }
}

// The first line where two listings part, or "" when they are the same.
std::string FirstLineApart(const std::string& a, const std::string& b) {
  size_t at = 0;
  for (int line = 1;; ++line) {
    const size_t ea = a.find('\n', at), eb = b.find('\n', at);
    const std::string la = a.substr(at, ea == std::string::npos ? ea : ea - at);
    const std::string lb = b.substr(at, eb == std::string::npos ? eb : eb - at);
    if (la != lb) return "line " + std::to_string(line) + ": '" + la + "' against '" + lb + "'";
    if (ea == std::string::npos || eb == std::string::npos) return ea == eb ? "" : "lengths differ";
    at = ea + 1;
  }
}

// Lexing a large main file whole counts the lexer's errors before the
// first token is parsed; read by windows, those past the first window count
// only at the end. Under an error limit the parser must stop where the
// whole-file reading stops all the same: the listings and diagnostics of a
// file read by windows equal those of the same file lexed whole (a file
// that names #cinclude, here in a last comment, is always lexed whole).
TEST_F(UnitFrontListingTest, LateLexerErrorsStopTheParseWhereLexingWholeDoes) {
  std::string source = "dim a as integer = = 1\nprint undefined_one\n";
  for (int i = 0; i < 60000; ++i) {
    source += "dim v" + std::to_string(i) + " as integer = " + std::to_string(i) + " + 1\n";
    if (i % 10000 == 9999) source += "dim q" + std::to_string(i) + " as integer = &hZZ + \"open\n";
  }
  source += "print undefined_two\n";
  Write("windowed.vx", source);
  auto Renamed = [](std::string text) {
    for (size_t at = text.find("whole.vx"); at != std::string::npos; at = text.find("whole.vx", at))
      text.replace(at, 8, "windowed.vx");
    return text;
  };
  Write("whole.vx", source + "' #cinclude\n");
  for (const char* limit : {"-fmax-errors=1", "-fmax-errors=3", "-fmax-errors=6", "-fmax-errors=40"}) {
    for (const char* mode : {"--check", "--dump-ast", "--resolve"}) {
      Outcome windowed = Vexa({mode, limit, "windowed.vx"});
      Outcome whole = Vexa({mode, limit, "whole.vx"});
      EXPECT_EQ(windowed.code, whole.code) << mode << " " << limit;
      EXPECT_EQ(FirstLineApart(windowed.out, Renamed(whole.out)), "") << mode << " " << limit;
      EXPECT_EQ(FirstLineApart(windowed.err, Renamed(whole.err)), "") << mode << " " << limit;
    }
  }
}

}  // namespace unit_front_test
}  // namespace vexa

namespace vexa {
namespace unit_front_test {

class FrontEndLimitsTest : public vexatest::VexaFolderTest {};

std::string Chain(const std::string& term, const std::string& op, int count) {
  std::string s = term;
  for (int i = 1; i < count; ++i) s += op + term;
  return s;
}

// Typing, the checks and lowering walk an expression's tree recursively: a
// flat chain of thousands of operators is taken, and one as high as past the
// limit stops with the limit's diagnostic, never a crash, however it was
// written (a chain 285 bytes long through two macros holds 14400 terms).
TEST_F(FrontEndLimitsTest, LongOperatorChainsBuildOrStopAtTheLimit) {
  Write("ok.vexa", "dim x as integer = " + Chain("1", "+", 4000) + "\nprint x\n");
  // 4095 operators over 4096 terms make a tree 4096 levels high; one more
  // operator is past the limit. A flat chain is a chain, not a nesting.
  Write("edge.vexa", "dim x as integer = " + Chain("1", "+", 4096) + "\nprint x\n");
  Write("past.vexa", "dim x as integer = " + Chain("1", "+", 4097) + "\nprint x\n");
  Write("flat.vexa", "dim x as integer = " + Chain("1", "+", 20000) + "\nprint x\n");
  Write("macro.vexa", "#define A " + Chain("1", "+", 120) + "\n#define B " + Chain("A", "+", 120) +
                          "\ndim x as integer = B\nprint x\n");
  Write("nested.vexa", "dim s as string\ns = " + Chain("(\"a\" & " + Chain("\"b\"", " & ", 300) + ")", " & ", 20) + "\n");
  const std::string limit =
      "error VXA0991: input exceeds a compiler limit: an expression whose operators chain more than 4096 levels deep";
  EXPECT_EQ(Vexa({"check", "ok.vexa"}).code, 0);
  EXPECT_EQ(Vexa({"check", "edge.vexa"}).code, 0);
  EXPECT_EQ(Vexa({"check", "nested.vexa"}).code, 0);
  for (const char* file : {"past.vexa", "flat.vexa", "macro.vexa"}) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check", file}, {file, "-o", "prog"}}) {
      const Outcome r = Vexa(args);
      EXPECT_EQ(r.code, 1) << file << " " << r.err.substr(0, 300);
      EXPECT_NE(r.err.find(limit), std::string::npos) << file << " " << r.err.substr(0, 300);
    }
  }
}

// A record of twelve records of twelve records ... eight levels deep is
// 12^7 paths through its fields: every search over its fields (lifetime,
// copying, fixed texts, initialisers, constructors) asks each type once per
// depth, so checking it takes no time to speak of.
TEST_F(FrontEndLimitsTest, NestedRecordTypesAreSearchedOncePerType) {
  std::string source = "type T7\n";
  for (int i = 0; i < 12; ++i) source += "  a" + std::to_string(i) + " as ubyte\n";
  source += "end type\n";
  for (int level = 6; level >= 0; --level) {
    source += "type T" + std::to_string(level) + "\n";
    for (int i = 0; i < 12; ++i) source += "  f" + std::to_string(i) + " as T" + std::to_string(level + 1) + "\n";
    source += "end type\n";
  }
  source += "sub f(byref a as T0)\nend sub\ndim x as T0, y as T0\ny = x\nf(x)\ndim p as T0 ptr = @x\n*p = y\n";
  Write("deep.vexa", source);
  const auto start = std::chrono::steady_clock::now();
  const Outcome r = Vexa({"check", "deep.vexa"});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_LT(seconds, 20.0);
}

}  // namespace unit_front_test
}  // namespace vexa
