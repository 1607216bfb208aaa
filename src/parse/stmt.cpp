// The parse driver, the statement dispatcher, block bodies and the simple
// statements (assignments, calls, labels, END, ASM, #assert, #undef, DEFER).
#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "platform/host.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/lexer/lexer.h"
#include "src/parse/parser.h"
#include "src/parse/prelude.h"
#include "src/parse/scratch.h"

namespace vexa {

namespace {

uint16_t CompoundOf(uint16_t op) {
  switch (op) {
    case TK_PLUS: return TK_PLUSEQ;
    case TK_MINUS: return TK_MINUSEQ;
    case TK_STAR: return TK_STAREQ;
    case TK_SLASH: return TK_SLASHEQ;
    case TK_BACKSLASH: return TK_BSLASHEQ;
    case TK_CARET: return TK_CARETEQ;
    case TK_AMP: return TK_AMPEQ;
    default: return op;  // word operators keep their own kind
  }
}

std::string LowerSpelling(uint16_t kind) {
  std::string s(TokenKindSpelling(kind));
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

int32_t BuildAssignment(Parser& p, uint32_t offset, int32_t target, uint16_t op, int32_t value, bool fat) {
  DeclRecord d;
  d.a = target;
  d.b = value;
  d.op = op;
  int32_t node = AstDecl(p, N_AMBIGUOUS, offset, d);
  if (fat) OrNodeFlags(*p.tree, node, NF_USED);
  return node;
}

// A call statement of a function-style name becomes an expression callee.
void KeywordCallStatement(Parser& p, uint32_t offset, int32_t& callee, std::vector<int32_t>& args) {
  if (args.empty() || NodeKindAt(*p.tree, callee) != N_IDENT) return;
  uint32_t name = IdentOfNode(*p.tree, callee).name;
  std::string framed = "|" + NameText(p, name) + "|";
  static const std::string kNames = "|bin|hex|oct|wbin|whex|woct|left|right|space|wspace|dir|";
  if (kNames.find(framed) == std::string::npos || IsProcName(p, static_cast<int32_t>(name))) return;
  callee = AstList(p, N_CALL, offset, callee, args);
  args.clear();
}

int32_t ParseEndStatement(Parser& p, uint32_t offset) {
  DeclRecord d;
  uint16_t k = CurrentKind(p);
  bool closer = false;
  switch (k) {
    case KW_NAMESPACE: case KW_OPERATOR: case KW_PROPERTY: case KW_SCOPE: case KW_SELECT: case KW_SUB:
    case KW_TYPE: case KW_UNION: case KW_WITH: case KW_CLASS: case KW_CONSTRUCTOR: case KW_DESTRUCTOR:
    case KW_ENUM: case KW_EXTERN: case KW_FUNCTION: case KW_IF: case KW_WHILE:
      closer = true;
      break;
    default:
      // END LOOP, END NEXT and the like with no loop open are a loop end
      // written wrong too, not an END whose exit code is an undeclared name.
      closer = IsLoopWordAfterEnd(k);
  }
  if (closer) {
    if (ErrorCount(*p.sink) == 0)
      ReportDiag(*p.sink, kVXA0955, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)), LowerSpelling(k));
    ++p.errorCount;
    Advance(p);
  } else if (!AtLineEnd(p) && !AtElseOrEnd(p)) {
    // ELSE after END is the single-line IF's, not an exit code.
    d.a = ParseExpression(p, 1);
  }
  return AstDecl(p, N_END_STMT, offset, d);
}

int32_t ParseAsm(Parser& p, uint32_t offset) {
  Advance(p);
  bool content = false;
  while (!AtInputEnd(p) && CurrentKind(p) != KW_END) {
    if (CurrentKind(p) != TK_EOL) content = true;
    Advance(p);
  }
  DeclRecord d;
  int32_t node;
  if (content) {
    node = AstDecl(p, N_ASM, offset, d);
    ParseError(p, kVXA0407, "");
  } else {
    d.declFlags = 1;
    node = AstDecl(p, N_ASM, offset, d);
  }
  ExpectBlockEnd(p, KW_ASM, offset);
  return node;
}

bool IsDeferStart(Parser& p) {
  Token t = CurrentToken(p);
  if (t.kind != TK_IDENT || (t.flags & TF_SIGIL) || !NameIs(p, static_cast<uint32_t>(t.payload), "defer"))
    return false;
  if (!TokenAvailable(p, p.cursor + 1)) return true;
  Token next = TokenAtIndex(p, p.cursor + 1);
  if (next.kind == TK_IDENT || next.kind == TK_EOF) return true;
  if (next.kind == TK_EOL) {
    // defer: at a line start is a label definition.
    bool lineStart = p.cursor == 0;
    if (!lineStart) {
      Token before = TokenAtIndex(p, p.cursor - 1);
      lineStart = before.kind == TK_EOL && !(before.flags & TF_COLON);
    }
    return !(IsLabelLine(p) && lineStart);
  }
  if (IsKeywordKind(next.kind)) {
    if (next.kind == KW_AS) return false;
    switch (next.kind) {
      case KW_AND: case KW_EQV: case KW_IMP: case KW_MOD: case KW_OR: case KW_SHL: case KW_SHR: case KW_XOR:
        return KindAtIndex(p, p.cursor + 2) != TK_EQ;
      default:
        return true;
    }
  }
  return false;
}

int32_t ParseDefer(Parser& p, uint32_t offset, bool& checkEnd) {
  Advance(p);
  DeclRecord d;
  if (AtLineEnd(p)) {
    ReportDiag(*p.sink, kVXA0828, SpanAt(static_cast<int32_t>(offset)));
    return AstDecl(p, N_DEFER, offset, d);
  }
  // A chain of DEFERs recurses once per link; it shares the nesting limit.
  if (p.statementDepth >= kMaxStatementDepth) {
    ReportNestingLimit(p, "statements nested more than 1024 deep");
    checkEnd = false;
    return AstDecl(p, N_DEFER, offset, d);
  }
  ++p.statementDepth;
  d.b = ParseStatement(p);
  --p.statementDepth;
  checkEnd = false;
  return AstDecl(p, N_DEFER, offset, d);
}

int32_t ParseHash(Parser& p, uint32_t offset, bool& returnAtOnce) {
  int32_t at = p.cursor;
  Advance(p);
  Token t = CurrentToken(p);
  if (t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), "assert")) {
    Advance(p);
    uint8_t saved = p.inAssert;
    p.inAssert = 1;
    DeclRecord d;
    d.a = ParseExpression(p, 1);
    p.inAssert = saved;
    return AstDecl(p, N_ASSERT, offset, d);
  }
  if (t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), "undef") &&
      IsNameToken(KindAtIndex(p, p.cursor + 1))) {
    Advance(p);
    std::vector<uint32_t> parts;
    parts.push_back(NameOfToken(p, CurrentToken(p)));
    Advance(p);
    while (CurrentKind(p) == TK_DOT && IsNameToken(KindAtIndex(p, p.cursor + 1))) {
      Advance(p);
      parts.push_back(NameOfToken(p, CurrentToken(p)));
      Advance(p);
    }
    DeclRecord d;
    d.name = parts.back();
    if (parts.size() > 1) {
      std::string q;
      for (size_t i = 0; i + 1 < parts.size(); ++i) q += (i ? "." : "") + NameText(p, parts[i]);
      d.qualifier = static_cast<uint32_t>(InternName(*p.interner, q));
    }
    return AstDecl(p, N_UNDEF, offset, d);
  }
  p.cursor = at;
  int32_t err = ParseError(p, kVXA0408, "");
  ResyncStatement(p);
  returnAtOnce = true;
  return err;
}

