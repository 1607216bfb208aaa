// The math built-ins (SIN ... FRAC) with the number of arguments each takes:
// the one list the typing of calls and the conversion checks both read.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexa {

struct MathBuiltin {
  std::string_view name;  // lower case
  int32_t arity;
};

inline constexpr MathBuiltin kMathBuiltins[] = {
    {"sin", 1}, {"cos", 1}, {"tan", 1}, {"atn", 1}, {"asin", 1}, {"acos", 1}, {"atan2", 2}, {"exp", 1},
    {"log", 1}, {"sqr", 1}, {"abs", 1}, {"sgn", 1}, {"int", 1},  {"fix", 1},  {"frac", 1},
};

// The number of arguments of the math built-in named `name` (lower case);
// 0 when `name` is none of them.
constexpr int32_t MathBuiltinArity(std::string_view name) {
  for (const MathBuiltin& m : kMathBuiltins)
    if (m.name == name) return m.arity;
  return 0;
}

}  // namespace vexa
