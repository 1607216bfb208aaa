// The report designer's palette frame (see reportpalettes.h).

#include "design/reportdesigner/reportpalettes.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "core/i18n/i18n.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/toolbox.h"
#include "design/reportdesigner/palettelists.h"
#include "design/reportdesigner/reportedit.h"
#include "design/reportdesigner/reportsurface.h"
#include "vxControls/expressions/expressions.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxTheme/vxTheme.h"
#include "vxControls/vxToolbar/vxToolbar.h"

using vx::Translate;

namespace {

// Both ids run on the one timer widget; TimerHandler tells them apart by the id that fired.
constexpr int32_t kRefreshTimer = 1;
constexpr int32_t kToggleTimer = 2;
// Sizes here are design units and go through Scaled before they meet pixel values such as a
// widget's height.
constexpr int32_t kHeader = 28;
constexpr int32_t kLeftWidth = 190, kRightWidth = 290, kFloatHeight = 480;
// Per mille of the height the two inner parts share, used while a side's split is 0.
constexpr int32_t kDefaultSplit = 400;
constexpr int32_t kTypeColumn = 150, kNameColumn = 140;
constexpr char16_t kDockGlyph[] = u"\uF373";
constexpr char16_t kFloatGlyph[] = u"\uF582";

bool TimerHandler(VX_WIDGET* node, VX_EVENT* event);
bool ContainerHandler(VX_WIDGET* node, VX_EVENT* event);

// Before a main form is set there is no scale to apply, so the units come back unchanged.
int32_t Scaled(const ReportPalettes* p, int32_t units) {
  return p->main_form ? vxForm_Scale(p->main_form, units) : units;
}

VX_WIDGET* MainClient(const ReportPalettes* p) { return p->main_form ? vxForm_Widget(p->main_form) : nullptr; }

// Accepts null, and skips the call when the widget already has the wanted state.
void SetVisible(VX_WIDGET* w, bool visible) {
  if (w && (w->visible != 0) != visible) vxWidget_SetVisible(w, visible);
}

// Climbs from the widget to the first ancestor run by ContainerHandler, whose state
// BuildPaletteSide set to the record. It works the same docked or floating, since the container is
// above the side's widgets in both cases. A widget outside the palettes gives null, which the pick
// functions accept.
ReportPalettes* PalettesOf(VX_WIDGET* widget) {
  for (VX_WIDGET* w = widget; w; w = w->parent)
    if (w->handler == ContainerHandler) return static_cast<ReportPalettes*>(w->state);
  return nullptr;
}

// The edge splitters are siblings of the timer widget in the main form.
ReportPalettes* PalettesOfEdgeSplitter(VX_WIDGET* splitter) {
  // No palette container stands above an edge splitter, so PalettesOf would find nothing; the
  // timer widget's state holds the same record.
  for (VX_WIDGET* c = splitter && splitter->parent ? splitter->parent->firstChild : nullptr; c; c = c->next)
    if (c->handler == TimerHandler) return static_cast<ReportPalettes*>(c->state);
  return nullptr;
}

// TimerHandler kills the timer when it fires, so each start leads to a single tick.
void StartTimer(ReportPalettes* p, int32_t id) {
  if (p->timer_widget) vxWidget_SetTimer(p->timer_widget, id, 1);
}

// A built signature is either empty or contains a "|", so "?" never equals one. The next
// RefreshReportPalettes therefore refills the Fields list and the tree and builds the property
// sheet anew.
void ResetSignatures(ReportPalettes* p) {
  p->selection_signature = p->structure_signature = p->field_list_signature = u"?";
}

// The widgets inside a side went with its container.
void ForgetSideWidgets(ReportPalettes* p, int32_t side) {
  // Only pointers are dropped here; the caller destroys the container or the floating window. Side
  // 0 owns titles 0 and 1, side 1 owns titles 2 and 3.
  p->containers[side] = nullptr;
  p->sides[side].header_toolbar = p->sides[side].inner_splitter = nullptr;
  p->titles[2 * side] = p->titles[2 * side + 1] = nullptr;
  if (side == 0) {
    p->toolbox_list = p->fields_list = nullptr;
  } else {
    // The sheet's rows go too, so typed text must be committed before this runs, as
    // SetSideFloating does.
    p->object_tree = p->properties_area = nullptr;
    p->sheet.panel = p->sheet.rowsWidget = p->sheet.parent = nullptr;
    p->sheet.rows.clear();
  }
}

// The form designer's palettes do the same docking, showing and geometry;
// they run here on a view of the two sides (the panels, their windows and
// the edge splitters; the view owns nothing).
vx::FormPalettes PaletteView(const ReportPalettes* p) {
  // The view is a copy made for one call. What the form designer's functions write into its fields
  // is lost unless the caller copies it back, as LayoutReportPalettes and SaveFloatGeometry do.
  vx::FormPalettes f;
  f.MainForm = p->main_form;
  for (int32_t side = 0; side < 2; ++side) {
    f.Palettes[side].Panel = p->containers[side];
    f.Palettes[side].FloatForm = p->sides[side].floating_form;
  }
  f.LeftSplitter = p->left_splitter;
  f.RightSplitter = p->right_splitter;
  return f;
}

void OnEdgeSplitterMoved(VX_WIDGET* splitter, int32_t position, int32_t phase) {
  ReportPalettes* p = PalettesOfEdgeSplitter(splitter);
  // Calls with phase 0 change nothing; the width is taken from the others.
  if (!p || phase == 0 || !p->main_form) return;
  VX_HOST* host = vxForm_Host(p->main_form);
  // Positions are pixels while the stored widths are design units, so the scale is divided out.
  // With area_x 10, position 295 and scale 1.5, the left width becomes 285 / 1.5 = 190. The right
  // width is measured back from the far edge of the area, less the splitter's own width.
  const double scale = host && host->scale > 0 ? host->scale : 1.0;
  if (splitter == p->left_splitter)
    p->left_width = int32_t(std::lround((position - p->area_x) / scale));
  else if (splitter == p->right_splitter)
    p->right_width = int32_t(std::lround((p->area_x + p->area_width - position - splitter->width) / scale));
  else
    return;
  // Only the number has changed so far; the sides take it when LayoutReportPalettes next runs.
  if (p->relayout) p->relayout(p->owner);
}

void OnInnerSplitterMoved(VX_WIDGET* splitter, int32_t position, int32_t phase) {
  ReportPalettes* p = PalettesOf(splitter);
  VX_WIDGET* container = splitter ? splitter->parent : nullptr;
  // The container's id is its side number, given by BuildPaletteSide, and indexes sides below.
  if (!p || phase == 0 || !container || container->id < 0 || container->id > 1) return;
  const int32_t header = Scaled(p, kHeader);
  // The height left for the two parts once the header and the splitter are taken off. At 0 or less
  // there is nothing to divide, and the old split stays.
  const int32_t d = container->height - (splitter->height + header);
  if (d <= 0) return;
  // In a container 633 high with a splitter of 5 and a header of 28, d is 600; a position of 268
  // gives 240 * 1000 / 600 = 400. The product is 64-bit so that it cannot overflow.
  int32_t split = int32_t(int64_t(position - header) * 1000 / d);
  // This also catches a position above the header's lower edge, which would give a negative split.
  if (split < 2) split = 1;  // a stored 0 would mean the default
  p->sides[container->id].split = split;
  LayoutPaletteSide(p, container->id);
}

// The button's id is the side number. The toolbar sits inside the container that the switch
// destroys, so the click only asks for it.
void OnHeaderClick(VX_WIDGET* toolbar, int32_t, int32_t id) {
  ReportPalettes* p = PalettesOf(toolbar);
  if (p && id >= 0 && id <= 1) RequestSideToggle(p, id);
}

// A row the arrow keys walk to is not yet a choice: a band row would be
// added, and a dialog opened, on the way to the row after it. Enter (or a
// double click) on the current row picks it; a band's or a dialog's pick
// puts the Toolbox back on Pointer, so a double click picks only once.
void OnToolboxSel(VX_WIDGET* list, int64_t row) { ToolboxRowPicked(PalettesOf(list), row, vx::WalkingToolboxWithKeys()); }
void OnFieldSel(VX_WIDGET* list, int64_t row) { FieldRowPicked(PalettesOf(list), row, vx::WalkingToolboxWithKeys()); }
// An activation counts only on the current row and is passed on as a real pick, with `walked` left
// false. After a band pick the current row is 0, so a second activation of the band's row does
// nothing.
void OnToolboxActivate(VX_WIDGET* list, int64_t row) {
  if (vxListTree_GetCurSel(list) == row) ToolboxRowPicked(PalettesOf(list), row);
}
void OnFieldActivate(VX_WIDGET* list, int64_t row) {
  if (vxListTree_GetCurSel(list) == row) FieldRowPicked(PalettesOf(list), row);
}
void OnTreeSel(VX_WIDGET* list, int64_t row) { TreeRowPicked(PalettesOf(list), row); }

bool OnTreeMessage(VXLISTTREE_MESSAGEINFO* m) {
  if (!m || m->Msg != VX_EV_RBUTTONDOWN || m->Row < 0) return false;
  ReportPalettes* p = PalettesOf(m->hList);
  if (!p) return false;
  // While `updating` is set, the selection callback that SetCurSel may raise returns early from
  // TreeRowPicked. The explicit call below then makes the pick exactly once, even when the row was
  // already current.
  p->updating = true;
  if (vxListTree_GetCurSel(m->hList) != m->Row) vxListTree_SetCurSel(m->hList, m->Row);
  p->updating = false;
  TreeRowPicked(p, m->Row);
  // The pick comes first, so the menu opens with the clicked row already passed on to the surface.
  if (p->context_menu) {
    VXRECT r{};
    vxWidget_WindowRect(m->hList, &r);
    // The message's point is relative to the list; adding the list's own corner turns it into the
    // coordinates the menu callback expects.
    p->context_menu(p->owner, m->hList->host, int32_t(std::lround(m->X)) + r.left, int32_t(std::lround(m->Y)) + r.top);
  }
  return true;
}

// The sheet's owner is the palettes record, not the main window, so the text is passed on with the
// main window's own pointer.
void OnSheetStatus(void* data, std::u16string_view text) {
  auto* p = static_cast<ReportPalettes*>(data);
  if (p && p->status) p->status(p->owner, text);
}

void OnSheetDialog(void* data, std::u16string_view kind, std::u16string_view key, std::u16string_view name) {
  auto* p = static_cast<ReportPalettes*>(data);
  if (p && p->dialog) p->dialog(p->owner, kind, key, name);
}

// BindReportSurface installs this as the surface's selection hook, with the record as its data.
void OnSurfaceSelection(void* data) { ReportPalettesSurfaceChanged(static_cast<ReportPalettes*>(data)); }

// The captions of titles[0..3], and each side's floating window is titled
// as its first caption: one place for building and for a language change.
struct TitleText {
  const char16_t* key;
  const char16_t* english;
};
// The order must match ReportPalettes::titles: side 0 uses entries 0 and 1, side 1 entries 2 and
// 3. SideWindowTitle relies on it too.
constexpr TitleText kTitleTexts[4] = {
    {u"designer.toolbox", u"Toolbox"},
    {u"report.fields", u"Fields"},
    {u"designer.objects", u"Object Tree"},
    {u"designer.properties", u"Properties"},
};

std::u16string TitleTextOf(int32_t index) { return Translate(kTitleTexts[index].key, kTitleTexts[index].english); }
std::u16string SideWindowTitle(int32_t side) { return TitleTextOf(side == 0 ? 0 : 2); }
// The tooltip names what a click will do, not the present state: a floating side offers Dock.
std::u16string DockTooltip(bool floating) {
  return floating ? Translate(u"designer.dock", u"Dock") : Translate(u"designer.float", u"Float");
}

VX_WIDGET* Title(VX_WIDGET* parent, int32_t id, std::u16string_view text) {
  VX_WIDGET* label = vxLabel_Create(parent, id);
  vxLabel_SetText(label, text);
  return label;
}

VX_WIDGET* PaletteList(VX_WIDGET* parent, int32_t id, LT_SelChangeCallbackSub picked) {
  VX_WIDGET* list = vxListTree_Create(parent, id);
  if (!list) return nullptr;
  vxListTree_SetPaintCallback(list, vxListTree_PaintRowDefault);
  vxListTree_SetTreeIndent(list, true);
  vxListTree_SetSelChangeCallback(list, picked);
  return list;
}

// Rows of a palette list; a row nests under the row its parent index names.
void FillRows(VX_WIDGET* list, const std::vector<PaletteRow>& rows) {
  // The caller sets `updating` around this, because clearing and refilling may move the current
  // row and must not count as a pick.
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  // Holds the list row made for each entry, so that a later entry can be put under an earlier one.
  std::vector<int64_t> at(rows.size(), -1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const PaletteRow& r = rows[i];
    // A parent has to come before its children in `rows`. For entry 2 with parent 0 the row stored
    // in at[0] is used; a negative index, or one at or past the entry itself, makes a top-level
    // row. The entry's data and kind go in as the row's two item values, which the pick functions
    // read back.
    const int64_t parent = r.parent >= 0 && size_t(r.parent) < i ? at[size_t(r.parent)] : -1;
    // A parent of -1 makes a top-level row.
    at[i] = vxListTree_InsertChild(list, parent, r.text, uint64_t(int64_t(r.data)), uint64_t(r.kind));
    if (!r.second.empty() && at[i] >= 0) vxListTree_SetCellText(list, at[i], 1, r.second);
  }
  vxListTree_ExpandAll(list);
  vxListTree_EndUpdate(list);
}

void FillToolboxList(ReportPalettes* p) {
  if (!p->toolbox_list) return;
  std::vector<PaletteRow> rows;
  FillToolbox(&rows);
  p->updating = true;
  FillRows(p->toolbox_list, rows);
  // Row 0 is Pointer, so a fresh Toolbox starts with no tool row current. `updating` is still set,
  // which keeps this from being taken as a pick.
  vxListTree_SetCurSel(p->toolbox_list, 0);
  p->updating = false;
}

void FillFieldsList(ReportPalettes* p) {
  if (!p->fields_list || !p->surface) return;
  std::vector<PaletteRow> rows;
  // The entries and the rows are filled together because a row's data is a one-based index into
  // field_entries; refreshing one without the other would make picks name the wrong field.
  FillFieldList(p->surface->def, &p->field_entries, &rows);
  p->updating = true;
  FillRows(p->fields_list, rows);
  p->updating = false;
}

// The current row is not restored here. RefreshReportPalettes ends in RefreshPaletteValues, which
// moves it to the surface's selection.
void FillTree(ReportPalettes* p) {
  if (!p->object_tree || !p->surface) return;
  std::vector<PaletteRow> rows;
  FillObjectTree(p->surface->def, &rows);
  p->updating = true;
  FillRows(p->object_tree, rows);
  p->updating = false;
}

// The row of the Object Tree that shows the surface's selection.
int64_t TreeRowOfSelection(const ReportPalettes* p) {
  const ReportSurface* s = p->surface;
  VX_WIDGET* tree = p->object_tree;
  std::u16string id;
  uint64_t kind = 0;
  // An item wins over a band, and of several selected items only the first is shown. Kinds 1 and 2
  // are the tree's own marks for band and item rows.
  if (!s->selected_items.empty()) id = s->selected_items.front(), kind = 2;
  else if (!s->selected_band.empty()) id = s->selected_band, kind = 1;
  // With nothing selected, or no definition, the tree goes to its first row; an id that no row
  // carries ends there too.
  if (kind == 0 || !s->def) return 0;
  // Ids are compared without regard to case, so both sides are mapped the same way.
  const std::u16string wanted = MapTextCase(id, false);
  int64_t found = 0;
  for (int64_t row = 0; row < vxListTree_GetCount(tree); ++row) {
    if (vxListTree_GetItemData2(tree, row) != kind) continue;
    // The index may be out of date: ReportPalettesSurfaceChanged refreshes the values at once,
    // while the tree is rebuilt on a later tick. The bounds checks below turn a missing band or
    // item into an empty id; a negative index becomes a huge size_t and fails them too.
    const int64_t index = int64_t(vxListTree_GetItemData(tree, row));
    const std::u16string& rowId =
        kind == 1 ? (size_t(index) < s->def->bands.size() ? s->def->bands[size_t(index)].id : std::u16string())
                  : (size_t(index) < s->def->items.size() ? s->def->items[size_t(index)].id : std::u16string());
    if (MapTextCase(rowId, false) == wanted) found = row;
  }
  return found;
}

bool TimerHandler(VX_WIDGET* node, VX_EVENT* event) {
  if (event->kind != VX_EV_TIMER) return false;
  auto* p = static_cast<ReportPalettes*>(node->state);
  // Killing the timer before the work makes it one-shot and lets the work start the same timer
  // again without losing that new request.
  vxWidget_KillTimer(node, event->timerId);
  if (!p) return true;
  if (event->timerId == kRefreshTimer) {
    RefreshReportPalettes(p);
  } else if (event->timerId == kToggleTimer) {
    // Both sides share the toggle timer, so each is checked for its own request.
    for (int32_t side = 0; side < 2; ++side) {
      if (!p->sides[side].toggle_requested) continue;
      p->sides[side].toggle_requested = false;
      // The new state is worked out now, not when it was asked for, so two requests for a side
      // before the tick switch it once.
      SetSideFloating(p, side, p->sides[side].floating_form == nullptr);
    }
  }
  return true;
}

bool ContainerHandler(VX_WIDGET* node, VX_EVENT* event) {
  auto* p = static_cast<ReportPalettes*>(node->state);
  switch (event->kind) {
    case VX_EV_PAINT: {
      const VXTHEME_COLORS theme = vxTheme_Current();
      vxPaint_SetFillColor(event->painter, theme.Surface);
      const VXRECT all{0, 0, node->width, node->height};
      vxPaint_FillRect(event->painter, &all);
      return true;
    }
    case VX_EV_RESIZED:
      // The id is the side number. A resize that arrives while the container is still being
      // created finds containers[side] null, and LayoutPaletteSide returns.
      if (p) LayoutPaletteSide(p, node->id);
      return true;
    case VX_EV_THEME:
      // The toolbar holds colors worked out from the theme that was current when they were set, so
      // they are set again.
      if (p && node->id >= 0 && node->id <= 1) ApplyToolbarTheme(p->sides[node->id].header_toolbar);
      return false;
    default: return false;
  }
}

}  // namespace

