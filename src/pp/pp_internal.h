// The state of one preprocessing run and the services the parts of the
// preprocessor share. Not for use outside src/pp.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "src/lexer/lexer.h"
#include "src/lexer/services.h"
#include "src/pp/preprocessor.h"

namespace vexa {

inline constexpr int32_t kMaxSources = 256;
inline constexpr int32_t kMaxConditionals = 128;
inline constexpr int32_t kDefaultMaxTokens = 0x1000000;

struct TokenSource {
  TokenList* list = nullptr;
  int32_t pos = 0;
  int32_t macro = 0;
  int32_t file = 0;
  uint8_t owned = 0;
  int32_t pasteMark = -1;
  int32_t site = 0;
  int32_t outerSite = 0;
  uint8_t noExpand = 0;
  uint8_t tracked = 0;
};

struct CondEntry {
  uint8_t active = 0;
  uint8_t taken = 0;
  uint8_t parentActive = 0;
  uint8_t elseSeen = 0;
  int32_t offset = 0;
  std::string name;
};

// What a macro name stands for: a user's macro, one of the builtin macros the
// preprocessor computes at each use, or a name that can't be defined.
enum MacroKind : uint8_t {
  kMacroUser = 0,
  kMacroQuote = 1,  // __VX_QUOTE__ .. __VX_MIN_VERSION__ take arguments
  kMacroUnquote = 2,
  kMacroArgCount = 3,
  kMacroArgExtract = 4,
  kMacroIif = 5,
  kMacroArgLeftOf = 6,
  kMacroArgRightOf = 7,
  kMacroArgListExpand = 8,
  kMacroJoin = 9,
  kMacroEval = 10,
  kMacroUniqueId = 11,  // the three unique-id macros expand even when their arguments fail
  kMacroUniqueIdPush = 12,
  kMacroUniqueIdPop = 13,
  kMacroMinVersion = 14,
  kMacroFile = 15,  // __FILE__ .. __TIME__ take none
  kMacroFileNq = 16,
  kMacroPath = 17,
  kMacroLine = 18,
  kMacroDate = 19,
  kMacroDateIso = 20,
  kMacroTime = 21,
  kMacroReservedName = 23,  // "false": never expands, can't be redefined
};

struct Macro {
  int32_t name = 0;
  uint8_t functionLike = 0;
  uint8_t variadic = 0;
  uint8_t parenless = 0;
  uint8_t defined = 0;
  int32_t depth = 0;
  uint8_t kind = kMacroUser;  // a MacroKind
  std::vector<int32_t> params;
  std::vector<Token> body;
  uint32_t offset = 0;
  // The lowest and highest source offsets in `body` (0 and 0 when no token
  // has one), which every expansion records: MeasureMacroBody keeps them
  // whenever the body is written, instead of each expansion walking it.
  uint32_t bodyLow = 0, bodyHigh = 0;
  // What substitution does at each body position when it gets there, made
  // at the first expansion after the body or parameters were written: a
  // parameter's index, kBodyPlain for a token copied as it is, or
  // kBodyWorkedOut where an operator, a keyword or `defined` is looked at
  // afresh. Empty until made; MeasureMacroBody drops it.
  std::vector<int16_t> bodyPlan;
};
inline constexpr int16_t kBodyPlain = -1;
inline constexpr int16_t kBodyWorkedOut = -2;

struct MacroArgs {
  std::vector<int32_t> starts;
  std::vector<int32_t> counts;
  std::vector<Token> tokens;
  uint32_t closeOffset = 0;
};

// Storage that expansions take and give back instead of allocating their
// own: the token lists of the sources they push, argument records and
// scratch arrays. Expansion recurses (an argument is expanded while its
// caller's substitution is half done), so each kind is a stack of spares:
// a taker owns what it took until it gives it back, and a nested expansion
// takes another. What grew past kExpansionSpareTokens is freed instead of
// kept, so one huge expansion does not hold its memory for the rest of the
// run; nor are more than kExpansionSpares of a kind kept.
inline constexpr size_t kExpansionSpareTokens = 4096;
#if defined(__SANITIZE_ADDRESS__)
// Nothing is kept, so a read of a popped source's list is still caught.
inline constexpr size_t kExpansionSpares = 0;
#else
inline constexpr size_t kExpansionSpares = 64;
#endif
struct PpExpansionStore {
  std::vector<std::unique_ptr<TokenList>> lists;
  std::vector<MacroArgs> args;
  std::vector<std::vector<int32_t>> glues;
  // The glue pass never recurses, so one set of its arrays serves it; the
  // list it rebuilds leaves its old array here for the next pass.
  std::vector<uint8_t> glueState, glueJoined, glueMarks;
  std::vector<Token> glueOut;
};

struct PpValue {
  uint8_t isString = 0;
  int64_t intValue = 0;
  uint8_t isFloat = 0;
  double floatValue = 0;
  uint8_t isUnsigned = 0;
  uint8_t isSingle = 0;
  std::string text;
  uint8_t rawEscapes = 0;
  uint8_t isWide = 0;
  uint8_t isName = 0;
};

struct PpExprCursor {
  Preprocessor* pp = nullptr;
  const std::vector<Token>* tokens = nullptr;
  int32_t pos = 0;
  uint8_t failed = 0;
  int32_t depth = 0;  // recursion guard against deeply nested input
};

// The main file lexed a window of whole lines at a time, when nothing else
// reads its whole list: the window's array is refilled once its reader is
// past its end, so its pages stay warm instead of the file's tokens being
// laid out all at once. A refill keeps the last tokens of the window before
// it in front (a reader looks back at the token before it) and moves the
// positions of the sources reading it back by the tokens it drops. The
// window before stays as it was until the next refill, so a token read by
// pointer stays valid over one.
struct PpMainWindow {
  std::unique_ptr<TokenList> list;  // null when the main file was lexed whole
  int32_t file = 0;
  LexerWindow lexer;
  std::vector<Token> previous;
  // What lexing the windows after the first reports waits here and joins
  // the run's diagnostics at the end of the run, where lexing the whole
  // file first would have put it: reported on the way, it would come among
  // the preprocessor's, and the parser's trial parses would count it and
  // roll it back with theirs.
  std::unique_ptr<DiagnosticSink> held;
  std::vector<Diagnostic> heldWarnings;
  size_t pendingAt = 0;
  int32_t errorsAt = 0;  // the run's errors counted when `pendingAt` was taken
  size_t capturedAt = 0;
};

struct Preprocessor {
  int32_t argExpandDepth = 0;
  PpExpansionStore spares;
  PpMainWindow window;
  // The main file's list when the run gives back what it has read of it
  // (PpConfig::dropsMainFileList), the tokens given back so far, and the
  // position at which the next part goes.
  TokenList* releasable = nullptr;
  int64_t releasedTokens = 0;
  int32_t releaseNext = 0;
  SourceTable* sourceTable = nullptr;
  StringInterner* interner = nullptr;
  const KeywordTable* keywords = nullptr;
  DiagnosticSink* diags = nullptr;
  PpConfig* config = nullptr;
  PpOutput* out = nullptr;
  std::vector<TokenSource> sources;
  int32_t sourceFloor = 0;
  std::vector<CondEntry> conditions;
  std::deque<Macro> macros;  // a deque: records never move while expansions hold them
  std::vector<int32_t> macroSlot;
  FileListCache ownFileLists;
  std::vector<TokenPayload>* payloads = nullptr;
  FileListCache* fileLists = nullptr;
  uint8_t ownsFileLists = 0;
  std::vector<int32_t> onceList;
  std::vector<int32_t> includedMark;
  std::vector<int32_t> firstIncluder;
  std::vector<int32_t> includeOrder;
  int32_t currentFile = 0;
  int32_t uidCounter = 0;
  std::vector<int32_t> spellOffsets, spellPayloads, spellKinds;
  std::vector<std::string> spellTexts, spellSpaces;
  std::unordered_map<uint64_t, int32_t> spellIndex;
  std::vector<int32_t> spellNext;
  int32_t argCommentLine = 0;
  uint8_t joinPending = 0;
  uint8_t dropToLineEnd = 0;
  std::vector<int32_t> reservedIds, reservedFlags, reservedUse;
  std::vector<int32_t> uidNames, uidValues;
  uint8_t stopped = 0;
  std::vector<int32_t> keywordAsName;
  int32_t procDepth = 0;
  uint16_t lastKeyword = 0;
  uint8_t inStatement = 0;
  int32_t optionValue[2] = {0, 0};
  std::vector<int32_t> optionStack[2];
  std::vector<int32_t> savedMacroNames;
  std::vector<Macro> savedMacros;
  uint32_t directiveCount = 0;
  uint8_t codeSeen = 0;
  uint8_t firstCodeSeen = 0;
  uint8_t isModuleFile = 0;
  uint8_t publicDirective = 0;
  uint8_t unsupportedReported = 0;
  std::string conditionName;
  std::vector<int32_t> predefinedMark;
  int32_t moduleFileIndex = 0;
  uint8_t moduleFilesDone = 0;
  std::vector<int32_t> onceMark;
  // The C bindings this unit has read, in order (see RepeatsReadBinding).
  std::vector<int32_t> bindingsRead;
  std::vector<int32_t> importedMark;
  std::vector<int32_t> importedFiles;
  std::vector<int32_t> importAliases;
  std::vector<std::string> importModules;
  std::vector<int32_t> aliasIndex;
  std::vector<int32_t> watchedHeaders;
  int32_t importOffset = 0;
  std::vector<int32_t> entered;
  std::vector<int32_t> includerOf;
  std::vector<int32_t> localMacroMarks;
  std::vector<int32_t> localMacros;
  int32_t indexedHeaderFiles = 0, indexedInterfaceFiles = 0, indexedHeaderPaths = 0;
  std::vector<int32_t> fileHeader, fileInterface;
  std::unordered_map<std::string, int32_t> headerIndex;
  // Module macro contracts.
  std::vector<int32_t> undoSlots;
  std::vector<Macro> undoMacros;
  std::vector<int32_t> readMarks, ownMarks;
  std::string requireModule, requireHeader;
  std::vector<int32_t> vxiDefined;
  std::string hermeticFolder;
  std::vector<int32_t> snapshotDefined, snapshotOffsets;
  std::vector<int32_t> parkedNames;
  std::vector<Macro> parkedMacros;
  std::vector<int32_t> rearmedNames, parkedFiles, parkedIndex;
  // Declared-symbol view.
  std::vector<int32_t> declKinds, fileLevelNames;
  std::vector<std::string> nameNamespaces;
  std::vector<int32_t> constHasValue;
  std::vector<int64_t> constValues;
  std::vector<std::string> constTexts;
  std::vector<int64_t> declUndoLog;
  std::vector<std::string> savedConstTexts;
  std::vector<int32_t> declScopeMarks;
  // A variable's or parameter's type key as PpTypeKeyCode packs it (0 for
  // none), by lower-case name id: every one declared gets a key, and only a
  // type query spells one out.
  std::vector<uint64_t> varTypeCodes;
  std::vector<std::string> aliasTypeKeys;
  std::vector<int32_t> typeNameFlags;
  std::vector<std::string> methodSignatures, typeNamespaces;
  std::string usingPairs;
  std::unordered_set<std::string> usingPairSet;
  std::unordered_set<std::string> fileUsings;
  std::string namespacePath;
};

// Small array helpers.
void IntArraySet(std::vector<int32_t>& array, int32_t index, int32_t value);
inline int32_t IntArrayGet(const std::vector<int32_t>& array, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < array.size() ? array[static_cast<size_t>(index)] : 0;
}
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);

