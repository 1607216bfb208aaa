// The form tree behind "--generate-forms" and "--check-forms": which files
// the walk takes, when a generated file is stale, what each mode prints and
// counts, and that it writes only regular files of their own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/formgen.h"
#include "design/formtree/formtree.h"
#include "design/languages/languages.h"
#include "design/resources/resources.h"
#include "design/theme/themegen.h"
#include "platform/fs.h"
#include "tests/support/as_user.h"

namespace vx {
namespace formtree_test {

namespace fs = std::filesystem;

const char kForm[] =
    "format = 1\n[form]\ncaption = \"Main\"\n[[control]]\nname = \"btnOK\"\ntype = \"Button\"\n"
    "[control.events]\nClick = \"btnOK_Click\"\n";

class FormTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    root_ = ::testing::TempDir() + "formtree_" + std::to_string(random());
    ASSERT_TRUE(static_cast<bool>(CreateDirAll(root_)));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string Write(const std::string& relative, std::string_view bytes) {
    const std::string path = Path(relative);
    EXPECT_TRUE(static_cast<bool>(CreateDirAll(fs::path(path).parent_path().string())));
    EXPECT_TRUE(static_cast<bool>(WriteAtomic(path, bytes)));
    return path;
  }
  std::string Read(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    return bytes ? bytes.Value() : std::string("<missing>");
  }
  // The text the form generator makes of kForm, as the tree must compare it.
  std::string Fresh(const std::string& stem) {
    FormDoc doc;
    InitFormDoc(doc);
    std::u16string error;
    EXPECT_TRUE(ParseFormToml(U16(kForm), doc, error));
    const std::u16string text = GenerateFormDesign(doc, U16(stem), U16(stem + ".vxform"), U16(kForm));
    FreeFormDoc(doc);
    return U8(text);
  }
  std::vector<std::string> Lines(const DesignFilesRun& run) {
    std::vector<std::string> lines;
    for (const std::u16string& l : run.lines) lines.push_back(U8(l));
    return lines;
  }
  std::string root_;
};

TEST_F(FormTree, CollectsDesignFilesButNotFromOutBinDotFoldersOrLinks) {
  Write("a.vxform", kForm);
  Write("Main.VXFORM", kForm);
  Write("Main.vxform.bak", kForm);
  Write("t.VxTheme", "");
  Write("r.vxreport", "");
  Write("sub/deep/s.vxform", kForm);
  Write("out/o.vxform", kForm);
  Write("bin/b.vxform", kForm);
  Write(".git/g.vxform", kForm);
  Write("Out/O.vxform", kForm);
  Write("BIN/B.vxform", kForm);
  Write("elsewhere/e.vxform", kForm);
  fs::create_directory_symlink(Path("elsewhere"), Path("linked"));
  fs::create_symlink(Path("a.vxform"), Path("alias.vxform"));
  std::vector<std::string> paths;
  CollectDesignFiles(root_, paths);
  std::sort(paths.begin(), paths.end());
  const std::vector<std::string> expected = {Path("BIN/B.vxform"), Path("Main.VXFORM"),       Path("Out/O.vxform"),
                                             Path("a.vxform"),     Path("elsewhere/e.vxform"), Path("r.vxreport"),
                                             Path("sub/deep/s.vxform"), Path("t.VxTheme")};
  EXPECT_EQ(paths, expected);

  paths.clear();
  CollectDesignFiles(Path("no such folder"), paths);
  EXPECT_TRUE(paths.empty());
}

TEST_F(FormTree, ASubfolderComesAtItsPlaceInTheListing) {
  Write("sub/inner.vxform", kForm);
  Write("z.vxform", kForm);
  std::vector<std::string> paths;
  CollectDesignFiles(root_, paths);
  ASSERT_EQ(paths.size(), 2u);
  auto listed = ListDirectory(root_);
  ASSERT_TRUE(static_cast<bool>(listed));
  const bool subFirst = listed.Value()[0].name == "sub";
  EXPECT_EQ(paths[subFirst ? 0 : 1], Path("sub/inner.vxform"));
}

TEST_F(FormTree, ChecksThenWritesStaleFilesAndThenHasNothingToSay) {
  Write("frmMain.vxform", kForm);
  Write("sub/frmOther.vxform", kForm);
  const std::string main = Path("frmMain.design.vexa");
  const std::string other = Path("sub/frmOther.design.vexa");
  // Up to date but for CR LF line ends.
  std::string crlf;
  for (char c : Fresh("frmOther")) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  Write("sub/frmOther.design.vexa", crlf);

  DesignFilesRun run = RegenerateDesignFiles(root_, false);
  EXPECT_EQ(Lines(run), std::vector<std::string>{main + ": stale"});
  EXPECT_EQ(run.problems, 1);
  EXPECT_FALSE(PathExists(main));  // check mode writes nothing

  run = RegenerateDesignFiles(root_, true);
  std::vector<std::string> lines = Lines(run);
  std::sort(lines.begin(), lines.end());
  // The forms had no user halves either.
  EXPECT_EQ(lines, (std::vector<std::string>{main + ": written", Path("frmMain.vexa") + ": written",
                                             Path("sub/frmOther.vexa") + ": written"}));
  EXPECT_EQ(run.problems, 0);
  EXPECT_EQ(Read(main), Fresh("frmMain"));
  EXPECT_EQ(Read(other), crlf);  // not rewritten

  run = RegenerateDesignFiles(root_, true);
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.problems, 0);
  EXPECT_EQ(RegenerateDesignFiles(root_, false).problems, 0);

