#include "src/lexer/lexer.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <cstring>

#include "platform/host.h"
#include "src/lexer/services.h"

namespace vexa {
namespace {

using u128 = unsigned __int128;

// Byte classes for the dispatch of the main loop.
enum : uint8_t { kOther = 0, kLetter = 1, kDigit = 2, kUnder = 3 };

struct ByteClasses {
  uint8_t cls[256];
  // The byte a name keeps in its interned form (letters lower-cased), 0 for
  // bytes that end a name: one table read per byte scans and folds a name.
  char nameByte[256];
  // The type-suffix code of a byte that may follow a name ($ 1, % 2, & 3,
  // ! 4, # 5), 0 for others: the suffix test after each name is one read.
  uint8_t sigil[256];
  // Non-zero for the bytes a literal's suffix can start with (! # % & d f l
  // u, either case): after most numbers none follows, and the suffix rules
  // are skipped.
  uint8_t suffixStart[256];
  constexpr ByteClasses() : cls(), nameByte(), sigil(), suffixStart() {
    for (int c = 'a'; c <= 'z'; ++c) cls[c] = kLetter;
    for (int c = 'A'; c <= 'Z'; ++c) cls[c] = kLetter;
    for (int c = '0'; c <= '9'; ++c) cls[c] = kDigit;
    cls[static_cast<int>('_')] = kUnder;
    for (int c = 0; c < 256; ++c)
      if (cls[c] != kOther) nameByte[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    sigil[static_cast<int>('$')] = 1;
    sigil[static_cast<int>('%')] = 2;
    sigil[static_cast<int>('&')] = 3;
    sigil[static_cast<int>('!')] = 4;
    sigil[static_cast<int>('#')] = 5;
    for (const char c : {'!', '#', '%', '&', 'd', 'D', 'f', 'F', 'l', 'L', 'u', 'U'})
      suffixStart[static_cast<uint8_t>(c)] = 1;
  }
};
constexpr ByteClasses kClasses;

inline uint8_t ClassOf(char c) { return kClasses.cls[static_cast<uint8_t>(c)]; }
inline bool IsNameByte(char c) { return ClassOf(c) != kOther; }
inline bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }
inline char LowerByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

inline uint32_t Glob(const LexerState& st, int32_t local) {
  if (st.fileId == 0 || st.base == 0) return 0;
  if (local < 0) local = 0;
  if (local > st.fileLength) local = st.fileLength;
  return st.base + static_cast<uint32_t>(local);
}

// Tokens start inside the lexed text, which never reaches past the file:
// the clamping of Glob is only needed for a text without a file.
inline uint32_t TokenGlob(const LexerState& st, int32_t start) {
  return st.inFile ? st.base + static_cast<uint32_t>(start) : Glob(st, start);
}

// TokenListPush forced in line, the token made from its fields in the
// append: the lexer appends at every token, and a call, or a token put
// together field by field on the stack and copied, costs more than the
// record itself. The main loop passes the list from a local.
[[gnu::always_inline]] inline void EmitAt(std::vector<Token>& tokens, uint16_t kind, uint32_t offset, int32_t length,
                                          int32_t payload, uint16_t flags) {
  if (tokens.size() < tokens.capacity()) {
    if (tokens.end() == tokens.begin() + static_cast<std::ptrdiff_t>(tokens.capacity())) __builtin_unreachable();
    tokens.push_back(Token{kind, flags, offset, length, payload});
  } else {
    TokenListGrowPush(tokens, Token{kind, flags, offset, length, payload});
  }
}

[[gnu::always_inline]] inline void EmitFrom(const LexerState& st, std::vector<Token>& tokens, uint16_t kind,
                                            int32_t start, int32_t length, int32_t payload, uint16_t flags) {
  EmitAt(tokens, kind, TokenGlob(st, start), length, payload, flags);
}

[[gnu::always_inline]] inline void Emit(LexerState& st, uint16_t kind, int32_t start, int32_t length,
                                        int32_t payload, uint16_t flags) {
  EmitFrom(st, st.out->tokens, kind, start, length, payload, flags);
}

[[gnu::always_inline]] inline void EmitSimple(LexerState& st, uint16_t kind, int32_t start, int32_t length) {
  Emit(st, kind, start, length, 0, st.pending);
  st.pending = 0;
}

// Invalid tokens are counted as they are made, so the file's count needs no
// pass over its tokens.
inline void EmitInvalid(LexerState& st, int32_t start, int32_t length) {
  ++st.invalid;
  EmitSimple(st, TK_INVALID, start, length);
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

double U128ToDouble(uint64_t high, uint64_t low) {
  return static_cast<double>(high) * 18446744073709551616.0 + static_cast<double>(low);
}

// The main loop's position and the flags waiting for the next token. The
// loop keeps them in registers and hands them to the state only around the
// calls that read them there: held in the state, every token record the
// loop writes could overwrite them as far as the compiler knows, and it
// stores and reloads both at every byte.
struct RunCursor {
  int32_t pos;
  uint16_t pending;
  // The global offset of the text's first byte, and whether the text is a
  // file's (else every token's offset is 0, as Glob gives for it). Copied
  // from the state once: read there, they are loaded again at every token.
  bool inFile;
  uint32_t base;
};

// TokenGlob from the loop's copy of the state's base.
[[gnu::always_inline]] inline uint32_t CursorGlob(const RunCursor& at, int32_t start) {
  return at.inFile ? at.base + static_cast<uint32_t>(start) : 0;
}

inline void SyncCursor(LexerState& st, const RunCursor& at) {
  st.pos = at.pos;
  st.pending = at.pending;
}

inline void ReloadCursor(const LexerState& st, RunCursor& at) {
  at.pos = st.pos;
  at.pending = st.pending;
}

// "rem" as the one word of a three-byte name.
constexpr uint64_t kRemWord = uint64_t{'r'} | (uint64_t{'e'} << 8) | (uint64_t{'m'} << 16);

void ResolveName(LexerState& st, const PendingName& name) {
  char bytes[16];
  std::memcpy(bytes, &name.low, 8);
  std::memcpy(bytes + 8, &name.high, 8);
  const int32_t id = InternShortHashed(*st.interner, name.low, name.high, name.length, bytes, name.hash);
  const uint16_t kind = KeywordKindOf(*st.keywords, id);
  Token& t = st.out->tokens[name.token];
  t.kind = kind;
  t.payload = kind == TK_IDENT ? id : 0;
}

// Queues the name whose token is about to go at `token`, its table slot
// prefetched; a full queue gives its oldest name its id first.
void WaitForId(LexerState& st, uint64_t low, uint64_t high, int32_t length, uint32_t hash, size_t token) {
  InternPrefetch(*st.interner, hash);
  if (st.pendingCount == kPendingNames) {
    ResolveName(st, st.pendingNames[st.pendingFirst]);
    st.pendingFirst = (st.pendingFirst + 1) % kPendingNames;
    --st.pendingCount;
  }
  st.pendingNames[(st.pendingFirst + st.pendingCount) % kPendingNames] =
      PendingName{low, high, static_cast<uint32_t>(token), hash, length};
  ++st.pendingCount;
}

// In line in the main loop: names are most of the tokens, and the call's
// register saves cost as much as a short name's scan.
[[gnu::always_inline]] inline void LexName(LexerState& st, RunCursor& at, const char* text, int32_t size,
                                           std::vector<Token>& tokens) {
  const int32_t start = at.pos;
  // One pass scans the name and lower-cases its first 128 bytes.
  char buffer[128];
  const int32_t lowerEnd = size - start < 128 ? size : start + 128;
  int32_t p = start;
  // The first sixteen bytes also make two words, zeros above the name's
  // bytes, built in registers: eight bytes read back from the buffer just
  // after being stored one at a time cannot be forwarded from the stores,
  // and the load waits for them to reach the cache.
  uint64_t low = 0, high = 0;
  const int32_t wordEnd = lowerEnd - start < 16 ? lowerEnd : start + 16;
  for (; p < wordEnd; ++p) {
    const char c = kClasses.nameByte[static_cast<uint8_t>(text[p])];
    if (c == 0) break;
    buffer[p - start] = c;
    const int32_t k = p - start;
    const uint64_t byte = static_cast<uint64_t>(static_cast<uint8_t>(c)) << (8 * (k & 7));
    if (k < 8) low |= byte;
    else high |= byte;
  }
  if (p == wordEnd)
    for (; p < lowerEnd; ++p) {
      const char c = kClasses.nameByte[static_cast<uint8_t>(text[p])];
      if (c == 0) break;
      buffer[p - start] = c;
    }
  const int32_t n = p - start;
  if (p == lowerEnd)
    while (p < size && IsNameByte(text[p])) ++p;
  int32_t id = 0;
  bool waits = false;
  if (n >= 1 && n <= 16) {
    id = n <= 8 ? InternWordCached(*st.interner, low, n) : InternPairCached(*st.interner, low, high, n);
    if (id == 0) {
      const uint32_t hash = InternHash(buffer, n);
      if (n == 3 && low == kRemWord) {
        // REM changes how the rest of the line lexes: its kind is needed now.
        ResolvePendingNames(st);
        id = InternShortHashed(*st.interner, low, high, n, buffer, hash);
      } else {
        WaitForId(st, low, high, n, hash, tokens.size());
        waits = true;
      }
    }
  } else {
    ResolvePendingNames(st);
    id = InternBytes(*st.interner, buffer, n);
  }
  uint16_t sigil = 0;
  if (p < size) {
    sigil = kClasses.sigil[static_cast<uint8_t>(text[p])];
    if (sigil == 5 && p + 1 < size && text[p + 1] == '#') sigil = 0;
  }
  if (sigil != 0) ++p;
  const uint16_t sigilBits = sigil ? static_cast<uint16_t>(TF_SIGIL | (sigil << 8)) : 0;
  at.pos = p;
  // A waiting name's kind is told when its id is known.
  uint16_t kind = waits ? uint16_t{TK_IDENT} : KeywordKindOf(*st.keywords, id);
  if (kind == KW_REM) {
    if (!tokens.empty() && (tokens.back().kind == TK_DOT || tokens.back().kind == TK_ARROW)) {
      kind = TK_IDENT;
    } else {
      st.remMark = start;
      at.pending |= static_cast<uint16_t>(TF_REM | sigilBits);
      st.pos = at.pos;
      LexLineComment(st);
      at.pos = st.pos;
      return;
    }
  }
  EmitAt(tokens, kind, CursorGlob(at, start), p - start, kind == TK_IDENT ? id : 0,
         static_cast<uint16_t>(at.pending | sigilBits));
  at.pending = 0;
}

// A plain decimal integer of up to nineteen digits, nearly every number a
// program writes, is made in line, as LexNumber makes it; false leaves any
// other number to LexNumber with nothing done.
// The payload of a plain decimal integer. Every literal's payload stands
// until the unit's records are made, and small values come over and over
// (a large file's every line may write the same 3 and 7): a value below
// kSharedIntegers takes the payload made for it last, while that payload
// still reads as made (the array may have been cut back and refilled
// since). Payloads never change once made, and nothing reads a literal's
// payload index but to read its value, so a token reads the same value
// from either.
int32_t PlainIntegerPayload(LexerState& st, uint64_t v) {
  std::vector<TokenPayload>& payloads = st.out->payloads;
  int32_t* shared = nullptr;
  if (v < static_cast<uint64_t>(kSharedIntegers)) {
    if (!st.sharedIntegersReady) {
      std::fill(st.sharedIntegers, st.sharedIntegers + kSharedIntegers, -1);
      st.sharedIntegersReady = true;
    }
    shared = &st.sharedIntegers[v];
    const int32_t at = *shared;
    if (at >= 0 && static_cast<size_t>(at) < payloads.size()) {
      const TokenPayload& made = payloads[static_cast<size_t>(at)];
      if (made.kind == TK_INT && made.radix == 10 && made.suffix == 0 && made.prefix == 0 && made.wide == 0 &&
          made.block == 0 && made.spelled == 0 && made.intLow == v && made.intHigh == 0)
        return at;
    }
  }
  TokenPayload payload;
  payload.kind = TK_INT;
  payload.radix = 10;
  payload.intLow = v;
  TokenPayloadPush(payloads, payload);
  const int32_t at = static_cast<int32_t>(payloads.size()) - 1;
  if (shared) *shared = at;
  return at;
}

[[gnu::always_inline]] inline bool LexPlainInteger(LexerState& st, RunCursor& at, const char* text, int32_t size,
                                                   std::vector<Token>& tokens) {
  const int32_t start = at.pos;
  int32_t p = start;
  uint64_t v = 0;
  for (; p < size && IsDigitByte(text[p]); ++p) v = v * 10 + static_cast<unsigned>(text[p] - '0');
  if (p - start > 19) return false;
  if (p < size) {
    const char c = text[p];
    if (c == '.' || c == 'e' || c == 'E' || c == 'd' || c == 'D' || kClasses.suffixStart[static_cast<uint8_t>(c)])
      return false;
  }
  EmitAt(tokens, TK_INT, CursorGlob(at, start), p - start, PlainIntegerPayload(st, v), at.pending);
  at.pending = 0;
  at.pos = p;
  return true;
}

void LexBlockComment(LexerState& st) {
  const int32_t start = st.pos;
  int32_t p = start + 2;
  int depth = 1;
  const char* text = st.text;
  while (p < st.size) {
    if (text[p] == '/' && p + 1 < st.size && text[p + 1] == '\'') {
      ++depth;
      p += 2;
    } else if (text[p] == '\'' && p + 1 < st.size && text[p + 1] == '/') {
      p += 2;
      if (--depth == 0) {
        st.pos = p;
        return;
      }
    } else {
      ++p;
    }
  }
  st.pos = st.size;
  LexError(st, kVXA0202, start, "");
}

void LexRadix(LexerState& st) {
  const int32_t start = st.pos;
  const char* text = st.text;
  int32_t p = start + 1;
  int radix = 8;
  const char sel = LowerByte(text[p]);
  if (sel == 'h') { radix = 16; ++p; }
  else if (sel == 'o') { radix = 8; ++p; }
  else if (sel == 'b') { radix = 2; ++p; }
  u128 value = 0;
  bool overflow = false;
  bool any = false;
  const u128 maxValue = ~static_cast<u128>(0);
  while (p < st.size) {
    const int d = DigitValue(text[p]);
    if (d >= radix) break;
    if (value > (maxValue - static_cast<u128>(d)) / static_cast<u128>(radix)) overflow = true;
    value = value * static_cast<u128>(radix) + static_cast<u128>(d);
    any = true;
    ++p;
  }
  st.pos = p;
  if (!any) {
    LexError(st, kVXA0203, start, "&");
    EmitInvalid(st, start, p - start);
    return;
  }
  TokenPayload payload;
  payload.kind = TK_INT;
  payload.radix = static_cast<uint8_t>(radix);
  payload.intLow = static_cast<uint64_t>(value);
  const uint64_t high = static_cast<uint64_t>(value >> 64);
  const int suffix = LexSuffix(st, false, true);
  payload.suffix = static_cast<uint8_t>(suffix);
  if (suffix >= 1 && suffix <= 6 && high != 0) {
    LexError(st, kVXA0205, start, "");
    payload.intHigh = 0;
  } else {
    payload.intHigh = high;
    if (overflow) LexError(st, kVXA0205, start, "");
  }
  if (suffix == 7 || suffix == 8) {
    // The float value takes the high word's room; the low word stays.
    payload.kind = TK_FLOAT;
    payload.floatValue = U128ToDouble(high, payload.intLow);
  }
  EmitLiteral(st, payload, start);
}

// In line where the main loop meets the common punctuators; the rarer
// ways in (after / ! $ & .) call LexPunctuator.
[[gnu::always_inline]] inline void LexPunctuatorAt(LexerState& st, RunCursor& at, std::vector<Token>& tokens) {
  const char* text = st.text;
  const int32_t p = at.pos;
  const char c = text[p];
  const char n = p + 1 < st.size ? text[p + 1] : '\0';
  uint16_t kind = TK_INVALID;
  int32_t length = 1;
  switch (c) {
    case '&': if (n == '=') { kind = TK_AMPEQ; length = 2; } else kind = TK_AMP; break;
    case '*': if (n == '=') { kind = TK_STAREQ; length = 2; } else kind = TK_STAR; break;
    case '+': if (n == '=') { kind = TK_PLUSEQ; length = 2; } else kind = TK_PLUS; break;
    case '-':
      if (n == '=') { kind = TK_MINUSEQ; length = 2; }
      else if (n == '>') { kind = TK_ARROW; length = 2; }
      else kind = TK_MINUS;
      break;
    case '/': if (n == '=') { kind = TK_SLASHEQ; length = 2; } else kind = TK_SLASH; break;
    case '<':
      if (n == '=') { kind = TK_LE; length = 2; }
      else if (n == '>') { kind = TK_NE; length = 2; }
      else kind = TK_LT;
      break;
    case '=': if (n == '>') { kind = TK_FATARROW; length = 2; } else kind = TK_EQ; break;
    case '>': if (n == '=') { kind = TK_GE; length = 2; } else kind = TK_GT; break;
    case '\\': if (n == '=') { kind = TK_BSLASHEQ; length = 2; } else kind = TK_BACKSLASH; break;
    case '^': if (n == '=') { kind = TK_CARETEQ; length = 2; } else kind = TK_CARET; break;
    case '.':
      if (n == '.' && p + 2 < st.size && text[p + 2] == '.') { kind = TK_ELLIPSIS; length = 3; }
      else kind = TK_DOT;
      break;
    case '!': kind = TK_BANG; break;
    case '#': kind = TK_HASH; break;
    case '$': kind = TK_DOLLAR; break;
    case '%': kind = TK_PERCENT; break;
    case '(': kind = TK_LPAREN; break;
    case ')': kind = TK_RPAREN; break;
    case ',': kind = TK_COMMA; break;
    case ';': kind = TK_SEMICOLON; break;
    case '?': kind = TK_QUESTION; break;
    case '@': kind = TK_AT; break;
    case '[': kind = TK_LBRACKET; break;
    case ']': kind = TK_RBRACKET; break;
    case '{': kind = TK_LBRACE; break;
    case '}': kind = TK_RBRACE; break;
    case '~': kind = TK_TILDE; break;
    default: kind = TK_INVALID; ++st.invalid; break;
  }
  at.pos = p + length;
  EmitAt(tokens, kind, CursorGlob(at, p), length, 0, at.pending);
  at.pending = 0;
}

[[gnu::noinline]] void LexPunctuator(LexerState& st) {
  RunCursor at{st.pos, st.pending, st.inFile, st.base};
  LexPunctuatorAt(st, at, st.out->tokens);
  SyncCursor(st, at);
}

// A decimal text (digits, a '.', an exponent after 'e') as 0.D times
// 10^E: D its significant digits without leading or trailing zeros.
struct DecimalForm {
  std::string digits;
  int64_t exponent = 0;
};

DecimalForm DecimalFormOf(const std::string& text) {
  DecimalForm f;
  bool fraction = false;
  size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      fraction = true;
    } else if (f.digits.empty() && text[i] == '0') {
      if (fraction) --f.exponent;
    } else {
      f.digits += text[i];
      if (!fraction) ++f.exponent;
    }
  }
  if (i < text.size()) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int64_t x = 0;
    for (; i < text.size() && IsDigitByte(text[i]); ++i) x = std::min<int64_t>(x * 10 + (text[i] - '0'), 1000000);
    f.exponent += negative ? -x : x;
  }
  while (!f.digits.empty() && f.digits.back() == '0') f.digits.pop_back();
  return f;
}

