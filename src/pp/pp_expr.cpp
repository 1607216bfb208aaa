// Preprocessor expressions: the value model, the twelve binary levels and the
// operands (literals, names, defined, unary operators, builtin functions).
// The evaluator reports nothing; problems mark the cursor failed.
#include <charconv>
#include <cmath>
#include <cstring>

#include "src/base/target.h"
#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

// Limit on ParseLevel calls active at once. One operand descends through all twelve levels, and
// each pair of parentheses starts another descent, so an operand inside 15 pairs reaches depth
// 192, while a 16th pair would need 204 and fails.
constexpr int kMaxExprDepth = 200;

// Positions outside the token list read as kind 0, so the parser can look ahead at the end of the
// input without its own bounds check.
int KindAt(const PpExprCursor& c) {
  return c.pos >= 0 && static_cast<size_t>(c.pos) < c.tokens->size() ? (*c.tokens)[static_cast<size_t>(c.pos)].kind
                                                                      : 0;
}
Token TokenAt(const PpExprCursor& c) {
  return c.pos >= 0 && static_cast<size_t>(c.pos) < c.tokens->size() ? (*c.tokens)[static_cast<size_t>(c.pos)]
                                                                     : Token{};
}

int64_t IntegerPart(double v) {
  if (std::isnan(v) || !(std::fabs(v) < 9.2e18)) return 0;
  return static_cast<int64_t>(std::nearbyint(v));
}

// Marks the cursor and hands back an empty value. Parsing is not stopped, so callers further up
// may still compute with that value; the result counts only if c.failed is clear at the end.
PpValue Failed(PpExprCursor& c) {
  c.failed = 1;
  return PpValue{};
}

// Integers are stored as 64 raw bits in intValue, and isUnsigned decides how they read: the bits
// of -1 become about 1.8e19 when the flag is set.
double NumericReading(const PpValue& v) {
  if (v.isFloat) return v.floatValue;
  return v.isUnsigned ? static_cast<double>(static_cast<uint64_t>(v.intValue)) : static_cast<double>(v.intValue);
}

PpValue MakeInt(int64_t v, bool isUnsigned = false) {
  PpValue r;
  r.intValue = v;
  r.isUnsigned = isUnsigned ? 1 : 0;
  return r;
}

// True is -1, all bits set, so the bitwise operators also work as logical ones on these results:
// NOT -1 is 0, and -1 AND 4 is 4.
PpValue Truth(bool b) { return MakeInt(b ? -1 : 0); }

// Lets a number take part in a text comparison through its decimal form, for example 5 against the
// string "5".
std::string CompareText(const PpValue& v) {
  if (v.isString || v.isName) return v.text;
  return std::to_string(v.intValue);
}

// Only the architecture values 0 and 1 are expected here; another value is raised as an internal
// error rather than evaluated with a guessed width.
void CheckIntegerWidth(PpExprCursor& c) {
  const int64_t arch = c.pp->config->targetArch;
  if (arch != 0 && arch != 1) InternalErrorNoCase("pp integer width", static_cast<uint64_t>(arch));
}

// Declared early because Primary calls back into ParseLevel for unary minus and NOT, while
// ParseLevel itself calls Primary.
PpValue ParseLevel(PpExprCursor& c, int level);

}  // namespace

// Fills both floatValue and the rounded intValue, since the integer operators in Arith read
// intValue without asking whether the operand is a float. Code that builds a float by hand must
// keep the two in step.
PpValue PpMakeDouble(double x) {
  PpValue v;
  v.isFloat = 1;
  v.floatValue = x;
  v.intValue = IntegerPart(x);
  return v;
}

PpValue PpMakeSingle(double x) {
  PpValue v;
  v.isFloat = 1;
  v.isSingle = 1;
  // Rounding through float drops the extra precision first, so intValue and later arithmetic see
  // what a single can hold: 0.1 is kept as roughly 0.100000001.
  v.floatValue = static_cast<double>(static_cast<float>(x));
  v.intValue = IntegerPart(v.floatValue);
  return v;
}

PpValue PpMakeName(const std::string& text) {
  PpValue v;
  v.isName = 1;
  // Upper case makes comparisons between names independent of case, and matches the upper-case
  // text that TYPEOF yields for builtin types.
  v.text = ToUpper(text);
  return v;
}

PpValue PpConcatValues(const PpValue& a, const PpValue& b) {
  PpValue v;
  v.isString = 1;
  v.text = a.text + b.text;
  // Both flags are sticky: one raw or wide piece marks the whole result.
  v.rawEscapes = (a.rawEscapes || b.rawEscapes) ? 1 : 0;
  v.isWide = (a.isWide || b.isWide) ? 1 : 0;
  return v;
}

