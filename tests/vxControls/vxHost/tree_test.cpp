// The widget tree: child order, geometry, flags and the invariant that hover,
// focus, capture and last press never point into a removed, hidden, disabled,
// overlaid or moved subtree.
#include "host_fixture.h"

namespace hosttest {
namespace tree_test {

using HostTree = HostTest;

TEST_F(HostTree, NewestChildIsFirstAndTopMost) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* root = vxHost_Root(h);
  VX_WIDGET* a = Node(root, 10, 10, 50, 50, nullptr, 1);
  VX_WIDGET* b = Node(root, 10, 10, 50, 50, nullptr, 2);
  VX_WIDGET* c = Node(root, 10, 10, 50, 50, nullptr, 3);
  EXPECT_EQ(root->firstChild, c);
  EXPECT_EQ(c->next, b);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(root->lastChild, a);
  EXPECT_EQ(vxHost_HitTest(h, 20, 20), c);

  Log().clear();
  vxWidget_Broadcast(root, VX_EV_THEME);
  EXPECT_EQ(NodesOf(VX_EV_THEME), (std::vector<VX_WIDGET*>{a, b, c}));  // root has no handler

  Log().clear();
  LogPaint() = true;
  vxHost_Render(h, false);
  LogPaint() = false;
  EXPECT_EQ(NodesOf(VX_EV_PAINT), (std::vector<VX_WIDGET*>{a, b, c}));

  vxWidget_BringToFront(a);
  EXPECT_EQ(vxHost_HitTest(h, 20, 20), a);
  vxWidget_SendToBack(a);
  EXPECT_EQ(root->lastChild, a);
  vxWidget_PlaceAfter(c, b);  // directly behind b: b, c, a
  EXPECT_EQ(root->firstChild, b);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(c->next, a);
  vxWidget_PlaceAfter(a, nullptr);  // to the front
  EXPECT_EQ(root->firstChild, a);
  EXPECT_EQ(root->lastChild, c);
  vxWidget_PlaceAfter(a, a);  // refused
  EXPECT_EQ(root->firstChild, a);
  EXPECT_EQ(a->prev, nullptr);
}

TEST_F(HostTree, SetBoundsSendsResizedOnlyForNewSize) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* n = Node(vxHost_Root(h), 0, 0, 10, 10);
  Log().clear();
  h->dirty = 0;
  vxWidget_SetBounds(n, 5, 5, 10, 10);
  EXPECT_TRUE(KindsOf(n).empty());
  EXPECT_TRUE(h->dirty);
  vxWidget_SetBounds(n, 5, 5, 20, 10);
  EXPECT_EQ(KindsOf(n), (std::vector<int32_t>{VX_EV_RESIZED}));
  vxWidget_SetSize(n, 20, 11);
  EXPECT_EQ(KindsOf(n).size(), 2u);
  EXPECT_EQ(n->x, 5);

  VX_WIDGET* child = Node(n, 3, 4, 2, 2);
  VXRECT r;
  vxWidget_WindowRect(child, &r);
  EXPECT_EQ(r.left, 8);
  EXPECT_EQ(r.top, 9);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.bottom, 11);
}

