/*
 * Packs token vectors into a compact byte stream and back, answers questions about token kinds,
 * and grows the token arrays once they are full. Packing walks the list twice through one
 * generator of numbers, first to count the bytes and then to write them, and unpacking has to read
 * the same five numbers per token in the same order. The name, spelling and class lookups share
 * global tables that the first lookup fills; the yes-or-no kind tests and the suffix text need no
 * table.
 */
#include "src/lexer/tokens.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "platform/host.h"
#include "platform/os.h"
#include "src/lexer/keywords.h"

namespace vexa {
namespace {

struct FixedKind {
  const char* name;
  const char* spelling;
};

// Kinds 0 to 49 in order; "?" marks the numbers no token ever takes.
constexpr FixedKind kFixedKinds[50] = {
    {"EOF", ""},           {"EOL", ""},           {"INVALID", ""},       {"IDENT", ""},
    {"INT", ""},           {"FLOAT", ""},         {"STRING", ""},        {"?", ""},
    {"TK_LPAREN", "("},    {"TK_RPAREN", ")"},    {"TK_LBRACKET", "["},  {"TK_RBRACKET", "]"},
    {"TK_LBRACE", "{"},    {"TK_RBRACE", "}"},    {"TK_COMMA", ","},     {"TK_SEMICOLON", ";"},
    {"TK_COLON", ":"},     {"TK_DOT", "."},       {"TK_ELLIPSIS", "..."}, {"TK_ARROW", "->"},
    {"TK_FATARROW", "=>"}, {"TK_AT", "@"},        {"TK_QUESTION", "?"},  {"TK_HASH", "#"},
    {"TK_EQ", "="},        {"TK_NE", "<>"},       {"TK_LT", "<"},        {"TK_LE", "<="},
    {"TK_GT", ">"},        {"TK_GE", ">="},       {"TK_PLUS", "+"},      {"TK_MINUS", "-"},
    {"TK_STAR", "*"},      {"TK_SLASH", "/"},     {"TK_BACKSLASH", "\\"}, {"TK_CARET", "^"},
    {"TK_AMP", "&"},       {"TK_PLUSEQ", "+="},   {"TK_MINUSEQ", "-="},  {"TK_STAREQ", "*="},
    {"TK_SLASHEQ", "/="},  {"TK_BSLASHEQ", "\\="}, {"TK_CARETEQ", "^="}, {"TK_AMPEQ", "&="},
    {"TK_BANG", "!"},      {"TK_DOLLAR", "$"},    {"TK_PERCENT", "%"},   {"TK_TILDE", "~"},
    {"?", ""},             {"?", ""},
};

// The name and spelling lookups return views into these strings, which stay valid because the
// tables are filled once and not touched again.
std::array<std::string, kTokenKindCount> gNames;
std::array<std::string, kTokenKindCount> gSpellings;
std::array<uint8_t, kTokenKindCount> gClasses;
bool gTablesFilled = false;

template <class T>
void PushWithGrowth(std::vector<T>& array, const T& element) {
  const T value = element;  // the element may live in the array itself
  if (array.size() >= array.capacity()) {
    size_t count = array.size();
    // An empty array gets room for 8, and a full one of 8 goes to 16, since the loop doubles until
    // one more element fits.
    size_t capacity = array.capacity() < 9 ? 8 : array.capacity();
    while (capacity < count + 1) capacity *= 2;
    // Past the int32_t range doubling stops and the request is for just one element more.
    if (capacity > static_cast<size_t>(std::numeric_limits<int32_t>::max())) capacity = count + 1;
    array.reserve(capacity);
    // Only the unused room behind the live elements is advised; it is measured after reserve,
    // which may move the storage and give more than was asked.
    vx::AdviseHugePages(array.data() + count, (array.capacity() - count) * sizeof(T));
  }
  array.push_back(value);
}

// Variable-length numbers of the packed stream: seven bits a byte, low
// bits first; signed values are folded so that small ones of either sign
// stay short.
void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
  // The top bit of a byte says that more follow: 300 is written as 0xAC, 0x02, and 0 still takes
  // one byte.
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Moves the caller's pointer just past the number read. The stream has no end mark, so the caller
// must know how many numbers are left.
uint64_t GetVarint(const uint8_t*& at) {
  uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t b = *at++;
    v |= static_cast<uint64_t>(b & 0x7f) << shift;
    if ((b & 0x80) == 0) return v;
  }
}

// 0, -1, 1, -2 become 0, 1, 2, 3: the sign moves to the lowest bit, so a small negative number
// does not fill all ten bytes. Unfold reverses it.
uint64_t Fold(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t Unfold(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Calls put(value) for each number of the packed stream of tokens
// [first, last), in order; `end` carries the end of the token before.
template <typename Put>
void ForEachPackedNumber(const Token* first, const Token* last, int64_t& end, Put&& put) {
  for (const Token* t = first; t != last; ++t) {
    put(t->kind);
    put(t->flags);
    // A token at 14 after one at 10 of length 3 stores the gap 1, folded to 2. The gap is negative
    // when a token's offset lies before that end.
    put(Fold(static_cast<int64_t>(t->offset) - end));
    put(Fold(t->length));
    put(Fold(t->payload));
    end = static_cast<int64_t>(t->offset) + t->length;
  }
}

// Packs the tokens, handing each run of `step` tokens packed to
// `packedRun(first, count)`.
template <typename PackedRun>
void PackTokensIn(const std::vector<Token>& tokens, PackedTokens& packed, size_t step, PackedRun&& packedRun) {
  // Sized first, so that the stream is never copied to trim a guess: the
  // packing runs where the unit's memory peaks.
  size_t size = 0;
  int64_t end = 0;
  ForEachPackedNumber(tokens.data(), tokens.data() + tokens.size(), end, [&](uint64_t v) {
    // Must count as PutVarint writes: one byte per seven bits, and one for zero.
    do {
      ++size;
      v >>= 7;
    } while (v != 0);
  });
  std::vector<uint8_t>().swap(packed.bytes);
  packed.bytes.reserve(size);
  // The counting pass left the end of the last token here; the writing pass has to start from 0
  // again, as unpacking does. From then on the value carries over from run to run, so run borders
  // leave no trace in the stream.
  end = 0;
  for (size_t at = 0; at < tokens.size(); at += step) {
    const size_t count = std::min(step, tokens.size() - at);
    ForEachPackedNumber(tokens.data() + at, tokens.data() + at + count, end,
                        [&](uint64_t v) { PutVarint(packed.bytes, v); });
    packedRun(at, count);
  }
  packed.count = tokens.size();
}

}  // namespace

void PackTokens(const std::vector<Token>& tokens, PackedTokens& packed) {
  // A step longer than the list packs it in a single run; an empty list makes no run and leaves an
  // empty stream with count 0.
  PackTokensIn(tokens, packed, tokens.size() + 1, [](size_t, size_t) {});
}

void PackTokensReleasing(std::vector<Token>& tokens, PackedTokens& packed) {
  // Runs of 2 MB: the pages of each go back as soon as it is packed, so
  // that the list and its stream never take their whole room together.
  constexpr size_t kStep = (size_t{2} << 20) / sizeof(Token);
  Token* const data = tokens.data();
  // Giving pages back is possible because packing only moves forward and reads no token of an
  // earlier run again. The list's contents are lost from here on, so the vector is dropped right
  // after.
  PackTokensIn(tokens, packed, kStep,
               [&](size_t first, size_t count) { vx::ReleasePages(data + first, count * sizeof(Token)); });
  std::vector<Token>().swap(tokens);
}

void UnpackTokens(const PackedTokens& packed, std::vector<Token>& tokens) {
  // The tokens are built apart and swapped in at the end, so the old list stays whole until the
  // new one is complete.
  std::vector<Token> out(packed.count);
  const uint8_t* at = packed.bytes.data();
  int64_t end = 0;
  for (Token& t : out) {
    t.kind = static_cast<uint16_t>(GetVarint(at));
    t.flags = static_cast<uint16_t>(GetVarint(at));
    t.offset = static_cast<uint32_t>(end + Unfold(GetVarint(at)));
    t.length = static_cast<int32_t>(Unfold(GetVarint(at)));
    t.payload = static_cast<int32_t>(Unfold(GetVarint(at)));
    // Has to follow the same rule as the packing side, or every later offset would shift.
    end = static_cast<int64_t>(t.offset) + t.length;
  }
  tokens.swap(out);
}

void TokenKindTable() {
  if (gTablesFilled) return;
  // Defaults go in first, so a number that neither table below names keeps "?", no spelling and
  // class 0.
  for (int k = 0; k < kTokenKindCount; ++k) {
    gNames[k] = "?";
    gSpellings[k].clear();
    gClasses[k] = 0;
  }
  for (int k = 0; k < 50; ++k) {
    gNames[k] = kFixedKinds[k].name;
    gSpellings[k] = kFixedKinds[k].spelling;
  }
  // Only these rows set a class; punctuation and literal kinds stay at 0.
  for (const KeywordRow& row : kKeywordRows) {
    gNames[row.kind] = std::string("KW_") + row.text;
    gSpellings[row.kind] = row.text;
    gClasses[row.kind] = row.cls;
  }
  gTablesFilled = true;
}

std::string_view TokenKindName(uint64_t kind) {
  TokenKindTable();
  // The kind is unsigned and 64 bits wide, so a negative number converted to it also ends up here
  // instead of indexing the table.
  if (kind >= kTokenKindCount) return "?";
  return gNames[kind];
}

std::string_view TokenKindSpelling(uint64_t kind) {
  TokenKindTable();
  if (kind >= kTokenKindCount) return "";
  return gSpellings[kind];
}

int TokenKindClass(uint64_t kind) {
  TokenKindTable();
  if (kind >= kTokenKindCount) return 1;
  return gClasses[kind];
}

bool IsCallingConventionKind(uint64_t kind) {
  return kind == KW_CDECL || kind == KW_PASCAL || kind == KW_STDCALL || kind == KW___FASTCALL ||
         kind == KW___THISCALL;
}

// KW_NOT is not in this set and gives false.
bool IsWordOperatorKind(uint64_t kind) {
  switch (kind) {
    case KW_AND: case KW_ANDALSO: case KW_EQV: case KW_IMP: case KW_MOD:
    case KW_OR: case KW_ORELSE: case KW_SHL: case KW_SHR: case KW_XOR:
      return true;
    default:
      return false;
  }
}

// A type written as a plain name starts with TK_IDENT, which gives false here, so a caller that
// accepts such names has to test for it as well.
bool StartsTypeKind(uint64_t kind) {
  switch (kind) {
    case KW_ANY: case KW_BOOLEAN: case KW_BYTE: case KW_CONST: case KW_DOUBLE: case KW_FUNCTION:
    case KW_INTEGER: case KW_LONG: case KW_LONGINT: case KW_SHORT: case KW_SINGLE: case KW_STRING:
    case KW_SUB: case KW_UBYTE: case KW_UINTEGER: case KW_ULONG: case KW_ULONGINT: case KW_UNSIGNED:
    case KW_USHORT: case KW_USTRING: case KW_WSTRING: case KW_ZSTRING:
      return true;
    default:
      return false;
  }
}

std::string_view TypeSuffixText(uint16_t flags) {
  // The code sits in the TF_SIGIL_MASK bits: flags 0x0308 give 3, hence "&". TF_SIGIL itself is
  // not looked at.
  switch ((flags >> 8) & 7) {
    case 1: return "$";
    case 2: return "%";
    case 3: return "&";
    case 4: return "!";
    case 5: return "#";
    default: return "";
  }
}

// The inline push functions come here only when size has reached capacity.
void TokenListGrowPush(std::vector<Token>& tokens, const Token& token) { PushWithGrowth(tokens, token); }
void TokenPayloadGrowPush(std::vector<TokenPayload>& payloads, const TokenPayload& payload) {
  PushWithGrowth(payloads, payload);
}

}  // namespace vexa
