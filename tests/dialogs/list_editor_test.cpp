// The name/value list editor in both modes and the path field, driven
// through real clicks, keys and typed text: entries made by typing, Add
// below the selection, Remove, Up and Down, the remove check, external
// editing, and browsing through the owner's hook.
#include "dialogs/list_editor.h"

#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "dialog_fixture.h"
#include "dialogs/dialog_pages.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace dlgtest {
namespace list_editor_test {

using Names = std::vector<std::u16string>;

struct Calls {
  int changes = 0;
  std::vector<int32_t> edits;
  int checks = 0;
  bool allowRemove = true;
};

void CountChange(void* user, uint32_t) { ++static_cast<Calls*>(user)->changes; }
void RecordEdit(void* user, uint32_t, int32_t row) { static_cast<Calls*>(user)->edits.push_back(row); }
bool CheckRemove(void* user, uint32_t, int32_t) {
  auto* c = static_cast<Calls*>(user);
  ++c->checks;
  return c->allowRemove;
}

class ListEditorTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    form = vxForm_Create(u"lists", 700, 400, owner, 0);
    ASSERT_NE(form, nullptr);
    vxForm_Show(form);
  }
  ListEditor& Make(bool twoColumns, bool external) {
    CreateListEditor(editor, vxForm_Widget(form), form, twoColumns, u"", u"", external);
    editor.onChange = CountChange;
    editor.onEdit = RecordEdit;
    editor.userData = &calls;
    LayoutListEditor(editor, 10, 10, 600, 300);
    Pump();
    return editor;
  }
  VX_FORM* form = nullptr;
  ListEditor editor;
  Calls calls;
};

// The column of buttons is as wide as its longest caption needs in every
// shipped language ("Hinzufügen...", "Nach unten" in German), not cut.
TEST_F(ListEditorTest, ButtonsFitTheirCaptionsInEveryShippedLanguage) {
  vx::RegisterBuiltInDataFiles();
  for (const char16_t* code : {u"en", u"de", u"fr", u"es", u"zh"}) {
    SCOPED_TRACE(vx::U8(code));
    ASSERT_TRUE(vx::ApplyLanguage(code, "").notice.empty());
    ListEditor e;
    CreateListEditor(e, vxForm_Widget(form), form, true, u"", u"", true);
    LayoutListEditor(e, 10, 10, 600, 300);
    for (VX_WIDGET* b : {e.addButton, e.modifyButton, e.removeButton, e.upButton, e.downButton}) {
      ASSERT_NE(b, nullptr);
      int32_t ideal = 0;
      vxButton_GetIdealSize(b, &ideal, nullptr);
      EXPECT_GE(b->width, ideal) << vx::U8(vxButton_GetText(b));
      EXPECT_LE(b->x + b->width, 600) << "inside the editor";
    }
    vxWidget_Destroy(e.container);
  }
  vx::SetLanguage({});
}

TEST_F(ListEditorTest, TypingIntoAnEmptyEditorMakesTheFirstEntry) {
  Make(true, false);
  Focus(editor.nameBox);
  Type(form->Host, "P");
  EXPECT_EQ(editor.names, Names{u"P"});
  EXPECT_EQ(editor.selected, 0);
  Type(form->Host, "ATH");
  EXPECT_EQ(editor.names, Names{u"PATH"});
  EXPECT_EQ(vxTextBox_GetText(editor.nameBox), u"PATH");  // the box keeps what was typed
  EXPECT_EQ(vxListTree_GetItemText(editor.list, 0), u"PATH");
  Focus(editor.valueBox);
  Type(form->Host, "/usr/bin");
  EXPECT_EQ(editor.values, Names{u"/usr/bin"});
  EXPECT_EQ(vxListTree_GetCellText(editor.list, 0, 1), u"/usr/bin");
  EXPECT_EQ(calls.changes, 3);
  // Clearing the name keeps the entry; the pairs leave it out.
  Focus(editor.nameBox);
  for (int i = 0; i < 4; ++i) Key(form->Host, SDLK_BACKSPACE);
  EXPECT_EQ(editor.names, Names{u""});
  EXPECT_TRUE(ListEditorPairs(editor).empty());
}

TEST_F(ListEditorTest, AddInsertsBelowTheSelectionAndFocusesTheNameBox) {
  Make(false, false);
  SetListItems(editor, {u"a", u"b", u"c"});
  EXPECT_EQ(editor.selected, 0);
  Click(editor.addButton);
  EXPECT_EQ(editor.names, (Names{u"a", u"", u"b", u"c"}));
  EXPECT_EQ(editor.selected, 1);
  EXPECT_EQ(vxHost_Focus(form->Host), editor.nameBox);
  EXPECT_EQ(calls.changes, 1);
  Type(form->Host, "new");
  EXPECT_EQ(editor.names[1], u"new");
}

