// Macro expansion: argument collection, substitution with the stringize and
// paste operators, the glue pass, and the recursion guard. The expansion is
// token based but re-lexes text where a textual preprocessor would merge.
#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

// Bounds the work of ArgExpandedText. Reading a token and expanding a macro each cost one step,
// and on reaching the bound the text built so far is returned.
constexpr int kArgTextSteps = 100000;

// Readies a spare for its next taker; false when it grew too large to keep.
bool ClearSpare(MacroArgs& args) {
  if (args.tokens.capacity() > kExpansionSpareTokens) return false;
  args.starts.clear();
  args.counts.clear();
  args.tokens.clear();
  args.closeOffset = 0;
  return true;
}
bool ClearSpare(std::vector<int32_t>& glue) {
  // The glue list holds three numbers per entry, hence three times the limit.
  if (glue.capacity() > 3 * kExpansionSpareTokens) return false;
  glue.clear();
  return true;
}

// One spare from a stack of the expansion store, held for a scope and given
// back at its end (an empty one when the stack has none).
template <typename T>
class Spare {
 public:
  // The spare is taken off the stack, so a nested expansion that asks meanwhile gets another one.
  // The stack must outlive this object.
  explicit Spare(std::vector<T>& stack) : stack_(stack) {
    if (!stack.empty()) {
      value_ = std::move(stack.back());
      stack.pop_back();
    }
  }
  ~Spare() {
    // Cleared on the way back, so the next taker finds it empty. With enough spares stored, or one
    // grown too large, the value is simply freed.
    if (stack_.size() < kExpansionSpares && ClearSpare(value_)) stack_.push_back(std::move(value_));
  }
  // A copy would give its value back as well, so a spare has one holder.
  Spare(const Spare&) = delete;
  Spare& operator=(const Spare&) = delete;
  T& operator*() { return value_; }

 private:
  std::vector<T>& stack_;
  T value_;
};

// Frees a scratch array of the glue pass that one large expansion grew.
template <typename T>
void DropIfLarge(std::vector<T>& v) {
  // Swapping with an empty vector releases the memory, which `clear()` would keep.
  if (v.capacity() > kExpansionSpareTokens) std::vector<T>().swap(v);
}

bool IsHash(const Token& t) { return t.kind == TK_HASH; }

// Recognizes `##_` at the end of a body line. It must stand apart from what precedes it and be
// followed by a real line end or the end of the body, so `a ##_` is a join mark while `a##_`
// pastes an underscore.
bool IsJoinMark(Preprocessor& pp, const Macro& macro, size_t k) {
  const auto& body = macro.body;
  if (k + 2 >= body.size()) return false;
  if (!IsHash(body[k]) || !IsHash(body[k + 1])) return false;
  const Token& u = body[k + 2];
  if (u.kind != TK_IDENT || InternedView(*pp.interner, u.payload) != "_") return false;
  if (!((body[k].flags & TF_SPACE_BEFORE) || k == 0 || body[k - 1].kind == TK_EOL)) return false;
  if (k + 3 < body.size() && !(body[k + 3].kind == TK_EOL && !(body[k + 3].flags & TF_COLON))) return false;
  return true;
}

// Compares name ids, with 0 for a token that has no name. Keywords are named too, so a parameter
// may be spelled like one. Gives -1 when the token is not a parameter.
int ParamIndex(Preprocessor& pp, const Macro& macro, const Token& tok) {
  const int32_t id = PpTokenNameId(pp, tok);
  if (id == 0) return -1;
  for (size_t j = 0; j < macro.params.size(); ++j)
    if (macro.params[j] == id) return static_cast<int>(j);
  return -1;
}

bool IsDefinedWord(Preprocessor& pp, const Token& b) {
  return b.kind == KW_DEFINED || (b.kind == TK_IDENT && InternedView(*pp.interner, b.payload) == "defined");
}

// A paste run starts at k: an operand followed by `##` (a join mark aside).
bool StartsPaste(Preprocessor& pp, const Macro& macro, size_t k) {
  const auto& body = macro.body;
  return k + 2 < body.size() && IsHash(body[k + 1]) && IsHash(body[k + 2]) && !IsJoinMark(pp, macro, k + 1);
}

// What each body position is to substitution, from the same tests the
// substitution makes there. A keyword is left to be worked out at each
// use: naming it interns its spelling, which making the plan would do
// early.
void PlanMacroBody(Preprocessor& pp, Macro& macro) {
  const auto& body = macro.body;
  macro.bodyPlan.assign(body.size(), kBodyWorkedOut);
  for (size_t k = 0; k < body.size(); ++k) {
    const Token& b = body[k];
    if (IsHash(b) || IsKeywordKind(b.kind) || IsDefinedWord(pp, b) || StartsPaste(pp, macro, k)) continue;
    const int j = ParamIndex(pp, macro, b);
    // The plan holds 16-bit numbers, so a parameter index too large for it stays marked as worked
    // out at each use. For a parameter list of `x`, the body `x z` is planned as 0 and kBodyPlain.
    if (j <= INT16_MAX) macro.bodyPlan[k] = j >= 0 ? static_cast<int16_t>(j) : kBodyPlain;
  }
}

