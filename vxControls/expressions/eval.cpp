/*
 * Runs compiled report expressions on a small stack machine and accumulates report totals with the
 * same machinery. An ExprProgram is a flat list of instructions that work on slots in
 * context.stack; the result ends in slot 0 and is handed out as a value, a condition or text.
 * Empty operands and impossible arithmetic, such as division by zero, give an empty result instead
 * of an error. The stack belongs to the context and is reused, so one context can serve only one
 * evaluation at a time. For totals, call InitTotal first, StepTotal per row, TotalResult to read
 * and ResetTotal to start again.
 */
#include <cmath>

#include "vxControls/expressions/expressions.h"

namespace {

// Longest text a Join can produce, counted in char16_t units. A longer result is cut at this
// length, not rejected.
constexpr size_t kMaxJoinLength = 1048576;

// Strict test: empty values, texts and numbers all count as not true, even a nonzero number.
bool IsTrue(const EvalValue& v) { return v.kind == kKindBool && v.whole != 0; }

// Whole-number arithmetic wraps modulo 2^64, as the language promises.
int64_t WrapAdd(int64_t a, int64_t b) { return int64_t(uint64_t(a) + uint64_t(b)); }
int64_t WrapSub(int64_t a, int64_t b) { return int64_t(uint64_t(a) - uint64_t(b)); }
int64_t WrapMul(int64_t a, int64_t b) { return int64_t(uint64_t(a) * uint64_t(b)); }

// Leaves number and text in the slot untouched. Slots are reused, so only kind tells which payload
// is current.
void SetBool(EvalValue& v, bool truth) {
  v.kind = kKindBool;
  v.whole = truth ? 1 : 0;
}

// May reallocate the stack, so take references to slots only after this call. The new slot still
// holds whatever an earlier instruction left there; the caller must set its kind.
void Push(std::vector<EvalValue>& stack, int32_t& top) {
  ++top;
  if (size_t(top) >= stack.size()) stack.resize(size_t(top) + 8);
}

// Year 0 and a negative Hour mark a date or time not yet set. Both are filled from a single clock
// reading, so they cannot fall on different sides of midnight, and the stored values then serve
// later evaluations with this context. A part that is already set is kept.
void TakeClock(EvalContext& context) {
  const VXDATETIME now = vxDateTime_Now();
  if (context.PrintDate.Year == 0) {
    context.PrintDate = VXDATE{now.Year, now.Month, WeekdayOfDays(DaysFromDate(now.Year, now.Month, now.Day)), now.Day};
  }
  if (context.PrintTime.Hour < 0) context.PrintTime = VXTIME{now.Hour, now.Minute, now.Second, 0};
}

void PushReportValue(EvalContext& context, EvalValue& slot, int32_t which) {
  slot.kind = kKindWhole;
  switch (which) {
    case kRvPageNumber: slot.whole = context.PageNumber; return;
    case kRvPageCount: slot.whole = context.PageCount; return;
    case kRvRowNumber: slot.whole = context.RowNumber; return;
    case kRvGroupRowNumber: slot.whole = context.GroupRowNumber; return;
    case kRvReportTitle:
      slot.kind = kKindText;
      slot.text = context.ReportTitle;
      return;
    case kRvPrintDate:
      if (context.PrintDate.Year == 0) TakeClock(context);
      slot.kind = kKindDate;
      slot.whole = DaysFromDate(context.PrintDate.Year, context.PrintDate.Month, context.PrintDate.Day);
      return;
    case kRvPrintTime:
      if (context.PrintTime.Hour < 0) TakeClock(context);
      slot.kind = kKindTime;
      // Times are held as seconds since midnight: 14:30:05 gives 50400 + 1800 + 5 = 52205.
      slot.whole = int64_t(context.PrintTime.Hour) * 3600 + context.PrintTime.Minute * 60 + context.PrintTime.Second;
      return;
    default: slot.kind = kKindEmpty; return;
  }
}

bool CompareBy(int32_t code, int32_t c) {
  // A result of -2 fails every comparison, including "not equal". This test must come first, since
  // codes 1 and 3 would otherwise accept -2.
  if (c == -2) return false;
  switch (code) {
    case 0: return c == 0;
    case 1: return c != 0;
    case 2: return c == -1;
    case 3: return c <= 0;
    case 4: return c == 1;
    case 5: return c >= 0;
    default: return false;
  }
}

// The whole-number operations of two operands; false leaves the result empty.
bool WholeBinary(ExprOp op, int64_t l, int64_t r, int64_t* out) {
  switch (op) {
    case ExprOp::AddWhole: *out = WrapAdd(l, r); return true;
    case ExprOp::SubWhole: *out = WrapSub(l, r); return true;
    case ExprOp::MulWhole: *out = WrapMul(l, r); return true;
    case ExprOp::IntDiv:
      if (r == 0) return false;
      // The one quotient past the range wraps like every other whole result.
      *out = (r == -1) ? WrapSub(0, l) : l / r;
      return true;
    case ExprOp::Mod:
      // The remainder has the sign of the left operand: -7 Mod 3 is -1. Divisor -1 is handled
      // apart because the lowest int64_t value % -1 is undefined in C++, while the remainder is 0
      // for any operand.
      if (r == 0) return false;
      *out = (r == -1) ? 0 : l % r;
      return true;
    default: return false;
  }
}

bool NumberBinary(ExprOp op, double l, double r, double* out) {
  switch (op) {
    case ExprOp::AddNumber: *out = l + r; return true;
    case ExprOp::SubNumber: *out = l - r; return true;
    case ExprOp::MulNumber: *out = l * r; return true;
    case ExprOp::DivNumber:
      if (r == 0) return false;
      *out = l / r;
      return true;
    case ExprOp::Power:
      // A negative base has no real power for a fractional exponent, so -8 to the 0.5 becomes
      // empty, while -2 to the 3 gives -8.
      if (l < 0 && (std::isnan(r) || std::trunc(r) != r)) return false;
      *out = std::pow(l, r);
      return true;
    default: return false;
  }
}

}  // namespace

