// The token cursor, node builders, the once-per-statement error rule and the
// parser's limits.
#include <algorithm>
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/lexer/keywords.h"
#include "src/parse/parser.h"
#include "src/parse/prelude.h"
#include "src/pp/preprocessor.h"

namespace vexa {

void InitParser(Parser& p) { p = Parser(); }

void FreeParser(Parser& p) {
  SyntaxTree* tree = p.tree;
  p = Parser();
  p.tree = tree;
}

bool PullToken(Parser& p, int32_t i) {
  if (i < 0 || !p.tokens) return false;
  const bool available = p.tokenSource ? PpNextToken(*p.tokenSource, i) : i < static_cast<int32_t>(p.tokens->size());
  p.tokenCount = p.tokens->size();
  return available;
}

bool Expect(Parser& p, uint16_t kind, std::string_view text) {
  if (Accept(p, kind)) return true;
  ParseError(p, kVXA0401, text);
  return false;
}

bool NextKindIs(Parser& p, uint16_t kind) {
  return TokenAvailable(p, p.cursor + 1) && (*p.tokens)[static_cast<size_t>(p.cursor) + 1].kind == kind;
}

namespace {

// IsBlockKeyword, in line in the block-end tests of this file, which ask it
// at every END.
[[gnu::always_inline]] inline bool BlockKeyword(uint16_t k) {
  switch (k) {
    case KW_ASM: case KW_CLASS: case KW_CONSTRUCTOR: case KW_DESTRUCTOR: case KW_ENUM: case KW_EXTERN:
    case KW_FUNCTION: case KW_IF: case KW_NAMESPACE: case KW_OPERATOR: case KW_PROPERTY: case KW_SCOPE:
    case KW_SELECT: case KW_SUB: case KW_TYPE: case KW_UNION: case KW_WHILE: case KW_WITH:
      return true;
    default:
      return false;
  }
}

// The closers of the loops, which a loop takes alone (LOOP, NEXT, WEND) and
// its opening word, which closes nothing: written after END, as in END LOOP,
// they are a block end gone wrong, not an END statement with an exit code.
[[gnu::always_inline]] inline bool LoopWord(uint16_t k) {
  return k == KW_LOOP || k == KW_NEXT || k == KW_WEND || k == KW_DO || k == KW_FOR;
}

}  // namespace

bool IsBlockKeyword(uint16_t k) { return BlockKeyword(k); }

bool IsLoopWordAfterEnd(uint16_t k) { return LoopWord(k); }

bool IsComparisonKind(uint16_t k) { return k >= TK_EQ && k <= TK_GE; }

namespace {


// Both callers have made token i available: outside a test block, as
// nearly all code is, the token need not be read.
bool IsTestIdent(Parser& p, int32_t i) {
  if (p.testDepth <= 0) return false;
  Token t = TokenAtIndex(p, i);
  return t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), "test");
}

}  // namespace

bool AtBlockEnd(Parser& p) {
  // The kind is read once for both tests, as AtInputEnd reads it.
  const uint16_t kind = CurrentKind(p);
  if (kind == TK_EOF || DiagLimitReached(*p.sink) || p.limitHit) return true;
  switch (kind) {
    case KW_CASE: case KW_ELSE: case KW_ELSEIF: case KW_ENDIF: case KW_LOOP: case KW_NEXT: case KW_WEND:
      return true;
    case KW_END: {
      if (!TokenAvailable(p, p.cursor + 1)) return true;
      if (IsTestIdent(p, p.cursor + 1)) return true;
      const uint16_t next = KindAtIndex(p, p.cursor + 1);
      return BlockKeyword(next) || LoopWord(next);
    }
    default:
      return false;
  }
}

bool AtForeignEnd(Parser& p, uint16_t kind) {
  if (CurrentKind(p) != KW_END || !TokenAvailable(p, p.cursor + 1)) return false;
  if (IsTestIdent(p, p.cursor + 1)) return true;
  uint16_t next = KindAtIndex(p, p.cursor + 1);
  return (BlockKeyword(next) && next != kind) || LoopWord(next);
}

bool AtElseOrEnd(Parser& p) {
  uint16_t k = CurrentKind(p);
  return k == KW_ELSE || k == KW_ELSEIF || k == KW_END || k == KW_ENDIF;
}

