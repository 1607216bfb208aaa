/*
 * Allocates and frees the aligned slabs behind a large StableVector's later blocks.
 */
#include "src/base/stable_vector.h"

#include "platform/os.h"

namespace vexa::stable_vector_detail {

void* NewSlab(size_t bytes) {
  void* slab = ::operator new(bytes, std::align_val_t(kSlabAlign));
  vx::AdviseHugePages(slab, bytes);
  return slab;
}

// Must pass the same alignment NewSlab allocated with.
void FreeSlab(void* slab) { ::operator delete(slab, std::align_val_t(kSlabAlign)); }

}  // namespace vexa::stable_vector_detail
