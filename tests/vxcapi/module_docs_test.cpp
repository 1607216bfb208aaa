// The documentation of the toolkit's vexa modules: `vexa --emit-doc` of each
// vendor/vxControls module, as a user asks for it, and the comments of the C
// headers on its page (the modules are generated from the headers, with
// their comments).
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace module_docs_test {

using vexatest::Outcome;
using vexatest::Quote;
using vexatest::ReadAll;

// The modules as the toolchain of this build holds them.
const std::string kModules = std::string(VX_BINARY_DIR) + "/toolchain/pkg/vendor/vxControls";

// Every folder of vendor/vxControls with a module file of its own name.
std::vector<std::string> ModuleNames() {
  const std::string source = std::string(VX_SOURCE_DIR) + "/pkg/vendor/vxControls";
  std::vector<std::string> names;
  if (DIR* d = opendir(source.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      struct stat st;
      if (name[0] != '.' && stat((source + "/" + name + "/" + name + ".vexa").c_str(), &st) == 0)
        names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

class ModuleDoc : public vexatest::VexaFolderTest {
 protected:
  // Writes the documentation of the module into api/ and gives its Markdown
  // page (empty when the run failed; `run` tells why).
  std::string Page(const std::string& name, Outcome& run) {
    run = Vexa({"--emit-doc", "api", kModules + "/" + name}, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
    return ReadAll(dir_ + "/api/vendor.vxcontrols." + Lower(name) + ".md");
  }
};

// The text of the page's item section that starts with "### name", up to the
// next item's.
std::string Section(const std::string& page, const std::string& name) {
  const size_t at = page.find("### " + name + "\n");
  if (at == std::string::npos) return "";
  const size_t end = page.find("### ", at + 4);
  return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class EachModule : public ModuleDoc, public ::testing::WithParamInterface<std::string> {};

// Each module's page is written, and below its title and import line comes
// the module's own doc, the opening comment of its header.
TEST_P(EachModule, HasAPageWithTheModulesDoc) {
  Outcome run;
  const std::string page = Page(GetParam(), run);
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const std::string head = "# " + Lower(GetParam()) + "\n`#import \"vendor/vxControls/" + GetParam() + "\"`\n\n";
  ASSERT_EQ(page.substr(0, head.size()), head) << page.substr(0, 400);
  const std::string doc = page.substr(head.size(), page.find("\n\n", head.size()) - head.size());
  EXPECT_FALSE(doc.empty() || doc[0] == '#') << page.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(VendorModules, EachModule, ::testing::ValuesIn(ModuleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// What the modules' pages carry: the opening comment of the C header is
// the module's doc (a module made of a generated and a hand-written header
// has both, without the generated header's own first line); a name's doc
// is its text in the description column (descriptions/<module>.def), a
// field's at the end of its line in the type's table.
TEST_F(ModuleDoc, PagesCarryTheModuleDocsAndTheColumnsTexts) {
  struct Case {
    const char* module;
    const char* item;  // "" for the module's own doc
    const char* doc;   // the module's paragraphs as written, a name's text as the column has it
  };
  const Case cases[] = {
      {"vxApp", "",
       "The application: start-up with its options, the message loop, calls posted\n"
       "to the UI thread, timers and the end."},
      {"vxApp", "vxApp_Init",
       "Starts the toolkit with the options (video, fonts, theme). Returns false when it is started already or the "
       "system cannot start it (no display); the reason then goes to standard error."},
      {"vxApp", "VXAPP_OPTIONS",
       "Start-up options for `vxApp_Init`. A zero-filled record asks for every default: the embedded fonts at 10 "
       "points and the system's theme mode. Texts are UTF-8."},
      {"vxHost", "VXRECT", "A rectangle in pixels: left and top inclusive, right and bottom exclusive."},
      {"vxDataGrid", "",
       "DataGrid: the toolkit's vxDataGrid for vexa programs.\n\n"
       "Written by hand beside the generated vxDataGrid.h (its vexa module takes\n"
       "both): a column's settings as one record, which generated forms read,\n"
       "change and write back for the columns they describe."},
      {"vxDataGrid", "vxDataGrid_IsEditing", "Returns whether a cell's editor is open."},
      {"vxDataGrid", "vxDataGrid_GetRowHeight", "Returns the height of a row in design units."},
      {"vxReport", "VXRBAND_REPORT_HEADER", "Band kind: the report header, once at the start."},
      {"vxReport", "VXRBAND_PAGE_HEADER", "Band kind: the page header, at the top of every page."},
  };
  std::map<std::string, std::string> pages;
  for (const Case& c : cases) {
    if (!pages.count(c.module)) {
      Outcome run;
      pages[c.module] = Page(c.module, run);
      ASSERT_EQ(run.code, 0) << c.module << "\n" << run.out << run.err;
    }
    const std::string& page = pages[c.module];
    if (!*c.item) {
      const std::string head = "# " + Lower(c.module) + "\n`#import \"vendor/vxControls/" + c.module + "\"`\n\n";
      EXPECT_EQ(page.substr(0, page.find("## Contents")), head + c.doc + "\n\n") << c.module;
      continue;
    }
    const std::string section = Section(page, c.item);
    ASSERT_FALSE(section.empty()) << c.module << ": no " << c.item;
    // The paragraph below the declaration, its lines joined.
    const size_t from = section.find("```\n\n");
    ASSERT_NE(from, std::string::npos) << section;
    std::string doc = section.substr(from + 5, section.find("\n\n", from + 5) - from - 5);
    std::replace(doc.begin(), doc.end(), '\n', ' ');
    EXPECT_EQ(doc, c.doc) << c.module << ": " << c.item << "\n" << section;
  }
  const std::string options = Section(pages["vxApp"], "VXAPP_OPTIONS");
  EXPECT_NE(options.find("| `FontUISize as single` | The interface font's size in points; 0 or below: 10. |\n"),
            std::string::npos)
      << options;
  EXPECT_NE(options.find("| `FontUIBoldFile as string` | The bold interface font's file; empty: the embedded bold "
                         "font. |\n"),
            std::string::npos)
      << options;
}

}  // namespace module_docs_test