// Kinds whose text is always one glue-stop character, so no text need be
// built to see that they never merge.
inline bool IsGlueStopKind(uint16_t kind) {
  switch (kind) {
    case TK_LPAREN: case TK_RPAREN: case TK_LBRACKET: case TK_RBRACKET: case TK_LBRACE: case TK_RBRACE:
    case TK_COMMA: case TK_SEMICOLON: case TK_COLON:
      return true;
    default:
      return false;
  }
}

// Feed (pp_feed.cpp).
void ReportPpDiag(Preprocessor& pp, int row, int32_t offset, std::string_view t0 = {}, std::string_view t1 = {});
bool PushTokenSource(Preprocessor& pp, TokenList* list, int32_t macro, int32_t file, bool owned, int32_t site,
                     int32_t outerSite);
void PopTokenSource(Preprocessor& pp);
// An empty list from the expansion store, for a source pushed as owned:
// popping the source gives it back.
TokenList* TakeTokenList(Preprocessor& pp);
void GiveBackTokenList(Preprocessor& pp, TokenList* list);
bool RefillMainWindow(Preprocessor& pp);
// Refills the main file's window while `src` reads it and `pos` lies past
// its end; false when nothing was lexed.
inline bool RefillPast(Preprocessor& pp, const TokenSource& src, int64_t pos) {
  if (src.list != pp.window.list.get() || src.list == nullptr) return false;
  bool refilled = false;
  while (pos >= static_cast<int64_t>(src.list->tokens.size())) {
    const int64_t before = src.pos;
    if (!RefillMainWindow(pp)) break;
    pos -= before - src.pos;
    refilled = true;
  }
  return refilled;
}
const Token* ReadRawTokenSlow(Preprocessor& pp);
// Most tokens are neither a source's last one (where pasting and popping
// happen) nor an end of file: those are answered in line.
inline const Token* ReadRawToken(Preprocessor& pp) {
  if (!pp.sources.empty()) {
    const TokenSource& top = pp.sources.back();
    if (top.pos >= 0 && static_cast<size_t>(top.pos) + 1 < top.list->tokens.size()) {
      const Token& tok = top.list->tokens[static_cast<size_t>(top.pos)];
      if (tok.kind != TK_EOF) return &tok;
    }
  }
  return ReadRawTokenSlow(pp);
}
const Token* PeekNextRawToken(Preprocessor& pp);
const Token* ReadLineToken(Preprocessor& pp);
void Advance(Preprocessor& pp);
void SkipToLineEnd(Preprocessor& pp);
void CollectLineTokens(Preprocessor& pp, std::vector<Token>& list, bool keepColons);
int32_t ExpansionSiteOffset(Preprocessor& pp, const Token& tok);
Macro* MacroAt(Preprocessor& pp, int32_t nameId);
TokenList* FileTokenList(Preprocessor& pp, int32_t file);
void MarkFileOnce(Preprocessor& pp, int32_t file);
void FinishPreprocessing(Preprocessor& pp);
int32_t InnermostFile(const Preprocessor& pp);
bool InInactiveBlock(const Preprocessor& pp);

