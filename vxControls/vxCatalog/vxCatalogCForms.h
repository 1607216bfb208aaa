// The C forms of what the toolkit's C interface (vxcapi/, written by
// vxcapi_gen) bridges beyond the registry: the toolkit functions generated
// code calls that the registry does not hold, the callbacks of the
// controls' callback setters, and the records those callbacks take. The
// registry gives its functions' forms itself (vxCatalogApi.h); these are the
// rest, so the generator reads no toolkit header.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A parameter of a toolkit function after the widget, which every one takes
// first: its C type, how the shim passes it to the toolkit ("widget",
// "font", "bool", "int", "float", "double", "text" for UTF-16, "utf8",
// "ptr", "out" and "outbool" for a getter's out parameters, "rect",
// "record" for another record the toolkit fills (a time), laid out alike
// on both sides, "date" for a date or time record by value), the
// toolkit's name for it and its
// default, a number, truth value or 0 for null (empty: none).
struct CParamRow {
  std::string_view type{}, kind{}, name{}, defaultValue{};
};

// A toolkit function the shim calls directly, with its C result and how
// the shim gives it back (a kind as above, or "none"), and its parameters
// after the widget.
struct CFunctionRow {
  std::string_view name{}, result{}, resultKind{};
  std::span<const CParamRow> params{};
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

// The callback a callback setter takes, as its C typedef has it: the result
// and the parameters as written in the header ("/* by pointer */" marks a
// record or date a generated thunk takes as a pointer), and the record it
// takes, when it takes only a pointer to one (its widget names the control).
struct CCallbackRow {
  std::string_view setter{}, result{}, params{}, record{};
};

extern const CFunctionRow kCFunctionRows[];
extern const int32_t kCFunctionRowCount;
extern const CRecordRow kCRecordRows[];
extern const int32_t kCRecordRowCount;
extern const CCallbackRow kCCallbackRows[];
extern const int32_t kCCallbackRowCount;
