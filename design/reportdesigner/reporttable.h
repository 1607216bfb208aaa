// The table model behind the report designer's table dialog: the data
// sources with their fields, the parameters, the group levels, the
// conditional-style rules of one item and the calculated fields of a report
// definition, each edited as a list of entries whose properties are rows of
// (key, editor kind, choices). The group levels' own rules live in
// grouptable.h; this is the common frame and the other four tables.
//
// Results are plain English texts: "" for success, "?" for an entry index
// or key that is not the table's, anything else a message for the user.
// Every operation works on the bound definition in place; name look-ups
// ignore case, stored names keep the spelling as typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/reportdesigner/grouptable.h"
#include "design/reportdesigner/reportprops.h"

struct VX_REPORTDEF;
struct VXREPORTDEF_SOURCE;

enum ReportTableKind : int32_t {
  TableSources = 0,
  TableParameters = 1,
  TableGroups = 2,
  TableRules = 3,
  TableCalcs = 4,
};

// Editor kinds of a table row (the values of the property sheet's rows).
enum : int32_t { RowText = 0, RowCheck = 2, RowChoice = 3 };

using TableRow = ReportPropertyRow;

void InitTableEdit(ReportTableEdit* t, VX_REPORTDEF* def, int32_t kind, std::u16string_view itemId);
int32_t TableRowCount(const ReportTableEdit* t);
std::u16string TableEntryLabel(const ReportTableEdit* t, int32_t index);
void DescribeTableRows(const ReportTableEdit* t, int32_t index, std::vector<TableRow>* rows);
void AppendTableRow(std::vector<TableRow>* rows, std::u16string_view key, int32_t editor,
                    std::u16string_view choices = u"");
std::u16string GetTableValue(const ReportTableEdit* t, int32_t index, std::u16string_view key);
std::u16string SetTableValue(ReportTableEdit* t, int32_t index, std::u16string_view key, std::u16string_view value);
std::u16string AddTableEntry(ReportTableEdit* t);
std::u16string DeleteTableEntry(ReportTableEdit* t, int32_t index);
bool MoveTableEntry(ReportTableEdit* t, int32_t index, int32_t delta);

// "Customer, Amount:int": each field's name, ":" and its kind unless text.
std::u16string FieldsText(const VXREPORTDEF_SOURCE& source);
std::u16string BoolText(bool value);
std::u16string TriStateText(int32_t value);
void RenameSourceRefs(VX_REPORTDEF* def, std::u16string_view oldName, std::u16string_view newName);
// Every @old in the report's expressions and text items' {...} becomes
// @new; quoted texts keep theirs.
void RenameParamRefs(VX_REPORTDEF* def, std::u16string_view oldName, std::u16string_view newName);
// Every [Source.Old] of the report, and [Old] where unqualified fields are
// the source's, becomes the new name.
void RenameCalcRefs(VX_REPORTDEF* def, std::u16string_view source, std::u16string_view oldName,
                    std::u16string_view newName);
// The source has a field of that name, or a calculated field other than the
// one at `except` (-1: none) is on it with that name.
bool SourceHasName(const VX_REPORTDEF* def, std::u16string_view source, std::u16string_view name, int32_t except);
