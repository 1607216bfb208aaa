' The digits of a double are those of its whole value: from 2^63 up as an
' unsigned longint, below that as a signed one, so a negative double shows
' what the same negative longint shows.
Dim x As Double = 1e19
Dim top As Double = 18446744073709549568#
Dim edge As Double = 9223372036854775808#
Print Hex(1e19); " "; Hex(x); " "; Hex(x, 20); " "; WHex(x)
Print Oct(x); " "; Hex(top); " "; Hex(edge)
Print Bin(edge)
Print Hex(9223372036854774784#); " "; Hex(-1#); " "; Hex(255.4); " "; Hex(-2.0)
