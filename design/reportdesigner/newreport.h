// The first .vxreport text of a new report, laid out from the New Report
// wizard's choices: a title, column headings or a form-like block of the
// source's fields, an optional one-level grouping with row counts, a grand
// total and page numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VX_REPORTDEF;

struct NewReportChoices {
  std::u16string title;
  std::u16string source;
  std::u16string kind = u"host";
  std::u16string item_type;
  std::u16string sql;
  std::u16string design_db;
  std::u16string fields;      // "Customer, Amount:int, Paid:bool"
  std::u16string parameters;  // the same form
  std::u16string group_by;
  std::u16string layout;  // "columnar", else a table
  std::u16string paper;
  bool landscape = false;
};

// Pieces of a comma list at depth 0 outside quotes, trimmed of spaces.
void SplitTopLevel(std::u16string_view text, std::vector<std::u16string>* pieces);
std::u16string ParseFieldList(std::u16string_view list, std::vector<std::u16string>* names,
                              std::vector<int32_t>* kinds);
// "" or why a parameter of the report may not be named so: the report's
// generated code gives it a field of that name, which can be neither a
// reserved word of vexa nor a name that code already has (SetOrders for a
// source Orders, CreateDoc ...).
std::u16string ReservedParameterName(const VX_REPORTDEF& def, std::u16string_view name);
void AddLayoutBand(VX_REPORTDEF* def, std::u16string_view id, std::u16string_view kind, float height,
                   std::u16string_view source, std::u16string_view group);
// "" with the whole file in *text, or the first problem and an empty text.
std::u16string NewReportLayout(const NewReportChoices& choices, std::u16string* text);
