#include "src/toolchain/toolchain.h"

#include <cerrno>
#include <cstdio>

#include "platform/fs.h"
#include "platform/host.h"
#include "platform/interrupt.h"
#include "platform/os.h"
#include "platform/process.h"
#include "src/base/paths.h"
#include "src/base/text.h"

namespace vexa {

namespace {

// The LLVM release the toolchain is built and tested with.
constexpr const char* kLlvmBinDir = "/usr/lib/llvm-19/bin";

std::string FindOnPath(const std::string& name) {
  std::string path = vx::GetEnvVar("PATH");
  size_t from = 0;
  while (from <= path.size()) {
    size_t colon = path.find(':', from);
    if (colon == std::string::npos) colon = path.size();
    std::string dir = path.substr(from, colon - from);
    from = colon + 1;
    if (dir.empty()) continue;
    std::string candidate = JoinPath(dir, name);
    if (vx::IsExecutableFile(candidate)) return candidate;
  }
  return "";
}

// A sibling tool: beside clang first (plain, then versioned), then the LLVM
// installation, then the PATH.
std::string FindSibling(const std::string& clangDir, const std::vector<std::string>& names) {
  for (const std::string& dir : {clangDir, std::string(kLlvmBinDir)}) {
    if (dir.empty()) continue;
    for (const std::string& n : names)
      if (vx::IsExecutableFile(JoinPath(dir, n))) return JoinPath(dir, n);
  }
  for (const std::string& n : names) {
    std::string p = FindOnPath(n);
    if (!p.empty()) return p;
  }
  return "";
}

void Echo(const Toolchain& tc, const std::vector<std::string>& argv) {
  if (!tc.verbose) return;
  (void)WriteToStdout(CommandLineText(argv) + "\n");
}

int32_t Run(const Toolchain& tc, const std::vector<std::string>& argv) {
  Echo(tc, argv);
  std::fflush(stdout);
  std::fflush(stderr);
  return vx::RunChild(argv);
}

bool IsElfTarget(const TargetInfo& ti) { return ti.objectFormat == 1; }

}  // namespace

std::string CommandLineText(const std::vector<std::string>& argv) {
  std::string out;
  for (const std::string& a : argv) {
    if (!out.empty()) out += ' ';
    bool plain = !a.empty() && a.find_first_of(" \t\n'\"\\$`") == std::string::npos;
    if (plain) {
      out += a;
      continue;
    }
    out += '\'';
    for (char ch : a) {
      if (ch == '\'') out += "'\\''";
      else out += ch;
    }
    out += '\'';
  }
  return out;
}

void FindClang(Toolchain& tc, const std::string& explicitClang, const TextList& libraryFolders) {
  tc = Toolchain{};
  tc.libraryPaths = libraryFolders;
  std::string clang = explicitClang;
  bool named = !clang.empty();
  if (!named) {
    bool set = false;
    std::string env = vx::GetEnvVar("VEXA_CLANG", &set);
    if (set && !env.empty()) {
      clang = env;
      named = true;
    }
  }
  if (named) {
    if (!vx::IsRegularFile(clang)) {
      tc.failure = "'" + clang + "' (VEXA_CLANG) is not a file";
      return;
    }
  } else {
    std::string llvm = JoinPath(kLlvmBinDir, "clang");
    if (vx::IsExecutableFile(llvm)) clang = llvm;
    if (clang.empty()) clang = FindOnPath("clang-19");
    if (clang.empty()) clang = FindOnPath("clang");
    if (clang.empty()) {
      tc.failure = "no clang found -- install LLVM 19 (clang-19, lld-19) or set VEXA_CLANG";
      return;
    }
  }
  tc.clangPath = clang;
  tc.clangDir = ParentDir(clang);
  tc.found = true;
  tc.lldPath = FindSibling(tc.clangDir, {"ld.lld", "ld.lld-19"});
  tc.arPath = FindSibling(tc.clangDir, {"llvm-ar", "llvm-ar-19"});
  tc.objcopyPath = FindSibling(tc.clangDir, {"llvm-objcopy", "llvm-objcopy-19"});
  tc.splitPath = FindSibling(tc.clangDir, {"llvm-split", "llvm-split-19"});
}

std::string ClangPath() {
  Toolchain tc;
  FindClang(tc, "", {});
  return tc.found ? tc.clangPath : std::string();
}

void FreeToolchain(Toolchain& tc) { tc = Toolchain{}; }

std::string FindLlvmAr(const Toolchain& tc) {
  if (!tc.arPath.empty()) return "";
  return "no llvm-ar beside clang or on the PATH -- install llvm-19";
}

int32_t CreateArchive(const Toolchain& tc, const TextList& objects, const std::string& output) {
  if (tc.arPath.empty()) return -1;
  // llvm-ar adds to an existing archive; a stale member must not survive.
  RemoveFile(output);
  std::vector<std::string> argv = {tc.arPath, "rcs", output};
  argv.insert(argv.end(), objects.begin(), objects.end());
  return Run(tc, argv);
}

std::vector<std::string> ClangObjectCommand(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                                            const std::string& outPath, bool assembly) {
  std::vector<std::string> argv = {tc.clangPath, "--target=" + ti.triple, assembly ? "-S" : "-c", "-x", "ir",
                                   irPath, "-o", outPath};
  if (tc.optimiseForSize) argv.push_back("-Os");
  else argv.push_back("-O" + std::to_string(tc.optimisationLevel < 0 ? 0 : tc.optimisationLevel > 3 ? 3 : tc.optimisationLevel));
  if (IsElfTarget(ti) && (tc.sharedLibrary || tc.positionIndependent)) argv.push_back("-fPIC");
  // The IR names its own triple and data layout; clang's notice about
  // overriding them says nothing the user can act on.
  argv.push_back("-Wno-override-module");
  return argv;
}

int32_t RunClangObject(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                       const std::string& objectPath, bool keep) {
  int32_t code = Run(tc, ClangObjectCommand(tc, ti, irPath, objectPath, false));
  if (code == 0 && !keep) RemoveFile(irPath);
  return code;
}

namespace {

vx::ChildProcess StartEchoed(const Toolchain& tc, const std::vector<std::string>& argv) {
  Echo(tc, argv);
  std::fflush(stdout);
  std::fflush(stderr);
  vx::ChildProcess p;
  vx::StartChild(argv, vx::ChildOutput::Inherit, p);
  return p;
}

}  // namespace

vx::ChildProcess StartClangObject(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                                  const std::string& objectPath) {
  return StartEchoed(tc, ClangObjectCommand(tc, ti, irPath, objectPath, false));
}

int32_t RunClangOptimiseOnly(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                             const std::string& optimisedPath) {
  // Text, not bitcode: the caller reads which names the module keeps to
  // itself, which the split makes hidden globals.
  std::vector<std::string> argv = ClangObjectCommand(tc, ti, irPath, optimisedPath, true);
  argv.push_back("-emit-llvm");
  return Run(tc, argv);
}

int32_t RunSplitModule(const Toolchain& tc, const std::string& irPath, int32_t parts, const std::string& prefix) {
  return Run(tc, {tc.splitPath, "-j", std::to_string(parts), "-o", prefix, irPath});
}

vx::ChildProcess StartClangCodegenOnly(const Toolchain& tc, const TargetInfo& ti, const std::string& partPath,
                                       const std::string& objectPath) {
  // The optimisation level still chooses how machine code is generated.
  std::vector<std::string> argv = ClangObjectCommand(tc, ti, partPath, objectPath, false);
  argv.insert(argv.end(), {"-Xclang", "-disable-llvm-passes"});
  return StartEchoed(tc, argv);
}

int32_t CompileAssembly(const Toolchain& tc, const TargetInfo& ti, const std::string& irPath,
                        const std::string& asmPath, bool keep) {
  int32_t code = Run(tc, ClangObjectCommand(tc, ti, irPath, asmPath, true));
  if (code == 0 && !keep) RemoveFile(irPath);
  return code;
}

int32_t WaitProcess(vx::ChildProcess& p) { return vx::WaitChild(p); }

void RemoveFile(const std::string& path) {
  if (path.empty()) return;
  // An output named /dev/null, or a pipe, is not a stale file of ours:
  // taking it away would take it from every program.
  const vx::FileFacts f = vx::QueryFile(path, false);
  if (f.exists && !f.isRegular && !f.isSymlink) return;
  (void)vx::RemoveFilePath(path);
}

std::string ClaimTempPath(const std::string& base, const std::string& suffix, int* error) {
  std::string stem = base + "." + std::to_string(vx::ProcessId());
  int failure = EEXIST;
  for (int n = 0; n < 1000; ++n) {
    std::string candidate = stem + (n ? "-" + std::to_string(n) : std::string()) + suffix;
    // Made and watched in one step: an interrupt between the two would
    // leave the file behind. The object and every file made from its name
    // (its IR, its parts) are this process's alone; a Ctrl+C takes them
    // away with it.
    const bool made = vx::AsOneInterruptStep([&] {
      if (!vx::CreateFileExclusive(candidate, &failure)) return false;
      vx::RemoveOnInterrupt(candidate);
      return true;
    });
    if (made) {
      if (error) *error = 0;
      return candidate;
    }
    // Only a name taken already is worth another try: a folder that takes
    // no new file takes none under the next name either.
    if (failure != EEXIST) break;
  }
  // A thousand names taken is no fault of the folder: the caller goes on
  // with the first name, as it always did.
  if (error) *error = failure == EEXIST ? 0 : failure;
  return stem + suffix;
}

namespace {

// Lower-case hexadecimal digits only, as the tools write their random names.
bool IsHexDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
  return true;
}

// The id of the process that claimed `name` as a temporary of the output
// named `stem`: "<stem>.<unit, cached or kept>.<pid>[-<n>].o..." as ClaimTempPath
// and the files made from its name spell it; 0 when the name is none.
uint32_t TemporaryOwner(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem) || name.size() <= stem.size() || name[stem.size()] != '.') return 0;
  std::string_view rest = name.substr(stem.size() + 1);
  const auto digits = [](std::string_view s) {
    size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    return n;
  };
  size_t kind = rest.starts_with("cached.") ? 6 : rest.starts_with("kept.") ? 4 : digits(rest);
  if (kind == 0 || kind >= rest.size() || rest[kind] != '.') return 0;
  rest.remove_prefix(kind + 1);
  const size_t pidDigits = digits(rest);
  if (pidDigits == 0 || pidDigits > 9) return 0;
  const uint32_t pid = static_cast<uint32_t>(std::stoul(std::string(rest.substr(0, pidDigits))));
  rest.remove_prefix(pidDigits);
  if (rest.starts_with("-")) {
    const size_t n = digits(rest.substr(1));
    if (n > 0 && (rest.size() == n + 1 || rest[n + 1] == '.' || rest[n + 1] == '-')) rest.remove_prefix(n + 1);
  }
  // clang writes an object under "<object without .o>-<8 hex digits>.o.tmp"
  // and renames it when done; one killed meanwhile leaves that name.
  if (rest.size() > 9 && rest[0] == '-' && IsHexDigits(rest.substr(1, 8))) rest.remove_prefix(9);
  return rest.starts_with(".o") ? pid : 0;
}

