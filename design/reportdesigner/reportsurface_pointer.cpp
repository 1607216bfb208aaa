// What the pointer, the keys and the designer's commands do on the report
// design surface: the selection, hit tests, moving and resizing items,
// dragging band edges and margins, the rubber band, placing tools, the
// clipboard and the arrange commands (see reportsurface.h).

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "design/reportdesigner/reportsurface.h"
#include "design/reportdesigner/reportsurface_internal.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Turns presses, moves, releases and keys into edits of the definition and the selection.
// MouseDown decides what was hit and stores the starting values, MouseDrag recomputes the live
// definition from those values, and MouseUp reports the result to the host, while CancelDrag puts
// the stored values back without reporting. Each edit must drop the pictures of the bands it
// touches, and must redo the layout when bands or margins change size. Commands update the
// selection before they report the change. The sizes here are design units and are scaled before
// use.
constexpr int32_t kHandleEdge = 7, kItemTolerance = 2, kEdgeTolerance = 3, kMarginTolerance = 3, kMoveThreshold = 3;

bool Shift(int32_t m) { return (m & SDL_KMOD_SHIFT) != 0; }
bool Ctrl(int32_t m) { return (m & SDL_KMOD_CTRL) != 0; }
bool Alt(int32_t m) { return (m & SDL_KMOD_ALT) != 0; }

// Right and bottom are exclusive, so two rectangles that share an edge never both claim a point.
bool Inside(const VXRECT& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

VXRECT Grown(VXRECT r, int32_t d) { return VXRECT{r.left - d, r.top - d, r.right + d, r.bottom + d}; }

void Repaint(ReportSurface* s) { ReportSurfaceRepaint(s); }

void SelectionChanged(ReportSurface* s) {
  ReportSurfaceRepaint(s);
  ReportSurfaceRaiseSelection(s);
}

// Returns a negative index both for an empty selection and for an id the definition no longer
// holds. Callers must have checked def.
int32_t PrimaryItem(const ReportSurface* s) {
  return s->selected_items.empty() ? -1 : vxReportDef_FindItem(s->def, s->selected_items[0]);
}

// Holding Alt suspends the grid for the moment without changing snap_to_grid; 0 stands for no
// grid.
float MoveGrid(const ReportSurface* s, int32_t modifiers) {
  return s->snap_to_grid && !Alt(modifiers) ? ReportGridStep(s->def) : 0.0f;
}

float Snap(double v, float g) { return SnapToGrid(float(v), g); }

// When an item changes band this has to run once before and once after, because both the old and
// the new band's picture show it.
void DropItemBand(ReportSurface* s, std::u16string_view band) {
  ReportSurface_DropPicture(s, vxReportDef_FindBand(s->def, band));
}

// Every picture goes, the layout is recomputed and the change goes out.
void CommitStructural(ReportSurface* s) {
  // Pictures are kept by band index, and removing a band shifts the indices after it, so dropping
  // a single picture would not be enough. Callers set the new selection before calling this.
  ReportSurface_DropPictures(s);
  ReportSurface_Relayout(s);
  ReportSurface_NotifyChanged(s);
}

// Meant for modes 5 (left margin) and 6 (right margin) only; any other mode would also give
// margins[2]. The reference points into def and must not outlive it.
float& MarginOf(ReportSurface* s, int64_t mode) { return s->def->margins[mode == 5 ? 0 : 2]; }

}  // namespace

// ---- Selection ---------------------------------------------------------------------------

bool ReportSurface_IsSelected(const ReportSurface* s, std::u16string_view id) {
  return s && IdListContains(s->selected_items, id);
}

// An empty id leaves nothing selected. The id must not be a view into selected_items, which is
// cleared before the text is copied.
void ReportSurface_SelectItem(ReportSurface* s, std::u16string_view id) {
  if (!s) return;
  s->selected_band.clear();
  s->selected_items.clear();
  if (!id.empty()) s->selected_items.emplace_back(id);
  SelectionChanged(s);
}

void ReportSurface_SelectBand(ReportSurface* s, std::u16string_view id) {
  if (!s) return;
  s->selected_items.clear();
  s->selected_band = std::u16string(id);
  SelectionChanged(s);
}

void ReportSurface_ClearSelection(ReportSurface* s) {
  if (!s) return;
  s->selected_items.clear();
  s->selected_band.clear();
  SelectionChanged(s);
}

// The items keep the definition's order, so its first item becomes the primary one.
void ReportSurface_SelectAll(ReportSurface* s) {
  if (!s || !s->def) return;
  s->selected_band.clear();
  s->selected_items.clear();
  for (const VXREPORTDEF_ITEM& item : s->def->items) s->selected_items.push_back(item.id);
  SelectionChanged(s);
}

