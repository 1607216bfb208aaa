// Pointer editing on the canvas: hit tests, the handles of the selected
// control and of the form, pressing, dragging (move, resize, form resize,
// rubber band, placing) and releasing; and where placed or moved controls
// land: the container under the pointer, the free cascade position of an
// inserted control, and the drop of moved controls into a container.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "design/formfile/tables.h"
#include "design/surface/arrange.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

using namespace surface_detail;

namespace {

// In canvas pixels, not scaled: a pointer that has moved exactly 3 along both axes still counts as
// a click, and 4 along either one makes it a drag.
constexpr int32_t kDragThreshold = 3;

// Derived from the 7 units the overlay gives its handles, so the two must change together. Where
// that scales to 7 pixels, the reach is 7 / 2 + 1 = 4 on each side of a handle's centre, a little
// beyond its drawn edge.
int32_t GrabDistance(DesignSurface* s) { return SurfaceScale(s, 7) / 2 + 1; }

// Callers pass a grid of 1 when snapping is off.
int32_t Snap(int32_t value, int32_t grid) { return vx::RoundToGrid(value, grid); }

// The tab under the point when it lies on the tab strip of TabControl `index`; -1 otherwise.
int32_t TabUnderPoint(DesignSurface* s, int32_t index, int32_t x, int32_t y) {
  VX_WIDGET* w = LiveAt(s, index);
  if (!w || ContainerKindOf(s->Form.controls[static_cast<size_t>(index)]) != CONTAINER_PAGES) return -1;
  VX_WIDGET* strip = vxTabControl_GetTabBar(w);
  if (!strip) return -1;
  const VXRECT r = WidgetRectInCanvas(s, strip);
  // Only the height is checked here; whether x falls on a tab is left to the tab bar's own hit
  // test, which takes the point relative to the strip.
  if (y < r.top || y >= r.bottom) return -1;
  return vxTabBar_HitTest(strip, x - r.left, y - r.top);
}

// The controls a move of the selection moves, from the form as the
// gesture began: the top-level selected ones that are neither docked,
// locked nor components, and the first of them, whose place snaps.
SurfaceMove ControlsToMove(DesignSurface* s) {
  SurfaceMove move;
  const std::vector<std::u16string> names = vx::TopLevelNames(s->Form, s->Selection);
  if (names.empty()) return move;
  const FormNameIndex index(s->Form);
  // The reference is the first top-level name even if the filter below leaves it out of the moving
  // ones: a locked primary control stays put, yet its place still decides how the others snap.
  move.reference = index.Find(names[0]);
  if (move.reference < 0) return move;
  for (const std::u16string& name : names) {
    const int32_t i = index.Find(name);
    if (i < 0) continue;
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
    if (c.dock != 0 || c.locked || IsComponent(c)) continue;
    move.moving.push_back(i);
  }
  std::sort(move.moving.begin(), move.moving.end());
  move.moving.erase(std::unique(move.moving.begin(), move.moving.end()), move.moving.end());
  return move;
}

// The moving controls' places as the gesture began.
FormPlaces MovingPlaces(DesignSurface* s) {
  FormPlaces places;
  places.width = s->GestureStart.width;
  places.height = s->GestureStart.height;
  // GestureStart must stay as PlacesOf filled it, one entry for each control in form order,
  // because it is looked up here by control index. Dropping unchanged entries from it would pair
  // indices with the wrong places.
  for (int32_t i : s->Move.moving)
    if (static_cast<size_t>(i) < s->GestureStart.controls.size())
      places.controls.push_back(s->GestureStart.controls[static_cast<size_t>(i)]);
  return places;
}

// A gesture that changed places and sizes alone ends as one change. The
// gesture keeps sizes in bounds, so no check refuses it; should one, the
// preview shows the form as it was again.
void EndPlaceGesture(DesignSurface* s, const FormPlaces& before) {
  // A refused commit has already put the form's places back, but the live widgets still stand
  // where the drag left them, so they are laid out again.
  if (!CommitPlaceChange(s, before).empty()) RelayoutLiveControls(s);
}

void PlaceNewControl(DesignSurface* s, int32_t x, int32_t y) {
  const ControlDef* def = vx::LookupControlType(s->PlaceType);
  if (!def) return;
  // The parent and page come from where the pointer was pressed, not from where it is released, so
  // a rectangle dragged out past a container's edge still belongs to that container.
  const DropTarget drop = DropPosition(s, s->PressX, s->PressY);
  const int32_t g = s->SnapToGrid ? s->GridSize : 1;
  const int32_t w1 = ToDesign(s, std::abs(x - s->PressX)), h1 = ToDesign(s, std::abs(y - s->PressY));
  int32_t left, top, width, height;
  if (std::abs(x - s->PressX) > kDragThreshold || std::abs(y - s->PressY) > kDragThreshold) {
    // Dragging left or up makes the pressed point the right or bottom edge. With a grid of 8, a
    // drop at x 40 and a drag of 24 to the left, the left edge is 16, the right edge 40 and the
    // width 24.
    const int32_t X = x < s->PressX ? drop.x - w1 : drop.x;
    const int32_t Y = y < s->PressY ? drop.y - h1 : drop.y;
    left = Snap(X, g);
    top = Snap(Y, g);
    // Both edges are snapped and the width is their difference, so the right edge lands on the
    // grid too, unless the minimum of 4 takes over.
    width = std::max(4, Snap(X + w1, g) - left);
    height = std::max(4, Snap(Y + h1, g) - top);
  } else {
    left = Snap(drop.x, g);
    top = Snap(drop.y, g);
    width = def->DefaultWidth;
    height = def->DefaultHeight;
  }
  const int32_t index = vx::AddControl(s->Form, s->PlaceType, drop.parent, drop.page, left, top, width, height);
  // When nothing was added the type stays chosen, so the next press tries to place it again.
  if (index < 0) return;
  s->PlaceType.clear();
  const std::u16string name = s->Form.controls[static_cast<size_t>(index)].name;
  SelectOnly(s, name);
  BuildLiveControls(s);
  NotifyFormChanged(s);
  // Last, because it may open the items editor through a hook: by then the control is selected,
  // has been through the rebuild and the form has been handed on.
  ControlAdded(s, index);
}

}  // namespace

