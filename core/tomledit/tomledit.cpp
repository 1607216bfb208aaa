#include "core/tomledit/tomledit.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "base/toml/tomlget.h"

namespace vx {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A byte-order mark in front of the text (Notepad writes one) belongs to no
// line: taken for part of the first one, it would hide a header or a key
// written there, and an edit of that table would add it a second time.
constexpr char16_t kByteOrderMark = u'\uFEFF';
bool StartsWithMark(std::u16string_view text) { return !text.empty() && text.front() == kByteOrderMark; }

std::u16string Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

bool StartsWith(std::u16string_view s, std::u16string_view p) { return s.substr(0, p.size()) == p; }

bool IsBlankLine(std::u16string_view s) { return Trim(s).empty(); }

std::u16string Indentation(std::u16string_view line) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  return std::u16string(line.substr(0, i));
}

// Position of the first "=" outside quoted key parts, or npos.
size_t AssignmentEquals(std::u16string_view line) {
  char16_t quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'=') {
      return i;
    }
  }
  return std::u16string_view::npos;
}

bool HasKey(std::u16string_view line) {
  const std::u16string t = Trim(line);
  return !t.empty() && t[0] != u'#' && t[0] != u'[' && AssignmentEquals(t) != std::u16string_view::npos;
}

std::u16string LineBreakOf(std::u16string_view text) {
  return text.find(u"\r\n") != std::u16string_view::npos ? u"\r\n" : u"\n";
}

bool EndsWithBreak(std::u16string_view text) { return text.empty() || text.back() == u'\n'; }

bool IsBareKey(std::u16string_view key) {
  if (key.empty()) return false;
  for (char16_t c : key)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
          c == u'-'))
      return false;
  return true;
}

std::u16string WrittenKey(std::u16string_view key) {
  return IsBareKey(key) ? std::u16string(key) : u"\"" + std::u16string(key) + u"\"";
}

// The dotted parts of an assignment's key, each trimmed and unquoted.
std::vector<std::u16string> KeySegments(std::u16string_view line) {
  std::vector<std::u16string> out;
  const std::u16string t = Trim(line);
  const size_t eq = AssignmentEquals(t);
  if (eq == std::u16string::npos) return out;
  std::u16string cur;
  char16_t quote = 0;
  auto flush = [&] {
    std::u16string seg = Trim(cur);
    if (seg.size() >= 2 && (seg[0] == u'"' || seg[0] == u'\'') && seg.back() == seg[0])
      seg = seg.substr(1, seg.size() - 2);
    out.push_back(seg);
    cur.clear();
  };
  for (size_t i = 0; i < eq; ++i) {
    const char16_t c = t[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'.') {
      flush();
      continue;
    }
    cur += c;
  }
  flush();
  return out;
}

