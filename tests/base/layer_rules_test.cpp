// The include rules of the layers (scripts/check_includes.py), run on small
// trees of their own: each case is one file with one include that breaks
// one rule, or keeps to it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace layer_rules_test {

namespace fs = std::filesystem;

// The starting code of -1 is neither of the exit codes the tests expect, so a script that never
// ran, or was ended by a signal, fails clean and breaking cases alike instead of passing for one
// of them.
struct Outcome {
  int code = -1;
  std::string out;
};

// Runs the script through the shell and collects what it prints until it ends. Its error stream is
// joined to the output, so a Python traceback lands in the outcome's text, which the expectations
// print when they fail.
Outcome CheckTree(const fs::path& root) {
  // The single quotes let both paths hold blanks. Neither path may hold a single quote itself,
  // since that would end the shell word early.
  const std::string cmd = "python3 '" + std::string(VX_SOURCE_DIR) + "/scripts/check_includes.py' --root '" +
                          root.string() + "' 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  // Without a process there is nothing to read or close: the outcome keeps its code of -1 and an
  // empty text.
  if (!p) return r;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  // Closing comes only after the output has been read to its end; closing sooner could cut the
  // script off while it still writes.
  const int status = pclose(p);
  // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256, and
  // WEXITSTATUS turns it back into 1. A shell that cannot find python3 exits with 127, which no
  // case accepts.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The file is created at this path below the test's root, and the include is the text put into its
// only line. The rule is matched as the start of the message that follows the file and line
// number, so it has to agree with the script's wording letter for letter.
struct Case {
  const char* file;
  const char* include;
  const char* rule;  // empty: the include keeps to the rules
};

// The included files are never created, so a case rests on the two paths alone. Several edges
// appear in both directions, one flagged and one allowed: mainwin/layout.cpp may not include
// mainwin/commands.h, while mainwin/construct.cpp may. A case's position becomes part of its test
// name, so a row added in the middle renumbers the tests after it.
const Case kCases[] = {
    {"base/text.h", "platform/os.h", "base/ includes more than itself"},
    {"base/toml/toml.cpp", "base/text.h", ""},
    {"platform/os.cpp", "core/settings/settings.h", "platform/ includes more than base/"},
    {"platform/os.cpp", "base/text.h", ""},
    {"core/buildrun/runner.cpp", "design/surface/surface.h", "IDE folder includes one of its own level or above"},
    {"dialogs/about.cpp", "documents/editor.h", "IDE folder includes one of its own level or above"},
    {"panels/debug.cpp", "keysdlg/keys.h", "IDE folder includes one of its own level or above"},
    {"design/surface/surface.cpp", "mainwin/mainwin.h", "IDE folder includes one of its own level or above"},
    {"mainwin/main_window.cpp", "panels/debug.h", ""},
    {"core/buildrun/runner.cpp", "debugger/session.h", "IDE folder includes one of its own level or above"},
    {"panels/debug.cpp", "debugger/session.h", ""},
    {"vxControls/vxButton/vxButton.cpp", "core/settings/settings.h", "toolkit includes the IDE or the compiler"},
    {"symbols/check/check.cpp", "src/mir/mir.h", "compiler pass includes a later one"},
    {"symbols/tables/symtab.h", "symbols/rtl/rtl_ids.h", "symbols/ folder includes one not below it"},
    {"symbols/linkage/mangle.cpp", "symbols/collect/decl_collect.h", "symbols/ folder includes one not below it"},
    {"symbols/collect/decl_collect.cpp", "symbols/resolve/resolve.h", "symbols/ folder includes one not below it"},
    {"symbols/typing/typing.cpp", "symbols/generics/generics.h", "symbols/ folder includes one not below it"},
    {"symbols/typer/typer_access.h", "symbols/typing/typing.h", "symbols/ folder includes one not below it"},
    {"symbols/typer/check_typer.h", "symbols/calls/call_checks.h", "symbols/ folder includes one not below it"},
    {"symbols/members/member_lookup.cpp", "symbols/typer/typer.h", ""},
    {"symbols/members/check_props.cpp", "symbols/conversions/user_conversion_costs.h",
     "symbols/ folder includes one not below it"},
    {"symbols/members/tuple_members.cpp", "symbols/typing/typing.h", "symbols/ folder includes one not below it"},
    {"symbols/conversions/user_conversion_costs.cpp", "symbols/members/member_lookup.h", ""},
    {"symbols/conversions/check_user_type_stores.cpp", "symbols/operators/operator_checks.h",
     "symbols/ folder includes one not below it"},
    {"symbols/conversions/arg_costs.cpp", "symbols/typing/call_typing.h", "symbols/ folder includes one not below it"},
    {"symbols/operators/check_binary.cpp", "symbols/conversions/conversion_checks.h", ""},
    {"symbols/operators/check_binary.cpp", "symbols/typing/operators.h", "symbols/ folder includes one not below it"},
    {"symbols/typing/expr_type.cpp", "symbols/calls/call_checks.h", "symbols/ folder includes one not below it"},
    {"symbols/typing/call_typing.cpp", "symbols/operators/operator_checks.h", ""},
    {"symbols/calls/check_calls.cpp", "symbols/typing/builtin_typing.h", ""},
    {"symbols/statements/check_for.cpp", "symbols/check/check.h", "symbols/ folder includes one not below it"},
    {"symbols/conversions/check_stores.cpp", "symbols/check/check.h", "symbols/ folder includes one not below it"},
    {"symbols/checker/check_util.cpp", "symbols/types/conversion_costs.h",
     "symbols/ folder includes one not below it"},
    {"symbols/constants/check_assert.cpp", "symbols/types/conversion_costs.h",
     "symbols/ folder includes one not below it"},
    {"symbols/conversions/check_stores.cpp", "symbols/constants/const_eval.h", ""},
    {"symbols/slices/slice_calls.cpp", "symbols/members/member_lookup.h", "symbols/ folder includes one not below it"},
    {"symbols/typing/expr_type.cpp", "symbols/slices/slices.h", ""},
    {"symbols/types/check_derive.cpp", "symbols/calls/call_checks.h", "symbols/ folder includes one not below it"},
    {"symbols/typing/typing.cpp", "symbols/resolve/resolve.h", "symbols/ folder includes one not below it"},
    {"symbols/resolve/resolve_estimates.cpp", "symbols/types/conversion_costs.h", ""},
    {"symbols/construction/check_builds.cpp", "symbols/values/values.h",
     "symbols/ folder includes one not below it"},
    {"symbols/linkage/mangle.cpp", "symbols/linkage/module_checks.h", ""},
    {"symbols/collect/decl_collect.cpp", "symbols/linkage/mangle.h", ""},
    {"symbols/typing/typing.cpp", "symbols/collect/decl_collect.h", ""},
    {"symbols/generics/generics.cpp", "symbols/resolve/resolve.h", ""},
    {"symbols/statements/check_for.cpp", "symbols/values/values.h", ""},
    {"symbols/check/check_walk.cpp", "symbols/statements/statement_checks.h", ""},
    {"symbols/conversions/check_stores.cpp", "symbols/checker/checker.h", ""},
    // mainwin/: a module includes its own layer and those below it.
    {"mainwin/layout.cpp", "mainwin/commands.h", "mainwin/ module includes a higher layer"},
    {"mainwin/buffers.cpp", "mainwin/construct.h", "mainwin/ module includes a higher layer"},
    {"mainwin/main_window.h", "mainwin/layout.h", "mainwin/ module includes a higher layer"},
    {"mainwin/designer_code.cpp", "mainwin/build_cmds.h", "mainwin/ module includes a higher layer"},
    {"mainwin/designer_code.cpp", "mainwin/buffers.h", ""},
    {"mainwin/buffers.cpp", "mainwin/buffer_save.h", ""},
    {"mainwin/construct.cpp", "mainwin/commands.h", ""},
    // An include counts as the path it names, however it is written.
    {"mainwin/layout.cpp", "<mainwin/menus.h>", "mainwin/ module includes a higher layer"},
    {"mainwin/layout.cpp", "../mainwin/menus.h", "mainwin/ module includes a higher layer"},
    {"core/settings/settings.cpp", "<mainwin/main_window.h>", "IDE folder includes one of its own level or above"},
    {"base/text.h", "./../platform/os.h", "base/ includes more than itself"},
    {"core/settings/settings.cpp", "../../base/text.h", "relative include climbs out of its folder"},
    {"core/settings/settings.cpp", "./settings_io.h", ""},
    // The runtime: C over the C library, reached by nothing else in the tree.
    {"runtime/src/rt_core.c", "base/text.h", "runtime includes more than itself"},
    {"runtime/src/rt_core.c", "platform/fs.h", "runtime includes more than itself"},
    {"runtime/src/rt_core.c", "<string>", "runtime includes a C++ header"},
    {"runtime/src/rt_core.c", "<stdio.h>", ""},
    {"runtime/src/rt_core.c", "vxrt.h", ""},
    {"src/driver/driver.cpp", "runtime/include/vxrt.h", "only the runtime itself includes runtime/"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case. Without it a
// failing parameter would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.file << " -> " << c.include; }

// Holds no state of its own; it only ties the parameter type to the tests below.
class LayerRules : public ::testing::TestWithParam<Case> {};

// The check run on a tree of one file that holds one include.
Outcome CheckOneFile(const std::string& file, const std::string& include) {
  // The process id keeps test processes running at the same time out of each other's tree. Within
  // one process the cases run one after another and use the same folder again.
  const fs::path root = fs::temp_directory_path() / ("vx-layers-" + std::to_string(::getpid()));
  // A tree left behind by an aborted run with the same process id would add its file to this one,
  // and the script would report on both.
  fs::remove_all(root);
  // An ofstream creates no folders, so those above the file have to exist before it is opened.
  fs::create_directories((root / file).parent_path());
  // "<...>" is written as it stands, anything else in quotes.
  if (include.front() == '<') std::ofstream(root / file) << "#include " << include << "\n";
  else std::ofstream(root / file) << "#include \"" << include << "\"\n";
  // Both streams above are temporaries, closed at the end of their statements, so the line is on
  // disk before the script reads it.
  const Outcome r = CheckTree(root);
  fs::remove_all(root);
  return r;
}

// A breaking case needs the exit code, the place and the rule to be right, so an include caught by
// a different rule than the one named still fails.
TEST_P(LayerRules, FlagOnlyTheIncludeThatBreaksOne) {
  const Case& c = GetParam();
  const Outcome r = CheckOneFile(c.file, c.include);
  // An empty rule is a string whose first character is the terminating zero, which makes this test
  // false and expects a clean tree.
  if (*c.rule) {
    EXPECT_EQ(r.code, 1) << r.out;
    // The line number is 1 because the include is the file's only line. The first case looks for
    // "base/text.h:1: base/ includes more than itself".
    EXPECT_NE(r.out.find(std::string(c.file) + ":1: " + c.rule), std::string::npos) << r.out;
  } else {
    EXPECT_EQ(r.code, 0) << r.out;
    // The closing words are asked for as well, so a script that exits with 0 without reaching its
    // verdict does not count as a pass.
    EXPECT_NE(r.out.find("layers ok"), std::string::npos) << r.out;
  }
}

// GoogleTest wants names that are unique and made of letters, digits and underscores. The index
// makes them unique, since files such as mainwin/layout.cpp occur in several cases; the first case
// becomes "0_base_text_h".
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::to_string(info.index) + "_" + info.param.file;
  for (char& ch : name) {
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerRules, ::testing::ValuesIn(kCases), CaseName);

// A folder of src/ or symbols/, or a module of mainwin/, that the order does
// not name has no place to be checked against, so the tree fails until it is
// given one.
TEST(LayerPlaces, FolderWithoutAPlaceFails) {
  // The report is searched for without a line number, because it concerns the place of the file
  // and not its include.
  struct Folder {
    const char* file;
    const char* report;
  };
  // The last two rows differ in what is named: a file directly in mainwin/ is reported with its
  // full name, one in a subfolder by that folder alone.
  const Folder folders[] = {
      {"symbols/newconcern/new.cpp", "symbols/newconcern: folder of the compiler missing from SYMBOLS"},
      {"src/newpass/new.cpp", "src/newpass: folder of the compiler missing from PASSES"},
      {"mainwin/newpart.cpp", "mainwin/newpart.cpp: module of mainwin/ missing from MAINWIN_LAYERS"},
      {"mainwin/panes/pane.h", "mainwin/panes: module of mainwin/ missing from MAINWIN_LAYERS"},
  };
  for (const Folder& f : folders) {
    // The include is the same for all rows and only fills the file. Since the report is merely
    // searched for in the output, further messages about the include would do no harm.
    const Outcome r = CheckOneFile(f.file, "symbols/tables/symtab.h");
    EXPECT_EQ(r.code, 1) << f.file << "\n" << r.out;
    EXPECT_NE(r.out.find(f.report), std::string::npos) << r.out;
  }
}

}  // namespace layer_rules_test
