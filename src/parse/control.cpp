// Control-flow statements: IF, SELECT CASE, FOR, FOR EACH and NEXT, DO,
// WHILE, WITH, SCOPE, RETURN, EXIT, CONTINUE, GOTO and DELETE.
#include <initializer_list>
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/parse/parser.h"
#include "src/parse/scratch.h"

namespace vexa {

namespace {

int32_t RunOf(Parser& p, const std::vector<int32_t>& items, DeclRecord& d) {
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(items.size());
  p.tree->items.insert(p.tree->items.end(), items.begin(), items.end());
  return d.start;
}

// The same for a run written out at the call, which then makes no vector.
int32_t RunOf(Parser& p, std::initializer_list<int32_t> items, DeclRecord& d) {
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(items.size());
  p.tree->items.insert(p.tree->items.end(), items.begin(), items.end());
  return d.start;
}

bool EndedAtSeparator(Parser& p) {
  if (p.cursor == 0) return false;
  Token before = TokenAtIndex(p, p.cursor - 1);
  return before.kind == TK_EOL && (before.flags & TF_COLON);
}

bool SingleLineStopHere(Parser& p) {
  uint16_t k = CurrentKind(p);
  return k == KW_ELSE || k == KW_ENDIF || (k == KW_END && NextKindIs(p, KW_IF));
}

// The statements of one part of a single-line IF.
int32_t SingleLinePart(Parser& p) {
  uint32_t offset = CurrentToken(p).offset;
  std::vector<int32_t> statements;
  uint8_t saved = p.singleLineIf;
  p.singleLineIf = 1;
  for (int32_t n = 0; n < 10000; ++n) {
    if (SingleLineStopHere(p) || AtInputEnd(p)) break;
    int32_t s = ParseStatement(p);
    if (s == 0) break;
    statements.push_back(s);
    if (!EndedAtSeparator(p)) break;
  }
  p.singleLineIf = saved;
  return AstList(p, N_BLOCK, offset, 0, statements);
}

// Whether the first statement of `block` is an IF of the block form.
bool OpensIfBlock(Parser& p, int32_t block) {
  const ListHeader h = ListOfNode(*p.tree, block);
  if (h.count < 1) return false;
  const int32_t first = ItemAt(*p.tree, h.start);
  return NodeKindAt(*p.tree, first) == N_IF && !(NodeFlagsAt(*p.tree, first) & NF_SINGLE_LINE);
}

// The block form after its first THEN: the first body, the ELSEIF
// branches, the ELSE and the END IF of the IF at ifOffset. `offset` is
// where this IF node stands: the IF, or an ELSEIF read as a nested IF.
int32_t ParseBlockIf(Parser& p, uint32_t offset, uint32_t ifOffset, int32_t cond) {
  DeclRecord d;
  ScratchList branchesScratch;
  std::vector<int32_t>& branches = branchesScratch.list;
  DeclRecord br;
  br.a = cond;
  br.b = ParseNestedBlock(p);
  branches.push_back(AstDecl(p, N_IF_BRANCH, offset, br));
  while (CurrentKind(p) == KW_ELSEIF) {
    // A match in the condition is rewritten with the line that holds its
    // subject before the ELSEIF. That line must run only when the branches
    // above were not taken, so the ELSEIF is read as ELSE with the line
    // and an IF in it, which takes the rest of the chain and the END IF.
    RewriteMatch(p);
    if (CurrentKind(p) != KW_ELSEIF) {
      std::vector<int32_t> statements;
      const uint32_t elseOffset = CurrentToken(p).offset;
      while (CurrentKind(p) != KW_ELSEIF && !AtInputEnd(p)) {
        const int32_t s = ParseStatement(p);
        if (s == 0) break;
        statements.push_back(s);
      }
      if (CurrentKind(p) == KW_ELSEIF) {
        if (p.statementDepth >= kMaxStatementDepth) {
          ReportNestingLimit(p, "statements nested more than 1024 deep");
        } else {
          const Token e = CurrentToken(p);
          Advance(p);
          const int32_t c = ParseExpression(p, 1);
          Accept(p, KW_THEN);
          ++p.statementDepth;
          statements.push_back(ParseBlockIf(p, e.offset, ifOffset, c));
          --p.statementDepth;
        }
      }
      d.c = AstList(p, N_BLOCK, elseOffset, 0, statements);
      d.b = AstList(p, N_BLOCK, offset, 0, branches);
      return AstDecl(p, N_IF, offset, d);
    }
    Token e = CurrentToken(p);
    Advance(p);
    DeclRecord b2;
    b2.a = ParseExpression(p, 1);
    Accept(p, KW_THEN);
    b2.b = ParseNestedBlock(p);
    branches.push_back(AstDecl(p, N_IF_BRANCH, e.offset, b2));
  }
  uint32_t elseIf = 0;
  if (CurrentKind(p) == KW_ELSE) {
    const Token elseTok = CurrentToken(p);
    Advance(p);
    const bool ifFollows = CurrentKind(p) == KW_IF;
    d.c = ParseNestedBlock(p);
    if (ifFollows && OpensIfBlock(p, d.c)) elseIf = elseTok.offset;
  }
  const int32_t errorsBefore = ErrorCount(*p.sink);
  ExpectBlockEnd(p, KW_IF, ifOffset);
  // ELSE IF written as two words opens an IF of its own inside the ELSE,
  // which takes the END IF meant for this one: the report of this IF left
  // unclosed says where, and how to go on with this one.
  if (elseIf != 0 && ErrorCount(*p.sink) > errorsBefore && p.sources) {
    const int32_t line = ResolveLine(*p.sources, static_cast<int32_t>(elseIf)).line;
    AddRelatedNote(*p.sink, kVXA0900, SourceRange{},
                   "'else if' on line " + std::to_string(line) +
                       " opens an 'if' block of its own inside the 'else'; to go on with this 'if', write 'elseif'");
  }
  d.b = AstList(p, N_BLOCK, offset, 0, branches);
  return AstDecl(p, N_IF, offset, d);
}

int32_t ParseIf(Parser& p, bool& returnAtOnce) {
  Token ifTok = CurrentToken(p);
  Advance(p);
  int32_t cond = ParseExpression(p, 1);
  Accept(p, KW_THEN);
  DeclRecord d;
  ScratchList branchesScratch;
  std::vector<int32_t>& branches = branchesScratch.list;
  if (CurrentKind(p) == TK_EOL || AtInputEnd(p)) return ParseBlockIf(p, ifTok.offset, ifTok.offset, cond);
  // The single-line form recurses for an IF inside its parts; that shares
  // the statement nesting limit.
  if (p.statementDepth >= kMaxStatementDepth) {
    ReportNestingLimit(p, "statements nested more than 1024 deep");
    returnAtOnce = true;
    return AstDecl(p, N_IF, ifTok.offset, d);
  }
  ++p.statementDepth;
  DeclRecord br;
  br.a = cond;
  if (CurrentKind(p) != KW_ELSE) br.b = SingleLinePart(p);
  else br.b = AstList(p, N_BLOCK, CurrentToken(p).offset, 0, {});
  branches.push_back(AstDecl(p, N_IF_BRANCH, ifTok.offset, br));
  if (CurrentKind(p) == KW_ELSE) {
    Token before = TokenAtIndex(p, p.cursor - 1);
    if (before.kind != TK_EOL || (before.flags & TF_COLON)) {
      Advance(p);
      d.c = SingleLinePart(p);
    }
  }
  --p.statementDepth;
  // An END IF closes the single-line form only on its own line: on a later
  // line it belongs to an enclosing block IF.
  const Token last = TokenAtIndex(p, p.cursor - 1);
  const bool sameLine = last.kind != TK_EOL || (last.flags & TF_COLON);
  if (sameLine && CurrentKind(p) == KW_ENDIF) Advance(p);
  else if (sameLine && CurrentKind(p) == KW_END && NextKindIs(p, KW_IF)) {
    Advance(p);
    Advance(p);
  }
  d.b = AstList(p, N_BLOCK, ifTok.offset, 0, branches);
  int32_t node = AstDecl(p, N_IF, ifTok.offset, d);
  OrNodeFlags(*p.tree, node, NF_SINGLE_LINE);
  // The statement parsers of the parts already consumed their line ends.
  returnAtOnce = true;
  return node;
}

int32_t ParseSelect(Parser& p) {
  Token sel = CurrentToken(p);
  Advance(p);
  if (IsSelectChannel(p)) return ParseSelectChannel(p, sel);
  Accept(p, KW_CASE);
  DeclRecord d;
  if (Accept(p, KW_AS) && Accept(p, KW_CONST)) d.op = KW_CONST;
  d.a = ParseExpression(p, 1);
  std::vector<int32_t> cases;
  bool any = false;
  for (;;) {
    SkipNewlines(p);
    if (CurrentKind(p) != KW_CASE || AtInputEnd(p)) break;
    Token caseTok = CurrentToken(p);
    Advance(p);
    any = true;
    if (CurrentKind(p) == KW_ELSE) {
      Advance(p);
      if (d.c) ReportDiag(*p.sink, kVXA0956, SpanAt(static_cast<int32_t>(caseTok.offset)));
      d.c = ParseNestedBlock(p);
      continue;
    }
    std::vector<int32_t> items;
    do {
      Token itemTok = CurrentToken(p);
      if (itemTok.kind == KW_IS) {
        Advance(p);
        DeclRecord r;
        uint16_t op = CurrentKind(p);
        if (!IsComparisonKind(op)) ParseError(p, kVXA0401, "a relational operator");
        if (d.op == KW_CONST) ReportDiag(*p.sink, kVXA0419, SpanAt(static_cast<int32_t>(itemTok.offset)));
        Advance(p);
        r.op = op;
        r.a = ParseExpression(p, 1);
        items.push_back(AstDecl(p, N_CASE_RANGE, itemTok.offset, r));
        continue;
      }
      int32_t low = ParseExpression(p, 1);
      if (Accept(p, KW_TO)) {
        DeclRecord r;
        r.a = low;
        r.b = ParseExpression(p, 1);
        items.push_back(AstDecl(p, N_CASE_RANGE, itemTok.offset, r));
      } else {
        items.push_back(low);
      }
    } while (Accept(p, TK_COMMA));
    DeclRecord c;
    RunOf(p, items, c);
    c.b = ParseNestedBlock(p);
    cases.push_back(AstDecl(p, N_CASE, caseTok.offset, c));
  }
  if (!any) ReportDiag(*p.sink, kVXA0418, SpanAt(static_cast<int32_t>(sel.offset)));
  ExpectBlockEnd(p, KW_SELECT, sel.offset);
  d.b = AstList(p, N_BLOCK, sel.offset, 0, cases);
  return AstDecl(p, N_SELECT, sel.offset, d);
}

// Where loop `node` closes: the last token read, on its NEXT or LOOP line,
// which the code of the step or of the closing test is put on, so a
// debugger stepping through the loop stops there. The loop's node is made
// after its body's, so the pairs come in ascending node order.
void RecordLoopEnd(Parser& p, int32_t node) {
  if (p.cursor < 1) return;
  p.tree->loopEndPairs.insert(p.tree->loopEndPairs.end(),
                              {node, static_cast<int32_t>(TokenAtIndex(p, p.cursor - 1).offset)});
}

// A NEXT that names another variable than the counter of the loop it
// closes: no loop open counts that one, and the loop used to close all the
// same, as if the name were right.
// A number or other word there names no counter at all, and used to be
// skipped as if the line ended at NEXT.
void CheckNextNamesCounter(Parser& p, uint32_t counter) {
  const Token name = CurrentToken(p);
  if (name.kind != TK_IDENT && name.kind != TK_EOL && name.kind != TK_COMMA && name.kind != TK_COLON &&
      !AtInputEnd(p)) {
    ParseError(p, kVXA0406, "");
    return;
  }
  if (counter == 0 || name.kind != TK_IDENT || static_cast<uint32_t>(name.payload) == counter) return;
  const uint32_t written = WrittenSpellingId(p, name);
  ParseError(p, kVXA0421, NameText(p, written != 0 ? written : static_cast<uint32_t>(name.payload)));
}

void ParseNextClause(Parser& p, uint32_t forOffset, bool isForEach, uint32_t counter = 0) {
  if (p.pendingNext > 0) {
    // The comma that closed the inner loop, then the counter it names.
    --p.pendingNext;
    if (isForEach) ParseError(p, kVXA0819, "");
    if (Accept(p, TK_COMMA)) {
      const bool named = CurrentKind(p) == TK_IDENT;
      CheckNextNamesCounter(p, counter);
      if (named) Advance(p);
    }
  } else {
    if (!Accept(p, KW_NEXT)) {
      ParseError(p, kVXA0401, "next");
      if (forOffset) AddRelatedNote(*p.sink, kVXA0905, SpanAt(static_cast<int32_t>(forOffset)), "for");
      KeepBlockEndForEnclosing(p);
      return;
    }
    if (isForEach && CurrentKind(p) == TK_IDENT) ParseError(p, kVXA0819, "");
    else if (!isForEach) CheckNextNamesCounter(p, counter);
  }
  int32_t depth = 0;
  while (!AtLineEnd(p)) {
    uint16_t k = CurrentKind(p);
    if (k == TK_LPAREN) ++depth;
    else if (k == TK_RPAREN) --depth;
    else if (k == TK_COMMA && depth == 0) {
      if (p.openFor < 1) {
        Token name = TokenAtIndex(p, p.cursor + 1);
        ParseError(p, kVXA0421, name.kind == TK_IDENT ? NameText(p, static_cast<uint32_t>(name.payload)) : "");
        while (!AtLineEnd(p)) Advance(p);
      } else {
        ++p.pendingNext;
      }
      return;
    }
    Advance(p);
  }
}

// The words of the builtin types, which a FOR counter's type may be.
bool IsBuiltinTypeWord(uint16_t kind) {
  switch (kind) {
    case KW_BYTE: case KW_UBYTE: case KW_SHORT: case KW_USHORT: case KW_INTEGER: case KW_UINTEGER: case KW_LONG:
    case KW_ULONG: case KW_LONGINT: case KW_ULONGINT: case KW_SINGLE: case KW_DOUBLE: case KW_BOOLEAN:
    case KW_STRING: case KW_ZSTRING: case KW_WSTRING: case KW_USTRING:
      return true;
    default:
      return false;
  }
}

int32_t ParseFor(Parser& p) {
  Token forTok = CurrentToken(p);
  Advance(p);
  Token t = CurrentToken(p);
  bool each = t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), "each") && !NextKindIs(p, TK_EQ) &&
              !NextKindIs(p, KW_AS);
  DeclRecord d;
  if (each) {
    Advance(p);
    if (Accept(p, KW_BYREF)) d.op = KW_BYREF;
    std::vector<uint32_t> names;
    bool nameList = false;
    if (CurrentKind(p) != TK_LPAREN) {
      d.a = ParseExpression(p, 17);
    } else {
      if (d.op == KW_BYREF) return ParseError(p, kVXA0411, "");
      Advance(p);
      do {
        Token n = CurrentToken(p);
        if (n.kind != TK_IDENT) return ParseError(p, kVXA0406, "");
        names.push_back(static_cast<uint32_t>(n.payload));
        Advance(p);
      } while (Accept(p, TK_COMMA));
      Expect(p, TK_RPAREN, ")");
      if (names.size() < 2) return ParseError(p, kVXA0412, "");
      nameList = true;
      ++p.forEachCounter;
      std::string gen = "$fe" + std::to_string(p.forEachCounter);
      d.a = AstIdentNamed(p, static_cast<uint32_t>(InternName(*p.interner, gen)), forTok.offset, 0, 0);
    }
    if (CurrentKind(p) == KW_AS) {
      if (nameList) return ParseError(p, kVXA0410, "");
      Advance(p);
      d.c = ParseTypeSpec(p);
    }
    Token in = CurrentToken(p);
    if (in.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(in.payload), "in")) Advance(p);
    RunOf(p, {ParseExpression(p, 1)}, d);
    ++p.openFor;
    d.b = ParseNestedBlock(p);
    --p.openFor;
    if (nameList) {
      // The element is unpacked into the names at the top of the body.
      std::vector<int32_t> unpack;
      for (size_t i = 0; i < names.size(); ++i) {
        DeclRecord item;
        item.name = names[i];
        uint32_t field = static_cast<uint32_t>(InternName(*p.interner, "_" + std::to_string(i + 1)));
        int32_t tmp = AstIdentNamed(p, IdentOfNode(*p.tree, d.a).name, forTok.offset, 0, 0);
        item.b = AstMember(p, TK_DOT, forTok.offset, tmp, AstIdentNamed(p, field, forTok.offset, 0, 0));
        unpack.push_back(AstDecl(p, N_VAR_ITEM, forTok.offset, item));
      }
      DeclRecord var;
      var.op = KW_VAR;
      RunOf(p, unpack, var);
      std::vector<int32_t> body{AstDecl(p, N_VAR, forTok.offset, var)};
      ListHeader h = ListOfNode(*p.tree, d.b);
      for (int32_t i = 0; i < h.count; ++i) body.push_back(ItemAt(*p.tree, h.start + i));
      d.b = AstList(p, N_BLOCK, NodeOffsetAt(*p.tree, d.b), 0, body);
    }
    ParseNextClause(p, forTok.offset, true);
    int32_t node = AstDecl(p, N_FOREACH, forTok.offset, d);
    RecordLoopEnd(p, node);
    if (nameList) OrNodeFlags(*p.tree, node, NF_UNION);
    return node;
  }
  d.a = ParseExpression(p, 17);
  if (Accept(p, KW_AS)) d.c = ParseTypeSpec(p);
  else if (IsBuiltinTypeWord(CurrentKind(p))) {
    // 'for i integer = ...': the AS left out is told, and the type is
    // still the counter's, so its uses are no undeclared names.
    ParseError(p, kVXA0401, "as");
    d.c = ParseTypeSpec(p);
  }
  int32_t start = 0, end = 0, step = 0;
  if (Accept(p, TK_EQ) || Accept(p, TK_FATARROW)) {
    start = ParseExpression(p, 1);
  } else if (AtColonEquals(p)) {
    // 'for i := 1 to 3': told once, and the loop read on as with '='.
    ParseError(p, kVXA0401, "=");
    Advance(p);
    Advance(p);
    start = ParseExpression(p, 1);
  }
  if (Expect(p, KW_TO, "to")) end = ParseExpression(p, 1);
  if (Accept(p, KW_STEP)) step = ParseExpression(p, 1);
  // What a refused head leaves on its line is none of the body's
  // statements.
  if (p.errorReported && !AtLineEnd(p)) SkipToStatementEnd(p);
  RunOf(p, {start, end, step}, d);
  ++p.openFor;
  d.b = ParseNestedBlock(p);
  --p.openFor;
  if (d.b) p.tree->nodes[static_cast<size_t>(d.b)].offset = CurrentToken(p).offset;
  const uint32_t counter = NodeKindAt(*p.tree, d.a) == N_IDENT ? IdentOfNode(*p.tree, d.a).name : 0;
  ParseNextClause(p, forTok.offset, false, counter);
  const int32_t node = AstDecl(p, N_FOR, forTok.offset, d);
  RecordLoopEnd(p, node);
  return node;
}

