' C's long and unsigned long, as bindings of C headers name them: 32 bits
' on Windows, the width of a pointer everywhere else.
#pragma once

#ifdef __VX_WIN32__
type clong as long
type culong as ulong
#else
type clong as integer
type culong as uinteger
#endif
