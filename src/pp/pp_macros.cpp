// The macro table and the directives that fill and empty it.
#include "src/pp/pp_internal.h"

namespace vexa {

// A slot number is the record's index plus one, so that 0, which IntArrayGet also answers for an
// id past the end, can mean "no record". The first macro gets slot 1 and lives in macros[0].
// Undefining only clears `defined`, so a slot number stays good once given out.
Macro& MacroSlotFor(Preprocessor& pp, int32_t nameId) {
  const int32_t slot = IntArrayGet(pp.macroSlot, nameId);
  if (slot != 0) return pp.macros[static_cast<size_t>(slot - 1)];
  Macro m;
  m.name = nameId;
  pp.macros.push_back(std::move(m));
  IntArraySet(pp.macroSlot, nameId, static_cast<int32_t>(pp.macros.size()));
  return pp.macros.back();
}

int32_t MacroSlotOf(const Preprocessor& pp, int32_t nameId) { return IntArrayGet(pp.macroSlot, nameId); }

// Offset 0 stands for a token with no place in the source, so it never becomes the low end:
// offsets 0, 40 and 12 give 12 and 40. The plan is dropped because its entries are indexed by body
// position and name parameters by index.
void MeasureMacroBody(Macro& macro) {
  uint32_t lo = 0, hi = 0;
  for (const Token& t : macro.body) {
    if (t.offset != 0 && (lo == 0 || t.offset < lo)) lo = t.offset;
    if (t.offset > hi) hi = t.offset;
  }
  macro.bodyLow = lo;
  macro.bodyHigh = lo != 0 ? hi : 0;
  macro.bodyPlan.clear();
}

// Uses the current procDepth as the limit, so it has to be lowered before the call: at depth 0
// every macro defined at depth 1 or more goes. The slots in `localMacros` are plain indexes, not
// the one-based numbers of `macroSlot`. Entries stay listed, so a macro defined locally again
// later is still found.
void UndefineLocalMacros(Preprocessor& pp) {
  for (int32_t slot : pp.localMacros) {
    Macro& m = pp.macros[static_cast<size_t>(slot)];
    if (m.defined && m.depth > pp.procDepth) m.defined = 0;
  }
}

namespace {

// Returns the end of a diagnostic, or an empty string when nothing stands against defining the
// name. Names are compared by their lower-case form.
std::string DeclaredNameReason(Preprocessor& pp, int32_t id) {
  if (pp.config->moduleFiles != nullptr) return "";
  const int32_t lower = InternedLowerId(*pp.interner, id);
  if (IntArrayGet(pp.fileLevelNames, lower) == 1) return "already declared";
  if (lower >= 0 && static_cast<size_t>(lower) < pp.nameNamespaces.size()) {
    const std::string& list = pp.nameNamespaces[static_cast<size_t>(lower)];
    // The namespace list starts and ends with a bar: in "|A|B|" the search from 1 yields "A", the
    // one from 3 yields "B", and position 5 ends the loop.
    size_t p = 1;
    while (list.size() > 1 && p < list.size()) {
      const size_t bar = list.find('|', p);
      if (bar == std::string::npos) break;
      const std::string path = list.substr(p, bar - p);
      if (pp.fileUsings.count(path))
        return "already declared, in namespace '" + path + "' that a 'using' imports";
      p = bar + 1;
    }
  }
  const std::string& predeclared = pp.config->predeclaredNames;
  // The bars around the name keep it from matching a part of a longer one.
  if (!predeclared.empty() &&
      predeclared.find("|" + ToLower(InternedView(*pp.interner, id)) + "|") != std::string::npos)
    return "a predeclared procedure";
  return "";
}

// Literals hold an index into the payload table, so two equal ones may have different numbers and
// are compared by content. Spacing is not compared: `1+2` and `1 + 2` are the same body.
bool SameObjectBody(Preprocessor& pp, const std::vector<Token>& a, const std::vector<Token>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind) return false;
    if (a[i].kind == TK_INT || a[i].kind == TK_FLOAT || a[i].kind == TK_STRING) {
      if (!PpPayloadsEqual(pp, a[i].payload, b[i].payload)) return false;
    } else if (a[i].payload != b[i].payload) {
      return false;
    }
  }
  return true;
}

}  // namespace

