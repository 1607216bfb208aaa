// Uses of derived members: comparisons of values of a TYPE that derives
// them, its ToText( ) member and hashvalue( ); a generic TYPE is judged at
// each use, with a note at its derive clause. Each case lists the
// diagnostics of the ids it is about, as "line:ID message", in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace check_derived_uses_test {

// Feeds small programs to the checking pass and compares the diagnostics they draw with an
// expected text. Three tables go through RunCases, most rows with this id list as their filter, so
// an empty expectation says that none of the listed ids may appear, not that the program draws no
// message at all. The last test types a FrontUnit itself and compares the note under the message
// too.
const std::vector<std::string> kIds{"VXA0720", "VXA0992", "VXA1261", "VXA1262", "VXA1266", "VXA1267", "VXA1270"};

TEST(CheckDerivedUses, Comparisons) {
  const char* both = "type P derive equal, order\n  x as integer\nend type\ndim p as P\ndim q as P\n";
  const std::string derived = std::string(both) + "print p = q, p <> q, p < q, p >= q\n";
  const char* orderOnly = "type P derive order\n  x as integer\nend type\ndim p as P\ndim q as P\n";
  const std::string equalOfOrder = std::string(orderOnly) + "print p = q\n";
  const std::string lessOfOrder = std::string(orderOnly) + "print p < q\n";
  const char* generic = "type Box(of T) derive equal, order\n  v as T\nend type\n"
                        "dim a as Box(of boolean)\ndim b as Box(of boolean)\n";
  const std::string genericEqual = std::string(generic) + "print a = b\n";
  const std::string genericLess = std::string(generic) + "print a < b\nprint a > b\n";
  const CheckCase cases[] = {
      {"equal and order derived", derived.c_str(), kIds, ""},
      {"equality of a type that derives order only", equalOfOrder.c_str(), kIds,
       "6:VXA0720 no operator = compares this type\n"},
      {"ordering of a type that derives order", lessOfOrder.c_str(), {"VXA0720"}, ""},
      {"equality of a generic instance whose field has '='", genericEqual.c_str(), kIds, ""},
      {"ordering of a generic instance whose field has no '<', at every use", genericLess.c_str(), kIds,
       "6:VXA1267 'derive order' on 'Box( of boolean )' needs '<', '>', '<=' and '>=' on every field, and field 'v' "
       "is 'boolean', which has none\n"
       "7:VXA1267 'derive order' on 'Box( of boolean )' needs '<', '>', '<=' and '>=' on every field, and field 'v' "
       "is 'boolean', which has none\n"},
  };
  RunCases(cases);
}

TEST(CheckDerivedUses, ToText) {
  const char* type = "type P derive text\n  x as integer\nend type\ndim p as P\n";
  // The second call is in lower case with a space between the parentheses: neither may matter.
  const std::string called = std::string(type) + "dim t as ustring = p.ToText()\nprint p.totext( )\n";
  const std::string bare = std::string(type) + "dim t as ustring = p.ToText\np.ToText\n";
  // VXA0739 is not in kIds, so the case built on this source brings its own list.
  const std::string missing = "type P\n  x as integer\nend type\ndim p as P\ndim t as ustring = p.ToText()\n";
  const char* generic = "type Inner\n  v as integer\nend type\ntype Box(of T) derive text\n  v as T\nend type\n";
  const std::string genericField = std::string(generic) + "dim b as Box(of Inner)\ndim t as ustring = b.ToText()\n";
  const std::string genericFine = std::string(generic) + "dim b as Box(of integer)\ndim t as ustring = b.ToText()\n";
  const CheckCase cases[] = {
      {"called with parentheses", called.c_str(), kIds, ""},
      {"named without parentheses", bare.c_str(), kIds,
       "5:VXA0992 not implemented in this build: 'ToText' without parentheses: write ToText( )\n"
       "6:VXA0992 not implemented in this build: 'ToText' without parentheses: write ToText( )\n"},
      {"a type without derive text has no ToText", missing.c_str(), {"VXA0739"},
       "5:VXA0739 'p' has no member named 'totext'\n"},
      {"a generic instance whose field has no text", genericField.c_str(), kIds,
       "8:VXA1270 'derive text' on 'Box( of Inner )' needs text for every field, and field 'v' is 'Inner', which has "
       "none\n"},
      {"a generic instance whose field has text", genericFine.c_str(), kIds, ""},
  };
  RunCases(cases);
}

TEST(CheckDerivedUses, HashValue) {
  // Inner has no '=' either, and kIds holds VXA1261, yet the case expects VXA1262 alone:
  // hashvalue( ) must judge the hash clause and leave the equal clause to comparisons.
  const char* generic = "type Inner\n  v as integer\nend type\ntype Box(of T) derive equal, hash\n  v as T\nend type\n";
  const std::string genericField = std::string(generic) + "dim b as Box(of Inner)\nprint hashvalue(b)\n";
  const std::string genericFine = std::string(generic) + "dim b as Box(of long)\nprint hashvalue(b)\n";
  const CheckCase cases[] = {
      {"an integer", "print hashvalue(5)\n", kIds, ""},
      {"a type without derive hash or HashOf", "type Inner\n  v as integer\nend type\ndim i as Inner\nprint hashvalue(i)\n",
       kIds, "5:VXA1266 hashvalue( ) cannot hash 'Inner': it is not a built-in type, has no 'derive hash' and no HashOf( ) "
             "method\n"},
      {"a generic instance whose field cannot be hashed", genericField.c_str(), kIds,
       "8:VXA1262 'derive hash' on 'Box( of Inner )' needs a hash for every field, and field 'v' is 'Inner', which has "
       "none\n"},
      {"a generic instance whose field can be hashed", genericFine.c_str(), kIds, ""},
  };
  RunCases(cases);
}

TEST(CheckDerivedUses, AGenericUseNotesTheDeriveClause) {
  // Field v is fine for integer; w is any whatever T is, so w must be the field named.
  FrontUnit f("type Box(of T) derive equal\n  v as T\n  w as any\nend type\n"
              "dim a as Box(of integer)\ndim b as Box(of integer)\nprint a = b\n");
  f.Type();
  // The filter names VXA1261 alone, yet the note comes along with its message.
  const std::string got = f.MessagesOf({"VXA1261"});
  EXPECT_EQ(got,
            "VXA1261 'derive equal' on 'Box( of integer )' needs '=' on every field, and field 'w' is 'any', which has "
            "none\n"
            "  note VXA0901 declared here\n")
      << f.Messages();
}

}  // namespace check_derived_uses_test
}  // namespace vexa::testing
