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

// Waits for the process to be reaped by its parent, 20 seconds at most: a
// zombie still has its entry, and its id is not free for another yet.
inline bool ReapedSoon(int pid) {
  const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  bool gone = false;
  for (const int64_t until = vx::MonotonicMs() + 20000; !(gone = !std::ifstream(stat)) && vx::MonotonicMs() < until;)
    vx::SleepMs(5);
  return gone;
}

}  // namespace testsupport
