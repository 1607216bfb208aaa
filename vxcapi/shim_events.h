// Event setters of the generated controls: the toolkit's setter takes a C++
// callback type, whose parameters this bridge deduces; its trampoline finds
// the program's procedure by the callback's widget (its first parameter) and
// calls it with the values as C has them, with the runtime's error handler
// taken away as for every call into the program.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "vxControls/values/values.h"
#include "vxControls/vxCalendar/vxDate.h"
#include "vxControls/vxTimePanel/vxTime.h"
#include "vxcapi/shim.h"

namespace vxcapi {

// A callback's text lent to the program as a ustring descriptor for one
// call; a text the handler assigned (a buffer of the runtime's) is copied
// back into a C++ string the callback takes by reference, and freed.
class LentText {
 public:
  explicit LentText(std::u16string_view text, std::u16string* back = nullptr) : text_(text), back_(back) {
    desc_.data = reinterpret_cast<char*>(text_.data());
    desc_.len = static_cast<int64_t>(text_.size());
    desc_.cap = 0;
  }
  ~LentText() {
    if (desc_.data == reinterpret_cast<char*>(text_.data())) return;
    if (back_) {
      const uint64_t n = static_cast<uint64_t>(desc_.len) & ~(uint64_t{1} << 63);
      back_->assign(desc_.data ? reinterpret_cast<const char16_t*>(desc_.data) : u"", desc_.data ? n : 0);
    }
    std::free(desc_.data);
  }
  LentText(const LentText&) = delete;
  LentText& operator=(const LentText&) = delete;
  operator capi::VXUSTRING*() { return &desc_; }

 private:
  std::u16string text_;
  std::u16string* back_;
  capi::VXUSTRING desc_{};
};

// A value record between the toolkit's form and the C one (whose text the
// caller places): the C record's members read into a toolkit value, and the
// scalar members of a toolkit value into a C record.
inline std::u16string LentUText(const capi::VXUSTRING& s) {
  if (!s.data) return {};
  const uint64_t n = static_cast<uint64_t>(s.len) & ~(uint64_t{1} << 63);
  return std::u16string(reinterpret_cast<const char16_t*>(s.data), static_cast<size_t>(n));
}
inline ::VX_VALUE ValueIn(const capi::VX_VALUE& c) {
  ::VX_VALUE v;
  v.kind = c.kind;
  v.s = LentUText(c.s);
  v.i = c.i;
  v.f = c.f;
  v.b = B(c.b);
  v.d = ::VXDATE{c.d.Year, c.d.Month, c.d.Weekday, c.d.Day};
  v.t = ::VXTIME{c.t.Hour, c.t.Minute, c.t.Second, c.t.Millisecond};
  return v;
}
inline void ScalarsOut(const ::VX_VALUE& v, capi::VX_VALUE* c) {
  c->kind = v.kind;
  c->i = v.i;
  c->f = v.f;
  c->b = R(v.b);
  c->d = capi::VXDATE{v.d.Year, v.d.Month, v.d.Weekday, v.d.Day};
  c->t = capi::VXTIME{v.t.Hour, v.t.Minute, v.t.Second, v.t.Millisecond};
}

// A value a callback points to, lent to the program for one call as C has
// it, its text a buffer of ours (capacity 0); what the program leaves in it
// is copied back, and a text it assigned (the runtime's) freed.
class LentValue {
 public:
  explicit LentValue(::VX_VALUE* v) : v_(v) {
    std::memset(&c_, 0, sizeof c_);
    if (!v) return;
    text_ = v->s;
    ScalarsOut(*v, &c_);
    c_.s = capi::VXUSTRING{reinterpret_cast<char*>(text_.data()), static_cast<int64_t>(text_.size()), 0};
  }
  ~LentValue() {
    if (!v_) return;
    *v_ = ValueIn(c_);
    if (c_.s.data != reinterpret_cast<char*>(text_.data())) std::free(c_.s.data);
  }
  LentValue(const LentValue&) = delete;
  LentValue& operator=(const LentValue&) = delete;
  operator capi::VX_VALUE*() { return v_ ? &c_ : nullptr; }