namespace {

template <typename Table>
inline bool TableFull(const Table& table) {
  return table.size() == table.capacity();
}

template <typename Table>
[[gnu::noinline]] void AddTableBlock(Table& table) {
  table.reserve(table.size() + 1);
}

// Appends to a table known to have room: the compiler is told so, or it
// keeps the table's growing step in line.
template <typename Table, typename Record>
[[gnu::always_inline]] inline void PushWithRoom(Table& table, const Record& record) {
  if (TableFull(table)) __builtin_unreachable();
  table.push_back(record);
}

// Appends a record to one of the tree's tables, a full one getting its next
// block through a call of its own.
template <typename Table, typename Record>
[[gnu::always_inline]] inline void PushRecord(Table& table, const Record& record) {
  if (TableFull(table)) [[unlikely]]
    AddTableBlock(table);
  PushWithRoom(table, record);
}

// The node builders the parser calls for nearly every token test first
// whether their tables have room, and when one is full they give it its
// next block here and start again: with the allocation in line, each
// builder saved and restored five or six registers at every append.
[[gnu::noinline]] int32_t AstPlainGrowing(Parser& p, uint16_t kind, uint32_t offset, int32_t payload) {
  AddTableBlock(p.tree->nodes);
  return AstPlain(p, kind, offset, payload);
}

[[gnu::noinline]] int32_t AstDeclGrowing(Parser& p, uint16_t kind, uint32_t offset, const DeclRecord& d) {
  AddTableBlock(p.tree->decls);
  return AstDecl(p, kind, offset, d);
}

[[gnu::noinline]] int32_t AstBinaryGrowing(Parser& p, uint16_t op, uint32_t offset, int32_t left, int32_t right,
                                           uint16_t kind) {
  AddTableBlock(p.tree->binaries);
  return kind == N_BINARY ? AstBinary(p, op, offset, left, right) : AstMember(p, op, offset, left, right);
}

[[gnu::noinline]] int32_t AstUnaryGrowing(Parser& p, uint16_t op, uint32_t offset, int32_t operand, uint16_t kind) {
  AddTableBlock(p.tree->unaries);
  return AstUnary(p, op, offset, operand, kind);
}

[[gnu::noinline]] int32_t AstIdentGrowing(Parser& p, uint32_t name, uint32_t offset, int32_t position,
                                          int32_t length) {
  AddTableBlock(p.tree->idents);
  return AstIdentNamed(p, name, offset, position, length);
}

[[gnu::noinline]] int32_t AstLiteralGrowing(Parser& p, const Token& tok) {
  AddTableBlock(p.tree->literals);
  return AstLiteralFromToken(p, tok);
}

}  // namespace

int32_t AstPlain(Parser& p, uint16_t kind, uint32_t offset, int32_t payload) {
  StableVector<AstNode>& nodes = p.tree->nodes;
  if (TableFull(nodes)) [[unlikely]]
    return AstPlainGrowing(p, kind, offset, payload);
  // The new node's index is the node count after the append, as NodeCount
  // reads it (the list's first entry is the empty node 0).
  const size_t index = nodes.size();
  PushWithRoom(nodes, AstNode{kind, 0, offset, payload});
  return static_cast<int32_t>(index);
}

int32_t AstDecl(Parser& p, uint16_t kind, uint32_t offset, const DeclRecord& d) {
  StableVector<DeclSlot>& decls = p.tree->decls;
  if (TableFull(decls)) [[unlikely]]
    return AstDeclGrowing(p, kind, offset, d);
  PushWithRoom(decls, EncodeDeclSlot(*p.tree, d));
  NoteKindStore(*p.tree, kind, 6);
  return AstPlain(p, kind, offset, static_cast<int32_t>(decls.size()) - 1);
}

int32_t AstList(Parser& p, uint16_t kind, uint32_t offset, int32_t head, const std::vector<int32_t>& children) {
  SyntaxTree& t = *p.tree;
  int32_t start = static_cast<int32_t>(t.items.size());
  t.items.insert(t.items.end(), children.begin(), children.end());
  PushRecord(t.lists, ListHeader{head, start, static_cast<int32_t>(children.size())});
  NoteKindStore(t, kind, 5);
  int32_t node = AstPlain(p, kind, offset, static_cast<int32_t>(t.lists.size()) - 1);
  if (kind == N_CALL) {
    MarkNameUse(p, head);
    MarkCallArguments(p, head, children);
  }
  return node;
}