// An added item goes to the front and becomes the primary one; removing the primary item passes
// that role to the next in the list.
void ReportSurface_ToggleItem(ReportSurface* s, std::u16string_view id) {
  if (!s) return;
  s->selected_band.clear();
  if (IdListContains(s->selected_items, id)) {
    ReportIdList kept;
    for (const std::u16string& e : s->selected_items)
      if (!SameReportName(e, id)) kept.push_back(e);
    s->selected_items = std::move(kept);
  } else {
    s->selected_items.insert(s->selected_items.begin(), std::u16string(id));
  }
  SelectionChanged(s);
}

// Only the primary item is named, even when several are selected, and an item takes precedence
// over a band.
std::u16string ReportSurface_SelectionKey(const ReportSurface* s) {
  if (!s) return {};
  if (!s->selected_items.empty()) return u"item:" + s->selected_items[0];
  if (!s->selected_band.empty()) return u"band:" + s->selected_band;
  return {};
}

bool ReportSurface_HasSelection(const ReportSurface* s) {
  return s && (!s->selected_items.empty() || !s->selected_band.empty());
}

// ---- Hit tests ---------------------------------------------------------------------------

VXRECT ReportSurface_HandleRect(const ReportSurface* s, int32_t item, int32_t handle) {
  const VXRECT r = ReportSurface_ItemRect(s, item);
  const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Handles run clockwise from the top left: 0, 2, 4 and 6 are corners, 1 and 5 the middles of the
  // top and bottom, 3 and 7 the middles of the right and left. MouseDrag relies on this numbering
  // to know which edges move.
  const int32_t px[8] = {r.left, cx, r.right, r.right, r.right, cx, r.left, r.left};
  const int32_t py[8] = {r.top, r.top, r.top, cy, r.bottom, r.bottom, r.bottom, cy};
  if (handle < 0 || handle > 7) return VXRECT{0, 0, 0, 0};
  const int32_t h = ReportSurface_Units(s, kHandleEdge) / 2;
  // The extra pixel makes the square odd and centred on its point: an edge of 7 gives h = 3 and a
  // width of 3 + 1 + 3.
  return VXRECT{px[handle] - h, py[handle] - h, px[handle] + h + 1, py[handle] + h + 1};
}

int32_t ReportSurface_ItemAt(const ReportSurface* s, int32_t x, int32_t y) {
  if (!s || !s->def) return -1;
  const int32_t tol = ReportSurface_Units(s, kItemTolerance);
  // Searched from the end because later items are drawn over earlier ones, so the topmost item
  // under the pointer is found.
  for (int32_t i = int32_t(s->def->items.size()) - 1; i >= 0; --i)
    if (Inside(Grown(ReportSurface_ItemRect(s, i), tol), x, y)) return i;
  return -1;
}

int32_t ReportSurface_BandAt(const ReportSurface* s, int32_t x, int32_t y) {
  if (!s || !s->def) return -1;
  // Brackets of nested bands overlap in the gutter, so the one with the highest level wins. To the
  // right of the gutter only y counts, and a point beside the paper still belongs to the strip at
  // its height.
  if (x < ReportSurface_GutterWidth(s)) {
    int32_t best = -1, bestLevel = -1;
    for (size_t i = 0; i < s->band_order.size(); ++i) {
      if (!Inside(ReportSurface_GutterRect(s, s->band_order[i]), x, y)) continue;
      if (s->band_levels[i] > bestLevel) best = s->band_order[i], bestLevel = s->band_levels[i];
    }
    return best;
  }
  for (int32_t b : s->band_order) {
    const VXRECT r = ReportSurface_BandRect(s, b);
    if (y >= r.top && y < r.bottom) return b;
  }
  return -1;
}

int32_t ReportSurface_BandEdgeAt(const ReportSurface* s, int32_t x, int32_t y) {
  if (!s || !s->def) return -1;
  const int32_t left = ReportSurface_PageLeft(s);
  const bool onPaper = x >= left && x < left + int32_t(std::lround(ReportSurface_PaperWidth(s) *
                                                                     ReportSurface_PointScale(s)));
  const bool inGutter = x >= 0 && x < ReportSurface_GutterWidth(s);
  if (!onPaper && !inGutter) return -1;
  const int32_t tol = ReportSurface_Units(s, kEdgeTolerance);
  for (size_t i = 0; i < s->band_order.size(); ++i) {
    const VXRECT r = ReportSurface_BandRect(s, s->band_order[i]);
    if (std::abs(y - r.bottom) > tol) continue;
    // A nested band's bracket begins at its level times the column width. With columns of 20
    // pixels, an edge of a level 1 band cannot be grabbed at x = 15, where only an outer bracket
    // lies.
    if (inGutter && x < s->band_levels[i] * ReportSurfaceGutterColumn(s)) continue;
    return s->band_order[i];
  }
  return -1;
}

