// One call of a catalogued control's routine through the catalogue's
// registry, as every generated shim makes it: the arguments, the result and
// the binding's invoker.
//
// The values are built and destroyed out of line (shim_call.cpp). Each holds
// two strings, and with thirteen of them spelled out inline in each of the
// generated file's 1,400 shims that file alone took longer to compile than
// any other translation unit of the build, several times over.
#pragma once

#include "vxControls/vxCatalog/vxCatalogApi.h"

namespace vxcapi {

struct ShimCall {
  ApiValue a[kApiMaxArgs];
  ApiValue r;

  ShimCall();
  ~ShimCall();
  ShimCall(const ShimCall&) = delete;
  ShimCall& operator=(const ShimCall&) = delete;

  // Calls the binding with a, filling r; a missing binding (a routine the
  // toolkit does not register) leaves r at its defaults.
  void Invoke(const ApiBinding* b);
};

}  // namespace vxcapi
