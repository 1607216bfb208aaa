// Property GET/SET blocks become ordinary property procedures before the
// procedure parser sees them: the block's tokens are replaced in the token
// list by a getter (a local "value" returned at the end) and a setter
// (taking "value" as its last by-value parameter).
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

// For words that arrive as identifiers rather than keywords, such as set and of.
bool IsWordAtIndex(Parser& p, int32_t i, const char* word) {
  Token t = TokenAtIndex(p, i);
  return t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), word);
}

// 1 for a line holding GET alone, 2 for SET alone, 0 otherwise. The required end of line keeps a
// statement that merely begins with the word from being taken for an accessor.
int AccessorLineKind(Parser& p, int32_t i) {
  if (KindAtIndex(p, i + 1) != TK_EOL || !TokenAvailable(p, i + 1)) return 0;
  if (KindAtIndex(p, i) == KW_GET) return 1;
  return IsWordAtIndex(p, i, "set") ? 2 : 0;
}

// Uses the codes of AccessorLineKind, so opening and closing can be compared.
int AccessorEndKind(Parser& p, int32_t i) {
  if (KindAtIndex(p, i) != KW_END) return 0;
  if (KindAtIndex(p, i + 1) == KW_GET) return 1;
  return IsWordAtIndex(p, i + 1, "set") ? 2 : 0;
}

// Skips blank lines too and stops at the end of the tokens.
int32_t NextLineStart(Parser& p, int32_t i) {
  while (TokenAvailable(p, i) && KindAtIndex(p, i) != TK_EOL && KindAtIndex(p, i) != TK_EOF) ++i;
  while (TokenAvailable(p, i) && KindAtIndex(p, i) == TK_EOL) ++i;
  return i;
}

}  // namespace

// Tokens from `from` on are replaced by `tokens`; every later token index
// that others keep (the private-pragma table, recorded spans) moves with
// the tokens it points at.
void SpliceTokensAt(Parser& p, int32_t from, int32_t oldEnd, const std::vector<Token>& replacement) {
  std::vector<Token>& list = *p.tokens;
  // Saved first, since the resize cuts off the list at from.
  std::vector<Token> tail(list.begin() + oldEnd, list.end());
  list.resize(static_cast<size_t>(from));
  list.insert(list.end(), replacement.begin(), replacement.end());
  list.insert(list.end(), tail.begin(), tail.end());
  // The list may be shorter now: the cursor's count of known tokens follows it.
  p.tokenCount = list.size();
  // With from 10, six new tokens and oldEnd 20 the shift is -4, so a kept index 25 becomes 21.
  // Indexes below oldEnd stay.
  const int32_t shift = from + static_cast<int32_t>(replacement.size()) - oldEnd;
  if (shift == 0) return;
  if (p.tokenSource && p.tokenSource->out) {
    std::vector<int32_t>& table = p.tokenSource->out->privateStates;
    // Pairs whose first value is a token index; the second is left alone.
    for (size_t k = 0; k + 1 < table.size(); k += 2)
      if (table[k] >= oldEnd) table[k] += shift;
  }
  std::vector<int32_t>& spans = p.tree->tokenSpans;
  // Triples whose second and third values are token indexes.
  for (size_t k = 0; k + 2 < spans.size(); k += 3) {
    if (spans[k + 1] >= oldEnd) spans[k + 1] += shift;
    if (spans[k + 2] >= oldEnd) spans[k + 2] += shift;
  }
  std::vector<int32_t>& decls = p.tree->declSpans;
  for (size_t k = 0; k + 2 < decls.size(); k += 3) {
    if (decls[k + 1] >= oldEnd) decls[k + 1] += shift;
    if (decls[k + 2] >= oldEnd) decls[k + 2] += shift;
  }
}

