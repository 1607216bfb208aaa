/* The vexa runtime library: the records it shares with generated code and
 * the procedures generated code calls. Link names and parameter types are
 * fixed by the compiler's runtime inventory; README.md explains the
 * conventions (string operands, temporaries, channels, error numbers). */
#ifndef VXRT_H
#define VXRT_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
/* The two spellings differ by language: C++ takes the attribute [[noreturn]], C11 the keyword
   _Noreturn. In C++ the attribute has to come first in a declaration to apply to the function, so
   the macro is written before the return type, a place that C accepts as well. */
#define VX_NORETURN [[noreturn]]
extern "C" {
#else
#define VX_NORETURN _Noreturn
#endif

/* String descriptor of string and ustring (24 bytes on every target; the
 * layout is shared with generated code). len counts bytes or UTF-16 units;
 * its bit 63 marks a temporary that its consumer releases. */
typedef struct VxStr {
  /* Typed char* for both kinds of string. In a ustring it addresses UTF-16 units, so it must be
     cast before it is indexed, and the text takes 2 * len bytes rather than len. */
  char* data;
  /* Bit 63 is the sign bit, so a temporary reads as a negative length. Mask it off before counting
     or comparing: a temporary of 5 units holds 0x8000000000000005, and an empty temporary holds
     0x8000000000000000, which is not equal to 0. */
  int64_t len;
  /* The 64-bit type here and in len keeps the record at 24 bytes with 4-byte pointers too,
     provided int64_t is aligned to 8: 4 bytes of pointer, 4 of padding, then 8 and 8. Changing
     either type moves fields that generated code reaches by offset. */
  int64_t cap;
} VxStr;

/* One dimension of an array descriptor. */
typedef struct VxArrayDim {
  /* The three fields are signed and as wide as a pointer, so an entry takes 24 bytes on a 64-bit
     target and 12 on a 32-bit one. With inclusive bounds, 1 to 10 gives 10 elements and -2 to 2
     gives 5. */
  intptr_t elements;
  intptr_t lbound;
  intptr_t ubound;
} VxArrayDim;

/* Array descriptor (layout shared with generated code). */
typedef struct VxArray {
  /* For one dimension, data = ptr - lbound * element_len, which lets an index be scaled and added
     without subtracting the lower bound first. With 8-byte elements and lower bound 1, data is ptr
     - 8, outside the storage; with lower bound -2 it is ptr + 16. Storage must therefore be
     released through ptr, and data must be recomputed whenever ptr or a bound changes. */
  void* data;  /* virtual origin: the element whose indexes are all zero */
  void* ptr;   /* the storage */
  intptr_t size;
  intptr_t element_len;
  /* dimtb has 8 entries, so a larger value here would send a loop over the dimensions past the end
     of the record. */
  intptr_t dimensions;
  intptr_t flags;
  /* Comes last, after six pointer-sized fields: it starts at byte 48 on a 64-bit target and the
     whole record takes 48 + 8 * 24 = 240 bytes. On a 32-bit target the figures are 24 and 120. */
  VxArrayDim dimtb[8];
} VxArray;

/* The three values share no bits, so they can be combined in one word: the mask covers bits 0 to
   3, the next two are bits 4 and 5. The masked part is a number from 0 to 15, which is enough to
   express the 8 entries of dimtb. For example 40 & 15 gives 8, with bit 5 set beside it. */
#define VX_ARRAY_ROOM_MASK 15
#define VX_ARRAY_RANK_FIXED 16
#define VX_ARRAY_FIXED_LEN 32

/* Runtime error numbers. */
enum {
  /* Zero means no error, so a result can be tested for truth. The numbers run on without gaps up
     to 22. */
  VX_ERR_OK = 0,
  VX_ERR_ILLEGAL_CALL = 1,
  VX_ERR_FILE_NOT_FOUND = 2,
  VX_ERR_FILE_IO = 3,
  VX_ERR_OUT_OF_MEMORY = 4,
  VX_ERR_ILLEGAL_RESUME = 5,
  VX_ERR_OUT_OF_BOUNDS = 6,
  VX_ERR_NULL_POINTER = 7,
  VX_ERR_NO_PRIVILEGES = 8,
  /* From here to VX_ERR_SIGQUIT the names follow signals but the values are the runtime's own.
     SIGINT is signal 2 on Linux and Windows, yet 9 here, so a signal number has to be translated
     and cannot be stored as an error number directly. */
  VX_ERR_SIGINT = 9,
  VX_ERR_SIGILL = 10,
  VX_ERR_SIGFPE = 11,
  VX_ERR_SIGSEGV = 12,
  VX_ERR_SIGTERM = 13,
  VX_ERR_SIGABRT = 14,
  VX_ERR_SIGQUIT = 15,
  VX_ERR_RETURN_WITHOUT_GOSUB = 16,
  VX_ERR_END_OF_FILE = 17,
  VX_ERR_BAD_FILE_NUMBER = 18,
  VX_ERR_FILE_ALREADY_OPEN = 19,
  VX_ERR_BAD_FILE_MODE = 20,
  VX_ERR_OUT_OF_DATA = 21,
  VX_ERR_ASSERTION = 22,
  /* Not an error but one more than the highest number, which makes it the size of a table indexed
     by error number. It is written out by hand, so a new error needs this value raised too. */
  VX_ERR_COUNT = 23
};

/* ---- start-up, end, signals ---- */
void vx_Init(int32_t argc, char** argv, int32_t flags);
/* Control does not come back, and a compiler may drop whatever follows the call. Clean-up that
   must happen has to be done before it or be registered with vx_hFinaliserPush. */
VX_NORETURN void vx_End(int32_t code);
void vx_InitSignals(void);
/* Pushes a finaliser on the runtime's stack of 1024; they run top down at
 * exit. Returns 0, or -1 when the stack is full. */
int32_t vx_hFinaliserPush(void (*fn)(void));
/* GCC's MinGW targets emit a call to this exact name at the start of main to get global
   constructors run. The name is therefore fixed from outside and cannot be given the vx_ prefix. */
void __main(void);

/* ---- narrow strings ---- */
VxStr* vx_StrInit(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill);
/* A void pointer and the size after it form one operand, and they must stay together. Since void*
   accepts a descriptor as well as plain characters, the C compiler cannot notice a size that
   belongs to the other operand or describes the wrong kind. */
VxStr* vx_StrAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill);
VxStr* vx_StrConcatAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill);
VxStr* vx_StrConcatByref(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill);
/* Unlike the assigning calls around it, the destination is a VxStr and has no size or fill: the
   joined text can only go into a descriptor, not into a fixed-length buffer. */
VxStr* vx_StrConcat(VxStr* dst, const void* a, intptr_t aSize, const void* b, intptr_t bSize);
/* dst = a & b & c: vx_StrAssign of a, then vx_StrConcatAssign of b and of
 * c, in one call (a null c adds nothing). */
void vx_StrAssignJoin3(void* dst, intptr_t dstSize, const void* a, intptr_t aSize, const void* b, intptr_t bSize,
                       const void* c, intptr_t cSize);
int32_t vx_StrCompare(const void* a, intptr_t aSize, const void* b, intptr_t bSize);
void vx_StrDelete(VxStr* s);
intptr_t vx_StrLen(const void* s, intptr_t size);
void vx_StrSwap(void* a, intptr_t aSize, int32_t aFill, void* b, intptr_t bSize, int32_t bFill);
VxStr* vx_StrAllocTempDescF(void* p, intptr_t size);
/* The explicit length lets the text contain zero bytes. vx_StrAllocTempDescZ gets the pointer
   alone, so its text has to end with a zero byte and is cut at the first one. */