std::vector<std::u16string> NameSegments(std::u16string_view name) {
  std::vector<std::u16string> out;
  std::u16string cur;
  for (char16_t c : name) {
    if (c == u'.') {
      out.push_back(cur);
      cur.clear();
    } else if (!IsBlank(c)) {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

std::u16string JoinSegments(const std::vector<std::u16string>& segs, size_t from, size_t to) {
  std::u16string out;
  for (size_t i = from; i < to; ++i) {
    if (i > from) out += u'.';
    out += segs[i];
  }
  return out;
}

// A table that has no header of its own but is made by dotted keys
// ("app.main = ..." in [target]) or by an inline table ("app = { ... }").
// A header for it would define it a second time, which TOML forbids.
struct ImplicitTable {
  enum Kind { None, Dotted, Inline } kind = None;
  int first = -1, last = -1;  // Dotted: the last assignment under it; Inline: the assignment holding it
  std::vector<std::u16string> written;  // Dotted: the key parts naming it, as the file spells them
  std::vector<std::u16string> inner;    // Inline: the parts below the inline table's key
  int parentHeader = -1;
  int parentLast = -1;
};

ImplicitTable FindImplicitTable(const std::vector<std::u16string>& lines, std::u16string_view table) {
  ImplicitTable out;
  const auto segs = NameSegments(LowerText(table));
  for (size_t split = segs.size(); split-- > 0;) {
    const std::u16string parent = JoinSegments(segs, 0, split);
    const TomlTableSpan span = FindTable(lines, parent);
    if (!span.found) continue;
    const std::vector<std::u16string> rest(segs.begin() + static_cast<long>(split), segs.end());
    for (int i = span.header + 1; i <= span.last && i < static_cast<int>(lines.size()); ++i) {
      if (!HasKey(lines[i])) continue;
      const int end = LastValueLine(lines, i);
      const auto keySegs = KeySegments(lines[i]);
      bool prefix = true;
      for (size_t j = 0; j < std::min(keySegs.size(), rest.size()); ++j)
        if (LowerText(keySegs[j]) != rest[j]) prefix = false;
      if (prefix && keySegs.size() > rest.size()) {
        out.kind = ImplicitTable::Dotted;
        if (out.first < 0) out.first = i;
        out.last = i;
        out.written.assign(keySegs.begin(), keySegs.begin() + static_cast<long>(rest.size()));
      } else if (prefix && keySegs.size() <= rest.size() && out.kind == ImplicitTable::None &&
                 StartsWith(SplitAssignment(lines[i]).value, u"{")) {
        out.kind = ImplicitTable::Inline;
        out.first = i;
        out.last = end;
        out.inner.assign(rest.begin() + static_cast<long>(keySegs.size()), rest.end());
      }
      i = end;
    }
    if (out.kind != ImplicitTable::None) {
      out.parentHeader = span.header;
      out.parentLast = span.last;
      return out;
    }
  }
  return out;
}

// The assignment "<parts>.<key> = ..." under a dotted-key table, or -1.
TomlKeySpan FindDottedKey(const std::vector<std::u16string>& lines, const ImplicitTable& t, std::u16string_view key) {
  for (int i = t.parentHeader + 1; i <= t.parentLast && i < static_cast<int>(lines.size()); ++i) {
    if (!HasKey(lines[i])) continue;
    const int end = LastValueLine(lines, i);
    auto segs = KeySegments(lines[i]);
    if (segs.size() == t.written.size() + 1 && segs.back() == key) {
      bool same = true;
      for (size_t j = 0; j < t.written.size(); ++j)
        if (LowerText(segs[j]) != LowerText(t.written[j])) same = false;
      if (same) return {i, end};
    }
    i = end;
  }
  return {};
}

std::u16string RawValue(const std::vector<std::u16string>& lines, TomlKeySpan span) {
  std::u16string out = SplitAssignment(lines[span.first]).value;
  for (int i = span.first + 1; i <= span.last; ++i) out += u"\n" + lines[i];
  return out;
}

// The key text of an assignment line as written, trimmed.
std::u16string KeyTextOf(std::u16string_view line) {
  const std::u16string t = Trim(line);
  return Trim(std::u16string_view(t).substr(0, AssignmentEquals(t)));
}

std::u16string ReplaceAssignment(std::vector<std::u16string>& lines, TomlKeySpan span, std::u16string keyText,
                                 std::u16string_view value) {
  const TomlAssignment old = SplitAssignment(lines[span.first]);
  std::u16string line = Indentation(lines[span.first]) + keyText + u" = " + std::u16string(value);
  if (!old.comment.empty() && !old.continues) line += old.comment;
  lines.erase(lines.begin() + span.first, lines.begin() + span.last + 1);
  lines.insert(lines.begin() + span.first, line);
  return line;
}

// Edits an inline table value through the tree: `edit` changes the table
// that the inline value holds at `inner`. False when the texts do not parse.
template <class Edit>
bool EditInline(std::vector<std::u16string>& lines, const ImplicitTable& t, Edit edit) {
  const TomlKeySpan span{t.first, t.last};
  auto doc = ParseToml("v = " + U8(RawValue(lines, span)));
  if (!doc) return false;
  TomlNode* node = doc.Value().Find("v");
  if (!node || !node->IsTable()) return false;
  for (const auto& seg : t.inner) {
    TomlNode* next = nullptr;
    for (size_t i = 0; i < node->keys.size(); ++i)
      if (LowerText(U16(node->keys[i])) == seg) next = &node->values[i];
    if (!next) {
      next = node->Set(U8(seg), TomlNode::Table());
      next->inlineTable = true;
    }
    if (!next->IsTable()) return false;
    node = next;
  }
  if (!edit(*node)) return false;
  ReplaceAssignment(lines, span, KeyTextOf(lines[t.first]), U16(WriteTomlValue(*doc.Value().Find("v"))));
  return true;
}

}  // namespace

namespace {

// One key or table header of a text, with the comments around it.
struct CommentAnchor {
  int scope = -1;        // the entry of the new text it belongs to, -1 none (see WalkTomlLines)
  std::u16string table;  // the header's name ("" for the root)
  std::u16string key;    // "" for the header itself
  int occurrence = 0;    // among the anchors of the same table and key
  std::vector<std::u16string> above;
  std::u16string after;  // the line's own comment, with the blanks before its "#"
};

bool IsCommentLine(std::u16string_view line) {
  const std::u16string t = Trim(line);
  return !t.empty() && t[0] == u'#';
}

// The comment after a header's closing bracket, or "".
std::u16string HeaderComment(std::u16string_view line) {
  const size_t close = line.rfind(u']', line.find(u'#'));
  if (close == std::u16string_view::npos) return {};
  const std::u16string_view rest = line.substr(close + 1);
  const std::u16string t = Trim(rest);
  return !t.empty() && t[0] == u'#' ? std::u16string(rest) : std::u16string();
}

// The entries of keyed arrays in a text. An entry runs from its [[array]]
// header over the tables below it ([array.x], [[array.y]]) to the next
// header of anything else; an entry of a nested array ([[array.y]] keyed
// too) lies inside the entry of its parent array.
struct TextEntry {
  size_t array = 0;        // index into the keys given
  std::u16string name;     // the value of its naming key ("" when it has none)
  int parent = -1;         // the entry it lies in, for a nested array
  int position = 0;        // among the entries of its array (in its parent)
  int first = 0, end = 0;  // its lines: from the header to before `end`
};

// A key's value as the text it stands for: a string unquoted, anything else as written.
std::u16string ValueText(std::u16string_view value) {
  if (value.size() >= 2 && value.front() == u'\'' && value.back() == u'\'')
    return std::u16string(value.substr(1, value.size() - 2));
  if (value.empty() || value.front() != u'"') return std::u16string(value);
  if (value.size() >= 2 && value.back() == u'"' && value.find(u'\\') == std::u16string_view::npos)
    return std::u16string(value.substr(1, value.size() - 2));  // nothing escaped
  auto doc = ParseToml("v = " + U8(value));
  const TomlNode* v = doc ? doc.Value().Find("v") : nullptr;
  return v && v->kind == TomlKind::String ? U16(v->text) : std::u16string(value);
}

// Whether the table `name` lies below the table `table` (a.b below a).
bool IsBelow(std::u16string_view name, std::u16string_view table) {
  return StartsWith(name, table) && name.size() > table.size() && name[table.size()] == u'.';
}

std::vector<TextEntry> FindEntries(const std::vector<std::u16string>& lines, const std::vector<TomlEntryKey>& keys) {
  std::vector<TextEntry> out;
  if (keys.empty()) return out;
  std::vector<std::u16string> arrays;
  for (const TomlEntryKey& k : keys) arrays.push_back(LowerText(k.array));
  std::map<std::pair<int, size_t>, int> counts;  // (parent, array) -> entries so far
  const int count = static_cast<int>(lines.size());
  int top = -1, inner = -1;  // the open entry of a top-level and of a nested array
  int own = -1;              // the entry whose own table the lines are in
  for (int i = 0; i < count; ++i) {
    const std::u16string header = TableHeaderName(lines[i]);
    if (!header.empty()) {
      own = -1;
      const std::u16string_view name = StartsWith(header, u"[[") ? std::u16string_view(header).substr(2) : header;
      for (int* open : {&inner, &top})
        if (*open >= 0 && !IsBelow(name, arrays[out[static_cast<size_t>(*open)].array])) {
          out[static_cast<size_t>(*open)].end = i;
          *open = -1;
        }
      if (!StartsWith(header, u"[[")) continue;
      for (size_t k = 0; k < arrays.size(); ++k) {
        if (name != arrays[k]) continue;
        const size_t dot = arrays[k].rfind(u'.');
        const bool nested = dot != std::u16string::npos;
        // A nested array counts only inside an entry of its parent array.
        if (nested && (top < 0 || arrays[out[static_cast<size_t>(top)].array] != arrays[k].substr(0, dot))) break;
        const int parent = nested ? top : -1;
        out.push_back({k, u"", parent, counts[{parent, k}]++, i, count});
        own = static_cast<int>(out.size()) - 1;
        (nested ? inner : top) = own;
        break;
      }
      continue;
    }
    const std::u16string key = KeyOfLine(lines[i]);
    if (key.empty()) continue;
    if (own >= 0) {
      TextEntry& e = out[static_cast<size_t>(own)];
      if (e.name.empty() && key == keys[e.array].key) e.name = ValueText(SplitAssignment(lines[i]).value);
    }
    i = LastValueLine(lines, i);
  }
  return out;
}

// For each entry of `before`, the entry of `after` it became, or -1 when it
// is gone: the one of the same array, in the entry its parent became, and
// of the same name (the n-th of a name the n-th), else, for one whose name
// is not there, the entry at its place when that one's name is new too (a
// rename). Parents are matched before the entries inside them.
std::vector<int> MatchEntries(const std::vector<TextEntry>& before, const std::vector<TextEntry>& after) {
  std::vector<int> to(before.size(), -1);
  std::vector<bool> taken(after.size(), false);
  using Named = std::tuple<size_t, int, std::u16string>;  // array, parent in `after`, name
  using Placed = std::tuple<size_t, int, int>;            // array, parent in `after`, position
  for (const bool nested : {false, true}) {
    // The parent in `after` of an entry of `before`: what its parent became
    // (-2 when that is gone, so that it meets nothing).
    auto parentOf = [&](const TextEntry& b) { return b.parent < 0 ? -1 : std::max(-2, to[size_t(b.parent)]); };
    std::map<Named, std::vector<int>> byName;
    std::map<Placed, int> byPlace;
    std::set<Named> namesBefore;
    for (size_t j = 0; j < after.size(); ++j) {
      if ((after[j].parent >= 0) != nested) continue;
      if (!after[j].name.empty()) byName[{after[j].array, after[j].parent, after[j].name}].push_back(int(j));
      byPlace[{after[j].array, after[j].parent, after[j].position}] = int(j);
    }
    for (const TextEntry& b : before)
      if ((b.parent >= 0) == nested && !b.name.empty()) namesBefore.insert({b.array, parentOf(b), b.name});
    for (size_t i = 0; i < before.size(); ++i) {
      const TextEntry& b = before[i];
      if ((b.parent >= 0) != nested || b.name.empty()) continue;
      const auto found = byName.find({b.array, parentOf(b), b.name});
      if (found == byName.end()) continue;
      for (int j : found->second)
        if (!taken[size_t(j)]) {
          to[i] = j;
          taken[size_t(j)] = true;
          break;
        }
    }
    for (size_t i = 0; i < before.size(); ++i) {
      const TextEntry& b = before[i];
      if ((b.parent >= 0) != nested || to[i] >= 0) continue;
      if (!b.name.empty() && byName.count({b.array, parentOf(b), b.name})) continue;
      const auto found = byPlace.find({b.array, parentOf(b), b.position});
      if (found == byPlace.end() || taken[size_t(found->second)]) continue;
      const TextEntry& a = after[size_t(found->second)];
      if (!a.name.empty() && namesBefore.count({a.array, a.parent, a.name})) continue;
      to[i] = found->second;
      taken[size_t(found->second)] = true;
    }
  }
  return to;
}

// For each line, the innermost entry it belongs to (an index into
// `entries`), or -1. Parents come before the entries inside them.
std::vector<int> LineEntries(size_t lineCount, const std::vector<TextEntry>& entries) {
  std::vector<int> of(lineCount, -1);
  for (size_t e = 0; e < entries.size(); ++e)
    for (int i = entries[e].first; i < entries[e].end; ++i) of[static_cast<size_t>(i)] = static_cast<int>(e);
  return of;
}

constexpr int kGone = -2;  // the scope of an entry the new text lacks

// Walks the keys and headers of `lines`: `visit`(line index, scope, table,
// key, occurrence) for each, the key "" for a header; continuation lines of
// a value are passed over. The scope is scopes[line] (-1 outside entries);
// the occurrence counts the same table and key within one scope.
template <typename Visit>
void WalkTomlLines(const std::vector<std::u16string>& lines, const std::vector<int>& scopes, Visit visit) {
  std::u16string table;
  std::map<std::pair<int, std::u16string>, int> seen;  // (scope, table + "\n" + key) -> times met
  auto occurrence = [&seen](int scope, const std::u16string& id) { return seen[{scope, id}]++; };
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const int scope = scopes[static_cast<size_t>(i)];
    const std::u16string header = TableHeaderName(lines[i]);
    if (!header.empty()) {
      table = header;
      visit(i, scope, table, std::u16string(), occurrence(scope, table + u"\n"));
      continue;
    }
    const std::u16string key = KeyOfLine(lines[i]);
    if (key.empty()) continue;
    visit(i, scope, table, key, occurrence(scope, table + u"\n" + key));
    i = LastValueLine(lines, i);
  }
}

}  // namespace

std::u16string KeepTomlComments(std::u16string_view previous, std::u16string_view written) {
  return KeepTomlComments(previous, written, {});
}

std::u16string KeepTomlComments(std::u16string_view previous, std::u16string_view written,
                                const std::vector<TomlEntryKey>& entries) {
  if (previous.find(u'#') == std::u16string_view::npos) return std::u16string(written);  // no comment at all
  const std::vector<std::u16string> old = SplitLines(previous);
  // Where an old line's anchor goes is only known once the new text's
  // entries are; the comments are gathered first, as most files have none.
  std::vector<CommentAnchor> anchors;
  std::vector<int> anchorLines;
  int blockEnd = 0;  // the first line after the last key or header met
  const std::vector<int> noScopes(old.size(), -1);
  WalkTomlLines(old, noScopes, [&](int i, int, const std::u16string& table, const std::u16string& key, int occurrence) {
    CommentAnchor a{-1, table, key, occurrence, {}, {}};
    int first = i;
    while (first > blockEnd && (IsCommentLine(old[first - 1]) || IsBlankLine(old[first - 1]))) --first;
    while (first < i && !IsCommentLine(old[first])) ++first;  // blank lines above the block stay the writer's
    a.above.assign(old.begin() + first, old.begin() + i);
    if (key.empty()) {
      a.after = HeaderComment(old[i]);
    } else if (const TomlAssignment line = SplitAssignment(old[i]); !line.continues) {
      a.after = line.comment;
    }
    blockEnd = key.empty() ? i + 1 : LastValueLine(old, i) + 1;
    if (!a.above.empty() || !a.after.empty()) {
      anchors.push_back(std::move(a));
      anchorLines.push_back(i);
    }
  });
  // The comments after the last key, with one blank line before them when
  // they stood apart.
  std::vector<std::u16string> tail;
  bool apart = false;
  for (int i = blockEnd; i < static_cast<int>(old.size()); ++i)
    if (IsCommentLine(old[i]) || (!tail.empty() && IsBlankLine(old[i]))) tail.push_back(old[i]);
    else if (tail.empty()) apart = apart || IsBlankLine(old[i]);
  while (!tail.empty() && IsBlankLine(tail.back())) tail.pop_back();
  if (anchors.empty() && tail.empty()) return std::u16string(written);

  const std::vector<std::u16string> lines = SplitLines(written);
  std::vector<TextEntry> oldEntries = FindEntries(old, entries);
  const std::vector<TextEntry> newEntries = FindEntries(lines, entries);
  std::vector<int> newScopes = LineEntries(lines.size(), newEntries);
  if (!oldEntries.empty()) {
    for (TextEntry& e : oldEntries)
      for (const auto& [from, to] : entries[e.array].renamed)
        if (e.name == from) {
          e.name = to;
          break;
        }
    // Each old line's scope is the new entry its entry became; the
    // occurrences are counted again within those scopes.
    const std::vector<int> to = MatchEntries(oldEntries, newEntries);
    std::vector<int> oldScopes = LineEntries(old.size(), oldEntries);
    for (int& scope : oldScopes)
      if (scope >= 0) scope = to[static_cast<size_t>(scope)] >= 0 ? to[static_cast<size_t>(scope)] : kGone;
    size_t next = 0;
    WalkTomlLines(old, oldScopes, [&](int i, int scope, const std::u16string&, const std::u16string&, int occurrence) {
      if (next < anchorLines.size() && anchorLines[next] == i) {
        anchors[next].scope = scope;
        anchors[next].occurrence = occurrence;
        ++next;
      }
    });
  }
  std::map<std::tuple<int, std::u16string, std::u16string, int>, size_t> anchorAt;
  for (size_t n = anchors.size(); n-- > 0;)  // the first of equal ones wins
    anchorAt[{anchors[n].scope, anchors[n].table, anchors[n].key, anchors[n].occurrence}] = n;
  std::vector<std::u16string> out;
  size_t copied = 0;
  WalkTomlLines(lines, newScopes,
                [&](int i, int scope, const std::u16string& table, const std::u16string& key, int occurrence) {
                  for (; copied < static_cast<size_t>(i); ++copied) out.push_back(lines[copied]);
                  const auto found = anchorAt.find({scope, table, key, occurrence});
                  if (found == anchorAt.end()) return;
                  const CommentAnchor& a = anchors[found->second];
                  out.insert(out.end(), a.above.begin(), a.above.end());
                  std::u16string line = lines[copied];
                  const bool hasComment =
                      key.empty() ? !HeaderComment(line).empty() : !SplitAssignment(line).comment.empty();
                  if (!a.after.empty() && !hasComment && !(!key.empty() && SplitAssignment(line).continues))
                    line += a.after;
                  out.push_back(std::move(line));
                  ++copied;
                });
  for (; copied < lines.size(); ++copied) out.push_back(lines[copied]);
  if (!tail.empty() && apart && !out.empty() && !IsBlankLine(out.back())) out.emplace_back();
  out.insert(out.end(), tail.begin(), tail.end());
  const bool crlf = written.find(u"\r\n") != std::u16string_view::npos;
  return JoinLines(out, crlf ? u"\r\n" : u"\n", written.empty() || written.back() == u'\n');
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(u'\n', i);
    if (j == std::u16string_view::npos) j = text.size();
    std::u16string line(text.substr(i, j - i));
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    lines.push_back(std::move(line));
    i = j + 1;
  }
  return lines;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines, std::u16string_view separator, bool terminateLast) {
  std::u16string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (i + 1 < lines.size() || terminateLast) out += separator;
  }
  return out;
}

