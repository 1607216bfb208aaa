#include "design/surface/arrange.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <unordered_set>
#include <utility>

#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"
#include "design/surface/formedit.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxLayout/vxLayout.h"

namespace vx {

namespace {

bool SameName(std::u16string_view a, std::u16string_view b) { return FormUtil_EqualNoCase(a, b); }

bool Siblings(const FormControl& a, const FormControl& b) { return a.page == b.page && SameName(a.parent, b.parent); }

// The indexes of the arrange group of a names list.
std::vector<size_t> ArrangeGroup(const FormDoc& doc, const std::vector<std::u16string>& names, bool lockedFirst) {
  std::vector<size_t> group;
  if (names.empty()) return group;
  const int32_t first = NamedList_IndexOf(doc, names[0]);
  if (first < 0) return group;
  const FormControl& f = doc.controls[static_cast<size_t>(first)];
  if (f.dock != 0) return group;
  if (!f.locked || lockedFirst) group.push_back(static_cast<size_t>(first));
  for (size_t n = 1; n < names.size(); ++n) {
    const int32_t i = NamedList_IndexOf(doc, names[n]);
    // A name listed twice, or the first one again, joins only once.
    if (i < 0 || i == first || std::find(group.begin(), group.end(), static_cast<size_t>(i)) != group.end()) continue;
    const FormControl& c = doc.controls[static_cast<size_t>(i)];
    if (Siblings(c, f) && c.dock == 0 && !c.locked) group.push_back(static_cast<size_t>(i));
  }
  return group;
}

int32_t& PositionOf(FormControl& c, bool vertical) { return vertical ? c.y : c.x; }
int32_t ExtentOf(const FormControl& c, bool vertical) { return vertical ? c.h : c.w; }

// Takes the control at `index` out of the list together with every later
// control inside it; they keep their relative order.
std::vector<FormControl> CutOut(FormDoc& doc, size_t index) {
  const std::u16string name = doc.controls[index].name;
  const std::vector<uint8_t> inside = ListedOrInside(doc, {name});
  std::vector<bool> taken(doc.controls.size(), false);
  taken[index] = true;
  for (size_t j = index + 1; j < doc.controls.size(); ++j) taken[j] = inside[j] && !SameName(doc.controls[j].name, name);
  std::vector<FormControl> out, rest;
  for (size_t j = 0; j < doc.controls.size(); ++j) (taken[j] ? out : rest).push_back(std::move(doc.controls[j]));
  doc.controls = std::move(rest);
  return out;
}

// Maps a rectangle from the old to the new size of its container by its
// anchors, as the toolkit's layout does at scale 1.
void FollowAnchors(FormControl& c, int32_t oldW, int32_t oldH, int32_t newW, int32_t newH) {
  const LayoutItem item{c.x, c.y, c.w, c.h, c.anchor, VX_DOCK_NONE, false, nullptr, nullptr};
  const std::vector<VXRECT> r = vxLayout_Compute(&item, 1, oldW, oldH, newW, newH, VXRECT{0, 0, newW, newH}, 1.0f);
  c.x = r[0].left;
  c.y = r[0].top;
  c.w = std::max(0, r[0].right - r[0].left);
  c.h = std::max(0, r[0].bottom - r[0].top);
}

// After the undocked control `moved` took a new size, its docked children
// are fitted into it again, and theirs in turn while the new size of a
// docked container is the one its own children are fitted at (its
// container comes before it in the list: ComputeControlSizes fits the
// containers in list order). `now` stays what ComputeControlSizes would
// give for the form as it is, at the cost of the controls inside alone.
void RefitInside(const FormDoc& doc, const FormTree& tree, ControlSizes& now, int32_t moved) {
  std::vector<int32_t> pending{moved};
  std::vector<std::pair<int32_t, int32_t>> before;
  while (!pending.empty()) {
    const int32_t k = pending.back();
    pending.pop_back();
    const std::vector<int32_t>& inside = tree.ChildrenOf(doc.controls[static_cast<size_t>(k)].name);
    before.clear();
    for (int32_t d : inside) before.emplace_back(now.widths[static_cast<size_t>(d)], now.heights[static_cast<size_t>(d)]);
    FitContainerChildren(doc, tree, now, k);
    for (size_t m = 0; m < inside.size(); ++m) {
      const size_t d = static_cast<size_t>(inside[m]);
      if (inside[m] > k && doc.controls[d].dock != 0 && before[m] != std::make_pair(now.widths[d], now.heights[d]))
        pending.push_back(inside[m]);
    }
  }
}

// Lets the undocked children of every container whose laid-out size moved
// away from `recorded` follow by their anchors; the form's old size is
// given, `now` holds the sizes of the form as it is. Containers are visited
// parents first, walking down from the form, so a resize cascades into
// nested containers even when a file lists a child container before its
// own container. Controls the walk does not reach (a missing parent, a
// cycle of parents) come after, in list order; each control is visited
// once, so the walk ends. The children come from the tree's index and the
// sizes are kept up to date as controls follow, so the walk costs a step
// per control.
void LetAnchoredControlsFollow(FormDoc& doc, const FormTree& tree, const ControlSizes& recorded, ControlSizes& now,
                               int32_t oldFormW, int32_t oldFormH) {
  const size_t n = doc.controls.size();
  std::vector<bool> visited(n, false);
  // A list of children met once has been visited whole: another container
  // of the same name finds nothing in it.
  std::unordered_set<const std::vector<int32_t>*> taken;
  std::vector<int32_t> children;
  auto visit = [&](int32_t container) {
    children.clear();
    const std::vector<int32_t>& named =
        tree.ChildrenOf(container < 0 ? std::u16string_view() : doc.controls[static_cast<size_t>(container)].name);
    // In a sound form every control has one container, so a control that
    // was reached already can only be met again through a cycle.
    if (!taken.insert(&named).second) return;
    for (int32_t j : named)
      if (!visited[static_cast<size_t>(j)]) {
        visited[static_cast<size_t>(j)] = true;
        children.push_back(j);
      }
    if (children.empty()) return;
    int32_t newW = doc.width, newH = doc.height, oldW = oldFormW, oldH = oldFormH;
    if (container >= 0) {
      const size_t k = static_cast<size_t>(container);
      newW = now.widths[k];
      newH = now.heights[k];
      oldW = recorded.widths[k];
      oldH = recorded.heights[k];
    }
    if (newW == oldW && newH == oldH) return;
    for (int32_t j : children) {
      FormControl& c = doc.controls[static_cast<size_t>(j)];
      if (c.dock != 0) continue;
      const int32_t w = c.w, h = c.h;
      FollowAnchors(c, oldW, oldH, newW, newH);
      if (c.w == w && c.h == h) continue;
      now.widths[static_cast<size_t>(j)] = c.w;
      now.heights[static_cast<size_t>(j)] = c.h;
      RefitInside(doc, tree, now, j);
    }
  };
  std::deque<int32_t> queue;
  auto walk = [&](int32_t root) {
    queue.assign(1, root);
    if (root >= 0) visited[static_cast<size_t>(root)] = true;
    while (!queue.empty()) {
      const int32_t container = queue.front();
      queue.pop_front();
      visit(container);
      for (int32_t child : children) queue.push_back(child);
    }
  };
  walk(-1);
  for (size_t i = 0; i < n; ++i)
    if (!visited[i]) walk(static_cast<int32_t>(i));
}

// Sets the form's or a control's size (by `change`) and lets the anchored
// controls follow.
template <class Change>
void ResizeAndFollow(FormDoc& doc, Change change) {
  // The controls' names and parents stay: one tree serves before and after.
  const FormTree tree(doc);
  ControlSizes recorded, now;
  ComputeControlSizes(doc, tree, recorded);
  const int32_t oldW = doc.width, oldH = doc.height;
  change();
  ComputeControlSizes(doc, tree, now);
  LetAnchoredControlsFollow(doc, tree, recorded, now, oldW, oldH);
}

}  // namespace

int32_t RoundToGrid(int32_t value, int32_t step) {
  if (step <= 1) return value;
  const int64_t s = step, h = step / 2;
  if (value >= 0) {
    const int64_t t = value + h;
    return static_cast<int32_t>(std::min<int64_t>(t - t % s, INT32_MAX - (INT32_MAX % s)));
  }
  const int64_t t = h - static_cast<int64_t>(value);
  return static_cast<int32_t>(std::max<int64_t>(-(t - t % s), INT32_MIN + (-(INT32_MIN % s))));
}

void AlignControls(FormDoc& doc, const std::vector<std::u16string>& names, int32_t kind) {
  if (names.size() < 2) return;
  const int32_t first = NamedList_IndexOf(doc, names[0]);
  if (first < 0) return;
  const FormControl r = doc.controls[static_cast<size_t>(first)];
  for (size_t n = 1; n < names.size(); ++n) {
    const int32_t i = NamedList_IndexOf(doc, names[n]);
    if (i < 0 || kind < 0 || kind > ALIGN_SAME_SIZE) continue;
    FormControl& c = doc.controls[static_cast<size_t>(i)];
    if (c.dock != 0 || c.locked) continue;
    switch (kind) {
      case ALIGN_LEFT: c.x = r.x; break;
      case ALIGN_CENTER: c.x = r.x + (r.w - c.w) / 2; break;
      case ALIGN_RIGHT: c.x = r.x + r.w - c.w; break;
      case ALIGN_TOP: c.y = r.y; break;
      case ALIGN_MIDDLE: c.y = r.y + (r.h - c.h) / 2; break;
      case ALIGN_BOTTOM: c.y = r.y + r.h - c.h; break;
      case ALIGN_SAME_WIDTH: SetControlRect(doc, i, c.x, c.y, r.w, c.h); break;
      case ALIGN_SAME_HEIGHT: SetControlRect(doc, i, c.x, c.y, c.w, r.h); break;
      case ALIGN_SAME_SIZE: SetControlRect(doc, i, c.x, c.y, r.w, r.h); break;
    }
  }
}

void SpaceControls(FormDoc& doc, const std::vector<std::u16string>& names, bool vertical, int32_t mode, int32_t step) {
  if (mode < SPACE_EQUAL || mode > SPACE_REMOVE) return;
  std::vector<size_t> group = ArrangeGroup(doc, names, mode != SPACE_EQUAL);
  if (group.size() < (mode == SPACE_EQUAL ? 3u : 2u)) return;
  const int32_t by = step >= 2 ? step : 1;
  const size_t fixedIndex = group[0];  // the first listed control, in the group for these modes
  std::stable_sort(group.begin(), group.end(), [&](size_t a, size_t b) {
    return PositionOf(doc.controls[a], vertical) < PositionOf(doc.controls[b], vertical);
  });
  auto pos = [&](size_t k) -> int32_t& { return PositionOf(doc.controls[group[k]], vertical); };
  auto ext = [&](size_t k) { return ExtentOf(doc.controls[group[k]], vertical); };
  const size_t n = group.size();

  if (mode == SPACE_EQUAL) {
    int64_t free = static_cast<int64_t>(pos(n - 1)) + ext(n - 1) - pos(0);
    for (size_t k = 0; k < n; ++k) free -= ext(k);
    const int64_t parts = static_cast<int64_t>(n) - 1;
    for (size_t k = 0; k + 1 < n; ++k) {
      const int64_t kk = static_cast<int64_t>(k);
      const int64_t gap = free * (kk + 1) / parts - free * kk / parts;
      pos(k + 1) = static_cast<int32_t>(pos(k) + ext(k) + gap);
    }
    return;
  }

  std::vector<int32_t> gaps(n - 1);
  for (size_t k = 0; k + 1 < n; ++k) {
    const int32_t gap = pos(k + 1) - pos(k) - ext(k);
    switch (mode) {
      case SPACE_INCREASE: gaps[k] = gap + by; break;
      case SPACE_DECREASE: gaps[k] = gap > 0 ? std::max(0, gap - by) : gap; break;
      default: gaps[k] = 0; break;
    }
  }
  const size_t fixed = static_cast<size_t>(std::find(group.begin(), group.end(), fixedIndex) - group.begin());
  for (size_t k = fixed + 1; k < n; ++k) pos(k) = pos(k - 1) + ext(k - 1) + gaps[k - 1];
  for (size_t k = fixed; k-- > 0;) pos(k) = pos(k + 1) - gaps[k] - ext(k);
}

void CenterControls(FormDoc& doc, const std::vector<std::u16string>& names, bool vertical, int32_t start, int32_t end) {
  const std::vector<size_t> group = ArrangeGroup(doc, names, false);
  if (group.empty()) return;
  int32_t low = PositionOf(doc.controls[group[0]], vertical);
  int32_t high = low + ExtentOf(doc.controls[group[0]], vertical);
  for (size_t i : group) {
    FormControl& c = doc.controls[i];
    low = std::min(low, PositionOf(c, vertical));
    high = std::max(high, PositionOf(c, vertical) + ExtentOf(c, vertical));
  }
  const int32_t shift = (start - low) + ((end - start) - (high - low)) / 2;
  for (size_t i : group) PositionOf(doc.controls[i], vertical) += shift;
}

std::vector<std::u16string> NamesInFormOrder(const FormDoc& doc, const std::vector<std::u16string>& names) {
  std::vector<std::u16string> out;
  for (const FormControl& c : doc.controls)
    if (ListHasName(names, c.name)) out.push_back(c.name);
  return out;
}

void BringToFront(FormDoc& doc, const std::vector<std::u16string>& names) {
  for (const std::u16string& name : NamesInFormOrder(doc, names)) {
    const int32_t i = NamedList_IndexOf(doc, name);
    if (i < 0) continue;
    for (FormControl& c : CutOut(doc, static_cast<size_t>(i))) doc.controls.push_back(std::move(c));
  }
}

void SendToBack(FormDoc& doc, const std::vector<std::u16string>& names) {
  const std::vector<std::u16string> ordered = NamesInFormOrder(doc, names);
  for (size_t n = ordered.size(); n-- > 0;) {
    const int32_t i = NamedList_IndexOf(doc, ordered[n]);
    if (i < 0) continue;
    const FormControl& self = doc.controls[static_cast<size_t>(i)];
    size_t target = 0;
    while (target < static_cast<size_t>(i) && !Siblings(doc.controls[target], self)) ++target;
    if (target == static_cast<size_t>(i)) continue;
    std::vector<FormControl> cut = CutOut(doc, static_cast<size_t>(i));
    doc.controls.insert(doc.controls.begin() + static_cast<std::ptrdiff_t>(target),
                        std::make_move_iterator(cut.begin()), std::make_move_iterator(cut.end()));
  }
}

void MoveControlsInto(FormDoc& doc, const std::vector<std::u16string>& names, std::u16string_view parent, int32_t page,
                      const std::vector<int32_t>& xs, const std::vector<int32_t>& ys) {
  const int32_t container = NamedList_IndexOf(doc, parent);
  // The controls that come from another sibling group join this one's tab
  // order after its own controls.
  std::vector<uint8_t> joining(doc.controls.size(), 0);
  for (size_t n = 0; n < names.size() && n < xs.size() && n < ys.size(); ++n) {
    const int32_t i = NamedList_IndexOf(doc, names[n]);
    if (i < 0) continue;
    // A control never moves into itself or into its own contents: that
    // would make a cycle of parents and take it off the form.
    if (i == container || SameName(doc.controls[static_cast<size_t>(i)].name, parent) ||
        IsDescendantOf(doc, container, names[n]))
      continue;
    FormControl& c = doc.controls[static_cast<size_t>(i)];
    joining[static_cast<size_t>(i)] = c.page != page || !SameName(c.parent, parent);
    c.parent = std::u16string(parent);
    c.page = page;
    c.x = xs[n];
    c.y = ys[n];
  }
  JoinTabOrderLast(doc, joining, parent, page);
  BringToFront(doc, names);
}

void SetControlRect(FormDoc& doc, int32_t index, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (index < 0 || static_cast<size_t>(index) >= doc.controls.size()) return;
  FormControl& c = doc.controls[static_cast<size_t>(index)];
  const bool sized = !IsComponentType(c.type);
  // A move changes no control's laid-out size (docking reads sizes alone),
  // so nothing follows it: a drag or an edit of X costs one control.
  if (!sized || (c.w == w && c.h == h)) {
    c.x = x;
    c.y = y;
    return;
  }
  ResizeAndFollow(doc, [&] {
    FormControl& sizedControl = doc.controls[static_cast<size_t>(index)];
    sizedControl.x = x;
    sizedControl.y = y;
    sizedControl.w = w;
    sizedControl.h = h;
  });
}

void SetFormSize(FormDoc& doc, int32_t width, int32_t height) {
  ResizeAndFollow(doc, [&] {
    doc.width = width;
    doc.height = height;
  });
}

}  // namespace vx
