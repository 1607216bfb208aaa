// Editing one value of a TOML file as text: only the lines of that
// assignment change (or one line and, when needed, a table header are
// added), so the user's comments, blank lines, order and spelling survive.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

// Where a table's lines are: its header (-1 for the root) and its last line.
struct TomlTableSpan {
  int header = -1;
  int last = -1;
  bool found = false;
};
// The lines of one assignment, or -1 and -1.
struct TomlKeySpan {
  int first = -1;
  int last = -1;
};
// An assignment line cut up: the value text, the trailing comment with the
// blanks before its "#", and whether the value continues on later lines.
struct TomlAssignment {
  std::u16string value;
  std::u16string comment;
  bool continues = false;
};

// Sets `key` in `table` ("" for the root, dotted for sub-tables) to the TOML
// value text `value`, adding the table when it is missing.
std::u16string SetTomlValue(std::u16string_view text, std::u16string_view table, std::u16string_view key,
                            std::u16string_view value);
// Removes the key's assignment with all its lines; unchanged when absent.
std::u16string RemoveTomlKey(std::u16string_view text, std::u16string_view table, std::u16string_view key);
// The value as written (first line without its comment, then any further
// lines of the value in full); empty when the key is absent.
std::u16string GetRawTomlValue(std::u16string_view text, std::u16string_view table, std::u16string_view key);
// The elements of a one-line array value, quotes kept; false for anything else.
bool SplitInlineArray(std::u16string_view value, std::vector<std::u16string>& elements);
// The text with the table present (a header added when it is missing).
std::u16string EnsureTable(std::u16string_view text, std::u16string_view table);

// The text `written` (a whole file made afresh from its document) with the
// comments that `previous` (the file's text before) had: a comment block
// above a key or a table header goes above the same key or header, a
// comment at the end of such a line to the end of its line again, and the
// comments after the last line to the end. Keys and tables are matched by
// table, key and occurrence; the comments of the ones `written` lacks go
// with them. A `previous` without comments gives `written` unchanged.
std::u16string KeepTomlComments(std::u16string_view previous, std::u16string_view written);
// An array of tables whose entries are known by a key of theirs, as the
// [[control]] tables of a form are by their `name`. A dotted array
// ("source.field") is one nested in the entries of the array before its
// last dot, which must be keyed too; its entries are known within theirs.
struct TomlEntryKey {
  std::u16string_view array;  // as in [[array]]
  std::u16string_view key;
  // Entries whose key the caller changed (old value, new value): known by
  // the new one, wherever they stand, even when others were removed.
  std::vector<std::pair<std::u16string, std::u16string>> renamed{};
};
// The same, with the entries of the arrays `entries` names matched by that
// key instead of by their place: the comments of an entry (above or beside
// its header, its keys and the tables below it, [array.x] and [[array.y]])
// go with it wherever `written` puts it; an entry whose key changed at the
// same place (a rename) keeps them, and one that `written` lacks takes them
// with it. Within an entry, keys and tables match by occurrence.
std::u16string KeepTomlComments(std::u16string_view previous, std::u16string_view written,
                                const std::vector<TomlEntryKey>& entries);

TomlTableSpan FindTable(const std::vector<std::u16string>& lines, std::u16string_view table);
TomlKeySpan FindKey(const std::vector<std::u16string>& lines, std::u16string_view table, std::u16string_view key);
int LastValueLine(const std::vector<std::u16string>& lines, int start);
TomlAssignment SplitAssignment(std::u16string_view line);
// The key of an assignment line (outer quotes removed), or "".
std::u16string KeyOfLine(std::u16string_view line);
// The normalised name of a header line ("[[" in front for an array of tables), or "".
std::u16string TableHeaderName(std::u16string_view line);
std::vector<std::u16string> SplitLines(std::u16string_view text);
std::u16string JoinLines(const std::vector<std::u16string>& lines, std::u16string_view separator, bool terminateLast);

}  // namespace vx