TEST_F(ListEditorTest, RemoveUpAndDownFollowTheSelection) {
  Make(true, false);
  SetListPairs(editor, {{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}});
  SelectListRow(editor, 2);
  EXPECT_EQ(vxTextBox_GetText(editor.valueBox), u"3");
  Click(editor.removeButton);  // the last entry: the new last is selected
  EXPECT_EQ(editor.names, (Names{u"A", u"B"}));
  EXPECT_EQ(editor.selected, 1);
  Click(editor.upButton);
  EXPECT_EQ(editor.names, (Names{u"B", u"A"}));
  EXPECT_EQ(editor.values, (Names{u"2", u"1"}));
  EXPECT_EQ(editor.selected, 0);
  const int before = calls.changes;
  MoveListEntry(editor, -1);  // Up on the first moves nothing but still reports
  EXPECT_EQ(editor.names, (Names{u"B", u"A"}));
  EXPECT_EQ(calls.changes, before + 1);
  SelectListRow(editor, 1);
  MoveListEntry(editor, 1);
  EXPECT_EQ(editor.names, (Names{u"B", u"A"}));
  EXPECT_EQ(calls.changes, before + 2);
  SelectListRow(editor, 0);
  EXPECT_FALSE(vxWidget_IsEnabled(editor.upButton));
  EXPECT_TRUE(vxWidget_IsEnabled(editor.downButton));
  RemoveListEntry(editor);
  RemoveListEntry(editor);
  EXPECT_TRUE(editor.names.empty());
  EXPECT_EQ(editor.selected, -1);
  for (VX_WIDGET* b : {editor.removeButton, editor.upButton, editor.downButton}) EXPECT_FALSE(vxWidget_IsEnabled(b));
}

