// The checks of name resolution: names more than one USING declares.
#pragma once

#include <cstdint>

#include "symbols/checker/checker.h"

namespace vexa {

// VXA0919 for names more than one USING in effect declares (check_using.cpp).
void CheckUsingAmbiguity(Checker& k);

}  // namespace vexa
