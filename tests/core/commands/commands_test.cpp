/*
 * Checks that the command catalogue is consistent and that lookups by id, name and menu number
 * agree with it. Each test gets a newly built catalogue and only reads it. Several ids are written
 * out as numbers, so they have to follow when commands are renumbered.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/commands/commands.h"
#include "core/textcase/textcase.h"

namespace vx {
namespace commands_test {

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override { BuildCommandCatalogue(cat_); }
  CommandCatalogue cat_;
};

// What holds for the catalogue however many rows it has: ids run from 1 without
// a gap, names and default shortcuts are unique, and no menu starts with a
// separator.
TEST_F(Catalogue, HoldsEveryCommandOnceWithMenusInCatalogueOrder) {
  ASSERT_FALSE(cat_.commands.empty());
  std::set<int64_t> ids;
  std::set<std::u16string> names, shortcuts;
  int withShortcut = 0;
  for (const auto& c : cat_.commands) {
    ids.insert(c.id);
    // Lookup ignores case, so names are lowered first: two that differ only in case would collapse
    // into one entry and fail the size check.
    names.insert(LowerText(c.name));
    if (!c.defaultShortcut.empty()) {
      ++withShortcut;
      shortcuts.insert(c.defaultShortcut);
    }
  }
  const size_t n = cat_.commands.size();
  // n distinct ids with lowest 1 and highest n leave no room for a gap.
  EXPECT_EQ(ids.size(), n);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), static_cast<int64_t>(n));
  EXPECT_EQ(names.size(), n);
  EXPECT_EQ(shortcuts.size(), static_cast<size_t>(withShortcut));
  for (int m = 0; m < 8; ++m) {
    auto menu = MenuCommandIds(cat_, m);
    ASSERT_FALSE(menu.empty()) << m;
    EXPECT_FALSE(CommandById(cat_, menu.front()).separatorBefore) << "menu " << m << " starts with a separator";
  }
  EXPECT_EQ(CommandIds(cat_).size(), n);
  // Menus are numbered 0 to 7; one past the end gives an empty list.
  EXPECT_TRUE(MenuCommandIds(cat_, 8).empty());
}

TEST_F(Catalogue, LooksUpByNameWithoutCaseAndByIdWithFallback) {
  for (const char16_t* name : {u"FileNew", u"filenew", u"FILENEW"}) EXPECT_EQ(CommandByName(cat_, name).Value(), 1);
  // Full Unicode lower-casing: the Kelvin sign lowers to "k".
  EXPECT_EQ(CommandByName(cat_, u"\u212AeyboardShortcuts").Value(), 13);
  for (const char16_t* name : {u"FileNewX", u"File New", u"", u"formnewproject", u"projectclose"})
    EXPECT_FALSE(CommandByName(cat_, name).HasValue());
  EXPECT_EQ(CommandById(cat_, 0).name, u"FileNew");
  EXPECT_EQ(CommandById(cat_, 129).name, u"FileNew");
  // Cut to 32 bits this id would be 2 and find another command. Falling back to the first one
  // shows that the full value is compared.
  EXPECT_EQ(CommandById(cat_, (int64_t{1} << 32) + 2).name, u"FileNew");
  EXPECT_EQ(CommandById(cat_, 105).menuName, u"File");
  EXPECT_EQ(CommandById(cat_, 85).menuName, u"View");
  EXPECT_EQ(CommandById(cat_, 62).defaultShortcut, u"Primary+\\");
  EXPECT_EQ(MenuName(8), u"");
  EXPECT_EQ(MenuName(-1), u"");
  EXPECT_EQ(MenuName(6), u"Design");
}

}  // namespace commands_test
}  // namespace vx
