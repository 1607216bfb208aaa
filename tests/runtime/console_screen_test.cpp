// The console screen on a real terminal: each case runs the runtime in a
// child process on a pseudo-terminal, types into it, and checks the bytes
// it wrote and the terminal's mode after it ended (normally, by a run-time
// error, or by SIGTERM).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "rt_test_util.h"

namespace console_screen_test {

using vxrt_test::Lit;

struct PtyRun {
  std::string out;
  int status = 0;
  termios after{};
};

// Reads what the child writes until it ends; `type` is called once the
// child has written `ready` (an empty text: at once) and may write keys.
PtyRun InPty(const std::function<void()>& child, const std::string& ready = "",
          const std::function<void(int master, pid_t pid)>& type = nullptr) {
  PtyRun r;
  std::fflush(nullptr);
  // The child waits for a byte on `go` until the terminal's starting mode
  // has been read here; otherwise it may already be in raw mode.
  int go[2];
  EXPECT_EQ(pipe(go), 0);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    close(go[1]);
    char c;
    if (read(go[0], &c, 1) != 1) _exit(99);
    close(go[0]);
    child();
    std::fflush(nullptr);
    vx_End(0);
  }
  close(go[0]);
  EXPECT_GT(pid, 0);
  // Holding the terminal's own side keeps its mode readable after the end.
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  termios start{};
  tcgetattr(slave, &start);
  EXPECT_TRUE(start.c_lflag & ICANON);
  (void)!write(go[1], "g", 1);
  close(go[1]);
  bool typed = !type;
  if (type && ready.empty()) {
    type(master, pid);
    typed = true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      r.out.append(buf, static_cast<size_t>(n));
      if (!typed && r.out.find(ready) != std::string::npos) {
        type(master, pid);
        typed = true;
      }
    } else if (waitpid(pid, &r.status, WNOHANG) == pid) {
      r.status |= 0x10000;  // reaped
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      ADD_FAILURE() << "the child did not end; it wrote: " << r.out;
      break;
    }
  }
  if (!(r.status & 0x10000)) waitpid(pid, &r.status, 0);
  r.status &= 0xFFFF;
  tcgetattr(slave, &r.after);
  close(slave);
  close(master);
  return r;
}

bool Cooked(const termios& t) { return (t.c_lflag & ICANON) && (t.c_lflag & ECHO); }

void Say(const std::string& s) {
  vx_PrintString(0, Lit(s.c_str()), 1);
  std::fflush(stdout);
}

TEST(ConsoleScreen, WritesControlSequencesForTheScreenStatements) {
  const PtyRun r = InPty([] {
    vx_Cls(-65536);
    vx_Locate(3, 4, 0, 0, 0);
    vx_Color(14, 1, 0);
    vx_PrintString(0, Lit("hi"), 0);
    vx_ConsoleView(2, 5);
    vx_Beep();
    Say(std::to_string(vx_GetY()) + "," + std::to_string(vx_GetX()));
  });
  EXPECT_TRUE(WIFEXITED(r.status));
  for (const char* seq : {"\x1b[2J", "\x1b[3;4H", "\x1b[?25l", "\x1b[93;44mhi", "\x1b[2;5r", "\a", "2,1"})
    EXPECT_NE(r.out.find(seq), std::string::npos) << "missing " << seq << " in " << r.out;
  // At the end: region, colours and cursor back as they were.
  const size_t end = r.out.rfind("2,1");
  for (const char* seq : {"\x1b[r", "\x1b[0m", "\x1b[?25h"})
    EXPECT_NE(r.out.find(seq, end), std::string::npos) << "not restored: " << seq;
}

TEST(ConsoleScreen, InkeyReadsKeysWithoutWaitingAndDecodesExtendedKeys) {
  const PtyRun r = InPty(
      [] {
        std::string got;
        EXPECT_EQ(vxrt_test::Take(vx_Inkey()), "");
        Say("ready");
        int keys = 0;
        for (int i = 0; i < 4000 && keys < 4; ++i) {
          const std::string k = vxrt_test::Take(vx_Inkey());
          if (k.empty()) {
            vx_SleepEx(1, 1);
            continue;
          }
          ++keys;
          for (unsigned char c : k) got += std::to_string(c) + ".";
          got += " ";
        }
        Say("keys " + got);
      },
      "ready", [](int master, pid_t) { (void)!write(master, "a\x1b[A\x1b[15~\r", 10); });
  EXPECT_NE(r.out.find("keys 97. 255.72. 255.63. 13. "), std::string::npos) << r.out;
  const size_t from = r.out.find("ready"), to = r.out.find("keys");
  ASSERT_LT(from, to);
  EXPECT_EQ(r.out.substr(from + 5, to - from - 5).find('a'), std::string::npos) << "no echo of the typed key";
  EXPECT_TRUE(Cooked(r.after));
}

TEST(ConsoleScreen, GetkeyWaitsForAKeyAndMultikeySeesIt) {
  const PtyRun r = InPty(
      [] {
        Say("ready");
        const int32_t k = vx_Getkey();
        const int32_t held = vx_Multikey(44);  // z
        const int32_t other = vx_Multikey(30);
        Say("got " + std::to_string(k) + " " + std::to_string(held) + " " + std::to_string(other));
      },
      "ready", [](int master, pid_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        (void)!write(master, "zz", 2);
      });
  EXPECT_NE(r.out.find("got 122 -1 0"), std::string::npos) << r.out;
}

