/*
 * Turns a mask pattern into a row of slots, one per displayed character, and moves text between a
 * display string and a vector of slot values, where an empty string marks an unfilled placeholder.
 * vxMask_Compile comes first, because the other steps read the Slots and Parts it fills. A display
 * is split into values, the values are read or changed, and text is rebuilt by joining literals,
 * values and prompts. vxMask_PlaceText enters text character by character and also handles
 * displays that do not fit the slots. The regex hooks and the last error are globals shared by all
 * masks.
 */
#include <algorithm>

#include "base/text.h"
#include "vxControls/vxMask/vxMaskInternal.h"

using namespace vxmask;

VXMASK_REGEX_COMPILE vxMask_RegexCompile = nullptr;
VXMASK_REGEX_MATCH vxMask_RegexMatch = nullptr;
std::u16string vxMask_LastError;

namespace {

struct Placeholder {
  char ch;
  int32_t kind;
  bool required;
};

// Letters that share a kind accept the same characters and differ only in whether the slot must be
// filled: 'L' and '?' both take a letter, but only 'L' requires one.
constexpr Placeholder kPlaceholders[] = {
    {'0', 1, true},
    {'9', 2, false},
    {'#', 3, false},
    {'L', 4, true},
    {'?', 4, false},
    {'&', 5, true},
    {'C', 5, false},
    {'A', 6, true},
    {'a', 6, false},
};

// Date and time letters in part-code order: code = position + 1.
constexpr std::string_view kPartLetters = "ymdhns";

// Minimum and maximum by part code 1 to 6; the day's maximum is the month's length only where a step says so.
constexpr Range kPartRanges[] = {
    {1, 9999},  // year
    {1, 12},    // month
    {1, 31},    // day
    {0, 23},    // hour
    {0, 59},    // minute
    {0, 59},    // second
};

// Kind keeps its default of 0, which is what marks a slot as a literal everywhere else.
VXMASK_SLOT Literal(std::string text) {
  VXMASK_SLOT s;
  s.Text = std::move(text);
  return s;
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int32_t FieldOf(const VXMASK_DATETIME& v, int32_t code) {
  switch (code) {
    case 1: return v.Year;
    case 2: return v.Month;
    case 3: return v.Day;
    case 4: return v.Hour;
    case 5: return v.Minute;
    case 6: return v.Second;
  }
  return 0;
}

void SetField(VXMASK_DATETIME* v, int32_t code, int32_t n) {
  switch (code) {
    case 1: v->Year = n; break;
    case 2: v->Month = n; break;
    case 3: v->Day = n; break;
    case 4: v->Hour = n; break;
    case 5: v->Minute = n; break;
    case 6: v->Second = n; break;
  }
}

}  // namespace

namespace vxmask {

// A code outside 1 to 6 gets the range 0 to 0 instead of indexing past the table.
Range PartRange(int32_t code) { return (code >= 1 && code <= 6) ? kPartRanges[code - 1] : Range{0, 0}; }

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month is not checked here, and anything outside 1 to 12 yields 31, so callers range-check it
// first.
int32_t DaysInMonth(int32_t year, int32_t month) {
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return 31;
}

int32_t FirstPlaceholderFrom(const VXMASK& mask, int32_t from) {
  for (int32_t i = std::max(from, 0); i < int32_t(mask.Slots.size()); ++i)
    if (mask.Slots[size_t(i)].Kind != 0) return i;
  return -1;
}

// When no placeholder follows, the result is the slot count, which serves as the caret position
// behind the last slot.
int32_t NextPlaceholderAfter(const VXMASK& mask, int32_t slot) {
  int32_t next = FirstPlaceholderFrom(mask, slot + 1);
  return next < 0 ? int32_t(mask.Slots.size()) : next;
}

// Returns -1 at the first empty or out-of-range slot and -2 at the first slot holding something
// other than a digit. Callers rely on the difference: vxMask_CheckParts skips an unfinished part
// but fails a wrong one. Slots "1" and "2" give 1 * 10 + 2 = 12.
int32_t ReadPart(const VXMASK& mask, const std::vector<std::string>& values, const VXMASK_PART& part) {
  int32_t n = 0;
  for (int32_t k = 0; k < part.Length; ++k) {
    size_t slot = size_t(part.FirstSlot + k);
    if (slot >= values.size() || slot >= mask.Slots.size() || values[slot].empty()) return -1;
    const std::string& v = values[slot];
    if (v.size() != 1 || !IsDigit(v[0])) return -2;
    n = n * 10 + (v[0] - '0');
  }
  return n;
}

// Sums bytes, not characters, so a prompt of several bytes counts in full. With "(000) 000-0000"
// empty and a three-byte prompt, slot 6 starts at 1 + 9 + 1 + 1 = 12.
int32_t OffsetOfSlot(const VXMASK& mask, const std::vector<std::string>& values, int32_t slot) {
  int32_t offset = 0;
  for (int32_t i = 0; i < slot && i < int32_t(mask.Slots.size()); ++i) {
    const VXMASK_SLOT& s = mask.Slots[size_t(i)];
    if (s.Kind == 0)
      offset += int32_t(s.Text.size());
    else if (size_t(i) < values.size() && !values[size_t(i)].empty())
      offset += int32_t(values[size_t(i)].size());
    else
      offset += int32_t(mask.PromptChar.size());
  }
  return offset;
}

// An offset on a boundary belongs to the character that starts there, and one at or past the end
// gives the character count. With sizes 1, 2 and 1, offsets 1 and 2 give index 1 and offset 3
// gives index 2.
int32_t SlotAtOffset(const std::vector<std::string>& chars, int32_t offset) {
  int32_t end = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    end += int32_t(chars[i].size());
    if (offset < end) return int32_t(i);
  }
  return int32_t(chars.size());
}

}  // namespace vxmask

