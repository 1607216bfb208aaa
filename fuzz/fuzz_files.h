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

inline const std::string& FuzzDir() {
  static const std::string dir = [] {
    const std::string d = "/tmp/vx-fuzz-" + std::to_string(vx::ProcessId());
    if (!vx::CreateDirAll(d)) std::abort();
    return d;
  }();
  return dir;
}

// The input as the file `name` in the folder; its full path.
inline std::string PutFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = FuzzDir() + "/" + name;
  if (!vx::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return path;
}

}  // namespace vxfuzz
