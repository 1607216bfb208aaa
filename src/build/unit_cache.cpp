/*
 * Lets a run skip linking when nothing recorded about the link has changed. LinkRecordText
 * describes the link as text, LinkIsUpToDate compares that text plus the output's stamp with the
 * stored copy, and StoreLinkRecord replaces the copy after a link has run. An empty record means
 * no caching: the check answers false and the store does nothing. They share the cache root that
 * UsableModCacheRoot settles once and keeps in the context.
 */
#include "src/build/unit_cache.h"

#include <set>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/build/cache_store.h"
#include "src/build/toolchain.h"
#include "src/driver/context.h"
#include "src/driver/diag_ids.h"
#include "src/driver/link.h"
#include "src/driver/modresolve/paths.h"
#include "src/driver/text.h"

namespace vexa {

void FreeUnitPlan(UnitPlan& plan) { plan = UnitPlan{}; }

std::string ModCacheRootDir() {
  std::string explicitRoot = vx::GetEnvVar("VEXA_MODCACHE");
  if (!explicitRoot.empty()) return NormalizePath(explicitRoot);
  return UserCacheDir("modcache");
}

std::string UsableModCacheRoot(CompilerContext& c) {
  if (c.options.noModuleCache) return "";
  if (c.cacheRootChecked) return c.cacheRoot;
  // Set before the check, so a failed one is not repeated: later calls return the still empty
  // cacheRoot without a second diagnostic.
  c.cacheRootChecked = true;
  std::string root = ModCacheRootDir();
  std::string why = root.empty() ? std::string("no cache folder is known (set VEXA_MODCACHE or HOME)")
                                 : PrepareCacheDir(root);
  if (!why.empty()) {
    ReportDiagNoRange(c.diagnostics, kVXA0150, why);
    return "";
  }
  c.cacheRoot = root;
  return root;
}

namespace {

bool Skipped(const std::string& arg) {
  return arg == "-v" || arg == "--time-passes" || arg == "--frontend-only" || arg.rfind("--color=", 0) == 0;
}
// Options whose value is the next argument; LinkRecordText drops both.
bool SkipsNext(const std::string& arg) {
  return arg == "-o" || arg == "-x" || arg == "--diagnostics-file" || arg == "--build-only-unit" || arg == "--color";
}

}  // namespace

std::string LinkRecordPath(CompilerContext& c, const std::string& output) {
  std::string root = UsableModCacheRoot(c);
  if (root.empty()) return "";
  // The absolute path makes a relative and a full spelling of one output share a record, and
  // lower-casing does the same for ASCII case.
  return JoinPath(JoinPath(root, "links"), Fnv1aHex(AsciiLower(AbsolutePath(output))) + ".link");
}

std::string LinkRecordText(CompilerContext& c, const UnitPlan& plan, const TextList& arguments,
                           const TextList& linkInputs) {
  const CompilerOptions& o = c.options;
  if (!c.buildEvents || o.outputPath.empty() || plan.cacheDir.empty()) return "";
  if (UsableModCacheRoot(c).empty()) return "";
  std::string self = CompilerStamp();
  if (self.empty()) return "";
  std::set<std::string> inputs(o.inputs.begin(), o.inputs.end());
  std::string r = "link-format 2\n";
  r += "vexa " + self + "\n";
  r += "args";
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // With main.ve as an input, "-o app main.ve -O2" is recorded as "args -O2". Inputs are left
    // out by name because the stamped obj lines stand for their content.
    if (SkipsNext(a)) {
      ++i;
      continue;
    }
    if (Skipped(a) || inputs.count(a)) continue;
    r += " " + a;
  }
  r += "\n";
  for (const std::string& in : linkInputs) r += "obj " + FileStamp(in) + "\t" + AbsolutePath(in) + "\n";
  // The libraries and the runtime a link reads are stamped too, so that a
  // rebuilt library or runtime relinks the program.
  Toolchain tc = ToolchainFor(c);
  // One set serves libraries, paths and files; the prefix before the tab keeps equal names of
  // different kinds apart.
  std::set<std::string> seen;
  TextList libs = o.libraries;
  libs.insert(libs.end(), c.linkLibraries.begin(), c.linkLibraries.end());
  bool coff = TargetFor(o.target).objectFormat == 0;
  for (const std::string& l : libs) {
    std::string k = coff ? AsciiLower(l) : l;
    // For COFF, "User32.dll" and "user32" both give the key "user32", so only the first is
    // recorded, in its own spelling.
    if (coff && k.size() > 4 && k.compare(k.size() - 4, 4, ".dll") == 0) k.resize(k.size() - 4);
    if (!seen.insert("lib\t" + k).second) continue;
    r += "lib " + l + "\n";
    for (const char* form : {".so", ".a"}) {
      std::string p = FindOnLibraryPaths(tc, "lib" + l + form);
      if (!p.empty()) r += "libstamp " + FileStamp(p) + "\t" + AbsolutePath(p) + "\n";
    }
  }
  for (const std::string& d : c.linkLibraryPaths)
    if (seen.insert("path\t" + d).second) r += "libpath " + d + "\n";
  for (const std::string& f : c.linkLibraryFiles)
    if (seen.insert("file\t" + f).second) r += "libfile " + FileStamp(f) + "\t" + f + "\n";
  bool mt = o.threadSafeRuntime || c.needsThreadedRuntime;
  for (const char* name : {"vxrt0.o", mt ? "libvxrt_mt.a" : "libvxrt.a"}) {
    std::string p = FindOnLibraryPaths(tc, name);
    // A runtime file that is not found still gets a line, with a placeholder stamp, so its later
    // appearance changes the record.
    r += "runtime " + (p.empty() ? std::string("-\t-") : FileStamp(p)) + "\t" + (p.empty() ? name : AbsolutePath(p)) + "\n";
  }
  r += std::string("mt ") + (mt ? "1" : "0") + "\n";
  r += std::string("asan ") + (o.addressSanitizer ? "1" : "0") + "\n";
  return r;
}

bool LinkIsUpToDate(CompilerContext& c, const std::string& record) {
  if (record.empty()) return false;
  const std::string& out = c.options.outputPath;
  std::string stamp = FileStamp(out);
  if (stamp.empty()) return false;
  std::string path = LinkRecordPath(c, out);
  std::string stored;
  if (path.empty() || !ReadWholeFile(path, stored)) return false;
  // The artifact line ties the record to the output itself: a program replaced or altered since
  // its link no longer matches and is linked again.
  std::string expected = record + "artifact " + stamp + "\n";
  if (stored != expected) return false;
  // Written again unchanged, so that the cache's trim sees it in use.
  (void)WriteFileAtomic(path, stored, 0);
  return true;
}

void StoreLinkRecord(CompilerContext& c, const std::string& record, bool linkSucceeded) {
  if (record.empty()) return;
  const std::string& out = c.options.outputPath;
  std::string path = LinkRecordPath(c, out);
  if (path.empty()) return;
  // Only the record in the cache is the compiler's; a file the user keeps
  // beside the output is left alone.
  RemoveFile(path);
  // The old record is already gone here, so a failed link cannot pass as up to date on the next
  // run.
  if (!linkSucceeded) return;
  std::string stamp = FileStamp(out);
  if (stamp.empty()) return;
  (void)vx::CreateDirAll(ParentDir(path));
  (void)WriteFileAtomic(path, record + "artifact " + stamp + "\n", 0);
}

}  // namespace vexa
