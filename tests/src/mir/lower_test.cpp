// Lowering of whole programs: the exact MIR text of small programs, the
// skip sites of constructs that are not lowered, the lowering statistics
// and their report, and the repair of blocks left without a terminator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/mir/lowerer.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace lower_test {

using testing::LoweredUnit;

struct ProgramCase {
  const char* name;
  const char* source;
  const char* mir;
};

// Each program lowers to exactly this MIR text, verifies clean and records
// no skip site.
const ProgramCase kPrograms[] = {
    {"PrintStringLiteral",
     R"(print "hello"
)",
     R"(global str $str0 "hello"
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str0, 5)
    call.rtl void vx_PrintString(0, %4, 1)
    %5 = const i32 0
    call.rtl void vx_End(%5)
    %6 = load @$tmp0
    ret %6
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare ptr vx_StrAllocTempDescZEx(ptr $0, i64 $1)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"PrintNumbersAndLineEnd",
     R"(print 42; 1.5
print
)",
     R"(func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = const i64 42
    call.rtl void vx_PrintLongint(0, %4, 0)
    %5 = const f64 1.5
    call.rtl void vx_PrintDouble(0, %5, 1)
    call.rtl void vx_PrintVoid(0, 1)
    %6 = const i32 0
    call.rtl void vx_End(%6)
    %7 = load @$tmp0
    ret %7
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_PrintLongint(i32 $0, i64 $1, i32 $2)
declare void vx_PrintDouble(i32 $0, f64 $1, i32 $2)
declare void vx_PrintVoid(i32 $0, i32 $1)
declare void vx_End(i32 $0)
)"},
    {"LocalsAndIntegerArithmetic",
     R"(sub calc
  dim a as long = 7
  dim b as long
  b = a * 3 - 1
  print b \ 2, b mod 4
end sub
calc
)",
     R"(func void CALC() {
  local i32 a
  local i32 b
  entry0:
    %1 = alloca ptr a
    %2 = const i64 7
    %3 = trunc %2
    store @a, %3
    %4 = alloca ptr b
    %5 = call.rtl ptr memset(@b, 0, 4)
    %6 = load @a
    %7 = const i64 3
    %8 = sext %6
    %9 = mul %8, %7
    %10 = const i64 1
    %11 = sub %9, %10
    %12 = trunc %11
    store @b, %12
    %13 = load @b
    %14 = const i64 2
    %15 = sext %13
    %16 = sdiv %15, %14
    call.rtl void vx_PrintLongint(0, %16, 2)
    %17 = load @b
    %18 = const i64 4
    %19 = sext %17
    %20 = srem %19, %18
    call.rtl void vx_PrintLongint(0, %20, 1)
    ret
}
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare void vx_PrintLongint(i32 $0, i64 $1, i32 $2)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void CALC()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"WhileAndIfElseIfElse",
     R"(sub loop3
  dim i as integer
  while i < 3
    i += 1
  wend
  if i = 3 then
    print "three"
  elseif i > 3 then
    print "more"
  else
    print "less"
  end if
end sub
loop3
)",
     R"(global str $str0 "three"
global str $str1 "more"
global str $str2 "less"
func void LOOP3() {
  local i64 i
  entry0:
    %1 = alloca ptr i
    %2 = call.rtl ptr memset(@i, 0, 8)
    br while.head1
  while.head1:
    %3 = load @i
    %4 = const i64 3
    %5 = icmp.slt %3, %4
    condbr %5, while.body2, while.exit3
  while.body2:
    %6 = load @i
    %7 = const i64 1
    %8 = add %6, %7
    store @i, %8
    br while.head1
  while.exit3:
    %9 = load @i
    %10 = const i64 3
    %11 = icmp.eq %9, %10
    condbr %11, if.then5, if.else6
  if.join4:
    ret
  if.then5:
    %12 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str0, 5)
    call.rtl void vx_PrintString(0, %12, 1)
    br if.join4
  if.else6:
    %13 = load @i
    %14 = const i64 3
    %15 = icmp.sgt %13, %14
    condbr %15, if.then7, if.else8
  if.then7:
    %16 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str1, 4)
    call.rtl void vx_PrintString(0, %16, 1)
    br if.join4
  if.else8:
    %17 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str2, 4)
    call.rtl void vx_PrintString(0, %17, 1)
    br if.join4
}
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare ptr vx_StrAllocTempDescZEx(ptr $0, i64 $1)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void LOOP3()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"FunctionWithParametersAndResult",
     R"(function add(a as integer, b as integer) as integer
  return a + b
end function
print add(1, 2)
)",
     R"(func i64 ADD(i64 $0, i64 $1) {
  local i64 $tmp0
  local i64 a
  local i64 b
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i64 0
    store @$tmp0, %2
    %3 = alloca ptr a
    store @a, $0
    %4 = alloca ptr b
    store @b, $1
    %5 = load @a
    %6 = load @b
    %7 = add %5, %6
    ret %7
}
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = const i64 2
    %5 = const i64 1
    %6 = call i64 ADD(%5, %4)
    call.rtl void vx_PrintLongint(0, %6, 1)
    %7 = const i32 0
    call.rtl void vx_End(%7)
    %8 = load @$tmp0
    ret %8
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_PrintLongint(i32 $0, i64 $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"StringVariablesAndConcatenation",
     R"(function twice(byref s as string) as string
  return s & s
end function
sub show
  dim s as string = "ab"
  s = s & "cd"
  print twice(s)
end sub
show
)",
     R"(global str $str0 "ab"
global str $str1 "cd"
global tls var ptr vxh_frameTop
global str $str3 "s"
func ptr TWICE(ptr $0) {
  local agg $tmp0 size 24
  local ptr s
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i64 0
    store @$tmp0, %2
    %3 = field.addr @$tmp0, 8
    %4 = const i64 0
    store %3, %4
    %5 = field.addr @$tmp0, 16
    %6 = const i64 0
    store %5, %6
    %7 = alloca ptr s
    store @s, $0
    %8 = load @s
    %9 = load @s
    %10 = const ptr 0
    call.rtl void vx_StrAssignJoin3(@$tmp0, -1, %8, -1, %9, -1, %10, 0)
    %11 = call.rtl ptr vx_StrAllocTempResult(@$tmp0)
    ret %11
}
declare void vx_StrAssignJoin3(ptr $0, i64 $1, ptr $2, i64 $3, ptr $4, i64 $5, ptr $6, i64 $7)
declare ptr vx_StrAllocTempResult(ptr $0)
func void SHOW() {
  local agg s size 24
  local agg $tmp1 size 24
  entry0:
    %7 = load @@vxh_frameTop
    store @$tmp1, %7
    %8 = field.addr @$tmp1, 8
    store %8, @@$str3
    %9 = field.addr @$tmp1, 16
    store %9, @s
    store @@vxh_frameTop, @$tmp1
    %2 = call.rtl ptr memset(@s, 0, 24)
    %1 = alloca ptr s
    %3 = call.rtl ptr vx_StrInit(@s, -1, @@$str0, 3, 0)
    %4 = call.rtl ptr vx_StrConcatAssign(@s, -1, @@$str1, 3, 0)
    %5 = call ptr TWICE(@s)
    call.rtl void vx_PrintString(0, %5, 1)
    call.rtl void vx_StrDelete(@s)
    %6 = alloca ptr $tmp1
    %10 = load @$tmp1
    store @@vxh_frameTop, %10
    ret
}
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare ptr vx_StrInit(ptr $0, i64 $1, ptr $2, i64 $3, i32 $4)
declare ptr vx_StrConcatAssign(ptr $0, i64 $1, ptr $2, i64 $3, i32 $4)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
declare void vx_StrDelete(ptr $0)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void SHOW()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"UnsignedResultAndResultAssignment",
     R"(function widen(v as ulong) as longint
  return v