// An operand of `##` that is a parameter gives its argument's text after macro expansion, not as
// written.
std::string BodyOperandText(Preprocessor& pp, const Macro& macro, const MacroArgs& args, const Token& tok) {
  const int j = ParamIndex(pp, macro, tok);
  if (j >= 0) return ArgExpandedText(pp, args, static_cast<size_t>(j));
  return TokenText(pp, tok);
}

// Records which list entries a body position produced and whether it was written without a space
// before it. An empty result at index 3 is stored as 3, 2: the last index lies below the first.
void PushTriple(std::vector<int32_t>& glue, int32_t a, int32_t b, uint16_t flags) {
  glue.push_back(a);
  glue.push_back(b);
  glue.push_back((flags & TF_SPACE_BEFORE) ? 0 : 1);
}

// A text that ends or starts with one of these characters is kept apart from its neighbour without
// trying the lexer.
bool IsGlueStop(char c) {
  switch (c) {
    case '(': case ')': case '[': case ']': case '{': case '}': case ',': case ';': case ':':
      return true;
    default:
      return false;
  }
}

// Merges neighbouring tokens that a preprocessor working on text would have run together. When an
// argument `<` lands directly before `=`, the two become one token if the lexer reads `<=` as one.
// At least one of the two must touch a substituted run; plain body tokens are not merged with each
// other.
void GluePass(Preprocessor& pp, std::vector<Token>& list, const std::vector<int32_t>& glue) {
  if (glue.empty() || list.size() < 2) return;
  const size_t n = list.size();
  // These arrays are shared by all passes, so nothing called from here may start another glue
  // pass.
  PpExpansionStore& store = pp.spares;
  std::vector<uint8_t>& state = store.glueState;
  std::vector<uint8_t>& glued = store.glueJoined;
  state.assign(n, 0);
  glued.resize(n);
  // 1 means that the token has no space before it. For the first token of a run the loop below
  // replaces this with the spacing of the body position.
  for (size_t i = 0; i < n; ++i) glued[i] = (list[i].flags & TF_SPACE_BEFORE) ? 0 : 1;
  for (size_t r = 0; r + 2 < glue.size(); r += 3) {
    const int32_t first = glue[r], last = glue[r + 1];
    const uint8_t g = static_cast<uint8_t>(glue[r + 2]);
    if (first < 0 || static_cast<size_t>(first) >= n) continue;
    // An empty run leaves no token to mark, so the token that now stands in its place is treated
    // as a start. It can then merge with the one before the empty argument.
    if (last < first) {
      if (state[static_cast<size_t>(first)] == 0 && g) state[static_cast<size_t>(first)] = 1;
      continue;
    }
    state[static_cast<size_t>(first)] = 1;
    // The argument's first token carries the spacing it had in the call, while the spacing in the
    // body decides whether it touches its left neighbour.
    glued[static_cast<size_t>(first)] = g;
    // State 2 marks the inside of a run, whose tokens were separate in the argument and must not
    // be merged with each other.
    for (int32_t k = first + 1; k <= last && static_cast<size_t>(k) < n; ++k) state[static_cast<size_t>(k)] = 2;
  }
  std::vector<Token>& out = store.glueOut;
  std::vector<uint8_t>& marks = store.glueMarks;
  out.clear();
  marks.clear();
  out.reserve(n);
  marks.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const Token& N = list[i];
    bool merged = false;
    // The right token must start a run, or the left one must come from a run or an earlier merge.
    if (!out.empty() && state[i] != 2 && glued[i] && (state[i] == 1 || marks.back() != 0)) {
      Token& L = out.back();
      if (L.kind != TK_EOF && L.kind != TK_EOL && N.kind != TK_EOF && N.kind != TK_EOL && !(L.flags & TF_JOIN) &&
          !(N.flags & TF_JOIN) && !IsGlueStopKind(L.kind) && !IsGlueStopKind(N.kind)) {
        const std::string a = TokenText(pp, L);
        const std::string b = TokenText(pp, N);
        bool clean = false;
        if (!a.empty() && !b.empty() && !IsGlueStop(a.back()) && !IsGlueStop(b.front()) &&
            TrialTokenCount(*pp.sourceTable, *pp.interner, *pp.keywords, a + b, clean) == 1 && clean) {
          const DiagMarkState mark = DiagMark(*pp.diags);
          std::vector<Token> trial;
          RelexText(pp, a + b, static_cast<int32_t>(L.offset), trial);
          const DiagMarkState after = DiagMark(*pp.diags);
          // Any new report means that the joined text is not a good token. The reports are rolled
          // back and both tokens stay as they were.
          const bool clean = after.pending == mark.pending && after.errors == mark.errors &&
                             after.warnings == mark.warnings;
          if (!clean) DiagRollback(*pp.diags, mark);
          if (clean && trial.size() == 1) {
            const Token& t = trial[0];
            // The merged token keeps the left token's flags under 0x33, takes those under 0xc8
            // from the new token, and takes the whole high byte, which holds the suffix kind, from
            // the new one.
            const uint16_t low = static_cast<uint16_t>((L.flags & 0x33) | (t.flags & 0xc8) | TF_EXPANDED);
            L.kind = t.kind;
            L.offset = t.offset;
            L.length = t.length;
            L.payload = t.payload;
            L.flags = static_cast<uint16_t>((t.flags & 0xff00) | low);
            // Marks the result as part of a run, so it can go on to merge with the token after it.
            marks.back() = 1;
            merged = true;
          }
        }
      }
    }
    if (!merged) {
      out.push_back(N);
      marks.push_back(state[i]);
    }
  }
  // The list's old array stays behind as the next pass's output.
  list.swap(out);
  DropIfLarge(out);
  DropIfLarge(state);
  DropIfLarge(glued);
  DropIfLarge(marks);
}

