/*
 * Turns the argument list into a CompilerOptions record and reports what is wrong with it.
 * ParseCommandLine finds the table row of each option, settles its value, tests it when it comes
 * from a source's #cmdline, and then applies the entry of kOptionEffects with the same row number.
 * Errors are reported to the sink and remembered, but reading goes on, so one run can show
 * several. When the last argument is read, CompleteOptions checks options against each other,
 * which makes those checks independent of their order, and adds the default folders. The target
 * name has to be set before the library folders are looked for, as it is part of their paths.
 */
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
// Options that take a value, either after '=' or as the next piece of the comma list.
// CmdlineLinkerOptionProblem accepts both forms.
constexpr const char* kValueFlags[] = {
    "-rpath-link", "--rpath-link", "-L", "-soname", "--soname", "-h",
    "-install_name", "--subsystem", "--stack", "--heap", "--image-base", "--major-subsystem-version",
    "--minor-subsystem-version", "-compatibility_version", "-current_version",
};
// These are compared as whole pieces, so one of them with "=value" attached does not match here.
constexpr const char* kStandaloneFlags[] = {
    "-s", "-S", "--strip-all", "--strip-debug", "-E", "--export-dynamic", "--as-needed", "--no-as-needed",
    "--gc-sections", "--no-gc-sections", "-Bstatic", "-Bdynamic", "-Bsymbolic", "--whole-archive",
    "--no-whole-archive", "--start-group", "--end-group", "--enable-new-dtags", "--disable-new-dtags",
    "--large-address-aware", "--no-undefined", "--allow-shlib-undefined", "--no-insert-timestamp", "--build-id",
    "-O0", "-O1", "-O2", "-dead_strip", "-headerpad_max_install_names", "-no_pie", "-pie", "-no-pie",
};
// Written in capitals because the piece is upper-cased before it is compared, and without values
// because only the part before ':' is looked up.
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
  // The reference members point at variables of one turn of the loop in ParseCommandLine, so an
  // OptionUse must not be kept after ApplyOption returns.
  CompilerOptions& o;
  DiagnosticSink& sink;
  const std::string& arg;    // as written
  const std::string& value;  // empty for an option without one
  const std::string& lower;  // the value, lower-cased
  bool hasValue;
  bool ok = true;  // false once the value was rejected
  // Reports the value as wrong for the option and marks the use as failed. ParseCommandLine then
  // returns false at the end but still reads the remaining arguments.
  void Bad(const char* option) {
    ReportDiagNoRange(sink, kVXA0106, value, option);
    ok = false;
  }
};