end function
function flag(n as long) as boolean
  flag = n > 2
end function
print widen(3000000000), flag(5)
)",
     R"(func i64 WIDEN(i32 $0) {
  local i64 $tmp0
  local i32 v
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i64 0
    store @$tmp0, %2
    %3 = alloca ptr v
    store @v, $0
    %4 = load @v
    %5 = zext %4
    ret %5
}
func i8 FLAG(i32 $0) {
  local i8 $tmp0
  local i32 n
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i8 0
    store @$tmp0, %2
    %3 = alloca ptr n
    store @n, $0
    %4 = load @n
    %5 = const i64 2
    %6 = sext %4
    %7 = icmp.sgt %6, %5
    %8 = neg %7
    %9 = const i64 0
    %10 = icmp.ne %8, %9
    store @$tmp0, %10
    %11 = load @$tmp0
    ret %11
}
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = const i64 3000000000
    %5 = trunc %4
    %6 = call i64 WIDEN(%5)
    call.rtl void vx_PrintLongint(0, %6, 2)
    %7 = const i64 5
    %8 = trunc %7
    %9 = call i8 FLAG(%8)
    call.rtl void vx_PrintBool(0, %9, 1)
    %10 = const i32 0
    call.rtl void vx_End(%10)
    %11 = load @$tmp0
    ret %11
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_PrintLongint(i32 $0, i64 $1, i32 $2)
declare void vx_PrintBool(i32 $0, i8 $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"ModuleVariablesForAndDoLoops",
     R"(dim total as long
dim k as long
for k = 1 to 10 step 2
  total += k
next
do
  total -= 1
loop until total < 20
print total
)",
     R"(global var i32 TOTAL
global var i32 K
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  local i32 $tmp1
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = const i64 1
    %5 = trunc %4
    %6 = const i64 2
    %7 = trunc %6
    %8 = alloca ptr $tmp1
    store @$tmp1, %7
    store @@K, %5
    br for.head1
  for.head1:
    %9 = load @@K
    %10 = const i64 10
    %11 = trunc %10
    %12 = icmp.sle %9, %11
    condbr %12, for.body2, for.exit4
  for.body2:
    %13 = load @@TOTAL
    %14 = load @@K
    %15 = add %13, %14
    store @@TOTAL, %15
    br for.step3
  for.step3:
    %16 = load @@K
    %17 = const i64 10
    %18 = trunc %17
    %19 = load @$tmp1
    %20 = sext %19
    %21 = sext %16
    %22 = add %21, %20
    %23 = sext %18
    %24 = icmp.sle %22, %23
    condbr %24, for.more5, for.last6
  for.exit4:
    br do.body8
  for.more5:
    %25 = add nsw %16, %19
    store @@K, %25
    br for.body2
  for.last6:
    %26 = add %16, %19
    store @@K, %26
    br for.exit4
  do.head7:
    %27 = load @@TOTAL
    %28 = const i64 20
    %29 = sext %27
    %30 = icmp.slt %29, %28
    condbr %30, do.exit9, do.body8
  do.body8:
    %31 = load @@TOTAL
    %32 = const i64 1
    %33 = trunc %32
    %34 = sub %31, %33
    store @@TOTAL, %34
    br do.head7
  do.exit9:
    %35 = load @@TOTAL
    call.rtl void vx_PrintInt(0, %35, 1)
    %36 = const i32 0
    call.rtl void vx_End(%36)
    %37 = load @$tmp0
    ret %37
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_PrintInt(i32 $0, i32 $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"SelectCaseWithListsRangesAndIs",
     R"(sub pick(n as long)
  select case n
  case 1, 2
    print "low"
  case 3 to 5
    print "mid"
  case is > 10
    print "big"
  case else
    print "other"
  end select
end sub
pick 4
)",
     R"(global str $str0 "low"
global str $str1 "mid"
global str $str2 "big"
global str $str3 "other"
func void PICK(i32 $0) {
  local i32 n
  local i32 $tmp1
  entry0:
    %1 = alloca ptr n
    store @n, $0
    %2 = load @n
    %3 = alloca ptr $tmp1
    store @$tmp1, %2
    %4 = const i64 1
    %5 = trunc %4
    %6 = load @$tmp1
    %7 = icmp.eq %6, %5
    condbr %7, sel.body2, sel.alt4
  sel.join1:
    ret
  sel.body2:
    %12 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str0, 3)
    call.rtl void vx_PrintString(0, %12, 1)
    br sel.join1
  sel.next3:
    %13 = const i64 3
    %14 = trunc %13
    %15 = load @$tmp1
    %16 = icmp.sge %15, %14
    %17 = const i64 5
    %18 = trunc %17
    %19 = load @$tmp1
    %20 = icmp.sle %19, %18
    %21 = and %16, %20
    condbr %21, sel.body5, sel.next6
  sel.alt4:
    %8 = const i64 2
    %9 = trunc %8
    %10 = load @$tmp1
    %11 = icmp.eq %10, %9
    condbr %11, sel.body2, sel.next3
  sel.body5:
    %22 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str1, 3)
    call.rtl void vx_PrintString(0, %22, 1)
    br sel.join1
  sel.next6:
    %23 = const i64 10
    %24 = trunc %23
    %25 = load @$tmp1
    %26 = icmp.sgt %25, %24
    condbr %26, sel.body7, sel.next8
  sel.body7:
    %27 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str2, 3)
    call.rtl void vx_PrintString(0, %27, 1)
    br sel.join1
  sel.next8:
    %28 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str3, 5)
    call.rtl void vx_PrintString(0, %28, 1)
    br sel.join1
}
declare ptr vx_StrAllocTempDescZEx(ptr $0, i64 $1)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = const i64 4
    %5 = trunc %4
    call void PICK(%5)
    %6 = const i32 0
    call.rtl void vx_End(%6)
    %7 = load @$tmp0
    ret %7
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"AndAlsoOrElse",
     R"(function both(a as long, b as long) as long
  return a > 0 andalso b > 0
end function
function either(a as long, b as long) as long
  return a > 0 orelse b > 0
