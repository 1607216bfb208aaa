// The --resolve listing of the `vexa` command. Every unit carries the
// prelude, whose type references close each listing; the fixtures compare
// what comes before that tail byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "tests/src/vexa_run.h"

namespace resolve_listing_test {

using namespace vexatest;

// Runs the vexa command with --resolve on small sources and checks its report: a summary line
// starting with "resolved: ", then indented detail lines. UnitListing measures the prelude's tail
// by listing an empty unit first and cuts that many lines off the end of the real listing, so
// fixtures don't depend on the prelude's size. The summary's type reference count still includes
// the prelude, which is why the tests compare that line by its beginning and by parts.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);) lines.push_back(line);
  return lines;
}

class ResolveListingTest : public VexaFolderTest {
 protected:
  // The listing of `source` without the prelude's closing lines.
  std::string UnitListing(const std::string& source, Outcome* outcome = nullptr) {
    Write("empty.vx", "' nothing here\n");
    std::vector<std::string> empty = Lines(Vexa({"--resolve", "empty.vx"}).out);
    // The empty unit prints one summary line plus the prelude's lines, hence the minus one. The
    // check for no output keeps the unsigned subtraction from wrapping.
    size_t preludeLines = empty.empty() ? 0 : empty.size() - 1;
    Write("unit.vx", source);
    Outcome r = Vexa({"--resolve", "unit.vx"});
    if (outcome) *outcome = r;
    std::vector<std::string> lines = Lines(r.out);
    std::string head;
    for (size_t i = 0; i + preludeLines < lines.size(); ++i) head += lines[i] + "\n";
    return head;
  }
};

TEST_F(ResolveListingTest, EmptyUnitListsOnlyThePrelude) {
  Write("empty.vx", "' nothing here\n");
  Outcome r = Vexa({"--resolve", "empty.vx"});
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.out.rfind("resolved: 0 references, 0 builtins, 0 unresolved, ", 0), 0u) << r.out;
  std::vector<std::string> lines = Lines(r.out);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("  typeref #", 0), 0u) << lines[i];
}

struct ListingCase {
  const char* source;
  // The listing before the prelude's lines, except the type-ref count,
  // which includes the prelude's.
  const char* first;
  const char* rest;
};

TEST_F(ResolveListingTest, Fixtures) {
  // Unresolved names print in lower case, and a call to one still lists as a call. Assigning to
  // the constant k turns its statement into an error. A is declared as B before B exists, yet both
  // resolve to single.
  const ListingCase cases[] = {
      {"dim x as long\nx = 3\nfoo 1, 2\n", "resolved: 1 references, 0 builtins, 1 unresolved, ",
       "  unresolved: foo\n"
       "  typeref #1 -> long\n"
       "  stmt #6 -> assign\n"
       "  stmt #10 -> call\n"},
      {"type P\n  a as integer\nend type\ndim p as P ptr\nconst k = 1\nk = 2\n",
       "resolved: 1 references, 0 builtins, 0 unresolved, ",
       "  typeref #1 -> integer\n"
       "  typeref #4 -> p\n"
       "  typeref #5 -> p ptr\n"
       "  stmt #13 -> error\n"},
      {"dim s as string * 10\ndim c as const zstring ptr\ntype A as B\ntype B as single\n",
       "resolved: 0 references, 0 builtins, 0 unresolved, ",
       "  typeref #2 -> string * 10\n"
       "  typeref #5 -> const zstring\n"
       "  typeref #6 -> const zstring ptr\n"
       "  typeref #9 -> single\n"
       "  typeref #11 -> single\n"},
      {"print Undeclared\n", "resolved: 0 references, 0 builtins, 1 unresolved, ", "  unresolved: undeclared\n"},
  };
  for (const ListingCase& c : cases) {
    Outcome r;
    std::string listing = UnitListing(c.source, &r);
    // Without a newline, find gives npos and npos + 1 is 0, so first is empty and the whole text
    // falls into rest.
    std::string first = listing.substr(0, listing.find('\n') + 1);
    std::string rest = listing.substr(first.size());
    EXPECT_EQ(first.rfind(c.first, 0), 0u) << c.source << first;
    EXPECT_NE(first.find(" type refs, "), std::string::npos) << first;
    EXPECT_EQ(rest, c.rest) << c.source;
  }
}

TEST_F(ResolveListingTest, CountsCallsAndAssignments) {
  // Neither foo nor bar is declared; both statements count as calls all the same.
  std::string listing = UnitListing("dim x as long\nx = 1\nx = 2\nfoo\nbar 1\n");
  std::string first = listing.substr(0, listing.find('\n'));
  EXPECT_NE(first.find(" 2 calls, 2 assignments"), std::string::npos) << first;
}

TEST_F(ResolveListingTest, DiagnosticsGoToStandardErrorAndFailTheRun) {
  Outcome r;
  UnitListing("#assert 1 = 2\n", &r);
  // A failed #assert makes the exit code 1, while an unresolved name alone leaves it 0, as the
  // next test shows.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("VXA0604"), std::string::npos) << r.err;
}

TEST_F(ResolveListingTest, EachFileIsAUnitOfItsOwn) {
  Write("a.vx", "dim x as long\n");
  Write("b.vx", "y = 1\n");
  Outcome r = Vexa({"--resolve", "a.vx", "b.vx"});
  EXPECT_EQ(r.code, 0) << r.err;
  size_t firstReport = r.out.find("resolved: ");
  size_t secondReport = r.out.find("resolved: ", firstReport + 1);
  ASSERT_NE(secondReport, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  unresolved: y\n", secondReport), std::string::npos);
  // The first match in the whole output is the one after the second summary, so the report for
  // a.vx doesn't name y.
  EXPECT_EQ(r.out.find("  unresolved: y\n"), r.out.find("  unresolved: y\n", secondReport));
}

}  // namespace resolve_listing_test
