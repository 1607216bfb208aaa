// The counts, texts and summary a finished build reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/buildrun/events.h"

namespace vx {

struct DiagnosticCounts {
  int32_t errors = 0;
  int32_t warnings = 0;
  int32_t others = 0;
  int32_t firstError = -1;   // the first error record with a line
  bool synthesized = false;  // a failing exit without error records counts as one error
  bool showLog = false;      // the errors have no line to show in Results
};

// `file` may be null when the diagnostics file was not read.
DiagnosticCounts CountDiagnostics(const DiagnosticsFile* file, bool readOk, int32_t exitCode);
// The text put at the head of the Log, lines ending in LF.
std::u16string BuildSummary(bool ok, int32_t errors, int32_t warnings, std::u16string_view sourcePath,
                            std::u16string_view programPath, int64_t size, int32_t elapsedMs,
                            std::u16string_view timeText);
// "<path> (2 KB, 1536 bytes)".
std::u16string OutputFileText(std::u16string_view path, int64_t size);
// Kilobytes rounded up with thousands separators: "1,206 KB".
std::u16string SizeText(int64_t bytes);
// The local date and time, "2026-12-17 08:34:00".
std::u16string NowText();
// The diagnostics file of this IDE process in the configuration folder.
// Each process has its own, so two IDEs building at once never read each
// other's results.
std::string DiagnosticsFilePath(const std::string& configDir);

}  // namespace vx
