// A fast, purely textual scan of a source text for the declarations that
// begin lines: procedures, types, enums, namespaces, classes, interfaces and
// macros, each with its name and 0-based line. Needs no compiler, so it
// works on unsaved text in any state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum DeclLineKind : int64_t {
  kDeclLineSub = 0, kDeclLineFunction = 1, kDeclLineProperty = 2, kDeclLineConstructor = 3,
  kDeclLineDestructor = 4, kDeclLineOperator = 5, kDeclLineType = 6, kDeclLineUnion = 7, kDeclLineEnum = 8,
  kDeclLineNamespace = 9, kDeclLineClass = 10, kDeclLineInterface = 11, kDeclLineMacro = 12,
};

struct DeclLine {
  int64_t kind = 0;
  std::u16string name;
  int32_t line = 0;
};

std::vector<DeclLine> ParseDeclarationLine(std::u16string_view text);
// The same of UTF-8 text, read where it lies (an editor's bytes).
std::vector<DeclLine> ParseDeclarationLine(std::string_view utf8);
std::u16string DeclKindWord(int64_t kind);
bool IsProcedureDeclKind(int64_t kind);
// Reads a run of ASCII letters, digits and "_" from `pos` (lower-cased), then
// moves past it and the blanks after it.
std::u16string ReadLowerWord(std::u16string_view line, size_t& pos);
// A name from `pos` that starts with a letter or "_", continued across "."
// when a letter or "_" follows the dot; case kept.
std::u16string ReadDottedName(std::u16string_view line, size_t pos);

}  // namespace vx
