// Numeric masks: every edit works on the raw number (sign, digits, point)
// read out of the display, which is then formatted again.
#include <algorithm>
#include <charconv>

#include "base/text.h"
#include "vxControls/vxMask/vxMaskInternal.h"

using namespace vxmask;

namespace {

// Integer digits and decimals together never exceed this.
constexpr int32_t kMaxDigits = 15;

// Works from the right, so an inserted comma never shifts the positions still to come: "1234567"
// becomes "1234,567", then "1,234,567". Expects whole digits only, with no sign or point.
void Group(std::string& digits) {
  for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, ',');
}

}  // namespace

// Decides whether a text holds a number at all; "", "-" and "." do not.
bool vxMask_HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

// Reads the display into raw form and maps two display positions to raw ones by noting how much
// output exists when the scan reaches them. With prefix "$", position 6 in "$1,234.50" maps to 4,
// just before the point.
bool vxMask_NumExtract(const VXMASK& mask, std::string_view display, int32_t pos1, int32_t pos2, std::string* raw,
                       int32_t* mapped1, int32_t* mapped2) {
  std::string prefix = vx::Utf8FromUtf16(mask.Number.Prefix);
  std::string suffix = vx::Utf8FromUtf16(mask.Number.Suffix);
  size_t len = display.size();
  // The prefix is skipped only when present in full. Otherwise its characters are judged like the
  // rest, which lets a number without the prefix read too.
  size_t skipPrefix = (!prefix.empty() && display.substr(0, prefix.size()) == prefix) ? prefix.size() : 0;
  size_t skipSuffix = 0;
  // The last condition keeps prefix and suffix from claiming the same characters: if both are "%"
  // and the display is just "%", the prefix takes it.
  if (!suffix.empty() && len >= suffix.size() && display.substr(len - suffix.size()) == suffix &&
      len - suffix.size() >= skipPrefix)
    skipSuffix = suffix.size();
  std::string out;
  int32_t m1 = -1, m2 = -1;
  // Runs one step past the last character so that positions at or beyond the end still get mapped.
  // A position inside the prefix maps to 0.
  for (size_t i = 0;; ++i) {
    if (m1 < 0 && (pos1 <= int32_t(i) || i == len)) m1 = int32_t(out.size());
    if (m2 < 0 && (pos2 <= int32_t(i) || i == len)) m2 = int32_t(out.size());
    if (i == len) break;
    if (i < skipPrefix || i >= len - skipSuffix) continue;
    char c = display[i];
    if (IsDigit(c)) {
      out += c;
    } else if (c == '-' && out.empty()) {
      // A minus counts only before any other output. A later one, like a second point, falls
      // through to the refusal below.
      out = "-";
    } else if (c == '.' && out.find('.') == std::string::npos) {
      out += c;
    } else if (c != ',' && c != ' ') {
      if (raw) raw->clear();
      if (mapped1) *mapped1 = 0;
      if (mapped2) *mapped2 = 0;
      return false;
    }
  }
  if (raw) *raw = std::move(out);
  if (mapped1) *mapped1 = m1;
  if (mapped2) *mapped2 = m2;
  return true;
}

