#include "src/commands/vexa_command.h"

#include <new>

#include "platform/interrupt.h"
#include "src/base/fatal.h"
#include "src/commands/subcommands.h"
#include "src/driver/driver.h"
#include "src/driver/option_table.h"
#include "src/toolchain/llvm_codegen.h"

namespace vexa {

int VexaCommandMain(int argc, char** argv) {
  InitCompilerTables();
  // A file-size limit fails the write of an object, an IR file or a cache
  // entry, which is then said and cleaned up, instead of ending the build
  // with the file half written.
  vx::FailWritesPastFileSizeLimit();
  // This process ends once its command has: code generation leaves the
  // modules of its last jobs to that end.
  KeepFinishedModules(true);
  TextList args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  int code = 0;
  try {
    if (!args.empty() && IsSubcommand(args[0])) code = RunSubcommand(args);
    else if (!args.empty() && args[0] == "c2t") code = C2tMain(TextList(args.begin() + 1, args.end()));
    else code = CompilerMain(args, 0, nullptr, nullptr);
  } catch (const std::bad_alloc&) {
    FatalStop(4, "vexa-lang: internal error: out of memory\n", false);
  }
  // A compile that stopped early (an error in its source) may have readied
  // code generation that is still loading LLVM's library.
  AwaitLlvmLoad();
  return code;
}

}  // namespace vexa
