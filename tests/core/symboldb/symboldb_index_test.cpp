// The completion indexes must give exactly the answers of the plain rules:
// the innermost procedure whose body holds a line (the latest start, the
// lowest index among equal starts), every file-level name with a prefix,
// sorted, the first of each lower-cased name kept, and whether a file is
// known (scanned, or declaring a symbol that is not an instance). Random records with
// nested, equal and overlapping bodies, names differing only in case and
// symbols of other files hold the indexed lookups to those rules.
#include "core/symboldb/symboldb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace vx {
namespace symboldb_index_test {

int32_t PlainEnclosing(const FileSymbols& r, std::u16string_view path, int32_t line) {
  int32_t best = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(r.symbols.size()); ++i) {
    const SymbolEntry& e = r.symbols[static_cast<size_t>(i)];
    if ((e.kind != kSymSub && e.kind != kSymFunction) || e.bodyStart <= 0 || line < e.bodyStart || line > e.bodyEnd)
      continue;
    if ((e.flags & kSymFlagInstance) || FileSymbols_File(r, e) != path) continue;
    if (best < 0 || e.bodyStart > r.symbols[static_cast<size_t>(best)].bodyStart) best = i;
  }
  return best;
}

// File-level names only, in database order, then the first of each key
// kept and the keys ascending.
std::vector<std::u16string> PlainFileLevelNames(const SymbolDb& db, std::u16string_view prefix) {
  const std::u16string key = NameKey(prefix);
  std::vector<std::pair<std::u16string, std::u16string>> kept;
  for (const FileSymbols& r : db.files)
    for (const SymbolEntry& s : r.symbols) {
      if (s.kind < 1 || s.kind > kSymNamespace || s.kind == kSymParam || s.kind == kSymField) continue;
      if ((s.flags & (kSymFlagMember | kSymFlagInstance)) || s.parent != -1) continue;
      const std::u16string name(FileSymbols_Name(r, s));
      const std::u16string k = NameKey(name);
      if (k.compare(0, key.size(), key) != 0 || k.size() < key.size()) continue;
      if (std::none_of(kept.begin(), kept.end(), [&](const auto& p) { return p.first == k; })) kept.emplace_back(k, name);
    }
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::u16string> out;
  for (const auto& p : kept) out.push_back(p.second);
  return out;
}

FileSymbols RandomRecord(std::mt19937& rng, std::u16string path) {
  static const std::u16string names[] = {u"a", u"A", u"ab", u"Ab", u"abc", u"b", u"B", u"ba", u"total", u"Total",
                                         u"TOTAL", u"to", u"x", u"\u00e9t\u00e9", u"z9"};
  static const int64_t kinds[] = {kSymSub, kSymFunction, kSymVar, kSymConst, kSymType, kSymField, kSymParam,
                                  kSymEnum, kSymNamespace, kSymUnknown};
  FileSymbols r;
  r.name = path;
  const SymbolText own = FileSymbols_AddText(r, path), other = FileSymbols_AddText(r, u"/other.vexa");
  const int n = 1 + static_cast<int>(rng() % 60);
  for (int i = 0; i < n; ++i) {
    SymbolEntry e;
    e.kind = kinds[rng() % std::size(kinds)];
    const std::u16string& name = names[rng() % std::size(names)];
    e.parent = (i > 0 && rng() % 3 == 0) ? static_cast<int64_t>(rng() % static_cast<uint32_t>(i)) : -1;
    e.flags = rng() % 5 == 0 ? kSymFlagInstance : rng() % 7 == 0 ? kSymFlagMember : 0;
    e.file = rng() % 6 == 0 ? other : own;
    if (rng() % 4 != 0) {
      e.bodyStart = static_cast<int32_t>(rng() % 40);  // 0 now and then: no body
      e.bodyEnd = e.bodyStart + static_cast<int32_t>(rng() % 30);
    }
    FileSymbols_Add(r, name, std::move(e));
  }
  return r;
}

TEST(SymbolIndexTest, IndexedLookupsGiveThePlainRulesAnswers) {
  std::mt19937 rng(20261230);
  const std::u16string path = u"/proj/main.vexa";
  for (int round = 0; round < 300; ++round) {
    SymbolDb db;
    const int files = 1 + static_cast<int>(rng() % 3);
    for (int f = 0; f < files; ++f) SymbolDb_AddFile(db, RandomRecord(rng, f == 0 ? path : u"/proj/lib" + std::u16string(1, static_cast<char16_t>(u'0' + f)) + u".vh"));
    for (int32_t f = 0; f < static_cast<int32_t>(db.files.size()); ++f)
      for (int32_t line = 0; line <= 75; ++line)
        for (const std::u16string& p : {path, std::u16string(u"/other.vexa")})
          ASSERT_EQ(SymbolDb_EnclosingProcedure(db, f, p, line), PlainEnclosing(db.files[static_cast<size_t>(f)], p, line))
              << "round " << round << " file " << f << " line " << line;
    for (const std::u16string& p : {path, std::u16string(u"/other.vexa"), std::u16string(u"/proj/lib1.vh"),
                                    std::u16string(u"/nowhere.vexa")}) {
      bool known = false;
      for (const FileSymbols& r : db.files) {
        known = known || r.name == p;
        for (const SymbolEntry& e : r.symbols) known = known || (!(e.flags & kSymFlagInstance) && FileSymbols_File(r, e) == p);
      }
      ASSERT_EQ(SymbolDb_KnowsFile(db, p), known) << "round " << round;
    }
    // Outside every body (line 0) only file-level names are offered.
    for (const std::u16string prefix : {u"", u"A", u"ab", u"TO", u"tot", u"q", u"\u00c9", u"abcd"}) {
      std::vector<std::u16string> got;
      for (const SymbolCompletion& c : SymbolDb_PrefixCompletions(db, prefix, path, 0)) got.push_back(c.name);
      ASSERT_EQ(got, PlainFileLevelNames(db, prefix)) << "round " << round;
    }
  }
}

