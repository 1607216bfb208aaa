// Directive dispatch, conditional compilation, the directives the dispatcher
// runs itself, and the line services they share.
#include <algorithm>

#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

// Bounds the expansion of one directive line, counted in tokens kept and macro calls opened.
constexpr int kExpandedLineSteps = 200000;

// Looks ahead without moving the read position, so the condition can still be read afterwards. The
// name found ends up in the CondEntry of the conditional.
std::string FirstUserNameOnLine(Preprocessor& pp) {
  if (pp.sources.empty() || pp.sources.back().file == 0) return "";
  const TokenSource& src = pp.sources.back();
  for (size_t i = static_cast<size_t>(src.pos); i < src.list->tokens.size(); ++i) {
    const Token& t = src.list->tokens[i];
    if (t.kind == TK_EOF || t.kind == TK_EOL) break;
    // Predefined names are passed over, as are "defined" and the reserved prefixes below: __VX_A__
    // + FOO gives FOO.
    if (t.kind != TK_IDENT || IntArrayGet(pp.predefinedMark, t.payload)) continue;
    const std::string lower = ToLower(InternedView(*pp.interner, t.payload));
    if (lower == "defined" || lower.rfind("__vx_", 0) == 0 || lower.rfind("__vexa", 0) == 0 ||
        lower.rfind("__vxa_", 0) == 0)
      continue;
    return TokenText(pp, t);
  }
  return "";
}

// The token is only looked at, so callers still have to skip the line. A keyword counts as
// defined, and a line without a name gives false.
bool DefinedTest(Preprocessor& pp) {
  const Token* t = ReadLineToken(pp);
  if (t == nullptr) return false;
  if (t->kind == TK_IDENT) {
    const int32_t id = t->payload;
    // The name is noted before the lookup, so a test of a name that is not defined is recorded
    // too.
    NoteMacroRead(pp, id);
    return MacroAt(pp, id) != nullptr || PpIsDefinedName(pp, id);
  }
  return IsKeywordKind(t->kind);
}

// A body that names macros more than once makes the text grow with the
// power of the depth (F standing for F F doubles it at every level); past
// this many replaced tokens in one message the rest is written as it stands.
constexpr int32_t kMessageTokenBudget = 65536;

