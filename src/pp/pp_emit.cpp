// Token emission, the text of tokens, re-lexing of built text, macros
// defined from text, and the token listings.
#include <algorithm>
#include <cstring>

#include "src/pp/pp_internal.h"

namespace vexa {

void AppendTokenLinePrefix(std::string& line, const SourceTable& sources, size_t index, const Token& t);
void TrimTrailingBlanks(std::string& line);

namespace {

// Folds just the ASCII letters A to Z, so bytes above 127 and punctuation must match exactly.
// Callers use it to ask whether the bytes in the file are a case variant of a known name.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The `length` bytes at the token's offset, when they lie inside a file.
bool SourceBytesOf(const SourceTable& sources, const Token& tok, std::string_view& out) {
  // Offset 0 stands for no place in any file, so such a token has no bytes to show.
  if (tok.length <= 0 || tok.offset == 0) return false;
  int32_t file = 0;
  const int32_t local = LocalOffset(sources, static_cast<int32_t>(tok.offset), file);
  const SourceFile* f = SourceFileAt(sources, file);
  // The sum is widened to 64 bits so that a long token near the end of the range cannot wrap and
  // pass the test. A token that ends exactly at the file's length is accepted.
  if (f == nullptr || local < 0 || static_cast<int64_t>(local) + tok.length > f->length()) return false;
  out = std::string_view(f->text).substr(static_cast<size_t>(local), static_cast<size_t>(tok.length));
  return true;
}

// Builds the name and its suffix as text, then prefers the user's own capitals when the file
// really holds that text at the token.
void WarnSuffixIgnored(Preprocessor& pp, const Token& tok) {
  std::string candidate;
  if (tok.kind == TK_IDENT) candidate = InternedText(*pp.interner, tok.payload);
  else candidate = ToLower(TokenKindSpelling(tok.kind));
  candidate += TypeSuffixText(tok.flags);
  std::string_view src;
  // The length must equal that of name plus suffix. A token whose length covers less, or whose
  // offset was moved to a call site, keeps the built text.
  if (static_cast<size_t>(tok.length) == candidate.size() && SourceBytesOf(*pp.sourceTable, tok, src) &&
      EqualsNoCase(src, candidate))
    candidate.assign(src);
  ReportPpDiag(pp, kVXA0206, static_cast<int32_t>(tok.offset), candidate);
}

// The comparison is exact, so the name must come in lower case. It serves words that arrive as
// identifiers; words that arrive as keywords have their own list in SuffixCheck.
bool StringSigilAccepted(std::string_view name) {
  static const char* const kNames[] = {"chr",  "str",   "string", "mks",  "mkd",   "mkl",    "mki",     "mkshort",
                                       "mklongint", "ltrim", "rtrim", "mid", "lcase", "ucase", "trim", "input",
                                       "inkey", "space", "oct", "hex", "left", "right", "time", "date", "environ",
                                       "command"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// Runs before the token is appended, so `outTokens.back()` is the token in front of it. Returning
// without a warning means that the suffix is accepted.
void SuffixCheck(Preprocessor& pp, const Token& tok) {
  // The suffix kind sits in bits 8 to 10 of the flags: flags of 0x0100 give 1, the kind that the
  // lists of string functions accept.
  const int sigil = (tok.flags >> 8) & 7;
  const auto& outTokens = pp.out->tokens;
  if (tok.kind == TK_IDENT) {
    if (sigil == 1 && StringSigilAccepted(InternedView(*pp.interner, tok.payload))) return;
    const size_t n = outTokens.size();
    size_t j = 0;
    // Finds where the current statement begins in the output. A ":" separator is a TK_EOL too, so
    // it also starts a statement; with no line end at all, j stays 0.
    for (size_t k = n; k-- > 0;)
      if (outTokens[k].kind == TK_EOL) {
        j = k + 1;
        break;
      }
    bool accepted;
    // The token would open its statement, so no earlier token can justify the suffix and the raw
    // token that follows decides. This branch also covers empty output, which keeps `back()` below
    // valid.
    if (j == n) {
      const Token* next = ReadRawToken(pp);
      accepted = next && next->kind == KW_AS;
    } else {
      accepted = outTokens[j].kind == KW_AS || outTokens.back().kind == KW_TYPE || outTokens.back().kind == KW_USING;
    }
    if (!accepted) WarnSuffixIgnored(pp, tok);
    return;
  }
  if (IsKeywordKind(tok.kind)) {
    if (sigil == 1) {
      switch (tok.kind) {
        case KW_CHR: case KW_INPUT: case KW_LCASE: case KW_LTRIM: case KW_MID: case KW_MKD: case KW_MKI:
        case KW_MKL: case KW_MKLONGINT: case KW_MKS: case KW_MKSHORT: case KW_RTRIM: case KW_STR: case KW_STRING:
        case KW_TRIM: case KW_UCASE:
          return;
        default:
          break;
      }
    }
    // In `ACCESS READ WRITE` a suffix on the last word passes without a warning. The size test
    // comes first because two tokens are looked at behind it.
    if (tok.kind == KW_WRITE && outTokens.size() >= 2 && outTokens.back().kind == KW_READ &&
        outTokens[outTokens.size() - 2].kind == KW_ACCESS)
      return;
    WarnSuffixIgnored(pp, tok);
  }
}

}  // namespace

// The order of the steps matters: suffix check, renaming, comment dropping, line joining, then the
// token limit. A token dropped by an early step does not reach the later ones or count against the
// limit.
void EmitTokenSlow(Preprocessor& pp, Token tok) {
  // Must precede the renaming below, since SuffixCheck chooses its rules by whether the kind is
  // still a keyword.
  if (tok.flags & TF_SIGIL) SuffixCheck(pp, tok);
  // The table maps a keyword kind to the name id it is to be emitted as, with 0 for no mapping. It
  // may be shorter than the range of kinds, hence the bounds test.
  if (IsKeywordKind(tok.kind) && tok.kind < pp.keywordAsName.size() && pp.keywordAsName[tok.kind] != 0) {
    tok.payload = pp.keywordAsName[tok.kind];
    tok.kind = TK_IDENT;
  }
  // The comment token is dropped along with what follows it. A ":" does not end a comment, so
  // dropping goes on to a real line end or the end of the file, and that token itself goes on to
  // the steps below.
  if (tok.flags & TF_COMMENT) pp.dropToLineEnd = 1;
  if (pp.dropToLineEnd) {
    const bool lineEnd = tok.kind == TK_EOF || (tok.kind == TK_EOL && !(tok.flags & TF_COLON));
    if (!lineEnd) return;
    pp.dropToLineEnd = 0;
  }
  // The join token is not emitted but makes the next real line end disappear, so two lines become
  // one statement. The tokens a, join, line end, b come out as a, b.
  if (tok.flags & TF_JOIN) {
    pp.joinPending = 1;
    return;
  }
  if (pp.joinPending && tok.kind == TK_EOL && !(tok.flags & TF_COLON)) {
    pp.joinPending = 0;
    return;
  }
  // A configured limit below 1 selects the default.
  const int32_t limit = pp.config->maxTokens >= 1 ? pp.config->maxTokens : kDefaultMaxTokens;
  if (static_cast<int64_t>(pp.out->tokens.size()) < limit) {
    pp.out->tokens.push_back(tok);
  } else if (!pp.stopped) {
    // Reported once: setting `stopped` silences this branch for later tokens, which are then
    // dropped.
    ReportPpDiag(pp, kVXA0372, static_cast<int32_t>(tok.offset), std::to_string(limit));
    pp.stopped = 1;
  }
}

// Writes the text as a `!"` literal, where a backslash starts an escape. A line break becomes
// `\n`, and a backslash is doubled unless the prefix is 1, whose text already holds escapes. With
// prefix 0, `a\b` becomes `!"a\\b"`.
std::string QuoteEscapedText(std::string_view text, int prefixKind) {
  std::string out = "!\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\\' && prefixKind != 1) out += "\\\\";
    else out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Tries the interned name, the fixed spelling of the kind, the literal's recorded text and at last
// the bytes at the offset. For names and fixed spellings, file bytes are used just when they match
// apart from case, since an expanded token's offset may point at the macro call instead.
std::string TokenSourceText(const SourceTable& sources, const StringInterner& interner,
                            const std::vector<TokenPayload>& payloads, const Token& tok) {
  std::string_view src;
  const bool have = SourceBytesOf(sources, tok, src);
  if (tok.kind == TK_IDENT) {
    std::string_view name = InternedView(interner, tok.payload);
    if (have && EqualsNoCase(src, name)) return std::string(src);
    return std::string(name);
  }
  std::string_view spelling = TokenKindSpelling(tok.kind);
  if (!spelling.empty()) {
    if (have && EqualsNoCase(src, spelling)) return std::string(src);
    return std::string(spelling);
  }
  if (tok.kind == TK_INT || tok.kind == TK_FLOAT || tok.kind == TK_STRING) {
    if (tok.payload >= 0 && static_cast<size_t>(tok.payload) < payloads.size()) {
      const size_t index = static_cast<size_t>(tok.payload);
      const TokenPayload& p = payloads[index];
      // A string holds its text's place itself; a number has one only when
      // it was spelled, in the record after its own.
      const TokenPayload* at = p.kind == TK_STRING ? &p
                               : p.spelled && index + 1 < payloads.size() ? &payloads[index + 1]
                                                                          : nullptr;
      const SourceFile* f = at ? SourceFileAt(sources, at->textFile) : nullptr;
      if (f && at->textLength > 0 && at->textOffset >= 0 &&
          static_cast<int64_t>(at->textOffset) + at->textLength <= f->length()) {
        std::string_view g = std::string_view(f->text).substr(static_cast<size_t>(at->textOffset),
                                                              static_cast<size_t>(at->textLength));
        // A number's record covers its full spelling, while a string's covers what lies between
        // the quotes, so quotes and prefix are put back: prefix 2 with text abc gives `$"abc"`.
        // Block strings are escaped instead because they can span lines.
        if (tok.kind != TK_STRING) return std::string(g);
        if (p.block) return QuoteEscapedText(g, p.prefix);
        std::string s = p.prefix == 1 ? "!" : p.prefix == 2 ? "$" : "";
        s += '"';
        s += g;
        s += '"';
        return s;
      }
      // A string without recorded text is shown as an empty literal and not as whatever bytes its
      // offset points at. A number goes on to the last fallback.
      if (tok.kind == TK_STRING) return "\"\"";
    } else if (tok.kind == TK_STRING) {
      return "\"\"";
    }
  }
  return have ? std::string(src) : std::string();
}

// Returns the record of a re-lexed token, or -1. Many tokens share one call-site offset, so the
// key joins offset and payload: offset 5 with payload 7 gives 5 * 2^32 + 7. Records under one key
// form a chain, newest first.
int32_t FindTokenSpelling(Preprocessor& pp, const Token& tok, bool writtenForm) {
  if (!(tok.flags & TF_RELEXED)) return -1;
  const uint64_t key = (static_cast<uint64_t>(tok.offset) << 32) | static_cast<uint32_t>(tok.payload);
  auto it = pp.spellIndex.find(key);
  if (it == pp.spellIndex.end()) return -1;
  for (int32_t r = it->second; r >= 0; r = pp.spellNext[static_cast<size_t>(r)]) {
    // The kind is not part of the key, so tokens of different kinds can share a chain.
    if (pp.spellKinds[static_cast<size_t>(r)] != tok.kind) continue;
    // A record may hold a written form, a run of blanks or both. One that lacks the wanted half is
    // passed over.
    const std::string& text = writtenForm ? pp.spellTexts[static_cast<size_t>(r)] : pp.spellSpaces[static_cast<size_t>(r)];
    if (!text.empty()) return r;
  }
  return -1;
}

// A re-lexed identifier's offset points at the call, where its own letters are not found, so the
// recorded spelling is tried before the file.
std::string TokenText(Preprocessor& pp, const Token& tok) {
  if (tok.kind == TK_IDENT) {
    const int32_t r = FindTokenSpelling(pp, tok, true);
    if (r >= 0) return pp.spellTexts[static_cast<size_t>(r)];
  }
  return TokenSourceText(*pp.sourceTable, *pp.interner, *pp.payloads, tok);
}

// Takes what lies between the first and the last quote, which drops a prefix: `!"ab"` gives ab.
// Escapes and doubled quotes inside stay as written. Text with fewer than two quotes gives an
// empty string.
std::string QuotedText(Preprocessor& pp, const Token& tok) {
  const std::string text = TokenText(pp, tok);
  const size_t first = text.find('"');
  const size_t last = text.rfind('"');
  if (first == std::string::npos || last == first) return "";
  return text.substr(first + 1, last - first - 1);
}

// Reads one token of the line and gives its word, so a directive's name compares the same whether
// the lexer made it an identifier or a keyword. An absent token or one of another kind gives an
// empty string.
std::string DirectiveWord(Preprocessor& pp) {
  const Token* t = ReadLineToken(pp);
  if (t == nullptr) return "";
  if (t->kind == TK_IDENT) return InternedText(*pp.interner, t->payload);
  if (IsKeywordKind(t->kind)) return ToLower(TokenKindSpelling(t->kind));
  return "";
}

// The arrays are parallel and must grow together, as the record number indexes them all. The
// call-site offset is passed apart because the token still carries its old one.
void AddTokenSpelling(Preprocessor& pp, int32_t offset, const Token& tok, const std::string& written,
                      const std::string& spaces) {
  const int32_t record = static_cast<int32_t>(pp.spellOffsets.size());
  pp.spellOffsets.push_back(offset);
  pp.spellPayloads.push_back(tok.payload);
  pp.spellKinds.push_back(tok.kind);
  pp.spellTexts.push_back(written);
  pp.spellSpaces.push_back(spaces);
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(offset)) << 32) | static_cast<uint32_t>(tok.payload);
  auto it = pp.spellIndex.find(key);
  // The old head of the chain is stored as the successor before the index is pointed at the new
  // record; the other way round the record would link to itself.
  pp.spellNext.push_back(it == pp.spellIndex.end() ? -1 : it->second);
  pp.spellIndex[key] = record;
}

// Copies the literals' payloads from a list of its own into the shared pool and renumbers the
// tokens to match. With a `spellFile`, a number also gets a second record saying where its text
// is.
void AdoptPayloads(Preprocessor& pp, TokenList& list, int32_t spellFile) {
  // Growing to at least double keeps many small lists from reallocating each time: a full pool of
  // 100 that takes 3 more reserves 200, not 103.
  if (pp.payloads->capacity() < pp.payloads->size() + list.payloads.size())
    pp.payloads->reserve(std::max(pp.payloads->size() * 2, pp.payloads->size() + list.payloads.size()));
  const int32_t base = spellFile >= 0 ? GlobalOffset(*pp.sourceTable, spellFile, 0) : 0;
  for (Token& t : list.tokens) {
    if ((t.kind == TK_INT || t.kind == TK_FLOAT || t.kind == TK_STRING) && t.payload >= 0 &&
        static_cast<size_t>(t.payload) < list.payloads.size()) {
      TokenPayload p = list.payloads[static_cast<size_t>(t.payload)];
      const bool spell = spellFile >= 0 && t.kind != TK_STRING && t.length > 0;
      p.spelled = spell ? 1 : 0;
      TokenPayloadPush(*pp.payloads, p);
      // Taken before the text record is pushed, since TokenSourceText expects that record right
      // after the number's own: with a pool of 10, the number gets 10 and its text 11.
      t.payload = static_cast<int32_t>(pp.payloads->size()) - 1;
      if (spell) {
        TokenPayload text;
        text.textFile = spellFile;
        text.textOffset = static_cast<int32_t>(t.offset) - base;
        text.textLength = t.length;
        TokenPayloadPush(*pp.payloads, text);
      }
    }
  }
}

// Lexes built text as a source of its own and appends the tokens to `list`. A nonzero `offset` is
// the call site that the tokens are moved to; with 0 they keep their place in the built text.
void RelexText(Preprocessor& pp, const std::string& text, int32_t offset, std::vector<Token>& list) {
  const int32_t file = AddSourceText(*pp.sourceTable, "<paste>", text);
  TokenList lexed;
  LexFile(*pp.sourceTable, file, *pp.interner, *pp.keywords, *pp.diags, lexed, false, false, -1);
  // Its numbers keep where their text is: the token's offset moves to the
  // call site below, and their spelling is read back from the built text.
  AdoptPayloads(pp, lexed, file);
  const SourceFile* f = SourceFileAt(*pp.sourceTable, file);
  const int32_t base = GlobalOffset(*pp.sourceTable, file, 0);
  for (Token t : lexed.tokens) {
    // Line ends are dropped; a ":" separator is kept, since built text such
    // as a list of calls joined by " : " must stay separate statements.
    if (t.kind == TK_EOL && !(t.flags & TF_COLON)) continue;
    if (t.kind == TK_EOF) break;
    t.flags |= TF_RELEXED;
    const int32_t local = static_cast<int32_t>(t.offset) - base;
    // Moving a token loses the way to its own bytes, so its capitals and wide gaps are recorded
    // first. Unmoved tokens need no record.
    if (offset != 0 && f) {
      std::string written;
      if (t.kind == TK_IDENT && local >= 0 && local + t.length <= f->length()) {
        written.assign(f->text, static_cast<size_t>(local), static_cast<size_t>(t.length));
        if (written == InternedView(*pp.interner, t.payload)) written.clear();
      }
      std::string spaces;
      if ((t.flags & TF_SPACE_BEFORE) && local > 0) {
        int32_t b = local;
        while (b > 0 && (f->text[static_cast<size_t>(b - 1)] == ' ' || f->text[static_cast<size_t>(b - 1)] == '\t')) --b;
        // One blank is what TokenGapText falls back to, so just wider gaps are kept. In `a   b`
        // the second name starts at 4, the scan stops at 1, and three blanks are recorded.
        if (local - b > 1) spaces.assign(f->text, static_cast<size_t>(b), static_cast<size_t>(local - b));
      }
      if (!written.empty() || !spaces.empty()) AddTokenSpelling(pp, offset, t, written, spaces);
      t.offset = static_cast<uint32_t>(offset);
    }
    t.flags |= TF_EXPANDED;
    list.push_back(t);
  }
}

// Overwrites whatever the name's slot held. Offset 0 leaves the body's tokens in their own text,
// so their spelling can be read there. An empty body makes the macro expand to nothing.
void DefineTextMacro(Preprocessor& pp, const std::string& name, const std::string& body) {
  Macro& m = MacroSlotFor(pp, InternName(*pp.interner, ToLower(name)));
  m.defined = 1;
  m.functionLike = 0;
  m.variadic = 0;
  m.parenless = 0;
  m.kind = kMacroUser;
  m.params.clear();
  m.body.clear();
  if (!body.empty()) RelexText(pp, body, 0, m.body);
  MeasureMacroBody(m);
}

// The single parameter is named `x`, so the body text must use that name where the argument
// belongs.
void DefineOneParamMacro(Preprocessor& pp, const std::string& name, const std::string& body) {
  Macro& m = MacroSlotFor(pp, InternName(*pp.interner, ToLower(name)));
  m.defined = 1;
  m.functionLike = 1;
  m.variadic = 0;
  m.parenless = 0;
  m.kind = kMacroUser;
  m.params.assign(1, InternName(*pp.interner, "x"));
  m.body.clear();
  RelexText(pp, body, 0, m.body);
  MeasureMacroBody(m);
}

void InstallStartupMacros(Preprocessor& pp) {
  // Both settings are needed to leave the macros out; header mode alone still installs them.
  if (pp.config->headerMode && pp.config->skipStartupMacros) return;
  PpPredefinedMacros(pp);
  // The marks are set between the two groups of definitions, so a name that comes from the
  // configured defines alone is not marked as predefined.
  for (size_t id = 0; id < pp.macroSlot.size(); ++id)
    if (pp.macroSlot[id] != 0) IntArraySet(pp.predefinedMark, static_cast<int32_t>(id), 1);
  for (const std::string& d : pp.config->defines) {
    // Splits at the first "=": `A=b=c` defines a as `b=c`, `A=` gives an empty body, and a bare
    // `A` gets -1.
    const size_t eq = d.find('=');
    if (eq == std::string::npos) DefineTextMacro(pp, d, "-1");
    else DefineTextMacro(pp, d.substr(0, eq), d.substr(eq + 1));
  }
}

std::string PpStatsReport(const SourceTable& sources, const StringInterner& interner, const PpOutput& out) {
  TokenKindTable();
  std::string text = "preprocessed: " + std::to_string(out.tokens.size()) + " tokens, " +
                     std::to_string(out.includes) + " includes, " + std::to_string(out.expansions) +
                     " expansions, depth " + std::to_string(out.maxDepth) + "\n";
  std::string line;
  for (size_t i = 0; i < out.tokens.size(); ++i) {
    const Token& t = out.tokens[i];
    line.clear();
    AppendTokenLinePrefix(line, sources, i, t);
    if (t.kind == TK_IDENT) {
      line += "'";
      line += InternedView(interner, t.payload);
      line += "'";
    } else {
      // Literals have no fixed spelling, so their lines show no quoted text.
      std::string_view spelling = TokenKindSpelling(t.kind);
      if (!spelling.empty()) {
        line += "'";
        line += spelling;
        line += "'";
      }
    }
    if (t.flags & TF_EXPANDED) line += " [macro]";
    TrimTrailingBlanks(line);
    line.push_back('\n');
    text += line;
  }
  return text;
}

std::string DumpTokensRaw(SourceTable& sources, StringInterner& interner, const KeywordTable& keywords,
                          DiagnosticSink& diags) {
  std::string text;
  // Counted before the loop, so a text that gets added while files are lexed is not visited.
  const int32_t count = SourceFileCount(sources);
  for (int32_t file = 1; file <= count; ++file) {
    // Texts the front end made itself (pastes, block strings) are not inputs.
    const SourceFile* f = SourceFileAt(sources, file);
    if (f == nullptr || f->synthetic) continue;
    TokenList list;
    LexFile(sources, file, interner, keywords, diags, list, false, true, -1);
    text += DumpTokens(sources, file, interner, list);
  }
  return text;
}

}  // namespace vexa
