// The form that holds one control of every type the catalogue lists, each
// with every property, its colours and a handler for every event set, read
// from golden/frmAllProps.vxform. Its generated half is compared line by line
// with golden/frmAllProps.design.vexa (and, with its texts translated, with
// golden/frmAllProps.translated.design.vexa): texts worked out from the
// generator's rules and the catalogue's rows by golden/write_all_props.py,
// which neither reads nor runs the generator. The generated half also
// compiles with this build's vexa against the toolkit's vendor modules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/formgen.h"
#include "design/codebehind/codebehind.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {
namespace golden_all_controls_test {

const std::string kGolden = std::string(VX_SOURCE_DIR) + "/tests/design/formgen/golden/";
const char16_t kModule[] = u"frmAllProps";

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Reports every line that differs, by its number, rather than one wall of
// text: a generated half of thousands of lines.
void ExpectSameLines(const std::string& expected, const std::string& actual, const std::string& what) {
  const std::vector<std::string> want = SplitLines(expected), got = SplitLines(actual);
  int reported = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()) && reported < 40; ++i) {
    const std::string* w = i < want.size() ? &want[i] : nullptr;
    const std::string* g = i < got.size() ? &got[i] : nullptr;
    if (w && g && *w == *g) continue;
    ADD_FAILURE() << what << " line " << i + 1 << "\n  expected: " << (w ? *w : "(no line)")
                  << "\n  generated: " << (g ? *g : "(no line)");
    ++reported;
  }
  EXPECT_EQ(want.size(), got.size()) << what;
  EXPECT_TRUE(expected == actual) << what << ": the texts differ";
}

class AllControlsForm : public vexatest::VexaFolderTest {
 protected:
  void SetUp() override {
    VexaFolderTest::SetUp();
    design_ = vexatest::ReadAll(kGolden + "frmAllProps.vxform");
    ASSERT_FALSE(design_.empty());
    std::u16string error;
    ASSERT_TRUE(ParseFormToml(U16(design_), form_, error)) << U8(error);
    for (const std::u16string& p : form_.problems) ADD_FAILURE() << "reader: " << U8(p);
  }

  std::string Generate() {
    return U8(GenerateFormDesign(form_, kModule, std::u16string(kModule) + u".vxform", U16(design_)));
  }

  // Builds the generated half beside the user half the designer starts
  // with, imported by a main program, with vexa --check, in a folder of its
  // own under the test's folder.
  vexatest::Outcome Check(const std::string& folder, const std::string& half) {
    const std::string module = U8(kModule);
    mkdir((dir_ + "/" + folder).c_str(), 0700);
    mkdir((dir_ + "/" + folder + "/" + module).c_str(), 0700);
    Write(folder + "/" + module + "/" + module + ".design.vexa", half);
    Write(folder + "/" + module + "/" + module + ".vexa", U8(NewUserHalf(form_, kModule)));
    Write(folder + "/main.vexa", "#import \"./" + module + "\"\ndim as " + module + ".Form f\nend 0\n");
    const std::string at = dir_ + "/" + folder;
    return Vexa({"--check", "-i", at, folder + "/main.vexa"}, "VEXA_MODCACHE=" + vexatest::Quote(at + "/.modcache"));
  }

  // Every property, event and colour of every control: what the catalogue
  // names, the toolkit's vendor modules declare.
  void ExpectCompiles(const std::string& half) {
    const vexatest::Outcome whole = Check("whole", half);
    EXPECT_EQ(whole.code, 0) << whole.out << whole.err;
  }

  std::string design_;
  FormDoc form_;
};

TEST_F(AllControlsForm, HoldsEveryControlWithEveryProperty) {
  // The fixture is what it says: one control of every catalogue type, each
  // property of the type set (a colour that a colour slot covers is set
  // among the control's colours), and a handler for every event.
  ASSERT_EQ(static_cast<int32_t>(form_.controls.size()), ControlDefCount());
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* def = ControlDefAt(i);
    const FormControl& c = form_.controls[static_cast<size_t>(i)];
    EXPECT_EQ(c.type, def->DisplayName);
    for (const PropertyDef& p : def->Properties) {
      const std::u16string colour = p.Name == u"CueBannerColor" ? u"CueColor" : p.Name;
      const bool inColours = p.Type == PROP_COLOR && !p.InInspector && FindColorSlot(def, colour) >= 0;
      if (inColours) {
        EXPECT_NE(ValueList_IndexOf(c.colors, colour), -1) << U8(c.name) << " colour " << U8(colour);
        continue;
      }
      EXPECT_NE(ValueList_IndexOf(c.props, p.Name), -1) << U8(c.name) << "." << U8(p.Name);
      if (!p.Default.empty()) {
        EXPECT_NE(ValueList_Get(c.props, p.Name, u""), p.Default) << U8(c.name) << "." << U8(p.Name);
      }
    }
    if (!def->FixedProperty.empty()) {
      EXPECT_NE(ValueList_Get(c.props, def->FixedProperty, def->FixedPropertyDefault), def->FixedPropertyDefault)
          << U8(c.name);
    }
    for (const EventDef& e : def->Events) EXPECT_NE(ValueList_IndexOf(c.events, e.Name), -1) << U8(c.name);
  }
  std::vector<std::u16string> messages;
  ValidateForm(form_, kModule, messages);
  for (const std::u16string& m : messages) ADD_FAILURE() << "checker: " << U8(m);
}

TEST_F(AllControlsForm, WritesBackTheSameDesignFile) {
  ExpectSameLines(design_, U8(WriteFormToml(form_)), "frmAllProps.vxform");
}

TEST_F(AllControlsForm, GeneratesTheExpectedHalf) {
  const std::string expected = vexatest::ReadAll(kGolden + "frmAllProps.design.vexa");
  ASSERT_FALSE(expected.empty());
  const std::string half = Generate();
  ExpectSameLines(expected, half, "frmAllProps.design.vexa");
  ExpectCompiles(half);
}

TEST_F(AllControlsForm, TranslatedGeneratesTheExpectedHalf) {
  form_.translate = 1;
  const std::string expected = vexatest::ReadAll(kGolden + "frmAllProps.translated.design.vexa");
  ASSERT_FALSE(expected.empty());
  const std::string half = Generate();
  ExpectSameLines(expected, half, "frmAllProps.translated.design.vexa");
  ExpectCompiles(half);
}

}  // namespace golden_all_controls_test
}  // namespace vx
