/* Threads, mutexes and condition variables, and THREADCALL's call of a
 * procedure described at run time. */
#include "rt_internal.h"

#include <pthread.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

typedef struct VxThread {
  pthread_t tid;
  void (*proc)(void*);
  void* param;
  void* call;  /* a THREADCALL's prepared call, or NULL */
  uintptr_t id;
  struct VxThread* next;
} VxThread;

/* The threads started and not yet waited for. A program holds a handle as
 * a number it may pass to THREADWAIT twice, or after the thread was waited
 * for, or never got from THREADCREATE at all: the handle is an id looked up
 * here, never an address, so such a wait finds nothing and does nothing.
 * Ids are not reused, so a stale handle never names a later thread. */
static pthread_mutex_t g_threads_lock = PTHREAD_MUTEX_INITIALIZER;
static VxThread* g_threads;
static uintptr_t g_last_id;

/* Lists the thread under a new id, or under its own when id is 0. */
static void* Register(VxThread* t, int newId) {
  pthread_mutex_lock(&g_threads_lock);
  if (newId) {
    if (++g_last_id == 0) ++g_last_id;
    t->id = g_last_id;
  }
  t->next = g_threads;
  g_threads = t;
  pthread_mutex_unlock(&g_threads_lock);
  return (void*)t->id;
}

/* Takes the thread of a handle off the list; NULL for an unknown handle. */
static VxThread* Unregister(void* handle) {
  const uintptr_t id = (uintptr_t)handle;
  VxThread* found = NULL;
  pthread_mutex_lock(&g_threads_lock);
  for (VxThread** at = &g_threads; *at; at = &(*at)->next) {
    if ((*at)->id == id) {
      found = *at;
      *at = found->next;
      break;
    }
  }
  pthread_mutex_unlock(&g_threads_lock);
  return found;
}

typedef struct Call Call;
static void RunCall(void* call);
static void FreeCall(Call* c);

static void* ThreadMain(void* p) {
  VxThread* t = (VxThread*)p;
  void* signalStack = vxh_ThreadSignalStack();
  if (t->call) RunCall(t->call);
  else if (t->proc) t->proc(t->param);
  vxh_ThreadSignalStackEnd(signalStack);
  return NULL;
}

static void* Start(VxThread* t, intptr_t stack) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  /* Listed before it runs: its handle may be waited for at once. */
  void* handle = Register(t, 1);
  if (stack > 0) {
    size_t s = (size_t)stack < (size_t)PTHREAD_STACK_MIN ? (size_t)PTHREAD_STACK_MIN : (size_t)stack;
    pthread_attr_setstacksize(&attr, s);
  }
  int r = pthread_create(&t->tid, &attr, ThreadMain, t);
  pthread_attr_destroy(&attr);
  if (r != 0) {
    Unregister(handle);
    FreeCall((Call*)t->call);
    free(t);
    vxh_SetError(VX_ERR_OUT_OF_MEMORY);
    return NULL;
  }
  return handle;
}

void* vx_ThreadCreate(void* proc, void* param, intptr_t stack) {
  if (!proc) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
    return NULL;
  }
  VxThread* t = (VxThread*)calloc(1, sizeof *t);
  if (!t) return NULL;
  t->proc = (void (*)(void*))proc;
  t->param = param;
  return Start(t, stack);
}

/* Waits for the thread to end and frees its handle; a handle already
 * waited for (by this thread or another), 0, any other value that names
 * no running thread, and a thread's own handle do nothing. */
void vx_ThreadWait(void* handle) {
  VxThread* t = handle ? Unregister(handle) : NULL;
  if (!t) return;
  if (pthread_join(t->tid, NULL) != 0) {
    /* A thread waiting for itself: it still runs, its handle stays good
     * for whoever waits for it later. */
    Register(t, 0);
    return;
  }
  FreeCall((Call*)t->call);
  free(t);
}

