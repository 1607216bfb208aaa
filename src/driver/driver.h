// The compiler's main procedure and what the driver's steps share of it:
// restarts by #cmdline, tool failures, the diagnostics file, reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/run/context.h"

namespace vexa {

// One compiler run from its argument list to its exit code:
// 0 success, 1 errors, 2 rejected command line or no inputs, 3 no usable
// toolchain, 4 internal failure, 5 a toolchain step failed.
// A run with a `scanOutput` runs inside a host process: its fatal stops end
// the run with status 4 instead of ending the process.
int32_t CompilerMain(const TextList& arguments, int32_t restartDepth, ScanOutput* scanOutput,
                     BuildEventSink* buildEvents);
// `vexa c2t`: the words after c2t are a compiler command line of their
// own, whose one input is the C header to translate.
int32_t C2tMain(const TextList& arguments);

// Runs the compiler again with the run's arguments, "--#cmdline" and the
// words a source's #cmdline gave; this run's own reports are dropped, and its
// exit code is the nested run's.
int32_t RestartWithCmdline(CompilerContext& c, const TextList& cmdlineWords);
// The #cmdline words of the first source file's head, found without a trace
// in the diagnostics; empty in a restarted run or when there are none.
TextList CmdlineOfFirstFile(CompilerContext& c);

bool IsDumpOnlyRun(const CompilerOptions& o);
int32_t ReportToolFailure(CompilerContext& c, int32_t exitCode, int64_t row, std::string_view a0 = {},
                          std::string_view a1 = {}, std::string_view a2 = {});
bool HasFrontEndErrors(const CompilerContext& c);
// Writes a listing mode's text (--dump-*, --print-graph, --emit-vxi) to
// standard output. A write that fails is said once per run, and the run
// then ends with exit code 5: the text the user redirected is lost.
void PrintModeText(CompilerContext& c, std::string_view text);

// How the sink reports as the diagnostic options say: the error limit, the
// colours and style, warnings as errors and the suppressed ids.
void ApplyDiagnosticOptions(DiagnosticSink& sink, const DiagnosticOptions& d);

// The diagnostics file: checked at the start of a run, written whole at its end.
bool CheckDiagnosticsFilePath(CompilerContext& c);
int32_t FinishDiagnostics(CompilerContext& c, int32_t exitCode);

// Driver reports.
std::string DumpSource(const CompilerContext& c);
std::string StatsReport(const CompilerContext& c);
std::string LoadedLine(const CompilerContext& c, int32_t file);
// A number printed on its own: a leading blank when it is not negative.
std::string NumberText(int64_t n);

}  // namespace vexa