end function
print both(1, 2); either(0, 0)
)",
     R"(func i32 BOTH(i32 $0, i32 $1) {
  local i32 $tmp0
  local i32 a
  local i32 b
  local i64 $tmp3
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = alloca ptr a
    store @a, $0
    %4 = alloca ptr b
    store @b, $1
    %5 = alloca ptr $tmp3
    %6 = load @a
    %7 = const i64 0
    %8 = sext %6
    %9 = icmp.sgt %8, %7
    %10 = neg %9
    condbr %10, sc.rhs1, sc.short2
  sc.rhs1:
    %11 = load @b
    %12 = const i64 0
    %13 = sext %11
    %14 = icmp.sgt %13, %12
    %15 = neg %14
    %16 = const i64 0
    %17 = icmp.ne %15, %16
    %18 = zext %17
    %19 = neg %18
    store @$tmp3, %19
    br sc.join3
  sc.short2:
    %20 = const i64 0
    store @$tmp3, %20
    br sc.join3
  sc.join3:
    %21 = load @$tmp3
    %22 = trunc %21
    ret %22
}
func i32 EITHER(i32 $0, i32 $1) {
  local i32 $tmp0
  local i32 a
  local i32 b
  local i64 $tmp3
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = alloca ptr a
    store @a, $0
    %4 = alloca ptr b
    store @b, $1
    %5 = alloca ptr $tmp3
    %6 = load @a
    %7 = const i64 0
    %8 = sext %6
    %9 = icmp.sgt %8, %7
    %10 = neg %9
    condbr %10, sc.short2, sc.rhs1
  sc.rhs1:
    %11 = load @b
    %12 = const i64 0
    %13 = sext %11
    %14 = icmp.sgt %13, %12
    %15 = neg %14
    %16 = const i64 0
    %17 = icmp.ne %15, %16
    %18 = zext %17
    %19 = neg %18
    store @$tmp3, %19
    br sc.join3
  sc.short2:
    %20 = const i64 -1
    store @$tmp3, %20
    br sc.join3
  sc.join3:
    %21 = load @$tmp3
    %22 = trunc %21
    ret %22
}
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = const i64 2
    %5 = trunc %4
    %6 = const i64 1
    %7 = trunc %6
    %8 = call i32 BOTH(%7, %5)
    call.rtl void vx_PrintInt(0, %8, 0)
    %9 = const i64 0
    %10 = trunc %9
    %11 = const i64 0
    %12 = trunc %11
    %13 = call i32 EITHER(%12, %10)
    call.rtl void vx_PrintInt(0, %13, 1)
    %14 = const i32 0
    call.rtl void vx_End(%14)
    %15 = load @$tmp0
    ret %15
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_PrintInt(i32 $0, i32 $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"LenSizeofStrChrAndNumberText",
     R"(sub texts
  dim s as string = "ab"
  dim n as integer = 7
  print len(s); len("xyz"); sizeof(long)
  print "n = " & n
  print str(n) & chr(n)
end sub
texts
)",
     R"(global str $str0 "ab"
global str $str1 "n = "
func void TEXTS() {
  local agg s size 24
  local i64 n
  local agg $tmp2 size 24
  local agg $tmp3 size 24
  entry0:
    %2 = call.rtl ptr memset(@s, 0, 24)
    %1 = alloca ptr s
    %3 = call.rtl ptr vx_StrInit(@s, -1, @@$str0, 3, 0)
    %4 = alloca ptr n
    %5 = const i64 7
    store @n, %5
    %6 = field.addr @s, 8
    %7 = load %6
    %8 = const i64 9223372036854775807
    %9 = and %7, %8
    call.rtl void vx_PrintLongint(0, %9, 0)
    %10 = const i64 3
    call.rtl void vx_PrintLongint(0, %10, 0)
    %11 = const i64 4
    call.rtl void vx_PrintLongint(0, %11, 1)
    %12 = alloca ptr $tmp2
    %13 = const i64 0
    store @$tmp2, %13
    %14 = field.addr @$tmp2, 8
    %15 = const i64 0
    store %14, %15
    %16 = field.addr @$tmp2, 16
    %17 = const i64 0
    store %16, %17
    %18 = load @n
    %19 = call.rtl ptr vx_LongintToStr(%18)
    %20 = call.rtl ptr vx_StrConcat(@$tmp2, @@$str1, 5, %19, -1)
    call.rtl void vx_PrintString(0, @$tmp2, 1)
    %21 = alloca ptr $tmp3
    %22 = const i64 0
    store @$tmp3, %22
    %23 = field.addr @$tmp3, 8
    %24 = const i64 0
    store %23, %24
    %25 = field.addr @$tmp3, 16
    %26 = const i64 0
    store %25, %26
    %27 = load @n
    %28 = call.rtl ptr vx_LongintToStr(%27)
    %29 = load @n
    %30 = call.rtl ptr vx_CHR(1, %29)
    %31 = call.rtl ptr vx_StrConcat(@$tmp3, %28, -1, %30, -1)
    call.rtl void vx_PrintString(0, @$tmp3, 1)
    call.rtl void vx_StrDelete(@s)
    ret
}
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare ptr vx_StrInit(ptr $0, i64 $1, ptr $2, i64 $3, i32 $4)
declare void vx_PrintLongint(i32 $0, i64 $1, i32 $2)
declare ptr vx_LongintToStr(i64 $0)
declare ptr vx_StrConcat(ptr $0, ptr $1, i64 $2, ptr $3, i64 $4)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
declare ptr vx_CHR(i32 $0, ...)
declare void vx_StrDelete(ptr $0)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void TEXTS()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"GotoBackToALabel",
     R"(dim i as long
again:
i += 1
if i < 3 then goto again
print i
)",
     R"(global var i32 I
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    br lbl.again1
  lbl.again1:
    %4 = load @@I
    %5 = const i64 1
    %6 = trunc %5
    %7 = add %4, %6
    store @@I, %7
    %8 = load @@I
    %9 = const i64 3
    %10 = sext %8
    %11 = icmp.slt %10, %9
    condbr %11, if.then3, if.else4
  if.join2:
    %12 = load @@I
    call.rtl void vx_PrintInt(0, %12, 1)
    %13 = const i32 0
    call.rtl void vx_End(%13)
    %14 = load @$tmp0
    ret %14
  if.then3:
    br lbl.again1
  if.else4:
    br if.join2
  goto.after5:
    br if.join2
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_PrintInt(i32 $0, i32 $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    // END ends its block; what follows is lowered into an unreachable one.
    {"EndOpensAnUnreachableBlock",
     R"(dim i as long
end 3
i = 1
)",
     R"(global var i32 I
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = const i64 3
    %5 = trunc %4
    call.rtl void vx_End(%5)
    unreachable
  end.after1:
    %6 = const i64 1
    %7 = trunc %6
    store @@I, %7
    %8 = const i32 0
    call.rtl void vx_End(%8)
    %9 = load @$tmp0
    ret %9
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"DeferAndExitScope",
     R"(sub s
  defer print "bye"
  print "hi"
  scope
    dim t as string = "x"
    exit scope
    print t
  end scope
end sub
s
)",
     R"(global str $str0 "hi"
global str $str1 "x"
global str $str2 "bye"
func void S() {
  local agg t size 24
  entry0:
    %3 = call.rtl ptr memset(@t, 0, 24)
    %1 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str0, 2)
    call.rtl void vx_PrintString(0, %1, 1)
    %2 = alloca ptr t
    %4 = call.rtl ptr vx_StrInit(@t, -1, @@$str1, 2, 0)
    call.rtl void vx_StrDelete(@t)
    br scope.exit1
  scope.exit1:
    %5 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str2, 3)
    call.rtl void vx_PrintString(0, %5, 1)
    ret
}
declare ptr vx_StrAllocTempDescZEx(ptr $0, i64 $1)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare ptr vx_StrInit(ptr $0, i64 $1, ptr $2, i64 $3, i32 $4)
declare void vx_StrDelete(ptr $0)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void S()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"FixedLengthAndZstringBuffers",
     R"(sub fixed
  dim s as string * 5 = "ab"
  dim z as zstring * 8
  z = "hey"
  print s; z
end sub
fixed
)",
     R"(global str $str0 "ab"
global str $str1 "hey"
func void FIXED() {
  local agg s size 5
  local agg z size 8
  entry0:
    %1 = alloca ptr s
    %2 = call.rtl ptr memset(@s, 32, 5)
    %3 = const i64 -9223372036854775803
    %4 = call.rtl ptr vx_StrAssign(@s, %3, @@$str0, 3, -1)
    %5 = alloca ptr z
    %6 = call.rtl ptr memset(@z, 0, 8)
    %7 = call.rtl ptr vx_StrAssign(@z, 8, @@$str1, 4, 0)
    %8 = const i64 -9223372036854775803
    %9 = call.rtl ptr vx_StrAllocTempDescF(@s, %8)
    call.rtl void vx_PrintString(0, %9, 0)
    %10 = call.rtl ptr vx_StrAllocTempDescZ(@z)
    call.rtl void vx_PrintString(0, %10, 1)
    ret
}
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare ptr vx_StrAssign(ptr $0, i64 $1, ptr $2, i64 $3, i32 $4)
declare ptr vx_StrAllocTempDescF(ptr $0, i64 $1)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
declare ptr vx_StrAllocTempDescZ(ptr $0)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void FIXED()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    // The record's string makes it need an implicit constructor and
    // destructor, called by name and generated once at the end of the unit.
    {"RecordFieldsAndTheirImplicitMembers",
     R"(type pt
  x as long
  y as double
  n as string
end type
sub f
  dim p as pt
  p.x = 3
  p.y = p.x * 1.5
  p.n = "pt"
  print p.x; p.y; p.n
end sub
f
)",
     R"(global str $str0 "pt"
