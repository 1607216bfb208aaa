/* Run-time errors: the error state (per thread in the thread-safe variant),
 * ON ERROR handlers, RESUME, the checks generated code calls, and the
 * report of an error nobody handles. */
#include "rt_chan.h"
#include "rt_screen.h"

#include <fcntl.h>
#include <setjmp.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const char* const kErrorText[VX_ERR_COUNT] = {
    "no error",
    "illegal function call",
    "file not found",
    "file I/O error",
    "out of memory",
    "illegal resume",
    "out of bounds array access",
    "null pointer access",
    "no privileges",
    "interrupted signal",
    "illegal instruction signal",
    "floating point error signal",
    "segmentation violation signal",
    "termination request signal",
    "abnormal termination signal",
    "quit request signal",
    "return without gosub",
    "end of file",
    "bad file number",
    "file already open",
    "bad file mode",
    "out of data",
    "assertion failed",
};

const char* vxh_ErrorText(int32_t err) {
  if (err < 0 || err >= VX_ERR_COUNT) return "unknown error";
  return kErrorText[err];
}

typedef struct ErrState {
  int32_t num;
  int32_t line;
  const char* file;
  /* The procedure and module running, as generated code sets them on
   * entry and puts them back before it returns; the report of an error
   * names them. */
  const char* func;
  const char* mod;
  /* The two names as they stood when the last error was raised: what ERFN
   * and ERMN read, as ERL reads that error's line. */
  const char* errFunc;
  const char* errMod;
  /* How the report of the last raised error, number raisedNum, words it:
   * its text and what follows (the index and bounds). A handler that
   * takes the error, as the test runner's does, can still say it so. */
  int32_t raisedNum;
  const char* raisedText;
  char raisedDetail[160];
  void* handler;
  void* resume;
  void* resumeNext;
  _Alignas(16) unsigned char jmpbuf[512];
} ErrState;

static VXRT_TLS ErrState err;

/* The statement under way, stored by programs built with line information
 * (-ex, -exx) before each statement: a fault caught as a signal reports it
 * and ERL reads it. Per thread in both runtimes, since generated code does
 * not know which of them it is linked with. */
_Thread_local int32_t vxh_stmtLine;
_Thread_local const char* vxh_stmtFile;

void vxh_NoteErrorPlace(void) {
  err.errFunc = err.func;
  err.errMod = err.mod;
}

/* Notes the report's words for error e as it is raised. */
static void NoteRaised(int32_t e, const char* text, const char* detail) {
  err.raisedNum = e;
  err.raisedText = text;
  size_t n = 0;
  if (detail)
    for (; detail[n] && n + 1 < sizeof err.raisedDetail; ++n) err.raisedDetail[n] = detail[n];
  err.raisedDetail[n] = 0;
}

const char* vxh_ErrorRaisedText(void) {
  return err.raisedNum == err.num && err.raisedText ? err.raisedText : vxh_ErrorText(err.num);
}

const char* vxh_ErrorRaisedDetail(void) { return err.raisedNum == err.num ? err.raisedDetail : ""; }

void vxh_ErrorAtSignal(int32_t e, const char* text, int32_t* line, const char** file) {
  NoteRaised(e, text, NULL);
  err.num = e;
  err.line = vxh_stmtLine;
  err.file = vxh_stmtFile;
  vxh_NoteErrorPlace();
  *line = err.line;
  *file = err.file;
}

int32_t vxh_SetError(int32_t e) {
  if (e) err.num = e;
  return e;
}

int32_t vx_ErrorGetNum(void) { return err.num; }

int32_t vx_ErrorSetNum(int32_t e) {
  int32_t old = err.num;
  err.num = e;
  return old;
}

int32_t vx_ErrorGetLineNum(void) { return err.line; }
const char* vx_ErrorGetModName(void) { return err.errMod ? err.errMod : ""; }
const char* vx_ErrorGetFuncName(void) { return err.errFunc ? err.errFunc : ""; }

const char* vx_ErrorSetFuncName(const char* name) {
  const char* old = err.func;
  err.func = name;
  return old;
}

const char* vx_ErrorSetModName(const char* name) {
  const char* old = err.mod;
  err.mod = name;
  return old;
}

/* The last word of the jump buffer, past any target's jmp_buf, notes how
 * many pooled temporaries the thread had taken when the handler was set;
 * the word before it is the top of the frame chain when the buffer was
 * filled (see vx_ErrorUnwind); the two before that the procedure and
 * module names of the frame that set the handler, which are the names
 * again once an error has jumped back into it. The frames that save and
 * restore the buffer keep all four with it. */