// A float literal's value text as the runtime's decimal conversion reads
// it: the nearest double; too small a value is 0 and too large a one
// infinity, except that one no larger than the largest double as PRINT
// writes it with 16 digits (1.797693134862316e308) is that double, so
// what a program printed reads back. The runtime's vxh_ParseDouble keeps
// the same rule.
double DecimalTextValue(const std::string& text) {
  double result = 0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), result);
  if (r.ec != std::errc::result_out_of_range) return result;
  const DecimalForm f = DecimalFormOf(text);
  if (f.digits.empty() || f.exponent <= 0) return 0;
  if (f.exponent == 309 && f.digits <= "1797693134862316") return std::numeric_limits<double>::max();
  return std::numeric_limits<double>::infinity();
}

}  // namespace

void EmitLiteral(LexerState& st, const TokenPayload& payload, int32_t start) {
  TokenPayloadPush(st.out->payloads, payload);
  const int32_t index = static_cast<int32_t>(st.out->payloads.size()) - 1;
  Emit(st, payload.kind, start, st.pos - start, index, st.pending);
  st.pending = 0;
}

void LexError(LexerState& st, int row, int32_t start, const std::string& argument) {
  ++st.reported;
  if (st.diags == nullptr) return;
  SourceRange range{static_cast<int32_t>(Glob(st, start)), static_cast<int32_t>(Glob(st, st.pos))};
  ReportDiag(*st.diags, row, range, argument, "", "");
}

