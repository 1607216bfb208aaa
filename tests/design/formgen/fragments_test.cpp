// The fragment generators one by one: command ids, menu nesting, the item
// code of bars, lists and grids, thunks, control creation, list fills and
// binding pieces, each expected text written from the generator's rules.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/formgen.h"
#include "tests/design/formgen/form_fixtures.h"

namespace vx {
namespace fragments_test {

// Checks the text that the form generator writes, from single fragments up to whole design files,
// for small forms built in memory. The helpers run one generator on a form and return its output
// as UTF-8; whole files come from GenerateFormDesign and are searched for the lines of interest.
// An exact comparison pins down the complete fragment, while a substring search proves only that
// the lines are present, or absent. Controls are addressed by their position in form.controls, and
// that order also decides command ids and creation numbers, so reordering a form's controls
// changes the expected text.
std::string Items(const FormDoc& form, int32_t index) {
  std::u16string out;
  GenerateItemsCode(form, index, out);
  return U8(out);
}

std::string ControlCode(const FormDoc& form, int32_t index) {
  ControlSizes sizes;
  ComputeControlSizes(form, sizes);
  std::u16string out;
  GenerateControlCode(form, FormTree(form), index, sizes, out);
  return U8(out);
}

// Thunks are generated for the form as a whole, so a test picks out one control's part by
// searching the result.
std::string Thunks(const FormDoc& form) {
  std::u16string out;
  GenerateEventThunks(form, out);
  return U8(out);
}

// A plain substring search: a part that spans several lines also proves that those lines are
// adjacent and in that order. In a negative check a short part is the stricter one, since it rules
// out more text.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// An id is 1000 plus the number of items in the controls before, plus the item's own index.
// Entries of a combo box count although they are no commands: 3 combo entries and 5 toolbar
// buttons precede the menu, so File gets 1000 + 3 + 5 + 0 = 1008.
TEST(FormGenItems, CommandIdsCountTheItemsOfEveryEarlierControl) {
  FormDoc form;
  FormControl combo = Control(u"cbo", u"ComboBox");
  combo.items = {Item(u"a"), Item(u"b"), Item(u"c")};
  FormControl tools = Control(u"tb", u"Toolbar");
  for (int i = 0; i < 5; ++i) tools.items.push_back(Item(u"t"));
  FormControl bar = Control(u"mnu", u"MenuBar");
  bar.items = {Item(u"File")};
  form.controls = {combo, tools, bar};
  EXPECT_EQ(CommandId(form, 2, 0), 1008);
  // File has no deeper item after it, so it goes straight onto the bar and no drop-down is
  // created. The menus_ array is declared all the same.
  EXPECT_EQ(Items(form, 2), "    scope\n        dim as VX_MENU ptr menus_( 0 to 2 )\n"
                            "        vxMenuBar_AddItem( mnu.Handle, \"File\", 1008 )\n    end scope\n");
  // A menu without items writes nothing at all.
  form.controls[2].items.clear();
  EXPECT_EQ(Items(form, 2), "");
}

TEST(FormGenItems, MenuBarAndPopupMenuNesting) {
  FormDoc form;
  FormControl bar = Control(u"mnu", u"MenuBar");
  // Nesting is given by the level numbers alone, in list order: an item belongs to the nearest
  // earlier item of a lower level. Notes at level 2 therefore becomes the submenu of Recent, and
  // Exit at level 1 returns to the File menu.
  bar.items = {Item(u"File"),      Item(u"Open", 1, u"Ctrl+O"), Item(u"-", 1), Item(u"Recent", 1),
               Item(u"Notes", 2),  Item(u"Exit", 1),            Item(u"Help", 0, u"F1")};
  form.controls = {bar};
  // On a menu bar, level 0 sits on the bar itself, so level 1 fills menus_( 0 ) and level 2 fills
  // menus_( 1 ). A submenu is created right after its parent entry, because the link needs the
  // parent's id. The separator takes no id in the text but still uses up 1002, so Recent is 1003.
  // Help's F1 gets no key label on the bar.
  EXPECT_EQ(Items(form, 0), R"(    scope
        dim as VX_MENU ptr menus_( 0 to 2 )
        menus_( 0 ) = vxPopupMenu_Create( vxForm_Host( Handle ) )
        vxMenuBar_SetDropDown( mnu.Handle, vxMenuBar_AddItem( mnu.Handle, "File", 1000 ), menus_( 0 ) )
        vxPopupMenu_AddItem( menus_( 0 ), 1001, "Open", KeyLabel_( "Ctrl+O" ) )
        vxPopupMenu_AddSeparator( menus_( 0 ) )
        vxPopupMenu_AddItem( menus_( 0 ), 1003, "Recent" )
        menus_( 1 ) = vxPopupMenu_Create( vxForm_Host( Handle ) )
        vxPopupMenu_SetItemSubMenu( menus_( 0 ), 1003, menus_( 1 ) )
        vxPopupMenu_AddItem( menus_( 1 ), 1004, "Notes" )
        vxPopupMenu_AddItem( menus_( 0 ), 1005, "Exit" )
        vxMenuBar_AddItem( mnu.Handle, "Help", 1006 )
    end scope
)");
  // The same items now serve as a context menu, where level 0 already lies inside a menu.
  form.controls[0].type = u"PopupMenu";
  form.controls[0].items[1].key.clear();
  // Each level moves one menu deeper than on the bar: level 0 fills menus_( 0 ), which is fetched
  // from the control and not created, and level 2 reaches menus_( 2 ). The ids stay as before.
  // Help now shows its F1 label, and Open, whose key was cleared, shows none.
  EXPECT_EQ(Items(form, 0), R"(    scope
        dim as VX_MENU ptr menus_( 0 to 2 )
        menus_( 0 ) = vxContextMenu_GetMenu( mnu.Handle )
        vxPopupMenu_AddItem( menus_( 0 ), 1000, "File" )
        menus_( 1 ) = vxPopupMenu_Create( vxForm_Host( Handle ) )
        vxPopupMenu_SetItemSubMenu( menus_( 0 ), 1000, menus_( 1 ) )
        vxPopupMenu_AddItem( menus_( 1 ), 1001, "Open" )
        vxPopupMenu_AddSeparator( menus_( 1 ) )
        vxPopupMenu_AddItem( menus_( 1 ), 1003, "Recent" )
        menus_( 2 ) = vxPopupMenu_Create( vxForm_Host( Handle ) )
        vxPopupMenu_SetItemSubMenu( menus_( 1 ), 1003, menus_( 2 ) )
        vxPopupMenu_AddItem( menus_( 2 ), 1004, "Notes" )
        vxPopupMenu_AddItem( menus_( 1 ), 1005, "Exit" )
        vxPopupMenu_AddItem( menus_( 0 ), 1006, "Help", KeyLabel_( "F1" ) )
    end scope
)");
}

// The generated array has slots 0 to 2, so an item needing a fourth menu must be dropped; writing
// menus_( 3 ) would index past the array's end.
TEST(FormGenItems, MenuItemsDeeperThanTheThreeMenuLevelsAreLeftOut) {
  FormDoc form;
  FormControl bar = Control(u"mnu", u"MenuBar");
  bar.items = {Item(u"File"), Item(u"A", 1), Item(u"B", 2), Item(u"C", 3), Item(u"D", 4), Item(u"E", 3)};
  form.controls = {bar};
  const std::string text = Items(form, 0);
  // D at level 4 is skipped, yet it keeps its place in the count: C is 1003 and E is 1005, not
  // 1004. E follows C directly in menus_( 2 ), so leaving out D does not disturb the menu that is
  // still open.
  EXPECT_TRUE(Has(text, "        vxPopupMenu_AddItem( menus_( 1 ), 1002, \"B\" )\n"
                        "        menus_( 2 ) = vxPopupMenu_Create( vxForm_Host( Handle ) )\n"
                        "        vxPopupMenu_SetItemSubMenu( menus_( 1 ), 1002, menus_( 2 ) )\n"
                        "        vxPopupMenu_AddItem( menus_( 2 ), 1003, \"C\" )\n"
                        "        vxPopupMenu_AddItem( menus_( 2 ), 1005, \"E\" )\n    end scope\n"));
  EXPECT_FALSE(Has(text, "menus_( 3 )"));
  form.controls[0].type = u"PopupMenu";
  // A context menu uses up one slot for level 0, so its limit comes one level earlier: C at level
  // 3 fitted the bar's menus_( 2 ) but is left out here.
  EXPECT_FALSE(Has(Items(form, 0), "menus_( 3 )"));
  EXPECT_FALSE(Has(Items(form, 0), "\"C\""));
}

TEST(FormGenItems, OnlyALoneDashIsASeparatorAndItemIdsNameTheTextKeys) {
  FormDoc form;
  form.translate = 1;
  form.module_name = u"frm";
  FormControl ctx = Control(u"ctx", u"PopupMenu");
  // With translation on, a text is wrapped in a lookup keyed by form module, control name and
  // item. An item's own id, when set, takes the place of its position in that key.
  FormItem seven = Item(u"Cut");
  seven.id = 7;
  ctx.items = {Item(u" - "), Item(u"--"), seven};
  form.controls = {ctx};
  const std::string text = Items(form, 0);
  // A dash with blanks around it and a double dash are ordinary entries, with their text kept
  // exactly as typed; blanks are not trimmed before the separator test.
  EXPECT_TRUE(Has(text, "vxPopupMenu_AddItem( menus_( 0 ), 1000, vxForms_Tr( \"frm.ctx.0\", \" - \" ) )"));
  EXPECT_TRUE(Has(text, "vxPopupMenu_AddItem( menus_( 0 ), 1001, vxForms_Tr( \"frm.ctx.1\", \"--\" ) )"));
  // Cut stands at position 2 but has id 7, so its text key ends in 7 while its command id still
  // comes from the position: 1000 + 2 = 1002.
  EXPECT_TRUE(Has(text, "vxPopupMenu_AddItem( menus_( 0 ), 1002, vxForms_Tr( \"frm.ctx.7\", \"Cut\" ) )"));
}

TEST(FormGenItems, BarsListsAndColumns) {
  FormDoc form;
  FormControl tb = Control(u"tb", u"Toolbar");
  FormItem toggle = Item(u"Bold");
  toggle.kind = u"toggle";
  toggle.glyph = u"Icons:E8DD";
  tb.items = {Item(u"New"), toggle};
  FormControl sb = Control(u"sb", u"StatusBar");
  FormItem wide = Item(u"Ready");
  wide.width = 120;
  wide.stretch = 1;
  sb.items = {Item(u"One"), wide};
  FormControl ip = Control(u"ip", u"IconPanel");
  FormItem cmd = Item(u"");
  cmd.kind = u"command";
  ip.items = {Item(u"x"), cmd};
  FormControl tabs = Control(u"bar", u"TabBar");
  FormItem glyphTab = Item(u"Two");
  glyphTab.glyph = u"\u2605";
  tabs.items = {Item(u"One"), glyphTab};
  FormControl list = Control(u"lst", u"CheckedList");
  list.items = {Item(u"a")};
  FormControl tree = Control(u"tree", u"ListTree");
  FormItem named = Item(u"Name");
  named.width = 80;
  tree.items = {named, Item(u"City")};
  FormControl viewer = Control(u"rv", u"ReportViewer");
  viewer.items = {Item(u"Total")};
  // Seven controls share one form so that the ids show the running count: the toolbar takes 1000
  // and 1001, the status bar's two panels use up 1002 and 1003, and the icon panel starts at 1004.
  form.controls = {tb, sb, ip, tabs, list, tree, viewer};
  // An item without a kind is a command on a toolbar. A glyph given as a font name and hex code
  // becomes a wchr call with that code, here &hE8DD.
  EXPECT_EQ(Items(form, 0), "    vxToolbar_AddItem( tb.Handle, TBR_KIND_COMMAND, \"\", \"New\", 1000 )\n"
                            "    vxToolbar_AddItem( tb.Handle, TBR_KIND_TOGGLE, wchr( &hE8DD ), \"Bold\", 1001 )\n");
  // Panels are addressed by position and not by id. Width and stretch are separate calls after the
  // panel has been added, written only for the panel that sets them.
  EXPECT_EQ(Items(form, 1), "    vxStatusBar_AddPanel( sb.Handle, \"One\" )\n"
                            "    vxStatusBar_AddPanel( sb.Handle, \"Ready\" )\n"
                            "    vxStatusBar_SetPanelWidth( sb.Handle, 1, 120 )\n"
                            "    vxStatusBar_SetPanelExpand( sb.Handle, 1, true )\n");
  // The default kind differs from the toolbar's: an icon panel item without a kind is a toggle,
  // and a command must be named. The text x does not appear, since the call passes a glyph and an
  // id.
  EXPECT_EQ(Items(form, 2), "    vxIconPanel_AddItem( ip.Handle, IP_KIND_TOGGLE, \"\", 1004 )\n"
                            "    vxIconPanel_AddItem( ip.Handle, IP_KIND_COMMAND, \"\", 1005 )\n");
  // A glyph typed as the character itself is written as a string literal, unlike the hex form that
  // turns into a wchr call. It is set by tab index once the tab exists.
  EXPECT_EQ(Items(form, 3), "    vxTabBar_AddTab( bar.Handle, \"One\" )\n"
                            "    vxTabBar_AddTab( bar.Handle, \"Two\" )\n"
                            "    vxTabBar_SetGlyph( bar.Handle, 1, \"\u2605\" )\n");
  EXPECT_EQ(Items(form, 4), "    vxCheckedList_AddItem( lst.Handle, \"a\" )\n");
  // A column without a width gets 100, for the list tree as well as for the report viewer's
  // fields.
  EXPECT_EQ(Items(form, 5), "    vxListTree_AddColumn( tree.Handle, \"Name\", 80 )\n"
                            "    vxListTree_AddColumn( tree.Handle, \"City\", 100 )\n");
  EXPECT_EQ(Items(form, 6), "    vxReportViewer_AddField( rv.Handle, \"Total\", 100 )\n");
}

TEST(FormGenItems, DataGridColumnsAndTheirSettings) {
  FormDoc form;
  FormControl grid = Control(u"dg", u"DataGrid");
  FormItem plain = Item(u"Name");
  plain.field = u"Name";
  plain.width = 150;
  FormItem call = Item(u"Total");
  call.kind = u"number";
  // The field is a method call with a trailing blank. A call's result cannot be assigned to, so
  // the column has to come out read-only although read_only is not set, and the blank must not
  // hide the closing parenthesis.
  call.field = u"Total( ) ";
  FormItem aligned = Item(u"Qty");
  aligned.read_only = 1;
  aligned.align = u"right";
  aligned.summary = u"sum";
  aligned.mask_kind = u"numeric";
  aligned.mask = u"999";
  // A mask kind without a mask text has no effect: the expected text for Note is the bare column
  // line.
  FormItem maskKindOnly = Item(u"Note");
  maskKindOnly.mask_kind = u"date";
  grid.items = {plain, call, aligned, maskKindOnly};
  form.controls = {grid};
  // A column that is merely read-only gets the short SetColumnReadOnly call. Once alignment,
  // summary or mask is set as well, the settings go into one record that is read, changed and
  // written back, so values the form does not mention survive; readOnly then travels in that
  // record. Column numbers are positions: Total is 1 and Qty is 2.
  EXPECT_EQ(Items(form, 0), R"(    vxDataGrid_AddColumnEx( dg.Handle, "Name", VXDG_COL_TEXT, 150 )
    vxDataGrid_AddColumnEx( dg.Handle, "Total", VXDG_COL_NUMBER, 100 )
    vxDataGrid_SetColumnReadOnly( dg.Handle, 1, true )
    vxDataGrid_AddColumnEx( dg.Handle, "Qty", VXDG_COL_TEXT, 100 )
    scope
        dim as VXDATAGRID_COLUMN c_
        vxDataGrid_GetColumnInfo( dg.Handle, 2, c_ )
        c_.align = VXDG_ALIGN_RIGHT
        c_.readOnly = true
        c_.summary = VXDG_SUM_SUM
        c_.maskKind = vxMask.VXMASK_NUMERIC
        c_.mask = "999"
        vxDataGrid_SetColumnInfo( dg.Handle, 2, c_ )
    end scope
    vxDataGrid_AddColumnEx( dg.Handle, "Note", VXDG_COL_TEXT, 100 )
)");
}

// Toolbars report a command id and status bars a panel position, so the two thunks select on
// different numbers. The combo box's 4 entries move the toolbar's first id to 1004, while the
// panel keeps index 2 whatever stands before it. Items without a handler get no case.
TEST(FormGenThunks, ItemThunksDispatchByCommandIdOrPanelPosition) {
  FormDoc form;
  FormControl list = Control(u"lst", u"ComboBox");
  list.items = {Item(u"a"), Item(u"b"), Item(u"c"), Item(u"d")};
  FormControl tb = Control(u"tb", u"Toolbar");
  tb.items = {Item(u"New", 0, u"Ctrl+N", u"tbNew_Click")};
  FormControl sb = Control(u"sb", u"StatusBar");
  sb.items = {Item(u"a"), Item(u"b"), Item(u"c", 0, u"", u"sbPanel_Click")};
  form.controls = {list, tb, sb};
  const std::string text = Thunks(form);
  EXPECT_TRUE(Has(text, "    select case id\n    case 1004 : f->tbNew_Click( )\n    end select\nend sub\n"));
  EXPECT_TRUE(Has(text, "    select case idx\n    case 2 : f->sbPanel_Click( clicks )\n    end select\nend sub\n"));
  // A toolbar's key is no menu shortcut.
  EXPECT_FALSE(Has(text, "KeyLabel"));
  // The toolbar item does carry Ctrl+N, but keys count as menu keys only on menu controls.
  EXPECT_FALSE(FormHasMenuKeys(form));
}

// Some callbacks must hand a value back to the toolkit. Their thunks declare a local with a
// default before looking for the form object, so a call that finds no form still returns something
// defined, such as Allow = true.
TEST(FormGenThunks, ResultThunksAndFormEvents) {
  FormDoc form;
  FormControl tree = Control(u"tree", u"ListTree");
  tree.events = {{u"ItemCheck", u"tree_ItemCheck", 0}, {u"Tooltip", u"tree_Tip", 0}};
  FormControl btn = Control(u"btn", u"Button");
  btn.events = {{u"Click", u"first_Click", 0}};
  form.controls = {tree, btn};
  // Event names are matched with their case: close is ignored and Close is used. Load is a known
  // event but no toolkit callback, so it gets no thunk.
  form.events = {{u"close", u"lower_Close", 0}, {u"Load", u"Form_Load", 0}, {u"Close", u"Form_Close", 0}};
  const std::string text = Thunks(form);
  // The handler's arguments are taken from the event table, so a change of the catalogue's wording
  // does not break the test. The assertion must stay ahead of the next line, which dereferences
  // the pointer.
  const EventDef* check = FindEventDef(LookupControlType(u"ListTree"), u"ItemCheck");
  ASSERT_NE(check, nullptr);
  const std::string args = check->CallArgs.empty() ? "( )" : "( " + U8(check->CallArgs) + " )";
  EXPECT_TRUE(Has(text, " as boolean\n    dim as boolean Allow = true\n"));
  EXPECT_TRUE(Has(text, "    if f then f->tree_ItemCheck" + args + "\n    return Allow\nend function\n"));
  EXPECT_TRUE(Has(text, " as ustring\n    dim as ustring Text\n"));
  EXPECT_TRUE(Has(text, "private sub Thunk_btn_Click( byval hButton as VX_WIDGET ptr, byval id as int32 )\n"
                        "    dim as Form ptr f = vxForms_ObjectOf( hButton )\n"
                        "    if f then f->first_Click( )\nend sub\n"));
  // The handler speaks of cancelling and the toolkit of permission to close, so the thunk returns
  // the negation: Cancel left at false returns true and the window closes. With no form object the
  // close is allowed too.
  EXPECT_TRUE(Has(text, R"(private function Thunk_Form_Close( byval w as VX_FORM ptr ) as boolean
    dim as Form ptr f = w->Tag
    if f = 0 then return true
    dim as boolean Cancel = false
    f->Form_Close( Cancel )
    return Cancel = false
end function

)"));
  EXPECT_FALSE(Has(text, "lower_Close"));
  EXPECT_FALSE(Has(text, "Form_Load"));
}

TEST(FormGenThunks, AFormWithoutEventsHasNoThunks) {
  FormDoc form;
  form.controls = {Control(u"lbl", u"Label")};
  EXPECT_EQ(Thunks(form), "");
}

// A keyed menu entry is enough for the key thunk to be written. Its body is then just a remark,
// with no select block lacking cases.
TEST(FormGenThunks, AKeyWithoutAHandlerStillGetsTheKeyThunk) {
  FormDoc form;
  FormControl ctx = Control(u"ctx", u"PopupMenu");
  ctx.items = {Item(u"Copy", 0, u"Ctrl+C")};
  form.controls = {ctx};
  EXPECT_TRUE(Has(Thunks(form), "private sub Thunk_Keys( byval h as VX_HOST ptr, byval cmd as int32 )\n"
                                "    ' no shortcut's entry has a handler yet\nend sub\n"));
}

TEST(FormGenTypeBlock, AHandlerKeepsItsFirstPlaceAndItsLastParameters) {
  FormDoc form;
  FormControl btn = Control(u"btn", u"Button");
  // Two controls name the same handler with different parameters: Click passes none, a panel click
  // passes the number of clicks. The type may declare the procedure once, so one signature has to
  // win.
  btn.events = {{u"Click", u"Shared_Click", 0}};
  FormControl sb = Control(u"sb", u"StatusBar");
  sb.items = {Item(u"a", 0, u"", u"Shared_Click")};
  FormControl gauge = Control(u"g", u"Custom");
  gauge.custom_type = u"MyGauge";
  gauge.custom_module = u"lib/Widgets";
  form.controls = {btn, sb, gauge};
  form.events = {{u"Load", u"Form_Load", 0}};
  form.orphans = {{u"Old_Click", u"byval x as int32"}};
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(text, "    g as MyGauge\n"));
  // Form events come first, then control handlers, then orphans, which keep the parameters stored
  // with them. Shared_Click stands where the button first named it but has the parameters of the
  // status bar, the last control to use it.
  EXPECT_TRUE(Has(text, "    declare sub Form_Load( )\n"
                        "    declare sub Shared_Click( byval clicks as int32 )\n"
                        "    declare sub Old_Click( byval x as int32 )\nend type\n"));
  // The import takes the custom module's full path, while the using line takes its last part
  // alone: lib/Widgets gives Widgets.
  EXPECT_TRUE(Has(text, "#import \"lib/Widgets\"\n"));
  EXPECT_TRUE(Has(text, "using vxStatusBar\nusing Widgets\nusing vxHost\n"));
  EXPECT_TRUE(Has(text, "    vxLayout_Apply( Layout )\n    Form_Load( )\nend sub\n"));
}

TEST(FormGenOpening, ModulesAreImportedOnceInSortedOrder) {
  FormDoc form;
  // Two buttons must lead to one import and one using line, since modules are collected by name
  // and not per control.
  form.controls = {Control(u"b1", u"Button"), Control(u"b2", u"Button"), Control(u"l1", u"Label")};
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  // In the using lines the control modules stand between a fixed head of vxForms, vxApp and
  // vxLayout and a closing vxHost.
  EXPECT_TRUE(Has(text, "#import \"vendor/vxControls/vxForms\"\n#import \"vendor/vxControls/vxButton\"\n"
                        "#import \"vendor/vxControls/vxLabel\"\n\nusing vxForms\nusing vxApp\nusing vxLayout\n"
                        "using vxButton\nusing vxLabel\nusing vxHost\n"));
}

TEST(FormGenOpening, AHandledEventsParameterTypesImportTheirModules) {
  FormDoc form;
  FormControl grid = Control(u"grdRows", u"DataGrid");
  form.controls = {grid};
  // The unhandled grid is the baseline: without it, the later vxListTree import could not be put
  // down to the HeaderPaint handler.
  const std::string plain = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_FALSE(Has(plain, "vxListTree"));
  // A column header's paint record is declared with the list tree.
  form.controls[0].events = {{u"HeaderPaint", u"grdRows_HeaderPaint", 0}, {u"NoSuchEvent", u"x_y", 0}};
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(text, "#import \"vendor/vxControls/vxDataGrid\"\n#import \"vendor/vxControls/vxListTree\"\n"));
  EXPECT_TRUE(Has(text, "using vxDataGrid\nusing vxListTree\n"));
  // An event the catalogue does not list for the control gets nothing.
  EXPECT_FALSE(Has(text, "x_y"));
  // A date record is vxHost's, which every half reaches already.
  FormDoc dates;
  // A date picker with a handled event adds its own module and nothing for the date type in the
  // handler's parameters; vxHost is named in a using line but not imported separately.
  dates.controls = {Control(u"dpStart", u"DatePicker")};
  dates.controls[0].events = {{u"DateChanged", u"dpStart_DateChanged", 0}};
  const std::string dated = U8(GenerateFormDesign(dates, u"frm", u"frm.vxform", u""));
  EXPECT_FALSE(Has(dated, "vxCalendar"));
  EXPECT_FALSE(Has(dated, "#import \"vendor/vxControls/vxHost\""));
  EXPECT_TRUE(Has(dated, "using vxDatePicker\nusing vxHost\n"));
}

TEST(FormGenOpening, AnIncompleteListBindingBecomesAnErrorLine) {
  FormDoc form;
  // The source is set but item_type is not. Without the element type the array cannot be declared,
  // so the design file carries an #error that names the control, and the fill procedure and the
  // container import are left out.
  FormControl combo = Control(u"cbo", u"ComboBox");
  combo.items_source = u"Cities( )";
  form.controls = {combo};
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(text, "using vxComboBox\n#error \"cbo: its list needs an ItemType, the type of its elements "
                        "(Form Designer)\"\nusing vxHost\n"));
  EXPECT_FALSE(Has(text, "cbo_Fill"));
  EXPECT_FALSE(Has(text, "std/containers"));
}