// Returns 1 for the left margin, 2 for the right and 0 for neither. Margins can be grabbed only
// between the top of the first strip and the bottom of the last.
int32_t ReportSurface_MarginAt(const ReportSurface* s, int32_t x, int32_t y) {
  if (!s || !s->def || s->band_order.empty()) return 0;
  const VXRECT first = ReportSurface_BandRect(s, s->band_order.front());
  const VXRECT last = ReportSurface_BandRect(s, s->band_order.back());
  if (y < first.top || y >= last.bottom) return 0;
  const float k = ReportSurface_PointScale(s);
  const int32_t tol = ReportSurface_Units(s, kMarginTolerance);
  const int32_t xl = ReportSurface_PageLeft(s) + int32_t(std::lround(s->def->margins[0] * k));
  if (std::abs(x - xl) <= tol) return 1;
  // Measured from the left guide by the content width, as the ruler does, so the grab position
  // follows the drawn guide.
  const int32_t xr = xl + int32_t(std::lround(vxReportDef_ContentWidth(s->def) * k));
  if (std::abs(x - xr) <= tol) return 2;
  return 0;
}

// ---- Pointer -----------------------------------------------------------------------------

void ReportSurface_Hover(ReportSurface* s, int32_t x, int32_t y) {
  if (!s || !s->canvas) return;
  int32_t cursor = 0;
  // Band edge, then item, then margin is the order in which MouseDown tests them too, so the
  // cursor announces what a press would do. An armed tool suppresses the resize cursors, since a
  // press then places an item.
  if (s->tool.empty() && ReportSurface_BandEdgeAt(s, x, y) >= 0) cursor = 4;
  else if (!s->tool.empty() || ReportSurface_ItemAt(s, x, y) >= 0) cursor = 0;
  else if (ReportSurface_MarginAt(s, x, y) != 0) cursor = 3;
  vxWidget_SetCursor(s->canvas, cursor);
  const int32_t hot = x < ReportSurface_GutterWidth(s) ? ReportSurface_BandAt(s, x, y) : -1;
  // The hot item is a band index, -1 outside the gutter. It is set only when it differs, so moving
  // within one bracket does not set it again.
  if (s->tooltip.tooltip && vxTooltip_GetItem(s->tooltip.tooltip) != hot) vxTooltip_SetHotItem(&s->tooltip, hot);
}

// Entries follow the selection order, so entry 0 is the primary item as long as its id is still
// found. Ids that no longer exist are skipped.
void ReportSurface_SnapshotSelection(ReportSurface* s) {
  s->drag_snapshot.clear();
  for (const std::u16string& id : s->selected_items) {
    const int32_t i = vxReportDef_FindItem(s->def, id);
    if (i < 0) continue;
    const VXREPORTDEF_ITEM& item = s->def->items[size_t(i)];
    s->drag_snapshot.push_back({item.id, item.band, item.rect[0], item.rect[1], item.rect[2], item.rect[3]});
  }
}

