#include "src/base/diag_catalogue.h"

#include <string>
#include <unordered_map>

namespace vexa {

namespace {
// The id index is built once, under the language's thread-safe static
// initialisation: the IDE looks ids up from its scanner threads too.
const std::unordered_map<std::string, int>& IdIndex() {
  static const std::unordered_map<std::string, int> index = [] {
    std::unordered_map<std::string, int> map;
    map.reserve(kDiagRowCount * 2);
    for (int row = 1; row < kDiagRowCount; ++row) map.emplace(kDiagnosticRows[row].id, row);
    return map;
  }();
  return index;
}
}  // namespace

void DiagnosticCatalogue() { IdIndex(); }

const DiagnosticInfo& DiagInfo(int64_t row) {
  if (row < 0 || row >= kDiagRowCount) row = 0;
  return kDiagnosticRows[row];
}

std::string DiagIdText(int64_t row) { return DiagInfo(row).id; }

int FindDiagById(std::string_view text) {
  const auto& index = IdIndex();
  size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  size_t e = text.size();
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\0')) --e;
  std::string key(text.substr(b, e - b));
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  auto it = index.find(key);
  return it == index.end() ? 0 : it->second;
}

const char* DiagSeverityName(int64_t severity) {
  switch (severity) {
    case kSevNote: return "note";
    case kSevWarning: return "warning";
    case kSevError: return "error";
    default: return "remark";
  }
}

std::string FormatDiagTemplate(std::string_view t, std::string_view a0, std::string_view a1, std::string_view a2) {
  std::string out;
  out.reserve(t.size() + a0.size() + a1.size() + a2.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '2') {
      out.append(t[i + 1] == '0' ? a0 : t[i + 1] == '1' ? a1 : a2);
      ++i;
    } else {
      out.push_back(t[i]);
    }
  }
  return out;
}

}  // namespace vexa
