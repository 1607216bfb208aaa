// Joining a unit's partition objects in memory: parts made by clang, with
// code, data, thread-locals, merged strings, constructor lists, unwind
// tables and references between the parts, join into an object that links
// and runs as the linker's own join does and names the same symbols; parts
// the join cannot follow exactly are refused, for the linker to take.
#include "src/driver/elf_join.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fs.h"
#include "tests/src/vexa_run.h"
#include "tests/support/tools.h"

namespace elf_join_test {

using vexatest::Outcome;

// Part a: the program, a static function, strings, a thread-local, an
// array that starts zeroed and a constructor of its own priority.
constexpr const char* kPartA =
    "int printf(const char*, ...);\n"
    "extern int shared_value;\n"
    "extern __thread int counter;\n"
    "__attribute__((visibility(\"hidden\"))) int twice(int);\n"
    "int from_c(void);\n"
    "static int zeros[64];\n"
    "static int early_set;\n"
    "__attribute__((constructor(101))) static void early(void) { early_set = 7; }\n"
    "static int square(int n) { return n * n; }\n"
    "int main(void) {\n"
    "  counter += 2;\n"
    "  zeros[5] = square(3);\n"
    "  printf(\"%s %d %d %d %d %d\\n\", \"joined\", twice(21), shared_value, counter, zeros[5] + zeros[6], early_set);\n"
    "  printf(\"%d\\n\", from_c());\n"
    "  return 3;\n"
    "}\n";
// Part b: what a defines as hidden across the parts, data and a
// thread-local, and a string a also uses.
constexpr const char* kPartB =
    "__attribute__((visibility(\"hidden\"))) int twice(int n) { return 2 * n; }\n"
    "int shared_value = 40;\n"
    "__thread int counter = 5;\n"
    "const char* word(void) { return \"joined\"; }\n"
    "static int plain_set;\n"
    "__attribute__((constructor)) static void plain(void) { plain_set = 1; }\n"
    "int plain_value(void) { return plain_set; }\n";
// Part c: calls into both others.
constexpr const char* kPartC =
    "const char* word(void);\n"
    "int plain_value(void);\n"
    "__attribute__((visibility(\"hidden\"))) int twice(int);\n"
    "static double scale = 1.5;\n"
    "int from_c(void) { return twice(plain_value()) + (int)(scale * 2) + word()[0]; }\n";

class ElfJoinTest : public vexatest::VexaFolderTest {
 protected:
  void SetUp() override {
    VexaFolderTest::SetUp();
    if (access("/usr/bin/clang-19", X_OK) != 0) VX_SKIP_FOR_TOOL("no clang-19");
    if (access("/usr/bin/ld.lld-19", X_OK) != 0) VX_SKIP_FOR_TOOL("no ld.lld-19");
  }
  // Compiles each C source into its object (`flags` beside -c -O0).
  void Compile(const std::vector<std::pair<std::string, std::string>>& parts, const std::string& flags) {
    for (const auto& [name, source] : parts) {
      Write(name + ".c", source);
      Outcome o = Shell("clang-19 -c -O0 -fPIC " + flags + " " + name + ".c -o " + name + ".o");
      ASSERT_EQ(o.code, 0) << o.out;
    }
  }
  bool Join(const std::vector<std::string>& names, const std::string& output) {
    std::vector<std::string> objects;
    for (const std::string& n : names) {
      auto bytes = vx::ReadFileBytes(dir_ + "/" + n + ".o");
      EXPECT_TRUE(bytes.Ok()) << n;
      objects.push_back(bytes.Ok() ? bytes.Value() : std::string());
    }
    std::string joined;
    if (!vexa::JoinElfObjects(objects, joined)) return false;
    EXPECT_TRUE(vx::WriteAtomic(dir_ + "/" + output, joined).Ok());
    return true;
  }
};

TEST_F(ElfJoinTest, JoinedPartsLinkAndRunAsTheLinkersJoin) {
  Compile({{"a", kPartA}, {"b", kPartB}, {"c", kPartC}}, "-fno-addrsig");
  ASSERT_TRUE(Join({"a", "b", "c"}, "own.o"));
  ASSERT_EQ(Shell("ld.lld-19 -r -o lld.o a.o b.o c.o").code, 0);
  // twice(21) = 42, 40, 5 + 2, 9 + 0, 7; then 2 * 1 + 3 + 'j' (106).
  const std::string expected = "joined 42 40 7 9 7\n111\n";
  for (const char* object : {"own", "lld"}) {
    Outcome link = Shell(std::string("clang-19 ") + object + ".o -o " + object);
    ASSERT_EQ(link.code, 0) << object << ": " << link.out;
    Outcome run = Shell(std::string("./") + object);
    EXPECT_EQ(run.code, 3) << object;
    EXPECT_EQ(run.out, expected) << object;
  }
  // The same symbols at the same places (but for the literals of merged
  // strings, which the linker also folds into each other), the same code
  // and the same relocations of it; the hidden one stays hidden.
  const std::string symbols = " | grep -v ' r [.]L[.]str' | sort";
  EXPECT_EQ(Shell("nm own.o" + symbols).out, Shell("nm lld.o" + symbols).out);
  const std::string twice = Shell("readelf -sW own.o | grep ' twice$'").out;
  EXPECT_NE(twice.find("FUNC    GLOBAL HIDDEN"), std::string::npos) << twice;
  const std::string code = "objdump -dr --no-show-raw-insn ";
  EXPECT_EQ(Shell(code + "own.o | tail -n +4").out, Shell(code + "lld.o | tail -n +4").out);
}

TEST_F(ElfJoinTest, PartsTheJoinCannotFollowAreRefused) {
  struct Case {
    const char* what;
    const char* flags;
    std::vector<std::pair<std::string, std::string>> parts;
  };
  const Case cases[] = {
      {"an address-significance table", "", {{"x", "int f(void) { return 1; }\n"}}},
      {"a section group", "-fno-addrsig -x c++",
       {{"x", "inline int g() { return 2; }\nint f() { return g(); }\n"}}},
      {"a common symbol", "-fno-addrsig -fcommon", {{"x", "int shared;\n"}, {"y", "int f(void) { return 1; }\n"}}},
      {"one name defined twice", "-fno-addrsig", {{"x", "int f(void) { return 1; }\n"}, {"y", "int f(void) { return 2; }\n"}}},
      {"one name weak and global", "-fno-addrsig",
       {{"x", "__attribute__((weak)) int f(void) { return 1; }\n"}, {"y", "int f(void);\nint g(void) { return f(); }\n"}}},
  };
  for (const Case& c : cases) {
    Compile(c.parts, c.flags);
    std::vector<std::string> names;
    for (const auto& part : c.parts) names.push_back(part.first);
    EXPECT_FALSE(Join(names, "refused.o")) << c.what;
    EXPECT_FALSE(vx::IsRegularFile(dir_ + "/refused.o")) << c.what;
  }
  // Bytes that are no object, or an object cut short.
  Compile({{"x", "int f(void) { return 1; }\n"}}, "-fno-addrsig");
  auto whole = vx::ReadFileBytes(dir_ + "/x.o");
  ASSERT_TRUE(whole.Ok());
  std::string joined;
  for (const std::string& bad : {std::string("int f(void);\n"), whole.Value().substr(0, whole.Value().size() / 2)})
    EXPECT_FALSE(vexa::JoinElfObjects({whole.Value(), bad}, joined)) << bad.size();
  EXPECT_FALSE(vexa::JoinElfObjects({}, joined));
  EXPECT_TRUE(vexa::JoinElfObjects({whole.Value()}, joined));
}

}  // namespace elf_join_test