// ---- The main window's calls ----------------------------------------------------------------------

void InitReportPalettes(ReportPalettes* p, VX_FORM* mainForm, void* owner) {
  // Makes only the hidden frame widgets; the sides are built at the first BindReportSurface. The
  // timer widget keeps a pointer to the record, which must therefore stay at the same address.
  if (!p) return;
  p->main_form = mainForm;
  p->owner = owner;
  VX_WIDGET* client = MainClient(p);
  if (!client) return;
  p->timer_widget = vxWidget_Create(client, kReportPaletteTimerId, TimerHandler, p);
  // The widget shows nothing. It is there to receive ticks and to lead an edge splitter's callback
  // to the record.
  SetVisible(p->timer_widget, false);
  p->left_splitter = vxSplitter_Create(client, kReportLeftSplitterId, VXSPLITTER_VERTICAL);
  p->right_splitter = vxSplitter_Create(client, kReportRightSplitterId, VXSPLITTER_VERTICAL);
  for (VX_WIDGET* s : {p->left_splitter, p->right_splitter}) {
    if (!s) continue;
    vxSplitter_SetPosChangedCallback(s, OnEdgeSplitterMoved);
    SetVisible(s, false);
  }
}

void ReleaseReportPalettes(ReportPalettes* p) {
  if (!p) return;
  if (p->timer_widget) {
    vxWidget_KillTimer(p->timer_widget, kRefreshTimer);
    vxWidget_KillTimer(p->timer_widget, kToggleTimer);
  }
  // The surface is dropped without being read, as it may already be gone.
  p->surface = p->sheet.surface = nullptr;
  p->forwards.clear();
  for (int32_t side = 0; side < 2; ++side) {
    VX_FORM* form = p->sides[side].floating_form;
    // Cleared before the window is destroyed, so a FloatWindowDestroyed call that comes out of the
    // destruction finds no side to handle. A docked container is only forgotten here; it is a
    // child of the main form's widget.
    p->sides[side].floating_form = nullptr;
    p->sides[side].toggle_requested = false;
    ForgetSideWidgets(p, side);
    if (form) vxForm_Destroy(form);
  }
}

