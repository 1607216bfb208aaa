// MATCH coverage. The parser rewrites a MATCH into ordinary code around a
// temporary "__vxa_m<n>" and leaves one descriptor line of its patterns in
// the tree; at the temporary's declaration this check decodes the patterns
// against the value spaces of the subject and runs the usefulness search:
// an arm that no value reaches is warned about, and a value that no
// unguarded arm handles is named.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Bounds how deep spaces, sub-patterns and the search may nest. Past it the search gives the quiet
// answer: IsUseful says true, so no arm is warned about, and FindMissingValue says false, so no
// value is named.
constexpr int32_t kMatchDepth = 64;

// An open space has values that cannot be listed, so constructor patterns never exhaust it. The
// other kinds have a finite list of constructors, a record having exactly one.
enum SpaceKind : int32_t { kSpaceOpen = 0, kSpaceBool = 1, kSpaceEnum = 2, kSpaceRecord = 3 };
// An opaque pattern matches some values the check cannot enumerate. It therefore covers nothing
// for later arms, yet is itself judged as if it could match anything.
enum PatKind : uint8_t { kPatWild = 0, kPatCtor = 1, kPatOpaque = 2 };

// What `first` and `count` index depends on the kind: the parallel `values` and `names` for an
// enumeration, `children` for a record. Type 0 stands for an unknown type, about which the parser
// of patterns stays silent.
struct MatchSpace {
  int32_t kind = kSpaceOpen;
  int32_t type = 0;
  int32_t first = 0;
  int32_t count = 0;
  int32_t memberScope = 0;
  bool tuple = false;
};

// For a constructor, `value` is 0 or 1 for a boolean, the constant's value for an enumeration and
// 0 for a record. `first` and `count` select a record's sub-patterns in `patternChildren`.
struct PatternNode {
  uint8_t kind = kPatWild;
  int64_t value = 0;
  int32_t first = 0;
  int32_t count = 0;
};

// Spaces and patterns refer to each other by index into these vectors, so the indexes stay valid
// while the vectors grow. Node 0 must be a wildcard, because the parser returns 0 to mean one.
struct MatchAnalysis {
  Checker* k = nullptr;
  std::vector<MatchSpace> spaces;
  std::vector<int32_t> children;
  std::vector<int64_t> values;
  std::vector<std::string> names;
  std::vector<PatternNode> nodes;
  std::vector<int32_t> patternChildren;
  // Set when a pattern does not fit its subject; CheckMatch then skips the search.
  bool error = false;
  int32_t bindingScope = 0;
  int32_t armOffset = 0;
};