  // Any change of the design text shows in the header's hash.
  Write("frmMain.vxform", std::string(kForm) + "# a comment\n");
  run = RegenerateDesignFiles(root_, false);
  EXPECT_EQ(Lines(run), std::vector<std::string>{main + ": stale"});
}

// A form without its user half gets the one the designer starts a form
// with, holding an empty sub for each handler the form binds, so that it
// builds; whatever already stands at a user half's place is left alone.
TEST_F(FormTree, GenerateModeWritesAMissingUserHalfNeverOverAnExistingOne) {
  Write("frmNew.vxform",
        "format = 1\n[form]\ncaption = \"New\"\n[form.events]\nPaint = \"Form_Paint\"\n[[control]]\n"
        "name = \"btnOK\"\ntype = \"Button\"\n[control.events]\nClick = \"btnOK_Click\"\n[[control]]\n"
        "name = \"btnAlso\"\ntype = \"Button\"\n[control.events]\nClick = \"btnOK_Click\"\n");
  const std::string mine = "' mine\r\nsub Form.btnOK_Click( )\r\nend sub";  // CR LF, no last line feed
  Write("kept/frmKept.vxform", kForm);
  const std::string kept = Write("kept/frmKept.vexa", mine);
  Write("linked/frmLinked.vxform", kForm);
  fs::create_symlink(Path("nowhere/frmLinked.vexa"), Path("linked/frmLinked.vexa"));

  DesignFilesRun run = RegenerateDesignFiles(root_, false);
  EXPECT_FALSE(PathExists(Path("frmNew.vexa"))) << "check mode writes nothing";

  run = RegenerateDesignFiles(root_, true);
  EXPECT_EQ(run.problems, 0);
  std::vector<std::string> lines = Lines(run);
  EXPECT_NE(std::find(lines.begin(), lines.end(), Path("frmNew.vexa") + ": written"), lines.end());
  EXPECT_EQ(Read(Path("frmNew.vexa")),
            "' The half of the form you write. The rest is frmNew.design.vexa, generated from\n"
            "' frmNew.vxform: don't edit that one.\n"
            "#module \"frmNew\"\n"
            "#import \"vendor/vxControls/vxHost\"\n"
            "#import \"vendor/vxControls/vxPaint\"\n"
            "using vxHost\n"
            "using vxPaint\n"
            "\n"
            "sub Form.Form_Paint( byval pPaint as VX_PAINT ptr )\n"
            "    \n"
            "end sub\n"
            "\n"
            "sub Form.btnOK_Click( )\n"
            "    \n"
            "end sub\n");
  EXPECT_EQ(Read(kept), mine);
  EXPECT_TRUE(QueryFile(Path("linked/frmLinked.vexa"), false).isSymlink);
  EXPECT_FALSE(PathExists(Path("nowhere/frmLinked.vexa")));
  for (const std::string& l : lines) EXPECT_EQ(l.find("frmKept.vexa"), std::string::npos) << l;
  for (const std::string& l : lines) EXPECT_EQ(l.find("frmLinked.vexa"), std::string::npos) << l;

  // A user half that has gone is written again; one that is there, never.
  ASSERT_TRUE(static_cast<bool>(RemoveFile(Path("frmNew.vexa"))));
  run = RegenerateDesignFiles(root_, true);
  EXPECT_EQ(Lines(run), std::vector<std::string>{Path("frmNew.vexa") + ": written"});
}