// Sets drag_mode for the events that follow: 1 item pressed but not yet moved, 2 moving, 3
// resizing, 4 band edge, 5 left margin, 6 right margin, 7 rubber band. A press that is complete in
// itself, such as placing a tool or selecting a band, leaves it at 0.
void ReportSurface_MouseDown(ReportSurface* s, int32_t x, int32_t y, int32_t modifiers) {
  if (!s || !s->def) return;
  s->press_x = s->pointer_x = x;
  s->press_y = s->pointer_y = y;
  if (!s->tool.empty()) {
    ReportSurface_PlaceTool(s, x, y, modifiers);
    s->drag_mode = 0;
    return;
  }
  // Only a press on one of the primary item's handles resizes; any other
  // press with a selection goes on to the band edges, items and margins.
  const int32_t primary = PrimaryItem(s);
  if (primary >= 0) {
    for (int32_t h = 0; h < 8; ++h) {
      // The hit area is one pixel larger on each side than the painted handle.
      if (!Inside(Grown(ReportSurface_HandleRect(s, primary, h), 1), x, y)) continue;
      s->drag_handle = h;
      ReportSurface_SnapshotSelection(s);
      s->drag_mode = 3;
      return;
    }
  }
  s->drag_handle = -1;
  const int32_t edge = ReportSurface_BandEdgeAt(s, x, y);
  if (edge >= 0) {
    s->drag_band = edge;
    // Kept for two uses: CancelDrag restores it, and MouseUp compares with it to see whether
    // anything changed.
    s->saved_height = s->def->bands[size_t(edge)].height;
    s->drag_mode = 4;
    return;
  }
  const int32_t item = ReportSurface_ItemAt(s, x, y);
  if (item < 0) {
    const int32_t margin = ReportSurface_MarginAt(s, x, y);
    if (margin != 0) {
      s->drag_mode = margin == 1 ? 5 : 6;
      s->saved_margin = MarginOf(s, s->drag_mode);
      s->saved_page_width = ReportSurface_PaperWidth(s);
      return;
    }
  }
  s->drag_band = ReportSurface_BandAt(s, x, y);
  // Outside the gutter a press on an empty part of a band does not select the band but begins a
  // rubber band further down.
  if (item < 0 && s->drag_band >= 0 && x < ReportSurface_GutterWidth(s)) {
    ReportSurface_SelectBand(s, s->def->bands[size_t(s->drag_band)].id);
    s->drag_mode = 0;
    return;
  }
  if (item >= 0) {
    const std::u16string id = s->def->items[size_t(item)].id;
    if (Shift(modifiers) || Ctrl(modifiers)) {
      ReportSurface_ToggleItem(s, id);
      s->drag_mode = 0;
      return;
    }
    if (ReportSurface_IsSelected(s, id)) {
      // Pressing an item that is already selected keeps the whole selection so that it can be
      // dragged together. The two toggles take the item out and put it back in front: with A, B, C
      // selected, a press on C gives C, A, B.
      if (!SameReportName(s->selected_items[0], id)) {
        ReportSurface_ToggleItem(s, id);
        ReportSurface_ToggleItem(s, id);
      }
    } else {
      ReportSurface_SelectItem(s, id);
    }
    // The item's own band replaces the one under the pointer, since the hit tolerance or an item
    // reaching past its band can put the press on another strip.
    s->drag_band = vxReportDef_FindBand(s->def, s->def->items[size_t(item)].band);
    ReportSurface_SnapshotSelection(s);
    s->drag_mode = 1;
    return;
  }
  // With Shift or Ctrl the old selection stays and the rubber band adds to it.
  if (!Shift(modifiers) && !Ctrl(modifiers)) ReportSurface_ClearSelection(s);
  s->drag_mode = 7;
  Repaint(s);
}

