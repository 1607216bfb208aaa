// The object-information section written into objects of every format and
// read back by the link step; object format detection; the 128-bit decimal
// text; the IR buffer's spill file.
#include "src/backend/objinfo.h"

#include "tests/src/backend/backend_fixture.h"

namespace backendtest {
namespace objinfo_test {

// Follows the object information through a whole build: EmitObjectInfo's text is appended to a
// unit's IR, clang compiles it, and ReadObjectFormat and ReadObjectInfo read the object back.
// ReadObjectInfo adds to lists the caller already holds, so the tests pass in lists with entries,
// or the same lists several times, and check what was added. The tests of format names, 128-bit
// decimals and the IR buffer stand alone and need no fixture.
class ObjectInfoTest : public BackendTest {};

TEST_F(ObjectInfoTest, NothingToRecordWritesNothing) {
  // The empty string lets a caller append the result without a test of its own. The last argument
  // is the object format, 1 for ELF.
  EXPECT_EQ(EmitObjectInfo({}, {}, {}, {}, {}, false, {}, 1), "");
  // Entries that cannot stand on one line are left out, not written broken.
  EXPECT_EQ(EmitObjectInfo({"bad\nname"}, {}, {}, {}, {}, false, {}, 1), "");
}

TEST_F(ObjectInfoTest, RoundTripsThroughObjectsOfEveryFormat) {
  FnBuilder b = Define("unit_entry", kMirVoid);
  b.Ret();
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  struct Case {
    Target target;
    int64_t format;
  };
  // The format numbers are those ObjFormatName names: 0 COFF, 1 ELF, 2 Mach-O.
  for (Case c : {Case{kTargetLinuxX64, 1}, Case{kTargetWindowsX64, 0}, Case{kTargetMacosArm64, 2},
                 Case{kTargetLinuxArm64, 1}}) {
    TargetInfo info = TargetFor(c.target);
    // "m" and "/opt/lib" are each given in two lists on purpose: they must come back once.
    std::string text = EmitObjectInfo({"m", "sdl3"}, {"m", "z"}, {"/opt/lib"}, {"/opt/lib", "/usr/local/lib"},
                                      {"/p/libextra.a"}, true, {"geometry", "util"}, info.objectFormat);
    ASSERT_FALSE(text.empty());
    // The same IR with the target's own header.
    std::string unitIr = EmitOnly(c.target) + text;
    std::string stem = "info" + std::to_string(static_cast<int>(c.target));
    ShellRun r = CompileObject(unitIr, c.target, stem);
    ASSERT_EQ(r.code, 0) << r.out << unitIr;
    std::string obj = dir_ + "/" + stem + ".o";
    bool isObject = false;
    EXPECT_EQ(ReadObjectFormat(obj, isObject), c.format) << TargetName(c.target);
    EXPECT_TRUE(isObject);
    // The list starts with "m", which the object also records. The expected m, sdl3, z shows that
    // an entry already held is not added again and new ones follow in order.
    std::vector<std::string> libs{"m"}, paths, files, modules;
    bool mt = false;
    ReadObjectInfo(obj, libs, paths, files, mt, modules);
    EXPECT_EQ(libs, (std::vector<std::string>{"m", "sdl3", "z"})) << TargetName(c.target);
    EXPECT_EQ(paths, (std::vector<std::string>{"/opt/lib", "/usr/local/lib"}));
    EXPECT_EQ(files, (std::vector<std::string>{"/p/libextra.a"}));
    EXPECT_TRUE(mt);
    // Modules are recorded as bare names and come back as paths of .o files beside the object that
    // was read, so geometry becomes dir_ + "/geometry.o".
    EXPECT_EQ(modules, (std::vector<std::string>{dir_ + "/geometry.o", dir_ + "/util.o"}));
  }
}

TEST_F(ObjectInfoTest, FilesWithoutTheSectionAddNothing) {
  FnBuilder b = Define("plain", kMirVoid);
  b.Ret();
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_EQ(CompileObject(ir, kTargetLinuxX64, "plain").code, 0);
  std::vector<std::string> libs, paths, files, modules;
  bool mt = false;
  // Three reads share the same lists: an object without the section, a file that does not exist
  // and a file that is no object. None may add an entry or set mt.
  ReadObjectInfo(dir_ + "/plain.o", libs, paths, files, mt, modules);
  ReadObjectInfo(dir_ + "/missing.o", libs, paths, files, mt, modules);
  WriteAll(dir_ + "/junk.o", "not an object at all");
  ReadObjectInfo(dir_ + "/junk.o", libs, paths, files, mt, modules);
  EXPECT_TRUE(libs.empty() && paths.empty() && files.empty() && modules.empty());
  EXPECT_FALSE(mt);
  // Starts as true so that the call has to clear it.
  bool isObject = true;
  EXPECT_EQ(ReadObjectFormat(dir_ + "/junk.o", isObject), -1);
  EXPECT_FALSE(isObject);
  // A linked program is ELF but not an object.
  WriteAll(dir_ + "/exe.c", "int main(void) { return 0; }\n");
  ASSERT_EQ(Shell(std::string(kClang) + " " + Quote(dir_ + "/exe.c") + " -o " + Quote(dir_ + "/exe"), dir_ + "/cc.txt").code, 0);
  // The format and the object flag are separate answers: a linked program still reports ELF, 1.
  EXPECT_EQ(ReadObjectFormat(dir_ + "/exe", isObject), 1);
  EXPECT_FALSE(isObject);
}

TEST(ObjFormatNameTest, NamesTheThreeFormats) {
  EXPECT_STREQ(ObjFormatName(0), "COFF");
  EXPECT_STREQ(ObjFormatName(1), "ELF");
  EXPECT_STREQ(ObjFormatName(2), "Mach-O");
}

TEST(Int128ToDecimalTest, SignedAndUnsignedValues) {
  struct Case {
    uint64_t high, low;
    bool isSigned;
    const char* text;
  };
  // Values are given as two 64-bit halves. {1, 0} is 2 to the 64th, and a low half ending in 85
  // under a high half of ones is -123, since 0x85 is 133 and 256 - 133 = 123. The lowest signed
  // value is included because its magnitude does not fit in a signed 128-bit number.
  const Case cases[] = {
      {0, 0, true, "0"},
      {0, 42, false, "42"},
      {~0ull, ~0ull, true, "-1"},
      {~0ull, ~0ull, false, "340282366920938463463374607431768211455"},
      {0x8000000000000000ull, 0, true, "-170141183460469231731687303715884105728"},
      {0x7FFFFFFFFFFFFFFFull, ~0ull, true, "170141183460469231731687303715884105727"},
      {1, 0, false, "18446744073709551616"},
      {~0ull, 0xFFFFFFFFFFFFFF85ull, true, "-123"},
  };
  for (const Case& c : cases) EXPECT_EQ(Int128ToDecimal(c.high, c.low, c.isSigned), c.text) << c.text;
}

TEST(IrBufferTest, SpillsPastItsLimitAndWritesEverythingInOrder) {
  IrBuffer b;
  // The 300 lines come to 3190 bytes, more than three times this limit, so part of the text must
  // go to the spill file.
  b.limit = 1000;
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    std::string line = "; line " + std::to_string(i) + "\n";
    expected += line;
    IrAppend(b, line);
  }
  ASSERT_FALSE(b.spillPath.empty());
  // The path is copied while the file exists, because writing the buffer out deletes the file and
  // the check at the end needs its name.
  std::string spill = b.spillPath;
  // The size counts spilled text as well as what is still in memory.
  EXPECT_EQ(IrSize(b), static_cast<int64_t>(expected.size()));
  char tmpl[] = "/tmp/vexa-irbuf-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string path = dir + "/out.ll";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  EXPECT_TRUE(WriteIrBufferTo(f, b));
  std::fclose(f);
  EXPECT_EQ(ReadAll(path), expected);
  EXPECT_NE(access(spill.c_str(), F_OK), 0) << "the spill file is deleted";
  FreeIrBuffer(b);
  (void)std::system(("rm -rf " + Quote(dir)).c_str());
}

}  // namespace objinfo_test
}  // namespace backendtest
