// Rules on the items of PRINT, SWAP and file GET/PUT statements, on
// character reads in SELECT CASE and on generic calls whose type arguments
// come from a byref parameter, over small sources: each case lists the
// diagnostics of the ids it is about, as "line:ID message", in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace check_statement_items_test {

// A TYPE M with a cast to double, Count with a cast to long, W with its only
// cast to ustring, S with a cast to string.
const char* const kCastTypes =
    "type M\n  v as double\n  declare operator cast() as double\nend type\n"
    "operator M.cast() as double\n  return v\nend operator\n"
    "type W\n  k as integer\n  declare operator cast() as ustring\nend type\n"
    "operator W.cast() as ustring\n  return \"w\"\nend operator\n"
    "type S\n  k as integer\n  declare operator cast() as string\nend type\n"
    "operator S.cast() as string\n  return \"s\"\nend operator\n"
    "dim mm as M\ndim ww as W\ndim ss as S\n";  // lines 1 to 24

TEST(CheckStatementItems, PrintItems) {
  const std::vector<std::string> ids{"VXA0871", "VXA0660", "VXA0938"};
  // The joined sources are kept in named strings because the table takes their c_str() pointers,
  // which must stay valid until RunCases has finished.
  auto with = [](const char* tail) { return std::string(kCastTypes) + tail; };
  // The record follows a number in both statements, so the formatted item that needs M's cast to
  // double is never the first one. Neither statement may give any of the listed ids.
  const std::string usingSecond = with("print using \"##.## ##.##\"; 1.5; mm\nprint using \"## ##.##\"; 7; mm\n");
  const std::string ustringOnly = with("print ss; ww\n");
  // The case using this source lists VXA0871 alone instead of 'ids'. It claims only that the
  // printable-form rule stays quiet, and leaves open what the other two ids do for a ustring cast
  // under PRINT USING.
  const std::string ustringUsing = with("print using \"&\"; ww\n");
  const std::string plain = with("print ss\nprint using \"##.##\"; mm\n");
  // Both items stand in one statement, yet only 'M' is reported: S passes by its cast to string,
  // while M's cast to double counts for PRINT USING and not for a plain PRINT.
  const std::string numberCast = with("print ss, mm\n");
  const CheckCase cases[] = {
      {"a record as the second and later PRINT USING item", usingSecond.c_str(), ids, ""},
      {"PRINT of a type whose only string cast gives ustring", ustringOnly.c_str(), ids,
       "25:VXA0871 a 'W' has no printable form; 'print' cannot take it\n"},
      {"PRINT USING leaves the ustring cast to the format rules", ustringUsing.c_str(), {"VXA0871"}, ""},
      {"a string cast prints, a number cast formats", plain.c_str(), ids, ""},
      {"a number cast alone does not print", numberCast.c_str(), ids,
       "25:VXA0871 a 'M' has no printable form; 'print' cannot take it\n"},
      {"a tuple is spelled by its elements", "dim t as (integer, string)\nprint t\n", ids,
       "2:VXA0871 a '(integer, string)' has no printable form; 'print' cannot take it\n"},
      {"PRINT USING of a record and a tuple without casts, after a number",
       "type Pt\n  x as integer\nend type\ndim p as Pt\ndim t as (integer, string)\n"
       "print using \"## ##\"; 5; p\nprint using \"##\"; t\n",
       ids,
       "6:VXA0871 a 'Pt' has no printable form; 'print using' cannot take it\n"
       "7:VXA0871 a '(integer, string)' has no printable form; 'print using' cannot take it\n"},
  };
  RunCases(cases);
}

