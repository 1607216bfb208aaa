// The registry through which the catalogue's hooks reach the toolkit: every
// toolkit function that a catalogue record names (create functions, setters,
// getters, colour functions, the list controls' add routines) is registered
// under its own name with a small invoker that unpacks converted values into
// the function's real parameter types. A record whose function is not
// registered stays unbound, so a control's row comes alive as soon as its
// control's table is listed in vxCatalogBindings.cpp.
//
// Values cross the registry as ApiValue: the caller fills the field that its
// value type uses and the invoker takes the one that each parameter needs
// (integers of any width from `i`, floating point from `d`, booleans from
// `b`, texts from `s`, pointers from `p`; a date or time record by value is
// read from the record `p` points to). Arguments past the ones given read
// as zero, false, the empty text, null or the empty record, which is how a
// list with missing items and the few setters with a trailing constant 0
// are served.
//
// Each binding records the kind of every parameter and of its result, so a
// reader (the C-interface generator among them) learns a registered
// function's C form from the registry: widgets, fonts, rectangles, dates and
// times and procedure pointers are kinds of their own, not pointers to be
// told apart by the size of what they point to.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/text.h"

struct VX_WIDGET;
struct TTF_Font;
struct VXRECT;
struct VXDATE;
struct VXTIME;
struct VXDATETIME;
struct VXTHEME_COLORS;

// What a parameter or a result is, as the catalogue's value types see it.
enum ApiKind : uint8_t {
  API_NONE = 0,
  API_BOOL,
  API_INT32,   // any integer of 32 bits or fewer, and enums
  API_INT64,
  API_FLOAT,   // single precision
  API_DOUBLE,
  API_TEXT,    // UTF-16
  API_UTF8,
  API_POINTER,   // a record the function reads or fills (`pointee` gives its size)
  API_RECORD,    // a colour record returned by value
  API_WIDGET,    // VX_WIDGET*
  API_FONT,      // TTF_Font*
  API_RECT,      // a VXRECT by pointer
  API_DATE,      // VXDATE by value
  API_TIME,      // VXTIME by value
  API_DATETIME,  // VXDATETIME by value
  API_CALLBACK,  // a pointer to a procedure
};

inline constexpr int kApiMaxArgs = 12;

struct ApiValue {
  int64_t i = 0;
  double d = 0;
  bool b = false;
  std::u16string s;
  void* p = nullptr;
  std::string utf8;  // scratch for UTF-8 parameters
  ApiKind kind = API_NONE;
};

using ApiInvoker = void (*)(ApiValue* args, ApiValue* result);

struct ApiBinding {
  std::string_view name;
  ApiInvoker invoke;
  int32_t arity;
  ApiKind params[kApiMaxArgs];
  uint32_t pointee[kApiMaxArgs];  // size of the record an API_POINTER parameter points to
  ApiKind result;
  uint32_t resultSize;            // size of a record, date or time returned by value
};

// The binding registered under `name`, or null.
const ApiBinding* FindApiBinding(std::u16string_view name);
const ApiBinding* FindApiBinding(std::string_view name);
// Calls a control's theme colours routine with `theme`, filling `out` (the
// control's colour record), whichever form the routine has: one taking the
// theme and returning the record, or one taking the record to fill first
// and the theme second.
void InvokeThemeColors(const ApiBinding* api, const VXTHEME_COLORS* theme, void* out);
// Every registered binding, for the checks of the tests.
int32_t ApiBindingCount();
const ApiBinding* ApiBindingAt(int32_t index);

namespace vxcatalog_detail {

// The kind of a pointer parameter or result by what it points to.
template <class P>
constexpr ApiKind PointerKind() {
  using Q = std::remove_cv_t<P>;
  if constexpr (std::is_function_v<Q>) return API_CALLBACK;
  else if constexpr (std::is_same_v<Q, VX_WIDGET>) return API_WIDGET;
  else if constexpr (std::is_same_v<Q, TTF_Font>) return API_FONT;
  else if constexpr (std::is_same_v<Q, VXRECT>) return API_RECT;
  else return API_POINTER;
}

template <class T>
constexpr ApiKind KindOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_void_v<U>) return API_NONE;
  else if constexpr (std::is_same_v<U, bool>) return API_BOOL;
  else if constexpr (std::is_enum_v<U>) return sizeof(U) > 4 ? API_INT64 : API_INT32;
  else if constexpr (std::is_integral_v<U>) return sizeof(U) > 4 ? API_INT64 : API_INT32;
  else if constexpr (std::is_same_v<U, float>) return API_FLOAT;
  else if constexpr (std::is_floating_point_v<U>) return API_DOUBLE;
  else if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view> ||
                     std::is_same_v<U, const char16_t*>)
    return API_TEXT;
  else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                     std::is_same_v<U, const char*>)
    return API_UTF8;
  else if constexpr (std::is_same_v<U, VXDATE>) return API_DATE;
  else if constexpr (std::is_same_v<U, VXTIME>) return API_TIME;
  else if constexpr (std::is_same_v<U, VXDATETIME>) return API_DATETIME;
  else if constexpr (std::is_pointer_v<U>) return PointerKind<std::remove_pointer_t<U>>();
  else return API_RECORD;
}

// Whether values of a kind cross as a record copied through `p`.
constexpr bool ByValueRecord(ApiKind kind) {
  return kind == API_RECORD || kind == API_DATE || kind == API_TIME || kind == API_DATETIME;
}

template <class P>
constexpr uint32_t RecordSize() {
  if constexpr (!std::is_class_v<P>) return 0;
  else if constexpr (!requires { sizeof(P); }) return 0;  // an opaque record
  else if constexpr (!std::is_trivially_copyable_v<P>) return 0;
  else return sizeof(P);
}