TEST_F(FormTree, ReportsFilesThatCantBeWrittenAndNeverWritesThroughALink) {
  Write("frmDir.vxform", kForm);
  ASSERT_TRUE(static_cast<bool>(CreateDirAll(Path("frmDir.design.vexa"))));
  Write("frmLink.vxform", kForm);
  const std::string target = Write("keep/precious.txt", "mine\n");
  fs::create_symlink(target, Path("frmLink.design.vexa"));

  DesignFilesRun run = RegenerateDesignFiles(root_, true);
  std::vector<std::string> lines = Lines(run);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{Path("frmDir.design.vexa") + ": can't be written (is a directory)",
                                             Path("frmDir.vexa") + ": written",
                                             Path("frmLink.design.vexa") + ": can't be written (not a regular file)",
                                             Path("frmLink.vexa") + ": written"}));
  EXPECT_EQ(run.problems, 2);
  EXPECT_EQ(Read(target), "mine\n");
  EXPECT_TRUE(QueryFile(Path("frmLink.design.vexa"), false).isSymlink);
}

// A generated half the user may not write is left as it is, as a document
// save leaves such a file, even where the folder would let a rename replace
// it; the line says which file and why. Root may write anything, so the run
// is made as another user.
TEST_F(FormTree, AGeneratedFileTheUserMayNotWriteIsNotReplaced) {
  ASSERT_EQ(chmod(root_.c_str(), 0777), 0);
  Write("frmMain.vxform", kForm);
  const std::string generated = Write("frmMain.design.vexa", "' stale\n");
  ASSERT_EQ(chmod(generated.c_str(), 0444), 0);
  const std::string lines = Path("lines.txt");
  const int code = testsupport::RunAsOtherUser([&] {
    const DesignFilesRun run = RegenerateDesignFiles(root_, true);
    std::string text;
    for (const std::u16string& l : run.lines) text += U8(l) + "\n";
    return WriteAtomic(lines, text).Ok() ? run.problems : 99;
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Read(lines), generated + ": can't be written (access denied)\n" + Path("frmMain.vexa") + ": written\n");
  EXPECT_EQ(Read(generated), "' stale\n");
  const FileFacts facts = QueryFile(generated);
  EXPECT_EQ(facts.ownerUid, 0u);
  EXPECT_EQ(facts.mode & 0777, 0444u);
}

TEST_F(FormTree, DesignFilesOfOneStemAreReportedNotGeneratedOverEachOther) {
  Write("app.vxform", kForm);
  Write("app.vxtheme", "format = 1\nname = \"x\"\n");
  Write("other/app.vxform", kForm);  // another folder: no clash
  DesignFilesRun run = RegenerateDesignFiles(root_, true);
  std::vector<std::string> lines = Lines(run);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       Path("app.vxform") + ": app.design.vexa would also be generated from app.vxtheme",
                       Path("app.vxtheme") + ": app.design.vexa would also be generated from app.vxform",
                       Path("other/app.design.vexa") + ": written", Path("other/app.vexa") + ": written"}));
  EXPECT_EQ(run.problems, 2);
  EXPECT_FALSE(PathExists(Path("app.design.vexa")));
}

