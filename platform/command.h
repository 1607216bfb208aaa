// Running a tool to read what it prints: an argument vector (never a
// shell), standard output and error joined, a time limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

struct CommandOutput {
  int32_t exitCode = -1;  // -1 when it could not start, was signalled or timed out
  bool timedOut = false;
  std::string output;   // what it wrote, both streams
  std::string failure;  // why it could not start
};

// Runs `program` (a path or a name on PATH) and waits up to `timeoutMs`;
// a program still running then is killed.
CommandOutput RunCommandCaptured(const std::string& program, const std::vector<std::string>& arguments,
                                 int timeoutMs);

}  // namespace vx
