// C header import: loading libclang, the binding written for a header, the
// #cinclude driver's reports and log, and the binding cache on disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include "platform/os.h"
#include "src/cimport/cinclude.h"
#include "src/cimport/generate.h"
#include "src/cimport/libclang.h"
#include "src/run/context.h"
#include "src/toolchain/llvm_codegen.h"
#include "tests/src/cimport/binding_fixture.h"
#include "tests/src/vexa_run.h"

namespace vexa {
namespace cimport_test {

using vexatest::ReadAll;

// Sets VEXA_LIBCLANG for one test and restores it after.
class LibClangEnv {
 public:
  explicit LibClangEnv(const std::string& value) {
    old_ = vx::GetEnvVar("VEXA_LIBCLANG", &had_);
    vx::SetEnv("VEXA_LIBCLANG", value, value.empty());
  }
  ~LibClangEnv() { vx::SetEnv("VEXA_LIBCLANG", old_, !had_); }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(LibClangLoad, RefusalsNameWhatWasTried) {
  struct Case {
    const char* chosen;
    const char* text;
  } cases[] = {
      // A missing file: the default folders are not tried instead.
      {"/nope", "VEXA_LIBCLANG names '/nope', which is not a libclang that opens"},
      // A shared library that is not libclang: the first entry point is missing.
      {"/lib/x86_64-linux-gnu/libm.so.6", "'/lib/x86_64-linux-gnu/libm.so.6' is missing the entry point clang_getClangVersion"},
  };
  for (const Case& c : cases) {
    LibClangEnv env(c.chosen);
    LibClang lib;
    EXPECT_FALSE(LoadLibClang(lib, ""));
    EXPECT_EQ(lib.errorText, c.text);
    // Loading is tried once per table, whatever the environment says later.
    LibClangEnv fixed("");
    EXPECT_FALSE(LoadLibClang(lib, ""));
    EXPECT_EQ(lib.errorText, c.text);
  }
}

// One race in a fresh process: a C header import makes its libclang index,
// which registers every LLVM target, at the moment the in-process code
// generator loads and registers x86-64 on its worker. Ends with 0 when an
// object could still be made for this host's triple afterwards.
[[noreturn]] void RaceIndexAgainstCodegenLoad() {
  LibClang lib;
  if (!LoadLibClang(lib, "")) _exit(0);
  char tmpl[] = "/tmp/vexa-cimport-race-XXXXXX";
  const char* made = mkdtemp(tmpl);
  if (!made) _exit(2);
  const std::string dir = made;
  std::atomic<bool> go{false};
  std::thread import([&] {
    while (!go.load()) {
    }
    lib.clang_disposeIndex(CreateClangIndex(lib));
  });
  PrepareLlvmObjects("x86_64-pc-linux-gnu");
  go.store(true);
  LlvmObjectJob job;
  job.text = "define i32 @f() {\n  ret i32 7\n}\n";
  job.irPath = dir + "/race.ll";
  job.objectPath = dir + "/race.o";
  job.triple = "x86_64-pc-linux-gnu";
  const std::string why = InProcessCodegenAvailable() ? WaitLlvmObject(StartLlvmObject(job, 1)) : "";
  import.join();
  (void)std::system(("rm -rf '" + dir + "'").c_str());
  if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
  std::fflush(stderr);
  _exit(why.empty() ? 0 : 1);
}

TEST(LibClangLoad, AnIndexMadeWhileTheCodeGeneratorLoadsLeavesItsTarget) {
  // Each round in a process of its own, where neither library has
  // registered anything yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int round = 0; round < 16; ++round)
    EXPECT_EXIT(RaceIndexAgainstCodegenLoad(), ::testing::ExitedWithCode(0), "") << "round " << round;
}

TEST(LibClangLoad, InstalledLibraryIsUsable) {
  LibClangEnv env("");
  LibClang lib;
  ASSERT_TRUE(LoadLibClang(lib, "")) << lib.errorText;
  EXPECT_GE(lib.majorVersion, kLibClangMinMajor);
  EXPECT_NE(lib.versionText.find("version "), std::string::npos);
  const std::string resource = ClangResourceDir(lib);
  ASSERT_FALSE(resource.empty());
  EXPECT_TRUE(vx::IsRegularFile(resource + "/include/stddef.h"));
}

TEST(LibClangLoad, MajorVersionOfTheVersionText) {
  struct Case {
    const char* text;
    int32_t major;
  } cases[] = {
      {"Ubuntu clang version 19.1.7 (3)", 19}, {"clang version 15.0.0", 15}, {"clang", 0},
      {"clang version ", 0},                   {"clang version x1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClangMajorVersion(c.text), c.major) << c.text;
  EXPECT_EQ(DirPrefix("C:\\LLVM\\bin\\libclang.dll"), "C:\\LLVM\\bin\\");
  EXPECT_EQ(DirPrefix("libclang.so"), "");
}

using BindingTest = CImportBindingTest;

TEST_F(BindingTest, RecordsEnumsFunctionsAndVariables) {
  Write("fix.h",
        "struct node { int id; struct node *next; struct later *fwd; };\n"
        "struct later { unsigned a : 3, : 2, b : 4; long tag; };\n"
        "typedef struct opaque opaque;\n"
        "typedef struct { union { int i; float f; }; char name[8]; unsigned char raw[2][3]; } mixed;\n"
        "enum big { BIG_A = 4000000000u };\n"
        "enum { LOW = -2 };\n"
        "typedef int (*cmp_fn)(const void *, const void *);\n"
        "int apply(cmp_fn f, const char *names[], int count);\n"
        "void nothing(void);\n"
        "int logf_(const char *fmt, ...);\n"
        "static int hidden(void) { return 1; }\n"
        "extern double table[4][2];\n"
        "extern int unsized[];\n"
        "opaque *make(void);\n");
  const CImportResult r = Generate("fix.h");
  ASSERT_TRUE(generated_) << r.errorText;
  EXPECT_EQ(r.binding.rfind("'' Generated by vexa -cimport. Do not edit.\n''\n''   header      : fix.h\n", 0), 0u)
      << r.binding;
  EXPECT_NE(r.binding.find("'' 2 declarations were skipped:\n"
                           "''     function  hidden                      static\n"
                           "''     variable  unsized                     an array of unknown size has no vexa spelling\n"),
            std::string::npos)
      << r.binding;
  EXPECT_EQ(Body(r.binding),
            "'' forward references\n"
            "type later__ptr as later ptr\n"
            "\n"
            "type node extern \"c\"\n"
            "\tid as long\n"
            "\tnext as node ptr\n"
            "\tfwd as later__ptr\n"
            "end type\n"
            "type later extern \"c\"\n"
            "\ta : 3 as ulong\n"
            "\t__cimport_bits2 : 2 as ulong\n"
            "\tb : 4 as ulong\n"
            "\ttag as clong\n"
            "end type\n"
            "type opaque as any\n"
            "type mixed extern \"c\"\n"
            "\tunion\n"
            "\t\ti as long\n"
            "\t\tf as single\n"
            "\tend union\n"
            "\tname as zstring * 8\n"
            "\traw(0 to 1, 0 to 2) as ubyte\n"
            "end type\n"
            "type big as ulong\n"
            "enum\n"
            "\tBIG_A = 4000000000\n"
            "end enum\n"
            "enum\n"
            "\tLOW = -2\n"
            "end enum\n"
            "type cmp_fn as function cdecl( byval as const any ptr, byval as const any ptr ) as long\n"
            "declare function apply cdecl alias \"apply\" ( byval f as cmp_fn, byval names as const zstring ptr ptr, "
            "byval count as long ) as long\n"
            "declare sub nothing cdecl alias \"nothing\" (  )\n"
            "declare function logf_ cdecl alias \"logf_\" ( byval fmt as const zstring ptr, ... ) as long\n"
            "extern table(0 to 3, 0 to 1) alias \"table\" as double\n"
            "declare function make cdecl alias \"make\" (  ) as opaque ptr\n"
            "\n"
            "end extern\n");
  // C long needs the binding's long types.
  EXPECT_NE(r.binding.find("#include once \"crt/long.vh\"\n"), std::string::npos);
  EXPECT_EQ(r.manifest.substr(0, r.manifest.find("record later")),
            "record node 24 8 struct node\n"
            "  field id 0 0 id\n"
            "  field next 64 0 next\n"
            "  field fwd 128 0 fwd\n");
  EXPECT_NE(r.manifest.find("  field __cimport_bits2 3 2 -\n  field b 5 4 b\n"), std::string::npos) << r.manifest;
}

TEST_F(BindingTest, ObjectLikeMacrosBecomeConstants) {
  Write("mac.h",
        "#define BUF 512\n"
        "#define MASK 0xFFFFFFFFFFFFFFFFull\n"
        "#define TENTH 0.1\n"
        "#define ONE 1.0\n"
        "#define NAME \"abc\"\n"
        "#define QUOTED \"say \\\"hi\\\"\"\n"
        "#define WINDIR \"C:\\\\dir\\\\f\"\n"
        "#define TABBED \"a\\tb\"\n"
        "#define ACCENT \"h\\xc3\\xa9\\u00e9\"\n"
        "#define OCTAL u8\"\\101\\102\\0C\"\n"
        "#define TWO_LINES \"a\\nb\"\n"
        "#define WIDE L\"w\"\n"
        "#define NEG (-1)\n"
        "#define HUGE_ (1e300 * 1e300)\n"
        "#define KEYWORD struct\n"
        "#define FN(x) (x)\n"
        "#define __HIDDEN 1\n"
        "#define _Upper 2\n"
        "#define NOTHING ((void *)0)\n"
        "#define print 7\n"
        "#define UNBALANCED )\n");
  const CImportResult r = Generate("mac.h");
  ASSERT_TRUE(generated_) << r.errorText;
  EXPECT_EQ(Body(r.binding),
            "const BUF = 512\n"
            "const MASK = 18446744073709551615ull\n"
            "const TENTH = 0.1\n"
            "const ONE = 1\n"
            "const NAME_ = \"abc\"\n"
            "const WINDIR = \"C:\\dir\\f\"\n"
            "const TABBED = \"a\tb\"\n"
            "const ACCENT = \"h\xc3\xa9\xc3\xa9\"\n"
            "const OCTAL = \"AB\"\n"
            "const NEG = -1\n"
            "const print_ = 7\n"
            "\n"
            "end extern\n");
  EXPECT_NE(r.binding.find("''     define    HUGE_                       value is infinity or NaN, which has no vexa "
                           "literal\n"),
            std::string::npos)
      << r.binding;
  EXPECT_NE(r.binding.find("''     constant   print -> print_  (vexa reserved)\n"), std::string::npos) << r.binding;
}

// A decimal literal from 2^31 to 2^32 - 1, or from 2^63 on, is unsigned in
// vexa and stays so when negated: the negative constants whose magnitude
// falls there are written so that they read back signed; the others keep
// their plain digits.
TEST_F(BindingTest, NegativeConstantsReadBackSigned) {
  Write("neg.h",
        "#define LOW32 (-2147483647 - 1)\n"
        "#define LOW64 (-9223372036854775807LL - 1)\n"
        "#define BELOW32 (-2147483649LL)\n"
        "#define BELOW -3000000000LL\n"
        "#define EDGE32 (-4294967295LL)\n"
        "#define PAST32 (-4294967296LL)\n"
        "#define INSIDE (-2147483647)\n"
        "#define WHOLE_D (-3e9)\n"
        "#define SMALL_D (-2.0)\n"
        "#define MIN_D (-2147483648.0)\n"
        "struct span { int lo; double hi; };\n"
        "#define WIDE_SPAN ((struct span){LOW32, -3e9})\n");
  const CImportResult r = Generate("neg.h");
  ASSERT_TRUE(generated_) << r.errorText;
  EXPECT_EQ(Body(r.binding),
            "type span extern \"c\"\n"
            "\tlo as long\n"
            "\thi as double\n"
            "end type\n"
            "const LOW32 = (-2147483647 - 1)\n"
            "const LOW64 = (-9223372036854775807 - 1)\n"
            "const BELOW32 = clngint(-2147483649)\n"
            "const BELOW = clngint(-3000000000)\n"
            "const EDGE32 = clngint(-4294967295)\n"
            "const PAST32 = -4294967296\n"
            "const INSIDE = -2147483647\n"
            "const WHOLE_D = clngint(-3000000000)\n"
            "const SMALL_D = -2\n"
            "const MIN_D = (-2147483647 - 1)\n"
            "#define WIDE_SPAN type<span>((-2147483647 - 1), clngint(-3000000000))\n"
            "\n"
            "end extern\n");
}

TEST_F(BindingTest, RefusedMemberLeavesTheWholeRecordOut) {
  Write("bad.h",
        "struct good { int a; };\n"
        "struct flex { int n; int data[]; };\n"
        "struct uses { struct flex *f; int k; };\n"
        "int take(struct flex f);\n");
  const CImportResult r = Generate("bad.h");
  ASSERT_TRUE(generated_) << r.errorText;
  EXPECT_EQ(r.binding.find("type flex extern"), std::string::npos) << r.binding;
  EXPECT_EQ(r.binding.find("\tn as long"), std::string::npos) << r.binding;
  EXPECT_NE(r.binding.find("struct    flex                        field 'data': flexible array member -- reach it by "
                           "pointer arithmetic\n"),
            std::string::npos)
      << r.binding;
  EXPECT_NE(r.binding.find("function  take                        uses 'flex', which was skipped\n"),
            std::string::npos)
      << r.binding;
  EXPECT_EQ(r.manifest.find("flex"), std::string::npos) << r.manifest;
}

// A procedure type is itself the pointer, so a pointer to a typedef of a
// function type is that procedure type, wherever it stands; a pointer to a
// typedef of a function pointer keeps its ptr.
TEST_F(BindingTest, PointerToAFunctionTypedefIsTheProcedureType) {
  Write("fnt.h",
        "typedef int fn_t(int);\n"
        "typedef int (*fp_t)(int);\n"
        "extern fn_t *hook;\n"
        "extern fn_t **hooks;\n"
        "extern fp_t *slot;\n"
        "struct table { fn_t *first; const fn_t *second; };\n"
        "int invoke(fn_t *f, int v);\n");
  const CImportResult r = Generate("fnt.h");
  ASSERT_TRUE(generated_) << r.errorText;
  EXPECT_EQ(Body(r.binding),
            "type fn_t as function cdecl( byval as long ) as long\n"
            "type fp_t as function cdecl( byval as long ) as long\n"
            "extern hook alias \"hook\" as fn_t\n"
            "extern hooks alias \"hooks\" as fn_t ptr\n"
            "extern slot alias \"slot\" as fp_t ptr\n"
            "type table extern \"c\"\n"
            "\tfirst as fn_t\n"
            "\tsecond as fn_t\n"
            "end type\n"
            "declare function invoke cdecl alias \"invoke\" ( byval f as fn_t, byval v as long ) as long\n"
            "\n"
            "end extern\n");
}

// vexa names ignore letter case, so a typedef that spells its record's tag
// in other capitals (curses' typedef struct screen SCREEN) is that record's
// name: the user writes SCREEN as the header documents, not SCREEN_2.
TEST_F(BindingTest, ATypedefSpellingItsTagInOtherCapitalsIsTheRecord) {
  Write("caps.h",
        "typedef struct screen SCREEN;\n"
        "SCREEN *open_screen(void);\n"
        "typedef struct Point POINT;\n"
        "struct Point { int x; };\n"
        "POINT *origin(void);\n"
        "typedef struct Other WIN;\n"
        "struct Other { int w; };\n");
  const CImportResult r = Generate("caps.h");
  ASSERT_TRUE(generated_) << r.errorText;
  EXPECT_FALSE(Has(r.binding, "names were changed")) << r.binding;
  EXPECT_EQ(Body(r.binding),
            "type screen as any\n"
            "declare function open_screen cdecl alias \"open_screen\" (  ) as screen ptr\n"
            "type Point extern \"c\"\n"
            "\tx as long\n"
            "end type\n"
            "declare function origin cdecl alias \"origin\" (  ) as Point ptr\n"
            "type Other extern \"c\"\n"
            "\tw as long\n"
            "end type\n"
            "type WIN as Other\n"
            "\n"
            "end extern\n");
}

// A typedef of an array has no vexa spelling of its own, so each use of it
// is written as the array: a member (a struct holding a jmp_buf or a vec3),
// an array of such arrays, a variable, and a parameter, which is a pointer.
TEST_F(BindingTest, ArrayTypedefsAreWrittenAsTheArrayWhereUsed) {
  Write("arr.h",
        "typedef float vec3[3];\n"
        "typedef char name_t[8];\n"
        "typedef vec3 tri_t[2];\n"
        "typedef int rest_t[];\n"
        "struct obj { vec3 at; name_t name; tri_t tri; name_t tags[2]; };\n"
        "struct tail { int n; rest_t more; };\n"
        "extern vec3 origin;\n"
        "float dot(const vec3 a, vec3 b);\n");
  const CImportResult r = Generate("arr.h");
  ASSERT_TRUE(generated_) << r.errorText;
  // The typedefs themselves stay out, with the reason.
  for (const char* name : {"vec3", "name_t", "tri_t", "rest_t"})
    EXPECT_TRUE(Has(r.binding, std::string("''     typedef   ") + name)) << name << "\n" << r.binding;
  EXPECT_TRUE(Has(r.binding, "vexa has no array typedef; declare the array at its use")) << r.binding;
  EXPECT_TRUE(Has(r.binding, "''     struct    tail                        field 'more': flexible array member"))
      << r.binding;
  EXPECT_EQ(Body(r.binding),
            "type obj extern \"c\"\n"
            "\tat(0 to 2) as single\n"
            "\tname as zstring * 8\n"
            "\ttri(0 to 1, 0 to 2) as single\n"
            "\ttags(0 to 1, 0 to 7) as byte\n"
            "end type\n"
            "extern origin(0 to 2) alias \"origin\" as single\n"
            "declare function dot cdecl alias \"dot\" ( byval a as const single ptr, byval b as single ptr ) as single\n"
            "\n"
            "end extern\n");
  EXPECT_TRUE(Has(r.manifest, "record obj 60 4 struct obj\n")) << r.manifest;
}

TEST_F(BindingTest, HeaderErrorsComeBackAsDiagnostics) {
  Write("broken.h", "#include \"absent_inner.h\"\nint f(void);\n");
  CImportResult r = Generate("broken.h");
  EXPECT_FALSE(generated_);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.nestedHeaderMissing);
  EXPECT_FALSE(r.headerMissing);
  ASSERT_EQ(r.clangDiagnostics.size(), 1u);
  EXPECT_NE(r.clangDiagnostics[0].find("'absent_inner.h' file not found"), std::string::npos);
  r = Generate("missing.h");
  EXPECT_FALSE(generated_);
  EXPECT_TRUE(r.headerMissing);
}

TEST_F(BindingTest, EmptyHeaderGivesAnEmptyBlock) {
  Write("empty.h", "/* nothing */\n");
  const CImportResult r = Generate("empty.h");
  ASSERT_TRUE(generated_);
  EXPECT_NE(r.binding.find("'' 0 declarations.\n\n#pragma once\n\nextern \"C\"\n\n\nend extern\n"), std::string::npos)
      << r.binding;
}

class CIncludeDriverTest : public vexatest::VexaFolderTest {
 protected:
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
  // The environment of round `round` of a test that damages cache entries:
  // a cache of the round's own. An instrumented vexa's leak check ends in a
  // crash of its own tracer (on a dynamic TLS block it reads after the
  // re-import) and exit 1; leaks are the other tests' business, so these
  // run without it.
  std::string RoundEnv(int round) const {
    return "VEXA_CLANG= XDG_CACHE_HOME=" + dir_ + "/cache" + std::to_string(round) +
           " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0";
  }
  std::string EntryDir() {
    const std::string out = ReadAll(dir_ + "/.out");
    const size_t at = out.find("\"binding\":\"");
    if (at == std::string::npos) return "";
    const std::string path = out.substr(at + 11, out.find('"', at + 11) - at - 11);
    return path.substr(0, path.rfind('/'));
  }
};

TEST_F(CIncludeDriverTest, ModeReportsAndTheLog) {
  Write("plain.vexa", "print 1\n");
  vexatest::Outcome r = Vexa({"plain.vexa", "--print-cincludes"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "{\"format\":1,\"cincludes\":[]}\n");
  r = Vexa({"-cimport", "x.h"}, "VEXA_LIBCLANG=/nope");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("VXA0118: -cimport needs -cimport-out <file>: the binding has to go somewhere"),
            std::string::npos)
      << r.err;
  Write("one.h", "int one(void);\n");
  Write("uses.vexa", "#cinclude \"one.h\"\n#cinclude \"one.h\"\nprint 1\n");
  r = Vexa({"uses.vexa", "--print-cincludes", "-cnocache"}, "VEXA_LIBCLANG=/nope");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("VXA0335: #cinclude needs libclang: VEXA_LIBCLANG names '/nope', which is not a libclang "
                       "that opens"),
            std::string::npos)
      << r.err;
  r = Vexa({"uses.vexa", "--print-cincludes", "-cnocache"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The repeated directive reuses the first import and still has its row.
  const std::string row = "\"header\":\"one.h\",\"binding\":\"\",\"error\":\"no binding cache directory: the binding "
                          "exists only in memory\"}";
  EXPECT_EQ(r.out, "{\"format\":1,\"cincludes\":[{\"file\":\"" + dir_ + "/uses.vexa\",\"line\":1," + row +
                       ",{\"file\":\"" + dir_ + "/uses.vexa\",\"line\":2," + row + "]}\n");
  Write("absent.vexa", "#cinclude \"absent.h\"\nprint 1\n");
  r = Vexa({"absent.vexa", "--print-cincludes", "-cnocache"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("VXA0336: unable to import C header absent.h"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("a header is found by the path given, then beside the file that names it, then in each "
                       "-cinclude directory"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("\"error\":\"unable to import C header absent.h: absent.h: vexa-cimport.c:1:10: fatal error: "
                       "'absent.h' file not found\"}"),
            std::string::npos)
      << r.out;
  r = Vexa({"--cimport-probe", "one.h", "-cimport", "one.h"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\ninclude 1 ./one.h\nfunction one : int (void) args 0 variadic 0 cc 1\n"), std::string::npos)
      << r.out;
  r = Vexa({"--cimport-probe", "one.h"}, "VEXA_LIBCLANG=/nope");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.out, "cimport-probe: VEXA_LIBCLANG names '/nope', which is not a libclang that opens\n");
  r = Vexa({"-cimport", "one.h", "-cimport-out", "one.vh"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(ReadAll(dir_ + "/one.vh").find("declare function one cdecl alias \"one\" (  ) as long\n"),
            std::string::npos);
}

TEST_F(CIncludeDriverTest, LayoutCheckLeavesOutRecordsLaidOutDifferently) {
  Write("lay.h",
        "struct al16 { int a; } __attribute__((aligned(16)));\n"
        "struct packed1 { char c; int i; } __attribute__((packed));\n");
  vexatest::Outcome r = Vexa({"-cimport", "lay.h", "-cimport-out", "lay.vh", "-Werror"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string binding = ReadAll(dir_ + "/lay.vh");
  EXPECT_NE(binding.find("''     struct    al16                        vexa lays it out in 16 bytes aligned to 4, "
                         "clang in 16 aligned to 16\n"),
            std::string::npos)
      << binding;
  EXPECT_EQ(binding.find("type al16 "), std::string::npos);
  EXPECT_NE(binding.find("type packed1 field = 1 extern \"c\"\n"), std::string::npos) << binding;
  // Without the check the first generation stands.
  r = Vexa({"-cimport", "lay.h", "-cimport-out", "lay.vh", "-cnoverify"});
  ASSERT_EQ(r.code, 0) << r.err;
  binding = ReadAll(dir_ + "/lay.vh");
  EXPECT_NE(binding.find("type al16 extern \"c\"\n\ta as long\n\t__cimport_pad(0 to 11) as ubyte\n"),
            std::string::npos)
      << binding;
}

TEST_F(CIncludeDriverTest, CacheHitMissAndInvalidation) {
  Write("dep.h", "int dep_value;\n");
  Write("api.h", "#include \"dep.h\"\nint api(int x);\n");
  Write("prog.vexa", "#cinclude \"api.h\"\nprint 1\n");
  // Written well before the import, as headers are: one written while it
  // ran is imported again by the next run.
  for (const char* header : {"dep.h", "api.h"}) {
    const timespec earlier[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir_ + "/" + header).c_str(), earlier, 0), 0);
  }
  const std::vector<std::string> args = {"prog.vexa", "--print-cincludes"};
  const std::string env = "XDG_CACHE_HOME=" + dir_ + "/cache";
  vexatest::Outcome r = Vexa(args, env);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string entry = EntryDir();
  ASSERT_EQ(entry.rfind(dir_ + "/cache/vexa/cimport/", 0), 0u) << r.out;
  EXPECT_EQ(ReadAll(entry + "/key.txt").rfind("vexa-cimport-cache 1\n", 0), 0u);
  EXPECT_NE(ReadAll(entry + "/deps.txt").find("dep.h\n"), std::string::npos);
  for (const std::string& d : {dir_ + "/cache/vexa", dir_ + "/cache/vexa/cimport", entry}) {
    struct stat st;
    ASSERT_EQ(stat(d.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
  }
  // A hit reads the entry as it stands: its binding is not written again,
  // so the file stays the one it was (a write renames a new file into place).
  struct stat before {}, after {};
  ASSERT_EQ(stat((entry + "/binding.vh").c_str(), &before), 0);
  r = Vexa(args, env);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(EntryDir(), entry);
  ASSERT_EQ(stat((entry + "/binding.vh").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "a hit writes nothing";
  // Changing a header the import read makes the entry stale.
  Write("dep.h", "int dep_value;\nint dep_more;\n");
  r = Vexa(args, env);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(ReadAll(entry + "/binding.vh").find("extern dep_more alias"), std::string::npos);
}

// An edit that keeps a header's size and puts its time back (a copy that
// keeps times, or two saves within the file system's time step) is an edit
// all the same: the binding is made again from the new text.
TEST_F(CIncludeDriverTest, AnEditThatKeepsSizeAndTimeMakesTheEntryStale) {
  Write("dep.h", "int dep_aaaa;\n");
  Write("api.h", "#include \"dep.h\"\nint api(int x);\n");
  Write("prog.vexa", "#cinclude \"api.h\"\nprint 1\n");
  const std::vector<std::string> args = {"prog.vexa", "--print-cincludes", "-ccachedir", dir_ + "/cache"};
  vexatest::Outcome r = Vexa(args);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string entry = EntryDir();
  ASSERT_NE(entry, "") << r.out;
  EXPECT_NE(ReadAll(entry + "/binding.vh").find("dep_aaaa"), std::string::npos);
  struct stat before;
  ASSERT_EQ(stat((dir_ + "/dep.h").c_str(), &before), 0);
  Write("dep.h", "int dep_bbbb;\n");
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir_ + "/dep.h").c_str(), times, 0), 0);
  r = Vexa(args);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string binding = ReadAll(entry + "/binding.vh");
  EXPECT_NE(binding.find("dep_bbbb"), std::string::npos) << binding;
  EXPECT_EQ(binding.find("dep_aaaa"), std::string::npos) << binding;
}

// A header written while its import ran may have been read half old, half
// new, so its entry serves that run only. Where the file system keeps whole
// seconds or two-second steps, a time cut down to its step may be of a
// write after the import began; on one with finer times a write before it
// keeps the entry.
TEST_F(CIncludeDriverTest, AHeaderWrittenWhileItsImportRanIsImportedAgain) {
  constexpr uint64_t kSecond = 10000000ull;
  constexpr uint64_t kUnixEpochTicks = 621355968000000000ull;
  const uint64_t start = 1800000000ull * kSecond + kUnixEpochTicks + kSecond / 2;  // at .5 of a second
  const struct {
    const char* name;
    timespec written;
    bool kept;
  } cases[] = {
      {"whole second the import began in", {1800000000, 0}, false},
      {"two-second step it began in", {1799999999, 0}, false},
      {"a step before", {1799999998, 0}, true},
      {"finer time just before", {1800000000, 400000000}, true},
      {"finer time just after", {1800000000, 600000000}, false},
  };
  Write("api.h", "int api(int x);\n");
  const std::string header = dir_ + "/api.h", root = dir_ + "/cache";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const timespec times[2] = {c.written, c.written};
    ASSERT_EQ(utimensat(AT_FDCWD, header.c_str(), times, 0), 0);
    struct stat kept {};
    ASSERT_EQ(stat(header.c_str(), &kept), 0);
    if (kept.st_mtim.tv_nsec != c.written.tv_nsec) continue;  // this file system keeps no finer times
    const std::string key = std::string("key for ") + c.name;
    ASSERT_NE(WriteCImportCache(root, key, "' binding\n", "state\n", {header}, {}, start), "");
    std::string path, binding, state;
    EXPECT_EQ(ReadCImportCache(root, key, path, binding, state), c.kept);
  }
}

TEST_F(CIncludeDriverTest, HeaderMadeWhereItWasNotFoundMakesTheEntryStale) {
  ASSERT_EQ(mkdir((dir_ + "/src").c_str(), 0755), 0);
  Write("src/api.h", "int from_src(void);\n");
  Write("src/prog.vexa", "#cinclude \"api.h\"\nprint 1\n");
  const std::vector<std::string> args = {"src/prog.vexa", "--print-cincludes", "-ccachedir", dir_ + "/cache"};
  vexatest::Outcome r = Vexa(args);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string entry = EntryDir();
  ASSERT_NE(entry, "") << r.out;
  EXPECT_NE(ReadAll(entry + "/deps.txt").find("\t\tapi.h\n"), std::string::npos) << ReadAll(entry + "/deps.txt");
  // The path as given comes first: a header made there is the one clang reads now.
  Write("api.h", "int from_top(void);\n");
  r = Vexa(args);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(ReadAll(entry + "/binding.vh").find("from_top"), std::string::npos) << ReadAll(entry + "/binding.vh");
}

// A quoted header is looked for beside the file whose directive names it,
// wherever that directive stands in the file and whichever unit holds it:
// two units in two folders each get their own folder's header.
TEST_F(CIncludeDriverTest, EachDirectiveFindsTheHeaderBesideItsOwnFile) {
  for (const char* side : {"a", "b"}) ASSERT_EQ(mkdir((dir_ + "/" + side).c_str(), 0755), 0);
  Write("a/w.h", "#define WHICH 1\n");
  Write("b/w.h", "#define WHICH 2\n");
  Write("a/main.vexa", "' uses the header beside it\nDeclare Sub Other()\n#cinclude \"w.h\"\nPrint \"a\"; WHICH\nOther()\n");
  Write("b/other.vexa", "#cinclude \"w.h\"\nSub Other()\n    Print \"b\"; WHICH\nEnd Sub\n");
  for (const char* cache : {"-cnocache", "-ccachedir"}) {
    SCOPED_TRACE(cache);
    std::vector<std::string> args = {"a/main.vexa", "b/other.vexa", "-o", "m", cache};
    if (std::string(cache) == "-ccachedir") args.push_back(dir_ + "/cache");
    const vexatest::Outcome b = Vexa(args, "VEXA_CLANG=");
    ASSERT_EQ(b.code, 0) << b.err;
    const vexatest::Outcome r = Shell("./m");
    EXPECT_EQ(r.out, "a 1\nb 2\n");
  }
}

// A program's object is cached by the build command as any unit's is; the
// C headers behind its #cinclude are among what it was built from, so an
// edit of one (here one the imported header includes) builds the program
// again, whether the binding comes from the binding cache or from memory.
TEST_F(CIncludeDriverTest, AnEditedHeaderBuildsTheCachedProgramAgain) {
  const char* kOptions[] = {"[]", "['-cnocache']"};
  for (const char* options : kOptions) {
    SCOPED_TRACE(options);
    Write("project.toml", std::string("[package]\nname = \"lim\"\n\n[target.app]\nmain = \"main.vexa\"\noptions = ") +
                              options + "\n");
    Write("main.vexa", "#CInclude \"api.h\"\nPrint LIMIT\n");
    Write("api.h", "#include \"dep.h\"\n");
    Write("dep.h", "#define LIMIT 10\n");
    const std::string env = "VEXA_CLANG= XDG_CACHE_HOME=" + dir_ + "/cache";
    vexatest::Outcome r = Vexa({"run"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, " 10\n");
    Write("dep.h", "#define LIMIT 25\n");
    r = Vexa({"run"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, " 25\n");
    r = Vexa({"build", "--options", "-v"}, env);
    EXPECT_NE(r.out.find("main.vexa: hit"), std::string::npos) << "an unchanged header keeps the entry\n" << r.out;
  }
}

// CPATH adds folders clang searches: pointing it at another folder whose
// header says something else builds the cached program again.
TEST_F(CIncludeDriverTest, AnotherCPathBuildsTheCachedProgramAgain) {
  for (const char* side : {"ca", "cb"}) ASSERT_EQ(mkdir((dir_ + "/" + side).c_str(), 0755), 0);
  Write("ca/lim.h", "#define LIMIT 1\n");
  Write("cb/lim.h", "#define LIMIT 2\n");
  Write("project.toml", "[package]\nname = \"lim\"\n\n[target.app]\nmain = \"main.vexa\"\n");
  Write("main.vexa", "#CInclude \"lim.h\"\nPrint LIMIT\n");
  auto run = [&](const char* side) {
    return Vexa({"run"}, "VEXA_CLANG= XDG_CACHE_HOME=" + dir_ + "/cache CPATH=" + dir_ + "/" + side);
  };
  vexatest::Outcome r = run("ca");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, " 1\n");
  r = run("cb");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, " 2\n");
}

// A file of a cache entry damaged on disk (cut short, emptied, or copied
// over from another entry) is not trusted: the program builds as before and
// the entry is written whole again, instead of every later build reading
// the damaged file.
TEST_F(CIncludeDriverTest, ADamagedEntryFileIsMadeAgain) {
  Write("up.h", "int toupper(int c);\n");
  Write("low.h", "int tolower(int c);\n");
  Write("low.vexa", "#CInclude \"low.h\"\nPrint tolower(65)\n");
  // Each damage gives the file's new bytes from its own and those of the
  // same file in another entry.
  using Bytes = std::string (*)(const std::string& own, const std::string& other);
  const Bytes cut = [](const std::string& own, const std::string&) { return own.substr(0, own.size() / 2); };
  const Bytes emptied = [](const std::string&, const std::string&) { return std::string(); };
  const Bytes another = [](const std::string&, const std::string& other) { return other; };
  struct Damage {
    const char* what;
    const char* file;
    Bytes bytes;
  };
  const Damage kDamages[] = {
      {"binding cut short", "binding.vh", cut},
      {"binding emptied", "binding.vh", emptied},
      {"binding of another entry", "binding.vh", another},
      {"state emptied", "state.txt", emptied},
      {"state of another entry", "state.txt", another},
  };
  int round = 0;
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    const std::string env = RoundEnv(++round);
    Write("up.vexa", "#CInclude \"up.h\"\nPrint toupper(97)\n");
    vexatest::Outcome r = Vexa({"run", "low.vexa"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.out, " 97\n");
    ASSERT_EQ(Vexa({"low.vexa", "--print-cincludes"}, env).code, 0);
    const std::string other = EntryDir();
    ASSERT_FALSE(other.empty());
    r = Vexa({"run", "up.vexa"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.out, " 65\n");
    ASSERT_EQ(Vexa({"up.vexa", "--print-cincludes"}, env).code, 0);
    const std::string entry = EntryDir();
    ASSERT_FALSE(entry.empty());
    ASSERT_NE(entry, other);
    const std::string path = entry + "/" + d.file;
    const std::string whole = ReadAll(path);
    ASSERT_FALSE(whole.empty());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << d.bytes(whole, ReadAll(other + "/" + d.file));
    // A second run after an edit, as a user makes it.
    Write("up.vexa", "#CInclude \"up.h\"\nPrint toupper(97)\n' edited\n");
    r = Vexa({"run", "up.vexa"}, env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, " 65\n");
    EXPECT_EQ(ReadAll(path), whole);
  }
}

// An entry damaged so that no file can be renamed into it (a file where
// its folder goes, a folder where its binding goes) is made again from
// nothing by the next import, with no warning, and holds its binding
// again.
TEST_F(CIncludeDriverTest, AnEntryInTheWayOfItsFilesIsMadeAgain) {
  Write("up.h", "int toupper(int c);\n");
  struct Damage {
    const char* what;
    const char* command;  // run in the entry's folder
  };
  const Damage kDamages[] = {
      {"a file in place of the entry", "cd .. && e=\"$OLDPWD\" && rm -rf \"$e\" && echo x > \"$e\""},
      {"a folder in place of the binding", "rm binding.vh && mkdir binding.vh"},
  };
  int round = 0;
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    const std::string env = RoundEnv(++round);
    Write("up.vexa", "#CInclude \"up.h\"\nPrint toupper(97)\n");
    vexatest::Outcome r = Vexa({"run", "up.vexa"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(Vexa({"up.vexa", "--print-cincludes"}, env).code, 0);
    const std::string entry = EntryDir();
    ASSERT_FALSE(entry.empty());
    const std::string binding = ReadAll(entry + "/binding.vh");
    ASSERT_FALSE(binding.empty());
    ASSERT_EQ(std::system(("cd " + vexatest::Quote(entry) + " && " + d.command).c_str()), 0);
    // A second run after an edit, as a user makes it.
    Write("up.vexa", "#CInclude \"up.h\"\nPrint toupper(98)\n");
    r = Vexa({"run", "up.vexa"}, env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, " 66\n");
    EXPECT_EQ(r.err.find("VXA0339"), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(entry + "/binding.vh"), binding);
  }
}

TEST_F(CIncludeDriverTest, CacheOthersCanWriteIsNotUsed) {
  Write("api.h", "int api(int x);\n");
  Write("prog.vexa", "#cinclude \"api.h\"\nprint 1\n");
  ASSERT_EQ(mkdir((dir_ + "/shared").c_str(), 0777), 0);
  ASSERT_EQ(chmod((dir_ + "/shared").c_str(), 0777), 0);
  const vexatest::Outcome r = Vexa({"prog.vexa", "--print-cincludes", "-ccachedir", dir_ + "/shared"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("VXA0339"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"binding\":\"\""), std::string::npos) << r.out;
}

TEST_F(CIncludeDriverTest, LaterHeaderDefiningAnEarlierOpaqueRecordIsRefused) {
  Write("fwd.h", "struct later;\nint use_later(struct later *p);\n");
  Write("def.h", "struct later { int a; };\n");
  Write("both.vexa", "#cinclude \"fwd.h\"\n#cinclude \"def.h\"\nprint 1\n");
  vexatest::Outcome r = Vexa({"both.vexa", "--frontend-only", "-cnocache"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("both.vexa(2,1): error VXA0338: def.h defines 'later', which an earlier #cinclude in this "
                       "unit left opaque; #cinclude def.h first"),
            std::string::npos)
      << r.err;
  // In the other order the record is known before anything uses it.
  Write("both.vexa", "#cinclude \"def.h\"\n#cinclude \"fwd.h\"\nprint 1\n");
  r = Vexa({"both.vexa", "--frontend-only", "-cnocache"});
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(CIncludeDriverTest, CacheKeyOfMinGwTargetsNamesTheGccOnPath) {
  bool had = false;
  const std::string oldPath = vx::GetEnvVar("PATH", &had);
  vx::SetEnv("PATH", ";" + dir_ + "/a;" + dir_ + "/b", false);
  LibClang lib;
  CompilerContext c;
  const auto gccLine = [&](Target t) {
    c.options.codegen.target = t;
    const std::string key = CImportCacheKey(c, lib, "");
    const size_t at = key.find("\ngcc ");
    return at == std::string::npos ? std::string("(none)") : key.substr(at + 5, key.find('\n', at + 1) - at - 5);
  };
  EXPECT_EQ(gccLine(kTargetWin64), "");
  Write("b\\gcc.exe", "");  // what "b" + "\\gcc.exe" names on a Windows host
  EXPECT_EQ(gccLine(kTargetWin64), dir_ + "/b\\gcc.exe");
  Write("a\\gcc.exe", "");
  EXPECT_EQ(gccLine(kTargetWin64), dir_ + "/a\\gcc.exe");
  EXPECT_EQ(gccLine(kTargetWindowsX64), "(none)");
  EXPECT_EQ(gccLine(kTargetLinuxX64), "(none)");
  vx::SetEnv("PATH", oldPath, !had);
}

}  // namespace cimport_test
}  // namespace vexa
