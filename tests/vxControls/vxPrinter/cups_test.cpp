// The CUPS spooler against stand-in lpstat, lpoptions and lp scripts on
// PATH: what it reads from their output, the argument vector lp gets (titles
// with quotes and dollars reach it unchanged), and failures that say why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vxControls/vxPrinter/vxPrinter.h"

namespace cups_test {

namespace fs = std::filesystem;

// Each test writes small shell scripts into a folder of its own, makes that folder the whole PATH
// and then runs the real CupsSpooler() against them. What lp was given comes back through two
// files its script leaves there, args and job.pdf. A test can write a tool again halfway through
// to change how the next call goes.
class Cups : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder a case: ctest runs them side by side.
    dir = fs::path(VX_BINARY_DIR) / "cups_tests" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // TearDown leaves the folder in place, so tools from an earlier run would still be here and
    // MissingToolsSayCupsIsNotInstalled would find them.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* old = std::getenv("PATH");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned; an
    // unset PATH is a null pointer and must not reach std::string.
    savedPath = old ? old : "";
    // PATH holds nothing but this folder, so CUPS tools installed on the machine cannot answer.
    // The scripts too must keep to shell builtins or full paths, hence /bin/cat in lp.
    setenv("PATH", dir.c_str(), 1);
    // The scripts inherit this variable; the lp script finds the folder for its output through it.
    setenv("FAKE_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    unsetenv("FAKE_DIR");
  }
  void Script(const std::string& name, const std::string& body) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before anything runs it. Opening truncates, so a second call with the same name replaces the
    // tool.
    std::ofstream(p) << "#!/bin/sh\n" << body;
    // A new file has no execute bit, and without one the script could not be started as a command.
    fs::permissions(p, fs::perms::owner_all);
  }
  void AllTools() {
    // The first argument picks the answer: -e the names, -l the details, -d the default. Label has
    // no Location line and is disabled, yet it still has to be listed.
    Script("lpstat",
           "case \"$1\" in\n"
           "  -e) printf 'Office\\nLabel\\n' ;;\n"
           "  -l) printf 'printer Office is idle.\\n\\tDescription: Laser\\n\\tLocation: Room 2\\n"
           "printer Label disabled since today\\n\\tDescription: Labels\\n' ;;\n"
           "  -d) printf 'system default destination: Office\\n' ;;\n"
           "esac\n");
    // Just Office is known; another name as second argument gives a message on stderr and status
    // 1. A star marks the current choice of each option.
    Script("lpoptions",
           "[ \"$2\" = Office ] || { echo 'lpoptions: Unknown printer' >&2; exit 1; }\n"
           "printf 'PageSize/Media Size: A5 *A4 Letter Postcard\\nDuplex/2-Sided: *None DuplexNoTumble\\n"
           "ColorModel/Output Mode: *Gray RGB\\nResolution/Output Resolution: 300dpi *600dpi\\n'\n");
    // Arguments are stored one a line, so they can be compared one by one. The last one is the
    // file to print, and its content is copied while lp runs because the spooler deletes it
    // afterwards.
    Script("lp",
           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$FAKE_DIR/args\"\n"
           "for a in \"$@\"; do last=\"$a\"; done\n"
           "/bin/cat \"$last\" > \"$FAKE_DIR/job.pdf\"\n"
           "echo 'request id is Office-7 (1 file(s))'\n");
  }
  std::vector<std::string> LpArguments() {
    std::vector<std::string> out;
    std::ifstream in(dir / "args");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  fs::path dir;
  std::string savedPath;
};

TEST_F(Cups, MissingToolsSayCupsIsNotInstalled) {
  Script("lpstat", "exit 0\n");  // lpoptions and lp missing
  std::u16string why;
  EXPECT_FALSE(CupsSpooler()->Load(&why));
  EXPECT_EQ(why, u"lpstat / lpoptions / lp not found (CUPS is not installed)");
}

