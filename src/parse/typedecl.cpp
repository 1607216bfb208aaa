// TYPE, UNION and CLASS declarations: the alias forms, the block heads
// (generic parameters, nomove, EXTERN "c", FIELD = n, EXTENDS), and the body
// with its header lines, sections, fields, bit widths, auto-properties and
// member declarations.
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/derive_set.h"
#include "src/parse/parser.h"
#include "src/parse/scratch.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

std::string Lower(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

// A report that honours the once-per-statement flag without setting it.
void Report(Parser& p, int row, uint32_t offset, std::string_view a0 = {}, std::string_view a1 = {}) {
  if (!p.errorReported) ReportDiag(*p.sink, row, SpanAt(static_cast<int32_t>(offset)), a0, a1);
}

// Copies the items to the end of the shared items array and stores where the run starts and how
// long it is. The children must be parsed before this call: parsing them can append runs of their
// own, and this run has to stay contiguous.
void SetRun(Parser& p, DeclRecord& d, const std::vector<int32_t>& items) {
  d.start = static_cast<int32_t>(p.tree->items.size());
  d.count = static_cast<int32_t>(items.size());
  p.tree->items.insert(p.tree->items.end(), items.begin(), items.end());
}

// A colon arrives as an end-of-line token with TF_COLON set, so the same token can end a
// statement, follow a section word or introduce a bit width. Callers decide which from the
// neighbouring tokens.
bool IsEndOfLineColon(const Token& t) { return t.kind == TK_EOL && (t.flags & TF_COLON); }

std::string TypeNameText(Parser& p, const DeclRecord& r) {
  return NameText(p, r.extra2 ? r.extra2 : r.name);
}

// Relies on the order of the token kinds: a kind above TK_EOL is taken as text left over on the
// line. Setting errorReported keeps later reports on the same statement quiet.
void ExpectMemberEnd(Parser& p) {
  if (CurrentKind(p) > TK_EOL && !p.errorReported) {
    ReportDiag(*p.sink, kVXA0420, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
    p.errorReported = 1;
  }
}

// An alias of, or to, a keyword that cannot name a type.
void CheckKeywordTypeName(Parser& p, int32_t node) {
  if (p.errorReported || node == 0 || NodeKindAt(*p.tree, node) != N_TYPEREF) return;
  if (NodeFlagsAt(*p.tree, node) & NF_PROC_TYPE) return;
  uint16_t op = DeclOfNode(*p.tree, node).op;
  if (!IsKeywordKind(op) || StartsTypeKind(op) || TokenKindClass(op) == 2) return;
  std::string name(TokenKindName(op));
  // Drops the first three characters of the token kind's name and lowers the rest, so a kind named
  // KW_GOTO is shown to the user as goto.
  name = Lower(name.size() > 3 ? name.substr(3) : name);
  ReportDiag(*p.sink, kVXA0893, SpanAt(static_cast<int32_t>(NodeOffsetAt(*p.tree, node))), name);
}

// FIELD = n. The alignment is kept in the record's op, not in the low bits
// of declFlags, where an EXTERN block's C-linkage bit (kModForeign) would merge
// with it: FIELD = 32 would read as C linkage, and C linkage would turn
// FIELD = 1 into 33.
void ParseFieldClause(Parser& p, DeclRecord& r) {
  if (CurrentKind(p) != KW_FIELD) return;
  Advance(p);
  if (!Accept(p, TK_EQ) && !Accept(p, TK_FATARROW)) return;
  int32_t v = ParseExpression(p, 1);
  r.op = 0;
  int64_t value = 0;
  // The unsigned cast lets one comparison reject both ends of the range: -1 becomes 2^64 - 1 and
  // fails just as 65536 does, while 65535 still fits the 16-bit op. A rejected or non-constant
  // value leaves the alignment at 0.
  if (v != 0 && FoldConstant(p, v, value) && static_cast<uint64_t>(value) < 65536)
    r.op = static_cast<uint16_t>(value);
}

void ParseNomoveExtern(Parser& p, DeclRecord& r) {
  if (IdentIs(p, p.cursor, "nomove")) {
    Advance(p);
    r.declFlags |= kModNomove;
  }
  if (CurrentKind(p) == KW_EXTERN && KindAtIndex(p, p.cursor + 1) == TK_STRING) {
    Advance(p);
    Token s = CurrentToken(p);
    uint32_t text = StringLiteralTextId(p, s);
    Advance(p);
    // The C-linkage mark of a type head is a bit of its own above the
    // alignment value, so neither can change the other.
    if (text != 0 && Lower(NameText(p, text)) == "c") r.declFlags |= kModExternC;
    else Report(p, kVXA0976, s.offset, text ? NameText(p, text) : std::string());
  }
}

void AliasClause(Parser& p) {
  Token s = CurrentToken(p);
  if (s.kind != TK_STRING) return;
  if (StringLiteralTextId(p, s) == 0) ReportDiag(*p.sink, kVXA0672, SpanAt(static_cast<int32_t>(s.offset)));
  Advance(p);
}

bool IsAnyName(Parser& p, int32_t node) {
  return node != 0 && NodeKindAt(*p.tree, node) == N_IDENT && NameIs(p, IdentOfNode(*p.tree, node).name, "any");
}

// Gives the members of a nested type the access of the section it stands in, descending through
// further nested types. Zero bits mean a public section and change nothing. A member that already
// has private or protected keeps it.
void ApplyDefaultAccess(Parser& p, int32_t typeNode, uint32_t bits) {
  if (bits == 0 || typeNode == 0 || NodeKindAt(*p.tree, typeNode) != N_TYPE) return;
  DeclRecord r = DeclOfNode(*p.tree, typeNode);
  for (int32_t i = 0; i < r.count; ++i) {
    int32_t m = ItemAt(*p.tree, r.start + i);
    if (m == 0) continue;
    uint16_t k = NodeKindAt(*p.tree, m);
    if (k == N_TYPE) {
      ApplyDefaultAccess(p, m, bits);
    } else if (k == N_VAR || k == N_CONST || k == N_FIELD || k == N_ENUM || k == N_PROC) {
      DeclEditor d(*p.tree, m);
      if (!(d->declFlags & (kModPrivate | kModProtected))) d->declFlags |= bits;
    }
  }
}

// Runs while the cursor is still on the closing END, because the empty-body check reads END and
// the word after it. For a class that word is CLASS, which matches neither closer here, so an
// empty class is not reported.
void CheckTypeBody(Parser& p, const DeclRecord& r, bool isUnion) {
  if (!p.errorReported) {
    for (int32_t i = 0; i < r.count; ++i) {
      int32_t m = ItemAt(*p.tree, r.start + i);
      if (m == 0) continue;
      uint16_t k = NodeKindAt(*p.tree, m);
      DeclRecord f = DeclOfNode(*p.tree, m);
      uint32_t at = NodeOffsetAt(*p.tree, m);
      bool dynamic = false;
      if (k == N_FIELD && f.op == KW_REDIM) {
        dynamic = true;
      } else if (k == N_FIELD && f.op == KW_DIM) {
        dynamic = true;
        for (int32_t j = 0; j < f.count; ++j) {
          int32_t bound = ItemAt(*p.tree, f.start + j);
          // Bounds come in (lower, upper) pairs with 0 for an absent lower. a(any, any) stores 0,
          // any, 0, any and stays dynamic; a(3) stores 0, 3 and the 3 makes it fixed.
          if (bound != 0 && !IsAnyName(p, bound)) dynamic = false;
        }
      }
      if (dynamic) {
        int32_t v = f.c ? f.c : f.b;
        if (v != 0 && !IsAnyName(p, v)) ReportDiag(*p.sink, kVXA0612, SpanAt(static_cast<int32_t>(at)), NameText(p, f.name));
      }
      if (k == N_VAR && f.op == KW_STATIC && r.name == 0)
        ReportDiag(*p.sink, kVXA0884, SpanAt(static_cast<int32_t>(at)), isUnion ? "UNION" : "TYPE");
    }
  }
  // partialDepth equal to bodyDepth means this very body is the partial one; it may lack data
  // members, as the empty-body check is skipped for it.
  if (p.partialDepth != 0 && p.partialDepth == p.bodyDepth) return;
  uint16_t closer = isUnion ? static_cast<uint16_t>(KW_UNION) : static_cast<uint16_t>(KW_TYPE);
  if (CurrentKind(p) == KW_END && KindAtIndex(p, p.cursor + 1) == closer && !HasDataMember(p, r.start, r.count))
    Report(p, kVXA0876, CurrentToken(p).offset, isUnion ? "UNION" : "TYPE");
}

// ---- Header lines, derive lines and method implements clauses ----

bool InheritsLineAhead(Parser& p) {
  // The word inherits is an ordinary identifier, so the next token decides: inherits Animal is a
  // header line, while inherits as integer still declares a field.
  if (!IdentIs(p, p.cursor, "inherits") || !TokenAvailable(p, p.cursor + 1)) return false;
  uint16_t k = KindAtIndex(p, p.cursor + 1);
  return k == TK_DOT || k == TK_IDENT;
}

// Reads the IMPLEMENTS and inherits lines that open a body, in a loop that stops at the first
// other line. The base goes into r.c; the interfaces come back as one N_BLOCK node, or 0 if there
// are none. An anonymous body has no header lines.
int32_t ParseBodyHeaderLines(Parser& p, const Token& head, DeclRecord& r) {
  if (r.name == 0) return 0;
  bool isClass = (r.declFlags & kModClass) != 0;
  std::vector<int32_t> interfaces;
  uint32_t o = head.offset;
  bool seenInherits = false, seenImplements = false;
  for (;;) {
    SkipNewlines(p);
    if (AtInputEnd(p)) break;
    Token w = CurrentToken(p);
    if (w.kind == KW_IMPLEMENTS) {
      if (!seenImplements) o = w.offset;
      Advance(p);
      do {
        int32_t before = p.cursor;
        int32_t t = ParseTypeSpec(p);
        if (p.cursor == before) break;
        interfaces.push_back(t);
      } while (Accept(p, TK_COMMA));
      seenImplements = true;
    } else if (InheritsLineAhead(p)) {
      if (!isClass) {
        Report(p, kVXA0433, w.offset);
        SkipToLineEnd(p);
      } else if (seenInherits) {
        Report(p, kVXA0427, w.offset);
        SkipToLineEnd(p);
      } else {
        if (seenImplements) Report(p, kVXA0435, w.offset, "inherits");
        Advance(p);
        r.c = ParseTypeSpec(p);
        if (CurrentKind(p) == TK_COMMA) {
          Report(p, kVXA0427, CurrentToken(p).offset);
          SkipToLineEnd(p);
        }
        seenInherits = true;
      }
    } else {
      break;
    }
    SkipToStatementEnd(p);
  }
  // A class that got no base from an inherits line derives from object, so ParseTypeBody adds a
  // base member for it too.
  if (isClass && r.c == 0) {
    DeclRecord object;
    object.name = static_cast<uint32_t>(InternedLowerId(*p.interner, InternName(*p.interner, "object")));
    r.c = AstDecl(p, N_TYPEREF, head.offset, object);
  }
  return interfaces.empty() ? 0 : AstList(p, N_BLOCK, o, 0, interfaces);
}

// Called for each line after the header lines have ended. It returns true once it has reported and
// skipped a late IMPLEMENTS or inherits line; false leaves the cursor where it was.
bool RejectLateHeaderLine(Parser& p, const DeclRecord& r) {
  Token w = CurrentToken(p);
  if (w.kind == KW_IMPLEMENTS) {
    Report(p, kVXA0435, w.offset, "implements");
  } else if (InheritsLineAhead(p)) {
    if (r.declFlags & kModClass) Report(p, kVXA0435, w.offset, "inherits");
    else Report(p, kVXA0433, w.offset);
  } else {
    return false;
  }
  SkipToLineEnd(p);
  return true;
}

// The mask adds up over several derive lines, while deriveNode keeps the first one for
// diagnostics. The word must be followed by an identifier, so derive as integer remains a field.
// False means nothing was consumed.
bool ParseDeriveLine(Parser& p, uint8_t& mask, int32_t& deriveNode) {
  Token word = CurrentToken(p);
  if (!IdentIs(p, p.cursor, "derive") || (word.flags & TF_SIGIL) || KindAtIndex(p, p.cursor + 1) != TK_IDENT)
    return false;
  if (deriveNode == 0) deriveNode = AstNodeFromToken(p, word);
  Advance(p);
  static constexpr struct {
    const char* word;
    uint8_t bit;
  } kDeriveWords[] = {{"equal", kDeriveSetEqual},
                        {"order", kDeriveSetOrder},
                        {"hash", kDeriveSetHash},
                        {"text", kDeriveSetText},
                        {"fields", kDeriveSetFields}};
  while (CurrentKind(p) == TK_IDENT) {
    Token t = CurrentToken(p);
    bool known = false;
    for (const auto& w : kDeriveWords) {
      if (IdentIs(p, p.cursor, w.word)) {
        mask = static_cast<uint8_t>(mask | w.bit);
        known = true;
      }
    }
    if (!known) Report(p, kVXA1258, t.offset, NameText(p, static_cast<uint32_t>(t.payload)));
    Advance(p);
    if (!Accept(p, TK_COMMA)) {
      SkipToStatementEnd(p);
      return true;
    }
  }
  // Reached when a comma is followed by something other than an identifier, as when a line ends
  // right after derive equal and a comma.
  Report(p, kVXA0406, CurrentToken(p).offset);
  SkipToLineEnd(p);
  return true;
}

// Needs the finished type node to record against, and must run before ParseTypeBody lowers
// bodyDepth, because the partial check compares the two depths.
void FinishDerive(Parser& p, int32_t typeNode, const DeclRecord& r, bool isUnion, uint8_t mask, int32_t deriveNode) {
  if (deriveNode == 0) return;
  uint32_t d = NodeOffsetAt(*p.tree, deriveNode);
  if (isUnion) return Report(p, kVXA1259, d, "a union");
  if (r.name == 0) return Report(p, kVXA1259, d, "an anonymous type");
  if (p.partialDepth == p.bodyDepth) return Report(p, kVXA0992, d, "derive in a partial type");
  for (int32_t i = 0; i < r.count; ++i) {
    int32_t m = ItemAt(*p.tree, r.start + i);
    if (m != 0 && NodeKindAt(*p.tree, m) == N_TYPE && DeclOfNode(*p.tree, m).name == 0 &&
        (NodeFlagsAt(*p.tree, m) & NF_UNION))
      return Report(p, kVXA1260, d);
  }
  if (typeNode != 0 && mask != 0) RecordDerive(*p.tree, typeNode, mask, deriveNode);
}

// ---- Auto-properties ----

std::string LowerIdentAt(Parser& p, int32_t index) {
  Token t = TokenAtIndex(p, index);
  if (t.kind != TK_IDENT) return "";
  return Lower(NameText(p, static_cast<uint32_t>(t.payload)));
}

constexpr uint16_t kGeneratedFlags = 0x8042;
constexpr uint16_t kGeneratedMark = 0x8000;

// Looks ahead along the line first and returns false with the cursor unmoved unless it finds
// DECLARE, an optional STATIC, PROPERTY, a name, AS and a later GET. From then on it owns the line
// and returns true even after an error. Success adds a private backing member, a getter and a
// setter to members.
bool ParseAutoProperty(Parser& p, std::vector<int32_t>& members, uint32_t section) {
  if (CurrentKind(p) != KW_DECLARE) return false;
  int32_t b = p.cursor + 1;
  if (KindAtIndex(p, b) == KW_STATIC) b = p.cursor + 2;
  if (!TokenAvailable(p, b + 2) || KindAtIndex(p, b) != KW_PROPERTY || !IsNameToken(KindAtIndex(p, b + 1)) ||
      KindAtIndex(p, b + 2) != KW_AS)
    return false;
  // Searches for GET outside parentheses, stopping at the line end. Without one the line is an
  // ordinary declaration and is left to ParseDeclarationStatement.
  int32_t g = -1;
  int32_t depth = 0;
  for (int32_t i = b + 3; TokenAvailable(p, i); ++i) {
    uint16_t k = KindAtIndex(p, i);
    if (k == TK_EOL || k == TK_EOF) return false;
    if (k == TK_LPAREN) ++depth;
    else if (k == TK_RPAREN) --depth;
    else if (k == KW_GET && depth == 0) {
      g = i;
      break;
    }
  }
  if (g < 0) return false;

  p.errorReported = 0;
  uint32_t d = CurrentToken(p).offset;
  Advance(p);
  bool isStatic = Accept(p, KW_STATIC);
  Advance(p);  // PROPERTY
  int32_t nameIndex = p.cursor;
  Token nameTok = CurrentToken(p);
  uint32_t at = nameTok.offset;
  uint32_t name = NameOfToken(p, nameTok);
  std::string nameText = NameText(p, name);
  auto report = [&](uint32_t offset, const char* message) {
    if (p.errorReported) return;
    ReportDiag(*p.sink, kVXA0595, SpanAt(static_cast<int32_t>(offset)), nameText, message);
    p.errorReported = 1;
  };
  Advance(p);
  Advance(p);  // AS
  int32_t typeStart = p.cursor;
  // The type is parsed three times from the same tokens so that the backing member, the getter
  // result and the setter parameter each get a node of their own. typeEnd from the first pass
  // restores the cursor.
  int32_t t1 = ParseTypeSpec(p);
  int32_t typeEnd = p.cursor;
  p.cursor = typeStart;
  int32_t t2 = ParseTypeSpec(p);
  p.cursor = typeStart;
  int32_t t3 = ParseTypeSpec(p);
  p.cursor = typeEnd;
  int32_t value = 0;
  if (Accept(p, TK_EQ) || Accept(p, TK_FATARROW)) value = ParseExpression(p, 1);
  if (p.cursor != g) {
    report(CurrentToken(p).offset, "expected 'get' after the type");
    SkipToLineEnd(p);
    return true;
  }
  Advance(p);  // GET
  uint32_t getterAccess = section;
  // Both accessors start with the section's access. A word after the comma changes the setter
  // only: in a public section, get, private set gives a public getter and a private setter.
  uint32_t setterAccess = getterAccess;
  bool isSet = false;
  if (Accept(p, TK_COMMA)) {
    if (Accept(p, KW_PUBLIC)) setterAccess = 0;
    else if (Accept(p, KW_PROTECTED)) setterAccess = kModProtected;
    else if (Accept(p, KW_PRIVATE)) setterAccess = kModPrivate;
    std::string word = LowerIdentAt(p, p.cursor);
    if (word != "set" && word != "init") {
      report(CurrentToken(p).offset, "expected 'set' or 'init' after 'get,'");
      SkipToLineEnd(p);
      return true;
    }
    isSet = word == "set";
    Advance(p);
    // Refuses a setter more open than its getter. In a private section get, public set fails, as
    // it does in a protected section; get, set passes because both share the section's access.
    if (setterAccess != kModPrivate &&
        (getterAccess == kModPrivate || (getterAccess == kModProtected && setterAccess == 0)))
      report(d, "the setter cannot be more visible than the getter");
  }
  if (!AtLineEnd(p)) {
    report(CurrentToken(p).offset, "nothing may follow the accessor clause");
    SkipToLineEnd(p);
  }
  bool accepted = p.bodyDepth == 1 && !p.unionBody;
  if (!accepted) report(d, "an auto-property must be declared directly in a TYPE");
  // A property Age gets the backing name age@prop, used by the member built here and, through the
  // queued record, by the accessor bodies emitted later.
  uint32_t backing = static_cast<uint32_t>(InternName(*p.interner, Lower(nameText) + "@prop"));

  if (isStatic) {
    DeclRecord item;
    item.name = backing;
    item.a = t1;
    item.b = value;
    int32_t itemNode = AstDecl(p, N_VAR_ITEM, at, item);
    DeclRecord var;
    var.op = KW_STATIC;
    SetRun(p, var, {itemNode});
    var.declFlags = kModPrivate;
    int32_t node = AstDecl(p, N_VAR, at, var);
    OrNodeFlags(*p.tree, node, NF_STATIC);
    members.push_back(node);
  } else {
    DeclRecord field;
    field.name = backing;
    field.a = t1;
    field.c = value;
    field.declFlags = kModPrivate;
    members.push_back(AstDecl(p, N_FIELD, at, field));
  }
  DeclRecord getter;
  getter.name = name;
  getter.a = t2;
  getter.op = KW_PROPERTY;
  getter.start = static_cast<int32_t>(p.tree->items.size());
  getter.declFlags = getterAccess | (isStatic ? kModStatic : kModConst) | kModAutoProperty;
  members.push_back(AstDecl(p, N_PROC, at, getter));
  DeclRecord param;
  param.name = static_cast<uint32_t>(InternName(*p.interner, "value"));
  param.a = t3;
  int32_t paramNode = AstDecl(p, N_PARAM, at, param);
  OrNodeFlags(*p.tree, paramNode, NF_POST);
  DeclRecord setter;
  setter.name = name;
  setter.op = KW_PROPERTY;
  SetRun(p, setter, {paramNode});
  // Only an explicit set makes a freely writable property. With init, or with get and no second
  // accessor, a setter is still built but marked kModInitOnly.
  setter.declFlags = setterAccess | (isStatic ? kModStatic : 0u) | (isSet ? 0u : kModInitOnly) | kModAutoProperty;
  members.push_back(AstDecl(p, N_PROC, at, setter));
  AddMemberProcName(p, static_cast<int32_t>(name));
  Token& getTok = (*p.tokens)[static_cast<size_t>(g)];
  // The mark on the GET token remembers that this property has been queued, so parsing the same
  // tokens a second time does not queue it twice.
  if (accepted && !(getTok.flags & kGeneratedMark)) {
    getTok.flags |= kGeneratedMark;
    p.autoProperties.push_back({nameIndex, typeStart, typeEnd, backing, isStatic ? 1 : 0});
  }
  return true;
}

// Copies the range from from up to but not including to. TF_LINE_START is cleared because the
// copies land in the middle of a generated line.
void CopyTokenRange(Parser& p, std::vector<Token>& list, int32_t from, int32_t to) {
  for (int32_t i = from; i < to; ++i) {
    Token t = TokenAtIndex(p, i);
    t.flags = static_cast<uint16_t>((t.flags | kGeneratedMark) & ~TF_LINE_START);
    list.push_back(t);
  }
}

// Writes the accessor bodies as tokens and splices them in at the cursor, to be parsed as ordinary
// code. For Age as integer in Person they read: const property Person.Age() as integer, return
// this.age@prop, end property; then property Person.Age(byval value as integer), this.age@prop =
// value, end property.
void EmitAutoPropertyAccessors(Parser& p, int32_t ownerFirst, int32_t ownerEnd) {
  if (p.autoProperties.empty()) return;
  std::vector<AutoPropertyRecord> records;
  records.swap(p.autoProperties);
  const int32_t thisId = InternName(*p.interner, "this");
  const int32_t valueId = InternName(*p.interner, "value");
  std::vector<Token> n;
  for (const AutoPropertyRecord& r : records) {
    uint32_t at = TokenAtIndex(p, r.nameIndex).offset;
    auto emit = [&](uint16_t kind, bool lineStart = false, int32_t payload = 0) {
      Token t;
      t.kind = kind;
      t.flags = static_cast<uint16_t>(kGeneratedFlags | (lineStart ? TF_LINE_START : 0));
      // Each token made here takes the offset of the property's name, so a message about generated
      // code points at the declaration.
      t.offset = at;
      t.payload = payload;
      n.push_back(t);
    };
    // The owner range is one token for a plain type and longer for a generic one, such as Box(of
    // T). A static property there is reported and gets no bodies.
    if (r.isStatic && ownerEnd - ownerFirst >= 2) {
      if (!p.errorReported)
        ReportDiag(*p.sink, kVXA0595, SpanAt(static_cast<int32_t>(at)), NameText(p, NameOfToken(p, TokenAtIndex(p, r.nameIndex))),
                   "a static auto-property cannot be declared in a generic type");
      continue;
    }
    auto ownerDotName = [&]() {
      CopyTokenRange(p, n, ownerFirst, ownerEnd);
      emit(TK_DOT);
      CopyTokenRange(p, n, r.nameIndex, r.nameIndex + 1);
    };
    auto storage = [&](bool lineStart) {
      if (!r.isStatic) {
        emit(TK_IDENT, lineStart, thisId);
        emit(TK_DOT);
        emit(TK_IDENT, false, static_cast<int32_t>(r.backing));
      } else {
        emit(TK_IDENT, lineStart, static_cast<int32_t>(r.backing));
      }
    };
    emit(TK_EOL);
    if (!r.isStatic) {
      emit(KW_CONST, true);
      emit(KW_PROPERTY);
    } else {
      emit(KW_PROPERTY, true);
    }
    ownerDotName();
    emit(TK_LPAREN);
    emit(TK_RPAREN);
    emit(KW_AS);
    CopyTokenRange(p, n, r.typeStart, r.typeEnd);
    emit(TK_EOL);
    emit(KW_RETURN, true);
    if (!r.isStatic) {
      emit(TK_IDENT, false, thisId);
      emit(TK_DOT);
      emit(TK_IDENT, false, static_cast<int32_t>(r.backing));
    } else {
      emit(TK_IDENT, false, static_cast<int32_t>(r.backing));
    }
    emit(TK_EOL);
    emit(KW_END, true);
    emit(KW_PROPERTY);
    emit(TK_EOL);
    emit(KW_PROPERTY, true);
    ownerDotName();
    emit(TK_LPAREN);
    emit(KW_BYVAL);
    emit(TK_IDENT, false, valueId);
    emit(KW_AS);
    CopyTokenRange(p, n, r.typeStart, r.typeEnd);
    emit(TK_RPAREN);
    emit(TK_EOL);
    storage(true);
    emit(TK_EQ);
    emit(TK_IDENT, false, valueId);
    emit(TK_EOL);
    emit(KW_END, true);
    emit(KW_PROPERTY);
  }
  if (n.empty()) return;
  int32_t c = p.cursor;
  TokenAvailable(p, c);
  // The shared splice keeps the private-pragma table and the recorded token
  // spans pointing at the tokens they pointed at.
  SpliceTokensAt(p, c, c, n);
}

// ---- Fields ----

// Bounds of a field: pairs (lower, upper) per dimension; lower 0 without TO.
void ParseFieldBounds(Parser& p, DeclRecord& r) {
  // The bounds (1 to 5, 9) are stored as 1, 5, 0, 9, so count is twice the number of dimensions.
  // Empty parentheses store nothing and leave count at 0.
  if (!Accept(p, TK_LPAREN)) return;
  std::vector<int32_t> pairs;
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
      int32_t first = part();
      if (p.cursor == before) break;
      if (Accept(p, KW_TO)) {
        pairs.push_back(first);
        pairs.push_back(part());
      } else {
        pairs.push_back(0);
        pairs.push_back(first);
      }
    } while (Accept(p, TK_COMMA));
  }
  Expect(p, TK_RPAREN, ")");
  SetRun(p, r, pairs);
}