VxStr* vx_StrAllocTempDescZEx(const char* p, intptr_t len);
VxStr* vx_StrAllocTempDescZ(const char* p);
VxStr* vx_StrAllocTempResult(VxStr* slot);
int32_t vx_hStrDelTemp(VxStr* s);
VxStr* vx_StrMid(VxStr* s, intptr_t start, intptr_t len);
VxStr* vx_LEFT(VxStr* s, intptr_t n);
VxStr* vx_RIGHT(VxStr* s, intptr_t n);
/* Returns nothing, so the shortened text can only be left in s itself. vx_LEFT delivers its result
   as a string instead. */
void vx_LEFTSELF(VxStr* s, intptr_t n);
VxStr* vx_TRIM(VxStr* s);
VxStr* vx_LTRIM(VxStr* s);
VxStr* vx_RTRIM(VxStr* s);
VxStr* vx_TrimAny(VxStr* s, VxStr* set);
VxStr* vx_LTrimAny(VxStr* s, VxStr* set);
VxStr* vx_RTrimAny(VxStr* s, VxStr* set);
VxStr* vx_TrimEx(VxStr* s, VxStr* pat);
VxStr* vx_LTrimEx(VxStr* s, VxStr* pat);
VxStr* vx_RTrimEx(VxStr* s, VxStr* pat);
VxStr* vx_StrUcase2(VxStr* s, int32_t mode);
VxStr* vx_StrLcase2(VxStr* s, int32_t mode);
VxStr* vx_SPACE(intptr_t n);
VxStr* vx_StrFill1(intptr_t n, int32_t ch);
VxStr* vx_StrFill2(intptr_t n, VxStr* s);
/* count is all the callee has to go by for the number of further arguments, and no prototype
   checks them. A count that is too high makes it read arguments that were not passed, which is
   undefined behaviour. */
VxStr* vx_CHR(int32_t count, ...);
int32_t vx_ASC(VxStr* s, intptr_t pos);
intptr_t vx_StrInstr(intptr_t start, VxStr* s, VxStr* pat);
intptr_t vx_StrInstrAny(intptr_t start, VxStr* s, VxStr* set);
/* start comes last here but first in vx_StrInstr and vx_StrInstrAny. The ustring and wstring
   searches follow the same pattern, so a forward call cannot be turned into a reverse one by
   changing the name alone. */
intptr_t vx_StrInstrRev(VxStr* s, VxStr* pat, intptr_t start);
intptr_t vx_StrInstrRevAny(VxStr* s, VxStr* set, intptr_t start);
void vx_StrAssignMid(VxStr* dst, intptr_t start, intptr_t len, VxStr* src);
void vx_StrLset(VxStr* dst, VxStr* src);
void vx_StrRset(VxStr* dst, VxStr* src);
void vx_StrLsetANA(void* dst, intptr_t dstSize, VxStr* src);
void vx_StrRsetANA(void* dst, intptr_t dstSize, VxStr* src);
/* One length serves both blocks, so each must have at least n bytes; strings of different sizes go
   through vx_StrSwap, which takes a size for each side. */
void vx_MemSwap(void* a, void* b, intptr_t n);
void vx_MemCopyClear(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize);

/* ---- numbers and text ---- */
VxStr* vx_BoolToStr(int8_t v);
VxStr* vx_IntToStr(int32_t v);
VxStr* vx_UIntToStr(uint32_t v);
VxStr* vx_LongintToStr(int64_t v);
VxStr* vx_ULongintToStr(uint64_t v);
/* A 128-bit value travels as two 64-bit halves, low half first, with the value hi * 2^64 + lo.
   This needs no 128-bit type in the C compiler. The bits alone do not show the sign: both halves
   all ones mean -1 here and 2^128 - 1 in vxa_UInt128ToStr, so the caller must pick the matching
   function. */
VxStr* vxa_Int128ToStr(uint64_t lo, uint64_t hi);
VxStr* vxa_UInt128ToStr(uint64_t lo, uint64_t hi);
VxStr* vx_FloatToStr(float v);
VxStr* vx_DoubleToStr(double v);
double vx_VAL(VxStr* s);
/* Each value of the return type is also a possible number, so the result alone cannot tell a text
   that spells 0 from one that holds no number. The same goes for the other integer forms below. */
int32_t vx_VALINT(VxStr* s);
uint32_t vx_VALUINT(VxStr* s);
int64_t vx_VALLNG(VxStr* s);
uint64_t vx_VALULNG(VxStr* s);
int8_t vx_VALBOOL(VxStr* s);
/* The result stays a double, so a magnitude beyond the 64-bit integer range can still be returned,
   where a trip through int64_t would overflow. */
double vx_FIXDouble(double v);
float vx_FIXSingle(float v);
double vx_FRACd(double v);
float vx_FRACf(float v);
int32_t vx_SGNl(int64_t v);
int32_t vx_SGNDouble(double v);
int32_t vx_SGNSingle(float v);
double vx_CVD(VxStr* s);
float vx_CVS(VxStr* s);
int16_t vx_CVSHORT(VxStr* s);
int32_t vx_CVL(VxStr* s);
int64_t vx_CVLONGINT(VxStr* s);
VxStr* vx_MKD(double v);
VxStr* vx_MKS(float v);
VxStr* vx_MKSHORT(int16_t v);
/* The parameter is as wide as a pointer, so the number has 4 bytes on a 32-bit target and 8 on a
   64-bit one. vx_MKL and vx_MKLONGINT have fixed widths and suit data that must mean the same on
   both. */
VxStr* vx_MKI(intptr_t v);
VxStr* vx_MKL(int32_t v);
VxStr* vx_MKLONGINT(int64_t v);
/* In this group of four the argument and the result have equal widths, 8 bytes with 8 and 4 with
   4, as copying a bit pattern from one type to the other needs. That differs from a conversion:
   the bits of 1.0f are 0x3F800000, or 1065353216 as an integer, while converting 1.0f gives 1. */
double vx_CVDFROMLONGINT(int64_t v);
int32_t vx_CVLFROMS(float v);
int64_t vx_CVLONGINTFROMD(double v);
float vx_CVSFROML(int32_t v);
/* The suffix gives the operand's width: b 8 bits, s 16, i 32, l 64, p a pointer. It matters for
   negative numbers, since the argument is converted to the unsigned parameter type: a signed byte
   of -1 becomes 0xFF here but 0xFFFFFFFF in vx_HEX_i. The octal, binary and wstring families use
   the same letters. */
VxStr* vx_HEX_b(uint8_t v);
VxStr* vx_HEX_s(uint16_t v);
VxStr* vx_HEX_i(uint32_t v);
VxStr* vx_HEX_l(uint64_t v);
VxStr* vx_HEX_p(const void* v);
VxStr* vx_HEXEx_b(uint8_t v, int32_t digits);
VxStr* vx_HEXEx_s(uint16_t v, int32_t digits);
VxStr* vx_HEXEx_i(uint32_t v, int32_t digits);
VxStr* vx_HEXEx_l(uint64_t v, int32_t digits);
VxStr* vx_HEXEx_p(const void* v, int32_t digits);
/* Octal digits take 3 bits, which does not divide these widths, so the leading digit covers fewer.
   The longest results are 3 digits for 8 bits (377), 6 for 16, 11 for 32 and 22 for 64. */
VxStr* vx_OCT_b(uint8_t v);
VxStr* vx_OCT_s(uint16_t v);
VxStr* vx_OCT_i(uint32_t v);
VxStr* vx_OCT_l(uint64_t v);
VxStr* vx_OCT_p(const void* v);
VxStr* vx_OCTEx_b(uint8_t v, int32_t digits);
VxStr* vx_OCTEx_s(uint16_t v, int32_t digits);
VxStr* vx_OCTEx_i(uint32_t v, int32_t digits);
VxStr* vx_OCTEx_l(uint64_t v, int32_t digits);
VxStr* vx_OCTEx_p(const void* v, int32_t digits);
VxStr* vx_BIN_b(uint8_t v);
VxStr* vx_BIN_s(uint16_t v);
VxStr* vx_BIN_i(uint32_t v);
VxStr* vx_BIN_l(uint64_t v);
VxStr* vx_BIN_p(const void* v);
VxStr* vx_BINEx_b(uint8_t v, int32_t digits);
VxStr* vx_BINEx_s(uint16_t v, int32_t digits);
VxStr* vx_BINEx_i(uint32_t v, int32_t digits);
VxStr* vx_BINEx_l(uint64_t v, int32_t digits);
VxStr* vx_BINEx_p(const void* v, int32_t digits);
VxStr* vxa_HEX128(uint64_t lo, uint64_t hi, int32_t digits);
/* The halves cannot be converted separately and joined. 64 bits are 21 octal digits and one bit
   over, so the 22nd digit from the right takes bit 63 of lo and bits 0 and 1 of hi. The full width
   needs 43 digits. Hexadecimal and binary digits do fall evenly on the boundary. */
