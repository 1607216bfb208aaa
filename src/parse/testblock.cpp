// Test blocks: test "name" ... end test at the top level of a file. A
// normal build parses and drops them; a test build turns each into a
// private procedure and a call that registers it with std.testing.
#include <cstdio>
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

bool IsIdentText(Parser& p, int32_t i, const char* text) {
  Token t = TokenAtIndex(p, i);
  return t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), text);
}

// The depth check comes first so that END followed by an identifier spelled test closes something
// only while a test block is open.
bool AtEndTest(Parser& p) {
  return p.testDepth > 0 && CurrentKind(p) == KW_END && IsIdentText(p, p.cursor + 1, "test");
}

// Consumes the closer as two tokens, END and test. On a mismatch it steps over neither itself and
// adds a note at t, the offset where the block opened.
void ExpectEndTest(Parser& p, uint32_t t) {
  if (AtEndTest(p)) {
    Advance(p);
    Advance(p);
    return;
  }
  ParseError(p, kVXA0405, "test");
  AddRelatedNote(*p.sink, kVXA0905, SpanAt(static_cast<int32_t>(t)), "test");
}

// Returns 0 for a token that is not a string, for a payload or text range out of bounds, and also
// for an empty literal, because textLength must be above zero. ParseTestBlock therefore gives test
// "" the same diagnostic as a title it cannot read.
uint32_t StringTextId(Parser& p, const Token& tok) {
  if (tok.kind != TK_STRING || !p.payloads || tok.payload < 0 ||
      tok.payload >= static_cast<int32_t>(p.payloads->size()))
    return 0;
  const TokenPayload& pl = (*p.payloads)[static_cast<size_t>(tok.payload)];
  const SourceFile* f = p.sources ? SourceFileAt(*p.sources, pl.textFile) : nullptr;
  if (!f || pl.textOffset < 0 || pl.textLength <= 0 || pl.textOffset + pl.textLength > f->length()) return 0;
  return static_cast<uint32_t>(InternBytes(*p.interner, f->text.data() + pl.textOffset, pl.textLength));
}

}  // namespace

// Only test, a string and a line end together open a block. The last check leaves the line as
// ordinary code when test is the name of a known procedure, so a call such as test "abc" still
// parses as a call.
bool IsTestBlockStart(Parser& p) {
  if (!IsIdentText(p, p.cursor, "test")) return false;
  if (!TokenAvailable(p, p.cursor + 2)) return false;
  if (KindAtIndex(p, p.cursor + 1) != TK_STRING) return false;
  uint16_t after = KindAtIndex(p, p.cursor + 2);
  if (after != TK_EOL && after != TK_EOF) return false;
  return !IsProcName(p, CurrentToken(p).payload);
}

