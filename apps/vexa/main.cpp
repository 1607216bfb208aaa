// vexa: the compiler's process entry.
#include "src/run/context.h"

int main(int argc, char** argv) { return vexa::VexaCommandMain(argc, argv); }
