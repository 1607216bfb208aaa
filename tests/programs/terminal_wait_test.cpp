// Console programs on a real terminal, built by this build's vexa: a SELECT
// CHANNEL with a timeout waits out its time, and a key that is queued, or
// typed while it waits, neither ends the wait early nor makes it use the
// processor; the key stays for the INKEY after it.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/src/vexa_run.h"

namespace terminal_wait_test {

struct TerminalRun {
  std::string out;
  int code = -1;
  double cpuSeconds = 0;  // user and system time of the program
};

class TerminalWait : public vexatest::VexaFolderTest {
 protected:
  // Runs ./`program` on a new pseudo-terminal; once it has written
  // `ready`, types `keys`. Reads what it shows until it ends.
  TerminalRun OnTerminal(const std::string& program, const std::string& ready, const std::string& keys) {
    TerminalRun r;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(98);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(99);
    }
    EXPECT_GT(pid, 0);
    if (pid <= 0) return r;
    bool typed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;  // the program ended and closed the terminal
        r.out.append(buf, static_cast<size_t>(n));
        if (!typed && r.out.find(ready) != std::string::npos) {
          EXPECT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
          typed = true;
        }
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        ADD_FAILURE() << "the program did not end; it showed: " << r.out;
        break;
      }
    }
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    close(master);
    return r;
  }
};

TEST_F(TerminalWait, SelectTimeoutWaitsWithoutSpinningWhateverKeyIsQueued) {
  struct Case {
    const char* what;
    const char* before;  // the statements before the select; they print "ready"
  };
  const Case cases[] = {
      // SLEEP ends on the key and leaves it queued.
      {"a key queued before the wait", "print \"ready\"\nsleep 20000\n"},
      // INKEY has put the terminal in its key mode; the key comes during
      // the wait.
      {"a key typed during the wait", "dim first as string = inkey\nprint \"ready\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = std::string("#import \"std/tasks\"\nusing tasks\n") +
                               "dim a as Channel(of integer) = Channel(of integer)(1)\n"
                               "dim v as integer\n" +
                               c.before +
                               "dim t0 as double = timer\n"
                               "select channel\n"
                               "case receive v from a\n"
                               "  print \"received\"\n"
                               "case Timeout 1500\n"
                               "  print \"timeout \"; iif(timer - t0 >= 1.45, \"after the wait\", \"too early\")\n"
                               "end select\n"
                               "print \"key [\"; inkey; \"]\"\n";
    Write("wait.vexa", source);
    const vexatest::Outcome b = Vexa({"wait.vexa", "-o", "wait"}, "VEXA_CLANG=");
    ASSERT_EQ(b.code, 0) << b.err;
    const TerminalRun r = OnTerminal("./wait", "ready", "x");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("timeout after the wait"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("key [x]"), std::string::npos) << r.out;
    // Waiting 1.5 s takes a few milliseconds of the processor; a loop that
    // spins takes about as much as it waits.
    EXPECT_LT(r.cpuSeconds, 0.5) << r.out;
  }
}

}  // namespace terminal_wait_test
