Function Deep() As Integer
  Return 3
End Function