// The flag of the table row already asks for the help; a value written with the option only
// narrows it to a category.
void HelpCategory(OptionUse& u) {
  if (u.hasValue) u.o.run.helpCategory = u.value;
}
void ExtendedOption(OptionUse& u) {
  // Any other value is passed over without a report.
  if (u.lower == "nocmdline") u.o.run.ignoreCmdline = true;
}
void LinkerOptions(OptionUse& u) {
  size_t from = 0;
  // The added comma ends the last piece like all the others, so find never fails inside the loop.
  // "-s,,--stack,4096" gives -s, --stack and 4096, the empty piece being skipped.
  std::string v = u.value + ",";
  while (from < v.size()) {
    size_t c = v.find(',', from);
    if (c > from) u.o.link.linkerOptions.push_back(v.substr(from, c - from));
    from = c + 1;
  }
}
void OutputPath(OptionUse& u) {
  u.o.output.outputPath = u.value;
  // objectOutputs is a flat list of pairs: the input read last before this option, then the output
  // path. "a.src -o a.o b.src -o b.o" gives a.src, a.o, b.src, b.o, so the order of the arguments
  // matters; with no input yet, the first half is empty. outputPath itself keeps only the last
  // value.
  u.o.output.objectOutputs.push_back(u.o.sources.inputs.empty() ? std::string() : u.o.sources.inputs.back());
  u.o.output.objectOutputs.push_back(u.value);
}
// Sets kind 1, where StaticLibrary sets 2; the last such option wins. The -app row uses this too,
// so an app is built as a shared library.
void SharedLibrary(OptionUse& u) { u.o.output.outputKind = 1; }
void StaticLibrary(OptionUse& u) { u.o.output.outputKind = 2; }
// Values gather in one string, each ended by a line break. CompleteOptions splits at these breaks
// and relies on the last one being there.
void AppPermission(OptionUse& u) { u.o.app.appPermissions += u.value + "\n"; }
void Optimisation(OptionUse& u) {
  // Accepts a single digit from 0 to 3, or a lower-case s, which means level 2 with the size flag
  // set. A later digit clears that flag again, so the last option wins. An empty value, from -O
  // with no level after it, ends in the error branch.
  if (u.value.size() == 1 && u.value[0] >= '0' && u.value[0] <= '3') {
    u.o.codegen.optimisationLevel = u.value[0] - '0';
    u.o.codegen.optimiseForSize = false;
  } else if (u.value == "s") {
    u.o.codegen.optimisationLevel = 2;
    u.o.codegen.optimiseForSize = true;
  } else {
    u.Bad("-O");
  }
}
void Sanitizer(OptionUse& u) {
  if (u.lower == "address") u.o.codegen.addressSanitizer = true;
  else u.Bad("-fsanitize");
}
void ChooseTarget(OptionUse& u) {
  bool known = false;
  Target t = ParseTargetName(u.value, known);
  if (known) {
    u.o.codegen.target = t;
  } else {
    ReportDiagNoRange(u.sink, kVXA0103, u.value);
    u.ok = false;
  }
}
void Pointers64(OptionUse& u) { u.o.codegen.pointerBits = 64; }
// Only noted here and refused in CompleteOptions, so a later -m64 still takes it back.
void Pointers32(OptionUse& u) { u.o.codegen.pointerBits = 32; }
void Subsystem(OptionUse& u) {
  if (u.lower == "gui") u.o.codegen.guiSubsystem = true;
  else if (u.lower == "console") u.o.codegen.guiSubsystem = false;
  else u.Bad("-s");
}
void StackSize(OptionUse& u) {
  int32_t n = ValWhole(u.value);
  // The value counts units of 1024 bytes with a floor of 65536: 10 and 64 both give 65536, while
  // 1000 gives 1024000. The cast comes before the multiplication so that large values do not
  // overflow 32 bits. A negative number leaves the setting as it was.
  if (n >= 0) u.o.codegen.stackBytes = n <= 64 ? 65536 : static_cast<uint64_t>(n) * 1024u;
}
void SuppressWarning(OptionUse& u) {
  // A result of 0 means that no diagnostic has this id. Errors cannot be hidden, nor can kVXA0995,
  // whatever its severity. What is stored is the catalogue's own spelling from DiagIdText, the
  // same form CompleteOptions adds to this list.
  int r = FindDiagById(u.value);  // an id the user wrote
  if (!r) ReportDiagNoRange(u.sink, kVXA0105, u.value);
  else if (DiagInfo(r).defaultSeverity == kSevError || r == kVXA0995) u.Bad("-Wno");
  else u.o.diag.suppressedIds.push_back(DiagIdText(r));
}
void WarningLevel(OptionUse& u) {
  // Level 0 hides nothing, since CompleteOptions suppresses the diagnostics whose level is below
  // the chosen one. "error" leaves the level alone, so it can be combined with a number given in
  // another -w.
  if (u.lower == "all" || u.lower == "pedantic") {
    u.o.diag.classicWarningLevel = 0;
    u.o.diag.hideClassicWarnings = false;
  } else if (u.lower == "none") {
    u.o.diag.hideClassicWarnings = true;
  } else if (u.lower == "error") {
    u.o.diag.warningsAsErrors = true;
  } else {
    // Text without a leading number reads as 0 in ValWhole and so has the same effect as "all".
    u.o.diag.classicWarningLevel = ValWhole(u.value);
    u.o.diag.hideClassicWarnings = false;
  }
}
void ErrorLimit(OptionUse& u) {
  // ValWhole gives 0 for text that is no number, so this one test refuses both such text and
  // limits below 1.
  int32_t n = ValWhole(u.value);
  if (n >= 1) u.o.diag.errorLimit = n;
  else u.Bad("-fmax-errors");
}
void InstantiationDepth(OptionUse& u) {
  int32_t n = ValWhole(u.value);
  if (n >= 1) u.o.run.maxInstantiationDepth = n;
  else u.Bad("-maxinstdepth");
}
void ColourMode(OptionUse& u) {
  // The stored modes are 0 for automatic, 1 for always and 2 for never.
  if (u.lower == "always") u.o.diag.colourMode = 1;
  else if (u.lower == "never") u.o.diag.colourMode = 2;
  else if (u.lower == "auto") u.o.diag.colourMode = 0;
  else u.Bad("--color");
}
void DiagnosticsFormat(OptionUse& u) {
  if (u.lower == "classic") u.o.diag.diagnosticsFormat = 0;
  else if (u.lower == "gnu") u.o.diag.diagnosticsFormat = 1;
  else u.Bad("--diagnostics-format");
}
void DiagnosticsFile(OptionUse& u) {
  // An empty value, as in "--diagnostics-file=", gets the same diagnostic as an option whose value
  // is missing altogether.
  if (u.value.empty()) {
    ReportDiagNoRange(u.sink, kVXA0101, u.arg);
    u.ok = false;
  } else {
    u.o.diag.diagnosticsFile = u.value;
  }
}
void DumpTokens(OptionUse& u) {
  // Without a value, the choice between raw and preprocessed tokens stays as it was. A wrong value
  // returns early, so the dump is not switched on.
  if (u.hasValue) {
    if (u.lower == "pp") {
      u.o.dumps.dumpTokensAfterPp = true;
    } else if (u.lower == "raw") {
      u.o.dumps.dumpTokensAfterPp = false;
    } else {
      u.Bad("--dump-tokens");
      return;
    }
  }
  u.o.dumps.dumpTokens = true;
}
void BuildOnlyUnit(OptionUse& u) { u.o.run.buildOnlyUnit = ValWhole(u.value); }

using O = CompilerOptions;

// A field of one part of the record, as a procedure the effect table can
// hold: a member pointer cannot reach into a part.
template <auto part, auto field>
constexpr auto& Field(O& o) {
  // Each pair of template arguments makes a separate function from the record to a reference to
  // that field. Its return type is the field's own type, so a field placed in the wrong column of
  // the effect table does not compile.
  return (o.*part).*field;
}

// Based on bool so that CmdlineProblem can test the column directly.
enum CmdlineUse : bool { kHostOnly = false, kCmdline = true };

// What each option sets, by row: a flag (or two) set true, a text taking the
// value, a list gaining it, runtime-check bits added, and `apply` for the
// rest, in that order. `cmdline` rows may come from a source's #cmdline
// without a further test; -o, -x and -Wl are tested on their value.
struct OptionEffect {
  // Columns left out stay null or 0 and are skipped by ApplyOption. The row number takes no part
  // in the lookup; it exists for the compile-time check below the table.
  int row;
  CmdlineUse cmdline;
  bool& (*flag)(O&) = nullptr;
  bool& (*flag2)(O&) = nullptr;
  std::string& (*text)(O&) = nullptr;
  TextList& (*list)(O&) = nullptr;
  uint32_t checks = 0;
  void (*apply)(OptionUse&) = nullptr;
};

