// Small text helpers shared by the IR writer's files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/mir/mir.h"

namespace vexa {

void AppendInt(std::string& out, int64_t v);
void AppendUInt(std::string& out, uint64_t v);
// An LLVM global name: @name, or @"..." with escapes when it needs quoting.
void AppendGlobalName(std::string& out, std::string_view name);
// The body of an LLVM c"..." string with escapes (no quotes).
void AppendEscapedBytes(std::string& out, std::string_view bytes);
// A floating-point constant as LLVM reads it exactly (hexadecimal double).
void AppendFloatConst(std::string& out, double value, bool single);
// The LLVM type of a MIR type; an `agg` value is the address of its memory.
const char* LlvmTypeText(MirType t);
// Bytes of a value of the type (0 for void and agg).
int32_t MirTypeBytes(MirType t);
bool MirIsInt(MirType t);
bool MirIsFloat(MirType t);
int32_t MirIntBits(MirType t);

}  // namespace vexa
