// The C forms of what the toolkit's C interface (vxcapi/, written by
// vxcapi_gen) bridges beyond the registry: the toolkit functions generated
// code calls that the registry does not hold, the callbacks of the
// controls' callback setters, and the records those callbacks take. The
// registry gives its functions' forms itself (vxCatalogApi.h); these are the
// rest, so the generator reads no toolkit header.
//
// A function's or callback's C form is derived from the toolkit function's
// real type (CFunctionOf and CCallbackOf below, the counterparts of VX_API):
// a function's row names only what the type cannot say, the names of the
// parameters and their defaults; a callback's form is taken by its event's
// row, which names the parameters (VX_SETTER, EventRow in vxCatalogData.h).
// A type that has no C form fails the rows' build.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "vxControls/vxCatalog/vxCatalogApi.h"

struct VX_VALUE;
struct VX_HOST;

// A parameter or result in C: its C type, how the shim passes it to the
// toolkit ("widget", "font", "bool", "int", "float", "double", "text" for
// UTF-16, "utf8", "ptr", "out" and "outbool" for a getter's out parameters,
// "rect", "record" for another record the toolkit fills (a time), "date"
// for a date or time record by value; "none" for no result),
// the toolkit's C++ type as the shim spells it, and whether it is a record
// or date a callback takes by pointer. With a parameter, the toolkit's name
// for it and its default, a number, truth value or 0 for null (empty: none).
struct CParamRow {
  std::string_view type{}, kind{}, cpp{};
  bool byPointer = false;
  std::string_view name{}, defaultValue{};
  std::string_view vexa{};  // a callback's: "byval int32", "byref const ustring" ...
};

// A parameter's name as a row gives it, with its default.
struct CName {
  constexpr CName(const char* n) : name(n) {}
  constexpr CName(const char* n, const char* d) : name(n), defaultValue(d) {}
  std::string_view name{}, defaultValue{};
};

// A toolkit function the shim calls directly: its C result and its
// parameters after the widget, which every one takes first.
struct CFunctionRow {
  std::string_view name{};
  CParamRow result{};
  int32_t count = 0;
  CParamRow param[kApiMaxArgs]{};
  std::span<const CParamRow> params() const { return {param, static_cast<size_t>(count)}; }
};

// A field of a record a callback takes, in its C type: a text is a
// VXUSTRING, and a record with one is copied field by field for each call.
struct CFieldRow {
  std::string_view type{}, name{};
};

struct CRecordRow {
  std::string_view name{};
  std::span<const CFieldRow> fields{};
};

// The callback a callback setter takes, as its C typedef has it: the
// result, the parameters, and the record it takes, when it takes only a
// pointer to one (its widget names the control). The event's row names the
// setter and the parameters (VX_SETTER, EventRow).
struct CCallbackRow {
  CParamRow result{};
  int32_t count = 0;
  CParamRow param[kApiMaxArgs]{};
  std::string_view record{};
  std::span<const CParamRow> params() const { return {param, static_cast<size_t>(count)}; }
};

extern const CFunctionRow kCFunctionRows[];
extern const int32_t kCFunctionRowCount;
extern const CRecordRow kCRecordRows[];
extern const int32_t kCRecordRowCount;