#define NOTE_AT (sizeof err.jmpbuf - sizeof(uint64_t))
#define MARK_AT (NOTE_AT - sizeof(void*))
#define FUNC_AT (MARK_AT - sizeof(const char*))
#define MOD_AT (FUNC_AT - sizeof(const char*))
_Static_assert(sizeof(jmp_buf) <= MOD_AT, "the notes and the mark lie past the jmp_buf");

/* A frame that owns strings or arrays and has no catcher of its own, on
 * its thread's chain while it runs: generated code puts a record in the
 * frame on entry (the chain's top, the kinds, the values' addresses), makes
 * it the top, and takes it off before every return. `kinds` has one letter
 * per owned value (see ReleaseFrame). */
typedef struct VxFrame {
  struct VxFrame* prev;
  const char* kinds;
  void* slots[];
} VxFrame;

/* The chain's top, the latest frame first. Generated code reads and writes
 * it directly, whichever runtime it is linked with, so it is per thread in
 * both. */
_Thread_local VxFrame* vxh_frameTop;

static void MarkFrame(void) {
  VxFrame* top = vxh_frameTop;
  memcpy(err.jmpbuf + MARK_AT, &top, sizeof top);
}

void* vx_ErrorSetHandler(void* handler) {
  void* old = err.handler;
  err.handler = handler;
  uint64_t note = vxh_TempsTaken();
  memcpy(err.jmpbuf + NOTE_AT, &note, sizeof note);
  memcpy(err.jmpbuf + FUNC_AT, &err.func, sizeof err.func);
  memcpy(err.jmpbuf + MOD_AT, &err.mod, sizeof err.mod);
  MarkFrame();
  return old;
}

void vx_ErrorMarkFrame(void) { MarkFrame(); }

void* vx_ErrorGetHandler(void) { return err.handler; }
void* vx_ErrorJmpBuf(void) { return err.jmpbuf; }

/* Releases what one frame owns, as its normal exit would. Each kind letter
 * takes one word of the record (the value's address), 'S' two (the address
 * of the first descriptor and the count), 'f' two (the address of a record
 * and the compiler's member that ends it, which only releases). */
static void ReleaseFrame(VxFrame* f) {
  void** at = f->slots;
  for (const char* k = f->kinds; *k; ++k) {
    void* p = *at++;
    switch (*k) {
      case 's': vx_StrDelete((VxStr*)p); break;
      case 'u': vx_UStrDelete((VxStr*)p); break;
      case 'w':
        vx_WstrDelete(*(wchar_t**)p);
        *(wchar_t**)p = NULL;
        break;
      case 'a': vx_ArrayErase((VxArray*)p); break;
      case 'A': vx_ArrayStrErase((VxArray*)p); break;
      case 'U': vx_ArrayUStrErase((VxArray*)p); break;
      case 'S': {
        const uintptr_t n = (uintptr_t)*at++;
        for (uintptr_t i = 0; i < n; ++i) vx_StrDelete((VxStr*)p + i);
        break;
      }
      case 'f': {
        void (*end)(void*);
        memcpy(&end, at++, sizeof end);
        end(p);
        break;
      }
      default: break;
    }
  }
}

/* An error on its way to a handler in an older frame: every frame above
 * the mark the handler's buffer holds ends first, the latest first, each
 * taken off the chain before its values go (so an error raised meanwhile
 * never meets it again), then the jump lands where the buffer was filled.
 * The frames skipped never put their callers' names back, so the names of
 * the frame that set the handler come back here: a later error in it is
 * reported where it happens. */
_Noreturn void vx_ErrorUnwind(void) {
  VxFrame* mark;
  memcpy(&mark, err.jmpbuf + MARK_AT, sizeof mark);
  while (vxh_frameTop && vxh_frameTop != mark) {
    VxFrame* f = vxh_frameTop;
    vxh_frameTop = f->prev;
    ReleaseFrame(f);
  }
  memcpy(&err.func, err.jmpbuf + FUNC_AT, sizeof err.func);
  memcpy(&err.mod, err.jmpbuf + MOD_AT, sizeof err.mod);
  longjmp(*(jmp_buf*)err.jmpbuf, 1);
}

/* A frame that an error may pass through on its way to a caller's handler
   hands the address of its live flags here when it arms its catcher, and a
   procedure that calls setjmp the address of each of its locals: with the
   address gone out, the value stays in memory, where code after setjmp's
   second return reads it. Nothing is done with it. */
void vx_ErrorKeepFrame(void* flags) { (void)flags; }

