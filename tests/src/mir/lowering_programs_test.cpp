// Programs per family of built-in statements and functions (strings,
// numbers, files, DATA, allocation ...), compiled by this build's vexa and
// run; each programs/<name>.vexa prints <name>.out and exits with the code
// in <name>.exit (0 without one).
#include "tests/runtime/program_runner.h"

TEST(LoweringPrograms, PrintWhatTheyShould) { vxtest::RunProgramFolder("tests/src/mir/programs", "vxmir_programs"); }