std::string AsciiLowerText(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Qualified and bare spellings compare equal this way: "Color.Red" and "red" both give "red".
std::string LastNameComponent(std::string_view text) {
  const size_t dot = text.rfind('.');
  return AsciiLowerText(dot == std::string_view::npos ? text : text.substr(dot + 1));
}

// The name a constructor pattern is written with for a type: an instance of
// a generic type is named inside the compiler by its generic's name and its
// type arguments ("pair<8>", "ns#pair<8>"), and Pair( ... ) names every
// instance of Pair.
std::string PatternNameOfType(std::string_view name) {
  const size_t lt = name.find('<');
  if (lt != std::string_view::npos && lt > 0 && name.back() == '>') name = name.substr(0, lt);
  std::string out(name);
  for (char& c : out)
    if (c == '#') c = '.';
  return out;
}

// Positions count from 0 here; the descriptor has no other structure.
std::string TakeField(std::string_view text, size_t& pos, char separator) {
  if (pos >= text.size()) {
    pos = text.size() + 1;
    return "";
  }
  size_t end = text.find(separator, pos);
  if (end == std::string_view::npos) end = text.size();
  std::string out(text.substr(pos, end - pos));
  pos = end + 1;
  return out;
}

// Looks in the type's own scope first, so a type of the same name elsewhere is not picked while
// that scope has one. Gives 0 for a type without a name.
int32_t NamedTypeSymbol(Checker& k, int32_t t) {
  const int32_t name = TypeNameOf(*k.types, t);
  if (name == 0) return 0;
  const int32_t lower = LowerIdOf(k, name);
  const int32_t scope = TypeScopeOf(*k.types, t);
  const int32_t s = LookupInScopeAs(*k.symbols, scope, lower, true);
  return s ? s : LookupNameAs(*k.symbols, scope, lower, true);
}

// Returns the index of the type's space, building it at the first request and sharing it
// afterwards. BYREF is stripped first, so a type and a reference to it share one space. Whatever
// cannot be listed stays open.
int32_t MatchSpaceOf(MatchAnalysis& a, int32_t type, int32_t depth) {
  Checker& k = *a.k;
  const int32_t t = type ? StripByref(k, type) : 0;
  for (size_t i = 0; i < a.spaces.size(); ++i)
    if (a.spaces[i].type == t) return static_cast<int32_t>(i);
  const int32_t i = static_cast<int32_t>(a.spaces.size());
  // The entry goes in before the fields are visited, so a type that is reached again through its
  // own fields finds this index instead of recursing forever. Its kind is filled in later.
  a.spaces.push_back(MatchSpace{kSpaceOpen, t, 0, 0, 0, false});
  if (t == 0 || depth > kMatchDepth) return i;
  const uint8_t kind = TypeKindAt(k, t);
  if (kind == kTkEnum) {
    const int32_t s = NamedTypeSymbol(k, t);
    const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, s));
    if (!sc) return i;
    const int32_t first = static_cast<int32_t>(a.values.size());
    int32_t m = sc->first;
    for (int32_t steps = 0; m != 0 && steps < 100000; ++steps) {
      const Symbol* ms = SymbolAt(*k.symbols, m);
      if (!ms) break;
      if (ms->kind == kDeclEnumConst) {
        bool seen = false;
        // Constants with equal values are one case to cover. The first name declared is kept and
        // is the one shown when the value is missing.
        for (size_t v = static_cast<size_t>(first); v < a.values.size(); ++v) seen = seen || a.values[v] == ms->payload;
        if (!seen) {
          a.values.push_back(ms->payload);
          a.names.push_back(SymName(k, m));
        }
      }
      m = ms->nextInScope;
    }
    const int32_t count = static_cast<int32_t>(a.values.size()) - first;
    // An enumeration without constants remains open; an empty list would otherwise count as fully
    // covered.
    if (count > 0) a.spaces[static_cast<size_t>(i)] = MatchSpace{kSpaceEnum, t, first, count, SymMemberScope(k, s), false};
  } else if (kind == kTkUdt) {
    const int32_t s = NamedTypeSymbol(k, t);
    const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, s));
    if (!sc) return i;
    std::vector<int32_t> fieldTypes;
    int32_t m = sc->first;
    for (int32_t steps = 0; m != 0 && steps < 100000; ++steps) {
      const Symbol* ms = SymbolAt(*k.symbols, m);
      if (!ms) break;
      // The fields that remain, in declaration order, are the positions a record pattern must
      // fill, and their number is what the pattern's length is compared with.
      if (ms->kind == kDeclField && !(ms->flags & (kSymStatic | kSymShadowed)) && LowerIdOf(k, ms->name) != k.baseNameId)
        fieldTypes.push_back(ms->type);
      m = ms->nextInScope;
    }
    // Field spaces are gathered locally first, because the nested calls append to `children`
    // themselves and each record needs one contiguous run there.
    std::vector<int32_t> fieldSpaces;
    for (int32_t ft : fieldTypes) fieldSpaces.push_back(MatchSpaceOf(a, ft, depth + 1));
    // The reference is taken after the recursion, since nested calls may reallocate `spaces`.
    MatchSpace& sp = a.spaces[static_cast<size_t>(i)];
    sp.kind = kSpaceRecord;
    sp.first = static_cast<int32_t>(a.children.size());
    sp.count = static_cast<int32_t>(fieldSpaces.size());
    sp.tuple = InternedView(*k.interner, TypeNameOf(*k.types, t)).substr(0, 5) == "$tup:";
    a.children.insert(a.children.end(), fieldSpaces.begin(), fieldSpaces.end());
  } else if (kind == kTkBuiltin && BuiltinOf(k, t) == kTyBoolean) {
    a.spaces[static_cast<size_t>(i)].kind = kSpaceBool;
  }
  return i;
}