VxStr* vxa_OCT128(uint64_t lo, uint64_t hi, int32_t digits);
VxStr* vxa_BIN128(uint64_t lo, uint64_t hi, int32_t digits);

/* ---- PRINT, WRITE ---- */
void vx_PrintVoid(int32_t fnum, int32_t mask);
/* A call carries one value, so a statement with several items becomes several calls with the same
   fnum, made in source order. The value's type is encoded in the function name, and mask stays the
   last argument throughout the family. */
void vx_PrintString(int32_t fnum, VxStr* s, int32_t mask);
void vx_PrintByte(int32_t fnum, int8_t v, int32_t mask);
void vx_PrintUByte(int32_t fnum, uint8_t v, int32_t mask);
void vx_PrintShort(int32_t fnum, int16_t v, int32_t mask);
void vx_PrintUShort(int32_t fnum, uint16_t v, int32_t mask);
void vx_PrintInt(int32_t fnum, int32_t v, int32_t mask);
void vx_PrintUInt(int32_t fnum, uint32_t v, int32_t mask);
void vx_PrintLongint(int32_t fnum, int64_t v, int32_t mask);
void vx_PrintULongint(int32_t fnum, uint64_t v, int32_t mask);
void vxa_PrintInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask);
void vxa_PrintUInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask);
/* Kept apart from vx_PrintDouble because widening exposes digits the float did not mean: 0.1f as a
   double is about 0.10000000149, so printing it with double precision would not give 0.1. */
void vx_PrintSingle(int32_t fnum, float v, int32_t mask);
void vx_PrintDouble(int32_t fnum, double v, int32_t mask);
/* int8_t is also the parameter type of vx_PrintByte, so the C compiler cannot tell a boolean from
   a number; the function name is what decides. vx_PrintString and vx_PrintUStr likewise share
   VxStr*, though one counts bytes and the other UTF-16 units. */
void vx_PrintBool(int32_t fnum, int8_t v, int32_t mask);
void vx_PrintUStr(int32_t fnum, VxStr* s, int32_t mask);
/* A wstring comes without a length and ends at its zero terminator. wchar_t has 2 bytes on Windows
   and 4 on Linux, so this is not interchangeable with a ustring, whose units are 16 bits wide on
   every target. */
void vx_PrintWstr(int32_t fnum, const wchar_t* s, int32_t mask);
void vx_PrintSPC(int32_t fnum, intptr_t n);
void vx_PrintTab(int32_t fnum, int32_t col);
void vx_LPrintVoid(int32_t fnum, int32_t mask);
void vx_LPrintString(int32_t fnum, VxStr* s, int32_t mask);
void vx_LPrintByte(int32_t fnum, int8_t v, int32_t mask);
void vx_LPrintUByte(int32_t fnum, uint8_t v, int32_t mask);
void vx_LPrintShort(int32_t fnum, int16_t v, int32_t mask);
void vx_LPrintUShort(int32_t fnum, uint16_t v, int32_t mask);
void vx_LPrintInt(int32_t fnum, int32_t v, int32_t mask);
void vx_LPrintUInt(int32_t fnum, uint32_t v, int32_t mask);
void vx_LPrintLongint(int32_t fnum, int64_t v, int32_t mask);
void vx_LPrintULongint(int32_t fnum, uint64_t v, int32_t mask);
void vx_LPrintSingle(int32_t fnum, float v, int32_t mask);
void vx_LPrintDouble(int32_t fnum, double v, int32_t mask);
void vx_LPrintBool(int32_t fnum, int8_t v, int32_t mask);
void vx_LPrintWstr(int32_t fnum, const wchar_t* s, int32_t mask);
void vx_WriteVoid(int32_t fnum, int32_t mask);
void vx_WriteBool(int32_t fnum, int8_t v, int32_t mask);
void vx_WriteByte(int32_t fnum, int8_t v, int32_t mask);
void vx_WriteUByte(int32_t fnum, uint8_t v, int32_t mask);
void vx_WriteShort(int32_t fnum, int16_t v, int32_t mask);
void vx_WriteUShort(int32_t fnum, uint16_t v, int32_t mask);
void vx_WriteInt(int32_t fnum, int32_t v, int32_t mask);
void vx_WriteUInt(int32_t fnum, uint32_t v, int32_t mask);
void vx_WriteLongint(int32_t fnum, int64_t v, int32_t mask);
void vx_WriteULongint(int32_t fnum, uint64_t v, int32_t mask);
void vxa_WriteInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask);
void vxa_WriteUInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask);
void vx_WriteSingle(int32_t fnum, float v, int32_t mask);
void vx_WriteDouble(int32_t fnum, double v, int32_t mask);
void vx_WriteString(int32_t fnum, VxStr* s, int32_t mask);
void vx_WriteWstr(int32_t fnum, const wchar_t* s, int32_t mask);
void vx_WriteUStr(int32_t fnum, VxStr* s, int32_t mask);

/* ---- arrays ---- */
int32_t vx_ArrayRedimEx(VxArray* a, intptr_t elen, int32_t fill, int32_t strflag, intptr_t ndims, ...);
/* ndims is the callee's count for the variable arguments, which are passed without type checks or
   conversion. Where a bound is read as intptr_t it must be passed as one: on a 64-bit target a
   plain 10 travels as an int, and reading it with the wider type is undefined. */
int32_t vx_ArrayRedimPresvEx(VxArray* a, intptr_t elen, int32_t fill, int32_t strflag, intptr_t ndims, ...);
/* Constructor and destructor arrive as void*, so the signature they must have is not checked at
   the call. The conversion from a function pointer relies on the platform, not on ISO C. */
int32_t vx_ArrayRedimObj(VxArray* a, intptr_t elen, void* ctor, void* dtor, intptr_t ndims, ...);
int32_t vx_ArrayRedimPresvObj(VxArray* a, intptr_t elen, void* ctor, void* dtor, intptr_t ndims, ...);
/* Has no ndims and no bounds because the shape can be taken from src, which is const and keeps its
   own descriptor. */
int32_t vx_ArrayRedimTo(VxArray* dst, const VxArray* src, int32_t strflag, void* ctor, void* dtor);
int32_t vx_ArrayErase(VxArray* a);
/* An array of strings needs more than its storage released: an element is a descriptor whose data
   points to a separate block, and freeing the array alone would leak those blocks. String, ustring
   and object arrays therefore have their own calls, and the caller must pick by element type. */
void vx_ArrayStrErase(VxArray* a);
void vx_ArrayUStrErase(VxArray* a);
int32_t vx_ArrayEraseObj(VxArray* a, void* ctor, void* dtor);
int32_t vx_ArrayClear(VxArray* a);
int32_t vx_ArrayClearObj(VxArray* a, void* ctor, void* dtor);
void vx_ArrayDestructStr(VxArray* a);
void vx_ArrayDestructUStr(VxArray* a);
void vx_ArrayDestructObj(VxArray* a, void* dtor);
/* The fill is one byte value, not an element value. Repeated over 4-byte integers, the byte 1
   gives 0x01010101, that is 16843009. */
