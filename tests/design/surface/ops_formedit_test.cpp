// Editing a form document: default names and per-type defaults of new
// controls, containment, deleting with contents, renaming with handlers and
// references, property values from text, locking, docking and anchoring,
// and documents with a child before its container or a cycle of parents.
#include <gtest/gtest.h>

#include "design/formfile/tables.h"
#include "design/surface/formedit.h"
#include "tests/design/surface/ops_fixtures.h"

namespace vx {
namespace ops_formedit_test {

using Names = std::vector<std::u16string>;

// A new name is the type name plus the lowest number that no control of the document uses yet.
// Adding returns the new control's index in the list, so the first one gives 0.
TEST(OpsFormEdit, NewControlsTakeTheFirstFreeNumber) {
  FormDoc doc;
  EXPECT_EQ(AddControl(doc, u"Button", u"", -1, 16, 16, 88, 30), 0);
  EXPECT_EQ(doc.controls[0].name, u"Button1");
  // The count runs per type name: Button1 pushes the next Button to 2, while no MenuBar exists
  // yet, so that one starts at 1.
  EXPECT_EQ(NewControlName(doc, LookupControlType(u"Button")), u"Button2");
  EXPECT_EQ(NewControlName(doc, LookupControlType(u"MenuBar")), u"MenuBar1");

  // A number counts as taken whatever the case of the name holding it. Here button1 blocks
  // Button1, because the two would be the same name to every lookup that ignores case.
  FormDoc lower;
  lower.controls.push_back(MakeControl(u"button1", u"Button"));
  AddControl(lower, u"Button", u"", -1, 0, 0, 88, 30);
  EXPECT_EQ(lower.controls.back().name, u"Button2");

  // A freed number is used again.
  FormDoc gap;
  AddControl(gap, u"Button", u"", -1, 0, 0, 88, 30);
  AddControl(gap, u"Button", u"", -1, 0, 0, 88, 30);
  DeleteControls(gap, {u"Button1"});
  AddControl(gap, u"Button", u"", -1, 0, 0, 88, 30);
  // Reusing a number doesn't restore the old place. The new Button1 goes to the end of the list,
  // behind Button2, so list order says nothing about the numbers.
  EXPECT_EQ(ControlNames(gap), (Names{u"Button2", u"Button1"}));
}

TEST(OpsFormEdit, NewControlsGetTheirTypesDefaults) {
  FormDoc doc;
  // Panel1 is not in this document. The parent and page are stored as given, without a check that
  // the container exists.
  const int32_t at = AddControl(doc, u"Button", u"Panel1", 2, 5, 6, 7, 8);
  ASSERT_EQ(at, 0);
  const FormControl& b = doc.controls[0];
  EXPECT_EQ(b.type, u"Button");
  EXPECT_EQ(b.parent, u"Panel1");
  EXPECT_EQ(b.page, 2);
  EXPECT_EQ(b.x, 5);
  EXPECT_EQ(b.y, 6);
  EXPECT_EQ(b.w, 7);
  EXPECT_EQ(b.h, 8);
  EXPECT_EQ(b.anchor, 3);
  EXPECT_EQ(b.dock, 0);
  // The caption repeats the generated name. Comparing the whole list also shows that no further
  // property is written for a fresh Button.
  EXPECT_EQ(b.props, (ValueList{{u"Text", u"Button1", 0}}));
  EXPECT_TRUE(b.events.empty() && b.items.empty() && b.pages.empty());

  // A row with an empty propKey checks the dock value only.
  struct Case {
    std::u16string_view type;
    int32_t dock;
    std::u16string_view propKey, propValue;
  };
  const Case cases[] = {
      {u"MenuBar", 1, u"", u""},
      {u"Toolbar", 1, u"", u""},
      {u"StatusBar", 2, u"", u""},
      {u"Label", 0, u"Text", u"Label1"},
      {u"Barcode", 0, u"Data", u"Barcode1"},
      {u"Gauge", 0, u"Value", u"60"},
      {u"Sparkline", 0, u"Data", u"4,6,5,8,7,9,6,10,8,11,9,12"},
  };
  for (const Case& c : cases) {
    // Each type gets its own document, so the index is 0 and the generated number is 1, which the
    // Label1 and Barcode1 rows rely on.
    FormDoc one;
    ASSERT_EQ(AddControl(one, c.type, u"", -1, 0, 0, 50, 50), 0) << Narrow(c.type);
    const FormControl& made = one.controls[0];
    EXPECT_EQ(made.dock, c.dock) << Narrow(c.type);
    if (!c.propKey.empty()) {
      // This has to stop the test when the key is absent: the index would be -1, and the cast to
      // size_t below would then read far outside the list.
      ASSERT_GE(ValueList_IndexOf(made.props, c.propKey), 0) << Narrow(c.type);
      EXPECT_EQ(ValueList_Get(made.props, c.propKey, u"?"), c.propValue) << Narrow(c.type);
      EXPECT_EQ(made.props[static_cast<size_t>(ValueList_IndexOf(made.props, c.propKey))].kind, 0);
    }
  }

  FormDoc tabs;
  AddControl(tabs, u"TabControl", u"", -1, 0, 0, 300, 200);
  // A TabControl starts with one entry in pages, whereas a TabBar starts with one entry in items.
  // The two lists are separate fields of a control.
  EXPECT_EQ(tabs.controls[0].pages, (std::vector<std::u16string>{u"Page1"}));
  AddControl(tabs, u"TabBar", u"", -1, 0, 0, 300, 30);
  ASSERT_EQ(tabs.controls[1].items.size(), 1u);
  // Only the text is set, so the comparison demands that every other compared field of the new
  // item still has its default.
  FormItem tab1;
  tab1.text = u"Tab1";
  EXPECT_EQ(tabs.controls[1].items[0], tab1);
  // Checked by number as well, since comparing two items built with the same default would pass
  // whatever that default was.
  EXPECT_EQ(tabs.controls[1].items[0].id, -1);
}

// A Timer is a component: the requested container, page and size of 500 by 500 are dropped, and
// only the position 30, 40 is kept.
TEST(OpsFormEdit, ComponentsGoToTheFormAtTheirDefaultSize) {
  FormDoc doc;
  AddControl(doc, u"Timer", u"Panel1", 1, 30, 40, 500, 500);
  const FormControl& t = doc.controls[0];
  EXPECT_EQ(t.parent, u"");
  EXPECT_EQ(t.page, -1);
  EXPECT_EQ(t.x, 30);
  EXPECT_EQ(t.y, 40);
  // The expected size is read from the type table, so changing the default there needs no change
  // here.
  EXPECT_EQ(t.w, LookupControlType(u"Timer")->DefaultWidth);
  EXPECT_EQ(t.h, LookupControlType(u"Timer")->DefaultHeight);
}

TEST(OpsFormEdit, UnknownTypeChangesNothing) {
  FormDoc doc;
  doc.controls.push_back(MakeControl(u"Button1", u"Button"));
  // The copy lets the whole document be compared afterwards, so a half-finished add would show up
  // as well as a wrong return value.
  const FormDoc before = doc;
  EXPECT_EQ(AddControl(doc, u"NoSuchControl", u"", -1, 0, 0, 10, 10), -1);
  // Type names are matched with their exact case, unlike control names: button is no type although
  // Button is.
  EXPECT_EQ(AddControl(doc, u"button", u"", -1, 0, 0, 10, 10), -1);
  EXPECT_EQ(doc, before);
}

// A new option button looks back through the list for the nearest one with the same parent and
// page, and takes over that button's GroupID if it has one.
TEST(OpsFormEdit, OptionButtonsJoinTheNearestGroupBesideThem) {
  FormDoc doc;
  FormControl a = MakeControl(u"Opt1", u"OptionButton", u"Panel1");
  a.page = 0;
  ValueList_Set(a.props, u"GroupID", u"7", 2);
  // Opt2 stands later in the list than Opt1 and on the same page number, but in another container.
  // A search that ignored the parent would pick up 9 instead of 7.
  FormControl other = MakeControl(u"Opt2", u"OptionButton", u"Panel2");
  other.page = 0;
  ValueList_Set(other.props, u"GroupID", u"9", 2);
  doc.controls = {a, other};
  // The container is written panel1 here and Panel1 on Opt1, so this also needs the parents to be
  // compared without regard to case.
  AddControl(doc, u"OptionButton", u"panel1", 0, 0, 0, 120, 24);
  // The size must hold before props[1] is read. The group comes second, after the entry that the
  // type's own defaults put in.
  ASSERT_EQ(doc.controls.back().props.size(), 2u);
  EXPECT_EQ(doc.controls.back().props[1], (KeyValue{u"GroupID", u"7", 2}));

  // The nearest button on the same page has no group: nothing is copied.
  FormControl plain = MakeControl(u"Opt4", u"OptionButton", u"Panel1");
  // MakeControl leaves the page at -1. Without this line the button would be on another page and
  // the search would pass over it.
  plain.page = 0;
  doc.controls.push_back(plain);
  // The search ends at Opt4. Two buttons with group 7 stand further up on the same panel and page,
  // but they are not consulted.
  AddControl(doc, u"OptionButton", u"Panel1", 0, 0, 0, 120, 24);
  EXPECT_EQ(ValueList_IndexOf(doc.controls.back().props, u"GroupID"), -1);
  // Another page of the same container is another group.
  FormDoc paged;
  paged.controls = {a};
  AddControl(paged, u"OptionButton", u"Panel1", 1, 0, 0, 120, 24);
  EXPECT_EQ(ValueList_IndexOf(paged.controls.back().props, u"GroupID"), -1);
}

// Panel1 > Panel2 > Button1, with Label1 on the form.
FormDoc NestedForm() {
  FormDoc doc;
  // Indexes used by the tests: Panel1 is 0, Panel2 is 1, Button1 is 2 and Label1 is 3. Button1
  // spells its parent PANEL2 so that following the chain depends on ignoring case.
  doc.controls = {MakeControl(u"Panel1", u"Panel"), MakeControl(u"Panel2", u"Panel", u"Panel1"),
                  MakeControl(u"Button1", u"Button", u"PANEL2"), MakeControl(u"Label1", u"Label")};
  return doc;
}

TEST(OpsFormEdit, ContainmentFollowsTheParentChain) {
  const FormDoc doc = NestedForm();
  EXPECT_TRUE(IsDescendantOf(doc, 2, u"Panel2"));
  // Two steps up: Button1 leads to Panel2, and Panel2 leads to Panel1.
  EXPECT_TRUE(IsDescendantOf(doc, 2, u"panel1"));
  // A control is not its own descendant, and in the next check a container is not inside its
  // contents.
  EXPECT_FALSE(IsDescendantOf(doc, 2, u"Button1"));
  EXPECT_FALSE(IsDescendantOf(doc, 0, u"Panel2"));
  EXPECT_FALSE(IsDescendantOf(doc, 3, u"Panel1"));
  // An index outside the list, above or below, gives false and must not be used to read a control.
  EXPECT_FALSE(IsDescendantOf(doc, 9, u"Panel1"));
  EXPECT_FALSE(IsDescendantOf(doc, -1, u"Panel1"));
  EXPECT_TRUE(ListHasName({u"a", u"BUTTON1"}, u"button1"));
  EXPECT_FALSE(ListHasName({}, u"button1"));

  // A name is dropped when any container above it is listed too, not just the direct one: Button1
  // goes because of Panel1, though Panel2 between them is not listed. Names of no control, such as
  // Ghost, are dropped as well.
  EXPECT_EQ(TopLevelNames(doc, {u"Button1", u"Ghost", u"Panel1", u"Label1"}), (Names{u"Panel1", u"Label1"}));
  EXPECT_EQ(TopLevelNames(doc, {u"button1", u"Panel2"}), (Names{u"Panel2"}));
  // Neither of these lies inside the other, and Button1's containers are not listed, so both stay.
  EXPECT_EQ(TopLevelNames(doc, {u"Button1", u"Label1"}), (Names{u"Button1", u"Label1"}));
}

TEST(OpsFormEdit, BrokenParentChainsEndTheWalk) {
  // A child before its container, a missing container, and cycles.
  FormDoc doc;
  // Indexes: Child 0, Box 1, Lost 2, A 3, B 4, InCycle 5, Self 6. A and B are each other's parent,
  // and Self is its own.
  doc.controls = {MakeControl(u"Child", u"Button", u"Box"),  MakeControl(u"Box", u"Panel"),
                  MakeControl(u"Lost", u"Button", u"Ghost"), MakeControl(u"A", u"Panel", u"B"),
                  MakeControl(u"B", u"Panel", u"A"),         MakeControl(u"InCycle", u"Button", u"A"),
                  MakeControl(u"Self", u"Panel", u"self")};
  // Parents are found by name anywhere in the list, so a child may stand before its container.
  EXPECT_TRUE(IsDescendantOf(doc, 0, u"Box"));
  EXPECT_FALSE(IsDescendantOf(doc, 2, u"Box"));
  // InCycle leads to A and A leads to B, so the answer is found before the chain repeats.
  EXPECT_TRUE(IsDescendantOf(doc, 5, u"B"));
  EXPECT_FALSE(IsDescendantOf(doc, 5, u"Box"));  // ends although the chain loops
  EXPECT_FALSE(IsDescendantOf(doc, 3, u"A"));    // not its own descendant
  EXPECT_FALSE(IsDescendantOf(doc, 6, u"Self"));
  EXPECT_FALSE(IsDescendantOf(doc, 6, u"Box"));

  EXPECT_EQ(TopLevelNames(doc, {u"Child", u"Box"}), (Names{u"Box"}));
  // A missing container that is listed holds nothing.
  EXPECT_EQ(TopLevelNames(doc, {u"Lost", u"Ghost"}), (Names{u"Lost"}));
  // The two ends of a cycle each contain the other: both stay, or neither
  // could be copied.
  EXPECT_EQ(TopLevelNames(doc, {u"A", u"B", u"InCycle"}), (Names{u"A", u"B"}));

  FormDoc gone = doc;
  // Box takes Child along, although Child stands earlier in the list. A takes B and InCycle, and
  // the loop between A and B must not keep the delete from ending.
  DeleteControls(gone, {u"Box", u"A"});
  EXPECT_EQ(ControlNames(gone), (Names{u"Lost", u"Self"}));
}

TEST(OpsFormEdit, DeletingTakesTheContentsAndClearsReferences) {
  FormDoc doc = NestedForm();
  doc.controls.push_back(MakeControl(u"PopupMenu1", u"PopupMenu"));
  // Index 3 is Label1. The references differ in case from the names they mean, so clearing them
  // must ignore case too.
  doc.controls[3].context_menu = u"popupmenu1";
  doc.controls[3].attach_to = u"Button1";
  doc.controls[3].follows = u"BUTTON1";
  doc.context_menu = u"PopupMenu1";
  FormControl stale = MakeControl(u"Label2", u"Label");
  stale.context_menu = u"Ghost";  // already dangling before the delete
  doc.controls.push_back(stale);

  // Removing panel1 also takes Panel2 and Button1. Nobody matches no control and is passed over
  // without stopping the rest.
  DeleteControls(doc, {u"panel1", u"PopupMenu1", u"Nobody"});
  EXPECT_EQ(ControlNames(doc), (Names{u"Label1", u"Label2"}));
  EXPECT_EQ(doc.controls[0].context_menu, u"");
  // Button1 was never listed, but went with its panel. References must therefore be cleared for
  // everything removed, not just for the names passed in. Label1 has moved from index 3 to 0.
  EXPECT_EQ(doc.controls[0].attach_to, u"");
  EXPECT_EQ(doc.controls[0].follows, u"");
  // Ghost was not among the deleted names, so its clearing shows that a reference is judged by
  // whether its target exists after the delete.
  EXPECT_EQ(doc.controls[1].context_menu, u"");
  EXPECT_EQ(doc.context_menu, u"");

  // References to controls that stay are kept.
  FormDoc keep = NestedForm();
  keep.controls[3].attach_to = u"Panel1";
  keep.controls[3].follows = u"Panel2";
  DeleteControls(keep, {u"Button1"});
  EXPECT_EQ(ControlNames(keep), (Names{u"Panel1", u"Panel2", u"Label1"}));
  // Label1 is now at index 2, since Button1 before it is gone.
  EXPECT_EQ(keep.controls[2].attach_to, u"Panel1");
  EXPECT_EQ(keep.controls[2].follows, u"Panel2");
}

TEST(OpsFormEdit, RenamingCarriesHandlersAndReferences) {
  FormDoc doc;
  FormControl b = MakeControl(u"Button1", u"Button");
  // Only the first handler has the form of the control's name followed by an underscore. In the
  // second the name is not at the front, and in the third no underscore follows, so both must
  // stay.
  b.events = {{u"Click", u"button1_click", 0}, {u"GotFocus", u"OnButton1", 0}, {u"LostFocus", u"Button1", 0}};
  // This name merely begins with Button1. Matching by prefix instead of by the full name would
  // rename the wrong control.
  FormControl menu = MakeControl(u"Button1Menu", u"MenuBar");
  FormItem item;
  item.handler = u"Button1_Open";
  menu.items.push_back(item);
  FormControl child = MakeControl(u"Inner", u"Label", u"BUTTON1");
  child.context_menu = u"button1";
  child.attach_to = u"Button1";
  child.follows = u"BUTTON1";
  FormControl other = MakeControl(u"Label2", u"Label");
  other.events = {{u"Click", u"Button1_Clicked", 0}};
  doc.controls = {b, menu, child, other};
  doc.context_menu = u"Button1";
  doc.events = {{u"Load", u"Button1_Load", 0}};

  RenameControl(doc, u"button1", u"btnOK");
  EXPECT_EQ(doc.controls[0].name, u"btnOK");
  // Only the front part of the handler is replaced: button1_click becomes btnOK_click, with the
  // rest keeping its own case.
  EXPECT_EQ(doc.controls[0].events,
            (ValueList{{u"Click", u"btnOK_click", 0}, {u"GotFocus", u"OnButton1", 0}, {u"LostFocus", u"Button1", 0}}));
  EXPECT_EQ(doc.controls[1].name, u"Button1Menu");
  EXPECT_EQ(doc.controls[1].items[0].handler, u"Button1_Open");  // another control's handler
  EXPECT_EQ(doc.controls[2].parent, u"btnOK");
  EXPECT_EQ(doc.controls[2].context_menu, u"btnOK");
  EXPECT_EQ(doc.controls[2].attach_to, u"btnOK");
  EXPECT_EQ(doc.controls[2].follows, u"btnOK");
  EXPECT_EQ(doc.controls[3].events[0].value, u"Button1_Clicked");
  EXPECT_EQ(doc.context_menu, u"btnOK");
  // The form's handler keeps its name even though it starts with Button1_, while the form's
  // context menu above is a reference to the control and follows.
  EXPECT_EQ(doc.events[0].value, u"Button1_Load");

  // The handlers of the renamed control's items follow too; passing the
  // control's own name text works.
  doc.controls[1].items[0].handler = u"button1menu_Open";
  // The old name passed in is the very string that the rename overwrites. Its text must still be
  // at hand when the handler prefixes are compared, or button1menu_Open would no longer match.
  RenameControl(doc, doc.controls[1].name, u"mnuFile");
  EXPECT_EQ(doc.controls[1].name, u"mnuFile");
  EXPECT_EQ(doc.controls[1].items[0].handler, u"mnuFile_Open");
}

// A handler that the renamed control shares with another control, an item
// of another control or the form keeps its name on every one of them: the
// one sub still serves them all. Its own handlers nobody shares follow the
// new name.
TEST(OpsFormEdit, RenamingKeepsTheNameOfASharedHandler) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*share)(FormDoc& doc);  // binds Button1_Click elsewhere
  };
  const Case cases[] = {
      {"another control's event", [](FormDoc& d) { d.controls[1].events = {{u"Click", u"BUTTON1_CLICK", 0}}; }},
      {"another control's item",
       [](FormDoc& d) {
         FormItem item;
         item.handler = u"button1_click";
         d.controls[1].items.push_back(item);
       }},
      {"a form event", [](FormDoc& d) { d.events = {{u"Load", u"Button1_Click", 0}}; }},
  };
  for (const Case& c : cases) {
    FormDoc doc;
    FormControl b = MakeControl(u"Button1", u"Button");
    // Click is the handler that each case shares; MouseMove is used by this control alone and
    // shows that the unshared one is still renamed.
    b.events = {{u"Click", u"Button1_Click", 0}, {u"MouseMove", u"Button1_MouseMove", 0}};
    doc.controls = {b, MakeControl(u"Label1", u"Label")};
    // This must follow the filling of the list, since two of the functions write to controls[1].
    c.share(doc);
    // Taken after the sharing and before the rename, so the comparisons below show that the other
    // users of the handler were left alone.
    const FormDoc before = doc;
    RenameControl(doc, u"Button1", u"btnGo");
    EXPECT_EQ(doc.controls[0].name, u"btnGo") << c.what;
    EXPECT_EQ(doc.controls[0].events,
              (ValueList{{u"Click", u"Button1_Click", 0}, {u"MouseMove", u"btnGo_MouseMove", 0}}))
        << c.what;
    EXPECT_EQ(doc.controls[1].events, before.controls[1].events) << c.what;
    EXPECT_EQ(doc.controls[1].items.size(), before.controls[1].items.size()) << c.what;
    // Just one of the cases adds an item; in the others the list is empty and there is nothing to
    // read.
    if (!doc.controls[1].items.empty()) {
      EXPECT_EQ(doc.controls[1].items[0].handler, u"button1_click") << c.what;
    }
    EXPECT_EQ(doc.events, before.events) << c.what;
  }
}


