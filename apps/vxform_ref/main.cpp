// vxform_ref: writes the .vxform reference, docs/vxform-reference.md, from
// the form reader's tables and the control catalogue (design/formref).
//
//   vxform_ref <source dir>            writes the reference when it changed
//   vxform_ref <source dir> --check    writes nothing; exit 1 when it is stale
#include <cstdio>
#include <string>

#include "design/formref/formref.h"
#include "platform/fs.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vxform_ref <source dir> [--check]\n");
    return 2;
  }
  const std::string path = "docs/vxform-reference.md";
  const std::string full = std::string(argv[1]) + "/" + path;
  const bool check = argc > 2 && std::string(argv[2]) == "--check";
  const std::string text = vx::FormReferenceText();
  const auto old = vx::ReadFileBytes(full);
  if (old && old.Value() == text) return 0;
  if (check) {
    std::printf("stale: %s (run vxform_ref)\n", path.c_str());
    return 1;
  }
  const auto written = vx::WriteAtomic(full, text);
  if (!written) {
    std::fprintf(stderr, "vxform_ref: %s: %s\n", path.c_str(), written.Failure().c_str());
    return 2;
  }
  std::printf("wrote %s\n", path.c_str());
  return 0;
}
