// Starting a program that runs on its own: the caller keeps no handle and
// never waits for it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vx {

// Starts arguments[0] with the rest as its arguments, in `workingDir` when it
// is not empty, with the variables of `environment` set on top of this
// process's. The program is found on PATH when it names no folder. True when
// it started; a program that cannot be executed gives false.
bool SpawnDetached(const std::vector<std::string>& arguments, const std::string& workingDir,
                   const std::vector<std::pair<std::string, std::string>>& environment);

}  // namespace vx