// Appends the macro's replacement to `list`. Special body forms are tested first, in an order that
// matters, then parameters are replaced and the rest is copied. The glue list gathered on the way
// is applied at the end. `args` is null for a macro without parameters.
void SubstituteMacroBody(Preprocessor& pp, Macro& macro, const MacroArgs* args, int32_t site,
                         std::vector<Token>& list) {
  static const MacroArgs kNoArgs;
  const MacroArgs& a = args ? *args : kNoArgs;
  const auto& body = macro.body;
  // The plan is made at the first use and kept with the macro; a differing size shows that it is
  // not there yet.
  if (macro.bodyPlan.size() != body.size()) PlanMacroBody(pp, macro);
  const std::vector<int16_t>& plan = macro.bodyPlan;
  // A procedure-like macro the compiler defines itself (ASSERT, LOBYTE) has
  // no line of its own: its body was lexed from text of no source. Its
  // tokens stand at the use, so the code they make belongs to that line,
  // in the debugger's line table and in any report. (A -d value keeps its
  // own text's place, whose spelling output shows.)
  const bool atSite = macro.offset == 0 && macro.functionLike && site != 0;
  auto copied = [&](const Token& from) {
    Token t = from;
    t.flags |= TF_EXPANDED;
    if (atSite) t.offset = static_cast<uint32_t>(site);
    return t;
  };
  // Live while operands expand, which substitute bodies of their own: a
  // spare of its own. Each body token adds at most one triple.
  Spare<std::vector<int32_t>> heldGlue(pp.spares.glues);
  std::vector<int32_t>& glue = *heldGlue;
  glue.reserve(3 * body.size());
  list.reserve(list.size() + body.size() + a.tokens.size());
  size_t k = 0;
  while (k < body.size()) {
    const Token& b = body[k];
    const int16_t planned = plan[k];
    // Positions the plan knows go straight to the copy below.
    if (planned == kBodyWorkedOut) {
      // Tested before the paste forms, since it also begins with `##`. Its three tokens become a
      // single line-end token flagged as a join, which EmitTokenSlow uses to swallow the line end
      // that follows.
      if (IsJoinMark(pp, macro, k)) {
        Token j = b;
        j.kind = TK_EOL;
        j.length = 0;
        j.flags = static_cast<uint16_t>((b.flags & 0xff00) | (b.flags & 0x2a) | TF_EXPANDED | TF_RELEXED | TF_JOIN);
        list.push_back(j);
        k += 3;
        continue;
      }
      // A `##` that opens the body or a line has no left operand, so it is dropped and the next
      // token is handled on its own.
      if (IsHash(b) && k + 1 < body.size() && IsHash(body[k + 1]) && (k == 0 || body[k - 1].kind == TK_EOL)) {
        k += 2;
        continue;
      }
      // The word after `defined`, with or without a parenthesis, is copied as written. Replacing
      // it by an argument would test a different name. A closing parenthesis is left to the
      // ordinary copy.
      if (IsDefinedWord(pp, b)) {
        list.push_back(copied(b));
        ++k;
        if (k < body.size() && body[k].kind == TK_LPAREN) list.push_back(copied(body[k++]));
        if (k < body.size()) list.push_back(copied(body[k++]));
        continue;
      }
      if (IsHash(b) && k + 1 < body.size()) {
        const int j = ParamIndex(pp, macro, body[k + 1]);
        // `#` quotes just a parameter. Before another token it goes on as an ordinary `#`.
        if (j >= 0) {
          const int32_t first = static_cast<int32_t>(list.size());
          RelexText(pp, QuoteMacroText(ArgExpandedText(pp, a, static_cast<size_t>(j))), site, list);
          PushTriple(glue, first, static_cast<int32_t>(list.size()) - 1, b.flags);
          k += 2;
          continue;
        }
      }
      // Builds the text of the whole chain and lexes it once. Spaces around `##` are kept in that
      // text: `a##b` gives the single name ab, while `a ## b` gives two names.
      if (StartsPaste(pp, macro, k)) {
        std::string text = BodyOperandText(pp, macro, a, b);
        if (body[k + 1].flags & TF_SPACE_BEFORE) text += " ";
        // A `##` at the end of the body has no right operand, so the left one stands alone.
        if (k + 3 < body.size()) {
          if (body[k + 3].flags & TF_SPACE_BEFORE) text += " ";
          text += BodyOperandText(pp, macro, a, body[k + 3]);
        }
        // Skips operand, `##` and operand. The index may pass the end here, which the bounds in
        // both loops allow for.
        k += 4;
        // Further links of a chain such as `a##b##c` add one `##` and one operand each.
        while (k + 2 < body.size() && IsHash(body[k]) && IsHash(body[k + 1])) {
          if (body[k].flags & TF_SPACE_BEFORE) text += " ";
          if (body[k + 2].flags & TF_SPACE_BEFORE) text += " ";
          text += BodyOperandText(pp, macro, a, body[k + 2]);
          k += 3;
        }
        const int32_t first = static_cast<int32_t>(list.size());
        RelexText(pp, text, site, list);
        // The text may lex to any number of tokens, or none, so the range is measured from the
        // list.
        PushTriple(glue, first, static_cast<int32_t>(list.size()) - 1, b.flags);
        continue;
      }
    }
    // A position left open by the plan that fits none of the forms above can still be a parameter,
    // such as one spelled like a keyword.
    const int j = planned == kBodyWorkedOut ? ParamIndex(pp, macro, b) : planned;
    if (j >= 0) {
      const int32_t first = static_cast<int32_t>(list.size());
      // A parameter without an argument, as when a variadic call leaves out the last one, produces
      // nothing; the triple below then describes an empty run.
      if (static_cast<size_t>(j) < a.starts.size()) {
        const int32_t s = a.starts[static_cast<size_t>(j)], c = a.counts[static_cast<size_t>(j)];
        for (int32_t i = 0; i < c; ++i) {
          Token t = a.tokens[static_cast<size_t>(s + i)];
          // Argument tokens keep their own offsets even when `atSite` moves the body's, so reports
          // about them point at the argument.
          t.flags |= TF_EXPANDED;
          list.push_back(t);
        }
      }
      // A parameter written with a type suffix gets no triple, so its argument is not marked for
      // merging.
      if (!(b.flags & TF_SIGIL)) PushTriple(glue, first, static_cast<int32_t>(list.size()) - 1, b.flags);
      ++k;
      continue;
    }
    list.push_back(copied(b));
    ++k;
  }
  // Runs last, because the triples refer to positions in the finished list.
  GluePass(pp, list, glue);
}

