/*
 * Checks the path helpers against exact expected strings, then module naming, then the listing of
 * a directory's sources. The early tests are tables or single calls on literal paths, which need
 * not exist on disk. Expected absolute paths are built from the current directory at run time, so
 * the tests can start anywhere. The last test creates its own scratch directory under /tmp and
 * removes it at the end.
 */
#include "src/base/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host.h"
#include "src/driver/modresolve/packages.h"

namespace vexa {
namespace paths_test {

TEST(PathTest, NormalizePath) {
  // A leading ".." in a relative path has nothing to cancel, so "../../a/.." keeps "../..", while
  // ".." above the root is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"a/b/../c", "a/c"},   {"/../a", "/a"},   {"../../a/..", "../.."}, {"", "."},
      {"./", "."},           {"//server/share", "/server/share"},        {"a//b/./c/", "a/b/c"},
      {"/", "/"},            {"/..", "/"},      {"C:", "C:"},
      // A backslash is an ordinary file-name character on this host.
      {"a\\b", "a\\b"},      {"C:\\x\\.\\y\\", "C:\\x\\.\\y\\"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(NormalizePath(in), out) << in;
}

TEST(PathTest, JoinParentWithinRelative) {
  EXPECT_EQ(JoinPath(".", "x/./y"), "x/y");
  EXPECT_EQ(JoinPath("", "x"), "x");
  EXPECT_EQ(JoinPath("a", "../b"), "b");
  EXPECT_EQ(JoinPath("a", "/b"), "/b");  // an absolute name stays absolute
  EXPECT_EQ(JoinPath("/usr", "lib"), "/usr/lib");
  EXPECT_EQ(AbsolutePath("/abs/./x"), "/abs/x");
  EXPECT_EQ(AbsolutePath("rel/x"), JoinPath(vx::CurrentDirectory(), "rel/x"));
  // A colon does not make a path absolute, so "x:y" is joined like any relative name.
  EXPECT_EQ(AbsolutePath("x:y"), JoinPath(vx::CurrentDirectory(), "x:y"));
  const std::pair<const char*, const char*> parents[] = {{"a", "."}, {"/a", "/"}, {"/", "/"}, {"a/b/", "a"}, {"/x/y/z", "/x/y"}};
  for (auto [in, out] : parents) EXPECT_EQ(ParentDir(in), out) << in;
  struct Within {
    const char* path;
    const char* dir;
    bool within;
  };
  // Containment goes by whole components and exact case: "src2" shares only characters with "src".
  // A directory contains itself, and "." holds relative paths that do not climb out.
  const Within within[] = {
      {"src/lib", "src", true}, {"src", "src", true},  {"src2", "src", false}, {"Src/Lib", "src", false},
      {"a/b", ".", true},       {".", ".", true},      {"../a", ".", false},   {"..", ".", false},
      {"/a", ".", false},       {"/a/b", "/", true},   {"/a", "/a", true},
  };
  for (const Within& w : within) EXPECT_EQ(PathIsWithin(w.path, w.dir), w.within) << w.path << " in " << w.dir;
  EXPECT_EQ(PathRelativeTo("src/lib/x", "src"), "lib/x");
  EXPECT_EQ(PathRelativeTo("src", "src"), "");
  EXPECT_EQ(PathRelativeTo(".", "."), "");
  EXPECT_EQ(PathRelativeTo("a/b", "."), "a/b");
  EXPECT_EQ(PathRelativeTo("/a/b", "/"), "a/b");
}

TEST(PathTest, ModuleKeysAndTestFiles) {
  EXPECT_EQ(ModuleKey("Std", "Containers/Array"), "std.containers.array");
  EXPECT_EQ(ModuleKey("main", ""), "main");
  EXPECT_EQ(StripPackagePrefix("std", "std.containers.array"), "containers.array");
  // With no dot after the package name there is nothing to strip, so the key comes back whole.
  EXPECT_EQ(StripPackagePrefix("sdl3", "sdl3"), "sdl3");
  for (const char* yes : {"Foo_TEST.Vexa", "x_test.bas", "dir/a_test.vexa"}) EXPECT_TRUE(IsTestFileName(yes)) << yes;
  for (const char* no : {"test.vexa", "x_test.vexa.bak"}) EXPECT_FALSE(IsTestFileName(no)) << no;
}

TEST(PathTest, ListModuleSources) {
  // mkdtemp fills in the X's in place, so this must be a writable array.
  char tmpl[] = "/tmp/vexa-mods-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  for (const char* f : {"b.vexa", "A.bas", "a_test.vexa", "c.txt"}) {
    std::string p = dir + "/" + f;
    FILE* fp = std::fopen(p.c_str(), "w");
    std::fclose(fp);
  }
  std::string sub = dir + "/d.vexa";
  mkdir(sub.c_str(), 0755);
  // Neither this link nor the directory d.vexa is expected below, although both names have a
  // source extension.
  std::string link = dir + "/l.vexa";
  (void)symlink((dir + "/b.vexa").c_str(), link.c_str());
  std::vector<std::string> without, with;
  ListModuleSources(dir, without, false);
  ListModuleSources(dir, with, true);
  // Order counts too: b.vexa was created first but must come second.
  EXPECT_EQ(without, (std::vector<std::string>{"A.bas", "b.vexa"}));
  EXPECT_EQ(with, (std::vector<std::string>{"A.bas", "a_test.vexa", "b.vexa"}));
  std::vector<std::string> none;
  ListModuleSources(dir + "/missing", none, true);
  EXPECT_TRUE(none.empty());
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace paths_test
}  // namespace vexa