std::u16string TableHeaderName(std::u16string_view line) {
  const std::u16string t = Trim(line);
  if (t.empty() || t[0] != u'[') return {};
  const size_t close = t.find(u']');
  if (close == std::u16string::npos) return {};
  const bool array = StartsWith(t, u"[[");
  const size_t from = array ? 2 : 1;
  if (close < from) return {};
  std::u16string name;
  for (char16_t c : std::u16string_view(t).substr(from, close - from))
    if (!IsBlank(c)) name += c;
  name = LowerText(name);
  return array ? u"[[" + name : name;
}

std::u16string KeyOfLine(std::u16string_view line) {
  if (!HasKey(line)) return {};
  std::u16string key = KeyTextOf(line);
  if (key.size() > 1 && ((key.front() == u'"' && key.back() == u'"') || (key.front() == u'\'' && key.back() == u'\'')))
    key = key.substr(1, key.size() - 2);
  return key;
}

TomlAssignment SplitAssignment(std::u16string_view line) {
  TomlAssignment out;
  const size_t eq = AssignmentEquals(line);
  if (eq == std::u16string_view::npos) return out;
  const std::u16string_view rest = line.substr(eq + 1);
  const std::u16string value = Trim(rest);
  for (std::u16string_view q : {std::u16string_view(u"\"\"\""), std::u16string_view(u"'''")}) {
    if (StartsWith(value, q) && std::u16string_view(value).substr(3).find(q) == std::u16string_view::npos) {
      out.value = value;
      out.continues = true;
      return out;
    }
  }
  enum { Outside, Basic, Literal } state = Outside;
  int depth = 0;
  size_t hash = std::u16string_view::npos;
  for (size_t i = 0; i < rest.size() && hash == std::u16string_view::npos; ++i) {
    const char16_t c = rest[i];
    switch (state) {
      case Basic:
        if (c == u'\\') ++i;
        else if (c == u'"') state = Outside;
        break;
      case Literal:
        if (c == u'\'') state = Outside;
        break;
      case Outside:
        if (c == u'"') state = Basic;
        else if (c == u'\'') state = Literal;
        else if (c == u'[' || c == u'{') ++depth;
        else if (c == u']' || c == u'}') --depth;
        else if (c == u'#') hash = i;
        break;
    }
  }
  if (hash == std::u16string_view::npos) {
    out.value = value;
  } else {
    size_t end = hash;
    while (end > 0 && IsBlank(rest[end - 1])) --end;
    out.value = Trim(rest.substr(0, hash));
    out.comment = std::u16string(rest.substr(end));
  }
  out.continues = depth > 0;
  return out;
}

