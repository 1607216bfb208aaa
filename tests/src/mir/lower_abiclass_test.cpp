// The class words that lowering gives records passed in the "..." tail of a
// C procedure, on x86-64 and on arm64, as the call's tail descriptors show
// them.
#include <gtest/gtest.h>

#include "tests/src/mir/lower_fixture.h"

namespace vexa::testing {
namespace lower_abiclass_test {

const char* const kShapes = R"(
type D3
  a as double
  b as double
  c as double
end type
type F2D
  a as single
  b as single
  c as double
end type
type F5
  a(4) as single
end type
type F4
  a(3) as single
end type
type LF
  a as longint
  b as single
end type
type SD
  a as single
  b as double
end type
type FF
  a as single
  b as single
end type
type LS
  a as long
  b as single
end type
type PK field = 1
  c as byte
  i as long
  s as short
end type
type PA field = 1
  a as long
  b as long
end type
type BF extern "c"
  a : 12 as ulong
  b : 4 as ulong
  c as ushort
end type
type PN field = 1
  c as byte
  inner as FF
end type
declare sub va cdecl alias "va" (byval n as long, ...)
dim d3 as D3
dim f2d as F2D
dim f5 as F5
dim f4 as F4
dim lf as LF
dim sd as SD
dim ff as FF
dim ls as LS
dim pk as PK
dim pa as PA
dim bf as BF
dim pn as PN
va 1, d3, f2d, f5, f4, lf, sd, ff, ls, pk, pa, bf, pn, 2.5
)";

// The tail of the call of va as the text form prints it.
std::string TailOfCall(bool arm64) {
  FrontUnit front(kShapes);
  front.Type();
  // Only the class words differ between the two: sizes and alignments of
  // these records are the same on both.
  if (arm64) front.u.types.layout.arch = 1;
  UdtLayoutTable layouts;
  LayoutUdts(front.u.symbols, front.u.types, layouts, &front.c.interner);
  MirModule module;
  InitMirModule(module);
  LowerInput in = LowerInputOfUnit(front.c, front.u);
  in.udtLayouts = &layouts;
  LoweringStats stats;
  LowerUnit(in, module, stats);
  const std::string text = PrintMir(module, front.c.interner);
  EXPECT_EQ(VerifyMir(module, front.c.interner, false).report, "");
  FreeMirModule(module);
  const size_t at = text.find(" tail(");
  return at == std::string::npos ? text : text.substr(at + 1, text.find('\n', at) - at - 1);
}

TEST(LowerAbiClass, RecordsInTheTailCarryTheirClassForTheTarget) {
  // Memory past 16 bytes; single and double each their own eightbyte; a
  // single sharing an eightbyte with an integer makes it integer. A packed
  // record with a field off its alignment, directly or in a record inside
  // it, goes to memory however small; one whose fields all sit aligned, or
  // whose only odd places are bit fields, is classed as usual.
  EXPECT_EQ(TailOfCall(false),
            "tail(agg:24[M], agg:16[S,S], agg:20[M], agg:16[S,S], agg:16[I,S], agg:16[S,S], agg:8[S], agg:8[I], "
            "agg:7[M], agg:8[I], agg:4[I], agg:9[M], f64)");
  // Homogeneous aggregates of up to four members of one kind.
  EXPECT_EQ(TailOfCall(true),
            "tail(agg:24[H3d], agg:16[A], agg:20[A], agg:16[H4f], agg:16[A], agg:16[A], agg:8[H2f], agg:8[A], "
            "agg:7[A], agg:8[A], agg:4[A], agg:9[A], f64)");
}

}  // namespace lower_abiclass_test
}  // namespace vexa::testing