// The handler needs the binding module for its error type, but no control is bound and no data
// type is set. The data module is therefore not imported even though it is named. The blank line
// right after vxBind shows that it is the last import.
TEST(FormGenOpening, AValidationErrorHandlerAloneImportsOnlyTheBindingModule) {
  FormDoc form;
  form.data_module = u"db";
  form.events = {{u"ValidationError", u"Form_Err", 0}};
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(text, "#import \"vendor/vxControls/vxBind\"\n\n"));
  EXPECT_FALSE(Has(text, "#import \"db\""));
  EXPECT_FALSE(Has(text, "LoadFrom"));
}

// Anchors are bit flags: 15 gives all four sides, 7 in the group box case gives the same without
// bottom, so bottom is 8. Zero must be written out as VX_ANCHOR_NONE, because a layout call
// without an anchor argument means the default anchor.
TEST(FormGenControls, LayoutLinesAnchorsDocksAndTabNumbers) {
  FormDoc form;
  FormControl a = Control(u"a", u"Label", 1, 2, 3, 4);
  a.anchor = 0;
  FormControl b = Control(u"b", u"Label", 1, 2, 3, 4);
  b.anchor = 15;
  b.tabindex = 1;
  FormControl tmr = Control(u"tmr", u"Timer");
  form.controls = {a, b, tmr};
  // One explicit tab index makes the generator number the other focus-order controls too: b asked
  // for 1, so a, which asked for nothing, follows with 2. The last argument of Create is the
  // control's position counted from 1 and is unrelated to tab order.
  EXPECT_EQ(ControlCode(form, 0), "    a.Create( vxForm_Widget( Handle ), 1 )\n"
                                  "    vxLayout_Add( Layout, a.Handle, 1, 2, 3, 4, VX_ANCHOR_NONE )\n"
                                  "    vxHost.vxWidget_SetTabIndex( a.Handle, 2 )\n");
  EXPECT_EQ(ControlCode(form, 1),
            "    b.Create( vxForm_Widget( Handle ), 2 )\n"
            "    vxLayout_Add( Layout, b.Handle, 1, 2, 3, 4, VX_ANCHOR_LEFT or VX_ANCHOR_TOP or VX_ANCHOR_RIGHT or "
            "VX_ANCHOR_BOTTOM )\n"
            "    vxHost.vxWidget_SetTabIndex( b.Handle, 1 )\n");
  // A timer has no place on the form, so it gets neither a layout line nor a tab number, though it
  // still takes creation number 3.
  EXPECT_EQ(ControlCode(form, 2), "    tmr.Create( vxForm_Widget( Handle ), 3 )\n");
}

