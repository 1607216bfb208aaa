// The match construct, rewritten on tokens before the statement is parsed:
// a match statement becomes a SCOPE with the subject's temporary and an
// IF/ELSEIF chain (or guarded IFs with a done switch), a match expression
// becomes a VAR line before its statement and nested IIFs in its place.
// Patterns yield a condition, the names they bind with their values, and a
// descriptor text that the later match checks read from the tree.
#include <cstdint>
#include <string>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

using TokenVec = std::vector<Token>;

// P_ANY also stands in for a pattern that was refused, so the arm can still be rewritten after an
// error. The order in which ParsePattern tests for the other kinds decides between spellings that
// overlap.
enum PatternKind : int32_t { P_ANY, P_BIND, P_VALUE, P_RANGE, P_IS, P_TUPLE, P_CTOR, P_TYPE, P_STARTS };

// Positions are indexes into the token list, end exclusive. What start..end covers depends on the
// kind: the compared value, the low bound of a range, the value after the operator of IS, the type
// after AS, or the constructor's name. The high pair is set for ranges alone. A name of 0 means
// nothing is bound.
struct PatternRecord {
  int32_t kind = P_ANY;
  int32_t start = 0;
  int32_t end = 0;
  int32_t highStart = -1;
  int32_t highEnd = -1;
  int32_t firstChild = 0;
  int32_t childCount = 0;
  int32_t relOp = 0;
  uint32_t name = 0;
  uint32_t offset = 0;
};

// The pattern fields select a run of MatchContext::armPatterns. Guard and body are token ranges
// with the end exclusive; a guardStart of -1 means no guard. These indexes hold until the
// rewritten tokens are spliced in.
struct ArmRecord {
  int32_t firstPattern = 0;
  int32_t patternCount = 0;
  int32_t guardStart = -1;
  int32_t guardEnd = -1;
  int32_t bodyStart = 0;
  int32_t bodyEnd = 0;
  uint8_t isElse = 0;
  uint32_t offset = 0;
};

// The value lives in MatchContext::bindingTokens from first up to end. bySubject marks a value
// that is a piece of the subject itself and not a computed one, which lets the statement form bind
// the name by reference.
struct PatternBinding {
  uint32_t name = 0;
  int32_t bySubject = 0;
  int32_t first = 0;
  int32_t end = 0;
};

// Works as the store for one match. Records refer to each other by index because the vectors grow
// while patterns are being read. hasError does not stop the rewrite; it withholds the descriptor,
// so the later checks do not judge a match already reported.
struct MatchContext {
  std::vector<PatternRecord> patterns;
  std::vector<int32_t> children;
  std::vector<int32_t> armPatterns;
  std::vector<ArmRecord> arms;
  TokenVec bindingTokens;
  uint8_t hasError = 0;
  uint8_t limitReported = 0;
  uint32_t matchWord = 0;
  uint32_t startsWord = 0;
  uint32_t tempName = 0;
  uint32_t matchOffset = 0;
};

// Flags of the tokens made here; kGenLine goes on the first token of a generated line, kGen on
// those after it.
constexpr uint16_t kGen = 0x42;
constexpr uint16_t kGenLine = 0x43;
// Ends the rewrite loop for one statement even if matches keep turning up in it.
constexpr int32_t kMaxRewritesPerStatement = 1001;
// Patterns nest through tuples and constructors; deeper lists are refused
// rather than recursed into. Each level repeats the element path of the
// levels above it in its condition, so the limit also bounds the rewrite's
// size (cubic in the depth) well below what a real pattern needs.
constexpr int32_t kMaxPatternDepth = 64;

// The three bracket pairs count alike, so "(" closed by "]" also returns to depth 0; the mismatch
// is left to the parser.
int32_t Depth(uint16_t k) {
  if (k == TK_LPAREN || k == TK_LBRACKET || k == TK_LBRACE) return 1;
  if (k == TK_RPAREN || k == TK_RBRACKET || k == TK_RBRACE) return -1;
  return 0;
}

uint16_t KindOf(Parser& p, int32_t i) { return KindAtIndex(p, i); }

// Compares lower-case ids, so MATCH, Match and match are one word. The kind is tested first
// because only an identifier's payload is a name id.
bool IsIdentWithId(Parser& p, int32_t i, uint32_t id) {
  Token t = TokenAtIndex(p, i);
  return t.kind == TK_IDENT && static_cast<uint32_t>(InternedLowerId(*p.interner, t.payload)) == id;
}