void* vx_MutexCreate(void) {
  pthread_mutex_t* m = (pthread_mutex_t*)malloc(sizeof *m);
  if (m) pthread_mutex_init(m, NULL);
  return m;
}

void vx_MutexDestroy(void* m) {
  if (!m) return;
  pthread_mutex_destroy((pthread_mutex_t*)m);
  free(m);
}

void vx_MutexLock(void* m) {
  if (m) pthread_mutex_lock((pthread_mutex_t*)m);
}

void vx_MutexUnlock(void* m) {
  if (m) pthread_mutex_unlock((pthread_mutex_t*)m);
}

void* vx_CondCreate(void) {
  pthread_cond_t* c = (pthread_cond_t*)malloc(sizeof *c);
  if (c) pthread_cond_init(c, NULL);
  return c;
}

void vx_CondDestroy(void* c) {
  if (!c) return;
  pthread_cond_destroy((pthread_cond_t*)c);
  free(c);
}

void vx_CondSignal(void* c) {
  if (c) pthread_cond_signal((pthread_cond_t*)c);
}

void vx_CondBroadcast(void* c) {
  if (c) pthread_cond_broadcast((pthread_cond_t*)c);
}

/* CONDWAIT cond, mutex: the caller holds the mutex; it is given up while
 * waiting and held again on return. */
void vx_CondWait(void* c, void* m) {
  if (c && m) pthread_cond_wait((pthread_cond_t*)c, (pthread_mutex_t*)m);
}

/* ---- THREADCALL ----
 * The arguments are described by type codes (2 byte ... 9 ulongint, 10
 * single, 11 double, 12 a record: field count and fields, 13 a pointer, 14
 * a string by value: a descriptor whose text is copied, 15 a value for a
 * by-reference parameter: its size in bytes, the value copied and its
 * copy's address passed) each followed by a pointer to the value. Their values are copied before
 * vx_ThreadCall returns, laid out as the x86-64 System V convention passes
 * them, and the procedure is called through a pointer of a fixed signature
 * with six integer registers, eight vector registers and sixteen stack
 * words, which reaches every such procedure because integer and vector
 * registers are assigned independently and the stack words in order. */

#define INT_REGS 6
#define SSE_REGS 8
#define STACK_WORDS 16

#define MAX_STRINGS 32

struct Call {
  void (*proc)(void);
  uint64_t ireg[INT_REGS];
  double sreg[SSE_REGS];
  uint64_t stack[STACK_WORDS];
  int ni, ns, nk;
  /* Copies of the strings passed by value (code 14) and of the values
   * given to by-reference parameters (code 15): the thread's procedure
   * receives their addresses; vx_ThreadWait frees them with the call. */
  VxStr* strings[MAX_STRINGS];
  int nstr;
  void* copies[MAX_STRINGS];
  int ncopies;
};

static void FreeCall(Call* c) {
  if (!c) return;
  for (int i = 0; i < c->nstr; ++i) {
    vx_StrDelete(c->strings[i]);
    free(c->strings[i]);
  }
  for (int i = 0; i < c->ncopies; ++i) free(c->copies[i]);
  free(c);
}

typedef void (*Wide)(uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, double, double, double, double,
                     double, double, double, double, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t,
                     uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t,
                     uint64_t);

static void RunCall(void* p) {
  Call* c = (Call*)p;
  uint64_t* k = c->stack;
  double* s = c->sreg;
  uint64_t* i = c->ireg;
  ((Wide)(void*)c->proc)(i[0], i[1], i[2], i[3], i[4], i[5], s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], k[0],
                         k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9], k[10], k[11], k[12], k[13], k[14],
                         k[15]);
}

/* A field of a described record: its size and whether it is floating. */
typedef struct Field {
  size_t off, size;
  int fp;
} Field;

static size_t SizeOfCode(int code) {
  switch (code) {
    case 2: case 3: return 1;
    case 4: case 5: return 2;
    case 6: case 7: case 10: return 4;
    default: return 8;
  }
}

/* Reads a type descriptor from the argument list, appending the scalar
 * fields it contains with their offsets; returns the alignment. */