// What the refusal of an unknown name lists: the properties a Button takes.
const std::u16string kButtonProperties =
    u" (Enabled Visible Text TextAlign AutoSize Default Cancel CornerCurvature TooltipText GlyphLeft GlyphRight "
    u"Font ImageLeft ImageRight GlyphFont HoverTime AutoPopTime ReshowTime Padding IconGap IconSize FocusRing "
    u"BorderWidth)";

TEST(OpsFormEdit, PropertyValuesAreCheckedByType) {
  // In the rows, kind 0 goes with text, 1 with a bool, 2 with a whole number and 3 with a number
  // that may have a fraction. The fields stored and kind are looked at only when no error is
  // expected.
  struct Case {
    std::u16string_view type, property, value;
    std::u16string error;     // "" when the value is taken
    std::u16string_view stored;
    int32_t kind;
  };
  // Numbers are rewritten without changing their value: 007.50 loses its extra leading zeros but
  // keeps the last one, giving 7.50, and -.5 gains a zero, giving -0.5. Padding is trimmed part by
  // part, so " 1, 2 ,3,4 " is stored as 1,2,3,4, while Text keeps its blanks. Property names need
  // their exact case, so enabled is refused.
  const Case cases[] = {
      {u"Button", u"Enabled", u"false", u"", u"false", 1},
      {u"Button", u"AutoSize", u"yes", u"", u"yes", 1},  // a bool's text is not checked
      {u"Button", u"CornerCurvature", u"12", u"", u"12", 2},
      {u"Button", u"CornerCurvature", u"-3", u"", u"-3", 2},
      {u"Button", u"CornerCurvature", u"12a", u"CornerCurvature must be a whole number", u"", 0},
      {u"Button", u"CornerCurvature", u"-", u"CornerCurvature must be a whole number", u"", 0},
      {u"Button", u"CornerCurvature", u"1.5", u"CornerCurvature must be a whole number", u"", 0},
      // Blanks around a typed number are not part of it; inside they are.
      {u"Button", u"CornerCurvature", u" 12", u"", u"12", 2},
      {u"Button", u"CornerCurvature", u"7\t ", u"", u"7", 2},
      {u"Button", u"CornerCurvature", u"1 2", u"CornerCurvature must be a whole number", u"", 0},
      {u"TextBox", u"Value", u"  2.5 ", u"", u"2.5", 3},
      {u"TextBox", u"Value", u"2 .5", u"Value must be a number", u"", 0},
      // A number is kept as the form file can hold it bare, its value unchanged.
      {u"TextBox", u"Value", u"-.5", u"", u"-0.5", 3},
      {u"TextBox", u"Value", u"3.", u"", u"3.0", 3},
      {u"TextBox", u"Value", u".5", u"", u"0.5", 3},
      {u"TextBox", u"Value", u"007.50", u"", u"7.50", 3},
      {u"TextBox", u"Value", u"-00.25", u"", u"-0.25", 3},
      {u"TextBox", u"Value", u"42", u"", u"42", 3},
      {u"Button", u"CornerCurvature", u"007", u"", u"7", 2},
      {u"Button", u"CornerCurvature", u"-0012", u"", u"-12", 2},
      {u"Button", u"CornerCurvature", u"000", u"", u"0", 2},
      {u"TextBox", u"Value", u".", u"Value must be a number", u"", 0},
      {u"TextBox", u"Value", u"-", u"Value must be a number", u"", 0},
      {u"TextBox", u"Value", u"-.", u"Value must be a number", u"", 0},
      {u"TextBox", u"Value", u"1.2.3", u"Value must be a number", u"", 0},
      {u"TextBox", u"Value", u"1e5", u"Value must be a number", u"", 0},
      {u"TextBox", u"Multiline", u"true", u"", u"true", 1},
      {u"Button", u"Padding", u" 1, 2 ,3,4 ", u"", u"1,2,3,4", 0},
      {u"Button", u"Padding", u"1,2", u"Padding needs 4 values: Left, Top, Right, Bottom", u"", 0},
      {u"Button", u"Padding", u"1,x,3,4", u"Padding needs int for Top", u"", 0},
      {u"Button", u"TextAlign", u"Left", u"", u"Left", 0},
      {u"Button", u"Text", u"  OK  ", u"", u"  OK  ", 0},
      {u"Button", u"NoSuch", u"1", u"Button has no property NoSuch" + kButtonProperties, u"", 0},
      {u"Button", u"enabled", u"false", u"Button has no property enabled" + kButtonProperties, u"", 0},
  };
  for (const Case& c : cases) {
    FormDoc doc;
    doc.controls.push_back(MakeControl(u"C1", std::u16string(c.type)));
    // The control is called C1 and addressed as c1, so each row also relies on control names
    // ignoring case.
    const std::u16string error = SetControlProperty(doc, {u"c1"}, c.property, c.value);
    const std::string label = Narrow(c.type) + "." + Narrow(c.property) + "=" + Narrow(c.value);
    EXPECT_EQ(error, c.error) << label;
    const ValueList& props = doc.controls[0].props;
    if (c.error.empty()) {
      EXPECT_EQ(props, (ValueList{{std::u16string(c.property), std::u16string(c.stored), c.kind}})) << label;
    } else {
      // A refused value must leave no entry behind, not even an empty one.
      EXPECT_TRUE(props.empty()) << label;
    }
  }
}

