// The pattern language of times and date-times, and the parsers of typed
// times and ISO date-times.
#include <SDL3/SDL.h>

#include <string>

#include "vxControls/vxTimePanel/vxTime.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Folds ASCII letters only; a designator with other letters has to be typed in the same case as
// the caller's text.
std::u16string Lower(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

// True for an empty string, so callers test the length themselves.
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects digits only and has no overflow check; the parser passes at most three digits.
int32_t Value(std::string_view s) {
  int32_t v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// Joins neighbouring literals into one token, so the space and the quoted text in "H 'h'" become
// the single literal " h".
void AppendLiteral(std::vector<VXTIMEFORMAT_TOKEN>& tokens, std::u16string_view text) {
  if (text.empty()) return;
  if (!tokens.empty() && tokens.back().Kind == VXTF_LITERAL) {
    tokens.back().Text += text;
    return;
  }
  tokens.push_back(VXTIMEFORMAT_TOKEN{VXTF_LITERAL, 0, std::u16string(text)});
}

// Gives the token kind of a pattern letter, or -1 when it is plain text, and sets the longest run
// that forms one token. A longer run starts another token: "HHH" gives HH, then H. Case matters,
// since m is the minute and M the month.
int32_t LetterKind(char16_t c, bool dateLetters, int32_t* maxRun) {
  switch (c) {
    case u'H': *maxRun = 2; return VXTF_HOUR24;
    case u'h': *maxRun = 2; return VXTF_HOUR12;
    case u'm': *maxRun = 2; return VXTF_MINUTE;
    case u's': *maxRun = 2; return VXTF_SECOND;
    case u'f': *maxRun = 3; return VXTF_FRACTION;
    case u't': *maxRun = 2; return VXTF_AMPM;
    default: break;
  }
  if (!dateLetters) return -1;
  *maxRun = 4;
  switch (c) {
    case u'y': return VXTF_YEAR;
    case u'M': return VXTF_MONTH;
    case u'd': return VXTF_DAY;
    default: return -1;
  }
}

VXDATETIME_NAMES MakeDefaultNames() {
  VXDATETIME_NAMES n;
  const std::u16string months =
      u"January,February,March,April,May,June,July,August,September,October,November,December";
  const std::u16string days = u"Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";
  // Fills full names and their three-letter forms in step; the last name has no comma after it,
  // which ends the loop.
  auto split = [](const std::u16string& text, std::u16string* names, std::u16string* abbrevs) {
    size_t start = 0;
    for (int i = 0;; ++i) {
      const size_t comma = text.find(u',', start);
      names[i] = text.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
      abbrevs[i] = names[i].substr(0, 3);
      if (comma == std::u16string::npos) break;
      start = comma + 1;
    }
  };
  split(months, n.Names, n.Names + kNamesMonthAbbrev);
  split(days, n.Names + kNamesWeekday, n.Names + kNamesWeekdayAbbrev);
  return n;
}

}  // namespace

// Pads with zeros but never cuts: 7 at width 2 gives "07", 123 at width 2 stays "123". Negative
// values are written as 0.
std::u16string vxTime_Digits(int32_t value, int32_t width) {
  std::u16string out;
  for (char c : std::to_string(value < 0 ? 0 : value)) out += static_cast<char16_t>(c);
  while (static_cast<int32_t>(out.size()) < width) out.insert(out.begin(), u'0');
  return out;
}

std::u16string vxTime_Trim(std::u16string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return std::u16string(s.substr(a, b - a));
}

// Walks the pattern once, turning quoted runs and unknown characters into literals and letter runs
// into fields. Without date letters, y, M and d are literal text.
int32_t vxTimeFormat_Tokenize(std::u16string_view p, std::vector<VXTIMEFORMAT_TOKEN>& tokens, bool dateLetters) {
  tokens.clear();
  tokens.reserve(8);
  size_t i = 0;
  while (i < p.size()) {
    const char16_t c = p[i];
    if (c == u'\'') {
      // Two quotes in a row, met outside a quoted run, stand for one quote character.
      if (i + 1 < p.size() && p[i + 1] == u'\'') {
        AppendLiteral(tokens, u"'");
        i += 2;
        continue;
      }
      const size_t close = p.find(u'\'', i + 1);
      // A quote that is never closed takes the rest of the pattern as literal text.
      const size_t end = close == std::u16string_view::npos ? p.size() : close;
      AppendLiteral(tokens, p.substr(i + 1, end - i - 1));
      i = close == std::u16string_view::npos ? p.size() : close + 1;
      continue;
    }
    int32_t maxRun = 0;
    int32_t kind = LetterKind(c, dateLetters, &maxRun);
    if (kind < 0) {
      AppendLiteral(tokens, p.substr(i, 1));
      ++i;
      continue;
    }
    int32_t run = 1;
    while (run < maxRun && i + static_cast<size_t>(run) < p.size() && p[i + static_cast<size_t>(run)] == c) ++run;
    int32_t width = run;
    // Years have just two widths: y and yy give two digits, yyy and yyyy give four.
    if (kind == VXTF_YEAR) width = run <= 2 ? 2 : 4;
    // Three or four letters switch from number to name; the width is kept, as the formatter uses
    // it to choose between the short and the full name.
    if (kind == VXTF_MONTH && run >= 3) kind = VXTF_MONTHNAME;
    if (kind == VXTF_DAY && run >= 3) kind = VXTF_WEEKDAY;
    tokens.push_back(VXTIMEFORMAT_TOKEN{kind, width, std::u16string()});
    i += static_cast<size_t>(run);
  }
  return static_cast<int32_t>(tokens.size());
}

std::u16string vxTime_FormatToken(int32_t kind, int32_t width, const VXTIME& t, std::u16string_view amText,
                                  std::u16string_view pmText) {
  const int32_t w = width == 1 ? 1 : 2;
  switch (kind) {
    case VXTF_HOUR24: return vxTime_Digits(t.Hour, w);
    // Midnight and noon both show as 12; hour 13 shows as 1.
    case VXTF_HOUR12: return vxTime_Digits(t.Hour % 12 == 0 ? 12 : t.Hour % 12, w);
    case VXTF_MINUTE: return vxTime_Digits(t.Minute, w);
    case VXTF_SECOND: return vxTime_Digits(t.Second, w);
    case VXTF_FRACTION:
      // Fractions are cut, not rounded: 987 ms gives "9" at width 1 and "98" at width 2, so the
      // text never runs ahead of the time.
      if (width == 1) return vxTime_Digits(t.Millisecond / 100, 1);
      if (width == 2) return vxTime_Digits(t.Millisecond / 10, 2);
      return vxTime_Digits(t.Millisecond, 3);
    case VXTF_AMPM: {
      const std::u16string_view s = t.Hour < 12 ? amText : pmText;
      // A single t shows just the first character of the designator; an empty designator stays
      // empty.
      return std::u16string(width == 1 ? s.substr(0, 1) : s);
    }
    default: return std::u16string();
  }
}

std::u16string vxTime_Format(const VXTIME& t, std::u16string_view pattern, std::u16string_view amText,
                             std::u16string_view pmText) {
  if (!vxTime_IsValid(t)) return std::u16string();
  std::vector<VXTIMEFORMAT_TOKEN> tokens;
  vxTimeFormat_Tokenize(pattern, tokens, false);
  std::u16string out;
  for (const VXTIMEFORMAT_TOKEN& k : tokens)
    out += k.Kind == VXTF_LITERAL ? k.Text : vxTime_FormatToken(k.Kind, k.Width, t, amText, pmText);
  return out;
}

std::u16string vxDateTime_FormatToken(int32_t kind, int32_t width, const VXDATETIME& d, std::u16string_view amText,
                                      std::u16string_view pmText, const VXDATETIME_NAMES* names) {
  // Null names select the built-in English ones.
  const VXDATETIME_NAMES& n = names ? *names : vxDateTime_DefaultNames();
  const bool monthOk = d.Month >= 1 && d.Month <= 12;
  switch (kind) {
    case VXTF_YEAR: return width > 2 ? vxTime_Digits(d.Year, 4) : vxTime_Digits(d.Year % 100, 2);
    case VXTF_MONTH: return vxTime_Digits(d.Month, width == 1 ? 1 : 2);
    case VXTF_DAY: return vxTime_Digits(d.Day, width == 1 ? 1 : 2);
    case VXTF_MONTHNAME:
      // The month is checked because it indexes the name array. This method can be called with a
      // record that was never validated.
      if (!monthOk) return std::u16string();
      // Names are stored from 0 and months count from 1: March is entry 2 in full and 12 + 3 - 1 =
      // 14 abbreviated.
      return n.Names[(width < 4 ? kNamesMonthAbbrev : 0) + d.Month - 1];
    case VXTF_WEEKDAY: {
      if (!monthOk) return std::u16string();
      // Computed from the date instead of read from DayOfWeek, so a record with an outdated
      // weekday field still shows the right name.
      const int32_t w = vxDateTime_DayOfWeek(d.Year, d.Month, d.Day);
      return n.Names[(width > 3 ? kNamesWeekday : kNamesWeekdayAbbrev) + w];
    }
    case VXTF_HOUR24: case VXTF_HOUR12: case VXTF_MINUTE: case VXTF_SECOND: case VXTF_FRACTION: case VXTF_AMPM:
      return vxTime_FormatToken(kind, width, vxDateTime_TimePart(d), amText, pmText);
    default: return std::u16string();
  }
}

std::u16string vxDateTime_Format(const VXDATETIME& d, std::u16string_view pattern, std::u16string_view amText,
                                 std::u16string_view pmText, const VXDATETIME_NAMES* names) {
  if (!vxDateTime_IsValid(d)) return std::u16string();
  std::vector<VXTIMEFORMAT_TOKEN> tokens;
  vxTimeFormat_Tokenize(pattern, tokens, true);
  std::u16string out;
  for (const VXTIMEFORMAT_TOKEN& k : tokens)
    out += k.Kind == VXTF_LITERAL ? k.Text : vxDateTime_FormatToken(k.Kind, k.Width, d, amText, pmText, names);
  return out;
}

const VXDATETIME_NAMES& vxDateTime_DefaultNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // usable.
  static const VXDATETIME_NAMES names = MakeDefaultNames();
  return names;
}

