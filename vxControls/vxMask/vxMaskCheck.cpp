// Questions and conversions the masked controls ask: empty, complete, valid,
// shown and copied texts, and the stored (ISO or canonical) forms.
#include <algorithm>
#include <charconv>
#include <tuple>

#include "vxControls/vxMask/vxMaskInternal.h"

using namespace vxmask;

namespace {

bool ReadDigits(std::string_view text, size_t at, size_t count, int32_t* out) {
  int32_t n = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || !IsDigit(text[i])) return false;
    n = n * 10 + (text[i] - '0');
  }
  *out = n;
  return true;
}

auto Tuple(const VXMASK_DATETIME& v) { return std::tie(v.Year, v.Month, v.Day, v.Hour, v.Minute, v.Second); }

std::string Pad(int32_t n, size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

bool RequiredFilled(const VXMASK& mask, const std::vector<std::string>& values) {
  for (size_t i = 0; i < mask.Slots.size(); ++i)
    if (mask.Slots[i].Kind != 0 && mask.Slots[i].Required && values[i].empty()) return false;
  return true;
}

}  // namespace

bool vxMask_IsEmpty(const VXMASK& mask, std::string_view display) {
  if (IsSlotKind(mask.Kind)) {
    std::vector<std::string> values;
    vxMask_SplitValues(mask, display, &values);
    return std::all_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); });
  }
  if (mask.Kind == vxMask::VXMASK_NUMERIC) {
    std::string raw;
    return !vxMask_NumExtract(mask, display, 0, 0, &raw, nullptr, nullptr) || !vxMask_HasDigit(raw);
  }
  return display.empty();
}

bool vxMask_IsComplete(const VXMASK& mask, std::string_view display) {
  if (IsSlotKind(mask.Kind)) {
    std::vector<std::string> values;
    vxMask_SplitValues(mask, display, &values);
    return RequiredFilled(mask, values);
  }
  switch (mask.Kind) {
    case vxMask::VXMASK_NUMERIC: {
      std::string raw;
      return vxMask_NumExtract(mask, display, 0, 0, &raw, nullptr, nullptr) && vxMask_HasDigit(raw);
    }
    case vxMask::VXMASK_REGEX:
      return vxMask_RegexMatch && vxMask_RegexMatch(mask.Pattern, display) == 2;
    case 0:
      return !display.empty();
  }
  return false;
}

bool vxMask_Validate(const VXMASK& mask, std::string_view display) {
  if (mask.Kind == 0 || vxMask_IsEmpty(mask, display)) return true;
  switch (mask.Kind) {
    case vxMask::VXMASK_FIXED: {
      std::vector<std::string> values;
      vxMask_SplitValues(mask, display, &values);
      return RequiredFilled(mask, values);
    }
    case vxMask::VXMASK_NUMERIC: {
      double v = 0;
      if (!vxMask_GetNumber(mask, display, &v)) return false;
      return !(mask.HasMinValue && v < mask.MinValue) && !(mask.HasMaxValue && v > mask.MaxValue);
    }
    case vxMask::VXMASK_REGEX:
      return vxMask_RegexMatch && vxMask_RegexMatch(mask.Pattern, display) == 2;
    case vxMask::VXMASK_DATE:
    case vxMask::VXMASK_TIME:
    case vxMask::VXMASK_DATETIME: {
      VXMASK_DATETIME v;
      if (!vxMask_GetDateTime(mask, display, &v)) return false;
      if (mask.Kind == vxMask::VXMASK_TIME) v.Year = v.Month = v.Day = 0;
      if (mask.HasMinDate && Tuple(v) < Tuple(mask.MinDate)) return false;
      if (mask.HasMaxDate && Tuple(v) > Tuple(mask.MaxDate)) return false;
      return true;
    }
  }
  return false;
}

std::string vxMask_ValueOf(const VXMASK& mask, std::string_view display, int32_t format) {
  if (vxMask_IsEmpty(mask, display)) return std::string();
  if (IsSlotKind(mask.Kind)) return vxMask_ValueText(mask, display, format);
  if (mask.Kind == vxMask::VXMASK_NUMERIC) return vxMask_NumCanonical(mask, display);
  return std::string(display);
}

std::string vxMask_DisplayText(const VXMASK& mask, std::string_view display, bool withLiterals) {
  if (vxMask_IsEmpty(mask, display)) return std::string();
  if (IsSlotKind(mask.Kind) && withLiterals) return vxMask_ValueText(mask, display, vxMask::VXMASK_FMT_LITERALS);
  return std::string(display);
}

std::string vxMask_Normalize(const VXMASK& mask, std::string_view text) {
  if (mask.Kind == vxMask::VXMASK_REGEX) return std::string(text);
  std::string empty = vxMask_EmptyText(mask);
  if (text.empty()) return empty;
  std::string shown;
  int32_t caret = 0, reason = 0;
  if (vxMask_Edit(mask, empty, 0, int32_t(empty.size()), text, VXMASK_EDIT_PASTE, &shown, &caret, &reason))
    return shown;
  return empty;
}