void LexLineComment(LexerState& st) {
  const char* text = st.text;
  int32_t p = st.pos;
  TokenList& out = *st.out;
  if (out.langName.empty()) {
    int32_t q = p;
    if (q < st.size && text[q] == '\'') ++q;
    while (q < st.size && (text[q] == ' ' || text[q] == '\t')) ++q;
    if (q < st.size && text[q] == '$' && st.size - (q + 1) >= 5) {
      const int32_t dollar = q;
      if (LowerByte(text[q + 1]) == 'l' && LowerByte(text[q + 2]) == 'a' && LowerByte(text[q + 3]) == 'n' &&
          LowerByte(text[q + 4]) == 'g') {
        int32_t r = q + 5;
        while (r < st.size && (text[r] == ' ' || text[r] == '\t')) ++r;
        if (r < st.size && text[r] == ':') {
          ++r;
          while (r < st.size && (text[r] == ' ' || text[r] == '\t')) ++r;
          if (r < st.size && text[r] == '"') {
            const int32_t vstart = r + 1;
            int32_t e = vstart;
            while (e < st.size && text[e] != '"' && text[e] != '\n') ++e;
            if (e < st.size && text[e] == '"') {
              out.langName.assign(text + vstart, static_cast<size_t>(e - vstart));
              out.langOffset = Glob(st, dollar);
            }
          }
        }
      } else if (out.metaCommand.empty()) {
        char word[9];
        int n = 0;
        int32_t r = q + 1;
        while (r < st.size && n < 8 && ClassOf(text[r]) == kLetter) {
          char c = text[r];
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
          word[n++] = c;
          ++r;
        }
        word[n] = '\0';
        const bool known = std::strcmp(word, "INCLUDE") == 0 || std::strcmp(word, "DYNAMIC") == 0 ||
                           std::strcmp(word, "STATIC") == 0;
        if (known && (r >= st.size || (text[r] != '_' && !IsDigitByte(text[r])))) {
          out.metaCommand = std::string("$") + word;
          out.metaOffset = Glob(st, dollar);
        }
      }
    }
  }
  const void* nl = std::memchr(text + p, '\n', static_cast<size_t>(st.size - p));
  st.pos = nl ? static_cast<int32_t>(static_cast<const char*>(nl) - text) : st.size;
}

