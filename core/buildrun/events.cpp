/*
 * Turns the compiler's two reports into data: the event lines it prints during a build and the
 * diagnostics file it leaves at the end. Event lines are known by their exact prefix and searched
 * as plain text, one at a time for progress or over a whole transcript for the built program. The
 * file passes a size check, then its lines are split into fields, unescaped and decoded, in that
 * order, into records whose related notes point to their primary by index. No state is kept
 * between calls.
 */
#include "core/buildrun/events.h"

#include "base/text.h"
#include "core/buildrun/cmdline.h"
#include "platform/fs.h"
#include "platform/host.h"

namespace vx {
namespace {

constexpr std::u16string_view kEventStart = u"{\"event\":";
// One byte under 64 MiB: 67,108,863 bytes still pass, 67,108,864 do not.
constexpr size_t kMaxDiagnosticsBytes = (size_t{1} << 26) - 1;

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// A number field: 1 to 9 ASCII digits, else invalid.
bool NumberField(std::string_view f, int32_t& out) {
  // Zeroed before any check, so a refused field leaves 0 and not the previous value. Nine digits,
  // at most 999,999,999, cannot overflow int32_t.
  out = 0;
  if (f.empty() || f.size() > 9) return false;
  int32_t v = 0;
  for (char c : f) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

int64_t KindOfWord(std::string_view w) {
  if (w == "error") return kDiagError;
  if (w == "warning") return kDiagWarning;
  if (w == "note") return kDiagNote;
  if (w == "remark") return kDiagRemark;
  if (w == "related") return kDiagRelated;
  return 0;
}

}  // namespace

bool IsBuildEvent(std::u16string_view line) { return line.substr(0, kEventStart.size()) == kEventStart; }

std::u16string JsonStringField(std::u16string_view line, std::u16string_view key) {
  // The colon and the opening quote belong to the search text, so a key followed by a space or by
  // a number does not match.
  const std::u16string needle = u"\"" + std::u16string(key) + u"\":\"";
  const size_t at = line.find(needle);
  if (at == std::u16string_view::npos) return u"";
  std::u16string value;
  for (size_t i = at + needle.size(); i < line.size(); ++i) {
    char16_t c = line[i];
    if (c == u'"') break;
    if (c != u'\\') {
      value += c;
      continue;
    }
    if (++i >= line.size()) break;
    c = line[i];
    if (c == u'n') value += u'\n';
    else if (c == u'r') value += u'\r';
    else if (c == u't') value += u'\t';
    else if (c == u'u') {
      unsigned code = 0;
      size_t k = 0;
      // Stops at the first character that is no hex digit, which the outer loop then reads. Each
      // escape gives one UTF-16 unit, so a surrogate pair written as two escapes needs no joining.
      for (; k < 4 && i + 1 < line.size(); ++k) {
        const int d = HexDigit(line[i + 1]);
        if (d < 0) break;
        code = code * 16 + static_cast<unsigned>(d);
        ++i;
      }
      value += static_cast<char16_t>(code);
    } else {
      value += c;
    }
  }
  return value;
}

int32_t JsonIntField(std::u16string_view line, std::u16string_view key) {
  const std::u16string needle = u"\"" + std::u16string(key) + u"\":";
  const size_t at = line.find(needle);
  if (at == std::u16string_view::npos) return -1;
  size_t i = at + needle.size();
  while (i < line.size() && line[i] == u' ') ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == u'-' || line[i] == u'+')) negative = line[i++] == u'-';
  int64_t v = 0;
  while (i < line.size() && line[i] >= u'0' && line[i] <= u'9') {
    v = v * 10 + (line[i++] - u'0');
    // Clamped after each digit while still in 64 bits, so a number of any length ends as
    // 2147483647 and the next multiplication cannot overflow.
    if (v > INT32_MAX) v = INT32_MAX;
  }
  return static_cast<int32_t>(negative ? -v : v);
}