int32_t vxMask_FirstEmpty(const VXMASK& mask, std::string_view display) {
  return IsSlotKind(mask.Kind) ? vxMask_FirstEmptyOffset(mask, display) : -1;
}

std::string vxMask_CopyText(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                            int32_t format) {
  int32_t end = std::min(std::max(selStart, selEnd), int32_t(display.size()));
  int32_t start = std::clamp(std::min(selStart, selEnd), 0, std::max(end, 0));
  end = std::max(end, start);
  if (IsSlotKind(mask.Kind)) return vxMask_SelectionText(mask, display, start, end, format);
  return std::string(display.substr(size_t(start), size_t(end - start)));
}

void vxMask_SetPrompt(VXMASK* mask, std::string* display, std::string_view prompt) {
  std::vector<std::string> chars = vxMask_SplitChars(prompt);
  if (!mask || chars.empty()) return;
  if (IsSlotKind(mask->Kind) && display) {
    std::vector<std::string> values;
    vxMask_SplitValues(*mask, *display, &values);
    mask->PromptChar = chars[0];
    *display = vxMask_JoinValues(*mask, values, mask->PromptChar);
    return;
  }
  mask->PromptChar = chars[0];
}

std::string vxMask_StoredText(const VXMASK& mask, std::string_view display, int32_t format) {
  if (vxMask_IsEmpty(mask, display)) return std::string();
  if (IsDateKind(mask.Kind)) {
    VXMASK_DATETIME v;
    if (!vxMask_GetDateTime(mask, display, &v)) return std::string(display);
    std::string date = Pad(v.Year, 4) + "-" + Pad(v.Month, 2) + "-" + Pad(v.Day, 2);
    std::string time = Pad(v.Hour, 2) + ":" + Pad(v.Minute, 2) + ":" + Pad(v.Second, 2);
    if (mask.Kind == vxMask::VXMASK_DATE) return date;
    if (mask.Kind == vxMask::VXMASK_TIME) return time;
    return date + "T" + time;
  }
  return vxMask_ValueOf(mask, display, format);
}

std::string vxMask_FromStoredText(const VXMASK& mask, std::string_view stored) {
  std::string_view text = stored;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  if (text.empty()) return vxMask_EmptyText(mask);
  std::string normalized = vxMask_Normalize(mask, text);
  switch (mask.Kind) {
    case vxMask::VXMASK_NUMERIC: {
      if (!normalized.empty() || text.find_first_of("eE") == std::string_view::npos) return normalized;
      double v = 0;
      std::string_view digits = text.front() == '+' ? text.substr(1) : text;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
      if (ec != std::errc() || end != digits.data() + digits.size()) return normalized;
      // Stored numbers are in the units the field shows (12.5 under 0.0% is 12.5%);
      // formatting multiplies a percent value by 100, so take that back first.
      if (mask.Number.Percent) v /= 100;
      return vxMask_NumberText(mask, v);
    }
    case vxMask::VXMASK_DATE: {
      VXMASK_DATETIME v;
      if (vxMask_ParseIsoDate(text, &v.Year, &v.Month, &v.Day)) return vxMask_DateTimeText(mask, v);
      return normalized;
    }
    case vxMask::VXMASK_TIME: {
      VXMASK_DATETIME v;
      if (vxMask_ParseIsoTime(text, 0, &v.Hour, &v.Minute, &v.Second)) return vxMask_DateTimeText(mask, v);
      return normalized;
    }
    case vxMask::VXMASK_DATETIME: {
      VXMASK_DATETIME v;
      if (!vxMask_ParseIsoDate(text, &v.Year, &v.Month, &v.Day)) return normalized;
      // The character between date and time is not checked: "T" and a space both work.
      if (text.size() <= 10 || !vxMask_ParseIsoTime(text, 11, &v.Hour, &v.Minute, &v.Second))
        v.Hour = v.Minute = v.Second = 0;
      return vxMask_DateTimeText(mask, v);
    }
  }
  return normalized;
}

bool vxMask_ParseIsoDate(std::string_view text, int32_t* year, int32_t* month, int32_t* day) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  int32_t y = 0, m = 0, d = 0;
  if (!ReadDigits(text, 0, 4, &y) || !ReadDigits(text, 5, 2, &m) || !ReadDigits(text, 8, 2, &d)) return false;
  *year = y;
  *month = m;
  *day = d;
  return true;
}

bool vxMask_ParseIsoTime(std::string_view text, int32_t offset, int32_t* hour, int32_t* minute, int32_t* second) {
  if (offset < 0) return false;
  size_t o = size_t(offset);
  if (text.size() < o + 5 || text[o + 2] != ':') return false;
  int32_t h = 0, n = 0, s = 0;
  if (!ReadDigits(text, o, 2, &h) || !ReadDigits(text, o + 3, 2, &n)) return false;
  if (text.size() >= o + 8 && text[o + 5] == ':' && !ReadDigits(text, o + 6, 2, &s)) return false;
  *hour = h;
  *minute = n;
  *second = s;
  return true;
}
