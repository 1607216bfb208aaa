// A writer for a FIFO under test that tells whether anyone waited on it:
// code that must refuse a FIFO may open it for a moment (non-blocking, to
// look at what it is), so the writer stays away at first and comes only to
// rescue a reader still blocked seconds later; a test then fails instead of
// hanging, and a brief look on a loaded machine is not taken for a wait.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

class FifoRescuer {
 public:
  explicit FifoRescuer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
  FifoRescuer(const FifoRescuer&) = delete;
  FifoRescuer& operator=(const FifoRescuer&) = delete;
  ~FifoRescuer() { Stop(); }
  // Ends the watch; true when a reader was blocked on the FIFO until rescued.
  bool Stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return waitedOn_;
  }

 private:
  void Run() {
    const auto rescueFrom = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done_) {
      if (std::chrono::steady_clock::now() >= rescueFrom) {
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          waitedOn_ = true;
          close(fd);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::string path_;
  std::atomic<bool> done_{false}, waitedOn_{false};
  std::thread thread_;
};

}  // namespace testsupport
