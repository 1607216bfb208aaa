// The user half of a form: its starting text, finding, adding, testing and
// removing handler subs, and the imports their parameter types need, on
// texts the user has edited by hand. Every text outside the sub touched must
// come back byte for byte (carriage returns aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/codebehind/codebehind.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace vx {
namespace codebehind_test {

// Written out in full instead of being built, so that it checks UserHalfTemplate independently.
// Later tests use it as a prefix and count on its three lines and its final line feed.
const std::u16string kTemplate =
    u"' The half of the form you write. The rest is frmMain.design.vexa, generated from\n"
    u"' frmMain.vxform: don't edit that one.\n"
    u"#module \"frmMain\"\n";

TEST(UserHalfTemplate, IsThreeLinesNamingTheFormsOtherFiles) {
  EXPECT_EQ(UserHalfTemplate(u"frmMain"), kTemplate);
  EXPECT_EQ(SplitCodeLines(UserHalfTemplate(u"frmMain")).size(), 4u);  // three lines and the empty rest
}

// A carriage return is deleted, not treated as a line break, so "a\rb" is the one line "ab". The
// number of lines is the number of line feeds plus one, which is why even an empty text gives one
// empty line.
TEST(SplitCodeLines, CutsAtLineFeedsAfterDroppingCarriageReturns) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {u"", {u""}},
      {u"a", {u"a"}},
      {u"a\n", {u"a", u""}},
      {u"a\r\nb\r\n", {u"a", u"b", u""}},
      {u"a\rb\n\nc", {u"ab", u"", u"c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCodeLines(c.text), c.lines) << U8(c.text);
}

TEST(FindHandlerSub, FindsTheSubAndItsFirstEndSubLine) {
  // `first` and `last` are zero-based line numbers, counted after carriage returns are dropped,
  // and both ends belong to the sub.
  struct Case {
    const char* what;
    std::u16string text;
    bool found;
    int32_t first, last;
  };
  // The closing line must be just "end sub" in any letter case, with blanks allowed around it; a
  // tab before it or a comment after it hides it. The search takes the first such line even when
  // another sub starts in between, as in the row that gives 0 to 3. Declarations inside comments
  // do not count, and neither does a longer name such as Button1_ClickMore.
  const Case cases[] = {
      {"plain", u"#module \"f\"\n\nsub Form.Button1_Click( )\n    x = 1\nend sub\n", true, 2, 4},
      {"keywords in upper case", u"SUB Form.Button1_Click( )\nEND SUB\n", true, 0, 1},
      {"handler in another case", u"sub FORM.button1_click( )\n  end sub  \n", true, 0, 1},
      {"modifier before sub", u"Private Sub Form.Button1_Click( )\nend sub\n", true, 0, 1},
      {"inside a block comment", u"/'\nsub Form.Button1_Click( )\nend sub\n'/\n", false, -1, -1},
      {"commented out", u"' sub Form.Button1_Click( )\nend sub\n", false, -1, -1},
      {"no end sub follows", u"sub Form.Button1_Click( )\n    x = 1\n", false, -1, -1},
      {"end sub indented by a tab", u"sub Form.Button1_Click( )\n\tend sub\n", false, -1, -1},
      {"end sub with a comment", u"sub Form.Button1_Click( )\nend sub ' done\n", false, -1, -1},
      {"the first end sub even of a later sub",
       u"sub Form.Button1_Click( )\n    x = 1\nsub Form.Other( )\nend sub\n", true, 0, 3},
      {"other handler only", u"sub Form.Button1_ClickMore( )\nend sub\n", false, -1, -1},
      {"the second declaration when the first has no end",
       u"function Form.Button1_Click( ) as int32\nsub Form.Button1_Click( )\nend sub\n", true, 0, 2},
      {"CR LF line ends", u"a\r\n\r\nsub Form.Button1_Click( )\r\nend sub\r\n", true, 2, 3},
      {"a lone carriage return joins its lines", u"a\rb\nsub Form.Button1_Click( )\nend sub\n", true, 1, 2},
      {"empty text", u"", false, -1, -1},
  };
  for (const Case& c : cases) {
    const HandlerSubLines sub = FindHandlerSub(c.text, u"Button1_Click");
    EXPECT_EQ(sub.found, c.found) << c.what;
    // The line numbers are compared only for a sub that was found, so the -1 values in the other
    // rows are not tested.
    if (!c.found) continue;
    EXPECT_EQ(sub.first, c.first) << c.what;
    EXPECT_EQ(sub.last, c.last) << c.what;
  }
}

// The names the user half gives the form, which a control may not take: the
// fields and declarations of its type block in each shape they are written,
// and its procedures; never a local, a parameter, a comment or another type.
TEST(DeclaresFormMember, FindsTheFieldsDeclarationsAndProceduresOfTheForm) {
  // The fields come in the shapes a user may write: several names before one type, the type before
  // the names, with `dim`, and with array bounds. Around them stand names that must not count: a
  // commented-out field, a field of another type, a parameter and a local.
  const std::u16string code =
      u"#module \"frmName\"\n"
      u"public partial type Form\n"
      u"    answer as string  ' what was typed\n"
      u"    Tries, Misses as int32\n"
      u"    as double Left1, Right1\n"
      u"    dim counter as int32\n"
      u"    history( 0 to 9 ) as string\n"
      u"    declare function Ask( byref current as const string ) as int32\n"
      u"    Declare Sub Reset( )\n"
      u"    ' note as string\n"
      u"end type\n"
      u"type Other\n"
      u"    other as string\n"
      u"end type\n"
      u"function Form.Ask( byref current as const string ) as int32\n"
      u"    dim localName as string\n"
      u"    return 0\n"
      u"end function\n"
      u"private sub Form.btnOk_Click( )\n"
      u"end sub\n"
      u"property FORM.Total( ) as int32\n"
      u"end property\n";
  struct Case {
    const char16_t* name;
    bool member;
  };
  // Names are compared whole and without regard to letter case: "btnOk" is free although
  // btnOk_Click exists, and "total" is taken by FORM.Total. Words in type position, such as
  // "string" and "double", are no members, nor is the type's own name, and an empty name is never
  // taken.
  const Case cases[] = {
      {u"answer", true},   {u"ANSWER", true},  {u"Tries", true},     {u"misses", true},    {u"Left1", true},
      {u"right1", true},   {u"counter", true}, {u"history", true},   {u"ask", true},       {u"Reset", true},
      {u"btnOk_Click", true}, {u"total", true}, {u"note", false},    {u"other", false},    {u"localName", false},
      {u"current", false}, {u"string", false}, {u"double", false},   {u"Form", false},     {u"btnOk", false},
      {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclaresFormMember(code, c.name), c.member) << U8(c.name);
  // A half without a type block has only its procedures.
  EXPECT_TRUE(DeclaresFormMember(u"sub Form.Go( )\nend sub\n", u"go"));
  // The template mentions frmMain in its comments and its #module line, but neither makes it a
  // member.
  EXPECT_FALSE(DeclaresFormMember(kTemplate, u"frmMain"));
}

// The names an event's handler may not take: every member of the form as
// above, but a sub "Form.<name>" whose parameter types are the event's (the
// names, the letter case, blanks, defaults and the passing mode aside) is
// that event's handler, which two events may share.
TEST(DeclaresFormMember, AHandlerSubOfTheEventsParametersIsNoClash) {
  // Each sub here differs from an event's parameters in one respect: names and case, blanks and a
  // trailing comment, a default value, a wider integer type, or a nested sub type.
  const std::u16string code =
      u"public partial type Form\n"
      u"    answer as string\n"
      u"    declare sub Reset( )\n"
      u"end type\n"
      u"sub Form.btnOk_Click( )\n"
      u"end sub\n"
      u"sub Form.Box_Changed( ByVal Checked As Boolean )\n"
      u"end sub\n"
      u"sub Form.Keys( byval keyCode as int32, byval mods as int32, byref Handled as boolean )\n"
      u"end sub\n"
      u"function Form.Ask( ) as int32\n"
      u"end function\n"
      u"sub Form.Painted(byval p as VX_PAINT  PTR)  ' drawn here\n"
      u"end sub\n"
      u"sub Form.Counted( byval n as int32 = 0 )\n"
      u"end sub\n"
      u"sub Form.Wide( byval n as int64 )\n"
      u"end sub\n"
      u"sub Form.Called( byval f as sub( byval a as int32, byval b as int32 ) )\n"
      u"end sub\n";
  // The parameter lists are named variables because the rows below store their addresses; they
  // live until the end of the test.
  const std::u16string none = u"", checked = u"byval isChecked as boolean", number = u"byval n as int32",
                       keys = u"byval keyCode as int32, byval mods as int32, byref Handled as boolean";
  // An empty list is not the same as none. With `none` the question is whether an event without
  // parameters may use the name, so btnOk_Click is free; without the argument any member clashes,
  // as the last check shows for a control's name.
  struct Case {
    const char16_t* name;
    const std::u16string* params;
    bool clash;
  };
  // `callback` is a single parameter: the comma inside its brackets must not split it, and the
  // names inside the nested list do not matter either.
  const std::u16string paint = u"byval pPaint as VX_PAINT ptr", byref = u"byref isChecked as boolean",
                       twoInts = u"byval keyCode as int32, byval mods as int32",
                       callback = u"byval g as sub(byval x as int32,byval y as int32)";
  const Case cases[] = {
      {u"answer", &none, true},          // a field
      {u"Reset", &none, true},           // declared in the type: the generated half would declare it again
      {u"btnOk_Click", &none, false},    // the handler sub of a Click
      {u"BTNOK_CLICK", &none, false},
      {u"btnOk_Click", &checked, true},  // a sub of other parameters
      {u"Box_Changed", &checked, false},
      {u"box_changed", &byref, false},   // the passing mode is no part of it
      {u"Box_Changed", &none, true},
      {u"Keys", &keys, false},
      {u"Keys", &twoInts, true},         // one parameter fewer
      {u"Ask", &none, true},             // a function is no handler
      {u"Painted", &paint, false},
      {u"Counted", &number, false},
      {u"Wide", &number, true},
      {u"Called", &callback, false},
      {u"Free_Click", &none, false},
  };
  // Types have to agree in number and kind: int64 against int32 clashes, and so do two parameters
  // against the three of Form.Keys, although those two match its first ones.
  for (const Case& c : cases)
    EXPECT_EQ(DeclaresFormMember(code, c.name, c.params), c.clash) << U8(c.name) << " (" << U8(*c.params) << ")";
  // A control's name clashes with a handler sub as with any member.
  EXPECT_TRUE(DeclaresFormMember(code, u"btnOk_Click"));
}

// The check reads only the lines between the two that FindHandlerSub returned, so those numbers
// must come from the same text. A `rem` line counts as code here, which keeps a sub holding one
// from being taken for empty.
TEST(HandlerSubIsEmpty, AllowsOnlyBlankLinesAndQuoteComments) {
  struct Case {
    std::u16string body;
    bool empty;
  };
  const Case cases[] = {
      {u"", true},
      {u"    \n", true},
      {u"\t\n  ' todo\n\n", true},
      {u"  rem later\n", false},
      {u"    x = 1\n", false},
      {u"  ' note\n  Beep\n", false},
  };
  for (const Case& c : cases) {
    // Each body is empty or ends with a line feed. Otherwise "end sub" would not stand on a line
    // of its own and FindHandlerSub would not find the sub.
    const std::u16string text = u"sub Form.A( )\n" + c.body + u"end sub\n";
    const HandlerSubLines sub = FindHandlerSub(text, u"A");
    ASSERT_TRUE(sub.found) << U8(c.body);
    EXPECT_EQ(HandlerSubIsEmpty(text, sub.first, sub.last), c.empty) << U8(c.body);
  }
}

TEST(AddHandlerSub, AppendsThreeLinesAfterOneEmptyLine) {
  // `line` is the one-based number of the new sub's first line, unlike the zero-based numbers of
  // FindHandlerSub.
  struct Case {
    const char* what;
    std::u16string text;
    std::u16string params;
    std::u16string expected;
    int32_t line;
  };
  const Case cases[] = {
      {"the starting text", kTemplate, u"",
       kTemplate + u"\nsub Form.Button1_Click( )\n    \nend sub\n", 5},
      {"empty text", u"", u"", u"sub Form.Button1_Click( )\n    \nend sub\n", 1},
      {"no final line feed", u"x = 1", u"byval e as int32",
       u"x = 1\n\nsub Form.Button1_Click( byval e as int32 )\n    \nend sub\n", 3},
      {"carriage returns dropped", u"a\r\nb\r\n", u"",
       u"a\nb\n\nsub Form.Button1_Click( )\n    \nend sub\n", 4},
  };
  for (const Case& c : cases) {
    const AddedHandlerSub added = AddHandlerSub(c.text, u"Button1_Click", c.params);
    EXPECT_EQ(added.text, c.expected) << c.what;
    EXPECT_EQ(added.line, c.line) << c.what;
    // One is taken off because the vector counts from zero; the 9 characters are the length of
    // "sub Form.".
    EXPECT_EQ(SplitCodeLines(added.text)[static_cast<size_t>(added.line) - 1].substr(0, 9), u"sub Form.") << c.what;
  }
}

TEST(RemoveHandlerSub, DropsTheSubAndTheBlankLineBeforeIt) {
  struct Case {
    const char* what;
    std::u16string text;
    std::u16string expected;
  };
  const Case cases[] = {
      {"between the user's code",
       u"#module \"f\"\n' mine\n\nsub Form.A( )\n    ' todo\nend sub\n\nsub Form.B( )\n    x = 1\nend sub\n",
       u"#module \"f\"\n' mine\n\nsub Form.B( )\n    x = 1\nend sub\n"},
      {"no blank line before it", u"x\nsub Form.A( )\nend sub\ny\n", u"x\ny\n"},
      {"a line holding a tab is not blank", u"x\n\t\nsub Form.A( )\nend sub\n", u"x\n\t\n"},
      {"the last sub without a final line feed", u"x\n\nsub Form.A( )\nend sub", u"x\n"},
      {"only the sub", u"sub Form.A( )\nend sub\n", u""},
  };
  for (const Case& c : cases) {
    // The line numbers are looked up afresh in each text, because removal works by number alone
    // and would cut other lines if they came from an older text.
    const HandlerSubLines sub = FindHandlerSub(c.text, u"A");
    ASSERT_TRUE(sub.found) << c.what;
    EXPECT_EQ(RemoveHandlerSub(c.text, sub.first, sub.last), c.expected) << c.what;
  }
}

// Adding and then removing a handler gives back the text except for its carriage returns. The
// texts are empty or end in a line feed, since AddHandlerSub would supply a missing one and the
// result would then differ.
TEST(RemoveHandlerSub, UndoesAnAdd) {
  struct Case {
    std::u16string text;
    std::u16string restored;
  };
  const Case cases[] = {
      {u"", u""},
      {kTemplate, kTemplate},
      {u"' edited\r\nx = 1\r\n", u"' edited\nx = 1\n"},
  };
  for (const Case& c : cases) {
    const AddedHandlerSub added = AddHandlerSub(c.text, u"Form_Load", u"");
    // Looked up in lower case on purpose, so the round trip also depends on handler names matching
    // in any case.
    const HandlerSubLines sub = FindHandlerSub(added.text, u"form_load");
    ASSERT_TRUE(sub.found) << U8(c.text);
    EXPECT_EQ(RemoveHandlerSub(added.text, sub.first, sub.last), c.restored) << U8(c.text);
  }
}

TEST(HandlerParamModules, NamesTheModulesOfTheParameterTypes) {
  // `controlModule` is the module of the control that raises the event. It is named only when a
  // parameter has one of that control's own types, and it is empty for the form's events.
  struct Case {
    const char* what;
    std::u16string params;
    std::u16string controlModule;
    std::vector<std::u16string> modules;
  };
  // One type may need two modules: VX_PAINT names vxHost and vxPaint. Types with a known home take
  // that module, whichever control raises the event, so a date picker's VXDATE gives vxHost.
  // Repeats are possible, as the last row shows with two vxHost entries for four parameters. A
  // caller can pass them all to EnsureModuleImport, which leaves a text alone once it has the
  // import.
  const Case cases[] = {
      {"nothing", u"", u"vxButton", {}},
      {"a plain type", u"byval clicks as int32", u"vxStatusBar", {}},
      {"paint: the painter's type is vxHost's", u"byval pPaint as VX_PAINT ptr", u"", {u"vxHost", u"vxPaint"}},
      {"a widget, not the control's module", u"byval w as VX_WIDGET ptr", u"vxButton", {u"vxHost"}},
      {"host and menu", u"byval h as vx_host ptr, byval m as VX_MENU ptr", u"", {u"vxHost", u"vxPopupMenu"}},
      {"the control's own type", u"byval e as const VXCHART_POINT ptr", u"vxChart", {u"vxChart"}},
      {"no control module for a form event", u"byval e as VXCHART_POINT", u"", {}},
      {"a table type: the date record is vxHost's", u"byval d as VXDATE", u"vxDatePicker", {u"vxHost"}},
      {"a table type by const", u"byval d as const VXDATETIME ptr", u"vxDateTimePicker", {u"vxHost"}},
      {"a column header's paint record is the list tree's", u"byval p as VXCOLUMNHEADER_PAINTINFO ptr",
       u"vxDataGrid", {u"vxListTree"}},
      {"a table type before another parameter", u"byref job as VXPRINTJOB, byref Allow as boolean", u"vxReportViewer",
       {u"vxPrinter"}},
      {"a table type before another of the control's", u"byval d as VXDATE, byval e as VXCHART_POINT", u"vxChart",
       {u"vxHost", u"vxChart"}},
      {"a table prefix and the control's type",
       u"byval c as SCP_MESSAGEINFO ptr, byval r as VXGRID_ROW",
       u"vxDataGrid",
       {u"vxScrollPanel", u"vxDataGrid"}},
      {"repeats are kept", u"byval a as VX_WIDGET ptr, byval b as VX_HOST ptr, byval t as VXTIME, byval u as VXTIME",
       u"", {u"vxHost", u"vxHost"}},
  };
  for (const Case& c : cases) EXPECT_EQ(HandlerParamModules(c.params, c.controlModule), c.modules) << c.what;
}

// The lower-cased names of the types each toolkit module declares itself,
// by module: what `using <module>` brings into a user half (a module's
// public imports are not brought in with it).
std::map<std::u16string, std::set<std::string>> DeclaredTypes() {
  std::map<std::u16string, std::set<std::string>> out;
  // The types are read from the toolkit's own sources, so moving a type to another module there
  // makes the test below fail until HandlerParamModules follows.
  const std::filesystem::path root = std::filesystem::path(VX_SOURCE_DIR) / "pkg/vendor/vxControls";
  for (const auto& dir : std::filesystem::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    // Indexing creates an entry for every folder, even one without types. The reference stays
    // valid while the map grows, because std::map does not move its elements.
    std::set<std::string>& types = out[U16(dir.path().filename().string())];
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      if (file.path().extension() != ".vexa") continue;
      std::ifstream in(file.path());
      std::string line;
      while (std::getline(in, line)) {
        // Only lines starting with "public type" or "public partial type" count, with these words
        // in lower case. A line that ends too early fails one of the reads and is skipped.
        std::istringstream words(line);
        std::string w, name;
        if (!(words >> w) || w != "public" || !(words >> w)) continue;
        if (w == "partial" && !(words >> w)) continue;
        if (w == "type" && words >> name) types.insert(U8(LowerAscii(U16(name))));
      }
    }
  }
  return out;
}

// The type names of a parameter list that are not the language's own.
std::vector<std::string> ToolkitTypesOf(std::u16string_view params) {
  // All in lower case, because the parameter list is lower-cased before its words are looked up
  // here.
  static const std::set<std::string> kLanguage = {"boolean", "int32", "int64", "integer", "longint", "ulongint",
                                                  "long", "ulong", "float64", "float32", "double", "single",
                                                  "string", "ustring", "any", "byte", "ubyte", "short", "ushort",
                                                  "int8", "int16", "uint8", "uint16", "uint32", "uint64"};
  std::vector<std::string> types;
  std::istringstream words(U8(LowerAscii(std::u16string(params))));
  std::string w;
  bool next = false;
  while (words >> w) {
    // Words are split at blanks only, so "VXDATE," still carries its comma, which would make the
    // lookup fail.
    if (w.back() == ',') w.pop_back();
    // `const` leaves the flag set, so in "as const VXCHART_POINT ptr" the next word is taken as
    // the type. The flag is then cleared, and "ptr" is passed over.
    if (next && w != "const") {
      if (!kLanguage.count(w)) types.push_back(w);
      next = false;
    } else if (w == "as") {
      next = true;
    }
  }
  return types;
}

// A user half written for one handler alone builds: each type its
// parameters name is declared by a module it imports. (A Paint handler's
// VX_PAINT and a date picker's VXDATE are vxHost's; a user half with only
// vxPaint or vxCalendar imported did not build.)
TEST(HandlerParamModules, EveryHandlersTypesAreDeclaredByTheModulesNamed) {
  const auto declared = DeclaredTypes();
  // Stops here if no module folder was read; otherwise every single type below would be reported
  // as undeclared.
  ASSERT_FALSE(declared.empty());
  int32_t checked = 0;
  auto check = [&](const std::u16string& what, std::u16string_view params, std::u16string_view controlModule) {
    const std::vector<std::u16string> modules = HandlerParamModules(params, controlModule);
    for (const std::string& type : ToolkitTypesOf(params)) {
      // One declaring module is enough, since the handler's file imports all the modules named. A
      // module without a folder of its own simply does not count as declaring anything.
      bool found = false;
      for (const std::u16string& m : modules) {
        const auto at = declared.find(m);
        found = found || (at != declared.end() && at->second.count(type));
      }
      EXPECT_TRUE(found) << U8(what) << ": " << type << " is declared by none of the modules named";
      ++checked;
    }
  };
  // The form's own events have no control behind them, so they must manage with an empty control
  // module.
  for (const std::u16string& event : FormEventNames()) check(u"form " + event, FormEventParams(event), u"");
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* def = ControlDefAt(i);
    for (const EventDef& e : def->Events) check(def->DisplayName + u" " + e.Name, e.HandlerParams, def->ToolkitType);
  }
  // Guards against passing with nothing tested, as would happen if the catalogue were empty or
  // ToolkitTypesOf no longer recognised any type.
  EXPECT_GT(checked, 100);
}

// The import goes after the last #import, else after the #module line, else at the top. The using
// line goes after the last using line, but never above the import it depends on.
TEST(EnsureModuleImport, PutsTheImportAndUsingLinesAfterTheirKind) {
  struct Case {
    const char* what;
    std::u16string text;
    std::u16string expected;
  };
  // In the third row "using std" stands above #module, so the new using line follows the new
  // import instead of joining it. An import already there is recognised in any letter case, and
  // the text then comes back unchanged, carriage returns included; any insertion drops them.
  const Case cases[] = {
      {"the starting text", kTemplate,
       kTemplate + u"#import \"vendor/vxControls/vxHost\"\nusing vxHost\n"},
      {"after earlier imports and usings",
       u"#module \"f\"\n#import \"vendor/vxControls/vxPaint\"\n\nusing vxPaint\n\nsub Form.A( )\nend sub\n",
       u"#module \"f\"\n#import \"vendor/vxControls/vxPaint\"\n#import \"vendor/vxControls/vxHost\"\n\nusing "
       u"vxPaint\nusing vxHost\n\nsub Form.A( )\nend sub\n"},
      {"a using line before the imports goes after them",
       u"using std\n#module \"f\"\nx = 1\n",
       u"using std\n#module \"f\"\n#import \"vendor/vxControls/vxHost\"\nusing vxHost\nx = 1\n"},
      {"no #module line", u"x = 1\n", u"#import \"vendor/vxControls/vxHost\"\nusing vxHost\nx = 1\n"},
      {"the last line is the #module line", u"#module \"f\"",
       u"#module \"f\"\n#import \"vendor/vxControls/vxHost\"\nusing vxHost\n"},
      {"the last line is a using line", u"#module \"f\"\nusing x",
       u"#module \"f\"\n#import \"vendor/vxControls/vxHost\"\nusing x\nusing vxHost\n"},
      {"empty text", u"", u"#import \"vendor/vxControls/vxHost\"\nusing vxHost\n"},
      {"indented lines count", u"  #module \"f\"\r\n  ' c\r\n",
       u"  #module \"f\"\n#import \"vendor/vxControls/vxHost\"\nusing vxHost\n  ' c\n"},
      {"already imported in another case", u"#Import \"VENDOR/vxcontrols/VXHOST\"\n",
       u"#Import \"VENDOR/vxcontrols/VXHOST\"\n"},
      {"already imported, carriage returns kept", u"#module \"f\"\r\n#import \"vendor/vxControls/vxHost\"\r\n",
       u"#module \"f\"\r\n#import \"vendor/vxControls/vxHost\"\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnsureModuleImport(c.text, u"vxHost"), c.expected) << c.what;
}

// What the designer does to show the handler of a Paint event on a user
// half the user has edited: the imports first, then the sub.
TEST(CodeBehind, AddingAHandlerKeepsTheUsersTextAroundIt) {
  // This text has CR LF line ends, one import already in place and no final line feed, so one run
  // meets all three cases.
  const std::u16string edited =
      u"' The half of the form you write. The rest is frmMain.design.vexa, generated from\r\n"
      u"' frmMain.vxform: don't edit that one.\r\n"
      u"#module \"frmMain\"\r\n"
      u"#import \"vendor/vxControls/vxHost\"\r\n"
      u"using vxHost\r\n"
      u"\r\n"
      u"dim shared counter as int32  ' mine\r\n"
      u"\r\n"
      u"sub Form.Button1_Click( )\r\n"
      u"    counter += 1\r\n"
      u"end sub";
  std::u16string text = edited;
  // Each result is the input of the next call, so imports build up in the order named. vxHost is
  // already there and changes nothing; vxPaint adds its two lines, one below the existing import
  // and one below the existing using.
  for (const std::u16string& m : HandlerParamModules(u"byval w as VX_WIDGET ptr, byval p as VX_PAINT ptr", u"vxPanel"))
    text = EnsureModuleImport(text, m);
  // The sub is added last, so that `line` already counts the lines the imports put above it. Done
  // the other way round, the number would point two lines too high.
  const AddedHandlerSub added = AddHandlerSub(text, u"Panel1_Paint", u"byval w as VX_WIDGET ptr, byval p as VX_PAINT ptr");
  EXPECT_EQ(added.text,
            u"' The half of the form you write. The rest is frmMain.design.vexa, generated from\n"
            u"' frmMain.vxform: don't edit that one.\n"
            u"#module \"frmMain\"\n"
            u"#import \"vendor/vxControls/vxHost\"\n"
            u"#import \"vendor/vxControls/vxPaint\"\n"
            u"using vxHost\n"
            u"using vxPaint\n"
            u"\n"
            u"dim shared counter as int32  ' mine\n"
            u"\n"
            u"sub Form.Button1_Click( )\n"
            u"    counter += 1\n"
            u"end sub\n"
            u"\n"
            u"sub Form.Panel1_Paint( byval w as VX_WIDGET ptr, byval p as VX_PAINT ptr )\n"
            u"    \n"
            u"end sub\n");
  // The sub's line is 15 counted from one and 14 counted from zero, as the search below returns
  // it.
  EXPECT_EQ(added.line, 15);
  const HandlerSubLines sub = FindHandlerSub(added.text, u"panel1_paint");
  ASSERT_TRUE(sub.found);
  EXPECT_EQ(sub.first, 14);
  EXPECT_EQ(sub.last, 16);
  // The four blanks AddHandlerSub leaves in the body do not count as content, while the user's own
  // sub with its one statement does.
  EXPECT_TRUE(HandlerSubIsEmpty(added.text, sub.first, sub.last));
  const HandlerSubLines click = FindHandlerSub(added.text, u"Button1_Click");
  ASSERT_TRUE(click.found);
  EXPECT_FALSE(HandlerSubIsEmpty(added.text, click.first, click.last));
}

// The starting user half is what the designer would make by adding each
// handler's sub in turn to the growing text: every control type of the
// catalogue with all its events bound, some handlers shared between events
// and spelled in another case, the form's own events, and item handlers.
TEST(NewUserHalf, IsTheTextOfAddingEachHandlerInTurn) {
  FormDoc form;
  InitFormDoc(form);
  form.events.push_back({u"Load", u"Form_Load"});
  // The form's events come first, so Shared_Handler gets the parameters of Resize. Later events
  // bound to the same name find the sub there and add nothing, whatever their own parameters are.
  form.events.push_back({u"Resize", u"Shared_Handler"});
  for (int32_t t = 0; t < ControlDefCount(); ++t) {
    const ControlDef* def = ControlDefAt(t);
    FormControl c;
    c.name = u"c" + U16(std::to_string(t));
    c.type = def->DisplayName;
    for (size_t e = 0; e < def->Events.size(); ++e) {
      // Every third event shares one handler, spelled in a new case each time.
      const std::u16string handler = e % 3 == 0 ? (t % 2 ? u"SHARED_handler" : u"Shared_Handler")
                                                : c.name + u"_" + def->Events[e].Name;
      c.events.push_back({def->Events[e].Name, handler});
    }
    // Only control types that hold items get them. The second item names the same handler in upper
    // case and must not lead to a second sub.
    if (ItemsKindOf(c.type) > 0) {
      FormItem item;
      item.text = u"Open";
      item.handler = c.name + u"_Open";
      c.items.push_back(item);
      FormItem again = item;
      again.handler = UpperText(item.handler);
      c.items.push_back(again);
    }
    form.controls.push_back(c);
  }

  std::u16string expected = UserHalfTemplate(u"frmMain");
  // The lambda holds `expected` by reference, so each call searches the text as it has grown so
  // far. That is what keeps a handler shared by several events, in whatever spelling, to one sub.
  // An empty handler name never counts as new.
  auto fresh = [&expected](std::u16string_view handler) {
    return !handler.empty() && !FindHandlerSub(expected, handler).found;
  };
  for (const KeyValue& e : form.events)
    if (fresh(e.value)) expected = AddEventHandlerSub(expected, e.value, FormEventParams(e.key), u"").text;
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& e : c.events) {
      const EventDef* ev = FindEventDef(def, e.key);
      // AddEventHandlerSub is given the control's module as well, so that it can add the imports
      // the parameter types need before the sub.
      if (ev && fresh(e.value)) expected = AddEventHandlerSub(expected, e.value, ev->HandlerParams, def->ToolkitType).text;
    }
  }
  // Items have a pass of their own after the events of all controls, so their subs stand at the
  // end of the text. Merging the two loops would change the order and the comparison would fail.
  for (const FormControl& c : form.controls)
    for (const FormItem& item : c.items)
      if (fresh(item.handler)) expected = AddHandlerSub(expected, item.handler, ItemHandlerParams(ItemsKindOf(c.type))).text;

  // Compared as UTF-8 so that a failure prints readable text.
  EXPECT_EQ(U8(NewUserHalf(form, u"frmMain")), U8(expected));
  // Something of each kind was there to add.
  EXPECT_NE(expected.find(u"#import"), std::u16string::npos);
  // The bracket in the pattern makes it match a sub's heading, so at least one item handler was
  // really written.
  EXPECT_NE(expected.find(u"_Open( "), std::u16string::npos);
}

}  // namespace codebehind_test
}  // namespace vx