bool LineHasOperatorDeclaration(Parser& p) {
  // OPERATOR = ( ... ) with AS, BYREF or BYVAL at depth 1, or "of" first.
  int32_t i = p.cursor + 2;
  if (KindAtIndex(p, i) != TK_LPAREN) return false;
  Token first = TokenAtIndex(p, i + 1);
  if (first.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(first.payload), "of")) return true;
  int32_t depth = 0;
  for (int32_t n = 0; n < 4096; ++n, ++i) {
    uint16_t k = KindAtIndex(p, i);
    if (k == TK_EOF || k == TK_EOL) return false;
    if (k == TK_LPAREN) ++depth;
    else if (k == TK_RPAREN) {
      if (--depth == 0) return false;
    } else if (depth == 1 && (k == KW_AS || k == KW_BYREF || k == KW_BYVAL)) {
      return true;
    }
  }
  return false;
}

// A statement keyword that also names a declared procedure: the built-in
// statement when it parses cleanly, else a call of the procedure.
int32_t ParseKeywordStatement(Parser& p) {
  Token tok = CurrentToken(p);
  uint32_t name = NameOfToken(p, tok);
  if (!IsProcName(p, static_cast<int32_t>(name))) return ParseIntrinsicStatement(p);
  int32_t at = p.cursor;
  int32_t errors = p.errorCount;
  uint8_t reported = p.errorReported;
  DiagMarkState mark = DiagMark(*p.sink);
  int32_t r = ParseIntrinsicStatement(p);
  bool clean = AtLineEnd(p) || AtElseOrEnd(p);
  if (clean && errors == p.errorCount && mark.errors == ErrorCount(*p.sink)) return r;
  DiagRollback(*p.sink, mark);
  p.errorCount = errors;
  p.errorReported = reported;
  p.cursor = at;
  Token& t = (*p.tokens)[static_cast<size_t>(at)];
  t.kind = TK_IDENT;
  t.payload = static_cast<int32_t>(name);
  int32_t node = ParseSimpleStatement(p);
  if (NodeKindAt(*p.tree, node) == N_AMBIGUOUS) {
    int32_t callee = DeclOfNode(*p.tree, node).a;
    if (NodeKindAt(*p.tree, callee) == N_CALL) callee = ListOfNode(*p.tree, callee).head;
    if (NodeKindAt(*p.tree, callee) == N_IDENT) OrNodeFlags(*p.tree, callee, NF_ARROW);
  }
  return node;
}

}  // namespace

