// Binding names for C names: words the language reserves, its built-in
// procedures and macros, and names that differ only in letter case.
#pragma once

#include <string>

namespace vexa {

// -1 not reserved, 0 operator word, 1 keyword, 2 intrinsic word.
int ReservedWordClass(const std::string& name);
bool TypeNameNeedsChange(const std::string& name);
bool ValueNameNeedsChange(const std::string& name);
// Whether a variable or constant of the name would clash with a procedure
// of the runtime library, which the compiler refuses even where a
// procedure of the name may be declared again.
bool StorageNameNeedsChange(const std::string& name);
// A member's binding name; `valueCheck` also keeps it off value words.
std::string BindingFieldName(const std::string& name, bool valueCheck);
std::string BindingParamName(const std::string& name);
// One line of the binding's rename report.
std::string RenameReportLine(int kind, const std::string& cName, const std::string& bindingName, int reason);

}  // namespace vexa
