/* The program's environment: dates and times, RND, SLEEP, environment
 * variables, COMMAND and EXEPATH, folders and files (CURDIR, CHDIR, MKDIR,
 * RMDIR, KILL, NAME, DIR), other programs (SHELL, EXEC, RUN, CHAIN) and
 * dynamic libraries. */
#include "rt_internal.h"

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fnmatch.h>
#include <limits.h>
#include <math.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static int32_t ErrnoErr(int e) {
  if (e == ENOENT || e == ENOTDIR) return VX_ERR_FILE_NOT_FOUND;
  if (e == EACCES || e == EPERM || e == EROFS) return VX_ERR_NO_PRIVILEGES;
  return VX_ERR_FILE_IO;
}

/* ---- dates and times ---- */

static struct tm Now(void) {
  time_t t = time(NULL);
  struct tm tm;
  localtime_r(&t, &tm);
  return tm;
}

VxStr* vx_Date(void) {
  struct tm tm = Now();
  char buf[32];
  snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return vxh_TempFrom(buf, strlen(buf));
}

VxStr* vx_Time(void) {
  struct tm tm = Now();
  char buf[32];
  snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return vxh_TempFrom(buf, strlen(buf));
}

/* Seconds since midnight, local time, with sub-second precision. */
double vx_Timer(void) {
  struct timeval tv;
  gettimeofday(&tv, NULL);
  struct tm tm;
  time_t t = tv.tv_sec;
  localtime_r(&t, &tm);
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + tv.tv_usec / 1e6;
}

/* Reads the digits at *p (at least one, no sign) into *v, saturating far
 * above any field's range so that a long run of digits cannot overflow. */
static int Digits(const char** p, const char* end, int* v) {
  const char* q = *p;
  int n = 0;
  while (q < end && *q >= '0' && *q <= '9') {
    if (n < 100000) n = n * 10 + (*q - '0');
    ++q;
  }
  if (q == *p) return 0;
  *p = q, *v = n;
  return 1;
}

/* Parses the text of s as "mm-dd-yyyy" (or with "/") or "hh:mm[:ss]": the
 * fields and the separators only, with blanks around them allowed. Anything
 * else after the last field (a NUL too) refuses the text, so that a
 * mistyped "12:30:45:00" never sets the clock to part of what was asked.
 * Returns the number of fields (2 or 3), or -1 for bad text. */
static int ParseFields(VxStr* str, char sep1, char sep2, int* a, int* b, int* c) {
  VxText t = vxh_TextOf(str, -1);
  const char *s = t.p, *end = t.p + t.n;
  int n = -1;
  *a = *b = *c = 0;
  while (s < end && (*s == ' ' || *s == '\t')) ++s;
  if (Digits(&s, end, a) && s < end && (*s == sep1 || *s == sep2)) {
    const char sep = *s++;
    if (Digits(&s, end, b)) {
      n = 2;
      if (s < end && *s == sep) {
        ++s;
        n = Digits(&s, end, c) ? 3 : -1;
      }
      while (s < end && (*s == ' ' || *s == '\t')) ++s;
      if (s != end) n = -1;
    }
  }
  vxh_TextDone(&t);
  return n;
}

static int32_t SetClock(struct tm* tm) {
  tm->tm_isdst = -1;
  time_t t = mktime(tm);
  if (t == (time_t)-1) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  struct timespec ts = {t, 0};
  if (clock_settime(CLOCK_REALTIME, &ts) != 0) return vxh_SetError(ErrnoErr(errno));
  return 0;
}

/* The days of month m (1 to 12) of year y in the Gregorian calendar. */
static int DaysInMonth(int m, int y) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

