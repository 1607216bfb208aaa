// The controls clipboard recognises its marker text.
#include <gtest/gtest.h>

#include "design/surface/arrange.h"
#include "design/surface/clipboard.h"
#include "design/surface/formedit.h"
#include "design/surface/linerange.h"
#include "design/surface/tabpages.h"

namespace vx {
namespace {

TEST(OpsClipboard, MarkerTextIsControlsText) {
  EXPECT_TRUE(IsControlsText(u"caption = \"vxEdit controls\""));
  EXPECT_FALSE(IsControlsText(u""));
  EXPECT_FALSE(IsControlsText(u"vxEdit control"));
}

}  // namespace
}  // namespace vx
