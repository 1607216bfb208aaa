/*
 * Assembles short expression programs instruction by instruction and checks what the evaluator
 * returns, so no expression text is parsed here. The programs behave as a stack machine: operands
 * are pushed left to right, and an operator replaces them with one result. Most tests go through
 * one helper that runs the code in a fresh context; those that need texts, row values or a clock
 * kept between runs build the program and context themselves. The totals tests skip evaluation and
 * feed values straight into accumulators, which are set up, added to, read and reset in that
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vxControls/expressions/expressions.h"

namespace eval_test {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Which operand matters depends on the op: b carries a value kind, n and x carry constants, and a
// holds an index, count or mode.
ExprInstr I(ExprOp op, int32_t a = 0, int32_t b = 0, int64_t n = 0, double x = 0) { return ExprInstr{op, a, b, n, x}; }

// RunCode always takes the default depth. The deepest program here, In with three candidates,
// pushes exactly four values before its operator.
ExprProgram Program(std::vector<ExprInstr> code, int32_t maxDepth = 4) {
  ExprProgram p;
  p.instructions = std::move(code);
  p.maxDepth = maxDepth;
  return p;
}

EvalValue RunCode(std::vector<ExprInstr> code) {
  ExprProgram p = Program(std::move(code));
  EvalContext c;
  return EvalReportExpression(p, c);
}

ExprInstr Whole(int64_t n) { return I(ExprOp::PushConst, 0, kKindWhole, n); }
ExprInstr Number(double x) { return I(ExprOp::PushNumber, 0, 0, 0, x); }

TEST(ExpressionRuns, WholeArithmeticWrapsAndDivisionByZeroIsEmpty) {
  // Sums and products wrap in two's complement: kMax * 2 is 2^64 - 2, which reads back as -2.
  // Division truncates toward zero and the remainder follows the dividend: -7 = -3 * 2 + -1.
  const struct {
    int64_t l, r;
    ExprOp op;
    int32_t kind;
    int64_t whole;
  } cases[] = {
      {kMax, 1, ExprOp::AddWhole, kKindWhole, kMin},
      {kMin, 1, ExprOp::SubWhole, kKindWhole, kMax},
      {7, 0, ExprOp::IntDiv, kKindEmpty, 0},
      {7, 0, ExprOp::Mod, kKindEmpty, 0},
      {-7, 2, ExprOp::IntDiv, kKindWhole, -3},
      {-7, 2, ExprOp::Mod, kKindWhole, -1},
      {kMin, -1, ExprOp::IntDiv, kKindWhole, kMin},  // does not trap
      {kMin, -1, ExprOp::Mod, kKindWhole, 0},
      {kMax, 2, ExprOp::MulWhole, kKindWhole, -2},
  };
  for (const auto& c : cases) {
    EvalValue v = RunCode({Whole(c.l), Whole(c.r), I(c.op, 0, kKindWhole)});
    ASSERT_EQ(v.kind, c.kind) << c.l << " " << c.r;
    // For an empty result the table's whole is only a filler, so it is not compared.
    if (v.kind != kKindEmpty) {
      EXPECT_EQ(v.whole, c.whole);
    }
  }
  // The negation of kMin does not fit in 64 bits and wraps back to kMin.
  EvalValue neg = RunCode({Whole(kMin), I(ExprOp::NegWhole)});
  EXPECT_EQ(neg.whole, kMin);
}

TEST(ExpressionRuns, TimesWrapAroundMidnight) {
  // Times count seconds from midnight, modulo 86400: 82800 + 7200 = 90000 becomes 3600, and 1800 -
  // 3600 = -1800 becomes 84600.
  auto time = [](int64_t s) { return I(ExprOp::PushConst, 0, kKindTime, s); };
  EXPECT_EQ(RunCode({time(23 * 3600), Whole(7200), I(ExprOp::AddWhole, 0, kKindTime)}).whole, 3600);
  EXPECT_EQ(RunCode({time(1800), Whole(3600), I(ExprOp::SubWhole, 0, kKindTime)}).whole, 23 * 3600 + 1800);
}

TEST(ExpressionRuns, NumberOperations) {
  EXPECT_EQ(RunCode({Number(7), Number(0.0), I(ExprOp::DivNumber)}).kind, kKindEmpty);
  EXPECT_EQ(RunCode({Number(7), Number(-0.0), I(ExprOp::DivNumber)}).kind, kKindEmpty);
  // A NaN divisor is not zero, so the result is NaN and not empty.
  EXPECT_TRUE(std::isnan(RunCode({Number(7), Number(NAN), I(ExprOp::DivNumber)}).number));
  // A negative base with a fractional exponent has no real result and gives empty; a NaN exponent
  // is treated the same way, while a whole one such as 3 works.
  EXPECT_EQ(RunCode({Number(-8), Number(1.0 / 3), I(ExprOp::Power)}).kind, kKindEmpty);
  EXPECT_EQ(RunCode({Number(-8), Number(NAN), I(ExprOp::Power)}).kind, kKindEmpty);
  EXPECT_EQ(RunCode({Number(-8), Number(3), I(ExprOp::Power)}).number, -512);
  // Zero to a negative power stays infinite, unlike a division by zero, which gives empty.
  EXPECT_TRUE(std::isinf(RunCode({Number(0), Number(-1), I(ExprOp::Power)}).number));
  EvalValue n = RunCode({Number(0), I(ExprOp::NegNumber)});
  // Computing 0 - x would give +0.0 here; signbit is needed because -0.0 == 0.0.
  EXPECT_TRUE(std::signbit(n.number));
  // Operand 1 makes ToNumber reach below the top value, 0.5, and convert the whole 2 under it
  // before the addition.
  EvalValue mixed = RunCode({Whole(2), Number(0.5), I(ExprOp::ToNumber, 1), I(ExprOp::AddNumber)});
  EXPECT_EQ(mixed.kind, kKindNumber);
  EXPECT_EQ(mixed.number, 2.5);
}

TEST(ExpressionRuns, JoinsComparisonsAndLogic) {
  // Join's operand picks how empty is treated: with 1 an empty side makes the whole result empty,
  // with 0 it joins as no text.
  ExprProgram p = Program({I(ExprOp::PushText, 0), I(ExprOp::PushEmpty), I(ExprOp::Join, 1)});
  p.texts = {u"a"};
  EvalContext c;
  EXPECT_EQ(EvalReportExpression(p, c).kind, kKindEmpty);
  p.instructions[2].a = 0;
  EvalValue joined = EvalReportExpression(p, c);
  EXPECT_EQ(joined.kind, kKindText);
  EXPECT_EQ(joined.text, u"a");
  for (int32_t code = 0; code < 6; ++code)  // every comparison with empty is false, <> too
    EXPECT_EQ(RunCode({I(ExprOp::PushEmpty), Whole(1), I(ExprOp::Compare, code)}).whole, 0) << code;
  EXPECT_EQ(RunCode({I(ExprOp::PushEmpty), I(ExprOp::Not)}).whole, 1);
  // In's operand counts the candidates, and the value looked for lies beneath them on the stack.
  EXPECT_EQ(RunCode({Whole(2), Whole(1), Whole(2), Whole(3), I(ExprOp::In, 3)}).whole, 1);
  EXPECT_EQ(RunCode({I(ExprOp::PushEmpty), Whole(1), Whole(2), I(ExprOp::In, 2)}).whole, 0);
  EXPECT_EQ(RunCode({Whole(2), Number(2.0), I(ExprOp::Compare, 0)}).whole, 1);
}

TEST(ExpressionRuns, JoinIsCutAtItsLimit) {
  // Both pushes name the same text, so 1400000 characters are joined and the result keeps the
  // first 1048576.
  ExprProgram p = Program({I(ExprOp::PushText, 0), I(ExprOp::PushText, 0), I(ExprOp::Join, 0)});
  p.texts = {std::u16string(700000, u'x')};
  EvalContext c;
  EXPECT_EQ(EvalReportExpression(p, c).text.size(), 1048576u);
}

TEST(ExpressionRuns, LikeMatching) {
  // A pattern must cover the whole subject, and case counts. For "*b" on "abcb" the star has to be
  // retried past the first b, or "cb" would be left over.
  const struct {
    const char16_t* subject;
    const char16_t* pattern;
    bool match;
  } cases[] = {
      {u"abc", u"a*", true},  {u"abc", u"a?c", true}, {u"abc", u"*c", true},  {u"abc", u"A*", false},
      {u"abc", u"*b", false}, {u"abcb", u"*b", true}, {u"a1c", u"a#c", true}, {u"aXc", u"a#c", false},
      {u"", u"*", true},      {u"", u"", true},       {u"", u"?", false},     {u"abc", u"", false},
      {u"abc", u"a**c*", true},
  };
  for (const auto& c : cases) EXPECT_EQ(LikeMatch(c.subject, c.pattern), c.match);
}

TEST(ExpressionRuns, ReadsFieldsAsTheirCompiledKindAndTakesTheClockOnce) {
  VX_VALUE row[2];
  row[0].SetText(u"41");
  // The field holds the text "41", but the instruction asks for a whole, so it is converted before
  // 1 is added.
  ExprProgram p = Program({I(ExprOp::PushField, 0, kKindWhole), I(ExprOp::PushConst, 0, kKindWhole, 1),
                           I(ExprOp::AddWhole, 0, kKindWhole)});
  EvalContext c;
  EXPECT_EQ(EvalReportExpression(p, c).kind, kKindEmpty);  // no row: every field is empty
  c.rowValues = row;
  EXPECT_EQ(EvalReportExpression(p, c).whole, 42);
  ExprProgram clock = Program({I(ExprOp::PushReportValue, kRvPrintTime)});
  // The first use of the clock stores the print date and time in the context; later runs read them
  // from there, which is why setting PrintTime to 10:00 below yields 10 * 3600.
  EvalValue first = EvalReportExpression(clock, c);
  EXPECT_GT(c.PrintDate.Year, 0);
  EXPECT_EQ(EvalReportExpression(clock, c).whole, first.whole);
  c.PrintTime = VXTIME{10, 0, 0, 0};
  EXPECT_EQ(EvalReportExpression(clock, c).whole, 36000);
}

TEST(ExpressionRuns, EntryPointsWithoutAProgram) {
  EvalContext c;
  VX_VALUE v;
  // A value set beforehand shows that a null program overwrites the output with empty.
  v.SetInt(3);
  EvalReportValue(nullptr, c, &v);
  EXPECT_EQ(v.kind, kKindEmpty);
  EXPECT_FALSE(EvalReportCondition(nullptr, c));
  EXPECT_EQ(EvalReportText(nullptr, c, u""), u"");
  EXPECT_EQ(ReportExpressionKind(nullptr), kKindEmpty);
  EXPECT_FALSE(ReportExpressionUses(nullptr, 1));
  EXPECT_EQ(ReportExpressionTotalCount(nullptr), 0);
  EXPECT_EQ(ReportExpressionTotalKind(nullptr, 0), kAggNone);
  ExprProgram t = Program({Whole(1)});
  EXPECT_FALSE(EvalReportCondition(&t, c));  // only true/false true is a true condition
  EXPECT_EQ(EvalReportText(&t, c, u"0.00"), u"1.00");
}

VX_VALUE V(int64_t n) {
  VX_VALUE v;
  v.SetInt(n);
  return v;
}

VX_VALUE T(const char16_t* s) {
  VX_VALUE v;
  v.SetText(s);
  return v;
}

VX_VALUE Result(const TotalAccumulator& acc) {
  VX_VALUE v;
  TotalResult(acc, &v);
  return v;
}

TEST(ExpressionTotals, AggregatesOverValuesAndEmptyRows) {
  ExprProgram p;
  p.totalKinds = {kAggSum, kAggAvg, kAggMin, kAggCountValues, kAggCountRows, kAggFirst, kAggMax};
  // These value programs have a result kind but no instructions, because the test hands the values
  // to AddToTotal itself.
  for (size_t k = 0; k < p.totalKinds.size(); ++k) {
    auto value = std::make_unique<ExprProgram>();
    value->resultKind = kKindWhole;
    p.totalPrograms.push_back(std::move(value));
  }
  // Counting rows needs no value expression, so its slot is left null.
  p.totalPrograms[4].reset();
  p.totalResultKinds.assign(p.totalKinds.size(), kKindWhole);
  TotalAccumulator acc[7];
  for (int32_t k = 0; k < 7; ++k) InitTotal(acc[k], &p, k);
  // All values empty: Sum 0, Avg and Min empty, Count of values 0, Count of rows counts.
  VX_VALUE empty;
  for (auto& a : acc) {
    AddToTotal(a, empty);
    AddToTotal(a, empty);
  }
  EXPECT_EQ(Result(acc[0]).kind, kKindWhole);
  EXPECT_EQ(Result(acc[0]).i, 0);
  EXPECT_EQ(Result(acc[1]).kind, kKindEmpty);
  EXPECT_EQ(Result(acc[2]).kind, kKindEmpty);
  EXPECT_EQ(Result(acc[3]).i, 0);
  EXPECT_EQ(Result(acc[4]).i, 2);
  // A reset clears what was gathered but keeps the aggregate and kinds, so InitTotal is not called
  // again.
  for (auto& a : acc) ResetTotal(a);
  // With the smallest value in the middle, Min cannot pass by keeping the first or last one.
  for (int64_t n : {3, 1, 2})
    for (auto& a : acc) AddToTotal(a, V(n));
  EXPECT_EQ(Result(acc[0]).i, 6);
  EXPECT_EQ(Result(acc[1]).f, 2.0);
  EXPECT_EQ(Result(acc[2]).i, 1);
  EXPECT_EQ(Result(acc[3]).i, 3);
  EXPECT_EQ(Result(acc[5]).i, 3);
  EXPECT_EQ(Result(acc[6]).i, 3);
  // First over an empty value and then 5 gives 5, rows 2, values 1.
  ResetTotal(acc[5]);
  AddToTotal(acc[5], empty);
  AddToTotal(acc[5], V(5));
  EXPECT_EQ(Result(acc[5]).i, 5);
  EXPECT_EQ(acc[5].rows, 2);
  EXPECT_EQ(acc[5].values, 1);
  // Max over b and B keeps b (ordinal order).
  ResetTotal(acc[6]);
  AddToTotal(acc[6], T(u"b"));
  AddToTotal(acc[6], T(u"B"));
  EXPECT_EQ(Result(acc[6]).s, u"b");
  TotalAccumulator none;
  // Index 99 lies beyond the seven totals; the accumulator must still end up in a defined state.
  InitTotal(none, &p, 99);
  EXPECT_EQ(none.aggregate, kAggNone);
  EXPECT_EQ(none.resultKind, kKindWhole);
}

}  // namespace eval_test
