// The project commands of the vexa executable: build, clean, metadata, run,
// check, test and doc. Each reads the project file (project.toml or
// vexa.toml) or takes the roots given, and runs the compiler in process for
// each target with the argument list the target's tables make.
#pragma once

#include <cstdint>
#include <string>

#include "src/run/options.h"

namespace vexa {

// Whether the first argument names a project command.
bool IsSubcommand(const std::string& word);
// Runs `vexa <args[0]> <args[1..]>`; the process's exit code.
int32_t RunSubcommand(const TextList& args);

// A switches text split into arguments by the rules vxEdit writes it with:
// blanks separate them, double quotes group (and are removed), a quote
// after a backslash is a literal one (SplitCommandWords).
TextList SplitSwitches(const std::string& text);

}  // namespace vexa
