// The start page's key caps follow the bindings in force.
#include <gtest/gtest.h>

#include "mainwin/startpage.h"

namespace vx {
namespace state_startpage_test {

TEST(StartPageRows, KeyCapsOfTheFiveRowsWithDefaultAndChangedBindings) {
  KeyBindings kb;
  InitKeyBindings(kb);
  using Caps = std::vector<std::u16string>;
  // Each part of a chord gets a cap of its own, modifiers first, and the comma key is spelt by
  // name.
  EXPECT_EQ(StartPageKeyCaps(kb, 1), (Caps{u"Ctrl", u"N"}));
  EXPECT_EQ(StartPageKeyCaps(kb, 13), (Caps{u"Ctrl", u"K"}));
  EXPECT_EQ(StartPageKeyCaps(kb, 3), (Caps{u"Ctrl", u"Shift", u"O"}));
  EXPECT_EQ(StartPageKeyCaps(kb, 2), (Caps{u"Ctrl", u"O"}));
  EXPECT_EQ(StartPageKeyCaps(kb, 11), (Caps{u"Ctrl", u"Comma"}));

  // Primary shows as Ctrl on the caps, as in the default bindings.
  ASSERT_TRUE(SetUserShortcut(kb, 1, u"Primary+Alt+J"));
  EXPECT_EQ(StartPageKeyCaps(kb, 1), (Caps{u"Ctrl", u"Alt", u"J"}));
  // A removed shortcut gives an empty list, not the default Ctrl and O.
  SetRemoved(kb, 2, true);
  EXPECT_EQ(StartPageKeyCaps(kb, 2), Caps{});
}

}  // namespace state_startpage_test
}  // namespace vx
