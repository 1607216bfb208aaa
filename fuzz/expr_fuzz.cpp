// Fuzz target: report expression texts come from report files, so no text
// may crash or hang the compiler, and no program it accepts may crash or
// hang a run, with a row, with every value empty or without any row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "vxControls/expressions/expressions.h"

namespace {

// Each input is compiled twice against one shared schema, with noTotals off and then on. A program
// that compiles is run three times: on the filled row, on the empty values and with no row at all.
// Totals are accumulated before each of the first two runs, because the run reads their results
// through the context.
struct Fixture {
  ExprSchema schema;
  std::vector<VX_VALUE> row;
  std::vector<VX_VALUE> empties;
  std::vector<VX_VALUE> params;

  Fixture() {
    const struct {
      const char16_t* name;
      int32_t kind;
    } fields[] = {{u"t", kKindText}, {u"w", kKindWhole}, {u"n", kKindNumber}, {u"b", kKindBool},
                  {u"d", kKindDate}, {u"h", kKindTime},  {u"e", kKindEmpty},  {u"src.q", kKindWhole}};
    for (const auto& f : fields) AddSchemaField(schema, f.name, f.kind);
    schema.qualifier = u"src";
    AddSchemaParam(schema, u"p", kKindWhole);
    AddSchemaParam(schema, u"From", kKindDate);
    // Values match the fields by position, in the order they were added: row[1] is w and row[7] is
    // src.q. row[6] stays unset because e is of the empty kind.
    row.resize(8);
    row[0].SetText(u"m");
    // The lowest 64-bit integer, written as a subtraction because 9223372036854775808 does not fit
    // a signed literal.
    row[1].SetInt(-9223372036854775807 - 1);
    row[2].SetFloat(1e308);
    row[3].SetBool(true);
    row[4].SetDate(VXDATE{9999, 12, 5, 31});
    row[5].SetTime(VXTIME{23, 59, 59, 999});
    row[7].SetInt(3);
    empties.resize(8);
    params.resize(2);
    // p is declared whole but holds text that is no number, so a run also meets a parameter that
    // breaks its declared kind.
    params[0].SetText(u"12x");
    params[1].SetDate(VXDATE{1, 1, 1, 1});
  }
};

void Run(const ExprProgram* program, EvalContext& context) {
  VX_VALUE value;
  EvalReportValue(program, context, &value);
  (void)EvalReportText(program, context, u"#,##0.00");
  (void)EvalReportCondition(program, context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept; only noTotals changes later, and it is set before every
  // compile, so nothing carries over between inputs.
  static Fixture f;
  const std::u16string text = vx::U16(std::string(reinterpret_cast<const char*>(data), size));
  for (bool noTotals : {false, true}) {
    f.schema.noTotals = noTotals;
    ExprError error;
    ExprProgram* program = CompileReportExpression(text, f.schema, &error);
    // A text refused under one setting is still tried under the other.
    if (program == nullptr) continue;
    const int32_t totals = ReportExpressionTotalCount(program);
    std::vector<TotalAccumulator> acc(static_cast<size_t>(totals));
    std::vector<VX_VALUE> results(static_cast<size_t>(totals));
    EvalContext context;
    context.paramValues = f.params.data();
    for (const std::vector<VX_VALUE>* rows : {&f.row, &f.empties}) {
      context.rowValues = rows->data();
      for (int32_t k = 0; k < totals; ++k) {
        // Starting afresh keeps the filled row out of the totals over the empties; two steps make
        // each total cover more than one row.
        InitTotal(acc[size_t(k)], program, k);
        StepTotal(acc[size_t(k)], program, k, context);
        StepTotal(acc[size_t(k)], program, k, context);
        TotalResult(acc[size_t(k)], &results[size_t(k)]);
      }
      context.totalValues = results.data();
      Run(program, context);
    }
    // The parameters stay set here; only the row and the totals are gone.
    context.rowValues = nullptr;
    context.totalValues = nullptr;
    Run(program, context);
    FreeReportExpression(program);
  }
  return 0;
}