bool IsWordOperatorName(uint16_t k) {
  switch (k) {
    case KW_AND: case KW_ANDALSO: case KW_DELETE: case KW_EQV: case KW_IMP: case KW_MOD: case KW_NEW:
    case KW_NOT: case KW_OR: case KW_ORELSE: case KW_SHL: case KW_SHR: case KW_XOR:
      return true;
    default:
      return false;
  }
}

// Parses what follows a field's name in fixed order: bounds, bit width, type, initializer. They
// land in the run, b, a and c. The caller has already set the name and consumed it.
void FieldTail(Parser& p, DeclRecord& f, uint32_t offset, bool redim, bool checks, bool colonAlwaysWidth,
               std::vector<int32_t>& members, uint32_t section) {
  if (checks && CurrentKind(p) == TK_LPAREN && NextKindIs(p, TK_RPAREN) && !redim)
    ReportDiag(*p.sink, kVXA0721, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)), NameText(p, f.name));
  ParseFieldBounds(p, f);
  if (f.count > 0) f.op = redim ? KW_REDIM : KW_DIM;
  if (IsEndOfLineColon(CurrentToken(p))) {
    // With colonAlwaysWidth a colon here is read as a width, never as the end of the statement.
    if (colonAlwaysWidth) {
      Advance(p);
      f.b = ParseExpression(p, 1);
    } else if (KindAtIndex(p, p.cursor + 1) == TK_INT) {
      Advance(p);
      f.b = ParseExpression(p, 1);
    }
  }
  if (Accept(p, KW_AS)) f.a = ParseTypeSpec(p);
  if (Accept(p, TK_EQ) || Accept(p, TK_FATARROW)) f.c = ParseExpression(p, 1);
  f.declFlags |= section;
  members.push_back(AstDecl(p, N_FIELD, offset, f));
  ExpectMemberEnd(p);
}