int LastValueLine(const std::vector<std::u16string>& lines, int start) {
  const int count = static_cast<int>(lines.size());
  const TomlAssignment a = SplitAssignment(lines[start]);
  if (!a.continues) return start;
  for (std::u16string_view q : {std::u16string_view(u"\"\"\""), std::u16string_view(u"'''")}) {
    if (StartsWith(a.value, q)) {
      for (int i = start + 1; i < count; ++i)
        if (lines[i].find(q) != std::u16string::npos) return i;
      return count - 1;
    }
  }
  int depth = 0;
  auto scan = [&depth](std::u16string_view s) {
    enum { Outside, Basic, Literal } state = Outside;
    for (size_t i = 0; i < s.size(); ++i) {
      const char16_t c = s[i];
      if (state == Basic) {
        if (c == u'\\') ++i;
        else if (c == u'"') state = Outside;
      } else if (state == Literal) {
        if (c == u'\'') state = Outside;
      } else if (c == u'"') {
        state = Basic;
      } else if (c == u'\'') {
        state = Literal;
      } else if (c == u'[' || c == u'{') {
        ++depth;
      } else if (c == u']' || c == u'}') {
        --depth;
      } else if (c == u'#') {
        return;
      }
    }
  };
  scan(std::u16string_view(lines[start]).substr(AssignmentEquals(lines[start]) + 1));
  for (int i = start + 1; i < count; ++i) {
    scan(lines[i]);
    if (depth < 1) return i;
  }
  return count - 1;
}

