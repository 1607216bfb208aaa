// Keeping a form and its user half in step: which handlers a form uses, the
// handlers an items edit leaves behind, renames through the code-behind and
// unbinding handlers whose sub the user deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "design/codebehind/instep.h"
#include "tests/design/formgen/form_fixtures.h"

namespace vx {
namespace instep_test {

// Sets only the caption and the handler; the two arguments between them stay at 0 and empty, since
// the tests here compare nothing else of an item.
FormItem HandledItem(std::u16string text, std::u16string handler) {
  return Item(std::move(text), 0, u"", std::move(handler));
}

// InitFormDoc runs before the document is handed out, so each test adds its bindings to an
// initialized form and shares no state with the others.
FormDoc EmptyForm() {
  FormDoc doc;
  InitFormDoc(doc);
  return doc;
}

TEST(IsHandlerUsed, LooksAtFormAndControlBindingsAndItemsButNotOrphans) {
  FormDoc form = EmptyForm();
  ValueList_Set(form.events, u"Load", u"Form_Load", 0);
  FormControl button = Control(u"Button1", u"Button");
  ValueList_Set(button.events, u"Click", u"Button1_Click", 0);
  FormControl menu = Control(u"MenuBar1", u"MenuBar");
  menu.items.push_back(HandledItem(u"Open", u"mnuOpen_Command"));
  form.controls = {button, menu};
  form.orphans.push_back({u"Old_Click", u""});
  // Handler names compare without regard to case: form_load finds the binding stored as Form_Load.
  EXPECT_TRUE(IsHandlerUsed(form, u"form_load"));
  EXPECT_TRUE(IsHandlerUsed(form, u"BUTTON1_CLICK"));
  EXPECT_TRUE(IsHandlerUsed(form, u"mnuOpen_Command"));
  // An orphan is a handler the form remembers without any binding, so being in that list doesn't
  // count as use.
  EXPECT_FALSE(IsHandlerUsed(form, u"Old_Click"));
  // Button1 is a control's name and only the front part of Button1_Click; a match needs the whole
  // handler name.
  EXPECT_FALSE(IsHandlerUsed(form, u"Button1"));
  EXPECT_FALSE(IsHandlerUsed(EmptyForm(), u"Form_Load"));
}

TEST(ItemHandlerChanges, PairsDroppedHandlersWithTheirSuccessorsByText) {
  FormDoc after = EmptyForm();
  FormControl other = Control(u"Button1", u"Button");
  ValueList_Set(other.events, u"Click", u"SharedHandler", 0);
  after.controls.push_back(other);
  FormControl menu = Control(u"Menu1", u"MenuBar");

  // "openold" repeats OpenOld in other case and must not give a second change. "sharedhandler"
  // leaves the items but stays bound to Button1's Click, and Plain never had a handler, so neither
  // is reported.
  const std::vector<FormItem> before = {HandledItem(u"Open", u"OpenOld"), HandledItem(u"Save", u"SaveOld"),
                                        HandledItem(u"Close", u"CloseOld"), HandledItem(u"Shared", u"sharedhandler"),
                                        HandledItem(u"Again", u"openold"), HandledItem(u"Plain", u"")};
  // Reordered, one text edited, one item gone.
  const std::vector<FormItem> edited = {HandledItem(u"Save", u"SaveNew"), HandledItem(u"Open", u"OpenNew"),
                                        HandledItem(u"Close it", u"CloseNew"), HandledItem(u"Shared", u"")};
  // The form passed in is the one after the edit, so it has to hold the new items as well; it
  // decides which old handlers are still bound somewhere.
  menu.items = edited;
  after.controls.push_back(menu);

  const std::vector<HandlerChange> changes = ItemHandlerChanges(before, edited, after);
  // Six old items come down to three changes, in the order of the old list. ASSERT stops the test
  // here if the count is off, before the indexing below could run past the end.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].dropped, u"OpenOld");
  EXPECT_EQ(changes[0].successor, u"OpenNew");
  EXPECT_EQ(changes[1].dropped, u"SaveOld");
  EXPECT_EQ(changes[1].successor, u"SaveNew");
  // The item at the same place now reads "Close it", so no edited item has the text "Close".
  // Position alone makes no pair, and the successor stays empty.
  EXPECT_EQ(changes[2].dropped, u"CloseOld");
  EXPECT_EQ(changes[2].successor, u"");
}

TEST(ItemHandlerChanges, PrefersTheItemAtTheSamePlaceAndSkipsHandlersStillBound) {
  FormDoc after = EmptyForm();
  const std::vector<FormItem> before = {HandledItem(u"Go", u"A"), HandledItem(u"Go", u"B")};
  const std::vector<FormItem> edited = {HandledItem(u"Go", u"A2"), HandledItem(u"Go", u"B2")};
  FormControl bar = Control(u"Bar", u"Toolbar");
  bar.items = edited;
  after.controls.push_back(bar);
  std::vector<HandlerChange> changes = ItemHandlerChanges(before, edited, after);
  ASSERT_EQ(changes.size(), 2u);
  // Both items read "Go", so text can't tell them apart. B was at index 1 and pairs with B2 there,
  // not with A2, the first match.
  EXPECT_EQ(changes[1].successor, u"B2");

  // A handler that lives on in an item of the edited list is no change.
  after.controls[0].items = {HandledItem(u"Go", u"a")};
  // A lives on as "a" and is skipped. B was at index 1, where the shorter list has nothing, so it
  // falls back to the item with the same text at index 0.
  changes = ItemHandlerChanges(before, after.controls[0].items, after);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].dropped, u"B");
  EXPECT_EQ(changes[0].successor, u"a");
}

