// The hooks of the catalogue's records: each converts between designer texts
// and the toolkit's values by the property's value type and calls exactly
// the one toolkit function its record names, through the registry.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCatalog/vxCatalogData.h"
#include "vxControls/vxCatalog/vxCatalogLimits.h"

namespace {

std::u16string Ascii(const char* text) {
  std::u16string out;
  // Going through unsigned char keeps a byte above 127 from being sign-extended into a wrong
  // character.
  for (const char* c = text; *c; ++c) out += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return out;
}

// "&H" hexadecimal, "&O" octal, "&B" binary, "&" alone octal; reading stops
// at the first character that is no digit of the base. Saturates.
uint64_t ReadPrefixed(std::string_view s) {
  // Base 8 from position 1 is the case of a bare "&"; a recognised letter moves the start to 2.
  unsigned base = 8;
  size_t i = 1;
  if (s.size() > 1) {
    char c = s[1];
    if (c == 'H' || c == 'h') base = 16, i = 2;
    else if (c == 'O' || c == 'o') base = 8, i = 2;
    else if (c == 'B' || c == 'b') base = 2, i = 2;
  }
  uint64_t value = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    unsigned digit;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else break;
    // Letters are decoded for every base and rejected here, so "&b102" stops at the 2 and gives 2.
    if (digit >= base) break;
    // Tests before multiplying, because the product would wrap around. Once at the maximum, the
    // value stays there for all further digits.
    if (value > (UINT64_MAX - digit) / base) value = UINT64_MAX;
    else value = value * base + digit;
  }
  return value;
}

std::string_view SkipSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// Fills the fields of v that belong to the type: integers and colours go into both i and d, a
// float into d alone. Types not named here, PROP_NONE included, pass the text on unchanged in s.
void Convert(PropType type, std::u16string_view text, ApiValue* v) {
  if (type == PROP_INT) {
    v->i = ReadDesignerInt(text);
    v->d = static_cast<double>(v->i);
  } else if (type == PROP_FLOAT) {
    v->d = ReadDesignerNumber(text);
  } else if (type == PROP_COLOR) {
    v->i = ReadDesignerColor(text);
    v->d = static_cast<double>(v->i);
  } else if (type == PROP_BOOL) {
    // Only the exact lower-case "true" counts; "True" and "1" give false.
    v->b = text == u"true";
    v->i = v->b ? 1 : 0;
  } else {
    v->s = std::u16string(text);
  }
}

// One item "Name=CONSTANT" of an enum map at a time, with its position.
template <class Visit>
void ForEachEnumItem(std::u16string_view map, Visit visit) {
  int32_t position = 0;
  size_t start = 0;
  // The empty map is ruled out separately because start 0 would pass the first test and yield one
  // empty item. With the <= a trailing comma still yields a last empty item.
  while (start <= map.size() && !map.empty()) {
    size_t comma = map.find(u',', start);
    std::u16string_view item =
        map.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start);
    size_t eq = item.find(u'=');
    std::u16string_view name = item.substr(0, eq);
    std::u16string_view constant = eq == std::u16string_view::npos ? std::u16string_view() : item.substr(eq + 1);
    // An item whose constant is not in the table takes its position as value, counted from 0.
    int32_t value = position;
    for (int32_t k = 0; k < kEnumValueRowCount; ++k)
      if (kEnumValueRows[k].constant == constant) value = kEnumValueRows[k].value;
    // The visitor returns true to end the walk, which is how both enum lookups settle on the first
    // match.
    if (visit(name, value)) return;
    if (comma == std::u16string_view::npos) return;
    start = comma + 1;
    ++position;
  }
}

}  // namespace

// ---- Texts ---------------------------------------------------------------------

double ReadDesignerNumber(std::u16string_view text) {
  std::string utf8 = vx::Utf8FromUtf16(text);
  std::string_view s = SkipSpaces(utf8);
  if (s.empty()) return 0;
  // strtod would read "0x10" as hexadecimal 16, so this case is answered before it is reached.
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return 0;
  if (s[0] == '&') return static_cast<double>(ReadPrefixed(s));
  std::string number(s);
  for (char& c : number) {
    // strtod knows only "e" as exponent letter, so "1.5d3" becomes "1.5e3" and reads as 1500.
    if (c == 'd') c = 'e';
    else if (c == 'D') c = 'E';
  }
  char* end = nullptr;
  double value = std::strtod(number.c_str(), &end);
  // Text after the number is ignored, so "12px" gives 12, and a text with no number at the front
  // gives 0.
  return end == number.c_str() ? 0 : value;
}

int32_t ReadDesignerInt(std::u16string_view text) {
  double rounded = std::nearbyint(ReadDesignerNumber(text));
  // The range is tested before the cast because converting a double that does not fit int32 is
  // undefined. Infinity is caught here too.
  if (std::isnan(rounded) || rounded < -2147483648.0 || rounded >= 2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(rounded);
}

uint32_t ReadDesignerColor(std::u16string_view text) {
  std::string utf8 = vx::Utf8FromUtf16(text);
  std::string_view s = SkipSpaces(utf8);
  if (s.empty()) return 0;
  // The cast keeps the low 32 bits, so "&h1FF000000" gives FF000000, whereas a value that
  // saturated gives FFFFFFFF.
  if (s[0] == '&') return static_cast<uint32_t>(ReadPrefixed(s));
  std::string number(s);
  return static_cast<uint32_t>(std::strtoull(number.c_str(), nullptr, 10));
}

std::u16string FormatDesignerColor(uint32_t argb) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "&h%08X", argb);
  return Ascii(buf);
}

