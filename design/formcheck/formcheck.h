// The form checker: decides whether a form document can be turned into
// generated code, appending one English text per problem (an empty list
// means the form is sound). It only reads: neither the document nor the
// catalogue changes, and nothing is shown.
//
// The checks run in a fixed order: the reader's texts, the form's settings
// and events, each control's names and type, the orphan handlers, and the
// name, path and expression checks the generator relies on
// (CheckFormNames). Texts begin with what is at fault: "form", a control's
// name ("control '<name>'" for the name checks), "orphan".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct FormDoc;

// The word, upper-cased, is one of the language's reserved words.
bool ReservedWords(std::u16string_view word);
// "" when the name may name a control or a handler, else the phrase that
// completes a message about it ("is not an identifier", "is a reserved word" ...).
std::u16string IdentifierProblem(std::u16string_view name);

// Appends the form's problems. moduleName is the design file's stem.
void ValidateForm(const FormDoc& form, std::u16string_view moduleName, std::vector<std::u16string>& messages);

}  // namespace vx