// Gives the blanks between two tokens for building text. A recorded gap comes first, then the
// file's own bytes, then one space.
std::string TokenGapText(Preprocessor& pp, const Token& prev, const Token& tok) {
  const int32_t r = FindTokenSpelling(pp, tok, false);
  if (r >= 0) return pp.spellSpaces[static_cast<size_t>(r)];
  int32_t fa = 0, fb = 0;
  const int32_t la = LocalOffset(*pp.sourceTable, static_cast<int32_t>(prev.offset), fa);
  const int32_t lb = LocalOffset(*pp.sourceTable, static_cast<int32_t>(tok.offset), fb);
  if (fa != 0 && fa == fb) {
    const int32_t end = la + prev.length;
    // With the previous token at 10 and length 3, and this one at 16, the gap is the three bytes
    // from 13. Tokens that share a call site, or lie over 256 bytes apart, get one space.
    if (lb > end && lb - end <= 256) {
      const SourceFile* f = SourceFileAt(*pp.sourceTable, fa);
      if (f && lb <= f->length()) {
        std::string gap = f->text.substr(static_cast<size_t>(end), static_cast<size_t>(lb - end));
        bool blanks = true;
        for (char c : gap)
          if (c != ' ' && c != '\t') blanks = false;
        // A gap that holds anything but blanks, such as a comment, counts as one space.
        return blanks ? gap : " ";
      }
    }
  }
  return " ";
}

// Removes the sources that an expansion left open when its loop ended early, so the reader is back
// where it began.
void PopAbove(Preprocessor& pp, size_t depth) {
  while (pp.sources.size() > depth) PopTokenSource(pp);
}

}  // namespace

