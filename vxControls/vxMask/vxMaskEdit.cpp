// Editing under a mask: typing, deleting, pasting and spinning.
#include <algorithm>

#include "vxControls/vxMask/vxMaskInternal.h"

using namespace vxmask;

namespace {

bool IsDeletion(int32_t kind) {
  return kind == VXMASK_EDIT_BACKSPACE || kind == VXMASK_EDIT_DELETE || kind == VXMASK_EDIT_CUT;
}

bool IsDigitChar(std::string_view ch) { return ch.size() == 1 && IsDigit(ch[0]); }

}  // namespace

bool vxMask_Edit(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                 std::string_view inserted, int32_t editKind, std::string* newDisplay, int32_t* caret,
                 int32_t* reason) {
  int32_t why = 0;
  int32_t len = int32_t(display.size());
  int32_t end = std::min(std::max(selStart, selEnd), len);
  int32_t start = std::clamp(std::min(selStart, selEnd), 0, std::max(end, 0));
  end = std::max(end, start);
  bool ok = false;
  std::string shown;
  int32_t at = 0;
  if (mask.Kind <= 0 || mask.Kind > vxMask::VXMASK_REGEX)
    why = VXMASK_REJECT_CHAR;
  else if (mask.Kind == vxMask::VXMASK_NUMERIC)
    ok = vxMask_NumEdit(mask, display, start, end, inserted, editKind, &shown, &at, &why);
  else if (mask.Kind == vxMask::VXMASK_REGEX)
    ok = vxMask_RegexEdit(mask, display, start, end, inserted, editKind, &shown, &at, &why);
  else
    ok = vxMask_FixedEdit(mask, display, start, end, inserted, editKind, &shown, &at, &why);
  if (reason) *reason = why;
  if (ok) {
    if (newDisplay) *newDisplay = std::move(shown);
    if (caret) *caret = at;
  }
  return ok;
}

bool vxMask_FixedEdit(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                      std::string_view inserted, int32_t editKind, std::string* newDisplay, int32_t* caret,
                      int32_t* reason) {
  int32_t why = 0;
  std::vector<std::string> values;
  int32_t n = int32_t(mask.Slots.size());
  int32_t first = 0, last = 0;
  if (vxMask_SplitValues(mask, display, &values)) {
    std::vector<std::string> chars = vxMask_SplitChars(display);
    first = SlotAtOffset(chars, selStart);
    last = SlotAtOffset(chars, selEnd);
    if (first == last && selStart < selEnd) last = first + 1;
  }
  int32_t at = first;
  auto clearSelected = [&]() {
    bool any = false;
    for (int32_t i = first; i < last && i < n; ++i)
      if (mask.Slots[size_t(i)].Kind != 0) {
        values[size_t(i)].clear();
        any = true;
      }
    return any;
  };
  if (IsDeletion(editKind)) {
    if (!clearSelected()) {
      if (editKind == VXMASK_EDIT_DELETE) {
        int32_t target = FirstPlaceholderFrom(mask, last);
        if (target >= 0) values[size_t(target)].clear();
      } else if (editKind == VXMASK_EDIT_BACKSPACE) {
        for (int32_t i = std::min(first, n) - 1; i >= 0; --i)
          if (mask.Slots[size_t(i)].Kind != 0) {
            values[size_t(i)].clear();
            at = i;
            break;
          }
      }
    }
  } else {
    clearSelected();
    if (mask.Kind == vxMask::VXMASK_FIXED) {
      at = vxMask_PlaceText(mask, &values, at, inserted, &why);
    } else if (editKind == VXMASK_EDIT_TYPE) {
      at = vxMask_TypeDate(mask, &values, at, inserted, &why);
    } else if (!vxMask_PasteDate(mask, &values, &at, inserted, &why)) {
      *reason = why;
      return false;
    }
  }
  std::string shown = vxMask_JoinValues(mask, values, mask.PromptChar);
  *reason = why;
  if (shown == display && why != 0) return false;
  *caret = OffsetOfSlot(mask, values, at);
  *newDisplay = std::move(shown);
  return true;
}

