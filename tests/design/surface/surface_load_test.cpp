// Loading a .vxform text into the design surface: what is refused and what
// survives a refusal, the live controls the preview makes (components in the
// tray, children inside their containers, also when a file lists a child
// before its container), the viewport and the tray, and a screenshot of
// every catalogue control live.
#include "surface_fixture.h"

#include "design/formfile/tables.h"
#include "design/surface/formedit.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace surftest {
namespace surface_load_test {

class SurfaceLoad : public SurfaceTest {};

TEST_F(SurfaceLoad, AFormLoadsWithEveryControlLiveAndComponentsInTheTray) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"btnOK", u"Button", 8, 8, 80, 24, u"[control.props]\nText = \"OK\"\n") +
                            ControlText(u"pnl", u"Panel", 100, 40, 200, 120) +
                            ControlText(u"lblIn", u"Label", 10, 10, 80, 20, u"parent = \"pnl\"\n") +
                            ControlText(u"tmr", u"Timer", 0, 0, 0, 0))));
  ASSERT_EQ(surface.LiveWidgets.size(), 4u);
  for (VX_WIDGET* w : surface.LiveWidgets) EXPECT_NE(w, nullptr);
  EXPECT_EQ(surface.LiveWidgets[0]->parent, surface.FormWidget);
  EXPECT_EQ(surface.LiveWidgets[0]->id, 1);
  EXPECT_EQ(surface.LiveWidgets[2]->parent, surface.LiveWidgets[1]);
  EXPECT_EQ(surface.LiveWidgets[3]->parent, surface.TrayWidget);
  EXPECT_TRUE(surface.TrayWidget->visible);
  // The form sits one margin (16) in from the corner at scale 1.
  EXPECT_EQ(FormRectInCanvas(&surface).left, 16);
  EXPECT_EQ(FormRectInCanvas(&surface).top, 16);
  EXPECT_EQ(RectOf(u"btnOK").left, 24);
  EXPECT_EQ(RectOf(u"lblIn").left, 16 + 100 + 10);
  // No preview control takes the keyboard focus by Tab.
  EXPECT_FALSE(surface.LiveWidgets[0]->tabStop);
  EXPECT_TRUE(surface.CanvasWidget->tabStop);
  // The timer's label shows its name.
  EXPECT_EQ(vxLabel_GetText(surface.LiveWidgets[3]), u"tmr");
}

TEST_F(SurfaceLoad, RefusedTextLeavesFormSelectionAndPreviewAsTheyWere) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"a", u"Button", 8, 8, 80, 24) + ControlText(u"b", u"Label", 8, 40, 80, 20))));
  surface.Selection = {u"b", u"a"};
  const vx::FormDoc before = surface.Form;
  const std::vector<VX_WIDGET*> live = surface.LiveWidgets;
  struct Case {
    const char* why;
    std::u16string text;
  };
  const Case cases[] = {
      {"not TOML", u"format = 1\n[form\n"},
      {"an unknown key is a reading problem", FormText(ControlText(u"x", u"Button", 0, 0, 9, 9, u"colour = 1\n"))},
      {"unknown type", FormText(ControlText(u"x", u"Gizmo", 0, 0, 9, 9))},
      {"missing parent", FormText(ControlText(u"x", u"Button", 0, 0, 9, 9, u"parent = \"nowhere\"\n"))},
      {"own parent", FormText(ControlText(u"x", u"Panel", 0, 0, 9, 9, u"parent = \"X\"\n"))},
      {"parents in a ring", FormText(ControlText(u"p", u"Panel", 0, 0, 90, 90, u"parent = \"q\"\n") +
                                     ControlText(u"q", u"Panel", 0, 0, 90, 90, u"parent = \"p\"\n"))},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Load(c.text)) << c.why;
    EXPECT_EQ(surface.Form, before) << c.why;
    EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"b", u"a"})) << c.why;
    EXPECT_EQ(surface.LiveWidgets, live) << c.why;
  }
  // A later load keeps only the selected names that still exist, in order.
  ASSERT_TRUE(Load(FormText(ControlText(u"A", u"Button", 8, 8, 80, 24) + ControlText(u"c", u"Label", 8, 40, 80, 20))));
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"a"}));
}

