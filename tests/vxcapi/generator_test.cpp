// vxcapi_gen writes a control's C header and its vexa module from the same
// catalogue rows: a row changed for one control changes both, and nothing
// else; headers it cannot make a module of stop it with the reason.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogData.h"
#include "vxcapi/tool/capigen.h"

namespace generator_test {

using Files = std::map<std::string, std::string>;

std::vector<const ControlDef*> Catalogue() {
  std::vector<const ControlDef*> controls;
  for (int32_t i = 0; i < ControlDefCount(); ++i) controls.push_back(ControlDefAt(i));
  return controls;
}

// The catalogue's files, generated once for every case.
const Files& Unchanged() {
  static const Files files = vxcapigen::GenerateFiles(VX_SOURCE_DIR, Catalogue());
  return files;
}

const ConstantRow kExtraConstants[] = {{u"VXGAUGE_TEST_EXTRA", 41}};

struct RowChange {
  const char* what;
  std::function<void(ControlDef&)> change;
  const char* header;  // a piece of vxcapi/vxGauge.h after the change
  const char* module;  // a piece of the vxGauge module after the change
};

void PrintTo(const RowChange& c, std::ostream* os) { *os << c.what; }

class ChangedRow : public ::testing::TestWithParam<RowChange> {};

TEST_P(ChangedRow, ChangesTheHeaderAndTheModuleOnly) {
  std::vector<const ControlDef*> controls = Catalogue();
  ControlDef gauge;
  for (const ControlDef*& c : controls)
    if (c->ToolkitType == u"vxGauge") {
      gauge = *c;
      c = &gauge;
    }
  ASSERT_EQ(gauge.ToolkitType, u"vxGauge");
  GetParam().change(gauge);
  const Files changed = vxcapigen::GenerateFiles(VX_SOURCE_DIR, controls);
  const std::string header = "vxcapi/vxGauge.h", module = "pkg/vendor/vxControls/vxGauge/vxGauge.vexa";
  ASSERT_EQ(changed.size(), Unchanged().size());
  for (const auto& [path, text] : Unchanged()) {
    ASSERT_TRUE(changed.count(path)) << path;
    if (path == header || path == module) {
      EXPECT_EQ(text.find(path == header ? GetParam().header : GetParam().module), std::string::npos) << path;
      EXPECT_NE(changed.at(path).find(path == header ? GetParam().header : GetParam().module), std::string::npos)
          << changed.at(path);
    } else {
      EXPECT_EQ(changed.at(path), text) << path;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gauge, ChangedRow,
    ::testing::Values(
        RowChange{"a constant", [](ControlDef& c) { c.Constants = kExtraConstants; }, "  VXGAUGE_TEST_EXTRA = 41,\n",
                  "\npublic const VXGAUGE_TEST_EXTRA = 41\n"},
        // The property's name is the marker of its functions in the header
        // and the member of the control type in the module (each member
        // below the text of the routine it calls).
        RowChange{"a property's name",
                  [](ControlDef& c) {
                    for (PropertyDef& p : c.Properties)
                      if (p.Name == u"Value") p.Name = u"Reading";
                  },
                  "VXCAPI double vxGauge_GetValue(VX_WIDGET* widget); /* property Reading */\n",
                  "  declare property Reading( ) as double\n"},
        // Hand-written declarations come along with their comment, which
        // documents the routine in the module.
        RowChange{"the declarations",
                  [](ControlDef& c) {
                    c.Declarations = u"/* How far the needle has gone. */\n"
                                     u"VXCAPI double vxGauge_TestSwept(VX_WIDGET* widget, int32_t step /* = 1 */);\n";
                  },
                  "\n/* How far the needle has gone. */\nVXCAPI double vxGauge_TestSwept(VX_WIDGET* widget, int32_t step "
                  "/* = 1 */);\n",
                  "\n' How far the needle has gone.\npublic declare function vxGauge_TestSwept cdecl alias "
                  "\"vxGauge_TestSwept\"( byval widget as VX_WIDGET ptr, byval step as int32 = 1 ) as double\n"}),
    [](const ::testing::TestParamInfo<RowChange>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) name += *c;
      return name;
    });


// Headers the module writer cannot make a module of stop the generator
// with the reason, rather than giving a module that misses something.
TEST(VexaModules, RefuseHeadersTheyCannotRead) {
  const struct {
    std::map<std::string, std::string> headers;
    const char* reason;
  } cases[] = {
      {{{"vxFoo", "VXCAPI void vxFoo_Run(void);\n"}}, "no vxcapi/vxcapi.h"},
      {{{"vxcapi", ""}, {"vxFoo_more", "VXCAPI void vxFoo_Run(void);\n"}}, "vxcapi/vxFoo_more.h adds to no module"},
      {{{"vxcapi", ""},
        {"vxFoo", "/* The control: Foo */\nVXCAPI void vxFoo_SetX(VX_WIDGET* widget, int32_t value); /* property X */\n"}},
       "the control Foo has no create call"},
  };
  for (const auto& c : cases) {
    try {
      vxcapigen::VexaModules(c.headers);
      ADD_FAILURE() << "no error, expected: " << c.reason;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.reason);
    }
  }
}

}  // namespace generator_test
