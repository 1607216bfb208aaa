/* OPEN, CLOSE, FREEFILE, EOF, LOC, LOF, SEEK, GET, PUT, LOCK and UNLOCK.
 * Every procedure takes any file number and answers an error number for a
 * bad one; positions count from 1 (records for RANDOM files). */
#include "rt_chan.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static int32_t ErrnoError(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      return VX_ERR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return VX_ERR_NO_PRIVILEGES;
    case ENOMEM:
      return VX_ERR_OUT_OF_MEMORY;
    default:
      return VX_ERR_FILE_IO;
  }
}

/* mode numbers of OPEN: 0 BINARY, 1 RANDOM, 2 INPUT, 3 OUTPUT, 4 APPEND */
static int ModeOf(int32_t mode) {
  switch (mode) {
    case 0: return VX_MODE_BINARY;
    case 1: return VX_MODE_RANDOM;
    case 2: return VX_MODE_INPUT;
    case 3: return VX_MODE_OUTPUT;
    case 4: return VX_MODE_APPEND;
    default: return -1;
  }
}

static int IsUtf8Name(const char* enc) { return enc && (!strcasecmp(enc, "utf-8") || !strcasecmp(enc, "utf8")); }

static int EncodingOf(const char* enc) {
  if (!enc || !*enc) return 0;
  if (IsUtf8Name(enc) || !strcasecmp(enc, "ascii")) return 0;
  if (!strcasecmp(enc, "utf-16") || !strcasecmp(enc, "utf16") || !strcasecmp(enc, "utf-16le")) return 1;
  if (!strcasecmp(enc, "utf-16be")) return 2;
  if (!strcasecmp(enc, "utf-32") || !strcasecmp(enc, "utf32") || !strcasecmp(enc, "utf-32le")) return 3;
  return -1;
}

/* Checks that fnum is free (the table lock is held) and starts a record
 * for it in *out; Publish stores the finished record into the table. */
static int32_t Claim(int32_t fnum, VxChan* out) {
  if (fnum < 1 || fnum > VX_MAX_FILES) return VX_ERR_BAD_FILE_NUMBER;
  if (vxh_chans[fnum].mode) return VX_ERR_FILE_ALREADY_OPEN;
  memset(out, 0, sizeof *out);
  out->unget = -1;
  return 0;
}

static void Publish(int32_t fnum, const VxChan* rec, int mode) {
  vxh_ChanLock(fnum);
  vxh_chans[fnum] = *rec;
  vxh_chans[fnum].mode = mode;
  vxh_ChanUnlock(fnum);
}

/* A file already open under another number: both numbers then write out
 * each write at once and drop their read-ahead after each read (see
 * vxh_ChanRelease), and the one open already writes out what it holds
 * now, for the new number to read. With `rec` null only that is done:
 * before OUTPUT empties the file, so that what was written before lies
 * under the cut and does not come back after it. Returns whether another
 * number has the file. The table lock is held. */
static int ShareWithOthers(int32_t fnum, uint64_t dev, uint64_t ino, VxChan* rec) {
  int found = 0;
  for (int i = 1; i <= VX_MAX_FILES; ++i) {
    /* Which file a number has open changes only under the table lock;
     * only a number on the same file is waited for (another thread may
     * be reading a pipe under its own number for as long as it likes). */
    const VxChan* seen = &vxh_chans[i];
    if (i == fnum || !seen->mode || !seen->fp || !(seen->dev || seen->ino) || seen->dev != dev || seen->ino != ino)
      continue;
    vxh_ChanLock(i);
    fflush(vxh_chans[i].fp);
    if (rec) vxh_chans[i].shared = 1;
    vxh_ChanUnlock(i);
    found = 1;
  }
  if (rec && found) rec->shared = 1;
  return found;
}

