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

#include "base/text.h"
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

// The catalogue with the gauge's row changed.
Files WithGauge(const std::function<void(ControlDef&)>& change) {
  std::vector<const ControlDef*> controls = Catalogue();
  ControlDef gauge;
  for (const ControlDef*& c : controls)
    if (c->ToolkitType == u"vxGauge") {
      gauge = *c;
      c = &gauge;
    }
  EXPECT_EQ(gauge.ToolkitType, u"vxGauge") << "the catalogue has no gauge to change";
  change(gauge);
  return vxcapigen::GenerateFiles(VX_SOURCE_DIR, controls);
}

class ChangedRow : public ::testing::TestWithParam<RowChange> {};

TEST_P(ChangedRow, ChangesTheHeaderAndTheModuleOnly) {
  const Files changed = WithGauge(GetParam().change);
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



size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Constants a property names as another module's are declared by that
// module alone, once in its C header and once in its vexa module: after the
// declarations of a generated module, or in a module of their own when no
// control declares it. The control's header and module import it.
TEST(ForeignConstants, AreDeclaredOnceByTheirModulesHeaderAndVexaModule) {
  const Files changed = WithGauge([](ControlDef& c) {
    PropertyDef p;
    p.Name = u"TestFace";
    p.Type = PROP_ENUM;
    p.EnumMap = u"Low=vxSlider.VXSLIDER_TEST_LOW,High=vxSlider.VXSLIDER_TEST_HIGH,Round=vxTestDial.VXTESTDIAL_ROUND";
    c.Properties.push_back(p);
  });
  const std::string slider = "vxcapi/vxSlider.h", dial = "vxcapi/vxTestDial.h";
  const std::string sliderModule = "pkg/vendor/vxControls/vxSlider/vxSlider.vexa";
  const std::string dialModule = "pkg/vendor/vxControls/vxTestDial/vxTestDial.vexa";
  ASSERT_TRUE(changed.count(slider) && changed.count(dial) && changed.count(sliderModule) && changed.count(dialModule));

  // Each constant is named by its module's two files, once each, and by no other file.
  for (const auto& [constant, files] : std::map<std::string, std::vector<std::string>>{
           {"VXSLIDER_TEST_LOW", {slider, sliderModule}},
           {"VXSLIDER_TEST_HIGH", {slider, sliderModule}},
           {"VXTESTDIAL_ROUND", {dial, dialModule}}})
    for (const auto& [path, text] : changed) {
      const bool owner = path == files[0] || path == files[1];
      EXPECT_EQ(Count(text, constant), owner ? 1u : 0u) << constant << " in " << path;
    }

  // The slider's header gains the enum after its declarations, and nothing else.
  std::string sliderHeader = Unchanged().at(slider);
  sliderHeader.insert(sliderHeader.rfind("VXCAPI_END"),
                      "enum {\n  VXSLIDER_TEST_LOW = 0,\n  VXSLIDER_TEST_HIGH = 1,\n};\n\n");
  EXPECT_EQ(changed.at(slider), sliderHeader);
  EXPECT_NE(changed.at(sliderModule).find("\npublic const VXSLIDER_TEST_LOW = 0\npublic const VXSLIDER_TEST_HIGH = 1\n"),
            std::string::npos)
      << changed.at(sliderModule);
  EXPECT_EQ(changed.at(dial),
            "/* GENERATED by vxcapi_gen (vxcapi/tool/capigen.cpp) from the control catalogue. Do not edit.\n"
            " * The constants of vxTestDial that controls' properties name. */\n"
            "#ifndef VXCAPI_VXTESTDIAL_H\n#define VXCAPI_VXTESTDIAL_H\n\n"
            "#include \"vxcapi/vxcapi.h\"\n\nVXCAPI_BEGIN\n\n"
            "enum {\n  VXTESTDIAL_ROUND = 2,\n};\n\n"
            "VXCAPI_END\n\n#endif\n");
  EXPECT_NE(changed.at(dialModule).find("#import \"../vxHost\" public\n"), std::string::npos) << changed.at(dialModule);
  EXPECT_NE(changed.at(dialModule).find("\npublic const VXTESTDIAL_ROUND = 2\n"), std::string::npos)
      << changed.at(dialModule);

  const std::string& gauge = changed.at("vxcapi/vxGauge.h");
  EXPECT_NE(gauge.find("#include \"vxcapi/vxSlider.h\"\n#include \"vxcapi/vxTestDial.h\"\n"), std::string::npos) << gauge;
  const std::string& gaugeModule = changed.at("pkg/vendor/vxControls/vxGauge/vxGauge.vexa");
  EXPECT_NE(gaugeModule.find("#import \"../vxSlider\" public\n#import \"../vxTestDial\" public\n"), std::string::npos)
      << gaugeModule;
  EXPECT_NE(changed.at("vxcapi/shim_generated.h").find("#include \"vxcapi/vxTestDial.h\"\n"), std::string::npos);
}

// A control's hand-written declarations come out in its header as they are
// written: comments, blank lines, records with arrays and field comments,
// other type names, enums, and the markers of defaults, pointers and
// properties.
TEST(HandWrittenDeclarations, ComeOutInTheHeaderAsWritten) {
  const char* const cases[] = {
      "/* A needle's mark, as the painter is handed it.\n"
      " *\n"
      " * Its name is zero-ended UTF-8. */\n"
      "typedef struct VXGAUGE_TESTMARK {\n"
      "  /* Where the mark stands, in tenths\n"
      "   * of the scale. */\n"
      "  int32_t Place;\n"
      "  char Name[16]; /* the label */\n"
      "  VXRECT Rect;\n"
      "} VXGAUGE_TESTMARK;\n"
      "typedef void (*GAU_TestMarkCallbackSub)(VXGAUGE_TESTMARK* mark /* by pointer */);\n"
      "VXCAPI void vxGauge_SetTestMarkCallback(VX_WIDGET* widget, GAU_TestMarkCallbackSub callback);\n",
      "typedef struct VXGAUGE_TESTFACE VXGAUGE_TESTFACE;\n"
      "typedef VXGAUGE_TESTMARK VXGAUGE_TESTNOTCH;\n"
      "\n"
      "/* The faces a gauge may wear. */\n"
      "enum {\n"
      "  VXGAUGE_TESTFACE_PLAIN = 0,\n"
      "  VXGAUGE_TESTFACE_RIMMED = -1,\n"
      "};\n"
      "\n"
      "VXCAPI int32_t vxGauge_TestFace(VX_WIDGET* widget, const VXSTRING* name /* = \"\" */); /* property Face */\n"
      "VXCAPI void vxGauge_TestReset(VX_WIDGET* widget);\n",
  };
  for (const char* declarations : cases) {
    const std::u16string text = vx::Utf16FromUtf8(declarations);  // the row holds a view of it
    const Files changed = WithGauge([&](ControlDef& c) { c.Declarations = text; });
    const std::string& header = changed.at("vxcapi/vxGauge.h");
    EXPECT_NE(header.find(");\n\n" + std::string(declarations) + "\nVXCAPI_END\n"), std::string::npos) << header;
  }
}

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
