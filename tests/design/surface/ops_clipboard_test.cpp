// The controls clipboard: the text of copied controls, and pasting it into
// a form under new names at a chosen place, with references, data bindings
// and texts adjusted.
#include <gtest/gtest.h>

#include "design/formfile/formtoml.h"
#include "design/surface/clipboard.h"
#include "tests/design/surface/ops_fixtures.h"

namespace vx {
namespace ops_clipboard_test {

using Names = std::vector<std::u16string>;

// Parses a text back into a form so that tests can check fields and not the exact wording of the
// file.
FormDoc ReadText(std::u16string_view text) {
  FormDoc doc;
  std::u16string error;
  // A function that returns a value cannot use ASSERT_TRUE, so a parse error is reported here with
  // its message and the test goes on with whatever was read.
  EXPECT_TRUE(ParseFormToml(text, doc, error)) << Narrow(error);
  return doc;
}

// Panel1 (on page 1 of Tabs) holding Button1 and Button2, and Label1.
FormDoc PanelForm() {
  FormDoc doc;
  doc.caption = u"Main";
  doc.width = 640;
  doc.height = 480;
  // The form's own event, caption and size are set to values a copy must not carry over, so a leak
  // from the source form would show.
  doc.events = {{u"Load", u"Form_Load", 0}};
  FormControl tabs = MakeControl(u"Tabs", u"TabControl", u"", 0, 0, 600, 400);
  tabs.pages = {u"One", u"Two"};
  FormControl panel = MakeControl(u"Panel1", u"Panel", u"Tabs", 30, 40, 200, 120);
  panel.page = 1;
  FormControl b1 = MakeControl(u"Button1", u"Button", u"Panel1", 10, 10, 88, 30);
  b1.events = {{u"Click", u"Button1_Click", 0}};
  b1.props = {{u"Text", u"Button1", 0}};
  // The parent is written in lower case here and in mixed case for Button1, so every test on this
  // form also checks that containers are matched ignoring case.
  FormControl b2 = MakeControl(u"Button2", u"Button", u"panel1", 10, 50, 88, 30);
  FormControl label = MakeControl(u"Label1", u"Label", u"", 5, 300, 100, 24);
  doc.controls = {tabs, panel, b1, b2, label};
  return doc;
}

TEST(OpsClipboard, TheTextIsAControlsForm) {
  // The caption is the marker that tells a controls text from an ordinary form file. Caption and
  // size are fixed values, not the Main and 640 x 480 of the source.
  const std::u16string text = CopyControlsText(PanelForm(), {u"Label1"});
  // rfind with position 0 can match at the very start only, so this is a prefix check that does
  // not search the rest of the text.
  EXPECT_EQ(
      text.rfind(u"format = 1\n\n[form]\ncaption = \"vxEdit controls\"\nwidth = 400\nheight = 300\n\n[[control]]", 0),
      0u)
      << Narrow(text);
  const FormDoc clip = ReadText(text);
  EXPECT_EQ(clip.caption, u"vxEdit controls");
  EXPECT_EQ(clip.width, 400);
  EXPECT_EQ(clip.height, 300);
  EXPECT_TRUE(clip.events.empty() && clip.orphans.empty());
  EXPECT_EQ(ControlNames(clip), (Names{u"Label1"}));
  EXPECT_TRUE(IsControlsText(text));
  // This is a readable form file, but its caption is not the marker. Without that check a whole
  // form on the clipboard would be taken for copied controls.
  EXPECT_FALSE(IsControlsText(u"format = 1\n[form]\ncaption = \"Main\"\n"));
}

TEST(OpsClipboard, CopyingTakesContainersWithTheirContents) {
  FormDoc doc = PanelForm();
  // Menu-like items can name handlers of their own, apart from the control's events. Both kinds
  // point at code of the source form, so both have to be dropped while the item's text stays.
  doc.controls[2].items.push_back(FormItem{});
  doc.controls[2].items[0].text = u"Open";
  doc.controls[2].items[0].handler = u"Button1_Open";
  // The selection lists a child and the container; the child travels
  // through its container.
  const FormDoc clip = ReadText(CopyControlsText(doc, {u"Button2", u"PANEL1", u"Ghost"}));
  // The order is that of the form and not of the selection, and Button2 appears once although it
  // was both named and reached through Panel1.
  EXPECT_EQ(ControlNames(clip), (Names{u"Panel1", u"Button1", u"Button2"}));
  // Panel1 was on page 1 of Tabs. Tabs is not copied, so Panel1 becomes a top-level control
  // without a page, but its position is kept as stored and not converted to form coordinates.
  EXPECT_EQ(clip.controls[0].parent, u"");
  EXPECT_EQ(clip.controls[0].page, -1);
  EXPECT_EQ(clip.controls[0].x, 30);
  EXPECT_EQ(clip.controls[0].y, 40);
  EXPECT_EQ(clip.controls[1].parent, u"Panel1");
  // References inside the copy keep the spelling of the source, so a paste has to match them
  // ignoring case when it renames the container.
  EXPECT_EQ(clip.controls[2].parent, u"panel1");
  EXPECT_EQ(clip.controls[2].y, 50);
  EXPECT_TRUE(clip.controls[1].events.empty());
  ASSERT_EQ(clip.controls[1].items.size(), 1u);
  EXPECT_EQ(clip.controls[1].items[0].text, u"Open");
  EXPECT_EQ(clip.controls[1].items[0].handler, u"");
  EXPECT_EQ(clip.controls[1].props, (ValueList{{u"Text", u"Button1", 0}}));

  // A child copied alone comes to the top level.
  const FormDoc alone = ReadText(CopyControlsText(doc, {u"Button1"}));
  EXPECT_EQ(alone.controls[0].parent, u"");
  EXPECT_EQ(alone.controls[0].page, -1);
  EXPECT_EQ(alone.controls[0].x, 10);

  // With nothing to copy the result is an empty string, not a form without controls, so a caller
  // can tell that there is nothing to put on the clipboard.
  EXPECT_EQ(CopyControlsText(doc, {u"Ghost"}), u"");
  EXPECT_EQ(CopyControlsText(doc, {}), u"");
  EXPECT_FALSE(IsControlsText(CopyControlsText(doc, {})));
}

// Two buttons copied at (40, 60) and (100, 60).
std::u16string TwoButtons() {
  FormDoc doc;
  doc.controls = {MakeControl(u"Button1", u"Button", u"", 40, 60, 50, 20),
                  MakeControl(u"Button2", u"Button", u"", 100, 60, 50, 20)};
  return CopyControlsText(doc, {u"Button1", u"Button2"});
}

TEST(OpsClipboard, PastingAtAPointOrBesideTheOriginals) {
  FormDoc dest;
  dest.controls = {MakeControl(u"Button1", u"Button"), MakeControl(u"Panel1", u"Panel")};
  Names pasted;
  // With the flag true, the point is where the corner of the whole group goes: (40, 60) moves to
  // (200, 200), a shift of 160 and 140, so the second button goes from 100 to 260.
  ASSERT_TRUE(PasteControlsText(dest, TwoButtons(), u"", -1, 200, 200, true, pasted));
  // New names are the type and the next free number. Button1 is taken, so the first copy becomes
  // Button2, and the second has to become Button3 although it was called Button2 in the text.
  EXPECT_EQ(pasted, (Names{u"Button2", u"Button3"}));
  EXPECT_EQ(dest.controls[2].x, 200);
  EXPECT_EQ(dest.controls[2].y, 200);
  EXPECT_EQ(dest.controls[3].x, 260);
  EXPECT_EQ(dest.controls[3].y, 200);

  // With the flag false, the same two numbers are an offset from the copied position: 40 + 8 = 48
  // and 60 + 8 = 68. The list of pasted names is replaced and not added to.
  ASSERT_TRUE(PasteControlsText(dest, TwoButtons(), u"Panel1", 0, 8, 8, false, pasted));
  EXPECT_EQ(pasted, (Names{u"Button4", u"Button5"}));
  EXPECT_EQ(dest.controls[4].x, 48);
  EXPECT_EQ(dest.controls[4].y, 68);
  EXPECT_EQ(dest.controls[5].x, 108);
  EXPECT_EQ(dest.controls[5].y, 68);
  EXPECT_EQ(dest.controls[5].parent, u"Panel1");
  EXPECT_EQ(dest.controls[5].page, 0);
}

TEST(OpsClipboard, PastingTwiceGivesNewNamesAndChildrenFollow) {
  const std::u16string text = CopyControlsText(PanelForm(), {u"Panel1"});
  FormDoc dest = PanelForm();
  Names pasted;
  ASSERT_TRUE(PasteControlsText(dest, text, u"", -1, 8, 8, false, pasted));
  ASSERT_TRUE(PasteControlsText(dest, text, u"", -1, 8, 8, false, pasted));
  // The list holds the top-level controls of the last paste only. The buttons inside came along
  // with Panel3 and are not listed, which suits a selection made from it.
  EXPECT_EQ(pasted, (Names{u"Panel3"}));
  EXPECT_EQ(ControlNames(dest), (Names{u"Tabs", u"Panel1", u"Button1", u"Button2", u"Label1", u"Panel2", u"Button3",
                                       u"Button4", u"Panel3", u"Button5", u"Button6"}));
  // The children must point at the copy they came with. If they kept the name Panel1 they would
  // end up in the original panel, which is still in this form.
  EXPECT_EQ(dest.controls[6].parent, u"Panel2");
  EXPECT_EQ(dest.controls[7].parent, u"Panel2");
  EXPECT_EQ(dest.controls[9].parent, u"Panel3");
  EXPECT_EQ(dest.controls[10].parent, u"Panel3");
  // Children keep their place in the container.
  EXPECT_EQ(dest.controls[7].x, 10);
  EXPECT_EQ(dest.controls[7].y, 50);
  // Panel3 is at 30 + 8 = 38. The offset counts from the position in the text, so a second paste
  // does not move on from the first.
  EXPECT_EQ(dest.controls[8].x, 38);
  // No handler travels; a Text equal to the old name takes the new name.
  EXPECT_TRUE(dest.controls[6].events.empty());
  EXPECT_EQ(dest.controls[6].props, (ValueList{{u"Text", u"Button3", 0}}));
}

TEST(OpsClipboard, AChildListedBeforeItsContainerTravelsWithIt) {
  FormDoc src;
  // Child stands before Box in the list, so a copy or paste that reads the list once from top to
  // bottom would meet the child before it knows the container. A and B form a cycle that has
  // nothing to do with Box.
  src.controls = {MakeControl(u"Child", u"Button", u"Box", 5, 6, 50, 20),
                  MakeControl(u"Box", u"Panel", u"", 30, 40, 200, 100), MakeControl(u"A", u"Panel", u"B"),
                  MakeControl(u"B", u"Panel", u"A")};
  const FormDoc clip = ReadText(CopyControlsText(src, {u"Box"}));
  EXPECT_EQ(ControlNames(clip), (Names{u"Child", u"Box"}));
  FormDoc dest;
  Names pasted;
  // Only top-level controls count for the corner, so Box goes from (30, 40) to exactly (100, 100).
  // If the child's (5, 6) counted as well, Box would land on (125, 134).
  ASSERT_TRUE(PasteControlsText(dest, CopyControlsText(src, {u"Box"}), u"", -1, 100, 100, true, pasted));
  EXPECT_EQ(pasted, (Names{u"Panel1"}));
  EXPECT_EQ(ControlNames(dest), (Names{u"Button1", u"Panel1"}));
  // Child was renamed before its container in list order, so its parent has to be set from the
  // finished set of new names.
  EXPECT_EQ(dest.controls[0].parent, u"Panel1");
  EXPECT_EQ(dest.controls[0].x, 5);
  EXPECT_EQ(dest.controls[1].x, 100);
  EXPECT_EQ(dest.controls[1].y, 100);
  // Copying one end of a cycle of parents ends, and takes the other end.
  EXPECT_EQ(ControlNames(ReadText(CopyControlsText(src, {u"A"}))), (Names{u"A", u"B"}));
}

TEST(OpsClipboard, ComponentsAndOrphansLandOnTheForm) {
  FormDoc src;
  src.controls = {MakeControl(u"Timer1", u"Timer", u"", 12, 14, 72, 24),
                  MakeControl(u"Orphan", u"Label", u"Ghost", 20, 22, 100, 24)};
  // Copying would clear the missing parent, so this control is added to the parsed text by hand
  // below to get a parent that the text does not contain.
  src.controls[1].page = 2;
  src.controls[1].props = {{u"Text", u"Hello", 0}};
  FormDoc clip = ReadText(CopyControlsText(src, {u"Timer1"}));
  clip.controls.push_back(src.controls[1]);  // a child whose container is not in the text
  FormDoc dest;
  dest.controls = {MakeControl(u"Panel1", u"Panel")};
  Names pasted;
  // The target is page 1 of Panel1, but a timer is a component and goes to the form itself without
  // a page. It still gets the offset: 12 + 8 = 20.
  ASSERT_TRUE(PasteControlsText(dest, WriteFormToml(clip), u"Panel1", 1, 8, 8, false, pasted));
  EXPECT_EQ(pasted, (Names{u"Timer1"}));
  EXPECT_EQ(dest.controls[1].parent, u"");
  EXPECT_EQ(dest.controls[1].page, -1);
  EXPECT_EQ(dest.controls[1].x, 20);
  EXPECT_EQ(dest.controls[2].name, u"Label1");
  // The control with the missing container also lands on the form. It counts as a child, so it
  // gets no offset, keeps its page number and is not among the pasted names. Its Text differs from
  // its old name, so it stays as written.
  EXPECT_EQ(dest.controls[2].parent, u"");
  EXPECT_EQ(dest.controls[2].page, 2);
  EXPECT_EQ(dest.controls[2].x, 20);
  EXPECT_EQ(dest.controls[2].props, (ValueList{{u"Text", u"Hello", 0}}));
}

TEST(OpsClipboard, BindingsGoWhenTheFormHasNoDataType) {
  FormDoc src;
  src.data_type = u"Customer";
  FormControl box = MakeControl(u"TextBox1", u"TextBox");
  box.bind = u"Name";
  box.required = 1;
  box.minimum = u"1";
  box.maximum = u"9";
  box.max_length = 40;
  box.format = u"upper";
  // No Grid1 is copied along or present in the destinations, so this reference is cleared even
  // where the data bindings stay.
  box.follows = u"Grid1";
  FormControl combo = MakeControl(u"ComboBox1", u"ComboBox");
  combo.items_field = u"Kinds";
  combo.display_field = u"Title";
  combo.value_field = u"Id";
  combo.items.push_back(FormItem{});
  combo.items[0].field = u"Title";
  // The copy is taken after the item was added, so both combo boxes have the same fields and
  // differ in name and in the source of their list only.
  FormControl listed = combo;
  listed.name = u"ComboBox2";
  listed.items_source = u"LoadKinds";
  src.controls = {box, combo, listed};
  const std::u16string text = CopyControlsText(src, {u"TextBox1", u"ComboBox1", u"ComboBox2"});

  FormDoc bound;
  bound.data_type = u"Customer";
  Names pasted;
  ASSERT_TRUE(PasteControlsText(bound, text, u"", -1, 0, 0, false, pasted));
  EXPECT_EQ(bound.controls[0].bind, u"Name");
  EXPECT_EQ(bound.controls[0].max_length, 40);
  EXPECT_EQ(bound.controls[0].follows, u"");
  EXPECT_EQ(bound.controls[1].items_field, u"Kinds");

  FormDoc plain;
  // This form has no data type for the fields to belong to, so the binding and the limits set on
  // the box go, including the numbers, which return to 0.
  ASSERT_TRUE(PasteControlsText(plain, text, u"", -1, 0, 0, false, pasted));
  const FormControl& t = plain.controls[0];
  EXPECT_TRUE(t.bind.empty() && t.bind2.empty() && t.minimum.empty() && t.maximum.empty() && t.format.empty());
  EXPECT_EQ(t.required, 0);
  EXPECT_EQ(t.max_length, 0);
  const FormControl& c1 = plain.controls[1];
  EXPECT_TRUE(c1.items_field.empty() && c1.display_field.empty() && c1.value_field.empty());
  EXPECT_EQ(c1.items[0].field, u"");
  // A list with its own source keeps its fields.
  const FormControl& c2 = plain.controls[2];
  // The field that supplies the list belongs to the form's data and goes. The display and item
  // fields describe what the list's own source delivers, so they still have a meaning here.
  EXPECT_EQ(c2.items_field, u"");
  EXPECT_EQ(c2.items_source, u"LoadKinds");
  EXPECT_EQ(c2.display_field, u"Title");
  EXPECT_EQ(c2.items[0].field, u"Title");
}

TEST(OpsClipboard, ReferencesFollowThePasteOrAreCleared) {
  FormDoc src;
  FormControl menu = MakeControl(u"Menu1", u"PopupMenu");
  FormControl a = MakeControl(u"LabelA", u"Label");
  a.context_menu = u"menu1";  // pasted with it
  FormControl b = MakeControl(u"LabelB", u"Label");
  b.context_menu = u"Shared";  // the destination has one of that name
  b.attach_to = u"Gone";       // nobody there
  FormControl c = MakeControl(u"LabelC", u"Label");
  c.attach_to = u"LabelA";
  src.controls = {menu, a, b, c};
  // Everything in src is copied at once, so each reference can meet one of three cases: its target
  // is pasted too, exists in the destination, or exists in neither.
  const std::u16string text = CopyControlsText(src, {u"Menu1", u"LabelA", u"LabelB", u"LabelC"});

  FormDoc dest;
  dest.controls = {MakeControl(u"Shared", u"PopupMenu"), MakeControl(u"LabelA", u"Label")};
  Names pasted;
  ASSERT_TRUE(PasteControlsText(dest, text, u"", -1, 0, 0, false, pasted));
  EXPECT_EQ(pasted, (Names{u"PopupMenu1", u"Label1", u"Label2", u"Label3"}));
  // The reference was written as menu1 and the control was renamed from Menu1 to PopupMenu1, so it
  // is matched ignoring case and then takes the new name.
  EXPECT_EQ(dest.controls[3].context_menu, u"PopupMenu1");
  EXPECT_EQ(dest.controls[4].context_menu, u"Shared");
  EXPECT_EQ(dest.controls[4].attach_to, u"");
  // The destination has a LabelA of its own, but the LabelA pasted along comes first. Checking the
  // destination first would tie the copy to a stranger of the same name.
  EXPECT_EQ(dest.controls[5].attach_to, u"Label1");

  FormDoc empty;
  // The same LabelB in a form without Shared: whether the reference survives depends on the
  // destination and not on the text.
  ASSERT_TRUE(PasteControlsText(empty, CopyControlsText(src, {u"LabelB"}), u"", -1, 0, 0, false, pasted));
  EXPECT_EQ(empty.controls[0].context_menu, u"");
}

// Enter presses one button of a form and Escape one: a pasted copy of
// either takes the flag only where the form has no such button yet.
TEST(OpsClipboard, APastedCopyNeverMakesASecondDefaultOrCancelButton) {
  FormDoc src;
  FormControl ok = MakeControl(u"btnOK", u"Button");
  ok.props = {{u"Text", u"OK", 0}, {u"Default", u"true", 1}};
  FormControl close = MakeControl(u"btnClose", u"Button");
  close.props = {{u"Cancel", u"true", 1}};
  FormControl panel = MakeControl(u"Panel1", u"Panel");
  FormControl inner = MakeControl(u"btnGo", u"Button", u"Panel1");
  inner.props = {{u"Default", u"true", 1}};
  src.controls = {ok, close};
  const std::u16string buttons = CopyControlsText(src, {u"btnOK", u"btnClose"});

  FormControl otherOk = MakeControl(u"btnYes", u"Button");
  otherOk.props = {{u"Default", u"true", 1}};
  struct Case {
    const char* what;
    std::vector<FormControl> dest;
    // Whether each flag survives is decided on its own, which is why the second case can expect
    // different answers for the two buttons.
    bool keepsDefault, keepsCancel;
  };
  const Case cases[] = {
      {"into the form they came from", {ok, close}, false, false},
      {"into a form with a default button only", {otherOk}, false, true},
      {"into a form without either (a cut and paste)", {MakeControl(u"Label1", u"Label")}, true, true},
  };
  for (const Case& c : cases) {
    FormDoc dest;
    dest.controls = c.dest;
    const size_t before = dest.controls.size();
    Names pasted;
    ASSERT_TRUE(PasteControlsText(dest, buttons, u"", -1, 0, 0, false, pasted)) << c.what;
    ASSERT_EQ(dest.controls.size(), before + 2) << c.what;
    // When the flag goes, the other properties stay, so Text is still there. In a form that has no
    // default button the property list comes through complete.
    EXPECT_EQ(dest.controls[before].props, c.keepsDefault ? ok.props : (ValueList{{u"Text", u"OK", 0}})) << c.what;
    EXPECT_EQ(ValueList_Get(dest.controls[before + 1].props, u"Cancel", u""), c.keepsCancel ? u"true" : u"")
        << c.what;
    // The button that was there first keeps its flag. The paste must settle the conflict on the
    // copy and leave the existing controls as they were.
    for (size_t i = 0; i < before; ++i) EXPECT_EQ(dest.controls[i].props, c.dest[i].props) << c.what;
  }

  // A default button inside a pasted container is a copy as well.
  src.controls = {ok, panel, inner};
  FormDoc same = src;
  Names pasted;
  ASSERT_TRUE(PasteControlsText(same, CopyControlsText(src, {u"Panel1"}), u"", -1, 0, 0, false, pasted));
  ASSERT_EQ(same.controls.size(), 5u);
  EXPECT_EQ(same.controls[4].parent, u"Panel2");
  // The copied button lost its one property although it was pasted as a child, so the check has to
  // cover everything in the text and not just the top-level controls.
  EXPECT_TRUE(same.controls[4].props.empty());
  EXPECT_EQ(ValueList_Get(same.controls[0].props, u"Default", u""), u"true");
}

// The designed tab order of a form stays as it was when controls are
// pasted into it: copies come after the controls beside them, in their own
// order, and a cut coming back takes its place again.
TEST(OpsClipboard, PastedCopiesComeLastInTheTabOrder) {
  auto tabbed = [](std::u16string name, std::u16string type, int32_t index, std::u16string parent = u"") {
    FormControl c = MakeControl(std::move(name), std::move(type), std::move(parent));
    c.tabindex = index;
    return c;
  };
  FormDoc src;
  // The indexes of chkA and chkB run against their order in the list, so a result that follows the
  // list can be told from one that follows the tab order.
  src.controls = {tabbed(u"txtName", u"TextBox", 1), tabbed(u"txtAge", u"TextBox", 2),
                  tabbed(u"btnOK", u"Button", 3), tabbed(u"Panel1", u"Panel", 4),
                  tabbed(u"chkA", u"CheckBox", 2, u"Panel1"), tabbed(u"chkB", u"CheckBox", 1, u"Panel1")};
  FormDoc untabbed;
  // This label has no tab index set, which makes it a form whose order is undesigned. Copies then
  // get none either, and list order decides.
  untabbed.controls = {MakeControl(u"Label1", u"Label")};
  FormDoc emptyPanel = src;
  emptyPanel.controls.push_back(tabbed(u"Panel2", u"Panel", 5));
  struct Case {
    const char* what;
    FormDoc dest;
    Names copied;
    std::u16string parent;
    std::vector<int32_t> pastedIndexes;  // of the pasted controls, in list order
  };
  // The form's highest index is 4, so a copy gets 5. Pasting chkA and chkB gives 6 and 5, as chkB
  // came first in the tab order. In Panel1 the highest is 2, so the copy gets 3, and in an empty
  // container numbering starts at 1. When Panel1 itself is pasted its contents keep 2 and 1, as
  // they form a group of their own.
  const Case cases[] = {
      {"one copy into its own form", src, {u"txtAge"}, u"", {5}},
      {"two copies", src, {u"txtAge", u"txtName"}, u"", {5, 6}},
      {"copies keep their order among themselves", src, {u"chkA", u"chkB"}, u"", {6, 5}},
      {"into a container, after its own controls", src, {u"txtAge"}, u"Panel1", {3}},
      {"into a form whose order is not set: after its controls", untabbed, {u"btnOK"}, u"", {0}},
      {"into an empty container", emptyPanel, {u"btnOK"}, u"Panel2", {1}},
      {"a container's contents keep their order inside it", untabbed, {u"Panel1"}, u"", {0, 2, 1}},
  };
  for (const Case& c : cases) {
    FormDoc dest = c.dest;
    const size_t before = dest.controls.size();
    Names pasted;
    ASSERT_TRUE(PasteControlsText(dest, CopyControlsText(src, c.copied), c.parent, -1, 8, 8, false, pasted))
        << c.what;
    std::vector<int32_t> indexes;
    for (size_t i = before; i < dest.controls.size(); ++i) indexes.push_back(dest.controls[i].tabindex);
    EXPECT_EQ(indexes, c.pastedIndexes) << c.what;
    for (size_t i = 0; i < before; ++i) EXPECT_EQ(dest.controls[i].tabindex, c.dest.controls[i].tabindex) << c.what;
  }

  // Cut off the form and pasted back: the same place in the order.
  FormDoc cut = src;
  // The text must be taken before the control is erased, since a cut is a copy followed by a
  // removal. Index 1 in the list is txtAge.
  const std::u16string text = CopyControlsText(cut, {u"txtAge"});
  cut.controls.erase(cut.controls.begin() + 1);
  Names pasted;
  // With both closing flags true the control comes back as it was: it keeps its name, which is
  // free again, and the index 2 that its removal left open.
  ASSERT_TRUE(PasteControlsText(cut, text, u"", -1, 8, 8, false, pasted, true, true));
  EXPECT_EQ(pasted, (Names{u"txtAge"}));
  EXPECT_EQ(cut.controls.back().tabindex, 2);

  // Cut off the form and pasted into the panel under its name: its old
  // index would tie with chkA's, so it comes after the panel's controls.
  FormDoc moved = src;
  moved.controls.erase(moved.controls.begin() + 1);
  // The last flag is false this time, so the name is kept but the index is given anew: the panel
  // uses 1 and 2, which makes it 3.
  ASSERT_TRUE(PasteControlsText(moved, text, u"Panel1", -1, 8, 8, false, pasted, true, false));
  EXPECT_EQ(pasted, (Names{u"txtAge"}));
  EXPECT_EQ(moved.controls.back().parent, u"Panel1");
  EXPECT_EQ(moved.controls.back().tabindex, 3);
}

TEST(OpsClipboard, RefusedTextsChangeNothing) {
  FormDoc dest = PanelForm();
  const FormDoc before = dest;
  // The list starts with an old name so that the checks below show that a refused paste empties
  // it. A caller must not go on to select controls from an earlier paste.
  Names pasted{u"stale"};
  const std::u16string good = CopyControlsText(PanelForm(), {u"Label1"});
  std::u16string wrongCaption = good;
  // The marker is 15 characters long and its first occurrence is the caption. The longer caption
  // still begins with the marker, so it must be compared as a whole.
  wrongCaption.replace(wrongCaption.find(u"vxEdit controls"), 15, u"vxEdit controls!");
  std::u16string unknownType = good;
  // The search includes the quotes, so it finds the type and not the name Label1, and the 7
  // characters replaced include them too.
  unknownType.replace(unknownType.find(u"\"Label\""), 7, u"\"Widget\"");
  const std::u16string texts[] = {
      u"",
      u"just text",
      u"vxEdit controls",                                      // the marker, but no form file
      u"format = 2\n[form]\ncaption = \"vxEdit controls\"\n",  // a format this version does not read
      wrongCaption,
      unknownType,
      // Made elsewhere: two panels inside each other, and one inside itself
      // (names are compared ignoring case). The form could not be loaded
      // again with them.
      u"format = 1\n[form]\ncaption = \"vxEdit controls\"\n[[control]]\nname = \"p\"\ntype = \"Panel\"\n"
      u"parent = \"q\"\n[[control]]\nname = \"q\"\ntype = \"Panel\"\nparent = \"p\"\n",
      u"format = 1\n[form]\ncaption = \"vxEdit controls\"\n[[control]]\nname = \"Label1\"\ntype = \"Label\"\n"
      u"[[control]]\nname = \"p\"\ntype = \"Panel\"\nparent = \"P\"\n",
  };
  // The same destination is used for every text, so a change left behind by one refusal would also
  // fail the comparisons after it. The last text has a good label before the broken panel: the
  // checks must be done before anything is added.
  for (const std::u16string& text : texts) {
    EXPECT_FALSE(PasteControlsText(dest, text, u"", -1, 0, 0, false, pasted)) << Narrow(text);
    EXPECT_TRUE(pasted.empty());
    EXPECT_EQ(dest, before);
  }
  // A controls text without controls adds nothing and succeeds.
  EXPECT_TRUE(
      PasteControlsText(dest, u"format = 1\n[form]\ncaption = \"vxEdit controls\"\n", u"", -1, 0, 0, true, pasted));
  // Success with an empty list differs from a refusal, which returns false. The point to paste at
  // is also given here, so finding the corner of a group has to cope with no controls.
  EXPECT_TRUE(pasted.empty());
  EXPECT_EQ(dest, before);
}

}  // namespace ops_clipboard_test
}  // namespace vx
