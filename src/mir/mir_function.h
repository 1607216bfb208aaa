// The part of the mid-level IR that the runtime inventory needs: value
// types, and functions with their parallel parameter lists, kept in a module
// with a first-and-latest index per interned name.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vexa {

enum MirType : uint8_t {
  kMirVoid = 0, kMirI8 = 1, kMirI16 = 2, kMirI32 = 3, kMirI64 = 4, kMirF32 = 5, kMirF64 = 6, kMirPtr = 7,
  kMirAgg = 8,
};

// "void", "i8" ... "v2i64"; "?" for any other value.
const char* MirTypeName(uint32_t type);

struct MirFunction {
  int32_t name = 0;  // interned name id
  MirType result = kMirVoid;
  uint8_t resultExtension = 0;  // 0 none, 1 sign-extend, 2 zero-extend
  uint8_t variadic = 0;         // a call may pass more arguments than paramCount
  int32_t paramCount = 0;
  std::vector<MirType> paramTypes;
  std::vector<int32_t> paramTemps;
  std::vector<int32_t> paramSlots;
  std::vector<uint8_t> paramFlags;
  std::vector<uint8_t> paramExtensions;
  std::vector<MirType> paramAbiTypes;
};

struct MirModule {
  std::vector<MirFunction> functions;
  std::unordered_map<int32_t, int32_t> firstByName;
  std::unordered_map<int32_t, int32_t> latestByName;
};

// Appends an empty function and records it as the name's latest (and, for
// a new name, first) function. The reference is valid until the next append.
MirFunction& NewMirFunction(MirModule& module, int32_t name, MirType result);
// Index of the first function created under the name, -1 when none.
int32_t FindFirstMirFunction(const MirModule& module, int32_t name);
void AddMirParam(MirFunction& fn, MirType type, int32_t temp, int32_t slot, uint8_t flag, uint8_t extension);

}  // namespace vexa