static int32_t OpenFile(VxStr* name, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen,
                        const char* encoding) {
  VxText t = vxh_TextOf(name, -1);
  /* A name holding a NUL names no file, rather than the shorter name
   * before the NUL (which OPEN FOR OUTPUT would empty). */
  if (memchr(t.p, 0, t.n)) {
    vxh_TextDone(&t);
    return vxh_SetError(VX_ERR_FILE_NOT_FOUND);
  }
  char* path = strndup(t.p, t.n);
  vxh_TextDone(&t);
  if (!path) return vxh_SetError(VX_ERR_OUT_OF_MEMORY);
  int m = ModeOf(mode);
  int enc = EncodingOf(encoding);
  /* LEN arrives as the program's 32-bit value: a negative one would be a
   * record of some 4 GB, which the first short PUT pads out with zeros. */
  if (m < 0 || access < 0 || access > 3 || lock < 0 || lock > 3 || enc < 0 || reclen > INT32_MAX) {
    free(path);
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  if (path[0] == 0) {
    free(path);
    return vxh_SetError(VX_ERR_FILE_NOT_FOUND);
  }
  vxh_TableLock();
  VxChan rec;
  VxChan* c = &rec;
  int32_t e = Claim(fnum, c);
  if (e) {
    vxh_TableUnlock();
    free(path);
    return vxh_SetError(e);
  }
  int flags;
  const char* how;
  switch (m) {
    case VX_MODE_INPUT:
      flags = O_RDONLY, how = "rb";
      break;
    case VX_MODE_OUTPUT:
      flags = O_WRONLY | O_CREAT | O_TRUNC, how = "wb";
      break;
    case VX_MODE_APPEND:
      flags = O_WRONLY | O_CREAT | O_APPEND, how = "ab";
      break;
    default:
      if (access == 1) flags = O_RDONLY, how = "rb";
      else if (access == 2) flags = O_WRONLY | O_CREAT, how = "wb";
      else flags = O_RDWR | O_CREAT, how = "r+b";
      break;
  }
  if ((m == VX_MODE_INPUT && access == 2) || ((m == VX_MODE_OUTPUT || m == VX_MODE_APPEND) && access == 1)) {
    vxh_TableUnlock();
    free(path);
    return vxh_SetError(VX_ERR_BAD_FILE_MODE);
  }
  struct stat st;
  if (m == VX_MODE_OUTPUT && stat(path, &st) == 0) ShareWithOthers(fnum, (uint64_t)st.st_dev, (uint64_t)st.st_ino, NULL);
  int fd = open(path, flags | O_CLOEXEC, 0666);
  if (fd < 0 && (m == VX_MODE_BINARY || m == VX_MODE_RANDOM) && access == 0 && (errno == EACCES || errno == EROFS)) {
    fd = open(path, O_RDONLY | O_CLOEXEC);  /* a read-only file still opens for reading */
    how = "rb";
  }
  free(path);
  if (fd < 0) {
    e = ErrnoError(errno);
    vxh_TableUnlock();
    return vxh_SetError(e);
  }
  const int known = fstat(fd, &st) == 0;
  if (known && S_ISDIR(st.st_mode)) {
    close(fd);
    vxh_TableUnlock();
    return vxh_SetError(VX_ERR_FILE_NOT_FOUND);
  }
  if (lock && flock(fd, (lock == 1 ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    close(fd);
    vxh_TableUnlock();
    return vxh_SetError(VX_ERR_NO_PRIVILEGES);
  }
  FILE* fp = fdopen(fd, how);
  if (!fp) {
    close(fd);
    vxh_TableUnlock();
    return vxh_SetError(VX_ERR_FILE_IO);
  }
  /* An appended file's writes land at its end, where SEEK and LOC are to
   * answer from before the first of them too (a stream over O_APPEND starts
   * at 0 until it writes). */
  if (m == VX_MODE_APPEND) fseeko(fp, 0, SEEK_END);
  c->fp = fp;
  if (known) {
    c->dev = (uint64_t)st.st_dev;
    c->ino = (uint64_t)st.st_ino;
    ShareWithOthers(fnum, c->dev, c->ino, c);
  }
  c->access = access;
  c->encoding = enc;
  c->reclen = m == VX_MODE_RANDOM ? (reclen ? reclen : 128) : (reclen ? reclen : 1);
  /* A byte-order mark starts a new encoded text file and is skipped when
   * reading one. APPEND that makes the file (or finds it empty) starts it
   * too; one with text already has its mark. */
  if (enc && (m == VX_MODE_OUTPUT || (m == VX_MODE_APPEND && ftello(fp) == 0))) {
    static const unsigned char kBom[3][4] = {{0xFF, 0xFE}, {0xFE, 0xFF}, {0xFF, 0xFE, 0, 0}};
    fwrite(kBom[enc - 1], 1, enc == 3 ? 4 : 2, fp);
    if (c->shared) fflush(fp);
  } else if (enc && m == VX_MODE_INPUT) {
    unsigned char b[4] = {0};
    size_t want = enc == 3 ? 4 : 2;
    size_t got = fread(b, 1, want, fp);
    int bom = got == want && ((enc == 1 && b[0] == 0xFF && b[1] == 0xFE) || (enc == 2 && b[0] == 0xFE && b[1] == 0xFF) ||
                              (enc == 3 && b[0] == 0xFF && b[1] == 0xFE && !b[2] && !b[3]));
    if (!bom) fseeko(fp, 0, SEEK_SET);
  } else if (m == VX_MODE_INPUT && IsUtf8Name(encoding)) {
    /* UTF-8 writes none, but a file saved by a Windows editor often
     * starts with one (EF BB BF); it is no part of the text. */
    unsigned char b[3] = {0};
    if (fread(b, 1, 3, fp) != 3 || b[0] != 0xEF || b[1] != 0xBB || b[2] != 0xBF) fseeko(fp, 0, SEEK_SET);
  }
  Publish(fnum, c, m);
  vxh_TableUnlock();
  return 0;
}

int32_t vx_FileOpen(VxStr* name, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen) {
  return OpenFile(name, mode, access, lock, fnum, reclen, NULL);
}

int32_t vx_FileOpenEncod(VxStr* name, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen,
                         const char* encoding) {
  return OpenFile(name, mode, access, lock, fnum, reclen, encoding);
}

int32_t vx_FileOpenQB(VxStr* name, int32_t mode, int32_t access, int32_t lock, int32_t fnum, int32_t reclen) {
  return OpenFile(name, mode, access, lock, fnum, (uint32_t)(reclen < 0 ? 0 : reclen), NULL);
}

/* The short form: OPEN "O", #1, name[, reclen]: I, O, A, B or R. */
int32_t vx_FileOpenShort(VxStr* modeText, int32_t fnum, VxStr* name, int32_t reclen, VxStr* access, VxStr* lock) {
  VxText m = vxh_TextOf(modeText, -1);
  int32_t mode = -1;
  if (m.n) {
    switch (m.p[0] | 0x20) {
      case 'i': mode = 2; break;
      case 'o': mode = 3; break;
      case 'a': mode = 4; break;
      case 'b': mode = 0; break;
      case 'r': mode = 1; break;
    }
  }
  vxh_TextDone(&m);
  vx_hStrDelTemp(access);
  vx_hStrDelTemp(lock);
  if (mode < 0) {
    vx_hStrDelTemp(name);
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  return OpenFile(name, mode, 0, 0, fnum, (uint32_t)(reclen < 0 ? 0 : reclen), NULL);
}

/* Devices: the console, standard error, the screen (the console here), a
 * pipe to a command run by /bin/sh, the printer and a serial port. */
static int32_t OpenStream(int32_t fnum, int32_t mode, FILE* out, FILE* in, int isPipe, int isErr) {
  int m = ModeOf(mode);
  if (m < 0) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  vxh_TableLock();
  VxChan rec;
  VxChan* c = &rec;
  int32_t e = Claim(fnum, c);
  if (e) {
    vxh_TableUnlock();
    if (isPipe && out) pclose(out);
    if (isPipe && in) pclose(in);
    return vxh_SetError(e);
  }
  c->fp = out ? out : in;
  c->in = in;
  c->isPipe = isPipe;
  c->isErr = isErr;
  c->reclen = 1;
  Publish(fnum, c, m);
  vxh_TableUnlock();
  return 0;
}

static int32_t StdStream(int32_t fnum, int32_t mode, FILE* out, VxStr* text) {
  vx_hStrDelTemp(text);
  if (ModeOf(mode) == VX_MODE_INPUT) return OpenStream(fnum, mode, NULL, stdin, 0, 0);
  return OpenStream(fnum, mode, out, NULL, 0, out == stderr);
}

/* The standard-stream devices; their access, lock, length and encoding
 * clauses have nothing to act on. */
#define STD_DEVICE(name, stream)                                                                            \
  int32_t name(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen,       \
               const char* enc) {                                                                           \
    (void)access, (void)lock, (void)reclen, (void)enc;                                                     \
    return StdStream(fnum, mode, stream, text);                                                            \
  }

STD_DEVICE(vx_FileOpenCons, stdout)
STD_DEVICE(vx_FileOpenErr, stderr)
STD_DEVICE(vx_FileOpenScrn, stdout)

/* LPT: a print job of the default printer, sent when the file is closed. */
int32_t vx_FileOpenLpt(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen,
                       const char* enc) {
  (void)access, (void)lock, (void)reclen, (void)enc;
  vx_hStrDelTemp(text);
  const int m = ModeOf(mode);
  if (m != VX_MODE_OUTPUT && m != VX_MODE_APPEND) return vxh_SetError(VX_ERR_BAD_FILE_MODE);
  if (fnum < 1 || fnum > VX_MAX_FILES) return vxh_SetError(VX_ERR_BAD_FILE_NUMBER);
  int pid = 0;
  int32_t e = 0;
  FILE* f = vxh_PrinterOpen(&pid, &e);
  if (!f) return vxh_SetError(e);
  e = OpenStream(fnum, mode, f, NULL, 0, 0);
  if (e) {
    vxh_PrinterClose(f, pid);
    return e;
  }
  vxh_chans[fnum].printerPid = pid;
  return 0;
}

/* OPEN PIPE runs its text as a shell command: running it is the job. */
int32_t vx_FileOpenPipe(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen,
                        const char* enc) {
  (void)access, (void)lock, (void)reclen, (void)enc;
  VxText t = vxh_TextOf(text, -1);
  char* cmd = strndup(t.p, t.n);
  vxh_TextDone(&t);
  int m = ModeOf(mode);
  if (!cmd || !*cmd || m < 0 || m == VX_MODE_BINARY || m == VX_MODE_RANDOM) {
    free(cmd);
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  if (fnum < 1 || fnum > VX_MAX_FILES) {
    free(cmd);
    return vxh_SetError(VX_ERR_BAD_FILE_NUMBER);
  }
  vxh_FlushAll();
  FILE* p = popen(cmd, m == VX_MODE_INPUT ? "re" : "we");
  free(cmd);
  if (!p) return vxh_SetError(VX_ERR_FILE_IO);
  if (m == VX_MODE_INPUT) return OpenStream(fnum, mode, NULL, p, 1, 0);
  return OpenStream(fnum, mode, p, NULL, 1, 0);
}

/* COMn: names /dev/ttyS(n-1); the options after the colon are not applied. */
int32_t vx_FileOpenCom(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen,
                       const char* enc) {
  (void)access, (void)lock, (void)reclen, (void)enc;
  VxText t = vxh_TextOf(text, -1);
  int port = 1;
  if (t.n > 3 && strncasecmp(t.p, "com", 3) == 0 && t.p[3] >= '1' && t.p[3] <= '9') port = t.p[3] - '0';
  vxh_TextDone(&t);
  char path[32];
  snprintf(path, sizeof path, "/dev/ttyS%d", port - 1);
  VxStr* name = vxh_TempFrom(path, strlen(path));
  int32_t m = mode == 1 || mode == 0 ? 0 : mode;
  return OpenFile(name, m, 3, 0, fnum, 0, NULL);
}

/* ---- CLOSE, FREEFILE, RESET ---- */

static int32_t CloseSlot(VxChan* c) {
  int32_t e = 0;
  if (c->printerPid) {
    e = vxh_PrinterClose(c->fp, c->printerPid);
  } else if (c->isPipe) {
    if (pclose(c->fp) == -1) e = VX_ERR_FILE_IO;
  } else if (c->fp == stdout || c->fp == stderr || c->fp == stdin) {
    fflush(c->fp);
  } else if (c->fp && fclose(c->fp) != 0) {
    e = VX_ERR_FILE_IO;
  }
  free(c->line);
  memset(c, 0, sizeof *c);
  return e;
}

/* Closes one open slot: waits for a thread that is using the channel. */
static int32_t CloseLocked(int32_t fnum) {
  vxh_ChanLock(fnum);
  int32_t e = vxh_chans[fnum].mode ? CloseSlot(&vxh_chans[fnum]) : VX_ERR_BAD_FILE_NUMBER;
  vxh_ChanUnlock(fnum);
  return e;
}

int32_t vx_FileClose(int32_t fnum) {
  if (fnum < 1 || fnum > VX_MAX_FILES) return vxh_SetError(VX_ERR_BAD_FILE_NUMBER);
  vxh_TableLock();
  int32_t e = CloseLocked(fnum);
  vxh_TableUnlock();
  return vxh_SetError(e);
}

int32_t vx_FileCloseAll(void) {
  int32_t e = 0;
  vxh_TableLock();
  for (int i = 1; i <= VX_MAX_FILES; ++i)
    if (vxh_chans[i].mode) {
      int32_t r = CloseLocked(i);
      if (!e) e = r;
    }
  vxh_TableUnlock();
  return vxh_SetError(e);
}

void vxh_CloseAllFiles(void) { vx_FileCloseAll(); }
void vx_FileReset(void) { vx_FileCloseAll(); }
void vx_FileResetEx(int32_t which) {
  (void)which;
  vx_FileCloseAll();
}

int32_t vx_FileFree(void) {
  int32_t r = 0;
  vxh_TableLock();
  for (int i = 1; i <= VX_MAX_FILES && !r; ++i)
    if (!vxh_chans[i].mode) r = i;
  vxh_TableUnlock();
  return r;
}

/* ---- positions ---- */

static int Seekable(const VxChan* c) { return c->mode != VX_MODE_CONSOLE && !c->isPipe && c->fp != stdout && c->fp != stderr && c->fp != stdin; }

/* EOF: -1 when no more input can be read. */
int32_t vx_FileEof(int32_t fnum) {
  int32_t e;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) {
    vxh_SetError(e);
    return -1;
  }
  int32_t r = 0;
  FILE* f = c->mode == VX_MODE_CONSOLE || c->mode == VX_MODE_INPUT ? (c->in ? c->in : c->fp) : c->fp;
  if (c->unget >= 0 || c->pendingN) {
    r = 0;
  } else if (c->mode == VX_MODE_INPUT || c->mode == VX_MODE_CONSOLE) {
    int ch = getc(f);
    if (ch == EOF) r = -1;
    else ungetc(ch, f);
  } else if (c->mode == VX_MODE_BINARY || c->mode == VX_MODE_RANDOM) {
    fflush(f);
    off_t pos = ftello(f);
    struct stat st;
    if (pos >= 0 && fstat(fileno(f), &st) == 0 && pos >= st.st_size) r = -1;
  } else {
    r = -1;  /* output and append files: nothing to read */
  }
  vxh_ChanRelease(c);
  return r;
}

int64_t vx_FileSize(int32_t fnum) {
  int32_t e;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) {
    vxh_SetError(e);
    return 0;
  }
  int64_t r = 0;
  if (Seekable(c)) {
    fflush(c->fp);
    struct stat st;
    if (fstat(fileno(c->fp), &st) == 0) r = st.st_size;
  }
  vxh_ChanRelease(c);
  return r;
}

/* SEEK(n): the position of the next read or write, from 1. */
int64_t vx_FileTell(int32_t fnum) {
  int32_t e;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) {
    vxh_SetError(e);
    return 0;
  }
  int64_t r = 0;
  if (Seekable(c)) {
    off_t pos = ftello(c->fp);
    if (pos >= 0) r = c->mode == VX_MODE_RANDOM ? pos / c->reclen + 1 : pos + 1;
  }
  vxh_ChanRelease(c);
  return r;
}

/* LOC(n): the last record read or written (RANDOM), else the byte offset. */
int64_t vx_FileLocation(int32_t fnum) {
  int32_t e;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) {
    vxh_SetError(e);
    return 0;
  }
  int64_t r = 0;
  if (Seekable(c)) {
    off_t pos = ftello(c->fp);
    if (pos >= 0) r = c->mode == VX_MODE_RANDOM ? pos / c->reclen : pos;
  }
  vxh_ChanRelease(c);
  return r;
}

/* Moves to position pos (from 1): a byte, or a record of a RANDOM file. */
static int32_t SeekTo(VxChan* c, int64_t pos) {
  if (!Seekable(c)) return VX_ERR_ILLEGAL_CALL;
  if (pos < 1) return VX_ERR_ILLEGAL_CALL;
  int64_t off;
  if (__builtin_mul_overflow(pos - 1, c->mode == VX_MODE_RANDOM ? c->reclen : 1, &off)) return VX_ERR_ILLEGAL_CALL;
  c->unget = -1;
  c->pendingN = c->pendingAt = 0;
  c->lastOp = 0;
  if (fseeko(c->fp, (off_t)off, SEEK_SET) != 0) return VX_ERR_FILE_IO;
  return 0;
}

int32_t vx_FileSeekLarge(int32_t fnum, intptr_t pos) {
  int32_t e;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) return vxh_SetError(e);
  e = SeekTo(c, pos);
  vxh_ChanRelease(c);
  return vxh_SetError(e);
}