TEST_F(HostTree, DestroyGoesChildrenFirstAndClearsFocusSilently) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* panel = Node(vxHost_Root(h), 0, 0, 100, 100);
  VX_WIDGET* inner = Node(panel, 0, 0, 50, 50);
  VX_WIDGET* box = Node(inner, 0, 0, 20, 20);
  VX_WIDGET* other = Node(inner, 20, 0, 20, 20);
  box->acceptsText = 1;
  vxHost_SetFocus(h, box);
  EXPECT_TRUE(h->textInputOn);
  vxWidget_SetCapture(other);
  vxHost_SetHover(h, inner);
  Click(h, 5, 5);  // last press = box (the capture holder gets the events)
  ASSERT_TRUE(vxWidget_SetTimer(box, 7, 5));
  Log().clear();

  vxWidget_Destroy(panel);
  // Every descendant goes before its parent; focus-out is never sent.
  EXPECT_EQ(NodesOf(VX_EV_DESTROY), (std::vector<VX_WIDGET*>{other, box, inner, panel}));
  EXPECT_TRUE(NodesOf(VX_EV_FOCUSOUT).empty());
  EXPECT_EQ(NodesOf(VX_EV_CAPTURELOST), (std::vector<VX_WIDGET*>{other}));
  EXPECT_EQ(h->focus, nullptr);
  EXPECT_EQ(h->capture, nullptr);
  EXPECT_EQ(h->hover, nullptr);
  EXPECT_EQ(h->lastPress, nullptr);
  EXPECT_FALSE(h->textInputOn);
  EXPECT_EQ(vxHost_Root(h)->firstChild, nullptr);

  // The destroyed node's timer no longer fires: a timer of the same
  // interval (another id, in case the new node takes the old one's memory)
  // started after the destroy ticks three times, and only it.
  Log().clear();
  VX_WIDGET* witness = Node(vxHost_Root(h), 0, 0, 10, 10);
  ASSERT_TRUE(vxWidget_SetTimer(witness, 8, 5));
  const auto ticks = [] {
    std::vector<std::pair<VX_WIDGET*, int32_t>> out;
    for (const Seen& s : Log())
      if (s.kind == VX_EV_TIMER) out.push_back({s.node, s.timerId});
    return out;
  };
  EXPECT_TRUE(PumpUntil(h, [&] { return ticks().size() >= 3; }, 20000));
  for (const auto& [node, id] : ticks()) {
    EXPECT_EQ(node, witness);
    EXPECT_EQ(id, 8);
  }
}

TEST_F(HostTree, DisablingAPanelDropsFocusButNotTheChildsOwnFlag) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* panel = Node(vxHost_Root(h), 0, 0, 100, 100);
  VX_WIDGET* box = Node(panel, 0, 0, 20, 20);
  box->acceptsText = 1;
  vxHost_SetFocus(h, box);
  ASSERT_TRUE(h->textInputOn);
  Log().clear();
  vxWidget_SetEnabled(panel, false);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].node, box);
  EXPECT_EQ(Log()[0].kind, VX_EV_FOCUSOUT);
  EXPECT_EQ(Log()[0].other, nullptr);
  EXPECT_EQ(Log()[1].node, panel);
  EXPECT_EQ(Log()[1].kind, VX_EV_ENABLED);
  EXPECT_EQ(Log()[1].flag, 0);
  EXPECT_FALSE(h->textInputOn);
  EXPECT_FALSE(vxWidget_IsEnabled(box));
  EXPECT_EQ(box->enabled, 1);
  // Disabled nodes cannot take the focus.
  vxHost_SetFocus(h, box);
  EXPECT_EQ(h->focus, nullptr);
  // The same flag again sends nothing.
  Log().clear();
  vxWidget_SetEnabled(panel, false);
  EXPECT_TRUE(Log().empty());
}

VX_WIDGET* g_hookNode = nullptr;
bool g_hookFlag = true;
size_t g_hookLogSize = 0;

TEST_F(HostTree, HidingCallsTheVisibilityHookAfterTheEvent) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* n = Node(vxHost_Root(h), 0, 0, 10, 10);
  VX_WIDGET* child = Node(n, 0, 0, 5, 5);
  vxHost_SetHover(h, child);
  vxWidget_SetCapture(child);
  vxHost_SetVisibilityHook([](VX_WIDGET* node, bool v) {
    g_hookNode = node;
    g_hookFlag = v;
    g_hookLogSize = Log().size();
  });
  Log().clear();
  vxWidget_SetVisible(n, false);
  EXPECT_EQ(g_hookNode, n);
  EXPECT_FALSE(g_hookFlag);
  EXPECT_EQ(g_hookLogSize, Log().size());  // the hook came after every event
  EXPECT_EQ(KindsOf(n), (std::vector<int32_t>{VX_EV_VISIBLE}));
  EXPECT_EQ(KindsOf(child), (std::vector<int32_t>{VX_EV_CAPTURELOST}));  // hover cleared silently
  EXPECT_EQ(h->hover, nullptr);
  EXPECT_EQ(h->capture, nullptr);
  EXPECT_FALSE(vxWidget_IsVisible(child));
  EXPECT_EQ(vxHost_HitTest(h, 2, 2), nullptr);

  g_hookNode = nullptr;
  Log().clear();
  vxWidget_SetVisible(n, false);  // already hidden
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(g_hookNode, nullptr);
  vxHost_SetVisibilityHook(nullptr);
}