int32_t vx_ArrayFill(VxArray* a, int32_t byte);
/* Bounds can be zero or negative, so 0 and -1 are ordinary results and cannot by themselves signal
   a bad dimension number. */
intptr_t vx_ArrayLBound(const VxArray* a, intptr_t dim);
intptr_t vx_ArrayUBound(const VxArray* a, intptr_t dim);

/* ---- files, INPUT, LINE INPUT ---- */
int32_t vx_FileOpen(VxStr* name, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen);
int32_t vx_FileOpenEncod(VxStr* name, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen, const char* encoding);
int32_t vx_FileOpenQB(VxStr* name, int32_t mode, int32_t access, int32_t lock, int32_t fnum, int32_t reclen);
/* The arguments are ordered differently from the other open calls: fnum is second and name third,
   and mode, access and lock arrive as text instead of numbers. */
int32_t vx_FileOpenShort(VxStr* modeText, int32_t fnum, VxStr* name, int32_t reclen, VxStr* access, VxStr* lock);
/* The six device openers from here to vx_FileOpenCom share one signature, so one function pointer
   type fits them. A change to one parameter list has to be made in the others and in generated
   code as well. */
int32_t vx_FileOpenCons(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen, const char* enc);
int32_t vx_FileOpenErr(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen, const char* enc);
int32_t vx_FileOpenScrn(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen, const char* enc);
int32_t vx_FileOpenLpt(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen, const char* enc);
int32_t vx_FileOpenPipe(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen, const char* enc);
int32_t vx_FileOpenCom(VxStr* text, int32_t mode, int32_t access, int32_t lock, int32_t fnum, uint32_t reclen, const char* enc);
int32_t vx_FileClose(int32_t fnum);
int32_t vx_FileCloseAll(void);
void vx_FileReset(void);
void vx_FileResetEx(int32_t which);
int32_t vx_FileFree(void);
int32_t vx_FileEof(int32_t fnum);
int64_t vx_FileSize(int32_t fnum);
int64_t vx_FileTell(int32_t fnum);
int64_t vx_FileLocation(int32_t fnum);
/* pos is pointer-sized, so on a 32-bit target it reaches no further than vx_FileSeek does,
   2147483647. The Large calls that end in IOB take int64_t on every target, so the two forms have
   different argument layouts on 32-bit targets. */
int32_t vx_FileSeekLarge(int32_t fnum, intptr_t pos);
int32_t vx_FileSeek(int32_t fnum, int32_t pos);
int32_t vx_FileGetLarge(int32_t fnum, intptr_t pos, void* p, intptr_t n);
int32_t vx_FilePutLarge(int32_t fnum, intptr_t pos, void* p, intptr_t n);
int32_t vx_FileGet(int32_t fnum, int32_t pos, void* p, intptr_t n);
int32_t vx_FilePut(int32_t fnum, int32_t pos, void* p, intptr_t n);
/* got is a size_t through which a byte count can be reported apart from the error result. The
   caller's variable must really be a size_t, because a 4-byte one would be overrun on a 64-bit
   target. */
int32_t vx_FileGetLargeIOB(int32_t fnum, int64_t pos, void* p, intptr_t n, size_t* got);
int32_t vx_FileGetIOB(int32_t fnum, int32_t pos, void* p, intptr_t n, size_t* got);
/* No byte count is passed, since the descriptor already carries the storage address and size. */
int32_t vx_FileGetArrayLarge(int32_t fnum, intptr_t pos, VxArray* a);
int32_t vx_FilePutArrayLarge(int32_t fnum, intptr_t pos, VxArray* a);
int32_t vx_FileGetArray(int32_t fnum, int32_t pos, VxArray* a);
int32_t vx_FilePutArray(int32_t fnum, int32_t pos, VxArray* a);
int32_t vx_FileGetArrayLargeIOB(int32_t fnum, int64_t pos, VxArray* a, size_t* got);
int32_t vx_FileGetArrayIOB(int32_t fnum, int32_t pos, VxArray* a, size_t* got);
int32_t vx_FileGetStrLarge(int32_t fnum, intptr_t pos, void* s, intptr_t size);
int32_t vx_FilePutStrLarge(int32_t fnum, intptr_t pos, void* s, intptr_t size);
int32_t vx_FileGetStr(int32_t fnum, int32_t pos, void* s, intptr_t size);
int32_t vx_FilePutStr(int32_t fnum, int32_t pos, void* s, intptr_t size);
int32_t vx_FileGetStrLargeIOB(int32_t fnum, int64_t pos, void* s, intptr_t size, size_t* got);
int32_t vx_FileGetStrIOB(int32_t fnum, int32_t pos, void* s, intptr_t size, size_t* got);
int32_t vx_FileGetWstrLarge(int32_t fnum, intptr_t pos, wchar_t* w, intptr_t len);
int32_t vx_FileGetWstr(int32_t fnum, int32_t pos, wchar_t* w, intptr_t len);
int32_t vx_FileGetWstrLargeIOB(int32_t fnum, int64_t pos, wchar_t* w, intptr_t len, size_t* got);
int32_t vx_FileGetWstrIOB(int32_t fnum, int32_t pos, wchar_t* w, intptr_t len, size_t* got);
int32_t vx_FileLockLarge(int32_t fnum, intptr_t from, intptr_t to);
int32_t vx_FileUnlockLarge(int32_t fnum, intptr_t from, intptr_t to);
int32_t vx_FileLock(int32_t fnum, int32_t from, int32_t to);
int32_t vx_FileUnlock(int32_t fnum, int32_t from, int32_t to);
int32_t vx_WidthFile(int32_t fnum, int32_t width);
int32_t vx_ConsoleInput(VxStr* prompt, int32_t question, int32_t newline);
/* Starts an INPUT from a file, as vx_ConsoleInput does from the console. The vx_Input calls take a
   destination and no file number, so they depend on the source chosen by whichever of these two
   ran before. The order is one start call, then one vx_Input call per variable in source order. */
int32_t vx_FileInput(int32_t fnum);
int32_t vx_InputString(void* dst, intptr_t size, int32_t fill);
int32_t vx_InputUStr(VxStr* dst);
int32_t vx_InputWstr(wchar_t* dst, int32_t len);
int32_t vx_InputBool(int8_t* dst);
/* The untyped pointer must lead to 16 writable bytes; nothing in the call lets the callee check
   that. */
int32_t vxa_InputInt128(void* dst);
int32_t vx_FileLineInput(int32_t fnum, void* dst, intptr_t size, int32_t fill);
int32_t vx_FileLineInputWstr(int32_t fnum, wchar_t* dst, intptr_t len);
int32_t vx_FileLineInputUStr(int32_t fnum, VxStr* dst);
int32_t vx_LineInput(VxStr* prompt, void* dst, intptr_t size, int32_t fill, int32_t question, int32_t newline);
int32_t vx_LineInputWstr(const wchar_t* prompt, wchar_t* dst, intptr_t len, int32_t question, int32_t newline);
/* The count comes first and the file number second, the reverse of the other file calls. Both are
   integers, so swapped arguments compile without complaint. vx_FileWstrInput has the same order. */
VxStr* vx_FileStrInput(intptr_t count, int32_t fnum);
wchar_t* vx_FileWstrInput(intptr_t count, int32_t fnum);
int32_t vx_InputByte(int8_t* dst);
int32_t vx_InputUbyte(uint8_t* dst);
/* dst must have exactly the width the name states. A call with a wider type writes over whatever
   follows the variable, and a narrower one leaves its upper bytes unchanged. */
int32_t vx_InputShort(int16_t* dst);
int32_t vx_InputUshort(uint16_t* dst);
int32_t vx_InputInt(int32_t* dst);
int32_t vx_InputUint(uint32_t* dst);
int32_t vx_InputLongint(int64_t* dst);
int32_t vx_InputUlongint(uint64_t* dst);
int32_t vx_InputSingle(float* dst);
int32_t vx_InputDouble(double* dst);

