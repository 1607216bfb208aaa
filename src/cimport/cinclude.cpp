#include "src/cimport/cinclude.h"

#include <cstdio>
#include <memory>

#include "platform/fs.h"
#include "platform/os.h"
#include "src/base/diag_ids.h"
#include "src/base/paths.h"
#include "src/base/target.h"
#include "src/base/text.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/toolchain.h"
#include "src/toolchain/unit_cache.h"
#include "src/cimport/probe.h"
#include "src/cimport/verify.h"
#include "src/cimport/front_hook.h"
#include "src/run/context.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

CIncludeState& StateOf(CompilerContext& c) {
  if (!c.cInclude) c.cInclude = std::make_shared<CIncludeState>();
  return *c.cInclude;
}

std::string DirectoryOfFile(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos || cut == 0) return "";
  return path.substr(0, cut);
}

// The first gcc.exe of a Windows PATH (entries split at ';' and taken as
// they are); "" when none is there.
std::string GccOnPath(const std::string& path) {
  for (size_t at = 0; at <= path.size();) {
    size_t semi = path.find(';', at);
    if (semi == std::string::npos) semi = path.size();
    const std::string entry = path.substr(at, semi - at);
    if (!entry.empty() && vx::IsRegularFile(entry + "\\gcc.exe")) return entry + "\\gcc.exe";
    at = semi + 1;
  }
  return "";
}

// Write-time ticks (100 ns since the year 1) of the present moment.
uint64_t NowTicks() { return vx::RealTimeMicros() * 10u + 621355968000000000ull; }

void ReportImportFailure(CompilerContext& c, const std::string& header, const CImportResult& r, int32_t status,
                         int32_t offset) {
  const SourceRange at = SpanAt(offset);
  if (status == kCImportNoLibClang) {
    ReportDiag(c.diagnostics, kVXA0335, at, r.errorText);
  } else if (status == kCImportOpaqueRedefined) {
    ReportDiag(c.diagnostics, kVXA0338, at, header, r.errorText);
  } else if (status == kCImportNotSettled) {
    ReportDiag(c.diagnostics, kVXA0337, at, header);
  } else {
    ReportDiag(c.diagnostics, kVXA0336, at, header);
    for (const std::string& d : r.clangDiagnostics) AddRelatedNote(c.diagnostics, kVXA0900, at, "clang: " + d);
    if (r.headerMissing)
      AddRelatedNote(c.diagnostics, kVXA0900, at,
                     "a header is found by the path given, then beside the file that names it, "
                     "then in each -cinclude directory");
    if (r.nestedHeaderMissing) AddRelatedNote(c.diagnostics, kVXA0900, at, CSysrootHint(c));
  }
}

// The places where a quoted header of the import could appear and ahead of
// where clang found it: the path as given, then beside the including files,
// then each -cinclude folder. Each that is absent now is recorded, so a
// header made there later makes the cached binding stale.
std::vector<std::string> AbsentHeaderPlaces(const CImportSession& s) {
  std::vector<std::string> dirs;
  for (const std::string& a : s.extraArgs)
    if (a.rfind("-iquote", 0) == 0 && a.size() > 7) dirs.push_back(a.substr(7));
  dirs.insert(dirs.end(), s.includeDirs.begin(), s.includeDirs.end());
  std::vector<std::string> absent;
  for (const std::string& h : s.headers) {
    if (h.empty() || (h.front() == '<' && h.back() == '>') || h.front() == '/') continue;
    if (!vx::PathExists(h)) absent.push_back(h);
    for (const std::string& d : dirs)
      if (!vx::PathExists(d + "/" + h)) absent.push_back(d + "/" + h);
  }
  return absent;
}

