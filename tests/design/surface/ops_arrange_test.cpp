// Arranging controls: grid rounding, aligning, spacing and centring, the
// stacking order, moving into containers, and anchored controls following a
// rectangle or the form's size, also in forms whose list puts a child
// container before its container or holds a cycle of parents.
#include <gtest/gtest.h>

#include "design/surface/arrange.h"
#include "tests/design/surface/ops_fixtures.h"

namespace vx {
namespace ops_arrange_test {

using Names = std::vector<std::u16string>;

// Position and size of a control as the tests compare them, with x and y relative to the control's
// container. It is an aggregate, so an expected value can be written as {x, y, w, h}.
struct Rect {
  int32_t x, y, w, h;
  bool operator==(const Rect&) const = default;
};

// Looks a control up by its exact name, so tests still find it after an operation has reordered
// the list. The comparison is case-sensitive, unlike the names passed to the operations under
// test, so callers must use the spelling the form holds.
Rect RectOf(const FormDoc& doc, std::u16string_view name) {
  for (const FormControl& c : doc.controls)
    if (c.name == name) return {c.x, c.y, c.w, c.h};
  // ADD_FAILURE marks the test as failed without stopping it. The zero rectangle returned
  // afterwards therefore cannot hide a missing control, even where zeros happen to be expected.
  ADD_FAILURE() << "no control " << Narrow(name);
  return {};
}

// GoogleTest finds this operator through the namespace of Rect and uses it in failure messages,
// giving text such as (10,30 100x50). Without it the message would show the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
}

TEST(OpsArrange, RoundToGridRoundsHalvesAwayFromZero) {
  struct Case {
    int32_t value, step, result;
  };
  // A half goes away from zero on both sides: 44 / 8 is 5.5 and gives 48, and -12 / 8 is -1.5 and
  // gives -16. A step of 1, 0 or below leaves the value alone, so a zero step must not reach a
  // division. For INT32_MAX with step 8 the nearest multiple is INT32_MAX + 1, which does not fit
  // in 32 bits, so the multiple below it is expected.
  const Case cases[] = {
      {5, 10, 10},
      {4, 10, 0},
      {-5, 10, -10},
      {-4, 10, 0},
      {2, 5, 0},
      {3, 5, 5},
      {-3, 5, -5},
      {44, 8, 48},
      {43, 8, 40},
      {60, 8, 64},
      {0, 8, 0},
      {7, 1, 7},
      {7, 0, 7},
      {-7, 0, -7},
      {7, -4, 7},
      {16, 16, 16},
      {-12, 8, -16},
      {-11, 8, -8},
      {INT32_MAX, 8, INT32_MAX - 7},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToGrid(c.value, c.step), c.result) << c.value << " step " << c.step;
}

TEST(OpsArrange, AlignmentFollowsTheFirstControl) {
  struct Case {
    int32_t kind;
    Rect moved;  // the 40 x 20 control at (0, 0) aligned to (10, 30, 100, 50)
  };
  // Right is 10 + 100 - 40 = 70 and bottom is 30 + 50 - 20 = 60. Center is 10 + (100 - 40) / 2 =
  // 40 and middle is 30 + (50 - 20) / 2 = 45. The position kinds leave the size alone and the size
  // kinds leave the position alone. The kinds 9 and -1 are not alignments and must change nothing.
  const Case cases[] = {
      {ALIGN_LEFT, {10, 0, 40, 20}},
      {ALIGN_CENTER, {40, 0, 40, 20}},
      {ALIGN_RIGHT, {70, 0, 40, 20}},
      {ALIGN_TOP, {0, 30, 40, 20}},
      {ALIGN_MIDDLE, {0, 45, 40, 20}},
      {ALIGN_BOTTOM, {0, 60, 40, 20}},
      {ALIGN_SAME_WIDTH, {0, 0, 100, 20}},
      {ALIGN_SAME_HEIGHT, {0, 0, 40, 50}},
      {ALIGN_SAME_SIZE, {0, 0, 100, 50}},
      {9, {0, 0, 40, 20}},
      {-1, {0, 0, 40, 20}},
  };
  for (const Case& c : cases) {
    FormDoc doc;
    doc.controls = {MakeControl(u"Ref", u"Button", u"", 10, 30, 100, 50),
                    MakeControl(u"C", u"Button", u"", 0, 0, 40, 20)};
    // The names are given in lower case on purpose: controls are found ignoring case. The first
    // name is the reference and the later ones move to it.
    AlignControls(doc, {u"ref", u"c"}, c.kind);
    EXPECT_EQ(RectOf(doc, u"C"), c.moved) << "kind " << c.kind;
    EXPECT_EQ(RectOf(doc, u"Ref"), (Rect{10, 30, 100, 50}));
  }
}

TEST(OpsArrange, AlignmentSkipsLockedDockedAndMissingControls) {
  FormDoc doc;
  doc.controls = {MakeControl(u"B1", u"Button", u"", 10, 0, 100, 30), MakeControl(u"B2", u"Button", u"", 0, 40, 60, 30),
                  MakeControl(u"B3", u"Button", u"", 0, 80, 30, 30), MakeControl(u"B4", u"Button", u"", 0, 120, 30, 30),
                  MakeControl(u"B5", u"Button", u"Panel1", 0, 160, 30, 30)};
  doc.controls[3].locked = 1;
  FormControl docked = MakeControl(u"Bar", u"Toolbar", u"", 0, 0, 400, 30);
  docked.dock = 1;
  doc.controls.push_back(docked);
  // The right edge of B1 is 10 + 100 = 110, so B2 with width 60 goes to 50 and B3 with width 30
  // goes to 80. Ghost stands in the middle of the list to show that an unknown name is passed over
  // and does not end the loop for the names after it.
  AlignControls(doc, {u"B1", u"B2", u"Ghost", u"B3", u"B4", u"Bar", u"B5"}, ALIGN_RIGHT);
  EXPECT_EQ(RectOf(doc, u"B2").x, 50);
  EXPECT_EQ(RectOf(doc, u"B3").x, 80);
  EXPECT_EQ(RectOf(doc, u"B4").x, 0);
  EXPECT_EQ(RectOf(doc, u"Bar").x, 0);
  EXPECT_EQ(RectOf(doc, u"B5").x, 80);  // aligning does not ask for siblings

  // The centre offset truncates toward zero either way.
  FormDoc centre;
  centre.controls = {MakeControl(u"R", u"Button", u"", 10, 0, 100, 30), MakeControl(u"C", u"Button", u"", 0, 0, 75, 30),
                     MakeControl(u"R2", u"Button", u"", 10, 0, 75, 30),
                     MakeControl(u"C2", u"Button", u"", 0, 0, 100, 30)};
  // C is 75 wide in a reference of 100: 25 / 2 gives 12, and 10 + 12 = 22. C2 is 100 wide in a
  // reference of 75: -25 / 2 gives -12, and 10 - 12 = -2. Rounding down instead would put C2 at
  // -3.
  AlignControls(centre, {u"R", u"C"}, ALIGN_CENTER);
  AlignControls(centre, {u"R2", u"C2"}, ALIGN_CENTER);
  EXPECT_EQ(RectOf(centre, u"C").x, 22);
  EXPECT_EQ(RectOf(centre, u"C2").x, -2);
  // One name, or a first name that names nothing: no change.
  const FormDoc before = centre;
  AlignControls(centre, {u"C"}, ALIGN_LEFT);
  // When the first name is unknown, the next one does not step in as the reference. Otherwise a
  // stale selection would align controls to one the user did not pick first.
  AlignControls(centre, {u"Ghost", u"C"}, ALIGN_LEFT);
  EXPECT_EQ(centre, before);
}

// Taking over a size has to follow the same rules as setting a rectangle directly: a component
// such as a timer keeps its size, and the anchored children of a resized container move or stretch
// with it.
TEST(OpsArrange, SizingLikeTheFirstGoesThroughTheRectangle) {
  FormDoc doc;
  doc.controls = {MakeControl(u"Ref", u"Button", u"", 0, 0, 240, 100),
                  MakeControl(u"Timer1", u"Timer", u"", 5, 5, 72, 24),
                  MakeControl(u"Panel1", u"Panel", u"", 0, 0, 200, 100),
                  MakeControl(u"Inner", u"Button", u"Panel1", 10, 10, 50, 20)};
  // The anchor is a set of bits: 1 is left, 2 is top, 4 is right and 8 is bottom. Left and right
  // together make the width follow the container, so the 40 that Panel1 gains from 200 to 240 turn
  // the width 50 of Inner into 90.
  doc.controls[3].anchor = 1 | 2 | 4;
  AlignControls(doc, {u"Ref", u"Timer1", u"Panel1"}, ALIGN_SAME_WIDTH);
  EXPECT_EQ(RectOf(doc, u"Timer1"), (Rect{5, 5, 72, 24}));
  EXPECT_EQ(RectOf(doc, u"Panel1"), (Rect{0, 0, 240, 100}));
  EXPECT_EQ(RectOf(doc, u"Inner"), (Rect{10, 10, 90, 20}));
}

// Three buttons of width 10 in a row, with room for more controls.
FormDoc Row(int32_t a, int32_t b, int32_t c) {
  FormDoc doc;
  doc.controls = {MakeControl(u"A", u"Button", u"", a, 0, 10, 20), MakeControl(u"B", u"Button", u"", b, 0, 10, 20),
                  MakeControl(u"C", u"Button", u"", c, 0, 10, 20)};
  return doc;
}

// Each case lists the x of A, B and C before and after, so one row shows both what moves and what
// stays. Controls that are not named in a case must keep their place too.
TEST(OpsArrange, SpacingModes) {
  struct Case {
    const char* what;
    // The order matters for the gap modes, where the first name is the control that stays fixed.
    // Equal spacing goes by position instead, and its outermost controls stay where they are.
    Names names;
    int32_t mode, step;
    std::vector<int32_t> before, after;  // x of A, B, C
  };
  // Equal: the span 0 to 51 less three widths of 10 leaves 21, and 21 / 2 gives a gap of 10, so B
  // goes to 20 while C stays at 41 and takes the odd unit. With negative free space, 21 - 30 = -9
  // gives a gap of -4 and B lands on 6. Increase adds the step to each gap: 3 and 18 become 11 and
  // 26, so B goes to 21 and C to 57. Decrease stops at 0 and does not pull overlapping controls
  // apart.
  const Case cases[] = {
      {"equal", {u"A", u"B", u"C"}, SPACE_EQUAL, 8, {0, 13, 41}, {0, 20, 41}},
      {"equal, listed in another order", {u"C", u"A", u"B"}, SPACE_EQUAL, 8, {0, 13, 41}, {0, 20, 41}},
      {"equal, overlapping", {u"A", u"B", u"C"}, SPACE_EQUAL, 8, {0, 5, 10}, {0, 5, 10}},
      {"equal, negative free space", {u"A", u"B", u"C"}, SPACE_EQUAL, 8, {0, 2, 11}, {0, 6, 11}},
      {"equal needs three", {u"A", u"B"}, SPACE_EQUAL, 8, {0, 30, 90}, {0, 30, 90}},
      {"increase", {u"A", u"B", u"C"}, SPACE_INCREASE, 8, {0, 13, 41}, {0, 21, 57}},
      {"increase, step below 2 is 1", {u"A", u"B"}, SPACE_INCREASE, 0, {0, 13, 41}, {0, 14, 41}},
      {"decrease to 0", {u"A", u"B"}, SPACE_DECREASE, 8, {0, 13, 41}, {0, 10, 41}},
      {"decrease keeps 0 and overlaps", {u"A", u"B", u"C"}, SPACE_DECREASE, 8, {0, 10, 15}, {0, 10, 15}},
      {"remove, fixed in the middle", {u"B", u"A", u"C"}, SPACE_REMOVE, 8, {0, 30, 60}, {20, 30, 40}},
      {"increase, fixed at the end", {u"C", u"B", u"A"}, SPACE_INCREASE, 4, {0, 30, 60}, {-8, 26, 60}},
      {"first name unknown", {u"Ghost", u"A", u"B", u"C"}, SPACE_REMOVE, 8, {0, 30, 60}, {0, 30, 60}},
  };
  for (const Case& c : cases) {
    FormDoc doc = Row(c.before[0], c.before[1], c.before[2]);
    SpaceControls(doc, c.names, false, c.mode, c.step);
    // Reading by index is right here because spacing changes coordinates and leaves the order of
    // the list alone.
    EXPECT_EQ((std::vector<int32_t>{doc.controls[0].x, doc.controls[1].x, doc.controls[2].x}), c.after) << c.what;
  }
}

TEST(OpsArrange, SpacingKeepsToTheGroup) {
  // Vertical spacing moves y only.
  FormDoc doc;
  doc.controls = {MakeControl(u"A", u"Button", u"", 5, 0, 10, 10), MakeControl(u"B", u"Button", u"", 5, 13, 10, 10),
                  MakeControl(u"C", u"Button", u"", 5, 41, 10, 10)};
  // The same numbers as the first horizontal case, now along y: the free 21 split over two gaps
  // gives 10, so B goes to 0 + 10 + 10 = 20.
  SpaceControls(doc, {u"A", u"B", u"C"}, true, SPACE_EQUAL, 8);
  EXPECT_EQ((std::vector<int32_t>{doc.controls[0].y, doc.controls[1].y, doc.controls[2].y}),
            (std::vector<int32_t>{0, 20, 41}));
  EXPECT_EQ(doc.controls[1].x, 5);

  // Another parent, a locked or a docked control does not join.
  FormDoc mixed = Row(0, 30, 60);
  mixed.controls.push_back(MakeControl(u"D", u"Button", u"Panel1", 100, 0, 10, 20));
  mixed.controls.push_back(MakeControl(u"E", u"Button", u"", 140, 0, 10, 20));
  mixed.controls.back().locked = 1;
  mixed.controls.push_back(MakeControl(u"F", u"Button", u"", 180, 0, 10, 20));
  mixed.controls.back().dock = 3;
  // B closes up to A at 10. D sits in Panel1, so its x counts from another origin and a gap
  // between it and B would mean nothing. E is locked and F is docked, so all three keep their x. C
  // at index 2 is not named and is left out of the check below.
  SpaceControls(mixed, {u"A", u"B", u"D", u"E", u"F"}, false, SPACE_REMOVE, 8);
  EXPECT_EQ((std::vector<int32_t>{mixed.controls[0].x, mixed.controls[1].x, mixed.controls[3].x, mixed.controls[4].x,
                                  mixed.controls[5].x}),
            (std::vector<int32_t>{0, 10, 100, 140, 180}));

  // A locked first control is fixed for the gap modes and left out of the
  // equal spacing; a docked first control stops both.
  FormDoc locked = Row(0, 30, 90);
  locked.controls.push_back(MakeControl(u"D", u"Button", u"", 130, 0, 10, 20));
  locked.controls[0].locked = 1;
  // A locked control may not move, but the gap modes do not move the first one anyway, so A can
  // still serve as the fixed point: B goes to 10 and C to 20.
  SpaceControls(locked, {u"A", u"B", u"C"}, false, SPACE_REMOVE, 8);
  EXPECT_EQ((std::vector<int32_t>{locked.controls[0].x, locked.controls[1].x, locked.controls[2].x}),
            (std::vector<int32_t>{0, 10, 20}));
  FormDoc equal = Row(0, 30, 90);
  equal.controls.push_back(MakeControl(u"D", u"Button", u"", 130, 0, 10, 20));
  equal.controls[0].locked = 1;
  // Without A the group is B, C and D: the span 30 to 140 less three widths of 10 leaves 80, so
  // the gap is 40 and C goes to 30 + 10 + 40 = 80. If A counted, B would move as well.
  SpaceControls(equal, {u"A", u"B", u"C", u"D"}, false, SPACE_EQUAL, 8);
  EXPECT_EQ((std::vector<int32_t>{equal.controls[0].x, equal.controls[1].x, equal.controls[2].x, equal.controls[3].x}),
            (std::vector<int32_t>{0, 30, 80, 130}));
  FormDoc dockedFirst = Row(0, 30, 90);
  dockedFirst.controls[0].dock = 1;
  const FormDoc unchanged = dockedFirst;
  // With the docked A as first name there is no fixed point to measure from, and B does not take
  // over that role, so the whole form must stay equal to its copy.
  SpaceControls(dockedFirst, {u"A", u"B", u"C"}, false, SPACE_REMOVE, 8);
  EXPECT_EQ(dockedFirst, unchanged);
}

TEST(OpsArrange, CentringMovesTheGroupAsOneBlock) {
  FormDoc doc;
  doc.controls = {MakeControl(u"A", u"Button", u"", 10, 20, 50, 10),
                  MakeControl(u"B", u"Button", u"", 100, 40, 50, 10)};
  // The block runs from 10 to 150 and is 140 wide, so it should start at (400 - 140) / 2 = 130.
  // Both controls move by that same 120, which keeps the distance between them.
  CenterControls(doc, {u"A", u"B"}, false, 0, 400);
  EXPECT_EQ(doc.controls[0].x, 130);
  EXPECT_EQ(doc.controls[1].x, 220);
  CenterControls(doc, {u"A", u"B"}, true, 0, 100);
  EXPECT_EQ(doc.controls[0].y, 35);  // block 20..50 moves by 15
  EXPECT_EQ(doc.controls[1].y, 55);

  // A block wider than the room: the odd half truncates toward zero.
  FormDoc wide;
  wide.controls = {MakeControl(u"A", u"Button", u"", 0, 0, 141, 10)};
  // (100 - 141) / 2 is -20.5 and becomes -20. The block may start before 0 and is not held inside
  // the room.
  CenterControls(wide, {u"A"}, false, 0, 100);
  EXPECT_EQ(wide.controls[0].x, -20);
  // A locked first control stays out of the group.
  FormDoc locked;
  locked.controls = {MakeControl(u"A", u"Button", u"", 0, 0, 10, 10), MakeControl(u"B", u"Button", u"", 40, 0, 10, 10)};
  locked.controls[0].locked = 1;
  // B alone is the block: (100 - 10) / 2 = 45. Had the locked A counted, the block would run from
  // 0 to 50 and B would end up at 65.
  CenterControls(locked, {u"A", u"B"}, false, 0, 100);
  EXPECT_EQ(locked.controls[0].x, 0);
  EXPECT_EQ(locked.controls[1].x, 45);
}

// The list of controls is also the stacking order, with later controls in front. Moving a control
// therefore means moving a run of list entries: its contents must come along, and only its place
// among its siblings matters.
TEST(OpsArrange, StackingOrderMovesControlsWithTheirContents) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::u16string, std::u16string>> controls;  // name, parent
    bool front;
    Names names;
    Names after;
  };
  // Parents are written in other letter cases in places (a1, p) because they are matched ignoring
  // case. Several moved controls keep the order of the form and not that of the names, so {C, A}
  // to the front gives B, A, C. Y goes behind X but stays after its container P. In the cycle A
  // and B contain each other, so collecting the contents of A has to stop at a control it already
  // has.
  const Case cases[] = {
      {"front: the first of three siblings with its contents",
       {{u"A", u""}, {u"A1", u"A"}, {u"A2", u"a1"}, {u"B", u""}, {u"C", u""}},
       true,
       {u"a"},
       {u"B", u"C", u"A", u"A1", u"A2"}},
      {"front: several keep their order",
       {{u"A", u""}, {u"B", u""}, {u"C", u""}},
       true,
       {u"C", u"A"},
       {u"B", u"A", u"C"}},
      {"front: contents listed before stay",
       {{u"A0", u"A"}, {u"A", u""}, {u"B", u""}},
       true,
       {u"A"},
       {u"A0", u"B", u"A"}},
      {"back: the last of three siblings with its child",
       {{u"A", u""}, {u"B", u""}, {u"C", u""}, {u"C1", u"C"}},
       false,
       {u"C"},
       {u"C", u"C1", u"A", u"B"}},
      {"back: before the first sibling in the container",
       {{u"P", u""}, {u"X", u"P"}, {u"Q", u""}, {u"Y", u"p"}},
       false,
       {u"Y"},
       {u"P", u"Y", u"X", u"Q"}},
      {"back: several keep their order",
       {{u"A", u""}, {u"B", u""}, {u"C", u""}},
       false,
       {u"C", u"B"},
       {u"B", u"C", u"A"}},
      {"back: the first sibling stays", {{u"A", u""}, {u"B", u""}}, false, {u"A", u"Ghost"}, {u"A", u"B"}},
      {"front: a cycle of parents", {{u"A", u"B"}, {u"B", u"A"}, {u"C", u""}}, true, {u"A"}, {u"C", u"A", u"B"}},
  };
  for (const Case& c : cases) {
    FormDoc doc;
    // Panel is used for every control so that any of them may act as a container.
    for (const auto& [name, parent] : c.controls) doc.controls.push_back(MakeControl(name, u"Panel", parent));
    if (c.front)
      BringToFront(doc, c.names);
    else
      SendToBack(doc, c.names);
    EXPECT_EQ(ControlNames(doc), c.after) << c.what;
  }
  FormDoc doc;
  doc.controls = {MakeControl(u"Alpha", u"Panel"), MakeControl(u"Beta", u"Panel")};
  // The result has the spelling and the order of the form, and an unknown name is dropped. Callers
  // may therefore pass a selection in whatever order and letter case it was made.
  EXPECT_EQ(NamesInFormOrder(doc, {u"BETA", u"ghost", u"alpha"}), (Names{u"Alpha", u"Beta"}));
}

