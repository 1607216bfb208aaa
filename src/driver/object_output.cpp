// Writing a unit's LLVM IR and turning it into the unit's output.
#include <cstdio>

#include "src/backend/llvm_ir.h"
#include "src/build/toolchain.h"
#include "src/driver/context.h"
#include "src/base/diag_ids.h"
#include "src/driver/link.h"
#include "platform/fs.h"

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

}  // namespace vexa
