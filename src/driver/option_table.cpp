/*
 * Finds compiler options by name through an index that is built from kOptionRows on first use and
 * kept for the life of the process. Both lookups build the index themselves, so callers need no
 * set-up call. InitCompilerTables builds it early along with other tables, because the first-use
 * test takes no lock.
 */
#include "src/driver/option_table.h"

#include <string>
#include <unordered_map>

#include "src/base/diag_catalogue.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"

namespace vexa {

namespace {
struct OptionIndex {
  std::unordered_map<std::string, int> byName;
  std::vector<int> attached;
};
OptionIndex* g_index = nullptr;
}  // namespace

const OptionSpec& OptionTable(int row) { return kOptionRows[row >= 0 && row < kOptionRowCount ? row : 0]; }

std::string OptionCategoryName(int64_t category) {
  switch (category) {
    case kCatInput: return "Input";
    case kCatOutput: return "Output";
    case kCatTarget: return "Target";
    case kCatDiagnostics: return "Diagnostics";
    case kCatCImport: return "C header import";
    case kCatDevelopment: return "Compiler development";
    default: return "General";
  }
}

void BuildOptionIndex() {
  if (g_index) return;
  auto* index = new OptionIndex();
  // Row 0 stays out of the index, since FindOptionRow returns 0 for an unknown name. Of two rows
  // with one name, emplace keeps the first.
  for (int row = 1; row < kOptionRowCount; ++row) {
    index->byName.emplace(kOptionRows[row].name, row);
    if (kOptionRows[row].argKind == kArgAttached) index->attached.push_back(row);
  }
  g_index = index;
}

int FindOptionRow(std::string_view name) {
  BuildOptionIndex();
  auto it = g_index->byName.find(std::string(name));
  return it == g_index->byName.end() ? 0 : it->second;
}

const std::vector<int>& AttachedOptionRows() {
  BuildOptionIndex();
  return g_index->attached;
}

void InitCompilerTables() {
  DiagnosticCatalogue();
  (void)FindDiagById("");
  BuildOptionIndex();
  TokenKindTable();
  // The parser's node-kind and statement-class tables and the resolver's
  // declaration-kind names join here once those passes exist.
  InitBuiltinTypes();
}

}  // namespace vexa