// A string is false whatever its text, while a float is tested on floatValue, so 0.25 is true
// although its intValue is 0.
bool PpTruth(const PpValue& v) {
  if (v.isString) return false;
  if (v.isFloat) return v.floatValue != 0.0;
  return v.intValue != 0;
}

int PpBuiltinTypeKind(int kind) {
  switch (kind) {
    case KW_ANY: case KW_BOOLEAN: case KW_BYTE: case KW_DOUBLE: case KW_INTEGER: case KW_LONG: case KW_LONGINT:
    case KW_SHORT: case KW_SINGLE: case KW_STRING: case KW_UBYTE: case KW_UINTEGER: case KW_ULONG:
    case KW_ULONGINT: case KW_USHORT: case KW_USTRING: case KW_WSTRING: case KW_ZSTRING:
      return kind;
    default:
      // Callers test for a result of at least 0, so -1 means the token names no builtin type.
      return -1;
  }
}

// Integer literal kinds as the type checker gives them.
int IntLiteralKind(int suffix, int radix, uint64_t value, bool forcedDouble, bool int64, int64_t high) {
  // An explicit suffix decides the kind before the size of the value is looked at. The map is not
  // the identity: suffix 2 gives kind 3 and suffix 3 gives kind 2.
  if (suffix == 7) return 7;
  if (suffix == 8 || forcedDouble) return 8;
  if (suffix >= 1 && suffix <= 6) {
    static const int kMap[7] = {0, 1, 3, 2, 4, 5, 6};
    return kMap[suffix];
  }
  // A nonzero high part means the number does not fit in value alone. Its sign matters just for
  // decimal literals; other radixes give 9 either way. MakeIntLiteral passes 0 and never gets
  // here.
  if (high != 0) {
    if (radix != 0 && radix != 10) return 9;
    return high > 0 ? 9 : 10;
  }
  if (radix == 0 || radix == 10) {
    if (value < (1ULL << 31)) return 1;
    if (value < (1ULL << 32)) return 2;
    // From 2^63 up the value no longer fits a signed 64-bit integer, so with int64 set
    // 9223372036854775808 gets kind 2, which MakeIntLiteral stores as unsigned.
    if (value >= (1ULL << 63)) return int64 ? 2 : 6;
    return int64 ? 1 : 5;
  }
  // Literals in other radixes have no step at 2^31: &HFFFFFFFF is kind 1 and stays the positive
  // number 4294967295.
  if (value < (1ULL << 32)) return 1;
  return int64 ? 1 : 5;
}

namespace {

PpValue MakeIntLiteral(PpExprCursor& c, uint64_t value, int suffix, bool decimal) {
  CheckIntegerWidth(c);
  // Radix 16 stands for every non-decimal radix here, because IntLiteralKind only separates
  // decimal from the rest.
  switch (IntLiteralKind(suffix, decimal ? 10 : 16, value, false, true, 0)) {
    case 2: case 6: return MakeInt(static_cast<int64_t>(value), true);
    // The casts cut the value to 32 bits and then extend the sign, so 4294967295 with this kind
    // becomes -1. Kind 4 below extends with zeros and keeps 4294967295.
    case 3: return MakeInt(static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value))));
    case 4: return MakeInt(static_cast<int64_t>(static_cast<uint32_t>(value)));
    case 7: return PpMakeSingle(static_cast<double>(static_cast<int64_t>(value)));
    case 8: return PpMakeDouble(static_cast<double>(static_cast<int64_t>(value)));
    default: return MakeInt(static_cast<int64_t>(value));
  }
}

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  // 99 is above every radix in use, so the d >= radix test in ReadRadixText also stops at
  // characters that are no digits at all.
  return 99;
}

// Reads a radix literal text ("&H.."); `overflow` when bits were lost.
uint64_t ReadRadixText(const std::string& text, bool& overflow) {
  overflow = false;
  // Octal is the default: both "&17" and "&O17" give 15. They differ just in where the digits
  // start, index 1 or 2.
  int radix = 8, shift = 3;
  size_t p = 1;
  // Setting bit 0x20 folds the ASCII letter to lower case, so &H and &h select the same radix.
  const char sel = text.size() > 1 ? static_cast<char>(text[1] | 0x20) : 0;
  if (sel == 'h') { radix = 16; shift = 4; p = 2; }
  else if (sel == 'b') { radix = 2; shift = 1; p = 2; }
  else if (text.size() > 1 && text[1] >= '0' && text[1] <= '9') { p = 1; }
  else { p = 2; }
  uint64_t v = 0;
  for (; p < text.size(); ++p) {
    const int d = HexValue(text[p]);
    // The first character that is not a digit of this radix ends the number, which also leaves out
    // a type suffix.
    if (d >= radix) break;
    // Tests before shifting whether v * radix + d would pass 2^64 - 1. Reading goes on after an
    // overflow, so v ends up with the low 64 bits and the flag stays set.
    if (v > ((~0ULL - static_cast<uint64_t>(d)) >> shift)) overflow = true;
    v = (v << shift) + static_cast<uint64_t>(d);
  }
  return v;
}