void BindReportSurface(ReportPalettes* p, ReportSurface* surface) {
  if (!p) return;
  ReportSurface* previous = p->surface;
  // Set before the sides are built, because BuildPaletteSide hands p->surface to the property
  // sheet.
  p->surface = surface;
  p->sheet.surface = surface;
  // A surface that already calls OnSurfaceSelection is left alone. Recording that hook as the one
  // to forward to would make the palettes call themselves without end.
  if (surface && surface->on_selection != OnSurfaceSelection) {
    ReportPalettes::ForwardHook* slot = nullptr;
    // Entries are matched by address. If a new surface is created where a destroyed one stood, its
    // own hook replaces the old entry.
    for (ReportPalettes::ForwardHook& f : p->forwards)
      if (f.surface == surface) slot = &f;
    if (!slot) slot = &p->forwards.emplace_back();
    *slot = ReportPalettes::ForwardHook{surface, surface->on_selection, surface->selection_data};
    surface->on_selection = OnSurfaceSelection;
    surface->selection_data = p;
  }
  if (surface != previous) ResetSignatures(p);
  // Binding null leaves the built sides and their rows standing; with no surface, picks and
  // refreshes return early.
  if (!surface) return;
  for (int32_t side = 0; side < 2; ++side) {
    if (p->containers[side]) continue;
    // floating_wanted comes from the session, so a side that floated last time opens in its own
    // window at once. Sides that already have a container are kept for the next surface.
    if (p->sides[side].floating_wanted) SetSideFloating(p, side, true);
    else BuildPaletteSide(p, side, MainClient(p));
  }
  if (surface != previous) RefreshReportPalettes(p);
}

