/*
 * Provides TestResources as an empty body, which makes no checks.
 */
#include "tests/selftest/tests.h"
namespace vx::selftest {
void TestResources(SelfTestCounters&, float) {}
}  // namespace vx::selftest