int32_t vxMask_TypeDate(const VXMASK& mask, std::vector<std::string>* values, int32_t caretSlot,
                        std::string_view text, int32_t* reason) {
  int32_t n = int32_t(mask.Slots.size());
  int32_t caret = std::clamp(caretSlot, 0, n);
  std::vector<std::string>& v = *values;
  if (v.size() < size_t(n)) v.resize(size_t(n));
  for (const std::string& ch : vxMask_SplitChars(text)) {
    if (!IsDigitChar(ch)) {
      // A separator typed inside a part completes the part: 7 then "." gives 07.
      if (caret > 0 && caret < n && mask.Slots[size_t(caret - 1)].Part >= 0 &&
          mask.Slots[size_t(caret - 1)].Part == mask.Slots[size_t(caret)].Part) {
        int32_t partIndex = mask.Slots[size_t(caret)].Part;
        const VXMASK_PART& part = mask.Parts[size_t(partIndex)];
        int32_t after = part.FirstSlot + part.Length;
        bool filled = true;
        int32_t number = 0;
        for (int32_t s = part.FirstSlot; s < caret; ++s) {
          if (v[size_t(s)].empty() || !IsDigitChar(v[size_t(s)])) filled = false;
          else number = number * 10 + (v[size_t(s)][0] - '0');
        }
        if (after < n && mask.Slots[size_t(after)].Kind == 0 && mask.Slots[size_t(after)].Text == ch && filled) {
          Range r = PartRange(part.Code);
          if (number < r.min || number > r.max) {
            *reason = VXMASK_REJECT_RANGE;
            return caret;
          }
          vxMask_PutPart(mask, values, partIndex, number);
          caret = NextPlaceholderAfter(mask, after);
          continue;
        }
      }
      if (!vxMask_SkipLiteral(mask, &caret, ch)) {
        *reason = VXMASK_REJECT_CHAR;
        return caret;
      }
      continue;
    }
    int32_t target = FirstPlaceholderFrom(mask, caret);
    if (target < 0) {
      *reason = VXMASK_REJECT_FULL;
      return caret;
    }
    int32_t partIndex = mask.Slots[size_t(target)].Part;
    if (partIndex < 0) {  // date masks only have part digits as placeholders
      v[size_t(target)] = ch;
      caret = NextPlaceholderAfter(mask, target);
      continue;
    }
    const VXMASK_PART& part = mask.Parts[size_t(partIndex)];
    Range r = PartRange(part.Code);
    int32_t digit = ch[0] - '0';
    size_t p0 = size_t(part.FirstSlot), p1 = p0 + 1;
    if (part.Length == 4) {
      v[size_t(target)] = ch;
      if (target == part.FirstSlot + 3 && v[p0] == "0" && v[p0 + 1] == "0" && v[p0 + 2] == "0" && v[p0 + 3] == "0") {
        v[size_t(target)].clear();
        *reason = VXMASK_REJECT_RANGE;
        return caret;
      }
      caret = NextPlaceholderAfter(mask, target);
    } else if (size_t(target) == p1) {
      int32_t tens = (v[p0].empty() || !IsDigitChar(v[p0])) ? 0 : v[p0][0] - '0';
      int32_t number = tens * 10 + digit;
      if (number < r.min || number > r.max) {
        *reason = VXMASK_REJECT_RANGE;
        return caret;
      }
      if (v[p0].empty()) v[p0] = "0";
      v[p1] = ch;
      caret = NextPlaceholderAfter(mask, target);
    } else if (digit * 10 > r.max) {
      v[p0] = "0";  // 5 typed into a month can only mean 05
      v[p1] = ch;
      caret = NextPlaceholderAfter(mask, int32_t(p1));
    } else {
      v[p0] = ch;
      if (!v[p1].empty()) {
        int32_t number = ReadPart(mask, v, part);
        if (number < r.min || number > r.max) v[p1].clear();
      }
      caret = int32_t(p1);
    }
  }
  return caret;
}

bool vxMask_PasteDate(const VXMASK& mask, std::vector<std::string>* values, int32_t* caretSlot,
                      std::string_view text, int32_t* reason) {
  std::vector<std::string> copy = *values;
  copy.resize(mask.Slots.size());
  std::vector<std::string> groups;
  std::string digits;
  bool inGroup = false;
  for (char c : text) {
    if (IsDigit(c)) {
      if (!inGroup) groups.emplace_back();
      groups.back() += c;
      digits += c;
      inGroup = true;
    } else {
      inGroup = false;
    }
  }
  int32_t totalLength = 0;
  for (const VXMASK_PART& part : mask.Parts) totalLength += part.Length;
  int32_t caret = *caretSlot;
  int32_t why = 0;
  if (!groups.empty() && groups.size() == mask.Parts.size()) {
    for (size_t i = 0; i < groups.size(); ++i) {
      if (int32_t(groups[i].size()) > mask.Parts[i].Length) {
        *reason = VXMASK_REJECT_RANGE;
        return false;
      }
      vxMask_PutPart(mask, &copy, int32_t(i), std::stoi(groups[i]));
    }
    caret = int32_t(mask.Slots.size());
  } else if (int32_t(digits.size()) == totalLength) {
    caret = vxMask_PlaceText(mask, &copy, 0, digits, &why);
  } else {
    caret = vxMask_PlaceText(mask, &copy, caret, text, &why);
  }
  if (!vxMask_CheckParts(mask, copy)) {
    *reason = VXMASK_REJECT_RANGE;
    return false;
  }
  *values = std::move(copy);
  *caretSlot = caret;
  if (why != 0) *reason = why;
  return true;
}