// The linker writes the output under "<output name>.tmp<7 hex digits>" and
// renames it when done.
bool IsLinkerTemporary(std::string_view name, std::string_view stem) {
  return name.size() == stem.size() + 11 && name.starts_with(stem) && name.substr(stem.size(), 4) == ".tmp" &&
         IsHexDigits(name.substr(stem.size() + 4));
}

}  // namespace

void RemoveDeadBuildTemporaries(const std::string& output) {
  if (output.empty()) return;
  const std::string folder = ParentDir(output);
  const std::string stem = PathFileName(output);
  std::vector<vx::FolderEntry> entries;
  if (!vx::ListFolder(folder.empty() ? std::string(".") : folder, entries)) return;
  for (const vx::FolderEntry& e : entries) {
    const bool linkerFile = IsLinkerTemporary(e.name, stem);
    const uint32_t owner = linkerFile ? 0 : TemporaryOwner(e.name, stem);
    if (!linkerFile && (owner == 0 || owner == vx::ProcessId() || vx::ProcessExists(owner))) continue;
    // Only this user's plain files: never a link, a folder or another's file.
    const std::string path = JoinPath(folder, e.name);
    const vx::FileFacts f = vx::QueryFile(path, false);
    if (!f.isRegular || f.isSymlink || f.ownerUid != vx::CurrentUserId()) continue;
    // A linker's file names no process: one that a link running now (another
    // build of the same output) writes is open in it.
    if (linkerFile && vx::FileOpenInSomeProcess(path)) continue;
    // The last good program, kept while a killed build linked the next:
    // where the linker had already taken it away, it comes back.
    if (e.name.starts_with(stem + ".kept.") && !vx::QueryFile(output, false).exists &&
        vx::RenamePath(path, output))
      continue;
    (void)vx::RemoveFilePath(path);
  }
}

