/* The printer: LPRINT and OPEN "LPT" write to a print job of the default
 * printer, the standard input of CUPS's `lp` started with an argument
 * vector (no shell). LPRINT's job is sent when the program ends; an opened
 * LPT file's job when it is closed. Without `lp` LPRINT fails with the
 * file-not-found error; a job that `lp` refuses is reported as a file I/O
 * error. */
#include "rt_chan.h"
#include "rt_screen.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

FILE* vxh_PrinterOpen(int* pid, int32_t* err) {
  int fds[2];
  *err = 0;
  if (pipe2(fds, O_CLOEXEC) != 0) {
    *err = VX_ERR_FILE_IO;
    return NULL;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
  char* argv[] = {(char*)"lp", NULL};
  pid_t p;
  vxh_FlushAll();
  const int e = posix_spawnp(&p, "lp", &fa, NULL, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[0]);
  if (e != 0) {
    close(fds[1]);
    *err = e == ENOENT ? VX_ERR_FILE_NOT_FOUND : VX_ERR_FILE_IO;
    return NULL;
  }
  /* A printer that goes away makes writes fail instead of ending us. */
  signal(SIGPIPE, SIG_IGN);
  FILE* f = fdopen(fds[1], "w");
  if (!f) {
    close(fds[1]);
    waitpid(p, NULL, 0);
    *err = VX_ERR_FILE_IO;
    return NULL;
  }
  *pid = (int)p;
  return f;
}

int32_t vxh_PrinterClose(FILE* f, int pid) {
  int32_t e = fclose(f) != 0 ? VX_ERR_FILE_IO : 0;
  int status = 0;
  while (waitpid((pid_t)pid, &status, 0) < 0) {
    if (errno != EINTR) {
      e = VX_ERR_FILE_IO;
      break;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) e = VX_ERR_FILE_IO;
  return e;
}

/* ---- LPRINT ---- */

static FILE* job;
static int jobPid;
static int64_t jobColumn;
static VxLock jobLock = VXRT_LOCK_INIT;

static void SendJob(void) {
  if (!job) return;
  const int32_t e = vxh_PrinterClose(job, jobPid);
  job = NULL;
  if (e) {
    vxh_FlushAll();
    vxh_Report(e, 0, NULL, "the printer did not take the job");
    _exit(e);
  }
}

/* An error where the procedure can't return one: to the program's ON
 * ERROR handler, or the end of the program. */
static _Noreturn void Raise(int32_t e, const char* what) {
  if (vxh_ErrHandler()) {
    vx_ErrorSetNum(e);
    vxh_NoteErrorPlace();
    vx_ErrorUnwind();
  }
  vxh_FlushAll();
  vxh_ScreenRestore();
  vxh_Report(e, 0, NULL, what);
  _exit(e);
}

/* LPRINT runs the console's PRINT with the console channel pointed at the
 * print job, which keeps a column of its own. */
typedef struct Saved {
  FILE* fp;
  int64_t column, lines;
  int (*sink)(const char*, size_t);
} Saved;

static void Begin(Saved* s) {
  VxLockTake(&jobLock);
  if (!job) {
    int32_t e;
    job = vxh_PrinterOpen(&jobPid, &e);
    if (!job) {
      VxLockGive(&jobLock);
      Raise(e, "no printer (lp)");
    }
    vx_hFinaliserPush(SendJob);
  }
  VxChan* c = vxh_ChanGet(0, NULL);
  s->fp = c->fp;
  s->column = c->column;
  s->lines = vxh_consoleLines;
  s->sink = vxh_consoleSink;
  fflush(c->fp);
  c->fp = job;
  c->column = jobColumn;
  vxh_consoleSink = NULL;
}

static void End(const Saved* s) {
  VxChan* c = &vxh_chans[0];
  jobColumn = c->column;
  c->fp = s->fp;
  c->column = s->column;
  vxh_consoleLines = s->lines;
  vxh_consoleSink = s->sink;
  vxh_ChanRelease(c);
  VxLockGive(&jobLock);
}

#define LPRINT(name, T, print)                  \
  void name(int32_t fnum, T v, int32_t mask) {  \
    (void)fnum;                                 \
    Saved s;                                    \
    Begin(&s);                                  \
    print(0, v, mask);                          \
    End(&s);                                    \
  }

LPRINT(vx_LPrintString, VxStr*, vx_PrintString)
LPRINT(vx_LPrintByte, int8_t, vx_PrintByte)
LPRINT(vx_LPrintUByte, uint8_t, vx_PrintUByte)
LPRINT(vx_LPrintShort, int16_t, vx_PrintShort)
LPRINT(vx_LPrintUShort, uint16_t, vx_PrintUShort)
LPRINT(vx_LPrintInt, int32_t, vx_PrintInt)
LPRINT(vx_LPrintUInt, uint32_t, vx_PrintUInt)
LPRINT(vx_LPrintLongint, int64_t, vx_PrintLongint)
LPRINT(vx_LPrintULongint, uint64_t, vx_PrintULongint)
LPRINT(vx_LPrintSingle, float, vx_PrintSingle)
LPRINT(vx_LPrintDouble, double, vx_PrintDouble)
LPRINT(vx_LPrintBool, int8_t, vx_PrintBool)
LPRINT(vx_LPrintWstr, const wchar_t*, vx_PrintWstr)

void vx_LPrintVoid(int32_t fnum, int32_t mask) {
  (void)fnum;
  Saved s;
  Begin(&s);
  vx_PrintVoid(0, mask);
  End(&s);
}

/* LPOS: the column of the print job (1 at the start of a line). */
int32_t vx_LPos(int32_t n) {
  (void)n;
  VxLockTake(&jobLock);
  const int32_t r = (int32_t)jobColumn + 1;
  VxLockGive(&jobLock);
  return r;
}
