// The report design surface: its widgets, layout, geometry, event routing and
// the changes of the definition as a whole (see reportsurface.h).

#include "design/reportdesigner/reportsurface.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "design/reportdesigner/reportprops.h"
#include "design/reportdesigner/reportsurface_internal.h"
#include "core/i18n/i18n.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPrint/vxPageRender.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportSqlite/vxReportSqlite.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace {

// Runs the design surface: an outer widget that holds the canvas, two scroll bars and, once a
// preview has been asked for, a viewer. Two handlers take the events and pass them on to the
// painting, mouse and key functions. An edit drops the drawn band pictures, has Relayout place the
// bands again and then tells the listeners through NotifyChanged. The geometry functions turn
// points into pixels from what Relayout stored and from the scroll positions, so they hold only
// after it has run. The pixel sizes here are unscaled and go through ReportSurface_Units before
// use.
constexpr int32_t kRuler = 20, kGutterColumn = 22, kGap = 16, kScrollBar = 12, kWheelStep = 24;
constexpr int32_t kCanvasId = 1, kHScrollId = 2, kVScrollId = 3, kViewerId = 4;

// A query of the preview's design database runs on the UI thread while
// the viewer asks for pages. One that has run this long gets the window
// drawn again every so often, with a note in the viewer's status bar, and
// an Escape typed meanwhile stops it. Only Escape is taken from the queue:
// the other events wait there, so no handler runs while the report's
// engine is in the middle of a query.
constexpr int64_t kQuietQueryMs = 200, kQueryRedrawMs = 50;

// SDL_FilterEvents keeps an event when its filter returns true and removes it on false. It walks
// the whole queue, so several waiting Escapes are all taken at once.
bool TakeEscape(void* found, SDL_Event* e) {
  if (e->type != SDL_EVENT_KEY_DOWN || e->key.key != SDLK_ESCAPE) return true;
  *static_cast<bool*>(found) = true;
  return false;
}

// Returns true to stop the query and false to let it go on. SetPreview installs it on each design
// database with the surface as its data.
bool WatchPreviewQuery(void* data, int64_t elapsedMs) {
  ReportSurface* s = static_cast<ReportSurface*>(data);
  // The answer stays true after an Escape, so the queries that follow in the same preview stop as
  // well; SetPreview clears the mark for the next one.
  if (s->query_stopped) return true;
  if (elapsedMs < kQuietQueryMs) return false;
  const int64_t now = vx::MonotonicMs();
  // Limits the redraws: if one is made 210 ms into a query, a call at 240 ms returns at once and
  // one at 260 ms draws again. The time starts at 0, so the first call past the quiet period is
  // not held back.
  if (now - s->query_drawn_at < kQueryRedrawMs) return false;
  s->query_drawn_at = now;
  // Brings the system's waiting input into SDL's queue. The event loop does not run during a
  // query, so without this the filter would not see a fresh key press.
  SDL_PumpEvents();
  bool found = false;
  SDL_FilterEvents(TakeEscape, &found);
  if (found) {
    s->query_stopped = true;
    return true;
  }
  if (s->viewer)
    vxStatusBar_SetPanelText(vxReportViewer_StatusBar(s->viewer), 2,
                             vx::Translate(u"report.query_running", u"Reading the report's data: Escape stops it"));
  // Draws at once instead of marking the window for later, because no paint event is handled until
  // the query returns.
  if (s->outer) vxHost_Render(s->outer->host, true);
  return false;
}

// Right only for the outer widget and the canvas, which were created with the surface as their
// state. A scroll bar has to go through its parent.
ReportSurface* SurfaceOf(VX_WIDGET* node) { return node ? static_cast<ReportSurface*>(node->state) : nullptr; }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

// A disabled bar counts as position 0, whatever it still holds. Arrange disables a bar when the
// content fits, and the content then sits at its start.
int32_t ScrollPos(VX_WIDGET* bar) { return bar && bar->enabled ? int32_t(vxScrollBar_GetPos(bar)) : 0; }

