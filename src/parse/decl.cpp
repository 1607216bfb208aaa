// Declaration statements: variables and constants with folding, procedures
// and parameter lists, ENUM, NAMESPACE, USING, OPTION and EXTERN blocks.
#include <cstring>
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/parse/parser.h"
#include "src/parse/scratch.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

Preprocessor* Pp(Parser& p) { return p.tokenSource ? p.tokenSource->pp : nullptr; }

std::string Lower(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

void SetRun(Parser& p, DeclRecord& d, const std::vector<int32_t>& items) {
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(items.size());
  p.tree->items.insert(p.tree->items.end(), items.begin(), items.end());
}

// Reads one declared name; 0 when the current token is no name.
uint32_t ReadDeclName(Parser& p) {
  Token t = CurrentToken(p);
  if (!IsNameToken(t.kind)) return 0;
  Advance(p);
  return NameOfToken(p, t);
}

// The class of the statement being read, for the preprocessor's view of
// declared names: 1 other, 2 variable declaration, 3 procedure declaration.
int32_t DeclStatementClass(Parser& p) {
  int32_t i = p.cursor;
  if (i > 0 && KindAtIndex(p, i - 1) == TK_EOL) return 1;
  int32_t first = i;
  while (first > 0 && KindAtIndex(p, first - 1) != TK_EOL) --first;
  uint16_t k = KindAtIndex(p, first);
  if (k == KW_PRIVATE || k == KW_PUBLIC) {
    ++first;
    if (first >= i) return 1;
    k = KindAtIndex(p, first);
  }
  switch (k) {
    case KW_COMMON: case KW_DIM: case KW_EXTERN: case KW_REDIM: case KW_SHARED: case KW_VAR:
      return 2;
    case KW_STATIC: {
      uint16_t n = first + 1 < i ? KindAtIndex(p, first + 1) : 0;
      return n == KW_FUNCTION || n == KW_SUB ? 3 : 2;
    }
    case KW_DECLARE: case KW_FUNCTION: case KW_OPERATOR: case KW_PROPERTY: case KW_SUB:
      return 3;
    default:
      return 1;
  }
}

void NoteDeclaredName(Parser& p, uint32_t name) {
  if (name == 0 || !Pp(p) || p.bodyDepth > 0) return;
  if (p.procDepth > 0) {
    PpDeclareLocal(Pp(p), static_cast<int32_t>(name), DeclStatementClass(p));
    return;
  }
  PpDeclareGlobal(Pp(p), static_cast<int32_t>(name), static_cast<int32_t>(CurrentToken(p).offset),
                  DeclStatementClass(p), p.namespaceDepth == 0, p.namespacePath);
}

// A declared name that is also a macro name: the macro already took it.
void ReportAlreadyDeclared(Parser& p) {
  if (p.bodyDepth || p.namespaceDepth || p.memberNameDepth || p.errorReported) return;
  Token t = CurrentToken(p);
  ReportDiag(*p.sink, kVXA0600, SpanAt(static_cast<int32_t>(t.offset)), NameText(p, NameOfToken(p, t)));
}

// Reads a declared name with the checks and the preprocessor note.
uint32_t DeclaredName(Parser& p) {
  Token t = CurrentToken(p);
  if (!IsNameToken(t.kind)) return 0;
  if (t.kind == TK_IDENT && (t.flags & TF_UNCALLED)) ReportAlreadyDeclared(p);
  Advance(p);
  uint32_t name = NameOfToken(p, t);
  NoteDeclaredName(p, name);
  return name;
}

[[gnu::noinline]] int32_t ParseArrayBoundList(Parser& p, uint32_t offset) {
  Advance(p);
  std::vector<int32_t> dims;
  auto part = [&]() {
    Token t = CurrentToken(p);
    if (t.kind == TK_ELLIPSIS) {
      Advance(p);
      return AstPlain(p, N_ELLIPSIS, t.offset, 0);
    }
    return ParseExpression(p, 1);
  };
  if (CurrentKind(p) != TK_RPAREN) {
    do {
      int32_t before = p.cursor;
      int32_t low = part();
      Token to = CurrentToken(p);
      if (Accept(p, KW_TO)) {
        DeclRecord r;
        r.a = low;
        r.b = part();
        dims.push_back(AstDecl(p, N_CASE_RANGE, to.offset, r));
      } else {
        dims.push_back(low);
      }
      if (p.cursor == before) break;
    } while (Accept(p, TK_COMMA));
  }
  Expect(p, TK_RPAREN, ")");
  return AstList(p, N_BLOCK, offset, 0, dims);
}

// Most names declare no array: the next token says so in line, without
// the list reader's set-up.
inline int32_t ParseArrayBounds(Parser& p, uint32_t offset) {
  if (CurrentKind(p) != TK_LPAREN) return 0;
  return ParseArrayBoundList(p, offset);
}

// The link name after ALIAS; an empty or missing string is reported.
int32_t ParseAliasName(Parser& p) {
  Token s = CurrentToken(p);
  int32_t text = static_cast<int32_t>(StringLiteralTextId(p, s));
  if (text == 0) ReportDiag(*p.sink, kVXA0672, SpanAt(static_cast<int32_t>(s.offset)));
  if (s.kind == TK_STRING) Advance(p);
  return text;
}

int32_t ParseVarItem(Parser& p, bool isRedim) {
  Token t0 = CurrentToken(p);
  DeclRecord r;
  if (isRedim && (t0.kind == TK_DOT || t0.kind == TK_LPAREN)) {
    // REDIM of an expression: .member, ..global.member or ( expression ).
    if (t0.kind == TK_DOT) {
      Advance(p);
      int32_t object = 0;
      if (Accept(p, TK_DOT)) object = AstPlain(p, N_GLOBALSCOPE, t0.offset, 0);
      int32_t member = 0;
      for (int32_t n = 0; n < 64 && IsNameToken(CurrentKind(p)); ++n) {
        Token c = CurrentToken(p);
        Advance(p);
        member = AstMember(p, TK_DOT, t0.offset, object, AstIdentFromToken(p, c));
        object = member;
        if (!Accept(p, TK_DOT)) break;
      }
      if (member == 0) return ParseError(p, kVXA0406, "");
      r.b = member;
    } else {
      Advance(p);
      r.b = ParseExpression(p, 1);
      Expect(p, TK_RPAREN, ")");
    }
    r.declFlags = KW_REDIM;
    r.c = ParseArrayBounds(p, t0.offset);
    if (Accept(p, KW_AS)) r.a = ParseTypeSpec(p);
    int32_t node = AstDecl(p, N_VAR_ITEM, t0.offset, r);
    if (r.c) OrNodeFlags(*p.tree, node, NF_ARRAY);
    return node;
  }
  r.extra2 = WrittenSpellingId(p, t0);
  r.name = DeclaredName(p);
  if (r.name == 0) return ParseError(p, kVXA0406, "");
  int32_t chain = isRedim ? AstIdentFromToken(p, t0) : 0;
  // redim box(of integer).spare(2), redim n.bag(of string).held(4): the
  // static array of one instance of a generic type. The type's arguments
  // go with the member access after them, as they do in an expression, and
  // the path is no plain name.
  std::vector<int32_t> typeArgs;
  bool dotted = false, arrow = false, generic = false;
  std::string path;
  for (;;) {
    if (isRedim && AtTypeArgList(p)) {
      ParseTypeArgList(p, typeArgs);
      generic = true;
    }
    Token sep = CurrentToken(p);
    bool isArrow = sep.kind == TK_ARROW;
    if (!(sep.kind == TK_DOT || (isRedim && isArrow)) || !IsNameToken(KindAtIndex(p, p.cursor + 1))) break;
    Advance(p);
    if (isArrow) arrow = true;
    if (!arrow && !generic) path += (path.empty() ? "" : ".") + NameText(p, r.name);
    Token c = CurrentToken(p);
    r.extra2 = WrittenSpellingId(p, c);
    r.name = DeclaredName(p);
    if (isRedim) {
      chain = AstMember(p, TK_DOT, sep.offset, chain, AstIdentFromToken(p, c));
      if (isArrow) OrNodeFlags(*p.tree, chain, NF_ARROW);
      if (!typeArgs.empty()) AttachTypeArgs(p, chain, typeArgs);
    }
    dotted = true;
  }
  // A type is no array: its arguments must lead to a member.
  if (!typeArgs.empty()) return ParseError(p, kVXA0401, ".");
  if (dotted && !arrow && !generic) r.qualifier = static_cast<uint32_t>(InternName(*p.interner, path));
  if (dotted && isRedim) {
    r.b = chain;
    r.declFlags = KW_REDIM;
  }
  r.c = ParseArrayBounds(p, t0.offset);
  if (Accept(p, KW_ALIAS)) r.extra = ParseAliasName(p);
  if (Accept(p, KW_AS)) r.a = ParseTypeSpec(p);
  if (Accept(p, TK_EQ) || Accept(p, TK_FATARROW)) r.b = ParseExpression(p, 1);
  else if (AtColonEquals(p)) {
    // 'x := 5', as other languages give a first value: told once, and the
    // value after it read as the initialiser, so that the ':' does not
    // leave a statement '= 5' and an item without a type behind.
    ParseError(p, kVXA0401, "=");
    Advance(p);
    Advance(p);
    r.b = ParseExpression(p, 1);
  }
  int32_t node = AstDecl(p, N_VAR_ITEM, t0.offset, r);
  if (r.c) OrNodeFlags(*p.tree, node, NF_ARRAY);
  if (dotted) OrNodeFlags(*p.tree, node, NF_QUALIFIED);
  return node;
}

int32_t ParseConstStatement(Parser& p) {
  Token c = CurrentToken(p);
  Advance(p);
  int32_t shared = Accept(p, KW_AS) ? ParseTypeSpec(p) : 0;
  ScratchList itemsScratch;
  std::vector<int32_t>& items = itemsScratch.list;
  for (;;) {
    int32_t item = ParseVarItem(p, false);
    items.push_back(item);
    if (NodeKindAt(*p.tree, item) != N_VAR_ITEM) break;
    DeclEditor edit(*p.tree, item);
    DeclRecord& r = *edit;
    if (shared && r.a == 0) r.a = shared;
    // A constant stands for its value: without one it stands for nothing.
    if (r.b == 0 && !p.errorReported) ParseError(p, kVXA0401, "=");
    int64_t value = 0;
    if (p.bodyDepth == 0 && Pp(p) && FoldConstant(p, r.b, value))
      PpSetConstValue(Pp(p), static_cast<int32_t>(r.name), value, static_cast<int32_t>(NodeOffsetAt(*p.tree, item)),
                      p.procDepth > 0);
    if (!Accept(p, TK_COMMA)) break;
  }
  DeclRecord d;
  SetRun(p, d, items);
  return AstDecl(p, N_CONST, c.offset, d);
}

int32_t ParseVarTuple(Parser& p, DeclRecord& d, uint32_t varOffset, uint16_t flags) {
  Token open = CurrentToken(p);
  Advance(p);
  std::vector<uint32_t> names;
  do {
    uint32_t n = DeclaredName(p);
    if (n == 0) return ParseError(p, kVXA0406, "");
    names.push_back(n);
  } while (Accept(p, TK_COMMA));
  Expect(p, TK_RPAREN, ")");
  if (names.size() < 2 && !p.errorReported) ReportDiag(*p.sink, kVXA0821, SpanAt(static_cast<int32_t>(open.offset)));
  if (!Accept(p, TK_EQ)) return ParseError(p, kVXA0401, "=");
  int32_t value = ParseExpression(p, 1);
  ++p.tupleCounter;
  uint32_t temp = static_cast<uint32_t>(InternName(*p.interner, "$dt" + std::to_string(p.tupleCounter)));
  std::vector<int32_t> items;
  DeclRecord first;
  first.name = temp;
  first.b = value;
  items.push_back(AstDecl(p, N_VAR_ITEM, open.offset, first));
  for (size_t k = 0; k < names.size(); ++k) {
    DeclRecord item;
    item.name = names[k];
    int32_t left = AstIdentNamed(p, temp, open.offset, 0, 0);
    uint32_t field = static_cast<uint32_t>(InternName(*p.interner, "_" + std::to_string(k + 1)));
    item.b = AstMember(p, TK_DOT, open.offset, left, AstIdentNamed(p, field, open.offset, 0, 0));
    items.push_back(AstDecl(p, N_VAR_ITEM, open.offset, item));
  }
  SetRun(p, d, items);
  int32_t node = AstDecl(p, N_VAR, varOffset, d);
  OrNodeFlags(*p.tree, node, static_cast<uint16_t>(flags | NF_ARROW));
  return node;
}

int32_t ParseVarStatement(Parser& p) {
  Token k = CurrentToken(p);
  DeclRecord d;
  d.op = k.kind;
  uint16_t flags = 0;
  for (;;) {
    uint16_t w = CurrentKind(p);
    if (w == KW_BYREF) flags |= NF_BYREF;
    else if (w == KW_COMMON || w == KW_EXTERN) {
    } else if (w == KW_DIM || w == KW_REDIM || w == KW_VAR) {
      if (p.staticsSwitch) flags |= NF_STATIC;
    } else if (w == KW_EXPORT) {
    } else if (w == KW_PRESERVE) flags |= NF_PRESERVE;
    else if (w == KW_SHARED) flags |= NF_SHARED;
    else if (w == KW_STATIC) flags |= NF_STATIC;
    else if (w == TK_IDENT && NameIs(p, static_cast<uint32_t>(CurrentToken(p).payload), "import"))
      d.declFlags |= kExternImport;
    else break;
    Advance(p);
  }
  int32_t shared = Accept(p, KW_AS) ? ParseTypeSpec(p) : 0;
  if (k.kind == KW_VAR && shared == 0 && CurrentKind(p) == TK_LPAREN) return ParseVarTuple(p, d, k.offset, flags);
  ScratchList itemsScratch;
  std::vector<int32_t>& items = itemsScratch.list;
  for (;;) {
    int32_t before = p.cursor;
    bool byref = Accept(p, KW_BYREF);
    int32_t item = ParseVarItem(p, k.kind == KW_REDIM);
    items.push_back(item);
    if (NodeKindAt(*p.tree, item) != N_VAR_ITEM) break;
    if (byref) OrNodeFlags(*p.tree, item, NF_BYREF);
    DeclEditor edit(*p.tree, item);
    DeclRecord& r = *edit;
    if (shared && r.a == 0) r.a = shared;
    if (k.kind == KW_VAR && (NodeFlagsAt(*p.tree, item) & NF_ARRAY) && r.b && r.c &&
        ListOfNode(*p.tree, r.c).count == 0 && NodeKindAt(*p.tree, r.b) != N_INITIALIZER) {
      r.c = 0;
      r.declFlags = KW_VAR;
      p.tree->nodes[static_cast<size_t>(item)].flags &= static_cast<uint16_t>(~NF_ARRAY);
    }
    if (p.cursor == before || !Accept(p, TK_COMMA)) break;
  }
  SetRun(p, d, items);
  int32_t node = AstDecl(p, N_VAR, k.offset, d);
  OrNodeFlags(*p.tree, node, static_cast<uint16_t>(flags | NF_ARROW));
  return node;
}

bool IsProcKeyword(uint16_t k) {
  return k == KW_CONSTRUCTOR || k == KW_DESTRUCTOR || k == KW_FUNCTION || k == KW_OPERATOR ||
         k == KW_PROPERTY || k == KW_SUB;
}

// The words DECLARE takes before the procedure keyword.
bool IsProcModifierKind(uint16_t k) {
  return k == KW_CONST || k == KW_STATIC || k == KW_VIRTUAL || k == KW_ABSTRACT;
}

// The dotted components after a procedure's first name: each earlier name
// joins the qualifier. An operator's name after the last dot may be a symbol
// (operator t.+=), which the operator-name reader then takes; the name read
// so far becomes the qualifier and the name is cleared for it. True when the
// name was qualified.
[[gnu::noinline]] bool ParseQualifiedParts(Parser& p, DeclRecord& d) {
  bool qualified = false;
  while (CurrentKind(p) == TK_DOT) {
    const bool named = IsNameToken(KindAtIndex(p, p.cursor + 1));
    if (!named && (d.op != KW_OPERATOR || d.name == 0)) break;
    Advance(p);
    d.qualifier = d.qualifier == 0
                      ? d.name
                      : static_cast<uint32_t>(InternName(*p.interner, NameText(p, d.qualifier) + "." + NameText(p, d.name)));
    qualified = true;
    if (!named) {
      d.name = 0;
      d.extra2 = 0;
      break;
    }
    d.extra2 = WrittenSpellingId(p, CurrentToken(p));
    d.name = DeclaredName(p);
  }
  return qualified;
}

// Most declared names are not qualified: the next token says so in line.
inline bool ParseQualifiedTail(Parser& p, DeclRecord& d) {
  if (CurrentKind(p) != TK_DOT) return false;
  return ParseQualifiedParts(p, d);
}

void ParseOperatorName(Parser& p, DeclRecord& d) {
  if (d.name) {
    std::string text = Lower(NameText(p, d.name));
    static const std::string kAssignWords = "|mod|shl|shr|and|or|xor|eqv|imp|";
    if (CurrentKind(p) == TK_EQ && kAssignWords.find("|" + text + "|") != std::string::npos) {
      Advance(p);
      text += "=";
    } else if (CurrentKind(p) == TK_LBRACKET && (text == "new" || text == "delete")) {
      if (NextKindIs(p, TK_RBRACKET)) {
        Advance(p);
        Advance(p);
        text += "[]";
      } else {
        return;
      }
    } else {
      return;
    }
    d.extra2 = static_cast<uint32_t>(InternName(*p.interner, text));
    d.name = static_cast<uint32_t>(InternedLowerId(*p.interner, static_cast<int32_t>(d.extra2)));
    return;
  }
  uint16_t k = CurrentKind(p);
  if (k == TK_LPAREN || k == TK_DOT || AtLineEnd(p)) return;
  std::string spelling(TokenKindSpelling(k));
  if (spelling.empty()) return;
  Advance(p);
  if (spelling == "[" && CurrentKind(p) == TK_RBRACKET) {
    Advance(p);
    spelling = "[]";
  }
  d.extra2 = static_cast<uint32_t>(InternName(*p.interner, spelling));
  d.name = static_cast<uint32_t>(InternedLowerId(*p.interner, static_cast<int32_t>(d.extra2)));
}

// Calling conventions, OVERLOAD, ALIAS "name" and LIB "name" after the name.
void ParseProcConventions(Parser& p, DeclRecord& d) {
  for (;;) {
    uint16_t k = CurrentKind(p);
    if (k == KW_CDECL) d.declFlags |= kModCdecl;
    else if (k == KW_STDCALL) d.declFlags |= kModStdcall;
    else if (k == KW_PASCAL) d.declFlags |= kModPascal;
    else if (k == KW___FASTCALL || k == KW___THISCALL) {
    } else if (k == KW_OVERLOAD) d.declFlags |= kModOverload;
    else if (k == KW_ALIAS && KindAtIndex(p, p.cursor + 1) == TK_STRING) {
      Advance(p);
      d.extra = static_cast<int32_t>(StringLiteralTextId(p, CurrentToken(p)));
      if (d.extra == 0) ReportDiag(*p.sink, kVXA0672, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
    } else if (k == KW_LIB) {
      d.declFlags |= kModLib;
      uint16_t n = KindAtIndex(p, p.cursor + 1);
      if (n == TK_STRING || n == TK_IDENT) {
        Advance(p);
        uint32_t lib = StringLiteralTextId(p, CurrentToken(p));
        if (lib) p.libraries.push_back(lib);
      }
    } else {
      break;
    }
    Advance(p);
  }
}

// BYREF AS type, AS type and the "()" of a result returned by reference;
// true for BYREF.
bool ParseProcResult(Parser& p, DeclRecord& d) {
  bool byrefResult = false;
  if (CurrentKind(p) == KW_BYREF && NextKindIs(p, KW_AS)) {
    Advance(p);
    byrefResult = true;
  }
  Token asTok = CurrentToken(p);
  if (Accept(p, KW_AS)) {
    d.a = ParseTypeSpec(p);
    if (CurrentKind(p) == TK_LPAREN) {
      if (NextKindIs(p, TK_RPAREN)) {
        Advance(p);
        Advance(p);
        d.declFlags |= kModVarLenResult;
      } else {
        ReportDiag(*p.sink, kVXA0836, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
      }
    }
  }
  if (d.op == KW_SUB && d.a) {
    ReportDiag(*p.sink, kVXA0598, SpanAt(static_cast<int32_t>(asTok.offset)));
    d.a = 0;
  }
  return byrefResult;
}

// The words after the head: IMPLEMENTS, OVERRIDE, EXPORT, STATIC,
// CONSTRUCTOR and DESTRUCTOR; the result is the priority written after
// CONSTRUCTOR or DESTRUCTOR, 0 when none.
int32_t ParseProcTrailer(Parser& p, DeclRecord& d, bool declareOnly, int32_t s) {
  int32_t priority = 0;
  while (!AtLineEnd(p)) {
    Token t = CurrentToken(p);
    if (t.kind == KW_IMPLEMENTS) {
      ParseMethodImplements(p, declareOnly, s);
      continue;
    }
    if (t.kind == TK_IDENT) {
      std::string word = Lower(NameText(p, static_cast<uint32_t>(t.payload)));
      if (word == "override") d.declFlags |= kModOverride;
      else if (word != "naked" && !p.errorReported) ParseError(p, kVXA0420, "");
    } else if (t.kind == KW_BYREF) {
      ReportDiag(*p.sink, kVXA0639, SpanAt(static_cast<int32_t>(t.offset)));
    } else if (t.kind == TK_STRING || t.kind == TK_LPAREN || t.kind == KW_ALIAS || t.kind == KW_LIB ||
               t.kind == KW_PTR || t.kind == KW_POINTER) {
      // An ALIAS's text or a parameter list out of its place ('CDecl
      // "tzset" Alias ()') was passed over, and the procedure linked under
      // a name the user never meant; a parameter's PTR after the list
      // ('(p As Any) Ptr') left the parameter of another type.
      if (!p.errorReported) ParseError(p, kVXA0420, "");
    } else if (t.kind == KW_EXPORT) {
      d.declFlags |= kModExport;
    } else if (t.kind == KW_STATIC) {
      d.declFlags |= kModStaticLocals;
    } else if (t.kind == KW_CONSTRUCTOR || t.kind == KW_DESTRUCTOR) {
      if (declareOnly) {
        ReportDiag(*p.sink, kVXA0701, SpanAt(static_cast<int32_t>(t.offset)));
      } else {
        d.declFlags |= t.kind == KW_CONSTRUCTOR ? kModModuleCtor : kModModuleDtor;
        if (KindAtIndex(p, p.cursor + 1) == TK_INT) {
          Advance(p);
          const Token n = CurrentToken(p);
          const TokenPayload* value = p.payloads && n.payload >= 0 && n.payload < static_cast<int32_t>(p.payloads->size())
                                          ? &(*p.payloads)[static_cast<size_t>(n.payload)]
                                          : nullptr;
          if (value && value->intHigh == 0 && value->intLow >= 101 && value->intLow <= 65535)
            priority = static_cast<int32_t>(value->intLow);
          else
            ReportDiag(*p.sink, kVXA0422, SpanAt(static_cast<int32_t>(n.offset)));
        }
      }
    }
    Advance(p);
  }
  return priority;
}

// The body up to its END, with the parser state a procedure body sets.
void ParseProcBody(Parser& p, DeclRecord& d, bool qualified, uint32_t start) {
  p.pendingImplements = 0;
  ++p.procDepth;
  uint8_t savedStatics = p.staticsSwitch;
  p.staticsSwitch = (d.declFlags & kModStaticLocals) ? 1 : 0;
  if (Pp(p)) PpPushDeclScope(Pp(p));
  bool member = qualified || p.bodyDepth > 0;
  if (member) ++p.memberNameDepth;
  bool generic = (d.declFlags & kModGeneric) != 0;
  if (generic) {
    ++p.genericDepth;
    p.genericStack.push_back(d.c);
  }
  // A body is a statement; the end check of the head line runs first.
  if (CurrentKind(p) == TK_EOL) Advance(p);
  p.procClosers.push_back(d.op);
  d.b = ParseNestedBlock(p);
  p.procClosers.pop_back();
  if (generic) {
    --p.genericDepth;
    p.genericStack.pop_back();
  }
  if (member) --p.memberNameDepth;
  --p.procDepth;
  p.staticsSwitch = savedStatics;
  if (Pp(p)) PpPopDeclScope(Pp(p));
  ExpectBlockEnd(p, d.op, start);
}

// The modifiers written before the procedure keyword that its kind or its
// place cannot take. A procedure of the module has no object: STATIC there
// would make nothing static (its locals are, written after the head), and
// CONST, VIRTUAL and ABSTRACT have no object to act on.
void CheckProcModifiers(Parser& p, const DeclRecord& d, uint32_t start, uint32_t w, bool virtualGiven,
                        bool qualified) {
  const SourceRange at = SpanAt(static_cast<int32_t>(start));
  const bool structor = d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR;
  const std::string name = d.op == KW_OPERATOR && d.name ? Lower(NameText(p, d.name)) : std::string();
  if (name == "[]") {
    if (d.declFlags & kModStatic) ReportDiag(*p.sink, kVXA0703, at);
    else if (d.a == 0) ReportDiag(*p.sink, kVXA0704, at);
  }
  const bool member = structor || qualified || p.bodyDepth > 0;
  if (virtualGiven && !member) ReportDiag(*p.sink, kVXA0679, SpanAt(static_cast<int32_t>(w)));
  if (d.declFlags & kModConst) {
    if (name == "new" || name == "delete" || name == "new[]" || name == "delete[]") ReportDiag(*p.sink, kVXA0684, at);
    else if (structor) ReportDiag(*p.sink, kVXA0734, at);
  }
  if (member) return;
  if (d.declFlags & kModConst) ReportDiag(*p.sink, kVXA0682, at);
  if (d.declFlags & kModStatic) ReportDiag(*p.sink, kVXA0683, at);
}

int32_t ParseProcDecl(Parser& p, bool declareOnly) {
  Token b = CurrentToken(p);
  int32_t s = p.cursor;
  DeclRecord d;
  uint32_t w = b.offset;
  bool virtualGiven = false;
  auto modifier = [&](uint16_t k) {
    if (k == KW_CONST) d.declFlags |= kModConst;
    if (k == KW_STATIC) d.declFlags |= kModStatic;
    if (k == KW_ABSTRACT) d.declFlags |= kModAbstract;
    if (k == KW_VIRTUAL) d.declFlags |= kModVirtual;
  };
  while (CurrentKind(p) == KW_CONST || CurrentKind(p) == KW_STATIC) {
    modifier(CurrentKind(p));
    Advance(p);
  }
  if (CurrentKind(p) == KW_VIRTUAL || CurrentKind(p) == KW_ABSTRACT) {
    w = CurrentToken(p).offset;
    modifier(CurrentKind(p));
    virtualGiven = true;
    Advance(p);
    if (!IsProcKeyword(CurrentKind(p))) {
      ReportDiag(*p.sink, kVXA0678, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
      p.errorReported = 1;
      while (!IsProcKeyword(CurrentKind(p)) && !AtLineEnd(p)) Advance(p);
    }
  }
  if (virtualGiven && (d.declFlags & kModStatic)) ReportDiag(*p.sink, kVXA0678, SpanAt(static_cast<int32_t>(w)));
  // DECLARE takes only the modifiers above before the procedure keyword: a
  // word of another kind there (an access word, say) is named and passed
  // over, and the declaration read on.
  if (declareOnly && !IsProcKeyword(CurrentKind(p)) && !IsProcModifierKind(CurrentKind(p)) &&
      TokenAvailable(p, p.cursor + 1) && IsProcKeyword(KindAtIndex(p, p.cursor + 1))) {
    if (!p.errorReported) {
      const Token t = CurrentToken(p);
      const std::string word = t.kind == TK_IDENT  ? NameText(p, NameOfToken(p, t))
                               : IsKeywordKind(t.kind) ? Lower(std::string(TokenKindSpelling(t.kind)))
                                                       : std::string(TokenKindSpelling(t.kind));
      ReportDiag(*p.sink, kVXA0936, SpanAt(static_cast<int32_t>(t.offset)), word);
    }
    Advance(p);
  }
  if (!IsProcKeyword(CurrentKind(p))) return ParseError(p, kVXA0408, "");
  d.op = CurrentKind(p);
  // A constructor is never called through a table, and a destructor always
  // has a body to end its type's part of the object.
  if (virtualGiven && (d.op == KW_CONSTRUCTOR || (d.op == KW_DESTRUCTOR && (d.declFlags & kModAbstract))))
    ReportDiag(*p.sink, kVXA0681, SpanAt(static_cast<int32_t>(w)));
  Advance(p);
  bool qualified = false;
  Token nameTok = CurrentToken(p);
  if (IsNameToken(nameTok.kind) && !(d.op == KW_OPERATOR && !IsKeywordKind(nameTok.kind) && false)) {
    d.extra2 = WrittenSpellingId(p, nameTok);
    d.name = DeclaredName(p);
    qualified = ParseQualifiedTail(p, d);
  } else if ((d.op == KW_FUNCTION || d.op == KW_SUB || d.op == KW_PROPERTY) && !p.errorReported) {
    ReportDiag(*p.sink, kVXA0406, SpanAt(static_cast<int32_t>(nameTok.offset)));
    p.errorReported = 1;
  }
  if (d.op == KW_OPERATOR) ParseOperatorName(p, d);
  if (CurrentKind(p) == TK_LPAREN && IdentIs(p, p.cursor + 1, "of")) {
    Advance(p);
    Advance(p);
    d.c = ParseTypeParamList(p);
    d.declFlags |= kModGeneric;
    // sub stack(of t).push: a member of a generic type.
    qualified |= ParseQualifiedTail(p, d);
    if (d.op == KW_OPERATOR) ParseOperatorName(p, d);
  }
  ParseProcConventions(p, d);
  ParseParamList(p, d);
  // Nothing passes arguments to a destructor: one that asked for some would
  // never be run.
  if (d.op == KW_DESTRUCTOR && !p.errorReported) {
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t item = ItemAt(*p.tree, d.start + i);
      if (NodeKindAt(*p.tree, item) != N_PARAM) continue;
      ReportDiag(*p.sink, kVXA0426, SpanAt(static_cast<int32_t>(NodeAt(*p.tree, item).offset)));
      break;
    }
  }
  CheckVariadicParams(p, d, CallingConventionOfFlags(d.declFlags), d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR,
                      declareOnly && p.bodyDepth > 0);
  const bool byrefResult = ParseProcResult(p, d);
  if (d.op == KW_PROPERTY && d.a == 0 && !p.errorReported) {
    // Without a result it is a setter, which takes the value to store.
    bool takesValue = false;
    for (int32_t i = 0; i < d.count && !takesValue; ++i) takesValue = NodeKindAt(*p.tree, ItemAt(*p.tree, d.start + i)) == N_PARAM;
    if (!takesValue) ReportDiag(*p.sink, kVXA0787, SpanAt(static_cast<int32_t>(b.offset)));
  }
  const int32_t priority = ParseProcTrailer(p, d, declareOnly, s);
  CheckProcModifiers(p, d, b.offset, w, virtualGiven, qualified);
  if (qualified || p.bodyDepth > 0) AddMemberProcName(p, static_cast<int32_t>(d.name));
  else AddProcName(p, static_cast<int32_t>(d.name));
  auto finish = [&](int32_t node) {
    if (qualified) OrNodeFlags(*p.tree, node, NF_QUALIFIED);
    if (byrefResult) OrNodeFlags(*p.tree, node, NF_BYREF);
    return node;
  };
  if (declareOnly) {
    int32_t node = finish(AstDecl(p, N_PROC, b.offset, d));
    AttachMethodImplements(p, node, s);
    return node;
  }
  ParseProcBody(p, d, qualified, b.offset);
  int32_t node = finish(AstDecl(p, N_PROC, b.offset, d));
  p.tree->procEndPairs.insert(p.tree->procEndPairs.end(),
                              {node, static_cast<int32_t>(TokenAtIndex(p, p.cursor - 1).offset)});
  if (priority > 0) p.tree->procPairs.insert(p.tree->procPairs.end(), {node, priority});
  if (qualified) RecordTokenSpan(*p.tree, node, s, p.cursor);
  return node;
}

// Statements up to END (NAMESPACE and EXTERN bodies).
std::vector<int32_t> ParseBodyStatements(Parser& p) {
  std::vector<int32_t> body;
  for (;;) {
    SkipNewlines(p);
    if (AtInputEnd(p) || CurrentKind(p) == KW_END) break;
    int32_t before = p.cursor;
    int32_t s = ParseStatement(p);
    if (s) body.push_back(s);
    if (p.cursor == before) Advance(p);
  }
  return body;
}

// NAMESPACE and EXTERN bodies nest through statements; they share the
// statement nesting limit.
bool EnterBody(Parser& p) {
  if (p.statementDepth >= kMaxStatementDepth || p.limitHit) {
    ReportNestingLimit(p, "statements nested more than 1024 deep");
    return false;
  }
  ++p.statementDepth;
  return true;
}

int32_t ParseNamespace(Parser& p) {
  Token ns = CurrentToken(p);
  Advance(p);
  std::vector<uint32_t> parts, spellings;
  spellings.push_back(WrittenSpellingId(p, CurrentToken(p)));
  uint32_t first = DeclaredName(p);
  if (first == 0) {
    ++p.anonNamespaceCounter;
    first = static_cast<uint32_t>(InternName(*p.interner, "label$" + std::to_string(p.anonNamespaceCounter)));
  }
  parts.push_back(first);
  int32_t alias = 0;
  if (Accept(p, KW_ALIAS) && CurrentKind(p) == TK_STRING) {
    alias = static_cast<int32_t>(StringLiteralTextId(p, CurrentToken(p)));
    if (alias == 0) ReportDiag(*p.sink, kVXA0672, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
    Advance(p);
  }
  while (CurrentKind(p) == TK_DOT) {
    Advance(p);
    spellings.push_back(WrittenSpellingId(p, CurrentToken(p)));
    parts.push_back(DeclaredName(p));
  }
  std::string saved = p.namespacePath;
  for (uint32_t part : parts) p.namespacePath += (p.namespacePath.empty() ? "" : ".") + Lower(NameText(p, part));
  if (Pp(p)) PpSetNamespacePath(Pp(p), p.namespacePath);
  ++p.namespaceDepth;
  std::vector<int32_t> body;
  if (EnterBody(p)) {
    body = ParseBodyStatements(p);
    --p.statementDepth;
  }
  --p.namespaceDepth;
  p.namespacePath = saved;
  if (Pp(p)) PpSetNamespacePath(Pp(p), p.namespacePath);
  ExpectBlockEnd(p, KW_NAMESPACE, ns.offset);
  DeclRecord inner;
  inner.name = parts.back();
  inner.extra2 = spellings.back();
  inner.extra = alias;
  SetRun(p, inner, body);
  int32_t node = AstDecl(p, N_NAMESPACE, ns.offset, inner);
  for (size_t i = parts.size() - 1; i-- > 0;) {
    DeclRecord outer;
    outer.name = parts[i];
    outer.extra2 = spellings[i];
    SetRun(p, outer, {node});
    node = AstDecl(p, N_NAMESPACE, ns.offset, outer);
  }
  return node;
}

std::string ParseDottedName(Parser& p) {
  std::string text;
  while (CurrentKind(p) == TK_DOT) {
    text += ".";
    Advance(p);
  }
  uint32_t first = ReadDeclName(p);
  if (first == 0) return text.find_first_not_of('.') == std::string::npos && text.empty() ? "" : text;
  text += NameText(p, first);
  while (CurrentKind(p) == TK_DOT) {
    Advance(p);
    uint32_t next = ReadDeclName(p);
    if (next == 0) break;
    text += "." + NameText(p, next);
  }
  return text;
}

void NoteUsing(Parser& p, const std::string& text) {
  if (!Pp(p) || text.empty()) return;
  std::string name = Lower(text.substr(text.find_first_not_of('.') == std::string::npos ? text.size()
                                                                                          : text.find_first_not_of('.')));
  PpAddUsingPair(Pp(p), p.namespacePath, name);
  if (p.namespaceDepth == 0 && p.procDepth == 0) PpAddFileUsing(Pp(p), name);
}

int32_t ParseUsing(Parser& p) {
  Token u = CurrentToken(p);
  Advance(p);
  DeclRecord d;
  std::string first = ParseDottedName(p);
  if (!first.empty()) {
    d.name = static_cast<uint32_t>(InternName(*p.interner, first));
    NoteUsing(p, first);
  }
  std::vector<int32_t> more;
  while (Accept(p, TK_COMMA)) {
    uint32_t at = CurrentToken(p).offset;
    std::string next = ParseDottedName(p);
    if (next.empty()) {
      if (!p.errorReported) ReportDiag(*p.sink, kVXA0406, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
      break;
    }
    DeclRecord e;
    e.name = static_cast<uint32_t>(InternName(*p.interner, next));
    NoteUsing(p, next);
    more.push_back(AstDecl(p, N_USING, at, e));
  }
  SetRun(p, d, more);
  return AstDecl(p, N_USING, u.offset, d);
}

int32_t ParseOption(Parser& p, uint32_t offset) {
  ParseError(p, kVXA0409, "OPTION");
  Advance(p);
  DeclRecord d;
  d.name = ReadDeclName(p);
  if (d.name && NameIs(p, d.name, "base")) d.a = ParseExpression(p, 1);
  return AstDecl(p, N_OPTION, offset, d);
}

int32_t ParseEnum(Parser& p) {
  Token e = CurrentToken(p);
  Advance(p);
  DeclRecord d;
  constexpr uint16_t kExplicitWord = 146;  // EXPLICIT
  const Token nameTok = CurrentToken(p);
  d.name = DeclaredName(p);
  // `Enum Explicit Color` puts the word before the name; read on its own it
  // would declare an enum named "explicit" whose first constant is Color.
  bool misplacedExplicit = false;
  const uint16_t after = CurrentKind(p);
  if (nameTok.kind == kExplicitWord && d.name != 0 && !AtLineEnd(p) && IsNameToken(after) && after != KW_ALIAS &&
      after != kExplicitWord) {
    const Token written = CurrentToken(p);
    const uint32_t spelling = WrittenSpellingId(p, written);
    d.name = DeclaredName(p);
    const std::string name = NameText(p, spelling ? spelling : d.name);
    ReportDiag(*p.sink, kVXA0988, SpanAt(static_cast<int32_t>(nameTok.offset)), "enum explicit " + name,
               "enum " + name + " explicit");
    misplacedExplicit = true;
  }
  if (Accept(p, KW_ALIAS) && CurrentKind(p) == TK_STRING) {
    if (StringLiteralTextId(p, CurrentToken(p)) == 0)
      ReportDiag(*p.sink, kVXA0672, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
    Advance(p);
  }
  bool isExplicit = Accept(p, kExplicitWord) || misplacedExplicit;
  // An enum takes no type after its name (`Enum Level As Byte`, as other
  // languages write it). Read as the first line of constants, the words
  // would make a constant of the type's name and shift every value after it.
  if (CurrentKind(p) == KW_AS) {
    const Token as = CurrentToken(p);
    ReportDiag(*p.sink, kVXA0420, SpanAt(static_cast<int32_t>(as.offset)));
    AddRelatedNote(*p.sink, kVXA0900, SourceRange{},
                   "an enum's constants are integers of the enum's own type; its header takes no 'as' type");
    SkipToLineEnd(p);
  }
  int64_t counter = 0;
  bool known = true;
  std::vector<int32_t> items;
  for (;;) {
    SkipNewlines(p);
    if (AtInputEnd(p) || CurrentKind(p) == KW_END) break;
    Token it = CurrentToken(p);
    uint32_t name = ReadDeclName(p);
    if (name == 0) {
      Advance(p);
      continue;
    }
    DeclRecord r;
    r.name = name;
    if (Accept(p, TK_EQ) || Accept(p, TK_FATARROW)) {
      r.b = ParseExpression(p, 1);
      if (r.b) known = FoldConstant(p, r.b, counter);
    }
    if (known && p.bodyDepth == 0 && p.procDepth == 0 && Pp(p))
      PpSetConstValue(Pp(p), static_cast<int32_t>(name), counter, static_cast<int32_t>(it.offset), false);
    counter = static_cast<int64_t>(static_cast<uint64_t>(counter) + 1);
    items.push_back(AstDecl(p, N_ENUM_ITEM, it.offset, r));
    if (!Accept(p, TK_COMMA)) SkipToStatementEnd(p);
  }
  SetRun(p, d, items);
  if (items.empty() && CurrentKind(p) == KW_END && NextKindIs(p, KW_ENUM))
    ReportDiag(*p.sink, kVXA0876, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)), "ENUM");
  ExpectBlockEnd(p, KW_ENUM, e.offset);
  if (isExplicit) d.declFlags |= kEnumExplicit;
  return AstDecl(p, N_ENUM, e.offset, d);
}

int32_t ParseExternBlock(Parser& p, uint32_t offset) {
  Advance(p);
  DeclRecord d;
  Token lang = CurrentToken(p);
  d.extra = static_cast<int32_t>(StringLiteralTextId(p, lang));
  d.a = ParseExpression(p, 17);
  if (Accept(p, KW_LIB) && CurrentKind(p) == TK_STRING) {
    uint32_t lib = StringLiteralTextId(p, CurrentToken(p));
    if (lib == 0) ReportDiag(*p.sink, kVXA0673, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
    else p.libraries.push_back(lib);
    Advance(p);
  }
  SkipToStatementEnd(p);
  std::string text = Lower(NameText(p, static_cast<uint32_t>(d.extra)));
  uint8_t saved = p.conventionOverride;
  p.conventionOverride = 0;
  if (text == "c" || text == "c++") p.conventionOverride = 1;
  else if (text.compare(0, 7, "windows") == 0) p.conventionOverride = 2;
  std::vector<int32_t> body;
  if (EnterBody(p)) {
    body = ParseBodyStatements(p);
    --p.statementDepth;
  }
  bool isCpp = text == "c++";
  bool foreign = !text.empty() && !isCpp && text != "vexa";
  // C and C++ linkage live in declFlags bits of their own (kModForeign and kModCxx),
  // which no other declaration bit of these kinds shares.
  for (int32_t n : body) {
    uint16_t k = NodeKindAt(*p.tree, n);
    // Only declarations have a declaration record; any other statement's
    // payload indexes another table.
    if (k != N_VAR && k != N_TYPE && k != N_PROC) continue;
    DeclEditor edit(*p.tree, n);
    DeclRecord& r = *edit;
    if (isCpp && (k == N_VAR || k == N_TYPE || k == N_PROC)) r.declFlags |= kModCxx;
    if (foreign && (k == N_VAR || k == N_TYPE)) r.declFlags |= kModForeign;
    if (foreign && k == N_PROC) {
      r.declFlags |= kModForeign;
      if (CallingConventionOfFlags(r.declFlags) == 0) {
        if (text == "c") r.declFlags |= kModCdecl;
        else if (text.compare(0, 7, "windows") == 0) r.declFlags |= kModStdcall;
      }
    }
  }
  p.conventionOverride = saved;
  ExpectBlockEnd(p, KW_EXTERN, offset);
  SetRun(p, d, body);
  return AstDecl(p, N_EXTERN_BLOCK, offset, d);
}

// PRIVATE inside a region of the "private" pragma: the last (token index,
// on) pair at or before the statement's first token decides.
uint16_t PrivateRegionAccess(Parser& p, int32_t statementStart) {
  if (!p.tokenSource || !p.tokenSource->out) return 0;
  const std::vector<int32_t>& table = p.tokenSource->out->privateStates;
  size_t lo = 0, hi = table.size() / 2;  // pairs [lo, hi) still to search
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (table[mid * 2] <= statementStart) lo = mid + 1;
    else hi = mid;
  }
  if (lo == 0) return 0;
  return table[(lo - 1) * 2 + 1] != 0 ? static_cast<uint16_t>(KW_PRIVATE) : static_cast<uint16_t>(0);
}

int32_t ApplyDeclAccess(Parser& p, int32_t node, uint16_t access) {
  if (access == 0 || node == 0 || NodeKindClass(NodeKindAt(*p.tree, node)) != 3) return node;
  DeclEditor r(*p.tree, node);
  if (access == KW_PUBLIC) r->declFlags |= kModPublic;
  else {
    r->declFlags |= kModModulePrivate;
    if (NodeKindAt(*p.tree, node) == N_PROC) r->declFlags |= kModInternal;
  }
  return node;
}

}  // namespace

int32_t ParseProcDeclaration(Parser& p, bool declareOnly) { return ParseProcDecl(p, declareOnly); }

// The declared name as written, with its letter case, from the source text.
// Only an identifier whose text at its position spells its own name counts:
// a keyword used as a name, or a token a macro produced, has no written
// spelling (later passes tell keywords used as names by that).
uint32_t WrittenSpellingId(Parser& p, const Token& tok) {
  if (tok.kind != TK_IDENT || !p.sources || tok.length <= 0) return 0;
  // Declared names come from the file of the latest name made a node, whose
  // range answers without the source table's search (files' ranges are
  // disjoint, so it is the file the search would find).
  const int32_t global = static_cast<int32_t>(tok.offset);
  const SourceFile* f = nullptr;
  int32_t local = 0;
  if (p.fileRecord && global >= p.fileBase && global <= p.fileEnd) {
    f = p.fileRecord;
    local = global - p.fileBase;
  } else {
    int32_t file = 0;
    local = LocalOffset(*p.sources, global, file);
    f = SourceFileAt(*p.sources, file);
  }
  if (!f || local < 0 || local + tok.length > f->length()) return 0;
  const char* written = f->text.data() + local;
  std::string_view name = InternedView(*p.interner, InternedLowerId(*p.interner, tok.payload));
  if (name.size() != static_cast<size_t>(tok.length)) return 0;
  bool folded = false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = written[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
      folded = true;
    }
    if (c != name[i]) return 0;
  }
  // Written in lower case, the spelling is the lower-case name itself.
  if (!folded) return static_cast<uint32_t>(InternedLowerId(*p.interner, tok.payload));
  // A short spelling is asked for again at each declaration that writes it:
  // the interner's cache of short texts answers it without hashing.
  if (tok.length <= 8) {
    // The bytes, zeros above them, by two overlapping fixed-size copies
    // instead of a call to memcpy for the length.
    const int32_t n = tok.length;
    char bytes[8] = {};
    if (n >= 4) {
      std::memcpy(bytes, written, 4);
      std::memcpy(bytes + n - 4, written + n - 4, 4);
    } else if (n >= 2) {
      std::memcpy(bytes, written, 2);
      std::memcpy(bytes + n - 2, written + n - 2, 2);
    } else {
      bytes[0] = written[0];
    }
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return static_cast<uint32_t>(InternWord(*p.interner, word, tok.length, written));
  }
  return static_cast<uint32_t>(InternBytes(*p.interner, written, tok.length));
}

// The text of a string literal as it stands in the source.
uint32_t StringLiteralTextId(Parser& p, const Token& tok) {
  if (tok.kind != TK_STRING || !p.payloads || tok.payload < 0 ||
      tok.payload >= static_cast<int32_t>(p.payloads->size()))
    return 0;
  const TokenPayload& pl = (*p.payloads)[static_cast<size_t>(tok.payload)];
  const SourceFile* f = p.sources ? SourceFileAt(*p.sources, pl.textFile) : nullptr;
  if (!f || pl.textOffset < 0 || pl.textLength <= 0 || pl.textOffset + pl.textLength > f->length()) return 0;
  return static_cast<uint32_t>(InternBytes(*p.interner, f->text.data() + pl.textOffset, pl.textLength));
}

bool ParseDeclName(Parser& p, DeclRecord& r) {
  r.name = DeclaredName(p);
  return r.name != 0;
}


bool StartsDeclarationKind(uint16_t k) {
  switch (k) {
    case KW_ABSTRACT: case KW_CLASS: case KW_COMMON: case KW_CONST: case KW_CONSTRUCTOR: case KW_DECLARE:
    case KW_DESTRUCTOR: case KW_DIM: case KW_ENUM: case KW_EXTERN: case KW_FUNCTION: case KW_NAMESPACE:
    case KW_OPERATOR: case KW_OPTION: case KW_PRIVATE: case KW_PROPERTY: case KW_PUBLIC: case KW_REDIM:
    case KW_SHARED: case KW_STATIC: case KW_SUB: case KW_TYPE: case KW_UNION: case KW_USING: case KW_VAR:
    case KW_VIRTUAL:
      return true;
    default:
      return false;
  }
}

int32_t ParseDeclarationStatement(Parser& p) {
  int32_t s = p.cursor;
  Token first = CurrentToken(p);
  uint16_t access = 0;
  if (first.kind == KW_PUBLIC || first.kind == KW_PRIVATE) {
    access = first.kind;
    Advance(p);
  }
  // Procedures take the access of a region of the "private" pragma unless
  // they write their own.
  const uint16_t procAccess = access != 0 ? access : PrivateRegionAccess(p, s);
  uint16_t k = CurrentKind(p);
  int32_t node = 0;
  switch (k) {
    case KW_ABSTRACT: case KW_CONST: case KW_STATIC: case KW_VIRTUAL: {
      int32_t i = p.cursor + 1;
      uint16_t n = KindAtIndex(p, i);
      while (n == KW_ABSTRACT || n == KW_CONST || n == KW_STATIC || n == KW_VIRTUAL) n = KindAtIndex(p, ++i);
      if (IsProcKeyword(n)) node = ApplyDeclAccess(p, ParseProcDecl(p, false), procAccess);
      else if (k == KW_CONST) node = ApplyDeclAccess(p, ParseConstStatement(p), access);
      else if (k == KW_STATIC) node = ApplyDeclAccess(p, ParseVarStatement(p), access);
      else node = ParseError(p, kVXA0408, "");
      break;
    }
    case KW_CLASS:
      node = ApplyDeclAccess(p, ParseClassDecl(p), access);
      break;
    case KW_TYPE: case KW_UNION:
      node = ApplyDeclAccess(p, ParseTypeDecl(p), access);
      break;
    case KW_PROPERTY:
      RewritePropertyBlock(p);
      node = ApplyDeclAccess(p, ParseProcDecl(p, false), procAccess);
      break;
    case KW_CONSTRUCTOR: case KW_DESTRUCTOR: case KW_FUNCTION: case KW_OPERATOR: case KW_SUB:
      node = ApplyDeclAccess(p, ParseProcDecl(p, false), procAccess);
      break;
    case KW_DECLARE:
      Advance(p);
      node = ApplyDeclAccess(p, ParseProcDecl(p, true), procAccess);
      break;
    case KW_COMMON: case KW_DIM: case KW_REDIM: case KW_SHARED: case KW_VAR:
      node = ApplyDeclAccess(p, ParseVarStatement(p), access);
      break;
    case KW_EXTERN:
      if (KindAtIndex(p, p.cursor + 1) == TK_STRING) node = ParseExternBlock(p, first.offset);
      else node = ApplyDeclAccess(p, ParseVarStatement(p), access);
      break;
    case KW_ENUM:
      node = ApplyDeclAccess(p, ParseEnum(p), access);
      break;
    case KW_NAMESPACE:
      node = ApplyDeclAccess(p, ParseNamespace(p), access);
      break;
    case KW_OPTION:
      node = ParseOption(p, first.offset);
      break;
    case KW_USING:
      node = ParseUsing(p);
      break;
    case TK_IDENT:
      if (IsInterfaceAhead(p)) {
        node = ApplyDeclAccess(p, ParseInterface(p), access);
        break;
      }
      if (IsPartialAhead(p)) {
        node = ApplyDeclAccess(p, ParsePartialType(p, access), access);
        break;
      }
      return ParseError(p, kVXA0408, "");
    default:
      return ParseError(p, kVXA0408, "");
  }
  if (p.declSpans && node != 0 && p.cursor > s) p.tree->declSpans.insert(p.tree->declSpans.end(), {node, s, p.cursor});
  switch (k) {
    case KW_CLASS: case KW_TYPE: case KW_UNION: case KW_ENUM: case KW_COMMON: case KW_DIM: case KW_REDIM:
    case KW_SHARED: case KW_VAR: case KW_EXTERN: case KW_STATIC: case TK_IDENT:
      NoteDeclTypeTexts(p, node);
      break;
    default:
      break;
  }
  return node;
}

int32_t ParseParamList(Parser& p, DeclRecord& d) {
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = 0;
  if (CurrentKind(p) != TK_LPAREN) return 0;
  Advance(p);
  ScratchList paramsScratch;
  std::vector<int32_t>& params = paramsScratch.list;
  if (CurrentKind(p) != TK_RPAREN) {
    do {
      int32_t before = p.cursor;
      Token m = CurrentToken(p);
      DeclRecord r;
      uint16_t flags = 0;
      // OPTIONAL before a parameter, as other BASICs mark one that a call
      // may leave out: here the default value alone does that. The word
      // is told and passed over, so the parameter it stands before is
      // read as written instead of taken for a parameter named "optional".
      if (m.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(m.payload), "optional")) {
        const uint16_t after = KindAtIndex(p, p.cursor + 1);
        if (after == KW_BYVAL || after == KW_BYREF || after == TK_IDENT) {
          if (!p.errorReported) {
            ParseError(p, kVXA0409, "OPTIONAL");
            AddRelatedNote(*p.sink, kVXA0900, SourceRange{},
                           "a parameter given a default value ('= value' after its type) may be left out of a "
                           "call");
          }
          Advance(p);
        }
      }
      if (Accept(p, KW_BYVAL)) flags = NF_BYVAL;
      else if (Accept(p, KW_BYREF)) flags = NF_BYREF;
      if (CurrentKind(p) == TK_ELLIPSIS) {
        Advance(p);
        r.op = TK_ELLIPSIS;
        params.push_back(AstDecl(p, N_PARAM, m.offset, r));
        continue;
      }
      if (CurrentKind(p) != KW_AS && CurrentKind(p) != TK_LPAREN) {
        r.extra2 = WrittenSpellingId(p, CurrentToken(p));
        r.name = ReadDeclName(p);
        if (r.name == 0) {
          params.push_back(ParseError(p, kVXA0406, ""));
          break;
        }
      }
      if (CurrentKind(p) == TK_LPAREN) {
        Advance(p);
        int32_t commas = 0, depth = 1;
        if (CurrentKind(p) != TK_RPAREN && !AtInputEnd(p)) {
          while (!AtInputEnd(p)) {
            uint16_t k = CurrentKind(p);
            if (k == TK_LPAREN) ++depth;
            else if (k == TK_RPAREN && --depth == 0) break;
            else if (k == TK_COMMA && depth == 1) ++commas;
            Advance(p);
          }
          r.declFlags = static_cast<uint32_t>(commas + 1);
        }
        Expect(p, TK_RPAREN, ")");
        if ((flags & NF_BYVAL) && !p.errorReported)
          ReportDiag(*p.sink, kVXA0425, SpanAt(static_cast<int32_t>(m.offset)), "byval", NameText(p, r.name));
        flags = static_cast<uint16_t>((flags & NF_BYVAL) | NF_ARRAY);
      }
      if (Accept(p, KW_AS)) r.a = ParseTypeSpec(p);
      if (CurrentKind(p) == TK_ELLIPSIS) {
        if (flags & NF_ARRAY) {
          Advance(p);
          flags |= NF_VARIADIC;
        } else if (r.a) {
          ReportDiag(*p.sink, kVXA0424, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)),
                     r.name ? NameText(p, r.name) : "args");
          Advance(p);
        }
      }
      if (Accept(p, TK_EQ) || Accept(p, TK_FATARROW)) r.b = ParseExpression(p, 1);
      int32_t n = AstDecl(p, N_PARAM, m.offset, r);
      OrNodeFlags(*p.tree, n, flags);
      NoteParamTypeText(p, n);
      params.push_back(n);
      if (p.cursor == before) break;
    } while (Accept(p, TK_COMMA));
  }
  Expect(p, TK_RPAREN, ")");
  // A typed variadic parameter gathers every argument from its place on:
  // a parameter after it could never be given one, and what the call
  // passes it is the whole of its value, so it has no default.
  if (!p.errorReported) {
    for (size_t i = 0; i < params.size(); ++i) {
      const int32_t n = params[i];
      if (NodeKindAt(*p.tree, n) != N_PARAM || !(NodeFlagsAt(*p.tree, n) & NF_VARIADIC)) continue;
      const SourceRange at = SpanAt(static_cast<int32_t>(NodeOffsetAt(*p.tree, n)));
      if (i + 1 < params.size()) ReportDiag(*p.sink, kVXA0973, at);
      else if (DeclOfNode(*p.tree, n).b) ReportDiag(*p.sink, kVXA0974, at);
    }
  }
  SetRun(p, d, params);
  return d.count;
}

