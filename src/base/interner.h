// The string interner: every name, keyword, path and literal text of a run
// becomes a dense 32-bit id (1, 2, 3, ... in first-seen order; 0 is "no
// text"). Names compare by id; case-insensitive comparison goes through the
// cached lower-case id. The interner starts empty, so whoever interns first
// decides the first ids (the lexer puts its keywords there).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/arena.h"

namespace vexa {

struct InternEntry {
  const char* text;  // in the arena, followed by a NUL byte; never moves
  int32_t length;
  uint32_t hash;
  int32_t lowerId;  // 0 until InternedLowerId computes it
};

// One slot of the cache of short texts: the text's bytes in the low bytes of
// `word` (zeros above), its length and its id.
struct InternWordSlot {
  uint64_t word = 0;
  int32_t length = 0;
  int32_t id = 0;
};
inline constexpr int32_t kInternWordSlots = 1024;

// The same for texts of nine to sixteen bytes: the first eight in `low`,
// the rest in the low bytes of `high` (zeros above).
struct InternPairSlot {
  uint64_t low = 0;
  uint64_t high = 0;
  int32_t length = 0;
  int32_t id = 0;
};
inline constexpr int32_t kInternPairSlots = 1024;

struct StringInterner {
  Arena arena;
  std::vector<InternEntry> entries;  // id n is element n - 1
  // Power-of-two length; each slot holds an entry's hash in its high half
  // and its id in the low half, so a probe compares hashes without reading
  // the entry. 0 marks an empty slot.
  std::vector<uint64_t> slots;
  int32_t mask = 0;
  int32_t used = 0;
  // Direct-mapped cache of texts of one to eight bytes, filled only with
  // texts already interned: the lexer asks for the same short names over
  // and over, and a hit needs no hashing and probing. It never changes
  // which id a text gets. Empty until the first short text.
  std::vector<InternWordSlot> words;
  // The cache of texts of nine to sixteen bytes, on the same terms.
  std::vector<InternPairSlot> pairs;
  // One bit per id, set when its text holds an ASCII capital: the lexer
  // interns names lower-cased, so nearly every name is its own lower-case
  // form, and this dense table says so without reading the entry.
  std::vector<uint64_t> capitals;
};

inline constexpr int32_t kInternerInitialSlots = 4096;

void InitStringInterner(StringInterner& in);
int32_t InternBytes(StringInterner& in, const char* bytes, int64_t length);
inline int32_t InternName(StringInterner& in, std::string_view text) {
  return InternBytes(in, text.data(), static_cast<int64_t>(text.size()));
}
// The hash that places a text in the slot table: a caller that interns the
// text a little later can compute it now and prefetch the slot it reads,
// so that several names' table misses overlap instead of following each
// other.
uint32_t InternHash(const char* bytes, int64_t length);
inline void InternPrefetch(const StringInterner& in, uint32_t hash) {
  if (!in.slots.empty()) __builtin_prefetch(in.slots.data() + (hash & static_cast<uint32_t>(in.mask)));
}
// InternBytes for a text of 1..16 bytes held as the caches hold it (the
// first eight bytes in `low`, the rest in `high`, zeros above), whose
// InternHash is `hash`: looks in the cache of its length first and puts
// the text there.
int32_t InternShortHashed(StringInterner& in, uint64_t low, uint64_t high, int32_t length, const char* bytes,
                          uint32_t hash);
// InternBytes for a text of 1..8 bytes that `word` also holds (the bytes in
// its low bytes, zeros above): repeated short texts are answered from the
// cache in line.
int32_t InternWordSlow(StringInterner& in, uint64_t word, int32_t length, const char* bytes);
inline size_t InternWordSlotIndex(uint64_t word, int32_t length) {
  return static_cast<size_t>(((word ^ static_cast<uint64_t>(length)) * 0x9E3779B97F4A7C15ull) >> 54);
}
// The id the cache holds for such a text, 0 when it holds none.
inline int32_t InternWordCached(const StringInterner& in, uint64_t word, int32_t length) {
  static_assert(kInternWordSlots == 1024, "the slot index takes ten bits");
  if (!in.words.empty()) {
    const InternWordSlot& s = in.words[InternWordSlotIndex(word, length)];
    if (s.word == word && s.length == length) return s.id;
  }
  return 0;
}
inline int32_t InternWord(StringInterner& in, uint64_t word, int32_t length, const char* bytes) {
  const int32_t id = InternWordCached(in, word, length);
  return id != 0 ? id : InternWordSlow(in, word, length, bytes);
}
// InternBytes for a text of 9..16 bytes held as InternPairSlot holds it:
// repeated longer names are answered from their cache in line too.
int32_t InternPairSlow(StringInterner& in, uint64_t low, uint64_t high, int32_t length, const char* bytes);
inline size_t InternPairSlotIndex(uint64_t low, uint64_t high, int32_t length) {
  const uint64_t mixed = low ^ (high * 0xC2B2AE3D27D4EB4Full) ^ static_cast<uint64_t>(length);
  return static_cast<size_t>((mixed * 0x9E3779B97F4A7C15ull) >> 54);
}
inline int32_t InternPairCached(const StringInterner& in, uint64_t low, uint64_t high, int32_t length) {
  static_assert(kInternPairSlots == 1024, "the slot index takes ten bits");
  if (!in.pairs.empty()) {
    const InternPairSlot& s = in.pairs[InternPairSlotIndex(low, high, length)];
    if (s.low == low && s.high == high && s.length == length) return s.id;
  }
  return 0;
}
inline int32_t InternPair(StringInterner& in, uint64_t low, uint64_t high, int32_t length, const char* bytes) {
  const int32_t id = InternPairCached(in, low, high, length);
  return id != 0 ? id : InternPairSlow(in, low, high, length, bytes);
}
// A copy of the text; "" for id 0.
std::string InternedText(const StringInterner& in, int32_t id);
// The text without copying; valid while the interner lives. Every pass
// reads names through these two, so the common case is inline; an id past
// the table throws, as the entry array's at() does.
inline std::string_view InternedView(const StringInterner& in, int32_t id) {
  if (id <= 0) return {};
  const InternEntry& e = in.entries.at(static_cast<size_t>(id - 1));
  return std::string_view(e.text, static_cast<size_t>(e.length));
}
// Computes and caches the lower-case id on first need.
int32_t InternedLowerIdSlow(StringInterner& in, int32_t id);
inline int32_t InternedLowerId(StringInterner& in, int32_t id) {
  if (id > 0 && static_cast<size_t>(id - 1) < in.entries.size()) {
    const size_t k = static_cast<size_t>(id - 1);
    if (((in.capitals[k >> 6] >> (k & 63)) & 1) == 0) return id;
    const int32_t cached = in.entries[k].lowerId;
    if (cached != 0) return cached;
  }
  return InternedLowerIdSlow(in, id);
}
int32_t InternedCount(const StringInterner& in);
int64_t InternedBytes(const StringInterner& in);
void InternerRehash(StringInterner& in, int32_t slotCount);
// Makes room for `names` more entries without copying the entry array on
// the way (a hint; untouched room costs no memory).
void InternerReserve(StringInterner& in, int64_t names);
// Frees the slot and entry arrays and the arena.
void FreeStringInterner(StringInterner& in);

// 32-bit FNV-1a; a length below 1 gives the offset basis.
uint32_t Fnv1a32(const void* bytes, int64_t length);

}  // namespace vexa