namespace vxcatalog_detail {

// The C name of a record a callback takes by pointer: each record row's
// type names itself (VX_C_RECORD below); other types have none.
template <class T>
struct CRecordName {
  static constexpr std::string_view value{}, pointer{}, vexa{};
};

// The fixed-width name of an integer or floating-point type, in C and C++
// alike; empty for any other (a width C has no name for fails the rows).
template <class U>
constexpr std::string_view ScalarName() {
  if constexpr (std::is_same_v<U, int8_t>) return "int8_t";
  else if constexpr (std::is_same_v<U, uint8_t>) return "uint8_t";
  else if constexpr (std::is_same_v<U, int16_t>) return "int16_t";
  else if constexpr (std::is_same_v<U, uint16_t>) return "uint16_t";
  else if constexpr (std::is_same_v<U, int32_t>) return "int32_t";
  else if constexpr (std::is_same_v<U, uint32_t>) return "uint32_t";
  else if constexpr (std::is_same_v<U, int64_t>) return "int64_t";
  else if constexpr (std::is_same_v<U, uint64_t>) return "uint64_t";
  else if constexpr (std::is_same_v<U, float>) return "float";
  else if constexpr (std::is_same_v<U, double>) return "double";
  else return {};
}

template <class T>
constexpr bool kNoCForm = false;

// The C form of a toolkit function's parameter after the widget.
template <class T>
constexpr CParamRow FunctionParamForm() {
  using U = std::remove_cvref_t<T>;
  constexpr ApiKind kind = KindOf<T>();
  if constexpr (kind == API_BOOL) return {"VXBOOL", "bool", "bool"};
  else if constexpr ((kind == API_INT32 || kind == API_INT64) && !std::is_enum_v<U>) {
    static_assert(!ScalarName<U>().empty(), "an integer of a width C has no name for");
    // A narrower integer crosses as int32_t, as the registry's numbers do:
    // every value fits, and one passed in takes the low bits.
    if constexpr (sizeof(U) < 4) return {"int32_t", "int", ScalarName<U>()};
    else return {ScalarName<U>(), "int", ScalarName<U>()};
  } else if constexpr (kind == API_FLOAT) return {"float", "float", "float"};
  else if constexpr (kind == API_DOUBLE) return {"double", "double", "double"};
  else if constexpr (std::is_same_v<T, const std::u16string&>) return {"const VXSTRING*", "text", "const std::u16string&"};
  else if constexpr (std::is_same_v<T, std::u16string_view>) return {"const VXSTRING*", "text", "std::u16string_view"};
  else if constexpr (std::is_same_v<T, const std::string&>) return {"const VXSTRING*", "utf8", "const std::string&"};
  else if constexpr (std::is_same_v<T, const char*>) return {"const VXSTRING*", "utf8", "const char*"};
  else if constexpr (kind == API_WIDGET && std::is_same_v<T, VX_WIDGET*>) return {"VX_WIDGET*", "widget", "::VX_WIDGET*"};
  else if constexpr (kind == API_FONT && std::is_same_v<T, TTF_Font*>) return {"TTF_Font*", "font", "::TTF_Font*"};
  else if constexpr (std::is_same_v<T, VXRECT*>) return {"VXRECT*", "rect", "::VXRECT*"};
  else if constexpr (std::is_same_v<T, VXDATE>) return {"VXDATE", "date", "::VXDATE"};
  else if constexpr (std::is_same_v<T, VXTIME>) return {"VXTIME", "date", "::VXTIME"};
  else if constexpr (std::is_same_v<T, VXDATETIME>) return {"VXDATETIME", "date", "::VXDATETIME"};
  // A time the toolkit fills through a pointer: the record is laid out alike
  // on both sides.
  else if constexpr (std::is_same_v<T, VXTIME*>) return {"VXTIME*", "record", "::VXTIME*"};
  else if constexpr (std::is_same_v<T, void*>) return {"void*", "ptr", "void*"};
  else if constexpr (std::is_same_v<T, bool*>) return {"VXBOOL*", "outbool", "bool*"};
  else if constexpr (std::is_same_v<T, int32_t*>) return {"int32_t*", "out", "int32_t*"};
  else if constexpr (std::is_same_v<T, int64_t*>) return {"int64_t*", "out", "int64_t*"};
  else if constexpr (std::is_same_v<T, double*>) return {"double*", "out", "double*"};
  else static_assert(kNoCForm<T>, "a toolkit parameter with no C form");
}

// The C form of a toolkit function's result.
template <class R>
constexpr CParamRow FunctionResultForm() {
  if constexpr (std::is_void_v<R>) return {"void", "none", "void"};
  else if constexpr (std::is_same_v<R, std::u16string>) return {"VXSTRING*", "text", "std::u16string"};
  else if constexpr (std::is_same_v<R, std::string>) return {"VXSTRING*", "utf8", "std::string"};
  else return FunctionParamForm<R>();
}

// The C form of a callback's parameter, as the event bridges hand it to the
// program: a text as a ustring, a truth value or number the handler may
// change by pointer, a date or time record by pointer.
// A callback's parameter or result: its C type, its form in vexa and
// whether C takes it as a record or date by pointer.
constexpr CParamRow CallbackForm(std::string_view c, std::string_view vexa, bool byPointer = false) {
  CParamRow p{c};
  p.vexa = vexa;
  p.byPointer = byPointer;
  return p;
}

// The C form of a callback's parameter, as the event bridges hand it to the
// program: a text as a ustring, a truth value or number the handler may
// change by pointer, a date or time record by pointer.
template <class T>
constexpr CParamRow CallbackParamForm() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<T, bool&>) return CallbackForm("VXBOOL*", "byref boolean");
  else if constexpr (std::is_same_v<T, int32_t&> || std::is_same_v<T, int32_t*>) return CallbackForm("int32_t*", "byref int32");
  else if constexpr (std::is_same_v<T, std::u16string&>) return CallbackForm("VXUSTRING*", "byref ustring");
  else if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view>)
    return CallbackForm("VXUSTRING*", "byref const ustring");
  else if constexpr (std::is_same_v<U, bool>) return CallbackForm("VXBOOL", "byval boolean");
  else if constexpr (std::is_enum_v<U> || std::is_same_v<U, int32_t>) return CallbackForm("int32_t", "byval int32");
  else if constexpr (std::is_same_v<U, int64_t>) return CallbackForm("int64_t", "byval integer");
  else if constexpr (std::is_same_v<U, uint64_t>) return CallbackForm("uint64_t", "byval ulongint");
  else if constexpr (std::is_same_v<U, uint32_t>) return CallbackForm("uint32_t", "byval uint32");
  else if constexpr (std::is_same_v<U, uint8_t>) return CallbackForm("uint8_t", "byval uint8");
  else if constexpr (std::is_same_v<U, float>) return CallbackForm("float", "byval float32");
  else if constexpr (std::is_same_v<U, double>) return CallbackForm("double", "byval float64");
  else if constexpr (std::is_same_v<U, VX_WIDGET*>) return CallbackForm("VX_WIDGET*", "byval VX_WIDGET ptr");
  else if constexpr (std::is_same_v<U, VX_HOST*>) return CallbackForm("VX_HOST*", "byval VX_HOST ptr");
  else if constexpr (std::is_same_v<U, VX_VALUE*>) return CallbackForm("VX_VALUE*", "byref VX_VALUE");
  else if constexpr (std::is_same_v<U, const VXDATE*>) return CallbackForm("const VXDATE*", "byval VXDATE ptr", true);
  else if constexpr (std::is_same_v<U, const VXTIME*>) return CallbackForm("const VXTIME*", "byval VXTIME ptr", true);
  else if constexpr (std::is_same_v<U, const VXDATETIME*>)
    return CallbackForm("const VXDATETIME*", "byval VXDATETIME ptr", true);
  else if constexpr (std::is_same_v<U, VXDATE*>) return CallbackForm("VXDATE*", "byval VXDATE ptr", true);
  else if constexpr (std::is_pointer_v<U> && !CRecordName<std::remove_pointer_t<U>>::value.empty())
    return CallbackForm(CRecordName<std::remove_pointer_t<U>>::pointer, CRecordName<std::remove_pointer_t<U>>::vexa, true);
  else static_assert(kNoCForm<T>, "a callback parameter with no C form");
}