int32_t vx_FileSeek(int32_t fnum, int32_t pos) { return vx_FileSeekLarge(fnum, pos); }

/* ---- GET and PUT: position 0 is the current one ---- */

/* many: the bytes are an array's elements, which may fill several records
 * of a RANDOM file; any other value must fit in one record, or it would
 * overwrite the start of the next one (or read it as its own). */
static int32_t Transfer(int32_t fnum, int64_t pos, void* p, size_t n, int put, int many, size_t* done) {
  if (done) *done = 0;
  int32_t e;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) return vxh_SetError(e);
  if (c->mode != VX_MODE_BINARY && c->mode != VX_MODE_RANDOM) e = VX_ERR_BAD_FILE_MODE;
  if (!e && !many && c->mode == VX_MODE_RANDOM && n > (size_t)c->reclen) e = VX_ERR_ILLEGAL_CALL;
  if (!e && pos < 0) e = VX_ERR_ILLEGAL_CALL;
  if (!e && !p && n) e = VX_ERR_NULL_POINTER;
  if (!e && pos > 0) e = SeekTo(c, pos);
  if (!e && n) {
    vxh_ChanTurn(c, put ? 2 : 1);
    /* The stream's error flag outlives the statement that failed (a PUT
     * to a file open for reading only): each GET and PUT answers for its
     * own transfer. */
    clearerr(c->fp);
    if (put) {
      if (fwrite(p, 1, n, c->fp) != n) e = VX_ERR_FILE_IO;
      else if (done) *done = n;
    } else {
      size_t k = fread(p, 1, n, c->fp);
      if (k < n) memset((char*)p + k, 0, n - k);
      if (done) *done = k;
      if (ferror(c->fp)) e = VX_ERR_FILE_IO;
    }
  }
  /* A RANDOM record is padded to the record length when written short, and
   * a short read skips the rest of its record. */
  if (!e && !put && c->mode == VX_MODE_RANDOM && n % (size_t)c->reclen)
    fseeko(c->fp, (off_t)((size_t)c->reclen - n % (size_t)c->reclen), SEEK_CUR);
  if (!e && put && c->mode == VX_MODE_RANDOM && n % (size_t)c->reclen) {
    size_t pad = (size_t)c->reclen - n % (size_t)c->reclen;
    static const char kZeros[256];
    while (pad && !e) {
      size_t k = pad > sizeof kZeros ? sizeof kZeros : pad;
      if (fwrite(kZeros, 1, k, c->fp) != k) e = VX_ERR_FILE_IO;
      pad -= k;
    }
  }
  if (!e && put) e = vxh_ChanShareWritten(c);
  vxh_ChanRelease(c);
  return vxh_SetError(e);
}

