/*
 * Checks how file names in #include, #embed and #foreignlib are resolved and what is reported when
 * they cannot be. Texts registered with File play the part of files on disk, and the path given to
 * Run fixes the folder where relative names are tried first. In the spelled output ";" is a line
 * end, so an include shows the included tokens first and then its own directive's line end. Tokens
 * start afresh with each Run, but messages gather in the PpRun, so a check of Messages() also
 * covers the runs before it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/src/pp/pp_fixture.h"

namespace vexa {
namespace include_test {

using testing::PpRun;

// A plain include reads the file again each time, so "A ;" appears twice, while the "once" line
// that follows leaves just its line end.
TEST(PpInclude, OnceRules) {
  PpRun r;
  r.File("/src/a.vx", "A\n");
  r.File("/src/g.vx", "#pragma once\nG\n");
  EXPECT_EQ(r.Run("#include \"a.vx\"\n#include \"a.vx\"\n#include once \"a.vx\"\n", "/src/m1.vx"),
            "A ; ; A ; ; ;");
  // The mark works in the other direction too: after "#include once", a plain include of the same
  // file is skipped.
  EXPECT_EQ(r.Run("#include once \"a.vx\"\n#include \"a.vx\"\n", "/src/m2.vx"), "A ; ; ;");
  EXPECT_EQ(r.Run("#include \"g.vx\"\n#include \"g.vx\"\n", "/src/m3.vx"), "; G ; ; ;");
  // A skipped include is not counted, and the count belongs to the latest run alone.
  EXPECT_EQ(r.out.includes, 1);
  EXPECT_EQ(r.Messages(), "");
}

TEST(PpInclude, FileNamesDifferingInCaseAreDifferentFiles) {
  PpRun r;
  r.File("/src/a.vx", "#pragma once\nlower\n");
  r.File("/src/A.vx", "#pragma once\nupper\n");
  EXPECT_EQ(r.Run("#include \"a.vx\"\n#include \"A.vx\"\n", "/src/case.vx"), "; lower ; ; ; upper ; ;");
}

TEST(PpInclude, LineErrorsAndSearchOrder) {
  PpRun r;
  r.File("/inc2/lib.vx", "L\n");
  r.config.includeFolders = {"/inc1", "/inc2"};
  EXPECT_EQ(r.Run("#include \"lib.vx\" extra words\n", "/src/m.vx"), "L ; ;");
  // The name is tried in the including file's folder, then as written, then in each include folder
  // in order. The list holds the misses that came before the hit, so /inc2/lib.vx, where the file
  // was found, is absent.
  EXPECT_EQ(r.out.probedPaths, (std::vector<std::string>{"/src/lib.vx", "lib.vx", "/inc1/lib.vx"}));
  EXPECT_EQ(r.Run("#include \"nowhere.vx\"\n", "/src/n.vx"), ";");
  // This single message also proves that the extra words in the previous run were ignored
  // silently.
  EXPECT_EQ(r.Messages(), "VXA0301 cannot open include file 'nowhere.vx'");
  PpRun e;
  e.Run("#include\n#include once\n#include foo\n#include \"\"\n");
  // An empty quoted name passes the syntax check and fails only at opening, hence the different
  // message for the last line.
  EXPECT_EQ(e.Messages(),
            "VXA0316 expected an identifier after '#include'\nVXA0316 expected an identifier after '#include'\n"
            "VXA0316 expected an identifier after '#include'\nVXA0301 cannot open include file ''");
  PpRun c;
  c.Run("#cinclude \"stdio.h\"\n");
  EXPECT_EQ(c.Messages(), "VXA0310 '#cinclude' is not implemented in this build");
}

// A backslash in an include name separates folders, whichever host runs
// the compiler; the folders are tried in the usual order, with slashes.
TEST(PpInclude, BackslashesSeparateFolders) {
  struct Case {
    const char* written;
    const char* output;
  } cases[] = {
      {"sub\\a.vx", "A ; ;"},
      {"\\sub\\a.vx", "A ; ;"},
      {".\\sub\\..\\sub\\a.vx", "A ; ;"},
      {"..\\up\\b.vx", "B ; ;"},
      {"deep\\c.vx", "C ; ;"},
      {"\\inc\\deep\\c.vx", "C ; ;"},
  };
  // A leading backslash does not tie a name to the root: "\sub\a.vx" is found as /src/sub/a.vx,
  // while "\inc\deep\c.vx" is found at /inc/deep/c.vx.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    PpRun r;
    r.File("/src/sub/a.vx", "A\n");
    r.File("/up/b.vx", "B\n");
    r.File("/inc/deep/c.vx", "C\n");
    r.config.includeFolders = {"/inc"};
    EXPECT_EQ(r.Run(std::string("#include \"") + c.written + "\"\n", "/src/m.vx"), c.output);
    EXPECT_EQ(r.Messages(), "");
  }
  PpRun r;
  r.File("/inc/deep/c.vx", "C\n");
  r.config.includeFolders = {"/inc"};
  r.Run("#include \"deep\\c.vx\"\n#include \"no\\such.vx\"\n", "/src/m.vx");
  EXPECT_EQ(r.out.probedPaths, (std::vector<std::string>{"/src/deep/c.vx", "deep/c.vx"}));
  // Probed paths carry slashes, but the message repeats the name as it was written. The failed
  // include adds nothing to probedPaths, which holds just the two misses for deep/c.vx.
  EXPECT_EQ(r.Messages(), "VXA0301 cannot open include file 'no\\such.vx'");
}

// An endless device or a pipe without a writer is no source: the include
// fails at once, unread, instead of reading or waiting forever.
TEST(PpInclude, DevicesAndPipesAreRefusedUnread) {
  // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
  // literal.
  char folder[] = "/tmp/vxinc.XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/pipe.vx";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {std::string("/dev/zero"), std::string("/dev/urandom"), fifo}) {
    PpRun r;
    r.Run("#include \"" + name + "\"\n", "/src/m.vx");
    EXPECT_EQ(r.Messages(), "VXA0301 cannot open include file '" + name + "'");
  }
  // The pipe goes first because rmdir removes only an empty folder.
  unlink(fifo.c_str());
  rmdir(folder);
}

TEST(PpInclude, RecursiveIncludeStopsAtTheNestingLimit) {
  PpRun r;
  r.File("/src/self.vx", "#include \"self.vx\"\n");
  r.Run("#include \"self.vx\"\n", "/src/top.vx");
  EXPECT_NE(r.Messages().find("VXA0304 preprocessor nesting exceeded 256 levels"), std::string::npos);
}

TEST(PpEmbedAndForeign, Diagnostics) {
  PpRun r;
  r.Run("#embed\n#embed bytes\n#embed bytes \"\" x\n#embed bytes \"\"\n#embed bytes \"/no/such/file\"\n");
  EXPECT_EQ(r.Messages(),
            "VXA0342 malformed '#embed': a name must follow '#embed'\n"
            "VXA0342 malformed '#embed': a quoted file name must follow 'bytes'\n"
            "VXA0342 malformed '#embed': nothing may follow the file name\n"
            "VXA0342 malformed '#embed': the file name is empty\n"
            "VXA0341 cannot open embed file '/no/such/file'");
  PpRun e;
  const std::string self = std::string(VX_SOURCE_DIR) + "/tests/src/pp/include_test.cpp";
  // rfind with position 0 can match only at the start, which makes this a prefix test; the array's
  // upper bound and bytes change whenever this source file is edited.
  EXPECT_EQ(e.Run("#embed blob \"" + self + "\"\n").rfind("DIM SHARED AS CONST UBYTE blob ( 0 TO ", 0), 0u);
  ASSERT_EQ(e.out.embedPaths.size(), 1u);
  EXPECT_EQ(e.out.embedPaths[0], self);
  PpRun f;
  f.Run("#foreignlib z dynamic \"system:z\"\n#foreignlib Z DYNAMIC \"system:z\"\n#foreignlib z dynamic \"system:y\"\n"
        "#foreignlib q sometimes \"x\"\n#foreignlib q static \"system:-Wl,evil\"\n#foreignlib q static \"/nope/lib\"\n");
  // Names are compared without regard to case, so binding Z to the same library again is accepted
  // and lists "z" a second time. The conflicting third line is reported, yet its "y" is still
  // listed.
  EXPECT_EQ(f.out.linkLibraries, (std::vector<std::string>{"z", "z", "y"}));
  EXPECT_EQ(f.Messages(),
            "VXA0330 #foreignlib name already bound to a different library set, Z\n"
            "VXA0328 expected STATIC or DYNAMIC after the #foreignlib name, Q\n"
            "VXA0327 expected a name, STATIC or DYNAMIC, then a quoted spec after #foreignlib\n"
            // The paths tried are listed on the message's line.
            "VXA0329 #foreignlib found no matching library file: Q static /nope/lib; tried: "
            "/nope/lib_linux_x86_64.a, /nope/lib_linux.a, /nope/lib_x86_64.a, /nope/lib.a");
}

}  // namespace include_test
}  // namespace vexa
