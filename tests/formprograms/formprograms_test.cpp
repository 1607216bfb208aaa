// Designed forms built into running programs, the road a user takes: each
// folder of tests/formprograms/ holds a program's main.vexa and one folder per
// form with its design file <F>.vxform and the user half <F>.vexa. The test
// copies the folder, reads every design file with the form reader, checks it
// with the form checker, writes the generated half <F>.design.vexa beside it
// with the form code generator, builds main.vexa with this build's vexa and
// runs it in SDL's offscreen video driver: it prints expected.out and ends
// with expected.exit (0 without one). A folder with a file `check` is only
// compiled (vexa --check), not linked or run. A form folder without its
// user half gets the one the designer starts with: the starting text and an
// empty sub, with the imports its parameters need, for every bound handler.
// A folder <R> with a report file <R>.vxreport gets its generated half
// <R>.design.vexa from the report generator, as the designer writes it on
// save; its user half <R>.vexa is the fixture's. A fixture with a file
// expected.pdf names the PDF its program writes on the first line and the
// texts that must stand in it, in order, on the others (a line beginning with
// "!" a text that must not); the file must pass qpdf --check. A program
// that writes more PDFs has one expected.<name>.pdf for each further one.
//
// The programs of the guide's examples/ folder are taken the same way, so
// they never go stale: each prints expected.out, and ends with 1 where no
// display can be had, as its code says.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/codebehind/codebehind.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"
#include "design/formgen/formgen.h"
#include "design/report/reportcheck.h"
#include "design/report/reportgen.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace formprograms_test {

using vexatest::Outcome;
using vexatest::Quote;
using vexatest::ReadAll;

const std::string kFixtures = std::string(VX_SOURCE_DIR) + "/tests/formprograms";
const std::string kDisplay = "SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy";

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

const std::string kExamples = std::string(VX_SOURCE_DIR) + "/examples";

// A folder of programs and the exit code its programs end with when the
// toolkit cannot start.
struct ProgramFolder {
  std::string path;
  int noDisplayExit = 0;
};

// What the test list shows of a folder: its path.
void PrintTo(const ProgramFolder& folder, std::ostream* out) { *out << folder.path; }

std::vector<ProgramFolder> FixtureFolders() {
  std::vector<ProgramFolder> folders;
  for (const std::string& n : Entries(kFixtures))
    // Projects built as a whole by their own tests: report_project_test.cpp,
    // and themed_project_test.cpp for a project with a glyph font.
    if (IsDir(kFixtures + "/" + n) && n != "report_project" && !IsDir(kFixtures + "/" + n + "/appGlyphs"))
      folders.push_back({kFixtures + "/" + n, 98});
  return folders;
}

std::vector<ProgramFolder> ExampleFolders() {
  std::vector<ProgramFolder> folders;
  for (const std::string& n : Entries(kExamples))
    if (IsDir(kExamples + "/" + n)) folders.push_back({kExamples + "/" + n, 1});
  return folders;
}