void TypeFirstFields(Parser& p, bool redim, std::vector<int32_t>& members, uint32_t section) {
  Advance(p);  // AS
  int32_t type = ParseTypeSpec(p);
  do {
    Token c = CurrentToken(p);
    DeclRecord f;
    uint32_t o = c.offset;
    if (c.kind == TK_EOL && (c.flags & TF_REM)) {
      // The lexer turned a field named rem and the rest of its line into a
      // comment; the end of line carries where the word began.
      f.name = static_cast<uint32_t>(InternName(*p.interner, "rem"));
      o = static_cast<uint32_t>(c.payload);
    } else if (c.kind == TK_EOL || c.kind == KW_ALIAS || IsWordOperatorName(c.kind) || !ParseDeclName(p, f)) {
      if (CurrentKind(p) > TK_EOL && !p.errorReported) {
        ReportDiag(*p.sink, kVXA0406, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)));
        p.errorReported = 1;
      }
      ExpectMemberEnd(p);
      return;
    }
    if (c.flags & TF_SIGIL) ReportDiag(*p.sink, kVXA0741, SpanAt(static_cast<int32_t>(o)));
    if (CurrentKind(p) == TK_LPAREN && NextKindIs(p, TK_RPAREN) && !redim)
      ReportDiag(*p.sink, kVXA0721, SpanAt(static_cast<int32_t>(CurrentToken(p).offset)), NameText(p, f.name));
    ParseFieldBounds(p, f);
    f.a = type;
    if (f.count > 0) f.op = redim ? KW_REDIM : KW_DIM;
    if (IsEndOfLineColon(CurrentToken(p))) {
      // A colon is a width only when an integer follows, as in as integer a : 3. Otherwise the
      // cursor goes back, leaving the colon to end the statement.
      int32_t mark = p.cursor;
      Advance(p);
      if (CurrentKind(p) == TK_INT) f.b = ParseExpression(p, 1);
      else p.cursor = mark;
    }
    if (Accept(p, TK_EQ) || Accept(p, TK_FATARROW)) f.c = ParseExpression(p, 1);
    f.declFlags |= section;
    members.push_back(AstDecl(p, N_FIELD, o, f));
  } while (Accept(p, TK_COMMA));
  ExpectMemberEnd(p);
}