std::string KeepPreviousOutput(const std::string& output) {
  const vx::FileFacts f = vx::QueryFile(output, false);
  if (output.empty() || !f.isRegular || f.isSymlink) return "";
  const std::string kept = ClaimTempPath(output + ".kept", ".o");
  if (!vx::LinkOrCopyFile(output, kept)) {
    RemoveFile(kept);
    return "";
  }
  vx::PutBackOnInterrupt(kept, output);
  return kept;
}

namespace {

void SettleKeptOutput(const std::string& output, const std::string& kept, bool failed) {
  vx::ForgetPutBackOnInterrupt();
  if (failed) {
    // A step that stopped before it touched the output leaves both names on
    // one file, which a rename would leave as they are.
    const vx::FileFacts now = vx::QueryFile(output, false), held = vx::QueryFile(kept, false);
    const bool untouched = now.exists && now.device == held.device && now.inode == held.inode;
    // The kept name goes over whatever the failed step left at the output.
    if (!untouched && vx::RenamePath(kept, output)) return;
  }
  RemoveFile(kept);
}

}  // namespace

void EndKeptOutput(const std::string& output, const std::string& kept, bool failed) {
  if (kept.empty()) return;
  // An interrupt meanwhile waits until the names are settled.
  vx::AsOneInterruptStep([&] { SettleKeptOutput(output, kept, failed); });
}