// The pieces are never empty and together spell the input again; vxMask_PlaceText reads the first
// byte of each piece without checking. A stray continuation byte becomes a piece of its own.
std::vector<std::string> vxMask_SplitChars(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    len = std::min(len, text.size() - i);  // a sequence cut short keeps what remains
    out.emplace_back(text.substr(i, len));
    i += len;
  }
  return out;
}

bool vxMask_IsLetter(std::string_view text) {
  return text.size() == 1 && IsAsciiLetter(static_cast<unsigned char>(text[0]));
}

bool vxMask_ParseFixedPattern(VXMASK* mask) {
  std::vector<std::string> chars = vxMask_SplitChars(vx::Utf8FromUtf16(mask->Pattern));
  int32_t caseMode = 0;
  bool anyPlaceholder = false;
  for (size_t i = 0; i < chars.size(); ++i) {
    const std::string& c = chars[i];
    // A backslash makes the next character a literal even if it is a placeholder or case mark;
    // with nothing after it the pattern is invalid.
    if (c == "\\") {
      if (i + 1 == chars.size()) return false;
      mask->Slots.push_back(Literal(chars[++i]));
      continue;
    }
    // Case marks take no slot of their own. The mode applies to the placeholders that follow until
    // another mark changes it, and '|' returns to keeping the case.
    if (c == "<" || c == ">" || c == "|") {
      caseMode = c == "<" ? 1 : c == ">" ? 2 : 0;
      continue;
    }
    const Placeholder* ph = nullptr;
    if (c.size() == 1)
      for (const Placeholder& p : kPlaceholders)
        if (p.ch == c[0]) ph = &p;
    if (!ph) {
      mask->Slots.push_back(Literal(c));
      continue;
    }
    VXMASK_SLOT s;
    s.Kind = ph->kind;
    s.Required = ph->required;
    s.CaseMode = caseMode;
    mask->Slots.push_back(s);
    anyPlaceholder = true;
  }
  return anyPlaceholder;
}

