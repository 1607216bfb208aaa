// The compiler's option table, one row per option in row order. The command
// line dispatches on these row numbers and the usage text lists the rows of
// each category in this order.
#include "src/driver/option_table.h"

namespace vexa {

const OptionSpec kOptionRows[kOptionRowCount] = {
    {"", kArgNone, kCatGeneral, "", ""},  // 0
    {"--help", kArgOptional, kCatGeneral, "category", "show help; optionally for one category"},  // 1
    {"--version", kArgNone, kCatGeneral, "", "show version and exit"},  // 2
    {"-v", kArgNone, kCatGeneral, "", "echo every tool invocation"},  // 3
    {"-restart", kArgNone, kCatGeneral, "", "accepted and ignored; a '#cmdline' restarts by itself"},  // 4
    {"--print-graph", kArgNone, kCatGeneral, "", "print the modules the inputs import, in build order, and stop"},  // 5
    {"--emit-vxi", kArgNone, kCatGeneral, "", "print the interface of the module directory given, and stop"},  // 6
    {"--emit-doc", kArgSeparate, kCatGeneral, "dir", "write the documentation of the module directory given into <dir>, and stop ('vexa doc')"},  // 7
    {"--test", kArgNone, kCatGeneral, "", "compile 'test' blocks and '*_test.vexa' files and register them with std/testing ('vexa test')"},  // 8
    {"--frontend-only", kArgNone, kCatGeneral, "", "report every diagnostic a build would, through lowering; write no object, link nothing ('vexa check')"},  // 9
    {"--no-module-cache", kArgNone, kCatGeneral, "", "build imported modules without reading or writing the module cache"},  // 10
    {"--clean-module-cache", kArgNone, kCatGeneral, "", "empty the module cache and stop"},  // 11
    {"-z", kArgSeparate, kCatGeneral, "option", "classic extended option: 'nocmdline' ignores every #cmdline; any other is accepted and ignored"},  // 12
    {"-i", kArgSeparate, kCatInput, "dir", "add an include search path"},  // 13
    {"--pkg-dir", kArgSeparate, kCatInput, "dir", "the package tree for #import std/... is found in (else VEXA_PKG, else <exe-dir>/pkg)"},  // 14
    {"--package-root", kArgSeparate, kCatInput, "dir", "the root of the package the inputs belong to when no project.toml/vexa.toml names one"},  // 15
    {"-d", kArgSeparate, kCatInput, "name=val", "define a preprocessor symbol"},  // 16
    {"-p", kArgSeparate, kCatInput, "dir", "add a library search path"},  // 17
    {"-l", kArgSeparate, kCatInput, "name", "link against a library"},  // 18
    {"-Wl", kArgSeparate, kCatOutput, "a,b,c", "pass options to the linker, split at commas, as the classic -Wl"},  // 19
    {"-norpath", kArgNone, kCatOutput, "", "no $ORIGIN run path when a Linux link takes a shared library"},  // 20
    {"-nocopylibs", kArgNone, kCatOutput, "", "do not copy vendor libraries or modules' runtime files beside the output"},  // 21
    {"-o", kArgSeparate, kCatOutput, "file", "output path"},  // 22
    {"-x", kArgSeparate, kCatOutput, "file", "the linked output's path, as the classic -x: over -o, the last one winning; ignored with -c"},  // 23
    {"-c", kArgNone, kCatOutput, "", "compile only; do not link"},  // 24
    {"-dll", kArgNone, kCatOutput, "", "build a DLL rather than an executable"},  // 25
    {"-dylib", kArgNone, kCatOutput, "", "same as -dll"},  // 26
    {"-lib", kArgNone, kCatOutput, "", "build a static library"},  // 27
    {"-app", kArgNone, kCatOutput, "", "build an Android app (.apk) of an SDL3 program; android targets only"},  // 28
    {"-appid", kArgSeparate, kCatOutput, "id", "the app's application id (default org.vexa.<name>)"},  // 29
    {"-applabel", kArgSeparate, kCatOutput, "text", "the app's label under its icon (default <name>)"},  // 30
    {"-appassets", kArgSeparate, kCatOutput, "dir", "a directory whose files go into the app's assets"},  // 31
    {"-appversion", kArgSeparate, kCatOutput, "name[,code]", "the app's version name and code (default 1.0,1)"},  // 32
    {"-appicon", kArgSeparate, kCatOutput, "png", "the app's launcher icon, a PNG (default Android's)"},  // 33
    {"-apppermission", kArgSeparate, kCatOutput, "name", "an Android permission the app uses, repeatable (INTERNET means android.permission.INTERNET)"},  // 34
    {"-appkey", kArgSeparate, kCatOutput, "keystore[,alias]", "sign with this keystore; passwords from VEXA_ANDROID_KS_PASS / VEXA_ANDROID_KEY_PASS (default the debug key)"},  // 35
    {"-appbundle", kArgNone, kCatOutput, "", "write an Android App Bundle (.aab) for Play rather than an .apk"},  // 36
    {"-e", kArgNone, kCatOutput, "", "enable runtime error checking"},  // 37
    {"-ex", kArgNone, kCatOutput, "", "as -e: RESUME, which the classic compiler adds here, does not exist in the vexa dialect"},  // 38
    {"-exx", kArgNone, kCatOutput, "", "-ex plus array bounds and null-pointer checking"},  // 39
    {"-g", kArgNone, kCatOutput, "", "emit debug information"},  // 40
    {"-earray", kArgNone, kCatOutput, "", "check array bounds (one part of -exx)"},  // 41
    {"-enullptr", kArgNone, kCatOutput, "", "check pointer dereferences for null (one part of -exx)"},  // 42
    {"-elocation", kArgNone, kCatOutput, "", "record the procedure and module an error happens in (one part of -exx)"},  // 43
    {"-earraydims", kArgNone, kCatOutput, "", "check that an array is dimensioned, and with the rank used (one part of -exx)"},  // 44
    {"-eassert", kArgNone, kCatOutput, "", "enable assert and assertwarn (one part of -g)"},  // 45
    {"-edebug", kArgNone, kCatOutput, "", "define __VX_DEBUG__ as -1 (one part of -g)"},  // 46
    {"-edebuginfo", kArgNone, kCatOutput, "", "emit debug information alone (one part of -g)"},  // 47
    {"-eunwind", kArgNone, kCatOutput, "", "unwind information (one part of -e; always emitted)"},  // 48
    {"-O", kArgAttached, kCatOutput, "level", "optimisation level 0-3, or s for size"},  // 49
    {"-mt", kArgNone, kCatOutput, "", "link the thread-safe runtime"},  // 50
    {"-pic", kArgNone, kCatOutput, "", "position-independent code, for a Unix shared library (Linux only)"},  // 51
    {"-m", kArgSeparate, kCatOutput, "name", "which module owns main; the others become module constructors"},  // 52
    {"-fsanitize", kArgSeparate, kCatOutput, "address", "instrument the program with AddressSanitizer (debugging builds; needs clang's runtime)"},  // 53
    {"-target", kArgSeparate, kCatTarget, "name", "windows-x86_64 (the Windows default), linux-x86_64, linux-arm64, macos-arm64, android-x86_64 or android-arm64"},  // 54
    {"-m64", kArgNone, kCatTarget, "", "64-bit target (the only supported width)"},  // 55
    {"-m32", kArgNone, kCatTarget, "", "rejected: 32-bit is not supported (x86-64 only)"},  // 56
    {"-s", kArgSeparate, kCatTarget, "console|gui", "Windows subsystem of an executable; console is the default"},  // 57
    {"-t", kArgSeparate, kCatTarget, "kbytes", "stack reserve and commit of a Windows executable or DLL, in KB (default 2048, minimum 64)"},  // 58
    {"-Werror", kArgNone, kCatDiagnostics, "", "treat warnings as errors"},  // 59
    {"-Wno-", kArgAttached, kCatDiagnostics, "id", "suppress one diagnostic id"},  // 60
    {"-w", kArgSeparate, kCatDiagnostics, "level", "the classic -w: all, pedantic, none, error, or n -- hide the classic warnings below level n"},  // 61
    {"-fmax-errors", kArgSeparate, kCatDiagnostics, "n", "stop after n errors"},  // 62
    {"-maxinstdepth", kArgSeparate, kCatGeneral, "n", "how deep one generic instantiation may drive another (default 64)"},  // 63
    {"--color", kArgSeparate, kCatDiagnostics, "when", "always, never or auto"},  // 64
    {"--diagnostics-format", kArgSeparate, kCatDiagnostics, "fmt", "classic or gnu"},  // 65
    {"--diagnostics-file", kArgSeparate, kCatDiagnostics, "path", "also write every diagnostic to <path> as tab-separated records"},  // 66
    {"--allow-unlowered", kArgNone, kCatDiagnostics, "", "warn (VXA0995) instead of failing when a statement could not be compiled"},  // 67
    {"--dump-source", kArgNone, kCatDevelopment, "", "list loaded source files and stop"},  // 68
    {"--dump-tokens", kArgOptional, kCatDevelopment, "raw|pp", "dump the token stream, before or after the preprocessor"},  // 69
    {"--lex-only", kArgNone, kCatDevelopment, "", "lex every input and report counts; no dump"},  // 70
    {"--pp-only", kArgNone, kCatDevelopment, "", "preprocess every input and report counts; no dump"},  // 71
    {"--dump-ast", kArgNone, kCatDevelopment, "", "dump the syntax tree"},  // 72
    {"--dump-types", kArgNone, kCatDevelopment, "", "dump the type table and its layout"},  // 73
    {"--dump-symbols", kArgNone, kCatDevelopment, "", "collect declarations and dump the symbol table"},  // 74
    {"--dump-scan", kArgNone, kCatDevelopment, "", "run the front end for an editor and dump its symbol records"},  // 75
    {"--scan-overlay", kArgSeparate, kCatDevelopment, "src=text", "with --dump-scan: file 'text' holds the unsaved contents of source 'src'"},  // 76
    {"--scan-module-root", kArgNone, kCatDevelopment, "", "with --dump-scan: a file starting '#module' is scanned as its whole module"},  // 77
    {"--resolve", kArgNone, kCatDevelopment, "", "collect and resolve; report reference binding"},  // 78
    {"--dump-mangle", kArgNone, kCatDevelopment, "", "print the emitted symbol name of each procedure"},  // 79
    {"--check", kArgNone, kCatDevelopment, "", "type expressions; report the type of each PRINT argument"},  // 80
    {"--dump-decisions", kArgNone, kCatDevelopment, "", "type expressions; list the overload Check chose for each node that implies one"},  // 81
    {"--dump-udt", kArgNone, kCatDevelopment, "", "print each UDT's size, alignment and field offsets"},  // 82
    {"--cimport-probe", kArgSeparate, kCatDevelopment, "header", "load libclang, parse one C header, print what clang saw"},  // 83
    {"-cinclude", kArgSeparate, kCatCImport, "dir", "add a C include directory (clang's -I) for #cinclude"},  // 84
    {"-cimport", kArgSeparate, kCatCImport, "header", "import a C header as a vexa binding; needs -cimport-out"},  // 85
    {"-cimport-out", kArgSeparate, kCatCImport, "file", "where -cimport writes the binding; - for standard output"},  // 86
    {"-cimport-manifest", kArgSeparate, kCatCImport, "file", "write clang's layout of every imported record"},  // 87
    {"-cdefine", kArgSeparate, kCatCImport, "name[=value]", "define a C macro (clang's -D)"},  // 88
    {"-csysroot", kArgSeparate, kCatCImport, "dir", "the C sysroot (clang's --sysroot)"},  // 89
    {"-copt", kArgSeparate, kCatCImport, "arg", "pass an argument to clang verbatim"},  // 90
    {"-cnomacros", kArgNone, kCatCImport, "", "do not import object-like macros as constants"},  // 91
    {"-cnoverify", kArgNone, kCatCImport, "", "do not check vexa's layout of each imported record against clang's"},  // 92
    {"-cnocache", kArgNone, kCatCImport, "", "#cinclude neither reads nor writes the binding cache"},  // 93
    {"-ccachedir", kArgSeparate, kCatCImport, "dir", "where #cinclude keeps its bindings (default: the user's cache directory)"},  // 94
    {"--print-cincludes", kArgNone, kCatCImport, "", "import each #cinclude the inputs reach, print where its binding is as JSON, and stop"},  // 95
    {"--dump-vtable", kArgNone, kCatDevelopment, "", "print each UDT's virtual method table"},  // 96
    {"--dump-itable", kArgNone, kCatDevelopment, "", "print each interface's flattened members (docs/vexa-interfaces)"},  // 97
    {"--dump-rtl", kArgNone, kCatDevelopment, "", "print the runtime inventory and stop"},  // 98
    {"--parse-expr", kArgNone, kCatDevelopment, "", "parse each line as one expression and dump it"},  // 99
    {"--parse-only", kArgNone, kCatDevelopment, "", "parse every input and report counts; the corpus gate"},  // 100
    {"--dump-ir", kArgNone, kCatDevelopment, "", "dump MIR"},  // 101
    {"--dump-ir-pre-abi", kArgNone, kCatDevelopment, "", "dump MIR as the frontend made it, before the ABI pass"},  // 102
    {"--verify-selftest", kArgNone, kCatDevelopment, "", "run the MIR verifier over modules built to fail it"},  // 103
    {"--emit-ir", kArgNone, kCatDevelopment, "", "write LLVM IR and stop"},  // 104
    {"--emit-asm", kArgNone, kCatDevelopment, "", "write assembly and stop"},  // 105
    {"--keep-temps", kArgNone, kCatDevelopment, "", "retain intermediate files"},  // 106
    {"--stats", kArgNone, kCatDevelopment, "", "report counts and memory use"},  // 107
    {"--time-passes", kArgNone, kCatDevelopment, "", "report wall time per phase"},  // 108
    {"--build-only-unit", kArgSeparate, kCatDevelopment, "n", "internal to 'vexa build': compile root n alone into the cache, and link nothing"},  // 109
    {"--bootstrap-subset-check", kArgNone, kCatDevelopment, "", "reject constructs outside the self-hosting subset"},  // 110
};

}  // namespace vexa
