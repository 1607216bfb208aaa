#include "src/driver/pipeline.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <vector>

#include "platform/fs.h"
#include "platform/host.h"
#include "platform/os.h"
#include "src/backend/abi.h"
#include "src/backend/llvm_ir.h"
#include "src/backend/objinfo.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/events.h"
#include "src/toolchain/toolchain.h"
#include "src/toolchain/unit_cache.h"
#include "src/driver/unit_builds.h"
#include "src/driver/driver.h"
#include "src/driver/modresolve/packages.h"
#include "src/base/diag_ids.h"
#include "src/driver/link.h"
#include "src/driver/modbuild.h"
#include "src/driver/module_emit.h"
#include "src/modules/interface_bind.h"
#include "src/base/paths.h"
#include "src/driver/ppconfig.h"
#include "src/base/text.h"
#include "src/mir/lower.h"
#include "src/mir/mir.h"
#include "symbols/types/layout_rules.h"
#include "symbols/rtl/rtl_inventory.h"
#include "symbols/typing/typing.h"
#include "symbols/tables/udt_layout.h"
#include "src/driver/unit_front.h"
#include "symbols/types/vtable.h"
#include "src/driver/cmdline.h"
#include "src/cimport/cinclude.h"

namespace vexa {


namespace {

void Err(const std::string& text) {
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Whether the lowered module starts or joins threads through the runtime
// (vx_ThreadCreate, vx_ThreadWait, vx_ThreadCall, under the names the
// runtime inventory gives them for the target's pointer width).
bool UsesRtlProcs(const MirModule& module, StringInterner& names, bool target32) {
  for (uint32_t id : {419u, 420u, 553u})
    if (FindMirFunction(module, InternName(names, RtlDecoratedName(id, target32))) >= 0) return true;
  return false;
}

// The unit's link requirements join the run's.
void TakeLinkRequirements(CompilerContext& c, UnitFront& u) {
  for (const std::string& l : u.pp.linkLibraries) c.linkLibraries.push_back(l);
  for (uint32_t id : u.parser.libraries) c.linkLibraries.push_back(InternedText(c.interner, static_cast<int32_t>(id)));
  for (const std::string& p : u.pp.libraryPaths) c.linkLibraryPaths.push_back(p);
  for (const std::string& f : u.pp.libraryFiles) c.linkLibraryFiles.push_back(f);
  c.librariesLeftOut += u.pp.librariesLeftOut;
}

// The object a linked or -c unit writes, and whether it is a temporary;
// "" when the temporary cannot be made (reported).
std::string ObjectPathOf(CompilerContext& c, int32_t unit, int32_t unitIndex, int32_t unitCount, bool& temporary) {
  const CompilerOptions& o = c.options;
  temporary = false;
  const std::string source = SourceFileName(c.sources, unit);
  if (o.output.compileOnly) {
    std::string path = o.output.outputPath;
    if (unitCount >= 2) path = UnitObjectPath(c, unit, unitIndex, unitCount);
    if (path.empty()) path = c.unit.fileCount > 0 ? c.unit.name + ".o" : StripExtension(source) + ".o";
    return path;
  }
  temporary = true;
  if (o.output.outputKind == 2) return StripExtension(source) + ".o";
  // Unique to this process: two compilers building one output never write
  // into each other's objects.
  int error = 0;
  std::string path = ClaimTempPath(o.output.outputPath + "." + std::to_string(unitIndex), ".o", &error);
  if (error == 0) return path;
  temporary = false;
  ReportUnwritableOutputFolder(c, path, vx::FsErrorFromErrno(error));
  return "";
}

// What the unit read, for a cache entry of its object.
void NoteFilesRead(CompilerContext& c, int32_t unit, UnitFront& u) {
  c.unitDepsText.clear();
  c.unitExpandsDateTime = u.pp.dateTimeUsed;
  c.unitCacheable = !u.pp.dateTimeUsed;
  std::set<int32_t> seen;
  std::vector<int32_t> files = {unit};
  files.insert(files.end(), u.pp.filesUsed.begin(), u.pp.filesUsed.end());
  std::set<std::string> cFiles;
  for (int32_t f : files) {
    const SourceFile* sf = SourceFileAt(c.sources, f);
    if (!sf || !seen.insert(f).second) continue;
    // A #cinclude's binding is made from C headers that no directive of
    // the unit read: an edited header must build the unit again, also when
    // its binding lives only in memory.
    std::vector<std::string> read, absent;
    if (CIncludeBindingDeps(c, f, read, absent)) {
      for (const std::string& p : read) {
        const std::string path = AbsolutePath(p);
        if (!cFiles.insert(path).second) continue;
        std::string stamp = SourceStamp(path);
        if (stamp.empty()) c.unitCacheable = false;
        c.unitDepsText += stamp + "\t" + path + "\n";
      }
      for (const std::string& p : absent) c.unitDepsText += "-\t-\t" + AbsolutePath(p) + "\n";
    }
    if (sf->synthetic) continue;
    std::string path = AbsolutePath(SourceFileName(c.sources, f));
    std::string stamp = SourceLoadedStamp(*sf).empty() ? SourceStamp(path) : SourceLoadedStamp(*sf);
    if (stamp.empty()) c.unitCacheable = false;
    c.unitDepsText += stamp + "\t" + path + "\n";
  }
  // The bytes an #embed reads are part of the program as much as an included
  // file's text: a changed one must not be taken from the cache.
  for (const std::string& p : u.pp.embedPaths) {
    const std::string path = AbsolutePath(p);
    std::string stamp = SourceStamp(path);
    if (stamp.empty()) c.unitCacheable = false;
    c.unitDepsText += stamp + "\t" + path + "\n";
  }
  for (const std::string& p : u.pp.probedPaths) c.unitDepsText += "-\t-\t" + AbsolutePath(p) + "\n";
}

// Statements the compiler could not translate: VXA0994 at each (a warning,
// VXA0995, with --allow-unlowered). They are the compiler's own failure, not
// errors of the program, so they count as tool errors. True when the unit
// must not go on to code.
bool ReportSkipSites(CompilerContext& c, const LoweringStats& stats, int32_t& exitCode) {
  if (stats.skipSites <= 0) return false;
  DiagnosticSink& sink = c.diagnostics;
  const int32_t before = ErrorCount(sink);
  ReportLoweringDiagnostics(sink, stats, c.options.diag.allowUnlowered);
  FlushDiagnostics(sink);
  const int32_t added = ErrorCount(sink) - before;
  c.toolErrorCount += added;
  if (added == 0) return false;
  if (exitCode == 0) exitCode = 4;
  return true;
}

}  // namespace

namespace {

enum class FrontOutcome { kGoOn, kStop, kRestart };

// Parsing, declarations, resolution, typing, the checks and the layouts of
// the unit's types; a module that checked cleanly gets its interface, which
// its importers read. kRestart when the unit's #cmdline asks for a run with
// more words (they go into restartWords).
FrontOutcome RunUnitFrontEnd(CompilerContext& c, int32_t unit, int32_t unitIndex, int32_t restartApplied, UnitFront& u,
                             UdtLayoutTable& udts, VtableTable& vtables, TextList& restartWords) {
  DiagnosticSink& sink = c.diagnostics;
  double t = NowSeconds();
  ParseUnitFront(c, unit, unitIndex, u);
  AddPassTime(c.passTimes, 1, t);
  if (!u.pp.cmdlineArgs.empty() && restartApplied == 0) {
    restartWords.insert(restartWords.end(), u.pp.cmdlineArgs.begin(), u.pp.cmdlineArgs.end());
    return FrontOutcome::kRestart;
  }
  if (DiagLimitReached(sink)) return FrontOutcome::kStop;
  TakeLinkRequirements(c, u);
  NoteFilesRead(c, unit, u);

  t = NowSeconds();
  DeclareUnitFront(c, unit, u);
  AddPassTime(c.passTimes, 2, t);
  if (DiagLimitReached(sink)) return FrontOutcome::kStop;
  t = NowSeconds();
  ResolveUnitFront(c, u);
  AddPassTime(c.passTimes, 3, t);
  if (DiagLimitReached(sink)) return FrontOutcome::kStop;
  // The unit's tokens are read again only by resolution (the generic
  // instances it parses anew) and by the interface writer of a module:
  // past resolution a program's unit has no use for them, and on a large
  // file they are a tenth of the front end's memory.
  if (c.unit.fileCount == 0) DropUnitTokens(u);

  t = NowSeconds();
  TypingCounters counters;
  // A rejected #lang dialect is not typed, so its error stands alone.
  if (!u.pp.langError) RunUnitTyping(c, u, counters);
  AddPassTime(c.passTimes, 4, t);
  if (DiagLimitReached(sink)) return FrontOutcome::kStop;
  t = NowSeconds();
  RunUnitChecks(c, u);

  LayoutUdts(u.symbols, u.types, udts, &c.interner);
  CheckUdtSizes(u.symbols, u.types, udts, c.interner, sink);
  vtables.pointerBits = u.layout.pointerBits;
  BuildVtables(u.tree, u.symbols, u.types, u.info, vtables, c.interner);
  CheckLayoutRules(u.tree, u.symbols, u.types, u.info, vtables, c.interner, sink);
  CheckOverrideMarks(u.tree, vtables, c.interner, sink);
  ReportOverrideMismatches(u.tree, vtables, c.interner, sink);
  AddPassTime(c.passTimes, 5, t);
  if (HasFrontEndErrors(c)) return FrontOutcome::kStop;
  if (c.unit.fileCount > 0) WriteModuleInterface(c, u.pp, u.tree, u.symbols, u.types, u.info);
  return FrontOutcome::kGoOn;
}

// The lowering options the run's checks ask for.
int32_t LoweringOptionsOf(const CompilerOptions& o) {
  int32_t options = 0;
  if (o.codegen.runtimeChecks & kCheckArray) options |= kLowerCheckArray;
  if (o.codegen.runtimeChecks & kCheckArrayDims) options |= kLowerCheckArrayDims;
  // Error checking turns faults (division by zero, a null store, a stack
  // that overflows) into the runtime's report instead of a bare signal.
  if (o.codegen.runtimeChecks & kCheckErrors) options |= kLowerCheckErrors | kLowerInstallSignals;
  if (o.codegen.runtimeChecks & kCheckNullPtr) options |= kLowerCheckNullPtr;
  if (o.codegen.runtimeChecks & kCheckLocation) options |= kLowerTrackErrorPlace;
  // With line information a fault caught as a signal names its statement.
  if (o.codegen.runtimeChecks & kCheckEx) options |= kLowerTrackLines;
  // The runtime is linked into the image the code goes into; in an
  // executable its thread-locals need no call to be found.
  if (o.output.outputKind != 1 && !o.codegen.positionIndependent) options |= kLowerExecutableTls;
  if (o.codegen.optimisationLevel > 0) options |= kLowerOptimised;
  return options | kLowerPackFinished;
}

// Lowering to MIR, pruning and the ABI pass.
// `lastUnit`: the unit is the last of a program's units that the run
// compiles, which no other unit follows.
void LowerUnitToMir(CompilerContext& c, UnitFront& u, int32_t unit, int32_t unitIndex, bool lastUnit,
                    UdtLayoutTable& udts, VtableTable& vtables, MirModule& module, LoweringStats& stats) {
  const CompilerOptions& o = c.options;
  InitMirModule(module);
  LowerInput in = LowerInputOfUnit(c, u);
  in.udtLayouts = &udts;
  in.vtables = &vtables;
  in.programEntry = UnitHoldsMain(c, unit, unitIndex) ? 1 : 0;
  in.entryName = o.app.buildApp ? "vxa_AppMain" : "main";
  in.moduleName = c.unit.fileCount > 0 ? c.unit.name : FileStem(SourceFileName(c.sources, unit));
  in.mainFile = unit;
  in.options |= LoweringOptionsOf(o);
  double t = NowSeconds();
  LowerUnit(in, module, stats);
  // Past lowering nothing reads the syntax tree or what typing noted of
  // each node (the interface of a module is written before). On a large
  // unit they are as large as the module's instructions, which lowering
  // kept packed meanwhile: they go, and their pages go back to the system,
  // before the instructions are unpacked, so the two are never held in
  // full at once.
  in = LowerInput{};
  u.tree = SyntaxTree();
  u.info = NodeInfo();
  // The symbols are read past lowering only by the writer of debug
  // information (the names and scopes of declarations). Without it they
  // go now as well: on a large unit they are a quarter of what the
  // unpacked instructions add, and they would stay through the clangs.
  if (!o.codegen.debugInfo) u.symbols = SymbolTable();
  // The literals were read by the tree's nodes; once the run's last unit
  // is lowered, no unit lexes or parses again.
  if (lastUnit) DropRunLiterals(c);
  vx::ReturnFreedMemory();
  UnpackMirModule(module);
  AddPassTime(c.passTimes, 6, t);
  int32_t removedFunctions = 0, removedGlobals = 0;
  // Before the pruning, which then drops the chain's globals where no
  // record is left.
  DropUnreadFrameRecords(module);
  PruneMirModule(module, c.interner, removedFunctions, removedGlobals);
  // A unit that starts threads needs the thread-safe runtime, -mt or not.
  if (UsesRtlProcs(module, c.interner, TargetLayoutFor(o.codegen.target).pointerBits == 32)) {
    c.needsThreadedRuntime = true;
    c.unit.needsThreadedRuntimeUnit = true;
  }
  if (TargetLayoutFor(o.codegen.target).wcharBytes != 2) PromoteUStrLiterals(module, c.interner);

  if (o.dumps.dumpIrPreAbi && !HasFrontEndErrors(c)) PrintModeText(c, PrintMir(module, c.interner) + "-- pre-abi --\n");

  TargetInfo abiTarget = TargetFor(o.codegen.target);
  t = NowSeconds();
  AbiScratch scratch;
  LowerModule(module, c, abiTarget, scratch);
  AddPassTime(c.passTimes, 7, t);
}

void ReportVerifierFaults(CompilerContext& c, const MirVerifyResult& verify, int32_t& exitCode) {
  ReportToolFailure(c, 4, kVXA0993,
                    "the MIR verifier found " + std::to_string(verify.faultCount) + " fault(s): " +
                        FirstLine(verify.report));
  exitCode = 4;
}

// A unit's place among the run's outputs: the object files it adds and the
// temporary files to remove.
struct UnitOutputs {
  int32_t unit, unitIndex, unitCount;
  bool objectWanted;
  TextList& objectList;
  TextList& tempList;
  int32_t& exitCode;
};

// The LLVM IR of a verified module, then its object (through partitions
// whose clangs start as each is written), or the IR or assembly asked for.
void EmitUnitOutput(CompilerContext& c, const UnitFront& u, const UdtLayoutTable& udts, MirModule& module,
                    UnitOutputs& out) {
  const CompilerOptions& o = c.options;
  TargetInfo ti = TargetFor(o.codegen.target);
  EmitterConfig config;
  config.types = &u.types;
  config.symbols = o.codegen.debugInfo ? &u.symbols : nullptr;
  config.udtLayouts = &udts;
  config.triple = ti.triple;
  // IR written for its reader keeps the names of the values.
  config.numberLocals = !o.output.emitIr;
  if (out.objectWanted) config.partitions = CodegenPartitions(c, ti, module);
  // With partitions each one's clang starts as soon as it is written.
  PartitionJobs jobs;
  bool temporary = false;
  std::string objectPath;
  if (config.partitions > 1) {
    objectPath = ObjectPathOf(c, out.unit, out.unitIndex, out.unitCount, temporary);
    if (objectPath.empty()) {
      if (out.exitCode == 0) out.exitCode = 5;
      return;
    }
    if (temporary) out.tempList.push_back(objectPath);
    BeginPartitionJobs(c, objectPath, config.partitions, jobs);
    config.partitionText = [&](int32_t k, std::string& text, bool last) {
      StartPartitionJob(c, jobs, ti, k, text, last);
    };
  }
  LlvmEmitResult emitted;
  double t = NowSeconds();
  EmitLlvmModule(emitted, module, c, ti, c.sources, o.codegen.debugInfo, SourceFileName(c.sources, out.unit), config,
                 o.codegen.addressSanitizer, o.codegen.optimiseForSize, o.codegen.optimisationLevel > 0);
  AddPassTime(c.passTimes, 9, t);
  const bool objectOut = emitted.success && !o.output.emitIr && !o.output.emitAsm;
  if (objectOut) {
    // A -c object carries its link requirements, so that a later link
    // of it alone still finds them.
    if (o.output.compileOnly) {
      emitted.trailingText += EmitObjectInfo(o.link.libraries, c.linkLibraries, o.link.libraryPaths, c.linkLibraryPaths,
                                             c.linkLibraryFiles, o.link.threadSafeRuntime || c.needsThreadedRuntime,
                                             c.unit.fileCount > 0 ? TextList{} : c.modules.compileOnlyObjects,
                                             ti.objectFormat);
    }
    IrAppend(emitted.ir, emitted.trailingText);
    // The last partitions' jobs start beside those started as the others
    // were written, not after the MIR's pages went back, which takes a
    // few milliseconds of a large unit.
    if (config.partitions > 1) StartLastPartitionJobs(c, jobs, emitted, ti);
  }
  // Once the IR is written nothing reads the MIR: the object's steps
  // (the clangs waited for, the partitions joined, the object read
  // back to make names local) run without it, and the pages go back
  // to the system, since on a large unit it is most of what the
  // process holds while its clangs run.
  FreeMirModule(module);
  vx::ReturnFreedMemory();
  if (!emitted.success) {
    if (config.partitions > 1) FinishPartitionJobs(c, jobs, nullptr, ti);
    ReportToolFailure(c, 4, kVXA0993, emitted.failureText);
    out.exitCode = 4;
  } else if (!objectOut) {
    int32_t r = EmitIrOrAssembly(c, emitted.ir, ti, out.unit, out.unitIndex, out.unitCount);
    if (r != 0 && out.exitCode == 0) out.exitCode = r;
  } else {
    if (config.partitions <= 1) {
      objectPath = ObjectPathOf(c, out.unit, out.unitIndex, out.unitCount, temporary);
      if (temporary) out.tempList.push_back(objectPath);
    }
    int32_t r = objectPath.empty()         ? 5
                : config.partitions <= 1 ? CompileToObject(c, emitted.ir, ti, objectPath)
                                         : FinishPartitionJobs(c, jobs, &emitted, ti);
    if (r != 0 && out.exitCode == 0) out.exitCode = r;
    if (r == 0) out.objectList.push_back(objectPath);
  }
  if (!emitted.spillPath.empty()) RemoveFile(emitted.spillPath);
  FreeLlvmEmitResult(emitted);
}

// A module that is to be written: narrowed, verified, checked for scopes
// out of step and for skipped sites, then emitted.
void VerifyAndEmit(CompilerContext& c, const UnitFront& u, const UdtLayoutTable& udts, MirModule& module,
                   const LoweringStats& stats, UnitOutputs& out) {
  double t = NowSeconds();
  NarrowIntWidths(module);
  AddPassTime(c.passTimes, 7, t);
  t = NowSeconds();
  MirVerifyResult verify = VerifyMir(module, c.interner, false);
  AddPassTime(c.passTimes, 8, t);
  bool stopped = true;
  if (verify.faultCount > 0) {
    ReportVerifierFaults(c, verify, out.exitCode);
  } else if (stats.scopeImbalances > 0 || stats.labelDepthMismatches > 0) {
    ReportToolFailure(c, 4, kVXA0993,
                      "scopes opened and closed out of step -- " + std::to_string(stats.scopeImbalances) +
                          " imbalance(s), " + std::to_string(stats.labelDepthMismatches) + " label mismatch(es)");
    out.exitCode = 4;
  } else {
    stopped = ReportSkipSites(c, stats, out.exitCode);
  }
  if (!stopped) EmitUnitOutput(c, u, udts, module, out);
  FreeMirModule(module);
  if (verify.faultCount > 0) Err("verify: " + std::to_string(verify.faultCount) + " FAILURES\n" + verify.report);
}

// A module that is not written (a checking run, a program with errors, the
// MIR listings): verified and listed as asked.
void VerifyWithoutEmitting(CompilerContext& c, MirModule& module, const LoweringStats& stats, bool objectWanted,
                           int32_t& exitCode) {
  const CompilerOptions& o = c.options;
  double t = NowSeconds();
  MirVerifyResult verify = VerifyMir(module, c.interner, false);
  AddPassTime(c.passTimes, 8, t);
  if (verify.faultCount > 0 && !HasFrontEndErrors(c)) {
    ReportVerifierFaults(c, verify, exitCode);
  } else if (verify.faultCount == 0 && !HasFrontEndErrors(c)) {
    (void)ReportSkipSites(c, stats, exitCode);
  }
  // The MIR listing run (--dump-ir and friends without output).
  if (o.dumps.dumpIr) PrintModeText(c, PrintMir(module, c.interner));
  if (!o.output.emitIr && !o.output.emitAsm && !objectWanted) {
    if (verify.faultCount == 0) PrintModeText(c, "verify: ok\n");
    else if (HasFrontEndErrors(c)) PrintModeText(c, "verify: skipped -- the program has errors\n");
    else PrintModeText(c, "verify: " + std::to_string(verify.faultCount) + " FAILURES\n" + verify.report);
    ReportUnlowered(c.interner, stats, LoweringSummaryLine(stats));
  } else if (verify.faultCount > 0) {
    Err("verify: " + std::to_string(verify.faultCount) + " FAILURES\n" + verify.report);
  }
  FreeMirModule(module);
}

}  // namespace

bool CompileUnit(CompilerContext& c, int32_t unit, int32_t unitIndex, int32_t unitCount, int32_t restartApplied,
                 bool objectWanted, TextList& objectList, TextList& tempList, int32_t& exitCode,
                 TextList& restartWords) {
  const CompilerOptions& o = c.options;
  UnitFront u;
  UdtLayoutTable udts;
  VtableTable vtables;
  PrepareObjectJobs(c, objectWanted && !o.run.frontendOnly, unit);
  switch (RunUnitFrontEnd(c, unit, unitIndex, restartApplied, u, udts, vtables, restartWords)) {
    case FrontOutcome::kRestart:
      return true;
    case FrontOutcome::kStop:
      return false;
    case FrontOutcome::kGoOn:
      break;
  }
  MirModule module;
  LoweringStats stats;
  const bool lastUnit = c.unit.fileCount == 0 && unitIndex == unitCount;
  LowerUnitToMir(c, u, unit, unitIndex, lastUnit, udts, vtables, module, stats);
  const bool emits =
      !HasFrontEndErrors(c) && !o.run.frontendOnly && (o.output.emitIr || o.output.emitAsm || objectWanted);
  if (emits) {
    UnitOutputs out{unit, unitIndex, unitCount, objectWanted, objectList, tempList, exitCode};
    VerifyAndEmit(c, u, udts, module, stats, out);
  } else {
    VerifyWithoutEmitting(c, module, stats, objectWanted, exitCode);
  }
  return false;
}

bool WantsCompilePath(const CompilerOptions& o) {
  return o.dumps.dumpIr || o.output.emitIr || o.output.emitAsm || o.dumps.dumpIrPreAbi || o.run.frontendOnly ||
         !IsDumpOnlyRun(o);
}

std::string UnitObjectPath(CompilerContext& c, int32_t unit, int32_t unitIndex, int32_t unitCount) {
  const TextList& pairs = c.options.output.objectOutputs;
  std::string source = AbsolutePath(SourceFileName(c.sources, unit));
  std::string fallback;
  bool haveFallback = false;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i].empty()) {
      fallback = pairs[i + 1];
      haveFallback = true;
    } else if (AbsolutePath(pairs[i]) == source) {
      return pairs[i + 1];
    }
  }
  if (unitIndex == unitCount && haveFallback) return fallback;
  return StripExtension(SourceFileName(c.sources, unit)) + ".o";
}