// ---- Hit tests ---------------------------------------------------------------------------

int32_t HitTestControl(DesignSurface* s, int32_t x, int32_t y) {
  if (!s) return -1;
  // The smaller of the two counts, so that a list of live widgets out of step with the form is not
  // read past its end.
  const int32_t n =
      std::min(static_cast<int32_t>(s->Form.controls.size()), static_cast<int32_t>(s->LiveWidgets.size()));
  // Attached badges are tested before everything else, so one is hit even where a control later in
  // the form covers the same point.
  for (int32_t i = 0; i < n; ++i) {
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
    if (c.type != u"Badge" || c.attach_to.empty()) continue;
    VX_WIDGET* w = LiveAt(s, i);
    if (w && vxBadge_AttachedTo(w) && IsReachable(s, w) && PointIn(WidgetRectInCanvas(s, w), x, y)) return i;
  }
  // A control is hit where it shows; a selected one also within the frame
  // the overlay draws around it, so that one moved past its container's
  // edge can still be taken back.
  for (int32_t i = n - 1; i >= 0; --i) {
    VX_WIDGET* w = LiveAt(s, i);
    if (!w || !IsReachable(s, w)) continue;
    const bool framed = IsSelected(s, s->Form.controls[static_cast<size_t>(i)].name);
    if (PointIn(framed ? WidgetRectInCanvas(s, w) : ShownRectInCanvas(s, w), x, y)) return i;
  }
  return -1;
}