// A file may list a child before its container: the child still gets its
// widget inside the container, and the stacking order of siblings stays the
// file's.
TEST_F(SurfaceLoad, AChildListedBeforeItsContainerIsShownInsideIt) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"inner", u"Label", 4, 4, 60, 20, u"parent = \"box\"\n") +
                            ControlText(u"first", u"Button", 8, 8, 80, 24) +
                            ControlText(u"box", u"Panel", 100, 100, 200, 100))));
  ASSERT_EQ(surface.LiveWidgets.size(), 3u);
  ASSERT_NE(surface.LiveWidgets[0], nullptr);
  ASSERT_NE(surface.LiveWidgets[2], nullptr);
  EXPECT_EQ(surface.LiveWidgets[0]->parent, surface.LiveWidgets[2]);
  EXPECT_EQ(RectOf(u"inner").left, 16 + 100 + 4);
  // "box" comes after "first" in the file, so it lies above it.
  EXPECT_EQ(surface.FormWidget->firstChild, surface.LiveWidgets[2]);
  // The walks up from the child reach the form.
  RevealControl(&surface, u"inner");
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{u"inner"}));
}

// Ten thousand panels, each inside the next and listed innermost first:
// the form loads at once (the parent checks go through the form once, not
// once per level per control), every panel lies inside its container, and
// the walks of a selection (reveal, the top of a selection, delete) stay
// linear too.
TEST_F(SurfaceLoad, AFormNestedTenThousandDeepLoadsAndEdits) {
  constexpr int32_t kDepth = 10000;
  auto name = [](int32_t level) { return u"p" + vx::Utf16FromUtf8(std::to_string(level)); };
  std::u16string controls;
  for (int32_t level = kDepth - 1; level >= 0; --level)
    controls += ControlText(name(level), u"Panel", 1, 1, 300, 200,
                            level == 0 ? std::u16string() : u"parent = \"" + name(level - 1) + u"\"\n");
  MakeSurface();
  ASSERT_TRUE(Load(FormText(controls)));
  ASSERT_EQ(surface.LiveWidgets.size(), size_t(kDepth));
  // Index k holds level kDepth - 1 - k; its widget lies in the next one's.
  for (int32_t k = 0; k + 1 < kDepth; ++k) ASSERT_EQ(surface.LiveWidgets[size_t(k)]->parent, surface.LiveWidgets[size_t(k + 1)]);
  EXPECT_EQ(surface.LiveWidgets[size_t(kDepth - 1)]->parent, surface.FormWidget);
  RevealControl(&surface, name(kDepth - 1));
  EXPECT_EQ(surface.Selection, (std::vector<std::u16string>{name(kDepth - 1)}));
  // Every level selected: the copy takes the outermost with all inside it.
  surface.Selection.clear();
  for (int32_t level = 0; level < kDepth; ++level) surface.Selection.push_back(name(level));
  EXPECT_EQ(vx::TopLevelNames(surface.Form, surface.Selection), (std::vector<std::u16string>{name(0)}));
  DeleteSelection(&surface);
  EXPECT_TRUE(surface.Form.controls.empty());
  // A ring of parents in such a form is still refused.
  EXPECT_FALSE(Load(FormText(controls + ControlText(u"q", u"Panel", 0, 0, 9, 9, u"parent = \"r\"\n") +
                             ControlText(u"r", u"Panel", 0, 0, 9, 9, u"parent = \"q\"\n"))));
}

TEST_F(SurfaceLoad, TabControlPagesAndTheRememberedPage) {
  MakeSurface();
  const std::u16string text =
      FormText(ControlText(u"tabs", u"TabControl", 8, 8, 300, 200, u"pages = [\"One\", \"Two\", \"Three\"]\n") +
               ControlText(u"onTwo", u"Button", 8, 8, 80, 24, u"parent = \"tabs\"\npage = 1\n"));
  ASSERT_TRUE(Load(text));
  VX_WIDGET* tabs = ControlWidget(&surface, u"tabs");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(vxTabControl_GetPageCount(tabs), 3);
  EXPECT_EQ(ControlWidget(&surface, u"onTwo")->parent, vxTabControl_GetPage(tabs, 1));
  ShowTabPage(&surface, u"TABS", 2);
  ASSERT_TRUE(Load(text));
  EXPECT_EQ(vxTabControl_GetCurSel(ControlWidget(&surface, u"tabs")), 2);
  // An unreadable memory keeps the page the properties give.
  ValueList_Set(surface.PageMemory, u"tabs", u"x", 0);
  ASSERT_TRUE(Load(text));
  EXPECT_EQ(vxTabControl_GetCurSel(ControlWidget(&surface, u"tabs")), 0);
}

