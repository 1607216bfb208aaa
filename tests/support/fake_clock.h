// A clock and timers the test drives: while one of these lives, the
// toolkit's clock reads the time it sets and widget timers tick only when it
// advances past their due time, so timed behaviour (tooltips, fades, menus)
// is checked by exact times, however loaded the machine is.
#pragma once

#include <cstdint>
#include <vector>

#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxHostInternal.h"

namespace sdltest {

class FakeClock {
 public:
  explicit FakeClock(int64_t start = 100000) : now_(start) {
    Instance() = this;
    vxhost::SetAddTimerForTests(Add);
    vxHost_SetClockForTests(now_);
  }
  ~FakeClock() {
    vxhost::SetAddTimerForTests(nullptr);
    vxHost_SetClockForTests(-1);
    Instance() = nullptr;
  }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  int64_t Now() const { return now_; }

  // Moves the clock forward one millisecond at a time; each timer that falls
  // due ticks (its event is queued) and `host`'s queue is dispatched.
  void Advance(VX_HOST* host, int64_t ms) {
    for (int64_t i = 0; i < ms; ++i) Step(host);
  }
  // Advances until `done` holds, at most `ms`; true when it came to hold.
  template <class F>
  bool AdvanceUntil(VX_HOST* host, F done, int64_t ms) {
    for (int64_t i = 0; i < ms && !done(); ++i) Step(host);
    return done();
  }

 private:
  struct Timer {
    uint32_t id;
    uint32_t interval;
    uint32_t (*callback)(void*, uint32_t, uint32_t);
    void* data;
    int64_t due;
  };

  // Far above the ids SDL gives its own timers, which a stopped widget timer
  // is removed by.
  static constexpr uint32_t kFirstId = 0x7F000000u;

  static FakeClock*& Instance() {
    static FakeClock* current = nullptr;
    return current;
  }
  static uint32_t Add(uint32_t interval, uint32_t (*callback)(void*, uint32_t, uint32_t), void* data) {
    FakeClock* c = Instance();
    if (!c) return 0;
    const uint32_t id = kFirstId + ++c->nextId_;
    c->timers_.push_back({id, interval, callback, data, c->now_ + interval});
    return id;
  }
  void Step(VX_HOST* host) {
    ++now_;
    vxHost_SetClockForTests(now_);
    bool fired = false;
    for (size_t i = 0; i < timers_.size();) {
      Timer& t = timers_[i];
      if (t.due > now_) {
        ++i;
        continue;
      }
      fired = true;
      const uint32_t next = t.callback(t.data, t.id, t.interval);
      if (next == 0) {
        timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      t.interval = next;
      t.due = now_ + next;
      ++i;
    }
    if (fired) vxHost_PumpEvents(host);
  }

  int64_t now_;
  uint32_t nextId_ = 0;
  std::vector<Timer> timers_;
};

}  // namespace sdltest