void DefineMacro(Preprocessor& pp, int32_t offset, bool multiLine) {
  const char* word = multiLine ? "macro" : "define";
  const Token* t = ReadLineToken(pp);
  if (t == nullptr) {
    ReportPpDiag(pp, kVXA0316, offset, word);
    return;
  }
  const Token nameTok = *t;
  int32_t id = 0;
  std::string reason;
  if (nameTok.kind == TK_IDENT) {
    id = nameTok.payload;
    reason = DeclaredNameReason(pp, id);
  } else if (IsKeywordKind(nameTok.kind)) {
    id = InternName(*pp.interner, ToLower(TokenKindSpelling(nameTok.kind)));
    // A keyword is accepted without complaint once UndefMacro has entered it in `keywordAsName`.
    if (!pp.out->langError && IntArrayGet(pp.keywordAsName, nameTok.kind) == 0) reason = "a reserved word";
  } else {
    ReportPpDiag(pp, kVXA0316, static_cast<int32_t>(nameTok.offset), word);
    SkipToLineEnd(pp);
    return;
  }
  if (id <= 0) {
    SkipToLineEnd(pp);
    return;
  }
  // Only a report: the macro is defined all the same.
  if (!reason.empty())
    ReportPpDiag(pp, kVXA0371, static_cast<int32_t>(nameTok.offset), InternedView(*pp.interner, id), reason);
  Advance(pp);
  bool parenless = false;
  if (const Token* q = ReadLineToken(pp); q && q->kind == TK_QUESTION) {
    Advance(pp);
    parenless = true;
  }
  Macro& m = MacroSlotFor(pp, id);
  const int32_t slot = MacroSlotOf(pp, id) - 1;
  const bool wasDefined = m.defined;
  const bool wasFunction = m.functionLike;
  const uint8_t oldKind = m.kind;
  // What the redefinition check below needs is copied now, because the record is overwritten in
  // place. NoteMacroChange must also run before the first field changes, since it stores the old
  // record for the undo.
  std::vector<Token> oldBody;
  if (wasDefined) oldBody = m.body;
  NoteMacroChange(pp, m);
  m.defined = 1;
  m.functionLike = 0;
  m.variadic = 0;
  m.parenless = parenless ? 1 : 0;
  m.depth = pp.procDepth;
  // The mark keeps a slot from entering `localMacros` twice when a procedure redefines its macro.
  if (m.depth > 0 && IntArrayGet(pp.localMacroMarks, slot) == 0) {
    IntArraySet(pp.localMacroMarks, slot, 1);
    pp.localMacros.push_back(slot);
  }
  m.kind = kMacroUser;
  m.offset = static_cast<uint32_t>(offset);
  m.params.clear();
  m.body.clear();
  MeasureMacroBody(m);
  // For `#define`, a space before the parenthesis makes it part of the body: `F(x)` takes a
  // parameter, `F (x)` does not. A `#macro` header accepts both.
  if (const Token* open = ReadLineToken(pp);
      open && open->kind == TK_LPAREN && (multiLine || !(open->flags & TF_SPACE_BEFORE))) {
    m.functionLike = 1;
    Advance(pp);
    while (const Token* p = ReadLineToken(pp)) {
      const Token param = *p;
      if (param.kind == TK_RPAREN) {
        Advance(pp);
        break;
      }
      if (param.kind == TK_ELLIPSIS) m.variadic = 1;
      else if (const int32_t pid = PpTokenNameId(pp, param); pid != 0) m.params.push_back(pid);
      Advance(pp);
      if (const Token* c = ReadLineToken(pp); c && c->kind == TK_COMMA) Advance(pp);
    }
  }
  if (!multiLine) {
    CollectLineTokens(pp, m.body, true);
    MeasureMacroBody(m);
    // Only an object-like macro repeated with the same body passes silently; a function-like one
    // is reported even when nothing changed.
    if (wasDefined && oldKind != kMacroReservedName) {
      const bool identical = !wasFunction && !m.functionLike && SameObjectBody(pp, oldBody, m.body);
      if (!identical) ReportPpDiag(pp, kVXA0305, offset, InternedView(*pp.interner, id));
    }
    return;
  }
  while (const Token* h = ReadLineToken(pp)) {
    if (h->flags & TF_CONTINUED) break;
    Advance(pp);
  }
  // Counts inner `#macro` lines, whose text belongs to this body. After one inner `macro` the
  // count is 1, its `endmacro` brings it back to 0 and is kept as text, and the next `endmacro`
  // closes the definition.
  int nesting = 0;
  std::vector<Token> body;
  for (;;) {
    const Token* raw = ReadRawToken(pp);
    if (raw == nullptr) {
      ReportPpDiag(pp, kVXA0311, offset);
      break;
    }
    const Token tok = *raw;
    if (tok.kind == TK_EOF && pp.sources.size() == 1) {
      ReportPpDiag(pp, kVXA0311, offset);
      break;
    }
    if (tok.kind == TK_HASH && (tok.flags & TF_LINE_START)) {
      TokenSource& src = pp.sources.back();
      const int32_t hashPos = src.pos;
      Advance(pp);
      const std::string w = DirectiveWord(pp);
      if (w == "endmacro" && nesting == 0) {
        SkipToLineEnd(pp);
        break;
      }
      if (w == "macro") ++nesting;
      else if (w == "endmacro") --nesting;
      if (!pp.sources.empty()) pp.sources.back().pos = hashPos;
    }
    body.push_back(tok);
    Advance(pp);
  }
  // Line ends before the first real token are dropped; those inside and at the end of the body
  // stay.
  size_t lead = 0;
  while (lead < body.size() && body[lead].kind == TK_EOL) ++lead;
  Macro& mm = pp.macros[static_cast<size_t>(slot)];
  mm.body.assign(body.begin() + static_cast<std::ptrdiff_t>(lead), body.end());
  MeasureMacroBody(mm);
}

void UndefMacro(Preprocessor& pp, int32_t offset) {
  const Token* t = ReadLineToken(pp);
  if (t == nullptr) {
    ReportPpDiag(pp, kVXA0316, offset, "undef");
    return;
  }
  const Token tok = *t;
  if (tok.kind == TK_IDENT) {
    if (tok.payload != 0) {
      if (Macro* m = MacroAt(pp, tok.payload)) {
        NoteMacroChange(pp, *m);
        m->defined = 0;
      }
    }
    PpForgetFileLevelName(pp, tok.payload);
  } else if (IsKeywordKind(tok.kind)) {
    // Releases the keyword as an ordinary name by storing its name id under its token kind, which
    // is what DefineMacro and EmitToken look up.
    IntArraySet(pp.keywordAsName, tok.kind, InternName(*pp.interner, ToLower(TokenKindSpelling(tok.kind))));
  }
  SkipToLineEnd(pp);
}

}  // namespace vexa
