// The module scanner cache: per module folder, one small text file under the
// module cache's "scans" folder that records, for each source file, its
// stamp (size and last-write time), its text fingerprint and its imports, so
// that an unchanged file need not be loaded and scanned again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/toolchain/cache_store.h"

namespace vexa {

struct SourceFile;

// One import found in a file's header.
struct FileImport {
  std::string module;
  std::string second;
  uint8_t flags = 0;
  int32_t linkage = 0;  // 1 static, anything else dynamic
  int32_t offset = 0;
};

// The imports of one file, as the import scan reports them.
struct FileImports {
  bool valid = false;
  std::vector<FileImport> imports;
};

struct ScanCache {
  std::string cachePath;  // "" when the cache is off
  std::string header;
  std::vector<std::string> names;
  std::vector<std::string> stamps;
  std::vector<std::string> fingerprints;
  std::vector<std::string> imports;  // one "linkage TAB module LF" line per import
  bool dirty = false;
  bool used = false;
};

// Text length, a blank and Fnv1aHex of the text; "" unless UTF-8 or "bytes".
std::string FileFingerprint(const SourceFile* file);
bool HasControlChars(std::string_view text);

void LoadScanCache(ScanCache& cache, const std::string& root, const std::string& folder);
bool FindScanRecord(ScanCache& cache, const std::string& name, const std::string& stamp, std::string& fingerprint,
                    FileImports& result);
void StoreScanRecord(ScanCache& cache, const std::string& name, const std::string& stamp, const SourceFile* file,
                     const FileImports& result, bool scanned);
void SaveScanCache(ScanCache& cache, const std::vector<std::string>& names);
void ClearScanCache(ScanCache& cache);

}  // namespace vexa