int32_t NewNode(MatchAnalysis& a, uint8_t kind, int64_t value) {
  a.nodes.push_back(PatternNode{kind, value, 0, 0});
  return static_cast<int32_t>(a.nodes.size()) - 1;
}

// Resolves a constant of an enumeration, written as a name or a decimal number. A name is looked
// up by its last component among the enumeration's members. A number counts only if some member
// has that value, so with members 0 and 1 the text "5" fails and the caller makes the pattern
// opaque.
bool PatternConstantValue(MatchAnalysis& a, const MatchSpace& space, const std::string& text, int64_t& value) {
  if (text.empty() || text == "?") return false;
  Checker& k = *a.k;
  if (text[0] != '-' && !(text[0] >= '0' && text[0] <= '9')) {
    const int32_t s = LookupInScope(*k.symbols, space.memberScope, LowerIdOfText(k, LastNameComponent(text)));
    const Symbol* sym = SymbolAt(*k.symbols, s);
    if (!sym || sym->kind != kDeclEnumConst) return false;
    value = sym->payload;
    return true;
  }
  value = std::strtoll(text.c_str(), nullptr, 10);
  for (int32_t i = 0; i < space.count; ++i)
    if (a.values[static_cast<size_t>(space.first + i)] == value) return true;
  return false;
}

// A bare name in a pattern binds a variable and matches everything, even when a constant of that
// name is visible at the MATCH, so that case is reported.
void CheckBindingHidesConstant(MatchAnalysis& a, const std::string& name) {
  if (name.empty()) return;
  Checker& k = *a.k;
  const int32_t s = LookupName(*k.symbols, a.bindingScope, LowerIdOfText(k, name));
  const uint8_t kind = SymKindOf(k, s);
  if (kind == kDeclConst || kind == kDeclEnumConst) ReportAtOffset(k, kVXA1256, a.armOffset, name);
}

