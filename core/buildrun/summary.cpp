/*
 * Turns the outcome of a build into counts and text, keeping no state between calls.
 * CountDiagnostics weighs the file's records against its totals and the exit code. BuildSummary
 * formats figures its caller passes in, using OutputFileText and SizeText, and reads no clock
 * itself.
 */
#include "core/buildrun/summary.h"

#include <cstdio>

#include "base/text.h"
#include "platform/os.h"
#include "platform/path.h"

namespace vx {

DiagnosticCounts CountDiagnostics(const DiagnosticsFile* file, bool readOk, int32_t exitCode) {
  DiagnosticCounts c;
  if (readOk && file) {
    for (size_t i = 0; i < file->diagnostics.size(); ++i) {
      const BuildDiagnostic& d = file->diagnostics[i];
      if (d.kind == kDiagError) {
        ++c.errors;
        // Only an error with a line above 0 is remembered, so firstError can stay -1 although
        // errors were counted.
        if (c.firstError < 0 && d.line > 0) c.firstError = static_cast<int32_t>(i);
      } else if (d.kind == kDiagWarning) {
        ++c.warnings;
      } else {
        ++c.others;
      }
    }
    // The file's own totals replace the counted records, while firstError still comes from the
    // records.
    if (file->hasTotals) {
      c.errors = file->totalErrors;
      c.warnings = file->totalWarnings;
    }
  }
  c.showLog = c.firstError == -1 && c.errors > 0;
  // Exit code 1 with no errors counted gives errors = 1, so a failing exit never reports zero
  // errors.
  if (exitCode != 0 && c.errors == 0) {
    c.errors = 1;
    c.synthesized = true;
    c.showLog = true;
  }
  return c;
}

std::u16string SizeText(int64_t bytes) {
  if (bytes < 0) bytes = 0;
  // For 1536 bytes: (1536 + 1023) / 1024 = 2.
  const std::string digits = std::to_string((bytes + 1023) / 1024);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // In "1206" the comma falls at i = 1, where 3 digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return U16(grouped) + u" KB";
}

std::u16string OutputFileText(std::u16string_view path, int64_t size) {
  return std::u16string(path) + u" (" + SizeText(size) + u", " + U16(std::to_string(size)) + u" bytes)";
}

std::u16string BuildSummary(bool ok, int32_t errors, int32_t warnings, std::u16string_view sourcePath,
                            std::u16string_view programPath, int64_t size, int32_t elapsedMs,
                            std::u16string_view timeText) {
  std::u16string s = ok ? u"Successful Compile" : u"Failed Compile";
  s += U16(" (Errors " + std::to_string(errors) + " Warnings " + std::to_string(warnings) + ")\n");
  s += u"\n";
  s += u"Primary Source: " + std::u16string(sourcePath) + u"\n";
  // A size of -1 leaves the line out; a size of 0 still prints it.
  if (size >= 0) s += u"Target Compilation: " + OutputFileText(programPath, size) + u"\n";
  if (elapsedMs < 0) elapsedMs = 0;
  // Tenths are cut, not rounded: 1290 ms gives 1.2.
  s += U16("Compile Time: " + std::to_string(elapsedMs / 1000) + "." + std::to_string(elapsedMs % 1000 / 100) +
           " seconds (");
  s += std::u16string(timeText) + u")\n";
  return s;
}

std::u16string NowText() {
  const LocalTime t = LocalTimeOf(UnixTimeMs() / 1000);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return U16(buf);
}

std::string DiagnosticsFilePath(const std::string& configDir) {
  return JoinPath(configDir, "build-" + std::to_string(ProcessId()) + ".diagnostics");
}

}  // namespace vx