bool ReportPalettesTickPending(const ReportPalettes* p) {
  return p && p->timer_widget &&
         (vxWidget_HasTimer(p->timer_widget, kRefreshTimer) || vxWidget_HasTimer(p->timer_widget, kToggleTimer));
}

void ShowReportPalettes(ReportPalettes* p, bool visible) {
  if (!p) return;
  // Kept as well as applied, because BuildPaletteSide reads it when it builds a docked side later.
  p->visible = visible;
  vx::FormPalettes view = PaletteView(p);
  vx::ShowPalettes(view, visible);
}

void LayoutReportPalettes(ReportPalettes* p, int32_t* x, int32_t y, int32_t* width, int32_t height) {
  // While the palettes are hidden, x and width stay as given and the canvas keeps the whole pane.
  if (!p || !x || !width || !p->visible) return;
  vx::FormPalettes f = PaletteView(p);
  f.ToolboxWidth = p->left_width > 0 ? p->left_width : kLeftWidth;
  f.PropertiesWidth = p->right_width > 0 ? p->right_width : kRightWidth;
  vx::PlacePalettes(f, x, y, width, height);
  // Kept for OnEdgeSplitterMoved, which measures the dragged widths from these edges.
  p->area_x = f.AreaX;
  p->area_width = f.AreaWidth;
}