// Turns a band's index in the definition into its place from the top, which band_tops and
// band_levels are indexed by. With the order 2, 0, 1, band 0 is at place 1. A band that is not
// listed gives -1.
int32_t DisplayPosition(const ReportSurface* s, int32_t band) {
  for (size_t i = 0; i < s->band_order.size(); ++i)
    if (s->band_order[i] == band) return int32_t(i);
  return -1;
}

// Keeps the selected ids that still name something in the definition.
void FilterSelection(ReportSurface* s) {
  // The order is kept, because the first selected item has a role of its own: AddBand and
  // SetProperty both use it.
  ReportIdList kept;
  for (const std::u16string& id : s->selected_items)
    if (vxReportDef_FindItem(s->def, id) >= 0) kept.push_back(id);
  s->selected_items = std::move(kept);
  if (!s->selected_band.empty() && vxReportDef_FindBand(s->def, s->selected_band) < 0) s->selected_band.clear();
}

// Takes ownership of def, which must not be null or the definition already held. The pictures go
// first since they belong to the old bands by index. The selection is kept by id and so can
// outlive the exchange. The band order still holds indexes of the old definition, so callers must
// run Relayout next.
void TakeDef(ReportSurface* s, VX_REPORTDEF* def) {
  ReportSurface_DropPictures(s);
  vxReportDef_Destroy(s->def);
  s->def = def;
  FilterSelection(s);
}

std::u16string FirstLine(const std::u16string& text) { return text.substr(0, text.find(u'\n')); }

// Copies by writing the definition out and reading it back, so it is also a check: null means that
// the file reader refuses what the definition now holds, with the reasons in errors. The caller
// owns the copy.
VX_REPORTDEF* CopyOf(const VX_REPORTDEF* def, std::u16string* errors) {
  return vxReportDef_LoadText(vxReportDef_ToText(def), errors);
}

// Nothing is moved here. The geometry functions read the bars' positions each time, so a repaint
// is enough.
void ScrollChanged(VX_WIDGET* bar, int64_t) {
  if (ReportSurface* s = bar ? SurfaceOf(bar->parent) : nullptr) ReportSurfaceRepaint(s);
}

// An event without modifiers falls back on the present state of the keyboard.
int32_t ModifiersOf(const VX_EVENT* e) { return e->modifiers ? e->modifiers : int32_t(SDL_GetModState()); }

void Wheel(ReportSurface* s, const VX_EVENT* e) {
  const int32_t step = ReportSurface_Units(s, kWheelStep);
  float dx = e->wheelX, dy = e->wheelY;
  // Shift turns a vertical wheel into a horizontal one. The sign is changed because the two
  // positions below are moved with opposite signs: with a step of 24, a dy of 1 moves the vertical
  // bar by -24, and with Shift the horizontal bar by -24 too.
  if (dx == 0 && (ModifiersOf(e) & SDL_KMOD_SHIFT)) {
    dx = -dy;
    dy = 0;
  }
  if (dy != 0 && s->vscroll && s->vscroll->enabled)
    vxScrollBar_SetPos(s->vscroll, vxScrollBar_GetPos(s->vscroll) - Round(dy * step));
  if (dx != 0 && s->hscroll && s->hscroll->enabled)
    vxScrollBar_SetPos(s->hscroll, vxScrollBar_GetPos(s->hscroll) + Round(dx * step));
}

bool OuterHandler(VX_WIDGET* node, VX_EVENT* e) {
  ReportSurface* s = SurfaceOf(node);
  if (!s) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) {
        const VXRECT all{0, 0, node->width, node->height};
        vxPaint_SetFillColor(e->painter, ReportSurface_BackColor());
        vxPaint_FillRect(e->painter, &all);
      }
      return true;
    // A new window size leaves the bands' places as they are, so only the widgets are arranged
    // again. A new scale changes every pixel measure and needs the full Relayout below.
    case VX_EV_RESIZED: ReportSurface_Arrange(s); return true;
    case VX_EV_SCALE:
      if (s->page_renderer) PageRenderer_Flush(s->page_renderer);
      ReportSurface_Relayout(s);
      return true;
    case VX_EV_THEME: vxWidget_Invalidate(node); return false;
    case VX_EV_DESTROY:
      // The widget tree is going (children first): the surface must not
      // touch its widgets again.
      s->outer = s->canvas = s->hscroll = s->vscroll = s->viewer = nullptr;
      return false;
    default: return false;
  }
}

