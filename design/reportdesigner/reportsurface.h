// The report design surface: one report definition shown as a sheet of
// paper cut into band strips, with rulers along the top and the left and a
// gutter of coloured band brackets at the far left. On it items and bands
// are selected, moved and resized, margins dragged, new items placed from an
// armed tool, and the clipboard and arrange commands applied.
//
// The surface owns the definition it shows and keeps no undo history: after
// every committed change ReportSurface_NotifyChanged hands the whole
// .vxreport text to on_changed exactly once, and the host's document keeps
// it as one undo step. After an undo or redo the host gives the text back
// through ReportSurface_LoadText, which does not raise on_changed.
//
// The host allocates the record (the defaults below), calls
// ReportSurface_Create under its parent widget, sets the callbacks and loads
// the text; ReportSurface_Destroy before it frees the record. Canvas
// positions are pixels relative to the canvas's top-left corner; measures of
// the definition are points (1.3333334 pixels per point at scale 1). UI
// thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/reportdesigner/reportedit.h"
#include "design/reportdesigner/samplerows.h"
#include "vxControls/vxPaint/vxGeometry.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_WIDGET;
struct VX_PAINT;
struct VX_PRINTDOC;
struct PageRenderer;
struct PageSetup;
struct VXREPORTDEF_BAND;

struct ReportSurface;

using ReportChangedSub = void (*)(void* data, std::u16string_view text);
using ReportSelectionSub = void (*)(void* data);
using ReportContextMenuSub = void (*)(void* data, ReportSurface* surface, int32_t x, int32_t y);

// A selected item as it was at the button press.
struct DragSnapshotEntry {
  std::u16string id;
  std::u16string band;
  float x = 0, y = 0, w = 0, h = 0;
};

struct ReportSurface {
  VX_REPORTDEF* def = nullptr;
  ReportIdList selected_items;  // the primary item first
  std::u16string selected_band;
  // "" (pointer), an item kind, or "field:" kind letter "|" source "|" name.
  std::u16string tool;
  bool snap_to_grid = true;
  VX_WIDGET* outer = nullptr;
  VX_WIDGET* canvas = nullptr;
  VX_WIDGET* hscroll = nullptr;
  VX_WIDGET* vscroll = nullptr;
  void* changed_data = nullptr;
  ReportChangedSub on_changed = nullptr;
  void* selection_data = nullptr;
  ReportSelectionSub on_selection = nullptr;
  void* context_data = nullptr;
  ReportContextMenuSub on_context_menu = nullptr;
  VX_TOOLTIPSLOT tooltip{};
  int64_t drag_mode = 0;  // 0 idle .. 7 rubber band
  int32_t press_x = 0, press_y = 0, pointer_x = 0, pointer_y = 0;
  int32_t drag_handle = -1;
  int32_t drag_band = -1;
  std::vector<DragSnapshotEntry> drag_snapshot;
  float saved_height = 0, saved_margin = 0, saved_page_width = 0;
  std::vector<int32_t> band_order;
  std::vector<int32_t> band_levels;
  std::vector<int32_t> band_tops;
  int32_t content_width = 0, content_height = 0;
  std::vector<VX_PRINTDOC*> band_pictures;  // owned, by band index
  PageRenderer* page_renderer = nullptr;    // owned
  void* page_renderer_for = nullptr;        // the SDL renderer it was made for
  bool preview = false;
  VX_WIDGET* viewer = nullptr;
  VX_REPORTDEF* preview_def = nullptr;  // owned
  SampleRowsState sample_state;
  // A long query of the preview's design database: when the window was last
  // drawn while it ran, and whether the user stopped it (then every further
  // query of this preview stops at once).
  int64_t query_drawn_at = 0;
  bool query_stopped = false;
  std::u16string report_path;
  // The folder of the project the report belongs to, where the preview
  // looks for a design database after the report's own folder; may be empty.
  std::u16string project_folder;
};

// ---- Life cycle, text and whole-definition changes --------------------------------
bool ReportSurface_Create(ReportSurface* s, VX_WIDGET* parent, int32_t id);
void ReportSurface_Destroy(ReportSurface* s);
// False, nothing changed, for text that does not read as a report; `why`,
// when given, then receives the reader's first message (table and key).
bool ReportSurface_LoadText(ReportSurface* s, std::u16string_view text, std::u16string* why = nullptr);
// Takes over `def` (also when refused, then destroyed); "" or an error text.
std::u16string ReportSurface_ReplaceDef(ReportSurface* s, VX_REPORTDEF* def);
// One property of the element a selection key names, through the property
// sheet; a change whose text the reader refuses is undone. "" or the message.
std::u16string ReportSurface_SetProperty(ReportSurface* s, std::u16string_view key, std::u16string_view name,
                                         std::u16string_view value);
