// The resource list (.vxres): reading and writing, the checks with the
// files beside it, importing files, names, references, and the file on disk
// that must not be saved over when it did not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/resources/resources.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace resdoc_test {

// The expectation is not fatal, so a text that fails to parse marks the test failed, prints the
// reason and still hands back whatever was read. Unknown keys and values of the wrong type do not
// make the read fail, so texts holding them can go through here as well.
ResourceDoc Read(std::u16string_view text) {
  ResourceDoc doc;
  std::u16string failure;
  EXPECT_TRUE(ReadResToml(text, doc, failure)) << U8(failure);
  return doc;
}

// With the default empty folder nothing is looked up on disk: the tests that leave it out list
// files such as a.png that they never create, and expect no report of them. Passing the fixture's
// folder_ adds the checks for missing and empty files. The order of the result matters, since
// callers compare whole lists or fixed positions.
std::vector<std::u16string> Check(const ResourceDoc& doc, const std::string& folder = "") {
  std::vector<std::u16string> out;
  CheckResources(doc, folder, out);
  return out;
}

// Gives each test a directory of its own, with a random suffix so that runs do not meet. Paths
// under root_ but outside folder_ stand for files the user picks from elsewhere; those under
// folder_/files are already in the project's place.
class ResFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ::testing::TempDir() + "resdoc_" + std::to_string(std::random_device{}());
    folder_ = JoinPath(root_, "appResources");
    // A fatal failure in SetUp keeps the test body from running, so no test works against a folder
    // that is not there.
    ASSERT_TRUE(static_cast<bool>(CreateDirAll(JoinPath(folder_, "files"))));
  }
  void TearDown() override {
    std::error_code ignored;
    // The overload taking an error_code reports a failed removal there instead of throwing, so a
    // leftover directory does not turn a passing test into a failing one.
    std::filesystem::remove_all(root_, ignored);
  }
  // Parent directories are made first, so a test can name a path such as pictures/logo.png without
  // preparing it. A failed assertion here leaves only this helper; the calling test goes on,
  // already marked as failed.
  void Put(const std::string& path, std::string_view bytes) {
    ASSERT_TRUE(static_cast<bool>(CreateDirAll(ParentDir(path))));
    ASSERT_TRUE(static_cast<bool>(WriteAtomic(path, bytes)));
  }
  std::string Files(std::string_view name) { return JoinPath(JoinPath(folder_, "files"), name); }
  std::string root_, folder_;
};

TEST(ResToml, EmptyDocument) {
  EXPECT_EQ(NewResourceText(), u"format = 1\n");
  const ResourceDoc doc = Read(u"format = 1\n");
  EXPECT_TRUE(doc.entries.empty());
  EXPECT_TRUE(doc.problems.empty());
  EXPECT_EQ(doc.appIcon, u"");
}

TEST(ResToml, WritesTheFixedTextAndReadsItBack) {
  ResourceDoc doc;
  doc.appIcon = u"red";
  doc.entries = {{u"red", u"image", u"red.bmp", true}, {u"Sans", u"font", u"a \"b\"\t\\.ttf", false}};
  const std::u16string text =
      u"format = 1\napp_icon = \"red\"\n"
      u"\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n"
      u"\n[[resource]]\nname = \"Sans\"\nkind = \"font\"\nfile = \"a \\\"b\\\"\\u0009\\\\.ttf\"\nembed = false\n";
  EXPECT_EQ(WriteResToml(doc), text);
  const ResourceDoc back = Read(text);
  ASSERT_EQ(back.entries.size(), 2u);
  EXPECT_EQ(back.entries[1].file, u"a \"b\"\t\\.ttf");
  EXPECT_FALSE(back.entries[1].embed);
  EXPECT_EQ(WriteResToml(back), text);
}