func void F() {
  local agg p size 40
  entry0:
    %1 = alloca ptr p
    call void _ZN2PTC1Ev(@p)
    %2 = const i64 3
    %3 = trunc %2
    store @p, %3
    %4 = field.addr @p, 8
    %5 = load @p
    %6 = sitofp %5
    %7 = const f64 1.5
    %8 = mul %6, %7
    store %4, %8
    %9 = field.addr @p, 16
    %10 = call.rtl ptr vx_StrAssign(%9, -1, @@$str0, 3, 0)
    %11 = load @p
    call.rtl void vx_PrintInt(0, %11, 0)
    %12 = field.addr @p, 8
    %13 = load %12
    call.rtl void vx_PrintDouble(0, %13, 0)
    %14 = field.addr @p, 16
    call.rtl void vx_PrintString(0, %14, 1)
    call void _ZN2PTD1Ev(@p)
    ret
}
func void _ZN2PTC1Ev(ptr $0) {
  entry0:
    %1 = call.rtl ptr memset($0, 0, 4)
    %2 = field.addr $0, 8
    %3 = call.rtl ptr memset(%2, 0, 8)
    %4 = field.addr $0, 16
    %5 = const i64 0
    store %4, %5
    %6 = field.addr %4, 8
    %7 = const i64 0
    store %6, %7
    %8 = field.addr %4, 16
    %9 = const i64 0
    store %8, %9
    ret
}
declare ptr vx_StrAssign(ptr $0, i64 $1, ptr $2, i64 $3, i32 $4)
declare void vx_PrintInt(i32 $0, i32 $1, i32 $2)
declare void vx_PrintDouble(i32 $0, f64 $1, i32 $2)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
func void _ZN2PTD1Ev(ptr $0) {
  entry0:
    %1 = field.addr $0, 16
    call.rtl void vx_StrDelete(%1)
    ret
}
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void F()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare void vx_StrDelete(ptr $0)
)"},
    {"FixedSizeArrays",
     R"(sub f
  dim a(1 to 3) as double
  dim m(1, 2) as long
  dim i as long
  for i = 1 to 3
    a(i) = i / 2
  next
  m(1, 2) = 7
  print a(2); m(1, 2)
end sub
f
)",
     R"(func void F() {
  local agg a size 24
  local agg m size 24
  local i32 i
  entry0:
    %1 = alloca ptr a
    %2 = call.rtl ptr memset(@a, 0, 24)
    %3 = alloca ptr m
    %4 = call.rtl ptr memset(@m, 0, 24)
    %5 = alloca ptr i
    %6 = call.rtl ptr memset(@i, 0, 4)
    %7 = const i64 1
    %8 = trunc %7
    store @i, %8
    br for.head1
  for.head1:
    %9 = load @i
    %10 = const i64 3
    %11 = trunc %10
    %12 = icmp.sle %9, %11
    condbr %12, for.body2, for.exit4
  for.body2:
    %13 = load @i
    %14 = sext %13
    %15 = const i64 1
    %16 = sub %14, %15
    %17 = const i64 8
    %18 = mul %16, %17
    %19 = ptr.add @a, %18
    %20 = load @i
    %21 = sitofp %20
    %22 = const f64 2
    %23 = fdiv %21, %22
    store %19, %23
    br for.step3
  for.step3:
    %24 = load @i
    %25 = const i64 3
    %26 = trunc %25
    %27 = const i32 1
    %28 = icmp.slt %24, %26
    condbr %28, for.more5, for.last6
  for.exit4:
    %31 = const i64 1
    %32 = const i64 2
    %33 = const i64 3
    %34 = mul %31, %33
    %35 = add %34, %32
    %36 = const i64 4
    %37 = mul %35, %36
    %38 = ptr.add @m, %37
    %39 = const i64 7
    %40 = trunc %39
    store %38, %40
    %41 = const i64 2
    %42 = const i64 1
    %43 = sub %41, %42
    %44 = const i64 8
    %45 = mul %43, %44
    %46 = ptr.add @a, %45
    %47 = load %46
    call.rtl void vx_PrintDouble(0, %47, 0)
    %48 = const i64 1
    %49 = const i64 2
    %50 = const i64 3
    %51 = mul %48, %50
    %52 = add %51, %49
    %53 = const i64 4
    %54 = mul %52, %53
    %55 = ptr.add @m, %54
    %56 = load %55
    call.rtl void vx_PrintInt(0, %56, 1)
    ret
  for.more5:
    %29 = add nsw %24, %27
    store @i, %29
    br for.body2
  for.last6:
    %30 = add %24, %27
    store @i, %30
    br for.exit4
}
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare void vx_PrintDouble(i32 $0, f64 $1, i32 $2)
declare void vx_PrintInt(i32 $0, i32 $1, i32 $2)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void F()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"NarrowStringFunctions",
     R"(sub words
  dim s as string = "  Hello  "
  print trim(s); ucase(left(trim(s), 3)); mid(s, 3, 2); mid(s, 5)
  print rtrim(s, " "); space(2); lcase("AB")
end sub
words
)",
     R"(global str $str0 "  Hello  "
global str $str1 " "
global str $str2 "AB"
func void WORDS() {
  local agg s size 24
  entry0:
    %2 = call.rtl ptr memset(@s, 0, 24)
    %1 = alloca ptr s
    %3 = call.rtl ptr vx_StrInit(@s, -1, @@$str0, 10, 0)
    %4 = call.rtl ptr vx_TRIM(@s)
    call.rtl void vx_PrintString(0, %4, 0)
    %5 = const i64 3
    %6 = call.rtl ptr vx_TRIM(@s)
    %7 = call.rtl ptr vx_LEFT(%6, %5)
    %8 = call.rtl ptr vx_StrUcase2(%7, 0)
    call.rtl void vx_PrintString(0, %8, 0)
    %9 = const i64 2
    %10 = const i64 3
    %11 = call.rtl ptr vx_StrMid(@s, %10, %9)
    call.rtl void vx_PrintString(0, %11, 0)
    %12 = const i64 5
    %13 = call.rtl ptr vx_StrMid(@s, %12, -1)
    call.rtl void vx_PrintString(0, %13, 1)
    %14 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str1, 1)
    %15 = call.rtl ptr vx_RTrimEx(@s, %14)
    call.rtl void vx_PrintString(0, %15, 0)
    %16 = const i64 2
    %17 = call.rtl ptr vx_SPACE(%16)
    call.rtl void vx_PrintString(0, %17, 0)
    %18 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str2, 2)
    %19 = call.rtl ptr vx_StrLcase2(%18, 0)
    call.rtl void vx_PrintString(0, %19, 1)
    call.rtl void vx_StrDelete(@s)
    ret
}
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare ptr vx_StrInit(ptr $0, i64 $1, ptr $2, i64 $3, i32 $4)
declare ptr vx_TRIM(ptr $0)
declare void vx_PrintString(i32 $0, ptr $1, i32 $2)
declare ptr vx_LEFT(ptr $0, i64 $1)
declare ptr vx_StrUcase2(ptr $0, i32 $1)
declare ptr vx_StrMid(ptr $0, i64 $1, i64 $2)
declare ptr vx_StrAllocTempDescZEx(ptr $0, i64 $1)
declare ptr vx_RTrimEx(ptr $0, ptr $1)
declare ptr vx_SPACE(i64 $0)
declare ptr vx_StrLcase2(ptr $0, i32 $1)
declare void vx_StrDelete(ptr $0)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void WORDS()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"MathBuiltins",
     R"(sub maths
  dim d as double = 2.25
  dim n as long = 3
  print abs(d); abs(n); sqr(d); int(d); fix(d); sgn(n); frac(n)
