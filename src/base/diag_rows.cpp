// The diagnostic catalogue: one row per diagnostic, in row order. Code
// reports rows by number, so rows are never reordered; the ids are the
// public names users see and pass to -Wno-.
#include "src/base/diag_catalogue.h"
#include "src/base/diag_ids.h"

namespace vexa {

// A row is found by its position, so inserting one in the middle would shift every later row away
// from the constant that names it. Append after row 704, raise kDiagRowCount, and let the ids fall
// where they may. The extern declaration in the header gives the array external linkage, which
// constexpr alone would not, and constexpr lets the checks below read rows while compiling. One
// initialiser more than the bound does not compile; one fewer leaves a last row whose two pointers
// are null.
constexpr DiagnosticInfo kDiagnosticRows[kDiagRowCount] = {
    {"VXA0000", 1, ""},  // 0
    {"VXA0001", 3, "cannot open source file '%0': %1"},  // 1
    {"VXA0002", 3, "source file '%0' is empty"},  // 2
    {"VXA0003", 2, "source file '%0' is not valid UTF-8; bytes preserved verbatim"},  // 3
    {"VXA0100", 3, "unknown option '%0'"},  // 4
    {"VXA0101", 3, "option '%0' requires an argument"},  // 5
    {"VXA0102", 3, "no input files"},  // 6
    {"VXA0103", 3, "unknown target '%0'"},  // 7
    {"VXA0104", 3, "32-bit targets are not supported; x86-64 only"},  // 8
    {"VXA0105", 2, "unknown diagnostic id '%0'"},  // 9
    {"VXA0106", 3, "'%0' is not a recognised value for '%1'"},  // 10
    {"VXA0108", 3, "'%0' is a Windows resource script; the target is not Windows"},  // 11
    {"VXA0109", 3, "no resource compiler: %0"},  // 12
    {"VXA0110", 3, "compiling resource '%0' failed (exit %1)"},  // 13
    {"VXA0111", 3, "no usable toolchain: %0"},  // 14
    {"VXA0112", 3, "cannot write intermediate file '%0'"},  // 15
    {"VXA0113", 3, "clang failed on '%0' (exit %1)"},  // 16
    {"VXA0962", 3, "clang reported success but wrote no object '%0'"},  // 17
    {"VXA0114", 3, "'%0' is a %1 object, which target triple '%2' does not make"},  // 18
    {"VXA0115", 3, "archiving failed (exit %0)"},  // 19
    {"VXA0116", 3, "link failed (exit %0)"},  // 20
    {"VXA0117", 3, "cannot write the diagnostics file '%0'"},  // 21
    {"VXA0118", 3, "-cimport needs -cimport-out <file>: the binding has to go somewhere"},  // 22
    {"VXA0119", 3, "importing a C header needs libclang: %0"},  // 23
    {"VXA0120", 3, "unable to import C header %0"},  // 24
    {"VXA0121", 3, "cannot write the binding '%0'"},  // 25
    {"VXA0122", 3, "the binding generated for %0 does not compile; this is a bug in the C importer"},  // 26
    {"VXA0123", 3, "-pic makes position-independent code for a Unix shared library; target '%0' is not a Unix"},  // 27
    {"VXA0124", 2, "LLVM is not installed: no clang was found, so this build cannot produce code -- install LLVM 18 or newer, or set VEXA_CLANG"},  // 28
    {"VXA0140", 3, "cannot find module '%0' (searched: %1)"},  // 29
    {"VXA0141", 3, "import cycle: %0"},  // 30
    {"VXA0142", 3, "relative import '%0' leaves the package root '%1'"},  // 31
    {"VXA0144", 3, "malformed manifest: %0"},  // 32
    {"VXA0145", 3, "'%0' is in module directory '%1' but does not begin with '#module'"},  // 33
    {"VXA0146", 3, "dependency '%0': %1"},  // 34
    {"VXA0147", 3, "module directory '%0' contains no .vexa or .bas files"},  // 35
    {"VXA0148", 3, "package name '%0' is reserved for the toolchain"},  // 36
    {"VXA0149", 3, "two packages named '%0': %1 and %2"},  // 37
    {"VXA0150", 2, "module cache disabled: %0"},  // 38
    {"VXA0154", 3, "'%0' cannot be used with '%1'"},  // 39
    {"VXA0155", 3, "'link %0' on '#import \"%1\"': package '%2' links nothing"},  // 40
    {"VXA0156", 3, "'link %0': package '%1' ships no %0 link of module '%2'"},  // 41
    {"VXA0157", 3, "module '%0' is imported with 'link %1' here and 'link %2' elsewhere; a program links it one way"},  // 42
    {"VXA0160", 3, "no target named '%0' (targets: %1)"},  // 43
    {"VXA0161", 3, "target '%0': '%1' is a module directory; modules are reached through #import, not listed"},  // 44
    {"VXA0162", 3, "target '%0': '%1' not found"},  // 45
    {"VXA0163", 3, "no profile named '%0' (profiles: %1)"},  // 46
    {"VXA0164", 3, "profile '%0' inherits itself: %1"},  // 47
    {"VXA0165", 3, "targets '%0' and '%1' write the same output '%2'"},  // 48
    {"VXA0167", 3, "compiling '%0' crashed with exit code %1"},  // 49
    {"VXA0168", 3, "'vexa run' needs an exe target; '%0' is a %1"},  // 50
    {"VXA0170", 3, "'vexa run' runs one target; name one of: %0"},  // 51
    {"VXA0171", 3, "could not copy '%0' to '%1'"},  // 52
    {"VXA0172", 3, "cannot make an import library for '%0': %1"},  // 53
    {"VXA0176", 3, "module '%0' needs '%1' at run time, and there is no '%2'"},  // 54
    {"VXA0177", 3, "cannot write the debug symbols of '%0': %1"},  // 55
    {"VXA0178", 3, "'%0' is not allowed in a #cmdline: %1"},  // 56
    {"VXA0179", 3, "-fsanitize=address is not supported for target '%0'"},  // 57
    {"VXA0195", 3, "'-app' builds an Android app; target '%0' is not android-x86_64 or android-arm64"},  // 58
    {"VXA0196", 3, "cannot build the app '%0': %1"},  // 59
    {"VXA0197", 3, "'%0': %1"},  // 60
    {"VXA0173", 3, "'vexa c2t' translates one header per run; '%0' is a second"},  // 61
    {"VXA0174", 3, "cannot read the C header '%0'"},  // 62
    {"VXA0175", 3, "the translation of %0 does not compile; this is a bug in vexa c2t"},  // 63
    {"VXA0180", 3, "--verify: %0 includes '%1', which has no translation yet; translate %2 into that place first"},  // 64
    {"VXA0169", 1, "'%0' is not cached: %1"},  // 65
    {"VXA0166", 3, "another build of '%0' is running (it holds %1)"},  // 66
    {"VXA0153", 3, "'%0' was compiled against module object '%1', which is not there; compile it again with -c"},  // 67
    {"VXA0152", 3, "'--emit-vxi' writes a module's interface, and needs one module directory as its input"},  // 68
    {"VXA0860", 3, "'%0' is not public in module '%1'"},  // 69
    {"VXA0862", 3, "alias '%0' is already bound in this file (by '#import \"%1\"')"},  // 70
    {"VXA0863", 3, "alias '%0' conflicts with a declaration of the same name"},  // 71
    {"VXA0864", 3, "'%0' belongs to imported module '%1'; only that module can define it"},  // 72
    {"VXA0865", 1, "'%0' here is the procedure '%1', which hides %2"},  // 73
    {"VXA0866", 1, "'%0' is also declared here, in a header an '#import' reads"},  // 74
    {"VXA0867", 3, "constant definitions form a cycle: %0"},  // 75
    {"VXA0869", 3, "'%0' is initialised from '%1', which is declared later"},  // 76
    {"VXA0868", 3, "'%0' is module-private but appears in the public declaration of '%1'"},  // 77
    {"VXA0870", 3, "public '%0' has the same name as its module '%1'"},  // 78
    {"VXA0201", 2, "missing closing quote in string literal"},  // 79
    {"VXA0202", 3, "unterminated block comment"},  // 80
    {"VXA0203", 3, "'%0' is not followed by any digits"},  // 81
    {"VXA0205", 2, "numeric literal is too large for its type, truncated"},  // 82
    {"VXA0206", 2, "suffix ignored in '%0'"},  // 83
    {"VXA0207", 3, "block string has no closing line; one must start with three quotes"},  // 84
    {"VXA0208", 3, "block string line does not start with the closing line's indentation"},  // 85
    {"VXA0300", 3, "unknown directive '#%0'"},  // 86
    {"VXA0301", 3, "cannot open include file '%0'"},  // 87
    {"VXA0302", 3, "'#%0' without a matching '#if'"},  // 88
    {"VXA0303", 3, "'#if' has no matching '#endif'"},  // 89
    {"VXA0304", 3, "preprocessor nesting exceeded %0 levels"},  // 90
    {"VXA0305", 3, "macro '%0' is already defined"},  // 91
    {"VXA0306", 3, "macro '%0' takes %1 argument(s)"},  // 92
    {"VXA0307", 3, "unterminated argument list for macro '%0'"},  // 93
    {"VXA0308", 3, "invalid expression in '#%0'"},  // 94
    {"VXA0309", 3, "#error: %0"},  // 95
    {"VXA0310", 3, "'#%0' is not implemented in this build"},  // 96
    {"VXA0311", 3, "'#macro' without '#endmacro'"},  // 97
    {"VXA0312", 2, "unknown '#pragma %0'"},  // 98
    {"VXA0314", 3, "builtin macro '%0' is not implemented in this build"},  // 99
    {"VXA0315", 1, "#print %0"},  // 100
    {"VXA0316", 3, "expected an identifier after '#%0'"},  // 101
    {"VXA0317", 3, "unsupported language mode '%0'; vexa-lang implements \"vexa\" only"},  // 102
    {"VXA0318", 3, "cannot pop '#pragma %0': the stack is empty"},  // 103
    {"VXA0319", 3, "__VX_UNIQUEID_POP__( %0 ) has no matching push"},  // 104
    {"VXA0320", 3, "'%0' has no type; vexa-lang implements #lang \"vexa\" only, where default types and suffixes are not valid"},  // 105
    {"VXA0321", 3, "expected a type parameter name"},  // 106
    {"VXA0322", 3, "duplicated type parameter '%0'"},  // 107
    {"VXA0323", 3, "'%0' does not name a type here, so it cannot own this constructor or destructor"},  // 108
    {"VXA0324", 3, "argument %0 of '%1' must be an integer constant"},  // 109
    {"VXA0325", 3, "argument of '%0' must be a constant expression"},  // 110
    {"VXA0326", 3, "'#%0' takes a library name in quotes"},  // 111
    {"VXA0327", 3, "expected a name, STATIC or DYNAMIC, then a quoted spec after #foreignlib"},  // 112
    {"VXA0328", 3, "expected STATIC or DYNAMIC after the #foreignlib name, %0"},  // 113
    {"VXA0329", 3, "#foreignlib found no matching library file: %0; tried: %1"},  // 114
    {"VXA0330", 3, "#foreignlib name already bound to a different library set, %0"},  // 115
    {"VXA0331", 3, "#line takes a line number, then an optional quoted file name"},  // 116
    {"VXA0332", 3, "unexpected token after #line"},  // 117
    {"VXA0333", 3, "#cmdline takes one quoted argument string"},  // 118
    {"VXA0334", 2, "#cmdline is ignored outside the first source file"},  // 119
    {"VXA0335", 3, "#cinclude needs libclang: %0"},  // 120
    {"VXA0336", 3, "unable to import C header %0"},  // 121
    {"VXA0337", 3, "the binding generated for %0 does not compile; this is a bug in the C importer"},  // 122
    {"VXA0338", 3, "%0 defines '%1', which an earlier #cinclude in this unit left opaque; #cinclude %0 first"},  // 123
    {"VXA0339", 2, "#cinclude could not write its cache entry under '%0'; the binding is used from memory"},  // 124
    {"VXA0340", 3, "'public #cinclude' needs the binding cache, which -cnocache turns off: %0 is not a file an importer can include"},  // 125
    {"VXA0341", 3, "cannot open embed file '%0'"},  // 126
    {"VXA0342", 3, "malformed '#embed': %0"},  // 127
    {"VXA0344", 3, "embed file '%0' is empty; an array cannot have no elements"},  // 128
    {"VXA0345", 3, "embed file '%0' is %1 bytes; the limit is 256 MiB"},  // 129
    {"VXA0346", 3, "embed file '%0' changed during the build: %1 bytes when read, %2 when first seen"},  // 130
    {"VXA0360", 3, "'#module' must be the first directive in the file"},  // 131
    {"VXA0361", 3, "'#module \"%0\"' does not match its directory '%1'"},  // 132
    {"VXA0362", 3, "'#import' must come before any code, in the compiled file"},  // 133
    {"VXA0363", 3, "the condition around '#import' uses '%0', which is not predefined"},  // 134
    {"VXA0364", 3, "malformed '%0': %1"},  // 135
    {"VXA0365", 3, "'#export %0': no macro of that name is defined here"},  // 136
    {"VXA0366", 3, "%0 is not allowed in a module file"},  // 137
    {"VXA0367", 3, "'%0' is part of module '%1' and cannot be #included"},  // 138
    {"VXA0371", 3, "'%0' cannot be defined as a macro: it is %1"},  // 139
    {"VXA0369", 3, "%0 is allowed only in a module file"},  // 140
    {"VXA0370", 3, "%0 here, but %1"},  // 141
    {"VXA0372", 3, "the preprocessed program exceeded %0 tokens; a macro is expanding without bound"},  // 142
    {"VXA0373", 2, "#cmdline is ignored under -z nocmdline"},  // 143
    {"VXA0400", 3, "expected an expression"},  // 144
    {"VXA0401", 3, "expected '%0'"},  // 145
    {"VXA0402", 3, "expected a member name after '.' or '->'"},  // 146
    {"VXA0403", 3, "expression nesting exceeded %0 levels"},  // 147
    {"VXA0404", 3, "unexpected token after expression"},  // 148
    {"VXA0405", 3, "expected 'end %0'"},  // 149
    {"VXA0406", 3, "expected an identifier"},  // 150
    {"VXA0407", 3, "inline assembly is not supported; compile that module with the classic compiler"},  // 151
    {"VXA0408", 3, "expected a statement"},  // 152
    {"VXA0409", 3, "'%0' is not available in the vexa dialect"},  // 153
    {"VXA0410", 3, "'for each' with a name list takes no 'as' clause; each name is typed by its own element"},  // 154
    {"VXA0411", 3, "'for each byref' cannot take a name list; bind the whole element byref instead"},  // 155
    {"VXA0412", 3, "'for each' with a name list needs at least two names"},  // 156
    {"VXA0413", 3, "every lambda capture needs an explicit 'byval' or 'byref'"},  // 157
    {"VXA0414", 3, "'select channel' needs at least one case"},  // 158
    {"VXA0415", 3, "expected receive, send, timeout or else after 'case'"},  // 159
    {"VXA0416", 3, "expected '%0' in this 'select channel' case"},  // 160
    {"VXA0417", 3, "only one 'case timeout' and one 'case else' are allowed"},  // 161
    {"VXA0418", 3, "'select case' needs at least one 'case'"},  // 162
    {"VXA0419", 3, "'is' is not allowed in a 'select case as const'"},  // 163
    {"VXA0420", 3, "expected the end of the statement"},  // 164
    {"VXA0421", 3, "'next' without a 'for': no loop is open for '%0'"},  // 165
    {"VXA0422", 3, "a module constructor or destructor priority must be from 101 to 65535"},  // 166
    {"VXA0423", 3, "'%0' needs '#import \"std/tasks\"' in this file (and -mt)"},  // 167
    {"VXA0424", 3, "a typed variadic parameter is an array parameter: write '%0( ) as T ...'"},  // 168
    {"VXA0425", 3, "'%0' cannot be written on the array parameter '%1': an array is always passed by descriptor"},  // 169
    {"VXA0426", 3, "a destructor takes no parameters"},  // 170
    {"VXA0427", 3, "a type extends one base type"},  // 171
    {"VXA0428", 3, "an interface holds only 'inherits' lines and member declarations; '%0' cannot appear in one"},  // 172
    {"VXA0429", 3, "'%0' cannot be written on an interface member: every member is public and abstract"},  // 173
    {"VXA0430", 3, "'implements' names an interface member, as 'IName.Member'"},  // 174
    {"VXA0432", 3, "a %0 names its base with an 'inherits' line in its body, not 'extends'"},  // 175
    {"VXA0433", 3, "a type names its base with 'extends' on its header; 'inherits' lines are for classes and interfaces"},  // 176
    {"VXA0434", 3, "an interface member has no body; write the body in a type that implements it"},  // 177
    {"VXA0435", 3, "'%0' lines come first in the body, before any member"},  // 178
    {"VXA0436", 3, "write 'implements' on its own line in the body of '%0', not on its header"},  // 179
    {"VXA0437", 3, "a class cannot be '%0'"},  // 180
    {"VXA0438", 3, "'implements' is written on the method's declaration inside its type"},  // 181
    {"VXA0598", 3, "a sub has no result type; declare it as a function to return a value"},  // 182
    {"VXA0600", 3, "'%0' is already declared in this scope"},  // 183
    {"VXA0602", 3, "'%0' is a %1, not a procedure"},  // 184
    {"VXA0603", 3, "calling convention does not match the declaration of '%0'"},  // 185
    {"VXA0604", 3, "#assert condition failed"},  // 186
    {"VXA0605", 3, "expected a constant expression"},  // 187
    {"VXA0606", 3, "'%0' cannot be walked by 'for each': it has no GetIterator( )"},  // 188
    {"VXA0607", 3, "'%0' is not an iterator: it has no '%1'"},  // 189
    {"VXA0608", 3, "'for each' over a multi-dimensional array has no defined order"},  // 190
    {"VXA0609", 3, "'for each' cannot walk a fixed-length string: it carries no length"},  // 191
    {"VXA0610", 3, "'for each' with a name list needs a tuple element; '%0' is not one"},  // 192
    {"VXA0611", 3, "'for each' binds %0 names but the element has %1"},  // 193
    {"VXA0612", 3, "var-len array '%0' cannot be initialized"},  // 194
    {"VXA0613", 3, "array '%0' is too big"},  // 195
    {"VXA0614", 3, "'select case as const' needs a constant case value"},  // 196
    {"VXA0615", 3, "invalid 'case' range: the start value is greater than the end value"},  // 197
    {"VXA0616", 3, "'select case as const' spans more than %0 values"},  // 198
    {"VXA0617", 3, "cannot modify '%0': it is a constant"},  // 199
    {"VXA0618", 3, "too many expressions in the initializer for '%0'"},  // 200
    {"VXA0619", 3, "'%0' is declared inside a procedure and cannot have methods"},  // 201
    {"VXA0620", 3, "'%0' has an abstract type, which cannot be instantiated"},  // 202
    {"VXA0621", 3, "'%0' is marked 'override' but overrides no virtual method"},  // 203
    {"VXA0622", 3, "'%0' overrides a virtual method with a different return type"},  // 204
    {"VXA0623", 3, "'%0' and the virtual method it overrides disagree about 'const'"},  // 205
    {"VXA0624", 3, "'%0' overrides a virtual method with a different parameter mode"},  // 206
    {"VXA0625", 3, "'%0' is not accessible here"},  // 207
    {"VXA0626", 3, "'%0' takes a string"},  // 208
    {"VXA0627", 3, "a pointer to a derived type casts only along its own chain"},  // 209
    {"VXA0628", 3, "var-len string '%0' has static storage and cannot be initialized"},  // 210
    {"VXA0629", 3, "'delete' takes a pointer"},  // 211
    {"VXA0630", 3, "'.' reaches a member of a value; this is a pointer, so use '->'"},  // 212
    {"VXA0631", 3, "'->' reaches a member through a pointer to a type; this is not one"},  // 213
    {"VXA0632", 3, "no overload of '%0' matches these arguments"},  // 214
    {"VXA0633", 3, "'%0' needs a constructor or destructor that is not accessible here"},  // 215
    {"VXA0634", 3, "a procedure pointer cannot be dereferenced or used in arithmetic"},  // 216
    {"VXA0635", 3, "'&=' concatenates, so its target must be a string"},  // 217
    {"VXA0636", 3, "parameter '%0' cannot be a fixed-length string"},  // 218
    {"VXA0637", 3, "an array is not a subscript"},  // 219
    {"VXA0638", 3, "static member '%0' is only allowed in a top-level type"},  // 220
    {"VXA0639", 3, "'byref' belongs before 'as', not after the return type"},  // 221
    {"VXA0640", 3, "a parameter default cannot name '%0', which has automatic storage"},  // 222
    {"VXA0641", 3, "this parameter takes a whole array, not an element"},  // 223
    {"VXA0642", 3, "'swap' needs two variables, not a literal or a constant"},  // 224
    {"VXA0643", 3, "'%0' is byref, so its initializer needs an address"},  // 225
    {"VXA0644", 3, "'%0' is byref and must be bound where it is declared"},  // 226
    {"VXA0645", 3, "'%0' is virtual, but its type does not extend 'object'"},  // 227
    {"VXA0646", 3, "'%0' is abstract and cannot have a body"},  // 228
    {"VXA0647", 3, "'operator new' and 'operator delete' are implicitly static and cannot be virtual"},  // 229
    {"VXA0648", 3, "a 'put' blend mode is a word, not a string"},  // 230
    {"VXA0649", 3, "an array name without a subscript is not a value"},  // 231
    {"VXA0650", 3, "a byref result cannot return a local"},  // 232
    {"VXA0651", 3, "the definition of '%0' disagrees with its declaration about 'byref'"},  // 233
    {"VXA0652", 3, "a literal cannot be assigned to"},  // 234
    {"VXA0653", 3, "'%0' and its initializer disagree about being a string"},  // 235
    {"VXA0654", 3, "the base of '%0' has no constructor that takes no argument"},  // 236
    {"VXA0655", 3, "the two arms of 'iif' have incompatible types"},  // 237
    {"VXA0656", 3, "'%0' is extern or common and cannot be initialized"},  // 238
    {"VXA0657", 3, "the type of '%0' has no constructor that takes no argument"},  // 239
    {"VXA0658", 3, "'%0' is indexed with the wrong number of subscripts"},  // 240
    {"VXA0659", 3, "dynamic array '%0' cannot be a member of a union"},  // 241
    {"VXA0660", 3, "the call to '%0' matches more than one overload"},  // 242
    {"VXA0661", 3, "'%0' was not declared as a static member variable"},  // 243
    {"VXA0662", 3, "'%0' cannot reach its base type's private default constructor"},  // 244
    {"VXA0663", 3, "'%0' cannot reach its base type's private destructor"},  // 245
    {"VXA0664", 3, "'%0' cannot be written from a const method"},  // 246
    {"VXA0665", 3, "a const method cannot call the non-const method '%0'"},  // 247
    {"VXA0666", 3, "the type declares no '%0' to call"},  // 248
    {"VXA0667", 3, "a byref result must be assigned something of exactly its type"},  // 249
    {"VXA0668", 3, "a shared initialiser cannot reference '%0', which is not shared"},  // 250
    {"VXA0669", 3, "'%0' adds a new name to a namespace from outside it"},  // 251
    {"VXA0670", 3, "a pointer and a floating-point value do not convert into each other"},  // 252
    {"VXA0671", 3, "division by a constant zero"},  // 253
    {"VXA0672", 3, "the ALIAS name string is empty"},  // 254
    {"VXA0673", 3, "the LIB name string is empty"},  // 255
    {"VXA0674", 3, "this array bound is not known at compile time"},  // 256
    {"VXA0675", 3, "a parameter default names '%0', which is not declared"},  // 257
    {"VXA0676", 3, "'%0' mixes RETURN with 'FUNCTION =' over a result type that has constructors"},  // 258
    {"VXA0677", 3, "'%0' is already declared with these parameter types"},  // 259
    {"VXA0678", 3, "nothing may follow VIRTUAL or ABSTRACT but the procedure keyword"},  // 260
    {"VXA0679", 3, "VIRTUAL and ABSTRACT belong to a member of a type"},  // 261
    {"VXA0681", 3, "a structor cannot be declared this way"},  // 262
    {"VXA0682", 3, "CONST is for a member procedure, which has a THIS to be const"},  // 263
    {"VXA0683", 3, "STATIC is for a member procedure"},  // 264
    {"VXA0684", 3, "this operator is implicitly STATIC and cannot be CONST"},  // 265
    {"VXA0685", 3, "the bitfield '%0' is wider than its type"},  // 266
    {"VXA0686", 3, "these pointer types do not convert into each other"},  // 267
    {"VXA0687", 3, "a bydesc parameter takes an array of exactly its element type"},  // 268
    {"VXA0688", 3, "'for each' cannot walk a ustring; index it with 'for' and 'mid' instead"},  // 269
    {"VXA0689", 3, "a string does not convert to a pointer"},  // 270
    {"VXA0690", 3, "the dynamic array field '%0' cannot have a const element type"},  // 271
    {"VXA0691", 3, "the array field '%0' cannot take an ellipsis bound"},  // 272
    {"VXA0692", 3, "the array '%0' cannot have a const element type"},  // 273
    {"VXA0693", 3, "base( ) is given more values than the base type has fields"},  // 274
    {"VXA0694", 3, "'%0' names neither a namespace nor a type"},  // 275
    {"VXA0695", 3, "'%0' is not an array and cannot be redimensioned"},  // 276
    {"VXA0696", 3, "%0 is written on this definition but not on its declaration"},  // 277
    {"VXA0697", 3, "operator '%0' must be a member of a type"},  // 278
    {"VXA0698", 3, "this argument does not convert to the parameter's type"},  // 279
    {"VXA0699", 3, "a const value cannot be passed to a non-const byref parameter"},  // 280
    {"VXA0700", 3, "'[ ]' indexes a pointer, and this is not one"},  // 281
    {"VXA0701", 3, "only a module-level definition or a static member can be a module constructor"},  // 282
    {"VXA0702", 3, "a string and a number do not convert into each other"},  // 283
    {"VXA0703", 3, "operator [] cannot be STATIC"},  // 284
    {"VXA0704", 3, "operator [] needs an explicit result type"},  // 285
    {"VXA0705", 3, "'new' of a bare zstring or wstring allocates nothing"},  // 286
    {"VXA0706", 3, "'new' cannot allocate a fixed-length string"},  // 287
    {"VXA0707", 3, "'not' over a pointer; compare it with 0 instead"},  // 288
    {"VXA0708", 3, "the image target of a graphics statement must be a pointer"},  // 289
    {"VXA0709", 3, "this type has no conversion to a pointer for a graphics statement to draw into"},  // 290
    {"VXA0710", 3, "the byref function '%0' never sets its result"},  // 291
    {"VXA0711", 3, "a byref result must be assigned something with an address"},  // 292
    {"VXA0712", 3, "the alias on the definition of '%0' does not match its declaration"},  // 293
    {"VXA0713", 3, "'%0' is a type, not a member with a value"},  // 294
    {"VXA0714", 3, "this case value is not the kind the select subject is"},  // 295
    {"VXA0715", 3, "'with' takes a UDT value, not a number or a pointer"},  // 296
    {"VXA0716", 3, "'->' through a value of a type that has no operator ->"},  // 297
    {"VXA0717", 3, "'base.%0( )' calls an abstract method, which has no body"},  // 298
    {"VXA0718", 3, "a union cannot be unpacked by let( )"},  // 299
    {"VXA0719", 3, "'erase' over this array needs a plain parameterless cdecl constructor and destructor"},  // 300
    {"VXA0720", 3, "no operator %0 compares this type"},  // 301
    {"VXA0721", 3, "the dynamic array field '%0' must write its rank: '(any)'"},  // 302
    {"VXA0722", 3, "the type '%0' never declared this constructor, destructor or property"},  // 303
    {"VXA0723", 3, "only a var-len array can be redimensioned"},  // 304
    {"VXA0724", 3, "a union is initialised with one value, not a group"},  // 305
    {"VXA0725", 3, "'%0' has static storage and must be initialised from a constant, not a variable"},  // 306
    {"VXA0726", 3, "'%0' is shared, which belongs at module level, not inside a block or procedure"},  // 307
    {"VXA0727", 3, "the bounds of '%0' disagree with its EXTERN declaration"},  // 308
    {"VXA0728", 3, "'%0' is declared EXTERN with a different number of dimensions"},  // 309
    {"VXA0729", 3, "'%0' is byref and its initializer must have exactly its type"},  // 310
    {"VXA0730", 3, "'%0' is a static reference and cannot be bound to a local"},  // 311
    {"VXA0731", 3, "a byref procedure type must be a 'function' with an explicit result type"},  // 312
    {"VXA0732", 3, "'%0' returns 'any', which is not a value"},  // 313
    {"VXA0733", 3, "every parameter of a definition needs a name"},  // 314
    {"VXA0734", 3, "CONST is not needed on a constructor or destructor"},  // 315
    {"VXA0735", 3, "'base' must be followed by '.' or an argument list"},  // 316
    {"VXA0736", 3, "the result type of '%0' has no default constructor"},  // 317
    {"VXA0737", 3, "'erase' over this array needs a default constructor"},  // 318
    {"VXA0738", 3, "no conversion between these two types"},  // 319
    {"VXA0739", 3, "'%0' has no member named '%1'"},  // 320
    {"VXA0740", 3, "'%0' overrides a virtual method with an array parameter of a different rank"},  // 321
    {"VXA0741", 3, "a field name cannot carry a type suffix"},  // 322
    {"VXA0742", 3, "'on ... goto' needs a numeric selector, not a string"},  // 323
    {"VXA0743", 3, "'%0' is not declared"},  // 324
    {"VXA0744", 3, "'%0' cannot be sized by 'ubound' inside its own initializer"},  // 325
    {"VXA0745", 3, "the namespace '%0' has no member named '%1'"},  // 326
    {"VXA0746", 3, "the %0 of '%1' is private or protected and cannot be reached from here"},  // 327
    {"VXA0747", 3, "this drops a pointee's 'const'"},  // 328
    {"VXA0748", 3, "a constant cannot have the type of '%0'"},  // 329
    {"VXA0749", 3, "'threadcall' runs a SUB; '%0' is not one"},  // 330
    {"VXA0750", 3, "'threadcall' cannot run '%0': %1"},  // 331
    {"VXA0751", 3, "a REDIM that declares '%0' must write its type"},  // 332
    {"VXA0752", 3, "REDIM needs the array's bounds: '%0( ... )'"},  // 333
    {"VXA0753", 3, "'%0' is a bitfield and has no address to bind byref"},  // 334
    {"VXA0754", 3, "the type '%0' is too big"},  // 335
    {"VXA0755", 3, "'%0' is byref with a default, which needs a complete type"},  // 336
    {"VXA0756", 3, "a cast needs a SIZED string type, as in 'zstring * n'"},  // 337
    {"VXA0757", 3, "'%0' holds a var-len string, which an initializer list cannot fill"},  // 338
    {"VXA0758", 3, "'%0' has static storage and holds a bitfield, which its initializer cannot fill"},  // 339
    {"VXA0759", 3, "'swap' needs two operands of the same kind"},  // 340
    {"VXA0767", 3, "'%0' overrides a virtual method with a different calling convention"},  // 341
    {"VXA0768", 3, "'%0' inherits a virtual destructor whose calling convention an implicit one cannot match"},  // 342
    {"VXA0769", 3, "'%0' is reserved by '#pragma reserve' and cannot be declared"},  // 343
    {"VXA0770", 3, "'%0' is reserved by '#pragma reserve' and cannot be used"},  // 344
    {"VXA0771", 3, "'%0' is a var-len string, which cannot be declared '= any'"},  // 345
    {"VXA0772", 3, "this expression is not a procedure pointer and cannot be called"},  // 346
    {"VXA0773", 3, "this call passes %0 argument(s), but the procedure pointer takes %1"},  // 347
    {"VXA0774", 3, "argument %0 is left out, and the procedure pointer's declaration gives it no default"},  // 348
    {"VXA0775", 3, "this call passes %0 argument(s), but '%1' takes %2"},  // 349
    {"VXA0776", 3, "argument %0 of '%1' is left out, and it has no default"},  // 350
    {"VXA0760", 3, "too many levels of pointer indirection (the limit is 8)"},  // 351
    {"VXA0761", 3, "'%0' is declared SHARED from outside its namespace"},  // 352
    {"VXA0762", 3, "'%0' is already defined from outside"},  // 353
    {"VXA0763", 3, "'#pragma reserve' takes 'asm' or 'extern', not '%0'"},  // 354
    {"VXA0764", 3, "'%0' is already reserved for that use"},  // 355
    {"VXA0765", 3, "'%0' mixes 'any' with written bounds; use one or the other"},  // 356
    {"VXA0766", 3, "a type's array field is declared with 'dim', not 'redim'"},  // 357
    {"VXA0777", 3, "'%0' is already the name of a type with members, which no value may share"},  // 358
    {"VXA0778", 3, "'%0' has static storage and must be initialised from a constant expression"},  // 359
    {"VXA0779", 3, "'%0' is declared in a namespace and cannot be removed with #undef"},  // 360
    {"VXA0780", 3, "'%0' takes '...' and cannot be overloaded"},  // 361
    {"VXA0781", 3, "'...' needs a 'cdecl' procedure, and this one is '%0'"},  // 362
    {"VXA0782", 3, "'...' cannot be the first parameter"},  // 363
    {"VXA0783", 3, "'%0' is not declared, so 'procptr' has no procedure to take"},  // 364
    {"VXA0784", 3, "the type '%0' is used above its declaration"},  // 365
    {"VXA0785", 3, "'%0' is not a procedure, so 'procptr' cannot take it"},  // 366
    {"VXA0786", 3, "a property getter takes no parameter, or one index"},  // 367
    {"VXA0787", 3, "a property setter takes its value, after any indices"},  // 368
    {"VXA0788", 3, "a property cannot be static"},  // 369
    {"VXA0789", 3, "operator '%0' takes %1 parameter(s) here"},  // 370
    {"VXA0790", 3, "operator '%0' cannot be a member of a type"},  // 371
    {"VXA0791", 3, "'procptr' takes the name of a procedure"},  // 372
    {"VXA0792", 3, "'%0' cannot be overloaded"},  // 373
    {"VXA0793", 3, "the result of '%0' does not match its declaration"},  // 374
    {"VXA0794", 3, "'%0' was declared with %1 parameter(s)"},  // 375
    {"VXA0795", 3, "parameter %0 of '%1' does not match its declaration"},  // 376
    {"VXA0796", 3, "no declaration of '%0' matches this definition"},  // 377
    {"VXA0797", 2, "'threadcall' is not supported: '%0' will not run, and the thread handle is 0"},  // 378
    {"VXA0798", 3, "'is %0' needs a type derived from '%1', and '%0' is not one"},  // 379
    {"VXA0799", 3, "'is' needs run-time type information, and '%0' has none: it does not extend 'object'"},  // 380
    {"VXA0800", 3, "'is' needs an object and a type that extends 'object', not '%0'"},  // 381
    {"VXA0801", 3, "'%0' does not take these arguments"},  // 382
    {"VXA0802", 3, "'%0( string, ... )' cannot take a wide string; 'str( ... )' converts one"},  // 383
    {"VXA0803", 3, "'%0( string, ... )' needs a var-len STRING, and this is %1"},  // 384
    {"VXA0804", 3, "'%0' to a pointer needs a pointer or a pointer-sized integer, and this is %1"},  // 385
    {"VXA0805", 3, "'%0' of a pointer needs a pointer or a pointer-sized integer type, and this names %1"},  // 386
    {"VXA0825", 3, "the tuple has %0 elements, and %1 are written"},  // 387
    {"VXA0826", 3, "a tuple is expected here, and '%0' is not one"},  // 388
    {"VXA0827", 3, "the jump to '%0' crosses a 'defer', which would still run when its scope ends"},  // 389
    {"VXA0828", 3, "'defer' needs a statement on the same line"},  // 390
    {"VXA0829", 3, "generic instantiation of '%0' is too deep (the limit is %1; -maxinstdepth raises it)"},  // 391
    {"VXA0830", 2, "suspicious pointer assignment: a '%0' from a '%1'"},  // 392
    {"VXA0831", 3, "a '%0' does not convert to the tuple element '%1'"},  // 393
    {"VXA0832", 3, "'%0( n, x )' takes a character code or a %1 string as x, not %2"},  // 394
    {"VXA0833", 2, "passing different pointer types: a '%1' for a '%0' parameter"},  // 395
    {"VXA0834", 3, "'%0' is already the name of an enum, which no variable may share"},  // 396
    {"VXA0835", 3, "'%0' is a value of an enum type, not the enum, so it has no members"},  // 397
    {"VXA0871", 3, "a '%0' has no printable form; '%1' cannot take it"},  // 398
    {"VXA0872", 3, "'%0' needs an argument list"},  // 399
    {"VXA0873", 3, "'%0' is a sub and has no value"},  // 400
    {"VXA0874", 3, "a value alone is not a statement; expected '='"},  // 401
    {"VXA0875", 3, "property '%0' opens a statement with empty parentheses; expected an argument"},  // 402
    {"VXA0876", 3, "this %0 cannot be empty"},  // 403
    {"VXA0877", 3, "an anonymous %0 cannot sit directly inside a %0; they must alternate"},  // 404
    {"VXA0878", 3, "'%0' cannot hold itself: it is still being declared, and only a pointer to it may be a field"},  // 405
    {"VXA0879", 3, "'%0' cannot be a module %1: it is %2, and only a public static member may be one"},  // 406
    {"VXA0880", 3, "the jump to '%0' crosses the definition of '%1', which needs constructing"},  // 407
    {"VXA0881", 3, "the jump to '%0' crosses the temporary holding %1, which needs constructing"},  // 408
    {"VXA0882", 3, "iif cannot build a '%0': it has constructors, but neither a default nor a copy one"},  // 409
    {"VXA0883", 3, "GET cannot fill an array element reached through a function call; expected a pointer"},  // 410
    {"VXA0884", 3, "a static member cannot be declared in an anonymous %0"},  // 411
    {"VXA0885", 3, "'any' cannot leave a new STRING uninitialized"},  // 412
    {"VXA0886", 3, "'%0' cannot be declared here: only a namespace nested inside this one may be named"},  // 413
    {"VXA0887", 3, "invalid array subscript in '%0': a lower bound is above its upper bound"},  // 414
    {"VXA0888", 3, "'%0' is a shared or static reference: it must be bound to a variable, or to a constant element of a fixed array"},  // 415
    {"VXA0889", 3, "the definition of '%0' does not match its declaration in the type"},  // 416
    {"VXA0890", 3, "'%0' cannot convert a '%1'"},  // 417
    {"VXA0891", 3, "no constructor of the base takes %0 argument(s)"},  // 418
    {"VXA0892", 3, "base( ) needs a value: the base type has no constructor"},  // 419
    {"VXA0893", 3, "'%0' is a keyword and cannot name a type"},  // 420
    {"VXA0894", 3, "'%0' is a COMMON array, which is dynamic and cannot be given bounds"},  // 421
    {"VXA0895", 3, "'%0' has an ellipsis bound, which needs an initializer to count"},  // 422
    {"VXA0896", 3, "'%0' is dynamic: a REDIM cannot take an ellipsis bound"},  // 423
    {"VXA0897", 3, "'%0' is const, so it needs a value: '= any' leaves it unset"},  // 424
    {"VXA0898", 3, "'%0' cannot be of type ANY: only a pointer to it can"},  // 425
    {"VXA0899", 3, "'%0' is a typedef defined in terms of itself"},  // 426
    {"VXA0908", 3, "a constructor( ) chain call must be the first statement of the constructor"},  // 427
    {"VXA0909", 3, "operator -> must return a UDT, by value or byref"},  // 428
    {"VXA0910", 3, "a pointer does not fit in a '%0'; only a pointer-sized integer takes one"},  // 429
    {"VXA0911", 3, "type<%0>( ) needs values: the type has no constructor to call"},  // 430
    {"VXA0912", 3, "no constructor of '%0' takes these values: a type that extends OBJECT is not filled field by field"},  // 431
    {"VXA0913", 3, "'%0' is an array of '%1', whose destructor is not cdecl; an array can only destroy through a cdecl one"},  // 432
    {"VXA0914", 3, "'%0' is an array: GET # and PUT # take an element, or the whole array written '%0( )'"},  // 433
    {"VXA0915", 3, "'%0' takes no name: the next thing is FOR or AS"},  // 434
    {"VXA0916", 3, "this type has more than one conversion to a pointer, so the graphics statement cannot choose one"},  // 435
    {"VXA0917", 3, "'%0' has no constructor, so '%0( ... )' is no call"},  // 436
    {"VXA0918", 3, "a store through the address of a temporary: the value is gone at the end of the statement"},  // 437
    {"VXA0919", 3, "'%0' is ambiguous: more than one USING in effect declares it; qualify it"},  // 438
    {"VXA0920", 3, "'#pragma reserve (asm)' belongs at module level, not inside a block"},  // 439
    {"VXA0921", 3, "the capturing lambda's parameter '%0' cannot be of the generic's type parameter '%1'"},  // 440
    {"VXA0922", 3, "'%0' is not visible here: it is declared inside a namespace; qualify it"},  // 441
    {"VXA0923", 3, "'%0' is no namespace declared before this USING"},  // 442
    {"VXA0924", 3, "recursive #define: '%0' names itself in its own body"},  // 443
    {"VXA0925", 3, "type( ... ) has no type to build here: write type<T>( ... )"},  // 444
    {"VXA0926", 3, "'%0' needs a copy constructor: its base has no constructor that takes no argument, so none can be made for it"},  // 445
    {"VXA0927", 3, "this constructor of '%0' must call base( ... ): its base has no constructor that takes no argument"},  // 446
    {"VXA0928", 3, "'%0' takes a number, not a '%1'"},  // 447
    {"VXA0930", 3, "a whole array cannot be assigned or swapped: index it, as in 'a( i )'"},  // 448
    {"VXA0931", 2, "'=' is read as a comparison inside the argument of '%0', not as an assignment to its byref result; to assign, write '( %0( ... ) ) = value'"},  // 449
    {"VXA0932", 3, "'%0' returns its result by value, so a call to it cannot be assigned to"},  // 450
    {"VXA0933", 3, "an 'any ptr' points at nothing with a type; cast it to a typed pointer before dereferencing it"},  // 451
    {"VXA0934", 3, "'%0' is a property with only a setter: it can be assigned, not read"},  // 452
    {"VXA0935", 3, "'%0' is not a const method, so a const object cannot call it"},  // 453
    {"VXA0936", 3, "'%0' is not a procedure modifier; 'declare' takes const, static, virtual or abstract before the procedure keyword"},  // 454
    {"VXA0937", 3, "'%0' needs an object, and '%1' has none: it is a static member"},  // 455
    {"VXA0938", 3, "'%0' cannot take a '%1': convert it explicitly first"},  // 456
    {"VXA0939", 3, "'%0' is a function: its result can be assigned only inside it"},  // 457
    {"VXA0941", 3, "'for each byref' cannot walk a string: a character has no stable address; walk it by value, or index it with 'for'"},  // 458
    {"VXA0942", 3, "'case timeout' and 'case else' cannot both appear in one 'select channel': 'else' fires first, so the timeout is never reached"},  // 459
    {"VXA0943", 3, "'spawn' needs a sub or function declared at module level, and '%0' is not one"},  // 460
    {"VXA0944", 3, "a line number is not available in the vexa dialect; name the line with a label"},  // 461
    {"VXA0945", 3, "'%0' is already a constant or procedure of the enclosing scope, which no local may share"},  // 462
    {"VXA0946", 3, "iif cannot choose between a %0 and a %1: both results must be the same kind of string"},  // 463
    {"VXA0947", 3, "'%0' is not inside %1"},  // 464
    {"VXA0948", 3, "there is no outer %1 for '%0' to leave"},  // 465
    {"VXA0949", 3, "there is no label '%0' in this procedure"},  // 466
    {"VXA0950", 3, "'*' dereferences a pointer, and this is not one"},  // 467
    {"VXA0951", 3, "'@' takes the address of a variable, and a literal is not one"},  // 468
    {"VXA0952", 3, "this procedure has no result, so its 'return' takes no value"},  // 469
    {"VXA0957", 3, "'as any' declares a parameter of any type; a definition must name the type"},  // 470
    {"VXA0958", 3, "an 'operator cast' cannot convert to the type it is a member of"},  // 471
    {"VXA0959", 3, "GET # and PUT # take no amount for a string or a whole array: its length is its own"},  // 472
    {"VXA0960", 3, "the subscript %0 is outside the array's bounds, %1 to %2"},  // 473
    {"VXA0961", 3, "'%0' is already a namespace of the enclosing scope, which no local may share"},  // 474
    {"VXA0963", 3, "a bare zstring or wstring is not passed or returned by value; use a pointer or byref"},  // 475
    {"VXA0964", 3, "'select case' cannot take a '%0'; select on a field or a conversion of it"},  // 476
    {"VXA0966", 3, "a condition needs a number or a pointer, and this is a '%0'"},  // 477
    {"VXA0967", 3, "'line input' reads into a string, and this is a '%0'"},  // 478
    {"VXA0968", 2, "implicit conversion: a '%0' from a '%1'; cast( ) it if that is meant"},  // 479
    {"VXA0970", 2, "passing a '%1' for a '%0' parameter; cast( ) it if that is meant"},  // 480
    {"VXA0971", 3, "'%0' is a type, not a value"},  // 481
    {"VXA0972", 3, "'%0' has no member named '%1': a '%2' has no members"},  // 482
    {"VXA0973", 3, "a typed variadic parameter ('...') must be the last parameter"},  // 483
    {"VXA0974", 3, "a typed variadic parameter ('...') takes no default value"},  // 484
    {"VXA0975", 3, "'%0' is declared with a typed variadic last parameter ('...') in one place and without it in another"},  // 485
    {"VXA0976", 3, "a TYPE's 'extern' clause takes \"c\", not \"%0\""},  // 486
    {"VXA0977", 3, "'select case as const' already has a case for the value %0"},  // 487
    {"VXA0978", 3, "'select case as const' needs an integer subject, and this is a '%0'"},  // 488
    {"VXA0979", 2, "overflow in constant conversion: the case value %0 does not fit in a '%1'"},  // 489
    {"VXA0980", 3, "'%0' cannot take a ustring source; convert it with str( ) first"},  // 490
    {"VXA0981", 3, "'%0' is not supported on this target; read a variadic argument list with 'cva_list', 'cva_start' and 'cva_arg'"},  // 491
    {"VXA0987", 3, "'%0' is a statement and has no value; it works on a 'cva_list' variable"},  // 492
    {"VXA0988", 3, "'%0' is written '%1'"},  // 493
    {"VXA0989", 3, "'%0' needs a 'cva_list', and this is a '%1'"},  // 494
    {"VXA0982", 3, "'base( )' must be the first statement of the constructor"},  // 495
    {"VXA0983", 3, "'%0' is ambiguous: more than one enum declares it; qualify it"},  // 496
    {"VXA0984", 2, "overflow in constant conversion: %0 does not fit in a '%1'"},  // 497
    {"VXA0985", 3, "'%0' has a field with a default value, which an initializer list cannot fill"},  // 498
    {"VXA0965", 3, "'%0' has a field with a constructor, which an initializer list cannot fill"},  // 499
    {"VXA0955", 3, "'end %0' closes no '%0' block"},  // 500
    {"VXA0956", 3, "a second 'case else' -- a select has one, and it comes last"},  // 501
    {"VXA0954", 3, "the diagnostics file '%0' is one of the inputs, and writing it would destroy it"},  // 502
    {"VXA0953", 3, "a FOR counter must be a scalar variable, not a field, element, dereference or byref parameter"},  // 503
    {"VXA0929", 3, "type( ... ) cannot build a '%0': its field '%1' is a var-len string, which only a constructor can fill"},  // 504
    {"VXA0836", 3, "an array result is written 'as T( )', with nothing between the parentheses"},  // 505
    {"VXA0837", 3, "a procedure type cannot return an array; return it from a named procedure"},  // 506
    {"VXA0838", 3, "this function returns an array: 'return' takes a brace list, a local array, or a call that returns an array of the same element type"},  // 507
    {"VXA0839", 3, "a nested brace list cannot be returned as an array result; write a flat list"},  // 508
    {"VXA0841", 3, "'%0' returns an array, so it must be called with parentheses: '%0( )'"},  // 509
    {"VXA0842", 3, "this call returns an array, which cannot be converted to another type"},  // 510
    {"VXA0843", 3, "'%0' cannot take an initializer list: its type has no Add, PushBack or Push method"},  // 511
    {"VXA0844", 3, "an initializer list on the static member '%0' is not supported yet; fill it with calls after its definition"},  // 512
    {"VXA0845", 3, "'%0' is not an array, so it cannot take a '{ ... }' initializer"},  // 513
    {"VXA0846", 3, "a '{ ... }' list can only initialize an array, and nothing here is one"},  // 514
    {"VXA0847", 3, "format string: %0"},  // 515
    {"VXA0848", 3, "format string: %0"},  // 516
    {"VXA0849", 3, "format string: %0"},  // 517
    {"VXA0850", 3, "format string: %0"},  // 518
    {"VXA0851", 3, "format string: %0"},  // 519
    {"VXA0852", 3, "format string: %0"},  // 520
    {"VXA0853", 3, "format string: %0"},  // 521
    {"VXA0854", 3, "format string: %0"},  // 522
    {"VXA0855", 3, "format string: %0"},  // 523
    {"VXA0856", 3, "format string: %0"},  // 524
    {"VXA0857", 3, "format string: %0"},  // 525
    {"VXA0858", 3, "format string: %0"},  // 526
    {"VXA0840", 3, "'%0' is not a local array of this procedure, so returning it would need a copy, which is not supported yet; return a local array or a brace list"},  // 527
    {"VXA0824", 3, "a tuple cannot be a base type; name a type after 'extends'"},  // 528
    {"VXA0821", 3, "a tuple needs at least two elements"},  // 529
    {"VXA0822", 3, "the tuple element name '%0' is used twice"},  // 530
    {"VXA0823", 3, "a tuple element cannot be 'any' or a fixed-length string"},  // 531
    {"VXA0820", 3, "no operator '%0' takes these operand types"},  // 532
    {"VXA0819", 3, "'next' cannot name a FOR EACH variable: it is scoped to the loop body"},  // 533
    {"VXA0818", 3, "'for each byref' needs a byref Value( ), and '%0.Value( )' returns by value"},  // 534
    {"VXA0817", 3, "the type parameters written for '%0' do not match its declaration, 'of %1'"},  // 535
    {"VXA0815", 3, "'%0' is generic; write its type arguments, as '%0( of ... )'"},  // 536
    {"VXA0816", 3, "'%0' takes %1 type argument(s), and %2 are written here"},  // 537
    {"VXA0814", 3, "'defer' is not allowed at module level; put it in a procedure or a block"},  // 538
    {"VXA0813", 3, "'%0' is already declared by the runtime library"},  // 539
    {"VXA0812", 3, "'spawn %0' cannot pass its byref parameter '%1'; a string or UDT parameter is byref unless it is written 'byval'"},  // 540
    {"VXA0811", 3, "'%0' is still incomplete here: it is declared below this use, and only a pointer to it may be used above that"},  // 541
    {"VXA0810", 3, "'%0' is an incomplete type: nothing declares it, so only a pointer to it may be used here"},  // 542
    {"VXA0809", 3, "cannot infer the type arguments of '%0'; write them, as '%0( of ... )( ... )'"},  // 543
    {"VXA0808", 3, "the type '%0' is not declared"},  // 544
    {"VXA0807", 3, "'%0' is a keyword and cannot name %1"},  // 545
    {"VXA0806", 3, "'%0' cannot be initialized from a ustring: no constructor of '%1' takes one, and a ustring does not convert to 'zstring ptr' here"},  // 546
    {"VXA0900", 1, "%0"},  // 547
    {"VXA0901", 1, "declared here"},  // 548
    {"VXA0903", 1, "in instantiation of '%0'"},  // 549
    {"VXA0902", 1, "'%0' is required by interface '%1', declared here"},  // 550
    {"VXA0986", 1, "in expansion of '%0' here"},  // 551
    {"VXA0905", 1, "unclosed '%0' opened here"},  // 552
    {"VXA0906", 1, "imported here"},  // 553
    {"VXA0969", 1, "'nullptr' converts to every pointer type equally; name the one meant, as 'cptr( T ptr, nullptr )'"},  // 554
    {"VXA0907", 1, "did you mean '%0'? '#import \"%1\"' binds the name '%0'"},  // 555
    {"VXA0940", 1, "'%0' is imported by another file of this module; an import belongs to the file that writes it"},  // 556
    {"VXA0990", 3, "too many errors; stopping"},  // 557
    {"VXA0991", 3, "input exceeds a compiler limit: %0"},  // 558
    {"VXA0992", 3, "not implemented in this build: %0"},  // 559
    {"VXA0993", 3, "internal compiler error in emission: %0"},  // 560
    {"VXA0994", 3, "internal compiler error: this %1 was not compiled (%0 in this module); the build stops rather than leave it out"},  // 561
    {"VXA0995", 2, "internal compiler error: this %1 was not compiled (%0 in this module) and is left out of the build"},  // 562
    {"VXA0996", 3, "'%0' is a bare %1, which has no length; write '%1 * N' or '%1 ptr'"},  // 563
    {"VXA0997", 3, "'%0' is a procedure, not a type"},  // 564
    {"VXA0998", 3, "'%0' cannot be a member of a union: %1"},  // 565
    {"VXA0999", 3, "'%0' is not a static member; call it through an object of its type"},  // 566
    {"VXA0601", 3, "'%0' is a %1, not a property: call it as '%0( ... )' instead of assigning to it"},  // 567
    {"VXA0680", 3, "property '%0' has no setter taking %1, so it cannot be assigned this way"},  // 568
    {"VXA0590", 3, "static property '%0' is init-only: only its initialiser sets it"},  // 569
    {"VXA0591", 3, "field '%0' cannot be read in another field's initialiser: only static members can"},  // 570
    {"VXA0592", 3, "a property block's getter returns 'value', a local: it cannot return byref"},  // 571
    {"VXA0593", 3, "in a get/set block 'property' names a backing field, and this property has none: use 'value' or 'return'"},  // 572
    {"VXA0594", 3, "'%0' is an auto-property: its accessors are synthesised and cannot be written by hand"},  // 573
    {"VXA0595", 3, "auto-property '%0': %1"},  // 574
    {"VXA0596", 3, "property '%0' is init-only: only a constructor of '%1' may assign it"},  // 575
    {"VXA0597", 3, "'swap' over the %0 property '%1' is not supported; swap through a temporary"},  // 576
    {"VXA0599", 3, "property '%0' has no address: its getter returns a value, not a reference"},  // 577
    {"VXA0859", 3, "property '%0' is read without parentheses: '()' would be an index"},  // 578
    {"VXA1000", 3, "'%0' does not implement '%1.%2'; add 'implements %1.%2' to one of its methods"},  // 579
    {"VXA1001", 3, "'%0' cannot implement '%1': %2 differ"},  // 580
    {"VXA1002", 3, "'%0' is not an interface"},  // 581
    {"VXA1003", 3, "interface '%0' has no member named '%1'"},  // 582
    {"VXA1004", 3, "'%0' implements '%1.%2', but does not list '%1' after 'implements'"},  // 583
    {"VXA1005", 3, "'%1.%2' is implemented twice in '%0'"},  // 584
    {"VXA1006", 3, "interface '%0' is listed more than once"},  // 585
    {"VXA1008", 3, "interface '%0' inherits itself"},  // 586
    {"VXA1009", 3, "'%0' does not convert to '%1'%2"},  // 587
    {"VXA1007", 3, "interface '%0' cannot be created; create a type that implements it"},  // 588
    {"VXA1012", 3, "an interface reference cannot refer to a temporary; store the object in a variable first"},  // 589
    {"VXA1013", 3, "'delete' cannot destroy through interface '%0'; cast to the object's type first"},  // 590
    {"VXA1010", 3, "'%0' is ambiguous: both '%1' and '%2' declare it; cast to one of them"},  // 591
    {"VXA1015", 3, "interface type '%0' cannot appear in a foreign declaration"},  // 592
    {"VXA1018", 2, "'%0' implements '%1.%2' with different default arguments; calls through '%1' use the interface's"},  // 593
    {"VXA1011", 3, "'%1.%2' is already implemented by base type '%0'; override that method instead"},  // 594
    {"VXA1014", 3, "a static method cannot implement an interface member"},  // 595
    {"VXA1016", 2, "'%0' is decided at compile time: it is always %1"},  // 596
    {"VXA1021", 3, "'trycast' converts to an interface or to a pointer to a type, not to '%0'"},  // 597
    {"VXA1022", 3, "type argument '%0' does not implement '%1', which '%2' requires"},  // 598
    {"VXA1023", 3, "the argument of '%0' must be an array, not '%1'"},  // 599
    {"VXA1050", 3, "'%0' cannot be sliced: it is not a string, a string slice or a zstring/wstring pointer"},  // 600
    {"VXA1051", 3, "slice %0 is outside '%1' (0 to %2)"},  // 601
    {"VXA1052", 3, "a const %0 cannot convert to a mutable %0"},  // 602
    {"VXA1053", 3, "a mutable %0 parameter needs a %1 variable, not '%2'"},  // 603
    {"VXA1054", 3, "a %0 cannot be %1"},  // 604
    {"VXA1055", 3, "type '%0' holds slice field '%1' and must be declared 'as view'"},  // 605
    {"VXA1056", 3, "cannot take the address of slice '%0' except to pass it"},  // 606
    {"VXA1057", 3, "'%0' outlives '%1', which this slice borrows from"},  // 607
    {"VXA1058", 3, "this slice borrows from a temporary that ends with the statement"},  // 608
    {"VXA1059", 3, "cannot return a slice of %0"},  // 609
    {"VXA1060", 3, "%0 cannot capture slice '%1'"},  // 610
    {"VXA1061", 3, "a slice stored through byref parameter '%0' must outlive the call"},  // 611
    {"VXA1062", 3, "'%0' cannot be changed while slice '%1' borrows from it (last used at line %2)"},  // 612
    {"VXA1063", 3, "every declaration of '%0' must say 'partial', or none of them"},  // 613
    {"VXA1064", 3, "a generic type cannot be 'partial'"},  // 614
    {"VXA1065", 3, "only a type with a body can be 'partial'"},  // 615
    {"VXA1066", 3, "only one part of partial type '%0' may give '%1'"},  // 616
    {"VXA1067", 3, "the parts of partial type '%0' disagree: one is 'public', another 'private'"},  // 617
    {"VXA1068", 3, "the parts of '%0' disagree: one is a 'partial type', another a 'partial class'"},  // 618
    {"VXA1069", 3, "'%0' cannot be sliced: it has %1 dimensions; only a one-dimensional array can"},  // 619
    {"VXA1070", 3, "'%0' cannot be sliced with '( )': it is not an array or a span%1"},  // 620
    {"VXA1071", 3, "slice %0 is outside '%1' (%2)"},  // 621
    {"VXA1072", 3, "a span takes one index, not %0"},  // 622
    {"VXA1073", 3, "span( of %0 )( p, n ) needs a pointer to %0 and a count"},  // 623
    {"VXA1074", 3, "'%0' is an array or a span: slice it with '( )', as in a(lo to hi)"},  // 624
    {"VXA1100", 3, "%0 does not support int128 or uint128 yet"},  // 625
    {"VXA1150", 2, "'%0.%1( )' may raise runtime error 1: no %2( ) check covers every path to it"},  // 626
    {"VXA1200", 3, "a 'test' block belongs at the top level of a file, not inside %0"},  // 627
    {"VXA1201", 3, "a 'test' block in a test build needs '#import \"std/testing\"' above it"},  // 628
    {"VXA1202", 3, "a 'test' block needs a name: test \"what it checks\""},  // 629
    {"VXA1203", 2, "no tests found in %0"},  // 630
    {"VXA1204", 1, "'%0' is named like a test file but does not import std/testing; it is not run"},  // 631
    {"VXA1205", 3, "tests built for %0 cannot run on this host; add --no-run to build them only"},  // 632
    {"VXA1206", 3, "the test program '%0' stopped before running a test (exit code %1)"},  // 633
    {"VXA1207", 3, "'--emit-doc' writes one module's documentation, and needs one module directory as its input"},  // 634
    {"VXA1208", 3, "cannot write the documentation file '%0'"},  // 635
    {"VXA1209", 2, "no module directories to document in %0"},  // 636
    {"VXA1210", 3, "'%0' is not a module directory: none of its source files begins with '#module'"},  // 637
    {"VXA1211", 3, "'%0' is neither a test file nor a directory"},  // 638
    {"VXA1240", 3, "'match' needs at least one arm"},  // 639
    {"VXA1241", 3, "'match' is not closed: 'end match' expected"},  // 640
    {"VXA1242", 3, "a 'match' used as a value takes 'pattern => value' arms, not 'case'"},  // 641
    {"VXA1243", 3, "a 'match' statement takes 'case' arms; 'pattern => value' arms are for a 'match' used as a value"},  // 642
    {"VXA1244", 3, "'else' must be the last arm of a 'match'"},  // 643
    {"VXA1245", 3, "a 'match' expression cannot be used in %0"},  // 644
    {"VXA1246", 3, "malformed 'match' pattern: %0"},  // 645
    {"VXA1247", 3, "'%0' is bound twice in one pattern"},  // 646
    {"VXA1248", 3, "a pattern list ('a, b') cannot bind names"},  // 647
    {"VXA1249", 3, "an 'else' arm cannot have a guard"},  // 648
    {"VXA1250", 3, "'match' is not exhaustive: %0 is not handled"},  // 649
    {"VXA1251", 2, "this 'match' arm can never run: the arms above it cover every value it matches"},  // 650
    {"VXA1252", 3, "the pattern '%0( ... )' needs a subject of type '%0', and it is '%1'"},  // 651
    {"VXA1253", 3, "'%0' has %1 fields, and the pattern names %2"},  // 652
    {"VXA1254", 3, "a type pattern needs a pointer to a class, and the subject is '%0'"},  // 653
    {"VXA1255", 3, "'starts' needs a string, and the subject is '%0'"},  // 654
    {"VXA1256", 2, "the binding '%0' hides the constant of the same name; qualify it to compare against it"},  // 655
    {"VXA1257", 3, "a tuple pattern needs a tuple, and the subject is '%0'"},  // 656
    {"VXA1258", 3, "unknown derive '%0': the words are equal, order, hash, text and fields"},  // 657
    {"VXA1259", 3, "'derive' needs a named type or class, not %0"},  // 658
    {"VXA1260", 3, "'derive' in a type with an anonymous union: which member is live cannot be known"},  // 659
    {"VXA1261", 3, "'derive equal' on '%0' needs '=' on every field, and field '%1' is '%2', which has none"},  // 660
    {"VXA1262", 3, "'derive hash' on '%0' needs a hash for every field, and field '%1' is '%2', which has none"},  // 661
    {"VXA1263", 3, "'%0' has 'derive %2' and a hand-written 'operator %1'; keep one of them"},  // 662
    {"VXA1264", 3, "'derive hash' on '%0' needs 'derive equal' too: a hash must cover exactly the fields '=' compares"},  // 663
    {"VXA1265", 3, "'derive hash' on '%0', which has its own HashOf( ); keep one of them"},  // 664
    {"VXA1266", 3, "hashvalue( ) cannot hash '%0': it is not a built-in type, has no 'derive hash' and no HashOf( ) method"},  // 665
    {"VXA1267", 3, "'derive order' on '%0' needs '<', '>', '<=' and '>=' on every field, and field '%1' is '%2', which has none"},  // 666
    {"VXA1268", 3, "'derive order' on '%0' needs 'derive equal' too: a field decides only where its '=' is false"},  // 667
    {"VXA1269", 3, "'derive text' on '%0', which has a member named ToText already; keep one of them"},  // 668
    {"VXA1270", 3, "'derive text' on '%0' needs text for every field, and field '%1' is '%2', which has none"},  // 669
    {"VXA1271", 3, "enumname( ) needs a value of a named enum, and this is '%0'"},  // 670
    {"VXA1272", 3, "%0( ) needs an enum type as its first argument"},  // 671
    {"VXA1273", 3, "enumvalue( %0, %1 ) is out of range: '%0' has %2 constants"},  // 672
    {"VXA1274", 3, "'move( )' moves an object of a TYPE, and '%0' is not one"},  // 673
    {"VXA1275", 3, "'move( )' cannot move from '%0': it is const, and a move resets what it moves from"},  // 674
    {"VXA1276", 2, "'move( )' of a temporary does nothing: the value is moved already"},  // 675
    {"VXA1277", 3, "'%0' is nomove, so 'move( )' cannot relocate it; pass it byref or by pointer"},  // 676
    {"VXA1278", 3, "'swap' relocates both objects, and '%0' is nomove"},  // 677
    {"VXA1279", 3, "'redim preserve' relocates every element, and '%0' is nomove"},  // 678
    {"VXA1280", 3, "visitfields( ) walks a type with 'derive fields', and '%0' has none"},  // 679
    {"VXA1281", 3, "%0( ) cannot tell the type of its value here"},  // 680
    {"VXA1282", 3, "%0( ) needs a variable, a field, an element or a dereference here, not an expression"},  // 681
    {"VXA1283", 3, "%0( ) takes %1"},  // 682
    {"VXA1290", 3, "'%0' is initialised in its type, so it cannot also be defined outside it"},  // 683
    {"VXA1300", 3, "string interpolation needs '#import \"std/strings\"'"},  // 684
    {"VXA1301", 3, "interpolated string: '}' has no '{'; write '}}' for a brace"},  // 685
    {"VXA1302", 3, "interpolated string: a hole cannot contain '%0'"},  // 686
    {"VXA1303", 3, "interpolated string: a hole needs an expression"},  // 687
    {"VXA1304", 3, "an interpolated string is not allowed in '#if'"},  // 688
    {"VXA1305", 3, "an interpolated string is not a constant"},  // 689
    {"VXA1306", 3, "an interpolated string is already formatted; it cannot be a format string"},  // 690
    {"VXA1307", 3, "interpolated string: '{' has no '}' before the end of the literal"},  // 691
    {"VXA1308", 3, "interpolated string: a hole cannot be only a literal; for a brace in the text (a regular expression's '{3}'), write '{{3}}', or use \"...\", which has no holes"},  // 692
    {"VXA1309", 3, "interpolated string: the alignment %0"},  // 693
    {"VXA1310", 3, "procedure pointer types differ: a '%1' cannot be used as a '%0'; their parameters, passing modes, results and calling conventions must match"},  // 694
    {"VXA1320", 3, "'%0' is declared and used, but module '%1' has no body for it: write '%2' in one of its files"},  // 695
    {"VXA0181", 3, "'%0' cannot be started: %1"},  // 696
    {"VXA0182", 3, "'%0' was ended by %1"},  // 697
    {"VXA1212", 3, "no test's name contains '%0' (--filter), so no test ran"},  // 698
    {"VXA1321", 3, "'%0' is a PRINT item, not a function: it moves the cursor of the PRINT it stands in and has no value; write it between ';' as an item of its own (Print \"a\"; %0(2); \"b\"), or use Space(n) for text"},  // 699
    {"VXA1322", 3, "'%0' alone names no block: write %1"},  // 700
    {"VXA1323", 3, "DRAW STRING takes a value after its blend mode only with ALPHA or ADD (an alpha value) or CUSTOM (a blender procedure)"},  // 701
    {"VXA1324", 3, "DRAW STRING takes a second value after its blend mode only with CUSTOM (the parameter its blender is given)"},  // 702
    {"VXA1325", 3, "%0 has no result, so '%1' cannot be assigned to; only a function, or a property or operator with a result type, returns a value"},  // 703
    {"VXA1326", 3, "'%0' is defined inside '%1', and a procedure cannot be: define it outside every procedure, at module level, in a namespace or as a method of a type"},  // 704
};


// Every named row carries the id its name spells.
constexpr bool RowHasId(int row, const char* id) {
  // Reading the table inside a constant expression checks the index as well. A negative row, or
  // one of 705 and above, is not a constant expression, so the static_assert that uses it fails to
  // compile instead of reading past the array.
  const char* s = kDiagnosticRows[row].id;
  // Eight steps cover the seven characters of an id, "VXA" and four digits, and the zero that ends
  // it. A smaller limit would leave the loop before the terminator and refuse every id.
  for (int i = 0; i < 8; ++i) {
    // The bytes are compared before the test for the terminator, so a shorter string cannot pass
    // as a prefix of a longer one. "VXA0113" and "VXA0114" agree for i from 0 to 5 and part at i =
    // 6, which gives false.
    if (s[i] != id[i]) return false;
    // Both strings hold the same byte at this point, so a zero here ends the two of them together.
    // For a matching seven-character id this happens at i = 7, the last step of the loop.
    if (s[i] == 0) return true;
  }
  // Reached after eight equal bytes without a terminator. An id of eight or more characters is
  // therefore refused even when the row and the literal spell it alike, which holds the ids to
  // "VXA" and four digits unless this loop is widened too.
  return false;
}

// The list holds one check for each row, in row order, and ties a constant to the id in the row it
// indexes. A failure means that the constant, the position of the row or the spelling of the id
// disagrees. Severity and template are not compared, so an edit to those passes unnoticed. Row 0
// has to keep the blank entry: FindDiagById answers 0 for an id no row has, and DiagInfo falls
// back to this row, so a real message here would show up for unrelated rows.
static_assert(RowHasId(kVXA0000, "VXA0000"));
static_assert(RowHasId(kVXA0001, "VXA0001"));
static_assert(RowHasId(kVXA0002, "VXA0002"));
// The default is 2, a warning, where the two rows before it are errors. That fits the text, which
// says the bytes are kept as they are: the file is still usable, while one that cannot be opened
// or is empty is not.
static_assert(RowHasId(kVXA0003, "VXA0003"));
// The ids jump from 0003 to 0100 while the rows go from 3 to 4. A row number therefore cannot be
// worked out from the digits of an id: kVXA0100 has to be 4, and code must go through the constant
// or FindDiagById.
static_assert(RowHasId(kVXA0100, "VXA0100"));
static_assert(RowHasId(kVXA0101, "VXA0101"));
static_assert(RowHasId(kVXA0102, "VXA0102"));
static_assert(RowHasId(kVXA0103, "VXA0103"));
static_assert(RowHasId(kVXA0104, "VXA0104"));
// A wrong diagnostic id is a warning, unlike the unknown option of row 4 and the unknown target of
// row 7, which are errors. An option that names an id no row has does not by itself make the run
// fail by default.
static_assert(RowHasId(kVXA0105, "VXA0105"));
// The rejected value comes first and what it was given for second. With "fast" and "-O" the text
// reads 'fast' is not a recognised value for '-O'; swapping the arguments still formats, but
// blames the wrong word.
static_assert(RowHasId(kVXA0106, "VXA0106"));
// VXA0107 has no row, so the distance between id and row changes here: VXA0106 is row 10 and
// VXA0108 is row 11. A gap in the ids costs nothing, since no code path indexes the table by id
// digits.
static_assert(RowHasId(kVXA0108, "VXA0108"));
static_assert(RowHasId(kVXA0109, "VXA0109"));
static_assert(RowHasId(kVXA0110, "VXA0110"));
static_assert(RowHasId(kVXA0111, "VXA0111"));
static_assert(RowHasId(kVXA0112, "VXA0112"));
static_assert(RowHasId(kVXA0113, "VXA0113"));
// kVXA0962 has to be 17, between VXA0113 at row 16 and VXA0114 at row 18. The high id sits beside
// the clang rows because its case does: row 16 carries the exit code of a clang that failed, while
// this one is for a clang that reported success and left no object, so there is no exit code to
// pass.
static_assert(RowHasId(kVXA0962, "VXA0962"));
// All three arguments are used: the object, the kind of object it is, and the target triple that
// does not make that kind. Three is the most a report can carry, so this text has no room for
// another detail.
static_assert(RowHasId(kVXA0114, "VXA0114"));
static_assert(RowHasId(kVXA0115, "VXA0115"));
static_assert(RowHasId(kVXA0116, "VXA0116"));
static_assert(RowHasId(kVXA0117, "VXA0117"));
static_assert(RowHasId(kVXA0118, "VXA0118"));
static_assert(RowHasId(kVXA0119, "VXA0119"));
// VXA0120 and VXA0336 share the template "unable to import C header %0". This one stands among the
// -cimport rows and the other among the #cinclude rows, so the id is the part of the output that
// tells the two apart. Merging the rows would take away one of the public ids.
static_assert(RowHasId(kVXA0120, "VXA0120"));
static_assert(RowHasId(kVXA0121, "VXA0121"));
// Same words as VXA0337 at row 122, apart from the id, so a mix-up of the two constants would not
// be visible in the message text. The pair of checks is what shows that each constant leads to its
// own id.
static_assert(RowHasId(kVXA0122, "VXA0122"));
static_assert(RowHasId(kVXA0123, "VXA0123"));
// A warning with no placeholders, so it is reported without arguments. VXA0111 at row 14 is the
// error for a toolchain that cannot be used and takes the reason as %0; this row spells out the
// remedy in the template itself.
static_assert(RowHasId(kVXA0124, "VXA0124"));
static_assert(RowHasId(kVXA0140, "VXA0140"));
static_assert(RowHasId(kVXA0141, "VXA0141"));
static_assert(RowHasId(kVXA0142, "VXA0142"));
static_assert(RowHasId(kVXA0144, "VXA0144"));
static_assert(RowHasId(kVXA0145, "VXA0145"));
static_assert(RowHasId(kVXA0146, "VXA0146"));
static_assert(RowHasId(kVXA0147, "VXA0147"));
static_assert(RowHasId(kVXA0148, "VXA0148"));
static_assert(RowHasId(kVXA0149, "VXA0149"));
// Losing the module cache is a warning by default. The next ids out of this range lie elsewhere:
// VXA0153 is row 67 and VXA0152 is row 68, so the row after this one is already VXA0154.
static_assert(RowHasId(kVXA0150, "VXA0150"));
static_assert(RowHasId(kVXA0154, "VXA0154"));
static_assert(RowHasId(kVXA0155, "VXA0155"));
// %0 stands in the template twice. With "static", "gfx" and "gfx/draw" the text reads 'link
// static': package 'gfx' ships no static link of module 'gfx/draw'. The first argument must
// therefore be a bare word that also fits in the middle of the sentence.
static_assert(RowHasId(kVXA0156, "VXA0156"));
// %1 is the link kind written at the reported place and %2 the one found elsewhere. The order
// matters to the reader, who looks at the source line under the message and expects to find %1
// there.
static_assert(RowHasId(kVXA0157, "VXA0157"));
static_assert(RowHasId(kVXA0160, "VXA0160"));
static_assert(RowHasId(kVXA0161, "VXA0161"));
static_assert(RowHasId(kVXA0162, "VXA0162"));
static_assert(RowHasId(kVXA0163, "VXA0163"));
static_assert(RowHasId(kVXA0164, "VXA0164"));
static_assert(RowHasId(kVXA0165, "VXA0165"));
// The id moves from 0165 to 0167 because VXA0166 is row 66. The same happens with VXA0169, which
// is row 65, so the build rows are split over two stretches of the table and must be searched for
// by id.
static_assert(RowHasId(kVXA0167, "VXA0167"));
static_assert(RowHasId(kVXA0168, "VXA0168"));
static_assert(RowHasId(kVXA0170, "VXA0170"));
static_assert(RowHasId(kVXA0171, "VXA0171"));
static_assert(RowHasId(kVXA0172, "VXA0172"));
// Rows 54 to 57 carry VXA0176 to VXA0179, while VXA0173 to VXA0175 follow at rows 61 to 63. In
// this template %0 is the module, %1 what it needs at run time and %2 what was looked for and is
// absent.
static_assert(RowHasId(kVXA0176, "VXA0176"));
static_assert(RowHasId(kVXA0177, "VXA0177"));
static_assert(RowHasId(kVXA0178, "VXA0178"));
static_assert(RowHasId(kVXA0179, "VXA0179"));
// VXA0195 to VXA0197 fill rows 58 to 60, ahead of the lower ids of the c2t rows. The first of them
// names the two targets it accepts in its own text, so supporting another one means editing this
// template as well as the code that reports it.
static_assert(RowHasId(kVXA0195, "VXA0195"));
static_assert(RowHasId(kVXA0196, "VXA0196"));
// The template is just '%0': %1 and has no words of its own. The second argument is the whole
// explanation, so it must read as a message and not as a bare name or number.
static_assert(RowHasId(kVXA0197, "VXA0197"));
// The ids step back from 0197 to 0173 at this row. kVXA0173 has to be 61; a table sorted by id
// would place it after VXA0172, near row 54, and every constant from there on would point one or
// more rows off.
static_assert(RowHasId(kVXA0173, "VXA0173"));
static_assert(RowHasId(kVXA0174, "VXA0174"));
static_assert(RowHasId(kVXA0175, "VXA0175"));
// The argument roles are easy to mix up: %0 is the header being verified, %1 the name it includes
// and %2 the header to translate first. %1 stands in quotes in the text, while %0 and %2 are
// placed without them.
static_assert(RowHasId(kVXA0180, "VXA0180"));
// A note, severity 1, between errors: something that is not cached is information about the build
// and does not fail it. The next row, VXA0166, is an error although its id is lower, so severity
// cannot be read from the neighbourhood.
static_assert(RowHasId(kVXA0169, "VXA0169"));
static_assert(RowHasId(kVXA0166, "VXA0166"));
// VXA0153 is row 67 and VXA0152 row 68, in falling order. Sorting these two by id would make both
// checks fail, since each constant would then reach the other's row.
static_assert(RowHasId(kVXA0153, "VXA0153"));
static_assert(RowHasId(kVXA0152, "VXA0152"));
// The module and import rows start here with ids from 0860 up, far above the 0201 that follows
// them at row 79. VXA0861 has no row, so VXA0862 comes right after this one.
static_assert(RowHasId(kVXA0860, "VXA0860"));
static_assert(RowHasId(kVXA0862, "VXA0862"));
static_assert(RowHasId(kVXA0863, "VXA0863"));
static_assert(RowHasId(kVXA0864, "VXA0864"));
// Notes by default, this row and the next: a name that hides another, or is declared twice through
// a header, is pointed out without being refused. VXA0863 at row 71 is the error for an alias that
// truly conflicts with a declaration.
static_assert(RowHasId(kVXA0865, "VXA0865"));
static_assert(RowHasId(kVXA0866, "VXA0866"));
static_assert(RowHasId(kVXA0867, "VXA0867"));
// VXA0869 is row 76 and VXA0868 is row 77. In this template %0 is the item being initialised and
// %1 the one declared later, so reversing them would tell the user to move the wrong declaration.
static_assert(RowHasId(kVXA0869, "VXA0869"));
static_assert(RowHasId(kVXA0868, "VXA0868"));
static_assert(RowHasId(kVXA0870, "VXA0870"));
// A missing closing quote is a warning, while the unterminated comment in the next row is an
// error. Code that treats the two alike, for instance by stopping after either, would go against
// the severities set here.
static_assert(RowHasId(kVXA0201, "VXA0201"));
static_assert(RowHasId(kVXA0202, "VXA0202"));
static_assert(RowHasId(kVXA0203, "VXA0203"));
// This row and the next are warnings: a literal too large is truncated and a suffix is ignored, so
// a value is still there to go on with. Row 81, a prefix without digits, is an error because it
// leaves no number at all.
static_assert(RowHasId(kVXA0205, "VXA0205"));
static_assert(RowHasId(kVXA0206, "VXA0206"));
static_assert(RowHasId(kVXA0207, "VXA0207"));
static_assert(RowHasId(kVXA0208, "VXA0208"));
// The '#' belongs to the template, so the argument is the directive's name without it: "foo" gives
// unknown directive '#foo', and "#foo" would give two signs. Rows 88, 94, 96 and 101 follow the
// same rule.
static_assert(RowHasId(kVXA0300, "VXA0300"));
static_assert(RowHasId(kVXA0301, "VXA0301"));
static_assert(RowHasId(kVXA0302, "VXA0302"));
static_assert(RowHasId(kVXA0303, "VXA0303"));
// The limit is an argument here, so changing it in the code changes the message too. Rows 147 and
// 142 are built the same way. VXA0345 and VXA0760 instead have their limit written into the text
// and need an edit of the table.
static_assert(RowHasId(kVXA0304, "VXA0304"));
static_assert(RowHasId(kVXA0305, "VXA0305"));
// The text says argument(s) for any count, so the caller passes the bare number as %1 and need not
// choose between singular and plural. "MAX" and "1" give macro 'MAX' takes 1 argument(s).
static_assert(RowHasId(kVXA0306, "VXA0306"));
static_assert(RowHasId(kVXA0307, "VXA0307"));
static_assert(RowHasId(kVXA0308, "VXA0308"));
// Passes the user's own text through as %0 behind a fixed prefix, as #print does at row 100. The
// difference is the severity: 3 here, so an #error fails the compile by default, and 1 there, so a
// #print does not.
static_assert(RowHasId(kVXA0309, "VXA0309"));
static_assert(RowHasId(kVXA0310, "VXA0310"));
static_assert(RowHasId(kVXA0311, "VXA0311"));
static_assert(RowHasId(kVXA0312, "VXA0312"));
// VXA0313 has no row. VXA0312 is row 98 and VXA0314 row 99, so from here to VXA0342 the row is the
// last three digits minus 215: 314 gives 99 and 342 gives 127.
static_assert(RowHasId(kVXA0314, "VXA0314"));
static_assert(RowHasId(kVXA0315, "VXA0315"));
static_assert(RowHasId(kVXA0316, "VXA0316"));
static_assert(RowHasId(kVXA0317, "VXA0317"));
static_assert(RowHasId(kVXA0318, "VXA0318"));
static_assert(RowHasId(kVXA0319, "VXA0319"));
static_assert(RowHasId(kVXA0320, "VXA0320"));
static_assert(RowHasId(kVXA0321, "VXA0321"));
static_assert(RowHasId(kVXA0322, "VXA0322"));
static_assert(RowHasId(kVXA0323, "VXA0323"));
static_assert(RowHasId(kVXA0324, "VXA0324"));
static_assert(RowHasId(kVXA0325, "VXA0325"));
static_assert(RowHasId(kVXA0326, "VXA0326"));
static_assert(RowHasId(kVXA0327, "VXA0327"));
// %0 is placed after a comma at the end of the sentence and without quotes, here and in VXA0330.
// The argument has to be a phrase or name that can stand there by itself.
static_assert(RowHasId(kVXA0328, "VXA0328"));
static_assert(RowHasId(kVXA0329, "VXA0329"));
static_assert(RowHasId(kVXA0330, "VXA0330"));
static_assert(RowHasId(kVXA0331, "VXA0331"));
static_assert(RowHasId(kVXA0332, "VXA0332"));
static_assert(RowHasId(kVXA0333, "VXA0333"));
// #cmdline is ignored in two situations that have a row each. This one is for a directive outside
// the first source file; VXA0373 at row 143 is for the -z nocmdline switch. Both are warnings,
// since the compile goes on without the extra arguments.
static_assert(RowHasId(kVXA0334, "VXA0334"));
static_assert(RowHasId(kVXA0335, "VXA0335"));
// The #cinclude twin of VXA0120 at row 24, with the same template. A change of wording in one row
// has to be repeated in the other if the two are to go on reading alike, as nothing here compares
// templates.
static_assert(RowHasId(kVXA0336, "VXA0336"));
static_assert(RowHasId(kVXA0337, "VXA0337"));
// %0 appears at both ends of the text. With "b.h" and "Node" it begins b.h defines 'Node' and ends
// #cinclude b.h first, so the first argument must be spelled the way a user would write it after
// the directive.
static_assert(RowHasId(kVXA0338, "VXA0338"));
// A cache entry that cannot be written is a warning because the binding is still used from memory.
// The next row is an error: there a public #cinclude has no file for an importer to include, and
// memory cannot stand in for it.
static_assert(RowHasId(kVXA0339, "VXA0339"));
static_assert(RowHasId(kVXA0340, "VXA0340"));
static_assert(RowHasId(kVXA0341, "VXA0341"));
static_assert(RowHasId(kVXA0342, "VXA0342"));
// VXA0343 has no row, so VXA0344 follows VXA0342 directly at row 128. An empty embed file is an
// error for the reason the text gives: the array made from it would have no elements.
static_assert(RowHasId(kVXA0344, "VXA0344"));
// %1 is the size found, in bytes, while the limit of 256 MiB is fixed text. Raising the limit in
// the code without editing this template would leave the message stating the old one.
static_assert(RowHasId(kVXA0345, "VXA0345"));
// The order is size when read, then size when first seen. With 120 and 100 the text says 120 bytes
// when read, 100 when first seen, meaning the file grew; swapped arguments would tell the opposite
// story.
static_assert(RowHasId(kVXA0346, "VXA0346"));
// The ids skip from 0346 to 0360 for the rules on module files. Rows 131 to 138 then run in order
// from VXA0360 to VXA0367, after which VXA0371 comes ahead of VXA0369.
static_assert(RowHasId(kVXA0360, "VXA0360"));
static_assert(RowHasId(kVXA0361, "VXA0361"));
static_assert(RowHasId(kVXA0362, "VXA0362"));
static_assert(RowHasId(kVXA0363, "VXA0363"));
static_assert(RowHasId(kVXA0364, "VXA0364"));
static_assert(RowHasId(kVXA0365, "VXA0365"));
static_assert(RowHasId(kVXA0366, "VXA0366"));
static_assert(RowHasId(kVXA0367, "VXA0367"));
// VXA0371 stands at row 139, before VXA0369 at 140 and VXA0370 at 141. %1 finishes the sentence
// "it is ...", so the caller passes the reason as a phrase, not a second name.
static_assert(RowHasId(kVXA0371, "VXA0371"));
static_assert(RowHasId(kVXA0369, "VXA0369"));
// Both halves of the sentence are arguments around the words "here, but". The caller must supply
// two clauses that agree with each other, and the template by itself tells a reader little about
// the case.
static_assert(RowHasId(kVXA0370, "VXA0370"));
static_assert(RowHasId(kVXA0372, "VXA0372"));
static_assert(RowHasId(kVXA0373, "VXA0373"));
// A long regular stretch begins: from VXA0400 at row 144 to VXA0430 at row 174 the row is the last
// two digits plus 144. VXA0419, for example, is row 163. The pattern ends at the missing VXA0431,
// so it is a help for reading the table and not a rule to code against.
static_assert(RowHasId(kVXA0400, "VXA0400"));
static_assert(RowHasId(kVXA0401, "VXA0401"));
static_assert(RowHasId(kVXA0402, "VXA0402"));
static_assert(RowHasId(kVXA0403, "VXA0403"));
static_assert(RowHasId(kVXA0404, "VXA0404"));
// The word "end" is in the template and %0 is what follows it: "if" gives expected 'end if'.
// VXA0401 at row 145 quotes its whole argument, so a closing keyword passed there must contain
// both words.
static_assert(RowHasId(kVXA0405, "VXA0405"));
static_assert(RowHasId(kVXA0406, "VXA0406"));
static_assert(RowHasId(kVXA0407, "VXA0407"));
static_assert(RowHasId(kVXA0408, "VXA0408"));
static_assert(RowHasId(kVXA0409, "VXA0409"));
static_assert(RowHasId(kVXA0410, "VXA0410"));
static_assert(RowHasId(kVXA0411, "VXA0411"));
static_assert(RowHasId(kVXA0412, "VXA0412"));
static_assert(RowHasId(kVXA0413, "VXA0413"));
static_assert(RowHasId(kVXA0414, "VXA0414"));
static_assert(RowHasId(kVXA0415, "VXA0415"));
static_assert(RowHasId(kVXA0416, "VXA0416"));
static_assert(RowHasId(kVXA0417, "VXA0417"));
static_assert(RowHasId(kVXA0418, "VXA0418"));
static_assert(RowHasId(kVXA0419, "VXA0419"));
static_assert(RowHasId(kVXA0420, "VXA0420"));
static_assert(RowHasId(kVXA0421, "VXA0421"));
// The range 101 to 65535 is written into the text. If the accepted priorities change in the code
// that checks them, this row has to change with them, because no argument carries the bounds.
static_assert(RowHasId(kVXA0422, "VXA0422"));
static_assert(RowHasId(kVXA0423, "VXA0423"));
// %0 is followed by "( ) as T ..." inside one pair of quotes, so the argument is the bare
// parameter name. "items" gives write 'items( ) as T ...', a line the user can copy.
static_assert(RowHasId(kVXA0424, "VXA0424"));
static_assert(RowHasId(kVXA0425, "VXA0425"));
static_assert(RowHasId(kVXA0426, "VXA0426"));
static_assert(RowHasId(kVXA0427, "VXA0427"));
static_assert(RowHasId(kVXA0428, "VXA0428"));
static_assert(RowHasId(kVXA0429, "VXA0429"));
static_assert(RowHasId(kVXA0430, "VXA0430"));
// VXA0431 has no row. The id after VXA0430 is 0432 at row 175, and up to VXA0438 at row 181 the
// row is the last two digits plus 143, one less than before the gap.
static_assert(RowHasId(kVXA0432, "VXA0432"));
static_assert(RowHasId(kVXA0433, "VXA0433"));
static_assert(RowHasId(kVXA0434, "VXA0434"));
static_assert(RowHasId(kVXA0435, "VXA0435"));
static_assert(RowHasId(kVXA0436, "VXA0436"));
static_assert(RowHasId(kVXA0437, "VXA0437"));
static_assert(RowHasId(kVXA0438, "VXA0438"));
// kVXA0598 has to be 182, the last row before the 0600 range. Its neighbours by id are far away:
// VXA0597 is row 576 and VXA0599 is row 577.
static_assert(RowHasId(kVXA0598, "VXA0598"));
static_assert(RowHasId(kVXA0600, "VXA0600"));
// VXA0601 is missing between this row and the last, because it is row 567. From here to VXA0679 at
// row 261 the ids run without a gap, so the row is the last three digits minus 418: 602 gives 184
// and 650 gives 232.
static_assert(RowHasId(kVXA0602, "VXA0602"));
static_assert(RowHasId(kVXA0603, "VXA0603"));
static_assert(RowHasId(kVXA0604, "VXA0604"));
// Takes no argument and says what was expected, not what was found. VXA0325 at row 110 covers a
// related case but names the function whose argument must be constant, so the two constants are
// not interchangeable.
static_assert(RowHasId(kVXA0605, "VXA0605"));
static_assert(RowHasId(kVXA0606, "VXA0606"));
static_assert(RowHasId(kVXA0607, "VXA0607"));
static_assert(RowHasId(kVXA0608, "VXA0608"));
static_assert(RowHasId(kVXA0609, "VXA0609"));
static_assert(RowHasId(kVXA0610, "VXA0610"));
// The first count is the number of names written and the second the number the element has. "3"
// and "2" give binds 3 names but the element has 2; both are passed as text, like every argument.
static_assert(RowHasId(kVXA0611, "VXA0611"));
static_assert(RowHasId(kVXA0612, "VXA0612"));
static_assert(RowHasId(kVXA0613, "VXA0613"));
static_assert(RowHasId(kVXA0614, "VXA0614"));
static_assert(RowHasId(kVXA0615, "VXA0615"));
// The limit on the spread of case values comes in as %0, not from the text. The row concerns the
// distance between smallest and largest value, while a single inverted range has its own row,
// VXA0615 at 197.
static_assert(RowHasId(kVXA0616, "VXA0616"));
static_assert(RowHasId(kVXA0617, "VXA0617"));
static_assert(RowHasId(kVXA0618, "VXA0618"));
static_assert(RowHasId(kVXA0619, "VXA0619"));
static_assert(RowHasId(kVXA0620, "VXA0620"));
static_assert(RowHasId(kVXA0621, "VXA0621"));
// Each way an override can disagree with the virtual method has its own row, so the user sees
// which part to correct. Return type is 204, const 205 and parameter mode 206; array rank is
// VXA0740 at row 321 and calling convention VXA0767 at row 341, both well below this group.
static_assert(RowHasId(kVXA0622, "VXA0622"));
static_assert(RowHasId(kVXA0623, "VXA0623"));
static_assert(RowHasId(kVXA0624, "VXA0624"));
static_assert(RowHasId(kVXA0625, "VXA0625"));
static_assert(RowHasId(kVXA0626, "VXA0626"));
static_assert(RowHasId(kVXA0627, "VXA0627"));
static_assert(RowHasId(kVXA0628, "VXA0628"));
static_assert(RowHasId(kVXA0629, "VXA0629"));
// This row and the next are opposites: '.' used on a pointer, and '->' used on something that is
// no pointer to a type. VXA0716 at row 297 is a third case, '->' on a value whose type has no such
// operator.
static_assert(RowHasId(kVXA0630, "VXA0630"));
static_assert(RowHasId(kVXA0631, "VXA0631"));
static_assert(RowHasId(kVXA0632, "VXA0632"));
static_assert(RowHasId(kVXA0633, "VXA0633"));
static_assert(RowHasId(kVXA0634, "VXA0634"));
static_assert(RowHasId(kVXA0635, "VXA0635"));
static_assert(RowHasId(kVXA0636, "VXA0636"));
static_assert(RowHasId(kVXA0637, "VXA0637"));
static_assert(RowHasId(kVXA0638, "VXA0638"));
static_assert(RowHasId(kVXA0639, "VXA0639"));
static_assert(RowHasId(kVXA0640, "VXA0640"));
static_assert(RowHasId(kVXA0641, "VXA0641"));
static_assert(RowHasId(kVXA0642, "VXA0642"));
static_assert(RowHasId(kVXA0643, "VXA0643"));
static_assert(RowHasId(kVXA0644, "VXA0644"));
static_assert(RowHasId(kVXA0645, "VXA0645"));
static_assert(RowHasId(kVXA0646, "VXA0646"));
static_assert(RowHasId(kVXA0647, "VXA0647"));
static_assert(RowHasId(kVXA0648, "VXA0648"));
static_assert(RowHasId(kVXA0649, "VXA0649"));
static_assert(RowHasId(kVXA0650, "VXA0650"));
static_assert(RowHasId(kVXA0651, "VXA0651"));
static_assert(RowHasId(kVXA0652, "VXA0652"));
static_assert(RowHasId(kVXA0653, "VXA0653"));
static_assert(RowHasId(kVXA0654, "VXA0654"));
static_assert(RowHasId(kVXA0655, "VXA0655"));
static_assert(RowHasId(kVXA0656, "VXA0656"));
static_assert(RowHasId(kVXA0657, "VXA0657"));
// Wrong number of subscripts, for an array whose rank is known. It gives no counts, unlike VXA1072
// at row 622, which tells how many indexes a span was given.
static_assert(RowHasId(kVXA0658, "VXA0658"));
static_assert(RowHasId(kVXA0659, "VXA0659"));
// More than one overload fits, where VXA0632 at row 214 means none does. The two need different
// cures from the user, so a failed lookup must report the one that matches its count of
// candidates.
static_assert(RowHasId(kVXA0660, "VXA0660"));
static_assert(RowHasId(kVXA0661, "VXA0661"));
static_assert(RowHasId(kVXA0662, "VXA0662"));
static_assert(RowHasId(kVXA0663, "VXA0663"));
static_assert(RowHasId(kVXA0664, "VXA0664"));
static_assert(RowHasId(kVXA0665, "VXA0665"));
static_assert(RowHasId(kVXA0666, "VXA0666"));
static_assert(RowHasId(kVXA0667, "VXA0667"));
static_assert(RowHasId(kVXA0668, "VXA0668"));
static_assert(RowHasId(kVXA0669, "VXA0669"));
static_assert(RowHasId(kVXA0670, "VXA0670"));
static_assert(RowHasId(kVXA0671, "VXA0671"));
static_assert(RowHasId(kVXA0672, "VXA0672"));
static_assert(RowHasId(kVXA0673, "VXA0673"));
static_assert(RowHasId(kVXA0674, "VXA0674"));
// A default that names something undeclared. The name may also exist and still be unusable:
// VXA0640 at row 222 covers one that has automatic storage.
static_assert(RowHasId(kVXA0675, "VXA0675"));
static_assert(RowHasId(kVXA0676, "VXA0676"));
static_assert(RowHasId(kVXA0677, "VXA0677"));
static_assert(RowHasId(kVXA0678, "VXA0678"));
static_assert(RowHasId(kVXA0679, "VXA0679"));
// VXA0680 is not here but at row 568, so the ids go from 0679 to 0681. From this row to VXA0759 at
// row 340 the row is the last three digits minus 419, one less than in the stretch before.
static_assert(RowHasId(kVXA0681, "VXA0681"));
static_assert(RowHasId(kVXA0682, "VXA0682"));
static_assert(RowHasId(kVXA0683, "VXA0683"));
static_assert(RowHasId(kVXA0684, "VXA0684"));
static_assert(RowHasId(kVXA0685, "VXA0685"));
static_assert(RowHasId(kVXA0686, "VXA0686"));
static_assert(RowHasId(kVXA0687, "VXA0687"));
static_assert(RowHasId(kVXA0688, "VXA0688"));
static_assert(RowHasId(kVXA0689, "VXA0689"));
static_assert(RowHasId(kVXA0690, "VXA0690"));
static_assert(RowHasId(kVXA0691, "VXA0691"));
static_assert(RowHasId(kVXA0692, "VXA0692"));
static_assert(RowHasId(kVXA0693, "VXA0693"));
static_assert(RowHasId(kVXA0694, "VXA0694"));
static_assert(RowHasId(kVXA0695, "VXA0695"));
// %0 opens the sentence without quotes, so the argument is a word or phrase such as a modifier,
// not a symbol name. "STATIC" gives STATIC is written on this definition but not on its
// declaration.
static_assert(RowHasId(kVXA0696, "VXA0696"));
static_assert(RowHasId(kVXA0697, "VXA0697"));
static_assert(RowHasId(kVXA0698, "VXA0698"));
static_assert(RowHasId(kVXA0699, "VXA0699"));
static_assert(RowHasId(kVXA0700, "VXA0700"));
static_assert(RowHasId(kVXA0701, "VXA0701"));
static_assert(RowHasId(kVXA0702, "VXA0702"));
static_assert(RowHasId(kVXA0703, "VXA0703"));
static_assert(RowHasId(kVXA0704, "VXA0704"));
static_assert(RowHasId(kVXA0705, "VXA0705"));
static_assert(RowHasId(kVXA0706, "VXA0706"));
static_assert(RowHasId(kVXA0707, "VXA0707"));
static_assert(RowHasId(kVXA0708, "VXA0708"));
static_assert(RowHasId(kVXA0709, "VXA0709"));
static_assert(RowHasId(kVXA0710, "VXA0710"));
static_assert(RowHasId(kVXA0711, "VXA0711"));
static_assert(RowHasId(kVXA0712, "VXA0712"));
static_assert(RowHasId(kVXA0713, "VXA0713"));
static_assert(RowHasId(kVXA0714, "VXA0714"));
static_assert(RowHasId(kVXA0715, "VXA0715"));
static_assert(RowHasId(kVXA0716, "VXA0716"));
static_assert(RowHasId(kVXA0717, "VXA0717"));
static_assert(RowHasId(kVXA0718, "VXA0718"));
static_assert(RowHasId(kVXA0719, "VXA0719"));
static_assert(RowHasId(kVXA0720, "VXA0720"));
static_assert(RowHasId(kVXA0721, "VXA0721"));
static_assert(RowHasId(kVXA0722, "VXA0722"));
static_assert(RowHasId(kVXA0723, "VXA0723"));
static_assert(RowHasId(kVXA0724, "VXA0724"));
// Static storage with a variable in its initialiser. VXA0778 at row 359 is close to it but asks
// for a constant expression in general, so a change to one text should be weighed against the
// other.
static_assert(RowHasId(kVXA0725, "VXA0725"));
static_assert(RowHasId(kVXA0726, "VXA0726"));
static_assert(RowHasId(kVXA0727, "VXA0727"));
static_assert(RowHasId(kVXA0728, "VXA0728"));
static_assert(RowHasId(kVXA0729, "VXA0729"));
static_assert(RowHasId(kVXA0730, "VXA0730"));
static_assert(RowHasId(kVXA0731, "VXA0731"));
static_assert(RowHasId(kVXA0732, "VXA0732"));
static_assert(RowHasId(kVXA0733, "VXA0733"));
static_assert(RowHasId(kVXA0734, "VXA0734"));
static_assert(RowHasId(kVXA0735, "VXA0735"));
static_assert(RowHasId(kVXA0736, "VXA0736"));
static_assert(RowHasId(kVXA0737, "VXA0737"));
static_assert(RowHasId(kVXA0738, "VXA0738"));
// Two names in a fixed order: the type or value, then the member that was looked for. VXA0745 at
// row 326 is the same failure inside a namespace, and VXA0972 at row 482 is for something whose
// kind has no members at all.
static_assert(RowHasId(kVXA0739, "VXA0739"));
static_assert(RowHasId(kVXA0740, "VXA0740"));
static_assert(RowHasId(kVXA0741, "VXA0741"));
static_assert(RowHasId(kVXA0742, "VXA0742"));
static_assert(RowHasId(kVXA0743, "VXA0743"));
static_assert(RowHasId(kVXA0744, "VXA0744"));
static_assert(RowHasId(kVXA0745, "VXA0745"));
// The kind comes first and the type second: "destructor" and "Node" give the destructor of 'Node'
// is private or protected. %0 has no quotes, so it has to be a common noun.
static_assert(RowHasId(kVXA0746, "VXA0746"));
static_assert(RowHasId(kVXA0747, "VXA0747"));
static_assert(RowHasId(kVXA0748, "VXA0748"));
static_assert(RowHasId(kVXA0749, "VXA0749"));
// The reason is the second argument, placed after a colon. VXA0749 just above needs no reason, as
// being something other than a SUB is already the whole explanation.
static_assert(RowHasId(kVXA0750, "VXA0750"));
static_assert(RowHasId(kVXA0751, "VXA0751"));
static_assert(RowHasId(kVXA0752, "VXA0752"));
static_assert(RowHasId(kVXA0753, "VXA0753"));
static_assert(RowHasId(kVXA0754, "VXA0754"));
static_assert(RowHasId(kVXA0755, "VXA0755"));
static_assert(RowHasId(kVXA0756, "VXA0756"));
static_assert(RowHasId(kVXA0757, "VXA0757"));
static_assert(RowHasId(kVXA0758, "VXA0758"));
static_assert(RowHasId(kVXA0759, "VXA0759"));
// Here the ids jump ahead: VXA0767 to VXA0776 take rows 341 to 350, and VXA0760 to VXA0766 come
// after them at rows 351 to 357. VXA0777 then follows at 358. Putting the two blocks in id order
// would break seventeen checks.
static_assert(RowHasId(kVXA0767, "VXA0767"));
static_assert(RowHasId(kVXA0768, "VXA0768"));
static_assert(RowHasId(kVXA0769, "VXA0769"));
static_assert(RowHasId(kVXA0770, "VXA0770"));
static_assert(RowHasId(kVXA0771, "VXA0771"));
static_assert(RowHasId(kVXA0772, "VXA0772"));
// For a call through a procedure pointer there is no name to show, so %0 is the number passed and
// %1 the number taken. VXA0775 at row 349 is for a named procedure and puts the name in %1 and the
// number taken in %2. Passing the arguments of one to the other formats without complaint but
// gives a false message.
static_assert(RowHasId(kVXA0773, "VXA0773"));
// An omitted argument without a default, again for a pointer, with the position as its one
// argument. The named form is VXA0776 at row 350, which adds the procedure as %1.
static_assert(RowHasId(kVXA0774, "VXA0774"));
static_assert(RowHasId(kVXA0775, "VXA0775"));
static_assert(RowHasId(kVXA0776, "VXA0776"));
// The limit of 8 levels is part of the text, as this row has no argument. Code that raises it has
// to bring this template along. The row number, 351, follows VXA0776 even though the id is lower.
static_assert(RowHasId(kVXA0760, "VXA0760"));
static_assert(RowHasId(kVXA0761, "VXA0761"));
static_assert(RowHasId(kVXA0762, "VXA0762"));
static_assert(RowHasId(kVXA0763, "VXA0763"));
static_assert(RowHasId(kVXA0764, "VXA0764"));
static_assert(RowHasId(kVXA0765, "VXA0765"));
static_assert(RowHasId(kVXA0766, "VXA0766"));
// The ids pick up again after the two swapped blocks. From here to VXA0805 at row 386 the row is
// the last three digits minus 419, the same distance as before the blocks: 777 gives 358 and 805
// gives 386.
static_assert(RowHasId(kVXA0777, "VXA0777"));
static_assert(RowHasId(kVXA0778, "VXA0778"));
static_assert(RowHasId(kVXA0779, "VXA0779"));
static_assert(RowHasId(kVXA0780, "VXA0780"));
static_assert(RowHasId(kVXA0781, "VXA0781"));
static_assert(RowHasId(kVXA0782, "VXA0782"));
static_assert(RowHasId(kVXA0783, "VXA0783"));
static_assert(RowHasId(kVXA0784, "VXA0784"));
static_assert(RowHasId(kVXA0785, "VXA0785"));
static_assert(RowHasId(kVXA0786, "VXA0786"));
static_assert(RowHasId(kVXA0787, "VXA0787"));
static_assert(RowHasId(kVXA0788, "VXA0788"));
static_assert(RowHasId(kVXA0789, "VXA0789"));
static_assert(RowHasId(kVXA0790, "VXA0790"));
static_assert(RowHasId(kVXA0791, "VXA0791"));
static_assert(RowHasId(kVXA0792, "VXA0792"));
static_assert(RowHasId(kVXA0793, "VXA0793"));
// The count is that of the earlier declaration, not of the definition being read. VXA0795 in the
// next row has the number first and the name second, the reverse of this one.
static_assert(RowHasId(kVXA0794, "VXA0794"));
static_assert(RowHasId(kVXA0795, "VXA0795"));
static_assert(RowHasId(kVXA0796, "VXA0796"));
// A warning whose text announces a change in behaviour: the procedure will not run and the handle
// is 0. The program still builds by default, which sets it apart from VXA0750, where 'threadcall'
// refuses a given procedure with an error.
static_assert(RowHasId(kVXA0797, "VXA0797"));
static_assert(RowHasId(kVXA0798, "VXA0798"));
static_assert(RowHasId(kVXA0799, "VXA0799"));
static_assert(RowHasId(kVXA0800, "VXA0800"));
static_assert(RowHasId(kVXA0801, "VXA0801"));
static_assert(RowHasId(kVXA0802, "VXA0802"));
static_assert(RowHasId(kVXA0803, "VXA0803"));
// This row is for a conversion to a pointer and the next for one from a pointer. In both, %1 ends
// the sentence without quotes, so it must be a phrase such as a type with its article.
static_assert(RowHasId(kVXA0804, "VXA0804"));
static_assert(RowHasId(kVXA0805, "VXA0805"));
// The ids skip from 0805 to 0825, and VXA0806 to VXA0824 turn up later between rows 528 and 546.
// %0 is the size of the tuple and %1 the number of elements written.
static_assert(RowHasId(kVXA0825, "VXA0825"));
static_assert(RowHasId(kVXA0826, "VXA0826"));
static_assert(RowHasId(kVXA0827, "VXA0827"));
static_assert(RowHasId(kVXA0828, "VXA0828"));
// Unlike the pointer depth at row 351, the limit is an argument, since the text says that an
// option raises it. The caller must pass the limit in force, or the user is told a number that the
// option has already changed.
static_assert(RowHasId(kVXA0829, "VXA0829"));
// %0 is the type being assigned to and %1 the type of the value: an 'A ptr' from a 'B ptr'.
// VXA0833 at row 395 keeps these roles for a call but prints %1 first, so the order of the
// arguments is the same in both while the order of the words is not.
static_assert(RowHasId(kVXA0830, "VXA0830"));
// The roles are the other way round from row 392: here %0 is the value's type and %1 the element
// it should become. A helper that reports several conversion rows cannot pass the same pair to all
// of them.
static_assert(RowHasId(kVXA0831, "VXA0831"));
static_assert(RowHasId(kVXA0832, "VXA0832"));
static_assert(RowHasId(kVXA0833, "VXA0833"));
static_assert(RowHasId(kVXA0834, "VXA0834"));
static_assert(RowHasId(kVXA0835, "VXA0835"));
// VXA0871 follows VXA0835 because VXA0836 to VXA0858 are kept for rows after 504 and the 0860
// range was used from row 69 on. Up to VXA0899 at row 426 the row is the last three digits minus
// 473.
static_assert(RowHasId(kVXA0871, "VXA0871"));
static_assert(RowHasId(kVXA0872, "VXA0872"));
static_assert(RowHasId(kVXA0873, "VXA0873"));
static_assert(RowHasId(kVXA0874, "VXA0874"));
static_assert(RowHasId(kVXA0875, "VXA0875"));
static_assert(RowHasId(kVXA0876, "VXA0876"));
// %0 is used twice, for the inner and the outer block: "union" gives an anonymous union cannot sit
// directly inside a union. One argument is enough, since the error exists just when both are of
// the same kind.
static_assert(RowHasId(kVXA0877, "VXA0877"));
static_assert(RowHasId(kVXA0878, "VXA0878"));
// Three arguments with three roles: the member, the kind of module procedure it was meant to be,
// and what it is instead. %2 fills "it is ...", so it needs its own article.
static_assert(RowHasId(kVXA0879, "VXA0879"));
static_assert(RowHasId(kVXA0880, "VXA0880"));
static_assert(RowHasId(kVXA0881, "VXA0881"));
static_assert(RowHasId(kVXA0882, "VXA0882"));
static_assert(RowHasId(kVXA0883, "VXA0883"));
static_assert(RowHasId(kVXA0884, "VXA0884"));
static_assert(RowHasId(kVXA0885, "VXA0885"));
static_assert(RowHasId(kVXA0886, "VXA0886"));
static_assert(RowHasId(kVXA0887, "VXA0887"));
static_assert(RowHasId(kVXA0888, "VXA0888"));
static_assert(RowHasId(kVXA0889, "VXA0889"));
static_assert(RowHasId(kVXA0890, "VXA0890"));
static_assert(RowHasId(kVXA0891, "VXA0891"));
static_assert(RowHasId(kVXA0892, "VXA0892"));
static_assert(RowHasId(kVXA0893, "VXA0893"));
static_assert(RowHasId(kVXA0894, "VXA0894"));
static_assert(RowHasId(kVXA0895, "VXA0895"));
static_assert(RowHasId(kVXA0896, "VXA0896"));
static_assert(RowHasId(kVXA0897, "VXA0897"));
static_assert(RowHasId(kVXA0898, "VXA0898"));
static_assert(RowHasId(kVXA0899, "VXA0899"));
// The ids 0900 to 0907 do not come here: those that exist are notes from row 547 on. VXA0908 is
// row 427, and the run continues unbroken to VXA0928 at row 447.
static_assert(RowHasId(kVXA0908, "VXA0908"));
static_assert(RowHasId(kVXA0909, "VXA0909"));
static_assert(RowHasId(kVXA0910, "VXA0910"));
static_assert(RowHasId(kVXA0911, "VXA0911"));
static_assert(RowHasId(kVXA0912, "VXA0912"));
static_assert(RowHasId(kVXA0913, "VXA0913"));
static_assert(RowHasId(kVXA0914, "VXA0914"));
static_assert(RowHasId(kVXA0915, "VXA0915"));
static_assert(RowHasId(kVXA0916, "VXA0916"));
// %0 is written twice, once as a name and once as the start of a call. "Point" gives 'Point' has
// no constructor, so 'Point( ... )' is no call. An argument with parentheses of its own would
// spoil the second use.
static_assert(RowHasId(kVXA0917, "VXA0917"));
static_assert(RowHasId(kVXA0918, "VXA0918"));
static_assert(RowHasId(kVXA0919, "VXA0919"));
static_assert(RowHasId(kVXA0920, "VXA0920"));
static_assert(RowHasId(kVXA0921, "VXA0921"));
static_assert(RowHasId(kVXA0922, "VXA0922"));
static_assert(RowHasId(kVXA0923, "VXA0923"));
static_assert(RowHasId(kVXA0924, "VXA0924"));
static_assert(RowHasId(kVXA0925, "VXA0925"));
static_assert(RowHasId(kVXA0926, "VXA0926"));
static_assert(RowHasId(kVXA0927, "VXA0927"));
static_assert(RowHasId(kVXA0928, "VXA0928"));
// VXA0929 is skipped at this point and found at row 504. kVXA0930 therefore has to be 448, one
// less than unbroken numbering from VXA0928 would suggest.
static_assert(RowHasId(kVXA0930, "VXA0930"));
// A warning, because the code has a meaning: '=' compares the result. The text shows how to write
// the assignment, using %0 a second time as the called name, so the argument is the procedure's
// name without parentheses.
static_assert(RowHasId(kVXA0931, "VXA0931"));
static_assert(RowHasId(kVXA0932, "VXA0932"));
static_assert(RowHasId(kVXA0933, "VXA0933"));
static_assert(RowHasId(kVXA0934, "VXA0934"));
static_assert(RowHasId(kVXA0935, "VXA0935"));
static_assert(RowHasId(kVXA0936, "VXA0936"));
static_assert(RowHasId(kVXA0937, "VXA0937"));
static_assert(RowHasId(kVXA0938, "VXA0938"));
static_assert(RowHasId(kVXA0939, "VXA0939"));
// VXA0940 is a note and stands with the other notes at row 556, so VXA0941 follows VXA0939 here.
// From this row to VXA0952 at row 469 the ids run on without a break.
static_assert(RowHasId(kVXA0941, "VXA0941"));
static_assert(RowHasId(kVXA0942, "VXA0942"));
static_assert(RowHasId(kVXA0943, "VXA0943"));
static_assert(RowHasId(kVXA0944, "VXA0944"));
static_assert(RowHasId(kVXA0945, "VXA0945"));
static_assert(RowHasId(kVXA0946, "VXA0946"));
// %1 must bring its own article, as the text reads is not inside %1. In the next row the words are
// no outer %1 for, so there it must come without one: "a for loop" here, "for loop" there.
static_assert(RowHasId(kVXA0947, "VXA0947"));
static_assert(RowHasId(kVXA0948, "VXA0948"));
static_assert(RowHasId(kVXA0949, "VXA0949"));
static_assert(RowHasId(kVXA0950, "VXA0950"));
static_assert(RowHasId(kVXA0951, "VXA0951"));
static_assert(RowHasId(kVXA0952, "VXA0952"));
// The ids leap from 0952 to 0957. VXA0953 to VXA0956 are rows 500 to 503, in the order 0955, 0956,
// 0954, 0953, so none of the four can be found by counting on from row 469.
static_assert(RowHasId(kVXA0957, "VXA0957"));
static_assert(RowHasId(kVXA0958, "VXA0958"));
static_assert(RowHasId(kVXA0959, "VXA0959"));
// The order is subscript, lower bound, upper bound. "12", "0" and "9" give the subscript 12 is
// outside the array's bounds, 0 to 9. VXA1051 and VXA1071 put their bounds to slices instead.
static_assert(RowHasId(kVXA0960, "VXA0960"));
static_assert(RowHasId(kVXA0961, "VXA0961"));
// VXA0962 is already used at row 17, so 0963 follows 0961. The next gaps have the same cause:
// VXA0965 is row 499 and VXA0969 is row 554.
static_assert(RowHasId(kVXA0963, "VXA0963"));
static_assert(RowHasId(kVXA0964, "VXA0964"));
static_assert(RowHasId(kVXA0966, "VXA0966"));
static_assert(RowHasId(kVXA0967, "VXA0967"));
// Warnings, this row and the next, for conversions that are carried out but may not be meant. In
// both %0 is the type wanted and %1 the type given, although VXA0970 prints the given type first.
static_assert(RowHasId(kVXA0968, "VXA0968"));
static_assert(RowHasId(kVXA0970, "VXA0970"));
static_assert(RowHasId(kVXA0971, "VXA0971"));
static_assert(RowHasId(kVXA0972, "VXA0972"));
static_assert(RowHasId(kVXA0973, "VXA0973"));
static_assert(RowHasId(kVXA0974, "VXA0974"));
static_assert(RowHasId(kVXA0975, "VXA0975"));
static_assert(RowHasId(kVXA0976, "VXA0976"));
static_assert(RowHasId(kVXA0977, "VXA0977"));
static_assert(RowHasId(kVXA0978, "VXA0978"));
// Overflow of a case value; VXA0984 at row 497 is the general form with the same start of the
// sentence. Both are warnings and take the value first and the type second.
static_assert(RowHasId(kVXA0979, "VXA0979"));
static_assert(RowHasId(kVXA0980, "VXA0980"));
static_assert(RowHasId(kVXA0981, "VXA0981"));
// VXA0987 to VXA0989 are set in at rows 492 to 494, beside the 'cva_list' message they belong
// with, and VXA0982 follows at row 495. VXA0986, missing from this stretch, is a note at row 551.
static_assert(RowHasId(kVXA0987, "VXA0987"));
static_assert(RowHasId(kVXA0988, "VXA0988"));
static_assert(RowHasId(kVXA0989, "VXA0989"));
static_assert(RowHasId(kVXA0982, "VXA0982"));
static_assert(RowHasId(kVXA0983, "VXA0983"));
static_assert(RowHasId(kVXA0984, "VXA0984"));
static_assert(RowHasId(kVXA0985, "VXA0985"));
// This row and VXA0985 just above differ in one thing: a field with a default value there, a field
// with a constructor here. VXA0757 at row 338 is the third reason an initialiser list cannot fill
// a type, a var-len string.
static_assert(RowHasId(kVXA0965, "VXA0965"));
// %0 is used for the closing words and for the block they should close: "if" gives 'end if' closes
// no 'if' block. It answers VXA0405, which is for the missing end of a block that is open.
static_assert(RowHasId(kVXA0955, "VXA0955"));
static_assert(RowHasId(kVXA0956, "VXA0956"));
// The message refuses to write over an input of the run, so it has to be reported before the
// diagnostics file is opened for writing. VXA0117 at row 21 is the other failure of that file, one
// that cannot be written.
static_assert(RowHasId(kVXA0954, "VXA0954"));
static_assert(RowHasId(kVXA0953, "VXA0953"));
static_assert(RowHasId(kVXA0929, "VXA0929"));
// Array results begin here with VXA0836 to VXA0839 at rows 505 to 508. VXA0840 belongs to the same
// subject but is row 527, after the format string rows, so VXA0841 comes next at 509.
static_assert(RowHasId(kVXA0836, "VXA0836"));
static_assert(RowHasId(kVXA0837, "VXA0837"));
static_assert(RowHasId(kVXA0838, "VXA0838"));
static_assert(RowHasId(kVXA0839, "VXA0839"));
static_assert(RowHasId(kVXA0841, "VXA0841"));
static_assert(RowHasId(kVXA0842, "VXA0842"));
static_assert(RowHasId(kVXA0843, "VXA0843"));
static_assert(RowHasId(kVXA0844, "VXA0844"));
static_assert(RowHasId(kVXA0845, "VXA0845"));
static_assert(RowHasId(kVXA0846, "VXA0846"));
// Twelve rows, 515 to 526, share the template "format string: %0" and the severity 3. Nothing in
// their text tells them apart: if one constant pointed to its neighbour, the message would look
// right and just the public id would be wrong. The checks on the ids are what catches that, so
// each of the twelve needs its own.
static_assert(RowHasId(kVXA0847, "VXA0847"));
static_assert(RowHasId(kVXA0848, "VXA0848"));
static_assert(RowHasId(kVXA0849, "VXA0849"));
static_assert(RowHasId(kVXA0850, "VXA0850"));
static_assert(RowHasId(kVXA0851, "VXA0851"));
static_assert(RowHasId(kVXA0852, "VXA0852"));
static_assert(RowHasId(kVXA0853, "VXA0853"));
static_assert(RowHasId(kVXA0854, "VXA0854"));
static_assert(RowHasId(kVXA0855, "VXA0855"));
static_assert(RowHasId(kVXA0856, "VXA0856"));
static_assert(RowHasId(kVXA0857, "VXA0857"));
static_assert(RowHasId(kVXA0858, "VXA0858"));
// kVXA0840 has to be 527. It covers one reason for refusing a returned array, that it is not local
// to the procedure, and names the two forms that work; row 507 lists in general what such a
// 'return' takes.
static_assert(RowHasId(kVXA0840, "VXA0840"));
// From here the ids mostly fall: 0824, then 0821 to 0823, then 0820 down to 0817, 0815, 0816, and
// 0814 down to 0806 at row 546. Neither a rising nor a falling rule fits the whole stretch, so
// look rows up by constant.
static_assert(RowHasId(kVXA0824, "VXA0824"));
static_assert(RowHasId(kVXA0821, "VXA0821"));
static_assert(RowHasId(kVXA0822, "VXA0822"));
static_assert(RowHasId(kVXA0823, "VXA0823"));
static_assert(RowHasId(kVXA0820, "VXA0820"));
static_assert(RowHasId(kVXA0819, "VXA0819"));
static_assert(RowHasId(kVXA0818, "VXA0818"));
static_assert(RowHasId(kVXA0817, "VXA0817"));
// A generic name used without type arguments. VXA0816 in the next row is for a wrong number of
// them, and VXA0809 at row 543 for a call from which they cannot be inferred.
static_assert(RowHasId(kVXA0815, "VXA0815"));
static_assert(RowHasId(kVXA0816, "VXA0816"));
static_assert(RowHasId(kVXA0814, "VXA0814"));
static_assert(RowHasId(kVXA0813, "VXA0813"));
static_assert(RowHasId(kVXA0812, "VXA0812"));
// The type is declared, but below its use; in the next row, VXA0810, nothing declares it. The
// first is cured by moving code and the second by adding it, so the reporter has to know which
// case holds.
static_assert(RowHasId(kVXA0811, "VXA0811"));
static_assert(RowHasId(kVXA0810, "VXA0810"));
static_assert(RowHasId(kVXA0809, "VXA0809"));
static_assert(RowHasId(kVXA0808, "VXA0808"));
static_assert(RowHasId(kVXA0807, "VXA0807"));
static_assert(RowHasId(kVXA0806, "VXA0806"));
// Rows 547 to 556 have severity 1 by default. The template of this one is a bare %0, so the
// argument is the entire message and no fixed words hint at its meaning.
static_assert(RowHasId(kVXA0900, "VXA0900"));
static_assert(RowHasId(kVXA0901, "VXA0901"));
// VXA0903 is row 549 and VXA0902 row 550. VXA0904 has no row, and VXA0986 at row 551 is the macro
// counterpart of this one: an expansion where this names an instantiation.
static_assert(RowHasId(kVXA0903, "VXA0903"));
static_assert(RowHasId(kVXA0902, "VXA0902"));
static_assert(RowHasId(kVXA0986, "VXA0986"));
static_assert(RowHasId(kVXA0905, "VXA0905"));
static_assert(RowHasId(kVXA0906, "VXA0906"));
// kVXA0969 has to be 554. The "T ptr" in its text is a fixed sample and not a placeholder, so the
// row is reported without arguments.
static_assert(RowHasId(kVXA0969, "VXA0969"));
// %0 stands both in the question and at the end, %1 in the import line between them. "text" and
// "std/text" give did you mean 'text'? '#import "std/text"' binds the name 'text'.
static_assert(RowHasId(kVXA0907, "VXA0907"));
static_assert(RowHasId(kVXA0940, "VXA0940"));
// Rows 557 to 566 run in order from VXA0990 to VXA0999, so the row is the last two digits plus
// 467: 90 gives 557. This first one takes no argument and says that the compiler stops.
static_assert(RowHasId(kVXA0990, "VXA0990"));
static_assert(RowHasId(kVXA0991, "VXA0991"));
static_assert(RowHasId(kVXA0992, "VXA0992"));
static_assert(RowHasId(kVXA0993, "VXA0993"));
// This row and the next tell the same failure with two outcomes. VXA0994 is an error and stops the
// build; VXA0995 is a warning and leaves the piece out. Both print %1, the kind of thing, before
// %0, the count in this module, so they can share their arguments.
static_assert(RowHasId(kVXA0994, "VXA0994"));
static_assert(RowHasId(kVXA0995, "VXA0995"));
// %1 is used three times: "zstring" gives a bare zstring, then 'zstring * N' and 'zstring ptr' as
// the two cures. It has to be the plain type name, since anything more would be repeated in the
// samples.
static_assert(RowHasId(kVXA0996, "VXA0996"));
static_assert(RowHasId(kVXA0997, "VXA0997"));
static_assert(RowHasId(kVXA0998, "VXA0998"));
static_assert(RowHasId(kVXA0999, "VXA0999"));
// VXA0601 and VXA0680, the two ids missing from the 0600 range, stand here at rows 567 and 568.
// Both are about assigning through a property or something taken for one, as are several rows that
// follow.
static_assert(RowHasId(kVXA0601, "VXA0601"));
static_assert(RowHasId(kVXA0680, "VXA0680"));
// The ids fall back to 0590 for the rules on properties. Up to VXA0597 at row 576 the row is the
// last two digits plus 479; VXA0598 is row 182, so VXA0599 comes right after, at row 577.
static_assert(RowHasId(kVXA0590, "VXA0590"));
static_assert(RowHasId(kVXA0591, "VXA0591"));
static_assert(RowHasId(kVXA0592, "VXA0592"));
static_assert(RowHasId(kVXA0593, "VXA0593"));
static_assert(RowHasId(kVXA0594, "VXA0594"));
static_assert(RowHasId(kVXA0595, "VXA0595"));
static_assert(RowHasId(kVXA0596, "VXA0596"));
// %0 is the kind of property and goes without quotes, %1 is its name. The order is the reverse of
// the rows around it, which start with the property's name.
static_assert(RowHasId(kVXA0597, "VXA0597"));
static_assert(RowHasId(kVXA0599, "VXA0599"));
static_assert(RowHasId(kVXA0859, "VXA0859"));
// '%1.%2' appears twice, once as the missing member and once as the line to add. "Circle",
// "IShape" and "Area" end in add 'implements IShape.Area' to one of its methods, so %1 and %2 must
// be spelled as in source.
static_assert(RowHasId(kVXA1000, "VXA1000"));
static_assert(RowHasId(kVXA1001, "VXA1001"));
static_assert(RowHasId(kVXA1002, "VXA1002"));
static_assert(RowHasId(kVXA1003, "VXA1003"));
static_assert(RowHasId(kVXA1004, "VXA1004"));
static_assert(RowHasId(kVXA1005, "VXA1005"));
static_assert(RowHasId(kVXA1006, "VXA1006"));
static_assert(RowHasId(kVXA1008, "VXA1008"));
// %2 follows the closing quote with no space between. It must be empty or begin with its own space
// or punctuation; otherwise it would run into the quoted name. VXA1008 is the row before and
// VXA1007 the row after.
static_assert(RowHasId(kVXA1009, "VXA1009"));
static_assert(RowHasId(kVXA1007, "VXA1007"));
static_assert(RowHasId(kVXA1012, "VXA1012"));
static_assert(RowHasId(kVXA1013, "VXA1013"));
// The interface rows leave id order here: 1012, 1013, 1010, 1015, 1018, 1011, 1014, 1016 fill rows
// 589 to 596. In this template %1 and %2 are the two interfaces that both declare the member %0.
static_assert(RowHasId(kVXA1010, "VXA1010"));
static_assert(RowHasId(kVXA1015, "VXA1015"));
// A warning, since the program is valid and the text states which defaults apply: those of the
// interface, for calls made through it. VXA1001 at row 580 is the error for an implementation that
// truly does not match.
static_assert(RowHasId(kVXA1018, "VXA1018"));
// %0 is the base type but is printed last, after '%1.%2' for interface and member. The roles still
// follow row 579, where %0 is the type and %1 and %2 the member it concerns.
static_assert(RowHasId(kVXA1011, "VXA1011"));
static_assert(RowHasId(kVXA1014, "VXA1014"));
// %1 is the fixed result, without quotes, as in it is always true. The row is a warning because a
// test with a known answer still compiles.
static_assert(RowHasId(kVXA1016, "VXA1016"));
static_assert(RowHasId(kVXA1021, "VXA1021"));
static_assert(RowHasId(kVXA1022, "VXA1022"));
static_assert(RowHasId(kVXA1023, "VXA1023"));
// Slices take rows 600 to 624 with ids from VXA1050 to VXA1074 and no gap, so the row is the last
// two digits plus 550. The ids 1024 to 1049 have no rows.
static_assert(RowHasId(kVXA1050, "VXA1050"));
// The lower bound 0 is fixed in the text and %2 is the upper one. VXA1071 at row 621 has the same
// opening but leaves the whole of its brackets to %2, which suits bounds that do not start at 0.
static_assert(RowHasId(kVXA1051, "VXA1051"));
// One argument used twice: the const and the mutable side are the same kind of slice. A conversion
// between two different kinds cannot be told with this row.
static_assert(RowHasId(kVXA1052, "VXA1052"));
static_assert(RowHasId(kVXA1053, "VXA1053"));
static_assert(RowHasId(kVXA1054, "VXA1054"));
static_assert(RowHasId(kVXA1055, "VXA1055"));
static_assert(RowHasId(kVXA1056, "VXA1056"));
static_assert(RowHasId(kVXA1057, "VXA1057"));
static_assert(RowHasId(kVXA1058, "VXA1058"));
static_assert(RowHasId(kVXA1059, "VXA1059"));
static_assert(RowHasId(kVXA1060, "VXA1060"));
static_assert(RowHasId(kVXA1061, "VXA1061"));
// %2 is the line of the last use, given as plain text inside the message. The position of the
// diagnostic itself is a separate range, so the reader gets both places.
static_assert(RowHasId(kVXA1062, "VXA1062"));
static_assert(RowHasId(kVXA1063, "VXA1063"));
static_assert(RowHasId(kVXA1064, "VXA1064"));
static_assert(RowHasId(kVXA1065, "VXA1065"));
// The second argument names the thing given twice, and %0 the type. The two rows after it are for
// parts that disagree, about visibility and about being a type or a class, and state both sides in
// fixed words.
static_assert(RowHasId(kVXA1066, "VXA1066"));
static_assert(RowHasId(kVXA1067, "VXA1067"));
static_assert(RowHasId(kVXA1068, "VXA1068"));
static_assert(RowHasId(kVXA1069, "VXA1069"));
// %1 is attached directly to the end of the sentence, as %2 is in VXA1009. An empty argument
// leaves the text complete; any other must start with its own separator.
static_assert(RowHasId(kVXA1070, "VXA1070"));
static_assert(RowHasId(kVXA1071, "VXA1071"));
static_assert(RowHasId(kVXA1072, "VXA1072"));
// %0 is the element type, set into a sample of the call and then into the sentence. The p and n
// are fixed letters of the sample, not placeholders.
static_assert(RowHasId(kVXA1073, "VXA1073"));
static_assert(RowHasId(kVXA1074, "VXA1074"));
static_assert(RowHasId(kVXA1100, "VXA1100"));
// A warning about run time rather than about the source being wrong: some path reaches the access
// without the check that %2 names. %0 and %1 are joined by a dot, so they are the object and the
// method.
static_assert(RowHasId(kVXA1150, "VXA1150"));
static_assert(RowHasId(kVXA1200, "VXA1200"));
static_assert(RowHasId(kVXA1201, "VXA1201"));
static_assert(RowHasId(kVXA1202, "VXA1202"));
// No tests at all is a warning, and the next row, a file named like a test that is not run, is a
// note. VXA1212 at row 698 is an error instead, for a filter that matches no test.
static_assert(RowHasId(kVXA1203, "VXA1203"));
static_assert(RowHasId(kVXA1204, "VXA1204"));
static_assert(RowHasId(kVXA1205, "VXA1205"));
static_assert(RowHasId(kVXA1206, "VXA1206"));
// The wording follows VXA0152 at row 68, which makes the same demand of '--emit-vxi': one module
// directory as input. Each option keeps its own id.
static_assert(RowHasId(kVXA1207, "VXA1207"));
static_assert(RowHasId(kVXA1208, "VXA1208"));
static_assert(RowHasId(kVXA1209, "VXA1209"));
static_assert(RowHasId(kVXA1210, "VXA1210"));
static_assert(RowHasId(kVXA1211, "VXA1211"));
// The ids go from 1211 to 1240 between rows 638 and 639. From here to VXA1283 at row 682 there is
// no gap, so the row is the last three digits plus 399: 240 gives 639 and 283 gives 682.
static_assert(RowHasId(kVXA1240, "VXA1240"));
static_assert(RowHasId(kVXA1241, "VXA1241"));
// This row and the next are mirror images, each for the arm style of the other form of 'match'.
// The choice depends on whether the 'match' is used as a value, not on which arm was seen first.
static_assert(RowHasId(kVXA1242, "VXA1242"));
static_assert(RowHasId(kVXA1243, "VXA1243"));
static_assert(RowHasId(kVXA1244, "VXA1244"));
static_assert(RowHasId(kVXA1245, "VXA1245"));
static_assert(RowHasId(kVXA1246, "VXA1246"));
static_assert(RowHasId(kVXA1247, "VXA1247"));
static_assert(RowHasId(kVXA1248, "VXA1248"));
static_assert(RowHasId(kVXA1249, "VXA1249"));
// A value without an arm is an error, while an arm that no value reaches, VXA1251 in the next row,
// is a warning. %0 is the unhandled case and opens its clause without quotes.
static_assert(RowHasId(kVXA1250, "VXA1250"));
static_assert(RowHasId(kVXA1251, "VXA1251"));
// %0 is both the pattern's name and the type it needs, %1 the type the subject has. "Point" and
// "Size" give the pattern 'Point( ... )' needs a subject of type 'Point', and it is 'Size'.
static_assert(RowHasId(kVXA1252, "VXA1252"));
static_assert(RowHasId(kVXA1253, "VXA1253"));
static_assert(RowHasId(kVXA1254, "VXA1254"));
static_assert(RowHasId(kVXA1255, "VXA1255"));
// A warning, as binding a name that hides a constant is legal. It points at a likely surprise: the
// pattern matches whatever value is there instead of comparing it with the constant.
static_assert(RowHasId(kVXA1256, "VXA1256"));
static_assert(RowHasId(kVXA1257, "VXA1257"));
// The five words are listed in the template. Adding a derive word to the language means extending
// this text too, because the argument is just the unknown word.
static_assert(RowHasId(kVXA1258, "VXA1258"));
static_assert(RowHasId(kVXA1259, "VXA1259"));
static_assert(RowHasId(kVXA1260, "VXA1260"));
// VXA1261, VXA1262, VXA1267 and VXA1270 share one layout: %0 is the deriving type, %1 the field
// that fails and %2 the field's type. One helper can report them all with the same three
// arguments.
static_assert(RowHasId(kVXA1261, "VXA1261"));
static_assert(RowHasId(kVXA1262, "VXA1262"));
// The words come as %2 before %1: "Point", "=" and "equal" give 'Point' has 'derive equal' and a
// hand-written 'operator ='. The operator is the second argument although it is printed last.
static_assert(RowHasId(kVXA1263, "VXA1263"));
// Hash depends on equal, and VXA1268 at row 667 states the same dependency for order. Both rows
// give the reason in the text, so a change to what the derives compare would make these sentences
// untrue.
static_assert(RowHasId(kVXA1264, "VXA1264"));
static_assert(RowHasId(kVXA1265, "VXA1265"));
static_assert(RowHasId(kVXA1266, "VXA1266"));
static_assert(RowHasId(kVXA1267, "VXA1267"));
static_assert(RowHasId(kVXA1268, "VXA1268"));
static_assert(RowHasId(kVXA1269, "VXA1269"));
static_assert(RowHasId(kVXA1270, "VXA1270"));
static_assert(RowHasId(kVXA1271, "VXA1271"));
static_assert(RowHasId(kVXA1272, "VXA1272"));
// %0 is used twice, as the enum in the sample call and as the subject of the count. %1 is the
// number that was asked for and %2 how many constants there are.
static_assert(RowHasId(kVXA1273, "VXA1273"));
static_assert(RowHasId(kVXA1274, "VXA1274"));
static_assert(RowHasId(kVXA1275, "VXA1275"));
// A warning among errors: a 'move( )' of a temporary does nothing, so it can stay in the program.
// The rows around it refuse a move that could not be carried out, from a const object or a nomove
// type.
static_assert(RowHasId(kVXA1276, "VXA1276"));
static_assert(RowHasId(kVXA1277, "VXA1277"));
static_assert(RowHasId(kVXA1278, "VXA1278"));
static_assert(RowHasId(kVXA1279, "VXA1279"));
static_assert(RowHasId(kVXA1280, "VXA1280"));
static_assert(RowHasId(kVXA1281, "VXA1281"));
static_assert(RowHasId(kVXA1282, "VXA1282"));
// The sentence is completed by %1, which tells what the function named by %0 takes. The
// parentheses are in the template, so %0 is the bare name here and in the two rows before.
static_assert(RowHasId(kVXA1283, "VXA1283"));
// A single id between two blocks: 1283 is row 682, 1290 is row 683 and 1300 is row 684. From
// VXA1300 to VXA1310 at row 694 the ids run on without a gap.
static_assert(RowHasId(kVXA1290, "VXA1290"));
static_assert(RowHasId(kVXA1300, "VXA1300"));
// The braces in this text, single and doubled, are meant to be printed as they stand. The
// placeholders of a template are %0, %1 and %2, so a brace needs no escape in this table.
static_assert(RowHasId(kVXA1301, "VXA1301"));
static_assert(RowHasId(kVXA1302, "VXA1302"));
static_assert(RowHasId(kVXA1303, "VXA1303"));
static_assert(RowHasId(kVXA1304, "VXA1304"));
static_assert(RowHasId(kVXA1305, "VXA1305"));
static_assert(RowHasId(kVXA1306, "VXA1306"));
static_assert(RowHasId(kVXA1307, "VXA1307"));
// The samples '{3}' and '{{3}}' are fixed text, as is the quoted "...", and the row has no
// argument. In the table the double quotes are escaped for C++ alone.
static_assert(RowHasId(kVXA1308, "VXA1308"));
static_assert(RowHasId(kVXA1309, "VXA1309"));
// As in the other pointer rows, %0 is the type wanted and %1 the type given, with %1 printed
// first. Swapping them would ask the user to change the wrong procedure type.
static_assert(RowHasId(kVXA1310, "VXA1310"));
// %2 is the line the user should add, so it must be complete source text, while %0 is the name and
// %1 the module. The row is for something that is declared and used but has no body.
static_assert(RowHasId(kVXA1320, "VXA1320"));
// The ids return to 0181 at row 696, after VXA1320. Being late in the table has no bearing on an
// id: FindDiagById takes the text of the id, and the constant takes the row.
static_assert(RowHasId(kVXA0181, "VXA0181"));
// A program that was started and then ended by something, where VXA0181 is one that could not be
// started. %1 ends the sentence, so it must be a noun phrase.
static_assert(RowHasId(kVXA0182, "VXA0182"));
// kVXA1212 has to be 698, sixty rows after VXA1211 at 638. A new id may continue an old group in
// its digits while its row goes to the end of the table.
static_assert(RowHasId(kVXA1212, "VXA1212"));
// %0 is used twice, the second time inside a sample statement: "Tab" gives Tab(2) between two
// strings. The argument must be the bare item name for the sample to read as code.
static_assert(RowHasId(kVXA1321, "VXA1321"));
static_assert(RowHasId(kVXA1322, "VXA1322"));
// The first optional value after the blend mode, allowed with three modes. The next row is about
// the second value, allowed with CUSTOM alone, so a call with too many values is judged by how
// many it has.
static_assert(RowHasId(kVXA1323, "VXA1323"));
static_assert(RowHasId(kVXA1324, "VXA1324"));
// %0 comes first without quotes and describes the procedure, while %1 in quotes is the name being
// assigned to. VXA0939 at row 457 differs: there the function has a result, but the assignment
// stands outside it.
static_assert(RowHasId(kVXA1325, "VXA1325"));
// The last row, 704, which is kDiagRowCount - 1. A further diagnostic becomes row 705 and needs
// four edits that agree: the count raised to 706, the row at the end of the table, a constant
// equal to 705, and a check like this one after it. Without the check the row would still work,
// but a wrong constant would go unnoticed until a message appeared under another id.
static_assert(RowHasId(kVXA1326, "VXA1326"));

}  // namespace vexa
