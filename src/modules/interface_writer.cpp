/*
 * Turns a compiled module's token stream back into source text that an importer can compile: a
 * namespace block of declarations, headed by the uses, joins, private-name, include and macro
 * lines that go with it. ModuleInterfaceText drives one Writer through steps whose order matters:
 * file marks, exported procedures, the statement table, the names used in generic bodies, then the
 * respelling of names. The walk over the statements reads those tables and appends to `out`. It
 * also records the tokens it wrote, and the uses and include lines are chosen from that record, so
 * the block is produced before the text that precedes it.
 */
#include "src/modules/interface_writer.h"

#include <set>
#include <unordered_map>

#include "src/base/interner.h"
#include "src/base/paths.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/lexer/tokens.h"
#include "src/run/module_table.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"
#include "symbols/linkage/mangle.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// With these bounds the walks over parent scopes and same-name chains end even if the links form a
// cycle. Reaching a bound counts as not found: QualifierOf and ScopeInside answer false, and the
// two overload searches find no match.
constexpr int32_t kQualifierLevels = 63;
constexpr int32_t kInsideSteps = 65535;
constexpr int32_t kOverloadSteps = 999;
constexpr int32_t kJoinSteps = 99999;
// WriteInterfaceDecls passes over a statement whose first token carries this flag.
constexpr uint16_t kAutoPropertyToken = 0x8000;

// State for writing one interface. The output, the line position and the emitted marks accumulate,
// so a Writer serves for one text. `in` and `toks` are references into the caller's data, which
// has to outlive the Writer.
struct Writer {
  const InterfaceInputs& in;
  const std::vector<Token>& toks;
  MangleContext mangle;
  // Indexed by the first token of a statement: the token index just past the statement, and its
  // declaration node. 0 in both means that no declaration was recorded as starting at that token.
  std::vector<int32_t> stmtEnd, stmtNode;
  std::vector<uint8_t> exportedProc;  // per node
  // Names (lower case) the bodies of the written generic procedures use.
  std::set<std::string> genericBodyNames;
  // Private procedures declared for those bodies (their nodes).
  std::vector<int32_t> privateProcsDeclared;
  // Per token: a path to put before the token with a dot, and a text to write in its place. The
  // replacement wins when both are set, and neither applies to a token that follows a dot.
  std::vector<std::string> qualifier, replacement;
  // Tokens of a written qualifier that a respelled head stands in for.
  std::vector<uint8_t> dropped;
  // Per token: 1 once EmitToken has handled it, even when it was dropped and wrote no text.
  // ModuleInterfaceText reads this afterwards to find which modules and headers the block depends
  // on.
  std::vector<uint8_t> emitted;
  std::vector<uint8_t> moduleFile, foreignFile;  // per file id
  // Several tokens can share one source offset. offsetFirst gives the first token at an offset,
  // and offsetNext links it to the next one there, -1 at the end: tokens 4 and 9 at offset 120
  // give offsetFirst[120] = 4 and offsetNext[4] = 9. Respelling follows the chain so that all of
  // them change together.
  std::unordered_map<uint32_t, int32_t> offsetFirst;
  std::vector<int32_t> offsetNext;
  std::string out;
  // The source position that the next output line counts as if no #line is written before it. File
  // 0 means that no directive has been written yet.
  int32_t lastFile = 0, lastLine = 0;
  bool atLineStart = true;
  // The token written last, or -1 after a line end or a word of the writer's own. With -1
  // EmitToken has no neighbour to compare positions with and puts a space if it is inside a line.
  int32_t prev = -1;

  explicit Writer(const InterfaceInputs& i) : in(i), toks(i.pp->tokens) {
    mangle.tree = in.tree;
    mangle.symbols = in.symbols;
    mangle.types = in.types;
    mangle.names = in.names;
    mangle.info = in.info;
  }

  int32_t Count() const { return static_cast<int32_t>(toks.size()); }
  // Answers TK_EOF for an index outside the stream, so callers can look at i - 1 or k + 2 without
  // a range check.
  uint16_t KindAt(int32_t i) const {
    return i >= 0 && i < Count() ? toks[static_cast<size_t>(i)].kind : static_cast<uint16_t>(TK_EOF);
  }

  int32_t FileOf(uint32_t offset) const {
    int32_t file = 0;
    LocalOffset(*in.sources, static_cast<int32_t>(offset), file);
    return file;
  }
  // False for file 0 and for ids past the table. The table is empty until MarkFiles has run, so
  // before that the answer is false for every file.
  bool IsModuleFile(int32_t file) const {
    return file > 0 && static_cast<size_t>(file) < moduleFile.size() && moduleFile[static_cast<size_t>(file)];
  }

  std::string SourceText(int32_t i) const {
    return TokenSourceText(*in.sources, *in.names, *in.payloads, toks[static_cast<size_t>(i)]);
  }

  // Advances lastLine together with the output, which lets consecutive source lines follow each
  // other without a #line between them.
  void Newline() {
    out += '\n';
    atLineStart = true;
    ++lastLine;
    prev = -1;
  }

  void LineDirective(int32_t i) {
    if (!atLineStart) return;
    const Token& t = toks[static_cast<size_t>(i)];
    const SourceLocation loc = ResolveLocation(*in.sources, static_cast<int32_t>(t.offset));
    if (!IsModuleFile(loc.file)) return;
    if (loc.file == lastFile && loc.line == lastLine) return;
    out += "#line " + std::to_string(loc.line - 1) + " \"" + SourceFilePath(*in.sources, loc.file) + "\"\n";
    lastFile = loc.file;
    lastLine = loc.line;
  }

  // Tries the replacement, then the qualifier, then an alias at the head of a dotted path, and
  // falls back to the source text. A token after a dot keeps its source text, because the head of
  // the path already decides where it is looked up.
  std::string Spelling(int32_t i) const {
    const bool prevIsDot = KindAt(i - 1) == TK_DOT;
    const size_t k = static_cast<size_t>(i);
    if (!replacement[k].empty() && !prevIsDot) return replacement[k];
    if (!qualifier[k].empty() && !prevIsDot) return qualifier[k] + "." + SourceText(i);
    // An alias counts only as the head of a path: in `m.Open` the `m` becomes the alias target,
    // while a lone `m`, or the `m` in `x.m.y`, stays as written.
    if (!in.aliasNames.empty() && KindAt(i) == TK_IDENT && KindAt(i + 1) == TK_DOT && !prevIsDot) {
      const std::string lower = AsciiLower(SourceText(i));
      for (size_t a = 0; a < in.aliasNames.size(); ++a)
        if (in.aliasNames[a] == lower && a < in.aliasTargets.size()) return in.aliasTargets[a];
    }
    return SourceText(i);
  }

