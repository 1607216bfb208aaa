// Result and Optional: the value-or-failure types every module returns.
// Misusing one (asking a failed Result for its value, and so on) is a
// programming error and stops the program with a panic naming the caller.
#pragma once

#include <source_location>
#include <string>
#include <utility>
#include <variant>

namespace vx {

// Prints "<file>:<line>: panic: <text>" to standard error and aborts.
[[noreturn]] void Panic(const char* text, std::source_location where = std::source_location::current());

inline constexpr const char* kPanicFailedResult = "Value( ) of a failed Result";
inline constexpr const char* kPanicEmptyOptional = "Value( ) of an empty Optional";
inline constexpr const char* kPanicNotFailed = "Failure( ) of a Result that did not fail";

// Wraps a failure text so that Result<T> can be built from it unambiguously.
template <class Text = std::u16string>
struct Failed {
  Text text;
};
Failed(std::u16string) -> Failed<std::u16string>;
Failed(std::string) -> Failed<std::string>;
Failed(const char16_t*) -> Failed<std::u16string>;
Failed(const char*) -> Failed<std::string>;

// A value or a failure text. The IDE's failure texts are UTF-16; the compiler
// side uses Result<T, std::string> with UTF-8 texts.
template <class T, class Text = std::u16string>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  template <class U>
  Result(Failed<U> f) : state_(std::in_place_index<1>, Text(std::move(f.text))) {}

  bool Ok() const { return state_.index() == 0; }
  bool IsFailed() const { return state_.index() == 1; }
  explicit operator bool() const { return Ok(); }

  T& Value(std::source_location where = std::source_location::current()) & {
    if (!Ok()) Panic(kPanicFailedResult, where);
    return std::get<0>(state_);
  }
  const T& Value(std::source_location where = std::source_location::current()) const& {
    if (!Ok()) Panic(kPanicFailedResult, where);
    return std::get<0>(state_);
  }
  T&& Value(std::source_location where = std::source_location::current()) && {
    if (!Ok()) Panic(kPanicFailedResult, where);
    return std::get<0>(std::move(state_));
  }
  const Text& Failure(std::source_location where = std::source_location::current()) const {
    if (Ok()) Panic(kPanicNotFailed, where);
    return std::get<1>(state_);
  }
  // The value, or `fallback` when the operation failed.
  T ValueOr(T fallback) const& { return Ok() ? std::get<0>(state_) : std::move(fallback); }

 private:
  std::variant<T, Text> state_;
};

// Success without a value.
struct Unit {};

template <class Text>
class [[nodiscard]] Result<void, Text> {
 public:
  Result() = default;
  template <class U>
  Result(Failed<U> f) : failed_(true), text_(std::move(f.text)) {}

  bool Ok() const { return !failed_; }
  bool IsFailed() const { return failed_; }
  explicit operator bool() const { return Ok(); }
  const Text& Failure(std::source_location where = std::source_location::current()) const {
    if (!failed_) Panic(kPanicNotFailed, where);
    return text_;
  }

 private:
  bool failed_ = false;
  Text text_;
};

// A value or nothing.
template <class T>
class Optional {
 public:
  Optional() = default;
  Optional(T value) : has_(true), value_(std::move(value)) {}

  bool HasValue() const { return has_; }
  explicit operator bool() const { return has_; }
  T& Value(std::source_location where = std::source_location::current()) {
    if (!has_) Panic(kPanicEmptyOptional, where);
    return value_;
  }
  const T& Value(std::source_location where = std::source_location::current()) const {
    if (!has_) Panic(kPanicEmptyOptional, where);
    return value_;
  }
  T ValueOr(T fallback) const { return has_ ? value_ : std::move(fallback); }
  void Reset() { has_ = false; value_ = T(); }

 private:
  bool has_ = false;
  T value_{};
};

}  // namespace vx