TEST(SymbolIndexTest, SortingKeepsTheFirstOfEachNameInKeyOrder) {
  std::vector<SymbolCompletion> items;
  for (const char16_t* n : {u"gamma", u"Beta", u"alpha", u"PRINT", u"Print", u"beta", u"al", u""}) items.push_back({n, 1, u"", false});
  items[4].kind = 2;
  std::vector<std::u16string> got;
  const auto sorted = SortCompletionItems(items);
  for (const SymbolCompletion& c : sorted) got.push_back(c.name);
  EXPECT_EQ(got, (std::vector<std::u16string>{u"", u"al", u"alpha", u"Beta", u"gamma", u"PRINT"}));
  EXPECT_EQ(sorted.back().kind, 1);  // the first PRINT met, not the later Print
}

// Lists that are in order already, or nearly: each comes out sorted with the
// first of each name, whether or not the sort had anything to move.
TEST(SymbolIndexTest, ListsInOrderOrNearlyComeOutSortedAndUnique) {
  struct Case {
    std::vector<std::u16string> in, out;
  };
  const Case cases[] = {
      {{u"al", u"alpha", u"Beta", u"gamma"}, {u"al", u"alpha", u"Beta", u"gamma"}},
      {{u"alpha", u"ALPHA", u"beta"}, {u"alpha", u"beta"}},
      {{u"alpha", u"beta", u"Beta"}, {u"alpha", u"beta"}},
      {{u"alpha", u"gamma", u"beta"}, {u"alpha", u"beta", u"gamma"}},
      {{u"v12"}, {u"v12"}},
      {{}, {}},
      // Keys beyond ASCII: a capital I with a dot lowers to "i" and a
      // combining dot, which comes after every ASCII letter; an E acute in
      // either case is one key, after "z".
      {{u"ia", u"\u0130x"}, {u"ia", u"\u0130x"}},
      {{u"\u0130x", u"ia"}, {u"ia", u"\u0130x"}},
      {{u"ab\u00c9", u"AB\u00e9", u"abz"}, {u"abz", u"ab\u00c9"}},
      {{u"ab", u"Ab"}, {u"ab"}},
      {{u"Ab", u"ab2", u"AB"}, {u"Ab", u"ab2"}},
  };
  for (const Case& c : cases) {
    std::vector<SymbolCompletion> items;
    for (const std::u16string& n : c.in) items.push_back({n, 1, u"", false});
    std::vector<std::u16string> got;
    for (const SymbolCompletion& s : SortCompletionItems(items)) got.push_back(s.name);
    EXPECT_EQ(got, c.out) << (c.in.empty() ? std::string("(empty)") : std::string(c.in[0].begin(), c.in[0].end()));
  }
}

// Names whose keys are longer than they are, or that leave ASCII inside or
// after the prefix, are offered by their keys.
TEST(SymbolIndexTest, PrefixesMatchNamesByTheirKeys) {
  FileSymbols r;
  r.name = u"/m.vexa";
  int32_t line = 1;
  for (const char16_t* n : {u"\u0130x", u"Ab", u"aB2", u"ab\u00c9", u"\u00c9t\u00e9", u"a"}) {
    FileSymbols_Add(r, n, {kSymSub, 0, {}, {}, -1, FileSymbols_AddText(r, u"/m.vexa"), line, 1, line, line + 1});
    line += 2;
  }
  SymbolDb db;
  SymbolDb_AddFile(db, r);
  struct Case {
    std::u16string prefix;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {
      {u"i\u0307", {u"\u0130x"}},
      {u"\u0130", {u"\u0130x"}},
      {u"I", {u"\u0130x"}},  // its key starts with a plain "i"
      {u"ab", {u"Ab", u"aB2", u"ab\u00c9"}},
      {u"AB\u00e9", {u"ab\u00c9"}},
      {u"\u00e9T", {u"\u00c9t\u00e9"}},
      {u"abc", {}},
      {u"a", {u"a", u"Ab", u"aB2", u"ab\u00c9"}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> got;
    for (const SymbolCompletion& s : SymbolDb_PrefixCompletions(db, c.prefix, u"/m.vexa", 0)) got.push_back(s.name);
    EXPECT_EQ(got, c.names) << std::string(c.prefix.begin(), c.prefix.end());
  }
}

// A record replaced by a later scan answers from its new indexes.
TEST(SymbolIndexTest, AReplacedRecordAnswersFromItsNewIndexes) {
  FileSymbols r;
  r.name = u"/m.vexa";
  FileSymbols_Add(r, u"Old", {kSymSub, 0, {}, {}, -1, FileSymbols_AddText(r, u"/m.vexa"), 1, 1, 1, 9});
  SymbolDb db;
  SymbolDb_AddFile(db, r);
  r.symbols[0].name = FileSymbols_AddName(r, u"New");
  r.symbols[0].bodyStart = 20;
  r.symbols[0].bodyEnd = 30;
  SymbolDb_AddFile(db, r);
  EXPECT_EQ(SymbolDb_EnclosingProcedure(db, 0, u"/m.vexa", 5), -1);
  EXPECT_EQ(SymbolDb_EnclosingProcedure(db, 0, u"/m.vexa", 25), 0);
  ASSERT_EQ(SymbolDb_PrefixCompletions(db, u"n", u"/m.vexa", 0).size(), 1u);
  EXPECT_TRUE(SymbolDb_PrefixCompletions(db, u"o", u"/m.vexa", 0).empty());
}

}  // namespace symboldb_index_test
}  // namespace vx
