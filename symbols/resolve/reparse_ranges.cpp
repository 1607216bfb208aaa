// The token ranges a program unit keeps past parsing: only those name
// resolution can parse again, in a stream of their own that the tree's
// recorded spans are moved onto.
#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/os.h"
#include "src/base/interner.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/resolve/resolve.h"

namespace vexa {
namespace {

bool IsSpecialProc(const DeclRecord& d) { return d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR; }

// A method defined outside its type: a generic type's instances parse it
// again when the type's name is a generic type's.
bool IsOutOfTypeDefinition(const DeclRecord& d) { return d.b != 0 && (d.qualifier != 0 || IsSpecialProc(d)); }

// The lowered names of the unit's generic types and interfaces.
std::unordered_set<int32_t> GenericTypeNames(const SyntaxTree& tree, StringInterner& names) {
  std::unordered_set<int32_t> out;
  for (int32_t node = 1; node <= NodeCount(tree); ++node) {
    const uint16_t kind = NodeKindAt(tree, node);
    if (kind != N_TYPE && kind != N_INTERFACE) continue;
    const DeclRecord d = DeclOfNode(tree, node);
    if (d.b != 0 && d.name > 0) out.insert(InternedLowerId(names, static_cast<int32_t>(d.name)));
  }
  return out;
}

// Whether resolution may parse the declaration again: a generic procedure
// or operator (its instances), a generic type (its field initialisers and
// the parameter defaults its out-of-type methods take from it), a generic
// interface, and a method defined outside a generic type.
bool IsReparsedDecl(const SyntaxTree& tree, int32_t node, StringInterner& names,
                    const std::unordered_set<int32_t>& genericTypes) {
  const uint16_t kind = NodeKindAt(tree, node);
  if (kind != N_PROC && kind != N_TYPE && kind != N_INTERFACE) return false;
  const DeclRecord d = DeclOfNode(tree, node);
  if (kind != N_PROC) return d.b != 0;
  if (d.declFlags & kModGeneric) return true;
  if (!IsOutOfTypeDefinition(d) || genericTypes.empty()) return false;
  const uint32_t owner = IsSpecialProc(d) && d.qualifier == 0 ? d.name : d.qualifier;
  if (owner == 0) return false;
  // A member of a type nested in a generic one (Function Pair.Entry.Show)
  // is made for each instance too: the path's first name is the generic's.
  const std::string_view path = InternedView(names, static_cast<int32_t>(owner));
  const size_t dot = path.find('.');
  const int32_t first = dot == std::string_view::npos || dot == 0
                            ? static_cast<int32_t>(owner)
                            : InternName(names, path.substr(0, dot));
  return genericTypes.count(InternedLowerId(names, first)) > 0;
}

// Whether resolution might parse the declaration again, whatever generic
// types the rest of the unit declares: IsReparsedDecl for any of them.
bool MayBeReparsedDecl(const SyntaxTree& tree, int32_t node) {
  const uint16_t kind = NodeKindAt(tree, node);
  if (kind != N_PROC && kind != N_TYPE && kind != N_INTERFACE) return false;
  const DeclRecord d = DeclOfNode(tree, node);
  if (kind != N_PROC) return d.b != 0;
  return (d.declFlags & kModGeneric) || IsOutOfTypeDefinition(d);
}

// The kept range holding token `index` of the whole stream; null when none.
const KeptRange* RangeHolding(const std::vector<KeptRange>& ranges, int32_t index) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), index,
                             [](int32_t i, const KeptRange& k) { return i < k.first; });
  if (it == ranges.begin()) return nullptr;
  --it;
  return index < it->end ? &*it : nullptr;
}

// The unit's stream as the parse left it: a token given back is read from
// its saved copy. Only tokens of ranges that could be kept are ever read
// below the release point, and all of them were saved.
struct StreamReader {
  const std::vector<Token>& tokens;
  const ReleasedTokens* released = nullptr;

  int32_t Count() const { return static_cast<int32_t>(tokens.size()); }
  Token At(int32_t i) const {
    if (released && i < released->released) {
      const KeptRange* r = RangeHolding(released->ranges, i);
      return r ? released->saved[static_cast<size_t>(r->at + (i - r->first))] : Token{};
    }
    return tokens[static_cast<size_t>(i)];
  }
  void CopyTo(std::vector<Token>& out, int32_t first, int32_t end) const {
    const int32_t live = released ? std::clamp(released->released, first, end) : first;
    for (int32_t i = first; i < live; ++i) out.push_back(At(i));
    out.insert(out.end(), tokens.begin() + live, tokens.begin() + end);
  }
};

// [first, end) stretched to the end of its line, line end included: a
// statement parsed again reads up to its terminator.
std::pair<int32_t, int32_t> ThroughLineEnd(const StreamReader& stream, int32_t first, int32_t end) {
  const int32_t count = stream.Count();
  end = std::min(end, count);
  while (end < count && stream.At(end - 1).kind != TK_EOL) ++end;
  return {first, end};
}

// Adds to `ranges` the spans of `list` (node, first, bound) from triple
// `from` on whose node `want` takes, each through its line's end.
template <class Want>
void AddSpanRanges(const StreamReader& stream, const std::vector<int32_t>& list, size_t from, bool inclusive, Want want,
                   std::vector<KeptRange>& ranges) {
  for (size_t k = from; k + 2 < list.size(); k += 3) {
    const int32_t first = list[k + 1], end = inclusive ? list[k + 2] + 1 : list[k + 2];
    if (first < 0 || first >= end || first >= stream.Count() || !want(list[k])) continue;
    const auto [a, b] = ThroughLineEnd(stream, first, end);
    ranges.push_back({a, b, 0});
  }
}

