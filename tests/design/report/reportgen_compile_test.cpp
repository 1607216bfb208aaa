// The generated halves of reports compile with this build's vexa against the
// toolkit's vendor modules: a report with parameters, one with both event
// handlers, its host, grid and SQLite sources, and a master with its
// children over a data module's arrays. Each is checked with vexa --check
// beside a user half that declares what the report's handlers and arrays
// need, imported by a main program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "design/report/reportgen.h"
#include "tests/design/report/report_fixtures.h"
#include "tests/design/vexa_check.h"
#include "vxControls/values/values.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace vx {
namespace reportgen_compile_test {

const char kReportText[] = "format = 1\n[report]\ntitle = \"Sales\"\n";

struct Case {
  const char* what;
  std::string module;
  VX_REPORTDEF def;
  std::string user;                                          // after the user half's #module line
  std::vector<std::pair<std::string, std::string>> modules;  // path in the program folder, text
};

void ExpectCompiles(const Case& c) {
  char tmpl[] = "/tmp/vx-reportgen-XXXXXX";
  const char* made = mkdtemp(tmpl);
  ASSERT_NE(made, nullptr);
  const std::string dir = made;
  auto write = [&](const std::string& path, const std::string& text) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) mkdir((dir + "/" + path.substr(0, slash)).c_str(), 0700);
    std::ofstream(dir + "/" + path, std::ios::binary) << text;
  };
  const std::string m = c.module;
  write(m + "/" + m + ".vxreport", kReportText);
  write(m + "/" + m + ".design.vexa",
        U8(GenerateReportDesign(c.def, U16(m), U16(m + ".vxreport"), U16(std::string(kReportText)))));
  write(m + "/" + m + ".vexa", "#module \"" + m + "\"\n" + c.user);
  for (const auto& [path, text] : c.modules) write(path, text);
  write("main.vexa", "#import \"./" + m + "\"\ndim as " + m + ".Report r\nend 0\n");
  std::string said;
  EXPECT_TRUE(vexatest::VexaChecks(dir, &said)) << c.what << ":\n" << said;
  (void)std::system(("rm -rf " + vexatest::Quote(dir)).c_str());
}

// The data module of the array sources: its records, nested as the
// sources' field paths reach them, and the function an items source calls.
const char kOrderDb[] = R"(#module "orderdb"
#import "std/containers"
public type Customer
    name as ustring
end type
public type Note
    text as ustring
end type
public type Extra
    notes as containers.Array( of Note )
end type
public type OrderLine
    sku as ustring
    qty as ustring
    price as ustring
end type
public type Line
    qty as ustring
end type
public type Order
    id as ustring
    customer as Customer
    lines as containers.Array( of OrderLine )
    extra as Extra
end type
public type Bill
    id as ustring
    lines as containers.Array( of Line )
end type
public function AllBills( byval least as int32 ) as containers.Array( of Bill )
    dim as containers.Array( of Bill ) a
    return a
end function
)";

const char kHandlers[] = R"(#import "vendor/vxControls/vxHost"
#import "vendor/vxControls/vxReport"
#import "vendor/vxControls/vxPrint"
using vxHost
using vxReport
using vxPrint

function Report.OnBand( byval band as VX_RBAND ptr, byval row as VX_VALUE ptr ) as boolean
    return true
end function

sub Report.OnPaint( byval item as VXREPORT_ITEM ptr, byval pg as VX_PAGE ptr, byref rc as VXRECTF, byval row as VX_VALUE ptr )
end sub
)";

TEST(ReportGenCompiles, EveryKindOfReportCompiles) {
  std::vector<Case> cases;
  {
    Case c{"two parameters", "Sales", {}, "", {}};
    c.def.params.push_back(Param(u"StartDate", kKindDate));
    c.def.params.push_back(Param(u"Who", kKindText));
    c.def.params.push_back(Param(u"Count", kKindWhole));
    c.def.params.push_back(Param(u"Rate", kKindNumber));
    c.def.params.push_back(Param(u"Paid", kKindBool));
    c.def.data_module = u"salesdb";  // no array source: not imported
    cases.push_back(std::move(c));
  }
  {
    Case c{"both handlers", "Orders", {}, kHandlers, {}};
    c.def.eventNames = {u"PaintItem", u"BeforePrint"};
    c.def.eventHandlers = {u"OnPaint", u"OnBand"};
    cases.push_back(std::move(c));
  }
  {
    Case c{"host, grid and SQLite sources", "Mixed", {}, "", {}};
    c.def.sources.push_back(Source(u"Orders", u"sqlite"));
    c.def.sources.push_back(Source(u"Host", u"host"));
    c.def.sources.push_back(Source(u"Lines", u"grid"));
    c.def.sources.push_back(Source(u"order \"lines\"", u"sqlite"));
    cases.push_back(std::move(c));
  }
  {
    Case c{"a master and its children", "Master", {}, "", {{"orderdb/orderdb.vexa", kOrderDb}}};
    c.def.data_module = u"orderdb";
    c.def.sources.push_back(Array(u"Lines", u"orderdb.OrderLine", {u"sku", u"qty", u"price"}, u"Orders", u"lines"));
    c.def.sources.push_back(Array(u"Orders", u"orderdb.Order", {u"id", u"customer.name"}));
    c.def.sources.push_back(Array(u"Notes", u"orderdb.Note", {u"text"}, u"ORDERS", u"extra.notes"));
    cases.push_back(std::move(c));
  }
  {
    Case c{"a master from an items source", "Bills", {}, "", {{"orderdb/orderdb.vexa", kOrderDb}}};
    c.def.data_module = u"orderdb";
    c.def.params.push_back(Param(u"MinAmt", kKindWhole));
    VXREPORTDEF_SOURCE bills = Array(u"Bills", u"orderdb.Bill", {u"id"});
    bills.items_source = u"orderdb.AllBills( MinAmt )";
    c.def.sources.push_back(bills);
    c.def.sources.push_back(Array(u"Lines", u"orderdb.Line", {u"qty"}, u"bills", u"lines"));
    cases.push_back(std::move(c));
  }
  for (const Case& c : cases) ExpectCompiles(c);
}

}  // namespace reportgen_compile_test
}  // namespace vx