/* Writes with write(2) only, so the signal handlers can use it too. */
static void Put(int fd, const char* s) {
  if (!s) return;
  size_t n = strlen(s);
  while (n) {
    ssize_t w = write(fd, s, n);
    if (w <= 0) return;
    s += w;
    n -= (size_t)w;
  }
}

static void PutNum(int fd, int64_t v) {
  char buf[32];
  vxh_FmtI64(buf, v);
  Put(fd, buf);
}

/* VXRT_REPORT_FILE as the program started: a file that gets a copy of
 * every report, for a program whose standard error nobody keeps (the
 * debugger's terminal closes when the program ends). Copied at start-up,
 * since a signal handler may not ask the environment. */
static char reportFile[4096];

void vxh_NoteReportFile(void) {
  const char* path = getenv("VXRT_REPORT_FILE");
  if (!path || !*path || strlen(path) >= sizeof reportFile) return;
  memcpy(reportFile, path, strlen(path) + 1);
}

static void WriteReport(int fd, int32_t e, const char* text, int32_t line, const char* file, const char* extra) {
  /* The report is a line of its own: after a console line the program left
     unfinished it starts on the next, and otherwise it starts at once (an
     empty line first would stand out in a log, or in a file that keeps
     standard error; the report file's lines are only reports). */
  if (fd == 2 && vxh_chans[0].column > 0) Put(fd, "\n");
  if (file && *file) {
    Put(fd, file);
    if (line > 0) {
      Put(fd, ":");
      PutNum(fd, line);
    }
    Put(fd, ": ");
  }
  Put(fd, "runtime error ");
  PutNum(fd, e);
  Put(fd, " (");
  Put(fd, text);
  Put(fd, ")");
  if (extra && *extra) {
    Put(fd, ", ");
    Put(fd, extra);
  }
  if (err.func && *err.func) {
    Put(fd, " in ");
    Put(fd, err.func);
  }
  if (err.mod && *err.mod) {
    Put(fd, err.func && *err.func ? " of " : " in ");
    Put(fd, err.mod);
  }
  Put(fd, "\n");
}

/* "prog.vexa:12: runtime error 6 (out of bounds array access) in FOO of
 * module MAIN". Parts the program did not record are left out. */
void vxh_Report(int32_t e, int32_t line, const char* file, const char* extra) {
  vxh_ReportAs(e, vxh_ErrorText(e), line, file, extra);
}

