// Writing a unit's LLVM IR and turning it into the unit's output.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "src/backend/llvm_ir.h"
#include "src/toolchain/llvm_codegen.h"
#include "src/toolchain/toolchain.h"
#include "src/driver/driver.h"
#include "src/base/diag_ids.h"
#include "src/driver/elf_localize.h"
#include "src/driver/link.h"
#include "platform/fs.h"
#include "platform/os.h"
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

// Waits for the oldest queued object jobs until fewer than the job limit
// run; the first non-zero result of those waited for.
int32_t WaitForRoom(CompilerContext& c) {
  ObjectJobQueue& q = c.objectJobs;
  int32_t result = 0;
  while (static_cast<int32_t>(q.processes.size()) - q.nextToReap >= c.jobLimit) {
    int32_t r = ReapObjectJob(c, q.nextToReap++);
    if (result == 0) result = r;
  }
  return result;
}

// Appends a started job to the queue: a clang process, or the ticket of
// an in-process one.
void QueueObjectJob(CompilerContext& c, vx::ChildProcess process, int64_t ticket, int64_t irBytes,
                    const std::string& irPath, const std::string& objectPath, const TargetInfo& ti,
                    double startSeconds) {
  ObjectJobQueue& q = c.objectJobs;
  q.processes.push_back(process);
  q.tickets.push_back(ticket);
  q.irBytes.push_back(irBytes);
  q.inProcessBytes += irBytes;
  q.irPaths.push_back(irPath);
  q.objectPaths.push_back(objectPath);
  q.triples.push_back(ti.triple);
  q.formats.push_back(ti.objectFormat);
  q.startSeconds.push_back(startSeconds);
  q.keepTemps = c.options.output.keepTemps;
}

// The most IR text the process holds for in-process code generation at
// once (VEXA_INPROCESS_IR: a byte count): LLVM takes about ten times the
// text's size to compile it, beside what the front end holds. Past it the
// objects are clang's, each in a process of its own, so that no process
// of the compile grows with the size of a very large unit.
int64_t InProcessIrLimit() {
  constexpr int64_t kDefault = int64_t{32} << 20;
  std::string env = vx::GetEnvVar("VEXA_INPROCESS_IR");
  char* end = nullptr;
  long long v = env.empty() ? -1 : std::strtoll(env.c_str(), &end, 10);
  return v >= 0 && end && *end == '\0' ? v : kDefault;
}

// Whether objects are made inside the compiler instead of by clang:
// unoptimised code without sanitizers for this host's own target, when no
// VEXA_CLANG names a clang to use and LLVM's library can be loaded.
bool InProcessObjects(const CompilerContext& c, const TargetInfo& ti) {
  const CompilerOptions& o = c.options;
  if (o.codegen.optimisationLevel > 0 || o.codegen.optimiseForSize || o.codegen.addressSanitizer ||
      o.output.emitAsm || o.output.emitIr)
    return false;
  if (ti.target != kTargetLinuxX64 || ti.objectFormat != 1) return false;
  bool set = false;
  if (!vx::GetEnvVar("VEXA_CLANG", &set).empty()) return false;
  return InProcessCodegenAvailable();
}

// With -v, the object made in-process where a clang's command line would be.
void EchoInProcess(const CompilerContext& c, const std::string& irPath, const std::string& objectPath) {
  if (!c.options.run.verbose) return;
  std::string line = "(in process) LLVM -c " + CommandLineText({irPath, "-o", objectPath}) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// Starts the in-process job making `objectPath` from `text` (the IR; when
// empty, read from `irPath`) on at most `threads` workers; its ticket.
int64_t StartInProcess(const CompilerContext& c, std::string text, const std::string& irPath,
                       const std::string& objectPath, const TargetInfo& ti, int32_t threads) {
  LlvmObjectJob job;
  job.text = std::move(text);
  job.irPath = irPath;
  job.objectPath = objectPath;
  job.triple = ti.triple;
  EchoInProcess(c, irPath, objectPath);
  return StartLlvmObject(std::move(job), threads);
}

// The object of one whole unit made in-process: at once with one job,
// else queued beside the compiler as a clang would be. The IR stays in
// memory unless it is kept (--keep-temps) or went to a spill file.
int32_t CompileInProcess(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti, const std::string& irPath,
                         const std::string& objectPath) {
  const CompilerOptions& o = c.options;
  if (o.output.keepTemps || !ir.spillPath.empty() || ir.failed) {
    double t = NowSeconds();
    if (!WriteIrFile(irPath, ir)) return ReportToolFailure(c, 5, kVXA0112, irPath);
    AddPassTime(c.passTimes, 10, t);
  }
  const int64_t bytes = IrSize(ir);
  std::string text;
  if (ir.spillPath.empty()) text.swap(ir.text);
  // A stale object must never pass for this run's.
  RemoveFile(objectPath);
  if (c.jobLimit == 0) c.jobLimit = JobCount();
  if (c.jobLimit <= 1) {
    double t = NowSeconds();
    std::string failure = WaitLlvmObject(StartInProcess(c, std::move(text), irPath, objectPath, ti, 1));
    AddPassTime(c.passTimes, 14, t);
    c.inProcessSeconds += NowSeconds() - t;
    c.objectsInProcess++;
    if (failure.empty() && !o.output.keepTemps) RemoveFile(irPath);
    return CheckInProcessObject(c, failure, irPath, objectPath, ti.objectFormat, ti.triple);
  }
  int32_t result = WaitForRoom(c);
  QueueObjectJob(c, vx::ChildProcess{}, StartInProcess(c, std::move(text), irPath, objectPath, ti, c.jobLimit), bytes,
                 irPath, objectPath, ti, NowSeconds());
  return result;
}

}  // namespace