TomlTableSpan FindTable(const std::vector<std::u16string>& lines, std::u16string_view table) {
  const int count = static_cast<int>(lines.size());
  TomlTableSpan span;
  if (table.empty()) {
    span.found = true;
    span.header = -1;
    span.last = count - 1;
    for (int i = 0; i < count; ++i) {
      if (!TableHeaderName(lines[i]).empty()) {
        span.last = i - 1;
        break;
      }
      if (HasKey(lines[i])) i = LastValueLine(lines, i);
    }
    return span;
  }
  const std::u16string target = TableHeaderName(u"[" + std::u16string(table) + u"]");
  for (int i = 0; i < count; ++i) {
    if (!TableHeaderName(lines[i]).empty()) {
      if (span.found) break;
      if (TableHeaderName(lines[i]) == target) {
        span.found = true;
        span.header = span.last = i;
      }
      continue;
    }
    if (!span.found) {
      if (HasKey(lines[i])) i = LastValueLine(lines, i);
      continue;
    }
    span.last = i;
    if (HasKey(lines[i])) span.last = i = LastValueLine(lines, i);
  }
  return span;
}

TomlKeySpan FindKey(const std::vector<std::u16string>& lines, std::u16string_view table, std::u16string_view key) {
  const TomlTableSpan span = FindTable(lines, table);
  if (!span.found) return {};
  for (int i = span.header + 1; i <= span.last; ++i) {
    if (!HasKey(lines[i])) continue;
    const int end = LastValueLine(lines, i);
    if (KeyOfLine(lines[i]) == key) return {i, end};
    i = end;
  }
  return {};
}

