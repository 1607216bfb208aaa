/* The start-up object every vexa program links first. The program's own
 * code provides the C entry `main` (which calls vx_Init, runs the main
 * module's statements and calls vx_End); this object makes the runtime ready
 * before any module initialiser runs: it records the narrow argv and
 * registers the runtime's exit routine. */
#include "rt_internal.h"

/* glibc hands argc, argv and envp to the functions of .init_array. The
 * priority puts this ahead of every module initialiser of the program. */
__attribute__((constructor(101))) static void VxStartUp(int argc, char** argv, char** envp) {
  (void)envp;
  vxh_StartUp(argc, argv);
  vxh_FlushOnSignals();
}