int32_t vx_FileGetLarge(int32_t fnum, intptr_t pos, void* p, intptr_t n) {
  return n < 0 ? vxh_SetError(VX_ERR_ILLEGAL_CALL) : Transfer(fnum, pos, p, (size_t)n, 0, 0, NULL);
}
int32_t vx_FilePutLarge(int32_t fnum, intptr_t pos, void* p, intptr_t n) {
  return n < 0 ? vxh_SetError(VX_ERR_ILLEGAL_CALL) : Transfer(fnum, pos, p, (size_t)n, 1, 0, NULL);
}
int32_t vx_FileGet(int32_t fnum, int32_t pos, void* p, intptr_t n) { return vx_FileGetLarge(fnum, pos, p, n); }
int32_t vx_FilePut(int32_t fnum, int32_t pos, void* p, intptr_t n) { return vx_FilePutLarge(fnum, pos, p, n); }

int32_t vx_FileGetLargeIOB(int32_t fnum, int64_t pos, void* p, intptr_t n, size_t* got) {
  if (n < 0) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  return Transfer(fnum, pos, p, (size_t)n, 0, 0, got);
}
int32_t vx_FileGetIOB(int32_t fnum, int32_t pos, void* p, intptr_t n, size_t* got) {
  return vx_FileGetLargeIOB(fnum, pos, p, n, got);
}