int32_t vx_SetDate(VxStr* s) {
  int m, d, y;
  int n = ParseFields(s, '-', '/', &m, &d, &y);
  /* A day past its month's end is refused: mktime would carry it into the
   * next month and set the clock to a date nobody asked for. */
  if (n != 3 || m < 1 || m > 12 || y < 1900 || y > 9999 || d < 1 || d > DaysInMonth(m, y))
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  struct tm tm = Now();
  tm.tm_year = y - 1900, tm.tm_mon = m - 1, tm.tm_mday = d;
  return SetClock(&tm);
}

int32_t vx_SetTime(VxStr* s) {
  int h, m, sec;
  int n = ParseFields(s, ':', ':', &h, &m, &sec);
  if (n < 2 || h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  struct tm tm = Now();
  tm.tm_hour = h, tm.tm_min = m, tm.tm_sec = sec;
  return SetClock(&tm);
}

/* ---- RND and RANDOMIZE: xoshiro256** seeded through splitmix64 ---- */

static uint64_t rs[4] = {0x9E3779B97F4A7C15u, 0xBF58476D1CE4E5B9u, 0x94D049BB133111EBu, 0x2545F4914F6CDD1Du};
static double lastRnd;
static VxLock rndLock = VXRT_LOCK_INIT;

static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

static uint64_t Next(void) {
  uint64_t r = Rotl(rs[1] * 5, 7) * 9, t = rs[1] << 17;
  rs[2] ^= rs[0], rs[3] ^= rs[1], rs[1] ^= rs[2], rs[0] ^= rs[3];
  rs[2] ^= t;
  rs[3] = Rotl(rs[3], 45);
  return r;
}

static void Seed(uint64_t x) {
  for (int i = 0; i < 4; ++i) {
    uint64_t z = (x += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    rs[i] = z ^ (z >> 31);
  }
}

/* RANDOMIZE seed: -1 (the default) seeds from the clock. */
void vx_Randomize(double seed, int32_t algorithm) {
  (void)algorithm;
  uint64_t bits;
  if (seed == -1.0) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    bits = (uint64_t)ts.tv_sec * 1000000007u ^ (uint64_t)ts.tv_nsec ^ (uint64_t)getpid() << 32;
  } else {
    memcpy(&bits, &seed, sizeof bits);
  }
  VxLockTake(&rndLock);
  Seed(bits);
  VxLockGive(&rndLock);
}

/* RND(n): n > 0 the next number in [0, 1); 0 the last again; n < 0 reseeds
 * from n and gives the first number of that sequence. */
double vx_Rnd(float n) {
  VxLockTake(&rndLock);
  if (n < 0) {
    uint64_t bits = 0;
    memcpy(&bits, &n, sizeof n);
    Seed(bits);
  }
  if (n != 0 || lastRnd == 0) lastRnd = (double)(Next() >> 11) * (1.0 / 9007199254740992.0);
  double r = lastRnd;
  VxLockGive(&rndLock);
  return r;
}

/* A name operand (a path, a variable, a library or a symbol) as a
 * NUL-terminated copy (freed by the caller), or NULL when the text holds a
 * NUL: such a text names nothing, rather than the shorter name before the
 * NUL (a file KILL would delete, a program EXEC would run, a variable
 * SETENVIRON would set). */
static char* CPath(VxStr* s) {
  VxText t = vxh_TextOf(s, -1);
  const int holdsNul = memchr(t.p, 0, t.n) != NULL;
  char* c = holdsNul ? NULL : strndup(t.p, t.n);
  vxh_TextDone(&t);
  if (!holdsNul && !c) vxh_Fatal(VX_ERR_OUT_OF_MEMORY, 0, NULL);
  return c;
}

/* ---- environment ---- */

VxStr* vx_GetEnviron(VxStr* name) {
  char* n = CPath(name);
  const char* v = n && *n ? getenv(n) : NULL;
  free(n);
  return vxh_TempFrom(v ? v : "", v ? strlen(v) : 0);
}

/* SETENVIRON "NAME=value"; "NAME=" removes the variable. */
int32_t vx_SetEnviron(VxStr* text) {
  char* s = CPath(text);
  if (!s) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  char* eq = strchr(s, '=');
  int32_t r = 0;
  if (!eq || eq == s) {
    r = VX_ERR_ILLEGAL_CALL;
  } else {
    *eq = 0;
    int ok = eq[1] ? setenv(s, eq + 1, 1) : unsetenv(s);
    if (ok != 0) r = VX_ERR_ILLEGAL_CALL;
  }
  free(s);
  return vxh_SetError(r);
}

/* COMMAND(n): argument n (0 the program), -1 all arguments joined by blanks. */
VxStr* vx_Command(int32_t n) {
  if (n < 0) {
    VxStr acc = {NULL, 0, 0};
    for (int i = 1; i < vxh_argc; ++i) {
      if (i > 1) vx_StrConcatAssign(&acc, -1, " ", 2, 0);
      vx_StrConcatAssign(&acc, -1, vxh_argv[i], 0, 0);
    }
    VxStr* r = vxh_TempFrom(acc.data ? acc.data : "", vxh_StrLenOf(&acc));
    vx_StrDelete(&acc);
    return r;
  }
  if (n >= vxh_argc || !vxh_argv || !vxh_argv[n]) return vxh_TempFrom("", 0);
  return vxh_TempFrom(vxh_argv[n], strlen(vxh_argv[n]));
}

/* The folder of the running program. */
VxStr* vx_ExePath(void) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return vxh_TempFrom("", 0);
  buf[n] = 0;
  char* slash = strrchr(buf, '/');
  if (slash) *(slash == buf ? slash + 1 : slash) = 0;
  return vxh_TempFrom(buf, strlen(buf));
}

