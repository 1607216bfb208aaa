/*
 * Runs one routine through its binding on the caller's arguments.
 */
#include "vxcapi/shim_call.h"

namespace vxcapi {

ShimCall::ShimCall() = default;
ShimCall::~ShimCall() = default;

void ShimCall::Invoke(const ApiBinding* b) {
  if (b) b->invoke(a, &r);
}

}  // namespace vxcapi