TEST(FormGenControls, AGroupBoxRegistersItsClientAreaForItsChild) {
  FormDoc form;
  FormControl box = Control(u"grpAddress", u"GroupBox", 10, 10, 200, 120);
  FormControl street = Control(u"txtStreet", u"TextBox", 10, 30, 160, 28);
  street.parent = u"grpAddress";
  street.anchor = 7;
  form.controls = {box, street};
  // The box is registered as a container with its full size of 200 by 120 and a procedure that
  // works out the client area. The line comes after the box's own layout line and in the box's
  // code, so the container is known before the child is laid out.
  EXPECT_EQ(ControlCode(form, 0), "    grpAddress.Create( vxForm_Widget( Handle ), 1 )\n"
                                  "    vxLayout_Add( Layout, grpAddress.Handle, 10, 10, 200, 120 )\n"
                                  "    vxLayout_AddContainer( Layout, grpAddress.Handle, 200, 120, @vxGroupBox_ClientRectProc )\n");
  EXPECT_EQ(ControlCode(form, 1),
            "    txtStreet.Create( grpAddress.Handle, 2, false )\n"
            "    vxLayout_Add( Layout, txtStreet.Handle, 10, 30, 160, 28, VX_ANCHOR_LEFT or VX_ANCHOR_TOP or VX_ANCHOR_RIGHT )\n");
  // Without a child there is nothing to lay out inside the box, and the container line goes away.
  form.controls.pop_back();
  EXPECT_FALSE(Has(ControlCode(form, 0), "AddContainer"));
}

