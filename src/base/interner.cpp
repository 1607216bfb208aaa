/*
 * Maps byte strings to dense ids through an open-addressing table, with the bytes copied into an
 * arena. A lookup probes linearly from the low bits of the hash; a miss appends an entry, records
 * whether it holds a capital, fills the empty slot where the probe ended and may grow the table.
 * Nothing here removes a single entry, so a probe may stop at the first empty slot. Two
 * direct-mapped caches stand in front for short texts and are filled only after the table has
 * answered.
 */
#include "src/base/interner.h"

#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "src/base/text.h"

namespace vexa {

namespace {

// Ids start at 1, so a packed slot is nonzero even when the hash is 0. Hash 0x12 with id 3 gives
// 0x0000001200000003.
uint64_t SlotOf(uint32_t hash, int32_t id) { return (static_cast<uint64_t>(hash) << 32) | static_cast<uint32_t>(id); }

inline uint32_t Fnv1a(const void* bytes, int64_t length) {
  uint32_t h = 0x811C9DC5u;
  const auto* b = static_cast<const uint8_t*>(bytes);
  for (int64_t i = 0; i < length; ++i) {
    h ^= b[i];
    h *= 16777619u;
  }
  return h;
}

inline uint64_t Load64(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

inline uint64_t Load32(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// A multiply carries differences only upwards; the shift brings the high half back down so that
// the next step spreads it as well.
inline uint64_t Mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 32);
}

// The slot hash reads eight bytes a step: names are hashed once per
// occurrence in every source, and a byte-wise hash is a chain of multiplies
// as long as the name. The hash only places entries in the slot table, so
// it never shows outside the interner.
inline uint32_t HashBytes(const void* bytes, int64_t length) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  // The length seeds the hash because the words read below can agree for different texts: "a",
  // "aa" and "aaa" all load 0x616161.
  uint64_t h = static_cast<uint64_t>(length) * 0xC2B2AE3D27D4EB4Full;
  if (length >= 8) {
    int64_t i = 0;
    // The strict bound leaves the last word to the read after the loop: 16 bytes are read at 0 and
    // 8, 11 bytes at 0 and 3.
    for (; i + 8 < length; i += 8) h = Mix(h, Load64(b + i));
    // The last eight bytes, overlapping the step before when the length is
    // not a multiple of eight.
    h = Mix(h, Load64(b + length - 8));
  } else if (length >= 4) {
    h = Mix(h, Load32(b) | (Load32(b + length - 4) << 32));
  } else if (length > 0) {
    // For one to three bytes, the first, middle and last positions cover the whole text: length 2
    // reads bytes 0, 1 and 1.
    h = Mix(h, static_cast<uint64_t>(b[0]) | (static_cast<uint64_t>(b[length / 2]) << 8) |
                   (static_cast<uint64_t>(b[length - 1]) << 16));
  }
  h *= 0xFF51AFD7ED558CCDull;
  return static_cast<uint32_t>(h ^ (h >> 29));
}


// Names are short: comparing them in line beats a call to memcmp.
inline bool SameBytes(const char* a, const char* b, int64_t length) {
  // One length serves both texts, so the caller must have matched the lengths already.
  if (length > 32) return std::memcmp(a, b, static_cast<size_t>(length)) == 0;
  const auto* x = reinterpret_cast<const uint8_t*>(a);
  const auto* y = reinterpret_cast<const uint8_t*>(b);
  if (length >= 8) {
    for (int64_t i = 0; i + 8 < length; i += 8)
      if (Load64(x + i) != Load64(y + i)) return false;
    return Load64(x + length - 8) == Load64(y + length - 8);
  }
  if (length >= 4) return Load32(x) == Load32(y) && Load32(x + length - 4) == Load32(y + length - 4);
  for (int64_t i = 0; i < length; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

}  // namespace

uint32_t Fnv1a32(const void* bytes, int64_t length) { return Fnv1a(bytes, length); }

void InitStringInterner(StringInterner& in) {
  in.entries.clear();
  in.words.clear();
  // The caches must go with the entries, or a stale hit would return an id whose entry no longer
  // exists.
  in.pairs.clear();
  in.capitals.clear();
  in.used = 0;
  InternerRehash(in, kInternerInitialSlots);
}

// Places the entries again by their stored hashes, so ids stay and no text is compared. The slot
// count must be a power of two for the mask to work, and above the entry count, or the search for
// an empty slot would not end.
void InternerRehash(StringInterner& in, int32_t slotCount) {
  // Every new name reads one slot at random: on a large table the page
  // walk of that read costs more than the read itself, so its pages are
  // huge before they are first written.
  std::vector<uint64_t> slots;
  slots.reserve(static_cast<size_t>(slotCount));
  vx::AdviseHugePages(slots.data(), slots.capacity() * sizeof(uint64_t));
  slots.resize(static_cast<size_t>(slotCount), 0);
  in.mask = slotCount - 1;
  for (size_t i = 0; i < in.entries.size(); ++i) {
    uint32_t idx = in.entries[i].hash & static_cast<uint32_t>(in.mask);
    while (slots[idx] != 0) idx = (idx + 1) & static_cast<uint32_t>(in.mask);
    slots[idx] = SlotOf(in.entries[i].hash, static_cast<int32_t>(i + 1));
  }
  in.slots.swap(slots);
}

namespace {

// The hash must be the one HashBytes gives for these bytes; with another, a text already present
// would be missed and get a second id.
int32_t InternBytesHashed(StringInterner& in, const char* bytes, int64_t length, uint32_t hash) {
  if (in.slots.empty()) InitStringInterner(in);
  uint32_t idx = hash & static_cast<uint32_t>(in.mask);
  for (;;) {
    const uint64_t slot = in.slots[idx];
    if (slot == 0) break;
    if (static_cast<uint32_t>(slot >> 32) == hash) {
      const int32_t id = static_cast<int32_t>(slot & 0xffffffffu);
      const InternEntry& e = in.entries[static_cast<size_t>(id - 1)];
      // Equal hashes do not prove equal texts, so length and bytes decide; on a mismatch the probe
      // goes on.
      if (e.length == length && SameBytes(e.text, bytes, length)) return id;
    }
    idx = (idx + 1) & static_cast<uint32_t>(in.mask);
  }
  char* copy = static_cast<char*>(ArenaAllocBytes(in.arena, length + 1));
  // Names are short: two overlapping word copies beat a call to memcpy.
  if (length >= 8 && length <= 16) {
    std::memcpy(copy, bytes, 8);
    std::memcpy(copy + length - 8, bytes + length - 8, 8);
  } else if (length >= 4 && length < 8) {
    std::memcpy(copy, bytes, 4);
    std::memcpy(copy + length - 4, bytes + length - 4, 4);
  } else if (length > 16) {
    std::memcpy(copy, bytes, static_cast<size_t>(length));
  } else {
    for (int64_t i = 0; i < length; ++i) copy[i] = bytes[i];
  }
  copy[length] = '\0';
  in.entries.push_back(InternEntry{copy, static_cast<int32_t>(length), hash, 0});
  int32_t id = static_cast<int32_t>(in.entries.size());
  const size_t k = static_cast<size_t>(id - 1);
  // Ids arrive one at a time, so at most one word is missing: id 65 has k = 64, the first bit of
  // word 1.
  if ((k >> 6) >= in.capitals.size()) in.capitals.push_back(0);
  for (int64_t i = 0; i < length; ++i)
    if (bytes[i] >= 'A' && bytes[i] <= 'Z') {
      in.capitals[k >> 6] |= uint64_t{1} << (k & 63);
      break;
    }
  // The probe stopped at this empty slot and the table has not changed since, so no second search
  // is needed.
  in.slots[idx] = SlotOf(hash, id);
  ++in.used;
  // Grows above 70 percent full, which also keeps empty slots for probes to end on. With 4096
  // slots the 2868th text triggers it (28680 > 28672), and 4095 * 2 + 2 makes 8192 slots.
  if (static_cast<int64_t>(in.used) * 10 > static_cast<int64_t>(in.mask) * 7 + 7) InternerRehash(in, in.mask * 2 + 2);
  return id;
}

}  // namespace

uint32_t InternHash(const char* bytes, int64_t length) { return HashBytes(bytes, length < 0 ? 0 : length); }

int32_t InternBytes(StringInterner& in, const char* bytes, int64_t length) {
  if (length < 0) length = 0;
  return InternBytesHashed(in, bytes, length, HashBytes(bytes, length));
}

int32_t InternShortHashed(StringInterner& in, uint64_t low, uint64_t high, int32_t length, const char* bytes,
                          uint32_t hash) {
  if (length >= 1 && length <= 8) {
    // Real ids are nonzero, so 0 can stand for a miss.
    if (const int32_t cached = InternWordCached(in, low, length)) return cached;
    const int32_t id = InternBytesHashed(in, bytes, length, hash);
    if (in.words.empty()) in.words.resize(static_cast<size_t>(kInternWordSlots));
    // Replaces whatever text shared this slot; the displaced one is still found through the table,
    // under the same id.
    in.words[InternWordSlotIndex(low, length)] = InternWordSlot{low, length, id};
    return id;
  }
  if (length >= 9 && length <= 16) {
    if (const int32_t cached = InternPairCached(in, low, high, length)) return cached;
    const int32_t id = InternBytesHashed(in, bytes, length, hash);
    if (in.pairs.empty()) in.pairs.resize(static_cast<size_t>(kInternPairSlots));
    in.pairs[InternPairSlotIndex(low, high, length)] = InternPairSlot{low, high, length, id};
    return id;
  }
  return InternBytesHashed(in, bytes, length < 0 ? 0 : length, hash);
}

int32_t InternWordSlow(StringInterner& in, uint64_t word, int32_t length, const char* bytes) {
  if (length < 1 || length > 8) return InternBytes(in, bytes, length);
  return InternShortHashed(in, word, 0, length, bytes, HashBytes(bytes, length));
}

int32_t InternPairSlow(StringInterner& in, uint64_t low, uint64_t high, int32_t length, const char* bytes) {
  if (length < 9 || length > 16) return InternBytes(in, bytes, length);
  return InternShortHashed(in, low, high, length, bytes, HashBytes(bytes, length));
}

std::string InternedText(const StringInterner& in, int32_t id) { return std::string(InternedView(in, id)); }

// Stores the id itself when the text has no capitals, so that 0 keeps meaning "not computed". If
// "Foo" is id 7 and "foo" is new as id 9, entry 7 keeps 9 and later calls skip the lowering.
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
  // Doubling at least keeps many small requests from copying the array each time: with 100 entries
  // in a full array, asking for one more reserves 200, not 101.
  in.entries.reserve(std::max(want, 2 * in.entries.capacity()));
  vx::AdviseHugePages(in.entries.data() + in.entries.size(),
                      (in.entries.capacity() - in.entries.size()) * sizeof(InternEntry));
}

int32_t InternedCount(const StringInterner& in) { return static_cast<int32_t>(in.entries.size()); }
int64_t InternedBytes(const StringInterner& in) { return in.arena.handedOut; }

// Clearing alone would keep the vectors' capacity, hence the shrink requests. With no slots left,
// the next intern sets the tables up again and ids restart at 1.
void FreeStringInterner(StringInterner& in) {
  in.slots.clear();
  in.slots.shrink_to_fit();
  in.entries.clear();
  in.entries.shrink_to_fit();
  in.words.clear();
  in.words.shrink_to_fit();
  in.pairs.clear();
  in.pairs.shrink_to_fit();
  in.capitals.clear();
  in.capitals.shrink_to_fit();
  in.mask = 0;
  in.used = 0;
  FreeArena(in.arena);
}

}  // namespace vexa