// Decodes one pattern at `pos`, a tag letter followed by its fields, and returns its node index, 0
// being the wildcard. With `space` -1 the text is still consumed, so the position stays right for
// what follows, but nothing is reported.
int32_t ParsePattern(MatchAnalysis& a, std::string_view text, size_t& pos, int32_t space, int32_t depth) {
  Checker& k = *a.k;
  if (pos >= text.size()) return 0;
  const bool hasSpace = space >= 0;
  const MatchSpace sp = hasSpace ? a.spaces[static_cast<size_t>(space)] : MatchSpace{};
  const int32_t e = hasSpace ? sp.type : 0;
  const char tag = text[pos++];
  switch (tag) {
    case 'W': return 0;
    case 'B': {
      const std::string name = TakeField(text, pos, '~');
      if (hasSpace) CheckBindingHidesConstant(a, name);
      return 0;
    }
    case 'V': {
      const std::string c = TakeField(text, pos, '~');
      if (!hasSpace) return 0;
      // The two boolean words become constructors 0 and 1; any other expression is opaque, as its
      // value is not worked out here.
      if (sp.kind == kSpaceBool) {
        const std::string last = LastNameComponent(c);
        if (last == "true") return NewNode(a, kPatCtor, 1);
        if (last == "false") return NewNode(a, kPatCtor, 0);
        return NewNode(a, kPatOpaque, 0);
      }
      int64_t value = 0;
      if (sp.kind == kSpaceEnum && PatternConstantValue(a, sp, c, value)) return NewNode(a, kPatCtor, value);
      return NewNode(a, kPatOpaque, 0);
    }
    // A range met here is opaque and covers nothing. CheckMatch expands ranges itself when they
    // stand at the top level of an enumeration subject.
    case 'R':
      TakeField(text, pos, '~');
      TakeField(text, pos, '~');
      return NewNode(a, kPatOpaque, 0);
    case 'O': return NewNode(a, kPatOpaque, 0);
    case 'S': {
      const std::string name = TakeField(text, pos, '~');
      if (!hasSpace) return 0;
      CheckBindingHidesConstant(a, name);
      const int32_t st = StripByref(k, e);
      const int b = BuiltinOf(k, st);
      // An unknown type is let through without a report, since the pattern cannot be shown to be
      // wrong.
      if (e != 0 && st != 0 && !(b >= kTyString && b <= kTyFixstr)) {
        ReportAtOffset(k, kVXA1255, a.armOffset, TypeSpelling(*k.types, e));
        a.error = true;
      }
      return NewNode(a, kPatOpaque, 0);
    }
    case 'C': {
      TakeField(text, pos, '~');
      const std::string name = TakeField(text, pos, '~');
      if (!hasSpace) return 0;
      CheckBindingHidesConstant(a, name);
      // The subject must be a pointer to a TYPE. Even when it is, the pattern is opaque, so such
      // arms alone never make a MATCH complete.
      const bool ok = TypeKindAt(k, e) == kTkPointer &&
                      TypeKindAt(k, StripByref(k, TypeBaseOf(*k.types, e))) == kTkUdt;
      if (e != 0 && !ok) {
        ReportAtOffset(k, kVXA1254, a.armOffset, TypeSpelling(*k.types, e));
        a.error = true;
      }
      return NewNode(a, kPatOpaque, 0);
    }
    case 'T':
    case 'U': {
      std::string typeText;
      int32_t anchor = a.armOffset;
      if (tag == 'U') {
        typeText = TakeField(text, pos, '~');
        anchor = std::atoi(TakeField(text, pos, '~').c_str());
      }
      bool fits = false;
      if (hasSpace && sp.kind == kSpaceRecord) {
        if (tag == 'T') {
          fits = sp.tuple;
        } else {
          const std::string_view subjectName = InternedView(*k.interner, TypeNameOf(*k.types, e));
          // Only the last name components are compared: a pattern written Pair fits the type
          // "ns#pair<8>", which is reduced to "ns.pair" and then "pair".
          fits = !sp.tuple && LastNameComponent(typeText) == LastNameComponent(PatternNameOfType(subjectName));
        }
      }
      if (hasSpace && !fits && e != 0) {
        if (tag == 'U') ReportAtOffset(k, kVXA1252, anchor, typeText, TypeSpelling(*k.types, e));
        else ReportAtOffset(k, kVXA1257, anchor, TypeSpelling(*k.types, e));
        a.error = true;
      }
      // When the shape does not fit, the sub-patterns are still read, but with no space, so one
      // mismatch does not set off further reports inside it.
      const bool record = hasSpace && fits && e != 0;
      // For a tuple of two booleans, "T(W,Vtrue~)" yields sub-patterns 0, the wildcard, and a new
      // constructor node of value 1. The tuple's node then refers to these two in
      // `patternChildren`.
      ++pos;  // "("
      std::vector<int32_t> subs;
      while (pos < text.size() && text[pos] != ')') {
        const size_t before = pos;
        const int32_t i = static_cast<int32_t>(subs.size());
        // Patterns beyond the last field get no space. They are still counted, so that the length
        // comparison below sees the number written.
        const int32_t sub =
            record && i < sp.count && depth < kMatchDepth ? a.children[static_cast<size_t>(sp.first + i)] : -1;
        subs.push_back(ParsePattern(a, text, pos, depth < kMatchDepth ? sub : -1, depth + 1));
        if (pos < text.size() && text[pos] == ',') ++pos;
        if (pos == before) ++pos;
      }
      ++pos;  // ")"
      if (!record) return 0;
      if (static_cast<int32_t>(subs.size()) != sp.count) {
        ReportAtOffset(k, kVXA1253, anchor, TypeSpelling(*k.types, e), std::to_string(sp.count),
                       std::to_string(subs.size()));
        a.error = true;
        return 0;
      }
      // The sub-patterns are appended after all of them are parsed, because nested records append
      // theirs meanwhile and `first` with `count` needs an unbroken run.
      const int32_t node = NewNode(a, kPatCtor, 0);
      a.nodes[static_cast<size_t>(node)].first = static_cast<int32_t>(a.patternChildren.size());
      a.nodes[static_cast<size_t>(node)].count = static_cast<int32_t>(subs.size());
      a.patternChildren.insert(a.patternChildren.end(), subs.begin(), subs.end());
      return node;
    }
    default: return 0;
  }
}