void ReportSurface_MouseDrag(ReportSurface* s, int32_t x, int32_t y, int32_t modifiers) {
  if (!s || !s->def) return;
  s->pointer_x = x;
  s->pointer_y = y;
  // Pointer distances are pixels and are divided by this to give points.
  const double k = ReportSurface_PointScale(s);
  const float g = MoveGrid(s, modifiers);
  const int32_t threshold = ReportSurface_Units(s, kMoveThreshold);
  if (s->drag_mode == 1) {
    // A press that stays within the threshold on both axes remains a click and leaves the item
    // where it is. Once mode 2 is reached the threshold no longer applies, so the item can be
    // brought back to its start.
    if (std::abs(x - s->press_x) <= threshold && std::abs(y - s->press_y) <= threshold) return;
    s->drag_mode = 2;
  }
  switch (s->drag_mode) {
    case 2: {
      if (s->drag_snapshot.empty()) return;
      // Over no band the items stay with the band of the press.
      int32_t target = ReportSurface_BandAt(s, x, y);
      int32_t offset = 0;
      if (target < 0) target = s->drag_band;
      else if (target != s->drag_band && s->drag_band >= 0)
        offset = ReportSurface_BandRect(s, target).top - ReportSurface_BandRect(s, s->drag_band).top;
      const DragSnapshotEntry& first = s->drag_snapshot[0];
      const double nx = Snap(first.x + (x - s->press_x) / k, g);
      const double ny = Snap(first.y + (y - offset - s->press_y) / k, g);
      // Only the primary item is snapped and stopped at the band's origin; the others take the
      // same shift, which keeps their spacing. With the primary at x = 10 and a target of -5, dx
      // is -10.
      const double dx = std::max(0.0, nx) - first.x, dy = std::max(0.0, ny) - first.y;
      const std::u16string pressedBand = s->drag_band >= 0 ? s->def->bands[size_t(s->drag_band)].id : u"";
      for (const DragSnapshotEntry& e : s->drag_snapshot) {
        const int32_t i = vxReportDef_FindItem(s->def, e.id);
        if (i < 0) continue;
        VXREPORTDEF_ITEM& item = s->def->items[size_t(i)];
        // Dropped before the band is reassigned, and again below for the band the item ends up in.
        DropItemBand(s, item.band);
        item.rect[0] = RoundToHundredths(float(e.x + dx));
        item.rect[1] = RoundToHundredths(float(e.y + dy));
        // Only items that began in the pressed item's band change band. Testing the snapshot and
        // not the current band keeps this right after the first move has already reassigned them.
        if (s->drag_band >= 0 && target >= 0 && SameReportName(e.band, pressedBand))
          item.band = s->def->bands[size_t(target)].id;
        DropItemBand(s, item.band);
      }
      Repaint(s);
      return;
    }
    case 3: {
      if (s->drag_snapshot.empty()) return;
      // Only the primary item is resized, although the snapshot holds the whole selection.
      const DragSnapshotEntry& e = s->drag_snapshot[0];
      const int32_t i = vxReportDef_FindItem(s->def, e.id);
      if (i < 0) return;
      VXREPORTDEF_ITEM& item = s->def->items[size_t(i)];
      float l = e.x, t = e.y, r = e.x + e.w, b = e.y + e.h;
      const double ddx = (x - s->press_x) / k, ddy = (y - s->press_y) / k;
      const int32_t h = s->drag_handle;
      // The corner handles appear in one horizontal and one vertical set, so they move two edges
      // at once.
      const bool left = h == 0 || h == 6 || h == 7, right = h == 2 || h == 3 || h == 4;
      const bool top = h == 0 || h == 1 || h == 2, bottom = h == 4 || h == 5 || h == 6;
      // An edge stops at the band's origin, as a moved item does.
      if (left) l = std::max(0.0f, Snap(l + ddx, g));
      if (right) r = Snap(r + ddx, g);
      if (top) t = std::max(0.0f, Snap(t + ddy, g));
      if (bottom) b = Snap(b + ddy, g);
      // A line may be perfectly flat or upright; other kinds keep at least one point in each
      // direction.
      const float m = item.kind == u"line" ? 0.0f : 1.0f;
      if (r - l < m) {
        // The dragged edge gives way and the opposite one stays put: dragging the left edge to 60
        // with the right at 50 gives l = 49. If the right edge is closer to the origin than the
        // minimum, it is pushed out instead so that l does not go negative.
        if (left && r >= m) l = r - m;
        else r = l + m;
      }
      if (b - t < m) {
        if (top && b >= m) t = b - m;
        else b = t + m;
      }
      item.rect[0] = RoundToHundredths(l);
      item.rect[1] = RoundToHundredths(t);
      item.rect[2] = RoundToHundredths(r - l);
      item.rect[3] = RoundToHundredths(b - t);
      DropItemBand(s, item.band);
      Repaint(s);
      return;
    }
    case 4: {
      if (s->drag_band < 0 || size_t(s->drag_band) >= s->def->bands.size()) return;
      const float h = std::max(1.0f, Snap(s->saved_height + (y - s->press_y) / k, g));
      VXREPORTDEF_BAND& band = s->def->bands[size_t(s->drag_band)];
      // Moves within the same grid step give the same height and would only rebuild the picture
      // and layout for nothing.
      if (h == band.height) return;
      band.height = h;
      ReportSurface_DropPicture(s, s->drag_band);
      ReportSurface_Relayout(s);
      Repaint(s);
      return;
    }
    case 5:
    case 6: {
      double d = (x - s->press_x) / k;
      // The right margin grows as the pointer goes left, so the movement is reversed.
      if (s->drag_mode == 6) d = -d;
      const float other = s->def->margins[s->drag_mode == 5 ? 2 : 0];
      float m = Snap(s->saved_margin + d, g);
      // Leaves at least 72 points of content: a page of 595 points with 36 on the other side
      // allows at most 487. The floor of 0 comes last, so it wins on a page too narrow for both
      // rules.
      m = std::min(m, s->saved_page_width - other - 72);
      m = std::max(m, 0.0f);
      float& margin = MarginOf(s, s->drag_mode);
      if (m == margin) return;
      margin = m;
      // Every band is rendered for the content width, so a new margin makes all pictures stale.
      ReportSurface_DropPictures(s);
      ReportSurface_Relayout(s);
      Repaint(s);
      return;
    }
    case 7: Repaint(s); return;
    default: return;
  }
}

