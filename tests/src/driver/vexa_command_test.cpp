// The `vexa` command as the IDE's build runner and a user meet it: exit
// codes, standard output, standard error and the diagnostics file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/src/vexa_run.h"

namespace vexa_command_test {

using namespace vexatest;

using VexaCommandTest = VexaFolderTest;

// The exit codes used through these tests are 2 for a command line that cannot be used, 1 for
// errors met while compiling, 5 for lost standard output, and 0 for a run that has at most
// warnings.
TEST_F(VexaCommandTest, NoArgumentsIsNoInputFiles) {
  Outcome r = Vexa({});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "vexa-lang: error VXA0102: no input files\n");
}

TEST_F(VexaCommandTest, RejectedArgumentsAreAllListedAndEndWith2) {
  // Reading goes on past a bad argument, so the messages come out in argument order. The '0' is
  // taken as the value of -fmax-errors and then refused, while the unknown id is only a warning,
  // printed without its -Wno- prefix.
  Outcome r = Vexa({"--bogus", "-Wno-123", "-fmax-errors", "0", "--version"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "") << "the version is not printed after a command-line error";
  EXPECT_EQ(r.err,
            "vexa-lang: error VXA0100: unknown option '--bogus'\n"
            "vexa-lang: warning VXA0105: unknown diagnostic id '123'\n"
            "vexa-lang: error VXA0106: '0' is not a recognised value for '-fmax-errors'\n");
  // The gnu format moves the id from behind the severity to brackets at the end of the line.
  Outcome gnu = Vexa({"--diagnostics-format=gnu", "--bogus"});
  EXPECT_EQ(gnu.err, "vexa-lang: error: unknown option '--bogus' [VXA0100]\n");
}

TEST_F(VexaCommandTest, WnoWithANonIdIsAWarningAndTheRunGoesOn) {
  Write("a.vexa", "print 1\n");
  Outcome r = Vexa({"-Wno-notanid", "--dump-source", "a.vexa"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "vexa-lang: warning VXA0105: unknown diagnostic id 'notanid'\n");
  // The prefix is 17 characters long, counting both spaces before the 1; the lines after it are
  // left open.
  EXPECT_EQ(r.out.substr(0, 17), "loaded  1 file(s)");
}

TEST_F(VexaCommandTest, VersionAndHelp) {
  // The target line stays linux-x86_64 although -target asks for linux-arm64: the version text
  // does not follow that option.
  Outcome v = Vexa({"--version", "-target", "linux-arm64"});
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.out, "vexa 0.2.0\ntarget linux-x86_64\nllvm not found -- install LLVM 18 or newer, or set VEXA_CLANG\n");
  // The file's name holds a space, so Quote must keep the path one word in the environment
  // setting. The file is no compiler, and the version text gives just its path.
  std::string fakeClang = Write("my clang", "#!/bin/sh\n");
  Outcome withClang = Vexa({"--version"}, "VEXA_CLANG=" + Quote(fakeClang));
  EXPECT_EQ(withClang.out, "vexa 0.2.0\ntarget linux-x86_64\nllvm " + fakeClang + "\n");
  Outcome h = Vexa({"--help"});
  EXPECT_EQ(h.code, 0);
  EXPECT_EQ(h.out.substr(0, 34), "usage: vexa [options] <inputs...>\n");
  EXPECT_NE(h.out.find("Subcommands:\n"), std::string::npos);
  EXPECT_NE(h.out.find("  --diagnostics-file <path>     also write every diagnostic to <path> as tab-separated records\n"),
            std::string::npos);
  // The word after --help= picks categories by a part of their name, whatever the letter case:
  // 'diag' finds Diagnostics and leaves out General and the subcommands. A word that matches none
  // gets a line saying so rather than an empty text.
  Outcome d = Vexa({"--help=diag"});
  EXPECT_EQ(d.code, 0);
  EXPECT_EQ(d.out.find("Subcommands:"), std::string::npos);
  EXPECT_EQ(d.out.find("General:"), std::string::npos);
  EXPECT_NE(d.out.find("Diagnostics:\n  -Werror "), std::string::npos);
  Outcome z = Vexa({"--help=zzz"});
  EXPECT_NE(z.out.find("  (no options in a category matching 'zzz')\n"), std::string::npos);
}

// A record holds the severity, id, path, four position numbers beginning with line and column, and
// the message, parted by tabs. A diagnostic without a place has an empty path and four zeros. The
// end record gives errors, warnings and the exit code, here 1, 1 and 1. The path is absolute in
// the file, while standard error keeps it as typed.
TEST_F(VexaCommandTest, DiagnosticsFileBytes) {
  Write("bad.vexa", "ok\n\xFF\xFE x\n");
  Outcome r = Vexa({"--diagnostics-file", "diag.tsv", "--dump-source", "bad.vexa", "missing.vexa"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "") << "--dump-source lists nothing after an error";
  std::string abs = dir_ + "/bad.vexa";
  EXPECT_EQ(ReadAll(dir_ + "/diag.tsv"),
            "vexa-diagnostics\t1\n"
            "warning\tVXA0003\t" + abs + "\t2\t1\t2\t2\tsource file 'bad.vexa' is not valid UTF-8; bytes preserved verbatim\n"
            "error\tVXA0001\t\t0\t0\t0\t0\tcannot open source file 'missing.vexa': no such file or directory\n"
            "end\t1\t1\t1\n");
  EXPECT_EQ(r.err,
            "bad.vexa(2,1): warning VXA0003: source file 'bad.vexa' is not valid UTF-8; bytes preserved verbatim\n"
            "     |\n"
            "   2 | \xFF\xFE x\n"
            "     | ^\n"
            "vexa-lang: error VXA0001: cannot open source file 'missing.vexa': no such file or directory\n");
  struct stat st;
  ASSERT_EQ(stat((dir_ + "/diag.tsv").c_str(), &st), 0);
  // No temporary file is left beside it.
  Outcome ls = Vexa({"--diagnostics-file", "diag.tsv"});
  // This run fails on its command line, yet it still replaces the earlier file whole: one error
  // record, then 1 error, 0 warnings and exit code 2.
  EXPECT_EQ(ls.code, 2);
  EXPECT_EQ(ReadAll(dir_ + "/diag.tsv"),
            "vexa-diagnostics\t1\nerror\tVXA0102\t\t0\t0\t0\t0\tno input files\nend\t1\t0\t2\n");
  EXPECT_NE(stat((dir_ + "/diag.tsv.tmp").c_str(), &st), 0);
}

// A diagnostic in a file whose path holds a line feed, a tab and a
// backslash: the record stays one line and names the file exactly.
TEST_F(VexaCommandTest, DiagnosticsFileKeepsAnOddPathWhole) {
  ASSERT_EQ(mkdir((dir_ + "/a\nb\tc\\d").c_str(), 0700), 0);
  Write("a\nb\tc\\d/e.vexa", "print zz\n");
  Outcome r = Vexa({"--diagnostics-file", "diag.tsv", "-o", "e", "a\nb\tc\\d/e.vexa"});
  EXPECT_NE(r.code, 0) << r.err;
  const std::string text = ReadAll(dir_ + "/diag.tsv");
  // The record writes a line feed as a backslash and n, a tab as a backslash and t, and a
  // backslash doubled, so a reader can split on tabs and line ends first and restore the path
  // afterwards.
  const std::string path = dir_ + "/a\\nb\\tc\\\\d/e.vexa";
  EXPECT_NE(text.find("\nerror\tVXA"), std::string::npos) << text;
  EXPECT_NE(text.find("\t" + path + "\t1\t7\t"), std::string::npos) << text;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A raw line feed in the path would cut the record in two, and the second half would begin
    // with 'b', which is none of these kinds.
    const std::string kind = line.substr(0, line.find('\t'));
    EXPECT_TRUE(kind == "vexa-diagnostics" || kind == "error" || kind == "warning" || kind == "related" ||
                kind == "end")
        << line;
  }
}

// The header and the end record are written even when there is nothing to report, so a reader can
// tell such a run from a file that was cut short.
TEST_F(VexaCommandTest, ARunWithoutDiagnosticsWritesTwoLines) {
  Write("a.vexa", "x\n");
  Outcome r = Vexa({"--dump-source", "--diagnostics-file=d.txt", "a.vexa"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(ReadAll(dir_ + "/d.txt"), "vexa-diagnostics\t1\nend\t0\t0\t0\n");
}

TEST_F(VexaCommandTest, DiagnosticsFileNamedLikeAnInputIsRefused) {
  std::string src = Write("prog.vexa", "keep me\n");
  // The two spellings differ by './' but name one file. The refusal has to come before the
  // diagnostics file is opened for writing, or the source would already be lost; reading the
  // source back checks this.
  Outcome r = Vexa({"--diagnostics-file", "./prog.vexa", "prog.vexa"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err,
            "vexa-lang: error VXA0954: the diagnostics file './prog.vexa' is one of the inputs, and writing it would destroy it\n");
  EXPECT_EQ(ReadAll(src), "keep me\n");
  // A symbolic link has a name of its own, so comparing the path texts alone would not find that
  // it leads to the input.
  ASSERT_EQ(symlink("prog.vexa", (dir_ + "/link.tsv").c_str()), 0);
  Outcome viaLink = Vexa({"--diagnostics-file", "link.tsv", "prog.vexa"});
  EXPECT_EQ(viaLink.code, 2);
  EXPECT_NE(viaLink.err.find("VXA0954"), std::string::npos);
  EXPECT_EQ(ReadAll(src), "keep me\n");
  // Names are compared without regard to letter case, as on the file
  // systems that ignore it: another spelling of an input is refused too.
  Write("Prog.vexa", "other\n");
  Outcome other = Vexa({"--diagnostics-file", "Prog.vexa", "--dump-source", "prog.vexa"});
  EXPECT_EQ(other.code, 2);
  EXPECT_NE(other.err.find("error VXA0954: the diagnostics file 'Prog.vexa' is one of the inputs"), std::string::npos)
      << other.err;
  // Both files must keep their own text, so this test needs a file system that tells letter case
  // apart. On one that does not, the second Write would have replaced the first file and this
  // check would fail.
  EXPECT_EQ(ReadAll(src), "keep me\n");
  EXPECT_EQ(ReadAll(dir_ + "/Prog.vexa"), "other\n");
}

TEST_F(VexaCommandTest, UnwritableDiagnosticsFile) {
  // The input does not exist either, but the only message is about the diagnostics file: the run
  // ends with 2 before it reports on any source.
  Outcome r = Vexa({"--diagnostics-file", "no/such/dir/d.tsv", "x.vexa"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "vexa-lang: error VXA0117: cannot write the diagnostics file 'no/such/dir/d.tsv'\n");
}

TEST_F(VexaCommandTest, DumpSourceOfInvalidUtf8AndOtherEncodings) {
  Write("bytes.vexa", "a\r\nb\xC0\x80\n");
  Write("bom.vexa", "\xEF\xBB\xBFx\ry");
  // The length 6 is passed because the text holds NUL bytes, at which a plain literal would end.
  Write("wide.vexa", std::string("\xFF\xFE" "a\0\n\0", 6));
  Outcome r = Vexa({"--dump-source", "-v", "bytes.vexa", "bom.vexa", "wide.vexa"});
  EXPECT_EQ(r.code, 0);
  // Sizes are those of the text after decoding: the mark of bom.vexa is not counted, leaving 3
  // bytes, and the 6 bytes of wide.vexa become 2. CR LF ends one line and a lone CR also ends one,
  // so the first two files have 2 lines each.
  EXPECT_EQ(r.out,
            "vexa-lang: loaded bytes.vexa ( 7 bytes, bytes)\n"
            "vexa-lang: loaded bom.vexa ( 3 bytes, utf-8 (bom))\n"
            "vexa-lang: loaded wide.vexa ( 2 bytes, utf-16le)\n"
            "loaded  3 file(s)\n"
            "  [1] bytes.vexa bytes=7 lines=2 encoding=bytes hash=7E2FBEDB\n"
            "  [2] bom.vexa bytes=3 lines=2 encoding=utf-8 (bom) hash=CE82DAC5\n"
            "  [3] wide.vexa bytes=2 lines=1 encoding=utf-16le hash=2524C6D2\n");
  EXPECT_NE(r.err.find("bytes.vexa(2,2): warning VXA0003"), std::string::npos);
}

TEST_F(VexaCommandTest, DumpTypesForATarget) {
  Write("a.vexa", "x\n");
  Outcome r = Vexa({"--dump-types", "-target", "linux-x86_64", "a.vexa"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  // The listing is compared whole, so a builtin type that is added, moved or resized must be
  // changed here too, along with the count of 24.
  std::string expected =
      "target: pointer=64 bits, wchar=4 bytes, string=24 bytes align 8\n"
      "types: 24\n"
      "   1 void                   size=  0 align= 1\n"
      "   2 byte                   size=  1 align= 1\n"
      "   3 ubyte                  size=  1 align= 1\n"
      "   4 short                  size=  2 align= 2\n"
      "   5 ushort                 size=  2 align= 2\n"
      "   6 long                   size=  4 align= 4\n"
      "   7 ulong                  size=  4 align= 4\n"
      "   8 integer                size=  8 align= 8\n"
      "   9 uinteger               size=  8 align= 8\n"
      "  10 longint                size=  8 align= 8\n"
      "  11 ulongint               size=  8 align= 8\n"
      "  12 single                 size=  4 align= 4\n"
      "  13 double                 size=  8 align= 8\n"
      "  14 boolean                size=  1 align= 1\n"
      "  15 string                 size= 24 align= 8\n"
      "  16 zstring                size=  1 align= 1\n"
      "  17 wstring                size=  4 align= 4\n"
      "  18 ustring                size= 24 align= 8\n"
      "  19 fixstr                 size=  1 align= 1\n"
      "  20 cva_list               size= 24 align= 8\n"
      "  21 any                    size=  0 align= 1\n"
      "  22 fixustr                size=  2 align= 2\n"
      "  23 int128                 size= 16 align=16\n"
      "  24 uint128                size= 16 align=16\n";
  EXPECT_EQ(r.out, expected);
  // The sizes follow the target and not the host. A Windows cva_list is a single pointer of 8
  // bytes, where the System V convention of x86-64 Linux uses a structure of 24.
  Outcome w = Vexa({"--dump-types", "-target", "windows-x86_64", "a.vexa"});
  EXPECT_NE(w.out.find("wchar=2 bytes"), std::string::npos);
  EXPECT_NE(w.out.find("  20 cva_list               size=  8 align= 8\n"), std::string::npos);
}

// A file of zero bytes is refused instead of passing as an empty program. The message names no
// line, since there is none to point at.
TEST_F(VexaCommandTest, EmptyAndMissingSourcesAreErrors) {
  Write("empty.vexa", "");
  Outcome r = Vexa({"--dump-types", "empty.vexa"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "vexa-lang: error VXA0002: source file 'empty.vexa' is empty\n");
}

TEST_F(VexaCommandTest, ErrorLimitAndStopDiagnostic) {
  // Four missing files against a limit of 2: m0 and m1 are reported, then the stop message takes
  // the place of the rest.
  std::vector<std::string> args = {"--dump-types", "-fmax-errors", "2", "--diagnostics-file", "d.tsv"};
  for (int i = 0; i < 4; ++i) args.push_back("m" + std::to_string(i) + ".vexa");
  Outcome r = Vexa(args);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "vexa-lang: error VXA0001: cannot open source file 'm0.vexa': no such file or directory\n"
            "vexa-lang: error VXA0001: cannot open source file 'm1.vexa': no such file or directory\n"
            "vexa-lang: error VXA0990: too many errors; stopping\n");
  std::string file = ReadAll(dir_ + "/d.tsv");
  // The end record's count is not the number of messages shown: it reads 4, while three errors
  // were printed. The stop message has a record of its own, just before the end.
  EXPECT_NE(file.find("error\tVXA0990\t\t0\t0\t0\t0\ttoo many errors; stopping\nend\t4\t0\t1\n"), std::string::npos);
}

TEST_F(VexaCommandTest, WerrorAndSuppression) {
  // A lone FF byte is never valid UTF-8, so the file gives warning VXA0003 and nothing worse.
  // -Werror turns that into an error and the exit code into 1; -Wno- with the full id silences it.
  Write("b.vexa", "\xFF\n");
  Outcome werror = Vexa({"-Werror", "--dump-types", "b.vexa"});
  EXPECT_EQ(werror.code, 1);
  EXPECT_NE(werror.err.find("error VXA0003"), std::string::npos);
  Outcome quiet = Vexa({"-Wno-VXA0003", "--dump-types", "b.vexa"});
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.err, "");
}

TEST_F(VexaCommandTest, ColourOnlyWhenAskedOrOnATerminal) {
  Write("b.vexa", "\xFF\n");
  // Standard error is captured here and is no terminal, so without the option no escape character
  // may appear. Both ways of giving the value, after '=' and as the next argument, are used below.
  Outcome plain = Vexa({"--dump-types", "b.vexa"});
  EXPECT_EQ(plain.err.find('\x1b'), std::string::npos);
  Outcome colour = Vexa({"--color=always", "--dump-types", "b.vexa"});
  EXPECT_NE(colour.err.find("\x1b[1;33mwarning\x1b[0m"), std::string::npos);
  Outcome never = Vexa({"--color", "never", "--dump-types", "b.vexa"});
  EXPECT_EQ(never.err.find('\x1b'), std::string::npos);
}

// The cache's names are sixteen lower-case hex digits with the ending of their folder, besides
// trim.txt and its temporary file. The user's files come close on purpose: links/a.link has too
// short a name, and units/ABCDEF0123456789 is in capitals.
TEST_F(VexaCommandTest, ModuleCacheCleaningRemovesOnlyTheCachesOwnFiles) {
  // A root set by mistake to a project folder holds the user's files beside
  // the cache's: only the files of the cache's own naming go.
  std::string cache = dir_ + "/myproject";
  // mkdir makes one level at a time, so the empty entry, the root itself, comes first and parents
  // stand before their children.
  for (const char* d : {"", "/scans", "/links", "/modules", "/modules/00000000000000aa", "/modules/src", "/units",
                        "/units/names", "/units/ABCDEF0123456789", "/notes"})
    mkdir((cache + d).c_str(), 0755);
  const std::vector<std::string> cacheFiles = {
      "scans/0123456789abcdef.txt", "links/fedcba9876543210.link", "modules/00000000000000aa/obj.o",
      "modules/00000000000000aa/key.txt", "units/names/1111111111111111.key", "trim.txt", "trim.txt.77.1.tmp"};
  const std::vector<std::string> userFiles = {"main.vexa",         "y.o",          "notes/readme.txt", "scans/x.txt",
                                              "modules/src/a.vexa", "units/ABCDEF0123456789/f", "links/a.link"};
  for (const std::string& f : cacheFiles) Write("myproject/" + f, "c");
  for (const std::string& f : userFiles) Write("myproject/" + f, "u");
  Outcome r = Vexa({"--clean-module-cache"}, "VEXA_MODCACHE=" + Quote(cache));
  EXPECT_EQ(r.code, 0);
  // Each list holds seven files; adding one to either changes a number here and in the second run
  // below.
  EXPECT_EQ(r.out, "module cache: removed 7 file(s) from " + cache +
                       "\nmodule cache: left 7 file(s) there that the cache did not make\n");
  struct stat st;
  for (const std::string& f : cacheFiles) EXPECT_NE(stat((cache + "/" + f).c_str(), &st), 0) << f;
  for (const std::string& f : userFiles) EXPECT_EQ(ReadAll(cache + "/" + f), "u") << f;
  EXPECT_NE(stat((cache + "/modules/00000000000000aa").c_str(), &st), 0) << "an entry folder goes whole";
  // A second run finds nothing more to remove but still counts the files it leaves.
  Outcome again = Vexa({"--clean-module-cache"}, "VEXA_MODCACHE=" + Quote(cache));
  EXPECT_EQ(again.out, "module cache: removed 0 file(s) from " + cache +
                           "\nmodule cache: left 7 file(s) there that the cache did not make\n");
  Outcome none = Vexa({"--clean-module-cache"}, "VEXA_MODCACHE=" + Quote(dir_ + "/absent"));
  EXPECT_EQ(none.out, "module cache: nothing to clean\n");
  // The command really is given the root folder here, and the refusal is what keeps it from going
  // through the whole disk.
  Outcome root = Vexa({"--clean-module-cache"}, "VEXA_MODCACHE=/");
  EXPECT_EQ(root.out, "module cache: refusing to empty /\n");
}

// The control is a valid input that the verifier must accept; without it, a verifier that rejects
// everything would pass on the six faults alone. Unlike an ordinary run, this mode creates no
// diagnostics file although one is asked for.
TEST_F(VexaCommandTest, VerifierSelfTestLeavesNoDiagnosticsFile) {
  Outcome r = Vexa({"--verify-selftest", "--diagnostics-file", "v.tsv"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("verify-selftest: control (valid add): ok\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("verify-selftest: 6 of 6 faults rejected, all as expected\n"), std::string::npos) << r.out;
  struct stat st;
  EXPECT_NE(stat((dir_ + "/v.tsv").c_str(), &st), 0) << "the self-test reports nothing of a program";
}

TEST_F(VexaCommandTest, ModesThatNeedAModuleFolder) {
  Write("a.vexa", "x\n");
  // A plain file where a module folder is needed is a command-line error and ends with 2. An empty
  // folder, tried next, is the right kind of input with nothing in it, and ends with 1.
  Outcome vxi = Vexa({"--emit-vxi", "a.vexa"});
  EXPECT_EQ(vxi.code, 2);
  EXPECT_EQ(vxi.err, "vexa-lang: error VXA0152: '--emit-vxi' writes a module's interface, and needs one module directory as its input\n");
  mkdir((dir_ + "/mod").c_str(), 0755);
  Outcome empty = Vexa({"-c", "mod"});
  EXPECT_EQ(empty.code, 1);
  EXPECT_NE(empty.err.find("VXA0147"), std::string::npos);
  // b is written before A, yet the listing has A first, so the order of a folder's files does not
  // depend on which was created first.
  Write("mod/b.vexa", "#module\n");
  Write("mod/A.vexa", "#module\n");
  Outcome listed = Vexa({"--dump-source", "mod"});
  EXPECT_EQ(listed.code, 0);
  EXPECT_NE(listed.out.find("  [1] mod/A.vexa "), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("  [2] mod/b.vexa "), std::string::npos) << listed.out;
  Outcome mixed = Vexa({"-c", "mod", "a.vexa"});
  EXPECT_EQ(mixed.code, 1);
  EXPECT_NE(mixed.err.find("VXA0992"), std::string::npos);
}

// The texts a user or a script asks for and reads (the version, the usage
// text, the cache's and the verifier's reports, the statistics) are lost to
// a full disk behind a redirection as a listing is: said once, and the run
// fails with 5 instead of passing for a success.
TEST_F(VexaCommandTest, InformationModesFailWhenStandardOutputTakesNothing) {
  // Linux gives /dev/full, where each write fails as on a full disk; a system without it skips the
  // test.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Write("a.vexa", "print 1\n");
  // The cache is set inside the test's folder because one of the modes empties it, and the user's
  // own cache must not be touched. The clang path names no file, so the outcome does not depend on
  // an installed LLVM.
  const std::string env = "env VEXA_CLANG=/nonexistent/clang VEXA_MODCACHE=" + Quote(dir_ + "/cache") + " ";
  const char* modes[] = {"--version",         "--help",       "--help=diag", "--clean-module-cache",
                         "--verify-selftest", "--frontend-only --stats a.vexa", "build --help",
                         "test --help",       "c2t --help"};
  for (const char* mode : modes) {
    const std::string run = env + Quote(VEXA_EXE) + " " + mode;
    // This first run shows that the mode works and prints something, so that the failures below
    // can only come from the lost output.
    const Outcome shown = Shell(run + " 2>/dev/null");
    EXPECT_EQ(shown.code, 0) << mode << "\n" << shown.out;
    EXPECT_FALSE(shown.out.empty()) << mode << ": a mode that prints nothing loses nothing";
    // Redirections apply from left to right: standard error goes to the pipe first, and only then
    // does standard output go to /dev/full. In the other order both would be lost. The warning
    // about LLVM is filtered out, leaving the one expected line.
    const Outcome lost = Shell(run + " 2>&1 >/dev/full | grep -v VXA0124");
    EXPECT_EQ(lost.out, "vexa-lang: error VXA0112: cannot write intermediate file '<stdout>'\n") << mode;
    // The pipeline above ends with grep's exit code, so the command runs once more and echo prints
    // its own.
    const Outcome code = Shell(run + " >/dev/full 2>/dev/null; echo $?");
    EXPECT_EQ(code.out, "5\n") << mode;
  }
}

TEST_F(VexaCommandTest, MissingToolchainIsAWarning) {
  Write("a.vexa", "x\n");
  Outcome r = Vexa({"a.vexa"});
  // Only the warning is checked; the exit code is left open.
  EXPECT_NE(r.err.find("vexa-lang: warning VXA0124: LLVM is not installed"), std::string::npos);
}

}  // namespace vexa_command_test

#include "src/run/context.h"
#include "src/driver/driver.h"
#include "src/driver/scan_mode.h"
#include "src/base/fatal.h"

namespace vexa_command_test {

// The compiler runs inside the test process here, not as a child. It must therefore return its
// code instead of ending the process, which would take the remaining tests with it.
TEST(HostedRunTest, AnInProcessRunHoldsItsOutputAndReturns) {
  vexa::ScanOutput scan;
  ::testing::internal::CaptureStderr();
  // The capture encloses this one call, so any text that reaches standard error comes from the
  // run. The missing input gives code 1 and a diagnostic, which must not be printed.
  int32_t code = vexa::CompilerMain({"/nonexistent/file.vexa"}, 0, &scan, nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err, "") << "a hosted run keeps its diagnostics for the caller";
  EXPECT_FALSE(vexa::FatalStopsUnwind()) << "the host thread's setting is restored";
}

TEST_F(VexaCommandTest, StatsReport) {
  Write("a.vexa", "ab\n");
  Outcome r = Vexa({"--dump-types", "--stats", "a.vexa"});
  EXPECT_EQ(r.code, 0);
  // If the heading is missing, find gives npos and substr throws std::out_of_range, so the test
  // fails here rather than at a comparison.
  std::string stats = r.out.substr(r.out.find("--- stats ---"));
  // The text is cut at 'interned' because the figures from there on are not fixed by the test,
  // apart from the error and warning counts. The 3 source bytes are 'ab' and the line feed.
  EXPECT_EQ(stats.substr(0, stats.find("interned")),
            "--- stats ---\nfiles             1\nsource bytes      3\n");
  EXPECT_NE(stats.find("errors            0\nwarnings          0\n"), std::string::npos);
}

}  // namespace vexa_command_test

namespace vexa_command_test {

// The lexer's and preprocessor's listings are reached through the command.
TEST_F(VexaCommandTest, TokenListingsAndPreprocessOnlyRun) {
  // N stands in the second line as a macro to expand: the raw listing shows the tokens as lexed,
  // and the pp listing must hold the 5 in its place, with no 'N' left.
  Write("t.vx", "#define N 5\ndim x = N\n");
  Outcome raw = Vexa({"--dump-tokens=raw", "t.vx"});
  EXPECT_EQ(raw.code, 0) << raw.err;
  EXPECT_TRUE(raw.out.starts_with("file t.vx, ")) << raw.out;
  EXPECT_NE(raw.out.find("KW_DIM"), std::string::npos) << raw.out;
  Outcome pp = Vexa({"--dump-tokens=pp", "t.vx"});
  EXPECT_EQ(pp.code, 0) << pp.err;
  EXPECT_TRUE(pp.out.starts_with("preprocessed: ")) << pp.out;
  EXPECT_EQ(pp.out.find("'N'"), std::string::npos) << "the macro is expanded:\n" << pp.out;
  Outcome only = Vexa({"--pp-only", "t.vx"});
  EXPECT_EQ(only.code, 0) << only.err;
  // This summary has two spaces and a file count after the word, where the pp listing has a colon.
  EXPECT_NE(only.out.find("preprocessed  1 file(s), "), std::string::npos) << only.out;
}

// A 128-bit integer read with cva_arg compiles for every target, each
// reading the list as its ABI lays it out (on this host the program runs:
// tests/programs/lowering/cva_int128).
TEST_F(VexaCommandTest, CvaArgOfInt128CompilesForEveryTarget) {
  Write("v.vexa",
        "function first cdecl (byval n as integer, ...) as int128\n  dim args as cva_list\n  cva_start(args, n)\n"
        "  dim x as int128 = cva_arg(args, int128)\n  cva_end(args)\n  return x\nend function\n"
        "print first(1, cast(int128, 5))\n");
  // The targets differ in how a variable argument list is laid out, so passing on the host alone
  // would say little about the others. With -c the run stops at an object file, which is enough
  // for a target whose programs cannot run here.
  for (const char* target : {"linux-x86_64", "windows-x86_64", "linux-arm64", "macos-arm64", "android-x86_64",
                             "android-arm64"}) {
    SCOPED_TRACE(target);
    Outcome r = Vexa({"v.vexa", "-target", target, "-c", "-o", "v.o"}, "VEXA_CLANG=");
    EXPECT_EQ(r.code, 0) << r.err;
    // The search is for the beginning of an id, so it covers VXA0990 to VXA0999.
    EXPECT_EQ(r.err.find("VXA099"), std::string::npos) << r.err;
  }
}

}  // namespace vexa_command_test
