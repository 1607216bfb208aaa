// Writing a unit's LLVM IR and turning it into the unit's output.
#include <algorithm>
#include <cstdio>

#include "src/backend/llvm_ir.h"
#include "src/build/toolchain.h"
#include "src/driver/context.h"
#include "src/base/diag_ids.h"
#include "src/driver/link.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace vexa {

namespace {

// The IR file is written whole or not at all: a partial one is removed.
bool WriteIrFile(const std::string& path, IrBuffer& ir) {
  std::FILE* f = vx::OpenStdioFile(path, "wb");
  if (!f) return false;
  bool ok = WriteIrBufferTo(f, ir);
  ok = std::fclose(f) == 0 && ok;
  if (!ok) (void)vx::RemoveFile(path);
  return ok;
}

}  // namespace

int32_t EmitIrOrAssembly(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti, int32_t fileId,
                         int32_t unitNumber, int32_t unitCount) {
  const CompilerOptions& o = c.options;
  const std::string ext = o.emitAsm ? ".s" : ".ll";
  std::string out;
  if (!o.outputPath.empty()) {
    out = unitCount > 1 ? StripExtension(o.outputPath) + "." + std::to_string(unitNumber) + ext : o.outputPath;
  } else if (o.emitIr) {
    bool written = WriteIrBufferTo(stdout, ir);
    std::fflush(stdout);
    if (!written) return ReportToolFailure(c, 5, kVXA0112, "<stdout>");
    return 0;
  } else {
    out = StripExtension(SourceFileName(c.sources, fileId)) + ".s";
  }
  std::string irPath = o.emitIr ? out : out + ".ll";
  if (!WriteIrFile(irPath, ir)) return ReportToolFailure(c, 5, kVXA0112, irPath);
  if (!o.emitAsm) return 0;
  Toolchain tc = ToolchainFor(c);
  tc.optimisationLevel = o.optimisationLevel;
  tc.optimiseForSize = o.optimiseForSize;
  if (!tc.found) return ReportToolFailure(c, 3, kVXA0111, tc.failure);
  int32_t code = CompileAssembly(tc, ti, irPath, out, o.keepTemps);
  if (code != 0) return ReportToolFailure(c, 5, kVXA0113, irPath, std::to_string(code));
  return 0;
}

int32_t CompileToObject(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti,
                        const std::string& objectPath) {
  const CompilerOptions& o = c.options;
  Toolchain tc = ToolchainFor(c);
  if (!tc.found) return ReportToolFailure(c, 3, kVXA0111, tc.failure);
  tc.optimisationLevel = o.optimisationLevel;
  tc.optimiseForSize = o.optimiseForSize;
  tc.sharedLibrary = o.outputKind == 1;
  tc.positionIndependent = o.positionIndependent;
  const std::string irPath = objectPath + ".ll";
  double t = NowSeconds();
  if (!WriteIrFile(irPath, ir)) return ReportToolFailure(c, 5, kVXA0112, irPath);
  AddPassTime(c.passTimes, 10, t);
  // A stale object must never pass for this run's: clang's absence of output
  // is then seen.
  RemoveFile(objectPath);
  if (c.jobLimit == 0) c.jobLimit = JobCount();
  if (c.jobLimit <= 1) {
    t = NowSeconds();
    int32_t code = RunClangObject(tc, ti, irPath, objectPath, o.keepTemps);
    AddPassTime(c.passTimes, 12, t);
    c.clangSeconds += NowSeconds() - t;
    c.objectsCompiled++;
    return CheckObjectResult(c, code, irPath, objectPath, ti.objectFormat, ti.triple);
  }
  ObjectJobQueue& q = c.objectJobs;
  int32_t result = 0;
  while (static_cast<int32_t>(q.processes.size()) - q.nextToReap >= c.jobLimit) {
    int32_t r = ReapObjectJob(c, q.nextToReap++);
    if (result == 0) result = r;
  }
  t = NowSeconds();
  vx::ChildProcess p = StartClangObject(tc, ti, irPath, objectPath);
  AddPassTime(c.passTimes, 11, t);
  if (p.pid > 0) {
    q.processes.push_back(p);
    q.irPaths.push_back(irPath);
    q.objectPaths.push_back(objectPath);
    q.triples.push_back(ti.triple);
    q.formats.push_back(ti.objectFormat);
    q.startSeconds.push_back(t);
    q.keepTemps = o.keepTemps;
  } else {
    int32_t r = ReportToolFailure(c, 5, kVXA0113, irPath, "-1");
    if (result == 0) result = r;
  }
  return result;
}

namespace {

// Below this much work per partition, starting another clang costs more
// than it saves (MIR instructions; a 20-line procedure has about 100).
constexpr int64_t kInstsPerPartition = 20000;

// A name the list file of llvm-objcopy could misread (it allows comments
// and splits at white space) is handed over as an argument of its own.
bool PlainSymbolName(const std::string& name) {
  return !name.empty() && name.find_first_of("# \t\r\n\v\f") == std::string::npos;
}

void RemoveFiles(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) RemoveFile(p);
}

}  // namespace