// The form already carries the new name and the binding btnOK_Click. That binding is what lets
// Button1_Click become btnOK_Click, while Button1_Paint stays because the form has no btnOK_Paint.
TEST(RenameInCodeBehind, RenamesAControlAndTheHandlersBuiltOnItsName) {
  FormDoc form = EmptyForm();
  FormControl button = Control(u"btnOK", u"Button");
  ValueList_Set(button.events, u"Click", u"btnOK_Click", 0);
  form.controls.push_back(button);
  // A name after a dot changes only behind Form or this, even with spaces around the dot;
  // other.Button1 and f().Button1 belong to something else. Comments and strings stay as they are,
  // and the scan has to find their true end: a doubled quote doesn't close a string, nor does \"
  // in a string opened with !.
  const std::u16string code =
      u"#module \"frmMain\"\r\n"
      u"\r\n"
      u"sub Form.Button1_Click( )\r\n"
      u"    Button1.Text = x\r\n"
      u"    this.Button1.Enabled = true\r\n"
      u"    Form . Button1.Visible = false\r\n"
      u"    other.Button1 = Button10\r\n"
      u"    f().Button1 = 1\r\n"
      u"    Button1_Paint = 2\r\n"
      u"    ' Button1 is the OK button\r\n"
      u"    s = \"Button1 \"\"Button1\"\"\" & Button1\r\n"
      u"    t = !\"\\\"Button1\" & BUTTON1\r\n"
      u"    /' Button1 '/ Button1\r\n"
      u"    rem Button1\r\n"
      u"    x = 3Button1\r\n"
      u"end sub\r\n";
  // The result has plain \n line ends although the input had \r\n. BUTTON1 matches too and takes
  // on the spelling of the new name.
  EXPECT_EQ(RenameInCodeBehind(code, u"Button1", u"btnOK", form),
            u"#module \"frmMain\"\n"
            u"\n"
            u"sub Form.btnOK_Click( )\n"
            u"    btnOK.Text = x\n"
            u"    this.btnOK.Enabled = true\n"
            u"    Form . btnOK.Visible = false\n"
            u"    other.Button1 = Button10\n"
            u"    f().Button1 = 1\n"
            u"    Button1_Paint = 2\n"
            u"    ' Button1 is the OK button\n"
            u"    s = \"Button1 \"\"Button1\"\"\" & btnOK\n"
            u"    t = !\"\\\"Button1\" & btnOK\n"
            u"    /' Button1 '/ btnOK\n"
            u"    rem btnOK\n"
            u"    x = 3btnOK\n"
            u"end sub\n");
}

// With no bindings to consult, Button1_Click is just a different identifier and stays, though it
// begins with the old name.
TEST(RenameInCodeBehind, WithAnEmptyFormRenamesOnlyTheExactName) {
  EXPECT_EQ(RenameInCodeBehind(u"Button1 BUTTON1 Button1_Click", u"Button1", u"Btn", EmptyForm()),
            u"Btn Btn Button1_Click");
  // A handler rename: the sub's name is the identifier itself.
  EXPECT_EQ(RenameInCodeBehind(u"sub Form.OldName( )\nend sub\n", u"oldname", u"NewName", EmptyForm()),
            u"sub Form.NewName( )\nend sub\n");
}

TEST(RenameInCodeBehind, LeavesEverythingFromAnUnclosedCommentOrStringAlone) {
  EXPECT_EQ(RenameInCodeBehind(u"A = 1\n/' A\nA = 2\n", u"A", u"B", EmptyForm()), u"B = 1\n/' A\nA = 2\n");
  // An open string runs on past the line break, so the A on the second line is still inside it.
  EXPECT_EQ(RenameInCodeBehind(u"A = \"A\nA", u"A", u"B", EmptyForm()), u"B = \"A\nA");
  // The text ends right after a backslash in an escaped string, so there is no next character to
  // skip; the input must come back unchanged.
  EXPECT_EQ(RenameInCodeBehind(u"x = !\"\\", u"A", u"B", EmptyForm()), u"x = !\"\\");
}