// The result is a set of edge bits: 1 left, 2 top, 4 right, 8 bottom, 15 for all. A docked control
// can be resized only at the edge facing away from its dock side, and one with dock 5 not at all.
// Locking is not considered here; ControlHandleAt checks it.
int32_t ResizableEdges(DesignSurface* s, int32_t index) {
  if (!s || index < 0 || index >= static_cast<int32_t>(s->Form.controls.size())) return 0;
  const vx::FormControl& c = s->Form.controls[static_cast<size_t>(index)];
  if (IsComponent(c)) return 0;
  switch (c.dock) {
    case 1: return 8;
    case 2: return 2;
    case 3: return 4;
    case 4: return 1;
    case 5: return 0;
    default: return 15;
  }
}

// Handles can be grabbed only while a single control is selected, although the overlay draws them
// for each selected one.
int32_t ControlHandleAt(DesignSurface* s, int32_t x, int32_t y) {
  if (!s || s->Selection.size() != 1) return 0;
  const int32_t i = NamedList_IndexOf(s->Form, s->Selection[0]);
  VX_WIDGET* w = LiveAt(s, i);
  if (!w || !IsReachable(s, w)) return 0;
  if (s->Form.controls[static_cast<size_t>(i)].locked) return 0;
  const VXRECT r = WidgetRectInCanvas(s, w);
  const int32_t g = GrabDistance(s);
  int32_t hx = -1, vy = -1;  // -1 outside, 0 middle, else the edge bit
  // The outer edges are tried before the middle, and left before right, so a tiny control can
  // still be resized. With edges at 100 and 106 and a reach of 4, x 103 is near all three and
  // counts as left.
  if (std::abs(x - r.left) <= g) hx = 1;
  else if (std::abs(x - r.right) <= g) hx = 4;
  else if (std::abs(x - (r.left + r.right) / 2) <= g) hx = 0;
  if (std::abs(y - r.top) <= g) vy = 2;
  else if (std::abs(y - r.bottom) <= g) vy = 8;
  else if (std::abs(y - (r.top + r.bottom) / 2) <= g) vy = 0;
  // Near the middle on both axes is the control's body, not a handle; returning 0 lets the press
  // go on to select and move it.
  if (hx < 0 || vy < 0 || (hx == 0 && vy == 0)) return 0;
  const int32_t edges = hx | vy;
  // Every grabbed edge must be resizable. For a control docked with 1, which allows only 8, the
  // bottom right corner gives 12 and is refused, while the bottom middle gives 0 | 8 and is
  // accepted.
  return (edges & ~ResizableEdges(s, i)) ? 0 : edges;
}

// Uses the same edge bits as ControlHandleAt, 12 being the right and bottom edges together. There
// are no left or top handles, so a drag never shifts the form's origin.
int32_t FormHandleAt(DesignSurface* s, int32_t x, int32_t y) {
  if (!s || !s->FormWidget) return 0;
  const VXRECT r = FormRectInCanvas(s);
  const int32_t g = GrabDistance(s);
  if (std::abs(x - r.right) <= g && std::abs(y - r.bottom) <= g) return 12;
  if (std::abs(x - r.right) <= g && std::abs(y - (r.top + r.bottom) / 2) <= g) return 4;
  if (std::abs(y - r.bottom) <= g && std::abs(x - (r.left + r.right) / 2) <= g) return 8;
  return 0;
}

// ---- Gestures ----------------------------------------------------------------------------

