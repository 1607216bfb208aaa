/*
 * Turns stored design rectangles into pixel bounds on widgets. vxLayout_Apply runs passes over the
 * containers; a pass groups the children by their present parent, PlaceGroup makes items of a
 * group, vxLayout_Compute works out the rectangles, and these are then set on the widgets. Setting
 * bounds can run callbacks that come back here, so Busy and Pending turn such requests into
 * further passes, and Edits tells a pass that its grouping is stale. A container is read at its
 * current size, so one listed before the container it lies in is laid out for its old size in that
 * pass.
 */
#include "vxControls/vxLayout/vxLayout.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxHost/vxHost.h"

namespace {

std::vector<VX_LAYOUT*> g_layouts;
bool g_hookInstalled = false;

// Rounds to the nearest pixel; in the default rounding mode a half goes to the even number, so 10
// units at scale 1.25 (12.5) give 12 and 30 units (37.5) give 38.
int32_t Px(double v, float scale) { return static_cast<int32_t>(std::nearbyint(v * scale)); }

// The entry of `node` in `list` by the index, which is brought up to date
// first: appended entries are added to it, any other change rebuilds it.
// The first entry of a widget wins, as a walk of the list would find it.
template <class Entry>
Entry* FindIndexed(std::vector<Entry>& list, std::unordered_map<VX_WIDGET*, size_t>& at, size_t& indexed,
                   VX_WIDGET* node) {
  // A list shorter than what was indexed has lost entries, so the stored positions may name other
  // widgets by now.
  if (indexed > list.size()) {
    at.clear();
    indexed = 0;
  }
  // emplace leaves an existing key alone, which is what makes the first entry of a widget win.
  for (; indexed < list.size(); ++indexed) at.emplace(list[indexed].Node, indexed);
  const auto found = at.find(node);
  if (found == at.end()) return nullptr;
  if (found->second < list.size() && list[found->second].Node == node) return &list[found->second];
  // Changed in place behind the index's back: rebuild it once.
  at.clear();
  for (indexed = 0; indexed < list.size(); ++indexed) at.emplace(list[indexed].Node, indexed);
  const auto again = at.find(node);
  return again == at.end() ? nullptr : &list[again->second];
}

LayoutContainer* FindContainer(VX_LAYOUT* l, VX_WIDGET* node) {
  return FindIndexed(l->Containers, l->ContainerAt, l->ContainersIndexed, node);
}

// A docked child gives up or takes back its strip when it is hidden or shown, which moves its
// siblings, so the whole layout is applied. An undocked child moves no sibling and is passed over.
void OnVisibility(VX_WIDGET* node, bool) {
  // A copy: applying may create or free layouts from child callbacks.
  const std::vector<VX_LAYOUT*> layouts = g_layouts;
  for (VX_LAYOUT* l : layouts) {
    // An earlier turn of this loop may have freed a layout that the copy still names, so it is
    // looked up in the registry before it is touched.
    if (std::find(g_layouts.begin(), g_layouts.end(), l) == g_layouts.end()) continue;
    LayoutChild* c = vxLayout_FindChild(l, node);
    if (!c || c->Dock == VX_DOCK_NONE || !FindContainer(l, node->parent)) continue;
    if (l->Busy)
      l->Pending = true;
    else
      vxLayout_Apply(l);
  }
}

// Places the entries `group` of the children (in list order) inside `cont`,
// whose widget is shown on a host.
void PlaceGroup(VX_LAYOUT* l, const LayoutContainer& cont, const std::vector<size_t>& group) {
  std::vector<VX_WIDGET*> nodes;
  std::vector<LayoutItem> items;
  for (size_t i : group) {
    const LayoutChild& ch = l->Children[i];
    if (!ch.Node || ch.Node->parent != cont.Node) continue;
    nodes.push_back(ch.Node);
    items.push_back({ch.Left, ch.Top, ch.Width, ch.Height, ch.Anchors, ch.Dock,
                     ch.Node->visible == 0, ch.HeightProc, ch.UserData});
  }
  if (items.empty()) return;
  VXRECT client{0, 0, cont.Node->width, cont.Node->height};
  if (cont.ClientRectProc) cont.ClientRectProc(cont.Node, &client);
  // The whole group is computed before the first bounds are set, so callbacks from
  // vxWidget_SetBounds cannot change the sizes it is computed from.
  const std::vector<VXRECT> rects =
      vxLayout_Compute(items.data(), static_cast<int32_t>(items.size()), cont.DesignWidth,
                       cont.DesignHeight, cont.Node->width, cont.Node->height, client,
                       cont.Node->host->scale);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const VXRECT& r = rects[i];
    vxWidget_SetBounds(nodes[i], r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
}

void Pass(VX_LAYOUT* l) {
  l->Pending = false;
  // The children of each container in list order, gathered once a pass and
  // again when placing a child added or removed some.
  std::unordered_map<VX_WIDGET*, std::vector<size_t>> byParent;
  // One off from Edits, so that the first container with a host builds the grouping.
  uint64_t grouped = l->Edits + 1;
  for (size_t ci = 0; ci < l->Containers.size(); ++ci) {
    // A copy, because placing children may add containers and move the vector's storage.
    const LayoutContainer cont = l->Containers[ci];
    if (!cont.Node || !cont.Node->host) continue;
    if (grouped != l->Edits) {
      byParent.clear();
      for (size_t i = 0; i < l->Children.size(); ++i)
        if (l->Children[i].Node) byParent[l->Children[i].Node->parent].push_back(i);
      grouped = l->Edits;
    }
    const auto group = byParent.find(cont.Node);
    if (group == byParent.end()) continue;
    PlaceGroup(l, cont, group->second);
  }
}

}  // namespace

VX_LAYOUT* vxLayout_Create() {
  auto* l = new VX_LAYOUT{};
  g_layouts.push_back(l);
  // The hook stays installed after the last layout is freed; OnVisibility then finds an empty
  // registry.
  if (!g_hookInstalled) {
    g_hookInstalled = true;
    vxHost_SetVisibilityHook(OnVisibility);
  }
  return l;
}

void vxLayout_Free(VX_LAYOUT* layout) {
  if (!layout) return;
  // Taken out of the registry before the delete, so that OnVisibility cannot reach a freed layout.
  // The widgets it names are not freed.
  g_layouts.erase(std::remove(g_layouts.begin(), g_layouts.end(), layout), g_layouts.end());
  delete layout;
}

int32_t vxLayout_Count() { return static_cast<int32_t>(g_layouts.size()); }

void vxLayout_AddContainer(VX_LAYOUT* layout, VX_WIDGET* container, int32_t designWidth,
                           int32_t designHeight, VXLAYOUT_CLIENTRECTPROC clientRect) {
  if (!layout || !container) return;
  if (LayoutContainer* c = FindContainer(layout, container)) {
    *c = {container, designWidth, designHeight, clientRect};
    return;
  }
  layout->Containers.push_back({container, designWidth, designHeight, clientRect});
}

LayoutChild* vxLayout_FindChild(VX_LAYOUT* layout, VX_WIDGET* child) {
  if (!layout || !child) return nullptr;
  return FindIndexed(layout->Children, layout->ChildAt, layout->ChildrenIndexed, child);
}

void vxLayout_Add(VX_LAYOUT* layout, VX_WIDGET* child, int32_t left, int32_t top, int32_t width,
                  int32_t height, int32_t anchors, int32_t dock) {
  if (!layout || !child) return;
  // A child added again takes the new values but keeps its turn at the edges and its height
  // callback. Edits stays as it is because the grouping by parent still holds.
  if (LayoutChild* c = vxLayout_FindChild(layout, child)) {
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = height;
    c->Anchors = anchors;
    c->Dock = dock;
    return;
  }
  layout->Children.push_back({child, left, top, width, height, anchors, dock, 0, nullptr, nullptr});
  ++layout->Edits;
}

void vxLayout_Remove(VX_LAYOUT* layout, VX_WIDGET* child) {
  if (!layout || !child) return;
  auto& v = layout->Children;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const LayoutChild& c) { return c.Node == child; }),
          v.end());
  // Erasing shifts the later entries, so the index is dropped and the next look-up rebuilds it.
  layout->ChildAt.clear();
  layout->ChildrenIndexed = 0;
  ++layout->Edits;
}