TEST_F(FormTree, PrintsEachProblemOfADesignFileWithItsPath) {
  const std::string bad = Write("frmBad.vxform",
                                "format = 1\n[form]\nwidth = 0\n[[control]]\nname = \"x\"\ntype = \"NoSuchType\"\n");
  const std::string toml = Write("frmToml.vxform", "format = 1\n[form\n");
  const std::string old = Write("frmOld.vxform", "format = 2\n");
  const std::string theme = Write("appTheme.vxtheme", "format = 1\nname = \"t\"\n");
  const std::string nameless = Write("appNameless.vxtheme", "format = 1\n");
  const std::string report = Write("rptA.vxreport", "format = 1\n");
  const std::string brokenReport = Write("rptB.vxreport", "format = \n");
  DesignFilesRun run = RegenerateDesignFiles(root_, true);
  std::vector<std::string> lines = Lines(run);
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> expected = {
      bad + ": form: width and height must be positive",
      bad + ": x: unknown control type 'NoSuchType'",
      old + ": format 2 is not one this version reads (expected 1)",
      Path("appTheme.design.vexa") + ": written",
      nameless + ": the theme has no name",
  };
  std::sort(expected.begin(), expected.end());
  // The TOML readers' own wording follows the path; only its start is fixed.
  // rptA is sound and is written.
  expected.push_back(Path("rptA.design.vexa") + ": written");
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(lines.size(), expected.size() + 2);
  size_t e = 0;
  for (const std::string& line : lines) {
    if (line.starts_with(toml + ": line 2, column ") || line.starts_with(brokenReport + ": line 1, column ")) continue;
    ASSERT_LT(e, expected.size());
    // The unknown type's message goes on with the types a form may name.
    const std::string unknown = ": unknown control type 'NoSuchType'";
    if (const size_t at = line.find(unknown + " (Label "); at != std::string::npos && line.ends_with(" Custom)")) {
      EXPECT_EQ(line.substr(0, at + unknown.size()), expected[e++]);
      continue;
    }
    EXPECT_EQ(line, expected[e++]);
  }
  EXPECT_EQ(run.problems, 6);
  EXPECT_FALSE(PathExists(Path("frmBad.design.vexa")));
}

TEST_F(FormTree, AThemeFileGetsItsAppThemeModule) {
  const std::string themeText = "format = 1\nname = \"Ocean\"\naccent = \"#569CD6\"\n";
  Write("appTheme/appTheme.vxtheme", themeText);
  const std::string generated = Path("appTheme/appTheme.design.vexa");
  ThemeDoc doc;
  std::u16string failure;
  ASSERT_TRUE(ReadThemeToml(U16(themeText), doc, failure));
  const std::string fresh = U8(GenerateAppTheme(doc, u"appTheme", u"appTheme.vxtheme", U16(themeText)));
  ASSERT_NE(fresh.find("#module \"appTheme\"\n"), std::string::npos);

  DesignFilesRun check = RegenerateDesignFiles(root_, false);
  EXPECT_EQ(Lines(check), std::vector<std::string>{generated + ": stale"});
  EXPECT_EQ(check.problems, 1);
  EXPECT_FALSE(PathExists(generated));

  DesignFilesRun run = RegenerateDesignFiles(root_, true);
  EXPECT_EQ(Lines(run), std::vector<std::string>{generated + ": written"});
  EXPECT_EQ(run.problems, 0);
  EXPECT_EQ(Read(generated), fresh);

  // Carriage returns alone do not make the module stale.
  std::string crlf;
  for (char c : fresh) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Write("appTheme/appTheme.design.vexa", crlf);
  EXPECT_EQ(Lines(RegenerateDesignFiles(root_, false)), std::vector<std::string>{});
  EXPECT_EQ(Read(generated), crlf);

  // A changed theme file makes it stale again.
  Write("appTheme/appTheme.vxtheme", themeText + "[shape]\nCornerRadius = 2\n");
  EXPECT_EQ(Lines(RegenerateDesignFiles(root_, false)), std::vector<std::string>{generated + ": stale"});
}