std::string TokenLowerText(Parser& p, int32_t i) {
  Token t = TokenAtIndex(p, i);
  if (t.kind == TK_IDENT) return InternedText(*p.interner, InternedLowerId(*p.interner, t.payload));
  std::string s(TokenKindSpelling(t.kind));
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

// Keywords of class 2 pass as names here, so such a word can be part of a dotted constructor or
// constant name.
bool NameLike(Parser& p, int32_t i) {
  uint16_t k = KindOf(p, i);
  return k == TK_IDENT || (IsKeywordKind(k) && TokenKindClass(k) == 2);
}

// Expects i on an opening bracket. The search stays on the line: a line end or the end of input
// gives -1. For "( a , ( b ) )" starting at index 0 the result is 6.
int32_t MatchingClose(Parser& p, int32_t i) {
  int32_t depth = 0;
  for (;; ++i) {
    uint16_t k = KindOf(p, i);
    if (k == TK_EOL || k == TK_EOF) return -1;
    depth += Depth(k);
    if (Depth(k) < 0 && depth == 0) return i;
  }
}

// A generated token carries the offset of the source token it stands for, so later messages about
// it point into the user's text.
Token Gen(uint16_t kind, uint32_t offset, uint16_t flags = kGen, int32_t payload = 0) {
  Token t;
  t.kind = kind;
  t.flags = flags;
  t.offset = offset;
  t.payload = payload;
  return t;
}

// An integer token holds an index into the payload table and not its value, so each generated
// number adds an entry of its own there.
Token GenInt(Parser& p, uint64_t value, uint32_t offset) {
  int32_t payload = 0;
  if (p.payloads) {
    TokenPayload pl;
    pl.kind = TK_INT;
    pl.radix = 10;
    pl.intLow = value;
    payload = static_cast<int32_t>(p.payloads->size());
    p.payloads->push_back(pl);
  }
  return Gen(TK_INT, offset, kGen, payload);
}

Token GenIdent(uint32_t id, uint32_t offset, uint16_t flags = kGen) {
  return Gen(TK_IDENT, offset, flags, static_cast<int32_t>(id));
}

// Copies source tokens with their own flags and offsets, so user code moved by the rewrite keeps
// its positions.
void AppendTokenRange(Parser& p, TokenVec& list, int32_t from, int32_t to) {
  for (int32_t i = from; i < to; ++i) list.push_back(TokenAtIndex(p, i));
}

void AppendTokenList(TokenVec& destination, const TokenVec& source) {
  destination.insert(destination.end(), source.begin(), source.end());
}

// An empty condition means "matches anything" and adds nothing. With (A) in the list and B to add,
// the result is (A) ANDALSO (B); the parentheses keep an OR inside B from joining with A.
void AppendCondition(TokenVec& list, const TokenVec& condition, uint32_t offset) {
  if (condition.empty()) return;
  if (!list.empty()) list.push_back(Gen(KW_ANDALSO, offset));
  list.push_back(Gen(TK_LPAREN, offset));
  AppendTokenList(list, condition);
  list.push_back(Gen(TK_RPAREN, offset));
}

// The parentheses keep the operators of a copied expression from binding to those generated around
// it.
void Parenthesised(TokenVec& out, const TokenVec& inner, uint32_t offset) {
  out.push_back(Gen(TK_LPAREN, offset));
  AppendTokenList(out, inner);
  out.push_back(Gen(TK_RPAREN, offset));
}

void ParenthesisedRange(Parser& p, TokenVec& out, int32_t from, int32_t to, uint32_t offset) {
  out.push_back(Gen(TK_LPAREN, offset));
  AppendTokenRange(p, out, from, to);
  out.push_back(Gen(TK_RPAREN, offset));
}

// Errors in a match go through here so that hasError is set along with the message.
void ReportMatchDiag(Parser& p, MatchContext& c, int row, uint32_t offset, std::string_view text) {
  c.hasError = 1;
  ReportDiag(*p.sink, row, SpanAt(static_cast<int32_t>(offset)), text);
}

// Hands back an index and not a reference, since the next push may move the records.
int32_t NewPattern(MatchContext& c, int32_t kind, int32_t start, int32_t end, uint32_t offset) {
  PatternRecord r;
  r.kind = kind;
  r.start = start;
  r.end = end;
  r.offset = offset;
  c.patterns.push_back(r);
  return static_cast<int32_t>(c.patterns.size()) - 1;
}

// ---- Reading patterns ----

int32_t ParsePattern(Parser& p, MatchContext& c, int32_t start, int32_t end, bool nested, int32_t depth);

// Cuts from..to-1 at every comma at depth 0; each piece is [first, second).
std::vector<std::pair<int32_t, int32_t>> CutAtCommas(Parser& p, int32_t from, int32_t to) {
  // An empty range still yields one empty piece, which ParsePattern then reports as a missing
  // pattern. For "a , ( b , c ) , d" at index 0 the pieces are [0,1), [2,7) and [8,9).
  std::vector<std::pair<int32_t, int32_t>> pieces;
  int32_t depth = 0, pieceStart = from;
  for (int32_t i = from; i < to; ++i) {
    uint16_t k = KindOf(p, i);
    if (k == TK_COMMA && depth == 0) {
      pieces.push_back({pieceStart, i});
      pieceStart = i + 1;
    }
    depth += Depth(k);
  }
  pieces.push_back({pieceStart, to});
  return pieces;
}

void ParsePatternList(Parser& p, MatchContext& c, int32_t parent, int32_t from, int32_t to, int32_t depth) {
  // The children's indexes are gathered apart first: a nested tuple appends its own children to
  // c.children while it is read, which would break up this parent's run.
  std::vector<int32_t> pieces;
  for (auto [a, b] : CutAtCommas(p, from, to)) pieces.push_back(ParsePattern(p, c, a, b, true, depth + 1));
  // The parent is looked up again by index, as reading the children may have moved the records.
  c.patterns[static_cast<size_t>(parent)].firstChild = static_cast<int32_t>(c.children.size());
  c.patterns[static_cast<size_t>(parent)].childCount = static_cast<int32_t>(pieces.size());
  c.children.insert(c.children.end(), pieces.begin(), pieces.end());
}

// Relies on the relational operators being neighbours in the token enumeration, from TK_EQ through
// TK_GE.
bool IsRelational(uint16_t k) { return k >= TK_EQ && k <= TK_GE; }

// Reads the tokens start..end-1 as one pattern and returns a usable index in every case, P_ANY
// after an error. Special forms are tested before general ones; what none of them claims is a
// value. nested is true inside tuples and constructors, where a bare name binds and is not
// compared.
int32_t ParsePattern(Parser& p, MatchContext& c, int32_t start, int32_t end, bool nested, int32_t depth) {
  uint32_t o = TokenAvailable(p, start) ? TokenAtIndex(p, start).offset : 0;
  int32_t n = end - start;
  if (n <= 0) {
    // An empty piece has no token of its own to point at, so the message goes to the match word.
    ReportMatchDiag(p, c, kVXA1246, c.matchOffset, "a pattern is missing");
    return NewPattern(c, P_ANY, start, start, c.matchOffset);
  }
  if (depth > kMaxPatternDepth) {
    // Many pieces may pass the limit in one match; limitReported keeps that to one message.
    // hasError is set by hand because this one bypasses ReportMatchDiag.
    if (!c.limitReported)
      ReportDiag(*p.sink, kVXA0991, SpanAt(static_cast<int32_t>(o)), "patterns nested more than 64 deep");
    c.limitReported = 1;
    c.hasError = 1;
    return NewPattern(c, P_ANY, start, end, o);
  }
  uint16_t k0 = KindOf(p, start);
  uint16_t k1 = n > 1 ? KindOf(p, start + 1) : 0;
  if (n == 1 && k0 == KW_ANY) return NewPattern(c, P_ANY, start, end, o);
  if (n == 1 && k0 == KW_ELSE) {
    if (nested) ReportMatchDiag(p, c, kVXA1246, o, "'else' inside a pattern; write 'any'");
    return NewPattern(c, P_ANY, start, end, o);
  }
  if (k0 == KW_IS) {
    if (!IsRelational(k1)) {
      ReportMatchDiag(p, c, kVXA1246, o, "'is' needs a relational operator");
      return NewPattern(c, P_ANY, start, end, o);
    }
    if (n < 3) {
      ReportMatchDiag(p, c, kVXA1246, o, "'is' needs a value");
      return NewPattern(c, P_ANY, start, end, o);
    }
    // For "is > 5" the operator goes into relOp and the range starts at the 5, two tokens in.
    int32_t r = NewPattern(c, P_IS, start + 2, end, o);
    c.patterns[static_cast<size_t>(r)].relOp = k1;
    return r;
  }
  // "starts" is an ordinary name, so it takes on its meaning only before a string or name, with at
  // most one more name after that. In starts "ab" rest, the name rest binds what follows the
  // prefix.
  if (IsIdentWithId(p, start, c.startsWord) && (k1 == TK_IDENT || k1 == TK_STRING) &&
      (n == 2 || (n == 3 && KindOf(p, start + 2) == TK_IDENT))) {
    int32_t r = NewPattern(c, P_STARTS, start + 1, start + 2, o);
    if (n == 3)
      c.patterns[static_cast<size_t>(r)].name =
          static_cast<uint32_t>(InternedLowerId(*p.interner, TokenAtIndex(p, start + 2).payload));
    return r;
  }
  if ((k0 == TK_IDENT || k0 == KW_ANY) && k1 == KW_AS) {
    if (n < 3) {
      ReportMatchDiag(p, c, kVXA1246, o, "a type pattern needs a class after 'as'");
      return NewPattern(c, P_ANY, start, end, o);
    }
    // "d as Dog" tests the class and binds d; "any as Dog" leaves the name at 0, so it tests
    // without binding.
    int32_t r = NewPattern(c, P_TYPE, start + 2, end, o);
    if (k0 == TK_IDENT)
      c.patterns[static_cast<size_t>(r)].name =
          static_cast<uint32_t>(InternedLowerId(*p.interner, TokenAtIndex(p, start).payload));
    return r;
  }
  // The closing bracket has to be the pattern's last token, or "(a) + (b)" would be taken as one
  // group.
  if (k0 == TK_LPAREN && MatchingClose(p, start) == end - 1) {
    int32_t d = 0;
    bool comma = false;
    for (int32_t i = start; i < end; ++i) {
      uint16_t k = KindOf(p, i);
      // Depth 1 is just inside the outer parentheses. Without a comma there, as in "(a + b)", they
      // merely group, and the pattern goes on to be read as a value.
      if (k == TK_COMMA && d == 1) comma = true;
      d += Depth(k);
    }
    if (comma) {
      int32_t r = NewPattern(c, P_TUPLE, start, end, o);
      ParsePatternList(p, c, r, start + 1, end - 1, depth);
      return r;
    }
  }
  // A name, dotted or not, whose parentheses reach the end of the pattern is a constructor
  // pattern. That includes what looks like a call: "f(1)" tests the first element and calls
  // nothing.
  if (NameLike(p, start)) {
    int32_t i = start + 1;
    while (i + 1 < end && KindOf(p, i) == TK_DOT && NameLike(p, i + 1)) i += 2;
    if (i < end && KindOf(p, i) == TK_LPAREN && MatchingClose(p, i) == end - 1) {
      int32_t r = NewPattern(c, P_CTOR, start, i, o);
      ParsePatternList(p, c, r, i + 1, end - 1, depth);
      return r;
    }
  }
  // Inside a tuple or constructor a lone name binds the element, while at the top of an arm it is
  // a value to compare with. The three literal words stay values in both places.
  if (n == 1 && k0 == TK_IDENT && nested) {
    std::string text = TokenLowerText(p, start);
    if (text != "true" && text != "false" && text != "nullptr") {
      int32_t r = NewPattern(c, P_BIND, start, end, o);
      c.patterns[static_cast<size_t>(r)].name =
          static_cast<uint32_t>(InternedLowerId(*p.interner, TokenAtIndex(p, start).payload));
      return r;
    }
  }
  // A range is looked for late and at depth 0, so a TO inside brackets does not split the pattern.
  // "1 to 5" keeps 1 in start..end and 5 in highStart..highEnd.
  int32_t d = 0;
  for (int32_t i = start; i < end; ++i) {
    uint16_t k = KindOf(p, i);
    if (k == KW_TO && d == 0) {
      if (i == start || i + 1 >= end) {
        ReportMatchDiag(p, c, kVXA1246, o, "'to' needs a value on each side");
        return NewPattern(c, P_ANY, start, end, o);
      }
      int32_t r = NewPattern(c, P_RANGE, start, i, o);
      c.patterns[static_cast<size_t>(r)].highStart = i + 1;
      c.patterns[static_cast<size_t>(r)].highEnd = end;
      return r;
    }
    d += Depth(k);
  }
  return NewPattern(c, P_VALUE, start, end, o);
}

// Children are pushed in reverse so that names come out in reading order. Repeated names are kept,
// since the caller looks for them.
void CollectBoundNames(MatchContext& c, int32_t pattern, std::vector<uint32_t>& names) {
  // An explicit stack keeps the walk flat however deep the patterns nest.
  std::vector<int32_t> stack{pattern};
  while (!stack.empty()) {
    int32_t i = stack.back();
    stack.pop_back();
    const PatternRecord& r = c.patterns[static_cast<size_t>(i)];
    if (r.name) names.push_back(r.name);
    if (r.kind == P_TUPLE || r.kind == P_CTOR)
      for (int32_t k = r.childCount - 1; k >= 0; --k) stack.push_back(c.children[static_cast<size_t>(r.firstChild + k)]);
  }
}

// Pieces between top-level commas are alternatives of one arm, unlike the commas in a tuple. The
// patterns are read in full before the arm's rules are checked.
void ParseArmPatterns(Parser& p, MatchContext& c, ArmRecord& arm, int32_t from, int32_t to) {
  arm.firstPattern = static_cast<int32_t>(c.armPatterns.size());
  auto pieces = CutAtCommas(p, from, to);
  for (auto [a, b] : pieces) c.armPatterns.push_back(ParsePattern(p, c, a, b, false, 0));
  arm.patternCount = static_cast<int32_t>(pieces.size());
  // Only a lone ELSE makes an else arm; FinishArms and the guard checks rely on this flag.
  arm.isElse = (to - from == 1 && KindOf(p, from) == KW_ELSE) ? 1 : 0;
  if (pieces.size() >= 2)
    for (auto [a, b] : pieces)
      if (b > a && KindOf(p, a) == KW_ELSE) ReportMatchDiag(p, c, kVXA1246, arm.offset, "'else' cannot be one of several patterns");
  std::vector<uint32_t> names;
  for (int32_t i = 0; i < arm.patternCount; ++i)
    CollectBoundNames(c, c.armPatterns[static_cast<size_t>(arm.firstPattern + i)], names);
  // Bindings are later taken from the first pattern alone, so a name cannot be given a value when
  // another alternative matched.
  if (!names.empty() && arm.patternCount >= 2) {
    ReportMatchDiag(p, c, kVXA1248, arm.offset, "");
    return;
  }
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      if (names[i] == names[j])
        ReportMatchDiag(p, c, kVXA1247, arm.offset, InternedText(*p.interner, static_cast<int32_t>(names[i])));
}

// ---- Conditions, bindings and descriptors ----

void ElementAccess(Parser& p, const TokenVec& subject, bool isTuple, int32_t i, uint32_t offset, TokenVec& out) {
  // Elements count from 1: a tuple's are _1, _2 and a constructor's __vxa_pos1, __vxa_pos2. For
  // (a, (b, c)) on the subject __vxa_m0, c is reached as __vxa_m0._2._2.
  out = subject;
  out.push_back(Gen(TK_DOT, offset));
  std::string name = (isTuple ? "_" : "__vxa_pos") + std::to_string(i);
  out.push_back(GenIdent(static_cast<uint32_t>(InternedLowerId(*p.interner, InternName(*p.interner, name))), offset));
}

// Writes the test of one pattern against the subject tokens s. An empty result means that it
// matches anything, which callers must handle apart from a real test. The subject is repeated at
// each use, so it should be a plain access path; the callers start from the temporary's name.
void PatternCondition(Parser& p, MatchContext& c, int32_t pattern, const TokenVec& s, TokenVec& out) {
  out.clear();
  const PatternRecord r = c.patterns[static_cast<size_t>(pattern)];
  uint32_t o = r.offset;
  switch (r.kind) {
    case P_VALUE:
      Parenthesised(out, s, o);
      out.push_back(Gen(TK_EQ, o));
      ParenthesisedRange(p, out, r.start, r.end, o);
      break;
    case P_IS:
      Parenthesised(out, s, o);
      out.push_back(Gen(static_cast<uint16_t>(r.relOp), o));
      ParenthesisedRange(p, out, r.start, r.end, o);
      break;
    case P_RANGE:
      // Both bounds belong to the range: "1 to 5" becomes (s) >= (1) ANDALSO (s) <= (5).
      Parenthesised(out, s, o);
      out.push_back(Gen(TK_GE, o));
      ParenthesisedRange(p, out, r.start, r.end, o);
      out.push_back(Gen(KW_ANDALSO, o));
      Parenthesised(out, s, o);
      out.push_back(Gen(TK_LE, o));
      ParenthesisedRange(p, out, r.highStart, r.highEnd, o);
      break;
    case P_TYPE:
      // The subject is a pointer here. It is compared with 0 ahead of the ANDALSO, so that the
      // class test, which dereferences it, is reached for a pointer that is set.
      Parenthesised(out, s, o);
      out.push_back(Gen(TK_NE, o));
      out.push_back(GenInt(p, 0, o));
      out.push_back(Gen(KW_ANDALSO, o));
      out.push_back(Gen(TK_LPAREN, o));
      out.push_back(Gen(TK_STAR, o));
      Parenthesised(out, s, o);
      out.push_back(Gen(KW_IS, o));
      AppendTokenRange(p, out, r.start, r.end);
      out.push_back(Gen(TK_RPAREN, o));
      break;
    case P_STARTS:
      // For starts "ab" this builds MID(s, 1, LEN("ab")) = "ab", so the prefix tokens appear
      // twice.
      out.push_back(Gen(KW_MID, o));
      out.push_back(Gen(TK_LPAREN, o));
      AppendTokenList(out, s);
      out.push_back(Gen(TK_COMMA, o));
      out.push_back(GenInt(p, 1, o));
      out.push_back(Gen(TK_COMMA, o));
      out.push_back(Gen(KW_LEN, o));
      ParenthesisedRange(p, out, r.start, r.end, o);
      out.push_back(Gen(TK_RPAREN, o));
      out.push_back(Gen(TK_EQ, o));
      AppendTokenRange(p, out, r.start, r.end);
      break;
    case P_TUPLE: case P_CTOR:
      for (int32_t i = 0; i < r.childCount; ++i) {
        // Each child is tested on its own element path, and children that match anything drop out.
        // (1, x) yields ((s._1) = (1)); a tuple of names alone yields an empty condition.
        TokenVec element, sub;
        ElementAccess(p, s, r.kind == P_TUPLE, i + 1, o, element);
        PatternCondition(p, c, c.children[static_cast<size_t>(r.firstChild + i)], element, sub);
        AppendCondition(out, sub, o);
      }
      break;
    default:
      break;
  }
}

// Walks the pattern along the same element paths as PatternCondition, so a name's value is read
// from the very element that was tested.
void PatternBindings(Parser& p, MatchContext& c, int32_t pattern, const TokenVec& s,
                     std::vector<PatternBinding>& bindings) {
  const PatternRecord r = c.patterns[static_cast<size_t>(pattern)];
  uint32_t o = r.offset;
  if (r.kind == P_TUPLE || r.kind == P_CTOR) {
    for (int32_t i = 0; i < r.childCount; ++i) {
      TokenVec element;
      ElementAccess(p, s, r.kind == P_TUPLE, i + 1, o, element);
      PatternBindings(p, c, c.children[static_cast<size_t>(r.firstChild + i)], element, bindings);
    }
    return;
  }
  if (r.name == 0) return;
  PatternBinding b;
  b.name = r.name;
  // The binding stores positions in the shared token list and no pointers, as the list grows with
  // each further name.
  b.first = static_cast<int32_t>(c.bindingTokens.size());
  TokenVec& v = c.bindingTokens;
  if (r.kind == P_BIND) {
    AppendTokenList(v, s);
    b.bySubject = 1;
  } else if (r.kind == P_TYPE) {
    // The class test already passed when this value is used, so the binding is the same pointer
    // cast: CAST(Dog PTR, s).
    v.push_back(Gen(KW_CAST, o));
    v.push_back(Gen(TK_LPAREN, o));
    AppendTokenRange(p, v, r.start, r.end);
    v.push_back(Gen(KW_PTR, o));
    v.push_back(Gen(TK_COMMA, o));
    AppendTokenList(v, s);
    v.push_back(Gen(TK_RPAREN, o));
  } else if (r.kind == P_STARTS) {
    // The rest begins one past the prefix: for starts "ab" on "abcd", MID(s, LEN("ab") + 1) starts
    // at position 3 and gives "cd".
    v.push_back(Gen(KW_MID, o));
    v.push_back(Gen(TK_LPAREN, o));
    AppendTokenList(v, s);
    v.push_back(Gen(TK_COMMA, o));
    v.push_back(Gen(KW_LEN, o));
    ParenthesisedRange(p, v, r.start, r.end, o);
    v.push_back(Gen(TK_PLUS, o));
    v.push_back(GenInt(p, 1, o));
    v.push_back(Gen(TK_RPAREN, o));
  } else {
    return;
  }
  b.end = static_cast<int32_t>(v.size());
  bindings.push_back(b);
}

// Gives 0 for a token whose payload index lies outside the table, so the kind should be checked
// before calling.
uint64_t IntValueAt(Parser& p, int32_t i) {
  Token t = TokenAtIndex(p, i);
  if (!p.payloads || t.payload < 0 || t.payload >= static_cast<int32_t>(p.payloads->size())) return 0;
  return (*p.payloads)[static_cast<size_t>(t.payload)].intLow;
}

// A text by which two constants can be compared without evaluating them: an integer, a negated
// integer or a dotted name in lower case. "- 5" gives "-5" and "Color.Red" gives "color.red".
// Anything else, such as "a + b", gives "?".
std::string ConstKeyText(Parser& p, int32_t start, int32_t end) {
  int32_t n = end - start;
  if (n <= 0) return "?";
  if (n == 1 && KindOf(p, start) == TK_INT) return std::to_string(static_cast<int64_t>(IntValueAt(p, start)));
  if (n == 2 && KindOf(p, start) == TK_MINUS && KindOf(p, start + 1) == TK_INT)
    return "-" + std::to_string(static_cast<int64_t>(IntValueAt(p, start + 1)));
  // A dotted name has an odd number of tokens, with names at even places and dots at odd ones; the
  // loop rejects any other layout.
  if (n % 2 == 1) {
    std::string text;
    for (int32_t i = start; i < end; ++i) {
      bool nameSlot = (i - start) % 2 == 0;
      if (nameSlot ? !NameLike(p, i) : KindOf(p, i) != TK_DOT) return "?";
      if (nameSlot) text += (text.empty() ? "" : ".") + TokenLowerText(p, i);
    }
    return text;
  }
  return "?";
}

// A letter tells the kind, "~" ends a field, and children stand in parentheses with commas between
// them. (1, x) becomes "T(V1~,Bx~)". The checks that read the text depend on this layout, so a
// change here has to be made there too.
std::string PatternDescriptor(Parser& p, MatchContext& c, int32_t pattern) {
  const PatternRecord r = c.patterns[static_cast<size_t>(pattern)];
  std::string n = r.name ? InternedText(*p.interner, static_cast<int32_t>(r.name)) : "";
  auto children = [&]() {
    std::string text;
    for (int32_t i = 0; i < r.childCount; ++i)
      text += (i ? "," : "") + PatternDescriptor(p, c, c.children[static_cast<size_t>(r.firstChild + i)]);
    return text;
  };
  switch (r.kind) {
    case P_BIND: return "B" + n + "~";
    case P_VALUE: return "V" + ConstKeyText(p, r.start, r.end) + "~";
    case P_RANGE: return "R" + ConstKeyText(p, r.start, r.end) + "~" + ConstKeyText(p, r.highStart, r.highEnd) + "~";
    case P_IS: return "O";
    case P_TUPLE: return "T(" + children() + ")";
    case P_CTOR: return "U" + ConstKeyText(p, r.start, r.end) + "~" + std::to_string(r.offset) + "~(" + children() + ")";
    case P_TYPE: return "C" + ConstKeyText(p, r.start, r.end) + "~" + n + "~";
    case P_STARTS: return "S" + n + "~";
    default: return "W";
  }
}

// Parts are split by "|", arms by ";" and alternatives by "/", with u or g telling whether the arm
// has a guard. An example is "__vxa_m0|S|120|u130:V1~/V2~;g150:W". It reads tokens by index, so it
// must run before the splice.
void MatchDescriptor(Parser& p, MatchContext& c, const char* formLetter) {
  if (c.hasError) return;
  std::string text = InternedText(*p.interner, static_cast<int32_t>(c.tempName)) + "|" + formLetter + "|" +
                     std::to_string(c.matchOffset) + "|";
  for (size_t a = 0; a < c.arms.size(); ++a) {
    const ArmRecord& arm = c.arms[a];
    if (a) text += ";";
    text += arm.guardStart < 0 ? "u" : "g";
    text += std::to_string(arm.offset) + ":";
    for (int32_t i = 0; i < arm.patternCount; ++i)
      text += (i ? "/" : "") + PatternDescriptor(p, c, c.armPatterns[static_cast<size_t>(arm.firstPattern + i)]);
  }
  p.tree->texts.push_back(text);
}

// ---- Finding a match ----

bool StopsMatchStart(uint16_t k) {
  // After one of these the word is an ordinary name, as in "match = 5" or "match.x". An opening
  // parenthesis, plus and minus are absent because a subject can begin with them; the lookahead in
  // MatchStartsAt decides those.
  switch (k) {
    case TK_EOF: case TK_EOL: case TK_RPAREN: case TK_RBRACKET: case TK_COMMA: case TK_SEMICOLON: case TK_COLON:
    case TK_DOT: case TK_ARROW: case TK_FATARROW: case TK_EQ: case TK_NE: case TK_LT: case TK_LE: case TK_GT:
    case TK_GE: case TK_STAR: case TK_SLASH: case TK_BACKSLASH: case TK_CARET: case TK_AMP: case TK_PLUSEQ:
    case TK_MINUSEQ: case TK_STAREQ: case TK_SLASHEQ: case TK_BSLASHEQ: case TK_CARETEQ: case TK_AMPEQ:
    case KW_AND: case KW_ANDALSO: case KW_AS: case KW_EQV: case KW_IMP: case KW_IS: case KW_MOD: case KW_OR:
    case KW_ORELSE: case KW_SHL: case KW_SHR: case KW_STEP: case KW_THEN: case KW_TO: case KW_XOR:
      return true;
    default:
      return false;
  }
}

// Returns the index of the line end after the subject, or -1 when the word is just a name. The
// word is not reserved, so the line that follows has to look like an arm before it counts.
int32_t MatchStartsAt(Parser& p, int32_t index, uint32_t matchWord) {
  if (!IsIdentWithId(p, index, matchWord)) return -1;
  if (index > 0) {
    // Rules out a member called match, and the word in END MATCH.
    uint16_t before = KindOf(p, index - 1);
    if (before == TK_DOT || before == TK_ARROW || before == KW_END) return -1;
  }
  if (StopsMatchStart(KindOf(p, index + 1))) return -1;
  int32_t depth = 0, e = -1;
  for (int32_t i = index + 1;; ++i) {
    uint16_t k = KindOf(p, i);
    if (k == TK_EOF) return -1;
    // A line end inside brackets belongs to the subject, which may therefore span lines.
    if (k == TK_EOL && depth <= 0) {
      e = i;
      break;
    }
    depth += Depth(k);
  }
  int32_t i = e;
  while (KindOf(p, i) == TK_EOL) ++i;
  uint16_t k = KindOf(p, i);
  // CASE is the statement form. END MATCH straight away is a match without arms, accepted here so
  // that FinishArms can report it.
  if (k == KW_CASE) return e;
  if (k == KW_END && IsIdentWithId(p, i + 1, matchWord)) return e;
  // Otherwise the first line must hold "=>" outside brackets, which is how an arm of the
  // expression form looks.
  int32_t depth2 = 0;
  for (;; ++i) {
    uint16_t kk = KindOf(p, i);
    if (kk == TK_EOL || kk == TK_EOF) return -1;
    if (kk == TK_FATARROW && depth2 == 0) return e;
    depth2 += Depth(kk);
  }
}

// The test for index 0 comes first, so the token before is not asked for when there is none.
bool AtLineStartIndex(Parser& p, int32_t i) { return i == 0 || KindOf(p, i - 1) == TK_EOL; }

// A SUB or FUNCTION inside a statement that begins an anonymous procedure:
// a capture list follows it, or a parameter list that the line ends after
// (with a result type), as the expression parser takes it. A procedure
// type (after AS, or inside a cast, where a comma or a closing parenthesis
// follows) and EXIT SUB are no lambdas.
bool OpensLambda(Parser& p, int32_t i) {
  // Reads the token before i, so i must not be 0; the callers ask about tokens inside a line.
  uint16_t before = KindOf(p, i - 1);
  if (before == KW_END || before == KW_EXIT || before == KW_AS || before == KW_DECLARE || before == TK_DOT ||
      before == TK_ARROW)
    return false;
  int32_t j = i + 1;
  uint16_t k = KindOf(p, j);
  if (k == KW_CDECL || k == KW_PASCAL || k == KW_STDCALL) k = KindOf(p, ++j);
  // The bracket opens a capture list, which a procedure type does not have, so no further look is
  // needed.
  if (k == TK_LBRACKET) return true;
  if (k != TK_LPAREN) return false;
  // j stands on the opening parenthesis, so depth returns to 0 after the parameter list. A line
  // end there means that a body follows; a comma, or a closing bracket with no partner, means a
  // type in a larger expression.
  int32_t depth = 0;
  for (;; ++j) {
    k = KindOf(p, j);
    if (k == TK_EOF) return false;
    if (k == TK_EOL) return depth == 0;
    if (depth == 0 && k == TK_COMMA) return false;
    depth += Depth(k);
    if (depth < 0) return false;
  }
}

// The index of the END that closes the lambda opened at `open`, lambdas
// inside it closing first; -1 when the input ends before it.
int32_t LambdaEnd(Parser& p, int32_t open) {
  // Openers are looked for inside lines and END at line starts, so an ordinary SUB heading a line
  // is not counted as a lambda. The result is the index of END; callers add 2 to pass END SUB.
  int32_t nested = 0;
  for (int32_t i = open + 1;; ++i) {
    const uint16_t k = KindOf(p, i);
    if (k == TK_EOF) return -1;
    if (!AtLineStartIndex(p, i)) {
      if ((k == KW_SUB || k == KW_FUNCTION) && OpensLambda(p, i)) ++nested;
      continue;
    }
    const uint16_t n = KindOf(p, i + 1);
    if (k != KW_END || (n != KW_SUB && n != KW_FUNCTION)) continue;
    if (nested == 0) return i;
    --nested;
  }
}

// Returns the index of the END in the closing END MATCH. -2 means the input or the enclosing block
// ends first, which the caller reports. -1 means an END SELECT came that closes a SELECT opened
// outside, and the word is then not treated as a match.
int32_t FindEndMatch(Parser& p, int32_t lineEnd, uint32_t matchWord) {
  // lambdas counts the anonymous procedures open inside the match: their
  // END SUB or END FUNCTION closes them, not the procedure around the match.
  int32_t d = 0, s = 0, lambdas = 0;
  for (int32_t i = lineEnd;;) {
    uint16_t k = KindOf(p, i);
    if (k == TK_EOF) return -2;
    // Nested matches count wherever they start, within a line too, because the expression form
    // sits inside statements.
    if (k == TK_IDENT && MatchStartsAt(p, i, matchWord) >= 0) {
      ++d;
    } else if ((k == KW_SUB || k == KW_FUNCTION) && !AtLineStartIndex(p, i) && OpensLambda(p, i)) {
      ++lambdas;
    } else if (AtLineStartIndex(p, i)) {
      if (k == KW_SELECT) {
        ++s;
      } else if (k == KW_END) {
        uint16_t n = KindOf(p, i + 1);
        if (n == KW_SELECT) {
          if (s == 0) return -1;
          --s;
        } else if (n == TK_IDENT && IsIdentWithId(p, i + 1, matchWord)) {
          if (d == 0) return i;
          --d;
          // Steps over both words, as MATCH after END has been dealt with.
          i += 2;
          continue;
        } else if ((n == KW_SUB || n == KW_FUNCTION) && lambdas > 0) {
          --lambdas;
          i += 2;
          // One of these block ends with no lambda open closes something around the match, so
          // searching on would pair it with an END MATCH of later code.
          continue;
        } else if (n == KW_FUNCTION || n == KW_NAMESPACE || n == KW_OPERATOR || n == KW_CONSTRUCTOR ||
                   n == KW_DESTRUCTOR || n == KW_PROPERTY || n == KW_SUB || n == KW_TYPE) {
          return -2;
        }
      }
    }
    ++i;
  }
}

// Finds where a line ends, passing over line ends in brackets and whole nested matches. With
// everyLineEnd a colon ends the line as well; without it, an arm of the expression form runs on
// past colons. Returns limit when no end comes before it.
int32_t MatchLineEnd(Parser& p, int32_t from, int32_t limit, uint32_t matchWord, bool everyLineEnd) {
  int32_t depth = 0;
  for (int32_t i = from; i < limit;) {
    Token t = TokenAtIndex(p, i);
    if (t.kind == TK_EOF) return i;
    if (t.kind == TK_IDENT && i > 0) {
      int32_t e = MatchStartsAt(p, i, matchWord);
      if (e >= 0) {
        int32_t f = FindEndMatch(p, e, matchWord);
        if (f >= 0) {
          // Resumes after the nested END MATCH, so the arms inside do not end the outer line.
          i = f + 2;
          continue;
        }
      }
    }
    // Depth below 0 also ends the line, so a stray closing bracket does not make the search run
    // on.
    if (t.kind == TK_EOL && depth <= 0 && (everyLineEnd || !(t.flags & TF_COLON))) return i;
    depth += Depth(t.kind);
    ++i;
  }
  return limit;
}

// The counter lives in the tree, so names stay distinct across its matches: __vxa_m0, then
// __vxa_m1.
void NewMatchTemp(Parser& p, MatchContext& c) {
  std::string name = "__vxa_m" + std::to_string(static_cast<uint32_t>(p.tree->generatedNameCounter));
  c.tempName = static_cast<uint32_t>(InternedLowerId(*p.interner, InternName(*p.interner, name)));
  ++p.tree->generatedNameCounter;
}

// "case 1, 2" gives ((s) = (1)) ORELSE ((s) = (2)). One alternative that matches anything makes
// the whole arm unconditional, so the result is emptied and the rest are not looked at.
void ArmCondition(Parser& p, MatchContext& c, const ArmRecord& arm, const TokenVec& subject, TokenVec& out) {
  out.clear();
  for (int32_t i = 0; i < arm.patternCount; ++i) {
    TokenVec cond;
    PatternCondition(p, c, c.armPatterns[static_cast<size_t>(arm.firstPattern + i)], subject, cond);
    if (cond.empty()) {
      out.clear();
      return;
    }
    if (!out.empty()) out.push_back(Gen(KW_ORELSE, arm.offset));
    Parenthesised(out, cond, arm.offset);
  }
}

// The first pattern is enough, because an arm with several patterns and a bound name has been
// reported.
std::vector<PatternBinding> ArmBindings(Parser& p, MatchContext& c, const ArmRecord& arm, const TokenVec& subject) {
  std::vector<PatternBinding> b;
  if (arm.patternCount > 0) PatternBindings(p, c, c.armPatterns[static_cast<size_t>(arm.firstPattern)], subject, b);
  return b;
}

// Used by the expression form, where no variable can be declared: a bound name is replaced by the
// tokens of its value. With x bound to the first tuple element, "x + p.x" becomes "(__vxa_m0._1) +
// p.x".
void CopyWithBindings(Parser& p, MatchContext& c, int32_t from, int32_t to, const std::vector<PatternBinding>& bindings,
                      TokenVec& out) {
  out.clear();
  for (int32_t i = from; i < to; ++i) {
    Token t = TokenAtIndex(p, i);
    const PatternBinding* hit = nullptr;
    if (t.kind == TK_IDENT && !bindings.empty()) {
      uint16_t before = i > 0 ? KindOf(p, i - 1) : 0;
      // After a dot or an arrow the name is a member of something else and must stay as written.
      if (before != TK_DOT && before != TK_ARROW) {
        uint32_t id = static_cast<uint32_t>(InternedLowerId(*p.interner, t.payload));
        for (const PatternBinding& b : bindings)
          if (b.name == id) {
            hit = &b;
            break;
          }
      }
    }
    if (!hit) {
      out.push_back(t);
      continue;
    }
    // The parentheses make the value one operand, whatever operators stand around the name.
    out.push_back(Gen(TK_LPAREN, t.offset));
    out.insert(out.end(), c.bindingTokens.begin() + hit->first, c.bindingTokens.begin() + hit->end);
    out.push_back(Gen(TK_RPAREN, t.offset));
  }
}

// The kind is compared before the depth is updated, and nothing inside brackets is found: an IF
// within an argument list is no guard.
int32_t FirstAtDepth0(Parser& p, int32_t from, int32_t to, uint16_t kind) {
  int32_t depth = 0;
  for (int32_t i = from; i < to; ++i) {
    uint16_t k = KindOf(p, i);
    if (k == kind && depth == 0) return i;
    depth += Depth(k);
  }
  return -1;
}

void FinishArms(Parser& p, MatchContext& c) {
  // The message about missing arms is held back after another error, which may be why no arm was
  // kept.
  if (c.arms.empty() && !c.hasError) ReportMatchDiag(p, c, kVXA1240, c.matchOffset, "");
  // An else arm is allowed in last place only. Writing the bound as i + 1 keeps it right for an
  // empty list, where size() - 1 would wrap around.
  for (size_t i = 0; i + 1 < c.arms.size(); ++i)
    if (c.arms[i].isElse) ReportMatchDiag(p, c, kVXA1244, c.arms[i].offset, "");
  // The temporary is named even after errors, since the rewrite goes ahead and needs it.
  NewMatchTemp(p, c);
}

// Expects p.matchNameId to be set, which RewriteMatch does before any rewrite.
void InitContext(Parser& p, MatchContext& c, int32_t matchIndex) {
  c.matchWord = p.matchNameId;
  c.startsWord = static_cast<uint32_t>(InternedLowerId(*p.interner, InternName(*p.interner, "starts")));
  c.matchOffset = TokenAtIndex(p, matchIndex).offset;
}

// The arms of the statement form between the match line (ending at e) and
// END MATCH at f; lines before the first CASE are reported.
void CollectStatementArms(Parser& p, MatchContext& c, int32_t e, int32_t f) {
  const uint32_t mw = c.matchWord;
  // Set at the first CASE; until then there is no arm whose body could take a line.
  bool armOpen = false;
  for (int32_t i = e + 1; i < f;) {
    uint16_t k = KindOf(p, i);
    if (k == TK_EOL) {
      ++i;
      continue;
    }
    if (k == KW_CASE) {
      int32_t caseAt = i;
      // An arm's body is first assumed to run to END MATCH, and the next CASE cuts it back to
      // here.
      if (armOpen) c.arms.back().bodyEnd = caseAt;
      int32_t end = MatchLineEnd(p, caseAt + 1, f, mw, true);
      ArmRecord arm;
      arm.offset = TokenAtIndex(p, caseAt).offset;
      int32_t patternsEnd = end;
      if (end > caseAt + 1) {
        bool arrow = false;
        // "=>" belongs to the expression form; the arm is still collected after the message so
        // that later lines are not misread.
        for (int32_t j = caseAt + 1; j < end; ++j) arrow = arrow || KindOf(p, j) == TK_FATARROW;
        if (arrow)
          ReportMatchDiag(p, c, kVXA1243, arm.offset, "");
        // The first IF outside brackets splits patterns from guard: in "case x if x > 3" the guard
        // is "x > 3".
        int32_t g = FirstAtDepth0(p, caseAt + 1, end, KW_IF);
        if (g >= 0) {
          patternsEnd = g;
          arm.guardStart = g + 1;
          arm.guardEnd = end;
        }
      } else {
        // For a bare CASE the pattern range is empty, which ParseArmPatterns turns into the
        // missing pattern message.
        patternsEnd = caseAt + 1;
      }
      ParseArmPatterns(p, c, arm, caseAt + 1, patternsEnd);
      if (arm.isElse && arm.guardStart >= 0) ReportMatchDiag(p, c, kVXA1249, arm.offset, "");
      arm.bodyStart = end < f ? end + 1 : f;
      arm.bodyEnd = f;
      c.arms.push_back(arm);
      armOpen = true;
      if (arm.bodyStart >= f) break;
      i = arm.bodyStart;
      continue;
    }
    if (!armOpen) {
      int32_t end = MatchLineEnd(p, i, f, mw, true);
      bool arrow = false;
      for (int32_t j = i; j < end; ++j) arrow = arrow || KindOf(p, j) == TK_FATARROW;
      uint32_t at = TokenAtIndex(p, i).offset;
      if (arrow) ReportMatchDiag(p, c, kVXA1243, at, "");
      else ReportMatchDiag(p, c, kVXA1246, at, "expected 'case'");
      i = end;
      continue;
    }
    if (k == KW_SELECT) {
      // A nested SELECT keeps its own case lines.
      int32_t open = 0, j = i;
      for (; j < f; ++j) {
        if (!AtLineStartIndex(p, j)) continue;
        uint16_t kj = KindOf(p, j);
        if (kj == KW_SELECT) ++open;
        else if (kj == KW_END && KindOf(p, j + 1) == KW_SELECT && --open == 0) {
          j += 2;
          break;
        }
      }
      i = j;
      continue;
    }
    // MatchLineEnd also jumps over a nested match, whose CASE lines would otherwise be taken for
    // this one's.
    i = MatchLineEnd(p, i, f, mw, true);
  }
}

// Arm i of t as statements: its test (IF/ELSEIF/ELSE, or a guarded IF on
// the done flag), the bindings it declares, and its body.
void EmitStatementArm(Parser& p, MatchContext& c, size_t i, size_t t, bool guardMode, uint32_t done,
                      const TokenVec& sub, TokenVec& o) {
  const ArmRecord arm = c.arms[i];
  const uint32_t a = arm.offset;
  TokenVec cond;
  ArmCondition(p, c, arm, sub, cond);
  std::vector<PatternBinding> bindings = ArmBindings(p, c, arm, sub);
  if (!guardMode) {
    // ELSE can stand only last and not first. An arm without a test in any other place becomes IF
    // or ELSEIF with 0 = 0, which keeps the chain well formed.
    if (!cond.empty() || i == 0 || i + 1 < t) {
      o.push_back(Gen(i == 0 ? KW_IF : KW_ELSEIF, a, kGenLine));
      if (!cond.empty()) {
        AppendTokenList(o, cond);
      } else {
        o.push_back(GenInt(p, 0, a));
        o.push_back(Gen(TK_EQ, a));
        o.push_back(GenInt(p, 0, a));
      }
      o.push_back(Gen(KW_THEN, a));
      o.push_back(Gen(TK_EOL, a));
    } else {
      o.push_back(Gen(KW_ELSE, a, kGenLine));
      o.push_back(Gen(TK_EOL, a));
    }
  } else {
    // With guards, each arm is an IF of its own. A guard may use the bound names, which are
    // declared inside the IF after the pattern matched, and when the guard fails the next arm must
    // still get its turn; an ELSEIF chain could do neither.
    o.push_back(Gen(KW_IF, a, kGenLine));
    o.push_back(GenIdent(done, a));
    o.push_back(Gen(TK_EQ, a));
    o.push_back(GenInt(p, 0, a));
    if (!cond.empty()) {
      o.push_back(Gen(KW_ANDALSO, a));
      Parenthesised(o, cond, a);
    }
    o.push_back(Gen(KW_THEN, a));
    o.push_back(Gen(TK_EOL, a));
  }
  for (size_t b = 0; b < bindings.size(); ++b) {
    // A name bound twice has been reported; declaring it once avoids a second message about the
    // same mistake.
    bool earlier = false;
    for (size_t q = 0; q < b; ++q) earlier = earlier || bindings[q].name == bindings[b].name;
    if (earlier) continue;
    o.push_back(Gen(KW_VAR, a, kGenLine));
    // The name refers to the element in the temporary and is no copy of it. Computed values, such
    // as a cast or the rest of a string, are plain variables.
    if (bindings[b].bySubject) o.push_back(Gen(KW_BYREF, a));
    o.push_back(GenIdent(bindings[b].name, a));
    o.push_back(Gen(TK_EQ, a));
    o.insert(o.end(), c.bindingTokens.begin() + bindings[b].first, c.bindingTokens.begin() + bindings[b].end);
    o.push_back(Gen(TK_EOL, a));
  }
  if (!guardMode) {
    AppendTokenRange(p, o, arm.bodyStart, arm.bodyEnd);
    o.push_back(Gen(TK_EOL, a));
  } else {
    if (arm.guardStart >= 0) {
      // The guard is tested after the VAR lines, so it can use the names they declare.
      o.push_back(Gen(KW_IF, a, kGenLine));
      o.push_back(Gen(TK_LPAREN, a));
      AppendTokenRange(p, o, arm.guardStart, arm.guardEnd);
      o.push_back(Gen(TK_RPAREN, a));
      o.push_back(Gen(KW_THEN, a));
      o.push_back(Gen(TK_EOL, a));
    }
    // Set once pattern and guard have both passed, ahead of the body. The later arms test done = 0
    // and are skipped.
    o.push_back(GenIdent(done, a, kGenLine));
    o.push_back(Gen(TK_EQ, a));
    o.push_back(GenInt(p, 1, a));
    o.push_back(Gen(TK_EOL, a));
    AppendTokenRange(p, o, arm.bodyStart, arm.bodyEnd);
    o.push_back(Gen(TK_EOL, a));
    // The guard's IF closes first, then the arm's own.
    if (arm.guardStart >= 0) {
      o.push_back(Gen(KW_END, a, kGenLine));
      o.push_back(Gen(KW_IF, a));
      o.push_back(Gen(TK_EOL, a));
    }
    o.push_back(Gen(KW_END, a, kGenLine));
    o.push_back(Gen(KW_IF, a));
    o.push_back(Gen(TK_EOL, a));
  }
}

// The statement form: match at s0, its line ending at e, END of end match at f.
void RewriteStatementForm(Parser& p, int32_t s0, int32_t e, int32_t f) {
  // For subject v with arms 1 and else, the result reads SCOPE, VAR __vxa_m0 = v, IF ((__vxa_m0) =
  // (1)) THEN, body, ELSE, body, END IF, END SCOPE. The subject is thus evaluated once, and its
  // temporary is visible only within the scope.
  MatchContext c;
  InitContext(p, c, s0);
  CollectStatementArms(p, c, e, f);
  FinishArms(p, c);
  const uint32_t m = c.matchOffset;
  TokenVec sub{GenIdent(c.tempName, m)};
  TokenVec o;
  o.push_back(Gen(KW_SCOPE, m, kGenLine));
  o.push_back(Gen(TK_EOL, m));
  o.push_back(Gen(KW_VAR, m, kGenLine));
  o.push_back(GenIdent(c.tempName, m));
  o.push_back(Gen(TK_EQ, m));
  AppendTokenRange(p, o, s0 + 1, e);
  o.push_back(Gen(TK_EOL, m));
  bool guardMode = false;
  // A single guard puts all arms into the form with the done flag, as the two shapes cannot be
  // mixed in one chain.
  for (const ArmRecord& arm : c.arms) guardMode = guardMode || arm.guardStart >= 0;
  uint32_t done = 0;
  if (guardMode) {
    // "__vxa_m" is 7 characters long, so the cut leaves the number: __vxa_m12 gives __vxa_md12.
    std::string name = "__vxa_md" + InternedText(*p.interner, static_cast<int32_t>(c.tempName)).substr(7);
    done = static_cast<uint32_t>(InternedLowerId(*p.interner, InternName(*p.interner, name)));
    // Nothing stores 0 into the flag before the first arm tests it; the tests rely on the value
    // DIM gives it.
    o.push_back(Gen(KW_DIM, m, kGenLine));
    o.push_back(Gen(KW_AS, m));
    o.push_back(Gen(KW_LONG, m));
    o.push_back(GenIdent(done, m));
    o.push_back(Gen(TK_EOL, m));
  }
  const size_t t = c.arms.size();
  for (size_t i = 0; i < t; ++i) EmitStatementArm(p, c, i, t, guardMode, done, sub, o);
  // In guard mode the arms have closed their own IFs, and without arms there is none to close.
  if (!guardMode && t > 0) {
    o.push_back(Gen(KW_END, m, kGenLine));
    o.push_back(Gen(KW_IF, m));
    o.push_back(Gen(TK_EOL, m));
  }
  // No line end is added after END SCOPE, since the one behind END MATCH is outside the replaced
  // range and stays.
  o.push_back(Gen(KW_END, m, kGenLine));
  o.push_back(Gen(KW_SCOPE, m));
  MatchDescriptor(p, c, "S");
  // Comes last, because the arms' indexes refer to the old token list. The range replaced includes
  // both words of END MATCH.
  SpliceTokensAt(p, s0, f + 2, o);
}

// The expression form: statement start s, match word at l, line end e,
// END of end match at f. Returns the number of tokens put before the statement.
int32_t RewriteExpressionForm(Parser& p, int32_t s, int32_t l, int32_t e, int32_t f) {
  // For "r = match v" with the arms "1 => a" and "else => b" the result is VAR __vxa_m0 = v, then
  // r = IIF(((__vxa_m0) = (1)), (a), (b)). The VAR line has to come first so that the subject is
  // evaluated once.
  MatchContext c;
  InitContext(p, c, l);
  const uint32_t mw = c.matchWord;
  for (int32_t i = e; i < f;) {
    if (KindOf(p, i) == TK_EOL) {
      ++i;
      continue;
    }
    int32_t k = i;
    // Line ends made by a colon do not end an arm here; the arm goes on to the real line end or to
    // END MATCH.
    int32_t h = MatchLineEnd(p, k, f, mw, false);
    ArmRecord arm;
    arm.offset = TokenAtIndex(p, k).offset;
    i = h;
    if (KindOf(p, k) == KW_CASE) {
      ReportMatchDiag(p, c, kVXA1242, arm.offset, "");
      // A line that is no arm is reported and skipped, so that the arms after it are still
      // checked.
      continue;
    }
    int32_t arrow = FirstAtDepth0(p, k, h, TK_FATARROW);
    if (arrow < 0) {
      ReportMatchDiag(p, c, kVXA1246, arm.offset, "expected 'pattern => value'");
      continue;
    }
    // The guard is looked for before the arrow only; an IF after it would belong to the value.
    int32_t g = FirstAtDepth0(p, k, arrow, KW_IF);
    int32_t patternsEnd = arrow;
    if (g >= 0) {
      patternsEnd = g;
      arm.guardStart = g + 1;
      arm.guardEnd = arrow;
    }
    ParseArmPatterns(p, c, arm, k, patternsEnd);
    if (arm.isElse && arm.guardStart >= 0) ReportMatchDiag(p, c, kVXA1249, arm.offset, "");
    arm.bodyStart = arrow + 1;
    arm.bodyEnd = h;
    if (arm.bodyStart >= arm.bodyEnd) ReportMatchDiag(p, c, kVXA1246, arm.offset, "an arm needs a value after '=>'");
    c.arms.push_back(arm);
  }
  FinishArms(p, c);
  const uint32_t m = c.matchOffset;
  TokenVec sub{GenIdent(c.tempName, m)};
  TokenVec dl;
  dl.push_back(Gen(KW_VAR, m, kGenLine));
  dl.push_back(GenIdent(c.tempName, m));
  dl.push_back(Gen(TK_EQ, m));
  AppendTokenRange(p, dl, l + 1, e);
  // The added line end is flagged as one made by a colon, so code that looks for real line ends
  // passes over it.
  dl.push_back(Gen(TK_EOL, m, static_cast<uint16_t>(kGen | TF_COLON)));
  TokenVec v;
  const size_t t = c.arms.size();
  size_t iifs = 0;
  for (size_t i = 0; i < t; ++i) {
    const ArmRecord arm = c.arms[i];
    const uint32_t a = arm.offset;
    std::vector<PatternBinding> bindings = ArmBindings(p, c, arm, sub);
    // The last arm has no test: its value is what remains when the others fail. Three arms give
    // IIF(c1, (v1), IIF(c2, (v2), (v3))), with two IIFs to close at the end.
    if (i + 1 < t) {
      TokenVec cond, guard, both;
      ArmCondition(p, c, arm, sub, cond);
      if (arm.guardStart >= 0) CopyWithBindings(p, c, arm.guardStart, arm.guardEnd, bindings, guard);
      v.push_back(Gen(KW_IIF, a));
      v.push_back(Gen(TK_LPAREN, a));
      ++iifs;
      // Pattern test first, guard second: the guard's replaced names read elements that are
      // meaningful only after the pattern has matched.
      AppendCondition(both, cond, a);
      AppendCondition(both, guard, a);
      if (!both.empty()) {
        // An arm in the middle that matches anything still needs a first argument for its IIF,
        // hence 0 = 0 in the other branch.
        AppendTokenList(v, both);
      } else {
        v.push_back(GenInt(p, 0, a));
        v.push_back(Gen(TK_EQ, a));
        v.push_back(GenInt(p, 0, a));
      }
      v.push_back(Gen(TK_COMMA, a));
    }
    TokenVec value;
    CopyWithBindings(p, c, arm.bodyStart, arm.bodyEnd, bindings, value);
    Parenthesised(v, value, a);
    if (i + 1 < t) v.push_back(Gen(TK_COMMA, a));
  }
  for (size_t i = 0; i < iifs; ++i) v.push_back(Gen(TK_RPAREN, m));
  // Without arms a 0 takes the match's place, so the statement around it still has an operand to
  // parse; the error has been reported.
  if (t == 0) v.push_back(GenInt(p, 0, m));
  MatchDescriptor(p, c, "E");
  // The new order is the VAR line, the statement's own tokens before the match, then the IIFs.
  // What follows END MATCH on the line is not touched.
  TokenVec r = dl;
  AppendTokenRange(p, r, s, l);
  AppendTokenList(r, v);
  SpliceTokensAt(p, s, f + 2, r);
  // The caller moves its statement start by this number. A subject of three tokens gives 7: VAR,
  // the name, "=", the three, and the line end.
  return static_cast<int32_t>(dl.size());
}

// How the search for match expressions in a statement treats a token kind:
// a plain token or a bracket is its step of the depth (0, 1 or -1), so it
// needs one read and no branch of its own; the kinds that may decide the
// scan have values above those. The table covers every value a kind's field
// can hold, those past the known kinds stepping 0, so the scan reads it
// without a range test first; only the entries of kinds in use are touched.
enum ScanStep : int8_t { kScanLineEnd = 2, kScanThen, kScanName, kScanProc, kScanEnd };

struct ScanStepTable {
  int8_t step[UINT16_MAX + 1] = {};
  constexpr ScanStepTable() {
    step[TK_EOF] = kScanEnd;
    step[TK_EOL] = kScanLineEnd;
    step[TK_IDENT] = kScanName;
    step[KW_THEN] = kScanThen;
    step[KW_SUB] = step[KW_FUNCTION] = kScanProc;
    step[TK_LPAREN] = step[TK_LBRACKET] = step[TK_LBRACE] = 1;
    step[TK_RPAREN] = step[TK_RBRACKET] = step[TK_RBRACE] = -1;
  }
};
// Built at compile time, so the scan can index it with no set-up.
constexpr ScanStepTable kScanSteps;

// The index in `run` of the first token that decides the statement's scan
// (the end of the input, a name spelt as the word, or a line end or THEN
// that ends the statement at depth 0 or less), or `count` when none does;
// `depth` follows the brackets of the tokens before it. In line: a
// statement's run is a few tokens, as cheap to scan as a call's overhead.
[[gnu::always_inline]] inline int32_t ScanRun(const Token* run, int32_t count, int32_t& depth, bool thenEnds,
                                              StringInterner& interner, uint32_t word) {
  // Works on a copy and writes it back at the end. The depth returned leaves out the deciding
  // token, which the caller adds after it has looked at it.
  int32_t d = depth;
  int32_t k = 0;
  for (; k < count; ++k) {
    const int8_t step = kScanSteps.step[run[k].kind];
    if (step < kScanLineEnd) {
      d += step;
      continue;
    }
    // Names come most often of the rest; the end of the input decides.
    if (step == kScanName) {
      // Stops at the word only; whether a match really starts there takes lookahead, which is the
      // caller's part.
      if (static_cast<uint32_t>(InternedLowerId(interner, run[k].payload)) == word) break;
      continue;
    }
    if (step == kScanLineEnd) {
      if (d <= 0) break;
      continue;
    }
    if (step == kScanThen) {
      if (thenEnds && d <= 0) break;
      continue;
    }
    // Inside brackets a SUB or FUNCTION may open a lambda whose body lines
    // belong to the statement; at depth 0 the line ends before its body.
    if (step == kScanProc) {
      // Stops on the mere possibility of a lambda, as OpensLambda needs tokens that may lie beyond
      // this run.
      if (d > 0) break;
      continue;
    }
    break;
  }
  depth = d;
  return k;
}

// Statements that start with one of these may not hold a match expression, whose temporary would
// need a VAR line in front of the declaration.
bool DeclarationStart(uint16_t k) {
  switch (k) {
    case KW_CONST: case KW_CONSTRUCTOR: case KW_DECLARE: case KW_DESTRUCTOR: case KW_ENUM: case KW_EXTERN:
    case KW_FUNCTION: case KW_NAMESPACE: case KW_OPERATOR: case KW_PROPERTY: case KW_SUB: case KW_TYPE:
    case KW_UNION:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Called with the cursor at the start of a statement, and leaves it there. After an expression
// rewrite the cursor is therefore on the first VAR line put in, and the original statement follows
// behind those lines.
void RewriteMatch(Parser& p) {
  // The id is looked up once and kept in the parser; 0 means not yet done.
  if (p.matchNameId == 0)
    p.matchNameId = static_cast<uint32_t>(InternedLowerId(*p.interner, InternName(*p.interner, "match")));
  const uint32_t mw = p.matchNameId;
  const int32_t s0 = p.cursor;
  // Only the word can start the statement form; most statements start with a
  // keyword or another name, told here before the longer test.
  int32_t e = -1;
  if (KindOf(p, s0) == TK_IDENT &&
      static_cast<uint32_t>(InternedLowerId(*p.interner, (*p.tokens)[static_cast<size_t>(s0)].payload)) == mw)
    e = MatchStartsAt(p, s0, mw);
  if (e >= 0) {
    int32_t f = FindEndMatch(p, e, mw);
    // With END MATCH missing, the tokens stay as they are after the message. A result of -1 falls
    // through, and the rest of the statement is searched for the expression form.
    if (f == -2) {
      ReportDiag(*p.sink, kVXA1241, SpanAt(static_cast<int32_t>(TokenAtIndex(p, s0).offset)));
      return;
    }
    if (f >= 0) {
      RewriteStatementForm(p, s0, e, f);
      return;
    }
  }
  int32_t inserted = 0;
  for (int32_t rewrites = 0; rewrites < kMaxRewritesPerStatement;) {
    // Each pass starts again at the statement itself, past the VAR lines added so far. An arm's
    // value may hold another match, and its VAR line then lands after the outer one, whose
    // temporary it may use.
    const int32_t s = s0 + inserted;
    const uint16_t first = KindOf(p, s);
    // The condition of an IF ends at THEN, so the search does not go into the statements after it.
    const bool thenEnds = first == KW_IF || first == KW_ELSEIF;
    // The scan begins at the second token, so a bracket in first place has to be counted here.
    int32_t depth = Depth(first);
    int32_t l = -1, le = -1, lf = -1;
    for (int32_t i = s + 1;;) {
      // Kinds decide the scan; a token is read whole only where it matters.
      // The scan reaches past the tokens produced so far only at its end, so
      // the list is read directly in runs, the tokens read ahead are looked
      // at in place and handed over at once up to the one that decides, and
      // the preprocessor is asked only when none waits.
      const size_t have = p.tokens->size();
      uint16_t kind = 0;
      if (static_cast<size_t>(i) < have) {
        const int32_t n = static_cast<int32_t>(have - static_cast<size_t>(i));
        const int32_t r = ScanRun(p.tokens->data() + i, n, depth, thenEnds, *p.interner, mw);
        i += r;
        // The whole run was read without a decision; the loop comes back with i at the end of the
        // list and goes on to the tokens read ahead.
        if (r == n) continue;
        kind = (*p.tokens)[static_cast<size_t>(i)].kind;
      } else if (PpFeed* feed = p.tokenSource;
                 feed && static_cast<size_t>(i) == have && feed->aheadPos < feed->aheadCount) {
        const int32_t n = feed->aheadCount - feed->aheadPos;
        // The depth is tried on a copy, because the tokens are not in the list yet and may not all
        // be handed over.
        int32_t d = depth;
        const int32_t r = ScanRun(feed->ahead + feed->aheadPos, n, d, thenEnds, *p.interner, mw);
        const int32_t wanted = r < n ? r + 1 : n;
        const int32_t taken = PpTakeAhead(*feed, wanted);
        // The list grew behind the parser's back, so its count has to be brought in line before
        // anything is read by index.
        p.tokenCount = p.tokens->size();
        if (taken == 0) {
          // None may pass as read (a limit was reached since): the
          // preprocessor decides, token by token, as without the look.
          if (PullToken(p, i)) kind = (*p.tokens)[static_cast<size_t>(i)].kind;
        } else {
          // Handed over short of the one that decides: the list's run reads
          // the tokens that went, and the preprocessor is asked for the next.
          if (taken != wanted) continue;
          depth = d;
          i += r;
          if (r == n) continue;
          kind = (*p.tokens)[static_cast<size_t>(i)].kind;
        }
      } else if (PullToken(p, i)) {
        kind = (*p.tokens)[static_cast<size_t>(i)].kind;
      }
      if (kind == TK_EOF) return;
      // A match in the body of a lambda written as an argument is a statement
      // of that body, rewritten when the body is parsed: the search goes on
      // after the lambda's END line.
      if ((kind == KW_SUB || kind == KW_FUNCTION) && depth > 0 && OpensLambda(p, i)) {
        const int32_t end = LambdaEnd(p, i);
        // A lambda with no END leaves no place to resume, so the statement is left to the parser.
        if (end < 0) return;
        i = end + 2;
        continue;
      }
      // Most names are not the word: the cached lower-case id says so
      // before the longer test of a match's start.
      if (kind == TK_IDENT &&
          static_cast<uint32_t>(InternedLowerId(*p.interner, (*p.tokens)[static_cast<size_t>(i)].payload)) == mw) {
        int32_t me = MatchStartsAt(p, i, mw);
        if (me >= 0) {
          int32_t f = FindEndMatch(p, me, mw);
          if (f == -2) {
            ReportDiag(*p.sink, kVXA1241, SpanAt(static_cast<int32_t>(TokenAtIndex(p, i).offset)));
            return;
          }
          if (f >= 0) {
            l = i;
            le = me;
            lf = f;
            break;
          }
        }
      }
      // THEN counts as an end for IF and ELSEIF alone, and neither kind ends the statement inside
      // brackets.
      if (depth <= 0 && (kind == TK_EOL || (kind == KW_THEN && thenEnds))) return;
      depth += Depth(kind);
      ++i;
    }
    uint32_t at = TokenAtIndex(p, l).offset;
    // After either message the rewrite still goes ahead, so the parser does not meet the match
    // syntax and report it again.
    if (DeclarationStart(first)) ReportDiag(*p.sink, kVXA1245, SpanAt(static_cast<int32_t>(at)), "a declaration");
    else if (first == KW_DO || first == KW_LOOP || first == KW_WHILE || first == KW_WEND)
      ReportDiag(*p.sink, kVXA1245, SpanAt(static_cast<int32_t>(at)),
                 "a loop condition: the subject would be evaluated once, before the loop");
    // The offset grows by the VAR line just added, which puts the next pass back on the
    // statement's first token.
    inserted += RewriteExpressionForm(p, s, l, le, lf);
    ++rewrites;
  }
}

}  // namespace vexa