void vxLayout_SetAnchors(VX_LAYOUT* layout, VX_WIDGET* child, int32_t anchors) {
  if (LayoutChild* c = vxLayout_FindChild(layout, child)) c->Anchors = anchors;
}

void vxLayout_SetDock(VX_LAYOUT* layout, VX_WIDGET* child, int32_t dock) {
  if (LayoutChild* c = vxLayout_FindChild(layout, child)) c->Dock = dock;
}

void vxLayout_SetBounds(VX_LAYOUT* layout, VX_WIDGET* child, int32_t left, int32_t top,
                        int32_t width, int32_t height) {
  if (LayoutChild* c = vxLayout_FindChild(layout, child)) {
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = height;
  }
}

void vxLayout_SetHeightProc(VX_LAYOUT* layout, VX_WIDGET* child, VXLAYOUT_HEIGHTPROC proc,
                            void* userData) {
  if (LayoutChild* c = vxLayout_FindChild(layout, child)) {
    c->HeightProc = proc;
    c->UserData = userData;
  }
}

std::vector<VXRECT> vxLayout_Compute(const LayoutItem* items, int32_t count, int32_t designWidth,
                                     int32_t designHeight, int32_t currentWidth,
                                     int32_t currentHeight, const VXRECT& client, float scale) {
  std::vector<VXRECT> out(static_cast<size_t>(std::max(count, 0)), VXRECT{0, 0, 0, 0});
  if (!items || count <= 0) return out;
  // The growth beyond the design size in pixels: 400 units at scale 1.5 are 600, so a current
  // width of 700 gives 100. A smaller container gives a negative number.
  const int32_t dW = currentWidth - Px(designWidth, scale);
  const int32_t dH = currentHeight - Px(designHeight, scale);
  int32_t L = client.left, T = client.top, R = client.right, B = client.bottom;
  // One axis of an undocked child: stretch, move, keep, or stay centred.
  auto axis = [](int32_t a0, int32_t a1, int32_t d, bool low, bool high, int32_t* o0, int32_t* o1) {
    // For a child from 10 to 60 and d = 40, both anchors give 10 to 100, the high one 50 to 100,
    // the low one 10 to 60 and none 30 to 80.
    if (low && high) {
      *o0 = a0, *o1 = a1 + d;
    } else if (high) {
      *o0 = a0 + d, *o1 = a1 + d;
    } else if (low) {
      *o0 = a0, *o1 = a1;
    } else {
      *o0 = a0 + d / 2, *o1 = a1 + d / 2;
    }
  };
  for (int32_t i = 0; i < count; ++i) {
    const LayoutItem& it = items[i];
    VXRECT& r = out[static_cast<size_t>(i)];
    // A hidden child gets a rectangle without thickness and leaves L, T, R and B as they were, so
    // its siblings close the gap.
    if (it.Collapsed) {
      switch (it.Dock) {
        case VX_DOCK_BOTTOM: r = {L, B, R, B}; break;
        case VX_DOCK_LEFT: r = {L, T, L, B}; break;
        case VX_DOCK_RIGHT: r = {R, T, R, B}; break;
        default: r = {L, T, R, T}; break;
      }
      continue;
    }
    // The callback's height is used as pixels, unscaled, unlike Height. It is given the width left
    // after the side strips that come before it.
    const int32_t h = it.HeightProc ? it.HeightProc(it.UserData, R - L) : Px(it.Height, scale);
    const int32_t w = Px(it.Width, scale);
    switch (it.Dock) {
      case VX_DOCK_TOP:
        // A strip is cut to the room left: with T at 90, B at 100 and a height of 24 it runs from
        // 90 to 100, and a later top strip gets no height.
        r = {L, T, R, std::min(T + h, B)};
        T = r.bottom;
        break;
      case VX_DOCK_BOTTOM:
        r = {L, std::max(T, B - h), R, B};
        B = r.top;
        break;
      case VX_DOCK_LEFT:
        r = {L, T, std::min(L + w, R), B};
        L = r.right;
        break;
      case VX_DOCK_RIGHT:
        r = {std::max(L, R - w), T, R, B};
        R = r.left;
        break;
      case VX_DOCK_FILL:
        break;
      default: {
        int32_t x0, x1, y0, y1;
        // The far edge is rounded as one sum, so children that touch in design units touch in
        // pixels: 5 plus 5 units at 1.5 end at 15, while rounding each 5 to 8 would end at 16.
        axis(Px(it.Left, scale), Px(static_cast<double>(it.Left) + it.Width, scale), dW,
             it.Anchors & VX_ANCHOR_LEFT, it.Anchors & VX_ANCHOR_RIGHT, &x0, &x1);
        axis(Px(it.Top, scale), Px(static_cast<double>(it.Top) + it.Height, scale), dH,
             it.Anchors & VX_ANCHOR_TOP, it.Anchors & VX_ANCHOR_BOTTOM, &y0, &y1);
        // When the container shrinks below what two anchors need, the size stops at zero instead
        // of turning negative.
        r = {x0, y0, std::max(x0, x1), std::max(y0, y1)};
        break;
      }
    }
  }
  // Fill children wait for this second walk because strips later in the list still take room.
  // Several of them get the same rectangle.
  for (int32_t i = 0; i < count; ++i)
    if (items[i].Dock == VX_DOCK_FILL && !items[i].Collapsed) out[static_cast<size_t>(i)] = {L, T, R, B};
  return out;
}