static int32_t ArrayTransfer(int32_t fnum, int64_t pos, VxArray* a, int put, size_t* got) {
  if (!a) return vxh_SetError(VX_ERR_NULL_POINTER);
  return Transfer(fnum, pos, a->ptr, a->ptr && a->size > 0 ? (size_t)a->size : 0, put, 1, got);
}

int32_t vx_FileGetArrayLarge(int32_t fnum, intptr_t pos, VxArray* a) { return ArrayTransfer(fnum, pos, a, 0, NULL); }
int32_t vx_FilePutArrayLarge(int32_t fnum, intptr_t pos, VxArray* a) { return ArrayTransfer(fnum, pos, a, 1, NULL); }
int32_t vx_FileGetArray(int32_t fnum, int32_t pos, VxArray* a) { return ArrayTransfer(fnum, pos, a, 0, NULL); }
int32_t vx_FilePutArray(int32_t fnum, int32_t pos, VxArray* a) { return ArrayTransfer(fnum, pos, a, 1, NULL); }
int32_t vx_FileGetArrayLargeIOB(int32_t fnum, int64_t pos, VxArray* a, size_t* got) {
  return ArrayTransfer(fnum, pos, a, 0, got);
}
int32_t vx_FileGetArrayIOB(int32_t fnum, int32_t pos, VxArray* a, size_t* got) {
  return ArrayTransfer(fnum, pos, a, 0, got);
}