// Needs Kind set and both lists empty beforehand. "dd.mm.yyyy" yields parts starting at slots 0, 3
// and 6 with lengths 2, 2 and 4. There is no escape here, so the six part letters cannot serve as
// literals.
bool vxMask_ParseDatePattern(VXMASK* mask) {
  std::vector<std::string> chars = vxMask_SplitChars(vx::Utf8FromUtf16(mask->Pattern));
  bool seen[7] = {};
  for (size_t i = 0; i < chars.size();) {
    const std::string& c = chars[i];
    size_t letter = c.size() == 1 ? kPartLetters.find(c[0]) : std::string_view::npos;
    if (letter == std::string_view::npos) {
      mask->Slots.push_back(Literal(c));
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < chars.size() && chars[i + run] == c) ++run;
    int32_t code = int32_t(letter) + 1;
    // The run length must match exactly and a part may occur once, so "yy", "mmm" and a second
    // "dd" all fail.
    if (run != (code == 1 ? 4u : 2u) || seen[code]) return false;
    seen[code] = true;
    int32_t partIndex = int32_t(mask->Parts.size());
    // The part is recorded before its slots are added, because the current slot count is the index
    // of its first digit.
    mask->Parts.push_back(VXMASK_PART{code, int32_t(mask->Slots.size()), int32_t(run)});
    for (size_t k = 0; k < run; ++k) {
      VXMASK_SLOT s;
      s.Kind = 1;
      s.Required = true;
      s.Part = partIndex;
      mask->Slots.push_back(s);
    }
    i += run;
  }
  // Seconds are optional, but hour and minute must both be present wherever a clock is expected. A
  // date mask refuses clock parts and a time mask refuses date parts.
  bool date = seen[1] && seen[2] && seen[3];
  bool anyDate = seen[1] || seen[2] || seen[3];
  bool anyClock = seen[4] || seen[5] || seen[6];
  switch (mask->Kind) {
    case vxMask::VXMASK_DATE: return date && !anyClock;
    case vxMask::VXMASK_TIME: return seen[4] && seen[5] && !anyDate;
    case vxMask::VXMASK_DATETIME: return date && seen[4] && seen[5];
  }
  return false;
}

bool vxMask_Compile(VXMASK* mask, int32_t kind, std::u16string_view pattern) {
  if (!mask) return false;
  // Works on a copy, so the prompt, limits and other settings carry over while a failed parse
  // leaves the caller's mask alone. An unknown kind leaves ok false and is refused as well.
  VXMASK next = *mask;
  next.Kind = kind;
  next.Pattern = std::u16string(pattern);
  next.Slots.clear();
  next.Parts.clear();
  next.Number = vxFormat_ParseNumber(u"");
  bool ok = false;
  switch (kind) {
    case vxMask::VXMASK_FIXED:
      ok = vxMask_ParseFixedPattern(&next);
      break;
    case vxMask::VXMASK_NUMERIC:
      next.Number = vxFormat_ParseNumber(pattern);
      ok = next.Number.HasDigits;
      break;
    case vxMask::VXMASK_DATE:
    case vxMask::VXMASK_TIME:
    case vxMask::VXMASK_DATETIME:
      ok = vxMask_ParseDatePattern(&next);
      break;
    case vxMask::VXMASK_REGEX:
      // Cleared before each regex compile so that an old message does not outlive a success.
      // Unlike the mask, this global changes on failure too.
      vxMask_LastError.clear();
      if (vxMask_RegexCompile)
        ok = vxMask_RegexCompile(next.Pattern, &vxMask_LastError) != 0;
      else
        vxMask_LastError = u"no regex provider (vxMaskEditRegex_Enable)";
      break;
  }
  if (ok) *mask = std::move(next);
  return ok;
}

void vxMask_Copy(VXMASK* dst, const VXMASK& src) {
  if (dst) *dst = src;
}

std::string vxMask_EmptyText(const VXMASK& mask) {
  if (!IsSlotKind(mask.Kind)) return std::string();
  // Passing no values makes every placeholder count as empty, so "(000) 000-0000" gives "(___)
  // ___-____" with the default prompt.
  return vxMask_JoinValues(mask, {}, mask.PromptChar);
}

// Leaves at least one entry per slot, with literal entries empty. Under "00-00" the display
// "12-3_" fits and gives 1, 2, empty, 3, empty. "123" is too short, so its characters are placed
// one by one and the 3 lands in slot 3, behind the dash.
bool vxMask_SplitValues(const VXMASK& mask, std::string_view display, std::vector<std::string>* values) {
  std::vector<std::string> chars = vxMask_SplitChars(display);
  size_t n = mask.Slots.size();
  values->assign(n, std::string());
  bool fits = chars.size() == n;
  for (size_t i = 0; fits && i < n; ++i)
    if (mask.Slots[i].Kind == 0 && chars[i] != mask.Slots[i].Text) fits = false;
  // A fitting display is taken over without checking characters against their slot kinds, so later
  // readers such as ReadPart must still test for digits.
  if (fits) {
    for (size_t i = 0; i < n; ++i)
      if (mask.Slots[i].Kind != 0 && chars[i] != mask.PromptChar) (*values)[i] = chars[i];
    return true;
  }
  int32_t reason = 0;
  vxMask_PlaceText(mask, values, 0, display, &reason);
  return false;
}