// Formats raw text and carries the caret across; caret counts raw characters, sign included. With
// prefix "$", grouping and two decimals, "-1234.5" at caret 5 becomes "$-1,234.50" with the
// display caret at 7, again just after the 4.
std::string vxMask_NumBuild(const VXMASK& mask, std::string_view raw, int32_t caret, int32_t* displayCaret) {
  std::string prefix = vx::Utf8FromUtf16(mask.Number.Prefix);
  std::string suffix = vx::Utf8FromUtf16(mask.Number.Suffix);
  // Without digits there is nothing to format. A lone minus stays visible with the caret behind it
  // so that typing can go on; anything else becomes an empty display.
  auto bare = [&](int32_t* outCaret) {
    if (!raw.empty() && raw[0] == '-') {
      if (outCaret) *outCaret = int32_t(prefix.size()) + 1;
      return prefix + "-" + suffix;
    }
    if (outCaret) *outCaret = 0;
    return std::string();
  };
  if (!vxMask_HasDigit(raw)) return bare(displayCaret);
  bool negative = raw[0] == '-';
  std::string_view body = raw;
  if (negative) {
    body.remove_prefix(1);
    caret = std::max(caret - 1, 0);
  }
  size_t point = body.find('.');
  std::string whole(body.substr(0, point));
  std::string fraction = point == std::string_view::npos ? std::string() : std::string(body.substr(point + 1));
  if (whole.empty() && fraction.find_first_not_of('0') == std::string::npos)
    return bare(displayCaret);  // a lone point, or a point and zeros only
  // Drops leading zeros but keeps the last digit: "007" gives "7" and "000" gives "0". The caret
  // moves left by the number dropped.
  size_t zeros = 0;
  while (zeros + 1 < whole.size() && whole[zeros] == '0') ++zeros;
  whole.erase(0, zeros);
  caret = std::max(caret - int32_t(zeros), 0);
  // ".5" gets its zero here, and the caret moves right to stay beside the same digit.
  if (whole.empty()) {
    whole = "0";
    ++caret;
  }
  int32_t decimals = mask.Number.Decimals;
  if (decimals > 0) {
    // Pads or cuts without rounding: with two decimals, "5" becomes "50" and "239" becomes "23".
    fraction.resize(size_t(decimals), '0');
  } else {
    fraction.clear();
  }
  int32_t limit = int32_t(whole.size()) + (decimals > 0 ? int32_t(fraction.size()) + 1 : 0);
  caret = std::min(caret, limit);
  if (mask.Number.Grouping) Group(whole);
  std::string text = whole;
  if (decimals > 0) text += "." + fraction;
  int32_t bodyCaret = int32_t(text.size());
  // Finds the display offset by counting everything but commas. It stops at the first match, so a
  // caret at a group boundary lands before the comma: caret 1 in "1,234" gives offset 1.
  for (int32_t off = 0, counted = 0; off <= int32_t(text.size()); ++off) {
    if (counted == caret) {
      bodyCaret = off;
      break;
    }
    if (off < int32_t(text.size()) && text[size_t(off)] != ',') ++counted;
  }
  if (displayCaret) *displayCaret = bodyCaret + int32_t(prefix.size()) + (negative ? 1 : 0);
  return prefix + (negative ? "-" : "") + text + suffix;
}

// Removes whole digits, but keeps the point and turns deleted decimals into zeros: deleting 2 to 5
// from "123.45" leaves "12.05".
std::string vxMask_NumDelete(std::string_view raw, int32_t start, int32_t end) {
  int32_t len = int32_t(raw.size());
  start = std::clamp(start, 0, len);
  // Using start as the lower bound makes a reversed range empty.
  end = std::clamp(end, start, len);
  size_t point = raw.find('.');
  std::string out;
  for (int32_t i = 0; i < len; ++i) {
    char c = raw[size_t(i)];
    if (i < start || i >= end || c == '.') {
      out += c;
    } else if (point != std::string_view::npos && size_t(i) > point) {
      out += '0';  // decimal places are never lost by deleting
    }
  }
  return out;
}

