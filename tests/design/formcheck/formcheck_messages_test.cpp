// The checker's texts, one small .vxform file per row, read by the form
// reader as the designer and the command-line checks read them; and the
// order in which the check families report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"

namespace vx {
namespace formcheck_messages_test {

const char16_t* const kHead = u"format = 1\n[form]\ncaption = \"F\"\nwidth = 300\nheight = 200\n";

std::vector<std::u16string> CheckText(std::u16string_view body, std::u16string_view module = u"frmMain",
                                      std::u16string_view head = kHead) {
  FormDoc doc;
  InitFormDoc(doc);
  std::u16string error;
  EXPECT_TRUE(ParseFormToml(std::u16string(head) + std::u16string(body), doc, error)) << U8(error);
  std::vector<std::u16string> messages;
  ValidateForm(doc, module, messages);
  return messages;
}

std::string Joined(const std::vector<std::u16string>& messages) {
  std::string out;
  for (const std::u16string& m : messages) out += U8(m) + "\n";
  return out;
}

struct Row {
  const char* what;
  const char16_t* module;
  const char16_t* head;  // nullptr: the plain form
  const char16_t* body;
  const char16_t* first;
  bool only;  // the row's text is the form's only problem
};

TEST(FormCheckMessages, EachSmallFormGetsItsText) {
  const char16_t* const kBadWidth = u"format = 1\n[form]\ncaption = \"F\"\nwidth = 0\nheight = 200\n";
  const char16_t* const kLowerState =
      u"format = 1\n[form]\ncaption = \"F\"\nwidth = 300\nheight = 200\nwindow_state = \"maximized\"\n"
      u"resizable = false\n";
  const char16_t* const kLimits =
      u"format = 1\n[form]\ncaption = \"F\"\nwidth = 300\nheight = 200\nmin_width = 500\nmax_width = 400\n"
      u"min_height = 50\nmax_height = 10\n";
  const char16_t* const kPerson = u"format = 1\n[form]\ncaption = \"F\"\nwidth = 300\nheight = 200\n"
                                  u"data_type = \"Person\"\n";
  const Row rows[] = {
      {"module named form", u"form", nullptr, u"", u"form file name 'form' can't be a module name", true},
      {"module named FORM", u"FORM", nullptr, u"", u"form file name 'FORM' can't be a module name", true},
      {"size", u"frmMain", kBadWidth, u"", u"form: width and height must be positive", true},
      {"window state case", u"frmMain", kLowerState, u"", u"form: no window state 'maximized' (Maximized Minimized, or none for normal)", true},
      {"limits, once", u"frmMain", kLimits, u"", u"form: a maximum size is below its minimum", true},
      {"handler reused with other parameters", u"frmMain", nullptr,
       u"[form.events]\nResize = \"OnSize\"\nPaint = \"OnSize\"\n",
       u"form: handler 'OnSize' is already used by an event with different parameters (form Resize)", true},
      {"duplicate name", u"frmMain", nullptr,
       u"[[control]]\nname = \"btnOK\"\ntype = \"Button\"\n[[control]]\nname = \"BTNOK\"\ntype = \"Button\"\n",
       u"control 'BTNOK' is a duplicate name (case doesn't count)", true},
      // Build's owner window and a bound form's record are parameters of
      // the generated half that would hide a control of the same name.
      {"control named as Build's owner", u"frmMain", nullptr, u"[[control]]\nname = \"Owner\"\ntype = \"Button\"\n",
       u"control 'Owner' is a name the form's generated code uses", true},
      {"control named as the bound record", u"frmMain", kPerson,
       u"[[control]]\nname = \"R\"\ntype = \"TextBox\"\nbind = \"Name\"\n",
       u"control 'R' is a name the form's generated code uses", true},
      // A handler is a procedure of the form, which those parameters may
      // not share a name with.
      {"Load handler named as Build's owner", u"frmMain", nullptr, u"[form.events]\nLoad = \"Owner\"\n",
       u"form: handler 'Owner' is a name the form's generated code uses", true},
      {"Click handler named as the bound record", u"frmMain", kPerson,
       u"[[control]]\nname = \"btnSave\"\ntype = \"Button\"\n[control.events]\nClick = \"r\"\n",
       u"btnSave: handler 'r' is a name the form's generated code uses", true},
      // The other locals of the generated half end in "_", which leaves
      // keys, menus, cur or action to the user; those names it does take.
      {"Click handler named as the binding's error list", u"frmMain", kPerson,
       u"[[control]]\nname = \"btnSave\"\ntype = \"Button\"\n[control.events]\nClick = \"BindErrors_\"\n",
       u"btnSave: handler 'BindErrors_' is a name the form's generated code uses", true},
      {"menu entry's handler named as the shortcut map", u"frmMain", nullptr,
       u"[[control]]\nname = \"mnuMain\"\ntype = \"MenuBar\"\n[[control.items]]\ntext = \"File\"\n"
       u"[[control.items]]\ntext = \"Open\"\nlevel = 1\nkey = \"Ctrl+O\"\nhandler = \"keys_\"\n",
       u"mnuMain: handler 'keys_' is a name the form's generated code uses", true},
      {"Load handler named as the key-label helper", u"frmMain", nullptr, u"[form.events]\nLoad = \"KeyLabel_\"\n",
       u"form: handler 'KeyLabel_' is a name the form's generated code uses", true},
      {"control named as the menu levels", u"frmMain", nullptr,
       u"[[control]]\nname = \"menus_\"\ntype = \"MenuBar\"\n",
       u"control 'menus_' is a name the form's generated code uses", true},
      {"control named as the navigator's position", u"frmMain", nullptr,
       u"[[control]]\nname = \"Cur_\"\ntype = \"Label\"\n",
       u"control 'Cur_' is a name the form's generated code uses", true},
      {"child before its parent", u"frmMain", nullptr,
       u"[[control]]\nname = \"X\"\ntype = \"Label\"\nparent = \"P\"\n[[control]]\nname = \"P\"\ntype = \"Panel\"\n",
       u"X: parent 'P' must come before it in the list", true},
      {"page past the last", u"frmMain", nullptr,
       u"[[control]]\nname = \"Tabs1\"\ntype = \"TabControl\"\npages = [\"One\", \"Two\", \"Three\"]\n"
       u"[[control]]\nname = \"B\"\ntype = \"Button\"\nparent = \"Tabs1\"\npage = 3\n",
       u"B: page 3 doesn't exist on 'Tabs1'", true},
      {"boolean written as a text", u"frmMain", nullptr,
       u"[[control]]\nname = \"Button1\"\ntype = \"Button\"\n[control.props]\nEnabled = \"true\"\n",
       u"Button1: property Enabled must be true or false", true},
      {"rules without a binding", u"frmMain", nullptr,
       u"[[control]]\nname = \"TextBox1\"\ntype = \"TextBox\"\nrequired = true\nminimum = \"1\"\nmaximum = \"5\"\n",
       u"TextBox1: Required Minimum Maximum need Bind first", true},
      {"one rule without a binding", u"frmMain", nullptr,
       u"[[control]]\nname = \"TextBox1\"\ntype = \"TextBox\"\nformat = \".2f\"\n", u"TextBox1: Format needs Bind first",
       true},
      {"minimum above maximum", u"frmMain", kPerson,
       u"[[control]]\nname = \"TextBox1\"\ntype = \"TextBox\"\nbind = \"Age\"\nminimum = \" 10 \"\nmaximum = \"9.5\"\n",
       u"TextBox1: minimum  10  is above maximum 9.5", true},
      {"minimum above maximum, plain", u"frmMain", kPerson,
       u"[[control]]\nname = \"TextBox1\"\ntype = \"TextBox\"\nbind = \"Age\"\nminimum = \"10\"\nmaximum = \"9.5\"\n",
       u"TextBox1: minimum 10 is above maximum 9.5", true},
      {"first menu item indented", u"frmMain", nullptr,
       u"[[control]]\nname = \"MenuBar1\"\ntype = \"MenuBar\"\n[[control.items]]\ntext = \"File\"\nlevel = 1\n",
       u"MenuBar1: the first menu item must be on the bar", false},
      {"menu item two steps deeper", u"frmMain", nullptr,
       u"[[control]]\nname = \"MenuBar1\"\ntype = \"MenuBar\"\n[[control.items]]\ntext = \"Edit\"\n"
       u"[[control.items]]\ntext = \"File\"\nlevel = 2\n",
       u"MenuBar1: 'File' is indented too far", true},
      {"separator on the bar", u"frmMain", nullptr,
       u"[[control]]\nname = \"MenuBar1\"\ntype = \"MenuBar\"\n[[control.items]]\ntext = \"File\"\n"
       u"[[control.items]]\ntext = \"-\"\n",
       u"MenuBar1: a separator can't be on the bar", true},
  };
  for (const Row& row : rows) {
    const std::vector<std::u16string> messages = CheckText(row.body, row.module, row.head ? row.head : kHead);
    ASSERT_FALSE(messages.empty()) << row.what;
    EXPECT_EQ(messages[0], row.first) << row.what;
    if (row.only) {
      EXPECT_EQ(messages.size(), 1u) << row.what << "\n" << Joined(messages);
    }
  }
}

// One sub serves every use of its name, so every use must pass the same
// parameters: a status-bar panel's handler takes the click count, a
// button's Click and a menu entry's handler take nothing. A clash names
// the use that came first.
TEST(FormCheckMessages, AHandlerSharedByUsesOfOtherParametersIsRefusedNamingBoth) {
  const char16_t* const kButton =
      u"[[control]]\nname = \"btnGo\"\ntype = \"Button\"\n[control.events]\nClick = \"OnGo\"\n";
  const std::u16string kPanel = u"[[control]]\nname = \"sbMain\"\ntype = \"StatusBar\"\n"
                                u"[[control.items]]\ntext = \"Ready\"\nhandler = \"OnGo\"\n";
  const std::u16string kPanels = kPanel + u"[[control.items]]\ntext = \"Line\"\nhandler = \"OnGo\"\n";
  const char16_t* const kMenu = u"[[control]]\nname = \"mnuBar\"\ntype = \"MenuBar\"\n"
                                u"[[control.items]]\ntext = \"Go\"\nhandler = \"OnGo\"\n";
  struct Case {
    const char* what;
    std::u16string body;
    std::vector<std::u16string> messages;
  };
  const Case cases[] = {
      {"button and panel", kButton + kPanel,
       {u"sbMain: handler 'OnGo' is already used by an event with different parameters (btnGo Click)"}},
      {"form event and panel",
       u"[form.events]\nLoad = \"OnGo\"\n" + kPanel,
       {u"sbMain: handler 'OnGo' is already used by an event with different parameters (form Load)"}},
      {"menu entry and panel", kMenu + kPanel,
       {u"sbMain: handler 'OnGo' is already used by an event with different parameters (mnuBar item 'Go')"}},
      {"panel and an orphan without the count",
       kPanels + u"[[orphan]]\nhandler = \"OnGo\"\nparams = \"\"\n",
       {u"orphan: handler 'OnGo' is already used by an event with different parameters (sbMain item 'Ready')"}},
      {"two panels", kPanels, {}},
      {"button and menu entry", std::u16string(kButton) + kMenu, {}},
      {"panel and an orphan with the count",
       kPanels + u"[[orphan]]\nhandler = \"OnGo\"\nparams = \"byval clicks as int32\"\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckText(c.body), c.messages) << c.what;
}

// Build installs each thunk by its name, where a member of the form of the
// same name, a handler or a control, would be taken instead: the names of
// the thunks this form's half has are refused, in any case, and only those.
// (A handler's own thunk, another control's, a form event's, the live
// grid's and the list's generated members alike.)
TEST(FormCheckMessages, NamesOfTheFormsOwnThunksAndMembersAreRefused) {
  const char16_t* const kGo =
      u"[[control]]\nname = \"btnGo\"\ntype = \"Button\"\n[control.events]\nClick = \"btnGo_Click\"\n";
  const char16_t* const kList = u"[[control]]\nname = \"lst\"\ntype = \"ListTree\"\nitems_source = \"Rows\"\n"
                                u"item_type = \"Row\"\n[[control.items]]\ntext = \"Name\"\nfield = \"Name\"\n";
  const char16_t* const kGrid = u"[[control]]\nname = \"grd\"\ntype = \"DataGrid\"\nitems_source = \"Rows\"\n"
                                u"item_type = \"Row\"\nitems_live = true\n[[control.items]]\ntext = \"Name\"\n"
                                u"field = \"Name\"\n";
  auto button = [](std::u16string_view name, std::u16string_view event, std::u16string_view handler) {
    return u"[[control]]\nname = \"" + std::u16string(name) + u"\"\ntype = \"Button\"\n[control.events]\n" +
           std::u16string(event) + u" = \"" + std::u16string(handler) + u"\"\n";
  };
  struct Case {
    const char* what;
    std::u16string body;
    std::vector<std::u16string> messages;
  };
  const Case cases[] = {
      {"a handler named as its own thunk", button(u"btnGo", u"Click", u"Thunk_btnGo_Click"),
       {u"btnGo: handler 'Thunk_btnGo_Click' is a name the form's generated code uses"}},
      {"a handler named as another control's thunk, in other case",
       kGo + button(u"btnB", u"Click", u"THUNK_BTNGO_CLICK"),
       {u"btnB: handler 'THUNK_BTNGO_CLICK' is a name the form's generated code uses"}},
      {"a handler named as a form event's thunk", u"[form.events]\nClose = \"OnClose\"\nLoad = \"Thunk_Form_Close\"\n",
       {u"form: handler 'Thunk_Form_Close' is a name the form's generated code uses"}},
      {"a control named as a thunk", kGo + button(u"Thunk_btnGo_Click", u"Click", u"Other_Click"),
       {u"control 'Thunk_btnGo_Click' is a name the form's generated code uses"}},
      {"a handler named as a live grid's procedure", kGrid + button(u"btnB", u"Click", u"Live_grd_Count"),
       {u"btnB: handler 'Live_grd_Count' is a name the form's generated code uses"}},
      {"a handler named as a list's generated member", kList + button(u"btnB", u"Click", u"lst_Fill"),
       {u"btnB: handler 'lst_Fill' is a name the form's generated code uses"}},
      // Names of thunks this form has not.
      {"the thunk of an event not bound", kGo + button(u"btnB", u"Click", u"Thunk_btnGo_MouseMove"), {}},
      {"the thunk of a form event not bound", u"[form.events]\nLoad = \"Thunk_Form_Close\"\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckText(c.body), c.messages) << c.what;
}

// A handler is a procedure of the form, and no parameter of a procedure of
// the form may share its name: a handler named as a parameter of its own
// event's handler, or of any other handler of the form, would make that
// handler's sub in the user's half fail to build.
TEST(FormCheckMessages, AHandlerNamedAsAParameterOfAHandlerIsRefused) {
  const char16_t* const kMove = u"[[control]]\nname = \"btnGo\"\ntype = \"Button\"\n[control.events]\n";
  struct Case {
    const char* what;
    std::u16string body;
    std::vector<std::u16string> messages;
  };
  const Case cases[] = {
      {"its own event's parameter", kMove + std::u16string(u"MouseMove = \"x\"\n"),
       {u"btnGo: handler 'x' is the name of a parameter of the handler of btnGo MouseMove"}},
      {"a form event's result, in other case", u"[form.events]\nKeyDown = \"handled\"\n",
       {u"form: handler 'handled' is the name of a parameter of the handler of form KeyDown"}},
      {"another handler's parameter",
       kMove + std::u16string(u"Click = \"Buttons\"\nMouseMove = \"btnGo_Move\"\n"),
       {u"btnGo: handler 'Buttons' is the name of a parameter of the handler of btnGo MouseMove"}},
      {"a status-bar panel's click count",
       u"[[control]]\nname = \"sb\"\ntype = \"StatusBar\"\n[[control.items]]\ntext = \"Ready\"\n"
       u"handler = \"sb_Click\"\n" + std::u16string(u"[form.events]\nLoad = \"Clicks\"\n"),
       {u"form: handler 'Clicks' is the name of a parameter of the handler of sb item 'Ready'"}},
      {"a parameter's name with more to it", kMove + std::u16string(u"MouseMove = \"x1\"\n"), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckText(c.body), c.messages) << c.what;
}

// One problem from each family, listed so that the file order differs from
// the order of the families: the texts still come family by family.
TEST(FormCheckMessages, TheFamiliesReportInTheirFixedOrder) {
  const std::vector<std::u16string> messages = CheckText(
      u"[[control]]\nname = \"mnuBar\"\ntype = \"MenuBar\"\n[[control.items]]\ntext = \"-\"\n"
      u"[[control]]\nname = \"btn\"\ntype = \"Button\"\ncolour = 2\n[control.events]\nMouseMove = \"F_Load\"\n"
      u"[[orphan]]\nhandler = \"print\"\nparams = \"\"\n",
      u"Select",
      u"format = 1\n[form]\ncaption = \"F\"\nwidth = 0\nheight = 200\ncontext_menu = \"mnuNone\"\n"
      u"start_position = \"Middle\"\n[form.events]\nLoad = \"F_Load\"\nClick = \"F_Click\"\n");
  EXPECT_EQ(Joined(messages),
            "control 'btn': unknown key 'colour' (name type parent page x y w h anchor dock locked tabindex pages "
            "page_glyphs page_ids custom_type custom_module context_menu bind bind2 report required minimum maximum "
            "max_length format items_field items_source item_type display_field value_field check_field follows "
            "items_live attach_to attach_corner attach_offset attach_overlap props events items colors)\n"
            "form: context menu 'mnuNone' doesn't exist\n"
            "form file name 'Select' can't be a module name\n"
            "form: width and height must be positive\n"
            "form: no start position 'Middle' (CenterScreen CenterOwner, or none for the window's own place)\n"
            "form: no event 'Click' (Load Close Resize KeyDown Paint Destroy ThemeChanged MouseMove ValidationError)\n"
            "btn: handler 'F_Load' is already used by an event with different parameters (form Load)\n"
            "mnuBar: a separator can't be on the bar\n"
            "orphan: handler 'print' is a reserved word\n");
}

// Values another TOML writer may spell differently are read into the
// writer's own spelling, so they pass; a value only an edit can produce,
// which the writer could not write back bare, is refused.
TEST(FormCheckMessages, NumbersAreTheWritersOwnSpelling) {
  const std::u16string control = u"[[control]]\nname = \"sld\"\ntype = \"Slider\"\n[control.props]\n";
  EXPECT_EQ(Joined(CheckText(control + u"DecimalPlaces = 0x0_2\nStep = 1_000.5\nTickFrequency = +5e+0\n")), "");
  FormDoc doc;
  InitFormDoc(doc);
  std::u16string error;
  ASSERT_TRUE(ParseFormToml(std::u16string(kHead) + control + u"DecimalPlaces = 2\n", doc, error));
  for (const char16_t* bad : {u"007", u"99999999999999999999", u"+-2", u"2.0"}) {
    doc.controls[0].props[0].value = bad;
    std::vector<std::u16string> messages;
    ValidateForm(doc, u"frmMain", messages);
    EXPECT_EQ(Joined(messages), "sld: property DecimalPlaces must be a whole number\n") << U8(bad);
  }
  doc.controls[0].props[0] = {u"Step", u"", 3};
  for (const char16_t* bad : {u"3.", u".5", u"1e999", u"1.2.3", u"1,5"}) {
    doc.controls[0].props[0].value = bad;
    std::vector<std::u16string> messages;
    ValidateForm(doc, u"frmMain", messages);
    ASSERT_FALSE(messages.empty()) << U8(bad);
    EXPECT_EQ(messages[0], u"sld: property Step must be a number") << U8(bad);
  }
  for (const char16_t* good : {u"3.0", u"-0.5", u"1e3", u"2.5E-2"}) {
    doc.controls[0].props[0].value = good;
    std::vector<std::u16string> messages;
    ValidateForm(doc, u"frmMain", messages);
    EXPECT_EQ(Joined(messages), "") << U8(good);
    // What passes is what the writer spells bare and reads back the same.
    FormDoc back;
    InitFormDoc(back);
    ASSERT_TRUE(ParseFormToml(WriteFormToml(doc), back, error));
    EXPECT_EQ(back.controls[0].props[0].kind, 3) << U8(good);
  }
}

// A child before its parent, a control that is its own parent and a ring
// of parents are each reported where the ring turns back, and the check
// ends; a parent that doesn't exist is reported as such.
TEST(FormCheckMessages, ParentRingsAndMissingParentsAreReported) {
  EXPECT_EQ(Joined(CheckText(u"[[control]]\nname = \"A\"\ntype = \"Panel\"\nparent = \"C\"\n"
                             u"[[control]]\nname = \"B\"\ntype = \"Panel\"\nparent = \"A\"\n"
                             u"[[control]]\nname = \"C\"\ntype = \"Panel\"\nparent = \"b\"\n"
                             u"[[control]]\nname = \"D\"\ntype = \"Panel\"\nparent = \"D\"\n"
                             u"[[control]]\nname = \"E\"\ntype = \"Label\"\nparent = \"Gone\"\n")),
            "A: parent 'C' must come before it in the list\n"
            "D: parent 'D' must come before it in the list\n"
            "E: parent 'Gone' doesn't exist\n");
  // An edit that closes a ring is refused.
  FormDoc doc;
  InitFormDoc(doc);
  std::u16string error;
  ASSERT_TRUE(ParseFormToml(std::u16string(kHead) +
                                u"[[control]]\nname = \"A\"\ntype = \"Panel\"\n"
                                u"[[control]]\nname = \"B\"\ntype = \"Panel\"\nparent = \"A\"\n",
                            doc, error));
  FormDoc ring = doc;
  ring.controls[0].parent = u"B";
  EXPECT_EQ(FirstNewFormProblem(doc, ring), u"A: parent 'B' must come before it in the list");
}

// Minimum and maximum dates are calendar days written yyyy-mm-dd, compared
// as days; week dates, ordinal dates and days that don't exist are neither
// dates nor numbers.
TEST(FormCheckMessages, RuleDatesAreRealDaysComparedAsDays) {
  struct Case {
    const char16_t* minimum;
    const char16_t* maximum;
    const char* message;
  };
  const Case cases[] = {
      {u"2024-02-29", u"2024-03-01", ""},
      {u"2024-03-01", u"2024-02-29", "d: minimum 2024-03-01 is after maximum 2024-02-29\n"},
      {u" 2024-01-01", u"2024-01-01 ", ""},
      {u"2024-W05-3", u"", "d: minimum '2024-W05-3' is not a date (yyyy-mm-dd)\n"},
      {u"2024-W05", u"", "d: minimum '2024-W05' is not a date (yyyy-mm-dd)\n"},
      {u"2024-060", u"", "d: minimum '2024-060' is not a date (yyyy-mm-dd)\n"},
      {u"2023-02-29", u"", "d: minimum '2023-02-29' is not a date (yyyy-mm-dd)\n"},
      {u"2024-04-31", u"", "d: minimum '2024-04-31' is not a date (yyyy-mm-dd)\n"},
      {u"2024-13-01", u"", "d: minimum '2024-13-01' is not a date (yyyy-mm-dd)\n"},
      {u"0000-01-01", u"", "d: minimum '0000-01-01' is not a date (yyyy-mm-dd)\n"},
      {u"2024-1-5", u"", "d: minimum '2024-1-5' is not a date (yyyy-mm-dd)\n"},
  };
  for (const Case& c : cases) {
    std::u16string body = u"[[control]]\nname = \"d\"\ntype = \"DatePicker\"\nbind = \"Born\"\nminimum = \"" +
                          std::u16string(c.minimum) + u"\"\n";
    if (*c.maximum) body += u"maximum = \"" + std::u16string(c.maximum) + u"\"\n";
    EXPECT_EQ(Joined(CheckText(body, u"frmMain",
                               u"format = 1\n[form]\ncaption = \"F\"\nwidth = 300\nheight = 200\n"
                               u"data_type = \"Person\"\n")),
              c.message)
        << U8(c.minimum);
  }
  // On a text binding the week form is no number either.
  EXPECT_EQ(Joined(CheckText(u"[[control]]\nname = \"t\"\ntype = \"TextBox\"\nbind = \"Born\"\n"
                             u"minimum = \"2024-W05-3\"\n",
                             u"frmMain",
                             u"format = 1\n[form]\ncaption = \"F\"\nwidth = 300\nheight = 200\n"
                             u"data_type = \"Person\"\n")),
            "t: minimum '2024-W05-3' is not a number or a date (yyyy-mm-dd)\n");
}

// What reaches the generated source as it stands: a list source is one
// path of names and calls, the modules are module paths.
TEST(FormCheckMessages, ListSourcesAndModulesReachTheSourceOnlyAsPathsAndCalls) {
  const char16_t* const kHeadData = u"format = 1\n[form]\ncaption = \"F\"\nwidth = 300\nheight = 200\n"
                                    u"data_type = \"Person\"\ndata_module = \"db\\\"\\n#import \\\"evil\"\n";
  EXPECT_EQ(Joined(CheckText(u"", u"frmMain", kHeadData)),
            "form: data module 'db\"\n#import \"evil' is not a module path (contactdb, lib/contactdb)\n");
  EXPECT_EQ(Joined(CheckText(u"[[control]]\nname = \"g\"\ntype = \"Custom\"\ncustom_type = \"Gauge\"\n"
                             u"custom_module = \"lib/Gauges\\\" : Kill( \\\"x\"\n")),
            "g: module 'lib/Gauges\" : Kill( \"x' is not a module path (lib/Widgets)\n");
  EXPECT_EQ(Joined(CheckText(u"[[control]]\nname = \"cbo\"\ntype = \"ComboBox\"\n"
                             u"items_source = \"People( ) : Kill( x )\"\n")),
            "cbo: items source 'People( ) : Kill( x )' is not a name or a call (People, contactdb.Countries( ))\n");
}

}  // namespace formcheck_messages_test
}  // namespace vx
