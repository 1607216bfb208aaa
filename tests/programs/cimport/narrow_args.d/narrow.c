#include "narrow.h"

/* An optimising C compiler trusts the caller to have extended a small
   integer argument to 32 bits, and reads the register whole. The callees
   below do exactly that on x86-64, whatever this file is compiled with. */
#if defined(__x86_64__)
#define WHOLE_REGISTER(name, type) \
  __attribute__((naked)) int name(type v) { __asm__("movl %edi, %eax\n\tret"); }
#else
#define WHOLE_REGISTER(name, type) \
  int name(type v) { return v; }
#endif

WHOLE_REGISTER(take_schar, signed char)
WHOLE_REGISTER(take_short, short)
WHOLE_REGISTER(take_uchar, unsigned char)
WHOLE_REGISTER(take_ushort, unsigned short)

#if defined(__x86_64__)
__attribute__((naked)) int take_bool(bool b) { __asm__("movl %edi, %eax\n\tret"); }
/* a in edi, b in esi, c in edx, d in ecx, each already extended. */
__attribute__((naked)) long long take_mixed(signed char a, unsigned short b, short c, unsigned char d) {
  __asm__("movslq %edi, %rax\n\t"
          "imulq $1000000000, %rax, %rax\n\t"
          "movslq %esi, %rsi\n\t"
          "imulq $100000, %rsi, %rsi\n\t"
          "addq %rsi, %rax\n\t"
          "movslq %edx, %rdx\n\t"
          "imulq $10, %rdx, %rdx\n\t"
          "addq %rdx, %rax\n\t"
          "movslq %ecx, %rcx\n\t"
          "addq %rcx, %rax\n\t"
          "ret");
}
#else
int take_bool(bool b) { return b; }
long long take_mixed(signed char a, unsigned short b, short c, unsigned char d) {
  return a * 1000000000LL + b * 100000LL + c * 10LL + d;
}
#endif

signed char give_schar(int v) { return (signed char)v; }
unsigned short give_ushort(int v) { return (unsigned short)v; }
