#include "debugger/view_helpers.h"

#include <algorithm>
#include <cstdio>

namespace vx {
namespace {

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
bool IsWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

}  // namespace

int64_t ElementGroupSize(int64_t n) {
  if (n <= 100) return 0;
  int64_t s = 100;
  // The largest power of 100 below n, at most 10^18.
  while (s < 1000000000000000000LL && s * 100 < n) s *= 100;
  return s;
}

bool ElementGroupRange(int64_t b, int64_t n, int64_t s, int64_t g, int64_t& first, int64_t& last) {
  first = 0;
  last = -1;
  if (n <= 0 || s <= 0 || g < 0 || g > n / s || s * g >= n) return false;
  first = b + s * g;
  last = b + std::min(s * g + s - 1, n - 1);
  return true;
}

bool TextComesBefore(std::u16string_view a, std::u16string_view b, bool descending) {
  std::u16string ua(a), ub(b);
  for (auto& c : ua) c = Upper(c);
  for (auto& c : ub) c = Upper(c);
  if (ua == ub) return false;
  return descending ? ua > ub : ua < ub;
}

void ToggleSortColumn(SortState& state, int32_t column) {
  if (state.Column == column) {
    state.Descending = !state.Descending;
  } else {
    state.Column = column;
    state.Descending = false;
  }
}

std::u16string SortMarkSuffix(bool descending) { return descending ? u" \u2193" : u" \u2191"; }

bool TrackValueChange(ValueChangeTracker& t, const std::u16string& key, const std::u16string& value) {
  if (key.empty()) return false;
  auto it = t.Previous.find(key);
  const bool changed = it != t.Previous.end() && it->second != value;
  t.Current[key] = value;
  return changed;
}

void CommitValueChanges(ValueChangeTracker& t) {
  t.Previous = t.Current;
  t.Current.clear();
}

void ClearExpandedState(ExpandedState& state) {
  state.Keys.clear();
  state.TopRow = 0;
}

void AddExpandedKey(ExpandedState& state, const std::u16string& key) {
  if (key.empty() || IsExpandedKey(state, key)) return;
  state.Keys.push_back(key);
}

bool IsExpandedKey(const ExpandedState& state, const std::u16string& key) {
  return std::find(state.Keys.begin(), state.Keys.end(), key) != state.Keys.end();
}

std::u16string ExpressionAtCaret(std::u16string_view line, int32_t column) {
  if (column < 1 || static_cast<size_t>(column) > line.size()) return u"";
  const size_t at = static_cast<size_t>(column - 1);
  if (!IsWordChar(line[at])) return u"";
  size_t start = at, end = at + 1;
  while (start > 0 && IsWordChar(line[start - 1])) --start;
  // The whole access the name ends: a field of an element, s.Corners(2).Y,
  // or of what a pointer points to, p->next, is that member and not a
  // variable of the member's own name.
  for (;;) {
    size_t before = start;
    if (before > 0 && line[before - 1] == u'.') before -= 1;
    else if (before > 1 && line[before - 1] == u'>' && line[before - 2] == u'-') before -= 2;
    else break;
    size_t head = before;
    bool indexed = false;
    while (head > 0 && (line[head - 1] == u')' || line[head - 1] == u']')) {
      int depth = 0;
      size_t i = head;
      while (i > 0) {
        const char16_t c = line[--i];
        if (c == u'"') {
          const size_t quote = i > 0 ? line.rfind(u'"', i - 1) : std::u16string_view::npos;
          if (quote == std::u16string_view::npos) return u"";
          i = quote;
        } else if (c == u')' || c == u']') {
          ++depth;
        } else if ((c == u'(' || c == u'[') && --depth == 0) {
          break;
        }
      }
      if (depth != 0) return u"";
      head = i;
      indexed = true;
    }
    size_t name = head;
    while (name > 0 && IsWordChar(line[name - 1])) --name;
    if (name == head) {
      // A member of a bracketed expression names no variable; a leading
      // "." alone (a With block's member) keeps the member's name.
      if (indexed || line[before] != u'.') return u"";
      break;
    }
    start = name;
  }
  while (end < line.size() && IsWordChar(line[end])) ++end;
  std::u16string r(line.substr(start, end - start));
  if (!r.empty() && r.front() >= u'0' && r.front() <= u'9') return u"";
  return r;
}

namespace {

// The statements of a line, split at each ":" outside quotes and cut at a
// comment, their blanks around them gone: lower-cased, with the original
// spelling in `spelled`. A line of no code gives one empty statement.
struct Statement {
  std::u16string lower, spelled;
};
std::vector<Statement> Statements(std::u16string_view line) {
  std::vector<Statement> out;
  size_t from = 0;
  for (;;) {
    while (from < line.size() && (line[from] == u' ' || line[from] == u'\t')) ++from;
    size_t to = from;
    bool quoted = false, comment = false;
    for (; to < line.size(); ++to) {
      if (line[to] == u'"') quoted = !quoted;
      else if (!quoted && line[to] == u':') break;
      else if (!quoted && line[to] == u'\'') {
        comment = true;
        break;
      }
    }
    size_t end = to;
    while (end > from && (line[end - 1] == u' ' || line[end - 1] == u'\t')) --end;
    Statement st;
    st.spelled = std::u16string(line.substr(from, end - from));
    // The keywords are matched in `lower`: "End  With" and "End<tab>With"
    // close a block as "End With" does, so a run of blanks is one space.
    for (char16_t c : st.spelled) {
      if (c == u'\t') c = u' ';
      if (c == u' ' && !st.lower.empty() && st.lower.back() == u' ') continue;
      st.lower.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
    }
    out.push_back(std::move(st));
    if (comment || to >= line.size()) return out;
    from = to + 1;
  }
}

// The statement a line begins with, lower-cased and cut at a ":" or a
// comment outside quotes; the original spelling in `spelled`.
std::u16string FirstStatement(std::u16string_view line, std::u16string& spelled) {
  Statement first = std::move(Statements(line).front());
  spelled = std::move(first.spelled);
  return first.lower;
}

bool StartsWithWord(std::u16string_view text, std::u16string_view word) {
  return text.starts_with(word) && (text.size() == word.size() || text[word.size()] == u' ' || text[word.size()] == u'\t');
}

std::u16string WithTargetAbove(const std::function<std::u16string(int64_t)>& lineAt, int64_t lineIndex);

// The object a With statement names, its own leading "." taken from the
// With block around it.
std::u16string WithTarget(std::u16string_view statement, const std::function<std::u16string(int64_t)>& lineAt,
                          int64_t lineIndex) {
  size_t at = 4;
  while (at < statement.size() && (statement[at] == u' ' || statement[at] == u'\t')) ++at;
  const std::u16string target(statement.substr(at));
  if (target.empty() || target.front() != u'.') return target;
  const std::u16string outer = WithTargetAbove(lineAt, lineIndex);
  return outer.empty() ? u"" : outer + target;
}

// The object named by the nearest With block open above line lineIndex;
// a With block does not reach across the end of a procedure.
std::u16string WithTargetAbove(const std::function<std::u16string(int64_t)>& lineAt, int64_t lineIndex) {
  static constexpr std::u16string_view kProcedureEnds[] = {u"end sub",         u"end function",   u"end property",
                                                           u"end constructor", u"end destructor", u"end operator"};
  int32_t depth = 0;
  for (int64_t l = lineIndex - 1; l >= 0; --l) {
    // A line's statements from its last one back: a With block opened and
    // closed on one line ("With b: .X = 1: End With") is no block around
    // the lines below it.
    const std::vector<Statement> statements = Statements(lineAt(l));
    for (auto st = statements.rbegin(); st != statements.rend(); ++st) {
      for (std::u16string_view end : kProcedureEnds)
        if (StartsWithWord(st->lower, end)) return u"";
      if (StartsWithWord(st->lower, u"end with")) {
        ++depth;
      } else if (StartsWithWord(st->lower, u"with")) {
        if (depth > 0) {
          --depth;
          continue;
        }
        return WithTarget(st->spelled, lineAt, l);
      }
    }
  }
  return u"";
}

}  // namespace

std::u16string ExpressionAtCaretInText(std::u16string_view line, int32_t column,
                                       const std::function<std::u16string(int64_t)>& lineAt, int64_t lineIndex) {
  const std::u16string r = ExpressionAtCaret(line, column);
  if (r.empty()) return r;
  size_t start = static_cast<size_t>(column - 1);
  while (start > 0 && IsWordChar(line[start - 1])) --start;
  // Only a name written alone after its "." is a With block's member: a
  // qualified one came back with its qualifier.
  if (start == 0 || line[start - 1] != u'.' || line.substr(start, r.size()) != r) return r;
  const std::u16string target = WithObjectAt(line, start - 1, lineAt, lineIndex);
  return target.empty() ? u"" : target + u"." + r;
}

std::u16string WithObjectAt(std::u16string_view line, size_t dot,
                            const std::function<std::u16string(int64_t)>& lineAt, int64_t lineIndex) {
  // A With statement that begins the same line, "With s: .Q = 1".
  std::u16string spelled;
  const std::u16string first = FirstStatement(line, spelled);
  const size_t firstEnd = line.find(spelled) + spelled.size();
  return StartsWithWord(first, u"with") && dot >= firstEnd ? WithTarget(spelled, lineAt, lineIndex)
                                                           : WithTargetAbove(lineAt, lineIndex);
}

bool IsDebugPermissionError(std::string_view text) {
  std::string lower(text);
  for (auto& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower.find("permission to debug") != std::string::npos ||
         lower.find("not allowed to attach") != std::string::npos;
}

std::u16string CodeAddressText(uint64_t address) {
  char text[24];
  const int n = std::snprintf(text, sizeof text, "&h%llX", static_cast<unsigned long long>(address));
  return std::u16string(text, text + (n > 0 ? n : 0));
}

}  // namespace vx