TEST(ResToml, FailuresProblemsAndLooseValues) {
  ResourceDoc doc;
  std::u16string failure;
  EXPECT_FALSE(ReadResToml(u"format = 2\n", doc, failure));
  EXPECT_EQ(failure, u"format 2 is not one this version reads (expected 1)");
  // A text without a format key is treated as format 0, so even an empty file is refused rather
  // than taken as an empty list.
  EXPECT_FALSE(ReadResToml(u"", doc, failure));
  EXPECT_EQ(failure, u"format 0 is not one this version reads (expected 1)");
  EXPECT_FALSE(ReadResToml(u"format = 1\n[[resource]\n", doc, failure));
  EXPECT_EQ(failure.rfind(u"line 2, column ", 0), 0u) << U8(failure);

  // Two kinds of oddity are mixed here. Unknown keys are recorded in problems, while a value of
  // the wrong type is dropped silently and the field keeps its default: embed = 1 leaves embed
  // true, and name = 5 leaves the name empty.
  const ResourceDoc d = Read(
      u"format = 1\nextra = 1\n[[resource]]\nname = \"a\"\nkind = \"image\"\nfile = \"a.png\"\nembed = 1\n"
      u"[[resource]]\nname = 5\nkind = \"image\"\nfile = \"b.png\"\nsize = 3\n");
  EXPECT_EQ(d.problems, (std::vector<std::u16string>{u"file: unknown key 'extra'", u"resource 2: unknown key 'size'"}));
  ASSERT_EQ(d.entries.size(), 2u);
  EXPECT_TRUE(d.entries[0].embed);  // the integer 1 is not a boolean
  EXPECT_EQ(d.entries[1].name, u"");
  // The problems found while reading come first, then those of the checks. The dropped name
  // surfaces only now, as an empty name that breaks the name rule. Only the first three are
  // pinned, so further reports may follow.
  const std::vector<std::u16string> problems = Check(d);
  ASSERT_GE(problems.size(), 3u);
  EXPECT_EQ(problems[0], u"file: unknown key 'extra'");
  EXPECT_EQ(problems[1], u"resource 2: unknown key 'size'");
  EXPECT_EQ(problems[2], u"resource '': a name is a letter, then letters, digits and _");
}

// Keys added by hand that the format does not have are reported, and a
// save keeps them: at the top level, and in their own entry (a sub-table
// written inline), which they follow when the entries change.
TEST(ResToml, KeysTheFormatDoesNotHaveSurviveASave) {
  ResourceDoc doc = Read(
      u"format = 1\nnote = \"by hand\"\napp_icon = \"red\"\n"
      u"\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\nauthor = \"me\"\nsize = 3\n"
      u"\n[resource.meta]\nw = 20\n"
      u"\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"sans.ttf\"\n"
      u"\n[extras]\na = 1\n");
  // Top-level keys are reported before those of the entries, even though extras stands last in the
  // text.
  const std::vector<std::u16string> problems = {u"file: unknown key 'note'", u"file: unknown key 'extras'",
                                                u"resource 1: unknown key 'author'",
                                                u"resource 1: unknown key 'size'", u"resource 1: unknown key 'meta'"};
  EXPECT_EQ(doc.problems, problems);
  doc.entries[1].embed = false;
  const std::u16string written = WriteResToml(doc);
  // The kept keys follow the known ones, with strings in single quotes and tables inline. The
  // inline form matters for extras: it has to stand above the first [[resource]], because in TOML
  // a plain key after that header would belong to the entry.
  EXPECT_EQ(written,
            u"format = 1\napp_icon = \"red\"\nnote = 'by hand'\nextras = { a = 1 }\n"
            u"\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\nauthor = 'me'\nsize = 3\n"
            u"meta = { w = 20 }\n"
            u"\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"sans.ttf\"\nembed = false\n");
  const ResourceDoc back = Read(written);
  EXPECT_EQ(back.problems, problems);
  EXPECT_EQ(WriteResToml(back), written);

  // Removing the first entry takes author, size and meta with it. The entry for sans moves up to
  // index 0 and must not inherit them, while the top-level note and extras stay.
  RemoveResourceAt(doc, 0);
  EXPECT_EQ(WriteResToml(doc),
            u"format = 1\napp_icon = \"red\"\nnote = 'by hand'\nextras = { a = 1 }\n"
            u"\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"sans.ttf\"\nembed = false\n");
}