// Indexed directly with the row number that FindOption returns, so the entries must stand in the
// order of the kOpt constants. An entry may fill several columns: -edebuginfo sets a flag and adds
// check bits, and --dump-decisions sets two flags. A new option is host-only or open to #cmdline
// by the second column, which has to be chosen with a source's rights in mind.
constexpr OptionEffect kOptionEffects[kOptionRowCount] = {
    {.row = 0, .cmdline = kHostOnly},  // the blank row
    {.row = kOptHelp, .cmdline = kHostOnly, .flag = Field<&O::run, &RunOptions::showHelp>, .apply = HelpCategory},  // --help
    {.row = kOptVersion, .cmdline = kHostOnly, .flag = Field<&O::run, &RunOptions::showVersion>},  // --version
    {.row = kOptV, .cmdline = kCmdline, .flag = Field<&O::run, &RunOptions::verbose>},  // -v
    {.row = kOptRestart, .cmdline = kCmdline},  // -restart
    {.row = kOptPrintGraph, .cmdline = kHostOnly, .flag = Field<&O::modules, &ModuleOptions::printGraph>},  // --print-graph
    {.row = kOptEmitVxi, .cmdline = kHostOnly, .flag = Field<&O::modules, &ModuleOptions::emitInterface>},  // --emit-vxi
    {.row = kOptEmitDoc, .cmdline = kHostOnly, .text = Field<&O::modules, &ModuleOptions::docDir>},  // --emit-doc
    {.row = kOptTest, .cmdline = kHostOnly, .flag = Field<&O::modules, &ModuleOptions::buildTests>},  // --test
    {.row = kOptFrontendOnly, .cmdline = kHostOnly, .flag = Field<&O::run, &RunOptions::frontendOnly>},  // --frontend-only
    {.row = kOptNoModuleCache, .cmdline = kHostOnly, .flag = Field<&O::modules, &ModuleOptions::noModuleCache>},  // --no-module-cache
    {.row = kOptCleanModuleCache, .cmdline = kHostOnly, .flag = Field<&O::modules, &ModuleOptions::cleanModuleCache>},  // --clean-module-cache
    {.row = kOptZ, .cmdline = kCmdline, .apply = ExtendedOption},  // -z
    {.row = kOptI, .cmdline = kCmdline, .list = Field<&O::sources, &SourceOptions::includePaths>},  // -i
    {.row = kOptPkgDir, .cmdline = kHostOnly, .text = Field<&O::modules, &ModuleOptions::packageDir>},  // --pkg-dir
    {.row = kOptPackageRoot, .cmdline = kHostOnly, .text = Field<&O::modules, &ModuleOptions::packageRoot>},  // --package-root
    {.row = kOptD, .cmdline = kCmdline, .list = Field<&O::sources, &SourceOptions::defines>},  // -d
    {.row = kOptP, .cmdline = kCmdline, .list = Field<&O::link, &LinkOptions::libraryPaths>},  // -p
    {.row = kOptL, .cmdline = kCmdline, .list = Field<&O::link, &LinkOptions::libraries>},  // -l
    {.row = kOptWl, .cmdline = kHostOnly, .apply = LinkerOptions},  // -Wl
    {.row = kOptNorpath, .cmdline = kCmdline, .flag = Field<&O::link, &LinkOptions::noRunPath>},  // -norpath
    {.row = kOptNocopylibs, .cmdline = kCmdline, .flag = Field<&O::link, &LinkOptions::noCopyLibs>},  // -nocopylibs
    {.row = kOptOutput, .cmdline = kHostOnly, .apply = OutputPath},  // -o
    {.row = kOptX, .cmdline = kHostOnly, .text = Field<&O::output, &OutputOptions::linkedOutputPath>},  // -x
    {.row = kOptC, .cmdline = kCmdline, .flag = Field<&O::output, &OutputOptions::compileOnly>},  // -c
    {.row = kOptDll, .cmdline = kCmdline, .apply = SharedLibrary},  // -dll
    {.row = kOptDylib, .cmdline = kCmdline, .apply = SharedLibrary},  // -dylib
    {.row = kOptLib, .cmdline = kCmdline, .apply = StaticLibrary},  // -lib
    {.row = kOptApp, .cmdline = kHostOnly, .flag = Field<&O::app, &AppOptions::buildApp>, .apply = SharedLibrary},  // -app
    {.row = kOptAppid, .cmdline = kHostOnly, .text = Field<&O::app, &AppOptions::appId>},  // -appid
    {.row = kOptApplabel, .cmdline = kHostOnly, .text = Field<&O::app, &AppOptions::appLabel>},  // -applabel
    {.row = kOptAppassets, .cmdline = kHostOnly, .text = Field<&O::app, &AppOptions::appAssets>},  // -appassets
    {.row = kOptAppversion, .cmdline = kHostOnly, .text = Field<&O::app, &AppOptions::appVersion>},  // -appversion
    {.row = kOptAppicon, .cmdline = kHostOnly, .text = Field<&O::app, &AppOptions::appIcon>},  // -appicon
    {.row = kOptApppermission, .cmdline = kHostOnly, .apply = AppPermission},  // -apppermission
    {.row = kOptAppkey, .cmdline = kHostOnly, .text = Field<&O::app, &AppOptions::appKey>},  // -appkey
    {.row = kOptAppbundle, .cmdline = kHostOnly, .flag = Field<&O::app, &AppOptions::appBundle>},  // -appbundle
    {.row = kOptE, .cmdline = kCmdline, .checks = kCheckErrors | kCheckUnwind},  // -e
    {.row = kOptEx, .cmdline = kCmdline, .checks = kCheckErrors | kCheckEx | kCheckUnwind},  // -ex
    {.row = kOptExx, .cmdline = kCmdline, .checks = 1823},  // -exx
    {.row = kOptG, .cmdline = kCmdline, .flag = Field<&O::codegen, &CodeGenOptions::debugInfo>, .checks = 224},  // -g
    {.row = kOptEarray, .cmdline = kCmdline, .checks = kCheckArray},  // -earray
    {.row = kOptEnullptr, .cmdline = kCmdline, .checks = kCheckNullPtr},  // -enullptr
    {.row = kOptElocation, .cmdline = kCmdline, .checks = kCheckLocation},  // -elocation
    {.row = kOptEarraydims, .cmdline = kCmdline, .checks = kCheckArrayDims},  // -earraydims
    {.row = kOptEassert, .cmdline = kCmdline, .checks = kCheckAssert},  // -eassert
    {.row = kOptEdebug, .cmdline = kCmdline, .checks = kCheckDebug},  // -edebug
    {.row = kOptEdebuginfo, .cmdline = kCmdline, .flag = Field<&O::codegen, &CodeGenOptions::debugInfo>, .checks = kCheckDebugInfo},  // -edebuginfo
    {.row = kOptEunwind, .cmdline = kCmdline, .checks = kCheckUnwind},  // -eunwind
    {.row = kOptOptimise, .cmdline = kCmdline, .apply = Optimisation},  // -O
    {.row = kOptMt, .cmdline = kCmdline, .flag = Field<&O::link, &LinkOptions::threadSafeRuntime>},  // -mt
    {.row = kOptPic, .cmdline = kCmdline, .flag = Field<&O::codegen, &CodeGenOptions::positionIndependent>},  // -pic
    {.row = kOptM, .cmdline = kCmdline, .text = Field<&O::output, &OutputOptions::mainModule>},  // -m
    {.row = kOptFsanitize, .cmdline = kCmdline, .apply = Sanitizer},  // -fsanitize
    {.row = kOptTarget, .cmdline = kCmdline, .apply = ChooseTarget},  // -target
    {.row = kOptM64, .cmdline = kCmdline, .apply = Pointers64},  // -m64
    {.row = kOptM32, .cmdline = kCmdline, .apply = Pointers32},  // -m32
    {.row = kOptS, .cmdline = kCmdline, .apply = Subsystem},  // -s
    {.row = kOptT, .cmdline = kCmdline, .apply = StackSize},  // -t
    {.row = kOptWerror, .cmdline = kCmdline, .flag = Field<&O::diag, &DiagnosticOptions::warningsAsErrors>},  // -Werror
    {.row = kOptWno, .cmdline = kCmdline, .apply = SuppressWarning},  // -Wno-
    {.row = kOptW, .cmdline = kCmdline, .apply = WarningLevel},  // -w
    {.row = kOptFmaxErrors, .cmdline = kCmdline, .apply = ErrorLimit},  // -fmax-errors
    {.row = kOptMaxinstdepth, .cmdline = kCmdline, .apply = InstantiationDepth},  // -maxinstdepth
    {.row = kOptColor, .cmdline = kCmdline, .apply = ColourMode},  // --color
    {.row = kOptDiagnosticsFormat, .cmdline = kCmdline, .apply = DiagnosticsFormat},  // --diagnostics-format
    {.row = kOptDiagnosticsFile, .cmdline = kHostOnly, .apply = DiagnosticsFile},  // --diagnostics-file
    {.row = kOptAllowUnlowered, .cmdline = kHostOnly, .flag = Field<&O::diag, &DiagnosticOptions::allowUnlowered>},  // --allow-unlowered
    {.row = kOptDumpSource, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpSource>},  // --dump-source
    {.row = kOptDumpTokens, .cmdline = kHostOnly, .apply = DumpTokens},  // --dump-tokens
    {.row = kOptLexOnly, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::lexOnly>},  // --lex-only
    {.row = kOptPpOnly, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::ppOnly>},  // --pp-only
    {.row = kOptDumpAst, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpAst>},  // --dump-ast
    {.row = kOptDumpTypes, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpTypes>},  // --dump-types
    {.row = kOptDumpSymbols, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpSymbols>},  // --dump-symbols
    {.row = kOptDumpScan, .cmdline = kHostOnly, .flag = Field<&O::scan, &EditorScanOptions::dumpScan>},  // --dump-scan
    {.row = kOptScanOverlay, .cmdline = kHostOnly, .list = Field<&O::scan, &EditorScanOptions::scanOverlays>},  // --scan-overlay
    {.row = kOptScanModuleRoot, .cmdline = kHostOnly, .flag = Field<&O::scan, &EditorScanOptions::scanModuleRoot>},  // --scan-module-root
    {.row = kOptResolve, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::resolveOnly>},  // --resolve
    {.row = kOptDumpMangle, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpMangle>},  // --dump-mangle
    {.row = kOptCheck, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::typeCheckOnly>},  // --check
    {.row = kOptDumpDecisions, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpDecisions>, .flag2 = Field<&O::dumps, &DumpOptions::typeCheckOnly>},  // --dump-decisions
    {.row = kOptDumpUdt, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpUdt>},  // --dump-udt
    {.row = kOptCimportProbe, .cmdline = kHostOnly, .text = Field<&O::cimport, &CImportOptions::cImportProbe>},  // --cimport-probe
    {.row = kOptCinclude, .cmdline = kCmdline, .list = Field<&O::cimport, &CImportOptions::cIncludeDirs>},  // -cinclude
    {.row = kOptCimport, .cmdline = kHostOnly, .list = Field<&O::cimport, &CImportOptions::cImports>},  // -cimport
    {.row = kOptCimportOut, .cmdline = kHostOnly, .text = Field<&O::cimport, &CImportOptions::cImportOut>},  // -cimport-out
    {.row = kOptCimportManifest, .cmdline = kHostOnly, .text = Field<&O::cimport, &CImportOptions::cImportManifest>},  // -cimport-manifest
    {.row = kOptCdefine, .cmdline = kCmdline, .list = Field<&O::cimport, &CImportOptions::cDefines>},  // -cdefine
    {.row = kOptCsysroot, .cmdline = kHostOnly, .text = Field<&O::cimport, &CImportOptions::cSysroot>},  // -csysroot
    {.row = kOptCopt, .cmdline = kHostOnly, .list = Field<&O::cimport, &CImportOptions::clangOptions>},  // -copt
    {.row = kOptCnomacros, .cmdline = kCmdline, .flag = Field<&O::cimport, &CImportOptions::cNoMacros>},  // -cnomacros
    {.row = kOptCnoverify, .cmdline = kCmdline, .flag = Field<&O::cimport, &CImportOptions::cNoVerify>},  // -cnoverify
    {.row = kOptCnocache, .cmdline = kCmdline, .flag = Field<&O::cimport, &CImportOptions::cNoCache>},  // -cnocache
    {.row = kOptCcachedir, .cmdline = kHostOnly, .text = Field<&O::cimport, &CImportOptions::cCacheDir>},  // -ccachedir
    {.row = kOptPrintCincludes, .cmdline = kHostOnly, .flag = Field<&O::cimport, &CImportOptions::printCIncludes>},  // --print-cincludes
    {.row = kOptDumpVtable, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpVtable>},  // --dump-vtable
    {.row = kOptDumpItable, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpItable>},  // --dump-itable
    {.row = kOptDumpRtl, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpRtl>},  // --dump-rtl
    {.row = kOptParseExpr, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::parseExpr>},  // --parse-expr
    {.row = kOptParseOnly, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::parseOnly>},  // --parse-only
    {.row = kOptDumpIr, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpIr>},  // --dump-ir
    {.row = kOptDumpIrPreAbi, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::dumpIr>, .flag2 = Field<&O::dumps, &DumpOptions::dumpIrPreAbi>},  // --dump-ir-pre-abi
    {.row = kOptVerifySelftest, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::verifySelftest>},  // --verify-selftest
    {.row = kOptEmitIr, .cmdline = kHostOnly, .flag = Field<&O::output, &OutputOptions::emitIr>},  // --emit-ir
    {.row = kOptEmitAsm, .cmdline = kHostOnly, .flag = Field<&O::output, &OutputOptions::emitAsm>},  // --emit-asm
    {.row = kOptKeepTemps, .cmdline = kHostOnly, .flag = Field<&O::output, &OutputOptions::keepTemps>},  // --keep-temps
    {.row = kOptStats, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::stats>},  // --stats
    {.row = kOptTimePasses, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::timePasses>},  // --time-passes
    {.row = kOptBuildOnlyUnit, .cmdline = kHostOnly, .apply = BuildOnlyUnit},  // --build-only-unit
    {.row = kOptBootstrapSubsetCheck, .cmdline = kHostOnly, .flag = Field<&O::dumps, &DumpOptions::bootstrapSubsetCheck>},  // --bootstrap-subset-check
};

