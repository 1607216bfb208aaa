// A growing array whose records never move: elements live in fixed-size
// blocks, and growing adds a block instead of reallocating. The passes hold
// Symbol*, Scope& and tree records across calls that can declare more, so a
// table they point into must keep every address for as long as it lives.
// The interface is the part of std::vector the tables use, by index.
//
// A table of a large unit holds tens of megabytes, and taking each small
// page of that as it is first written costs the kernel more than filling
// it. So once a table's blocks pass kSlabsFromBytes, further blocks are cut
// in order from slabs: allocations of several blocks aligned to, and
// advised for, the system's large pages. A slab's pages are still taken
// only as they are written; a small table never has one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace vexa {

namespace stable_vector_detail {
inline constexpr size_t kSlabAlign = size_t{2} << 20;  // a large page
inline constexpr size_t kSlabsFromBytes = size_t{8} << 20;
inline constexpr size_t kSlabBytes = size_t{8} << 20;
// `bytes` aligned to kSlabAlign, advised for large pages; never null.
void* NewSlab(size_t bytes);
void FreeSlab(void* slab);
}  // namespace stable_vector_detail

template <typename T, int BlockBits = 12>
class StableVector {
 public:
  static constexpr size_t kBlockSize = size_t{1} << BlockBits;
  using value_type = T;
  using size_type = size_t;
  using reference = T&;
  using const_reference = const T&;

  template <bool Const>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;
    using Owner = std::conditional_t<Const, const StableVector*, StableVector*>;

    Iter() = default;
    Iter(Owner owner, size_t index) : owner_(owner), index_(index) {}
    operator Iter<true>() const { return Iter<true>(owner_, index_); }
    reference operator*() const { return (*owner_)[index_]; }
    pointer operator->() const { return &(*owner_)[index_]; }
    reference operator[](difference_type n) const { return (*owner_)[index_ + static_cast<size_t>(n)]; }
    Iter& operator++() { ++index_; return *this; }
    Iter operator++(int) { Iter r = *this; ++index_; return r; }
    Iter& operator--() { --index_; return *this; }
    Iter operator--(int) { Iter r = *this; --index_; return r; }
    Iter& operator+=(difference_type n) { index_ += static_cast<size_t>(n); return *this; }
    Iter& operator-=(difference_type n) { index_ -= static_cast<size_t>(n); return *this; }
    friend Iter operator+(Iter a, difference_type n) { return a += n; }
    friend Iter operator+(difference_type n, Iter a) { return a += n; }
    friend Iter operator-(Iter a, difference_type n) { return a -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const Iter& a, const Iter& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.index_ <=> b.index_; }

   private:
    Owner owner_ = nullptr;
    size_t index_ = 0;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  StableVector() = default;
  StableVector(const StableVector& other) { *this = other; }
  StableVector(StableVector&& other) noexcept { Swap(other); }
  StableVector& operator=(const StableVector& other) {
    if (this == &other) return *this;
    clear();
    reserve(other.size_);
    for (size_t i = 0; i < other.size_; ++i) push_back(other[i]);
    return *this;
  }
  StableVector& operator=(StableVector&& other) noexcept {
    if (this != &other) {
      Release();
      Swap(other);
    }
    return *this;
  }
  ~StableVector() { Release(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return blocks_.size() * kBlockSize; }

  T& operator[](size_t i) { return blocks_[i >> BlockBits][i & (kBlockSize - 1)]; }
  const T& operator[](size_t i) const { return blocks_[i >> BlockBits][i & (kBlockSize - 1)]; }
  T& at(size_t i) {
    if (i >= size_) throw std::out_of_range("StableVector::at");
    return (*this)[i];
  }
  const T& at(size_t i) const {
    if (i >= size_) throw std::out_of_range("StableVector::at");
    return (*this)[i];
  }
  T& front() { return (*this)[0]; }
  const T& front() const { return (*this)[0]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size_); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }

