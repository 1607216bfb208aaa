// Small whole programs taken through the compiler command: the diagnostics
// each one gets ("line:ID", in order) and lines its listing must hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace vexa::testing {

struct VexaRun {
  std::string out;    // standard output and error together
  std::string diags;  // "line:ID" of every diagnostic, blank-separated
};

inline VexaRun RunVexa(const std::string& args, const std::string& source, const std::string& name) {
  const std::string path = std::string(VX_BINARY_DIR) + "/" + name + ".vx";
  {
    std::ofstream f(path);
    f << source;
  }
  const std::string cmd = std::string(VEXA_EXE) + " " + args + " " + path + " 2>&1";
  VexaRun run;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) run.out.append(buf, n);
  pclose(p);
  const std::regex diag(R"(\.vx\((\d+),\d+\): (?:error|warning) (VXA\d+))");
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), diag); it != std::sregex_iterator(); ++it)
    run.diags += (run.diags.empty() ? "" : " ") + (*it)[1].str() + ":" + (*it)[2].str();
  return run;
}

struct ProgramCase {
  const char* name;
  const char* args;
  const char* source;
  const char* diags;
  std::vector<std::string> lines;
};

// Runs every case, each in a file of its own named by the prefix and its
// position in the table.
template <size_t N>
void CheckPrograms(const ProgramCase (&cases)[N], const std::string& prefix) {
  int i = 0;
  for (const ProgramCase& c : cases) {
    const VexaRun run = RunVexa(c.args, c.source, prefix + std::to_string(i++));
    EXPECT_EQ(run.diags, c.diags) << c.name << "\n" << run.out;
    for (const std::string& line : c.lines)
      EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos) << c.name << ": no line '" << line << "'\n"
                                                                            << run.out;
  }
}

}  // namespace vexa::testing
