// The modes that print the licence texts and write out the built-in files,
// called directly and through the vxedit process.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "mainwin/entry.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxResource.h"

namespace vx {
namespace resource_modes_test {

namespace fs = std::filesystem;

// Binary mode keeps every byte as it is on disk. A file that cannot be opened reads as an empty
// string, so a missing file shows up as a mismatch against non-empty expected bytes, not as an
// error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Clears what an earlier run left, so files found there afterwards come from the test itself. Each
// caller needs a name of its own: a second call with the same name deletes the first one's files.
fs::path FreshDir(const std::string& name) {
  fs::path d = fs::path(VX_BINARY_DIR) / "test-tmp" / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// An unknown name and an empty file both give an empty string, so a check that a file is built in
// has to ask for a size above 0.
std::string Bytes(const std::string& name) {
  std::string_view bytes;
  return FindDataFile(name, &bytes) ? std::string(bytes) : std::string();
}

class ResourceModes : public ::testing::Test {
 protected:
  // Bytes and CountBelow look names up among the registered files, so both sets are registered
  // before each test body runs.
  void SetUp() override {
    RegisterAssets();
    RegisterBuiltInDataFiles();
  }
  // Built-in files below `folder`.
  static size_t CountBelow(std::string_view folder) { return ListDataFiles(folder).size(); }
};

TEST_F(ResourceModes, TheIdesDataAndTheToolkitsAssetsAreBothBuiltIn) {
  EXPECT_EQ(Bytes("themes/Ocean.vxtheme"),
            "format = 1\nname = \"Ocean\"\naccent = \"#0277BD\"\n\n[dark]\n\n[light]\n");
  EXPECT_TRUE(Bytes("keywords/vexa.txt").size() > 0);
  EXPECT_TRUE(Bytes("keywords/codetips.txt").size() > 0);
  EXPECT_TRUE(Bytes("keywords/wikihelp.txt").size() > 0);
  // The length 4 is given because the literal starts with a zero byte: without it the view would
  // be empty, and every string starts with an empty one.
  EXPECT_TRUE(Bytes("fonts/Inter-Regular.ttf").starts_with(std::string_view("\0\1\0\0", 4)));
}

TEST_F(ResourceModes, LicencesModePrintsEveryLicenceText) {
  std::ostringstream out;
  EXPECT_EQ(RunLicencesMode(out), 0);
  std::string text = out.str();
  std::vector<std::string> heads;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("==== ")) heads.push_back(line);
  // Everything below licences/, then the font licence texts.
  const size_t licences = CountBelow("licences");
  // Stops the test on a wrong count, since the indexing below relies on it. With 10 files below
  // licences/ there must be 14 headings, and heads[10] is the first font licence.
  ASSERT_EQ(heads.size(), licences + 4);
  EXPECT_EQ(heads[0], "==== licences/FreeType-FTL.txt ====");
  EXPECT_EQ(heads[licences], "==== fonts/OFL-Inter.txt ====");
  EXPECT_EQ(heads.back(), "==== fonts/LICENSE-FluentSystemIcons.txt ====");
  for (const char* lib : {"SDL", "FreeType", "HarfBuzz", "libpng", "cJSON", "zint", "SQLite", "toml++", "Scintilla",
                          "Lexilla", "Mozilla Public License", "SIL OPEN FONT LICENSE", "Microsoft"}) {
    EXPECT_NE(text.find(lib), std::string::npos) << lib;
  }
  EXPECT_EQ(text.find("Inter-Regular.ttf ===="), std::string::npos);
}

TEST_F(ResourceModes, ExportWritesEveryFileAndCountsFailures) {
  fs::path dir = FreshDir("export");
  std::ostringstream out;
  EXPECT_EQ(RunExportResourcesMode(dir.string(), out), 0);
  const std::vector<std::string> all = ListDataFiles("");
  EXPECT_EQ(out.str(), "vxEdit: " + std::to_string(all.size()) + " files written below " + dir.string() + "\n");
  for (const std::string& name : all) EXPECT_EQ(ReadFile(dir / name), Bytes(name)) << name;
  // A second export replaces the files.
  std::ofstream(dir / "lang/de.toml") << "changed";
  std::ostringstream again;
  // The folder is passed with a trailing slash this time; the files must land in the same places.
  EXPECT_EQ(RunExportResourcesMode(dir.string() + "/", again), 0);
  EXPECT_EQ(ReadFile(dir / "lang/de.toml"), Bytes("lang/de.toml"));

  std::ostringstream usage;
  EXPECT_EQ(RunExportResourcesMode("", usage), 2);
  EXPECT_EQ(usage.str(), "vxEdit --export-resources DIR\n");

  // A folder that cannot be made: "fonts" is a file here, so every file below it fails.
  fs::path blocked = FreshDir("export-blocked");
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // export starts.
  std::ofstream(blocked / "fonts") << "x";
  std::ostringstream partial;
  // One failure does not end the export: the other files are still written and counted. With 40
  // files, 6 of them below fonts, the line says 34 written and 6 that could not be.
  EXPECT_EQ(RunExportResourcesMode(blocked.string(), partial), 1);
  const size_t fonts = CountBelow("fonts");
  EXPECT_EQ(partial.str(), "vxEdit: " + std::to_string(all.size() - fonts) + " files written below " +
                               blocked.string() + ", " + std::to_string(fonts) + " could not be\n");
}

TEST_F(ResourceModes, TheChineseFontCoversTheChineseTable) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init());
  TTF_Font* f = vxHost_CreateFont("mem:NotoSansSC-vxEdit.otf", 12, 0);
  ASSERT_NE(f, nullptr);
  const std::u16string text = U16(Bytes("lang/zh.toml"));
  // Without this, a table that was not found would leave the loop nothing to check and the test
  // would pass.
  ASSERT_FALSE(text.empty());
  int missing = 0;
  for (char16_t c : text)
    if (c >= 0x20 && !TTF_FontHasGlyph(f, c)) ++missing;
  EXPECT_EQ(missing, 0);
  vxHost_CloseFont(f);
}