int32_t ImportCHeader(CompilerContext& c, CIncludeState& st, const std::string& header, bool unicode,
                      int32_t unitFile, int32_t offset) {
  if (unitFile != st.unitFile) {
    st.unitFile = unitFile;
    st.unitHeaders.clear();
    st.unitResults.clear();
    st.quoteDirs.clear();
    st.carriedState.clear();
    st.earlierBindings.clear();
  }
  for (size_t i = 0; i < st.unitHeaders.size(); ++i)
    if (st.unitHeaders[i] == header) return st.unitResults[i];
  if (!st.lookedUp) {
    st.lookedUp = true;
    st.clangPath = ClangPath();
    LoadLibClang(st.lib, st.clangPath);
  }
  if (!st.lib.usable) {
    ReportDiag(c.diagnostics, kVXA0335, SpanAt(offset), st.lib.errorText);
    st.lastError = st.lib.errorText;
    return 0;
  }
  std::vector<std::string> headers = st.unitHeaders;
  headers.push_back(header);
  std::vector<std::string> quoteDirs = st.quoteDirs;
  int32_t line = 0;
  const int32_t file = LineAtOffset(c.sources, offset, line);
  const std::string dir = DirectoryOfFile(SourceFilePath(c.sources, file));
  bool knownDir = dir.empty();
  for (const std::string& q : quoteDirs) knownDir = knownDir || q == dir;
  if (!knownDir) quoteDirs.push_back(dir);
  const CompilerOptions& o = c.options;
  std::string key = TargetName(o.codegen.target) + "\n" + (unicode ? "true" : "false") + "\n";
  for (const std::string& h : headers) key += "h " + h + "\n";
  for (const std::string& q : quoteDirs) key += "q " + q + "\n";
  for (const std::string& d : o.cimport.cIncludeDirs) key += "I " + d + "\n";
  for (const std::string& d : o.cimport.cDefines) key += "D " + d + "\n";
  for (const std::string& d : o.cimport.clangOptions) key += "o " + d + "\n";
  key += "s " + o.cimport.cSysroot + "\n";
  key += std::string("m ") + (o.cimport.cNoMacros ? "true" : "false") + "\n";
  key += std::string("v ") + (o.cimport.cNoVerify ? "true" : "false") + "\n";
  size_t entry = st.memoKeys.size();
  for (size_t i = 0; i < st.memoKeys.size(); ++i)
    if (st.memoKeys[i] == key) entry = i;
  if (entry == st.memoKeys.size()) {
    std::string root = CImportCacheDir(c);
    if (CompilerStamp().empty()) root.clear();
    const std::string fullKey = root.empty() ? std::string() : CImportCacheKey(c, st.lib, key);
    std::string path, binding, state;
    CImportDeps deps;
    if (!root.empty() && ReadCImportCache(root, fullKey, path, binding, state, &deps)) {
      std::string why;
      if (const int32_t id = LoadSourceFile(c.sources, path, why)) {
        st.memoKeys.push_back(key);
        st.memoFiles.push_back(id);
        st.memoStates.push_back(state);
        st.memoBindings.push_back(binding);
        st.memoReads.push_back(std::move(deps.read));
        st.memoAbsent.push_back(std::move(deps.absent));
      }
    }
    if (entry == st.memoKeys.size()) {
      CImportSession s;
      FillCImportSession(c, st.clangPath, s);
      // A backslash in a quoted header's name separates folders, as in
      // an #include; clang is given the name with slashes.
      for (const std::string& h : headers) s.headers.push_back(WithForwardSlashes(h));
      for (const std::string& q : quoteDirs) s.extraArgs.push_back("-iquote" + q);
      if (unicode) {
        s.defines.push_back("UNICODE");
        s.defines.push_back("_UNICODE");
      }
      s.earlierState = st.carriedState;
      CImportResult r;
      const uint64_t started = NowTicks();
      const int32_t status = GenerateAndVerifyBinding(c, st.lib, s, r, st.earlierBindings);
      if (status != kCImportOk) {
        ReportImportFailure(c, header, r, status, offset);
        st.lastError = "unable to import C header " + header;
        if (!r.errorText.empty()) st.lastError += ": " + r.errorText;
        if (!r.clangDiagnostics.empty()) st.lastError += ": " + r.clangDiagnostics[0];
        return 0;
      }
      int32_t id = 0;
      std::vector<std::string> absent = AbsentHeaderPlaces(s);
      if (!root.empty()) {
        const std::string written = WriteCImportCache(root, fullKey, r.binding, r.state, r.filesRead, absent, started);
        std::string why;
        if (!written.empty()) id = LoadSourceFile(c.sources, written, why);
        else ReportDiag(c.diagnostics, kVXA0339, SpanAt(offset), root);
      }
      if (id == 0) id = AddSourceText(c.sources, header + ".vh", r.binding);
      st.memoKeys.push_back(key);
      st.memoFiles.push_back(id);
      st.memoStates.push_back(r.state);
      st.memoBindings.push_back(r.binding);
      st.memoReads.push_back(r.filesRead);
      st.memoAbsent.push_back(std::move(absent));
    }
  }
  st.unitHeaders.push_back(header);
  st.quoteDirs = quoteDirs;
  st.unitResults.push_back(st.memoFiles[entry]);
  st.carriedState = st.memoStates[entry];
  st.earlierBindings += st.memoBindings[entry];
  return st.memoFiles[entry];
}