TEST(OpsArrange, MovingIntoAContainer) {
  FormDoc doc;
  doc.controls = {MakeControl(u"Button1", u"Button"), MakeControl(u"Tabs", u"TabControl"),
                  MakeControl(u"Button2", u"Button"), MakeControl(u"Label1", u"Label")};
  // The coordinates belong to the names by position, counting unknown names as well: Ghost uses up
  // 2 and 5, so Button2 gets 3 and 6. Skipping Ghost without skipping its coordinates would shift
  // every control after it.
  MoveControlsInto(doc, {u"button1", u"Ghost", u"Button2"}, u"Tabs", 1, {1, 2, 3}, {4, 5, 6});
  // The moved controls end up behind the others in the list, which puts them in front in the
  // stacking order, and they keep their order among themselves.
  EXPECT_EQ(ControlNames(doc), (Names{u"Tabs", u"Label1", u"Button1", u"Button2"}));
  EXPECT_EQ(doc.controls[2].parent, u"Tabs");
  EXPECT_EQ(doc.controls[2].page, 1);
  EXPECT_EQ(RectOf(doc, u"Button1"), (Rect{1, 4, 80, 24}));
  EXPECT_EQ(RectOf(doc, u"Button2"), (Rect{3, 6, 80, 24}));

  // Back to the form; a list of coordinates that is too short is not read
  // past its end.
  MoveControlsInto(doc, {u"Button1", u"Button2"}, u"", -1, {7}, {8});
  // The checks by index hold because Button1 is still at index 2, before Button2. Button2 has no
  // coordinate of its own, so it is not moved at all and stays in Tabs.
  EXPECT_EQ(doc.controls[2].parent, u"");
  EXPECT_EQ(doc.controls[2].page, -1);
  EXPECT_EQ(RectOf(doc, u"Button1"), (Rect{7, 8, 80, 24}));
  EXPECT_EQ(doc.controls[3].parent, u"Tabs");
}

