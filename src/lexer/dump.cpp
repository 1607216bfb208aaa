// The raw token listing of one lexed file.
#include <cstdio>

#include "src/lexer/lexer.h"
#include "src/lexer/services.h"

namespace vexa {
namespace {

// Right-aligns a number in `width` columns. A number wider than its field
// widens the field instead of losing its leading digits.
void AppendRight(std::string& out, long long value, int width) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), ' ');
  out += digits;
}

// Left-aligns text in a field of the given width. With cut set, longer text loses its end so the
// next column stays in place; without it, the text widens the field and stays whole.
void AppendLeft(std::string& out, std::string_view text, int width, bool cut) {
  if (cut && static_cast<int>(text.size()) > width) text = text.substr(0, static_cast<size_t>(width));
  out.append(text);
  if (static_cast<int>(text.size()) < width) out.append(static_cast<size_t>(width) - text.size(), ' ');
}

std::string FormatDouble16(double v) {
  char buffer[64];
  // Sixteen significant digits keep the binary rounding of common decimals out of the listing: 0.1
  // prints as 0.1, where seventeen would give 0.10000000000000001.
  std::snprintf(buffer, sizeof buffer, "%.16g", v);
  std::string s = buffer;
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

void DumpBufferAppend(std::string& buffer, std::string_view text) {
  if (text.empty()) return;
  if (buffer.capacity() < buffer.size() + text.size()) {
    // Doubling keeps the total copying linear however many short lines are appended. With 65500
    // bytes in a capacity of 65536, a line of 100 bytes raises the capacity to 131072.
    size_t capacity = buffer.capacity() * 2;
    if (capacity < 65536) capacity = 65536;
    while (capacity < buffer.size() + text.size()) capacity *= 2;
    buffer.reserve(capacity);
  }
  buffer.append(text);
}

// Shared by the raw and the preprocessed listing: index, line:column, kind.
void AppendTokenLinePrefix(std::string& line, const SourceTable& sources, size_t index, const Token& t) {
  AppendRight(line, static_cast<long long>(index), 5);
  line.push_back(' ');
  // The token holds a global offset across the loaded sources, not one within its file, so the
  // table has to turn it into a line and column.
  const SourceLocation loc = ResolveLocation(sources, static_cast<int32_t>(t.offset));
  AppendRight(line, loc.line, 4);
  line.push_back(':');
  AppendLeft(line, std::to_string(loc.column), 4, false);
  line.push_back(' ');
  AppendLeft(line, TokenKindName(t.kind), 20, true);
}

void TrimTrailingBlanks(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

std::string DumpTokens(SourceTable& sources, int32_t fileId, StringInterner& interner, const TokenList& list) {
  TokenKindTable();
  std::string out;
  DumpBufferAppend(out, "file " + SourceFileName(sources, fileId) + ", " + std::to_string(list.tokens.size()) +
                            " tokens\n");
  std::string line;
  for (size_t i = 0; i < list.tokens.size(); ++i) {
    const Token& t = list.tokens[i];
    line.clear();
    AppendTokenLinePrefix(line, sources, i, t);
    const TokenPayload* payload = nullptr;
    // Only these kinds use the payload field as an index into the payload list; an identifier
    // keeps its name id there. An index out of range leaves the pointer null, and the token is
    // listed without its value.
    if ((t.kind == TK_INT || t.kind == TK_FLOAT || t.kind == TK_STRING) && t.payload >= 0 &&
        static_cast<size_t>(t.payload) < list.payloads.size())
      payload = &list.payloads[static_cast<size_t>(t.payload)];
    switch (t.kind) {
      case TK_IDENT:
        line += "'";
        // The interned form is lower case, so a name written Foo is listed as 'foo'.
        line += InternedView(interner, t.payload);
        line += "'";
        break;
      case TK_INT:
        if (payload) {
          // The value is printed in decimal whatever its radix: &h1F gives 31 radix=16 suffix=0.
          line += std::to_string(payload->intLow) + " radix=" + std::to_string(payload->radix) +
                  " suffix=" + std::to_string(payload->suffix);
        }
        break;
      case TK_FLOAT:
        if (payload) line += FormatDouble16(payload->floatValue) + " suffix=" + std::to_string(payload->suffix);
        break;
      case TK_STRING:
        if (payload) {
          std::string content;
          const SourceFile* f = SourceFileAt(sources, payload->textFile);
          // The sum is made in 64 bits so that a large offset plus length can't overflow. When the
          // range doesn't fit the file, the content stays empty and prints as <>.
          if (f && payload->textLength > 0 && payload->textOffset >= 0 &&
              static_cast<int64_t>(payload->textOffset) + payload->textLength <= f->length())
            content.assign(f->text, static_cast<size_t>(payload->textOffset), static_cast<size_t>(payload->textLength));
          line += "kind=" + std::to_string(payload->prefix);
          if (payload->block) {
            line += " block";
            if (payload->wide) line += " wide";
            std::string shown;
            // Line ends inside a block string become visible marks, which keeps the listing at one
            // line per token.
            for (char c : content) {
              if (c == '\n') shown += "<LF>";
              else shown.push_back(c);
            }
            content.swap(shown);
          }
          line += " <" + content + ">";
        }
        break;
      default: {
        std::string_view spelling = TokenKindSpelling(t.kind);
        if (!spelling.empty()) {
          line += "'";
          line += spelling;
          line += "'";
        }
        break;
      }
    }
    // The type suffix belongs to the token but not to its interned name, so a$ is listed as 'a'
    // [suffix].
    if (t.flags & TF_SIGIL) line += " [suffix]";
    // The kind column is padded to 20, which leaves blanks at the end when nothing follows it.
    // Blanks inside a string are kept, as its closing > ends the line.
    TrimTrailingBlanks(line);
    line.push_back('\n');
    DumpBufferAppend(out, line);
  }
  return out;
}

}  // namespace vexa
