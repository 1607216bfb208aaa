// A bounded thread-safe queue between one sending and one receiving thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace vx {

template <class T>
class Channel {
 public:
  // `maxWeight` bounds what the values waiting hold together, for values
  // that have a size (texts): a count of values alone lets a few thousand
  // long ones take hundreds of megabytes. One value heavier than the bound
  // still passes when none waits.
  explicit Channel(size_t capacity, size_t maxWeight = SIZE_MAX) : capacity_(capacity), maxWeight_(maxWeight) {}

  // Waits while the channel is full.
  void Send(T value) {
    std::unique_lock lock(mutex_);
    const size_t weight = WeightOf(value);
    notFull_.wait(lock, [&] { return HasRoomFor(weight); });
    Push(std::move(value), weight);
  }
  // Drops the value when the channel is full.
  bool TrySend(T value) {
    std::lock_guard lock(mutex_);
    const size_t weight = WeightOf(value);
    if (!HasRoomFor(weight)) return false;
    Push(std::move(value), weight);
    return true;
  }
  std::optional<T> TryReceive() { return Receive(0); }
  // Waits at most `timeoutMs` for a value.
  std::optional<T> Receive(int timeoutMs) {
    std::unique_lock lock(mutex_);
    if (!notEmpty_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !items_.empty(); }))
      return std::nullopt;
    T v = std::move(items_.front());
    items_.pop_front();
    weight_ -= WeightOf(v);
    notFull_.notify_one();
    return v;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
    weight_ = 0;
    notFull_.notify_all();
  }
  size_t Size() {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

 private:
  static size_t WeightOf(const T& value) {
    if constexpr (requires { value.size(); }) return value.size() + 1;
    else return 1;
  }
  bool HasRoomFor(size_t weight) const {
    if (items_.size() >= capacity_) return false;
    return items_.empty() || (weight_ < maxWeight_ && weight <= maxWeight_ - weight_);
  }
  void Push(T value, size_t weight) {
    items_.push_back(std::move(value));
    weight_ += weight;
    notEmpty_.notify_one();
  }

  size_t capacity_;
  size_t maxWeight_;
  size_t weight_ = 0;  // of the values waiting
  std::mutex mutex_;
  std::condition_variable notEmpty_, notFull_;
  std::deque<T> items_;
};

}  // namespace vx