// ---- The usefulness search ----

int32_t Arity(const MatchAnalysis& a, int32_t s) {
  const MatchSpace& sp = a.spaces[static_cast<size_t>(s)];
  return sp.kind == kSpaceRecord ? sp.count : 0;
}

// Lists the constructors that together make up the space. The list is empty for an open space, so
// callers must not take an empty list to mean that everything is covered.
std::vector<int64_t> Constructors(const MatchAnalysis& a, int32_t s) {
  const MatchSpace& sp = a.spaces[static_cast<size_t>(s)];
  switch (sp.kind) {
    case kSpaceBool: return {0, 1};
    case kSpaceEnum: return std::vector<int64_t>(a.values.begin() + sp.first, a.values.begin() + sp.first + sp.count);
    case kSpaceRecord: return {0};
    default: return {};
  }
}

using Row = std::vector<int32_t>;

// Rewrites a row under the assumption that its first value is built by constructor `v`, and
// returns false if the row cannot match then. The head gives way to its sub-patterns: for a
// two-field record, [P(x,y), z] becomes [x, y, z] and [wild, z] becomes [wild, wild, z].
// `opaqueAsWild` is false for rows that must prove coverage and true for the pattern being judged.
bool SpecializeRow(const MatchAnalysis& a, const Row& row, int32_t s, int64_t v, bool opaqueAsWild, Row& out) {
  out.clear();
  const int32_t n = Arity(a, s);
  const PatternNode& head = a.nodes[static_cast<size_t>(row[0])];
  if (head.kind == kPatWild || (head.kind == kPatOpaque && opaqueAsWild)) {
    out.assign(static_cast<size_t>(n), 0);
  } else if (head.kind == kPatCtor) {
    // A record has a single constructor, so there is no value to compare.
    if (a.spaces[static_cast<size_t>(s)].kind != kSpaceRecord && head.value != v) return false;
    for (int32_t i = 0; i < n; ++i)
      out.push_back(i < head.count ? a.patternChildren[static_cast<size_t>(head.first + i)] : 0);
  } else {
    return false;
  }
  out.insert(out.end(), row.begin() + 1, row.end());
  return true;
}

std::vector<Row> SpecializeMatrix(const MatchAnalysis& a, const std::vector<Row>& m, int32_t s, int64_t v) {
  std::vector<Row> out;
  Row r;
  for (const Row& row : m)
    if (SpecializeRow(a, row, s, v, false, r)) out.push_back(r);
  return out;
}

// Keeps the rows that also match a first value no constructor in the column names, minus that
// column. Opaque heads are dropped, as they may not match it.
std::vector<Row> DefaultMatrix(const MatchAnalysis& a, const std::vector<Row>& m) {
  std::vector<Row> out;
  for (const Row& row : m)
    if (a.nodes[static_cast<size_t>(row[0])].kind == kPatWild) out.emplace_back(row.begin() + 1, row.end());
  return out;
}

bool FirstColumnHas(const MatchAnalysis& a, const std::vector<Row>& m, int64_t v) {
  for (const Row& row : m) {
    const PatternNode& p = a.nodes[static_cast<size_t>(row[0])];
    if (p.kind == kPatCtor && p.value == v) return true;
  }
  return false;
}