// Proves while compiling that position and row number agree. An entry forgotten at the end would
// be filled with zeros, and its row 0 would not match its position; a swapped pair is caught in
// the same way.
constexpr bool EffectsFollowTheRows() {
  for (int row = 0; row < kOptionRowCount; ++row)
    if (kOptionEffects[row].row != row) return false;
  return true;
}
static_assert(EffectsFollowTheRows(), "one effect row per option row, in row order");

// Repeating an option has a different effect by column: a text is replaced, a list grows, and
// check bits add up without ever being cleared here. The procedure runs last and so finds the
// other columns already set.
void ApplyOption(const OptionEffect& e, OptionUse& u) {
  if (e.flag) e.flag(u.o) = true;
  if (e.flag2) e.flag2(u.o) = true;
  if (e.text) e.text(u.o) = u.value;
  if (e.list) e.list(u.o).push_back(u.value);
  u.o.codegen.runtimeChecks |= e.checks;
  if (e.apply) e.apply(u);
}

// An option as written: its row (0 for none) and the value written with it.
struct FoundOption {
  // Row 0 is the blank row of the table, which is why it can stand for "not found".
  int row = 0;
  bool hasValue = false;
  std::string value;
};

// The whole name, then name=value, then the longest attached prefix.
FoundOption FindOption(const std::string& arg) {
  FoundOption f;
  f.row = FindOptionRow(arg);
  if (f.row) return f;
  // Only the first '=' splits, so "--pkg-dir=a=b" has the value "a=b". When the part before it is
  // no option name, the search falls through to the prefixes, which see the whole argument, '='
  // included.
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
    // The name must be shorter than the argument, so an attached value has at least one character.
    // The longest match wins; otherwise a short name could claim an argument that belongs to a
    // longer name starting with the same letters.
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
  // Rows marked kCmdline pass at once. -o, -x and -Wl are host-only in the table but may still
  // pass if their value does; every other host-only row is refused whatever its value.
  if (kOptionEffects[row].cmdline) return "";
  if (row == kOptOutput || row == kOptX) return CmdlineOutputPathProblem(value);
  if (row == kOptWl) return CmdlineLinkerOptionProblem(value);
  return "only the command line may set it";
}

}  // namespace