template <class R>
constexpr CParamRow CallbackResultForm() {
  if constexpr (std::is_void_v<R>) return CallbackForm("void", "");
  else if constexpr (std::is_same_v<R, std::u16string>) return CallbackForm("VXUSTRING*", "ustring");
  else if constexpr (std::is_same_v<R, bool>) return CallbackForm("VXBOOL", "boolean");
  else if constexpr (std::is_same_v<R, int32_t>) return CallbackForm("int32_t", "int32");
  else if constexpr (std::is_same_v<R, int64_t>) return CallbackForm("int64_t", "integer");
  else static_assert(kNoCForm<R>, "a callback result with no C form");
}

template <auto Fn>
struct CFunctionOf;

template <class R, class W, class... A, R (*Fn)(W, A...)>
struct CFunctionOf<Fn> {
  static_assert(std::is_same_v<W, VX_WIDGET*>, "a directly called toolkit function takes its widget first");
  template <size_t N>
  static constexpr CFunctionRow Make(std::string_view name, const CName (&names)[N]) {
    static_assert(N == sizeof...(A), "a row names every parameter after the widget");
    CFunctionRow row{name, FunctionResultForm<R>(), static_cast<int32_t>(N), {FunctionParamForm<A>()...}};
    for (size_t k = 0; k < N; ++k) {
      row.param[k].name = names[k].name;
      row.param[k].defaultValue = names[k].defaultValue;
    }
    return row;
  }
  static constexpr CFunctionRow Make(std::string_view name) {
    static_assert(sizeof...(A) == 0, "a row names every parameter after the widget");
    return {name, FunctionResultForm<R>(), 0, {}};
  }
};

template <auto Setter>
struct CCallbackOf;

template <class R, class... A, void (*Setter)(VX_WIDGET*, R (*)(A...))>
struct CCallbackOf<Setter> {
  // A callback that takes a pointer to a record row's record alone.
  static constexpr std::string_view Record() {
    if constexpr (sizeof...(A) == 1 && (std::is_pointer_v<A> && ...))
      return (CRecordName<std::remove_pointer_t<A>>::value, ...);
    else return {};
  }
  static constexpr CCallbackRow Make() {
    return {CallbackResultForm<R>(), static_cast<int32_t>(sizeof...(A)), {CallbackParamForm<A>()...}, Record()};
  }
};

// The callback form of a setter, one object per setter.
template <auto Setter>
inline constexpr CCallbackRow kCallbackOf = CCallbackOf<Setter>::Make();

}  // namespace vxcatalog_detail

// Names a record of the record rows, by which a callback's pointer to it
// is told from other pointers (at namespace scope, before the callbacks).
#define VX_C_RECORD(T)                                            \
  template <>                                                     \
  struct vxcatalog_detail::CRecordName<T> {                       \
    static constexpr std::string_view value = #T, pointer = #T "*", vexa = "byval " #T " ptr"; \
  }
// One row of a directly called toolkit function: its name and the names
// (with defaults, as {"name", "default"}) of its parameters after the widget.
#define VX_CFUNCTION(fn, ...) \
  (vxcatalog_detail::CFunctionOf<&fn>::Make(#fn __VA_OPT__(, {__VA_ARGS__})))
// An event row's callback setter, by name and by the form of its callback
// (in a file that includes vxCatalogToolkit.h).
#define VX_SETTER(setter) .setterApi = u"" #setter, .callback = &vxcatalog_detail::kCallbackOf<&setter>
