// Small readers of the checking pass: the tree's records of a node, the
// tables' facts about symbols and types, the texts diagnostics show for an
// expression, and the report helpers. Every reader tolerates a node or
// record outside the tree (the pass may meet nodes that typing rewrote) and
// answers "nothing" there.
#include <algorithm>
#include <iterator>
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

int32_t OffsetOf(const Checker& k, int32_t node) {
  return IsNode(k, node) ? static_cast<int32_t>(NodeOffsetAt(*k.tree, node)) : 0;
}

std::string IdentText(const Checker& k, int32_t node) { return InternedText(*k.interner, IdentNameId(k, node)); }

std::string WrittenIdent(const Checker& k, int32_t node) {
  const std::string lower = IdentText(k, node);
  return k.sourceTable ? DeclaredSpelling(*k.sourceTable, lower, OffsetOf(k, node)) : lower;
}

int32_t LowerIdOfText(Checker& k, std::string_view text) {
  CheckIndex::WordSlot& slot = k.index.wordSlots[((reinterpret_cast<uintptr_t>(text.data()) >> 3) ^ text.size()) & 31];
  if (slot.key == text.data() && slot.id != 0 && slot.word == text) return slot.id;
  for (const auto& [word, id] : k.index.wordIds)
    if (word.size() == text.size() && word == text) {
      slot = CheckIndex::WordSlot{text.data(), word, id};
      return id;
    }
  const int32_t name = InternName(*k.interner, text);
  const int32_t id = InternedLowerId(*k.interner, name);
  if (k.index.wordIds.size() < 48 && text.size() <= 16) {
    k.index.wordIds.emplace_back(InternedView(*k.interner, name), id);
    slot = CheckIndex::WordSlot{text.data(), k.index.wordIds.back().first, id};
  }
  return id;
}

int32_t StandingSymbol(const Checker& k, int32_t node) {
  const int32_t o = ListGetAt(k.symbolOverride, node);
  return o != 0 ? o : SymOf(k, node);
}

int32_t ScopeForNode(const Checker& k, int32_t node) {
  const int32_t s = IsNode(k, node) ? NodeScope(*k.nodeInfo, node) : 0;
  if (s != 0) return s;
  return k.currentScope != 0 ? k.currentScope : 1;
}

// Symbols keep their lower-cased name; diagnostics show the name as its
// declaration spells it, read back from the source at the declaration.
std::string SymName(const Checker& k, int32_t symbol) {
  std::string name = InternedText(*k.interner, SymNameOf(k, symbol));
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  if (!s || !k.sourceTable || name.empty() || s->declOffset <= 0) return name;
  int32_t file = 0;
  const int32_t local = LocalOffset(*k.sourceTable, s->declOffset, file);
  const SourceFile* f = SourceFileAt(*k.sourceTable, file);
  if (!f || local < 0 || static_cast<size_t>(local) + name.size() > f->text.size()) return name;
  const std::string_view written(f->text.data() + local, name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    char c = written[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    char n = name[i];
    if (n >= 'A' && n <= 'Z') n = static_cast<char>(n - 'A' + 'a');
    // A declaration whose offset is its keyword's (TYPE Dog) spells the
    // name further along its line.
    if (c != n) return DeclaredSpelling(*k.sourceTable, AsciiLower(name), s->declOffset);
  }
  // Only a whole word is the name: FUNCTION f's offset is its keyword's,
  // whose first letter would otherwise spell 'F'.
  const size_t after = static_cast<size_t>(local) + name.size();
  if (after < f->text.size()) {
    const char c = f->text[after];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
      return DeclaredSpelling(*k.sourceTable, AsciiLower(name), s->declOffset);
  }
  return std::string(written);
}
std::string NameText(const Checker& k, int32_t nameId) { return InternedText(*k.interner, nameId); }

bool AnyTypeOfKind(const Checker& k, uint8_t kind) {
  const int32_t count = TypeCount(*k.types);
  for (int32_t t = 1; t <= count; ++t)
    if (TypeKindOf(*k.types, t) == kind) return true;
  return false;
}

int32_t UnwrapParens(const Checker& k, int32_t node) {
  for (int32_t steps = 0; steps < kCheckParenSteps; ++steps) {
    if (KindOf(k, node) != N_PAREN || ListCount(k, node) != 1) return node;
    node = ListItem(k, node, 0);
    if (node == 0) return 0;
  }
  return node;
}

namespace {

int32_t LookUpUdtTypeSymbol(Checker& k, int32_t t) {
  const int32_t name = TypeNameOf(*k.types, t);
  if (name == 0) return 0;
  const int32_t lower = LowerIdOf(k, name);
  const int32_t scope = TypeScopeOf(*k.types, t);
  int32_t s = LookupInScopeAs(*k.symbols, scope, lower, true);
  if (s == 0) s = LookupNameAs(*k.symbols, scope, lower, true);
  return s;
}

}  // namespace

int32_t UdtTypeSymbol(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) != kTkUdt) return 0;
  // The answer depends on the node a lookup is made for only through
  // aliases and USING lists, and a lookup through USING notes imported uses.
  SymbolTable& st = *k.symbols;
  if (!st.aliasSymbols.empty() || !st.usingScope.empty()) return LookUpUdtTypeSymbol(k, t);
  const int32_t count = SymbolCount(st);
  if (count != k.index.udtSymbolsCount || st.useNode != k.index.udtSymbolsUse) {
    k.index.udtSymbols.clear();
    k.index.udtSymbolsCount = count;
    k.index.udtSymbolsUse = st.useNode;
  }
  if (static_cast<size_t>(t) >= k.index.udtSymbols.size()) k.index.udtSymbols.resize(static_cast<size_t>(TypeCount(*k.types)) + 64, 0);
  int32_t& known = k.index.udtSymbols[static_cast<size_t>(t)];
  if (known == 0) known = LookUpUdtTypeSymbol(k, t) + 1;
  return known - 1;
}