// Tells only whether the argument names an option. The value is not examined, so an argument with
// a value the parser would refuse still counts.
bool IsCompilerOption(const std::string& arg) { return FindOption(arg).row != 0; }

// Reads the whole number at the start of the text and ignores what follows it: " -12x" gives -12,
// "&hFF" 255, "&b101" 5, "&o17" 15, and text without digits 0. There is no sign of failure, so
// callers that must refuse bad text test the range of the result.
int32_t ValWhole(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-';
    ++i;
  }
  int radix = 10;
  // The prefix is skipped only when a known radix letter follows. Otherwise i stays on the '&',
  // which is no digit, and the result is 0.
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
    // Characters that are no digit in any radix become 99, so the single comparison with radix
    // ends the number at them as well as at digits too large for it, such as 8 in an octal number.
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
    if (d >= radix) break;
    v = v * radix + d;
    // Capping at every step keeps v * radix + d far inside 64 bits, however many digits are given.
    if (v > 0xFFFFFFFFll) v = 0xFFFFFFFFll;
  }
  if (neg) v = -v;
  // Decimal numbers stop at the ends of the 32-bit range, so 4294967295 gives 2147483647. Numbers
  // in another radix are taken as bit patterns instead, so &hFFFFFFFF gives -1.
  if (radix == 10) return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Returns the reason for refusing the path, or an empty string when it may be used. An empty path