int PayloadSuffix(PpExprCursor& c, const Token& t) {
  // A token without a valid payload index counts as having no suffix, which is 0.
  if (t.payload < 0 || static_cast<size_t>(t.payload) >= c.pp->payloads->size()) return 0;
  return (*c.pp->payloads)[static_cast<size_t>(t.payload)].suffix;
}

PpValue IntLiteral(PpExprCursor& c, const Token& t) {
  const std::string text = TokenText(*c.pp, t);
  const int suffix = PayloadSuffix(c, t);
  if (text.size() < 2 || text[0] != '&') {
    size_t p = 0;
    while (p < text.size() && text[p] == ' ') ++p;
    uint64_t v = 0;
    bool saturated = false;
    size_t d = p;
    while (d < text.size() && text[d] >= '0' && text[d] <= '9') {
      const uint64_t digit = static_cast<uint64_t>(text[d] - '0');
      // Checks v * 10 + digit > 2^64 - 1 without overflowing. Once saturated, v stays at the
      // maximum however many digits follow.
      if (v > (~0ULL - digit) / 10) {
        saturated = true;
        v = ~0ULL;
      } else if (!saturated) {
        v = v * 10 + digit;
      }
      ++d;
    }
    std::string digits = text.substr(p, d - p);
    size_t z = 0;
    while (z < digits.size() && digits[z] == '0') ++z;
    digits = digits.substr(z);
    // With leading zeros gone, length decides first; at 20 digits both texts are equally long, so
    // comparing them as strings orders them as numbers. 18446744073709551615 passes and
    // 18446744073709551616 overflows.
    const bool overflow = digits.size() >= 21 || (digits.size() == 20 && digits > "18446744073709551615");
    // Overflow is an error only without a suffix. With one, the saturated value goes on and is
    // converted to the kind the suffix asks for.
    if (overflow && suffix == 0) c.failed = 1;
    return MakeIntLiteral(c, v, suffix, true);
  }
  bool overflow = false;
  const uint64_t v = ReadRadixText(text, overflow);
  if (overflow && suffix == 0) c.failed = 1;
  return MakeIntLiteral(c, v, suffix, false);
}

PpValue FloatLiteral(PpExprCursor& c, const Token& t) {
  std::string text = TokenText(*c.pp, t);
  size_t p = 0;
  while (p < text.size() && text[p] == ' ') ++p;
  text = text.substr(p);
  double value = 0;
  if (!text.empty() && text[0] == '&') {
    bool overflow = false;
    value = static_cast<double>(ReadRadixText(text, overflow));
  } else {
    // std::from_chars knows only e as exponent letter, so 1.5d3 is read as 1.5e3, which is 1500.
    // This must stay out of the radix branch, where D is a hexadecimal digit.
    for (char& ch : text)
      if (ch == 'd' || ch == 'D') ch = 'e';
    // from_chars does not skip blanks, hence the trimming above. It stops at the first character
    // that cannot belong to the number, such as a trailing suffix.
    std::from_chars(text.data(), text.data() + text.size(), value);
  }
  const int suffix = PayloadSuffix(c, t);
  return suffix == 7 ? PpMakeSingle(value) : PpMakeDouble(value);
}

