// vxedit: the IDE's process entry; everything happens in the main procedure,
// which runs the program's own self-test suite under "--selftest".
#include "mainwin/entry.h"
#include "tests/selftest/selftest.h"

int main(int argc, char** argv) {
  return vx::IdeMain(argc, argv, vx::selftest::SelfTestSuite(), vx::selftest::ClaimSelfTestFolders);
}