// The message text of a token for #error and #print.
// The lexer gives every byte of 0x80 and above a token of its own, so an
// accented word or a CJK character reaches a message in pieces. A blank
// goes between the tokens of a message, except inside such a word: its
// bytes stay together as written, and the message stays valid UTF-8.
bool IsWordByte(unsigned char c) {
  // Setting bit 0x20 turns A to Z into a to z, so one range test covers both cases.
  return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

bool IsHighByteToken(const Token& t, const std::string& text) {
  return t.kind == TK_INVALID && text.size() == 1 && static_cast<unsigned char>(text[0]) >= 0x80;
}

// A null prev marks the first piece, which gets no blank before it.
void AppendMessagePiece(std::string& message, const Token* prev, const std::string& prevText, const Token& cur,
                        const std::string& text) {
  if (!prev) {
    message += text;
    return;
  }
  // Two tokens touch when one ends where the next begins. A two-byte character at offsets 10 and
  // 11 passes, since 10 + 1 is 11.
  const bool adjacent = prev->length > 0 && cur.length > 0 &&
                        prev->offset + static_cast<uint32_t>(prev->length) == cur.offset;
  // One side must be a high byte and the character facing it a word byte. So "caf" joins the bytes
  // of an accented letter after it, while a+b still becomes "a + b".
  const bool inWord = adjacent && !prevText.empty() && !text.empty() &&
                      ((IsHighByteToken(*prev, prevText) && IsWordByte(static_cast<unsigned char>(text.front()))) ||
                       (IsHighByteToken(cur, text) && IsWordByte(static_cast<unsigned char>(prevText.back()))));
  if (!inWord) message += ' ';
  message += text;
}

// Replaces object-like user macros by their bodies, recursively. Function-like and builtin macros
// stay as written. The depth limit of 32 ends a macro that names itself.
std::string MessageText(Preprocessor& pp, const Token& t, int depth, int32_t& budget) {
  if (t.kind == TK_IDENT && depth < 32 && budget > 0) {
    Macro* m = MacroAt(pp, t.payload);
    if (m && !m->functionLike && m->kind == kMacroUser) {
      std::string text, last;
      const std::vector<Token> body = m->body;
      // The body is charged before it is walked, and the budget is shared by reference across the
      // whole message. It may drop below zero once; after that, names are written unexpanded.
      budget -= static_cast<int32_t>(std::min<size_t>(body.size(), kMessageTokenBudget));
      for (size_t i = 0; i < body.size(); ++i) {
        std::string piece = MessageText(pp, body[i], depth + 1, budget);
        AppendMessagePiece(text, i ? &body[i - 1] : nullptr, last, body[i], piece);
        last = std::move(piece);
      }
      return text;
    }
  }
  return TokenText(pp, t);
}

void Emit(Preprocessor& pp, const Token& t) { EmitToken(pp, t); }

void RunCmdline(Preprocessor& pp, int32_t off) {
  if (RefuseInModuleFile(pp, "'#cmdline'", off)) return;
  std::vector<Token> list;
  // The line is read before the checks, so it is consumed whichever diagnostic follows.
  CollectExpandedLine(pp, list);
  // The order matters: only the first failing check is reported, and list[0] is read only after
  // the test for an empty list.
  if (pp.config->notFirstFile) ReportPpDiag(pp, kVXA0334, off);
  else if (pp.config->noCmdline) ReportPpDiag(pp, kVXA0373, off);
  else if (list.empty()) ReportPpDiag(pp, kVXA0333, off);
  else if (list[0].kind == TK_STRING && list.size() == 1)
    SplitCmdlineArguments(UnescapeCmdlineText(QuotedText(pp, list[0])), pp.out->cmdlineArgs);
  else if (list[0].kind == TK_STRING) ReportPpDiag(pp, kVXA0333, static_cast<int32_t>(list[1].offset));
  else ReportPpDiag(pp, kVXA0333, static_cast<int32_t>(list[0].offset));
}

void RunLine(Preprocessor& pp, int32_t off) {
  std::vector<Token> list;
  CollectExpandedLine(pp, list);
  if (list.empty()) {
    ReportPpDiag(pp, kVXA0331, off);
    return;
  }
  // The test comes after expansion, so a macro that stands for 10 is accepted. A line that begins
  // with a minus sign is not.
  if (list[0].kind != TK_INT) {
    ReportPpDiag(pp, kVXA0331, static_cast<int32_t>(list[0].offset));
    return;
  }
  bool ok = false;
  const int64_t n = PpEvalInteger(pp, std::vector<Token>{list[0]}, ok);
  if (!ok) {
    ReportPpDiag(pp, kVXA0331, static_cast<int32_t>(list[0].offset));
    return;
  }
  int32_t nameId = 0;
  bool hasName = false;
  if (list.size() >= 2) {
    if (list[1].kind == TK_STRING) {
      nameId = InternName(*pp.interner, QuotedText(pp, list[1]));
      hasName = true;
      // Surplus tokens are reported, but the mapping below is still added.
      if (list.size() >= 3) ReportPpDiag(pp, kVXA0332, static_cast<int32_t>(list[2].offset));
    } else {
      ReportPpDiag(pp, kVXA0332, static_cast<int32_t>(list[1].offset));
    }
  }
  const SourceLocation loc = ResolveLocation(*pp.sourceTable, off);
  // The mapping is tied to the physical line, which an earlier #line does not shift. hasName
  // separates a directive without a file name from one that gives a name.
  if (loc.file != 0)
    AddLineMapping(*pp.sourceTable, loc.file, loc.physicalLine, static_cast<int32_t>(n), nameId, hasName);
}

void RunLibrary(Preprocessor& pp, const std::string& w, int32_t off) {
  const Token* t = ReadLineToken(pp);
  if (t == nullptr) {
    ReportPpDiag(pp, kVXA0326, off, w);
    return;
  }
  // The token is copied because skipping the line moves the reader on, and its offset is needed
  // for the diagnostic further down.
  const Token tok = *t;
  if (tok.kind != TK_STRING) {
    ReportPpDiag(pp, kVXA0326, static_cast<int32_t>(tok.offset), w);
    SkipToLineEnd(pp);
    return;
  }
  const std::string name = QuotedText(pp, tok);
  Advance(pp);
  SkipToLineEnd(pp);
  // An empty name and this one library name are dropped without a diagnostic.
  if (name.empty() || (w == "inclib" && name == "vxgfx?")) return;
  // A name is one element of the link step's argument vector; one that
  // begins with "-" would be read as a linker option, so it is refused.
  if (name[0] == '-') {
    ReportPpDiag(pp, kVXA0326, static_cast<int32_t>(tok.offset), w);
    return;
  }
  (w == "inclib" ? pp.out->linkLibraries : pp.out->libraryPaths).push_back(name);
}

}  // namespace

