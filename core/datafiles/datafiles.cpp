/*
 * Keeps one list of named byte blocks and resolves file paths against it, so that a registered
 * "bundled:" path is read from memory and other paths from disk. RegisterDataFile fills the list,
 * and the functions that find, list, locate, read and copy files search it in order through
 * Registry(). The readers and CopyDataFile treat a "bundled:" name that is not registered as an
 * ordinary disk path.
 */
#include "core/datafiles/datafiles.h"

#include "base/text.h"
#include "platform/path.h"

namespace vx {

namespace {

// Owns its name but only borrows `data`, which is never freed here.
struct Registered {
  std::string name;
  const void* data;
  int64_t size;
};

// Built on the first call, so registering also works from another file's static initialisers.
std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

Result<std::u16string> DiskText(const std::string& path, FsError* error) {
  auto bytes = ReadFileBytes(path, error);
  if (!bytes) return Failed{U16(bytes.Failure())};
  std::string_view b = bytes.Value();
  // The UTF-32 marks must be tested first, because FF FE 00 00 also begins with the UTF-16 mark FF
  // FE. The length 4 is given because a literal with zero bytes would otherwise be cut at the
  // first one.
  if (StartsWith(b, std::string_view("\xFF\xFE\0\0", 4)) || StartsWith(b, std::string_view("\0\0\xFE\xFF", 4))) {
    FsError e{FsErrorKind::InvalidData, "ReadAllText", path};
    if (error) *error = e;
    return Failed{U16(FsFailureText(e))};
  }
  if (StartsWith(b, "\xFF\xFE")) return DecodeWith(b, StreamEncoding::Utf16LE);
  if (StartsWith(b, "\xFE\xFF")) return DecodeWith(b, StreamEncoding::Utf16BE);
  return DecodeWith(b, StreamEncoding::Utf8);
}

}  // namespace

void RegisterDataFile(std::string_view name, const void* data, int64_t size) {
  for (auto& r : Registry()) {
    if (r.name == name) {
      r.data = data;
      r.size = size;
      return;
    }
  }
  if (Registry().capacity() == 0) Registry().reserve(8);
  Registry().push_back({std::string(name), data, size});
}

void RegisterDataFiles(const DataFileEntry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i)
    RegisterDataFile(entries[i].name, entries[i].data, static_cast<int64_t>(entries[i].size));
}

std::string DataFileName(std::string_view path) {
  // "bundled:" alone gives "" too, so callers treat it like a path without the prefix.
  return StartsWith(path, kBundledPrefix) ? std::string(path.substr(kBundledPrefix.size())) : std::string();
}

bool FindDataFile(std::string_view pathOrName, std::string_view* bytes) {
  std::string_view name = pathOrName;
  if (StartsWith(name, kBundledPrefix) && name.size() > kBundledPrefix.size()) name.remove_prefix(kBundledPrefix.size());
  for (const auto& r : Registry()) {
    if (r.name == name) {
      if (bytes) *bytes = std::string_view(static_cast<const char*>(r.data), static_cast<size_t>(r.size));
      return true;
    }
  }
  return false;
}

std::vector<std::string> ListDataFiles(std::string_view folder) {
  std::vector<std::string> out;
  // The added "/" keeps "help" from matching "help2/a.txt".
  const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
  for (const auto& r : Registry())
    if (StartsWith(r.name, prefix)) out.push_back(r.name);
  return out;
}

std::string JoinDataPath(std::string_view base, std::string_view name) {
  std::string out(base);
  size_t i = 0;
  // Empty segments have j == i and are skipped: "a//b" joins "a" from 0 and "b" from 3, and an
  // empty name gives back `base`.
  while (i <= name.size()) {
    size_t j = name.find('/', i);
    if (j == std::string_view::npos) j = name.size();
    if (j > i) out = JoinPath(out, name.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

std::string LocateDataFile(std::string_view name, std::string_view userFolder) {
  return LocateDataFile(name, userFolder, "");
}

std::string LocateDataFile(std::string_view name, std::string_view userFolder, std::string_view programFolder) {
  // An empty folder counts as none, which the shorter overload relies on when it passes "".
  for (std::string_view folder : {userFolder, programFolder}) {
    if (folder.empty()) continue;
    const std::string p = JoinDataPath(folder, name);
    if (PathExists(p)) return p;
  }
  for (const auto& r : Registry())
    if (r.name == name) return std::string(kBundledPrefix) + std::string(name);
  return {};
}

Result<std::u16string> ReadAllText(const std::string& path, FsError* error) {
  std::string_view bytes;
  // FindDataFile also accepts bare names, so the prefix is checked first; otherwise a relative
  // disk path equal to a registered name would read the built-in bytes.
  if (!DataFileName(path).empty() && FindDataFile(path, &bytes)) {
    auto text = TextFromBytes(bytes);
    if (!text) {
      FsError e{FsErrorKind::InvalidData, "ReadAllText", path};
      if (error) *error = e;
      return Failed{U16(FsFailureText(e))};
    }
    return std::move(text).Value().text;
  }
  return DiskText(path, error);
}

Result<DecodedText> ReadDataText(const std::string& path, FsError* error) {
  std::string_view bytes;
  if (!DataFileName(path).empty() && FindDataFile(path, &bytes)) {
    auto text = TextFromBytes(bytes);
    if (!text) {
      FsError e{FsErrorKind::InvalidData, "ReadText", path};
      if (error) *error = e;
      return Failed{U16(FsFailureText(e))};
    }
    return std::move(text).Value();
  }
  return ReadText(path, error);
}

bool CopyDataFile(const std::string& from, const std::string& to) {
  std::string_view bytes;
  // The built-in bytes are written undecoded, so the copy keeps their encoding and line ends.
  if (!DataFileName(from).empty() && FindDataFile(from, &bytes)) return WriteAtomic(to, bytes).Ok();
  return CopyFile(from, to, CopyExisting::Keep).Ok();
}

int ExportDataFiles(const std::string& folder, int* failures) {
  int written = 0, failed = 0;
  for (const auto& name : ListDataFiles("")) {
    const std::string dest = JoinDataPath(folder, name);
    const std::string parent = ParentDir(dest);
    // A failure here is not counted by itself; the outcome of the copy decides between written and
    // failed.
    if (!parent.empty()) (void)CreateDirAll(parent);
    if (CopyDataFile(std::string(kBundledPrefix) + name, dest)) ++written;
    else ++failed;
  }
  if (failures) *failures = failed;
  return written;
}

}  // namespace vx
