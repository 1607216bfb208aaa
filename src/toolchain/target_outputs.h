// The files a project target's builds wrote, so that a build replaces only
// its own. A project may name any path as a target's output or copy folder,
// and whoever made the project chose those names: a build that replaced
// whatever lies there would let it overwrite any file its builder may
// write. So a file is replaced only when nothing is there or when it is
// still, byte for byte, what this target wrote last. The record lives in
// the user's own cache folder, never in the project, whose maker could fill
// it with anything.
#pragma once

#include <map>
#include <string>

namespace vexa {

struct TargetOutputs {
  std::string folder;  // the private folder of records; "" when none is known
  std::string name;    // the record's file name in it
  std::string own;     // the build's own folder (the project's out/), resolved
  std::map<std::string, std::string> written;  // resolved path -> hash of the bytes written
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
// Writes the record; false when it cannot be kept.
bool SaveTargetOutputs(const TargetOutputs& outputs);

}  // namespace vexa