TEST_F(SurfaceLoad, CustomControlsShowTheirNameAndType) {
  MakeSurface();
  ASSERT_TRUE(Load(FormText(ControlText(u"c1", u"Custom", 8, 8, 120, 60) +
                            ControlText(u"c2", u"Custom", 8, 80, 120, 60, u"custom_type = \"Dial\"\n"))));
  EXPECT_EQ(vxLabel_GetText(ControlWidget(&surface, u"c1")), u"c1 : ?");
  EXPECT_EQ(vxLabel_GetText(ControlWidget(&surface, u"c2")), u"c2 : Dial");
}

TEST_F(SurfaceLoad, TheViewportScrollsToTheDisplayAndTheTrayWraps) {
  MakeSurface(400, 300);
  std::u16string controls;
  for (int i = 0; i < 12; ++i)
    controls += ControlText(u"timerNumber" + vx::Utf16FromUtf8(std::to_string(i)), u"Timer", 0, 0, 0, 0);
  ASSERT_TRUE(Load(FormText(controls, 200, 100)));
  // The scrollable area is never smaller than the display plus the margins.
  EXPECT_TRUE(surface.HScrollBar->visible);
  EXPECT_TRUE(surface.VScrollBar->visible);
  // Labels wrap to rows; the tray takes at most half the surface.
  EXPECT_GT(surface.LiveWidgets[11]->y, surface.LiveWidgets[0]->y);
  EXPECT_LE(surface.TrayWidget->height, 150);
  EXPECT_EQ(surface.TrayWidget->y, 300 - surface.TrayWidget->height);
  // Without components the tray is hidden.
  ASSERT_TRUE(Load(FormText(u"", 200, 100)));
  EXPECT_FALSE(surface.TrayWidget->visible);
  // Interactive: the form fills the surface, the canvas is hidden.
  surface.Interactive = true;
  ASSERT_TRUE(Load(FormText(ControlText(u"b", u"Button", 8, 8, 80, 24), 200, 100)));
  EXPECT_FALSE(surface.CanvasWidget->visible);
  EXPECT_EQ(surface.FormWidget->width, 400);
  EXPECT_EQ(surface.FormWidget->height, 300);
}

// Every type as the toolbox adds it (default name, size and properties), in rows.
TEST_F(SurfaceLoad, EveryCatalogueControlShowsLive) {
  MakeSurface(1280, 900);
  vx::FormDoc form;
  vx::InitFormDoc(form);
  int32_t x = 8, y = 8, rowH = 0;
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* def = ControlDefAt(i);
    const int32_t w = std::min(def->DefaultWidth, 220), h = std::min(def->DefaultHeight, 120);
    if (x + w > 1200) {
      x = 8;
      y += rowH + 8;
      rowH = 0;
    }
    const int32_t at = vx::AddControl(form, def->DisplayName, u"", -1, x, y, w, h);
    ASSERT_GE(at, 0) << vx::Utf8FromUtf16(def->DisplayName);
    form.controls[static_cast<size_t>(at)].dock = 0;  // each in its own place for the picture
    x += w + 8;
    rowH = std::max(rowH, h);
  }
  form.width = 1220;
  form.height = y + rowH + 8;
  ASSERT_TRUE(Load(vx::WriteFormToml(form)));
  ASSERT_EQ(surface.LiveWidgets.size(), static_cast<size_t>(ControlDefCount()));
  for (size_t i = 0; i < surface.LiveWidgets.size(); ++i)
    EXPECT_NE(surface.LiveWidgets[i], nullptr) << vx::Utf8FromUtf16(surface.Form.controls[i].name);
  Shot("all_controls");
}

}  // namespace surface_load_test
}  // namespace surftest
