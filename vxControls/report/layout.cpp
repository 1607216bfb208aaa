// Band layout and pagination: rows are read one ahead of what is placed,
// each row queues the group footers, group headers and detail it brings, and
// the page loop places queued instances between the page header and footer.
#include <algorithm>
#include <cmath>

#include "vxControls/report/report.h"
#include "vxControls/vxPrint/vxPage.h"

namespace {

// Decides whether a group goes on. Values of different kinds are unequal, two empty values are
// equal, and a kind without its own case counts as changed, so it would open a new group on every
// row.
bool KeysEqual(const VX_VALUE& a, const VX_VALUE& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case kKindEmpty: return true;
    case kKindText: return a.s == b.s;
    case kKindWhole: return a.i == b.i;
    case kKindNumber: return a.f == b.f;
    case kKindBool: return a.b == b.b;
    case kKindDate: return a.d.Year == b.d.Year && a.d.Month == b.d.Month && a.d.Day == b.d.Day;
    case kKindTime: return a.t.Hour == b.t.Hour && a.t.Minute == b.t.Minute && a.t.Second == b.t.Second;
    default: return false;
  }
}

VX_VALUE KeyOf(const VX_REPORT* r, int32_t level) {
  const int32_t col = r->groupColumns[size_t(level)];
  // A column outside the row gives an empty key instead of reading past the end, and as empty
  // equals empty, that level then doesn't break.
  if (col < 0 || size_t(col) >= r->currentRow.size()) return VX_VALUE{};
  return r->currentRow[size_t(col)];
}

VX_RBAND* FindBand(VX_REPORT* r, uint32_t kind, uint32_t level) {
  // Level has a meaning for group bands alone; for the other kinds it is forced to 0, so callers
  // may pass anything.
  if (kind != kBandGroupHeader && kind != kBandGroupFooter) level = 0;
  for (auto& b : r->bands)
    if (b->kind == kind && b->level == level) return b.get();
  return nullptr;
}

// Takes a snapshot of the running summaries. With no values counted, average, minimum and maximum
// come out as 0, which also avoids a division by zero.
std::vector<double> SummaryValues(const VX_REPORT* r) {
  std::vector<double> out(r->summaries.size(), 0.0);
  for (size_t i = 0; i < r->summaries.size(); ++i) {
    const ReportSummary& s = r->summaries[i];
    switch (r->summaryFunctions[i]) {
      case 0: out[i] = s.sum; break;
      case 1: out[i] = s.count; break;
      case 2: out[i] = s.count == 0 ? 0 : s.sum / s.count; break;
      case 3: out[i] = s.count == 0 ? 0 : s.minimum; break;
      case 4: out[i] = s.count == 0 ? 0 : s.maximum; break;
      default: out[i] = 0; break;
    }
  }
  return out;
}

std::vector<VX_VALUE> TotalValues(const VX_REPORT* r) {
  std::vector<VX_VALUE> out(r->totals.size());
  for (size_t i = 0; i < r->totals.size(); ++i) TotalResult(r->totals[i].acc, &out[i]);
  return out;
}

void StepSlot(VX_REPORT* r, TotalSlot& slot, const std::vector<VX_VALUE>& row, int64_t rowNumber, int64_t groupRow) {
  // The expression inside a total sees the row but no totals: firstTotal is -1, so totalValues
  // becomes null while the slot is stepped.
  EvalContext& c = InstanceContext(r, row, {}, -1, r->pageIndex, rowNumber, groupRow);
  StepTotal(slot.acc, slot.program, int32_t(slot.index), c);
}

// Resets the given level and those nested in it. Report totals (-1) and page totals (-2) lie below
// any group level and survive; with level 1, slots of level 0 survive too.
void ResetTotalsFrom(VX_REPORT* r, int32_t level) {
  for (TotalSlot& s : r->totals)
    if (s.resetLevel >= level) ResetTotal(s.acc);
}

// Tracks which groups are open on paper, not in the data. It runs when an instance leaves the
// queue, so a header still waiting there isn't counted as open. Taking the header of level 1 gives
// depth 2, and taking its footer brings the depth back to 1.
void NoteOpenGroup(VX_REPORT* r, const BandInstance& g) {
  const VX_RBAND* b = g.band;
  if (b->kind == kBandGroupHeader) {
    r->openGroupDepth = int32_t(b->level) + 1;
    if (r->openHeaders.size() <= b->level) r->openHeaders.resize(size_t(b->level) + 1);
    r->openHeaders[b->level] = g;
  } else if (b->kind == kBandGroupFooter) {
    r->openGroupDepth = int32_t(b->level);
  }
}

