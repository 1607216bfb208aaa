// Tokens of the vexa front end: the token record, literal payloads, the token
// list one lexing run fills, and the 298 token kinds with their names, source
// texts and classes. Tokens never hold text: they point into the source table
// through a global offset and a length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

// Token flag bits set by the lexer.
inline constexpr uint16_t TF_LINE_START = 0x0001;
inline constexpr uint16_t TF_SPACE_BEFORE = 0x0002;
inline constexpr uint16_t TF_SIGIL = 0x0008;
inline constexpr uint16_t TF_SIGIL_MASK = 0x0700;
inline constexpr uint16_t TF_COLON = 0x0010;
inline constexpr uint16_t TF_CONTINUED = 0x0020;
inline constexpr uint16_t TF_REM = 0x1000;
// Token flag bits the preprocessor sets on tokens it builds.
inline constexpr uint16_t TF_EXPANDED = 0x0004;
inline constexpr uint16_t TF_RELEXED = 0x0040;
inline constexpr uint16_t TF_JOIN = 0x0080;
inline constexpr uint16_t TF_UNCALLED = 0x0800;
inline constexpr uint16_t TF_COMMENT = 0x4000;

// Token kinds named in code; keywords are 50..296 (KW_ABS .. KW___THISCALL).
enum TokenKind : uint16_t {
  TK_EOF = 0, TK_EOL = 1, TK_INVALID = 2, TK_IDENT = 3, TK_INT = 4, TK_FLOAT = 5, TK_STRING = 6,
  TK_LPAREN = 8, TK_RPAREN = 9, TK_LBRACKET = 10, TK_RBRACKET = 11, TK_LBRACE = 12, TK_RBRACE = 13,
  TK_COMMA = 14, TK_SEMICOLON = 15, TK_COLON = 16, TK_DOT = 17, TK_ELLIPSIS = 18, TK_ARROW = 19,
  TK_FATARROW = 20, TK_AT = 21, TK_QUESTION = 22, TK_HASH = 23, TK_EQ = 24, TK_NE = 25, TK_LT = 26,
  TK_LE = 27, TK_GT = 28, TK_GE = 29, TK_PLUS = 30, TK_MINUS = 31, TK_STAR = 32, TK_SLASH = 33,
  TK_BACKSLASH = 34, TK_CARET = 35, TK_AMP = 36, TK_PLUSEQ = 37, TK_MINUSEQ = 38, TK_STAREQ = 39,
  TK_SLASHEQ = 40, TK_BSLASHEQ = 41, TK_CARETEQ = 42, TK_AMPEQ = 43, TK_BANG = 44, TK_DOLLAR = 45,
  TK_PERCENT = 46, TK_TILDE = 47,
  KW_ABS = 50, KW_AND = 55, KW_ANDALSO = 56, KW_ANY = 57, KW_AS = 59, KW_BOOLEAN = 67, KW_BYREF = 68,
  KW_BYTE = 69, KW_BYVAL = 70, KW_CBYTE = 75, KW_CDBL = 76, KW_CDECL = 77, KW_CHR = 78, KW_CINT = 79,
  KW_CLNG = 82, KW_CLNGINT = 83, KW_CONST = 87, KW_CSHORT = 92, KW_CSNG = 94, KW_CUBYTE = 95,
  KW_CUINT = 96, KW_CULNG = 97, KW_CULNGINT = 98, KW_CUSHORT = 100, KW_DECLARE = 112,
  KW_DEFINED = 115, KW_DELETE = 127, KW_DOUBLE = 131, KW_END = 137, KW_EQV = 140, KW_FIX = 151,
  KW_FRAC = 153, KW_FUNCTION = 154, KW_IIF = 159, KW_IMP = 161, KW_INPUT = 165, KW_INT = 168,
  KW_INTEGER = 169, KW_LCASE = 172, KW_LEN = 173, KW_LONG = 180, KW_LONGINT = 181, KW_LTRIM = 185,
  KW_MID = 186, KW_MKD = 187, KW_MKI = 188, KW_MKL = 189, KW_MKLONGINT = 190, KW_MKS = 191,
  KW_MKSHORT = 192, KW_MOD = 193, KW_NEW = 196, KW_NOT = 198, KW_OR = 203, KW_ORELSE = 204,
  KW_PASCAL = 209, KW_PRINT = 216, KW_POINTER = 212, KW_PRIVATE = 217, KW_PROCPTR = 218, KW_PTR = 222,
  KW_PUBLIC = 223, KW_READ = 226, KW_REM = 228, KW_RTRIM = 233, KW_SCOPE = 235, KW_SGN = 239,
  KW_SHL = 241, KW_SHORT = 242, KW_SHR = 243, KW_SINGLE = 245, KW_SIZEOF = 246, KW_SQR = 248,
  KW_STDCALL = 250, KW_STR = 252, KW_STRING = 253, KW_SUB = 255, KW_THREADCALL = 260,
  KW_TRIM = 262, KW_TYPE = 263, KW_TYPEOF = 264, KW_UBYTE = 266, KW_UCASE = 267, KW_UINTEGER = 268,
  KW_ULONG = 269, KW_ULONGINT = 270, KW_UNSIGNED = 273, KW_USHORT = 275, KW_USING = 276,
  KW_USTRING = 277, KW_WRITE = 290, KW_WSTR = 291, KW_WSTRING = 292, KW_XOR = 293, KW_ZSTRING = 294,
  KW_ACCESS = 52, KW___FASTCALL = 295, KW___THISCALL = 296,
};
inline constexpr int kTokenKindCount = 298;
inline constexpr int kFirstKeywordKind = 50;
inline constexpr int kLastKeywordKind = 296;