namespace {

// The first ask of a fact of a name (NameTextFact found it not known):
// the table grown to the name and the text tested, out of line, so that
// the asks answered from the table set up no frame for them.
[[gnu::noinline]] bool LearnNameTextFact(Checker& k, int32_t lowerId, int fact,
                                         bool (*test)(std::string_view lowerText)) {
  if (lowerId <= 0) return test({});
  if (static_cast<size_t>(lowerId) >= k.index.nameFacts.size())
    k.index.nameFacts.resize(static_cast<size_t>(InternedCount(*k.interner)) + 64, 0);
  uint8_t& facts = k.index.nameFacts[static_cast<size_t>(lowerId)];
  const uint8_t known = static_cast<uint8_t>(1u << (2 * fact)), holds = static_cast<uint8_t>(known << 1);
  const bool answer = test(InternedView(*k.interner, lowerId));
  facts = static_cast<uint8_t>(facts | known | (answer ? holds : 0));
  return answer;
}

}  // namespace

bool NameTextFact(Checker& k, int32_t lowerId, int fact, bool (*test)(std::string_view lowerText)) {
  if (lowerId > 0 && static_cast<size_t>(lowerId) < k.index.nameFacts.size()) {
    const uint8_t facts = k.index.nameFacts[static_cast<size_t>(lowerId)];
    const uint8_t known = static_cast<uint8_t>(1u << (2 * fact));
    if (facts & known) return (facts & (known << 1)) != 0;
  }
  return LearnNameTextFact(k, lowerId, fact, test);
}

uint8_t WordOfNameSlow(Checker& k, int32_t lowerId) {
  // By CheckWord, from kWordStr on.
  static constexpr std::string_view kWords[] = {
      "str",     "wstr",     "cast",        "cptr",       "trycast",  "lbound",    "ubound",      "iif",
      "move",    "string",   "wstring",     "val",        "valint",   "vallng",    "valuint",     "valulng",
      "left",    "right",    "hashvalue",   "visitfields", "visitvalue", "enumname", "enumcount", "enumvalue",
      "__vxa_slice", "__vxa_aslice"};
  static_assert(std::size(kWords) == kWordCount - kWordStr);
  if (static_cast<size_t>(lowerId) >= k.index.nameWords.size())
    k.index.nameWords.resize(static_cast<size_t>(std::max(InternedCount(*k.interner), lowerId + 1)) + 64, 0);
  // The first bytes of the words, as bits of their distance from 'a' (mod
  // 32): a name with none of them, as most are, is no word.
  static constexpr uint32_t kFirsts = [] {
    uint32_t bits = 0;
    for (std::string_view w : kWords) bits |= 1u << ((w[0] - 'a') & 31);
    return bits;
  }();
  const std::string_view text = InternedView(*k.interner, lowerId);
  uint8_t word = kWordOther;
  if (!text.empty() && ((kFirsts >> ((text[0] - 'a') & 31)) & 1u))
    for (size_t i = 0; i < std::size(kWords); ++i)
      if (kWords[i] == text) word = static_cast<uint8_t>(kWordStr + i);
  k.index.nameWords[static_cast<size_t>(lowerId)] = word;
  return word;
}

