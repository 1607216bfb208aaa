/* Channels: the console (file number 0) and the file table that OPEN fills.
 * Output keeps each channel's column for print zones and TAB. */
#include "rt_chan.h"
#include "rt_screen.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

VxChan vxh_chans[VX_MAX_FILES + 1];
static VxLock tableLock = VXRT_LOCK_INIT;

static void ConsoleReady(void) {
  VxChan* c = &vxh_chans[0];
  if (c->mode) return;
  c->fp = stdout;
  c->in = stdin;
  c->unget = -1;
  c->mode = VX_MODE_CONSOLE;
}

void vxh_TableLock(void) { VxLockTake(&tableLock); }
void vxh_TableUnlock(void) { VxLockGive(&tableLock); }

#if VXRT_MT
/* Channel locks live apart from the records, which OPEN clears; they are
 * recursive so a procedure may write through a channel it holds. */
static pthread_mutex_t chanLocks[VX_MAX_FILES + 1];
static pthread_once_t chanLocksOnce = PTHREAD_ONCE_INIT;

static void InitChanLocks(void) {
  pthread_mutexattr_t a;
  pthread_mutexattr_init(&a);
  pthread_mutexattr_settype(&a, PTHREAD_MUTEX_RECURSIVE);
  for (int i = 0; i <= VX_MAX_FILES; ++i) pthread_mutex_init(&chanLocks[i], &a);
  pthread_mutexattr_destroy(&a);
}

void vxh_ChanLock(int32_t fnum) {
  pthread_once(&chanLocksOnce, InitChanLocks);
  pthread_mutex_lock(&chanLocks[fnum]);
}

void vxh_ChanUnlock(int32_t fnum) { pthread_mutex_unlock(&chanLocks[fnum]); }
#else
void vxh_ChanLock(int32_t fnum) { (void)fnum; }
void vxh_ChanUnlock(int32_t fnum) { (void)fnum; }
#endif

VxChan* vxh_ChanGet(int32_t fnum, int32_t* err) {
  if (fnum < 0 || fnum > VX_MAX_FILES) {
    if (err) *err = VX_ERR_BAD_FILE_NUMBER;
    return NULL;
  }
  vxh_ChanLock(fnum);
  if (fnum == 0) ConsoleReady();
  VxChan* c = &vxh_chans[fnum];
  if (!c->mode) {
    vxh_ChanUnlock(fnum);
    if (err) *err = VX_ERR_BAD_FILE_NUMBER;
    return NULL;
  }
  if (err) *err = 0;
  return c;
}

void vxh_ChanRelease(VxChan* c) {
  if (!c) return;
  /* A file open under two numbers has a buffer for each: what one read
   * ahead must not hide what the other writes next. So a statement that
   * read from such a number ends with its read-ahead dropped and its
   * end-of-file mark cleared (what it wrote is out already, ShareWritten). */
  if (c->shared && c->fp && c->lastOp != 2) {
    fflush(c->fp);
    clearerr(c->fp);
  }
  vxh_ChanUnlock((int32_t)(c - vxh_chans));
}

int32_t vxh_ChanWrite(VxChan* c, const char* p, size_t n) {
  if (!c || !c->fp) return VX_ERR_BAD_FILE_NUMBER;
  if (c->mode == VX_MODE_INPUT) return VX_ERR_BAD_FILE_MODE;
  if (n == 0) return 0;
  int32_t e = 0;
  if (c == &vxh_chans[0] && vxh_consoleSink) {
    /* The console screen follows the text; a graphics screen takes it. */
    if (!vxh_consoleSink(p, n)) e = vxh_ChanPut(c, p, n);
  } else {
    e = vxh_ChanPut(c, p, n);
    if (c == &vxh_chans[0])
      for (const char* q = p; (q = memchr(q, '\n', (size_t)(p + n - q))) != NULL; ++q) ++vxh_consoleLines;
  }
  if (e) return e;
  /* The column counts characters (UTF-8 continuation bytes don't move it). */
  const char* nl = memrchr(p, '\n', n);
  size_t from = 0;
  if (nl) {
    c->column = 0;
    from = (size_t)(nl - p) + 1;
  }
  for (size_t i = from; i < n; ++i)
    if (((unsigned char)p[i] & 0xC0) != 0x80) c->column++;
  return 0;
}