TEST_F(HostTree, TabOrderNumberedFirstThenCreationOrder) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* root = vxHost_Root(h);
  const int32_t indexes[] = {3, 0, 1, 0};
  VX_WIDGET* n[4];
  for (int i = 0; i < 4; ++i) {
    n[i] = Node(root, i * 20, 0, 10, 10);
    n[i]->tabStop = 1;
    vxWidget_SetTabIndex(n[i], indexes[i]);
  }
  // Shift+Tab without a focus goes to the last entry.
  vxHost_FocusNext(h, true);
  EXPECT_EQ(h->focus, n[3]);
  vxHost_SetFocus(h, nullptr);
  std::vector<VX_WIDGET*> order;
  for (int i = 0; i < 5; ++i) {
    vxHost_FocusNext(h, false);
    order.push_back(h->focus);
  }
  EXPECT_EQ(order, (std::vector<VX_WIDGET*>{n[2], n[0], n[1], n[3], n[2]}));

  // Hidden, disabled and overlay nodes are skipped with their subtrees; a tab
  // stop comes before the tab stops inside it.
  VX_WIDGET* group = Node(root, 0, 50, 100, 50);
  group->tabStop = 1;
  VX_WIDGET* inside = Node(group, 0, 0, 10, 10);
  inside->tabStop = 1;
  vxHost_SetFocus(h, n[3]);
  vxHost_FocusNext(h, false);
  EXPECT_EQ(h->focus, group);
  vxHost_FocusNext(h, false);
  EXPECT_EQ(h->focus, inside);
  vxWidget_SetEnabled(n[0], false);
  vxWidget_SetVisible(n[1], false);
  vxWidget_SetOverlay(group, true);
  EXPECT_EQ(h->focus, nullptr);  // the overlay took the focus of its subtree away
  order.clear();
  for (int i = 0; i < 3; ++i) {
    vxHost_FocusNext(h, false);
    order.push_back(h->focus);
  }
  EXPECT_EQ(order, (std::vector<VX_WIDGET*>{n[2], n[3], n[2]}));
}

// Tab from a node that is no tab stop (a tab control's row of tabs) goes on
// from the node's place in the order: a, [box: b, strip, c], d with the
// strip standing between b and c.
TEST_F(HostTree, TabFromANodeOutsideTheOrderGoesOnFromItsPlace) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* root = vxHost_Root(h);
  VX_WIDGET* a = Node(root, 0, 0, 10, 10);
  VX_WIDGET* box = Node(root, 0, 20, 100, 40);
  VX_WIDGET* b = Node(box, 0, 0, 10, 10);
  VX_WIDGET* strip = Node(box, 20, 0, 10, 10);
  VX_WIDGET* c = Node(box, 40, 0, 10, 10);
  VX_WIDGET* d = Node(root, 0, 70, 10, 10);
  VX_WIDGET* hidden = Node(root, 0, 90, 10, 10);
  for (VX_WIDGET* w : {a, b, c, d, hidden}) w->tabStop = 1;
  vxWidget_SetVisible(hidden, false);
  struct Case {
    const char* what;
    VX_WIDGET* from;
    bool backwards;
    VX_WIDGET* want;
  };
  const Case cases[] = {
      {"forward from the strip", strip, false, c},
      {"backwards from the strip", strip, true, b},
      {"forward from the box, before its stops", box, false, b},
      {"backwards from the box", box, true, a},
      {"forward from a tab stop", c, false, d},
      {"backwards from the first tab stop, round", a, true, d},
      {"forward from the last tab stop, round", d, false, a},
      {"forward from the root, before everything", root, false, a},
      {"a node not in the order: the first", hidden, false, a},
      {"a node not in the order, backwards: the last", hidden, true, d},
      {"no node: the first", nullptr, false, a},
  };
  for (const Case& k : cases) EXPECT_EQ(vxHost_TabStopFrom(h, k.from, k.backwards), k.want) << k.what;
  vxWidget_SetVisible(box, false);
  EXPECT_EQ(vxHost_TabStopFrom(h, a, false), d) << "a hidden box's stops are passed";
  for (VX_WIDGET* w : {a, d}) vxWidget_SetEnabled(w, false);
  EXPECT_EQ(vxHost_TabStopFrom(h, a, false), nullptr) << "no tab stop left";
}

