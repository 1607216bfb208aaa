#include "src/toolchain/unit_cache.h"

#include <cstdlib>
#include <set>

#include "platform/fs.h"
#include "platform/host.h"
#include "platform/os.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/cache_trim.h"
#include "src/toolchain/toolchain.h"
#include "src/run/context.h"
#include "src/run/module_table.h"
#include "src/base/diag_ids.h"
#include "src/base/source.h"
#include "src/base/diagnostics.h"
#include "src/base/diag_catalogue.h"
#include "src/base/paths.h"
#include "src/base/text.h"

namespace vexa {

void FreeUnitPlan(UnitPlan& plan) { plan = UnitPlan{}; }

void ExplainUnitBuild(const CompilerContext& c, const std::string& line) {
  if (!c.options.run.verbose) return;
  (void)WriteToStdout(line + "\r\n");
}

namespace {

std::string EntryDir(const UnitPlan& plan, const std::string& key) { return JoinPath(plan.cacheDir, Fnv1aHex(key)); }

std::string NamesDir(const UnitPlan& plan) { return JoinPath(plan.cacheDir, "names"); }
std::string LastKeyName(const std::string& name) { return Fnv1aHex(name) + ".key"; }

// An entry's files are read without following links, from folders only
// this user may change, and each must hash to what the entry's sums.txt,
// written just before its key, says: a file changed or swapped after it was
// stored is a miss.
constexpr const char* kSums = "sums.txt";

std::string SumOf(const std::string& sums, const std::string& name) {
  const std::string head = name + "\t";
  for (size_t from = 0; from < sums.size();) {
    size_t nl = sums.find('\n', from);
    if (nl == std::string::npos) nl = sums.size();
    if (sums.compare(from, head.size(), head) == 0) return sums.substr(from + head.size(), nl - from - head.size());
    from = nl + 1;
  }
  return "";
}

bool ReadEntryFile(const std::string& dir, const std::string& sums, const std::string& name, std::string& out) {
  const std::string sum = SumOf(sums, name);
  if (sum.empty()) return false;
  auto bytes = vx::ReadPrivateFile(dir, name);
  if (!bytes || Fnv1aHex(bytes.Value()) != sum) return false;
  out = std::move(bytes).Value();
  return true;
}

// What the link record says of a stored object: its size and the sum its
// entry keeps, as ContentStamp would make them from its bytes.
std::string ObjectStamp(size_t size, const std::string& sums) { return std::to_string(size) + "\t" + SumOf(sums, "obj.o"); }

bool ReadSums(const std::string& dir, std::string& sums) {
  auto bytes = vx::ReadPrivateFile(dir, kSums);
  if (!bytes) return false;
  sums = std::move(bytes).Value();
  return true;
}

// Every "stamp TAB path" line still matches its file's SourceStamp (its
// bytes, not its time); every "- TAB - TAB path" line still names nothing.
bool StampsHold(const std::string& deps) {
  size_t from = 0;
  while (from < deps.size()) {
    size_t nl = deps.find('\n', from);
    if (nl == std::string::npos) nl = deps.size();
    std::string line = deps.substr(from, nl - from);
    from = nl + 1;
    size_t t1 = line.find('\t');
    size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) return false;
    std::string stamp = line.substr(0, t2), path = line.substr(t2 + 1);
    if (stamp == "-\t-") {
      if (vx::PathExists(path)) return false;
    } else if (SourceStamp(path) != stamp) {
      return false;
    }
  }
  return true;
}

std::string MissReason(const UnitPlan& plan, const std::string& name, const std::string& key) {
  std::string last;
  auto stored = vx::ReadPrivateFile(NamesDir(plan), LastKeyName(name));
  if (!stored) return "new";
  last = std::move(stored).Value();
  size_t from = 0;
  while (from < key.size()) {
    size_t nl = key.find('\n', from);
    if (nl == std::string::npos) nl = key.size();
    std::string line = key.substr(from, nl - from + 1);
    from = nl + 1;
    if (last.find(line) == std::string::npos) return line.substr(0, line.size() - 1);
  }
  // The same key, and the files it was built from as they were: what is
  // wrong is the entry itself.
  std::string deps;
  if (ReadUnitEntryFile(plan, key, "deps.txt", deps) && StampsHold(deps)) return "its cache entry is damaged";
  return "a file it read changed";
}

}  // namespace