end sub
maths
)",
     R"(func void MATHS() {
  local f64 d
  local i32 n
  entry0:
    %1 = alloca ptr d
    %2 = const f64 2.25
    store @d, %2
    %3 = alloca ptr n
    %4 = const i64 3
    %5 = trunc %4
    store @n, %5
    %6 = load @d
    %7 = fabs %6
    call.rtl void vx_PrintDouble(0, %7, 0)
    %8 = load @n
    %9 = sext %8
    %10 = iabs %9
    call.rtl void vx_PrintLongint(0, %10, 0)
    %11 = load @d
    %12 = sqrt %11
    call.rtl void vx_PrintDouble(0, %12, 0)
    %13 = load @d
    %14 = floor %13
    call.rtl void vx_PrintDouble(0, %14, 0)
    %15 = load @d
    %16 = call.rtl f64 vx_FIXDouble(%15)
    call.rtl void vx_PrintDouble(0, %16, 0)
    %17 = load @n
    %18 = sext %17
    %19 = call.rtl i32 vx_SGNl(%18)
    %20 = sext %19
    call.rtl void vx_PrintLongint(0, %20, 0)
    %21 = const i64 0
    call.rtl void vx_PrintLongint(0, %21, 1)
    ret
}
declare void vx_PrintDouble(i32 $0, f64 $1, i32 $2)
declare void vx_PrintLongint(i32 $0, i64 $1, i32 $2)
declare f64 vx_FIXDouble(f64 $0)
declare i32 vx_SGNl(i64 $0)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void MATHS()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
    {"ValAndAsc",
     R"(sub values
  dim s as string = "42.5"
  print val(s) + 1; valint("7"); asc("A"); asc(s, 2)
end sub
values
)",
     R"(global str $str0 "42.5"
global str $str1 "7"
global str $str2 ""
func void VALUES() {
  local agg s size 24
  local ptr $tmp1
  entry0:
    %2 = call.rtl ptr memset(@s, 0, 24)
    %1 = alloca ptr s
    %3 = call.rtl ptr vx_StrInit(@s, -1, @@$str0, 5, 0)
    %4 = call.rtl f64 vx_VAL(@s)
    %5 = const f64 1
    %6 = add %4, %5
    call.rtl void vx_PrintDouble(0, %6, 0)
    %7 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str1, 1)
    %8 = call.rtl i32 vx_VALINT(%7)
    call.rtl void vx_PrintInt(0, %8, 0)
    %9 = const i32 65
    call.rtl void vx_PrintUInt(0, %9, 0)
    %10 = const i64 2
    %11 = alloca ptr $tmp1
    store @$tmp1, @@$str2
    %12 = field.addr @s, 8
    %13 = load %12
    %14 = const i64 9223372036854775807
    %15 = and %13, %14
    %16 = load @s
    %17 = const i64 1
    %18 = sub %10, %17
    %19 = const i64 1
    %20 = icmp.sge %10, %19
    %21 = icmp.sle %10, %15
    %22 = and %20, %21
    condbr %22, asc.inside1, asc.join2
  asc.inside1:
    %23 = ptr.add %16, %18
    store @$tmp1, %23
    br asc.join2
  asc.join2:
    %24 = load @$tmp1
    %25 = load %24
    %26 = zext %25
    call.rtl void vx_PrintUInt(0, %26, 1)
    call.rtl void vx_StrDelete(@s)
    ret
}
declare ptr memset(ptr $0, i32 $1, i64 $2)
declare ptr vx_StrInit(ptr $0, i64 $1, ptr $2, i64 $3, i32 $4)
declare f64 vx_VAL(ptr $0)
declare void vx_PrintDouble(i32 $0, f64 $1, i32 $2)
declare ptr vx_StrAllocTempDescZEx(ptr $0, i64 $1)
declare i32 vx_VALINT(ptr $0)
declare void vx_PrintInt(i32 $0, i32 $1, i32 $2)
declare void vx_PrintUInt(i32 $0, i32 $1, i32 $2)
declare void vx_StrDelete(ptr $0)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    call void VALUES()
    %4 = const i32 0
    call.rtl void vx_End(%4)
    %5 = load @$tmp0
    ret %5
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)"},
};

TEST(LowerPrograms, ExactMirText) {
  for (const ProgramCase& c : kPrograms) {
    SCOPED_TRACE(c.name);
    LoweredUnit u(c.source);
    EXPECT_EQ(u.front.Messages(), "");
    EXPECT_EQ(u.Text(), c.mir);
    EXPECT_EQ(u.Faults(), "");
    EXPECT_EQ(u.Skips(), "");
    EXPECT_EQ(u.stats.skipSites, 0);
  }
}

struct SkipCase {
  const char* name;
  const char* source;
  const char* skips;   // the skip-site table
  const char* report;  // the report without its title line
  void (*prepare)(testing::FrontUnit&) = nullptr;  // changes the typed tree before lowering
};

// The assignments the checks refused become result assignments again, as
// if they had passed: a SUB's own name assigned is refused as the program's
// error, so only such a tree still brings the lowering a result assignment
// with no result to store it in.
void PassRefusedAssignments(testing::FrontUnit& f) {
  for (int32_t n = 1; n < NodeCount(f.u.tree); ++n)
    if (NodeKindAt(f.u.tree, n) == N_AMBIGUOUS && NodeStmtClass(f.u.info, n) == kStmtError)
      SetNodeStmtClass(f.u.info, n, kStmtFunctionResult);
}

// What is not lowered is counted where it was declined; the MIR around it
// still verifies.
const SkipCase kSkips[] = {
    {"SwapOfNumberWithStringIsNotLowered", "dim a as long\ndim b as string\nswap a, b\n", "src/mir/lowerctl:226 1",
     "  unlowered N_INTRINSIC 1\n  inside N_INTRINSIC 1\n  unlowered intrinsic KW_SWAP 1\n"
     "  skip-site src/mir/lowerctl:226 1\n"},
    // A whole array has no C form for a "..." tail.
    {"ArrayInCVariadicTail",
     "declare function printf cdecl (byval fmt as zstring ptr, ...) as long\n"
     "dim r(2) as integer\nprintf(\"%p\", r())\n",
     "lowercall:956 1", "  inside N_AMBIGUOUS 1\n  amb call-nocode 1\n  skip-site lowercall:956 1\n"},
    {"TwoSkipsFromTwoCalls",
     "declare function printf cdecl (byval fmt as zstring ptr, ...) as long\n"
     "dim r(2) as integer\nprintf(\"%p\", r())\nprintf(\"%p %p\", 1, r())\n",
     "lowercall:956 2", "  inside N_AMBIGUOUS 2\n  amb call-nocode 2\n  skip-site lowercall:956 2\n"},
    {"UnknownCallee", "sub s\n  frobnicate 1\nend sub\n", "lowercall:286 1",
     "  inside N_AMBIGUOUS 1\n  amb call-unbound 1\n  skip-site lowercall:286 1\n  amb-unbound-shape N_IDENT 1\n"
     "  amb-unbound-name frobnicate\n"},
    // A SUB assigning its own name, let through, is a result assignment
    // with no result.
    {"SubAssigningItsOwnName", "sub s1()\n  s1 = 3\nend sub\n", "src/mir/lower:244 1",
     "  inside N_AMBIGUOUS 1\n  amb result-noslot 1\n  result-noslot-kind 0 1\n  skip-site src/mir/lower:244 1\n",
     PassRefusedAssignments},
    // A fixed-length string result is a buffer handed back by value.
    {"FixedLengthStringResult", "function pad() as string * 4\n  return \"ab\"\nend function\n", "", ""},
};