void OpenConditional(Preprocessor& pp, bool value, int32_t offset) {
  // Too many open conditionals stop the whole run, since without an entry the matching #endif
  // would close the wrong block.
  if (pp.conditions.size() >= static_cast<size_t>(kMaxConditionals)) {
    ReportPpDiag(pp, kVXA0304, offset, "128");
    pp.stopped = 1;
    return;
  }
  CondEntry e;
  // taken records that some branch was already chosen. Under an inactive parent it stays 0, and
  // parentActive is what keeps the later branches off.
  e.parentActive = pp.conditions.empty() || pp.conditions.back().active;
  e.active = e.taken = (e.parentActive && value) ? 1 : 0;
  e.offset = offset;
  e.name = std::move(pp.conditionName);
  // The name is handed over once; left in place it would also label the next conditional.
  pp.conditionName.clear();
  pp.conditions.push_back(std::move(e));
}

void CollectExpandedLine(Preprocessor& pp, std::vector<Token>& list) {
  TokenList* line = TakeTokenList(pp);
  // The whole line is taken off the file first, so the loop below works on its own copy and cannot
  // run into the next line.
  CollectLineTokens(pp, line->tokens, false);
  const size_t depth = pp.sources.size();
  // The floor keeps reading (and macro calls) inside the directive line.
  const int32_t savedFloor = pp.sourceFloor;
  pp.sourceFloor = static_cast<int32_t>(depth);
  // A failed push leaves the list empty, which callers see as a directive without operands.
  if (!PushTokenSource(pp, line, 0, 0, true, 0, 0)) {
    pp.sourceFloor = savedFloor;
    return;
  }
  for (int step = 0; step < kExpandedLineSteps && pp.sources.size() > depth && !pp.stopped; ++step) {
    const Token* raw = ReadRawToken(pp);
    if (raw == nullptr || pp.sources.size() <= depth) break;
    Token t = *raw;
    // The word can arrive as a keyword or as a plain identifier, so both forms are tested.
    const bool isDefined = t.kind == KW_DEFINED || (t.kind == TK_IDENT && InternedView(*pp.interner, t.payload) == "defined");
    if (isDefined) {
      list.push_back(t);
      Advance(pp);
      const Token* n = ReadRawToken(pp);
      if (n && pp.sources.size() > depth && n->kind == TK_LPAREN) {
        list.push_back(*n);
        Advance(pp);
        n = ReadRawToken(pp);
      }
      // The operand is kept unexpanded: if FOO stands for 1, defined(FOO) must not turn into
      // defined(1). A closing parenthesis is picked up by the next round of the loop.
      if (n && pp.sources.size() > depth) {
        if (n->kind == TK_IDENT) NoteMacroRead(pp, n->payload);
        list.push_back(*n);
        Advance(pp);
      }
      continue;
    }
    if (t.kind == TK_IDENT) {
      // Every name that is met is noted, including names that are no macros.
      NoteMacroRead(pp, t.payload);
      if (Macro* m = MacroAt(pp, t.payload); m && ExpandMacro(pp, *m, t)) continue;
    }
    list.push_back(t);
    Advance(pp);
  }
  pp.sourceFloor = savedFloor;
  while (pp.sources.size() > depth) PopTokenSource(pp);
}

