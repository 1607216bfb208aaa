// The syntax tree of one compilation unit: a flat list of fixed-size nodes
// addressed by 32-bit indexes, payload records per kind, one shared item pool
// for child runs, and node-keyed side lists. Nothing is ever removed or
// reordered while the tree lives, so every index stays valid until the tree
// is freed; later passes append with the same builders.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/base/stable_vector.h"
#include "src/lexer/tokens.h"

namespace vexa {

enum NodeKind : uint16_t {
  N_NONE = 0,
  N_ERROR, N_INT_LIT, N_FLOAT_LIT, N_STRING_LIT, N_STRCAT, N_IDENT, N_UNARY, N_BINARY, N_CALL, N_INDEX,
  N_MEMBER, N_DEREF, N_ADDROF, N_CAST, N_SIZEOF, N_TYPEOF, N_IIF, N_PAREN, N_TUPLE, N_INITIALIZER,
  N_CLOSURE, N_NEW, N_DELETE, N_FUNCRESULT, N_ELLIPSIS, N_ELIDED, N_GLOBALSCOPE,
  N_TYPEREF,
  N_BLOCK, N_AMBIGUOUS, N_IF, N_IF_BRANCH, N_SELECT, N_CASE, N_CASE_RANGE, N_PRINT_SEP, N_FOR, N_FOREACH,
  N_DO, N_WHILE, N_WITH, N_SCOPE, N_DEFER, N_SPAWN, N_RETURN, N_EXIT, N_END_STMT, N_CONTINUE, N_GOTO,
  N_LABEL, N_INTRINSIC, N_ASM, N_DELETE_STMT, N_ASSERT, N_UNDEF, N_ERROR_STMT,
  N_MODULE, N_VAR, N_VAR_ITEM, N_CONST, N_TYPE, N_FIELD, N_ENUM, N_ENUM_ITEM, N_TYPEDEF, N_PROC, N_PARAM,
  N_NAMESPACE, N_USING, N_OPTION, N_EXTERN_BLOCK, N_ERROR_DECL, N_INTERFACE,
};
inline constexpr int kNodeKindCount = 74;

// Node flag bits (their meaning depends on the kind).
#define VX_NODE_FLAG(name, bit) inline constexpr uint16_t name = bit;
#include "src/parse/node_flags.def"
#undef VX_NODE_FLAG

// The form of an ON statement, kept in its declFlags.
enum OnForm : uint32_t {
#define VX_ON_FORM(name, code) name = code,
#include "src/parse/on_forms.def"
#undef VX_ON_FORM
};

// Four fixed-width fields; node 0 exists and is never used.
struct AstNode {
  uint16_t kind;
  uint16_t flags;
  uint32_t offset;  // global source offset of the construct's first token
  int32_t payload;  // record index in the kind's store, or a value
};

struct UnaryRecord {
  uint16_t op;
  int32_t operand;
};

struct BinaryRecord {
  uint16_t op;
  int32_t left;
  int32_t right;
};

// What a literal node reads: its token's payload field by field.
struct LiteralRecord {
  uint64_t intValue;
  uint64_t word2;
  double floatValue;
  int32_t value32a;
  int32_t value32b;
  int32_t length;
  uint8_t stringKind;
  uint8_t byte1;
  uint8_t radix;
  uint8_t byte2;  // N_STRING_LIT: the kLiteral* bits below
};

// Bits of a string literal's byte2.
inline constexpr uint8_t kLiteralWide = 0x01;   // escaped text holding \u or \U
inline constexpr uint8_t kLiteralBlock = 0x02;  // block string

struct IdentRecord {
  uint32_t name;
  int32_t position;  // offset within its own file
  int32_t length;
};

struct ListHeader {
  int32_t head;
  int32_t start;
  int32_t count;
};

// A field of several bits in a flag word, named by its mask in place: the
// value it holds, and the bits that hold a value (cut to the field).
constexpr uint32_t FieldOf(uint32_t flags, uint32_t mask) { return (flags & mask) >> std::countr_zero(mask); }
constexpr uint32_t FieldBits(uint32_t mask, uint32_t value) { return (value << std::countr_zero(mask)) & mask; }

// True when the masks are one unbroken run of bits each, and no two of them
// share a bit: the bits and fields one kind of node keeps in one word.
constexpr bool FlagsApart(std::initializer_list<uint32_t> masks) {
  uint32_t seen = 0;
  for (uint32_t m : masks) {
    const uint32_t low = m ? m >> std::countr_zero(m) : 0;
    if (m == 0 || (low & (low + 1)) != 0 || (seen & m) != 0) return false;
    seen |= m;
  }
  return true;
}

// The rows of the flag tables below: one bit, or a field of several bits
// named by its mask.
#define VX_FLAG_BIT(name, bit)           \
  inline constexpr uint32_t name = bit; \
  static_assert(std::has_single_bit(name));
#define VX_FLAG_FIELD(name, mask)         \
  inline constexpr uint32_t name = mask; \
  static_assert(FlagsApart({name}));

// The bits of a declaration's declFlags that the parser sets and the passes
// after it read, and the names some kinds give a bit of their own.
#define VX_DECL_FLAG VX_FLAG_BIT
#define VX_DECL_KIND_FLAG VX_FLAG_BIT
#include "src/parse/decl_flags.def"
#undef VX_DECL_KIND_FLAG
#undef VX_DECL_FLAG

#define VX_DECL_FLAG(name, bit) name,
#define VX_DECL_KIND_FLAG(name, bit)
static_assert(FlagsApart({
#include "src/parse/decl_flags.def"
}));
#undef VX_DECL_KIND_FLAG
#undef VX_DECL_FLAG
static_assert(
    FlagsApart({kExternImport, kModForeign, kModCxx, kModPrivate, kModProtected, kModPublic, kModModulePrivate}));
static_assert(FlagsApart({kEnumExplicit, kModPrivate, kModProtected, kModPublic, kModModulePrivate}));

// The option bits and fields of the built-in statements, the graphics ones
// and SPAWN, in their declFlags.
#define VX_STMT_FLAG VX_FLAG_BIT
#define VX_STMT_FIELD VX_FLAG_FIELD
#define VX_GFX_FLAG VX_FLAG_BIT
#define VX_GFX_FIELD VX_FLAG_FIELD
#include "src/parse/stmt_flags.def"
#include "src/parse/gfx_flags.def"
#undef VX_GFX_FIELD
#undef VX_GFX_FLAG
#undef VX_STMT_FIELD
#undef VX_STMT_FLAG
#undef VX_FLAG_FIELD
#undef VX_FLAG_BIT

// Each statement's own set, the form bit of LINE, GET and PUT included
// (INPUT's is within LINE INPUT's, PSET's and PAINT's within CIRCLE's,
// WINDOW's within VIEW's, GET's within PUT's).
static_assert(FlagsApart({kStmtLineInput, kStmtGraphicsForm}) && FlagsApart({kStmtFileForm, kStmtGraphicsForm}));
static_assert(FlagsApart({kStmtLineInput, kInputNoNewline, kInputNoQuestion, kInputSemicolon, kInputFunction}));
static_assert(FlagsApart({kOpenMode, kOpenAccess, kOpenLock, kOpenEncoding}));
static_assert(FlagsApart({kStmtGraphicsForm, kGfxTarget, kGfxStep, kGfxStep2, kGfxFromLast, kGfxBox, kGfxBoxFill}));
static_assert(FlagsApart({kStmtGraphicsForm, kGfxTarget, kGfxStep, kGfxStep2, kGfxPutMode}));
static_assert(FlagsApart({kGfxTarget, kGfxStep, kGfxCircleFill}));
static_assert(FlagsApart({kGfxViewPrint, kGfxScreen, kGfxTarget, kGfxStep, kGfxStep2, kGfxFromLast}));
static_assert(FlagsApart({kGfxDrawString, kGfxTarget, kGfxStep, kGfxDrawMode}));
static_assert(FlagsApart({kGfxPaletteGet, kGfxPaletteUsing}));

// The meaning of the fields depends on the kind. An N_TYPE keeps its FIELD = n
// alignment in op (0 when none), apart from the linkage bits of declFlags.
struct DeclRecord {
  uint32_t name = 0;
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  int32_t start = 0;
  int32_t count = 0;
  uint16_t op = 0;
  uint32_t declFlags = 0;
  int32_t extra = 0;
  uint32_t qualifier = 0;
  uint32_t extra2 = 0;
};

// How the tree keeps a DeclRecord. Most records (type references,
// statements, variables) have at most four 32-bit fields other than op that
// are not zero: those fields sit in the slot itself with the number of each
// in `fields` (four bits apiece, 15 or 14 for none). A variable declared
// with a type and an initial value holds four (its name, type, value and
// spelling), and a large file of them would otherwise keep a whole record
// apiece. Any other record lives whole in the tree's wide list, the slot
// holding its index, and `fields` is kWideDeclSlot. A record is read by
// value and written back with SetDeclAt, so nobody holds its address.
struct DeclSlot {
  int32_t word[4];
  uint16_t op;
  uint16_t fields;
};
inline constexpr uint16_t kWideDeclSlot = 0xFFFF;
inline constexpr unsigned kDeclSlotWords = 4;

// Lazily updated map from node to the position of its latest tuple.
struct KeyedIndex {
  std::unordered_map<int32_t, int32_t> latest;
  int32_t indexed = 0;  // list entries already indexed
};

// The records live in blocks that never move, so a pass may hold an
// AstNode* or a record reference while instantiation appends to the tree.
//
// A literal parsed from a token of `payloads` keeps no record of its own:
// its node's payload is the token's payload index, and the value is read
// from there. Every other literal (one the passes build, one from a token
// list of its own such as the prelude's) has a record in `literals`, and
// its node's payload is -1 - its index. The payload table is the run's
// shared one and outlives the tree; it only grows.
struct SyntaxTree {
  StableVector<AstNode> nodes;
  StableVector<UnaryRecord> unaries;
  StableVector<BinaryRecord> binaries;
  const std::vector<TokenPayload>* payloads = nullptr;
  StableVector<LiteralRecord> literals;
  StableVector<IdentRecord> idents;
  StableVector<ListHeader> lists;
  StableVector<DeclSlot> decls;
  StableVector<DeclRecord> wideDecls;
  std::vector<int32_t> items;  // the item pool
  // Side lists, tuples of 32-bit values whose first element is a node.
  std::vector<int32_t> tokenSpans;     // (node, first, last)
  std::vector<int32_t> declSpans;      // triples
  std::vector<int32_t> reserved3;
  std::vector<int32_t> exprRuns;       // (node, start, count)
  std::vector<int32_t> procPairs;      // (proc, value)
  std::vector<int32_t> stmtPairs;      // (node, value)
  std::vector<int32_t> attachments;    // (node, value, value)
  std::vector<int32_t> procEndPairs;   // (proc, token offset)
  std::vector<int32_t> loopEndPairs;   // (FOR or DO loop, offset of its NEXT or LOOP line's last token)
  std::vector<std::string> texts;
  std::vector<int32_t> implementsLists;  // (node, list node)
  std::vector<int32_t> deriveLists;      // (node, value, value)
  std::vector<int32_t> testTitles;       // (test block's procedure, interned title)
  KeyedIndex tokenSpanIndex, exprRunIndex, attachmentIndex, implementsIndex, deriveIndex;
  uint8_t kindStore[kNodeKindCount] = {};
  int32_t generatedNameCounter = 0;
};

void InitSyntaxTree(SyntaxTree& t);
void FreeSyntaxTree(SyntaxTree& t);
struct NodeKindRow {
  const char* name;
  uint8_t cls;
  uint8_t store;
};

// Kind, name, class (0 expression, 1 type reference, 2 statement,
// 3 declaration) and payload store, in kind order.
inline constexpr NodeKindRow kNodeKindRows[kNodeKindCount] = {
    {"?", 0, 0},
    {"N_ERROR", 0, 0},
    {"N_INT_LIT", 0, 3},
    {"N_FLOAT_LIT", 0, 3},
    {"N_STRING_LIT", 0, 3},
    {"N_STRCAT", 0, 5},
    {"N_IDENT", 0, 4},
    {"N_UNARY", 0, 1},
    {"N_BINARY", 0, 2},
    {"N_CALL", 0, 5},
    {"N_INDEX", 0, 5},
    {"N_MEMBER", 0, 2},
    {"N_DEREF", 0, 1},
    {"N_ADDROF", 0, 1},
    {"N_CAST", 0, 0},
    {"N_SIZEOF", 0, 0},
    {"N_TYPEOF", 0, 0},
    {"N_IIF", 0, 0},
    {"N_PAREN", 0, 5},
    {"N_TUPLE", 0, 5},
    {"N_INITIALIZER", 0, 5},
    {"N_CLOSURE", 0, 6},
    {"N_NEW", 0, 5},
    {"N_DELETE", 0, 0},
    {"N_FUNCRESULT", 0, 0},
    {"N_ELLIPSIS", 0, 0},
    {"N_ELIDED", 0, 0},
    {"N_GLOBALSCOPE", 0, 0},
    {"N_TYPEREF", 1, 6},
    {"N_BLOCK", 2, 5},
    {"N_AMBIGUOUS", 2, 6},
    {"N_IF", 2, 6},
    {"N_IF_BRANCH", 2, 6},
    {"N_SELECT", 2, 6},
    {"N_CASE", 2, 6},
    {"N_CASE_RANGE", 2, 6},
    {"N_PRINT_SEP", 2, 6},
    {"N_FOR", 2, 6},
    {"N_FOREACH", 2, 6},
    {"N_DO", 2, 6},
    {"N_WHILE", 2, 6},
    {"N_WITH", 2, 6},
    {"N_SCOPE", 2, 6},
    {"N_DEFER", 2, 6},
    {"N_SPAWN", 2, 6},
    {"N_RETURN", 2, 6},
    {"N_EXIT", 2, 6},
    {"N_END_STMT", 2, 6},
    {"N_CONTINUE", 2, 6},
    {"N_GOTO", 2, 6},
    {"N_LABEL", 2, 6},
    {"N_INTRINSIC", 2, 6},
    {"N_ASM", 2, 6},
    {"N_DELETE_STMT", 2, 6},
    {"N_ASSERT", 2, 6},
    {"N_UNDEF", 2, 6},
    {"N_ERROR_STMT", 2, 6},
    {"N_MODULE", 3, 5},
    {"N_VAR", 3, 6},
    {"N_VAR_ITEM", 3, 6},
    {"N_CONST", 3, 6},
    {"N_TYPE", 3, 6},
    {"N_FIELD", 3, 6},
    {"N_ENUM", 3, 6},
    {"N_ENUM_ITEM", 3, 6},
    {"N_TYPEDEF", 3, 6},
    {"N_PROC", 3, 6},
    {"N_PARAM", 3, 6},
    {"N_NAMESPACE", 3, 6},
    {"N_USING", 3, 6},
    {"N_OPTION", 3, 6},
    {"N_EXTERN_BLOCK", 3, 6},
    {"N_ERROR_DECL", 3, 6},
    {"N_INTERFACE", 3, 6},
};

const char* NodeKindName(uint32_t kind);
// Every pass asks these of nearly every node it reads, so they are inline.
inline uint8_t NodeKindClass(uint32_t kind) { return kind >= kNodeKindCount ? 0 : kNodeKindRows[kind].cls; }
// 1..6 (unary, binary, literal, identifier, list, declaration), 0 for none.
inline uint8_t NodeKindStore(uint32_t kind) { return kind >= kNodeKindCount ? 0 : kNodeKindRows[kind].store; }
int32_t CallingConventionOfFlags(uint32_t declFlags);
const char* CallingConventionName(int32_t code);
// 4, 8, 40, 20, 44 and 12 bytes per entry of the tree's main lists (literals
// read from the payload table count nothing here).
int64_t SyntaxTreeBytes(const SyntaxTree& t);

// Appending. The parser appends a record or two for every token it reads,
// so these are inline.
inline void AstPushNode(SyntaxTree& t, const AstNode& n) { t.nodes.push_back(n); }
inline void AstPushRecord(SyntaxTree& t, const ListHeader& h) { t.lists.push_back(h); }
DeclSlot EncodeDeclSlot(SyntaxTree& t, const DeclRecord& d);
inline void AstPushDecl(SyntaxTree& t, const DeclRecord& d) { t.decls.push_back(EncodeDeclSlot(t, d)); }
inline void AstPushIdentRecord(SyntaxTree& t, const IdentRecord& r) { t.idents.push_back(r); }
inline void AstPushBinaryRecord(SyntaxTree& t, const BinaryRecord& r) { t.binaries.push_back(r); }
// Gives the payload a literal node built from `r` takes.
inline int32_t AstPushLiteral(SyntaxTree& t, const LiteralRecord& r) {
  t.literals.push_back(r);
  return -static_cast<int32_t>(t.literals.size());
}
inline void AstAddIdentRecord(SyntaxTree& t, const IdentRecord& r) { AstPushIdentRecord(t, r); }
int32_t IntListPush(std::vector<int32_t>& list, int32_t value);
// Notes which store a kind was built with (255 once two disagree).
inline void NoteKindStore(SyntaxTree& t, uint16_t kind, uint8_t store) {
  if (kind >= kNodeKindCount) return;
  uint8_t& s = t.kindStore[kind];
  if (s == 0) s = store;
  else if (s != store) s = 255;
}

void RecordTokenSpan(SyntaxTree& t, int32_t node, int32_t first, int32_t last);
void RecordExprRun(SyntaxTree& t, int32_t node, int32_t start, int32_t count);
void RecordImplementsList(SyntaxTree& t, int32_t node, int32_t listNode);
void RecordDerive(SyntaxTree& t, int32_t node, int32_t a, int32_t b);

// Reading; an index outside its list stops the compiler. The passes read
// the tree at every step, so the readers are inline: the check stays, the
// call goes.
[[noreturn]] void SyntaxTreeIndexFault(const char* what);

template <typename List>
inline const typename List::value_type& CheckedTreeEntry(const List& list, int64_t index, const char* what) {
  if (index < 0 || index >= static_cast<int64_t>(list.size())) [[unlikely]]
    SyntaxTreeIndexFault(what);
  return list[static_cast<size_t>(index)];
}

inline int32_t NodeCount(const SyntaxTree& t) {
  return t.nodes.empty() ? 0 : static_cast<int32_t>(t.nodes.size()) - 1;
}
// Node 0 and nodes beyond the list read as kind 0, offset 0 and no flags.
inline uint16_t NodeKindAt(const SyntaxTree& t, int32_t node) {
  if (node <= 0 || node >= static_cast<int32_t>(t.nodes.size())) return 0;
  return t.nodes[static_cast<size_t>(node)].kind;
}
inline uint32_t NodeOffsetAt(const SyntaxTree& t, int32_t node) {
  if (node <= 0 || node >= static_cast<int32_t>(t.nodes.size())) return 0;
  return t.nodes[static_cast<size_t>(node)].offset;
}
inline uint16_t NodeFlagsAt(const SyntaxTree& t, int32_t node) {
  if (node <= 0 || node >= static_cast<int32_t>(t.nodes.size())) return 0;
  return t.nodes[static_cast<size_t>(node)].flags;
}
inline const AstNode& NodeAt(const SyntaxTree& t, int32_t node) { return CheckedTreeEntry(t.nodes, node, "node"); }
// The 32-bit fields of a DeclRecord by number, as a slot's `fields` names
// them.
inline uint32_t* DeclFieldAt(DeclRecord& d, unsigned field) {
  switch (field) {
    case 0: return &d.name;
    case 1: return reinterpret_cast<uint32_t*>(&d.a);
    case 2: return reinterpret_cast<uint32_t*>(&d.b);
    case 3: return reinterpret_cast<uint32_t*>(&d.c);
    case 4: return reinterpret_cast<uint32_t*>(&d.start);
    case 5: return reinterpret_cast<uint32_t*>(&d.count);
    case 6: return &d.declFlags;
    case 7: return reinterpret_cast<uint32_t*>(&d.extra);
    case 8: return &d.qualifier;
    case 9: return &d.extra2;
    default: return nullptr;
  }
}
inline DeclRecord DecodeDeclSlot(const SyntaxTree& t, const DeclSlot& s) {
  if (s.fields == kWideDeclSlot) return CheckedTreeEntry(t.wideDecls, s.word[0], "declaration record");
  DeclRecord d;
  d.op = s.op;
  for (unsigned i = 0; i < kDeclSlotWords; ++i)
    if (uint32_t* f = DeclFieldAt(d, (s.fields >> (4 * i)) & 0xF)) *f = static_cast<uint32_t>(s.word[i]);
  return d;
}
inline DeclRecord DeclAt(const SyntaxTree& t, int32_t index) {
  return DecodeDeclSlot(t, CheckedTreeEntry(t.decls, index, "declaration record"));
}
// Stores `d` as record `index`.
void SetDeclAt(SyntaxTree& t, int32_t index, const DeclRecord& d);
inline DeclRecord DeclOfNode(const SyntaxTree& t, int32_t node) { return DeclAt(t, NodeAt(t, node).payload); }
inline void SetDeclOfNode(SyntaxTree& t, int32_t node, const DeclRecord& d) { SetDeclAt(t, NodeAt(t, node).payload, d); }
// A node's record to change in place: read on construction, stored back
// when the editor goes or at Store, whichever comes first. A reader of the
// same record while an editor lives sees the record as it was, and an
// editor must be stored before anything else can change its record.
class DeclEditor {
 public:
  DeclEditor(SyntaxTree& t, int32_t node) : tree_(&t), index_(NodeAt(t, node).payload), record_(DeclAt(t, index_)) {}
  // One that edits nothing (operator bool false).
  DeclEditor() = default;
  DeclEditor(const DeclEditor&) = delete;
  DeclEditor& operator=(const DeclEditor&) = delete;
  ~DeclEditor() { Store(); }
  void Store() {
    if (tree_) SetDeclAt(*tree_, index_, record_);
    tree_ = nullptr;
  }
  // False for an editor of nothing, and once stored.
  explicit operator bool() const { return tree_ != nullptr; }
  DeclRecord& operator*() { return record_; }
  DeclRecord* operator->() { return &record_; }