 private:
  ::VX_VALUE* v_;
  std::u16string text_;
  capi::VX_VALUE c_;
};

template <class T>
constexpr bool IsValueRecord = std::is_same_v<std::remove_cvref_t<T>, ::VX_VALUE*>;

// The date and time records a callback points to, as C has them.
template <class T>
struct DateRecord {
  using type = void;
};
template <>
struct DateRecord<const ::VXDATE*> {
  using type = const capi::VXDATE*;
};
template <>
struct DateRecord<const ::VXTIME*> {
  using type = const capi::VXTIME*;
};
template <>
struct DateRecord<const ::VXDATETIME*> {
  using type = const capi::VXDATETIME*;
};
// A date the handler fills in (a parsed text's).
template <>
struct DateRecord<::VXDATE*> {
  using type = capi::VXDATE*;
};
template <class T>
constexpr bool IsDateRecord = !std::is_void_v<typename DateRecord<std::remove_cvref_t<T>>::type>;

template <class T>
constexpr bool IsText = std::is_same_v<std::remove_cvref_t<T>, std::u16string> ||
                        std::is_same_v<std::remove_cvref_t<T>, std::u16string_view>;

// A truth value or number a handler may change: `bool&`, `int32_t&` and
// `int32_t*` parameters. The program gets a pointer (`byref` in vexa); a
// truth value goes through a VXBOOL of ours, copied back after the call.
template <class T>
constexpr bool IsBoolRef = std::is_same_v<T, bool&>;
template <class T>
constexpr bool IsIntRef = std::is_same_v<T, int32_t&> || std::is_same_v<T, int32_t*>;

class LentBool {
 public:
  explicit LentBool(bool& b) : b_(b), c_(R(b)) {}
  ~LentBool() { b_ = c_ != 0; }
  LentBool(const LentBool&) = delete;
  LentBool& operator=(const LentBool&) = delete;
  operator capi::VXBOOL*() { return &c_; }

 private:
  bool& b_;
  capi::VXBOOL c_;
};

template <class T>
struct CSide {
  using U = std::remove_cvref_t<T>;
  static_assert(std::is_arithmetic_v<U> || std::is_enum_v<U> || std::is_same_v<U, ::VX_WIDGET*> ||
                    std::is_same_v<U, ::VX_HOST*> || IsText<U> || IsDateRecord<U> || IsValueRecord<U> ||
                    IsIntRef<T>,
                "a callback parameter C cannot take");
  static_assert(!std::is_lvalue_reference_v<T> || std::is_const_v<std::remove_reference_t<T>> || IsText<T> ||
                    IsBoolRef<T> || IsIntRef<T>,
                "a callback parameter the handler would change, of a kind C cannot give back");
  using type = std::conditional_t<IsBoolRef<T>, capi::VXBOOL*,
               std::conditional_t<IsIntRef<T>, int32_t*,
               std::conditional_t<IsValueRecord<U>, capi::VX_VALUE*,
               std::conditional_t<IsDateRecord<U>, typename DateRecord<U>::type,
               std::conditional_t<IsText<U>, capi::VXUSTRING*,
               std::conditional_t<std::is_same_v<U, bool>, capi::VXBOOL,
               std::conditional_t<std::is_same_v<U, ::VX_WIDGET*>, capi::VX_WIDGET*,
               std::conditional_t<std::is_same_v<U, ::VX_HOST*>, capi::VX_HOST*,
               std::conditional_t<std::is_enum_v<U>, int32_t, U>>>>>>>>>;
};
template <>
struct CSide<void> {
  using type = void;
};
// A text a handler gives back: the runtime's ustring result.
template <>
struct CSide<std::u16string> {
  using type = capi::VXUSTRING*;
};

// The text of a handler's ustring result, which is released afterwards.
inline std::u16string TakeResult(capi::VXUSTRING* r) {
  if (!r) return {};
  std::u16string text;
  const uint64_t n = static_cast<uint64_t>(r->len) & ~(uint64_t{1} << 63);
  if (r->data) text.assign(reinterpret_cast<const char16_t*>(r->data), static_cast<size_t>(n));
  vx_hStrDelTemp(r);
  return text;
}
template <class T>
using CSideOf = typename CSide<T>::type;

template <class T>
decltype(auto) ToC(T&& v) {
  if constexpr (IsBoolRef<T>) {
    return LentBool(v);
  } else if constexpr (std::is_same_v<T, int32_t&>) {
    return &v;
  } else if constexpr (IsText<T>) {
    // A non-const string reference takes back what the handler assigned.
    if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>> &&
                  std::is_same_v<std::remove_cvref_t<T>, std::u16string>)
      return LentText(v, &v);
    else
      return LentText(v);
  } else if constexpr (IsValueRecord<T>) {
    return LentValue(v);
  } else if constexpr (IsDateRecord<T>) {
    return reinterpret_cast<typename DateRecord<std::remove_cvref_t<T>>::type>(v);
  } else if constexpr (std::is_same_v<std::remove_cvref_t<T>, bool>) return R(v);
  else if constexpr (std::is_same_v<std::remove_cvref_t<T>, ::VX_WIDGET*>) return H(v);
  else if constexpr (std::is_same_v<std::remove_cvref_t<T>, ::VX_HOST*>) return H(v);
  else if constexpr (std::is_enum_v<std::remove_cvref_t<T>>) return static_cast<int32_t>(v);
  else return static_cast<std::remove_cvref_t<T>>(v);
}

