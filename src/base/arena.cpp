/*
 * Hands out memory that stays in place until the whole arena or store is freed. The arena moves a
 * cursor through zero-filled blocks, and the store copies records into fixed-size chunks reached
 * through a growing list of pointers. Single allocations cannot be given back.
 */
#include "src/base/arena.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "src/base/fatal.h"

namespace vexa {

static uintptr_t Padding(const uint8_t* p, int64_t alignment) {
  uintptr_t a = reinterpret_cast<uintptr_t>(p);
  uintptr_t mask = static_cast<uintptr_t>(alignment) - 1;
  // With alignment 8, an address ending in 3 needs 7 + 1 - 3 = 5 bytes. The mask works for powers
  // of two.
  return (a & mask) ? (mask + 1 - (a & mask)) : 0;
}

void* ArenaAlloc(Arena& arena, int64_t size, int64_t alignment) {
  if (size < 2) size = 1;
  if (alignment < 1) alignment = 1;
  int64_t pad = arena.cursor ? static_cast<int64_t>(Padding(arena.cursor, alignment)) : 0;
  // What is left of the current block is given up when a new one starts.
  if (!arena.cursor || arena.remaining < size + pad) {
    // Padding is at most alignment - 1, so size + alignment fits wherever the block lands.
    int64_t blockSize = size + alignment <= kArenaBlockSize ? kArenaBlockSize : size + alignment;
    auto* block = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(blockSize)));
    if (!block)
      FatalStop(4, "vexa-lang: internal error: out of memory allocating  " + std::to_string(blockSize) + " bytes\n",
                false);
    arena.blocks.push_back(block);
    arena.reserved += blockSize;
    arena.cursor = block;
    arena.remaining = static_cast<int32_t>(blockSize > INT32_MAX ? INT32_MAX : blockSize);
    pad = static_cast<int64_t>(Padding(block, alignment));
  }
  uint8_t* result = arena.cursor + pad;
  arena.cursor = result + size;
  // A block made for one oversized request may be larger than the 32-bit
  // count can hold; what is left of it then counts as nothing.
  int64_t left = static_cast<int64_t>(arena.remaining) - (size + pad);
  arena.remaining = left > 0 ? static_cast<int32_t>(left) : 0;
  arena.handedOut += size;
  return result;
}

// Every pointer handed out by the arena is dead after this.
void FreeArena(Arena& arena) {
  for (uint8_t* b : arena.blocks) std::free(b);
  arena.blocks.clear();
  arena.blocks.shrink_to_fit();
  arena.cursor = nullptr;
  arena.remaining = 0;
  arena.reserved = 0;
  arena.handedOut = 0;
}

// Frees nothing and sets elementSize back to 0, so it belongs before the owner sets the size, and
// not on a store that holds chunks.
void InitStableStore(StableStore& store) { store = StableStore{}; }

void StableStorePush(StableStore& store, const void* element) {
  // True when every chunk is full, as at 0 or 4096 elements.
  if (store.count == store.chunkCount * kStableChunkElements) {
    if (store.chunkCount == store.chunkCapacity) {
      int32_t cap = store.chunkCapacity == 0 ? 16 : store.chunkCapacity * 2;
      // Moves just the list of pointers; the chunks stay, and so do the addresses of their
      // elements.
      auto* list = static_cast<uint8_t**>(std::realloc(store.chunks, sizeof(uint8_t*) * static_cast<size_t>(cap)));
      if (!list) FatalStop(4, "vexa-lang: internal error: out of memory growing a stable store\n", false);
      store.chunks = list;
      store.chunkCapacity = cap;
    }
    auto* chunk = static_cast<uint8_t*>(
        std::calloc(kStableChunkElements, static_cast<size_t>(store.elementSize > 0 ? store.elementSize : 1)));
    if (!chunk) FatalStop(4, "vexa-lang: internal error: out of memory allocating a stable chunk\n", false);
    store.chunks[store.chunkCount++] = chunk;
  }
  std::memcpy(StableStoreAt(store, store.count), element, static_cast<size_t>(store.elementSize));
  ++store.count;
}

// elementSize is kept, so the store can be filled again with records of the same size.
void FreeStableStore(StableStore& store) {
  for (int32_t i = 0; i < store.chunkCount; ++i) std::free(store.chunks[i]);
  std::free(store.chunks);
  store.chunks = nullptr;
  store.chunkCount = 0;
  store.chunkCapacity = 0;
  store.count = 0;
}

}  // namespace vexa
