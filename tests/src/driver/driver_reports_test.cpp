// The driver's own reports and mode rules, through the `vexa` command:
// counting summaries and their timing lines, the symbol-table listing, the
// #cmdline restart of every mode past the preprocessor's, reserved names,
// and the layout listings that run only what they show.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/src/vexa_run.h"

namespace driver_reports_test {

using namespace vexatest;

using DriverReportsTest = VexaFolderTest;

TEST_F(DriverReportsTest, CountingSummariesAndTheirTimingLines) {
  Write("a.vexa", "dim x as integer = 5\nprint x\n");
  Outcome lex = Vexa({"--lex-only", "a.vexa"});
  EXPECT_EQ(lex.code, 0) << lex.err;
  EXPECT_EQ(lex.out, "lexed  1 file(s),  29 bytes,  11 tokens,  0 invalid\n");
  Outcome pp = Vexa({"--pp-only", "a.vexa"});
  EXPECT_TRUE(std::regex_match(pp.out, std::regex("preprocessed  1 file\\(s\\),  \\d+ tokens,  0 includes,  0 expansions\n")))
      << pp.out;

  // Each timing line is a picture: seconds in six places with three
  // decimals, a rate in seven with one.
  Outcome lexTimed = Vexa({"--lex-only", "--time-passes", "a.vexa"});
  EXPECT_TRUE(std::regex_search(lexTimed.out, std::regex("\n  load  [ \\d]\\d\\.\\d{3} s  \\( *\\d+\\.\\d MB/s\\)\n"
                                                          "  lex   [ \\d]\\d\\.\\d{3} s  \\( *\\d+\\.\\d MB/s\\)\n$")))
      << lexTimed.out;
  Outcome ppTimed = Vexa({"--pp-only", "--time-passes", "a.vexa"});
  EXPECT_TRUE(std::regex_search(ppTimed.out, std::regex(" expansions\n  pp    [ \\d]\\d\\.\\d{3} s\n$"))) << ppTimed.out;
  Outcome check = Vexa({"--check", "--time-passes", "a.vexa"});
  EXPECT_EQ(check.code, 0) << check.err;
  EXPECT_TRUE(std::regex_search(check.out, std::regex("\n  front [ \\d]\\d\\.\\d{3} s\n$"))) << check.out;
  EXPECT_EQ(check.err.find("time-passes:"), std::string::npos) << "--check prints the front line only";
}

TEST_F(DriverReportsTest, SymbolTableListing) {
  Write("s.vexa",
        "namespace geo\n"
        "  const origin = 0\n"
        "  function area overload(byval w as integer) as integer\n    return w\n  end function\n"
        "  function area overload(byval w as double) as double\n    return w\n  end function\n"
        "end namespace\n"
        "dim shared counter as integer\n");
  Outcome r = Vexa({"--dump-symbols", "s.vexa"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The prelude is counted, never listed.
  EXPECT_TRUE(std::regex_search(r.out, std::regex("^scopes: \\d+  symbols: \\d+  \\(builtin: \\d+\\)\n"), std::regex_constants::match_continuous)) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nscope \\d+ namespace of 'geo' parent=\\d+ \\(\\d+\\)\n"))) << r.out;
  // The kind column is ten characters wide.
  EXPECT_NE(r.out.find("    var       'counter' shared"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    const     'origin'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    proc      'area' defined +overloads\n    proc      'area' defined\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("'print'"), std::string::npos) << r.out;

  Write("empty.vexa", "' nothing\n");
  Outcome e = Vexa({"--dump-symbols", "empty.vexa"});
  EXPECT_TRUE(std::regex_search(e.out, std::regex("^scopes: \\d+  symbols: 0  \\(builtin: \\d+\\)\n"),
                                std::regex_constants::match_continuous))
      << e.out;
  EXPECT_EQ(e.out.find("scope 3 "), std::string::npos) << "only the global and module scopes hold symbols\n" << e.out;
}

// A source's #cmdline restarts the run once with its words after the run's
// own, in every mode that goes past the preprocessor.
TEST_F(DriverReportsTest, CmdlineRestartsEveryModeOnce) {
  Write("c.vexa", "#cmdline \"-d FOO=7\"\nprint FOO\n");
  for (const char* mode : {"--check", "--resolve", "--parse-only", "--dump-symbols"}) {
    Outcome r = Vexa({mode, "c.vexa"});
    EXPECT_EQ(r.code, 0) << mode << "\n" << r.err;
    EXPECT_EQ(r.err.find("VXA0743"), std::string::npos) << mode << ": FOO was not defined\n" << r.err;
  }
  Write("d.vexa", "#cmdline \"--dump-ast\"\nprint 1\n");
  Outcome ast = Vexa({"--check", "d.vexa"});
  EXPECT_EQ(ast.code, 2);
  EXPECT_NE(ast.err.find("error VXA0178: '--dump-ast' is not allowed in a #cmdline"), std::string::npos) << ast.err;
  Write("e.vexa", "#cmdline \"--bogus\"\nprint 1\n");
  Outcome bogus = Vexa({"--resolve", "e.vexa"});
  EXPECT_EQ(bogus.code, 2);
  EXPECT_NE(bogus.err.find("error VXA0100: unknown option '--bogus'"), std::string::npos) << bogus.err;
  // Reported once: the first run's look at the directive leaves no trace.
  size_t first = bogus.err.find("VXA0100");
  EXPECT_EQ(bogus.err.find("VXA0100", first + 1), std::string::npos) << bogus.err;
  // The lexer's listings show the file as it stands.
  Outcome lex = Vexa({"--lex-only", "c.vexa"});
  EXPECT_EQ(lex.code, 0) << lex.err;
}

TEST_F(DriverReportsTest, ReservedNamesAreReportedAtUsesAndFirstDeclaration) {
  Write("r.vexa",
        "#pragma reserve foo\n"
        "dim foo as integer\n"
        "foo = 1\n"
        "print foo\n"
        "print __vx_query_symbol__(1, foo)\n");
  Outcome r = Vexa({"--resolve", "r.vexa"});
  EXPECT_EQ(r.code, 1);
  auto count = [&](const std::string& text) {
    int n = 0;
    for (size_t p = r.err.find(text); p != std::string::npos; p = r.err.find(text, p + 1)) ++n;
    return n;
  };
  // Two uses; the name argument of the symbol query is not a use.
  EXPECT_EQ(count("error VXA0770: 'foo' is reserved by '#pragma reserve' and cannot be used"), 2) << r.err;
  EXPECT_EQ(count("error VXA0769: 'foo' is reserved by '#pragma reserve' and cannot be declared"), 1) << r.err;
  EXPECT_NE(r.err.find("r.vexa(2,"), std::string::npos) << r.err;
}

// A layout listing is a listing: it does not add the layout rules' errors
// or change the exit status.
TEST_F(DriverReportsTest, LayoutListingsRunOnlyWhatTheyShow) {
  Write("u.vexa", "type T\n  a as integer\nend type\n");
  for (const char* mode : {"--dump-udt", "--dump-vtable", "--dump-itable"}) {
    Outcome r = Vexa({mode, "u.vexa"});
    EXPECT_EQ(r.code, 0) << mode << "\n" << r.err;
    EXPECT_EQ(r.err.find("VXA062"), std::string::npos) << mode << "\n" << r.err;
  }
  Outcome udt = Vexa({"--dump-udt", "u.vexa"});
  EXPECT_NE(udt.out.find("t size 8 align 8\n"), std::string::npos) << udt.out;
  // With two asked for, only the first in the listing order is printed.
  Outcome both = Vexa({"--dump-udt", "--dump-vtable", "u.vexa"});
  EXPECT_EQ(both.out.find("t size 8"), std::string::npos) << both.out;
}

TEST_F(DriverReportsTest, NestingLimitIsReportedOnceWhereItWasPassed) {
  Write("self.vh", "#include \"self.vh\"\n");
  Write("i.vexa", "print 1\n#include \"self.vh\"\n");
  Outcome inc = Vexa({"--check", "i.vexa"});
  EXPECT_EQ(inc.code, 1);
  const size_t at = inc.err.find("error VXA0304");
  ASSERT_NE(at, std::string::npos) << inc.err;
  EXPECT_EQ(inc.err.find("VXA0304", at + 13), std::string::npos) << inc.err;
  EXPECT_NE(inc.err.find("self.vh(1,1): error VXA0304"), std::string::npos) << inc.err;

  std::string macros;
  for (int i = 0; i < 300; ++i) macros += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " + 1\n";
  macros += "#define M300 1\nprint 2\nprint M0\n";
  Write("m.vexa", macros);
  Outcome m = Vexa({"--check", "m.vexa"});
  EXPECT_EQ(m.code, 1);
  EXPECT_NE(m.err.find("m.vexa(303,7): error VXA0304"), std::string::npos) << m.err;
  EXPECT_EQ(m.err.find("VXA0400"), std::string::npos) << m.err;
}

}  // namespace driver_reports_test