void vxDateTime_CopyNames(VXDATETIME_NAMES* out, const VXDATETIME_NAMES& in) {
  if (out) *out = in;
}

// Strips one am/pm designator from the end, splits the rest into hour, minute, second and fraction
// strings, then checks and converts them. "9:30 pm" loses "pm", splits into "9" and "30", and
// becomes 21:30. The out record is written only after the last check.
bool vxTime_Parse(std::u16string_view text, VXTIME* out, std::u16string_view amText, std::u16string_view pmText) {
  std::u16string s = Lower(vxTime_Trim(text));
  if (s.empty()) return false;
  const std::u16string a = Lower(vxTime_Trim(amText)), p = Lower(vxTime_Trim(pmText));
  // The first match wins, so the caller's own texts come before the English forms. The entries
  // only view a and p, which must therefore outlive this array.
  const struct {
    std::u16string_view text;
    int pm;
  } designators[] = {{a, 0}, {p, 1}, {u"a.m.", 0}, {u"p.m.", 1}, {u"am", 0}, {u"pm", 1}, {u"a", 0}, {u"p", 1}};
  int marked = -1;
  for (const auto& d : designators) {
    // Skips an empty designator, which would match any text, and one as long as the input, so at
    // least one character is left to parse.
    if (d.text.empty() || d.text.size() >= s.size()) continue;
    if (s.compare(s.size() - d.text.size(), d.text.size(), d.text) != 0) continue;
    s.resize(s.size() - d.text.size());
    marked = d.pm;
    break;
  }
  // Removes the blank that "9 pm" leaves behind the hour.
  s = vxTime_Trim(s);
  if (s.empty()) return false;
  // Digits and separators only from here; anything else fails the checks below.
  std::string n;
  // Characters beyond ASCII become a byte that is neither digit nor separator. A plain cast would
  // keep just the low byte and could turn a foreign letter into a digit.
  for (char16_t c : s) n += c < 0x80 ? static_cast<char>(c) : '\x7f';
  // Parts that are not typed keep these defaults: "9" means 9:00:00 without a fraction.
  std::string H, M = "00", S = "00", F;
  // Called only when the separator is present. A third separator ends up in the seconds and fails
  // the digit check later; only the colon form can carry a fraction, and only after seconds.
  auto splitOn = [&](char sep, bool fraction) -> bool {
    const size_t c1 = n.find(sep);
    H = n.substr(0, c1);
    const size_t c2 = n.find(sep, c1 + 1);
    if (c2 == std::string::npos) {
      M = n.substr(c1 + 1);
      return true;
    }
    M = n.substr(c1 + 1, c2 - c1 - 1);
    S = n.substr(c2 + 1);
    if (fraction) {
      const size_t dot = S.find('.');
      if (dot != std::string::npos) {
        F = S.substr(dot + 1);
        S = S.substr(0, dot);
        // A dot must be followed by digits, so "21:30:15." is rejected.
        if (F.empty() || !AllDigits(F)) return false;
      }
    }
    return true;
  };
  // The colon is tested before the dot because "21:30:15.5" contains both.
  if (n.find(':') != std::string::npos) {
    if (!splitOn(':', true)) return false;
  } else if (n.find('.') != std::string::npos) {
    if (!splitOn('.', false)) return false;
  } else {
    if (!AllDigits(n)) return false;
    // Without separators the length decides: "930" is 9:30, "2130" is 21:30 and "213015" is
    // 21:30:15. Five digits have no reading and fail.
    switch (n.size()) {
      case 1: case 2: H = n; break;
      case 3: H = n.substr(0, 1); M = n.substr(1, 2); break;
      case 4: H = n.substr(0, 2); M = n.substr(2, 2); break;
      case 6: H = n.substr(0, 2); M = n.substr(2, 2); S = n.substr(4, 2); break;
      default: return false;
    }
  }
  // The hour may have one digit, but minutes and seconds need two, so "9:5" is refused. The limits
  // on length also keep the conversions below small.
  if (H.empty() || H.size() > 2 || !AllDigits(H) || M.size() != 2 || !AllDigits(M) || S.size() != 2 ||
      !AllDigits(S) || F.size() > 9)
    return false;
  int32_t hour = Value(H);
  if (marked >= 0) {
    // With a designator the hour must be on the 12-hour clock: "21:30 pm" fails, 12 am becomes 0,
    // 12 pm stays 12 and 9 pm becomes 21.
    if (hour < 1 || hour > 12) return false;
    if (marked == 0 && hour == 12) hour = 0;
    if (marked == 1 && hour < 12) hour += 12;
  }
  // Padded or cut to three digits to get milliseconds: "5" gives 500, "05" gives 50 and "1234"
  // gives 123.
  const int32_t ms = F.empty() ? 0 : Value((F.substr(0, 3) + "00").substr(0, 3));
  const int32_t second = Value(S), minute = Value(M);
  if (ms >= 1000 || second >= 60 || minute >= 60 || hour >= 24) return false;
  if (out) *out = VXTIME{hour, minute, second, ms};
  return true;
}

