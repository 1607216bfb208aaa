// For fuzz targets whose reader takes a path rather than bytes: a private
// folder for this process, and the input written to a file in it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/fs.h"
#include "platform/os.h"

namespace vxfuzz {

// The folder of this process's inputs, removed when the process ends.
inline const std::string& FuzzDir() {
  struct Folder {
    std::string path;
    Folder() : path("/tmp/vx-fuzz-" + std::to_string(vx::ProcessId())) {
      if (!vx::CreateDirAll(path)) std::abort();
    }
    ~Folder() { (void)vx::RemoveTree(path); }
  };
  static const Folder dir;
  return dir.path;
}

// The input as the file `name` in the folder; its full path.
inline std::string PutFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = FuzzDir() + "/" + name;
  if (!vx::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return path;
}

}  // namespace vxfuzz
