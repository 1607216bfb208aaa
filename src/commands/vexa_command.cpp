#include "src/commands/vexa_command.h"

#include <new>

#include "src/base/fatal.h"
#include "src/commands/subcommands.h"
#include "src/driver/driver.h"
#include "src/driver/option_table.h"
#include "src/toolchain/llvm_codegen.h"

namespace vexa {

int VexaCommandMain(int argc, char** argv) {
  InitCompilerTables();
  // This process ends once its command has: code generation leaves the
  // modules of its last jobs to that end.
  KeepFinishedModules(true);
  TextList args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  try {
    if (!args.empty() && IsSubcommand(args[0])) return RunSubcommand(args);
    if (!args.empty() && args[0] == "c2t") return C2tMain(TextList(args.begin() + 1, args.end()));
    return CompilerMain(args, 0, nullptr, nullptr);
  } catch (const std::bad_alloc&) {
    FatalStop(4, "vexa-lang: internal error: out of memory\n", false);
  }
}

}  // namespace vexa