// Whether a file is one the preprocessor reads from disk.
bool IsDiskFile(const CompilerContext& c, int32_t file) {
  const std::string path = SourceFilePath(c.sources, file);
  return !path.empty() && vx::IsRegularFile(path);
}

}  // namespace

bool CIncludeBindingDeps(const CompilerContext& c, int32_t file, std::vector<std::string>& read,
                         std::vector<std::string>& absent) {
  const CIncludeState* st = c.cInclude.get();
  if (!st || file <= 0) return false;
  for (size_t i = 0; i < st->memoFiles.size(); ++i)
    if (st->memoFiles[i] == file) {
      read = st->memoReads[i];
      absent = st->memoAbsent[i];
      return true;
    }
  return false;
}

void InstallCIncludeHook(PpConfig& config, CompilerContext& c) {
  config.cIncludeHook = RunCIncludeHook;
  config.cIncludeHookData = &c;
}

int32_t RunCIncludeHook(void* context, const std::string& header, bool unicode, int32_t unitFile, int32_t offset) {
  CompilerContext& c = *static_cast<CompilerContext*>(context);
  CIncludeState& st = StateOf(c);
  st.lastError.clear();
  const int32_t result = ImportCHeader(c, st, header, unicode, unitFile, offset);
  int32_t line = 0;
  const int32_t file = LineAtOffset(c.sources, offset, line);
  std::string binding, error;
  if (result != 0) {
    if (!IsDiskFile(c, result)) {
      error = "no binding cache directory: the binding exists only in memory";
    } else {
      binding = SourceFilePath(c.sources, result);
      error = st.lastError;
    }
  } else {
    error = st.lastError.empty() ? "unable to import C header " + header : st.lastError;
  }
  st.logFiles.push_back(SourceFilePath(c.sources, file));
  st.logLines.push_back(line);
  st.logHeaders.push_back(header);
  st.logBindings.push_back(binding);
  st.logErrors.push_back(error);
  return result;
}

void FillCImportSession(const CompilerContext& c, const std::string& clangPath, CImportSession& s) {
  const CompilerOptions& o = c.options;
  s.includeDirs.insert(s.includeDirs.end(), o.cimport.cIncludeDirs.begin(), o.cimport.cIncludeDirs.end());
  s.defines.insert(s.defines.end(), o.cimport.cDefines.begin(), o.cimport.cDefines.end());
  s.extraArgs.insert(s.extraArgs.end(), o.cimport.clangOptions.begin(), o.cimport.clangOptions.end());
  s.sysroot = o.cimport.cSysroot;
  s.noMacros = o.cimport.cNoMacros;
  s.targetName = TargetName(o.codegen.target);
  s.triple = TargetFor(o.codegen.target).triple;
  s.windows = TargetIsWindows(o.codegen.target);
  s.targetOs = TargetOs(o.codegen.target);
  s.clangPath = clangPath;
}

std::string CSysrootHint(const CompilerContext& c) {
  const std::string t = TargetName(c.options.codegen.target);
  if (t == "win64")
    return "win64 imports against MinGW-w64's headers; put its gcc on PATH, or set the sysroot with -csysroot";
  if (t == "windows-x86_64")
    return "windows-x86_64 imports against the installed MSVC and Windows SDK headers; "
           "install Visual Studio Build Tools with the Windows SDK, or name the directory with -cinclude";
  if (t == "macos-arm64")
    return "macos-arm64 imports against the macOS SDK; set it with -csysroot "
           "(on the Mac, 'xcrun --show-sdk-path' prints it)";
  return "add the directory with -cinclude, or set the sysroot with -csysroot "
         "(a Linux target imported from another host needs one)";
}

