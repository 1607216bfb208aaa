// The regular-expression provider of Regex masks, on PCRE2 (8-bit, UTF):
// a mask must know whether a text typed so far can still become a match,
// which needs partial matching. The last pattern stays compiled, since every
// keystroke asks again with the same one.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

#include "base/text.h"
#include "vxControls/vxMaskEdit/vxMaskEdit.h"

namespace {

struct Compiled {
  std::u16string pattern;
  pcre2_code* code = nullptr;
  pcre2_match_data* match = nullptr;
  ~Compiled() { Reset(); }
  void Reset() {
    if (match) pcre2_match_data_free(match);
    if (code) pcre2_code_free(code);
    match = nullptr;
    code = nullptr;
    pattern.clear();
  }
};

Compiled g_last;

pcre2_code* CompileText(std::u16string_view pattern, std::u16string* error) {
  const std::string utf8 = vx::U8(pattern);
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(), PCRE2_UTF, &code, &offset,
                                 nullptr);
  if (!re && error) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    *error = vx::U16(reinterpret_cast<const char*>(buffer)) + u" at " + vx::U16(std::to_string(offset));
  }
  return re;
}

bool Prepare(std::u16string_view pattern) {
  if (g_last.code && g_last.pattern == pattern) return true;
  g_last.Reset();
  g_last.code = CompileText(pattern, nullptr);
  if (!g_last.code) return false;
  g_last.match = pcre2_match_data_create_from_pattern(g_last.code, nullptr);
  g_last.pattern = pattern;
  return g_last.match != nullptr;
}

int32_t Compile(std::u16string_view pattern, std::u16string* error) {
  pcre2_code* re = CompileText(pattern, error);
  if (!re) return 0;
  pcre2_code_free(re);
  return 1;
}

// 2 the whole text matches; 1 the text is the start of a match; 0 neither.
// Partial matching can't be end-anchored, and the backtracking matcher stops
// at the first alternative that matches a prefix ("a" of "a|abc" in "ab"),
// so the start of a match is asked of the DFA matcher, which follows every
// path to the end of the text.
int32_t Match(std::u16string_view pattern, std::string_view text) {
  if (!Prepare(pattern)) return 0;
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  if (pcre2_match(g_last.code, subject, text.size(), 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED, g_last.match,
                  nullptr) >= 0)
    return 2;
  int workspace[256];
  const int rc = pcre2_dfa_match(g_last.code, subject, text.size(), 0, PCRE2_ANCHORED | PCRE2_PARTIAL_HARD,
                                 g_last.match, nullptr, workspace, sizeof workspace / sizeof workspace[0]);
  return rc == PCRE2_ERROR_PARTIAL ? 1 : 0;
}

}  // namespace

void vxMaskEditRegex_Enable() {
  vxMask_RegexCompile = Compile;
  vxMask_RegexMatch = Match;
}
