// The process entry of the `vexa` command: the project commands, `c2t` and
// a compile, told apart by the first argument only.
#pragma once

namespace vexa {

int VexaCommandMain(int argc, char** argv);

}  // namespace vexa