bool ReadBuildEvent(BuildProgress& progress, std::u16string_view line) {
  if (!IsBuildEvent(line)) return false;
  const std::u16string name = JsonStringField(line, u"event");
  if (name == u"plan") {
    progress.unitsTotal = JsonIntField(line, u"units");
    return false;
  }
  if (name == u"unit") {
    ++progress.unitsDone;
    progress.unitName = JsonStringField(line, u"unit");
    return true;
  }
  return false;
}

namespace {

// Calls `each` with every event line of a transcript and its event name.
template <typename F>
void ForEachEventLine(std::u16string_view transcript, F each) {
  size_t start = 0;
  while (start <= transcript.size()) {
    size_t end = transcript.find(u'\n', start);
    if (end == std::u16string_view::npos) end = transcript.size();
    std::u16string_view line = transcript.substr(start, end - start);
    if (IsBuildEvent(line)) each(line, JsonStringField(line, u"event"));
    // After a last line without a newline, end is the size and start becomes size + 1, which ends
    // the loop. A final newline gives one more, empty line, which IsBuildEvent refuses.
    start = end + 1;
  }
}

}  // namespace

std::u16string BuildOutputPath(std::u16string_view transcript) {
  std::u16string artifact, copy;
  bool haveCopy = false;
  ForEachEventLine(transcript, [&](std::u16string_view line, const std::u16string& name) {
    // Each artifact overwrites the one before, while haveCopy holds on to the first copy even if
    // its path is empty; the artifact is then used after all.
    if (name == u"artifact") artifact = JsonStringField(line, u"path");
    else if (name == u"copy" && !haveCopy) {
      copy = JsonStringField(line, u"path");
      haveCopy = true;
    }
  });
  if (haveCopy && !copy.empty()) return copy;
  return artifact;
}

std::u16string BuildArtifactKind(std::u16string_view transcript) {
  std::u16string kind;
  ForEachEventLine(transcript, [&](std::u16string_view line, const std::u16string& name) {
    if (name == u"artifact") kind = JsonStringField(line, u"kind");
  });
  return kind;
}

void SplitTabFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  size_t start = 0;
  // The sixteenth field still ends at its tab. Empty fields are kept, so two tabs in a row do not
  // shift the columns. The views point into line and last only as long as its bytes.
  while (fields.size() < 16) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

std::u16string DecodeFieldText(std::string_view field) {
  if (field.empty()) return u"";
  // The mark is set aside for the check and put back at the end. It also rules out the Latin-1
  // fallback for the field.
  const bool bom = field.substr(0, 3) == "\xEF\xBB\xBF";
  std::string_view body = bom ? field.substr(3) : field;
  std::u16string text;
  if (IsValidUtf8(body)) {
    text = Utf16FromUtf8(body);
  } else if (!bom) {
    // Not UTF-8: the bytes are taken as Latin-1, which every byte string is.
    for (unsigned char c : body) text += static_cast<char16_t>(c);
  } else {
    text = Utf16FromUtf8(body);  // replaces bad sequences
  }
  if (bom) text.insert(text.begin(), u'\xFEFF');
  return text;
}

