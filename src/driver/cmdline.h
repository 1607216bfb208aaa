// The compiler's command line: parsing it into the options of a run, the
// default library folders, and what a #cmdline may pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/run/options.h"

namespace vexa {

struct DiagnosticSink;

// Fills `o` from the arguments; false when an argument was rejected. Every
// rejection is a diagnostic without location in `sink`.
bool ParseCommandLine(const TextList& args, CompilerOptions& o, DiagnosticSink& sink);
void AddDefaultLibraryPaths(CompilerOptions& o);
// Whether the argument is an option of the table, as written alone, with
// "=value" or with its value attached.
bool IsCompilerOption(const std::string& arg);
// A whole number by the runtime's VAL rules (blanks, sign, &H/&B/&O radixes).
int32_t ValWhole(std::string_view text);
// The reason a #cmdline may not pass this -o/-x value, "" when it may.
std::string CmdlineOutputPathProblem(std::string_view value);
// The reason a #cmdline may not pass this -Wl value, "" when it may.
std::string CmdlineLinkerOptionProblem(std::string_view value);

}  // namespace vexa
