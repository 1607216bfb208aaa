// Reading the runtime inventory. Type letters: v no value; b/B 8-bit
// (sign/zero-extending); s/S 16-bit; l/L 32-bit; q 64-bit; z pointer-sized
// integer; f/d 32/64-bit float; p pointer; '.' a variadic tail (last only).
// A 32-bit stdcall name counts 8 bytes for q and d, 4 for every other letter.
#include "symbols/rtl/rtl_inventory.h"

#include <cstring>
#include <unordered_map>

namespace vexa {

namespace {

std::string AsciiLowerText(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// Ids whose 32-bit names take no "@bytes" decoration besides the variadic ones.
bool UndecoratedId(uint32_t id) {
  return id == 212 || id == 214 || (id >= 235 && id <= 243) || (id >= 354 && id <= 360) || id == 480 ||
         id == 481 || id == 489 || id == 558 || (id >= 560 && id <= 569);
}

struct Alias {
  const char* key;
  const char* target;
};
constexpr Alias kAliases[] = {
    {"vx_memmove", "memmove"},   {"vx_memcopy", "memcpy"},     {"vx_pow", "pow"},
    {"vx_rename", "rename"},     {"vx_atexit", "atexit"},      {"vx___main", "__main"},
    {"vx___divdi3", "__divdi3"}, {"vx___udivdi3", "__udivdi3"}, {"vx___moddi3", "__moddi3"},
    {"vx___umoddi3", "__umoddi3"}, {"vx___fixunsdfdi", "__fixunsdfdi"},
};

const std::unordered_map<std::string, uint32_t>& LowerNameIndex() {
  // Built once; a function-local static is initialised thread-safely.
  static const std::unordered_map<std::string, uint32_t> index = [] {
    std::unordered_map<std::string, uint32_t> m;
    for (uint32_t id = 1; id <= kRtlCount; ++id) m.emplace(AsciiLowerText(kRtlEntries[id - 1].name64), id);
    return m;
  }();
  return index;
}

}  // namespace

const RtlEntry* RtlEntryOf(uint32_t id) { return id >= 1 && id <= kRtlCount ? &kRtlEntries[id - 1] : nullptr; }

std::string RtlLinkName(uint32_t id, bool target32) {
  const RtlEntry* e = RtlEntryOf(id);
  if (!e) return "";
  return target32 ? e->name32 : e->name64;
}

std::string RtlSignature(uint32_t id) {
  const RtlEntry* e = RtlEntryOf(id);
  return e ? e->signature : "";
}

int32_t RtlParamCount(uint32_t id) {
  const RtlEntry* e = RtlEntryOf(id);
  return e ? static_cast<int32_t>(std::strlen(e->signature)) : 0;
}

std::string RtlDecoratedName(uint32_t id, bool target32) {
  std::string n = RtlLinkName(id, target32);
  if (!target32) return n;
  const RtlEntry* e = RtlEntryOf(id);
  if (!e) return "_";
  if (std::strchr(e->signature, '.') || UndecoratedId(id)) return "_" + n;
  int32_t bytes = 0;
  for (const char* s = e->signature; *s; ++s) bytes += (*s == 'q' || *s == 'd') ? 8 : 4;
  return "_" + n + "@" + std::to_string(bytes);
}

uint32_t RtlLookup(std::string_view name) {
  std::string lower = AsciiLowerText(name);
  for (const Alias& a : kAliases)
    if (lower == a.key) {
      lower = a.target;
      break;
    }
  const auto& index = LowerNameIndex();
  auto it = index.find(lower);
  return it == index.end() ? 0 : it->second;
}

}  // namespace vexa