int32_t JobCount() {
  std::string env = vx::GetEnvVar("VEXA_JOBS");
  if (!env.empty()) {
    long n = 0;
    bool digits = true;
    for (char ch : env) {
      if (ch < '0' || ch > '9') {
        digits = false;
        break;
      }
      n = n * 10 + (ch - '0');
      if (n > 1000000) break;
    }
    if (digits && n > 0) return static_cast<int32_t>(n > 64 ? 64 : n);
  }
  int n = vx::ProcessorCount();
  return n < 1 ? 1 : n > 64 ? 64 : n;
}

std::string FindOnLibraryPaths(const Toolchain& tc, const std::string& name) {
  for (const std::string& dir : tc.libraryPaths) {
    std::string p = JoinPath(dir, name);
    if (vx::IsRegularFile(p)) return p;
  }
  return "";
}

std::vector<std::string> LinkCommand(Toolchain& tc, const TargetInfo& ti, const TextList& inputs,
                                     const std::string& output, int32_t& problem) {
  problem = 0;
  if (!tc.found) {
    problem = kLinkNoTargetLibraries;
    return {};
  }
  // Only this host's own target has its system libraries here; the others
  // compile to objects but cannot be linked without a sysroot.
  if (ti.target != kTargetLinuxX64) {
    tc.failure = "linking for " + TargetName(ti.target) +
                 " needs that system's libraries (a sysroot), which this machine lacks -- use -c, --emit-ir or "
                 "--emit-asm";
    problem = kLinkNoTargetLibraries;
    return {};
  }
  if (tc.lldPath.empty()) {
    tc.failure = "no ld.lld beside clang or on the PATH -- install lld-19";
    problem = kLinkNoLinker;
    return {};
  }
  const std::string runtime = tc.threadedRuntime ? "libvxrt_mt.a" : "libvxrt.a";
  std::string startup, runtimeLib;
  if (!tc.sharedLibrary) {
    startup = FindOnLibraryPaths(tc, "vxrt0.o");
    if (startup.empty()) {
      problem = kLinkNoStartupObject;
      return {};
    }
  }
  runtimeLib = FindOnLibraryPaths(tc, runtime);
  if (runtimeLib.empty()) {
    tc.failure = "the runtime library (" + runtime + ") is on no library path -- add one with -p";
    problem = kLinkNoLinker;
    return {};
  }
  std::vector<std::string> argv = {tc.clangPath, "--target=" + ti.triple, "--ld-path=" + tc.lldPath, "-o", output};
  if (tc.sharedLibrary) argv.push_back("-shared");
  // Code starts on a page of its own, as the system linker's default has
  // it: the program's code then keeps its alignment whatever the size of
  // the runtime's read-only data before it (a hot loop ran 15% slower when
  // that data grew by a few bytes), and that data is not mapped executable.
  // A -Wl option of the user's comes later and can undo it.
  argv.push_back("-Wl,-z,separate-code");
  if (tc.addressSanitizer) argv.push_back("-fsanitize=address");
  if (!startup.empty()) argv.push_back(startup);
  argv.insert(argv.end(), inputs.begin(), inputs.end());
  for (const std::string& dir : tc.libraryPaths) argv.push_back("-L" + dir);
  bool sharedFile = false;
  for (const std::string& f : tc.libraryFiles) {
    argv.push_back(f);
    if (f.size() > 3 && (f.compare(f.size() - 3, 3, ".so") == 0 || f.find(".so.") != std::string::npos))
      sharedFile = true;
  }
  for (const std::string& l : tc.libraries) argv.push_back("-l" + l);
  if (!tc.libraries.empty()) sharedFile = true;
  // A program that loads a shared library from beside itself finds it there.
  if (sharedFile && !tc.noRunPath) argv.push_back("-Wl,-rpath,$ORIGIN");
  for (const std::string& o : tc.linkerOptions) argv.push_back("-Wl," + o);
  argv.push_back(runtimeLib);
  argv.push_back("-Wl,--as-needed");
  for (const char* sys : {"-lm", "-lpthread", "-ldl"}) argv.push_back(sys);
  if (tc.strip) argv.push_back("-s");
  return argv;
}

int32_t LinkExe(Toolchain& tc, const TargetInfo& ti, const TextList& inputs, const std::string& output) {
  int32_t problem = 0;
  std::vector<std::string> argv = LinkCommand(tc, ti, inputs, output, problem);
  if (problem != 0) return problem;
  int32_t code = Run(tc, argv);
  return code == -1 ? 1 : code;
}

}  // namespace vexa
