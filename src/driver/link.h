// The build outputs: naming them, turning each unit's LLVM IR into an object
// (at once or as a parallel clang job), IR and assembly files, static
// libraries and the link of programs and shared libraries.
#pragma once

#include <cstdint>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs.h"
#include "src/toolchain/toolchain.h"
#include "src/run/options.h"
#include "src/backend/llvm_ir.h"
#include "src/base/target.h"

namespace vexa {

struct CompilerContext;
struct UnitPlan;
struct IrBuffer;

std::string OutputSuffix_(const CompilerOptions& o);
// The output a link writes when no -o names one; "" with -c or no input.
std::string DefaultOutputName(const CompilerOptions& o);
std::string FileStem(std::string_view path);
std::string StripExtension(std::string_view path);
std::string ObjectStem(std::string_view path);

// The toolchain of one step, with the run's library paths and switches.
Toolchain ToolchainFor(CompilerContext& c);

// --emit-ir / --emit-asm output of one unit; the exit code.
int32_t EmitIrOrAssembly(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti, int32_t fileId,
                         int32_t unitNumber, int32_t unitCount);
// Writes the IR beside the object and compiles it (or queues the job).
int32_t CompileToObject(CompilerContext& c, IrBuffer& ir, const TargetInfo& ti,
                        const std::string& objectPath);
// At the start of a unit (the source file `unit`): what code generation
// kept of an earlier unit goes, and, for a unit whose `objects` are
// wanted, in-process code generation (when the run's options ask for it
// and the unit may be made so) is readied on a thread of its own while
// the caller compiles the unit's front end.
void PrepareObjectJobs(CompilerContext& c, bool objects, int32_t unit);
// How many partitions the unit's code generation is split into (1: none).
int32_t CodegenPartitions(CompilerContext& c, const TargetInfo& ti, const MirModule& module);
// The object jobs of one unit's partitions (clangs, or in-process code
// generation), started as the IR writer hands each partition over, and
// their objects.
struct PartitionJobs {
  Toolchain tc;
  std::string objectPath;
  bool inProcess = false;                     // objects may be made in-process
  std::vector<std::string> irPaths, objects;  // by partition
  std::vector<vx::ChildProcess> running;      // by partition
  // In process, by partition: whether it is, the IR gathered so far and
  // its job's ticket (0: clang's). What the unit's partitions may hold in
  // memory together (bytes of IR) is drawn from `memoryLeft`.
  std::vector<uint8_t> inMemory;
  std::vector<std::string> texts;
  std::vector<int64_t> tickets;
  std::atomic<int64_t> memoryLeft{0};
  // The IR file of each partition while its pieces are written, and
  // whether a write of it failed; each touched only by its writer's thread.
  std::vector<std::FILE*> files;
  std::vector<uint8_t> writeFailed;
  std::vector<size_t> started;                // partitions in start order
  size_t reaped = 0;                          // of `started`, waited for
  int32_t result = 0;
  double startSeconds = 0;
  bool allStarted = false;  // the last partitions handed over too
  // The IR writer's threads hand partitions over at the same time: what
  // is above, and the context's reports, change only under it.
  std::mutex lock;
};
void BeginPartitionJobs(CompilerContext& c, const std::string& objectPath, int32_t partitions, PartitionJobs& jobs);
// Appends a piece of one partition's IR to its file (taking the text);
// after the `last` piece starts its clang, waiting for an earlier one when
// the jobs are all busy. Safe to call from several threads at once, one
// thread per partition.
void StartPartitionJob(CompilerContext& c, PartitionJobs& jobs, const TargetInfo& ti, int32_t partition,
                       std::string& text, bool last);
// Starts what `emitted` still holds (the first partition last), waits for
// every clang and joins their objects into the unit's one object; the exit
// code. With no `emitted` (the IR writer failed) it only waits and cleans up.
int32_t FinishPartitionJobs(CompilerContext& c, PartitionJobs& jobs, LlvmEmitResult* emitted, const TargetInfo& ti);
// Starts what `emitted` still holds (the first partition last), once: what
// FinishPartitionJobs does first, for a caller with other work to do
// before it waits.
void StartLastPartitionJobs(CompilerContext& c, PartitionJobs& jobs, LlvmEmitResult& emitted, const TargetInfo& ti);
int32_t CheckObjectResult(CompilerContext& c, int32_t clangExitCode, const std::string& irPath,
                          const std::string& objectPath, int64_t expectedFormat, const std::string& triple);
// CheckObjectResult of an object made in-process: `failure` is LLVM's
// reason, "" when it reported success; `created` why the object's file
// could not be made, when that is what failed.
int32_t CheckInProcessObject(CompilerContext& c, const std::string& failure, const std::string& irPath,
                             const std::string& objectPath, int64_t expectedFormat, const std::string& triple,
                             vx::FsErrorKind created = vx::FsErrorKind::None);
// A file of the output that its folder did not take (`why`): VXA0112 for
// it with a note naming the folder, said once for the run.
void ReportUnwritableOutputFolder(CompilerContext& c, const std::string& path, vx::FsErrorKind why);
// A file beside the object (the object, or its IR) whose create failed
// with `why`: the folder named once when it takes no new file, else
// VXA0112 for the file; 5.
int32_t ReportFileNotMade(CompilerContext& c, const std::string& path, vx::FsErrorKind why);
int32_t ReapObjectJob(CompilerContext& c, int32_t index);
int32_t ReapObjectJobs(CompilerContext& c);
void DeleteTempFiles(CompilerContext& c, const TextList& paths);
int32_t BuildStaticLibrary(CompilerContext& c, const TextList& linkInputs, const TextList& tempFiles);
int32_t LinkProgram(CompilerContext& c, const TextList& linkInputs, const TargetInfo& ti, const TextList& tempFiles);
// The link of a run with link inputs: archive or link (skipped when the link
// record says the output is up to date), then the "artifact" event.
int32_t LinkOutputs(CompilerContext& c, UnitPlan* plan, const TextList& arguments, const TextList& linkInputs,
                    const TextList& tempFiles);

}  // namespace vexa
