#include "src/driver/unit_builds.h"

#include <cstdio>
#include <set>

#include "platform/fs.h"
#include "platform/interrupt.h"
#include "platform/os.h"
#include "platform/process.h"
#include "src/base/diag_ids.h"
#include "src/base/paths.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/driver/driver.h"
#include "src/driver/link.h"
#include "src/driver/ppconfig.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/toolchain.h"
#include "src/toolchain/unit_cache.h"
#include "src/run/context.h"

namespace vexa {

int32_t RunUnitJobs(CompilerContext& c, const UnitPlan& plan, const std::vector<int32_t>& units,
                    std::vector<uint8_t>& skip) {
  skip.assign(units.size(), 0);
  if (plan.cacheDir.empty() || units.size() < 2 || c.options.run.buildOnlyUnit > 0) return 0;
  const int32_t limit = JobCount();
  if (limit <= 1) return 0;
  std::vector<size_t> pending;
  std::vector<std::string> keys;
  for (size_t i = 0; i < units.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i) + 1;
    keys.push_back(UnitCacheKey(c, plan, units[i], UnitHoldsMain(c, units[i], index), index == 1));
    if (!UnitEntryValid(plan, keys.back())) pending.push_back(i);
  }
  // One unit to build gains nothing from a child process.
  if (pending.size() < 2) return 0;
  // Why each was missed is said now: the jobs record their keys as the
  // unit's last, and the driver then takes their objects as hits.
  for (size_t u : pending) ExplainUnitMiss(c, plan, units[u], keys[u]);
  const std::string self = vx::ExecutablePath();
  if (self.empty()) return 0;
  // Ctrl+C reaches the jobs from the terminal; an interrupt of this process
  // alone must not leave them building on.
  vx::StopChildrenOnInterrupt();
  struct Job {
    size_t unit;
    vx::ChildProcess process;
  };
  std::vector<Job> running;
  size_t next = 0;
  bool failed = false;
  int32_t result = 0;
  while (true) {
    while (!failed && next < pending.size() && static_cast<int32_t>(running.size()) < limit) {
      const size_t u = pending[next++];
      TextList argv = {self};
      argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
      argv.insert(argv.end(), {"--build-only-unit", std::to_string(u + 1)});
      Job job{u, {}};
      std::fflush(stdout);
      if (vx::StartChild(argv, vx::ChildOutput::Discard, job.process)) running.push_back(job);
    }
    if (running.empty()) break;
    Job job = running.front();
    running.erase(running.begin());
    const int32_t code = vx::WaitChild(job.process);
    if (code < -1 || code > 5) {
      // A crashed job: its unit is not compiled again, and no job starts.
      skip[job.unit] = 1;
      result = ReportToolFailure(c, 6, kVXA0167, SourceFileName(c.sources, units[job.unit]), std::to_string(code));
      failed = true;
    } else if (code != 0) {
      // The driver compiles that unit itself and reports its diagnostics.
      failed = true;
    } else {
      skip[job.unit] = 2;
    }
  }
  return result;
}

namespace {

bool Skipped(const std::string& arg) {
  return arg == "-v" || arg == "--time-passes" || arg == "--frontend-only" || arg.rfind("--color=", 0) == 0;
}
bool SkipsNext(const std::string& arg) {
  return arg == "-o" || arg == "-x" || arg == "--diagnostics-file" || arg == "--build-only-unit" || arg == "--color";
}

}  // namespace

std::string LinkRecordPath(CompilerContext& c, const std::string& output) {
  std::string root = UsableModCacheRoot(c);
  if (root.empty()) return "";
  return JoinPath(JoinPath(root, "links"), Fnv1aHex(AsciiLower(AbsolutePath(output))) + ".link");
}