  // Blocks for at least `n` elements; existing ones stay where they are.
  void reserve(size_t n) {
    while (capacity() < n) AddBlock();
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity()) AddBlock();
    T* slot = &(*this)[size_];
    ::new (static_cast<void*>(slot)) T(std::forward<Args>(args)...);
    ++size_;
    return *slot;
  }
  void pop_back() {
    --size_;
    (*this)[size_].~T();
  }
  // Grows with value-initialised elements or drops the last ones.
  void resize(size_t n) {
    while (size_ > n) pop_back();
    reserve(n);
    while (size_ < n) emplace_back();
  }
  // Destroys the elements; the blocks stay for reuse.
  void clear() {
    if constexpr (std::is_trivially_destructible_v<T>) size_ = 0;
    else while (size_ > 0) pop_back();
  }
  // Frees the blocks no element uses.
  void shrink_to_fit() {
    while (!blocks_.empty() && (blocks_.size() - 1) * kBlockSize >= size_) DropLastBlock();
    blocks_.shrink_to_fit();
  }
  void swap(StableVector& other) noexcept { Swap(other); }

 private:
  static constexpr size_t kBlockBytes = sizeof(T) * kBlockSize;
  // Blocks before this one are allocated one by one; from it on, each run
  // of kBlocksPerSlab blocks shares a slab.
  static constexpr size_t kFirstSlabBlock =
      (stable_vector_detail::kSlabsFromBytes + kBlockBytes - 1) / kBlockBytes;
  static constexpr size_t kBlocksPerSlab =
      kBlockBytes < stable_vector_detail::kSlabBytes ? stable_vector_detail::kSlabBytes / kBlockBytes : 1;
  static_assert(alignof(T) <= stable_vector_detail::kSlabAlign);

  static T* NewBlock() { return static_cast<T*>(::operator new(kBlockBytes, std::align_val_t(alignof(T)))); }
  static void FreeBlock(T* block) { ::operator delete(block, std::align_val_t(alignof(T))); }
  void AddBlock() {
    const size_t k = blocks_.size();
    if (k < kFirstSlabBlock) {
      blocks_.push_back(NewBlock());
      return;
    }
    const size_t inSlab = (k - kFirstSlabBlock) % kBlocksPerSlab;
    if (inSlab == 0) {
      // Room in both lists first: once the slab exists, nothing throws.
      blocks_.reserve(k + 1);
      slabs_.reserve(slabs_.size() + 1);
      slabs_.push_back(static_cast<T*>(stable_vector_detail::NewSlab(kBlockBytes * kBlocksPerSlab)));
    }
    blocks_.push_back(slabs_.back() + inSlab * kBlockSize);
  }
  // The last block holds no element.
  void DropLastBlock() {
    const size_t k = blocks_.size() - 1;
    if (k < kFirstSlabBlock) {
      FreeBlock(blocks_.back());
    } else if ((k - kFirstSlabBlock) % kBlocksPerSlab == 0) {
      stable_vector_detail::FreeSlab(slabs_.back());
      slabs_.pop_back();
    }
    blocks_.pop_back();
  }
  void Release() {
    clear();
    while (!blocks_.empty()) DropLastBlock();
    blocks_.shrink_to_fit();
  }
  void Swap(StableVector& other) noexcept {
    blocks_.swap(other.blocks_);
    slabs_.swap(other.slabs_);
    std::swap(size_, other.size_);
  }

  std::vector<T*> blocks_;  // block k holds elements k * kBlockSize ..
  std::vector<T*> slabs_;   // owned, in the order of their blocks
  size_t size_ = 0;
};

// Hands `visit` each record from index `from` to `to`, both included, with
// its index, reading the table block by block: a sweep over a large table
// then finds each block once instead of once per record. A `visit` that
// returns a bool stops the sweep with false; the sweep returns false when
// it was stopped.
template <typename T, int BlockBits, typename Visit>
[[gnu::always_inline]] inline bool ForEachRecord(const StableVector<T, BlockBits>& table, size_t from, size_t to,
                                                 Visit&& visit) {
  constexpr size_t kBlock = StableVector<T, BlockBits>::kBlockSize;
  for (size_t id = from; id <= to;) {
    const T* block = &table[id];
    const size_t blockEnd = (id / kBlock + 1) * kBlock;
    const size_t stop = to + 1 < blockEnd ? to + 1 : blockEnd;
    for (; id < stop; ++id, ++block) {
      if constexpr (std::is_void_v<decltype(visit(id, *block))>) {
        visit(id, *block);
      } else {
        if (!visit(id, *block)) return false;
      }
    }
  }
  return true;
}

}  // namespace vexa
