// The parser: a cursor over the token list that the preprocessor fills on
// demand, the tree under construction, and the mode state of the statement
// parsers. One parser parses one unit on one thread. Every recursive path is
// bounded (statement nesting, expression nesting, type nesting) and reports
// VXA0991 instead of running out of stack: the IDE parses in process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/lexer/keywords.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"

namespace vexa {

struct PpFeed;
struct SourceTable;
struct SourceFile;
struct StringInterner;
struct DiagnosticSink;
struct KeywordTable;

// Keyword kinds the parser names beyond those of the token header.
enum ParseKeyword : uint16_t {
  KW_ABSTRACT = 51, KW_ALIAS = 54, KW_ASM = 62, KW_BASE = 65, KW_CALL = 71, KW_CASE = 72, KW_CAST = 73,
  KW_CLASS = 81, KW_CLOSE = 84, KW_COMMON = 86, KW_CONSTRUCTOR = 88, KW_CONTINUE = 89, KW_CPTR = 91,
  KW_CVA_ARG = 101, KW_CVI = 106, KW_CVL = 107, KW_CVLONGINT = 108, KW_CVSHORT = 110, KW_DATA = 111, KW_DESTRUCTOR = 128, KW_DIM = 129, KW_DO = 130,
  KW_ELSE = 134, KW_ELSEIF = 135, KW_ENDIF = 138, KW_ENUM = 139, KW_ERR = 142, KW_ERROR = 143,
  KW_EXIT = 144, KW_EXPORT = 147, KW_EXTENDS = 148, KW_EXTERN = 149, KW_FIELD = 150, KW_FOR = 152, KW_GET = 155, KW_GOSUB = 156,
  KW_GOTO = 157, KW_IF = 158, KW_IMPLEMENTS = 162, KW_IS = 170, KW_LET = 174, KW_LIB = 175, KW_LOOP = 182, KW_NAMESPACE = 195,
  KW_NEXT = 197, KW_ON = 199, KW_OPEN = 200, KW_OPERATOR = 201, KW_OPTION = 202, KW_OVERLOAD = 206,
  KW_PRESERVE = 214, KW_PROPERTY = 219, KW_PROTECTED = 220, KW_PUT = 224, KW_REDIM = 227,
  KW_RESUME = 230, KW_RETURN = 231, KW_SELECT = 238, KW_SHARED = 240, KW_STATIC = 249, KW_STEP = 251,
  KW_THEN = 259, KW_TO = 261, KW_UNION = 271, KW_UNTIL = 274, KW_VAR = 278, KW_VIEW = 281, KW_VIRTUAL = 282,
  KW_WEND = 284, KW_WHILE = 285, KW_WINPUT = 288, KW_WITH = 289,
  // Statement keywords the intrinsic statements, the checks and lowering name.
  KW_APPEND = 58, KW_BINARY = 66, KW_CIRCLE = 80, KW_COLOR = 85, KW_CVA_COPY = 102, KW_CVA_END = 103,
  KW_CVA_START = 104, KW_DRAW = 132, KW_ENCODING = 136, KW_ERASE = 141, KW_LINE = 176, KW_LOCAL = 177,
  KW_LOCK = 178, KW_LPRINT = 183, KW_LSET = 184, KW_NAME = 194, KW_OUTPUT = 205, KW_PAINT = 207,
  KW_PALETTE = 208, KW_POKE = 213, KW_PRESET = 215, KW_PSET = 221, KW_RANDOM = 225, KW_RESTORE = 229,
  KW_RSET = 232, KW_SCREEN = 236, KW_SEEK = 237, KW_SWAP = 256, KW_UNLOCK = 272, KW_VARPTR = 279,
  KW_WIDTH = 286, KW_WINDOW = 287,
};

// One accepted auto-property line, waiting for its accessor definitions.
struct AutoPropertyRecord {
  int32_t nameIndex = 0;
  int32_t typeStart = 0;
  int32_t typeEnd = 0;
  uint32_t backing = 0;
  int32_t isStatic = 0;
};

struct KeywordSlip {
  uint32_t offset;   // of the name
  uint16_t keyword;  // the keyword it is one letter off
  std::string word;  // the name, lower-cased
  // The statement's own errors were held back: it reads as a FOR head
  // ('fro i = 1 to 3'), which a NEXT or the end of the unit reports.
  bool held = false;
};

struct Parser {
  std::vector<Token>* tokens = nullptr;  // shared with the token source
  PpFeed* tokenSource = nullptr;         // none when the list is complete
  // Tokens known to exist, never more than the list holds: the length the
  // list had when the parser last asked the token source or changed the
  // list. The cursor's test reads this one field.
  size_t tokenCount = 0;
  std::vector<TokenPayload>* payloads = nullptr;
  int32_t cursor = 0;
  SyntaxTree* tree = nullptr;
  SourceTable* sources = nullptr;
  StringInterner* interner = nullptr;
  DiagnosticSink* sink = nullptr;
  const KeywordTable* keywords = nullptr;
  // Global offsets [fileBase, fileEnd] of the file of the latest name made a
  // node: names come in runs from one file.
  int32_t fileBase = 1;
  int32_t fileEnd = 0;
  const SourceFile* fileRecord = nullptr;  // that file; the table keeps its records in place
  int32_t statementDepth = 0;
  uint8_t defaultConvention = 0;
  uint8_t conventionOverride = 0;
  uint32_t matchNameId = 0;
  int32_t errorCount = 0;
  uint8_t errorReported = 0;
  // 1 + the cursor of the procedure's END (or the FOR's NEXT) at which a
  // block inside it was left unclosed (0 for none): the statement's end
  // check leaves it to that procedure or loop.
  int32_t leftBlockEnd = 0;
  // The keyword of each procedure whose body is being parsed, innermost last.
  std::vector<uint16_t> procClosers;
  // Statements that begin with a name one letter off a loop's keyword
  // ("whlie x < 3" reads as a call): a 'wend' or 'next' that then closes
  // nothing is reported at the slip, where the mistake is.
  std::vector<KeywordSlip> keywordSlips;
  uint8_t inAssert = 0;
  std::vector<int32_t> extraTopLevel;
  int32_t testDepth = 0;
  int32_t forEachCounter = 0;
  int32_t generatedProcCounter = 0;
  uint8_t singleLineIf = 0;
  int32_t pendingNext = 0;
  int32_t openFor = 0;
  // The WHILE and DO loops open around the statement being parsed, as
  // openFor counts the FOR loops: a WEND or LOOP with none open closes no
  // block, and is reported where it stands.
  int32_t openWhile = 0;
  int32_t openDo = 0;
  // The IF and SELECT blocks open likewise: an ELSE, ELSEIF, END IF or CASE
  // with none open ends no block either.
  int32_t openIf = 0;
  int32_t openSelect = 0;
  int32_t reserveChecked = 0;
  // Procedure names in first-added order, and one bit per name id saying
  // whether it is among them: names are dense interner ids, and every
  // procedure declared adds one, so a bit table answers without hashing.
  std::vector<int32_t> procNames;
  std::vector<uint64_t> procNameBits;
  std::string preludeNames;
  std::vector<int32_t> memberProcNames;
  std::vector<uint64_t> memberProcNameBits;
  int32_t memberNameDepth = 0;
  // Added by the expression and type parsers.
  int32_t exprDepth = 0;
  int32_t typeDepth = 0;
  // The height of the tree of the expression ParseExpression returned last,
  // and the greatest height of the expressions finished since the operand
  // being read began: what the later passes' walks will recurse through.
  int32_t exprHeight = 0;
  int32_t heightSeen = 0;
  // The greatest tree height an expression may have, 0 for no limit. The
  // parser itself builds operator chains without recursion; the passes
  // after it walk the tree recursively, so the compiler sets
  // kMaxExprHeight for them.
  int32_t maxExprHeight = 0;
  uint8_t operatorMemberNames = 0;
  uint8_t threadUseNoted = 0;
  uint8_t openInParens = 0;  // OPEN's arguments end at ')': the function form
  std::vector<int32_t> deferredChecks;  // triples (param node, row, convention)
  // Settings the driver gives.
  std::vector<std::string> moduleNames;
  uint8_t declSpans = 0;
  // Called before each top-level statement that starts a line, with the
  // index of its first token: nothing before that line is read again by
  // the parse, so the driver may give that part of the stream back. None
  // when the whole stream is kept.
  void (*topLevelLine)(void* context, int32_t first) = nullptr;
  void* topLevelContext = nullptr;
  uint8_t testsBuilt = 0;
  // When set, a limit was hit and the rest of the unit is skipped.
  uint8_t limitHit = 0;
  // Declaration state.
  int32_t bodyDepth = 0;
  int32_t procDepth = 0;
  uint8_t staticsSwitch = 0;
  int32_t namespaceDepth = 0;
  std::string namespacePath;
  int32_t anonNamespaceCounter = 0;
  int32_t tupleCounter = 0;
  std::vector<uint32_t> libraries;
  // User-defined types.
  uint8_t unionBody = 0;       // the innermost body is a UNION body
  int32_t partialDepth = 0;    // body depth of the type declared partial, 0 when none
  uint8_t partialSeen = 0;
  int32_t pendingImplements = 0;     // implements list of the procedure head being read
  int32_t pendingImplementsKey = 0;  // token index where that head began
  std::vector<AutoPropertyRecord> autoProperties;
  // Generic procedure bodies being parsed, with their parameter lists.
  int32_t genericDepth = 0;
  std::vector<int32_t> genericStack;
  // Test blocks.
  int32_t testFileId = 0;
  std::string testFilePath;
};

inline constexpr int32_t kMaxStatementDepth = 1024;
inline constexpr int32_t kMaxOperators = 150000;
// The height of an expression's tree that the passes after parsing take: a
// chain of operators is a tree as high as it has operators, and typing,
// the checks and lowering walk it recursively, about a kilobyte of stack
// a level.
inline constexpr int32_t kMaxExprHeight = 4096;
inline constexpr int32_t kMaxExprDepth = 256;
inline constexpr int32_t kMaxTypeDepth = 256;

// Catalogue rows the parser reports.

void InitParser(Parser& p);
void FreeParser(Parser& p);

// Cursor.
// The parser asks for tokens several times each; those already produced are
// answered inline, and only the first request for a new one reaches the
// preprocessor.
bool PullToken(Parser& p, int32_t i);
inline bool TokenAvailable(Parser& p, int32_t i) {
  if (static_cast<uint32_t>(i) < p.tokenCount) return true;  // a negative index is never below it
  return PullToken(p, i);
}
inline Token TokenAtIndex(Parser& p, int32_t i) {  // all zero when not available
  if (!TokenAvailable(p, i)) return Token();
  return (*p.tokens)[static_cast<size_t>(i)];
}
inline uint16_t KindAtIndex(Parser& p, int32_t i) {
  if (!TokenAvailable(p, i)) return 0;
  return (*p.tokens)[static_cast<size_t>(i)].kind;
}
inline uint16_t CurrentKind(Parser& p) { return KindAtIndex(p, p.cursor); }
inline Token CurrentToken(Parser& p) { return TokenAtIndex(p, p.cursor); }
inline void Advance(Parser& p) {
  if (TokenAvailable(p, p.cursor)) ++p.cursor;
}
inline bool Accept(Parser& p, uint16_t kind) {
  if (!TokenAvailable(p, p.cursor)) return kind == 0;
  if ((*p.tokens)[static_cast<size_t>(p.cursor)].kind != kind) return false;
  if (kind != 0) ++p.cursor;
  return true;
}
bool Expect(Parser& p, uint16_t kind, std::string_view text);
// Asked by every statement and list loop: in line.
inline bool AtInputEnd(Parser& p) { return CurrentKind(p) == TK_EOF || DiagLimitReached(*p.sink) || p.limitHit; }
inline void SkipNewlines(Parser& p) {
  while (CurrentKind(p) == TK_EOL) Advance(p);
}
bool NextKindIs(Parser& p, uint16_t kind);
inline bool NextIsAssign(Parser& p) { return NextKindIs(p, TK_EQ); }
inline bool AtLineEnd(Parser& p) {  // end of line, end of input or the error limit
  return CurrentKind(p) == TK_EOL || AtInputEnd(p);
}

// Token-kind queries.
bool IsBlockKeyword(uint16_t kind);
// LOOP, NEXT, WEND, DO and FOR: after END a misspelt loop end.
bool IsLoopWordAfterEnd(uint16_t kind);
bool IsComparisonKind(uint16_t kind);
// The binary operators' levels by token kind (0: none). The expression
// parser asks at every operand, so the table is read in line.
struct BinaryLevelTable {
  uint8_t level[kTokenKindCount] = {};
  constexpr BinaryLevelTable() {
    level[TK_CARET] = 16;
    level[TK_STAR] = 14;
    level[TK_SLASH] = 14;
    level[TK_BACKSLASH] = 13;
    level[KW_MOD] = 12;
    level[KW_SHL] = 11;
    level[KW_SHR] = 11;
    level[TK_PLUS] = 10;
    level[TK_MINUS] = 10;
    level[TK_AMP] = 9;
    level[KW_IS] = 9;
    for (int k = TK_EQ; k <= TK_GE; ++k) level[k] = 8;
    level[KW_AND] = 6;
    level[KW_OR] = 5;
    level[KW_XOR] = 2;
    level[KW_EQV] = 2;
    level[KW_IMP] = 2;
    level[KW_ANDALSO] = 1;
    level[KW_ORELSE] = 1;
  }
};
inline constexpr BinaryLevelTable kBinaryLevels;
inline int32_t BinaryPrecedence(uint32_t kind) { return kind < kTokenKindCount ? kBinaryLevels.level[kind] : 0; }
// An identifier or a keyword.
inline bool IsNameToken(uint16_t kind) { return kind == TK_IDENT || IsKeywordKind(kind); }

// Statement-boundary queries.
bool AtBlockEnd(Parser& p);
bool AtForeignEnd(Parser& p, uint16_t kind);
bool AtElseOrEnd(Parser& p);

// Node builders.
int32_t AstPlain(Parser& p, uint16_t kind, uint32_t offset, int32_t payload);
int32_t AstDecl(Parser& p, uint16_t kind, uint32_t offset, const DeclRecord& d);
int32_t AstList(Parser& p, uint16_t kind, uint32_t offset, int32_t head, const std::vector<int32_t>& children);
int32_t AstUnary(Parser& p, uint16_t op, uint32_t offset, int32_t operand, uint16_t kind);
int32_t AstBinary(Parser& p, uint16_t op, uint32_t offset, int32_t left, int32_t right);
int32_t AstMember(Parser& p, uint16_t op, uint32_t offset, int32_t left, int32_t right);
int32_t AstNodeFromToken(Parser& p, const Token& tok);
int32_t AstLiteralFromToken(Parser& p, const Token& tok);
int32_t AstIdentFromToken(Parser& p, const Token& tok);
int32_t AstIdentNamed(Parser& p, uint32_t name, uint32_t offset, int32_t position, int32_t length);
int32_t AstAddressOfName(Parser& p, uint32_t name, uint32_t offset, int32_t position, int32_t length);
void MarkNameUse(Parser& p, int32_t node);
void MarkCallArguments(Parser& p, int32_t callee, const std::vector<int32_t>& arguments);
// The name id of a name token: an identifier's id or a keyword's lower-case
// spelling. Identifiers, and keywords whose texts hold the interner's first
// ids in kind order (a type's keyword, most often), are answered in line.
uint32_t NameOfKeywordToken(Parser& p, const Token& tok);
inline uint32_t NameOfToken(Parser& p, const Token& tok) {
  if (tok.kind == TK_IDENT) return static_cast<uint32_t>(tok.payload);
  if (IsKeywordKind(tok.kind) && p.keywords) {
    const int32_t keywordId = static_cast<int32_t>(tok.kind) - (kFirstKeywordKind - 1);
    if (KeywordKindOf(*p.keywords, keywordId) == tok.kind) return static_cast<uint32_t>(keywordId);
  }
  return NameOfKeywordToken(p, tok);
}
std::string NameText(Parser& p, uint32_t id);
// Whether the name's text is `lowerText` ignoring case. Asked of many
// statements' first names, so in line: most differ in length at once.
inline bool NameIs(Parser& p, uint32_t id, std::string_view lowerText) {
  if (id == 0) return false;
  return AsciiLowerEquals(InternedView(*p.interner, static_cast<int32_t>(id)), lowerText);
}

// Errors and limits.
int32_t ParseError(Parser& p, int row, std::string_view text);
bool ExpectStatementEnd(Parser& p, int32_t node);
void SkipToStatementEnd(Parser& p);
// Whether the cursor is on a ':' that a '=' touches (':=').
bool AtColonEquals(Parser& p);
// A block could not be closed at the cursor: when the END of the procedure
// around it, or the NEXT of a FOR around it, stands there, it is kept for
// that procedure or loop.
void KeepBlockEndForEnclosing(Parser& p);
void ResyncStatement(Parser& p);
void ReportOperatorLimit(Parser& p);
// Reports an expression whose tree passed maxExprHeight (VXA0991) and skips
// the rest of the line.
void ReportExprHeightLimit(Parser& p);
// Reports a nesting limit (VXA0991 with `what`) and skips the rest of the unit.
void ReportNestingLimit(Parser& p, std::string_view what);
int32_t ParseNestedBlock(Parser& p);

// Name sets.
void AddProcName(Parser& p, int32_t name);
void AddMemberProcName(Parser& p, int32_t name);
bool IsProcName(Parser& p, int32_t name);
// Whether this unit may name the module's namespace (its dotted name,
// "std.tasks"): the run must know the module and the unit's own #import
// lines must have brought it in, since another unit importing it binds
// nothing here.
bool UnitImportsModule(Parser& p, std::string_view module);
bool IsLabelLine(Parser& p);
// A keyword where a label's name stands (GOTO Next, a line "Exit:"):
// VXA0807 names the keyword as written, "cannot name a label". The first
// reports at the current token when it is a keyword; the second when the
// token at `at` begins a line and a ':' follows it.
bool ReportKeywordAsLabel(Parser& p);
bool ReportKeywordLabelLine(Parser& p, int32_t at);

// Expressions.
int32_t ParseExpression(Parser& p, int32_t minLevel, int32_t left = 0);
int32_t ParseExprCore(Parser& p);
// The calls, indexes and member accesses after an operand, from the token
// that starts one.
int32_t ParsePostfixChain(Parser& p, int32_t node);
// Most operands are followed by none: the next token's kind tells so in
// line, without the call and the chain loop's set-up.
inline int32_t ParsePostfix(Parser& p, int32_t node) {
  const uint16_t k = CurrentKind(p);
  if (k != TK_LPAREN && k != TK_LBRACKET && k != TK_DOT && k != TK_ARROW) return node;
  return ParsePostfixChain(p, node);
}
int32_t ParseArgument(Parser& p, uint16_t closer, bool typed);
bool AtTypeArgList(Parser& p);
// At AtTypeArgList: reads "(of T, U)" and appends the type nodes to args.
void ParseTypeArgList(Parser& p, std::vector<int32_t>& args);
// Gives node the type arguments read for it, and empties args.
void AttachTypeArgs(Parser& p, int32_t node, std::vector<int32_t>& args);
int32_t ParseExprLine(Parser& p);
int32_t ParseSliceTail(Parser& p, int32_t base, const std::vector<int32_t>& args, uint32_t bracketOffset,
                       uint16_t closer);

// Lambdas: 0 when the SUB or FUNCTION at the cursor starts none (nothing consumed).
int32_t TryParseLambda(Parser& p);

// Types.
int32_t ParseTypeSpec(Parser& p);

// Statements.
int32_t ParseFile(Parser& p);
int32_t ParseStatement(Parser& p);
int32_t ParseBlockBody(Parser& p);
void ExpectBlockEnd(Parser& p, uint16_t keyword, uint32_t openOffset);
int32_t ParseSimpleStatement(Parser& p);
int32_t ParseControlStatement(Parser& p, uint16_t kind, bool& returnAtOnce);
int32_t ParseIntrinsicStatement(Parser& p);
bool IsIntrinsicStatementKind(uint16_t kind);
// OPEN's arguments inside the parentheses of its function form.
void ParseOpenArguments(Parser& p, DeclRecord& d, std::vector<int32_t>& list);

// SELECT CHANNEL: the cursor after SELECT.
bool IsSelectChannel(Parser& p);
int32_t ParseSelectChannel(Parser& p, const Token& selectToken);

// SPAWN.
bool IsSpawnStatement(Parser& p);
int32_t ParseSpawn(Parser& p);
int32_t ExpandSpawn(Parser& p, const Token& spawnToken, int32_t expression);

// Token rewriting.
// Rewrites a match statement, or the match expressions of the statement at
// the cursor, into ordinary statements' tokens; the cursor stays put.
void RewriteMatch(Parser& p);
void RewritePropertyBlock(Parser& p);
void SpliceTokensAt(Parser& p, int32_t from, int32_t oldEnd, const std::vector<Token>& replacement);

// Token look-ups: an identifier whose lower-cased text is `word`.
bool IdentIs(Parser& p, int32_t index, std::string_view word);
// Advances to the end of the line without consuming it.
void SkipToLineEnd(Parser& p);

// User-defined types, their head and body lines, and partial types.
int32_t ParseTypeDecl(Parser& p);
int32_t ParseClassDecl(Parser& p);
bool IsPartialAhead(Parser& p);
int32_t ParsePartialType(Parser& p, uint16_t access);
// Joins the parts of partial types into their first part; rewrites the list.
void MergePartialTypes(Parser& p, std::vector<int32_t>& statements);
bool HasDataMember(Parser& p, int32_t start, int32_t count);
// After "( of": the generic parameter list, an N_BLOCK of N_IDENT nodes.
int32_t ParseTypeParamList(Parser& p);
void ParseMethodImplements(Parser& p, bool isDeclaration, int32_t key);
void AttachMethodImplements(Parser& p, int32_t procNode, int32_t key);

// Interfaces.
bool IsInterfaceAhead(Parser& p);
int32_t ParseInterface(Parser& p);
int32_t ParseProcDeclaration(Parser& p, bool declareOnly);

// Test blocks.
bool IsTestBlockStart(Parser& p);
int32_t ParseTestBlock(Parser& p);

// Declarations.
bool StartsDeclarationKind(uint16_t kind);
int32_t ParseDeclarationStatement(Parser& p);
int32_t ParseParamList(Parser& p, DeclRecord& d);
// Checks the first '...' of the record's parameter run: it may not come
// first and needs a cdecl procedure. `convention` is the written code (0
// none); a failure marks the parameter kEllipsisRefused and is reported now, or
// kept on the deferred-check stack while messages are held back.
void CheckVariadicParams(Parser& p, const DeclRecord& d, int32_t convention, bool isStructor, bool hasImplicitThis);
// The declared name as written (case kept), 0 when the token's text is not in a file.
uint32_t WrittenSpellingId(Parser& p, const Token& tok);
// The text of a string literal as it stands in the source, 0 when empty.
uint32_t StringLiteralTextId(Parser& p, const Token& tok);
// Reads a declared name (an identifier, or a keyword's lower-case spelling).
bool ParseDeclName(Parser& p, DeclRecord& r);
// The preprocessor's view of declarations: short type texts ("K169 ptr",
// "N<lower id>", "" when none fits), and the notes made after declaration
// statements and for parameters.
std::string TypeKeyText(Parser& p, int32_t node);
void NoteDeclTypeTexts(Parser& p, int32_t node);
void NoteParamTypeText(Parser& p, int32_t node);
// Folds an integer constant expression; false when it is not one.
bool FoldConstant(Parser& p, int32_t node, int64_t& value);

// Dump.
std::string DumpAst(SyntaxTree& tree, SourceTable& sources, StringInterner& interner, int32_t root);
std::string AstNodeText(SyntaxTree& tree, SourceTable& sources, StringInterner& interner, int32_t node);

}  // namespace vexa
