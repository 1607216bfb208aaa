' asc, len and a one-character mid of string variables at the edges:
' positions 0, negative, past the end and far past it, the empty string,
' an emptied string that keeps its buffer, a NUL and a byte above 127,
' parameters by reference and by value, and a position whose expression
' changes the string it reads.
dim shared s as string
s = "AB" & chr(0) & "C" & chr(255)
dim e as string
dim huge as longint = &h10000000000
print len(s); len(e); asc(s); asc(e)
print asc(s, 0); asc(s, -1); asc(s, -huge); asc(s, 6); asc(s, huge)
print asc(e, 1); asc(e, 0); len(mid(e, 1, 1)); mid(e, 1, 1) = ""
dim c as string
for i as long = -1 to 7
  c = mid(s, i, 1)
  print i; asc(s, i); len(c); asc(c)
next
print mid(s, 2, 1) = "B"; mid(s, 2, 1) = "A"; mid(s, 9, 1) = ""
dim emptied as string = "xyz"
emptied = ""
print len(emptied); asc(emptied, 1); len(mid(emptied, 1, 1))

sub both(byref r as string, byval v as string)
  print len(r); asc(r, 4); len(v); asc(v, 5); mid(r, 1, 1); mid(v, 4, 1)
end sub
both(s, s)

function grow() as long
  s &= "Z"
  return len(s)
end function
print asc(s, grow()); len(s)

dim t as string
dim total as long = 0
for i as long = 1 to len(s)
  t &= mid(s, i, 1) & "."
  total += asc(s, i)
next
print len(t); total; asc(t, 2); mid(t, 7, 1)
c = mid(t, 1, 1)
t = "q"
print c; t