int LexSuffix(LexerState& st, bool floatOnly, bool allowD) {
  if (st.pos >= st.size) return 0;
  const char* text = st.text;
  const char c = LowerByte(text[st.pos]);
  const char n = st.pos + 1 < st.size ? LowerByte(text[st.pos + 1]) : '\0';
  if (c == '!' || c == 'f') { ++st.pos; return 7; }
  if (c == '#') {
    if (n == '#') return 0;
    ++st.pos;
    return 8;
  }
  if (c == 'd') {
    if (allowD) { ++st.pos; return 8; }
    return 0;
  }
  if (floatOnly) return 0;
  if (c == '%') { ++st.pos; return 1; }
  if (c == '&') { ++st.pos; return 2; }
  if (c == 'l') {
    if (n == 'l') { st.pos += 2; return 5; }
    ++st.pos;
    return 2;
  }
  if (c == 'u') {
    if (n == 'l') {
      if (st.pos + 2 < st.size && LowerByte(text[st.pos + 2]) == 'l') { st.pos += 3; return 6; }
      st.pos += 2;
      return 4;
    }
    ++st.pos;
    return 3;
  }
  return 0;
}

void LexNumber(LexerState& st) {
  const char* text = st.text;
  const int32_t start = st.pos;
  int32_t p = start;
  while (p < st.size && IsDigitByte(text[p])) ++p;
  const bool hadDigits = p > start;
  bool floatSyntax = false;
  if (p < st.size && text[p] == '.' && (hadDigits || (p + 1 < st.size && IsDigitByte(text[p + 1])))) {
    floatSyntax = true;
    ++p;
    while (p < st.size && IsDigitByte(text[p])) ++p;
  }
  int32_t valueEnd = p;
  if (p < st.size && (text[p] == 'e' || text[p] == 'E' || text[p] == 'd' || text[p] == 'D')) {
    floatSyntax = true;
    ++p;
    if (p < st.size && (text[p] == '+' || text[p] == '-')) ++p;
    if (p < st.size && IsDigitByte(text[p])) {
      while (p < st.size && IsDigitByte(text[p])) ++p;
      valueEnd = p;
    }
  }
  st.pos = p;
  const int suffix =
      p < st.size && kClasses.suffixStart[static_cast<uint8_t>(text[p])] ? LexSuffix(st, floatSyntax, false) : 0;
  TokenPayload payload;
  payload.radix = 10;
  payload.suffix = static_cast<uint8_t>(suffix);
  if (floatSyntax || suffix == 7 || suffix == 8) {
    payload.kind = TK_FLOAT;
    std::string value(text + start, static_cast<size_t>(valueEnd - start));
    size_t d = value.find('d');
    if (d == std::string::npos) d = value.find('D');
    if (d != std::string::npos) value[d] = 'e';
    payload.floatValue = DecimalTextValue(value);
  } else if (valueEnd - start <= 19) {
    // Nineteen digits never reach 2^64: no overflow test and no 128-bit
    // arithmetic for the numbers nearly every program writes.
    payload.kind = TK_INT;
    uint64_t v = 0;
    for (int32_t i = start; i < valueEnd; ++i) v = v * 10 + static_cast<unsigned>(text[i] - '0');
    payload.intLow = v;
    payload.intHigh = 0;
  } else {
    payload.kind = TK_INT;
    u128 v = 0;
    bool overflow = false;
    const u128 maxValue = ~static_cast<u128>(0);
    // Below a tenth of the largest value no digit can overflow, so the
    // division is made only for a value that is already that large.
    const u128 tenth = maxValue / 10;
    for (int32_t i = start; i < valueEnd; ++i) {
      const unsigned d = static_cast<unsigned>(text[i] - '0');
      if (v >= tenth && v > (maxValue - d) / 10) overflow = true;
      v = v * 10 + d;
    }
    const uint64_t low = static_cast<uint64_t>(v);
    const uint64_t high = static_cast<uint64_t>(v >> 64);
    if (suffix >= 1 && suffix <= 6 && high != 0) {
      payload.intLow = ~0ULL;
      payload.intHigh = 0;
      LexError(st, kVXA0205, start, "");
    } else if (overflow) {
      payload.intLow = ~0ULL;
      payload.intHigh = ~0ULL;
      LexError(st, kVXA0205, start, "");
    } else {
      payload.intLow = low;
      payload.intHigh = high;
    }
  }
  EmitLiteral(st, payload, start);
}