// Checks the block's shape first and returns without changing a token if it does not fit, which
// leaves an ordinary property to the parser. The cursor is not moved: after the splice it stands
// on the first new procedure's PROPERTY token.
void RewritePropertyBlock(Parser& p) {
  const int32_t o = p.cursor;
  if (KindAtIndex(p, o) != KW_PROPERTY) return;
  int32_t nameEnd = -1, pOpen = -1, pClose = -1, asAt = -1, byrefAt = -1;
  int32_t i = o + 1;
  int32_t depth = 0;
  for (; TokenAvailable(p, i); ++i) {
    uint16_t k = KindAtIndex(p, i);
    if (k == TK_EOF || k == TK_EOL) break;
    if (depth == 0) {
      if (k == TK_LPAREN) {
        // A parenthesis followed by "of" belongs to the name, and one after AS to the type;
        // neither opens the parameters.
        if (asAt == -1 && pOpen == -1 && !IsWordAtIndex(p, i + 1, "of")) {
          pOpen = i;
          nameEnd = i;
        }
        depth = 1;
      } else if (k == KW_BYREF && asAt == -1) {
        byrefAt = i;
      } else if (k == KW_AS && asAt == -1) {
        asAt = i;
        if (nameEnd == -1) nameEnd = byrefAt != -1 ? byrefAt : i;
      }
    } else if (k == TK_LPAREN) {
      ++depth;
    } else if (k == TK_RPAREN) {
      if (--depth == 0 && pOpen != -1 && pClose == -1) pClose = i;
    }
  }
  const int32_t headEnd = i;
  if (asAt == -1 || nameEnd <= o + 1) return;
  const int32_t first = NextLineStart(p, headEnd);
  int32_t f = first;
  int g = AccessorLineKind(p, f);
  if (g == 0) return;
  int32_t getStart = -1, getEnd = -1, setStart = -1, setEnd = -1;
  while (g != 0) {
    int32_t s = NextLineStart(p, f);
    int32_t k = s;
    for (;; ++k) {
      if (!TokenAvailable(p, k) || KindAtIndex(p, k) == TK_EOF) return;
      if (AccessorEndKind(p, k) != 0) break;
      // An END PROPERTY met before the accessor's own end gives up the rewrite, so the search does
      // not run on into later code.
      if (KindAtIndex(p, k) == KW_END && KindAtIndex(p, k + 1) == KW_PROPERTY) return;
    }
    if (AccessorEndKind(p, k) != g) return;
    if (g == 1) {
      if (getStart != -1) return;
      getStart = s;
      getEnd = k;
    } else {
      if (setStart != -1) return;
      setStart = s;
      setEnd = k;
    }
    f = NextLineStart(p, k);
    g = AccessorLineKind(p, f);
  }
  const int32_t e = f;
  if (KindAtIndex(p, e) != KW_END || KindAtIndex(p, e + 1) != KW_PROPERTY) return;

  auto report = [&](int row, uint32_t offset) {
    if (!p.errorReported) ReportDiag(*p.sink, row, SpanAt(static_cast<int32_t>(offset)));
  };
  // This report and the next do not stop the rewrite.
  if (byrefAt != -1) report(kVXA0592, TokenAtIndex(p, byrefAt).offset);
  for (int32_t k = first; k < e; ++k) {
    if (KindAtIndex(p, k) != KW_PROPERTY) continue;
    uint16_t before = KindAtIndex(p, k - 1);
    if (before != KW_END && before != KW_EXIT) {
      report(kVXA0593, TokenAtIndex(p, k).offset);
      break;
    }
  }

  const uint32_t at = TokenAtIndex(p, first).offset;
  const int32_t valueId = InternName(*p.interner, "value");
  // New tokens have no source text, so they take length 0 and the offset of the first accessor
  // line.
  auto synth = [&](uint16_t kind, bool lineStart = false, int32_t payload = 0) {
    Token t;
    t.kind = kind;
    t.flags = static_cast<uint16_t>(0x0042 | (lineStart ? TF_LINE_START : 0));
    t.offset = at;
    t.length = 0;
    t.payload = payload;
    return t;
  };
  std::vector<Token> n;
  auto copy = [&](int32_t from, int32_t to) {
    for (int32_t k = from; k < to; ++k) n.push_back(TokenAtIndex(p, k));
  };
  // PROPERTY p(i AS LONG) AS LONG keeps that heading, followed by DIM AS LONG value, the body,
  // RETURN value and END PROPERTY. The parentheses are written even without parameters.
  if (getStart != -1) {
    copy(o, nameEnd);
    n.push_back(synth(TK_LPAREN));
    if (pOpen != -1) copy(pOpen + 1, pClose);
    n.push_back(synth(TK_RPAREN));
    copy(asAt, headEnd);
    n.push_back(synth(TK_EOL));
    n.push_back(synth(KW_DIM, true));
    copy(asAt, headEnd);
    n.push_back(synth(TK_IDENT, false, valueId));
    n.push_back(synth(TK_EOL));
    for (int32_t k = getStart; k < getEnd; ++k) {
      Token t = TokenAtIndex(p, k);
      // A plain EXIT would leave without handing back value, so it becomes RETURN value; the extra
      // step of k passes over PROPERTY.
      if (t.kind == KW_EXIT && KindAtIndex(p, k + 1) == KW_PROPERTY) {
        Token r = t;
        r.kind = KW_RETURN;
        r.flags = static_cast<uint16_t>(0x0042 | (t.flags & TF_LINE_START));
        r.length = 0;
        r.payload = 0;
        n.push_back(r);
        Token v = r;
        v.kind = TK_IDENT;
        v.flags = 0x0042;
        v.payload = valueId;
        n.push_back(v);
        ++k;
        continue;
      }
      n.push_back(t);
    }
    n.push_back(synth(KW_RETURN, true));
    n.push_back(synth(TK_IDENT, false, valueId));
    n.push_back(synth(TK_EOL));
    n.push_back(synth(KW_END, true));
    n.push_back(synth(KW_PROPERTY));
    // The end of line after the old END PROPERTY closes the last procedure, so one is added just
    // between the two.
    if (setStart != -1) n.push_back(synth(TK_EOL));
  }
  if (setStart != -1) {
    copy(o, nameEnd);
    n.push_back(synth(TK_LPAREN));
    // The comma needs a parameter before it: p(i AS LONG) gives (i AS LONG, BYVAL value AS LONG),
    // while p() gives (BYVAL value AS LONG).
    if (pOpen != -1 && pClose > pOpen + 1) {
      copy(pOpen + 1, pClose);
      n.push_back(synth(TK_COMMA));
    }
    n.push_back(synth(KW_BYVAL));
    n.push_back(synth(TK_IDENT, false, valueId));
    copy(asAt, headEnd);
    n.push_back(synth(TK_RPAREN));
    n.push_back(synth(TK_EOL));
    // Copied as it stands: a setter has no result to hand back, so EXIT PROPERTY can remain.
    copy(setStart, setEnd);
    n.push_back(synth(KW_END, true));
    n.push_back(synth(KW_PROPERTY));
  }
  // Make every token up to the block's end available before splicing.
  TokenAvailable(p, e + 1);
  // e is at END and e + 1 at PROPERTY, so the replaced range ends at e + 2.
  SpliceTokensAt(p, o, e + 2, n);
}

}  // namespace vexa