std::string UnitArgSignature(const CompilerContext& c) {
  std::set<std::string> inputs(c.options.sources.inputs.begin(), c.options.sources.inputs.end());
  std::string sig;
  const TextList& a = c.arguments;
  for (size_t i = 0; i < a.size(); ++i) {
    // What a run prints or where it writes never changes an object: an
    // interface or documentation run shares the entries of a build.
    if (a[i] == "-o" || a[i] == "-x" || a[i] == "--diagnostics-file" || a[i] == "--color" ||
        a[i] == "--build-only-unit" || a[i] == "--emit-doc") {
      ++i;
      continue;
    }
    if (a[i] == "-v" || a[i] == "--time-passes" || a[i] == "--emit-vxi" || inputs.count(a[i])) continue;
    sig += " " + a[i];
  }
  return sig;
}

std::string IncludeFoldersKeyText(const CompilerContext& c) {
  std::string k;
  for (const std::string& dir : c.options.sources.includePaths) k += "include " + AbsolutePath(dir) + "\n";
  for (const char* name : kCHeaderSearchVariables) {
    const std::string value = vx::GetEnvVar(name);
    if (!value.empty()) k += std::string("c-env ") + name + " " + value + "\n";
  }
  return k;
}

std::string UnitCacheKey(CompilerContext& c, const UnitPlan& plan, int32_t file, bool holdsMain, bool first) {
  std::string k = "unit-format 1\n";
  k += "vexa " + CompilerStamp() + "\n";
  k += "args" + plan.argSignature + "\n";
  k += IncludeFoldersKeyText(c);
  k += "unit " + AbsolutePath(SourceFileName(c.sources, file)) + "\n";
  k += std::string("main ") + (holdsMain ? "1" : "0") + "\n";
  // Where the unit stands in the program changes what it reports: only the
  // first unit's #cmdline is taken, and the unit of a program that is that
  // unit alone must give the bodies of what it declares (no other unit or
  // library can), which is an error of the unit rather than the linker's.
  k += std::string("first-unit ") + (first ? "1" : "0") + "\n";
  k += std::string("only-unit ") + (c.programHasOtherParts ? "0" : "1") + "\n";
  // A unit sees its imports only through their interfaces, which are not
  // files it read: a changed interface is a new key. It sees the modules
  // its own imports reach and no other, so a module that only another
  // root imports is none of its key: an edit of that module's interface
  // does not build this unit again.
  const ModuleTable& modules = c.modules;
  std::vector<uint8_t> reached(modules.names.size(), 0);
  std::vector<int32_t> order;
  for (auto it = c.importTargets.lower_bound({file, std::string()});
       it != c.importTargets.end() && it->first.first == file; ++it)
    CollectDependencyOrder(modules, it->second, reached, order);
  for (int32_t m : modules.buildOrder)
    if (reached[static_cast<size_t>(m)])
      k += "module " + modules.names[static_cast<size_t>(m)] + " " + modules.hashes[static_cast<size_t>(m)] + "\n";
  return k;
}

std::string LinkRequirementsText(const CompilerContext& c, size_t libs, size_t paths, size_t files, bool mt) {
  std::string t;
  for (size_t i = libs; i < c.linkLibraries.size(); ++i) t += "lib\t" + c.linkLibraries[i] + "\n";
  for (size_t i = paths; i < c.linkLibraryPaths.size(); ++i) t += "libpath\t" + c.linkLibraryPaths[i] + "\n";
  for (size_t i = files; i < c.linkLibraryFiles.size(); ++i) t += "libfile\t" + c.linkLibraryFiles[i] + "\n";
  if (mt) t += "mt\t1\n";
  return t;
}

bool UnitEntryValid(const UnitPlan& plan, const std::string& key, std::string* objectStamp) {
  if (plan.cacheDir.empty()) return false;
  const std::string dir = EntryDir(plan, key);
  std::string sums, storedKey, deps, libs, object, warnings;
  // The entry and the folder of entries are trusted as the root is. The
  // warnings an entry keeps are part of it: one whose warnings cannot be
  // read would give the object without them, a build that seems clean.
  return IsOwnCacheEntry(plan.cacheDir) && IsOwnCacheFolder(dir) && ReadSums(dir, sums) &&
         ReadEntryFile(dir, sums, "key.txt", storedKey) && storedKey == key &&
         ReadEntryFile(dir, sums, "deps.txt", deps) && ReadEntryFile(dir, sums, "libs.txt", libs) &&
         ReadEntryFile(dir, sums, "obj.o", object) &&
         (SumOf(sums, "warnings.txt").empty() || ReadEntryFile(dir, sums, "warnings.txt", warnings)) &&
         StampsHold(deps) && (!objectStamp || (*objectStamp = ObjectStamp(object.size(), sums), true));
}

