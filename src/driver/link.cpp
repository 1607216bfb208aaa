#include "src/driver/link.h"

#include <algorithm>

#include "platform/disk_space.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/interrupt.h"
#include "platform/os.h"
#include "src/backend/objinfo.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/events.h"
#include "src/toolchain/llvm_codegen.h"
#include "src/toolchain/toolchain.h"
#include "src/toolchain/unit_cache.h"
#include "src/driver/unit_builds.h"
#include "src/driver/driver.h"
#include "src/base/diag_ids.h"
#include "src/base/paths.h"
#include "src/base/text.h"

namespace vexa {

namespace {

size_t FileNameStart(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool EndsWithLower(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && AsciiLower(s.substr(s.size() - suffix.size())) == suffix;
}

void Say(const std::string& line) { (void)WriteToStdout(line); }

}  // namespace

std::string FileStem(std::string_view path) {
  std::string_view name = path.substr(FileNameStart(path));
  size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
  return std::string(name);
}

std::string StripExtension(std::string_view path) {
  size_t start = FileNameStart(path);
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start || dot == 0) return std::string(path);
  return std::string(path.substr(0, dot));
}

std::string ObjectStem(std::string_view path) {
  std::string name(path.substr(FileNameStart(path)));
  if (EndsWithLower(name, ".o")) name.resize(name.size() - 2);
  return name;
}

std::string OutputSuffix_(const CompilerOptions& o) {
  if (o.output.outputKind == 2) return ".a";
  int64_t os = TargetOs(o.codegen.target);
  if (o.output.outputKind == 1) {
    if (o.app.buildApp) return o.app.appBundle ? ".aab" : ".apk";
    switch (os) {
      case 0: return ".dll";
      case 2: return ".dylib";
      case 1:
      case 3: return ".so";
      default: InternalErrorNoCase("OutputSuffix_", o.codegen.target);
    }
  }
  return TargetIsWindows(o.codegen.target) ? ".exe" : "";
}

std::string DefaultOutputName(const CompilerOptions& o) {
  if (o.output.compileOnly || o.sources.inputs.empty()) return "";
  std::string stem = StripExtension(o.sources.inputs.front());
  if (stem.empty()) return "";
  bool libPrefix =
      o.output.outputKind == 2 || (o.output.outputKind == 1 && !TargetIsWindows(o.codegen.target) && !o.app.buildApp);
  if (libPrefix) {
    size_t start = FileNameStart(stem);
    stem.insert(start, "lib");
  }
  return stem + OutputSuffix_(o);
}

Toolchain ToolchainFor(CompilerContext& c) {
  const CompilerOptions& o = c.options;
  TextList paths = o.link.libraryPaths;
  paths.insert(paths.end(), c.linkLibraryPaths.begin(), c.linkLibraryPaths.end());
  paths.insert(paths.end(), o.link.defaultLibraryPaths.begin(), o.link.defaultLibraryPaths.end());
  Toolchain tc;
  FindClang(tc, "", paths);
  tc.verbose = o.run.verbose;
  tc.addressSanitizer = o.codegen.addressSanitizer;
  return tc;
}

int32_t CheckObjectResult(CompilerContext& c, int32_t clangExitCode, const std::string& irPath,
                          const std::string& objectPath, int64_t expectedFormat, const std::string& triple) {
  if (clangExitCode != 0) return ReportToolFailure(c, 5, kVXA0113, irPath, std::to_string(clangExitCode));
  if (!vx::IsRegularFile(objectPath)) return ReportToolFailure(c, 5, kVXA0962, objectPath);
  bool isObject = false;
  int64_t format = ReadObjectFormat(objectPath, isObject);
  if (format >= 0 && format != expectedFormat)
    return ReportToolFailure(c, 5, kVXA0114, objectPath, ObjFormatName(format), triple);
  return 0;
}

void ReportUnwritableOutputFolder(CompilerContext& c, const std::string& path, vx::FsErrorKind why) {
  // Every later unit would meet the same folder. Left to clang, each
  // unit's object would fail on its own, and read as a fault of the
  // compiler.
  if (c.outputFolderRefused) return;
  c.outputFolderRefused = true;
  const int32_t before = ErrorCount(c.diagnostics);
  ReportDiagNoRange(c.diagnostics, kVXA0112, path);
  AddRelatedNote(c.diagnostics, kVXA0900, SourceRange{},
                 "the folder '" + ParentDir(path) + "' cannot be written: " + std::string(vx::FsErrorText(why)));
  c.toolErrorCount += ErrorCount(c.diagnostics) - before;
  FlushDiagnostics(c.diagnostics);
}

namespace {

// Whether a create that failed with `why` failed for its folder: a name
// that is a folder, or too long, is the file's own.
bool FolderTakesNoNewFile(vx::FsErrorKind why) {
  return why == vx::FsErrorKind::AccessDenied || why == vx::FsErrorKind::ReadOnly || why == vx::FsErrorKind::NoSpace;
}

}  // namespace

int32_t ReportFileNotMade(CompilerContext& c, const std::string& path, vx::FsErrorKind why) {
  if (!FolderTakesNoNewFile(why)) return ReportToolFailure(c, 5, kVXA0112, path);
  ReportUnwritableOutputFolder(c, path, why);
  return 5;
}

int32_t CheckInProcessObject(CompilerContext& c, const std::string& failure, const std::string& irPath,
                             const std::string& objectPath, int64_t expectedFormat, const std::string& triple,
                             vx::FsErrorKind created) {
  if (!failure.empty() && FolderTakesNoNewFile(created)) return ReportFileNotMade(c, objectPath, created);
  // An object whose folder is missing (an -o into a folder nobody made) is
  // a file that cannot be written, as the IR file is when clang makes the
  // object; it is no failure of the code generator, and is not named one.
  if (!failure.empty() && !vx::IsDirectory(ParentDir(objectPath)))
    return ReportToolFailure(c, 5, kVXA0112, objectPath);
  if (!failure.empty()) return ReportToolFailure(c, 5, kVXA0113, irPath, failure);
  return CheckObjectResult(c, 0, irPath, objectPath, expectedFormat, triple);
}

int32_t ReapObjectJob(CompilerContext& c, int32_t index) {
  ObjectJobQueue& q = c.objectJobs;
  size_t k = static_cast<size_t>(index);
  if (k >= q.processes.size()) return 0;
  double t = NowSeconds();
  if (k < q.tickets.size() && q.tickets[k] != 0) {
    vx::FsErrorKind created = vx::FsErrorKind::None;
    std::string failure = WaitLlvmObject(q.tickets[k], &created);
    q.inProcessBytes -= q.irBytes[k];
    AddPassTime(c.passTimes, 14, t);
    c.inProcessSeconds += NowSeconds() - q.startSeconds[k];
    c.objectsInProcess++;
    if (failure.empty() && !q.keepTemps) RemoveFile(q.irPaths[k]);
    return CheckInProcessObject(c, failure, q.irPaths[k], q.objectPaths[k], q.formats[k], q.triples[k], created);
  }
  int32_t code = WaitProcess(q.processes[k]);
  AddPassTime(c.passTimes, 12, t);
  c.clangSeconds += NowSeconds() - q.startSeconds[k];
  c.objectsCompiled++;
  if (code == 0 && !q.keepTemps) RemoveFile(q.irPaths[k]);
  return CheckObjectResult(c, code, q.irPaths[k], q.objectPaths[k], q.formats[k], q.triples[k]);
}

int32_t ReapObjectJobs(CompilerContext& c) {
  ObjectJobQueue& q = c.objectJobs;
  int32_t result = 0;
  while (q.nextToReap < static_cast<int32_t>(q.processes.size())) {
    int32_t r = ReapObjectJob(c, q.nextToReap++);
    if (result == 0) result = r;
  }
  return result;
}

namespace {

// The output as it was before a link, and the linker's temporary files
// ("<output name>.tmp..." beside it) that were there already.
struct LinkOutputBefore {
  vx::FileFacts output;
  std::vector<std::string> temps;
};

std::string FolderOf(const std::string& path) {
  const size_t start = FileNameStart(path);
  return start == 0 ? std::string(".") : path.substr(0, start);
}

std::vector<std::string> LinkerTempFiles(const std::string& output) {
  std::vector<std::string> out;
  const std::string folder = FolderOf(output);
  const std::string prefix = output.substr(FileNameStart(output)) + ".tmp";
  auto entries = vx::ListDirectory(folder);
  if (!entries) return out;
  for (const vx::DirEntry& e : entries.Value())
    if (e.isFile && !e.isLink && e.name.size() > prefix.size() && e.name.compare(0, prefix.size(), prefix) == 0)
      out.push_back(JoinPath(folder, e.name));
  return out;
}

LinkOutputBefore NoteLinkOutput(const std::string& output) {
  return {vx::QueryFile(output, false), LinkerTempFiles(output)};
}

// A failed link leaves nothing a later step could take for its result: an
// output it wrote (partly) goes, and so do the temporary files the linker
// left when it broke off (a linker ended by a signal does not remove them).
void RemoveLinkLeftovers(const std::string& output, const LinkOutputBefore& before) {
  const vx::FileFacts now = vx::QueryFile(output, false);
  if (now.exists && now.isRegular &&
      (!before.output.exists || now.inode != before.output.inode || now.size != before.output.size ||
       now.writeTicks != before.output.writeTicks))
    RemoveFile(output);
  for (const std::string& t : LinkerTempFiles(output))
    if (std::find(before.temps.begin(), before.temps.end(), t) == before.temps.end()) RemoveFile(t);
}

// Whether the output's device has less room than the files a step reads
// take together (for a link the objects, the startup object and the
// libraries; for an archive its objects: no more than that goes into what
// it makes): then that is why the step failed, whatever the tool said (a
// linker that writes through a mapping is ended by a signal instead of an
// error). Asked before the leftovers go, which a partial output still holds.
bool RanOutOfRoom(const std::vector<std::string>& reads, const std::string& output) {
  uint64_t free = 0;
  if (!vx::FreeBytesAt(FolderOf(output), free)) return false;
  uint64_t read = 0;
  for (const std::string& r : reads)
    if (r != output) read += vx::QueryFile(r).size;
  return free < read;
}

// The reads of a link are the files its command names.
bool LinkRanOutOfRoom(Toolchain& tc, const TargetInfo& ti, const TextList& inputs, const std::string& output) {
  int32_t problem = 0;
  const std::vector<std::string> argv = LinkCommand(tc, ti, inputs, output, problem);
  return !argv.empty() && RanOutOfRoom(std::vector<std::string>(argv.begin() + 1, argv.end()), output);
}

// The exit code of a failed step, with the want of room when that is why.
std::string FailedExit(int32_t code, bool outOfRoom) {
  return std::to_string(code) + (outOfRoom ? ": " + std::string(vx::FsErrorText(vx::FsErrorKind::NoSpace)) : "");
}

// The output of the last good build, kept while a step makes the next:
// given back unless the step is marked done.
class KeptOutput {
 public:
  explicit KeptOutput(const std::string& output) : output_(output), kept_(KeepPreviousOutput(output)) {}
  ~KeptOutput() { EndKeptOutput(output_, kept_, !done_); }
  KeptOutput(const KeptOutput&) = delete;
  KeptOutput& operator=(const KeptOutput&) = delete;
  void Done() { done_ = true; }