bool EvalDirectiveCondition(Preprocessor& pp, int32_t offset, const std::string& word) {
  std::vector<Token> list;
  CollectExpandedLine(pp, list);
  bool result = false;
  // A directive without a condition is an error and counts as false.
  bool error = list.empty();
  if (!list.empty()) {
    PpExprCursor c{&pp, &list, 0, 0, 0};
    const PpValue v = PpParseExpr(c);
    result = PpTruth(v);
    // Tokens left after the expression are an error too. The value parsed so far is still
    // returned, so the conditional opens after the report.
    error = c.failed || static_cast<size_t>(c.pos) < list.size();
  }
  if (error) {
    // A line that holds this marker name gets a diagnostic of its own in place of the general one.
    bool interp = false;
    for (const Token& t : list)
      if (t.kind == TK_IDENT && InternedView(*pp.interner, t.payload) == "__vxa_interp_format") interp = true;
    if (interp) ReportPpDiag(pp, kVXA1304, offset);
    else ReportPpDiag(pp, kVXA0308, offset, word);
  }
  return result;
}

std::string UnescapeCmdlineText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    // Skips the second quote of a pair, so a""b becomes a"b.
    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
  }
  return out;
}

void SplitCmdlineArguments(std::string_view text, std::vector<std::string>& list) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string arg;
    bool quoted = false;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      // Quotes group blanks and are dropped, unless the argument already holds a "=". So -o "my
      // file" gives -o and my file, while -d N="a b" gives -d and N="a b".
      if (c == '"') {
        quoted = !quoted;
        if (arg.find('=') != std::string::npos) arg.push_back(c);
        continue;
      }
      if ((c == ' ' || c == '\t') && !quoted) break;
      arg.push_back(c);
    }
    // An argument that is only a pair of quotes ends up empty and is left out.
    if (!arg.empty()) list.push_back(arg);
  }
}