// Applies one character to raw and caret in place. On refusal raw is unchanged and reason is set;
// reason is left alone on success, so the caller must start it at 0.
bool vxMask_NumInsert(const VXMASK& mask, std::string* raw, int32_t* caret, char ch, int32_t* reason) {
  std::string& r = *raw;
  int32_t& at = *caret;
  at = std::clamp(at, 0, int32_t(r.size()));
  bool negative = !r.empty() && r[0] == '-';
  // Nothing may go in front of the minus, which has to stay first.
  if (negative && at < 1) at = 1;
  size_t point = r.find('.');
  int32_t decimals = mask.Number.Decimals;
  auto reject = [&](int32_t why) {
    *reason = why;
    return false;
  };
  if (IsDigit(ch)) {
    if (point != std::string::npos && at > int32_t(point)) {
      // Decimals are overwritten, not inserted, because their number is fixed: typing 7 at caret 3
      // in "12.50" gives "12.70". Past the last place there is no room.
      if (at - int32_t(point) - 1 >= decimals) return reject(VXMASK_REJECT_FULL);
      if (at < int32_t(r.size()))
        r[size_t(at)] = ch;
      else
        r += ch;
      ++at;
      return true;
    }
    int32_t wholeDigits = int32_t(point == std::string::npos ? r.size() : point) - (negative ? 1 : 0);
    // Room for the decimals is reserved even before they are typed, so a mask with two decimals
    // takes at most 13 whole digits.
    if (wholeDigits + decimals >= kMaxDigits) return reject(VXMASK_REJECT_FULL);
    r.insert(size_t(at), 1, ch);
    ++at;
    return true;
  }
  switch (ch) {
    case '.':
      if (decimals == 0) return reject(VXMASK_REJECT_CHAR);
      // A point typed when there is one already just moves the caret behind it.
      if (point != std::string::npos) {
        at = int32_t(point) + 1;
        return true;
      }
      if (!vxMask_HasDigit(r)) {
        r = negative ? "-0." : "0.";
        at = int32_t(r.size());
        return true;
      }
      // A new point turns the digits right of the caret into decimals, so they must fit. With two
      // decimals, "1234" can be split at caret 2 but not at caret 1.
      if (int32_t(r.size()) - at > decimals) return reject(VXMASK_REJECT_FULL);
      r.insert(size_t(at), 1, '.');
      ++at;
      return true;
    // Accepted without effect, since vxMask_NumBuild works out the grouping itself.
    case ',':
      return true;
    case '-':
      if (!mask.AllowNegative) return reject(VXMASK_REJECT_NEGATIVE);
      // A minus works as a toggle wherever the caret is, while a plus can only remove the sign.
      if (negative) {
        r.erase(0, 1);
        at = std::max(at - 1, 0);
      } else {
        r.insert(0, 1, '-');
        ++at;
      }
      return true;
    case '+':
      if (negative) {
        r.erase(0, 1);
        at = std::max(at - 1, 0);
      }
      return true;
  }
  return reject(VXMASK_REJECT_CHAR);
}