  // Reproduces the spacing of the source as far as it can be known, and keeps `prev` and `emitted`
  // up to date for the next token and for the later search for dependencies.
  void EmitToken(int32_t i) {
    const Token& t = toks[static_cast<size_t>(i)];
    if (atLineStart) {
      LineDirective(i);
      atLineStart = false;
    } else {
      bool space = prev < 0;
      if (!space) {
        const Token& p = toks[static_cast<size_t>(prev)];
        // Positions say nothing reliable about neighbours when one of them was expanded or
        // re-lexed, so such tokens get a space, which keeps two words from running together.
        space = (p.flags & (TF_EXPANDED | TF_RELEXED)) || (t.flags & (TF_SPACE_BEFORE | TF_EXPANDED | TF_RELEXED));
        if (!space) {
          int32_t fa = 0, fb = 0;
          const int32_t la = LocalOffset(*in.sources, static_cast<int32_t>(p.offset), fa);
          const int32_t lb = LocalOffset(*in.sources, static_cast<int32_t>(t.offset), fb);
          // Tokens that touch in the source stay together: one at offset 10 with length 3 is
          // followed without a space by one at 13, but with a space by one at 14. The files are
          // compared as well, since local offsets of two files are unrelated.
          space = fa != fb || lb != la + p.length;
        }
      }
      if (space) out += ' ';
    }
    // A statement separator arrives as a TK_EOL with TF_COLON and has to be written as a colon to
    // keep its statements on one line. A dropped token writes nothing here but still becomes
    // `prev`.
    if (!dropped[static_cast<size_t>(i)]) out += t.kind == TK_EOL && (t.flags & TF_COLON) ? std::string(":") : Spelling(i);
    emitted[static_cast<size_t>(i)] = 1;
    prev = i;
  }

  // A word of the writer's own ("declare", "extern").
  void EmitWord(int32_t at, const std::string& word) {
    if (atLineStart) {
      LineDirective(at);
      atLineStart = false;
    } else {
      out += ' ';
    }
    out += word;
    // The word has no source position, so the token after it must get its space unconditionally.
    prev = -1;
  }

  // Copies the tokens from first up to, not including, end, with their respelling. Trailing line
  // ends are cut off first, so the text closes with a single newline however many the range
  // carried; a range of nothing but line ends writes nothing when the output is at a line start.
  void EmitTokenRange(int32_t first, int32_t end) {
    while (end > first && KindAt(end - 1) == TK_EOL) --end;
    for (int32_t i = first; i < end; ++i) {
      const Token& t = toks[static_cast<size_t>(i)];
      if (t.kind == TK_EOL && !(t.flags & TF_COLON)) Newline();
      else EmitToken(i);
    }
    if (!atLineStart) Newline();
  }

  // The index of the line end after `i` (a statement separator ends a line too).
  int32_t LineEnd(int32_t i) const {
    while (i < Count() && KindAt(i) != TK_EOL && KindAt(i) != TK_EOF) ++i;
    return i;
  }

  // The node's own scope is the one it declares, not the one it is declared in.
  bool IsDeclaredInScope(int32_t node, int32_t scope) const {
    int32_t s = NodeScope(*in.info, node);
    if (const Scope* sc = ScopeAt(*in.symbols, s)) {
      const Symbol* owner = SymbolAt(*in.symbols, sc->owner);
      const int32_t name = static_cast<int32_t>(DeclOfNode(*in.tree, node).name);
      // A scope owned by a symbol of the node's own name is the one the node opens, so the
      // comparison moves to its parent: for a type Point whose recorded scope belongs to Point,
      // the scope around the type is compared.
      if (owner && name != 0 && owner->name == InternedLowerId(*in.names, name)) s = sc->parent;
    }
    // Scope 0 means that nothing is known about the place, and it is accepted, so a declaration
    // without a recorded scope is still written.
    return s == scope || s == 0;
  }

  // Looks for either keyword in the range from `from` to `end`, ignoring anything inside
  // parentheses. Callers use it to spot CONSTRUCTOR or DESTRUCTOR on a procedure header, where a
  // match inside the parameter list would mean something else.
  bool HasWordOutsideParens(int32_t from, int32_t end, uint16_t a, uint16_t b) const {
    int32_t depth = 0;
    for (int32_t i = from; i < end; ++i) {
      const uint16_t k = KindAt(i);
      if (k == TK_LPAREN) ++depth;
      else if (k == TK_RPAREN) --depth;
      else if (depth == 0 && (k == a || k == b)) return true;
    }
    return false;
  }

  // `k` is the procedure keyword. The first parenthesis after it decides: `sub Swap(of T)(a as T)`
  // is generic, `sub Swap(a as T)` is not. An AS met earlier ends the search, so a parenthesis in
  // the result type is not mistaken for type parameters. `of` is compared as text because it
  // arrives as an identifier.
  bool IsGenericHeader(int32_t k, int32_t end) const {
    for (int32_t i = k + 1; i < end; ++i) {
      if (KindAt(i) == KW_AS) return false;
      if (KindAt(i) == TK_LPAREN)
        return KindAt(i + 1) == TK_IDENT && AsciiLower(SourceText(i + 1)) == "of";
    }
    return false;
  }

  // Turns a definition's header into a DECLARE: `public sub Run(n as long) export` gives `public
  // declare sub Run(n as long)`. `k` is the procedure keyword and equals `first` when no
  // visibility word is written.
  void EmitDeclareLine(int32_t first, int32_t k, int32_t end) {
    LineDirective(first);
    if (KindAt(first) == KW_PUBLIC || KindAt(first) == KW_PRIVATE) EmitToken(first);
    EmitWord(first, "declare");
    EmitToken(k);
    int32_t depth = 0;
    for (int32_t i = k + 1; i < end; ++i) {
      const uint16_t kind = KindAt(i);
      if (kind == TK_LPAREN) ++depth;
      else if (kind == TK_RPAREN) --depth;
      // Dropped at depth 0 only; the same words inside the parameter list are copied.
      if (depth == 0 && (kind == KW_EXPORT || kind == KW_STATIC)) continue;
      EmitToken(i);
    }
    Newline();
  }