namespace {

// #if, #ifdef, #ifndef, the #else forms and #endif, which also run inside
// inactive blocks; false for any other word.
bool RunConditionalDirective(Preprocessor& pp, const std::string& w, int32_t off) {
  if (w == "if") {
    // The condition of a skipped block is not evaluated, but an entry is still pushed so that its
    // #endif finds its partner.
    if (InInactiveBlock(pp)) {
      SkipToLineEnd(pp);
      OpenConditional(pp, false, off);
      return true;
    }
    // The name has to be found before the condition is evaluated, because that consumes the line.
    pp.conditionName = FirstUserNameOnLine(pp);
    const bool v = EvalDirectiveCondition(pp, off, "if");
    OpenConditional(pp, v, off);
    return true;
  }
  if (w == "ifdef" || w == "ifndef") {
    pp.conditionName = FirstUserNameOnLine(pp);
    const bool d = DefinedTest(pp);
    SkipToLineEnd(pp);
    OpenConditional(pp, w == "ifdef" ? d : !d, off);
    return true;
  }
  if (w == "elseif" || w == "elseifdef" || w == "elseifndef" || w == "else") {
    if (pp.conditions.empty()) {
      ReportPpDiag(pp, kVXA0302, off, w);
      SkipToLineEnd(pp);
      return true;
    }
    CondEntry& e = pp.conditions.back();
    // A branch after #else is reported and then handled like any other, which keeps the nesting
    // intact.
    if (e.elseSeen) ReportPpDiag(pp, kVXA0302, off, w);
    if (e.name.empty()) e.name = FirstUserNameOnLine(pp);
    bool a = false;
    if (w == "else") {
      e.elseSeen = 1;
      SkipToLineEnd(pp);
      a = true;
    } else if (w == "elseif") {
      // The condition is evaluated only if it can decide something. After a taken branch or under
      // an inactive parent, its errors go unreported.
      if (e.parentActive && !e.taken) a = EvalDirectiveCondition(pp, off, "elseif");
      else SkipToLineEnd(pp);
    } else {
      const bool d = DefinedTest(pp);
      SkipToLineEnd(pp);
      a = w == "elseifdef" ? d : !d;
    }
    // Reading the condition can reach the end of a module file, which
    // closes every open conditional.
    if (pp.conditions.empty()) return true;
    // The entry is fetched again because reading the line may have changed the list that e refers
    // to.
    CondEntry& entry = pp.conditions.back();
    // At most one branch becomes active. For #if 0, #elseif 1, #else the second sets active and
    // taken, and the #else then finds taken set and turns the block off.
    if (entry.parentActive && !entry.taken) {
      entry.active = a ? 1 : 0;
      if (a) entry.taken = 1;
    } else {
      entry.active = 0;
    }
    return true;
  }
  if (w == "endif") {
    SkipToLineEnd(pp);
    if (!pp.conditions.empty()) pp.conditions.pop_back();
    else ReportPpDiag(pp, kVXA0302, off, "endif");
    return true;
  }
  return false;
}

// #undef of a name no macro has passes through to the parser (it may name a
// file-level declaration); a macro's name is undefined here.
void RunUndef(Preprocessor& pp, const Token& hash, const Token& wordTok, int32_t off) {
  const Token* t = ReadLineToken(pp);
  if (t && t->kind == TK_IDENT && MacroAt(pp, t->payload) == nullptr) {
    const Token name = *t;
    // The name must be copied and dealt with before Advance moves the reader past it.
    PpForgetFileLevelName(pp, name.payload);
    Emit(pp, hash);
    Emit(pp, wordTok);
    Emit(pp, name);
    Advance(pp);
    // Passes on the rest of a dotted name such as a.b. The first token that is neither a name nor
    // a dot ends it, and the rest of the line is dropped.
    while (const Token* n = ReadLineToken(pp)) {
      if (n->kind != TK_IDENT && n->kind != TK_DOT) break;
      const Token part = *n;
      Emit(pp, part);
      Advance(pp);
    }
    SkipToLineEnd(pp);
  } else {
    UndefMacro(pp, off);
  }
}

void RunMessage(Preprocessor& pp, const std::string& w, int32_t off) {
  std::vector<Token> list;
  CollectLineTokens(pp, list, true);
  std::string message;
  // One budget serves all tokens of the line, so several large macros in one message cannot each
  // use up the full amount.
  int32_t budget = kMessageTokenBudget;
  std::string last;
  for (size_t i = 0; i < list.size(); ++i) {
    // A token that carries the comment flag ends the message.
    if (list[i].flags & TF_COMMENT) break;
    // A line end inside the collected tokens is written as a colon.
    std::string piece = list[i].kind == TK_EOL ? std::string(":") : MessageText(pp, list[i], 0, budget);
    AppendMessagePiece(message, i ? &list[i - 1] : nullptr, last, list[i], piece);
    last = std::move(piece);
  }
  ReportPpDiag(pp, w == "error" ? kVXA0309 : kVXA0315, off, message);
}

// #assert passes through; a defined() test keeps its operand unexpanded.
void RunAssert(Preprocessor& pp, const Token& hash, const Token& wordTok) {
  // The hash and the word go to the parser first. Whatever is not handled below stays unread and
  // takes the normal path, where macros expand.
  Emit(pp, hash);
  Emit(pp, wordTok);
  const Token* t = ReadLineToken(pp);
  if (t && (t->kind == KW_DEFINED || (t->kind == TK_IDENT && InternedView(*pp.interner, t->payload) == "defined"))) {
    // Emitting these tokens directly gets the operand past macro expansion, so the parser sees the
    // name that was written.
    Emit(pp, *t);
    Advance(pp);
    bool paren = false;
    if (const Token* p = ReadLineToken(pp); p && p->kind == TK_LPAREN) {
      Emit(pp, *p);
      Advance(pp);
      paren = true;
    }
    if (const Token* o = ReadLineToken(pp)) {
      Emit(pp, *o);
      Advance(pp);
    }
    if (paren) {
      if (const Token* r = ReadLineToken(pp); r && r->kind == TK_RPAREN) {
        Emit(pp, *r);
        Advance(pp);
      }
    }
  }
}

void RunLang(Preprocessor& pp, int32_t off) {
  const Token* t = ReadLineToken(pp);
  const std::string mode = t ? QuotedText(pp, *t) : "";
  SkipToLineEnd(pp);
  // The comparison ignores case, and a directive without a mode is accepted. Any other mode is
  // reported and flagged in the output.
  if (!mode.empty() && ToLower(mode) != "vexa") {
    ReportPpDiag(pp, kVXA0317, off, mode);
    pp.out->langError = 1;
  }
}

}  // namespace

