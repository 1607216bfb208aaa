// The shared segmented field: segments, typing, stepping, clipboard, the
// handler's common events. Layout and painting are in vxPickerFieldPaint.cpp.
#include "vxControls/vxPickerField/vxPickerField.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTimePanel/vxTimePanel.h"

namespace {

// A range test on the enumerators: it holds only while the time kinds stay together between
// VXTF_HOUR24 and VXTF_AMPM.
bool IsTimeKind(int32_t k) { return k >= VXTF_HOUR24 && k <= VXTF_AMPM; }

void Invalidate(VX_PICKERFIELD* f) { vxWidget_Invalidate(f->widget); }

// Takes digits only and checks nothing, so callers test the first typed character before they
// convert. Empty text gives 0.
int32_t NumberOf(std::string_view s) {
  int32_t v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// Fraction digits as milliseconds: "5" is 500, "12" is 120.
int32_t FractionOf(const std::string& typed) { return NumberOf((typed.substr(0, 3) + "00").substr(0, 3)); }

// The limits of one segment, without regard to the others: day 31 passes in any month and
// vxPickerField_Normalize cuts it later. Kinds without a number, such as VXTF_AMPM, fail.
bool InRange(int32_t kind, int32_t n) {
  switch (kind) {
    case VXTF_HOUR24: return n >= 0 && n < 24;
    case VXTF_HOUR12: case VXTF_MONTH: case VXTF_MONTHNAME: return n >= 1 && n <= 12;
    case VXTF_MINUTE: case VXTF_SECOND: return n >= 0 && n < 60;
    case VXTF_FRACTION: return n >= 0 && n <= 999;
    case VXTF_YEAR: return n >= 1 && n <= 9999;
    case VXTF_DAY: return n >= 1 && n <= 31;
    default: return false;
  }
}

// The largest first digit that waits for a second one.
int32_t LargestFirstDigit(int32_t kind) {
  // An hour starting with 2 may become 20 to 23, so it waits, while a 3 can only be the whole
  // hour. Minutes and seconds wait up to 5.
  switch (kind) {
    case VXTF_HOUR24: return 2;
    case VXTF_HOUR12: case VXTF_MONTH: case VXTF_MONTHNAME: return 1;
    case VXTF_DAY: return 3;
    default: return 5;
  }
}

// The search starts beside `from`, not on it, so -1 with direction 1 finds the first editable
// segment and the segment count with -1 the last. `dir` must be 1 or -1. Gives -1 when nothing
// editable lies that way.
int32_t NextEditable(const VX_PICKERFIELD* f, int32_t from, int32_t dir) {
  for (int32_t i = from + dir; i >= 0 && i < static_cast<int32_t>(f->segments.size()); i += dir)
    if (vxPickerField_IsEditable(f, i)) return i;
  return -1;
}

// Ignores a negative index, so a NextEditable result can be passed straight in and the focus stays
// put at either end. The typed entry belongs to the focused segment, so callers commit it before
// they come here.
bool Focus(VX_PICKERFIELD* f, int32_t i) {
  if (i < 0) return false;
  f->focusedSegment = i;
  Invalidate(f);
  return true;
}

// One second after the last keystroke the timer event in vxPickerField_Handle commits what was
// typed, so a lone "2" in the hour becomes 2.
void StartTypingTimer(VX_PICKERFIELD* f) { vxWidget_SetTimer(f->widget, kPickerTypingTimerId, 1000); }
void StopTypingTimer(VX_PICKERFIELD* f) { vxWidget_KillTimer(f->widget, kPickerTypingTimerId); }

bool HasKind(const VX_PICKERFIELD* f, int32_t kind) {
  for (const VXTIMEFORMAT_TOKEN& t : f->segments)
    if (t.Kind == kind) return true;
  return false;
}

// Moves to the next multiple of `e` in the direction of `delta`, whose size does not count. With e
// = 15, 7 goes up to 15 and down to 0, 50 goes down to 45, 45 goes up to 60 and so to 0, and 0
// goes down to 45. `e` must be at least 1 because it divides.
int32_t SnapStep(int32_t v, int32_t e, int32_t delta) {
  if (delta > 0) {
    v = (v / e + 1) * e;
    return v >= 60 ? 0 : v;
  }
  if (v == 0) return (59 / e) * e;
  return ((v + e - 1) / e - 1) * e;
}

// Folds ASCII letters only. The 0 for an empty text can't equal a key, since
// vxPickerField_MatchAmPm lets only a to z through.
char16_t LowerFirst(const std::u16string& s) {
  if (s.empty()) return 0;
  const char16_t c = s[0];
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// Reads segX and segW, so vxPickerField_Layout must have run for the current segments. Gives -1
// when no segment is editable.
int32_t NearestSegment(VX_PICKERFIELD* f, int32_t x) {
  int32_t best = -1, bestDist = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(f->segments.size()); ++i) {
    if (!vxPickerField_IsEditable(f, i)) continue;
    const int32_t l = f->segX[static_cast<size_t>(i)], r = l + f->segW[static_cast<size_t>(i)];
    // The distance is 0 inside a segment and counts from 1 outside. With segments at 0 to 20 and
    // 30 to 50, x = 24 is 5 from the first and 6 from the second. The strict comparison below
    // leaves a tie to the left one.
    const int32_t d = x < l ? l - x : x < r ? 0 : x + 1 - r;
    if (best < 0 || d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}

// Handles a left press on an enabled field and tells whether the value changed; Handle passes that
// on to the owner.
bool Press(VX_PICKERFIELD* f, const VX_EVENT* e) {
  vxPickerField_Layout(f);
  const int32_t x = static_cast<int32_t>(std::lround(e->x)), y = static_cast<int32_t>(std::lround(e->y));
  if (x < 0 || y < 0 || x >= f->widget->width || y >= f->widget->height) return false;
  const int32_t part = vxPickerField_HitTestPart(f, x, y);
  VX_HOST* host = f->widget->host;
  if (part == VXPF_PART_BUTTON) {
    // The press that closed the drop-down also arrives here when it hits the button. Without this
    // test it would open the list again at once.
    if (vxHost_PressSerial() == f->ops->closedPressSerial(f)) return false;
    const bool changed = vxPickerField_CommitTyped(f);
    f->pressedPart = VXPF_PART_BUTTON;
    Invalidate(f);
    if (f->ops->droppedDown(f)) f->ops->closeDropDown(f);
    else if (f->enabled) f->ops->openDropDown(f);
    return changed;
  }
  if (part == VXPF_PART_UP || part == VXPF_PART_DOWN) {
    // Focus comes first: the focus-in event picks a segment when none is valid, and the step below
    // needs one.
    vxHost_SetFocus(host, f->widget);
    bool changed = vxPickerField_CommitTyped(f);
    f->pressedPart = part;
    // Auto-repeat steps only while hotPart equals pressedPart, so hotPart is set here in case no
    // mouse move came before the press.
    if (f->hotPart != part) {
      f->hotPart = part;
      Invalidate(f);
    }
    vxWidget_SetCapture(f->widget);
    // The first wait is repeatDelay; the timer event then sets repeatInterval for the following
    // ones. A zero in either turns auto-repeat off, and the press still makes its single step.
    if (f->repeatDelay > 0 && f->repeatInterval > 0) {
      vxWidget_SetTimer(f->widget, kPickerRepeatTimerId, f->repeatDelay);
      f->repeating = true;
    }
    changed |= vxPickerField_StepSegment(f, f->focusedSegment, part == VXPF_PART_UP ? 1 : -1, false);
    return changed;
  }
  vxHost_SetFocus(host, f->widget);
  // Laid out again because taking the focus can change the field's state before the segment is
  // looked up.
  vxPickerField_Layout(f);
  const int32_t seg = NearestSegment(f, x);
  bool changed = false;
  // Typed digits belong to the old segment, so they are committed before focusedSegment moves. A
  // press on the same segment leaves the entry open.
  if (seg != f->focusedSegment) changed = vxPickerField_CommitTyped(f);
  if (seg >= 0) f->focusedSegment = seg;
  Invalidate(f);
  return changed;
}

// True means the event is used up, even when no full notch has been reached yet. A value change is
// reported through `changed`.
bool Wheel(VX_PICKERFIELD* f, const VX_EVENT* e, bool* changed) {
  if (e->wheelY == 0) return false;
  f->wheelRemainder += e->wheelY;
  // Fine wheels send fractions, which add up across events: three of 0.4 make 1.2, which gives one
  // step and leaves 0.2.
  const int32_t n = static_cast<int32_t>(std::trunc(f->wheelRemainder));
  if (n == 0) return true;
  f->wheelRemainder -= static_cast<float>(n);
  *changed |= vxPickerField_CommitTyped(f);
  vxPickerField_Layout(f);
  const int32_t x = static_cast<int32_t>(std::lround(e->x));
  for (int32_t i = 0; i < static_cast<int32_t>(f->segments.size()); ++i) {
    if (!vxPickerField_IsEditable(f, i)) continue;
    const int32_t l = f->segX[static_cast<size_t>(i)];
    // The wheel works on the segment under the pointer if there is one, otherwise on the focused
    // one. The typed entry was committed above, while focusedSegment still named its own segment.
    if (x >= l && x < l + f->segW[static_cast<size_t>(i)] && i != f->focusedSegment) {
      f->focusedSegment = i;
      Invalidate(f);
      break;
    }
  }
  // One call per notch, so that each step snaps and is limited by itself.
  for (int32_t k = 0; k < std::abs(n); ++k) *changed |= vxPickerField_StepSegment(f, f->focusedSegment, n > 0 ? 1 : -1, false);
  return true;
}

// vxPickerField_SetFormat can leave focusedSegment at -1. It stays -1 here too when the pattern
// has nothing to edit.
void RepairFocus(VX_PICKERFIELD* f) {
  if (!vxPickerField_IsEditable(f, f->focusedSegment)) f->focusedSegment = vxPickerField_FirstSegment(f);
}

}  // namespace

// Sets the defaults and then the pattern. SetFormat must come last because it reads `dates` and
// focusedSegment.
void vxPickerField_Init(VX_PICKERFIELD* f, VX_WIDGET* widget, const VX_PICKERFIELD_OPS* ops,
                        const VXPICKERFIELD_COLORS* colors, VX_TOOLTIPSLOT* tooltip, bool dates,
                        std::u16string_view format) {
  f->widget = widget;
  f->tooltip = tooltip;
  // The table is kept by pointer and must outlive the field. Its paint, message, changed and
  // formatValue entries may be null; emptyBase, openDropDown, closeDropDown, droppedDown and
  // closedPressSerial are called without a test.
  f->ops = ops;
  f->colors = colors;
  f->dates = dates;
  f->enabled = true;
  f->allowEmpty = true;
  f->step = 60;
  f->amText = u"AM";
  f->pmText = u"PM";
  vxDateTime_CopyNames(&f->names, vxDateTime_DefaultNames());
  f->focusedSegment = -1;
  f->advancedTo = -1;
  f->typedDay = 0;
  f->repeatDelay = 400;
  f->repeatInterval = 60;
  f->dividerWidth = 1;
  f->borderThickness = 1;
  f->mouseX = f->mouseY = -1;
  vxTooltip_InitSlot(f->tooltip);
  vxPickerField_SetFormat(f, format, format);
}

// Splits the pattern into segments and derives from them how fine a value the field holds. The
// value itself is left alone.
void vxPickerField_SetFormat(VX_PICKERFIELD* f, std::u16string_view format, std::u16string_view fallback) {
  f->format = format.empty() ? std::u16string(fallback) : std::u16string(format);
  if (vxTimeFormat_Tokenize(f->format, f->segments, f->dates) == 0)
    vxTimeFormat_Tokenize(f->dates ? u"yyyy-MM-dd HH:mm" : u"HH:mm", f->segments, f->dates);
  // segX and segW run parallel to `segments` and are indexed without further checks, so they must
  // be resized with it. Layout fills in the real positions.
  f->segX.assign(f->segments.size(), 0);
  f->segW.assign(f->segments.size(), 0);
  // Finds the finest time part: hour or AM/PM 0, minute 1, second 2, fraction 3. One more than
  // that is the precision, so "HH:mm" gives 2, and a pattern with dates alone gives 0. Normalize
  // sets everything finer to zero.
  int32_t top = -1;
  for (const VXTIMEFORMAT_TOKEN& t : f->segments) {
    if (!IsTimeKind(t.Kind)) continue;
    const int32_t v = t.Kind == VXTF_MINUTE ? 1 : t.Kind == VXTF_SECOND ? 2 : t.Kind == VXTF_FRACTION ? 3 : 0;
    top = std::max(top, v);
  }
  // A time picker's pattern always shows the hour at least.
  f->precision = top < 0 ? (f->dates ? 0 : 1) : top + 1;
  f->typed.clear();
  if (!vxPickerField_IsEditable(f, f->focusedSegment)) f->focusedSegment = -1;
}

// Also the bounds check for the rest of the code: -1 and indexes past the end give false, so
// callers may test focusedSegment as it is.
bool vxPickerField_IsEditable(const VX_PICKERFIELD* f, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(f->segments.size())) return false;
  const int32_t k = f->segments[static_cast<size_t>(i)].Kind;
  return k != VXTF_LITERAL && k != VXTF_WEEKDAY;
}

int32_t vxPickerField_FirstSegment(const VX_PICKERFIELD* f) { return NextEditable(f, -1, 1); }

int32_t vxPickerField_LastSegment(const VX_PICKERFIELD* f) {
  return NextEditable(f, static_cast<int32_t>(f->segments.size()), -1);
}

// The text shown for one segment: the literal itself, the entry being typed, dashes for an empty
// value, or the formatted part.
std::u16string vxPickerField_SegmentText(VX_PICKERFIELD* f, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(f->segments.size())) return std::u16string();
  const VXTIMEFORMAT_TOKEN& t = f->segments[static_cast<size_t>(i)];
  if (t.Kind == VXTF_LITERAL) return t.Text;
  const bool valid = vxDateTime_IsValid(f->value);
  // Typed digits replace the value's text while they are open. Month letters don't when there is a
  // value, since they have already set the month and its full name should show.
  if (i == f->focusedSegment && !f->typed.empty() && ((f->typed[0] >= '0' && f->typed[0] <= '9') || !valid))
    return std::u16string(f->typed.begin(), f->typed.end());
  if (!valid) {
    if (t.Kind == VXTF_FRACTION) return std::u16string(static_cast<size_t>(std::max(1, t.Width)), u'-');
    if (t.Kind == VXTF_YEAR) return t.Width < 4 ? u"--" : u"----";
    if (t.Kind == VXTF_MONTHNAME || t.Kind == VXTF_WEEKDAY) return u"---";
    return u"--";
  }
  return vxDateTime_FormatToken(t.Kind, t.Width, f->value, f->amText, f->pmText, &f->names);
}

// Turns an edited set of parts into a value the field may hold, or an empty one. Edits pass
// through here before vxPickerField_Apply, so a part can be changed without looking after the
// others.
VXDATETIME vxPickerField_Normalize(const VX_PICKERFIELD* f, VXDATETIME c) {
  if (c.Year <= 0 || c.Month <= 0) return VXDATETIME{};
  c.Year = std::min(c.Year, 9999);
  // Changing the month or year can leave a day that doesn't exist: 31 with February 2026 becomes
  // 28.
  c.Day = std::clamp(c.Day, 1, std::max(1, vxDateTime_DaysInMonth(c.Year, c.Month)));
  const int32_t p = f->precision;
  VXDATETIME r = vxDateTime_Make(c.Year, c.Month, c.Day, p >= 1 ? c.Hour : 0, p >= 2 ? c.Minute : 0,
                                 p >= 3 ? c.Second : 0, p >= 4 ? c.Millisecond : 0);
  if (!vxDateTime_IsValid(r)) return r;
  const int64_t ms = vxDateTime_ToMs(r);
  // The range is tested after the cut to the precision. A bound is returned as it was set, without
  // that cut.
  if (f->hasMin && ms < vxDateTime_ToMs(f->minValue)) return f->minValue;
  if (f->hasMax && ms > vxDateTime_ToMs(f->maxValue)) return f->maxValue;
  return r;
}

// Stores the value and tells whether it differs; two empty values count as equal. It doesn't limit
// the value or call the owner. It also forgets typedDay, which SetSegmentValue therefore writes
// back afterwards.
bool vxPickerField_Apply(VX_PICKERFIELD* f, const VXDATETIME& c) {
  const bool a = vxDateTime_IsValid(f->value), b = vxDateTime_IsValid(c);
  if ((!a && !b) || (a && b && vxDateTime_Equal(f->value, c))) return false;
  f->value = b ? c : VXDATETIME{};
  f->typedDay = 0;
  Invalidate(f);
  return true;
}

// Setting from code drops an open entry, limits the value to the range and does not call
// ops->changed. Parts finer than the pattern are kept, unlike after an edit.
void vxPickerField_SetValue(VX_PICKERFIELD* f, const VXDATETIME& v) {
  vxPickerField_ClearTyped(f);
  f->typedDay = 0;
  if (!vxDateTime_IsValid(v)) {
    f->value = VXDATETIME{};
  } else {
    int64_t ms = vxDateTime_ToMs(v);
    if (f->hasMin) ms = std::max(ms, vxDateTime_ToMs(f->minValue));
    if (f->hasMax) ms = std::min(ms, vxDateTime_ToMs(f->maxValue));
    f->value = vxDateTime_FromMs(ms);
  }
  Invalidate(f);
}

// An invalid bound counts as no bound, and bounds in the wrong order are swapped; the clamping
// code relies on min not lying above max. The current value is pulled into the new range without a
// call to ops->changed.
void vxPickerField_SetRange(VX_PICKERFIELD* f, const VXDATETIME& lo, const VXDATETIME& hi, bool useMin,
                            bool useMax) {
  f->hasMin = useMin && vxDateTime_IsValid(lo);
  f->hasMax = useMax && vxDateTime_IsValid(hi);
  f->minValue = f->hasMin ? lo : VXDATETIME{};
  f->maxValue = f->hasMax ? hi : VXDATETIME{};
  if (f->hasMin && f->hasMax && vxDateTime_Compare(f->minValue, f->maxValue) > 0) std::swap(f->minValue, f->maxValue);
  if (vxDateTime_IsValid(f->value)) {
    int64_t ms = vxDateTime_ToMs(f->value);
    if (f->hasMin) ms = std::max(ms, vxDateTime_ToMs(f->minValue));
    if (f->hasMax) ms = std::min(ms, vxDateTime_ToMs(f->maxValue));
    f->value = vxDateTime_FromMs(ms);
  }
  Invalidate(f);
}

// Gives an edit something to start from: the owner's emptyBase fills the parts the user hasn't
// entered yet.
VXDATETIME vxPickerField_CurrentOrBase(VX_PICKERFIELD* f) {
  return vxDateTime_IsValid(f->value) ? f->value : f->ops->emptyBase(f);
}

void vxPickerField_ClearTyped(VX_PICKERFIELD* f) {
  f->typed.clear();
  StopTypingTimer(f);
  Invalidate(f);
}

// Writes a number into one segment, limits the result and, with `advance`, moves on to the next
// editable segment. `n` must already be in range for the kind. Tells whether the value changed,
// not whether the segment was valid.
bool vxPickerField_SetSegmentValue(VX_PICKERFIELD* f, int32_t i, int32_t n, bool advance) {
  f->typed.clear();
  StopTypingTimer(f);
  VXDATETIME v = vxPickerField_CurrentOrBase(f);
  const int32_t kind = i >= 0 && i < static_cast<int32_t>(f->segments.size()) ? f->segments[static_cast<size_t>(i)].Kind : -1;
  switch (kind) {
    case VXTF_HOUR24: v.Hour = n; break;
    // Keeps the current half of the day: 4 typed at 15:00 gives 16. 12 counts as 0, so 12 AM is
    // hour 0 and 12 PM is hour 12.
    case VXTF_HOUR12: v.Hour = n % 12 + (v.Hour >= 12 ? 12 : 0); break;
    case VXTF_MINUTE: v.Minute = n; break;
    case VXTF_SECOND: v.Second = n; break;
    case VXTF_FRACTION: v.Millisecond = n; break;
    case VXTF_YEAR: v.Year = n; break;
    case VXTF_MONTH: case VXTF_MONTHNAME: v.Month = n; break;
    case VXTF_DAY: v.Day = n; break;
    default: break;
  }
  // Remembers the day as typed, so that a short month on the way doesn't lose it: 31, then month
  // 2, gives the 28th in 2026, and month 3 after that gives the 31st again.
  const int32_t typedDay = kind == VXTF_DAY ? n : f->typedDay;
  if (typedDay > 0 && (kind == VXTF_YEAR || kind == VXTF_MONTH || kind == VXTF_MONTHNAME)) v.Day = typedDay;
  const bool changed = vxPickerField_Apply(f, vxPickerField_Normalize(f, v));
  // Must follow Apply, which resets typedDay whenever the value changes.
  f->typedDay = typedDay;
  if (advance) {
    const int32_t next = NextEditable(f, i, 1);
    // advancedTo marks a move the field made by itself, which KeyDown needs to recognise a
    // separator typed right after it. At the last segment nothing moves.
    if (next >= 0) f->focusedSegment = f->advancedTo = next;
  }
  Invalidate(f);
  return changed;
}

// Adds a digit to the open entry and sets the segment once no further digit could belong to it.
// False also means that the entry is still waiting.
bool vxPickerField_TypeDigit(VX_PICKERFIELD* f, int32_t d) {
  const int32_t i = f->focusedSegment;
  if (!vxPickerField_IsEditable(f, i)) return false;
  const VXTIMEFORMAT_TOKEN& t = f->segments[static_cast<size_t>(i)];
  if (t.Kind == VXTF_AMPM) return false;
  // Letters left from a month name can't be continued with digits.
  if (!f->typed.empty() && (f->typed[0] < '0' || f->typed[0] > '9')) f->typed.clear();
  StartTypingTimer(f);
  const char digit = static_cast<char>('0' + d);
  if (t.Kind == VXTF_FRACTION) {
    f->typed += digit;
    // Waits for as many digits as the pattern shows: with two, "12" becomes 120 ms.
    if (static_cast<int32_t>(f->typed.size()) < t.Width) {
      Invalidate(f);
      return false;
    }
    return vxPickerField_SetSegmentValue(f, i, FractionOf(f->typed), true);
  }
  if (t.Kind == VXTF_YEAR) {
    f->typed += digit;
    // A short year pattern takes two digits and adds 2000, so "26" is 2026; a long one waits for
    // four. "0000" is out of range and is dropped.
    if (static_cast<int32_t>(f->typed.size()) < (t.Width < 4 ? 2 : 4)) {
      Invalidate(f);
      return false;
    }
    const int32_t n = NumberOf(f->typed) + (f->typed.size() == 2 ? 2000 : 0);
    if (InRange(VXTF_YEAR, n)) return vxPickerField_SetSegmentValue(f, i, n, true);
    vxPickerField_ClearTyped(f);
    return false;
  }
  if (!f->typed.empty()) {
    // When both digits together don't fit, the first is dropped and the second starts over: in a
    // 24-hour field "2" then "7" gives hour 7. For a day, "3" then "2" leaves the 2 waiting for
    // another digit.
    const int32_t n = 10 * (f->typed[0] - '0') + d;
    if (InRange(t.Kind, n)) return vxPickerField_SetSegmentValue(f, i, n, true);
    f->typed.clear();
  }
  if (d > LargestFirstDigit(t.Kind)) return vxPickerField_SetSegmentValue(f, i, d, true);
  f->typed = std::string(1, digit);
  Invalidate(f);
  return false;
}

// Closes an unfinished entry without moving on. It applies to focusedSegment, so it must run
// before the focus moves. An entry out of range, such as a lone "0" for a month, is thrown away
// and the old value stays.
bool vxPickerField_CommitTyped(VX_PICKERFIELD* f) {
  if (f->typed.empty()) return false;
  const int32_t i = f->focusedSegment;
  if (!vxPickerField_IsEditable(f, i)) {
    f->typed.clear();
    return false;
  }
  const int32_t kind = f->segments[static_cast<size_t>(i)].Kind;
  // Month letters have set the value already as they were typed, so only the text is cleared.
  if (f->typed[0] < '0' || f->typed[0] > '9' || kind == VXTF_AMPM) {
    vxPickerField_ClearTyped(f);
    return false;
  }
  int32_t n = NumberOf(f->typed);
  if (kind == VXTF_FRACTION) n = FractionOf(f->typed);
  // One or two digits count from 2000, so "5" is 2005, while "999" is taken as it stands.
  if (kind == VXTF_YEAR && f->typed.size() < 3) n += 2000;
  if (!InRange(kind, n)) {
    vxPickerField_ClearTyped(f);
    return false;
  }
  return vxPickerField_SetSegmentValue(f, i, n, false);
}

// Steps one segment by `delta`; `big` takes the larger stride of Page Up and Page Down. Parts wrap
// within themselves and don't carry: minute 59 goes to 0 in the same hour.
bool vxPickerField_StepSegment(VX_PICKERFIELD* f, int32_t i, int32_t delta, bool big) {
  if (!vxPickerField_IsEditable(f, i)) return false;
  // The first step on an empty field only brings up the base value; `delta` is not applied to it.
  if (!vxDateTime_IsValid(f->value)) return vxPickerField_Apply(f, vxPickerField_Normalize(f, f->ops->emptyBase(f)));
  VXDATETIME v = f->value;
  const VXTIMEFORMAT_TOKEN& t = f->segments[static_cast<size_t>(i)];
  // C++ gives a negative remainder for a negative number, so `n` is added before the second one:
  // -1 with 24 becomes 23.
  auto wrap = [](int32_t x, int32_t n) { return ((x % n) + n) % n; };
  switch (t.Kind) {
    case VXTF_HOUR24: v.Hour = wrap(v.Hour + delta, 24); break;
    // Stays in its half of the day: 23 plus 1 becomes 12, not 0. Only the AM/PM segment changes
    // the half.
    case VXTF_HOUR12: v.Hour = wrap(v.Hour % 12 + delta, 12) + (v.Hour >= 12 ? 12 : 0); break;
    case VXTF_AMPM: v.Hour = (v.Hour + 12) % 24; break;
    case VXTF_FRACTION: {
      // Steps the last digit that the pattern shows.
      const int32_t unit = t.Width == 1 ? 100 : t.Width == 2 ? 10 : 1;
      v.Millisecond = wrap(v.Millisecond + delta * unit, 1000);
      break;
    }
    case VXTF_MINUTE:
    case VXTF_SECOND: {
      int32_t& part = t.Kind == VXTF_MINUTE ? v.Minute : v.Second;
      if (big) {
        part = wrap(part + 10 * delta, 60);
        break;
      }
      // `step` is in seconds. Below 60 it applies to the seconds segment. The minutes use it in
      // whole minutes, and only when no seconds are shown: 900 makes them go in quarters.
      int32_t e = 1;
      if (t.Kind == VXTF_SECOND) e = f->step < 60 ? f->step : 1;
      else if (!HasKind(f, VXTF_SECOND)) e = f->step <= 59 ? 1 : f->step > 3599 ? 59 : f->step / 60;
      part = SnapStep(part, std::max(1, e), delta);
      break;
    }
    // The year stops at its limits instead of wrapping.
    case VXTF_YEAR: v.Year = std::clamp(v.Year + (big ? 10 : 1) * delta, 1, 9999); break;
    case VXTF_MONTH:
    // The year stays the same: November plus 3 is February of that year. The day is cut by
    // Normalize if the new month is shorter.
    case VXTF_MONTHNAME: v.Month = wrap(v.Month - 1 + (big ? 3 : 1) * delta, 12) + 1; break;
    case VXTF_DAY: {
      const int32_t len = vxDateTime_DaysInMonth(v.Year, v.Month);
      v.Day = wrap(v.Day - 1 + (big ? 7 : 1) * delta, len) + 1;
      break;
    }
    default: return false;
  }
  return vxPickerField_Apply(f, vxPickerField_Normalize(f, v));
}

// Gives 0 for AM, 1 for PM, -1 for neither. The field's own texts go first, then a and p work
// whatever those texts are. If both texts start with the same letter, it means AM.
int32_t vxPickerField_MatchAmPm(const VX_PICKERFIELD* f, int32_t key) {
  if (key < 'a' || key > 'z') return -1;
  const char16_t k = static_cast<char16_t>(key);
  if (k == LowerFirst(f->amText)) return 0;
  if (k == LowerFirst(f->pmText)) return 1;
  if (k == u'a') return 0;
  if (k == u'p') return 1;
  return -1;
}

// Finds a month by the letters typed so far, in the full and the short names, and gives 1 to 12 or
// 0. With English names "j" is January, "ju" June and "jul" July. Letters more than a second apart
// start a new search.
int32_t vxPickerField_MatchMonth(VX_PICKERFIELD* f, int32_t key) {
  const uint64_t now = SDL_GetTicks();
  if (!f->typed.empty() && f->typed[0] >= '0' && f->typed[0] <= '9') f->typed.clear();
  if (now - f->lastLetterTicks > 1000) f->typed.clear();
  f->lastLetterTicks = now;
  auto find = [&](const std::string& s) -> int32_t {
    const std::u16string w(s.begin(), s.end());
    for (int32_t m = 1; m <= 12; ++m) {
      const std::u16string full = Lower(f->names.Names[m - 1]), abbr = Lower(f->names.Names[kNamesMonthAbbrev + m - 1]);
      if (full.compare(0, w.size(), w) == 0 || abbr.compare(0, w.size(), w) == 0) return m;
    }
    return 0;
  };
  const bool hadTyped = !f->typed.empty();
  std::string s = f->typed + static_cast<char>(key);
  int32_t m = find(s);
  // If the longer text matches nothing, the new letter is tried alone: "j" then "m" goes on to
  // March.
  if (m == 0 && hadTyped) {
    s = std::string(1, static_cast<char>(key));
    m = find(s);
  }
  f->typed = m ? s : std::string();
  return m;
}

std::u16string vxPickerField_PatternText(VX_PICKERFIELD* f, const VXDATETIME& value) {
  if (!vxDateTime_IsValid(value)) return std::u16string();
  if (!f->dates) return vxTime_Format(vxDateTime_TimePart(value), f->format, f->amText, f->pmText);
  return vxDateTime_Format(value, f->format, f->amText, f->pmText, &f->names);
}

// The owner may replace the text: `out` starts as the pattern's text and counts only if the call
// returns true and leaves it non-empty.
std::u16string vxPickerField_FormatValue(VX_PICKERFIELD* f, const VXDATETIME& value) {
  const std::u16string pattern = vxPickerField_PatternText(f, value);
  if (pattern.empty()) return pattern;
  std::u16string out = pattern;
  if (f->ops->formatValue && f->ops->formatValue(f, value, &out) && !out.empty()) return out;
  return pattern;
}

// Copies the pattern's text, not the owner's version from vxPickerField_FormatValue. False when
// the field is empty, which keeps Cut from clearing anything.
bool vxPickerField_CopyText(VX_PICKERFIELD* f) {
  if (!vxDateTime_IsValid(f->value)) return false;
  vxClipboard_SetText(vxPickerField_PatternText(f, f->value));
  return true;
}

// Tries a full date first, then a time alone, which keeps the current date or that of the base.
// False means either unreadable text or an unchanged value.
bool vxPickerField_PasteText(VX_PICKERFIELD* f, std::u16string_view text) {
  VXDATETIME d{};
  if (f->dates && vxDateTime_Parse(text, &d, f->amText, f->pmText)) return vxPickerField_Apply(f, vxPickerField_Normalize(f, d));
  VXTIME t{};
  if (!vxTime_Parse(text, &t, f->amText, f->pmText)) return false;
  const VXDATETIME base = vxPickerField_CurrentOrBase(f);
  // The third member can stay 0 because Normalize builds the value anew from the other parts.
  return vxPickerField_Apply(f, vxPickerField_Normalize(f, VXDATETIME{base.Year, base.Month, 0, base.Day, t.Hour,
                                                                      t.Minute, t.Second, t.Millisecond}));
}

// Compares the pattern's kinds directly with the panel's column kinds, so the two sets of
// constants must agree. Both hour forms count as the same column. Without a match the panel is
// left as it is.
void vxPickerField_FocusPanelColumn(const VX_PICKERFIELD* f, VX_WIDGET* panel) {
  if (!vxPickerField_IsEditable(f, f->focusedSegment)) return;
  int32_t kind = f->segments[static_cast<size_t>(f->focusedSegment)].Kind;
  if (kind == VXTF_HOUR12) kind = VXTF_HOUR24;
  for (int32_t i = 0; i < vxTimePanel_GetColumnCount(panel); ++i) {
    int32_t ck = vxTimePanel_GetColumnKind(panel, i);
    if (ck == VXTP_COL_HOUR12) ck = VXTP_COL_HOUR24;
    if (ck == kind) {
      vxTimePanel_SetFocusColumn(panel, i);
      return;
    }
  }
}

void vxPickerField_StopRepeat(VX_PICKERFIELD* f) {
  if (f->repeating) vxWidget_KillTimer(f->widget, kPickerRepeatTimerId);
  f->repeating = false;
}

// Returns whether the key was used; value changes are added to `changed`, which is not reset here.
// Keys that edit or move call `commit` first, so the entry lands in the segment where it was
// typed.
bool vxPickerField_KeyDown(VX_PICKERFIELD* f, int32_t key, int32_t mods, int32_t scancode, bool* changed) {
  RepairFocus(f);
  const bool justAdvanced = f->advancedTo >= 0 && f->advancedTo == f->focusedSegment && f->typed.empty();
  f->advancedTo = -1;
  const uint32_t k = static_cast<uint32_t>(key);
  if (mods & (SDL_KMOD_CTRL | SDL_KMOD_GUI)) {
    if (k == SDLK_C) {
      vxPickerField_CopyText(f);
      return true;
    }
    if (k == SDLK_V) {
      // An open entry is dropped first, or it would be committed over the pasted value later.
      vxPickerField_ClearTyped(f);
      *changed |= vxPickerField_PasteText(f, vxClipboard_GetText());
      Invalidate(f);
      return true;
    }
    if (k == SDLK_X) {
      // Clears only after a successful copy and where an empty value is allowed. The key counts as
      // used either way.
      if (vxPickerField_CopyText(f) && f->allowEmpty) {
        vxPickerField_ClearTyped(f);
        *changed |= vxPickerField_Apply(f, VXDATETIME{});
      }
      return true;
    }
    return false;
  }
  const bool shift = (mods & SDL_KMOD_SHIFT) != 0, alt = (mods & SDL_KMOD_ALT) != 0;
  const bool dropdown = f->buttonStyle == VXPF_BUTTON_DROPDOWN;
  auto commit = [&] { *changed |= vxPickerField_CommitTyped(f); };
  switch (k) {
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
      if (!f->typed.empty()) vxPickerField_ClearTyped(f);
      else if (f->allowEmpty) *changed |= vxPickerField_Apply(f, VXDATETIME{});
      return true;
    case SDLK_TAB: {
      if (!f->tabMovesSegments) return false;
      const int32_t to = NextEditable(f, f->focusedSegment, shift ? -1 : 1);
      // Past the last segment Tab is left to the host, and the entry is committed by the focus-out
      // event.
      if (to < 0) return false;
      commit();
      return Focus(f, to);
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Enter and Escape are used only while an entry is open; otherwise they stay free for the
      // surrounding window.
      if (f->typed.empty()) return false;
      commit();
      return true;
    case SDLK_ESCAPE:
      if (f->typed.empty()) return false;
      vxPickerField_ClearTyped(f);
      return true;
    case SDLK_F4:
      if (!dropdown) return false;
      commit();
      f->ops->openDropDown(f);
      return true;
    case SDLK_HOME:
    case SDLK_END:
      commit();
      Focus(f, k == SDLK_HOME ? vxPickerField_FirstSegment(f) : vxPickerField_LastSegment(f));
      return true;
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
      commit();
      *changed |= vxPickerField_StepSegment(f, f->focusedSegment, k == SDLK_PAGEUP ? 1 : -1, true);
      return true;
    case SDLK_RIGHT:
    case SDLK_LEFT:
      commit();
      Focus(f, NextEditable(f, f->focusedSegment, k == SDLK_RIGHT ? 1 : -1));
      return true;
    case SDLK_UP:
    case SDLK_DOWN: {
      // Alt with an arrow opens the drop-down. Without one, the key counts as used only if the
      // commit changed the value.
      if (alt) {
        const bool c = vxPickerField_CommitTyped(f);
        *changed |= c;
        if (dropdown) {
          f->ops->openDropDown(f);
          return true;
        }
        return c;
      }
      commit();
      *changed |= vxPickerField_StepSegment(f, f->focusedSegment, k == SDLK_UP ? 1 : -1, false);
      return true;
    }
    case SDLK_SPACE: case SDLK_PERIOD: case SDLK_COLON: case SDLK_SEMICOLON: case SDLK_KP_PERIOD:
    case SDLK_MINUS: case SDLK_SLASH: case SDLK_KP_DIVIDE: case SDLK_KP_MINUS: {
      const bool dateOnly = k == SDLK_MINUS || k == SDLK_SLASH || k == SDLK_KP_DIVIDE || k == SDLK_KP_MINUS;
      if (dateOnly && !f->dates) return false;
      // A separator typed after an entry that filled its segment and moved
      // on by itself ends that entry: 31.12.2026 and 14:30 type as written.
      if (justAdvanced) return true;
      commit();
      Focus(f, NextEditable(f, f->focusedSegment, 1));
      Invalidate(f);
      return true;
    }
    default:
      break;
  }
  const int32_t digit = vxKey_DigitValue(key, scancode);
  if (digit >= 0) {
    *changed |= vxPickerField_TypeDigit(f, digit);
    return true;
  }
  if (k < 'a' || k > 'z') return false;
  if (vxPickerField_IsEditable(f, f->focusedSegment) &&
      f->segments[static_cast<size_t>(f->focusedSegment)].Kind == VXTF_MONTHNAME) {
    const int32_t m = vxPickerField_MatchMonth(f, key);
    if (m > 0) {
      // SetSegmentValue clears the typed letters and stops the timer, so both are put back to let
      // the next letter narrow the match.
      const std::string keep = f->typed;
      *changed |= vxPickerField_SetSegmentValue(f, f->focusedSegment, m, false);
      f->typed = keep;
      StartTypingTimer(f);
    }
    Invalidate(f);
    return true;
  }
  // The AM/PM letters work from any segment but the month name, as long as the pattern shows that
  // half.
  const int32_t half = vxPickerField_MatchAmPm(f, key);
  if (half < 0 || !HasKind(f, VXTF_AMPM)) return false;
  // A waiting hour goes in first: with "1" open, p gives 13.
  commit();
  VXDATETIME v = vxPickerField_CurrentOrBase(f);
  v.Hour = v.Hour % 12 + 12 * half;
  *changed |= vxPickerField_Apply(f, vxPickerField_Normalize(f, v));
  return true;
}

// Runs the events common to the pickers. False means that the kind isn't handled here at all;
// `handled` tells whether a known event was used up. The owner's `changed` is called once, after
// the event has been worked through.
bool vxPickerField_Handle(VX_PICKERFIELD* f, VX_EVENT* e, bool* handled) {
  bool changed = false;
  const VX_PICKERFIELD_OPS* ops = f->ops;
  // The owner's answer stops the built-in work for mouse moves, presses, wheel and keys. For
  // leave, release, focus and enabling it is only told, and the result is ignored.
  auto tell = [&] { return ops->message && ops->message(f, e); };
  switch (e->kind) {
    case VX_EV_PAINT:
      if (!e->painter) {
        *handled = true;
        break;
      }
      vxPickerField_Layout(f);
      {
        VX_PAINT* p = e->painter;
        const VXRECT all{0, 0, f->widget->width, f->widget->height};
        vxPaint_SetFillColor(p, f->colors->BackColor);
        vxPaint_FillRect(p, &all);
        // The owner's paint comes after the background fill; when it declines, the default
        // painting takes over.
        if (!ops->paint || !ops->paint(f, p)) vxPickerField_PaintDefault(f, p);
      }
      *handled = true;
      break;
    case VX_EV_RESIZED:
      Invalidate(f);
      *handled = true;
      break;
    case VX_EV_MOUSEMOVE: {
      f->mouseX = static_cast<int32_t>(std::lround(e->x));
      f->mouseY = static_cast<int32_t>(std::lround(e->y));
      if (f->tooltipOn) vxTooltip_SetHotItem(f->tooltip, vxPickerField_HotItemKey(f));
      *handled = true;
      if (tell()) break;
      if (f->enabled) {
        vxPickerField_Layout(f);
        int32_t part = vxPickerField_HitTestPart(f, f->mouseX, f->mouseY);
        if (part == VXPF_PART_FIELD) part = VXPF_PART_NONE;
        if (part != f->hotPart) {
          f->hotPart = part;
          Invalidate(f);
        }
      }
      break;
    }
    case VX_EV_LEAVE:
      tell();
      if (f->hotPart != 0) {
        f->hotPart = 0;
        Invalidate(f);
      }
      *handled = true;
      break;
    case VX_EV_LBUTTONDOWN:
      *handled = true;
      if (!f->enabled) break;
      vxTooltip_Hide(f->tooltip);
      if (tell()) break;
      changed = Press(f, e);
      break;
    case VX_EV_LBUTTONUP:
      tell();
      vxPickerField_StopRepeat(f);
      if (vxHost_Capture(f->widget->host) == f->widget) vxHost_ReleaseCapture(f->widget->host);
      if (f->pressedPart != 0) {
        f->pressedPart = 0;
        Invalidate(f);
      }
      *handled = true;
      break;
    case VX_EV_WHEEL:
      // Without focus the wheel is left unhandled, so that it doesn't change a value the pointer
      // merely passes over.
      if (!f->enabled || !f->focused) {
        *handled = false;
        break;
      }
      if (tell()) {
        *handled = true;
        break;
      }
      *handled = Wheel(f, e, &changed);
      break;
    case VX_EV_CAPTURELOST:
      vxPickerField_StopRepeat(f);
      if (f->pressedPart != 0) {
        f->pressedPart = 0;
        Invalidate(f);
      }
      *handled = true;
      break;
    case VX_EV_FOCUSIN:
      f->focused = true;
      RepairFocus(f);
      Invalidate(f);
      tell();
      *handled = true;
      break;
    case VX_EV_FOCUSOUT:
      f->focused = false;
      f->wheelRemainder = 0;
      Invalidate(f);
      // The commit must precede the reset of typedDay, because committing a day sets it again.
      changed = vxPickerField_CommitTyped(f);
      f->typedDay = 0;
      tell();
      *handled = true;
      break;
    case VX_EV_KEYDOWN:
      if (!f->enabled) {
        *handled = false;
        break;
      }
      if (tell()) {
        *handled = true;
        break;
      }
      *handled = vxPickerField_KeyDown(f, e->key, e->modifiers, e->scancode, &changed);
      break;
    case VX_EV_ENABLED:
      f->enabled = e->flag != 0;
      if (!f->enabled) {
        if (ops->droppedDown(f)) ops->closeDropDown(f);
        vxPickerField_StopRepeat(f);
        f->hotPart = f->pressedPart = 0;
        // Disabling throws the open entry away instead of committing it.
        f->typed.clear();
        StopTypingTimer(f);
      }
      Invalidate(f);
      tell();
      *handled = true;
      break;
    case VX_EV_TIMER:
      if (e->timerId == kPickerRepeatTimerId) {
        // A timer event that arrives after StopRepeat does nothing more.
        if (f->repeating) {
          vxWidget_SetTimer(f->widget, kPickerRepeatTimerId, f->repeatInterval);
          // Repeating pauses while the pointer is off the pressed arrow and goes on when it
          // returns, since the timer keeps running.
          if (f->pressedPart != 0 && f->pressedPart == f->hotPart)
            changed = vxPickerField_StepSegment(f, f->focusedSegment, f->pressedPart == VXPF_PART_UP ? 1 : -1, false);
        }
        *handled = true;
      } else if (e->timerId == kPickerTypingTimerId) {
        StopTypingTimer(f);
        changed = vxPickerField_CommitTyped(f);
        *handled = true;
      } else {
        *handled = false;
      }
      break;
    default:
      return false;
  }
  if (changed && ops->changed) ops->changed(f);
  return true;
}

// Converts the lengths kept in scaled pixels when the scale changes. The border thickness and
// divider width are not among them.
void vxPickerField_Rescale(VX_PICKERFIELD* f, float oldScale, float newScale) {
  f->iconWidth = vxControl_Rescale(f->iconWidth, oldScale, newScale);
  f->textInset = vxControl_Rescale(f->textInset, oldScale, newScale);
  f->cornerRadius = vxControl_Rescale(f->cornerRadius, oldScale, newScale);
  Invalidate(f);
}

// Takes corner and border from the theme unless shapeFixed is set. Negative theme values mean the
// defaults here: a radius of 6 before scaling and a border of 1, which isn't scaled.
void vxPickerField_SyncShape(VX_PICKERFIELD* f) {
  if (f->shapeFixed) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(f->widget);
  f->cornerRadius = vxControl_Scale(f->widget, shape.CornerRadius < 0 ? 6 : shape.CornerRadius);
  f->borderThickness = shape.BorderWidth < 0 ? 1 : shape.BorderWidth;
  Invalidate(f);
}