void ReportSurface_MouseUp(ReportSurface* s, int32_t x, int32_t y) {
  if (!s || !s->def) return;
  const int64_t state = s->drag_mode;
  // Reset before any callback runs, so the host finds the surface idle when it is told of the
  // change.
  s->drag_mode = 0;
  switch (state) {
    case 2:
    case 3: ReportSurface_NotifyChanged(s); return;
    case 4:
      // A press on an edge that ends at the starting height must not become an undo step, so only
      // the selection is raised.
      if (s->drag_band >= 0 && size_t(s->drag_band) < s->def->bands.size() &&
          s->def->bands[size_t(s->drag_band)].height != s->saved_height)
        ReportSurface_NotifyChanged(s);
      else
        SelectionChanged(s);
      return;
    case 5:
    case 6:
      if (MarginOf(s, state) != s->saved_margin) ReportSurface_NotifyChanged(s);
      else SelectionChanged(s);
      return;
    case 7: {
      // The added pixel makes the corner under the pointer count, and gives a click without
      // movement a rectangle of one pixel.
      const VXRECT rubber{std::min(s->press_x, x), std::min(s->press_y, y), std::max(s->press_x, x) + 1,
                          std::max(s->press_y, y) + 1};
      for (size_t i = 0; i < s->def->items.size(); ++i) {
        const VXRECT r = ReportSurface_ItemRect(s, int32_t(i));
        if (r.left < rubber.right && r.top < rubber.bottom && r.right >= rubber.left && r.bottom >= rubber.top &&
            !ReportSurface_IsSelected(s, s->def->items[i].id))
          s->selected_items.push_back(s->def->items[i].id);
      }
      SelectionChanged(s);
      return;
    }
    default: Repaint(s); return;
  }
}

// Puts back the values stored at the press and does not notify the host, since the definition is
// again the one it already has. A rubber band or an unmoved press has nothing to restore.
void ReportSurface_CancelDrag(ReportSurface* s) {
  if (!s || !s->def) return;
  switch (s->drag_mode) {
    case 4:
      if (s->drag_band >= 0 && size_t(s->drag_band) < s->def->bands.size()) {
        s->def->bands[size_t(s->drag_band)].height = s->saved_height;
        ReportSurface_DropPicture(s, s->drag_band);
        ReportSurface_Relayout(s);
      }
      break;
    case 5:
    case 6:
      MarginOf(s, s->drag_mode) = s->saved_margin;
      ReportSurface_DropPictures(s);
      ReportSurface_Relayout(s);
      break;
    case 2:
    case 3:
      for (const DragSnapshotEntry& e : s->drag_snapshot) {
        const int32_t i = vxReportDef_FindItem(s->def, e.id);
        if (i < 0) continue;
        VXREPORTDEF_ITEM& item = s->def->items[size_t(i)];
        // The item may have been carried into another band, so both that band's picture and the
        // original one's are dropped.
        DropItemBand(s, item.band);
        item.band = e.band;
        item.rect[0] = e.x, item.rect[1] = e.y, item.rect[2] = e.w, item.rect[3] = e.h;
        DropItemBand(s, item.band);
      }
      break;
    default: break;
  }
  // Cleared only here because the restoring code above needs the mode to choose the margin.
  s->drag_mode = 0;
  SelectionChanged(s);
}

// Returns true when the key was used, so that an unused one can be handled elsewhere. Arrow keys
// move by a grid step, or by 0.1 point with Ctrl, and resize with Shift.
bool ReportSurface_KeyDown(ReportSurface* s, int32_t key, int32_t modifiers) {
  if (!s || !s->def) return false;
  const float step = Ctrl(modifiers) ? 0.1f : ReportGridStep(s->def);
  switch (key) {
    case 9: {
      const int32_t count = int32_t(s->def->items.size());
      if (count == 0) return true;
      // Tab and Shift+Tab wrap around. With nothing selected the index is -1, so Tab goes to 0,
      // the first item, while Shift+Tab gives -2 and wraps to the last.
      int32_t i = PrimaryItem(s);
      i += Shift(modifiers) ? -1 : 1;
      if (i < 0) i = count - 1;
      if (i >= count) i = 0;
      ReportSurface_SelectItem(s, s->def->items[size_t(i)].id);
      return true;
    }
    case 27:
      // Escape while the button is still held takes the drag back, as a
      // lost capture does: the items, band edge or margin return to where
      // the press found them and the release that follows changes nothing.
      if (s->drag_mode != 0) {
        ReportSurface_CancelDrag(s);
        return true;
      }
      if (!s->tool.empty()) {
        s->tool.clear();
        SelectionChanged(s);
        return true;
      }
      // Each Escape undoes one layer: drag, then armed tool, then selection. With none of them
      // left the key is reported as unused.
      if (ReportSurface_HasSelection(s)) {
        ReportSurface_ClearSelection(s);
        return true;
      }
      return false;
    case 127: ReportSurface_DeleteSelection(s); return true;
    case 0x4000004F: ReportSurface_Nudge(s, step, 0, Shift(modifiers)); return true;
    case 0x40000050: ReportSurface_Nudge(s, -step, 0, Shift(modifiers)); return true;
    case 0x40000051: ReportSurface_Nudge(s, 0, step, Shift(modifiers)); return true;
    case 0x40000052: ReportSurface_Nudge(s, 0, -step, Shift(modifiers)); return true;
    default: return false;
  }
}

