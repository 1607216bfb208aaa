// The diagnostic catalogue: each row's public id ("VXA" and four digits),
// default severity and English message template with %0 %1 %2. Compiler code
// never writes a message text of its own; it reports a row with up to three
// argument texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa {

// 0 remark, 1 note, 2 warning, 3 error.
enum Severity : int64_t { kSevRemark = 0, kSevNote = 1, kSevWarning = 2, kSevError = 3 };

struct DiagnosticInfo {
  const char* id;
  int64_t defaultSeverity;
  const char* templ;
};

inline constexpr int kDiagRowCount = 705;
// Row 0 is the blank entry that stands for "no diagnostic".
extern const DiagnosticInfo kDiagnosticRows[kDiagRowCount];

// Rows the driver names.

// Fills the id map on first use (the table itself is constant data).
void DiagnosticCatalogue();
// The row's record; rows outside 0 .. 694 give row 0.
const DiagnosticInfo& DiagInfo(int64_t row);
std::string DiagIdText(int64_t row);
// Row of an id (blanks trimmed, upper-cased); 0 when no row has it.
int FindDiagById(std::string_view text);
// "note", "warning", "error"; "remark" for any other value.
const char* DiagSeverityName(int64_t severity);
std::string FormatDiagTemplate(std::string_view templ, std::string_view a0, std::string_view a1,
                               std::string_view a2);

}  // namespace vexa
