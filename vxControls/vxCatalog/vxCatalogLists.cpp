// List values: a property value of several fields kept as one comma list,
// described by a schema of "name:type" items. There is no quoting; a comma
// always separates, and only blanks (not tabs) are trimmed.
#include <string>

#include "vxControls/vxCatalog/vxCatalog.h"

namespace {

// Narrows the view from both ends without copying, so the result still points into the caller's
// text. A text of blanks only comes back empty.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

// The index-th item untrimmed, or false past the end.
bool RawItem(std::u16string_view text, int32_t index, std::u16string_view* item) {
  // Without this test a negative index would skip the loop below and return the first item.
  if (index < 0) return false;
  size_t start = 0;
  // Steps over one comma for each index. In "a,b", index 1 starts after the comma and index 2
  // fails because no second comma is found. In "a," index 1 succeeds with an empty item, since a
  // start equal to the length is still valid for find and substr.
  for (int32_t n = index; n > 0; --n) {
    size_t comma = text.find(u',', start);
    if (comma == std::u16string_view::npos) return false;
    start = comma + 1;
  }
  size_t end = text.find(u',', start);
  *item = text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
  return true;
}

// The part of a schema item before its first colon: "Width:int" gives "Width". An item without a
// colon has no name and gives an empty view, while ListSchemaType takes that whole item as the
// type.
std::u16string_view FieldName(std::u16string_view schema, int32_t index) {
  std::u16string_view item;
  if (!RawItem(schema, index, &item)) return {};
  item = Trim(item);
  size_t colon = item.find(u':');
  return colon == std::u16string_view::npos ? std::u16string_view() : item.substr(0, colon);
}

// ASCII digits only. Refusing the empty string is what makes FitsField reject a lone "-" or ".",
// whose sign or dot has been removed by then.
bool AllDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool IsHex(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Tests how a value is spelt, not how large the number is. One leading minus is accepted for
// numbers; a plus sign is not.
bool FitsField(PropType type, std::u16string_view v) {
  if (type == PROP_INT) {
    if (!v.empty() && v.front() == u'-') v.remove_prefix(1);
    return AllDigits(v);
  }
  if (type == PROP_FLOAT) {
    if (!v.empty() && v.front() == u'-') v.remove_prefix(1);
    // Drops the first dot and asks for digits in the rest: "-1.5" becomes "15" and passes, as do
    // ".5" and "5.", while "1.2.3" becomes "12.3" and fails. Exponents fail too.
    std::u16string rest(v);
    size_t dot = rest.find(u'.');
    if (dot != std::u16string::npos) rest.erase(dot, 1);
    return AllDigits(rest);
  }
  if (type == PROP_COLOR) {
    // The prefix "&h" plus one to eight hex digits, hence 3 to 10 characters. The length test must
    // come first because v[0] and v[1] are read next.
    if (v.size() < 3 || v.size() > 10) return false;
    if (v[0] != u'&' || (v[1] != u'h' && v[1] != u'H')) return false;
    for (char16_t c : v.substr(2))
      if (!IsHex(c)) return false;
    return true;
  }
  if (type == PROP_BOOL) return v == u"true" || v == u"false";
  // Other types take anything, an empty item included.
  return true;
}

}  // namespace

// Counts commas plus one, except that a blank text has no items: "" gives 0 but "," gives 2 empty
// items.
int32_t CountListItems(std::u16string_view text) {
  if (Trim(text).empty()) return 0;
  int32_t n = 1;
  for (char16_t c : text)
    if (c == u',') ++n;
  return n;
}

// Returns a copy. An empty result means either an empty item or an index out of range, so callers
// that must tell them apart compare with CountListItems first.
std::u16string ListItemAt(std::u16string_view text, int32_t index) {
  std::u16string_view item;
  if (!RawItem(text, index, &item)) return {};
  return std::u16string(Trim(item));
}

std::u16string ListSchemaNames(std::u16string_view schema) {
  std::u16string names;
  int32_t n = CountListItems(schema);
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0) names += u", ";
    names += FieldName(schema, i);
  }
  return names;
}

// Takes the second blank-separated word of each item, so "int Count" gives "Count". An item of one
// word gives that word.
std::u16string ParamListNames(std::u16string_view params) {
  std::u16string names;
  const int32_t n = CountListItems(params);
  for (int32_t i = 0; i < n; ++i) {
    const std::u16string item = ListItemAt(params, i);
    size_t start = item.find(u' ');
    start = start == std::u16string::npos ? 0 : start + 1;
    const size_t end = item.find(u' ', start);
    if (i) names += u", ";
    names += item.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
  }
  return names;
}

// Everything after the first colon, or the whole item when there is none; empty past the end.
std::u16string ListSchemaType(std::u16string_view schema, int32_t index) {
  std::u16string_view item;
  if (!RawItem(schema, index, &item)) return {};
  item = Trim(item);
  size_t colon = item.find(u':');
  return std::u16string(colon == std::u16string_view::npos ? item : item.substr(colon + 1));
}

// An empty result means the value fits; otherwise it is the text of the first failure. For the
// schema "X:int,Y:int", the value "3" gives "needs 2 values: X, Y". Comparing the counts first
// means the loop below reads only items that exist in both lists.
std::u16string CheckListValue(std::u16string_view value, std::u16string_view schema) {
  int32_t n = CountListItems(schema);
  if (CountListItems(value) != n) {
    std::string count = std::to_string(n);
    return u"needs " + std::u16string(count.begin(), count.end()) + u" values: " +
           ListSchemaNames(schema);
  }
  for (int32_t i = 0; i < n; ++i) {
    std::u16string type = ListSchemaType(schema, i);
    if (!FitsField(PropTypeOf(type), ListItemAt(value, i)))
      return u"needs " + type + u" for " + std::u16string(FieldName(schema, i));
  }
  return {};
}

// Rewrites the list with each item trimmed and bare commas between: " 1 , 2 " becomes "1,2". Empty
// items keep their place, so "a,,b" stays three items.
std::u16string CompactList(std::u16string_view text) {
  std::u16string out;
  int32_t n = CountListItems(text);
  for (int32_t i = 0; i < n; ++i) {
    if (i > 0) out += u',';
    out += ListItemAt(text, i);
  }
  return out;
}