int32_t AstUnary(Parser& p, uint16_t op, uint32_t offset, int32_t operand, uint16_t kind) {
  StableVector<UnaryRecord>& unaries = p.tree->unaries;
  if (TableFull(unaries)) [[unlikely]]
    return AstUnaryGrowing(p, op, offset, operand, kind);
  if (kind == N_ADDROF) MarkNameUse(p, operand);
  PushWithRoom(unaries, UnaryRecord{op, operand});
  NoteKindStore(*p.tree, kind, 1);
  return AstPlain(p, kind, offset, static_cast<int32_t>(unaries.size()) - 1);
}

int32_t AstBinary(Parser& p, uint16_t op, uint32_t offset, int32_t left, int32_t right) {
  StableVector<BinaryRecord>& binaries = p.tree->binaries;
  if (TableFull(binaries)) [[unlikely]]
    return AstBinaryGrowing(p, op, offset, left, right, N_BINARY);
  PushWithRoom(binaries, BinaryRecord{op, left, right});
  NoteKindStore(*p.tree, N_BINARY, 2);
  return AstPlain(p, N_BINARY, offset, static_cast<int32_t>(binaries.size()) - 1);
}

int32_t AstMember(Parser& p, uint16_t op, uint32_t offset, int32_t left, int32_t right) {
  StableVector<BinaryRecord>& binaries = p.tree->binaries;
  if (TableFull(binaries)) [[unlikely]]
    return AstBinaryGrowing(p, op, offset, left, right, N_MEMBER);
  PushWithRoom(binaries, BinaryRecord{op, left, right});
  NoteKindStore(*p.tree, N_MEMBER, 2);
  return AstPlain(p, N_MEMBER, offset, static_cast<int32_t>(binaries.size()) - 1);
}

int32_t AstLiteralFromToken(Parser& p, const Token& tok) {
  SyntaxTree& t = *p.tree;
  uint16_t kind = tok.kind == TK_INT ? N_INT_LIT : tok.kind == TK_FLOAT ? N_FLOAT_LIT : N_STRING_LIT;
  NoteKindStore(t, kind, 3);
  const bool known = p.payloads && tok.payload >= 0 && tok.payload < static_cast<int32_t>(p.payloads->size());
  // Nearly every literal comes from the tree's own payload table: the node
  // points there and the tree keeps no copy.
  if (known && p.payloads == t.payloads) return AstPlain(p, kind, tok.offset, tok.payload);
  if (TableFull(t.literals)) [[unlikely]]
    return AstLiteralGrowing(p, tok);
  const LiteralRecord r = known ? LiteralOfPayload((*p.payloads)[static_cast<size_t>(tok.payload)]) : LiteralRecord{};
  PushWithRoom(t.literals, r);
  return AstPlain(p, kind, tok.offset, -static_cast<int32_t>(t.literals.size()));
}

int32_t AstNodeFromToken(Parser& p, const Token& tok) {
  if (tok.kind == TK_INT || tok.kind == TK_FLOAT || tok.kind == TK_STRING) return AstLiteralFromToken(p, tok);
  return AstIdentFromToken(p, tok);
}

uint32_t NameOfKeywordToken(Parser& p, const Token& tok) {
  if (IsKeywordKind(tok.kind)) {
    // Keyword texts are the interner's first entries, in kind order: the
    // table says whether this interner has the keyword's text at its id.
    const int32_t keywordId = static_cast<int32_t>(tok.kind) - (kFirstKeywordKind - 1);
    if (p.keywords && KeywordKindOf(*p.keywords, keywordId) == tok.kind) return static_cast<uint32_t>(keywordId);
    std::string_view spelling = TokenKindSpelling(tok.kind);
    std::string lower(spelling);
    for (char& ch : lower)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return static_cast<uint32_t>(InternName(*p.interner, lower));
  }
  if (tok.kind == TK_IDENT) return static_cast<uint32_t>(tok.payload);
  return 0;
}

std::string NameText(Parser& p, uint32_t id) { return InternedText(*p.interner, static_cast<int32_t>(id)); }

