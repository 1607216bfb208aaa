// The files a project target's builds wrote, so that a build replaces only
// its own. A project may name any path as a target's output or copy folder,
// and whoever made the project chose those names: a build that replaced
// whatever lies there would let it overwrite any file its builder may
// write. So a file is replaced only when nothing is there or when it is
// still, byte for byte, what this target wrote last. The record lives in
// the user's own cache folder. A second record is kept with the project's
// output (out/.build/<target>.txt), so that a cleared cache, another user or
// a copy of the project with its out/ still knows the build's own files; as
// the project's maker could fill that one with anything, it is believed only
// for files inside the project's folder, which are the maker's already.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vx {
struct FileLock;
}

namespace vexa {

struct TargetOutputs {
  std::string folder;  // the private folder of records; "" when none is known
  std::string name;    // the record's file name in it
  std::string own;     // the build's own folder (the project's out/), resolved
  std::map<std::string, std::string> written;  // resolved path -> hash of the bytes written
  std::string project;     // the project's folder, resolved
  std::string keptRecord;  // the project-side record's path; "" when out/ is no folder of the project's own
  std::map<std::string, std::string> kept;  // in it: path relative to the project -> hash
};

// The record of target `target` of the project in `projectDir`, empty when
// none was kept yet.
TargetOutputs LoadTargetOutputs(const std::string& projectDir, const std::string& target);
// "" when a build may write `path` (links resolved): nothing is there, it
// lies in the build's own folder, or it holds what the target last wrote;
// otherwise the reason it may not.
std::string OutputRefusal(const TargetOutputs& outputs, const std::string& path);
// Notes the file now at `path` (links resolved) as the target's; a path
// with no regular file is dropped from the record.
void NoteOutputWritten(TargetOutputs& outputs, const std::string& path);
// Every file the record names, resolved: the target's output, its copies
// and the runtime files placed beside them. What may be replaced (or taken
// away) of them is still for OutputRefusal to say.
std::vector<std::string> FilesWritten(const TargetOutputs& outputs);
// Writes the record; false when it cannot be kept.
bool SaveTargetOutputs(const TargetOutputs& outputs);
// Waits until no other build of the target runs, then keeps others waiting
// until `lock` is unlocked or the process ends. Two builds at once (two IDE
// windows, a shell beside the IDE) would each record what they had read
// before the other wrote, and the record left last would call the other's
// files foreign from then on. Nothing is held without a cache folder.
void LockTargetBuild(const std::string& projectDir, const std::string& target, vx::FileLock& lock);

}  // namespace vexa
