// Writing a unit's LLVM IR and turning it into the unit's output.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>

#include "src/backend/ir_text.h"
#include "src/backend/llvm_ir.h"
#include "src/toolchain/llvm_codegen.h"
#include "src/toolchain/toolchain.h"
#include "src/driver/driver.h"
#include "src/base/diag_ids.h"
#include "src/base/text.h"
#include "src/driver/elf_join.h"
#include "src/driver/elf_localize.h"
#include "src/driver/link.h"
#include "platform/fs.h"
#include "platform/interrupt.h"
#include "platform/os.h"
#include "platform/process.h"

namespace vexa {

namespace {

// The IR file is written whole or not at all: a partial one is removed.
// It is made in one step with respect to an interrupt: a handler that
// removes the build's files just before would otherwise miss it. `created`,
// when asked for, is why the file could not be made (None when it was).
bool WriteIrFile(const std::string& path, IrBuffer& ir, vx::FsErrorKind* created = nullptr) {
  int error = 0;
  std::FILE* f = vx::AsOneInterruptStep([&] {
    std::FILE* opened = vx::OpenStdioFile(path, "wb");
    error = opened ? 0 : errno;
    return opened;
  });
  if (created) *created = error != 0 ? vx::FsErrorFromErrno(error) : vx::FsErrorKind::None;
  if (!f) return false;
  bool ok = WriteIrBufferTo(f, ir);
  ok = std::fclose(f) == 0 && ok;
  if (!ok) (void)vx::RemoveFile(path);
  return ok;
}

// The IR the user asked for (--emit-ir -o) is written beside its file and
// moved over it only once whole: a full disk leaves the IR of an earlier
// run as it was, where writing over it would lose that too. A device or a
// pipe takes it where it is, as does a folder that takes no new file.
bool WriteIrOutput(const std::string& path, IrBuffer& ir) {
  const vx::FileFacts before = vx::QueryFile(path);
  if (before.exists && !before.isRegular) return WriteIrFile(path, ir);
  const std::string target = before.exists ? vx::ResolvedPath(path) : path;
  const std::string tmp = ClaimTempPath(target, ".ll");
  if (!vx::IsRegularFile(tmp)) return WriteIrFile(path, ir);
  if (before.exists) (void)vx::SetFileMode(tmp, before.mode);
  if (!WriteIrFile(tmp, ir)) return false;
  if (vx::RenamePath(tmp, target)) return true;
  RemoveFile(tmp);
  return false;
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

// A byte count the environment variable `name` sets, at least `least`;
// `fallback` when it is unset or not such a number.
int64_t ByteCountSetting(const char* name, int64_t fallback, int64_t least) {
  std::string env = vx::GetEnvVar(name);
  char* end = nullptr;
  long long v = env.empty() ? -1 : std::strtoll(env.c_str(), &end, 10);
  return v >= least && end && *end == '\0' ? v : fallback;
}

// The most IR text the process holds for in-process code generation at
// once (VEXA_INPROCESS_IR: a byte count): LLVM takes about ten times the
// text's size to compile it, beside what the front end holds. Past it the
// objects are clang's, each in a process of its own, so that no process
// of the compile grows with the size of a very large unit.
int64_t InProcessIrLimit() { return ByteCountSetting("VEXA_INPROCESS_IR", int64_t{32} << 20, 0); }

// Whether the run's options leave objects to be made inside the compiler:
// unoptimised code without sanitizers for this host's own target, when no
// VEXA_CLANG names a clang to use.
bool InProcessObjectsAsked(const CompilerContext& c, const TargetInfo& ti) {
  const CompilerOptions& o = c.options;
  if (o.codegen.optimisationLevel > 0 || o.codegen.optimiseForSize || o.codegen.addressSanitizer ||
      o.output.emitAsm || o.output.emitIr)
    return false;
  if (ti.target != kTargetLinuxX64 || ti.objectFormat != 1) return false;
  bool set = false;
  return vx::GetEnvVar("VEXA_CLANG", &set).empty();
}

// Whether objects are made inside the compiler instead of by clang: asked
// for, and LLVM's library can be loaded.
bool InProcessObjects(const CompilerContext& c, const TargetInfo& ti) {
  return InProcessObjectsAsked(c, ti) && InProcessCodegenAvailable();
}

// With -v, the object made in-process where a clang's command line would be.
void EchoInProcess(const CompilerContext& c, const std::string& irPath, const std::string& objectPath) {
  if (!c.options.run.verbose) return;
  (void)WriteToStdout("(in process) LLVM -c " + CommandLineText({irPath, "-o", objectPath}) + "\n");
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
    vx::FsErrorKind created = vx::FsErrorKind::None;
    if (!WriteIrFile(irPath, ir, &created)) return ReportFileNotMade(c, irPath, created);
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
    vx::FsErrorKind created = vx::FsErrorKind::None;
    std::string failure = WaitLlvmObject(StartInProcess(c, std::move(text), irPath, objectPath, ti, 1), &created);
    AddPassTime(c.passTimes, 14, t);
    c.inProcessSeconds += NowSeconds() - t;
    c.objectsInProcess++;
    if (failure.empty() && !o.output.keepTemps) RemoveFile(irPath);
    return CheckInProcessObject(c, failure, irPath, objectPath, ti.objectFormat, ti.triple, created);
  }
  int32_t result = WaitForRoom(c);
  QueueObjectJob(c, vx::ChildProcess{}, StartInProcess(c, std::move(text), irPath, objectPath, ti, c.jobLimit), bytes,
                 irPath, objectPath, ti, NowSeconds());
  return result;
}

bool MakesOptimisedCodeInParts(CompilerContext& c, const Toolchain& tc, const TargetInfo& ti, const IrBuffer& ir);
int32_t CompileOptimisedInParts(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti, const Toolchain& tc,
                                const std::string& objectPath);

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
  if (!(o.output.emitIr ? WriteIrOutput(irPath, ir) : WriteIrFile(irPath, ir)))
    return ReportToolFailure(c, 5, kVXA0112, irPath);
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
  if (MakesOptimisedCodeInParts(c, tc, ti, ir)) return CompileOptimisedInParts(c, ir, ti, tc, objectPath);
  double t = NowSeconds();
  vx::FsErrorKind created = vx::FsErrorKind::None;
  if (!WriteIrFile(irPath, ir, &created)) return ReportFileNotMade(c, irPath, created);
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

// The objects of a unit's parts joined into one by the linker.
int32_t JoinObjects(CompilerContext& c, const Toolchain& tc, const std::vector<std::string>& objects,
                    const std::string& objectPath) {
  std::vector<std::string> join = {tc.lldPath, "-r", "-o", objectPath};
  join.insert(join.end(), objects.begin(), objects.end());
  int32_t code = vx::RunChild(join);
  return code == 0 ? 0 : ReportToolFailure(c, 5, kVXA0116, std::to_string(code));
}

// The names a unit keeps to itself made local again in its joined object,
// as one module's object would have them.
int32_t JoinedObjectKeepsItsOwn(CompilerContext& c, const Toolchain& tc, const std::string& objectPath,
                                const std::vector<std::string>& localNames) {
  if (localNames.empty() || LocalizeInMemory(objectPath, localNames)) return 0;
  int32_t result = 0;
  std::string listPath = objectPath + ".local";
  IrBuffer list;
  std::vector<std::string> localize = {tc.objcopyPath};
  for (const std::string& name : localNames) {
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
  return result;
}

// Joins the parts' objects in memory, with the names the unit keeps to
// itself local again, and writes the one object; false, having written
// nothing, when any part is more than the join follows.
bool JoinInMemory(const std::vector<std::string>& objects, const std::string& objectPath,
                  const std::vector<std::string>& localNames) {
  std::vector<std::string> parts;
  for (const std::string& path : objects) {
    auto bytes = vx::ReadFileBytes(path);
    if (!bytes) return false;
    parts.push_back(std::move(bytes.Value()));
  }
  std::string joined;
  if (!JoinElfObjects(parts, joined)) return false;
  std::vector<std::string>().swap(parts);
  std::unordered_set<std::string_view> names(localNames.begin(), localNames.end());
  if (!names.empty() && !LocalizeElfSymbols(joined, names)) return false;
  return vx::WriteAtomic(objectPath, joined).Ok();
}

// The unit's one object from its parts' objects, as one module's object
// would have been: joined here, or by the linker (which takes a process
// and loading LLVM's library) when the join cannot follow them.
int32_t JoinPartObjects(CompilerContext& c, const Toolchain& tc, const std::vector<std::string>& objects,
                        const std::string& objectPath, const std::vector<std::string>& localNames) {
  if (JoinInMemory(objects, objectPath, localNames)) return 0;
  int32_t result = JoinObjects(c, tc, objects, objectPath);
  if (result == 0) result = JoinedObjectKeepsItsOwn(c, tc, objectPath, localNames);
  return result;
}

// From this much IR (VEXA_SPLIT_IR: a byte count) optimised code is made in
// parts: clang optimises the whole module, so inlining and every other
// optimisation still see the whole unit, and the optimised module is cut
// into parts whose machine code is generated side by side, which is half
// of what an optimised compile costs.
int64_t SplitIrFrom() { return ByteCountSetting("VEXA_SPLIT_IR", int64_t{8} << 20, 1); }

// The IR a part is given at least: each clang costs its start-up.
constexpr int64_t kIrPerPart = int64_t{2} << 20;

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// The name of an IR definition line that keeps it to its module (private
// or internal), appended to `names`; false when the line defines a
// numbered local, which the split would name in a way of its own.
bool NoteLocalDefinition(std::string_view line, std::vector<std::string>& names) {
  std::string_view rest;
  size_t at = 0;
  if (line.starts_with("define ")) {
    rest = line.substr(7);
    if (!rest.starts_with("private ") && !rest.starts_with("internal ")) return true;
    at = line.find('@');
    if (at == std::string_view::npos) return true;
  } else if (line.starts_with("@")) {
    const size_t eq = line.find(" = ");
    if (eq == std::string_view::npos) return true;
    rest = line.substr(eq + 3);
    if (!rest.starts_with("private ") && !rest.starts_with("internal ")) return true;
  } else {
    return true;
  }
  std::string name;
  size_t i = at + 1;
  if (i < line.size() && line[i] == '"') {
    // A quoted name, with \HH escapes.
    for (++i; i < line.size() && line[i] != '"'; ++i) {
      const int high = i + 2 < line.size() ? HexDigit(line[i + 1]) : -1;
      const int low = high >= 0 ? HexDigit(line[i + 2]) : -1;
      if (line[i] == '\\' && low >= 0) {
        name += static_cast<char>(high * 16 + low);
        i += 2;
      } else {
        name += line[i];
      }
    }
  } else {
    while (i < line.size() && PlainNameChar(static_cast<unsigned char>(line[i]), false)) name += line[i++];
    if (name.empty() || name.find_first_not_of("0123456789") == std::string::npos) return false;
  }
  names.push_back(std::move(name));
  return true;
}

// The names the optimised module at `path` keeps to itself; false when it
// cannot be read or has a numbered local.
bool ReadLocalNames(const std::string& path, std::vector<std::string>& names) {
  std::FILE* f = vx::OpenStdioFile(path, "rb");
  if (!f) return false;
  bool ok = true;
  std::string line;
  char chunk[1 << 16];
  while (ok && std::fgets(chunk, sizeof chunk, f)) {
    line += chunk;
    if (line.back() != '\n' && !std::feof(f)) continue;
    ok = NoteLocalDefinition(line, names);
    line.clear();
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

bool MakesOptimisedCodeInParts(CompilerContext& c, const Toolchain& tc, const TargetInfo& ti, const IrBuffer& ir) {
  const CompilerOptions& o = c.options;
  if (o.codegen.optimisationLevel <= 0 && !o.codegen.optimiseForSize) return false;
  if (o.codegen.debugInfo || o.codegen.addressSanitizer || ti.objectFormat != 1) return false;
  if (tc.splitPath.empty() || tc.lldPath.empty() || tc.objcopyPath.empty()) return false;
  if (c.jobLimit == 0) c.jobLimit = JobCount();
  return c.jobLimit > 1 && IrSize(ir) >= SplitIrFrom();
}

// The object of a large optimised unit: the whole module optimised, cut
// into parts, their machine code generated at once, the parts' objects
// joined and what the module kept to itself made local again.
int32_t CompileOptimisedInParts(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti, const Toolchain& tc,
                                const std::string& objectPath) {
  const bool keep = c.options.output.keepTemps;
  const std::string irPath = objectPath + ".ll", optimisedPath = objectPath + ".opt.ll";
  double t = NowSeconds();
  if (!WriteIrFile(irPath, ir)) return ReportToolFailure(c, 5, kVXA0112, irPath);
  AddPassTime(c.passTimes, 10, t);
  RemoveFile(objectPath);
  t = NowSeconds();
  std::vector<std::string> temps = {optimisedPath}, parts, objects;
  int32_t code = RunClangOptimiseOnly(tc, ti, irPath, optimisedPath);
  std::vector<std::string> localNames;
  // A module the names cannot be read from is not cut: its one part is
  // the optimised module itself.
  const int64_t count = std::clamp<int64_t>(IrSize(ir) / kIrPerPart, 2, c.jobLimit);
  if (code == 0 && ReadLocalNames(optimisedPath, localNames)) {
    const std::string prefix = objectPath + ".part";
    code = RunSplitModule(tc, optimisedPath, static_cast<int32_t>(count), prefix);
    for (int64_t k = 0; k < count; ++k) parts.push_back(prefix + std::to_string(k));
    temps.insert(temps.end(), parts.begin(), parts.end());
  } else if (code == 0) {
    parts.push_back(optimisedPath);
  }
  std::vector<vx::ChildProcess> running;
  for (const std::string& part : parts) {
    objects.push_back(parts.size() == 1 ? objectPath : part + ".o");
    if (code == 0) running.push_back(StartClangCodegenOnly(tc, ti, part, objects.back()));
  }
  for (vx::ChildProcess& p : running) {
    const int32_t r = p.pid > 0 ? WaitProcess(p) : -1;
    if (code == 0) code = r;
  }
  AddPassTime(c.passTimes, 12, t);
  c.clangSeconds += NowSeconds() - t;
  c.objectsCompiled++;
  int32_t result = CheckObjectResult(c, code, irPath, parts.size() == 1 ? objectPath : objects.front(),
                                     ti.objectFormat, ti.triple);
  if (result == 0 && parts.size() > 1) {
    result = JoinPartObjects(c, tc, objects, objectPath, localNames);
    if (result == 0) result = CheckObjectResult(c, 0, irPath, objectPath, ti.objectFormat, ti.triple);
  }
  if (parts.size() > 1) RemoveFiles(objects);
  if (!keep || result != 0) RemoveFiles(temps);
  if (result == 0 && !keep) RemoveFile(irPath);
  if (result != 0) RemoveFile(objectPath);
  return result;
}

}  // namespace

void PrepareObjectJobs(CompilerContext& c, bool objects, int32_t unit) {
  ReleaseFinishedModules();
  if (!objects) return;
  // A unit whose source alone is past the IR that in-process code
  // generation may hold has its objects made by clangs (its IR is larger
  // still): its process is not given LLVM's library, tens of MB of it.
  const SourceFile* source = SourceFileAt(c.sources, unit);
  if (!source || static_cast<int64_t>(source->text.size()) > InProcessIrLimit() - c.objectJobs.inProcessBytes) return;
  const TargetInfo ti = TargetFor(c.options.codegen.target);
  if (InProcessObjectsAsked(c, ti)) PrepareLlvmObjects(ti.triple);
}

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
    vx::FsErrorKind created = vx::FsErrorKind::None;
    std::string failure = WaitLlvmObject(jobs.tickets[k], &created);
    c.objectsInProcess++;
    int32_t r =
        CheckInProcessObject(c, failure, jobs.irPaths[k], jobs.objects[k], ti.objectFormat, ti.triple, created);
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

void StartLastPartitionJobs(CompilerContext& c, PartitionJobs& jobs, LlvmEmitResult& emitted, const TargetInfo& ti) {
  if (jobs.allStarted) return;
  jobs.allStarted = true;
  // The partitions nobody took as they were written, then the first.
  for (size_t k = 0; k < emitted.partitions.size(); ++k) {
    IrBuffer part;
    part.text.swap(emitted.partitions[k]);
    StartPartition(c, jobs, ti, static_cast<int32_t>(k + 1), part);
  }
  StartPartition(c, jobs, ti, 0, emitted.ir);
}

int32_t FinishPartitionJobs(CompilerContext& c, PartitionJobs& jobs, LlvmEmitResult* emitted, const TargetInfo& ti) {
  const CompilerOptions& o = c.options;
  const Toolchain& tc = jobs.tc;
  if (emitted) StartLastPartitionJobs(c, jobs, *emitted, ti);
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
  if (result == 0) result = JoinPartObjects(c, tc, jobs.objects, objectPath, emitted->localNames);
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