/* ---- threads, time, environment, folders, programs, libraries ---- */
VxStr* vx_Date(void);
VxStr* vx_Time(void);
double vx_Timer(void);
int32_t vx_SetDate(VxStr* s);
int32_t vx_SetTime(VxStr* s);
void vx_Randomize(double seed, int32_t algorithm);
double vx_Rnd(float n);
void vx_Sleep(int32_t ms);
VxStr* vx_GetEnviron(VxStr* name);
int32_t vx_SetEnviron(VxStr* text);
VxStr* vx_Command(int32_t n);
VxStr* vx_ExePath(void);
VxStr* vx_CurDir(void);
/* Takes plain C strings, not descriptors, so a VxStr cannot be passed here; its data has to be
   handed over as zero-terminated text. */
int32_t vx_hPathRename(const char* from, const char* to);
VxStr* vx_Dir(VxStr* pattern, int32_t mask, int32_t* attr);
/* Differs from vx_Dir in the width of attr. Calling this form with a 32-bit variable would store 8
   bytes into 4. */
VxStr* vx_Dir64(VxStr* pattern, int32_t mask, int64_t* attr);
/* Has no pattern argument, so it can only continue a search that vx_Dir began; the search position
   lives in the runtime between the calls. */
VxStr* vx_DirNext(int32_t* attr);
VxStr* vx_DirNext64(int64_t* attr);
int32_t vx_Shell(VxStr* cmd);
int32_t vx_Exec(VxStr* program, VxStr* args);
int32_t vx_Chain(VxStr* program);
/* Not marked VX_NORETURN, and it has a result, so the caller must be ready for control to come
   back. */
int32_t vx_Run(VxStr* program, VxStr* args);
void* vx_DylibLoad(VxStr* name);
/* lib is the handle from vx_DylibLoad. Addresses obtained here may stop being valid once the
   library is released with vx_DylibFree, so calls through them must be finished by then. */
void* vx_DylibSymbol(void* lib, VxStr* name);
void vx_DylibFree(void* lib);
intptr_t vx_GetMemAvail(int32_t mode);
/* param is handed to another thread as a bare address. If it points to a local variable, that
   variable has to outlive the thread's use of it, for instance by calling vx_ThreadWait before the
   function returns. */
void* vx_ThreadCreate(void* proc, void* param, intptr_t stack);
void vx_ThreadWait(void* handle);
void* vx_MutexCreate(void);
void vx_MutexDestroy(void* m);
void vx_MutexLock(void* m);
void vx_MutexUnlock(void* m);
void* vx_CondCreate(void);
void vx_CondDestroy(void* c);
void vx_CondSignal(void* c);
void vx_CondBroadcast(void* c);
/* As with condition variables in general, m must be locked by the caller, and the awaited
   condition must be tested again after the wait, in a loop, since a wake-up does not prove that it
   holds. Both arguments are void*, so swapping them goes unnoticed at compile time. */
void vx_CondWait(void* c, void* m);
void* vx_ThreadCall(void* proc, int32_t cdecl, intptr_t stack, int32_t argc, ...);
/* One-time initialisation of a STATIC variable: 1 when the caller is to run
 * it (and then calls vx_StaticInitEnd), 0 when it ran or is running here. */
int32_t vx_StaticInitBegin(int64_t* guard);
/* Belongs only to a vx_StaticInitBegin that returned 1, with the same guard. A 0 from there also
   covers an initialiser that reaches its own variable again, so in that case the variable may not
   be complete yet. */
void vx_StaticInitEnd(int64_t* guard);

/* ---- folders ---- */
int32_t vx_ChDir(VxStr* path);
int32_t vx_MkDir(VxStr* path);
int32_t vx_RmDir(VxStr* path);
int32_t vx_FileKill(VxStr* path);
int32_t vx_PathKind(const VxStr* path);

/* ---- wstring ---- */
wchar_t* vx_WstrAlloc(intptr_t n);
/* A wchar_t pointer has no len word and so no temporary mark like the one in VxStr. Nothing in the
   value says who must release it, so that knowledge has to rest with generated code. */
void vx_WstrDelete(wchar_t* w);
intptr_t vx_WstrLen(const wchar_t* w);
wchar_t* vx_WstrAssign(wchar_t* dst, intptr_t size, const wchar_t* src);
wchar_t* vx_WstrAssignFromA(wchar_t* dst, intptr_t size, const void* s, intptr_t n);
VxStr* vx_WstrAssignToA(void* dst, intptr_t size, const wchar_t* w, int32_t fill);
VxStr* vx_WstrAssignToAUtf8(void* dst, intptr_t size, const wchar_t* w, int32_t fill);
/* fill is intptr_t here but int32_t in the two calls above, which matters to generated code that
   declares these functions itself. */
VxStr* vx_WstrAssignToA_Init(void* dst, intptr_t size, const wchar_t* w, intptr_t fill);
int32_t vx_WstrCompare(const wchar_t* a, const wchar_t* b);
wchar_t* vx_WstrConcat(const wchar_t* a, const wchar_t* b);
/* The letters after Concat give the kinds in operand order: W then A here, A then W in
   vx_WstrConcatAW. The narrow operand has a size behind it, the wide one ends at its terminator. */
wchar_t* vx_WstrConcatWA(const wchar_t* a, const void* s, intptr_t n);
wchar_t* vx_WstrConcatAW(const void* s, intptr_t n, const wchar_t* b);
wchar_t* vx_WstrConcatAssign(wchar_t* dst, intptr_t size, const wchar_t* src);
void vx_WstrSwap(wchar_t* a, intptr_t an, wchar_t* b, intptr_t bn);
wchar_t* vx_StrToWstr(VxStr* s);
VxStr* vx_WstrToStr(const wchar_t* w);
wchar_t* vx_BoolToWstr(int8_t v);
wchar_t* vx_IntToWstr(int32_t v);
wchar_t* vx_UIntToWstr(uint32_t v);
wchar_t* vx_LongintToWstr(int64_t v);
wchar_t* vx_ULongintToWstr(uint64_t v);
wchar_t* vxa_Int128ToWstr(uint64_t lo, uint64_t hi);
wchar_t* vxa_UInt128ToWstr(uint64_t lo, uint64_t hi);
wchar_t* vx_FloatToWstr(float v);
wchar_t* vx_DoubleToWstr(double v);
wchar_t* vxa_WHEX128(uint64_t lo, uint64_t hi, int32_t d);
wchar_t* vxa_WOCT128(uint64_t lo, uint64_t hi, int32_t d);
wchar_t* vxa_WBIN128(uint64_t lo, uint64_t hi, int32_t d);
double vx_WstrVal(const wchar_t* w);
int32_t vx_WstrValInt(const wchar_t* w);
uint32_t vx_WstrValUInt(const wchar_t* w);
int64_t vx_WstrValLng(const wchar_t* w);
uint64_t vx_WstrValULng(const wchar_t* w);
int8_t vx_WstrValBool(const wchar_t* w);
wchar_t* vx_WstrLeft(const wchar_t* w, intptr_t n);
wchar_t* vx_WstrRight(const wchar_t* w, intptr_t n);
wchar_t* vx_WstrMid(const wchar_t* w, intptr_t start, intptr_t n);
wchar_t* vx_WstrTrim(const wchar_t* w);
wchar_t* vx_WstrLTrim(const wchar_t* w);
wchar_t* vx_WstrRTrim(const wchar_t* w);
wchar_t* vx_WstrTrimAny(const wchar_t* w, const wchar_t* s);
wchar_t* vx_WstrLTrimAny(const wchar_t* w, const wchar_t* s);
wchar_t* vx_WstrRTrimAny(const wchar_t* w, const wchar_t* s);
wchar_t* vx_WstrTrimEx(const wchar_t* w, const wchar_t* s);
wchar_t* vx_WstrLTrimEx(const wchar_t* w, const wchar_t* s);
wchar_t* vx_WstrRTrimEx(const wchar_t* w, const wchar_t* s);
wchar_t* vx_WstrUcase2(const wchar_t* w, int32_t mode);
wchar_t* vx_WstrLcase2(const wchar_t* w, int32_t mode);
wchar_t* vx_WstrSpace(intptr_t n);
wchar_t* vx_WstrFill1(intptr_t n, int32_t ch);
wchar_t* vx_WstrFill2(intptr_t n, const wchar_t* s);
wchar_t* vx_WstrChr(int32_t count, ...);
int32_t vx_WstrAsc(const wchar_t* w, intptr_t pos);
intptr_t vx_WstrInstr(intptr_t start, const wchar_t* w, const wchar_t* pat);
intptr_t vx_WstrInstrAny(intptr_t start, const wchar_t* w, const wchar_t* set);
intptr_t vx_WstrInstrRev(const wchar_t* w, const wchar_t* pat, intptr_t start);
intptr_t vx_WstrInstrRevAny(const wchar_t* w, const wchar_t* set, intptr_t start);
/* A bare pointer cannot tell how much room it has, so size is passed here although vx_StrAssignMid
   needs none. It is followed by two more integers of the same type, and a mix-up of size, start
   and len would compile. */
