/*
 * Runs the reading of project manifests, the resolving of import paths to module folders and the
 * copying of run-time libraries against real files. The fixture gives each test a temporary folder
 * and a fresh compiler context, and places the toolchain folder inside the temporary one. Tests
 * write files by relative path, call the package functions with the context, and collect the
 * reported diagnostics through Messages, which also resets the error state. Registered packages,
 * loaded sources and options stay in the context for the length of a test, so the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "src/run/context.h"
#include "src/base/diag_catalogue.h"
#include "src/driver/modresolve/packages.h"
#include "src/base/paths.h"
#include "src/driver/modresolve/project.h"
#include "tests/support/tools.h"

namespace vexa {
namespace packages_test {

class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the template must be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/vexa-pkg-XXXXXX";
    root_ = mkdtemp(tmpl);
    c_ = std::make_unique<CompilerContext>();
    InitCompilerContext(*c_);
    // Held diagnostics stay in the pending list, which is where Messages looks for them.
    c_->diagnostics.holdOutput = true;
    // This folder is not created here. Tests that need toolchain modules make them with Dir, so
    // results do not depend on a toolchain installed on the machine.
    c_->options.modules.packageDir = root_ + "/toolchain";
  }
  void TearDown() override {
    // This releases what the context holds; the object itself is deleted later, when c_ goes away
    // with the fixture.
    FreeCompilerContext(*c_);
    (void)std::system(("rm -rf '" + root_ + "'").c_str());
  }
  // Creates the folder with any missing parents and returns its absolute path; an existing folder
  // is no error. The name goes into a single-quoted shell word, so it must not contain a single
  // quote.
  std::string Dir(const std::string& rel) {
    std::string p = root_ + "/" + rel;
    (void)std::system(("mkdir -p '" + p + "'").c_str());
    return p;
  }
  // Writes a file below the test folder, creating its parent folders first, and returns the
  // absolute path. An existing file is replaced.
  std::string Write(const std::string& rel, const std::string& text, mode_t mode = 0644) {
    std::string p = root_ + "/" + rel;
    Dir(ParentDir(rel));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the mode is set and before a caller reads the file. Binary mode keeps the CR LF line ends
    // that some manifests below contain.
    std::ofstream(p, std::ios::binary) << text;
    // Set explicitly because the mode of a newly created file is cut down by the umask: 0666 would
    // usually arrive as 0644, and the test of files that others may change needs the real value.
    chmod(p.c_str(), mode);
    return p;
  }
  // Hands over the diagnostics reported since the last call, each as its id, a blank and the
  // message, and then clears them. Tests that provoke several refusals in turn rely on this to
  // compare one step at a time.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const Diagnostic& d : c_->diagnostics.pending) out.push_back(DiagIdText(d.row) + " " + d.message);
    c_->diagnostics.pending.clear();
    c_->diagnostics.errorCount = 0;  // each case starts below the error limit
    // Cleared together with the count, so that a stop caused by one case does not carry over into
    // the next.
    c_->diagnostics.stopped = false;
    return out;
  }
  // Writes the file anew and puts back its earlier time, as two writes
  // within a coarse file system's time step (a second on some) leave it.
  void RewriteKeepingTime(const std::string& rel, const std::string& text) {
    const std::string p = root_ + "/" + rel;
    struct stat before {};
    // A fatal check in a helper leaves only the helper, not the test that called it; the test goes
    // on and is marked as failed.
    ASSERT_EQ(stat(p.c_str(), &before), 0);
    Write(rel, text);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Only the access and modification times can be put back. The file's change time is not
    // settable by this call and moves on. The path is absolute, so AT_FDCWD plays no part.
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
  }
  // Replaces p/vexa.toml with the text and reads it through its folder, which is what
  // ReadProjectManifest takes. Relative paths in such a manifest therefore start from p.
  bool Read(const std::string& text, ProjectManifest& m) {
    Write("p/vexa.toml", text);
    return ReadProjectManifest(*c_, root_ + "/p", m);
  }
  // Absolute path without a slash at the end; the expected paths and messages are built by
  // appending to it.
  std::string root_;
  std::unique_ptr<CompilerContext> c_;
};

TEST_F(PackageTest, ManifestLinesAreCheckedOneByOne) {
  // One manifest text with the result of reading it. A list of several reasons means that the
  // reader goes on after an error and reports them in the order of the file.
  struct Case {
    std::string text;
    bool ok;
    std::vector<std::string> reasons;  // after "<path>(<line>): " or "<path>: "
  };
  const Case cases[] = {
      {"[package]\nname = \"MyLib\"\n", true, {}},
      // As a Windows editor saves it: a byte-order mark and CR LF line ends.
      {"\xEF\xBB\xBF[package]\r\nname = \"MyLib\"\r\n", true, {}},
      {"\xEF\xBB\xBFname = \"x\"\r\n[package]\r\nname = \"x\"\r\n", false, {"(1): 'name' is outside any table"}},
      {"[package]\nversion = \"1\"\n", false, {": [package] name is required"}},
      {"name = \"x\"\n[package]\nname = \"x\"\n", false, {"(1): 'name' is outside any table"}},
      {"[package]\nname = \"x\"\n[run]\nthis is = not toml\n", true, {}},
      {"[package]\nname = \"x\"\nversion = 1.5\n", false,
       {"(3): '1.5' is not a value vexa reads (floats and dates are not in the subset)"}},
      {"[package]\nname = \"x\" # fine\nlicense = \"MIT\" junk\n", false, {"(3): text after the value of 'license'"}},
      {"[package]\nname = \"x\"\n[profile.dev]\nopt = 4\n[profile.b]\nopt = true\nerrors = \"\"\n[profile.c]\nerrors = \"eh\"\n"
       "opt = \"s\"\n",
       false,
       {"(4): 'opt' in [profile.dev] is one of 0|1|2|3, not '4'", "(6): 'opt' in [profile.b] is an integer",
        "(9): 'errors' in [profile.c] is one of |e|ex|exx, not 'eh'"}},
      // TOML gives a table and a key of a table once: the second would
      // quietly change what the first said. Its keys are not read again.
      {"[package]\nname = \"x\"\n[target.app]\nmain = \"a.vexa\"\n[target.App]\nmain = \"b.vexa\"\n"
       "[target.app.windows]\nresources = [\"a.rc\"]\n[run]\nx = 1\nx = 2\n[target.app.windows]\n",
       false,
       {"(5): [target.app] is given a second time (first on line 3)",
        "(12): [target.app.windows] is given a second time (first on line 7)"}},
      {"[package]\nname = \"x\"\n[profile.dev]\nopt = 1\nerrors = \"e\"\nopt = 2\n[package]\nname = \"y\"\n", false,
       {"(6): 'opt' in [profile.dev] is given a second time (first on line 4)",
        "(7): [package] is given a second time (first on line 1)"}},
      {"[package]\nname = \"x\"\n[target.App]\nsources = [\"a.vexa\" \"b.vexa\"]\nlibs = []\nresources = [\"\"]\n", false,
       {"(6): an empty string in an array names nothing (the manifest's own directory is \".\")"}},
      {"[package]\nname = \"x\"\n[target.my app]\n", false,
       {"(3): 'my app' is not a name a target or profile may have (letters, digits, '_' and '-')"}},
      {"[package]\nname = \"x\"\n[profile.dev.linux]\n", false, {"(3): unknown table [profile.dev.linux]"}},
      // The keys under a refused header are not read as some other table's:
      // a mistyped [target.<name>] is said once, not as a dependency too.
      {"[package]\nname = \"x\"\n[targt.app]\nmain = \"main.vexa\"\npath = 1\n[target.app.foo]\nmain = \"m\"\n"
       "[target.app]\nmain = 1\n",
       false,
       {"(3): unknown table [targt.app]", "(6): unknown table [target.app.foo]",
        "(9): 'main' in [target.app] is a string"}},
      {"[[package]]\n[package\n[package] x\n[package]\nname = \"x\"\n", false,
       {"(1): arrays of tables are not in the subset vexa reads", "(2): unterminated table header",
        "(3): text after a table header"}},
      {"[package]\nname = \"x\"\n[dependencies]\nlib = \"../lib\"\nother = { version = \"1\" }\nok = { path = \"../ok\", version = \"2\" }\n",
       false,
       {"(4): a dependency is an inline table: lib = { path = \"...\" }", "(5): a dependency needs 'path' in v1"}},
      // An import path begins with the package's name, which must be a name
      // that is no keyword: a dependency named otherwise could never be used.
      {"[package]\nname = \"x\"\n[dependencies]\nPrint = { path = \"../print\" }\nmy-lib = { path = \"../l\" }\n"
       "types = { path = \"../t\" }\n[dependencies.type]\npath = \"../ty\"\n",
       false,
       {"(4): no #import can name the dependency 'Print': 'Print' is a keyword",
        "(5): no #import can name the dependency 'my-lib': a package name begins with a letter and goes on with "
        "letters, digits and '_'",
        "(8): no #import can name the dependency 'type': 'type' is a keyword"}},
      {"[package]\nname = \"x\"\n[vendor.sdl3]\nlinks = [\"static\", \"shared\"]\nruntime = [\"../../etc/passwd\"]\n"
       "[vendor.sdl4]\nruntime = [\"/abs.so\"]\n[vendor.sdl5]\nruntime = [\"bin/SDL3.dll\"]\n",
       false,
       {"(4): 'links' in [vendor.sdl3] holds \"static\" and \"dynamic\", not 'shared'",
        "(5): 'runtime' in [vendor.sdl3] holds paths relative to the module's directory, not '../../etc/passwd'",
        "(7): 'runtime' in [vendor.sdl4] holds paths relative to the module's directory, not '/abs.so'"}},
      {"[package]\nname = \"x\"\n[vendor.sdl3]\nruntime = [\"lib/../../x.so\"]\n", false,
       {"(4): 'runtime' in [vendor.sdl3] holds paths relative to the module's directory, not 'lib/../../x.so'"}},
      {"[package]\nname = \"x\"\n[vendor.Bad Name]\n", false, {"(3): 'bad name' in [vendor.<module>] is not a module path"}},
      {"[package]\nname = \"x\\u0041\\u00e9\"\n", true, {}},
      {"[package]\nname = \"x\"\nlicense = \"abc\\\n", false, {"(3): unterminated string"}},
      {"[package]\nname = \"x\"\nlicense = \"a\\qb\"\n", false, {"(3): unknown escape in a string"}},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that values understood in one case cannot show up in the next.
    ProjectManifest m;
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read(c.text, m), c.ok);
    std::vector<std::string> expected;
    // The reasons share an id and a path, which are added here. A reason starting with '(4): '
    // becomes 'VXA0144 malformed manifest: <root>/p/vexa.toml(4): ' and so on, and one starting
    // with ': ' concerns the file as a whole.
    for (const std::string& r : c.reasons) expected.push_back("VXA0144 malformed manifest: " + root_ + "/p/vexa.toml" + r);
    // Called for accepted manifests as well: it proves that they caused no message, and it empties
    // the list for the next round.
    EXPECT_EQ(Messages(), expected);
  }
  ProjectManifest m;
  ASSERT_TRUE(Read("[package]\nname = \"x\\u0041\\u00e9\"\n", m));
  EXPECT_EQ(m.packageName, "xa?");
  // Blanks around a header's dots, as TOML allows them, name the same table.
  ProjectManifest spaced;
  ASSERT_TRUE(Read("[ package ]\nname = \"x\"\n[ target . App ]\nkind = \"exe\"\n[target .app.\tlinux]\nlibs = [\"m\"]\n", spaced));
  // App and app are one target, since names are lowered, so the two headers yield a single entry.
  EXPECT_EQ(spaced.targetNames, std::vector<std::string>{"app"});
  // A key from a platform table carries the platform after an '@': libs under [target.app.linux]
  // is stored as libs@linux.
  EXPECT_EQ(spaced.targetEntryKeys, (std::vector<std::string>{"kind", "libs@linux"}));
}

TEST_F(PackageTest, ManifestRecordsWhatItUnderstood) {
  ProjectManifest m;
  ASSERT_TRUE(Read("[package]\nname = \"App\"\n[dependencies]\nmylib = { path = \"../mylib\" }\n[dependencies.gfx]\n"
                   "path = \"../gfx\"\n[dependencies.gfx.defines]\nHI = \"1\"\n[defines]\nFOO = \"1\"\n"
                   "[target.app]\nkind = \"exe\"\n[target.app.linux]\nlibs = [\"m\", \"dl\"]\n[target.app.defines]\nX = \"2\"\n"
                   "[vendor.sdl3]\nlinks = [\"static\", \"dynamic\"]\nruntime = [\"SDL3\", \"bin/x.dll\"]\n",
                   m));
  EXPECT_EQ(m.packageName, "app");
  // A dependency may be an inline table or a table of its own, as mylib and gfx show. Both land in
  // the same list, in the order of the file.
  EXPECT_EQ(m.depNames, (std::vector<std::string>{"mylib", "gfx"}));
  // Runs parallel to depNames. The paths are resolved from the manifest's folder: '../mylib' seen
  // from <root>/p is <root>/mylib.
  EXPECT_EQ(m.depPaths, (std::vector<std::string>{root_ + "/mylib", root_ + "/gfx"}));
  // Runs parallel to depDefines: the scope at an index names the dependency that the define at the
  // same index is meant for.
  EXPECT_EQ(m.depDefineScopes, std::vector<std::string>{"gfx"});
  EXPECT_EQ(m.depDefines, std::vector<std::string>{"HI=1"});
  EXPECT_EQ(m.defines, std::vector<std::string>{"FOO=1"});
  // Keys and values are parallel lists again. The array for libs@linux is stored as one string
  // with a line break between its items, and an entry of [target.app.defines] becomes the key
  // define with the value X=2.
  EXPECT_EQ(m.targetEntryKeys, (std::vector<std::string>{"kind", "libs@linux", "define"}));
  EXPECT_EQ(m.targetEntryValues, (std::vector<std::string>{"exe", "m\ndl", "X=2"}));
  // With a bar on both sides of each word, a search for |static| cannot match a part of some
  // longer word.
  EXPECT_EQ(m.linkKinds, std::vector<std::string>{"|static|dynamic|"});
  EXPECT_EQ(m.runtimePaths, std::vector<std::string>{"SDL3\nbin/x.dll"});
}

TEST_F(PackageTest, BothProjectFilesAreRefused) {
  Write("p/project.toml", "[package]\nname = \"a\"\n");
  Write("p/vexa.toml", "[package]\nname = \"a\"\n");
  ProjectManifest m;
  // Each file would be accepted on its own, and they agree on the name, so the refusal comes from
  // their being together in one folder.
  EXPECT_FALSE(ReadProjectManifest(*c_, root_ + "/p", m));
  EXPECT_EQ(Messages(), std::vector<std::string>{"VXA0144 malformed manifest: " + root_ +
                                                 "/p/project.toml: its directory also holds vexa.toml -- keep one of the two"});
}

// A process that reads the project file again (the IDE's scans run the
// compiler in its own process) sees an edit however soon it comes, also one
// that keeps the file's size.
TEST_F(PackageTest, AnEditedProjectFileIsReadAgainThoughItsSizeAndTimeStay) {
  Write("p/vexa.toml", "[package]\nname = \"alpha\"\n");
  auto first = ReadProjectManifestShared(*c_, root_ + "/p");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->packageName, "alpha");
  // Compares the pointers, not the contents: an unchanged file must give back the same manifest
  // object.
  EXPECT_EQ(ReadProjectManifestShared(*c_, root_ + "/p"), first) << "read once while it stays";
  // alpha and bravo have five letters each and the old time is put back, so neither the size nor
  // the modification time tells the two versions apart.
  RewriteKeepingTime("p/vexa.toml", "[package]\nname = \"bravo\"\n");
  auto second = ReadProjectManifestShared(*c_, root_ + "/p");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->packageName, "bravo");
  // Again the same size, but the misspelt key leaves the package without its required name. The
  // reader must return null here although a good manifest was read from this path before.
  RewriteKeepingTime("p/vexa.toml", "[package]\nnome = \"bravo\"\n");
  EXPECT_FALSE(ReadProjectManifestShared(*c_, root_ + "/p"));
  EXPECT_FALSE(Messages().empty()) << "the broken file is reported, not the last good one used";
}

TEST_F(PackageTest, ResolvesImportsThroughDependenciesRootsAndTheToolchain) {
  // The dependency is written MyLib here, while the package calls itself MYLIB in its own
  // manifest. Both must be taken as the same name, and the resolved key uses the lowered form.
  Write("app/vexa.toml", "[package]\nname = \"app\"\n[dependencies]\nMyLib = { path = \"../mylib\" }\n");
  Write("mylib/vexa.toml", "[package]\nname = \"MYLIB\"\n");
  Dir("mylib/gfx");
  Dir("app/src/util");
  Dir("toolchain/std/strings");
  Dir("roots1/other/sub");
  std::string failure;
  // The overlay supplies the text of a source that is not on disk. Loading it gives the number 1,
  // as it is the first file of this context.
  AddSourceOverlay(c_->sources, root_ + "/app/src/main.vexa", "x");
  ASSERT_EQ(LoadSourceFile(c_->sources, root_ + "/app/src/main.vexa", failure), 1);
  std::string name, dir;
  // No path is passed in: the search starts from the source loaded above, in app/src, and finds
  // the manifest one folder up.
  ASSERT_TRUE(FindRootPackage(*c_, name, dir));
  EXPECT_EQ(name, "app");
  EXPECT_EQ(dir, root_ + "/app");
  ModuleRef ref;
  // The arguments after the import are the importing file's folder, its package and that package's
  // folder. MyLib is found among the dependencies of app, and the rest of the path, gfx, is a
  // folder inside it.
  ASSERT_TRUE(ResolveImport(*c_, {"MyLib/gfx", 0}, root_ + "/app/src", "app", root_ + "/app", ref));
  EXPECT_EQ(ref.key, "mylib.gfx");
  EXPECT_EQ(ref.dir, root_ + "/mylib/gfx");
  ASSERT_TRUE(ResolveImport(*c_, {"./util", 0}, root_ + "/app/src", "app", root_ + "/app", ref));
  // The key of a relative import is counted from the package folder, not from the importing file:
  // app plus src/util gives app.src.util.
  EXPECT_EQ(ref.key, "app.src.util");
  // Two steps up from app/src is the test folder itself, which lies above the package folder app,
  // so the import is refused wherever x may be.
  EXPECT_FALSE(ResolveImport(*c_, {"../../x", 0}, root_ + "/app/src", "app", root_ + "/app", ref));
  ASSERT_TRUE(ResolveImport(*c_, {"std/strings", 0}, root_ + "/app/src", "app", root_ + "/app", ref));
  EXPECT_EQ(ref.key, "std.strings");
  // Set only now, so the imports above were resolved without any search root. The count states how
  // many of the include paths came from the command line.
  c_->options.sources.includePaths = {root_ + "/roots1"};
  c_->options.sources.commandLineIncludeCount = 1;
  ASSERT_TRUE(ResolveImport(*c_, {"other/sub", 0}, root_ + "/app/src", "app", root_ + "/app", ref));
  // Under a search root, the first part of the import is taken as the package: other is the
  // package folder and sub a module in it.
  EXPECT_EQ(ref.packageDir, root_ + "/roots1/other");
  EXPECT_FALSE(ResolveImport(*c_, {"nothere", 0}, root_ + "/app/src", "app", root_ + "/app", ref));
  std::vector<std::string> msgs = Messages();
  // Six imports were tried and two of them fail, so exactly two messages are expected. The check
  // is fatal because the lines below index the list.
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0], "VXA0142 relative import '../../x' leaves the package root '" + root_ + "/app'");
  // The searched folders are listed in the order they were tried: the search root first, then the
  // toolchain.
  EXPECT_EQ(msgs[1], "VXA0140 cannot find module 'nothere' (searched: " + root_ + "/roots1/nothere, " + root_ +
                         "/toolchain/nothere)");
}

TEST_F(PackageTest, ReservedNamesAndTwoDirectories) {
  Write("fake/vexa.toml", "[package]\nname = \"std\"\n");
  // std is refused for a folder outside the toolchain, even though the manifest there uses that
  // very name.
  EXPECT_FALSE(RegisterPackage(*c_, "std", root_ + "/fake", false));
  EXPECT_TRUE(RegisterPackage(*c_, "util", root_ + "/a/util", false));
  // Registering the same folder again under the same name, in whatever case, succeeds without a
  // message; a second folder for that name is the conflict. Neither util folder exists on disk, so
  // registering does not depend on that.
  EXPECT_TRUE(RegisterPackage(*c_, "UTIL", root_ + "/a/util", false));
  EXPECT_FALSE(RegisterPackage(*c_, "util", root_ + "/b/util", false));
  Write("dep/vexa.toml", "[package]\nname = \"other\"\n");
  // The name asked for and the name in the folder's own manifest must agree: this one calls itself
  // other.
  EXPECT_FALSE(RegisterPackage(*c_, "dep", root_ + "/dep", false));
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "VXA0148 package name 'std' is reserved for the toolchain",
                            "VXA0149 two packages named 'util': " + root_ + "/a/util and " + root_ + "/b/util",
                            "VXA0146 dependency 'dep': its vexa.toml names it 'other'"}));
}

TEST_F(PackageTest, UpwardSearchIgnoresProjectFilesOthersMayChange) {
  // With mode 0666 other users could write this file, so the search upward from shared/work has to
  // pass it by.
  Write("shared/vexa.toml", "[package]\nname = \"stranger\"\n", 0666);
  Dir("shared/work");
  AddSourceOverlay(c_->sources, root_ + "/shared/work/a.vexa", "x");
  std::string failure;
  LoadSourceFile(c_->sources, root_ + "/shared/work/a.vexa", failure);
  std::string name, dir;
  ASSERT_TRUE(FindRootPackage(*c_, name, dir));
  // With the manifest passed by, the search still succeeds and falls back to the package name
  // main.
  EXPECT_EQ(name, "main");
  chmod((root_ + "/shared/vexa.toml").c_str(), 0644);
  // Drops what the first search left in the context, so that the next call looks at the folders
  // again and sees the new mode.
  ResetPackageTable(*c_);
  ASSERT_TRUE(FindRootPackage(*c_, name, dir));
  EXPECT_EQ(name, "stranger");
}

TEST_F(PackageTest, ModuleFoldersAndDefines) {
  c_->options.sources.includePaths = {root_ + "/libs"};
  c_->options.sources.commandLineIncludeCount = 1;
  // Below a search root the first folder is the package and the whole relative path makes the key:
  // gfx/sdl becomes gfx.sdl. The folders need not exist, as the answer comes from the path.
  ModuleRef sdl = IdentifyModuleDir(*c_, root_ + "/libs/gfx/sdl");
  EXPECT_EQ(sdl.key, "gfx.sdl");
  EXPECT_EQ(sdl.package, "gfx");
  EXPECT_EQ(sdl.packageDir, root_ + "/libs/gfx");
  // The search root itself has no folder name left to serve as a package, so it belongs to main.
  EXPECT_EQ(IdentifyModuleDir(*c_, root_ + "/libs").package, "main");
  // Outside the search roots and without a manifest the package is main, its folder is the parent
  // of the module folder, and the key is main plus the last folder name.
  ModuleRef util = IdentifyModuleDir(*c_, root_ + "/work/app/util");
  EXPECT_EQ(util.key, "main.util");
  EXPECT_EQ(util.packageDir, root_ + "/work/app");
  Write("work/app/util/b.bas", "x");
  Write("work/app/util/A.vexa", "x");
  // The old content must be replaced, not added to.
  std::vector<std::string> inputs = {"ignored"};
  ASSERT_TRUE(ResolveModuleSet(*c_, root_ + "/work/app/util", inputs));
  // b.bas was written first, yet A.vexa comes first in the result, so the order does not follow
  // the order of creation. Both extensions count as sources.
  EXPECT_EQ(inputs, (std::vector<std::string>{root_ + "/work/app/util/A.vexa", root_ + "/work/app/util/b.bas"}));
  EXPECT_EQ(c_->unit.fileIds, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(c_->unit.name, "util");
  Write("work/only/x_test.vexa", "x");
  // Files ending in _test are left out of a normal build. As this folder holds nothing else, the
  // set is empty and the call fails until buildTests is set.
  EXPECT_FALSE(ResolveModuleSet(*c_, root_ + "/work/only", inputs));
  c_->options.modules.buildTests = true;
  EXPECT_TRUE(ResolveModuleSet(*c_, root_ + "/work/only", inputs));

  Write("gfx/vexa.toml", "[package]\nname = \"gfx\"\n[defines]\nFOO = \"1\"\nBAR = \"2\"\n");
  Write("app/vexa.toml", "[package]\nname = \"app\"\n[dependencies.gfx.defines]\nfoo = \"3\"\nNEW = \"1\"\n");
  ASSERT_TRUE(RegisterPackage(*c_, "app", root_ + "/app", true));
  ASSERT_TRUE(RegisterPackage(*c_, "gfx", root_ + "/gfx", false));
  std::vector<std::string> defines;
  PackageDefines(*c_, "GFX", defines);
  // The package's own defines are FOO=1 and BAR=2. What app sets for gfx wins: foo=3 replaces FOO
  // in its place, matched without regard to case and with app's spelling, and NEW=1 is added at
  // the end.
  EXPECT_EQ(defines, (std::vector<std::string>{"foo=3", "BAR=2", "NEW=1"}));
  c_->unit.package = "main";
  c_->unit.linkage = 2;
  // Called with the list still filled from above. The exact match shows that the old entries are
  // dropped, and that a linkage of 2 contributes VEXA_LINK_DYNAMIC=1.
  UnitDefines(*c_, defines);
  EXPECT_EQ(defines, std::vector<std::string>{"VEXA_LINK_DYNAMIC=1"});
}

TEST_F(PackageTest, VendorRuntimeFilesStayInTheirFolder) {
  Write("sdl/vexa.toml", "[package]\nname = \"sdl\"\n[vendor.sdl]\nlinks = [\"dynamic\"]\nruntime = [\"SDL3\", \"bin/x.dll\"]\n");
  ASSERT_TRUE(RegisterPackage(*c_, "sdl", root_ + "/sdl", false));
  // Put straight into the context because the manifest reader refuses such paths, as the table of
  // manifest cases shows. This way the file list is tested for leaving them out by itself.
  c_->packages.vendorRuntime.push_back({0, "sdl", "../../escape.so\n/etc/passwd"});
  EXPECT_EQ(VendorLinksOf(*c_, "sdl", "sdl"), "|dynamic|");
  // The links belong to exactly the module named in the manifest; another module of the same
  // package gets an empty string.
  EXPECT_EQ(VendorLinksOf(*c_, "sdl", "sdl.other"), "");
  struct Case {
    Target target;
    std::vector<std::string> paths;
  };
  // A bare name such as SDL3 becomes the platform's library file name, libSDL3.so on Linux for
  // example, and adds nothing on Android. A name with a folder, bin/x.dll, is taken unchanged for
  // all four targets. The two paths added by hand above appear in no list.
  const Case cases[] = {
      {kTargetWindowsX64, {"/m/SDL3.dll", "/m/bin/x.dll"}},
      {kTargetLinuxX64, {"/m/libSDL3.so", "/m/bin/x.dll"}},
      {kTargetMacosArm64, {"/m/libSDL3.dylib", "/m/bin/x.dll"}},
      {kTargetAndroidArm64, {"/m/bin/x.dll"}},
  };
  for (const Case& c : cases) {
    c_->options.codegen.target = c.target;
    // Fresh lists for each target, so the results of one cannot mix with those of the next.
    std::vector<std::string> entries, paths;
    VendorRuntimeFiles(*c_, "sdl", "sdl", "/m", entries, paths);
    EXPECT_EQ(paths, c.paths) << TargetName(c.target);
  }
  // Dots inside a name are fine; an empty name, '..' and names with a slash are refused.
  EXPECT_TRUE(IsPlainFileName("libfoo.so.1"));
  for (const char* bad : {"", "..", "../x.so", "a/b.dll"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

TEST_F(PackageTest, RuntimeFilesAreCopiedOnceBesideTheOutput) {
  std::string lib = Write("m/libx.so", "ELF");
  Dir("out");
  c_->runtimeFiles = {lib};
  std::string fs, fd;
  // The destination is the folder of the output path. The program itself need not exist yet, only
  // its folder.
  ASSERT_TRUE(DeployRuntimeFiles(*c_, root_ + "/out/prog", fs, fd));
  std::ifstream copied(root_ + "/out/libx.so");
  std::string text((std::istreambuf_iterator<char>(copied)), {});
  EXPECT_EQ(text, "ELF");
  // Run again with the copy already in place: finding it there must not count as a failure.
  ASSERT_TRUE(DeployRuntimeFiles(*c_, root_ + "/out/prog", fs, fd));
  // Rebuilt with its size, and reading as no newer than the copy: copied again.
  RewriteKeepingTime("m/libx.so", "ELG");
  ASSERT_TRUE(DeployRuntimeFiles(*c_, root_ + "/out/prog", fs, fd));
  std::ifstream again(root_ + "/out/libx.so");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "ELG");
  c_->runtimeFiles = {root_ + "/m/missing.so"};
  EXPECT_FALSE(DeployRuntimeFiles(*c_, root_ + "/out/prog", fs, fd));
  // On failure the two strings name the copy that went wrong, first the source and then the
  // destination.
  EXPECT_EQ(fs, root_ + "/m/missing.so");
  EXPECT_EQ(fd, root_ + "/out/missing.so");
}

TEST_F(PackageTest, SonamesOfSharedLibraries) {
  const char* libc = "/lib/x86_64-linux-gnu/libc.so.6";
  // This path exists only on some Linux systems. Elsewhere the check is passed over and the rest
  // of the test still runs.
  if (access(libc, R_OK) == 0) {
    EXPECT_EQ(ReadSoName(libc), "libc.so.6");
  }
  // A file that is not a shared library and a file that does not exist both give an empty string,
  // so a caller cannot tell the two apart by the result.
  EXPECT_EQ(ReadSoName(Write("notelf.so", "hello")), "");
  EXPECT_EQ(ReadSoName(root_ + "/missing.so"), "");
}

TEST_F(PackageTest, VendorLibrariesAreCopiedUnderAPlainSoname) {
  Write("empty.c", "int f(void) { return 1; }\n");
  std::string vendor = Dir("toolchain/vendor/foo/lib");
  std::string good = vendor + "/libfoo.so";
  std::string evil = vendor + "/libevil.so";
  // Only the start of the command, with its last quote left open. Each call below adds the output
  // path and the closing quote before the linker options.
  std::string cc = "cd '" + root_ + "' && cc -shared -fPIC -o '";
  // -Wl,-soname stores a name inside the library that differs from its file name. The second
  // library is given one with folders in it.
  if (std::system((cc + good + "' -Wl,-soname,libfoo.so.1 empty.c 2>/dev/null").c_str()) != 0 ||
      std::system((cc + evil + "' -Wl,-soname,../../evil.so empty.c 2>/dev/null").c_str()) != 0) {
    // Reached when either library could not be built; a machine without a C compiler is no reason
    // for a failure.
    VX_SKIP_FOR_TOOL("no C compiler to make a shared library");
  }
  // ReadSoName returns the stored name as it stands, folders included, so deciding whether it can
  // serve as a file name falls to the copying step.
  EXPECT_EQ(ReadSoName(evil), "../../evil.so");
  Dir("out");
  c_->linkLibraryFiles = {good, evil};
  std::string fs, fd;
  ASSERT_TRUE(DeployRuntimeFiles(*c_, root_ + "/out/prog", fs, fd));
  // Copied under its soname and not as libfoo.so, because that is the name the loader looks for
  // when the program starts.
  EXPECT_EQ(access((root_ + "/out/libfoo.so.1").c_str(), F_OK), 0);
  // This soname is not a plain file name, so the copy keeps the name of the library file.
  EXPECT_EQ(access((root_ + "/out/libevil.so").c_str(), F_OK), 0);
  EXPECT_NE(access((root_ + "/evil.so").c_str(), F_OK), 0);
}

TEST_F(PackageTest, SearchRootsAndTheToolchainTree) {
  c_->options.sources.includePaths = {"a", "b/./", "from-VEXA_INCLUDE"};
  // Two of the three paths come from the command line; the third is beyond the count and must not
  // appear among the module roots.
  c_->options.sources.commandLineIncludeCount = 2;
  // The list is split at semicolons and empty pieces are dropped. The backslash in d\e is kept as
  // written, while b/./ above is shortened to b.
  setenv("VEXA_PATH", "c;;d\\e;", 1);
  std::vector<std::string> roots;
  ModuleSearchRoots(*c_, roots);
  // The environment is shared by the whole test process, so the variable must not be left for
  // later tests.
  unsetenv("VEXA_PATH");
  EXPECT_EQ(roots, (std::vector<std::string>{"a", "b", "c", "d\\e"}));
  c_->options.modules.packageDir = root_ + "/no/such/pkg/";
  // The option is used even though the folder does not exist; only the slash at the end is
  // removed.
  EXPECT_EQ(ToolchainPkgDir(*c_), root_ + "/no/such/pkg");
  // With the option empty, the VEXA_PKG variable set below supplies the folder, and its doubled
  // slash is reduced to one.
  c_->options.modules.packageDir.clear();
  setenv("VEXA_PKG", "/opt/vexa//pkg", 1);
  EXPECT_EQ(ToolchainPkgDir(*c_), "/opt/vexa/pkg");
  unsetenv("VEXA_PKG");
}

TEST_F(PackageTest, FolderCacheAnswersOncePerPass) {
  std::string later = root_ + "/later";
  EnableDirCache(*c_);
  // The folder is not there yet, and this answer is now remembered under its path.
  EXPECT_FALSE(DirExistsCached(*c_, later));
  Dir("later");
  EXPECT_FALSE(DirExistsCached(*c_, later)) << "the first answer holds for the pass";
  // With the cache off, the question goes to the disk again and the folder made in the meantime is
  // found.
  DisableDirCache(*c_);
  EXPECT_TRUE(DirExistsCached(*c_, later));
}

}  // namespace packages_test
}  // namespace vexa