// Tells whether the column's constructors name every value of the space. For a record one
// constructor row is enough. A record column holding none is left closed, which avoids opening
// fields no pattern looks into and lets a missing record be shown as "any".
bool SignatureIsComplete(const MatchAnalysis& a, const std::vector<Row>& m, int32_t s) {
  if (m.empty()) return false;
  const MatchSpace& sp = a.spaces[static_cast<size_t>(s)];
  if (sp.kind == kSpaceRecord) {
    for (const Row& row : m)
      if (a.nodes[static_cast<size_t>(row[0])].kind == kPatCtor) return true;
    return false;
  }
  if (sp.kind != kSpaceBool && sp.kind != kSpaceEnum) return false;
  for (int64_t c : Constructors(a, s))
    if (!FirstColumnHas(a, m, c)) return false;
  return true;
}

// Keeps the column types in step with a specialized row: the two must have the same length and
// order.
std::vector<int32_t> SpecializedSpaces(const MatchAnalysis& a, const std::vector<int32_t>& spaces, int32_t s) {
  std::vector<int32_t> out;
  const MatchSpace& sp = a.spaces[static_cast<size_t>(s)];
  if (sp.kind == kSpaceRecord)
    for (int32_t i = 0; i < sp.count; ++i) out.push_back(a.children[static_cast<size_t>(sp.first + i)]);
  out.insert(out.end(), spaces.begin() + 1, spaces.end());
  return out;
}

// Answers whether some value matches `q` but no row of `m`. With rows {TRUE} and q FALSE,
// specializing for 0 drops the row, leaving no rows and no columns, so q is useful. With rows
// {TRUE, FALSE} and a wildcard q, each constructor leaves one empty row, so it is not.
bool IsUseful(const MatchAnalysis& a, const std::vector<Row>& m, const Row& q, const std::vector<int32_t>& spaces,
              int32_t depth) {
  // With no columns left, each remaining row matches the value at hand, so `q` adds something only
  // if there is none.
  if (spaces.empty() || q.empty()) return m.empty();
  if (depth > kMatchDepth) return true;
  const int32_t s = spaces[0];
  const std::vector<int32_t> s2 = SpecializedSpaces(a, spaces, s);
  const PatternNode& head = a.nodes[static_cast<size_t>(q[0])];
  Row r;
  if (head.kind == kPatCtor) {
    SpecializeRow(a, q, s, head.value, true, r);
    return IsUseful(a, SpecializeMatrix(a, m, s, head.value), r, s2, depth + 1);
  }
  // Every value starts with one of the listed constructors, so a wildcard or opaque head is useful
  // if it is useful under at least one of them.
  if (SignatureIsComplete(a, m, s)) {
    for (int64_t c : Constructors(a, s)) {
      SpecializeRow(a, q, s, c, true, r);
      if (IsUseful(a, SpecializeMatrix(a, m, s, c), r, s2, depth + 1)) return true;
    }
    return false;
  }
  // Some first value is not named in the column, and there only wildcard rows compete. This is
  // also why a repeated literal on an open subject gets no warning: the earlier row is opaque and
  // drops out.
  const Row rest(q.begin() + 1, q.end());
  return IsUseful(a, DefaultMatrix(a, m), rest, std::vector<int32_t>(spaces.begin() + 1, spaces.end()), depth + 1);
}

// `sub` may hold texts for later columns too; only the first `count` entries belong to this
// record.
std::string WitnessText(MatchAnalysis& a, int32_t s, int64_t v, const std::vector<std::string>& sub) {
  const MatchSpace& sp = a.spaces[static_cast<size_t>(s)];
  switch (sp.kind) {
    case kSpaceBool: return v != 0 ? "TRUE" : "FALSE";
    case kSpaceEnum:
      for (int32_t i = 0; i < sp.count; ++i)
        if (a.values[static_cast<size_t>(sp.first + i)] == v) return a.names[static_cast<size_t>(sp.first + i)];
      return "any";
    case kSpaceRecord: {
      std::string joined;
      for (int32_t i = 0; i < sp.count && i < static_cast<int32_t>(sub.size()); ++i)
        joined += (i ? ", " : "") + sub[static_cast<size_t>(i)];
      if (sp.tuple) return "(" + joined + ")";
      return TypeSpelling(*a.k->types, sp.type) + "( " + joined + " )";
    }
    default: return "any";
  }
}

