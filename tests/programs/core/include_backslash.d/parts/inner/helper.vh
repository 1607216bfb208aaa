Function Helper() As String
  Return "there"
End Function