std::string FolderTestName(const ::testing::TestParamInfo<ProgramFolder>& info) {
  return info.param.path.substr(info.param.path.rfind('/') + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The output of a shell command and whether it ended with status 0.
bool Command(const std::string& cmd, std::string& out) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return false;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class FormProgram : public vexatest::VexaFolderTest, public ::testing::WithParamInterface<ProgramFolder> {
 protected:
  // Generates the design half of every form folder's <F>.vxform, as the
  // designer does when it saves the form: only a form the checker passes.
  ::testing::AssertionResult GenerateForms() {
    for (const std::string& sub : Entries(dir_)) {
      const std::string design = dir_ + "/" + sub + "/" + sub + ".vxform";
      if (!FileExists(design)) continue;
      vx::FormDoc doc;
      std::u16string error;
      if (!vx::LoadFormFile(design, doc, error)) return ::testing::AssertionFailure() << vx::U8(error);
      std::vector<std::u16string> problems;
      vx::ValidateForm(doc, vx::U16(sub), problems);
      if (!problems.empty()) return ::testing::AssertionFailure() << sub << ": " << vx::U8(problems[0]);
      const std::u16string text = vx::GenerateFormDesign(doc, vx::U16(sub), vx::U16(sub + ".vxform"),
                                                         vx::U16(ReadAll(design)));
      std::ofstream(dir_ + "/" + sub + "/" + sub + ".design.vexa", std::ios::binary) << vx::U8(text);
      const std::string user = dir_ + "/" + sub + "/" + sub + ".vexa";
      if (!FileExists(user)) std::ofstream(user, std::ios::binary) << vx::U8(vx::NewUserHalf(doc, vx::U16(sub)));
    }
    return GenerateReports();
  }
  // The generated half of every folder's <R>.vxreport, as the designer
  // writes it on save: only a report the checker passes.
  ::testing::AssertionResult GenerateReports() {
    for (const std::string& sub : Entries(dir_)) {
      const std::string file = dir_ + "/" + sub + "/" + sub + ".vxreport";
      if (!FileExists(file)) continue;
      const std::u16string text = vx::U16(ReadAll(file));
      std::u16string error;
      VX_REPORTDEF* def = vxReportDef_LoadText(text, &error);
      if (!def) return ::testing::AssertionFailure() << sub << ": " << vx::U8(error);
      std::vector<std::u16string> problems;
      vx::ValidateReport(*def, vx::U16(sub), problems);
      const std::u16string half =
          problems.empty() ? vx::GenerateReportDesign(*def, vx::U16(sub), vx::U16(sub + ".vxreport"), text) : u"";
      vxReportDef_Destroy(def);
      if (!problems.empty()) return ::testing::AssertionFailure() << sub << ": " << vx::U8(problems[0]);
      std::ofstream(dir_ + "/" + sub + "/" + sub + ".design.vexa", std::ios::binary) << vx::U8(half);
    }
    return ::testing::AssertionSuccess();
  }
  // The PDF the program wrote: a sound file holding the expected texts.
  void CheckPdf(const std::string& expectedFile) {
    const std::vector<std::string> expected = Lines(ReadAll(expectedFile));
    ASSERT_FALSE(expected.empty());
    const std::string pdf = dir_ + "/" + expected[0];
    ASSERT_TRUE(FileExists(pdf)) << pdf;
    std::string check;
    EXPECT_TRUE(Command("qpdf --check " + Quote(pdf), check)) << check;
    std::string text;
    ASSERT_TRUE(Command("pdftotext -layout " + Quote(pdf) + " -", text)) << text;
    size_t at = 0;
    for (size_t i = 1; i < expected.size(); ++i) {
      const std::string& want = expected[i];
      if (!want.empty() && want[0] == '!') {
        EXPECT_EQ(text.find(want.substr(1)), std::string::npos) << want.substr(1) << " in:\n" << text;
        continue;
      }
      const size_t found = text.find(want, at);
      EXPECT_NE(found, std::string::npos) << want << " (in order) in:\n" << text;
      if (found != std::string::npos) at = found + want.size();
    }
  }
  Outcome Build(const std::vector<std::string>& args) {
    return Vexa(args, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
  }
  Outcome Run(const std::string& env) { return RunMain(dir_, env); }
  // The generated halves, for a failing build's message.
  std::string Generated() {
    std::string all;
    for (const std::string& sub : Entries(dir_)) {
      const std::string p = dir_ + "/" + sub + "/" + sub + ".design.vexa";
      if (FileExists(p)) all += "---- " + sub + ".design.vexa\n" + ReadAll(p);
    }
    return all;
  }
};

TEST_P(FormProgram, BuildsAndRuns) {
  const std::string& from = GetParam().path;
  ASSERT_EQ(std::system(("cp -R " + Quote(from) + "/. " + Quote(dir_)).c_str()), 0);
  ASSERT_TRUE(GenerateForms());
  if (FileExists(from + "/check")) {
    const Outcome c = Build({"--check", "main.vexa"});
    EXPECT_EQ(c.code, 0) << c.out << c.err << Generated();
    return;
  }
  const Outcome b = Build({"main.vexa", "-o", "main"});
  ASSERT_EQ(b.code, 0) << b.out << b.err << Generated();
  const Outcome r = Run(kDisplay);
  EXPECT_EQ(r.out, ReadAll(from + "/expected.out")) << r.err;
  const std::string exitFile = from + "/expected.exit";
  EXPECT_EQ(r.code, FileExists(exitFile) ? std::stoi(ReadAll(exitFile)) : 0) << r.err;
  // expected.pdf, and expected.<name>.pdf for a program that writes more
  // than one PDF.
  for (const std::string& f : Entries(from))
    if (f.rfind("expected.", 0) == 0 && f.size() >= 12 && f.compare(f.size() - 4, 4, ".pdf") == 0)
      CheckPdf(from + "/" + f);
  // Without a display the toolkit does not start and main ends at once,
  // before any handler runs.
  const Outcome none = Run("SDL_VIDEO_DRIVER=no-such-driver");
  EXPECT_EQ(none.code, GetParam().noDisplayExit) << none.out << none.err;
  EXPECT_EQ(none.out, "");
}

// A handler the form binds but its user half never writes stops the build
// when the form's module is checked, naming the handler, the form and the
// sub to write, rather than at the link with the handler's mangled name.
TEST_F(FormProgram, AHandlerLeftUnwrittenIsNamedWhenTheFormCompiles) {
  ASSERT_EQ(std::system(("cp -R " + Quote(kFixtures + "/button_label") + "/. " + Quote(dir_)).c_str()), 0);
  std::ofstream(dir_ + "/frmMain/frmMain.vexa", std::ios::binary) << vx::U8(vx::UserHalfTemplate(u"frmMain"));
  ASSERT_TRUE(GenerateForms());
  const Outcome b = Build({"main.vexa", "-o", "main"});
  EXPECT_EQ(b.code, 1) << b.out << b.err;
  EXPECT_NE(b.err.find("frmMain.design.vexa("), std::string::npos) << b.err;
  EXPECT_NE(b.err.find("error VXA1320: 'Form.btnGo_Click' is declared and used, but module 'frmMain' has no body "
                       "for it: write 'sub Form.btnGo_Click( )' in one of its files"),
            std::string::npos)
      << b.err;
  EXPECT_EQ(b.err.find("undefined symbol"), std::string::npos) << b.err;
  EXPECT_FALSE(FileExists(dir_ + "/main"));
}

// A form's window keeps the address of its record, on which it runs the
// handlers: a statement that would move records elsewhere in memory (and
// leave the window calling into freed storage) is refused when it compiles.
TEST_F(FormProgram, AFormRecordIsNeverRelocated) {
  ASSERT_EQ(std::system(("cp -R " + Quote(kFixtures + "/form_copies") + "/. " + Quote(dir_)).c_str()), 0);
  ASSERT_TRUE(GenerateForms());
  struct Case {
    const char* code;
    const char* error;
  };
  const Case cases[] = {
      {"dim as frmNote.Form notes( )\nredim notes( 0 )\nredim preserve notes( 5 )\n",
       "error VXA1279: 'redim preserve' relocates every element, and 'Form' is nomove"},
      {"dim as frmNote.Form a, b\nswap a, b\n", "error VXA1278: 'swap' relocates both objects, and 'Form' is nomove"},
  };
  for (const Case& c : cases) {
    Write("moves.vexa", std::string("#import \"vendor/vxControls/vxApp\"\n#import \"./frmNote\"\n") + c.code);
    const Outcome b = Build({"--check", "moves.vexa"});
    EXPECT_EQ(b.code, 1) << c.code << b.out << b.err;
    EXPECT_NE(b.err.find(c.error), std::string::npos) << c.code << b.err;
  }
}

// The guide's code blocks. A whole program (one that starts by importing
// vxApp) compiles beside the form example's form; every other block is an
// excerpt, each of its lines (blank ones and "' ..." aside) a line of an
// example or of a toolkit module, so the guide never shows code the
// examples do not run.
TEST_F(FormProgram, TheGuidesCodeIsTheExamples) {
  const std::string guide = ReadAll(std::string(VX_SOURCE_DIR) + "/docs/programs-with-windows.md");
  ASSERT_FALSE(guide.empty());
  auto trim = [](const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(' ') - first + 1);
  };
  std::vector<std::string> known;
  auto learn = [&](const std::string& path) {
    for (const std::string& l : Lines(ReadAll(path))) known.push_back(trim(l));
  };
  for (const ProgramFolder& f : ExampleFolders()) {
    for (const std::string& n : Entries(f.path)) {
      const std::string p = f.path + "/" + n;
      if (IsDir(p)) {
        for (const std::string& m : Entries(p)) learn(p + "/" + m);
      } else {
        learn(p);
      }
    }
  }
  const std::string modules = std::string(VX_SOURCE_DIR) + "/pkg/vendor/vxControls";
  for (const std::string& m : Entries(modules)) learn(modules + "/" + m + "/" + m + ".vexa");
  ASSERT_EQ(std::system(("cp -R " + Quote(kExamples + "/form") + "/. " + Quote(dir_)).c_str()), 0);
  ASSERT_TRUE(GenerateForms());
  int blocks = 0, programs = 0;
  size_t at = 0;
  while ((at = guide.find("\n```", at)) != std::string::npos) {
    const size_t open = guide.find('\n', at + 1);
    const std::string language = guide.substr(at + 4, open - at - 4);
    const size_t close = guide.find("\n```", open);
    ASSERT_NE(close, std::string::npos);
    const std::string code = guide.substr(open + 1, close - open);
    at = guide.find('\n', close + 1);
    if (language.empty()) continue;
    ++blocks;
    if (code.rfind("#import \"vendor/vxControls/vxApp\"", 0) == 0) {
      ++programs;
      const std::string file = "snippet" + std::to_string(programs) + ".vexa";
      Write(file, code);
      const Outcome c = Build({"--check", file});
      EXPECT_EQ(c.code, 0) << code << c.out << c.err;
      continue;
    }
    for (const std::string& line : Lines(code)) {
      const std::string t = trim(line);
      if (t.empty() || t.rfind("' ...", 0) == 0) continue;
      EXPECT_NE(std::find(known.begin(), known.end(), t), known.end()) << language << " line not in the examples: " << t;
    }
  }
  EXPECT_GE(blocks, 10);
  EXPECT_EQ(programs, 2) << "the first window and the form's main program";
}

INSTANTIATE_TEST_SUITE_P(Forms, FormProgram, ::testing::ValuesIn(FixtureFolders()), FolderTestName);
INSTANTIATE_TEST_SUITE_P(Examples, FormProgram, ::testing::ValuesIn(ExampleFolders()), FolderTestName);

}  // namespace formprograms_test