void SaveFloatGeometry(ReportPalettes* p) {
  if (!p) return;
  vx::FormPalettes view = PaletteView(p);
  vx::SavePaletteGeometry(view);
  for (int32_t side = 0; side < 2; ++side) {
    // The view carries no recorded geometry for a docked side; copying it would wipe out the place
    // its window last had.
    if (!p->sides[side].floating_form) continue;
    const vx::PaletteState& saved = view.Palettes[side];
    p->sides[side].float_x = saved.FloatX;
    p->sides[side].float_y = saved.FloatY;
    p->sides[side].float_width = saved.FloatW;
    p->sides[side].float_height = saved.FloatH;
  }
}

void RequestSideToggle(ReportPalettes* p, int32_t side) {
  if (!p || side < 0 || side > 1) return;
  // The flag says which side is meant, since both share one timer id; starting the timer again for
  // a second request does no harm.
  p->sides[side].toggle_requested = true;
  StartTimer(p, kToggleTimer);
}

bool FloatWindowClosing(ReportPalettes* p, VX_FORM* form) {
  // The window stays until the side docks, from the timer tick, and the
  // dock destroys it; closing it here would leave the side naming it.
  for (int32_t side = 0; p && form && side < 2; ++side)
    if (p->sides[side].floating_form == form) RequestSideToggle(p, side);
  return false;
}

void FloatWindowDestroyed(ReportPalettes* p, VX_FORM* form) {
  for (int32_t side = 0; p && form && side < 2; ++side) {
    if (p->sides[side].floating_form != form) continue;
    // The window is already going, so nothing is destroyed here. floating_wanted stays as it was,
    // and the side floats again when it is next built by BindReportSurface.
    p->sides[side].floating_form = nullptr;
    // A tick still waiting would find no window and, toggling, float the side anew.
    p->sides[side].toggle_requested = false;
    ForgetSideWidgets(p, side);
  }
}

void FloatWindowResized(ReportPalettes* p, VX_FORM* form) {
  if (!p) return;
  vx::FormPalettes view = PaletteView(p);
  vx::OnPaletteFormResize(view, form);
}

// Tells whether a window exists, which can differ from floating_wanted if the window could not be
// made.
bool IsSideFloating(const ReportPalettes* p, int32_t side) {
  return p && side >= 0 && side <= 1 && p->sides[side].floating_form != nullptr;
}

// ---- Sides -----------------------------------------------------------------------------------------

void LayoutPaletteSide(ReportPalettes* p, int32_t side) {
  if (!p || side < 0 || side > 1 || !p->containers[side]) return;
  // Whichever side is laid out, it is described as side 0 of a fresh view. The Object Tree and the
  // property area take the slots of the upper and lower lists, so one layout routine serves both
  // sides.
  vx::FormPalettes f;
  f.MainForm = p->main_form;
  vx::PaletteState& view = f.Palettes[0];
  view.Panel = p->containers[side];
  view.Title = p->titles[2 * side];
  view.Toolbar = p->sides[side].header_toolbar;
  view.Splitter = p->sides[side].inner_splitter;
  view.SplitRatio = p->sides[side].split > 0 ? p->sides[side].split : kDefaultSplit;
  f.ToolboxList = side == 0 ? p->toolbox_list : p->object_tree;
  f.ObjectTreeLabel = p->titles[2 * side + 1];
  f.ObjectTree = side == 0 ? p->fields_list : p->properties_area;
  vx::LayoutPalette(f, 0);
  if (side == 1) {
    // The first column is scaled anew at each layout; the second is the fill column and takes the
    // rest.
    if (p->object_tree) vxListTree_SetColumnWidth(p->object_tree, 0, Scaled(p, kTypeColumn));
    // Comes after LayoutPalette, because the sheet is fitted to the area that call has just
    // placed.
    PropertySheet_Layout(&p->sheet);
  }
}

void ApplyToolbarTheme(VX_WIDGET* toolbar) {
  if (!toolbar) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  VXTOOLBAR_COLORS colors = vxToolbar_ThemeColors(&theme);
  // Matches the background that ContainerHandler paints, so the header does not stand out as a
  // band.
  colors.BackColor = theme.Surface;
  vxToolbar_SetColors(toolbar, &colors);
}

