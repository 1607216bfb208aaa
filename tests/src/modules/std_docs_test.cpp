// The pages `vexa doc` writes of the standard modules, which are all that
// many users read of them: each member a program calls carries its own doc
// on its own row, and what one overload's comment says lands on the row of
// the overloads it speaks of, not on another member.
#include <map>
#include <string>

#include "tests/src/vexa_run.h"

namespace std_docs_test {

using vexatest::Outcome;
using vexatest::Quote;
using vexatest::ReadAll;

// The modules as the toolchain of this build holds them.
const std::string kStd = std::string(VX_BINARY_DIR) + "/toolchain/pkg/std";

class StdDocs : public vexatest::VexaFolderTest {
 protected:
  // The module's Markdown page, written into api/ (empty when the run
  // failed; `run` tells why).
  std::string Page(const std::string& module, Outcome& run) {
    run = Vexa({"--emit-doc", "api", kStd + "/" + module}, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
    return ReadAll(dir_ + "/api/std." + module + ".md");
  }
};

// The doc column of the member row whose declaration is `decl` in the
// section of `item`; "?" when there is no such row.
std::string MemberDoc(const std::string& page, const std::string& item, const std::string& decl) {
  const size_t at = page.find("### " + item + "\n");
  if (at == std::string::npos) return "?";
  const size_t end = page.find("\n### ", at);
  const std::string head = "| `" + decl + "` | ";
  const size_t row = page.find(head, at);
  if (row == std::string::npos || row > end) return "?";
  const size_t from = row + head.size();
  return page.substr(from, page.find(" |\n", from) - from);
}

// The paragraph below an item's declaration block: its own doc.
std::string ItemDoc(const std::string& page, const std::string& item) {
  const size_t at = page.find("### " + item + "\n");
  if (at == std::string::npos) return "?";
  const size_t from = page.find("```\n\n", at);
  if (from == std::string::npos) return "";
  const std::string rest = page.substr(from + 5, page.find("\n\n", from + 5) - from - 5);
  return rest.rfind("| ", 0) == 0 || rest.rfind("*", 0) == 0 ? "" : rest;
}

TEST_F(StdDocs, EveryMemberAProgramCallsSaysWhatItDoes) {
  struct Case {
    const char* module;
    const char* item;
    const char* decl;  // the member's declaration as its row shows it
    const char* says;  // a part of its doc
  };
  const Case cases[] = {
      {"containers", "Array", "function Count() as integer", "number of elements"},
      {"containers", "Array", "sub Push(byref v as T)", "v may be an element of the list itself"},
      {"containers", "Array", "sub Insert(byval at as integer, byref v as T)", "moving the later elements up"},
      {"containers", "Array", "sub Remove(byval at as integer)", "moving the later elements down"},
      {"containers", "Array", "sub SetCount(byval k as integer)", "lengthens"},
      {"containers", "Array", "operator [](byval i as integer) byref as T", "in place"},
      {"containers", "Array", "function GetIterator() as ArrayIterator(of T)", "FOR EACH"},
      // One doc serves all the constructors: it is the first one's row.
      {"tasks", "Channel", "constructor()", "holding up to size values"},
      {"tasks", "Channel", "sub Send(byref v as T)", "waiting while the channel is full"},
      {"tasks", "Channel", "function Receive(byref v as T) as boolean", "closed and empty"},
      {"tasks", "Channel", "function TrySend(byref v as T) as boolean", "never waits"},
      {"tasks", "Channel", "function TryReceive(byref v as T) as boolean", "never waits"},
      {"tasks", "Channel", "sub Close()", "No more sends"},
      {"tasks", "Channel", "function IsClosed() as boolean", "Close"},
      {"tasks", "Channel", "function IsNil() as boolean", "never made"},
      {"tasks", "Channel", "function Count() as integer", "values held"},
      {"tasks", "Channel", "function Capacity() as integer", "0 for one without room"},
      {"strings", "formatarg", "constructor(byval v as byte)", "a zstring pointer is text"},
  };
  std::map<std::string, std::string> pages;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + c.item + ": " + c.decl);
    if (!pages.count(c.module)) {
      Outcome run;
      pages[c.module] = Page(c.module, run);
      ASSERT_EQ(run.code, 0) << run.out << run.err;
    }
    const std::string doc = MemberDoc(pages[c.module], c.item, c.decl);
    EXPECT_NE(doc.find(c.says), std::string::npos) << doc;
  }
  // What is said of zstring pointers is said once, of the constructors.
  const std::string& strings = pages["strings"];
  EXPECT_EQ(strings.find("zstring pointer is text"), strings.rfind("zstring pointer is text"));
}

// A channel, the type programs declare, has a doc of its own, and the
// module's says what SELECT CHANNEL does with a closed channel.
TEST_F(StdDocs, TheChannelTypeAndTheSelectStatementAreDescribed) {
  Outcome run;
  const std::string page = Page("tasks", run);
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const std::string channel = ItemDoc(page, "Channel");
  EXPECT_NE(channel.find("first in, first out"), std::string::npos) << channel;
  EXPECT_NE(channel.find("nil"), std::string::npos) << channel;
  const std::string module = page.substr(0, page.find("## Contents"));
  EXPECT_NE(module.find("SELECT CHANNEL"), std::string::npos) << module;
  EXPECT_NE(module.find("closed and empty goes on at once"), std::string::npos) << module;
}

}  // namespace std_docs_test
