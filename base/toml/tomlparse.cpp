// The bridge to toml++: parsing into our ordered tree. toml++ keeps a table's
// keys sorted, so the document order is recovered from the nodes' source
// positions.
#include <toml++/toml.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <vector>

#include "base/text.h"
#include "base/toml/tomlget.h"

namespace vx {

namespace {

bool Before(const toml::source_region& a, const toml::source_region& b) {
  if (a.begin.line != b.begin.line) return a.begin.line < b.begin.line;
  return a.begin.column < b.begin.column;
}

// toml++ asks whether a character between tokens is whitespace, and for the
// letters of these ranges that test reaches code it marks unreachable, which
// is undefined behaviour. So before parsing, each range is moved onto a block
// of supplementary letters the text does not use (which the test answers
// safely, and which are no more valid than they are between tokens); the
// keys, strings and messages that come out are moved back.
struct UnsafeRange {
  char32_t first, last;
};
constexpr UnsafeRange kUnsafeRanges[] = {{0xA1, 0x499}, {0x2C4E, 0x2FFF}, {0x3001, 0x3057}, {0xFB06, 0xFEFE}};
constexpr size_t kRangeCount = std::size(kUnsafeRanges);
constexpr char32_t kBlock = 0x400;  // every range fits in one
constexpr size_t kBlockCount = 0x100000 / kBlock;  // U+10000 to U+10FFFF

struct LetterSwap {
  bool active = false;
  char32_t stand[kRangeCount] = {};  // where each range stands during parsing
};

template <typename F>
void ForEachLetter(std::string_view s, F f) {
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    const char32_t c = DecodeUtf8At(s, i, &len);
    f(i, len, c);
    i += len;
  }
}

// False when the text has an unsafe letter and uses letters of so many
// supplementary blocks that no stand-ins are left.
bool ChooseStandIns(std::string_view s, LetterSwap* swap) {
  // Most texts are ASCII, which needs no stand-ins; that is found without
  // decoding the text letter by letter.
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
  std::vector<bool> used(kBlockCount);
  bool unsafe = false;
  ForEachLetter(s, [&](size_t, size_t len, char32_t c) {
    if (len == 1) return;
    for (const UnsafeRange& r : kUnsafeRanges) unsafe |= c >= r.first && c <= r.last;
    if (c >= 0x10000) used[(c - 0x10000) / kBlock] = true;
  });
  if (!unsafe) return true;
  size_t k = 0;
  for (size_t b = 0; b < kBlockCount && k < kRangeCount; ++b)
    if (!used[b]) swap->stand[k++] = char32_t(0x10000 + b * kBlock);
  swap->active = k == kRangeCount;
  return swap->active;
}

// Moves the ranges onto their stand-ins (or back). Every byte that is not
// part of a well-formed letter is kept as it is, so toml++ still finds it.
std::string SwapLetters(const LetterSwap& swap, std::string_view s, bool back) {
  if (!swap.active) return std::string(s);
  std::string out;
  out.reserve(s.size() + s.size() / 2);
  ForEachLetter(s, [&](size_t i, size_t len, char32_t c) {
    if (len == 1) {
      out += s[i];
      return;
    }
    for (size_t k = 0; k < kRangeCount; ++k) {
      const UnsafeRange& r = kUnsafeRanges[k];
      const char32_t from = back ? swap.stand[k] : r.first;
      const char32_t to = back ? r.first : swap.stand[k];
      if (c >= from && c <= from + (r.last - r.first)) {
        c = to + (c - from);
        break;
      }
    }
    AppendUtf8(out, c);
  });
  return out;
}

TomlNode Convert(const toml::node& n, const LetterSwap& swap);

TomlNode ConvertTable(const toml::table& t, const LetterSwap& swap) {
  TomlNode out = TomlNode::Table();
  out.inlineTable = t.is_inline();
  std::vector<std::pair<const toml::key*, const toml::node*>> entries;
  entries.reserve(t.size());
  for (auto&& [k, v] : t) entries.emplace_back(&k, &v);
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return Before(a.second->source(), b.second->source());
  });
  out.keys.reserve(entries.size());
  out.values.reserve(entries.size());
  for (const auto& [k, v] : entries) {
    out.keys.emplace_back(SwapLetters(swap, k->str(), true));
    out.values.push_back(Convert(*v, swap));
  }
  return out;
}

TomlNode ConvertValue(const toml::node& n, const LetterSwap& swap);

TomlNode Convert(const toml::node& n, const LetterSwap& swap) {
  TomlNode out = ConvertValue(n, swap);
  out.line = static_cast<int64_t>(n.source().begin.line);
  return out;
}

TomlNode ConvertValue(const toml::node& n, const LetterSwap& swap) {
  if (auto* t = n.as_table()) return ConvertTable(*t, swap);
  if (auto* a = n.as_array()) {
    TomlNode out = TomlNode::Array();
    out.items.reserve(a->size());
    for (const auto& e : *a) out.items.push_back(Convert(e, swap));
    return out;
  }
  if (auto* s = n.as_string()) return TomlNode::String(SwapLetters(swap, s->get(), true));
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

}  // namespace

Result<TomlNode, TomlError> ParseToml(std::string_view utf8) {
  LetterSwap swap;
  if (!ChooseStandIns(utf8, &swap)) {
    TomlError err;
    err.line = 1;
    err.column = 1;
    err.message = "the text uses too many different letters to be read";
    return Failed<TomlError>{err};
  }
  try {
    // Without stand-ins the text is parsed as it is, not copied first.
    const std::string swapped = swap.active ? SwapLetters(swap, utf8, false) : std::string();
    toml::table t = toml::parse(swap.active ? std::string_view(swapped) : utf8);
    return ConvertTable(t, swap);
  } catch (const toml::parse_error& e) {
    TomlError err;
    err.line = static_cast<int64_t>(e.source().begin.line);
    err.column = static_cast<int64_t>(e.source().begin.column);
    err.message = SwapLetters(swap, e.description(), true);
    return Failed<TomlError>{err};
  }
}

}  // namespace vx