static size_t ReadDesc(va_list* ap, int code, Field* f, int* nf, size_t* off, int depth) {
  if (code == 12) {
    int count = va_arg(*ap, int);
    size_t align = 1, start = *off;
    if (depth > 64 || count < 0 || count > 256) return 0;
    for (int i = 0; i < count; ++i) {
      int c = va_arg(*ap, int);
      size_t a = ReadDesc(ap, c, f, nf, off, depth + 1);
      if (!a) return 0;
      if (a > align) align = a;
    }
    (void)start;
    *off = (*off + align - 1) / align * align;
    return align;
  }
  if (code == 14 && depth == 0) code = 13; /* a string copy travels as its address */
  if (code < 2 || code > 13) return 0;
  size_t s = SizeOfCode(code);
  *off = (*off + s - 1) / s * s;
  if (*nf < 64) {
    f[*nf].off = *off;
    f[*nf].size = s;
    f[*nf].fp = code == 10 || code == 11;
    ++*nf;
  }
  *off += s;
  return s;
}

static int PushStack(Call* c, const void* p, size_t bytes) {
  size_t words = (bytes + 7) / 8;
  if (c->nk + (int)words > STACK_WORDS) return 0;
  memcpy(&c->stack[c->nk], p, bytes);
  c->nk += (int)words;
  return 1;
}

void* vx_ThreadCall(void* proc, int32_t cdecl, intptr_t stack, int32_t argc, ...) {
  (void)cdecl;
  Call* c = (Call*)calloc(1, sizeof *c);
  if (!c || !proc || argc < 0) {
    free(c);
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
    return NULL;
  }
  c->proc = (void (*)(void))proc;
  va_list ap;
  va_start(ap, argc);
  int ok = 1;
  for (int32_t a = 0; a < argc && ok; ++a) {
    int code = va_arg(ap, int);
    if (code == 15) {
      /* A value for a by-reference parameter with no variable behind it:
       * the thread gets the address of its own copy. */
      int bytes = va_arg(ap, int);
      const void* v = va_arg(ap, const void*);
      void* copy = bytes > 0 && bytes <= 64 && v && c->ncopies < MAX_STRINGS ? malloc((size_t)bytes) : NULL;
      if (!copy) {
        ok = 0;
        break;
      }
      memcpy(copy, v, (size_t)bytes);
      c->copies[c->ncopies++] = copy;
      uint64_t bits = (uint64_t)(uintptr_t)copy;
      if (c->ni < INT_REGS) c->ireg[c->ni++] = bits;
      else ok = PushStack(c, &bits, 8);
      continue;
    }
    Field f[64];
    int nf = 0;
    size_t size = 0;
    size_t align = ReadDesc(&ap, code, f, &nf, &size, 0);
    const unsigned char* v = va_arg(ap, const unsigned char*);
    if (!align || !v) {
      ok = 0;
      break;
    }
    if (code == 14) {
      /* A string by value: the thread gets its own copy of the text, since
       * the caller's value may be gone before the thread reads it. */
      VxStr* copy = c->nstr < MAX_STRINGS ? (VxStr*)calloc(1, sizeof *copy) : NULL;
      if (!copy) {
        ok = 0;
        break;
      }
      c->strings[c->nstr++] = copy;
      vx_StrAssign(copy, -1, v, -1, 0);
      if (c->ni < INT_REGS) c->ireg[c->ni++] = (uint64_t)(uintptr_t)copy;
      else {
        uint64_t bits = (uint64_t)(uintptr_t)copy;
        ok = PushStack(c, &bits, 8);
      }
      continue;
    }
    if (code != 12) {
      /* A scalar, widened as the callee's register expects it. */
      uint64_t bits = 0;
      switch (code) {
        case 2: bits = (uint64_t)(int64_t)*(const int8_t*)v; break;
        case 3: bits = *(const uint8_t*)v; break;
        case 4: bits = (uint64_t)(int64_t)*(const int16_t*)v; break;
        case 5: bits = *(const uint16_t*)v; break;
        case 6: bits = (uint64_t)(int64_t)*(const int32_t*)v; break;
        case 7: bits = *(const uint32_t*)v; break;
        default: memcpy(&bits, v, SizeOfCode(code)); break;
      }
      if (code == 10 || code == 11) {
        if (c->ns < SSE_REGS) memcpy(&c->sreg[c->ns++], &bits, 8);
        else ok = PushStack(c, &bits, 8);
      } else {
        if (c->ni < INT_REGS) c->ireg[c->ni++] = bits;
        else ok = PushStack(c, &bits, 8);
      }
      continue;
    }
    /* A record: up to 16 bytes travel in registers by eightbyte class when
     * enough registers are free; larger ones on the stack. */
    size_t words = (size + 7) / 8;
    if (size > 16) {
      ok = PushStack(c, v, size);
      continue;
    }
    int fpWord[2] = {1, 1};
    for (int i = 0; i < nf; ++i)
      if (!f[i].fp) fpWord[f[i].off / 8] = 0;
    int needI = 0, needS = 0;
    for (size_t w = 0; w < words; ++w) fpWord[w] ? ++needS : ++needI;
    if (c->ni + needI > INT_REGS || c->ns + needS > SSE_REGS) {
      ok = PushStack(c, v, size);
      continue;
    }
    for (size_t w = 0; w < words; ++w) {
      uint64_t bits = 0;
      size_t k = size - w * 8 < 8 ? size - w * 8 : 8;
      memcpy(&bits, v + w * 8, k);
      if (fpWord[w]) memcpy(&c->sreg[c->ns++], &bits, 8);
      else c->ireg[c->ni++] = bits;
    }
  }
  va_end(ap);
  if (!ok) {
    FreeCall(c);
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
    return NULL;
  }
  VxThread* t = (VxThread*)calloc(1, sizeof *t);
  if (!t) {
    FreeCall(c);
    return NULL;
  }
  t->call = c;
  return Start(t, stack);
}

