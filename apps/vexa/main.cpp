// vexa: the compiler's process entry.
#include "src/commands/vexa_command.h"

int main(int argc, char** argv) { return vexa::VexaCommandMain(argc, argv); }
