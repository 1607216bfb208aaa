// The private X server and window manager of the X11 suites.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <fstream>
#include <thread>

#include "platform/process.h"
#include "tests/mainwin/x11_fixture.h"

namespace mwtest {
namespace {

// A minute: under a fully loaded machine (a whole test run) the server and
// openbox have been seen to need well over ten seconds.
constexpr int64_t kStartMs = 60000;

vx::ChildProcess& Server() {
  static vx::ChildProcess p;
  return p;
}
vx::ChildProcess& WindowManager() {
  static vx::ChildProcess p;
  return p;
}
std::string& DisplayName() {
  static std::string text;
  return text;
}
std::string& MissingTool() {
  static std::string text;
  return text;
}

// The process named by an X server's lock file, or -1.
int LockOwner(const std::string& lock) {
  std::ifstream in(lock);
  int pid = -1;
  in >> pid;
  return in ? pid : -1;
}

// Polls until the child ends or READY answers: true when it answered; ENDED
// tells an end, after which the child is reaped.
bool AnswersOrEnds(vx::ChildProcess& child, const std::function<bool()>& ready, bool& ended) {
  ended = false;
  return PrivateDisplay::PollFor(kStartMs, [&] {
    int status = 0;
    if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
      ended = true;
      child.pid = -1;
      return true;
    }
    return ready();
  }) && !ended;
}

std::string StartWindowManager() {
  if (access("/usr/bin/openbox", X_OK) != 0) return "";
  // openbox now and then ends at once when many start together on a loaded
  // machine; a second or third start takes the screen.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!vx::StartChild({"/usr/bin/openbox"}, vx::ChildOutput::Discard, WindowManager()))
      return "openbox did not start";
    // A window shown while the window manager is still taking over the
    // screen may never be mapped (SDL then waits for it for ever): wait
    // until it answers for the desktops it manages.
    bool ended = false;
    const bool managed = AnswersOrEnds(
        WindowManager(),
        [] { return vx::RunChild({"/usr/bin/xdotool", "get_desktop"}, vx::ChildOutput::Discard) == 0; }, ended);
    if (ended) continue;
    if (!managed) return "the window manager did not come up on " + DisplayName() + " within a minute";
    usleep(100000);
    return "";
  }
  return "the window manager ended three times on " + DisplayName();
}

}  // namespace

std::string PrivateDisplay::Start(const std::string& screen, bool windowManager) {
  for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
    if (access(tool, X_OK) != 0) return MissingTool() = std::string(tool) + " is not installed";
  // A display number no other server holds: test programs of several build
  // folders run at once, and a test that reached another's server would
  // type into its windows (or lose the server when that one ends). Two
  // programs may still pick the same free number at once; the one whose
  // server lost tries the next.
  std::string lost;
  int n = 300 + getpid() % 600;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::string display;
    for (int tries = 0; tries < 600 && display.empty(); ++tries, n = 300 + (n - 299) % 600)
      if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) != 0 &&
          access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) != 0)
        display = ":" + std::to_string(n);
    if (display.empty()) return "no free X display number";
    // -noreset: a server whose last client left resets itself, and a
    // connection made meanwhile fails; without a window manager holding a
    // connection, the first window would race with that reset.
    if (!vx::StartChild({"/usr/bin/Xvfb", display, "-nolisten", "tcp", "-noreset", "-screen", "0", screen},
                        vx::ChildOutput::Discard, Server()))
      return "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    // The server takes a moment to listen, much longer on a loaded machine;
    // it is ours once its lock names its process.
    const std::string lock = "/tmp/.X" + display.substr(1) + "-lock";
    bool ended = false;
    const bool up = AnswersOrEnds(
        Server(),
        [&] {
          return LockOwner(lock) == Server().pid &&
                 vx::RunChild({"/usr/bin/xdotool", "getmouselocation"}, vx::ChildOutput::Discard) == 0;
        },
        ended);
    if (ended) {
      lost += " " + display;
      continue;
    }
    if (!up) return "Xvfb did not come up on " + display + " within a minute";
    DisplayName() = display;
    return windowManager ? StartWindowManager() : "";
  }
  return "another X server took each display tried:" + lost;
}

void PrivateDisplay::Stop() {
  for (vx::ChildProcess* p : {&WindowManager(), &Server()})
    if (p->pid > 0) {
      kill(p->pid, SIGTERM);
      vx::WaitChild(*p);
      p->pid = -1;
    }
}

const std::string& PrivateDisplay::Name() { return DisplayName(); }
const std::string& PrivateDisplay::Missing() { return MissingTool(); }

bool PrivateDisplay::PollFor(int64_t ms, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    usleep(50000);
  }
}

bool PrivateDisplay::RunProgram(const std::vector<std::string>& command,
                                const std::function<void(const std::atomic<bool>& ended)>& pump) {
  vx::ChildProcess child;
  if (!vx::StartChild(command, vx::ChildOutput::Discard, child)) return false;
  std::atomic<bool> done{false};
  std::thread waiter([&] {
    bool timedOut = false;
    vx::WaitChildFor(child, 20000, timedOut);
    done = true;
  });
  pump(done);
  waiter.join();
  return true;
}

std::string PrivateDisplay::Xdotool(const std::string& args) { return Output("/usr/bin/xdotool " + args); }

std::string PrivateDisplay::Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace mwtest