// Runs the program through the shell and appends its output, with stderr mixed in, to `output`, so
// callers clear the string between runs and quote paths in `args` themselves. Returns the exit
// code, or -1 if the pipe could not be opened or the command did not exit normally. A run over ten
// seconds is ended by timeout, which exits with 124.
int RunVxEdit(const std::string& args, std::string* output) {
  std::string cmd = "timeout 10 \"" + std::string(VXEDIT_EXE) + "\" " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, p)) > 0) output->append(buf, got);
  // pclose gives a wait status, not the exit code: an exit with 2 arrives as 512 on Linux, which
  // WEXITSTATUS turns back into 2.
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ResourceModes, TheProcessDispatchesBothModes) {
  std::string out;
  EXPECT_EQ(RunVxEdit("--licences", &out), 0);
  EXPECT_TRUE(out.starts_with("==== licences/FreeType-FTL.txt ====\n"));
  fs::path dir = FreshDir("export-process");
  out.clear();
  EXPECT_EQ(RunVxEdit("--export-resources \"" + dir.string() + "\"", &out), 0);
  EXPECT_EQ(out, "vxEdit: " + std::to_string(ListDataFiles("").size()) + " files written below " + dir.string() + "\n");
  EXPECT_TRUE(fs::exists(dir / "themes/Classic.vxtheme"));
  out.clear();
  EXPECT_EQ(RunVxEdit("--export-resources", &out), 2);
  EXPECT_EQ(out, "vxEdit --export-resources DIR\n");
  fs::path blocked = FreshDir("export-process-blocked");
  std::ofstream(blocked / "themes") << "x";
  out.clear();
  EXPECT_EQ(RunVxEdit("--export-resources \"" + blocked.string() + "\"", &out), 1);
  // The leading comma and space pin the whole number: a bare "6 could not be" would also be found
  // in "16 could not be".
  EXPECT_NE(out.find(", " + std::to_string(CountBelow("themes")) + " could not be"), std::string::npos) << out;
}

}  // namespace resource_modes_test
}  // namespace vx