void vxLayout_PlaceChild(VX_LAYOUT* layout, VX_WIDGET* child) {
  if (!layout || !child) return;
  LayoutChild* ch = vxLayout_FindChild(layout, child);
  const LayoutContainer* cont = ch && child->parent ? FindContainer(layout, child->parent) : nullptr;
  // A docked child takes its strip from what the siblings before it left,
  // and a hidden one collapses onto that edge: only a shown child that is
  // not docked has a place of its own.
  if (!ch || ch->Dock != VX_DOCK_NONE || child->visible == 0 || !cont || !cont->Node->host) {
    vxLayout_Apply(layout);
    return;
  }
  const int32_t width = child->width, height = child->height;
  PlaceGroup(layout, *cont, {static_cast<size_t>(ch - layout->Children.data())});
  // What lies inside a child that changed its size follows that size.
  if (child->firstChild && (child->width != width || child->height != height)) vxLayout_Apply(layout);
}

void vxLayout_Apply(VX_LAYOUT* layout) {
  if (!layout) return;
  // A call made during a running layout does one pass at once and leaves Busy for the outer call
  // to clear.
  const bool nested = layout->Busy;
  layout->Busy = true;
  Pass(layout);
  if (nested) return;
  // At most four passes in all, so callbacks that keep changing visibility cannot loop without
  // end. A request still pending then waits for the next call.
  for (int pass = 1; pass < 4 && layout->Pending; ++pass) Pass(layout);
  layout->Busy = false;
}
