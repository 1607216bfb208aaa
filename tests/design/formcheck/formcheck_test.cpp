// The form checker's names, the form's own settings and events, handler
// and context-menu references, control names and types, and orphans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formdoc.h"
#include "vxControls/vxCatalog/vxCatalogData.h"
#include "tests/design/formgen/form_fixtures.h"

namespace vx {
namespace formcheck_test {

// IdentifierProblem answers with a phrase that has no subject, so each caller can put its own in
// front ("orphan: handler 'print' ..."). Whole names are compared, without regard to case: PRINT
// is refused like print, while Printer and IsDirtyFlag pass although they begin with a refused
// name. Letters outside ASCII are refused too.
TEST(IdentifierProblem, RefusesWhatCantNameAControlOrHandler) {
  struct Case {
    const char16_t* name;
    // The exact phrase expected; empty means the name can be used.
    const char16_t* problem;
  };
  const Case cases[] = {
      {u"_btn1", u""},
      {u"Printer", u""},
      {u"IsDirtyFlag", u""},
      {u"", u"is not an identifier"},
      {u"1st", u"is not an identifier"},
      {u"my btn", u"is not an identifier"},
      {u"my-btn", u"is not an identifier"},
      {u"b\u00e4r", u"is not an identifier"},
      {u"print", u"is a reserved word"},
      {u"PRINT", u"is a reserved word"},
      {u"__fastcall", u"is a reserved word"},
      {u"NullPtr", u"is vexa's null pointer constant"},
      {u"show", u"is already a member of every form"},
      {u"ISDIRTY", u"is already a member of every form"},
      {u"KeyMap", u"is already a member of every form"},  // the menus' shortcut keys
      {u"button", u"is the name of a control type or module"},
      {u"VXBUTTON", u"is the name of a control type or module"},
      {u"Custom", u"is the name of a control type or module"},
      {u"FormBase", u"is the name of a control type or module"},
  };
  for (const Case& c : cases) EXPECT_EQ(IdentifierProblem(c.name), c.problem) << U8(c.name);
}

// The starting values of InitFormDoc pass the checker, so the messages a test expects come from
// its own edits alone. If a starting value ever broke a rule, the exact comparisons below would
// fail together.
FormDoc Form() {
  FormDoc doc;
  InitFormDoc(doc);
  return doc;
}

// Runs the checker into a fresh list and keeps the order of its messages, which the tests compare
// as well as the texts. The default module name takes part in the checks: a control named frmmain
// clashes with it.
std::vector<std::u16string> Check(const FormDoc& form, std::u16string_view module = u"frmMain") {
  std::vector<std::u16string> messages;
  ValidateForm(form, module, messages);
  return messages;
}

TEST(ValidateForm, ASoundFormHasNoProblems) {
  FormDoc form = Form();
  // The last argument is the value's kind, 0 for a string, which is how handler names are stored.
  ValueList_Set(form.events, u"Load", u"Form_Load", 0);
  FormControl button = Control(u"btnOK", u"Button");
  ValueList_Set(button.events, u"Click", u"btnOK_Click", 0);
  // push_back copies the button, so its event has to be set before this line; a later change to
  // the local would not reach the form.
  form.controls.push_back(button);
  EXPECT_EQ(Check(form), std::vector<std::u16string>{});
}

// Rows are compared with the complete list of messages, so a row also fails when its edit sets off
// a second rule. That is why some rows expect one text for several wrong settings, and one expects
// none.
TEST(ValidateForm, ChecksTheFormsOwnSettingsInOrderAfterTheReadersTexts) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; an edit can
    // reach the form it is given and nothing else of the test.
    void (*edit)(FormDoc&);
    std::u16string module;
    std::vector<std::u16string> messages;
  };
  const Case cases[] = {
      {"module named form", [](FormDoc&) {}, u"FORM", {u"form file name 'FORM' can't be a module name"}},
      {"module a reserved word", [](FormDoc&) {}, u"Select", {u"form file name 'Select' can't be a module name"}},
      {"module not an identifier", [](FormDoc&) {}, u"my-form", {u"form file name 'my-form' is not an identifier"}},
      {"size", [](FormDoc& f) { f.width = 0; }, u"frmMain", {u"form: width and height must be positive"}},
      {"data type", [](FormDoc& f) { f.data_type = u"a..b"; }, u"frmMain",
       {u"form: data type 'a..b' is not a type name (Contact, or contactdb.Contact)"}},
      {"start position", [](FormDoc& f) { f.start_position = u"Center"; }, u"frmMain",
       {u"form: no start position 'Center' (CenterScreen CenterOwner, or none for the window's own place)"}},
      {"window state in lower case", [](FormDoc& f) {
         // The state is matched by its exact spelling. Lower-case maximized is an unknown state,
         // so the rule that a maximized window must be resizable stays silent, although resizable
         // is false here as well.
         f.window_state = u"maximized";
         f.resizable = u"false";
       }, u"frmMain", {u"form: no window state 'maximized' (Maximized Minimized, or none for normal)"}},
      {"maximized and fixed", [](FormDoc& f) {
         // The same pair with the state spelled right: now the state is known, and the clash with
         // resizable is what gets reported.
         f.window_state = u"Maximized";
         f.resizable = u"false";
       }, u"frmMain", {u"form: a maximized window has to be resizable"}},
      {"no maximum", [](FormDoc& f) { f.min_width = 500; }, u"frmMain", {}},
      {"maximum below minimum, once", [](FormDoc& f) {
         // Both directions are wrong, 400 below 500 and 10 below 50, yet one message covers them.
         // The row before sets a minimum of 500 with no maximum and passes, so an unset maximum is
         // not compared.
         f.min_width = 500;
         f.max_width = 400;
         f.min_height = 50;
         f.max_height = 10;
       }, u"frmMain", {u"form: a maximum size is below its minimum"}},
      {"negative limit", [](FormDoc& f) { f.max_height = -1; }, u"frmMain", {u"form: a size limit can't be negative"}},
      {"reader texts first", [](FormDoc& f) {
         // The width is a problem the checker finds itself; the two texts on the next line stand
         // for what the reader left in the document. Those come out first and unchanged.
         f.width = -1;
         f.problems = {u"form: unknown key 'x'", u"file: unknown key 'y'"};
       }, u"frmMain",
       {u"form: unknown key 'x'", u"file: unknown key 'y'", u"form: width and height must be positive"}},
  };
  for (const Case& c : cases) {
    // A new form per row keeps one row's edit from showing up in the next row's messages.
    FormDoc form = Form();
    c.edit(form);
    EXPECT_EQ(Check(form, c.module), c.messages) << c.what;
  }
}