// Matches the whole subject, comparing code units exactly, so case matters. On a mismatch it
// returns to the latest star and lets that star take one more character; earlier stars need no
// retry. With "abcbd" and "a*bd", the star first takes nothing, "b" fits but "d" fails on "c", and
// the star grows to "bc" before "bd" fits.
bool LikeMatch(std::u16string_view subject, std::u16string_view pattern) {
  const size_t n = subject.size(), m = pattern.size();
  auto matches = [](char16_t pc, char16_t sc) {
    if (pc == u'?') return true;
    if (pc == u'#') return sc >= u'0' && sc <= u'9';
    return pc == sc;
  };
  size_t i = 0, p = 0, mark = 0;
  size_t star = std::u16string_view::npos;
  while (i < n) {
    // The star is tested before the plain match, because a literal '*' in the subject would
    // otherwise consume it as an ordinary character.
    if (p < m && pattern[p] == u'*') {
      star = p;
      mark = i;
      ++p;
    } else if (p < m && matches(pattern[p], subject[i])) {
      ++i;
      ++p;
    } else {
      if (star == std::u16string_view::npos) return false;
      i = ++mark;
      p = star + 1;
    }
  }
  while (p < m && pattern[p] == u'*') ++p;
  return p == m;
}

EvalValue EvalReportExpression(const ExprProgram& program, EvalContext& context) {
  std::vector<EvalValue>& st = context.stack;
  if (st.size() < size_t(program.maxDepth) + 2) st.resize(size_t(program.maxDepth) + 10);
  // top is the index of the last used slot, so -1 means an empty stack.
  int32_t top = -1;
  const size_t count = program.instructions.size();
  size_t pc = 0;
  while (pc < count) {
    const ExprInstr& in = program.instructions[pc];
    // Jumps replace next with an absolute instruction index; a target equal to count ends the
    // program.
    size_t next = pc + 1;
    switch (in.op) {
      case ExprOp::PushConst: {
        Push(st, top);
        st[top].kind = in.b;
        st[top].whole = in.n;
        break;
      }
      case ExprOp::PushNumber:
        Push(st, top);
        st[top].kind = kKindNumber;
        st[top].number = in.x;
        break;
      case ExprOp::PushText:
        Push(st, top);
        st[top].kind = kKindText;
        st[top].text = program.texts[size_t(in.a)];
        break;
      case ExprOp::PushEmpty:
        Push(st, top);
        st[top].kind = kKindEmpty;
        break;
      case ExprOp::PushField:
      case ExprOp::PushParam:
      case ExprOp::PushTotal: {
        const VX_VALUE* list = in.op == ExprOp::PushField   ? context.rowValues
                               : in.op == ExprOp::PushParam ? context.paramValues
                                                            : context.totalValues;
        Push(st, top);
        st[top] = ReadValueAs(list, in.a, in.b);
        break;
      }
      case ExprOp::PushReportValue:
        Push(st, top);
        PushReportValue(context, st[top], in.a);
        break;
      case ExprOp::ToNumber: {
        // in.a is the distance below the top: 0 converts the top slot, 1 the one beneath it. The
        // number operations read the number field without looking at whole, so whole operands must
        // pass through here first. Empty stays empty.
        EvalValue& v = st[size_t(top - in.a)];
        if (v.kind == kKindWhole) {
          v.kind = kKindNumber;
          v.number = double(v.whole);
        }
        break;
      }
      case ExprOp::AddWhole:
      case ExprOp::SubWhole:
      case ExprOp::MulWhole:
      case ExprOp::IntDiv:
      case ExprOp::Mod: {
        // The left operand's slot takes the result. Lowering top does not destroy the right slot,
        // so r stays readable.
        EvalValue& l = st[size_t(top - 1)];
        const EvalValue& r = st[size_t(top)];
        --top;
        int64_t result = 0;
        if (l.kind == kKindEmpty || r.kind == kKindEmpty || !WholeBinary(in.op, l.whole, r.whole, &result)) {
          l.kind = kKindEmpty;
          break;
        }
        l.kind = (in.op == ExprOp::IntDiv || in.op == ExprOp::Mod) ? kKindWhole : in.b;
        // Times wrap around midnight: 23:00 plus two hours is 82800 + 7200 = 90000, which becomes
        // 3600, or 01:00. A negative remainder is lifted by a day, so 01:00 minus two hours gives
        // 23:00.
        if (l.kind == kKindTime) {
          result %= 86400;
          if (result < 0) result += 86400;
        }
        l.whole = result;
        break;
      }
      case ExprOp::NegWhole:
        if (st[top].kind != kKindEmpty) st[top].whole = WrapSub(0, st[top].whole);
        break;
      case ExprOp::AddNumber:
      case ExprOp::SubNumber:
      case ExprOp::MulNumber:
      case ExprOp::DivNumber:
      case ExprOp::Power: {
        EvalValue& l = st[size_t(top - 1)];
        const EvalValue& r = st[size_t(top)];
        --top;
        double result = 0;
        if (l.kind == kKindEmpty || r.kind == kKindEmpty || !NumberBinary(in.op, l.number, r.number, &result)) {
          l.kind = kKindEmpty;
          break;
        }
        // The kind is not set here; the slot keeps the left operand's kind.
        l.number = result;
        break;
      }
      case ExprOp::NegNumber:
        if (st[top].kind != kKindEmpty) st[top].number = -st[top].number;
        break;
      case ExprOp::Join: {
        EvalValue& l = st[size_t(top - 1)];
        const EvalValue& r = st[size_t(top)];
        --top;
        // With in.a equal to 1 an empty operand empties the whole result; otherwise it joins as
        // empty text.
        if (in.a == 1 && (l.kind == kKindEmpty || r.kind == kKindEmpty)) {
          l.kind = kKindEmpty;
          break;
        }
        // A slot that is not text may still hold text from earlier use, which would leak into the
        // result.
        if (l.kind != kKindText) l.text.clear();
        l.kind = kKindText;
        // Cutting first keeps the subtraction below from wrapping around, as sizes are unsigned. A
        // right operand that is not text adds nothing, so other kinds need ToText beforehand.
        if (l.text.size() > kMaxJoinLength) l.text.resize(kMaxJoinLength);
        if (r.kind == kKindText) l.text.append(r.text, 0, kMaxJoinLength - l.text.size());
        break;
      }
      case ExprOp::ToText:
        if (st[top].kind != kKindText) {
          // The text is made before the kind changes, because the conversion needs the original
          // kind.
          st[top].text = EvalValueText(st[top]);
          st[top].kind = kKindText;
        }
        break;
      case ExprOp::Compare: {
        EvalValue& l = st[size_t(top - 1)];
        const bool truth = CompareBy(in.a, CompareValues(l, st[size_t(top)]));
        --top;
        SetBool(l, truth);
        break;
      }
      case ExprOp::Like: {
        EvalValue& l = st[size_t(top - 1)];
        const EvalValue& r = st[size_t(top)];
        --top;
        SetBool(l, l.kind == kKindText && r.kind == kKindText && LikeMatch(l.text, r.text));
        break;
      }
      case ExprOp::In: {
        // The tested value lies below its in.a candidates. With in.a = 3 and top = 5 it is slot 2,
        // the candidates are slots 3 to 5, and top ends at 2.
        EvalValue& v = st[size_t(top - in.a)];
        bool found = false;
        for (int32_t k = top - in.a + 1; k <= top && !found; ++k) found = CompareValues(v, st[size_t(k)]) == 0;
        top -= in.a;
        SetBool(v, found);
        break;
      }
      // An empty operand counts as not true, so its negation is true.
      case ExprOp::Not: SetBool(st[top], !IsTrue(st[top])); break;
      case ExprOp::Xor: {
        EvalValue& l = st[size_t(top - 1)];
        const bool truth = IsTrue(l) != IsTrue(st[size_t(top)]);
        --top;
        SetBool(l, truth);
        break;
      }
      case ExprOp::JumpIfFalse:
      case ExprOp::JumpIfTrue: {
        const bool truth = IsTrue(st[size_t(top)]);
        // The condition is popped whether or not the jump is taken.
        --top;
        if (truth == (in.op == ExprOp::JumpIfTrue)) next = size_t(in.a);
        break;
      }
      case ExprOp::Jump: next = size_t(in.a); break;
      case ExprOp::JumpIfNotEmpty:
        // The tested value stays on the stack on both paths, so code that falls through must pop
        // it before pushing a replacement.
        if (st[top].kind != kKindEmpty) next = size_t(in.a);
        break;
      case ExprOp::Pop: --top; break;
      case ExprOp::PushBool:
        Push(st, top);
        SetBool(st[top], in.n != 0);
        break;
      case ExprOp::CallBuiltin: RunBuiltin(in.a, in.b, st, &top); break;
      case ExprOp::FormatPrepared:
        st[top].text = FormatEvalValue(st[top], program.formats[size_t(in.a)]);
        st[top].kind = kKindText;
        break;
      default: break;
    }
    pc = next;
  }
  EvalValue result;
  // The result is copied out because slot 0 is overwritten by the next evaluation. A program that
  // pushes nothing returns a default EvalValue.
  if (top >= 0) CopyEvalValue(result, st[0]);
  return result;
}