// ---- The body ----

// A line of code where a member belongs, such as PRINT or IF followed by
// what a field never has, or a store into a member (`rex.Age = 3`): the
// type's END is missing above it. Those words still name fields when AS,
// a parenthesis, a comma or '=' follows them.
bool StartsCodeNotMember(Parser& p) {
  switch (CurrentKind(p)) {
    case TK_IDENT:
      return KindAtIndex(p, p.cursor + 1) == TK_DOT;
    case KW_PRINT: case KW_INPUT: case KW_IF: case KW_FOR: case KW_DO: case KW_WHILE: case KW_SELECT:
    case KW_GOTO: case KW_RETURN: case KW_EXIT: {
      const uint16_t next = KindAtIndex(p, p.cursor + 1);
      return next != KW_AS && next != TK_LPAREN && next != TK_COMMA && next != TK_EQ && next != TK_COLON;
    }
    default:
      return false;
  }
}

// Shared by TYPE, UNION and CLASS, named or anonymous. Members are gathered in source order and
// become the node's run once the body is done. The caller sets unionBody and, for a class,
// kModClass beforehand, since the parsing here depends on both.
int32_t ParseTypeBody(Parser& p, const Token& head, DeclRecord& r, bool isUnion) {
  // A type body nests declarations; it shares the statement nesting limit.
  if (p.statementDepth >= kMaxStatementDepth || p.limitHit) {
    // Nothing of the body is consumed in this case, and neither depth has been raised yet, so
    // returning here keeps them balanced.
    ReportNestingLimit(p, "statements nested more than 1024 deep");
    return AstDecl(p, N_TYPE, head.offset, r);
  }
  ++p.statementDepth;
  ++p.bodyDepth;
  // Collected in a pooled list that keeps its room, as block statements are.
  ScratchList membersScratch;
  std::vector<int32_t>& members = membersScratch.list;
  uint32_t section = 0;
  uint8_t deriveMask = 0;
  int32_t deriveNode = 0;
  int32_t implemented = ParseBodyHeaderLines(p, head, r);
  // The base is the first member, a field named base. Being an N_FIELD, it also satisfies
  // HasDataMember, so a derived type with no fields of its own is not reported as empty.
  if (r.c) {
    DeclRecord base;
    base.name = static_cast<uint32_t>(InternName(*p.interner, "base"));
    base.a = r.c;
    members.push_back(AstDecl(p, N_FIELD, head.offset, base));
  }
  for (;;) {
    SkipNewlines(p);
    if (AtInputEnd(p)) break;
    if (CurrentKind(p) == KW_END) {
      uint16_t n = KindAtIndex(p, p.cursor + 1);
      // Any block closer listed here ends the body, even the wrong one; ExpectBlockEnd judges it.
      // END followed by something else goes on, so end as integer can declare a field.
      if (!TokenAvailable(p, p.cursor + 1) || n == TK_EOL || n == TK_EOF || n == KW_CLASS || n == KW_ENUM ||
          n == KW_TYPE || n == KW_UNION)
        break;
    }
    if (StartsCodeNotMember(p)) break;
    if (CurrentKind(p) == TK_HASH) {
      SkipToLineEnd(p);
      continue;
    }
    if (RejectLateHeaderLine(p, r) || ParseDeriveLine(p, deriveMask, deriveNode)) continue;
    int32_t s = p.cursor;
    uint16_t k = CurrentKind(p);
    Token t = CurrentToken(p);
    Token next = TokenAtIndex(p, p.cursor + 1);
    bool redim = false;
    bool handled = false;
    // A section word counts only with a colon straight after it; without one the word belongs to a
    // declaration. Public is stored as 0, which adds no flag.
    if (!isUnion && (k == KW_PRIVATE || k == KW_PROTECTED || k == KW_PUBLIC) && IsEndOfLineColon(next)) {
      section = k == KW_PRIVATE ? kModPrivate : k == KW_PROTECTED ? kModProtected : 0;
      Advance(p);
      Advance(p);
      continue;
    }
    if (k == KW_DIM || k == KW_REDIM) {
      if (k == KW_REDIM) {
        redim = true;
        if (KindAtIndex(p, p.cursor + 2) == TK_LPAREN && KindAtIndex(p, p.cursor + 3) == TK_RPAREN)
          ReportDiag(*p.sink, kVXA0766, SpanAt(static_cast<int32_t>(t.offset)));
      }
      // DIM or REDIM is stepped over for a field. s still holds its index, so p.cursor == s below
      // tells whether the line was rewound to be read as a declaration statement.
      int32_t mark = p.cursor;
      Advance(p);
      k = CurrentKind(p);
      t = CurrentToken(p);
      next = TokenAtIndex(p, p.cursor + 1);
      if (k == KW_AS) {
        TypeFirstFields(p, redim, members, section);
        handled = true;
      } else if (StartsDeclarationKind(k) || !IsNameToken(k)) {
        // DIM SHARED and friends are declaration statements of their own.
        p.cursor = mark;
        k = CurrentKind(p);
        t = CurrentToken(p);
        next = TokenAtIndex(p, p.cursor + 1);
      }
    }
    if (!handled && k == KW_AS) {
      TypeFirstFields(p, redim, members, section);
      handled = true;
    }
    if (!handled && IsKeywordKind(k)) {
      bool keywordField = false;
      if (IsWordOperatorName(k)) {
        if (next.kind == KW_AS && !p.errorReported) {
          ReportDiag(*p.sink, kVXA0406, SpanAt(static_cast<int32_t>(t.offset)));
          p.errorReported = 1;
        }
      } else {
        switch (k) {
          case KW_CONST: case KW_DECLARE: case KW_DIM: case KW_ENUM: case KW_PRIVATE: case KW_PROTECTED:
          case KW_PUBLIC: case KW_REDIM: case KW_REM: case KW_STATIC:
            break;
          default:
            // A keyword outside the list above names a field if followed by a colon and an
            // integer, by a parenthesis, or by AS. TYPE and UNION do not count when a parenthesis
            // follows.
            keywordField = (IsEndOfLineColon(next) && KindAtIndex(p, p.cursor + 2) == TK_INT) ||
                           (next.kind == TK_LPAREN && k != KW_TYPE && k != KW_UNION) || next.kind == KW_AS;
        }
      }
      if (keywordField) {
        DeclRecord f;
        f.name = NameOfToken(p, t);
        Advance(p);
        FieldTail(p, f, t.offset, redim, false, true, members, section);
        handled = true;
      }
    }
    if (!handled) {
      if (StartsDeclarationKind(k) && p.cursor == s) {
        // Tried first because an auto-property also begins with DECLARE and would otherwise be
        // taken by the general declaration parser.
        if (ParseAutoProperty(p, members, section)) {
          SkipToStatementEnd(p);
          continue;
        }
        int32_t node = ParseDeclarationStatement(p);
        if (section != 0 && node != 0) {
          uint16_t nk = NodeKindAt(*p.tree, node);
          if (nk == N_VAR || nk == N_CONST || nk == N_ENUM || nk == N_PROC) DeclEditor(*p.tree, node)->declFlags |= section;
          else if (nk == N_TYPE) ApplyDefaultAccess(p, node, section);
        }
        members.push_back(node);
      } else if (k == TK_IDENT || IsKeywordKind(k)) {
        DeclRecord f;
        if (ParseDeclName(p, f)) {
          if (t.flags & TF_SIGIL) ReportDiag(*p.sink, kVXA0741, SpanAt(static_cast<int32_t>(t.offset)));
          FieldTail(p, f, t.offset, redim, true, true, members, section);
        }
      } else {
        members.push_back(ParseError(p, kVXA0408, ""));
      }
    }
    // Guarantees progress: a line on which nothing was consumed would otherwise be seen again
    // forever.
    if (p.cursor == s) Advance(p);
    SkipToStatementEnd(p);
  }
  // The run must be stored before the check, which reads it, and the check must precede
  // ExpectBlockEnd, which consumes the END it looks at.
  SetRun(p, r, members);
  CheckTypeBody(p, r, isUnion);
  --p.statementDepth;
  uint16_t closer = isUnion ? static_cast<uint16_t>(KW_UNION)
                   : (r.declFlags & kModClass) ? static_cast<uint16_t>(KW_CLASS) : static_cast<uint16_t>(KW_TYPE);
  ExpectBlockEnd(p, closer, head.offset);
  int32_t node = AstDecl(p, N_TYPE, head.offset, r);
  if (implemented) RecordImplementsList(*p.tree, node, implemented);
  if (isUnion) OrNodeFlags(*p.tree, node, NF_UNION);
  FinishDerive(p, node, r, isUnion, deriveMask, deriveNode);
  --p.bodyDepth;
  return node;
}