TEST(ValidateForm, ChecksHandlersContextMenusAndOrphans) {
  FormDoc form = Form();
  // The name exists but belongs to a Button, which gives another text than a name that isn't there
  // at all, tried at the end of this test.
  form.context_menu = u"btnOK";
  // Resize and Paint name the same handler in different case, which counts as one handler used
  // with two parameter lists. The message spells the name as the later use does and points back to
  // the earlier one, form Resize.
  ValueList_Set(form.events, u"Resize", u"Form_Changed", 0);
  ValueList_Set(form.events, u"Paint", u"form_changed", 0);
  // The control of this name is added two lines further down; the check sees the finished
  // document, so the order of these statements doesn't matter.
  ValueList_Set(form.events, u"Close", u"btnOK", 0);
  // Click is an event of a Button but not of the form, so the event is refused even though its
  // handler's name is fine.
  ValueList_Set(form.events, u"Click", u"Form_Click", 0);
  form.controls.push_back(Control(u"btnOK", u"Button"));
  // An orphan with a usable name and no parameters gives no message; the next one is refused for
  // its name, by the same rule that applies to handlers in use.
  form.orphans.push_back({u"Old_Click", u""});
  form.orphans.push_back({u"print", u""});
  EXPECT_EQ(Check(form), (std::vector<std::u16string>{
                             u"form: context menu 'btnOK' isn't a PopupMenu",
                             u"form: handler 'form_changed' is already used by an event with different parameters (form Resize)",
                             u"form: handler 'btnOK' has the same name as a control",
                             u"form: no event 'Click' (Load Close Resize KeyDown Paint Destroy ThemeChanged MouseMove ValidationError)",
                             u"orphan: handler 'print' is a reserved word",
                         }));
  // Starts again from an empty form, as the earlier handlers and orphans would add their own
  // messages to the list.
  form = Form();
  form.context_menu = u"mnuNone";
  EXPECT_EQ(Check(form), std::vector<std::u16string>{u"form: context menu 'mnuNone' doesn't exist"});
}