std::string vxMask_JoinValues(const VXMASK& mask, const std::vector<std::string>& values, std::string_view prompt) {
  std::string out;
  for (size_t i = 0; i < mask.Slots.size(); ++i) {
    const VXMASK_SLOT& s = mask.Slots[i];
    if (s.Kind == 0)
      out += s.Text;
    else if (i < values.size() && !values[i].empty())
      out += values[i];
    else
      out += prompt;
  }
  return out;
}

namespace {

// The value-format text of slots first..last (inclusive).
std::string FormatSlots(const VXMASK& mask, const std::vector<std::string>& values, int32_t first, int32_t last,
                        int32_t format) {
  // Expects values to be as long as Slots. Under "00-00" with only 1 and 3 entered at slots 0 and
  // 3, raw gives "13", literals "1 -3 ", prompts "1_3_" and both "1_-3_".
  std::string out;
  for (int32_t i = std::max(first, 0); i <= last && i < int32_t(mask.Slots.size()); ++i) {
    const VXMASK_SLOT& s = mask.Slots[size_t(i)];
    const std::string& v = values[size_t(i)];
    if (s.Kind == 0) {
      if (format == vxMask::VXMASK_FMT_LITERALS || format == vxMask::VXMASK_FMT_BOTH) out += s.Text;
    } else if (!v.empty()) {
      out += v;
    } else if (format == vxMask::VXMASK_FMT_PROMPTS || format == vxMask::VXMASK_FMT_BOTH) {
      out += mask.PromptChar;
    } else if (format == vxMask::VXMASK_FMT_LITERALS) {
      out += ' ';
    }
  }
  return out;
}

}  // namespace

std::string vxMask_ValueText(const VXMASK& mask, std::string_view display, int32_t format) {
  std::vector<std::string> values;
  vxMask_SplitValues(mask, display, &values);
  return FormatSlots(mask, values, 0, int32_t(mask.Slots.size()) - 1, format);
}

std::string vxMask_SelectionText(const VXMASK& mask, std::string_view display, int32_t start, int32_t end,
                                 int32_t format) {
  std::vector<std::string> values;
  vxMask_SplitValues(mask, display, &values);
  // The rebuilt text has one character per slot, so an index into chars is also a slot index.
  std::vector<std::string> chars = vxMask_SplitChars(vxMask_JoinValues(mask, values, mask.PromptChar));
  // The range runs from the first character ending after start to the last one ending at or before
  // end. For "12-34" with offsets 1 and 4 that is slots 1 to 3, "2-3". Equal offsets put last
  // before first, and the result is empty.
  int32_t first = -1, last = int32_t(chars.size()) - 1, running = 0;
  for (int32_t i = 0; i < int32_t(chars.size()); ++i) {
    running += int32_t(chars[size_t(i)].size());
    if (first < 0 && running > start) first = i;
    if (running > end) {
      last = i - 1;
      break;
    }
  }
  if (first < 0) return std::string();
  return FormatSlots(mask, values, first, last, format);
}

// Optional placeholders count as empty too. When all are filled, the result is the end of the
// display.
int32_t vxMask_FirstEmptyOffset(const VXMASK& mask, std::string_view display) {
  if (mask.Slots.empty()) return 0;
  std::vector<std::string> values;
  vxMask_SplitValues(mask, display, &values);
  for (size_t i = 0; i < mask.Slots.size(); ++i)
    if (mask.Slots[i].Kind != 0 && values[i].empty()) return OffsetOfSlot(mask, values, int32_t(i));
  return int32_t(display.size());
}