// Adds the step to the current position and does not align to the grid, so an item off the grid
// keeps its offset. The whole selection moves as one reported change.
void ReportSurface_Nudge(ReportSurface* s, float dx, float dy, bool resize) {
  if (!s || !s->def || s->selected_items.empty()) return;
  for (const std::u16string& id : s->selected_items) {
    const int32_t i = vxReportDef_FindItem(s->def, id);
    if (i < 0) continue;
    VXREPORTDEF_ITEM& item = s->def->items[size_t(i)];
    if (resize) {
      item.rect[2] = std::max(1.0f, RoundToHundredths(item.rect[2] + dx));
      item.rect[3] = std::max(item.kind == u"line" ? 0.0f : 1.0f, RoundToHundredths(item.rect[3] + dy));
    } else {
      item.rect[0] = std::max(0.0f, RoundToHundredths(item.rect[0] + dx));
      item.rect[1] = std::max(0.0f, RoundToHundredths(item.rect[1] + dy));
    }
    DropItemBand(s, item.band);
  }
  ReportSurface_NotifyChanged(s);
}

void ReportSurface_ContextClick(ReportSurface* s, int32_t x, int32_t y) {
  if (!s || !s->def || s->drag_mode != 0) return;
  s->tool.clear();
  const int32_t item = ReportSurface_ItemAt(s, x, y);
  if (item >= 0) {
    // A click on an item that is already selected keeps a multiple selection, so the menu's
    // commands apply to all of it.
    if (!ReportSurface_IsSelected(s, s->def->items[size_t(item)].id))
      ReportSurface_SelectItem(s, s->def->items[size_t(item)].id);
  } else {
    const int32_t band = ReportSurface_BandAt(s, x, y);
    if (band >= 0) ReportSurface_SelectBand(s, s->def->bands[size_t(band)].id);
    else if (ReportSurface_HasSelection(s)) ReportSurface_ClearSelection(s);
  }
  Repaint(s);
  // Raised last, when the selection already matches what was clicked.
  if (s->on_context_menu) s->on_context_menu(s->context_data, s, x, y);
}

// Puts the armed tool's item at the press and selects it. A press that finds no band returns early
// and leaves the tool armed; once a band is found the tool is disarmed, whether or not an item
// could be made.
bool ReportSurface_PlaceTool(ReportSurface* s, int32_t x, int32_t y, int32_t modifiers) {
  if (!s || !s->def) return false;
  const int32_t band = ReportSurface_BandAt(s, x, y);
  if (band < 0) return false;
  const VXRECT strip = ReportSurface_BandRect(s, band);
  // In the gutter a band can be found through its bracket at a height above its own strip, where
  // no position in the band exists. An x left of the strip is only clamped to 0.
  if (y < strip.top) return false;
  const double k = ReportSurface_PointScale(s);
  const float g = s->snap_to_grid ? ReportGridStep(s->def) : 0.0f;
  const float px = std::max(0.0f, Snap((x - strip.left) / k, g));
  const float py = std::max(0.0f, Snap((y - strip.top) / k, g));
  const std::u16string bandId = s->def->bands[size_t(band)].id;
  std::u16string placed;
  if (s->tool.rfind(u"field:", 0) != 0) {
    placed = AddNewReportItem(s->def, s->tool, bandId, px, py);
  } else {
    // Skips the six characters of "field:". Only the first two bars split the rest, so
    // "f|orders|a|b" gives letter f, source orders and name "a|b".
    const std::u16string rest = s->tool.substr(6);
    const size_t bar1 = rest.find(u'|');
    const size_t bar2 = bar1 == std::u16string::npos ? bar1 : rest.find(u'|', bar1 + 1);
    if (bar2 != std::u16string::npos) {
      const std::u16string letter = rest.substr(0, bar1);
      const std::u16string source = rest.substr(bar1 + 1, bar2 - bar1 - 1);
      const std::u16string name = rest.substr(bar2 + 1);
      if (letter == u"f") {
        placed = AddFieldItem(s->def, bandId, px, py, source, name, !Shift(modifiers), nullptr);
      } else if (letter == u"p" || letter == u"b") {
        placed = AddNewReportItem(s->def, u"field", bandId, px, py);
        if (!placed.empty()) s->def->items[size_t(vxReportDef_FindItem(s->def, placed))].expr = u"@" + name;
      }
    }
  }
  s->tool.clear();
  if (placed.empty()) {
    SelectionChanged(s);
    return false;
  }
  s->selected_band.clear();
  s->selected_items = {placed};
  CommitStructural(s);
  return true;
}

// ---- Commands ----------------------------------------------------------------------------

void ReportSurface_DeleteItems(ReportSurface* s) {
  if (!s || !s->def || s->selected_items.empty()) return;
  DeleteReportItems(s->def, s->selected_items);
  s->selected_items.clear();
  CommitStructural(s);
}

