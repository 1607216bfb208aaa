/*
 * Checks the texts a build passes through: a profile's switches are adjusted for a run or a debug
 * session, settings lists become switches text, that text is parsed into a record and written
 * back, and argument lists are put together for the compiler. Quoting ties these together, since
 * what one function quotes the parser must give back unchanged. A platform number picks the
 * conventions, 0 for Windows, 1 for Linux and 2 for macOS, whatever system the tests run on. Only
 * the compiler search touches the disk, in a temporary tree of its own.
 */
#include "core/buildrun/cmdline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/text.h"

namespace vx {
namespace cmdline_test {

using Args = std::vector<std::u16string>;

TEST(ComposeBuildSwitches, DebugDropsOptimisationAndAddsChecksOnce) {
  // Only a then of 2 changes the profile; 0 and 1 pass it through, with extra put behind it. In
  // "-ex -O2 -g -mt" the first three switches are dropped, "-mt" stays, and "-g -exx" goes to the
  // end.
  struct Case {
    std::u16string profile;
    int then;
    std::u16string extra;
    std::u16string trimmed;
  } cases[] = {
      {u"-O2 -s gui", 2, u"", u"-s gui -g -exx"},
      {u"-Os", 2, u"", u"-g -exx"},
      {u"-O2", 0, u"", u"-O2"},
      {u"-O3 -mt", 1, u"-i \"a b\"", u"-O3 -mt -i \"a b\""},
      // The Debug profile's own switches are not given a second time, and
      // a weaker check level gives way to the debugger's.
      {u"-g -exx", 2, u"", u"-g -exx"},
      {u"-ex -O2 -g -mt", 2, u"", u"-mt -g -exx"},
      {u"-e -i \"x -g y\"", 2, u"", u"-i \"x -g y\" -g -exx"},
      // Inside a quoted value " -O2" is the value's, an escaped quote too.
      {u"-O2 -d \"FLAGS=cc -O2 -g\"", 2, u"", u"-d \"FLAGS=cc -O2 -g\" -g -exx"},
      {u"-Os -d \"MSG=\\\"say -Os\\\" -O3\" -O3", 2, u"", u"-d \"MSG=\\\"say -Os\\\" -O3\" -g -exx"},
      {u"-g -exx", 1, u"", u"-g -exx"},
  };
  for (const auto& c : cases) {
    // Blanks at either end are left open and cut here, while those between switches must match
    // exactly.
    std::u16string s = ComposeBuildSwitches(c.profile, c.then, c.extra);
    while (!s.empty() && s.front() == u' ') s.erase(0, 1);
    while (!s.empty() && s.back() == u' ') s.pop_back();
    EXPECT_EQ(U8(s), U8(c.trimmed)) << U8(c.profile);
  }
}

TEST(PathsAndDefinesSwitches, QuotesPathsAndDefinePairs) {
  // The blank path and the define without a name are dropped, whereas a define without a value
  // keeps its "=". The blanks at both ends are part of the expected text here.
  const std::u16string s = PathsAndDefinesSwitches({u"C:\\my inc", u"  "}, {u"m"}, {u"/lib dir"},
                                                   {{u"NAME", u"a b"}, {u"", u"skipped"}, {u"EMPTY", u""}}, u"console");
  EXPECT_EQ(U8(s), " -i \"C:\\my inc\" -l m -p \"/lib dir\" -d \"NAME=a b\" -d EMPTY= -s console ");
}

// What the settings' lists give must come back out of the switches text as
// it went in: blanks, double quotes and trailing backslashes included.
TEST(PathsAndDefinesSwitches, ListsSurviveParsingUnchanged) {
  // The values aim at the hard spots of quoting: a double quote without a blank, a final
  // backslash, and both together with a blank. A final backslash left single before the closing
  // quote would escape it and draw the next switch into the value.
  const std::vector<std::u16string> includes{u"C:\\my inc", u"a\"b", u"C:\\ends\\", u"/plain"};
  const std::vector<std::u16string> libs{u"m", u"my lib"};
  const std::vector<std::u16string> libpaths{u"/lib dir/", u"q\"uote d\\"};
  const std::vector<StringPair> defines{{u"NAME", u"a b"}, {u"Q", u"say \"hi\""}, {u"EMPTY", u""}};
  const BuildSwitches s = ParseBuildSwitches(PathsAndDefinesSwitches(includes, libs, libpaths, defines, u"gui"));
  EXPECT_EQ(s.includePaths, includes);
  EXPECT_EQ(s.libraries, libs);
  EXPECT_EQ(s.libraryPaths, libpaths);
  EXPECT_EQ(s.defines, defines);
  EXPECT_EQ(s.subsystem, u"gui");
  // A value split in the wrong place could leave a piece that belongs to no switch; an empty rest
  // shows there was none.
  EXPECT_EQ(s.otherSwitches, u"");
  EXPECT_EQ(U8(QuoteAlways(u"plain")), "\"plain\"");
  // Only the backslash right before the closing quote is doubled; the one inside the path stays
  // single.
  EXPECT_EQ(U8(QuoteAlways(u"C:\\a\\")), "\"C:\\a\\\\\"");
}

TEST(BuildArgs, ProjectFileAndCleanLists) {
  // The manifest folder loses its trailing slash and the options their outer blanks.
  EXPECT_EQ(BuildProjectArgs(u"app", u"/p/", u"none", u"  -g  ", u"/c/d", 1),
            (Args{u"build", u"app", u"--manifest", u"/p", u"--profile", u"none", u"--message-format", u"json",
                  u"-target", u"linux-x86_64", u"--options", u"-g", u"--diagnostics-file", u"/c/d"}));
  // Just one trailing separator is removed, so two become one. Empty profile, options and
  // diagnostics file leave out their switches altogether.
  EXPECT_EQ(BuildProjectArgs(u"app", u"C:\\p\\\\", u"", u"", u"", 0),
            (Args{u"build", u"app", u"--manifest", u"C:\\p\\", u"--message-format", u"json", u"-target",
                  u"windows-x86_64"}));
  // Options made of blanks count as empty, and the unknown platform 7 falls back to the Linux
  // target.
  EXPECT_EQ(BuildFileArgs(u"/s/a.vx", u"   ", u"", 7),
            (Args{u"build", u"/s/a.vx", u"--message-format", u"json", u"-target", u"linux-x86_64"}));
  EXPECT_EQ(PlatformTargetText(2), u"macos-arm64");
  // Unlike the build arguments, these keep the folder's trailing slash.
  EXPECT_EQ(CleanProjectArgs(u"app", u"/p/"), (Args{u"clean", u"app", u"--manifest", u"/p/"}));
  EXPECT_EQ(CleanFileArgs(u"/a.vx"), (Args{u"clean", u"/a.vx"}));
}

TEST(QuoteArgument, WindowsRules) {
  // Backslashes are doubled only in front of a double quote: the two before the quote in the last
  // row become four, plus one that escapes the quote itself. An empty argument needs its pair of
  // quotes, or it would vanish from the command line.
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"plain", u"plain"},          {u"", u"\"\""},
      {u"a b", u"\"a b\""},          {u"a\"b", u"\"a\\\"b\""},
      {u"C:\\a b\\", u"\"C:\\a b\\\\\""}, {u"x\\\\\"y", u"\"x\\\\\\\\\\\"y\""},
  };
  for (const auto& c : cases) EXPECT_EQ(U8(QuoteArgument(c.in)), U8(c.out));
  // The program is quoted even without a blank in it, the arguments only where they need it.
  EXPECT_EQ(U8(JoinCommandLine(u"/bin/vexa", {u"build", u"a b.vx"})), "\"/bin/vexa\" build \"a b.vx\"");
}

