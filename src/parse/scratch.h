// Scratch lists of the parser: the node lists a parse step collects before
// a node builder copies them into the tree (block statements, arguments,
// parameters, declared items). They come from a per-thread pool of vectors
// that keep their capacity, so collecting a list allocates nothing once the
// pool has grown to the nesting depth of the unit. Not for use outside
// src/parse.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vexa {

struct ScratchPool {
  std::vector<std::unique_ptr<std::vector<int32_t>>> lists;
  size_t used = 0;
};

inline ScratchPool& ThreadScratchPool() {
  thread_local ScratchPool pool;
  return pool;
}

// An empty list for the lifetime of the object. Lists are taken and given
// back in stack order, as locals are.
struct ScratchList {
  std::vector<int32_t>& list;
  ScratchList() : list(Take()) {}
  ~ScratchList() { --ThreadScratchPool().used; }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

 private:
  // The pool grows in a call of its own: in line, its allocation made every
  // take save and restore six registers.
  [[gnu::noinline]] static void Grow(ScratchPool& pool) {
    pool.lists.push_back(std::make_unique<std::vector<int32_t>>());
  }
  static std::vector<int32_t>& Take() {
    ScratchPool& pool = ThreadScratchPool();
    if (pool.used == pool.lists.size()) [[unlikely]]
      Grow(pool);
    std::vector<int32_t>& v = *pool.lists[pool.used++];
    v.clear();
    return v;
  }
};

}  // namespace vexa