CallFacts MakeCallFacts(Checker& k, int32_t call) {
  CallFacts f;
  f.node = call;
  const ListHeader h = NodeListRecord(k, call);
  f.head = h.head;
  f.argc = h.count > 0 ? h.count : 0;
  f.sym = SymOf(k, call);
  f.headKind = KindOf(k, f.head);
  f.headSym = SymOf(k, f.head);
  if (f.headKind == N_IDENT) {
    const int32_t name = IdentNameId(k, f.head);
    f.lowerName = LowerIdOf(k, name);
    f.word = WordOfName(k, f.lowerName);
    f.unboundIdent = f.headSym == 0;
  } else if (f.head != 0) {
    f.word = kWordOther;
  }
  return f;
}

int32_t FindTypeMember(Checker& k, int32_t type, std::string_view name) {
  // The constructor, destructor and cast rules ask for the same few members
  // of one TYPE again and again. Without aliases, USING lists, closed
  // ranges or declaration nodes a lookup reads only the table, so its
  // answer holds until a symbol is added or the lookup node changes.
  const SymbolTable& st = *k.symbols;
  CheckIndex::MemberSlot* slot = nullptr;
  const bool plain =
      st.aliasSymbols.empty() && st.usingScope.empty() && st.closedRanges == 0 && st.declNodesSet == 0;
  if (plain && type != 0 && name.size() <= CheckIndex::MemberSlot{}.name.size()) {
    const int32_t count = SymbolCount(st);
    if (count != k.index.memberSlotsCount || st.useNode != k.index.memberSlotsUse) {
      k.index.memberSlots.fill(CheckIndex::MemberSlot{});
      k.index.memberSlotsCount = count;
      k.index.memberSlotsUse = st.useNode;
    }
    // The slot is found by the address of the caller's text (a literal at
    // each call site); the texts are still compared.
    const uint32_t hash = static_cast<uint32_t>(type) * 2654435761u ^
                          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name.data()) >> 3);
    const uint32_t at = hash % k.index.memberSlots.size();
    slot = &k.index.memberSlots[at];
    if (slot->type == type && std::string_view(slot->name.data(), slot->length) == name) return slot->symbol;
  }
  const int32_t sym = UdtTypeSymbol(k, type);
  const int32_t members = SymMemberScope(k, sym);
  const int32_t found = members == 0 ? 0 : LookupInScope(*k.symbols, members, LowerIdOfText(k, name));
  if (slot) {
    slot->type = type;
    slot->symbol = found;
    slot->length = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), slot->name.begin());
  }
  return found;
}

bool IsInterfaceType(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  return t != 0 && TypeFlagBit6(*k.types, t);
}

bool IsSyntheticUdt(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  if (t == 0 || TypeKindAt(k, t) != kTkUdt) return false;
  const std::string_view name = InternedView(*k.interner, TypeNameOf(*k.types, t));
  return name.empty() || name[0] == '(' || name[0] == '$' || name[0] == '~';
}

bool IsTupleType(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) == 9) return true;
  if (TypeKindAt(k, t) != kTkUdt) return false;
  const std::string_view name = InternedView(*k.interner, TypeNameOf(*k.types, t));
  return !name.empty() && (name[0] == '(' || name[0] == '$' || name[0] == '~');
}

