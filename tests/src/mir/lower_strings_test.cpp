// String arguments, THREADCALL, wide and UTF-16 strings, slices and spans:
// the runtime calls each construct makes, in order, and their argument
// forms where the runtime relies on them.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "src/mir/lowerer.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace lower_strings_test {

using testing::LoweredUnit;

// The calls of `main`, in order: runtime procedures by name, calls of the
// program's procedures as "call"; the start-up and end calls left out.
std::string MainCalls(const std::string& mir) {
  std::istringstream in(mir);
  std::string line, out;
  bool inMain = false;
  static const std::regex rtl(R"(call\.rtl \w+ (\w+)\()");
  static const std::regex user(R"(\bcall \w+ )");
  while (std::getline(in, line)) {
    if (line.rfind("func ", 0) == 0) inMain = line.find(" main(") != std::string::npos;
    if (!inMain) continue;
    std::smatch m;
    std::string name;
    if (std::regex_search(line, m, rtl)) name = m[1];
    else if (std::regex_search(line, m, user)) name = "call";
    if (name.empty() || name == "vx_Init" || name == "vx_End" || name == "vx_InitSignals") continue;
    out += (out.empty() ? "" : " ") + name;
  }
  return out;
}

// The operands of the first call of a runtime procedure, with temporaries,
// slots and globals shown as "_".
std::string RtlOperands(const std::string& mir, const std::string& proc) {
  const size_t at = mir.find(proc + "(");
  if (at == std::string::npos) return "";
  const size_t open = at + proc.size();
  const std::string args = mir.substr(open, mir.find(')', open) - open + 1);
  return std::regex_replace(args, std::regex(R"([%@$][\w@$.]*)"), "_");
}

struct CallCase {
  const char* name;
  const char* source;
  const char* calls;
};

const CallCase kCalls[] = {
    // A by-value string parameter gets a copy, released after the statement.
    {"ByvalStringCopy", "sub g(byval s as string)\nend sub\ng \"ab\"\n", "vx_StrInit call vx_StrDelete"},
    // A string variable passed by reference is its own descriptor.
    {"ByrefStringVariable", "sub g(byref s as string)\nend sub\ndim a as string\ng a\n", "call"},
    // Buffers are copied, and written back right after the call.
    {"ByrefZstringWriteBack", "sub g(byref s as string)\nend sub\ndim z as zstring * 8\ng z\n",
     "vx_StrInit call vx_StrAssign vx_StrDelete"},
    {"ByrefUStringFromNarrowWriteBack", "sub g(byref s as ustring)\nend sub\ndim a as string\ng a\n",
     "vx_StrToUStr vx_UStrInit call vx_UStrAssignToA vx_UStrDelete"},
    // A result passed by reference is copied first: the runtime would free
    // the temporary result the first time the callee reads it.
    {"ByrefStringResult",
     "function f() as string\n  return \"x\"\nend function\nsub g(byref s as string)\nend sub\ng f()\n",
     "call vx_StrInit call vx_StrDelete"},
    {"WideAssignFromNarrow", "dim w as wstring * 8\ndim a as string\nw = a\n", "vx_WstrAssignFromA"},
    {"WideConcat", "dim w as wstring * 8\ndim a as string\nw = w & a & w\n",
     "vx_WstrConcatWA vx_WstrConcat vx_WstrAssign vx_WstrDelete vx_WstrDelete"},
    {"WideToNarrow", "dim w as wstring * 8\ndim a as string\na = w\n", "vx_WstrAssignToA"},
    {"UStringConcat", "dim u as ustring\nu = u & \"x\"\n", "vx_StrToUStr vx_UStrConcat vx_UStrAssign"},
    // Conversions of text read it as the value built-ins do; cast(T, text)
    // as T's own conversion.
    {"TextConversions",
     "dim s as string\ndim w as wstring * 4\ndim n as integer = cast(integer, s) + cint(s) + clng(w)\n"
     "dim d as double = cdbl(\"2.5\")\n",
     "vx_VALLNG vx_VALLNG vx_WstrValInt vx_StrAllocTempDescZEx vx_VAL"},
    {"SliceRangeCheck", "dim s as string\nprint s[1 to 2]\n",
     // Each failed check raises the run-time error through the handler's jump buffer.
     "vx_ArrayBoundChkEx call vx_ArrayBoundChkEx call vx_StrAllocTempDescZEx "
     "vx_PrintString"},
};

TEST(LowerStrings, RuntimeCallsInOrder) {
  for (const CallCase& c : kCalls) {
    SCOPED_TRACE(c.name);
    LoweredUnit u(c.source);
    EXPECT_EQ(u.front.Messages(), "");
    EXPECT_EQ(u.Skips(), "");
    EXPECT_EQ(u.Faults(), "");
    EXPECT_EQ(MainCalls(u.Text()), c.calls);
  }
}