bool CanvasHandler(VX_WIDGET* node, VX_EVENT* e) {
  ReportSurface* s = SurfaceOf(node);
  if (!s) return false;
  const int32_t x = Round(e->x), y = Round(e->y);
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) ReportSurface_Paint(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE:
      if (s->drag_mode != 0) ReportSurface_MouseDrag(s, x, y, ModifiersOf(e));
      else ReportSurface_Hover(s, x, y);
      return true;
    case VX_EV_LBUTTONDOWN:
      vxHost_SetFocus(node->host, node);
      // With the capture the canvas goes on getting moves and the release when the pointer leaves
      // it during a drag.
      vxWidget_SetCapture(node);
      ReportSurface_MouseDown(s, x, y, ModifiersOf(e));
      return true;
    case VX_EV_LBUTTONUP: {
      // A release that no press on the canvas began ends a drag from the
      // Fields list: the field its press armed lands where it is let go.
      if (vxHost_Capture(node->host) != node && s->drag_mode == 0 && s->tool.rfind(u"field:", 0) == 0) {
        ReportSurface_PlaceTool(s, x, y, ModifiersOf(e));
        return true;
      }
      // The state goes first so that releasing the capture does not count
      // as a lost one.
      ReportSurface_MouseUp(s, x, y);
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      return true;
    }
    case VX_EV_RBUTTONDOWN:
      vxHost_SetFocus(node->host, node);
      ReportSurface_ContextClick(s, x, y);
      return true;
    case VX_EV_RBUTTONUP:
    case VX_EV_TEXT: return true;
    case VX_EV_WHEEL:
      Wheel(s, e);
      ReportSurfaceRepaint(s);
      return true;
    // Also arrives when another widget takes the capture in the middle of a drag, which is then
    // given up. After a normal release the drag is over already and nothing is cancelled.
    case VX_EV_CAPTURELOST:
      if (s->drag_mode != 0) ReportSurface_CancelDrag(s);
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: ReportSurfaceRepaint(s); return false;
    case VX_EV_KEYDOWN: return ReportSurface_KeyDown(s, e->key, ModifiersOf(e));
    case VX_EV_DESTROY: vxTooltip_Detach(&s->tooltip); return false;
    default: return false;
  }
}

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------

bool ReportSurface_Create(ReportSurface* s, VX_WIDGET* parent, int32_t id) {
  // Only a missing outer widget counts as failure. The canvas and the bars may be null after a
  // true result, which is why the code below tests them before each use.
  if (!s || !parent) return false;
  s->outer = vxWidget_Create(parent, id, OuterHandler, s);
  if (!s->outer) return false;
  s->canvas = vxWidget_Create(s->outer, kCanvasId, CanvasHandler, s);
  if (s->canvas) s->canvas->tabStop = 1;
  // The slot is set up before the canvas is attached to it, and even without a canvas, because
  // Destroy detaches it in either case.
  vxTooltip_InitSlot(&s->tooltip);
  if (s->canvas) vxTooltip_Attach(&s->tooltip, s->canvas, ReportSurface_TooltipText);
  vxTooltip_SetHotItem(&s->tooltip, -1);
  s->hscroll = vxScrollBar_Create(s->outer, kHScrollId, false);
  s->vscroll = vxScrollBar_Create(s->outer, kVScrollId, true);
  if (s->hscroll) vxScrollBar_SetScrollCallback(s->hscroll, ScrollChanged);
  if (s->vscroll) vxScrollBar_SetScrollCallback(s->vscroll, ScrollChanged);
  // The bars report to the surface through their parent's state.
  return true;
}