// Makes a `$"` literal in which quotes are doubled. Inner blanks are kept, but a run with a line
// break becomes one space. Leading blanks are skipped, and a trailing run is never written out.
// The text `  a  "b" ` gives `$"a  ""b"""`.
std::string QuoteMacroText(std::string_view text) {
  std::string out = "$\"";
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  std::string run;
  bool runHasBreak = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      run.push_back(c);
      if (c == '\r' || c == '\n') runHasBreak = true;
      continue;
    }
    if (!run.empty()) {
      out += runHasBreak ? std::string(" ") : run;
      run.clear();
      runHasBreak = false;
    }
    if (c == '"') out += "\"\"";
    else out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Joins an argument's tokens as they were collected, with one space where the token had any. The
// first token's space is left out, and an index without an argument gives an empty string.
std::string ArgRawText(Preprocessor& pp, const MacroArgs& args, size_t i) {
  if (i >= args.starts.size()) return "";
  std::string text;
  const int32_t s = args.starts[i], c = args.counts[i];
  for (int32_t k = 0; k < c; ++k) {
    const Token& t = args.tokens[static_cast<size_t>(s + k)];
    if (k > 0 && (t.flags & TF_SPACE_BEFORE)) text += ' ';
    text += TokenText(pp, t);
  }
  return text;
}

// Runs the argument through the reader as a source of its own and expands macros until that source
// is used up. The reader's depth and floor are put back on leaving, so the caller's position is
// not disturbed.
std::string ArgExpandedText(Preprocessor& pp, const MacroArgs& args, size_t i) {
  if (i >= args.starts.size()) return "";
  TokenList* copy = TakeTokenList(pp);
  const int32_t s = args.starts[i], c = args.counts[i];
  // A copy, since the same argument may be needed again for another use of the parameter.
  copy->tokens.assign(args.tokens.begin() + s, args.tokens.begin() + s + c);
  const size_t a = pp.sources.size();
  const int32_t savedFloor = pp.sourceFloor;
  pp.sourceFloor = static_cast<int32_t>(a);
  std::string text;
  if (PushTokenSource(pp, copy, 0, 0, true, 0, 0)) {
    bool any = false;
    bool afterExpansion = false;
    uint16_t rememberedSpace = 0;
    Token previous;
    for (int step = 0; step < kArgTextSteps && pp.sources.size() > a && !pp.stopped; ++step) {
      const Token* raw = ReadRawToken(pp);
      if (raw == nullptr || pp.sources.size() <= a) break;
      Token t = *raw;
      if (t.kind == TK_IDENT) {
        if (Macro* m = MacroAt(pp, t.payload)) {
          const uint16_t space = t.flags & TF_SPACE_BEFORE;
          // On success the name is replaced by whatever the reader gives next, so nothing is added
          // to the text yet. A refused name is treated as an ordinary word.
          if (ExpandMacro(pp, *m, t)) {
            // When one macro leads to another, the space before the first name counts, as that is
            // where the result stands in the argument.
            if (!afterExpansion) rememberedSpace = space;
            afterExpansion = true;
            continue;
          }
        }
      }
      Advance(pp);
      const bool separate = afterExpansion ? (rememberedSpace != 0) : ((t.flags & TF_SPACE_BEFORE) != 0);
      // After an expansion the two tokens were not neighbours in any file, so a plain space is
      // used instead of the gap found there.
      if (any && separate) text += afterExpansion ? std::string(" ") : TokenGapText(pp, previous, t);
      text += TokenText(pp, t);
      previous = t;
      any = true;
      afterExpansion = false;
    }
  }
  pp.sourceFloor = savedFloor;
  PopAbove(pp, a);
  return text;
}

