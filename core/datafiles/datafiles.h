// The data files compiled into the program, addressed as "bundled:<name>"
// wherever a file path is read, and the choice between a user's copy in the
// configuration folder and the built-in one. The registry is filled at
// start-up, before any other thread runs, and only read afterwards; it
// refers to the bytes without copying them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/textstream/textstream.h"
#include "platform/fs.h"

namespace vx {

inline constexpr std::string_view kBundledPrefix = "bundled:";

// One row of an embedded-asset table: a "/"-separated name and its bytes,
// which must live as long as the process.
struct DataFileEntry {
  std::string_view name;
  const void* data = nullptr;
  size_t size = 0;
};

// Registers a file; a name already present gets the new bytes in its old place.
void RegisterDataFile(std::string_view name, const void* data, int64_t size);
// Registers every row of an embedded-asset table, in order.
void RegisterDataFiles(const DataFileEntry* entries, size_t count);
// The IDE's own embedded data files (keywords, code tips, keyword help,
// translations, editor themes and licence texts), in their table's order.
const DataFileEntry* IdeDataFiles(size_t* count);
// Registers the toolkit's embedded assets, then the IDE's data files; called
// once at start-up, before any data file, font or picture is looked up.
void RegisterBuiltInDataFiles();
// The name after "bundled:" (exact, lower case), or "".
std::string DataFileName(std::string_view path);
// Looks up a "bundled:" path or a bare name; fills `bytes` when found.
bool FindDataFile(std::string_view pathOrName, std::string_view* bytes);
// Names below `folder` ("" for all), in registration order.
std::vector<std::string> ListDataFiles(std::string_view folder);
// `base` joined with each non-empty "/" segment of `name`.
std::string JoinDataPath(std::string_view base, std::string_view name);
// The user's copy below `userFolder` when it exists, else "bundled:<name>"
// when built in, else "".
std::string LocateDataFile(std::string_view name, std::string_view userFolder);
// The same with a second folder (the program's) looked at after the user's.
std::string LocateDataFile(std::string_view name, std::string_view userFolder, std::string_view programFolder);
// A whole text file from the registry or from disk (UTF-8, or UTF-16 with its mark).
Result<std::u16string> ReadAllText(const std::string& path, FsError* error = nullptr);
// The same, with the detected encoding.
Result<DecodedText> ReadDataText(const std::string& path, FsError* error = nullptr);
// A built-in source replaces the destination; a disk source never does.
bool CopyDataFile(const std::string& from, const std::string& to);
// Writes every built-in file below `folder`; returns how many were written.
int ExportDataFiles(const std::string& folder, int* failures);

}  // namespace vx