TEST(FormGenControls, TabPagesAndTheirContainers) {
  FormDoc form;
  FormControl tabs = Control(u"tabs", u"TabControl", 0, 0, 300, 200);
  tabs.pages = {u"A", u"B", u"C"};
  // The glyph list may be shorter than the page list and may hold empty entries: A has an empty
  // glyph, B has one, C has no entry at all, and only B gets a SetPageGlyph line.
  tabs.page_glyphs = {u"", u"Icons:E710"};
  FormControl child = Control(u"x", u"Label");
  child.parent = u"tabs";
  child.page = 1;
  form.controls = {tabs, child};
  // Page 1 alone is registered, since no child lives on the others. Its area is 300 by 170, the
  // control's 200 less 30 in height. The glyph font is set once after the pages, because at least
  // one of them has a glyph.
  EXPECT_EQ(ControlCode(form, 0), R"(    tabs.Create( vxForm_Widget( Handle ), 1 )
    vxLayout_Add( Layout, tabs.Handle, 0, 0, 300, 200 )
    vxTabControl_AddPage( tabs.Handle, "A" )
    vxTabControl_AddPage( tabs.Handle, "B" )
    vxTabControl_SetPageGlyph( tabs.Handle, 1, wchr( &hE710 ) )
    vxTabControl_AddPage( tabs.Handle, "C" )
    tabs.GlyphFont = vxForm_Font( Handle, VXFONT_GLYPH )
    vxLayout_AddContainer( Layout, vxTabControl_GetPage( tabs.Handle, 1 ), 300, 170 )
)");
  // The child is created on the page and not on the tab control, so it shows and hides with that
  // page. The page must exist by then, which the order of the controls ensures here.
  EXPECT_EQ(ControlCode(form, 1), "    x.Create( vxTabControl_GetPage( tabs.Handle, 1 ), 2 )\n"
                                  "    vxLayout_Add( Layout, x.Handle, 0, 0, 100, 24 )\n");
}