bool ReadUnitEntryFile(const UnitPlan& plan, const std::string& key, const std::string& name, std::string& out) {
  if (plan.cacheDir.empty()) return false;
  const std::string dir = EntryDir(plan, key);
  std::string sums;
  return ReadSums(dir, sums) && ReadEntryFile(dir, sums, name, out);
}

void ExplainUnitMiss(CompilerContext& c, const UnitPlan& plan, int32_t file, const std::string& key,
                     const std::string& label) {
  if (plan.cacheDir.empty()) return;
  const std::string name = SourceFileName(c.sources, file);
  ExplainUnitBuild(c, (label.empty() ? "unit " + name : label) + ": miss (" + MissReason(plan, AbsolutePath(name), key) + ")");
}

std::string LinkedObjectPath(const CompilerContext& c, const std::string& object) {
  const auto held = c.heldObjects.find(object);
  return held == c.heldObjects.end() ? object : held->second;
}

namespace {

// Gives an entry's object a second name beside the run's output, which the
// link reads (heldObjects); false when the entry went in the meantime, so
// the unit is built again.
bool HoldCachedObject(CompilerContext& c, const std::string& object) {
  if (c.heldObjects.count(object)) return true;
  const std::string& output = c.options.output.outputPath;
  const std::string held = ClaimTempPath((output.empty() ? std::string("vexa") : output) + ".cached", ".o");
  if (!vx::LinkOrCopyFile(object, held)) {
    RemoveFile(held);
    return false;
  }
  c.heldObjects[object] = held;
  c.heldCopies.push_back(held);
  return true;
}

}  // namespace

bool UnitCacheHit(CompilerContext& c, const UnitPlan& plan, int32_t file, const std::string& key,
                  TextList& linkInputs, const std::string& label, const std::string& how) {
  if (plan.cacheDir.empty()) return false;
  const std::string name = SourceFileName(c.sources, file);
  const std::string shown = label.empty() ? "unit " + name : label;
  const std::string dir = EntryDir(plan, key);
  std::string libs;
  const std::string object = JoinPath(dir, "obj.o");
  std::string stamp;
  bool hit = UnitEntryValid(plan, key, &stamp) && ReadUnitEntryFile(plan, key, "libs.txt", libs) &&
             HoldCachedObject(c, object);
  if (!hit) {
    ExplainUnitMiss(c, plan, file, key, label);
    return false;
  }
  size_t from = 0;
  while (from < libs.size()) {
    size_t nl = libs.find('\n', from);
    if (nl == std::string::npos) nl = libs.size();
    std::string line = libs.substr(from, nl - from);
    from = nl + 1;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string kind = line.substr(0, tab), value = line.substr(tab + 1);
    if (kind == "lib") c.linkLibraries.push_back(value);
    else if (kind == "libpath") c.linkLibraryPaths.push_back(value);
    else if (kind == "libfile") c.linkLibraryFiles.push_back(value);
    else if (kind == "mt") c.needsThreadedRuntime = true;
  }
  linkInputs.push_back(object);
  c.cachedObjectStamps[object] = stamp;
  NoteCacheEntryUsed(dir, NowFileTicks());
  ExplainUnitBuild(c, shown + ": " + how);
  std::string warnings;
  if (ReadUnitEntryFile(plan, key, "warnings.txt", warnings)) ReportCachedWarnings(c, warnings);
  return true;
}

namespace {

std::string EscapeLine(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\\') out += "\\\\";
    else if (ch == '\n') out += "\\n";
    else if (ch == '\t') out += "\\t";
    else if (ch == '\r') out += "\\r";
    else out += ch;
  }
  return out;
}

std::string UnescapeLine(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return out;
}

}  // namespace