TEST(ResChecks, NamesKindsAndTheIcon) {
  ResourceDoc doc;
  // Names are compared without regard to case: the icon F finds f, which is a font, and logo
  // clashes with Logo, the later of the two being reported. The last entry breaks two rules and
  // gets a line for each, so one problem does not hide another.
  doc.entries = {{u"Logo", u"image", u"a.png", true}, {u"logo", u"image", u"b.png", true},
                 {u"f", u"font", u"f.ttf", true},     {u"x", u"sound", u"img/x.png", true}};
  doc.appIcon = u"F";
  EXPECT_EQ(Check(doc), (std::vector<std::u16string>{u"app_icon 'F': not an image", u"resource 'logo': the name is taken",
                                                     u"resource 'x': kind is image or font",
                                                     u"resource 'x': file is a file name in files/"}));
  doc.appIcon = u"none";
  EXPECT_EQ(Check(doc)[0], u"app_icon 'none': no such resource");
}

TEST_F(ResFolder, FilesMustBeThereAndBuiltInOnesNotEmpty) {
  Put(Files("ok.png"), "png");
  Put(Files("empty.png"), "");
  ResourceDoc doc;
  // The last two entries name the same empty file and differ only in embed. Just the built-in one
  // is reported.
  doc.entries = {{u"ok", u"image", u"ok.png", true},
                 {u"gone", u"image", u"gone.png", true},
                 {u"empty", u"image", u"empty.png", true},
                 {u"beside", u"image", u"empty.png", false}};
  EXPECT_EQ(Check(doc, folder_), (std::vector<std::u16string>{u"resource 'gone': files/gone.png is not there",
                                                              u"resource 'empty': empty.png is empty"}));
}

TEST(ResNames, KindsNamesAndReferences) {
  // The kind comes from the extension alone, ignoring case and directories; an unknown or absent
  // extension gives an empty string.
  EXPECT_EQ(ResourceKindOfFile(u"/x/Logo.PNG"), u"image");
  EXPECT_EQ(ResourceKindOfFile(u"a.otf"), u"font");
  EXPECT_EQ(ResourceKindOfFile(u"notes.txt"), u"");
  EXPECT_EQ(ResourceKindOfFile(u"README"), u"");
  EXPECT_TRUE(IsResourceName(u"ok_1"));
  EXPECT_FALSE(IsResourceName(u"_x"));
  EXPECT_FALSE(IsResourceName(u"é"));
  ResourceDoc doc;
  doc.entries = {{u"logo", u"image", u"l.png", true}, {u"Logo2", u"image", u"l2.png", true}};
  // Characters a name can't hold become underscores, and res goes in front when the result does
  // not start with a letter. A taken name gets a number: for LOGO, logo blocks the plain form and
  // Logo2 blocks LOGO2, both ignoring case, which leaves LOGO3.
  EXPECT_EQ(UniqueResourceName(doc, u"my logo"), u"my_logo");
  EXPECT_EQ(UniqueResourceName(doc, u"2024"), u"res2024");
  EXPECT_EQ(UniqueResourceName(doc, u"_x"), u"res_x");
  EXPECT_EQ(UniqueResourceName(doc, u""), u"res");
  EXPECT_EQ(UniqueResourceName(doc, u"LOGO"), u"LOGO3");
  EXPECT_EQ(FindResource(doc, u"LOGO2"), 1);
  // Index 5 is out of range for two entries and changes nothing; the size of 1 after the next call
  // shows that only index 0 was removed.
  RemoveResourceAt(doc, 5);
  RemoveResourceAt(doc, 0);
  ASSERT_EQ(doc.entries.size(), 1u);
  EXPECT_EQ(doc.entries[0].name, u"Logo2");

  EXPECT_EQ(ResourceRef(u"red"), u"res:red");
  EXPECT_EQ(ResourceNameOfRef(u"RES:red"), u"red");
  EXPECT_EQ(ResourceNameOfRef(u"red"), u"");
  EXPECT_TRUE(UsesResource(u"ImageLeft = \"res:Red\"", u"red"));
  // A reference counts only inside double quotes; the same text without them is not one.
  EXPECT_FALSE(UsesResource(u"ImageLeft = res:red", u"red"));
  int32_t count = 0;
  // The closing quote ends the name, so res:redder is left alone. Both matches are found whatever
  // their case, and the prefix is written back in lower case.
  EXPECT_EQ(RenameResourceRefs(u"a = \"res:Red\"\nb = \"res:redder\"\nc = \"RES:red\"", u"red", u"brand", count),
            u"a = \"res:brand\"\nb = \"res:redder\"\nc = \"res:brand\"");
  EXPECT_EQ(count, 2);
  // Two names traded at once: each reference is renamed once.
  EXPECT_EQ(RenameResourceRefs(u"\"res:Red\" \"res:blue\" \"res:bluer\"", {{u"red", u"blue"}, {u"blue", u"red"}}, count),
            u"\"res:blue\" \"res:red\" \"res:bluer\"");
  // The count still held 2 from the call before, so 2 here shows that it is set anew; adding to it
  // would give 4.
  EXPECT_EQ(count, 2);
}

