// The fields of a 64-bit little-endian ELF relocatable object that the
// driver's in-memory object tools read and write (making names local,
// joining a unit's parts), and the byte access they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexa::elf {

constexpr size_t kHeaderBytes = 64, kSectionBytes = 64, kSymbolBytes = 24, kRelBytes = 16, kRelaBytes = 24;
constexpr uint32_t kTypeNull = 0, kTypeProgbits = 1, kTypeSymtab = 2, kTypeStrtab = 3, kTypeRela = 4, kTypeNote = 7,
                   kTypeNobits = 8, kTypeRel = 9, kTypeDynsym = 11, kTypeInitArray = 14, kTypeFiniArray = 15,
                   kTypePreinitArray = 16, kTypeGroup = 17, kTypeSymtabShndx = 18, kTypeUnwind = 0x70000001;
constexpr uint64_t kFlagExecute = 0x4, kFlagMerge = 0x10, kFlagInfoLink = 0x40, kFlagLinkOrder = 0x80,
                   kFlagGroup = 0x200, kFlagCompressed = 0x800;
constexpr uint8_t kBindLocal = 0, kBindGlobal = 1, kBindWeak = 2, kSymbolSection = 3;
constexpr uint16_t kIndexUndefined = 0, kIndexReserved = 0xFF00, kIndexAbsolute = 0xFFF1, kIndexCommon = 0xFFF2;
constexpr uint16_t kMachineX8664 = 62;

// The little-endian number of `bytes` bytes at `at`.
inline uint64_t Read(std::string_view b, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Writes `v` over the `bytes` bytes at `at`.
inline void Write(std::string& b, size_t at, int bytes, uint64_t v) {
  for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace vexa::elf
