// Whether a process the test watches (not always its own child) has ended.
#pragma once

#include <fstream>
#include <string>

#include "platform/os.h"

namespace testsupport {

// Whether the process is gone or a zombie: nothing of it runs any more.
inline bool ProcessEnded(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return true;
  const size_t close = stat.rfind(')');
  return close != std::string::npos && stat.compare(close, 3, ") Z") == 0;
}

// Waits for the process to end, 20 seconds at most.
inline bool EndsSoon(int pid) {
  bool ended = false;
  for (const int64_t until = vx::MonotonicMs() + 20000; !(ended = ProcessEnded(pid)) && vx::MonotonicMs() < until;)
    vx::SleepMs(5);
  return ended;
}

}  // namespace testsupport
