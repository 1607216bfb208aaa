// What an expression of a report may name: the designer's field list of
// sources, fields, calculated fields, parameters and report values; the
// expression window's pick list as the entries are written from one band;
// and the schema and check of an expression while it is typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VX_REPORTDEF;
struct ExprSchema;

// kind: 0 source, 1 field, 2 parameters heading, 3 parameter, 4 report values heading, 5 report value.
struct FieldListRow {
  int32_t kind = 0;
  int32_t depth = 0;
  std::u16string text;
  std::u16string source;
  std::u16string field;
};

void AddFieldListRow(std::vector<FieldListRow>* rows, int32_t kind, int32_t depth, std::u16string_view text,
                     std::u16string_view source, std::u16string_view field);
void BuildFieldList(const VX_REPORTDEF* def, std::vector<FieldListRow>* rows);
void BuildExpressionPickList(const VX_REPORTDEF* def, std::u16string_view band, std::vector<std::u16string>* entries);
void BuildReportSchema(const VX_REPORTDEF* def, std::u16string_view band, bool noTotals, ExprSchema* schema);
// "" when the text compiles (with *kindName the result's kind), else the
// message with its 1-based position.
std::u16string CheckReportExpression(const VX_REPORTDEF* def, std::u16string_view band, bool noTotals,
                                     std::u16string_view text, std::u16string* kindName, int32_t* position);