std::string CIncludeJson(const CompilerContext& c) {
  std::string out = "{\"format\":1,\"cincludes\":[";
  if (const CIncludeState* st = c.cInclude.get()) {
    for (size_t i = 0; i < st->logFiles.size(); ++i) {
      if (i > 0) out += ",";
      out += "{\"file\":" + JsonString(st->logFiles[i]) + ",\"line\":" + std::to_string(st->logLines[i]) +
             ",\"header\":" + JsonString(st->logHeaders[i]) + ",\"binding\":" + JsonString(st->logBindings[i]);
      if (!st->logErrors[i].empty()) out += ",\"error\":" + JsonString(st->logErrors[i]);
      out += "}";
    }
  }
  return out + "]}";
}

// ---- The binding cache.

std::string CImportCacheDir(const CompilerContext& c) {
  if (c.options.cimport.cNoCache) return "";
  if (!c.options.cimport.cCacheDir.empty()) return c.options.cimport.cCacheDir;
  const std::string root = UserCacheDir("cimport");
  // The user's vexa folder must be private too, or another user could swap
  // the cimport folder under it: else the cache stays off.
  if (root.empty() || !PrepareCacheDir(DirectoryOfFile(root)).empty()) return "";
  return root;
}

std::string CImportCacheKey(const CompilerContext& c, const LibClang& lib, const std::string& memoryKey) {
  std::string k = "vexa-cimport-cache 1\n" + memoryKey;
  k += "vexa " + CompilerStamp() + "\n";
  k += "libclang " + lib.libraryPath + "\n";
  k += "clang " + lib.versionText + "\n";
  k += "resource " + ClangResourceDir(lib) + "\n";
  k += "cwd " + vx::CurrentDirectory() + "\n";
  k += "triple " + TargetFor(c.options.codegen.target).triple + "\n";
  for (const char* v : kCHeaderSearchVariables) k += std::string(v) + " " + vx::GetEnvVar(v) + "\n";
  // MinGW-w64's headers come with the gcc that PATH finds first.
  if (TargetIsWindows(c.options.codegen.target) && !TargetLayoutFor(c.options.codegen.target).msvc)
    k += "gcc " + GccOnPath(vx::GetEnvVar("PATH")) + "\n";
  return k;
}

namespace {

// Beside the headers it was made from, deps.txt names the entry's own
// binding.vh and state.txt with the ContentStamp of what was written: a
// file of the entry cut short, emptied or taken from another entry is
// known as such, the entry is a miss and the next import writes it again.
// Without that it would be read as it stands on every build.
constexpr const char* kEntryTexts[] = {"binding.vh", "state.txt"};

int EntryTextIndex(const std::string& dir, const std::string& path) {
  for (int i = 0; i < 2; ++i)
    if (path == dir + "/" + kEntryTexts[i]) return i;
  return -1;
}

}  // namespace

bool ReadCImportCache(const std::string& root, const std::string& key, std::string& bindingPath, std::string& binding,
                      std::string& state, CImportDeps* depsOut) {
  if (root.empty()) return false;
  // An entry is trusted only in a folder this user owns and nobody else can write.
  if (!PrepareCacheDir(root).empty()) return false;
  const std::string dir = root + "/" + Fnv1aHex(key);
  std::string deps, storedKey;
  if (!ReadWholeFile(dir + "/deps.txt", deps)) return false;
  if (!ReadWholeFile(dir + "/key.txt", storedKey) || storedKey != key) return false;
  CImportDeps found;
  std::string written[2];
  for (const std::string& line : SplitLines(deps)) {
    if (line.empty()) continue;
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) return false;
    const std::string path = line.substr(t2 + 1);
    // A place a header was not found holds while nothing is there.
    if (t2 == 1) {
      if (vx::PathExists(path)) return false;
      found.absent.push_back(path);
      continue;
    }
    if (const int own = EntryTextIndex(dir, path); own >= 0) {
      written[own] = line.substr(0, t2);
      continue;
    }
    // By content, as a unit's sources are: an edit that keeps the size and
    // the time (two saves within the file system's time step, a copy that
    // keeps times) is a change all the same.
    const std::string stamp = SourceStamp(path);
    if (stamp.empty() || stamp != line.substr(0, t2)) return false;
    found.read.push_back(path);
  }
  std::string s, b;
  if (!ReadWholeFile(dir + "/state.txt", s) || ContentStamp(s) != written[1]) return false;
  if (!ReadWholeFile(dir + "/binding.vh", b) || ContentStamp(b) != written[0]) return false;
  bindingPath = dir + "/binding.vh";
  binding = b;
  state = s;
  if (depsOut) *depsOut = std::move(found);
  return true;
}