TEST(FormGenControls, ANumericGlyphFontOpensTheGlyphFace) {
  FormDoc form;
  FormControl btn = Control(u"btn", u"Button");
  // A plain number is read as a font size: the glyph face is opened at that size, and the icon
  // size follows the font's measured height so that the glyph is not cut off.
  btn.props = {{u"GlyphFont", u"20", 0}};
  form.controls = {btn};
  EXPECT_TRUE(Has(ControlCode(form, 0), R"(    scope
        dim as TTF_Font ptr gf_ = vxHost.vxHost_OpenFont( vxForm_Host( Handle ), vxApp_GlyphFace( ), 20 )
        btn.GlyphFont = gf_
        btn.IconSize( TTF_GetFontHeight( gf_ ), TTF_GetFontHeight( gf_ ) )
    end scope
)"));
  // An explicit IconSize wins, so the size derived from the font must not be written as well. The
  // value 16,16 comes out as two separate arguments.
  form.controls[0].props.push_back({u"IconSize", u"16,16", 0});
  const std::string withSize = ControlCode(form, 0);
  EXPECT_TRUE(Has(withSize, "    btn.IconSize( 16, 16 )\n"));
  EXPECT_FALSE(Has(withSize, "TTF_GetFontHeight( gf_ ), TTF_GetFontHeight"));
}

TEST(FormGenControls, AnAttachedBadgeIsPlacedByItsAttachment) {
  FormDoc form;
  FormControl btn = Control(u"btn", u"Button");
  FormControl badge = Control(u"bdg", u"Badge");
  badge.attach_to = u"btn";
  badge.attach_corner = u"BottomLeft";
  // Blanks around the two numbers are dropped and the sign is kept: the text gives the arguments
  // -3 and 4.
  badge.attach_offset = u" -3 , 4 ";
  badge.attach_overlap = u"Circle";
  form.controls = {btn, badge};
  // The badge's position depends on its target, so a layout line of its own would compete with the
  // attachment.
  EXPECT_FALSE(Has(ControlCode(form, 1), "vxLayout_Add"));
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  // The attachment names both handles, so it can be written only after both controls have been
  // created; it comes just before the layout is applied.
  EXPECT_TRUE(Has(text, "    vxBadge_Attach( bdg.Handle, btn.Handle, VXBADGE_BOTTOM_LEFT, -3, 4, VXBADGE_OVERLAP_CIRCLE )\n"
                        "    vxLayout_Apply( Layout )\n"));
}

// Settings are written after the check that the window exists, since each call needs its handle.
// Setting just the minimum width passes 0 for the height. The lower-case maximized matches no
// known state and adds no line to this block; the 400 by 300 at the end is the form's default
// size.
TEST(FormGenBuild, WindowSettingsLines) {
  FormDoc form;
  form.start_position = u"CenterOwner";
  form.resizable = u"false";
  form.min_width = 200;
  form.window_state = u"maximized";
  form.always_on_top = 1;
  form.icon = u"app.png";
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(text, R"(    if Handle = 0 then exit sub
    vxForm_SetStartPosition( Handle, VXFORM_POS_CENTER_OWNER )
    vxForm_SetResizable( Handle, false )
    vxForm_SetMinSize( Handle, 200, 0 )
    vxForm_SetAlwaysOnTop( Handle, true )
    vxForm_SetIcon( Handle, "app.png" )
    vxLayout_AddContainer( Layout, vxForm_Widget( Handle ), 400, 300 )
)"));
}

TEST(FormGenBuild, FormEventsAreInstalledInTableOrderAndLoadIsCalledLast) {
  FormDoc form;
  form.events = {{u"MouseMove", u"Form_Move", 0}, {u"Load", u"Form_Load", 0}, {u"Close", u"Form_Close", 0},
                 {u"resize", u"lower_Resize", 0}};
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  // Close is installed before MouseMove although the form lists them the other way round, so the
  // output does not depend on the order in which events were added. Load is a direct call after
  // the layout has been applied, when the controls exist and have their places.
  EXPECT_TRUE(Has(text, "    vxLayout_AddContainer( Layout, vxForm_Widget( Handle ), 400, 300 )\n"
                        "    vxForm_OnClose( Handle, @Thunk_Form_Close )\n"
                        "    vxWidget_SetMouseMoveCallback( vxForm_Widget( Handle ), @Thunk_Form_MouseMove )\n"
                        "    vxLayout_Apply( Layout )\n    Form_Load( )\nend sub\n"));
  EXPECT_TRUE(Has(text, "private sub Thunk_Form_MouseMove( byval w as VX_WIDGET ptr, byval x as int32, byval y as int32, "
                        "byval buttons as int32, byval mods as int32 )\n"
                        "    dim as Form ptr f = vxForms_ObjectOf( w )\n"
                        "    if f then f->Form_Move( x, y, buttons, mods )\nend sub\n"));
  // The lower-case resize is no known event, so neither an install call nor a thunk nor the
  // handler's name may appear.
  EXPECT_FALSE(Has(text, "Resize"));
}

// A key is bound by its entry's command id, counted across the controls;
// only a key that reaches code is bound: the entry's handler, or the menu's
// Command event for every keyed entry. A key with neither stays the focused
// control's own (Ctrl+C copies in a text box).
TEST(FormGenBuild, KeysBindByCommandIdAcrossControls) {
  FormDoc form;
  FormControl tree = Control(u"tree", u"ListTree");
  for (int i = 0; i < 5; ++i) tree.items.push_back(Item(u"c"));
  FormControl bar = Control(u"mnu", u"MenuBar");
  // The tree's 5 columns use up 1000 to 1004, so File is 1005, Open is 1006 and Copy is 1007.
  bar.items = {Item(u"File"), Item(u"Open", 1, u"Ctrl+O", u"mnuOpen"), Item(u"Copy", 1, u"Ctrl+C")};
  form.controls = {tree, bar};
  std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(text, "        vxKeys_BindText( keys_, \"Ctrl+O\", 1006 )\n"));
  // Copy has a key but no handler: it is not bound, yet the menu still shows the key as a label.
  EXPECT_FALSE(Has(text, "\"Ctrl+C\", 1007"));
  EXPECT_TRUE(Has(text, "KeyLabel_( \"Ctrl+C\" )"));
  // The Command event receives every entry of the menu, so Ctrl+C now reaches code and is bound,
  // with Open's binding unchanged.
  form.controls[1].events = {{u"Command", u"mnu_Command", 0}};
  text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(text, "        vxKeys_BindText( keys_, \"Ctrl+O\", 1006 )\n"
                        "        vxKeys_BindText( keys_, \"Ctrl+C\", 1007 )\n"));
}