namespace {

// The file a warning's place lies in, as a later run can load it again; ""
// for no place, or one in a text that exists only in this run (an imported
// module's interface, a made-up text).
std::string WarningFile(const CompilerContext& c, const Diagnostic& d, int32_t& start, int32_t& end) {
  start = end = 0;
  if (!d.hasRange) return "";
  int32_t file = 0, endFile = 0;
  start = LocalOffset(c.sources, d.range.start, file);
  end = LocalOffset(c.sources, d.range.end, endFile);
  const SourceFile* sf = SourceFileAt(c.sources, file);
  if (file > 0 && sf && !sf->synthetic && endFile == file) return AbsolutePath(SourceFileName(c.sources, file));
  return "";
}

}  // namespace

std::string CachedWarningsText(const CompilerContext& c, const std::vector<Diagnostic>& warnings) {
  std::string text;
  for (const Diagnostic& d : warnings) {
    int32_t start = 0, end = 0;
    const std::string path = WarningFile(c, d, start, end);
    text += DiagIdText(d.row) + "\t" + EscapeLine(path) + "\t" + std::to_string(start) + "\t" + std::to_string(end) +
            "\t" + EscapeLine(d.message) + "\n";
  }
  return text;
}

std::string UnrepeatableWarnings(const CompilerContext& c, const std::vector<Diagnostic>& warnings) {
  for (const Diagnostic& d : warnings) {
    int32_t start = 0, end = 0;
    // A warning inside a generic body that this unit instantiates lies in
    // the module's interface text and carries the note of where it was
    // instantiated; neither is in the entry.
    if (d.hasRange && WarningFile(c, d, start, end).empty())
      return "a warning it gives lies in a text that only this build has";
    if (!d.notes.empty() || HasGeneratedNotes(c.diagnostics, d))
      return "a warning it gives has notes, which a cached object would not report again";
  }
  return "";
}

void ReportCachedWarnings(CompilerContext& c, const std::string& text) {
  size_t from = 0;
  while (from < text.size()) {
    size_t nl = text.find('\n', from);
    if (nl == std::string::npos) nl = text.size();
    const std::string_view line(text.data() + from, nl - from);
    from = nl + 1;
    std::vector<std::string_view> f;
    size_t at = 0;
    for (int k = 0; k < 4; ++k) {
      const size_t tab = line.find('\t', at);
      if (tab == std::string_view::npos) break;
      f.push_back(line.substr(at, tab - at));
      at = tab + 1;
    }
    if (f.size() != 4) continue;
    const int row = FindDiagById(f[0]);
    if (row <= 0) continue;
    Diagnostic d;
    d.row = row;
    d.severity = kSevWarning;
    d.message = UnescapeLine(line.substr(at));
    const std::string path = UnescapeLine(f[1]);
    if (!path.empty()) {
      std::string failure;
      const int32_t file = LoadSourceFile(c.sources, path, failure);
      const SourceFile* sf = SourceFileAt(c.sources, file);
      const int64_t start = std::atoll(std::string(f[2]).c_str()), end = std::atoll(std::string(f[3]).c_str());
      if (sf && start >= 0 && end >= start && end <= static_cast<int64_t>(sf->length())) {
        d.range = SourceRange{GlobalOffset(c.sources, file, static_cast<int32_t>(start)),
                              GlobalOffset(c.sources, file, static_cast<int32_t>(end))};
        d.hasRange = true;
      }
    }
    ++c.diagnostics.warningCount;
    PushDiagnostic(c.diagnostics, std::move(d));
  }
}

void NoteUnitForStore(UnitPlan& plan, const std::string& name, const std::string& key, const std::string& object,
                      const std::string& deps, const std::string& libs, const std::string& interfaceText,
                      const std::string& warnings) {
  plan.unitWarnings.push_back(warnings);
  plan.unitInterfaces.push_back(interfaceText);
  plan.unitNames.push_back(name);
  plan.unitKeys.push_back(key);
  plan.unitObjects.push_back(object);
  plan.unitStamps.push_back(deps);
  plan.unitLibraries.push_back(libs);
  plan.storePending = true;
}