TEST(UnbindMissingHandlers, ChangesNothingWhenEverySubIsThere) {
  FormDoc form = EmptyForm();
  ValueList_Set(form.events, u"Load", u"Form_Load", 0);
  FormControl button = Control(u"Button1", u"Button");
  ValueList_Set(button.events, u"Click", u"Button1_Click", 0);
  form.controls.push_back(button);
  form.orphans.push_back({u"Kept", u""});
  // A sub with an empty body counts as present, and button1_click satisfies the binding
  // Button1_Click.
  const std::u16string code =
      u"sub Form.Form_Load( )\nend sub\nsub Form.button1_click( )\nend sub\nsub Form.Kept( )\n  x = 1\nend sub\n";
  const UnboundHandlers result = UnbindMissingHandlers(form, code);
  EXPECT_FALSE(result.changed);
  EXPECT_TRUE(result.names.empty());
  EXPECT_EQ(form.events.size(), 1u);
  EXPECT_EQ(form.orphans.size(), 1u);
}

TEST(UnbindMissingHandlers, RemovesEveryBindingOfADeletedSub) {
  FormDoc form = EmptyForm();
  ValueList_Set(form.events, u"Load", u"Form_Load", 0);
  ValueList_Set(form.events, u"Close", u"Gone_Close", 0);
  FormControl button = Control(u"Button1", u"Button");
  ValueList_Set(button.events, u"Click", u"Button1_Click", 0);
  ValueList_Set(button.events, u"GotFocus", u"Kept_Focus", 0);
  ValueList_Set(button.events, u"DoubleClick", u"Button1_Click", 0);
  FormControl menu = Control(u"Menu1", u"MenuBar");
  // The item without a handler has nothing to look up and must not be reported as missing.
  menu.items = {HandledItem(u"Open", u"Open_Command"), HandledItem(u"Save", u"Save_Command"), HandledItem(u"-", u"")};
  form.controls = {button, menu};
  form.orphans = {{u"Orphan1", u""}, {u"Orphan2", u"byval e as int32"}};
  const std::u16string code =
      u"sub Form.Form_Load( )\nend sub\nsub Form.Kept_Focus( )\nend sub\nsub Form.Save_Command( )\nend sub\n"
      u"sub Form.Orphan2( byval e as int32 )\n  x = 1\nend sub\n";

  const UnboundHandlers result = UnbindMissingHandlers(form, code);
  EXPECT_TRUE(result.changed);
  // Names come from the form's events first, then from each control in turn. Button1_Click is
  // listed twice, once for Click and once for DoubleClick; Orphan1 is dropped but not listed.
  EXPECT_EQ(result.names, (std::vector<std::u16string>{u"Gone_Close", u"Button1_Click", u"Button1_Click",
                                                       u"Open_Command"}));
  ASSERT_EQ(form.events.size(), 1u);
  EXPECT_EQ(form.events[0].key, u"Load");
  ASSERT_EQ(form.controls[0].events.size(), 1u);
  EXPECT_EQ(form.controls[0].events[0].key, u"GotFocus");
  // An event binding is erased from its list, but an item stays in place with its handler cleared,
  // so Save keeps index 1.
  EXPECT_EQ(form.controls[1].items[0].handler, u"");
  EXPECT_EQ(form.controls[1].items[1].handler, u"Save_Command");
  ASSERT_EQ(form.orphans.size(), 1u);
  EXPECT_EQ(form.orphans[0].handler, u"Orphan2");
}

// An orphan has no binding to report, so names stays empty while changed is true. Callers can't
// tell from names alone whether the form was altered.
TEST(UnbindMissingHandlers, DropsAnOrphanWithoutListingIt) {
  FormDoc form = EmptyForm();
  form.orphans = {{u"Orphan1", u""}};
  const UnboundHandlers result = UnbindMissingHandlers(form, u"");
  EXPECT_TRUE(result.changed);
  EXPECT_TRUE(result.names.empty());
  EXPECT_TRUE(form.orphans.empty());
}

// Valid indices run from 0 to size - 1, so both -1 and 3, the size itself, leave the list alone. A
// removal keeps the order of the rest.
TEST(RemoveOrphanAt, IgnoresIndicesOutsideTheList) {
  std::vector<OrphanHandler> orphans = {{u"A", u""}, {u"B", u""}, {u"C", u""}};
  RemoveOrphanAt(orphans, -1);
  RemoveOrphanAt(orphans, 3);
  EXPECT_EQ(orphans.size(), 3u);
  RemoveOrphanAt(orphans, 1);
  ASSERT_EQ(orphans.size(), 2u);
  EXPECT_EQ(orphans[0].handler, u"A");
  EXPECT_EQ(orphans[1].handler, u"C");
}

}  // namespace instep_test
}  // namespace vx
