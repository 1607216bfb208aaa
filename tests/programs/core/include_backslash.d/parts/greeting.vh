#include "inner\helper.vh"
Function Greeting() As String
  Return "hello " & Helper()
End Function