/* Strings: a descriptor reads and writes as many bytes as its length; a
 * buffer as many as its size (fixed-length) or its text (zstring). */
static int32_t StrTransfer(int32_t fnum, int64_t pos, void* s, intptr_t size, int put, size_t* got) {
  if (!s) return vxh_SetError(VX_ERR_NULL_POINTER);
  if (size == -1) {
    VxStr* d = (VxStr*)s;
    size_t n = d->data ? vxh_StrLenOf(d) : 0;
    if (!put && n && d->cap == 0) {  /* never read into borrowed bytes */
      VxStr tmp = {NULL, 0, 0};
      vxh_StrSet(&tmp, d->data, n);
      *d = tmp;
    }
    int32_t e = Transfer(fnum, pos, d->data, n, put, 0, got);
    if (put) vxh_ReleaseTemp(d);
    return e;
  }
  size_t n;
  if (size < 0) n = (size_t)((uint64_t)size & ~VX_FIXED_BIT);
  else if (put) n = size > 0 ? strnlen((const char*)s, (size_t)size) : strlen((const char*)s);
  else n = size > 0 ? (size_t)size - 1 : strlen((const char*)s);
  int32_t e = Transfer(fnum, pos, s, n, put, 0, got);
  if (!put && size >= 0) ((char*)s)[got && *got < n ? *got : n] = 0;
  return e;
}