// Closes groups from the innermost outwards. With three groups and downTo 1, the footers of levels
// 2 and 1 are queued in that order and level 0 stays open.
void QueueFooters(VX_REPORT* r, int32_t downTo, const std::vector<VX_VALUE>& row, int64_t rowNumber, int64_t groupRow) {
  for (int32_t level = r->groupCount - 1; level >= downTo; --level)
    QueueBandInstance(r, kBandGroupFooter, uint32_t(level), row, level, rowNumber, groupRow);
}

}  // namespace

// Refills the one context shared by the whole report and returns it. It stores pointers into row
// and totals, so both must outlive the evaluation, and the next call overwrites the result of this
// one.
EvalContext& InstanceContext(VX_REPORT* r, const std::vector<VX_VALUE>& row, const std::vector<VX_VALUE>& totals,
                             int32_t firstTotal, int32_t pageIndex, int64_t rowNumber, int64_t groupRowNumber) {
  EvalContext& c = r->context;
  c.rowValues = row.empty() ? nullptr : row.data();
  c.paramValues = r->paramValues.empty() ? nullptr : r->paramValues.data();
  c.totalValues = firstTotal >= 0 && size_t(firstTotal) < totals.size() ? totals.data() + firstTotal : nullptr;
  c.PageNumber = int64_t(pageIndex) + 1;
  c.RowNumber = rowNumber;
  c.GroupRowNumber = groupRowNumber;
  if (c.ReportTitle != r->title) c.ReportTitle = r->title;
  return c;
}

// Fills the columns behind the source fields, in order and in place, so a later calculated field
// can read an earlier one. With 3 source fields, calculated field 1 lands in column 4. The row
// isn't resized here, which keeps the context's pointer to it valid.
void ComputeCalculatedFields(VX_REPORT* r) {
  if (!r || r->calcCount <= 0) return;
  EvalContext& c = r->context;
  c.rowValues = r->currentRow.data();
  c.paramValues = r->paramValues.empty() ? nullptr : r->paramValues.data();
  c.totalValues = nullptr;
  for (int32_t i = 0; i < r->calcCount; ++i) {
    const size_t at = size_t(r->sourceFieldCount + i);
    if (at >= r->currentRow.size()) break;
    const ExprProgram* p = size_t(i) < r->calcPrograms.size() ? r->calcPrograms[size_t(i)] : nullptr;
    if (!p) {
      r->currentRow[at].Clear();
      continue;
    }
    VX_VALUE v;
    EvalReportValue(p, c, &v);
    r->currentRow[at] = std::move(v);
  }
}

// Loads rows into currentRow until one passes the filter. The row is overwritten by rejected rows
// and stays changed when the data ends, so a caller that still needs the old row must copy it
// first.
bool ReadNextRow(VX_REPORT* r) {
  if (!r || !r->hasSource || !r->source.Next) return false;
  for (;;) {
    if (!r->source.Next(r->source.p)) {
      // The end of the data and a read failure look the same to the caller; a failure is told
      // apart by its non-empty error text and goes into the document's messages.
      const std::u16string why = r->source.Error ? r->source.Error(r->source.p) : std::u16string();
      if (!why.empty()) vxPrintDoc_AddMessage(r->doc, u"the report's data could not be read to the end: " + why);
      return false;
    }
    for (int32_t f = 0; f < r->sourceFieldCount && size_t(f) < r->currentRow.size(); ++f) {
      VX_VALUE& v = r->currentRow[size_t(f)];
      v.Clear();
      if (r->source.Value) r->source.Value(r->source.p, f, &v);
    }
    // Calculated fields come before the filter because the filter may refer to them.
    ComputeCalculatedFields(r);
    if (!r->filterProgram) return true;
    EvalContext& c = r->context;
    c.rowValues = r->currentRow.data();
    c.paramValues = r->paramValues.empty() ? nullptr : r->paramValues.data();
    c.totalValues = nullptr;
    // The filter sees the number the row will get if it is accepted. Rejected rows don't advance
    // rowNumber, so numbering has no gaps.
    c.RowNumber = r->rowNumber + 1;
    if (EvalReportCondition(r->filterProgram, c)) return true;
    ++r->filteredOut;
  }
}

