// Format strings of the std.strings module: interpolated string literals
// are bound to its `format` procedure, and every call whose format text is a
// string literal is checked against the types of its arguments (malformed
// replacement fields, missing arguments, presentation types that do not
// suit an argument). Both do nothing in a unit that does not import
// std.strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

struct NodeInfo;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;
struct TypingInput;

// What an argument of a formatting call can be formatted as, from the
// parameter of the `formatarg` constructor it selects.
enum FormatArgClass : uint8_t {
  kFormatUnknown = 0,
  kFormatInteger = 1,
  kFormatBoolean = 2,
  kFormatText = 3,
  kFormatZstringPointer = 4,
  kFormatPointer = 5,
  kFormatFloat = 6,
  kFormatFormattable = 7,
};

// The scan of one format text.
struct FormatParser {
  std::u16string units;          // the literal's text as UTF-16 code units
  std::vector<int32_t> offsets;  // per unit: its byte offset in the literal's text
  int32_t literalStart = 0;      // local offset of the text in its file
  int32_t literalLength = 0;
  std::vector<uint8_t> classes;  // one FormatArgClass per variadic argument
  int32_t argumentCount = 0;
  int32_t indexingMode = 0;      // 0 undecided, 1 automatic, 2 manual
  int32_t nextAutomaticId = 0;
  int32_t errorCode = 0;         // 0 none, 1 to 13
  int32_t errorPosition = 0;     // index into the units
  std::string errorMessage;
};

// A replacement field's spec.
struct FormatSpec {
  char16_t align = 0;
  char16_t sign = 0;
  bool alternate = false;  // '#'
  bool zero = false;       // '0'
  int32_t precision = -1;
  char16_t type = 0;
  int32_t position = 0;    // the spec's first unit
};

// Binds the interpolation calls of the unit to std.strings' `format`.
void TypeInterpolations(SyntaxTree& tree, SymbolTable& symbols, StringInterner& names, NodeInfo& info);
// Checks every formatting call whose format text is a string literal.
void CheckFormatCall(const TypingInput& in, const SourceTable& sources);
// The `format` procedure of an imported std.strings, 0 when none.
int32_t FindStdFormat(SymbolTable& symbols, StringInterner& names);
// Whether the type (through byref) is the std.strings type of that name.
bool IsStdStringsType(SymbolTable& symbols, TypeTable& types, StringInterner& names, int32_t type,
                      std::string_view lowerName);
// The units of a string-literal node's text; false when it cannot be decoded.
bool DecodeFormatLiteral(const SyntaxTree& tree, const SourceTable& sources, int32_t literal, FormatParser& parser);
// Scans the units; false when an error was found (in errorCode) or when a
// field's argument is of unknown class (errorCode 0).
bool ScanFormatUnits(FormatParser& parser);

}  // namespace vexa