void vxh_ReportAs(int32_t e, const char* text, int32_t line, const char* file, const char* extra) {
  WriteReport(2, e, text, line, file, extra);
  if (!reportFile[0]) return;
  const int fd = open(reportFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  WriteReport(fd, e, text, line, file, extra);
  close(fd);
}

/* The exit code of an unhandled error is its number (1 for numbers outside
 * 1..255, so it is never 0). */
static int ExitCodeOf(int32_t e) { return e > 0 && e < 256 ? e : 1; }

/* Called once an error nobody handles has been reported, right before the
 * program ends: a debugger stops the program here by this name, with the
 * report written and the frames of the failing line still below. It does
 * nothing, but must stay a call of its own. */
__attribute__((noinline)) void vxh_ErrorReported(void) { __asm__ volatile(""); }

_Noreturn void vxh_Fatal(int32_t e, int32_t line, const char* file) {
  vxh_FlushAll();
  vxh_ScreenRestore();
  vxh_Report(e, line, file, NULL);
  vxh_ErrorReported();
  _exit(ExitCodeOf(e));
}

_Noreturn static void FatalEx(int32_t e, int32_t line, const char* file, const char* extra) {
  vxh_FlushAll();
  vxh_ScreenRestore();
  vxh_Report(e, line, file, extra);
  vxh_ErrorReported();
  _exit(ExitCodeOf(e));
}

static void* Throw(int32_t e, int32_t line, const char* file, void* resume, void* resumeNext, const char* extra) {
  NoteRaised(e, vxh_ErrorText(e), extra);
  err.num = e;
  err.line = line;
  err.file = file;
  vxh_NoteErrorPlace();
  if (err.handler) {
    err.resume = resume;
    err.resumeNext = resumeNext;
    /* The statements under way from the handler's on are abandoned: the
     * temporaries they took and still hold (results kept in registers for
     * an operation the error cut short) go back now. */
    uint64_t note;
    memcpy(&note, err.jmpbuf + NOTE_AT, sizeof note);
    vxh_ReleaseTempsAfter(note);
    return err.handler;
  }
  FatalEx(e, line, file, extra);
}

void* vx_ErrorThrowAt(int32_t line, const char* file, void* resume, void* resumeNext) {
  return Throw(err.num ? err.num : VX_ERR_ILLEGAL_CALL, line, file, resume, resumeNext, NULL);
}

void* vx_ErrorThrowEx(int32_t e, int32_t line, const char* file, void* resume, void* resumeNext) {
  return Throw(e, line, file, resume, resumeNext, NULL);
}

/* RESUME continues where the program said when it raised the error; an
 * error raised without such an address cannot be resumed. */
void* vx_ErrorResume(void) {
  void* at = err.resume;
  if (!at) FatalEx(VX_ERR_ILLEGAL_RESUME, err.line, err.file, NULL);
  err.num = 0;
  err.resume = err.resumeNext = NULL;
  return at;
}

void* vx_ErrorResumeNext(void) {
  void* at = err.resumeNext;
  if (!at) FatalEx(VX_ERR_ILLEGAL_RESUME, err.line, err.file, NULL);
  err.num = 0;
  err.resume = err.resumeNext = NULL;
  return at;
}

/* ---- checks of generated code: NULL when the check passes ---- */

static void* BoundFail(intptr_t idx, intptr_t lo, intptr_t hi, int32_t line, const char* file, const char* name) {
  char extra[160];
  char a[32], b[32], c[32];
  vxh_FmtI64(a, idx);
  vxh_FmtI64(b, lo);
  vxh_FmtI64(c, hi);
  snprintf(extra, sizeof extra, "%s%sindex %s not in %s to %s", name && *name ? name : "", name && *name ? " " : "",
           a, b, c);
  return Throw(VX_ERR_OUT_OF_BOUNDS, line, file, NULL, NULL, extra);
}

void* vx_ArrayBoundChkEx(intptr_t idx, intptr_t lo, intptr_t hi, int32_t line, const char* file, const char* name) {
  if (idx >= lo && idx <= hi) return NULL;
  return BoundFail(idx, lo, hi, line, file, name);
}

void* vx_ArraySngBoundChkEx(intptr_t idx, intptr_t hi, int32_t line, const char* file, const char* name) {
  if ((uintptr_t)idx <= (uintptr_t)hi && hi >= 0) return NULL;
  return BoundFail(idx, 0, hi, line, file, name);
}

/* An array that holds no storage fails too, whatever rank it declares: its
 * bounds read 0 to 0 until it is dimensioned, which the index check alone
 * would let through to a null element. */
void* vx_ArrayDimensionChk(intptr_t dims, VxArray* a, int32_t line, const char* file, const char* name) {
  if (a && a->ptr && a->dimensions == dims) return NULL;
  char extra[128];
  const int named = name && *name;
  if (!a || !a->ptr)
    snprintf(extra, sizeof extra, "%s%sarray is not dimensioned", named ? name : "", named ? ": " : "");
  else
    snprintf(extra, sizeof extra, "%s%swrong number of dimensions", named ? name : "", named ? ": " : "");
  return Throw(VX_ERR_OUT_OF_BOUNDS, line, file, NULL, NULL, extra);
}

void* vx_NullPtrChk(const void* p, int32_t line, const char* file) {
  if (p) return NULL;
  return Throw(VX_ERR_NULL_POINTER, line, file, NULL, NULL, NULL);
}

/* ---- ASSERT ---- */

static void WriteAssert(int fd, const char* file, int64_t line, const char* func, const char* expr, const char* what) {
  Put(fd, file && *file ? file : "?");
  Put(fd, ":");
  PutNum(fd, line);
  Put(fd, ": ");
  if (func && *func) {
    Put(fd, func);
    Put(fd, ": ");
  }
  Put(fd, what);
  Put(fd, ": ");
  Put(fd, expr ? expr : "");
  Put(fd, "\n");
}

static void AssertText(const char* file, int64_t line, const char* func, const char* expr, const char* what) {
  vxh_FlushAll();
  WriteAssert(2, file, line, func, expr, what);
  const int fd = reportFile[0] ? open(reportFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
  if (fd < 0) return;
  WriteAssert(fd, file, line, func, expr, what);
  close(fd);
}

void vx_Assert(const char* file, int64_t line, const char* func, const char* expr) {
  AssertText(file, line, func, expr, "assertion failed");
  vxh_ScreenRestore();
  vxh_ErrorReported();
  _exit(ExitCodeOf(VX_ERR_ASSERTION));
}

void vx_AssertWarn(const char* file, int32_t line, const char* func, const char* expr) {
  AssertText(file, line, func, expr, "assertion failed (warning)");
}

void* vxh_ErrHandler(void) { return err.handler; }
