// The diagnostic sink of a run: every pass reports catalogue rows through it.
// It applies suppression, silenced instantiation scopes, warnings as errors
// and the error limit, counts what survives, fills the message templates and
// keeps the diagnostics pending until the driver flushes them to standard
// error and to the diagnostics-file text. One sink is used by one thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/source.h"

namespace vexa {

struct RelatedNote {
  int64_t row = 0;
  SourceRange range;
  std::string message;
};

struct Diagnostic {
  int64_t row = 0;
  int64_t severity = 0;  // effective, after overrides and warnings as errors
  SourceRange range;
  std::string message;
  std::vector<RelatedNote> notes;
  bool hasRange = false;
  int32_t scope = 0;  // innermost instantiation scope when reported
  int32_t hiddenNotes = 0;  // notes past kShownNotes, counted by the last one
};

// The related notes a diagnostic shows; the rest are counted in one note
// after them, so an error deep inside a thousand open blocks stays readable.
inline constexpr size_t kShownNotes = 10;

struct DiagScope {
  std::string name;
  SourceRange location;
  int32_t parent = 0;
  bool silenced = false;
};

struct DiagMarkState {
  int32_t pending = 0;
  int32_t errors = 0;
  int32_t warnings = 0;
  int32_t suppressed = 0;
  int32_t refusedLines = 0;
};

// One macro expansion: the span of the body in force and where the macro
// was used; `name` indexes the table of names beside the records.
struct ExpansionRecord {
  uint32_t start = 0;
  uint32_t end = 0;
  int32_t site = 0;
  uint32_t name = 0;
};

// The macro expansions of a run in record order: one per expansion, so
// millions in a large unit. They sit in chunks of a fixed size, every one
// full but the last, so that more records never move those already held;
// each distinct name is held once, while a few macros are expanded
// millions of times. The texts are the sink's own: it reads no interner.
constexpr size_t kExpansionChunkRecords = 65536;  // 1 MB
struct ExpansionRecords {
  std::vector<std::vector<ExpansionRecord>> chunks;
  std::vector<std::string> names;
  // By the recorder's key for a name (a macro's interned id): its index in
  // `names` plus one, 0 for none. A hit is checked against the text, so a
  // key that meant another name (another interner's id) only misses.
  std::vector<uint32_t> nameOfKey;
};

struct DiagnosticSink {
  const SourceTable* sourceTable = nullptr;  // not owned
  std::vector<Diagnostic> pending;
  // When set, every warning reported is also copied here (a cached unit
  // keeps its warnings, to show them again when it is taken from the cache).
  std::vector<Diagnostic>* warningCapture = nullptr;
  int32_t errorCount = 0;  // includes errors dropped after the limit
  int32_t warningCount = 0;
  int32_t suppressedCount = 0;
  int32_t errorLimit = 20;
  bool warningsAsErrors = false;
  bool stopped = false;
  bool stopAtLimit = true;
  bool lastReportDropped = false;
  int64_t colourMode = 0;  // 0 auto, 1 always, 2 never
  int64_t style = 0;       // 0 classic, 1 gnu
  std::vector<int32_t> rowState;  // -1 catalogue severity, -2 suppressed, >= 0 severity
  bool diagnosticsFileOn = false;
  std::string diagnosticsFileText;
  bool holdOutput = false;
  std::vector<DiagScope> scopes;
  std::vector<int32_t> scopeStack;
  ExpansionRecords expansions;
  // The lines (file and line, as one key) on which the parser showed an
  // error: a later pass's error there is counted but not shown, being what
  // it made of the parser's recovery.
  std::vector<uint64_t> refusedLines;
  // Set while the parser runs: every error shown refuses its line, and the
  // parser's own messages are all shown.
  bool refuseErrorLines = false;
};

void InitDiagnosticSink(DiagnosticSink& s);
void SetDiagSourceTable(DiagnosticSink& s, const SourceTable* table);
void SetErrorLimit(DiagnosticSink& s, int32_t n);
void SetDiagColourMode(DiagnosticSink& s, int64_t mode);
void SetDiagStyle(DiagnosticSink& s, int64_t style);
void SetWarningsAsErrors(DiagnosticSink& s, bool on);
void SuppressDiag(DiagnosticSink& s, int64_t row);
void EnableDiagnosticsFile(DiagnosticSink& s);
std::string DiagFileBuffer(const DiagnosticSink& s);

// Marks the line of `offset` as refused (see refusedLines).
void RefuseLine(DiagnosticSink& s, int32_t offset);
void ReportDiag(DiagnosticSink& s, int64_t row, SourceRange range, std::string_view a0 = {}, std::string_view a1 = {},
                std::string_view a2 = {});
void ReportDiagNoRange(DiagnosticSink& s, int64_t row, std::string_view a0 = {}, std::string_view a1 = {},
                       std::string_view a2 = {});
void ReportDiagCore(DiagnosticSink& s, int64_t row, SourceRange range, bool hasRange, std::string_view a0,
                    std::string_view a1, std::string_view a2);
// Attaches a note to the diagnostic reported last (ignored when it was dropped).
void AddRelatedNote(DiagnosticSink& s, int64_t row, SourceRange range, std::string_view a0 = {},
                    std::string_view a1 = {}, std::string_view a2 = {});

int32_t OpenDiagScope(DiagnosticSink& s, std::string_view name, SourceRange location, int32_t parent);
void DiagPushScope(DiagnosticSink& s, int32_t id);
void DiagPopScope(DiagnosticSink& s, int32_t id);
int32_t CurrentDiagScope(const DiagnosticSink& s);
void SilenceDiagScopes(DiagnosticSink& s, std::string_view prefix, int32_t offset);
// Records an expansion of the macro `name`. A `key` above 0 is a small
// number the caller holds for that name (its interned id), which finds the
// name's entry without comparing it with every name held.
void RecordExpansion(DiagnosticSink& s, uint32_t start, uint32_t end, int32_t site, std::string_view name,
                     int32_t key = 0);
size_t ExpansionCount(const DiagnosticSink& s);
// Record k (below ExpansionCount) in record order, and its macro's name.
const ExpansionRecord& ExpansionAt(const DiagnosticSink& s, size_t k);
std::string_view ExpansionName(const DiagnosticSink& s, const ExpansionRecord& r);
// The expansion records so far, and dropping those recorded after such a
// mark (a unit read a second time records its expansions again).
struct ExpansionMark {
  size_t records = 0;
};
ExpansionMark MarkExpansions(const DiagnosticSink& s);
void RollBackExpansions(DiagnosticSink& s, const ExpansionMark& mark);

inline int32_t ErrorCount(const DiagnosticSink& s) { return s.errorCount; }
inline int32_t WarningCount(const DiagnosticSink& s) { return s.warningCount; }
inline bool HasErrors(const DiagnosticSink& s) { return s.errorCount > 0; }
inline bool DiagLimitReached(const DiagnosticSink& s) { return s.stopped && s.stopAtLimit; }
// The "too many errors" entry a sink records once, in place of the first
// error over its limit.
Diagnostic LimitStopDiagnostic();
DiagMarkState DiagMark(const DiagnosticSink& s);
void DiagRollback(DiagnosticSink& s, const DiagMarkState& mark);

void PushDiagnostic(DiagnosticSink& s, Diagnostic d);
Diagnostic PopDiagnostic(DiagnosticSink& s);
inline Diagnostic CopyDiagnostic(const Diagnostic& d) { return d; }

// Adds the generated notes, renders each pending diagnostic to standard
// error and to the diagnostics-file text, and empties the pending list.
void FlushDiagnostics(DiagnosticSink& s);
// The generated expansion and instantiation notes of one diagnostic (the
// first half of a flush); exposed for readers that take the pending list.
void AddGeneratedNotes(DiagnosticSink& s, Diagnostic& d);
// Whether AddGeneratedNotes would give the diagnostic any note.
bool HasGeneratedNotes(const DiagnosticSink& s, const Diagnostic& d);

}  // namespace vexa
