' FOR counters at the edges of their types: loops that run up to a type's
' top or down to its bottom end there (the counter then holds the value one
' step beyond, wrapped), steps that do or do not land on the end, a step read
' at run time, and the full range of the narrow types.
dim n as long
dim b as byte
dim ub as ubyte
dim sh as short
dim us as ushort
dim lg as long
dim ul as ulong
dim li as longint
dim uli as ulongint

n = 0 : for b = 125 to 127 : n += 1 : next : print "byte up"; n; " after"; b
n = 0 : for b = -126 to -128 step -1 : n += 1 : next : print "byte down"; n; " after"; b
n = 0 : for b = 123 to 127 step 2 : n += 1 : next : print "byte step 2"; n; " after"; b
n = 0 : for b = 124 to 127 step 2 : n += 1 : next : print "byte step 2 short"; n; " after"; b
n = 0 : for b = -125 to -128 step -2 : n += 1 : next : print "byte step -2"; n; " after"; b
n = 0 : for b = -128 to 127 : n += 1 : next : print "byte all up"; n; " after"; b
n = 0 : for b = 127 to -128 step -1 : n += 1 : next : print "byte all down"; n; " after"; b
n = 0 : for b = -128 to 127 step 127 : n += 1 : next : print "byte step 127"; n; " after"; b
n = 0 : for b = 127 to -128 step -128 : n += 1 : next : print "byte step -128"; n; " after"; b

n = 0 : for ub = 253 to 255 : n += 1 : next : print "ubyte up"; n; " after"; ub
n = 0 : for ub = 2 to 0 step -1 : n += 1 : next : print "ubyte down"; n; " after"; ub
n = 0 : for ub = 0 to 255 : n += 1 : next : print "ubyte all up"; n; " after"; ub
n = 0 : for ub = 255 to 0 step -1 : n += 1 : next : print "ubyte all down"; n; " after"; ub
n = 0 : for ub = 250 to 255 step 3 : n += 1 : next : print "ubyte step 3"; n; " after"; ub
n = 0 : for ub = 5 to 0 step -3 : n += 1 : next : print "ubyte step -3"; n; " after"; ub
n = 0 : for ub = 0 to 255 step -1 : n += 1 : next : print "ubyte none"; n; " after"; ub

n = 0 : for sh = 32765 to 32767 : n += 1 : next : print "short up"; n; " after"; sh
n = 0 : for sh = -32766 to -32768 step -1 : n += 1 : next : print "short down"; n; " after"; sh
n = 0 : for sh = -32768 to 32767 : n += 1 : next : print "short all up"; n; " after"; sh
n = 0 : for us = 65533 to 65535 : n += 1 : next : print "ushort up"; n; " after"; us
n = 0 : for us = 65535 to 0 step -1 : n += 1 : next : print "ushort all down"; n; " after"; us

n = 0 : for lg = 2147483645 to 2147483647 : n += 1 : next : print "long up"; n; " after"; lg
n = 0 : for lg = -2147483646 to -2147483648 step -1 : n += 1 : next : print "long down"; n; " after"; lg
n = 0 : for lg = 2147483640 to 2147483647 step 5 : n += 1 : next : print "long step 5"; n; " after"; lg
dim lo as long = -2147483648
n = 0 : for lg = -2147483646 to lo step -1 : n += 1 : next : print "long down to a variable"; n; " after"; lg
n = 0 : for ul = 4294967293 to 4294967295 : n += 1 : next : print "ulong up"; n; " after"; ul
n = 0 : for ul = 2 to 0 step -1 : n += 1 : next : print "ulong down"; n; " after"; ul

n = 0 : for li = 9223372036854775805 to 9223372036854775807 : n += 1 : next : print "longint up"; n; " after"; li
n = 0 : for li = -9223372036854775806 to -9223372036854775807 - 1 step -1 : n += 1 : next : print "longint down"; n; " after"; li
n = 0 : for uli = 18446744073709551613ull to 18446744073709551615ull : n += 1 : next : print "ulongint up"; n; " after"; uli
n = 0 : for uli = 2 to 0 step -1 : n += 1 : next : print "ulongint down"; n; " after"; uli
dim w as int128
dim top as int128 = (cast(int128, 1) shl 126) + ((cast(int128, 1) shl 126) - 1)
n = 0 : for w = top - 2 to top : n += 1 : next : print "int128 up"; n; iif(w = -top - 1, " wraps", " stays")
n = 0 : for w = -top + 1 to -top - 1 step -1 : n += 1 : next : print "int128 down"; n; iif(w = top, " wraps", " stays")
dim uw as uint128
n = 0 : for uw = 3 to 0 step -2 : n += 1 : next : print "uint128 down"; n; iif(uw = not cast(uint128, 0), " wraps", " stays")

' A step held in a variable, read once; its sign picks the direction.
dim st as long = -3
n = 0 : for b = -120 to -128 step st : n += 1 : next : print "byte var down"; n; " after"; b
st = 50
n = 0 : for b = 0 to 127 step st : n += 1 : next : print "byte var up"; n; " after"; b
st = 2
n = 0 : for ub = 250 to 255 step st : n += 1 : next : print "ubyte var up"; n; " after"; ub
st = -2
n = 0 : for ub = 5 to 0 step st : n += 1 : next : print "ubyte var down"; n; " after"; ub
dim ust as ubyte = 100
n = 0 : for ub = 0 to 255 step ust : n += 1 : next : print "ubyte unsigned step"; n; " after"; ub
dim lst as longint = 3
n = 0 : for li = 9223372036854775800 to 9223372036854775807 step lst : n += 1 : next : print "longint var up"; n; " after"; li

' The counter after a loop that never runs, after EXIT FOR and CONTINUE FOR,
' a body that moves the counter, a zero step, and an end and a step that
' are evaluated once, in that order.
function endv() as long
  print "end";
  return 3
end function
function stepv() as long
  print "step";
  return 1
end function
dim i as long
for i = 5 to 1 : next : print "no pass"; i
for i = 1 to 10
  if i = 4 then exit for
next
print "exit"; i
for i = 1 to 6
  if i mod 2 = 0 then continue for
  print i;
next
print " after"; i
for i = 1 to 10
  print i;
  i += 2
next
print " after"; i
n = 0
for b = 1 to 127
  n += 1
  b = 127
next
print "to the top"; n; " after"; b
n = 0
for i = 1 to 3
  n += 1
  if n = 2 then i = 0
next
print "moved back"; n; " after"; i
n = 0
for i = 3 to 3 step 0
  n += 1
  if n = 4 then exit for
next
print "zero step"; n; " after"; i
st = 0
n = 0
for i = 1 to 2 step st
  n += 1
  if n = 3 then exit for
next
print "zero step read"; n; " after"; i
for i = 1 to endv() step stepv()
  print i;
next
print