// s.floating_form must already be set when `parent` belongs to a floating window: the glyph, the
// tooltip and the visibility below are chosen by it.
void BuildPaletteSide(ReportPalettes* p, int32_t side, VX_WIDGET* parent) {
  if (!p || !parent || side < 0 || side > 1) return;
  PaletteSide& s = p->sides[side];
  // The id, handler and state are all relied on: the id gives the side to the resize and splitter
  // code, while the handler and state let PalettesOf find the record.
  VX_WIDGET* c = vxWidget_Create(parent, side, ContainerHandler, p);
  if (!c) return;
  p->containers[side] = c;
  s.header_toolbar = vxToolbar_Create(c, 5);
  if (s.header_toolbar) {
    // The font is taken from the form that holds this side, which is the floating window's own
    // when it floats.
    vxToolbar_SetGlyphFont(s.header_toolbar, vxForm_Font(vxForm_FromWidget(parent), VXFONT_GLYPH));
    ApplyToolbarTheme(s.header_toolbar);
    const bool floating = s.floating_form != nullptr;
    // The item's id is the side number that OnHeaderClick reads.
    const int32_t at = vxToolbar_AddItem(s.header_toolbar, 0, floating ? kDockGlyph : kFloatGlyph, u"", side, 0);
    vxToolbar_SetButtonTooltip(s.header_toolbar, at, DockTooltip(floating));
    vxToolbar_SetClickCallback(s.header_toolbar, OnHeaderClick);
  }
  s.inner_splitter = vxSplitter_Create(c, 6, VXSPLITTER_HORIZONTAL);
  if (s.inner_splitter) vxSplitter_SetPosChangedCallback(s.inner_splitter, OnInnerSplitterMoved);
  if (side == 0) {
    p->titles[0] = Title(c, 1, TitleTextOf(0));
    p->toolbox_list = PaletteList(c, 2, OnToolboxSel);
    p->titles[1] = Title(c, 3, TitleTextOf(1));
    p->fields_list = PaletteList(c, 4, OnFieldSel);
    // WalkingToolboxWithKeys, which the selection callbacks ask, depends on the lists being
    // watched.
    for (VX_WIDGET* list : {p->toolbox_list, p->fields_list}) vx::WatchToolboxKeys(list);
    if (p->toolbox_list) vxListTree_SetActivateCallback(p->toolbox_list, OnToolboxActivate);
    if (p->fields_list) vxListTree_SetActivateCallback(p->fields_list, OnFieldActivate);
    // The Toolbox needs no surface and is filled at once. The Fields list is still empty, so its
    // signature is reset and the next refresh fills it.
    FillToolboxList(p);
    p->field_list_signature = u"?";
  } else {
    p->titles[2] = Title(c, 1, TitleTextOf(2));
    p->object_tree = PaletteList(c, 2, OnTreeSel);
    if (p->object_tree) {
      vxListTree_AddColumn(p->object_tree, u"", Scaled(p, kTypeColumn), 0, 0);
      vxListTree_AddColumn(p->object_tree, u"", Scaled(p, kNameColumn), 0, 0);
      vxListTree_SetFillColumn(p->object_tree, 1);
      vxListTree_SetMessageCallback(p->object_tree, OnTreeMessage);
    }
    p->titles[3] = Title(c, 3, TitleTextOf(3));
    p->properties_area = vxWidget_Create(c, 4, nullptr, nullptr);
    // The sheet starts without rows or panel; the signature reset below makes the next refresh
    // call PropertySheet_Build.
    p->sheet.parent = p->properties_area;
    p->sheet.surface = p->surface;
    p->sheet.owner = p;
    p->sheet.status = OnSheetStatus;
    p->sheet.dialog = OnSheetDialog;
    p->sheet.rows.clear();
    p->sheet.panel = p->sheet.rowsWidget = nullptr;
    p->sheet.key = u"?";
    p->structure_signature = p->selection_signature = u"?";
  }
  // A docked side follows the palettes' own visibility; a floating one is shown with its window.
  if (!s.floating_form) SetVisible(c, p->visible);
  LayoutPaletteSide(p, side);
}

bool ReportPalettesPassUndo(const ReportPalettes* p, const VX_WIDGET* focus) {
  if (!p || !focus || PropertySheet_HoldsTyping(&p->sheet, focus)) return false;
  // Climbing from the focus to a container works for a floating side too. A side that is not built
  // has a null container, which no widget on the way equals.
  for (const VX_WIDGET* w = focus; w; w = w->parent)
    if (w == p->containers[0] || w == p->containers[1]) return true;
  return false;
}

void RetextReportPalettes(ReportPalettes* p) {
  if (!p) return;
  for (int32_t i = 0; i < 4; ++i)
    if (p->titles[i]) vxLabel_SetText(p->titles[i], TitleTextOf(i));
  for (int32_t side = 0; side < 2; ++side) {
    const PaletteSide& s = p->sides[side];
    if (s.header_toolbar && vxToolbar_GetCount(s.header_toolbar) > 0)
      vxToolbar_SetButtonTooltip(s.header_toolbar, 0, DockTooltip(s.floating_form != nullptr));
    if (s.floating_form) vxHost_SetTitle(vxForm_Host(s.floating_form), SideWindowTitle(side));
  }
  // The Toolbox's rows are the palettes' own texts; the tool the user chose stays.
  if (p->toolbox_list) {
    // FillToolboxList puts the list back on Pointer, so the chosen row is read before it and set
    // again after it. A value of 0 or -1 needs no restoring.
    const int64_t tool = vxListTree_GetCurSel(p->toolbox_list);
    FillToolboxList(p);
    p->updating = true;
    if (tool > 0) vxListTree_SetCurSel(p->toolbox_list, tool);
    p->updating = false;
  }
  for (int32_t side = 0; side < 2; ++side)
    if (p->containers[side]) LayoutPaletteSide(p, side);
  // The Fields list, the tree and the property rows are built again, as
  // after a new selection; text typed into a row is taken before they go.
  if (!p->surface) return;
  for (int32_t i = 0; i < int32_t(p->sheet.rows.size()); ++i) PropertySheet_Commit(&p->sheet, i);
  ResetSignatures(p);
  RefreshReportPalettes(p);
}

