// Times an X program's start: ide_start_probe <strip> <command> [args...]
// starts the command, polls the X server every millisecond for a viewable
// window the new process owns (_NET_WM_PID), then reads the strip
// ("WxH+X+Y", in window coordinates) of that window until more than 20 of
// its pixels are dark but not half of them (a window not painted yet reads
// as black), waits three seconds for the start's background work
// to settle, and prints "shown painted rss peak": milliseconds from the
// fork to the window and to the text, the resident megabytes then and the
// most the process had resident up to then (the kernel's high-water mark). The command
// is killed at the end, or after 30 seconds without a window or its text. A tool of its own rather than a shell loop of
// screenshot commands: one screenshot command takes longer than the gaps it
// should tell apart.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "probe_window.h"

namespace {

// Dark as the old screenshot test counted it: red below 0x50.
int DarkPixels(Display* dpy, Window w, int x, int y, unsigned width, unsigned height) {
  XImage* image = XGetImage(dpy, w, x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return 0;
  int dark = 0;
  for (unsigned row = 0; row < height; ++row)
    for (unsigned col = 0; col < width; ++col)
      if (((XGetPixel(image, col, row) & image->red_mask) >> 16) < 0x50) ++dark;
  XDestroyImage(image);
  return dark;
}

// A "Vm...:" line of the process's status, in kilobytes.
long StatusKb(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long kb = 0;
  while (status >> key) {
    if (key == field) {
      status >> kb;
      break;
    }
    status.ignore(1 << 16, '\n');
  }
  return kb;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned width, height;
  int x, y;
  if (argc < 3 || std::sscanf(argv[1], "%ux%u+%d+%d", &width, &height, &x, &y) != 4) {
    std::fprintf(stderr, "usage: ide_start_probe WxH+X+Y command [args...]\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "ide_start_probe: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(probe::IgnoreErrors);
  Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
  const double start = probe::NowMs();
  const pid_t pid = probe::Start(argv + 2);
  if (pid < 0) return 2;
  // Gone, or given up on: a start that never shows its text (a message box
  // over the window, a missing file) must not hang the bench.
  auto gone = [&] {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    if (probe::NowMs() - start < 30000) return false;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return true;
  };
  Window w = 0;
  while (!(w = probe::FindWindow(dpy, DefaultRootWindow(dpy), pidAtom, pid))) {
    if (gone()) {
      std::fprintf(stderr, "ide_start_probe: %s showed no window\n", argv[2]);
      return 1;
    }
    usleep(1000);
  }
  double shown = probe::NowMs();
  const int half = static_cast<int>(width * height / 2);
  for (int dark = 0; dark <= 20 || dark >= half; dark = DarkPixels(dpy, w, x, y, width, height)) {
    if (gone()) {
      std::fprintf(stderr, "ide_start_probe: %s painted no text\n", argv[2]);
      return 1;
    }
    usleep(1000);
  }
  double painted = probe::NowMs();
  sleep(3);
  const long rss = StatusKb(pid, "VmRSS:"), peak = StatusKb(pid, "VmHWM:");
  probe::Stop(pid);
  XCloseDisplay(dpy);
  std::printf("%.0f %.0f %ld %ld\n", shown - start, painted - start, rss / 1024, peak / 1024);
  return 0;
}