// Collects a call's arguments into one flat token array with a start and a count for each. Macros
// met on the way are expanded as they are read. Without a parenthesis the arguments run to the end
// of the line or statement. The macro's name must already be passed.
bool CollectMacroArgs(Preprocessor& pp, const Macro& macro, bool noParen, MacroArgs& args) {
  int depth = 0;
  if (!noParen) {
    const Token* t = ReadRawToken(pp);
    if (t == nullptr || t->kind != TK_LPAREN) return false;
    Advance(pp);
    depth = 1;
  }
  // A comma separates arguments just at this depth: 1 inside the call's own parentheses, 0 where
  // there are none.
  const int top = noParen ? 0 : 1;
  const size_t p = macro.params.size();
  // Sized once for the usual call, an argument of a few tokens per
  // parameter: grown from empty, the three arrays took seven allocations
  // at each call.
  args.starts.reserve(p + 1);
  args.counts.reserve(p + 1);
  args.tokens.reserve(4 * p + 4);
  int32_t start = 0, n = 0;
  bool seen = false;
  // Counts the coming commas that belong to a nested macro called without parentheses.
  int reserve = 0;
  bool pendingSpace = false;
  uint16_t spaceAfterExpansion = 0;
  auto finish = [&]() {
    // An empty `()` counts as one empty argument when the macro has parameters and as none when it
    // has not. After a comma `seen` is set, so `(a,)` gives two arguments.
    if (seen || !macro.params.empty()) {
      args.starts.push_back(seen ? start : static_cast<int32_t>(args.tokens.size()));
      args.counts.push_back(n);
    }
    return true;
  };
  for (int guard = 0; guard < 10000000; ++guard) {
    const Token* raw = ReadRawToken(pp);
    if (raw == nullptr || pp.stopped) break;
    Token t = *raw;
    if (t.kind == TK_EOF) {
      if (noParen) return finish();
      break;
    }
    // The line end is left unread, so it still ends the statement after the expansion.
    if (t.kind == TK_EOL && noParen) return finish();
    if (t.kind == TK_EOL && !(t.flags & TF_COLON) && !pp.sources.empty()) {
      // A comment at the end of a line inside the argument list becomes
      // tokens of the argument, which emission drops again.
      const TokenSource& src = pp.sources.back();
      // The line end's offset is remembered because it is read again after the comment's tokens;
      // without this test the same comment would be added over and over.
      if (src.file != 0 && src.pos > 0 && static_cast<int32_t>(t.offset) != pp.argCommentLine) {
        // The lexed tokens do not show the comment, so the bytes between the token before the line
        // end and the line end are searched for one.
        const Token& before = src.list->tokens[static_cast<size_t>(src.pos - 1)];
        int32_t fileT = 0, fileB = 0;
        const int32_t f = LocalOffset(*pp.sourceTable, static_cast<int32_t>(t.offset), fileT);
        const int32_t e0 = LocalOffset(*pp.sourceTable, static_cast<int32_t>(before.offset), fileB) + before.length;
        const SourceFile* sf = SourceFileAt(*pp.sourceTable, fileT);
        if (sf && fileT == fileB && e0 < f && f <= sf->length()) {
          int32_t e = e0;
          while (e < f && (sf->text[static_cast<size_t>(e)] == ' ' || sf->text[static_cast<size_t>(e)] == '\t')) ++e;
          if (e < f && sf->text[static_cast<size_t>(e)] == '\'') {
            int32_t end = f;
            // In a file with two-byte line ends the carriage return is not part of the comment.
            if (end > e && sf->text[static_cast<size_t>(end - 1)] == '\r') --end;
            if (end > e) {
              pp.argCommentLine = static_cast<int32_t>(t.offset);
              const std::string comment = sf->text.substr(static_cast<size_t>(e), static_cast<size_t>(end - e));
              const int32_t cf = AddSourceText(*pp.sourceTable, "<macro-argument>", comment);
              TokenList lexed;
              LexFile(*pp.sourceTable, cf, *pp.interner, *pp.keywords, *pp.diags, lexed, true, true, -1);
              AdoptPayloads(pp, lexed);
              TokenList* list = TakeTokenList(pp);
              const int32_t cbase = GlobalOffset(*pp.sourceTable, cf, 0);
              bool first = true;
              for (Token c : lexed.tokens) {
                if (c.kind == TK_EOF || c.kind == TK_EOL) continue;
                const int32_t local = static_cast<int32_t>(c.offset) - cbase;
                // The comment was lexed as a text of its own, so its offsets are moved back to the
                // file: with the comment at 40, a token at 5 in it belongs at 45.
                c.offset = static_cast<uint32_t>(GlobalOffset(*pp.sourceTable, fileT, e + local));
                // This flag makes EmitTokenSlow drop the token and the rest of its line.
                if (first && c.kind == TK_INVALID) c.flags |= TF_COMMENT;
                c.flags &= static_cast<uint16_t>(~TF_LINE_START);
                if (first) {
                  c.flags &= static_cast<uint16_t>(~TF_SPACE_BEFORE);
                  if (e > e0) c.flags |= TF_SPACE_BEFORE;
                }
                first = false;
                list->tokens.push_back(c);
              }
              if (!list->tokens.empty()) {
                // The line end has not been passed, so the reader delivers the comment's tokens
                // first and then comes back to it.
                PushTokenSource(pp, list, 0, 0, true, 0, 0);
                continue;
              }
              GiveBackTokenList(pp, list);
            }
          }
        }
      }
    }
    if (t.kind == TK_IDENT) {
      if (!pp.importAliases.empty() && ExpandQualifiedMacro(pp, t)) {
        // Remembers the space before the first name of a chain of expansions. It is given to the
        // first token that comes out of them.
        if (!pendingSpace) spaceAfterExpansion = t.flags & TF_SPACE_BEFORE;
        pendingSpace = true;
        continue;
      }
      if (Macro* m = MacroAt(pp, t.payload)) {
        bool skip = false;
        // A parenthesis-free macro without a "(" is kept as a name here. ExpandMacro expands such
        // arguments once they are complete.
        if (m->functionLike && m->parenless) {
          const Token* next = PeekNextRawToken(pp);
          skip = next == nullptr || next->kind != TK_LPAREN;
        }
        if (!skip) {
          // Arguments that call macros nest through ExpandMacro and back into this function. The
          // limit ends such nesting with a report before the call stack runs out.
          if (pp.argExpandDepth > 255) {
            ReportPpDiag(pp, kVXA0304, static_cast<int32_t>(t.offset), "256");
            pp.stopped = 1;
            return false;
          }
          ++pp.argExpandDepth;
          const bool expanded = ExpandMacro(pp, *m, t);
          --pp.argExpandDepth;
          if (expanded) {
            if (!pendingSpace) spaceAfterExpansion = t.flags & TF_SPACE_BEFORE;
            pendingSpace = true;
            continue;
          }
        }
      }
    }
    if (t.kind == TK_COMMA && depth == top) {
      bool separates;
      if (macro.variadic) {
        if (reserve > 0) {
          --reserve;
          separates = false;
        } else {
          // The last parameter of a variadic macro takes all that remains, commas included. With
          // two parameters the first comma separates, as 0 is below 1, and the second becomes part
          // of the argument.
          separates = static_cast<int64_t>(args.starts.size()) < static_cast<int64_t>(p) - 1;
        }
      } else if (reserve > 0) {
        --reserve;
        separates = false;
      } else {
        separates = true;
      }
      if (separates) {
        // An argument without tokens still gets an entry, so the later ones keep their positions.
        args.starts.push_back(seen ? start : static_cast<int32_t>(args.tokens.size()));
        args.counts.push_back(n);
        Advance(pp);
        start = static_cast<int32_t>(args.tokens.size());
        n = 0;
        seen = true;
        pendingSpace = false;
        continue;
      }
    } else if (t.kind == TK_RPAREN) {
      --depth;
      if (!noParen && depth == 0) {
        args.closeOffset = t.offset;
        Advance(pp);
        return finish();
      }
    } else if (t.kind == TK_LPAREN) {
      ++depth;
    }
    if (pendingSpace) {
      // The first token of an expansion takes the spacing of the name it replaced, not the one it
      // had in the macro's body.
      t.flags = static_cast<uint16_t>((t.flags & ~TF_SPACE_BEFORE) | spaceAfterExpansion);
      pendingSpace = false;
    }
    if (!seen) start = static_cast<int32_t>(args.tokens.size());
    args.tokens.push_back(t);
    Advance(pp);
    ++n;
    seen = true;
    if (t.kind == TK_IDENT) {
      if (Macro* m = MacroAt(pp, t.payload);
          m && m->functionLike && m->parenless && !m->variadic && m->params.size() >= 2) {
        const Token* next = ReadRawToken(pp);
        // A macro with three parameters that is called without parentheses owns the next two
        // commas, so they do not split this argument.
        if (next == nullptr || next->kind != TK_LPAREN) reserve += static_cast<int>(m->params.size()) - 1;
      }
    }
  }
  // Reached when the input ended, the run stopped or the guard ran out before the call was closed.
  ReportPpDiag(pp, kVXA0307, static_cast<int32_t>(macro.offset), InternedView(*pp.interner, macro.name));
  return false;
}

