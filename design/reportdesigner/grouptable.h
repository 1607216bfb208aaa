// The group table of the report designer's table dialog: each group level
// is a pair of bands (a group header carrying the group expression and an
// optional group footer), and the main source's sort is kept starting with
// the group keys in level order, followed by the extra keys the user types.
//
// Results are plain texts: "" for success, "?" for an index or key that is
// not the table's. The context edits the bound definition in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/reportdesigner/reportprops.h"

struct VX_REPORTDEF;

struct ReportTableEdit {
  VX_REPORTDEF* def = nullptr;
  int32_t kind = 2;      // a ReportTableKind (reporttable.h); the group table by default
  std::u16string item_id;  // the item whose rules are edited
  std::vector<bool> descending;  // by level
  std::u16string extraSort;
};

// Binds the context and derives the descending flags and extra keys from
// the main source's sort.
void InitGroupTable(ReportTableEdit* t, VX_REPORTDEF* def);
int32_t GroupTableRowCount(const ReportTableEdit* t);
std::u16string GroupTableEntryLabel(const ReportTableEdit* t, int32_t level);
void DescribeGroupTableRows(const ReportTableEdit* t, int32_t level, std::vector<ReportPropertyRow>* rows);
std::u16string GetGroupTableValue(const ReportTableEdit* t, int32_t level, std::u16string_view key);
std::u16string SetGroupTableValue(ReportTableEdit* t, int32_t level, std::u16string_view key,
                                  std::u16string_view value);
std::u16string AddGroupTableEntry(ReportTableEdit* t);
std::u16string DeleteGroupTableEntry(ReportTableEdit* t, int32_t level);
bool MoveGroupTableEntry(ReportTableEdit* t, int32_t level, int32_t delta);
void SyncGroupSort(ReportTableEdit* t);
int32_t FindGroupFooter(const ReportTableEdit* t, int32_t level);
// Group headers that the table cannot show because a level below them has
// no header: one line each, "" when every header is a level of the table.
std::u16string GroupLevelGaps(const ReportTableEdit* t);