std::u16string EnsureTable(std::u16string_view text, std::u16string_view table) {
  if (StartsWithMark(text)) return kByteOrderMark + EnsureTable(text.substr(1), table);
  auto lines = SplitLines(text);
  if (table.empty() || FindTable(lines, table).found) return std::u16string(text);
  // Made by dotted keys or an inline table: a header would define it twice.
  if (FindImplicitTable(lines, table).kind != ImplicitTable::None) return std::u16string(text);
  const std::u16string name = TableHeaderName(u"[" + std::u16string(table) + u"]");
  int at = static_cast<int>(lines.size());
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) {
    const std::u16string parent = name.substr(0, dot);
    int anchor = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      const std::u16string h = TableHeaderName(lines[i]);
      if (h.empty()) {
        if (HasKey(lines[i])) i = LastValueLine(lines, i);
        continue;
      }
      if (h == parent || StartsWith(h, parent + u".")) anchor = i;
    }
    if (anchor >= 0) {
      int next = static_cast<int>(lines.size());
      for (int i = anchor + 1; i < static_cast<int>(lines.size()); ++i) {
        if (!TableHeaderName(lines[i]).empty()) {
          next = i;
          break;
        }
        if (HasKey(lines[i])) i = LastValueLine(lines, i);
      }
      int lastNonBlank = anchor;
      for (int i = anchor + 1; i < next; ++i)
        if (!IsBlankLine(lines[i])) lastNonBlank = i;
      at = std::max(lastNonBlank + 1, anchor + 1);
    }
  }
  std::vector<std::u16string> insert;
  if (at > 0 && !IsBlankLine(lines[at - 1])) insert.emplace_back();
  insert.push_back(u"[" + std::u16string(table) + u"]");
  if (at < static_cast<int>(lines.size()) && !IsBlankLine(lines[at])) insert.emplace_back();
  lines.insert(lines.begin() + at, insert.begin(), insert.end());
  return JoinLines(lines, LineBreakOf(text), true);
}