void vx_WstrAssignMid(wchar_t* dst, intptr_t size, intptr_t start, intptr_t len, const wchar_t* src);
/* Neither pointer has a size, so the field width can only come from the text dst already holds.
   dst must therefore be terminated before the call. */
void vx_WstrLset(wchar_t* dst, const wchar_t* src);
void vx_WstrRset(wchar_t* dst, const wchar_t* src);
wchar_t* vx_WstrHex_b(uint8_t v);
wchar_t* vx_WstrHex_s(uint16_t v);
wchar_t* vx_WstrHex_i(uint32_t v);
wchar_t* vx_WstrHex_l(uint64_t v);
wchar_t* vx_WstrHex_p(const void* v);
wchar_t* vx_WstrHexEx_b(uint8_t v, int32_t digits);
wchar_t* vx_WstrHexEx_s(uint16_t v, int32_t digits);
wchar_t* vx_WstrHexEx_i(uint32_t v, int32_t digits);
wchar_t* vx_WstrHexEx_l(uint64_t v, int32_t digits);
wchar_t* vx_WstrHexEx_p(const void* v, int32_t digits);
wchar_t* vx_WstrOct_b(uint8_t v);
wchar_t* vx_WstrOct_s(uint16_t v);
wchar_t* vx_WstrOct_i(uint32_t v);
wchar_t* vx_WstrOct_l(uint64_t v);
wchar_t* vx_WstrOct_p(const void* v);
wchar_t* vx_WstrOctEx_b(uint8_t v, int32_t digits);
wchar_t* vx_WstrOctEx_s(uint16_t v, int32_t digits);
wchar_t* vx_WstrOctEx_i(uint32_t v, int32_t digits);
wchar_t* vx_WstrOctEx_l(uint64_t v, int32_t digits);
wchar_t* vx_WstrOctEx_p(const void* v, int32_t digits);
wchar_t* vx_WstrBin_b(uint8_t v);
wchar_t* vx_WstrBin_s(uint16_t v);
wchar_t* vx_WstrBin_i(uint32_t v);
wchar_t* vx_WstrBin_l(uint64_t v);
wchar_t* vx_WstrBin_p(const void* v);
wchar_t* vx_WstrBinEx_b(uint8_t v, int32_t digits);
wchar_t* vx_WstrBinEx_s(uint16_t v, int32_t digits);
wchar_t* vx_WstrBinEx_i(uint32_t v, int32_t digits);
wchar_t* vx_WstrBinEx_l(uint64_t v, int32_t digits);
wchar_t* vx_WstrBinEx_p(const void* v, int32_t digits);

/* ---- ustring functions ---- */
VxStr* vx_UStrUcase(const void* s, intptr_t size);
VxStr* vx_UStrLcase(const void* s, intptr_t size);
VxStr* vx_UStrTrim(const void* s, intptr_t n);
VxStr* vx_UStrLTrim(const void* s, intptr_t n);
VxStr* vx_UStrRTrim(const void* s, intptr_t n);
VxStr* vx_UStrTrimAny(const void* s, intptr_t n, const void* k, intptr_t kn);
VxStr* vx_UStrLTrimAny(const void* s, intptr_t n, const void* k, intptr_t kn);
VxStr* vx_UStrRTrimAny(const void* s, intptr_t n, const void* k, intptr_t kn);
VxStr* vx_UStrTrimEx(const void* s, intptr_t n, const void* k, intptr_t kn);
VxStr* vx_UStrLTrimEx(const void* s, intptr_t n, const void* k, intptr_t kn);
VxStr* vx_UStrRTrimEx(const void* s, intptr_t n, const void* k, intptr_t kn);
VxStr* vx_UStrMid(const void* s, intptr_t size, intptr_t start, intptr_t len);
/* Takes a descriptor, as does vx_UStrRightD, whereas its neighbours accept an address with a size.
   A fixed-length operand has to be put into a descriptor first. */
VxStr* vx_UStrLeftD(VxStr* s, intptr_t n);
VxStr* vx_UStrRightD(VxStr* s, intptr_t n);
intptr_t vx_UStrInstr(intptr_t start, const void* s, intptr_t sn, const void* p, intptr_t pn);
intptr_t vx_UStrInstrAny(intptr_t start, const void* s, intptr_t sn, const void* p, intptr_t pn);
intptr_t vx_UStrInstrRev(const void* s, intptr_t sn, const void* p, intptr_t pn, intptr_t start);
intptr_t vx_UStrInstrRevAny(const void* s, intptr_t sn, const void* p, intptr_t pn, intptr_t start);
int32_t vx_UStrAsc(const void* s, intptr_t size, intptr_t pos);
void vx_UStrAssignMid(void* dst, intptr_t dstSize, intptr_t start, intptr_t len, const void* src, intptr_t srcSize);
void vx_UStrLset(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize);
void vx_UStrRset(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize);
VxStr* vxa_UStrQuote(const void* s, intptr_t size);

/* ---- objects, interfaces, hashing ---- */
int32_t vx_IsTypeOf(const void* obj, const void* record);
void* vxart_ObjIfaceFind(const void* obj, const void* idesc);
void* vxart_IfaceFind(const void* obj, const void* itab, const void* idesc);
/* Delivers through result and returns nothing, while vxart_IfaceFind returns its pointer. The
   forms with Obj in the name take no itab. The arguments are untyped pointers, so their order is
   not checked by the compiler. */
void vxart_IfaceTryCast(const void* obj, const void* itab, const void* idesc, void** result);
void vxart_ObjIfaceTryCast(const void* obj, const void* idesc, void** result);
void* vxart_IfaceTypeCast(const void* obj, const void* itab, const void* record);
void* vxart_ObjTypeCast(const void* obj, const void* record);
/* The hash is signed and may be negative. In C the remainder keeps the sign, so -7 % 16 is -7;
   convert to uint64_t before reducing a hash to a table index. */
int64_t vxa_HashBytes(const void* p, intptr_t n);
int64_t vxa_HashZ(const char* z);
int64_t vxa_HashW(const wchar_t* w);
int64_t vxa_HashStr(const void* s, intptr_t size);
int64_t vxa_HashUStr(const void* s, intptr_t size);
int64_t vxa_HashInt(int64_t v);
int64_t vxa_HashF64(double v);
int64_t vxa_HashF32(float v);
/* The one variable among these declarations. Generated code refers to it by link name, so its name
   and its size of three pointers, 24 bytes on a 64-bit target, must match the definition. */
extern void* __vx_ZTS6Object[3];

/* ---- PRINT USING ---- */
int32_t vx_PrintUsingInit(VxStr* fmt);
int32_t vx_LPrintUsingInit(VxStr* fmt);
/* Has no format argument: the format is given once to vx_PrintUsingInit or vx_LPrintUsingInit and
   stays in the runtime. The order is the init call, one call per value, then vx_PrintUsingEnd. */