// Controls moved into another sibling group come after its controls in the
// tab order, in their own order; their old numbers would tie with the
// group's. Moved within their group they keep their numbers.
TEST(OpsArrange, ControlsMovedIntoAnotherGroupComeLastInItsTabOrder) {
  // Builds a button with the page and tab index a case needs. Parent and page together name its
  // sibling group: two pages of one tab control are two groups, each with its own numbering.
  auto tabbed = [](std::u16string name, std::u16string parent, int32_t page, int32_t index) {
    FormControl c = MakeControl(std::move(name), u"Button", std::move(parent));
    c.page = page;
    c.tabindex = index;
    return c;
  };
  struct Case {
    const char* what;
    Names moved;
    std::u16string parent;
    int32_t page;
    std::vector<int32_t> indexes;  // of btnA, btnA2, btnC, btnC2, btnForm
  };
  // Page 2 already uses 1 and 2, so one arrival gets 3 and two get 3 and 4. In the second case
  // btnA gets the lower number although it is named last, since its old index 1 came before the 2
  // of btnA2. On the form the highest index is the 2 of Tabs, so btnC gets 3. The controls already
  // in the group are not renumbered.
  const Case cases[] = {
      {"one onto another page", {u"btnA2"}, u"Tabs", 2, {1, 3, 1, 2, 1}},
      {"two, in their own order", {u"btnA2", u"btnA"}, u"Tabs", 2, {3, 4, 1, 2, 1}},
      {"onto the form, after the tab control", {u"btnC"}, u"", -1, {1, 2, 3, 2, 1}},
      {"within their own page", {u"btnA", u"btnA2"}, u"Tabs", 0, {1, 2, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    FormDoc doc;
    FormControl tabs = MakeControl(u"Tabs", u"TabControl");
    tabs.tabindex = 2;
    doc.controls = {tabs, tabbed(u"btnA", u"Tabs", 0, 1), tabbed(u"btnA2", u"Tabs", 0, 2),
                    tabbed(u"btnC", u"Tabs", 2, 1), tabbed(u"btnC2", u"Tabs", 2, 2), tabbed(u"btnForm", u"", -1, 1)};
    // One coordinate per name is needed, or the names without one would not move. The parentheses
    // matter: they make a vector of that many eights, where braces would make one of two elements.
    MoveControlsInto(doc, c.moved, c.parent, c.page, std::vector<int32_t>(c.moved.size(), 8),
                     std::vector<int32_t>(c.moved.size(), 8));
    std::vector<int32_t> indexes;
    // Moving reorders the list, so each control is looked up by name again to match the fixed
    // order of the expected indexes.
    for (const char16_t* name : {u"btnA", u"btnA2", u"btnC", u"btnC2", u"btnForm"})
      indexes.push_back(doc.controls[static_cast<size_t>(NamedList_IndexOf(doc, name))].tabindex);
    EXPECT_EQ(indexes, c.indexes) << c.what;
  }
}

TEST(OpsArrange, AContainerNeverMovesIntoItsOwnContents) {
  FormDoc doc;
  doc.controls = {MakeControl(u"Outer", u"Panel"), MakeControl(u"Inner", u"Panel", u"Outer"),
                  MakeControl(u"Deep", u"Panel", u"Inner")};
  // Deep is two levels down, so checking the direct parent is not enough: the whole chain above
  // the target has to be walked. The second call names the control itself in another letter case.
  // Either move would cut the controls off from the form in a cycle.
  MoveControlsInto(doc, {u"Outer"}, u"Deep", -1, {1}, {1});
  MoveControlsInto(doc, {u"Inner"}, u"inner", -1, {1}, {1});
  EXPECT_EQ(doc.controls[0].parent, u"");
  EXPECT_EQ(doc.controls[1].parent, u"Outer");
  EXPECT_EQ(ControlNames(doc), (Names{u"Outer", u"Inner", u"Deep"}));
}

TEST(OpsArrange, AnchoredChildrenFollowARectangle) {
  FormDoc doc;
  doc.controls = {MakeControl(u"Panel1", u"Panel", u"", 0, 0, 200, 100),
                  MakeControl(u"Both", u"Button", u"Panel1", 10, 10, 50, 20),
                  MakeControl(u"Right", u"Button", u"Panel1", 10, 40, 50, 20),
                  MakeControl(u"None", u"Button", u"PANEL1", 10, 70, 50, 20),
                  MakeControl(u"Left", u"Button", u"Panel1", 10, 70, 50, 20),
                  MakeControl(u"Docked", u"Button", u"Panel1", 0, 0, 50, 20),
                  MakeControl(u"Outside", u"Button", u"", 300, 10, 50, 20)};
  doc.controls[1].anchor = 1 | 2 | 4;
  doc.controls[2].anchor = 2 | 4;
  doc.controls[3].anchor = 0;
  doc.controls[5].dock = 1;
  doc.controls[6].anchor = 15;
  // Panel1 grows by 40 in width alone. Both is tied left and right and grows to 90, Right moves
  // from 10 to 50, and None, tied to neither side, moves by half the growth to 30. Docked keeps
  // its stored rectangle because docking places it, and Outside is anchored on all sides but
  // belongs to the form, whose size did not change.
  SetControlRect(doc, 0, 0, 0, 240, 100);
  EXPECT_EQ(RectOf(doc, u"Panel1"), (Rect{0, 0, 240, 100}));
  EXPECT_EQ(RectOf(doc, u"Both"), (Rect{10, 10, 90, 20}));
  EXPECT_EQ(RectOf(doc, u"Right"), (Rect{50, 40, 50, 20}));
  EXPECT_EQ(RectOf(doc, u"None"), (Rect{30, 70, 50, 20}));
  EXPECT_EQ(RectOf(doc, u"Left"), (Rect{10, 70, 50, 20}));
  EXPECT_EQ(RectOf(doc, u"Docked"), (Rect{0, 0, 50, 20}));
  EXPECT_EQ(RectOf(doc, u"Outside"), (Rect{300, 10, 50, 20}));

  // Shrinking below the child: the far edge never comes before the near one.
  SetControlRect(doc, 0, 0, 0, 140, 30);
  EXPECT_EQ(RectOf(doc, u"Both"), (Rect{10, 10, 0, 20}));

  // Moving only: nothing follows. A component keeps its size.
  FormDoc timer;
  timer.controls = {MakeControl(u"Timer1", u"Timer", u"", 5, 5, 72, 24)};
  SetControlRect(timer, 0, 50, 60, 300, 300);
  EXPECT_EQ(RectOf(timer, u"Timer1"), (Rect{50, 60, 72, 24}));
  // Index 1 is one past the end and -1 is what a failed lookup gives, so both must be ignored and
  // neither may touch the list.
  SetControlRect(timer, 1, 0, 0, 1, 1);
  SetControlRect(timer, -1, 0, 0, 1, 1);
  EXPECT_EQ(RectOf(timer, u"Timer1"), (Rect{50, 60, 72, 24}));
}

TEST(OpsArrange, ResizesCascadeIntoNestedContainers) {
  // Outer > Middle (left and right) > Button (right only), in the usual
  // order and with the nested container listed before its container.
  for (bool childFirst : {false, true}) {
    FormDoc doc;
    FormControl outer = MakeControl(u"Outer", u"Panel", u"", 0, 0, 300, 200);
    FormControl middle = MakeControl(u"Middle", u"Panel", u"Outer", 10, 10, 200, 100);
    middle.anchor = 1 | 2 | 4;
    FormControl button = MakeControl(u"Button1", u"Button", u"Middle", 100, 10, 50, 20);
    button.anchor = 2 | 4;
    doc.controls =
        childFirst ? std::vector<FormControl>{middle, button, outer} : std::vector<FormControl>{outer, middle, button};
    // Outer gains 40, Middle passes the same 40 on and Button1 moves from 100 to 140. A single
    // pass through the list would reach the button before its container has its new size when the
    // children come first, so the result must not depend on list order.
    SetControlRect(doc, childFirst ? 2 : 0, 0, 0, 340, 200);
    EXPECT_EQ(RectOf(doc, u"Middle"), (Rect{10, 10, 240, 100})) << childFirst;
    EXPECT_EQ(RectOf(doc, u"Button1"), (Rect{140, 10, 50, 20})) << childFirst;
  }
}

TEST(OpsArrange, AResizedDockedControlMovesWhatIsDockedAndAnchoredInsideItsSiblings) {
  // Left (docked left) beside Body (fill); in Body, Inner stretches with
  // it; in Inner, Bar is docked at the top, and in Bar a button keeps to
  // the right edge. Widening Left narrows Body, so Inner, Bar and the
  // button's place all follow, down three levels.
  FormDoc doc;
  // The form's size is set because the docked layout starts from it: 400 less the 100 of Left
  // gives Body 300. The 10 x 10 stored for Body is not its real size, so changes have to be
  // measured between the layout before and the one after.
  doc.width = 400;
  doc.height = 300;
  doc.controls = {MakeControl(u"Left", u"Panel", u"", 0, 0, 100, 300), MakeControl(u"Body", u"Panel", u"", 0, 0, 10, 10),
                  MakeControl(u"Inner", u"Panel", u"Body", 10, 10, 280, 200),
                  MakeControl(u"Bar", u"Panel", u"Inner", 0, 0, 10, 50),
                  MakeControl(u"Go", u"Button", u"Bar", 220, 10, 50, 20)};
  doc.controls[0].dock = 3;
  doc.controls[1].dock = 5;
  doc.controls[2].anchor = 15;
  doc.controls[3].dock = 1;
  doc.controls[4].anchor = 2 | 4;
  // Body narrows from 300 to 250, so Inner goes from 280 to 230. Bar is docked across Inner and
  // shrinks by the same 50, which takes Go from 220 to 170 and keeps it 10 from the right edge.
  SetControlRect(doc, 0, 0, 0, 150, 300);
  EXPECT_EQ(RectOf(doc, u"Inner"), (Rect{10, 10, 230, 200}));
  EXPECT_EQ(RectOf(doc, u"Go"), (Rect{170, 10, 50, 20}));
  // Narrowing it again brings everything back.
  SetControlRect(doc, 0, 0, 0, 100, 300);
  EXPECT_EQ(RectOf(doc, u"Inner"), (Rect{10, 10, 280, 200}));
  EXPECT_EQ(RectOf(doc, u"Go"), (Rect{220, 10, 50, 20}));
}

TEST(OpsArrange, BrokenParentChainsStillFollow) {
  FormDoc doc;
  doc.controls = {MakeControl(u"Lost", u"Panel", u"Ghost", 0, 0, 100, 100),
                  MakeControl(u"InLost", u"Button", u"Lost", 10, 10, 20, 20),
                  MakeControl(u"A", u"Panel", u"B", 0, 0, 100, 100), MakeControl(u"B", u"Panel", u"A", 0, 0, 100, 100),
                  MakeControl(u"Self", u"Panel", u"Self", 0, 0, 100, 100)};
  // Anchoring every control on all sides lets a size change travel along each link, so a walk that
  // does not notice a cycle would keep going round.
  for (FormControl& c : doc.controls) c.anchor = 15;
  // Lost names a container that does not exist, yet its own child still follows it: 20 + 50 = 70.
  SetControlRect(doc, 0, 0, 0, 150, 100);
  EXPECT_EQ(RectOf(doc, u"InLost"), (Rect{10, 10, 70, 20}));
  SetControlRect(doc, 2, 0, 0, 120, 100);  // ends despite the cycle
  EXPECT_EQ(RectOf(doc, u"A").w, 120);
  // A control that is its own parent gets exactly the size asked for. If it also followed itself
  // as a child, the 20 would be added a second time.
  SetControlRect(doc, 4, 0, 0, 120, 100);
  EXPECT_EQ(RectOf(doc, u"Self"), (Rect{0, 0, 120, 100}));
  SetFormSize(doc, 500, 500);
  EXPECT_EQ(doc.width, 500);
}

TEST(OpsArrange, TheFormsSizeMovesAnchoredControls) {
  FormDoc doc;
  doc.controls = {MakeControl(u"Corner", u"Button", u"", 10, 10, 50, 20),
                  MakeControl(u"Fixed", u"Button", u"", 10, 10, 50, 20),
                  MakeControl(u"Panel1", u"Panel", u"", 0, 50, 200, 100),
                  MakeControl(u"Inner", u"Button", u"Panel1", 0, 0, 100, 50),
                  MakeControl(u"Bar", u"StatusBar", u"", 0, 0, 400, 24)};
  doc.controls[0].anchor = 4 | 8;
  doc.controls[2].anchor = 15;
  doc.controls[3].anchor = 15;
  doc.controls[4].dock = 2;
  // The form starts at 400 x 300, so it grows by 40 and 20. Corner, tied right and bottom, moves
  // by both. Panel1 stretches to 240 x 120 and hands the growth on to Inner, which becomes 140 x
  // 70. The docked Bar keeps its stored 400, since its real width comes from the layout.
  SetFormSize(doc, 440, 320);
  EXPECT_EQ(doc.width, 440);
  EXPECT_EQ(doc.height, 320);
  EXPECT_EQ(RectOf(doc, u"Corner"), (Rect{50, 30, 50, 20}));
  EXPECT_EQ(RectOf(doc, u"Fixed"), (Rect{10, 10, 50, 20}));
  EXPECT_EQ(RectOf(doc, u"Panel1"), (Rect{0, 50, 240, 120}));
  EXPECT_EQ(RectOf(doc, u"Inner"), (Rect{0, 0, 140, 70}));
  EXPECT_EQ(RectOf(doc, u"Bar"), (Rect{0, 0, 400, 24}));
}

}  // namespace ops_arrange_test
}  // namespace vx