TEST(CheckStatementItems, PrintOfADerivedTextTypeNotesToText) {
  // 'print q' is the fifth line, after three lines of TYPE and one DIM, which gives the "5:"
  // expected from CheckedDiags.
  FrontUnit f("type Q derive text\n  n as integer\nend type\ndim q as Q\nprint q\n");
  f.Type();
  EXPECT_EQ(CheckedDiags(f, {"VXA0871"}), "5:VXA0871 a 'Q' has no printable form; 'print' cannot take it\n");
  // MessagesOf gives the text without line numbers but with the notes under it. The note appears
  // although its own id, VXA0900, is not in the list asked for: a note comes along with the
  // diagnostic it belongs to.
  EXPECT_EQ(f.MessagesOf({"VXA0871"}),
            "VXA0871 a 'Q' has no printable form; 'print' cannot take it\n"
            "  note VXA0900 'derive text' gives it a ToText( ) member, which print does not call: write .ToText( )\n");
}

TEST(CheckStatementItems, SwapOfConstants) {
  const std::vector<std::string> ids{"VXA0617"};
  const char* decls = "dim c as const integer = 1\ndim d as const integer = 2\ndim y as integer\n";
  const std::string both = std::string(decls) + "swap c, d\n";
  const std::string second = std::string(decls) + "swap y, d\n";
  const std::string none = std::string(decls) + "dim z as integer\nswap y, z\n";
  const CheckCase cases[] = {
      {"both constant: the first only", both.c_str(), ids, "4:VXA0617 cannot modify 'c': it is a constant\n"},
      {"the second constant", second.c_str(), ids, "4:VXA0617 cannot modify 'd': it is a constant\n"},
      {"two variables", none.c_str(), ids, ""},
  };
  RunCases(cases);
}

TEST(CheckStatementItems, FileGetAndPutOfUstrings) {
  const std::vector<std::string> ids{"VXA0992"};
  const char* open = "open \"x.bin\" for binary as #1\n";
  const std::string get = std::string("dim u as ustring\n") + open + "get #1, , u\n";
  const std::string put = std::string("dim f as ustring * 4\n") + open + "put #1, , f\n";
  const std::string narrow = std::string("dim s as string\n") + open + "get #1, , s\nput #1, , s\n";
  const CheckCase cases[] = {
      {"get of a ustring", get.c_str(), ids,
       "3:VXA0992 not implemented in this build: file 'get' of a ustring (convert it to a string)\n"},
      {"put of a fixed-length ustring", put.c_str(), ids,
       "3:VXA0992 not implemented in this build: file 'put' of a ustring (convert it to a string)\n"},
      {"get and put of a string", narrow.c_str(), ids, ""},
  };
  RunCases(cases);
}

