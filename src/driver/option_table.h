// The option table: every command-line option of the compiler with its
// argument form, help category, value placeholder and help line, plus the
// process-wide index by name. Tables are filled once and then only read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

enum OptionArgKind : int64_t { kArgNone = 0, kArgSeparate = 1, kArgAttached = 2, kArgOptional = 3 };
enum OptionCategory : int64_t {
  kCatGeneral = 0, kCatInput, kCatOutput, kCatTarget, kCatDiagnostics, kCatCImport, kCatDevelopment,
};

struct OptionSpec {
  const char* name;  // as written, with its dashes; case-sensitive
  OptionArgKind argKind;
  OptionCategory category;
  const char* placeholder;
  const char* help;
};

// Row numbers, which the command line dispatches on.
enum OptionRow : int {
#define VX_OPTION(row, name, argKind, category, placeholder, help) row,
#include "src/driver/options.def"
#undef VX_OPTION
  kOptionRowEnd
};
inline constexpr int kOptionRowCount = kOptionRowEnd;
extern const OptionSpec kOptionRows[kOptionRowCount];

// A row by number; numbers outside the table read row 0.
const OptionSpec& OptionTable(int row);
std::string OptionCategoryName(int64_t category);
void BuildOptionIndex();
// The row of an exact option name, 0 when there is none.
int FindOptionRow(std::string_view name);
// The rows of attached kind, in row order.
const std::vector<int>& AttachedOptionRows();
// Fills every lazily built table of the compiler; a host that runs the
// compiler on several threads calls it once before starting them.
void InitCompilerTables();

}  // namespace vexa