std::u16string ReportSurface_ApplyPageSetup(ReportSurface* s, const PageSetup& setup);
bool ReportSurface_AddBand(ReportSurface* s, std::u16string_view kind);
std::u16string ReportSurface_SetPreview(ReportSurface* s, bool on);
std::u16string ReportSurface_SampleRowsPath(const ReportSurface* s);
void ReportSurface_NotifyChanged(ReportSurface* s);
void ReportSurface_Relayout(ReportSurface* s);
void ReportSurface_Arrange(ReportSurface* s);
void ReportSurface_DropPicture(ReportSurface* s, int32_t band);
void ReportSurface_DropPictures(ReportSurface* s);

// ---- Geometry (canvas pixels; rectangles right and bottom exclusive) -----------------
float ReportSurface_PointScale(const ReportSurface* s);  // pixels per point
int32_t ReportSurface_Units(const ReportSurface* s, int32_t designUnits);
int32_t ReportSurface_GutterWidth(const ReportSurface* s);
int32_t ReportSurface_PageLeft(const ReportSurface* s);
float ReportSurface_PaperWidth(const ReportSurface* s);  // points
VXRECT ReportSurface_BandRect(const ReportSurface* s, int32_t band);
VXRECT ReportSurface_GutterRect(const ReportSurface* s, int32_t band);
VXRECT ReportSurface_ItemRect(const ReportSurface* s, int32_t item);
VXRECT ReportSurface_HandleRect(const ReportSurface* s, int32_t item, int32_t handle);
int32_t ReportSurface_BandAt(const ReportSurface* s, int32_t x, int32_t y);
int32_t ReportSurface_BandEdgeAt(const ReportSurface* s, int32_t x, int32_t y);
int32_t ReportSurface_MarginAt(const ReportSurface* s, int32_t x, int32_t y);
int32_t ReportSurface_ItemAt(const ReportSurface* s, int32_t x, int32_t y);

// ---- Selection ------------------------------------------------------------------------
bool ReportSurface_IsSelected(const ReportSurface* s, std::u16string_view id);
void ReportSurface_SelectItem(ReportSurface* s, std::u16string_view id);
void ReportSurface_SelectBand(ReportSurface* s, std::u16string_view id);
void ReportSurface_ClearSelection(ReportSurface* s);
void ReportSurface_SelectAll(ReportSurface* s);
void ReportSurface_ToggleItem(ReportSurface* s, std::u16string_view id);
std::u16string ReportSurface_SelectionKey(const ReportSurface* s);
bool ReportSurface_HasSelection(const ReportSurface* s);

// ---- Pointer and keys -------------------------------------------------------------------
void ReportSurface_Hover(ReportSurface* s, int32_t x, int32_t y);
void ReportSurface_MouseDown(ReportSurface* s, int32_t x, int32_t y, int32_t modifiers);
void ReportSurface_MouseDrag(ReportSurface* s, int32_t x, int32_t y, int32_t modifiers);
void ReportSurface_MouseUp(ReportSurface* s, int32_t x, int32_t y);
void ReportSurface_CancelDrag(ReportSurface* s);
bool ReportSurface_KeyDown(ReportSurface* s, int32_t key, int32_t modifiers);
void ReportSurface_Nudge(ReportSurface* s, float dx, float dy, bool resize);
void ReportSurface_ContextClick(ReportSurface* s, int32_t x, int32_t y);
bool ReportSurface_PlaceTool(ReportSurface* s, int32_t x, int32_t y, int32_t modifiers);
void ReportSurface_SnapshotSelection(ReportSurface* s);

// ---- Commands ---------------------------------------------------------------------------
void ReportSurface_DeleteItems(ReportSurface* s);
void ReportSurface_DeleteSelection(ReportSurface* s);
void ReportSurface_Copy(ReportSurface* s);
void ReportSurface_Cut(ReportSurface* s);
bool ReportSurface_CanPaste(const ReportSurface* s);
void ReportSurface_Paste(ReportSurface* s);
void ReportSurface_Align(ReportSurface* s, int32_t mode);
void ReportSurface_Distribute(ReportSurface* s, bool down);
void ReportSurface_BringToFront(ReportSurface* s);
void ReportSurface_SendToBack(ReportSurface* s);
std::u16string ReportSurface_BandDescription(const VXREPORTDEF_BAND& band);
std::u16string ReportSurface_TooltipText(VX_TOOLTIP* tooltip, VX_WIDGET* owner, int32_t band);

// ---- Painting ---------------------------------------------------------------------------
uint32_t ReportSurface_BackColor();
void ReportSurface_Paint(ReportSurface* s, VX_PAINT* p);
void ReportSurface_PaintGutter(ReportSurface* s, VX_PAINT* p);
void ReportSurface_PaintRulers(ReportSurface* s, VX_PAINT* p);