int32_t ParseSimpleStatement(Parser& p) {
  Token first = CurrentToken(p);
  int32_t target = ParseExpression(p, 17);
  MarkNameUse(p, target);
  uint16_t k = CurrentKind(p);
  if (k == TK_EQ || k == TK_FATARROW || (k >= TK_PLUSEQ && k <= TK_AMPEQ)) {
    Advance(p);
    if (CurrentKind(p) == TK_GT) Advance(p);
    int32_t value = ParseExpression(p, 1);
    return BuildAssignment(p, first.offset, target, k == TK_FATARROW ? static_cast<uint16_t>(TK_EQ) : k, value,
                           k == TK_FATARROW);
  }
  bool operatorToken = (k >= TK_PLUS && k <= TK_AMP) || IsWordOperatorKind(k);
  uint16_t next = KindAtIndex(p, p.cursor + 1);
  if (operatorToken && (next == TK_EQ || next == TK_FATARROW)) {
    Advance(p);
    Advance(p);
    if (next == TK_EQ && CurrentKind(p) == TK_GT) Advance(p);
    int32_t value = ParseExpression(p, 1);
    return BuildAssignment(p, first.offset, target, CompoundOf(k), value, false);
  }
  // A call statement.
  int32_t callee = target;
  std::vector<int32_t> args;
  SyntaxTree& t = *p.tree;
  bool haveFirst = false;
  if (k != TK_EQ && BinaryPrecedence(k) != 0 && NodeKindAt(t, callee) == N_CALL) {
    ListHeader h = ListOfNode(t, callee);
    if (h.count == 1 && h.head != 0) {
      int32_t arg = ItemAt(t, h.start);
      callee = h.head;
      args.push_back(ParseExpression(p, 1, arg));
      haveFirst = true;
      Accept(p, TK_COMMA);
    }
  }
  if (!haveFirst && CurrentKind(p) == TK_COMMA && NodeKindAt(t, callee) == N_CALL) {
    ListHeader h = ListOfNode(t, callee);
    if (h.count == 1 && h.head != 0) {
      args.push_back(ItemAt(t, h.start));
      callee = h.head;
      Advance(p);
    }
  }
  if (!AtLineEnd(p)) {
    while (!AtElseOrEnd(p) && !AtLineEnd(p)) {
      int32_t before = p.cursor;
      args.push_back(ParseArgument(p, 0, false));
      if (!Accept(p, TK_COMMA)) break;
      if (p.cursor == before) break;
    }
  }
  KeywordCallStatement(p, first.offset, callee, args);
  DeclRecord d;
  d.a = callee;
  d.start = static_cast<int32_t>(t.items.size());
  d.count = static_cast<int32_t>(args.size());
  t.items.insert(t.items.end(), args.begin(), args.end());
  return AstDecl(p, N_AMBIGUOUS, first.offset, d);
}

