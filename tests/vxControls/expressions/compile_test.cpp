/*
 * Compiles short report expressions against a small hand-made schema and checks three things: the
 * message and place of each error, the instructions and tables of the compiled program, and the
 * values it evaluates to. Schema holds field and parameter declarations next to their values, in
 * the same order, because a compiled field reference is an index into the row. Compile fills a
 * Compiled, which owns the program and frees it at the end of its scope. The result tests hand the
 * row to the evaluator through an EvalContext; totals must first be started, stepped over the rows
 * and finished before the program that uses them can run.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/text.h"
#include "vxControls/expressions/expressions.h"

namespace compile_test {

// Declarations and values in step: field i of schema has its value in row[i], and parameter i in
// params[i]. Tests rely on these indices, such as 0 for a, 3 for name, 7 for x and 13 for Amount,
// so add new fields at the end.
struct Schema {
  ExprSchema schema;
  std::vector<VX_VALUE> row;
  std::vector<VX_VALUE> params;

  Schema() {
    // Declares the field and appends its value in one step, which keeps the two lists aligned,
    // then returns the value for the caller to fill in.
    auto field = [&](const char16_t* name, int32_t kind) {
      AddSchemaField(schema, name, kind);
      row.emplace_back();
      return &row.back();
    };
    // Room for 32 values, more than the 14 added here, so the row does not move while it is being
    // filled.
    row.reserve(32);
    field(u"a", kKindWhole)->SetInt(1);
    field(u"b", kKindWhole)->SetInt(2);
    field(u"c", kKindWhole)->SetInt(3);
    field(u"name", kKindText)->SetText(u"Bob");
    // The third number is the day of the week counted from Sunday as 0, and the day of the month
    // comes last: 29 February 2024 was a Thursday, 4.
    field(u"d", kKindDate)->SetDate(VXDATE{2024, 2, 4, 29});
    field(u"t", kKindTime)->SetTime(VXTIME{10, 0, 0, 0});
    field(u"flag", kKindBool)->SetBool(true);
    field(u"x", kKindNumber)->SetFloat(2.5);
    // Declared as a number but never set, so it stands for an empty value in the tests of empty
    // handling.
    field(u"e", kKindNumber);
    // Not a unit that DateAdd knows. Coming from a field, it passes compilation and gives an empty
    // result when evaluated.
    field(u"unit", kKindText)->SetText(u"H");
    field(u"pattern", kKindText)->SetText(u"0.0");
    // The largest 64-bit integer, used to show what adding to it or negating past it gives.
    field(u"big", kKindWhole)->SetInt(std::numeric_limits<int64_t>::max());
    // This field and the next differ only by the qualifier and by case; they show which one
    // [amount] picks once a qualifier is set.
    field(u"orders.amount", kKindWhole)->SetInt(7);
    field(u"Amount", kKindWhole)->SetInt(8);
    // Named with mixed case on purpose: the tests ask for @from and @Year.
    AddSchemaParam(schema, u"From", kKindDate);
    AddSchemaParam(schema, u"year", kKindWhole);
    params.resize(2);
    params[0].SetDate(VXDATE{2026, 1, 5, 2});
    params[1].SetInt(2026);
  }
};

// Owns the result of one compilation. After a failed one program is null and the destructor still
// passes it on, as the error tests do for every case.
struct Compiled {
  ExprProgram* program = nullptr;
  ExprError error;
  ~Compiled() { FreeReportExpression(program); }
};

// Overwrites program without freeing an earlier one, so use a new Compiled for each call.
void Compile(Compiled& c, const std::u16string& text, const ExprSchema& schema) {
  c.program = CompileReportExpression(text, schema, &c.error);
}

// Returns an empty text when n is zero or less.
std::u16string Repeat(const std::u16string& s, int n) {
  std::u16string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// An expression that must fail. Positions count characters from 1: in "1 2" the unexpected 2 is at
// position 3 with length 1. An error at the end points one past the text, so "1 +" reports
// position 4.
struct ErrorCase {
  std::u16string text;
  std::u16string message;
  int32_t position;
  int32_t length;
};

// Checks that each text yields no program and the exact message and place. Texts are converted to
// UTF-8 so that a failure prints them readably; every check names its expression, as the cases
// share one loop.
void ExpectErrors(const std::vector<ErrorCase>& cases, const ExprSchema& schema) {
  for (const ErrorCase& e : cases) {
    Compiled c;
    Compile(c, e.text, schema);
    EXPECT_EQ(c.program, nullptr) << vx::U8(e.text);
    EXPECT_EQ(vx::U8(c.error.message), vx::U8(e.message)) << vx::U8(e.text);
    EXPECT_EQ(c.error.position, e.position) << vx::U8(e.text);
    // A length of 0 in a case leaves the length unchecked.
    if (e.length > 0) {
      EXPECT_EQ(c.error.length, e.length) << vx::U8(e.text);
    }
  }
}

TEST(ExpressionSyntax, MessagesAndWhereTheyAreReported) {
  Schema s;
  // The long cases sit just past the limits. With 48 parentheses the error is at 49, the character
  // after the last one. In the Choose case the text up to the first value is 8 characters and each
  // ", 1" adds 3, so the 33rd value is at 8 + 32 * 3 = 104. The text that is too long is marked as
  // a whole, from 1 over all its 100001 characters.
  const std::vector<ErrorCase> cases = {
      {u"", u"the expression is empty", 1, 1},
      {u"   ", u"the expression is empty", 1, 1},
      {u"1 2", u"unexpected '2': an operator or the end expected", 3, 1},
      {u"1 \"x\"", u"unexpected '\"x\"': an operator or the end expected", 3, 3},
      {u"1)", u"')' without its '('", 2, 1},
      {u"(1", u"')' expected", 3, 1},
      {u"1 +", u"a value expected at the end", 4, 1},
      {u"[a] < [b] < [c]", u"one comparison at a time: join two with 'and'", 11, 1},
      {u"[a] = 1 in (1)", u"one comparison at a time: join two with 'and'", 9, 2},
      {u"#2023-02-29#", u"#2023-02-29# is not a date (#yyyy-mm-dd#) or a time (#hh:mm# or #hh:mm:ss#)", 1, 12},
      {u"#24:00#", u"#24:00# is not a date (#yyyy-mm-dd#) or a time (#hh:mm# or #hh:mm:ss#)", 1, 7},
      {u"# 10:00#", u"# 10:00# is not a date (#yyyy-mm-dd#) or a time (#hh:mm# or #hh:mm:ss#)", 1, 8},
      {u"#12:00", u"the date or time has no closing #", 1, 6},
      {u"[ ]", u"[] names no field", 1, 3},
      {u"[a", u"the field name has no closing ]", 1, 2},
      {u"1234567890123456789", u"the number 1234567890123456789 is too large", 1, 19},
      {u"5.", u"unexpected '.'", 2, 1},
      {u"\"abc", u"the text has no closing \"", 1, 4},
      {u"1 + $", u"unexpected '$'", 5, 1},
      {u"@", u"@ names no parameter", 1, 1},
      {u"@ x", u"@ names no parameter", 1, 1},
      {u"[a] in 1", u"'in' needs a list: x in (a, b, c)", 8, 1},
      {u"[a] in (1 2)", u"',' or ')' expected", 11, 1},
      {u"1 + and", u"a value expected before 'and'", 5, 3},
      {u"1 + MOD", u"a value expected before 'MOD'", 5, 3},
      {u"1 + )", u"a value expected before ')'", 5, 1},
      {u"(,)", u"a value expected before ','", 2, 1},
      {u"* 2", u"a value expected before '*'", 1, 1},
      {u"1 <= <> 2", u"a value expected before '<>'", 6, 2},
      {Repeat(u"(", 48) + u"1" + Repeat(u")", 48), u"the expression is nested too deeply", 49, 1},
      {u"Choose(1" + Repeat(u", 1", 32) + u")", u"too many values (32 at most)", 104, 1},
      {u"1 + " + Repeat(u"-", 5000) + u"1", u"the expression is nested too deeply", 1006, 1},
      {u"1" + Repeat(u"+1", 50000), u"the expression is too long", 1, 100001},
  };
  ExpectErrors(cases, s.schema);
}

// The counterpart of the error list: forms that must compile, several of them right at a limit. A
// whole number of 18 digits is accepted, while the 19-digit one in the test above is refused.
TEST(ExpressionSyntax, LiteralsAndPrecedence) {
  Schema s;
  for (const char16_t* ok : {u"123456789012345678", u"1e30", u"0.5", u".5", u"#2024-02-29#", u"#23:59:59#",
                             u"\"a\"\"b\"", u"not not true", u"--[a]", u"2^-1", u"TRUE AndAlso true",
                             u" 1\t+\r\n2 "}) {
    Compiled c;
    Compile(c, ok, s.schema);
    EXPECT_NE(c.program, nullptr) << vx::U8(ok) << ": " << vx::U8(c.error.message);
  }
  // One level fewer than the 48 that fail.
  Compiled nested;
  Compile(nested, Repeat(u"(", 47) + u"1" + Repeat(u")", 47), s.schema);
  EXPECT_NE(nested.program, nullptr);
  // The first value and 31 more make 32, the most that is allowed.
  Compiled many;
  Compile(many, u"Choose(1" + Repeat(u", 1", 31) + u")", s.schema);
  EXPECT_NE(many.program, nullptr);
  Compiled quote;
  Compile(quote, u"\"a\"\"b\"", s.schema);
  ASSERT_NE(quote.program, nullptr);
  // A doubled quote inside a text stands for one quote, and the stored constant already has it
  // reduced.
  EXPECT_EQ(quote.program->texts[0], u"a\"b");
}

// Operator errors point at the operator and not at the operand: in "1 - [d]" that is position 3. A
// list is the exception, since "in" marks the element that does not fit. In "[flag] = not [flag]"
// the word not follows a comparison, where it is no longer read as an operator, so it gets the
// same message as a function name without its parentheses.
TEST(ExpressionCompile, KindErrors) {
  Schema s;
  const std::vector<ErrorCase> cases = {
      {u"[zz]", u"no field [zz]", 1, 4},
      {u"@zz", u"no parameter @zz", 1, 3},
      {u"PageNumber(1)", u"PageNumber takes no value", 12, 1},
      {u"Foo", u"'Foo' is not known (a field is written [Foo], a parameter @Foo)", 1, 3},
      {u"Len", u"Len needs '(' and its values", 1, 3},
      {u"sum + 1", u"sum needs '(' and its values", 1, 3},
      {u"[flag] = not [flag]", u"not needs '(' and its values", 10, 3},
      {u"2.5 mod 2", u"'mod' needs whole numbers, not a number: use Int( )", 5, 3},
      {u"1 \\ [x]", u"'\\' needs whole numbers, not a number: use Int( )", 3, 1},
      {u"\"a\" + 1", u"'+' can't add text and a whole number: use & to join text", 5, 1},
      {u"1 + \"a\"", u"'+' can't add text and a whole number: use & to join text", 3, 1},
      {u"\"a\" - \"b\"", u"'-' can't subtract text", 5, 1},
      {u"\"a\" * 2", u"'*' needs numbers, not text", 5, 1},
      {u"-\"a\"", u"a sign needs a number, not text", 1, 1},
      {u"empty = 1", u"a comparison with empty is never true: use IsEmpty( )", 7, 1},
      {u"true < false", u"true / false values can only be compared with = or <>", 6, 1},
      {u"[d] = [name]", u"can't compare a date with text", 5, 1},
      {u"[d] + [t]", u"'+' needs numbers, not a date", 5, 1},
      {u"1 - [d]", u"'-' needs numbers, not a date", 3, 1},
      {u"\"a\" like 1", u"'like' matches text with a text pattern", 5, 4},
      {u"1 Or true", u"'or' needs true / false values, not a whole number", 3, 2},
      {u"true and \"x\"", u"'and' needs true / false values, not text", 6, 3},
      {u"true xor 1", u"'xor' needs true / false values, not a whole number", 6, 3},
      {u"not 1", u"'not' needs a true / false value, not a whole number", 1, 3},
      {u"[a] in (1, \"x\")", u"can't compare a whole number with text", 12, 3},
  };
  ExpectErrors(cases, s.schema);
}

// Compares the exact instruction order, without operands. After an argument the compiler leaves a
// Nop as a slot, which turns into ToNumber once another argument calls for it: Max([a], 2.5)
// converts the first value and keeps the Nop after the second. Min([a]) with a single value is a
// total and shrinks to one PushTotal. Dates are added and subtracted with the whole-number
// instructions, but [d] + 1 stays a date and [d] - [d] is a whole number of days.
TEST(ExpressionCompile, InstructionsAndKinds) {
  Schema s;
  const struct {
    const char16_t* text;
    int32_t kind;
    std::vector<ExprOp> ops;
  } cases[] = {
      {u"1 + 2", kKindWhole, {ExprOp::PushConst, ExprOp::PushConst, ExprOp::AddWhole}},
      {u"1 + 2.5", kKindNumber, {ExprOp::PushConst, ExprOp::PushNumber, ExprOp::ToNumber, ExprOp::AddNumber}},
      {u"7 / 2", kKindNumber, {ExprOp::PushConst, ExprOp::PushConst, ExprOp::ToNumber, ExprOp::ToNumber, ExprOp::DivNumber}},
      {u"7 \\ 2", kKindWhole, {ExprOp::PushConst, ExprOp::PushConst, ExprOp::IntDiv}},
      {u"\"a\" + \"b\"", kKindText, {ExprOp::PushText, ExprOp::PushText, ExprOp::Join}},
      {u"\"a\" & 1", kKindText, {ExprOp::PushText, ExprOp::PushConst, ExprOp::ToText, ExprOp::Join}},
      {u"+empty", kKindWhole, {ExprOp::PushEmpty}},
      {u"[d] + 1", kKindDate, {ExprOp::PushField, ExprOp::PushConst, ExprOp::AddWhole}},
      {u"[d] - [d]", kKindWhole, {ExprOp::PushField, ExprOp::PushField, ExprOp::SubWhole}},
      {u"1 = 1.0", kKindBool, {ExprOp::PushConst, ExprOp::PushNumber, ExprOp::Compare}},
      {u"Param(\"From\")", kKindDate, {ExprOp::PushParam}},
      {u"@from", kKindDate, {ExprOp::PushParam}},
      {u"Min([a])", kKindWhole, {ExprOp::PushTotal}},
      {u"Format([a], \"0.00\")", kKindText, {ExprOp::PushField, ExprOp::Nop, ExprOp::FormatPrepared}},
      {u"Format([a], [pattern])", kKindText, {ExprOp::PushField, ExprOp::Nop, ExprOp::PushField, ExprOp::Nop, ExprOp::CallBuiltin}},
      {u"Max([a], 2.5)", kKindNumber, {ExprOp::PushField, ExprOp::ToNumber, ExprOp::PushNumber, ExprOp::Nop, ExprOp::CallBuiltin}},
      {u"IfEmpty([e], 0)", kKindNumber, {ExprOp::PushField, ExprOp::Nop, ExprOp::JumpIfNotEmpty, ExprOp::Pop, ExprOp::PushConst, ExprOp::ToNumber}},
      {u"IIf(true, empty, empty)", kKindEmpty, {ExprOp::PushBool, ExprOp::JumpIfFalse, ExprOp::PushEmpty, ExprOp::Nop, ExprOp::Jump, ExprOp::PushEmpty, ExprOp::Nop}},
      {u"Abs(-2)", kKindWhole, {ExprOp::PushConst, ExprOp::NegWhole, ExprOp::Nop, ExprOp::CallBuiltin}},
      {u"Abs(-2.5)", kKindNumber, {ExprOp::PushNumber, ExprOp::NegNumber, ExprOp::Nop, ExprOp::CallBuiltin}},
      {u"Choose(2, 1, 2.5, empty)", kKindNumber, {ExprOp::PushConst, ExprOp::Nop, ExprOp::PushConst, ExprOp::ToNumber, ExprOp::PushNumber, ExprOp::Nop, ExprOp::PushEmpty, ExprOp::Nop, ExprOp::CallBuiltin}},
  };
  for (const auto& c : cases) {
    Compiled p;
    Compile(p, c.text, s.schema);
    // Stops the test at the first expression that fails to compile, as the lines below read the
    // program.
    ASSERT_NE(p.program, nullptr) << vx::U8(c.text) << ": " << vx::U8(p.error.message);
    EXPECT_EQ(p.program->resultKind, c.kind) << vx::U8(c.text);
    std::vector<ExprOp> ops;
    for (const ExprInstr& in : p.program->instructions) ops.push_back(in.op);
    EXPECT_EQ(ops, c.ops) << vx::U8(c.text);
    // A finished expression leaves one value on the stack. "1 + 2" pushes two and AddWhole makes
    // one of them; the two branches of IIf count as one, because only one of them runs.
    EXPECT_EQ(p.program->depth, 1) << vx::U8(c.text);
  }
  // InStr with and without a start position compiles to different operands of the final call, so
  // the evaluator need not count the arguments to tell the two forms apart.
  Compiled instr;
  Compile(instr, u"InStr(\"a\", \"b\")", s.schema);
  EXPECT_EQ(instr.program->instructions.back().a, 12);
  Compiled from;
  Compile(from, u"InStr(2, \"a\", \"b\")", s.schema);
  EXPECT_EQ(from.program->instructions.back().a, 13);
  // A literal pattern is parsed once during compilation and kept with the program: "0.00" gives
  // one prepared format with two decimals. A pattern from a field, as in the table above, goes
  // through CallBuiltin instead.
  Compiled fmt;
  Compile(fmt, u"Format([a], \"0.00\")", s.schema);
  ASSERT_EQ(fmt.program->formats.size(), 1u);
  EXPECT_EQ(fmt.program->formats[0].Decimals, 2);
}

// Looks up [amount] in three settings: without a qualifier it is unknown, with "orders" it finds
// orders.amount, and a field of that very name comes first when both exist.
TEST(ExpressionCompile, NamesResolveWithoutCaseAndThroughTheQualifier) {
  Schema s;
  ExprSchema q;
  AddSchemaField(q, u"orders.amount", kKindWhole);
  Compiled none;
  Compile(none, u"[amount]", q);
  EXPECT_EQ(none.error.message, u"no field [amount]");
  // The qualifier is read on each compilation, so setting it on the same schema is enough to make
  // the name resolve.
  q.qualifier = u"orders";
  Compiled qualified;
  Compile(qualified, u"[amount]", q);
  ASSERT_NE(qualified.program, nullptr);
  s.schema.qualifier = u"orders";
  Compiled own;  // a field named amount itself wins over the qualified one
  Compile(own, u"[ amount ]", s.schema);
  ASSERT_NE(own.program, nullptr);
  // Index 13 is Amount; orders.amount would be 12. The spaces inside the brackets and the
  // different case do not matter.
  EXPECT_EQ(own.program->instructions[0].a, 13);
  Compiled flags;
  // Written with and without parentheses, since a report value accepts both. Only values that the
  // expression names are flagged as used, which the row number shows.
  Compile(flags, u"PageCount() & PageNumber", s.schema);
  ASSERT_NE(flags.program, nullptr);
  EXPECT_TRUE(ReportExpressionUses(flags.program, kRvPageCount));
  EXPECT_FALSE(ReportExpressionUses(flags.program, kRvRowNumber));
}

// The place depends on the kind of error. A total points at its argument, so Sum([name]) reports
// position 5 with length 6, whereas most functions with a wrong count or kind of values point at
// their name. A literal date unit is checked here and quoted in lower case, as with "Hh".
TEST(ExpressionCalls, Messages) {
  Schema s;
  const std::vector<ErrorCase> cases = {
      {u"Sum([name])", u"Sum needs numbers, not text", 5, 6},
      {u"Max([flag])", u"Max needs values that order, not true / false", 5, 6},
      {u"First(empty)", u"First needs a value, not empty", 7, 5},
      {u"GroupCount([a])", u"GroupCount( ) takes no value", 12, 3},
      {u"Sum( )", u"Sum( ) needs a value to total", 6, 1},
      {u"Sum(Count( ))", u"a total inside a total", 5, 5},
      {u"Sum([a]", u"')' expected", 8, 1},
      {u"Min(1, 2, 3)", u"Min takes one value (a total) or two (the smaller)", 1, 3},
      {u"max(1, 2, 3)", u"max takes one value (a total) or two (the larger)", 1, 3},
      {u"Min(1, \"a\")", u"can't compare a whole number with text", 1, 3},
      {u"IIf(1, 2, 3)", u"iif's condition must be true / false, not a whole number", 5, 1},
      {u"IIf(true, 1, \"a\")", u"iif's two values are of different kinds: a whole number and text", 11, 7},
      {u"IIf(true 1, 2)", u"iif( condition, value if true, value if false ): ',' expected", 10, 1},
      {u"IIf(true, 1, 2", u"')' expected", 15, 1},
      {u"IfEmpty([a] 0)", u"IfEmpty( value, value if empty ): ',' expected", 13, 1},
      {u"IfEmpty([a], \"x\")", u"IfEmpty's two values are of different kinds: a whole number and text", 9, 9},
      {u"Param(From)", u"Param( ) needs a parameter's name as text: Param( \"From\" )", 7, 4},
      {u"Param(\"Nope\")", u"no parameter \"Nope\"", 7, 6},
      {u"Left(\"a\")", u"Left takes 2 values", 1, 4},
      {u"IsEmpty(1, 2)", u"IsEmpty takes 1 value", 1, 7},
      {u"Mid(\"a\")", u"Mid takes 2 to 3 values", 1, 3},
      {u"Len(1)", u"Len's 1st value must be text, not a whole number", 1, 3},
      {u"DateAdd(\"d\", 1, 2)", u"DateAdd's 3rd value must be a date, not a whole number", 1, 7},
      {u"Choose(1)", u"Choose takes an index and at least one value", 1, 6},
      {u"Choose(1, 1, \"a\")", u"Choose's values are of different kinds", 1, 6},
      {u"InStr(2, 3)", u"InStr's 1st value must be text, not a whole number", 1, 5},
      {u"DateAdd(\"x\", 1, Today)", u"DateAdd: \"x\" is no unit (d, ww, m, q, yyyy)", 1, 7},
      {u"DateDiff(\"Hh\", Today, Today)", u"DateDiff: \"hh\" is no unit (d, ww, m, q, yyyy)", 1, 8},
      {u"Between(5, 1, \"a\")", u"can't compare a whole number with text", 1, 7},
      {u"Foo(1)", u"no function 'Foo'", 1, 3},
      {u"Len(1 2)", u"',' or ')' expected", 7, 1},
  };
  ExpectErrors(cases, s.schema);
  // The flag stays set for the rest of this test, so the expressions below compile with totals
  // forbidden.
  s.schema.noTotals = true;
  ExpectErrors({{u"Sum([a])", u"a total (Sum) can't be used here", 1, 3},
                {u"Max([a])", u"a total (Max) can't be used here", 1, 3}},
               s.schema);
  // Max with two values picks the larger one and is no total, so it remains allowed.
  Compiled two;
  Compile(two, u"Max([a], [b])", s.schema);
  EXPECT_NE(two.program, nullptr);
  // Units are accepted in either case, and "y" and "w" too, though the message does not list them.
  // A unit taken from a field cannot be checked until evaluation.
  for (const char16_t* ok : {u"DateAdd(\"D\", 1, Today)", u"DateAdd(\"y\", 1, Today)", u"DateAdd(\"w\", 1, Today)",
                             u"DateAdd([unit], 1, Today)"}) {
    Compiled c;
    Compile(c, ok, s.schema);
    EXPECT_NE(c.program, nullptr) << vx::U8(ok);
  }
}

// Each total has a number, used as the operand of its PushTotal and as the index into
// totalPrograms, totalKinds and totalResultKinds. The value to be totalled is compiled into a
// program of its own, separate from the one that uses the result.
TEST(ExpressionCalls, TotalsTable) {
  Schema s;
  Compiled two;
  Compile(two, u"Sum([a]) + Sum([b])", s.schema);
  ASSERT_NE(two.program, nullptr);
  EXPECT_EQ(ReportExpressionTotalCount(two.program), 2);
  EXPECT_EQ(ReportExpressionTotalKind(two.program, 0), kAggSum);
  // The two pushes come first and the addition last, so instructions 0 and 1 carry the total
  // numbers 0 and 1.
  EXPECT_EQ(two.program->instructions[0].a, 0);
  EXPECT_EQ(two.program->instructions[1].a, 1);
  // The inner program keeps just the text of its own value, not that of the whole expression.
  EXPECT_EQ(two.program->totalPrograms[1]->source, u"[b]");
  Compiled count;
  Compile(count, u"Count( ) & Count([a]) & GroupCount() & Avg([a])", s.schema);
  ASSERT_NE(count.program, nullptr);
  EXPECT_EQ(count.program->totalKinds, (std::vector<int32_t>{kAggCountRows, kAggCountValues, kAggGroupCount, kAggAvg}));
  // Count( ) counts rows and has no value to evaluate, so its entry is null and callers must
  // expect that.
  EXPECT_EQ(count.program->totalPrograms[0], nullptr);
  // An average is a number even over a field of whole numbers.
  EXPECT_EQ(count.program->totalResultKinds[3], kKindNumber);
  Compiled minTotal;  // the first reading of Min's value is undone, totals and all
  Compile(minTotal, u"Min(Sum([a]) + [b])", s.schema);
  EXPECT_EQ(minTotal.error.message, u"a total inside a total");
  // The value is several instructions long, but it moves into the total's program and the outer
  // one keeps a single PushTotal.
  Compiled minOne;
  Compile(minOne, u"Min(IIf([flag], [a], 0))", s.schema);
  ASSERT_NE(minOne.program, nullptr);
  EXPECT_EQ(minOne.program->instructions.size(), 1u);
  EXPECT_EQ(minOne.program->totalKinds, (std::vector<int32_t>{kAggMin}));
  // ReportExpressionUses also looks into the programs of the totals. The flag of the outer program
  // alone is false, so reading it directly would miss a page number used inside a Sum.
  Compiled uses;
  Compile(uses, u"Sum(PageNumber)", s.schema);
  EXPECT_TRUE(ReportExpressionUses(uses.program, kRvPageNumber));
  EXPECT_FALSE(uses.program->usesReportValue[kRvPageNumber]);
}

// One expression with its expected result. The kind is that of the value: an empty result is
// kKindEmpty with an empty text, even where the program declares another kind.
struct EvalCase {
  const char16_t* text;
  int32_t kind;
  const char16_t* result;
};

// Compiles and evaluates each text against a fresh Schema. No totals are supplied in the context,
// so expressions with Sum, Avg and the like do not belong in these lists.
void ExpectResults(const std::vector<EvalCase>& cases) {
  Schema s;
  EvalContext context;
  // The context only borrows the row and parameters; s must live on and its vectors must not grow
  // while the loop runs.
  context.rowValues = s.row.data();
  context.paramValues = s.params.data();
  for (const EvalCase& e : cases) {
    Compiled c;
    Compile(c, e.text, s.schema);
    // Ends the whole function, so the cases after a failing one are not run.
    ASSERT_NE(c.program, nullptr) << vx::U8(e.text) << ": " << vx::U8(c.error.message);
    const EvalValue v = EvalReportExpression(*c.program, context);
    EXPECT_EQ(v.kind, e.kind) << vx::U8(e.text);
    EXPECT_EQ(vx::U8(EvalValueText(v)), vx::U8(e.result)) << vx::U8(e.text);
    if (v.kind != kKindEmpty) {
      EXPECT_EQ(v.kind, c.program->resultKind) << vx::U8(e.text);
    }
  }
}

TEST(ExpressionResults, OperatorsAndForms) {
  ExpectResults({
      {u"[big] + 1", kKindWhole, u"-9223372036854775808"},
      {u"-(-[big] - 1)", kKindWhole, u"-9223372036854775808"},
      {u"7 \\ 0", kKindEmpty, u""},
      {u"7 mod 0", kKindEmpty, u""},
      {u"7 / 0.0", kKindEmpty, u""},
      {u"-7 \\ 2", kKindWhole, u"-3"},
      {u"-7 mod 2", kKindWhole, u"-1"},
      {u"(-8) ^ (1/3)", kKindEmpty, u""},
      {u"(-8) ^ 3", kKindNumber, u"-512"},
      {u"0 ^ -1", kKindNumber, u"inf"},
      {u"2^3^2", kKindNumber, u"512"},
      {u"-2^2", kKindNumber, u"-4"},
      {u"2^-1", kKindNumber, u"0.5"},
      {u"--3", kKindWhole, u"3"},
      {u"#23:00# + 7200", kKindTime, u"01:00:00"},
      {u"#00:30# - 3600", kKindTime, u"23:30:00"},
      {u"#2024-03-01# - #2024-02-01#", kKindWhole, u"29"},
      {u"[d] + 1", kKindDate, u"2024-03-01"},
      {u"[t] - #09:30#", kKindWhole, u"1800"},
      {u"\"a\" + empty", kKindEmpty, u""},
      {u"\"a\" & empty & 1 & [d]", kKindText, u"a12024-02-29"},
      {u"[e] = [e]", kKindBool, u"false"},
      {u"[e] <> 1", kKindBool, u"false"},
      {u"not empty", kKindBool, u"true"},
      {u"not not true", kKindBool, u"true"},
      {u"[a] in (3, 2, 1)", kKindBool, u"true"},
      {u"[e] in (1, 2, 3)", kKindBool, u"false"},
      {u"1 = 1.0", kKindBool, u"true"},
      {u"\"abc\" like \"a?c\"", kKindBool, u"true"},
      {u"true or [e] > 1", kKindBool, u"true"},
      {u"false orelse [flag]", kKindBool, u"true"},
      {u"[flag] and false", kKindBool, u"false"},
      {u"TRUE AndAlso [flag]", kKindBool, u"true"},
      {u"true xor [flag]", kKindBool, u"false"},
      {u"IIf([a] > 0, 1, 2.5)", kKindNumber, u"1"},
      {u"IIf([a] > 5, 1, 2.5)", kKindNumber, u"2.5"},
      {u"IIf([e] > 5, \"y\", \"n\")", kKindText, u"n"},
      {u"IfEmpty([e], 0)", kKindNumber, u"0"},
      {u"IfEmpty([x], 0)", kKindNumber, u"2.5"},
      {u"@Year + 1", kKindWhole, u"2027"},
      {u"Param(\"from\")", kKindDate, u"2026-01-02"},
  });
}

// Rounding differs by function. Round takes halves away from zero, so 2.5 gives 3 and -2.5 gives
// -3; CInt takes them to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Int goes down, to -3
// for -2.5, and Fix toward zero, to -2. Arguments out of range mostly give an empty or unchanged
// value instead of an error: Choose(3, ...) with two values is empty, and padding to 2000000
// returns the text as it was.
TEST(ExpressionResults, BuiltinFunctions) {
  // Adding months keeps to the end of a shorter month: 31 January 2024 plus one is 29 February.
  // DateDiff counts month, quarter and year changes, so one day across New Year is 1 year, while
  // 13 days from 1 January 2024 are 1 week and 14 are 2. DateSerial carries over: month 14 of 2024
  // is February 2025 and day 0 of March is 29 February. Years past 9999 come out empty, and
  // TimeSerial wraps at 24 hours.
  ExpectResults({
      {u"IsEmpty(\"\")", kKindBool, u"false"},
      {u"IsEmpty([e])", kKindBool, u"true"},
      {u"Choose(0, \"a\", \"b\")", kKindEmpty, u""},
      {u"Choose(2.7, \"a\", \"b\")", kKindText, u"b"},
      {u"Choose(3, \"a\", \"b\")", kKindEmpty, u""},
      {u"Choose(1e300, \"a\", \"b\")", kKindEmpty, u""},
      {u"Between(5, 1, 10)", kKindBool, u"true"},
      {u"Between(10, 1, 10)", kKindBool, u"true"},
      {u"Between(11, 1, 10.5)", kKindBool, u"false"},
      {u"Len(\"h\u00e9llo\")", kKindWhole, u"5"},
      {u"Left(\"abc\", 2)", kKindText, u"ab"},
      {u"Left(\"abc\", -1)", kKindText, u""},
      {u"Left(\"abc\", [e])", kKindEmpty, u""},
      {u"Right(\"abc\", 2)", kKindText, u"bc"},
      {u"Right(\"abc\", 9)", kKindText, u"abc"},
      {u"Mid(\"abc\", 0, 2)", kKindText, u"ab"},
      {u"Mid(\"abc\", 4)", kKindText, u""},
      {u"Mid(\"abc\", 2)", kKindText, u"bc"},
      {u"Mid(\"abc\", 2, -1)", kKindText, u""},
      {u"UCase(\"\u00e4bc\")", kKindText, u"\u00c4BC"},
      {u"LCase(\"\u00c4BC\")", kKindText, u"\u00e4bc"},
      {u"Trim(\"  a b  \") & \"|\"", kKindText, u"a b|"},
      {u"LTrim(\"  a  \") & \"|\"", kKindText, u"a  |"},
      {u"RTrim(\"  a  \") & \"|\"", kKindText, u"  a|"},
      {u"InStr(\"abc\", \"\")", kKindWhole, u"0"},
      {u"InStr(\"abcabc\", \"c\")", kKindWhole, u"3"},
      {u"InStr(4, \"abcabc\", \"c\")", kKindWhole, u"6"},
      {u"InStr(5, \"abc\", \"c\")", kKindWhole, u"0"},
      {u"Replace(\"aaa\", \"a\", \"bb\")", kKindText, u"bbbbbb"},
      {u"Replace(\"abc\", \"\", \"x\")", kKindText, u"abc"},
      {u"Str([e])", kKindText, u""},
      {u"CStr(2.5)", kKindText, u"2.5"},
      {u"Val(\" 12.5abc\")", kKindNumber, u"12.5"},
      {u"Format(1234, \"#,##0.00\")", kKindText, u"1,234.00"},
      {u"Format([a], [pattern])", kKindText, u"1.0"},
      {u"Format(true, \"\")", kKindText, u"Yes"},
      {u"Format([e], \"0\")", kKindText, u""},
      {u"PadLeft(\"7\", 3, \"0\")", kKindText, u"007"},
      {u"PadLeft(\"1234\", 3)", kKindText, u"1234"},
      {u"PadRight(\"ab\", 4) & \"|\"", kKindText, u"ab  |"},
      {u"PadRight(\"ab\", 2000000)", kKindText, u"ab"},
      {u"Abs(-2)", kKindWhole, u"2"},
      {u"Abs(-2.5)", kKindNumber, u"2.5"},
      {u"Abs(-[big] - 1)", kKindWhole, u"-9223372036854775808"},
      {u"Int(-2.5)", kKindWhole, u"-3"},
      {u"Fix(-2.5)", kKindWhole, u"-2"},
      {u"Int(1e300)", kKindWhole, u"-9223372036854775808"},
      {u"Round(2.5)", kKindNumber, u"3"},
      {u"Round(-2.5)", kKindNumber, u"-3"},
      {u"Round(1.25, 1)", kKindNumber, u"1.3"},
      {u"Round(1.23456, 20)", kKindNumber, u"1.23456"},
      {u"Round(1234.5, -2)", kKindNumber, u"1235"},
      {u"Round(7)", kKindNumber, u"7"},
      {u"Sgn(-0.0)", kKindWhole, u"0"},
      {u"Sgn(-3)", kKindWhole, u"-1"},
      {u"Sqr(-1)", kKindEmpty, u""},
      {u"Sqr(9)", kKindNumber, u"3"},
      {u"Min(3, 1.5)", kKindNumber, u"1.5"},
      {u"Max(\"b\", \"B\")", kKindText, u"b"},
      {u"Year([d]) & \"-\" & Month([d]) & \"-\" & Day([d]) & \"-\" & Weekday([d])", kKindText, u"2024-2-29-5"},
      {u"Hour(#13:45:30#) & \":\" & Minute(#13:45:30#) & \":\" & Second(#13:45:30#)", kKindText, u"13:45:30"},
      {u"DateAdd(\"m\", 1, #2024-01-31#)", kKindDate, u"2024-02-29"},
      {u"DateAdd(\"M\", 1, #2024-01-31#)", kKindDate, u"2024-02-29"},
      {u"DateAdd(\"yyyy\", 1, #2024-02-29#)", kKindDate, u"2025-02-28"},
      {u"DateAdd(\"q\", -1, #2024-05-31#)", kKindDate, u"2024-02-29"},
      {u"DateAdd(\"ww\", 2, #2024-01-01#)", kKindDate, u"2024-01-15"},
      {u"DateAdd(\"d\", -1, #0001-01-01#)", kKindEmpty, u""},
      {u"DateAdd(\"d\", 9223372036854775, #2024-01-01#)", kKindEmpty, u""},
      {u"DateAdd(\"m\", 1e300, #2024-01-01#)", kKindEmpty, u""},
      {u"DateAdd([unit], 1, #2024-01-01#)", kKindEmpty, u""},
      {u"DateDiff(\"m\", #2024-01-31#, #2024-02-01#)", kKindWhole, u"1"},
      {u"DateDiff(\"yyyy\", #2024-12-31#, #2025-01-01#)", kKindWhole, u"1"},
      {u"DateDiff(\"ww\", #2024-01-01#, #2024-01-14#)", kKindWhole, u"1"},
      {u"DateDiff(\"ww\", #2024-01-01#, #2024-01-15#)", kKindWhole, u"2"},
      {u"DateDiff(\"d\", #2024-01-06#, #2024-01-01#)", kKindWhole, u"-5"},
      {u"DateDiff(\"q\", #2024-03-31#, #2024-04-01#)", kKindWhole, u"1"},
      {u"DateSerial(2024, 14, 1)", kKindDate, u"2025-02-01"},
      {u"DateSerial(2024, 3, 0)", kKindDate, u"2024-02-29"},
      {u"DateSerial(2024, 0, 1)", kKindDate, u"2023-12-01"},
      {u"DateSerial(10000, 1, 1)", kKindEmpty, u""},
      {u"DateSerial(100000000000000000, 1, 1)", kKindEmpty, u""},
      {u"TimeSerial(25, 0, 0)", kKindTime, u"01:00:00"},
      {u"TimeSerial(0, -1, 0)", kKindTime, u"23:59:00"},
      {u"MonthName(2)", kKindText, u"February"},
      {u"MonthName(2, true)", kKindText, u"Feb"},
      {u"MonthName(13)", kKindEmpty, u""},
      {u"CInt(2.5)", kKindWhole, u"2"},
      {u"CInt(3.5)", kKindWhole, u"4"},
      {u"CInt(\" 42x\")", kKindWhole, u"42"},
      {u"CInt([d])", kKindEmpty, u""},
      {u"CFloat(\"2.5\") + CDbl(true)", kKindNumber, u"3.5"},
      {u"CBool(\"yes\")", kKindBool, u"true"},
      {u"CBool(0.0)", kKindBool, u"false"},
      {u"CDate(\"2024-02-29\")", kKindDate, u"2024-02-29"},
      {u"CDate(\"2024-02-30\")", kKindEmpty, u""},
  });
}

// Takes the totals through the full order of calls: InitTotal once for each, StepTotal for each on
// every row, TotalResult into an array, and then the program itself, which reads that array.
TEST(ExpressionResults, TotalsRunOverRowsAndFeedTheirProgram) {
  Schema s;
  Compiled c;
  Compile(c, u"Sum([a]) & \"/\" & Avg([x]) & \"/\" & Count( ) & \"/\" & Max([name])", s.schema);
  ASSERT_NE(c.program, nullptr);
  const int32_t n = ReportExpressionTotalCount(c.program);
  // The arrays below are sized by n, one entry for each total in the order they appear in the
  // text.
  ASSERT_EQ(n, 4);
  std::vector<TotalAccumulator> acc(static_cast<size_t>(n));
  // The accumulator is set up from the program and the total's number, so both must be the same
  // ones in the later StepTotal calls.
  for (int32_t k = 0; k < n; ++k) InitTotal(acc[size_t(k)], c.program, k);
  EvalContext context;
  context.rowValues = s.row.data();
  const struct {
    int64_t a;
    double x;
    const char16_t* name;
  } rows[] = {{1, 0.5, u"Ann"}, {2, 1.5, u"Zoe"}, {4, 2.5, u"Bob"}};
  for (const auto& r : rows) {
    // The values are replaced in place, so the pointer in the context stays valid and the next
    // steps see the new row. Indices 0, 7 and 3 are the fields a, x and name.
    s.row[0].SetInt(r.a);
    s.row[7].SetFloat(r.x);
    s.row[3].SetText(r.name);
    // All totals are stepped before the next row overwrites the values.
    for (int32_t k = 0; k < n; ++k) StepTotal(acc[size_t(k)], c.program, k, context);
  }
  std::vector<VX_VALUE> totals(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) TotalResult(acc[size_t(k)], &totals[size_t(k)]);
  // A sum of whole numbers stays whole.
  EXPECT_EQ(totals[0].kind, kKindWhole);
  // Set only now, as the outer program needs finished totals while the steps above did without
  // them.
  context.totalValues = totals.data();
  // From the three rows: 1 + 2 + 4 = 7, (0.5 + 1.5 + 2.5) / 3 = 1.5, three rows counted, and Zoe
  // as the last name in order.
  EXPECT_EQ(EvalReportText(c.program, context, u""), u"7/1.5/3/Zoe");
}

}  // namespace compile_test
