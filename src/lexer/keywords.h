// The 247 keywords of vexa. Each compile context's interner receives the
// keywords' lower-case texts before anything else, so the keyword of kind K
// has the name id K - 49 and recognition is one bounds test and one array read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vexa {

struct StringInterner;

// One row of the keyword vocabulary: kind, upper-case text, class.
struct KeywordRow {
  uint16_t kind;
  const char* text;
  uint8_t cls;  // 0 word operator, 1 reserved word, 2 usable as a name
};

// The keywords in ascending kind order (kind 50 + position).
extern const KeywordRow kKeywordRows[247];

struct KeywordTable {
  std::vector<uint16_t> kinds;  // indexed by name id; IDENT (3) for non-keywords
  int32_t highestId = 0;
};

// Interns every keyword's lower-case text in kind order and fills the table.
// Must run on a fresh interner (the context's first interning).
void BuildKeywordTable(StringInterner& interner, KeywordTable& table);

// Whether `word` is one of the keywords, in any letter case; for texts read
// without a compile context's interner (a project file's names).
bool IsKeywordText(std::string_view word);
// Whether `name` has the form of one segment of an #import path: a letter,
// then letters, digits and '_'.
bool IsImportName(std::string_view name);

// IDENT for id 0 or above highestId, else the stored kind.
inline uint16_t KeywordKindOf(const KeywordTable& table, int32_t id) {
  if (id == 0 || id > table.highestId) return 3;
  return table.kinds[static_cast<size_t>(id)];
}

}  // namespace vexa