std::u16string SetTomlValue(std::u16string_view text, std::u16string_view table, std::u16string_view key,
                            std::u16string_view value) {
  if (StartsWithMark(text)) return kByteOrderMark + SetTomlValue(text.substr(1), table, key, value);
  const std::u16string brk = LineBreakOf(text);
  {
    auto lines = SplitLines(text);
    if (!table.empty() && !FindTable(lines, table).found) {
      const ImplicitTable t = FindImplicitTable(lines, table);
      if (t.kind == ImplicitTable::Dotted) {
        const TomlKeySpan found = FindDottedKey(lines, t, key);
        if (found.first >= 0) {
          ReplaceAssignment(lines, found, KeyTextOf(lines[found.first]), value);
        } else {
          std::u16string keyText;
          for (const auto& s : t.written) keyText += WrittenKey(s) + u".";
          const int after = LastValueLine(lines, t.last);
          lines.insert(lines.begin() + after + 1,
                       Indentation(lines[t.last]) + keyText + WrittenKey(key) + u" = " + std::u16string(value));
        }
        return JoinLines(lines, brk, EndsWithBreak(text));
      }
      if (t.kind == ImplicitTable::Inline) {
        auto parsed = ParseToml("v = " + U8(value));
        const bool ok = parsed && EditInline(lines, t, [&](TomlNode& n) {
          n.Set(U8(key), *parsed.Value().Find("v"));
          return true;
        });
        return ok ? JoinLines(lines, brk, EndsWithBreak(text)) : std::u16string(text);
      }
    }
  }
  const std::u16string ensured = EnsureTable(text, table);
  const bool terminate = EndsWithBreak(ensured);
  auto lines = SplitLines(ensured);
  const TomlKeySpan found = FindKey(lines, table, key);
  if (found.first >= 0) {
    ReplaceAssignment(lines, found, WrittenKey(key), value);
  } else {
    const TomlTableSpan span = FindTable(lines, table);
    int at = span.header + 1;
    for (int i = span.header + 1; i <= span.last; ++i) {
      if (!HasKey(lines[i])) continue;
      i = LastValueLine(lines, i);
      at = i + 1;
    }
    lines.insert(lines.begin() + at, WrittenKey(key) + u" = " + std::u16string(value));
  }
  return JoinLines(lines, brk, terminate);
}