TEST(OpsFormEdit, EmptyOrDefaultValuesRemoveTheEntry) {
  FormDoc doc;
  FormControl b = MakeControl(u"Button1", u"Button");
  // Each default belongs to its property: true for Enabled, Center for TextAlign, and false for
  // the Multiline of the text box. Storing a default would only repeat it, so the entry goes
  // instead.
  b.props = {{u"Text", u"Go", 0}, {u"Enabled", u"false", 1}, {u"TextAlign", u"Left", 0}, {u"Extra", u"x", 0}};
  doc.controls.push_back(b);
  FormControl t = MakeControl(u"Text1", u"TextBox");
  t.props = {{u"Multiline", u"true", 1}};
  doc.controls.push_back(t);
  EXPECT_EQ(SetControlProperty(doc, {u"Button1"}, u"Text", u""), u"");
  EXPECT_EQ(SetControlProperty(doc, {u"Button1"}, u"Enabled", u"true"), u"");
  EXPECT_EQ(SetControlProperty(doc, {u"Button1"}, u"TextAlign", u"Center"), u"");
  // Extra is not a property a Button takes, yet it survives: setting one property leaves entries
  // with other keys as they are.
  EXPECT_EQ(doc.controls[0].props, (ValueList{{u"Extra", u"x", 0}}));
  EXPECT_EQ(SetControlProperty(doc, {u"Text1"}, u"Multiline", u"false"), u"");
  EXPECT_TRUE(doc.controls[1].props.empty());
  // With no control selected the property name is never looked up, so even an unknown one gives no
  // error.
  EXPECT_EQ(SetControlProperty(doc, {}, u"NoSuch", u"1"), u"");
}