int32_t AstIdentNamed(Parser& p, uint32_t name, uint32_t offset, int32_t position, int32_t length) {
  StableVector<IdentRecord>& idents = p.tree->idents;
  if (TableFull(idents)) [[unlikely]]
    return AstIdentGrowing(p, name, offset, position, length);
  PushWithRoom(idents, IdentRecord{name, position, length});
  NoteKindStore(*p.tree, N_IDENT, 4);
  return AstPlain(p, N_IDENT, offset, static_cast<int32_t>(p.tree->idents.size()) - 1);
}

namespace {

// The offset within its file; the range of the latest file answers most
// without the source table's search.
int32_t PositionInFile(Parser& p, uint32_t offset) {
  if (!p.sources) return 0;
  const int32_t global = static_cast<int32_t>(offset);
  if (global >= p.fileBase && global <= p.fileEnd) return global - p.fileBase;
  int32_t file = 0;
  const int32_t position = LocalOffset(*p.sources, global, file);
  if (file) {
    const SourceFile* record = SourceFileAt(*p.sources, file);
    p.fileBase = global - position;
    p.fileEnd = p.fileBase + record->length();
    p.fileRecord = record;
  }
  return position;
}

[[gnu::noinline]] int32_t AstIdentFromTokenSlow(Parser& p, const Token& tok) {
  int32_t position = PositionInFile(p, tok.offset);
  int32_t node = AstIdentNamed(p, NameOfToken(p, tok), tok.offset, position, tok.length);
  if (tok.flags & TF_UNCALLED) OrNodeFlags(*p.tree, node, NF_SINGLE_LINE);
  return node;
}

}  // namespace

// An identifier in the file of the latest name, the common case, goes
// straight to the builder; the rest take the full path, so that its file
// search saves no registers here.
int32_t AstIdentFromToken(Parser& p, const Token& tok) {
  const int32_t global = static_cast<int32_t>(tok.offset);
  if (tok.kind != TK_IDENT || (tok.flags & TF_UNCALLED) || !p.sources || global < p.fileBase || global > p.fileEnd)
    return AstIdentFromTokenSlow(p, tok);
  return AstIdentNamed(p, static_cast<uint32_t>(tok.payload), tok.offset, global - p.fileBase, tok.length);
}

int32_t AstAddressOfName(Parser& p, uint32_t name, uint32_t offset, int32_t position, int32_t length) {
  int32_t id = AstIdentNamed(p, name, offset, position, length);
  return AstUnary(p, TK_AT, offset, id, N_ADDROF);
}

void MarkNameUse(Parser& p, int32_t node) {
  SyntaxTree& t = *p.tree;
  // A chain of parentheses is bounded by the node count; each step moves to
  // an earlier node, so the walk ends.
  while (NodeKindAt(t, node) == N_PAREN) {
    ListHeader h = ListOfNode(t, node);
    if (h.count < 1) return;
    int32_t first = ItemAt(t, h.start);
    if (first == 0 || first >= node) return;
    node = first;
  }
  uint16_t k = NodeKindAt(t, node);
  if (k == N_IDENT || k == N_MEMBER) OrNodeFlags(t, node, NF_USED);
}

void MarkCallArguments(Parser& p, int32_t callee, const std::vector<int32_t>& arguments) {
  if (NodeKindAt(*p.tree, callee) != N_IDENT) return;
  // The callee's text is read once; each comparison tests its length first.
  const std::string_view name = InternedView(*p.interner, static_cast<int32_t>(IdentOfNode(*p.tree, callee).name));
  if (AsciiLowerEquals(name, "procptr") && !arguments.empty()) MarkNameUse(p, arguments[0]);
  else if (AsciiLowerEquals(name, "__vx_query_symbol__") && arguments.size() >= 2) MarkNameUse(p, arguments[1]);
}

bool AtColonEquals(Parser& p) {
  const Token colon = CurrentToken(p);
  // A ':' is lexed as the end of a statement that carries its mark.
  if (colon.kind != TK_EOL || !(colon.flags & TF_COLON) || colon.length <= 0) return false;
  const Token next = TokenAtIndex(p, p.cursor + 1);
  return next.kind == TK_EQ && next.offset == colon.offset + static_cast<uint32_t>(colon.length);
}

