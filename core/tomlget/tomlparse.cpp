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
    out.keys.emplace_back(k->str());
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
  if (auto* s = n.as_string()) return TomlNode::String(s->get());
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
  try {
    toml::table t = toml::parse(utf8);
    return ConvertTable(t);
  } catch (const toml::parse_error& e) {
    TomlError err;
    err.line = static_cast<int64_t>(e.source().begin.line);
    err.column = static_cast<int64_t>(e.source().begin.column);
    err.message = std::string(e.description());
    return Failed<TomlError>{err};
  }
}

}  // namespace vx
