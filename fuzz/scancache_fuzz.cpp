// Fuzz target: the module scanner's cache files live in the user's cache
// folder and may be damaged (a full disk, another version, a hand edit), so
// no file body may crash or hang the reader, and a record it keeps must be
// found again by its name and stamp.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "platform/fs.h"
#include "src/driver/modscan/scancache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = vxfuzz::FuzzDir();
  vexa::ScanCache cache;
  vexa::LoadScanCache(cache, root, root + "/module");
  if (cache.cachePath.empty()) return 0;
  // The header names this compiler and folder; the body after it is the input.
  static const bool made = vx::CreateDirAll(root + "/scans").Ok();
  if (!made) __builtin_trap();
  if (!vx::WriteAtomic(cache.cachePath, cache.header + std::string(reinterpret_cast<const char*>(data), size)))
    __builtin_trap();
  vexa::LoadScanCache(cache, root, root + "/module");
  for (size_t k = 0; k < cache.names.size(); ++k) {
    std::string fingerprint;
    vexa::FileImports imports;
    const std::string name = cache.names[k], stamp = cache.stamps[k];
    bool first = true;
    for (size_t j = 0; j < k; ++j) first = first && cache.names[j] != name;
    if (first && !stamp.empty() && !vexa::FindScanRecord(cache, name, stamp, fingerprint, imports)) __builtin_trap();
  }
  return 0;
}
