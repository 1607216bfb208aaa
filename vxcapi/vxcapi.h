/* The C interface of the toolkit: what every module header of this folder
 * shares. Plain C, one declaration per line, so that the vexa modules of
 * vendor/vxControls are generated from these headers (vxcapi_gen); see
 * vxcapi/README.md for the conventions the generator reads.
 *
 * Handles are pointers to opaque records, except VX_FORM, whose Tag the
 * program's own code reads. Every handle the library gives out is listed as
 * live until its widget or form is destroyed; a handle that is not live (or
 * of another control's kind) makes an operation do nothing and return 0,
 * false, null or the empty text. */
#ifndef VXCAPI_VXCAPI_H
#define VXCAPI_VXCAPI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VXCAPI_BEGIN extern "C" {
#define VXCAPI_END }
#else
#define VXCAPI_BEGIN
#define VXCAPI_END
#endif
#define VXCAPI __attribute__((visibility("default")))

VXCAPI_BEGIN

/* A vexa boolean: one byte, 0 false, -1 true; any value but 0 counts as true. */
typedef int8_t VXBOOL;

/* The string descriptor of the vexa runtime (its README has the contract).
 * Text goes in as a pointer to a descriptor of UTF-8 bytes that the caller
 * keeps; bit 63 of len marks a temporary and is ignored here. A text result
 * is a temporary from the runtime's pool that the caller's code releases. */
typedef struct VXSTRING {
  char* data;
  int64_t len;
  int64_t cap;
} VXSTRING;

/* The same descriptor holding UTF-16 (len counts 16-bit units): vexa's
 * ustring, in which callbacks hand their text to the program (byref). The
 * library lends the buffer (cap 0); a handler that assigns to it gets a
 * buffer of the runtime's, which the library takes back (and frees) when the
 * handler returns. */
typedef VXSTRING VXUSTRING;

typedef struct VX_WIDGET VX_WIDGET;
typedef struct VX_HOST VX_HOST;
typedef struct VX_LAYOUT VX_LAYOUT;
typedef struct VX_PAINT VX_PAINT;
typedef struct TTF_Font TTF_Font;
typedef struct VX_EVENT VX_EVENT;

typedef struct VX_FORM {
  void* Tag;
  VX_HOST* Host;
  VX_WIDGET* Widget;
  void* Impl;
} VX_FORM;

typedef struct VXRECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} VXRECT;

typedef struct VXDATE {
  int32_t Year;
  int32_t Month;
  int32_t Weekday;
  int32_t Day;
} VXDATE;

typedef struct VXTIME {
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t Millisecond;
} VXTIME;

typedef struct VXDATETIME {
  int32_t Year;
  int32_t Month;
  int32_t DayOfWeek;
  int32_t Day;
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t Millisecond;
} VXDATETIME;

typedef struct VX_VALUE {
  int32_t kind;
  VXUSTRING s;
  int64_t i;
  double f;
  VXBOOL b;
  VXDATE d;
  VXTIME t;
} VX_VALUE;

VXCAPI_END

#endif