// passes.
std::string CmdlineOutputPathProblem(std::string_view value) {
  if (value.empty()) return "";
  std::string v(value);
  std::replace(v.begin(), v.end(), '\\', '/');
  // With a slash on both ends, one search finds ".." as a whole component at the start, in the
  // middle or at the end. "a/.." becomes "/a/../" and is refused, while the file name "..b" is
  // not.
  std::string framed = "/" + v + "/";
  // A colon as the second character means a drive, so "C:x" is refused along with paths that start
  // with a slash. Backslashes were turned into slashes above, so both spellings meet the same
  // tests.
  if (v[0] == '/' || (v.size() > 1 && v[1] == ':') || framed.find("/../") != std::string::npos)
    return "a source may name its output only relative to the build, without '..'";
  return "";
}

// Splits the value at commas in the same way as LinkerOptions and returns the reason for the first
// piece that is refused. An empty result means that every piece passed.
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
    // The piece after an option that wants a value is accepted without being looked up, so
    // "--stack,4096" passes. One that starts with '-' is refused, because the linker could read it
    // as an option of its own.
    if (expectValue) {
      expectValue = false;
      if (piece[0] == '-') return "the linker option before '" + piece + "' takes a value, not an option";
      continue;
    }
    std::string unknown = "the linker option '" + piece + "' is not one a source may pass";
    // The part from '=' on is cut off first, so "-rpath=dir" is treated like "-rpath". This test
    // stands before the lists of accepted options, so a name found in both is refused.
    if (piece[0] == '-' && In(kRunTimeLoadFlags, piece.substr(0, piece.find('='))))
      return "the linker option '" + piece + "' changes what the program loads at run time";
    if (piece[0] == '-') {
      size_t eq = piece.find('=');
      if (eq != std::string::npos) {
        std::string head = piece.substr(0, eq);
        // --hash-style is accepted only with its value attached, as it appears in neither list;
        // --build-id may also stand alone.
        if (In(kValueFlags, head) || head == "--hash-style" || head == "--build-id") continue;
      } else {
        if (In(kStandaloneFlags, piece)) continue;
        if (In(kValueFlags, piece)) {
          expectValue = true;
          continue;
        }
      }
      // Covers folders and libraries written without a gap, such as -Ldir and -lname. At least one
      // character has to follow the letter.
      if (piece.size() >= 3 && (piece.compare(0, 2, "-L") == 0 || piece.compare(0, 2, "-l") == 0)) continue;
      return unknown;
    }
    if (piece[0] == '@') return "'" + piece + "' would reach the linker as a response file";
    if (piece[0] == '/') {
      // "/stack:4096" is looked up as "/STACK". A Unix path also starts with a slash and is
      // refused here, because it matches none of the switches.
      std::string head = AsciiUpper(piece.substr(0, piece.find(':')));
      if (!In(kWindowsSwitches, head)) return unknown;
    }
  }
  return "";
}

