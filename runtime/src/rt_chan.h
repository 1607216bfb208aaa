/* The channel record behind a file number (private to the runtime). */
#ifndef VXRT_CHAN_H
#define VXRT_CHAN_H

#include "rt_internal.h"

#define VX_MAX_FILES 255

enum {
  VX_MODE_FREE = 0,
  VX_MODE_CONSOLE = 1,
  VX_MODE_INPUT = 2,
  VX_MODE_OUTPUT = 3,
  VX_MODE_APPEND = 4,
  VX_MODE_BINARY = 5,
  VX_MODE_RANDOM = 6,
};

struct VxChan {
  int mode;
  int access;     /* 0 default, 1 read, 2 write, 3 read write */
  int encoding;   /* 0 bytes/UTF-8, 1 UTF-16LE, 2 UTF-16BE, 3 UTF-32LE */
  int isPipe;
  int isErr;      /* standard error */
  int printerPid; /* a print job: the lp process reading fp */
  FILE* fp;       /* output (and input for files) */
  FILE* in;       /* console input */
  int64_t column;
  int32_t width;
  int64_t reclen;
  char* line;     /* the LINE INPUT buffer */
  size_t lineCap;
  int unget;      /* a byte pushed back by INPUT, or -1 */
  char pending[8]; /* UTF-8 bytes of a decoded character not yet taken */
  int pendingN, pendingAt;
  int lastOp;     /* 1 read, 2 write: a file read and written in turns */
  int shared;     /* the file is open under another number too */
  uint64_t dev, ino; /* which file it is, to tell when that happens */
};

extern VxChan vxh_chans[VX_MAX_FILES + 1];
/* Writes bytes as they are, converting UTF-8 to the channel's encoding. */
int32_t vxh_ChanPut(VxChan* c, const char* p, size_t n);
/* After a write to a file open under another number too: writes the
 * buffer out, so that the other number reads it and no later write of the
 * other lands under it; the error of that write, or 0. */
int32_t vxh_ChanShareWritten(VxChan* c);
/* Reads one line without its end (LF or CR LF) into the channel's buffer,
 * decoded to UTF-8. 0 with *out and *n set, or VX_ERR_END_OF_FILE. */
int32_t vxh_ChanReadLine(VxChan* c, const char** out, size_t* n);
/* The next byte (decoded input is read as UTF-8), or -1 at the end. */
int vxh_ChanGetc(VxChan* c);
void vxh_ChanUngetc(VxChan* c, int ch);
/* Before reading (op 1) or writing (op 2) a file: stdio needs a positioning
 * call between the two. */
void vxh_ChanTurn(VxChan* c, int op);
/* The table lock guards opening and closing (modes change only under it and
 * the channel's lock); each channel's own lock keeps one item together. */
void vxh_TableLock(void);
void vxh_TableUnlock(void);
void vxh_ChanLock(int32_t fnum);
void vxh_ChanUnlock(int32_t fnum);

/* Print jobs (rt_lpt.c): a pipe to lp, and its end (0 or an error). */
FILE* vxh_PrinterOpen(int* pid, int32_t* err);
int32_t vxh_PrinterClose(FILE* f, int pid);

#endif
