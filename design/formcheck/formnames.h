// The checks of a form's names, paths and expressions that the code
// generator relies on: it writes control names, handler names, type and
// field names, module paths and list sources into vexa source as they
// stand, so a design file must not be able to carry anything else into the
// program (a line break, a quote, a statement after a call). The form tree
// and the designer run CheckFormNames before they generate; the full form
// checker runs it among its checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct FormDoc;

// Not empty; ASCII letters, digits and "_", not starting with a digit.
bool IsIdentifier(std::u16string_view text);
// Identifiers joined by single dots ("contactdb.Contact").
bool IsQualifiedName(std::u16string_view text);
// A qualified name, optionally followed by an empty pair of parentheses;
// spaces at both ends ignored ("Address.City", "FullName( )").
bool IsFieldRef(std::u16string_view text);
// Parts joined by "/": ".", ".." or names of letters, digits, "_", "-"
// and "."; the last part, which the generated code opens with using, is an
// identifier ("lib/Widgets", "../shared/Gauges").
bool IsModulePath(std::u16string_view text);
// A list source: one path of names and calls, such as "People",
// "contactdb.Countries( )" or "GetRows( Year( Now( ) ) - 1 )"; when it
// holds a call, a call ends it. Arguments are expressions of numbers, paths
// and operators; nothing else (no quotes, comments, line breaks or a second
// statement) can stand in it.
bool IsItemsSourceText(std::u16string_view text);

// Appends one message per name, path or expression of the form that could
// not be written into generated code as it stands; none means the
// generator may write them all. moduleName is the design file's stem.
void CheckFormNames(const FormDoc& form, std::u16string_view moduleName, std::vector<std::u16string>& messages);

}  // namespace vx
