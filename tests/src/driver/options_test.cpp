/*
 * Feeds argument lists to the command line parser and compares the options, the success flag and
 * the diagnostic ids that come out with tables of expected values. Parse is the common way in: it
 * runs the parser with a fresh sink that holds its output and copies the held diagnostics into
 * plain strings. Further tests pin row numbers of the option table, the limits on options that
 * follow --#cmdline, the number reader, and the text of the usage and version output. Some
 * expectations spell out linux-x86_64 as the default target.
 */
#include <gtest/gtest.h>

#include <functional>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/driver/option_table.h"
#include "src/run/options.h"
#include "src/driver/cmdline.h"
#include "src/driver/usage.h"

namespace vexa {
namespace options_test {

// What one parse leaves behind. The lists ids and messages run in parallel: entry n of both comes
// from the same pending diagnostic, so a test can check ids first and then use the same index in
// messages.
struct Parsed {
  CompilerOptions o;
  DiagnosticSink sink;
  bool ok = false;
  std::vector<std::string> ids;  // ids of the reported diagnostics, in order
  std::vector<std::string> messages;
};

Parsed Parse(const TextList& args) {
  Parsed p;
  InitDiagnosticSink(p.sink);
  // Held diagnostics stay in sink.pending, where the loop below reads them. The flag is set after
  // the initialisation so that the initialisation cannot overwrite it.
  p.sink.holdOutput = true;
  p.ok = ParseCommandLine(args, p.o, p.sink);
  for (const Diagnostic& d : p.sink.pending) {
    p.ids.push_back(DiagIdText(d.row));
    p.messages.push_back(d.message);
  }
  return p;
}

TEST(OptionTableTest, RowsAndIndex) {
  InitCompilerTables();
  // The second call checks that building the tables again changes nothing: the row numbers and the
  // attached list below must come out as they would after one call.
  InitCompilerTables();
  // These numbers are positions in the table. A row added or removed ahead of one of them shifts
  // it, and the expectation has to move with it.
  EXPECT_EQ(FindOptionRow("-o"), 22);
  EXPECT_EQ(FindOptionRow("-O"), 49);
  EXPECT_EQ(FindOptionRow("-Wno-"), 60);
  EXPECT_EQ(FindOptionRow(""), 0);
  // Rows 49 and 60 are -O and -Wno-, looked up above: options whose value may be written straight
  // against the name, as in -O2 or -Wno-vxa0003.
  EXPECT_EQ(AttachedOptionRows(), (std::vector<int>{49, 60}));
  EXPECT_EQ(std::string(OptionTable(110).name), "--bootstrap-subset-check");
  // Row 110 still has a name and row 111 reads as an empty one, which pins the end of the table: a
  // row appended there makes this check fail.
  EXPECT_EQ(std::string(OptionTable(111).name), "");
  EXPECT_EQ(OptionCategoryName(0), "General");
  // 7 and -1 answer with the same name as 0, so a stray category number falls back to General
  // instead of giving an empty heading.
  EXPECT_EQ(OptionCategoryName(7), "General");
  EXPECT_EQ(OptionCategoryName(-1), "General");
  EXPECT_EQ(OptionTable(63).category, kCatGeneral);
  EXPECT_EQ(OptionTable(83).category, kCatDevelopment);
}

// One command line and what it must produce. The check function runs whatever ok says, so refused
// lines also show which settings kept their default, such as an errorLimit of 20 after
// -fmax-errors 0.
struct OptionCase {
  TextList args;
  bool ok;
  std::vector<std::string> ids;
  std::function<void(const CompilerOptions&)> check;
};

TEST(CommandLineTest, OptionForms) {
  // Rows that differ only in spelling, such as -O2, -O=2 and -O 2, must give equal results. The -t
  // rows count in units of 1024 bytes: 4096 gives 4194304, while 10 would be 10240 and is raised
  // to 65536, as is &H10 (16384). A value of -1 gives 2097152. For the checks, -ex keeps the 513
  // of -e and adds the bit worth 2, giving 515.
  const OptionCase cases[] = {
      {{"-O2"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.optimisationLevel, 2); }},
      {{"-O=2"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.optimisationLevel, 2); }},
      {{"-O", "2"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.optimisationLevel, 2); }},
      {{"-Os"}, true, {}, [](auto& o) { EXPECT_TRUE(o.codegen.optimiseForSize); EXPECT_EQ(o.codegen.optimisationLevel, 2); }},
      {{"-O", "s"}, true, {}, [](auto& o) { EXPECT_TRUE(o.codegen.optimiseForSize); }},
      {{"-O", "main.vexa"}, false, {"VXA0106"}, [](auto& o) { EXPECT_EQ(o.sources.inputs, TextList{"main.vexa"}); }},
      {{"-target=linux-arm64"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.target, kTargetLinuxArm64); }},
      {{"-target", "LINUX-ARM64"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.targetName, "linux-arm64"); }},
      {{"-target", "amiga"}, false, {"VXA0103"}, [](auto& o) { EXPECT_EQ(o.codegen.target, DefaultTarget()); }},
      {{"-m32", "-m64"}, true, {}, [](auto&) {}},
      {{"-m32"}, false, {"VXA0104"}, [](auto&) {}},
      {{"-x", "a.exe", "-o", "b.exe"}, true, {}, [](auto& o) { EXPECT_EQ(o.output.outputPath, "a.exe"); }},
      {{"-o", "b.exe", "-x", "a.exe", "-c"}, true, {}, [](auto& o) { EXPECT_EQ(o.output.outputPath, "b.exe"); }},
      {{"-o", "out.o", "x.vexa", "-o", "y.o"}, true, {}, [](auto& o) {
         // The list is flat and holds pairs of a source and an object name. Here -o out.o comes
         // before any source, so its pair starts with an empty string, while -o y.o follows x.vexa
         // and is paired with it.
         EXPECT_EQ(o.output.objectOutputs, (TextList{"", "out.o", "x.vexa", "y.o"}));
       }},
      {{"-Wno-vxa0003"}, true, {}, [](auto& o) { EXPECT_EQ(o.diag.suppressedIds, TextList{"VXA0003"}); }},
      {{"-Wno-VXA0954"}, false, {"VXA0106"}, [](auto&) {}},  // an error cannot be silenced
      {{"-Wno-0954"}, true, {"VXA0105"}, [](auto& o) { EXPECT_TRUE(o.diag.suppressedIds.empty()); }},
      {{"-Wno-VXA0100"}, false, {"VXA0106"}, [](auto&) {}},
      {{"-Wno-VXA0995"}, false, {"VXA0106"}, [](auto&) {}},
      {{"-w", "2"}, true, {}, [](auto& o) {
         // A warning level is stored as the ids it turns off, and the order counts in this
         // comparison. The next two rows show the ends of the scale: all leaves the list empty and
         // none puts nine ids on it.
         EXPECT_EQ(o.diag.suppressedIds, (TextList{"VXA0201", "VXA0206", "VXA0931", "VXA0968", "VXA0984"}));
       }},
      {{"-w", "all"}, true, {}, [](auto& o) { EXPECT_TRUE(o.diag.suppressedIds.empty()); }},
      {{"-w", "none"}, true, {}, [](auto& o) { EXPECT_EQ(o.diag.suppressedIds.size(), 9u); }},
      {{"-w", "error"}, true, {}, [](auto& o) { EXPECT_TRUE(o.diag.warningsAsErrors); }},
      {{"-fmax-errors", "0"}, false, {"VXA0106"}, [](auto& o) { EXPECT_EQ(o.diag.errorLimit, 20); }},
      {{"-fmax-errors", "x"}, false, {"VXA0106"}, [](auto& o) { EXPECT_EQ(o.diag.errorLimit, 20); }},
      {{"-fmax-errors=5"}, true, {}, [](auto& o) { EXPECT_EQ(o.diag.errorLimit, 5); }},
      {{"-t", "10"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.stackBytes, 65536u); }},
      {{"-t", "4096"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.stackBytes, 4194304u); }},
      {{"-t", "-1"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.stackBytes, 2097152u); }},
      {{"-t", "&H10"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.stackBytes, 65536u); }},
      {{"--help", "Target"}, true, {}, [](auto& o) {
         // --help takes a category only after an equals sign. As a separate word, Target becomes
         // an input and the category stays empty; the next row, --help=Target, sets it.
         EXPECT_TRUE(o.run.showHelp);
         EXPECT_EQ(o.run.helpCategory, "");
         EXPECT_EQ(o.sources.inputs, TextList{"Target"});
       }},
      {{"--help=Target"}, true, {}, [](auto& o) { EXPECT_EQ(o.run.helpCategory, "Target"); }},
      {{"-i"}, false, {"VXA0101"}, [](auto&) {}},
      {{"-i", "-d"}, true, {}, [](auto& o) { EXPECT_EQ(o.sources.includePaths.front(), "-d"); EXPECT_EQ(o.sources.commandLineIncludeCount, 1); }},
      {{"--", "-c", "--#cmdline", "-c"}, true, {}, [](auto& o) {
         // After -- the first -c is a file name. The --#cmdline marker ends that effect, so the
         // second -c is read as an option again and sets compileOnly.
         EXPECT_EQ(o.sources.inputs, TextList{"-c"});
         EXPECT_TRUE(o.output.compileOnly);
       }},
      {{"-", "x.vexa"}, true, {}, [](auto& o) { EXPECT_EQ(o.sources.inputs, (TextList{"-", "x.vexa"})); }},
      {{"-Wl,-s"}, false, {"VXA0100"}, [](auto&) {}},
      {{"-Wl", "-s,,--gc-sections"}, true, {}, [](auto& o) { EXPECT_EQ(o.link.linkerOptions, (TextList{"-s", "--gc-sections"})); }},
      {{"--color", "always"}, true, {}, [](auto& o) { EXPECT_EQ(o.diag.colourMode, 1); }},
      {{"--color=sometimes"}, false, {"VXA0106"}, [](auto&) {}},
      {{"--diagnostics-format", "GNU"}, true, {}, [](auto& o) { EXPECT_EQ(o.diag.diagnosticsFormat, 1); }},
      {{"--diagnostics-file="}, false, {"VXA0101"}, [](auto& o) { EXPECT_EQ(o.diag.diagnosticsFile, ""); }},
      {{"--dump-tokens=pp"}, true, {}, [](auto& o) { EXPECT_TRUE(o.dumps.dumpTokens && o.dumps.dumpTokensAfterPp); }},
      {{"--dump-tokens=xx"}, false, {"VXA0106"}, [](auto&) {}},
      {{"-exx", "-g"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.runtimeChecks, 1823u | 224u); EXPECT_TRUE(o.codegen.debugInfo); }},
      {{"-e"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.runtimeChecks, 513u); }},
      {{"-ex"}, true, {}, [](auto& o) { EXPECT_EQ(o.codegen.runtimeChecks, 515u); }},
      {{"-dll", "-lib"}, true, {}, [](auto& o) { EXPECT_EQ(o.output.outputKind, 2); }},
      {{"--version=1"}, true, {}, [](auto& o) { EXPECT_TRUE(o.run.showVersion); }},
      {{"--nonsense"}, false, {"VXA0100"}, [](auto&) {}},
      {{"-pic"}, true, {}, [](auto&) {}},
      {{"-pic", "-target", "windows-x86_64"}, false, {"VXA0123"}, [](auto&) {}},
      {{"-fsanitize=address", "-target", "win64"}, false, {"VXA0179"}, [](auto&) {}},
      {{"-fsanitize=thread"}, false, {"VXA0106"}, [](auto&) {}},
      {{"-appid", "x"}, false, {"VXA0197"}, [](auto&) {}},
      {{"-app"}, false, {"VXA0195"}, [](auto&) {}},
      {{"-app", "-target", "android-arm64", "-appversion", "2.1,7"}, true, {}, [](auto&) {}},
      {{"-app", "-target", "android-arm64", "-appversion", "2.1"}, true, {}, [](auto&) {}},
      {{"-app", "-target", "android-arm64", "-appversion", "2.1,0"}, false, {"VXA0197"}, [](auto&) {}},
      {{"-app", "-target", "android-arm64", "-appversion", ",7"}, false, {"VXA0197"}, [](auto&) {}},
      {{"-app", "-target", "android-arm64", "-appversion", "2.1,12345678901"}, false, {"VXA0197"}, [](auto&) {}},
      {{"-app", "-target", "android-arm64", "-apppermission", "9bad"}, false, {"VXA0197"}, [](auto&) {}},
  };
  for (const OptionCase& c : cases) {
    Parsed p = Parse(c.args);
    // The trace adds the argument list to a failure message, since the line number is the same for
    // all rows. The checks in this loop are not fatal, so one wrong row does not hide the ones
    // after it.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(p.ok, c.ok);
    // The whole list is compared, so a surplus diagnostic fails as well as a missing one. A
    // reported id does not imply ok is false: -Wno-0954 yields VXA0105 and the parse still
    // succeeds.
    EXPECT_EQ(p.ids, c.ids);
    c.check(p.o);
  }
}

