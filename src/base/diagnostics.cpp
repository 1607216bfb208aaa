/*
 * Turns reported catalogue rows into pending diagnostics and later writes them out. A report
 * passes through suppression, silenced scopes, severity changes, refused lines and the error limit
 * before its template is filled and it joins the pending list. Scopes and macro expansions are
 * recorded separately while the run goes on, and are matched to a diagnostic only at flush time,
 * when they become extra notes. Marks remember list sizes and counts, so speculative work can be
 * rolled back by cutting the lists to their former length. All state lives in the sink passed to
 * each function.
 */
#include "src/base/diagnostics.h"

#include <algorithm>

#include <cstdio>

#include "platform/host.h"
#include "src/base/diag_catalogue.h"
#include "src/base/diag_ids.h"
#include "src/base/diag_file.h"
#include "src/base/diag_render.h"
#include "src/base/text.h"

namespace vexa {

// Replaces the whole sink, so options set earlier, such as the source table or the error limit,
// are lost; set them after this call.
void InitDiagnosticSink(DiagnosticSink& s) {
  s = DiagnosticSink{};
  s.rowState.assign(kDiagRowCount, -1);
  DiagnosticCatalogue();
}

void SetDiagSourceTable(DiagnosticSink& s, const SourceTable* table) { s.sourceTable = table; }
// Values below 2 all become 1, so a limit of 0 or -5 still lets the first error be shown.
void SetErrorLimit(DiagnosticSink& s, int32_t n) { s.errorLimit = n >= 2 ? n : 1; }
void SetDiagColourMode(DiagnosticSink& s, int64_t mode) { s.colourMode = mode; }
void SetDiagStyle(DiagnosticSink& s, int64_t style) { s.style = style; }
void SetWarningsAsErrors(DiagnosticSink& s, bool on) { s.warningsAsErrors = on; }

void SuppressDiag(DiagnosticSink& s, int64_t row) {
  // Row kVXA0995 can't be suppressed, and rows outside the catalogue are ignored. The write below
  // needs rowState already sized, which InitDiagnosticSink does.
  if (row == kVXA0995 || row < 1 || row >= kDiagRowCount) return;
  s.rowState[static_cast<size_t>(row)] = -2;
}

void EnableDiagnosticsFile(DiagnosticSink& s) { s.diagnosticsFileOn = true; }
std::string DiagFileBuffer(const DiagnosticSink& s) { return s.diagnosticsFileText; }

void ReportDiag(DiagnosticSink& s, int64_t row, SourceRange range, std::string_view a0, std::string_view a1,
                std::string_view a2) {
  // A start offset of 0 stands for no place, so such a report is handled as one without a range.
  ReportDiagCore(s, row, range, range.start != 0, a0, a1, a2);
}

void ReportDiagNoRange(DiagnosticSink& s, int64_t row, std::string_view a0, std::string_view a1, std::string_view a2) {
  ReportDiagCore(s, row, SourceRange{}, false, a0, a1, a2);
}

Diagnostic LimitStopDiagnostic() {
  Diagnostic stop;
  stop.row = kVXA0990;
  stop.severity = kSevError;
  stop.message = DiagInfo(kVXA0990).templ;
  return stop;
}

namespace {

uint64_t LineKey(const DiagnosticSink& s, int32_t offset) {
  int32_t line = 0;
  const int32_t file = LineAtOffset(*s.sourceTable, offset, line);
  return (static_cast<uint64_t>(static_cast<uint32_t>(file)) << 32) | static_cast<uint32_t>(line);
}

}  // namespace

void RefuseLine(DiagnosticSink& s, int32_t offset) {
  if (!s.sourceTable) return;
  const uint64_t key = LineKey(s, offset);
  // Each line is listed once, in order of first refusal, which lets DiagRollback undo later
  // refusals by shortening the list.
  if (std::find(s.refusedLines.begin(), s.refusedLines.end(), key) == s.refusedLines.end())
    s.refusedLines.push_back(key);
}

void ReportDiagCore(DiagnosticSink& s, int64_t row, SourceRange range, bool hasRange, std::string_view a0,
                    std::string_view a1, std::string_view a2) {
  if (row < 1 || row >= kDiagRowCount) return;
  if (s.rowState.empty()) s.rowState.assign(kDiagRowCount, -1);
  // Set before the checks so that every early return below leaves it true and AddRelatedNote then
  // ignores the notes of a report that wasn't shown.
  s.lastReportDropped = true;
  int32_t state = s.rowState[static_cast<size_t>(row)];
  if (state == -2) {
    ++s.suppressedCount;
    return;
  }
  // Walks from the innermost scope outwards, so silencing an outer scope also silences those
  // nested in it. Ids are index plus one and 0 ends the chain. A report dropped here changes no
  // counter, unlike a suppressed row.
  if (!s.scopeStack.empty() && s.scopeStack.back() > 0) {
    int32_t t = s.scopeStack.back();
    int looked = 0;
    while (t > 0 && t <= static_cast<int32_t>(s.scopes.size()) && looked < 256) {
      const DiagScope& sc = s.scopes[static_cast<size_t>(t - 1)];
      if (sc.silenced) return;
      ++looked;
      t = sc.parent;
    }
  }
  // A row's own state wins over the catalogue severity. Promotion comes afterwards, so it also
  // applies to a row set to warning, and a promoted warning counts as an error.
  int64_t severity = state >= 0 ? state : DiagInfo(row).defaultSeverity;
  if (severity == kSevWarning && s.warningsAsErrors) severity = kSevError;
  if (severity == kSevWarning) {
    ++s.warningCount;
  } else if (severity == kSevError) {
    if (hasRange && !s.refuseErrorLines && !s.refusedLines.empty() && s.sourceTable &&
        std::find(s.refusedLines.begin(), s.refusedLines.end(), LineKey(s, range.start)) != s.refusedLines.end()) {
      // Counted though not shown, so HasErrors still holds and the error uses up part of the
      // limit, but this path never adds the stop entry.
      ++s.errorCount;
      return;
    }
    // Tests the count before this error. With a limit of 20, errors 1 to 20 are shown, the 21st is
    // replaced by the stop entry, and later ones are only counted. Warnings don't pass through
    // this check and still appear after the stop.
    int32_t before = s.errorCount++;
    if (before >= s.errorLimit) {
      if (s.stopped) return;
      s.stopped = true;
      s.pending.push_back(LimitStopDiagnostic());
      return;
    }
  }
  Diagnostic d;
  d.row = row;
  d.severity = severity;
  d.range = range;
  d.message = FormatDiagTemplate(DiagInfo(row).templ, a0, a1, a2);
  d.hasRange = hasRange;
  d.scope = s.scopeStack.empty() ? 0 : s.scopeStack.back();
  // The copy must be taken before d is moved into the pending list.
  if (s.warningCapture && severity == kSevWarning) s.warningCapture->push_back(d);
  s.pending.push_back(std::move(d));
  s.lastReportDropped = false;
  if (s.refuseErrorLines && hasRange && severity == kSevError) RefuseLine(s, range.start);
}

void AddRelatedNote(DiagnosticSink& s, int64_t row, SourceRange range, std::string_view a0, std::string_view a1,
                    std::string_view a2) {
  if (s.pending.empty() || s.lastReportDropped) return;
  Diagnostic& d = s.pending.back();
  // The first kShownNotes (10) notes are stored as they are. The 11th adds a counting note for 1
  // more, and the 12th rewrites that same note to say 2, so the list stops growing here.
  if (d.notes.size() < kShownNotes) {
    d.notes.push_back(RelatedNote{row, range, FormatDiagTemplate(DiagInfo(row).templ, a0, a1, a2)});
    return;
  }
  const std::string more = "\xE2\x80\xA6 " + std::to_string(++d.hiddenNotes) + " more";
  if (d.hiddenNotes == 1) d.notes.push_back(RelatedNote{kVXA0900, SourceRange{}, more});
  else d.notes.back().message = more;
}

int32_t OpenDiagScope(DiagnosticSink& s, std::string_view name, SourceRange location, int32_t parent) {
  // An unknown parent becomes 0, a root. Since a valid parent was opened earlier, its id is always
  // lower than the new one, so parent chains end.
  if (parent < 1 || parent > static_cast<int32_t>(s.scopes.size())) parent = 0;
  s.scopes.push_back(DiagScope{std::string(name), location, parent, false});
  return static_cast<int32_t>(s.scopes.size());
}

void DiagPushScope(DiagnosticSink& s, int32_t id) {
  if (id > 0) s.scopeStack.push_back(id);
}

void DiagPopScope(DiagnosticSink& s, int32_t id) {
  // Pops only when id is on top; a pop out of order leaves the stack unchanged. Ids of 0 or less
  // are ignored by both push and pop, so a caller can pass them in pairs.
  if (id > 0 && !s.scopeStack.empty() && s.scopeStack.back() == id) s.scopeStack.pop_back();
}

int32_t CurrentDiagScope(const DiagnosticSink& s) { return s.scopeStack.empty() ? 0 : s.scopeStack.back(); }

// Matches names by prefix, ignoring ASCII case, among scopes already open at exactly this offset.
// Only later reports are affected; pending ones stay.
void SilenceDiagScopes(DiagnosticSink& s, std::string_view prefix, int32_t offset) {
  std::string p = AsciiLower(prefix);
  for (DiagScope& sc : s.scopes)
    if (sc.location.start == offset && sc.name.size() >= p.size() && AsciiLower(sc.name.substr(0, p.size())) == p)
      sc.silenced = true;
}

namespace {

// With a key, the slot gives the index directly, and a text mismatch appends a new entry and
// repoints the slot. Older records stay right because names are never removed or reordered. The
// slot table grows to key + 1 entries, so keys should be small. Without a key, the names are
// searched from the newest back.
uint32_t ExpansionNameIndex(ExpansionRecords& x, std::string_view name, int32_t key) {
  if (key > 0) {
    const size_t k = static_cast<size_t>(key);
    if (k >= x.nameOfKey.size()) x.nameOfKey.resize(k + 1);
    const uint32_t n = x.nameOfKey[k];
    if (n != 0 && x.names[n - 1] == name) return n - 1;
    x.names.emplace_back(name);
    x.nameOfKey[k] = static_cast<uint32_t>(x.names.size());
    return static_cast<uint32_t>(x.names.size() - 1);
  }
  for (size_t i = x.names.size(); i-- > 0;)
    if (x.names[i] == name) return static_cast<uint32_t>(i);
  x.names.emplace_back(name);
  return static_cast<uint32_t>(x.names.size() - 1);
}

}  // namespace

void RecordExpansion(DiagnosticSink& s, uint32_t start, uint32_t end, int32_t site, std::string_view name,
                     int32_t key) {
  if (start == 0 || site == 0 || end < start) return;
  ExpansionRecords& x = s.expansions;
  // Reserving the full chunk means push_back never reallocates it, and growing the outer list
  // moves only the chunk vectors, not their records.
  if (x.chunks.empty() || x.chunks.back().size() == kExpansionChunkRecords) {
    x.chunks.emplace_back();
    x.chunks.back().reserve(kExpansionChunkRecords);
  }
  x.chunks.back().push_back(ExpansionRecord{start, end, site, ExpansionNameIndex(x, name, key)});
}

size_t ExpansionCount(const DiagnosticSink& s) {
  const auto& chunks = s.expansions.chunks;
  // Only the last chunk may be partly filled: two chunks with 10 records in the last give 65536 +
  // 10 = 65546.
  return chunks.empty() ? 0 : (chunks.size() - 1) * kExpansionChunkRecords + chunks.back().size();
}

const ExpansionRecord& ExpansionAt(const DiagnosticSink& s, size_t k) {
  return s.expansions.chunks[k / kExpansionChunkRecords][k % kExpansionChunkRecords];
}

std::string_view ExpansionName(const DiagnosticSink& s, const ExpansionRecord& r) {
  return s.expansions.names[r.name];
}

ExpansionMark MarkExpansions(const DiagnosticSink& s) { return ExpansionMark{ExpansionCount(s)}; }

// The names stay: a name added since the mark is one more distinct name,
// found again by its key when the unit is read again.
void RollBackExpansions(DiagnosticSink& s, const ExpansionMark& mark) {
  if (ExpansionCount(s) <= mark.records) return;
  auto& chunks = s.expansions.chunks;
  // Rounds up to whole chunks: a mark of 65536 keeps one full chunk, 65537 keeps two with one
  // record in the last, and 0 keeps none, hence the guard below. Shrinking a vector keeps its
  // capacity, so the last chunk can be refilled without reallocation.
  const size_t kept = (mark.records + kExpansionChunkRecords - 1) / kExpansionChunkRecords;
  chunks.resize(kept);
  if (kept > 0) chunks.back().resize(mark.records - (kept - 1) * kExpansionChunkRecords);
}

DiagMarkState DiagMark(const DiagnosticSink& s) {
  return DiagMarkState{static_cast<int32_t>(s.pending.size()), s.errorCount, s.warningCount, s.suppressedCount,
                       static_cast<int32_t>(s.refusedLines.size())};
}

void DiagRollback(DiagnosticSink& s, const DiagMarkState& m) {
  while (static_cast<int32_t>(s.pending.size()) > m.pending && !s.pending.empty()) s.pending.pop_back();
  s.errorCount = m.errors;
  s.warningCount = m.warnings;
  s.suppressedCount = m.suppressed;
  // A syntax error taken back no longer hides what follows on its line.
  if (static_cast<int32_t>(s.refusedLines.size()) > m.refusedLines)
    s.refusedLines.resize(static_cast<size_t>(std::max(m.refusedLines, 0)));
  // Back under the limit, so a later overrun may add its stop entry again.
  if (s.errorCount < s.errorLimit) s.stopped = false;
  s.lastReportDropped = false;
}

// Bypasses every filter and counter of ReportDiagCore; PopDiagnostic likewise leaves the counts
// alone.
void PushDiagnostic(DiagnosticSink& s, Diagnostic d) { s.pending.push_back(std::move(d)); }

Diagnostic PopDiagnostic(DiagnosticSink& s) {
  if (s.pending.empty()) return Diagnostic{};
  Diagnostic d = std::move(s.pending.back());
  s.pending.pop_back();
  return d;
}

namespace {

// The expansion holds the place a diagnostic starts at.
bool ExpansionHolds(const ExpansionRecord& r, const Diagnostic& d) {
  const uint32_t start = static_cast<uint32_t>(d.range.start);
  // Both ends are inclusive: a body from 100 to 120 holds a diagnostic starting at 120.
  return d.hasRange && r.start <= start && start <= r.end;
}

}  // namespace

// Must agree with AddGeneratedNotes: a valid scope yields at least one note, and so does a single
// matching expansion.
bool HasGeneratedNotes(const DiagnosticSink& s, const Diagnostic& d) {
  if (d.scope > 0 && d.scope <= static_cast<int32_t>(s.scopes.size())) return true;
  const size_t count = d.hasRange ? ExpansionCount(s) : 0;
  for (size_t k = 0; k < count; ++k)
    if (ExpansionHolds(ExpansionAt(s, k), d)) return true;
  return false;
}

void AddGeneratedNotes(DiagnosticSink& s, Diagnostic& d) {
  if (d.hasRange) {
    std::vector<int32_t> sites;
    const size_t count = ExpansionCount(s);
    // Takes the first three distinct sites in record order; matches at sites 40, 40 and 75 give
    // two notes.
    for (size_t k = 0; k < count && sites.size() < 3; ++k) {
      const ExpansionRecord& r = ExpansionAt(s, k);
      if (!ExpansionHolds(r, d)) continue;
      bool seen = false;
      for (int32_t x : sites) seen |= x == r.site;
      if (seen) continue;
      sites.push_back(r.site);
      d.notes.push_back(RelatedNote{kVXA0986, SpanAt(r.site),
                                    FormatDiagTemplate(DiagInfo(kVXA0986).templ, ExpansionName(s, r), "", "")});
    }
  }
  int32_t j = d.scope;
  for (int k = 0; k < 16 && j > 0; ++k) {
    if (j > static_cast<int32_t>(s.scopes.size())) break;
    const DiagScope& sc = s.scopes[static_cast<size_t>(j - 1)];
    d.notes.push_back(RelatedNote{kVXA0903, sc.location,
                                  FormatDiagTemplate(DiagInfo(kVXA0903).templ, sc.name, "", "")});
    int32_t p = sc.parent;
    // A parent must have a lower id than its child; anything else ends the walk, so it can't loop.
    if (p >= j || p <= 0) break;
    j = p;
  }
}

void FlushDiagnostics(DiagnosticSink& s) {
  // Held output stays pending for a later flush.
  if (s.pending.empty() || s.holdOutput) return;
  bool colour = s.colourMode == 1 || (s.colourMode == 0 && vx::StderrIsTerminal());
  // Appends to each diagnostic, so it must run before rendering and only once per diagnostic;
  // clearing the list below ensures that for later flushes. These notes don't count towards
  // kShownNotes.
  for (Diagnostic& d : s.pending) AddGeneratedNotes(s, d);
  for (const Diagnostic& d : s.pending) {
    std::string text = RenderDiagnostic(d, s.sourceTable, s.style, colour);
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (s.diagnosticsFileOn) s.diagnosticsFileText += DiagFileRecord(d, s.sourceTable);
  }
  std::fflush(stderr);
  s.pending.clear();
}

}  // namespace vexa