// One token. Plain struct: the preprocessor and parser copy it freely.
struct Token {
  uint16_t kind = 0;
  uint16_t flags = 0;
  uint32_t offset = 0;   // global source offset of the first byte
  int32_t length = 0;    // bytes in the source; 0 for tokens the lexer adds
  int32_t payload = 0;   // IDENT: name id; INT/FLOAT/STRING: payload index; EOL: REM offset
};

// The value of a number or string literal. A large unit holds a payload for
// every literal at once, so each kind's value shares one room with the
// others: only the fields of `kind` are live, and a reader looks at the kind
// (or the token's, which is the same) before it reads one.
struct TokenPayload {
  uint8_t kind = 0;    // 4 INT, 5 FLOAT, 6 STRING; 0 the spelling record of a number before it
  uint8_t prefix = 0;  // STRING: 0 plain, 1 escaped, 2 interpolated left as a string
  uint8_t suffix = 0;  // INT/FLOAT: suffix code 0..8
  uint8_t radix = 0;   // INT/FLOAT: 10, 16, 8 or 2
  uint8_t wide = 0;    // STRING: escaped literal holds \u or \U
  uint8_t block = 0;   // STRING: block string
  // INT/FLOAT lexed from text the preprocessor built: the token now stands
  // at the call site, and the record after this one (kind 0) holds where its
  // written text is, in its text fields.
  uint8_t spelled = 0;
  union {
    struct {
      uint64_t intLow = 0;   // INT; a FLOAT written as a radix number keeps it too
      uint64_t intHigh = 0;  // INT
    };
    struct {
      uint64_t : 64;
      double floatValue;  // FLOAT
    };
    struct {
      int32_t textFile;    // STRING: file holding the content
      int32_t textOffset;  // STRING: local offset of the content
      int32_t textLength;  // STRING: content length
    };
  };
};
static_assert(sizeof(TokenPayload) == 24, "TokenPayload grew: a large unit holds one for every literal");

// The result of lexing one source text.
struct TokenList {
  std::vector<Token> tokens;
  std::vector<TokenPayload> payloads;
  // The part of `tokens` a preprocessing run has read was given back to the
  // system (it reads as zeros): the list serves no second reading.
  uint8_t pagesReleased = 0;
  int32_t invalidCount = 0;
  std::string langName;
  uint32_t langOffset = 0;
  std::string metaCommand;
  uint32_t metaOffset = 0;
};

// A token stream kept only in case it is read again, packed: each token as
// a head of its kind and what can be told of the rest from the token before
// (the gap to it, the likely flags, a kind's usual length), then only the
// fields that differ as variable-length numbers, the offset as its distance
// from the end of the token before (signed, as expansions go back). A
// keyword or punctuation mark takes two bytes instead of sixteen, a name
// three to five. Unpacking gives the stream back exactly.
struct PackedTokens {
  std::vector<uint8_t> bytes;
  size_t count = 0;
};

void PackTokens(const std::vector<Token>& tokens, PackedTokens& packed);
// Replaces `tokens` with the packed stream, giving the list's pages back to
// the system as they are packed.
void PackTokensReleasing(std::vector<Token>& tokens, PackedTokens& packed);
// Replaces `tokens` with the packed stream.
void UnpackTokens(const PackedTokens& packed, std::vector<Token>& tokens);

// Token lists of lexed files by file id; shared by the preprocessing runs of
// one compile context.
using FileListCache = std::vector<std::unique_ptr<TokenList>>;

// Fills the process-wide kind tables once; later calls return at once.
void TokenKindTable();
// The kind's listing name ("?" for kinds without one and above 297).
std::string_view TokenKindName(uint64_t kind);
// The kind's source text ("" when it has none).
std::string_view TokenKindSpelling(uint64_t kind);
// 0 word operator, 1 reserved word, 2 keyword usable as a name; 1 above 297.
int TokenKindClass(uint64_t kind);
inline bool IsKeywordKind(uint64_t kind) { return kind >= 50 && kind <= 296; }
bool IsCallingConventionKind(uint64_t kind);
bool IsWordOperatorKind(uint64_t kind);
bool StartsTypeKind(uint64_t kind);
// "$", "%", "&", "!", "#" from the sigil bits of token flags; "" for none.
std::string_view TypeSuffixText(uint16_t flags);

// Appends with the growth rule of the token arrays (8, then doubling).
// The growing step lives out of line; appends within capacity stay inline.
void TokenListGrowPush(std::vector<Token>& tokens, const Token& token);
void TokenPayloadGrowPush(std::vector<TokenPayload>& payloads, const TokenPayload& payload);
// The compiler is told that an append within capacity does not grow, or it
// keeps push_back's own growing copy in line and the caller saves registers
// for it on every call.
inline void TokenListPush(std::vector<Token>& tokens, const Token& token) {
  if (tokens.size() < tokens.capacity()) {
    if (tokens.end() == tokens.begin() + static_cast<std::ptrdiff_t>(tokens.capacity())) __builtin_unreachable();
    tokens.push_back(token);
  } else {
    TokenListGrowPush(tokens, token);
  }
}
inline void TokenListPush(TokenList& list, const Token& token) { TokenListPush(list.tokens, token); }
inline void TokenPayloadPush(std::vector<TokenPayload>& payloads, const TokenPayload& payload) {
  if (payloads.size() < payloads.capacity()) {
    if (payloads.end() == payloads.begin() + static_cast<std::ptrdiff_t>(payloads.capacity())) __builtin_unreachable();
    payloads.push_back(payload);
  } else {
    TokenPayloadGrowPush(payloads, payload);
  }
}

}  // namespace vexa
