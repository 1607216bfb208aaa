/*
 * Checks which field paths are listed for a type, using a small hand-built symbol database. Sym
 * describes a symbol with its texts still separate, Fill stores those texts in a FileSymbols and
 * adds the entries in order, and Model wraps the result in a database that the tests query by type
 * name.
 */
#include <gtest/gtest.h>

#include "core/symboldb/symboldb.h"

namespace vx {
namespace fieldpaths_test {

struct NamedSymbol {
  std::u16string name;
  std::u16string type;
  SymbolEntry entry;
};

// The parent is the index of the owning symbol in the list handed to Fill, or -1 at file level, so
// inserting a symbol shifts the numbers after it.
NamedSymbol Sym(int64_t kind, std::u16string name, std::u16string type, int64_t parent, int64_t flags = 0) {
  SymbolEntry e;
  e.kind = static_cast<int32_t>(kind);
  e.parent = static_cast<int32_t>(parent);
  e.flags = static_cast<int32_t>(flags);
  e.line = 1;
  return {std::move(name), std::move(type), e};
}

void Fill(FileSymbols& f, const std::vector<NamedSymbol>& symbols) {
  for (const NamedSymbol& s : symbols) {
    SymbolEntry e = s.entry;
    // The entry refers to text kept by f, so the type is stored there before the entry is added.
    e.type = FileSymbols_AddText(f, s.type);
    FileSymbols_Add(f, s.name, e);
  }
}

// Person { Name, Age, Home as Address, Next as Person ptr, Count (shared),
// Tags (array), Boss as Person }, Address { City }, Staff extends Person { Desk }.
SymbolDb Model() {
  FileSymbols f;
  f.name = u"people.vexa";
  // Address is symbol 0, Person 2 and Staff 10. For a type, the type text names its base, as Staff
  // does with Person.
  Fill(f, {Sym(kSymType, u"Address", u"", -1),
               Sym(kSymField, u"City", u"ustring", 0),
               Sym(kSymType, u"Person", u"", -1),
               Sym(kSymField, u"Name", u"ustring", 2),
               Sym(kSymField, u"Age", u"long", 2),
               Sym(kSymField, u"Home", u"Address", 2),
               Sym(kSymField, u"Next", u"Person ptr", 2),
               Sym(kSymField, u"Count", u"long", 2, kSymFlagShared),
               Sym(kSymField, u"Tags", u"ustring", 2, kSymFlagArray),
               Sym(kSymField, u"Boss", u"Person", 2),
               Sym(kSymType, u"Staff", u"Person", -1),
               Sym(kSymField, u"Desk", u"Address", 10)});
  SymbolDb db;
  SymbolDb_AddFile(db, f);
  return db;
}

TEST(SymbolDbFieldPaths, NestedFieldsOneLevelAfterTheirField) {
  const SymbolDb db = Model();
  // Next, Count and Tags are missing: pointer, shared and array fields are not listed.
  const std::vector<std::u16string> expected = {u"Name", u"Age", u"Home", u"Home.City", u"Boss"};
  EXPECT_EQ(SymbolDb_FieldPaths(db, u"people.Person"), expected);
  EXPECT_EQ(SymbolDb_FieldPaths(db, u"person"), expected);  // letter case ignored
}

// Only a field of the type being listed itself stays unexpanded: in Staff,
// Boss (a Person) opens one level.
TEST(SymbolDbFieldPaths, BaseTypeFieldsFollowTheOwn) {
  const SymbolDb db = Model();
  // Boss.Home is not followed by Boss.Home.City, since expansion stops after one level.
  const std::vector<std::u16string> expected = {u"Desk",      u"Desk.City", u"Name",      u"Age",
                                                u"Home",      u"Home.City", u"Boss",      u"Boss.Name",
                                                u"Boss.Age",  u"Boss.Home", u"Boss.Boss"};
  EXPECT_EQ(SymbolDb_FieldPaths(db, u"Staff"), expected);
}

TEST(SymbolDbFieldPaths, UnknownTypeGivesNothing) {
  const SymbolDb db = Model();
  EXPECT_TRUE(SymbolDb_FieldPaths(db, u"people.Nobody").empty());
  EXPECT_TRUE(SymbolDb_FieldPaths(SymbolDb{}, u"Person").empty());
}

}  // namespace fieldpaths_test
}  // namespace vx
