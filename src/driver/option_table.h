// The option table: every command-line option of the compiler with its
// argument form, help category, value placeholder and help line, plus the
// process-wide index by name. Tables are filled once and then only read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

enum OptionArgKind : int64_t { kArgNone = 0, kArgSeparate = 1, kArgAttached = 2, kArgOptional = 3 };
enum OptionCategory : int64_t {
  kCatGeneral = 0, kCatInput, kCatOutput, kCatTarget, kCatDiagnostics, kCatCImport, kCatDevelopment,
};

struct OptionSpec {
  const char* name;  // as written, with its dashes; case-sensitive
  OptionArgKind argKind;
  OptionCategory category;
  const char* placeholder;
  const char* help;
};

inline constexpr int kOptionRowCount = 111;
extern const OptionSpec kOptionRows[kOptionRowCount];

// Row numbers, which the command line dispatches on.
enum OptionRow : int {
  kOptHelp = 1,  // --help
  kOptVersion = 2,  // --version
  kOptV = 3,  // -v
  kOptRestart = 4,  // -restart
  kOptPrintGraph = 5,  // --print-graph
  kOptEmitVxi = 6,  // --emit-vxi
  kOptEmitDoc = 7,  // --emit-doc
  kOptTest = 8,  // --test
  kOptFrontendOnly = 9,  // --frontend-only
  kOptNoModuleCache = 10,  // --no-module-cache
  kOptCleanModuleCache = 11,  // --clean-module-cache
  kOptZ = 12,  // -z
  kOptI = 13,  // -i
  kOptPkgDir = 14,  // --pkg-dir
  kOptPackageRoot = 15,  // --package-root
  kOptD = 16,  // -d
  kOptP = 17,  // -p
  kOptL = 18,  // -l
  kOptWl = 19,  // -Wl
  kOptNorpath = 20,  // -norpath
  kOptNocopylibs = 21,  // -nocopylibs
  kOptOutput = 22,  // -o
  kOptX = 23,  // -x
  kOptC = 24,  // -c
  kOptDll = 25,  // -dll
  kOptDylib = 26,  // -dylib
  kOptLib = 27,  // -lib
  kOptApp = 28,  // -app
  kOptAppid = 29,  // -appid
  kOptApplabel = 30,  // -applabel
  kOptAppassets = 31,  // -appassets
  kOptAppversion = 32,  // -appversion
  kOptAppicon = 33,  // -appicon
  kOptApppermission = 34,  // -apppermission
  kOptAppkey = 35,  // -appkey
  kOptAppbundle = 36,  // -appbundle
  kOptE = 37,  // -e
  kOptEx = 38,  // -ex
  kOptExx = 39,  // -exx
  kOptG = 40,  // -g
  kOptEarray = 41,  // -earray
  kOptEnullptr = 42,  // -enullptr
  kOptElocation = 43,  // -elocation
  kOptEarraydims = 44,  // -earraydims
  kOptEassert = 45,  // -eassert
  kOptEdebug = 46,  // -edebug
  kOptEdebuginfo = 47,  // -edebuginfo
  kOptEunwind = 48,  // -eunwind
  kOptOptimise = 49,  // -O
  kOptMt = 50,  // -mt
  kOptPic = 51,  // -pic
  kOptM = 52,  // -m
  kOptFsanitize = 53,  // -fsanitize
  kOptTarget = 54,  // -target
  kOptM64 = 55,  // -m64
  kOptM32 = 56,  // -m32
  kOptS = 57,  // -s
  kOptT = 58,  // -t
  kOptWerror = 59,  // -Werror
  kOptWno = 60,  // -Wno-
  kOptW = 61,  // -w
  kOptFmaxErrors = 62,  // -fmax-errors
  kOptMaxinstdepth = 63,  // -maxinstdepth
  kOptColor = 64,  // --color
  kOptDiagnosticsFormat = 65,  // --diagnostics-format
  kOptDiagnosticsFile = 66,  // --diagnostics-file
  kOptAllowUnlowered = 67,  // --allow-unlowered
  kOptDumpSource = 68,  // --dump-source
  kOptDumpTokens = 69,  // --dump-tokens
  kOptLexOnly = 70,  // --lex-only
  kOptPpOnly = 71,  // --pp-only
  kOptDumpAst = 72,  // --dump-ast
  kOptDumpTypes = 73,  // --dump-types
  kOptDumpSymbols = 74,  // --dump-symbols
  kOptDumpScan = 75,  // --dump-scan
  kOptScanOverlay = 76,  // --scan-overlay
  kOptScanModuleRoot = 77,  // --scan-module-root
  kOptResolve = 78,  // --resolve
  kOptDumpMangle = 79,  // --dump-mangle
  kOptCheck = 80,  // --check
  kOptDumpDecisions = 81,  // --dump-decisions
  kOptDumpUdt = 82,  // --dump-udt
  kOptCimportProbe = 83,  // --cimport-probe
  kOptCinclude = 84,  // -cinclude
  kOptCimport = 85,  // -cimport
  kOptCimportOut = 86,  // -cimport-out
  kOptCimportManifest = 87,  // -cimport-manifest
  kOptCdefine = 88,  // -cdefine
  kOptCsysroot = 89,  // -csysroot
  kOptCopt = 90,  // -copt
  kOptCnomacros = 91,  // -cnomacros
  kOptCnoverify = 92,  // -cnoverify
  kOptCnocache = 93,  // -cnocache
  kOptCcachedir = 94,  // -ccachedir
  kOptPrintCincludes = 95,  // --print-cincludes
  kOptDumpVtable = 96,  // --dump-vtable
  kOptDumpItable = 97,  // --dump-itable
  kOptDumpRtl = 98,  // --dump-rtl
  kOptParseExpr = 99,  // --parse-expr
  kOptParseOnly = 100,  // --parse-only
  kOptDumpIr = 101,  // --dump-ir
  kOptDumpIrPreAbi = 102,  // --dump-ir-pre-abi
  kOptVerifySelftest = 103,  // --verify-selftest
  kOptEmitIr = 104,  // --emit-ir
  kOptEmitAsm = 105,  // --emit-asm
  kOptKeepTemps = 106,  // --keep-temps
  kOptStats = 107,  // --stats
  kOptTimePasses = 108,  // --time-passes
  kOptBuildOnlyUnit = 109,  // --build-only-unit
  kOptBootstrapSubsetCheck = 110,  // --bootstrap-subset-check
};

// A row by number; numbers outside 0 .. 110 read row 0.
const OptionSpec& OptionTable(int row);
std::string OptionCategoryName(int64_t category);
void BuildOptionIndex();
// The row of an exact option name, 0 when there is none.
int FindOptionRow(std::string_view name);
// The rows of attached kind, in row order.
const std::vector<int>& AttachedOptionRows();
// Fills every lazily built table of the compiler; a host that runs the
// compiler on several threads calls it once before starting them.
void InitCompilerTables();

}  // namespace vexa