void PointerPressed(DesignSurface* s, int32_t x, int32_t y, int32_t modifiers) {
  if (!s) return;
  // The Gesture values set from here on: 1 pressed on a control, 2 moving, 3 resizing a control, 4
  // resizing the form, 5 rubber band, 6 placing a new control; 0 is none.
  s->PressX = s->DragX = x;
  s->PressY = s->DragY = y;
  // Taken before anything can change, since each drag step starts again from these places and a
  // cancel returns to them.
  s->GestureStart = PlacesOf(s->Form);
  s->Move = SurfaceMove{};
  if (s->TabOrderMode) {
    TabOrderClick(s, x, y);
    return;
  }
  if (!s->PlaceType.empty()) {
    s->Gesture = 6;
    RepaintCanvas(s);
    return;
  }
  // Handles come before the hit test because they reach beyond their control's frame and may lie
  // over a neighbour, which would otherwise take the press. Placing comes earlier still, so a new
  // control can be started on top of a handle.
  if ((s->GrabEdges = ControlHandleAt(s, x, y)) != 0) {
    s->Gesture = 3;
    return;
  }
  if ((s->GrabEdges = FormHandleAt(s, x, y)) != 0) {
    s->Gesture = 4;
    return;
  }
  const int32_t i = HitTestControl(s, x, y);
  if (i < 0) {
    ClearSelection(s);
    s->Gesture = 5;
    return;
  }
  const std::u16string name = s->Form.controls[static_cast<size_t>(i)].name;
  const int32_t tab = TabUnderPoint(s, i, x, y);
  // A press on a tab also turns to its page, then goes on to select the tab control as any other
  // press would.
  if (tab >= 0 && tab != ShownPage(s, i)) ShowTabPage(s, name, tab);
  if (modifiers & kExtendKeys) {
    if (IsSelected(s, name)) {
      for (size_t k = 0; k < s->Selection.size(); ++k)
        if (SameName(s->Selection[k], name)) {
          s->Selection.erase(s->Selection.begin() + static_cast<std::ptrdiff_t>(k));
          break;
        }
      RepaintCanvas(s);
      NotifySelectionChanged(s);
      // Taking a control out of the selection starts no gesture, so dragging on from here does not
      // move the remaining ones.
      return;
    }
    s->Selection.push_back(name);
    // With no pressed name, releasing does not make the newly added control the primary one.
    s->PressedName.clear();
    NotifySelectionChanged(s);
  } else {
    // Pressing a control that is already selected keeps the whole selection, so that a drag can
    // move all of it. If no drag follows, the release makes the pressed control primary.
    if (!IsSelected(s, name)) SelectOnly(s, name);
    s->PressedName = name;
  }
  s->Gesture = 1;
  RepaintCanvas(s);
}