// Reads just the first ten characters and ignores what follows, so the caller can parse a time
// from the rest. The outputs are set before the calendar check: for 2026-02-30 it returns false
// with the three numbers already stored.
bool vxDateTime_ParseIsoDate(std::u16string_view t, int32_t* year, int32_t* month, int32_t* day) {
  if (t.size() < 10 || t[4] != u'-' || t[7] != u'-') return false;
  int32_t v[3] = {0, 0, 0};
  const size_t from[3] = {0, 5, 8}, len[3] = {4, 2, 2};
  for (int k = 0; k < 3; ++k)
    for (size_t i = from[k]; i < from[k] + len[k]; ++i) {
      if (t[i] < u'0' || t[i] > u'9') return false;
      v[k] = v[k] * 10 + (t[i] - u'0');
    }
  if (year) *year = v[0];
  if (month) *month = v[1];
  if (day) *day = v[2];
  return vxDateTime_IsValid(vxDateTime_Make(v[0], v[1], v[2], 0, 0, 0, 0));
}

bool vxDateTime_Parse(std::u16string_view text, VXDATETIME* out, std::u16string_view amText,
                      std::u16string_view pmText) {
  const std::u16string s = vxTime_Trim(text);
  int32_t y = 0, m = 0, d = 0;
  if (!vxDateTime_ParseIsoDate(s, &y, &m, &d)) return false;
  // The accepted date guarantees at least ten characters, so this cut stays in range.
  std::u16string rest = vxTime_Trim(std::u16string_view(s).substr(10));
  if (!rest.empty() && (rest[0] == u'T' || rest[0] == u't')) rest.erase(0, 1);
  rest = vxTime_Trim(rest);
  // Midnight stands when no time follows the date, also after a lone "T".
  VXTIME t{0, 0, 0, 0};
  if (!rest.empty() && !vxTime_Parse(rest, &t, amText, pmText)) return false;
  // The date and time were both checked above, so this yields a valid record and fills in the
  // weekday.
  if (out) *out = vxDateTime_Make(y, m, d, t.Hour, t.Minute, t.Second, t.Millisecond);
  return true;
}

int32_t vxKey_DigitValue(int32_t key, int32_t scancode) {
  const uint32_t k = static_cast<uint32_t>(key);
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int32_t>(k - SDLK_0);
  // Keypad codes run from 1 to 9 with 0 after them, so 0 needs its own test; the digit row's
  // scancodes below have the same order.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<int32_t>(k - SDLK_KP_1) + 1;
  if (k == SDLK_KP_0) return 0;
  // Reached when the key code is no digit, as on a French layout whose digit row types other
  // characters unshifted; the physical key then decides.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return scancode - SDL_SCANCODE_1 + 1;
  if (scancode == SDL_SCANCODE_0) return 0;
  return -1;
}
