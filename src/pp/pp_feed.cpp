// The token feed: the source stack, the reading primitives every directive
// uses, the main loop that produces output tokens on demand, and the end of a
// run.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/host.h"
#include "src/base/diag_catalogue.h"
#include "src/pp/pp_internal.h"

namespace vexa {

void IntArraySet(std::vector<int32_t>& array, int32_t index, int32_t value) {
  if (index < 0) return;
  // The arrays are indexed by ids handed out in rising order, so growing
  // to just the index would reallocate at nearly every new id; the zeros
  // beyond the last set entry read as unset, as past the end does.
  if (static_cast<size_t>(index) >= array.size())
    array.resize(std::max(static_cast<size_t>(index) + 1, 2 * array.size()), 0);
  array[static_cast<size_t>(index)] = value;
}

std::string ToLower(std::string_view s) { return AsciiLower(s); }
std::string ToUpper(std::string_view s) { return AsciiUpper(s); }

int32_t ParsePpMaxTokens(const char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  int radix = 10;
  if (text[0] == '&') {
    const char r = static_cast<char>(text[1] | 0x20);
    if (r == 'h') radix = 16;
    else if (r == 'o') radix = 8;
    else if (r == 'b') radix = 2;
    else return 0;
    text += 2;
  }
  int64_t value = 0;
  bool any = false;
  for (;; ++text) {
    int d;
    const char c = *text;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    if (d >= radix) break;
    any = true;
    value = value * radix + d;
    if (value > 0x7fffffff) value = 0x7fffffff;
  }
  return any ? static_cast<int32_t>(value) : 0;
}

void InitPreprocessor(PpOutput& out) { out = PpOutput(); }
void FreePreprocessor(PpOutput& out) { out = PpOutput(); }

void ReportPpDiag(Preprocessor& pp, int row, int32_t offset, std::string_view t0, std::string_view t1) {
  if (pp.config->quiet || pp.diags == nullptr) return;
  ReportDiag(*pp.diags, row, SpanAt(offset), t0, t1, "");
}

Macro* MacroAt(Preprocessor& pp, int32_t nameId) {
  if (nameId <= 0 || static_cast<size_t>(nameId) >= pp.macroSlot.size()) return nullptr;
  const int32_t slot = pp.macroSlot[static_cast<size_t>(nameId)];
  if (slot == 0) return nullptr;
  Macro& m = pp.macros[static_cast<size_t>(slot - 1)];
  return m.defined ? &m : nullptr;
}

void MarkFileOnce(Preprocessor& pp, int32_t file) {
  pp.onceList.push_back(file);
  IntArraySet(pp.onceMark, file, 1);
}

int32_t InnermostFile(const Preprocessor& pp) {
  for (size_t i = pp.sources.size(); i-- > 0;)
    if (pp.sources[i].file != 0) return pp.sources[i].file;
  return 0;
}

bool InInactiveBlock(const Preprocessor& pp) { return !pp.conditions.empty() && !pp.conditions.back().active; }

namespace {

// Where a freshly lexed list of `file` goes.
void KeepFileList(Preprocessor& pp, int32_t file, std::unique_ptr<TokenList> fresh, bool reported, bool released) {
  // A list whose lexing reported diagnostics never enters a shared cache:
  // a later run would read it without its diagnostics.
  if ((!reported || pp.ownsFileLists) && !released) (*pp.fileLists)[static_cast<size_t>(file)] = std::move(fresh);
  else pp.ownFileLists[static_cast<size_t>(file)] = std::move(fresh);
}

// Tokens a window of the main file holds at least, and those of the window
// before that a refill keeps in front of the next.
constexpr size_t kWindowTokens = 32768;
constexpr size_t kWindowBackTokens = 64;

// The diagnostics of the windows after the first, in a sink that applies
// the run's rules but no limit.
std::unique_ptr<DiagnosticSink> HoldingSink(const DiagnosticSink& run, std::vector<Diagnostic>* captured) {
  auto held = std::make_unique<DiagnosticSink>();
  held->sourceTable = run.sourceTable;
  held->rowState = run.rowState;
  held->warningsAsErrors = run.warningsAsErrors;
  held->errorLimit = INT32_MAX;
  held->scopes = run.scopes;
  held->scopeStack = run.scopeStack;
  held->warningCapture = run.warningCapture ? captured : nullptr;
  return held;
}

// The main file's list read by windows, its first window lexed; null when
// the file is lexed whole: when a list of it exists already, when a shared
// cache keeps lists the caller does not drop, in header mode (which reads
// the head only), and when a comment may name a language or a meta command,
// which the run checks before it reads the file.
TokenList* BeginMainWindow(Preprocessor& pp, int32_t file) {
  // A look at the head (header mode) stops at the first code, so it reads a
  // window, not the file, and its list never enters the cache: the run that
  // follows reads the file by windows too.
  if (file <= 0 || pp.config->lexesMainFileWhole) return nullptr;
  if (!pp.ownsFileLists && !pp.config->dropsMainFileList && !pp.config->headerMode) return nullptr;
  const SourceFile* source = SourceFileAt(*pp.sourceTable, file);
  if (source == nullptr || source->text.size() < 4 * kWindowTokens) return nullptr;
  const FileListCache& cache = *pp.fileLists;
  if (static_cast<size_t>(file) < cache.size() && cache[static_cast<size_t>(file)] != nullptr) return nullptr;
  if (static_cast<size_t>(file) < pp.ownFileLists.size() && pp.ownFileLists[static_cast<size_t>(file)] != nullptr)
    return nullptr;
  if (!LacksMetaComments(source->text.data(), source->text.size())) return nullptr;
  pp.out->filesUsed.push_back(file);
  if (pp.fileLists->size() <= static_cast<size_t>(file)) pp.fileLists->resize(static_cast<size_t>(file) + 1);
  if (pp.ownFileLists.size() <= static_cast<size_t>(file)) pp.ownFileLists.resize(static_cast<size_t>(file) + 1);
  PpMainWindow& w = pp.window;
  auto list = std::make_unique<TokenList>();
  const DiagnosticSink& diags = *pp.diags;
  const int32_t errors = diags.errorCount, warnings = diags.warningCount;
  const size_t pending = diags.pending.size();
  list->payloads.swap(*pp.payloads);
  BeginLexWindows(*pp.sourceTable, file, *pp.interner, *pp.keywords, *pp.diags, *list, false, true, w.lexer);
  LexWindow(w.lexer, kWindowTokens);
  list->payloads.swap(*pp.payloads);
  TokenList* first = list.get();
  if (w.lexer.done) {
    const bool reported =
        errors != diags.errorCount || warnings != diags.warningCount || pending != diags.pending.size();
    KeepFileList(pp, file, std::move(list), reported, false);
    return first;
  }
  w.list = std::move(list);
  w.file = file;
  w.previous.reserve(w.list->tokens.capacity());
  w.held = HoldingSink(diags, &w.heldWarnings);
  w.lexer.st.diags = w.held.get();
  w.pendingAt = diags.pending.size();
  w.errorsAt = diags.errorCount;
  w.capturedAt = diags.warningCapture ? diags.warningCapture->size() : 0;
  return first;
}

// Lexing the whole file first would have counted the held errors, found
// in [at, heldEnd), before the run's later ones after them, so the error
// limit is applied again over the joined list from `at`, where `errorsAt`
// errors had been counted: the errors kept and the place of the stop mark
// are those of that order (the run kept every error this needs, as it had
// counted fewer before them). After the mark, a run that stops at the
// limit reads nothing more, so only the lexer's warnings stay; one that
// goes on keeps every warning.
void LimitJoinedErrors(DiagnosticSink& diags, size_t at, size_t heldEnd, int32_t errorsAt) {
  std::vector<Diagnostic>& pending = diags.pending;
  int32_t count = errorsAt;
  bool stopped = errorsAt > diags.errorLimit;
  size_t kept = at;
  for (size_t i = at; i < pending.size(); ++i) {
    Diagnostic& d = pending[i];
    if (d.row == kVXA0990) continue;  // placed again below
    if (d.severity == kSevError) {
      if (count++ >= diags.errorLimit) {
        if (stopped) continue;
        stopped = true;
        d = LimitStopDiagnostic();
      }
    } else if (stopped && diags.stopAtLimit && i >= heldEnd) {
      continue;
    }
    if (kept != i) pending[kept] = std::move(d);
    ++kept;
  }
  pending.resize(kept);
}

// The held diagnostics of the windows join the run's, after those of the
// first window, and count there.
void JoinHeldDiagnostics(Preprocessor& pp) {
  PpMainWindow& w = pp.window;
  if (w.held == nullptr) return;
  DiagnosticSink& held = *w.held;
  DiagnosticSink& diags = *pp.diags;
  // A run that stopped early (at the error limit, say) still reports what
  // lexing the whole file first would have: the rest is lexed for its
  // diagnostics alone. Not a look at the head (header mode): it stops at
  // the first code by design and its callers drop what it reports.
  if (!w.lexer.done && w.list != nullptr && !pp.config->headerMode) {
    std::vector<TokenPayload> scratch;
    w.list->payloads.swap(scratch);
    while (!w.lexer.done) {
      w.list->tokens.clear();
      w.list->payloads.clear();
      LexWindow(w.lexer, kWindowTokens);
    }
    w.list->payloads.swap(scratch);
  }
  const size_t at = std::min(w.pendingAt, diags.pending.size());
  const size_t heldEnd = at + held.pending.size();
  diags.pending.insert(diags.pending.begin() + static_cast<std::ptrdiff_t>(at),
                       std::make_move_iterator(held.pending.begin()), std::make_move_iterator(held.pending.end()));
  if (diags.warningCapture != nullptr) {
    std::vector<Diagnostic>& captured = *diags.warningCapture;
    const size_t c = std::min(w.capturedAt, captured.size());
    captured.insert(captured.begin() + static_cast<std::ptrdiff_t>(c), std::make_move_iterator(w.heldWarnings.begin()),
                    std::make_move_iterator(w.heldWarnings.end()));
  }
  if (held.errorCount > 0) {
    LimitJoinedErrors(diags, at, heldEnd, w.errorsAt);
    pp.out->lateLexErrors = 1;
  }
  diags.errorCount += held.errorCount;
  diags.warningCount += held.warningCount;
  diags.suppressedCount += held.suppressedCount;
  if (diags.errorCount > diags.errorLimit) diags.stopped = true;
  w.held.reset();
  w.heldWarnings.clear();
}

}  // namespace

bool RefillMainWindow(Preprocessor& pp) {
  PpMainWindow& w = pp.window;
  if (w.list == nullptr || w.lexer.done) return false;
  std::vector<Token>& tokens = w.list->tokens;
  const size_t keep = std::min(tokens.size(), kWindowBackTokens);
  const size_t dropped = tokens.size() - keep;
  // The window read so far becomes the one before; the array of the one
  // before that, warm, takes the next.
  w.previous.swap(tokens);
  tokens.assign(w.previous.end() - static_cast<std::ptrdiff_t>(keep), w.previous.end());
  w.list->payloads.swap(*pp.payloads);
  LexWindow(w.lexer, kWindowTokens);
  w.list->payloads.swap(*pp.payloads);
  for (TokenSource& src : pp.sources)
    if (src.list == w.list.get()) src.pos -= static_cast<int32_t>(dropped);
  return true;
}

TokenList* FileTokenList(Preprocessor& pp, int32_t file) {
  pp.out->filesUsed.push_back(file);
  if (file <= 0) return nullptr;
  FileListCache& cache = *pp.fileLists;
  if (cache.size() <= static_cast<size_t>(file)) cache.resize(static_cast<size_t>(file) + 1);
  if (pp.ownFileLists.size() <= static_cast<size_t>(file)) pp.ownFileLists.resize(static_cast<size_t>(file) + 1);
  TokenList* list = cache[static_cast<size_t>(file)].get();
  // A list whose read part was given back is lexed again for a second
  // reading (a file that includes itself), into a list of the run's own:
  // the cached one is still read below. So is the main file read by
  // windows, quietly: the run reports its diagnostics once.
  const bool windowed = file == pp.window.file && pp.window.list != nullptr;
  const bool released = (list != nullptr && list->pagesReleased) || windowed;
  if (list == nullptr || released) list = pp.ownFileLists[static_cast<size_t>(file)].get();
  if (list == nullptr) {
    if (SourceFileAt(*pp.sourceTable, file) == nullptr) return nullptr;
    DiagnosticSink quiet;
    DiagnosticSink& diags = windowed ? quiet : *pp.diags;
    const int32_t errors = diags.errorCount, warnings = diags.warningCount;
    const size_t pending = diags.pending.size();
    auto fresh = std::make_unique<TokenList>();
    const bool prefix = pp.config->headerMode && pp.config->headerPrefix > 0 && pp.ownsFileLists &&
                        file == pp.currentFile;
    // The lexer appends literal payloads straight to the run's payload
    // array, so the list's payload indexes need no second copy.
    fresh->payloads.swap(*pp.payloads);
    LexFile(*pp.sourceTable, file, *pp.interner, *pp.keywords, diags, *fresh, false, true,
            prefix ? pp.config->headerPrefix : -1);
    fresh->payloads.swap(*pp.payloads);
    const bool reported =
        errors != diags.errorCount || warnings != diags.warningCount || pending != diags.pending.size();
    if (prefix) pp.out->lexDiagnostics = reported ? 1 : 0;
    list = fresh.get();
    KeepFileList(pp, file, std::move(fresh), reported, released);
  }
  if (!list->langName.empty() && ToLower(list->langName) != "vexa" && !pp.out->langError) {
    ReportPpDiag(pp, kVXA0317, static_cast<int32_t>(list->langOffset), list->langName);
    pp.out->langError = 1;
  }
  if (!list->metaCommand.empty() && !pp.out->langError)
    ReportPpDiag(pp, kVXA0409, static_cast<int32_t>(list->metaOffset), list->metaCommand);
  return list;
}

TokenList* TakeTokenList(Preprocessor& pp) {
  std::vector<std::unique_ptr<TokenList>>& lists = pp.spares.lists;
  if (lists.empty()) return new TokenList();
  TokenList* list = lists.back().release();
  lists.pop_back();
  return list;
}

void GiveBackTokenList(Preprocessor& pp, TokenList* list) {
  std::vector<std::unique_ptr<TokenList>>& lists = pp.spares.lists;
  if (lists.size() >= kExpansionSpares || list->tokens.capacity() > kExpansionSpareTokens) {
    delete list;
    return;
  }
  // An owned list is only ever given tokens (their payloads live in the
  // run's table); the rest of a list is the lexer's record of a file. So
  // emptying it makes it read as a new one and keeps its room, without
  // building a whole new record at every expansion.
  list->tokens.clear();
  list->payloads.clear();
  lists.emplace_back(list);
}

void PopTokenSource(Preprocessor& pp) {
  if (pp.sources.empty()) return;
  TokenSource& top = pp.sources.back();
  if (top.owned) GiveBackTokenList(pp, top.list);
  pp.sources.pop_back();
}

bool PushTokenSource(Preprocessor& pp, TokenList* list, int32_t macro, int32_t file, bool owned, int32_t site,
                     int32_t outerSite) {
  if (pp.sources.size() >= static_cast<size_t>(kMaxSources)) {
    // Reported where the source text used what passed the limit: the
    // outermost use of a macro chain, or the directive (an include checks
    // before it gets here). The run stops, so it is reported once.
    int32_t where = 0;
    if (site != 0) {
      Token at;
      at.offset = static_cast<uint32_t>(site);
      where = ExpansionSiteOffset(pp, at);
    }
    ReportPpDiag(pp, kVXA0304, where, "256");
    pp.stopped = 1;
    if (owned) GiveBackTokenList(pp, list);
    return false;
  }
  if (macro != 0 && file == 0 && pp.diags && site != 0) {
    if (Macro* m = MacroAt(pp, macro); m && m->bodyLow != 0) {
      Token at;
      at.offset = static_cast<uint32_t>(site);
      const int32_t where = pp.sources.empty() ? site : ExpansionSiteOffset(pp, at);
      // A body the compiler wrote (assert under -g) lies in no file the
      // user has: its tokens stand where the macro is used, so a report
      // there is told that the words are the macro's.
      const bool built = !m->body.empty() && (m->body.front().flags & TF_RELEXED);
      const uint32_t low = built ? static_cast<uint32_t>(where) : m->bodyLow;
      const uint32_t high = built ? static_cast<uint32_t>(where) : m->bodyHigh;
      if (where != 0) RecordExpansion(*pp.diags, low, high, where, InternedView(*pp.interner, macro), macro);
    }
  }
  if (outerSite == 0) outerSite = site;
  TokenSource src;
  src.list = list;
  src.macro = macro;
  src.file = file;
  src.owned = owned ? 1 : 0;
  src.site = site;
  src.outerSite = outerSite;
  if (!pp.sources.empty() && pp.sources.back().tracked) {
    src.tracked = 1;
    if (file > 0 && IntArrayGet(pp.entered, file) == 0) {
      IntArraySet(pp.entered, file, 1);
      const int32_t includer = InnermostFile(pp);
      if (includer != 0) IntArraySet(pp.includerOf, file, includer);
      pp.out->trackedFiles.push_back(file);
    }
  }
  pp.sources.push_back(src);
  if (static_cast<int32_t>(pp.sources.size()) > pp.out->maxDepth)
    pp.out->maxDepth = static_cast<int32_t>(pp.sources.size());
  return true;
}

void Advance(Preprocessor& pp) {
  if (!pp.sources.empty()) ++pp.sources.back().pos;
}

int32_t ExpansionSiteOffset(Preprocessor& pp, const Token& tok) {
  int32_t fileIndex = -1;
  for (int32_t i = static_cast<int32_t>(pp.sources.size()) - 1; i >= 0; --i)
    if (pp.sources[static_cast<size_t>(i)].file != 0) {
      fileIndex = i;
      break;
    }
  if (fileIndex < 0 || fileIndex == static_cast<int32_t>(pp.sources.size()) - 1)
    return static_cast<int32_t>(tok.offset);
  for (size_t i = static_cast<size_t>(fileIndex) + 1; i < pp.sources.size(); ++i)
    if (pp.sources[i].site != 0) return pp.sources[i].site;
  return static_cast<int32_t>(tok.offset);
}

namespace {

// Whether `left` followed at once by `right` is sure to lex as two tokens,
// so the implicit paste needs no trial lexing: a bracket or separator is a
// token of its own on either side, and a number or a name ends before one.
// A name spelled "rem" is left to the trial, since that word starts a
// comment that takes the rest of the text.
bool NeverJoins(const Preprocessor& pp, const Token& left, const Token& right) {
  if (IsGlueStopKind(left.kind)) return true;
  if (!IsGlueStopKind(right.kind)) return false;
  if (left.kind == TK_INT || left.kind == TK_FLOAT) return true;
  if (left.kind != TK_IDENT) return false;
  const std::string_view name = InternedView(*pp.interner, left.payload);
  return !(name.size() == 3 && (name[0] | 0x20) == 'r' && (name[1] | 0x20) == 'e' && (name[2] | 0x20) == 'm');
}

}  // namespace

const Token* ReadRawTokenSlow(Preprocessor& pp) {
  for (int guard = 0; guard < 1000000; ++guard) {
    if (pp.sources.empty()) return nullptr;
    TokenSource& top = pp.sources.back();
    if (top.pos >= static_cast<int32_t>(top.list->tokens.size())) {
      if (RefillPast(pp, top, top.pos)) continue;
      if (static_cast<int32_t>(pp.sources.size()) <= pp.sourceFloor) return nullptr;
      PopTokenSource(pp);
      continue;
    }
    const Token& tok = top.list->tokens[static_cast<size_t>(top.pos)];
    if (top.file != 0 && tok.kind == TK_EOF) {
      if (pp.sources.size() == 1) {
        if (NextModuleFile(pp)) {
          if (pp.sources.empty()) return nullptr;
          continue;
        }
        if (pp.sources.size() == 1) return &pp.sources.back().list->tokens[static_cast<size_t>(pp.sources.back().pos)];
        continue;
      }
      if (static_cast<int32_t>(pp.sources.size()) <= pp.sourceFloor) return nullptr;
      PopTokenSource(pp);
      continue;
    }
    // Implicit pasting of an expansion's last token with text written
    // directly after the macro call.
    const int32_t n = static_cast<int32_t>(pp.sources.size());
    if (n >= 2 && n > pp.sourceFloor + 1 && top.file == 0 &&
        top.pos == static_cast<int32_t>(top.list->tokens.size()) - 1 && top.pasteMark != top.pos) {
      top.pasteMark = top.pos;
      TokenSource& below = pp.sources[static_cast<size_t>(n - 2)];
      if (tok.kind != TK_EOF && tok.kind != TK_EOL && below.pos < static_cast<int32_t>(below.list->tokens.size())) {
        const Token next = below.list->tokens[static_cast<size_t>(below.pos)];
        if (next.kind != TK_EOF && next.kind != TK_EOL && !(next.flags & (TF_LINE_START | TF_SPACE_BEFORE)) &&
            !NeverJoins(pp, tok, next)) {
          const Token cur = tok;
          const std::string a = TokenText(pp, cur);
          const std::string b = TokenText(pp, next);
          bool clean = false;
          if (!a.empty() && !b.empty() &&
              TrialTokenCount(*pp.sourceTable, *pp.interner, *pp.keywords, a + b, clean) == 1) {
            std::vector<Token> relexed;
            RelexText(pp, a + b, static_cast<int32_t>(cur.offset), relexed);
            if (relexed.size() == 1 && !pp.sources.empty()) {
              TokenSource& t2 = pp.sources.back();
              Token joined = relexed[0];
              joined.flags = static_cast<uint16_t>((joined.flags & ~0x33u) | (cur.flags & 0x33u));
              t2.list->tokens[static_cast<size_t>(t2.pos)] = joined;
              ++pp.sources[pp.sources.size() - 2].pos;
              t2.pasteMark = -1;
              continue;
            }
          }
        }
      }
    }
    return &pp.sources.back().list->tokens[static_cast<size_t>(pp.sources.back().pos)];
  }
  return nullptr;
}

const Token* PeekNextRawToken(Preprocessor& pp) {
  if (pp.sources.empty()) return nullptr;
  const int32_t last = static_cast<int32_t>(pp.sources.size()) - 1;
  {
    const TokenSource& top = pp.sources.back();
    RefillPast(pp, top, static_cast<int64_t>(top.pos) + 1);
    if (top.pos + 1 < static_cast<int32_t>(top.list->tokens.size())) {
      const Token& t = top.list->tokens[static_cast<size_t>(top.pos + 1)];
      if (!(t.kind == TK_EOF && top.file != 0 && last != 0)) return &t;
      return nullptr;
    }
  }
  for (int32_t i = last - 1; i >= 0 && i >= pp.sourceFloor; --i) {
    const TokenSource& s = pp.sources[static_cast<size_t>(i)];
    RefillPast(pp, s, s.pos);
    if (s.pos >= static_cast<int32_t>(s.list->tokens.size())) continue;
    const Token& t = s.list->tokens[static_cast<size_t>(s.pos)];
    if (t.kind == TK_EOF && s.file != 0 && i != 0) return nullptr;
    return &t;
  }
  return nullptr;
}

const Token* ReadLineToken(Preprocessor& pp) {
  for (;;) {
    if (pp.sources.empty()) return nullptr;
    TokenSource& top = pp.sources.back();
    if (top.pos < static_cast<int32_t>(top.list->tokens.size())) break;
    if (RefillPast(pp, top, top.pos)) continue;
    if (pp.sources.size() == 1 || top.file != 0) return nullptr;
    if (static_cast<int32_t>(pp.sources.size()) <= pp.sourceFloor) return nullptr;
    PopTokenSource(pp);
  }
  const TokenSource& top = pp.sources.back();
  const Token& t = top.list->tokens[static_cast<size_t>(top.pos)];
  if (t.kind == TK_EOF || t.kind == TK_EOL) return nullptr;
  return &t;
}

void SkipToLineEnd(Preprocessor& pp) {
  while (ReadLineToken(pp)) Advance(pp);
}

void CollectLineTokens(Preprocessor& pp, std::vector<Token>& list, bool keepColons) {
  while (!pp.sources.empty()) {
    TokenSource& top = pp.sources.back();
    if (top.pos >= static_cast<int32_t>(top.list->tokens.size()) && !RefillPast(pp, top, top.pos)) break;
    const Token& t = top.list->tokens[static_cast<size_t>(top.pos)];
    if (t.kind == TK_EOF) break;
    if (t.kind == TK_EOL && !(keepColons && (t.flags & TF_COLON))) break;
    list.push_back(t);
    ++top.pos;
  }
}

void FinishPreprocessing(Preprocessor& pp) {
  while (!pp.conditions.empty()) {
    if (!pp.config->headerMode) ReportPpDiag(pp, kVXA0303, pp.conditions.back().offset);
    pp.conditions.pop_back();
  }
  Token eof;
  eof.kind = TK_EOF;
  eof.flags = TF_LINE_START;
  eof.offset = static_cast<uint32_t>(GlobalOffset(*pp.sourceTable, pp.currentFile, 0));
  pp.out->tokens.push_back(eof);
}

namespace {

// A procedure's or scope's opening or closing word changes the depth local
// macros belong to. `next` is the token after the word, `ended` says
// whether it follows END and `inStatement` whether it is not the first word
// of its statement.
void StepProcDepth(Preprocessor& pp, uint16_t kind, bool ended, bool inStatement, const Token* next) {
  if (ended) {
    if (pp.procDepth > 0) --pp.procDepth;
    UndefineLocalMacros(pp);
  } else if (!inStatement) {
    if (!(next && (next->kind == KW_AS || (kind == KW_FUNCTION && next->kind == TK_EQ)))) ++pp.procDepth;
  }
}

void UpdateProcDepth(Preprocessor& pp, uint16_t kind) {
  if (pp.lastKeyword == KW_END) StepProcDepth(pp, kind, true, pp.inStatement != 0, nullptr);
  else if (!pp.inStatement) StepProcDepth(pp, kind, false, false, ReadRawToken(pp));
}

// The last keyword of the statement and whether one has begun.
inline void UpdateStatementState(Preprocessor& pp, uint16_t kind) {
  if (IsKeywordKind(kind)) {
    pp.lastKeyword = kind;
    if (kind != KW_PRIVATE && kind != KW_PUBLIC) pp.inStatement = 1;
  } else if (kind == TK_EOL) {
    pp.lastKeyword = 0;
    pp.inStatement = 0;
  } else {
    pp.inStatement = 1;
  }
}

inline void UpdateBodyDepth(Preprocessor& pp, uint16_t kind) {
  if (kind == KW_FUNCTION || kind == KW_SUB || kind == KW_SCOPE) UpdateProcDepth(pp, kind);
  UpdateStatementState(pp, kind);
}

// What the short path of PpNextToken must look at for a token kind.
enum PassClass : uint8_t {
  kPassPlain = 0,     // passes as it is
  kPassNever = 1,     // end of a file, a directive's '#', PUBLIC: the general loop
  kPassName = 2,      // may name a macro
  kPassKeyword = 3,   // may be a keyword released as a name
  kPassBodyWord = 4,  // FUNCTION, SUB, SCOPE: may change the procedure depth
  kPassLineEnd = 5,
};

struct PassClassTable {
  uint8_t cls[kTokenKindCount] = {};
  constexpr PassClassTable() {
    for (int k = kFirstKeywordKind; k <= kLastKeywordKind; ++k) cls[k] = kPassKeyword;
    cls[TK_EOF] = kPassNever;
    cls[TK_HASH] = kPassNever;
    cls[KW_PUBLIC] = kPassNever;
    cls[TK_IDENT] = kPassName;
    cls[KW_FUNCTION] = kPassBodyWord;
    cls[KW_SUB] = kPassBodyWord;
    cls[KW_SCOPE] = kPassBodyWord;
    cls[TK_EOL] = kPassLineEnd;
  }
};
constexpr PassClassTable kPassClasses;

// What the read-ahead must test of a token kind beyond its flags, in four
// variants: whether some keyword is released and whether names may expand.
// Each covers every value a kind's field can hold, those past the known
// kinds passing, so the loop reads it without a range test first; only the
// entries of kinds in use are touched.
enum AheadTest : uint8_t { kAheadPass = 0, kAheadStop = 1, kAheadKeyword = 2, kAheadName = 3 };

struct AheadTestTable {
  static constexpr int kSize = UINT16_MAX + 1;
  uint8_t all[kSize] = {};
  uint8_t plainKeywords[kSize] = {};
  uint8_t plainNames[kSize] = {};
  uint8_t plainWords[kSize] = {};
  constexpr AheadTestTable() {
    for (int k = 0; k < kTokenKindCount; ++k) {
      const uint8_t cls = kPassClasses.cls[k];
      uint8_t test = kAheadPass;
      if (cls == kPassNever || cls == kPassBodyWord) test = kAheadStop;
      else if (cls == kPassKeyword) test = kAheadKeyword;
      else if (cls == kPassName) test = kAheadName;
      all[k] = test;
      plainKeywords[k] = test == kAheadKeyword ? uint8_t{kAheadPass} : test;
      plainNames[k] = test == kAheadName ? uint8_t{kAheadPass} : test;
      plainWords[k] = test == kAheadKeyword || test == kAheadName ? uint8_t{kAheadPass} : test;
    }
  }
};
constexpr AheadTestTable kAheadTests;

// The common token: read from the middle of its source's list (where no
// popping or implicit pasting happens), no directive, no macro name, nothing
// held back or dropped. It goes to the output with the bookkeeping the
// general loop of PpNextToken does for it; false leaves the token to that
// loop untouched.
bool PassPlainToken(Preprocessor& pp) {
  if (pp.sources.empty()) return false;
  TokenSource& top = pp.sources.back();
  const std::vector<Token>& list = top.list->tokens;
  if (top.pos < 0 || static_cast<size_t>(top.pos) + 1 >= list.size()) return false;
  const Token tok = list[static_cast<size_t>(top.pos)];
  const uint8_t cls = tok.kind < kTokenKindCount ? kPassClasses.cls[tok.kind] : uint8_t{kPassPlain};
  if (cls == kPassNever) return false;
  if ((tok.flags & (TF_SIGIL | TF_COMMENT | TF_JOIN)) || pp.dropToLineEnd || pp.joinPending) return false;
  if (!pp.conditions.empty() && !pp.conditions.back().active) return false;
  if (cls >= kPassKeyword && cls <= kPassBodyWord && IntArrayGet(pp.keywordAsName, tok.kind) != 0) return false;
  if (cls == kPassName && !top.noExpand && (!pp.importAliases.empty() || MacroAt(pp, tok.payload) != nullptr))
    return false;
  std::vector<Token>& out = pp.out->tokens;
  const int32_t limit = pp.config->maxTokens >= 1 ? pp.config->maxTokens : kDefaultMaxTokens;
  if (static_cast<int64_t>(out.size()) >= limit) return false;
  if (cls != kPassLineEnd && !top.tracked) {
    if (!pp.firstCodeSeen) return false;
    pp.codeSeen = 1;
  }
  ++top.pos;
  out.push_back(tok);
  UpdateBodyDepth(pp, tok.kind);
  return true;
}

// The statement state UpdateBodyDepth leaves after run[0..end), from the
// state before the run in `lastKeyword` and `inStatement`: the last keyword
// after the run's last line end, and a statement begun by any token there
// but PRIVATE (PUBLIC never passes). Returns the index of that line end, -1
// when there is none.
int32_t StatementStateAt(const Token* run, int32_t end, uint16_t& lastKeyword, bool& inStatement) {
  int32_t k = end - 1;
  uint16_t last = 0;
  bool keywordSeen = false, statement = false;
  for (; k >= 0 && run[k].kind != TK_EOL; --k) {
    const uint16_t kind = run[k].kind;
    if (IsKeywordKind(kind)) {
      if (!keywordSeen) last = kind;
      keywordSeen = true;
      if (kind != KW_PRIVATE) statement = true;
    } else {
      statement = true;
    }
  }
  const bool lineEnd = k >= 0;
  if (keywordSeen) lastKeyword = last;
  else if (lineEnd) lastKeyword = 0;
  if (statement) inStatement = true;
  else if (lineEnd) inStatement = false;
  return k;
}

// Gives back the main file's tokens read so far, in steps of a huge page,
// keeping two steps behind the cursor: the run reads back no further than
// the token before it and its read-ahead window. On a large file the lexed
// list is as large as the unit's own tokens, which grow beside it.
void ReleaseReadTokens(Preprocessor& pp) {
  constexpr int32_t kStep = (int32_t{2} << 20) / static_cast<int32_t>(sizeof(Token));
  const TokenSource& top = pp.sources.back();
  const int64_t keep = static_cast<int64_t>(top.pos) - 2 * kStep;
  pp.releaseNext = top.pos + kStep;
  if (keep <= pp.releasedTokens) return;
  Token* data = pp.releasable->tokens.data();
  vx::ReleasePages(data + pp.releasedTokens, static_cast<size_t>(keep - pp.releasedTokens) * sizeof(Token));
  pp.releasedTokens = keep;
  pp.releasable->pagesReleased = 1;
}

// Reads the plain tokens that follow in the top source ahead of the
// parser's requests, with the tests and bookkeeping of PassPlainToken. What
// those tests read of the run's state stays put while plain tokens pass, so
// it is looked at once. The procedure words are left to the short path
// where an END could end local macros or the token after the word lies past
// the run.
void ReadAhead(PpFeed& feed) {
  Preprocessor& pp = *feed.pp;
  feed.aheadPos = feed.aheadCount = 0;
  if (pp.releasable != nullptr && !pp.sources.empty() && pp.sources.back().list == pp.releasable &&
      pp.sources.back().pos >= pp.releaseNext)
    ReleaseReadTokens(pp);
  if (pp.sources.empty() || pp.dropToLineEnd || pp.joinPending || !pp.importAliases.empty()) return;
  if (!pp.conditions.empty() && !pp.conditions.back().active) return;
  TokenSource& top = pp.sources.back();
  if (top.pos < 0 || (!top.tracked && !pp.firstCodeSeen)) return;
  const int64_t room = feed.tokenLimit - static_cast<int64_t>(pp.out->tokens.size());
  const int32_t most = room < PpFeed::kReadAheadTokens ? static_cast<int32_t>(room) : PpFeed::kReadAheadTokens;
  feed.aheadLastKeyword = pp.lastKeyword;
  feed.aheadInStatement = pp.inStatement;
  feed.aheadCodeSeen = pp.codeSeen;
  const std::vector<Token>& list = top.list->tokens;
  const size_t pos = static_cast<size_t>(top.pos);
  // Never the list's last token: popping and implicit pasting happen there.
  const size_t plain = pos + 1 < list.size() ? list.size() - pos - 1 : 0;
  const int32_t limit = static_cast<size_t>(most > 0 ? most : 0) < plain ? most : static_cast<int32_t>(plain);
  const Token* run = list.data() + pos;
  // The tables the tests read are held in locals; only a released keyword
  // or a name with a macro stops the run besides the token's class.
  const int32_t* released = pp.keywordAsName.data();
  const size_t releasedCount = pp.keywordAsName.size();
  const int32_t* macroSlots = pp.macroSlot.data();
  const size_t macroSlotCount = pp.macroSlot.size();
  // Keywords need a look only when some keyword is released, and names
  // only when the source expands macros at all: otherwise they pass as
  // plain tokens do.
  const uint8_t* tests = releasedCount == 0 ? (top.noExpand ? kAheadTests.plainWords : kAheadTests.plainKeywords)
                                            : (top.noExpand ? kAheadTests.plainNames : kAheadTests.all);
  feed.aheadProcDepth = pp.procDepth;
  // A procedure word passes too when no local macro was ever defined, which
  // an END it closes would end, and when the token after it, which its
  // bookkeeping reads, lies inside the list too.
  const bool wordsPass = pp.localMacros.empty();
  // The run is walked by pointer: the loop is the read-ahead's whole cost
  // per token.
  const Token* const runEnd = run + limit;
  const Token* at = run;
  for (; at != runEnd; ++at) {
    const Token& tok = *at;
    if (tok.flags & (TF_SIGIL | TF_COMMENT | TF_JOIN)) break;
    const uint8_t test = tests[tok.kind];
    if (test == kAheadPass) continue;
    if (test == kAheadStop) {
      const int32_t index = static_cast<int32_t>(at - run);
      if (!wordsPass || kPassClasses.cls[tok.kind] != kPassBodyWord || static_cast<size_t>(index) + 1 >= plain ||
          at[1].kind == TK_EOF || (tok.kind < releasedCount && released[tok.kind] != 0))
        break;
      uint16_t lastKeyword = feed.aheadLastKeyword;
      bool inStatement = feed.aheadInStatement != 0;
      StatementStateAt(run, index, lastKeyword, inStatement);
      StepProcDepth(pp, tok.kind, lastKeyword == KW_END, inStatement, &at[1]);
      continue;
    }
    if (test == kAheadKeyword) {
      if (tok.kind < releasedCount && released[tok.kind] != 0) break;
    } else if (tok.payload > 0 && static_cast<size_t>(tok.payload) < macroSlotCount && macroSlots[tok.payload] != 0 &&
               MacroAt(pp, tok.payload) != nullptr) {
      break;
    }
  }
  const int32_t count = static_cast<int32_t>(at - run);
  if (count == 0) return;
  feed.ahead = run;
  // The bookkeeping UpdateBodyDepth would do token by token ends in the
  // state the tokens after the run's last line end leave (the procedure
  // words' depth steps are taken above).
  uint16_t lastKeyword = pp.lastKeyword;
  bool inStatement = pp.inStatement != 0;
  const int32_t k = StatementStateAt(run, count, lastKeyword, inStatement);
  pp.lastKeyword = lastKeyword;
  pp.inStatement = inStatement ? 1 : 0;
  // A token other than a line end: the source's code is seen.
  if (!top.tracked) {
    bool code = k < count - 1;
    for (int32_t j = k; !code && j >= 0; --j) code = run[j].kind != TK_EOL;
    if (code) pp.codeSeen = 1;
  }
  top.pos = static_cast<int32_t>(pos) + count;
  feed.aheadCount = count;
}

// Gives the tokens read ahead and not yet handed over back to their source:
// the bookkeeping is done again for those handed over.
void DropReadAhead(PpFeed& feed) {
  if (feed.aheadPos < feed.aheadCount) {
    Preprocessor& pp = *feed.pp;
    TokenSource& top = pp.sources.back();
    top.pos -= feed.aheadCount - feed.aheadPos;
    pp.lastKeyword = feed.aheadLastKeyword;
    pp.inStatement = feed.aheadInStatement;
    pp.codeSeen = feed.aheadCodeSeen;
    pp.procDepth = feed.aheadProcDepth;
    // The procedure words among those handed over take their depth steps
    // again, each reading the token after it where the list holds it.
    const Token* run = top.list->tokens.data() + (top.pos - feed.aheadPos);
    for (int32_t k = 0; k < feed.aheadPos; ++k) {
      const uint16_t kind = feed.ahead[k].kind;
      if (kind != TK_EOL && !top.tracked) pp.codeSeen = 1;
      if (kind == KW_FUNCTION || kind == KW_SUB || kind == KW_SCOPE)
        StepProcDepth(pp, kind, pp.lastKeyword == KW_END, pp.inStatement != 0, &run[k + 1]);
      UpdateStatementState(pp, kind);
    }
  }
  feed.aheadPos = feed.aheadCount = 0;
}

}  // namespace

void PpBegin(PpFeed& feed, SourceTable& sources, int32_t file, StringInterner& interner,
             const KeywordTable& keywords, DiagnosticSink& diags, PpConfig& config, PpOutput& out) {
  TokenKindTable();
  auto* pp = new Preprocessor();
  pp->sourceTable = &sources;
  pp->interner = &interner;
  pp->keywords = &keywords;
  pp->diags = &diags;
  pp->config = &config;
  pp->out = &out;
  pp->currentFile = file;
  pp->payloads = config.sharedPayloads ? config.sharedPayloads : &out.payloads;
  pp->fileLists = config.sharedFileLists ? config.sharedFileLists : &pp->ownFileLists;
  pp->ownsFileLists = config.sharedFileLists ? 0 : 1;
  feed.pp = pp;
  feed.out = &out;
  feed.finished = 0;
  feed.aheadPos = feed.aheadCount = 0;
  feed.tokenLimit = config.maxTokens >= 1 ? config.maxTokens : kDefaultMaxTokens;
  feed.diags = &diags;
  InstallStartupMacros(*pp);
  TokenList* list = BeginMainWindow(*pp, file);
  if (list == nullptr) list = FileTokenList(*pp, file);
  // Only a list of the shared cache, which the caller drops, is given back.
  if (config.dropsMainFileList && list != nullptr && !pp->ownsFileLists &&
      (*pp->fileLists)[static_cast<size_t>(file)].get() == list)
    pp->releasable = list;
  // Expansions usually make the output somewhat longer than the main file;
  // reserving twice its tokens avoids copying the whole output once it
  // outgrows the file, and untouched capacity costs no memory.
  if (list) {
    // A window's tokens per byte tell those of the whole file.
    size_t fileTokens = list->tokens.size();
    if (list == pp->window.list.get() && pp->window.lexer.st.pos > 0)
      fileTokens = static_cast<size_t>(static_cast<double>(fileTokens) * pp->window.lexer.st.size /
                                       pp->window.lexer.st.pos);
    out.tokens.reserve(out.tokens.size() + 2 * fileTokens + 16);
    vx::AdviseHugePages(out.tokens.data() + out.tokens.size(), (out.tokens.capacity() - out.tokens.size()) * sizeof(Token));
  }
  if (list == nullptr || !PushTokenSource(*pp, list, 0, file, false, 0, 0)) {
    FinishPreprocessing(*pp);
    feed.finished = 1;
  }
}

namespace {

// The general loop of PpNextToken: directives, expansions, inactive blocks
// and the end of the run. Kept out of line so the short path that most
// tokens take stays a small function.
[[gnu::noinline]] bool PpNextTokenGeneral(PpFeed& feed, int32_t i) {
  Preprocessor* pp = feed.pp;
  PpOutput& out = *feed.out;
  for (;;) {
    if (feed.finished) return false;
    if (pp->stopped) break;
    const size_t before = out.tokens.size();
    bool first = true;
    bool produced = false;
    for (;;) {
      if ((!first && pp->stopped) || DiagLimitReached(*pp->diags)) goto finish;
      first = false;
      const Token* raw = ReadRawToken(*pp);
      if (raw == nullptr) goto finish;
      Token tok = *raw;
      bool lineStart = (tok.flags & TF_LINE_START) != 0;
      if ((tok.flags & TF_CONTINUED) && !(tok.flags & TF_LINE_START)) lineStart = InInactiveBlock(*pp);
      if (tok.kind == TK_HASH && lineStart) {
        Advance(*pp);
        PpDirective(*pp, tok);
        continue;
      }
      if (tok.kind == KW_PUBLIC && lineStart && PpPublicDirective(*pp)) continue;
      if (InInactiveBlock(*pp)) {
        Advance(*pp);
        continue;
      }
      // A keyword released by #undef is an ordinary name from here on, so
      // it can also name a macro.
      if (IsKeywordKind(tok.kind) && IntArrayGet(pp->keywordAsName, tok.kind) != 0) {
        tok.payload = IntArrayGet(pp->keywordAsName, tok.kind);
        tok.kind = TK_IDENT;
      }
      const bool noExpand = pp->sources.back().noExpand;
      if (tok.kind == TK_IDENT && !noExpand) {
        if (!pp->importAliases.empty() && ExpandQualifiedMacro(*pp, tok)) continue;
        if (Macro* m = MacroAt(*pp, tok.payload)) {
          if (ExpandMacro(*pp, *m, tok)) continue;
        }
      }
      if (tok.kind != TK_EOL && !pp->sources.back().tracked) {
        pp->codeSeen = 1;
        if (!pp->firstCodeSeen) {
          pp->firstCodeSeen = 1;
          if (pp->config->headerMode) {
            pp->stopped = 1;
            out.stoppedAtCode = 1;
            out.firstCodeIsName = tok.kind == TK_IDENT ? 1 : 0;
            out.firstCodeOffset = static_cast<int32_t>(tok.offset);
            goto finish;
          }
        }
      }
      Advance(*pp);
      {
        const size_t count = out.tokens.size();
        EmitToken(*pp, tok);
        if (out.tokens.size() > count) UpdateBodyDepth(*pp, out.tokens.back().kind);
      }
      if (out.tokens.size() > before) {
        produced = true;
        break;
      }
    }
    if (produced && static_cast<int64_t>(out.tokens.size()) > i) return true;
  }
finish:
  if (!feed.finished) {
    FinishPreprocessing(*pp);
    feed.finished = 1;
  }
  return static_cast<int64_t>(out.tokens.size()) > i;
}

}  // namespace

bool PpNextTokenSlow(PpFeed& feed, int32_t i) {
  Preprocessor* pp = feed.pp;
  if (pp == nullptr || i < 0) return false;
  std::vector<Token>& tokens = feed.out->tokens;
  if (static_cast<int64_t>(tokens.size()) > i) return true;
  while (feed.aheadPos < feed.aheadCount) {
    if (DiagLimitReached(*pp->diags) || static_cast<int64_t>(tokens.size()) >= feed.tokenLimit) {
      DropReadAhead(feed);
      break;
    }
    tokens.push_back(feed.ahead[feed.aheadPos++]);
    if (static_cast<int64_t>(tokens.size()) > i) return true;
  }
  while (!feed.finished && !pp->stopped && !DiagLimitReached(*pp->diags) && PassPlainToken(*pp))
    if (static_cast<int64_t>(tokens.size()) > i) {
      ReadAhead(feed);
      return true;
    }
  DropReadAhead(feed);
  return PpNextTokenGeneral(feed, i);
}

void PpEnd(PpFeed& feed) {
  if (feed.pp == nullptr) return;
  DropReadAhead(feed);
  Preprocessor* pp = feed.pp;
  while (!pp->sources.empty()) PopTokenSource(*pp);
  JoinHeldDiagnostics(*pp);
  delete pp;
  feed.pp = nullptr;
}

void PpDrain(SourceTable& sources, int32_t file, StringInterner& interner, const KeywordTable& keywords,
             DiagnosticSink& diags, PpConfig& config, PpOutput& out) {
  PpFeed feed;
  PpBegin(feed, sources, file, interner, keywords, diags, config, out);
  for (int32_t i = 0; PpNextToken(feed, i); ++i) {
  }
  PpEnd(feed);
}

void ListUserMacros(PpFeed& feed, std::vector<UserMacroRecord>& list) {
  list.clear();
  if (feed.pp == nullptr) return;
  for (const Macro& m : feed.pp->macros)
    if (m.kind == kMacroUser && m.defined && m.depth == 0)
      list.push_back(UserMacroRecord{m.name, static_cast<int32_t>(m.offset), m.functionLike});
}

void EnableMultithreadMacro(PpFeed& feed) {
  if (feed.pp == nullptr || feed.pp->config->multithreaded) return;
  // Names read ahead were looked up before this macro existed.
  DropReadAhead(feed);
  feed.pp->config->multithreaded = 1;
  DefineTextMacro(*feed.pp, "__VX_MT__", "-1");
}

}  // namespace vexa