// A stamp no file has (SourceStamp gives a size and a sum).
constexpr const char* kNeverHolds = "-\t-";

std::string WriteCImportCache(const std::string& root, const std::string& key, const std::string& binding,
                              const std::string& state, const std::vector<std::string>& filesRead,
                              const std::vector<std::string>& absentPaths, uint64_t importStartTicks) {
  if (root.empty()) return "";
  if (!PrepareCacheDir(root).empty()) return "";
  const std::string dir = root + "/" + Fnv1aHex(key);
  if (!ClearCacheFolderPlace(dir) || !PrepareCacheDir(dir).empty()) return "";
  std::string deps;
  for (const std::string& f : filesRead) {
    const vx::FileFacts facts = vx::QueryFile(f);
    const std::string stamp = SourceStamp(f);
    if (stamp.empty()) return "";
    // A file written since the import began may have been read half old,
    // half new, and its stamp is of the new text: such a binding serves
    // this run but not later ones, which import the header again. On a file
    // system with coarse times "since" takes in the step the import began in.
    const bool fresh = vx::MayBeWrittenSince(facts.writeTicks, importStartTicks);
    deps += (fresh ? std::string(kNeverHolds) : stamp) + "\t" + f + "\n";
  }
  for (const std::string& a : absentPaths)
    if (!vx::PathExists(a)) deps += "\t\t" + a + "\n";
  deps += ContentStamp(binding) + "\t" + dir + "/" + kEntryTexts[0] + "\n";
  deps += ContentStamp(state) + "\t" + dir + "/" + kEntryTexts[1] + "\n";
  const std::string texts[] = {key, binding, state, deps};
  const char* names[] = {"/key.txt", "/binding.vh", "/state.txt", "/deps.txt"};
  auto writeAll = [&] {
    for (int i = 0; i < 4; ++i)
      if (!vx::WriteAtomic(dir + names[i], texts[i]).Ok()) return false;
    return true;
  };
  // An entry damaged in a way a rename cannot replace (a folder where one
  // of its files goes) is made again from nothing, once.
  if (!writeAll() && !(RemoveTree(dir) && PrepareCacheDir(dir).empty() && writeAll())) return "";
  return dir + "/binding.vh";
}

int32_t PreprocessForCIncludes(CompilerContext& c) {
  std::vector<int32_t> inputs;
  for (int32_t file = 1, n = SourceFileCount(c.sources); file <= n; ++file)
    if (const SourceFile* f = SourceFileAt(c.sources, file); f && !f->synthetic) inputs.push_back(file);
  int32_t unitIndex = 0;
  for (int32_t file : inputs) {
    PpOutput result;
    c.cImportFront->drainUnit(c, file, ++unitIndex, result);
    FreePreprocessor(result);
  }
  return HasErrors(c.diagnostics) ? 1 : 0;
}

// ---- The -cimport mode.

bool CImportModeRequested(const CompilerContext& c) {
  return !c.options.cimport.cImportProbe.empty() || !c.options.cimport.cImports.empty();
}

bool WriteTextTo(const std::string& path, const std::string& text) {
  if (path == "-") {
    // A full disk or a closed pipe behind standard output loses the text
    // as surely as an unwritable file does.
    return WriteToStdout(text);
  }
  return static_cast<bool>(vx::WriteAtomic(path, text));
}