int32_t ParseTestBlock(Parser& p) {
  Token testTok = CurrentToken(p);
  uint32_t t = testTok.offset;
  int32_t s = p.cursor;
  Advance(p);
  Token name = CurrentToken(p);
  const uint32_t title = StringTextId(p, name);
  bool generate = true;
  if (title == 0) {
    ReportDiag(*p.sink, kVXA1202, SpanAt(static_cast<int32_t>(name.offset)));
    generate = false;
  }
  Advance(p);
  // Computed before the depths below are raised, so it describes the enclosing context. testDepth
  // is tried first because an open test also raises procDepth; a nested test would otherwise be
  // reported as inside a procedure.
  const char* where = p.testDepth >= 1 ? "another test" : p.procDepth >= 1 ? "a procedure"
                      : p.bodyDepth >= 1 ? "a type" : p.namespaceDepth >= 1 ? "a namespace" : nullptr;
  if (where) {
    ReportDiag(*p.sink, kVXA1200, SpanAt(static_cast<int32_t>(t)), where);
    generate = false;
  }
  // Marks the length of extraTopLevel before the body is parsed. If no test is generated, the
  // resize at the end drops whatever the body hoisted after this point.
  size_t hoisted = p.extraTopLevel.size();
  Preprocessor* pp = p.tokenSource ? p.tokenSource->pp : nullptr;
  ++p.testDepth;
  ++p.procDepth;
  uint8_t statics = p.staticsSwitch;
  p.staticsSwitch = 0;
  if (pp) PpPushDeclScope(pp);
  int32_t body = ParseNestedBlock(p);
  --p.procDepth;
  p.staticsSwitch = statics;
  if (pp) PpPopDeclScope(pp);
  // Must run before testDepth drops, since AtEndTest refuses to match at depth zero.
  ExpectEndTest(p, t);
  --p.testDepth;
  if (p.declSpans && body != 0 && p.cursor > s) p.tree->declSpans.insert(p.tree->declSpans.end(), {body, s, p.cursor});
  if (generate && p.testsBuilt) {
    if (!UnitImportsModule(p, "std.testing")) {
      ReportDiag(*p.sink, kVXA1201, SpanAt(static_cast<int32_t>(t)));
    } else {
      SourceLocation loc = ResolveLocation(*p.sources, static_cast<int32_t>(t));
      const SourceFile* f = SourceFileAt(*p.sources, loc.file);
      char hex[16];
      std::snprintf(hex, sizeof hex, "%x", f ? SourceFileHash(*f) : 0u);
      // With a file hash of 0x1a2b and a counter of 3 the name is __vxa_test_1a2b_3. The counter
      // moves on with each use, keeping names within one parser distinct.
      std::string procName = "__vxa_test_" + std::string(hex) + "_" + std::to_string(p.generatedProcCounter++);
      uint32_t procId = static_cast<uint32_t>(InternName(*p.interner, procName));
      DeclRecord proc;
      proc.name = procId;
      proc.b = body;
      proc.start = static_cast<int32_t>(p.tree->items.size());
      proc.op = KW_SUB;
      proc.declFlags = kModInternal;
      proc.extra2 = procId;
      const int32_t procNode = AstDecl(p, N_PROC, t, proc);
      p.extraTopLevel.push_back(procNode);
      // A runtime error in the body names the test, not the generated name.
      p.tree->testTitles.insert(p.tree->testTitles.end(), {procNode, static_cast<int32_t>(title)});
      std::string path = SourceFilePath(*p.sources, loc.file);
      // The path text is added as a source once and its id reused while consecutive tests come
      // from the same file; a different path adds a new entry.
      if (p.testFileId == 0 || p.testFilePath != path) {
        p.testFileId = AddSourceText(*p.sources, "<test-file>", path);
        p.testFilePath = path;
      }
      uint32_t module = static_cast<uint32_t>(
          InternedLowerId(*p.interner, InternName(*p.interner, "__vxa_mod_std_testing")));
      uint32_t reg = static_cast<uint32_t>(InternName(*p.interner, "registertest"));
      int32_t left = AstIdentNamed(p, module, t, 0, 0);
      int32_t right = AstIdentNamed(p, reg, t, 0, 0);
      int32_t callee = AstMember(p, TK_DOT, t, left, right);
      int32_t a1 = AstNodeFromToken(p, name);
      int32_t a2 = AstAddressOfName(p, procId, t, loc.offset, testTok.length);
      LiteralRecord pathLit{};
      pathLit.value32a = p.testFileId;
      pathLit.value32b = 0;
      pathLit.length = static_cast<int32_t>(path.size());
      int32_t a3 = AstPlain(p, N_STRING_LIT, t, AstPushLiteral(*p.tree, pathLit));
      LiteralRecord lineLit{};
      lineLit.intValue = static_cast<uint64_t>(loc.line);
      lineLit.radix = 10;
      int32_t a4 = AstPlain(p, N_INT_LIT, t, AstPushLiteral(*p.tree, lineLit));
      int32_t call = AstList(p, N_CALL, t, callee, {a1, a2, a3, a4});
      DeclRecord stmt;
      stmt.a = call;
      return AstDecl(p, N_AMBIGUOUS, t, stmt);
    }
  }
  p.extraTopLevel.resize(hoisted);
  return 0;
}

}  // namespace vexa
