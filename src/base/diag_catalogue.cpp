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

namespace {

// An argument as a message shows it. Arguments carry texts of the source (a
// string literal's value, say), and a control character in one would break
// the message's line on the console and in the diagnostics file, or drive
// the terminal: each is written as an escape instead.
void AppendArgument(std::string& out, std::string_view a) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(a[i]);
    const bool c1 = c == 0xC2 && i + 1 < a.size() && static_cast<unsigned char>(a[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(a[i + 1]) <= 0x9F;
    if (c >= 0x20 && c != 0x7F && !c1) {
      out.push_back(a[i]);
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (c1) {
      const unsigned char code = static_cast<unsigned char>(a[++i]);
      out += "\\u00";
      out.push_back(kHex[code >> 4]);
      out.push_back(kHex[code & 15]);
      continue;
    }
    out += "\\x";
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
}

}  // namespace

std::string FormatDiagTemplate(std::string_view t, std::string_view a0, std::string_view a1, std::string_view a2) {
  std::string out;
  out.reserve(t.size() + a0.size() + a1.size() + a2.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '2') {
      AppendArgument(out, t[i + 1] == '0' ? a0 : t[i + 1] == '1' ? a1 : a2);
      ++i;
    } else {
      out.push_back(t[i]);
    }
  }
  return out;
}

}  // namespace vexa