/* ---- folders and files ---- */

VxStr* vx_CurDir(void) {
  char* d = getcwd(NULL, 0);
  VxStr* r = vxh_TempFrom(d ? d : "", d ? strlen(d) : 0);
  free(d);
  return r;
}

#define PATH_OP(name, call)                        \
  int32_t name(VxStr* path) {                      \
    char* p = CPath(path);                         \
    if (!p) return vxh_SetError(ErrnoErr(ENOENT)); \
    int32_t r = *p && (call) == 0 ? 0 : -1;         \
    int e = errno;                                 \
    if (!*p) e = ENOENT;                           \
    free(p);                                       \
    return r ? vxh_SetError(ErrnoErr(e)) : 0;      \
  }

PATH_OP(vx_ChDir, chdir(p))
PATH_OP(vx_MkDir, mkdir(p, 0777))
PATH_OP(vx_RmDir, rmdir(p))
PATH_OP(vx_FileKill, unlink(p))

/* What a path names, for std/fs: 0 nothing (or nothing this process may
 * look at), 1 a regular file, 2 a folder, 3 anything else (a device, a
 * pipe, a socket); links are followed. The text is the caller's, read and never released. A
 * text holding a NUL names nothing, rather than the shorter path before it. */
int32_t vx_PathKind(const VxStr* path) {
  if (!path || !path->data) return 0;
  size_t n = vxh_StrLenOf(path);
  if (n == 0 || memchr(path->data, 0, n)) return 0;
  char* p = strndup(path->data, n);
  if (!p) vxh_Fatal(VX_ERR_OUT_OF_MEMORY, 0, NULL);
  struct stat st;
  int32_t kind = stat(p, &st) != 0 ? 0 : S_ISREG(st.st_mode) ? 1 : S_ISDIR(st.st_mode) ? 2 : 3;
  free(p);
  return kind;
}

/* NAME old AS new: the names arrive as character pointers. An existing
 * target is not replaced. */
int32_t vx_hPathRename(const char* from, const char* to) {
  if (!from || !to || !*from || !*to) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  struct stat st;
  if (lstat(to, &st) == 0) return vxh_SetError(VX_ERR_FILE_IO);
  if (rename(from, to) != 0) return vxh_SetError(ErrnoErr(errno));
  return 0;
}

