// The bridge to toml++: parsing into our ordered tree. toml++ keeps a table's
// keys sorted, so the document order is recovered from the nodes' source
// positions.
#include <toml++/toml.h>

#include <algorithm>
#include <sstream>

#include "base/text.h"
#include "core/tomlget/tomlget.h"

namespace vx {

namespace {

bool Before(const toml::source_region& a, const toml::source_region& b) {
  if (a.begin.line != b.begin.line) return a.begin.line < b.begin.line;
  return a.begin.column < b.begin.column;
}

std::string SwapUnsafeLetters(std::string_view s);
TomlNode Convert(const toml::node& n);

TomlNode ConvertTable(const toml::table& t) {
  TomlNode out = TomlNode::Table();
  out.inlineTable = t.is_inline();
  std::vector<std::pair<const toml::key*, const toml::node*>> entries;
  for (auto&& [k, v] : t) entries.emplace_back(&k, &v);
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return Before(a.second->source(), b.second->source());
  });
  for (const auto& [k, v] : entries) {
    out.keys.emplace_back(SwapUnsafeLetters(k->str()));
    out.values.push_back(Convert(*v));
  }
  return out;
}

TomlNode Convert(const toml::node& n) {
  if (auto* t = n.as_table()) return ConvertTable(*t);
  if (auto* a = n.as_array()) {
    TomlNode out = TomlNode::Array();
    for (const auto& e : *a) out.items.push_back(Convert(e));
    return out;
  }
  if (auto* s = n.as_string()) return TomlNode::String(SwapUnsafeLetters(s->get()));
  if (auto* i = n.as_integer()) return TomlNode::Integer(i->get());
  if (auto* f = n.as_floating_point()) return TomlNode::Float(f->get());
  if (auto* b = n.as_boolean()) return TomlNode::Boolean(b->get());
  TomlNode out;
  out.kind = TomlKind::DateTime;
  std::ostringstream os;
  if (auto* d = n.as_date()) os << *d;
  else if (auto* tm = n.as_time()) os << *tm;
  else if (auto* dt = n.as_date_time()) os << *dt;
  out.text = os.str();
  return out;
}

// toml++ asks whether a character between tokens is whitespace, and for the
// letters of these ranges that test reaches code it marks unreachable, which
// is undefined behaviour. Before parsing, each of them is swapped with one of
// the supplementary private use plane (which the test answers safely, and
// which is no more valid than they are between tokens); the strings, keys and
// messages that come out are swapped back. The swap is its own inverse, so
// letters of the private use plane survive too.
char32_t SwapUnsafeLetter(char32_t c) {
  struct Range {
    char32_t first, last, stand;
  };
  static constexpr Range ranges[] = {
      {0xA1, 0x499, 0xF0000}, {0x2C4E, 0x2FFF, 0xF0400}, {0x3001, 0x3047, 0xF0800}, {0xFB06, 0xFEFE, 0xF0C00}};
  for (const Range& r : ranges) {
    if (c >= r.first && c <= r.last) return r.stand + (c - r.first);
    if (c >= r.stand && c <= r.stand + (r.last - r.first)) return r.first + (c - r.stand);
  }
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Swaps the letters of well-formed sequences; every other byte, malformed
// ones included, is kept as it is, so toml++ still finds them.
std::string SwapUnsafeLetters(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    const size_t len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : 1;
    char32_t c = len == 4 ? b0 & 0x07 : len == 3 ? b0 & 0x0F : b0 & 0x1F;
    bool wellFormed = len > 1 && i + len <= s.size();
    for (size_t k = 1; wellFormed && k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) wellFormed = false;
      c = (c << 6) | (b & 0x3F);
    }
    const char32_t least = len == 4 ? 0x10000 : len == 3 ? 0x800 : 0x80;
    if (wellFormed && c >= least && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
      AppendUtf8(out, SwapUnsafeLetter(c));
      i += len;
    } else {
      out += s[i++];
    }
  }
  return out;
}

}  // namespace

Result<TomlNode, TomlError> ParseToml(std::string_view utf8) {
  try {
    const std::string swapped = SwapUnsafeLetters(utf8);
    toml::table t = toml::parse(swapped);
    return ConvertTable(t);
  } catch (const toml::parse_error& e) {
    TomlError err;
    err.line = static_cast<int64_t>(e.source().begin.line);
    err.column = static_cast<int64_t>(e.source().begin.column);
    err.message = SwapUnsafeLetters(e.description());
    return Failed<TomlError>{err};
  }
}

}  // namespace vx
