// Event setters of the generated controls: the toolkit's setter takes a C++
// callback type, whose parameters this bridge deduces; its trampoline finds
// the program's procedure by the callback's widget (its first parameter) and
// calls it with the values as C has them, with the runtime's error handler
// taken away as for every call into the program.
#pragma once

#include <type_traits>
#include <unordered_map>

#include "vxcapi/shim.h"

namespace vxcapi {

template <class T>
struct CSide {
  using U = std::remove_cvref_t<T>;
  static_assert(std::is_arithmetic_v<U> || std::is_enum_v<U> || std::is_same_v<U, ::VX_WIDGET*>,
                "a callback parameter C cannot take");
  using type = std::conditional_t<std::is_same_v<U, bool>, capi::VXBOOL,
               std::conditional_t<std::is_same_v<U, ::VX_WIDGET*>, capi::VX_WIDGET*,
               std::conditional_t<std::is_enum_v<U>, int32_t, U>>>;
};
template <>
struct CSide<void> {
  using type = void;
};
template <class T>
using CSideOf = typename CSide<T>::type;

template <class T>
CSideOf<T> ToC(T v) {
  if constexpr (std::is_same_v<std::remove_cvref_t<T>, bool>) return R(v);
  else if constexpr (std::is_same_v<std::remove_cvref_t<T>, ::VX_WIDGET*>) return H(v);
  else if constexpr (std::is_enum_v<std::remove_cvref_t<T>>) return static_cast<int32_t>(v);
  else return v;
}

template <auto Setter>
struct EventBridge;

template <class Result, class First, class... Rest, void (*Setter)(::VX_WIDGET*, Result (*)(First, Rest...))>
struct EventBridge<Setter> {
  static_assert(std::is_same_v<First, ::VX_WIDGET*>, "the callback's first parameter is its widget");
  static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>, "a callback gives nothing or a boolean");
  using CProc = CSideOf<Result> (*)(CSideOf<First>, CSideOf<Rest>...);
  static std::unordered_map<const ::VX_WIDGET*, CProc>& Procs() {
    static std::unordered_map<const ::VX_WIDGET*, CProc> table;
    return table;
  }
  static Result Trampoline(First widget, Rest... rest) {
    auto it = Procs().find(widget);
    if constexpr (std::is_void_v<Result>) {
      if (it == Procs().end()) return;
      ProgramCall guard;
      it->second(ToC(widget), ToC(rest)...);
    } else {
      if (it == Procs().end()) return Result{};
      ProgramCall guard;
      return B(it->second(ToC(widget), ToC(rest)...));
    }
  }
  static void Set(::VX_WIDGET* widget, CProc proc) {
    if (!widget) return;
    if (proc) Procs()[widget] = proc;
    else Procs().erase(widget);
    Setter(widget, proc ? &Trampoline : nullptr);
  }
};

}  // namespace vxcapi
