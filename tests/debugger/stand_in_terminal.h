// pty_terminal.py as $TERMINAL for the length of one test: it runs the
// console's script on a pseudo-terminal of its own and logs what it showed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/os.h"

namespace vx {

struct StandInTerminal {
  std::string log;
  std::string savedTerminal;
  bool hadTerminal = false;

  // `answers`: "prompt\tanswer" lines, "\n" in an answer written as \\n.
  StandInTerminal(const std::string& folder, const std::string& answers) {
    log = folder + "/terminal.log";
    std::filesystem::remove(log);
    hadTerminal = std::getenv("TERMINAL") != nullptr;
    savedTerminal = GetEnvVar("TERMINAL");
    setenv("TERMINAL", (std::string(VX_SOURCE_DIR) + "/tests/debugger/pty_terminal.py").c_str(), 1);
    setenv("FAKE_TERMINAL_LOG", log.c_str(), 1);
    setenv("FAKE_TERMINAL_ANSWERS", answers.c_str(), 1);
    setenv("FAKE_TERMINAL_TERM", "vx-test-term", 1);
  }
  ~StandInTerminal() {
    SetEnv("TERMINAL", savedTerminal, !hadTerminal);
    unsetenv("FAKE_TERMINAL_LOG");
    unsetenv("FAKE_TERMINAL_ANSWERS");
    unsetenv("FAKE_TERMINAL_TERM");
  }
  // The log once the terminal has ended: "device=...\nstatus=...\n" and what
  // it showed; "" when it has not ended in time.
  std::string Await(int timeoutMs = 20000) const {
    const int64_t start = MonotonicMs();
    while (!std::filesystem::exists(log)) {
      if (MonotonicMs() - start > timeoutMs) return "";
      SleepMs(10);
    }
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The value of a "name=" line of the log.
  static std::string Field(const std::string& text, const std::string& name) {
    const size_t at = text.find(name + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + name.size() + 1;
    return text.substr(from, text.find('\n', from) - from);
  }
};

constexpr const char* kAnswerEnter = "Press Enter to close this window...\t\\n";

}  // namespace vx
