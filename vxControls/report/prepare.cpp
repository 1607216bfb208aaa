// Preparation: every expression of a running report is compiled once, its
// totals get their slots, and every failure becomes one line of messages.
#include <string>

#include "vxControls/report/report.h"

namespace {

std::u16string Dec(int64_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// Puts line breaks between lines and none at the end, so an empty text means that nothing was
// reported. PrepareReport's result depends on that.
void AppendLine(std::u16string& text, std::u16string_view line) {
  if (!text.empty()) text += u'\n';
  text += line;
}

bool IsBlank(std::u16string_view t) { return t.find_first_not_of(u" \t\r\n") == std::u16string_view::npos; }

// Gives the reset level an item uses unless it sets its own: -2 restarts on each page, a group
// level restarts with that group, and -1 runs through the whole report.
int32_t AutoResetLevel(const VX_RBAND& band) {
  if (band.kind == kBandPageHeader || band.kind == kBandPageFooter) return -2;
  if (band.kind == kBandGroupHeader || band.kind == kBandGroupFooter) return int32_t(band.level);
  return -1;
}

std::u16string ItemWhere(const VX_RBAND& band, const VXREPORT_ITEM& item, size_t position) {
  if (!item.id.empty()) return ReportBandName(&band) + u" item '" + item.id + u"'";
  // Items without an id are named by position counted from 1, so the item at index 0 is reported
  // as item 1.
  return ReportBandName(&band) + u" item " + Dec(int64_t(position) + 1);
}

}  // namespace

// Doubles each quote so the text can stand inside a quoted literal: say "hi" becomes say ""hi"".
std::u16string QuoteExpressionText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out += c;
    if (c == u'"') out += c;
  }
  return out;
}

// Turns literal text with {placeholders} into one expression joined by &. The text Page {p} of {n}
// becomes "Page " & (PageNumber) & " of " & (PageCount). An unclosed brace returns false and
// leaves the output untouched.
bool TextTemplateToExpression(std::u16string_view text, std::u16string* expression) {
  std::u16string run, out;
  auto writeRun = [&]() {
    if (!out.empty()) out += u" & ";
    out += u"\"" + QuoteExpressionText(run) + u"\"";
    run.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    // Doubled braces stand for one literal brace and must be tested before a placeholder is
    // opened. A single closing brace outside a placeholder is plain text.
    if (c == u'{' && i + 1 < text.size() && text[i + 1] == u'{') {
      run += u'{';
      i += 2;
      continue;
    }
    if (c == u'}' && i + 1 < text.size() && text[i + 1] == u'}') {
      run += u'}';
      i += 2;
      continue;
    }
    if (c != u'{') {
      run += c;
      ++i;
      continue;
    }
    const size_t close = text.find(u'}', i + 1);
    if (close == std::u16string_view::npos) return false;
    std::u16string_view raw = text.substr(i + 1, close - i - 1);
    size_t a = 0, b = raw.size();
    while (a < b && (raw[a] == u' ' || raw[a] == u'\t')) ++a;
    while (b > a && (raw[b - 1] == u' ' || raw[b - 1] == u'\t')) --b;
    const std::u16string name(raw.substr(a, b - a));
    // The lowered copy serves just to recognise the short names, in either case; other text goes
    // into the expression as it was written.
    std::u16string lower = name;
    for (char16_t& ch : lower)
      if (ch >= u'A' && ch <= u'Z') ch = char16_t(ch + 32);
    std::u16string expr;
    if (lower == u"p") expr = u"PageNumber";
    else if (lower == u"n") expr = u"PageCount";
    else if (lower == u"title") expr = u"ReportTitle";
    else if (lower == u"date") expr = u"PrintDate";
    else if (lower == u"time") expr = u"Format(PrintTime, \"hh:nn\")";
    else expr = name;
    if (!run.empty()) writeRun();
    if (!out.empty()) out += u" & ";
    // The parentheses keep operators inside a placeholder from mixing with the surrounding &.
    out += u"(" + expr + u")";
    i = close + 1;
  }
  // An empty template still yields an empty quoted literal; a blank expression would be skipped by
  // CompileReportPart, leaving the item without a program. A template ending in a placeholder gets
  // no extra piece.
  if (!(run.empty() && !out.empty())) writeRun();
  if (expression) *expression = out;
  return true;
}

// Null means either blank text or a failed compile, and just the failure adds a message. Callers
// treat both as a part that isn't there, so one bad expression doesn't stop the rest.
ExprProgram* CompileReportPart(VX_REPORT* report, std::u16string_view text, std::u16string_view where,
                               std::u16string* messages) {
  if (!report || IsBlank(text)) return nullptr;
  ExprError error;
  ExprProgram* program = CompileReportExpression(text, report->schema, &error);
  if (program) return program;
  if (messages)
    AppendLine(*messages, std::u16string(where) + u": " + error.message + u" (column " + Dec(error.position) + u" of " +
                              std::u16string(text) + u")");
  return nullptr;
}

