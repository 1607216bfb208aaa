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

// A name lexed whose id is looked up a few names later: by then the slot
// its lookup reads in the interner's table is prefetched, so the cache
// misses of several new names overlap instead of each stalling the loop.
// Its token's kind and payload are filled in then.
struct PendingName {
  uint64_t low = 0;  // the lower-cased bytes, zeros above
  uint64_t high = 0;
  uint32_t token = 0;  // its index in the output's token array
  uint32_t hash = 0;   // InternHash of the bytes
  int32_t length = 0;
};
inline constexpr int32_t kPendingNames = 8;
// Plain decimal integers below this share one payload per value.
inline constexpr int32_t kSharedIntegers = 256;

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
  // The main loop returns after the first line end that leaves the token
  // array at least this long (never when 0): lexing by windows.
  size_t windowEnd = 0;
  // Names waiting for their ids, oldest first from `pendingFirst`, a ring.
  // Ids are handed out in the order texts are first interned, so nothing
  // else interns while any wait: every other interning call of a run
  // resolves them first, and the main loop resolves them before it returns.
  PendingName pendingNames[kPendingNames];
  int32_t pendingFirst = 0;
  int32_t pendingCount = 0;
  // The payload last made for each plain decimal integer below
  // kSharedIntegers, filled at the run's first such integer (-1: none).
  bool sharedIntegersReady = false;
  int32_t sharedIntegers[kSharedIntegers];
};

// A file lexed a window at a time: the state between two windows.
struct LexerWindow {
  LexerState st;
  uint8_t done = 0;  // the end of the file's text and its TK_EOF are lexed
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
// Starts lexing file `fileId` by windows into `list`, set up as LexFile
// sets it up; false when there is no such file. Each LexWindow appends at
// least `count` more tokens, ending with a line end, or the rest of the
// file with its TK_EOF. The windows together give exactly the tokens,
// diagnostics and list fields of LexFile on the whole text; the list's
// tokens may be emptied between two windows (`diags` may change too).
bool BeginLexWindows(SourceTable& sources, int32_t fileId, StringInterner& interner, const KeywordTable& keywords,
                     DiagnosticSink& diags, TokenList& list, bool apostropheInvalid, bool interpolate,
                     LexerWindow& window);
void LexWindow(LexerWindow& window, size_t count);
// False when some line comment of `text` may hold a '$lang' or meta
// command, which the lexer records in its list.
bool LacksMetaComments(const char* text, size_t length);
// The main loop from `pos` to `size`.
void LexerRun(LexerState& st);
// Gives the names waiting in the state their ids; called before anything
// else of a run interns a text.
void ResolvePendingNames(LexerState& st);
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
