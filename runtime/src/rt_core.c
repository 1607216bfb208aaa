/* Start-up and exit: the program's arguments, the runtime's finaliser stack,
 * END, and the signals that become run-time errors. */
#include "rt_screen.h"

#include <setjmp.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int vxh_argc;
char** vxh_argv;

/* The screen hooks live here, in the object every program links, so the
 * rest of the runtime reaches the console and graphics screens without
 * pulling them into programs that never use them. */
const VxScreenHooks* vxh_screen;
void (*vxh_screenRestore)(void);
void (*vxh_terminalCooked)(void);
int (*vxh_consoleSink)(const char* p, size_t n);
int64_t vxh_consoleLines;

void vxh_ScreenRestore(void) {
  void (*fn)(void) = vxh_screenRestore;
  if (fn) fn();
}

/* Finalisers run from the top of the stack down when the process exits. */
#define VX_FINALISERS 1024
static void (*finalisers[VX_FINALISERS])(void);
static int finaliserCount;
static VxLock finaliserLock = VXRT_LOCK_INIT;

int32_t vx_hFinaliserPush(void (*fn)(void)) {
  int32_t r = -1;
  VxLockTake(&finaliserLock);
  if (fn && finaliserCount < VX_FINALISERS) {
    finalisers[finaliserCount++] = fn;
    r = 0;
  }
  VxLockGive(&finaliserLock);
  return r;
}

/* Set once the program is ending: END from a finaliser, a destructor or a
 * second thread must not run the exit handlers again. */
static int ending;

static void ExitRoutine(void) {
  __atomic_store_n(&ending, 1, __ATOMIC_RELEASE);
  for (;;) {
    VxLockTake(&finaliserLock);
    void (*fn)(void) = finaliserCount ? finalisers[--finaliserCount] : NULL;
    VxLockGive(&finaliserLock);
    if (!fn) break;
    fn();
  }
  vxh_FlushAll();
  vxh_ScreenRestore();
}

/* Called once, from the start-up object's constructor before any module
 * initialiser runs, and again (harmlessly) by vx_Init. */
void vxh_StartUp(int argc, char** argv) {
  static int started;
  if (argv) {
    vxh_argc = argc;
    vxh_argv = argv;
  }
  if (started) return;
  started = 1;
  atexit(ExitRoutine);
}

void vx_Init(int32_t argc, char** argv, int32_t flags) {
  (void)flags;
  vxh_StartUp(argc, argv);
}


_Noreturn void vx_End(int32_t code) {
  vxh_StartUp(0, NULL);
  if (__atomic_exchange_n(&ending, 1, __ATOMIC_ACQ_REL)) {
    vxh_FlushAll();
    _exit(code);
  }
  exit(code);
}

/* Some targets' generated code calls this before main's body; nothing to do
 * here. */
void __main(void) {}

/* ---- signals ---- */

static const struct {
  int sig;
  int32_t err;
} kSignals[] = {
    {SIGSEGV, VX_ERR_SIGSEGV}, {SIGFPE, VX_ERR_SIGFPE}, {SIGINT, VX_ERR_SIGINT},  {SIGILL, VX_ERR_SIGILL},
    {SIGTERM, VX_ERR_SIGTERM}, {SIGABRT, VX_ERR_SIGABRT}, {SIGQUIT, VX_ERR_SIGQUIT}, {SIGBUS, VX_ERR_SIGSEGV},
};

static void OnSignal(int sig) {
  int32_t e = VX_ERR_SIGSEGV;
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
    if (kSignals[i].sig == sig) e = kSignals[i].err;
  /* A program with an ON ERROR handler armed gets the error there: the
   * handler's setjmp filled the jump buffer. The signal is unblocked first
   * because the jump leaves the handler without returning. */
  if (vxh_ErrHandler() && sig != SIGINT && sig != SIGTERM && sig != SIGQUIT && sig != SIGABRT) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, NULL);
    vx_ErrorSetNum(e);
    longjmp(*(jmp_buf*)vx_ErrorJmpBuf(), 1);
  }
  /* A fault raised by this very thread may flush what it printed: stdio's
   * locks are recursive. An asynchronous signal must not touch them. */
  if (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) fflush(stdout);
  vxh_ScreenRestore();
  vxh_Report(e, 0, NULL, NULL);
  _exit(e);
}

void vx_InitSignals(void) {
  /* SIGSEGV from a stack overflow needs a stack of its own to report on. */
  static char altStack[64 * 1024];
  stack_t ss;
  memset(&ss, 0, sizeof ss);
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, NULL);
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    sigaction(kSignals[i].sig, &sa, NULL);
  }
}