int32_t vx_PrintUsingStr(int32_t fnum, VxStr* s, int32_t mask);
int32_t vx_PrintUsingUStr(int32_t fnum, VxStr* s, int32_t mask);
int32_t vx_PrintUsingWstr(int32_t fnum, const wchar_t* w, int32_t mask);
int32_t vx_PrintUsingSingle(int32_t fnum, float v, int32_t mask);
int32_t vx_PrintUsingDouble(int32_t fnum, double v, int32_t mask);
int32_t vx_PrintUsingLongint(int32_t fnum, int64_t v, int32_t mask);
int32_t vx_PrintUsingULongint(int32_t fnum, uint64_t v, int32_t mask);
int32_t vxa_PrintUsingInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask);
int32_t vxa_PrintUsingUInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask);
int32_t vx_PrintUsingBoolean(int32_t fnum, int8_t v, int32_t mask);
int32_t vx_PrintUsingEnd(int32_t fnum);

/* ---- run-time errors ---- */
int32_t vx_ErrorGetNum(void);
int32_t vx_ErrorSetNum(int32_t err);
int32_t vx_ErrorGetLineNum(void);
const char* vx_ErrorGetModName(void);
const char* vx_ErrorGetFuncName(void);
const char* vx_ErrorSetFuncName(const char* name);
const char* vx_ErrorSetModName(const char* name);
void* vx_ErrorSetHandler(void* handler);
void* vx_ErrorGetHandler(void);
/* C allows a jump to a buffer only while the function that called setjmp is still running. The
   setjmp call must therefore stand in the function that is to catch the error, not in a helper
   that returns. */
void* vx_ErrorJmpBuf(void);
/* Frames that own strings or arrays go on a per-thread chain while they
 * run (rt_error.c); an error passing through releases them. */
void vx_ErrorMarkFrame(void);
/* Control goes to an outer frame, so statements after the call do not run. What the current frame
   owns has to be reachable through the chain described above, not through code placed behind the
   call. */
VX_NORETURN void vx_ErrorUnwind(void);
/* An integer division by zero (or of the least value by -1) that generated
   code found before making it: raises SIGFPE as the fault would. */
VX_NORETURN void vx_ErrorDivideFault(void);
/* Takes the address of a frame's live flags and does nothing with it (see
   rt_error.c). */
void vx_ErrorKeepFrame(void* flags);
/* Takes no error number, unlike vx_ErrorThrowEx, so the number must already be in the runtime's
   state, where vx_ErrorSetNum puts one. vx_ErrorResume and vx_ErrorResumeNext take no arguments
   either and depend on the two resume addresses given when the error was thrown. */
void* vx_ErrorThrowAt(int32_t line, const char* file, void* resume, void* resumeNext);
void* vx_ErrorThrowEx(int32_t err, int32_t line, const char* file, void* resume, void* resumeNext);
void* vx_ErrorResume(void);
void* vx_ErrorResumeNext(void);
void* vx_ArrayBoundChkEx(intptr_t idx, intptr_t lo, intptr_t hi, int32_t line, const char* file, const char* name);
/* There is no lo argument, so the check cannot respect a lower bound that varies. Such arrays need
   vx_ArrayBoundChkEx, or an index that was shifted beforehand. */
void* vx_ArraySngBoundChkEx(intptr_t idx, intptr_t hi, int32_t line, const char* file, const char* name);
void* vx_ArrayDimensionChk(intptr_t dims, VxArray* a, int32_t line, const char* file, const char* name);
void* vx_NullPtrChk(const void* p, int32_t line, const char* file);
/* line is int64_t here but int32_t in vx_AssertWarn. Where arguments lie on a 32-bit stack, using
   the other width would shift func and expr. */
void vx_Assert(const char* file, int64_t line, const char* func, const char* expr);
void vx_AssertWarn(const char* file, int32_t line, const char* func, const char* expr);

/* ---- DATA / READ ---- */
void vx_DataRestore(const void* table);
/* The table is named only in vx_DataRestore, so the reading position is runtime state and the
   order of the reads decides which item a variable gets. With no return value, running out of
   items cannot be reported as a result. */
void vx_DataReadStr(void* dst, intptr_t size, int32_t fill);
void vx_DataReadWstr(wchar_t* dst, intptr_t len);
void vx_DataReadBool(int8_t* dst);
void vx_DataReadByte(int8_t* dst);
void vx_DataReadUByte(uint8_t* dst);
void vx_DataReadShort(int16_t* dst);
void vx_DataReadUShort(uint16_t* dst);
void vx_DataReadInt(int32_t* dst);
void vx_DataReadUInt(uint32_t* dst);
void vx_DataReadLongint(int64_t* dst);
void vx_DataReadULongint(uint64_t* dst);
void vx_DataReadSingle(float* dst);
void vx_DataReadDouble(double* dst);
void vxa_DataReadInt128(void* dst);

/* ---- ustring (UTF-16) ---- */
VxStr* vx_UStrInit(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill);
VxStr* vx_UStrAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill);
VxStr* vx_UStrConcatAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill);
VxStr* vx_UStrConcat(VxStr* dst, const void* a, intptr_t aSize, const void* b, intptr_t bSize);
/* The letters give the operand kinds in order, U for UTF-16 and A for narrow: a is the ustring
   here and b is in vx_UStrConcatAU. The three concatenations have identical C types, so the wrong
   one compiles and misreads the text. */
VxStr* vx_UStrConcatUA(VxStr* dst, const void* a, intptr_t aSize, const void* b, intptr_t bSize);
VxStr* vx_UStrConcatAU(VxStr* dst, const void* a, intptr_t aSize, const void* b, intptr_t bSize);
int32_t vx_UStrCompare(const void* a, intptr_t aSize, const void* b, intptr_t bSize);
/* Counts UTF-16 units, not characters. U+1F600 is stored as the pair D83D DE00 and counts as 2. */
intptr_t vx_UStrLen(const void* s, intptr_t size);
void vx_UStrDelete(VxStr* s);
VxStr* vx_UStrAllocTempResult(VxStr* slot);
void vx_UStrSwap(void* a, intptr_t aSize, void* b, intptr_t bSize);
VxStr* vx_StrToUStr(const void* s, intptr_t size);
VxStr* vx_UStrToStr(const void* s, intptr_t size);
/* Assignment and initialisation share this function, where two ustrings have vx_UStrAssign and
   vx_UStrInit. init must state truthfully whether dst holds an earlier value: a fresh descriptor
   contains arbitrary bits, and releasing its data would free a wild pointer. */
VxStr* vx_UStrAssignFromA(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill, int32_t init);
VxStr* vx_UStrAssignToA(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill, int32_t init);
/* The destination is measured by dstLen, not by a byte size as in the other calls. Ten wchar_t
   take 20 bytes on Windows and 40 on Linux, so the units must not be mixed. */
VxStr* vx_UStrAssignToW(void* dst, intptr_t dstLen, const void* src, intptr_t srcSize);
VxStr* vx_WstrToUStr(const wchar_t* w);

/* ---- the console screen (rt_console.c) ---- */
void vx_Cls(int32_t mode);
int32_t vx_Locate(int32_t row, int32_t col, int32_t cursor, int32_t a4, int32_t a5);
/* The extra argument records which colours the statement left out. The colours cannot show it
   themselves, as 0 is a usable colour number. */
int32_t vx_Color(int32_t fg, int32_t bg, int32_t omitted);
int32_t vx_Width(int32_t cols, int32_t rows);
int32_t vx_WidthDev(VxStr* dev, int32_t width);
int32_t vx_ConsoleView(int32_t top, int32_t bottom);
int32_t vx_Pos(int32_t n);
int32_t vx_GetX(void);
int32_t vx_GetY(void);
/* Column first, then row, the opposite of vx_Locate. */
int32_t vx_ReadXY(int32_t col, int32_t row, int32_t flag);
VxStr* vx_Inkey(void);
int32_t vx_Getkey(void);
int32_t vx_Multikey(int32_t scancode);
int32_t vx_GetMouse(int32_t* x, int32_t* y, int32_t* wheel, int32_t* buttons, int32_t* clip);
/* The same query as vx_GetMouse for 64-bit variables. The 32 and 64 forms in this header exist
   because results are stored through pointers, where no conversion takes place. */
