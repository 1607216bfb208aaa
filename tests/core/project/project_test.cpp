/*
 * Covers project files and the sessions kept for them: finding and parsing a manifest, writing the
 * template for a new one, splitting a command line, naming session files, and migrating or pruning
 * those in the config folder. The fixture gives each test a temporary folder with projects beside
 * a cfg folder, so manifests and sessions can be created, lost or damaged freely. Sessions are
 * tied to their project by a file name computed from the manifest's path, so migration and pruning
 * are checked by computing that name again and comparing it with the folder's content.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "base/text.h"
#include "core/project/project.h"
#include "core/session/session.h"
#include "base/toml/tomlget.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/platform.h"

namespace vx {
namespace project_test {

// cfg_ is just a path at first; the folder comes into being when something is written below it.
class Projects : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vxproj.XXXXXX";
    dir_ = mkdtemp(tmpl);
    cfg_ = dir_ + "/cfg";
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  // Writes a file below the temporary folder, creating the folders on its way, and returns the
  // full path for use as a manifest path.
  std::string Put(const std::string& rel, const std::string& text) {
    const std::string p = dir_ + "/" + rel;
    const size_t slash = p.rfind('/');
    EXPECT_TRUE(CreateDirAll(p.substr(0, slash)).Ok());
    EXPECT_TRUE(WriteAtomic(p, text).Ok());
    return p;
  }
  std::string dir_, cfg_;
};

TEST_F(Projects, LoadsTargetsInFileOrderAndRefusesTwoProjectFiles) {
  const std::string p = Put("app/project.toml",
                            "[package]\nname = 'app'\n[target.b]\nmain = 'b.vexa'\nsubsystem = 'gui'\n[target.a]\nmain = '..\\shared\\m.vexa'\n"
                            "[target.c]\n[run]\ncommand_line = '-v'\n");
  auto proj = LoadProject(p);
  ASSERT_TRUE(proj.Ok()) << U8(proj.Failure());
  EXPECT_EQ(proj.Value().name, u"app");
  // Targets keep the order of the file, b before a, and a target without main is still listed with
  // empty fields.
  EXPECT_EQ(proj.Value().targets,
            (std::vector<ProjectTarget>{{u"b", u"b.vexa", u"gui"}, {u"a", u"..\\shared\\m.vexa", u""}, {u"c", u"", u""}}));
  EXPECT_EQ(proj.Value().command_line, u"-v");
  // Target names are matched with regard to case.
  EXPECT_EQ(TargetIndex(proj.Value(), u"B"), -1);
  // The main file is joined to the project's folder with its backslashes turned into slashes; the
  // ".." stays unresolved.
  EXPECT_EQ(TargetMainFile(proj.Value(), u"a"), dir_ + "/app/../shared/m.vexa");
  EXPECT_EQ(TargetMainFile(proj.Value(), u"c"), "");
  EXPECT_EQ(FindProjectFile(dir_ + "/app"), p);
  // From here on the folder holds both names. Loading fails whichever of the two is asked for,
  // while FindProjectFile still answers with project.toml.
  Put("app/vexa.toml", "");
  EXPECT_EQ(LoadProject(p).Failure(), U16(dir_ + "/app: both project.toml and vexa.toml -- keep one of the two"));
  // Compares just the folder at the start of the message: the length of dir_ plus four for "/app".
  EXPECT_EQ(LoadProject(dir_ + "/app/vexa.toml").Failure().substr(0, dir_.size() + 4), U16(dir_ + "/app"));
  EXPECT_EQ(FindProjectFile(dir_ + "/app"), p);
  EXPECT_EQ(LoadProject(dir_ + "/none/project.toml").Failure(), u"project.toml: no such file or directory");
  EXPECT_EQ(ParseProject(u"[x", "/p/vexa.toml").Failure().substr(0, 17), u"vexa.toml: line 1");
  EXPECT_TRUE(IsProjectFileName("/p/vexa.toml"));
  // The whole name has to match, case included.
  EXPECT_FALSE(IsProjectFileName("/p/Project.TOML"));
  EXPECT_FALSE(IsProjectFileName("/p/project.toml.bak"));
}

TEST(NewProject, TemplateLinesUpItsComments) {
  const std::u16string t = NewProjectToml(u"Hello", u"main", u"main.vexa");
  EXPECT_EQ(t,
            u"[package]\n"
            u"name = 'Hello'\n"
            u"version = '0.1.0'\n"
            u"\n"
            u"[dependencies]\n"
            u"# another package's folder; its modules are then #import-ed by its name:\n"
            u"# ui = { path = '../ui' }\n"
            u"\n"
            u"[target.main]\n"
            u"main = 'main.vexa'\n"
            u"# subsystem = 'console'                   # 'console' or 'gui' (Windows)\n"
            u"# output = 'bin/main'                     # Output file name; else out/main\n"
            u"# options = ['-w', 'all']                 # Compiler switches, after the build configuration's\n"
            u"# copy_to = ['dist']                      # Copy output to, after each build\n"
            u"\n"
            u"# Create resource file and manifest (Windows):\n"
            u"# [target.main.windows]\n"
            u"# resources = ['main.rc']\n"
            u"\n"
            u"[run]\n"
            u"# how vxEdit runs the program; vexa skips this table:\n"
            u"# command_line = '-v'                     # its arguments (Project Options, Run Arguments)\n");
  // The commented hints must not keep the template from being valid TOML.
  EXPECT_TRUE(ParseToml(U8(t)).Ok());
  // Characters that do not fit a bare key become underscores, and an empty target name turns into
  // main.
  EXPECT_NE(NewProjectToml(u"x", u"my app!", u"m.vexa").find(u"[target.my_app_]\n"), std::u16string::npos);
  EXPECT_NE(NewProjectToml(u"x", u"", u"m.vexa").find(u"[target.main]\n"), std::u16string::npos);
  // A single-quoted TOML string cannot hold a single quote, so the writer changes to double
  // quotes.
  EXPECT_NE(NewProjectToml(u"o'k", u"m", u"m.vexa").find(u"name = \"o'k\"\n"), std::u16string::npos);
  // Hints start after 42 characters. With 25 letters the setting takes 16 + 25 + 1 = 42, so no
  // padding is left and the hint follows at once.
  EXPECT_NE(NewProjectToml(u"x", u"abcdefghijklmnopqrstuvwxy", u"m").find(u"xy'# Output file name"),
            std::u16string::npos);
  // A folder named My Tool: the build writes out/my_tool, as vexa reads
  // the target's table name in lower case; the hint names that file.
  EXPECT_NE(NewProjectToml(u"My Tool", u"My Tool", u"main.vexa")
                .find(u"# output = 'bin/My_Tool'                  # Output file name; else out/my_tool\n"),
            std::u16string::npos);
  // A library target: the build writes a library file, not a program, and
  // the hint names that file.
  struct {
    const char16_t* kind;
    const char16_t* line;
  } kinds[] = {
      {u"dll", u"# output = 'bin/libMy_Lib.so'             # Output file name; else out/libmy_lib.so\n"},
      {u"lib", u"# output = 'bin/libMy_Lib.a'              # Output file name; else out/libmy_lib.a\n"},
  };
  // The suggested path keeps the case of the target name, while the name after "else" is in lower
  // case.
  for (const auto& k : kinds) {
    SCOPED_TRACE(U8(k.kind));
    EXPECT_NE(NewProjectToml(u"x", u"My Lib", u"My Lib.vexa", k.kind).find(k.line), std::u16string::npos)
        << U8(NewProjectToml(u"x", u"My Lib", u"My Lib.vexa", k.kind));
  }
}

TEST(CommandLines, SplitByTheWindowsRules) {
  // Two backslashes before a quote give one backslash, and the quote still opens a quoted part; a
  // single one makes the quote a plain character. Backslashes elsewhere stay as they are. A pair
  // of quotes alone is an empty argument, and blanks alone give none.
  struct {
    const char16_t* in;
    std::vector<std::u16string> out;
  } cases[] = {
      {u"a \"b c\" d", {u"a", u"b c", u"d"}},
      {u"\\\\\"x y\"", {u"\\x y"}},
      {u"a\\\"b", {u"a\"b"}},
      {u"a\\b\\\\c", {u"a\\b\\\\c"}},
      {u"\"open to the end", {u"open to the end"}},
      {u"a \"\" b", {u"a", u"", u"b"}},
      {u"   \t ", {}},
      {u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.in), c.out) << U8(c.in);
}

TEST_F(Projects, SessionNamesAreStableAndDistinct) {
  // The stem is the folder's name, a dash and eight hex digits of the FNV-1a hash of the whole
  // path.
  EXPECT_EQ(ProjectSessionStem("/work/Hello/project.toml"),
            "Hello-" + [] {
              char hex[9];
              std::snprintf(hex, sizeof hex, "%08x", Fnv1a32("/work/Hello/project.toml"));
              return std::string(hex);
            }());
  // Folder names may be equal or differ just in case; the hash of the path keeps the sessions
  // apart.
  EXPECT_NE(ProjectSessionStem("/a/Hello/project.toml"), ProjectSessionStem("/b/Hello/project.toml"));
  EXPECT_NE(ProjectSessionStem("/w/Hello/project.toml"), ProjectSessionStem("/w/hello/project.toml"));
  // A character outside ASCII becomes one underscore, however many bytes it takes: é has two in
  // UTF-8, the characters of the next line three each.
  EXPECT_EQ(ProjectSessionStem("/w/\u00e9t\u00e9/project.toml").substr(0, 4), "_t_-");
  EXPECT_EQ(ProjectSessionStem("/w/\u4e2d\u6587/project.toml").substr(0, 3), "__-");
  // At the root there is no folder name, and the stem falls back to "project".
  EXPECT_EQ(ProjectSessionStem("/project.toml").substr(0, 8), "project-");
  // A fixed path gives a fixed name: the FNV-1a of "/p/demo/project.toml".
  const std::string path = ProjectSessionPath(cfg_, "/p/demo/project.toml");
  // The digits are written out because a different hash would leave the session files users
  // already have unfound.
  EXPECT_EQ(path, cfg_ + "/projects/demo-" + "0a3065dc" + ".session.toml");
}

// The session of a project in a folder whose name is not UTF-8 names the
// project by its bytes: the start's pruning finds the project there and
// keeps its session, where the name with U+FFFD named no file.
TEST_F(Projects, PruningKeepsTheSessionOfAProjectWhoseNameIsNotUtf8) {
  const std::string manifest = Put("\xe9t\xe9/project.toml", "[package]\nname = 'app'\n");
  // Differs from the project's folder only in a byte that is not UTF-8.
  const std::string gone = dir_ + "/\xe8t\xe9/project.toml";
  // Both folder names would look alike with U+FFFD in place of the bad bytes, so the file names
  // have to come from the bytes.
  EXPECT_NE(ProjectSessionPath(cfg_, manifest), ProjectSessionPath(cfg_, gone));
  for (const std::string& project : {manifest, gone}) {
    Session s;
    // Written for both paths, although the second project was not created; its session is the one
    // that pruning has to remove.
    s.project = PathFromNative(project);
    ASSERT_TRUE(SaveSession(ProjectSessionPath(cfg_, project), s).Ok());
  }
  EXPECT_EQ(PruneProjectSessions(cfg_), 1);
  auto list = ListDirectory(cfg_ + "/projects").Value();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(cfg_ + "/projects/" + list[0].name, ProjectSessionPath(cfg_, manifest));
}

TEST_F(Projects, MigrationAndPruning) {
  const std::string manifest = Put("app/project.toml", "# mine\n[package]\nname = 'app'\n");
  Put("cfg/projects/old1.toml", "manifest = '" + manifest + "'\nbuild = 'Release'\ntarget = 'app'\ncommand_line = '-x \"a b\"'\n");
  Put("cfg/projects/old2.TOML", "manifest = '" + dir_ + "/gone/project.toml'\n");
  Put("cfg/projects/broken.toml", "= =");
  Put("cfg/projects/stale.session.toml", "[session]\nproject = '" + dir_ + "/gone/project.toml'\n");
  Put("cfg/projects/bad.session.toml", "[[[");
  // Counts the sessions moved, and old1 alone names a project that exists. The entry with a lost
  // project, despite its upper-case extension, and the unreadable one are cleared away too,
  // without being counted.
  EXPECT_EQ(MigrateOldProjectSessions(cfg_), 1);
  auto list = ListDirectory(cfg_ + "/projects").Value();
  EXPECT_EQ(list.size(), 3u);  // the new session file and the two session files that were there
  auto s = LoadSession(ProjectSessionPath(cfg_, manifest));
  ASSERT_TRUE(s.Ok());
  EXPECT_EQ(s.Value().project, U16(manifest));
  // The build name is stored in lower case, whatever the old file had.
  EXPECT_EQ(s.Value().build, u"release");
  EXPECT_EQ(s.Value().target, u"app");
  // The command line moves into the project file, not the session: a run table is appended and the
  // text before it, comment included, stays.
  EXPECT_EQ(ReadFileBytes(manifest).Value(),
            "# mine\n[package]\nname = 'app'\n\n[run]\ncommand_line = '-x \"a b\"'\n");
  // Two go: the session whose project is gone and the one that cannot be parsed.
  EXPECT_EQ(PruneProjectSessions(cfg_), 2);
  list = ListDirectory(cfg_ + "/projects").Value();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(cfg_ + "/projects/" + list[0].name, ProjectSessionPath(cfg_, manifest));
  // A config folder that does not exist counts as nothing to do.
  EXPECT_EQ(MigrateOldProjectSessions(dir_ + "/nothing"), 0);
  EXPECT_EQ(PruneProjectSessions(dir_ + "/nothing"), 0);
}

// An old per-project file's command line is not carried into a project
// file whose run table is spelt with quotes: a second [run] would leave a
// file no build can read. The file stays byte for byte; the session moves.
TEST_F(Projects, MigrationLeavesAProjectFileItCouldOnlyBreak) {
  // In TOML the quoted and spaced header names the same table as [run].
  const std::string text = "[package]\nname = 'app'\n\n[ \"run\" ]\nother = 1\n";
  const std::string manifest = Put("app/project.toml", text);
  Put("cfg/projects/old.toml", "manifest = '" + manifest + "'\nbuild = 'Debug'\ncommand_line = '-x'\n");
  // Still counted as moved, although the command line was not written to the project file.
  EXPECT_EQ(MigrateOldProjectSessions(cfg_), 1);
  EXPECT_EQ(ReadFileBytes(manifest).Value(), text);
  auto s = LoadSession(ProjectSessionPath(cfg_, manifest));
  ASSERT_TRUE(s.Ok());
  EXPECT_EQ(s.Value().build, u"debug");
}

}  // namespace project_test
}  // namespace vx