// The first name is the node itself and further names are its run: type as integer a, b yields a
// typedef a holding one item, b.
int32_t AliasNode(Parser& p, uint32_t offset, DeclRecord& r, const std::vector<int32_t>& more) {
  SetRun(p, r, more);
  return AstDecl(p, N_TYPEDEF, offset, r);
}

}  // namespace

// Chooses between the alias forms, a named block and an anonymous block by the tokens after the
// keyword. An alias returns early as N_TYPEDEF; both block forms go through ParseTypeBody and give
// N_TYPE.
int32_t ParseTypeDecl(Parser& p) {
  Token h = CurrentToken(p);
  int32_t headIndex = p.cursor;
  bool isUnion = h.kind == KW_UNION;
  Advance(p);
  DeclRecord r;
  std::vector<int32_t> more;
  // TYPE AS type name, name ...
  if (CurrentKind(p) == KW_AS) {
    Advance(p);
    r.a = ParseTypeSpec(p);
    CheckKeywordTypeName(p, r.a);
    ParseDeclName(p, r);
    while (Accept(p, TK_COMMA)) {
      DeclRecord e;
      e.a = r.a;
      Token n = CurrentToken(p);
      if (!ParseDeclName(p, e)) break;
      more.push_back(AstDecl(p, N_TYPEDEF, n.offset, e));
    }
    return AliasNode(p, h.offset, r, more);
  }
  int32_t nameIndex = p.cursor;
  bool named = false;
  // FIELD before = or => is the alignment clause of an unnamed block, so it must not be taken as
  // the name.
  if (!(CurrentKind(p) == KW_FIELD &&
        (NextKindIs(p, TK_EQ) || NextKindIs(p, TK_FATARROW)))) {
    Token nameTok = CurrentToken(p);
    r.extra2 = nameTok.kind == TK_IDENT ? WrittenSpellingId(p, nameTok) : 0;
    named = ParseDeclName(p, r);
  }
  if (named) {
    // Checked before the alias form, which also starts with AS. A line such as type Slice as view
    // sets the flag and then goes on as a block head.
    if (CurrentKind(p) == KW_AS && KindAtIndex(p, p.cursor + 1) == KW_VIEW &&
        KindAtIndex(p, p.cursor + 2) == TK_EOL) {
      Advance(p);
      Advance(p);
      r.declFlags |= kDeclViewType;
    } else if (CurrentKind(p) == KW_AS) {
      // name AS type, name AS type ...
      Advance(p);
      r.a = ParseTypeSpec(p);
      CheckKeywordTypeName(p, r.a);
      while (Accept(p, TK_COMMA)) {
        DeclRecord e;
        Token n = CurrentToken(p);
        if (!ParseDeclName(p, e) || !Accept(p, KW_AS)) break;
        e.a = ParseTypeSpec(p);
        CheckKeywordTypeName(p, e.a);
        more.push_back(AstDecl(p, N_TYPEDEF, n.offset, e));
      }
      return AliasNode(p, h.offset, r, more);
    }
    // Block head.
    if (CurrentKind(p) == TK_LPAREN) {
      int32_t mark = p.cursor;
      Advance(p);
      if (IdentIs(p, p.cursor, "of")) {
        Advance(p);
        r.b = ParseTypeParamList(p);
      } else {
        p.cursor = mark;
        while (CurrentKind(p) != TK_RPAREN && !AtInputEnd(p)) Advance(p);
        Expect(p, TK_RPAREN, ")");
      }
    }
    // The range from nameIndex to ownerEnd is what the generated accessors write before the dot:
    // just Box, or Box(of T) for a generic type, where the cursor now stands after the closing
    // parenthesis.
    int32_t ownerEnd = r.b ? p.cursor : nameIndex + 1;
    ParseNomoveExtern(p, r);
    ParseFieldClause(p, r);
    ParseNomoveExtern(p, r);
    if (Accept(p, KW_ALIAS)) AliasClause(p);
    if (Accept(p, KW_EXTENDS)) {
      if (CurrentKind(p) == TK_LPAREN) Report(p, kVXA0824, CurrentToken(p).offset);
      r.c = ParseTypeSpec(p);
      if (CurrentKind(p) == TK_COMMA) {
        Report(p, kVXA0427, CurrentToken(p).offset);
        SkipToLineEnd(p);
      }
    }
    if (IdentIs(p, p.cursor, "nomove")) {
      Advance(p);
      r.declFlags |= kModNomove;
    }
    if (CurrentKind(p) == KW_IMPLEMENTS) {
      Report(p, kVXA0436, CurrentToken(p).offset, TypeNameText(p, r));
      SkipToLineEnd(p);
    }
    // Bodies nest, so the enclosing value is saved and put back; nested anonymous blocks read it
    // to find out what surrounds them.
    uint8_t saved = p.unionBody;
    p.unionBody = isUnion ? 1 : 0;
    int32_t node = ParseTypeBody(p, h, r, isUnion);
    p.unionBody = saved;
    if (r.b) RecordTokenSpan(*p.tree, node, headIndex, p.cursor);
    // Waiting records belong to the type declared outside any body: a named
    // type nested in its body must not emit them under its own name, in the
    // middle of the enclosing body.
    if (p.bodyDepth == 0) EmitAutoPropertyAccessors(p, nameIndex, ownerEnd);
    return node;
  }
  // No name.
  if (p.bodyDepth == 0 || (CurrentKind(p) != TK_EOL && CurrentKind(p) != KW_FIELD)) {
    if (CurrentKind(p) == KW_AS) {
      Advance(p);
      r.a = ParseTypeSpec(p);
      CheckKeywordTypeName(p, r.a);
      ParseDeclName(p, r);
    } else {
      ParseError(p, kVXA0406, "");
    }
    return AstDecl(p, N_TYPEDEF, h.offset, r);
  }
  // An anonymous TYPE or UNION nested in a body.
  r.name = 0;
  r.extra2 = 0;
  ParseFieldClause(p, r);
  // Anonymous blocks must alternate: a UNION in a TYPE or a TYPE in a UNION is accepted, the same
  // kind inside itself is reported.
  if (isUnion == (p.unionBody != 0)) {
    const char* word = isUnion ? "UNION" : "TYPE";
    Report(p, kVXA0877, h.offset, word, word);
  }
  uint8_t saved = p.unionBody;
  p.unionBody = isUnion ? 1 : 0;
  int32_t node = ParseTypeBody(p, h, r, isUnion);
  p.unionBody = saved;
  return node;
}