TEST_F(Cups, PrintersDefaultAndAbilitiesFromTheTools) {
  AllTools();
  PrintSpooler* cups = CupsSpooler();
  std::u16string why;
  ASSERT_TRUE(cups->Load(&why)) << std::string(why.begin(), why.end());
  std::vector<PrinterInfo> printers;
  ASSERT_TRUE(cups->Printers(printers, &why));
  ASSERT_EQ(printers.size(), 2u);
  EXPECT_EQ(printers[0].Name, u"Office");
  EXPECT_EQ(printers[0].Comment, u"Laser");
  EXPECT_EQ(printers[0].Location, u"Room 2");
  EXPECT_EQ(printers[1].Name, u"Label");
  EXPECT_EQ(printers[1].Comment, u"Labels");
  // Empty, not Room 2: a detail missing from one printer's block must not be carried over from the
  // block before it.
  EXPECT_EQ(printers[1].Location, u"");
  EXPECT_EQ(cups->DefaultPrinter(), u"Office");

  PrinterCaps caps;
  ASSERT_TRUE(cups->Capabilities(u"Office", caps, &why));
  // The printer's order is kept, the star is stripped from A4 and Postcard is dropped.
  EXPECT_EQ(caps.PaperNames, (std::vector<std::u16string>{u"A5", u"A4", u"Letter"}));  // sizes we know
  // Index 1 is A4, in points: 210 mm * 72 / 25.4 = 595.276.
  EXPECT_NEAR(caps.PaperWidths[1], 595.276f, 1e-3);
  // The starred choices are None and Gray, so both flags tell what the printer offers and not what
  // it is set to.
  EXPECT_TRUE(caps.Duplex);
  EXPECT_TRUE(caps.Color);
  // The starred resolution wins over 300dpi, which is listed first.
  EXPECT_EQ(cups->Resolution(u"Office"), 600);
  PrinterCaps none;
  EXPECT_FALSE(cups->Capabilities(u"Nowhere", none, &why));
  EXPECT_EQ(why, u"no such printer: Nowhere");
  EXPECT_EQ(cups->Resolution(u"Nowhere"), 0);

  // No printers at all is an empty list, not a failure.
  Script("lpstat", "echo 'lpstat: No destinations added.' >&2; exit 1\n");
  printers.clear();
  EXPECT_TRUE(cups->Printers(printers, &why));
  EXPECT_TRUE(printers.empty());
  EXPECT_EQ(cups->DefaultPrinter(), u"");
}

TEST_F(Cups, JobsReachLpAsAnArgumentVector) {
  AllTools();
  setenv("TMPDIR", dir.c_str(), 1);
  SpoolRequest r;
  r.Printer = u"Office";
  r.Title = u"it's $(rm -rf x); `echo` \"report\"";
  r.Copies = 3;
  r.Collate = true;
  r.Media = "A4";
  r.Sides = "two-sided-long-edge";
  r.ColorMode = "monochrome";
  std::u16string why;
  ASSERT_TRUE(CupsSpooler()->Submit(r, "%PDF-1.7 job", &why)) << std::string(why.begin(), why.end());
  const std::vector<std::string> args = LpArguments();
  // Seven pairs of option and value make 14, then "--" and the file. Stopping here on a wrong
  // count also keeps args.end() - 1 and args.back() off an empty vector.
  ASSERT_EQ(args.size(), 16u);
  const std::vector<std::string> head(args.begin(), args.end() - 1);
  // The title is one element with its quotes, backticks and $() intact, which a shell would have
  // expanded. "--" ends the options, so the path after it cannot be read as one.
  EXPECT_EQ(head, (std::vector<std::string>{"-d", "Office", "-t", "it's $(rm -rf x); `echo` \"report\"", "-n", "3",
                                           "-o", "media=A4", "-o", "sides=two-sided-long-edge", "-o",
                                           "print-color-mode=monochrome", "-o", "collate=true", "--"}));
  std::ifstream job(dir / "job.pdf");
  std::string content((std::istreambuf_iterator<char>(job)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "%PDF-1.7 job");
  EXPECT_FALSE(fs::exists(args.back()));  // the spool file is gone again

  Script("lp", "echo 'lp: The printer or class does not exist.' >&2; exit 1\n");
  EXPECT_FALSE(CupsSpooler()->Submit(r, "%PDF-1.7 job", &why));
  EXPECT_EQ(why, u"lp failed: lp: The printer or class does not exist.");
  // With nothing on stderr to quote, the message falls back to the exit status.
  Script("lp", "exit 2\n");
  EXPECT_FALSE(CupsSpooler()->Submit(r, "%PDF-1.7 job", &why));
  EXPECT_EQ(why, u"lp failed: exit status 2");
  unsetenv("TMPDIR");
}

}  // namespace cups_test
