#include "design/formgen/gentext.h"

namespace vx {

void Line(std::u16string& out, std::u16string_view text) {
  out += text;
  out += u'\n';
}

std::u16string Num(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string AsciiUpper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

bool EndsWithCall(std::u16string_view text) {
  const std::u16string t = TrimSpaces(text);
  return !t.empty() && t.back() == u')';
}

std::u16string_view LastPathPart(std::u16string_view text) {
  const size_t slash = text.rfind(u'/');
  return slash == std::u16string_view::npos ? text : text.substr(slash + 1);
}

bool IsOneOf(std::u16string_view text, std::initializer_list<std::u16string_view> words) {
  for (std::u16string_view w : words)
    if (text == w) return true;
  return false;
}

bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

bool IsEmbedUnsafe(char16_t c) { return c == u'"' || c < 32 || c == 127; }

bool CanBeEmbedded(std::u16string_view file) {
  for (char16_t c : file)
    if (IsEmbedUnsafe(c)) return false;
  return true;
}

}  // namespace vx
