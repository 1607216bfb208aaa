// The constants the C headers and the vexa modules write for an enum
// property's names are the values the control takes for them: a program that
// passes the generated constant gets what the form reader gives for the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxcapi/tool/capigen.h"

namespace enum_values_test {

struct Written {
  std::string control, name, constant;
  int32_t value;
};

// Every "Name=CONSTANT" of every enum map, with the value the catalogue gives
// the name; the owner of a constant of another module ("vxMask.") is dropped,
// as the generated files declare the bare constant.
std::vector<Written> EnumItems() {
  std::vector<Written> items;
  auto take = [&](const ControlDef& c, const std::u16string& map) {
    size_t start = 0;
    while (start < map.size()) {
      size_t comma = map.find(u',', start);
      if (comma == std::u16string::npos) comma = map.size();
      const std::u16string item = map.substr(start, comma - start);
      start = comma + 1;
      const size_t eq = item.find(u'=');
      if (eq == std::u16string::npos) continue;
      std::string constant = vx::Utf8FromUtf16(item.substr(eq + 1));
      if (const size_t dot = constant.find('.'); dot != std::string::npos) constant = constant.substr(dot + 1);
      int32_t value = 0;
      if (!EnumConstantOf(map, item.substr(0, eq), &value)) continue;
      items.push_back({vx::Utf8FromUtf16(c.ToolkitType), vx::Utf8FromUtf16(item.substr(0, eq)), constant, value});
    }
  };
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef& c = *ControlDefAt(i);
    if (c.FixedPropertyType == PROP_ENUM) take(c, c.FixedPropertyValues);
    for (const PropertyDef& p : c.Properties)
      if (p.Type == PROP_ENUM) take(c, p.EnumMap);
  }
  return items;
}

TEST(EnumValues, GeneratedConstantsAreTheValuesTheControlsTake) {
  std::vector<const ControlDef*> controls;
  for (int32_t i = 0; i < ControlDefCount(); ++i) controls.push_back(ControlDefAt(i));
  std::map<std::string, std::string> files = vxcapigen::GenerateFiles(VX_SOURCE_DIR, controls);
  // The headers written by hand (the button's, the label's) as checked in.
  for (const auto& e : std::filesystem::directory_iterator(std::string(VX_SOURCE_DIR) + "/vxcapi")) {
    const std::string path = "vxcapi/" + e.path().filename().string();
    if (e.path().extension() != ".h" || files.count(path)) continue;
    std::ifstream in(e.path());
    files[path] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::vector<Written> items = EnumItems();
  ASSERT_FALSE(items.empty());
  for (const Written& w : items) {
    // Generated headers write one constant a line, hand-written ones a
    // whole enum on one line.
    const std::string inHeader = " " + w.constant + " = " + std::to_string(w.value);
    const std::string inModule = "\npublic const " + w.constant + " = " + std::to_string(w.value) + "\n";
    bool header = false, module = false;
    for (const auto& [path, text] : files) {
      for (size_t at = text.find(inHeader); path.ends_with(".h") && at != std::string::npos;
           at = text.find(inHeader, at + 1)) {
        const char next = at + inHeader.size() < text.size() ? text[at + inHeader.size()] : '\n';
        if (next == ',' || next == ' ' || next == '\n') header = true;
      }
      if (path.ends_with(".vexa") && text.find(inModule) != std::string::npos) module = true;
    }
    EXPECT_TRUE(header) << w.control << " " << w.name << ": no header declares " << w.constant << " = " << w.value;
    EXPECT_TRUE(module) << w.control << " " << w.name << ": no module declares " << w.constant << " = " << w.value;
  }
}

}  // namespace enum_values_test
