// Control sizes with docking, container expressions and the order in which
// a control's properties are applied.
#include <gtest/gtest.h>

#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"

namespace vx {
namespace sizes_test {

// Dock 0 leaves the size alone, 1 and 2 take the container's width but keep the height, and 5
// fills what is left. Page -1 means the control sits on no page.
FormControl Make(std::u16string name, std::u16string type, std::u16string parent, int32_t w, int32_t h, int32_t dock,
                 int32_t page = -1) {
  FormControl c;
  c.name = std::move(name);
  c.type = std::move(type);
  c.parent = std::move(parent);
  c.w = w;
  c.h = h;
  c.dock = dock;
  c.page = page;
  return c;
}

// The top strip is 30 high, so a Panel of 200 by 100 leaves 70 for the filling child. A GroupBox
// first gives up 16 of its width and 32 of its height, which leaves 184 by 68, and 68 - 30 = 38.
// The parent "BOX" still finds "box", as names match without regard to case.
TEST(FormGenSizes, DockedChildrenTakeTheirContainersStrips) {
  for (const auto& [box, width, fillHeight] :
       {std::tuple{u"Panel", 200, 70}, std::tuple{u"GroupBox", 184, 38}}) {
    FormDoc form;
    form.controls.push_back(Make(u"box", box, u"", 200, 100, 0));
    form.controls.push_back(Make(u"top", u"Label", u"BOX", 50, 30, 1));
    form.controls.push_back(Make(u"rest", u"Label", u"box", 10, 10, 5));
    ControlSizes sizes;
    ComputeControlSizes(form, sizes);
    EXPECT_EQ(sizes.widths, (std::vector<int32_t>{200, width, width}));
    EXPECT_EQ(sizes.heights, (std::vector<int32_t>{100, 30, fillHeight}));
  }
}

// Each page is laid out by itself, so both filling labels get the whole page: 200 less the default
// tab height of 30 is 170. With TabHeight 50 it is 150.
TEST(FormGenSizes, ATabPageLosesTheTabHeight) {
  FormDoc form;
  FormControl tabs = Make(u"tabs", u"TabControl", u"", 300, 200, 0);
  tabs.pages = {u"One", u"Two"};
  form.controls.push_back(tabs);
  form.controls.push_back(Make(u"a", u"Label", u"tabs", 10, 10, 5, 0));
  form.controls.push_back(Make(u"b", u"Label", u"tabs", 10, 10, 5, 1));
  ControlSizes sizes;
  ComputeControlSizes(form, sizes);
  EXPECT_EQ(sizes.widths[2], 300);
  EXPECT_EQ(sizes.heights[2], 170);
  form.controls[0].props.push_back({u"TabHeight", u"50", 2});
  // Computing again into the same sizes replaces the earlier results.
  ComputeControlSizes(form, sizes);
  EXPECT_EQ(sizes.heights[1], 150);
}

TEST(FormGenSizes, UndockedControlsAndTheEmptyFormKeepTheirSizes) {
  FormDoc form;
  ControlSizes sizes;
  ComputeControlSizes(form, sizes);
  EXPECT_TRUE(sizes.widths.empty() && sizes.heights.empty());
  form.controls.push_back(Make(u"a", u"Label", u"", 40, 20, 0));
  form.controls.push_back(Make(u"b", u"Label", u"", 40, 20, 2));
  ComputeControlSizes(form, sizes);
  // The docked label takes 400, the width a new FormDoc starts with.
  EXPECT_EQ(sizes.widths, (std::vector<int32_t>{40, 400}));
  EXPECT_EQ(sizes.heights, (std::vector<int32_t>{20, 20}));
}

TEST(FormGenSizes, ContainerExpressionsAndChildren) {
  EXPECT_EQ(ContainerHandleExpression(u"tabs", CONTAINER_PAGES, 0), u"vxTabControl_GetPage( tabs.Handle, 0 )");
  EXPECT_EQ(ContainerHandleExpression(u"sp", CONTAINER_SCROLLPANEL, -1), u"vxScrollPanel_GetPanel( sp.Handle )");
  EXPECT_EQ(ContainerHandleExpression(u"pnl", CONTAINER_SELF, -1), u"pnl.Handle");
  FormDoc form;
  form.controls.push_back(Make(u"tabs", u"TabControl", u"", 300, 200, 0));
  form.controls.push_back(Make(u"a", u"Label", u"TABS", 10, 10, 0, 1));
  // Page -1 asks for children on any page, while 0 or 1 asks about that page alone.
  EXPECT_TRUE(HasChildControls(form, u"tabs", -1));
  EXPECT_TRUE(HasChildControls(form, u"tabs", 1));
  EXPECT_FALSE(HasChildControls(form, u"tabs", 0));
}

TEST(FormGenSizes, PropertiesApplyEnabledVisibleThenCatalogueOrder) {
  // The Label's catalogue lists Text before Align.
  FormControl c;
  c.props = {{u"Align", u"Left", 0}, {u"Visible", u"true", 1}, {u"Unknown", u"1", 0},
             {u"Text", u"x", 0}, {u"Enabled", u"false", 1}};
  // The result holds indexes into the control's props: Enabled (4) and Visible (1) first, then
  // Text (3) and Align (0) as the catalogue lists them. Unknown (2), which the catalogue lacks,
  // comes last but isn't dropped.
  EXPECT_EQ(PropertyApplyOrder(c, LookupControlType(u"Label")), (std::vector<int32_t>{4, 1, 3, 0, 2}));
}

// Kind names match with exact case, and one that isn't recognised gives 0.
TEST(FormGenSizes, ItemKindCodes) {
  EXPECT_EQ(ToolbarButtonKindCode(u"toggle"), 1);
  EXPECT_EQ(ToolbarButtonKindCode(u"dropdown"), 4);
  EXPECT_EQ(ToolbarButtonKindCode(u"Toggle"), 0);
  EXPECT_EQ(IconPanelItemKindCode(u"command"), 1);
  EXPECT_EQ(IconPanelItemKindCode(u"separator"), 2);
  EXPECT_EQ(IconPanelItemKindCode(u"split"), 0);
  FormControl c;
  EXPECT_EQ(TabHeightOf(c), 30);
  c.props.push_back({u"TabHeight", u"x", 0});
  // A missing TabHeight gives the default 30, but one that is present and not a number gives 0.
  EXPECT_EQ(TabHeightOf(c), 0);
}

}  // namespace sizes_test
}  // namespace vx