namespace {

// The main loop, for a file's text or for one without a file: the test of
// which it is is made once, not at every token.
template <bool kInFile>
void RunLexer(LexerState& st) {
  const char* text = st.text;
  // The text's length stays put while the loop runs: an interpolated
  // string's holes lex a part of it through a nested run and restore it.
  const int32_t size = st.size;
  std::vector<Token>& tokens = st.out->tokens;
  const size_t windowEnd = st.windowEnd;
  RunCursor at{st.pos, st.pending, kInFile, st.base};
  while (at.pos < size) {
    const char c = text[at.pos];
    const uint8_t cls = ClassOf(c);
    // Names, the most frequent tokens, are told first, before the dispatch
    // of the blanks and line ends, none of which is a letter.
    if (cls == kLetter) {
      LexName(st, at, text, size, tokens);
      // Most names are followed by one blank: it is taken here, without a
      // round of the loop and its dispatch.
      if (at.pos < size && text[at.pos] == ' ') {
        ++at.pos;
        at.pending |= TF_SPACE_BEFORE;
      }
      continue;
    }
    switch (c) {
      case ' ': case '\t': case '\v': case '\f':
        ++at.pos;
        at.pending |= TF_SPACE_BEFORE;
        continue;
      case '\r':
        ++at.pos;
        continue;
      case '\n': {
        const int32_t payload = st.remMark >= 0 ? static_cast<int32_t>(Glob(st, st.remMark)) : 0;
        EmitAt(tokens, TK_EOL, CursorGlob(at, at.pos), 1, payload, at.pending);
        ++at.pos;
        st.remMark = -1;
        at.pending = TF_LINE_START;
        if (windowEnd != 0 && tokens.size() >= windowEnd) {
          SyncCursor(st, at);
          ResolvePendingNames(st);
          return;
        }
        continue;
      }
      case ':':
        EmitAt(tokens, TK_EOL, CursorGlob(at, at.pos), 1, 0, static_cast<uint16_t>(at.pending | TF_COLON));
        ++at.pos;
        at.pending = 0;
        continue;
      default:
        break;
    }
    if (cls == kDigit && LexPlainInteger(st, at, text, size, tokens)) continue;
    switch (c) {
      case '#': case '%': case '(': case ')': case '*': case '+': case ',': case '-': case ';':
      case '<': case '=': case '>': case '?': case '@': case '[': case '\\': case ']': case '^':
      case '{': case '}': case '~':
        LexPunctuatorAt(st, at, tokens);
        if (at.pos < size && text[at.pos] == ' ') {
          ++at.pos;
          at.pending |= TF_SPACE_BEFORE;
        }
        continue;
      case '_': {
        const int32_t p = at.pos;
        const bool nameNext = p + 1 < size && IsNameByte(text[p + 1]);
        const bool pasteBefore = p >= 2 && text[p - 1] == '#' && text[p - 2] == '#';
        const bool pasteAfter = p + 2 < size && text[p + 1] == '#' && text[p + 2] == '#';
        if (nameNext || pasteBefore || pasteAfter) {
          LexName(st, at, text, size, tokens);
          continue;
        }
        const void* nl = std::memchr(text + p, '\n', static_cast<size_t>(size - p));
        at.pos = nl ? static_cast<int32_t>(static_cast<const char*>(nl) - text) + 1 : size;
        at.pending |= TF_SPACE_BEFORE | TF_CONTINUED;
        continue;
      }
      default:
        break;
    }
    // The rest goes through functions that read and move the state's
    // position and flags.
    SyncCursor(st, at);
    switch (c) {
      case '\'':
        if (st.apostropheInvalid) {
          ++st.pos;
          EmitInvalid(st, st.pos - 1, 1);
        } else {
          LexLineComment(st);
        }
        break;
      case '/':
        if (st.pos + 1 < size && text[st.pos + 1] == '\'') LexBlockComment(st);
        else LexPunctuator(st);
        break;
      case '"':
        if (IsBlockStringStart(st, st.pos)) LexBlockString(st, 0, st.pos, st.pos, false);
        else LexString(st, 0, st.pos, st.pos, false);
        break;
      case '!':
      case '$': {
        const int32_t p = st.pos;
        if (c == '!' && st.interpolate && p + 2 < size && text[p + 1] == '$' && text[p + 2] == '"') {
          if (IsBlockStringStart(st, p + 2)) LexBlockString(st, 1, p, p + 2, true);
          else LexString(st, 1, p, p + 2, true);
          break;
        }
        if (p + 1 < size && text[p + 1] == '"') {
          const int prefix = c == '!' ? 1 : 2;
          if (IsBlockStringStart(st, p + 1)) LexBlockString(st, prefix, p, p + 1, c == '$');
          else LexString(st, prefix, p, p + 1, c == '$');
          break;
        }
        LexPunctuator(st);
        break;
      }
      case '&': {
        const int32_t p = st.pos;
        if (p + 1 < size) {
          const char n = LowerByte(text[p + 1]);
          if (n == 'h' || n == 'o' || n == 'b' || IsDigitByte(n)) {
            LexRadix(st);
            break;
          }
        }
        LexPunctuator(st);
        break;
      }
      case '.':
        if (st.pos + 1 < size && IsDigitByte(text[st.pos + 1])) LexNumber(st);
        else LexPunctuator(st);
        break;
      default:
        if (cls == kDigit) {
          LexNumber(st);
        } else {
          ++st.pos;
          EmitInvalid(st, st.pos - 1, 1);
        }
        break;
    }
    ReloadCursor(st, at);
  }
  SyncCursor(st, at);
  ResolvePendingNames(st);
}

}  // namespace