template <class T>
constexpr uint32_t PointeeSize() {
  using U = std::remove_cvref_t<T>;
  if constexpr (KindOf<U>() == API_POINTER) return RecordSize<std::remove_cv_t<std::remove_pointer_t<U>>>();
  else return 0;
}

// Beyond the single-precision range the value becomes an infinity, as the
// hardware would round it, without the undefined conversion.
inline float NarrowToFloat(double d) {
  if (d > static_cast<double>(std::numeric_limits<float>::max()))
    return std::numeric_limits<float>::infinity();
  if (d < -static_cast<double>(std::numeric_limits<float>::max()))
    return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

template <class T>
decltype(auto) Take(ApiValue& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) return v.b;
  else if constexpr (std::is_enum_v<U>) return static_cast<U>(v.i);
  // Narrower integers take the low bits (an 8-bit alpha of 300 is 44).
  else if constexpr (std::is_integral_v<U>) return static_cast<U>(v.i);
  else if constexpr (std::is_same_v<U, float>) return NarrowToFloat(v.d);
  else if constexpr (std::is_floating_point_v<U>) return static_cast<U>(v.d);
  else if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view>)
    return static_cast<const std::u16string&>(v.s);
  else if constexpr (std::is_same_v<U, const char16_t*>) return v.s.c_str();
  else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
    v.utf8 = vx::Utf8FromUtf16(v.s);
    return static_cast<const std::string&>(v.utf8);
  } else if constexpr (std::is_same_v<U, const char*>) {
    v.utf8 = vx::Utf8FromUtf16(v.s);
    return v.utf8.c_str();
  } else if constexpr (std::is_pointer_v<U> && std::is_function_v<std::remove_pointer_t<U>>) {
    return reinterpret_cast<U>(v.p);
  } else if constexpr (std::is_pointer_v<U>) {
    return static_cast<U>(v.p);
  } else if constexpr (KindOf<U>() == API_DATE || KindOf<U>() == API_TIME || KindOf<U>() == API_DATETIME) {
    return v.p ? *static_cast<const U*>(v.p) : U{};
  } else static_assert(sizeof(U) == 0, "a parameter type the catalogue cannot pass");
}

template <class R>
void Keep(R&& r, ApiValue* out) {
  using U = std::remove_cvref_t<R>;
  constexpr ApiKind kind = KindOf<U>();
  out->kind = kind;
  if constexpr (kind == API_BOOL) {
    out->b = r;
    out->i = r ? 1 : 0;
  } else if constexpr (kind == API_INT32 || kind == API_INT64) {
    out->i = static_cast<int64_t>(r);
    out->d = static_cast<double>(out->i);
  } else if constexpr (kind == API_FLOAT || kind == API_DOUBLE) {
    out->d = static_cast<double>(r);
  } else if constexpr (kind == API_TEXT) {
    out->s = std::u16string(r);
  } else if constexpr (kind == API_UTF8) {
    if constexpr (std::is_pointer_v<U>) out->s = r ? vx::Utf16FromUtf8(r) : std::u16string();
    else out->s = vx::Utf16FromUtf8(r);
  } else if constexpr (kind == API_CALLBACK) {
    out->p = reinterpret_cast<void*>(r);
  } else if constexpr (kind == API_POINTER || kind == API_WIDGET || kind == API_FONT || kind == API_RECT) {
    out->p = const_cast<void*>(static_cast<const void*>(r));
  } else {
    // The caller gives a buffer of resultSize bytes in `p`.
    if (out->p) std::memcpy(out->p, &r, sizeof(U));
  }
}

template <auto Fn>
struct Invoker;

template <class R, class... A, R (*Fn)(A...)>
struct Invoker<Fn> {
  static_assert(sizeof...(A) <= kApiMaxArgs, "too many parameters");
  static void Call(ApiValue* args, ApiValue* result) {
    [&]<size_t... I>(std::index_sequence<I...>) {
      if constexpr (std::is_void_v<R>) {
        Fn(Take<A>(args[I])...);
      } else {
        Keep(Fn(Take<A>(args[I])...), result);
      }
    }(std::index_sequence_for<A...>{});
  }
  static constexpr ApiBinding Make(std::string_view name) {
    ApiBinding b{name, &Call, static_cast<int32_t>(sizeof...(A)), {}, {}, KindOf<R>(), 0};
    int32_t k = 0;
    ((b.params[k] = KindOf<A>(), b.pointee[k] = PointeeSize<A>(), ++k), ...);
    if constexpr (ByValueRecord(KindOf<R>())) b.resultSize = sizeof(R);
    return b;
  }
};

}  // namespace vxcatalog_detail

namespace vxcatalog_detail {

// A function's name as a template argument, so that each function's
// binding is one object, wherever a row names it.
template <size_t N>
struct ApiName {
  char text[N]{};
  constexpr ApiName(const char (&s)[N]) {
    for (size_t k = 0; k < N; ++k) text[k] = s[k];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <auto Fn, ApiName Name>
inline constexpr ApiBinding kApiOf = Invoker<Fn>::Make(Name.view());

}  // namespace vxcatalog_detail

// One registry row: the function under its own name.
#define VX_API(fn) (vxcatalog_detail::Invoker<&fn>::Make(#fn))
// A property row's setter and getter, by name and registered under it (in
// a file that includes the toolkit's declarations, vxCatalogToolkit.h).
#define VX_PROPERTY_SET(fn) .setApi = u"" #fn, .set = &vxcatalog_detail::kApiOf<&fn, #fn>
#define VX_PROPERTY_GET(fn) .getApi = u"" #fn, .get = &vxcatalog_detail::kApiOf<&fn, #fn>