// The program's procedure for the widget a callback names: the control's
// own, or, when the toolkit hands the callback a part of the control (a list
// tree's or grid's column header, a scroll panel's content node), the
// control's, the part's parent. `control` becomes the widget found.
template <class Table>
auto FindProc(Table& table, ::VX_WIDGET*& control) {
  if (IsAbandoned(control)) return table.end();
  auto it = table.find(control);
  if (it != table.end() || !control) return it;
  ::VX_WIDGET* parent = ::vxWidget_Parent(control);
  if (!parent) return it;
  auto up = table.find(parent);
  if (up != table.end()) control = parent;
  return up;
}

// Hand-written trampolines: the program's procedure of one callback (named
// by the toolkit's setter), per widget, and its installation, which puts
// the trampoline in the toolkit while the program has a procedure there.
template <auto Setter, class Proc>
std::unordered_map<const ::VX_WIDGET*, Proc>& Handlers() {
  static std::unordered_map<const ::VX_WIDGET*, Proc> table;
  return table;
}
template <auto Setter, class Proc, class Trampoline>
void Install(::VX_WIDGET* widget, Proc proc, Trampoline trampoline) {
  if (!widget) return;
  if (proc) Handlers<Setter, Proc>()[widget] = proc;
  else Handlers<Setter, Proc>().erase(widget);
  Setter(widget, proc ? trampoline : nullptr);
}

template <auto Setter>
struct EventBridge;

template <class Result, class First, class... Rest, void (*Setter)(::VX_WIDGET*, Result (*)(First, Rest...))>
struct EventBridge<Setter> {
  static_assert(std::is_same_v<First, ::VX_WIDGET*>, "the callback's first parameter is its widget");
  static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool> || std::is_same_v<Result, std::u16string> ||
                    std::is_same_v<Result, int32_t> || std::is_same_v<Result, int64_t>,
                "a callback gives nothing, a boolean, a number or a text");
  using CProc = CSideOf<Result> (*)(CSideOf<First>, CSideOf<Rest>...);
  static std::unordered_map<const ::VX_WIDGET*, CProc>& Procs() {
    static std::unordered_map<const ::VX_WIDGET*, CProc> table;
    return table;
  }
  static Result Trampoline(First widget, Rest... rest) {
    auto it = FindProc(Procs(), widget);
    if constexpr (std::is_void_v<Result>) {
      if (it == Procs().end()) return;
      ProgramCall guard;
      it->second(ToC(widget), ToC(static_cast<Rest&&>(rest))...);
    } else {
      if (it == Procs().end()) return Result{};
      ProgramCall guard;
      if constexpr (std::is_same_v<Result, std::u16string>)
        return TakeResult(it->second(ToC(widget), ToC(static_cast<Rest&&>(rest))...));
      else if constexpr (std::is_same_v<Result, bool>)
        return B(it->second(ToC(widget), ToC(static_cast<Rest&&>(rest))...));
      else
        return it->second(ToC(widget), ToC(static_cast<Rest&&>(rest))...);
    }
  }
  static void Set(::VX_WIDGET* widget, CProc proc) {
    if (!widget) return;
    if (proc) Procs()[widget] = proc;
    else Procs().erase(widget);
    Setter(widget, proc ? &Trampoline : nullptr);
  }
};

// Event setters whose callback takes a pointer to a message record alone:
// the record's first field is the widget, by which the trampoline finds the
// program's procedure; the program gets the record as C declares it (the
// same layout, which the generated shim checks field by field).
template <auto Setter, class CInfo, size_t WidgetAt = 0>
struct InfoBridge;