void EvalReportValue(const ExprProgram* program, EvalContext& context, VX_VALUE* out) {
  if (program == nullptr) {
    out->Clear();
    return;
  }
  *out = FromEvalValue(EvalReportExpression(*program, context));
}

bool EvalReportCondition(const ExprProgram* program, EvalContext& context) {
  return program != nullptr && IsTrue(EvalReportExpression(*program, context));
}

std::u16string EvalReportText(const ExprProgram* program, EvalContext& context, std::u16string_view format) {
  if (program == nullptr) return std::u16string();
  EvalValue v = EvalReportExpression(*program, context);
  if (format.empty()) return EvalValueText(v);
  return FormatReportValue(FromEvalValue(v), format, u"Yes|No");
}

int32_t ReportExpressionKind(const ExprProgram* program) { return program ? program->resultKind : kKindEmpty; }

bool ReportExpressionUses(const ExprProgram* program, int32_t reportValue) {
  // The range check protects the array index below. The search then descends into the programs of
  // the totals, since a report value may be used only inside one; null entries answer false.
  if (program == nullptr || reportValue < 0 || reportValue >= kReportValueCount) return false;
  if (program->usesReportValue[reportValue]) return true;
  for (const std::unique_ptr<ExprProgram>& p : program->totalPrograms)
    if (ReportExpressionUses(p.get(), reportValue)) return true;
  return false;
}

