// Unoptimised object code made inside the compiler's process: LLVM's C
// interface, loaded from libLLVM at run time, on a pool of worker threads,
// each with its own LLVMContext and target machine kept across the jobs it
// takes. It does for one IR text what `clang -c -O0` does on this host's
// own target, without a process start per object. When the library cannot
// be loaded the caller compiles through clang instead.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace vx {
enum class FsErrorKind : int;
}

namespace vexa {

// LLVM's target registry takes no lock, and two writers share it in this
// process: the loading below, which registers the x86-64 target, and
// libclang's index creation, which registers every target. Two
// registrations at once can drop targets from it ("No available targets
// are compatible with triple"), so each writer holds this while it runs.
std::mutex& LlvmTargetRegistryLock();

// One object to make.
struct LlvmObjectJob {
  std::string text;        // the IR (taken); empty: read it from `irPath`
  std::string irPath;      // the IR's file name, as messages name it
  std::string objectPath;  // where the object goes
  std::string triple;
};

// Whether objects can be made in this process: libLLVM loaded (once; the
// file VEXA_LIBLLVM names when set, else LLVM 19's) with its x86-64 target.
bool InProcessCodegenAvailable();
// Starts the first worker thread, when none runs yet, which loads the
// library and makes its LLVM for `triple` while the caller goes on (the
// front end of a unit whose objects will be made here).
void PrepareLlvmObjects(const std::string& triple);
// Returns once a worker readied by PrepareLlvmObjects has loaded the
// library: a process must not end while it loads, since the library's exit
// handlers would then tear down what its loading is still making.
void AwaitLlvmLoad();
// Whether the module of a finished job is kept until its worker takes
// another job or ReleaseFinishedModules asks, instead of being torn down
// at once: for a process that ends after its compile, where that would
// be a tenth of code generation's time spent just before the end, which
// frees it all. What is kept at the end is left to it.
void KeepFinishedModules(bool keep);
// The kept modules torn down, each by its worker, while the caller goes
// on (to a link, or to another unit's front end).
void ReleaseFinishedModules();
// Queues the job for the worker threads, starting more of them up to
// `threads`; the ticket to wait for.
int64_t StartLlvmObject(LlvmObjectJob job, int32_t threads);
// Waits for a started job: "" when its object was written, else why not
// (LLVM's message). A ticket that was never started answers at once.
// `created`, when asked for, is why the object's file could not be made
// (None when it was, or the job failed before).
std::string WaitLlvmObject(int64_t ticket, vx::FsErrorKind* created = nullptr);

}  // namespace vexa