bool FoldConstant(Parser& p, int32_t node, int64_t& value) {
  // Folding recurses over the operands; expressions are at most 256 deep and
  // operator chains are left-leaning, so the depth stays bounded by a guard.
  struct Folder {
    Parser& p;
    int32_t depth = 0;
    bool Fold(int32_t n, int64_t& out) {
      if (n == 0 || ++depth > 4096) return false;
      bool ok = FoldInner(n, out);
      --depth;
      return ok;
    }
    bool FoldInner(int32_t n, int64_t& out) {
      SyntaxTree& t = *p.tree;
      switch (NodeKindAt(t, n)) {
        case N_INT_LIT:
          out = static_cast<int64_t>(LiteralOfNode(t, n).intValue);
          return true;
        case N_IDENT: {
          Preprocessor* pp = p.tokenSource ? p.tokenSource->pp : nullptr;
          return pp && PpDeclaredConstValue(pp, static_cast<int32_t>(IdentOfNode(t, n).name), out);
        }
        case N_UNARY: {
          UnaryRecord u = UnaryOfNode(t, n);
          int64_t v = 0;
          if (u.op != TK_MINUS || !Fold(u.operand, v)) return false;
          out = static_cast<int64_t>(0 - static_cast<uint64_t>(v));
          return true;
        }
        case N_BINARY: {
          BinaryRecord b = BinaryOfNode(t, n);
          if (b.op != TK_PLUS && b.op != TK_MINUS && b.op != TK_STAR && b.op != TK_BACKSLASH) return false;
          int64_t l = 0, r = 0;
          if (!Fold(b.left, l) || !Fold(b.right, r)) return false;
          uint64_t ul = static_cast<uint64_t>(l), ur = static_cast<uint64_t>(r);
          switch (b.op) {
            case TK_PLUS: out = static_cast<int64_t>(ul + ur); return true;
            case TK_MINUS: out = static_cast<int64_t>(ul - ur); return true;
            case TK_STAR: out = static_cast<int64_t>(ul * ur); return true;
            default:
              if (r == 0) return false;
              // The most negative value divided by -1 overflows; it folds to
              // 0 instead of trapping.
              if (r == -1 && l == INT64_MIN) {
                out = 0;
                return true;
              }
              out = l / r;
              return true;
          }
        }
        case N_PAREN: {
          ListHeader h = ListOfNode(t, n);
          if (h.count != 1) return false;
          return Fold(ItemAt(t, h.start), out);
        }
        default:
          return false;
      }
    }
  };
  Folder f{p};
  int64_t v = 0;
  if (!f.Fold(node, v)) return false;
  value = v;
  return true;
}

}  // namespace vexa
