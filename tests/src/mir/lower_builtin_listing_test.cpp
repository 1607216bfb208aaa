// The MIR of built-in statements and functions through --dump-ir: which
// runtime procedure a construct calls, with which arguments, and that the
// verifier accepts the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace vexatest {
namespace lower_builtin_listing_test {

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

// Each expected text, in order, from where the one before was found.
void ExpectInOrder(const std::string& out, const std::vector<const char*>& expected, const std::string& what) {
  size_t at = 0;
  for (const char* e : expected) {
    const size_t found = out.find(e, at);
    EXPECT_NE(found, std::string::npos) << what << "--- wanted: " << e << "\n" << out;
    if (found != std::string::npos) at = found + 1;
  }
}

size_t CountOf(const std::string& out, const std::string& text) {
  size_t n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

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
      // PUT of a literal writes its constant text, NUL-terminated: size 4.
      {"put #1, , \"abc\"\n", {"global str $str0 \"abc\"", "vx_FilePutStrLarge(%", ", @@$str0, 4)"}},
      {"dim p as long ptr = new long[5]\n", {"calloc(%"}},
      {"dim p as long ptr\ndelete p\n", {"del.body", "call.rtl void free("}},
  };
  for (const Case& c : cases) ExpectInOrder(Listing(c.source), c.expected, c.source);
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

// x.ToText( ) calls the type's text helper, whose one body appends the type
// name, each field's name and value, and the closing parenthesis to a
// ustring it hands back as a temporary result.
TEST_F(LowerBuiltinListingTest, DerivedTextHelperBuildsTheText) {
  const std::string out = Listing(
      "type Point\n  derive text\n  x as long\n  y as long\nend type\n"
      "dim p as Point\nprint p.ToText()\ndim s as ustring = p.ToText()\n");
  EXPECT_EQ(CountOf(out, "call ptr __vxa_derive_text$5point$"), 2u) << out;
  EXPECT_EQ(CountOf(out, "func ptr __vxa_derive_text$5point$"), 1u) << out;
  const size_t body = out.find("func ptr __vxa_derive_text$5point$");
  ASSERT_NE(body, std::string::npos) << out;
  ExpectInOrder(out.substr(body),
                {"vx_UStrConcatAssign(@$tmp0, -1, @@$ustr", "vx_UStrConcatAssign(@$tmp0, -1, @@$ustr", "vx_IntToStr(",
                 "vx_StrToUStr(", "vx_UStrConcatAssign(@$tmp0, -1, @@$ustr", "field.addr $0, 4", "vx_IntToStr(",
                 "vx_UStrConcatAssign(@$tmp0, -1, @@$ustr", "vx_UStrAllocTempResult(@$tmp0)", "ret %"},
                "Point body");
  ExpectInOrder(out, {"u16str $ustr", "\"Point(\"", "\"x=\"", "\", y=\"", "\")\""}, "texts");
}

// Arrays in a text helper are walked by a loop per dimension, a fixed one
// row by row in brackets; a nested record calls its own helper.
TEST_F(LowerBuiltinListingTest, DerivedTextWalksArraysAndNestedRecords) {
  const std::string out = Listing(
      "type Cell\n  derive text\n  v as short\nend type\n"
      "type Grid\n  derive text\n  m(1 to 2, 1 to 3) as long\n  c as Cell\n  items(any) as long\nend type\n"
      "dim g as Grid\nprint g.ToText()\n");
  const size_t grid = out.find("func ptr __vxa_derive_text$4grid$");
  ASSERT_NE(grid, std::string::npos) << out;
  const std::string body = out.substr(grid, out.find("\n}", grid) - grid);
  // Two loops for the fixed array's rows and columns, one for the dynamic one.
  EXPECT_EQ(CountOf(body, "  derive.loop"), 3u) << body;
  EXPECT_EQ(CountOf(body, "call ptr __vxa_derive_text$4cell$"), 1u) << body;
  EXPECT_NE(out.find("func ptr __vxa_derive_text$4cell$"), std::string::npos) << out;
}

// NEW T[n] of a type with a destructor asks calloc for n × size + 8 bytes
// (a count that makes that overflow asks for all ones, which fails; a
// negative one asks for nothing and yields null), keeps n in the first word
// and yields the address after it; DELETE[] frees the block from that word.
TEST_F(LowerBuiltinListingTest, NewArrayKeepsTheCountBeforeTheElements) {
  const std::string out = Listing(
      "type T\n  v as long\n  declare destructor()\nend type\ndestructor T()\nend destructor\n"
      "dim n as long = 3\ndim p as T ptr = new T[n]\ndelete[] p\n");
  ExpectInOrder(out,
                {"= icmp.slt %", "newarr.none", "= const ptr 0", "newarr.make", "= const i64 8", "= const i64 4",
                 "= mul %", "= add %", "= const i64 4611686018427387901", "= icmp.ugt %", "= zext %", "= sub %",
                 "= or %", "= const i64 1", "call.rtl ptr calloc(%", "newarr.made", "newarr.init", "store %", "= const i64 8", "= ptr.add %", "del.body", "= const i64 -8",
                 "= ptr.add %", "call void _ZN1TD1Ev(", "= const i64 -8", "call.rtl void free(%"},
                "cookie");
  // The count is stored at the block itself (what the allocation's join
  // loads, calloc's result or null), the elements start 8 bytes on.
  const size_t calloc = out.find("call.rtl ptr calloc(%");
  const size_t line = out.find('\n', out.find("newarr.made", calloc)) + 1;
  const std::string block = out.substr(out.find('%', line), out.find(" =", line) - out.find('%', line));
  const size_t init = out.find("newarr.init", calloc);
  EXPECT_NE(out.find("store " + block + ", %", init), std::string::npos) << block << "\n" << out;
  EXPECT_NE(out.find("ptr.add " + block + ", %", init), std::string::npos) << block << "\n" << out;
}

// Every ustring temporary is released with the one-argument vx_UStrDelete
// (the verifier checks each call against the declaration).
TEST_F(LowerBuiltinListingTest, UStringTemporariesAreReleasedWithOneArgument) {
  const std::string out = Listing(
      "function f(byval s as ustring) as ustring\n  return s & \"!\"\nend function\n"
      "sub g(byref s as ustring)\n  s &= \"?\"\nend sub\n"
      "dim u as ustring = \"a\"\ndim n as string = \"b\"\ndim z as ustring * 6 = \"z\"\n"
      "print f(u) & f(n)\ng(n)\nprint z\ndim p as ustring ptr = new ustring(\"x\")\ndelete p\n"
      "data \"d\"\nread u\n");
  EXPECT_NE(out.find("declare void vx_UStrDelete(ptr $0)\n"), std::string::npos) << out;
  EXPECT_GE(CountOf(out, "call.rtl void vx_UStrDelete("), 3u) << out;
}

// DATA keeps a wide constant as UTF-16 with its length + 0x8000 as the
// code and an address as 0xFFFE; a wide text so long that its code would
// read as an address is not lowered.
TEST_F(LowerBuiltinListingTest, DataTableCodesWideAndAddressItems) {
  const std::string out = Listing(
      "dim shared g as long\nconst w = !\"\\u00e9x\"\ndata \"n\", w, @g, @\"lit\"\n");
  EXPECT_NE(out.find("global u16str $ustr"), std::string::npos) << out;
  ExpectInOrder(out, {"global data $data", "[ 1 -> $str", ", 32771 -> $ustr", ", 65534 -> G,", ", 65534 -> $str",
                      ", 65535 -> null ]"},
                "table");
  std::string longest = "dim s as ustring\ndata !\"";
  for (int i = 0; i < 16382; ++i) longest += "\\u00e9";
  longest += "x\"\nread s\n";  // 32765 bytes: code 0xFFFD
  EXPECT_NE(Listing(longest).find("[ 65533 -> $ustr"), std::string::npos);
  std::string tooLong = longest;
  tooLong.insert(tooLong.find("x\""), "y");  // 32766 bytes
  Write("p.vexa", tooLong);
  EXPECT_NE(Vexa({"--dump-ir", "p.vexa"}).code, 0);
}

// A DATA statement whose item has no constant text is not lowered: the
// build stops instead of reading something else.
TEST_F(LowerBuiltinListingTest, DataWithoutConstantTextIsNotLowered) {
  Write("p.vexa", "dim v as long\ndata v\n");
  Outcome r = Vexa({"--dump-ir", "p.vexa"});
  EXPECT_NE(r.code, 0);
}

// GET # into a value that owns released memory (a dynamic string, a
// dynamic array, an object with a destructor, in a field or as the
// elements of a whole array) would take the file's bytes for addresses the
// program frees later: the build stops instead, told by the checks as the
// program's own error (the lowering would not lower it either). PUT of
// the same values and GET into records of plain fields still lower.
TEST_F(LowerBuiltinListingTest, GetIntoMemoryTheProgramReleasesIsNotLowered) {
  const std::string types =
      "type P\n  nm as string\n  age as long\nend type\n"
      "type Outer\n  inner as P\nend type\n"
      "type Bag\n  items(any) as long\nend type\n"
      "type Plain\n  tag as string * 4\n  v as double\nend type\n";
  const char* refused[] = {
      "dim p as P\nget #1, 1, p\n",
      "dim o as Outer\nget #1, , o\n",
      "dim b as Bag\nget #1, , b\n",
      "dim ps(3) as P\nget #1, , ps()\n",
      "dim ps() as P\nredim ps(2)\nget #1, , ps()\n",
      "dim p as P\nput #1, 1, p\n",
  };
  for (const char* tail : refused) {
    Write("p.vexa", types + tail);
    Outcome r = Vexa({"--dump-ir", "p.vexa"});
    EXPECT_NE(r.code, 0) << tail;
    EXPECT_NE(r.err.find("VXA0992"), std::string::npos) << tail << r.err;
    EXPECT_EQ(r.err.find("internal compiler error"), std::string::npos) << tail << r.err;
  }
  const std::string lowered = Listing(types +
                                      "dim p as Plain\nput #1, 1, p\ndim q as Plain\nget #1, 1, q\n"
                                      "dim qs(2) as Plain\nget #1, , qs()\n");
  ExpectInOrder(lowered, {"vx_FilePutLarge(", "vx_FileGetLarge(", "vx_FileGetArrayLarge("}, "plain records");
}

}  // namespace lower_builtin_listing_test
}  // namespace vexatest
