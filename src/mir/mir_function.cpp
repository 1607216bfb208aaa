/*
 * Appends functions and parameters while keeping the derived data in step: the two name indexes
 * follow each append to the function list, and paramCount follows the length of the parallel
 * parameter lists.
 */
#include "src/mir/mir_function.h"

namespace vexa {

const char* MirTypeName(uint32_t type) {
  static const char* const kNames[] = {"void",  "i8",    "i16",   "i32",   "i64",   "f32",   "f64",
                                       "ptr",   "agg",   "f32x1", "f32x2", "f32x3", "f32x4", "f64x1",
                                       "f64x2", "f64x3", "f64x4", "i64x2", "i128",  "v2i64"};
  return type < sizeof kNames / sizeof kNames[0] ? kNames[type] : "?";
}

MirFunction& NewMirFunction(MirModule& module, int32_t name, MirType result) {
  MirFunction fn;
  fn.name = name;
  fn.result = result;
  int32_t index = static_cast<int32_t>(module.functions.size());
  module.functions.push_back(fn);
  module.latestByName[name] = index;
  // emplace leaves an existing entry alone, so the first index stays, while the assignment above
  // replaces the latest.
  module.firstByName.emplace(name, index);
  return module.functions.back();
}

int32_t FindFirstMirFunction(const MirModule& module, int32_t name) {
  // Ids of zero or below count as no name, even if a function was appended under one.
  if (name <= 0) return -1;
  auto it = module.firstByName.find(name);
  return it == module.firstByName.end() ? -1 : it->second;
}

void AddMirParam(MirFunction& fn, MirType type, int32_t temp, int32_t slot, uint8_t flag, uint8_t extension) {
  fn.paramTypes.push_back(type);
  fn.paramTemps.push_back(temp);
  fn.paramSlots.push_back(slot);
  fn.paramFlags.push_back(flag);
  fn.paramExtensions.push_back(extension);
  fn.paramAbiTypes.push_back(type);
  fn.paramCount = static_cast<int32_t>(fn.paramTypes.size());
}

}  // namespace vexa