void ResolvePendingNames(LexerState& st) {
  for (; st.pendingCount > 0; --st.pendingCount) {
    ResolveName(st, st.pendingNames[st.pendingFirst]);
    st.pendingFirst = (st.pendingFirst + 1) % kPendingNames;
  }
}

void LexerRun(LexerState& st) {
  if (st.inFile) RunLexer<true>(st);
  else RunLexer<false>(st);
}

namespace {

// The lexer's state for file `fileId` from its start, its first `size`
// bytes, appending to `list`.
void StartFileState(LexerState& st, SourceTable& sources, const SourceFile& file, int32_t fileId, int32_t size,
                    StringInterner& interner, const KeywordTable& keywords, DiagnosticSink& diags, TokenList& list,
                    bool apostropheInvalid, bool interpolate) {
  const int32_t length = file.length();
  st.text = file.text.data();
  st.size = size;
  st.pos = 0;
  st.fileId = static_cast<uint32_t>(fileId);
  st.sources = &sources;
  st.interner = &interner;
  st.keywords = &keywords;
  st.diags = &diags;
  st.out = &list;
  st.pending = TF_LINE_START;
  st.remMark = -1;
  st.apostropheInvalid = apostropheInvalid;
  st.interpolate = interpolate;
  st.base = static_cast<uint32_t>(GlobalOffset(sources, fileId, 0));
  st.fileLength = length;
  st.inFile = fileId != 0 && st.base != 0 && st.size <= length;
}

// Room for the literals and new names of `size` bytes of text.
void ReserveLiteralsAndNames(TokenList& list, StringInterner& interner, int32_t size) {
  // Literals come at most one per two bytes; a generous guess keeps the
  // shared payload array from being copied as it grows. Grow at least by
  // doubling so that many small files stay linear.
  auto& payloads = list.payloads;
  const size_t want = payloads.size() + static_cast<size_t>(size / 8) + 8;
  if (payloads.capacity() < want) payloads.reserve(std::max(want, 2 * payloads.capacity()));
  vx::AdviseHugePages(payloads.data() + payloads.size(), (payloads.capacity() - payloads.size()) * sizeof(TokenPayload));
  // New names come far less often than one per sixteen bytes.
  InternerReserve(interner, size / 16);
}

// The end of the text: its TK_EOF, and the count of invalid tokens.
void FinishFileState(LexerState& st) {
  Emit(st, TK_EOF, st.size, 0, 0, st.pending);
  st.out->invalidCount += st.invalid;
  st.invalid = 0;
}

}  // namespace