// Adds one slot for each total in the program, side by side, and returns the index of the first,
// or -1 if there are none. InstanceContext hands out a pointer to that first slot's value, so a
// program's slots must stay together and in order.
int32_t RegisterTotals(VX_REPORT* report, const ExprProgram* program, int32_t resetLevel, int32_t incrLevel) {
  if (!report || !program) return -1;
  const int32_t n = ReportExpressionTotalCount(program);
  if (n <= 0) return -1;
  const int32_t first = int32_t(report->totals.size());
  for (int32_t i = 0; i < n; ++i) {
    TotalSlot slot;
    slot.program = program;
    slot.index = uint32_t(i);
    slot.resetLevel = resetLevel;
    slot.incrLevel = incrLevel;
    InitTotal(slot.acc, program, i);
    // A group count ignores the requested level and restarts with the innermost group, or runs
    // through the report when there are no groups.
    if (slot.acc.aggregate == kAggGroupCount) slot.resetLevel = report->groupCount > 0 ? report->groupCount - 1 : -1;
    report->totals.push_back(std::move(slot));
  }
  return first;
}

// Returns the report to its unprepared state. Pointers are cleared as they are freed, so calling
// it twice doesn't free a program twice.
void FreeReportPrograms(VX_REPORT* report) {
  if (!report) return;
  for (ExprProgram*& p : report->calcPrograms) {
    FreeReportExpression(p);
    p = nullptr;
  }
  report->calcPrograms.clear();
  FreeReportExpression(report->filterProgram);
  report->filterProgram = nullptr;
  for (auto& band : report->bands) {
    FreeReportExpression(band->visibleProgram);
    band->visibleProgram = nullptr;
    band->visibleTotals = -1;
    for (auto& item : band->items) {
      FreeReportExpression(item->exprProgram);
      FreeReportExpression(item->visibleProgram);
      item->exprProgram = item->visibleProgram = nullptr;
      item->exprTotals = item->visibleTotals = -1;
      // PrepareReport adds its flags with |=, so old ones have to be cleared here or they would
      // stick.
      item->deferral = 0;
      for (VXREPORT_RULE& rule : item->rules) {
        FreeReportExpression(rule.program);
        rule.program = nullptr;
        rule.firstTotal = -1;
      }
    }
  }
  // Each slot points at the program it was made from, so none may outlive the programs freed
  // above.
  report->totals.clear();
  // Deferred texts point at items and totals of these programs.
  report->deferred.clear();
  report->awaitingPageCount.clear();
  report->prepared = false;
}