TEST(ConsoleScreen, MouseReportsBecomeGetmouse) {
  const PtyRun r = InPty(
      [] {
        int32_t x, y, w, b, c;
        EXPECT_EQ(vx_GetMouse(&x, &y, &w, &b, &c), 1) << "nothing reported yet";
        Say("ready");
        int32_t got = 1;
        for (int i = 0; i < 4000 && got; ++i) {
          got = vx_GetMouse(&x, &y, &w, &b, &c);
          if (got) vx_SleepEx(1, 1);
        }
        Say("mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b));
      },
      "ready", [](int master, pid_t) { (void)!write(master, "\x1b[<0;5;7M", 9); });
  EXPECT_NE(r.out.find("\x1b[?1003h"), std::string::npos) << "reporting turned on";
  EXPECT_NE(r.out.find("mouse 4 6 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\x1b[?1003l"), std::string::npos) << "and off at the end";
}

TEST(ConsoleScreen, SleepEndsEarlyOnAKey) {
  const PtyRun r = InPty(
      [] {
        Say("ready");
        const double t0 = vx_Timer();
        vx_Sleep(5000);
        const double waited = vx_Timer() - t0;
        Say(std::string(waited < 4 ? "early" : "late") + " " + vxrt_test::Take(vx_Inkey()));
      },
      "ready", [](int master, pid_t) { (void)!write(master, "q", 1); });
  EXPECT_NE(r.out.find("early q"), std::string::npos) << r.out;
}

// Keys typed while SLEEP had the terminal raw sit in the key queue; the
// LINE INPUT after it starts from them instead of losing them.
TEST(ConsoleScreen, LineInputAfterSleepKeepsWhatWasTypedAhead) {
  struct Case {
    const char* during;  // typed while the program sleeps
    const char* after;   // typed once the prompt shows ("" for nothing)
    const char* lines;   // what two LINE INPUTs read, each in brackets
  };
  const Case cases[] = {
      {"hello\r", "bye\n", "[hello][bye]"},
      {"hel", "lo\nbye\n", "[hello][bye]"},
      {"one\rtwo\r", "", "[one][two]"},
      {"ab\x7f\x7f\x7f" "cd\r", "x\n", "[cd][x]"},
      {"\x1b[Aok\x1b[15~\r", "x\n", "[ok][x]"},
      {"\r", "x\n", "[][x]"},
  };
  for (const Case& c : cases) {
    const PtyRun r = InPty(
        [] {
          // Other tests of this process may have read stdin to its end.
          std::clearerr(stdin);
          Say("ready");
          vx_Sleep(10000);
          std::string got;
          for (int i = 0; i < 2; ++i) {
            VxStr line{nullptr, 0, 0};
            vx_LineInput(Lit(i ? "more> " : "name> "), &line, -1, 0, 0, -1);
            got += "[" + vxrt_test::Take(&line) + "]";
          }
          Say("lines " + got);
        },
        "ready", [&c](int master, pid_t) {
          (void)!write(master, c.during, strlen(c.during));
          if (*c.after) {
            // Whatever comes once the prompt shows goes through the
            // terminal's own line mode.
            std::string seen;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (seen.find("name> ") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
              pollfd p{master, POLLIN, 0};
              char buf[256];
              if (poll(&p, 1, 100) > 0) {
                const ssize_t n = read(master, buf, sizeof buf);
                if (n <= 0) break;
                seen.append(buf, static_cast<size_t>(n));
              }
            }
            (void)!write(master, c.after, strlen(c.after));
          }
        });
    EXPECT_NE(r.out.find(std::string("lines ") + c.lines), std::string::npos) << c.during << " then " << c.after << ": " << r.out;
    EXPECT_TRUE(Cooked(r.after));
  }
}

TEST(ConsoleScreen, TheTerminalModeIsRestoredAfterARuntimeError) {
  const PtyRun r = InPty([] {
    vxrt_test::Take(vx_Inkey());  // raw mode from here
    vx_Locate(0, 0, 0, 0, 0);
    vx_ErrorSetNum(6);
    vx_ErrorThrowAt(1, "t.vexa", nullptr, nullptr);
  });
  EXPECT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 6);
  EXPECT_TRUE(Cooked(r.after));
  EXPECT_NE(r.out.find("\x1b[?25h"), std::string::npos) << "the cursor shows again";
}

TEST(ConsoleScreen, TheTerminalModeIsRestoredOnSigterm) {
  const PtyRun r = InPty(
      [] {
        vxrt_test::Take(vx_Inkey());
        Say("ready");
        vx_Getkey();  // waits until the signal ends it
      },
      "ready", [](int, pid_t pid) { kill(pid, SIGTERM); });
  EXPECT_TRUE(WIFSIGNALED(r.status));
  EXPECT_EQ(WTERMSIG(r.status), SIGTERM);
  EXPECT_TRUE(Cooked(r.after));
}

TEST(ConsoleScreen, TheTerminalModeIsRestoredAfterANormalEnd) {
  const PtyRun r = InPty([] { vxrt_test::Take(vx_Inkey()); });
  EXPECT_TRUE(WIFEXITED(r.status));
  EXPECT_TRUE(Cooked(r.after));
}

}  // namespace console_screen_test