// Reads o.codegen.targetName, which CompleteOptions must have filled in before the call. A folder
// set in the environment replaces the ones found beside the compiler rather than adding to them.
void AddDefaultLibraryPaths(CompilerOptions& o) {
  std::string libpath = vx::GetEnvVar("VEXA_LIBPATH");
  if (!libpath.empty()) {
    o.link.defaultLibraryPaths.push_back(libpath);
    // The separators at the end are removed before the suffix is added: "/opt/lib/" leads to
    // "/opt/lib-vx", not "/opt/lib/-vx". The first character is kept, so a bare "/" does not
    // become empty.
    std::string trimmed = libpath;
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
    if (vx::IsDirectory(trimmed + "-vx")) o.link.defaultLibraryPaths.push_back(trimmed + "-vx");
  } else {
    std::string exe = vx::ExecutablePath();
    if (!exe.empty()) {
      std::string e = ParentDir(exe);
      std::string lib;
      // Looks for lib beside the program first and then one level up, which fits a program kept in
      // a bin folder. The first one found is used, even if it has no folder for the target.
      if (vx::IsDirectory(SubFolder(e, "lib"))) lib = SubFolder(e, "lib");
      else if (vx::IsDirectory(SubFolder(ParentDir(e), "lib"))) lib = SubFolder(ParentDir(e), "lib");
      if (!lib.empty()) {
        std::string a = SubFolder(lib, o.codegen.targetName);
        std::string b = SubFolder(lib, o.codegen.targetName + "-vx");
        if (vx::IsDirectory(a)) o.link.defaultLibraryPaths.push_back(a);
        if (vx::IsDirectory(b)) o.link.defaultLibraryPaths.push_back(b);
      }
    }
  }
  // The current folder is added in every case and stands last, after any folders found above.
  o.link.defaultLibraryPaths.push_back(".");
}

