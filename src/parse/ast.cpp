/*
 * Builds and looks up the parts of the syntax tree that the inline readers and appenders leave out
 * of line. Declaration records are packed into slots on writing, spilling into the wide list when
 * they have too many non-zero fields. Side lists only grow: the Record functions append flat
 * tuples keyed by node, and lookups go through a KeyedIndex that catches up with its list on
 * demand, so a later tuple for a node hides an earlier one.
 */
#include "src/parse/ast.h"

#include "src/base/fatal.h"

namespace vexa {

void SyntaxTreeIndexFault(const char* what) {
  FatalStop(4, std::string("internal error: syntax tree ") + what + " index out of range\n", true);
}

void InitSyntaxTree(SyntaxTree& t) {
  t = SyntaxTree();
  // Takes up index 0, so real nodes start at 1 and 0 can stand for no node; NodeCount subtracts
  // this entry.
  t.nodes.push_back(AstNode{0, 0, 0, 0});
}

void FreeSyntaxTree(SyntaxTree& t) { t = SyntaxTree(); }

const char* NodeKindName(uint32_t kind) {
  if (kind == 0 || kind >= kNodeKindCount) return "?";
  return kNodeKindRows[kind].name;
}

// When several bits are set the first test wins, so cdecl beats stdcall and stdcall beats pascal;
// 0 means none was given.
int32_t CallingConventionOfFlags(uint32_t f) {
  if (f & kModCdecl) return 1;
  if (f & kModStdcall) return 2;
  if (f & kModPascal) return 3;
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

namespace {

// The slot that holds `d` without the wide list, if one does.
bool NarrowDeclSlot(const DeclRecord& d, DeclSlot& s) {
  DeclRecord copy = d;
  for (int32_t& w : s.word) w = 0;
  s.op = d.op;
  // A record with no field set would read as the wide mark: its last
  // nibble says none with 14 instead.
  s.fields = 0xEFFF;
  unsigned used = 0;
  for (unsigned f = 0; f < 10; ++f) {
    const uint32_t v = *DeclFieldAt(copy, f);
    if (v == 0) continue;
    if (used == kDeclSlotWords) return false;
    s.word[used] = static_cast<int32_t>(v);
    // Replaces nibble `used` with the field number. With only name and declFlags set (fields 0 and
    // 6), `fields` goes 0xEFFF, 0xEFF0, 0xEF60.
    s.fields = static_cast<uint16_t>((s.fields & ~(0xFu << (4 * used))) | (f << (4 * used)));
    ++used;
  }
  return true;
}

}  // namespace

DeclSlot EncodeDeclSlot(SyntaxTree& t, const DeclRecord& d) {
  DeclSlot s;
  if (NarrowDeclSlot(d, s)) return s;
  t.wideDecls.push_back(d);
  // A failed narrow attempt has already filled the slot's words, so they are cleared before the
  // wide index goes in.
  for (int32_t& w : s.word) w = 0;
  s.word[0] = static_cast<int32_t>(t.wideDecls.size()) - 1;
  s.op = 0;
  s.fields = kWideDeclSlot;
  return s;
}

void SetDeclAt(SyntaxTree& t, int32_t index, const DeclRecord& d) {
  if (index < 0 || index >= static_cast<int32_t>(t.decls.size())) SyntaxTreeIndexFault("declaration record");
  DeclSlot& slot = t.decls[static_cast<size_t>(index)];
  // A record that went wide keeps its place in the wide list.
  if (slot.fields == kWideDeclSlot) {
    if (slot.word[0] < 0 || slot.word[0] >= static_cast<int32_t>(t.wideDecls.size()))
      SyntaxTreeIndexFault("declaration record");
    t.wideDecls[static_cast<size_t>(slot.word[0])] = d;
    return;
  }
  // A narrow record that now has five or more non-zero fields turns wide here, while its index in
  // `decls` stays the same.
  slot = EncodeDeclSlot(t, d);
}

int64_t SyntaxTreeBytes(const SyntaxTree& t) {
  int64_t fours = static_cast<int64_t>(t.tokenSpans.size() + t.reserved3.size() + t.exprRuns.size() +
                                       t.procPairs.size() + t.procEndPairs.size() + t.loopEndPairs.size() + t.testTitles.size() + t.items.size());
  int64_t twelves = static_cast<int64_t>(t.idents.size() + t.lists.size() + t.nodes.size() + t.binaries.size());
  return 4 * fours + 8 * static_cast<int64_t>(t.unaries.size()) + 40 * static_cast<int64_t>(t.literals.size()) +
         20 * static_cast<int64_t>(t.decls.size()) + 44 * static_cast<int64_t>(t.wideDecls.size()) + 12 * twelves;
}

int32_t IntListPush(std::vector<int32_t>& list, int32_t value) {
  list.push_back(value);
  return static_cast<int32_t>(list.size()) - 1;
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

// A zero `a` is never stored, so a 0 from LookupDerive can only mean there is no entry; `b` may be
// zero.
void RecordDerive(SyntaxTree& t, int32_t node, int32_t a, int32_t b) {
  if (node == 0 || a == 0) return;
  t.deriveLists.insert(t.deriveLists.end(), {node, a, b});
}

int32_t KeyedIndexLookupSlow(KeyedIndex& index, const std::vector<int32_t>& list, int32_t width, int32_t key) {
  int32_t size = static_cast<int32_t>(list.size());
  // A list shorter than what was indexed has been replaced or cut, so the stored positions are
  // dropped and rebuilt from the start.
  if (size < index.indexed) {
    index.latest.clear();
    index.indexed = 0;
  }
  // Only new whole tuples are read: with width 3, indexed 6 and size 12, positions 6 and 9 are
  // added.
  for (int32_t p = index.indexed; p + width <= size; p += width) {
    index.latest[list[static_cast<size_t>(p)]] = p;
    index.indexed = p + width;
  }
  if (key == 0 || index.latest.empty()) return -1;
  auto it = index.latest.find(key);
  return it == index.latest.end() ? -1 : it->second;
}

// Leaves `first` and `last` untouched when the node has no span.
bool LookupTokenSpan(SyntaxTree& t, int32_t node, int32_t& first, int32_t& last) {
  int32_t p = KeyedIndexLookup(t.tokenSpanIndex, t.tokenSpans, 3, node);
  if (p < 0) return false;
  first = t.tokenSpans[static_cast<size_t>(p) + 1];
  last = t.tokenSpans[static_cast<size_t>(p) + 2];
  return true;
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