// Takes the head clauses in any order and refuses those a class does not support, each with its
// own message, before parsing the body. The base class comes from an inherits line in the body,
// not from EXTENDS.
int32_t ParseClassDecl(Parser& p) {
  Token h = CurrentToken(p);
  int32_t headIndex = p.cursor;
  Advance(p);
  DeclRecord r;
  Token nameTok = CurrentToken(p);
  r.extra2 = nameTok.kind == TK_IDENT ? WrittenSpellingId(p, nameTok) : 0;
  int32_t nameIndex = p.cursor;
  if (!ParseDeclName(p, r)) return ParseError(p, kVXA0406, "");
  if (CurrentKind(p) == TK_LPAREN && IdentIs(p, p.cursor + 1, "of")) {
    Advance(p);
    Advance(p);
    r.b = ParseTypeParamList(p);
  }
  int32_t ownerEnd = r.b ? p.cursor : nameIndex + 1;
  for (;;) {
    uint16_t k = CurrentKind(p);
    Token t = CurrentToken(p);
    if (k == KW_ALIAS) {
      Advance(p);
      AliasClause(p);
    } else if (k == KW_EXTENDS) {
      Report(p, kVXA0432, t.offset, "class");
      SkipToLineEnd(p);
    } else if (k == KW_EXTERN) {
      Advance(p);
      std::string x = "extern";
      if (CurrentKind(p) == TK_STRING) {
        uint32_t text = StringLiteralTextId(p, CurrentToken(p));
        if (text != 0) x += " \"" + NameText(p, text) + "\"";
        Advance(p);
      }
      Report(p, kVXA0437, t.offset, x);
    } else if (k == KW_FIELD) {
      ParseFieldClause(p, r);
    } else if (k == KW_IMPLEMENTS) {
      Report(p, kVXA0436, t.offset, TypeNameText(p, r));
      SkipToLineEnd(p);
    } else {
      break;
    }
  }
  // Must be set before ParseTypeBody, which uses it to allow inherits, add the default base and
  // expect END CLASS.
  r.declFlags |= kModClass;
  uint8_t saved = p.unionBody;
  p.unionBody = 0;
  int32_t node = ParseTypeBody(p, h, r, false);
  p.unionBody = saved;
  if (r.b) RecordTokenSpan(*p.tree, node, headIndex, p.cursor);
  if (p.bodyDepth == 0) EmitAutoPropertyAccessors(p, nameIndex, ownerEnd);
  return node;
}