  // Rewrites a shared variable statement as an EXTERN one, without initialisers and with the
  // linkage name added: if that name is L, `dim shared n as long = 5` gives `extern n alias "L" as
  // long`. `k` is the DIM, REDIM or STATIC token.
  void EmitExternLine(int32_t first, int32_t k, int32_t end, int32_t node, int32_t scope) {
    // The offsets of the names this statement declares. They tell a variable's name from other
    // identifiers in the line, such as a type name or a constant in the bounds, which must not get
    // an alias.
    std::set<uint32_t> declared;
    const DeclRecord d = DeclOfNode(*in.tree, node);
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t item = ItemAt(*in.tree, d.start + i);
      if (NodeKindAt(*in.tree, item) == N_VAR_ITEM) declared.insert(NodeOffsetAt(*in.tree, item));
    }
    while (end > first && KindAt(end - 1) == TK_EOL) --end;
    const bool redim = KindAt(k) == KW_REDIM;
    LineDirective(first);
    if (KindAt(first) == KW_PUBLIC || KindAt(first) == KW_PRIVATE) EmitToken(first);
    EmitWord(first, "extern");
    int32_t i = k + 1;
    if (KindAt(i) == KW_SHARED) ++i;
    int32_t depth = 0;
    bool skipping = false;
    for (; i < end; ++i) {
      const uint16_t kind = KindAt(i);
      if (kind == TK_LPAREN || kind == TK_LBRACE) ++depth;
      else if (kind == TK_RPAREN || kind == TK_RBRACE) --depth;
      // A comma outside parentheses and braces starts the next variable and ends the skipping of
      // an initialiser. The commas in `= {1, 2}` are at depth 1 and are skipped with the rest.
      if (depth == 0 && kind == TK_COMMA) {
        skipping = false;
        EmitToken(i);
        continue;
      }
      if (depth == 0 && (kind == TK_EQ || kind == TK_FATARROW)) skipping = true;
      if (skipping) continue;
      EmitToken(i);
      if (kind != TK_IDENT || !declared.count(toks[static_cast<size_t>(i)].offset)) continue;
      const int32_t name = InternedLowerId(*in.names, toks[static_cast<size_t>(i)].payload);
      if (KindAt(i + 1) == TK_LPAREN) {
        // Bounds directly after the name are handled here so that the alias can follow them. The
        // scan finds the matching parenthesis and counts the commas at its own level, which is the
        // number of dimensions less one: `a(f(1, 2), 3)` has one such comma.
        int32_t close = i + 1, level = 0, commas = 0;
        for (; close < end; ++close) {
          const uint16_t c = KindAt(close);
          if (c == TK_LPAREN) ++level;
          else if (c == TK_RPAREN && --level == 0) break;
          else if (c == TK_COMMA && level == 1) ++commas;
        }
        // The bounds of a REDIM are set at run time, so only the number of dimensions is stated:
        // `redim shared a(1 to n, 1 to m)` becomes `a(any, any)`.
        if (redim) {
          out += "(any";
          for (int32_t c = 0; c < commas; ++c) out += ", any";
          out += ")";
          // The generated text stands in for the source up to the closing parenthesis, so the next
          // token's spacing is judged from there.
          prev = close < end ? close : -1;
        } else {
          for (int32_t b = i + 1; b <= close && b < end; ++b) EmitToken(b);
        }
        // Both parentheses have been dealt with, so the outer loop resumes after them and its
        // depth stays balanced.
        i = close;
      }
      int32_t var = 0;
      // The name may first resolve to a symbol of another kind, so a few twins are tried until a
      // variable turns up. Without a variable, or with an empty linkage name, the line gets no
      // alias.
      for (int32_t s = LookupInScope(*in.symbols, scope, name), steps = 0; s != 0 && steps < 4; ++steps) {
        const Symbol* sym = SymbolAt(*in.symbols, s);
        if (!sym) break;
        if (sym->kind == kDeclVar) {
          var = s;
          break;
        }
        s = sym->twin;
      }
      const std::string link = var ? MangleModuleVarName(mangle, var) : std::string();
      if (!link.empty()) out += " alias \"" + link + "\"";
    }
    Newline();
  }

  // Writes an EXTERN or NAMESPACE block by calling back into WriteInterfaceDecls for its contents,
  // so blocks nest to any depth. Returns the token index at which the caller's walk goes on,
  // behind the block.
  int32_t EmitBlockDecl(int32_t first, int32_t scope, uint16_t blockKind) {
    const int32_t headerEnd = LineEnd(first);
    int32_t inner = scope;
    if (blockKind == KW_NAMESPACE) {
      // Follows the header one name at a time, so `namespace a.b` ends with `inner` as the member
      // scope of b. The statements inside are then checked against that scope, not the outer one.
      for (int32_t i = first + 1; i < headerEnd; ++i) {
        if (KindAt(i) != TK_IDENT) continue;
        int32_t s = LookupInScope(*in.symbols, inner, InternedLowerId(*in.names, toks[static_cast<size_t>(i)].payload));
        const Symbol* sym = SymbolAt(*in.symbols, s);
        if (sym && sym->kind != kDeclNamespace) sym = SymbolAt(*in.symbols, sym->twin);
        if (!sym || sym->kind != kDeclNamespace || sym->memberScope == 0) {
          inner = 0;
          break;
        }
        inner = sym->memberScope;
      }
    }
    // Without a member scope for the namespace the block is not written. The walk resumes at its
    // recorded end, or after its header line if no span was recorded.
    if (inner == 0) {
      const int32_t c = stmtEnd[static_cast<size_t>(first)];
      return c > first ? c : headerEnd;
    }
    EmitTokenRange(first, headerEnd);
    int32_t pos = headerEnd;
    WriteInterfaceDecls(pos, inner, blockKind);
    // The inner walk steps over the source's END line without writing it, so the closing line is
    // made here.
    out += "end " + AsciiLower(std::string(TokenKindSpelling(blockKind)));
    Newline();
    return pos;
  }

  // The public declarations may lay out what the module keeps private: a
  // field of a private type, bounds from a private constant. The importer
  // needs those declarations to read them; written with PRIVATE, they stay
  // out of its reach.
  void WritePrivateLayoutDecl(int32_t first, int32_t end, int32_t scope) {
    // `first` is the PRIVATE token, so the keyword that decides stands right after it.
    switch (KindAt(first + 1)) {
      case KW_CONST: case KW_ENUM: case KW_TYPE: case KW_UNION: case KW_CLASS: {
        const int32_t n = stmtNode[static_cast<size_t>(first)];
        if (n && IsDeclaredInScope(n, scope)) EmitTokenRange(first, end);
        break;
      }
      case KW_SUB: case KW_FUNCTION: {
        // An importer that instantiates a generic body calling it needs its
        // declaration; PRIVATE keeps it out of the importer's own reach.
        const int32_t k = first + 1;
        const int32_t headerEnd = LineEnd(k);
        const int32_t n = stmtNode[static_cast<size_t>(first)];
        // What remains is a plain named procedure that a copied generic body mentions. Members
        // such as `Box.Get`, generic procedures and module constructors or destructors are left
        // out here; a private generic that is reached has already been sent to the deferred list
        // by the walk.
        if (KindAt(k + 1) != TK_IDENT || KindAt(k + 2) == TK_DOT || IsGenericHeader(k, headerEnd) ||
            HasWordOutsideParens(k + 1, headerEnd, KW_CONSTRUCTOR, KW_DESTRUCTOR) ||
            !genericBodyNames.count(AsciiLower(SourceText(k + 1))))
          break;
        // A private DECLARE that states it is not written, so the definition
        // gives the line even then.
        if (n <= 0 || NodeKindAt(*in.tree, n) != N_PROC || DeclOfNode(*in.tree, n).b == 0 ||
            !IsDeclaredInScope(n, scope))
          break;
        EmitDeclareLine(first, k, headerEnd);
        privateProcsDeclared.push_back(n);
        break;
      }
      case KW_DIM: case KW_REDIM: case KW_STATIC: {
        // Shared variables keep their linkage names; those a generic body
        // uses are declared for it like the procedures above.
        const int32_t n = stmtNode[static_cast<size_t>(first)];
        if (KindAt(first + 2) != KW_SHARED || !n || NodeKindAt(*in.tree, n) != N_VAR || !IsDeclaredInScope(n, scope))
          break;
        const DeclRecord d = DeclOfNode(*in.tree, n);
        // One matching name is enough, and the whole statement is then written: if a body uses
        // `b`, `private dim shared a as long, b as long` declares both.
        bool named = false;
        for (int32_t i = 0; i < d.count && !named; ++i) {
          const int32_t item = ItemAt(*in.tree, d.start + i);
          const int32_t name = static_cast<int32_t>(DeclOfNode(*in.tree, item).name);
          named = NodeKindAt(*in.tree, item) == N_VAR_ITEM && name != 0 &&
                  genericBodyNames.count(AsciiLower(InternedText(*in.names, name)));
        }
        if (named) EmitExternLine(first, first + 1, end, n, scope);
        break;
      }
      default:
        break;
    }
  }

  // A generic procedure, or a member of a generic type, written outside a
  // type: the interface carries its whole text.
  bool IsGenericStatement(int32_t first) const {
    // Up to two words may stand before the procedure keyword, a visibility word and CONST: in
    // `private const function F(of T)` the keyword is at first + 2.
    const int32_t k = first + (KindAt(first) == KW_PUBLIC || KindAt(first) == KW_PRIVATE ? 1 : 0);
    const int32_t g = k + (KindAt(k) == KW_CONST ? 1 : 0);
    const uint16_t gk = KindAt(g);
    return (gk == KW_SUB || gk == KW_FUNCTION || gk == KW_OPERATOR || gk == KW_PROPERTY || gk == KW_CONSTRUCTOR ||
            gk == KW_DESTRUCTOR) &&
           IsGenericHeader(g, LineEnd(k));
  }

  // A private generic procedure (not a member) that a generic body the
  // interface carries calls: the importer instantiates it too, so its
  // whole text goes there as well, under PRIVATE.
  bool IsReachedPrivateGeneric(int32_t first) const {
    // The answer depends on genericBodyNames and can change from false to true while
    // CollectGenericBodyNames is still adding to it. The walk may ask only once that has finished.
    if (KindAt(first) != KW_PRIVATE || !IsGenericStatement(first)) return false;
    const int32_t g = first + 1 + (KindAt(first + 1) == KW_CONST ? 1 : 0);
    return (KindAt(g) == KW_SUB || KindAt(g) == KW_FUNCTION) && KindAt(g + 1) == TK_IDENT &&
           KindAt(g + 2) != TK_DOT && genericBodyNames.count(AsciiLower(SourceText(g + 1)));
  }

  // The identifiers the generic procedures the walk copies whole may use,
  // a qualified one's last name among them (`Inner.Helper`, a procedure of
  // a namespace of the module). A private generic those bodies call is
  // copied whole too, so what its body uses is added until nothing is.
  void CollectGenericBodyNames() {
    // Repeats until a pass takes nothing new, because a private generic can stand before the body
    // that calls it. If B comes first and public generic A calls B, pass one rejects B and takes
    // A, pass two takes B, pass three finds nothing. `taken` lets a statement count once, which
    // guarantees an end.
    std::vector<uint8_t> taken(static_cast<size_t>(Count()) + 1, 0);
    for (bool grew = true; grew;) {
      grew = false;
      for (int32_t first = 0; first < Count(); ++first) {
        const int32_t c = stmtEnd[static_cast<size_t>(first)];
        if (c <= first || taken[static_cast<size_t>(first)] ||
            !IsModuleFile(FileOf(toks[static_cast<size_t>(first)].offset)))
          continue;
        if (KindAt(first) == KW_PRIVATE ? !IsReachedPrivateGeneric(first) : !IsGenericStatement(first)) continue;
        taken[static_cast<size_t>(first)] = 1;
        grew = true;
        // Every identifier of the statement goes in, locals and parameters included, so the set
        // can hold more than what is called. A surplus name costs at most a private declaration
        // that no body needed.
        for (int32_t i = first; i < c && i < Count(); ++i)
          if (KindAt(i) == TK_IDENT) genericBodyNames.insert(AsciiLower(SourceText(i)));
      }
    }
  }

  // Walks the statements from `pos` and writes the part of each that an importer needs. With
  // blockKind 0 it runs to the end of the stream; otherwise it stops after the matching END line
  // and leaves `pos` behind it. `scope` is where the declarations must belong to be written.
  void WriteInterfaceDecls(int32_t& pos, int32_t scope, uint16_t blockKind) {
    // Generic texts are held back and written at the end of their block, in source order, so that
    // the other declarations of the block, the private ones made for their bodies included, come
    // before them.
    std::vector<std::pair<int32_t, int32_t>> deferred;
    while (pos < Count()) {
      const Token& t = toks[static_cast<size_t>(pos)];
      if (t.kind == TK_EOL) {
        ++pos;
        continue;
      }
      if (t.kind == TK_EOF) break;
      if (blockKind != 0 && t.kind == KW_END && KindAt(pos + 1) == blockKind) {
        pos = LineEnd(pos);
        if (pos < Count()) ++pos;
        break;
      }
      const int32_t first = pos;
      const int32_t recorded = stmtEnd[static_cast<size_t>(first)];
      // Without a recorded span the statement is taken to end with its line. Since the token at
      // `first` is no line end, `c` lies beyond it in both cases and the walk moves forward even
      // when nothing is written; the block cases replace `pos` with their own end.
      const int32_t c = recorded > first ? recorded : LineEnd(first);
      pos = c;
      // Statements from included headers and imported interfaces are not copied.
      // ModuleInterfaceText refers to their files by include and uses lines where the written text
      // needs them.
      if ((t.flags & kAutoPropertyToken) || !IsModuleFile(FileOf(t.offset))) continue;
      if (t.kind == KW_PRIVATE) {
        if (IsReachedPrivateGeneric(first)) deferred.emplace_back(first, c);
        else WritePrivateLayoutDecl(first, c, scope);
        continue;
      }
      int32_t k = first + (t.kind == KW_PUBLIC ? 1 : 0);
      const int32_t headerEnd = LineEnd(k);
      if (IsGenericStatement(first)) {
        deferred.emplace_back(first, c);
        continue;
      }
      const int32_t n = stmtNode[static_cast<size_t>(first)];
      switch (KindAt(k)) {
        case KW_CONST: case KW_ENUM: case KW_TYPE: case KW_UNION: case KW_CLASS:
          if (n && IsDeclaredInScope(n, scope)) EmitTokenRange(first, c);
          break;
        // Some declarations open with a word that the lexer gives as a plain identifier, so the
        // recorded node's kind has to tell them from an ordinary statement.
        case TK_IDENT:
          if (n && (NodeKindAt(*in.tree, n) == N_INTERFACE ||
                    (NodeKindAt(*in.tree, n) == N_TYPE && (NodeFlagsAt(*in.tree, n) & NF_SHARED))) &&
              IsDeclaredInScope(n, scope))
            EmitTokenRange(first, c);
          break;
        case KW_DECLARE:
          EmitTokenRange(first, c);
          break;
        case KW_SUB: case KW_FUNCTION: case KW_OPERATOR:
          // A member definition such as `sub Box.Clear` gets no line of its own, because the
          // type's copied text carries its declaration.
          if (KindAt(k + 2) == TK_DOT || HasWordOutsideParens(k + 1, headerEnd, KW_CONSTRUCTOR, KW_DESTRUCTOR))
            break;
          // A definition whose mark was cleared is already stated by a DECLARE of the module,
          // which the KW_DECLARE case copies; writing it here too would declare it twice.
          if (n <= 0 || static_cast<size_t>(n) >= exportedProc.size() || !exportedProc[static_cast<size_t>(n)]) break;
          EmitDeclareLine(first, k, headerEnd);
          break;
        case KW_DIM: case KW_REDIM: case KW_STATIC:
          if (KindAt(k + 1) == KW_SHARED && n && NodeKindAt(*in.tree, n) == N_VAR && IsDeclaredInScope(n, scope))
            EmitExternLine(first, k, c, n, scope);
          break;
        case KW_EXTERN:
          // EXTERN followed by a string, as in `extern "C"`, opens a block whose statements are
          // filtered one by one. Any other EXTERN is a single declaration and is copied.
          if (KindAt(k + 1) == TK_STRING) pos = EmitBlockDecl(first, scope, KW_EXTERN);
          else EmitTokenRange(first, c);
          break;
        case KW_NAMESPACE:
          pos = EmitBlockDecl(first, scope, KW_NAMESPACE);
          break;
        default:
          break;
      }
    }
    for (const auto& [first, end] : deferred) EmitTokenRange(first, end);
  }

  // Step tables -------------------------------------------------------

  void MarkFiles() {
    // File ids are used directly as indexes and 0 stands for no file, hence the extra slot.
    const size_t files = static_cast<size_t>(SourceFileCount(*in.sources)) + 1;
    moduleFile.assign(files, 0);
    foreignFile.assign(files, 0);
    auto set = [&](std::vector<uint8_t>& v, int32_t f, uint8_t value) {
      if (f > 0 && static_cast<size_t>(f) < v.size()) v[static_cast<size_t>(f)] = value;
    };
    for (int32_t f : in.pp->headerFiles) set(foreignFile, f, 1);
    for (int32_t f : in.pp->interfaceFiles) set(foreignFile, f, 1);
    // The module's own files are marked last so that they win: a file also listed as a header ends
    // up as a module file and not as a foreign one.
    for (int32_t f : in.moduleFiles) {
      set(moduleFile, f, 1);
      set(foreignFile, f, 0);
    }
  }

  // Marks the node of each procedure symbol first, then clears the marks of definitions that a
  // DECLARE already covers. The result is indexed by node, as the walk asks by node.
  void MarkExportedProcs() {
    SymbolTable& st = *in.symbols;
    exportedProc.assign(static_cast<size_t>(NodeCount(*in.tree)) + 1, 0);
    auto procNodeOf = [&](const Symbol& s) {
      // A procedure symbol's payload is taken as its node only after the range and the node kind
      // have been checked; 0 stands for no usable node.
      const int32_t node = static_cast<int32_t>(s.payload);
      return node > 0 && node <= NodeCount(*in.tree) && NodeKindAt(*in.tree, node) == N_PROC ? node : 0;
    };
    for (int32_t id = 1; id <= SymbolCount(st); ++id) {
      const Symbol* s = SymbolAt(st, id);
      if (s && s->kind == kDeclProc)
        if (int32_t node = procNodeOf(*s)) exportedProc[static_cast<size_t>(node)] = 1;
    }
    // A definition whose DECLARE states the same procedure is written once,
    // by copying the DECLARE.
    for (int32_t id = 1; id <= SymbolCount(st); ++id) {
      const Symbol* s = SymbolAt(st, id);
      if (!s || s->kind != kDeclProc) continue;
      const int32_t node = procNodeOf(*s);
      // In a procedure node `b` is 0 for a mere DECLARE. Only a definition looks for a DECLARE
      // that covers it, so the DECLARE itself keeps its mark.
      if (!node || DeclOfNode(*in.tree, node).b == 0) continue;
      const std::string link = MangleProcName(mangle, node);
      int32_t o = LookupInScope(st, s->scope, s->name);
      for (int32_t steps = 0; o != 0 && steps < kOverloadSteps; ++steps) {
        const Symbol* other = SymbolAt(st, o);
        if (!other) break;
        const int32_t on = procNodeOf(*other);
        // Scope, type and linkage name all have to agree, so a DECLARE of one overload does not
        // hide the definition of another: a declared F(string) leaves a defined F(long) marked.
        if (o != id && other->kind == kDeclProc && other->scope == s->scope && other->type == s->type &&
            (other->flags & kSymModuleOwn) && on && DeclOfNode(*in.tree, on).b == 0 &&
            MangleProcName(mangle, on) == link) {
          exportedProc[static_cast<size_t>(node)] = 0;
          break;
        }
        o = other->nextSameName;
      }
    }
  }

  void BuildStatementTable() {
    stmtEnd.assign(toks.size() + 1, 0);
    stmtNode.assign(toks.size() + 1, 0);
    const std::vector<int32_t>& spans = in.tree->declSpans;
    // declSpans is a flat list of triples: node, first token, end token. An incomplete group at
    // the end is ignored.
    for (size_t i = 0; i + 2 < spans.size(); i += 3) {
      const int32_t node = spans[i], first = spans[i + 1], end = spans[i + 2];
      if (first < 0 || first >= Count()) continue;
      // Several declarations can start at the same token, and the longest one stands for the
      // statement: spans ending at 12 and 20 leave 20 and its node. On a tie the earlier entry
      // stays.
      if (end > stmtEnd[static_cast<size_t>(first)]) {
        stmtEnd[static_cast<size_t>(first)] = end;
        stmtNode[static_cast<size_t>(first)] = node;
      }
    }
    qualifier.assign(toks.size(), std::string());
    replacement.assign(toks.size(), std::string());
    dropped.assign(toks.size(), 0);
    emitted.assign(toks.size(), 0);
    offsetNext.assign(toks.size(), -1);
    std::unordered_map<uint32_t, int32_t> lastAt;
    for (int32_t i = 0; i < Count(); ++i) {
      const uint32_t off = toks[static_cast<size_t>(i)].offset;
      // emplace leaves an offset that is already present alone, so offsetFirst keeps the lowest
      // index, while lastAt holds the end of the chain to which the new token is linked.
      auto [it, fresh] = offsetFirst.emplace(off, i);
      if (!fresh) offsetNext[static_cast<size_t>(lastAt[off])] = i;
      lastAt[off] = i;
    }
  }

  // The name a re-spelled node carries, 0 when none.
  int32_t NodeName(int32_t node) const {
    const uint16_t kind = NodeKindAt(*in.tree, node);
    if (kind == N_IDENT) return static_cast<int32_t>(IdentOfNode(*in.tree, node).name);
    if (kind == N_TYPEREF) {
      const DeclRecord d = DeclOfNode(*in.tree, node);
      return d.op == TK_IDENT ? static_cast<int32_t>(d.name) : 0;
    }
    return 0;
  }

  // Prefers the symbol recorded for the node. Failing that, it looks the lower-cased name up from
  // the node's scope, or from scope 1 when none is recorded. The result may still be 0.
  int32_t NodeSymbolOrLookup(int32_t node, int32_t name) const {
    int32_t s = NodeSymbol(*in.info, node);
    if (s != 0) return s;
    int32_t scope = NodeScope(*in.info, node);
    if (scope == 0) scope = 1;
    const int32_t lower = InternedLowerId(*in.names, name);
    return NodeKindAt(*in.tree, node) == N_TYPEREF ? LookupNameAs(*in.symbols, scope, lower, true)
                                                    : LookupName(*in.symbols, scope, lower);
  }

  // Climbs the parents of `inner`. A scope counts as inside itself.
  bool ScopeInside(int32_t inner, int32_t outer) const {
    for (int32_t steps = 0; inner != 0 && steps < kInsideSteps; ++steps) {
      if (inner == outer) return true;
      const Scope* sc = ScopeAt(*in.symbols, inner);
      if (!sc) break;
      inner = sc->parent;
    }
    return false;
  }

  // Climbs outwards from the symbol's scope and collects the namespace names on the way. True with
  // an empty `q` means that the bare name will do; false means that no path can be given, for
  // instance for a local or for a member of a type that is not an enum. Respell writes the bare
  // name in both cases.
  bool QualifierOf(int32_t node, const Symbol& sym, std::string& q) const {
    SymbolTable& st = *in.symbols;
    std::string path;
    int32_t scope = sym.scope;
    const int32_t nodeScope = NodeScope(*in.info, node);
    for (int32_t level = 0; scope != 0 && level < kQualifierLevels; ++level) {
      const Scope* sc = ScopeAt(st, scope);
      if (!sc) return false;
      if (sc->kind == kScopeModule || sc->kind == kScopeGlobal) {
        q = path;
        return true;
      }
      // An enum's scope is passed through without adding the enum's name to the path, so its
      // constants are qualified by the namespaces around the enum alone.
      if (sc->kind == kScopeType) {
        const Symbol* owner = SymbolAt(st, sc->owner);
        if (!owner || owner->kind != kDeclEnum) return false;
      } else if (sc->kind == kScopeNamespace) {
        // The use already stands inside this namespace, so the names gathered below it are enough:
        // a use inside `a` of a symbol in `a.b` gets the qualifier `b`.
        if (ScopeInside(nodeScope, scope)) {
          q = path;
          return true;
        }
        const Symbol* owner = SymbolAt(st, sc->owner);
        if (!owner) return false;
        // An imported module is named by an identifier built from its module name, because an
        // importer need not have the alias this unit uses. An aliased namespace is replaced by its
        // target instead. Either one becomes the head and ends the climb: namespace `io` inside it
        // gives the head followed by `.io`.
        const int32_t index = ImportedModuleIndex(st, sc->owner);
        std::string head;
        if (index >= 0 && static_cast<size_t>(index) < st.importedModuleNames.size()) {
          head = "__vxa_mod_" + ModuleIdentifier(st.importedModuleNames[static_cast<size_t>(index)]);
        } else {
          const std::string lower = AsciiLower(InternedText(*in.names, owner->name));
          for (size_t a = 0; a < in.aliasNames.size() && head.empty(); ++a)
            if (in.aliasNames[a] == lower && a < in.aliasTargets.size()) head = in.aliasTargets[a];
        }
        if (!head.empty()) {
          q = path.empty() ? head : head + "." + path;
          return true;
        }
        const std::string name = InternedText(*in.names, owner->name);
        path = path.empty() ? name : name + "." + path;
      } else {
        return false;
      }
      scope = sc->parent;
    }
    return false;
  }

  // A constant that an included header defines by a plain number is written
  // as that number: importers need not read the header to know it.
  std::string InlinedConstant(const Symbol& sym) const {
    // An empty result means that the constant is not inlined and Respell goes on to qualify its
    // name. Each test below that fails gives that answer.
    if (sym.kind != kDeclConst || (sym.flags & 0x200)) return "";
    const int32_t file = FileOf(static_cast<uint32_t>(sym.declOffset));
    if (file <= 0 || static_cast<size_t>(file) >= foreignFile.size() || !foreignFile[static_cast<size_t>(file)])
      return "";
    const int32_t item = static_cast<int32_t>(sym.payload);
    if (item <= 0 || item > NodeCount(*in.tree) || NodeKindAt(*in.tree, item) != N_VAR_ITEM) return "";
    const DeclRecord d = DeclOfNode(*in.tree, item);
    if (d.a != 0 || d.b == 0) return "";
    int32_t literal = d.b;
    bool negative = false;
    // One leading minus is looked through, since a negative number is stored as a unary node over
    // the literal. Any other operator or a longer expression is not inlined.
    if (NodeKindAt(*in.tree, literal) == N_UNARY) {
      const UnaryRecord u = UnaryOfNode(*in.tree, literal);
      if (u.op != TK_MINUS) return "";
      literal = u.operand;
      negative = true;
    }
    if (NodeKindAt(*in.tree, literal) != N_INT_LIT && NodeKindAt(*in.tree, literal) != N_FLOAT_LIT) return "";
    auto at = offsetFirst.find(NodeOffsetAt(*in.tree, literal));
    if (at == offsetFirst.end()) return "";
    const uint16_t kind = KindAt(at->second);
    if (kind != TK_INT && kind != TK_FLOAT) return "";
    const std::string text = SourceText(at->second);
    // The parentheses keep the minus with its number wherever the constant is used: with N = -5,
    // `x - N` becomes `x - (-5)`.
    return negative ? "(-" + text + ")" : text;
  }

  // A type written with a qualifier (a.b.T) whose first word only this
  // module can read -- an alias a USING made visible, such as a module
  // another re-exports -- is written with the qualifier an importer reads:
  // the head takes the first word's place, the rest of the written
  // qualifier is left out. Only a plain dotted path is rewritten.
  bool RespellWrittenQualifier(int32_t node, int32_t first, int32_t last, const std::string& q) {
    // `first` is the first word of the written path and `last` its final name. False leaves the
    // tokens untouched, and the caller then sets the qualifier on the final name instead.
    if (NodeKindAt(*in.tree, node) != N_TYPEREF || DeclOfNode(*in.tree, node).qualifier == 0) return false;
    if (KindAt(first) != TK_IDENT || KindAt(first - 1) == TK_DOT) return false;
    // Identifiers must stand at even distances from `first` and dots at odd ones: in `a.b.T`
    // starting at token 10, the dots are 11 and 13 and T is 14.
    for (int32_t i = first + 1; i < last; ++i)
      if (KindAt(i) != ((i - first) % 2 == 1 ? TK_DOT : TK_IDENT)) return false;
    if ((last - first) % 2 != 0) return false;
    for (int32_t j = first; j >= 0; j = offsetNext[static_cast<size_t>(j)]) replacement[static_cast<size_t>(j)] = q;
    // The last dot stays, as it now joins the new head to the name. For `a.b.T` at 10 to 14, token
    // 10 is written as `q`, 11 and 12 are dropped, and the text reads `q` followed by `.T`.
    for (int32_t i = first + 1; i < last - 1; ++i)
      for (int32_t j = i; j >= 0; j = offsetNext[static_cast<size_t>(j)]) dropped[static_cast<size_t>(j)] = 1;
    return true;
  }

  // Fills `qualifier` and `replacement` for names that an importer could not read as written. It
  // needs the file marks and the offset table, and has to finish before the first token is written
  // because Spelling reads its results.
  void Respell() {
    SymbolTable& st = *in.symbols;
    for (int32_t node = 1; node <= NodeCount(*in.tree); ++node) {
      const int32_t name = NodeName(node);
      if (name == 0) continue;
      auto at = offsetFirst.find(NodeOffsetAt(*in.tree, node));
      if (at == offsetFirst.end()) continue;
      const int32_t symbol = NodeSymbolOrLookup(node, name);
      const std::string lowerName = AsciiLower(InternedText(*in.names, name));
      std::string q, r;
      const Symbol* sym = SymbolAt(st, symbol);
      // A name that resolves to no symbol stays as written, except a type reference to `span`,
      // which is written as `__vxa_span`.
      if (!sym) {
        if (NodeKindAt(*in.tree, node) == N_TYPEREF && lowerName == "span") r = "__vxa_span";
        else continue;
      } else if (IsModuleFile(FileOf(toks[static_cast<size_t>(at->second)].offset))) {
        r = InlinedConstant(*sym);
      }
      if (sym && r.empty()) {
        const uint8_t k = sym->kind;
        if (k == kDeclVar || k == kDeclConst || k == kDeclProc || k == kDeclType || k == kDeclEnum ||
            k == kDeclEnumConst || k == kDeclTypedef || k == kDeclNamespace) {
          if (!QualifierOf(node, *sym, q)) q.clear();
        }
      }
      if (q.empty() && r.empty()) continue;
      // The node's offset can be that of the first word of a written path, so the name is searched
      // for from there on, within seven tokens: in `a.b.T` it is the fifth.
      for (int32_t i = at->second, n = 0; i >= 0 && i < Count() && n < 7; ++i, ++n) {
        if (KindAt(i) != TK_IDENT || AsciiLower(SourceText(i)) != lowerName) continue;
        if (r.empty() && i > at->second && RespellWrittenQualifier(node, at->second, i, q)) break;
        for (int32_t j = i; j >= 0; j = offsetNext[static_cast<size_t>(j)]) {
          qualifier[static_cast<size_t>(j)] = q;
          replacement[static_cast<size_t>(j)] = r;
        }
        break;
      }
    }
  }

  // Header parts ------------------------------------------------------

  std::string ExportedMacros() const {
    // Body text is expanded in the importer's scope, so names are adjusted here: one the module
    // itself declares gets the module's namespace in front, and an alias at the head of a path
    // becomes its target. Macro parameters and names after a dot stay as they are.
    const PpOutput& o = *in.pp;
    std::string text;
    const int32_t moduleScope = ModuleScopeOf();
    for (size_t m = 0; m < o.exportNames.size(); ++m) {
      const int32_t flags = o.exportFlags[m];
      std::string head = ExportedMacroName(in.moduleName, o.exportNames[m]);
      std::set<int32_t> params;
      // Bit 1 asks for a parameter list, even an empty one, so `N()` keeps its parentheses; bit 4
      // adds "..." to the last parameter. Bit 2, tested at the end, chooses the #macro form, whose
      // body may span several lines.
      if (flags & 1) {
        head += "(";
        const int32_t start = o.exportParamStart[m], count = o.exportParamCount[m];
        for (int32_t p = 0; p < count; ++p) {
          const int32_t id = o.exportParams[static_cast<size_t>(start + p)];
          params.insert(id);
          if (p) head += ", ";
          head += InternedText(*in.names, id);
        }
        if (flags & 4) head += "...";
        head += ")";
      }
      std::string body;
      const Token* before = nullptr;
      const int32_t bs = o.exportBodyStart[m], bc = o.exportBodyCount[m];
      for (int32_t b = 0; b < bc; ++b) {
        const Token& t = o.exportBody[static_cast<size_t>(bs + b)];
        if (t.kind == TK_EOL && !(t.flags & TF_COLON)) {
          body += '\n';
          before = nullptr;
          continue;
        }
        if (before) {
          int32_t fa = 0, fb = 0;
          const int32_t la = LocalOffset(*in.sources, static_cast<int32_t>(before->offset), fa);
          const int32_t lb = LocalOffset(*in.sources, static_cast<int32_t>(t.offset), fb);
          if ((t.flags & TF_SPACE_BEFORE) || fa != fb || lb != la + before->length) body += ' ';
        }
        std::string word = t.kind == TK_EOL ? std::string(":") : TokenSourceText(*in.sources, *in.names, *in.payloads, t);
        const bool afterDot = before && before->kind == TK_DOT;
        if (t.kind == TK_IDENT && !params.count(t.payload) && !afterDot) {
          const Token* next = b + 1 < bc ? &o.exportBody[static_cast<size_t>(bs + b + 1)] : nullptr;
          const std::string lower = AsciiLower(word);
          bool aliased = false;
          if (next && next->kind == TK_DOT)
            for (size_t a = 0; a < in.aliasNames.size(); ++a)
              if (in.aliasNames[a] == lower && a < in.aliasTargets.size()) {
                word = in.aliasTargets[a];
                aliased = true;
              }
          if (!aliased) {
            const Symbol* s = SymbolAt(*in.symbols, LookupInScope(*in.symbols, moduleScope,
                                                                    InternedLowerId(*in.names, t.payload)));
            // Looked up in the module's scope, not in the place where the macro was defined. A
            // body `Count + 1` whose Count the module owns is written with the module's namespace
            // and a dot before Count.
            if (s && (s->flags & kSymModuleOwn)) word = ModuleNamespaceName(in.moduleName) + "." + word;
          }
        }
        body += word;
        before = &t;
      }
      if (flags & 2) text += "#macro " + head + "\n" + body + "\n#endmacro\n";
      else text += "#define " + head + " " + body + "\n";
    }
    return text;
  }

  // The first scope of module kind, or scope 1 when there is none.
  int32_t ModuleScopeOf() const {
    for (int32_t s = 1; s <= ScopeCount(*in.symbols); ++s)
      if (ScopeAt(*in.symbols, s)->kind == kScopeModule) return s;
    return 1;
  }

  // The names the module declares but keeps to itself. No declaration is
  // written for them; an importer only learns that the name exists, so that
  // 'm.name' can say it is not public instead of that nothing declares it.
  std::string PrivateLines() const {
    SymbolTable& st = *in.symbols;
    const int32_t moduleScope = ModuleScopeOf();
    // The set lists a name once however many overloads it has, and in sorted order, so the lines
    // do not depend on the order of the symbols.
    std::set<std::string> names;
    for (int32_t id = 1; id <= SymbolCount(st); ++id) {
      const Symbol* s = SymbolAt(st, id);
      if (!s || s->scope != moduleScope || !(s->flags & kSymModuleOwn) || (s->flags & kSymModulePublic) ||
          s->name == 0)
        continue;
      if (s->kind != kDeclVar && s->kind != kDeclConst && s->kind != kDeclProc && s->kind != kDeclType &&
          s->kind != kDeclEnum && s->kind != kDeclTypedef)
        continue;
      const std::string name = AsciiLower(InternedText(*in.names, s->name));
      // Names the compiler makes ("$...", "__vxa...") are nothing to tell.
      if (!name.empty() && name[0] != '$' && name.rfind("__vxa", 0) != 0) names.insert(name);
    }
    std::string text;
    for (const std::string& name : names) text += "'' private " + name + "\n";
    return text;
  }

  // Names the module's public overload sets that also contain a procedure from elsewhere, so that
  // the binder can join the sets again on the importer's side. One line per name, however many
  // overloads take part.
  std::string JoinLines() const {
    SymbolTable& st = *in.symbols;
    const int32_t moduleScope = ModuleScopeOf();
    std::set<int32_t> done;
    std::string text;
    for (int32_t id = 1; id <= SymbolCount(st); ++id) {
      const Symbol* s = SymbolAt(st, id);
      const uint32_t want = kSymChained | kSymModuleOwn | kSymModulePublic;
      if (!s || s->kind != kDeclProc || s->scope != moduleScope || s->visibleTo != 0 || (s->flags & want) != want ||
          done.count(s->name))
        continue;
      int32_t o = LookupInScope(st, moduleScope, s->name);
      // If the name leads to a symbol of another kind first, the overload chain is reached through
      // its twin.
      if (const Symbol* hit = SymbolAt(st, o); hit && hit->kind != kDeclProc) o = hit->twin;
      for (int32_t steps = 0; o != 0 && steps < kJoinSteps; ++steps) {
        const Symbol* other = SymbolAt(st, o);
        if (!other || other->kind != kDeclProc) break;
        // One visible procedure that is neither the module's own nor built in is enough to settle
        // the name, and the rest of the chain is not read.
        if (!(other->flags & kSymModuleOwn) && other->visibleTo == 0 && other->declOffset != 0 &&
            !IsBuiltinOffset(const_cast<SourceTable&>(*in.sources), other->declOffset)) {
          done.insert(s->name);
          text += "'' joins " + InternedText(*in.names, s->name) + "\n";
          break;
        }
        o = other->nextSameName;
      }
    }
    return text;
  }
};

}  // namespace