// Sorts the ranges and makes those that touch or overlap one.
std::vector<KeptRange> MergedRanges(std::vector<KeptRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const KeptRange& x, const KeptRange& y) { return x.first < y.first; });
  std::vector<KeptRange> merged;
  for (const KeptRange& r : ranges) {
    if (!merged.empty() && r.first <= merged.back().end) merged.back().end = std::max(merged.back().end, r.end);
    else merged.push_back(r);
  }
  return merged;
}

// Moves the spans of `list` (node, first, bound) onto the kept stream; a
// span that is not wholly kept gets -1 for both, which every reader takes
// for "no tokens". `inclusive` says the bound is the last token, not the
// one past it.
void RebaseSpans(std::vector<int32_t>& list, const std::vector<KeptRange>& ranges, bool inclusive) {
  for (size_t k = 0; k + 2 < list.size(); k += 3) {
    const int32_t first = list[k + 1], bound = list[k + 2];
    const KeptRange* r = first >= 0 ? RangeHolding(ranges, first) : nullptr;
    const int32_t last = inclusive ? bound : bound - 1;
    if (r && last >= first && last < r->end) {
      list[k + 1] = r->at + (first - r->first);
      list[k + 2] = r->at + (bound - r->first);
    } else {
      list[k + 1] = -1;
      list[k + 2] = -1;
    }
  }
}

}  // namespace

void ReleaseParsedTokens(void* state, int32_t first) {
  ReleasedTokens& r = *static_cast<ReleasedTokens*>(state);
  std::vector<Token>& tokens = *r.tokens;
  const int32_t until = std::min(first, static_cast<int32_t>(tokens.size())) - r.margin;
  if (until - r.released < r.step) return;
  // Every span recorded since the last call belongs to a statement that
  // ended before `first`, which starts a line: stretched through its line's
  // end it still ends there, so its tokens are all here to be saved.
  const StreamReader stream{tokens, &r};
  const SyntaxTree& tree = *r.tree;
  std::vector<KeptRange> ranges;
  AddSpanRanges(
      stream, tree.declSpans, r.declSpansSeen, false, [&](int32_t node) { return MayBeReparsedDecl(tree, node); },
      ranges);
  AddSpanRanges(
      stream, tree.tokenSpans, r.tokenSpansSeen, true,
      [&](int32_t node) { return NodeKindAt(tree, node) == N_INTRINSIC; }, ranges);
  r.declSpansSeen = tree.declSpans.size() - tree.declSpans.size() % 3;
  r.tokenSpansSeen = tree.tokenSpans.size() - tree.tokenSpans.size() % 3;
  for (KeptRange& k : MergedRanges(std::move(ranges))) {
    k.at = static_cast<int32_t>(r.saved.size());
    stream.CopyTo(r.saved, k.first, k.end);
    r.ranges.push_back(k);
  }
  // A stream that grew since has moved, its copy of the part given back
  // written afresh.
  const int32_t from = tokens.data() == r.releasedData ? r.released : 0;
  vx::ReleasePages(tokens.data() + from, static_cast<size_t>(until - from) * sizeof(Token));
  r.released = until;
  r.releasedData = tokens.data();
}

void KeepReparsedTokens(SyntaxTree& tree, StringInterner& names, std::vector<Token>& tokens, PackedTokens& packed,
                        const ReleasedTokens* released) {
  const StreamReader stream{tokens, released};
  // Methods defined outside a type are told apart by their type's name,
  // which needs the generic types: looked for only when there is such a
  // method at all.
  bool outOfType = false;
  for (size_t k = 0; k + 2 < tree.declSpans.size() && !outOfType; k += 3) {
    const int32_t node = tree.declSpans[k];
    outOfType = NodeKindAt(tree, node) == N_PROC && IsOutOfTypeDefinition(DeclOfNode(tree, node));
  }
  const std::unordered_set<int32_t> genericTypes =
      outOfType ? GenericTypeNames(tree, names) : std::unordered_set<int32_t>{};
  std::vector<KeptRange> ranges;
  AddSpanRanges(
      stream, tree.declSpans, 0, false,
      [&](int32_t node) { return IsReparsedDecl(tree, node, names, genericTypes); }, ranges);
  // A keyword statement or file function is parsed again as a call when a
  // procedure of the program takes the keyword's name.
  AddSpanRanges(
      stream, tree.tokenSpans, 0, true, [&](int32_t node) { return NodeKindAt(tree, node) == N_INTRINSIC; }, ranges);
  // Ranges that touch or overlap become one: a parse that runs past the end
  // of one reads on into the next as it did in the whole stream.
  std::vector<KeptRange> merged = MergedRanges(std::move(ranges));
  // Each range is followed by an end of input, so that a parse running off
  // it stops there as at the end of the whole stream, never reading on into
  // a range that did not follow it.
  std::vector<Token> kept;
  for (KeptRange& r : merged) {
    r.at = static_cast<int32_t>(kept.size());
    stream.CopyTo(kept, r.first, r.end);
    kept.push_back(Token{});
  }
  RebaseSpans(tree.declSpans, merged, false);
  RebaseSpans(tree.tokenSpans, merged, true);
  std::vector<Token>().swap(tokens);
  PackTokens(kept, packed);
}

}  // namespace vexa