/* ---- DIR: attributes 1 read-only, 2 hidden, 16 folder, 32 file ---- */

typedef struct DirState {
  DIR* d;
  char* folder;
  char* pattern;
  int32_t mask;
} DirState;

static VXRT_TLS DirState dir;

static void DirClose(void) {
  if (dir.d) closedir(dir.d);
  free(dir.folder);
  free(dir.pattern);
  memset(&dir, 0, sizeof dir);
}

static VxStr* DirStep(int64_t* attrOut) {
  if (attrOut) *attrOut = 0;
  while (dir.d) {
    struct dirent* e = readdir(dir.d);
    if (!e) break;
    if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) {
      if (!(dir.mask & 16) || fnmatch(dir.pattern, e->d_name, 0) != 0) continue;
    }
    if (fnmatch(dir.pattern, e->d_name, FNM_PERIOD) != 0 && !(e->d_name[0] == '.' && (dir.mask & 2) &&
                                                                fnmatch(dir.pattern, e->d_name, 0) == 0))
      continue;
    size_t need = strlen(dir.folder) + strlen(e->d_name) + 2;
    char* full = (char*)vxh_Alloc(need);
    snprintf(full, need, "%s/%s", dir.folder, e->d_name);
    struct stat st;
    int ok = stat(full, &st) == 0;
    int32_t attr = 0;
    if (ok) {
      attr = S_ISDIR(st.st_mode) ? 16 : 32;
      if (access(full, W_OK) != 0) attr |= 1;
    }
    free(full);
    if (!ok) continue;
    if (e->d_name[0] == '.') attr |= 2;
    /* Folders and hidden entries only when the mask asks for them. */
    if ((attr & 16) && !(dir.mask & 16)) continue;
    if ((attr & 2) && !(dir.mask & 2)) continue;
    if (!(attr & 16) && !(dir.mask & 33)) continue;
    if (attrOut) *attrOut = attr;
    return vxh_TempFrom(e->d_name, strlen(e->d_name));
  }
  DirClose();
  return vxh_TempFrom("", 0);
}

static VxStr* DirStart(VxStr* pattern, int32_t mask, int64_t* attrOut) {
  DirClose();
  /* A pattern holding a NUL matches nothing, rather than listing the
   * folder or the names its text before the NUL would. */
  char* p = CPath(pattern);
  if (!p) return DirStep(attrOut);
  char* slash = strrchr(p, '/');
  if (slash) {
    *slash = 0;
    dir.folder = strdup(slash == p ? "/" : p);
    dir.pattern = strdup(slash[1] ? slash + 1 : "*");
  } else {
    dir.folder = strdup(".");
    dir.pattern = strdup(*p ? p : "*");
  }
  free(p);
  dir.mask = mask;
  if (!dir.folder || !dir.pattern) return DirStep(attrOut);
  dir.d = opendir(dir.folder);
  return DirStep(attrOut);
}

VxStr* vx_Dir(VxStr* pattern, int32_t mask, int32_t* attr) {
  int64_t a;
  VxStr* r = DirStart(pattern, mask, &a);
  if (attr) *attr = (int32_t)a;
  return r;
}

VxStr* vx_Dir64(VxStr* pattern, int32_t mask, int64_t* attr) { return DirStart(pattern, mask, attr); }

VxStr* vx_DirNext(int32_t* attr) {
  int64_t a;
  VxStr* r = DirStep(&a);
  if (attr) *attr = (int32_t)a;
  return r;
}

VxStr* vx_DirNext64(int64_t* attr) { return DirStep(attr); }

/* ---- other programs ---- */

/* SHELL runs its text through /bin/sh: running a command line is the job.
 * The result is the command's exit code, -1 when it could not run (as for
 * a text holding a NUL, whose part before the NUL is another command). */
