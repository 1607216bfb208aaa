// Times typing through the X server: typing_probe <keys> <command> [args...]
// starts the command, waits for its window and for the start to settle, moves
// the caret to the start of the first line and types <keys> keys through
// XTest in rounds of "v", "1", "2", space and four BackSpaces, so the text
// ends as it began. The third letter makes "v12" a word long enough for
// the IDE to open its completion list (the file declares v0 ... v99999, so
// the list has a thousand rows); the space closes it. It prints one line per
// key, "open <ms>" for the key that opens the list, "close <ms>" for the
// space after it and "key <ms>" for the others: the milliseconds from the key press being sent to the last piece
// of the frame it caused reaching the program's windows. The frame is seen
// through the Damage extension on every window the process owns (the list
// is a window of its own) and all their subwindows: its first damage after
// the key, then more until 3 ms pass without any (a program that presents a
// frame in pieces is timed to its last piece). A key with no damage within
// a second counts as missed (reported on stderr).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "probe_window.h"

namespace {

constexpr double kQuietMs = 3.0;      // a gap this long ends a frame
constexpr double kGiveUpMs = 1000.0;  // no frame at all after a key
constexpr int kSettleSeconds = 4;     // the start's background work

void WatchDamage(Display* dpy, Window w, std::set<Window>& watched) {
  if (watched.insert(w).second) XDamageCreate(dpy, w, XDamageReportRawRectangles);
  Window root, up, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, w, &root, &up, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) WatchDamage(dpy, children[i], watched);
  if (children) XFree(children);
}

// Watches every window of the process not watched yet: a popup made or
// mapped by an earlier key is seen from the next key on.
void WatchOwned(Display* dpy, Window parent, Atom pidAtom, pid_t pid, std::set<Window>& watched) {
  Window root, up, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    if (probe::OwnedBy(dpy, children[i], pidAtom, pid))
      WatchDamage(dpy, children[i], watched);
    else
      WatchOwned(dpy, children[i], pidAtom, pid, watched);
  }
  if (children) XFree(children);
}

void Drain(Display* dpy) {
  XSync(dpy, False);
  while (XPending(dpy)) {
    XEvent e;
    XNextEvent(dpy, &e);
  }
}

// Waits for the damage a key caused; the milliseconds from `sent` to its
// last piece, or a negative number when none came.
double AwaitFrame(Display* dpy, int damageEvent, double sent) {
  double last = -1;
  for (;;) {
    const double now = probe::NowMs();
    const double wait = last < 0 ? sent + kGiveUpMs - now : last + kQuietMs - now;
    if (wait <= 0) break;
    if (!XEventsQueued(dpy, QueuedAfterFlush)) {
      pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(wait) + 1) <= 0) continue;
    }
    while (XEventsQueued(dpy, QueuedAfterReading)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == damageEvent + XDamageNotify) last = probe::NowMs();
    }
  }
  return last < 0 ? -1 : last - sent;
}

void Key(Display* dpy, KeyCode code, bool down) {
  XTestFakeKeyEvent(dpy, code, down ? True : False, CurrentTime);
  XFlush(dpy);
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc >= 3 ? std::atoi(argv[1]) : 0;
  if (keys <= 0) {
    std::fprintf(stderr, "usage: typing_probe <keys> command [args...]\n");
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "typing_probe: cannot open the display\n");
    return 2;
  }
  int damageEvent, damageError, xtestEvent, xtestError, major, minor;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError) ||
      !XTestQueryExtension(dpy, &xtestEvent, &xtestError, &major, &minor)) {
    std::fprintf(stderr, "typing_probe: the server lacks the Damage or XTest extension\n");
    return 2;
  }
  XSetErrorHandler(probe::IgnoreErrors);
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
  const double start = probe::NowMs();
  const pid_t pid = probe::Start(argv + 2);
  if (pid < 0) return 2;
  Window w = 0;
  while (!(w = probe::FindWindow(dpy, DefaultRootWindow(dpy), pidAtom, pid))) {
    if (waitpid(pid, nullptr, WNOHANG) == pid || probe::NowMs() - start > 30000) {
      std::fprintf(stderr, "typing_probe: %s showed no window\n", argv[2]);
      probe::Stop(pid);
      return 1;
    }
    usleep(1000);
  }
  sleep(kSettleSeconds);
  XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
  std::set<Window> watched;
  WatchDamage(dpy, w, watched);
  const KeyCode home = XKeysymToKeycode(dpy, XK_Home);
  const KeyCode back = XKeysymToKeycode(dpy, XK_BackSpace);
  const KeyCode typed[] = {XKeysymToKeycode(dpy, XK_v), XKeysymToKeycode(dpy, XK_1), XKeysymToKeycode(dpy, XK_2),
                           XKeysymToKeycode(dpy, XK_space), back, back, back, back};
  constexpr int kRound = sizeof typed / sizeof typed[0];
  constexpr int kOpens = 2;  // "v12": the third letter opens the list
  constexpr int kCloses = 3;  // and the space after it closes it
  Key(dpy, home, true);
  Key(dpy, home, false);
  usleep(300000);
  int missed = 0;
  for (int i = 0; i < keys; ++i) {
    WatchOwned(dpy, DefaultRootWindow(dpy), pidAtom, pid, watched);
    Drain(dpy);
    const KeyCode code = typed[i % kRound];
    const double sent = probe::NowMs();
    Key(dpy, code, true);
    const double ms = AwaitFrame(dpy, damageEvent, sent);
    Key(dpy, code, false);
    if (ms < 0)
      ++missed;
    else
      std::printf("%s %.3f\n", i % kRound == kOpens ? "open" : i % kRound == kCloses ? "close" : "key", ms);
    usleep(60000);  // well inside the caret's blink, so the caret stays still
  }
  if (missed) std::fprintf(stderr, "typing_probe: %s: %d of %d keys drew nothing\n", argv[2], missed, keys);
  probe::Stop(pid);
  XCloseDisplay(dpy);
  return 0;
}