// Joins a run of adjacent string tokens into one value and leaves the cursor on the first token
// that is not a string.
PpValue StringLiterals(PpExprCursor& c) {
  PpValue v;
  v.isString = 1;
  while (KindAt(c) == TK_STRING) {
    const Token t = TokenAt(c);
    ++c.pos;
    std::string text = TokenText(*c.pp, t);
    const size_t first = text.find('"'), last = text.rfind('"');
    // Keeps what lies between the first and the last quote, which drops a prefix letter before the
    // literal. Text with fewer than two quotes is used as it is.
    if (first != std::string::npos && last != first) text = text.substr(first + 1, last - first - 1);
    std::string piece;
    for (size_t i = 0; i < text.size(); ++i) {
      piece.push_back(text[i]);
      // A doubled quote inside the literal stands for one quote, so the second is skipped: say
      // ""hi"" becomes say "hi".
      if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    int prefix = 0;
    if (t.payload >= 0 && static_cast<size_t>(t.payload) < c.pp->payloads->size())
      prefix = (*c.pp->payloads)[static_cast<size_t>(t.payload)].prefix;
    if (prefix == 1) {
      bool wide = false;
      std::string decoded = UnescapeString(piece, wide);
      // When UnescapeString reports a wide result, the piece keeps its escapes undecoded and
      // rawEscapes records that; otherwise the decoded text replaces it.
      if (wide) {
        v.rawEscapes = 1;
        v.isWide = 1;
      } else {
        piece = decoded;
      }
    }
    v.text += piece;
  }
  return v;
}

// On a mismatch the cursor fails but does not move, so the caller can still look at the offending
// token.
bool Expect(PpExprCursor& c, int kind) {
  if (KindAt(c) != kind) {
    c.failed = 1;
    return false;
  }
  ++c.pos;
  return true;
}

int64_t ToInteger(const PpValue& v) {
  if (v.isFloat) {
    // The bound rounds to 2^63 as a double. NaN and values beyond it give the smallest int64_t,
    // unlike IntegerPart, which gives 0.
    if (std::isnan(v.floatValue) || !(std::fabs(v.floatValue) < 9.223372036854775807e18))
      return static_cast<int64_t>(0x8000000000000000ULL);
    return static_cast<int64_t>(std::nearbyint(v.floatValue));
  }
  return v.intValue;
}

PpValue Builtin(PpExprCursor& c, int kind) {
  ++c.pos;  // the keyword
  switch (kind) {
    case KW_IIF: {
      if (!Expect(c, TK_LPAREN)) return PpValue{};
      PpValue cond = PpParseExpr(c);
      if (!Expect(c, TK_COMMA)) return PpValue{};
      PpValue a = PpParseExpr(c);
      if (!Expect(c, TK_COMMA)) return PpValue{};
      PpValue b = PpParseExpr(c);
      if (!Expect(c, TK_RPAREN)) return PpValue{};
      if (c.failed) return PpValue{};
      // A string condition counts as zero and selects the third argument, in line with PpTruth.
      const bool zero = cond.isString || (cond.isFloat ? cond.floatValue == 0.0 : cond.intValue == 0);
      return zero ? b : a;
    }
    case KW_LCASE:
    case KW_UCASE: {
      if (!Expect(c, TK_LPAREN)) return PpValue{};
      PpValue s = PpParseExpr(c);
      if (!Expect(c, TK_COMMA)) return PpValue{};
      // The second argument is required and must not be a string, but its value does not affect
      // the result.
      PpValue n = PpParseExpr(c);
      if (!Expect(c, TK_RPAREN)) return PpValue{};
      if (!s.isString || n.isString) return Failed(c);
      // Copying the value first carries rawEscapes and isWide over to the converted string.
      PpValue r = s;
      r.text = kind == KW_LCASE ? ToLower(s.text) : ToUpper(s.text);
      return r;
    }
    case KW_WSTR: {
      if (!Expect(c, TK_LPAREN)) return PpValue{};
      PpValue s = PpParseExpr(c);
      if (!s.isString) return Failed(c);
      PpValue r = s;
      r.isWide = 1;
      if (KindAt(c) != TK_RPAREN) c.failed = 1;
      else ++c.pos;
      return r;
    }
    case KW_LEN: case KW_ABS: case KW_SGN: case KW_SQR: case KW_FIX: case KW_INT: case KW_FRAC: {
      PpValue e;
      if (KindAt(c) == TK_LPAREN) {
        ++c.pos;
        e = PpParseExpr(c);
        if (!Expect(c, TK_RPAREN)) return PpValue{};
      } else {
        // Without parentheses the operand is a full expression from level 1, so ABS -3 + 1 is the
        // absolute value of -2, which is 2, while ABS(-3) + 1 is 4.
        e = PpParseExpr(c);
      }
      if (c.failed) return PpValue{};
      if (kind == KW_LEN) {
        if (!e.isString) return Failed(c);
        // Counts the bytes of the stored text.
        return MakeInt(static_cast<int64_t>(e.text.size()));
      }
      if (e.isString) return Failed(c);
      switch (kind) {
        case KW_ABS:
          if (e.isFloat) return PpMakeDouble(std::fabs(e.floatValue));
          // Negating as unsigned avoids signed overflow: the smallest int64_t wraps back to
          // itself.
          return MakeInt(e.intValue < 0 ? static_cast<int64_t>(0ULL - static_cast<uint64_t>(e.intValue)) : e.intValue);
        case KW_SGN:
          if (e.isFloat) return MakeInt(e.floatValue == 0.0 ? 0 : e.floatValue > 0 ? 1 : -1);
          return MakeInt(e.intValue > 0 ? 1 : e.intValue < 0 ? -1 : 0);
        case KW_SQR: return PpMakeDouble(std::sqrt(NumericReading(e)));
        // FIX cuts toward zero and INT goes down, so -2.5 gives -2 and -3. FRAC follows FIX and
        // keeps the sign: -2.75 gives -0.75. Integers pass through FIX and INT unchanged.
        case KW_FIX: return e.isFloat ? PpMakeDouble(std::trunc(e.floatValue)) : e;
        case KW_INT: return e.isFloat ? PpMakeDouble(std::floor(e.floatValue)) : e;
        default: return e.isFloat ? PpMakeDouble(e.floatValue - std::trunc(e.floatValue)) : MakeInt(0);
      }
    }
    case KW_SIZEOF:
    case KW_TYPEOF: {
      const bool paren = KindAt(c) == TK_LPAREN;
      if (paren) ++c.pos;
      PpValue result;
      bool done = false;
      if (kind == KW_TYPEOF && paren) {
        const int32_t mark = c.pos;
        const std::string key = ReadTypeKey(c);
        // A recognised type key returns at once, so the parenthesis matching further down does not
        // run on this path. An empty key rewinds to the mark and tries a single builtin type token
        // instead.
        if (!key.empty()) return TypeKeyText(*c.pp, key);
        c.pos = mark;
      }
      const int t = KindAt(c);
      if (kind == KW_TYPEOF) {
        if (PpBuiltinTypeKind(t) >= 0) {
          result.isString = 1;
          result.text = ToUpper(TokenKindSpelling(static_cast<uint64_t>(t)));
          ++c.pos;
          done = true;
        }
      } else {
        CheckIntegerWidth(c);
        int64_t size = -1;
        switch (t) {
          case KW_INTEGER: case KW_LONGINT: case KW_UINTEGER: case KW_ULONGINT: case KW_DOUBLE: size = 8; break;
          case KW_LONG: case KW_SINGLE: case KW_ULONG: size = 4; break;
          case KW_SHORT: case KW_USHORT: size = 2; break;
          case KW_STRING: size = 24; break;
          case KW_BYTE: case KW_UBYTE: case KW_BOOLEAN: case KW_ZSTRING: size = 1; break;
          // The size of a wide character depends on the target, not the host: 2 bytes when
          // targetOs is 0, otherwise 4.
          case KW_WSTRING: size = c.pp->config->targetOs == 0 ? 2 : 4; break;
          default: break;
        }
        if (size >= 0) {
          result = MakeInt(size);
          ++c.pos;
          done = true;
        }
      }
      if (!done) c.failed = 1;
      if (paren) {
        // Starts at 1 for the parenthesis already consumed and skips to its partner, counting
        // nested pairs. This runs after a failure too, so the cursor ends up behind the operand;
        // reaching the end of the tokens first is an error.
        int depth = 1;
        while (static_cast<size_t>(c.pos) < c.tokens->size()) {
          const int k = KindAt(c);
          ++c.pos;
          if (k == TK_LPAREN) ++depth;
          else if (k == TK_RPAREN && --depth == 0) break;
        }
        if (depth != 0) c.failed = 1;
      }
      return done ? result : PpValue{};
    }
    default: {
      if (!Expect(c, TK_LPAREN)) return PpValue{};
      PpValue e = PpParseExpr(c);
      if (!Expect(c, TK_RPAREN)) return PpValue{};
      if (c.failed) return PpValue{};
      if (e.isString) return Failed(c);
      // These two convert straight from the numeric reading, before ToInteger would round the
      // fraction away.
      if (kind == KW_CSNG) return PpMakeSingle(NumericReading(e));
      if (kind == KW_CDBL) return PpMakeDouble(NumericReading(e));
      const int64_t v = ToInteger(e);
      switch (kind) {
        // The narrowing cast wraps, and the result is widened to 64 bits again: CBYTE(200) is -56
        // and CUBYTE(300) is 44. The small unsigned types fit in int64_t, so only the 64-bit ones
        // carry the unsigned flag.
        case KW_CBYTE: return MakeInt(static_cast<int8_t>(v));
        case KW_CUBYTE: return MakeInt(static_cast<uint8_t>(v));
        case KW_CSHORT: return MakeInt(static_cast<int16_t>(v));
        case KW_CUSHORT: return MakeInt(static_cast<uint16_t>(v));
        case KW_CLNG: return MakeInt(static_cast<int32_t>(v));
        case KW_CULNG: return MakeInt(static_cast<uint32_t>(v));
        case KW_CINT: CheckIntegerWidth(c); return MakeInt(v);
        case KW_CLNGINT: return MakeInt(v);
        case KW_CUINT: CheckIntegerWidth(c); return MakeInt(v, true);
        default: return MakeInt(v, true);  // CULNGINT
      }
    }
  }
}

// Gate for Builtin, and the two must agree: a kind added here without its own case there would
// fall through to the conversions and end as an unsigned 64-bit integer.
bool IsBuiltinFunction(int kind) {
  switch (kind) {
    case KW_IIF: case KW_LCASE: case KW_UCASE: case KW_SIZEOF: case KW_TYPEOF: case KW_WSTR: case KW_ABS:
    case KW_SGN: case KW_SQR: case KW_FIX: case KW_INT: case KW_FRAC: case KW_LEN: case KW_CBYTE: case KW_CUBYTE:
    case KW_CSHORT: case KW_CUSHORT: case KW_CLNG: case KW_CULNG: case KW_CINT: case KW_CUINT: case KW_CLNGINT:
    case KW_CULNGINT: case KW_CSNG: case KW_CDBL:
      return true;
    default:
      return false;
  }
}

PpValue Names(PpExprCursor& c, const Token& t) {
  ++c.pos;
  Preprocessor& pp = *c.pp;
  // The word can arrive as a keyword or as an ordinary identifier; the kind is tested first, so
  // the payload is looked up only for identifiers.
  const bool isDefined = t.kind == KW_DEFINED || InternedView(*pp.interner, t.payload) == "defined";
  if (!isDefined) {
    const std::string name = InternedText(*pp.interner, t.payload);
    if (name == "true") return MakeInt(-1);
    if (name == "false") return MakeInt(0);
    int64_t value = 0;
    // The order sets precedence: true and false come first, then declared constants with an
    // integer value, then those with text. Declaration kinds 2 and 3 without such a value are
    // errors, and whatever remains stands for its own name.
    if (DeclaredConstValue(pp, t.payload, value)) return MakeInt(value);
    std::string text;
    if (DeclaredConstText(pp, t.payload, text)) {
      PpValue s;
      s.isString = 1;
      s.text = text;
      return s;
    }
    const int32_t kind = PpDeclKindOf(pp, t.payload);
    if (kind == 2 || kind == 3) return Failed(c);
    return PpMakeName(name);
  }
  const bool paren = KindAt(c) == TK_LPAREN;
  if (paren) ++c.pos;
  // One or two leading dots before the name are accepted and dropped.
  if (KindAt(c) == TK_DOT) {
    ++c.pos;
    if (KindAt(c) == TK_DOT) ++c.pos;
  }
  PpValue r = MakeInt(0);
  const Token n = TokenAt(c);
  // The name is consumed without being evaluated, so testing an undeclared one is no error and
  // gives 0. A keyword counts as defined.
  if (n.kind == TK_IDENT && static_cast<size_t>(c.pos) < c.tokens->size()) {
    ++c.pos;
    if (MacroAt(pp, n.payload) || PpIsDefinedName(pp, n.payload)) r = MakeInt(-1);
  } else if (IsKeywordKind(n.kind)) {
    ++c.pos;
    r = MakeInt(-1);
  } else {
    c.failed = 1;
  }
  if (paren) {
    if (KindAt(c) == TK_RPAREN) ++c.pos;
    else c.failed = 1;
  }
  return r;
}

PpValue Primary(PpExprCursor& c) {
  const Token t = TokenAt(c);
  const bool present = static_cast<size_t>(c.pos) < c.tokens->size();
  switch (present ? t.kind : 0) {
    case TK_INT: ++c.pos; return IntLiteral(c, t);
    case TK_FLOAT: ++c.pos; return FloatLiteral(c, t);
    case TK_STRING: return StringLiterals(c);
    case TK_LPAREN: {
      ++c.pos;
      PpValue v = PpParseExpr(c);
      if (KindAt(c) == TK_RPAREN) ++c.pos;
      else c.failed = 1;
      return v;
    }
    case TK_PLUS: ++c.pos; return Primary(c);
    case TK_MINUS: {
      ++c.pos;
      // The operand is read at level 12, so minus binds looser than the power operator: -2 ^ 2 is
      // -(2 ^ 2), which is -4. On the right side, 2 ^ -2 still works and gives 0.25.
      PpValue v = ParseLevel(c, 12);
      if (v.isFloat) {
        PpValue r = PpMakeDouble(-v.floatValue);
        // PpMakeDouble clears the single mark, so it is copied back; negation is exact and needs
        // no new rounding.
        r.isSingle = v.isSingle;
        return r;
      }
      return MakeInt(static_cast<int64_t>(0ULL - static_cast<uint64_t>(v.intValue)));
    }
    // The NOT token is left in place because ParseLevel consumes it at level 5. This is reached
    // when NOT follows a tighter operator: 1 + NOT 0 = 0 reads as 1 + (NOT (0 = 0)), which is 1.
    case KW_NOT: return ParseLevel(c, 5);
    case TK_IDENT:
    case KW_DEFINED:
      return Names(c, t);
    default:
      break;
  }
  if (present && IsKeywordKind(t.kind)) {
    if (IsBuiltinFunction(t.kind)) return Builtin(c, t.kind);
    ++c.pos;
    if (KindAt(c) == TK_LPAREN) return Failed(c);
    // Other keywords stand for their own spelling, which lets a type name be compared with TYPEOF:
    // TYPEOF INTEGER = INTEGER compares equal texts and gives -1.
    return PpMakeName(std::string(TokenKindSpelling(t.kind)));
  }
  // Steps over the unusable token before failing.
  if (present) ++c.pos;
  return Failed(c);
}

PpValue Arith(PpExprCursor& c, int op, const PpValue& a, const PpValue& b) {
  const bool anyFloat = a.isFloat || b.isFloat;
  const bool anyUnsigned = a.isUnsigned || b.isUnsigned;
  // The result is single if each float operand is single; integers do not widen it. Division below
  // is stricter and wants both operands single.
  auto floatResult = [&](double r) {
    bool single = true;
    if (a.isFloat && !a.isSingle) single = false;
    if (b.isFloat && !b.isSingle) single = false;
    return single ? PpMakeSingle(r) : PpMakeDouble(r);
  };
  // Unsigned copies let add, subtract, multiply and shift wrap modulo 2^64 instead of hitting
  // undefined signed overflow.
  const uint64_t x = static_cast<uint64_t>(a.intValue), y = static_cast<uint64_t>(b.intValue);
  switch (op) {
    case TK_CARET:
      if (a.isString || b.isString) return Failed(c);
      return PpMakeDouble(std::pow(NumericReading(a), NumericReading(b)));
    case TK_STAR:
      if (anyFloat) return floatResult(NumericReading(a) * NumericReading(b));
      return MakeInt(static_cast<int64_t>(x * y), anyUnsigned);
    case TK_SLASH: {
      const double r = NumericReading(a) / NumericReading(b);
      return (a.isSingle && b.isSingle) ? PpMakeSingle(r) : PpMakeDouble(r);
    }
    case TK_BACKSLASH:
    case KW_MOD: {
      if (b.intValue == 0) return Failed(c);
      if (anyUnsigned) return MakeInt(static_cast<int64_t>(op == KW_MOD ? x % y : x / y), true);
      // The true quotient, 2^63, does not fit in int64_t and the machine division may trap, so
      // this pair is answered directly.
      if (a.intValue == INT64_MIN && b.intValue == -1) return MakeInt(op == KW_MOD ? 0 : INT64_MIN);
      return MakeInt(op == KW_MOD ? a.intValue % b.intValue : a.intValue / b.intValue);
    }
    // Masking keeps the count within 0 to 63, as larger shifts are undefined in C++: 1 SHL 65
    // shifts by 1 and gives 2. Only the left operand decides signedness.
    case KW_SHL: return MakeInt(static_cast<int64_t>(x << (y & 63)), a.isUnsigned);
    case KW_SHR:
      if (a.isUnsigned) return MakeInt(static_cast<int64_t>(x >> (y & 63)), true);
      return MakeInt(a.intValue >> (y & 63));
    case TK_PLUS:
      if (a.isString && b.isString) return PpConcatValues(a, b);
      if (a.isString || b.isString) return Failed(c);
      if (anyFloat) return floatResult(NumericReading(a) + NumericReading(b));
      return MakeInt(static_cast<int64_t>(x + y), anyUnsigned);
    case TK_MINUS:
      if (a.isString || b.isString) return Failed(c);
      if (anyFloat) return floatResult(NumericReading(a) - NumericReading(b));
      return MakeInt(static_cast<int64_t>(x - y), anyUnsigned);
    case TK_AMP:
      if (a.isString && b.isString) return PpConcatValues(a, b);
      return Failed(c);
    case KW_AND: return MakeInt(static_cast<int64_t>(x & y), anyUnsigned);
    case KW_OR: return MakeInt(static_cast<int64_t>(x | y), anyUnsigned);
    case KW_XOR: return MakeInt(static_cast<int64_t>(x ^ y));
    case KW_EQV: return MakeInt(static_cast<int64_t>(~(x ^ y)));
    case KW_IMP: return MakeInt(static_cast<int64_t>(~x | y));
    // Both operands were evaluated before this call, so there is no short circuit: a failure on
    // the right marks the cursor even if the left side settles the answer.
    case KW_ANDALSO: return Truth(PpTruth(a) && PpTruth(b));
    case KW_ORELSE: return Truth(PpTruth(a) || PpTruth(b));
    default: break;
  }
  // Comparisons.
  int cmp = 0;
  bool unordered = false;
  // One string is enough to compare as text, but a name needs another name or a string; a name
  // against a number goes on to the numeric branches.
  if (a.isString || b.isString || (a.isName && b.isName)) {
    const std::string ta = CompareText(a), tb = CompareText(b);
    cmp = ta < tb ? -1 : ta > tb ? 1 : 0;
  } else if (anyFloat) {
    const double da = NumericReading(a), db = NumericReading(b);
    if (std::isnan(da) || std::isnan(db)) unordered = true;
    else cmp = da < db ? -1 : da > db ? 1 : 0;
  } else if (anyUnsigned) {
    // One unsigned operand makes both compare as unsigned, so -1 counts as the largest value.
    cmp = x < y ? -1 : x > y ? 1 : 0;
  } else {
    cmp = a.intValue < b.intValue ? -1 : a.intValue > b.intValue ? 1 : 0;
  }
  // NaN is unequal to everything, itself included, so not-equal is the one comparison that holds.
  if (unordered) return Truth(op == TK_NE);
  switch (op) {
    case TK_EQ: return Truth(cmp == 0);
    case TK_NE: return Truth(cmp != 0);
    case TK_LT: return Truth(cmp < 0);
    case TK_LE: return Truth(cmp <= 0);
    case TK_GT: return Truth(cmp > 0);
    default: return Truth(cmp >= 0);
  }
}

// Level 1 binds loosest and 12 tightest. The numbers 5 and 12 are also written out in Primary and
// ParseLevel for NOT, unary minus and the power operator, so renumbering has to cover those too.
bool LevelHas(int level, int kind) {
  switch (level) {
    case 1: return kind == KW_ANDALSO || kind == KW_ORELSE;
    case 2: return kind == KW_XOR || kind == KW_EQV || kind == KW_IMP;
    case 3: return kind == KW_OR;
    case 4: return kind == KW_AND;
    // Relies on the six comparison kinds lying together in the token enumeration, with nothing
    // else between TK_EQ and TK_GE.
    case 5: return kind >= TK_EQ && kind <= TK_GE;
    case 6: return kind == TK_AMP;
    case 7: return kind == TK_PLUS || kind == TK_MINUS;
    case 8: return kind == KW_SHL || kind == KW_SHR;
    case 9: return kind == KW_MOD;
    case 10: return kind == TK_BACKSLASH;
    case 11: return kind == TK_STAR || kind == TK_SLASH;
    case 12: return kind == TK_CARET;
    default: return false;
  }
}

PpValue ParseLevel(PpExprCursor& c, int level) {
  if (++c.depth > kMaxExprDepth) {
    --c.depth;
    // Moving to the end makes the waiting outer levels see kind 0 and unwind instead of parsing
    // the rest.
    c.pos = static_cast<int32_t>(c.tokens->size());
    return Failed(c);
  }
  PpValue left;
  if (level == 5 && KindAt(c) == KW_NOT) {
    ++c.pos;
    // The operand is read at level 5, so it takes in comparisons but not AND: NOT a = b is NOT (a
    // = b), while NOT a AND b is (NOT a) AND b.
    PpValue v = ParseLevel(c, 5);
    --c.depth;
    if (v.isFloat) v = MakeInt(v.intValue);
    return MakeInt(~v.intValue, v.isUnsigned);
  }
  left = level == 12 ? Primary(c) : ParseLevel(c, level + 1);
  // Looping here and reading the right side one level tighter groups to the left: 10 - 4 - 3 is 3,
  // and 2 ^ 3 ^ 2 is 64. In 1 + 2 * 3 the right side takes 2 * 3 first, giving 7.
  while (LevelHas(level, KindAt(c))) {
    const int op = KindAt(c);
    ++c.pos;
    PpValue right = level == 12 ? Primary(c) : ParseLevel(c, level + 1);
    if (level == 12 && (left.isString || right.isString)) {
      c.failed = 1;
      --c.depth;
      return PpValue{};
    }
    left = Arith(c, op, left, right);
  }
  --c.depth;
  return left;
}

}  // namespace