TEST(OpsFormEdit, APropertyProblemStopsAtItsControl) {
  FormDoc doc;
  doc.controls = {MakeControl(u"Button1", u"Button"), MakeControl(u"Label1", u"Label"),
                  MakeControl(u"Button2", u"Button")};
  // The names are worked through in order: Ghost is skipped, Button1 takes the value, Label1
  // refuses it, and Button2 is not reached.
  EXPECT_EQ(SetControlProperty(doc, {u"Ghost", u"Button1", u"Label1", u"Button2"}, u"CornerCurvature", u"4"),
            u"Label has no property CornerCurvature (Enabled Visible Text Align VAlign WordWrap Ellipsis AutoSize "
            u"TextColor BackColor Transparent Font Links LinkColor LinkColorHot)");
  // There is no rollback. After an error the controls before the refusing one keep the new value,
  // so a caller that wants all or nothing must restore the document itself.
  EXPECT_EQ(ValueList_Get(doc.controls[0].props, u"CornerCurvature", u""), u"4");
  EXPECT_TRUE(doc.controls[2].props.empty());
}

// Enter presses one button of a form and Escape one: the button given the
// flag takes it from the form's other buttons, and a selection of several
// gives it to the first of them.
TEST(OpsFormEdit, DefaultOrCancelTrueTakesTheFlagFromTheOtherButtons) {
  FormControl ok = MakeControl(u"btnOK", u"Button");
  ok.props = {{u"Default", u"true", 1}, {u"Cancel", u"true", 1}};
  FormControl yes = MakeControl(u"btnYes", u"Button");
  yes.props = {{u"Text", u"Yes", 0}};
  FormControl no = MakeControl(u"btnNo", u"Button");
  const FormControl label = MakeControl(u"Label1", u"Label");
  struct Case {
    const char* what;
    std::vector<std::u16string> names;
    std::u16string property, value;
    ValueList ok, yes, no;
    bool refused = false;
  };
  const ValueList both{{u"Default", u"true", 1}, {u"Cancel", u"true", 1}};
  // With btnNo and btnYes selected, btnNo gets the flag because it is first in the selection,
  // although btnYes comes first in the document. Setting false on btnYes takes nothing from btnOK.
  // In the last row Label1 refuses before btnNo is reached, so btnOK must still have both flags.
  const Case cases[] = {
      {"Default on another button", {u"btnyes"}, u"Default", u"true", {{u"Cancel", u"true", 1}},
       {{u"Text", u"Yes", 0}, {u"Default", u"true", 1}}, {}},
      {"Cancel on another button", {u"btnNo"}, u"Cancel", u"true", {{u"Default", u"true", 1}}, yes.props,
       {{u"Cancel", u"true", 1}}},
      {"Default on the button that has it", {u"btnOK"}, u"Default", u"true", both, yes.props, {}},
      {"Default on two buttons at once", {u"btnNo", u"btnYes"}, u"Default", u"true", {{u"Cancel", u"true", 1}},
       yes.props, {{u"Default", u"true", 1}}},
      {"Default off another button", {u"btnYes"}, u"Default", u"false", both, yes.props, {}},
      {"Default on a label and a button", {u"Label1", u"btnNo"}, u"Default", u"true", both, yes.props, {}, true},
  };
  for (const Case& c : cases) {
    FormDoc doc;
    doc.controls = {ok, yes, no, label};
    // Only whether an error came back is compared here, not its text.
    EXPECT_EQ(SetControlProperty(doc, c.names, c.property, c.value).empty(), !c.refused) << c.what;
    EXPECT_EQ(doc.controls[0].props, c.ok) << c.what;
    EXPECT_EQ(doc.controls[1].props, c.yes) << c.what;
    EXPECT_EQ(doc.controls[2].props, c.no) << c.what;
  }
}

