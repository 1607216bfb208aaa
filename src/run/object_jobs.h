// The queue of object jobs running beside the compiler, in start order:
// clang processes, or code generation on the compiler's own threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process.h"

namespace vexa {

struct ObjectJobQueue {
  std::vector<vx::ChildProcess> processes;
  std::vector<int64_t> tickets;  // an in-process job's ticket, 0 for a clang
  std::vector<int64_t> irBytes;  // the IR an in-process job holds, 0 for a clang
  int64_t inProcessBytes = 0;    // the sum of irBytes not yet reaped
  std::vector<std::string> irPaths;
  std::vector<std::string> objectPaths;
  std::vector<std::string> triples;
  std::vector<int64_t> formats;  // 0 COFF, 1 ELF, 2 Mach-O
  std::vector<double> startSeconds;
  int32_t nextToReap = 0;
  bool keepTemps = false;
};

}  // namespace vexa
