#include "src/base/diag_render.h"

#include <algorithm>

#include "src/base/diag_catalogue.h"
#include "src/base/text.h"

namespace vexa {

std::string Colourise(bool colour, const char* sequence, std::string_view text) {
  if (!colour) return std::string(text);
  std::string out(sequence);
  out.append(text);
  out.append(kAnsiReset);
  return out;
}

static const char* SeveritySequence(int64_t severity) {
  switch (severity) {
    case kSevError: return kAnsiError;
    case kSevWarning: return kAnsiWarning;
    case kSevNote: return kAnsiNote;
    default: return kAnsiRemark;
  }
}

// Source bytes that would move the cursor or start an escape are shown as '?'.
static std::string MakeSafe(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == 0) continue;
    if (c == '\t') { out.push_back('\t'); continue; }
    if (c < 32 || c == 127) { out.push_back('?'); continue; }
    if (c == 0xC2 && i + 1 < line.size()) {
      unsigned char n = static_cast<unsigned char>(line[i + 1]);
      if (n >= 0x80 && n <= 0x9F) {
        out.push_back('?');
        ++i;
        continue;
      }
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

namespace {

// A longer source line is shown as a window around the caret: a line of
// megabytes (generated data, a minified source) echoed whole floods the
// terminal and hides the message.
constexpr size_t kExcerptBytes = 240;
constexpr size_t kExcerptBefore = 96;
constexpr std::string_view kCutMark = "...";

// One step of the caret walk: the character at byte `i` moves the column
// `p` (a tab to the next tab stop) and `i` past itself.
void StepColumn(const std::string& text, int64_t& i, int32_t& p) {
  if (text[static_cast<size_t>(i)] == '\t') {
    p = ((p - 1) / 8) * 8 + 9;
    ++i;
  } else {
    p += CharDisplayWidth(DecodeUtf8At(text, i));
  }
}

// Moves a byte index back to the start of the UTF-8 character it lies in.
size_t CharStart(const std::string& text, size_t i) {
  while (i > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return i;
}

}  // namespace

std::string RenderCaretLine(const SourceTable* table, SourceRange range, bool colour, const char* caretSequence) {
  if (!table) return "";
  SourceLocation start = ResolveLocation(*table, range.start);
  if (!start.file) return "";
  std::string text = SourceLineText(*table, start.file, start.physicalLine);
  int32_t c = start.column;
  int32_t e = c;
  SourceLocation end = ResolveLocation(*table, range.end);
  if (end.file == start.file && end.physicalLine == start.physicalLine && end.column > c) e = end.column;
  if (text.size() > kExcerptBytes) {
    // The window's columns are counted from its own start, so the caret
    // walk below places the caret under it as under a whole line.
    int64_t i = 0;
    for (int32_t p = 1; p < c && i < static_cast<int64_t>(text.size());) StepColumn(text, i, p);
    const size_t at = static_cast<size_t>(i);
    const size_t from = at > kExcerptBefore ? CharStart(text, at - kExcerptBefore) : 0;
    const size_t to = std::min(text.size(), CharStart(text, from + kExcerptBytes));
    std::string shown = (from > 0 ? std::string(kCutMark) : std::string()) + text.substr(from, to - from);
    if (to < text.size()) shown += kCutMark;
    const int32_t wanted = e - c;
    c = 1;
    for (i = 0; i < static_cast<int64_t>(at - from + (from > 0 ? kCutMark.size() : 0));) StepColumn(shown, i, c);
    // The underline stops where the window does.
    e = c + std::min<int32_t>(wanted, static_cast<int32_t>(to - at));
    text = std::move(shown);
  }
  std::string number = std::to_string(start.line);
  size_t w = number.size() < 4 ? 4 : number.size();
  std::string pad(w, ' ');
  std::string out = Colourise(colour, kAnsiGutter, pad + " |") + "\n";
  out += Colourise(colour, kAnsiGutter, std::string(w - number.size(), ' ') + number + " | ") + MakeSafe(text) + "\n";
  std::string caret;
  int32_t p = 1;
  int64_t i = 0;
  if (c >= 2 && !text.empty()) {
    while (p < c && i < static_cast<int64_t>(text.size())) {
      if (text[static_cast<size_t>(i)] == '\t') {
        caret.push_back('\t');
        p = ((p - 1) / 8) * 8 + 9;
        ++i;
      } else {
        uint32_t cp = DecodeUtf8At(text, i);
        int wdt = CharDisplayWidth(cp);
        caret.append(static_cast<size_t>(wdt), ' ');
        p += wdt;
      }
    }
  }
  if (p < c) caret.append(static_cast<size_t>(c - p), ' ');
  caret.push_back('^');
  for (int32_t k = c + 1; k <= e; ++k) caret.push_back('~');
  out += Colourise(colour, kAnsiGutter, pad + " | ") + Colourise(colour, caretSequence, caret);
  return out;
}

static std::string Position(const SourceTable& table, const SourceLocation& loc, int64_t style) {
  std::string f = LocationFileName(table, loc);
  if (style == 1) return f + ":" + std::to_string(loc.line) + ":" + std::to_string(loc.column) + ": ";
  return f + "(" + std::to_string(loc.line) + "," + std::to_string(loc.column) + "): ";
}

std::string RenderDiagnostic(const Diagnostic& d, const SourceTable* table, int64_t style, bool colour) {
  const char* seq = SeveritySequence(d.severity);
  std::string sev = Colourise(colour, seq, DiagSeverityName(d.severity));
  std::string id = DiagIdText(d.row);
  std::string out;
  SourceLocation loc;
  if (d.hasRange && table) loc = ResolveLocation(*table, d.range.start);
  if (d.hasRange && loc.file) {
    std::string m = Colourise(colour, kAnsiBold, d.message);
    if (style == 1) out = Position(*table, loc, 1) + sev + ": " + m + " [" + id + "]\n";
    else out = Position(*table, loc, 0) + sev + " " + id + ": " + m + "\n";
    std::string excerpt = RenderCaretLine(table, d.range, colour, seq);
    if (!excerpt.empty()) out += excerpt + "\n";
  } else {
    if (style == 1) out = "vexa-lang: " + sev + ": " + d.message + " [" + id + "]\n";
    else out = "vexa-lang: " + sev + " " + id + ": " + d.message + "\n";
  }
  for (const RelatedNote& n : d.notes) {
    std::string label = Colourise(colour, kAnsiNote, "note");
    SourceLocation nl;
    if (n.range.start != 0 && table) nl = ResolveLocation(*table, n.range.start);
    if (n.range.start == 0 || !nl.file) {
      out += "  " + label + ": " + n.message + "\n";
      continue;
    }
    out += Position(*table, nl, style) + label + ": " + n.message + "\n";
    std::string excerpt = RenderCaretLine(table, n.range, colour, kAnsiNote);
    if (!excerpt.empty()) out += excerpt + "\n";
  }
  return out;
}

}  // namespace vexa
