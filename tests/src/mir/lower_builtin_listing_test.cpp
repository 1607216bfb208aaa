// The MIR of built-in statements and functions through --dump-ir: which
// runtime procedure a construct calls, with which arguments, and that the
// verifier accepts the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace vexatest {
namespace {

class LowerBuiltinListingTest : public VexaFolderTest {
 protected:
  // The listing of a program that must lower and verify.
  std::string Listing(const std::string& source) {
    Write("p.vexa", source);
    Outcome r = Vexa({"--dump-ir", "p.vexa"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("verify: ok\n"), std::string::npos) << r.out;
    return r.out;
  }
};

struct Case {
  const char* source;
  std::vector<const char*> expected;  // lines or parts of lines of the listing
};

TEST_F(LowerBuiltinListingTest, RuntimeCallsAndArguments) {
  const Case cases[] = {
      {"dim p as any ptr = callocate(10)\n", {"calloc(%", ", %"}},
      {"dim p as any ptr\ndeallocate p\n", {"call.rtl void free("}},
      {"width , 25\n", {"vx_Width(-1, %"}},
      {"width\n", {"vx_Width(-1, -1)"}},
      {"dim s as string\nprint mid(s, 2)\n", {"vx_StrMid(@@S, %", "declare ptr vx_StrMid(ptr $0, i64 $1, i64 $2)"}},
      {"dim s as string\nprint instr(s, any \"ab\")\n", {"vx_StrInstrAny("}},
      {"dim s as string\nprint trim(s, any \"ab\")\n", {"vx_TrimAny(@@S, %"}},
      {"print string(3, \"ab\"); string(2, 65)\n", {"vx_StrFill2(%", "vx_StrFill1(%"}},
      {"dim d as double\nprint atan2(d, 1)\n", {"call.rtl f64 atan2("}},
      {"dim v as long\nprint hex(v); oct(v, 4)\n", {"vx_HEX_i(%", "vx_OCTEx_i(%"}},
      {"dim v as long\nv mod= 3\n", {"srem"}},
      {"dim a as long\ndim b as long\nprint a eqv b\n", {"xor", "not"}},
      {"dim s as string\nprint ucase(s)\n", {"vx_StrUcase2(@@S, "}},
      {"close\n", {"vx_FileCloseAll()"}},
      {"close #1, #2\n", {"vx_FileClose(%", "vx_FileClose(%"}},
      {"err = 5\n", {"vx_ErrorSetNum(%"}},
      {"error 5\n", {"vx_ErrorThrowEx(%", "unreachable", "error.after"}},
      {"dim a as long\ninput a\n", {"vx_ConsoleInput(%", ", -1, -1)", "vx_InputInt(@@A)"}},
      {"dim a as long\ninput \"n\", a\n", {", 0, -1)"}},
      {"dim s as string\nline input #1, s\n", {"vx_FileLineInput(%", "@@S, %", ", 0)"}},
      {"write 1, \"a\"\n", {"vx_WriteLongint(0, %", ", 2)", "vx_WriteString(0, %", ", 1)"}},
      {"data 1, \"two\"\ndim a as long\nread a\n", {"vx_DataRestore(@@$data", "vx_DataReadInt(@@A)"}},
      {"dim p as long ptr = new long[5]\n", {"calloc(%"}},
      {"dim p as long ptr\ndelete p\n", {"del.body", "call.rtl void free("}},
  };
  for (const Case& c : cases) {
    const std::string out = Listing(c.source);
    size_t at = 0;
    for (const char* e : c.expected) {
      const size_t found = out.find(e, at);
      EXPECT_NE(found, std::string::npos) << c.source << "--- wanted: " << e << "\n" << out;
      if (found != std::string::npos) at = found + 1;
    }
  }
}

TEST_F(LowerBuiltinListingTest, DataTableHoldsTheItemTexts) {
  const std::string out = Listing("data 10, -2.5, \"x\"\ndata &h10\n");
  EXPECT_NE(out.find("\"10\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"-2.5\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"16\""), std::string::npos) << out;
}

TEST_F(LowerBuiltinListingTest, DerivedEqualityCallsOneHelperPerType) {
  const std::string out = Listing(
      "type P\n  derive equal\n  x as long\n  s as string\nend type\n"
      "dim a as P, b as P\nprint a = b\nprint a <> b\n");
  // One body, called from both comparisons.
  const size_t def = out.find("func i32 __vxa_derive_eq$");
  ASSERT_NE(def, std::string::npos) << out;
  EXPECT_EQ(out.find("func i32 __vxa_derive_eq$", def + 1), std::string::npos) << out;
  size_t calls = 0;
  for (size_t at = out.find("call i32 __vxa_derive_eq$"); at != std::string::npos;
       at = out.find("call i32 __vxa_derive_eq$", at + 1))
    ++calls;
  EXPECT_EQ(calls, 2u) << out;
  EXPECT_NE(out.find("vx_StrCompare(", def), std::string::npos) << out;
}

// A DATA statement whose item has no constant text is not lowered: the
// build stops instead of reading something else.
TEST_F(LowerBuiltinListingTest, DataWithoutConstantTextIsNotLowered) {
  Write("p.vexa", "dim v as long\ndata v\n");
  Outcome r = Vexa({"--dump-ir", "p.vexa"});
  EXPECT_NE(r.code, 0);
}

}  // namespace
}  // namespace vexatest
