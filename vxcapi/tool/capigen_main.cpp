// vxcapi_gen: writes the C interface of the catalogued controls and the vexa
// modules of every C header (see capigen.h).
//
//   vxcapi_gen <source dir>            writes the files that changed
//   vxcapi_gen <source dir> --check    writes nothing; exit 1 naming each stale file
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/fs.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxcapi/tool/capigen.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vxcapi_gen <source dir> [--check]\n");
    return 2;
  }
  const std::string root = argv[1];
  const bool check = argc > 2 && std::string(argv[2]) == "--check";
  std::vector<const ControlDef*> controls;
  for (int32_t i = 0; i < ControlDefCount(); ++i) controls.push_back(ControlDefAt(i));
  std::map<std::string, std::string> files;
  try {
    files = vxcapigen::GenerateFiles(root, controls);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vxcapi_gen: %s\n", e.what());
    return 2;
  }
  int stale = 0;
  for (const auto& [path, text] : files) {
    const std::string full = root + "/" + path;
    const auto old = vx::ReadFileBytes(full);
    if (old && old.Value() == text) continue;
    if (check) {
      std::printf("stale: %s (run vxcapi_gen)\n", path.c_str());
      ++stale;
      continue;
    }
    // A new control's module gets its folder.
    const auto folder = vx::CreateDirAll(full.substr(0, full.rfind('/')));
    const auto written = folder ? vx::WriteAtomic(full, text) : folder;
    if (!written) {
      std::fprintf(stderr, "vxcapi_gen: %s: %s\n", path.c_str(), written.Failure().c_str());
      return 2;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return stale ? 1 : 0;
}