TEST(ValidateForm, ChecksControlNamesDuplicatesSizesAndTypes) {
  FormDoc form = Form();
  // The first holder of a name is never blamed: of these three, the second and the third are each
  // reported, in their own spelling.
  form.controls.push_back(Control(u"btnOk", u"Button"));
  form.controls.push_back(Control(u"BTNOK", u"Button"));
  form.controls.push_back(Control(u"btnok", u"Button"));
  // One control with three faults: its name matches the default module frmMain apart from case,
  // its width is negative and its type is unknown. All three are expected, so one fault doesn't
  // end the checks of a control.
  FormControl odd = Control(u"frmmain", u"Gizmo");
  odd.w = -1;
  form.controls.push_back(odd);
  std::vector<std::u16string> messages = Check(form);
  // ASSERT stops the test here on a wrong count; going on with an empty list would make back() and
  // pop_back() undefined.
  ASSERT_EQ(messages.size(), 5u);
  // The unknown type's message lists the catalogue's types and Custom.
  const std::u16string unknown = messages.back();
  messages.pop_back();
  EXPECT_EQ(messages, (std::vector<std::u16string>{
                          u"control 'BTNOK' is a duplicate name (case doesn't count)",
                          u"control 'btnok' is a duplicate name (case doesn't count)",
                          u"control 'frmmain' has the same name as its form",
                          u"frmmain: width and height can't be negative",
                      }));
  // The list of types follows the catalogue, so it is pinned by its start, its end and a few names
  // inside. A type added in between doesn't break the test.
  EXPECT_TRUE(unknown.starts_with(u"frmmain: unknown control type 'Gizmo' (Label ")) << U8(unknown);
  EXPECT_TRUE(unknown.ends_with(u" Custom)")) << U8(unknown);
  // The blanks on both sides make each name match as a whole word, not as part of a longer type
  // name.
  for (const char16_t* type : {u" Button ", u" DataGrid ", u" Timer ", u" MenuBar "})
    EXPECT_NE(unknown.find(type), std::u16string::npos) << U8(type);
}