void PointerDragged(DesignSurface* s, int32_t x, int32_t y, int32_t modifiers) {
  if (!s) return;
  s->DragX = x;
  s->DragY = y;
  // Holding Alt turns snapping off for as long as it is held; each drag event decides anew.
  const int32_t g = (modifiers & SDL_KMOD_ALT) || !s->SnapToGrid ? 1 : s->GridSize;
  if (s->Gesture == 1) {
    if (std::abs(x - s->PressX) <= kDragThreshold && std::abs(y - s->PressY) <= kDragThreshold) return;
    s->Gesture = 2;
    s->Move = ControlsToMove(s);
  }
  if (s->Gesture < 2 || s->Gesture > 6) return;
  // Measured from the press, not from the previous event, so rounding errors do not add up over a
  // long drag.
  const int32_t dx = ToDesign(s, x - s->PressX), dy = ToDesign(s, y - s->PressY);
  switch (s->Gesture) {
    case 2: {
      // Only the moving controls change, so only they are put back and placed.
      const FormPlaces start = MovingPlaces(s);
      PutPlacesBack(s->Form, start);
      if (s->Move.reference >= 0) {
        const ControlPlace& r = s->GestureStart.controls[static_cast<size_t>(s->Move.reference)];
        // The reference alone is snapped and the others follow by the same offset, which keeps
        // their spacing. With a grid of 8, a reference at 10 and a drag of 6 it lands on 16, so a
        // control at 13 goes to 19 rather than onto the grid.
        const int32_t mx = Snap(r.x + dx, g) - r.x, my = Snap(r.y + dy, g) - r.y;
        for (const ControlPlace& p : start.controls) {
          vx::FormControl& c = s->Form.controls[static_cast<size_t>(p.index)];
          c.x += mx;
          c.y += my;
        }
      }
      if (!PlaceChangedControls(s, start)) RelayoutLiveControls(s);
      RepaintCanvas(s);
      RunChange(s);
      return;
    }
    case 3: {
      PutPlacesBack(s->Form, s->GestureStart);
      // Leaving here still runs the layout after the switch, which shows the places just put back.
      if (s->Selection.empty()) break;
      const int32_t i = NamedList_IndexOf(s->Form, s->Selection[0]);
      if (i < 0) break;
      const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
      int32_t left = c.x, top = c.y, right = c.x + c.w, bottom = c.y + c.h;
      if (s->GrabEdges & 1) left = Snap(c.x + dx, g);
      if (s->GrabEdges & 4) right = Snap(c.x + c.w + dx, g);
      if (s->GrabEdges & 2) top = Snap(c.y + dy, g);
      if (s->GrabEdges & 8) bottom = Snap(c.y + c.h + dy, g);
      // The dragged edge gives way, never the opposite one. For a control from 20 to 50 whose left
      // edge is dragged to 60, left becomes 50 - 4 = 46.
      if (right - left < 4) {
        if (s->GrabEdges & 1) left = right - 4;
        else right = left + 4;
      }
      if (bottom - top < 4) {
        if (s->GrabEdges & 2) top = bottom - 4;
        else bottom = top + 4;
      }
      vx::SetControlRect(s->Form, i, left, top, right - left, bottom - top);
      break;
    }
    case 4: {
      PutPlacesBack(s->Form, s->GestureStart);
      int32_t w = s->Form.width, h = s->Form.height;
      if (s->GrabEdges & 4) w = Snap(w + dx, g);
      if (s->GrabEdges & 8) h = Snap(h + dy, g);
      int32_t dw = 0, dh = 0;
      DisplayLimit(s, &dw, &dh);
      // The display's limit is in pixels and has to be converted first. The minimum of 80 by 60 is
      // applied after it and so wins if the two conflict.
      w = std::min(w, ToDesign(s, dw));
      h = std::min(h, ToDesign(s, dh));
      vx::SetFormSize(s->Form, w <= 80 ? 80 : w, h <= 60 ? 60 : h);
      break;
    }
    // The rubber band and placing leave the form as it is until release; only the overlay has to
    // follow the pointer.
    default:
      RepaintCanvas(s);
      return;
  }
  RelayoutLiveControls(s);
  RepaintCanvas(s);
  RunChange(s);
}

void PointerReleased(DesignSurface* s, int32_t x, int32_t y) {
  if (!s) return;
  const int32_t gesture = s->Gesture;
  // Cleared before the work below, which may run a dialog: meanwhile a cancel finds no gesture to
  // undo, and painting no longer uses the drag layer.
  s->Gesture = 0;
  ReleaseDragLayer(s);
  switch (gesture) {
    case 1:
      if (!s->PressedName.empty() && s->Selection.size() >= 2) MakePrimary(s, s->PressedName);
      break;
    case 2:
      // A drop that changes parents rebuilds the live controls and hands the form on as a whole; a
      // plain move takes the cheaper commit of places.
      if (DropIntoContainer(s, x, y)) NotifyFormChanged(s);
      else EndPlaceGesture(s, MovingPlaces(s));
      break;
    case 3:
    case 4: EndPlaceGesture(s, s->GestureStart); break;
    case 5: {
      s->Selection.clear();
      const VXRECT band{std::min(s->PressX, x), std::min(s->PressY, y), std::max(s->PressX, x), std::max(s->PressY, y)};
      for (size_t i = 0; i < s->Form.controls.size(); ++i) {
        const vx::FormControl& c = s->Form.controls[i];
        VX_WIDGET* w = LiveAt(s, static_cast<int32_t>(i));
        // The band picks only controls placed directly on the form; those inside containers and in
        // the tray are passed over.
        if (!c.parent.empty() || !w || w->parent == s->TrayWidget) continue;
        const VXRECT r = WidgetRectInCanvas(s, w);
        // The overlap must have an area, so touching edges do not count. A click without a drag
        // gives an empty band and leaves nothing selected.
        if (std::min(r.right, band.right) > std::max(r.left, band.left) &&
            std::min(r.bottom, band.bottom) > std::max(r.top, band.top))
          s->Selection.push_back(c.name);
      }
      RepaintTray(s);
      RunChange(s);
      RepaintCanvas(s);
      return;
    }
    case 6: PlaceNewControl(s, x, y); break;
    default: break;
  }
  RepaintCanvas(s);
}