// Searches for a value that no row matches and describes it with one text per column. For a tuple
// of two booleans with the single row (TRUE, wildcard), the tuple is opened, FALSE is absent from
// the first column, no row is left for the second, whose first constructor is FALSE, and the
// result is "(FALSE, FALSE)".
bool FindMissingValue(MatchAnalysis& a, const std::vector<Row>& m, const std::vector<int32_t>& spaces,
                      std::vector<std::string>& texts, int32_t depth) {
  texts.clear();
  if (spaces.empty()) return m.empty();
  if (depth >= kMatchDepth + 1) return false;
  const int32_t s = spaces[0];
  const int32_t n = Arity(a, s);
  std::vector<std::string> sub;
  if (SignatureIsComplete(a, m, s)) {
    for (int64_t c : Constructors(a, s)) {
      if (!FindMissingValue(a, SpecializeMatrix(a, m, s, c), SpecializedSpaces(a, spaces, s), sub, depth + 1)) continue;
      texts.push_back(WitnessText(a, s, c, sub));
      // The first `n` texts were folded into the record's own text; the rest describe the columns
      // after it and must be passed on for the one-text-per-column rule to hold.
      for (size_t i = static_cast<size_t>(n); i < sub.size(); ++i) texts.push_back(sub[i]);
      return true;
    }
    return false;
  }
  // The remaining columns need a gap among the wildcard rows; if those cover everything, a
  // constructor absent from this column is still handled.
  if (!FindMissingValue(a, DefaultMatrix(a, m), std::vector<int32_t>(spaces.begin() + 1, spaces.end()), sub,
                        depth + 1))
    return false;
  std::string first = "any";
  const MatchSpace& sp = a.spaces[static_cast<size_t>(s)];
  // Names the first constructor absent from the column. Open spaces and unopened records have no
  // particular value to show and keep "any".
  if (sp.kind == kSpaceBool || (sp.kind == kSpaceEnum && sp.count > 0)) {
    for (int64_t c : Constructors(a, s))
      if (!FirstColumnHas(a, m, c)) {
        first = WitnessText(a, s, c, {});
        break;
      }
  }
  texts.push_back(first);
  texts.insert(texts.end(), sub.begin(), sub.end());
  return true;
}

// `first` and `count` select the arm's alternatives in the list CheckMatch collects.
struct Arm {
  bool guarded = false;
  int32_t offset = 0;
  int32_t first = 0;
  int32_t count = 0;
};

}  // namespace

