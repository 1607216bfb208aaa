// The vexa preprocessor: between the lexer and the parser. The parser pulls
// output token i with PpNextToken; the preprocessor reads, runs directives and
// expands macros only until that token exists. The same code serves a compile
// and the IDE's in-process declaration scan, so nothing here may end the
// process: every limit is a diagnostic and an orderly end of the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/lexer/keywords.h"
#include "src/lexer/tokens.h"

namespace vexa {

struct SourceTable;
struct StringInterner;
struct DiagnosticSink;
struct Preprocessor;
struct PpOutput;

// One accepted #import.
struct ImportRecord {
  std::string path;
  std::string alias;
  uint8_t isPublic = 0;
  int32_t link = 0;  // 0 none, 1 static, 2 dynamic
  int32_t offset = 0;
};

using ImportHook = bool (*)(void* data, const ImportRecord& record, std::vector<int32_t>& files,
                            std::string& moduleName);
using CIncludeHook = int32_t (*)(void* data, const std::string& header, bool unicode, int32_t mainFile,
                                 int32_t offset);

struct PpConfig {
  std::vector<TokenPayload>* sharedPayloads = nullptr;
  FileListCache* sharedFileLists = nullptr;
  std::vector<std::string> defines;
  int32_t maxTokens = 0;  // below 1: 16,777,216
  uint8_t notFirstFile = 0;
  uint8_t noCmdline = 0;
  uint8_t headerMode = 0;
  uint8_t quiet = 0;
  int32_t headerPrefix = 0;
  uint8_t skipStartupMacros = 0;
  // The caller drops the main file's lexed list of the shared cache once
  // the run is over: the part the run has read is given back as it goes.
  uint8_t dropsMainFileList = 0;
  // The main file is lexed whole before the run reads it, never a window at
  // a time.
  uint8_t lexesMainFileWhole = 0;
  const std::vector<int32_t>* moduleFiles = nullptr;
  uint8_t multithreaded = 0;
  std::string predeclaredNames;
  std::vector<std::string> includeFolders;
  uint8_t reportUnimplemented = 1;
  // The run links nothing: a #foreignlib file that is not found is counted
  // in PpOutput::librariesLeftOut instead of reported.
  uint8_t linksNothing = 0;
  std::string unitModuleName;
  int64_t targetOs = 0;    // 0 Windows, 1 Linux, 2 macOS, 3 Android
  int64_t targetArch = 0;  // 0 x86-64, 1 AArch64
  uint8_t msvcLayout = 1;
  uint32_t errorChecks = 0;
  int32_t outputKind = 0;  // 0 exe, 1 shared library, 2 static library, 3 object
  uint8_t guiProgram = 0;
  uint8_t addressSanitizer = 0;
  int32_t optimiseLevel = 0;
  uint8_t mainModule = 0;
  CIncludeHook cIncludeHook = nullptr;
  void* cIncludeHookData = nullptr;
  uint8_t importsEnabled = 0;
  void* importHookData = nullptr;
  ImportHook importHook = nullptr;
};

// The value of VEXA_PP_MAX_TOKENS: decimal or &H/&O/&B, leading blanks
// skipped; 0 when the text holds no number.
int32_t ParsePpMaxTokens(const char* text);

struct PpOutput {
  std::vector<Token> tokens;
  std::vector<TokenPayload> payloads;
  int32_t includes = 0;
  int32_t expansions = 0;
  int32_t maxDepth = 0;
  std::vector<std::string> linkLibraries;
  std::vector<std::string> libraryPaths;
  std::vector<std::string> libraryFiles;
  int32_t librariesLeftOut = 0;  // with PpConfig::linksNothing, the #foreignlib files not found
  std::vector<std::string> cmdlineArgs;
  std::vector<int32_t> reservedNames;
  std::vector<int32_t> asmReservations;
  uint8_t langError = 0;
  std::vector<std::string> foreignBindings;
  uint8_t stoppedAtCode = 0;
  int32_t firstCodeOffset = 0;
  uint8_t lexDiagnostics = 0;
  // Lexing the main file by windows found errors past its first window,
  // which the run counted only at its end.
  uint8_t lateLexErrors = 0;
  uint8_t firstCodeIsName = 0;
  std::vector<int32_t> filesUsed;
  std::vector<int32_t> trackedFiles;
  std::vector<std::string> probedPaths;
  std::vector<int32_t> embedOffsets;
  std::vector<std::string> embedPaths;
  std::vector<int64_t> embedSizes;
  std::vector<int32_t> privateStates;  // pairs: token count, on
  uint8_t dateTimeUsed = 0;
  // Modules.
  uint8_t isModule = 0;
  uint8_t headerHasConditional = 0;
  std::string moduleName;
  int32_t moduleOffset = 0;
  std::vector<ImportRecord> imports;
  std::vector<std::string> headerPaths;
  std::vector<int32_t> headerFiles;
  std::vector<int32_t> headerOfFile;
  std::vector<int32_t> publicHeaders;
  std::vector<int32_t> interfaceFiles;
  std::vector<std::string> interfaceNames;
  std::vector<std::string> exportNames;
  std::vector<int32_t> exportFlags;
  std::vector<int32_t> exportParamStart;
  std::vector<int32_t> exportParamCount;
  std::vector<int32_t> exportParams;
  std::vector<int32_t> exportBodyStart;
  std::vector<int32_t> exportBodyCount;
  std::vector<Token> exportBody;
  std::vector<int32_t> exportOffsets;
  std::vector<int32_t> readHeader;
  std::vector<std::string> readName;
  std::vector<std::string> readDefinition;
  std::vector<std::string> readDefinedBy;
};

// Makes the record empty; releases everything it held.
void InitPreprocessor(PpOutput& out);
void FreePreprocessor(PpOutput& out);

struct PpFeed {
  Preprocessor* pp = nullptr;
  PpOutput* out = nullptr;
  uint8_t finished = 0;
  // Plain tokens of the current source, read ahead of the parser's
  // requests with the preprocessor's bookkeeping done for them. Each goes
  // to the output only when asked for and only if what the parser may have
  // changed since it was read (the diagnostic limit, the output's length)
  // still lets it pass; otherwise the rest is given back to its source.
  // Nothing else the short path tests can change while tokens wait here.
  static constexpr int32_t kReadAheadTokens = 256;
  int32_t aheadPos = 0;
  int32_t aheadCount = 0;
  int64_t tokenLimit = 0;
  const DiagnosticSink* diags = nullptr;
  uint16_t aheadLastKeyword = 0;  // the bookkeeping before ahead[0]
  uint8_t aheadInStatement = 0;
  uint8_t aheadCodeSeen = 0;
  int32_t aheadProcDepth = 0;
  // The tokens read ahead, in place in their source's list: a source is
  // never changed or dropped while tokens read from it wait here (the
  // general path gives them back first), so they need no copy.
  const Token* ahead = nullptr;
};

struct UserMacroRecord {
  int32_t nameId = 0;
  int32_t offset = 0;
  uint8_t functionLike = 0;
};

// Operations of the driver and the parser.
void PpBegin(PpFeed& feed, SourceTable& sources, int32_t file, StringInterner& interner,
             const KeywordTable& keywords, DiagnosticSink& diags, PpConfig& config, PpOutput& out);
// Makes output token i available (false when the run ends before it). A
// token read ahead is handed over in line.
bool PpNextTokenSlow(PpFeed& feed, int32_t i);
inline bool PpNextToken(PpFeed& feed, int32_t i) {
  if (feed.aheadPos < feed.aheadCount && i >= 0) {
    std::vector<Token>& tokens = feed.out->tokens;
    if (static_cast<size_t>(i) == tokens.size() && i < feed.tokenLimit && !DiagLimitReached(*feed.diags)) {
      TokenListPush(tokens, feed.ahead[feed.aheadPos++]);
      return true;
    }
  }
  return PpNextTokenSlow(feed, i);
}
// Hands over up to `count` of the tokens read ahead at the output's end, as
// that many requests for the next token would one by one; returns how many
// went. A reader that looks at feed.ahead first takes just what it needs.
inline int32_t PpTakeAhead(PpFeed& feed, int32_t count) {
  std::vector<Token>& tokens = feed.out->tokens;
  if (DiagLimitReached(*feed.diags)) return 0;
  int64_t n = feed.aheadCount - feed.aheadPos;
  if (count < n) n = count;
  const int64_t room = feed.tokenLimit - static_cast<int64_t>(tokens.size());
  if (room < n) n = room;
  if (n <= 0) return 0;
  const Token* from = feed.ahead + feed.aheadPos;
  tokens.insert(tokens.end(), from, from + n);
  feed.aheadPos += static_cast<int32_t>(n);
  return static_cast<int32_t>(n);
}
void PpEnd(PpFeed& feed);
void PpDrain(SourceTable& sources, int32_t file, StringInterner& interner, const KeywordTable& keywords,
             DiagnosticSink& diags, PpConfig& config, PpOutput& out);
void ListUserMacros(PpFeed& feed, std::vector<UserMacroRecord>& list);
void EnableMultithreadMacro(PpFeed& feed);
// The "--dump-tokens pp" listing of a finished run.
std::string PpStatsReport(const SourceTable& sources, const StringInterner& interner, const PpOutput& out);
// A token's text as written, from the compile context's tables alone.
std::string TokenSourceText(const SourceTable& sources, const StringInterner& interner,
                            const std::vector<TokenPayload>& payloads, const Token& tok);

// The parser's reports of declarations (declared-symbol view).
void PpDeclareGlobal(Preprocessor* pp, int32_t nameId, int32_t offset, int32_t kind, bool outsideNamespaces,
                     const std::string& namespacePath);
void PpDeclareLocal(Preprocessor* pp, int32_t nameId, int32_t kind);
void PpPushDeclScope(Preprocessor* pp);
// Whether this unit's own #import lines brought in the module (its dotted
// name, "std.testing"): the run may know a module that another unit imports
// and this one cannot reach. Null when the preprocessor resolves no imports
// (modules are off, or nothing resolves them), so only the run can say.
std::optional<bool> PpUnitImportsModule(const Preprocessor* pp, std::string_view module);
void PpPopDeclScope(Preprocessor* pp);
void PpSetConstValue(Preprocessor* pp, int32_t nameId, int64_t value, int32_t offset, bool scoped);
void PpSetConstText(Preprocessor* pp, int32_t nameId, const std::string& text, bool scoped);
void PpSetTypeText(Preprocessor* pp, int32_t nameId, const std::string& text, int32_t cls, int32_t offset);
// A variable's or parameter's type key, "K<keyword kind>" or "N<lower-case
// name id>" and " ptr" per pointer level, packed into one word (0: none) so
// that noting it builds no text. PpSetVarTypeKey keeps the key as
// PpSetTypeText keeps a text of class 0.
inline constexpr int32_t kPpTypeKeyMaxLevels = 15;
inline uint64_t PpTypeKeyCode(bool named, uint32_t number, int32_t levels) {
  return (static_cast<uint64_t>(number) << 8) | (static_cast<uint64_t>(levels) << 2) | (named ? 2u : 0u) | 1u;
}
std::string PpTypeKeySpelling(uint64_t code);
void PpSetVarTypeKey(Preprocessor* pp, int32_t nameId, uint64_t code, int32_t offset);
// True when a member signature is stored for the name already: the first one
// stays, so a later one need not be built.
bool PpHasMethodSignature(Preprocessor* pp, int32_t nameId);
void PpAddTypeNamespace(Preprocessor* pp, int32_t nameId, const std::string& path);
void PpSetNamespacePath(Preprocessor* pp, const std::string& path);
void PpAddUsingPair(Preprocessor* pp, const std::string& path, const std::string& used);
void PpAddFileUsing(Preprocessor* pp, const std::string& used);
bool PpDeclaredConstValue(Preprocessor* pp, int32_t nameId, int64_t& value);

// Module identifiers shared with the interface writer.
std::string ModuleIdentifier(const std::string& name);
std::string ExportedMacroName(const std::string& module, const std::string& macro);

// Listings for the compiler's modes: each returns the text to print and the
// number of files it covered.
// "--dump-tokens raw": every file loaded before the call, lexed and listed.
std::string DumpTokensRaw(SourceTable& sources, StringInterner& interner, const KeywordTable& keywords,
                          DiagnosticSink& diags);

}  // namespace vexa