void CancelPointerGesture(DesignSurface* s) {
  if (!s || s->Gesture == 0) return;
  // Restores places and the form's size only: a selection changed by the press stays changed, and
  // a type chosen for placing stays chosen.
  PutPlacesBack(s->Form, s->GestureStart);
  s->Gesture = 0;
  ReleaseDragLayer(s);
  RelayoutLiveControls(s);
  RepaintCanvas(s);
  RepaintTray(s);
  RunChange(s);
}

void RightPressed(DesignSurface* s, int32_t x, int32_t y) {
  if (!s || s->Gesture != 0) return;
  s->MenuPointX = x;
  s->MenuPointY = y;
  if (!s->PlaceType.empty()) {
    s->PlaceType.clear();
    RepaintTray(s);
    RunChange(s);
  }
  const int32_t i = HitTestControl(s, x, y);
  // A right press inside a multiple selection keeps it, so the menu can act on all of it;
  // elsewhere the selection follows the pointer before the menu hook runs.
  if (i < 0) {
    if (!s->Selection.empty()) ClearSelection(s);
  } else if (!IsSelected(s, s->Form.controls[static_cast<size_t>(i)].name)) {
    SelectOnly(s, s->Form.controls[static_cast<size_t>(i)].name);
  }
  RepaintCanvas(s);
  if (s->ContextMenuHook) s->ContextMenuHook(s->HookData, s, x, y);
}

// ---- Placing and reparenting ---------------------------------------------------------------

DropTarget DropPosition(DesignSurface* s, int32_t x, int32_t y) {
  DropTarget out;
  if (!s) return out;
  VXRECT ref = FormRectInCanvas(s);
  const int32_t n = static_cast<int32_t>(s->Form.controls.size());
  // Climbs from the control hit to the nearest container that has a client widget, and falls back
  // to the form. The step count ends the climb even if parent names form a loop.
  for (int32_t at = HitTestControl(s, x, y), steps = 0; at >= 0 && steps <= n; at = ParentIndex(s->Form, at), ++steps) {
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(at)];
    const ContainerType kind = ContainerKindOf(c);
    if (kind == CONTAINER_NONE) continue;
    const int32_t page = kind == CONTAINER_PAGES ? std::max(0, ShownPage(s, at)) : -1;
    VX_WIDGET* client = ClientWidget(s, at, kind == CONTAINER_PAGES ? page : 0);
    if (!client) continue;
    out.parent = c.name;
    out.page = page;
    ref = WidgetRectInCanvas(s, client);
    break;
  }
  // A point over a container's frame, caption or row of tabs, or on the
  // canvas beside the form, counts as the nearest point inside: a control
  // placed there would otherwise sit under the frame, out of sight.
  if (ref.right > ref.left) x = std::clamp(x, ref.left, ref.right - 1);
  // An empty rectangle skips the clamp, since std::clamp needs a lower bound no greater than the
  // upper. The bottom is exclusive: with 50 to 150, a y of 170 becomes 149.
  if (ref.bottom > ref.top) y = std::clamp(y, ref.top, ref.bottom - 1);
  out.x = ToDesign(s, x - ref.left);
  out.y = ToDesign(s, y - ref.top);
  return out;
}

int32_t HitTestContainer(DesignSurface* s, int32_t x, int32_t y, const std::vector<std::u16string>& excluded) {
  if (!s) return -1;
  // Leaves out the moved controls and all they contain, so a container cannot be dropped into
  // itself or into its own child.
  const std::vector<uint8_t> skipped = vx::ListedOrInside(s->Form, excluded);
  for (int32_t i = static_cast<int32_t>(s->Form.controls.size()) - 1; i >= 0; --i) {
    VX_WIDGET* w = LiveAt(s, i);
    if (!w || ContainerKindOf(s->Form.controls[static_cast<size_t>(i)]) == CONTAINER_NONE) continue;
    if (skipped[static_cast<size_t>(i)]) continue;
    if (IsReachable(s, w) && PointIn(ShownRectInCanvas(s, w), x, y)) return i;
  }
  return -1;
}

