#include <gtest/gtest.h>

#include <set>

#include "core/commands/commands.h"
#include "core/textcase/textcase.h"

namespace vx {
namespace {

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override { BuildCommandCatalogue(cat_); }
  CommandCatalogue cat_;
};

TEST_F(Catalogue, HoldsEveryCommandOnceWithMenusInCatalogueOrder) {
  ASSERT_EQ(cat_.commands.size(), 128u);
  std::set<int64_t> ids;
  std::set<std::u16string> names, shortcuts;
  int withShortcut = 0;
  for (const auto& c : cat_.commands) {
    ids.insert(c.id);
    names.insert(LowerText(c.name));
    if (!c.defaultShortcut.empty()) {
      ++withShortcut;
      shortcuts.insert(c.defaultShortcut);
    }
  }
  EXPECT_EQ(ids.size(), 128u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 128);
  EXPECT_EQ(names.size(), 128u);
  EXPECT_EQ(withShortcut, 88);
  EXPECT_EQ(shortcuts.size(), 88u);
  const size_t perMenu[] = {16, 20, 18, 19, 9, 9, 33, 4};
  for (int m = 0; m < 8; ++m) {
    auto menu = MenuCommandIds(cat_, m);
    EXPECT_EQ(menu.size(), perMenu[m]) << m;
    EXPECT_FALSE(CommandById(cat_, menu.front()).separatorBefore) << "menu " << m << " starts with a separator";
  }
  auto all = CommandIds(cat_);
  EXPECT_EQ(std::vector<int64_t>(all.begin(), all.begin() + 11),
            (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 105, 9, 10}));
  EXPECT_EQ(std::vector<int64_t>(all.end() - 6, all.end()), (std::vector<int64_t>{122, 123, 125, 126, 127, 128}));
  auto design = MenuCommandIds(cat_, 6);
  EXPECT_EQ(std::vector<int64_t>(design.begin(), design.begin() + 8),
            (std::vector<int64_t>{87, 124, 88, 89, 90, 91, 86, 71}));
  EXPECT_EQ(MenuCommandIds(cat_, 4), (std::vector<int64_t>{107, 108, 109, 110, 111, 112, 106, 113, 114}));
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
  EXPECT_EQ(CommandById(cat_, (int64_t{1} << 32) + 2).name, u"FileNew");
  EXPECT_EQ(CommandById(cat_, 105).menuName, u"File");
  EXPECT_EQ(CommandById(cat_, 85).menuName, u"View");
  EXPECT_EQ(CommandById(cat_, 62).defaultShortcut, u"Primary+\\");
  EXPECT_EQ(MenuName(8), u"");
  EXPECT_EQ(MenuName(-1), u"");
  EXPECT_EQ(MenuName(6), u"Design");
}

}  // namespace
}  // namespace vx