TEST_F(ResFolder, ImportingCopiesToAFreeNameOrTakesAFileInPlace) {
  const std::string outside = JoinPath(root_, "pictures/logo.png");
  Put(outside, "logo");
  ResourceDoc doc;
  std::u16string message;
  bool copied = false;
  EXPECT_EQ(ImportResourceFile(doc, folder_, outside, message, &copied), 0);
  EXPECT_TRUE(copied);
  // The same picture again makes a second entry: logo.png is taken in files/, so the copy becomes
  // logo2.png and the resource is named to match.
  EXPECT_EQ(ImportResourceFile(doc, folder_, outside, message, &copied), 1);
  ASSERT_EQ(doc.entries.size(), 2u);
  EXPECT_EQ(doc.entries[0].file, u"logo.png");
  EXPECT_EQ(doc.entries[1].file, u"logo2.png");
  EXPECT_EQ(doc.entries[1].name, u"logo2");
  EXPECT_TRUE(IsRegularFile(Files("logo2.png")));

  Put(Files("red.bmp"), "bmp");
  // A source that already lies in files/ is used where it is: copied is set back to false and no
  // red2.bmp appears.
  EXPECT_EQ(ImportResourceFile(doc, folder_, Files("red.bmp"), message, &copied), 2);
  EXPECT_FALSE(copied);
  EXPECT_EQ(doc.entries[2].name, u"red");
  EXPECT_EQ(doc.entries[2].kind, u"image");
  EXPECT_TRUE(doc.entries[2].embed);
  EXPECT_FALSE(PathExists(Files("red2.bmp")));

  Put(JoinPath(root_, "notes.txt"), "t");
  // A refused import returns -1 and leaves the entries as they were, which the final size of 3
  // confirms. The pointer for copied may be left out.
  EXPECT_EQ(ImportResourceFile(doc, folder_, JoinPath(root_, "notes.txt"), message), -1);
  EXPECT_EQ(message, u"notes.txt: not an image or a font");
  EXPECT_EQ(ImportResourceFile(doc, folder_, JoinPath(root_, "missing.png"), message), -1);
  EXPECT_EQ(message, u"missing.png: not found");
  EXPECT_EQ(doc.entries.size(), 3u);
}

// A built-in file is named in the module's #embed line, which takes no
// escapes: a copy gets a name that can stand there, and a name that can't
// is reported before the module is made.
TEST_F(ResFolder, ABuiltInFileHasANameTheModuleCanEmbed) {
  const std::string outside = JoinPath(root_, "pictures/my \"red\"\tone.bmp");
  Put(outside, "bmp");
  ResourceDoc doc;
  std::u16string message;
  bool copied = false;
  ASSERT_EQ(ImportResourceFile(doc, folder_, outside, message, &copied), 0) << U8(message);
  EXPECT_TRUE(copied);
  // Each quote and the tab become one underscore, while the space may stay in the file name. The
  // resource name is stricter and loses the space too, giving my__red__one.
  EXPECT_EQ(doc.entries[0].file, u"my _red__one.bmp");
  EXPECT_EQ(doc.entries[0].name, u"my__red__one");
  EXPECT_TRUE(IsRegularFile(Files("my _red__one.bmp")));
  EXPECT_TRUE(Check(doc, folder_).empty());

  // The rule depends on embed as well as on the name: the quoted name is refused when built in and
  // accepted when not. Character 7F counts as a control character, while an accent, an ampersand
  // or a single quote is allowed.
  const struct {
    const char16_t* file;
    bool embed;
    bool refused;
  } cases[] = {
      {u"a \"b\".png", true, true},  {u"a\tb.png", true, true},   {u"a\x7F.png", true, true},
      {u"a \"b\".png", false, false}, {u"caf\u00E9 & 'x'.png", true, false},
  };
  for (const auto& c : cases) {
    // The file is written with some bytes, so that a report of a missing or empty file can't mix
    // with the one about its name.
    Put(Files(U8(c.file)), "png");
    ResourceDoc one;
    one.entries = {{u"pic", u"image", c.file, c.embed}};
    const std::vector<std::u16string> problems = Check(one, folder_);
    if (c.refused)
      EXPECT_EQ(problems, (std::vector<std::u16string>{
                              u"resource 'pic': a file built in has no double quote or control character in its name"}))
          << U8(c.file);
    else
      EXPECT_TRUE(problems.empty()) << U8(c.file) << ": " << (problems.empty() ? "" : U8(problems[0]));
  }
}

