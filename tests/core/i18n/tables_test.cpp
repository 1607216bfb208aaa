// The compiled-in language tables against the code that asks them: every
// message key the IDE passes to Translate (a literal key next to its English
// text anywhere in the IDE's sources, each command's "commands.<Name>" and
// each menu title's "menubar.<Title>") is in each of the four tables with a
// text of its own, and no caption carries an "&" access marker, which the
// menu bar would draw as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"

namespace vx {
namespace i18n_tables_test {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Keys are "section.entry"; the English text stands right before or after.
std::set<std::string> KeysTheCodeAsks() {
  std::set<std::string> keys;
  const std::string key = R"(u"([a-z][a-z_0-9]*\.[A-Za-z0-9_]+)\")";
  const std::string text = R"(u"(?:[^"\\]|\\.)*")";
  const std::regex keyThenText(key + R"(\s*,\s*)" + text);
  const std::regex textThenKey(text + R"(\s*,\s*)" + key);
  // A key handed to a translating call whose English text is a variable.
  const std::regex keyOfCall(R"(\b(?:Translate|Msg)\(\s*)" + key);
  for (const char* folder : {"mainwin", "panels", "dialogs", "keysdlg", "documents", "core", "design", "debugger"}) {
    const fs::path root = fs::path(VX_SOURCE_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string source = ReadAll(entry.path());
      for (const std::regex& r : {keyThenText, textThenKey, keyOfCall})
        for (auto it = std::sregex_iterator(source.begin(), source.end(), r); it != std::sregex_iterator(); ++it)
          keys.insert((*it)[1].str());
    }
  }
  // File names that stand next to a text are not message keys.
  keys.erase("settings.toml");
  keys.erase("lucide.ttf");
  CommandCatalogue catalogue;
  BuildCommandCatalogue(catalogue);
  for (const CommandDef& c : catalogue.commands) keys.insert("commands." + Utf8FromUtf16(c.name));
  for (int64_t menu = 0; menu < 8; ++menu) keys.insert("menubar." + Utf8FromUtf16(MenuName(menu)));
  return keys;
}

TEST(LanguageTables, EveryKeyTheCodeAsksIsInEveryTableWithoutAccessMarkers) {
  const std::set<std::string> keys = KeysTheCodeAsks();
  ASSERT_GT(keys.size(), 400u) << "the scan found the code's keys";
  EXPECT_TRUE(keys.count("output.tab_results") && keys.count("prefs.language") && keys.count("commands.Settings"));
  const struct {
    const char* code;
    const char16_t* name;
  } tables[] = {{"de", u"Deutsch"}, {"es", u"Espa\u00F1ol"}, {"fr", u"Fran\u00E7ais"}, {"zh", u"\u7B80\u4F53\u4E2D\u6587"}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.code);
    const fs::path file = fs::path(VX_SOURCE_DIR) / "core/datafiles/data/lang" / (std::string(t.code) + ".toml");
    auto table = ParseLanguageText(Utf16FromUtf8(ReadAll(file)), Utf16FromUtf8(t.code));
    ASSERT_TRUE(table) << file;
    EXPECT_TRUE(table.Value().warnings.empty());
    EXPECT_EQ(table.Value().name, t.name);
    std::string missing;
    for (const std::string& k : keys) {
      auto it = table.Value().texts.find(Utf16FromUtf8(k));
      if (it == table.Value().texts.end() || it->second.empty()) missing += " " + k;
    }
    EXPECT_EQ(missing, "") << "keys without a text";
    for (const auto& [k, text] : table.Value().texts)
      EXPECT_EQ(text.find(u'&'), std::u16string::npos) << Utf8FromUtf16(k) << " = " << Utf8FromUtf16(text);
  }
}

// The tables keep one order of sections, so a translator finds the same
// section at the same place in every language.
TEST(LanguageTables, SectionsStandInTheSameOrderInEveryTable) {
  const std::vector<std::string> order = {
      "status", "menu",     "menubar", "cue",     "picker", "find",    "output",   "build", "log",
      "file",   "dialog",   "button",  "ask",     "message", "commands", "start",  "debug", "designer",
      "explorer", "tabmenu", "new_item", "keys",  "report", "about",   "prefs",    "proj"};
  const std::regex header(R"(^\[([a-z_]+)\]\s*$)");
  for (const char* code : {"de", "es", "fr", "zh"}) {
    SCOPED_TRACE(code);
    std::istringstream in(ReadAll(fs::path(VX_SOURCE_DIR) / "core/datafiles/data/lang" / (std::string(code) + ".toml")));
    std::vector<std::string> sections;
    std::smatch m;
    for (std::string line; std::getline(in, line);)
      if (std::regex_match(line, m, header) && std::find(order.begin(), order.end(), m[1].str()) != order.end())
        sections.push_back(m[1].str());
    EXPECT_EQ(sections, order);
  }
}

}  // namespace i18n_tables_test
}  // namespace vx