// GET # into a record that owns memory would read the file's bytes over
// its strings' and arrays' addresses; the build does not compile it, and
// the check says so in place of an internal error.
TEST(CheckStatementItems, FileGetIntoRecordsThatOwnMemory) {
  const std::vector<std::string> ids{"VXA0992"};
  const std::string open = "open \"x.bin\" for binary as #1\n";
  // Lengths matter for the expected numbers: Rec takes 4 lines, Bag 3, Outer 7 with Rec included,
  // Res 6 and Plain 7. A DIM and the OPEN follow, so the first file statement is at that length
  // plus 3, as in 4 + 3 = 7 for Rec and 7 + 3 = 10 for Outer.
  const std::string text = "type Rec\n  id as integer\n  nm as string\nend type\n";
  const std::string list = "type Bag\n  n(any) as long\nend type\n";
  const std::string inner = text + "type Outer\n  r(1 to 2) as Rec\nend type\n";
  const std::string dtor = "type Res\n  h as integer\n  declare destructor()\nend type\ndestructor Res()\nend destructor\n";
  // Plain is the counterpart that must pass: the text of a fixed-length string lies in the record
  // itself, and having a constructor is no obstacle to GET, unlike having a destructor.
  const std::string plain = "type Plain\n  id as integer\n  nm as string * 8\n  declare constructor()\nend type\n"
                            "constructor Plain()\nend constructor\n";
  const std::string getText = text + "dim v as Rec\n" + open + "get #1, , v\n";
  const std::string getList = list + "dim v as Bag\n" + open + "get #1, , v\n";
  const std::string getInner = inner + "dim v as Outer\n" + open + "get #1, , v\n";
  const std::string getArray = text + "dim v(1 to 3) as Rec\n" + open + "get #1, , v()\nget #1, 2, v(2)\n";
  const std::string getDtor = dtor + "dim v as Res\n" + open + "get #1, , v\n";
  const std::string putText = text + "dim v as Rec\n" + open + "put #1, , v\nget #1, , v.id\nget #1, , v.nm\n";
  const std::string putFields = text + "dim v as Rec\n" + open + "put #1, , v.id\nput #1, , v.nm\n";
  const std::string getPlain = plain + "dim v as Plain\n" + open + "get #1, , v\n";
  // The quote that opens 'wanted' closes the type name begun at the end of 'head'. A full
  // diagnostic is therefore line number, head, bare type name and this tail, which also brings the
  // newline.
  const char* wanted = "', which holds strings, dynamic arrays or a destructor (get its fields one by one)\n";
  const std::string head = "VXA0992 not implemented in this build: file 'get' into a '";
  const std::string textDiag = "7:" + head + "Rec" + wanted;
  const std::string listDiag = "6:" + head + "Bag" + wanted;
  const std::string innerDiag = "10:" + head + "Outer" + wanted;
  const std::string arrayDiag = "7:" + head + "Rec" + wanted + "8:" + head + "Rec" + wanted;
  const std::string dtorDiag = "9:" + head + "Res" + wanted;
  const CheckCase cases[] = {
      {"a string field", getText.c_str(), ids, textDiag.c_str()},
      {"a dynamic array field", getList.c_str(), ids, listDiag.c_str()},
      {"records with strings inside a fixed array field", getInner.c_str(), ids, innerDiag.c_str()},
      {"a whole array of them, and one element", getArray.c_str(), ids, arrayDiag.c_str()},
      {"a destructor", getDtor.c_str(), ids, dtorDiag.c_str()},
      {"put of the record, get of its fields one by one", putText.c_str(), ids,
       "7:VXA0992 not implemented in this build: file 'put' of a 'Rec', which holds strings or dynamic arrays (put "
       "its fields one by one)\n"},
      {"put of its fields one by one", putFields.c_str(), ids, ""},
      {"fixed-length strings and a constructor", getPlain.c_str(), ids, ""},
  };
  RunCases(cases);
}

TEST(CheckStatementItems, CharacterReadsInSelectCaseAsConst) {
  const std::vector<std::string> ids{"VXA0979", "VXA0714"};
  const CheckCase cases[] = {
      {"a zstring character is a ubyte",
       "dim z as zstring * 8\nselect case as const z[1]\ncase 300\nend select\n", ids,
       "3:VXA0979 overflow in constant conversion: the case value 300 does not fit in a 'ubyte'\n"},
      {"a zstring character within range", "dim z as zstring * 8\nselect case as const z[1]\ncase 65, 255\nend select\n",
       ids, ""},
      {"a character compared with a number is no kind mismatch",
       "dim z as zstring * 8\nselect case z[1]\ncase 65\nend select\n", ids, ""},
  };
  RunCases(cases);
}

TEST(CheckStatementItems, GenericCallsThroughByrefParameters) {
  const std::vector<std::string> ids{"VXA0809"};
  const char* decls = "type Pt\n  x as integer\nend type\nsub show(of T)(byref x as T)\nend sub\ndim p as Pt\n";
  const std::string called = std::string(decls) + "show(p)\ndim n as integer\nshow(n)\n";
  const std::string bare = std::string(decls) + "show p\n";
  const CheckCase cases[] = {
      {"the argument gives T", called.c_str(), ids, ""},
      {"written without parentheses", bare.c_str(), ids,
       "7:VXA0809 cannot infer the type arguments of 'show'; write them, as 'show( of ... )( ... )'\n"},
  };
  RunCases(cases);
}

}  // namespace check_statement_items_test
}  // namespace vexa::testing
