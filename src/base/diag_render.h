// Console rendering of one diagnostic: a header line in the "classic" or
// "gnu" style, the source line with a caret underline, and its notes, with
// ANSI colours when asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/base/diagnostics.h"

namespace vexa {

inline constexpr const char* kAnsiError = "\x1b[1;31m";
inline constexpr const char* kAnsiWarning = "\x1b[1;33m";
inline constexpr const char* kAnsiNote = "\x1b[1;36m";
inline constexpr const char* kAnsiRemark = "\x1b[0;90m";
inline constexpr const char* kAnsiBold = "\x1b[1m";
inline constexpr const char* kAnsiGutter = "\x1b[0;90m";
inline constexpr const char* kAnsiReset = "\x1b[0m";

// The whole console text of a diagnostic, every line ending with a line feed.
std::string RenderDiagnostic(const Diagnostic& d, const SourceTable* table, int64_t style, bool colour);
// The three-line excerpt of a range without a final line feed; "" when the
// start lies in no file.
std::string RenderCaretLine(const SourceTable* table, SourceRange range, bool colour, const char* caretSequence);
std::string Colourise(bool colour, const char* sequence, std::string_view text);

}  // namespace vexa
