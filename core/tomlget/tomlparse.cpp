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

// Swaps the letters of well-formed sequences; every other byte, malformed
// ones included, is kept as it is, so toml++ still finds them.
std::string SwapUnsafeLetters(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    const char32_t c = DecodeUtf8At(s, i, &len);
    if (len == 1) out += s[i];
    else AppendUtf8(out, SwapUnsafeLetter(c));
    i += len;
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