bool vxMask_RegexEdit(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                      std::string_view inserted, int32_t editKind, std::string* newDisplay, int32_t* caret,
                      int32_t* reason) {
  int32_t len = int32_t(display.size());
  selEnd = std::clamp(selEnd, 0, len);
  selStart = std::clamp(selStart, 0, selEnd);
  if (IsDeletion(editKind) && selStart == selEnd) {
    // Backspace and delete at a bare caret take the character before or after it,
    // as in the other kinds; a cut of nothing removes nothing.
    if (editKind == VXMASK_EDIT_BACKSPACE) {
      while (selStart > 0 && (static_cast<unsigned char>(display[size_t(selStart - 1)]) & 0xC0) == 0x80) --selStart;
      if (selStart > 0) --selStart;
    } else if (editKind == VXMASK_EDIT_DELETE && selEnd < len) {
      ++selEnd;
      while (selEnd < len && (static_cast<unsigned char>(display[size_t(selEnd)]) & 0xC0) == 0x80) ++selEnd;
    }
  }
  std::string text(display.substr(0, size_t(selStart)));
  if (IsDeletion(editKind)) {
    text += display.substr(size_t(selEnd));
    *newDisplay = std::move(text);
    *caret = selStart;
    return true;
  }
  text += inserted;
  int32_t at = int32_t(text.size());
  text += display.substr(size_t(selEnd));
  if (!text.empty()) {
    int32_t match = vxMask_RegexMatch ? vxMask_RegexMatch(mask.Pattern, text) : 0;
    if (match != 1 && match != 2) {
      *reason = VXMASK_REJECT_PATTERN;
      return false;
    }
  }
  *newDisplay = std::move(text);
  *caret = at;
  return true;
}

bool vxMask_Spin(const VXMASK& mask, std::string_view display, int32_t caret, int32_t delta,
                 std::string* newDisplay, int32_t* newCaret) {
  if (!IsDateKind(mask.Kind)) return false;
  return vxMask_SpinPart(mask, display, caret, delta, newDisplay, newCaret);
}

bool vxMask_SpinPart(const VXMASK& mask, std::string_view display, int32_t caret, int32_t delta,
                     std::string* newDisplay, int32_t* newCaret) {
  std::vector<std::string> values;
  vxMask_SplitValues(mask, display, &values);
  std::vector<std::string> chars = vxMask_SplitChars(vxMask_JoinValues(mask, values, mask.PromptChar));
  int32_t n = int32_t(mask.Slots.size());
  int32_t slot = std::min(SlotAtOffset(chars, caret), n);
  int32_t partIndex = -1;
  if (slot < n) partIndex = mask.Slots[size_t(slot)].Part;
  if (partIndex < 0 && slot > 0) partIndex = mask.Slots[size_t(slot - 1)].Part;
  if (partIndex < 0) {
    int32_t next = FirstPlaceholderFrom(mask, slot);
    if (next >= 0) partIndex = mask.Slots[size_t(next)].Part;
  }
  if (partIndex < 0) partIndex = int32_t(mask.Parts.size()) - 1;
  if (partIndex < 0) return false;
  const VXMASK_PART& part = mask.Parts[size_t(partIndex)];
  int32_t number = ReadPart(mask, values, part);
  Range r = PartRange(part.Code);
  if (part.Code == 3) {
    // The day wraps at the length of the month shown; an unknown month has 31 days.
    int32_t month = -1, year = 2000;
    for (const VXMASK_PART& other : mask.Parts) {
      int32_t value = ReadPart(mask, values, other);
      if (other.Code == 2) month = value;
      if (other.Code == 1 && value >= 0) year = value;
    }
    r.max = (month >= 1 && month <= 12) ? DaysInMonth(year, month) : 31;
  }
  int64_t next;
  if (number < 0)
    next = part.Code == 1 ? mask.DefaultYear : r.min;
  else if (part.Code == 1)
    next = std::clamp<int64_t>(int64_t(number) + delta, 1, 9999);
  else {
    int64_t size = r.max - r.min + 1;
    next = r.min + ((int64_t(number) + delta - r.min) % size + size) % size;
  }
  vxMask_PutPart(mask, &values, partIndex, int32_t(next));
  std::string shown = vxMask_JoinValues(mask, values, mask.PromptChar);
  bool changed = shown != display;
  if (newCaret) *newCaret = OffsetOfSlot(mask, values, slot);
  if (newDisplay) *newDisplay = std::move(shown);
  return changed;
}
