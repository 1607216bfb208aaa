/* Private declarations shared by the runtime's own sources. Generated code
 * never sees this file; its contract is include/vxrt.h and README.md. */
#ifndef VXRT_INTERNAL_H
#define VXRT_INTERNAL_H

#include "vxrt.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

/* The thread-safe variant (libvxrt_mt.a) is the same sources built with
 * VXRT_MT=1: the error state, the INPUT and DIR listings in progress and the
 * PRINT USING format are per thread (VXRT_TLS); what threads share, the pool
 * of string temporaries among it, is locked. */
#if VXRT_MT
#include <pthread.h>
#define VXRT_TLS _Thread_local
typedef pthread_mutex_t VxLock;
#define VXRT_LOCK_INIT PTHREAD_MUTEX_INITIALIZER
#define VxLockTake(l) pthread_mutex_lock(l)
#define VxLockGive(l) pthread_mutex_unlock(l)
#else
#define VXRT_TLS
typedef int VxLock;
#define VXRT_LOCK_INIT 0
#define VxLockTake(l) ((void)(l))
#define VxLockGive(l) ((void)(l))
#endif

#define VX_TEMP_BIT ((uint64_t)1 << 63)
#define VX_FIXED_BIT ((uint64_t)1 << 63)
/* The REDIM fill of ustring * N elements: spaces up to each element's NUL
   (32 fills bytes with spaces, for string * N; -1 fills zeros). */
#define VX_FILL_USPACES (-32)

/* ---- strings (rt_str.c) ---- */

/* A string operand resolved from a (pointer, size word) pair: its bytes and
 * length, and the descriptor to release after use when it was a temporary. */
typedef struct VxText {
  const char* p;
  size_t n;
  VxStr* temp;
} VxText;

VxText vxh_TextOf(const void* s, intptr_t size);
void vxh_TextDone(VxText* t);
size_t vxh_StrLenOf(const VxStr* d);
int vxh_IsTemp(const VxStr* d);
/* Releases a descriptor that is marked as a temporary; no-op otherwise. */
void vxh_ReleaseTemp(VxStr* d);
/* How many pooled temporaries this thread has taken so far, and the release
 * of those it took after such a count that are still held. */
uint64_t vxh_TempsTaken(void);
void vxh_ReleaseTempsAfter(uint64_t note);
/* A new temporary descriptor owning a copy of the bytes. */
VxStr* vxh_TempFrom(const char* p, size_t n);
/* A new temporary with room for n bytes; the caller fills data[0..n) . */
VxStr* vxh_TempAlloc(size_t n);
/* Lets descriptor d take over the buffer of the temporary *temp (string or
 * ustring alike) and clears *temp; 0 when *temp has no buffer of its own. */
int vxh_AdoptTemp(VxStr* d, VxStr** temp);
/* Makes d hold exactly the bytes (d is a plain, non-temporary descriptor). */
void vxh_StrSet(VxStr* d, const char* p, size_t n);
void* vxh_Alloc(size_t n);
void* vxh_Realloc(void* p, size_t n);

/* ---- UTF-16 strings (rt_ustr.c) ---- */
typedef struct VxUText {
  const uint16_t* p;
  size_t n;
  VxStr* temp;
} VxUText;
VxUText vxh_UTextOf(const void* s, intptr_t size);
void vxh_UTextDone(VxUText* t);
VxStr* vxh_UTempFrom(const uint16_t* p, size_t n);
/* UTF-8 <-> UTF-16 conversions; results are malloc'd, *outLen in units. */
uint16_t* vxh_Utf8ToUtf16(const char* s, size_t n, size_t* outLen);
/* Stores UTF-8 text into a wide buffer of len characters, the NUL included
 * (0: unbounded). */
void vxh_StoreUtf8AsW(wchar_t* dst, intptr_t len, const char* p, size_t n);
char* vxh_Utf16ToUtf8(const uint16_t* s, size_t n, size_t* outLen);

/* The code point c in upper (upper set) or lower case: the one-to-one
 * Unicode mapping, c itself for a character without one (rt_case.c). */
uint32_t vxh_CaseOf(uint32_t c, int upper);

/* ---- wide strings (rt_wstr.c): wchar_t, NUL-terminated, malloc'd ---- */
wchar_t* vxh_WAlloc(size_t n);
wchar_t* vxh_WFrom(const wchar_t* p, size_t n);
size_t vxh_WLen(const wchar_t* w);
wchar_t* vxh_Utf8ToW(const char* s, size_t n, size_t* outLen);
char* vxh_WToUtf8(const wchar_t* w, size_t n, size_t* outLen);

