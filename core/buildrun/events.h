// What the compiler reports about a build: its JSON build events, read by
// plain text search on each output line, and the tab-separated diagnostics
// file it writes when it finishes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx {

struct BuildProgress {
  int32_t unitsDone = 0;
  int32_t unitsTotal = 0;  // -1 when the plan carried no count
  std::u16string unitName;
};

// Diagnostic kinds of the file.
enum : int64_t { kDiagError = 1, kDiagWarning = 2, kDiagNote = 3, kDiagRemark = 4, kDiagRelated = 5 };

struct BuildDiagnostic {
  int64_t kind = 0;
  std::u16string code;
  std::u16string path;  // "" without a usable location
  int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
  std::u16string message;
  int32_t parent = -1;  // a related note's primary record, else -1
  bool operator==(const BuildDiagnostic&) const = default;
};

struct DiagnosticsFile {
  bool hasTotals = false;
  int32_t version = 0;
  int32_t totalErrors = 0;
  int32_t totalWarnings = 0;
  int32_t exitStatus = -1;
  std::vector<BuildDiagnostic> diagnostics;
};

// Why a diagnostics file was not read.
struct NotDiagnosticsFile {};
struct UnsupportedVersion {
  int32_t version = 0;
};
using DiagnosticsRead = std::variant<DiagnosticsFile, NotDiagnosticsFile, UnsupportedVersion>;

// The line starts with {"event": exactly.
bool IsBuildEvent(std::u16string_view line);
// The string value of "key":"..." with JSON escapes undone; "" when absent.
std::u16string JsonStringField(std::u16string_view line, std::u16string_view key);
// The integer after "key":, or -1 when absent.
int32_t JsonIntField(std::u16string_view line, std::u16string_view key);
// Applies a plan or unit event; true when the progress shown changed.
bool ReadBuildEvent(BuildProgress& progress, std::u16string_view line);
// The built program named by the events of a whole transcript: the first
// "copy" destination, else the last "artifact", else "". Only event lines
// count: a program that prints something looking like an event in the middle
// of another line must not redirect what Run starts.
std::u16string BuildOutputPath(std::u16string_view transcript);
// The kind the last "artifact" event of a whole transcript names: "exe",
// "dll" or "lib"; "" when there is none.
std::u16string BuildArtifactKind(std::u16string_view transcript);
// Fields before each TAB, at most 16; the rest of the line is dropped.
void SplitTabFields(std::string_view line, std::vector<std::string_view>& fields);
std::u16string DecodeFieldText(std::string_view field);
// Undoes the escapes the compiler writes in the path and message fields
// ("\\", "\t", "\n", "\r", "\xHH"); a backslash before anything else
// stays as it is.
std::string UnescapeFieldBytes(std::string_view field);
DiagnosticsRead ReadDiagnosticsFile(std::string_view bytes);
DiagnosticsRead LoadDiagnosticsFile(const std::string& path);
std::u16string DiagnosticKindName(int64_t kind);
// "error VXA0001: message", or "    note: message" for a related note.
std::u16string DiagnosticText(const BuildDiagnostic& d);

}  // namespace vx