int32_t ParseDo(Parser& p) {
  Token doTok = CurrentToken(p);
  Advance(p);
  DeclRecord d;
  bool preUntil = false;
  if (Accept(p, KW_WHILE)) d.a = ParseExpression(p, 1);
  else if (Accept(p, KW_UNTIL)) {
    preUntil = true;
    d.a = ParseExpression(p, 1);
  }
  ++p.openDo;
  d.b = ParseNestedBlock(p);
  --p.openDo;
  uint16_t flags = 0;
  bool postUntil = false;
  bool post = false;
  if (Accept(p, KW_LOOP)) {
    if (Accept(p, KW_WHILE)) {
      d.c = ParseExpression(p, 1);
      post = true;
    } else if (Accept(p, KW_UNTIL)) {
      d.c = ParseExpression(p, 1);
      post = postUntil = true;
    }
  } else {
    // A missing LOOP, named as it is written ("end loop" is no block end
    // of the language); the note says where the DO stands, as NEXT's does.
    ParseError(p, kVXA0401, "loop");
    AddRelatedNote(*p.sink, kVXA0905, SpanAt(static_cast<int32_t>(doTok.offset)), "do");
    KeepBlockEndForEnclosing(p);
  }
  // With one condition 0x80 says it is an UNTIL and 0x100 that it follows
  // LOOP. With both, 0x80 belongs to the LOOP condition and 0x0002 to the DO
  // one, so the four combinations stay distinct.
  if (post) flags |= NF_POST;
  if (post && d.a) {
    if (postUntil) flags |= NF_UNTIL;
    if (preUntil) flags |= NF_DO_PRE_UNTIL;
  } else if (preUntil || postUntil) {
    flags |= NF_UNTIL;
  }
  int32_t node = AstDecl(p, N_DO, doTok.offset, d);
  OrNodeFlags(*p.tree, node, flags);
  RecordLoopEnd(p, node);
  return node;
}