// True only when controls changed parent, after which the caller must hand the form on. On false,
// a declined dialog included, the caller commits the move as a change of places.
bool DropIntoContainer(DesignSurface* s, int32_t x, int32_t y) {
  if (!s || !s->ConfirmReparentHook) return false;
  std::vector<std::u16string> movable;
  for (const std::u16string& name : vx::TopLevelNames(s->Form, s->Selection)) {
    const int32_t i = NamedList_IndexOf(s->Form, name);
    if (i < 0) continue;
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
    if (c.dock == 0 && !c.locked && !IsComponent(c)) movable.push_back(c.name);
  }
  if (movable.empty()) return false;
  const int32_t target = HitTestContainer(s, x, y, movable);
  // Over no container, only controls on the pages of a tab control are lifted onto the form; those
  // in other containers keep their parent.
  if (target < 0) return LiftOutOfPages(s, movable);
  const vx::FormControl& box = s->Form.controls[static_cast<size_t>(target)];
  int32_t page = -1;
  std::u16string pageName;
  if (ContainerKindOf(box) == CONTAINER_PAGES) {
    page = ShownPage(s, target);
    if (page < 0 || page >= static_cast<int32_t>(box.pages.size())) return false;
    pageName = box.pages[static_cast<size_t>(page)];
  }
  bool already = true;
  for (const std::u16string& name : movable) {
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(NamedList_IndexOf(s->Form, name))];
    if (!SameName(c.parent, box.name) || c.page != page) already = false;
  }
  if (already) return false;
  // Copied because the form may change while the hook runs, which would leave the reference to the
  // container dangling. Its index is looked up again afterwards for the same reason.
  const std::u16string boxName = box.name;
  // The hook may run a modal dialog; the surface's state stays consistent
  // across it because nothing below reads widgets cached before the call.
  if (!s->ConfirmReparentHook(s->HookData, s, movable.size() == 1 ? movable[0] : std::u16string(),
                              static_cast<int32_t>(movable.size()), boxName, pageName))
    return false;
  const int32_t at = NamedList_IndexOf(s->Form, boxName);
  VX_WIDGET* client = at >= 0 ? ClientWidget(s, at, page < 0 ? 0 : page) : nullptr;
  if (!client) return false;
  const VXRECT ref = WidgetRectInCanvas(s, client);
  // Taken from the live widgets while they still have their old parents, so the controls stay
  // where they are seen. At a scale of one, a control at 140 over a client area starting at 100
  // gets x 40.
  std::vector<int32_t> xs, ys;
  for (const std::u16string& name : movable) {
    const VXRECT r = WidgetRectInCanvas(s, ControlWidget(s, name));
    xs.push_back(ToDesign(s, r.left - ref.left));
    ys.push_back(ToDesign(s, r.top - ref.top));
  }
  vx::MoveControlsInto(s->Form, movable, boxName, page, xs, ys);
  BuildLiveControls(s);
  return true;
}

bool LiftOutOfPages(DesignSurface* s, const std::vector<std::u16string>& names) {
  if (!s) return false;
  const VXRECT form = FormRectInCanvas(s);
  std::vector<std::u16string> lifted;
  std::vector<int32_t> xs, ys;
  for (const std::u16string& name : names) {
    const int32_t i = NamedList_IndexOf(s->Form, name);
    const int32_t p = ParentIndex(s->Form, i);
    if (i < 0 || p < 0 || ContainerKindOf(s->Form.controls[static_cast<size_t>(p)]) != CONTAINER_PAGES) continue;
    VX_WIDGET* w = LiveAt(s, i);
    if (!w) continue;
    const VXRECT r = WidgetRectInCanvas(s, w);
    lifted.push_back(s->Form.controls[static_cast<size_t>(i)].name);
    xs.push_back(ToDesign(s, r.left - form.left));
    ys.push_back(ToDesign(s, r.top - form.top));
  }
  if (lifted.empty()) return false;
  // An empty parent with page -1 stands for the form itself; the lists of positions run parallel
  // to the names.
  vx::MoveControlsInto(s->Form, lifted, u"", -1, xs, ys);
  BuildLiveControls(s);
  return true;
}