namespace {

// A statement from the current token, which is no line end and not the end
// of the input (nor is the diagnostic or statement limit reached): the
// statement loops have told so before they call it.
namespace {

// One edit apart: a letter changed, added or left out, or two neighbours
// swapped.
bool OneEditApart(std::string_view a, std::string_view b) {
  if (a == b) return false;
  if (a.size() == b.size()) {
    size_t i = 0;
    while (a[i] == b[i]) ++i;
    if (a.substr(i + 1) == b.substr(i + 1)) return true;
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
  }
  if (a.size() + 1 == b.size()) std::swap(a, b);
  if (a.size() != b.size() + 1) return false;
  size_t i = 0;
  while (i < b.size() && a[i] == b[i]) ++i;
  return a.substr(i + 1) == b.substr(i);
}

// The loop keywords a slip is looked for, with the word that closes each.
struct LoopWords {
  uint16_t open;
  std::string_view text;
  uint16_t close;
  std::string_view closeText;
};
constexpr LoopWords kLoopWords[] = {{KW_WHILE, "while", KW_WEND, "wend"}, {KW_FOR, "for", KW_NEXT, "next"}};

// Notes a statement that begins with a name one edit from a loop keyword
// and goes on on its line as a call without parentheses would.
void NoteKeywordSlip(Parser& p, const Token& first) {
  const size_t next = static_cast<size_t>(p.cursor) + 1;
  if (next >= p.tokenCount) return;
  const Token& after = (*p.tokens)[next];
  if ((after.flags & TF_LINE_START) || after.kind == TK_EQ || after.kind == TK_LPAREN || after.kind == TK_DOT ||
      after.kind == TK_COLON || after.kind == TK_EOL || after.kind == TK_EOF)
    return;
  const std::string word = AsciiLower(NameText(p, NameOfToken(p, first)));
  for (const LoopWords& w : kLoopWords) {
    if (!OneEditApart(word, w.text)) continue;
    p.keywordSlips.push_back(KeywordSlip{first.offset, w.open, word});
    // A TO outside parentheses belongs to no call: the line is a FOR head,
    // whose stray TO would be told as well as the slip.
    if (w.open != KW_FOR) continue;
    int32_t depth = 0;
    for (size_t i = next; i < p.tokenCount; ++i) {
      const uint16_t k = (*p.tokens)[i].kind;
      if (k == TK_EOL || k == TK_EOF) break;
      if (k == TK_LPAREN) ++depth;
      else if (k == TK_RPAREN) --depth;
      else if (k == KW_TO && depth == 0) {
        p.keywordSlips.back().held = true;
        p.errorReported = 1;
        break;
      }
    }
  }
}

// The note naming the keyword a slip is one letter off.
std::string SlipNote(Parser& p, const KeywordSlip& slip, std::string_view keyword) {
  return "'" + DeclaredSpelling(*p.sources, slip.word, static_cast<int32_t>(slip.offset)) + "' is not a keyword; '" +
         std::string(keyword) + "' is";
}

// For a 'wend' or 'next' that closes no loop: VXA0408 at the latest slip
// for its loop, with a note naming the word; false when there is none.
bool ReportKeywordSlip(Parser& p, uint16_t closer) {
  for (const LoopWords& w : kLoopWords) {
    if (w.close != closer) continue;
    for (auto it = p.keywordSlips.rbegin(); it != p.keywordSlips.rend(); ++it) {
      if (it->keyword != w.open) continue;
      const int32_t at = static_cast<int32_t>(it->offset);
      const KeywordSlip slip = *it;
      p.keywordSlips.erase(std::next(it).base());
      if (p.errorReported) return true;
      ReportDiag(*p.sink, kVXA0408, SpanAt(at));
      if (p.sources) {
        const int32_t line = ResolveLine(*p.sources, static_cast<int32_t>(CurrentToken(p).offset)).line;
        AddRelatedNote(*p.sink, kVXA0900, SourceRange{},
                       SlipNote(p, slip, w.text) + ", and the '" + std::string(w.closeText) + "' on line " +
                           std::to_string(line) + " closes it");
      }
      p.errorReported = 1;
      return true;
    }
  }
  return false;
}

// The words of the block a NEXT, WEND or LOOP closes, or that an ELSE,
// ELSEIF, ENDIF or CASE is part of; none for any other.
struct ClosedBlock {
  std::string_view closeText;
  std::string_view openText;
  std::string_view what;  // "closes a 'for' loop", "is part of an 'if' block"
};
std::optional<ClosedBlock> BlockClosedBy(uint16_t closer) {
  switch (closer) {
    case KW_NEXT: return ClosedBlock{"next", "for", "closes a 'for' loop"};
    case KW_WEND: return ClosedBlock{"wend", "while", "closes a 'while' loop"};
    case KW_LOOP: return ClosedBlock{"loop", "do", "closes a 'do' loop"};
    case KW_ELSE: return ClosedBlock{"else", "if", "is part of an 'if' block"};
    case KW_ELSEIF: return ClosedBlock{"elseif", "if", "is part of an 'if' block"};
    case KW_ENDIF: return ClosedBlock{"endif", "if", "closes an 'if' block"};
    case KW_CASE: return ClosedBlock{"case", "select", "is part of a 'select' block"};
    default: return std::nullopt;
  }
}

// A NEXT, WEND or LOOP with no loop open around it, an ELSE, ELSEIF,
// ENDIF or END IF with no IF open, a CASE or END SELECT with no SELECT
// open: it ends no block (which would then be reported as unclosed,
// though its own end follows), and is reported where it stands. A loop
// word inside a loop of another kind still ends the blocks up to that
// loop, which is then told to be missing its own end.
bool ClosesNoOpenBlock(Parser& p) {
  const uint16_t k = CurrentKind(p);
  switch (k) {
    case KW_NEXT: case KW_WEND: case KW_LOOP: return p.openFor < 1 && p.openWhile < 1 && p.openDo < 1;
    case KW_ELSE: case KW_ELSEIF: case KW_ENDIF: return p.openIf < 1;
    case KW_CASE: return p.openSelect < 1;
    case KW_END: {
      if (!TokenAvailable(p, p.cursor + 1)) return false;
      const uint16_t next = KindAtIndex(p, p.cursor + 1);
      return (next == KW_IF && p.openIf < 1) || (next == KW_SELECT && p.openSelect < 1);
    }
    default: return false;
  }
}

// VXA0408 at such a word, with a note saying what it belongs to; false for
// any other statement (END IF and END SELECT are told by the END statement).
bool ReportClosesNoOpenBlock(Parser& p, uint16_t closer) {
  const std::optional<ClosedBlock> block = BlockClosedBy(closer);
  if (!block || !ClosesNoOpenBlock(p)) return false;
  if (p.errorReported) return true;
  ReportDiag(*p.sink, kVXA0408, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
  std::string note = "'" + std::string(block->closeText) + "' " + std::string(block->what) + ", and no '" +
                     std::string(block->openText) + "' is open here";
  // The other branch of a SELECT is written CASE ELSE.
  if (closer == KW_ELSE && p.openSelect > 0) note += "; in a 'select', write 'case else'";
  AddRelatedNote(*p.sink, kVXA0900, SourceRange{}, note);
  p.errorReported = 1;
  return true;
}

}  // namespace

int32_t ParseStatementAtStart(Parser& p) {
  p.errorReported = 0;
  RewriteMatch(p);
  int32_t firstIndex = p.cursor;
  Token first = CurrentToken(p);
  uint32_t offset = first.offset;
  bool checkEnd = true;
  bool returnAtOnce = false;
  int32_t node = 0;
  uint16_t k = first.kind;
  switch (k) {
    case KW_CONTINUE: case KW_EXIT: case KW_DELETE: case KW_DO: case KW_FOR: case KW_GOTO: case KW_IF:
    case KW_RETURN: case KW_SCOPE: case KW_SELECT: case KW_WHILE: case KW_WITH:
      node = ParseControlStatement(p, k, returnAtOnce);
      goto done;
    case KW_ASM:
      node = ParseAsm(p, offset);
      goto done;
    case TK_HASH:
      node = ParseHash(p, offset, returnAtOnce);
      goto done;
    default:
      break;
  }
  if (k == TK_IDENT) NoteKeywordSlip(p, first);
  if ((k == TK_INT && (first.flags & TF_LINE_START || firstIndex == 0)) || k == KW_CALL) {
    node = k == KW_CALL ? ParseError(p, kVXA0409, "CALL") : ParseError(p, kVXA0944, "");
    while (!AtLineEnd(p)) Advance(p);
    return node;
  }
  // A name and '=' start an assignment: the tests below for interface,
  // partial, spawn, test, defer and label lines all need another token
  // after the name, and read none past the one after '=', which is here.
  if (k == TK_IDENT && static_cast<size_t>(p.cursor) + 2 < p.tokenCount &&
      (*p.tokens)[static_cast<size_t>(p.cursor) + 1].kind == TK_EQ) {
    node = ParseSimpleStatement(p);
    goto done;
  }
  if ((k == KW_FUNCTION || k == KW_PROPERTY || k == KW_OPERATOR) &&
      (NextKindIs(p, TK_EQ) || NextKindIs(p, TK_FATARROW)) && !(k == KW_OPERATOR && LineHasOperatorDeclaration(p))) {
    int32_t target = AstPlain(p, N_FUNCRESULT, offset, 0);
    Advance(p);
    Advance(p);
    int32_t value = ParseExpression(p, 1);
    node = BuildAssignment(p, offset, target, TK_EQ, value, false);
    goto done;
  }
  if (k == KW_CONSTRUCTOR && NextKindIs(p, TK_LPAREN)) {
    node = ParseSimpleStatement(p);
    goto done;
  }
  if ((StartsDeclarationKind(k) && !(k == KW_TYPE && NextKindIs(p, TK_LT))) || (k == TK_IDENT && (IsInterfaceAhead(p) || IsPartialAhead(p)))) {
    node = ParseDeclarationStatement(p);
    goto done;
  }
  if (IsIntrinsicStatementKind(k)) {
    // A statement keyword written against a '.' (Color.Red) is a name with a
    // member, such as an enum named like the statement, never the statement.
    const Token next = TokenAtIndex(p, p.cursor + 1);
    const bool touchesMember = next.kind == TK_DOT && first.length > 0 && next.offset == first.offset + static_cast<uint32_t>(first.length);
    if (NextKindIs(p, TK_EQ) || touchesMember) node = ParseSimpleStatement(p);
    else node = ParseKeywordStatement(p);
    if (p.cursor > firstIndex) RecordTokenSpan(*p.tree, node, firstIndex, p.cursor - 1);
    goto done;
  }
  if (IsSpawnStatement(p)) {
    node = ParseSpawn(p);
    goto done;
  }
  if (IsTestBlockStart(p)) {
    node = ParseTestBlock(p);
    goto done;
  }
  if (IsDeferStart(p)) {
    node = ParseDefer(p, offset, checkEnd);
    goto done;
  }
  if (k == TK_DOT || k == TK_LPAREN) {
    node = ParseSimpleStatement(p);
    goto done;
  }
  if (k == KW_LET) {
    if (!NextKindIs(p, TK_LPAREN)) ParseError(p, kVXA0409, "LET");
    Advance(p);
    node = ParseSimpleStatement(p);
    if (NodeKindAt(*p.tree, node) == N_AMBIGUOUS) {
      int32_t target = DeclOfNode(*p.tree, node).a;
      uint16_t tk = NodeKindAt(*p.tree, target);
      if (tk == N_TUPLE || tk == N_PAREN) OrNodeFlags(*p.tree, target, NF_SHARED);
    }
    goto done;
  }
  if (k == TK_IDENT && IsLabelLine(p)) {
    DeclRecord d;
    d.name = static_cast<uint32_t>(first.payload);
    node = AstDecl(p, N_LABEL, offset, d);
    Advance(p);
    Advance(p);
    return node;
  }
  if (!(IsKeywordKind(k) && (NextKindIs(p, TK_LPAREN) || (k == KW_TYPE && NextKindIs(p, TK_LT)))) &&
      k != TK_INT && k != TK_FLOAT && k != TK_IDENT) {
    if (k == KW_BASE) {
      // The expression parser reports a BASE not followed by '.' or '('
      // at this same token; the statement adds no second report.
      node = ParseSimpleStatement(p);
      goto done;
    }
    if (k == KW_END) {
      Advance(p);
      node = ParseEndStatement(p, offset);
      goto done;
    }
    if (k == TK_STRING || k == TK_STAR) {
      node = ParseSimpleStatement(p);
      goto done;
    }
    if (k == TK_QUESTION) {
      node = ParseIntrinsicStatement(p);
      goto done;
    }
    if (k == KW_ERR && (NextKindIs(p, TK_EQ) || NextKindIs(p, TK_FATARROW))) {
      Advance(p);
      Advance(p);
      DeclRecord d;
      d.op = KW_ERR;
      d.a = ParseExpression(p, 1);
      node = AstDecl(p, N_INTRINSIC, offset, d);
      goto done;
    }
    // Keywords usable as names start calls and assignments like names do.
    if (!(IsKeywordKind(k) && TokenKindClass(k) == 2)) {
      if (ReportKeywordSlip(p, k)) {
        ++p.errorCount;
        node = AstPlain(p, N_ERROR, CurrentToken(p).offset, 0);
        ResyncStatement(p);
        return node;
      }
      if (ReportKeywordLabelLine(p, p.cursor)) {
        node = AstPlain(p, N_ERROR, CurrentToken(p).offset, 0);
      } else if (ReportClosesNoOpenBlock(p, k)) {
        ++p.errorCount;
        node = AstPlain(p, N_ERROR, CurrentToken(p).offset, 0);
      } else {
        node = ParseError(p, kVXA0408, "");
      }
      ResyncStatement(p);
      return node;
    }
  }
  node = ParseSimpleStatement(p);
done:
  if (returnAtOnce) return node;
  if (!checkEnd) return node;
  // A block of this statement missed its end at the "End Sub" of the
  // procedure around it (or the NEXT of a FOR): skipping the rest of the
  // line would take that away too, and report the procedure or the loop as
  // unclosed at the end of the file.
  if (p.leftBlockEnd != 0 && p.leftBlockEnd == p.cursor + 1) {
    p.leftBlockEnd = 0;
    return node;
  }
  // Most statements stop at their line's end, which both tests below would
  // find in turn and step over: told at once here.
  if (p.pendingNext <= 0 && static_cast<uint32_t>(p.cursor) < p.tokenCount &&
      (*p.tokens)[static_cast<size_t>(p.cursor)].kind == TK_EOL) {
    ++p.cursor;
    return node;
  }
  if (ExpectStatementEnd(p, node)) SkipToStatementEnd(p);
  return node;
}

}  // namespace

int32_t ParseStatement(Parser& p) {
  SkipNewlines(p);
  if (AtInputEnd(p)) return 0;
  return ParseStatementAtStart(p);
}

int32_t ParseBlockBody(Parser& p) {
  uint32_t offset = CurrentToken(p).offset;
  int32_t blockStart = p.cursor;
  (void)blockStart;
  ScratchList statementsScratch;
  std::vector<int32_t>& statements = statementsScratch.list;
  while (p.pendingNext < 1) {
    SkipNewlines(p);
    // AtBlockEnd makes AtInputEnd's tests first; past them the statement
    // needs them no more.
    if (AtBlockEnd(p) && !ClosesNoOpenBlock(p)) break;
    int32_t before = p.cursor;
    int32_t s = ParseStatementAtStart(p);
    if (s) statements.push_back(s);
    if (p.cursor == before) Advance(p);
  }
  return AstList(p, N_BLOCK, offset, 0, statements);
}

void ExpectBlockEnd(Parser& p, uint16_t keyword, uint32_t openOffset) {
  if (keyword == KW_IF && Accept(p, KW_ENDIF)) return;
  if (CurrentKind(p) != KW_END || AtForeignEnd(p, keyword)) {
    // The block's keyword in capitals, as the other block ends name it
    // ("expected 'end SELECT'", like 'end INTERFACE' and 'end ENUM').
    const std::string spelling(TokenKindSpelling(keyword));
    ParseError(p, kVXA0405, spelling);
    if (openOffset != 0) AddRelatedNote(*p.sink, kVXA0905, SpanAt(static_cast<int32_t>(openOffset)), spelling);
    KeepBlockEndForEnclosing(p);
    return;
  }
  Advance(p);
  if (CurrentKind(p) == keyword) Advance(p);
}

namespace {

// Reserves the tree's item pool from the size of the unit's text, so it is
// not copied while it grows; it is filled front to back once, and huge
// pages save most of the page faults of its first touch. The record lists
// grow by blocks that never move, so a reserve would save them no copy, and
// the blocks it takes ahead are not free: at 100,000 lines the text's
// estimate left about 24 MB of them unused, 5 to 6 MB of that resident
// through the whole front end.
void ReserveTreeFor(Parser& p, uint32_t firstOffset) {
  if (!p.sources || firstOffset == 0) return;
  SourceLocation loc = ResolveLine(*p.sources, static_cast<int32_t>(firstOffset));
  const SourceFile* f = SourceFileAt(*p.sources, loc.file);
  if (!f) return;
  const size_t bytes = static_cast<size_t>(f->length());
  std::vector<int32_t>& items = p.tree->items;
  const size_t want = bytes / 6 + 512;
  if (items.capacity() >= want) return;
  items.reserve(want);
  vx::AdviseHugePages(items.data() + items.size(), (items.capacity() - items.size()) * sizeof(int32_t));
}

}  // namespace

int32_t ParseFile(Parser& p) {
  // The unit's literals are read from the payload table its tokens use.
  if (!p.tree->payloads) p.tree->payloads = p.payloads;
  uint32_t offset = CurrentToken(p).offset;
  ReserveTreeFor(p, offset);
  std::vector<int32_t> statements;
  // An error the parser shows refuses its line: what the later passes make
  // of the rest of that line is not shown after it.
  const bool refusing = p.sink && p.sink->refuseErrorLines;
  if (p.sink) p.sink->refuseErrorLines = true;
  for (;;) {
    if (CurrentKind(p) == TK_EOL) {
      Advance(p);
      continue;
    }
    if (AtInputEnd(p)) break;
    int32_t before = p.cursor;
    if (p.topLevelLine && before > 0 && TokenAtIndex(p, before - 1).kind == TK_EOL)
      p.topLevelLine(p.topLevelContext, before);
    int32_t s = ParseStatementAtStart(p);
    if (s) statements.push_back(s);
    if (p.cursor == before) Advance(p);
  }
  // A line that read as a misspelt FOR head and that no NEXT came to
  // report is told now, where it stands.
  for (const KeywordSlip& slip : p.keywordSlips) {
    if (!slip.held) continue;
    ReportDiag(*p.sink, kVXA0408, SpanAt(static_cast<int32_t>(slip.offset)));
    if (p.sources) AddRelatedNote(*p.sink, kVXA0900, SourceRange{}, SlipNote(p, slip, "for"));
  }
  p.keywordSlips.clear();
  if (p.sink) p.sink->refuseErrorLines = refusing;
  MergePartialTypes(p, statements);
  statements.insert(statements.end(), p.extraTopLevel.begin(), p.extraTopLevel.end());
  if (p.keywords && p.sources) {
    // The prelude is parsed into the same tree by a parser of its own over
    // the complete token list of "<builtin>". Its text never changes, so it
    // is put together once per process rather than once per unit.
    static const std::string kPrelude = RuntimePrelude();
    int32_t file = AddSourceText(*p.sources, "<builtin>", kPrelude);
    TokenList list;
    LexFile(*p.sources, file, *p.interner, *p.keywords, *p.sink, list, false, true, -1);
    Parser prelude;
    InitParser(prelude);
    prelude.tokens = &list.tokens;
    prelude.payloads = &list.payloads;
    prelude.tree = p.tree;
    prelude.sources = p.sources;
    prelude.interner = p.interner;
    prelude.sink = p.sink;
    prelude.defaultConvention = p.defaultConvention;
    for (int32_t n = 0; n < 10000;) {
      if (CurrentKind(prelude) == TK_EOL) {
        Advance(prelude);
        continue;
      }
      if (AtInputEnd(prelude)) break;
      int32_t before = prelude.cursor;
      int32_t s = ParseStatementAtStart(prelude);
      ++n;
      if (s) statements.push_back(s);
      if (prelude.cursor == before) Advance(prelude);
    }
    for (int32_t name : prelude.procNames) AddProcName(p, name);
    FreeParser(prelude);
  }
  return AstList(p, N_MODULE, offset, 0, statements);
}

}  // namespace vexa
