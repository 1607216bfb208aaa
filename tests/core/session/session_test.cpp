/*
 * Checks how a session is written to TOML and read back, and how file paths are made relative to a
 * project folder and resolved again. The fixture gives each of its tests a temporary configuration
 * folder; tests of reading alone pass text straight through Parse, while the others go through
 * SaveSession and LoadSession on disk. Reading is lenient with values and strict with syntax: a
 * value out of range falls back, but malformed TOML fails the load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "base/text.h"
#include "core/session/session.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/platform.h"

namespace vx {
namespace session_session_test {

// Points XDG_CONFIG_HOME at a fresh folder for the length of one test, so that AppConfigDir leads
// there and not to the user's own configuration.
class SessionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/vxsess.XXXXXX";
    dir_ = mkdtemp(tmpl);
    // Kept apart from the value, because a string alone cannot tell an unset variable from an
    // empty one; TearDown needs the difference.
    hadXdg_ = std::getenv("XDG_CONFIG_HOME") != nullptr;
    xdg_ = GetEnvVar("XDG_CONFIG_HOME");
    SetEnv("XDG_CONFIG_HOME", dir_);
  }
  void TearDown() override {
    SetEnv("XDG_CONFIG_HOME", xdg_, !hadXdg_);
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // Text that does not parse marks the test as failed and yields a default Session, so the caller
  // can go on comparing fields.
  Session Parse(const std::string& text) {
    auto doc = ParseToml(text);
    EXPECT_TRUE(doc.Ok());
    return doc.Ok() ? ParseSession(doc.Value()) : Session();
  }
  std::string dir_, xdg_;
  bool hadXdg_ = false;
};

TEST_F(SessionFiles, SessionFileBytes) {
  Session s;
  s.active = u"/p/main.vexa";
  s.split = 1;
  s.split_ratio = 0.7;
  s.build = u"Debug";
  s.recent = {u"/p/main.vexa", u"/q/it's.vexa"};
  s.x = 10;
  s.y = 20;
  s.width = 1200;
  s.height = 800;
  s.output_height = 200;
  s.designer.toolbox_cx = 180;
  SessionFile f;
  f.path = u"/p/main.vexa";
  f.position = 42;
  f.bookmarks = {3, 7};
  s.files.push_back(f);
  const std::string path = AppConfigDir().Value() + "/session.toml";
  ASSERT_TRUE(SaveSession(path, s).Ok());
  // The whole file is compared, so key order, blank lines and quoting are all fixed. A path
  // holding an apostrophe gets double quotes, since a single-quoted TOML string cannot contain
  // one.
  EXPECT_EQ(ReadFileBytes(path).Value(),
            "version = 1\n"
            "\n[session]\nactive = '/p/main.vexa'\nsplit = 'vertical'\nsplit_ratio = 0.7\npane2 = ''\nbuild = 'Debug'\n"
            "\n[recent]\nfiles = ['/p/main.vexa', \"/q/it's.vexa\"]\n"
            "\n[window]\nx = 10\ny = 20\nwidth = 1200\nheight = 800\nmaximized = false\noutput_height = 200\n"
            "\n[designer]\ntoolbox_float = false\ntoolbox_x = 0\ntoolbox_y = 0\ntoolbox_w = 0\ntoolbox_h = 0\n"
            "properties_float = false\nproperties_x = 0\nproperties_y = 0\nproperties_w = 0\nproperties_h = 0\n"
            "toolbox_cx = 180\nproperties_cx = 0\ntoolbox_split = 0\nproperties_split = 0\n"
            "\n[[files]]\npath = '/p/main.vexa'\nopen = true\nfirst_line = 0\nposition = 42\nbookmarks = [3, 7]\n"
            "breakpoints = []\nfolds = []\n");
  auto back = LoadSession(path);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value(), s);
}

TEST_F(SessionFiles, MissingFileGivesDefaultsAndBrokenFileFails) {
  auto missing = LoadSession(dir_ + "/none.toml");
  ASSERT_TRUE(missing.Ok());
  EXPECT_EQ(missing.Value(), Session());
  // The section header is never closed; the failure has to begin with the line it was found on.
  ASSERT_TRUE(WriteAtomic(dir_ + "/bad.toml", "[session\n").Ok());
  auto bad = LoadSession(dir_ + "/bad.toml");
  ASSERT_TRUE(bad.IsFailed());
  EXPECT_EQ(bad.Failure().substr(0, 7), u"line 1,");
  // A folder that cannot be made is reported.
  ASSERT_TRUE(WriteAtomic(dir_ + "/f", "x").Ok());
  EXPECT_TRUE(SaveSession(dir_ + "/f/sub/session.toml", Session()).IsFailed());
}

TEST_F(SessionFiles, ReadingAppliesTheLimits) {
  // A ratio outside the limits is replaced by 0.5, not moved to the nearest limit: 0.95 does not
  // become the largest allowed value.
  EXPECT_EQ(Parse("[session]\nsplit_ratio = 0.95\n").split_ratio, 0.5);
  EXPECT_EQ(Parse("[session]\nsplit_ratio = 0.05\n").split_ratio, 0.5);
  EXPECT_EQ(Parse("[session]\nsplit_ratio = 0.7\n").split_ratio, 0.7);
  EXPECT_EQ(Parse("[session]\nsplit_ratio = 1\n").split_ratio, 0.5);
  EXPECT_EQ(Parse("[session]\nsplit = 'Vertical'\n").split, 1);
  Session diag = Parse("[session]\nsplit = 'diagonal'\n");
  EXPECT_EQ(diag.split, 0);
  EXPECT_NE(SessionToText(diag).Value().find("split = 'none'"), std::string::npos);
  // Width and height stand or fall together: 199 is too narrow, so the acceptable 600 is dropped
  // too, and a session without window values writes no [window] section.
  Session narrow = Parse("[window]\nwidth = 199\nheight = 600\n");
  EXPECT_EQ(narrow.width, 0);
  EXPECT_EQ(narrow.height, 0);
  EXPECT_EQ(SessionToText(narrow).Value().find("[window]"), std::string::npos);
  // Both limits are inclusive: 60 and 4000 are kept, while 59 gives 0.
  EXPECT_EQ(Parse("[window]\noutput_height = 60\n").output_height, 60);
  EXPECT_EQ(Parse("[window]\noutput_height = 4000\n").output_height, 4000);
  EXPECT_EQ(Parse("[window]\noutput_height = 59\n").output_height, 0);
  EXPECT_EQ(Parse("[window]\nexplorer_width = 4001\n").explorer_width, 0);
  Session out = Parse("[window]\noutput_w = 50\noutput_h = 49\n");
  EXPECT_EQ(out.output_w, 0);
  EXPECT_EQ(out.output_h, 0);
  // The first table has no path and is skipped along with its open = false, so files[0] is 'a'
  // with default values. In 'b' the text among the bookmarks is left out and its neighbours stay.
  // 4294967297 is 2^32 + 1, which comes back as 1 in the field.
  Session files = Parse("[[files]]\nopen = false\n[[files]]\npath = 'a'\n[[files]]\npath = 'b'\nbookmarks = [3, 'x', 7]\n"
                        "first_line = 4294967297\n");
  ASSERT_EQ(files.files.size(), 2u);
  EXPECT_TRUE(files.files[0].open);
  EXPECT_EQ(files.files[0].position, 0);
  EXPECT_EQ(files.files[1].bookmarks, (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(files.files[1].first_line, 1);
  const std::string text = SessionToText(Session()).Value();
  EXPECT_EQ(text.find("target"), std::string::npos);
  EXPECT_EQ(text.find("project"), std::string::npos);
  EXPECT_EQ(text.find("[recent]"), std::string::npos);
}

// A file name that is not UTF-8 (Latin-1 bytes from an old archive) is
// kept as its bytes wherever the session names a file, so that the next
// start reopens it; the readable text beside them stays valid UTF-8, and
// a name that is UTF-8 gets no second form.
TEST_F(SessionFiles, NamesThatAreNotUtf8KeepTheirBytes) {
  const std::u16string latin = PathFromNative("/p/caf\xe9.vexa");
  // The bytes of the path above, two hex digits each; e9 is the one that is not UTF-8.
  const std::string hex = "2f702f636166e92e76657861";
  Session s;
  s.active = latin;
  s.pane2 = latin;
  s.project = PathFromNative("/p/\xe9t\xe9/project.toml");
  // One such name is enough for file_bytes to list every recent file, the plain one included, so
  // that both arrays have the same length.
  s.recent = {u"/p/main.vexa", latin};
  SessionFile plain, named;
  plain.path = u"/p/main.vexa";
  named.path = latin;
  s.files = {plain, named};
  const std::string path = AppConfigDir().Value() + "/session.toml";
  ASSERT_TRUE(SaveSession(path, s).Ok());
  const std::string text = ReadFileBytes(path).Value();
  EXPECT_TRUE(IsValidUtf8(text));
  const std::string shown = "/p/caf\xef\xbf\xbd.vexa";  // U+FFFD for the byte
  // The line breaks around each fragment tie it to whole lines: path followed directly by open
  // shows that the plain file has no path_bytes.
  for (const std::string& line : std::vector<std::string>{
           "\nactive = '" + shown + "'\n", "\nactive_bytes = '" + hex + "'\n", "\npane2_bytes = '" + hex + "'\n",
        std::string("\nproject_bytes = '2f702fe974e92f70726f6a6563742e746f6d6c'\n"),
        "\nfiles = ['/p/main.vexa', '" + shown + "']\nfile_bytes = ['2f702f6d61696e2e76657861', '" + hex + "']\n",
        std::string("\n[[files]]\npath = '/p/main.vexa'\nopen = true\n"),
        "\n[[files]]\npath = '" + shown + "'\npath_bytes = '" + hex + "'\nopen = true\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  auto back = LoadSession(path);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value(), s);
  EXPECT_EQ(U8(back.Value().files[1].path), "/p/caf\xe9.vexa");

  // Bytes that do not read as a name leave the readable text as it is.
  const Session odd = Parse("[session]\nactive = '/a'\nactive_bytes = '2f6'\n[recent]\nfiles = ['/a', '/b']\n"
                            "file_bytes = ['2f61']\n[[files]]\npath = '/c'\npath_bytes = '2f00'\n");
  // Three unusable forms: '2f6' has an odd number of digits, file_bytes has one item for two
  // names, and '2f00' holds a zero byte.
  EXPECT_EQ(odd.active, u"/a");
  EXPECT_EQ(odd.recent, (std::vector<std::u16string>{u"/a", u"/b"}));
  ASSERT_EQ(odd.files.size(), 1u);
  EXPECT_EQ(odd.files[0].path, u"/c");
}

// A project's files are stored relative to its folder, bytes and all.
TEST(SessionPaths, ANameThatIsNotUtf8StaysItselfRelativeToTheProject) {
  const std::u16string file = PathFromNative("/p/src/caf\xe9.vexa");
  const std::u16string rel = RelativeSessionPath(u"/p", file);
  EXPECT_EQ(U8(rel), "src/caf\xe9.vexa");
  EXPECT_EQ(ResolveSessionPath(u"/p", rel), file);
  const std::u16string folder = PathFromNative("/\xe9t\xe9");
  EXPECT_EQ(ResolveSessionPath(folder, u"a.vexa"), PathFromNative("/\xe9t\xe9/a.vexa"));
}

TEST(SessionPaths, RelativeInsideTheProjectAbsoluteElsewhere) {
  EXPECT_EQ(RelativeSessionPath(u"/p", u"/p/src/a.vexa"), u"src/a.vexa");
  EXPECT_EQ(RelativeSessionPath(u"/p", u"/q/b.vexa"), u"/q/b.vexa");
  EXPECT_EQ(RelativeSessionPath(u"", u"/q/b.vexa"), u"/q/b.vexa");
  // The project folder itself stays absolute; made relative it would leave an empty path.
  EXPECT_EQ(RelativeSessionPath(u"/p", u"/p"), u"/p");
  EXPECT_EQ(ResolveSessionPath(u"/p", u"src/a.vexa"), u"/p/src/a.vexa");
  EXPECT_EQ(ResolveSessionPath(u"/p/", u"src//a.vexa"), u"/p/src/a.vexa");
  EXPECT_EQ(ResolveSessionPath(u"/p", u"/abs/a.vexa"), u"/abs/a.vexa");
}

}  // namespace session_session_test
}  // namespace vx