bool InsertControl(DesignSurface* s, std::u16string_view type) {
  if (!s) return false;
  const ControlDef* def = vx::LookupControlType(type);
  if (!def) return false;
  int32_t areaW = s->Form.width, areaH = s->Form.height;
  std::u16string parent;
  int32_t page = -1;
  if (s->Selection.size() == 1) {
    const int32_t i = NamedList_IndexOf(s->Form, s->Selection[0]);
    if (LiveAt(s, i)) {
      const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
      const ContainerType kind = ContainerKindOf(c);
      // A tab control without pages has nowhere to hold a control, so the new one goes onto the
      // form.
      if (kind != CONTAINER_NONE && !(kind == CONTAINER_PAGES && c.pages.empty())) {
        page = kind == CONTAINER_PAGES ? std::max(0, ShownPage(s, i)) : -1;
        if (VX_WIDGET* client = ClientWidget(s, i, kind == CONTAINER_PAGES ? page : 0)) {
          parent = c.name;
          areaW = ToDesign(s, client->width);
          areaH = ToDesign(s, client->height);
        } else {
          page = -1;
        }
      }
    }
  }
  const int32_t g = s->SnapToGrid ? s->GridSize : 1;
  const int32_t step = vx::RoundToGrid(16, g);
  int32_t offset = step;
  if (!s->Form.controls.empty()) {
    auto occupied = [&](int32_t at) {
      // A spot is taken only by a control of the same parent and page whose x and y both equal the
      // offset; one that merely overlaps it does not count.
      for (const vx::FormControl& c : s->Form.controls)
        if (SameName(c.parent, parent) && c.page == page && c.x == at && c.y == at) return true;
      return false;
    };
    // Bounded by the area: each step moves on, and it stops once the default size no longer fits.
    while (occupied(offset)) {
      // With a step of 16, an area 120 wide and a default width of 75, an occupied 16 leads to 32,
      // as 75 + 32 fits. If 32 is taken too, 75 + 48 = 123 does not fit, and the control goes back
      // to 16, on top of the first.
      const int32_t next = offset + step;
      if (areaW >= def->DefaultWidth + next && areaH >= def->DefaultHeight + next) {
        offset = next;
      } else {
        offset = step;
        break;
      }
    }
  }
  const int32_t index =
      vx::AddControl(s->Form, type, parent, page, offset, offset, def->DefaultWidth, def->DefaultHeight);
  if (index < 0) return false;
  s->PlaceType.clear();
  SelectOnly(s, s->Form.controls[static_cast<size_t>(index)].name);
  BuildLiveControls(s);
  NotifyFormChanged(s);
  ControlAdded(s, index);
  return true;
}

void ControlAdded(DesignSurface* s, int32_t index) {
  if (!s || index < 0 || index >= static_cast<int32_t>(s->Form.controls.size())) return;
  const vx::FormControl& c = s->Form.controls[static_cast<size_t>(index)];
  const int32_t kind = vx::ItemsKindOf(c.type);
  if (kind == vx::ITEMS_NONE) return;
  // Only an empty menu bar, toolbar or popup menu is announced as new; other types with items open
  // the same editor without that mark.
  const bool fresh = (kind == vx::ITEMS_MENUBAR || kind == vx::ITEMS_TOOLBAR || kind == vx::ITEMS_POPUPMENU) &&
                     c.items.empty();
  if (s->EditItemsHook) s->EditItemsHook(s->HookData, s, c.name, fresh ? u"new" : u"", false);
}
