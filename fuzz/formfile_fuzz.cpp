// Fuzz target: .vxform files come from disk, from version control and from
// the design surface's clipboard, so no text may crash or hang the reader;
// and a document it accepts must write a text that reads again without a
// problem and writes the same text again. The form checker runs on every
// document read, changes none and checks a document and its written form
// alike. A document the form checker passes is generated, as a save does: generation must not crash, hang or
// depend on anything but the document and the design text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "design/formcheck/formcheck.h"
#include "design/formcheck/formnames.h"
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
  // The checker runs on every document the reader fills, its own texts
  // included; it only reads, and a form never has a problem it didn't have.
  const vx::FormDoc before = doc;
  std::vector<std::u16string> problems;
  vx::ValidateForm(doc, u"frmFuzz", problems);
  if (!(doc == before)) __builtin_trap();
  if (problems.size() < doc.problems.size()) __builtin_trap();
  if (!vx::FirstNewFormProblem(doc, doc).empty()) __builtin_trap();
  std::vector<std::u16string> names;
  vx::CheckFormNames(doc, u"frmFuzz", names);
  if (!doc.problems.empty()) return 0;
  // What the file says decides the texts: its written form gets the same
  // ones (the writer puts props and events in catalogue order, so their
  // texts may come in another order).
  std::vector<std::u16string> problemsAgain;
  vx::ValidateForm(again, u"frmFuzz", problemsAgain);
  std::vector<std::u16string> sorted = problems;
  std::sort(sorted.begin(), sorted.end());
  std::sort(problemsAgain.begin(), problemsAgain.end());
  if (problemsAgain != sorted) __builtin_trap();
  if (!problems.empty()) return 0;
  // Generation depends on the document and the design text alone. The
  // written text may give another one: it puts a control's events in
  // catalogue order, and handlers are declared in the document's order of
  // events; but from the written text on, reading and writing change
  // nothing, so neither does generation.
  vx::FormDoc copy = before;
  const std::u16string first = vx::GenerateFormDesign(doc, u"frmFuzz", u"frmFuzz.vxform", text);
  if (vx::GenerateFormDesign(copy, u"frmFuzz", u"frmFuzz.vxform", text) != first) __builtin_trap();
  vx::FormDoc third;
  if (!vx::ParseFormToml(vx::WriteFormToml(again), third, error)) __builtin_trap();
  if (vx::GenerateFormDesign(again, u"frmFuzz", u"frmFuzz.vxform", written) !=
      vx::GenerateFormDesign(third, u"frmFuzz", u"frmFuzz.vxform", written))
    __builtin_trap();
  return 0;
}
