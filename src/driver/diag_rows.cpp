// The diagnostic catalogue: one row per diagnostic, in row order. Code
// reports rows by number, so rows are never reordered; the ids are the
// public names users see and pass to -Wno-.
#include "src/driver/diag_catalogue.h"

namespace vexa {

// The position in this array is the number code uses, and it cannot be worked out from the id:
// VXA0962 is row 17, between VXA0113 and VXA0114. A new diagnostic therefore goes after the last
// row, whatever its id, with kDiagRowCount raised to match; too small a count does not compile,
// too large a one leaves rows at the end with no entry. The %0, %1 and %2 marks number the
// arguments, not their order in the text: row 395 puts %1 before %0, and row 41 uses %0 twice.
// Texts can repeat, as in rows 515 to 526, where just the id differs.
const DiagnosticInfo kDiagnosticRows[kDiagRowCount] = {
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
};

}  // namespace vexa