int32_t EmitIrOrAssembly(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti, int32_t fileId,
                         int32_t unitNumber, int32_t unitCount) {
  const CompilerOptions& o = c.options;
  const std::string ext = o.output.emitAsm ? ".s" : ".ll";
  std::string out;
  if (!o.output.outputPath.empty()) {
    out = unitCount > 1 ? StripExtension(o.output.outputPath) + "." + std::to_string(unitNumber) + ext
                        : o.output.outputPath;
  } else if (o.output.emitIr) {
    bool written = WriteIrBufferTo(stdout, ir);
    std::fflush(stdout);
    if (!written) return ReportToolFailure(c, 5, kVXA0112, "<stdout>");
    return 0;
  } else {
    out = StripExtension(SourceFileName(c.sources, fileId)) + ".s";
  }
  std::string irPath = o.output.emitIr ? out : out + ".ll";
  if (!WriteIrFile(irPath, ir)) return ReportToolFailure(c, 5, kVXA0112, irPath);
  if (!o.output.emitAsm) return 0;
  Toolchain tc = ToolchainFor(c);
  tc.optimisationLevel = o.codegen.optimisationLevel;
  tc.optimiseForSize = o.codegen.optimiseForSize;
  if (!tc.found) return ReportToolFailure(c, 3, kVXA0111, tc.failure);
  int32_t code = CompileAssembly(tc, ti, irPath, out, o.output.keepTemps);
  if (code != 0) return ReportToolFailure(c, 5, kVXA0113, irPath, std::to_string(code));
  return 0;
}

int32_t CompileToObject(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti,
                        const std::string& objectPath) {
  const CompilerOptions& o = c.options;
  Toolchain tc = ToolchainFor(c);
  if (!tc.found) return ReportToolFailure(c, 3, kVXA0111, tc.failure);
  tc.optimisationLevel = o.codegen.optimisationLevel;
  tc.optimiseForSize = o.codegen.optimiseForSize;
  tc.sharedLibrary = o.output.outputKind == 1;
  tc.positionIndependent = o.codegen.positionIndependent;
  const std::string irPath = objectPath + ".ll";
  if (InProcessObjects(c, ti) && IrSize(ir) <= InProcessIrLimit() - c.objectJobs.inProcessBytes)
    return CompileInProcess(c, ir, ti, irPath, objectPath);
  double t = NowSeconds();
  if (!WriteIrFile(irPath, ir)) return ReportToolFailure(c, 5, kVXA0112, irPath);
  AddPassTime(c.passTimes, 10, t);
  // A stale object must never pass for this run's: clang's absence of output
  // is then seen.
  RemoveFile(objectPath);
  if (c.jobLimit == 0) c.jobLimit = JobCount();
  if (c.jobLimit <= 1) {
    t = NowSeconds();
    int32_t code = RunClangObject(tc, ti, irPath, objectPath, o.output.keepTemps);
    AddPassTime(c.passTimes, 12, t);
    c.clangSeconds += NowSeconds() - t;
    c.objectsCompiled++;
    return CheckObjectResult(c, code, irPath, objectPath, ti.objectFormat, ti.triple);
  }
  int32_t result = WaitForRoom(c);
  t = NowSeconds();
  vx::ChildProcess p = StartClangObject(tc, ti, irPath, objectPath);
  AddPassTime(c.passTimes, 11, t);
  if (p.pid > 0) {
    QueueObjectJob(c, p, 0, 0, irPath, objectPath, ti, t);
  } else {
    int32_t r = ReportToolFailure(c, 5, kVXA0113, irPath, "-1");
    if (result == 0) result = r;
  }
  return result;
}

