// The field list, expression pick list and expression check of the report
// designer (see fieldlist.h).

#include "design/reportdesigner/fieldlist.h"

#include "design/reportdesigner/reportedit.h"
#include "vxControls/expressions/expressions.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// BuildExpressionPickList keeps its own list, which also has ReportTitle, so a new report value
// has to be added in both places.
constexpr std::u16string_view kReportValues[] = {u"PageNumber", u"PageCount", u"RowNumber", u"GroupRowNumber",
                                                 u"PrintDate"};

// Writes the source, then its fields and calculated fields one level deeper, then its child
// sources at that same deeper level. For Orders with a child Items, Orders is at depth 0, its
// fields and Items at 1, and the fields of Items at 2.
void AddSourceFieldRows(const VX_REPORTDEF* def, const VXREPORTDEF_SOURCE& source, int32_t depth,
                        std::vector<FieldListRow>* rows) {
  AddFieldListRow(rows, 0, depth, source.name, source.name, u"");
  for (const VXREPORTDEF_FIELD& f : source.fields) AddFieldListRow(rows, 1, depth + 1, f.name, source.name, f.name);
  for (const VXREPORTDEF_CALC& c : def->calcs)
    if (SameReportName(c.source, source.name)) AddFieldListRow(rows, 1, depth + 1, c.name, source.name, c.name);
  // One level of master and detail is all the file allows; the depth bound
  // keeps a parent cycle from recursing.
  if (depth > 8) return;
  for (const VXREPORTDEF_SOURCE& child : def->sources)
    if (SameReportName(child.parent, source.name)) AddSourceFieldRows(def, child, depth + 1, rows);
}

}  // namespace

void AddFieldListRow(std::vector<FieldListRow>* rows, int32_t kind, int32_t depth, std::u16string_view text,
                     std::u16string_view source, std::u16string_view field) {
  rows->push_back(FieldListRow{kind, depth, std::u16string(text), std::u16string(source), std::u16string(field)});
}

void BuildFieldList(const VX_REPORTDEF* def, std::vector<FieldListRow>* rows) {
  rows->clear();
  if (!def) return;
  // Only sources without a parent start a branch. The others are reached through the parent they
  // name, so one whose parent matches no source gets no row.
  for (const VXREPORTDEF_SOURCE& source : def->sources)
    if (source.parent.empty()) AddSourceFieldRows(def, source, 0, rows);
  if (!def->params.empty()) {
    // Both headings carry no text and are told apart by kind alone. This one appears only when
    // there are parameters, the report values heading in any case.
    AddFieldListRow(rows, 2, 0, u"", u"", u"");
    for (const VXREPORTDEF_PARAM& p : def->params) AddFieldListRow(rows, 3, 1, p.name, u"", p.name);
  }
  AddFieldListRow(rows, 4, 0, u"", u"", u"");
  for (std::u16string_view v : kReportValues) AddFieldListRow(rows, 5, 1, v, u"", v);
}

// Lists the fields of all sources, not just the band's own; the band only goes into how each
// reference is written. Parameters get a leading @ and functions an empty pair of parentheses.
void BuildExpressionPickList(const VX_REPORTDEF* def, std::u16string_view band, std::vector<std::u16string>* entries) {
  entries->clear();
  if (!def) return;
  for (const VXREPORTDEF_SOURCE& source : def->sources)
    for (const VXREPORTDEF_FIELD& f : source.fields)
      entries->push_back(FieldReferenceText(def, band, source.name, f.name));
  for (const VXREPORTDEF_CALC& c : def->calcs) entries->push_back(FieldReferenceText(def, band, c.source, c.name));
  for (const VXREPORTDEF_PARAM& p : def->params) entries->push_back(u"@" + p.name);
  static constexpr std::u16string_view kValues[] = {u"PageNumber", u"PageCount",      u"RowNumber",
                                                    u"GroupRowNumber", u"PrintDate", u"ReportTitle"};
  for (std::u16string_view v : kValues) entries->emplace_back(v);
  static constexpr std::u16string_view kFunctions[] = {
      u"Sum",   u"Count",    u"Avg",      u"Min",        u"Max",       u"First", u"Last",  u"GroupCount",
      u"IIf",   u"IsEmpty",  u"Between",  u"Format",     u"Len",       u"Left",  u"Right", u"Mid",
      u"UCase", u"LCase",    u"Trim",     u"InStr",      u"Replace",   u"Str",   u"Val",   u"PadLeft",
      u"PadRight", u"Abs",   u"Int",      u"Round",      u"Choose",    u"Year",  u"Month", u"Day",
      u"DateAdd", u"DateDiff", u"DateSerial", u"MonthName", u"CInt", u"CFloat", u"CBool", u"CDate"};
  for (std::u16string_view f : kFunctions) entries->push_back(std::u16string(f) + u"( )");
}

void BuildReportSchema(const VX_REPORTDEF* def, std::u16string_view band, bool noTotals, ExprSchema* schema) {
  ClearSchema(*schema);
  if (!def) return;
  for (const VXREPORTDEF_SOURCE& source : def->sources)
    for (const VXREPORTDEF_FIELD& f : source.fields) AddSchemaField(*schema, source.name + u"." + f.name, f.kind);
  for (const VXREPORTDEF_PARAM& p : def->params) AddSchemaParam(*schema, p.name, p.type);
  // Calculated fields join the schema one at a time in definition order, so each is compiled
  // against the plain fields, the parameters and the calculated fields before it, but not those
  // after it.
  for (const VXREPORTDEF_CALC& c : def->calcs) {
    schema->qualifier = c.source;
    // Set for each calculated field whatever the caller asked for; the caller's own choice is
    // applied after the loop.
    schema->noTotals = true;
    ExprError error;
    ExprProgram* program = CompileReportExpression(c.expr, *schema, &error);
    // A calculated field that does not compile is still added, as text, so its name stays known to
    // the expression being checked.
    const int32_t kind = program ? ReportExpressionKind(program) : kKindText;
    FreeReportExpression(program);
    AddSchemaField(*schema, c.source + u"." + c.name, kind);
  }
  // Must come after the loop, which leaves the qualifier at the last calculated field's source.
  schema->qualifier = BandSourceName(def, band);
  schema->noTotals = noTotals;
}

std::u16string CheckReportExpression(const VX_REPORTDEF* def, std::u16string_view band, bool noTotals,
                                     std::u16string_view text, std::u16string* kindName, int32_t* position) {
  // Both outputs are optional and are reset first, so a failure leaves the kind empty and a
  // success leaves position 0.
  if (kindName) kindName->clear();
  if (position) *position = 0;
  ExprSchema schema;
  BuildReportSchema(def, band, noTotals, &schema);
  ExprError error;
  ExprProgram* program = CompileReportExpression(text, schema, &error);
  if (program) {
    // The kind is read from the program, so this has to happen before it is freed.
    if (kindName) *kindName = ParamTypeName(ReportExpressionKind(program));
    FreeReportExpression(program);
    return {};
  }
  if (position) *position = error.position;
  // An empty return means the text compiled, so an error without a message is reported as "?".
  return error.message.empty() ? u"?" : error.message;
}
