#include <algorithm>
#include <cctype>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/paths.h"
#include "src/driver/option_table.h"
#include "src/driver/cmdline.h"
#include "src/base/text.h"

namespace vexa {

namespace {

// Linker options a #cmdline may pass. What decides which libraries the
// program loads at run time (run paths, -z origin and the like, the tag
// kind of the run path) stays with the command line: a source opened from
// anywhere must not point the program at libraries of its choosing.
constexpr const char* kRunTimeLoadFlags[] = {"-rpath", "--rpath", "-R", "-z", "--enable-new-dtags",
                                             "--disable-new-dtags", "--dynamic-linker", "-dynamic-linker"};
constexpr const char* kValueFlags[] = {
    "-rpath-link", "--rpath-link", "-L", "-soname", "--soname", "-h",
    "-install_name", "--subsystem", "--stack", "--heap", "--image-base", "--major-subsystem-version",
    "--minor-subsystem-version", "-compatibility_version", "-current_version",
};
constexpr const char* kStandaloneFlags[] = {
    "-s", "-S", "--strip-all", "--strip-debug", "-E", "--export-dynamic", "--as-needed", "--no-as-needed",
    "--gc-sections", "--no-gc-sections", "-Bstatic", "-Bdynamic", "-Bsymbolic", "--whole-archive",
    "--no-whole-archive", "--start-group", "--end-group", "--enable-new-dtags", "--disable-new-dtags",
    "--large-address-aware", "--no-undefined", "--allow-shlib-undefined", "--no-insert-timestamp", "--build-id",
    "-O0", "-O1", "-O2", "-dead_strip", "-headerpad_max_install_names", "-no_pie", "-pie", "-no-pie",
};
constexpr const char* kWindowsSwitches[] = {
    "/STACK", "/HEAP", "/SUBSYSTEM", "/LARGEADDRESSAWARE", "/DYNAMICBASE", "/NXCOMPAT", "/HIGHENTROPYVA",
    "/CETCOMPAT", "/GUARD", "/FIXED", "/OPT", "/INCREMENTAL", "/RELEASE", "/ENTRY", "/NODEFAULTLIB", "/DEFAULTLIB",
    "/DELAYLOAD", "/EXPORT", "/ALIGN", "/FILEALIGN", "/VERSION", "/MERGE", "/SECTION", "/BASE", "/MANIFEST",
    "/MANIFESTUAC", "/MANIFESTDEPENDENCY", "/TSAWARE", "/STUB", "/IGNORE",
};

template <size_t N>
bool In(const char* const (&list)[N], std::string_view s) {
  for (const char* x : list)
    if (s == x) return true;
  return false;
}

bool IsRegular(const std::string& p) { return vx::IsRegularFile(p); }

// The folder's subfolder, joined with the host's separator.
std::string SubFolder(const std::string& dir, const std::string& name) {
  if (!dir.empty() && (dir.back() == '/')) return dir + name;
  return dir + "/" + name;
}


// What an option does with its value, for the rows that need more than the
// table's columns say.
struct OptionUse {
  CompilerOptions& o;
  DiagnosticSink& sink;
  const std::string& arg;    // as written
  const std::string& value;  // empty for an option without one
  const std::string& lower;  // the value, lower-cased
  bool hasValue;
  bool ok = true;  // false once the value was rejected
  void Bad(const char* option) {
    ReportDiagNoRange(sink, kVXA0106, value, option);
    ok = false;
  }
};

void HelpCategory(OptionUse& u) {
  if (u.hasValue) u.o.helpCategory = u.value;
}
void ExtendedOption(OptionUse& u) {
  if (u.lower == "nocmdline") u.o.ignoreCmdline = true;
}
void LinkerOptions(OptionUse& u) {
  size_t from = 0;
  std::string v = u.value + ",";
  while (from < v.size()) {
    size_t c = v.find(',', from);
    if (c > from) u.o.linkerOptions.push_back(v.substr(from, c - from));
    from = c + 1;
  }
}
void OutputPath(OptionUse& u) {
  u.o.outputPath = u.value;
  u.o.objectOutputs.push_back(u.o.inputs.empty() ? std::string() : u.o.inputs.back());
  u.o.objectOutputs.push_back(u.value);
}
void SharedLibrary(OptionUse& u) { u.o.outputKind = 1; }
void StaticLibrary(OptionUse& u) { u.o.outputKind = 2; }
void AppPermission(OptionUse& u) { u.o.appPermissions += u.value + "\n"; }
void Optimisation(OptionUse& u) {
  if (u.value.size() == 1 && u.value[0] >= '0' && u.value[0] <= '3') {
    u.o.optimisationLevel = u.value[0] - '0';
    u.o.optimiseForSize = false;
  } else if (u.value == "s") {
    u.o.optimisationLevel = 2;
    u.o.optimiseForSize = true;
  } else {
    u.Bad("-O");
  }
}
void Sanitizer(OptionUse& u) {
  if (u.lower == "address") u.o.addressSanitizer = true;
  else u.Bad("-fsanitize");
}
void ChooseTarget(OptionUse& u) {
  bool known = false;
  Target t = ParseTargetName(u.value, known);
  if (known) {
    u.o.target = t;
  } else {
    ReportDiagNoRange(u.sink, kVXA0103, u.value);
    u.ok = false;
  }
}
void Pointers64(OptionUse& u) { u.o.pointerBits = 64; }
void Pointers32(OptionUse& u) { u.o.pointerBits = 32; }
void Subsystem(OptionUse& u) {
  if (u.lower == "gui") u.o.guiSubsystem = true;
  else if (u.lower == "console") u.o.guiSubsystem = false;
  else u.Bad("-s");
}
void StackSize(OptionUse& u) {
  int32_t n = ValWhole(u.value);
  if (n >= 0) u.o.stackBytes = n <= 64 ? 65536 : static_cast<uint64_t>(n) * 1024u;
}
void SuppressWarning(OptionUse& u) {
  int r = FindDiagById(u.value);  // an id the user wrote
  if (!r) ReportDiagNoRange(u.sink, kVXA0105, u.value);
  else if (DiagInfo(r).defaultSeverity == kSevError || r == kVXA0995) u.Bad("-Wno");
  else u.o.suppressedIds.push_back(DiagIdText(r));
}
void WarningLevel(OptionUse& u) {
  if (u.lower == "all" || u.lower == "pedantic") {
    u.o.classicWarningLevel = 0;
    u.o.hideClassicWarnings = false;
  } else if (u.lower == "none") {
    u.o.hideClassicWarnings = true;
  } else if (u.lower == "error") {
    u.o.warningsAsErrors = true;
  } else {
    u.o.classicWarningLevel = ValWhole(u.value);
    u.o.hideClassicWarnings = false;
  }
}
void ErrorLimit(OptionUse& u) {
  int32_t n = ValWhole(u.value);
  if (n >= 1) u.o.errorLimit = n;
  else u.Bad("-fmax-errors");
}
void InstantiationDepth(OptionUse& u) {
  int32_t n = ValWhole(u.value);
  if (n >= 1) u.o.maxInstantiationDepth = n;
  else u.Bad("-maxinstdepth");
}
void ColourMode(OptionUse& u) {
  if (u.lower == "always") u.o.colourMode = 1;
  else if (u.lower == "never") u.o.colourMode = 2;
  else if (u.lower == "auto") u.o.colourMode = 0;
  else u.Bad("--color");
}
void DiagnosticsFormat(OptionUse& u) {
  if (u.lower == "classic") u.o.diagnosticsFormat = 0;
  else if (u.lower == "gnu") u.o.diagnosticsFormat = 1;
  else u.Bad("--diagnostics-format");
}
void DiagnosticsFile(OptionUse& u) {
  if (u.value.empty()) {
    ReportDiagNoRange(u.sink, kVXA0101, u.arg);
    u.ok = false;
  } else {
    u.o.diagnosticsFile = u.value;
  }
}
void DumpTokens(OptionUse& u) {
  if (u.hasValue) {
    if (u.lower == "pp") {
      u.o.dumpTokensAfterPp = true;
    } else if (u.lower == "raw") {
      u.o.dumpTokensAfterPp = false;
    } else {
      u.Bad("--dump-tokens");
      return;
    }
  }
  u.o.dumpTokens = true;
}
void BuildOnlyUnit(OptionUse& u) { u.o.buildOnlyUnit = ValWhole(u.value); }

using O = CompilerOptions;
enum CmdlineUse : bool { kHostOnly = false, kCmdline = true };

// What each option sets, by row: a flag (or two) set true, a text taking the
// value, a list gaining it, runtime-check bits added, and `apply` for the
// rest, in that order. `cmdline` rows may come from a source's #cmdline
// without a further test; -o, -x and -Wl are tested on their value.
struct OptionEffect {
  int row;
  CmdlineUse cmdline;
  bool O::*flag = nullptr;
  bool O::*flag2 = nullptr;
  std::string O::*text = nullptr;
  TextList O::*list = nullptr;
  uint32_t checks = 0;
  void (*apply)(OptionUse&) = nullptr;
};

constexpr OptionEffect kOptionEffects[kOptionRowCount] = {
    {.row = 0, .cmdline = kHostOnly},  // the blank row
    {.row = kOptHelp, .cmdline = kHostOnly, .flag = &O::showHelp, .apply = HelpCategory},  // --help
    {.row = kOptVersion, .cmdline = kHostOnly, .flag = &O::showVersion},  // --version
    {.row = kOptV, .cmdline = kCmdline, .flag = &O::verbose},  // -v
    {.row = kOptRestart, .cmdline = kCmdline},  // -restart
    {.row = kOptPrintGraph, .cmdline = kHostOnly, .flag = &O::printGraph},  // --print-graph
    {.row = kOptEmitVxi, .cmdline = kHostOnly, .flag = &O::emitInterface},  // --emit-vxi
    {.row = kOptEmitDoc, .cmdline = kHostOnly, .text = &O::docDir},  // --emit-doc
    {.row = kOptTest, .cmdline = kHostOnly, .flag = &O::buildTests},  // --test
    {.row = kOptFrontendOnly, .cmdline = kHostOnly, .flag = &O::frontendOnly},  // --frontend-only
    {.row = kOptNoModuleCache, .cmdline = kHostOnly, .flag = &O::noModuleCache},  // --no-module-cache
    {.row = kOptCleanModuleCache, .cmdline = kHostOnly, .flag = &O::cleanModuleCache},  // --clean-module-cache
    {.row = kOptZ, .cmdline = kCmdline, .apply = ExtendedOption},  // -z
    {.row = kOptI, .cmdline = kCmdline, .list = &O::includePaths},  // -i
    {.row = kOptPkgDir, .cmdline = kHostOnly, .text = &O::packageDir},  // --pkg-dir
    {.row = kOptPackageRoot, .cmdline = kHostOnly, .text = &O::packageRoot},  // --package-root
    {.row = kOptD, .cmdline = kCmdline, .list = &O::defines},  // -d
    {.row = kOptP, .cmdline = kCmdline, .list = &O::libraryPaths},  // -p
    {.row = kOptL, .cmdline = kCmdline, .list = &O::libraries},  // -l
    {.row = kOptWl, .cmdline = kHostOnly, .apply = LinkerOptions},  // -Wl
    {.row = kOptNorpath, .cmdline = kCmdline, .flag = &O::noRunPath},  // -norpath
    {.row = kOptNocopylibs, .cmdline = kCmdline, .flag = &O::noCopyLibs},  // -nocopylibs
    {.row = kOptOutput, .cmdline = kHostOnly, .apply = OutputPath},  // -o
    {.row = kOptX, .cmdline = kHostOnly, .text = &O::linkedOutputPath},  // -x
    {.row = kOptC, .cmdline = kCmdline, .flag = &O::compileOnly},  // -c
    {.row = kOptDll, .cmdline = kCmdline, .apply = SharedLibrary},  // -dll
    {.row = kOptDylib, .cmdline = kCmdline, .apply = SharedLibrary},  // -dylib
    {.row = kOptLib, .cmdline = kCmdline, .apply = StaticLibrary},  // -lib
    {.row = kOptApp, .cmdline = kHostOnly, .flag = &O::buildApp, .apply = SharedLibrary},  // -app
    {.row = kOptAppid, .cmdline = kHostOnly, .text = &O::appId},  // -appid
    {.row = kOptApplabel, .cmdline = kHostOnly, .text = &O::appLabel},  // -applabel
    {.row = kOptAppassets, .cmdline = kHostOnly, .text = &O::appAssets},  // -appassets
    {.row = kOptAppversion, .cmdline = kHostOnly, .text = &O::appVersion},  // -appversion
    {.row = kOptAppicon, .cmdline = kHostOnly, .text = &O::appIcon},  // -appicon
    {.row = kOptApppermission, .cmdline = kHostOnly, .apply = AppPermission},  // -apppermission
    {.row = kOptAppkey, .cmdline = kHostOnly, .text = &O::appKey},  // -appkey
    {.row = kOptAppbundle, .cmdline = kHostOnly, .flag = &O::appBundle},  // -appbundle
    {.row = kOptE, .cmdline = kCmdline, .checks = kCheckErrors | kCheckUnwind},  // -e
    {.row = kOptEx, .cmdline = kCmdline, .checks = kCheckErrors | kCheckEx | kCheckUnwind},  // -ex
    {.row = kOptExx, .cmdline = kCmdline, .checks = 1823},  // -exx
    {.row = kOptG, .cmdline = kCmdline, .flag = &O::debugInfo, .checks = 224},  // -g
    {.row = kOptEarray, .cmdline = kCmdline, .checks = kCheckArray},  // -earray
    {.row = kOptEnullptr, .cmdline = kCmdline, .checks = kCheckNullPtr},  // -enullptr
    {.row = kOptElocation, .cmdline = kCmdline, .checks = kCheckLocation},  // -elocation
    {.row = kOptEarraydims, .cmdline = kCmdline, .checks = kCheckArrayDims},  // -earraydims
    {.row = kOptEassert, .cmdline = kCmdline, .checks = kCheckAssert},  // -eassert
    {.row = kOptEdebug, .cmdline = kCmdline, .checks = kCheckDebug},  // -edebug
    {.row = kOptEdebuginfo, .cmdline = kCmdline, .flag = &O::debugInfo, .checks = kCheckDebugInfo},  // -edebuginfo
    {.row = kOptEunwind, .cmdline = kCmdline, .checks = kCheckUnwind},  // -eunwind
    {.row = kOptOptimise, .cmdline = kCmdline, .apply = Optimisation},  // -O
    {.row = kOptMt, .cmdline = kCmdline, .flag = &O::threadSafeRuntime},  // -mt
    {.row = kOptPic, .cmdline = kCmdline, .flag = &O::positionIndependent},  // -pic
    {.row = kOptM, .cmdline = kCmdline, .text = &O::mainModule},  // -m
    {.row = kOptFsanitize, .cmdline = kCmdline, .apply = Sanitizer},  // -fsanitize
    {.row = kOptTarget, .cmdline = kCmdline, .apply = ChooseTarget},  // -target
    {.row = kOptM64, .cmdline = kCmdline, .apply = Pointers64},  // -m64
    {.row = kOptM32, .cmdline = kCmdline, .apply = Pointers32},  // -m32
    {.row = kOptS, .cmdline = kCmdline, .apply = Subsystem},  // -s
    {.row = kOptT, .cmdline = kCmdline, .apply = StackSize},  // -t
    {.row = kOptWerror, .cmdline = kCmdline, .flag = &O::warningsAsErrors},  // -Werror
    {.row = kOptWno, .cmdline = kCmdline, .apply = SuppressWarning},  // -Wno-
    {.row = kOptW, .cmdline = kCmdline, .apply = WarningLevel},  // -w
    {.row = kOptFmaxErrors, .cmdline = kCmdline, .apply = ErrorLimit},  // -fmax-errors
    {.row = kOptMaxinstdepth, .cmdline = kCmdline, .apply = InstantiationDepth},  // -maxinstdepth
    {.row = kOptColor, .cmdline = kCmdline, .apply = ColourMode},  // --color
    {.row = kOptDiagnosticsFormat, .cmdline = kCmdline, .apply = DiagnosticsFormat},  // --diagnostics-format
    {.row = kOptDiagnosticsFile, .cmdline = kHostOnly, .apply = DiagnosticsFile},  // --diagnostics-file
    {.row = kOptAllowUnlowered, .cmdline = kHostOnly, .flag = &O::allowUnlowered},  // --allow-unlowered
    {.row = kOptDumpSource, .cmdline = kHostOnly, .flag = &O::dumpSource},  // --dump-source
    {.row = kOptDumpTokens, .cmdline = kHostOnly, .apply = DumpTokens},  // --dump-tokens
    {.row = kOptLexOnly, .cmdline = kHostOnly, .flag = &O::lexOnly},  // --lex-only
    {.row = kOptPpOnly, .cmdline = kHostOnly, .flag = &O::ppOnly},  // --pp-only
    {.row = kOptDumpAst, .cmdline = kHostOnly, .flag = &O::dumpAst},  // --dump-ast
    {.row = kOptDumpTypes, .cmdline = kHostOnly, .flag = &O::dumpTypes},  // --dump-types
    {.row = kOptDumpSymbols, .cmdline = kHostOnly, .flag = &O::dumpSymbols},  // --dump-symbols
    {.row = kOptDumpScan, .cmdline = kHostOnly, .flag = &O::dumpScan},  // --dump-scan
    {.row = kOptScanOverlay, .cmdline = kHostOnly, .list = &O::scanOverlays},  // --scan-overlay
    {.row = kOptScanModuleRoot, .cmdline = kHostOnly, .flag = &O::scanModuleRoot},  // --scan-module-root
    {.row = kOptResolve, .cmdline = kHostOnly, .flag = &O::resolveOnly},  // --resolve
    {.row = kOptDumpMangle, .cmdline = kHostOnly, .flag = &O::dumpMangle},  // --dump-mangle
    {.row = kOptCheck, .cmdline = kHostOnly, .flag = &O::typeCheckOnly},  // --check
    {.row = kOptDumpDecisions, .cmdline = kHostOnly, .flag = &O::dumpDecisions, .flag2 = &O::typeCheckOnly},  // --dump-decisions
    {.row = kOptDumpUdt, .cmdline = kHostOnly, .flag = &O::dumpUdt},  // --dump-udt
    {.row = kOptCimportProbe, .cmdline = kHostOnly, .text = &O::cImportProbe},  // --cimport-probe
    {.row = kOptCinclude, .cmdline = kCmdline, .list = &O::cIncludeDirs},  // -cinclude
    {.row = kOptCimport, .cmdline = kHostOnly, .list = &O::cImports},  // -cimport
    {.row = kOptCimportOut, .cmdline = kHostOnly, .text = &O::cImportOut},  // -cimport-out
    {.row = kOptCimportManifest, .cmdline = kHostOnly, .text = &O::cImportManifest},  // -cimport-manifest
    {.row = kOptCdefine, .cmdline = kCmdline, .list = &O::cDefines},  // -cdefine
    {.row = kOptCsysroot, .cmdline = kHostOnly, .text = &O::cSysroot},  // -csysroot
    {.row = kOptCopt, .cmdline = kHostOnly, .list = &O::clangOptions},  // -copt
    {.row = kOptCnomacros, .cmdline = kCmdline, .flag = &O::cNoMacros},  // -cnomacros
    {.row = kOptCnoverify, .cmdline = kCmdline, .flag = &O::cNoVerify},  // -cnoverify
    {.row = kOptCnocache, .cmdline = kCmdline, .flag = &O::cNoCache},  // -cnocache
    {.row = kOptCcachedir, .cmdline = kHostOnly, .text = &O::cCacheDir},  // -ccachedir
    {.row = kOptPrintCincludes, .cmdline = kHostOnly, .flag = &O::printCIncludes},  // --print-cincludes
    {.row = kOptDumpVtable, .cmdline = kHostOnly, .flag = &O::dumpVtable},  // --dump-vtable
    {.row = kOptDumpItable, .cmdline = kHostOnly, .flag = &O::dumpItable},  // --dump-itable
    {.row = kOptDumpRtl, .cmdline = kHostOnly, .flag = &O::dumpRtl},  // --dump-rtl
    {.row = kOptParseExpr, .cmdline = kHostOnly, .flag = &O::parseExpr},  // --parse-expr
    {.row = kOptParseOnly, .cmdline = kHostOnly, .flag = &O::parseOnly},  // --parse-only
    {.row = kOptDumpIr, .cmdline = kHostOnly, .flag = &O::dumpIr},  // --dump-ir
    {.row = kOptDumpIrPreAbi, .cmdline = kHostOnly, .flag = &O::dumpIr, .flag2 = &O::dumpIrPreAbi},  // --dump-ir-pre-abi
    {.row = kOptVerifySelftest, .cmdline = kHostOnly, .flag = &O::verifySelftest},  // --verify-selftest
    {.row = kOptEmitIr, .cmdline = kHostOnly, .flag = &O::emitIr},  // --emit-ir
    {.row = kOptEmitAsm, .cmdline = kHostOnly, .flag = &O::emitAsm},  // --emit-asm
    {.row = kOptKeepTemps, .cmdline = kHostOnly, .flag = &O::keepTemps},  // --keep-temps
    {.row = kOptStats, .cmdline = kHostOnly, .flag = &O::stats},  // --stats
    {.row = kOptTimePasses, .cmdline = kHostOnly, .flag = &O::timePasses},  // --time-passes
    {.row = kOptBuildOnlyUnit, .cmdline = kHostOnly, .apply = BuildOnlyUnit},  // --build-only-unit
    {.row = kOptBootstrapSubsetCheck, .cmdline = kHostOnly, .flag = &O::bootstrapSubsetCheck},  // --bootstrap-subset-check
};

constexpr bool EffectsFollowTheRows() {
  for (int row = 0; row < kOptionRowCount; ++row)
    if (kOptionEffects[row].row != row) return false;
  return true;
}
static_assert(EffectsFollowTheRows(), "one effect row per option row, in row order");

void ApplyOption(const OptionEffect& e, OptionUse& u) {
  if (e.flag) u.o.*e.flag = true;
  if (e.flag2) u.o.*e.flag2 = true;
  if (e.text) u.o.*e.text = u.value;
  if (e.list) (u.o.*e.list).push_back(u.value);
  u.o.runtimeChecks |= e.checks;
  if (e.apply) e.apply(u);
}

// An option as written: its row (0 for none) and the value written with it.
struct FoundOption {
  int row = 0;
  bool hasValue = false;
  std::string value;
};

// The whole name, then name=value, then the longest attached prefix.
FoundOption FindOption(const std::string& arg) {
  FoundOption f;
  f.row = FindOptionRow(arg);
  if (f.row) return f;
  size_t eq = arg.find('=');
  if (eq != std::string::npos) {
    f.row = FindOptionRow(std::string_view(arg).substr(0, eq));
    if (f.row) {
      f.hasValue = true;
      f.value = arg.substr(eq + 1);
      return f;
    }
  }
  size_t best = 0;
  for (int r : AttachedOptionRows()) {
    std::string_view name = OptionTable(r).name;
    if (name.size() < arg.size() && arg.compare(0, name.size(), name) == 0 && name.size() > best) {
      best = name.size();
      f.row = r;
    }
  }
  if (f.row) {
    f.hasValue = true;
    f.value = arg.substr(best);
  }
  return f;
}

// The reason a #cmdline may not set this option, "" when it may.
std::string CmdlineProblem(int row, const std::string& value) {
  if (kOptionEffects[row].cmdline) return "";
  if (row == kOptOutput || row == kOptX) return CmdlineOutputPathProblem(value);
  if (row == kOptWl) return CmdlineLinkerOptionProblem(value);
  return "only the command line may set it";
}

}  // namespace

int32_t ValWhole(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-';
    ++i;
  }
  int radix = 10;
  if (i + 1 < s.size() && s[i] == '&') {
    char r = s[i + 1];
    if (r == 'h' || r == 'H') radix = 16;
    else if (r == 'b' || r == 'B') radix = 2;
    else if (r == 'o' || r == 'O') radix = 8;
    if (radix != 10) i += 2;
  }
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
    if (d >= radix) break;
    v = v * radix + d;
    if (v > 0xFFFFFFFFll) v = 0xFFFFFFFFll;
  }
  if (neg) v = -v;
  if (radix == 10) return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