namespace {

// Completes the record once every argument is read: what follows from the
// target and output kind, the checks of the -app* values, warnings hidden by
// the classic level, and the default include and library folders.
bool CompleteOptions(CompilerOptions& o, DiagnosticSink& sink) {
  // Failures clear this flag without returning, so the later checks still run and the defaults are
  // still filled in.
  bool ok = true;
  if (o.codegen.pointerBits == 32) {
    ReportDiagNoRange(sink, kVXA0104);
    ok = false;
  }
  // Set before the checks that name the target in their messages, and before
  // AddDefaultLibraryPaths builds folder names from it.
  o.codegen.targetName = TargetName(o.codegen.target);
  // -x takes the place of an output path from -o, whichever came first, but only when something is
  // linked; with -c the path from -o stays.
  if (!o.output.linkedOutputPath.empty() && !o.output.compileOnly) o.output.outputPath = o.output.linkedOutputPath;
  if (o.codegen.positionIndependent && TargetIsWindows(o.codegen.target)) {
    ReportDiagNoRange(sink, kVXA0123, o.codegen.targetName);
    ok = false;
  }
  if (o.app.buildApp && TargetOs(o.codegen.target) != 3) {
    ReportDiagNoRange(sink, kVXA0195, o.codegen.targetName);
    ok = false;
  }
  auto appFail = [&](const std::string& subject, const std::string& reason) {
    ReportDiagNoRange(sink, kVXA0197, subject, reason);
    ok = false;
  };
  if (!o.app.buildApp) {
    // Without -app, any of these values is an error rather than being ignored. They share one
    // report, however many were given.
    if (!o.app.appId.empty() || !o.app.appLabel.empty() || !o.app.appAssets.empty() || !o.app.appVersion.empty() ||
        !o.app.appIcon.empty() || !o.app.appKey.empty() || !o.app.appPermissions.empty() || o.app.appBundle)
      appFail("-app*", "-appid, -applabel, -appassets, -appversion, -appicon, -appkey, -apppermission and -appbundle need -app");
  } else {
    // Once a value has failed, the later ones are not looked at, so at most one app value is
    // reported per run. The order is version, permissions, icon, key.
    bool failed = false;
    if (!o.app.appVersion.empty()) {
      // Splits at the last comma, so the name may itself hold commas: "1,2,7" is the name "1,2"
      // with code 7. Without a comma the code is 1; a comma with nothing after it is refused.
      size_t comma = o.app.appVersion.rfind(',');
      std::string name = comma == std::string::npos ? o.app.appVersion : o.app.appVersion.substr(0, comma);
      std::string code = comma == std::string::npos ? "1" : o.app.appVersion.substr(comma + 1);
      // The limit of ten characters and the digits-only test come before stoll, which throws on
      // text that is no number or does not fit.
      bool good = !name.empty() && !code.empty() && code.size() <= 10 &&
                  std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (good) {
        long long v = std::stoll(code);
        good = v >= 1 && v <= 2100000000;
      }
      if (!good) {
        appFail("-appversion " + o.app.appVersion, "it is name[,code], the code a whole number from 1 to 2100000000");
        failed = true;
      }
    }
    if (!failed && !o.app.appPermissions.empty()) {
      size_t from = 0;
      while (from < o.app.appPermissions.size()) {
        // Always finds a break, because AppPermission ends each value with one. An empty value
        // shows up as an empty line and is refused below.
        size_t lf = o.app.appPermissions.find('\n', from);
        std::string line = o.app.appPermissions.substr(from, lf - from);
        from = lf + 1;
        bool good = !line.empty() && ((line[0] >= 'a' && line[0] <= 'z') || (line[0] >= 'A' && line[0] <= 'Z'));
        // After the leading letter, only letters, digits, dots and underscores may follow. The
        // cast is needed because isalnum is undefined for negative char values.
        for (char c : line)
          good = good && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_');
        if (!good) {
          appFail("-apppermission " + line, "a permission is a name such as INTERNET or android.permission.INTERNET");
          failed = true;
          break;
        }
      }
    }
    if (!failed && !o.app.appIcon.empty()) {
      // The length is tested before substr, since size() - 4 would wrap around for a shorter name.
      // The ending is compared in lower case, so ".PNG" is accepted too.
      if (!IsRegular(o.app.appIcon) || o.app.appIcon.size() < 4 ||
          AsciiLower(o.app.appIcon.substr(o.app.appIcon.size() - 4)) != ".png") {
        appFail("-appicon " + o.app.appIcon, "not a .png file");
        failed = true;
      }
    }
    if (!failed && !o.app.appKey.empty()) {
      // The value is a keystore path, with an alias after the last comma if given. The checks go
      // from the file to the alias, which only -appbundle needs, and then to the password, which
      // is taken from the environment and not from an option.
      size_t comma = o.app.appKey.rfind(',');
      std::string store = comma == std::string::npos ? o.app.appKey : o.app.appKey.substr(0, comma);
      if (!IsRegular(store))
        appFail("-appkey " + o.app.appKey, "no keystore '" + store + "'");
      else if (comma == std::string::npos && o.app.appBundle)
        appFail("-appkey " + o.app.appKey,
                "-appbundle signs with jarsigner, which needs the key's alias: -appkey keystore,alias");
      else if (vx::GetEnvVar("VEXA_ANDROID_KS_PASS").empty())
        appFail("-appkey " + o.app.appKey,
                "set VEXA_ANDROID_KS_PASS to the keystore's password (and VEXA_ANDROID_KEY_PASS to the key's, when it differs)");
    }
  }
  // On Windows the address sanitizer is accepted only for targets with the msvc layout; other
  // systems are not restricted here.
  if (o.codegen.addressSanitizer && TargetIsWindows(o.codegen.target) && !TargetLayoutFor(o.codegen.target).msvc) {
    ReportDiagNoRange(sink, kVXA0179, o.codegen.targetName);
    ok = false;
  }
  struct Levelled {
    int id;
    int level;
  };
  static constexpr Levelled kLevelled[] = {{kVXA0201, 1}, {kVXA0205, 2}, {kVXA0206, 1}, {kVXA0830, 2}, {kVXA0833, 2},
                                           {kVXA0931, 1}, {kVXA0968, 1}, {kVXA0970, 2}, {kVXA0984, 1}};
  // A diagnostic is hidden when its level is below the chosen one: at level 2, kVXA0201 with level
  // 1 goes and kVXA0205 with level 2 stays. At level 0 none is hidden, unless "-w none" hides them
  // all.
  for (const Levelled& l : kLevelled)
    if (o.diag.hideClassicWarnings || l.level < o.diag.classicWarningLevel)
      o.diag.suppressedIds.push_back(DiagIdText(l.id));
  // Taken before the default folder is appended, so the first commandLineIncludeCount entries are
  // the ones given by options. Moving this below the next step would count the default as one of
  // them.
  o.sources.commandLineIncludeCount = static_cast<int32_t>(o.sources.includePaths.size());
  std::string inc = vx::GetEnvVar("VEXA_INCLUDE");
  // The folder from the environment is added without a test that it exists and replaces the search
  // beside the compiler. Either way the default comes after the user's own folders.
  if (!inc.empty()) {
    o.sources.includePaths.push_back(inc);
  } else {
    std::string exe = vx::ExecutablePath();
    if (!exe.empty()) {
      std::string e = ParentDir(exe);
      if (vx::IsDirectory(SubFolder(e, "inc"))) o.sources.includePaths.push_back(SubFolder(e, "inc"));
      else if (vx::IsDirectory(SubFolder(ParentDir(e), "inc")))
        o.sources.includePaths.push_back(SubFolder(ParentDir(e), "inc"));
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
    // This marker separates the host's arguments from those taken from sources. Nothing sets
    // fromCmdline back, so all host arguments must come before it. Options are switched on again
    // because a "--" of the host must not turn the source's options into inputs.
    if (arg == "--#cmdline") {
      fromCmdline = true;
      optionsOn = true;
      continue;
    }
    // A lone "-" and an empty argument count as inputs, as does everything after "--".
    if (!(optionsOn && arg.size() > 1 && arg[0] == '-')) {
      o.sources.inputs.push_back(arg);
      continue;
    }
    // Reached only while options are on, so a second "--" is taken as an input by the test above.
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
    // Takes the next argument whatever it looks like, even if it starts with '-'. A value already
    // attached to the name is used instead, and then the next argument is left alone.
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
    // FindOption also splits "name=value" for options that take no value. Such a value is dropped
    // here, so the option acts as if written alone.
    if (spec.argKind == kArgNone) {
      f.hasValue = false;
      f.value.clear();
    }
    // The level may stand apart from -O, but the next argument is consumed only if it is one of
    // the known levels. In "-O main.src" the file therefore stays an input.
    if (f.row == kOptOptimise && !f.hasValue && i + 1 < args.size()) {
      const std::string& next = args[i + 1];
      if (next == "0" || next == "1" || next == "2" || next == "3" || next == "s") {
        f.value = next;
        f.hasValue = true;
        ++i;
      }
    }
    // Runs once the value is complete, as -o, -x and -Wl are judged by it, and before ApplyOption,
    // so a refused option leaves the record unchanged.
    if (fromCmdline) {
      const std::string reason = CmdlineProblem(f.row, f.value);
      if (!reason.empty()) {
        ReportDiagNoRange(sink, kVXA0178, arg, reason);
        ok = false;
        continue;
      }
    }
    // Needs a variable of its own because OptionUse keeps only a reference to it.
    const std::string lower = AsciiLower(f.value);
    OptionUse use{o, sink, arg, f.value, lower, f.hasValue};
    ApplyOption(kOptionEffects[f.row], use);
    ok = ok && use.ok;
  }
  // CompleteOptions stands first so that it runs even after an earlier error; with the operands
  // swapped, && would skip it and its reports.
  return CompleteOptions(o, sink) && ok;
}


}  // namespace vexa