TEST(LowerStrings, ThreadCallDescribesEveryArgument) {
  const struct {
    const char* what;
    const char* source;
    const char* operands;
    const char* calls;  // what the main code calls; the runtime keeps its own copies
  } cases[] = {
      {"string by value (its own code), integer, a by-reference long (an address), double",
       "sub w(byval s as string, n as integer, byref r as long, x as double)\nend sub\n"
       "dim v as long\ndim t as any ptr = threadcall w(\"a\", 5, v, 1.5)\n",
       "(_, 1, _, 4, 14, _, 8, _, 13, _, 11, _)", "vx_StrInit vx_ThreadCall vx_StrDelete"},
      // Each value is described with its size, so that the runtime keeps a
      // copy for the thread; the variable is still passed by its address.
      {"by-reference parameters given a sum, a literal and a variable",
       "sub w(byref r as long, byref d as double, byref v as long)\nend sub\n"
       "dim n as long\ndim t as any ptr = threadcall w(n + 1, 2.5, n)\n",
       "(_, 1, _, 3, 15, 4, _, 15, 8, _, 13, _)", "vx_ThreadCall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoweredUnit u(c.source);
    EXPECT_EQ(u.Skips(), "");
    EXPECT_EQ(u.Faults(), "");
    EXPECT_EQ(RtlOperands(u.Text(), "vx_ThreadCall"), c.operands);
    // A string's copy is released right after the call.
    EXPECT_EQ(MainCalls(u.Text()), c.calls);
  }
}

TEST(LowerStrings, ThreadCallDescribesRecordFields) {
  // Fields by natural alignment: byte at 0, short at 2, pointer at 8,
  // single at 16; 24 bytes.
  LoweredUnit u(
      "type m\n  c as byte\n  s as short\n  p as any ptr\n  f as single\nend type\n"
      "sub r(byval x as m)\nend sub\ndim v as m\ndim t as any ptr = threadcall r(v)\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(RtlOperands(u.Text(), "vx_ThreadCall"), "(_, 1, _, 1, 12, 4, 2, 4, 13, 10, _)");
}

TEST(LowerStrings, ThreadCallRefusesWhatAThreadCannotTake) {
  // A function is no thread's procedure: the checks refuse it, and the
  // lowering leaves it out.
  {
    LoweredUnit u("function f() as long\n  return 1\nend function\ndim t as any ptr = threadcall f()\n");
    EXPECT_NE(u.Skips(), "");
    EXPECT_EQ(u.Faults(), "");
  }
  // A SUB whose parameters the runtime cannot be told of does not run: the
  // checks warn so, and the call gives the handle 0, the program builds.
  const char* notRun[] = {
      "sub b(x as boolean)\nend sub\ndim t as any ptr = threadcall b(true)\n",
      "sub b(byval x as ustring)\nend sub\ndim t as any ptr = threadcall b(\"x\")\n",
      // A record with a string field.
      "type q\n  s as string\n  a as double\n  b as double\nend type\nsub r(byval x as q)\nend sub\n"
      "dim v as q\ndim t as any ptr = threadcall r(v)\n",
      "sub b(x as boolean)\nend sub\nthreadcall b(false)\n",
  };
  for (const char* source : notRun) {
    SCOPED_TRACE(source);
    LoweredUnit u(source);
    EXPECT_EQ(u.Skips(), "");
    EXPECT_EQ(u.Faults(), "");
    EXPECT_EQ(u.Text().find("ThreadCall"), std::string::npos);
  }
}

// Folded number text is exact and the same on every host.
TEST(LowerStrings, DecimalTextOfDoubles) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {2.0 / 3, "0.6666666666666666"},
      {0.1 + 0.2, "0.3"},
      {1e16, "1e+16"},
      {1e15, "1000000000000000"},
      {1.2345678901234568e17, "1.234567890123457e+17"},
      {12345678901234567.0, "1.234567890123457e+16"},
      {1234567890123456.0, "1234567890123456"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1.5e-7, "1.5e-07"},
      {1.7976931348623157e308, "1.797693134862316e+308"},
      {4.9406564584124654e-324, "4.940656458412465e-324"},
      {-0.0, "-0"},
      {100, "100"},
      {12.25, "12.25"},
      {-2.5, "-2.5"},
      {__builtin_inf(), "inf"},
      {-__builtin_inf(), "-inf"},
      {__builtin_nan(""), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleToDecimalText(c.value), c.text) << c.text;
}

// A string constant built from str( ) of constants is pooled text.
TEST(LowerStrings, ConstantsFoldThroughStr) {
  LoweredUnit u(
      "const a = str(1.5)\nconst b = \"x\" & a & str(-7) & ucase(\"ab\", 1) & chr(67)\n"
      "print b\nprint (a)\n");
  EXPECT_EQ(u.front.Messages(), "");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_NE(u.Text().find("\"x1.5-7ABC\""), std::string::npos) << u.Text();
  EXPECT_EQ(MainCalls(u.Text()), "vx_StrAllocTempDescZEx vx_PrintString vx_StrAllocTempDescZEx vx_PrintString");
}

}  // namespace lower_strings_test
}  // namespace vexa
