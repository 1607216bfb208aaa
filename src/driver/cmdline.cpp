#include <algorithm>
#include <cctype>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/driver/diag_catalogue.h"
#include "src/driver/diagnostics.h"
#include "src/driver/modresolve/paths.h"
#include "src/driver/option_table.h"
#include "src/driver/options.h"
#include "src/driver/text.h"

namespace vexa {

namespace {

constexpr const char* kValueFlags[] = {
    "-rpath", "--rpath", "-rpath-link", "--rpath-link", "-z", "-L", "-soname", "--soname", "-h",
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

// Rows a #cmdline may use without a further test.
bool CmdlineAllowed(int row) {
  switch (row) {
    case kOptV: case kOptRestart: case kOptZ: case kOptI: case kOptD: case kOptP: case kOptL: case kOptNorpath:
    case kOptNocopylibs: case kOptC: case kOptDll: case kOptDylib: case kOptLib: case kOptE: case kOptEx:
    case kOptExx: case kOptEarray: case kOptEnullptr: case kOptElocation: case kOptEarraydims: case kOptEassert:
    case kOptEdebug: case kOptEdebuginfo: case kOptEunwind: case kOptG: case kOptOptimise: case kOptMt:
    case kOptPic: case kOptM: case kOptFsanitize: case kOptTarget: case kOptM64: case kOptM32: case kOptS:
    case kOptT: case kOptWerror: case kOptWno: case kOptW: case kOptFmaxErrors: case kOptMaxinstdepth:
    case kOptColor: case kOptDiagnosticsFormat: case kOptCinclude: case kOptCdefine: case kOptCnomacros:
    case kOptCnoverify: case kOptCnocache:
      return true;
    default:
      return false;
  }
}

bool IsRegular(const std::string& p) { return vx::IsRegularFile(p); }

// The folder's subfolder, joined with the host's separator.
std::string SubFolder(const std::string& dir, const std::string& name) {
  if (!dir.empty() && (dir.back() == '/')) return dir + name;
  return dir + "/" + name;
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

void InitCompilerOptions(CompilerOptions& o) { o = CompilerOptions{}; }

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

bool ParseCommandLine(const TextList& args, CompilerOptions& o, DiagnosticSink& sink) {
  BuildOptionIndex();
  bool ok = true;
  bool fromCmdline = false;
  bool optionsOn = true;
  auto bad = [&](const std::string& value, const char* option) {
    ReportDiagNoRange(sink, kVXA0106, value, option);
    ok = false;
  };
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
    // Find the row: the whole name, then name=value, then an attached prefix.
    int row = FindOptionRow(arg);
    bool hasValue = false;
    std::string value;
    if (!row) {
      size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        row = FindOptionRow(std::string_view(arg).substr(0, eq));
        if (row) {
          hasValue = true;
          value = arg.substr(eq + 1);
        }
      }
    }
    if (!row) {
      size_t best = 0;
      for (int r : AttachedOptionRows()) {
        std::string_view name = OptionTable(r).name;
        if (name.size() < arg.size() && arg.compare(0, name.size(), name) == 0 && name.size() > best) {
          best = name.size();
          row = r;
        }
      }
      if (row) {
        hasValue = true;
        value = arg.substr(best);
      }
    }
    if (!row) {
      ReportDiagNoRange(sink, kVXA0100, arg);
      ok = false;
      continue;
    }
    const OptionSpec& spec = OptionTable(row);
    if (spec.argKind == kArgSeparate && !hasValue) {
      if (i + 1 < args.size()) {
        value = args[++i];
        hasValue = true;
      } else {
        ReportDiagNoRange(sink, kVXA0101, arg);
        ok = false;
        continue;
      }
    }
    if (spec.argKind == kArgNone) {
      hasValue = false;
      value.clear();
    }
    if (row == kOptOptimise && !hasValue && i + 1 < args.size()) {
      const std::string& next = args[i + 1];
      if (next == "0" || next == "1" || next == "2" || next == "3" || next == "s") {
        value = next;
        hasValue = true;
        ++i;
      }
    }
    if (fromCmdline && !CmdlineAllowed(row)) {
      std::string reason;
      if (row == kOptOutput || row == kOptX) reason = CmdlineOutputPathProblem(value);
      else if (row == kOptWl) reason = CmdlineLinkerOptionProblem(value);
      else reason = "only the command line may set it";
      if (!reason.empty()) {
        ReportDiagNoRange(sink, kVXA0178, arg, reason);
        ok = false;
        continue;
      }
    }
    const std::string lower = AsciiLower(value);
    switch (row) {
      case kOptHelp: o.showHelp = true; if (hasValue) o.helpCategory = value; break;
      case kOptVersion: o.showVersion = true; break;
      case kOptV: o.verbose = true; break;
      case kOptRestart: break;
      case kOptPrintGraph: o.printGraph = true; break;
      case kOptEmitVxi: o.emitInterface = true; break;
      case kOptEmitDoc: o.docDir = value; break;
      case kOptTest: o.buildTests = true; break;
      case kOptFrontendOnly: o.frontendOnly = true; break;
      case kOptNoModuleCache: o.noModuleCache = true; break;
      case kOptCleanModuleCache: o.cleanModuleCache = true; break;
      case kOptZ: if (lower == "nocmdline") o.ignoreCmdline = true; break;
      case kOptI: o.includePaths.push_back(value); break;
      case kOptPkgDir: o.packageDir = value; break;
      case kOptPackageRoot: o.packageRoot = value; break;
      case kOptD: o.defines.push_back(value); break;
      case kOptP: o.libraryPaths.push_back(value); break;
      case kOptL: o.libraries.push_back(value); break;
      case kOptWl: {
        size_t from = 0;
        std::string v = value + ",";
        while (from < v.size()) {
          size_t c = v.find(',', from);
          if (c > from) o.linkerOptions.push_back(v.substr(from, c - from));
          from = c + 1;
        }
        break;
      }
      case kOptNorpath: o.noRunPath = true; break;
      case kOptNocopylibs: o.noCopyLibs = true; break;
      case kOptOutput:
        o.outputPath = value;
        o.objectOutputs.push_back(o.inputs.empty() ? std::string() : o.inputs.back());
        o.objectOutputs.push_back(value);
        break;
      case kOptX: o.linkedOutputPath = value; break;
      case kOptC: o.compileOnly = true; break;
      case kOptDll: case kOptDylib: o.outputKind = 1; break;
      case kOptLib: o.outputKind = 2; break;
      case kOptApp: o.outputKind = 1; o.buildApp = true; break;
      case kOptAppid: o.appId = value; break;
      case kOptApplabel: o.appLabel = value; break;
      case kOptAppassets: o.appAssets = value; break;
      case kOptAppversion: o.appVersion = value; break;
      case kOptAppicon: o.appIcon = value; break;
      case kOptApppermission: o.appPermissions += value + "\n"; break;
      case kOptAppkey: o.appKey = value; break;
      case kOptAppbundle: o.appBundle = true; break;
      case kOptE: o.runtimeChecks |= kCheckErrors | kCheckUnwind; break;
      case kOptEx: o.runtimeChecks |= kCheckErrors | kCheckEx | kCheckUnwind; break;
      case kOptExx: o.runtimeChecks |= 1823; break;
      case kOptG: o.debugInfo = true; o.runtimeChecks |= 224; break;
      case kOptEarray: o.runtimeChecks |= kCheckArray; break;
      case kOptEnullptr: o.runtimeChecks |= kCheckNullPtr; break;
      case kOptElocation: o.runtimeChecks |= kCheckLocation; break;
      case kOptEarraydims: o.runtimeChecks |= kCheckArrayDims; break;
      case kOptEassert: o.runtimeChecks |= kCheckAssert; break;
      case kOptEdebug: o.runtimeChecks |= kCheckDebug; break;
      case kOptEdebuginfo: o.debugInfo = true; o.runtimeChecks |= kCheckDebugInfo; break;
      case kOptEunwind: o.runtimeChecks |= kCheckUnwind; break;
      case kOptOptimise:
        if (value.size() == 1 && value[0] >= '0' && value[0] <= '3') {
          o.optimisationLevel = value[0] - '0';
          o.optimiseForSize = false;
        } else if (value == "s") {
          o.optimisationLevel = 2;
          o.optimiseForSize = true;
        } else {
          bad(value, "-O");
        }
        break;
      case kOptMt: o.threadSafeRuntime = true; break;
      case kOptPic: o.positionIndependent = true; break;
      case kOptM: o.mainModule = value; break;
      case kOptFsanitize: if (lower == "address") o.addressSanitizer = true; else bad(value, "-fsanitize"); break;
      case kOptTarget: {
        bool known = false;
        Target t = ParseTargetName(value, known);
        if (known) o.target = t;
        else {
          ReportDiagNoRange(sink, kVXA0103, value);
          ok = false;
        }
        break;
      }
      case kOptM64: o.pointerBits = 64; break;
      case kOptM32: o.pointerBits = 32; break;
      case kOptS:
        if (lower == "gui") o.guiSubsystem = true;
        else if (lower == "console") o.guiSubsystem = false;
        else bad(value, "-s");
        break;
      case kOptT: {
        int32_t n = ValWhole(value);
        if (n >= 0) o.stackBytes = n <= 64 ? 65536 : static_cast<uint64_t>(n) * 1024u;
        break;
      }
      case kOptWerror: o.warningsAsErrors = true; break;
      case kOptWno: {
        int r = FindDiagById(value);
        if (!r) ReportDiagNoRange(sink, kVXA0105, value);
        else if (DiagInfo(r).defaultSeverity == kSevError || r == kVXA0995) bad(value, "-Wno");
        else o.suppressedIds.push_back(DiagIdText(r));
        break;
      }
      case kOptW:
        if (lower == "all" || lower == "pedantic") {
          o.classicWarningLevel = 0;
          o.hideClassicWarnings = false;
        } else if (lower == "none") {
          o.hideClassicWarnings = true;
        } else if (lower == "error") {
          o.warningsAsErrors = true;
        } else {
          o.classicWarningLevel = ValWhole(value);
          o.hideClassicWarnings = false;
        }
        break;
      case kOptFmaxErrors: {
        int32_t n = ValWhole(value);
        if (n >= 1) o.errorLimit = n; else bad(value, "-fmax-errors");
        break;
      }
      case kOptMaxinstdepth: {
        int32_t n = ValWhole(value);
        if (n >= 1) o.maxInstantiationDepth = n; else bad(value, "-maxinstdepth");
        break;
      }
      case kOptColor:
        if (lower == "always") o.colourMode = 1;
        else if (lower == "never") o.colourMode = 2;
        else if (lower == "auto") o.colourMode = 0;
        else bad(value, "--color");
        break;
      case kOptDiagnosticsFormat:
        if (lower == "classic") o.diagnosticsFormat = 0;
        else if (lower == "gnu") o.diagnosticsFormat = 1;
        else bad(value, "--diagnostics-format");
        break;
      case kOptDiagnosticsFile:
        if (value.empty()) {
          ReportDiagNoRange(sink, kVXA0101, arg);
          ok = false;
        } else {
          o.diagnosticsFile = value;
        }
        break;
      case kOptAllowUnlowered: o.allowUnlowered = true; break;
      case kOptDumpSource: o.dumpSource = true; break;
      case kOptDumpTokens:
        if (hasValue) {
          if (lower == "pp") o.dumpTokensAfterPp = true;
          else if (lower == "raw") o.dumpTokensAfterPp = false;
          else { bad(value, "--dump-tokens"); break; }
        }
        o.dumpTokens = true;
        break;
      case kOptLexOnly: o.lexOnly = true; break;
      case kOptPpOnly: o.ppOnly = true; break;
      case kOptDumpAst: o.dumpAst = true; break;
      case kOptDumpTypes: o.dumpTypes = true; break;
      case kOptDumpSymbols: o.dumpSymbols = true; break;
      case kOptDumpScan: o.dumpScan = true; break;
      case kOptScanOverlay: o.scanOverlays.push_back(value); break;
      case kOptScanModuleRoot: o.scanModuleRoot = true; break;
      case kOptResolve: o.resolveOnly = true; break;
      case kOptDumpMangle: o.dumpMangle = true; break;
      case kOptCheck: o.typeCheckOnly = true; break;
      case kOptDumpDecisions: o.dumpDecisions = true; o.typeCheckOnly = true; break;
      case kOptDumpUdt: o.dumpUdt = true; break;
      case kOptCimportProbe: o.cImportProbe = value; break;
      case kOptCinclude: o.cIncludeDirs.push_back(value); break;
      case kOptCimport: o.cImports.push_back(value); break;
      case kOptCimportOut: o.cImportOut = value; break;
      case kOptCimportManifest: o.cImportManifest = value; break;
      case kOptCdefine: o.cDefines.push_back(value); break;
      case kOptCsysroot: o.cSysroot = value; break;
      case kOptCopt: o.clangOptions.push_back(value); break;
      case kOptCnomacros: o.cNoMacros = true; break;
      case kOptCnoverify: o.cNoVerify = true; break;
      case kOptCnocache: o.cNoCache = true; break;
      case kOptCcachedir: o.cCacheDir = value; break;
      case kOptPrintCincludes: o.printCIncludes = true; break;
      case kOptDumpVtable: o.dumpVtable = true; break;
      case kOptDumpItable: o.dumpItable = true; break;
      case kOptDumpRtl: o.dumpRtl = true; break;
      case kOptParseExpr: o.parseExpr = true; break;
      case kOptParseOnly: o.parseOnly = true; break;
      case kOptDumpIr: o.dumpIr = true; break;
      case kOptDumpIrPreAbi: o.dumpIr = true; o.dumpIrPreAbi = true; break;
      case kOptVerifySelftest: o.verifySelftest = true; break;
      case kOptEmitIr: o.emitIr = true; break;
      case kOptEmitAsm: o.emitAsm = true; break;
      case kOptKeepTemps: o.keepTemps = true; break;
      case kOptStats: o.stats = true; break;
      case kOptTimePasses: o.timePasses = true; break;
      case kOptBuildOnlyUnit: o.buildOnlyUnit = ValWhole(value); break;
      case kOptBootstrapSubsetCheck: o.bootstrapSubsetCheck = true; break;
      default: break;
    }
  }

  // Completing the record.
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

}  // namespace vexa
