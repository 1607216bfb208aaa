#include "src/toolchain/llvm_codegen.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/fs.h"
#include "platform/interrupt.h"
#include "platform/os.h"

#if VEXA_HAVE_LLVM_C
#include <llvm-c/Core.h>
#include <llvm-c/ErrorHandling.h>
#include <llvm-c/IRReader.h>
#include <llvm-c/Target.h>
#include <llvm-c/TargetMachine.h>
#endif

namespace vexa {

std::mutex& LlvmTargetRegistryLock() {
  static std::mutex lock;
  return lock;
}

#if VEXA_HAVE_LLVM_C

namespace {

// The functions of the C interface this file calls, found by name in the
// loaded library. Each member has the type of the function it names.
#define VEXA_LLVM_FUNCTIONS(X)                                                                              \
  X(LLVMContextCreate) X(LLVMContextDispose)                            \
  X(LLVMCreateMemoryBufferWithMemoryRange) X(LLVMCreateMemoryBufferWithContentsOfFile)                     \
  X(LLVMGetBufferStart) X(LLVMGetBufferSize) X(LLVMDisposeMemoryBuffer) X(LLVMParseIRInContext)            \
  X(LLVMDisposeModule) X(LLVMDisposeMessage) X(LLVMGetModuleContext) X(LLVMInitializeX86TargetInfo)        \
  X(LLVMInitializeX86Target) X(LLVMInitializeX86TargetMC) X(LLVMInitializeX86AsmPrinter)                   \
  X(LLVMGetTargetFromTriple) X(LLVMCreateTargetMachine) X(LLVMDisposeTargetMachine)                        \
  X(LLVMTargetMachineEmitToMemoryBuffer) X(LLVMGetNamedGlobal) X(LLVMGetInitializer) X(LLVMSetInitializer) \
  X(LLVMGetAggregateElement) X(LLVMConstIntGetZExtValue) X(LLVMIsNull) X(LLVMIsAConstantInt) X(LLVMTypeOf) \
  X(LLVMGetTypeKind) X(LLVMGetArrayLength2) X(LLVMPointerTypeInContext) X(LLVMArrayType2)                 \
  X(LLVMConstArray2) X(LLVMAddGlobal) X(LLVMSetLinkage) X(LLVMSetSection) X(LLVMSetAlignment)             \
  X(LLVMDeleteGlobal) X(LLVMInstallFatalErrorHandler)

struct Llvm {
#define VEXA_LLVM_MEMBER(name) decltype(&::name) name = nullptr;
  VEXA_LLVM_FUNCTIONS(VEXA_LLVM_MEMBER)
#undef VEXA_LLVM_MEMBER
  bool loaded = false;
};

// The IR file name of the job a worker thread is compiling, for the
// message of an error LLVM cannot return.
thread_local const std::string* tCurrentIr = nullptr;

// LLVM ends the process after an error it cannot return (a module its
// verifier finds broken): the compile fails with VXA0113's exit code and
// a message naming the IR, where LLVM would abort.
void OnFatalLlvmError(const char* reason) {
  std::string line = "vexa: error: LLVM failed on '" + (tCurrentIr ? *tCurrentIr : std::string("?")) +
                     "': " + (reason ? reason : "") + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  std::_Exit(5);
}

// The functions, found once LoadLlvm has run.
Llvm& TheApi() {
  static Llvm api;
  return api;
}

// Loads the library and initialises the x86-64 target once per process.
const Llvm& LoadLlvm() {
  static std::once_flag once;
  std::call_once(once, [] {
    Llvm& api = TheApi();
    bool named = false;
    std::string env = vx::GetEnvVar("VEXA_LIBLLVM", &named);
    std::vector<std::string> names;
    if (named && !env.empty()) names.push_back(env);
    else names = {"libLLVM.so.19.1", "/usr/lib/llvm-19/lib/libLLVM.so.19.1"};
    void* lib = nullptr;
    for (const std::string& n : names)
      if ((lib = vx::OpenSharedLibrary(n.c_str())) != nullptr) break;
    if (!lib) return;
    bool all = true;
#define VEXA_LLVM_FIND(name)                                                 \
    api.name = reinterpret_cast<decltype(&::name)>(vx::SharedLibrarySymbol(lib, #name)); \
    if (!api.name) all = false;
    VEXA_LLVM_FUNCTIONS(VEXA_LLVM_FIND)
#undef VEXA_LLVM_FIND
    // A library that lacks one of them is another LLVM than the one this
    // was written against: it stays loaded but unused.
    if (!all) return;
    // A C header import may be making its libclang index on another thread.
    const std::lock_guard<std::mutex> registering(LlvmTargetRegistryLock());
    api.LLVMInitializeX86TargetInfo();
    api.LLVMInitializeX86Target();
    api.LLVMInitializeX86TargetMC();
    api.LLVMInitializeX86AsmPrinter();
    api.LLVMInstallFatalErrorHandler(OnFatalLlvmError);
    api.loaded = true;
  });
  return TheApi();
}

// LLVM's message, disposed of: its first line, which names the place and
// the fault (a parse error goes on to quote the line and mark the column).
std::string TakeMessage(const Llvm& a, char* message, const char* fallback) {
  std::string text = message ? message : fallback;
  if (message) a.LLVMDisposeMessage(message);
  text = text.substr(0, text.find_first_of("\r\n"));
  return text;
}

// The target machine's options cannot ask for .init_array, so LLVM would
// place the unit's constructors and destructors in .ctors and .dtors,
// which nothing on this system runs. The lists are put in the sections
// clang's options make instead: one array per priority, in priority order,
// "." and the priority after the name unless it is the default 65535.
// False when the list is not of the form our IR writes.
bool PlaceStructors(const Llvm& a, LLVMModuleRef m, const char* listName, const char* section) {
  LLVMValueRef list = a.LLVMGetNamedGlobal(m, listName);
  if (!list) return true;
  LLVMValueRef init = a.LLVMGetInitializer(list);
  if (!init) return false;
  LLVMTypeRef type = a.LLVMTypeOf(init);
  if (a.LLVMGetTypeKind(type) != LLVMArrayTypeKind) return false;
  const uint64_t count = a.LLVMGetArrayLength2(type);
  std::vector<std::pair<uint64_t, LLVMValueRef>> entries;
  for (uint64_t i = 0; i < count; ++i) {
    LLVMValueRef entry = a.LLVMGetAggregateElement(init, static_cast<unsigned>(i));
    if (!entry) return false;
    LLVMValueRef priority = a.LLVMGetAggregateElement(entry, 0);
    LLVMValueRef function = a.LLVMGetAggregateElement(entry, 1);
    LLVMValueRef key = a.LLVMGetAggregateElement(entry, 2);
    if (!priority || !function || !a.LLVMIsAConstantInt(priority)) return false;
    // A key would put the entry in its key's comdat, which this does not do.
    if (key && !a.LLVMIsNull(key)) return false;
    // LLVM ends the list at its first null function.
    if (a.LLVMIsNull(function)) break;
    entries.emplace_back(a.LLVMConstIntGetZExtValue(priority), function);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  LLVMContextRef ctx = a.LLVMGetModuleContext(m);
  LLVMTypeRef ptr = a.LLVMPointerTypeInContext(ctx, 0);
  for (size_t from = 0; from < entries.size();) {
    size_t to = from;
    std::vector<LLVMValueRef> functions;
    while (to < entries.size() && entries[to].first == entries[from].first) functions.push_back(entries[to++].second);
    std::string name = section;
    if (entries[from].first != 65535) name += "." + std::to_string(entries[from].first);
    LLVMValueRef array = a.LLVMAddGlobal(m, a.LLVMArrayType2(ptr, functions.size()), "vexa.structors");
    a.LLVMSetInitializer(array, a.LLVMConstArray2(ptr, functions.data(), functions.size()));
    a.LLVMSetLinkage(array, LLVMPrivateLinkage);
    a.LLVMSetSection(array, name.c_str());
    a.LLVMSetAlignment(array, 8);
    from = to;
  }
  a.LLVMDeleteGlobal(list);
  return true;
}

// A worker's own LLVM: used by its thread only, kept across jobs. The
// context keeps the constants of every module it read, so it is made anew
// after this much IR.
constexpr size_t kContextRecycleBytes = size_t{512} << 20;

struct Worker {
  const Llvm& a;
  LLVMContextRef ctx = nullptr;
  LLVMTargetMachineRef tm = nullptr;
  std::string tmTriple;
  size_t bytesRead = 0;
  LLVMModuleRef finished = nullptr;
  uint64_t releasesSeen = 0;  // of the pool's `releases`

  explicit Worker(const Llvm& api) : a(api) {}
  ~Worker() {
    DisposeFinished();
    if (tm) a.LLVMDisposeTargetMachine(tm);
    if (ctx) a.LLVMContextDispose(ctx);
  }

  // The target machine of `clang -c -O0` on this host: the x86-64 baseline,
  // position-independent code (executables are PIE), no optimisation; the
  // frame pointer, unwind tables and debug information come with the IR.
  std::string Machine(const std::string& triple) {
    if (tm && tmTriple == triple) return "";
    if (tm) a.LLVMDisposeTargetMachine(tm);
    tm = nullptr;
    LLVMTargetRef target = nullptr;
    char* message = nullptr;
    if (a.LLVMGetTargetFromTriple(triple.c_str(), &target, &message))
      return TakeMessage(a, message, "no target for the triple");
    tm = a.LLVMCreateTargetMachine(target, triple.c_str(), "x86-64", "", LLVMCodeGenLevelNone, LLVMRelocPIC,
                                   LLVMCodeModelDefault);
    if (!tm) return "no target machine for '" + triple + "'";
    tmTriple = triple;
    return "";
  }

  // The context and the target machine made before the first job needs
  // them; what fails is said by that job.
  void Prepare(const std::string& triple) {
    if (!ctx) ctx = a.LLVMContextCreate();
    (void)Machine(triple);
  }

  // The module of the job that was answered last, gone.
  void DisposeFinished() {
    if (finished) a.LLVMDisposeModule(finished);
    finished = nullptr;
  }

  // Makes the job's object; its module is left in `finished`, to be
  // disposed of once the job is answered. `created` is why the object's
  // file could not be made, when that is what failed.
  std::string Run(LlvmObjectJob& job, vx::FsErrorKind& created) {
    DisposeFinished();
    if (ctx && bytesRead > kContextRecycleBytes) {
      a.LLVMContextDispose(ctx);
      ctx = nullptr;
    }
    if (!ctx) {
      ctx = a.LLVMContextCreate();
      bytesRead = 0;
    }
    std::string failure = Machine(job.triple);
    if (!failure.empty()) return failure;
    char* message = nullptr;
    LLVMMemoryBufferRef buffer = nullptr;
    if (job.text.empty()) {
      if (a.LLVMCreateMemoryBufferWithContentsOfFile(job.irPath.c_str(), &buffer, &message))
        return TakeMessage(a, message, "the IR file could not be read");
    } else {
      // The parser reads up to the terminating NUL the string keeps.
      buffer = a.LLVMCreateMemoryBufferWithMemoryRange(job.text.data(), job.text.size(), job.irPath.c_str(), 1);
    }
    bytesRead += job.text.empty() ? a.LLVMGetBufferSize(buffer) : job.text.size();
    LLVMModuleRef module = nullptr;
    // The parse takes the buffer, whether it succeeds or not.
    const bool parseFailed = a.LLVMParseIRInContext(ctx, buffer, &module, &message) != 0;
    std::string().swap(job.text);
    if (parseFailed) return TakeMessage(a, message, "the IR could not be parsed");
    if (!PlaceStructors(a, module, "llvm.global_ctors", ".init_array") ||
        !PlaceStructors(a, module, "llvm.global_dtors", ".fini_array")) {
      a.LLVMDisposeModule(module);
      return "a constructor or destructor list of an unknown form";
    }
    LLVMMemoryBufferRef object = nullptr;
    const bool emitFailed = a.LLVMTargetMachineEmitToMemoryBuffer(tm, module, LLVMObjectFile, &message, &object) != 0;
    finished = module;
    if (emitFailed) return TakeMessage(a, message, "no object code was made");
    std::string_view bytes(a.LLVMGetBufferStart(object), a.LLVMGetBufferSize(object));
    // Made in one step with respect to an interrupt: a handler that removes
    // the build's files just before would otherwise miss it.
    vx::FsError error;
    auto written = vx::AsOneInterruptStep([&] { return vx::WriteNewFile(job.objectPath, bytes, 0644, &error); });
    a.LLVMDisposeMemoryBuffer(object);
    if (!written.Ok() && error.op == "open") created = error.kind;
    if (!written.Ok()) return "'" + job.objectPath + "' could not be written: " + written.Failure();
    return "";
  }
};

// The jobs waiting, the threads taking them and the answers not yet
// collected. Made once and never destroyed: its threads wait on it when
// idle and end when the process exits (StopWorkers). Each worker's LLVM
// stays in `workers`, where the process's end finds it, rather than being
// torn down as the process ends anyway.
struct Pool {
  std::mutex lock;
  std::condition_variable queued, finished;
  std::deque<std::pair<int64_t, LlvmObjectJob>> waiting;
  // Of finished jobs: the failure ("" for none) and why the object's
  // file could not be made.
  std::unordered_map<int64_t, std::pair<std::string, vx::FsErrorKind>> answers;
  std::unordered_set<int64_t> unanswered;            // queued or running
  int64_t nextTicket = 1;
  bool stopping = false;
  // Whether a finished job's module is kept (KeepFinishedModules), and how
  // many times the kept ones were asked to go.
  bool keepFinished = false;
  // A readied worker is loading the library, which it then arranges for
  // the workers to stop before (StopWorkers) at the process's end.
  bool loading = false;
  uint64_t releases = 0;
  std::vector<std::thread> threads;
  std::vector<std::unique_ptr<Worker>> workers;
};

Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

// At exit the idle workers end and are joined (a job under way is
// finished first; jobs nobody waits for any more are dropped). No thread
// of LLVM's is left running while the process ends: the leak check of a
// sanitizer build, which reads every live thread's dynamic thread-local
// blocks, crashes on the ones libLLVM gives them.
void StopWorkers() {
  Pool& pool = ThePool();
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> hold(pool.lock);
    pool.stopping = true;
    threads.swap(pool.threads);
  }
  pool.queued.notify_all();
  for (std::thread& t : threads) {
    // exit() called on a worker (LLVM's fatal error) cannot join itself.
    if (t.get_id() == std::this_thread::get_id()) t.detach();
    else t.join();
  }
}

// The C library gives each thread a heap of its own and grows it by what
// each allocation lacks, a system call each time: LLVM's many small
// allocations made it thousands of calls per job, each also splitting the
// process's map of its memory. Blocks taken and given back at once grow
// the heap in one step to nearly the most it can be (64 MB; each block
// stays below the size the library maps on its own); their pages are the
// system's until they are used.
void ReserveThreadHeap() {
  constexpr size_t kBlock = size_t{30} << 20;
  void* volatile first = std::malloc(kBlock);
  void* volatile second = std::malloc(kBlock);
  std::free(second);
  std::free(first);
}

// `triple`: the target whose machine the worker makes before its first
// job arrives ("" none), along with the library itself when it is not
// loaded yet; the thread that starts the worker goes on meanwhile.
void WorkerLoop(Pool& pool, Worker& worker, std::string triple) {
  ReserveThreadHeap();
  if (!triple.empty()) {
    const bool loaded = LoadLlvm().loaded;
    {
      // Exit handlers run newest first: registered once the library has
      // registered its own, the workers stop before it is torn down.
      std::lock_guard<std::mutex> hold(pool.lock);
      std::atexit(StopWorkers);
      pool.loading = false;
    }
    pool.finished.notify_all();
    if (loaded) worker.Prepare(triple);
  }
  std::unique_lock<std::mutex> hold(pool.lock);
  // A kept module goes when it is asked to: torn down outside the lock.
  auto release = [&] {
    worker.releasesSeen = pool.releases;
    hold.unlock();
    worker.DisposeFinished();
    hold.lock();
  };
  for (;;) {
    pool.queued.wait(hold, [&] {
      return pool.stopping || !pool.waiting.empty() || (worker.finished && worker.releasesSeen != pool.releases);
    });
    // What is kept at the end is left to the process's end.
    if (pool.stopping) return;
    if (pool.waiting.empty()) {
      release();
      continue;
    }
    auto [ticket, job] = std::move(pool.waiting.front());
    pool.waiting.pop_front();
    hold.unlock();
    tCurrentIr = &job.irPath;
    vx::FsErrorKind created = vx::FsErrorKind::None;
    std::string answer = worker.Run(job, created);
    tCurrentIr = nullptr;
    job = LlvmObjectJob{};
    hold.lock();
    pool.unanswered.erase(ticket);
    pool.answers[ticket] = {std::move(answer), created};
    pool.finished.notify_all();
    // The waiter goes on to the next step (the objects joined) while the
    // module is torn down, which takes a tenth of the job's time.
    if (!pool.keepFinished) release();
  }
}

// Starts a worker thread; the pool's lock is held. The first one arranges
// for the workers to end with the process.
void StartWorker(Pool& pool, std::string triple) {
  // A worker started for a job finds the library loaded: its handlers are
  // older than this one.
  if (pool.threads.empty() && triple.empty()) std::atexit(StopWorkers);
  pool.workers.push_back(std::make_unique<Worker>(TheApi()));
  pool.threads.emplace_back(WorkerLoop, std::ref(pool), std::ref(*pool.workers.back()), std::move(triple));
}

}  // namespace

bool InProcessCodegenAvailable() { return LoadLlvm().loaded; }

int64_t StartLlvmObject(LlvmObjectJob job, int32_t threads) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  const int64_t ticket = pool.nextTicket++;
  if (!LoadLlvm().loaded) {
    pool.answers[ticket] = {"the LLVM library is not loaded", vx::FsErrorKind::None};
    return ticket;
  }
  pool.waiting.emplace_back(ticket, std::move(job));
  pool.unanswered.insert(ticket);
  if (!pool.stopping && pool.threads.size() < static_cast<size_t>(std::max(threads, 1))) StartWorker(pool, "");
  pool.queued.notify_one();
  return ticket;
}

void KeepFinishedModules(bool keep) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  pool.keepFinished = keep;
}

void ReleaseFinishedModules() {
  Pool& pool = ThePool();
  {
    std::lock_guard<std::mutex> hold(pool.lock);
    if (pool.threads.empty()) return;
    pool.releases++;
  }
  pool.queued.notify_all();
}

namespace {

// At the process's end while a readied worker still loads the library:
// waits for the load, so that the library's exit handlers and StopWorkers,
// registered meanwhile, run (newest first) after this one. Handlers newer
// than this one may run before it, which AwaitLlvmLoad spares the ordinary
// end of a process.
void WaitForLoad() {
  Pool& pool = ThePool();
  std::unique_lock<std::mutex> hold(pool.lock);
  pool.finished.wait(hold, [&] { return !pool.loading; });
}

}  // namespace

void AwaitLlvmLoad() { WaitForLoad(); }

void PrepareLlvmObjects(const std::string& triple) {
  if (triple.empty()) return;
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  if (pool.stopping || !pool.threads.empty()) return;
  std::atexit(WaitForLoad);
  pool.loading = true;
  StartWorker(pool, triple);
}

std::string WaitLlvmObject(int64_t ticket, vx::FsErrorKind* created) {
  Pool& pool = ThePool();
  std::unique_lock<std::mutex> hold(pool.lock);
  if (created) *created = vx::FsErrorKind::None;
  if (!pool.unanswered.count(ticket) && !pool.answers.count(ticket)) return "no such job";
  pool.finished.wait(hold, [&] { return pool.answers.count(ticket) != 0; });
  auto [answer, made] = std::move(pool.answers[ticket]);
  pool.answers.erase(ticket);
  if (created) *created = made;
  return answer;
}

#else  // built without LLVM's C headers: always through clang

bool InProcessCodegenAvailable() { return false; }
void PrepareLlvmObjects(const std::string&) {}
void KeepFinishedModules(bool) {}
void AwaitLlvmLoad() {}
void ReleaseFinishedModules() {}
int64_t StartLlvmObject(LlvmObjectJob, int32_t) { return 0; }
std::string WaitLlvmObject(int64_t, vx::FsErrorKind* created) {
  if (created) *created = vx::FsErrorKind::None;
  return "no in-process code generation in this build";
}

#endif

}  // namespace vexa