// Language and resource lists join the walk: checked against the tables and
// files beside them, generated when stale, untouched when only CR differ.
TEST_F(FormTree, LanguageAndResourceListsGetTheirModules) {
  const std::string langText =
      "format = 1\nbase = \"en\"\nbase_name = \"English\"\n\n[[language]]\ncode = \"fr\"\nname = \"Fr\"\n";
  const std::string resText = "format = 1\n\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n";
  const std::string langList = Write("appLanguages/appLanguages.vxlang", langText);
  const std::string resList = Write("appResources/appResources.vxres", resText);
  const std::string langOut = Path("appLanguages/appLanguages.design.vexa");
  const std::string resOut = Path("appResources/appResources.design.vexa");

  // The table and the file are not there yet: reported, nothing generated.
  DesignFilesRun missing = RegenerateDesignFiles(root_, true);
  std::vector<std::string> lines = Lines(missing);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{langList + ": language 'fr': lang/fr.toml is not there",
                                             resList + ": resource 'red': files/red.bmp is not there"}));
  EXPECT_EQ(missing.problems, 2);
  EXPECT_FALSE(PathExists(langOut));

  Write("appLanguages/lang/fr.toml", "format = 1\nname = \"Fr\"\n");
  Write("appResources/files/red.bmp", "BM");
  DesignFilesRun check = RegenerateDesignFiles(root_, false);
  lines = Lines(check);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{langOut + ": stale", resOut + ": stale"}));
  DesignFilesRun run = RegenerateDesignFiles(root_, true);
  EXPECT_EQ(run.problems, 0);
  LangTable table;
  ResourceDoc doc;
  std::u16string failure;
  ASSERT_TRUE(ReadLangToml(U16(langText), table, failure));
  ASSERT_TRUE(ReadResToml(U16(resText), doc, failure));
  EXPECT_EQ(Read(langOut), U8(GenerateAppLanguages(table, u"appLanguages", u"appLanguages.vxlang", U16(langText))));
  EXPECT_EQ(Read(resOut), U8(GenerateAppResources(doc, u"appResources", u"appResources.vxres", U16(resText))));

  std::string crlf;
  for (char c : Read(resOut)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Write("appResources/appResources.design.vexa", crlf);
  EXPECT_TRUE(RegenerateDesignFiles(root_, false).lines.empty());
  // A change of a language's table alone leaves the module as it is.
  Write("appLanguages/lang/fr.toml", "format = 1\nname = \"Français\"\n");
  EXPECT_TRUE(RegenerateDesignFiles(root_, false).lines.empty());

  Write("appLanguages/appLanguages.vxlang", "format = 3\n");
  EXPECT_EQ(Lines(RegenerateDesignFiles(root_, false)),
            std::vector<std::string>{langList + ": format 3 is not one this version reads (expected 1)"});
}

const char kReport[] =
    "format = 1\n[report]\ntitle = \"Orders\"\n[[parameter]]\nname = \"MinAmt\"\ntype = \"int\"\n"
    "default = \"5\"\n[[source]]\nname = \"Orders\"\nkind = \"host\"\n";

TEST_F(FormTree, AReportIsCheckedThenGeneratedWhenStale) {
  Write("reports/rptOrders.vxreport", kReport);
  const std::string generated = Path("reports/rptOrders.design.vexa");

  DesignFilesRun check = RegenerateDesignFiles(root_, false);
  EXPECT_EQ(Lines(check), std::vector<std::string>{generated + ": stale"});
  EXPECT_EQ(check.problems, 1);
  EXPECT_FALSE(PathExists(generated));

  DesignFilesRun run = RegenerateDesignFiles(root_, true);
  EXPECT_EQ(Lines(run), std::vector<std::string>{generated + ": written"});
  EXPECT_EQ(run.problems, 0);
  const std::string text = Read(generated);
  EXPECT_TRUE(text.starts_with("' GENERATED by the vxEdit Report Designer from rptOrders.vxreport. Do not edit.\n"
                               "' source-hash: "))
      << text;
  EXPECT_NE(text.find("\n#module \"rptOrders\"\n"), std::string::npos);
  EXPECT_NE(text.find("\n#embed rptOrders_Layout_ \"rptOrders.vxreport\"\n"), std::string::npos);
  EXPECT_NE(text.find("\n    MinAmt as int64\n"), std::string::npos);
  EXPECT_NE(text.find("\n    declare sub SetOrdersSource( byref src as VXREPORT_SOURCE )\n"), std::string::npos);

  // Up to date now, also once the file has gained CR LF line ends.
  EXPECT_TRUE(RegenerateDesignFiles(root_, false).lines.empty());
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Write("reports/rptOrders.design.vexa", crlf);
  DesignFilesRun again = RegenerateDesignFiles(root_, true);
  EXPECT_TRUE(again.lines.empty());
  EXPECT_EQ(again.problems, 0);
  EXPECT_EQ(Read(generated), crlf);
}