void vxh_ChanTurn(VxChan* c, int op) {
  if (c->lastOp && c->lastOp != op && (c->mode == VX_MODE_BINARY || c->mode == VX_MODE_RANDOM)) {
    c->unget = -1;
    c->pendingN = c->pendingAt = 0;
    fseeko(c->fp, 0, SEEK_CUR);
  }
  c->lastOp = op;
}

int32_t vxh_ChanShareWritten(VxChan* c) { return c->shared && fflush(c->fp) != 0 ? VX_ERR_FILE_IO : 0; }

static int32_t PutBytes(VxChan* c, const char* p, size_t n);

int32_t vxh_ChanPut(VxChan* c, const char* p, size_t n) {
  int32_t e = PutBytes(c, p, n);
  return e ? e : vxh_ChanShareWritten(c);
}

static int32_t PutBytes(VxChan* c, const char* p, size_t n) {
  vxh_ChanTurn(c, 2);
  if (c->encoding == 0) return fwrite(p, 1, n, c->fp) == n ? 0 : VX_ERR_FILE_IO;
  size_t un;
  uint16_t* u = vxh_Utf8ToUtf16(p, n, &un);
  int32_t e = 0;
  for (size_t i = 0; i < un && !e; ++i) {
    unsigned char b[4];
    size_t k = 2;
    uint32_t cp = u[i];
    if (c->encoding == 3) {
      if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < un) cp = 0x10000 + ((cp - 0xD800) << 10) + (u[++i] - 0xDC00u);
      b[0] = (unsigned char)cp, b[1] = (unsigned char)(cp >> 8), b[2] = (unsigned char)(cp >> 16), b[3] = 0;
      k = 4;
    } else if (c->encoding == 2) {
      b[0] = (unsigned char)(cp >> 8), b[1] = (unsigned char)cp;
    } else {
      b[0] = (unsigned char)cp, b[1] = (unsigned char)(cp >> 8);
    }
    if (fwrite(b, 1, k, c->fp) != k) e = VX_ERR_FILE_IO;
  }
  free(u);
  return e;
}