// Searches a run of members, descending into nested types. A field or a REDIM variable counts;
// other variables, constants and procedures do not, and a nested type counts only if it holds data
// itself.
bool HasDataMember(Parser& p, int32_t start, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    int32_t m = ItemAt(*p.tree, start + i);
    if (m == 0) continue;
    uint16_t k = NodeKindAt(*p.tree, m);
    if (k == N_FIELD) return true;
    if (k == N_VAR && DeclOfNode(*p.tree, m).op == KW_REDIM) return true;
    if (k == N_TYPE) {
      DeclRecord d = DeclOfNode(*p.tree, m);
      if (HasDataMember(p, d.start, d.count)) return true;
    }
  }
  return false;
}

// The word partial is only an identifier, so it is recognized outside procedures and bodies and
// only before CLASS or TYPE. TYPE followed by < is excluded.
bool IsPartialAhead(Parser& p) {
  if (p.procDepth > 0 || p.bodyDepth > 0) return false;
  if (!IdentIs(p, p.cursor, "partial")) return false;
  uint16_t n = KindAtIndex(p, p.cursor + 1);
  if (n == KW_CLASS) return true;
  return n == KW_TYPE && KindAtIndex(p, p.cursor + 2) != TK_LT;
}

// Starts after of and consumes the closing parenthesis. A repeated name is reported but still gets
// a node, so the list keeps one entry per written parameter.
int32_t ParseTypeParamList(Parser& p) {
  uint32_t o = CurrentToken(p).offset;
  std::vector<int32_t> list;
  std::vector<uint32_t> seen;
  do {
    Token c = CurrentToken(p);
    if (!IsNameToken(c.kind)) {
      ParseError(p, kVXA0321, "");
      break;
    }
    uint32_t id = NameOfToken(p, c);
    bool dup = false;
    for (uint32_t s : seen) dup = dup || s == id;
    if (dup) ParseError(p, kVXA0322, NameText(p, id));
    else seen.push_back(id);
    int32_t n = AstIdentFromToken(p, c);
    list.push_back(n);
    Advance(p);
    if (Accept(p, KW_AS)) {
      std::vector<int32_t> constraints;
      bool braces = Accept(p, TK_LBRACE);
      if (!braces) {
        int32_t before = p.cursor;
        int32_t t = ParseTypeSpec(p);
        if (p.cursor != before) constraints.push_back(t);
      } else {
        for (;;) {
          int32_t before = p.cursor;
          int32_t t = ParseTypeSpec(p);
          if (p.cursor == before) break;
          constraints.push_back(t);
          if (!Accept(p, TK_COMMA)) break;
        }
        Expect(p, TK_RBRACE, "}");
      }
      if (!constraints.empty()) RecordImplementsList(*p.tree, n, AstList(p, N_BLOCK, c.offset, 0, constraints));
    }
  } while (Accept(p, TK_COMMA));
  Expect(p, TK_RPAREN, ")");
  return AstList(p, N_BLOCK, o, 0, list);
}