TEST(FormGenListFill, AComboBoxKeepsAValueListOthersTakeValueArguments) {
  FormControl combo = Control(u"cboCity", u"ComboBox");
  combo.items_source = u"Cities( )";
  combo.item_type = u"City";
  combo.display_field = u"Name";
  combo.value_field = u"Code";
  std::u16string out;
  GenerateListFillCode(combo, combo.items_source, out);
  // A combo box item holds text alone, so the values go into a list of the form's. Both are
  // cleared and filled in the same loop, which keeps value i beside item i; clearing just one
  // would shift them on a second fill. The source is a call, so its result is held in a local
  // array.
  EXPECT_EQ(U8(out), R"(    scope
        dim as Array( of City ) a_ = Cities( )
        vxComboBox_Clear( cboCity.Handle )
        cboCity_Values_.Clear( )
        for i_ as int32 = 0 to a_.Count( ) - 1
            vxComboBox_AddItem( cboCity.Handle, vxBind_Text( a_[i_].Name ) )
            cboCity_Values_.Push( vxBind_Text( a_[i_].Code ) )
        next
    end scope
)");
  EXPECT_TRUE(HasValueList(combo));
  combo.type = u"CheckedList";
  // The buffer is emptied so that text left from the combo box cannot satisfy the searches below.
  out.clear();
  GenerateListFillCode(combo, u"gCities", out);
  // The source is the second argument and replaces the control's items_source. A plain variable is
  // bound by reference, which avoids copying the array. A checked list stores each value with its
  // item and needs no list in the form.
  EXPECT_TRUE(Has(U8(out), "        dim byref as Array( of City ) a_ = gCities\n        vxCheckedList_Clear( cboCity.Handle )\n"));
  EXPECT_TRUE(Has(U8(out), "vxCheckedList_AddItem( cboCity.Handle, vxBind_Text( a_[i_].Name ), vxBind_Text( a_[i_].Code ) )"));
  EXPECT_FALSE(HasValueList(combo));
  combo.type = u"AutoComplete";
  out.clear();
  GenerateListFillCode(combo, u"gCities", out);
  // AutoComplete also takes the value with the item, but as an integer, so Code passes through
  // vxBind_Int where the checked list uses text.
  EXPECT_TRUE(Has(U8(out), "vxAutoComplete_AddItem( cboCity.Handle, vxBind_Text( a_[i_].Name ), vxBind_Int( a_[i_].Code ) )"));
}