namespace {

int32_t BuildOutputs(CompilerContext& c, int32_t restartDepth);

}  // namespace

int32_t BuildProgram(CompilerContext& c, int32_t restartDepth) {
  CompilerOptions& o = c.options;
  const bool listing = o.dumps.dumpIr || o.dumps.dumpIrPreAbi;
  const bool links = !o.output.compileOnly && !o.output.emitIr && !o.output.emitAsm && !listing && !o.run.frontendOnly;
  if (links && o.output.outputPath.empty()) o.output.outputPath = DefaultOutputName(o);
  // The output never replaces one of the inputs: a source named without an
  // extension ("hello") is its own default output name, and -o may name an
  // input too. Either would lose the file with no way back. An input that
  // is not there has nothing to lose, and is said missing already.
  if (links && !o.output.outputPath.empty()) {
    const std::string output = vx::ResolvedPath(o.output.outputPath);
    for (const std::string& input : o.sources.inputs)
      if (vx::PathExists(input) && vx::ResolvedPath(input) == output) {
        ReportDiagNoRange(c.diagnostics, kVXA0197, o.output.outputPath,
                          "it is an input of this build, which the output would replace; name the output with -o");
        return 1;
      }
  }
  // A pipe, a device or a socket named as the output (-o /dev/null, a FIFO
  // a reader waits on) takes the finished bytes where it is, once. The
  // tools would each treat it as a file of their own: the linker opens it
  // while the reader may not be there yet, the archiver reads it first as
  // an old archive, clang refuses it, and the link record reads the output
  // back. So the build writes a file of its own in a private folder, and
  // that file's bytes go into the special file when the build succeeded.
  const std::string named = o.output.outputPath;
  if (listing || o.run.frontendOnly || o.run.buildOnlyUnit > 0 || named.empty() || !vx::IsSpecialFile(named))
    return BuildOutputs(c, restartDepth);
  const std::string file = PathFileName(named).empty() ? std::string("output") : PathFileName(named);
  const std::string scratch = MakeWatchedBuildTempDir(file);
  if (scratch.empty())
    return ReportToolFailure(c, 5, kVXA0197, named, "no private folder can be made to build it in first");
  o.output.outputPath = JoinPath(scratch, file);
  c.specialOutput = named;
  int32_t code = BuildOutputs(c, restartDepth);
  const std::string built = o.output.outputPath;
  o.output.outputPath = named;
  c.specialOutput.clear();
  if (code == 0 && !c.restarted && vx::IsRegularFile(built)) {
    auto bytes = vx::ReadRegularFile(built, SIZE_MAX);
    if (!bytes || !vx::WriteAtomic(named, bytes.Value()))
      code = ReportToolFailure(c, 5, kVXA0197, named, "the output cannot be written there");
  }
  (void)RemoveTree(scratch);
  return code;
}

