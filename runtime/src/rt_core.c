/* Start-up and exit: the program's arguments, the runtime's finaliser stack,
 * END, and the signals that become run-time errors. */
#include "rt_screen.h"

#include <pthread.h>
#include <signal.h>
#include <stdint.h>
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
size_t (*vxh_terminalTyped)(char* buf, size_t cap, int* ended);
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
  vxh_NoteReportFile();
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
#define SIGNAL_COUNT (sizeof kSignals / sizeof kSignals[0])

/* The lowest address this thread's stack may grow to. A fault below it, in
 * the gap the kernel keeps free under a stack (or the guard page under a
 * thread's), is a stack overflow. Per thread, since each has a stack of its
 * own; read by the handler, which runs on the faulting thread. */
static _Thread_local uintptr_t stackLow;
#define STACK_GAP ((uintptr_t)1 << 20)
#define ALT_STACK_BYTES (64 * 1024)
/* Set once the handlers are installed (before any thread is started);
 * only then does a new thread need a signal stack. */
static int signalsArmed;

/* Notes where the calling thread's stack ends. */
static void NoteStackLow(void) {
  pthread_attr_t a;
  if (pthread_getattr_np(pthread_self(), &a) == 0) {
    void* lo = NULL;
    size_t size = 0;
    if (pthread_attr_getstack(&a, &lo, &size) == 0) stackLow = (uintptr_t)lo;
    pthread_attr_destroy(&a);
  }
}

/* SIGSEGV from a stack overflow needs a stack of its own to run on: without
 * one the handler cannot run, and the program dies with what it printed
 * still unwritten. The main thread's is armed here, outside any handler;
 * every thread the runtime starts gets its own (vxh_ThreadSignalStack). */
static void ArmSignalStack(void) {
  static char altStack[ALT_STACK_BYTES];
  static int armed;
  if (armed) return;
  armed = 1;
  stack_t ss;
  memset(&ss, 0, sizeof ss);
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, NULL);
  NoteStackLow();
  signalsArmed = 1;
}

void* vxh_ThreadSignalStack(void) {
  if (!signalsArmed) return NULL;
  void* mem = malloc(ALT_STACK_BYTES);
  if (!mem) return NULL;
  stack_t ss;
  memset(&ss, 0, sizeof ss);
  ss.ss_sp = mem;
  ss.ss_size = ALT_STACK_BYTES;
  if (sigaltstack(&ss, NULL) != 0) {
    free(mem);
    return NULL;
  }
  NoteStackLow();
  return mem;
}

void vxh_ThreadSignalStackEnd(void* stack) {
  if (!stack) return;
  stack_t ss;
  memset(&ss, 0, sizeof ss);
  ss.ss_flags = SS_DISABLE;
  sigaltstack(&ss, NULL);
  free(stack);
}

static int IsStackOverflow(int sig, const siginfo_t* info) {
  if ((sig != SIGSEGV && sig != SIGBUS) || !info || !stackLow) return 0;
  const uintptr_t at = (uintptr_t)info->si_addr;
  return at < stackLow && stackLow - at <= STACK_GAP;
}

static int IsRequest(int sig) { return sig == SIGINT || sig == SIGTERM || sig == SIGQUIT; }

/* Programs built with -e, -ex or -exx: a fault becomes a run-time error. */
static void OnSignal(int sig, siginfo_t* info, void* context) {
  (void)context;
  int32_t e = VX_ERR_SIGSEGV;
  for (size_t i = 0; i < SIGNAL_COUNT; ++i)
    if (kSignals[i].sig == sig) e = kSignals[i].err;
  int32_t line = 0;
  const char* file = NULL;
  const char* text = IsStackOverflow(sig, info) ? "stack overflow" : vxh_ErrorText(e);
  vxh_ErrorAtSignal(e, text, &line, &file);
  /* A program with an ON ERROR handler armed gets the error there, past the
   * frames in between: the handler's setjmp filled the jump buffer. The
   * signal is unblocked first because the jump leaves the handler without
   * returning. */
  if (vxh_ErrHandler() && !IsRequest(sig) && sig != SIGABRT) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, NULL);
    vx_ErrorUnwind();
  }
  vxh_FlushAllRaw();
  vxh_ScreenRestore();
  vxh_ReportAs(e, text, line, file, NULL);
  _exit(e);
}

/* Generated code tests the divisor of an integer division first, because the
 * optimiser takes a division that faults for one that never runs: a zero
 * divisor, or -1 under the type's least value, comes here instead, and the
 * fault's signal is raised as the processor would raise it, so that the
 * program's handler (the error of -e, or the flush before the end) sees the
 * same. Ignored, or handled by the program's own handler that returns, it
 * still ends the program, as the processor's fault would. */
_Noreturn void vx_ErrorDivideFault(void) {
  raise(SIGFPE);
  vxh_FlushAllRaw();
  vxh_ScreenRestore();
  signal(SIGFPE, SIG_DFL);
  raise(SIGFPE);
  _exit(128 + SIGFPE);
}

/* Every other program, on a fault or an abort: what it printed is written
 * out, then the signal ends it as it would have without the handler (the
 * handler was reset on entry and the signal is not blocked, so raising it
 * again ends here). */
static void OnFatalSignal(int sig) {
  vxh_FlushAllRaw();
  vxh_ScreenRestore();
  raise(sig);
  _exit(128 + sig);
}

static void Install(void (*handler)(int), void (*action)(int, siginfo_t*, void*), int flags, int faultsOnly) {
  for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
    struct sigaction sa;
    /* Requests to stop are left to the program and the libraries it uses
     * (SDL turns them into a quit event when nobody else takes them); a
     * signal the program was started with ignored stays ignored. */
    if (faultsOnly && IsRequest(kSignals[i].sig)) continue;
    if (faultsOnly && sigaction(kSignals[i].sig, NULL, &sa) == 0 && sa.sa_handler == SIG_IGN) continue;
    memset(&sa, 0, sizeof sa);
    if (action) sa.sa_sigaction = action;
    else sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK | flags;
    sigaction(kSignals[i].sig, &sa, NULL);
  }
}

void vxh_FlushOnSignals(void) {
  ArmSignalStack();
  Install(OnFatalSignal, NULL, SA_RESETHAND | SA_NODEFER, 1);
}

void vx_InitSignals(void) {
  ArmSignalStack();
  Install(NULL, OnSignal, SA_SIGINFO, 0);
}