int32_t vx_Shell(VxStr* cmd) {
  char* c = CPath(cmd);
  if (!c) return -1;
  vxh_FlushAll();
  int st = *c ? system(c) : system("${SHELL:-/bin/sh}");
  free(c);
  if (st == -1) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

/* Splits an argument text at blanks; double quotes group words. */
static char** SplitArgs(const char* prog, const char* args) {
  size_t cap = 8, n = 0;
  char** v = (char**)vxh_Alloc(cap * sizeof *v);
  v[n++] = strdup(prog);
  const char* p = args;
  while (p && *p) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    size_t len = strlen(p);
    char* w = (char*)vxh_Alloc(len + 1);
    size_t k = 0;
    int quoted = 0;
    while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
      if (*p == '"') quoted = !quoted;
      else w[k++] = *p;
      ++p;
    }
    w[k] = 0;
    if (n + 2 > cap) v = (char**)vxh_Realloc(v, (cap *= 2) * sizeof *v);
    v[n++] = w;
  }
  v[n] = NULL;
  return v;
}

static void FreeArgs(char** v) {
  for (char** p = v; *p; ++p) free(*p);
  free(v);
}

static int32_t SpawnWait(const char* prog, const char* args) {
  if (!*prog) return -1;
  char** v = SplitArgs(prog, args);
  vxh_FlushAll();
  pid_t pid;
  int r = posix_spawnp(&pid, prog, NULL, NULL, v, environ);
  FreeArgs(v);
  if (r != 0) return -1;
  int st;
  while (waitpid(pid, &st, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

/* EXEC program, arguments: runs the program with the arguments as its
 * vector (no shell), waits, and gives its exit code (-1: it did not run). */
int32_t vx_Exec(VxStr* program, VxStr* args) {
  char* p = CPath(program);
  if (!p) return -1;
  /* Arguments cut at a NUL would run the program on less than was given. */
  char* a = CPath(args);
  if (!a) {
    free(p);
    return -1;
  }
  int32_t r = SpawnWait(p, a);
  free(p);
  free(a);
  return r;
}

/* CHAIN program: runs it (no shell) and gives its exit code. */
int32_t vx_Chain(VxStr* program) {
  char* p = CPath(program);
  if (!p) return -1;
  int32_t r = SpawnWait(p, "");
  free(p);
  return r;
}

/* RUN program, arguments: the program replaces this one; -1 when it could
 * not be started. */
int32_t vx_Run(VxStr* program, VxStr* args) {
  char* p = CPath(program);
  if (!p) return -1;
  char* a = CPath(args);
  int32_t r = -1;
  if (*p && a) {
    char** v = SplitArgs(p, a);
    vxh_FlushAll();
    execvp(p, v);
    FreeArgs(v);
  }
  free(p);
  free(a);
  return r;
}

/* ---- dynamic libraries: a bare name also tries lib<name>.so ---- */

void* vx_DylibLoad(VxStr* name) {
  char* n = CPath(name);
  if (!n) return NULL;
  void* h = *n ? dlopen(n, RTLD_LAZY) : NULL;
  if (!h && *n && !strchr(n, '/')) {
    size_t k = strlen(n) + 8;
    char* alt = (char*)vxh_Alloc(k);
    snprintf(alt, k, "lib%s.so", n);
    h = dlopen(alt, RTLD_LAZY);
    free(alt);
  }
  free(n);
  return h;
}

void* vx_DylibSymbol(void* lib, VxStr* name) {
  char* n = CPath(name);
  if (!n) return NULL;
  void* s = lib && *n ? dlsym(lib, n) : NULL;
  free(n);
  return s;
}

void vx_DylibFree(void* lib) {
  if (lib) dlclose(lib);
}

/* FRE: the free physical memory in bytes. */
intptr_t vx_GetMemAvail(int32_t mode) {
  (void)mode;
  long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? (intptr_t)pages * size : 0;
}