bool NamesWholeArray(Checker& k, int32_t x, bool withParens) {
  x = UnwrapParens(k, x);
  if (KindOf(k, x) == N_CALL && ListCount(k, x) == 0) x = ListHead(k, x);
  else if (withParens || KindOf(k, x) != N_IDENT) return false;
  if (!IsArrayHolderKind(SymKindOf(k, SymOf(k, x)))) return false;
  const int32_t t = StripByref(k, SymTypeOf(k, SymOf(k, x)));
  return TypeKindAt(k, t) == kTkArray && FixedStringBase(*k.types, t) == 0;
}

int32_t ValueStartNode(Checker& k, int32_t node) {
  for (int32_t steps = 0; KindOf(k, node) == N_MEMBER && steps < 64; ++steps) {
    const int32_t object = NodeBinaryLeft(k, node);
    if (object == 0) break;
    node = object;
  }
  return node;
}

bool IsTupleRecord(Checker& k, int32_t type) {
  const int32_t t = StripByref(k, type);
  return TypeKindAt(k, t) == kTkUdt && InternedView(*k.interner, TypeNameOf(*k.types, t)).substr(0, 5) == "$tup:";
}

bool IsStringBuiltin(int b) { return (b >= kTyString && b <= kTyFixstr) || b == kTyFixustr; }

void ReportAtOffset(Checker& k, int32_t row, int32_t offset, std::string_view a0, std::string_view a1,
                    std::string_view a2) {
  ReportDiag(*k.sink, row, SpanAt(offset), a0, a1, a2);
}

bool ReportedAt(const Checker& k, int32_t row, int32_t node) {
  const int32_t at = OffsetOf(k, node);
  for (const Diagnostic& d : k.sink->pending)
    if (d.row == row && d.range.start == at) return true;
  return false;
}

void ReportAt(Checker& k, int32_t row, int32_t node, std::string_view a0, std::string_view a1, std::string_view a2) {
  ReportAtOffset(k, row, OffsetOf(k, node), a0, a1, a2);
}

void ReportNamingSymbol(Checker& k, int32_t row, int32_t node, int32_t symbol) {
  ReportAt(k, row, node, SymName(k, symbol));
}

void ReportSpellingType(Checker& k, int32_t row, int32_t node, int32_t type) {
  ReportAt(k, row, node, TypeSpelling(*k.types, type));
}

void ReportWithName(Checker& k, int32_t row, int32_t node, int32_t nameId) {
  ReportAt(k, row, node, NameText(k, nameId));
}

void ReportWithWrittenName(Checker& k, int32_t row, int32_t node, int32_t nameId) {
  // Names are interned lower-cased; the message spells the name as the line
  // at the node writes it.
  const std::string lower = NameText(k, nameId);
  ReportAt(k, row, node, k.sourceTable ? DeclaredSpelling(*k.sourceTable, lower, OffsetOf(k, node)) : lower);
}

int32_t ErrorsSoFar(const Checker& k) { return ErrorCount(*k.sink); }

void ListSetAt(std::vector<int32_t>& list, int32_t index, int32_t value) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, 0);
  list[static_cast<size_t>(index)] = value;
}

