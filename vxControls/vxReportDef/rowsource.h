// The one row stream a compiled report reads: the main source's rows, each
// master row joined with its child rows when the report has a detail report.
#pragma once

#include "vxControls/vxReportDef/vxReportDef.h"

struct ReportRowSource {
  VXREPORT_SOURCE main;
  std::u16string mainName;
  int32_t mainCount = 0;
  std::vector<VX_VALUE> mainValues;
  int64_t masterNumber = 0;
  bool joined = false;
  VXREPORT_CHILDSOURCE child;
  std::u16string childName;
  int32_t childCount = 0;
  std::vector<VX_VALUE> childRows;
  int32_t kept = 0;
  std::vector<int32_t> childOrder;
  int32_t childPosition = -1;
  ExprProgram* childFilter = nullptr;
  ExprSchema filterSchema;
  std::vector<VXREPORT_SORTKEY> childSortKeys;
  std::vector<VX_VALUE> joinedRow;
  EvalContext filterContext;
  bool started = false;
  // Why a master row's child rows ended early, kept from the first master
  // whose child cursor said so: the next master's open clears the cursor's
  // own answer, and the report must not read as one whose master had none.
  std::u16string childError;
  const std::vector<VX_VALUE>* params = nullptr;  // the running report's parameter values
};

// Puts the row numbers of `order` in the order `compare` gives (below 0:
// row a comes before row b; `data` is handed through), rows that compare
// equal keeping theirs. A bottom-up merge sort, so that a source of a
// million rows sorts in n log n steps, whatever the comparison answers.
using RowCompareFunc = int32_t (*)(const void* data, int32_t a, int32_t b);
void StableSortRowOrder(std::vector<int32_t>& order, RowCompareFunc compare, const void* data);

// The row source as a cursor (p = the record).
VXREPORT_SOURCE RowSourceCursor(ReportRowSource* rows);
void FreeRowSource(ReportRowSource* rows);