void SetSideFloating(ReportPalettes* p, int32_t side, bool floating) {
  if (!p || side < 0 || side > 1) return;
  PaletteSide& s = p->sides[side];
  // Nothing to do when the side is built and already as wanted. A side without a container goes on
  // even if the state matches, which is how it first gets built.
  if (p->containers[side] && floating == (s.floating_form != nullptr)) return;
  // Text typed into a property row is taken before the rows go.
  if (side == 1 && p->containers[1])
    for (int32_t i = 0; i < int32_t(p->sheet.rows.size()); ++i) PropertySheet_Commit(&p->sheet, i);
  if (VX_FORM* form = s.floating_form) {
    // Must run while floating_form is still set, since SaveFloatGeometry skips sides without a
    // window.
    SaveFloatGeometry(p);
    // All pointers are cleared before the destruction, so events sent during it reach no half-gone
    // widgets through the record, and FloatWindowDestroyed finds nothing to do.
    s.floating_form = nullptr;
    ForgetSideWidgets(p, side);
    vxForm_Destroy(form);
  } else if (VX_WIDGET* c = p->containers[side]) {
    ForgetSideWidgets(p, side);
    vxWidget_Destroy(c);
  }
  s.floating_wanted = floating;
  if (floating) {
    VX_FORM* form =
        vxForm_Create(SideWindowTitle(side), side == 0 ? kLeftWidth : kRightWidth, kFloatHeight, p->main_form, 0);
    // If no window could be made, the side stays without a container, and the next
    // BindReportSurface of a surface tries again.
    if (form) {
      // Set before the owner is told and before the side is built, as both may ask whether the
      // side floats.
      s.floating_form = form;
      if (p->float_window) p->float_window(p->owner, form);
      VX_HOST* host = vxForm_Host(form);
      // A float_width of 0 means no geometry was ever recorded, and the window keeps the size it
      // was created with.
      if (host && host->window && s.float_width > 0) {
        SDL_SetWindowSize(host->window, s.float_width, s.float_height);
        SDL_SetWindowPosition(host->window, s.float_x, s.float_y);
      }
      BuildPaletteSide(p, side, vxForm_Widget(form));
      vxForm_Show(form);
      FloatWindowResized(p, form);
    }
  } else {
    BuildPaletteSide(p, side, MainClient(p));
  }
  // The new lists are empty, so the old signatures must not pass for current ones.
  ResetSignatures(p);
  if (p->surface) RefreshReportPalettes(p);
  // Docking or floating changes the room left for the canvas.
  if (p->relayout) p->relayout(p->owner);
}

// ---- Refreshing --------------------------------------------------------------------------------------

std::u16string FieldListSignature(const ReportSurface* s) {
  if (!s || !s->def) return {};
  // Built from the same BuildFieldList rows the list is made of. A row of kind 1 and depth 1 for
  // field Total of source Orders adds "1:1:Orders.Total|".
  std::vector<FieldListRow> entries;
  BuildFieldList(s->def, &entries);
  std::u16string out;
  for (const FieldListRow& e : entries)
    out += DecimalText(e.kind) + u":" + DecimalText(e.depth) + u":" + e.source + u"." + e.field + u"|";
  return out;
}

std::u16string StructureSignature(const ReportSurface* s) {
  if (!s || !s->def) return {};
  // Covers only what shapes the tree: ids, band kinds, parents, and each item's band. Moving or
  // restyling an item leaves it unchanged, so such an edit does not rebuild the tree.
  std::u16string out;
  for (const VXREPORTDEF_BAND& b : s->def->bands) out += b.id + u":" + b.kind + u":" + b.parent + u"|";
  for (const VXREPORTDEF_ITEM& i : s->def->items) out += i.id + u":" + i.band + u"|";
  return out;
}

std::u16string SelectionSignature(const ReportSurface* s) {
  if (!s) return {};
  // The kind is added to the key because the sheet's rows depend on more than the id: "item:i3" of
  // kind "label" gives "item:i3|label", and another kind under the same id gives a different
  // signature. An id that is not found adds an empty kind.
  const std::u16string key = ReportSurface_SelectionKey(s);
  std::u16string kind;
  if (s->def && key.substr(0, 5) == u"item:") {
    const int32_t i = vxReportDef_FindItem(s->def, std::u16string_view(key).substr(5));
    if (i >= 0) kind = s->def->items[size_t(i)].kind;
  } else if (s->def && key.substr(0, 5) == u"band:") {
    const int32_t b = vxReportDef_FindBand(s->def, std::u16string_view(key).substr(5));
    if (b >= 0) kind = s->def->bands[size_t(b)].kind;
  }
  return key + u"|" + kind;
}

