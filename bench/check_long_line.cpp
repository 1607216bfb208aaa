// `--check` of a program whose statements share one line (":"-separated),
// at two lengths and with and without tabs: the seconds per 100,000
// characters stay level when location lookups are linear in the line. The
// peer figure is clang-19 -fsyntax-only on C of the same shape.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "src/run/context.h"
#include "src/driver/option_table.h"
#include "src/driver/typing_listing.h"
#include "bench/verdict.h"

namespace {

const std::string kDir = "/tmp/vexa-bench-long-line";

std::string LongLine(int statements, bool tabs) {
  std::string text = "dim x as integer\n";
  for (int i = 0; i < statements; ++i) {
    if (i) text += ":";
    text += tabs ? "x =\tx + 1" : "x = x + 1";
  }
  return text + "\n";
}

double CheckSeconds(const std::string& path) {
  vexa::CompilerContext c;
  vexa::InitCompilerContext(c);
  c.options.dumps.typeCheckOnly = true;
  c.diagnostics.holdOutput = true;
  std::string why;
  vexa::LoadSourceFile(c.sources, path, why);
  auto t0 = std::chrono::steady_clock::now();
  std::string out;
  vexa::RunTypingListing(c, out);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  vexa::FreeCompilerContext(c);
  return s;
}

double CommandSeconds(const std::string& cmd) {
  auto t0 = std::chrono::steady_clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  vexa::InitCompilerTables();
  mkdir(kDir.c_str(), 0755);
  for (bool tabs : {false, true}) {
    double perChars[2] = {0, 0};
    for (int statements : {20000, 40000}) {
      const std::string text = LongLine(statements, tabs);
      const std::string path = kDir + "/line.vexa";
      std::ofstream(path, std::ios::binary) << text;
      double best = 1e9;
      for (int i = 0; i < 3; ++i) best = std::min(best, CheckSeconds(path));
      std::printf("%-8s %7zu chars: --check %.3f s, %.4f s per 100,000 chars\n", tabs ? "tabs" : "no tabs",
                  text.size(), best, best * 100000.0 / static_cast<double>(text.size()));
      perChars[statements == 40000] = best / static_cast<double>(text.size());
    }
    // Linear lookups keep the time per character level as the line doubles.
    benchverdict::AtMost(std::string("--check of one line twice as long, time per char / before") + (tabs ? ", tabs" : ""),
                         perChars[1] / perChars[0], 1.3, "x");
  }
  std::string c = "int x;\nvoid f(void) {";
  for (int i = 0; i < 20000; ++i) c += "x = x + 1;";
  c += "}\n";
  std::ofstream(kDir + "/line.c", std::ios::binary) << c;
  double peer = CommandSeconds("clang-19 -fsyntax-only " + kDir + "/line.c");
  if (peer < 0) std::printf("clang-19 failed; no peer figure\n");
  else std::printf("peer: clang-19 -fsyntax-only, %zu chars on one line: %.3f s\n", c.size(), peer);
  return benchverdict::Finish();
}
