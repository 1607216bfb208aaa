// Allocators whose addresses never change while a run lasts: the bump
// `Arena` that holds every interned text, and the `StableStore`, a chunked
// array of fixed-size records. Neither reports exhaustion to its caller:
// running out of memory is a fatal stop (see fatal.h).
#pragma once

#include <cstdint>
#include <vector>

namespace vexa {

struct Arena {
  std::vector<uint8_t*> blocks;  // owned, zero-filled when obtained
  uint8_t* cursor = nullptr;     // next free byte of the current block
  int32_t remaining = 0;         // bytes left after cursor
  int64_t reserved = 0;          // bytes of all blocks
  int64_t handedOut = 0;         // bytes asked for (at least 1 each), padding not counted
};

inline constexpr int32_t kArenaBlockSize = 0x10000;

// `size` bytes (at least 1) aligned to `alignment`, a power of two.
void* ArenaAlloc(Arena& arena, int64_t size, int64_t alignment);
// ArenaAlloc(arena, size, 1) for `size` of at least 1, carved in line from
// the current block when it fits: the interner asks this for every new
// text, and only a full block costs the call.
inline void* ArenaAllocBytes(Arena& arena, int64_t size) {
  if (arena.cursor && arena.remaining >= size) {
    uint8_t* result = arena.cursor;
    arena.cursor += size;
    arena.remaining -= static_cast<int32_t>(size);
    arena.handedOut += size;
    return result;
  }
  return ArenaAlloc(arena, size, 1);
}
// Frees every block; the arena can be used again afterwards.
void FreeArena(Arena& arena);

struct StableStore {
  uint8_t** chunks = nullptr;  // owned list of chunk pointers
  int32_t chunkCount = 0;
  int32_t chunkCapacity = 0;
  int32_t count = 0;
  int32_t elementSize = 0;  // set by the owner before the first push
};

inline constexpr int32_t kStableChunkElements = 4096;

void InitStableStore(StableStore& store);
// Appends a copy of `elementSize` bytes at `element`.
void StableStorePush(StableStore& store, const void* element);
// Address of element `index`; no bounds check (callers test against `count`).
inline void* StableStoreAt(StableStore& store, int32_t index) {
  return store.chunks[index / kStableChunkElements] +
         static_cast<int64_t>(index % kStableChunkElements) * store.elementSize;
}
void FreeStableStore(StableStore& store);

}  // namespace vexa