std::string UnescapeFieldBytes(std::string_view field) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c != '\\' || i + 1 >= field.size()) {
      out += c;
      continue;
    }
    const char e = field[i + 1];
    if (e == '\\' || e == 't' || e == 'n' || e == 'r') {
      out += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : '\\';
      ++i;
    } else if (e == 'x' && i + 3 < field.size() && hex(field[i + 2]) >= 0 && hex(field[i + 3]) >= 0) {
      // \x41 gives 4 * 16 + 1 = 65, the byte 'A'. Several such bytes can form one UTF-8 sequence,
      // so decoding has to come after this step.
      out += static_cast<char>(hex(field[i + 2]) * 16 + hex(field[i + 3]));
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

DiagnosticsRead ReadDiagnosticsFile(std::string_view bytes) {
  if (bytes.empty()) return NotDiagnosticsFile{};
  DiagnosticsFile file;
  bool headerSeen = false;
  int32_t lastPrimary = -1;
  std::vector<std::string_view> f;
  const char16_t sep = HostPlatformCode() == kPlatformWindows ? u'\\' : u'/';
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    SplitTabFields(line, f);
    // The first line with content must be the header. Versions 0 and 1 are read; from 2 up the
    // number is handed back instead of records.
    if (!headerSeen) {
      if (f.size() < 2 || f[0] != "vexa-diagnostics") return NotDiagnosticsFile{};
      int32_t version = 0;
      if (!NumberField(f[1], version)) return NotDiagnosticsFile{};
      if (version >= 2) return UnsupportedVersion{version};
      file.version = version;
      headerSeen = true;
      continue;
    }
    if (const int64_t kind = KindOfWord(f[0]); kind != 0) {
      if (f.size() < 8) continue;
      BuildDiagnostic d;
      d.kind = kind;
      d.code = DecodeFieldText(f[1]);
      // A path is a file name's bytes: one that is not UTF-8 is kept as
      // those bytes, as the buffer of that file holds its path.
      const std::string pathBytes = UnescapeFieldBytes(f[2]);
      d.path = IsValidUtf8(pathBytes) ? DecodeFieldText(pathBytes) : PathFromNative(pathBytes);
      for (auto& c : d.path)
        if (c == u'/') c = sep;
      // Fields were split before unescaping, so a tab escaped in the message stays inside it.
      d.message = DecodeFieldText(UnescapeFieldBytes(f[7]));
      // The single & runs all four calls, so each number gets set; && would stop at the first bad
      // field.
      const bool valid = NumberField(f[3], d.line) & NumberField(f[4], d.column) & NumberField(f[5], d.endLine) &
                         NumberField(f[6], d.endColumn);
      // A location is kept whole or dropped whole, so a line above 0 means that the path is set
      // too. The record itself stays, with its message.
      if (!valid || d.line == 0 || d.path.empty()) {
        d.path.clear();
        d.line = d.column = d.endLine = d.endColumn = 0;
      }
      // Counts stored records, not lines. For error, related, related, warning the parents are -1,
      // 0, 0, -1, as a related note does not move lastPrimary; one before any primary gets -1.
      const int32_t index = static_cast<int32_t>(file.diagnostics.size());
      if (kind == kDiagRelated) {
        d.parent = lastPrimary;
      } else {
        lastPrimary = index;
      }
      file.diagnostics.push_back(std::move(d));
    } else if (f[0] == "end" && f.size() >= 4) {
      const bool valid = NumberField(f[1], file.totalErrors) & NumberField(f[2], file.totalWarnings) &
                         NumberField(f[3], file.exitStatus);
      file.hasTotals = valid;
    }
  }
  if (!headerSeen) return NotDiagnosticsFile{};
  return file;
}

DiagnosticsRead LoadDiagnosticsFile(const std::string& path) {
  if (path.empty()) return NotDiagnosticsFile{};
  // The size is checked first: reading "at most 64 MiB" would reserve that much.
  const FileFacts facts = QueryFile(path);
  if (!facts.exists || !facts.isRegular || facts.size > kMaxDiagnosticsBytes) return NotDiagnosticsFile{};
  auto bytes = ReadFileBytes(path);
  // Checked again on the bytes read, as the file can grow between the query and the read.
  if (!bytes || bytes.Value().size() > kMaxDiagnosticsBytes) return NotDiagnosticsFile{};
  return ReadDiagnosticsFile(bytes.Value());
}

std::u16string DiagnosticKindName(int64_t kind) {
  if (kind == kDiagError) return u"error";
  if (kind == kDiagWarning) return u"warning";
  if (kind == kDiagRemark) return u"remark";
  return u"note";
}

std::u16string DiagnosticText(const BuildDiagnostic& d) {
  if (d.kind == kDiagRelated) return u"    note: " + d.message;
  return DiagnosticKindName(d.kind) + u" " + d.code + u": " + d.message;
}

}  // namespace vx