int32_t ReportExpressionTotalCount(const ExprProgram* program) {
  return program ? int32_t(program->totalKinds.size()) : 0;
}

int32_t ReportExpressionTotalKind(const ExprProgram* program, int32_t total) {
  if (program == nullptr || total < 0 || size_t(total) >= program->totalKinds.size()) return kAggNone;
  return program->totalKinds[size_t(total)];
}

// ---- Totals ------------------------------------------------------------------------

void InitTotal(TotalAccumulator& acc, const ExprProgram* program, int32_t total) {
  acc.aggregate = kAggNone;
  // Totals without a value program, such as plain row counts, keep this whole-number kind.
  acc.resultKind = kKindWhole;
  if (program != nullptr && total >= 0 && size_t(total) < program->totalKinds.size()) {
    acc.aggregate = program->totalKinds[size_t(total)];
    if (const ExprProgram* value = program->totalPrograms[size_t(total)].get()) acc.resultKind = value->resultKind;
  }
  ResetTotal(acc);
}

// Keeps aggregate and resultKind, so the accumulator can go straight on to another group.
void ResetTotal(TotalAccumulator& acc) {
  acc.rows = 0;
  acc.values = 0;
  acc.wholeSum = 0;
  acc.numberSum = 0;
  acc.kept.Clear();
}