// The four columns cover the cases of a live grid: a plain field, a column with no field, a method
// call that can be read but not written, and a check box. The source is left to the caller, since
// a variable and a call are stored differently.
FormControl LiveGrid(std::u16string source) {
  FormControl grid = Control(u"dgLines", u"DataGrid");
  grid.items_source = std::move(source);
  grid.item_type = u"Line";
  grid.items_live = 1;
  FormItem name = Item(u"Name");
  name.field = u"Name";
  FormItem total = Item(u"Total");
  total.kind = u"number";
  total.field = u"Total( )";
  FormItem done = Item(u"Done");
  done.kind = u"check";
  done.field = u"Done";
  grid.items = {name, Item(u"Blank"), total, done};
  return grid;
}

// The grid keeps pointers to its data-source record and its array after the
// fill returns, so neither may be a local of the fill.
TEST(FormGenListFill, ALiveGridKeepsItsSourceInTheFormsStorage) {
  FormDoc form;
  form.controls = {LiveGrid(u"Lines")};
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(text, "    dgLines_Source_ as VXDATAGRID_SOURCE\n    declare sub dgLines_Fill( )\n"));
  // The local a_ is just a reference, so @a_ is the address of Lines itself and stays valid after
  // the fill returns. The record is completed before vxDataGrid_SetSource hands its address to the
  // grid.
  EXPECT_TRUE(Has(text, R"(sub Form.dgLines_Fill( )
    scope
        dim byref as Array( of Line ) a_ = Lines
        dgLines_Source_.pCtx = @a_
        dgLines_Source_.RowCount = @Live_dgLines_Count
        dgLines_Source_.GetCell = @Live_dgLines_Get
        dgLines_Source_.SetCell = @Live_dgLines_Set
        dgLines_Source_.InsertRows = @Live_dgLines_Insert
        dgLines_Source_.DeleteRows = @Live_dgLines_Delete
        vxDataGrid_SetSource( dgLines.Handle, @dgLines_Source_ )
    end scope
end sub
)"));
  EXPECT_FALSE(Has(text, "src_"));

  // A source that is a call gives a copy: the grid edits the form's own.
  form.controls = {LiveGrid(u"LoadLines( )")};
  const std::string copied = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  EXPECT_TRUE(Has(copied, "    dgLines_Source_ as VXDATAGRID_SOURCE\n    dgLines_Rows_ as Array( of Line )\n"));
  // The copy is stored in the form first and then referenced. Taking the address of the call's
  // result directly would leave the grid with a pointer to a temporary.
  EXPECT_TRUE(Has(copied, "        dgLines_Rows_ = LoadLines( )\n"
                          "        dim byref as Array( of Line ) a_ = dgLines_Rows_\n"
                          "        dgLines_Source_.pCtx = @a_\n"));
}

