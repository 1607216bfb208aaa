// The documentation model of a module of many procedures without comments
// of their own (a binding made by a tool, say): each of them looks for the
// comment above its body in every file of the module. The seconds per
// item stay level as the module doubles when that search does not read all
// the lines again for each item.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "src/docs/doc_model.h"
#include "bench/verdict.h"

namespace {

const std::string kDir = "/tmp/vexa-bench-doc-module";

// The module's source and the interface text the compiler makes of it.
void MakeModule(int procedures, std::string& source, std::string& interfaceText, const std::string& path) {
  source = "#module \"big\"\n' A module of many procedures.\n\n";
  interfaceText = "'' vexa-interface 1\n'' module main.big\nnamespace __vxa_mod_main_big\n";
  int line = 4;
  for (int i = 0; i < procedures; ++i) {
    const std::string head = "sub S" + std::to_string(i) + "(byval x as integer)";
    source += "public " + head + "\n  print x\nend sub\n";
    interfaceText += "#line " + std::to_string(line - 1) + " \"" + path + "\"\npublic declare " + head + "\n";
    line += 3;
  }
  interfaceText += "end namespace\n";
}

double BuildSeconds(int procedures) {
  const std::string path = kDir + "/big.vexa";
  std::string source, interfaceText;
  MakeModule(procedures, source, interfaceText, path);
  std::ofstream(path, std::ios::binary) << source;
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    vexa::DocModule m;
    auto t0 = std::chrono::steady_clock::now();
    vexa::BuildDocModule(m, interfaceText, "main.big", kDir, {path});
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (m.items.size() != static_cast<size_t>(procedures)) std::printf("lost items: %zu\n", m.items.size());
  }
  return best;
}

}  // namespace

int main() {
  mkdir(kDir.c_str(), 0755);
  double perItem[2] = {0, 0};
  int k = 0;
  for (int procedures : {4000, 8000}) {
    const double s = BuildSeconds(procedures);
    std::printf("%5d procedures: %.3f s, %.1f us per procedure\n", procedures, s, s * 1e6 / procedures);
    perItem[k++] = s / procedures;
  }
  benchverdict::AtMost("documentation model of a module twice as large, time per procedure / before",
                       perItem[1] / perItem[0], 1.5, "x");
  return benchverdict::Finish();
}