std::string CmdlineOutputPathProblem(std::string_view value) {
  if (value.empty()) return "";
  std::string v(value);
  std::replace(v.begin(), v.end(), '\\', '/');
  std::string framed = "/" + v + "/";
  if (v[0] == '/' || (v.size() > 1 && v[1] == ':') || framed.find("/../") != std::string::npos)
    return "a source may name its output only relative to the build, without '..'";
  return "";
}

std::string CmdlineLinkerOptionProblem(std::string_view value) {
  bool expectValue = false;
  size_t from = 0;
  std::string v(value);
  v += ",";
  while (from < v.size()) {
    size_t comma = v.find(',', from);
    std::string piece = v.substr(from, comma - from);
    from = comma + 1;
    if (piece.empty()) continue;
    if (expectValue) {
      expectValue = false;
      if (piece[0] == '-') return "the linker option before '" + piece + "' takes a value, not an option";
      continue;
    }
    std::string unknown = "the linker option '" + piece + "' is not one a source may pass";
    if (piece[0] == '-' && In(kRunTimeLoadFlags, piece.substr(0, piece.find('='))))
      return "the linker option '" + piece + "' changes what the program loads at run time";
    if (piece[0] == '-') {
      size_t eq = piece.find('=');
      if (eq != std::string::npos) {
        std::string head = piece.substr(0, eq);
        if (In(kValueFlags, head) || head == "--hash-style" || head == "--build-id") continue;
      } else {
        if (In(kStandaloneFlags, piece)) continue;
        if (In(kValueFlags, piece)) {
          expectValue = true;
          continue;
        }
      }
      if (piece.size() >= 3 && (piece.compare(0, 2, "-L") == 0 || piece.compare(0, 2, "-l") == 0)) continue;
      return unknown;
    }
    if (piece[0] == '@') return "'" + piece + "' would reach the linker as a response file";
    if (piece[0] == '/') {
      std::string head = AsciiUpper(piece.substr(0, piece.find(':')));
      if (!In(kWindowsSwitches, head)) return unknown;
    }
  }
  return "";
}