bool BeginLexWindows(SourceTable& sources, int32_t fileId, StringInterner& interner, const KeywordTable& keywords,
                     DiagnosticSink& diags, TokenList& list, bool apostropheInvalid, bool interpolate,
                     LexerWindow& window) {
  TokenKindTable();
  const SourceFile* file = SourceFileAt(sources, fileId);
  if (file == nullptr) return false;
  window = LexerWindow();
  StartFileState(window.st, sources, *file, fileId, file->length(), interner, keywords, diags, list,
                 apostropheInvalid, interpolate);
  ReserveLiteralsAndNames(list, interner, window.st.size);
  return true;
}

void LexWindow(LexerWindow& window, size_t count) {
  if (window.done) return;
  LexerState& st = window.st;
  // Files loaded since the last window may have moved the file's text.
  const SourceFile* file = SourceFileAt(*st.sources, static_cast<int32_t>(st.fileId));
  if (file == nullptr) return;
  st.text = file->text.data();
  std::vector<Token>& tokens = st.out->tokens;
  st.windowEnd = tokens.size() + (count > 0 ? count : 1);
  // A line's tokens past the count still go into the window.
  if (tokens.capacity() < st.windowEnd + 256) tokens.reserve(st.windowEnd + 256);
  LexerRun(st);
  st.windowEnd = 0;
  if (st.pos >= st.size) {
    FinishFileState(st);
    window.done = 1;
  }
}