template <class Result, class Info, void (*Setter)(::VX_WIDGET*, Result (*)(Info*)), class CInfo, size_t WidgetAt>
struct InfoBridge<Setter, CInfo, WidgetAt> {
  static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>, "a callback gives nothing or a boolean");
  static_assert(sizeof(CInfo) == sizeof(Info), "the C record has the toolkit's layout");
  using CProc = CSideOf<Result> (*)(CInfo*);
  static std::unordered_map<const ::VX_WIDGET*, CProc>& Procs() {
    static std::unordered_map<const ::VX_WIDGET*, CProc> table;
    return table;
  }
  static Result Trampoline(Info* info) {
    ::VX_WIDGET* widget = nullptr;
    if (info) std::memcpy(&widget, reinterpret_cast<const char*>(info) + WidgetAt, sizeof widget);
    auto it = FindProc(Procs(), widget);
    if (it == Procs().end()) return Result();
    LentPainter lent(PainterIn(*reinterpret_cast<CInfo*>(info)));
    ProgramCall guard;
    if constexpr (std::is_void_v<Result>)
      it->second(reinterpret_cast<CInfo*>(info));
    else
      return B(it->second(reinterpret_cast<CInfo*>(info)));
  }
  static void Set(::VX_WIDGET* widget, CProc proc) {
    if (!widget) return;
    if (proc) Procs()[widget] = proc;
    else Procs().erase(widget);
    Setter(widget, proc ? &Trampoline : nullptr);
  }
};

// A program's procedure that takes its record as an untyped pointer: the
// same call as one taking a pointer to the record, so it is handed on as one.
template <class Proc, class Untyped, class SetFn>
void SetUntyped(::VX_WIDGET* widget, Untyped callback, SetFn set) {
  static_assert(std::is_pointer_v<Untyped> && std::is_pointer_v<Proc>);
  set(widget, reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(callback)));
}

// A record holding text, lent to the program for one call: the generated
// shim gives each such record its copy (RecordCopy<Info>::In and Out), as
// the C record has the texts as ustring descriptors and so not the
// toolkit's layout. A lent text is a descriptor over the toolkit's own
// string (capacity 0); one the handler assigned is the runtime's, copied
// back and freed.
template <class Info>
struct RecordCopy;

inline capi::VXUSTRING LendText(const std::u16string& s) {
  return capi::VXUSTRING{reinterpret_cast<char*>(const_cast<char16_t*>(s.data())), static_cast<int64_t>(s.size()), 0};
}
inline void TakeBackText(capi::VXUSTRING& d, std::u16string& s) {
  if (d.data == reinterpret_cast<const char*>(s.data())) return;
  const uint64_t n = static_cast<uint64_t>(d.len) & ~(uint64_t{1} << 63);
  std::u16string taken(d.data ? reinterpret_cast<const char16_t*>(d.data) : u"", d.data ? static_cast<size_t>(n) : 0);
  std::free(d.data);
  d = capi::VXUSTRING{};
  s = std::move(taken);
}

template <auto Setter, class CInfo, size_t WidgetAt = 0>
struct TextInfoBridge;

template <class Result, class Info, void (*Setter)(::VX_WIDGET*, Result (*)(Info*)), class CInfo, size_t WidgetAt>
struct TextInfoBridge<Setter, CInfo, WidgetAt> {
  static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>, "a callback gives nothing or a boolean");
  using CProc = CSideOf<Result> (*)(CInfo*);
  static std::unordered_map<const ::VX_WIDGET*, CProc>& Procs() {
    static std::unordered_map<const ::VX_WIDGET*, CProc> table;
    return table;
  }
  static Result Trampoline(Info* info) {
    if (!info) return Result();
    ::VX_WIDGET* widget = nullptr;
    std::memcpy(&widget, reinterpret_cast<const char*>(info) + WidgetAt, sizeof widget);
    auto it = FindProc(Procs(), widget);
    if (it == Procs().end()) return Result();
    CInfo c{};
    RecordCopy<Info>::In(*info, c);
    LentPainter lent(PainterIn(c));
    ProgramCall guard;
    if constexpr (std::is_void_v<Result>) {
      it->second(&c);
      RecordCopy<Info>::Out(c, *info);
    } else {
      const bool r = B(it->second(&c));
      RecordCopy<Info>::Out(c, *info);
      return r;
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
