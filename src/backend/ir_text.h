// Small text helpers shared by the IR writer's files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/mir/mir.h"

namespace vexa {

// Appends a literal without measuring it at run time.
template <size_t N>
inline void Put(std::string& out, const char (&literal)[N]) {
  out.append(literal, N - 1);
}
void AppendInt(std::string& out, int64_t v);
// "%" + letter + number (a local value name), appended at once.
void AppendLocal(std::string& out, char letter, int64_t number);
void AppendUInt(std::string& out, uint64_t v);
// Whether LLVM reads `c` as part of an unquoted name (`first`: its first
// character, which cannot be a digit).
bool PlainNameChar(unsigned char c, bool first);
// An LLVM global name: @name, or @"..." with escapes when it needs quoting.
void AppendGlobalName(std::string& out, std::string_view name);
// The body of an LLVM c"..." string with escapes (no quotes).
void AppendEscapedBytes(std::string& out, std::string_view bytes);
// A floating-point constant as LLVM reads it exactly (hexadecimal double).
void AppendFloatConst(std::string& out, double value, bool single);
// The LLVM type of a MIR type; an `agg` value is the address of its memory.
const char* LlvmTypeText(MirType t);
// The same, appended (without measuring the text again).
void AppendType(std::string& out, MirType t);
// Bytes of a value of the type (0 for void and agg).
int32_t MirTypeBytes(MirType t);
bool MirIsInt(MirType t);
bool MirIsFloat(MirType t);
int32_t MirIntBits(MirType t);

}  // namespace vexa
