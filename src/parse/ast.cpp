#include "src/parse/ast.h"

#include "src/base/fatal.h"

namespace vexa {

namespace {

struct KindRow {
  const char* name;
  uint8_t cls;
  uint8_t store;
};

// Kind, name, class (0 expression, 1 type reference, 2 statement,
// 3 declaration) and payload store, in kind order.
constexpr KindRow kKindRows[kNodeKindCount] = {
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

}  // namespace

void SyntaxTreeIndexFault(const char* what) {
  FatalStop(4, std::string("internal error: syntax tree ") + what + " index out of range\n", true);
}

void InitSyntaxTree(SyntaxTree& t) {
  t = SyntaxTree();
  t.nodes.push_back(AstNode{0, 0, 0, 0});
}

void FreeSyntaxTree(SyntaxTree& t) { t = SyntaxTree(); }

const char* NodeKindName(uint32_t kind) {
  if (kind == 0 || kind >= kNodeKindCount) return "?";
  return kKindRows[kind].name;
}

uint8_t NodeKindClass(uint32_t kind) { return kind >= kNodeKindCount ? 0 : kKindRows[kind].cls; }

uint8_t NodeKindStore(uint32_t kind) { return kind >= kNodeKindCount ? 0 : kKindRows[kind].store; }

int32_t CallingConventionOfFlags(uint32_t f) {
  if (f & 0x80) return 1;
  if (f & 0x100) return 2;
  if (f & 0x200) return 3;
  return 0;
}

const char* CallingConventionName(int32_t code) {
  switch (code) {
    case 1: return "cdecl";
    case 2: return "stdcall";
    case 3: return "pascal";
    default: return "";
  }
}

int64_t SyntaxTreeBytes(const SyntaxTree& t) {
  int64_t fours = static_cast<int64_t>(t.tokenSpans.size() + t.reserved3.size() + t.exprRuns.size() +
                                       t.procPairs.size() + t.procEndPairs.size() + t.items.size());
  int64_t twelves = static_cast<int64_t>(t.idents.size() + t.lists.size() + t.nodes.size() + t.binaries.size());
  return 4 * fours + 8 * static_cast<int64_t>(t.unaries.size()) + 40 * static_cast<int64_t>(t.literals.size()) +
         44 * static_cast<int64_t>(t.decls.size()) + 12 * twelves;
}

void AstPushNode(SyntaxTree& t, const AstNode& n) { t.nodes.push_back(n); }
void AstPushRecord(SyntaxTree& t, const ListHeader& h) { t.lists.push_back(h); }
void AstPushDecl(SyntaxTree& t, const DeclRecord& d) { t.decls.push_back(d); }
void AstPushIdentRecord(SyntaxTree& t, const IdentRecord& r) { t.idents.push_back(r); }
void AstPushBinaryRecord(SyntaxTree& t, const BinaryRecord& r) { t.binaries.push_back(r); }
void AstPushLiteral(SyntaxTree& t, const LiteralRecord& r) { t.literals.push_back(r); }

int32_t IntListPush(std::vector<int32_t>& list, int32_t value) {
  list.push_back(value);
  return static_cast<int32_t>(list.size()) - 1;
}

void NoteKindStore(SyntaxTree& t, uint16_t kind, uint8_t store) {
  if (kind >= kNodeKindCount) return;
  uint8_t& s = t.kindStore[kind];
  if (s == 0) s = store;
  else if (s != store) s = 255;
}

void RecordTokenSpan(SyntaxTree& t, int32_t node, int32_t first, int32_t last) {
  if (node == 0 || last < first) return;
  t.tokenSpans.insert(t.tokenSpans.end(), {node, first, last});
}

void RecordExprRun(SyntaxTree& t, int32_t node, int32_t start, int32_t count) {
  if (node == 0 || count <= 0) return;
  t.exprRuns.insert(t.exprRuns.end(), {node, start, count});
}

void RecordImplementsList(SyntaxTree& t, int32_t node, int32_t listNode) {
  if (node == 0 || listNode == 0) return;
  t.implementsLists.insert(t.implementsLists.end(), {node, listNode});
}

void RecordDerive(SyntaxTree& t, int32_t node, int32_t a, int32_t b) {
  if (node == 0 || a == 0) return;
  t.deriveLists.insert(t.deriveLists.end(), {node, a, b});
}

void OrNodeFlags(SyntaxTree& t, int32_t node, uint16_t bits) {
  if (node <= 0 || node >= static_cast<int32_t>(t.nodes.size())) return;
  t.nodes[static_cast<size_t>(node)].flags |= bits;
}

int32_t KeyedIndexLookup(KeyedIndex& index, const std::vector<int32_t>& list, int32_t width, int32_t key) {
  int32_t size = static_cast<int32_t>(list.size());
  if (size < index.indexed) {
    index.latest.clear();
    index.indexed = 0;
  }
  for (int32_t p = index.indexed; p + width <= size; p += width) {
    index.latest[list[static_cast<size_t>(p)]] = p;
    index.indexed = p + width;
  }
  if (key == 0) return -1;
  auto it = index.latest.find(key);
  return it == index.latest.end() ? -1 : it->second;
}

bool LookupTokenSpan(SyntaxTree& t, int32_t node, int32_t& first, int32_t& last) {
  int32_t p = KeyedIndexLookup(t.tokenSpanIndex, t.tokenSpans, 3, node);
  if (p < 0) return false;
  first = t.tokenSpans[static_cast<size_t>(p) + 1];
  last = t.tokenSpans[static_cast<size_t>(p) + 2];
  return true;
}

bool LookupExprRun(SyntaxTree& t, int32_t node, int32_t& start, int32_t& count) {
  int32_t p = KeyedIndexLookup(t.exprRunIndex, t.exprRuns, 3, node);
  if (p < 0) return false;
  start = t.exprRuns[static_cast<size_t>(p) + 1];
  count = t.exprRuns[static_cast<size_t>(p) + 2];
  return true;
}

bool CallTypeArgs(SyntaxTree& t, int32_t call, int32_t& first, int32_t& count) {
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

int32_t AstAttrLookup(SyntaxTree& t, int32_t node) {
  int32_t p = KeyedIndexLookup(t.implementsIndex, t.implementsLists, 2, node);
  return p < 0 ? 0 : t.implementsLists[static_cast<size_t>(p) + 1];
}

int32_t LookupDerive(SyntaxTree& t, int32_t node, int32_t& b) {
  int32_t p = KeyedIndexLookup(t.deriveIndex, t.deriveLists, 3, node);
  if (p < 0) {
    b = 0;
    return 0;
  }
  b = t.deriveLists[static_cast<size_t>(p) + 2];
  return t.deriveLists[static_cast<size_t>(p) + 1];
}

}  // namespace vexa