// Worked by keys: Space on Down, Up and Remove until the button can do no
// more. The button turns grey under the focus; the focus goes to the list,
// which still shows the entry, so Tab goes on from there and the arrows
// still move the selection, instead of the focus going nowhere.
TEST_F(ListEditorTest, AButtonPressedUntilItGreysOutLeavesTheFocusOnTheList) {
  struct Case {
    const char* name;
    bool external;
    Names before;
    int32_t start;                     // the entry selected first
    VX_WIDGET* ListEditor::* button;  // pressed with Space, twice
    Names after;
    int32_t selected;
    VX_WIDGET* ListEditor::* tabbedTo;  // where Tab goes from the list
  } cases[] = {
      {"Down", false, {u"a", u"b", u"c"}, 0, &ListEditor::downButton, {u"b", u"c", u"a"}, 2, &ListEditor::nameBox},
      {"Up", false, {u"a", u"b", u"c"}, 2, &ListEditor::upButton, {u"c", u"a", u"b"}, 0, &ListEditor::nameBox},
      {"Remove", true, {u"a", u"b"}, 0, &ListEditor::removeButton, {}, -1, &ListEditor::addButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListEditor& e = Make(false, c.external);
    SetListItems(e, c.before);
    SelectListRow(e, c.start);
    VX_HOST* h = form->Host;
    Focus(e.*c.button);
    Key(h, SDLK_SPACE);
    EXPECT_EQ(vxHost_Focus(h), e.*c.button) << "one step: the button keeps the focus";
    Key(h, SDLK_SPACE);
    EXPECT_EQ(e.names, c.after);
    EXPECT_EQ(e.selected, c.selected);
    EXPECT_FALSE(vxWidget_IsEnabled(e.*c.button));
    ASSERT_TRUE(vxWidget_Contains(e.list, vxHost_Focus(h))) << "the focus went nowhere";
    if (!c.after.empty()) {
      Key(h, c.selected == 0 ? SDLK_DOWN : SDLK_UP);
      EXPECT_EQ(e.selected, c.selected == 0 ? 1 : c.selected - 1) << "the arrows move the selection";
    }
    Key(h, SDLK_TAB);
    EXPECT_EQ(vxHost_Focus(h), e.*c.tabbedTo);
    vxWidget_Destroy(e.container);
    editor = ListEditor{};
  }
}

TEST_F(ListEditorTest, ARefusingRemoveCheckKeepsTheEntryAndReportsNothing) {
  Make(false, false);
  editor.removeCheck = CheckRemove;
  SetListItems(editor, {u"keep"});
  calls.allowRemove = false;
  Click(editor.removeButton);
  EXPECT_EQ(editor.names, Names{u"keep"});
  EXPECT_EQ(calls.checks, 1);
  EXPECT_EQ(calls.changes, 0);
  calls.allowRemove = true;
  Click(editor.removeButton);
  EXPECT_TRUE(editor.names.empty());
  EXPECT_EQ(calls.changes, 1);
}

TEST_F(ListEditorTest, SetListEntryInsertsAfterTheSelectedEntry) {
  Make(true, true);
  SetListItems(editor, {});
  EXPECT_EQ(editor.selected, -1);
  SetListItems(editor, {u"0", u"1", u"2", u"3", u"4"});
  EXPECT_EQ(editor.selected, 0);
  SelectListRow(editor, 2);
  SetListEntry(editor, -1, u"new", u"-O1");
  EXPECT_EQ(editor.names, (Names{u"0", u"1", u"2", u"new", u"3", u"4"}));
  EXPECT_EQ(editor.selected, 3);
  SetListEntry(editor, 0, u"zero", u"-g");
  EXPECT_EQ(editor.names[0], u"zero");
  EXPECT_EQ(vxListTree_GetCellText(editor.list, 0, 1), u"-g");
  EXPECT_EQ(editor.selected, 0);
  EXPECT_EQ(calls.changes, 2);
  SelectListRow(editor, 9);
  EXPECT_EQ(editor.selected, -1);
  EXPECT_EQ(vxListTree_GetCurSel(editor.list), -1);
}

TEST_F(ListEditorTest, ExternalModeAsksTheOwnerToEdit) {
  Make(true, true);
  EXPECT_EQ(editor.nameBox, nullptr);
  ASSERT_NE(editor.modifyButton, nullptr);
  SetListPairs(editor, {{u"Debug", u"-g"}, {u"Release", u"-O2"}});
  Click(editor.addButton);
  SelectListRow(editor, 1);
  Click(editor.modifyButton);
  // Enter on the current row activates it like a double click.
  Focus(editor.list);
  Key(form->Host, SDLK_RETURN);
  EXPECT_EQ(calls.edits, (std::vector<int32_t>{-1, 1, 1}));
  EXPECT_EQ(calls.changes, 0);
  EXPECT_EQ(editor.names.size(), 2u);
}

std::u16string g_answer;
std::vector<std::u16string> g_asked;
int32_t g_kind = -1;
VX_FORM* g_form = nullptr;

std::u16string Browse(VX_FORM* form, int32_t kind, const std::u16string& current) {
  g_form = form;
  g_kind = kind;
  g_asked.push_back(current);
  return g_answer;
}

void PathChanged(void* user, int32_t tag) { static_cast<Calls*>(user)->changes += tag; }

TEST_F(ListEditorTest, PathFieldBrowsesThroughTheHook) {
  PathField field;
  CreatePathField(field, vxForm_Widget(form), form, Browse, 3, u"vexa on the PATH");
  field.onChange = PathChanged;
  field.userData = &calls;
  field.tag = 1;
  LayoutPathField(field, 10, 10, 400, 28);
  EXPECT_EQ(field.button->width, 36);
  EXPECT_EQ(field.textBox->width, 400 - 36 - 6);
  EXPECT_EQ(vxTextBox_GetCueBannerText(field.textBox), u"vexa on the PATH");
  SetPathFieldText(field, u"/opt/vexa");
  EXPECT_EQ(calls.changes, 0);  // the program's own writes never report
  g_answer = u"";
  Click(field.button);
  EXPECT_EQ(g_asked, Names{u"/opt/vexa"});
  EXPECT_EQ(g_kind, 3);
  EXPECT_EQ(g_form, form);
  EXPECT_EQ(GetPathFieldText(field), u"/opt/vexa");  // nothing chosen: nothing changes
  EXPECT_EQ(calls.changes, 0);
  g_answer = u"/usr/local/bin/vexa";
  Click(field.button);
  EXPECT_EQ(GetPathFieldText(field), u"/usr/local/bin/vexa");
  EXPECT_EQ(calls.changes, 1);
  Focus(field.textBox);
  Type(form->Host, "2");
  EXPECT_EQ(calls.changes, 2);

  PathField plain;
  CreatePathField(plain, vxForm_Widget(form), form, nullptr, 2, u"");
  EXPECT_FALSE(vxWidget_IsEnabled(plain.button));
  BrowsePathField(plain);  // no hook: nothing happens
  EXPECT_EQ(GetPathFieldText(plain), u"");
}

}  // namespace list_editor_test
}  // namespace dlgtest