void AddToTotal(TotalAccumulator& acc, const VX_VALUE& value) {
  // rows counts every call, values only the non-empty ones. Adding 2, 3 and an empty value gives
  // rows 3, values 2, sum 5 and average 2.5.
  ++acc.rows;
  if (IsEmptyForTotals(value)) return;
  ++acc.values;
  switch (acc.aggregate) {
    case kAggSum:
    case kAggAvg:
      // Both sums run side by side: wholeSum stays exact where a double would round, while
      // numberSum serves averages and sums of number kind.
      if (value.kind == kKindWhole) {
        acc.wholeSum = WrapAdd(acc.wholeSum, value.i);
        acc.numberSum += double(value.i);
      } else {
        acc.numberSum += value.f;
      }
      break;
    case kAggMin:
    case kAggMax: {
      // The first value is kept without comparing, as kept is still empty. values has already been
      // raised, so 1 means first.
      if (acc.values == 1) {
        acc.kept = value;
        break;
      }
      const int32_t c = CompareValues(ToEvalValue(value), ToEvalValue(acc.kept));
      // Only a strictly smaller or larger value replaces the kept one, so the earlier of two equal
      // values stays, and a result of -2 changes nothing.
      if (c == (acc.aggregate == kAggMin ? -1 : 1)) acc.kept = value;
      break;
    }
    case kAggFirst:
      if (acc.values == 1) acc.kept = value;
      break;
    case kAggLast: acc.kept = value; break;
    default: break;
  }
}

void StepTotal(TotalAccumulator& acc, const ExprProgram* program, int32_t total, EvalContext& context) {
  const ExprProgram* value = nullptr;
  if (program != nullptr && total >= 0 && size_t(total) < program->totalPrograms.size())
    value = program->totalPrograms[size_t(total)].get();
  // With no value program there is nothing to evaluate, so only the row is counted.
  if (value == nullptr) {
    ++acc.rows;
    return;
  }
  AddToTotal(acc, FromEvalValue(EvalReportExpression(*value, context)));
}

void TotalResult(const TotalAccumulator& acc, VX_VALUE* out) {
  switch (acc.aggregate) {
    case kAggSum:
      // A sum over no values is 0, whereas the average and the kept-value aggregates come out
      // empty.
      if (acc.resultKind == kKindWhole) out->SetInt(acc.wholeSum);
      else out->SetFloat(acc.numberSum);
      return;
    case kAggCountValues: out->SetInt(acc.values); return;
    case kAggCountRows:
    case kAggGroupCount: out->SetInt(acc.rows); return;
    case kAggAvg:
      if (acc.values == 0) out->Clear();
      else out->SetFloat(acc.numberSum / double(acc.values));
      return;
    default:
      if (acc.values == 0) out->Clear();
      else *out = acc.kept;
      return;
  }
}