// Returns the complete interface text. `privateProcsDeclared` may be null; otherwise it is
// overwritten with the nodes of the private procedures that were declared for generic bodies.
std::string ModuleInterfaceText(const InterfaceInputs& in, std::vector<int32_t>* privateProcsDeclared) {
  Writer w(in);
  w.MarkFiles();
  w.MarkExportedProcs();
  w.BuildStatementTable();
  w.CollectGenericBodyNames();
  w.Respell();
  const std::string macros = w.ExportedMacros();

  w.out = "namespace " + ModuleNamespaceName(in.moduleName) + "\n";
  // File 0 matches no source file, so the first declaration written gets a #line of its own.
  w.lastFile = 0;
  int32_t pos = 0;
  w.WriteInterfaceDecls(pos, w.ModuleScopeOf(), 0);
  w.out += "end namespace\n";
  const std::string block = w.out;

  // Which imported modules and include entries the written text needs.
  const PpOutput& o = *in.pp;
  // The vector keeps the order in which modules were first needed, and the set keeps a name from
  // being listed twice.
  std::vector<std::string> uses;
  std::set<std::string> usesSet;
  auto addUse = [&](const std::string& name) {
    if (usesSet.insert(name).second) uses.push_back(name);
  };
  const size_t entries = o.headerPaths.size();
  // `written` says that a header entry goes into the text, `mainEntry` that the module's written
  // text needs it. An entry with only the first mark is there because it is a public header, and
  // it is set between the vxi-pub lines.
  std::vector<uint8_t> written(entries, 0), mainEntry(entries, 0);
  std::unordered_map<int32_t, std::string> interfaceModule;
  for (size_t i = 0; i < o.interfaceFiles.size() && i < o.interfaceNames.size(); ++i)
    interfaceModule.emplace(o.interfaceFiles[i], o.interfaceNames[i]);
  std::unordered_map<int32_t, int32_t> includedEntry;
  for (size_t i = 0; i < o.headerFiles.size() && i < o.headerOfFile.size(); ++i)
    includedEntry.emplace(o.headerFiles[i], o.headerOfFile[i]);
  // The names in a macro body get their meaning where the macro is expanded, so what they need
  // cannot be read off the emitted tokens. With any exported macro, all interface modules and
  // header entries are therefore carried.
  if (!o.exportNames.empty()) {
    for (const std::string& name : o.interfaceNames) addUse(name);
    written.assign(entries, 1);
    mainEntry.assign(entries, 1);
  } else {
    // Otherwise the needs come from the names that were actually written: the file that declares
    // the symbol points to an imported module, to an include entry or to neither.
    for (int32_t node = 1; node <= NodeCount(*in.tree); ++node) {
      const int32_t name = w.NodeName(node);
      if (name == 0) continue;
      auto at = w.offsetFirst.find(NodeOffsetAt(*in.tree, node));
      if (at == w.offsetFirst.end() || !w.emitted[static_cast<size_t>(at->second)]) continue;
      const Symbol* s = SymbolAt(*in.symbols, w.NodeSymbolOrLookup(node, name));
      if (!s) continue;
      const int32_t file = w.FileOf(static_cast<uint32_t>(s->declOffset));
      if (auto m = interfaceModule.find(file); m != interfaceModule.end()) addUse(m->second);
      if (auto e = includedEntry.find(file); e != includedEntry.end() && e->second >= 0 &&
                                             static_cast<size_t>(e->second) < entries) {
        written[static_cast<size_t>(e->second)] = 1;
        mainEntry[static_cast<size_t>(e->second)] = 1;
      }
    }
  }
  for (int32_t h : o.publicHeaders)
    if (h >= 0 && static_cast<size_t>(h) < entries) written[static_cast<size_t>(h)] = 1;

  std::string root = in.packageRoot.empty() ? std::string() : AsciiLower(AbsolutePath(in.packageRoot));
  // The closing slash makes the prefix test below stop at a directory boundary: with root `/p/a/`,
  // the path `/p/ab/x.bi` does not match.
  if (!root.empty() && root.back() != '/') root += '/';
  std::string includes;
  for (size_t h = 0; h < entries; ++h) {
    if (!written[h]) continue;
    const std::string& path = o.headerPaths[h];
    bool isPublic = false;
    for (int32_t p : o.publicHeaders) isPublic |= static_cast<size_t>(p) == h;
    // Both paths are absolute and in lower case, so a prefix match means that the header lies
    // under the package root. Public headers are exempt, and without a package root no header
    // qualifies.
    const bool hermetic = !root.empty() && !isPublic && AsciiLower(AbsolutePath(path)).rfind(root, 0) == 0;
    std::string conditions;
    // Restates the macro state recorded for this entry: a definition where one was recorded,
    // otherwise an undef with the name and, if known, what defined it.
    for (size_t r = 0; r < o.readHeader.size(); ++r) {
      if (static_cast<size_t>(o.readHeader[r]) != h) continue;
      if (!o.readDefinition[r].empty()) {
        conditions += "#vxi define " + o.readDefinition[r] + "\n";
      } else {
        conditions += "#vxi undef " + o.readName[r];
        if (!o.readDefinedBy[r].empty()) conditions += " \"" + o.readDefinedBy[r] + "\"";
        conditions += "\n";
      }
    }
    // The optional wrappers nest, so they close in reverse order: vxi-pub outermost, then
    // hermetic, then require directly around the #include.
    if (!mainEntry[h]) includes += "'' vxi-pub\n";
    if (hermetic) includes += "#vxi hermetic \"" + root + "\"\n";
    if (!conditions.empty()) includes += "#vxi require \"" + in.moduleName + "\" \"" + path + "\"\n" + conditions;
    includes += "#include once \"" + path + "\"\n";
    if (!conditions.empty()) includes += "#vxi end\n";
    if (hermetic) includes += "#vxi park\n";
    if (!mainEntry[h]) includes += "'' vxi-pub-end\n";
  }

  // Uses, joins and private lines head the text; includes and macros come before the namespace
  // block, so the block is read with both in place.
  std::string text = "'' vexa-interface 1\n'' module " + in.moduleName + "\n";
  for (const std::string& u : uses) text += "'' uses " + u + "\n";
  text += w.JoinLines();
  text += w.PrivateLines();
  text += includes;
  text += macros;
  text += block;
  if (privateProcsDeclared) *privateProcsDeclared = w.privateProcsDeclared;
  return text;
}

}  // namespace vexa
