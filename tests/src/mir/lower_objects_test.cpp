// Objects of user types in MIR: link names of constructors, destructors and
// implicit members, which implicit members a unit generates, and the
// termination procedure of a module unit.
#include <gtest/gtest.h>

#include <string>

#include "src/base/interner.h"
#include "src/mir/lower.h"
#include "src/mir/mir.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace lower_objects_test {

const MirFunction* Function(const MirModule& m, StringInterner& names, const char* name) {
  const int32_t i = FindMirFunction(m, InternName(names, name));
  return i < 0 ? nullptr : m.functions[static_cast<size_t>(i)].get();
}

// The body of the function whose MIR text begins with `head`; "" when absent.
std::string BodyOf(const std::string& text, const std::string& head) {
  const size_t begin = text.find(head);
  return begin == std::string::npos ? "" : text.substr(begin, text.find("\n}", begin) - begin);
}

size_t CountOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(LowerObjects, ConstructorsAndDestructorsHaveTheirOwnLinkNames) {
  testing::LoweredUnit u(
      "type T\n  n as long\n  declare constructor()\n  declare constructor(byval v as long)\n"
      "  declare destructor()\nend type\n"
      "constructor T()\nend constructor\nconstructor T(byval v as long)\n  n = v\nend constructor\n"
      "destructor T()\nend destructor\n"
      "dim a as T = T(3)\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  StringInterner& names = u.front.c.interner;
  for (const char* name : {"_ZN1TC1Ev", "_ZN1TC1Ei", "_ZN1TD1Ev"}) {
    const MirFunction* fn = Function(u.module, names, name);
    ASSERT_NE(fn, nullptr) << name;
    EXPECT_EQ(fn->isDefinition, 1) << name;
    EXPECT_EQ(fn->params.front().type, kMirPtr) << name << ": the object comes first";
  }
}

TEST(LowerObjects, OwnAllocationOperatorsTakeNoObject) {
  testing::LoweredUnit u(
      "type P\n  k as long\n  declare operator new(byval size as uinteger) as any ptr\n"
      "  declare operator new[](byval size as uinteger) as any ptr\n"
      "  declare operator delete(byval p as any ptr)\n  declare operator delete[](byval p as any ptr)\nend type\n"
      "operator P.new(byval size as uinteger) as any ptr\n  return callocate(size)\nend operator\n"
      "operator P.new[](byval size as uinteger) as any ptr\n  return callocate(size)\nend operator\n"
      "operator P.delete(byval p as any ptr)\n  deallocate p\nend operator\n"
      "operator P.delete[](byval p as any ptr)\n  deallocate p\nend operator\n"
      "dim q as P ptr = new P\ndelete q\ndim r as P ptr = new P[2]\ndelete[] r\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  StringInterner& names = u.front.c.interner;
  const std::string text = u.Text();
  for (const char* name : {"_ZN1PnwEu8UINTEGER", "_ZN1PnaEu8UINTEGER", "_ZN1PdlEPv", "_ZN1PdaEPv"}) {
    const MirFunction* fn = Function(u.module, names, name);
    ASSERT_NE(fn, nullptr) << name;
    EXPECT_EQ(fn->params.size(), 1u) << name << ": its own argument only, no object";
    // NEW or DELETE calls it with that one argument.
    const std::string call = std::string(" ") + name + "(%";
    const size_t at = text.find(call);
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_EQ(text.substr(at, text.find(')', at) - at).find(','), std::string::npos) << text.substr(at, 40);
  }
}

TEST(LowerObjects, OnlyTheImplicitMembersUsedAreGenerated) {
  // One copy construction of a record with a string: its copy constructor
  // (which assigns through the implicit assignment) and its destructor.
  testing::LoweredUnit u(
      "type R\n  s as string\nend type\n"
      "sub f(byref a as R)\n  dim b as R = a\nend sub\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  StringInterner& names = u.front.c.interner;
  for (const char* name : {"_ZN1RC1ERKS_", "_ZN1RaSERKS_", "_ZN1RD1Ev"}) {
    const MirFunction* fn = Function(u.module, names, name);
    ASSERT_NE(fn, nullptr) << name;
    EXPECT_EQ(fn->isDefinition, 1) << name;
    EXPECT_EQ(fn->isLinkOnce, 1) << name;
  }
  EXPECT_EQ(Function(u.module, names, "_ZN1RC1Ev"), nullptr);
  const std::string text = u.Text();
  EXPECT_NE(text.find("vx_StrAssign"), std::string::npos);
  EXPECT_NE(text.find("vx_StrDelete"), std::string::npos);
}

TEST(LowerObjects, PlainRecordsNeedNoMembers) {
  testing::LoweredUnit u(
      "type P\n  x as long\n  y as long\nend type\n"
      "sub f(byref a as P)\n  dim b as P = a\n  b = a\nend sub\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  for (const auto& fn : u.module.functions) {
    if (!fn) continue;
    EXPECT_EQ(fn->isLinkOnce, 0) << InternedText(u.front.c.interner, fn->name);
  }
}

TEST(LowerObjects, ModuleUnitEndsItsObjectsAtExit) {
  testing::FrontUnit f(
      "type R\n  s as string\nend type\n"
      "dim shared a as R\ndim shared b as R\n");
  f.Type();
  UdtLayoutTable layouts;
  LayoutUdts(f.u.symbols, f.u.types, layouts, &f.c.interner);
  MirModule m;
  InitMirModule(m);
  LoweringStats stats;
  LowerInput in = LowerInputOfUnit(f.c, f.u);
  in.udtLayouts = &layouts;
  in.programEntry = 0;
  in.moduleName = "util";
  LowerUnit(in, m, stats);
  EXPECT_EQ(stats.skipSites, 0);
  const MirFunction* term = Function(m, f.c.interner, "_GLOBAL__D");
  ASSERT_NE(term, nullptr);
  EXPECT_EQ(term->isDtor, 1);
  EXPECT_EQ(term->isInternal, 1);
  // b is ended before a.
  const std::string text = PrintMir(m, f.c.interner);
  const size_t at = text.find("func void _GLOBAL__D");
  ASSERT_NE(at, std::string::npos);
  const size_t first = text.find("call void _ZN1RD1Ev(@@B)", at), second = text.find("call void _ZN1RD1Ev(@@A)", at);
  EXPECT_NE(first, std::string::npos) << text.substr(at);
  EXPECT_LT(first, second);
  FreeMirModule(m);
}

TEST(LowerObjects, FieldInitialisersEndTheirTemporaries) {
  // The text "head" goes to Part's constructor through a string temporary,
  // which must end in Dog's constructor, not leak with the object.
  testing::LoweredUnit u(
      "type Part\n  label as string\n  declare constructor(l as string)\nend type\n"
      "constructor Part(l as string)\n  label = l\nend constructor\n"
      "type Dog\n  head as Part = Part(\"head\")\n  declare constructor()\nend type\n"
      "constructor Dog()\nend constructor\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  const std::string body = BodyOf(u.Text(), "func void _ZN3DOGC1Ev");
  ASSERT_NE(body, "");
  const size_t call = body.find("call void _ZN4PARTC1ER8VXSTRING");
  ASSERT_NE(call, std::string::npos);
  EXPECT_NE(body.find("vx_StrDelete(@$tmp", call), std::string::npos) << body;
}

// A fixed array of objects too large to unroll is built and ended by one
// loop each; memcpy and memset are declared with their own parameters.
TEST(LowerObjects, LargeFixedArraysLoopOverTheirElements) {
  testing::LoweredUnit u(
      "type C\n  s as string\n  n(3) as long\nend type\n"
      "sub f()\n  dim a(4999) as C\n  dim b as C = a(1)\n  a(2) = b\nend sub\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  const std::string body = BodyOf(text, "func void F(");
  EXPECT_EQ(CountOf(body, "call void _ZN1CC1Ev("), 1u) << body;
  EXPECT_EQ(CountOf(body, "call void _ZN1CD1Ev("), 2u) << body;  // the array's elements, then b
  EXPECT_EQ(CountOf(body, "  elem.body"), 2u) << body;
  EXPECT_NE(text.find("declare ptr memset(ptr $0, i32 $1, i64 $2)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("declare ptr memcpy(ptr $0, ptr $1, i64 $2)\n"), std::string::npos) << text;
}

// The wide text wchr( ) builds at run time ends with its statement.
TEST(LowerObjects, WchrResultIsReleased) {
  testing::LoweredUnit u("dim n as long = 66\ndim w as wstring * 8\nw = wchr(n)\nprint wchr(n, 67)\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  EXPECT_EQ(CountOf(text, "vx_WstrChr("), 3u) << text;  // two calls and the declaration
  EXPECT_EQ(CountOf(text, "vx_WstrDelete("), 3u) << text;
}

// The slot maps serve one function at a time and are made again when the
// lowering comes back to a procedure from a function it made on the way
// (here the destructor thunk of a STATIC array of objects, whose loop over
// the elements has a slot of its own): its locals keep their
// one slot each, and a later local of a name already used is still told
// apart.
TEST(LowerObjects, AProcedureKeepsItsSlotsAcrossAFunctionMadeOnTheWay) {
  const std::string type = "type T\n  n as long\n  declare destructor()\nend type\ndestructor T()\nend destructor\n";
  struct Case {
    const char* what;
    const char* body;
    const char* slots;
  } cases[] = {
      {"a local used before and after",
       "  dim k as long = 1\n  static arr(99) as T\n  k = k + 1\n  print k\n",
       "alloca ptr k\n"},
      {"one name in two scopes",
       "  scope\n    dim k as long = 1\n    print k\n  end scope\n  static arr(99) as T\n"
       "  scope\n    dim k as long = 2\n    print k\n  end scope\n  dim j as long = 3\n  print j\n",
       "alloca ptr k\nalloca ptr k$1\nalloca ptr j\n"},
  };
  for (const Case& c : cases) {
    testing::LoweredUnit u(type + "sub s()\n" + c.body + "end sub\ns\n");
    EXPECT_EQ(u.Skips(), "") << c.what;
    EXPECT_EQ(u.Faults(), "") << c.what;
    const std::string text = u.Text();
    EXPECT_NE(BodyOf(text, "func void S$ARR$dtor()").find("alloca ptr $tmp0"), std::string::npos)
        << c.what << ": " << text;
    const std::string body = BodyOf(text, "func void S()");
    std::string slots;
    for (size_t at = body.find("alloca "); at != std::string::npos; at = body.find("alloca ", at + 1))
      slots += body.substr(at, body.find('\n', at) - at) + "\n";
    EXPECT_EQ(slots, c.slots) << c.what << ": " << body;
  }
}

}  // namespace lower_objects_test
}  // namespace vexa
