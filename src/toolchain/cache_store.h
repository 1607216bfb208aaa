// What every cache of the compiler stands on: content hashes, file stamps,
// reading whole files and the per-user cache folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/base/text.h"  // Fnv1aHex, JsonString

namespace vexa {

// A regular file's size and last-write time (100-ns ticks since the year 1)
// as two decimal numbers joined by a TAB; "" when it is not a regular file.
std::string FileStamp(const std::string& path);
// A source file's size and the FNV-1a hash of its bytes, joined by a TAB;
// "" when it is not a regular file or cannot be read. What a cache entry
// records of the sources it was built from: an edit that keeps the size and
// puts the old modification time back is a change all the same.
std::string SourceStamp(const std::string& path);
// An executable's path, a TAB, its FileStamp, then its file number and its
// change time; "" when it is not a regular file. A compiler put in place of
// another keeps neither, even when it has the old one's size and write time
// (a copy that keeps times, a reproducible build).
std::string ExecutableStamp(const std::string& path);
// The ExecutableStamp of the running compiler; "" when unknown.
std::string CompilerStamp();
// Whether an entry inside a cache root (a folder or a file) is trusted as
// the root is: this user's own and no symbolic link, so that nothing planted
// in the cache (a link to another user's object) is read or linked.
bool IsOwnCacheEntry(const std::string& path);
// The same for a cache entry's folder and every file in it.
bool IsOwnCacheFolder(const std::string& dir);
// The whole file; false, with `out` unchanged, when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);
// Whether both files can be read and hold the same bytes: what tells a copy
// made earlier from one to make again, where sizes and times can be alike
// (two writes within the file system's time step, a second on some).
bool SameFileBytes(const std::string& a, const std::string& b);
// The per-user cache folder for `sub`: $XDG_CACHE_HOME/vexa/<sub>, else
// ~/.cache/vexa/<sub>; "" when neither variable is set.
std::string UserCacheDir(std::string_view sub);
// Makes `dir` (and its missing parents) with mode 0700 and checks that it
// is a folder of this user that nobody else can write. "" when it may be
// used, else the reason it may not.
std::string PrepareCacheDir(const std::string& dir);
// A file where a cache entry's folder goes (a cache damaged by hand or by a
// broken tool) would leave that entry unwritten, and every build doing its
// work again without a word: it is taken away, as a damaged entry is, so
// the folder can be made again. A link there is left, for the checks of a
// private folder to refuse. False when a file stays in the folder's place.
bool ClearCacheFolderPlace(const std::string& dir);
// Removes a file or a folder tree without following symbolic links: a link
// is removed itself, never what it points at. False when something stayed.
bool RemoveTree(const std::string& path);

}  // namespace vexa
