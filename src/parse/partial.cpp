// Partial types: each part is parsed as an ordinary TYPE or CLASS and marked;
// once the unit is parsed, the later parts of one type are joined into its
// first part and dropped from their statement lists.
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/parser.h"

namespace vexa {

namespace {

// Set by ParsePartialType and tested by IsPart; a type without it counts as plain.
constexpr uint16_t NF_PARTIAL = 0x0400;
constexpr uint32_t kLinkageBits = kModCxx | kModForeign;
constexpr uint32_t kAccessBits = kModPublic | kModModulePrivate;

// Shared by the whole recursion, so parts in two separate blocks of one namespace still meet.
// firstParts and firstKeys run in parallel: entry i of one belongs to entry i of the other.
struct MergeState {
  std::vector<std::string> plainKeys;
  std::vector<int32_t> firstParts;
  std::vector<std::string> firstKeys;
};

std::string LowerIdText(Parser& p, uint32_t name) {
  return std::to_string(InternedLowerId(*p.interner, static_cast<int32_t>(name)));
}

// The path is a chain of ".id" steps, empty at the top. Type id 12 gives "/12" there and ".7/12"
// inside namespace id 7. Ids are those of the lower-cased names, so letter case plays no part.
std::string TypeKey(Parser& p, const std::string& path, uint32_t name) { return path + "/" + LowerIdText(p, name); }

std::vector<int32_t> RunOf(Parser& p, int32_t node) {
  DeclRecord d = DeclOfNode(*p.tree, node);
  std::vector<int32_t> items;
  for (int32_t i = 0; i < d.count; ++i) items.push_back(ItemAt(*p.tree, d.start + i));
  return items;
}

// Appends the list to the end of the shared items array and points the node at it; the old run
// stays where it was. With 40 items stored, a list of 3 gets start 40 and count 3, so start must
// be read before the insert.
void SetRun(Parser& p, int32_t node, const std::vector<int32_t>& items) {
  DeclEditor d(*p.tree, node);
  d->start = static_cast<int32_t>(p.tree->items.size());
  d->count = static_cast<int32_t>(items.size());
  p.tree->items.insert(p.tree->items.end(), items.begin(), items.end());
}

bool IsPart(Parser& p, int32_t node) {
  return node != 0 && NodeKindAt(*p.tree, node) == N_TYPE && (NodeFlagsAt(*p.tree, node) & NF_PARTIAL);
}

// Runs over the whole unit before merging, so a plain type is known even when it follows a part of
// the same name. Namespaces extend the path, extern blocks do not, and unnamed types are left out.
void CollectPlainTypeKeys(Parser& p, const std::string& path, const std::vector<int32_t>& statements,
                          std::vector<std::string>& keys) {
  for (int32_t n : statements) {
    if (n == 0) continue;
    uint16_t k = NodeKindAt(*p.tree, n);
    if (k == N_NAMESPACE) {
      CollectPlainTypeKeys(p, path + "." + LowerIdText(p, DeclOfNode(*p.tree, n).name), RunOf(p, n), keys);
    } else if (k == N_EXTERN_BLOCK) {
      CollectPlainTypeKeys(p, path, RunOf(p, n), keys);
    } else if (k == N_TYPE && !IsPart(p, n) && DeclOfNode(*p.tree, n).name != 0) {
      keys.push_back(TypeKey(p, path, DeclOfNode(*p.tree, n).name));
    }
  }
}

// A base node at the same source offset as its class has no text of its own, so it is taken as
// implicit.
bool HasImplicitBase(Parser& p, int32_t node) {
  DeclRecord d = DeclOfNode(*p.tree, node);
  return (d.declFlags & kModClass) && d.c != 0 && NodeOffsetAt(*p.tree, d.c) == NodeOffsetAt(*p.tree, node);
}

// Folds b into a. ra is a working copy, stored near the end; b's node is just read. A conflict is
// reported at b's position and merging goes on with a's value.
void MergePartialType(Parser& p, int32_t a, int32_t b) {
  DeclRecord ra = DeclOfNode(*p.tree, a);
  DeclRecord rb = DeclOfNode(*p.tree, b);
  std::string name = NameText(p, ra.extra2 ? ra.extra2 : ra.name);
  SourceRange at = SpanAt(static_cast<int32_t>(NodeOffsetAt(*p.tree, b)));
  if ((ra.declFlags ^ rb.declFlags) & kModClass) ReportDiag(*p.sink, kVXA1068, at, name);
  if ((ra.declFlags ^ rb.declFlags) & kLinkageBits) ReportDiag(*p.sink, kVXA1066, at, name, "extern");
  bool implA = ra.c != 0 && HasImplicitBase(p, a);
  bool implB = rb.c != 0 && HasImplicitBase(p, b);
  bool tookB = false;
  bool dropA = false;
  if (ra.c != 0 && rb.c != 0 && !implA && !implB)
    ReportDiag(*p.sink, kVXA1066, at, name, (ra.declFlags & kModClass) ? "inherits" : "extends");
  // b's base is taken when a has none, or when a's is implicit and b's is written. Of two implicit
  // bases a's stays.
  if (!(ra.c != 0 && (!implA || implB)) && rb.c != 0) {
    dropA = ra.c != 0;  // an implicit base gives way to a written one
    ra.c = rb.c;
    tookB = true;
  }
  // The FIELD alignment of a type is kept in op.
  if (rb.op != 0) {
    if (ra.op != 0 && ra.op != rb.op) ReportDiag(*p.sink, kVXA1066, at, name, "field");
    else if (ra.op == 0) ra.op = rb.op;
  }
  if (rb.declFlags & kModExternC) {
    // Reported even though the bits agree: one part alone may carry it.
    if (ra.declFlags & kModExternC) ReportDiag(*p.sink, kVXA1066, at, name, "extern");
    else ra.declFlags |= kModExternC;
  }
  int32_t listB = AstAttrLookup(*p.tree, b);
  if (listB != 0) {
    if (AstAttrLookup(*p.tree, a) != 0) ReportDiag(*p.sink, kVXA1066, at, name, "implements");
    else RecordImplementsList(*p.tree, a, listB);
  }
  uint32_t accA = ra.declFlags & kAccessBits, accB = rb.declFlags & kAccessBits;
  if (accA != 0 && accB != 0 && accA != accB) ReportDiag(*p.sink, kVXA1067, at, name);
  else if (accA == 0) ra.declFlags |= accB;
  std::vector<int32_t> membersA = RunOf(p, a), membersB = RunOf(p, b);
  std::vector<int32_t> joined;
  // A base takes the first item of its run, so one is kept in front and the other skipped. With a
  // = [object, x] implicit and b = [Base, y] written, the result is [Base, x, y].
  if (tookB && !membersB.empty()) joined.push_back(membersB.front());
  for (size_t i = (dropA && !membersA.empty()) ? 1 : 0; i < membersA.size(); ++i) joined.push_back(membersA[i]);
  for (size_t i = (rb.c != 0 && !membersB.empty()) ? 1 : 0; i < membersB.size(); ++i) joined.push_back(membersB[i]);
  {
    DeclEditor target(*p.tree, a);
    target->c = ra.c;
    target->op = ra.op;
    target->declFlags = ra.declFlags;
  }
  SetRun(p, a, joined);
}

void MergePartialTypesIn(Parser& p, const std::string& path, std::vector<int32_t>& statements, MergeState& s) {
  std::vector<int32_t> kept;
  for (int32_t n : statements) {
    uint16_t k = n ? NodeKindAt(*p.tree, n) : 0;
    if (k == N_NAMESPACE || k == N_EXTERN_BLOCK) {
      std::vector<int32_t> children = RunOf(p, n);
      std::string inner = k == N_NAMESPACE ? path + "." + LowerIdText(p, DeclOfNode(*p.tree, n).name) : path;
      MergePartialTypesIn(p, inner, children, s);
      SetRun(p, n, children);
      kept.push_back(n);
      continue;
    }
    if (!IsPart(p, n)) {
      kept.push_back(n);
      continue;
    }
    DeclRecord d = DeclOfNode(*p.tree, n);
    std::string key = TypeKey(p, path, d.name);
    bool plain = false;
    // A plain type wins wherever it stands: the part is reported and left out of kept.
    for (const std::string& pk : s.plainKeys) plain = plain || pk == key;
    if (plain) {
      ReportDiag(*p.sink, kVXA1063, SpanAt(static_cast<int32_t>(NodeOffsetAt(*p.tree, n))),
                 NameText(p, d.extra2 ? d.extra2 : d.name));
      continue;
    }
    int32_t first = 0;
    for (size_t i = 0; i < s.firstKeys.size() && first == 0; ++i)
      if (s.firstKeys[i] == key) first = s.firstParts[i];
    if (first != 0) {
      MergePartialType(p, first, n);
      continue;
    }
    s.firstParts.push_back(n);
    s.firstKeys.push_back(key);
    kept.push_back(n);
  }
  statements.swap(kept);
}

}  // namespace

// The node is returned in the error cases too, but unmarked, so a named type then counts as plain
// in the merge.
int32_t ParsePartialType(Parser& p, uint16_t access) {
  (void)access;  // the caller applies the access word
  uint32_t o = CurrentToken(p).offset;
  Advance(p);
  int32_t saved = p.partialDepth;
  // Saved and restored around the parse so that a nested declaration leaves the outer value
  // intact.
  p.partialDepth = p.bodyDepth + 1;
  int32_t node = CurrentKind(p) == KW_CLASS ? ParseClassDecl(p) : ParseTypeDecl(p);
  p.partialDepth = saved;
  if (node != 0 && NodeKindAt(*p.tree, node) == N_TYPE && DeclOfNode(*p.tree, node).b == 0) {
    OrNodeFlags(*p.tree, node, NF_PARTIAL);
    p.partialSeen = 1;
  } else if (node != 0 && NodeKindAt(*p.tree, node) == N_TYPE) {
    ReportDiag(*p.sink, kVXA1064, SpanAt(static_cast<int32_t>(o)));
  } else {
    ReportDiag(*p.sink, kVXA1065, SpanAt(static_cast<int32_t>(o)));
  }
  return node;
}

void MergePartialTypes(Parser& p, std::vector<int32_t>& statements) {
  if (!p.partialSeen) return;
  MergeState s;
  CollectPlainTypeKeys(p, "", statements, s.plainKeys);
  MergePartialTypesIn(p, "", statements, s);
  // Checked after the merge, since one part may hold no data while the joined type does. The
  // record is read anew because SetRun moved the run.
  for (int32_t first : s.firstParts) {
    DeclRecord d = DeclOfNode(*p.tree, first);
    if (!HasDataMember(p, d.start, d.count))
      ReportDiag(*p.sink, kVXA0876, SpanAt(static_cast<int32_t>(NodeOffsetAt(*p.tree, first))), "TYPE");
  }
}

}  // namespace vexa