void AddToSummaries(VX_REPORT* r) {
  if (!r) return;
  for (size_t i = 0; i < r->summaries.size(); ++i) {
    const int32_t col = r->summaryColumns[i];
    if (col < 0 || size_t(col) >= r->currentRow.size()) continue;
    const VX_VALUE& v = r->currentRow[size_t(col)];
    // Empty values are left out altogether: they neither raise the count nor pull an average or
    // minimum towards 0.
    if (v.kind == kKindEmpty) continue;
    const double x = v.kind == kKindText ? TextToNumber(v.s) : v.ToNumber();
    ReportSummary& s = r->summaries[i];
    // The first value seeds both ends; otherwise the initial minimum would win over values such as
    // 5 and 8.
    if (s.count == 0) {
      s.minimum = s.maximum = x;
    } else {
      s.minimum = std::min(s.minimum, x);
      s.maximum = std::max(s.maximum, x);
    }
    s.count += 1;
    s.sum += x;
  }
}

// Copies the row, summaries, totals and row numbers as they stand now. The instance may be placed
// after further rows were read or totals were reset, and it must still show these values.
BandInstance MakeBandInstance(VX_REPORT* r, VX_RBAND* band, const std::vector<VX_VALUE>& row) {
  BandInstance g;
  g.band = band;
  g.row = row;
  g.summaries = SummaryValues(r);
  g.totals = TotalValues(r);
  g.rowNumber = r->rowNumber;
  g.groupRowNumber = r->groupRowNumber;
  return g;
}

void QueueBandInstance(VX_REPORT* r, uint32_t kind, uint32_t level, const std::vector<VX_VALUE>& row,
                       int32_t groupLevel, int64_t rowNumber, int64_t groupRowNumber) {
  if (!r) return;
  VX_RBAND* band = FindBand(r, kind, level);
  if (!band) return;
  BandInstance g = MakeBandInstance(r, band, row);
  g.groupLevel = groupLevel;
  // A row number of -1 keeps the report's current one. Footers pass explicit numbers, because by
  // the time they are queued the report has moved on to the next row.
  if (rowNumber != -1) g.rowNumber = rowNumber;
  if (groupRowNumber != -1) g.groupRowNumber = groupRowNumber;
  r->queue.push_back(std::move(g));
}

// Runs at placement, so the expression sees the real page number. An instance that doesn't fit is
// tested again on the next page, and BeforePrint may therefore be called more than once for it.
bool BandInstanceVisible(VX_REPORT* r, const BandInstance& g) {
  if (!g.band || !g.band->enabled) return false;
  if (g.band->visibleProgram) {
    EvalContext& c = InstanceContext(r, g.row, g.totals, g.band->visibleTotals, r->pageIndex, g.rowNumber,
                                     g.groupRowNumber);
    if (!EvalReportCondition(g.band->visibleProgram, c)) return false;
  }
  if (r->BeforePrint) {
    // The hook gets a copy, so what it changes in the row doesn't reach the instance that is
    // drawn.
    std::vector<VX_VALUE> row = g.row;
    return r->BeforePrint(r, g.band, row.empty() ? nullptr : row.data());
  }
  return true;
}

// Page totals (-2) are stepped when a band is placed, not when its row is read, since the page a
// row falls on isn't known before. Details step the slots with incrLevel -1, group headers those
// of their own level.
void AddPageTotals(VX_REPORT* r, const BandInstance& g) {
  if (!r || r->totals.empty() || !g.band) return;
  const bool detail = g.band->kind == kBandDetail;
  const bool header = g.band->kind == kBandGroupHeader;
  if (!detail && !header) return;
  for (TotalSlot& s : r->totals) {
    if (s.resetLevel != -2) continue;
    if ((detail && s.incrLevel == -1) || (header && s.incrLevel == int32_t(g.band->level)))
      StepSlot(r, s, g.row, g.rowNumber, g.groupRowNumber);
  }
}