 private:
  std::string output_, kept_;
  bool done_ = false;
};

}  // namespace

void DeleteTempFiles(CompilerContext& c, const TextList& paths) {
  if (c.options.output.keepTemps) return;
  for (const std::string& p : paths) RemoveFile(p);
}

int32_t BuildStaticLibrary(CompilerContext& c, const TextList& linkInputs, const TextList& tempFiles) {
  Toolchain tc = ToolchainFor(c);
  if (!tc.found) return ReportToolFailure(c, 3, kVXA0111, tc.failure);
  std::string why = FindLlvmAr(tc);
  if (!why.empty()) return ReportToolFailure(c, 3, kVXA0111, why);
  KeptOutput previous(c.options.output.outputPath);
  int32_t code = CreateArchive(tc, linkInputs, c.options.output.outputPath);
  if (code != 0)
    return ReportToolFailure(c, 5, kVXA0115, FailedExit(code, RanOutOfRoom(linkInputs, c.options.output.outputPath)));
  previous.Done();
  DeleteTempFiles(c, tempFiles);
  return 0;
}

int32_t LinkProgram(CompilerContext& c, const TextList& linkInputs, const TargetInfo& ti, const TextList& tempFiles) {
  const CompilerOptions& o = c.options;
  Toolchain tc = ToolchainFor(c);
  if (!tc.found) return ReportToolFailure(c, 3, kVXA0111, tc.failure);
  tc.libraries = o.link.libraries;
  tc.libraries.insert(tc.libraries.end(), c.linkLibraries.begin(), c.linkLibraries.end());
  tc.libraryFiles = c.linkLibraryFiles;
  if (TargetLayoutFor(o.codegen.target).msvc) {
    for (const std::string& f : tc.libraryFiles)
      if (f.size() > 4 && EndsWithLower(f, ".dll"))
        return ReportToolFailure(c, 5, kVXA0172, f, "linking for windows-x86_64 needs its system libraries, which this machine lacks");
  }
  tc.linkerOptions = o.link.linkerOptions;
  tc.strip = !o.codegen.debugInfo && !o.codegen.addressSanitizer;
  tc.threadedRuntime = o.link.threadSafeRuntime || c.needsThreadedRuntime;
  tc.guiSubsystem = o.codegen.guiSubsystem;
  tc.stackBytes = o.codegen.stackBytes;
  tc.optimiseForSize = o.codegen.optimiseForSize;
  tc.sharedLibrary = o.output.outputKind == 1;
  tc.noRunPath = o.link.noRunPath;
  tc.app = o.app.buildApp;
  if (o.app.buildApp)
    return ReportToolFailure(c, 5, kVXA0196, o.output.outputPath,
                             "Android packaging needs the Android SDK and NDK, which this machine lacks");
  const LinkOutputBefore before = NoteLinkOutput(o.output.outputPath);
  KeptOutput previous(o.output.outputPath);
  int32_t code = LinkExe(tc, ti, linkInputs, o.output.outputPath);
  if (code == kLinkNoTargetLibraries || code == kLinkNoLinker) return ReportToolFailure(c, 5, kVXA0111, tc.failure);
  if (code == kLinkNoStartupObject)
    return ReportToolFailure(c, 5, kVXA0111, "the runtime's startup object (vxrt0.o) is on no library path -- add one with -p");
  if (code != 0) {
    const std::string why = FailedExit(code, LinkRanOutOfRoom(tc, ti, linkInputs, o.output.outputPath));
    RemoveLinkLeftovers(o.output.outputPath, before);
    DeleteTempFiles(c, tempFiles);
    return ReportToolFailure(c, 5, kVXA0116, why);
  }
  previous.Done();
  DeleteTempFiles(c, tempFiles);
  return 0;
}

int32_t LinkOutputs(CompilerContext& c, UnitPlan* plan, const TextList& arguments, const TextList& linkInputs,
                    const TextList& tempFiles) {
  const CompilerOptions& o = c.options;
  if (linkInputs.empty()) return 0;
  // What code generation kept goes while the linker runs.
  ReleaseFinishedModules();
  // A build stopped by a kill (the IDE's Stop, a closed terminal) could not
  // take its objects away; the next build of the output does.
  RemoveDeadBuildTemporaries(o.output.outputPath);
  TargetInfo ti = TargetFor(o.codegen.target);
  int32_t code;
  double t = NowSeconds();
  // The archive step, like the link, is skipped when nothing it reads
  // changed: a rebuilt archive would relink every program that uses it.
  std::string record = plan ? LinkRecordText(c, *plan, arguments, linkInputs) : std::string();
  if (LinkIsUpToDate(c, record)) {
    if (o.run.verbose) Say("link: " + o.output.outputPath + " is up to date\n");
    DeleteTempFiles(c, tempFiles);
    code = 0;
  } else {
    TextList reads;
    for (const std::string& input : linkInputs) reads.push_back(LinkedObjectPath(c, input));
    code = o.output.outputKind == 2 ? BuildStaticLibrary(c, reads, tempFiles) : LinkProgram(c, reads, ti, tempFiles);
    StoreLinkRecord(c, record, code == 0);
  }
  AddPassTime(c.passTimes, 13, t);
  if (code == 0)
    EventArtifact(c.buildEvents, o.output.outputKind == 2 ? "lib" : o.output.outputKind == 1 ? "dll" : "exe",
                  c.specialOutput.empty() ? o.output.outputPath : c.specialOutput);
  return code;
}

}  // namespace vexa
