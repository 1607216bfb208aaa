// The form code generator: turns a form document into the complete text of
// the generated half <Form>.design.vexa, and collects the texts a form shows
// translated under the keys the generated code asks for.
//
// Callers run the form checker first (CheckFormNames in design/formcheck
// and the rest of the checker) and generate only a form it passed; the
// generator itself reports nothing. UI thread only (or the command-line form
// run): one generation at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/formgen/fragments.h"

namespace vx {

struct FormDoc;

// The whole generated text, every line ended by one LF. moduleName is the
// design file's name without folder and extension (frmMain), fileName its
// name with extension (frmMain.vxform), designText the design file's text,
// of which only the source hash is used. Stores moduleName in the form's
// module_name and changes nothing else.
std::u16string GenerateFormDesign(FormDoc& form, std::u16string_view moduleName, std::u16string_view fileName,
                                  std::u16string_view designText);

// The names the generated half of a form takes for its own use, besides the
// form's controls and handlers and what every form has (Handle, Build ...),
// lower-cased (letter case doesn't count in vexa). A control or a handler of
// one of these names would make the half fail to build, so the form checker
// refuses them; the generator lists here each name it writes.
struct GeneratedNames {
  // The parameters and locals of the form's generated procedures, where the
  // controls and handlers are in scope, and the helpers Build calls by name:
  // the same list for every form.
  std::vector<std::u16string> fixed;
  // This form's private procedures of the module (the event thunks, the
  // live arrays' procedures), which Build names with "@": a member of the
  // form of the same name would be taken there instead.
  std::vector<std::u16string> procedures;
  // The members the type block adds for this form's lists, navigator and
  // reports.
  std::vector<std::u16string> members;
};
GeneratedNames NamesOfGeneratedHalf(const FormDoc& form);

// The (form name "." key, source text) pairs of every text the generated
// code of the form translates, in the order the generator meets them.
TextPairs CollectFormTexts(const FormDoc& form, std::u16string_view formName);

}  // namespace vx