// Emission and token text (pp_emit.cpp).
void EmitTokenSlow(Preprocessor& pp, Token tok);
// Most tokens carry no sigil or mark, meet no drop or join in progress, are
// no keyword released as a name and fit under the limit: they go straight
// to the output.
inline void EmitToken(Preprocessor& pp, Token tok) {
  std::vector<Token>& out = pp.out->tokens;
  const int32_t limit = pp.config->maxTokens >= 1 ? pp.config->maxTokens : kDefaultMaxTokens;
  if (!(tok.flags & (TF_SIGIL | TF_COMMENT | TF_JOIN)) && !pp.dropToLineEnd && !pp.joinPending &&
      !(IsKeywordKind(tok.kind) && tok.kind < pp.keywordAsName.size() && pp.keywordAsName[tok.kind] != 0) &&
      static_cast<int64_t>(out.size()) < limit) {
    out.push_back(tok);
    return;
  }
  EmitTokenSlow(pp, tok);
}
std::string TokenText(Preprocessor& pp, const Token& tok);
int32_t FindTokenSpelling(Preprocessor& pp, const Token& tok, bool writtenForm);
std::string QuoteEscapedText(std::string_view text, int prefixKind);
void RelexText(Preprocessor& pp, const std::string& text, int32_t offset, std::vector<Token>& list);
// Moves the list's payloads to the run's table. With a spell file (the
// built text the list was lexed from), each number is marked spelled and
// followed by the record of where its text lies in that file.
void AdoptPayloads(Preprocessor& pp, TokenList& list, int32_t spellFile = -1);
void DefineTextMacro(Preprocessor& pp, const std::string& name, const std::string& body);
void DefineOneParamMacro(Preprocessor& pp, const std::string& name, const std::string& body);
void InstallStartupMacros(Preprocessor& pp);
void AddTokenSpelling(Preprocessor& pp, int32_t offset, const Token& tok, const std::string& written,
                      const std::string& spaces);