int32_t vx_GetMouse64(int64_t* x, int64_t* y, int64_t* wheel, int64_t* buttons, int64_t* clip);
int32_t vx_SetMouse(int32_t x, int32_t y, int32_t cursor, int32_t clip);
void vx_Beep(void);
int32_t vx_SleepEx(int32_t ms, int32_t k);
int32_t vx_PageSet(int32_t work, int32_t visible);

/* ---- the printer (rt_lpt.c) ---- */
int32_t vx_LPos(int32_t n);

/* ---- the graphics screen (rt_gfx*.c) ---- */
int32_t vx_GfxScreenRes(int32_t w, int32_t h, int32_t depth, int32_t pages, int32_t flags, int32_t rate);
int32_t vx_GfxScreen(int32_t mode, int32_t depth, int32_t pages, int32_t flags, int32_t rate);
int32_t vx_GfxScreenQB(int32_t mode, int32_t active, int32_t visible);
int32_t vx_GfxPageSet(int32_t work, int32_t visible);
int32_t vx_PageCopy(int32_t src, int32_t dst);
int32_t vx_GfxFlip(int32_t src, int32_t dst);
void vx_GfxLock(void);
void vx_GfxUnlock(int32_t start, int32_t finish);
int32_t vx_GfxWaitVSync(void);
void* vx_GfxScreenPtr(void);
/* Coordinates are float, which represents whole numbers exactly only up to 16777216. Through this
   prototype an integer argument is converted; a caller without it would pass other bits. */
void vx_GfxPset(void* target, float x, float y, int32_t colour, int32_t coord, int32_t preset);
void vx_GfxLine(void* target, float x1, float y1, float x2, float y2, int32_t colour, int32_t type, int32_t style,
                int32_t coord);
void vx_GfxEllipse(void* target, float x, float y, float radius, int32_t colour, float aspect, float start, float end,
                   int32_t fill, int32_t coord);
void vx_GfxPaint(void* target, float x, float y, int32_t colour, int32_t border, VxStr* pattern, int32_t patMode,
                 int32_t coord);
void vx_GfxDraw(void* target, VxStr* cmd);
intptr_t vx_GfxDrawString(void* target, float x, float y, int32_t coord, VxStr* text, int32_t colour, void* font,
                          int32_t mode, void* handler, void* blender, void* param);
/* No size is given for buffer, so the caller alone is responsible for making it large enough for
   the rectangle. The last parameter keeps its place in the argument list that generated code
   passes. */
int32_t vx_GfxGet(void* target, float x1, float y1, float x2, float y2, void* buffer, int32_t coord, void* unused);
/* Target coordinates are float, while the part of the source is chosen with integers. handler is a
   void*, so the compiler does not check that it has the VX_PUT_HANDLER signature through which the
   blit functions are declared. */
int32_t vx_GfxPut(void* target, float x, float y, void* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t coord, int32_t mode, void* handler, int32_t alpha, void* blender, void* param);
int32_t vx_GfxPoint(void* buffer, float x, float y);
float vx_GfxCursor(int32_t n);
float vx_GfxPMap(float c, int32_t fn);
void vx_GfxView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t border, int32_t flags);
void vx_GfxWindow(float x1, float y1, float x2, float y2, int32_t flags);
void vx_GfxPalette(int32_t index, int32_t a, int32_t g, int32_t b);
void vx_GfxPaletteGet(int32_t index, int32_t* a, int32_t* g, int32_t* b);
void vx_GfxPaletteGet64(int32_t index, int64_t* a, int64_t* g, int64_t* b);
/* Only the address is passed, so the array must hold an entry for each palette index that is read;
   its length cannot be checked here. */
void vx_GfxPaletteUsing(int32_t* arr);
void vx_GfxPaletteUsing64(int64_t* arr);
void vx_GfxPaletteGetUsing(int32_t* arr);
void vx_GfxPaletteGetUsing64(int64_t* arr);
void* vx_GfxImageCreate(int32_t w, int32_t h, int32_t colour, int32_t depth, int32_t flags);
void* vx_GfxImageCreateQB(int32_t w, int32_t h, int32_t colour, int32_t depth, int32_t flags);
void vx_GfxImageDestroy(const void* img);
int32_t vx_GfxImageInfo32(const void* img, int32_t* w, int32_t* h, int32_t* bpp, int32_t* pitch, void** px,
                          int32_t* size);
int32_t vx_GfxImageInfo64(const void* img, int64_t* w, int64_t* h, int64_t* bpp, int64_t* pitch, void** px,
                          int64_t* size);
/* Converts a single row and knows no pitch. For a whole image the caller loops over the rows and
   advances src and dst by their own pitches. */
void vx_GfxImageConvertRow(const void* src, int32_t srcbpp, void* dst, int32_t dstbpp, int32_t w, int32_t isrgba);
int32_t vx_GfxBsave(VxStr* file, void* src, int32_t size, void* pal);
int32_t vx_GfxBload(VxStr* file, void* dest, void* pal);
int32_t vx_GfxScreenList(int32_t depth);
void vx_GfxScreenInfo32(int32_t* w, int32_t* h, int32_t* depth, int32_t* bpp, int32_t* pitch, int32_t* rate,
                        VxStr* driver);
void vx_GfxScreenInfo64(int64_t* w, int64_t* h, int64_t* depth, int64_t* bpp, int64_t* pitch, int64_t* rate,
                        VxStr* driver);
void vx_GfxSetWindowTitle(VxStr* title);
int32_t vx_GfxEvent(void* e);
int32_t vx_GfxGetJoystick(int32_t id, int64_t* buttons, float* a1, float* a2, float* a3, float* a4, float* a5,
                          float* a6, float* a7, float* a8);
void* vx_GfxGetGLProcAddress(const char* name);
void vx_GfxControl_i32(int32_t item, int32_t* a, int32_t* b, int32_t* c, int32_t* d);
void vx_GfxControl_i64(int32_t item, int64_t* a, int64_t* b, int64_t* c, int64_t* d);
void vx_GfxControl_s(int32_t item, VxStr* s);
/* The result is wider than the byte a port delivers, which leaves values outside 0 to 255 free for
   something other than data. */
int32_t vx_In(uint16_t port);
int32_t vx_Out(uint16_t port, uint8_t value);
int32_t vx_Wait(uint16_t port, int32_t andMask, int32_t xorMask);
/* The blit handlers of PUT's modes (see README.md). */
#define VX_PUT_HANDLER(name)                                                                                   \
  void name(uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t srcPitch, int32_t dstPitch, int32_t packed, \
            void* blender, void* param)
/* The macro ends without a semicolon, so it can head a prototype, as here, or a definition with a
   body. The ten handlers share it, hence a changed parameter reaches them together and one pointer
   type calls them all. Row y starts at src + y * srcPitch and dst + y * dstPitch; the pitches are
   separate because the two images can differ in width. */
VX_PUT_HANDLER(vx_hPutTrans);
VX_PUT_HANDLER(vx_hPutPSet);
VX_PUT_HANDLER(vx_hPutPReset);
VX_PUT_HANDLER(vx_hPutAnd);
VX_PUT_HANDLER(vx_hPutOr);
VX_PUT_HANDLER(vx_hPutXor);
VX_PUT_HANDLER(vx_hPutAlpha);
VX_PUT_HANDLER(vx_hPutBlend);
VX_PUT_HANDLER(vx_hPutAdd);
VX_PUT_HANDLER(vx_hPutCustom);

#ifdef __cplusplus
}
#endif

#endif
