/*
 * Spells numbers, names, byte strings and MIR types the way LLVM's textual IR reads them. The
 * Append functions add to the end of the caller's string and leave what it already holds. No state
 * is kept beyond constant tables, and nothing here reports an error: an unknown type gets a
 * fallback text or a size of 0. The type queries at the end answer from the enum value alone.
 */
#include "src/backend/ir_text.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace vexa {

// The largest value has 20 digits, so the buffer cannot run out and the conversion's error code
// needs no test.
void AppendUInt(std::string& out, uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<size_t>(r.ptr - buf));
}

void AppendLocal(std::string& out, char letter, int64_t number) {
  char buf[32];
  buf[0] = '%';
  buf[1] = letter;
  auto r = std::to_chars(buf + 2, buf + sizeof buf, number);
  out.append(buf, static_cast<size_t>(r.ptr - buf));
}

void AppendInt(std::string& out, int64_t v) {
  if (v < 0) {
    out.push_back('-');
    // Negating as unsigned keeps the least value defined: INT64_MIN becomes 9223372036854775808,
    // which int64_t cannot hold.
    AppendUInt(out, 0 - static_cast<uint64_t>(v));
  } else {
    AppendUInt(out, static_cast<uint64_t>(v));
  }
}

bool PlainNameChar(unsigned char c, bool first) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || c == '.' || c == '_' || c == '-') return true;
  return !first && c >= '0' && c <= '9';
}

namespace {

const char kHex[] = "0123456789ABCDEF";

}  // namespace

void AppendEscapedBytes(std::string& out, std::string_view bytes) {
  // Bytes are taken as unsigned so that one of 0x80 or more gives a table index of 8 to 15 below,
  // not a negative one.
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      // Two hex digits follow the backslash: a newline becomes \0A, a quote \22.
      out.push_back('\\');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
}

void AppendGlobalName(std::string& out, std::string_view name) {
  // An empty name counts as not plain and is written @"".
  bool plain = !name.empty();
  for (size_t i = 0; plain && i < name.size(); ++i) plain = PlainNameChar(static_cast<unsigned char>(name[i]), i == 0);
  out.push_back('@');
  if (plain) {
    out.append(name);
    return;
  }
  out.push_back('"');
  AppendEscapedBytes(out, name);
  out.push_back('"');
}

void AppendFloatConst(std::string& out, double value, bool single) {
  // LLVM writes float constants as the double that holds the same value.
  double d = single ? static_cast<double>(static_cast<float>(value)) : value;
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  out += "0x";
  // Highest digit first, always 16 digits: 1.0 gives 0x3FF0000000000000, and 0.1 as a single gives
  // 0x3FB99999A0000000, its low bits cleared by the rounding.
  for (int shift = 60; shift >= 0; shift -= 4) out.push_back(kHex[(bits >> shift) & 15]);
}

const char* LlvmTypeText(MirType t) {
  switch (t) {
    case kMirVoid: return "void";
    case kMirI8: return "i8";
    case kMirI16: return "i16";
    case kMirI32: return "i32";
    case kMirI64: return "i64";
    case kMirF32: return "float";
    case kMirF64: return "double";
    case kMirPtr: return "ptr";
    case kMirAgg: return "ptr";
    case kMirF32x1: return "[1 x float]";
    case kMirF32x2: return "[2 x float]";
    case kMirF32x3: return "[3 x float]";
    case kMirF32x4: return "[4 x float]";
    case kMirF64x1: return "[1 x double]";
    case kMirF64x2: return "[2 x double]";
    case kMirF64x3: return "[3 x double]";
    case kMirF64x4: return "[4 x double]";
    case kMirI64x2: return "[2 x i64]";
    case kMirI128: return "i128";
    case kMirV2i64: return "<2 x i64>";
  }
  return "i64";  // not a type: the writer has reported the fault, the text stays valid
}

void AppendType(std::string& out, MirType t) {
  // Indexed by the enum's value, so the entries must stay in MirType's order and agree with
  // LlvmTypeText; a new type needs its text in both.
  static const std::string_view kTexts[kMirTypeCount] = {
      "void",         "i8",           "i16",          "i32",          "i64",          "float",        "double",
      "ptr",          "ptr",          "[1 x float]",  "[2 x float]",  "[3 x float]",  "[4 x float]",  "[1 x double]",
      "[2 x double]", "[3 x double]", "[4 x double]", "[2 x i64]",    "i128",         "<2 x i64>"};
  out.append(t < kMirTypeCount ? kTexts[t] : std::string_view("i64"));
}

int32_t MirTypeBytes(MirType t) {
  switch (t) {
    case kMirI8: return 1;
    case kMirI16: return 2;
    case kMirI32: case kMirF32: case kMirF32x1: return 4;
    case kMirI64: case kMirF64: case kMirPtr: case kMirF32x2: case kMirF64x1: return 8;
    case kMirF32x3: return 12;
    case kMirF32x4: case kMirF64x2: case kMirI64x2: case kMirI128: case kMirV2i64: return 16;
    case kMirF64x3: return 24;
    case kMirF64x4: return 32;
    default: return 0;
  }
}

// The range test relies on the integer types from i8 to i64 being consecutive in the enum; i128
// stands apart from them.
bool MirIsInt(MirType t) { return (t >= kMirI8 && t <= kMirI64) || t == kMirI128; }
bool MirIsFloat(MirType t) { return t == kMirF32 || t == kMirF64; }

int32_t MirIntBits(MirType t) {
  switch (t) {
    case kMirI8: return 8;
    case kMirI16: return 16;
    case kMirI32: return 32;
    case kMirI64: return 64;
    case kMirI128: return 128;
    default: return 0;
  }
}

}  // namespace vexa