bool LacksMetaComments(const char* text, size_t length) {
  // What LexLineComment looks for after a '$': "lang", or a meta word
  // ("include", "dynamic", "static"), in either case.
  const char* end = text + length;
  for (const char* p = text; p < end;) {
    const void* found = std::memchr(p, '$', static_cast<size_t>(end - p));
    if (found == nullptr) return true;
    const char* q = static_cast<const char*>(found) + 1;
    if (q < end) {
      const char c = LowerByte(*q);
      if (c == 'l' || c == 'i' || c == 'd' || c == 's') return false;
    }
    p = q;
  }
  return true;
}

void LexFile(SourceTable& sources, int32_t fileId, StringInterner& interner, const KeywordTable& keywords,
             DiagnosticSink& diags, TokenList& list, bool apostropheInvalid, bool interpolate, int32_t limit) {
  TokenKindTable();
  const SourceFile* file = SourceFileAt(sources, fileId);
  if (file == nullptr) return;
  const int32_t length = file->length();
  LexerState st;
  StartFileState(st, sources, *file, fileId, (limit >= 0 && limit < length) ? limit : length, interner, keywords,
                 diags, list, apostropheInvalid, interpolate);
  const size_t before = list.tokens.size();
  // Dense code runs to about one token per three bytes; reserving one per
  // two keeps a large file's array from being copied as it fills, and
  // untouched capacity costs no memory. Huge pages save most of the page
  // faults of its first touch.
  list.tokens.reserve(before + static_cast<size_t>(st.size / 2) + 8);
  vx::AdviseHugePages(list.tokens.data() + before, (list.tokens.capacity() - before) * sizeof(Token));
  ReserveLiteralsAndNames(list, interner, st.size);
  LexerRun(st);
  FinishFileState(st);
}

int32_t TrialTokenCount(SourceTable& sources, StringInterner& interner, const KeywordTable& keywords,
                        const std::string& text, bool& clean) {
  TokenList list;
  LexerState st;
  st.text = text.data();
  st.size = static_cast<int32_t>(text.size());
  st.sources = &sources;
  st.interner = &interner;
  st.keywords = &keywords;
  st.out = &list;
  st.pending = TF_LINE_START;
  LexerRun(st);
  clean = st.reported == 0;
  int32_t count = 0;
  for (const Token& t : list.tokens)
    if (!(t.kind == TK_EOL && !(t.flags & TF_COLON))) ++count;
  return count;
}

}  // namespace vexa