// Reads the next row and queues what it brings. The order matters: the footers take their
// snapshots of the closing groups before anything is reset, and the detail comes after the new row
// has been added.
void AdvanceRow(VX_REPORT* r) {
  if (!r || r->ended) return;
  const std::vector<VX_VALUE> previous = r->currentRow;
  const int64_t prevRow = r->rowNumber, prevGroupRow = r->groupRowNumber;
  if (ReadNextRow(r)) {
    ++r->rowNumber;
    // i is the outermost level whose key changed, or groupCount when none did. A change there also
    // restarts the levels inside it: with keys (A, 1) then (B, 1), i is 0 and both groups close
    // and reopen.
    int32_t i = r->groupCount;
    for (int32_t level = 0; level < r->groupCount; ++level) {
      if (!KeysEqual(KeyOf(r, level), r->previousKeys[size_t(level)])) {
        i = level;
        break;
      }
    }
    QueueFooters(r, i, previous, prevRow, prevGroupRow);
    // Texts waiting for the end of a group must be filled in before the resets below wipe the
    // values they wait for.
    if (i < r->groupCount) ResolveDeferredTexts(r, kWaitGroupEnd, i, r->pageIndex);
    for (size_t s = 0; s < r->summaries.size(); ++s)
      if (r->summaryResets[s] != -1 && r->summaryResets[s] >= i) r->summaries[s] = ReportSummary{};
    ResetTotalsFrom(r, std::max(i, 0));
    r->groupRowNumber = i < r->groupCount ? 1 : r->groupRowNumber + 1;
    for (int32_t level = i; level < r->groupCount; ++level) {
      r->previousKeys[size_t(level)] = KeyOf(r, level);
      QueueBandInstance(r, kBandGroupHeader, uint32_t(level), r->currentRow, level, -1, -1);
    }
    AddToSummaries(r);
    // A slot with incrLevel -1 counts rows; any other counts groups, stepping when its level or
    // one outside it begins anew. For incrLevel 1, i of 0 or 1 steps it and i of 2 doesn't.
    for (TotalSlot& s : r->totals)
      if (s.resetLevel != -2 && (s.incrLevel == -1 || s.incrLevel >= i))
        StepSlot(r, s, r->currentRow, r->rowNumber, r->groupRowNumber);
    QueueBandInstance(r, kBandDetail, 0, r->currentRow, -1, -1, -1);
    return;
  }
  // At the end of the data all open groups close with the last row's values. Nothing is reset, so
  // the report footer's snapshot still holds the report's totals.
  r->ended = true;
  QueueFooters(r, 0, previous, prevRow, prevGroupRow);
  ResolveDeferredTexts(r, kWaitGroupEnd, 0, r->pageIndex);
  ResolveDeferredTexts(r, kWaitReportEnd, 0, r->pageIndex);
  QueueBandInstance(r, kBandReportFooter, 0, previous, -1, prevRow, prevGroupRow);
}