TEST(OpsFormEdit, LockingDockingAndAnchoring) {
  FormDoc doc;
  doc.controls = {MakeControl(u"Button1", u"Button"), MakeControl(u"Button2", u"Button"),
                  MakeControl(u"Timer1", u"Timer")};
  // An empty selection stands for all controls. One that matches no control counts as not locked.
  EXPECT_FALSE(AllLocked(doc, {}));
  EXPECT_FALSE(AllLocked(doc, {u"Ghost"}));
  ToggleLock(doc, {u"button1"});
  EXPECT_TRUE(AllLocked(doc, {u"Button1"}));
  EXPECT_FALSE(AllLocked(doc, {}));
  // The state is mixed here, with Button1 locked and the others not. Toggling locks them all
  // instead of flipping each one; only when all are locked does the next call unlock them.
  ToggleLock(doc, {});
  EXPECT_TRUE(doc.controls[0].locked && doc.controls[1].locked && doc.controls[2].locked);
  EXPECT_TRUE(AllLocked(doc, {}));
  ToggleLock(doc, {});
  EXPECT_FALSE(doc.controls[0].locked || doc.controls[1].locked || doc.controls[2].locked);
  FormDoc none;
  ToggleLock(none, {});
  // A form without controls counts as not locked, although no unlocked control can be found in it.
  EXPECT_FALSE(AllLocked(none, {}));

  // The Timer is a component and keeps dock 0 even when selected, and Ghost is passed over.
  SetControlsDock(doc, {u"Button1", u"Timer1", u"Ghost"}, 5);
  EXPECT_EQ(doc.controls[0].dock, 5);
  EXPECT_EQ(doc.controls[1].dock, 0);
  EXPECT_EQ(doc.controls[2].dock, 0);
  // The anchor is a set of bits, and true adds the given ones: 3 with 4 and 8 makes 15. The Timer
  // again keeps its value.
  SetControlsAnchor(doc, {u"Button2", u"Timer1"}, 4 | 8, true);
  EXPECT_EQ(doc.controls[1].anchor, 15);
  EXPECT_EQ(doc.controls[2].anchor, 3);
  // False clears the given bits and leaves the rest: 15 without 1 and 8 is 6.
  SetControlsAnchor(doc, {u"BUTTON2"}, 1 | 8, false);
  EXPECT_EQ(doc.controls[1].anchor, 6);
}

}  // namespace ops_formedit_test
}  // namespace vx