int32_t vx_FileGetStrLarge(int32_t fnum, intptr_t pos, void* s, intptr_t size) {
  return StrTransfer(fnum, pos, s, size, 0, NULL);
}
int32_t vx_FilePutStrLarge(int32_t fnum, intptr_t pos, void* s, intptr_t size) {
  return StrTransfer(fnum, pos, s, size, 1, NULL);
}
int32_t vx_FileGetStr(int32_t fnum, int32_t pos, void* s, intptr_t size) { return StrTransfer(fnum, pos, s, size, 0, NULL); }
int32_t vx_FilePutStr(int32_t fnum, int32_t pos, void* s, intptr_t size) { return StrTransfer(fnum, pos, s, size, 1, NULL); }
int32_t vx_FileGetStrLargeIOB(int32_t fnum, int64_t pos, void* s, intptr_t size, size_t* got) {
  return StrTransfer(fnum, pos, s, size, 0, got);
}
int32_t vx_FileGetStrIOB(int32_t fnum, int32_t pos, void* s, intptr_t size, size_t* got) {
  return StrTransfer(fnum, pos, s, size, 0, got);
}

/* Wide strings: a buffer of len characters with its NUL (0: as many
 * characters as its current text). */
static int32_t WstrTransfer(int32_t fnum, int64_t pos, wchar_t* w, intptr_t len, size_t* got) {
  if (!w) return vxh_SetError(VX_ERR_NULL_POINTER);
  size_t n = len > 0 ? (size_t)len - 1 : wcslen(w);
  size_t bytes = 0;
  int32_t e = Transfer(fnum, pos, w, n * sizeof(wchar_t), 0, 0, &bytes);
  w[bytes / sizeof(wchar_t) < n ? bytes / sizeof(wchar_t) : n] = 0;
  if (got) *got = bytes;
  return e;
}

