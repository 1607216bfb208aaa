#include "src/backend/local_numbers.h"

#include <cstring>
#include <string_view>

#include "src/backend/ir_text.h"

namespace vexa {

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The key of a name of one lower-case letter and a number (no leading
// zero, at most twelve digits) at `p`, which no name character follows
// before `end`; 0 for a name of any other form. `length`: its length. The
// letter comes first in the key, so no key is 0.
uint64_t LocalKey(const char* p, const char* end, size_t& length) {
  if (end - p < 2 || *p < 'a' || *p > 'z' || !Digit(p[1])) return 0;
  const char* q = p + 1;
  if (*q == '0' && q + 1 < end && Digit(q[1])) return 0;
  const char* const limit = end - q > 12 ? q + 12 : end;
  uint64_t n = 0;
  while (q < limit && Digit(*q)) n = n * 10 + static_cast<uint64_t>(*q++ - '0');
  if (q < end && PlainNameChar(static_cast<unsigned char>(*q), false)) return 0;
  length = static_cast<size_t>(q - p);
  return (static_cast<uint64_t>(*p) << 40) | n;
}

size_t Cell(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 29) & mask; }

// The map from each defined key to its number; false when a key is
// defined twice.
bool MapDefinitions(LocalNumbering& s) {
  size_t cells = 16;
  while (cells < 2 * s.defined.size()) cells <<= 1;
  s.keys.assign(cells, 0);
  s.numbers.resize(cells);
  const size_t mask = cells - 1;
  for (size_t i = 0; i < s.defined.size(); ++i) {
    const uint64_t key = s.defined[i];
    size_t c = Cell(key, mask);
    while (s.keys[c] != 0) {
      if (s.keys[c] == key) return false;
      c = (c + 1) & mask;
    }
    s.keys[c] = key;
    s.numbers[c] = static_cast<uint32_t>(i);
  }
  return true;
}

// The number of a defined key; -1 when it is not defined.
int64_t NumberOf(const LocalNumbering& s, uint64_t key) {
  const size_t mask = s.keys.size() - 1;
  for (size_t c = Cell(key, mask);; c = (c + 1) & mask) {
    if (s.keys[c] == key) return s.numbers[c];
    if (s.keys[c] == 0) return -1;
  }
}

// Past the quoted text that opens at `q`, or null when it does not close
// on its line (LLVM writes a quote or a line's end inside as \22 and \0A).
const char* PastQuote(const char* q, const char* end) {
  for (const char* c = q + 1; c < end && *c != '\n'; ++c)
    if (*c == '"') return c + 1;
  return nullptr;
}

// Collects the locals the function defines, in order: the parameters of
// its first line, then each line's "  %x = " and each block's "x:".
bool CollectDefinitions(const char* p, const char* end, LocalNumbering& s) {
  s.defined.clear();
  s.labels.clear();
  const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
  if (!eol) return false;
  for (const char* q = p; q < eol;) {
    if (*q == '"') {
      q = PastQuote(q, eol);
      if (!q) return false;
    } else if (*q == '%') {
      size_t length = 0;
      if (uint64_t key = LocalKey(q + 1, eol, length)) s.defined.push_back(key);
      q += 1 + length;
    } else {
      ++q;
    }
  }
  for (const char* line = eol + 1; line < end;) {
    const char* next = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    if (!next) next = end;
    size_t length = 0;
    if (next - line > 3 && line[0] == ' ' && line[1] == ' ' && line[2] == '%') {
      uint64_t key = LocalKey(line + 3, next, length);
      if (key && line + 3 + length + 3 <= next && std::memcmp(line + 3 + length, " = ", 3) == 0)
        s.defined.push_back(key);
    } else if (line < next && *line >= 'a' && *line <= 'z') {
      uint64_t key = LocalKey(line, next, length);
      if (key && line + length < next && line[length] == ':') {
        s.defined.push_back(key);
        s.labels.push_back({static_cast<uint32_t>(line - p), static_cast<uint32_t>(length), key});
      }
    }
    line = next + 1;
  }
  return true;
}

// The next character at or past `p` that may start something to rewrite:
// a '%', and in a definition with quotes or comments one of those, which
// the writer's definitions nearly all are without.
const char* NextStop(const char* p, const char* end, bool plain) {
  if (plain) {
    const void* found = std::memchr(p, '%', static_cast<size_t>(end - p));
    return found ? static_cast<const char*>(found) : end;
  }
  while (p < end && *p != '%' && *p != '"' && *p != ';') ++p;
  return p;
}

// The text again with every local of the map numbered, from stop to stop
// and to each label CollectDefinitions found; false when a local is used
// that the function does not define.
bool Rewrite(const char* p, const char* end, LocalNumbering& s, std::string& out) {
  const size_t size = static_cast<size_t>(end - p);
  out.reserve(out.size() + size + size / 4);
  const bool plain = !std::memchr(p, '"', size) && !std::memchr(p, ';', size);
  const char* const base = p;
  const char* run = p;  // the text not yet copied
  size_t label = 0;
  for (;;) {
    const char* stop = NextStop(p, end, plain);
    const char* at = label < s.labels.size() ? base + s.labels[label].offset : end;
    if (at < stop) {
      out.append(run, static_cast<size_t>(at - run));
      AppendInt(out, NumberOf(s, s.labels[label].key));
      p = run = at + s.labels[label++].length;
      continue;
    }
    if (stop == end) break;
    if (*stop == '"') {
      p = PastQuote(stop, end);
      if (!p) return false;
      continue;
    }
    if (*stop == ';') {
      // A comment runs to the end of its line.
      const void* eol = std::memchr(stop, '\n', static_cast<size_t>(end - stop));
      p = eol ? static_cast<const char*>(eol) : end;
      continue;
    }
    size_t length = 0;
    const uint64_t key = LocalKey(stop + 1, end, length);
    p = stop + 1;
    if (!key) continue;
    const int64_t n = NumberOf(s, key);
    if (n < 0) return false;
    out.append(run, static_cast<size_t>(p - run));
    AppendInt(out, n);
    p = run = p + length;
  }
  out.append(run, static_cast<size_t>(end - run));
  return true;
}

}  // namespace

bool NumberLocals(std::string_view function, std::string& out, LocalNumbering& scratch) {
  const char* p = function.data();
  const char* end = p + function.size();
  const size_t before = out.size();
  if (function.empty() || !CollectDefinitions(p, end, scratch) || !MapDefinitions(scratch)) return false;
  if (Rewrite(p, end, scratch, out)) return true;
  out.resize(before);
  return false;
}

}  // namespace vexa