namespace {

// A parse error at the '!' of '!=' or the second '=' of '==', comparisons
// as other languages write them: the note says how this one does.
void NoteOtherComparison(Parser& p, const Token& tok) {
  const auto touching = [](const Token& a, const Token& b) {
    return a.length > 0 && b.offset == a.offset + static_cast<uint32_t>(a.length);
  };
  if (tok.kind == TK_BANG) {
    const Token next = TokenAtIndex(p, p.cursor + 1);
    if (next.kind == TK_EQ && touching(tok, next))
      AddRelatedNote(*p.sink, kVXA0900, SourceRange{}, "'!=' is no operator; 'not equal' is written '<>'");
  } else if (tok.kind == TK_EOL && AtColonEquals(p)) {
    AddRelatedNote(*p.sink, kVXA0900, SourceRange{}, "':=' is no operator; a first value is given with '='");
  } else if (tok.kind == TK_EQ && p.cursor > 0) {
    const Token before = TokenAtIndex(p, p.cursor - 1);
    if (before.kind == TK_EQ && touching(before, tok))
      AddRelatedNote(*p.sink, kVXA0900, SourceRange{}, "'==' is no operator; 'equal' is written '='");
  }
}

}  // namespace

int32_t ParseError(Parser& p, int row, std::string_view text) {
  Token tok = CurrentToken(p);
  if (!p.errorReported) {
    ReportDiag(*p.sink, row, SpanAt(static_cast<int32_t>(tok.offset)), text);
    NoteOtherComparison(p, tok);
    p.errorReported = 1;
  }
  ++p.errorCount;
  return AstPlain(p, N_ERROR, tok.offset, 0);
}

namespace {

bool SingleLineStop(Parser& p) {
  if (!p.singleLineIf) return false;
  uint16_t k = CurrentKind(p);
  return k == KW_ELSE || k == KW_ENDIF || (k == KW_END && NextKindIs(p, KW_IF));
}

}  // namespace

bool ExpectStatementEnd(Parser& p, int32_t) {
  if (AtLineEnd(p) || p.pendingNext > 0) return true;
  if (p.errorReported) return true;
  if (SingleLineStop(p)) return true;
  ParseError(p, kVXA0420, "");
  return true;
}

void SkipToStatementEnd(Parser& p) {
  if (p.pendingNext > 0) return;
  while (!AtLineEnd(p)) {
    if (SingleLineStop(p)) return;
    Advance(p);
  }
  if (CurrentKind(p) == TK_EOL) Advance(p);
}

void KeepBlockEndForEnclosing(Parser& p) {
  if (CurrentKind(p) == KW_NEXT) {
    if (p.openFor > 0 && p.pendingNext <= 0) p.leftBlockEnd = p.cursor + 1;
    return;
  }
  if (p.procClosers.empty() || CurrentKind(p) != KW_END || !TokenAvailable(p, p.cursor + 1)) return;
  if (KindAtIndex(p, p.cursor + 1) == p.procClosers.back()) p.leftBlockEnd = p.cursor + 1;
}

void ResyncStatement(Parser& p) {
  int32_t before = p.cursor;
  SkipToStatementEnd(p);
  if (p.cursor == before) Advance(p);
}

void ReportOperatorLimit(Parser& p) {
  if (!p.errorReported) {
    ReportDiag(*p.sink, kVXA0991, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)),
               "an expression of more than 150000 operators");
    p.errorReported = 1;
  }
  ++p.errorCount;
  while (CurrentKind(p) != TK_EOL && !AtInputEnd(p)) Advance(p);
}

void ReportExprHeightLimit(Parser& p) {
  if (!p.errorReported) {
    ReportDiag(*p.sink, kVXA0991, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)),
               "an expression whose operators chain more than " + std::to_string(p.maxExprHeight) + " levels deep");
    p.errorReported = 1;
  }
  ++p.errorCount;
  while (CurrentKind(p) != TK_EOL && !AtInputEnd(p)) Advance(p);
}

void ReportNestingLimit(Parser& p, std::string_view what) {
  if (!p.limitHit) {
    ReportDiag(*p.sink, kVXA0991, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)), what);
    ++p.errorCount;
  }
  // The rest of the unit is skipped; every loop sees the end of input.
  while (CurrentKind(p) != TK_EOF && !DiagLimitReached(*p.sink)) Advance(p);
  p.limitHit = 1;
  p.errorReported = 1;
}

int32_t ParseNestedBlock(Parser& p) {
  if (p.statementDepth < kMaxStatementDepth && !p.limitHit) {
    ++p.statementDepth;
    int32_t block = ParseBlockBody(p);
    --p.statementDepth;
    return block;
  }
  ReportNestingLimit(p, "statements nested more than 1024 deep");
  return AstList(p, N_BLOCK, CurrentToken(p).offset, 0, {});
}