namespace {

int32_t BuildOutputs(CompilerContext& c, int32_t restartDepth) {
  CompilerOptions& o = c.options;
  const bool listing = o.dumps.dumpIr || o.dumps.dumpIrPreAbi;
  const bool links = !o.output.compileOnly && !o.output.emitIr && !o.output.emitAsm && !listing && !o.run.frontendOnly;

  TextList linkInputs, tempFiles;
  for (const std::string& input : o.sources.inputs) {
    if (input.size() <= 2 || AsciiLower(input.substr(input.size() - 2)) != ".o") continue;
    linkInputs.push_back(input);
    // What an object compiled with -c recorded it needs joins the link.
    bool threaded = false;
    TextList moduleObjects;
    ReadObjectInfo(input, c.linkLibraries, c.linkLibraryPaths, c.linkLibraryFiles, threaded, moduleObjects);
    if (threaded) c.needsThreadedRuntime = true;
    for (const std::string& m : moduleObjects)
      if (std::find(linkInputs.begin(), linkInputs.end(), m) == linkInputs.end()) linkInputs.push_back(m);
  }

  // Resource scripts belong to Windows programs, which this machine cannot
  // link; say so for each instead of leaving them out silently.
  for (const std::string& input : o.sources.inputs) {
    if (input.size() <= 3 || AsciiLower(input.substr(input.size() - 3)) != ".rc") continue;
    if (!TargetIsWindows(o.codegen.target)) {
      ReportDiagNoRange(c.diagnostics, kVXA0108, input);
    } else {
      ReportDiagNoRange(c.diagnostics, kVXA0109, "compiling Windows resource scripts needs the Windows SDK's "
                                                 "headers, which this machine lacks");
      break;
    }
  }

  std::vector<int32_t> units;
  for (int32_t file = 1; file <= SourceFileCount(c.sources); ++file) {
    const SourceFile* f = SourceFileAt(c.sources, file);
    if (f && !f->synthetic && !IsModuleSourceFile(c, file)) units.push_back(file);
  }
  const int32_t unitCount = static_cast<int32_t>(units.size());
  c.programHasOtherParts = unitCount > 1 || !linkInputs.empty() || !links || o.output.outputKind != 0;
  // --frontend-only takes the build's route through verification and
  // stops before emission.
  const bool objectWanted = !listing && !o.output.emitIr && !o.output.emitAsm;
  // A run for the build command keeps a link record, so that an unchanged
  // program is not linked again.
  UnitPlan plan;
  const bool childJob = o.run.buildOnlyUnit > 0;
  if (childJob) {
    // A test hook: a child job that ends at once with a given code.
    std::string forced = vx::GetEnvVar("VEXA_TEST_CHILD_EXIT");
    if (!forced.empty()) std::exit(ValWhole(forced));
  }
  // A run restarted by a #cmdline is cached too: its arguments, the
  // #cmdline's included, are part of every key, and a project whose main
  // source has one would otherwise build everything again each time.
  if ((links || childJob) && (c.buildEvents || childJob)) {
    std::string root = UsableModCacheRoot(c);
    if (!root.empty()) {
      plan.cacheDir = JoinPath(root, "units");
      plan.argSignature = UnitArgSignature(c);
    }
  }
  EventPlan(c.buildEvents, unitCount + static_cast<int32_t>(c.modules.names.size()));
  // The imported modules compile first, dependencies before dependants.
  int32_t exitCode = 0;
  // A child job of a parallel build needs only their interfaces, and so does
  // a MIR listing; a module folder given as the input to one is listed as a
  // file would be.
  if ((childJob || listing) && !c.modules.names.empty()) {
    const bool self = c.unit.fileCount > 0;
    if (!FrontModules(c, self && listing ? 0 : -1)) return 1;
    if (self && listing) return ListModuleUnit(c, 0, linkInputs, tempFiles, exitCode) ? 0 : exitCode != 0 ? exitCode : 1;
  }
  // Every build that makes objects takes unchanged modules from the module
  // cache; the unit cache is the build command's alone.
  UnitPlan modulePlan;
  if ((links || (o.output.compileOnly && objectWanted && !o.run.frontendOnly)) && !childJob &&
      !c.modules.names.empty()) {
    const std::string root = UsableModCacheRoot(c);
    if (!root.empty()) {
      modulePlan.cacheDir = JoinPath(root, "modules");
      modulePlan.argSignature = UnitArgSignature(c);
    }
  }
  if (!childJob && !listing && !c.modules.names.empty() &&
      !CompileModules(c, modulePlan, linkInputs, tempFiles, exitCode)) {
    ReapObjectJobs(c);
    DeleteTempFiles(c, tempFiles);
    return HasFrontEndErrors(c) ? 1 : exitCode != 0 ? exitCode : 1;
  }
  std::vector<uint8_t> skip;
  if (const int32_t jobs = RunUnitJobs(c, plan, units, skip); jobs != 0) exitCode = jobs;
  for (int32_t i = 0; i < unitCount; ++i) {
    if (childJob && i + 1 != o.run.buildOnlyUnit) continue;
    const uint8_t job = skip.empty() ? 0 : skip[static_cast<size_t>(i)];
    if (job == 1) continue;
    TextList restartWords;
    const int32_t file = units[static_cast<size_t>(i)];
    const std::string name = SourceFileName(c.sources, file);
    std::string key;
    if (!plan.cacheDir.empty()) {
      key = UnitCacheKey(c, plan, file, UnitHoldsMain(c, file, i + 1), i == 0);
      if (UnitCacheHit(c, plan, file, key, linkInputs, "", job == 2 ? "compiled by a parallel job" : "hit")) {
        EventUnit(c.buildEvents, "root", name, job == 2 ? "miss" : "hit");
        continue;
      }
    }
    const int32_t errorsBefore = ErrorCount(c.diagnostics);
    const size_t objectsBefore = linkInputs.size();
    const size_t libsBefore = c.linkLibraries.size(), pathsBefore = c.linkLibraryPaths.size(),
                 filesBefore = c.linkLibraryFiles.size();
    // Whether this unit needs the thread-safe runtime itself, which its
    // entry says whatever the units before it needed.
    c.unit.needsThreadedRuntimeUnit = false;
    std::vector<Diagnostic> warnings;
    c.diagnostics.warningCapture = &warnings;
    bool restart = CompileUnit(c, file, i + 1, unitCount, restartDepth > 0 ? 1 : 0, objectWanted, linkInputs,
                               tempFiles, exitCode, restartWords);
    c.diagnostics.warningCapture = nullptr;
    if (restart) {
      ReapObjectJobs(c);
      DeleteTempFiles(c, tempFiles);
      return RestartWithCmdline(c, restartWords);
    }
    const bool emits = objectWanted && !o.run.frontendOnly;
    bool failed = ErrorCount(c.diagnostics) > errorsBefore || (emits && linkInputs.size() == objectsBefore);
    if (!plan.cacheDir.empty() && emits && !failed) {
      // The entry keeps the unit's warnings, reported again on each hit.
      const std::string unrepeatable = c.unitCacheable ? UnrepeatableWarnings(c, warnings) : std::string();
      if (!c.unitCacheable) {
        if (o.run.verbose)
          ReportDiagNoRange(c.diagnostics, kVXA0169, name, "it reads the date or time, or a file that has no stamp");
      } else if (!unrepeatable.empty()) {
        if (o.run.verbose) ReportDiagNoRange(c.diagnostics, kVXA0169, name, unrepeatable);
      } else {
        NoteUnitForStore(plan, name, key, linkInputs.back(), c.unitDepsText,
                         LinkRequirementsText(c, libsBefore, pathsBefore, filesBefore,
                                              c.unit.needsThreadedRuntimeUnit),
                         "", CachedWarningsText(c, warnings));
      }
    }
    EventUnit(c.buildEvents, "root", name,
              failed ? "failed" : !emits ? "checked" : plan.cacheDir.empty() ? "compiled" : "miss");
    if (DiagLimitReached(c.diagnostics)) break;
  }
  int32_t reaped = ReapObjectJobs(c);
  if (reaped != 0 && exitCode == 0) exitCode = reaped;
  if (exitCode == 0 && !HasFrontEndErrors(c)) {
    StoreUnitCacheEntries(c, modulePlan, linkInputs);
    StoreUnitCacheEntries(c, plan, linkInputs);
  }
  if (childJob) {
    DeleteTempFiles(c, tempFiles);
    return HasFrontEndErrors(c) ? 1 : exitCode;
  }
  if (HasFrontEndErrors(c) || exitCode != 0 || !links) {
    if (!o.output.compileOnly) DeleteTempFiles(c, tempFiles);
    return HasFrontEndErrors(c) ? 1 : exitCode;
  }
  if (linkInputs.empty()) return 0;
  // A test hook: another process empties the cache between the store and
  // the link.
  if (!vx::GetEnvVar("VEXA_TEST_EMPTY_CACHE_BEFORE_LINK").empty() && !c.cacheRoot.empty())
    (void)RemoveTree(c.cacheRoot);
  int32_t code = LinkOutputs(c, &plan, c.arguments, linkInputs, tempFiles);
  if (code == 0 && !o.link.noCopyLibs && o.output.outputKind != 2 && !o.app.buildApp) {
    std::string from, to;
    if (!DeployRuntimeFiles(c, o.output.outputPath, from, to)) code = ReportToolFailure(c, 5, kVXA0171, from, to);
  }
  DeleteTempFiles(c, tempFiles);
  return code;
}

}  // namespace

}  // namespace vexa