TEST_F(HostTree, HitTestFollowsClipChildrenAndSkipsOverlays) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* parent = Node(vxHost_Root(h), 10, 10, 20, 20);
  VX_WIDGET* outside = Node(parent, 50, 50, 10, 10);  // window 60..70
  EXPECT_EQ(vxHost_HitTest(h, 65, 65), nullptr);
  parent->clipChildren = 0;
  EXPECT_EQ(vxHost_HitTest(h, 65, 65), outside);
  EXPECT_EQ(vxHost_HitTest(h, 15, 15), parent);
  // Half-open rectangles in float.
  EXPECT_EQ(vxHost_HitTest(h, 29.99f, 10), parent);
  EXPECT_EQ(vxHost_HitTest(h, 30.0f, 10), nullptr);
  // A disabled node is still found.
  vxWidget_SetEnabled(parent, false);
  EXPECT_EQ(vxHost_HitTest(h, 15, 15), parent);
  vxWidget_SetEnabled(parent, true);

  VX_WIDGET* badge = Node(parent, 0, 0, 20, 20);
  EXPECT_EQ(vxHost_HitTest(h, 15, 15), badge);
  vxHost_SetFocus(h, badge);
  vxWidget_SetOverlay(badge, true);
  EXPECT_TRUE(vxWidget_IsOverlay(badge));
  EXPECT_EQ(h->focus, nullptr);
  EXPECT_EQ(vxHost_HitTest(h, 15, 15), parent);
}

TEST_F(HostTree, SetParentRefusesCyclesAndClearsRefsAcrossHosts) {
  VX_HOST* h1 = MakeHost();
  VX_HOST* h2 = MakeHost();
  VX_WIDGET* a = Node(vxHost_Root(h1), 0, 0, 50, 50);
  VX_WIDGET* b = Node(a, 0, 0, 20, 20);
  VX_WIDGET* c = Node(b, 0, 0, 10, 10);
  vxWidget_SetParent(a, c);  // under its own descendant: nothing
  EXPECT_EQ(a->parent, vxHost_Root(h1));
  EXPECT_EQ(c->parent, b);
  vxWidget_SetParent(a, a);
  EXPECT_EQ(a->parent, vxHost_Root(h1));
  vxWidget_SetParent(vxHost_Root(h1), a);  // a root has no parent: nothing
  EXPECT_EQ(vxHost_Root(h1)->parent, nullptr);

  vxHost_SetFocus(h1, c);
  vxWidget_SetCapture(b);
  vxHost_SetHover(h1, c);
  Click(h1, 5, 5);
  ASSERT_EQ(h1->lastPress, b);
  Log().clear();
  vxWidget_SetParent(b, vxHost_Root(h2));
  EXPECT_EQ(b->host, h2);
  EXPECT_EQ(c->host, h2);
  EXPECT_EQ(vxHost_Root(h2)->firstChild, b);
  EXPECT_EQ(a->firstChild, nullptr);
  EXPECT_EQ(h1->focus, nullptr);
  EXPECT_EQ(h1->capture, nullptr);
  EXPECT_EQ(h1->hover, nullptr);
  EXPECT_EQ(h1->lastPress, nullptr);
  EXPECT_EQ(KindsOf(b, {VX_EV_CAPTURELOST}), (std::vector<int32_t>{VX_EV_CAPTURELOST}));
  EXPECT_EQ(KindsOf(c, {VX_EV_FOCUSOUT}), (std::vector<int32_t>{VX_EV_FOCUSOUT}));
  EXPECT_TRUE(h2->dirty);

  // Within one host the references stay.
  vxHost_SetFocus(h2, c);
  vxWidget_SetParent(c, vxHost_Root(h2));
  EXPECT_EQ(h2->focus, c);
}