TEST(CommandLineTest, MessagesNameTheArgument) {
  // -i stands last so that nothing is left for it to take; with a word after it, even -d, it would
  // use that word as its path. Two messages also show that the parser goes on after its first
  // error.
  Parsed p = Parse({"-Wno-VXA0100", "-i"});
  // Fatal, because the lines below index the list and would read past its end if a message were
  // missing.
  ASSERT_EQ(p.messages.size(), 2u);
  // The message splits the argument into its parts: the option is shown as -Wno, without the dash
  // that ends its name in the table, and the value as VXA0100.
  EXPECT_EQ(p.messages[0], "'VXA0100' is not a recognised value for '-Wno'");
  EXPECT_EQ(p.messages[1], "option '-i' requires an argument");
  // The message quotes the target as win64, the spelling given here.
  Parsed pic = Parse({"-pic", "-target", "win64"});
  EXPECT_EQ(pic.messages[0], "-pic makes position-independent code for a Unix shared library; target 'win64' is not a Unix");
  Parsed app = Parse({"-appid", "x"});
  EXPECT_EQ(app.messages[0],
            "'-app*': -appid, -applabel, -appassets, -appversion, -appicon, -appkey, -apppermission and -appbundle need -app");
}

TEST(CommandLineTest, CmdlineRestrictions) {
  // tail holds the words placed after the --#cmdline marker. reason is only the last part of the
  // expected message; the loop builds the start from the first word of tail.
  struct Case {
    TextList tail;
    bool ok;
    std::string reason;
  };
  // An output name is refused when it is absolute, names a drive or contains '..', with either
  // kind of slash. The -Wl value is split at commas and judged piece by piece: '-z,origin' is
  // reported as '-z', while '--rpath=/opt/lib' is one piece and quoted whole. -soname uses the
  // next piece as its value, so '-soname,-x' is refused because an option stands where the value
  // belongs.
  const Case cases[] = {
      {{"-o", "../x.exe"}, false, "a source may name its output only relative to the build, without '..'"},
      {{"-o", "C:/x.exe"}, false, "a source may name its output only relative to the build, without '..'"},
      {{"-o", "/x"}, false, "a source may name its output only relative to the build, without '..'"},
      {{"-o", "sub\\..\\x"}, false, "a source may name its output only relative to the build, without '..'"},
      {{"-o", "sub/x.exe"}, true, ""},
      {{"-Wl", "-rpath,/opt/lib"}, false, "the linker option '-rpath' changes what the program loads at run time"},
      {{"-Wl", "--rpath=/opt/lib"}, false, "the linker option '--rpath=/opt/lib' changes what the program loads at run time"},
      {{"-Wl", "-z,origin"}, false, "the linker option '-z' changes what the program loads at run time"},
      {{"-Wl", "-soname,libx.so"}, true, ""},
      {{"-Wl", "-soname,-x"}, false, "the linker option before '-x' takes a value, not an option"},
      {{"-Wl", "@resp.txt"}, false, "'@resp.txt' would reach the linker as a response file"},
      {{"-Wl", "/stack:65536"}, true, ""},
      {{"-Wl", "--version-script=x"}, false, "the linker option '--version-script=x' is not one a source may pass"},
      {{"-Wl", "-lfoo,-L/x,--hash-style=gnu"}, true, ""},
      {{"--dump-ast"}, false, "only the command line may set it"},
      {{"-O2", "-d", "X=1"}, true, ""},
  };
  for (const Case& c : cases) {
    // The marker makes the parser treat what follows as coming from a source file. An ordinary
    // input goes first, so the command line has something to compile and the tail is the only
    // thing under test.
    TextList args = {"a.vexa", "--#cmdline"};
    args.insert(args.end(), c.tail.begin(), c.tail.end());
    Parsed p = Parse(args);
    SCOPED_TRACE(::testing::PrintToString(c.tail));
    EXPECT_EQ(p.ok, c.ok);
    if (!c.ok) {
      // Requiring exactly one id also guarantees that messages[0] exists. Being fatal, it ends the
      // test at the first refused row that goes wrong.
      ASSERT_EQ(p.ids, std::vector<std::string>{"VXA0178"});
      EXPECT_EQ(p.messages[0], "'" + c.tail[0] + "' is not allowed in a #cmdline: " + c.reason);
    }
  }
  // The same options on the command line itself are not tested.
  EXPECT_TRUE(Parse({"-o", "../x.exe", "--dump-ast"}).ok);
}