// Turns one edit of the display into an edit of the raw number and formats the result. It can
// return true with reason set, meaning that only part of the text was taken.
bool vxMask_NumEdit(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                    std::string_view inserted, int32_t editKind, std::string* newDisplay, int32_t* caret,
                    int32_t* reason) {
  std::string raw;
  int32_t a = 0, b = 0;
  vxMask_NumExtract(mask, display, selStart, selEnd, &raw, &a, &b);
  int32_t at = a;
  bool deletion =
      editKind == VXMASK_EDIT_BACKSPACE || editKind == VXMASK_EDIT_DELETE || editKind == VXMASK_EDIT_CUT;
  if (deletion) {
    int32_t from = a, to = b;
    if (a == b) {
      if (editKind == VXMASK_EDIT_BACKSPACE && a > 0)
        from = a - 1;
      else if (editKind == VXMASK_EDIT_DELETE && a < int32_t(raw.size()))
        to = a + 1;
    }
    // The point cannot be deleted alone; Backspace and Delete step over it.
    if (to - from == 1 && raw[size_t(from)] == '.') {
      at = editKind == VXMASK_EDIT_BACKSPACE ? from : to;
    } else {
      raw = vxMask_NumDelete(raw, from, to);
      at = from;
    }
  } else {
    std::string text(inserted);
    // Anything but typing must read as a number in full before any of it is used, so "$1,200"
    // pasted under prefix "$" goes in as "1200".
    if (editKind != VXMASK_EDIT_TYPE) {
      std::string pasted;
      if (!vxMask_NumExtract(mask, inserted, 0, 0, &pasted, nullptr, nullptr) || !vxMask_HasDigit(pasted)) {
        *reason = VXMASK_REJECT_NOT_NUMBER;
        return false;
      }
      if (pasted[0] == '-' && !mask.AllowNegative) {
        *reason = VXMASK_REJECT_NEGATIVE;
        return false;
      }
      text = pasted;
    }
    const std::string before = raw;
    // True when every digit is selected, even if the minus is not. The old number is then dropped
    // with its sign.
    bool coversAll = a < b && vxMask_HasDigit(raw) && !vxMask_HasDigit(std::string_view(raw).substr(0, size_t(a))) &&
                     !vxMask_HasDigit(std::string_view(raw).substr(size_t(b)));
    // A paste into a field without digits also starts afresh. Otherwise pasting "-5" over a lone
    // "-" would toggle the minus off.
    if (coversAll || (editKind != VXMASK_EDIT_TYPE && !vxMask_HasDigit(raw))) {
      raw.clear();
      at = 0;
    } else {
      if (a < b) raw = vxMask_NumDelete(raw, a, b);
      at = a;
    }
    int32_t why = 0;
    // Stops at the first refused character and keeps those before it. The edit fails as a whole
    // only if nothing was selected and raw did not change.
    for (char c : text)
      if (!vxMask_NumInsert(mask, &raw, &at, c, &why)) break;
    if (why != 0) {
      *reason = why;
      if (a == b && raw == before) return false;
    }
  }
  std::string shown = vxMask_NumBuild(mask, raw, at, caret);
  *newDisplay = std::move(shown);
  return true;
}

// Extracts, formats and extracts again, so that equal numbers get one spelling: with two decimals,
// "007.5" gives "7.50". Returns an empty string if there is no number.
std::string vxMask_NumCanonical(const VXMASK& mask, std::string_view display) {
  std::string raw;
  if (!vxMask_NumExtract(mask, display, 0, 0, &raw, nullptr, nullptr) || !vxMask_HasDigit(raw)) return std::string();
  std::string rebuilt = vxMask_NumBuild(mask, raw, 0, nullptr);
  std::string canonical;
  vxMask_NumExtract(mask, rebuilt, 0, 0, &canonical, nullptr, nullptr);
  return canonical;
}

bool vxMask_GetNumber(const VXMASK& mask, std::string_view display, double* value) {
  if (value) *value = 0;
  if (mask.Kind != vxMask::VXMASK_NUMERIC) return false;
  std::string raw;
  if (!vxMask_NumExtract(mask, display, 0, 0, &raw, nullptr, nullptr) || !vxMask_HasDigit(raw)) return false;
  // from_chars takes neither a lone "-" before a point nor a trailing point; spell them out.
  std::string text = raw;
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  if (text[0] == '.') text.insert(0, 1, '0');
  if (text.back() == '.') text.pop_back();
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  if (negative) v = -v;
  // A percent mask shows hundredths, so "12.5" yields 0.125. Bounds are compared with this divided
  // value.
  if (mask.Number.Percent) v /= 100;
  if (value) *value = v;
  return true;
}

std::string vxMask_NumberText(const VXMASK& mask, double value) {
  if (mask.Kind != vxMask::VXMASK_NUMERIC) return std::string();
  return vxFormat_Number(value, mask.Number);
}

// The maximum is applied last and wins if the bounds cross. NaN fails both comparisons and passes
// through.
double vxMask_ClampNumber(const VXMASK& mask, double value) {
  if (mask.HasMinValue && value < mask.MinValue) value = mask.MinValue;
  if (mask.HasMaxValue && value > mask.MaxValue) value = mask.MaxValue;
  return value;
}