/* ---- one-time initialisation of STATIC variables ---- */

#define VX_STATIC_NESTING 64

#if VXRT_MT
static pthread_mutex_t g_static_lock;
static pthread_once_t g_static_once = PTHREAD_ONCE_INIT;
/* The guards whose initialisers run on this thread, innermost last. */
static _Thread_local int64_t* t_static_running[VX_STATIC_NESTING];
static _Thread_local int t_static_depth;

static void static_lock_init(void) {
  pthread_mutexattr_t a;
  pthread_mutexattr_init(&a);
  pthread_mutexattr_settype(&a, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&g_static_lock, &a);
  pthread_mutexattr_destroy(&a);
}

int32_t vx_StaticInitBegin(int64_t* guard) {
  if (!guard || __atomic_load_n(guard, __ATOMIC_ACQUIRE) != 0) return 0;
  pthread_once(&g_static_once, static_lock_init);
  pthread_mutex_lock(&g_static_lock);
  int running = *guard != 0;
  for (int i = 0; i < t_static_depth && !running; ++i) running = t_static_running[i] == guard;
  if (running || t_static_depth >= VX_STATIC_NESTING) {
    pthread_mutex_unlock(&g_static_lock);
    return 0;
  }
  /* The lock stays held until vx_StaticInitEnd. */
  t_static_running[t_static_depth++] = guard;
  return 1;
}

void vx_StaticInitEnd(int64_t* guard) {
  if (!guard || t_static_depth <= 0 || t_static_running[t_static_depth - 1] != guard) return;
  --t_static_depth;
  __atomic_store_n(guard, 1, __ATOMIC_RELEASE);
  pthread_mutex_unlock(&g_static_lock);
}
#else
int32_t vx_StaticInitBegin(int64_t* guard) {
  if (!guard || *guard != 0) return 0;
  *guard = 1;
  return 1;
}

void vx_StaticInitEnd(int64_t* guard) { (void)guard; }
#endif