void StoreUnitCacheEntries(CompilerContext& c, UnitPlan& plan, TextList& linkInputs) {
  if (plan.cacheDir.empty() || !plan.storePending) return;
  // Entries are made in private folders without following a link, each
  // file through a temporary file renamed into place (WritePrivateFile).
  if (!vx::EnsurePrivateDir(plan.cacheDir)) return;
  for (size_t i = 0; i < plan.unitKeys.size(); ++i) {
    const std::string& object = plan.unitObjects[i];
    std::string bytes;
    if (!ReadWholeFile(object, bytes)) continue;
    const std::string dir = EntryDir(plan, plan.unitKeys[i]);
    if (!ClearCacheFolderPlace(dir) || !vx::EnsurePrivateDir(dir)) continue;
    // The files a reader checks go in first, their sums next, the key last:
    // a reader that finds the key finds a whole entry beside it.
    std::vector<std::pair<std::string, std::string>> files = {
        {"obj.o", std::move(bytes)}, {"deps.txt", plan.unitStamps[i]}, {"libs.txt", plan.unitLibraries[i]}};
    if (!plan.unitInterfaces[i].empty()) files.emplace_back("iface.vxi", plan.unitInterfaces[i]);
    const std::string warnings = i < plan.unitWarnings.size() ? plan.unitWarnings[i] : std::string();
    if (!warnings.empty()) files.emplace_back("warnings.txt", warnings);
    files.emplace_back("key.txt", plan.unitKeys[i]);
    std::string sums;
    for (const auto& f : files) sums += f.first + "\t" + Fnv1aHex(f.second) + "\n";
    files.insert(files.end() - 1, {kSums, sums});
    // An older entry's warnings, which this one has none of, go.
    if (warnings.empty()) (void)vx::RemoveFile(JoinPath(dir, "warnings.txt"));
    auto writeAll = [&] {
      for (const auto& f : files)
        if (!vx::WritePrivateFile(dir, f.first, f.second).Ok()) return false;
      return true;
    };
    // An entry damaged in a way a rename cannot replace (a folder where a
    // file goes) would be missed and rebuilt on every build: it is made
    // again from nothing, once.
    if (!writeAll() && !(RemoveTree(dir) && vx::EnsurePrivateDir(dir) && writeAll())) continue;
    if (vx::EnsurePrivateDir(NamesDir(plan)))
      (void)vx::WritePrivateFile(NamesDir(plan), LastKeyName(AbsolutePath(plan.unitNames[i])), plan.unitKeys[i]);
    // The link inputs name the stored object from now on, so that the next
    // unchanged build finds the same inputs and need not link again; this
    // run's link goes on reading its own object (heldObjects).
    const std::string cached = JoinPath(dir, "obj.o");
    for (std::string& input : linkInputs)
      if (input == object) input = cached;
    c.heldObjects[cached] = object;
    c.cachedObjectStamps[cached] = ObjectStamp(files.front().second.size(), sums);
  }
  plan.storePending = false;
}

std::string ModCacheRootDir() {
  std::string explicitRoot = vx::GetEnvVar("VEXA_MODCACHE");
  if (!explicitRoot.empty()) return NormalizePath(explicitRoot);
  return UserCacheDir("modcache");
}

std::string UsableModCacheRoot(CompilerContext& c) {
  if (c.options.modules.noModuleCache) return "";
  if (c.cacheRootChecked) return c.cacheRoot;
  c.cacheRootChecked = true;
  std::string root = ModCacheRootDir();
  // The user's own vexa/ folder, which holds the root, is checked as the
  // root is (a root named by VEXA_MODCACHE may lie in any folder).
  std::string why = root.empty() ? std::string("no cache folder is known (set VEXA_MODCACHE or HOME)") : "";
  if (why.empty() && vx::GetEnvVar("VEXA_MODCACHE").empty()) why = PrepareCacheDir(ParentDir(root));
  if (why.empty()) why = PrepareCacheDir(root);
  // A file or a link where one of the root's own folders goes (a cache
  // damaged by hand) would leave every entry of that kind unwritten, and
  // each build compiling everything again without a word: it is taken
  // away, as a damaged entry is, and the folder is made again when needed.
  for (const char* own : {"modules", "units", "links", "scans"}) {
    if (!why.empty()) break;
    const std::string path = JoinPath(root, own);
    const vx::FileFacts f = vx::QueryFile(path, false);
    if (f.exists && (f.isSymlink || !f.isDirectory) && !vx::RemoveFilePath(path)) why = "'" + path + "' is not a folder";
  }
  if (!why.empty()) {
    ReportDiagNoRange(c.diagnostics, kVXA0150, why);
    return "";
  }
  c.cacheRoot = root;
  TrimModCache(root, NowFileTicks());
  return root;
}

}  // namespace vexa