void PpDirective(Preprocessor& pp, const Token& hash) {
  const int32_t off = static_cast<int32_t>(hash.offset);
  const std::string w = DirectiveWord(pp);
  if (w.empty()) {
    SkipToLineEnd(pp);
    return;
  }
  // The token is copied because #undef and #assert emit it later, after the reader has moved on. A
  // non-empty word is taken to mean that the line still has this token.
  const Token wordTok = *ReadLineToken(pp);
  Advance(pp);
  // This check comes before the conditionals; when it returns true the rest of the line is
  // dropped.
  if (CheckModuleHeader(pp, w, off)) {
    SkipToLineEnd(pp);
    return;
  }
  // Conditionals must run before the test for inactive blocks, or a skipped block would never see
  // the #else or #endif that ends it.
  if (RunConditionalDirective(pp, w, off)) return;
  // Inside a skipped block every other directive is ignored, so an unknown word there is not
  // reported.
  if (InInactiveBlock(pp)) {
    SkipToLineEnd(pp);
    return;
  }
  if (w == "module" || w == "import" || w == "export") {
    PpModuleDirective(pp, w, off);
  } else if (w == "vxi") {
    PpVxiDirective(pp, off);
  } else if (w == "include") {
    PpInclude(pp, off);
  } else if (w == "define") {
    DefineMacro(pp, off, false);
  } else if (w == "macro") {
    DefineMacro(pp, off, true);
  } else if (w == "endmacro") {
    ReportPpDiag(pp, kVXA0311, off);
    SkipToLineEnd(pp);
  } else if (w == "undef") {
    RunUndef(pp, hash, wordTok, off);
  } else if (w == "error" || w == "print") {
    RunMessage(pp, w, off);
  } else if (w == "assert") {
    RunAssert(pp, hash, wordTok);
  } else if (w == "lang") {
    RunLang(pp, off);
  } else if (w == "pragma") {
    PpPragma(pp, off);
  } else if (w == "inclib" || w == "libpath") {
    RunLibrary(pp, w, off);
  } else if (w == "cmdline") {
    RunCmdline(pp, off);
  } else if (w == "line") {
    RunLine(pp, off);
  } else if (w == "cinclude") {
    PpCInclude(pp, off, w);
  } else if (w == "embed") {
    PpEmbed(pp, off);
  } else if (w == "foreignlib") {
    PpForeignLibDirective(pp, off);
  } else {
    // After the report the line is skipped, so that its tokens do not reach the parser as code.
    ReportPpDiag(pp, kVXA0300, off, w);
    SkipToLineEnd(pp);
  }
}

}  // namespace vexa