TEST_F(FormTree, AReportWithProblemsPrintsEachAndIsNotGenerated) {
  const std::string report = Write("My Report.vxreport",
                                   "format = 1\n[[parameter]]\nname = \"Dim\"\n[[source]]\nname = \"t\"\n"
                                   "kind = \"listtree\"\n");
  Write("My Report.design.vexa", "old\n");
  DesignFilesRun run = RegenerateDesignFiles(root_, true);
  EXPECT_EQ(Lines(run), (std::vector<std::string>{
                            report + ": the report's module name 'My Report' is not a name",
                            report + ": parameter 'Dim': a reserved word of vexa can't name the report's field",
                            report + ": source 't': a listtree source is not generated yet",
                        }));
  EXPECT_EQ(run.problems, 3);
  EXPECT_EQ(Read(Path("My Report.design.vexa")), "old\n");
}

TEST(FormTreeLoadErrors, EveryLineIsAMessageAndAnEmptyErrorStillSaysWhy) {
  EXPECT_EQ(LoadErrorMessages("r.vxreport", u"one\n\nthree", u"fallback"),
            (std::vector<std::u16string>{u"r.vxreport: one", u"r.vxreport: ", u"r.vxreport: three"}));
  EXPECT_EQ(LoadErrorMessages("r.vxreport", u"one\n", u"fallback"), std::vector<std::u16string>{u"r.vxreport: one"});
  EXPECT_EQ(LoadErrorMessages("r.vxreport", u"", u"can't be read as a report"),
            std::vector<std::u16string>{u"r.vxreport: can't be read as a report"});
}

TEST(FormTreeNames, TheGeneratedFileReplacesTheLastEnding) {
  EXPECT_EQ(GeneratedFilePath("/p/frmMain.vxform"), "/p/frmMain.design.vexa");
  EXPECT_EQ(GeneratedFilePath("/p/Main.VXFORM"), "/p/Main.design.vexa");
  EXPECT_EQ(GeneratedFilePath("/p.q/a.b.vxreport"), "/p.q/a.b.design.vexa");
}

TEST_F(FormTree, GlyphCodesComeFromTheNearestGlyphFileInsideTheProject) {
  Write("above/appGlyphs/appGlyphs.vxglyphs", "[codes]\n\"Icons:E001\" = \"F000\"\n");
  Write("above/proj/project.toml", "[package]\nname = \"p\"\n");
  Write("above/proj/forms/f.vxform", kForm);
  // No glyph file at the root: the one above the project is not taken.
  EXPECT_TRUE(FindGlyphCodes(Path("above/proj/forms/f.vxform")).empty());

  Write("above/proj/appGlyphs/appGlyphs.vxglyphs", "[fonts]\n[codes]\n\"Icons:E710\" = \"E000\"\n");
  std::vector<GlyphCodeEntry> codes = FindGlyphCodes(Path("above/proj/forms/f.vxform"));
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].name, u"Icons:E710");
  EXPECT_EQ(codes[0].code, u"E000");

  Write("above/proj/forms/appGlyphs/appGlyphs.vxglyphs", "[codes]\n\"Icons:E711\" = \"E001\"\n");
  codes = FindGlyphCodes(Path("above/proj/forms/f.vxform"));
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].name, u"Icons:E711");

  // An unparsable glyph file gives no codes and stops the search.
  Write("above/proj/forms/appGlyphs/appGlyphs.vxglyphs", "[codes\n");
  EXPECT_TRUE(FindGlyphCodes(Path("above/proj/forms/f.vxform")).empty());
}

}  // namespace formtree_test
}  // namespace vx