int32_t ListGetAt(const std::vector<int32_t>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

uint8_t ListGetAtByte(const std::vector<uint8_t>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

// ---- Expression texts ----

std::string ExprText(Checker& k, int32_t node, int32_t depth) {
  if (node == 0 || depth >= 9) return "";
  switch (KindOf(k, node)) {
    case N_IDENT: return IdentText(k, node);
    case N_CALL: {
      const int32_t head = ListHead(k, node);
      return KindOf(k, head) == N_IDENT ? IdentText(k, head) + "( ... )" : "";
    }
    case N_INDEX: {
      const std::string inner = ExprText(k, ListHead(k, node), depth + 1);
      return inner.empty() ? "" : inner + "[ ]";
    }
    case N_MEMBER: {
      const std::string object = ExprText(k, NodeBinaryLeft(k, node), depth + 1);
      const std::string member = IdentText(k, NodeBinaryRight(k, node));
      if (object.empty() || member.empty()) return "";
      return object + ((FlagsOf(k, node) & NF_ARROW) ? "->" : ".") + member;
    }
    case N_DEREF: {
      const std::string inner = ExprText(k, NodeUnaryOperand(k, node), depth + 1);
      return inner.empty() ? "" : "*" + inner;
    }
    case N_PAREN: {
      if (ListCount(k, node) != 1) return "";
      const std::string inner = ExprText(k, ListItem(k, node, 0), depth + 1);
      return inner.empty() ? "" : "( " + inner + " )";
    }
    default: return "";
  }
}

bool IsConstTarget(Checker& k, int32_t node) {
  const int32_t type = TypeOfNode(k, node);
  if (node == 0 || type == 0) return false;
  int32_t t = type;
  if (TypeKindAt(k, t) == kTkByref) t = TypeBaseOf(*k.types, t);
  if (TypeIsConst(*k.types, t)) return true;
  const uint16_t kind = KindOf(k, node);
  if (kind != N_INDEX && kind != N_CALL) return false;
  const int32_t c = ListHead(k, node);
  if (c == 0) return false;
  const int32_t cs = SymOf(k, c);
  if (KindOf(k, c) == N_IDENT && cs != 0) {
    if (SymKindOf(k, cs) == kDeclConst) return true;
    if (kind == N_CALL) {
      const int32_t st = SymTypeOf(k, cs);
      if (TypeKindAt(k, Unqual(k, st)) == kTkArray)
        return TypeIsConst(*k.types, TypeBaseOf(*k.types, Unqual(k, st))) || TypeIsConst(*k.types, st);
    }
  }
  if (kind == N_CALL) return false;
  int32_t ct = TypeOfNode(k, c);
  if (TypeKindAt(k, ct) == kTkByref) ct = TypeBaseOf(*k.types, ct);
  if (ct == 0 || TypeKindAt(k, ct) == kTkPointer) return false;
  if (TypeIsConst(*k.types, ct)) return true;
  if (TypeKindAt(k, ct) == kTkArray) return TypeIsConst(*k.types, TypeBaseOf(*k.types, ct));
  return false;
}

// An N_NEW with a placement address carries it as its first item; an array
// NEW carries its element count next.
void CallArgRange(const Checker& k, int32_t node, int32_t& first, int32_t& count) {
  first = 0;
  count = ListCount(k, node);
  const uint16_t flags = FlagsOf(k, node);
  if (KindOf(k, node) == N_NEW) {
    if (flags & NF_PLACEMENT) {
      ++first;
      --count;
    }
    if (flags & NF_ARRAY) {
      ++first;
      --count;
    }
  }
  if (count < 0) count = 0;
}

bool MentionsUbound(Checker& k, int32_t node, int32_t symbol, int32_t depth) {
  if (node == 0 || depth > 8) return false;
  switch (KindOf(k, node)) {
    case N_BINARY:
      return MentionsUbound(k, NodeBinaryLeft(k, node), symbol, depth + 1) ||
             MentionsUbound(k, NodeBinaryRight(k, node), symbol, depth + 1);
    case N_PAREN:
    case N_TUPLE:
    case N_INITIALIZER:
      for (int32_t i = 0; i < ListCount(k, node); ++i)
        if (MentionsUbound(k, ListItem(k, node, i), symbol, depth + 1)) return true;
      return false;
    case N_CALL: {
      const int32_t head = ListHead(k, node);
      if (IdentIs(k, head, "ubound") && ListCount(k, node) >= 1 && SymOf(k, ListItem(k, node, 0)) == symbol)
        return true;
      for (int32_t i = 0; i < ListCount(k, node); ++i)
        if (MentionsUbound(k, ListItem(k, node, i), symbol, depth + 1)) return true;
      return false;
    }
    default: return false;
  }
}

// ProcResultType of a procedure of record `d` and symbol `symbol`.
int32_t ResultTypeOfProc(Checker& k, const DeclRecord& d, int32_t symbol) {
  // A result written 'as T( )' is an array of T: the symbol holds that type.
  if (d.a != 0 && !(d.declFlags & kModVarLenResult)) return TypeOfNode(k, d.a);
  // A procedure symbol's type is its result type (0 for a sub).
  const int32_t result = SymTypeOf(k, symbol);
  if (TypeKindAt(k, Unqual(k, result)) == kTkProc || BuiltinOf(k, result) == kTyVoid) return 0;
  return result;
}

int32_t ProcResultType(Checker& k, int32_t procNode) {
  return ResultTypeOfProc(k, NodeDeclRecord(k, procNode), SymOf(k, procNode));
}

bool IsProcPointerType(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  return TypeKindAt(k, t) == kTkPointer && TypeKindAt(k, Unqual(k, TypeBaseOf(*k.types, t))) == kTkProc;
}

bool IsAnyStringType(Checker& k, int32_t type) {
  int32_t t = Unqual(k, type);
  for (int32_t steps = 0; TypeKindAt(k, t) == kTkArray && steps < 16; ++steps) t = Unqual(k, TypeBaseOf(*k.types, t));
  return IsStringBuiltin(BuiltinOf(k, t));
}

bool IsMoveCall(Checker& k, int32_t n) {
  const int32_t head = ListHead(k, n);
  return KindOf(k, n) == N_CALL && ListCount(k, n) == 1 && KindOf(k, head) == N_IDENT && SymOf(k, head) == 0 &&
         SymOf(k, n) == 0 && IdentIs(k, head, "move");
}

// The name test of IsPlainNamedUdt, for a type known to be a TYPE.
bool HasPlainUdtName(Checker& k, int32_t t) {
  if (TypeNameOf(*k.types, t) == 0) return false;
  const std::string_view name = InternedView(*k.interner, TypeNameOf(*k.types, t));
  if (name.empty() || name[0] == '(' || name[0] == '$' || name[0] == '~') return false;
  return name.find('<') == std::string_view::npos;
}

bool IsPlainNamedUdt(Checker& k, int32_t t) {
  // Asked many times for the few TYPEs a unit calls constructors of; the
  // name of a TYPE does not change, so the answer is kept.
  if (TypeKindAt(k, t) != kTkUdt) return false;
  if (t <= 0 || t > TypeCount(*k.types)) return HasPlainUdtName(k, t);
  const size_t at = static_cast<size_t>(t);
  if (at >= k.index.plainUdts.size()) k.index.plainUdts.resize(static_cast<size_t>(TypeCount(*k.types)) + 64, 0);
  uint8_t& known = k.index.plainUdts[at];
  if (known == 0) known = HasPlainUdtName(k, t) ? 1 : 2;
  return known == 1;
}

bool IsBuiltinTypeKeywordName(const Checker& k, int32_t n) {
  if (KindOf(k, n) != N_IDENT || SymOf(k, n) != 0) return false;
  const int32_t name = IdentNameId(k, n);
  if (name == 0) return false;
  // Keywords are interned first, in kind order, so a keyword's lower-case
  // name id is its kind less the first keyword kind, plus one.
  switch (InternedLowerId(*k.interner, name) + kFirstKeywordKind - 1) {
    case KW_BOOLEAN: case KW_BYTE: case KW_UBYTE: case KW_SHORT: case KW_USHORT: case KW_INTEGER:
    case KW_UINTEGER: case KW_LONG: case KW_ULONG: case KW_LONGINT: case KW_ULONGINT: case KW_SINGLE:
    case KW_DOUBLE: case KW_STRING: case KW_ZSTRING: case KW_WSTRING: case KW_USTRING:
      return true;
    default:
      return false;
  }
}

int32_t ParamCount(const Checker& k, int32_t procNode) {
  if (KindOf(k, procNode) != N_PROC) return -1;
  const DeclRecord& d = NodeDeclRecord(k, procNode);
  int32_t n = 0;
  for (int32_t i = 0; i < d.count; ++i)
    if (KindOf(k, DeclItem(k, d, i)) == N_PARAM) ++n;
  return n;
}

int32_t RequiredParamCount(const Checker& k, int32_t procNode) {
  if (KindOf(k, procNode) != N_PROC) return -1;
  const DeclRecord& d = NodeDeclRecord(k, procNode);
  int32_t n = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    const DeclRecord& pd = NodeDeclRecord(k, p);
    if (pd.b == 0 && pd.op != TK_ELLIPSIS) ++n;
  }
  return n;
}

}  // namespace vexa