/* One code point from an encoded input channel, as UTF-8 bytes pending. */
static int DecodedGetc(VxChan* c) {
  if (c->pendingN) {
    int ch = (unsigned char)c->pending[c->pendingAt++];
    if (c->pendingAt == c->pendingN) c->pendingN = c->pendingAt = 0;
    return ch;
  }
  FILE* f = c->mode == VX_MODE_CONSOLE ? c->in : c->fp;
  uint32_t cp;
  int a = getc(f), b = a < 0 ? -1 : getc(f);
  if (b < 0) return -1;
  if (c->encoding == 3) {
    int x = getc(f), y = x < 0 ? -1 : getc(f);
    if (y < 0) return -1;
    cp = (uint32_t)a | (uint32_t)b << 8 | (uint32_t)x << 16 | (uint32_t)y << 24;
  } else {
    cp = c->encoding == 2 ? (uint32_t)(a << 8 | b) : (uint32_t)(b << 8 | a);
    if (cp >= 0xD800 && cp < 0xDC00) {
      int x = getc(f), y = x < 0 ? -1 : getc(f);
      if (y >= 0) {
        uint32_t lo = c->encoding == 2 ? (uint32_t)(x << 8 | y) : (uint32_t)(y << 8 | x);
        if (lo >= 0xDC00 && lo < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
      }
    }
  }
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
  uint16_t u[2];
  size_t un = 1;
  if (cp >= 0x10000) u[0] = (uint16_t)(0xD800 + ((cp - 0x10000) >> 10)), u[1] = (uint16_t)(0xDC00 + (cp & 0x3FF)), un = 2;
  else u[0] = (uint16_t)cp;
  size_t n8;
  char* s = vxh_Utf16ToUtf8(u, un, &n8);
  memcpy(c->pending, s, n8);
  free(s);
  c->pendingN = (int)n8;
  c->pendingAt = 1;
  if (c->pendingN == 1) c->pendingN = c->pendingAt = 0;
  return (unsigned char)c->pending[0];
}

/* Console input reads whole lines again after INKEY's raw mode. */
static void ConsoleReading(VxChan* c) {
  if (c->mode == VX_MODE_CONSOLE && vxh_terminalCooked) vxh_terminalCooked();
}

int vxh_ChanGetc(VxChan* c) {
  ConsoleReading(c);
  vxh_ChanTurn(c, 1);
  if (c->unget >= 0) {
    int ch = c->unget;
    c->unget = -1;
    return ch;
  }
  if (c->encoding) return DecodedGetc(c);
  return getc(c->mode == VX_MODE_CONSOLE ? c->in : c->fp);
}

void vxh_ChanUngetc(VxChan* c, int ch) { c->unget = ch; }

static int32_t ReadLineOf(VxChan* c, FILE* f, const char** out, size_t* n) {
  if (c->encoding == 0 && c->unget < 0) {
    ssize_t k = getline(&c->line, &c->lineCap, f);
    if (k < 0) return VX_ERR_END_OF_FILE;
    if (k > 0 && c->line[k - 1] == '\n') --k;
    if (k > 0 && c->line[k - 1] == '\r') --k;
    c->line[k] = 0;
    *out = c->line;
    *n = (size_t)k;
    return 0;
  }
  size_t k = 0;
  int ch = vxh_ChanGetc(c);
  if (ch < 0) return VX_ERR_END_OF_FILE;
  while (ch >= 0 && ch != '\n') {
    if (k + 2 > c->lineCap) {
      c->lineCap = c->lineCap ? c->lineCap * 2 : 256;
      c->line = (char*)vxh_Realloc(c->line, c->lineCap);
    }
    c->line[k++] = (char)ch;
    ch = vxh_ChanGetc(c);
  }
  if (k && c->line[k - 1] == '\r') --k;
  if (!c->line) c->line = (char*)vxh_Alloc(c->lineCap = 16);
  c->line[k] = 0;
  *out = c->line;
  *n = k;
  return 0;
}

int32_t vxh_ChanReadLine(VxChan* c, const char** out, size_t* n) {
  FILE* f = c->mode == VX_MODE_CONSOLE ? c->in : c->fp;
  if (!f) return VX_ERR_BAD_FILE_NUMBER;
  ConsoleReading(c);
  vxh_ChanTurn(c, 1);
  char ahead[256];
  int ended = 0;
  const size_t an = c->mode == VX_MODE_CONSOLE && vxh_terminalTyped ? vxh_terminalTyped(ahead, sizeof ahead, &ended) : 0;
  if (!an && !ended) return ReadLineOf(c, f, out, n);
  /* What was typed ahead starts the line; the terminal gives the rest
   * unless an Enter ended it already. */
  const char* rest = "";
  size_t rn = 0;
  if (!ended && ReadLineOf(c, f, &rest, &rn) != 0) rest = "", rn = 0;
  if (an + rn + 1 > c->lineCap) {
    c->lineCap = an + rn + 1;
    c->line = (char*)vxh_Realloc(c->line, c->lineCap);
    if (rn) rest = c->line; /* the rest was read into the line itself */
  }
  memmove(c->line + an, rest, rn);
  memcpy(c->line, ahead, an);
  c->line[an + rn] = 0;
  *out = c->line;
  *n = an + rn;
  return 0;
}

int64_t vxh_ChanColumn(VxChan* c) { return c ? c->column : 0; }

void vxh_FlushAll(void) {
  fflush(stdout);
  for (int i = 1; i <= VX_MAX_FILES; ++i)
    if (vxh_chans[i].mode && vxh_chans[i].fp) fflush(vxh_chans[i].fp);
}

/* What a stream holds and has not written, written with write(2) straight
 * from its buffer: no lock is taken and nothing allocated, so a signal
 * handler may call it whatever the program was doing. The buffer is taken
 * as written, so a second call writes nothing twice. */
static void RawFlush(FILE* fp) {
  if (!fp) return;
  const char* p = fp->_IO_write_base;
  const char* end = fp->_IO_write_ptr;
  if (!p || end <= p) return;
  const int fd = fp->_fileno;
  while (p < end) {
    ssize_t w = write(fd, p, (size_t)(end - p));
    if (w <= 0) break;
    p += w;
  }
  fp->_IO_write_ptr = fp->_IO_write_base;
}

void vxh_FlushAllRaw(void) {
  RawFlush(stdout);
  for (int i = 1; i <= VX_MAX_FILES; ++i)
    if (vxh_chans[i].mode) RawFlush(vxh_chans[i].fp);
}
