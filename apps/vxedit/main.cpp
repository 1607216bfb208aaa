// vxedit: the IDE's process entry; everything happens in the main procedure.
#include "mainwin/entry.h"

int main(int argc, char** argv) { return vx::IdeMain(argc, argv); }