std::u16string FormatDesignerFloat(double value, bool single) {
  if (std::isnan(value)) return u"nan";
  char buf[64];
  // Rounds to single precision first, so the seven digits are those of the float value the control
  // holds.
  if (single) std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(value)));
  else std::snprintf(buf, sizeof buf, "%.16g", value);
  std::u16string out = Ascii(buf);
  if (!out.empty() && out.back() == u'.') out.pop_back();
  return out;
}

// Leaves *value untouched when the name is missing; CreateHook relies on this by storing its
// fallback there beforehand.
bool EnumConstantOf(std::u16string_view map, std::u16string_view name, int32_t* value) {
  bool found = false;
  ForEachEnumItem(map, [&](std::u16string_view item, int32_t constant) {
    if (item != name) return false;
    *value = constant;
    found = true;
    return true;
  });
  return found;
}

std::u16string EnumNameOf(std::u16string_view map, int32_t value) {
  std::u16string name;
  // When several names share a constant the first is returned, so a text set and read back may
  // come back under another name.
  ForEachEnumItem(map, [&](std::u16string_view item, int32_t constant) {
    if (constant != value) return false;
    name = std::u16string(item);
    return true;
  });
  return name;
}

// ---- Hooks ---------------------------------------------------------------------

VX_WIDGET* CreateHook::operator()(VX_WIDGET* parent, int32_t id, std::u16string_view fixedValue) const {
  if (!api) return nullptr;
  // Slot 0 is the parent, 1 the id and 2 the creation-fixed value, which stays at its default for
  // a control without one.
  ApiValue args[kApiMaxArgs];
  args[0].p = parent;
  args[1].i = id;
  if (fixedType == PROP_BOOL) {
    Convert(PROP_BOOL, fixedValue, &args[2]);
  } else if (fixedType == PROP_ENUM) {
    int32_t value = fallback;
    EnumConstantOf(fixedValues, fixedValue, &value);
    args[2].i = value;
  }
  ApiValue result;
  api->invoke(args, &result);
  return static_cast<VX_WIDGET*>(result.p);
}

void GetColorsHook::operator()(VX_WIDGET* widget, uint32_t* out) const {
  if (!api || !out) return;
  ApiValue args[kApiMaxArgs];
  args[0].p = widget;
  args[1].p = out;
  ApiValue result;
  result.p = out;  // for a function that returns its record instead
  api->invoke(args, &result);
}

void ThemeColorsHook::operator()(const VXTHEME_COLORS* theme, uint32_t* out) const {
  if (out) InvokeThemeColors(api, theme, out);
}

void SetAdapterHook::operator()(VX_WIDGET* widget, std::u16string_view text) const {
  if (!api) return;
  ApiValue args[kApiMaxArgs];
  args[0].p = widget;
  if (type == PROP_LIST) {
    // The schema, not the text, sets the number of arguments. For "Left:int,Top:int" the text "4"
    // passes 4 and 0, because a missing item converts as an empty text. Each field sits one slot
    // further on, as slot 0 holds the widget.
    int32_t fields = CountListItems(values);
    for (int32_t i = 0; i < fields && i + 1 < kApiMaxArgs; ++i)
      Convert(PropTypeOf(ListSchemaType(values, i)), ListItemAt(text, i), &args[i + 1]);
  } else if (type == PROP_ENUM) {
    int32_t value = 0;
    // An unknown name leaves the control as it is.
    if (!EnumConstantOf(values, text, &value)) return;
    args[1].i = value;
  } else {
    Convert(type, text, &args[1]);
  }
  // Runs after all conversions, so it works on the final values, list fields included.
  ClampSetterArguments(api->name, args);
  ApiValue result;
  api->invoke(args, &result);
}

std::u16string GetAdapterHook::operator()(VX_WIDGET* widget) const {
  if (!api) return {};
  ApiValue args[kApiMaxArgs];
  args[0].p = widget;
  ApiValue r;
  api->invoke(args, &r);
  // The declared type is the designer's, while r.kind tells what the function returned; an integer
  // result counts as true when it is not zero.
  if (type == PROP_BOOL) return (r.kind == API_BOOL ? r.b : r.i != 0) ? u"true" : u"false";
  if (type == PROP_INT) {
    char buf[32];
    // Only a 64-bit result is printed in full; others are cut to int32 first, so 4294967295 would
    // print as -1.
    if (r.kind == API_INT64) std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(r.i));
    else std::snprintf(buf, sizeof buf, "%d", static_cast<int32_t>(r.i));
    return Ascii(buf);
  }
  // A single-precision result gets 7 digits, since 16 would show 0.1 as 0.1000000014901161.
  if (type == PROP_FLOAT) return FormatDesignerFloat(r.d, r.kind == API_FLOAT);
  if (type == PROP_COLOR) return FormatDesignerColor(static_cast<uint32_t>(r.i));
  if (type == PROP_ENUM) return EnumNameOf(values, static_cast<int32_t>(r.i));
  // Reached by the remaining types, such as texts and lists, whose result is already a string.
  return r.s;
}

void FontAdapterHook::operator()(VX_WIDGET* widget, TTF_Font* font) const {
  if (!api) return;
  ApiValue args[kApiMaxArgs];
  args[0].p = widget;
  args[1].p = font;
  ApiValue result;
  api->invoke(args, &result);
}
