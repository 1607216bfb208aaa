// Fuzz target: .vxform files come from disk, from version control and from
// the design surface's clipboard, so no text may crash or hang the reader;
// and a document it accepts must write a text that reads again without a
// problem and writes the same text again. A document the form checker
// passes is generated, as a save does: generation must not crash, hang or
// depend on anything but the document and the design text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/formgen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = vx::U16(std::string_view(reinterpret_cast<const char*>(data), size));
  vx::FormDoc doc;
  std::u16string error;
  if (!vx::ParseFormToml(text, doc, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::u16string written = vx::WriteFormToml(doc);
  vx::FormDoc again;
  if (!vx::ParseFormToml(written, again, error) || !again.problems.empty()) __builtin_trap();
  if (vx::WriteFormToml(again) != written) __builtin_trap();
  if (!doc.problems.empty()) return 0;
  std::vector<std::u16string> problems;
  vx::ValidateForm(doc, u"frmFuzz", problems);
  if (!problems.empty()) return 0;
  const std::u16string first = vx::GenerateFormDesign(doc, u"frmFuzz", u"frmFuzz.vxform", text);
  if (vx::GenerateFormDesign(again, u"frmFuzz", u"frmFuzz.vxform", text) != first) __builtin_trap();
  return 0;
}