namespace {

void StartLayout(VX_REPORT* r, VX_PRINTDOC* doc) {
  r->queue.clear();
  r->deferred.clear();
  r->awaitingPageCount.clear();
  r->openHeaders.clear();
  r->openGroupDepth = 0;
  r->ended = false;
  r->rowNumber = r->groupRowNumber = r->filteredOut = 0;
  r->doc = doc;
  r->pageIndex = 0;
  r->context.PageCount = 1;
  r->context.PrintDate = VXDATE{0, 0, 0, 0};
  r->context.PrintTime = VXTIME{-1, 0, 0, 0};
  r->currentRow.assign(size_t(std::max(0, r->sourceFieldCount + r->calcCount)), VX_VALUE{});
  if (!r->hasSource) {
    // Without a source the queue stays empty and the report counts as ended, so one page with just
    // its page header and footer comes out.
    r->ended = true;
    return;
  }
  if (r->prepared) {
    // A report prepared earlier doesn't compile again, so its stored messages are repeated for
    // this document.
    if (!r->preparationMessages.empty()) vxPrintDoc_AddMessage(doc, r->preparationMessages);
  } else {
    std::u16string messages;
    if (!PrepareReport(r, &messages)) vxPrintDoc_AddMessage(doc, messages);
  }
  // Sorting must come before the source is opened for reading. The sorted flag is set even on
  // failure, so later layouts neither retry nor report it again.
  if (!r->sortKeys.empty() && !r->sorted) {
    if (r->source.Sort) {
      if (!r->source.Sort(r->source.p, r->sortKeys.data(), int32_t(r->sortKeys.size())))
        vxPrintDoc_AddMessage(doc, u"the report's data could not be sorted: rows are in the source's order");
    } else {
      vxPrintDoc_AddMessage(doc, u"the report's data can't be sorted by its source: rows are in the source's order");
    }
    r->sorted = true;
    r->rowsOpened = false;
  }
  // Rows were already consumed by an earlier layout, so the source has to be opened again; if it
  // can't be, the layout ends with nothing queued.
  if (r->rowsOpened) {
    if (!r->source.Open || !r->source.Open(r->source.p)) {
      vxPrintDoc_AddMessage(doc, u"the report's data cannot be read twice: lay it out once");
      r->ended = true;
      return;
    }
  } else if (r->source.Open) {
    r->source.Open(r->source.p);
  }
  r->rowsOpened = true;
  // Taking a detail off the queue is what reads the next row, so a report without a detail band
  // gets one of height 0.
  if (!FindBand(r, kBandDetail, 0)) FindOrAddReportBand(r, kBandDetail, 0)->height = 0;
  // Sized a second time because PrepareReport may have changed the number of source and calculated
  // fields.
  r->currentRow.assign(size_t(std::max(0, r->sourceFieldCount + r->calcCount)), VX_VALUE{});
  r->previousKeys.assign(size_t(r->groupCount), VX_VALUE{});
  for (int32_t& col : r->groupColumns)
    if (col < 0 || size_t(col) >= r->currentRow.size()) col = 0;
  r->summaries.clear();
  r->summaryResets.clear();
  r->summaryColumns.clear();
  r->summaryFunctions.clear();
  for (auto& band : r->bands)
    for (auto& item : band->items)
      if (item->kind == kItemSummary) {
        // The index ties an item to its place in the four parallel summary lists, which must grow
        // together.
        item->summaryIndex = int32_t(r->summaries.size());
        r->summaries.push_back(ReportSummary{});
        r->summaryResets.push_back(item->summaryReset);
        r->summaryColumns.push_back(item->column);
        r->summaryFunctions.push_back(item->summaryFunction);
      }
  for (TotalSlot& s : r->totals) ResetTotal(s.acc);
  if (ReadNextRow(r)) {
    // The first row opens every group without comparing keys, as there is no earlier row to
    // compare with.
    r->rowNumber = r->groupRowNumber = 1;
    AddToSummaries(r);
    for (TotalSlot& s : r->totals)
      if (s.resetLevel != -2) StepSlot(r, s, r->currentRow, 1, 1);
    QueueBandInstance(r, kBandReportHeader, 0, r->currentRow, -1, -1, -1);
    for (int32_t level = 0; level < r->groupCount; ++level) {
      r->previousKeys[size_t(level)] = KeyOf(r, level);
      QueueBandInstance(r, kBandGroupHeader, uint32_t(level), r->currentRow, level, -1, -1);
    }
    QueueBandInstance(r, kBandDetail, 0, r->currentRow, -1, -1, -1);
  } else {
    r->ended = true;
    // Rows rejected by the filter may have left values behind; the bands of an empty report must
    // not show them.
    for (VX_VALUE& v : r->currentRow) v.Clear();
    QueueBandInstance(r, kBandReportHeader, 0, r->currentRow, -1, -1, -1);
    QueueBandInstance(r, kBandNoData, 0, r->currentRow, -1, -1, -1);
    QueueBandInstance(r, kBandReportFooter, 0, r->currentRow, -1, -1, -1);
  }
}

// Call this after the instance was drawn and removed from the queue: AdvanceRow appends to the
// queue and resolves deferred texts, which must exist by then.
void TakeOff(VX_REPORT* r, BandInstance& g) {
  NoteOpenGroup(r, g);
  if (g.band->kind == kBandDetail) AdvanceRow(r);
}

}  // namespace

