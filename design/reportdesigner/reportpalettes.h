// The report designer's palette frame: the two palette sides that flank the
// report canvas in the main window's document pane. The left side (the
// toolbox side) holds the Toolbox above the Fields list; the right side (the
// tree side) the Object Tree above the Properties sheet. Either side docks
// at its edge of the pane beside a splitter or floats in a window of its
// own; the choice, the floating geometry, the docked widths and the inner
// splits are kept in the main window's session.
//
// The palettes keep no report data: they read the definition and selection
// of the one surface they are bound to and act through it (arming a tool,
// adding a band, selecting). What the main window must do itself is asked of
// it through five callbacks. The docked layout and the side layout are the
// form designer's palette geometry (design/formdesigner/palettes.h).
//
// The main window holds one record for its whole life: InitReportPalettes
// when its window is made, ReleaseReportPalettes when it goes. Rebuilding a
// list or switching a side never happens inside the event that asked for it:
// it runs on a one-shot tick of the timer widget. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/reportdesigner/fieldlist.h"
#include "design/reportdesigner/propsheet.h"

struct VX_FORM;
struct VX_WIDGET;
struct VX_HOST;
struct ReportSurface;

enum : int32_t {
  kReportPaletteTimerId = 9911,
  kReportLeftSplitterId = 9912,
  kReportRightSplitterId = 9913,
};

using ReportPaletteStatusSub = void (*)(void* owner, std::u16string_view text);
// kind: "sources", "params", "groups", "page", "calcs" (the Toolbox), or
// "expr" and "rules" (the Properties sheet).
using ReportPaletteDialogSub = void (*)(void* owner, std::u16string_view kind, std::u16string_view key,
                                        std::u16string_view name);
using ReportPaletteFloatSub = void (*)(void* owner, VX_FORM* form);
using ReportPaletteRelayoutSub = void (*)(void* owner);
// x and y in the coordinates of the window's host.
using ReportPaletteMenuSub = void (*)(void* owner, VX_HOST* window, int32_t x, int32_t y);

struct PaletteSide {
  VX_FORM* floating_form = nullptr;
  bool floating_wanted = false;  // persisted: toolbox_float / tree_float
  int32_t float_x = 0, float_y = 0, float_width = 0, float_height = 0;  // pixels; width 0: never recorded
  bool toggle_requested = false;
  VX_WIDGET* header_toolbar = nullptr;
  VX_WIDGET* inner_splitter = nullptr;
  int32_t split = 0;  // per mille for the upper list; 0: 400
};

struct ReportPalettes {
  VX_FORM* main_form = nullptr;
  void* owner = nullptr;
  ReportPaletteStatusSub status = nullptr;
  ReportPaletteDialogSub dialog = nullptr;
  ReportPaletteFloatSub float_window = nullptr;
  ReportPaletteRelayoutSub relayout = nullptr;
  ReportPaletteMenuSub context_menu = nullptr;
  ReportSurface* surface = nullptr;  // borrowed
  PaletteSide sides[2];              // 0 toolbox side, 1 tree side
  VX_WIDGET* left_splitter = nullptr;
  VX_WIDGET* right_splitter = nullptr;
  int32_t left_width = 0, right_width = 0;  // design units; 0: 190 / 290
  int32_t area_x = 0, area_width = 0;       // pixels, as last laid out
  bool visible = false;
  VX_WIDGET* timer_widget = nullptr;
  VX_WIDGET* containers[2] = {nullptr, nullptr};
  VX_WIDGET* titles[4] = {nullptr, nullptr, nullptr, nullptr};  // Toolbox, Fields, Object Tree, Properties
  VX_WIDGET* toolbox_list = nullptr;
  VX_WIDGET* fields_list = nullptr;
  VX_WIDGET* object_tree = nullptr;
  VX_WIDGET* properties_area = nullptr;  // holds the property sheet's scroll panel
  ReportPropertySheet sheet;
  std::vector<FieldListRow> field_entries;
  std::u16string selection_signature = u"?";
  std::u16string structure_signature = u"?";
  std::u16string field_list_signature = u"?";
  bool updating = false;
  // Each bound surface's selection hook as it was before its first binding;
  // the bound one's is still called. A surface that is gone is never read.
  struct ForwardHook {
    const ReportSurface* surface = nullptr;
    void (*hook)(void* data) = nullptr;
    void* data = nullptr;
  };
  std::vector<ForwardHook> forwards;
};

// ---- Called by the main window ---------------------------------------------------------

void InitReportPalettes(ReportPalettes* p, VX_FORM* mainForm, void* owner);
void ReleaseReportPalettes(ReportPalettes* p);
// The palettes follow this surface (null: none). They take over its
// selection hook and keep calling the one that was installed before; the
// surface bound before is not touched, so it may already be destroyed.
void BindReportSurface(ReportPalettes* p, ReportSurface* surface);
void ShowReportPalettes(ReportPalettes* p, bool visible);
// Places the docked sides in the pane (pixels); x and width come back as
// the canvas's part.
void LayoutReportPalettes(ReportPalettes* p, int32_t* x, int32_t y, int32_t* width, int32_t height);
void SaveFloatGeometry(ReportPalettes* p);
void RequestSideToggle(ReportPalettes* p, int32_t side);
// The close box of a floating side docks it: the answer is always false.
bool FloatWindowClosing(ReportPalettes* p, VX_FORM* form);
// A floating window that went with its owner: the side forgets it.
void FloatWindowDestroyed(ReportPalettes* p, VX_FORM* form);
void FloatWindowResized(ReportPalettes* p, VX_FORM* form);
bool IsSideFloating(const ReportPalettes* p, int32_t side);
// The interface language changed: the captions, the Dock/Float tooltips,
// the floating windows' titles and the rows the palettes write themselves
// take the current table's texts; the chosen tool and the selection stay.
void RetextReportPalettes(ReportPalettes* p);
// The Edit menu's Undo and Redo keys pressed with the focus on `focus` act
// on the report: true for any widget of the palettes, docked or floating,
// except a property box that holds typing, which takes back its own first.
bool ReportPalettesPassUndo(const ReportPalettes* p, const VX_WIDGET* focus);
// Whether a refresh or a side's float/dock still waits for the palettes'
// timer tick (the lists follow the surface on that tick, not at once).
bool ReportPalettesTickPending(const ReportPalettes* p);

// ---- Inside the frame ------------------------------------------------------------------------

void LayoutPaletteSide(ReportPalettes* p, int32_t side);
void BuildPaletteSide(ReportPalettes* p, int32_t side, VX_WIDGET* parent);
void SetSideFloating(ReportPalettes* p, int32_t side, bool floating);
void ApplyToolbarTheme(VX_WIDGET* toolbar);
void RefreshReportPalettes(ReportPalettes* p);
void RefreshPaletteValues(ReportPalettes* p);
void ReportPalettesSurfaceChanged(ReportPalettes* p);
std::u16string FieldListSignature(const ReportSurface* surface);
std::u16string StructureSignature(const ReportSurface* surface);
std::u16string SelectionSignature(const ReportSurface* surface);
// A row chosen in the Toolbox or the Fields list; `walked` when the arrow
// keys reached it (see ToolboxPicked).
void ToolboxRowPicked(ReportPalettes* p, int64_t row, bool walked = false);
void FieldRowPicked(ReportPalettes* p, int64_t row, bool walked = false);
void TreeRowPicked(ReportPalettes* p, int64_t row);