// Expects a single character as vxMask_SplitChars cuts it. A literal slot matches no case and
// refuses everything, and *out is written only on acceptance.
bool vxMask_AcceptChar(const VXMASK& mask, int32_t slot, std::string_view ch, std::string* out) {
  if (slot < 0 || slot >= int32_t(mask.Slots.size()) || ch.empty()) return false;
  const VXMASK_SLOT& s = mask.Slots[size_t(slot)];
  unsigned char c = static_cast<unsigned char>(ch[0]);
  bool one = ch.size() == 1;
  bool digit = one && IsDigit(char(c));
  bool ok = false;
  switch (s.Kind) {
    case 1: ok = digit; break;
    case 2: ok = digit || (one && c == ' '); break;
    case 3: ok = digit || (one && (c == ' ' || c == '+' || c == '-')); break;
    case 4: ok = one && IsAsciiLetter(c); break;
    // Tests only the first byte, so multi-byte characters pass here, while the other kinds insist
    // on one byte.
    case 5: ok = c >= 32 && c != 127; break;
    case 6: ok = digit || (one && IsAsciiLetter(c)); break;
  }
  if (!ok) return false;
  if (out) {
    *out = std::string(ch);
    // Upper and lower case ASCII letters lie 32 apart: 'A' is 65 and 'a' is 97.
    if (one && s.CaseMode == 1 && c >= 'A' && c <= 'Z') (*out)[0] = char(c + 32);
    if (one && s.CaseMode == 2 && c >= 'a' && c <= 'z') (*out)[0] = char(c - 32);
  }
  return true;
}

bool vxMask_SkipLiteral(const VXMASK& mask, int32_t* caretSlot, std::string_view ch) {
  int32_t n = int32_t(mask.Slots.size());
  int32_t caret = std::clamp(*caretSlot, 0, n);
  // Looks only through the unbroken run of literals at the caret, then moves behind the match to
  // the next placeholder.
  for (int32_t s = caret; s < n && mask.Slots[size_t(s)].Kind == 0; ++s) {
    if (mask.Slots[size_t(s)].Text == ch) {
      *caretSlot = NextPlaceholderAfter(mask, s);
      return true;
    }
  }
  // The caret may already have jumped over the literal. After three digits in "(000) 000-0000" it
  // stands at slot 6, so a typed ")" is found behind it and swallowed without moving.
  for (int32_t s = caret - 1; s >= 0 && mask.Slots[size_t(s)].Kind == 0; --s)
    if (mask.Slots[size_t(s)].Text == ch) return true;
  return false;
}

// Moves every value from the slot onward one placeholder further, gaps included. Inserting 9 at
// slot 1 of 1, 2, 3, empty gives 1, 9, 2, 3. The new character is stored unchecked, so the caller
// must have passed it through vxMask_AcceptChar.
bool vxMask_InsertShift(const VXMASK& mask, std::vector<std::string>* values, int32_t slot, std::string_view ch,
                        int32_t* reason) {
  std::vector<int32_t> holders;
  for (int32_t i = std::max(slot, 0); i < int32_t(mask.Slots.size()); ++i)
    if (mask.Slots[size_t(i)].Kind != 0) holders.push_back(i);
  // The last placeholder must be empty, or its character would be pushed out and lost.
  if (holders.empty() || !(*values)[size_t(holders.back())].empty()) {
    *reason = VXMASK_REJECT_FULL;
    return false;
  }
  // Changes go to a copy that replaces *values only when every moved character suits its new slot,
  // so a refusal leaves nothing half shifted.
  std::vector<std::string> next = *values;
  next[size_t(holders[0])] = std::string(ch);
  for (size_t k = 1; k < holders.size(); ++k) {
    const std::string& moved = (*values)[size_t(holders[k - 1])];
    std::string converted;
    // An empty placeholder moves along as empty; only characters are checked against their new slot.
    if (!moved.empty() && !vxMask_AcceptChar(mask, holders[k], moved, &converted)) {
      *reason = VXMASK_REJECT_CHAR;
      return false;
    }
    next[size_t(holders[k])] = converted;
  }
  *values = std::move(next);
  return true;
}

