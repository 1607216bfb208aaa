// Conversions that user-defined types provide (constructors taking one
// argument, cast operators) with their costs and tie rules, and the choice
// of one overload from a chain for a list of argument types.
#pragma once

#include <cstdint>
#include <vector>

namespace vexa {

struct Typer;

// The cost of converting a value of `source` to `target` through a
// constructor or a cast operator; kNoConversion when there is none.
int32_t UserConversionCost(Typer& t, int32_t source, int32_t target, bool strict);
// The procedure of the overload chain starting at `firstOverload` that the
// argument types choose, 0 when none or when the choice is a tie (`ties`,
// when given, receives the count of equal best candidates).
int32_t SelectOverload(Typer& t, int32_t firstOverload, const std::vector<int32_t>& argTypes, int32_t* ties);

}  // namespace vexa
