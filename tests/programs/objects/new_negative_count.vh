' NEW[] of a negative count allocates nothing: its value is null, as for
' an allocation that fails, whether or not the count is known, and
' whatever the element type keeps in front of its elements.
Type Tag
  n As Integer
End Type
Type Holder
  n As LongInt
  Declare Destructor()
End Type
Destructor Holder()
  Print "ended"
End Destructor
Dim k As Integer = -1
Print New Tag[-1] = 0; New Tag[k] = 0; New Integer[k] = 0; New Holder[k] = 0
Dim p As Tag Ptr = New Tag[k - 1]
Print p = 0
Dim h As Holder Ptr = New Holder[2]
Print h <> 0
Delete[] h