void ReportPalettesSurfaceChanged(ReportPalettes* p) {
  if (!p) return;
  if (p->surface && p->containers[0]) {
    // Rebuilding destroys rows, and the change may have come from one of them, so it waits for the
    // tick. Values and current rows are refreshed at once below.
    if (FieldListSignature(p->surface) != p->field_list_signature ||
        StructureSignature(p->surface) != p->structure_signature ||
        SelectionSignature(p->surface) != p->selection_signature)
      StartTimer(p, kRefreshTimer);
    RefreshPaletteValues(p);
  }
  // The hook the surface had before binding is called last, and even when no side is built yet.
  // Entries of other surfaces are passed over by address alone.
  for (const ReportPalettes::ForwardHook& f : p->forwards)
    if (f.surface == p->surface && f.hook) f.hook(f.data);
}

void RefreshReportPalettes(ReportPalettes* p) {
  if (!p || !p->surface || !p->containers[0]) return;
  std::u16string signature = FieldListSignature(p->surface);
  if (signature != p->field_list_signature) {
    // Stored before the list is filled, so a refresh that comes in during the filling finds it
    // current and does not start again.
    p->field_list_signature = std::move(signature);
    FillFieldsList(p);
  }
  signature = StructureSignature(p->surface);
  if (signature != p->structure_signature) {
    p->structure_signature = std::move(signature);
    FillTree(p);
  }
  signature = SelectionSignature(p->surface);
  // Text or value edits leave this signature as it is, so the rows stay and only
  // PropertySheet_Refresh, called from RefreshPaletteValues, updates them.
  if (signature != p->selection_signature) {
    p->selection_signature = std::move(signature);
    PropertySheet_Build(&p->sheet);
  }
  RefreshPaletteValues(p);
}

namespace {

// Whether the Fields list's row arms a field tool when picked (a field, a
// parameter or a built-in value; a source's own row arms none).
bool FieldRowArms(const ReportPalettes* p, int64_t row) {
  // The data is one-based: 3 names field_entries[2], and 0 or a number past the end names no
  // entry.
  const int64_t data = int64_t(vxListTree_GetItemData(p->fields_list, row));
  if (data < 1 || size_t(data) > p->field_entries.size()) return false;
  const int32_t kind = p->field_entries[size_t(data - 1)].kind;
  return kind == 1 || kind == 3 || kind == 5;
}

}  // namespace

void RefreshPaletteValues(ReportPalettes* p) {
  if (!p || !p->surface || !p->containers[0]) return;
  // Row changes made here must not come back as picks. `updating` is a plain flag, not a count, so
  // a nested call would end it early; ToolboxRowPicked clears it before calling here.
  p->updating = true;
  PropertySheet_Refresh(&p->sheet);
  if (p->object_tree) {
    const int64_t row = TreeRowOfSelection(p);
    // The row is set only when it differs, so a refresh that changes nothing leaves the tree
    // alone.
    if (vxListTree_GetCurSel(p->object_tree) != row) vxListTree_SetCurSel(p->object_tree, row);
  }
  if (p->surface->tool.empty()) {
    // A row that arms a tool goes back once the tool is gone. A band or
    // dialog row (or a source's row of the Fields list) arms none: the keys
    // may stand on it in a walk, and a refresh meanwhile must not move them.
    const int64_t tool = p->toolbox_list ? vxListTree_GetCurSel(p->toolbox_list) : 0;
    // Rows with data below 100 are tools; those from 100 up are band and dialog rows.
    if (tool > 0 && int64_t(vxListTree_GetItemData(p->toolbox_list, tool)) < 100)
      vxListTree_SetCurSel(p->toolbox_list, 0);
    const int64_t field = p->fields_list ? vxListTree_GetCurSel(p->fields_list) : -1;
    if (field >= 0 && FieldRowArms(p, field)) vxListTree_SetCurSel(p->fields_list, -1);
  }
  p->updating = false;
}

// ---- Picks ----------------------------------------------------------------------------------------------

void ToolboxRowPicked(ReportPalettes* p, int64_t row, bool walked) {
  // `updating` marks row changes made by the palettes themselves, which are not the user's choice.
  if (!p || p->updating || !p->surface || row < 0 || !p->toolbox_list) return;
  const int32_t data = int32_t(int64_t(vxListTree_GetItemData(p->toolbox_list, row)));
  std::u16string status, dialog;
  ToolboxPicked(p->surface, data, &status, &dialog, walked);
  if (!status.empty() && p->status) p->status(p->owner, status);
  // A row reached by the arrow keys stays current, so that the walk can go on from it.
  if (data >= 100 && !walked) {
    // A band or dialog row has done its work once picked: back to Pointer.
    p->updating = true;
    vxListTree_SetCurSel(p->toolbox_list, 0);
    p->updating = false;
    RefreshPaletteValues(p);
  }
  // Asked for last, when the list is back on Pointer and `updating` is off, so whatever the
  // callback does meets settled palettes.
  if (!dialog.empty() && p->dialog) p->dialog(p->owner, dialog, u"", u"");
}

void FieldRowPicked(ReportPalettes* p, int64_t row, bool walked) {
  if (!p || p->updating || !p->surface || row < 0 || !p->fields_list) return;
  // The row's one-based data is passed on with the entries it indexes.
  FieldPicked(p->surface, p->field_entries, int32_t(int64_t(vxListTree_GetItemData(p->fields_list, row))), walked);
}

void TreeRowPicked(ReportPalettes* p, int64_t row) {
  if (!p || p->updating || !p->surface || row < 0 || !p->object_tree) return;
  // Only kind and data are read back from the list; the row's other fields keep their defaults.
  PaletteRow picked;
  picked.kind = int32_t(vxListTree_GetItemData2(p->object_tree, row));
  picked.data = int32_t(int64_t(vxListTree_GetItemData(p->object_tree, row)));
  TreePicked(p->surface, picked);
}