// The function returns the end of a message, empty when the value is accepted; ValidateForm puts
// the control and the property in front, as in "btnIn: property Enabled must be true or false".
TEST(CheckPropertyValue, AsksForTheKindAndFormOfTheCatalogueType) {
  struct Case {
    const char16_t* key;
    const char16_t* value;
    // How the value was written: 0 a string, 1 a boolean, 2 a whole number, 3 a number with a
    // fraction or exponent. Text and kind both count: true is accepted for a bool as kind 1 and
    // refused as kind 0.
    int32_t kind;
    const char16_t* type;
    // Describes the values allowed: Name=CONSTANT pairs for an enum, Name:type parts for a list,
    // empty for the other types.
    const char16_t* map;
    const char16_t* phrase;
  };
  // A value is compared with the part before the equals sign, and case counts: Left passes, left
  // doesn't. The refusal quotes this whole text, so changing it means changing the phrases below.
  const char16_t* kAlign = u"Left=LBL_ALIGN_LEFT,Center=LBL_ALIGN_CENTER,Right=LBL_ALIGN_RIGHT";
  // A whole number does for a float property, but 12.0 is refused for an int although it has no
  // fraction. A colour takes &h or &H and hexadecimal digits: none after the prefix is too few,
  // and the nine of &hFF3366991 are too many.
  const Case cases[] = {
      {u"WordWrap", u"true", 1, u"bool", u"", u""},
      {u"Enabled", u"true", 0, u"bool", u"", u"must be true or false"},
      {u"HoverTime", u"12.0", 3, u"int", u"", u"must be a whole number"},
      {u"Step", u"12", 2, u"float", u"", u""},
      {u"Step", u"x", 0, u"float", u"", u"must be a number"},
      {u"Align", u"Left", 0, u"enum", kAlign, u""},
      {u"Align", u"left", 0, u"enum", kAlign, u"must be one of Left=LBL_ALIGN_LEFT,Center=LBL_ALIGN_CENTER,Right=LBL_ALIGN_RIGHT"},
      {u"Align", u"", 0, u"enum", kAlign, u"must be one of Left=LBL_ALIGN_LEFT,Center=LBL_ALIGN_CENTER,Right=LBL_ALIGN_RIGHT"},
      {u"BackColor", u"&HFF336699", 0, u"color", u"", u""},
      {u"BackColor", u"&h", 0, u"color", u"", u"must be a colour such as &hFF336699"},
      {u"BackColor", u"&hFF3366991", 0, u"color", u"", u"must be a colour such as &hFF336699"},
      {u"BackColor", u"12", 2, u"color", u"", u"must be a colour such as &hFF336699"},
      {u"GlyphFont", u"200", 0, u"font", u"", u""},
      {u"GlyphFont", u"0012", 0, u"font", u"", u"must be a font role (UI, UI_BOLD, MONO, ...)"},
      {u"GlyphFont", u"5", 0, u"font", u"", u"must be a font role (UI, UI_BOLD, MONO, ...)"},
      {u"GlyphFont", u"GLYPH_LARGE", 0, u"font", u"", u""},
      {u"Font", u"12", 0, u"font", u"", u"must be a font role (UI, UI_BOLD, MONO, ...)"},
      {u"Text", u"3", 2, u"text", u"", u"must be a string"},
      {u"IconSize", u"16, 16", 0, u"list", u"Width:int,Height:int", u""},
      {u"IconSize", u"16", 2, u"list", u"Width:int,Height:int", u"must be a string"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckPropertyValue({c.key, c.value, c.kind}, PropTypeOf(c.type), c.map), c.phrase) << U8(c.key) << " " << U8(c.value);
}

TEST(ValidateForm, ChecksEachControlsSettingsAgainstItsCatalogueEntry) {
  FormDoc form = Form();
  FormControl tabs = Control(u"tabs", u"TabControl");
  // Pages are counted from 0, so three pages allow 0 to 2, and the 3 given to lblOn below is the
  // first that doesn't exist.
  tabs.pages = {u"One", u"Two", u"Three"};
  FormControl onPage = Control(u"lblOn", u"Label");
  onPage.parent = u"tabs";
  onPage.page = 3;
  // Its parent pnl is in the list, but after it, so the message is about the order and not about a
  // missing parent.
  FormControl early = Control(u"lblEarly", u"Label");
  early.parent = u"pnl";
  FormControl panel = Control(u"pnl", u"Panel");
  panel.pages = {u"x"};
  FormControl inPanel = Control(u"lblIn", u"Label");
  inPanel.parent = u"pnl";
  // Page 0 written out is refused in a Panel, though a child that sets no page is accepted there.
  // Unset must therefore stay distinct from 0.
  inPanel.page = 0;
  FormControl inLabel = Control(u"btnIn", u"Button");
  // lblOn exists and comes earlier, so the one objection to it as a parent is that a Label holds
  // no controls.
  inLabel.parent = u"lblOn";
  // Kind 0 makes this the string "true", not a boolean. Text and Click are sound and give no
  // message; the bad property, the unknown property and the unknown event are reported in that
  // order.
  ValueList_Set(inLabel.props, u"Enabled", u"true", 0);
  ValueList_Set(inLabel.props, u"Colour", u"red", 0);
  ValueList_Set(inLabel.props, u"Text", u"OK", 0);
  ValueList_Set(inLabel.events, u"Click", u"btnIn_Click", 0);
  ValueList_Set(inLabel.events, u"Hover", u"btnIn_Hover", 0);
  FormControl timer = Control(u"tmr", u"Timer");
  // No control is named mnu, but the message is that a Timer has no context menu; the missing name
  // isn't reported on top.
  timer.context_menu = u"mnu";
  timer.dock = 1;
  FormControl label = Control(u"lblBadge", u"Label");
  label.attach_corner = u"topleft";
  // Messages follow this order, control by control. tabs comes first because lblOn needs its
  // parent before it, and it has no problem of its own.
  form.controls = {tabs, onPage, early, panel, inPanel, inLabel, timer, label};
  EXPECT_EQ(Check(form), (std::vector<std::u16string>{
                             u"lblOn: page 3 doesn't exist on 'tabs'",
                             u"lblEarly: parent 'pnl' must come before it in the list",
                             u"pnl: 'pages' only applies to a tab control",
                             u"lblIn: 'page' only applies inside a tab control",
                             u"btnIn: parent 'lblOn' can't hold controls",
                             u"btnIn: property Enabled must be true or false",
                             u"btnIn: Button has no property 'Colour' (Enabled Visible Text TextAlign AutoSize Default "
                             u"Cancel CornerCurvature TooltipText GlyphLeft GlyphRight Font ImageLeft ImageRight "
                             u"GlyphFont HoverTime AutoPopTime ReshowTime Padding IconGap IconSize FocusRing "
                             u"BorderWidth)",
                             u"btnIn: Button has no event 'Hover' (Click Paint Tooltip Message MouseMove)",
                             u"tmr: a Timer has no context menu",
                             u"tmr: a Timer is never shown, so it can't be docked",
                             u"lblBadge: only a Badge attaches to a control",
                         }));
}

TEST(ValidateForm, ChecksBindingsAndTheirRules) {
  FormDoc form = Form();
  FormControl unbound = Control(u"txtName", u"TextBox");
  // The rules set without a binding are gathered into one message, Required and MaxLength
  // together, instead of one message each.
  unbound.required = 1;
  unbound.max_length = 20;
  FormControl noType = Control(u"txtCity", u"TextBox");
  noType.bind = u"City";
  // The form has no data type yet, which txtCity is told about; a Button can't be bound in any
  // case, so it gets that text instead.
  FormControl button = Control(u"btnGo", u"Button");
  button.bind = u"Go";
  form.controls = {unbound, noType, button};
  EXPECT_EQ(Check(form), (std::vector<std::u16string>{
                             u"txtName: Required MaxLength need Bind first",
                             u"txtCity: binding to a field needs the form's DataType first",
                             u"btnGo: a Button can't be bound to a field",
                         }));
  form.data_type = u"Contact";
  // Keeps just the text box, so the other two controls' messages don't mix with those of the
  // binding's path.
  form.controls = {noType};
  // The two dots leave an empty step in the path. Now that the form has a data type, the path
  // itself is what is refused.
  form.controls[0].bind = u"Address..City";
  EXPECT_EQ(Check(form), std::vector<std::u16string>{
                             u"txtCity: bind 'Address..City' is not a field name (Name, or Address.City)"});
  // A dotted path is accepted, which leaves the second binding as the single problem.
  form.controls[0].bind = u"Address.City";
  form.controls[0].bind2 = u"Other";
  EXPECT_EQ(Check(form), std::vector<std::u16string>{u"txtCity: a TextBox has no second value to bind"});
}

TEST(ValidateForm, ChecksListBindingsAndTheNavigator) {
  FormDoc form = Form();
  FormControl combo = Control(u"cboCity", u"ComboBox");
  // A list source and typed items exclude each other; the message asks for the typed ones to go.
  combo.items_source = u"Cities";
  combo.items = {Item(u"typed")};
  // The list bound to cboCity adds a member cboCity_Fill to the generated half. This label has the
  // same name apart from case, so it is refused.
  FormControl taken = Control(u"CBOCITY_FILL", u"Label");
  FormControl text = Control(u"txtA", u"TextBox");
  text.display_field = u"Name";
  FormControl grid = Control(u"grd", u"DataGrid");
  grid.items = {Item(u"Col")};
  // A column may name a field or a call without arguments; the argument x makes this neither. The
  // grid also lacks a source, and both problems are reported.
  grid.items[0].field = u"FullName(x)";
  FormControl nav1 = Control(u"nav1", u"Navigator");
  // A navigator changes its records, so it needs the name of an array; the result of a call won't
  // do.
  nav1.items_source = u"GetPeople( )";
  nav1.follows = u"txtA";
  // The second navigator is reported once, under the name of the first.
  FormControl nav2 = Control(u"nav2", u"Navigator");
  form.controls = {combo, taken, text, grid, nav1, nav2};
  EXPECT_EQ(Check(form), (std::vector<std::u16string>{
                             u"cboCity: its items come from the list; remove the ones typed in",
                             u"CBOCITY_FILL: the name is taken by cboCity's list",
                             u"txtA: a TextBox has no list to bind",
                             u"grd: columns' fields need ItemsField or ItemsSource",
                             u"grd: column field 'FullName(x)' is not a field (Name, FullName( ))",
                             u"nav1: a Navigator's records must be an array it can change, a name (People), not "
                             u"'GetPeople( )'",
                             u"nav1: follows 'txtA', which is no ListTree, ComboBox or DataGrid",
                             u"nav1: a form has one Navigator",
                         }));
}

// Every member the generated half adds for a list shown in place and for
// the navigator that follows it takes its name from the control's: a
// control of that name would be declared twice.
TEST(ValidateForm, ControlsNamedLikeTheMembersOfALiveGridOrANavigatorAreRefused) {
  FormDoc form = Form();
  FormControl grid = Control(u"grd", u"DataGrid");
  grid.items_source = u"People";
  grid.item_type = u"Person";
  grid.items_live = true;
  grid.items = {Item(u"Name")};
  grid.items[0].field = u"Name";
  FormControl nav = Control(u"nav", u"Navigator");
  nav.items_source = u"People";
  // The navigator follows the live grid, the combination whose generated members the labels below
  // collide with.
  nav.follows = u"grd";
  form.controls = {grid, nav};
  for (const char16_t* name : {u"GRD_SOURCE_", u"nav_Go_", u"nav_FromList_", u"Nav_ListRow_"})
    form.controls.push_back(Control(name, u"Label"));
  // Just the messages about taken names are collected, so other texts this form may give don't
  // affect the test.
  std::vector<std::u16string> taken;
  for (const std::u16string& m : Check(form))
    if (m.find(u"the name is taken") != std::u16string::npos) taken.push_back(m);
  // The label appears in its own spelling, while the end of the message tells which control
  // generates the member: grd for its list, nav for its records.
  EXPECT_EQ(taken, (std::vector<std::u16string>{
                       u"GRD_SOURCE_: the name is taken by grd's list",
                       u"nav_Go_: the name is taken by nav's records",
                       u"nav_FromList_: the name is taken by nav's records",
                       u"Nav_ListRow_: the name is taken by nav's records",
                   }));
}

TEST(ValidateForm, ChecksItemListsInASecondPass) {
  FormDoc form = Form();
  FormControl menu = Control(u"mnuBar", u"MenuBar");
  // File at level 1 breaks two rules, being first but not on the bar and being indented with
  // nothing above it. Open, also at 1, passes. Deep goes from 0 to 2 and is refused; Deeper at 3
  // is refused as well, although it is one step past Deep.
  menu.items = {Item(u"File", 1), Item(u"Open", 1), Item(u"-", 0), Item(u"Deep", 2), Item(u"Deeper", 3)};
  menu.items[1].key = u"Ctrl+O";
  menu.items[1].handler = u"Open_Command";
  // Nothing follows the last plus sign, so this isn't modifiers and a key. The message stands
  // between those for Deep and Deeper, as the checks go entry by entry.
  menu.items[3].key = u"Ctrl+Nope+";
  FormControl popup = Control(u"mnuPop", u"PopupMenu");
  // The same separator at level 0 that the menu bar refuses is fine here, because a popup menu has
  // no bar. This control gives no message.
  popup.items = {Item(u"-", 0), Item(u"Cut", 1)};
  FormControl bar = Control(u"tb", u"Toolbar");
  bar.items = {Item(u"A")};
  // Case counts for item kinds: toggle is in the list, Toggle isn't.
  bar.items[0].kind = u"Toggle";
  FormControl grid = Control(u"grd", u"DataGrid");
  grid.items = {Item(u"C")};
  // The four faults of this one column are all expected, so a wrong align doesn't hide what
  // follows.
  grid.items[0].align = u"middle";
  grid.items[0].summary = u"total";
  grid.items[0].mask_kind = u"numeric";
  grid.items[0].fill = -1;
  FormControl button = Control(u"btn", u"Button");
  // Two items, one message: the refusal is about the control, not about each item.
  button.items = {Item(u"x"), Item(u"y")};
  form.controls = {menu, popup, bar, grid, button};
  EXPECT_EQ(Check(form), (std::vector<std::u16string>{
                             u"mnuBar: the first menu item must be on the bar",
                             u"mnuBar: 'File' is indented too far",
                             u"mnuBar: a separator can't be on the bar",
                             u"mnuBar: 'Deep' is indented too far",
                             u"mnuBar: 'Ctrl+Nope+' isn't a shortcut (modifiers and a key joined by +: Ctrl+S, "
                             u"Ctrl+Shift+F5, Alt+Enter)",
                             u"mnuBar: 'Deeper' is indented too far",
                             u"tb: no toolbar item kind 'Toggle' (command toggle separator split dropdown, or none "
                             u"for a command)",
                             u"grd: no DataGrid column align 'middle' (left center right, or none for the kind's)",
                             u"grd: no DataGrid column summary 'total' (sum count avg min max, or none)",
                             u"grd: a column's MaskKind needs a Mask",
                             u"grd: a column's MinWidth and Fill are 0 or more",
                             u"btn: can't have items",
                         }));
}

// A menu entry has no kind, and its command id is its place: an entry that
// names a kind or an id of its own is refused, not generated as an empty
// entry or handed a number the Command handler never gets. In a translated
// form an id numbers the entry's text and is kept.
TEST(ValidateForm, RefusesAMenuEntrysKindAndAnIdOfItsOwn) {
  FormDoc form = Form();
  FormControl menu = Control(u"mnuBar", u"MenuBar");
  menu.items = {Item(u"File", 0), Item(u"Open", 1), Item(u"", 1)};
  // Open is the second entry and the Command handler receives 1001 for it whatever id is written
  // here, so a 7 would mislead whoever tests for it.
  menu.items[1].id = 7;
  menu.items[2].kind = u"separator";
  form.controls = {menu};
  EXPECT_EQ(Check(form), (std::vector<std::u16string>{
                             u"mnuBar: 'Open' can't choose its id 7: the Command handler receives 1001",
                             u"mnuBar: no menu item kind 'separator' (a menu item has none; a separator's text is \"-\")",
                         }));
  // The kind has to go first, since the translated form excuses the id and not the kind. The
  // entry's empty text passes.
  form.controls[0].items[2].kind.clear();
  // The id 7 is still set; the same value that was refused above is now kept as the number of the
  // entry's text.
  form.translate = 1;
  EXPECT_EQ(Check(form), std::vector<std::u16string>{});
}

TEST(ValidateForm, ChecksTheValuesOfABindingsRules) {
  struct Case {
    const char16_t* type;
    const char16_t* minimum;
    const char16_t* maximum;
    // The rows show that -1 passes and -2 is refused, so -1 must not be reported as a length below
    // 0.
    int32_t maxLength;
    const char16_t* format;
    std::vector<std::u16string> messages;
  };
  // Limits are compared as values, not as text: 1e0 is 1, so a minimum of 10 is above it, and
  // 1e999 still counts as a number although it is too large for a double. Blanks around a limit
  // are ignored and an empty one sets no limit. With abc and x both wrong, the minimum alone is
  // reported. A Slider takes numbers but no dates.
  const Case cases[] = {
      {u"TextBox", u"1", u"10", 5, u"", {}},
      {u"TextBox", u" 2024-01-31 ", u"2024-12-31", 0, u"", {}},
      {u"TextBox", u"10", u"1e0", 0, u"", {u"c: minimum 10 is above maximum 1e0"}},
      {u"TextBox", u"2024-05-01", u"2024-01-01", 0, u"", {u"c: minimum 2024-05-01 is after maximum 2024-01-01"}},
      {u"TextBox", u"1", u"2024-01-01", 0, u"", {u"c: minimum and maximum must both be numbers or both dates"}},
      {u"TextBox", u"abc", u"x", -1, u"", {u"c: minimum 'abc' is not a number or a date (yyyy-mm-dd)"}},
      {u"TextBox", u"", u".", 0, u"", {u"c: maximum '.' is not a number or a date (yyyy-mm-dd)"}},
      {u"TextBox", u"1e999", u"+.5E-3", -2, u"", {u"c: minimum 1e999 is above maximum +.5E-3",
                                                   u"c: max length -2 is below 0"}},
      {u"Slider", u"2024-01-01", u"", 0, u"", {u"c: minimum '2024-01-01' is not a number"}},
  };
  for (const Case& c : cases) {
    FormDoc form = Form();
    // Without a data type each row would get the message that binding needs one.
    form.data_type = u"Contact";
    FormControl control = Control(u"c", c.type);
    control.bind = u"Field";
    control.minimum = c.minimum;
    control.maximum = c.maximum;
    control.format = c.format;
    // The view makes this compare the characters; two char16_t pointers would be compared by
    // address. Other types keep the starting max_length, so that rule stays out of their rows.
    if (std::u16string_view(c.type) == u"TextBox") control.max_length = c.maxLength;
    form.controls.push_back(control);
    EXPECT_EQ(Check(form), c.messages) << U8(c.minimum) << " " << U8(c.maximum);
  }
}

// The function checks both documents and returns the first message of the second that the first
// doesn't have, or an empty text. An edit to a form that already has problems is therefore
// possible as long as it adds none.
TEST(FirstNewFormProblem, RefusesOnlyWhatTheEditAdds) {
  FormDoc current = Form();
  EXPECT_EQ(FirstNewFormProblem(current, current), u"");
  // The width is wrong before and after the edit, so its message is never the one returned below.
  current.width = 0;
  FormDoc changed = current;
  EXPECT_EQ(FirstNewFormProblem(current, changed), u"");
  // Two of these three are duplicates, BTNA and btna, and the answer names the first of them.
  changed.controls.push_back(Control(u"btnA", u"Button"));
  changed.controls.push_back(Control(u"BTNA", u"Button"));
  changed.controls.push_back(Control(u"btna", u"Button"));
  EXPECT_EQ(FirstNewFormProblem(current, changed), u"control 'BTNA' is a duplicate name (case doesn't count)");
  // A problem kept (even twice over) is no new one.
  current = changed;
  // A fourth spelling gives a text that the form didn't have before, so it is new even though the
  // form already had duplicates of this name.
  changed.controls.push_back(Control(u"Btna", u"Button"));
  EXPECT_EQ(FirstNewFormProblem(current, changed), u"control 'Btna' is a duplicate name (case doesn't count)");
  // Now the form already has the BTNA message twice, and another BTNA gives the same text a third
  // time. Messages are matched by text and not counted, so this duplicate passes as no new
  // problem.
  current.controls[2].name = u"BTNA";
  changed = current;
  changed.controls.push_back(Control(u"BTNA", u"Button"));
  EXPECT_EQ(FirstNewFormProblem(current, changed), u"");
  // The module name is the designer's own, never the file's.
  current = Form();
  // The function takes no module name; the clash shows that it checks both documents under the
  // name frmForm.
  current.controls.push_back(Control(u"frmForm", u"Button"));
  EXPECT_EQ(FirstNewFormProblem(Form(), current), u"control 'frmForm' has the same name as its form");
}

}  // namespace formcheck_test
}  // namespace vx
