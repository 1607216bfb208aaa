// The templates of a newly placed menu bar, popup menu and toolbar, the
// default handler names with Open code, and a label's links as items.
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "design/formdesigner/linkitems.h"
#include "design/formfile/tables.h"
#include "items_fixture.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace itemstest {
namespace items_templates_test {

// Checks the item lists behind the designer's items editor: the entries an empty menu bar, popup
// menu or toolbar starts with, the handler name made for an entry, and a label's links written as
// text and read back. The editor tests share one pattern: Open fills the fixture's editor with a
// kind, items and title, SeedDefaultItems or ShowItem changes it, and a queued button click ends
// RunItemsEditor. The naming and link tests work on plain data and need no dialog. The interface
// language is state shared beyond a single test, so TearDown puts an empty table back before the
// base fixture cleans up.
class ItemTemplatesTest : public ItemsTest {
 protected:
  void TearDown() override {
    vx::SetLanguage(vx::LanguageTable{});
    ItemsTest::TearDown();
  }
};

TEST_F(ItemTemplatesTest, ANewMenuBarStartsWithFileEditAndHelp) {
  Open(vx::ITEMS_MENUBAR, {}, u"MenuBar1");
  vx::SeedDefaultItems(editor);
  const struct {
    const char16_t* text;
    int32_t level;
    const char16_t* key;
  } expected[] = {
      {u"File", 0, u""},         {u"New", 1, u"Primary+N"},  {u"Open...", 1, u"Primary+O"},
      {u"Save", 1, u"Primary+S"}, {u"Save As...", 1, u"Primary+Shift+S"}, {u"-", 1, u""},
      {u"Exit", 1, u""},         {u"Edit", 0, u""},          {u"Undo", 1, u"Primary+Z"},
      {u"Redo", 1, u"Primary+Y"}, {u"-", 1, u""},             {u"Cut", 1, u"Primary+X"},
      {u"Copy", 1, u"Primary+C"}, {u"Paste", 1, u"Primary+V"}, {u"-", 1, u""},
      {u"Select All", 1, u"Primary+A"}, {u"Help", 0, u""},   {u"About", 1, u""},
  };
  // Asserted rather than expected, because the loop below indexes both lists by the length of the
  // expected one and would read past a shorter items list.
  ASSERT_EQ(editor.items.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(editor.items[i].text, expected[i].text);
    EXPECT_EQ(editor.items[i].level, expected[i].level);
    EXPECT_EQ(editor.items[i].key, expected[i].key);
    // Template entries start unbound: no handler name, and -1 for both number and id, the same
    // values that entries read from a label's links text get.
    EXPECT_EQ(editor.items[i].handler, u"");
    EXPECT_EQ(editor.items[i].number, -1);
    EXPECT_EQ(editor.items[i].id, -1);
  }
  // Seeding also selects the first entry and fills the list and the property rows, so the Text box
  // already shows "File" without a ShowItem call.
  EXPECT_EQ(editor.current, 0);
  EXPECT_EQ(vxListTree_GetCount(editor.list), 18);
  EXPECT_EQ(vxListTree_GetCurSel(editor.list), 0);
  EXPECT_EQ(vxTextBox_GetText(Row(u"Text")->editor), u"File");
  // Accepted, the entries are handed back as they are.
  QueueClick(editor.okButton);
  EXPECT_TRUE(vx::RunItemsEditor(editor));
  EXPECT_EQ(editor.items.size(), 18u);
}

TEST_F(ItemTemplatesTest, PopupMenusAndToolbarsHaveTheirOwnTemplates) {
  // The popup template is read straight from its function, so this half needs no editor. It is
  // flat and carries no shortcut keys, unlike the Edit menu of the menu bar with the same words.
  const std::vector<vx::FormItem> popup = vx::DefaultPopupMenuItems();
  std::vector<std::u16string> texts;
  for (const vx::FormItem& item : popup) {
    texts.push_back(item.text);
    EXPECT_EQ(item.level, 0);
    EXPECT_EQ(item.key, u"");
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Cut", u"Copy", u"Paste", u"-", u"Select All"}));

  Open(vx::ITEMS_TOOLBAR, {}, u"Toolbar1");
  vx::SeedDefaultItems(editor);
  const struct {
    const char16_t* kind;
    const char16_t* text;
    const char16_t* glyph;
  } expected[] = {{u"command", u"New", u"Fluent:E4DB"},  {u"command", u"Open", u"Fluent:F42E"},
                  {u"command", u"Save", u"Fluent:F67F"}, {u"separator", u"", u""},
                  {u"command", u"Cut", u"Fluent:F33A"},  {u"command", u"Copy", u"Fluent:F32B"},
                  {u"command", u"Paste", u"Fluent:F2D5"}};
  ASSERT_EQ(editor.items.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(editor.items[i].kind, expected[i].kind);
    EXPECT_EQ(editor.items[i].text, expected[i].text);
    EXPECT_EQ(editor.items[i].glyph, expected[i].glyph);
    EXPECT_EQ(editor.items[i].level, 0);
  }
  // The separator at index 3 has an empty text, so the list shows "---" in its place; the stored
  // item stays empty.
  EXPECT_EQ(vxListTree_GetItemText(editor.list, 3), u"---");
  // The Glyph row shows only the code of the current entry, the first one: "Fluent:E4DB" is
  // stored, "E4DB" is displayed.
  EXPECT_EQ(vxTextBox_GetText(Row(u"Glyph")->editor), u"E4DB");
}

// Seeding needs two things: an empty list and a kind that has a template. One existing entry is
// enough to leave the menu alone, and an empty status bar stays empty with nothing selected.
TEST_F(ItemTemplatesTest, OnlyAnEmptyMenuOrToolbarIsSeeded) {
  Open(vx::ITEMS_MENUBAR, {Item(u"Mine")});
  vx::SeedDefaultItems(editor);
  ASSERT_EQ(editor.items.size(), 1u);
  EXPECT_EQ(editor.items[0].text, u"Mine");
  // The fixture has a single editor, so the first one is closed before Open is called again.
  vx::CloseItemsEditor(editor);
  Open(vx::ITEMS_STATUSBAR, {});
  vx::SeedDefaultItems(editor);
  EXPECT_TRUE(editor.items.empty());
  EXPECT_EQ(editor.current, -1);
}

TEST_F(ItemTemplatesTest, TemplatesSpeakTheInterfaceLanguageOfTheMoment) {
  // Only two texts are translated. The templates look their texts up when they are built, so the
  // table must be set before the Default functions are called; keys and glyphs do not change with
  // the language.
  vx::LanguageTable table;
  table.code = u"de";
  table.texts[u"designer.menu_file"] = u"Datei";
  table.texts[u"designer.tool_open"] = u"\u00D6ffnen";
  vx::SetLanguage(table);
  const std::vector<vx::FormItem> menu = vx::DefaultMenuBarItems();
  EXPECT_EQ(menu[0].text, u"Datei");
  EXPECT_EQ(menu[1].text, u"New");  // no text in the table: the English one
  EXPECT_EQ(menu[1].key, u"Primary+N");
  const std::vector<vx::FormItem> tools = vx::DefaultToolbarItems();
  EXPECT_EQ(tools[1].text, u"\u00D6ffnen");
  EXPECT_EQ(tools[1].glyph, u"Fluent:F42E");
}

// ---- Handler names ------------------------------------------------------------

TEST_F(ItemTemplatesTest, OpenCodeNamesAMenuEntryAfterItsPathAndEndsAccepted) {
  Open(vx::ITEMS_MENUBAR, {}, u"MenuBar2");
  vx::SeedDefaultItems(editor);
  vx::ShowItem(editor, 4);  // "Save As..." under "File"
  // The click is queued before the run so that it is waiting when the editor starts handling
  // events. Open code accepts the dialog as OK does, and also leaves the handler's name in
  // openHandler.
  QueueClick(editor.openCodeButton);
  EXPECT_TRUE(vx::RunItemsEditor(editor));
  EXPECT_EQ(editor.items[4].handler, u"MenuBar2_File_SaveAs");
  EXPECT_EQ(editor.openHandler, u"MenuBar2_File_SaveAs");
  EXPECT_EQ(vxTextBox_GetText(Row(u"Handler")->editor), u"MenuBar2_File_SaveAs");
}

// A default name is the title, the entry's parents in menus, and its own text, joined by
// underscores. Parents are found by walking to lower levels, which may skip one: "Zoom" at level 2
// right below "View" gives Menu1_View_Zoom. Parts with no identifier characters are left out, and
// if none remain the name ends in Item plus the index counted from 1, so index 2 gives
// Menu1_Item3.
TEST_F(ItemTemplatesTest, DefaultHandlerNames) {
  struct Case {
    const char* what;
    const char16_t* title;
    int32_t kind;
    std::vector<vx::FormItem> items;
    int32_t index;
    const char16_t* name;
  };
  std::vector<vx::FormItem> taken = {Item(u"Open"), Item(u"Open"), Item(u"Open")};
  taken[0].handler = u"Tools_open";  // the comparison ignores case
  // With "Tools_open" held by entry 0, entry 1 gets Tools_Open2. Once that is taken too, entry 2
  // moves on to Tools_Open3, so numbering starts at 2 and takes the next free number.
  std::vector<vx::FormItem> twoTaken = taken;
  twoTaken[1].handler = u"Tools_Open2";
  const Case cases[] = {
      {"level 2 under level 1 under level 0", u"Menu1", vx::ITEMS_MENUBAR,
       {Item(u"File"), Item(u"Recent", 1), Item(u"Old", 2), Item(u"Last one", 2)}, 3, u"Menu1_File_Recent_Lastone"},
      {"level 2 right under level 0", u"Menu1", vx::ITEMS_MENUBAR, {Item(u"View"), Item(u"Zoom", 2)}, 1, u"Menu1_View_Zoom"},
      {"own text without identifier characters", u"Menu1", vx::ITEMS_MENUBAR, {Item(u"File"), Item(u"...", 1)}, 1,
       u"Menu1_File"},
      {"a parent without identifier characters", u"Menu1", vx::ITEMS_MENUBAR,
       {Item(u"File"), Item(u"**", 1), Item(u"Go", 2)}, 2, u"Menu1_File_Go"},
      {"no identifier characters anywhere", u"Menu1", vx::ITEMS_POPUPMENU, {Item(u"A"), Item(u"!"), Item(u"?", 1)}, 2,
       u"Menu1_Item3"},
      {"other kinds ignore levels", u"Menu1", vx::ITEMS_TOOLBAR, {Item(u"File"), Item(u"New", 1)}, 1, u"Menu1_New"},
      {"other kinds without identifier characters", u"Menu1", vx::ITEMS_TOOLBAR, {Item(u"File"), Item(u"-", 1)}, 1,
       u"Menu1_Item2"},
      {"not an identifier", u"1Bar", vx::ITEMS_STATUSBAR, {Item(u"Ready")}, 0, u"1Bar_1Bar_Ready"},
      {"second of a name", u"Tools", vx::ITEMS_TOOLBAR, taken, 1, u"Tools_Open2"},
      {"third of a name", u"Tools", vx::ITEMS_TOOLBAR, twoTaken, 2, u"Tools_Open3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name depends only on kind, items and title here, so an editor that was never opened will
    // do.
    vx::ItemsEditor e;
    e.kind = c.kind;
    e.items = c.items;
    e.title = c.title;
    EXPECT_EQ(vx::DefaultItemHandlerName(e, c.index), c.name);
  }
  // Spaces, dots and the accented letters go, while the plain "t" between the accents, the
  // underscore and the digit stay: "SaveAs" + "t" + "_2".
  EXPECT_EQ(vx::IdentifierChars(u"Save As... \u00E9t\u00E9_2"), u"SaveAst_2");
}

TEST_F(ItemTemplatesTest, OpenCodeKeepsAGivenHandlerAndSkipsSeparators) {
  vx::FormItem named = Item(u"Save", 1);
  named.handler = u"  DoSave ";
  Open(vx::ITEMS_MENUBAR, {Item(u"File"), named, Item(u"-", 1)}, u"MenuBar1");
  vx::ShowItem(editor, 2);
  // Called directly rather than through a queued click, because a separator does not end the
  // dialog and the run would have nothing to finish it.
  vx::OpenItemCode(editor);  // a separator: nothing
  EXPECT_FALSE(editor.accepted);
  EXPECT_EQ(editor.openHandler, u"");
  vx::ShowItem(editor, 1);
  QueueClick(editor.openCodeButton);
  EXPECT_TRUE(vx::RunItemsEditor(editor));
  // The item keeps its handler exactly as given, blanks included; only the name handed on in
  // openHandler is trimmed.
  EXPECT_EQ(editor.items[1].handler, u"  DoSave ");
  EXPECT_EQ(editor.openHandler, u"DoSave");
}

// ---- Links ---------------------------------------------------------------------

TEST(LinkItems, LinksTextRoundTrip) {
  // Entries are separated by ";" and the first unescaped "=" parts words from URL. An entry
  // without "=" has words only and an empty URL.
  const std::vector<vx::FormItem> two = vx::ItemsFromLinksText(u"terms=https://example.org/t;help");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].text, u"terms");
  EXPECT_EQ(two[0].url, u"https://example.org/t");
  EXPECT_EQ(two[1].text, u"help");
  EXPECT_EQ(two[1].url, u"");
  EXPECT_EQ(two[1].number, -1);
  EXPECT_EQ(two[1].id, -1);
  EXPECT_EQ(vx::LinksTextFromItems(two), u"terms=https://example.org/t;help");

  // Each row holds the input, the words and URL read from it, and the text written back. Blanks
  // around either part are trimmed, so written can differ from the input. A backslash escapes ";"
  // and "=" in words; in a URL "=" needs no escape but ";" does, since it would end the entry.
  const struct {
    const char16_t* text;
    const char16_t* words;
    const char16_t* url;
    const char16_t* written;
  } cases[] = {
      {u"a\\;b\\=c=x", u"a;b=c", u"x", u"a\\;b\\=c=x"},                      // escaped words come back
      {u"q=https://x.org/?a=1&b=2", u"q", u"https://x.org/?a=1&b=2", u"q=https://x.org/?a=1&b=2"},  // "=" in a URL
      {u"  spaced words  =  https://x.org  ", u"spaced words", u"https://x.org", u"spaced words=https://x.org"},
      {u"back\\\\slash", u"back\\slash", u"", u"back\\\\slash"},
      {u"semi=u\\;v", u"semi", u"u;v", u"semi=u\\;v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(vx::Utf8FromUtf16(c.text));
    const std::vector<vx::FormItem> items = vx::ItemsFromLinksText(c.text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, c.words);
    EXPECT_EQ(items[0].url, c.url);
    EXPECT_EQ(vx::LinksTextFromItems(items), c.written);
    // Reading the written text once more shows that escaping loses nothing: the words come out the
    // same on the second pass.
    EXPECT_EQ(vx::ItemsFromLinksText(vx::LinksTextFromItems(items))[0].text, c.words);
  }
  EXPECT_TRUE(vx::ItemsFromLinksText(u"").empty());
  // An entry with blank words is dropped even when it has a URL, as "=x" does here.
  EXPECT_TRUE(vx::ItemsFromLinksText(u" =x; ;").empty());
  // Blank words are dropped when written; all blank gives an empty text.
  std::vector<vx::FormItem> blanks = {Item(u"  "), Item(u"kept"), Item(u"")};
  // A URL does not save an entry whose words are blank; it is dropped along with them.
  blanks[0].url = u"https://lost";
  EXPECT_EQ(vx::LinksTextFromItems(blanks), u"kept");
  // Removing "kept" at index 1 leaves just the two blank entries.
  blanks.erase(blanks.begin() + 1);
  EXPECT_EQ(vx::LinksTextFromItems(blanks), u"");
}

}  // namespace items_templates_test
}  // namespace itemstest
