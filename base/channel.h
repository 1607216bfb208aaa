// A bounded thread-safe queue between one sending and one receiving thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace vx {

template <class T>
class Channel {
 public:
  explicit Channel(size_t capacity) : capacity_(capacity) {}

  // Waits while the channel is full.
  void Send(T value) {
    std::unique_lock lock(mutex_);
    notFull_.wait(lock, [&] { return items_.size() < capacity_; });
    items_.push_back(std::move(value));
    notEmpty_.notify_one();
  }
  // Drops the value when the channel is full.
  bool TrySend(T value) {
    std::lock_guard lock(mutex_);
    if (items_.size() >= capacity_) return false;
    items_.push_back(std::move(value));
    notEmpty_.notify_one();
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
    notFull_.notify_one();
    return v;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
    notFull_.notify_all();
  }
  size_t Size() {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

 private:
  size_t capacity_;
  std::mutex mutex_;
  std::condition_variable notEmpty_, notFull_;
  std::deque<T> items_;
};

}  // namespace vx