namespace {

// Sets the name's bit; false when it was set already.
bool SetNameBit(std::vector<uint64_t>& bits, int32_t name) {
  const size_t word = static_cast<size_t>(name) >> 6;
  if (word >= bits.size()) bits.resize(std::max(word + 1, 2 * bits.size()), 0);
  const uint64_t bit = uint64_t{1} << (name & 63);
  if (bits[word] & bit) return false;
  bits[word] |= bit;
  return true;
}

bool NameBitSet(const std::vector<uint64_t>& bits, int32_t name) {
  if (name <= 0) return false;
  const size_t word = static_cast<size_t>(name) >> 6;
  return word < bits.size() && ((bits[word] >> (name & 63)) & 1) != 0;
}

}  // namespace

void AddProcName(Parser& p, int32_t name) {
  if (name <= 0) return;
  if (SetNameBit(p.procNameBits, name)) p.procNames.push_back(name);
}

void AddMemberProcName(Parser& p, int32_t name) {
  if (name <= 0) return;
  if (SetNameBit(p.memberProcNameBits, name)) p.memberProcNames.push_back(name);
}

bool IsProcName(Parser& p, int32_t name) {
  if (NameBitSet(p.procNameBits, name)) return true;
  return p.memberNameDepth > 0 && NameBitSet(p.memberProcNameBits, name);
}

bool UnitImportsModule(Parser& p, std::string_view module) {
  bool known = false;
  for (const std::string& m : p.moduleNames) known = known || m == module;
  if (!known) return false;
  // Where nothing resolves imports (a parse without modules), the run's
  // list is all there is to go by.
  return PpUnitImportsModule(p.tokenSource ? p.tokenSource->pp : nullptr, module).value_or(true);
}

namespace {

void ReportKeywordLabelAt(Parser& p, Token t) {
  if (!p.errorReported) {
    const std::string word = AsciiLower(TokenKindSpelling(t.kind));
    const std::string written = p.sources ? DeclaredSpelling(*p.sources, word, static_cast<int32_t>(t.offset)) : word;
    ReportDiag(*p.sink, kVXA0807, SpanAt(static_cast<int32_t>(t.offset)), written, "a label");
    p.errorReported = 1;
  }
  ++p.errorCount;
}

}  // namespace

bool ReportKeywordAsLabel(Parser& p) {
  const Token t = CurrentToken(p);
  if (!IsKeywordKind(t.kind)) return false;
  ReportKeywordLabelAt(p, t);
  return true;
}

bool ReportKeywordLabelLine(Parser& p, int32_t at) {
  const Token t = TokenAtIndex(p, at);
  const Token next = TokenAtIndex(p, at + 1);
  if (!IsKeywordKind(t.kind) || next.kind != TK_EOL || !(next.flags & TF_COLON)) return false;
  if (at > 0) {
    const Token before = TokenAtIndex(p, at - 1);
    if (before.kind != TK_EOL || (before.flags & TF_COLON)) return false;
  }
  ReportKeywordLabelAt(p, t);
  return true;
}

bool IsLabelLine(Parser& p) {
  Token t = CurrentToken(p);
  if (t.kind != TK_IDENT) return false;
  Token next = TokenAtIndex(p, p.cursor + 1);
  if (next.kind != TK_EOL || !(next.flags & TF_COLON)) return false;
  if (IsProcName(p, t.payload)) return false;
  std::string framed = "|" + NameText(p, static_cast<uint32_t>(t.payload)) + "|";
  for (char& ch : framed)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (p.preludeNames.empty()) {
    static const std::string kPreludeNames = PreludeProcNames();
    p.preludeNames = kPreludeNames;
  }
  if (p.preludeNames.find(framed) != std::string::npos) return false;
  static const std::string kCallNames =
      "|allocate|bin|bload|bsave|callocate|chain|clear|deallocate|dir|dylibfree|dylibload|dylibsymbol|getkey|hex|"
      "left|oct|out|pcopy|pmap|pointcoord|reallocate|reset|right|run|screenlist|setdate|settime|space|stop|system|"
      "wait|wbin|whex|woct|wspace|";
  return kCallNames.find(framed) == std::string::npos;
}

}  // namespace vexa