namespace {

// The least work a partition is given (MIR instructions; a 20-line
// procedure has about 100): each clang costs its start-up, about 30 ms of
// processor time and 10 MB of its own memory, before it reads any IR, and
// this much keeps that below a twentieth of its work while a large unit
// still finishes in a fraction of one clang's time.
constexpr int64_t kInstsPerPartition = 100000;

// The most work a partition is given when there are jobs to share it: a
// larger one makes a clang (or an in-process job) of a few hundred MB. A
// unit larger than its jobs can take in such partitions is cut into more
// partitions than jobs, which wait their turn, so the memory of the jobs
// running at once is that of a few partitions, not of the whole unit.
constexpr int64_t kMaxInstsPerPartition = 500000;

// A name the list file of llvm-objcopy could misread (it allows comments
// and splits at white space) is handed over as an argument of its own.
bool PlainSymbolName(const std::string& name) {
  return !name.empty() && name.find_first_of("# \t\r\n\v\f") == std::string::npos;
}

// Makes the names local in the object itself; false when it could not be
// read, followed exactly or written back, and llvm-objcopy must do it.
bool LocalizeInMemory(const std::string& objectPath, const std::vector<std::string>& names) {
  auto bytes = vx::ReadFileBytes(objectPath);
  if (!bytes) return false;
  std::unordered_set<std::string_view> set(names.begin(), names.end());
  std::string& object = bytes.Value();
  if (!LocalizeElfSymbols(object, set)) return false;
  return vx::WriteAtomic(objectPath, object).Ok();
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
  if (o.codegen.optimisationLevel > 0 || o.codegen.optimiseForSize || o.codegen.debugInfo ||
      o.codegen.addressSanitizer || o.output.emitIr || o.output.emitAsm)
    return 1;
  if (ti.objectFormat != 1) return 1;
  if (c.jobLimit == 0) c.jobLimit = JobCount();
  if (c.jobLimit <= 1) return 1;
  int64_t insts = 0;
  for (const auto& fn : module.functions)
    if (fn)
      for (const MirBlock& b : fn->blocks) insts += static_cast<int64_t>(b.insts.size());
  // Each partition is written by a thread of its own: a few a job at most.
  int64_t n = std::min<int64_t>(c.jobLimit, insts / kInstsPerPartition);
  n = std::max<int64_t>(n, (insts + kMaxInstsPerPartition - 1) / kMaxInstsPerPartition);
  n = std::min<int64_t>(n, int64_t{c.jobLimit} * 4);
  if (n < 2) return 1;
  Toolchain tc = ToolchainFor(c);
  if (!tc.found || tc.lldPath.empty() || tc.objcopyPath.empty()) return 1;
  return static_cast<int32_t>(n);
}

void BeginPartitionJobs(CompilerContext& c, const std::string& objectPath, int32_t partitions, PartitionJobs& jobs) {
  const CompilerOptions& o = c.options;
  jobs.tc = ToolchainFor(c);
  jobs.tc.optimisationLevel = o.codegen.optimisationLevel;
  jobs.tc.optimiseForSize = o.codegen.optimiseForSize;
  jobs.tc.sharedLibrary = o.output.outputKind == 1;
  jobs.tc.positionIndependent = o.codegen.positionIndependent;
  jobs.objectPath = objectPath;
  // A unit cut into more partitions than jobs is large, and the compiler
  // still holds its instructions while the partitions are written: LLVM
  // beside them would make this process the largest of the compile by far.
  // Its partitions are clang's, each in a process of its own.
  jobs.inProcess = partitions <= std::max(c.jobLimit, 1) && InProcessObjects(c, TargetFor(o.codegen.target));
  jobs.memoryLeft = InProcessIrLimit() - c.objectJobs.inProcessBytes;
  jobs.startSeconds = NowSeconds();
  // Every list has its room before the writer's threads start, which then
  // touch their own partition's entries only.
  const size_t count = static_cast<size_t>(std::max(partitions, 1));
  jobs.irPaths.resize(count);
  jobs.objects.resize(count);
  jobs.running.resize(count);
  jobs.inMemory.assign(count, jobs.inProcess ? 1 : 0);
  jobs.texts.resize(count);
  jobs.tickets.assign(count, 0);
  jobs.files.assign(count, nullptr);
  jobs.writeFailed.assign(count, 0);
  for (size_t k = 0; k < count; ++k) {
    jobs.irPaths[k] = objectPath + "." + std::to_string(k) + ".ll";
    jobs.objects[k] = objectPath + "." + std::to_string(k) + ".o";
  }
  // A stale object must never pass for this run's.
  RemoveFile(objectPath);
}

namespace {

// Waits for the oldest job still running and checks its object.
void ReapPartitionJob(CompilerContext& c, PartitionJobs& jobs, const TargetInfo& ti) {
  size_t k = jobs.started[jobs.reaped++];
  if (jobs.tickets[k] != 0) {
    std::string failure = WaitLlvmObject(jobs.tickets[k]);
    c.objectsInProcess++;
    int32_t r = CheckInProcessObject(c, failure, jobs.irPaths[k], jobs.objects[k], ti.objectFormat, ti.triple);
    if (jobs.result == 0) jobs.result = r;
    return;
  }
  int32_t code = jobs.running[k].pid > 0 ? WaitProcess(jobs.running[k]) : -1;
  c.objectsCompiled++;
  int32_t r = CheckObjectResult(c, code, jobs.irPaths[k], jobs.objects[k], ti.objectFormat, ti.triple);
  if (jobs.result == 0) jobs.result = r;
}

// Starts the clang of a partition whose IR file is complete, or its
// in-process job with the IR held in memory (or, when empty, in the file);
// `written` false: the file could not be written, which is reported instead.
void StartWrittenPartition(CompilerContext& c, PartitionJobs& jobs, const TargetInfo& ti, size_t k, bool written) {
  std::lock_guard<std::mutex> hold(jobs.lock);
  if (!written) {
    int32_t r = ReportToolFailure(c, 5, kVXA0112, jobs.irPaths[k]);
    if (jobs.result == 0) jobs.result = r;
    return;
  }
  RemoveFile(jobs.objects[k]);
  const size_t limit = static_cast<size_t>(std::max(c.jobLimit, 1));
  while (jobs.started.size() - jobs.reaped >= limit) ReapPartitionJob(c, jobs, ti);
  if (jobs.inMemory[k]) {
    jobs.tickets[k] = StartInProcess(c, std::move(jobs.texts[k]), jobs.irPaths[k], jobs.objects[k], ti, c.jobLimit);
  } else {
    jobs.running[k] = StartClangObject(jobs.tc, ti, jobs.irPaths[k], jobs.objects[k]);
  }
  jobs.started.push_back(k);
}

// Takes `bytes` of the unit's in-process memory; false, taking nothing,
// when that much is not left.
bool TakeMemory(PartitionJobs& jobs, int64_t bytes) {
  if (jobs.memoryLeft.fetch_sub(bytes) >= bytes) return true;
  jobs.memoryLeft.fetch_add(bytes);
  return false;
}

// Writes a partition held whole (the first, or one nobody took as it was
// written) and starts its clang; the write counts as its own phase. In
// process, while memory is left, it is written only when kept.
void StartPartition(CompilerContext& c, PartitionJobs& jobs, const TargetInfo& ti, int32_t partition, IrBuffer& ir) {
  const size_t k = static_cast<size_t>(partition);
  jobs.inMemory[k] = jobs.inProcess && ir.spillPath.empty() && !ir.failed && TakeMemory(jobs, IrSize(ir));
  bool written = true;
  if (!jobs.inMemory[k] || c.options.output.keepTemps) {
    double t = NowSeconds();
    written = WriteIrFile(jobs.irPaths[k], ir);
    AddPassTime(c.passTimes, 10, t);
  }
  if (jobs.inMemory[k]) jobs.texts[k].swap(ir.text);
  StartWrittenPartition(c, jobs, ti, k, written);
}

}  // namespace

void StartPartitionJob(CompilerContext& c, PartitionJobs& jobs, const TargetInfo& ti, int32_t partition,
                       std::string& text, bool last) {
  const size_t k = static_cast<size_t>(partition);
  if (k >= jobs.files.size()) {
    // A partition the jobs were not begun for: a fault of the caller, which
    // must not pass for a compiled object.
    std::lock_guard<std::mutex> hold(jobs.lock);
    if (jobs.result == 0) jobs.result = ReportToolFailure(c, 5, kVXA0112, jobs.objectPath);
    text.clear();
    return;
  }
  // In process the IR is gathered in memory, and written only when kept;
  // a partition that finds no memory left goes to its file and to clang,
  // with what it had gathered, and gives that memory back.
  const bool keep = c.options.output.keepTemps;
  std::FILE*& file = jobs.files[k];
  if (jobs.inMemory[k] && !TakeMemory(jobs, static_cast<int64_t>(text.size()))) {
    jobs.inMemory[k] = 0;
    std::string& gathered = jobs.texts[k];
    if (!keep && !jobs.writeFailed[k]) {
      file = vx::OpenStdioFile(jobs.irPaths[k], "wb");
      if (!file || std::fwrite(gathered.data(), 1, gathered.size(), file) != gathered.size()) jobs.writeFailed[k] = 1;
    }
    jobs.memoryLeft.fetch_add(static_cast<int64_t>(gathered.size()));
    std::string().swap(gathered);
  }
  if (jobs.inMemory[k]) jobs.texts[k] += text;
  const bool toFile = !jobs.inMemory[k] || keep;
  if (toFile && !file && !jobs.writeFailed[k]) {
    file = vx::OpenStdioFile(jobs.irPaths[k], "wb");
    if (!file) jobs.writeFailed[k] = 1;
  }
  if (file && !text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) jobs.writeFailed[k] = 1;
  // Emptied but not given back: the writer fills the same room again.
  text.clear();
  if (!last) return;
  if (file && std::fclose(file) != 0) jobs.writeFailed[k] = 1;
  file = nullptr;
  // A partial file is removed, as a whole one written at once would be.
  if (jobs.writeFailed[k]) (void)vx::RemoveFile(jobs.irPaths[k]);
  StartWrittenPartition(c, jobs, ti, k, !jobs.writeFailed[k]);
}

int32_t FinishPartitionJobs(CompilerContext& c, PartitionJobs& jobs, LlvmEmitResult* emitted, const TargetInfo& ti) {
  const CompilerOptions& o = c.options;
  const Toolchain& tc = jobs.tc;
  if (emitted) {
    // The partitions nobody took as they were written, then the first.
    for (size_t k = 0; k < emitted->partitions.size(); ++k) {
      IrBuffer part;
      part.text.swap(emitted->partitions[k]);
      StartPartition(c, jobs, ti, static_cast<int32_t>(k + 1), part);
    }
    StartPartition(c, jobs, ti, 0, emitted->ir);
  }
  // The jobs' phase is the wait after the IR writer; they ran during it too.
  const double waitStart = NowSeconds();
  while (jobs.reaped < jobs.started.size()) ReapPartitionJob(c, jobs, ti);
  const size_t ownJobs = static_cast<size_t>(std::count_if(jobs.tickets.begin(), jobs.tickets.end(),
                                                           [](int64_t t) { return t != 0; }));
  AddPassTime(c.passTimes, ownJobs == jobs.started.size() ? 14 : 12, waitStart);
  if (ownJobs > 0) c.inProcessSeconds += NowSeconds() - jobs.startSeconds;
  if (ownJobs < jobs.started.size()) c.clangSeconds += NowSeconds() - jobs.startSeconds;
  int32_t result = emitted ? jobs.result : 1;

  // One object, as one module would have made: the partitions joined, and
  // what the unit keeps to itself local again.
  const std::string& objectPath = jobs.objectPath;
  if (result == 0) {
    std::vector<std::string> join = {tc.lldPath, "-r", "-o", objectPath};
    join.insert(join.end(), jobs.objects.begin(), jobs.objects.end());
    int32_t code = vx::RunChild(join);
    if (code != 0) result = ReportToolFailure(c, 5, kVXA0116, std::to_string(code));
  }
  if (result == 0 && !emitted->localNames.empty() && !LocalizeInMemory(objectPath, emitted->localNames)) {
    std::string listPath = objectPath + ".local";
    IrBuffer list;
    std::vector<std::string> localize = {tc.objcopyPath};
    for (const std::string& name : emitted->localNames) {
      if (PlainSymbolName(name)) list.text += name + "\n";
      else localize.push_back("--localize-symbol=" + name);
    }
    if (!WriteIrFile(listPath, list)) {
      result = ReportToolFailure(c, 5, kVXA0112, listPath);
    } else {
      localize.push_back("--localize-symbols=" + listPath);
      localize.push_back(objectPath);
      int32_t code = vx::RunChild(localize);
      if (code != 0) result = ReportToolFailure(c, 5, kVXA0116, std::to_string(code));
    }
    RemoveFile(listPath);
  }
  if (result == 0) result = CheckObjectResult(c, 0, jobs.irPaths[0], objectPath, ti.objectFormat, ti.triple);
  RemoveFiles(jobs.objects);
  if (result == 0 && !o.output.keepTemps) RemoveFiles(jobs.irPaths);
  if (result != 0) {
    RemoveFile(objectPath);
    // A unit whose emission failed keeps no IR of it behind either.
    if (!emitted) RemoveFiles(jobs.irPaths);
  }
  return emitted ? result : 0;
}

}  // namespace vexa