// The order matters. Turning the preview off makes the viewer let go of its definition and closes
// the databases while the widgets still exist; pictures, renderer and definition follow, and the
// widgets go last. The surface object itself is not freed.
void ReportSurface_Destroy(ReportSurface* s) {
  if (!s) return;
  ReportSurface_SetPreview(s, false);
  ReportSurface_DropPictures(s);
  s->band_pictures.clear();
  if (s->page_renderer) PageRenderer_Destroy(s->page_renderer);
  s->page_renderer = nullptr;
  s->page_renderer_for = nullptr;
  vxReportDef_Destroy(s->def);
  s->def = nullptr;
  if (s->outer) vxWidget_Destroy(s->outer);  // the canvas's destroy event detaches the tooltip
  vxTooltip_Detach(&s->tooltip);
  s->outer = s->canvas = s->hscroll = s->vscroll = s->viewer = nullptr;
}

// The text is read before anything is given up, so a text that fails leaves the present report in
// place and gives the first line of the errors. The listeners hear of a new selection, but
// on_changed is not called: loading is not an edit.
bool ReportSurface_LoadText(ReportSurface* s, std::u16string_view text, std::u16string* why) {
  if (!s) return false;
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadText(text, &errors);
  if (!def) {
    if (why) *why = FirstLine(errors);
    return false;
  }
  TakeDef(s, def);
  ReportSurface_Relayout(s);
  ReportSurfaceRepaint(s);
  ReportSurfaceRaiseSelection(s);
  return true;
}

// Owns def from the call on, whatever the result: a refused one is destroyed here, so the caller
// must not use or free it afterwards. The copy made for the check is thrown away and def itself is
// kept.
std::u16string ReportSurface_ReplaceDef(ReportSurface* s, VX_REPORTDEF* def) {
  if (!def) return u"?";
  if (!s) {
    vxReportDef_Destroy(def);
    return u"?";
  }
  std::u16string errors;
  VX_REPORTDEF* check = CopyOf(def, &errors);
  if (!check) {
    vxReportDef_Destroy(def);
    return FirstLine(errors);
  }
  vxReportDef_Destroy(check);
  TakeDef(s, def);
  ReportSurface_Relayout(s);
  ReportSurface_NotifyChanged(s);
  return {};
}

std::u16string ReportSurface_SetProperty(ReportSurface* s, std::u16string_view key, std::u16string_view name,
                                         std::u16string_view value) {
  if (!s || !s->def) return u"?";
  // The change is made in place, so the whole definition is kept as text beforehand to go back to.
  const std::u16string before = vxReportDef_ToText(s->def);
  std::u16string error = SetPropertyText(s->def, key, name, value);
  if (error.empty()) {
    // A value the file reader refuses (a colour, a kind word) must not stay.
    std::u16string errors;
    VX_REPORTDEF* check = CopyOf(s->def, &errors);
    if (check) vxReportDef_Destroy(check);
    else error = FirstLine(errors);
  }
  // Going back puts a newly loaded definition in place of the old object, even when
  // SetPropertyText itself had changed nothing. A pointer into the definition must therefore not
  // be kept across this call.
  if (!error.empty()) {
    std::u16string errors;
    if (VX_REPORTDEF* restored = vxReportDef_LoadText(before, &errors)) TakeDef(s, restored);
    ReportSurface_DropPictures(s);
    ReportSurface_Relayout(s);
    ReportSurfaceRepaint(s);
    ReportSurfaceRaiseSelection(s);
    return error;
  }
  // The selection is held by id and has to take the new one, or the next FilterSelection would
  // drop it. The renamed item is taken to be the first selected one. This is done before
  // NotifyChanged, so that listeners see the new id.
  if (name == u"id" && key.substr(0, 5) == u"item:" && !s->selected_items.empty())
    s->selected_items[0] = std::u16string(value);
  if (name == u"id" && key.substr(0, 5) == u"band:") s->selected_band = std::u16string(value);
  ReportSurface_DropPictures(s);
  ReportSurface_Relayout(s);
  ReportSurface_NotifyChanged(s);
  return {};
}

