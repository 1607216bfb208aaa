// Placeholder answers until user-defined conversions are built: no user
// type converts, and no overload is chosen.
#include "symbols/user_conversions.h"

#include "symbols/conversions.h"

namespace vexa {

int32_t UserConversionCost(Typer&, int32_t, int32_t, bool) { return kNoConversion; }

int32_t SelectOverload(Typer&, int32_t, const std::vector<int32_t>&, int32_t* ties) {
  if (ties) *ties = 0;
  return 0;
}

}  // namespace vexa
