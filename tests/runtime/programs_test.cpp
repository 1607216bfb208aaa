// Small vexa programs per runtime family, compiled by this build's vexa and
// run: each programs/<name>.vexa prints <name>.out and exits with the code
// in <name>.exit (0 without one).
#include "program_runner.h"

TEST(RuntimePrograms, PrintWhatTheyShould) { vxtest::RunProgramFolder("tests/runtime/programs", "vxrt_programs"); }