// The setup goes into a copy, so one that the reader refuses leaves the present definition
// untouched. ReplaceDef then owns the copy, and nothing is freed here.
std::u16string ReportSurface_ApplyPageSetup(ReportSurface* s, const PageSetup& setup) {
  if (!s || !s->def) return u"?";
  std::u16string errors;
  VX_REPORTDEF* copy = CopyOf(s->def, &errors);
  if (!copy) return errors;
  vxReportDef_SetPageSetup(copy, setup);
  return ReportSurface_ReplaceDef(s, copy);
}

bool ReportSurface_AddBand(ReportSurface* s, std::u16string_view kind) {
  if (!s || !s->def) return false;
  // The new band is placed relative to the selected band or, with none selected, to the band of
  // the first selected item. With no selection the anchor is empty.
  std::u16string anchor = s->selected_band;
  if (anchor.empty() && !s->selected_items.empty()) {
    const int32_t item = vxReportDef_FindItem(s->def, s->selected_items[0]);
    if (item >= 0) anchor = s->def->items[size_t(item)].band;
  }
  const std::u16string id = AddReportBand(s->def, kind, anchor);
  // An empty id means that no band was added; the selection is left as it was and no one is
  // notified.
  if (id.empty()) return false;
  s->selected_items.clear();
  s->selected_band = id;
  ReportSurface_DropPictures(s);
  ReportSurface_Relayout(s);
  ReportSurface_NotifyChanged(s);
  return true;
}

// Puts the sample file beside the report: "reports/sales.toml" gives "reports/sales.sample.toml".
// A report without a path has none, and the result is empty.
std::u16string ReportSurface_SampleRowsPath(const ReportSurface* s) {
  if (!s || s->report_path.empty()) return {};
  const std::u16string& path = s->report_path;
  const size_t slash = path.find_last_of(u"/\\");
  const size_t nameAt = slash == std::u16string::npos ? 0 : slash + 1;
  std::u16string name = path.substr(nameAt);
  // The dot is looked for in the name alone, so "v1.2/sales" keeps its folder whole and gives
  // "v1.2/sales.sample.toml". A dot at the very start is part of the name and is not cut.
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.resize(dot);
  return path.substr(0, nameAt) + name + u".sample.toml";
}

// Text in the result does not have to mean failure: when all goes well it carries the notes about
// where the rows come from. Whether the preview is on is told by s->preview.
std::u16string ReportSurface_SetPreview(ReportSurface* s, bool on) {
  if (!s) return u"?";
  if (!on) {
    // Taken apart from the user's end: the viewer lets go of the definition before it is
    // destroyed. This path also serves as cleanup for Destroy and for a preview that is started
    // again.
    if (s->viewer) vxReportViewer_SetReportDef(s->viewer, nullptr);
    vxReportDef_Destroy(s->preview_def);
    s->preview_def = nullptr;
    // Only now that its statements are finalized may the databases close.
    CloseDesignDatabases(&s->sample_state);
    ClearSampleRows(&s->sample_state);
    s->preview = false;
    if (s->outer) ReportSurface_Arrange(s);
    return {};
  }
  if (!s->def || !s->outer) return u"?";
  // A running preview is ended in full first, so its definition and databases are released before
  // new ones take their place.
  if (s->preview) ReportSurface_SetPreview(s, false);
  std::u16string errors;
  // The sample rows are bound to a copy, so the definition being edited does not take them up, and
  // later edits show only after the preview is started again.
  s->preview_def = CopyOf(s->def, &errors);
  if (!s->preview_def) return errors;
  const std::u16string samplePath = ReportSurface_SampleRowsPath(s);
  const size_t slash = s->report_path.find_last_of(u"/\\");
  const std::u16string folder = slash == std::u16string::npos ? u"" : s->report_path.substr(0, slash);
  std::u16string sampleText;
  const std::string samplePath8 = vx::Utf8FromUtf16(samplePath);
  // The file is optional: if it is missing or cannot be read, the sample text stays empty and the
  // binding goes on.
  if (!samplePath.empty() && vx::IsRegularFile(samplePath8)) {
    auto read = vx::ReadFileBytes(samplePath8);
    if (read) sampleText = vx::Utf16FromUtf8(read.Value());
  }
  std::u16string result;
  BindSampleRows(s->preview_def, folder, sampleText, &s->sample_state, &result, s->project_folder);
  // Reset before the watch is installed; an Escape from the last preview would otherwise stop the
  // first query of this one. The watch holds the surface itself, which must therefore outlive the
  // databases.
  s->query_stopped = false;
  s->query_drawn_at = 0;
  for (sqlite3* db : s->sample_state.designDatabases) SetReportQueryWatch(db, WatchPreviewQuery, s);
  // What the rows are, where the user looks at them and in the status bar.
  std::u16string note;
  for (const std::u16string& n : s->sample_state.notes) note += (note.empty() ? u"" : u"; ") + n;
  // A message from the binding goes before the notes, which are joined as "first; second".
  if (result.empty()) result = note;
  // The viewer is made once and kept hidden between previews. It is arranged before it gets the
  // definition, so it has its real size by then.
  if (!s->viewer) s->viewer = vxReportViewer_Create(s->outer, kViewerId);
  s->preview = true;
  ReportSurface_Arrange(s);
  if (s->viewer) {
    vxReportViewer_SetNote(s->viewer, note);
    vxReportViewer_SetReportDef(s->viewer, s->preview_def);
  }
  // Without a document in the viewer the reason is not known here. The report is run once more
  // only for its error text, and a document that does come out is thrown away.
  if (!s->viewer || !vxReportViewer_GetDoc(s->viewer)) {
    std::u16string runErrors;
    VX_PRINTDOC* doc = vxReportDef_CreateDoc(s->preview_def, &runErrors);
    if (doc) vxPrintDoc_Destroy(doc);
    if (!runErrors.empty()) result = runErrors;
  }
  return result;
}

