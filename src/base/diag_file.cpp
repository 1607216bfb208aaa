/*
 * Builds the text of the diagnostics file as strings and leaves the writing to the caller. A
 * record is a severity word followed by a shared field list, and each related note reuses that
 * list under the word "related". The pieces keep no state between calls, so the caller must emit
 * header, records and end line in that order.
 */
#include "src/base/diag_file.h"

#include <algorithm>

#include "src/base/diag_catalogue.h"
#include "src/base/text.h"

namespace vexa {

std::string DiagFileHeader() { return "vexa-diagnostics\t1\n"; }

std::string DiagFileEnd(int32_t errors, int32_t warnings, int32_t exitCode) {
  return "end\t" + std::to_string(errors) + "\t" + std::to_string(warnings) + "\t" + std::to_string(exitCode) + "\n";
}

std::string DiagFileText(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u < 32) {
      out += "\\x";
      // The high half comes first: byte 27 has 27 >> 4 = 1 and 27 & 15 = 11, so it is written
      // \x1B.
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// Character column: code points since the line start (every byte in a file
// that is not valid UTF-8); tabs count one.
static int32_t CharColumn(const SourceFile& f, int32_t lineStart, int32_t offset) {
  offset = std::clamp(offset, 0, f.length());
  if (f.encoding == kEncBytes) return offset - lineStart + 1;
  int32_t n = 0;
  // Bytes of the form 10xxxxxx continue a character, so a two-byte letter moves the column by one.
  for (int32_t i = lineStart; i < offset; ++i)
    if ((static_cast<unsigned char>(f.text[static_cast<size_t>(i)]) & 0xC0) != 0x80) ++n;
  return n + 1;
}

std::string DiagFileFields(int64_t row, SourceRange range, bool located, std::string_view message,
                           const SourceTable* table) {
  std::string file;
  int32_t line = 0, col = 0, endLine = 0, endCol = 0;
  int32_t fileId = 0;
  int32_t local = 0;
  // With no location or no table, fileId stays 0, which leaves the file field empty and the four
  // positions 0.
  if (located && range.start != 0 && table) local = LocalOffset(*table, range.start, fileId);
  if (fileId) {
    const SourceFile& f = *SourceFileAt(*table, fileId);
    file = SourceFilePath(*table, fileId);
    LineAtOffset(*table, range.start, line);
    col = CharColumn(f, LineStartOffset(*table, fileId, line), local);
    int32_t endFile = 0;
    int32_t endLocal = range.end != 0 ? LocalOffset(*table, range.end, endFile) : 0;
    // An end in another file or before the start gives a one-column range instead. The end column
    // is exclusive: an end at column 5 is written as 6.
    if (range.end != 0 && endFile == fileId && range.end >= range.start) {
      LineAtOffset(*table, range.end, endLine);
      endCol = CharColumn(f, LineStartOffset(*table, fileId, endLine), endLocal) + 1;
    } else {
      endLine = line;
      endCol = col + 1;
    }
  }
  std::string out = DiagIdText(row);
  out += "\t" + DiagFileText(file) + "\t" + std::to_string(line) + "\t" + std::to_string(col) + "\t" +
         std::to_string(endLine) + "\t" + std::to_string(endCol) + "\t" + DiagFileText(message);
  return out;
}

std::string DiagFileRecord(const Diagnostic& d, const SourceTable* table) {
  std::string out = DiagSeverityName(d.severity);
  out += "\t" + DiagFileFields(d.row, d.range, d.hasRange, d.message, table) + "\n";
  for (const RelatedNote& n : d.notes) out += "related\t" + DiagFileFields(n.row, n.range, true, n.message, table) + "\n";
  return out;
}

}  // namespace vexa