int32_t ParseExitContinue(Parser& p, uint16_t kind) {
  Token tok = CurrentToken(p);
  const int32_t at = p.cursor;
  Advance(p);
  DeclRecord d;
  uint16_t noLoop = 0;
  for (;;) {
    uint16_t k = CurrentKind(p);
    bool loopWord = k == KW_FOR || k == KW_DO || k == KW_WHILE || k == KW_SELECT || k == KW_SUB ||
                    k == KW_FUNCTION || k == KW_OPERATOR || k == KW_PROPERTY || k == KW_SCOPE ||
                    k == KW_CONSTRUCTOR || k == KW_DESTRUCTOR || k == KW_ANY;
    if (!loopWord) break;
    if (d.op == 0) d.op = k;
    const bool continues = k == KW_FOR || k == KW_DO || k == KW_WHILE;
    if (noLoop == 0 && (kind == KW_CONTINUE ? !continues : k == KW_ANY)) noLoop = k;
    ++d.declFlags;
    Advance(p);
    if (!Accept(p, TK_COMMA)) break;
  }
  // CONTINUE goes on with the next turn of a loop: CONTINUE SELECT, SUB or
  // SCOPE names a block that has no turns, and EXIT ANY or CONTINUE ANY no
  // block at all. Those are the writer's slips, told here rather than left
  // for the lowering to meet.
  if (noLoop != 0 && !p.errorReported) {
    const bool exit = kind == KW_EXIT;
    ReportDiag(*p.sink, kVXA0409, SpanAt(static_cast<int32_t>(tok.offset)),
               std::string(exit ? "EXIT " : "CONTINUE ") + AsciiUpper(std::string(TokenKindSpelling(noLoop))));
    p.errorReported = 1;
    ++p.errorCount;
    const char* note = exit ? "EXIT names the block it leaves: EXIT FOR, DO, WHILE, SELECT, SUB or FUNCTION"
                       : noLoop == KW_SELECT
                           ? "CONTINUE names the loop it goes on with (CONTINUE FOR, CONTINUE DO or CONTINUE WHILE); "
                             "EXIT SELECT leaves the SELECT"
                           : "CONTINUE names the loop it goes on with: CONTINUE FOR, CONTINUE DO or CONTINUE WHILE";
    AddRelatedNote(*p.sink, kVXA0900, SourceRange{}, note);
  }
  // A line "Exit:" was meant as a label; a bare EXIT or CONTINUE names
  // nothing to leave or go on with.
  if (d.op == 0 && !ReportKeywordLabelLine(p, at)) {
    const bool exit = kind == KW_EXIT;
    std::string written = exit ? "exit" : "continue";
    if (p.sources) written = DeclaredSpelling(*p.sources, written, static_cast<int32_t>(tok.offset));
    // EXIT leaves any of these; CONTINUE goes on with the first three.
    static constexpr const char* kBlocks[] = {"For", "Do", "While", "Select", "Sub", "Function"};
    const size_t count = exit ? 6 : 3;
    // The block words follow the letter case the keyword was written in.
    const bool upper = AsciiUpper(written) == written, lower = AsciiLower(written) == written;
    std::string forms;
    for (size_t i = 0; i < count; ++i) {
      const std::string block = upper ? AsciiUpper(kBlocks[i]) : lower ? AsciiLower(kBlocks[i]) : kBlocks[i];
      forms += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + written + " " + block;
    }
    if (!p.errorReported) {
      ReportDiag(*p.sink, kVXA1322, SpanAt(static_cast<int32_t>(tok.offset)), written, forms);
      p.errorReported = 1;
    }
    ++p.errorCount;
  }
  int32_t node = AstDecl(p, kind == KW_EXIT ? N_EXIT : N_CONTINUE, tok.offset, d);
  if (ExpectStatementEnd(p, node)) SkipToStatementEnd(p);
  return node;
}

}  // namespace