// Call it last, after the definition, the layout and the selection are final: on_changed gets the
// whole definition as text, and the selection callback follows.
void ReportSurface_NotifyChanged(ReportSurface* s) {
  if (!s) return;
  if (s->def && s->on_changed) s->on_changed(s->changed_data, vxReportDef_ToText(s->def));
  ReportSurfaceRepaint(s);
  ReportSurfaceRaiseSelection(s);
}

// Pictures are indexed by the band's place in the definition, not by its place on screen. Clearing
// the slot after the destroy keeps a second drop from freeing the same picture twice.
void ReportSurface_DropPicture(ReportSurface* s, int32_t band) {
  if (!s || band < 0 || size_t(band) >= s->band_pictures.size()) return;
  if (s->band_pictures[size_t(band)]) vxPrintDoc_Destroy(s->band_pictures[size_t(band)]);
  s->band_pictures[size_t(band)] = nullptr;
}

void ReportSurface_DropPictures(ReportSurface* s) {
  if (!s) return;
  for (size_t i = 0; i < s->band_pictures.size(); ++i) ReportSurface_DropPicture(s, int32_t(i));
}

// Needed after any change to the bands, the margins or the scale. The order and levels come first,
// because the gutter's width below is worked out from the levels.
void ReportSurface_Relayout(ReportSurface* s) {
  if (!s || !s->outer || !s->def) return;
  ListBandsInOrder(s->def, &s->band_order, &s->band_levels);
  // The list only grows, with empty slots. Slots beyond the last band stay until the surface is
  // destroyed.
  if (s->band_pictures.size() < s->def->bands.size()) s->band_pictures.resize(s->def->bands.size(), nullptr);
  const float k = ReportSurface_PointScale(s);
  const int32_t R = ReportSurface_Units(s, kRuler), gap = ReportSurface_Units(s, kGap);
  s->band_tops.clear();
  // Tops are measured in the content, before scrolling. Unscaled, the first band starts at 20 + 16
  // = 36, and if it is 30 points high, which is 40 pixels, the next starts at 76.
  int32_t top = R + gap;
  for (int32_t b : s->band_order) {
    s->band_tops.push_back(top);
    // A band of no height still gets one pixel. BandRect rounds in the same way, so each band ends
    // exactly where the next begins.
    top += std::max(1, Round(double(s->def->bands[size_t(b)].height) * k));
  }
  s->content_height = top + gap;
  s->content_width = ReportSurface_GutterWidth(s) + R + 2 * gap + Round(double(ReportSurface_PaperWidth(s)) * k);
  ReportSurface_Arrange(s);
}