/* ---- numbers as text (rt_num.c) ---- */
/* Writes the decimal text into buf (at least 48 bytes); returns its length. */
size_t vxh_FmtI64(char* buf, int64_t v);
size_t vxh_FmtU64(char* buf, uint64_t v);
size_t vxh_FmtI128(char* buf, uint64_t lo, uint64_t hi);
size_t vxh_FmtU128(char* buf, uint64_t lo, uint64_t hi);
size_t vxh_FmtSingle(char* buf, float v);
size_t vxh_FmtDouble(char* buf, double v);
size_t vxh_FmtSingleExact(char* buf, float v);
size_t vxh_FmtDoubleExact(char* buf, double v);
/* Reads a number in the language's literal forms; *end gets the bytes used. */
double vxh_ParseDouble(const char* p, size_t n, size_t* used);
int64_t vxh_ParseI64(const char* p, size_t n, size_t* used);
uint64_t vxh_ParseU64(const char* p, size_t n, size_t* used);
/* The 32-bit signed reading, whose low bits the narrower integers take: a
 * value read as a double converts as CLNG converts it. */
int32_t vxh_ParseI32(const char* p, size_t n, size_t* used);
/* One text read for every kind of number INPUT and READ store. */
typedef struct VxNumber {
  double d;
  int64_t i64;
  uint64_t u64;
  int32_t i32;
} VxNumber;
void vxh_ParseNumber(const char* p, size_t n, VxNumber* out);

/* ---- channels (rt_file.c) ---- */
typedef struct VxChan VxChan;
/* The channel of a file number: 0 is the console. NULL and the error number
 * in *err when the number is out of range or not open. */
VxChan* vxh_ChanGet(int32_t fnum, int32_t* err);
void vxh_ChanRelease(VxChan* c);
/* Writes bytes to a channel, keeping its column. 0 or an error number. */
int32_t vxh_ChanWrite(VxChan* c, const char* p, size_t n);
int64_t vxh_ChanColumn(VxChan* c);
void vxh_FlushAll(void);
/* The same for a signal handler: async-signal-safe, as far as the streams'
 * buffers are consistent (they are when the signal is a fault of the
 * program's own code). */
void vxh_FlushAllRaw(void);
void vxh_CloseAllFiles(void);

/* ---- errors (rt_error.c) ---- */
/* Sets the error number and returns it (0 leaves the state as it is). */
int32_t vxh_SetError(int32_t err);
const char* vxh_ErrorText(int32_t err);
_Noreturn void vxh_Fatal(int32_t err, int32_t line, const char* file);
/* Writes the report of an error to standard error (async-signal-safe). */
void vxh_Report(int32_t err, int32_t line, const char* file, const char* extra);
/* The same report with another text for the error than its own. */
void vxh_ReportAs(int32_t err, const char* text, int32_t line, const char* file, const char* extra);
/* Called after the report of an error that ends the program (and a failed
 * ASSERT): the place a debugger stops on such an error, by this name. */
void vxh_ErrorReported(void);
/* Takes the file named by VXRT_REPORT_FILE, which every report is also
 * appended to (start-up calls it once). */
void vxh_NoteReportFile(void);
/* The error state: signals jump through its buffer to the handler. */
void* vxh_ErrHandler(void);
/* A signal turned into error e, which the report calls `text`: ERR, ERL
 * and the error's file become e and the statement under way (line 0 and no
 * file when the program records no lines), which *line and *file receive.
 * Async-signal-safe. */
void vxh_ErrorAtSignal(int32_t e, const char* text, int32_t* line, const char** file);
/* How the report of the error ERR holds words it, for a handler that took
 * the error: its text ("stack overflow" for a fault past the stack's end)
 * and the detail after it ("A index 7 not in 0 to 3"; "" for none). The
 * test runner of std/testing reads both. */
const char* vxh_ErrorRaisedText(void);
const char* vxh_ErrorRaisedDetail(void);
/* An error raised here: ERFN and ERMN read the procedure and module now
 * running from then on. */
void vxh_NoteErrorPlace(void);

/* ---- start-up and exit (rt_core.c) ---- */
void vxh_StartUp(int argc, char** argv);
/* Installs the handlers that write out every channel's buffered output
 * when a signal ends the program (the start-up object calls it). */
void vxh_FlushOnSignals(void);
/* An alternate signal stack for the calling thread, once the signal
 * handlers are installed, so that its stack overflow is reported (and what
 * the program printed written out) as the main thread's is; NULL when none
 * is needed or none could be made. The thread hands it back as it ends. */
void* vxh_ThreadSignalStack(void);
void vxh_ThreadSignalStackEnd(void* stack);
extern int vxh_argc;
extern char** vxh_argv;

#endif
