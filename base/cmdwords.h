// The words of a command-line text, read by the Windows rules: blanks
// (space, tab) part words outside double quotes; a double quote starts or
// ends a quoted stretch; backslashes are literal unless a double quote
// follows them, when each two stand for one backslash and an odd one makes
// the quote a literal character. The IDE writes switches texts by these
// rules (a value with blanks between quotes, an inner quote as \"), and the
// compiler reads them back by the same ones, so a value typed in a dialog
// arrives as the one argument it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx {

template <class Ch>
std::vector<std::basic_string<Ch>> SplitCommandWords(std::basic_string_view<Ch> text) {
  std::vector<std::basic_string<Ch>> words;
  const Ch space = Ch(' '), tab = Ch('\t'), quote = Ch('"'), backslash = Ch('\\');
  size_t i = 0;
  const size_t n = text.size();
  while (true) {
    while (i < n && (text[i] == space || text[i] == tab)) ++i;
    if (i >= n) break;
    std::basic_string<Ch> word;
    bool quoted = false;
    while (i < n && (quoted || (text[i] != space && text[i] != tab))) {
      if (text[i] == backslash) {
        size_t run = 0;
        while (i < n && text[i] == backslash) {
          ++run;
          ++i;
        }
        if (i < n && text[i] == quote) {
          word.append(run / 2, backslash);
          if (run % 2 == 1) word += quote;
          else quoted = !quoted;
          ++i;
        } else {
          word.append(run, backslash);
        }
      } else if (text[i] == quote) {
        quoted = !quoted;
        ++i;
      } else {
        word += text[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace vx