TEST(FormGenListFill, LiveArrayProceduresReadAndWriteTheFieldsByColumn) {
  FormDoc form;
  form.controls = {LiveGrid(u"Lines")};
  const std::string text = U8(GenerateFormDesign(form, u"frm", u"frm.vxform", u""));
  // Cases use the grid's column positions, so the column without a field leaves a gap at 1 and
  // does not renumber those after it. Total, column 2, is readable but has no case for writing; an
  // edit there, or in column 1, falls to case else and returns false. Reading converts by column
  // kind: text, float or boolean.
  EXPECT_TRUE(Has(text, R"(' dgLines shows its array in place (ItemsLive)
private function Live_dgLines_Count( byval p_ as any ptr ) as integer
    return cptr( Array( of Line ) ptr, p_ )->Count( )
end function

private sub Live_dgLines_Get( byval p_ as any ptr, byval row_ as integer, byval col_ as integer, byref v_ as VXDG_VALUE )
    dim byref as Array( of Line ) a_ = *cptr( Array( of Line ) ptr, p_ )
    select case col_
    case 0 : v_.SetText( vxBind_Text( a_[row_].Name ) )
    case 2 : v_.SetFloat( vxBind_Float( a_[row_].Total( ) ) )
    case 3 : v_.SetBool( vxBind_Bool( a_[row_].Done ) )
    end select
end sub

private function Live_dgLines_Set( byval p_ as any ptr, byval row_ as integer, byval col_ as integer, byref v_ as VXDG_VALUE ) as boolean
    dim byref as Array( of Line ) a_ = *cptr( Array( of Line ) ptr, p_ )
    select case col_
    case 0 : vxBind_Put( a_[row_].Name, v_.s )
    case 3 : vxBind_Put( a_[row_].Done, v_.b )
    case else : return false
    end select
    return true
end function
)"));
}

TEST(FormGenBinding, SmallPieces) {
  // The binding library's word of each type, and the getter's value
  // converted only where the toolkit gives another type than the field's.
  struct TypeCase {
    BindValueType type;
    const char16_t* word;
    const char16_t* read;
  };
  // Integers and floats are wrapped in clngint and cdbl, the remaining types use the getter's
  // result unchanged. BIND_NONE has an empty name and must not gain a conversion either.
  const TypeCase types[] = {
      {BIND_NONE, u"", u"g( c.Handle )"},
      {BIND_TEXT, u"Text", u"g( c.Handle )"},
      {BIND_BOOL, u"Bool", u"g( c.Handle )"},
      {BIND_INT, u"Int", u"clngint( g( c.Handle ) )"},
      {BIND_FLOAT, u"Float", u"cdbl( g( c.Handle ) )"},
      {BIND_DATE, u"Date", u"g( c.Handle )"},
      {BIND_TIME, u"Time", u"g( c.Handle )"},
      {BIND_DATETIME, u"DateTime", u"g( c.Handle )"},
  };
  for (const TypeCase& t : types) {
    EXPECT_EQ(BindTypeName(t.type), t.word);
    EXPECT_EQ(BindGetterExpression(t.type, u"g", u"c"), t.read);
  }
  EXPECT_EQ(BindGetterExpression(BIND_FLOAT, u"vxSlider_GetValue", u"sldVolume"),
            u"cdbl( vxSlider_GetValue( sldVolume.Handle ) )");
  FormControl combo = Control(u"cbo", u"ComboBox");
  combo.required = 1;
  // The required flag becomes the rule's first argument. The combo box rule ends in two further
  // arguments that the text box rule below does not have.
  EXPECT_EQ(BindRuleExpression(combo, LookupControlType(u"ComboBox")),
            u"vxBind_Rule( true, \"\", \"\", 0, \"\", true, -1 )");
  FormControl plain = Control(u"t", u"TextBox");
  EXPECT_EQ(BindRuleExpression(plain, LookupControlType(u"TextBox")), u"vxBind_Rule( false, \"\", \"\", 0, \"\" )");
}

TEST(FormGenBinding, ADateAndATimeOfOneFieldAreStoredTogether) {
  FormDoc form;
  form.data_type = u"Meeting";
  FormControl time = Control(u"tpStart", u"TimePicker");
  // The two field names differ in case on purpose. The generated language ignores case, so start
  // and Start are one field, and the controls must be found as partners from either side.
  time.bind = u"start";
  FormControl date = Control(u"dpStart", u"DatePicker");
  date.bind = u"Start";
  date.format = u"yyyy-mm-dd";
  form.controls = {time, date};
  EXPECT_EQ(FindDateTimePartner(form, 0), 1);
  EXPECT_EQ(FindDateTimePartner(form, 1), 0);
  std::u16string out;
  GenerateLoadSaveCode(form, out);
  const std::string text = U8(out);
  EXPECT_TRUE(Has(text, "    vxDatePicker_SetDateValue( dpStart.Handle, vxBind_Date( r.Start, \"yyyy-mm-dd\" ) )\n"));
  // Saving each control alone would let the second overwrite the first one's half of the value, so
  // a single call stores both, date before time. It uses the spelling of the first control in the
  // form, start, and the following lines show that no second store comes after it.
  EXPECT_TRUE(Has(text, "    vxBind_Put( r.start, vxDatePicker_GetDateValue( dpStart.Handle ), "
                        "vxTimePicker_GetTimeValue( tpStart.Handle ) )\n    return true\nend function\n"));
  EXPECT_FALSE(Has(text, "vxBind_Put( r.Start"));
}

TEST(FormGenBinding, TheErrorBlockCallsTheFormsHandlerFirst) {
  FormDoc form;
  // The form has no ValidationError handler, so nothing stands between the declaration of
  // bindHandled_ and its test: the flag stays false, the library shows the errors, and the
  // procedure returns false. With no errors collected the whole block is passed over.
  std::u16string out;
  GenerateValidationErrorCode(form, out, u"false");
  EXPECT_EQ(U8(out), "    if bindErrors_.Count then\n        dim as boolean bindHandled_ = false\n"
                     "        if bindHandled_ = false then vxBind_ShowErrors( Handle, bindErrors_, false )\n"
                     "        return false\n    end if\n");
}

}  // namespace fragments_test
}  // namespace vx