TEST(CommandLineTest, DefaultFoldersEndWithTheCurrentOne) {
  // An empty argument list is no error to the parser, and the defaults are filled in all the same.
  Parsed p = Parse({});
  EXPECT_TRUE(p.ok);
  // back() on an empty vector is undefined, so the test stops here if no folder was set.
  ASSERT_FALSE(p.o.link.defaultLibraryPaths.empty());
  EXPECT_EQ(p.o.link.defaultLibraryPaths.back(), ".");
  EXPECT_EQ(p.o.codegen.targetName, "linux-x86_64");
}

// Leading blanks are skipped and reading ends at the first character that does not fit, so '
// 42abc' gives 42. &H, &B and &O choose base 16, 2 and 8: &B101 is 4 + 1 = 5 and &O17 is 8 + 7 =
// 15. Text without a number gives 0, so the result alone cannot tell 'x' from '0'.
TEST(CommandLineTest, ValWhole) {
  EXPECT_EQ(ValWhole("  42abc"), 42);
  EXPECT_EQ(ValWhole("-7"), -7);
  EXPECT_EQ(ValWhole("&HFF"), 255);
  EXPECT_EQ(ValWhole("&B101"), 5);
  EXPECT_EQ(ValWhole("&O17"), 15);
  EXPECT_EQ(ValWhole("x"), 0);
  EXPECT_EQ(ValWhole(""), 0);
}