void CheckMatch(Checker& k, int32_t node) {
  if (k.tree->texts.empty() || KindOf(k, node) != N_VAR_ITEM) return;
  const DeclRecord& d = NodeDeclRecord(k, node);
  const std::string name = NameText(k, LowerIdOf(k, static_cast<int32_t>(d.name)));
  if (name.compare(0, 7, "__vxa_m") != 0) return;
  // The separator is part of the prefix, so "__vxa_m1" does not pick up the descriptor of
  // "__vxa_m12".
  const std::string prefix = name + "|";
  const std::string* descriptor = nullptr;
  for (const std::string& text : k.tree->texts)
    if (text.compare(0, prefix.size(), prefix) == 0) {
      descriptor = &text;
      break;
    }
  if (!descriptor) return;
  int32_t s = SymOf(k, node);
  if (SymKindOf(k, s) != kDeclVar) {
    s = LookupNameAs(*k.symbols, NodeScope(*k.nodeInfo, node), LowerIdOf(k, static_cast<int32_t>(d.name)), false);
    if (SymKindOf(k, s) != kDeclVar) s = FirstVarOfDecl(k, node);
  }
  if (s == 0 || SymTypeOf(k, s) == 0) return;
  MatchAnalysis a;
  a.k = &k;
  // Must come before any parsing: this default node is the wildcard that index 0 stands for.
  a.nodes.push_back(PatternNode{});
  a.bindingScope = SymScopeOf(k, s);
  const int32_t root = MatchSpaceOf(a, SymTypeOf(k, s), 0);
  const std::string_view text = *descriptor;
  size_t pos = 0;
  // The first field is the temporary's name, already matched; the second is skipped unread. The
  // third is the source offset where a missing value is reported.
  TakeField(text, pos, '|');
  TakeField(text, pos, '|');
  const int32_t matchOffset = std::atoi(TakeField(text, pos, '|').c_str());
  std::vector<Arm> arms;
  std::vector<int32_t> collected;
  while (pos < text.size()) {
    const std::string armText = TakeField(text, pos, ';');
    const std::string_view at = armText;
    Arm arm;
    // An arm such as "g150:Vred~/W" is guarded, reports at offset 150 and has two alternatives,
    // parted by '/'. Any first character other than 'g' means no guard.
    arm.guarded = !at.empty() && at[0] == 'g';
    size_t p = 1;
    arm.offset = std::atoi(TakeField(at, p, ':').c_str());
    a.armOffset = arm.offset;
    arm.first = static_cast<int32_t>(collected.size());
    while (p < at.size()) {
      const size_t before = p;
      const MatchSpace rootSpace = a.spaces[static_cast<size_t>(root)];
      // A range over an enumeration becomes one constructor for each member value inside it, so it
      // counts towards coverage. With members 0 to 3, a range from 1 to 2 adds two alternatives,
      // and a reversed range adds none. Bounds that are not members make it opaque.
      if (at[p] == 'R' && rootSpace.kind == kSpaceEnum) {
        ++p;
        const std::string lo = TakeField(at, p, '~'), hi = TakeField(at, p, '~');
        int64_t l = 0, h = 0;
        if (PatternConstantValue(a, rootSpace, lo, l) && PatternConstantValue(a, rootSpace, hi, h)) {
          for (int32_t i = 0; i < rootSpace.count; ++i) {
            const int64_t v = a.values[static_cast<size_t>(rootSpace.first + i)];
            if (l <= v && v <= h) collected.push_back(NewNode(a, kPatCtor, v));
          }
        } else {
          collected.push_back(NewNode(a, kPatOpaque, 0));
        }
      } else {
        collected.push_back(ParsePattern(a, at, p, root, 0));
      }
      if (p < at.size() && at[p] == '/') {
        ++p;
        continue;
      }
      if (p == before) ++p;
      break;
    }
    arm.count = static_cast<int32_t>(collected.size()) - arm.first;
    arms.push_back(arm);
  }
  // A pattern that did not fit was read as a wildcard or opaque, so searching on would give
  // misleading results about the other arms.
  if (a.error) return;
  std::vector<Row> m;
  const std::vector<int32_t> spaces{root};
  // Arms are judged in source order against the unguarded arms before them, so an arm must be
  // tested before its own rows are added. It is reported only if none of its alternatives is
  // useful; alternatives of one arm are not compared with each other.
  for (const Arm& arm : arms) {
    bool useful = false;
    for (int32_t i = 0; i < arm.count && !useful; ++i)
      useful = IsUseful(a, m, Row{collected[static_cast<size_t>(arm.first + i)]}, spaces, 0);
    if (!useful && arm.count > 0) ReportAtOffset(k, kVXA1251, arm.offset);
    // A guard may fail at run time, so a guarded arm covers nothing: after a guarded TRUE, a plain
    // TRUE is still useful.
    if (!arm.guarded)
      for (int32_t i = 0; i < arm.count; ++i) m.push_back(Row{collected[static_cast<size_t>(arm.first + i)]});
  }
  std::vector<std::string> texts;
  // The subject is a single column, so the description is in `texts[0]`. For members red, green
  // and blue with unguarded arms for red and blue, it is green.
  if (FindMissingValue(a, m, spaces, texts, 0)) {
    const std::string value = !texts.empty() && texts[0] != "any" ? texts[0] : "any other value";
    ReportAtOffset(k, kVXA1250, matchOffset, value);
  }
}

}  // namespace vexa