std::string LinkRecordText(CompilerContext& c, const UnitPlan& plan, const TextList& arguments,
                           const TextList& linkInputs) {
  const CompilerOptions& o = c.options;
  if (!c.buildEvents || o.output.outputPath.empty() || plan.cacheDir.empty()) return "";
  if (UsableModCacheRoot(c).empty()) return "";
  std::string self = CompilerStamp();
  if (self.empty()) return "";
  std::set<std::string> inputs(o.sources.inputs.begin(), o.sources.inputs.end());
  std::string r = "link-format 3\n";
  r += "vexa " + self + "\n";
  r += "args";
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (SkipsNext(a)) {
      ++i;
      continue;
    }
    if (Skipped(a) || inputs.count(a)) continue;
    r += " " + a;
  }
  r += "\n";
  // Objects and libraries are stamped by their bytes, as sources are: one
  // rebuilt in place keeps its path and often its size, and two builds
  // within the file system's time step (a second on some) give it the same
  // time. The runtime is the toolchain's own, which the compiler's stamp
  // already follows.
  for (const std::string& in : linkInputs) {
    const auto known = c.cachedObjectStamps.find(in);
    r += "obj " + (known != c.cachedObjectStamps.end() ? known->second : SourceStamp(LinkedObjectPath(c, in))) + "\t" +
         AbsolutePath(in) + "\n";
  }
  // The libraries and the runtime a link reads are stamped too, so that a
  // rebuilt library or runtime relinks the program.
  Toolchain tc = ToolchainFor(c);
  std::set<std::string> seen;
  TextList libs = o.link.libraries;
  libs.insert(libs.end(), c.linkLibraries.begin(), c.linkLibraries.end());
  bool coff = TargetFor(o.codegen.target).objectFormat == 0;
  for (const std::string& l : libs) {
    std::string k = coff ? AsciiLower(l) : l;
    if (coff && k.size() > 4 && k.compare(k.size() - 4, 4, ".dll") == 0) k.resize(k.size() - 4);
    if (!seen.insert("lib\t" + k).second) continue;
    r += "lib " + l + "\n";
    for (const char* form : {".so", ".a"}) {
      std::string p = FindOnLibraryPaths(tc, "lib" + l + form);
      if (!p.empty()) r += "libstamp " + SourceStamp(p) + "\t" + AbsolutePath(p) + "\n";
    }
  }
  for (const std::string& d : c.linkLibraryPaths)
    if (seen.insert("path\t" + d).second) r += "libpath " + d + "\n";
  for (const std::string& f : c.linkLibraryFiles)
    if (seen.insert("file\t" + f).second) r += "libfile " + SourceStamp(f) + "\t" + f + "\n";
  bool mt = o.link.threadSafeRuntime || c.needsThreadedRuntime;
  for (const char* name : {"vxrt0.o", mt ? "libvxrt_mt.a" : "libvxrt.a"}) {
    std::string p = FindOnLibraryPaths(tc, name);
    r += "runtime " + (p.empty() ? std::string("-\t-") : FileStamp(p)) + "\t" + (p.empty() ? name : AbsolutePath(p)) + "\n";
  }
  r += std::string("mt ") + (mt ? "1" : "0") + "\n";
  r += std::string("asan ") + (o.codegen.addressSanitizer ? "1" : "0") + "\n";
  return r;
}

bool LinkIsUpToDate(CompilerContext& c, const std::string& record) {
  if (record.empty()) return false;
  const std::string& out = c.options.output.outputPath;
  // The output is known by its bytes too: a build that writes it without a
  // record (--no-cache) or another program may put a file of the same size
  // there within the file system's time step, and that file is no product
  // of the record's inputs.
  std::string stamp = SourceStamp(out);
  if (stamp.empty()) return false;
  std::string path = LinkRecordPath(c, out);
  std::string stored;
  if (path.empty() || !IsOwnCacheEntry(ParentDir(path)) || !IsOwnCacheEntry(path) || !ReadWholeFile(path, stored))
    return false;
  std::string expected = record + "artifact " + stamp + "\n";
  if (stored != expected) return false;
  // Written again unchanged, so that the cache's trim sees it in use.
  (void)vx::WriteAtomic(path, stored).Ok();
  return true;
}

void StoreLinkRecord(CompilerContext& c, const std::string& record, bool linkSucceeded) {
  if (record.empty()) return;
  const std::string& out = c.options.output.outputPath;
  std::string path = LinkRecordPath(c, out);
  if (path.empty()) return;
  // Only the record in the cache is the compiler's; a file the user keeps
  // beside the output is left alone.
  RemoveFile(path);
  if (!linkSucceeded) return;
  std::string stamp = SourceStamp(out);
  if (stamp.empty()) return;
  (void)vx::CreateDirAll(ParentDir(path));
  (void)vx::WriteAtomic(path, record + "artifact " + stamp + "\n").Ok();
}

}  // namespace vexa
