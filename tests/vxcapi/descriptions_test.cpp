// The description column (vxControls/vxCatalog/descriptions/*.def): a
// module that has a file describes every public name its generated module
// declares, every key names one of them, and a name the column describes
// keeps no second description in a hand-written C header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"
#include "vxControls/vxCatalog/vxCatalogDescriptions.h"

namespace {

namespace fs = std::filesystem;

// While the files are being written, a module without one is not checked.
// Once every module has its file, set this to true: a module without one
// then fails as well.
constexpr bool kEveryModuleHasAFile = false;

// The file of the .vxform file's own names ("form:" keys), which is no module.
const std::string kFormFile = "formfile";

const fs::path kSource = VX_SOURCE_DIR;
const fs::path kModules = kSource / "pkg/vendor/vxControls";
const fs::path kFiles = kSource / "vxControls/vxCatalog/descriptions";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every folder of vendor/vxControls with a generated module of its own name.
std::vector<std::string> ModuleNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(kModules)) {
    const std::string name = e.path().filename().string();
    if (fs::exists(e.path() / (name + ".vexa"))) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The public names of a generated module, in declaration order: its
// constants, types (records, callbacks, aliases, control types), procedures
// and the fields of its records and control types ("RECORD.Field").
std::vector<std::string> PublicNames(const std::string& moduleText) {
  static const std::regex kDecl(R"(^public\s+(?:const|declare\s+(?:sub|function)|(?:partial\s+)?type)\s+(\w+))");
  static const std::regex kTypeBlock(R"(^public\s+(?:partial\s+)?type\s+(\w+)\s*$)");
  static const std::regex kField(R"(^\s+(\w+)\s*(?:\(.*?\))?\s+as\s)");
  std::vector<std::string> names;
  std::string record;
  std::istringstream lines(moduleText);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!record.empty()) {
      if (line.rfind("end type", 0) == 0) record.clear();
      // The filler of an opaque type is no field a program uses.
      else if (std::regex_search(line, m, kField) && m[1] != "declare" && m[1] != "opaque_")
        names.push_back(record + "." + m[1].str());
      continue;
    }
    if (!std::regex_search(line, m, kDecl)) continue;
    names.push_back(m[1].str());
    if (std::regex_search(line, m, kTypeBlock)) record = m[1].str();
  }
  return names;
}

std::vector<std::string> DefFiles() {
  std::vector<std::string> stems;
  for (const fs::directory_entry& e : fs::directory_iterator(kFiles))
    if (e.path().extension() == ".def") stems.push_back(e.path().stem().string());
  std::sort(stems.begin(), stems.end());
  return stems;
}

// The rows of each file, as the build holds them.
std::map<std::string, std::vector<const DescriptionRow*>> RowsByFile() {
  std::map<std::string, std::vector<const DescriptionRow*>> out;
  for (const DescriptionRow& row : DescriptionRows()) out[std::string(row.module)].push_back(&row);
  return out;
}

TEST(DescriptionColumn, EveryFileIsAModulesOrTheFormFiles) {
  const std::vector<std::string> modules = ModuleNames();
  const auto rows = RowsByFile();
  for (const std::string& stem : DefFiles()) {
    EXPECT_TRUE(stem == kFormFile || std::binary_search(modules.begin(), modules.end(), stem))
        << "descriptions/" << stem << ".def names no module of pkg/vendor/vxControls";
    // A file on disk that the build did not include would describe nothing.
    EXPECT_TRUE(rows.count(stem)) << "descriptions/" << stem << ".def has no rows in the build (reconfigure?)";
  }
}

TEST(DescriptionColumn, EachKeyIsDescribedOnceWithPlainText) {
  std::map<std::string, std::string> seen;
  for (const DescriptionRow& row : DescriptionRows()) {
    const std::string key(row.key), text(row.text);
    const auto [at, added] = seen.emplace(key, std::string(row.module));
    EXPECT_TRUE(added) << key << " is described in " << at->second << ".def and in " << row.module << ".def";
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(text.find('\n'), std::string::npos) << key << ": one paragraph, no line breaks";
    EXPECT_TRUE(text.empty() || (text.front() != ' ' && text.back() != ' ')) << key << ": blanks at an end";
    EXPECT_EQ(text.find("  "), std::string::npos) << key << ": two blanks in a row (a literal joined without one?)";
    if (row.module == kFormFile) EXPECT_EQ(key.rfind("form:", 0), 0u) << key << " in formfile.def";
    else EXPECT_NE(key.rfind("form:", 0), 0u) << key << " belongs in formfile.def";
  }
}

// Each module that has a file: every public name is described there, and
// every key of the file is a public name of the module.
TEST(DescriptionColumn, AModuleWithAFileDescribesEveryPublicNameAndNoOther) {
  const auto rows = RowsByFile();
  int checked = 0;
  for (const std::string& module : ModuleNames()) {
    const auto file = rows.find(module);
    if (file == rows.end()) {
      EXPECT_FALSE(kEveryModuleHasAFile) << module << " has no descriptions/" << module << ".def";
      continue;
    }
    ++checked;
    const std::vector<std::string> names = PublicNames(ReadFile(kModules / module / (module + ".vexa")));
    const std::set<std::string> known(names.begin(), names.end());
    std::set<std::string> described;
    for (const DescriptionRow* row : file->second) {
      described.insert(std::string(row->key));
      EXPECT_TRUE(known.count(std::string(row->key)))
          << module << ".def: " << row->key << " is no public name of the module";
    }
    for (const std::string& name : names)
      EXPECT_TRUE(described.count(name)) << module << ": " << name << " has no description in " << module << ".def";
  }
  EXPECT_GT(checked, 0);
}

