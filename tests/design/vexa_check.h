// Checking a program folder that holds generated halves with this build's
// vexa (vexa --check main.vexa, the folder on the include path, a module
// cache of its own): whether it compiles, and what the compiler said.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/src/vexa_run.h"

namespace vexatest {

inline bool VexaChecks(const std::string& dir, std::string* said) {
  const std::string cmd = "cd " + Quote(dir) + " && env VEXA_CLANG=/nonexistent/clang VEXA_MODCACHE=" +
                          Quote(dir + "/.modcache") + " " + Quote(VEXA_EXE) + " --check -i " + Quote(dir) + " main.vexa >" +
                          Quote(dir + "/.out") + " 2>" + Quote(dir + "/.err");
  const int status = std::system(cmd.c_str());
  if (said) *said = ReadAll(dir + "/.out") + ReadAll(dir + "/.err");
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vexatest