TEST(LowerPrograms, SkipSitesAndReport) {
  for (const SkipCase& c : kSkips) {
    SCOPED_TRACE(c.name);
    LoweredUnit u(c.source, 0, 64, c.prepare);
    EXPECT_EQ(u.Skips(), c.skips);
    EXPECT_EQ(u.Faults(), "");
    const std::string report = UnloweredReportText(u.front.c.interner, u.stats, "T");
    EXPECT_EQ(report, std::string("T\n") + c.report);
  }
}

// With VEXA_TRACE_SKIP set every skip prints one line on standard output,
// while the unit keeps no more than its first location samples.
TEST(LowerPrograms, SkipTraceLinesAndSampleLimit) {
  std::string source = "dim a as long\ndim b as string\n";
  for (int i = 0; i < 25; ++i) source += "swap a, b\n";
  ::setenv("VEXA_TRACE_SKIP", "1", 1);
  ::testing::internal::CaptureStdout();
  std::string trace;
  {
    LoweredUnit u(source);
    trace = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(u.stats.skipSites, 25);
    EXPECT_EQ(u.stats.firstSkipOffsets.size(), 20u);
  }
  ::unsetenv("VEXA_TRACE_SKIP");
  size_t lines = 0;
  for (char ch : trace) lines += ch == '\n';
  EXPECT_EQ(lines, 25u);
  EXPECT_EQ(trace.rfind("SKIP src/mir/lowerctl:226 in ", 0), 0u) << trace;
  EXPECT_NE(trace.find(":27\n"), std::string::npos) << trace;
}

struct LoweredFormCase {
  const char* name;
  const char* source;
  const char* shows;  // a run of the MIR text that the form produces
};

// Forms that once fell to skip sites or to wrong code: they lower without a
// skip, verify, and give the instructions that carry their meaning.
const LoweredFormCase kLoweredForms[] = {
    {"RecordConditionCallsItsCast",
     "type C\n  n as integer\n  declare operator cast() as integer\nend type\n"
     "operator C.cast() as integer\n  return n\nend operator\ndim cc as C\nwhile cc\n  cc.n -= 1\nwend\n",
     "  while.head1:\n    %5 = call i64 _ZN1Ccvu7INTEGEREv(@@CC)\n    condbr %5, while.body2, while.exit3\n"},
    {"CharacterThroughZstringPointer", "dim z as zstring * 4\ndim p as zstring ptr = @z\np[1] = 66\n",
     "    %7 = const i64 66\n    %8 = trunc %7\n    store %6, %8\n"},
    {"ConcatenationIntoZstring", "dim z as zstring * 8\nz &= \"ab\"\n", "vx_StrConcatAssign(@@Z, 8, "},
    {"NumberCombinedWithRecord",
     "type W\n  g as integer\nend type\noperator + (byval t as integer, byref w as W) as integer\n  return t + w.g\n"
     "end operator\ndim w as W\ndim n as integer\nn += w\n",
     "call i64 _Zplu7INTEGERR1W("},
};

TEST(LowerPrograms, FormsThatLowerWithoutSkips) {
  for (const LoweredFormCase& c : kLoweredForms) {
    SCOPED_TRACE(c.name);
    LoweredUnit u(c.source);
    EXPECT_EQ(u.front.Messages(), "");
    EXPECT_EQ(u.Skips(), "");
    EXPECT_EQ(u.Faults(), "");
    EXPECT_NE(u.Text().find(c.shows), std::string::npos) << u.Text();
  }
}