// A broken .vxres opens empty; saving that empty document would wipe every
// resource the file lists, so it is refused with the reason.
TEST_F(ResFolder, AFileThatDidNotReadIsNotSavedOver) {
  const std::string path = JoinPath(folder_, "appResources.vxres");
  const std::string broken = "format = 1\n[[resource]]\nname = \"red\n";
  Put(path, broken);
  ResourceFile file;
  OpenResourceFile(path, file);
  EXPECT_FALSE(file.readable);
  EXPECT_TRUE(file.doc.entries.empty());
  std::u16string message;
  EXPECT_FALSE(SaveResourceFile(file, message));
  EXPECT_NE(message.find(u"did not read"), std::u16string::npos) << U8(message);
  EXPECT_NE(message.find(u"line "), std::u16string::npos) << U8(message);
  EXPECT_EQ(ReadFileBytes(path).Value(), broken);

  Put(path, "format = 1\n\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n");
  // Opening again into the same object must replace the earlier failure, or the save below would
  // still be refused.
  OpenResourceFile(path, file);
  ASSERT_TRUE(file.readable);
  ASSERT_EQ(file.doc.entries.size(), 1u);
  file.doc.entries[0].embed = false;
  EXPECT_TRUE(SaveResourceFile(file, message)) << U8(message);
  EXPECT_EQ(U16(ReadFileBytes(path).Value()), WriteResToml(file.doc));

  // A file that does not exist counts as readable, unlike one that did not parse, so the first
  // save can create it.
  ResourceFile fresh;
  OpenResourceFile(JoinPath(folder_, "none.vxres"), fresh);
  EXPECT_TRUE(fresh.readable);
  EXPECT_TRUE(SaveResourceFile(fresh, message));
  EXPECT_EQ(ReadFileBytes(JoinPath(folder_, "none.vxres")).Value(), "format = 1\n");
}

// A resource list written by hand as one [resource] table (or as any value
// that is not a list of tables) holds no entry the document can keep: the
// checks say so rather than generate an empty module, and the file is not
// saved over, which would drop what it lists.
TEST_F(ResFolder, AResourceListThatIsNotAListOfTablesIsReportedAndNotSavedOver) {
  const std::u16string problem = u"file: resource is not a list of [[resource]] tables";
  const char* cases[] = {
      "format = 1\n\n[resource]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n",
      "format = 1\nresource = \"red.bmp\"\n",
      "format = 1\nresource = [\"red.bmp\"]\n",
  };
  const std::string path = JoinPath(folder_, "appResources.vxres");
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // The read itself succeeds here, and the wrong shape is only a recorded problem. It is
    // OpenResourceFile that turns it into an unreadable file, with the same text as its failure.
    const ResourceDoc doc = Read(U16(text));
    EXPECT_TRUE(doc.entries.empty());
    EXPECT_EQ(Check(doc), std::vector<std::u16string>{problem});
    Put(path, text);
    ResourceFile file;
    OpenResourceFile(path, file);
    EXPECT_FALSE(file.readable);
    EXPECT_EQ(file.failure, problem);
    std::u16string message;
    EXPECT_FALSE(SaveResourceFile(file, message));
    EXPECT_EQ(ReadFileBytes(path).Value(), text);
  }
  // No list at all, or an empty one, is a list with no entries.
  for (const char* text : {"format = 1\n", "format = 1\nresource = []\n"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Check(Read(U16(text))).empty());
  }
}

}  // namespace resdoc_test
}  // namespace vx