TEST(UsageTest, VersionText) {
  // An empty path means that no LLVM was found and prints the hint instead. A path that is given
  // appears as it stands, with its blank and without quotes.
  EXPECT_EQ(VersionText(""), "vexa 0.2.0\ntarget linux-x86_64\nllvm not found -- install LLVM 18 or newer, or set VEXA_CLANG\n");
  EXPECT_EQ(VersionText("/opt/my llvm/clang"), "vexa 0.2.0\ntarget linux-x86_64\nllvm /opt/my llvm/clang\n");
}

TEST(UsageTest, CategoriesAndLayout) {
  std::string all = PrintUsage("");
  // If the Subcommands heading were missing, find would return npos, substr would take the whole
  // text and the comparison would fail, so this line checks the heading too.
  EXPECT_EQ(all.substr(0, all.find("Subcommands:")),
            "usage: vexa [options] <inputs...>\n       vexa <subcommand> [options] [<targets or roots...>]\n\n");
  size_t general = all.find("General:\n");
  // Must be fatal: substr throws when it starts at npos.
  ASSERT_NE(general, std::string::npos);
  // Two consecutive lines are compared with their padding, which pins both the order of the
  // options and the column where the descriptions begin.
  const std::string head =
      "General:\n  --help <category>             show help; optionally for one category\n"
      "  --version                     show version and exit\n";
  EXPECT_EQ(all.substr(general, head.size()), head);
  EXPECT_NE(all.find("  -O<level>                     optimisation level 0-3, or s for size\n"), std::string::npos);
  // Blanks around the category are ignored and a part of the name is enough: 'Diag' selects
  // Diagnostics. With a category given, the subcommand list is left out.
  std::string diag = PrintUsage("  Diag ");
  EXPECT_EQ(diag.find("Subcommands:"), std::string::npos);
  EXPECT_NE(diag.find("Diagnostics:\n"), std::string::npos);
  EXPECT_EQ(diag.find("Output:\n"), std::string::npos);
  // The match looks anywhere in the heading and ignores case. 'o' finds Output by its capital
  // letter and Diagnostics by a letter in the middle, whereas General has no 'o' and is left out.
  std::string o = PrintUsage("o");
  for (const char* h : {"Output:", "Diagnostics:", "C header import:", "Compiler development:"})
    EXPECT_NE(o.find(h), std::string::npos) << h;
  EXPECT_EQ(o.find("General:"), std::string::npos);
  EXPECT_NE(PrintUsage("C header").find("C header import:\n"), std::string::npos);
  // An unmatched category still prints the usage lines, followed by a note that quotes the text
  // that was asked for.
  EXPECT_EQ(PrintUsage("zzz"),
            "usage: vexa [options] <inputs...>\n       vexa <subcommand> [options] [<targets or roots...>]\n\n"
            "  (no options in a category matching 'zzz')\n");
}

}  // namespace options_test
}  // namespace vexa