void ReportSurface_DeleteSelection(ReportSurface* s) {
  if (!s || !s->def) return;
  // A selected band takes precedence over selected items.
  if (!s->selected_band.empty()) {
    DeleteReportBand(s->def, s->selected_band);
    s->selected_band.clear();
    // Items on the bands that went are gone from the selection too.
    ReportIdList kept;
    for (const std::u16string& id : s->selected_items)
      if (vxReportDef_FindItem(s->def, id) >= 0) kept.push_back(id);
    s->selected_items = std::move(kept);
    CommitStructural(s);
    return;
  }
  ReportSurface_DeleteItems(s);
}

void ReportSurface_Copy(ReportSurface* s) {
  if (!s || !s->def || s->selected_items.empty()) return;
  vxClipboard_SetText(CopyReportItemsText(s->def, s->selected_items));
}

void ReportSurface_Cut(ReportSurface* s) {
  if (!s || !s->def || s->selected_items.empty()) return;
  // The copy has to come first, since deleting empties the selection it reads.
  ReportSurface_Copy(s);
  ReportSurface_DeleteItems(s);
}

bool ReportSurface_CanPaste(const ReportSurface* s) {
  return s && vxClipboard_HasText() && IsReportItemsText(vxClipboard_GetText());
}

void ReportSurface_Paste(ReportSurface* s) {
  if (!s || !s->def || s->band_order.empty()) return;
  const std::u16string text = vxClipboard_HasText() ? vxClipboard_GetText() : std::u16string();
  if (!IsReportItemsText(text)) return;
  // The target is refined step by step: the first band shown, then the selected band, then the
  // band of the primary item, which wins. The check on band_order above makes this first lookup
  // valid.
  std::u16string target = s->def->bands[size_t(s->band_order[0])].id;
  if (!s->selected_band.empty()) target = s->selected_band;
  const int32_t primary = PrimaryItem(s);
  if (primary >= 0) target = s->def->items[size_t(primary)].band;
  const float g = ReportGridStep(s->def);
  ReportIdList added;
  // A refused paste leaves the selection as it was and reports nothing.
  if (!PasteReportItemsText(s->def, text, target, g, g, &added)) return;
  s->selected_items = added;
  CommitStructural(s);
}

void ReportSurface_Align(ReportSurface* s, int32_t mode) {
  // One item has nothing to be aligned with.
  if (!s || !s->def || s->selected_items.size() < 2) return;
  AlignReportItems(s->def, s->selected_items, mode);
  ReportSurface_DropPictures(s);
  ReportSurface_NotifyChanged(s);
}

void ReportSurface_Distribute(ReportSurface* s, bool down) {
  // Needs three items, because two have only one gap between them and nothing to equalise it with.
  if (!s || !s->def || s->selected_items.size() < 3) return;
  SpaceReportItemsEqually(s->def, s->selected_items, down);
  ReportSurface_DropPictures(s);
  ReportSurface_NotifyChanged(s);
}

void ReportSurface_BringToFront(ReportSurface* s) {
  if (!s || !s->def || s->selected_items.empty()) return;
  // The order of the items in the definition is also their stacking order, so this changes no
  // position and needs no new layout, only new pictures.
  BringReportItemsToFront(s->def, s->selected_items);
  ReportSurface_DropPictures(s);
  ReportSurface_NotifyChanged(s);
}

void ReportSurface_SendToBack(ReportSurface* s) {
  if (!s || !s->def || s->selected_items.empty()) return;
  SendReportItemsToBack(s->def, s->selected_items);
  ReportSurface_DropPictures(s);
  ReportSurface_NotifyChanged(s);
}

// Builds "detail (b1:orders, region)" from kind, id, source and group. An empty source or group is
// left out along with its comma, and without both the colon goes too: "detail (b1)".
std::u16string ReportSurface_BandDescription(const VXREPORTDEF_BAND& band) {
  std::u16string s = band.source;
  if (!band.group.empty()) s = s.empty() ? band.group : s + u", " + band.group;
  std::u16string text = band.kind + u" (" + band.id;
  if (!s.empty()) text += u":" + s;
  return text + u")";
}

std::u16string ReportSurface_TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t band) {
  // The owner's state must be the surface. The band index was set at an earlier hover and the
  // bands may have changed since, so it is checked against the current list and gives an empty
  // text when out of range.
  const ReportSurface* s = owner ? static_cast<const ReportSurface*>(owner->state) : nullptr;
  if (!s || !s->def || band < 0 || size_t(band) >= s->def->bands.size()) return {};
  return ReportSurface_BandDescription(s->def->bands[size_t(band)]);
}