 private:
  SyntaxTree* tree_ = nullptr;
  int32_t index_ = 0;
  DeclRecord record_{};
};
inline IdentRecord IdentOfNode(const SyntaxTree& t, int32_t node) {
  return CheckedTreeEntry(t.idents, NodeAt(t, node).payload, "identifier record");
}
inline ListHeader ListOfNode(const SyntaxTree& t, int32_t node) {
  return CheckedTreeEntry(t.lists, NodeAt(t, node).payload, "list header");
}
inline UnaryRecord UnaryOfNode(const SyntaxTree& t, int32_t node) {
  return CheckedTreeEntry(t.unaries, NodeAt(t, node).payload, "unary record");
}
inline BinaryRecord BinaryOfNode(const SyntaxTree& t, int32_t node) {
  return CheckedTreeEntry(t.binaries, NodeAt(t, node).payload, "binary record");
}
inline LiteralRecord LiteralOfPayload(const TokenPayload& pl) {
  LiteralRecord r{};
  if (pl.kind == TK_STRING) {
    r.value32a = pl.textFile;
    r.value32b = pl.textOffset;
    r.length = pl.textLength;
  } else {
    r.intValue = pl.intLow;
    if (pl.kind == TK_FLOAT) r.floatValue = pl.floatValue;
    else r.word2 = pl.intHigh;
  }
  r.stringKind = pl.prefix;
  r.byte1 = pl.suffix;
  r.radix = pl.radix;
  r.byte2 = static_cast<uint8_t>((pl.wide ? kLiteralWide : 0) | (pl.block ? kLiteralBlock : 0));
  return r;
}
// The literal of a literal node's payload; false when it names none.
inline bool LiteralAt(const SyntaxTree& t, int32_t payload, LiteralRecord& out) {
  if (payload >= 0) {
    if (!t.payloads || static_cast<size_t>(payload) >= t.payloads->size()) return false;
    out = LiteralOfPayload((*t.payloads)[static_cast<size_t>(payload)]);
    return true;
  }
  const int64_t own = -1 - static_cast<int64_t>(payload);
  if (own >= static_cast<int64_t>(t.literals.size())) return false;
  out = t.literals[static_cast<size_t>(own)];
  return true;
}
inline LiteralRecord LiteralOfNode(const SyntaxTree& t, int32_t node) {
  LiteralRecord r;
  if (!LiteralAt(t, NodeAt(t, node).payload, r)) [[unlikely]]
    SyntaxTreeIndexFault("literal record");
  return r;
}
inline int32_t ItemAt(const SyntaxTree& t, int32_t position) {
  return CheckedTreeEntry(t.items, position, "item pool");
}
inline void OrNodeFlags(SyntaxTree& t, int32_t node, uint16_t bits) {
  if (node <= 0 || node >= static_cast<int32_t>(t.nodes.size())) return;
  t.nodes[static_cast<size_t>(node)].flags |= bits;
}

// The position of the latest k-tuple keyed by `key`, -1 if none. Most trees
// record none of a kind: with nothing new to index and nothing indexed, the
// answer comes in line.
int32_t KeyedIndexLookupSlow(KeyedIndex& index, const std::vector<int32_t>& list, int32_t width, int32_t key);
inline int32_t KeyedIndexLookup(KeyedIndex& index, const std::vector<int32_t>& list, int32_t width, int32_t key) {
  if (static_cast<int32_t>(list.size()) == index.indexed && (key == 0 || index.latest.empty())) return -1;
  return KeyedIndexLookupSlow(index, list, width, key);
}
bool LookupTokenSpan(SyntaxTree& t, int32_t node, int32_t& first, int32_t& last);
// In line: nearly no node has a run, and the index's test tells so without
// a call.
inline bool LookupExprRun(SyntaxTree& t, int32_t node, int32_t& start, int32_t& count) {
  const int32_t p = KeyedIndexLookup(t.exprRunIndex, t.exprRuns, 3, node);
  if (p < 0) return false;
  start = t.exprRuns[static_cast<size_t>(p) + 1];
  count = t.exprRuns[static_cast<size_t>(p) + 2];
  return true;
}
// Whether a call has type arguments written "( of ... )": the first item and
// the count; a run that does not lie inside the item list counts as none.
// In line: the resolver asks it of every call, and nearly none has any.
inline bool CallTypeArgs(SyntaxTree& t, int32_t call, int32_t& first, int32_t& count) {
  first = 0;
  count = 0;
  if (call <= 0 || call >= static_cast<int32_t>(t.nodes.size()) || t.nodes[static_cast<size_t>(call)].kind != N_CALL)
    return false;
  int32_t start = 0, n = 0;
  if (!LookupExprRun(t, call, start, n)) return false;
  if (start < 0 || n <= 0 || static_cast<int64_t>(start) + n > static_cast<int64_t>(t.items.size())) return false;
  first = start;
  count = n;
  return true;
}
// The implements list of a procedure or type, 0 if none; in line, as
// nearly every one has none and the index's test tells so.
inline int32_t AstAttrLookup(SyntaxTree& t, int32_t node) {
  const int32_t p = KeyedIndexLookup(t.implementsIndex, t.implementsLists, 2, node);
  return p < 0 ? 0 : t.implementsLists[static_cast<size_t>(p) + 1];
}
int32_t LookupDerive(SyntaxTree& t, int32_t node, int32_t& b);

}  // namespace vexa