// Lays out one page and returns true while another is needed. Queue, open groups and totals carry
// over between calls, so pages must be requested in order from 0, which starts a new run.
bool PaginateReport(VX_PRINTDOC* doc, VX_PAGE* page, int32_t index) {
  VX_REPORT* r = static_cast<VX_REPORT*>(vxPrintDoc_GetUserData(doc));
  if (!r) return false;
  if (index == 0) StartLayout(r, doc);
  r->doc = doc;
  r->pageIndex = index;
  for (TotalSlot& s : r->totals)
    if (s.resetLevel == -2) ResetTotal(s.acc);
  const VXRECTF content = vxPage_ContentRect(page);
  const float L = content.left, T = content.top, R = content.right, B = content.bottom;
  const float W = R - L;
  float y = T;
  float usable = B;
  VX_RBAND* footer = FindBand(r, kBandPageFooter, 0);
  const bool footerHere = footer && footer->enabled && (index > 0 || footer->printOnFirstPage);
  // The footer's space is reserved before its visibility is known, so the space stays empty if the
  // footer turns out hidden.
  if (footerHere) usable = B - footer->height;
  VX_RBAND* header = FindBand(r, kBandPageHeader, 0);
  if (header && (index > 0 || header->printOnFirstPage)) {
    BandInstance g = MakeBandInstance(r, header, r->currentRow);
    if (BandInstanceVisible(r, g)) {
      const float h = MeasureBandInstance(r, page, g);
      RenderBandInstance(r, page, g, L, y, W, h);
      y += h;
    }
  }
  if (index > 0) {
    for (int32_t level = 0; level < r->openGroupDepth; ++level) {
      VX_RBAND* gh = FindBand(r, kBandGroupHeader, uint32_t(level));
      if (!gh || !gh->repeat) continue;
      // A repeated header shows the values it was first placed with, not those of the row read
      // ahead.
      BandInstance g = size_t(level) < r->openHeaders.size() && r->openHeaders[size_t(level)].band == gh
                           ? r->openHeaders[size_t(level)]
                           : MakeBandInstance(r, gh, r->currentRow);
      g.groupLevel = -1;
      if (!BandInstanceVisible(r, g)) continue;
      const float h = MeasureBandInstance(r, page, g);
      RenderBandInstance(r, page, g, L, y, W, h);
      y += h;
    }
  }
  const float top = y;
  float F = y;
  for (;;) {
    if (r->queue.empty()) {
      if (r->ended) break;
      AdvanceRow(r);  // never left without a detail; kept so a queue that ran dry still moves on
      continue;
    }
    BandInstance& g = r->queue.front();
    VX_RBAND* b = g.band;
    if (!BandInstanceVisible(r, g)) {
      // A hidden instance still counts in page totals and still moves the data on; skipping either
      // would lose rows or stall the loop.
      BandInstance taken = std::move(g);
      r->queue.pop_front();
      AddPageTotals(r, taken);
      TakeOff(r, taken);
      continue;
    }
    const float h = MeasureBandInstance(r, page, g);
    float need = h;
    // Keeps a group header with the headers after it and their first detail. Heights 20, 15 and 12
    // need 47, so at F 760 with usable 800 the header moves to the next page although it would fit
    // alone.
    if (b->kind == kBandGroupHeader) {
      for (size_t k = 1; k < r->queue.size(); ++k) {
        const BandInstance& next = r->queue[k];
        if (next.band->kind != kBandGroupHeader && next.band->kind != kBandDetail) break;
        need += MeasureBandInstance(r, page, next);
        if (next.band->kind == kBandDetail) break;
      }
    }
    // While F is still at top, the instance is placed whatever its height or break flag. Without
    // this test, a band too tall for any page would produce empty pages without end.
    if (F > top && (b->pageBreakBefore || F + need > usable)) break;
    float y0 = F;
    // With usable 800 and a height of 60, a footer reached at 500 drops to 740; the max keeps it
    // from climbing over bands already placed.
    if (b->kind == kBandReportFooter && b->printAtBottom) y0 = std::max(F, usable - h);
    // Moved out before the pop, after which g refers to nothing.
    BandInstance taken = std::move(g);
    r->queue.pop_front();
    AddPageTotals(r, taken);
    if (y0 + h > usable) {
      // The part below the usable area is clipped away and isn't continued on the next page.
      vxPrintDoc_AddMessage(doc, u"a band taller than the page was cut");
      const VXRECTF clip{L, y0, R, usable};
      vxPage_PushClip(page, &clip);
      RenderBandInstance(r, page, taken, L, y0, W, h);
      vxPage_PopClip(page);
    } else {
      RenderBandInstance(r, page, taken, L, y0, W, h);
    }
    const bool breakAfter = b->pageBreakAfter;
    TakeOff(r, taken);
    F = y0 + h;
    if (breakAfter) break;
  }
  if (footerHere) {
    // Built after the loop, so its snapshot includes the page totals of the bands just placed.
    BandInstance g = MakeBandInstance(r, footer, r->currentRow);
    if (BandInstanceVisible(r, g)) RenderBandInstance(r, page, g, L, usable, W, footer->height);
  }
  ResolveDeferredTexts(r, kWaitPageEnd, 0, index);
  // A break after the very last band adds no blank page, since both the queue and the data are
  // finished by then.
  if (!r->queue.empty() || !r->ended) return true;
  // The page count is known at last: index 4 on the final page means 5 pages.
  FinishDeferredTexts(r, index + 1);
  return false;
}