TEST(ParseBuildSwitches, TakesSwitchesApartAndWritesThemBack) {
  BuildSwitches s = ParseBuildSwitches(u"-g -exx");
  BuildSwitches expect;
  expect.debugInfo = true;
  expect.errorChecks = u"exx";
  EXPECT_EQ(s, expect);
  EXPECT_EQ(FormatBuildSwitches(s), u"-g -exx");

  // The subsystem and the warning names are read in any letter case and stored in lower case.
  // Writing follows a fixed order, not the typed one, so "-s gui" moves behind "-Werror".
  s = ParseBuildSwitches(u"-O2 -s GUI -fsanitize address -mt -w all -w Pedantic -Werror -i \"a b\" -l m -p q -d N=v -d X");
  EXPECT_EQ(s.optimisation, u"2");
  EXPECT_EQ(s.subsystem, u"gui");
  EXPECT_TRUE(s.sanitizeAddress && s.multithreaded && s.warnAll && s.warnPedantic && s.warningsAsErrors);
  EXPECT_EQ(s.includePaths, (Args{u"a b"}));
  ASSERT_EQ(s.defines.size(), 2u);
  EXPECT_EQ(s.defines[1].key, u"X");
  EXPECT_EQ(s.defines[1].text, u"");
  EXPECT_EQ(U8(FormatBuildSwitches(s)),
            "-O2 -fsanitize address -mt -w all -w pedantic -Werror -s gui -i \"a b\" -l m -p q -d N=v -d X");

  // What the parser cannot place is kept as typed: a switch lacking its value, an unknown
  // subsystem together with its name, and "-S", as the case of a switch counts.
  EXPECT_EQ(ParseBuildSwitches(u"-g -i").otherSwitches, u"-i");
  EXPECT_EQ(ParseBuildSwitches(u"-s foo").otherSwitches, u"-s foo");
  EXPECT_EQ(ParseBuildSwitches(u"-S").otherSwitches, u"-S");
}