int32_t CodegenPartitions(CompilerContext& c, const TargetInfo& ti, const MirModule& module) {
  const CompilerOptions& o = c.options;
  // Code generation alone is split: optimised code keeps inlining across
  // the whole unit, and debug information describes one unit. The objects
  // are joined with ld.lld -r, so ELF only.
  if (o.optimisationLevel > 0 || o.optimiseForSize || o.debugInfo || o.addressSanitizer || o.emitIr || o.emitAsm)
    return 1;
  if (ti.objectFormat != 1) return 1;
  if (c.jobLimit == 0) c.jobLimit = JobCount();
  int64_t insts = 0;
  for (const auto& fn : module.functions)
    if (fn)
      for (const MirBlock& b : fn->blocks) insts += static_cast<int64_t>(b.insts.size());
  int64_t n = std::min<int64_t>(c.jobLimit, insts / kInstsPerPartition);
  if (n < 2) return 1;
  Toolchain tc = ToolchainFor(c);
  if (!tc.found || tc.lldPath.empty() || tc.objcopyPath.empty()) return 1;
  return static_cast<int32_t>(n);
}

int32_t CompilePartitionsToObject(CompilerContext& c, LlvmEmitResult& emitted, const TargetInfo& ti,
                                  const std::string& objectPath) {
  const CompilerOptions& o = c.options;
  Toolchain tc = ToolchainFor(c);
  if (!tc.found) return ReportToolFailure(c, 3, kVXA0111, tc.failure);
  tc.optimisationLevel = o.optimisationLevel;
  tc.optimiseForSize = o.optimiseForSize;
  tc.sharedLibrary = o.outputKind == 1;
  tc.positionIndependent = o.positionIndependent;
  const size_t n = emitted.partitions.size() + 1;
  std::vector<std::string> irPaths, partObjects;
  double t = NowSeconds();
  for (size_t k = 0; k < n; ++k) {
    irPaths.push_back(objectPath + "." + std::to_string(k) + ".ll");
    partObjects.push_back(objectPath + "." + std::to_string(k) + ".o");
    bool written = false;
    if (k == 0) {
      written = WriteIrFile(irPaths[k], emitted.ir);
    } else {
      IrBuffer part;
      part.text.swap(emitted.partitions[k - 1]);
      written = WriteIrFile(irPaths[k], part);
    }
    if (!written) {
      irPaths.pop_back();
      RemoveFiles(irPaths);
      return ReportToolFailure(c, 5, kVXA0112, objectPath + "." + std::to_string(k) + ".ll");
    }
  }
  AddPassTime(c.passTimes, 10, t);
  // A stale object must never pass for this run's.
  RemoveFile(objectPath);
  RemoveFiles(partObjects);

  // The partitions' clangs side by side, as many at once as jobs allow.
  t = NowSeconds();
  const size_t limit = static_cast<size_t>(std::max(c.jobLimit, 1));
  std::vector<vx::ChildProcess> running(n);
  int32_t result = 0;
  for (size_t next = 0, reaped = 0; reaped < n; ++reaped) {
    for (; next < n && next - reaped < limit; ++next) running[next] = StartClangObject(tc, ti, irPaths[next], partObjects[next]);
    int32_t code = running[reaped].pid > 0 ? WaitProcess(running[reaped]) : -1;
    c.objectsCompiled++;
    int32_t r = CheckObjectResult(c, code, irPaths[reaped], partObjects[reaped], ti.objectFormat, ti.triple);
    if (result == 0) result = r;
  }
  AddPassTime(c.passTimes, 12, t);
  c.clangSeconds += NowSeconds() - t;

  // One object, as one module would have made: the partitions joined, and
  // what the unit keeps to itself local again.
  std::string listPath = objectPath + ".local";
  if (result == 0) {
    std::vector<std::string> join = {tc.lldPath, "-r", "-o", objectPath};
    join.insert(join.end(), partObjects.begin(), partObjects.end());
    int32_t code = vx::RunChild(join);
    if (code != 0) result = ReportToolFailure(c, 5, kVXA0116, std::to_string(code));
  }
  if (result == 0 && !emitted.localNames.empty()) {
    std::string list;
    std::vector<std::string> localize = {tc.objcopyPath};
    for (const std::string& name : emitted.localNames) {
      if (PlainSymbolName(name)) list += name + "\n";
      else localize.push_back("--localize-symbol=" + name);
    }
    IrBuffer listText;
    listText.text = std::move(list);
    if (!WriteIrFile(listPath, listText)) {
      result = ReportToolFailure(c, 5, kVXA0112, listPath);
    } else {
      localize.push_back("--localize-symbols=" + listPath);
      localize.push_back(objectPath);
      int32_t code = vx::RunChild(localize);
      if (code != 0) result = ReportToolFailure(c, 5, kVXA0116, std::to_string(code));
    }
    RemoveFile(listPath);
  }
  if (result == 0) result = CheckObjectResult(c, 0, irPaths[0], objectPath, ti.objectFormat, ti.triple);
  RemoveFiles(partObjects);
  if (result == 0 && !o.keepTemps) RemoveFiles(irPaths);
  if (result != 0) RemoveFile(objectPath);
  return result;
}

}  // namespace vexa
