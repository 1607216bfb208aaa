// The lexer: one left-to-right pass over the UTF-8 bytes of one source text
// into a TokenList. It never copies source text; names are interned from a
// fixed buffer of their first 128 lower-cased bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/lexer/keywords.h"
#include "src/lexer/tokens.h"

namespace vexa {

struct SourceTable;
struct StringInterner;
struct DiagnosticSink;

struct LexerState {
  const char* text = nullptr;
  int32_t size = 0;
  int32_t pos = 0;
  uint32_t fileId = 0;
  SourceTable* sources = nullptr;
  StringInterner* interner = nullptr;
  const KeywordTable* keywords = nullptr;
  DiagnosticSink* diags = nullptr;
  TokenList* out = nullptr;
  uint16_t pending = 0;
  int32_t remMark = -1;
  bool apostropheInvalid = false;
  bool interpolate = false;
  // Global offset of local offset 0 and the file's length, so that local
  // offsets are made global without a table lookup per token.
  uint32_t base = 0;
  int32_t fileLength = 0;
  // Set when the text is a loaded file's (base non-zero): a token's start
  // then needs no clamping to be made global.
  bool inFile = false;
  // Diagnostics raised so far, counted even without a sink (trial lexing).
  int32_t reported = 0;
  // TK_INVALID tokens emitted so far.
  int32_t invalid = 0;
};

// Lexes `text` without registering it anywhere and without reporting, and
// says how many tokens other than line ends and the end of text it gives;
// `clean` is false when lexing would have reported a diagnostic. Used to
// try whether two texts written together make one token.
int32_t TrialTokenCount(SourceTable& sources, StringInterner& interner, const KeywordTable& keywords,
                        const std::string& text, bool& clean);

// Lexes file `fileId` (its first `limit` bytes when 0 <= limit < length).
void LexFile(SourceTable& sources, int32_t fileId, StringInterner& interner, const KeywordTable& keywords,
             DiagnosticSink& diags, TokenList& list, bool apostropheInvalid, bool interpolate, int32_t limit);
// The main loop from `pos` to `size`.
void LexerRun(LexerState& st);
void EmitLiteral(LexerState& st, const TokenPayload& payload, int32_t start);
void LexError(LexerState& st, int row, int32_t start, const std::string& argument);
void LexLineComment(LexerState& st);
int LexSuffix(LexerState& st, bool floatOnly, bool allowD);
void LexNumber(LexerState& st);

// String literals: `start` is the literal's first byte (prefix or quote),
// `quotePos` its (first) opening quote.
bool IsBlockStringStart(const LexerState& st, int32_t quotePos);
void LexString(LexerState& st, int prefix, int32_t start, int32_t quotePos, bool interpolated);
void LexBlockString(LexerState& st, int prefix, int32_t start, int32_t quotePos, bool interpolated);

// Interpolated strings.
struct InterpParse {
  std::string formatText;
  std::vector<int32_t> formatPositions;
  std::string plainText;
  std::vector<int32_t> plainPositions;
  std::vector<int32_t> holeStarts;
  std::vector<int32_t> holeEnds;
  uint64_t errorRow = 0;
  uint32_t errorPos = 0;
  std::string errorArg;
};

bool LexInterpolated(LexerState& st, int prefix, int32_t start, int32_t end, const char* text, int32_t contentStart,
                     int32_t contentEnd, const std::vector<int32_t>* positionMap, bool wide, bool block);
bool HasInterpBraces(const char* text, int32_t from, int32_t to);
void SplitInterpolated(const char* text, int32_t from, int32_t to, bool escaped, InterpParse& parse);

// The token listing of a lexed file ("--dump-tokens raw").
std::string DumpTokens(SourceTable& sources, int32_t fileId, StringInterner& interner, const TokenList& list);
// Appends to a listing buffer; an empty text does nothing.
void DumpBufferAppend(std::string& buffer, std::string_view text);

// Catalogue rows the lexer reports.

}  // namespace vexa