// A build configuration's switches text is written from the record and
// read back each time its dialog opens: a define's value is one argument
// with its blanks, double quotes and "=" signs.
TEST(FormatBuildSwitches, DefinesReadBackAsWritten) {
  // The name ends at the first "=", so "EXPR=a=b" reads as EXPR with the value "a=b". An empty
  // value is written without "=" here and with it by PathsAndDefinesSwitches; both read back as
  // empty.
  struct Case {
    StringPair define;
    const char* written;
  } cases[] = {
      {{u"GREETING", u"Hello World"}, "-d \"GREETING=Hello World\""},
      {{u"QUOTE", u"say \"hi\""}, "-d \"QUOTE=say \\\"hi\\\"\""},
      {{u"EXPR", u"a=b"}, "-d EXPR=a=b"},
      {{u"MY NAME", u"x"}, "-d \"MY NAME=x\""},
      {{u"FLAG", u""}, "-d FLAG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.define.key));
    BuildSwitches s;
    s.defines = {c.define};
    const std::u16string text = FormatBuildSwitches(s);
    EXPECT_EQ(U8(text), c.written);
    const BuildSwitches back = ParseBuildSwitches(text);
    EXPECT_EQ(back.defines, s.defines);
    EXPECT_EQ(back.otherSwitches, u"");
  }
}

TEST(OutputPath, KindFromSwitches) {
  // The platform sets prefix and ending: a shared library is app.dll on 0 and libapp.dylib on 2. A
  // static library is libapp.a even on Windows.
  EXPECT_EQ(OutputPathFromSwitches(u"C:\\src\\app.vx", u"-dll", 0), u"C:\\src\\app.dll");
  EXPECT_EQ(OutputPathFromSwitches(u"C:\\src\\app.vx", u"-lib", 0), u"C:\\src\\libapp.a");
  EXPECT_EQ(OutputPathFromSwitches(u"/src/app.vx", u"", 1), u"/src/app");
  EXPECT_EQ(OutputPathFromSwitches(u"/src/app.vx", u"-g -dylib", 2), u"/src/libapp.dylib");
  EXPECT_EQ(OutputFileName(u"x", kOutputSharedLibrary, 1), u"libx.so");
  EXPECT_EQ(OutputFileName(u"x", kOutputProgram, 0), u"x.exe");
}

// The steps build on each other: each compiler added later must win over those already there, so
// they cannot be reordered.
TEST(FindCompilerNearIde, TheIdesOwnFolderItsToolchainThenASiblingVexaFolder) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("vx-near-" + std::to_string(::getpid()));
  fs::remove_all(root);
  // The files get no execute permission, so the search has to accept a compiler by its presence
  // alone.
  auto touch = [](const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  };
  const fs::path ide = root / "ide";
  fs::create_directories(ide);
  // Neighbours that are not toolchains of ours: no "vexa" name, a compiler
  // outside bin, a "Vexa" folder (letter case counts on Linux), and the
  // IDE's folder named like one is not searched twice.
  touch(root / "aaa" / "bin" / "vexa");
  touch(root / "vexa-empty" / "vexa");
  touch(root / "Vexa-caps" / "bin" / "vexa");
  EXPECT_EQ(FindCompilerNearIde(ide.string() + "/", 1), "");
  // Two toolchains beside the IDE: the first by name.
  touch(root / "vexa-tools" / "bin" / "vexa");
  touch(root / "vexa-2" / "bin" / "vexa");
  // "vexa-2" wins because "2" sorts before "t", although it was created second.
  EXPECT_EQ(FindCompilerNearIde(ide.string() + "/", 1), (root / "vexa-2" / "bin" / "vexa").string());
  // Elsewhere the letter case of the name does not count.
  EXPECT_EQ(FindCompilerNearIde(ide.string(), 0), "");
  // Platform 0 looks for vexa.exe, so the files named plain "vexa" gave no result just above.
  touch(root / "Vexa-caps" / "bin" / "vexa.exe");
  EXPECT_EQ(FindCompilerNearIde(ide.string(), 0), (root / "Vexa-caps" / "bin" / "vexa.exe").string());
  // The IDE's own places come first.
  touch(ide / "toolchain" / "bin" / "vexa");
  // The places are filled from the weakest to the strongest: toolchain/bin, then bin, then the
  // IDE's folder itself. Repeated slashes at the end of the folder change nothing.
  EXPECT_EQ(FindCompilerNearIde(ide.string() + "//", 1), (ide / "toolchain" / "bin" / "vexa").string());
  touch(ide / "bin" / "vexa");
  EXPECT_EQ(FindCompilerNearIde(ide.string(), 1), (ide / "bin" / "vexa").string());
  touch(ide / "vexa");
  EXPECT_EQ(FindCompilerNearIde(ide.string(), 1), (ide / "vexa").string());
  // The named folder is left out and letter case is ignored in sorting: by plain character codes
  // "Vexa-caps" would come first, not between "vexa-2" and "vexa-empty".
  EXPECT_EQ(ListSubfolders(root.string(), "ide", 1),
            (std::vector<std::string>{"aaa", "vexa-2", "Vexa-caps", "vexa-empty", "vexa-tools"}));
  fs::remove_all(root);
}

}  // namespace cmdline_test
}  // namespace vx
