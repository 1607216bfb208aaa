// A short list of 32-bit words kept in place (see InlineWords).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vexa {

// A list of 32-bit words (node ids, value words) that keeps its first N in
// place and moves to the heap only past them. The lists the passes build on
// the way (a call's parameters and arguments, a runtime call's argument
// words, a concatenation's operands) hold a handful of words, so nearly all
// of them allocate nothing.
template <size_t N>
class InlineWords {
 public:
  InlineWords() = default;
  InlineWords(const InlineWords& other) { Append(other.data_, other.size_); }
  InlineWords& operator=(const InlineWords& other) {
    if (this != &other) {
      size_ = 0;
      Append(other.data_, other.size_);
    }
    return *this;
  }
  ~InlineWords() {
    if (data_ != inline_) delete[] data_;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const int32_t* data() const { return data_; }
  int32_t* data() { return data_; }
  const int32_t* begin() const { return data_; }
  const int32_t* end() const { return data_ + size_; }
  int32_t* begin() { return data_; }
  int32_t* end() { return data_ + size_; }
  int32_t operator[](size_t i) const { return data_[i]; }
  int32_t& operator[](size_t i) { return data_[i]; }
  int32_t back() const { return data_[size_ - 1]; }
  void clear() { size_ = 0; }
  void pop_back() { --size_; }
  void push_back(int32_t word) {
    if (size_ == capacity_) Grow(size_ + 1);
    data_[size_++] = word;
  }
  void Append(const int32_t* words, size_t count) {
    if (size_ + count > capacity_) {
      // Words of this very list are read from where growing moves them.
      const bool own = words >= data_ && words < data_ + size_;
      const size_t at = own ? static_cast<size_t>(words - data_) : 0;
      Grow(size_ + count);
      if (own) words = data_ + at;
    }
    for (size_t i = 0; i < count; ++i) data_[size_ + i] = words[i];
    size_ += count;
  }
  // Appends the words [from, to) (of this list or another).
  void insert(const int32_t* at, const int32_t* from, const int32_t* to) {
    (void)at;  // only appends are asked for
    Append(from, static_cast<size_t>(to - from));
  }

 private:
  void Grow(size_t want) {
    size_t capacity = capacity_ * 2;
    if (capacity < want) capacity = want;
    int32_t* grown = new int32_t[capacity];
    for (size_t i = 0; i < size_; ++i) grown[i] = data_[i];
    if (data_ != inline_) delete[] data_;
    data_ = grown;
    capacity_ = capacity;
  }

  int32_t* data_ = inline_;
  size_t size_ = 0;
  size_t capacity_ = N;
  int32_t inline_[N];
};

}  // namespace vexa