void AddDefaultLibraryPaths(CompilerOptions& o) {
  std::string libpath = vx::GetEnvVar("VEXA_LIBPATH");
  if (!libpath.empty()) {
    o.defaultLibraryPaths.push_back(libpath);
    std::string trimmed = libpath;
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
    if (vx::IsDirectory(trimmed + "-vx")) o.defaultLibraryPaths.push_back(trimmed + "-vx");
  } else {
    std::string exe = vx::ExecutablePath();
    if (!exe.empty()) {
      std::string e = ParentDir(exe);
      std::string lib;
      if (vx::IsDirectory(SubFolder(e, "lib"))) lib = SubFolder(e, "lib");
      else if (vx::IsDirectory(SubFolder(ParentDir(e), "lib"))) lib = SubFolder(ParentDir(e), "lib");
      if (!lib.empty()) {
        std::string a = SubFolder(lib, o.targetName);
        std::string b = SubFolder(lib, o.targetName + "-vx");
        if (vx::IsDirectory(a)) o.defaultLibraryPaths.push_back(a);
        if (vx::IsDirectory(b)) o.defaultLibraryPaths.push_back(b);
      }
    }
  }
  o.defaultLibraryPaths.push_back(".");
}

namespace {

// Completes the record once every argument is read: what follows from the
// target and output kind, the checks of the -app* values, warnings hidden by
// the classic level, and the default include and library folders.
bool CompleteOptions(CompilerOptions& o, DiagnosticSink& sink) {
  bool ok = true;
  if (o.pointerBits == 32) {
    ReportDiagNoRange(sink, kVXA0104);
    ok = false;
  }
  o.targetName = TargetName(o.target);
  if (!o.linkedOutputPath.empty() && !o.compileOnly) o.outputPath = o.linkedOutputPath;
  if (o.positionIndependent && TargetIsWindows(o.target)) {
    ReportDiagNoRange(sink, kVXA0123, o.targetName);
    ok = false;
  }
  if (o.buildApp && TargetOs(o.target) != 3) {
    ReportDiagNoRange(sink, kVXA0195, o.targetName);
    ok = false;
  }
  auto appFail = [&](const std::string& subject, const std::string& reason) {
    ReportDiagNoRange(sink, kVXA0197, subject, reason);
    ok = false;
  };
  if (!o.buildApp) {
    if (!o.appId.empty() || !o.appLabel.empty() || !o.appAssets.empty() || !o.appVersion.empty() ||
        !o.appIcon.empty() || !o.appKey.empty() || !o.appPermissions.empty() || o.appBundle)
      appFail("-app*", "-appid, -applabel, -appassets, -appversion, -appicon, -appkey, -apppermission and -appbundle need -app");
  } else {
    bool failed = false;
    if (!o.appVersion.empty()) {
      size_t comma = o.appVersion.rfind(',');
      std::string name = comma == std::string::npos ? o.appVersion : o.appVersion.substr(0, comma);
      std::string code = comma == std::string::npos ? "1" : o.appVersion.substr(comma + 1);
      bool good = !name.empty() && !code.empty() && code.size() <= 10 &&
                  std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (good) {
        long long v = std::stoll(code);
        good = v >= 1 && v <= 2100000000;
      }
      if (!good) {
        appFail("-appversion " + o.appVersion, "it is name[,code], the code a whole number from 1 to 2100000000");
        failed = true;
      }
    }
    if (!failed && !o.appPermissions.empty()) {
      size_t from = 0;
      while (from < o.appPermissions.size()) {
        size_t lf = o.appPermissions.find('\n', from);
        std::string line = o.appPermissions.substr(from, lf - from);
        from = lf + 1;
        bool good = !line.empty() && ((line[0] >= 'a' && line[0] <= 'z') || (line[0] >= 'A' && line[0] <= 'Z'));
        for (char c : line)
          good = good && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_');
        if (!good) {
          appFail("-apppermission " + line, "a permission is a name such as INTERNET or android.permission.INTERNET");
          failed = true;
          break;
        }
      }
    }
    if (!failed && !o.appIcon.empty()) {
      if (!IsRegular(o.appIcon) || o.appIcon.size() < 4 || AsciiLower(o.appIcon.substr(o.appIcon.size() - 4)) != ".png") {
        appFail("-appicon " + o.appIcon, "not a .png file");
        failed = true;
      }
    }
    if (!failed && !o.appKey.empty()) {
      size_t comma = o.appKey.rfind(',');
      std::string store = comma == std::string::npos ? o.appKey : o.appKey.substr(0, comma);
      if (!IsRegular(store))
        appFail("-appkey " + o.appKey, "no keystore '" + store + "'");
      else if (comma == std::string::npos && o.appBundle)
        appFail("-appkey " + o.appKey,
                "-appbundle signs with jarsigner, which needs the key's alias: -appkey keystore,alias");
      else if (vx::GetEnvVar("VEXA_ANDROID_KS_PASS").empty())
        appFail("-appkey " + o.appKey,
                "set VEXA_ANDROID_KS_PASS to the keystore's password (and VEXA_ANDROID_KEY_PASS to the key's, when it differs)");
    }
  }
  if (o.addressSanitizer && TargetIsWindows(o.target) && !TargetLayoutFor(o.target).msvc) {
    ReportDiagNoRange(sink, kVXA0179, o.targetName);
    ok = false;
  }
  struct Levelled {
    int id;
    int level;
  };
  static constexpr Levelled kLevelled[] = {{kVXA0201, 1}, {kVXA0205, 2}, {kVXA0206, 1}, {kVXA0830, 2}, {kVXA0833, 2},
                                           {kVXA0931, 1}, {kVXA0968, 1}, {kVXA0970, 2}, {kVXA0984, 1}};
  for (const Levelled& l : kLevelled)
    if (o.hideClassicWarnings || l.level < o.classicWarningLevel) o.suppressedIds.push_back(DiagIdText(l.id));
  o.commandLineIncludeCount = static_cast<int32_t>(o.includePaths.size());
  std::string inc = vx::GetEnvVar("VEXA_INCLUDE");
  if (!inc.empty()) {
    o.includePaths.push_back(inc);
  } else {
    std::string exe = vx::ExecutablePath();
    if (!exe.empty()) {
      std::string e = ParentDir(exe);
      if (vx::IsDirectory(SubFolder(e, "inc"))) o.includePaths.push_back(SubFolder(e, "inc"));
      else if (vx::IsDirectory(SubFolder(ParentDir(e), "inc"))) o.includePaths.push_back(SubFolder(ParentDir(e), "inc"));
    }
  }
  AddDefaultLibraryPaths(o);
  return ok;
}

}  // namespace