// A STATIC object is built once under its guard, and the procedure that
// ends it is handed to atexit in the same guarded block.
TEST(LowerPrograms, StaticObjectIsBuiltOnceAndEndedAtExit) {
  LoweredUnit u("type node\n  declare destructor()\n  v as long\nend type\ndestructor node()\nend destructor\n"
                "sub f\n  static n as node\nend sub\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  const size_t guarded = text.find("condbr %3, static.init1, static.done2\n  static.init1:\n");
  ASSERT_NE(guarded, std::string::npos) << text;
  const size_t registered = text.find("%5 = func.addr ptr F$N$dtor\n    %6 = call.rtl i32 atexit(%5)\n", guarded);
  EXPECT_NE(registered, std::string::npos) << text;
  EXPECT_NE(text.find("func void F$N$dtor() {\n  entry0:\n    call void _ZN4NODED1Ev(@@F$N)\n    ret\n}"),
            std::string::npos)
      << text;
}

TEST(LowerPrograms, SummaryLine) {
  LoweredUnit u("dim a as long\ndim b as string\nswap a, b\n");
  EXPECT_EQ(LoweringSummaryLine(u.stats),
            "lowered: 1 functions, 1 blocks, 8 insts, 1 statements not lowered, 0 scope imbalance");
  LoweringStats s;
  s.labelDepthMismatches = 2;
  s.repairedBlocks = 3;
  EXPECT_EQ(LoweringSummaryLine(s),
            "lowered: 0 functions, 0 blocks, 0 insts, 0 statements not lowered, 0 scope imbalance, "
            "2 LABEL DEPTH MISMATCH, 3 blocks repaired");
  EXPECT_EQ(UnloweredReportText(u.front.c.interner, LoweringStats{}, "only the title"), "only the title\n");
}

TEST(LowerPrograms, DeclineLineSkipsThatLineOnly) {
  setenv("VEXA_TEST_DECLINE_LINE", "2", 1);
  LoweredUnit declined("print 1\nprint 2\nprint 3\n");
  setenv("VEXA_TEST_DECLINE_LINE", "abc", 1);
  LoweredUnit notANumber("print 1\nprint 2\n");
  unsetenv("VEXA_TEST_DECLINE_LINE");
  // Every statement on that line is declined (the prelude has lines too).
  EXPECT_EQ(declined.Skips().rfind("src/mir/lower:151 ", 0), 0u);
  EXPECT_EQ(declined.Text().find("const i64 2"), std::string::npos);
  EXPECT_NE(declined.Text().find("const i64 3"), std::string::npos);
  EXPECT_EQ(notANumber.Skips(), "");
}

TEST(LowerPrograms, SkipSitesBecomeDiagnostics) {
  LoweredUnit u("declare function printf cdecl (byval fmt as zstring ptr, ...) as long\n"
                "dim r(2) as integer\nprintf(\"%p\", r())\n");
  DiagnosticSink& sink = u.front.c.diagnostics;
  const size_t before = sink.pending.size();
  ReportLoweringDiagnostics(sink, u.stats, false);
  ReportLoweringDiagnostics(sink, u.stats, true);
  EXPECT_EQ(u.front.Messages(before),
            "VXA0994 internal compiler error: this N_AMBIGUOUS was not compiled (1 in this module); the build stops "
            "rather than leave it out\n"
            "VXA0995 internal compiler error: this N_AMBIGUOUS was not compiled (1 in this module) and is left out of "
            "the build\n");
}

TEST(LowerPrograms, ModuleWithoutStatementsGetsNoConstructor) {
  testing::FrontUnit f("sub s\nend sub\n");
  f.Type();
  MirModule m;
  InitMirModule(m);
  LoweringStats stats;
  LowerInput in = LowerInputOfUnit(f.c, f.u);
  in.programEntry = 0;
  in.moduleName = "util";
  EXPECT_EQ(LowerUnit(in, m, stats), 1);
  EXPECT_EQ(FindMirFunction(m, InternName(f.c.interner, "vx_ctor__util")), -1);
  FreeMirModule(m);

  testing::FrontUnit g("dim shared n as long = 3\n");
  g.Type();
  InitMirModule(m);
  LoweringStats stats2;
  LowerInput in2 = LowerInputOfUnit(g.c, g.u);
  in2.programEntry = 0;
  in2.moduleName = "util";
  EXPECT_EQ(LowerUnit(in2, m, stats2), 1);
  const int32_t ctor = FindMirFunction(m, InternName(g.c.interner, "vx_ctor__util"));
  ASSERT_GE(ctor, 0);
  EXPECT_EQ(m.functions[static_cast<size_t>(ctor)]->isCtor, 1);
  EXPECT_EQ(m.functions[static_cast<size_t>(ctor)]->retType, kMirVoid);
  FreeMirModule(m);
}

TEST(LowerPrograms, SignalsOnlyWhenAsked) {
  LoweredUnit plain("print 1\n");
  LoweredUnit signals("print 1\n", kLowerInstallSignals);
  EXPECT_EQ(plain.Text().find("vx_InitSignals"), std::string::npos);
  EXPECT_NE(signals.Text().find("call.rtl void vx_InitSignals()"), std::string::npos);
}

// With error-location tracking every body names its file and procedure
// for the runtime and gives the caller's names back before each `ret`.
TEST(LowerPrograms, ErrorPlaceTracking) {
  LoweredUnit u("sub s\nend sub\ns\n", kLowerTrackErrorPlace);
  EXPECT_EQ(u.Text(), R"(global str $str0 "/front/main.vx"
global str $str1 "S"
global str $str2 ""
func void S() {
  entry0:
    %1 = call.rtl ptr vx_ErrorSetModName(@@$str0)
    %2 = call.rtl ptr vx_ErrorSetFuncName(@@$str1)
    %3 = call.rtl ptr vx_ErrorSetFuncName(%2)
    %4 = call.rtl ptr vx_ErrorSetModName(%1)
    ret
}
declare ptr vx_ErrorSetModName(ptr $0)
declare ptr vx_ErrorSetFuncName(ptr $0)
func i32 main(i32 $0, ptr $1) {
  local i32 $tmp0
  entry0:
    %1 = alloca ptr $tmp0
    %2 = const i32 0
    store @$tmp0, %2
    %3 = const i32 0
    call.rtl void vx_Init($0, $1, %3)
    %4 = call.rtl ptr vx_ErrorSetModName(@@$str0)
    %5 = call.rtl ptr vx_ErrorSetFuncName(@@$str2)
    call void S()
    %6 = const i32 0
    call.rtl void vx_End(%6)
    %7 = load @$tmp0
    %8 = call.rtl ptr vx_ErrorSetFuncName(%5)
    %9 = call.rtl ptr vx_ErrorSetModName(%4)
    ret %7
}
declare void vx_Init(i32 $0, ptr $1, i32 $2)
declare void vx_End(i32 $0)
)");
  EXPECT_EQ(u.Faults(), "");
}

// Instructions carry the source line of the statement that made them, in
// the file the function's debug location names; the main program's own
// start-up and end (vx_Init, vx_End, the result) are on no line (-1).
TEST(LowerPrograms, InstructionLines) {
  LoweredUnit u("print 1\nprint 2\nsub s\n  print 3\nend sub\n");
  std::string seen;
  for (const auto& f : u.module.functions) {
    if (!f || !f->isDefinition) continue;
    seen += InternedText(u.front.c.interner, f->name) + " " + std::to_string(f->dbgLine) + ":";
    for (const MirBlock& b : f->blocks)
      for (const MirInst& i : b.insts) seen += " " + std::to_string(i.line);
    seen += "\n";
  }
  EXPECT_EQ(seen, "S 3: 4 4\nmain 1: -1 -1 -1 -1 -1 1 1 2 2 -1 -1 -1\n");
}

// The lines of each defined function's instructions that carry one, a
// line of text per function: "name: 3 3 5".
std::string LinesByFunction(const LoweredUnit& u) {
  std::string seen;
  for (const auto& f : u.module.functions) {
    if (!f || !f->isDefinition) continue;
    seen += InternedText(u.front.c.interner, f->name) + ":";
    for (const MirBlock& b : f->blocks)
      for (const MirInst& i : b.insts)
        if (i.line > 0) seen += " " + std::to_string(i.line);
    seen += "\n";
  }
  return seen;
}

// The line of the statement lowered before is the first guess for the next
// one: two statements on one line, one far below, one spread over lines,
// and a jump back up (the body after a procedure) each find their own.
TEST(LowerPrograms, InstructionLinesAwayFromTheLastOne) {
  LoweredUnit u("print 1: print 2\n\n\n\n\n\n\n\n\n\n\nprint 3\nsub s\n  print _\n   4\nend sub\nprint 5\n");
  EXPECT_EQ(LinesByFunction(u), "S: 14 14\nmain: 1 1 1 1 12 12 17 17\n");
}

// The next statement's line is found from the kept one by stepping down
// the few lines after it, by a search further down, and, for the file's
// last line, with or without a line feed after it, in full: each statement
// below the last one by a gap of blank lines gets its own line.
TEST(LowerPrograms, InstructionLinesDownFromTheLastOne) {
  struct Case {
    std::vector<int> gaps;  // blank lines before each further statement
    bool lastFeed;          // the last statement ends with a line feed
  };
  const Case kCases[] = {
      {{0, 0, 0}, true},
      {{1, 2, 3}, true},
      {{4, 5, 6, 7}, true},
      {{8, 9, 30}, true},
      {{0, 3, 0}, false},
      {{0, 1, 12}, false},
  };
  for (const Case& c : kCases) {
    std::string source = "print 0";
    std::string want = "main: 1 1";
    int line = 1;
    for (size_t i = 0; i < c.gaps.size(); ++i) {
      source += std::string(static_cast<size_t>(c.gaps[i]) + 1, '\n') + "print " + std::to_string(i + 1);
      line += c.gaps[i] + 1;
      want += " " + std::to_string(line) + " " + std::to_string(line);
    }
    if (c.lastFeed) source += "\n";
    LoweredUnit u(source);
    EXPECT_EQ(LinesByFunction(u), want + "\n") << source;
  }
}

// A division or a loop's end made of names is folded when the names are
// constants or enum members and kept when they are variables: the lowering
// asks the constant evaluator only about names some constant is called.
TEST(LowerPrograms, ConstantNamesFoldAndVariablesDoNot) {
  struct Case {
    const char* source;
    const char* present;
    const char* absent;
  };
  const Case kCases[] = {
      {"const N = 12\ndim shared q as integer\nq = N \\ 4\n", "const i64 3", "sdiv"},
      {"enum E\n  A = 8\nend enum\ndim shared q as integer\nq = A \\ 2\n", "const i64 4", "sdiv"},
      {"const N = 12\nfor i as integer = 1 to N\nnext\n", "const i64 12", "$tmp2"},
      {"dim shared v as integer = 8\ndim shared q as integer\nq = v \\ 2\n", "sdiv", "const i64 4"},
      {"dim shared v as integer = 8\nfor i as integer = 1 to v\nnext\n", "$tmp2", "const i64 8"},
  };
  for (const Case& c : kCases) {
    LoweredUnit u(c.source);
    const std::string text = u.Text();
    EXPECT_NE(text.find(c.present), std::string::npos) << c.source << text;
    EXPECT_EQ(text.find(c.absent), std::string::npos) << c.source << text;
  }
}

// A lowering context over an empty unit and a module of its own, for the
// emission primitives alone.
struct EmissionRig {
  testing::FrontUnit f{""};
  MirModule m;
  LoweringStats stats;
  Lowerer l;
  EmissionRig() {
    InitMirModule(m);
    l.interner = &f.c.interner;
    l.types = &f.u.types;
    l.tree = &f.u.tree;
    l.module = &m;
    l.stats = &stats;
  }
  ~EmissionRig() { FreeMirModule(m); }
};

// A block that falls off the end of a valued function returns the
// function's zero value, never a value-less `ret` the verifier refuses.
TEST(LowerRepair, FallOffReturnsTheZeroValue) {
  EmissionRig r;
  testing::FrontUnit& f = r.f;
  MirModule& m = r.m;
  LoweringStats& stats = r.stats;
  Lowerer& l = r.l;
  l.fn = NewMirFunction(m, InternName(f.c.interner, "g"), kMirI32);
  l.fn->isDefinition = 1;
  l.block = NewBlock(l, "entry");
  NewBlock(l, "dangling");
  RepairBlocks(l);
  EXPECT_EQ(PrintMir(m, f.c.interner),
            "func i32 g() {\n  entry0:\n    br dangling1\n  dangling1:\n    %1 = const i32 0\n    ret %1\n}\n");
  EXPECT_EQ(stats.repairedBlocks, 2);
  EXPECT_EQ(VerifyMir(m, f.c.interner, false).faultCount, 0);
  FreeMirModule(m);
}

// The emission contract: nothing is emitted without an open block, and the
// first terminator of a block wins.
TEST(LowerEmission, ClosedBlocksAndFirstTerminator) {
  EmissionRig r;
  testing::FrontUnit& f = r.f;
  MirModule& m = r.m;
  Lowerer& l = r.l;
  l.fn = NewMirFunction(m, InternName(f.c.interner, "h"), kMirI64);
  l.fn->isDefinition = 1;
  EXPECT_EQ(EmitConst(l, 1, kMirI32).kind, kMirValNone);
  l.block = NewBlock(l, "entry");
  NewBlock(l, "while.head");
  const int32_t third = NewBlock(l, "while.head");
  EXPECT_EQ(third, 2);
  MirValue v = EmitConst(l, 5, kMirI32);
  SetTerminator(l, kMirTermRet, -1, -1, v);
  SetTerminator(l, kMirTermBr, 1, -1, ZeroResult());
  EXPECT_EQ(BlockAt(l, 0).termKind, kMirTermRet);
  // An i32 returned from an i64 function is sign-extended first.
  EXPECT_EQ(BlockAt(l, 0).insts.back().op, kMirOpSExt);
  EXPECT_EQ(MirBlockName(*l.fn, 2, f.c.interner), "while.head2");
  const int32_t slot = NewTempSlot(l, kMirI32, 4);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(BlockAt(l, 0).insts.back().op, kMirOpAlloca);
  l.block = -1;
  SetTerminator(l, kMirTermBr, 1, -1, ZeroResult());
  EXPECT_EQ(BlockAt(l, 1).termKind, kMirTermNone);
  FreeMirModule(m);
}

struct ConversionCase {
  const char* name;
  MirType from, to;
  bool srcUnsigned, dstUnsigned;
  std::vector<MirOpcode> ops;
};

TEST(LowerEmission, ConversionSteps) {
  const ConversionCase cases[] = {
      {"F64ToUnsigned32", kMirF64, kMirI32, false, true, {kMirOpNearbyInt, kMirOpFPToSI, kMirOpTrunc}},
      {"F64ToUbyte", kMirF64, kMirI8, false, true, {kMirOpNearbyInt, kMirOpFPToSI, kMirOpTrunc}},
      {"F64ToI64", kMirF64, kMirI64, false, false, {kMirOpNearbyInt, kMirOpFPToSI}},
      {"F64ToU64", kMirF64, kMirI64, false, true, {kMirOpNearbyInt, kMirOpFPToUI}},
      {"I32ToPtr", kMirI32, kMirPtr, false, false, {kMirOpSExt, kMirOpBitcast}},
      {"U32ToPtr", kMirI32, kMirPtr, true, false, {kMirOpZExt, kMirOpBitcast}},
      {"U32ToF64", kMirI32, kMirF64, true, false, {kMirOpUIToFP}},
      {"I64ToI16", kMirI64, kMirI16, false, false, {kMirOpTrunc}},
      {"F32ToF64", kMirF32, kMirF64, false, false, {kMirOpFPExt}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmissionRig r;
    testing::FrontUnit& f = r.f;
    MirModule& m = r.m;
    Lowerer& l = r.l;
    l.fn = NewMirFunction(m, InternName(f.c.interner, "c"), kMirVoid);
    l.block = NewBlock(l, "entry");
    MirValue v = ConvertValue(l, MirParamValue(0, c.from), c.to, c.srcUnsigned, c.dstUnsigned);
    EXPECT_EQ(v.type, c.to);
    std::vector<MirOpcode> ops;
    for (const MirInst& i : BlockAt(l, 0).insts) ops.push_back(i.op);
    EXPECT_EQ(ops, c.ops);
    FreeMirModule(m);
  }
}

// Instructions wait in the lowering's staging lists until their function
// is left, a block is asked for or the body is finished; they must reach
// their blocks in emission order, also when the lowering turns to another
// function and back, and when code is placed at the entry ahead of what
// block 0 holds.
TEST(LowerEmission, StagedInstructionsReachTheirBlocksInOrder) {
  EmissionRig r;
  Lowerer& l = r.l;
  MirFunction* a = NewMirFunction(r.m, InternName(r.f.c.interner, "a"), kMirVoid);
  MirFunction* b = NewMirFunction(r.m, InternName(r.f.c.interner, "b"), kMirVoid);
  l.fn = a;
  l.block = NewBlock(l, "entry");
  const int32_t next = NewBlock(l, "next");
  EmitConst(l, 1, kMirI32);
  l.block = next;
  EmitConst(l, 2, kMirI32);
  EXPECT_EQ(BlockInstCount(l, 0), 1u);
  EXPECT_EQ(BlockInstCount(l, next), 1u);
  l.fn = b;
  l.block = NewBlock(l, "entry");
  EmitConst(l, 3, kMirI32);
  EXPECT_EQ(a->blocks[0].insts.size(), 1u);
  EXPECT_EQ(a->blocks[1].insts.size(), 1u);
  l.fn = a;
  l.block = 0;
  EmitConst(l, 4, kMirI32);
  EmitAtEntry(l, [&] { EmitConst(l, 5, kMirI32); });
  EmitConst(l, 6, kMirI32);
  EXPECT_EQ(BlockInstCount(l, 0), 4u);
  EXPECT_EQ(BlockAt(l, 0).insts.back().imm, 6);
  EmitConst(l, 7, kMirI32);
  FlushStagedInsts(l);
  std::vector<int64_t> entry;
  for (const MirInst& i : a->blocks[0].insts) entry.push_back(i.imm);
  EXPECT_EQ(entry, (std::vector<int64_t>{5, 1, 4, 6, 7}));
  ASSERT_EQ(b->blocks[0].insts.size(), 1u);
  EXPECT_EQ(b->blocks[0].insts[0].imm, 3);
  EXPECT_EQ(r.stats.instructions, 7);
}

}  // namespace lower_test
}  // namespace vexa
