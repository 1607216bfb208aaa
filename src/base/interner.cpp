#include "src/base/interner.h"

#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "src/base/text.h"

namespace vexa {

namespace {

uint64_t SlotOf(uint32_t hash, int32_t id) { return (static_cast<uint64_t>(hash) << 32) | static_cast<uint32_t>(id); }

inline uint32_t HashBytes(const void* bytes, int64_t length) {
  uint32_t h = 0x811C9DC5u;
  const auto* b = static_cast<const uint8_t*>(bytes);
  for (int64_t i = 0; i < length; ++i) {
    h ^= b[i];
    h *= 16777619u;
  }
  return h;
}

// Names are short: comparing them in line beats a call to memcmp.
inline bool SameBytes(const char* a, const char* b, int64_t length) {
  if (length > 16) return std::memcmp(a, b, static_cast<size_t>(length)) == 0;
  for (int64_t i = 0; i < length; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

uint32_t Fnv1a32(const void* bytes, int64_t length) { return HashBytes(bytes, length); }

void InitStringInterner(StringInterner& in) {
  in.entries.clear();
  in.used = 0;
  InternerRehash(in, kInternerInitialSlots);
}

void InternerRehash(StringInterner& in, int32_t slotCount) {
  std::vector<uint64_t> slots(static_cast<size_t>(slotCount), 0);
  in.mask = slotCount - 1;
  for (size_t i = 0; i < in.entries.size(); ++i) {
    uint32_t idx = in.entries[i].hash & static_cast<uint32_t>(in.mask);
    while (slots[idx] != 0) idx = (idx + 1) & static_cast<uint32_t>(in.mask);
    slots[idx] = SlotOf(in.entries[i].hash, static_cast<int32_t>(i + 1));
  }
  in.slots.swap(slots);
}

int32_t InternBytes(StringInterner& in, const char* bytes, int64_t length) {
  if (length < 0) length = 0;
  if (in.slots.empty()) InitStringInterner(in);
  uint32_t hash = HashBytes(bytes, length);
  uint32_t idx = hash & static_cast<uint32_t>(in.mask);
  for (;;) {
    const uint64_t slot = in.slots[idx];
    if (slot == 0) break;
    if (static_cast<uint32_t>(slot >> 32) == hash) {
      const int32_t id = static_cast<int32_t>(slot & 0xffffffffu);
      const InternEntry& e = in.entries[static_cast<size_t>(id - 1)];
      if (e.length == length && SameBytes(e.text, bytes, length)) return id;
    }
    idx = (idx + 1) & static_cast<uint32_t>(in.mask);
  }
  auto* copy = static_cast<char*>(ArenaAlloc(in.arena, length + 1, 1));
  if (length > 0) std::memcpy(copy, bytes, static_cast<size_t>(length));
  copy[length] = '\0';
  in.entries.push_back(InternEntry{copy, static_cast<int32_t>(length), hash, 0});
  int32_t id = static_cast<int32_t>(in.entries.size());
  in.slots[idx] = SlotOf(hash, id);
  ++in.used;
  if (static_cast<int64_t>(in.used) * 10 > static_cast<int64_t>(in.mask) * 7 + 7) InternerRehash(in, in.mask * 2 + 2);
  return id;
}

std::string InternedText(const StringInterner& in, int32_t id) { return std::string(InternedView(in, id)); }

int32_t InternedLowerIdSlow(StringInterner& in, int32_t id) {
  if (id <= 0) return 0;
  InternEntry& e = in.entries.at(static_cast<size_t>(id - 1));
  if (e.lowerId != 0) return e.lowerId;
  int32_t answer = id;
  if (e.length > 0) {
    bool hasUpper = false;
    for (int32_t i = 0; i < e.length; ++i)
      if (e.text[i] >= 'A' && e.text[i] <= 'Z') { hasUpper = true; break; }
    if (hasUpper) {
      std::string buf(static_cast<size_t>(e.length), '\0');
      AsciiLowerBytes(e.text, e.length, buf.data());
      answer = InternBytes(in, buf.data(), e.length);
    }
  }
  // Interning may have moved the entry array; store through the id.
  in.entries[static_cast<size_t>(id - 1)].lowerId = answer;
  return answer;
}

void InternerReserve(StringInterner& in, int64_t names) {
  if (names <= 0) return;
  const size_t want = in.entries.size() + static_cast<size_t>(names);
  if (want <= in.entries.capacity()) return;
  in.entries.reserve(std::max(want, 2 * in.entries.capacity()));
  vx::AdviseHugePages(in.entries.data() + in.entries.size(),
                      (in.entries.capacity() - in.entries.size()) * sizeof(InternEntry));
}

int32_t InternedCount(const StringInterner& in) { return static_cast<int32_t>(in.entries.size()); }
int64_t InternedBytes(const StringInterner& in) { return in.arena.handedOut; }

void FreeStringInterner(StringInterner& in) {
  in.slots.clear();
  in.slots.shrink_to_fit();
  in.entries.clear();
  in.entries.shrink_to_fit();
  in.mask = 0;
  in.used = 0;
  FreeArena(in.arena);
}

}  // namespace vexa
