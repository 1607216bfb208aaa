#include <algorithm>
#include <cstdio>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/toolchain/events.h"
#include "src/toolchain/toolchain.h"
#include "src/cimport/cinclude.h"
#include "src/driver/driver.h"
#include "src/driver/modresolve/packages.h"
#include "src/base/diag_catalogue.h"
#include "src/base/diag_file.h"
#include "src/base/fatal.h"
#include "src/base/paths.h"
#include "src/driver/module_emit.h"
#include "src/driver/cmdline.h"
#include "src/driver/option_table.h"
#include "src/driver/ppconfig.h"
#include "src/pp/preprocessor.h"
#include "src/driver/scan_mode.h"
#include "src/driver/run_units.h"
#include "src/base/text.h"
#include "src/driver/unit_front.h"
#include "src/driver/usage.h"

namespace vexa {

namespace {

void Print(const std::string& text) { (void)WriteToStdout(text); }

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && AsciiLower(s.substr(s.size() - suffix.size())) == suffix;
}

}  // namespace

std::string NumberText(int64_t n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

int32_t RestartWithCmdline(CompilerContext& c, const TextList& cmdlineWords) {
  TextList args = c.arguments;
  args.push_back("--#cmdline");
  args.insert(args.end(), cmdlineWords.begin(), cmdlineWords.end());
  // The nested run reports everything again and writes the outcome.
  c.diagnostics.pending.clear();
  c.restarted = true;
  return CompilerMain(args, c.restartDepth + 1, nullptr, c.buildEvents);
}

TextList CmdlineOfFirstFile(CompilerContext& c) {
  if (c.restartDepth > 0 || SourceFileCount(c.sources) < 1) return {};
  const SourceFile* f = SourceFileAt(c.sources, 1);
  if (!f || f->synthetic) return {};
  // Only the head of the file can hold #cmdline; what the look reports is
  // reported again by the real run.
  const DiagMarkState mark = DiagMark(c.diagnostics);
  PpConfig config = PpConfigFor(c, 1, 1);
  config.headerMode = 1;
  config.quiet = 1;
  PpOutput result;
  InitPreprocessor(result);
  PpDrain(c.sources, 1, c.interner, c.keywords, c.diagnostics, config, result);
  TextList words = result.cmdlineArgs;
  FreePreprocessor(result);
  DiagRollback(c.diagnostics, mark);
  return words;
}

bool IsDumpOnlyRun(const CompilerOptions& o) {
  return o.dumps.dumpTypes || o.dumps.dumpSource || o.dumps.lexOnly || o.dumps.dumpRtl || o.dumps.verifySelftest ||
         o.dumps.dumpSymbols || o.dumps.resolveOnly || o.dumps.dumpMangle || o.dumps.typeCheckOnly || o.scan.dumpScan ||
         o.dumps.dumpIr || o.output.emitIr || o.output.emitAsm || o.dumps.dumpUdt || o.dumps.dumpVtable ||
         o.dumps.dumpItable || o.dumps.ppOnly || o.dumps.dumpTokens || o.dumps.dumpAst || o.dumps.parseExpr ||
         o.dumps.parseOnly || o.modules.printGraph || o.modules.emitInterface || o.cimport.printCIncludes ||
         !o.modules.docDir.empty();
}

int32_t ReportToolFailure(CompilerContext& c, int32_t exitCode, int64_t row, std::string_view a0, std::string_view a1,
                          std::string_view a2) {
  int32_t before = ErrorCount(c.diagnostics);
  ReportDiagNoRange(c.diagnostics, row, a0, a1, a2);
  c.toolErrorCount += ErrorCount(c.diagnostics) - before;
  FlushDiagnostics(c.diagnostics);
  return exitCode;
}

void PrintModeText(CompilerContext& c, std::string_view text) {
  if (WriteToStdout(text) || c.stdoutLost) return;
  c.stdoutLost = true;
  (void)ReportToolFailure(c, 5, kVXA0112, "<stdout>");
}

bool HasFrontEndErrors(const CompilerContext& c) { return ErrorCount(c.diagnostics) > c.toolErrorCount; }

bool CheckDiagnosticsFilePath(CompilerContext& c) {
  std::string& path = c.options.diag.diagnosticsFile;
  if (path.empty()) return true;
  // Compared without regard to ASCII case: on a file system that ignores
  // it, another spelling of an input is the input, and a refused name costs
  // nothing where it is not.
  std::string abs = AsciiLower(AbsolutePath(path));
  // The file is written through a link to the file it names, so a link (or a
  // second hard link) to an input is the input itself.
  vx::FileFacts target = vx::QueryFile(path);
  for (const std::string& input : c.options.sources.inputs) {
    vx::FileFacts in = target.exists ? vx::QueryFile(input) : vx::FileFacts{};
    bool sameFile = target.exists && in.exists && in.device == target.device && in.inode == target.inode;
    if (AsciiLower(AbsolutePath(input)) == abs || sameFile) {
      ReportDiagNoRange(c.diagnostics, kVXA0954, path);
      path.clear();
      return false;
    }
  }
  // The file is written whole at the end (a temporary file renamed over it),
  // so nothing is truncated now; only check that it can be written.
  if (!vx::CanWriteFile(path)) {
    ReportDiagNoRange(c.diagnostics, kVXA0117, path);
    path.clear();
    return false;
  }
  EnableDiagnosticsFile(c.diagnostics);
  return true;
}

int32_t FinishDiagnostics(CompilerContext& c, int32_t exitCode) {
  // After a #cmdline restart the nested run has reported and recorded all.
  if (c.restarted) return exitCode;
  FlushDiagnostics(c.diagnostics);
  SetBuildOutcome(c.buildEvents, ErrorCount(c.diagnostics), WarningCount(c.diagnostics), exitCode);
  if (c.options.diag.diagnosticsFile.empty()) return exitCode;
  std::string text = DiagFileHeader() + DiagFileBuffer(c.diagnostics) +
                     DiagFileEnd(ErrorCount(c.diagnostics), WarningCount(c.diagnostics), exitCode);
  (void)vx::WriteAtomic(c.options.diag.diagnosticsFile, text);
  return exitCode;
}

std::string LoadedLine(const CompilerContext& c, int32_t file) {
  const SourceFile* f = SourceFileAt(c.sources, file);
  if (!f) return "";
  return "vexa-lang: loaded " + SourceFileName(c.sources, file) + " (" + NumberText(f->length()) + " bytes, " +
         EncodingName(f->encoding) + ")\n";
}

std::string DumpSource(const CompilerContext& c) {
  std::string out = "loaded " + NumberText(SourceFileCount(c.sources)) + " file(s)\n";
  for (int32_t i = 1; i <= SourceFileCount(c.sources); ++i) {
    const SourceFile& f = *SourceFileAt(c.sources, i);
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08X", SourceFileHash(f));
    out += "  [" + std::to_string(i) + "] " + SourceFileName(c.sources, i) + " bytes=" + std::to_string(f.length()) +
           " lines=" + std::to_string(SourceLineCount(c.sources, i)) + " encoding=" + EncodingName(f.encoding) +
           " hash=" + hash + "\n";
  }
  return out;
}

std::string StatsReport(const CompilerContext& c) {
  std::string out = "--- stats ---\n";
  out += "files            " + NumberText(SourceFileCount(c.sources)) + "\n";
  out += "source bytes     " + NumberText(SourceBytesTotal(c.sources)) + "\n";
  out += "interned strings " + NumberText(InternedCount(c.interner)) + "\n";
  out += "intern bytes     " + NumberText(InternedBytes(c.interner)) + "\n";
  out += "errors           " + NumberText(ErrorCount(c.diagnostics)) + "\n";
  out += "warnings         " + NumberText(WarningCount(c.diagnostics)) + "\n";
  return out;
}

void ApplyDiagnosticOptions(DiagnosticSink& sink, const DiagnosticOptions& d) {
  SetErrorLimit(sink, d.errorLimit);
  SetDiagColourMode(sink, d.colourMode);
  SetDiagStyle(sink, d.diagnosticsFormat);
  SetWarningsAsErrors(sink, d.warningsAsErrors);
  for (const std::string& id : d.suppressedIds) SuppressDiag(sink, FindDiagById(id));
}

namespace {

// The main run: classify and load the inputs, then the listing or the build.
int32_t MainRun(CompilerContext& c, int32_t restartDepth, bool scanRun, double startSeconds) {
  CompilerOptions& o = c.options;
  DiagnosticSink& sink = c.diagnostics;
  if (!scanRun && !(IsDumpOnlyRun(o) && !o.output.emitAsm) && ClangPath().empty())
    ReportDiagNoRange(sink, kVXA0124);

  std::vector<std::string> moduleDirs, objects, resources, sourceFiles;
  std::string emitFolder;
  for (const std::string& input : o.sources.inputs) {
    if (vx::IsDirectory(input)) moduleDirs.push_back(input);
    else if (EndsWithNoCase(input, ".o")) objects.push_back(input);
    else if (EndsWithNoCase(input, ".rc")) resources.push_back(input);
    else sourceFiles.push_back(input);
  }
  if (scanRun) return RunScanRun(c, sourceFiles, moduleDirs);
  if (!moduleDirs.empty()) {
    if (moduleDirs.size() == 1 && objects.empty() && resources.empty() && sourceFiles.empty() &&
        (o.output.compileOnly || IsDumpOnlyRun(o))) {
      if (o.modules.emitInterface || !o.modules.docDir.empty()) emitFolder = moduleDirs[0];
      else if (!ResolveModuleSet(c, moduleDirs[0], sourceFiles)) return 1;
    } else if (!o.modules.docDir.empty()) {
      ReportDiagNoRange(sink, kVXA1207);
      return 2;
    } else if (o.modules.emitInterface) {
      ReportDiagNoRange(sink, kVXA0152);
      return 2;
    } else {
      ReportDiagNoRange(sink, kVXA0992,
                        "a module directory with other inputs or linked (phase P3); use 'vexa -c <dir>'");
      return 1;
    }
  } else if (o.modules.emitInterface) {
    ReportDiagNoRange(sink, kVXA0152);
    return 2;
  } else if (!o.modules.docDir.empty()) {
    ReportDiagNoRange(sink, kVXA1207);
    return 2;
  }

  double loadStart = NowSeconds();
  for (const std::string& path : sourceFiles) {
    std::string failure;
    int32_t id = LoadSourceFile(c.sources, path, failure);
    if (!id) {
      ReportDiagNoRange(sink, kVXA0001, path, failure);
      continue;
    }
    const SourceFile& f = *SourceFileAt(c.sources, id);
    std::string name = SourceFileName(c.sources, id);
    if (f.length() == 0) ReportDiagNoRange(sink, kVXA0002, name);
    if (f.encoding == kEncBytes)
      ReportDiag(sink, kVXA0003, SpanAt(GlobalOffset(c.sources, id, f.invalidUtf8At)), name);
    if (o.run.verbose) Print(LoadedLine(c, id));
  }
  AddPassTime(c.passTimes, 0, loadStart);

  int32_t exitCode = 0;
  if (o.cimport.printCIncludes) {
    exitCode = PreprocessForCIncludes(c);
    PrintModeText(c, CIncludeJson(c) + "\n");
  } else if (o.dumps.dumpTypes) {
    PrintModeText(c, DumpTypes(c.types));
  } else if (o.dumps.dumpSource) {
    if (!HasErrors(sink)) PrintModeText(c, DumpSource(c));
  } else if (!emitFolder.empty()) {
    exitCode = PrintModuleInterface(c, emitFolder);
  } else {
    exitCode = RunUnits(c, restartDepth);
    // The nested run has printed and reported everything.
    if (c.restarted) return exitCode;
  }

  FlushDiagnostics(sink);
  if (o.dumps.stats) PrintModeText(c, StatsReport(c));
  if (o.dumps.timePasses && c.passTimes.runs[1] >= 1 && !o.dumps.typeCheckOnly) {
    std::string report = TimePassesReport(c.passTimes, NowSeconds() - startSeconds, c.moduleBuildSeconds,
                                          c.clangSeconds, c.objectsCompiled, c.objectsInProcess,
                                          c.inProcessSeconds);
    std::fwrite(report.data(), 1, report.size(), stderr);
  }
  return HasFrontEndErrors(c) ? 1 : exitCode;
}

// Parses the run's arguments and sets the run's reporting and target from
// them; false when the command line is refused.
bool TakeArguments(CompilerContext& c, const TextList& arguments) {
  c.arguments = arguments;
  bool parsed = ParseCommandLine(arguments, c.options, c.diagnostics);
  CompilerOptions& o = c.options;
  ApplyDiagnosticOptions(c.diagnostics, o.diag);
  bool accepted = CheckDiagnosticsFilePath(c) && parsed;
  SetTypeTableTarget(c.types, &c.interner, TargetLayoutFor(o.codegen.target));
  return accepted;
}

int32_t RunCompiler(CompilerContext& c, const TextList& arguments, int32_t restartDepth, ScanOutput* scanOutput,
                    BuildEventSink* buildEvents) {
  double start = NowSeconds();
  c.buildEvents = buildEvents;
  // A run given a restarted run's arguments (a parallel unit job of it) has
  // its source's #cmdline in them already, and must not apply it again.
  if (restartDepth == 0 && std::find(arguments.begin(), arguments.end(), "--#cmdline") != arguments.end())
    restartDepth = 1;
  if (buildEvents && restartDepth == 0) buildEvents->planSent = false;
  c.restartDepth = restartDepth;
  InstallCImportFront(c);
  const bool accepted = TakeArguments(c, arguments);
  CompilerOptions& o = c.options;
  DiagnosticSink& sink = c.diagnostics;
  c.scanOutput = scanOutput;
  bool scanRun = scanOutput != nullptr || o.scan.dumpScan;
  if (scanOutput) sink.holdOutput = true;
  if (scanRun) sink.stopAtLimit = false;

  if (!accepted) return FinishDiagnostics(c, 2);
  // A text asked for and lost on its way to standard output (a full disk
  // behind a redirection) is no success, whatever the mode.
  if (o.run.showVersion || o.run.showHelp || o.modules.cleanModuleCache) {
    PrintModeText(c, o.run.showVersion ? VersionText(ClangPath())
                     : o.run.showHelp  ? PrintUsage(o.run.helpCategory)
                                       : TrimModCache(c));
    return FinishDiagnostics(c, c.stdoutLost ? 5 : 0);
  }
  if (CImportModeRequested(c)) return FinishDiagnostics(c, RunCImportOption(c, ClangPath()));
  if (o.dumps.verifySelftest) {
    std::string report = VerifySelfTest(c);
    PrintModeText(c, report);
    // The self-test reports nothing of a program, so it leaves no
    // diagnostics file and no build outcome behind.
    FlushDiagnostics(sink);
    if (report.find("all as expected") == std::string::npos) return 4;
    return c.stdoutLost ? 5 : 0;
  }
  if (!o.sources.inputs.empty()) {
    const uint64_t lostBefore = StdoutWriteFailures();
    const int32_t code = MainRun(c, restartDepth, scanRun, start);
    // Progress lines (-v, build events) that did not reach standard output
    // are said as a mode's lost text is; a restarted run said it itself.
    if (!c.restarted && !c.stdoutLost && StdoutWriteFailures() != lostBefore) {
      c.stdoutLost = true;
      (void)ReportToolFailure(c, 5, kVXA0112, "<stdout>");
    }
    return FinishDiagnostics(c, code == 0 && c.stdoutLost ? 5 : code);
  }
  ReportDiagNoRange(sink, kVXA0102);
  return FinishDiagnostics(c, 2);
}


}  // namespace

int32_t C2tMain(const TextList& arguments) {
  auto context = std::make_unique<CompilerContext>();
  CompilerContext& c = *context;
  InitCompilerContext(c);
  InstallCImportFront(c);
  const bool accepted = TakeArguments(c, arguments);
  int32_t code;
  if (accepted && c.options.run.showHelp) {
    PrintModeText(c, PrintUsage(c.options.run.helpCategory));
    code = FinishDiagnostics(c, c.stdoutLost ? 5 : 0);
  } else {
    code = FinishDiagnostics(c, accepted ? RunC2t(c, ClangPath()) : 2);
  }
  FreeCompilerContext(c);
  return code;
}

int32_t CompilerMain(const TextList& arguments, int32_t restartDepth, ScanOutput* scanOutput,
                     BuildEventSink* buildEvents) {
  // A run inside a host process must never end that process: its fatal
  // stops unwind to here and end only this run.
  const bool hosted = scanOutput != nullptr;
  const bool unwindBefore = FatalStopsUnwind();
  if (hosted) SetFatalStopsUnwind(true);
  int32_t code;
  {
    auto context = std::make_unique<CompilerContext>();
    try {
      InitCompilerContext(*context, !hosted);
      code = RunCompiler(*context, arguments, restartDepth, scanOutput, buildEvents);
    } catch (const CompilerStop& stop) {
      if (!FatalStopsUnwind()) throw;
      std::fwrite(stop.message.data(), 1, stop.message.size(), stderr);
      code = stop.status;
    } catch (const std::exception& e) {
      // Exhausted memory in a container, or a broken internal invariant
      // (an id out of range): an internal failure of this run only.
      if (!FatalStopsUnwind()) throw;
      std::string line = std::string("vexa: internal compiler error: ") + e.what() + "\n";
      std::fwrite(line.data(), 1, line.size(), stderr);
      code = 4;
    }
    FreeCompilerContext(*context);
  }
  SetFatalStopsUnwind(unwindBefore);
  return code;
}

}  // namespace vexa