// Gives true when the name was consumed, so the caller must read on, and false when it stands as
// an ordinary token. The caller must not have advanced past the name.
bool ExpandMacro(Preprocessor& pp, Macro& macro, Token& tok) {
  if (macro.kind == kMacroReservedName) return false;
  // A run that has hit a limit only winds down: names are consumed unexpanded.
  if (pp.stopped) {
    Advance(pp);
    return true;
  }
  if (macro.kind != kMacroUser) {
    ExpandBuiltinMacro(pp, macro, tok);
    return true;
  }
  if (!pp.sources.empty()) {
    TokenSource& top = pp.sources.back();
    // The name was read from this macro's own expansion. If it lies on the line of the call it can
    // come from an argument, so just a name from another line counts as recursion.
    if (top.macro == macro.name && top.site != 0) {
      const SourceLocation a = ResolveLocation(*pp.sourceTable, static_cast<int32_t>(tok.offset));
      const SourceLocation b = ResolveLocation(*pp.sourceTable, top.site);
      bool recursive = !(a.file != 0 && a.file == b.file && a.physicalLine == b.physicalLine);
      if (recursive && macro.functionLike) {
        const size_t next = static_cast<size_t>(top.pos) + 1;
        // A macro with parameters is not being called unless a "(" follows its name, so the bare
        // name is no recursion.
        if (next >= top.list->tokens.size() || top.list->tokens[next].kind != TK_LPAREN) recursive = false;
      }
      if (recursive) {
        ReportPpDiag(pp, kVXA0924, top.site, InternedView(*pp.interner, macro.name));
        // Skips the rest of this expansion, which ends the loop that the name would start.
        top.pos = static_cast<int32_t>(top.list->tokens.size());
        return true;
      }
    }
  }
  if (!macro.functionLike) {
    // The reader must pass the name before the replacement is pushed, or the advance would move
    // within the new source instead.
    Advance(pp);
    TokenList* list = TakeTokenList(pp);
    SubstituteMacroBody(pp, macro, nullptr, static_cast<int32_t>(tok.offset), list->tokens);
    ++pp.out->expansions;
    PushTokenSource(pp, list, macro.name, 0, true, static_cast<int32_t>(tok.offset), 0);
    return true;
  }
  const Token* next = PeekNextRawToken(pp);
  const bool noParen = next == nullptr || next->kind != TK_LPAREN;
  if (noParen && !macro.parenless) {
    // Without its parenthesis the name stays an ordinary token, flagged through the caller's own
    // copy.
    tok.flags |= TF_UNCALLED;
    return false;
  }
  Advance(pp);
  Spare<MacroArgs> heldArgs(pp.spares.args);
  MacroArgs& args = *heldArgs;
  // Nothing is pushed, so the part of the call read so far vanishes from the output.
  if (!CollectMacroArgs(pp, macro, noParen, args)) return true;
  const size_t n = args.starts.size(), p = macro.params.size();
  // A variadic call may leave out its last argument. With three parameters two arguments are
  // enough, but one is an error.
  if (n != p && (!macro.variadic || n + 1 < p)) {
    ReportPpDiag(pp, kVXA0306, static_cast<int32_t>(tok.offset), InternedView(*pp.interner, macro.name),
                 std::to_string(p));
    return true;
  }
  // Arguments that call a parenthesis-free macro are expanded first.
  auto callsParenless = [&](size_t i) {
    // A lone name has no arguments to take, so at least two tokens are needed.
    if (args.counts[i] < 2) return false;
    const Token& f = args.tokens[static_cast<size_t>(args.starts[i])];
    const Token& s = args.tokens[static_cast<size_t>(args.starts[i] + 1)];
    if (f.kind != TK_IDENT || s.kind == TK_LPAREN) return false;
    Macro* m = MacroAt(pp, f.payload);
    return m && m->functionLike && m->parenless;
  };
  bool any = false;
  for (size_t i = 0; i < n && !any; ++i) any = callsParenless(i);
  if (any) {
    Spare<MacroArgs> heldRebuilt(pp.spares.args);
    MacroArgs& rebuilt = *heldRebuilt;
    rebuilt.closeOffset = args.closeOffset;
    // The arguments share one token array, so if one of them changes length, all are copied into a
    // new record with new starts.
    for (size_t i = 0; i < n; ++i) {
      rebuilt.starts.push_back(static_cast<int32_t>(rebuilt.tokens.size()));
      if (callsParenless(i)) {
        const uint16_t space = args.tokens[static_cast<size_t>(args.starts[i])].flags & TF_SPACE_BEFORE;
        const std::string text = ArgExpandedText(pp, args, i);
        std::vector<Token> relexed;
        if (!text.empty()) RelexText(pp, text, 0, relexed);
        if (!relexed.empty())
          relexed[0].flags = static_cast<uint16_t>((relexed[0].flags & ~TF_SPACE_BEFORE) | space);
        rebuilt.tokens.insert(rebuilt.tokens.end(), relexed.begin(), relexed.end());
        rebuilt.counts.push_back(static_cast<int32_t>(relexed.size()));
      } else {
        const int32_t s = args.starts[i], c = args.counts[i];
        rebuilt.tokens.insert(rebuilt.tokens.end(), args.tokens.begin() + s, args.tokens.begin() + s + c);
        rebuilt.counts.push_back(c);
      }
    }
    std::swap(args, rebuilt);  // the first record goes back with heldRebuilt
  }
  TokenList* list = TakeTokenList(pp);
  SubstituteMacroBody(pp, macro, &args, static_cast<int32_t>(tok.offset), list->tokens);
  // Line ends at the tail of the body are removed, so the use does not gain an extra one. One that
  // has a flag of 0x80 or above stays, as do all when the name itself came from re-lexed text.
  if (!(tok.flags & TF_RELEXED))
    while (!list->tokens.empty() && list->tokens.back().kind == TK_EOL && list->tokens.back().flags < 0x80)
      list->tokens.pop_back();
  ++pp.out->expansions;
  // The call's offset goes with the source, and the recursion test above compares names with it.
  // The offset of the closing parenthesis is passed along too.
  PushTokenSource(pp, list, macro.name, 0, true, static_cast<int32_t>(tok.offset),
                  static_cast<int32_t>(args.closeOffset));
  return true;
}

}  // namespace vexa