// Rebuilds everything from the report's texts. Fields enter the schema in the order their values
// have in currentRow: source fields, calculated fields, then group expressions. Changing one order
// without the other would make expressions read the wrong columns.
bool PrepareReport(VX_REPORT* report, std::u16string* out) {
  if (!report) return false;
  std::u16string messages;
  FreeReportPrograms(report);
  ClearSchema(report->schema);
  ExprSchema& schema = report->schema;
  report->sourceFieldCount = 0;
  if (report->hasSource && report->source.FieldCount) {
    const int32_t n = report->source.FieldCount(report->source.p);
    report->sourceFieldCount = n > 0 ? n : 0;
    for (int32_t i = 0; i < report->sourceFieldCount; ++i) {
      int32_t kind = report->source.FieldKind ? report->source.FieldKind(report->source.p, i) : kKindText;
      // A kind outside 1 to 6 is treated as text, so the field keeps its place in the schema.
      if (kind < 1 || kind > 6) kind = kKindText;
      AddSchemaField(schema, report->source.FieldName ? report->source.FieldName(report->source.p, i) : u"", kind);
    }
  }
  for (size_t i = 0; i < report->paramNames.size(); ++i)
    AddSchemaParam(schema, report->paramNames[i], report->paramKinds[i]);

  report->calcCount = report->userCalcCount;
  // Cuts the lists back to the user's own fields, dropping the group columns that an earlier
  // preparation appended.
  report->calcNames.resize(size_t(report->userCalcCount));
  report->calcExprs.resize(size_t(report->userCalcCount));
  report->calcSources.resize(size_t(report->userCalcCount));
  report->calcPrograms.assign(size_t(report->userCalcCount), nullptr);
  // Calculated fields, group expressions and the filter are evaluated row by row with no total
  // values at hand, so totals are switched off while they compile.
  schema.noTotals = true;
  for (int32_t i = 0; i < report->userCalcCount; ++i) {
    schema.qualifier = report->calcSources[size_t(i)];
    ExprProgram* p = CompileReportPart(report, report->calcExprs[size_t(i)],
                                       u"calculated field '" + report->calcNames[size_t(i)] + u"'", &messages);
    report->calcPrograms[size_t(i)] = p;
    // Added after its own compile, so a field can't see itself or later ones. A failed field is
    // added too, as text, or the columns after it would shift.
    AddSchemaField(schema, report->calcNames[size_t(i)], p ? ReportExpressionKind(p) : kKindText);
  }
  for (int32_t level = 0; level < report->groupCount; ++level) {
    const std::u16string& expr = report->groupExprs[size_t(level)];
    if (expr.empty()) continue;
    const std::u16string name = u"__group" + Dec(level);
    schema.qualifier = report->groupSources[size_t(level)];
    ExprProgram* p = CompileReportPart(report, expr, u"group " + Dec(level) + u"'s expression", &messages);
    report->calcNames.push_back(name);
    report->calcExprs.push_back(expr);
    report->calcSources.push_back(report->groupSources[size_t(level)]);
    report->calcPrograms.push_back(p);
    AddSchemaField(schema, name, p ? ReportExpressionKind(p) : kKindText);
    // A group expression becomes an extra calculated column, and the group then breaks on it like
    // on a source field. With 4 source fields and 2 calculated ones, the first such column is 6.
    report->groupColumns[size_t(level)] = report->sourceFieldCount + report->calcCount;
    ++report->calcCount;
  }
  schema.qualifier = report->filterSource;
  report->filterProgram = CompileReportPart(report, report->filter, u"the filter", &messages);
  schema.qualifier.clear();
  // A filter of another kind is dropped after the message, so the report then runs with all its
  // rows.
  if (report->filterProgram && ReportExpressionKind(report->filterProgram) != kKindBool) {
    AppendLine(messages, u"the filter: it must be true / false");
    FreeReportExpression(report->filterProgram);
    report->filterProgram = nullptr;
  }
  schema.noTotals = false;

  for (auto& bandPtr : report->bands) {
    VX_RBAND& band = *bandPtr;
    schema.qualifier = band.source;
    const int32_t autoReset = AutoResetLevel(band);
    band.visibleProgram = CompileReportPart(report, band.visible, ReportBandName(&band) + u" (visible)", &messages);
    if (band.visibleProgram) band.visibleTotals = RegisterTotals(report, band.visibleProgram, autoReset, -1);
    for (size_t k = 0; k < band.items.size(); ++k) {
      VXREPORT_ITEM& item = *band.items[k];
      // A reset of -3 means that the item follows its band.
      const int32_t reset = item.reset == -3 ? autoReset : item.reset;
      const std::u16string where = ItemWhere(band, item, k);
      std::u16string expr = item.expr;
      bool haveExpr = true;
      // Text items hold a template that must be translated first; the other kinds hold an
      // expression already.
      if (item.kind == kItemText && !TextTemplateToExpression(item.expr, &expr)) {
        AppendLine(messages, where + u": a { is not closed in " + item.expr);
        haveExpr = false;
      }
      if (haveExpr) item.exprProgram = CompileReportPart(report, expr, where, &messages);
      if (item.exprProgram) {
        item.exprTotals = RegisterTotals(report, item.exprProgram, reset, item.incr);
        // The page count is known when the last page is done, so the text has to be filled in
        // afterwards.
        if (ReportExpressionUses(item.exprProgram, kRvPageCount)) item.deferral |= kWaitPageCount;
        // A header is placed before the rows it totals have been read, so its text waits for the
        // end of the same scope: report, page or group. A running item opts out and shows the
        // value reached so far.
        if (ReportExpressionTotalCount(item.exprProgram) > 0 && !item.running) {
          if (band.kind == kBandReportHeader) item.deferral |= kWaitReportEnd;
          if (band.kind == kBandPageHeader && reset == -2) item.deferral |= kWaitPageEnd;
          if (band.kind == kBandGroupHeader && reset >= 0) item.deferral |= kWaitGroupEnd;
        }
      }
      item.visibleProgram = CompileReportPart(report, item.visible, where + u" (visible)", &messages);
      if (item.visibleProgram) item.visibleTotals = RegisterTotals(report, item.visibleProgram, reset, item.incr);
      for (size_t r = 0; r < item.rules.size(); ++r) {
        VXREPORT_RULE& rule = item.rules[r];
        rule.program = CompileReportPart(report, rule.when, where + u" (rule " + Dec(int64_t(r) + 1) + u")", &messages);
        if (rule.program) rule.firstTotal = RegisterTotals(report, rule.program, reset, item.incr);
      }
    }
  }
  schema.qualifier.clear();
  report->preparationMessages = messages;
  // Set even when parts failed: they stay null and the report can still be laid out. The false
  // result tells of messages, not of an unusable report.
  report->prepared = true;
  if (out) *out = messages;
  return messages.empty();
}