std::string QuotedText(Preprocessor& pp, const Token& tok);
std::string DirectiveWord(Preprocessor& pp);

// Directives (pp_directives.cpp, pp_include.cpp, pp_pragma.cpp).
void PpDirective(Preprocessor& pp, const Token& hash);
void OpenConditional(Preprocessor& pp, bool value, int32_t offset);
void CollectExpandedLine(Preprocessor& pp, std::vector<Token>& list);
bool EvalDirectiveCondition(Preprocessor& pp, int32_t offset, const std::string& word);
std::string UnescapeCmdlineText(std::string_view text);
void SplitCmdlineArguments(std::string_view text, std::vector<std::string>& list);
void PpInclude(Preprocessor& pp, int32_t offset);
void PpCInclude(Preprocessor& pp, int32_t offset, const std::string& word);
void IncludeCandidates(Preprocessor& pp, int32_t offset, const std::string& name, std::vector<std::string>& list);
void PpEmbed(Preprocessor& pp, int32_t offset);
void PpForeignLibDirective(Preprocessor& pp, int32_t offset);
void PpPragma(Preprocessor& pp, int32_t offset);
void PpPredefinedMacros(Preprocessor& pp);

// Macros (pp_macros.cpp, pp_expand.cpp, pp_builtins.cpp).
Macro& MacroSlotFor(Preprocessor& pp, int32_t nameId);
// Keeps the body's offset range (bodyLow, bodyHigh) and drops its plan;
// called after every write of a body or of the parameters before it.
void MeasureMacroBody(Macro& macro);
int32_t MacroSlotOf(const Preprocessor& pp, int32_t nameId);
void DefineMacro(Preprocessor& pp, int32_t offset, bool multiLine);
void UndefMacro(Preprocessor& pp, int32_t offset);
bool ExpandMacro(Preprocessor& pp, Macro& macro, Token& tok);
bool CollectMacroArgs(Preprocessor& pp, const Macro& macro, bool noParen, MacroArgs& args);
std::string ArgExpandedText(Preprocessor& pp, const MacroArgs& args, size_t i);
std::string ArgRawText(Preprocessor& pp, const MacroArgs& args, size_t i);
std::string QuoteMacroText(std::string_view text);
void ExpandBuiltinMacro(Preprocessor& pp, Macro& macro, const Token& tok);
void UndefineLocalMacros(Preprocessor& pp);