// The reader of public names, on a module of each kind of declaration.
TEST(DescriptionColumn, PublicNamesOfAModule) {
  const std::string text =
      "#module \"m\"\n"
      "public const M_ONE = 1\n"
      "public type M_OPAQUE\n  opaque_ as byte\nend type\n"
      "public type M_REC\n  Row as int32\n  Cells( 0 to 3 ) as double ' a field comment\n  Name as zstring * 8\nend type\n"
      "public type M_CB as sub( byval h as VX_WIDGET ptr )\n"
      "public declare function m_Get cdecl alias \"m_Get\"( byval h as VX_WIDGET ptr ) as int32\n"
      "public type Thing\n  Handle as VX_WIDGET ptr\n  declare sub Create( byval hParent as VX_WIDGET ptr )\n"
      "  declare property Width( byval v as int32 )\nend type\n"
      "sub Thing.Create( byval hParent as VX_WIDGET ptr )\nend sub\n";
  const std::vector<std::string> want = {"M_ONE",  "M_OPAQUE", "M_REC", "M_REC.Row", "M_REC.Cells", "M_REC.Name",
                                         "M_CB",   "m_Get",    "Thing", "Thing.Handle"};
  EXPECT_EQ(PublicNames(text), want);
}

// A hand-written C header's comment directly above a declaration whose name
// the column describes is a second description, which the vexa module no
// longer shows: the column's text is the one that counts, so the comment
// goes.
TEST(DescriptionColumn, AHandWrittenHeaderDoesNotDescribeWhatTheColumnDescribes) {
  static const std::regex kNamed(
      R"(^(?:VXCAPI\s+.*?\b(\w+)\(|typedef\s+.*?\(\*(\w+)\)|typedef\s+struct\s+(\w+)\s*\{|typedef\s+struct\s+\w+\s+(\w+);|enum\s*\{\s*(\w+)))");
  const auto rows = RowsByFile();
  for (const fs::directory_entry& e : fs::directory_iterator(kSource / "vxcapi")) {
    if (e.path().extension() != ".h") continue;
    const std::string text = ReadFile(e.path());
    if (text.rfind("/* GENERATED", 0) == 0 || text.find("\nnamespace ") != std::string::npos) continue;
    std::string module = e.path().stem().string();
    if (module.size() > 5 && module.compare(module.size() - 5, 5, "_more") == 0) module.resize(module.size() - 5);
    if (module == "vxcapi") module = "vxHost";
    if (!rows.count(module)) continue;
    std::istringstream lines(text);
    std::string previous;
    int number = 0;
    for (std::string line; std::getline(lines, line); previous = line) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, kNamed)) continue;
      std::string name;
      for (size_t k = 1; k < m.size() && name.empty(); ++k) name = m[k].str();
      const bool commented = previous.size() >= 2 && previous.compare(previous.size() - 2, 2, "*/") == 0 &&
                             previous.find("The control:") == std::string::npos;
      EXPECT_FALSE(commented && !DescriptionOf(name).empty())
          << e.path().filename().string() << ":" << number << ": " << name
          << " is described in the column; its comment above goes";
    }
  }
}

// The column's texts are what `vexa --emit-doc` shows for the module: a
// procedure's and a callback type's text below its declaration, a control
// type's, and a field's in the type's field table.
class ColumnOnThePage : public vexatest::VexaFolderTest {};

TEST_F(ColumnOnThePage, TheTimersPageShowsTheColumnsTexts) {
  const std::string modules = std::string(VX_BINARY_DIR) + "/toolchain/pkg/vendor/vxControls";
  const vexatest::Outcome run = Vexa({"--emit-doc", "api", modules + "/vxTimer"},
                                     "VEXA_CLANG= VEXA_MODCACHE=" + vexatest::Quote(dir_ + "/.modcache"));
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const std::string page = vexatest::ReadAll(dir_ + "/api/vendor.vxcontrols.vxtimer.md");
  const auto section = [&](const std::string& name) {
    const size_t at = page.find("### " + name + "\n");
    if (at == std::string::npos) return std::string();
    const size_t end = page.find("### ", at + 4);
    return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
  };
  struct Case {
    const char* item;
    const char* doc;  // the paragraph below the declaration, as the page wraps it
  };
  const Case cases[] = {
      {"vxTimer_SetInterval",
       "Sets the interval in milliseconds (a negative value counts as 0). Above 0\n"
       "on an enabled timer the wait for the next Tick starts again from now, even\n"
       "for the same value; 0 stops the ticks."},
      {"TMR_TickCallbackSub",
       "The Tick handler: called with the timer's handle each time its interval\nhas passed."},
      {"Timer", "A timer of a form: `Interval` in milliseconds, `Enabled` as its switch (a\n"
                "disabled timer does not tick), and the Tick event."},
  };
  for (const Case& c : cases) {
    const std::string text = section(c.item);
    ASSERT_FALSE(text.empty()) << "no " << c.item << "\n" << page.substr(0, 600);
    EXPECT_NE(text.find(std::string("```\n\n") + c.doc + "\n\n"), std::string::npos) << c.item << "\n" << text;
  }
  // A member of the control type has the text of the routine it calls (the
  // table shows its first sentence).
  for (const char* row : {"| `Handle as vxhost.VX_WIDGET ptr` | The timer's widget, which the vxTimer routines take. |\n",
                          "| `property Interval( byval v as int32 )` | Sets the interval in milliseconds (a negative "
                          "value counts as 0). |\n"})
    EXPECT_NE(section("Timer").find(row), std::string::npos) << row << section("Timer");
}

}  // namespace