namespace {

// The import of a command-line mode: `s` names the headers; 0 with the
// binding in `r`, else the exit code, reported. A binding that does not
// compile is reported with `notCompilingRow`, naming the first header.
int32_t ImportForCommandLine(CompilerContext& c, const std::string& clangPath, CImportSession& s, int64_t notCompilingRow,
                             CImportResult& r) {
  LibClang lib;
  if (!LoadLibClang(lib, clangPath)) {
    ReportDiagNoRange(c.diagnostics, kVXA0119, lib.errorText);
    return 3;
  }
  FillCImportSession(c, clangPath, s);
  const int32_t status = GenerateAndVerifyBinding(c, lib, s, r, "");
  if (status == kCImportOk) return 0;
  if (status == kCImportNotSettled) {
    ReportDiagNoRange(c.diagnostics, notCompilingRow, s.headers.front());
    return 1;
  }
  if (status == kCImportNoLibClang) {
    ReportDiagNoRange(c.diagnostics, kVXA0119, r.errorText);
    return 3;
  }
  ReportDiagNoRange(c.diagnostics, kVXA0120, r.errorText);
  for (const std::string& d : r.clangDiagnostics) AddRelatedNote(c.diagnostics, kVXA0900, SourceRange{}, "clang: " + d);
  if (r.headerMissing)
    AddRelatedNote(c.diagnostics, kVXA0900, SourceRange{},
                   "a header is found by the path given, then in each -cinclude directory");
  if (r.nestedHeaderMissing) AddRelatedNote(c.diagnostics, kVXA0900, SourceRange{}, CSysrootHint(c));
  return 1;
}

}  // namespace

int32_t RunCImportOption(CompilerContext& c, const std::string& clangPath) {
  const CompilerOptions& o = c.options;
  if (!o.cimport.cImportProbe.empty())
    return CImportProbe(clangPath, o.cimport.cImportProbe, TargetFor(o.codegen.target).triple, o.cimport.cIncludeDirs);
  if (o.cimport.cImportOut.empty()) {
    ReportDiagNoRange(c.diagnostics, kVXA0118);
    return 2;
  }
  CImportSession s;
  s.headers = o.cimport.cImports;
  CImportResult r;
  if (const int32_t failed = ImportForCommandLine(c, clangPath, s, kVXA0122, r)) return failed;
  if (!WriteTextTo(o.cimport.cImportOut, r.binding)) {
    ReportDiagNoRange(c.diagnostics, kVXA0121, o.cimport.cImportOut);
    return 1;
  }
  if (!o.cimport.cImportManifest.empty() && !WriteTextTo(o.cimport.cImportManifest, r.manifest)) {
    ReportDiagNoRange(c.diagnostics, kVXA0121, o.cimport.cImportManifest);
    return 1;
  }
  return 0;
}

// ---- vexa c2t.

int32_t RunC2t(CompilerContext& c, const std::string& clangPath) {
  const CompilerOptions& o = c.options;
  if (o.sources.inputs.empty()) {
    ReportDiagNoRange(c.diagnostics, kVXA0102);
    return 2;
  }
  if (o.sources.inputs.size() > 1) {
    ReportDiagNoRange(c.diagnostics, kVXA0173, o.sources.inputs[1]);
    return 2;
  }
  const std::string& header = o.sources.inputs.front();
  std::string bytes;
  // The header is a file named by its path: clang is not asked to search for it.
  if (!vx::IsRegularFile(header) || !ReadWholeFile(header, bytes)) {
    ReportDiagNoRange(c.diagnostics, kVXA0174, header);
    return 1;
  }
  CImportSession s;
  s.headers = {header};
  s.generator = "vexa c2t";
  CImportResult r;
  if (const int32_t failed = ImportForCommandLine(c, clangPath, s, kVXA0175, r)) return failed;
  const std::string out = o.output.outputPath.empty() ? std::string("-") : o.output.outputPath;
  // The text the user gets, compiled as their program will include it:
  // through the include path and the whole front end.
  if (!BindingCompiles(c, out == "-" ? header + ".ve" : out, r.binding, true)) {
    ReportDiagNoRange(c.diagnostics, kVXA0175, header);
    return 1;
  }
  if (!WriteTextTo(out, r.binding)) {
    ReportDiagNoRange(c.diagnostics, kVXA0121, out);
    return 1;
  }
  return 0;
}

}  // namespace vexa