// Names and the declared-symbol view (pp_names.cpp).
int32_t PpDeclKindOf(const Preprocessor& pp, int32_t id);
bool PpIsDeclaredHere(Preprocessor& pp, int32_t id);
bool PpIsDefinedName(Preprocessor& pp, int32_t id);
void PpForgetFileLevelName(Preprocessor& pp, int32_t id);
int32_t PpTokenNameId(Preprocessor& pp, const Token& tok);
bool PpPayloadsEqual(Preprocessor& pp, int32_t a, int32_t b);
bool DeclaredConstValue(Preprocessor& pp, int32_t id, int64_t& value);
bool DeclaredConstText(Preprocessor& pp, int32_t id, std::string& text);

// Expressions (pp_expr.cpp, pp_types.cpp).
int64_t PpEvalInteger(Preprocessor& pp, const std::vector<Token>& tokens, bool& ok);
PpValue PpEvalValue(Preprocessor& pp, const std::vector<Token>& tokens, bool& ok);
PpValue PpParseExpr(PpExprCursor& cur);
bool PpTruth(const PpValue& v);
std::string ReadTypeKey(PpExprCursor& cur);
PpValue TypeKeyText(Preprocessor& pp, const std::string& key);
int PpBuiltinTypeKind(int kind);

// Modules (pp_modules.cpp).
bool CheckModuleHeader(Preprocessor& pp, const std::string& word, int32_t offset);
void PpModuleDirective(Preprocessor& pp, const std::string& word, int32_t offset);
bool RefuseInModuleFile(Preprocessor& pp, const std::string& text, int32_t offset);
bool PpPublicDirective(Preprocessor& pp);
bool ExpandQualifiedMacro(Preprocessor& pp, const Token& tok);
bool NextModuleFile(Preprocessor& pp);
void NoteIncludedFile(Preprocessor& pp, int32_t includer, int32_t included);
void NotePublicHeader(Preprocessor& pp, int32_t offset, int32_t file, const std::string& text);
void NotePublicCInclude(Preprocessor& pp, int32_t offset, int32_t binding);
void SyncModuleIndexes(Preprocessor& pp);
void NoteMacroRead(Preprocessor& pp, int32_t name);
void NoteMacroChange(Preprocessor& pp, Macro& macro);
void PpVxiDirective(Preprocessor& pp, int32_t offset);
void UnparkMacrosOf(Preprocessor& pp, int32_t file);
void ForgetTrackedFile(Preprocessor& pp, int32_t file);

}  // namespace vexa