int32_t vx_FileGetWstrLarge(int32_t fnum, intptr_t pos, wchar_t* w, intptr_t len) { return WstrTransfer(fnum, pos, w, len, NULL); }
int32_t vx_FileGetWstr(int32_t fnum, int32_t pos, wchar_t* w, intptr_t len) { return WstrTransfer(fnum, pos, w, len, NULL); }
int32_t vx_FileGetWstrLargeIOB(int32_t fnum, int64_t pos, wchar_t* w, intptr_t len, size_t* got) {
  return WstrTransfer(fnum, pos, w, len, got);
}
int32_t vx_FileGetWstrIOB(int32_t fnum, int32_t pos, wchar_t* w, intptr_t len, size_t* got) {
  return WstrTransfer(fnum, pos, w, len, got);
}

/* ---- LOCK and UNLOCK: record (RANDOM) or byte ranges, from 1 ---- */

static int32_t LockRange(int32_t fnum, int64_t from, int64_t to, int lock) {
  int32_t e;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) return vxh_SetError(e);
  if (!Seekable(c) || from < 1 || to < from) {
    vxh_ChanRelease(c);
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  int64_t unit = c->mode == VX_MODE_RANDOM ? c->reclen : 1;
  struct flock fl;
  memset(&fl, 0, sizeof fl);
  fl.l_type = lock ? (c->mode == VX_MODE_INPUT || c->access == 1 ? F_RDLCK : F_WRLCK) : F_UNLCK;
  fl.l_whence = SEEK_SET;
  int64_t start, len;
  if (__builtin_mul_overflow(from - 1, unit, &start) || __builtin_mul_overflow(to - from + 1, unit, &len)) {
    vxh_ChanRelease(c);
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  fl.l_start = (off_t)start;
  fl.l_len = (off_t)len;
  fflush(c->fp);
  if (fcntl(fileno(c->fp), F_SETLK, &fl) != 0) e = errno == EACCES || errno == EAGAIN ? VX_ERR_NO_PRIVILEGES : VX_ERR_FILE_IO;
  vxh_ChanRelease(c);
  return vxh_SetError(e);
}

int32_t vx_FileLockLarge(int32_t fnum, intptr_t from, intptr_t to) { return LockRange(fnum, from, to, 1); }
int32_t vx_FileUnlockLarge(int32_t fnum, intptr_t from, intptr_t to) { return LockRange(fnum, from, to, 0); }
int32_t vx_FileLock(int32_t fnum, int32_t from, int32_t to) { return LockRange(fnum, from, to, 1); }
int32_t vx_FileUnlock(int32_t fnum, int32_t from, int32_t to) { return LockRange(fnum, from, to, 0); }

/* WIDTH #n: the column after which PRINT starts a new line (0: none). */
int32_t vx_WidthFile(int32_t fnum, int32_t width) {
  int32_t e;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) return vxh_SetError(e);
  int32_t old = c->width;
  if (width >= 0) c->width = width;
  vxh_ChanRelease(c);
  return old;
}