int32_t ParseControlStatement(Parser& p, uint16_t kind, bool& returnAtOnce) {
  Token tok = CurrentToken(p);
  DeclRecord d;
  switch (kind) {
    case KW_IF: {
      ++p.openIf;
      const int32_t node = ParseIf(p, returnAtOnce);
      --p.openIf;
      return node;
    }
    case KW_SELECT: {
      ++p.openSelect;
      const int32_t node = ParseSelect(p);
      --p.openSelect;
      return node;
    }
    case KW_FOR:
      return ParseFor(p);
    case KW_DO:
      return ParseDo(p);
    case KW_EXIT:
    case KW_CONTINUE:
      returnAtOnce = true;
      return ParseExitContinue(p, kind);
    case KW_WHILE: {
      Advance(p);
      d.a = ParseExpression(p, 1);
      ++p.openWhile;
      d.b = ParseNestedBlock(p);
      --p.openWhile;
      if (!Accept(p, KW_WEND)) ExpectBlockEnd(p, KW_WHILE, tok.offset);
      return AstDecl(p, N_WHILE, tok.offset, d);
    }
    case KW_WITH: {
      Advance(p);
      d.a = ParseExpression(p, 1);
      d.b = ParseNestedBlock(p);
      ExpectBlockEnd(p, KW_WITH, tok.offset);
      return AstDecl(p, N_WITH, tok.offset, d);
    }
    case KW_SCOPE: {
      Advance(p);
      d.b = ParseNestedBlock(p);
      ExpectBlockEnd(p, KW_SCOPE, tok.offset);
      return AstDecl(p, N_SCOPE, tok.offset, d);
    }
    case KW_RETURN: {
      Advance(p);
      if (!AtLineEnd(p) && !(p.singleLineIf && CurrentKind(p) == KW_ELSE)) d.a = ParseExpression(p, 1);
      return AstDecl(p, N_RETURN, tok.offset, d);
    }
    case KW_GOTO: {
      Advance(p);
      Token t = CurrentToken(p);
      if (t.kind == TK_IDENT) {
        d.name = static_cast<uint32_t>(t.payload);
        Advance(p);
      } else if (ReportKeywordAsLabel(p)) {
        Advance(p);
      } else if (t.kind == TK_INT) {
        // No line can carry a number, so none can be jumped to; the
        // number's payload is no name either, and the later passes would
        // look for a label of whatever name has that id.
        ParseError(p, kVXA0944, "");
        Advance(p);
      } else {
        // A GOTO that names no label jumps nowhere: say so here, where the
        // name is missing, rather than leave a jump no later pass can build.
        ParseError(p, kVXA0406, "");
      }
      return AstDecl(p, N_GOTO, tok.offset, d);
    }
    case KW_DELETE: {
      Advance(p);
      if (Accept(p, TK_LBRACKET)) {
        Expect(p, TK_RBRACKET, "]");
        d.declFlags = kDeleteArray;
      }
      d.a = ParseExpression(p, 1);
      return AstDecl(p, N_DELETE_STMT, tok.offset, d);
    }
    default:
      return ParseError(p, kVXA0408, "");
  }
}

}  // namespace vexa