std::u16string RemoveTomlKey(std::u16string_view text, std::u16string_view table, std::u16string_view key) {
  if (StartsWithMark(text)) return kByteOrderMark + RemoveTomlKey(text.substr(1), table, key);
  auto lines = SplitLines(text);
  TomlKeySpan found = FindKey(lines, table, key);
  if (found.first < 0 && !table.empty() && !FindTable(lines, table).found) {
    const ImplicitTable t = FindImplicitTable(lines, table);
    if (t.kind == ImplicitTable::Dotted) {
      found = FindDottedKey(lines, t, key);
    } else if (t.kind == ImplicitTable::Inline) {
      const bool changed = EditInline(lines, t, [&](TomlNode& n) {
        const std::string k = U8(key);
        for (size_t i = 0; i < n.keys.size(); ++i)
          if (n.keys[i] == k) {
            n.keys.erase(n.keys.begin() + static_cast<long>(i));
            n.values.erase(n.values.begin() + static_cast<long>(i));
            return true;
          }
        return false;
      });
      return changed ? JoinLines(lines, LineBreakOf(text), EndsWithBreak(text)) : std::u16string(text);
    }
  }
  if (found.first < 0) return std::u16string(text);
  lines.erase(lines.begin() + found.first, lines.begin() + found.last + 1);
  return JoinLines(lines, LineBreakOf(text), EndsWithBreak(text));
}

std::u16string GetRawTomlValue(std::u16string_view text, std::u16string_view table, std::u16string_view key) {
  if (StartsWithMark(text)) return GetRawTomlValue(text.substr(1), table, key);
  auto lines = SplitLines(text);
  TomlKeySpan found = FindKey(lines, table, key);
  if (found.first < 0 && !table.empty() && !FindTable(lines, table).found) {
    const ImplicitTable t = FindImplicitTable(lines, table);
    if (t.kind == ImplicitTable::Dotted) {
      found = FindDottedKey(lines, t, key);
    } else if (t.kind == ImplicitTable::Inline) {
      std::u16string out;
      auto copy = lines;
      (void)EditInline(copy, t, [&](TomlNode& n) {
        if (const TomlNode* v = n.Find(U8(key))) out = U16(WriteTomlValue(*v));
        return false;
      });
      return out;
    }
  }
  if (found.first < 0) return {};
  return RawValue(lines, found);
}

bool SplitInlineArray(std::u16string_view value, std::vector<std::u16string>& elements) {
  elements.clear();
  const std::u16string v = Trim(value);
  if (v.size() < 2 || v.front() != u'[' || v.back() != u']' || v.find(u'\n') != std::u16string::npos) return false;
  enum { Outside, Basic, Literal } state = Outside;
  std::u16string cur;
  auto flush = [&] {
    std::u16string e = Trim(cur);
    if (!e.empty()) elements.push_back(e);
    cur.clear();
  };
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    const char16_t c = v[i];
    if (state == Basic) {
      if (c == u'\\' && i + 2 < v.size()) {
        cur += c;
        cur += v[++i];
        continue;
      }
      if (c == u'"') state = Outside;
    } else if (state == Literal) {
      if (c == u'\'') state = Outside;
    } else if (c == u'"') {
      state = Basic;
    } else if (c == u'\'') {
      state = Literal;
    } else if (c == u',') {
      flush();
      continue;
    }
    cur += c;
  }
  flush();
  return true;
}

}  // namespace vx
