// Records of the diagnostics file, the tab-separated list of every diagnostic
// of a run that the IDE's build runner reads after the compiler has ended:
//   "vexa-diagnostics" TAB "1"
//   kind TAB id TAB file TAB line TAB column TAB end line TAB end column TAB message
//   "related" TAB ... (one per note, right after its diagnostic)
//   "end" TAB errors TAB warnings TAB exit code
// Every line ends with one line feed. The file and message fields are
// escaped so that a field never holds a separator and still gives back every
// byte (a path may hold a line feed): a backslash is written "\\", a tab
// "\t", a line feed "\n", a carriage return "\r" and any other byte below
// 32 "\x" with two upper-case hex digits; every other byte is itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/base/diagnostics.h"

namespace vexa {

std::string DiagFileHeader();
std::string DiagFileRecord(const Diagnostic& d, const SourceTable* table);
std::string DiagFileFields(int64_t row, SourceRange range, bool located, std::string_view message,
                           const SourceTable* table);
std::string DiagFileText(std::string_view text);
std::string DiagFileEnd(int32_t errors, int32_t warnings, int32_t exitCode);

}  // namespace vexa