bool ParseCommandLine(const TextList& args, CompilerOptions& o, DiagnosticSink& sink) {
  BuildOptionIndex();
  bool ok = true;
  bool fromCmdline = false;
  bool optionsOn = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--#cmdline") {
      fromCmdline = true;
      optionsOn = true;
      continue;
    }
    if (!(optionsOn && arg.size() > 1 && arg[0] == '-')) {
      o.inputs.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsOn = false;
      continue;
    }
    FoundOption f = FindOption(arg);
    if (!f.row) {
      ReportDiagNoRange(sink, kVXA0100, arg);
      ok = false;
      continue;
    }
    const OptionSpec& spec = OptionTable(f.row);
    if (spec.argKind == kArgSeparate && !f.hasValue) {
      if (i + 1 < args.size()) {
        f.value = args[++i];
        f.hasValue = true;
      } else {
        ReportDiagNoRange(sink, kVXA0101, arg);
        ok = false;
        continue;
      }
    }
    if (spec.argKind == kArgNone) {
      f.hasValue = false;
      f.value.clear();
    }
    if (f.row == kOptOptimise && !f.hasValue && i + 1 < args.size()) {
      const std::string& next = args[i + 1];
      if (next == "0" || next == "1" || next == "2" || next == "3" || next == "s") {
        f.value = next;
        f.hasValue = true;
        ++i;
      }
    }
    if (fromCmdline) {
      const std::string reason = CmdlineProblem(f.row, f.value);
      if (!reason.empty()) {
        ReportDiagNoRange(sink, kVXA0178, arg, reason);
        ok = false;
        continue;
      }
    }
    const std::string lower = AsciiLower(f.value);
    OptionUse use{o, sink, arg, f.value, lower, f.hasValue};
    ApplyOption(kOptionEffects[f.row], use);
    ok = ok && use.ok;
  }
  return CompleteOptions(o, sink) && ok;
}


}  // namespace vexa
