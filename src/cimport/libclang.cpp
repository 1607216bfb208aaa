/*
 * Finds, opens and checks a libclang at run time, filling the LibClang table that callers use to
 * reach it. LoadLibClang walks a list of candidate paths, resolves the entry points and only then
 * asks the library for its version, through pointers it has just resolved, so these steps cannot
 * change order. The verdict stays in the table. CreateClangIndex, TakeClangString and
 * ClangResourceDir build on a load that succeeded, since they use its pointers, path or major
 * version.
 */
#include "src/cimport/libclang.h"

#include <mutex>
#include <vector>

#include "platform/fs.h"
#include "platform/os.h"
#include "src/toolchain/llvm_codegen.h"

namespace vexa {

namespace {

// The candidates of a search: the user's choice alone, else beside clang,
// then the LLVM installation the toolchain uses.
std::vector<std::string> LibClangCandidates(const std::string& clangPath, const std::string& chosen) {
  // A set choice has no fallback, so a wrong path is reported instead of being hidden by another
  // installation.
  if (!chosen.empty()) return {chosen};
  std::vector<std::string> c;
  const std::string dir = DirPrefix(clangPath);
  if (!dir.empty()) {
    c.push_back(dir + "libclang.so");
    c.push_back(dir + "../lib/libclang.so");
  }
  c.push_back("/usr/lib/llvm-19/lib/libclang-19.so.1");
  c.push_back("/usr/lib/llvm-19/lib/libclang.so.1");
  c.push_back("/usr/lib/llvm-19/lib/libclang.so");
  return c;
}

bool CanOpenForReading(const std::string& path) { return !path.empty() && vx::ReadFileHead(path, 1).Ok(); }

}  // namespace

std::string DirPrefix(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  // Keeping the separator lets callers append a file name directly: "/usr/bin/clang" gives
  // "/usr/bin/", while a bare "clang" gives "" and skips the candidates beside clang.
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

int32_t ClangMajorVersion(const std::string& versionText) {
  const size_t at = versionText.find("version ");
  if (at == std::string::npos || at + 8 >= versionText.size()) return 0;
  int64_t major = 0;
  for (size_t i = at + 8; i < versionText.size() && versionText[i] >= '0' && versionText[i] <= '9'; ++i) {
    major = major * 10 + (versionText[i] - '0');
    // Stopping here keeps a long run of digits within int32_t: the largest value reachable is
    // 10000009.
    if (major > 1000000) break;
  }
  return static_cast<int32_t>(major);
}

CXIndex CreateClangIndex(const LibClang& lib) {
  // The guard outlives the return expression, so the lock is held for the whole call.
  const std::lock_guard<std::mutex> registering(LlvmTargetRegistryLock());
  return lib.clang_createIndex(0, 0);
}

bool LoadLibClang(LibClang& lib, const std::string& clangPath) {
  if (lib.tried) return lib.usable;
  // Set before any work, so a failure is remembered as firmly as a success.
  lib.tried = true;
  lib.usable = false;
  bool chosenSet = false;
  const std::string chosen = vx::GetEnvVar("VEXA_LIBCLANG", &chosenSet);
  std::string refusals;
  for (const std::string& candidate : LibClangCandidates(clangPath, chosen)) {
    if (!CanOpenForReading(candidate)) continue;
    if (void* h = vx::OpenSharedLibrary(candidate.c_str())) {
      lib.handle = h;
      lib.libraryPath = candidate;
      // The first library that opens is final; a missing entry point or an old version then fails
      // the load without trying the next candidate.
      break;
    }
    refusals += " '" + candidate + "' (would not open)";
  }
  const std::string minimum = std::to_string(kLibClangMinMajor);
  if (lib.handle == nullptr) {
    if (!chosen.empty())
      lib.errorText = "VEXA_LIBCLANG names '" + chosen + "', which is not a libclang that opens";
    else if (!refusals.empty())
      lib.errorText = "libclang was found but would not load:" + refusals;
    else
      lib.errorText = "libclang was not found beside '" + clangPath + "' or in the usual places; " + "install LLVM " +
                      minimum + " or newer, or set VEXA_LIBCLANG to its path";
    return false;
  }
  std::string missing;
// Only the first missing name is kept for the message, though the remaining entries are still
// looked up.
#define VX_LIBCLANG_RESOLVE(name, ret, args)                                                         \
  lib.name = reinterpret_cast<ret(*) args>(vx::SharedLibrarySymbol(lib.handle, #name));              \
  if (lib.name == nullptr && missing.empty()) missing = #name;
  VX_LIBCLANG_ENTRIES(VX_LIBCLANG_RESOLVE)
#undef VX_LIBCLANG_RESOLVE
  if (!missing.empty()) {
    lib.errorText = "'" + lib.libraryPath + "' is missing the entry point " + missing;
    return false;
  }
  lib.versionText = TakeClangString(lib, lib.clang_getClangVersion());
  lib.majorVersion = ClangMajorVersion(lib.versionText);
  if (lib.majorVersion > kLibClangMinMajor - 1) {
    lib.usable = true;
    return true;
  }
  lib.errorText = "'" + lib.libraryPath + "' is " + lib.versionText + "; " + "importing a C header needs libclang " +
                  minimum + " or newer";
  return false;
}

std::string TakeClangString(const LibClang& lib, CXString s) {
  const char* text = lib.clang_getCString(s);
  // The copy must come before the disposal, which may free the text; a null text becomes "".
  std::string copy = text ? std::string(text) : std::string();
  lib.clang_disposeString(s);
  return copy;
}

std::string ClangResourceDir(const LibClang& lib) {
  const std::string m = std::to_string(lib.majorVersion);
  const std::string candidates[] = {DirPrefix(lib.libraryPath) + "../lib/clang/" + m,
                                    "/usr/lib/llvm-" + m + "/lib/clang/" + m, "/usr/lib/clang/" + m};
  // The header stddef.h proves that a folder holds clang's own headers and does not merely exist.
  for (const std::string& c : candidates)
    if (CanOpenForReading(c + "/include/stddef.h")) return c;
  return "";
}

void FreeLibClangTexts(LibClang& lib) {
  lib.errorText.clear();
  lib.libraryPath.clear();
  lib.versionText.clear();
}

}  // namespace vexa