TEST_F(HostTree, MovingUnderAnotherThemeOverrideSendsThemeEvents) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* root = vxHost_Root(h);
  VX_WIDGET* plainA = Node(root, 0, 0, 10, 10);
  VX_WIDGET* plainB = Node(root, 0, 0, 10, 10);
  VX_WIDGET* themed = Node(root, 0, 0, 10, 10);
  themed->themeOverride = static_cast<VXTHEME_OVERRIDE*>(std::calloc(1, 16));  // freed with the node
  VX_WIDGET* moving = Node(plainA, 0, 0, 5, 5);
  VX_WIDGET* child = Node(moving, 0, 0, 2, 2);
  Log().clear();
  vxWidget_SetParent(moving, plainB);  // same nearest override (none)
  EXPECT_TRUE(NodesOf(VX_EV_THEME).empty());
  vxWidget_SetParent(moving, themed);
  EXPECT_EQ(NodesOf(VX_EV_THEME), (std::vector<VX_WIDGET*>{moving, child}));

  // A theme broadcast skips subtrees with their own override.
  Log().clear();
  vxWidget_Broadcast(root, VX_EV_THEME);
  EXPECT_EQ(NodesOf(VX_EV_THEME), (std::vector<VX_WIDGET*>{plainA, plainB}));
  Log().clear();
  vxHost_BroadcastAll(VX_EV_THEME, 0xFF102030);
  EXPECT_EQ(NodesOf(VX_EV_THEME), (std::vector<VX_WIDGET*>{plainA, plainB}));
  EXPECT_EQ(h->background, 0xFF102030u);
}

TEST_F(HostTree, ContextMenuRefsAndNullArguments) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* menu = Node(vxHost_Root(h), 0, 0, 10, 10);
  VX_WIDGET* a = Node(vxHost_Root(h), 0, 0, 10, 10);
  VX_WIDGET* b = Node(a, 0, 0, 10, 10);
  a->contextMenu = menu;
  b->contextMenu = menu;
  vxWidget_ClearContextMenuRefs(menu);
  EXPECT_EQ(a->contextMenu, nullptr);
  EXPECT_EQ(b->contextMenu, nullptr);

  EXPECT_EQ(vxWidget_Create(nullptr, 0, Record, nullptr), nullptr);
  EXPECT_EQ(vxHost_CreateWidget(nullptr, 0, Record, nullptr), nullptr);
  EXPECT_FALSE(vxWidget_IsEnabled(nullptr));
  EXPECT_FALSE(vxWidget_IsVisible(nullptr));
  EXPECT_FALSE(vxWidget_Contains(nullptr, a));
  EXPECT_FALSE(vxWidget_Contains(a, nullptr));
  EXPECT_TRUE(vxWidget_Contains(a, a));
  EXPECT_TRUE(vxWidget_Contains(a, b));
  EXPECT_FALSE(vxWidget_Contains(b, a));
  vxWidget_Destroy(nullptr);
  vxWidget_Destroy(vxHost_Root(h));  // roots go with their host
  EXPECT_NE(vxHost_Root(h), nullptr);
  EXPECT_EQ(vxHost_Root(h)->firstChild, a);
}

}  // namespace tree_test
}  // namespace hosttest