// Builds a flat list that alternates interface and member, so its length is even. The list waits
// in pendingImplements under key until AttachMethodImplements is called for the procedure.
void ParseMethodImplements(Parser& p, bool isDeclaration, int32_t key) {
  uint32_t o = CurrentToken(p).offset;
  Advance(p);
  std::vector<int32_t> pairs, qualified;
  do {
    int32_t before = p.cursor;
    int32_t t = ParseTypeSpec(p);
    if (p.cursor == before) break;
    // A dot left over after the type, followed by a name, gives the pair directly. Otherwise the
    // type parser may have taken the member into the written name, and the loop below splits it
    // off.
    if (CurrentKind(p) == TK_DOT && IsNameToken(KindAtIndex(p, p.cursor + 1))) {
      Advance(p);
      Token m = CurrentToken(p);
      DeclRecord member;
      member.name = static_cast<uint32_t>(InternedLowerId(*p.interner, static_cast<int32_t>(NameOfToken(p, m))));
      pairs.push_back(t);
      pairs.push_back(AstDecl(p, N_TYPEREF, m.offset, member));
      Advance(p);
    } else if (t != 0) {
      qualified.push_back(t);
    }
  } while (Accept(p, TK_COMMA));
  for (int32_t t : qualified) {
    DeclEditor edit(*p.tree, t);
    DeclRecord& d = *edit;
    uint32_t at = NodeOffsetAt(*p.tree, t);
    if (d.qualifier == 0) {
      Report(p, kVXA0430, at);
      continue;
    }
    // IMPLEMENTS ns.IFoo.bar: the last part of the written name is the member.
    std::string x = NameText(p, d.qualifier);
    // For ns.IFoo.bar the qualifier is ns.IFoo: it splits at the last dot into name ifoo and
    // qualifier ns, and t keeps bar alone. For IFoo.bar the qualifier has no dot and becomes the
    // interface name whole.
    DeclRecord iface;
    size_t dot = x.rfind('.');
    std::string last = dot == std::string::npos ? x : x.substr(dot + 1);
    iface.name = static_cast<uint32_t>(InternedLowerId(*p.interner, InternName(*p.interner, last)));
    if (dot != std::string::npos) iface.qualifier = static_cast<uint32_t>(InternName(*p.interner, x.substr(0, dot)));
    d.qualifier = 0;
    pairs.push_back(AstDecl(p, N_TYPEREF, at, iface));
    pairs.push_back(t);
  }
  // Cleared first, so a refused or empty clause leaves nothing behind from an earlier one.
  p.pendingImplements = 0;
  if (!isDeclaration || p.bodyDepth == 0) {
    Report(p, kVXA0438, o);
  } else if (!pairs.empty()) {
    p.pendingImplements = AstList(p, N_BLOCK, o, 0, pairs);
    p.pendingImplementsKey = key;
  }
}

// Records the waiting list only if the key matches, and clears it either way so that it cannot
// reach a later procedure.
void AttachMethodImplements(Parser& p, int32_t procNode, int32_t key) {
  if (p.pendingImplements != 0 && key == p.pendingImplementsKey)
    RecordImplementsList(*p.tree, procNode, p.pendingImplements);
  p.pendingImplements = 0;
}

}  // namespace vexa