// Also the way back in for parentheses and function arguments, with the depth count carried on in
// the cursor. It stops at the first token it cannot use; checking that token is up to the caller.
PpValue PpParseExpr(PpExprCursor& cur) { return ParseLevel(cur, 1); }

// An empty list, leftover tokens or a string result leave ok false, and the returned number then
// means nothing. A float result is accepted and gives its rounded integer, so 2.5 yields 2.
int64_t PpEvalInteger(Preprocessor& pp, const std::vector<Token>& tokens, bool& ok) {
  ok = false;
  if (tokens.empty()) return 0;
  PpExprCursor c{&pp, &tokens, 0, 0, 0};
  PpValue v = PpParseExpr(c);
  if (static_cast<size_t>(c.pos) < tokens.size()) c.failed = 1;
  if (v.isString) c.failed = 1;
  ok = !c.failed;
  return v.intValue;
}

// Like PpEvalInteger, but keeps the full value and accepts strings. The value is returned even on
// failure, so check ok first.
PpValue PpEvalValue(Preprocessor& pp, const std::vector<Token>& tokens, bool& ok) {
  ok = false;
  if (tokens.empty()) return PpValue{};
  PpExprCursor c{&pp, &tokens, 0, 0, 0};
  PpValue v = PpParseExpr(c);
  ok = !c.failed && static_cast<size_t>(c.pos) >= tokens.size();
  return v;
}

}  // namespace vexa
