// Fuzz target: project.toml comes from version control and from other
// people's packages, and both the IDE and the compiler read it, each with its
// own reader; no text may crash or hang either of them, and a file the
// compiler rejects says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "core/project/project.h"
#include "fuzz_files.h"
#include "src/run/context.h"
#include "src/driver/modresolve/project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = vx::U16(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string path = vxfuzz::PutFuzzFile("project.toml", data, size);
  if (auto project = vx::ParseProject(text, path)) {
    (void)vx::TargetMainFile(project.Value(), u"app");
  }
  vexa::CompilerContext c;
  vexa::InitCompilerContext(c);
  c.diagnostics.holdOutput = true;
  vexa::ProjectManifest m;
  (void)vexa::ReadProjectManifest(c, vxfuzz::FuzzDir(), m);
  vexa::FreeCompilerContext(c);
  return 0;
}