// Shows either the viewer or the canvas with its bars, never both. It works from the stored
// content size and does not measure the bands itself.
void ReportSurface_Arrange(ReportSurface* s) {
  if (!s || !s->outer) return;
  const int32_t W = s->outer->width, H = s->outer->height;
  if (s->viewer) {
    vxWidget_SetEnabled(s->viewer, s->preview);
    vxWidget_SetVisible(s->viewer, s->preview);
    if (s->preview) vxWidget_SetBounds(s->viewer, 0, 0, W, H);
  }
  if (s->canvas) {
    vxWidget_SetEnabled(s->canvas, !s->preview);
    vxWidget_SetVisible(s->canvas, !s->preview);
  }
  if (s->preview) {
    for (VX_WIDGET* bar : {s->hscroll, s->vscroll}) {
      if (!bar) continue;
      vxWidget_SetEnabled(bar, false);
      vxWidget_SetVisible(bar, false);
    }
    vxWidget_Invalidate(s->outer);
    return;
  }
  const int32_t sb = ReportSurface_Units(s, kScrollBar);
  // Each bar takes room from the other direction. Take an outer widget of 800 by 600, bars of 12
  // and content of 810 by 595: the height fits at first, the width does not, and the horizontal
  // bar leaves 588, so the vertical bar is needed after all. One more look is enough, since needH
  // is already true by then.
  bool needV = H < s->content_height;
  const bool needH = W - (needV ? sb : 0) < s->content_width;
  if (needH && H - sb < s->content_height) needV = true;
  const int32_t cw = W - (needV ? sb : 0), ch = H - (needH ? sb : 0);
  if (s->canvas) vxWidget_SetBounds(s->canvas, 0, 0, cw, ch);
  if (s->hscroll) {
    vxWidget_SetEnabled(s->hscroll, needH);
    vxWidget_SetVisible(s->hscroll, needH);
    vxWidget_SetBounds(s->hscroll, 0, ch, cw, needH ? sb : 0);
    // The present position is handed back with the new range, so that resizing does not send the
    // view to the start.
    vxScrollBar_SetRange(s->hscroll, s->content_width, cw, vxScrollBar_GetPos(s->hscroll));
  }
  if (s->vscroll) {
    vxWidget_SetEnabled(s->vscroll, needV);
    vxWidget_SetVisible(s->vscroll, needV);
    vxWidget_SetBounds(s->vscroll, cw, 0, needV ? sb : 0, ch);
    vxScrollBar_SetRange(s->vscroll, s->content_height, ch, vxScrollBar_GetPos(s->vscroll));
  }
  vxWidget_Invalidate(s->outer);
}

// ---- Geometry -------------------------------------------------------------------------------

float ReportSurface_PointScale(const ReportSurface* s) {
  // A point is 1/72 inch and an unscaled pixel 1/96, hence the factor 4/3: 72 points make 96
  // pixels at scale 1. Without a host the scale counts as 1.
  const float scale = s && s->outer && s->outer->host ? s->outer->host->scale : 1.0f;
  return scale * 1.3333334f;
}

int32_t ReportSurface_Units(const ReportSurface* s, int32_t n) {
  return s && s->outer && s->outer->host ? vxHost_Scale(s->outer->host, n) : n;
}

// One column for each level of nesting, and at least one. Levels 0, 1, 1 need two columns, 44
// pixels unscaled.
int32_t ReportSurface_GutterWidth(const ReportSurface* s) {
  int32_t levels = 1;
  if (s)
    for (int32_t l : s->band_levels) levels = std::max(levels, l + 1);
  return levels * ReportSurface_Units(s, kGutterColumn);
}

// The paper's left edge on the canvas, scrolling included. With one gutter column, unscaled, it is
// 22 + 20 + 16 = 58; scrolled by 10 it is 48, and it may become negative.
int32_t ReportSurface_PageLeft(const ReportSurface* s) {
  return ReportSurface_GutterWidth(s) + ReportSurface_Units(s, kRuler) + ReportSurface_Units(s, kGap) -
         (s ? ScrollPos(s->hscroll) : 0);
}

