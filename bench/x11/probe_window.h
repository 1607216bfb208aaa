// What the X probes share: the clock, starting the measured program with its
// output silenced, finding the viewable window its process owns
// (_NET_WM_PID), and ending the program. Header-only: each probe is one source the bench script
// compiles on the spot.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/types.h>
#include <unistd.h>

#include <ctime>

namespace probe {

inline double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// A window may vanish between the tree query and the read of it; those
// errors only mean "not yet".
inline int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

inline bool OwnedBy(Display* dpy, Window w, Atom pidAtom, pid_t pid) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  bool owned = false;
  if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32 && count == 1)
    owned = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
  if (data) XFree(data);
  if (!owned) return false;
  XWindowAttributes attrs;
  return XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable;
}

inline Window FindWindow(Display* dpy, Window parent, Atom pidAtom, pid_t pid) {
  Window root, up, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    if (OwnedBy(dpy, children[i], pidAtom, pid))
      found = children[i];
    else
      found = FindWindow(dpy, children[i], pidAtom, pid);
  }
  if (children) XFree(children);
  return found;
}

// Forks and runs argv[0] with its output sent to /dev/null (the program's
// own output is not the bench's); the child's id, or -1.
inline pid_t Start(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv);
    _exit(127);
  }
  return pid;
}

// Ends the measured program: asked first, then killed after two seconds (a
// program asking whether to save its changes, or one whose start opened a
// message box, would otherwise hold the bench for ever).
inline void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace probe