// Stops at the first character that cannot be placed and keeps those before it. *reason is written
// only then, so the caller sets it to 0 beforehand.
int32_t vxMask_PlaceText(const VXMASK& mask, std::vector<std::string>* values, int32_t caretSlot,
                         std::string_view text, int32_t* reason) {
  int32_t n = int32_t(mask.Slots.size());
  int32_t caret = std::clamp(caretSlot, 0, n);
  if (values->size() < size_t(n)) values->resize(size_t(n));
  for (const std::string& ch : vxMask_SplitChars(text)) {
    // Control characters such as tabs and line breaks in pasted text are dropped without ending
    // the placement.
    if (static_cast<unsigned char>(ch[0]) < 32) continue;
    if (vxMask_SkipLiteral(mask, &caret, ch)) continue;
    int32_t target = FirstPlaceholderFrom(mask, caret);
    if (target < 0) {
      *reason = VXMASK_REJECT_FULL;
      break;
    }
    // This reference points into *values, which vxMask_InsertShift replaces as a whole, so it must
    // not be used after that call.
    std::string& value = (*values)[size_t(target)];
    // A prompt character empties its slot and moves on, which lets a partly filled display be
    // entered again with its gaps intact.
    if (ch == mask.PromptChar) {
      value.clear();
    } else {
      std::string converted;
      if (!vxMask_AcceptChar(mask, target, ch, &converted)) {
        *reason = VXMASK_REJECT_CHAR;
        break;
      }
      // Shifting happens only in a fixed mask with Overwrite off and a filled slot; date and time
      // digits are replaced in place.
      if (mask.Overwrite || value.empty() || mask.Kind != vxMask::VXMASK_FIXED) {
        value = converted;
      } else if (!vxMask_InsertShift(mask, values, target, converted, reason)) {
        break;
      }
    }
    caret = NextPlaceholderAfter(mask, target);
  }
  return caret;
}

void vxMask_PutPart(const VXMASK& mask, std::vector<std::string>* values, int32_t partIndex, int32_t number) {
  if (partIndex < 0 || partIndex >= int32_t(mask.Parts.size())) return;
  const VXMASK_PART& part = mask.Parts[size_t(partIndex)];
  // Drops the sign, widening first because the lowest 32-bit value has no positive 32-bit
  // counterpart. Short numbers get leading zeros and long ones keep their last digits: with length
  // 2, 7 becomes "07" and 123 becomes "23".
  std::string digits = std::to_string(number < 0 ? -int64_t(number) : int64_t(number));
  if (digits.size() < size_t(part.Length)) digits.insert(0, size_t(part.Length) - digits.size(), '0');
  digits = digits.substr(digits.size() - size_t(part.Length));
  if (values->size() < mask.Slots.size()) values->resize(mask.Slots.size());
  for (int32_t k = 0; k < part.Length; ++k) {
    size_t slot = size_t(part.FirstSlot + k);
    if (slot < values->size()) (*values)[slot] = std::string(1, digits[size_t(k)]);
  }
}

// Checks each part on its own, so 31 passes as a day in any month; vxMask_GetDateTime compares it
// with the month's length.
bool vxMask_CheckParts(const VXMASK& mask, const std::vector<std::string>& values) {
  for (const VXMASK_PART& part : mask.Parts) {
    int32_t n = ReadPart(mask, values, part);
    if (n == -1) continue;  // incomplete parts are not checked
    Range r = PartRange(part.Code);
    if (n < r.min || n > r.max) return false;  // also a slot holding no digit
  }
  return true;
}

bool vxMask_GetDateTime(const VXMASK& mask, std::string_view display, VXMASK_DATETIME* out) {
  if (!IsDateKind(mask.Kind)) return false;
  std::vector<std::string> values;
  vxMask_SplitValues(mask, display, &values);
  if (!vxMask_CheckParts(mask, values)) return false;
  VXMASK_DATETIME v;
  for (const VXMASK_PART& part : mask.Parts) {
    int32_t n = ReadPart(mask, values, part);
    // Unfinished parts pass vxMask_CheckParts, so they have to be refused here.
    if (n < 0) return false;
    SetField(&v, part.Code, n);
  }
  // Month and year are already in range at this point, and date patterns are sure to have all
  // three parts. 29.02.2023 fails here because that February has 28 days.
  if (mask.Kind != vxMask::VXMASK_TIME && v.Day > DaysInMonth(v.Year, v.Month)) return false;
  if (out) *out = v;
  return true;
}

std::string vxMask_DateTimeText(const VXMASK& mask, const VXMASK_DATETIME& value) {
  if (!IsDateKind(mask.Kind)) return std::string();
  std::vector<std::string> values(mask.Slots.size());
  for (size_t i = 0; i < mask.Parts.size(); ++i) {
    int32_t n = FieldOf(value, mask.Parts[i].Code);
    Range r = PartRange(mask.Parts[i].Code);
    // One part out of range gives the whole empty display instead of a partly filled one. The
    // record's default month of 0 therefore shows an empty date.
    if (n < r.min || n > r.max) return vxMask_EmptyText(mask);
    vxMask_PutPart(mask, &values, int32_t(i), n);
  }
  return vxMask_JoinValues(mask, values, mask.PromptChar);
}