float ReportSurface_PaperWidth(const ReportSurface* s) {
  if (!s || !s->def) return 0;
  return vxReportDef_ContentWidth(s->def) + s->def->margins[0] + s->def->margins[2];
}

// Takes an index into the definition and gives an empty rectangle for a band that is not on
// display. The top comes from the last Relayout but the height from the definition, so after a
// change of height the two agree only once Relayout has run.
VXRECT ReportSurface_BandRect(const ReportSurface* s, int32_t band) {
  VXRECT r{0, 0, 0, 0};
  if (!s || !s->def) return r;
  const int32_t at = DisplayPosition(s, band);
  if (at < 0 || size_t(at) >= s->band_tops.size()) return r;
  const float k = ReportSurface_PointScale(s);
  r.left = ReportSurface_PageLeft(s) + Round(double(s->def->margins[0]) * k);
  r.right = r.left + Round(double(vxReportDef_ContentWidth(s->def)) * k);
  r.top = s->band_tops[size_t(at)] - ScrollPos(s->vscroll);
  r.bottom = r.top + std::max(1, Round(double(s->def->bands[size_t(band)].height) * k));
  return r;
}

VXRECT ReportSurface_GutterRect(const ReportSurface* s, int32_t band) {
  VXRECT r{0, 0, 0, 0};
  if (!s || !s->def) return r;
  const int32_t at = DisplayPosition(s, band);
  if (at < 0) return r;
  const int32_t level = s->band_levels[size_t(at)];
  const VXRECT own = ReportSurface_BandRect(s, band);
  r.left = level * ReportSurface_Units(s, kGutterColumn);
  r.right = ReportSurface_GutterWidth(s);
  r.top = own.top;
  r.bottom = own.bottom;
  // A band's strip reaches down over the deeper bands that follow it. With levels 0, 1, 1, 0 the
  // first strip ends at the bottom of the third band, and the fourth band starts a new one.
  for (size_t i = size_t(at) + 1; i < s->band_order.size() && s->band_levels[i] > level; ++i)
    r.bottom = ReportSurface_BandRect(s, s->band_order[i]).bottom;
  return r;
}

VXRECT ReportSurface_ItemRect(const ReportSurface* s, int32_t item) {
  VXRECT r{0, 0, 0, 0};
  if (!s || !s->def || item < 0 || size_t(item) >= s->def->items.size()) return r;
  const VXREPORTDEF_ITEM& it = s->def->items[size_t(item)];
  const int32_t band = vxReportDef_FindBand(s->def, it.band);
  // An item whose band is not found is placed from the canvas corner, since the empty rectangle
  // stands in for the band.
  const VXRECT b = band >= 0 ? ReportSurface_BandRect(s, band) : VXRECT{0, 0, 0, 0};
  const float k = ReportSurface_PointScale(s);
  r.left = b.left + Round(double(it.rect[0]) * k);
  r.top = b.top + Round(double(it.rect[1]) * k);
  // The far edge is rounded from the sum, not from a rounded width added to the left edge, so
  // items that touch share an edge. At scale 1 an item with x 1 and width 1 goes from 1 to 3, just
  // where an item with x 2 starts; adding the rounded width would end it at 2 and leave a gap.
  r.right = b.left + Round(double(it.rect[0] + it.rect[2]) * k);
  r.bottom = b.top + Round(double(it.rect[1] + it.rect[3]) * k);
  return r;
}

void ReportSurfaceRepaint(ReportSurface* s) {
  if (s && s->canvas) vxWidget_Invalidate(s->canvas);
}

void ReportSurfaceRaiseSelection(ReportSurface* s) {
  if (s && s->on_selection) s->on_selection(s->selection_data);
}

int32_t ReportSurfaceRulerThickness(const ReportSurface* s) { return ReportSurface_Units(s, kRuler); }
int32_t ReportSurfaceGutterColumn(const ReportSurface* s) { return ReportSurface_Units(s, kGutterColumn); }
