/*
 * Keeps the import scan results of a module folder between compiler runs. LoadScanCache must come
 * first: it sets cachePath, and while that is empty the lookup, store and save do nothing.
 * FindScanRecord then answers from the loaded records, StoreScanRecord adds or replaces them, and
 * SaveScanCache writes them back. One index across names, stamps, fingerprints and imports stands
 * for one source file, so the four vectors must grow and be cleared together.
 */
#include "src/driver/modscan/scancache.h"

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "src/base/paths.h"
#include "src/run/passtimes.h"
#include "src/base/source.h"
#include "src/base/text.h"

namespace vexa {

// Seconds from 1 January of the year 1 to the Unix epoch.
static constexpr uint64_t kEpochOffsetTicks = 62135596800ull * 10000000ull;

std::string FileFingerprint(const SourceFile* f) {
  // StoreScanRecord takes the empty result as a reason not to record the file.
  if (!f || (f->encoding != kEncUtf8 && f->encoding != kEncBytes)) return "";
  return std::to_string(f->text.size()) + " " + Fnv1aHex(f->text);
}

// These characters separate fields and lines in the record, so a name holding one could not be
// read back.
bool HasControlChars(std::string_view text) { return text.find_first_of("\t\n\r") != std::string_view::npos; }

void ClearScanCache(ScanCache& c) {
  c.names.clear();
  c.stamps.clear();
  c.fingerprints.clear();
  c.imports.clear();
}

void LoadScanCache(ScanCache& c, const std::string& root, const std::string& folder) {
  c.cachePath.clear();
  c.header.clear();
  c.dirty = false;
  c.used = false;
  ClearScanCache(c);
  if (root.empty()) return;
  std::string self = CompilerStamp();
  if (self.empty()) return;
  // The compiler stamp and the folder are part of the header, and the header's hash names the
  // file, so another compiler or folder does not pick up these records.
  c.header = "scan-record 1\nvexa " + self + "\ndir " + AsciiLower(AbsolutePath(folder)) + "\n";
  c.cachePath = JoinPath(JoinPath(root, "scans"), Fnv1aHex(c.header) + ".txt");
  auto bytes = vx::ReadFileBytes(c.cachePath);
  if (!bytes) return;
  const std::string& text = bytes.Value();
  // Comparing the whole header also catches two headers that share a hash.
  if (text.compare(0, c.header.size(), c.header) != 0) return;
  size_t from = c.header.size();
  while (from < text.size()) {
    size_t lf = text.find('\n', from);
    if (lf == std::string::npos) lf = text.size();
    std::string line = text.substr(from, lf - from);
    from = lf + 1;
    // The stamp holds a tab itself, hence three: "file a.vexa", 120, 900 and "118 ab12" parted by
    // tabs give the stamp "120 TAB 900" and the fingerprint "118 ab12".
    if (line.compare(0, 5, "file ") == 0 && std::count(line.begin(), line.end(), '\t') >= 3) {
      size_t t1 = line.find('\t');
      size_t t2 = line.find('\t', t1 + 1);
      size_t t3 = line.find('\t', t2 + 1);
      c.names.push_back(line.substr(5, t1 - 5));
      c.stamps.push_back(line.substr(t1 + 1, t3 - t1 - 1));
      c.fingerprints.push_back(line.substr(t3 + 1));
      c.imports.emplace_back();
    } else if (line.compare(0, 7, "import ") == 0 && !c.names.empty() && line.find('\t') != std::string::npos) {
      // An import belongs to the file line last read; one ahead of any file line counts as damage.
      // The line feed is put back because FindScanRecord splits on it.
      c.imports.back() += line.substr(7) + "\n";
    } else {
      // A damaged file gives an empty cache, never a partial one.
      ClearScanCache(c);
      return;
    }
  }
}

// A hit needs the same name and exactly the same stamp. Imports are appended to result, so it
// should arrive empty; on a miss neither output is touched.
bool FindScanRecord(ScanCache& c, const std::string& name, const std::string& stamp, std::string& fingerprint,
                    FileImports& result) {
  if (c.cachePath.empty() || stamp.empty()) return false;
  auto it = std::find(c.names.begin(), c.names.end(), name);
  if (it == c.names.end()) return false;
  size_t k = static_cast<size_t>(it - c.names.begin());
  if (c.stamps[k] != stamp) return false;
  const std::string& lines = c.imports[k];
  size_t from = 0;
  while (from < lines.size()) {
    size_t lf = lines.find('\n', from);
    std::string line = lines.substr(from, lf - from);
    from = lf + 1;
    size_t tab = line.find('\t');
    // Only linkage and module are recorded, so second, flags and offset keep their defaults after
    // a hit.
    FileImport imp;
    imp.linkage = static_cast<int32_t>(std::strtol(line.substr(0, tab).c_str(), nullptr, 10));
    imp.module = line.substr(tab + 1);
    result.imports.push_back(std::move(imp));
  }
  result.valid = true;
  fingerprint = c.fingerprints[k];
  c.used = true;
  return true;
}

void StoreScanRecord(ScanCache& c, const std::string& name, const std::string& stamp, const SourceFile* file,
                     const FileImports& result, bool scanned) {
  if (c.cachePath.empty() || !scanned || !result.valid || HasControlChars(name)) return;
  size_t tab = stamp.find('\t');
  if (tab == std::string::npos) return;
  // The stamp's second field is the write time in ticks of 100 ns, and now is brought to the same
  // scale. A time in the future is refused before the unsigned subtraction could wrap.
  uint64_t written = std::strtoull(stamp.c_str() + tab + 1, nullptr, 10);
  uint64_t now = vx::RealTimeMicros() * 10u + kEpochOffsetTicks;
  // A file written within the last two seconds may change again within the
  // same clock tick; it is scanned but not recorded.
  if (now < written || now - written < 20000000ull) return;
  std::string fp = FileFingerprint(file);
  if (fp.empty()) return;
  std::string lines;
  // The lines are finished before any record is changed, so a module name that is refused leaves
  // the earlier record whole.
  for (const FileImport& imp : result.imports) {
    if (HasControlChars(imp.module)) return;
    lines += std::to_string(imp.linkage) + "\t" + imp.module + "\n";
  }
  auto it = std::find(c.names.begin(), c.names.end(), name);
  if (it != c.names.end()) {
    size_t k = static_cast<size_t>(it - c.names.begin());
    c.stamps[k] = stamp;
    c.fingerprints[k] = fp;
    c.imports[k] = lines;
  } else {
    c.names.push_back(name);
    c.stamps.push_back(stamp);
    c.fingerprints.push_back(fp);
    c.imports.push_back(lines);
  }
  c.dirty = true;
}

void SaveScanCache(ScanCache& c, const std::vector<std::string>& names) {
  if (c.cachePath.empty()) return;
  // An unchanged cache is written again only if it gave a hit and its file is missing, dated in
  // the future or at least a day old (864000000000 ticks), which renews the write time.
  if (!c.dirty) {
    if (!c.used) return;
    vx::FileFacts f = vx::QueryFile(c.cachePath);
    uint64_t now = vx::RealTimeMicros() * 10u + kEpochOffsetTicks;
    if (f.exists && now >= f.writeTicks && now - f.writeTicks < 864000000000ull) return;
  }
  std::string text = c.header;
  for (size_t k = 0; k < c.names.size(); ++k) {
    // Records of files not in names are left out, so deleted sources disappear at the next write.
    if (std::find(names.begin(), names.end(), c.names[k]) == names.end()) continue;
    text += "file " + c.names[k] + "\t" + c.stamps[k] + "\t" + c.fingerprints[k] + "\n";
    size_t from = 0;
    const std::string& lines = c.imports[k];
    while (from < lines.size()) {
      size_t lf = lines.find('\n', from);
      text += "import " + lines.substr(from, lf - from) + "\n";
      from = lf + 1;
    }
  }
  std::string dir = ParentDir(c.cachePath);
  // Failures are ignored here and in the write below, since the cache only saves work and a file
  // without a record can be scanned again.
  if (!vx::IsDirectory(dir)) (void)vx::CreateDirAll(dir);
  (void)vx::WriteAtomic(c.cachePath, text);
}

}  // namespace vexa
